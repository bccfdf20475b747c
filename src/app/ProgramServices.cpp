/*
 * Connects the lower layers to the program's windows by filling their service hooks with
 * functions. It runs before Module1::Main, which hands the prompt installed here to the login. At
 * that time there is no main window yet, so the hooks look it up through GlavnaForma at each call
 * and do nothing while it is missing.
 */
#include "app/ProgramServices.h"

#include "app/Module1.h"
#include "app/PrijavaPrompt.h"
#include "app/RunObjects.h"
#include "app/administration/AdministrativneForme.h"
#include "app/kontrola/frmKontrolaKnjiga.h"
#include "app/menu/SistemskeKomande.h"
#include "core/util/FormUtilities.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/RunControls.h"
#include "core/session/StartServices.h"
#include "app/frmMain.h"
#include "app/start/StartForms.h"
#include "ui/dialogs/Calculator.h"
#include "ui/dialogs/MsgBoxYuService.h"
#include "ui/dialogs/StatusWindowService.h"
#include "db/ProgressDisplay.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>

namespace vrk::app {

void installProgramServices()
{
    MsgBoxYuService::installForProgram();
    registerStartForms();
    registrujAdministrativneForme();
    frmKontrolaKnjiga::registruj();
    registrujSistemskeKomande();
    // Static because runObjects keeps only its address, which must stay valid after this function
    // returns.
    static PrijavaPrompt prijava;
    runObjects().prompt = &prijava;
    StartServices& s = startServices();
    s.PrikaziGlavnuFormu = [] {
        if (frmMain* g = Module1::GlavnaForma())
            g->show();
    };
    // exit ends the event loop that pokreniProgram runs, with status 0; the run's objects are
    // released after that loop returns.
    s.ZavrsiProgram = [] {
        MojModul::ZatvoriForme(false);
        QCoreApplication::exit(0);
    };
    s.StatusPoruka = [](const QString& text) { statusText(text); };
    // The database helpers' notes, progress and check windows reach the screen.
    db::installProgressDisplay(&runControlsDisplay());
    ui::installStatusWindowService();
    s.PrikaziDugmeBarkod = [](bool vidljivo) {
        if (frmMain* g = Module1::GlavnaForma())
            g->akcija(QStringLiteral("SifreBarkod"))->setVisible(vidljivo);
    };
    // raise brings forward a calculator that is already open behind other windows, where show
    // alone changes nothing.
    MojModul::setKalkulator([] {
        Calculator* c = Calculator::podrazumevani();
        c->show();
        c->raise();
    });
}

} // namespace vrk::app
