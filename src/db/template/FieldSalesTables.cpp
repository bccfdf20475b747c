// Sales representatives, their routes and item programmes, and the
// customer-order headers the order picker reads: the least of them the
// partner forms need; the subsystems that own them add their columns to
// these same declarations.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef putnici()
{
    return TableDef(QStringLiteral("Putnici"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .text(QStringLiteral("Ime"), 30)
        .text(QStringLiteral("Sufiks"), 2)
        .text(QStringLiteral("KontoPrihoda"), 10)
        .primaryKey({QStringLiteral("Putnik")});
}

TableDef rute()
{
    return TableDef(QStringLiteral("Rute"))
        .integer(QStringLiteral("Ruta")).notNull()
        .text(QStringLiteral("NazivRute"), 50)
        .primaryKey({QStringLiteral("Ruta")});
}

TableDef rutnaMapa()
{
    return TableDef(QStringLiteral("RutnaMapa"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .integer(QStringLiteral("Ruta")).notNull()
        .text(QStringLiteral("Partner"), 6).notNull()
        .yesNo(QStringLiteral("Aktivan"))
        .primaryKey({QStringLiteral("Putnik"), QStringLiteral("Ruta"), QStringLiteral("Partner")});
}

TableDef putniciArt()
{
    return TableDef(QStringLiteral("PutniciArt"))
        .counter(QStringLiteral("Id"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .integer(QStringLiteral("Kategorija")).notNull()
        .yesNo(QStringLiteral("Aktivan"));
}

TableDef porudzbaKupca0()
{
    return TableDef(QStringLiteral("PorudzbaKupca0"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Dokument"), 20)
        .text(QStringLiteral("Partner"), 6)
        .date(QStringLiteral("Datum"))
        .integer(QStringLiteral("Overa")).defaultValue(0)
        .text(QStringLiteral("Naslov"), 100)
        .memo(QStringLiteral("Opis"))
        .primaryKey({QStringLiteral("Broj")});
}

// The items of an older customer order, beside their head.
TableDef porudzbaKupca()
{
    return TableDef(QStringLiteral("PorudzbaKupca"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Paketa"))
        .real(QStringLiteral("Kolicina"))
        .money(QStringLiteral("Cena"))
        .real(QStringLiteral("Rabat"))
        .text(QStringLiteral("Tarifa"), 4)
        .index({QStringLiteral("Broj")}, QStringLiteral("PorudzbaKupca_Broj"));
}

} // namespace

TableDef putniciTable()
{
    return putnici();
}

QList<TableDef> fieldSalesTables()
{
    return {putnici(), rute(), rutnaMapa(), putniciArt(), porudzbaKupca0(), porudzbaKupca()};
}

} // namespace vrk::db::templates
