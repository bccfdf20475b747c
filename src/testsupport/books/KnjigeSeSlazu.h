#pragma once
// The books check of the product (checks/KontrolaKnjiga.h) as the tests
// call it after a step that posts, on the firm-year open in the test's
// session: the accounts and options are the session's, as the postings
// that wrote the books found them.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::test {

// The sentences of the differences found, in the check's order; empty when
// all agree.  A book that cannot be read is a difference too.
QStringList razlikeUKnjigama(ado::Connection& con);

// For QVERIFY: prints every difference under the step's name and answers
// whether there was none.
//   QVERIFY(vrk::test::knjigeSeSlazu(con, QStringLiteral("invoice posted")));
bool knjigeSeSlazu(ado::Connection& con, const QString& korak);
// The same, where the books of a fixture part in a way the test knows and
// names: the differences whose sentence begins with `poznato` are printed
// as known and do not count.
bool knjigeSeSlazuOsim(ado::Connection& con, const QString& korak, const QString& poznato);

} // namespace vrk::test
