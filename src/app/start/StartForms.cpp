/*
 * Hands the session engines callbacks that build each start dialog only when it is asked for; the
 * server dialogs live just for that call and report acceptance as a bool.
 */
#include "app/start/StartForms.h"

#include "core/session/StartDialogs.h"
#include "app/start/frmKnj.h"
#include "app/start/frmSQLServersLogin.h"
#include "app/start/frmServer.h"

namespace vrk::app {

void registerStartForms()
{
    setFirmYearChooserFactory([] { return std::make_unique<frmKnj>(); });
    setServerDialog([] {
        frmServer f;
        return f.exec() == QDialog::Accepted;
    });
    setServerLoginDialog([](ServerLoginValues& v) {
        frmSQLServersLogin f;
        f.Prikaz(v.server, v.baza, v.user, v.pass);
        return f.bOk;
    });
}

} // namespace vrk::app
