// The program reads no arguments: everything it needs comes from its
// settings, found through XDG_DATA_HOME and XDG_CONFIG_HOME.
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "core/session/Sesija.h"
#include "platform/core/ProcessHeap.h"

#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    vrk::keepFreedHeapMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vrk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vrk Pro"));
    // Every library's services, through the registrar a headless session runs too.
    vrk::app::postaviRegistracijuUsluga(vrk::registerDomainServices);
    vrk::app::registrujUsluge();
    vrk::app::installProgramServices();
    int rc = 0;
    if (Module1::Main())
        rc = QApplication::exec();
    vrk::app::releaseRunObjects();
    return rc;
}
