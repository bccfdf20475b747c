#pragma once
// A session without the start dialogs: for tools, benchmarks and tests that
// work on the books of one firm and year as a given user.  One call sets
// what the program's start sequence sets once the user is logged in and
// the firm-year chosen: the run state and the working connection, firm,
// year and user, the message service and the status sink, the services of
// every library (through the registrar the program installs), the firm's
// configuration and the program options, and the user's rights.  The
// program itself registers the services through the same registrar and
// loads the settings with the same loaders, in the same order.

#include "core/session/PravaKorisnika.h"

#include <QtCore/QString>

#include <functional>

namespace vrk {
class MessageService;
}

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

class StatusPanel;

struct PodaciSesije
{
    QString konekcija;      // connection text of the firm-year's working database
    QString sistem;         // connection text of the system database; empty: the run's own
    QString firma;          // the firm's code
    QString godina;         // the working year, four digits
    QString korisnik;       // the user's login
    qint16 korisnikId = 0;
    PravaKorisnika prava;   // the user's rights, as his login gives them
    MessageService* poruke = nullptr;  // nullptr: the service in force
    StatusPanel* status = nullptr;     // nullptr: no status bar
};

// The registrar of every library's services, installed once by whoever
// links them all (the program's main, a test over the engines).
void postaviRegistracijuUsluga(std::function<void()> registruj);
// Runs the registrar (again: registering replaces the makers).  False when
// none is installed.
bool registrujUsluge();

// The settings of the open firm-year as every start loads them: the
// firm's configuration, the number formats, then the program options with
// the libraries' own loaders.  False (with *why) when the configuration
// could not be read from the system database: without it the default
// location is unknown and every posting that takes its accounts from it
// would go wrong.  A firm without a configuration row keeps the defaults.
bool ucitajPodesavanja(QString* why = nullptr);

// Opens the session; false with *why when the working database does not
// open or the firm's configuration does not load.  A session already open
// is closed first.
bool otvoriSesiju(const PodaciSesije& podaci, QString* why = nullptr);
// Closes the working connection the session opened and gives the message
// service and the status sink back.
void zatvoriSesiju();

// Told when a session has opened and just before an open one closes, with
// its working connection and connection text: the test harness reads the
// books of the firm-year the session opened then.  One observer; nullptr
// for none.
using PosmatracSesije = void (*)(bool otvorena, ado::Connection& radna, const QString& konekcija);
void postaviPosmatracaSesije(PosmatracSesije posmatrac);

} // namespace vrk::app
