#include "core/session/StartLogin.h"

#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/PrijavljeniKorisnik.h"
#include "core/session/SystemDatabase.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"

#include <QtCore/QDir>

#include <QtCore/QCoreApplication>

namespace vrk::app {

namespace {

// The security component's own connection to the system database, open
// for the whole run (user administration and audit rows use it).  It is
// opened here with the password from the credentials file, so no
// connection text with a password is ever handed around.
std::unique_ptr<ado::Connection>& securityConnection()
{
    static std::unique_ptr<ado::Connection> c;
    return c;
}

// Closed before the application object goes, while the database drivers
// still exist: a connection left to the end of the process outlives them.
void releaseSecurityConnection()
{
    securityConnection().reset();
}

} // namespace

bool prijaviKorisnika(security::Users& users, security::Audit& audit)
{
    auto& run = db::runState();
    if (users.ConnectString().isEmpty()) {
        auto& c = securityConnection();
        if (!c)
            qAddPostRoutine(releaseSecurityConnection);
        c = std::make_unique<ado::Connection>();
        if (openWithCredentials(*c, sistemskaKonekcija())) {
            users.setConnection(c.get());
            audit.setConnection(c.get());
        } else {
            // The component reports the failure in its own words.
            users.setConnectString(run.SisKonekcija);
        }
    }
    if (audit.FileHeader().isEmpty())
        audit.setFileHeader(imePrograma());
    if (audit.FileName().isEmpty() && !run.PutBaze.isEmpty())
        audit.setFileName(QDir(run.PutBaze).filePath(imePrograma() + QStringLiteral(".log")));
    audit.setRacunar(run.ImeRacunara);
    users.setAudit(&audit);
    auto& s = appState();
    s.cUsers = &users;
    s.cAudit = &audit;
    if (!users.Login()) {
        // Each refused try has its line already; a cancel before any try
        // gets the refused login's own.
        if (users.RefusedTries() == 0)
            audit.WriteLog(QStringLiteral("Prijava"), QStringLiteral("Neispravan"));
        return false;
    }
    postaviPrijavljenog(users, audit, QStringLiteral("Prijava"));
    return true;
}

} // namespace vrk::app
