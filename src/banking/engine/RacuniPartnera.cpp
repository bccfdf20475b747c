/*
 * Finds the partner or ledger account behind a giro account by asking the books for the exact text
 * and, on a miss, a dictionary keyed by the normalized account. The dictionaries are filled
 * together on the first miss and stay in the object until reset() or a new build, so changes in
 * the books are not seen by them in between. A statement line goes through DodijeliPartnerIKonto,
 * which tries the partner first and the chart of accounts only when no partner is found. A failed
 * query counts as a miss and its error is cleared.
 */
#include "banking/engine/RacuniPartnera.h"

#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/schema/Konta.h"
#include "db/ZiroRacun.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::banking {

namespace {

// Stands for "no partner" in results and comparisons alike, so callers test for this code and not
// for an empty string.
const QString kBezPartnera = QStringLiteral("000000");

// Walks the rows in the query's order; the first row of a normal form
// keeps it.  A failing query ends its own filling only.
void napuni(ado::Connection& con, QHash<QString, QString>& recnik, const QString& sql)
{
    QSqlQuery q;
    if (!con.select(q, sql)) {
        con.clearErrors();
        return;
    }
    // The query must give the code in column 0 and the account in column 1. If partners 000012 and
    // 000045 share a normal form, ORDER BY Partner brings 000012 first and it stays.
    while (q.next()) {
        const QString kljuc = VrsteNalogaIzvoda::NormalizujRacun(q.value(1).toString());
        if (!kljuc.isEmpty() && !recnik.contains(kljuc))
            recnik.insert(kljuc, q.value(0).toString().trimmed());
    }
}

} // namespace

// Empties the optionals, not just the hashes: a missing dictionary means "not built yet" and makes
// the next miss read the books again, while an empty one means "built, nothing found".
void RacuniPartnera::reset()
{
    m_partneri.reset();
    m_konta.reset();
}

void RacuniPartnera::NapraviRecnikeRacuna()
{
    // Both exist before any query runs, so a failed read leaves an empty dictionary and later
    // misses do not repeat the reading for each line.
    m_partneri.emplace();
    m_konta.emplace();
    // A partner's main account wins over a further account of the same number.
    napuni(m_con, *m_partneri,
           QStringLiteral("SELECT Partner, ZiroRacun FROM Partneri WHERE ZiroRacun IS NOT NULL AND ZiroRacun <> '' "
                          "ORDER BY Partner"));
    // IDBanke below 900 keeps the pseudo-banks' accounts out, the same limit as in the exact
    // lookup.
    napuni(m_con, *m_partneri,
           QStringLiteral("SELECT Partner, ZiroRacun FROM ZiroR WHERE IDBanke < 900 AND ZiroRacun IS NOT NULL "
                          "ORDER BY Partner, IDBanke"));
    napuni(m_con, *m_konta,
           QStringLiteral("SELECT Konto, ZiroRacun FROM KontniPlan WHERE ZiroRacun IS NOT NULL AND ZiroRacun <> '' "
                          "ORDER BY Konto"));
}

