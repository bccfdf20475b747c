#pragma once
// The firms a user may open.  A user with rows in secUsersFirma opens only
// the firms listed for him; one without rows opens every firm.  The chooser
// of firm and year, the copies into another bookkeeping and the backup all
// ask here, so the limit holds on every way into another firm's books.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// The queries of the firms the login may open: `list` every such firm by
// code, `one` the firm whose code is bound first, with `listParams` after it.
struct FirmQuery
{
    QString list;
    QString one;
    QVariantList listParams;
    // Set when the user's limits could not be read: the queries then give
    // no firm, and the text says why.
    QString unread;
};

// On the system database `c`; the login is found without regard to case.
FirmQuery firmQuery(ado::Connection& c, const QString& login);

// The login of the user working now.
QString currentLogin();

} // namespace vrk::app

namespace MojModul {

// The codes of the firms the current user may open, by code; empty when
// the system database cannot be read.
QStringList KnjigovodstvaKorisnika();

// The databases (Godine.Baza) of every year of those firms.
QStringList BazeKorisnika();

// True when the current user may open the firm (its letter case aside):
// any firm for a user without limits, a firm listed for him otherwise.
// The firm open now is always his.
bool SmeKnjigovodstvo(const QString& sifra);

// True when the firm is on the current user's own list (or he has no
// limits), the firm open now not excepted.  Asked whenever the user changes
// under an open firm: the open firm counts as his above only because it is
// checked for him here and at every choice of firm.
bool KorisnikovoKnjigovodstvo(const QString& sifra);

// SmeKnjigovodstvo, and otherwise the message naming the firm.
bool ProveriPravoNaKnjigovodstvo(const QString& sifra);

} // namespace MojModul
