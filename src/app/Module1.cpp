/*
 * Handles the change of books and the end of a user's work. Both choosers run the same path:
 * choose, open the working database, then ucitajIzabrano reloads configuration, shared lists,
 * titles, options and menu. They differ in what giving up means: IzborKnjigovodstva can return to
 * the previous books, while IzborKnjigovodstvaNovogKorisnika has closed them first and reports
 * false. The logout is split between ZavrsiRad and OdjaviPreostale, which share the cUsers and
 * cAudit pointers as the sign of what is still to be done.
 */
#include "app/Module1.h"

#include "app/RunObjects.h"
#include "core/session/AppState.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "db/RunState.h"
#include "core/util/FormUtilities.h"
#include "core/settings/Konfiguracija.h"
#include "core/launch/ProgramInfo.h"
#include "core/schema/RadnaBaza.h"
#include "core/launch/RunControls.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/UcitajOpcije.h"
#include "app/frmMain.h"
#include "app/menu/MeniPoPravima.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/settings/Opcije.h"
#include "ui/grid/GridAlat.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace Module1 {

// The window stays owned by runObjects; callers must allow for nullptr.
frmMain* GlavnaForma()
{
    return vrk::app::runObjects().glavna.get();
}

// Shared lists and the grid go before the working connection is closed, and the log entry is
// written before the audit object is destroyed. Clearing cAudit keeps a second call, or a later
// OdjaviPreostale, from writing the logout twice.
void ZavrsiRad()
{
    auto& s = vrk::app::appState();
    auto& o = vrk::app::runObjects();
    vrk::app::oslobodiDeljeneObjekte();
    MojModulGrid::cGrid().reset();
    vrk::app::zatvoriRadnuBazu();
    if (s.cAudit) {
        s.cAudit->WriteLog(QStringLiteral("Odjava"), QStringLiteral("OK"));
        s.cAudit = nullptr;
    }
    s.cUsers = nullptr;
    o.audit.reset();
    o.users.reset();
}

// After ZavrsiRad both pointers are null, so nothing is logged and the resets find nothing to
// release.
void OdjaviPreostale()
{
    auto& s = vrk::app::appState();
    if (s.cUsers)
        s.cUsers->LogOut();
    if (s.cAudit)
        s.cAudit->WriteLog(QStringLiteral("Odjava"), QStringLiteral("OK"));
    s.cUsers = nullptr;
    s.cAudit = nullptr;
    vrk::app::runObjects().audit.reset();
    vrk::app::runObjects().users.reset();
}

namespace {

// The books just opened, loaded as a change of bookkeeping loads them.
void ucitajIzabrano(frmMain* glavna)
{
    QString konfiguracija = vrk::app::appState().Konfiguracija;
    UcitajKonfiguraciju(konfiguracija);
    // New shared lists for the new books; the buttons keep their state.
    if (vrk::app::opcije().UcitajPartnereStart)
        vrk::app::cPartnerVeza().Napravi();
    if (vrk::app::opcije().UcitajArtikleStart)
        vrk::app::cArtikalVeza().Napravi();
    // Unlike the partner and article lists, this one does not depend on an option.
    vrk::app::cKontoVeza().Napravi();
    if (glavna) {
        glavna->setWindowTitle(vrk::app::programTitle() + QStringLiteral(" - ") + vrk::app::appState().NazivFirme);
        glavna->prikaziNaslovKnjigovodstva();
    }
    UcitajOpcije();
    // Rights come after the options, because loading the options can make a menu item visible that
    // the user's rights then have to decide on.
    PodesiMeniPoPravima();
}

} // namespace

