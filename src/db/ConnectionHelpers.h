#pragma once
// Small helpers every database user calls: the safe close of a recordset and
// of a connection,
// the reopening of the working connection, command parameters and a short
// pause that keeps the window alive.  None of them raises an error.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace vrk::ado {
class Command;
class Connection;
class Recordset;
}

namespace MojModul {

// Marks a parameter appended without a value.
struct BezVrednosti {};
inline constexpr BezVrednosti bezVrednosti{};

// Closes an open recordset and empties the variable.  A row in the middle
// of an edit is cancelled first, with every pending change of a client-side
// set, so nothing half-edited survives in rows shared with clones.  The
// pointer form does not delete.
void ZatvoriRecordset(vrk::ado::Recordset*& skup);
void ZatvoriRecordset(std::unique_ptr<vrk::ado::Recordset>& skup);

// Closes the connection when it is open and empties the variable.  The
// pointer form does not delete (the object belongs to someone else); the
// owning form does.
void ZatvoriKonekciju(vrk::ado::Connection*& konekcija);
void ZatvoriKonekciju(std::unique_ptr<vrk::ado::Connection>& konekcija);

// Makes sure the working connection (conBaza) exists and is open, opening it
// from KonekcijaBaze when it is closed.  No report; the caller decides.
bool OtvoriRadnuBazu();

// Appends an input parameter of the given type code (202, 200, 6 ...).  A
// value longer than a positive size is cut to its first size characters;
// empty text or null is a single blank for type 202 and null otherwise.  A
// value that does not fit the type is reported and not appended.
void ParamAdd(vrk::ado::Command& komanda, int tip, const QVariant& vrednost, const QString& ime = QString(),
              int velicina = 0);
void ParamAdd(vrk::ado::Command& komanda, int tip, BezVrednosti, const QString& ime = QString(), int velicina = 0);

// Removes all parameters of the command.
void BrisiParametre(vrk::ado::Command& komanda);

// Lets pending window events run once, then sleeps.  More than 30 seconds is
// cut to 30, also in the caller's variable.
void Pauza(float& sekunde);
// For a number written in place (Pauza(2)): nobody's variable to cut.
inline void Pauza(float&& sekunde)
{
    Pauza(sekunde);
}

} // namespace MojModul

namespace vrk::db {

// How OtvoriRadnuBazu opens the working connection from its text.  The
// opener of the working database installs one that adds the password from
// the user's credentials file, as every other opener does; without one the
// text is opened as it stands.
using WorkingOpener = std::function<bool(ado::Connection& connection, const QString& connectionText)>;
void setWorkingOpener(WorkingOpener opener);

// The milliseconds Pauza sleeps for the seconds, after the cap it applies.
int pauseMilliseconds(float& seconds);

} // namespace vrk::db
