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
// database gives (Napomena is the note their print shows), lines keyed by
// their own counter.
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
        .integer(QStringLiteral("OrderID"))
        .text(QStringLiteral("Napomena"), 255);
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

// The presale orders: the number a field device gives an order (its first
// digit the centre) keys the head and ties the lines to it.
TableDef porudzbe0Table()
{
    return TableDef(QStringLiteral("Porudzbe0"))
        .integer(QStringLiteral("OrderID")).notNull()
        .text(QStringLiteral("Dokument"), 20)
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Valuta"))
        .date(QStringLiteral("DatumPorudzbe"))
        .timestamp(QStringLiteral("SysDatum"))
        .text(QStringLiteral("Partner"), 8)
        .text(QStringLiteral("Putnik"), 3)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .integer(QStringLiteral("Status"))
        .text(QStringLiteral("Faktura"), 20)
        .integer(QStringLiteral("Centar"))
        .integer(QStringLiteral("FirmaId"))
        .integer(QStringLiteral("HladId"))
        .text(QStringLiteral("TipWms"), 2)
        .integer(QStringLiteral("Dana"))
        .text(QStringLiteral("Napomena"), 255)
        .text(QStringLiteral("PartnerGk"), 8)
        .integer(QStringLiteral("Promena"))
        .integer(QStringLiteral("Placanje"))
        .primaryKey({QStringLiteral("OrderID")});
}

TableDef porudzbeTable()
{
    return TableDef(QStringLiteral("Porudzbe"))
        .counter(QStringLiteral("Id"))
        .integer(QStringLiteral("OrderID")).notNull()
        .integer(QStringLiteral("Sifra"))
        .money(QStringLiteral("Poruceno")).defaultValue(0)
        .money(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cijena"))
        .money(QStringLiteral("Rabat")).defaultValue(0)
        .money(QStringLiteral("RabatEx")).defaultValue(0)
        .money(QStringLiteral("Stopa")).defaultValue(0)
        .text(QStringLiteral("Tarifa"), 4)
        .index({QStringLiteral("OrderID")}, QStringLiteral("Porudzbe_OrderID"));
}

// Wms: whether the outside warehouse system runs the warehouse; an empty
// value counts as run by it.
TableDef magaciniTable()
{
    return TableDef(QStringLiteral("Magacini"))
        .text(QStringLiteral("Sifra"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Naziv"), 50)
        .integer(QStringLiteral("FirmaId"))
        .integer(QStringLiteral("CentarId"))
        .integer(QStringLiteral("Wms"))
        .primaryKey({QStringLiteral("Sifra")});
}

TableDef hladjenjeTable()
{
    return TableDef(QStringLiteral("Hladjenje"))
        .integer(QStringLiteral("Id")).notNull()
        .text(QStringLiteral("Naziv"), 50)
        .primaryKey({QStringLiteral("Id")});
}

// The warehouse system's item list: the working book's shape, with the tax
// rate and the cooling regime it also keeps.
TableDef presaleArtikliTable()
{
    return artikliTable().real(QStringLiteral("StopaPoreza")).integer(QStringLiteral("HladId"));
}

QList<TableDef> presaleTables()
{
    return {kupciBlokadaTable(QStringLiteral("KupciBlokada")), kupciBlokadaTable(QStringLiteral("KupciSpec")),
            najava0Table(), najavaStTable(), porudzbe0Table(), porudzbeTable(), magaciniTable(), hladjenjeTable(),
            putniciTable(), partneriTable(), presaleArtikliTable()};
}

} // namespace vrk::db::templates
