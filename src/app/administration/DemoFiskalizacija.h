#pragma once
// The demo year fiscalises, as a firm's year does once the fiscalisation
// program is installed there: that installation makes the table
// Fiskalizacija (the program never makes it) and the service-invoice views
// a fiscalised year reads, and the shared setting [Opsti] "VrkFisk" names
// the program.  Here that program is the stand-in beside the program.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// On the demo's open working connection.  What is there already is kept:
// the table, the views, a "VrkFisk" naming an installed program of its
// own.  False with *why when the table or a view could not be made.
bool demoFiskalizacija(ado::Connection& c, QString* why = nullptr);

} // namespace vrk::app
