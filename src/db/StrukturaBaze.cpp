/*
 * Brings the period, document type, VAT and location tables of a database up to what the working
 * year needs. The schema steps share a pattern: clear m_greska, ask the catalog what exists, add
 * only what is lacking, and on an error return false with the text set by fail(). A step whose
 * base table is missing returns true and changes nothing, except that Period is created. No step
 * opens a transaction, so undoing a half-done one rests with the caller. P1 and P2 have to exist
 * before TarifeStope is filled from Tarife, and ProveriTarifeP5() adds its rate row only once
 * TarifeStope exists.
 */
#include "db/StrukturaBaze.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/ProgressDisplay.h"
#include "db/SqlLiterals.h"
#include "db/StatusWindow.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QThread>
#include <QtCore/QVariant>

namespace vrk::db {

namespace {

QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

// Text that is not a number gives 0, which PeriodDatuma() treats as no year at all.
int yearOf(const QString& godina)
{
    return godina.trimmed().toInt();
}

} // namespace

// The year is trimmed because the steps compare it as text: " 2018" with a leading space would
// sort before "2013" and switch off the later rules. The comparisons hold for four-digit years.
StrukturaBaze::StrukturaBaze(ado::Connection& con, const QString& godina) : m_con(con), m_godina(godina.trimmed()) {}

// Defined here, where StatusWindow is a complete type, so that the held window can be destroyed.
StrukturaBaze::~StrukturaBaze() = default;

// Serves both the creation of the table and its completion in PeriodDatuma(), so a column added
// here also reaches existing databases. There it arrives nullable, whatever is declared here.
TableDef StrukturaBaze::periodTable()
{
    return TableDef(QStringLiteral("Period"))
        .integer(QStringLiteral("Godina")).notNull()
        .timestamp(QStringLiteral("DatumOd")).notNull()
        .timestamp(QStringLiteral("DatumDo")).notNull()
        .timestamp(QStringLiteral("PocetakGodine"))
        .integer(QStringLiteral("RokZaPorez"))
        .timestamp(QStringLiteral("PdvDatumDo")).notNull()
        .primaryKey({QStringLiteral("Godina")});
}

// Used only to create the table; a column added here does not reach a TarifeStope that already
// exists. A row is one rate of one tariff over a span of dates, and a null DatumDo means the span
// is still open.
TableDef StrukturaBaze::tarifeStopeTable()
{
    return TableDef(QStringLiteral("TarifeStope"))
        .counter(QStringLiteral("Id"))
        .text(QStringLiteral("Tarifa"), 4).notNull()
        .text(QStringLiteral("Opis"), 30)
        .money(QStringLiteral("Stopa")).notNull()
        .timestamp(QStringLiteral("DatumOd"))
        .timestamp(QStringLiteral("DatumDo"))
        .integer(QStringLiteral("DrzavaId"))
        .index({QStringLiteral("Tarifa"), QStringLiteral("DatumOd")});
}

// Reads the connection's last error, so it belongs directly after the statement that failed. The
// fallback text keeps a false result from arriving with an empty reason, and the constant false
// allows the form exec(...) || fail().
bool StrukturaBaze::fail()
{
    m_greska = m_con.lastErrorText();
    if (m_greska.isEmpty())
        m_greska = QStringLiteral("Nepoznata greška baze podataka.");
    return false;
}

bool StrukturaBaze::hasTable(const QString& name)
{
    return catalogHasRelation(m_con, name, RelationKind::Table);
}

bool StrukturaBaze::hasColumn(const QString& table, const QString& column)
{
    return MojModul::PostojiPolje(catalogColumns(m_con, table), column);
}

bool StrukturaBaze::exec(const QString& sql, const QVariantList& params, qint64* rows)
{
    return m_con.execute(sql, params, rows);
}

// The callers use this mostly for COUNT(*), which yields a row even on an empty table. An invalid
// value therefore means the query failed, not that nothing was found.
QVariant StrukturaBaze::scalar(const QString& sql, const QVariantList& params)
{
    return m_con.scalar(sql, params);
}

// ---------------------------------------------------------------- Period

bool StrukturaBaze::PeriodDatuma()
{
    m_greska.clear();
    // Checked before any SQL runs, so a missing year creates no table.
    const int year = yearOf(m_godina);
    if (year <= 0) {
        m_greska = QStringLiteral("Radna godina nije zadata.");
        return false;
    }
    const TableDef period = periodTable();
    if (!hasTable(period.name())) {
        for (const QString& sql : period.createStatements(m_con.dialect()))
            if (!exec(sql))
                return fail();
    } else {
        // An older layout gets the columns it lacks; its rows stay.  Lock
        // dates of the old rows start at their first day.
        const QStringList have = catalogColumns(m_con, period.name());
        // Follows the order of periodTable(), so DatumOd is already there when the fill below
        // reads it, even if the old table lacked it too.
        for (const ColumnDef& c : period.columns()) {
            if (MojModul::PostojiPolje(have, c.name))
                continue;
            ColumnDef added = c;
            // Existing rows have no value for the new column, and a NOT NULL column without a
            // default cannot be added to a table that has rows.
            added.notNull = false;
            if (!exec(addColumnSql(period.name(), added, m_con.dialect())))
                return fail();
            if (c.name == QLatin1String("PdvDatumDo") || c.name == QLatin1String("PocetakGodine"))
                if (!exec(QStringLiteral("UPDATE Period SET %1 = DatumOd WHERE %1 IS NULL").arg(c.name)))
                    return fail();
        }
    }
    // Godina is the key, so the count is 0 or 1. A row that exists is left alone, along with any
    // dates changed in it.
    const QVariant found = scalar(QStringLiteral("SELECT COUNT(*) FROM Period WHERE Godina = ?"), {year});
    if (!found.isValid())
        return fail();
    if (found.toInt() > 0)
        return true;
    // For 2024 the row runs from 1 January to 31 December 2024 with a RokZaPorez of 15.
    // PocetakGodine and PdvDatumDo both start at 1 January, the same day that old rows get in the
    // completion above.
    const QDateTime first = at(year, 1, 1);
    if (!exec(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PocetakGodine, RokZaPorez, PdvDatumDo) "
                             "VALUES (?, ?, ?, ?, 15, ?)"),
              {year, first, at(year, 12, 31), first, first}))
        return fail();
    return true;
}

