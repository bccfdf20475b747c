/*
 * Declares the balance and cash-flow tables as TableDef values and the cash-flow default rows as
 * parameterised inserts; nothing here touches a database. Each function builds a fresh definition,
 * and the two list functions fix the order in which the tables are handed on. That order matters
 * for AOPBilans, whose foreign key needs AOP to exist first. The other links between these tables,
 * such as the report code in AOP, are plain columns without a constraint, so the code that writes
 * them has to keep them consistent.
 */
#include "db/template/BalanceTables.h"

namespace vrk::db::templates {

TableDef bilansiTable()
{
    // The two-character key holds report codes such as "BS" and "BU"; a longer code would need the
    // Bilans column widened in AOP, AOPBilans and Bilans as well.
    return TableDef(QStringLiteral("Bilansi"))
        .text(QStringLiteral("Bilans"), 2).notNull()
        .text(QStringLiteral("Opis"), 100)
        .text(QStringLiteral("NazivReporta"), 50)
        .primaryKey({QStringLiteral("Bilans")})
        .primaryKeyName(QStringLiteral("PKBilans"));
}

TableDef aopTable()
{
    // The code alone is the key, so two reports cannot share a position code. The standard rows
    // keep clear of each other this way: line A001 has its sums in A201 and A401, line A101 in
    // A301 and A501. Four characters leave room for the letter and three digits.
    return TableDef(QStringLiteral("AOP"))
        .text(QStringLiteral("AOP"), 4).notNull()
        .text(QStringLiteral("Opis"), 100)
        .text(QStringLiteral("Formula"), 255)
        .text(QStringLiteral("Algoritam"), 3)
        .text(QStringLiteral("Bilans"), 2)
        .yesNo(QStringLiteral("Nula"))
        .integer(QStringLiteral("PS"))
        .integer(QStringLiteral("ZN"))
        .text(QStringLiteral("Znak"), 1)
        .text(QStringLiteral("Racuni"), 50)
        .primaryKey({QStringLiteral("AOP")})
        .primaryKeyName(QStringLiteral("PKAOP"));
}

// A changed position code is carried into its layout rows; a position that
// a layout row names cannot be deleted.
TableDef aopBilansTable()
{
    // OznReda is just wide enough for the standard mark "A.III", and Podgrupa for the three digits
    // after the letter of a code, "001" for A001.
    return TableDef(QStringLiteral("AOPBilans"))
        .text(QStringLiteral("AOP"), 4).notNull()
        .text(QStringLiteral("Bilans"), 2).notNull()
        .text(QStringLiteral("OznReda"), 5)
        .integer(QStringLiteral("Kolona"))
        .text(QStringLiteral("Grupa"), 1)
        .text(QStringLiteral("Podgrupa"), 3)
        .primaryKey({QStringLiteral("AOP"), QStringLiteral("Bilans")})
        .primaryKeyName(QStringLiteral("PKAOPBilans"))
        .foreignKey({QStringLiteral("AOP")}, QStringLiteral("AOP"), {QStringLiteral("AOP")}, QStringLiteral("FKAOP"))
        .onUpdateCascade();
}

TableDef bilansTable()
{
    // Rows are keyed by a counter and the index on report and position is not a unique one, so a
    // position may stand here more than once. Two column names contain a space and must be quoted
    // in SQL.
    return TableDef(QStringLiteral("Bilans"))
        .counter(QStringLiteral("IDBilansa"))
        .text(QStringLiteral("Bilans"), 2)
        .date(QStringLiteral("Od datuma"))
        .date(QStringLiteral("Do datuma"))
        .text(QStringLiteral("AOP"), 4)
        .text(QStringLiteral("OznReda"), 5)
        .integer(QStringLiteral("Kolona"))
        .text(QStringLiteral("Opis"), 150)
        .money(QStringLiteral("Duguje"))
        .money(QStringLiteral("Potrazuje"))
        .money(QStringLiteral("Saldo"))
        .money(QStringLiteral("Iznos"))
        .money(QStringLiteral("PocIznos"))
        .text(QStringLiteral("Grupa"), 1)
        .text(QStringLiteral("Podgrupa"), 3)
        .text(QStringLiteral("Znak"), 1)
        .integer(QStringLiteral("ZN"))
        .text(QStringLiteral("Racuni"), 50)
        .primaryKey({QStringLiteral("IDBilansa")})
        .primaryKeyName(QStringLiteral("PKIDBilansa"))
        .index({QStringLiteral("Bilans"), QStringLiteral("AOP")});
}

// The account names are as long as the chart's (KontniPlan.Opis).
TableDef bilansProsirenTable()
{
    // The key is the account and not the counter, so an account can stand here only once, under a
    // single position.
    return TableDef(QStringLiteral("BilansProsiren"))
        .counter(QStringLiteral("ID"))
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Naziv"), 150)
        .money(QStringLiteral("Duguje"))
        .money(QStringLiteral("Potrazuje"))
        .money(QStringLiteral("Saldo"))
        .money(QStringLiteral("PocDuguje"))
        .money(QStringLiteral("PocPotrazuje"))
        .money(QStringLiteral("PocSaldo"))
        .text(QStringLiteral("AOP"), 4)
        .primaryKey({QStringLiteral("Konto")})
        .primaryKeyName(QStringLiteral("PKBilansProsiren"));
}

QList<TableDef> balanceTables()
{
    return {bilansiTable(), aopTable(), aopBilansTable(), bilansTable(), bilansProsirenTable()};
}

TableDef cashFlowKontoTable()
{
    return TableDef(QStringLiteral("CashFlowKonto"))
        .counter(QStringLiteral("Id"))
        .text(QStringLiteral("Konto"), 10)
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_CashFlowKonto"));
}

TableDef cashFlowPromenaTable()
{
    return TableDef(QStringLiteral("CashFlowPromena"))
        .counter(QStringLiteral("Id"))
        .integer(QStringLiteral("PromenaId"))
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_CashFlowPromena"));
}

QList<TableDef> cashFlowTables()
{
    return {cashFlowKontoTable(), cashFlowPromenaTable()};
}

QList<TemplateRow> cashFlowRows()
{
    // These are plain inserts without a look at what is already there, and both tables are keyed
    // by a counter, so running them a second time would add a second set.
    QList<TemplateRow> rows;
    for (const char* konto : {"2410", "24100", "24101", "24102"})
        rows.append({QStringLiteral("CashFlowKonto"), QStringLiteral("INSERT INTO CashFlowKonto (Konto) VALUES (?)"),
                     {QLatin1String(konto)}});
    for (int promena : {10, 11, 12})
        rows.append({QStringLiteral("CashFlowPromena"),
                     QStringLiteral("INSERT INTO CashFlowPromena (PromenaId) VALUES (?)"), {promena}});
    return rows;
}

} // namespace vrk::db::templates
