// The customer blocking list and its copies on the salesmen's side.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef kupciBlokadaTable(const QString& name)
{
    return TableDef(name)
        .text(QStringLiteral("Partner"), 8).notNull()
        .money(QStringLiteral("UDuguje")).defaultValue(0)
        .money(QStringLiteral("Duguje")).defaultValue(0)
        .money(QStringLiteral("Potrazuje")).defaultValue(0)
        .money(QStringLiteral("Saldo")).defaultValue(0)
        .money(QStringLiteral("USaldo")).defaultValue(0)
        .money(QStringLiteral("Limit")).defaultValue(0)
        .yesNo(QStringLiteral("Blokiran"))
        .primaryKey({QStringLiteral("Partner")});
}

// Announcements for the warehouse system: heads keyed by the number the
// database gives, lines keyed by their own counter.
TableDef najava0Table()
{
    return TableDef(QStringLiteral("Najava0"))
        .counter(QStringLiteral("Broj"))
        .text(QStringLiteral("Dokument"), 20)
        .text(QStringLiteral("BrFakture"), 10)
        .date(QStringLiteral("DatumFakture"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .integer(QStringLiteral("Centar"))
        .timestamp(QStringLiteral("Datum"))
        .date(QStringLiteral("DatumDolaska"))
        .text(QStringLiteral("Partner"), 8)
        .text(QStringLiteral("PartnerGk"), 8)
        .text(QStringLiteral("Putnik"), 3)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .integer(QStringLiteral("Tip")).defaultValue(0)
        .text(QStringLiteral("TipWms"), 2)
        .integer(QStringLiteral("FirmaId"))
        .integer(QStringLiteral("Prioritet")).defaultValue(0)
        .integer(QStringLiteral("Status")).defaultValue(0)
        .integer(QStringLiteral("TipPovrataId"))
        .text(QStringLiteral("Kalkulacija"), 20)
        .integer(QStringLiteral("OrderID"));
}

TableDef najavaStTable()
{
    return TableDef(QStringLiteral("NajavaSt"))
        .counter(QStringLiteral("Id"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Najavljeno")).defaultValue(0)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .real(QStringLiteral("Rabat")).defaultValue(0)
        .real(QStringLiteral("RabatEx")).defaultValue(0)
        .index({QStringLiteral("Broj")});
}

QList<TableDef> presaleTables()
{
    return {kupciBlokadaTable(QStringLiteral("KupciBlokada")), kupciBlokadaTable(QStringLiteral("KupciSpec")),
            najava0Table(), najavaStTable()};
}

} // namespace vrk::db::templates
