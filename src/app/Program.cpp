#include "app/Program.h"

#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "core/session/Sesija.h"
#include "platform/dialogs/SrpskiDijalozi.h"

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
    int rc = 0;
    if (Module1::Main())
        rc = QApplication::exec();
    releaseRunObjects();
    return rc;
}

} // namespace vrk::app
