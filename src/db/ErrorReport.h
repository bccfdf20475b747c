#pragma once
// The one error report of the program: every error handler ends here.  It
// composes the report text, appends a short entry to the error log and shows
// the text in a box, as the caller asks.  It never fails towards its caller.
// A database server that is away, or a session lost under the connection,
// is no fault of the program: the box then shows the connection's words
// alone, without asking the user to report an error, and the log entry keeps
// the source and the driver's own words.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace MojModul {

// source: where it happened ("Module1.Main"); number and text of the error;
// log: append an entry to the error log; box: show the report; connection:
// when given, the errors its driver collected are added to the box text.
void PrijaviGresku(const QString& izvor, int brojGreske, const QString& opisGreske, bool upisULog,
                   bool prikazPoruke, const vrk::ado::Connection* konekcija = nullptr);

// A window's own message for a database it could not reach ("Baza podataka
// nije trenutno dostupna!"), followed by the connection's words when its
// last error is the server away or the session lost, so that the user reads
// what happened and what to do; the message alone otherwise.
QString SaRecimaVeze(const QString& poruka, const vrk::ado::Connection* konekcija);

} // namespace MojModul

namespace vrk::db {

// The support telephone number shown in the report; empty until the
// program's settings give one.
void setSupportPhone(const QString& phone);
QString supportPhone();

// The file the next log entry goes to: "GreskeNet.log" in the shared data
// folder in network mode, else "Greske.log" in the program folder (the
// per-user data folder unless the run state names another).
QString errorLogPath();

} // namespace vrk::db
