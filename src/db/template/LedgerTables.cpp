// The chart of accounts and the three pairs of journal tables: orders being
// entered (Nalog), automatic orders (tPromet) and the general ledger
// (Promet), each a line table and a header table named with "Br".
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef kontniPlan()
{
    return TableDef(QStringLiteral("KontniPlan"))
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Opis"), 150)
        .text(QStringLiteral("OpisDetaljni"), 150)
        .text(QStringLiteral("ZiroRacun"), 20)
        .yesNo(QStringLiteral("Analitika")).notNull()
        .yesNo(QStringLiteral("Kupci")).notNull()
        .text(QStringLiteral("Kontrol"), 10)
        .yesNo(QStringLiteral("Konsolidovani"))
        .yesNo(QStringLiteral("Dobavljaci")).defaultValue(0)
        .yesNo(QStringLiteral("IosAktivan")).defaultValue(0)
        .yesNo(QStringLiteral("Objekti")).defaultValue(0)
        .yesNo(QStringLiteral("Aktivan")).notNull().defaultValue(1)
        .text(QStringLiteral("KontoNovi"), 10)
        .text(QStringLiteral("KontoStari"), 10)
        .primaryKey({QStringLiteral("Konto")})
        .index({QStringLiteral("ZiroRacun")}, QStringLiteral("KontniPlan_ZiroRacun"));
}

TableDef lines(const QString& name)
{
    return TableDef(name)
        .text(QStringLiteral("Nalog"), 6).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("RJ"), kSirinaObjekta)
        .text(QStringLiteral("Dokument"), 30)
        .text(QStringLiteral("Opis"), 100)
        .date(QStringLiteral("Datum"))
        .money(QStringLiteral("Duguje")).defaultValue(0)
        .money(QStringLiteral("Potrazuje")).defaultValue(0)
        .integer(QStringLiteral("Promena"))
        .date(QStringLiteral("Valuta"))
        .integer(QStringLiteral("Protokol"))
        .text(QStringLiteral("Izvod"), 20)
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Putnik"), 3)
        .timestamp(QStringLiteral("DatumDnevnika")).defaultNow()
        .primaryKey({QStringLiteral("Nalog"), QStringLiteral("RedBroj")})
        .index({QStringLiteral("Protokol")});
}

// Balances of the ledger read an account (or a partner on it) over a period,
// and what of it is overdue: its index carries the amounts and due dates
// too, so that a trial balance of every account is read from the index alone.
// Dnevnik numbers every ledger line once and for good (payment records
// point at their payment's line by it); Uplata is what an invoice line has
// been paid, Zatv whether it is closed (the open items).
TableDef ledgerLines()
{
    return lines(QStringLiteral("Promet"))
        .counter(QStringLiteral("Dnevnik"))
        .integer(QStringLiteral("Ios"))
        .money(QStringLiteral("Uplata")).defaultValue(0)
        .integer(QStringLiteral("Zatv")).defaultValue(0)
        .text(QStringLiteral("AcNalog"), 10)
        .index({QStringLiteral("Konto"), QStringLiteral("Partner"), QStringLiteral("Datum"), QStringLiteral("Promena"),
                QStringLiteral("Duguje"), QStringLiteral("Potrazuje"), QStringLiteral("Valuta")})
        // The card reads an account in this order, empty partners and
        // documents first on both databases: from this index its first rows
        // come at once instead of after every line of the account is sorted.
        .index({QStringLiteral("Konto"), QStringLiteral("Partner"), QStringLiteral("Datum"), QStringLiteral("Dokument"),
                QStringLiteral("Nalog"), QStringLiteral("RedBroj")},
               QStringLiteral("Promet_Kartica"))
        .nullsFirst({QStringLiteral("Partner"), QStringLiteral("Dokument")});
}

// Orders being entered mark their payment lines for the open items (Zatv);
// both waiting tables carry the open-item link field.
TableDef waitingLines(const QString& name)
{
    TableDef t = lines(name).integer(QStringLiteral("Ios"));
    if (name.compare(QStringLiteral("Nalog"), Qt::CaseInsensitive) == 0)
        t.integer(QStringLiteral("Zatv")).defaultValue(0);
    return t.index({QStringLiteral("Konto"), QStringLiteral("Partner")});
}

// The three header tables keep the same columns in the same order: posting
// copies a header with INSERT ... SELECT *.
TableDef headers(const QString& name)
{
    return TableDef(name)
        .text(QStringLiteral("Nalog"), 6).notNull()
        .integer(QStringLiteral("Vrsta"))
        .date(QStringLiteral("DatumNaloga"))
        .money(QStringLiteral("UkupnoDuguje")).defaultValue(0)
        .money(QStringLiteral("UkupnoPotrazuje")).defaultValue(0)
        .money(QStringLiteral("Saldo")).defaultValue(0)
        .integer(QStringLiteral("Stavki")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno"))
        .primaryKey({QStringLiteral("Nalog")});
}

// The finance settings: one row is used, the first by Id.
TableDef setupFin()
{
    return TableDef(QStringLiteral("SetupFin"))
        .counter(QStringLiteral("Id"))
        .yesNo(QStringLiteral("RjPrikaz"))
        .yesNo(QStringLiteral("Izvod"))
        .yesNo(QStringLiteral("Pazar"))
        .yesNo(QStringLiteral("Ios"))
        .yesNo(QStringLiteral("IosNovi"))
        .integer(QStringLiteral("ZatvaraKupci"))
        .integer(QStringLiteral("ZatvaraDobav"))
        .text(QStringLiteral("Izvodi"), 20)
        .text(QStringLiteral("Pazari"), 20)
        .yesNo(QStringLiteral("Opcija1"))
        .yesNo(QStringLiteral("Opcija2"))
        .yesNo(QStringLiteral("Opcija3"))
        .yesNo(QStringLiteral("Opcija4"));
}

} // namespace

// The new chart of accounts of the year a firm changes charts: the accounts
// of the new chart, each with the old account it replaces.  Not made with a
// new year: the chart window makes it on first use when the new chart's file
// is there.
TableDef kp11Table()
{
    return TableDef(QStringLiteral("Kp11"))
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Opis"), 150)
        .text(QStringLiteral("OpisDetaljni"), 150)
        .text(QStringLiteral("ZiroRacun"), 20)
        .yesNo(QStringLiteral("Analitika")).notNull().defaultValue(0)
        .yesNo(QStringLiteral("Kupci")).notNull().defaultValue(0)
        .text(QStringLiteral("KontoNovi"), 10)
        .text(QStringLiteral("KontoStari"), 10)
        .yesNo(QStringLiteral("Aktivan")).notNull().defaultValue(1)
        .yesNo(QStringLiteral("Objekti")).notNull().defaultValue(0)
        .primaryKey({QStringLiteral("Konto")})
        .primaryKeyName(QStringLiteral("PK_KP11"));
}

QList<TableDef> ledgerTables()
{
    return {kontniPlan(),
            waitingLines(QStringLiteral("Nalog")),   headers(QStringLiteral("NalogBr")),
            waitingLines(QStringLiteral("tPromet")), headers(QStringLiteral("tPrometBr")),
            ledgerLines(),                           headers(QStringLiteral("PrometBr")), setupFin()};
}

} // namespace vrk::db::templates
