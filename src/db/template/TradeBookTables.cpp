// The trade book: one row per document of a location, filled from the goods
// ledger by the copy procedures or entered by hand, numbered per location.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> tradeBookTables()
{
    return {TableDef(QStringLiteral("TrgKnjiga"))
                .text(QStringLiteral("Objekat"), 3)
                .integer(QStringLiteral("Protokol"))
                .text(QStringLiteral("Dokument"), 200)
                .date(QStringLiteral("Datum"))
                .text(QStringLiteral("Partner"), 10)
                .text(QStringLiteral("FakturaDobavljaca"), 30)
                .date(QStringLiteral("DatumFakture"))
                .integer(QStringLiteral("Promena"))
                .money(QStringLiteral("ZaduzenjeBezPdv")).defaultValue(0)
                .money(QStringLiteral("Popust")).defaultValue(0)
                .money(QStringLiteral("Zaduzenje")).defaultValue(0)
                .money(QStringLiteral("RazduzenjeBezPdv")).defaultValue(0)
                .money(QStringLiteral("Pazar")).defaultValue(0)
                .integer(QStringLiteral("RedBroj")).defaultValue(0)
                .real(QStringLiteral("Kurs"))
                .money(QStringLiteral("IznosUplate")).defaultValue(0)
                // The day the takings of a journal order were paid in.
                .date(QStringLiteral("DatumUplate"))
                .counter(QStringLiteral("Id"))
                .index({QStringLiteral("Objekat"), QStringLiteral("Datum")})
                // The copy looks every document up here before it writes it.
                .index({QStringLiteral("Protokol")})};
}

} // namespace vrk::db::templates
