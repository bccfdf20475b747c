#pragma once
// Moves everything booked on one account (or on one partner of it) to
// another account (and partner): the general ledger, the automatic orders
// and the orders being entered, all in one transaction, so that a failure
// never leaves the ledger on the new account and the orders on the old.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct Preknjizavanje
{
    QString saKonta;
    QString saPartnera;
    QString naKonto;
    QString naPartnera;
    // Only the source partner's lines move, and they get the target partner.
    bool analitika = false;
};

enum class IshodPreknjizavanja { Preknjizeno, NemaPrometa, Odustao, Greska };

// Counts the matching lines of Promet and asks potvrdiUpis with that number
// before anything is written; only on true are the account (and partner)
// of Promet, tPromet and Nalog rewritten, in one transaction.  No ledger
// line: NemaPrometa and nothing changed.  A failed statement: Greska with
// the database's text, nothing changed.
IshodPreknjizavanja preknjiziPromet(ado::Connection& con, const Preknjizavanje& p,
                                    const std::function<bool(qint64 stavki)>& potvrdiUpis,
                                    QString* greska = nullptr);

} // namespace vrk::ledger
