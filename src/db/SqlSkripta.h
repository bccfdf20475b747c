#pragma once
// Running texts of SQL commands separated by ";" and script files from the
// shared data folder: all commands in one transaction, the first failure
// rolled back and shown with the command that failed.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Splits a script at every ";" that stands outside quotes ('...', "...",
// [...]), so a literal such as 'a;b' stays one command.  Commands are
// trimmed; empty ones are kept, since an empty command ends a run.
QStringList splitSqlCommands(const QString& text);

} // namespace vrk::db

namespace MojModul {

// Runs the commands of `komande` in order on `con`.  Unless the text begins
// with SELECT, the commands run in one transaction (or join the caller's).
// A SELECT or an empty command ends the run.  Returns the sum of the rows
// the commands changed, 0 when no changing command ran, -1 after an error
// (rolled back, message box naming the failing command).  On return
// `komande` holds the last command handled.
int IzvrsiSqlKomande(QString& komande, vrk::ado::Connection& con);

// Runs the whole content of a file in the shared data folder as one
// command, like IzvrsiSqlKomande.  `fajl` takes the full path, then the
// command.  A missing file gives 0 without a message.
int IzvrsiSqlFajl(QString& fajl, vrk::ado::Connection& con);

} // namespace MojModul
