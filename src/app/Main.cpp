// The start sequence: from nothing to the shown main window with a logged-in
// user, an open working database and loaded settings.  A failed step shows
// its message and ends the start; a refused login ends it at once.
#include "app/Module1.h"

#include "app/RunObjects.h"
#include "core/session/AppState.h"
#include "core/util/FileVersion.h"
#include "core/util/FormUtilities.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/PodesiFont.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/ProgramInfo.h"
#include "core/schema/RadnaBaza.h"
#include "core/launch/RunControls.h"
#include "core/session/ServerSetup.h"
#include "core/session/Sesija.h"
#include "core/session/StartLogin.h"
#include "core/session/StartServices.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/UcitajOpcije.h"
#include "app/PrimeniOpcije.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/menu/MeniPoPravima.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"

#include <QtCore/QCoreApplication>

namespace Module1 {

namespace {

// The end path of a failed start: its message, every form closed, the
// security objects released, and where the component itself is missing the
// offer of its updater.
bool kraj(const QString& poruka, bool komponentaNedostaje = false)
{
    if (!poruka.isEmpty())
        vrk::showMessage(poruka, vrk::MsgInformation, QStringLiteral("Merolit"));
    MojModul::ZatvoriForme(false);
    auto& s = vrk::app::appState();
    s.cUsers = nullptr;
    s.cAudit = nullptr;
    auto& o = vrk::app::runObjects();
    o.audit.reset();
    o.users.reset();
    if (komponentaNedostaje)
        MojModul::PreuzmiAzuriranjeSigurnosti();
    return false;
}

// Steps 7 and 26.2: the working database, and once more with new access
// parameters when the user wants them.  `pitajUvek` asks even when the
// opener has explained the failure itself.
bool otvoriRadnuBazu(bool pitajUvek)
{
    bool objasnjeno = false;
    if (MojModul::OpenDatabaseVRK(false, objasnjeno))
        return true;
    if (objasnjeno && !pitajUvek)
        return kraj(QString());
    const int odgovor = vrk::showMessage(
        QStringLiteral("Baza podataka nije pravilno otvorena, zelite li da postavite nove parametre za pristup"),
        vrk::MsgYesNo | vrk::MsgQuestion, vrk::app::programTitle());
    if (odgovor != vrk::MsgYes)
        return kraj(QStringLiteral("Odustali ste od ponovnog postavljanja parametara za bazu podataka"));
    bool ponovo = false;
    if (!MojModul::OpenDatabaseVRK(true, ponovo))
        return kraj(QStringLiteral("Baza podataka nije pravilno otvorena"));
    return true;
}

} // namespace

bool Main()
{
    auto& o = vrk::app::runObjects();
    auto& s = vrk::app::appState();
    auto& run = vrk::db::runState();

    o.users = std::make_unique<vrk::security::Users>();
    o.users->setAppTitle(vrk::app::programTitle());
    o.users->setVerzijaPrg(vrk::app::programVersion());
    if (!o.users->setVerzijaPrgStr(QStringLiteral("2013v1")))
        return kraj(QStringLiteral("Program nije moguće pokrenuti, nedostaje vitalna komponenta za normalan rad "
                                   "programa. Pozovite Merolit ")
                        + vrk::db::supportPhone(),
                    true);
    o.users->setPrompt(o.prompt);

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    run.FormatDatuma = QStringLiteral("dd.MM.yyyy");
    if (!MojModul::VidiServer(false))
        return kraj(QStringLiteral("Baza podataka ne moze da se otvori jer server nije pravilno konektovan ili "
                                   "postavljen!"));
    vrk::db::setSupportPhone(vrk::app::telefonPodrske());

    // The login comes before the choice of firm and year: the firms a user
    // may open depend on who he is.  A refused login ends the start at once.
    splash.reset();
    o.audit = std::make_unique<vrk::security::Audit>();
    if (!vrk::app::prijaviKorisnika(*o.users, *o.audit)) {
        s.cUsers = nullptr;
        s.cAudit = nullptr;
        o.audit.reset();
        o.users.reset();
        return false;
    }
    if (!MojModul::OtvoriKnj(false))
        return kraj(QStringLiteral("Podaci o korisnicima nisu pravilno procitani iz baze VRKSys"));
    if (!otvoriRadnuBazu(false))
        return false;

    PokreniAzuriranje();
    MojModul::PodesiFont(false);
    if (!o.glavna)
        o.glavna = std::make_unique<frmMain>();
    frmMain& glavna = *o.glavna;
    // Every options load from here on (this one and each change of
    // bookkeeping) sets the menu items that follow an option.
    vrk::app::startServices().PrimeniOpcije = [] {
        if (frmMain* g = GlavnaForma())
            PrimeniOpcije(*g);
    };
    // The firm's configuration and the options, loaded as a headless
    // session loads them.  Without the configuration the default location
    // is unknown and the postings would take accounts the chart lacks: the
    // start reports it and ends, as a session refuses to open.
    QString greskaPodesavanja;
    if (!vrk::app::ucitajPodesavanja(&greskaPodesavanja)) {
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 0, greskaPodesavanja, true, true);
        return kraj(QString());
    }
    glavna.Ucitaj();
    glavna.primeniPrekidace(vrk::app::ucitajModulskePrekidace());
    PodesiMeniPoPravima();
    glavna.setWindowTitle(vrk::app::programTitle() + QStringLiteral(" - ") + s.NazivFirme);
    glavna.vezi();
    glavna.izborKnjigovodstva = [] { IzborKnjigovodstva(); };
    vrk::app::statusText(QString());
    vrk::app::prikaziMaksimizovano(glavna);

    if (vrk::app::izborFirmePriUlasku()) {
        if (!MojModul::OtvoriKnj(true))
            return kraj(QStringLiteral("Podaci o korisnicima nisu pravilno procitani iz baze VRKSys"));
        if (!otvoriRadnuBazu(true))
            return false;
    }
    MojModul::ZatvoriKonekciju(run.conSisBaza);
    return true;
}

} // namespace Module1