void IzborKnjigovodstva()
{
    frmMain* glavna = GlavnaForma();
    // The previous state is a full copy, taken before the loop, because OtvoriKnj and a failed
    // opening change the shared state in place.
    if (!glavna)
        return;
    // What the open books were, for the way back when the user gives up
    // after a choice whose database did not open (that attempt closed them).
    const vrk::app::AppState prethodne = vrk::app::appState();
    const QString prethodnaVeza = vrk::db::runState().KonekcijaBaze;
    const int prethodniTip = vrk::db::runState().TipBaze;
    bool neuspelo = false;
    for (;;) {
        // Open child forms are closed first; hidden and minimised ones that
        // stay behind stop the change.
        const auto deca = glavna->mdiArea()->subWindowList();
        // A window counts unless it is both hidden and minimised. If the only child is such a
        // window, vidljive is 0, no closing is tried, ostale stays true and the change stops
        // below.
        int vidljive = 0;
        for (QMdiSubWindow* w : deca)
            if (w->isVisible() || !w->isMinimized())
                ++vidljive;
        bool ostale = !deca.isEmpty();
        if (vidljive > 0) {
            MojModul::ZatvoriForme(true);
            // The list is read again because a form may still be there after the closing.
            ostale = !glavna->mdiArea()->subWindowList().isEmpty();
        }
        if (ostale) {
            vrk::app::statusText(QStringLiteral("Ako želite da promenite knjigovodstvo morate zatvoriti sve forme "
                                                "pa onda ponovo pritisnite F12"));
            QApplication::beep();
            return;
        }
        bool kraj = false;
        if (!MojModul::OtvoriKnj(true)) {
            // Before any failed opening the old books are still open, so giving up needs no
            // restoring.
            if (!neuspelo)
                return;
            auto& s = vrk::app::appState();
            // The copy back would also overwrite the login pointers, so the current ones are kept
            // aside and put back after it.
            auto* users = s.cUsers;
            auto* audit = s.cAudit;
            s = prethodne;
            s.cUsers = users;
            s.cAudit = audit;
            vrk::db::runState().KonekcijaBaze = prethodnaVeza;
            vrk::db::runState().TipBaze = prethodniTip;
            if (!MojModul::OpenDatabaseVRK(false, kraj))
                return;
        } else {
            // The lists belong to the old books and go before the new database opens. The way back
            // after a failure therefore also ends in ucitajIzabrano, which builds them again.
            vrk::app::oslobodiDeljeneObjekte();
            MojModulGrid::cGrid().reset();
            if (!MojModul::OpenDatabaseVRK(false, kraj)) {
                neuspelo = true;
                MojModul::PrikaziPoruku(QStringLiteral("Nije moguce otvoriti bazu podataka za izabranog klijenta "
                                                       "ponovite sa drugom sifrom klijenta"));
                // The next round repeats the check for open child windows before it asks again.
                continue;
            }
        }
        ucitajIzabrano(glavna);
        return;
    }
}

// Closing comes before the test for permitted books, so each false return leaves the former firm's
// books closed. The main window may not exist here, hence the tests of glavna.
bool IzborKnjigovodstvaNovogKorisnika()
{
    frmMain* glavna = GlavnaForma();
    // Nothing of the firm he may not open stays open for him: its shared
    // lists, its working connection, its name in the title.
    vrk::app::oslobodiDeljeneObjekte();
    MojModulGrid::cGrid().reset();
    vrk::app::zatvoriRadnuBazu();
    auto& s = vrk::app::appState();
    s.SifraFirme.clear();
    s.NazivFirme.clear();
    s.NaslovKnjigovodstva.clear();
    vrk::db::runState().KonekcijaBaze.clear();
    if (glavna) {
        glavna->setWindowTitle(vrk::app::programTitle());
        glavna->prikaziNaslovKnjigovodstva();
    }
    if (MojModul::KnjigovodstvaKorisnika().isEmpty())
        return false;
    for (;;) {
        if (!MojModul::OtvoriKnj(true))
            return false;
        bool kraj = false;
        if (!MojModul::OpenDatabaseVRK(false, kraj)) {
            MojModul::PrikaziPoruku(QStringLiteral("Nije moguce otvoriti bazu podataka za izabranog klijenta "
                                                   "ponovite sa drugom sifrom klijenta"));
            // A user bound to one firm gets no chooser: the same firm would
            // come back without end.
            if (s.cUsers && s.cUsers->CheckRights(QStringLiteral("F12"), 2))
                return false;
            continue;
        }
        ucitajIzabrano(glavna);
        return true;
    }
}

} // namespace Module1

namespace MojModul {

namespace {
// One slot for the program, created on first use and empty until setArhiviranje fills it.
std::function<void()>& arhiviranje()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void PokreniArhiviranje()
{
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested first.
    if (arhiviranje())
        arhiviranje()();
}

// Replaces what was installed before; an empty function turns the backup off again.
void setArhiviranje(std::function<void()> backup)
{
    arhiviranje() = std::move(backup);
}

} // namespace MojModul
