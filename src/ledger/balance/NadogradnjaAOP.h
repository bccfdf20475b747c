#pragma once
// The positions' columns that came after the first books: the sign (Znak,
// "+" on every existing position) and the closing-order flag (ZN, 0) of
// AOP with the sign of Bilans, then the free text Racuni of both.  The
// position editor runs it each time it opens; a book that has them is left
// alone.

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// Each of the two steps runs in one transaction; false when one failed
// (the reason in the connection's errors), the steps before it kept.
bool nadogradiAOP(ado::Connection& con);

} // namespace vrk::ledger
