// The cash desk: one journal header per cash desk and journal number
// (Blagajne0), its vouchers (Blagajne) and the kinds of voucher with their
// default counter-account (VrstePromBl).  The cash desk's forms make the
// same tables from these declarations in a database that lacks them.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef blagajne0Table()
{
    // Broj is unique over all cash desks and grows with the order of
    // creation: the previous balance of a journal is read over smaller Broj.
    return TableDef(QStringLiteral("Blagajne0"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Blagajna"), 10).notNull()
        .integer(QStringLiteral("Dnevnik")).notNull()
        .date(QStringLiteral("OdDatuma"))
        .date(QStringLiteral("DoDatuma"))
        .money(QStringLiteral("PrometUplata")).notNull().defaultValue(0)
        .money(QStringLiteral("PrometIsplata")).notNull().defaultValue(0)
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno")).notNull().defaultValue(0)
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("aaaaaBlagajne0_PK"))
        .unique({QStringLiteral("Blagajna"), QStringLiteral("Dnevnik")}, QStringLiteral("IX_Blagajne0"));
}

ColumnDef blagajneVpColumn()
{
    return ColumnDef::integer(QStringLiteral("vp"));
}

TableDef blagajneTable()
{
    // A journal takes its vouchers with it when it is deleted.
    return TableDef(QStringLiteral("Blagajne"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Promena")).notNull().defaultValue(1)
        .integer(QStringLiteral("BrojPromene")).notNull()
        .date(QStringLiteral("Datum")).notNull()
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Opis"), 30)
        .money(QStringLiteral("Uplata")).defaultValue(0)
        .money(QStringLiteral("Isplata")).defaultValue(0)
        .text(QStringLiteral("Blagajnik"), 20)
        .text(QStringLiteral("UplatuPrimio"), 20)
        .text(QStringLiteral("RJ"), kSirinaObjekta)
        .column(blagajneVpColumn())
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("aaaaaBlagajne_PK"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Blagajne0"), {QStringLiteral("Broj")},
                    QStringLiteral("Blagajne_FK00"))
        .onDeleteCascade();
}

TableDef vrstePromBlTable()
{
    return TableDef(QStringLiteral("VrstePromBl"))
        .integer(QStringLiteral("vp")).notNull()
        .text(QStringLiteral("Opis"), 40).notNull()
        .text(QStringLiteral("Konto"), 10)
        .primaryKey({QStringLiteral("vp")})
        .primaryKeyName(QStringLiteral("PK_VrsetePromBl"));
}

QList<TableDef> cashDeskTables()
{
    return {blagajne0Table(), blagajneTable(), vrstePromBlTable()};
}

QList<TemplateRow> cashDeskRows()
{
    QList<TemplateRow> rows;
    const struct { int vp; const char* opis; const char* konto; } vrste[] = {
        {11, "Čekovi", "261008"}, {12, "Dnevnice", "744030"}, {13, "Razni potrosni materijal", "735300"}};
    for (const auto& v : vrste)
        rows.append({QStringLiteral("VrstePromBl"),
                     QStringLiteral("INSERT INTO VrstePromBl (vp, Opis, Konto) VALUES (?, ?, ?)"),
                     {v.vp, QString::fromUtf8(v.opis), QLatin1String(v.konto)}});
    return rows;
}

} // namespace vrk::db::templates
