#pragma once
// The ledger sums a balance run works from, read with one grouped statement
// over Promet: per account the period's debit, credit and balance (the lines of
// the period, less the opening or closing lines where the run leaves them
// out), and the opening (Promena 0) and closing (Promena above 90) sums of
// every date.  From them the sums per account prefix of five and of four
// characters (rsPromet: an account shorter than four is a prefix of its
// own) and, for the extended run, per full account (rsKonta).  A prefix or
// account appears only when the period has lines for it.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <vector>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct SumeBilansa
{
    Money duguje, potrazuje, saldo;
    Money pocDuguje, pocPotrazuje, pocSaldo;
    Money znDuguje, znPotrazuje, znSaldo;
};

struct KontoBilansa
{
    QString konto;
    QString naziv;
    bool imaNaziv = false;  // the account is in the chart
    SumeBilansa sume;
};

struct UslovPrometa
{
    QDate od;
    QDate doDatuma;
    bool bezPocetnog = false;     // the period leaves out Promena 0
    bool bezZakljucnog = false;   // the period keeps only Promena below 90
};

class PrometBilansa
{
public:
    // Reads the sums; `konta`: also the full accounts with their names.
    // False with the reason in *greska when the database refuses.
    bool ucitaj(ado::Connection& con, const UslovPrometa& uslov, bool konta, QString* greska);

    // The sums of a prefix, nullptr when the period has no line under it.
    const SumeBilansa* prefiks(const QString& konto) const;
    // The prefixes that are whole numbers written without leading zeros,
    // from `od` to `doBroja`, in increasing order.
    template <typename F> void zaOpseg(qint64 od, qint64 doBroja, F&& f) const
    {
        auto it = std::lower_bound(m_brojevi.begin(), m_brojevi.end(), od,
                                   [](const auto& e, qint64 v) { return e.first < v; });
        for (; it != m_brojevi.end() && it->first <= doBroja; ++it)
            f(it->second, m_prefiksi.value(it->second));
    }
    // The full accounts that begin with `pocetak`, in order of account.
    template <typename F> void zaKontaSaPocetkom(const QString& pocetak, F&& f) const
    {
        auto it = std::lower_bound(m_konta.begin(), m_konta.end(), pocetak,
                                   [](const KontoBilansa& k, const QString& v) { return k.konto < v; });
        for (; it != m_konta.end() && it->konto.startsWith(pocetak); ++it)
            f(*it);
    }
    qsizetype brojPrefiksa() const { return m_prefiksi.size(); }
    qsizetype brojKonta() const { return qsizetype(m_konta.size()); }

private:
    QHash<QString, SumeBilansa> m_prefiksi;
    std::vector<std::pair<qint64, QString>> m_brojevi;
    std::vector<KontoBilansa> m_konta;
};

} // namespace vrk::ledger