// ---------------------------------------------------------------- document types

bool StrukturaBaze::VrstePromenaSkr()
{
    m_greska.clear();
    // The column itself marks the step as done. The fill runs only in the call that adds it, so
    // short names edited later are not overwritten.
    if (!hasTable(QStringLiteral("VrstePromena")) || hasColumn(QStringLiteral("VrstePromena"), QStringLiteral("OpisSkracen")))
        return true;
    if (!exec(addColumnSql(QStringLiteral("VrstePromena"), ColumnDef::text(QStringLiteral("OpisSkracen"), 30),
                           m_con.dialect())))
        return fail();
    // The server databases always had the full list of short names; the
    // embedded ones only those of the two costing types.
    const QString fill =
        m_con.dialect() == ado::Dialect::Postgres
            ? QStringLiteral("UPDATE VrstePromena SET OpisSkracen = CASE Promena WHEN 105 THEN 'KMP' WHEN 107 THEN 'KM' "
                             "WHEN 125 THEN 'KVP' WHEN 127 THEN 'KVM' WHEN 205 THEN 'IRM' WHEN 206 THEN 'PB' "
                             "WHEN 225 THEN 'IR' ELSE OpisPromene END")
            : QStringLiteral("UPDATE VrstePromena SET OpisSkracen = CASE Promena WHEN 105 THEN 'KMP' "
                             "WHEN 125 THEN 'KVP' ELSE OpisPromene END");
    // A type without a WHEN takes its full OpisPromene. Promena 107 thus becomes 'KM' on Postgres,
    // while in the other dialect it keeps its description.
    return exec(fill) || fail();
}

// ---------------------------------------------------------------- fiscal references

bool StrukturaBaze::ProveriKalkIkof()
{
    m_greska.clear();
    for (const char* name : {"Ura", "Ira", "Kalk0", "KalkMp0"}) {
        const QString table = QLatin1String(name);
        // A firm without VAT books or costings simply has nothing to add.
        if (!hasTable(table) || hasColumn(table, QStringLiteral("Ikof")))
            continue;
        // Ikof decides whether a table still needs the step, but Kreirao and Ws may already be
        // there on their own, so each column is tested again before it is added.
        const QList<ColumnDef> columns{ColumnDef::text(QStringLiteral("Ikof"), 32),
                                       ColumnDef::text(QStringLiteral("Kreirao"), 50),
                                       ColumnDef::text(QStringLiteral("Ws"), 30)};
        for (const ColumnDef& c : columns)
            if (!hasColumn(table, c.name) && !exec(addColumnSql(table, c, m_con.dialect())))
                return fail();
        // The table name is part of the index name (IX_Ura_Ikof for Ura) because both SQLite and
        // PostgreSQL keep index names unique across the schema, not per table.
        const IndexDef index{QStringLiteral("IX_%1_Ikof").arg(table), {QStringLiteral("Ikof")}, false};
        // An index name taken by another table is an error, not a silent skip:
        // the columns then go back with it and the check is reported.
        if (!exec(createIndexSql(table, index, m_con.dialect())))
            return fail();
    }
    return true;
}

