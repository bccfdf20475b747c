#pragma once
// Whether the working table OsObrAm still holds what a calculation of the
// same period and filters would write now, so that the posting can take its
// rows as they stand instead of calculating the period a second time.
//
// The calculation leaves a mark of the book taken inside its own
// transaction, and the posting compares it with the book inside its own,
// before it writes.  The mark proves that nothing was written in between:
// on the file database the connection's own change counter and schema
// version with the file's data version (which moves with every commit of
// any other connection); on the server the transactions that wrote the
// register, its lines or the working table, listed by statement triggers,
// against the calculation's snapshot.  Whatever cannot be proved counts as
// changed, and the posting calculates again.

#include "assets/depreciation/OSAmortizacija.h"

#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// Follows one calculation: made before its transaction, begun as the
// transaction's first statement, closed after the rows are written and
// kept once the transaction has committed.  Making one forgets the
// connection's earlier mark, so a calculation that fails, or one joined to
// a caller's transaction that may still roll back, leaves none.
class PracenjeObracuna
{
public:
    PracenjeObracuna(ado::Connection& con, const ParametriObracuna& p);
    void pocetak();
    void kraj();
    void zapamti();

private:
    ado::Connection& m_con;
    ParametriObracuna m_p;
    bool m_prati = false;
    QVariantList m_znak;
};

// Inside the posting's transaction, before it writes anything: true only
// when OsObrAm provably holds the calculation of p as the book stands.
bool ObracunJeTekuci(ado::Connection& con, const ParametriObracuna& p);

} // namespace vrk::assets
