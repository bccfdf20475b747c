#include "app/Program.h"

#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "core/session/Sesija.h"
#include "core/session/AppState.h"
#include "core/settings/SettingsFiles.h"
#include "platform/ado/WaitLimits.h"
#include "platform/dialogs/SrpskiDijalozi.h"
#include "platform/settings/Registry.h"

#include <QtWidgets/QApplication>

namespace vrk::app {

int pokreniProgram()
{
    QApplication::setApplicationName(QStringLiteral("vrk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vrk Pro"));
    postaviSrpskeDijaloge(QCoreApplication::instance());
    // Every library's services, through the registrar a headless session runs too.
    postaviRegistracijuUsluga(registerDomainServices);
    registrujUsluge();
    installProgramServices();
    // How long a database server that answers nothing at all is waited for,
    // in seconds ("Server", "CekanjeNeodgovora"); a few minutes unless set.
    {
        bool ok = false;
        const int sekundi = userRegistry()
                                .value(imePrograma(), QStringLiteral("Server"), QStringLiteral("CekanjeNeodgovora"))
                                .toInt(&ok);
        if (ok && sekundi > 0) {
            ado::WaitLimits w = ado::waitLimits();
            w.silentServerSeconds = sekundi;
            ado::setWaitLimits(w);
        }
    }
    int rc = 0;
    if (Module1::Main())
        rc = QApplication::exec();
    releaseRunObjects();
    return rc;
}

} // namespace vrk::app
