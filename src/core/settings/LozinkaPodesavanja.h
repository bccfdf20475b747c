#pragma once
// The password of the settings-table editor.  It is a setting of the
// system database (VrkSettings) kept only as a hash of its upper-case form,
// since the prompt ignores letter case; until an administrator sets one
// (vrkadmin settings-password) it is the word delivered with the program.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// The setting's name in VrkSettings.
QString imeLozinkePodesavanja();
// The stored hash; when none is stored yet, the delivered word's hash is
// stored (when the system database can be reached) and answered.
QString lozinkaPodesavanjaHash();
// Stores the hash of the new password (upper case) as the global value on
// the system connection given.  False when it is empty or not stored.
bool postaviLozinkuPodesavanja(ado::Connection& sistem, const QString& nova);

// The service password that guards the renumbering of all journal orders:
// the same kind of setting, but with no delivered word; until an
// administrator sets one (vrkadmin service-password) the hash is empty and
// the guarded command is refused.
QString imeServisneLozinke();
QString servisnaLozinkaHash();
bool postaviServisnuLozinku(ado::Connection& sistem, const QString& nova);

} // namespace vrk::app
