#pragma once
// Server and network set-up: who and where this workstation is, and where
// the shared data folder and the database server are.  The values live in
// the workstation's settings (section prefix + "SERVER"); the dialog asks
// for them when none are stored.  In network mode (several workstations on
// one set of books, on the database server) the shared folder must be
// reachable; the program mounts nothing and never copies or runs anything
// found there.

#include <QtCore/QString>

namespace MojModul {

// Loads the server parameters into the run (asking for them when forced or
// when none are stored).  False when they could not be read; the start then
// ends with its own message.
bool VidiServer(bool prikaziDijalog = false);

// ImeRacunara and WinKorisnik ("x" and "_" when the system does not tell).
void UcitajRadnuStanicu();

} // namespace MojModul

namespace vrk::app {

struct ServerParameters
{
    QString PutBaze;
    bool Mreza = false;
    QString ImeServera;
    QString ImeSQLServera;
    QString SlovoServera;
};

// The drive letter a set-up is stored with when none is given: "K" for the
// network, else the first character of the program's folder.
QString predlozenoSlovo(bool mreza);
// The workstation section of the server parameters (prefix + "SERVER").
QString serverSection();
// The run's current values.
ServerParameters currentServerParameters();
// Stores the values in the workstation section, in the order older
// installations wrote them (an empty drive letter as the proposed one), and
// puts them into the run.  False when the settings file could not be written.
bool saveServerParameters(const ServerParameters& parameters);
// The shared folder is there and can be read.
bool sharedFolderReachable(const QString& folder);

} // namespace vrk::app
