#pragma once
// vrkadmin check: the books check on every firm-year of the system
// database, or the one given, without opening the program.

#include <QtCore/QString>

#include <functional>

namespace vrk::app {

struct ZahtevKontrole
{
    QString folder;  // the shared data folder
    QString server;  // the server text (network mode); empty: the files
    QString firma;   // empty: every firm
    QString godina;  // empty: every year
};

// Prints each difference on its own line, then one summary line per
// firm-year.  Answers the exit code: 0 every book agrees, 1 some differ, 2 a
// database could not be read (why goes to `greska`).  Every database is
// opened read only; none is upgraded or repaired.
int kontrolaKnjiga(const ZahtevKontrole& zahtev, const std::function<void(const QString&)>& izlaz,
                   const std::function<void(const QString&)>& greska);

} // namespace vrk::app
