#pragma once
// Where a report's definition file is: the name callers give ("Fakture.xml")
// is taken relative to the shared data folder; the file is looked up there
// without regard to letter case (callers vary it), then among the
// definitions the program ships with.

#include <QtCore/QString>

namespace vrk::reports {

// The path the report window keeps for a name: the shared data folder and
// the name, or the name alone when no folder is set; an empty name stands
// for "Robno.xml".
QString putanjaDefinicije(const QString& ime);

// The file to load for a kept path: the path itself when it exists, else a
// file of the same name in its folder in another letter case, else the
// program's own definition of that name.  Empty when none exists.
QString nadjiDefiniciju(const QString& putanja);

// The folder of the definitions the program ships with (a resource path).
QString programskeDefinicije();

} // namespace vrk::reports
