/*
 * Replaces one account code, or one account and partner pair, in three tables after counting the
 * lines and getting the caller's consent. Both forms of the UPDATE live in prepisi, while
 * preknjiziPromet fixes the order: count, ask, begin, rewrite Promet first, then the two order
 * tables, commit.
 */
#include "ledger/closing/PreknjizavanjeKonta.h"

#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

bool prepisi(ado::Connection& con, const QString& tabela, const Preknjizavanje& p, qint64* n)
{
    // Both columns must match by equality, so lines whose Partner is NULL are not moved by this
    // form.
    if (p.analitika)
        return con.execute(QStringLiteral("UPDATE %1 SET Konto = ?, Partner = ? WHERE Konto = ? AND Partner = ?")
                               .arg(tabela),
                           {p.naKonto, p.naPartnera, p.saKonta, p.saPartnera}, n);
    return con.execute(QStringLiteral("UPDATE %1 SET Konto = ? WHERE Konto = ?").arg(tabela), {p.naKonto, p.saKonta},
                       n);
}

} // namespace

IshodPreknjizavanja preknjiziPromet(ado::Connection& con, const Preknjizavanje& p,
                                    const std::function<bool(qint64)>& potvrdiUpis, QString* greska)
{
    const auto neuspeh = [&] {
        // The text has to be copied before clearErrors wipes it.
        if (greska)
            *greska = con.lastErrorText();
        con.clearErrors();
        return IshodPreknjizavanja::Greska;
    };
    // The lines are counted and the user asked before the transaction
    // begins: no other workstation waits on its locks while he answers.
    const QVariant broj =
        p.analitika ? con.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ? AND Partner = ?"),
                                 {p.saKonta, p.saPartnera})
                    : con.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ?"), {p.saKonta});
    if (!broj.isValid())
        return neuspeh();
    const qint64 n = broj.toLongLong();
    if (n < 1)
        return IshodPreknjizavanja::NemaPrometa;
    // A missing callback counts as a refusal, so nothing is written without an explicit yes.
    if (!potvrdiUpis || !potvrdiUpis(n))
        return IshodPreknjizavanja::Odustao;
    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh();
    qint64 upisano = 0;
    if (!prepisi(con, QStringLiteral("Promet"), p, &upisano))
        return neuspeh();
    // Another workstation took the lines away meanwhile: nothing to move.
    if (upisano < 1) {
        tr.rollback();
        return IshodPreknjizavanja::NemaPrometa;
    }
    // Row counts are not asked for here: an account with ledger lines may well have none in these
    // tables.
    if (!prepisi(con, QStringLiteral("tPromet"), p, nullptr) || !prepisi(con, QStringLiteral("Nalog"), p, nullptr))
        return neuspeh();
    if (!tr.commit())
        return neuspeh();
    return IshodPreknjizavanja::Preknjizeno;
}

} // namespace vrk::ledger