QString RacuniPartnera::PartnerPoZiroRacunu(const QString& racun, IzvorPredloga* izvor)
{
    // Cleared first, so a caller that reuses the object does not keep the source of an earlier
    // line when this lookup finds nothing.
    if (izvor)
        *izvor = IzvorPredloga{};
    // An empty account is no account: it must not meet partners whose
    // account was left empty.
    if (racun.trimmed().isEmpty())
        return kBezPartnera;
    QString rezultat;
    QString tabela;
    {
        QSqlQuery q;
        if (m_con.select(q, QStringLiteral("SELECT Partner FROM Partneri WHERE ZiroRacun = ? ORDER BY Partner"),
                         {racun})) {
            if (q.next()) {
                rezultat = q.value(0).toString();
                tabela = QStringLiteral("Partneri");
            } else {
                // ZiroR is asked only when the first query ran and gave no row.
                rezultat = kBezPartnera;
                QSqlQuery z;
                if (m_con.select(z, QStringLiteral("SELECT Partner FROM ZiroR WHERE ZiroRacun = ? AND IDBanke < 900 "
                                                   "ORDER BY Partner, IDBanke"),
                                 {racun})) {
                    if (z.next()) {
                        rezultat = z.value(0).toString();
                        tabela = QStringLiteral("ZiroR");
                    }
                } else {
                    m_con.clearErrors();
                }
            }
        } else {
            // rezultat is still empty here, which the test below takes as a miss, so the
            // dictionary gets its turn after a failed query too.
            m_con.clearErrors();
        }
    }
    bool tacno = true;
    // A row whose partner code is blank or 000000 is a miss as well, even though its account
    // matched exactly.
    if (rezultat == kBezPartnera || rezultat.trimmed().isEmpty()) {
        tacno = false;
        rezultat = kBezPartnera;
        if (!m_partneri)
            NapraviRecnikeRacuna();
        const QString kljuc = VrsteNalogaIzvoda::NormalizujRacun(racun);
        // value() gives an empty string for an unknown key; the check after it then keeps 000000
        // as the result.
        const QString nadjen = kljuc.isEmpty() ? QString() : m_partneri->value(kljuc);
        if (!nadjen.isEmpty())
            rezultat = nadjen;
        tabela.clear();
    }
    // Without a partner the source stays empty. A dictionary hit names both tables, because the
    // merged dictionary does not record which one a code came from.
    if (izvor && rezultat != kBezPartnera) {
        izvor->vrsta = IzvorPredloga::Vrsta::PartnerPoRacunu;
        izvor->tacno = tacno;
        izvor->racun = racun;
        izvor->tabela = tacno ? tabela : QStringLiteral("Partneri, ZiroR");
    }
    return rezultat;
}

QString RacuniPartnera::KontoPoZiroRacunu(const QString& racun, IzvorPredloga* izvor)
{
    if (izvor)
        *izvor = IzvorPredloga{};
    if (racun.trimmed().isEmpty())
        return QString();
    QString rezultat;
    {
        QSqlQuery q;
        if (m_con.select(q, QStringLiteral("SELECT Konto FROM KontniPlan WHERE ZiroRacun = ? ORDER BY Konto"), {racun})) {
            if (q.next())
                rezultat = q.value(0).toString();
        } else {
            m_con.clearErrors();
        }
    }
    // Must be taken before the dictionary lookup fills rezultat, otherwise a normalized match
    // would be marked as exact.
    const bool tacno = !rezultat.isEmpty();
    if (rezultat.isEmpty()) {
        if (!m_konta)
            NapraviRecnikeRacuna();
        const QString kljuc = VrsteNalogaIzvoda::NormalizujRacun(racun);
        if (!kljuc.isEmpty())
            rezultat = m_konta->value(kljuc);
    }
    if (izvor && !rezultat.isEmpty()) {
        izvor->vrsta = IzvorPredloga::Vrsta::KontoUKontnomPlanu;
        izvor->tacno = tacno;
        izvor->racun = racun;
        izvor->tabela = QStringLiteral("KontniPlan");
    }
    return rezultat;
}

RacuniPartnera::Dodjela RacuniPartnera::DodijeliPartnerIKonto(const QString& poljeRacuna, const Money& uplata)
{
    Dodjela d;
    d.ZiroRacun = MojModul::SkratiZiroRacun(poljeRacuna.trimmed());
    const QString partner = PartnerPoZiroRacunu(d.ZiroRacun, &d.izvor);
    if (partner != kBezPartnera) {
        d.Partner = partner;
        // With 0.00 paid in, the line goes to the suppliers' account; with 150.00 paid in, to the
        // customers' account.
        d.Konto = uplata.isZero() ? app::konta().KontoDobavljaci : app::konta().KontoKupci;
    } else {
        // Partner stays empty on this path, not 000000, and the source now describes the ledger
        // account if one is found.
        d.Konto = KontoPoZiroRacunu(d.ZiroRacun, &d.izvor);
    }
    return d;
}

} // namespace vrk::banking
