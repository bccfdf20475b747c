#pragma once
// The login of the start, made before the choice of firm and year so that
// the choice knows whose firm rights apply: the security component logs
// the user in on the system database and the audit log records the
// outcome ("Prijava" with "OK" or "Neispravan").

namespace vrk::security {
class Audit;
class Users;
}

namespace vrk::app {

// Works out the system connection (SisKonekcija), gives it to the security
// component and the audit when they have none, logs in and records it.  On
// success he is the run's user with his own rights (postaviPrijavljenog).
// False: nobody logged in.
bool prijaviKorisnika(security::Users& users, security::Audit& audit);

} // namespace vrk::app