// ---------------------------------------------------------------- tariffs

namespace {

// Text is held as UTF-8 literals and turned into QString only at the insert.
struct TariffRow
{
    const char* tarifa;
    const char* naziv;
    const char* slovo;
    int stopa;
    const char* kontoR;
    const char* kontoMP;
    const char* kontoVP;
    const char* kontoPrenet;
};

} // namespace

// The single rate is bound twice, to ZbirnaStopa and to Republicki, so the two start out equal.
// Fazni is fixed at -1 in the statement, which leaves nine parameters for ten columns; a new
// column has to keep that order.
static bool insertTariff(ado::Connection& con, const TariffRow& r)
{
    return con.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, TarifaA, Fazni, ZbirnaStopa, Republicki, "
                                      "KontoR, KontoR_MP, KontoR_VP, KontoR_Prenet) VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(r.tarifa), QString::fromUtf8(r.naziv), QString::fromUtf8(r.slovo), r.stopa,
                        r.stopa, QString::fromUtf8(r.kontoR), QString::fromUtf8(r.kontoMP),
                        QString::fromUtf8(r.kontoVP), QString::fromUtf8(r.kontoPrenet)});
}

bool StrukturaBaze::ProveriTarifeP1iP2()
{
    m_greska.clear();
    if (!hasTable(QStringLiteral("Tarife")))
        return true;
    // Compared as text: "2017" gives 19 and "2018" gives 21.
    const int general = m_godina >= QLatin1String("2018") ? 21 : 19;
    const TariffRow p1{"P1", "Opšta stopa PDV", "A", general, "4760", "13440", "4700", "2700"};
    const TariffRow p2{"P2", "Niža stopa PDV", "B", 7, "4761", "13441", "4710", "2710"};
    // Only an absent tariff is inserted. One that exists keeps its rate and accounts even where
    // they differ from the row here.
    for (const TariffRow& r : {p1, p2}) {
        const QVariant n = scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = ?"), {QString::fromUtf8(r.tarifa)});
        if (!n.isValid())
            return fail();
        if (n.toInt() == 0 && !insertTariff(m_con, r))
            return fail();
    }
    return true;
}

