#pragma once
// What every book of a working firm-year must agree on, read from its
// database after any step that posts: each order of the ledger and each
// automatic order in balance, and its header with its lines; each posted
// goods document whose type goes to the ledger with its automatic order; the output and input VAT books' VAT
// against the VAT accounts, per rate and month; the customers' and
// suppliers' open items against their accounts' balances; the stock value of
// each location that posts its stock against its stock account; each
// location's purchase value of an item against its lines, the till's lines
// and a transfer's output half at the location's average purchase price;
// a shop's trade book against its stock;
// each cash desk's journals against its account.  The accounts are the chart's and the locations' as the posting
// finds them (konta(), the location's own fields and their fallbacks), so
// the firm-year must be open in the program or a headless session.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::test {

// The differences found, each named by its book and what it concerns
// ("stock 01 (2112): goods 42.00, account 47.90"); empty when all agree.
QStringList razlikeUKnjigama(ado::Connection& con);

// For QVERIFY: prints every difference under the step's name and answers
// whether there was none.
//   QVERIFY(vrk::test::knjigeSeSlazu(con, QStringLiteral("invoice posted")));
bool knjigeSeSlazu(ado::Connection& con, const QString& korak);

} // namespace vrk::test
