// Customer orders: one head per order and its lines.  Order numbers count
// from 1000001, so an order's key never looks like a document number of the
// offers and supplier orders that share this group.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef porudzbeKupcaTable()
{
    return TableDef(QStringLiteral("PorudzbeKupca"))
        .counter(QStringLiteral("Id")).firstValue(1000001)
        .text(QStringLiteral("Dokument"), 15).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Naslov"), 25)
        .text(QStringLiteral("Opis"), 150)
        .text(QStringLiteral("Putnik"), 3)
        .integer(QStringLiteral("Status"))
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_PorudzbeKupca"));
}

// A line refers to its order without cascade: an order that still has
// lines cannot be deleted.
TableDef porudzbeKupcaStavkeTable()
{
    return TableDef(QStringLiteral("PorudzbeKupcaStavke"))
        .counter(QStringLiteral("Id"))
        .integer(QStringLiteral("PorudzbeKupcaId")).notNull()
        .integer(QStringLiteral("Sifra"))
        .money(QStringLiteral("Kolicina")).notNull().defaultValue(0)
        .money(QStringLiteral("Poruceno")).notNull().defaultValue(0)
        .integer(QStringLiteral("Paketa")).defaultValue(0)
        .text(QStringLiteral("Jm"), 10)
        .money(QStringLiteral("Cena"))
        .money(QStringLiteral("Rabat")).defaultValue(0)
        .money(QStringLiteral("Stopa")).defaultValue(0)
        .text(QStringLiteral("Tarifa"), 4)
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_PorudzbeKupcaStavke"))
        .foreignKey({QStringLiteral("PorudzbeKupcaId")}, QStringLiteral("PorudzbeKupca"), {QStringLiteral("Id")},
                    QStringLiteral("FK_PorudzbeKupcaStavke"))
        .index({QStringLiteral("PorudzbeKupcaId")}, QStringLiteral("PorudzbeKupcaStavke_PorudzbeKupcaId"));
}

QList<TableDef> orderTables()
{
    return {porudzbeKupcaTable(), porudzbeKupcaStavkeTable()};
}

} // namespace vrk::db::templates
