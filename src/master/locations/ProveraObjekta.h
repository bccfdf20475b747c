#pragma once
// The one check of a location code that comes from outside the program's
// own forms (presale and warehouse-system rows, terminals, the web shop,
// counts, production): a document is written for a location of the
// working database's list, or not at all.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

// The message of a code the list lacks (an empty code too).
QString porukaNepostojecegObjekta(const QString& sifra);

// True when the working database's Objekat has the code (blanks around it
// and the case of its letters aside: codes are kept in capitals); *sifraUBazi
// then gets the code as the list keeps it, which the caller writes.  False
// with the message in *poruka for an empty code, an unknown one, or a
// database that could not be read (its error then); the caller writes nothing.
bool proveriObjekat(ado::Connection& con, const QString& sifra, QString* poruka = nullptr,
                    QString* sifraUBazi = nullptr);

} // namespace vrk::master
