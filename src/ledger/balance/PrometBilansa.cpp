/*
 * Loads the ledger sums for a balance run with one grouped statement and rearranges them in
 * memory. The rows are first gathered per account, then added into prefixes of four and five
 * characters, and prefixes without lines in the period are dropped. What remains feeds a hash for
 * exact lookup and two sorted vectors for the range and by-beginning searches, so ucitaj must
 * succeed before the lookups give anything.
 */
#include "ledger/balance/PrometBilansa.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <algorithm>

namespace vrk::ledger {

namespace {

Money iznos(const QVariant& v)
{
    // An amount that can't be read counts as zero instead of stopping the load.
    return MojModul::ProcitajIznos(v).value_or(Money());
}

void dodaj(SumeBilansa& u, const SumeBilansa& s)
{
    u.duguje += s.duguje;
    u.potrazuje += s.potrazuje;
    u.saldo += s.saldo;
    u.pocDuguje += s.pocDuguje;
    u.pocPotrazuje += s.pocPotrazuje;
    u.pocSaldo += s.pocSaldo;
    u.znDuguje += s.znDuguje;
    u.znPotrazuje += s.znPotrazuje;
    u.znSaldo += s.znSaldo;
}

// Accepts digits alone, so that a number and its text match one to one: "0" and "1200" pass,
// "0120" doesn't. Eighteen digits always fit in qint64, so toLongLong can't overflow.
bool kanonskiBroj(const QString& s, qint64* broj)
{
    if (s.isEmpty() || s.size() > 18 || (s.size() > 1 && s.front() == u'0'))
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    *broj = s.toLongLong();
    return true;
}

// The ledger grouped by account: first the period's lines (kind 1), then
// the opening (2) and the closing lines (3) of every date.  Each part reads
// only its own lines from the account index.  The dates are bound; the two
// filters are the program's own fixed texts.
QString upit(const UslovPrometa& u)
{
    QString uslov = QStringLiteral("Datum >= ? AND Datum <= ?");
    if (u.bezPocetnog)
        uslov += QStringLiteral(" AND Promena <> 0");
    if (u.bezZakljucnog)
        uslov += QStringLiteral(" AND Promena < 90");
    return QStringLiteral("SELECT 1 AS Vrsta, Konto, round_he(SUM(Duguje), 4) AS Duguje, "
                          "round_he(SUM(Potrazuje), 4) AS Potrazuje, COUNT(*) AS Redova FROM Promet "
                          "WHERE Konto IS NOT NULL AND %1 GROUP BY Konto "
                          "UNION ALL SELECT CASE WHEN Promena = 0 THEN 2 ELSE 3 END, Konto, round_he(SUM(Duguje), 4), "
                          "round_he(SUM(Potrazuje), 4), COUNT(*) FROM Promet "
                          "WHERE Konto IS NOT NULL AND (Promena = 0 OR Promena > 90) GROUP BY 1, 2")
        .arg(uslov);
}

} // namespace

bool PrometBilansa::ucitaj(ado::Connection& con, const UslovPrometa& uslov, bool konta, QString* greska)
{
    // Cleared before the first query, so a refused load leaves the object empty, without sums of
    // an earlier run.
    m_prefiksi.clear();
    m_brojevi.clear();
    m_konta.clear();
    QHash<QString, QString> nazivi;
    if (konta) {
        QSqlQuery n;
        if (!con.select(n, QStringLiteral("SELECT Konto, Opis FROM KontniPlan"))) {
            *greska = con.lastErrorText();
            return false;
        }
        while (n.next())
            nazivi.insert(n.value(0).toString(), n.value(1).toString());
    }
    QSqlQuery q;
    q.setForwardOnly(true);
    // The two dates fill the placeholders of the period part; the opening and closing part has
    // none.
    if (!con.select(q, upit(uslov), {uslov.od, uslov.doDatuma})) {
        *greska = con.lastErrorText();
        return false;
    }
    struct Konto
    {
        SumeBilansa sume;
        qint64 uPeriodu = 0;
    };
    QHash<QString, Konto> poKontu;
    while (q.next()) {
        Konto& k = poKontu[q.value(1).toString()];
        const Money d = iznos(q.value(2));
        const Money p = iznos(q.value(3));
        // Grouping gives at most one row per kind and account, so the sums are assigned, not
        // added.
        switch (q.value(0).toInt()) {
        case 1:
            k.sume.duguje = d, k.sume.potrazuje = p, k.sume.saldo = d - p;
            k.uPeriodu = q.value(4).toLongLong();
            break;
        case 2: k.sume.pocDuguje = d, k.sume.pocPotrazuje = p, k.sume.pocSaldo = d - p; break;
        default: k.sume.znDuguje = d, k.sume.znPotrazuje = p, k.sume.znSaldo = d - p;
        }
    }
    // The opening and closing sums of a prefix take all its accounts; the
    // prefix itself is there only where the period has lines under it.
    QHash<QString, qint64> redovaUPeriodu;
    // Account 43210 goes into 43210 and 4321, account 4321 into itself alone, and 43 into 43, as
    // left(4) returns a shorter text whole.
    for (auto it = poKontu.cbegin(); it != poKontu.cend(); ++it) {
        const QString& konto = it.key();
        QStringList prefiksi{konto.left(4)};
        if (konto.size() >= 5)
            prefiksi.prepend(konto.left(5));
        for (const QString& p : prefiksi) {
            dodaj(m_prefiksi[p], it->sume);
            redovaUPeriodu[p] += it->uPeriodu;
        }
        if (konta && it->uPeriodu) {
            const auto n = nazivi.constFind(konto);
            m_konta.push_back({konto, n == nazivi.constEnd() ? QString() : n.value(), n != nazivi.constEnd(), it->sume});
        }
    }
    // If 12345 has just an opening line and 12346 has period lines, prefix 12345 is erased while
    // 1234 stays with the opening sums of both. erase returns the next position, hence no
    // increment on that path.
    for (auto it = m_prefiksi.begin(); it != m_prefiksi.end();) {
        if (!redovaUPeriodu.value(it.key())) {
            it = m_prefiksi.erase(it);
            continue;
        }
        qint64 broj = 0;
        if (kanonskiBroj(it.key(), &broj))
            m_brojevi.emplace_back(broj, it.key());
        ++it;
    }
    // zaOpseg and zaKontaSaPocetkom search these with lower_bound, which needs them in order.
    std::sort(m_brojevi.begin(), m_brojevi.end());
    std::sort(m_konta.begin(), m_konta.end(), [](const KontoBilansa& a, const KontoBilansa& b) { return a.konto < b.konto; });
    return true;
}

// The pointer leads into the hash and is good until the next ucitaj.
const SumeBilansa* PrometBilansa::prefiks(const QString& konto) const
{
    const auto it = m_prefiksi.constFind(konto);
    return it == m_prefiksi.constEnd() ? nullptr : &it.value();
}

} // namespace vrk::ledger