// Works in one of two ways. Without TarifeStope it creates the table, fills the rate history of
// every tariff and moves Tarife to the rate in force; with it, only missing rows are added and
// open 19 % rows are closed. kreirana becomes true only in the first case.
bool StrukturaBaze::KreirajTabeluTarifeStope(bool* kreirana)
{
    m_greska.clear();
    // Cleared before the first return, so a skipped or failed run never reports a creation.
    if (kreirana)
        *kreirana = false;
    if (m_godina < QLatin1String("2013") || !hasTable(QStringLiteral("Tarife")))
        return true;
    const auto d = m_con.dialect();
    const QString insert = QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo, DrzavaId) ");
    if (!hasTable(QStringLiteral("TarifeStope"))) {
        for (const QString& sql : tarifeStopeTable().createStatements(d))
            if (!exec(sql))
                return fail();
        // The general rate was 17 % until 30 June 2013, 19 % until the end of
        // 2017 and 21 % since; a tariff at any of these is a general-rate
        // tariff and gets that history, whatever its rate today.  Every other
        // tariff keeps its own rate through all three spans.
        const QString general = QStringLiteral("ZbirnaStopa IN (17, 19, 21)");
        // The spans join without a gap, and the last has an invalid end date, written as NULL. A
        // tariff at 19 in Tarife gets 17, 19 and 21; one at 7 gets 7 three times. All three are
        // written even when the working year is earlier than 2018.
        const struct
        {
            int rate;
            QDateTime from;
            QDateTime to;
        } spans[] = {{17, at(2003, 4, 1), at(2013, 6, 30, 23, 59, 59)},
                     {19, at(2013, 7, 1), at(2017, 12, 31, 23, 59, 59)},
                     {21, at(2018, 1, 1), QDateTime()}};
        for (const auto& s : spans) {
            // Each arg() fills the lowest numbered places left, so the condition goes in first; it
            // contains no % sign that a later arg() could mistake for a place.
            const QString sql = insert
                                + QStringLiteral("SELECT Tarifa, CASE WHEN %1 THEN %2 ELSE ZbirnaStopa END, %3, %4, 382 FROM Tarife")
                                      .arg(general)
                                      .arg(s.rate)
                                      .arg(::MojModul::SqlDatum(s.from, false, int(d)),
                                           s.to.isValid() ? ::MojModul::SqlDatum(s.to.date(), true, int(d))
                                                          : QStringLiteral("NULL"));
            if (!exec(sql))
                return fail();
        }
        // The list itself follows the rate in force in the working year.
        if (!exec(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 19, Republicki = 19 WHERE ZbirnaStopa = 17")))
            return fail();
        // Has to follow the update from 17 to 19: a tariff still at 17 then passes through 19 and
        // ends at 21 in a year from 2018 on, while in 2015 it stops at 19.
        if (m_godina >= QLatin1String("2018")
            && !exec(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21, Republicki = 21 WHERE ZbirnaStopa = 19")))
            return fail();
        // Set only after every statement of the creation has succeeded.
        if (kreirana)
            *kreirana = true;
        // A note in the main window's status text, not a window of its own.
        if (ProgressDisplay* panel = progressDisplay())
            panel->setStatusText(QStringLiteral("Završeno kreiranje tabele TarifeStope"));
        return true;
    }

    // Completion of an older table: each row goes in only when its tariff has
    // no row starting that day.
    auto addRow = [&](const QString& select, const QDateTime& from) {
        // The select passed in must already end in a WHERE clause, because the guard is attached
        // with AND. The date in from has to be the DatumOd that the select writes, formatted the
        // same way; otherwise the guard would miss the row on the next run and add it again.
        return exec(insert + select
                    + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TarifeStope ts WHERE ts.Tarifa = Tarife.Tarifa "
                                     "AND ts.DatumOd = %1)")
                          .arg(::MojModul::SqlDatum(from, false, int(d))));
    };
    const QString day2003 = ::MojModul::SqlDatum(at(2003, 4, 1), false, int(d));
    const QString end2013 = ::MojModul::SqlDatum(QDate(2013, 6, 30), true, int(d));
    const QString day2013 = ::MojModul::SqlDatum(at(2013, 7, 1), false, int(d));
    const QString day2018 = ::MojModul::SqlDatum(at(2018, 1, 1), false, int(d));
    // P2 takes its present rate from Tarife for both of its spans, up to 30 June 2013 and open
    // from 1 July 2013. There is no break at 2018, since the general rate's change does not
    // concern it.
    if (!addRow(QStringLiteral("SELECT Tarifa, ZbirnaStopa, %1, %2, 382 FROM Tarife WHERE Tarifa = 'P2'").arg(day2003, end2013),
                at(2003, 4, 1)))
        return fail();
    if (!addRow(QStringLiteral("SELECT Tarifa, ZbirnaStopa, %1, NULL, 382 FROM Tarife WHERE Tarifa = 'P2'").arg(day2013),
                at(2013, 7, 1)))
        return fail();
    if (m_godina < QLatin1String("2018"))
        return true;
    // P1 gets its 21 % row whatever rate Tarife shows for it. If it also stands at 19, the next
    // insert selects it again, but the guard finds this row and skips it.
    if (!addRow(QStringLiteral("SELECT Tarifa, 21, %1, NULL, 382 FROM Tarife WHERE (Tarifa = 'P1')").arg(day2018),
                at(2018, 1, 1)))
        return fail();
    // Finds the general-rate tariffs by their 19 in Tarife, so it has to run before the updates
    // below turn that into 21.
    if (!addRow(QStringLiteral("SELECT Tarifa, 21, %1, NULL, 382 FROM Tarife WHERE (ZbirnaStopa = 19)").arg(day2018),
                at(2018, 1, 1)))
        return fail();
    // Open 19 % rows that started before 2018 end with 2017.
    qint64 closed = 0;
    // The DatumOd condition spares a 19 % row that starts in 2018 or later. The number of rows
    // closed also tells whether this table is making the change to 21 % now.
    if (!exec(QStringLiteral("UPDATE TarifeStope SET DatumDo = %1 WHERE Stopa = 19 AND DatumDo IS NULL AND DatumOd < %2")
                  .arg(::MojModul::SqlDatum(QDate(2017, 12, 31), true, int(d)), day2018),
              {}, &closed))
        return fail();
    // On a repeated run nothing is left to close, so a rate set in Tarife after the change is not
    // overwritten.
    if (closed > 0) {
        if (!exec(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21, Republicki = 21 WHERE ZbirnaStopa = 19")))
            return fail();
        // Catches a P1 at a rate other than 19, such as 17, which the update above passes over.
        if (!exec(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21, Republicki = 21 WHERE Tarifa = 'P1' AND ZbirnaStopa <> 21")))
            return fail();
    }
    return true;
}

// Works in two stages by year: the tariff, its rate row and its accounts from 2024 on, the VAT
// book columns only from 2025. A 2024 database can thus hold the tariff while its rate row starts
// on 1 January 2025.
bool StrukturaBaze::ProveriTarifeP5()
{
    m_greska.clear();
    if (m_godina < QLatin1String("2024") || !hasTable(QStringLiteral("Tarife")))
        return true;
    const QVariant p5 = scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P5'"));
    if (!p5.isValid())
        return fail();
    if (p5.toInt() == 0
        && !insertTariff(m_con, {"P5", "Snižena stopa (15)", "E", 15, "4760", "13445", "4715", "2715"}))
        return fail();
    if (hasTable(QStringLiteral("TarifeStope"))) {
        const QVariant rows = scalar(QStringLiteral("SELECT COUNT(*) FROM TarifeStope WHERE Tarifa = 'P5'"));
        if (!rows.isValid())
            return fail();
        // DatumDo is not named, so it stays null and the rate is open-ended. Any row for P5,
        // whatever its dates, is enough to skip the insert.
        if (rows.toInt() == 0
            && !exec(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DrzavaId) VALUES ('P5', 15, ?, 382)"),
                     {at(2025, 1, 1)}))
            return fail();
    }
    if (hasTable(QStringLiteral("KontniPlan"))) {
        auto hasAccount = [&](const char* konto) {
            return scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {QLatin1String(konto)}).toInt() > 0;
        };
        auto addAccount = [&](const char* konto, const char* opis) {
            return exec(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES (?, ?)"),
                        {QLatin1String(konto), QString::fromUtf8(opis)});
        };
        if (!hasAccount("2715") && !addAccount("2715", "Ulazni Pdv 15%"))
            return fail();
        if (!hasAccount("4715") && !addAccount("4715", "Izlazni Pdv 15%"))
            return fail();
        // Account 13445 stands for its group: when it exists, 134451 and 134452 are not looked
        // for. The && chain stops at the first failed insert, so fail() reports that one's error.
        if (!hasAccount("13445")
            && !(addAccount("13445", "Ukalkulisani porez 15%") && addAccount("134451", "Ukalkulisani porez 15% obj. 1")
                 && addAccount("134452", "Ukalkulisani porez 15% obj. 2")))
            return fail();
    }
    // A working year of "2024" ends here; "2025" goes on to the VAT books.
    if (m_godina <= QLatin1String("2024"))
        return true;
    // The 15 % columns of the VAT books, zero in the rows already there.
    const auto d = m_con.dialect();
    if (hasTable(QStringLiteral("ura")) && !hasColumn(QStringLiteral("ura"), QStringLiteral("OsnovicaSS"))) {
        for (const char* c : {"OsnovicaSS", "PdvSS"})
            if (!exec(addColumnSql(QStringLiteral("ura"), ColumnDef::money(QLatin1String(c)).byDefault(0), d)))
                return fail();
        // Covers the whole table, which is harmless only because it runs in the call that adds the
        // columns; on a later run it would wipe entered amounts.
        if (!exec(QStringLiteral("UPDATE ura SET OsnovicaSS = 0, PdvSS = 0")))
            return fail();
    }
    // The first column marks the whole set as present, so the other four amounts are not tested
    // one by one.
    if (hasTable(QStringLiteral("ira")) && !hasColumn(QStringLiteral("ira"), QStringLiteral("OsnovicaSs"))) {
        for (const char* c : {"OsnovicaSs", "OsnObvezSs", "PorObvezSs", "OsnPotrSs", "PorPotrSs"})
            if (!exec(addColumnSql(QStringLiteral("ira"), ColumnDef::money(QLatin1String(c)).byDefault(0), d)))
                return fail();
        // Tested by itself, since this column may exist without the amounts. It is not part of the
        // fill below, so rows already there have no account in it when it is added.
        if (!hasColumn(QStringLiteral("ira"), QStringLiteral("KontoPr15"))
            && !exec(addColumnSql(QStringLiteral("ira"), ColumnDef::text(QStringLiteral("KontoPr15"), 10), d)))
            return fail();
        if (!exec(QStringLiteral("UPDATE ira SET OsnovicaSs = 0, OsnObvezSs = 0, PorObvezSs = 0, OsnPotrSs = 0, PorPotrSs = 0")))
            return fail();
    }
    return true;
}

// ---------------------------------------------------------------- locations

bool StrukturaBaze::ObjekatRealicacijaNS()
{
    m_greska.clear();
    // RabatEx marks the step as done, so its absence here also guarantees at least one assignment
    // for the UPDATE at the end.
    if (m_godina < QLatin1String("2013") || !hasTable(QStringLiteral("Objekat"))
        || hasColumn(QStringLiteral("Objekat"), QStringLiteral("RabatEx")))
        return true;
    // Read once before anything is added, so the loop below judges each column by the table's
    // state at the start.
    const QStringList have = catalogColumns(m_con, QStringLiteral("Objekat"));
    // Without a RealizacF column the word NULL goes into the statement instead, as naming a
    // missing column would make the whole UPDATE fail.
    const QString invoiceRevenue = MojModul::PostojiPolje(have, QStringLiteral("RealizacF")) ? QStringLiteral("RealizacF")
                                                                                             : QStringLiteral("NULL");
    // The accounts are derived by appending one digit: a Realizac of 6010 gives 60107 here and
    // 60100 for the zero variant.
    const QString lower = QStringLiteral("Realizac || '7'");
    const QString zero = QStringLiteral("Realizac || '0'");
    const QList<QPair<const char*, QString>> accounts{{"RealizacijaNs", lower}, {"Realizacija0", zero},
                                                      {"Rabat", invoiceRevenue}, {"RabatNs", lower},
                                                      {"Rabat0", zero},         {"RabatEx", invoiceRevenue},
                                                      {"RabatExNs", lower},     {"RabatEx0", zero}};
    // Only the columns added now get their first accounts: an account a
    // user has already set stays.
    QStringList fill;
    for (const auto& [name, value] : accounts) {
        const QString column = QLatin1String(name);
        if (MojModul::PostojiPolje(have, column))
            continue;
        if (!exec(addColumnSql(QStringLiteral("Objekat"), ColumnDef::text(column, 10), m_con.dialect())))
            return fail();
        // Collected rather than run at once, so a single UPDATE fills all new columns after they
        // exist.
        fill << column + QStringLiteral(" = ") + value;
    }
    // A location without a Realizac is passed over, and its new accounts stay null.
    return exec(QStringLiteral("UPDATE Objekat SET %1 WHERE Realizac IS NOT NULL").arg(fill.join(QStringLiteral(", "))))
           || fail();
}

// ---------------------------------------------------------------- status window

void StrukturaBaze::OnStatus(const QString& text)
{
    // The window is created with the first line and kept for the following ones. While no factory
    // is installed it stays null, so each line asks again and goes to the progress display, or
    // nowhere if that is missing too.
    if (!m_status)
        m_status = createStatusWindow();
    if (m_status)
        m_status->addLine(text);
    else if (ProgressDisplay* panel = progressDisplay())
        panel->setStatusText(text);
}

void StrukturaBaze::ZavrsiStatus(const QString& zavrsnaLinija)
{
    // Without a window the closing line is dropped, not sent to the progress display.
    if (!m_status)
        return;
    m_status->addLine(zavrsnaLinija);
    // Holds the calling thread for half a second so the last line can be read before the window
    // goes.
    QThread::msleep(500);
    m_status->close();
    // Released so that the next OnStatus() starts with a new window.
    m_status.reset();
}

// With a window this returns only once the user has closed it; without one the line goes the way
// of OnStatus() and the call does not wait. The window object is kept afterwards, so later lines
// still go to it until ZavrsiStatus() releases it.
void StrukturaBaze::PrikaziGreskuUStatusu(const QString& linija)
{
    OnStatus(linija);
    if (m_status)
        m_status->showModal();
}

} // namespace vrk::db
