#pragma once
// The customer balance routine the blocking list is built with
// ("dbo.StanjeKupaca", @DoDatuma and @DoValute as "yyyy-MM-dd" texts), and
// the copy of the list to the salesmen's presale database.
#include <QtCore/QDate>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

// Rebuilds KupciBlokada (made when missing) from the ledger rows on the
// customers' account, in one transaction: one row per partner of Partneri
// and per partner with ledger rows; sums of the rows dated up to doDatuma
// (an invalid date: no bound), Duguje of those due before doValute (an
// invalid date: every debit), Saldo = Duguje - Potrazuje, USaldo = UDuguje
// - Potrazuje, Limit from Partneri, Blokiran when Saldo is above zero.
// False with the reason in the connection's errors; the old list stays.
bool StanjeKupaca(ado::Connection& con, const QDate& doDatuma, const QDate& doValute);

// Puts the routine into the procedure registry.
void registrujStanjeKupaca();

// Replaces the presale database's KupciBlokada with the working one's rows,
// in one transaction on the presale side: a failure leaves the salesmen's
// list as it was.  False with the reason in the failing connection's errors.
bool PrepisStanjaKupaca(ado::Connection& radna, ado::Connection& presale);

} // namespace vrk::invoicing
