#include "ledger/closing/PreknjizavanjeKonta.h"

#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

bool prepisi(ado::Connection& con, const QString& tabela, const Preknjizavanje& p, qint64* n)
{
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
        if (greska)
            *greska = con.lastErrorText();
        return IshodPreknjizavanja::Greska;
    };
    ado::Transaction tr(con);
    if (!tr.isActive())
        return neuspeh();
    qint64 n = 0;
    if (!prepisi(con, QStringLiteral("Promet"), p, &n))
        return neuspeh();
    if (n < 1)
        return IshodPreknjizavanja::NemaPrometa;
    if (!potvrdiUpis || !potvrdiUpis(n))
        return IshodPreknjizavanja::Odustao;
    if (!prepisi(con, QStringLiteral("tPromet"), p, nullptr) || !prepisi(con, QStringLiteral("Nalog"), p, nullptr))
        return neuspeh();
    if (!tr.commit())
        return neuspeh();
    return IshodPreknjizavanja::Preknjizeno;
}

} // namespace vrk::ledger
