#pragma once
// The program options that decide how document numbers are built.  They
// belong to the option loader and the configuration record of the
// application layer, which installs a source that reads them; without one
// (tests, tools) the values set here count, starting at the options'
// defaults.

#include <QtCore/QString>
#include <functional>

namespace vrk::db {

struct NumberingOptions
{
    bool BrojacObjekat = true;          // counters are kept per location
    bool BrojacObjekatPrefix = false;   // numbers begin with (the end of) the location code
    bool OpcijaKorvena = false;         // documents below 200 take the location as prefix
    QString PodrazumevaniObjekat;       // the default location: its numbers carry no location prefix
};

// The values used when no source is installed.
NumberingOptions& numberingOptions();

using NumberingOptionsSource = std::function<NumberingOptions()>;
// Installs the source of the options (an empty function removes it).
void setNumberingOptionsSource(NumberingOptionsSource source);
// The options in force: the source's when one is installed.
NumberingOptions currentNumberingOptions();

} // namespace vrk::db
