/*
 * Rebuilds the one working table of the yearly tax depreciation by running an ordered list of SQL
 * steps in a transaction. The table holds one calculation at a time, and the query functions only
 * return statement text that reads whatever was calculated last. Saving copies those rows into
 * OSSAL, and the next year's calculation takes its opening balances from there. Years therefore
 * build on each other: a year has to be calculated and archived before the following one can carry
 * anything over.
 */
#include "assets/depreciation/OSAmortPorez.h"

#include "db/Ddl.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

namespace vrk::assets {

namespace {

// Decodes as UTF-8 because some of the messages hold letters outside ASCII.
QString tekstObracuna(const char* t) { return QString::fromUtf8(t); }

// The columns an insert into the working table fills, in its order.
const char* const kKoloneRadne =
    "INSERT INTO OSAmortPor (Godina, Grupa, InvBroj, Saldo, Kupovina, Ulaganja, Prodaja, Osnovica, Stopa, "
    "Amortizacija, \"saldo na kraju\") ";

// Sums of one year's movements: acquisitions, investments and the sales'
// written-off values, per key.
QString sumePrometa(const char* kljuc, const char* grupa)
{
    // Both arguments are pasted in as SQL text, so they must be fixed expressions from this code.
    // The two placeholders take the start of the year and the start of the next. A sale counts
    // with OtpisanaVr1, not with Iznos, and movements whose asset is not in Osn drop out at the
    // join.
    return tekstObracuna("SELECT %1 AS Kljuc, round_he(SUM(CASE WHEN p.Promena = 1 THEN p.Iznos ELSE 0 END), 4) AS K, "
             "round_he(SUM(CASE WHEN p.Promena = 2 THEN p.Iznos ELSE 0 END), 4) AS U, "
             "round_he(SUM(CASE WHEN p.Promena = 3 THEN p.OtpisanaVr1 ELSE 0 END), 4) AS P "
             "FROM OSPromet p INNER JOIN Osn o ON o.InvBroj = p.InvBroj "
             "WHERE %2 AND p.Promena IN (1, 2, 3) AND p.Datum >= ? AND p.Datum < ? GROUP BY %1")
        .arg(QLatin1String(kljuc), QLatin1String(grupa));
}

// One statement of the calculation, with its values in the order of its placeholders.
struct KorakObracuna
{
    // UTF-8 text that opens the error message when this step fails.
    const char* opis;
    QString sql;
    QVariantList parametri;
};

} // namespace

// The steps are collected first and run at the end, so the order of the appends is the order of
// execution.
bool ObracunajPoreskuAmortizaciju(ado::Connection& con, int godina, int radnaGodina, QString* why)
{
    // The error text is read while the transaction object still exists, since a return expression
    // is evaluated before locals are destroyed.
    auto greska = [&con, why](const QString& sta) {
        if (why)
            *why = sta + tekstObracuna(": ") + con.lastErrorText();
        return false;
    };
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(tekstObracuna("Obračun nije započet"));
    if (!db::createTableIfMissing(con, db::templates::osAmortPorTable())
        || !db::createTableIfMissing(con, db::templates::osSalTable()))
        return greska(tekstObracuna("Radne tabele poreske amortizacije"));
    // The end date is excluded: for 2024 the range runs from 2024-01-01 up to, but not including,
    // 2025-01-01.
    const QDate od(godina, 1, 1), doDatuma(godina + 1, 1, 1);
    // The table is emptied first, so the NOT EXISTS checks further down see only rows of this run.
    QList<KorakObracuna> koraci = {{"Brisanje prethodnog obračuna", tekstObracuna("DELETE FROM OSAmortPor"), {}}};
    // With working year 2024, 2023 is copied from the archive, while 2024 and 2025 are calculated.
    // A past year with no archive rows gives an empty table and still succeeds.
    if (radnaGodina > godina) {
        // A past year as it was saved; investments are inside KUPOVINA there.
        koraci.append({"Arhiva godine",
                       QLatin1String(kKoloneRadne)
                           + tekstObracuna("SELECT GODINA, GRUPA, INVBROJ, POC_SALDO, KUPOVINA, 0, PRODAJA, NEOTPIS, STOPA, AMORTIZ, "
                               "SALDO FROM OSSAL WHERE GODINA = ?"),
                       {godina}});
    } else {
        // Opens with last year's base (NEOTPIS), because depreciation does not reduce it in this
        // group. Base, depreciation and closing balance are overwritten below, but STOPA is not: a
        // carried row keeps its archived rate.
        koraci.append({"Prenos grupe I iz arhive",
                       QLatin1String(kKoloneRadne)
                           + tekstObracuna("SELECT ?, GRUPA, INVBROJ, NEOTPIS, 0, 0, 0, NEOTPIS, STOPA, AMORTIZ, NEOTPIS "
                               "FROM OSSAL WHERE GODINA = ? AND GRUPA = 1"),
                       {godina, godina - 1}});
        // Pooled groups open with last year's closing balance instead, which is already reduced by
        // depreciation.
        koraci.append({"Prenos grupa iz arhive",
                       QLatin1String(kKoloneRadne)
                           + tekstObracuna("SELECT ?, GRUPA, INVBROJ, SALDO, 0, 0, 0, NEOTPIS, STOPA, AMORTIZ, SALDO "
                               "FROM OSSAL WHERE GODINA = ? AND GRUPA >= 2"),
                       {godina, godina - 1}});
        // Adds a zero row for each new asset not already carried over. The movement steps only
        // update, so without this row its purchases would be lost. A group absent from the code
        // list leaves the rate null, and the depreciation with it.
        koraci.append({"Sredstva grupe I aktivirana u godini",
                       QLatin1String(kKoloneRadne)
                           + tekstObracuna("SELECT ?, o.Grupa, o.InvBroj, 0, 0, 0, 0, 0, g.Stopa, 0, 0 FROM Osn o "
                               "LEFT JOIN OSPorGrupa g ON g.Grupa = o.Grupa WHERE o.Grupa = 1 "
                               "AND o.DatumAktiviranja >= ? AND o.DatumAktiviranja < ? AND NOT EXISTS "
                               "(SELECT 1 FROM OSAmortPor a WHERE a.Grupa = o.Grupa AND a.InvBroj = o.InvBroj)"),
                       {godina, od, doDatuma}});
        // One row stands for the whole group, added only when the archive brought none.
        koraci.append({"Grupe sa sredstvima aktiviranim u godini",
                       QLatin1String(kKoloneRadne)
                           + tekstObracuna("SELECT ?, g.Grupa, '', 0, 0, 0, 0, 0, g.Stopa, 0, 0 FROM OSPorGrupa g "
                               "WHERE g.Grupa >= 2 AND EXISTS (SELECT 1 FROM Osn o WHERE o.Grupa = g.Grupa "
                               "AND o.DatumAktiviranja >= ? AND o.DatumAktiviranja < ?) AND NOT EXISTS "
                               "(SELECT 1 FROM OSAmortPor a WHERE a.Grupa = g.Grupa)"),
                       {godina, od, doDatuma}});
        // Needs the rows from the steps above; an asset without movements keeps its zeros.
        koraci.append({"Promet sredstava grupe I",
                       tekstObracuna("UPDATE OSAmortPor SET Kupovina = m.K, Ulaganja = m.U, Prodaja = m.P FROM (")
                           + sumePrometa("p.InvBroj", "o.Grupa = 1")
                           + tekstObracuna(") m WHERE OSAmortPor.Grupa = 1 AND OSAmortPor.InvBroj = m.Kljuc"),
                       {od, doDatuma}});
        // The sum covers the whole group and is written to every row of that group, so a pooled
        // group must have exactly one row.
        koraci.append({"Promet grupa",
                       tekstObracuna("UPDATE OSAmortPor SET Kupovina = m.K, Ulaganja = m.U, Prodaja = m.P FROM (")
                           + sumePrometa("o.Grupa", "o.Grupa >= 2")
                           + tekstObracuna(") m WHERE OSAmortPor.Grupa >= 2 AND OSAmortPor.Grupa = m.Kljuc"),
                       {od, doDatuma}});
        // These two values do not enter the base; the recapitulation reads them. Rows of the
        // pooled groups are not filled.
        koraci.append({"Vrijednosti iz registra",
                       tekstObracuna("UPDATE OSAmortPor SET NabavnaVr = o.NabavnaVr, OtpisanaVr1 = o.OtpisanaVr1 FROM Osn o "
                         "WHERE OSAmortPor.Grupa = 1 AND o.InvBroj = OSAmortPor.InvBroj"),
                       {}});
        // Group I keeps its base as its closing balance; a pooled group
        // declines by its depreciation.
        koraci.append({"Osnovica grupe I",
                       tekstObracuna("UPDATE OSAmortPor SET Osnovica = round_he(Saldo + Kupovina + Ulaganja - Prodaja, 4), "
                         "\"saldo na kraju\" = round_he(Saldo + Kupovina + Ulaganja - Prodaja, 4) WHERE Grupa < 2"),
                       {}});
        // For example, balance 1000, purchases 200, investments 50 and sales 250 give a base of
        // 1000.
        koraci.append({"Osnovica grupa",
                       tekstObracuna("UPDATE OSAmortPor SET Osnovica = round_he(Saldo + Kupovina + Ulaganja - Prodaja, 4) "
                         "WHERE Grupa > 1"),
                       {}});
        // Runs for all groups, so both base steps must come before it. The rate is a percentage:
        // base 1000 at 10 gives 100.
        koraci.append({"Amortizacija",
                       tekstObracuna("UPDATE OSAmortPor SET Amortizacija = round_he(Osnovica * Stopa / 100.0, 2)"), {}});
        koraci.append({"Saldo na kraju",
                       tekstObracuna("UPDATE OSAmortPor SET \"saldo na kraju\" = round_he(Osnovica - Amortizacija, 4) "
                         "WHERE Grupa > 1"),
                       {}});
    }
    // The first failing step ends the run before the commit, so the earlier steps do not take
    // effect either.
    for (const KorakObracuna& k : koraci)
        if (!con.execute(k.sql, k.parametri))
            return greska(QString::fromUtf8(k.opis));
    return t.commit() || greska(tekstObracuna("Obračun nije upisan"));
}

// Amounts start at column index 2, after year and group; the totals statement follows the same
// order.
QString UpitPoreskogObracuna()
{
    return tekstObracuna("SELECT oa.Godina AS \"Godina\", oa.Grupa AS \"Grupa\", oa.Saldo AS \"Pocetni Saldo\", "
             "oa.Kupovina AS \"Kupovina\", oa.Ulaganja AS \"Ulaganja\", oa.Prodaja AS \"Prodaja\", "
             "oa.Osnovica AS \"Osnovica\", oa.Stopa AS \"Stopa\", oa.Amortizacija AS \"Amortizacija\", "
             "oa.\"saldo na kraju\" AS \"Saldo Na Kraju\" FROM OSAmortPor oa ORDER BY oa.Grupa, oa.InvBroj");
}

// The rate is a plain average over rows, not weighted by base: rates 10 and 30 give 20 whatever
// the amounts. An empty table gives one row of nulls.
QString UpitSumaPoreskogObracuna()
{
    return tekstObracuna("SELECT round_he(SUM(Saldo), 2), round_he(SUM(Kupovina), 2), round_he(SUM(Ulaganja), 2), "
             "round_he(SUM(Prodaja), 2), round_he(SUM(Osnovica), 2), round_he(AVG(Stopa), 2), "
             "round_he(SUM(Amortizacija), 2), round_he(SUM(\"saldo na kraju\"), 2) FROM OSAmortPor");
}

// The left join keeps groups without calculated rows, with null sums. The rate comes from the code
// list and can differ from the archived one a carried row was calculated with.
QString UpitPoreskeRekapitulacije()
{
    return tekstObracuna("SELECT gr.Grupa AS \"Grupa\", 0 AS \"InvBroj\", gr.Naziv AS \"Naziv\", "
             "SUM(oa.NabavnaVr) AS \"Nabavna Vrednost\", SUM(oa.OtpisanaVr1) AS \"Otpisana Vrednost\", "
             "SUM(oa.Saldo) AS \"Pocetni Saldo\", SUM(oa.Kupovina) AS \"Kupovina\", SUM(oa.Prodaja) AS \"Prodaja\", "
             "SUM(oa.Ulaganja) AS \"Ulaganja\", SUM(oa.Osnovica) AS \"Osnovica\", gr.Stopa AS \"Stopa\", "
             "SUM(oa.Amortizacija) AS \"Amortizacija\", SUM(oa.\"saldo na kraju\") AS \"Saldo Na Kraju\" "
             "FROM OSPorGrupa gr LEFT JOIN OSAmortPor oa ON oa.Grupa = gr.Grupa "
             "GROUP BY gr.Grupa, gr.Naziv, gr.Stopa ORDER BY gr.Grupa");
}

// The ten values follow the recapitulation's columns from index 3 on, where sales stand before
// investments, unlike in the grid.
QString UpitSumaPoreskeRekapitulacije()
{
    return tekstObracuna("SELECT round_he(SUM(oa.NabavnaVr), 2), round_he(SUM(oa.OtpisanaVr1), 2), round_he(SUM(oa.Saldo), 2), "
             "round_he(SUM(oa.Kupovina), 2), round_he(SUM(oa.Prodaja), 2), round_he(SUM(oa.Ulaganja), 2), "
             "round_he(SUM(oa.Osnovica), 2), round_he(AVG(oa.Stopa), 2), round_he(SUM(oa.Amortizacija), 2), "
             "round_he(SUM(oa.\"saldo na kraju\"), 2) FROM Osn INNER JOIN OSAmortPor oa ON Osn.InvBroj = oa.InvBroj");
}

std::optional<int> GodinaPoreskogObracuna(ado::Connection& con, bool* procitano)
{
    // Old errors are cleared so that the check below speaks of this query alone.
    con.clearErrors();
    const QVariant v = con.scalar(tekstObracuna("SELECT MIN(Godina) FROM OSAmortPor"));
    if (procitano)
        *procitano = con.errors().isEmpty();
    // Drops the error of a missing table, which the caller learns of through *procitano.
    con.clearErrors();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool PostojiArhivaOA(ado::Connection& con, int godina, bool* procitano)
{
    // COUNT yields a value even for no rows, so an invalid result can only mean a failed read; the
    // function then returns false.
    con.clearErrors();
    const QVariant v = con.scalar(tekstObracuna("SELECT COUNT(*) FROM OSSAL WHERE GODINA = ?"), {godina});
    if (procitano)
        *procitano = v.isValid();
    return v.toInt() > 0;
}

// The year argument only selects the rows to delete. Inserted rows carry the year stored in the
// working table, so the caller has to make sure the two agree.
bool UpisiArhivuOA(ado::Connection& con, int godina, bool zameni, QString* why)
{
    auto greska = [&con, why](const QString& sta) {
        if (why)
            *why = sta + tekstObracuna(": ") + con.lastErrorText();
        return false;
    };
    ado::Transaction t(con);
    if (!t.isActive() || !db::createTableIfMissing(con, db::templates::osSalTable()))
        return greska(tekstObracuna("Arhiva OSSAL"));
    if (zameni && !con.execute(tekstObracuna("DELETE FROM OSSAL WHERE GODINA = ?"), {godina}))
        return greska(tekstObracuna("Brisanje arhive godine"));
    // Purchases 200 and investments 50 are stored as KUPOVINA 250 and cannot be split again later.
    // Osnovica goes to NEOTPIS and the closing balance to SALDO, the two columns next year's
    // carry-over reads.
    if (!con.execute(tekstObracuna("INSERT INTO OSSAL (GODINA, GRUPA, INVBROJ, POC_SALDO, KUPOVINA, PRODAJA, NEOTPIS, STOPA, "
                       "AMORTIZ, SALDO) SELECT Godina, Grupa, InvBroj, Saldo, round_he(Kupovina + Ulaganja, 4), "
                       "Prodaja, Osnovica, Stopa, Amortizacija, \"saldo na kraju\" FROM OSAmortPor")))
        return greska(tekstObracuna("Upis u arhivu"));
    return t.commit() || greska(tekstObracuna("Arhiva nije upisana"));
}

} // namespace vrk::assets
