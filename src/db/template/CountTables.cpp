// Inventory counts (Popis0/Popis) and price levellings of warehouses
// (Nivel0/Nivel) and shops (NivelMP0/NivelMP): a header and its lines tied
// by Broj.  The posting writes its key back into both (Protokol) and marks
// the header posted (Knjizeno); the count editor adds its later columns.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef popisHeader()
{
    return TableDef(QStringLiteral("Popis0"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Promena"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno"))
        .integer(QStringLiteral("Operater"))
        .primaryKey({QStringLiteral("Broj")});
}

// The columns a table gained after its first shape: declared once here, so
// the template and the upgrade of an older book give the same.
TableDef& sa(TableDef& t, const QList<ColumnDef>& kolone)
{
    for (const ColumnDef& c : kolone)
        t.column(c);
    return t;
}

TableDef popisLines()
{
    return TableDef(QStringLiteral("Popis"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        // Counted and book quantity, counted and book value.
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .real(QStringLiteral("KKolicina")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .money(QStringLiteral("KIznos")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("NabCena")).defaultValue(0)
        .real(QStringLiteral("Stopa"))
        .text(QStringLiteral("Tarifa"), 4)
        .integer(QStringLiteral("Protokol"))
        .integer(QStringLiteral("Operater"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

TableDef nivelHeader(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Promena"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .primaryKey({QStringLiteral("Broj")});
}

TableDef nivelLines(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        // New and old price, and the change of the stock value they make.
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("KCena")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .real(QStringLiteral("Stopa"))
        .text(QStringLiteral("Tarifa"), 4)
        .integer(QStringLiteral("Protokol"))
        // The quantity levelled and who entered the line when: the user
        // journal lists levelling lines by them.
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

} // namespace

QList<ColumnDef> countLaterColumns(const QString& table)
{
    using C = ColumnDef;
    const QString t = table.toLower();
    if (t == QLatin1String("popis0"))
        return {C::yesNo(QStringLiteral("Popis")).byDefault(1), C::money(QStringLiteral("Iznos")).byDefault(0),
                C::integer(QStringLiteral("Grupa")).byDefault(0)};
    if (t == QLatin1String("nivel0") || t == QLatin1String("nivelmp0"))
        return {C::yesNo(QStringLiteral("Popis")).byDefault(0)};
    if (t == QLatin1String("popis"))
        return {C::money(QStringLiteral("KCena")).byDefault(0), C::text(QStringLiteral("Dobavljac"), 6)};
    if (t == QLatin1String("nivel") || t == QLatin1String("nivelmp"))
        return {C::real(QStringLiteral("KKolicina")).byDefault(0), C::money(QStringLiteral("KIznos")).byDefault(0),
                C::money(QStringLiteral("NabCena")).byDefault(0), C::real(QStringLiteral("Procenat")).byDefault(0)};
    return {};
}

QList<ColumnDef> countNameColumns()
{
    // As wide as the item master's own columns, so a copied code is whole.
    return {ColumnDef::text(QStringLiteral("Naziv"), 100), ColumnDef::text(QStringLiteral("Jm"), 10),
            ColumnDef::text(QStringLiteral("Barkod"), 20), ColumnDef::text(QStringLiteral("Artikal"), 20)};
}

QList<TableDef> countTables()
{
    QList<TableDef> t{popisHeader(), popisLines(), nivelHeader(QStringLiteral("Nivel0")), nivelLines(QStringLiteral("Nivel")),
                      nivelHeader(QStringLiteral("NivelMP0")), nivelLines(QStringLiteral("NivelMP"))};
    for (TableDef& d : t)
        sa(d, countLaterColumns(d.name()));
    return t;
}

} // namespace vrk::db::templates
