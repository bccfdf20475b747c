// The trade book: one row per document of a location, filled from the goods
// ledger by the copy procedures or entered by hand, numbered per location.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

QList<TableDef> tradeBookTables()
{
    return {TableDef(QStringLiteral("TrgKnjiga"))
                .text(QStringLiteral("Objekat"), kSirinaObjekta)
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
                // The user who last saved the line from a grid.
                .integer(QStringLiteral("Operater"))
                .counter(QStringLiteral("Id"))
                .index({QStringLiteral("Objekat"), QStringLiteral("Datum")})
                // The copy looks every document up here before it writes it.
                .index({QStringLiteral("Protokol")}),
            // The small traders' books entered by hand.  The lists write
            // changed rows back by key, so each has a counter.
            TableDef(QStringLiteral("KRashoda"))
                .text(QStringLiteral("Objekat"), kSirinaObjekta)
                .integer(QStringLiteral("RedBroj"))
                .date(QStringLiteral("Datum"))
                .text(QStringLiteral("Dokument"), 10)
                .text(QStringLiteral("Opis"), 50)
                .money(QStringLiteral("NabavnaVrednost")).defaultValue(0)
                .money(QStringLiteral("ReproMaterijal")).defaultValue(0)
                .money(QStringLiteral("Amortizacija")).defaultValue(0)
                .money(QStringLiteral("MaterTroskovi")).defaultValue(0)
                .money(QStringLiteral("Vorad")).defaultValue(0)
                .money(QStringLiteral("Porez")).defaultValue(0)
                .money(QStringLiteral("OstaliTroskovi")).defaultValue(0)
                .integer(QStringLiteral("Protokol"))
                .counter(QStringLiteral("Id"))
                .index({QStringLiteral("Objekat"), QStringLiteral("Datum")}),
            TableDef(QStringLiteral("kZR"))
                .text(QStringLiteral("Izvod"), 3)
                .integer(QStringLiteral("RedBroj"))
                .date(QStringLiteral("Datum"))
                .text(QStringLiteral("Opis"), 50)
                .money(QStringLiteral("Uplate")).defaultValue(0)
                .money(QStringLiteral("Isplate")).defaultValue(0)
                .counter(QStringLiteral("Id"))
                .index({QStringLiteral("Izvod"), QStringLiteral("RedBroj")}),
            // Kept only so that the new year's emptying finds them by date.
            TableDef(QStringLiteral("KPrihoda")).date(QStringLiteral("Datum")).counter(QStringLiteral("Id")),
            TableDef(QStringLiteral("PK_1")).date(QStringLiteral("Datum")).counter(QStringLiteral("Id"))};
}

} // namespace vrk::db::templates
