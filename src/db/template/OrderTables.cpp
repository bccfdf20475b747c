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

// Offers to customers and orders to suppliers: a head numbered by Broj and
// its lines.  An offer that still has lines cannot be deleted; a supplier
// order takes its lines with it.  The two heads differ only in widths: a
// title and terms of 0 characters are long texts.
namespace {

TableDef glavaPonude(const QString& ime, int partner, int firma, int naslov, int opis)
{
    TableDef t(ime);
    t.integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Dokument"), 10).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), partner)
        .text(QStringLiteral("Firma"), firma)
        .text(QStringLiteral("Adresa"), 50);
    if (naslov > 0)
        t.text(QStringLiteral("Naslov"), naslov).text(QStringLiteral("Opis"), opis);
    else
        t.memo(QStringLiteral("Naslov")).memo(QStringLiteral("Opis"));
    return t.primaryKey({QStringLiteral("Broj")}).primaryKeyName(QStringLiteral("PK") + ime);
}

} // namespace

TableDef ponuda0Table()
{
    return glavaPonude(QStringLiteral("Ponuda0"), 6, 40, 0, 0);
}

TableDef ponudaTable()
{
    return TableDef(QStringLiteral("Ponuda"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .integer(QStringLiteral("Paketa"))
        .money(QStringLiteral("Kolicina"))
        .money(QStringLiteral("Cena"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .real(QStringLiteral("Rabat"))
        .money(QStringLiteral("MPCena"))
        .real(QStringLiteral("Stopa"))
        .text(QStringLiteral("Tarifa"), 4)
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("PKPonuda"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Ponuda0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKPonuda"));
}

TableDef porudzba0Table()
{
    return glavaPonude(QStringLiteral("Porudzba0"), 8, 50, 150, 250);
}

TableDef porudzbaTable()
{
    return TableDef(QStringLiteral("Porudzba"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .integer(QStringLiteral("Paketa"))
        .money(QStringLiteral("Kolicina"))
        .money(QStringLiteral("Cena"))
        .real(QStringLiteral("Rabat"))
        .real(QStringLiteral("Stopa")).defaultValue(0)
        .text(QStringLiteral("Tarifa"), 4)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("PKPorudzba"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Porudzba0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKPorudzba"))
        .onDeleteCascade();
}

QList<TableDef> orderTables()
{
    return {porudzbeKupcaTable(), porudzbeKupcaStavkeTable(), ponuda0Table(), ponudaTable(), porudzba0Table(),
            porudzbaTable()};
}

} // namespace vrk::db::templates
