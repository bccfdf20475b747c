#include "db/template/ReceivingTables.h"

#include "db/SirinaObjekta.h"

namespace vrk::db::templates {

TableDef prijemTable()
{
    // Naslov and Opis are what the print and the export show of a document.
    return TableDef(QStringLiteral("Prijem"))
        .integer(QStringLiteral("PrijemID")).notNull()
        .text(QStringLiteral("Tip"), 1)
        .integer(QStringLiteral("Status")).defaultValue(0)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Partner"), 8)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("BrFakture"), 20)
        .date(QStringLiteral("DatumFakture"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Kalkulacija"), 20)
        .text(QStringLiteral("Dokument"), 20)
        .integer(QStringLiteral("Broj"))
        .text(QStringLiteral("Naslov"), 50)
        .text(QStringLiteral("Opis"), 255)
        .primaryKey({QStringLiteral("PrijemID")});
}

TableDef prijemStTable()
{
    // An empty discount is allowed: the terminal may give none.
    return TableDef(QStringLiteral("PrijemSt"))
        .integer(QStringLiteral("PrijemID")).notNull()
        .integer(QStringLiteral("PrijemStID")).notNull()
        .integer(QStringLiteral("Sifra"))
        .text(QStringLiteral("Barkod"), 20)
        .text(QStringLiteral("SKU"), 30)
        .money(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("Rabat"))
        .integer(QStringLiteral("Broj"))
        .money(QStringLiteral("Stopa"))
        .primaryKey({QStringLiteral("PrijemID"), QStringLiteral("PrijemStID")});
}

QList<TableDef> receivingTables()
{
    return {prijemTable(), prijemStTable()};
}

} // namespace vrk::db::templates
