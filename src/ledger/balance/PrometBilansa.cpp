#include "ledger/balance/PrometBilansa.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <algorithm>

namespace vrk::ledger {

namespace {

Money iznos(const QVariant& v)
{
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

// One pass over the ledger, grouped by account.  The dates are bound; the
// two filters are the program's own fixed texts.
QString upit(const UslovPrometa& u)
{
    QString uslov = QStringLiteral("Datum >= ? AND Datum <= ?");
    if (u.bezPocetnog)
        uslov += QStringLiteral(" AND Promena <> 0");
    if (u.bezZakljucnog)
        uslov += QStringLiteral(" AND Promena < 90");
    auto suma = [](const char* kada, const char* kolona) {
        return QStringLiteral("round_he(SUM(CASE WHEN %1 THEN %2 ELSE 0 END), 4)")
            .arg(QLatin1String(kada), QLatin1String(kolona));
    };
    return QStringLiteral("SELECT Konto, %1, %2, SUM(u), %3, %4, %5, %6 FROM "
                          "(SELECT Konto, Duguje, Potrazuje, Promena, CASE WHEN %7 THEN 1 ELSE 0 END AS u "
                          "FROM Promet WHERE Konto IS NOT NULL) p GROUP BY Konto")
        .arg(suma("u = 1", "Duguje"), suma("u = 1", "Potrazuje"), suma("Promena = 0", "Duguje"),
             suma("Promena = 0", "Potrazuje"), suma("Promena > 90", "Duguje"), suma("Promena > 90", "Potrazuje"),
             uslov);
}

} // namespace

bool PrometBilansa::ucitaj(ado::Connection& con, const UslovPrometa& uslov, bool konta, QString* greska)
{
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
    if (!con.select(q, upit(uslov), {uslov.od, uslov.doDatuma})) {
        *greska = con.lastErrorText();
        return false;
    }
    QHash<QString, qint64> redovaUPeriodu;
    while (q.next()) {
        const QString konto = q.value(0).toString();
        SumeBilansa s;
        s.duguje = iznos(q.value(1));
        s.potrazuje = iznos(q.value(2));
        s.saldo = s.duguje - s.potrazuje;
        const qint64 uPeriodu = q.value(3).toLongLong();
        s.pocDuguje = iznos(q.value(4));
        s.pocPotrazuje = iznos(q.value(5));
        s.pocSaldo = s.pocDuguje - s.pocPotrazuje;
        s.znDuguje = iznos(q.value(6));
        s.znPotrazuje = iznos(q.value(7));
        s.znSaldo = s.znDuguje - s.znPotrazuje;
        // The period's sums count only where the period has lines; the
        // opening and closing sums of a prefix take all its accounts.
        if (!uPeriodu)
            s.duguje = s.potrazuje = s.saldo = Money();
        QStringList prefiksi{konto.left(4)};
        if (konto.size() >= 5)
            prefiksi.prepend(konto.left(5));
        for (const QString& p : prefiksi) {
            dodaj(m_prefiksi[p], s);
            redovaUPeriodu[p] += uPeriodu;
        }
        if (konta && uPeriodu) {
            const auto n = nazivi.constFind(konto);
            m_konta.push_back({konto, n == nazivi.constEnd() ? QString() : n.value(), n != nazivi.constEnd(), s});
        }
    }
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
    std::sort(m_brojevi.begin(), m_brojevi.end());
    std::sort(m_konta.begin(), m_konta.end(), [](const KontoBilansa& a, const KontoBilansa& b) { return a.konto < b.konto; });
    return true;
}

const SumeBilansa* PrometBilansa::prefiks(const QString& konto) const
{
    const auto it = m_prefiksi.constFind(konto);
    return it == m_prefiksi.constEnd() ? nullptr : &it.value();
}

} // namespace vrk::ledger
