#pragma once
// The program options that decide how document numbers are built.  The
// option loader fills them at start and after a change of firm; until then
// they hold the options' defaults.

#include <QtCore/QString>

namespace vrk::db {

struct NumberingOptions
{
    bool BrojacObjekat = true;          // counters are kept per location
    bool BrojacObjekatPrefix = false;   // numbers begin with (the end of) the location code
    bool OpcijaKorvena = false;         // documents below 200 take the location as prefix
    QString PodrazumevaniObjekat;       // the default location: its numbers carry no location prefix
};

// The one instance for the run.
NumberingOptions& numberingOptions();

} // namespace vrk::db
