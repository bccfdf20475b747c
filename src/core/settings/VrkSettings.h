#pragma once
// Named settings in the table VrkSettings of the system database: one name
// ("Vrk.UlazniRacuni.UnosNazivaVeleprodaja") with a global value
// (ProviderName "G") and values per firm ("K" and the firm's code) side by
// side; the open firm's value wins.  The table is created on first use.

#include <QtCore/QString>

namespace Module1 {

// The value for the open firm (SifraFirme).  When the name has no row and a
// default is given, the default is stored globally and, when a provider key
// is given, also under that provider name and key.
QString DajPodesavanje(const QString& name, const QString& providerName, const QString& providerKey,
                       const QString& defaultValue = QString());
// Stores a value; an empty provider name means "G".  Returns the value
// given; *ok (when asked) tells whether it was stored.
QString SnimiPodesavanje(const QString& name, const QString& providerName, const QString& providerKey,
                         const QString& value, bool* ok = nullptr);

} // namespace Module1

namespace vrk::ado {
class Connection;
}

namespace vrk::app {
// Creates the table on the system database when it is missing (set-up
// makes it beside the other system tables).
bool ensureVrkSettingsTable(ado::Connection& connection);
} // namespace vrk::app
