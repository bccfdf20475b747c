#pragma once
// The program-wide values the database helpers read: which working and
// system connections are open, their dialect, the shared data folder and
// who works at which computer.  Set by the start sequence (and by tests);
// the firm, year and user live with the rest of the run state in core/session.

#include "platform/ado/Dialect.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

struct RunState
{
    ado::Connection* conBaza = nullptr;     // working connection (not owned)
    int TipBaze = 1;                        // dialect of the working database: 1, 2 or 3
    QString KonekcijaBaze;                  // its connection spec, without password
    ado::Connection* conSisBaza = nullptr;  // system connection while open (not owned)
    QString SisKonekcija;
    bool PodesavanjaUBazi = false;          // the system database has the table Ini
    QString PutBaze;                        // shared data folder
    bool Mreza = false;                     // network mode: several workstations
    QString ImeRacunara = QStringLiteral("x");
    QString WinKorisnik = QStringLiteral("_");
    QString ProgramFolder;                  // where the local error log goes
    QString FormatDatuma = QStringLiteral("dd.MM.yyyy");  // date display; the options replace it
};

// The one instance for the run.
RunState& runState();

} // namespace vrk::db
