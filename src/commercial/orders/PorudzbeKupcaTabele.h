#pragma once
// The customer orders' tables on first use: both tables and the first
// order, "1000001" for the various-customers partner, in one transaction.

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// False when any of the three fails (a table that already exists
// included); nothing of them is then left behind.
bool KreirajTabele(ado::Connection& con);

} // namespace vrk::commercial
