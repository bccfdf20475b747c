#pragma once
// The views of item groups (Kateg2) and item categories (Kateg4) over
// Kategorije, which the lager list and the sales reports join by name.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// The two view names, groups first.
QString pogledGrupa();
QString pogledKategorija();

// Makes the views that are missing; existing ones are kept, or replaced
// when zameni is set.  Works inside a caller's transaction (each view in a
// savepoint).  False when one could not be made or there is
// no Kategorije table; a flat one without levels is left without views.
bool napraviPogledeKategorija(ado::Connection& c, bool zameni = false);

} // namespace vrk::db
