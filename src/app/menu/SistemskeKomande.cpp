#include "app/menu/SistemskeKomande.h"

#include "app/Module1.h"
#include "app/RunObjects.h"
#include "app/administration/frmBackup.h"
#include "app/administration/frmSqlUpiti.h"
#include "app/frmMain.h"
#include "app/menu/MeniPoPravima.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/ProgramInfo.h"
#include "core/launch/RunControls.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/AppState.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/PrijavljeniKorisnik.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/settings/PodesiFont.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/ComputerPower.h"
#include "core/util/FormUtilities.h"
#include "core/util/ModZipUnzip.h"
#include "db/RunState.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/Audit.h"
#include "platform/security/Users.h"
#include "platform/settings/Registry.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMdiArea>

namespace vrk::app {

namespace {

QAction* stavka(const char* ime)
{
    frmMain* g = Module1::GlavnaForma();
    return g ? g->akcija(QString::fromLatin1(ime)) : nullptr;
}

// Every call makes a new console of its own.  A user without the right,
// or a console whose connection failed (already told), opens nothing.
Ishod novaKonzola()
{
    auto* f = new frmSqlUpiti(nullptr);
    if (!f->SqlUpit()) {
        delete f;
        return Ishod::ok();
    }
    Ishod i;
    i.forma = f;
    return i;
}

void podesiStampac()
{
    if (sistemskiDijalozi().stampac)
        sistemskiDijalozi().stampac(QStringLiteral("Podesavanje stampaca"));
}

// The active child form prints itself after the printer was chosen; a form
// that has no print procedure is left alone.
void stampa()
{
    frmMain* g = Module1::GlavnaForma();
    QWidget* forma = g ? g->ActiveForm() : nullptr;
    if (!forma)
        return;
    if (!sistemskiDijalozi().stampac || !sistemskiDijalozi().stampac(QStringLiteral("Štampa")))
        return;
    if (forma->metaObject()->indexOfMethod("cmdStampa_Click()") >= 0)
        QMetaObject::invokeMethod(forma, "cmdStampa_Click", Qt::DirectConnection);
}

void izborFonta()
{
    MojModul::PodesiFont(false);
    auto& s = appState();
    QFont f(s.FontIme);
    if (s.FontVelicina > 0)
        f.setPointSizeF(s.FontVelicina);
    f.setBold(s.FontBold != 0);
    // A cancel keeps the font shown, which is stored as it was.
    if (sistemskiDijalozi().font && sistemskiDijalozi().font(f)) {
        s.FontIme = f.family();
        s.FontVelicina = float(f.pointSizeF());
        s.FontBold = f.bold() ? qint16(-1) : qint16(0);
    }
    MojModul::PodesiFont(true);
}

// The two start options: the check mark, the stored answer, the run's value.
void opcijaStarta(const char* ime, const char* kljuc, bool Opcije::*polje)
{
    QAction* a = stavka(ime);
    if (!a)
        return;
    const bool da = a->isChecked();
    userRegistry().setValue(QStringLiteral("Merolit"), QStringLiteral("Startup"), QString::fromLatin1(kljuc),
                            da ? QStringLiteral("True") : QStringLiteral("False"));
    opcije().*polje = da;
}

void liteVerzija()
{
    QAction* a = stavka("mnuPravila");
    auto& o = opcije();
    o.Lite = !o.Lite;
    if (a) {
        a->setCheckable(true);
        a->setChecked(o.Lite);
    }
}

void aktiviranjePerioda()
{
    if (!imaPravo(QStringLiteral("Period"), 4)) {
        showMessage(QStringLiteral("Nemate pravo administracije perioda. Obratite se svom administratoru ili šefu "
                                   "računovodstva."),
                    MsgCritical);
        return;
    }
    otvoriFormu(QStringLiteral("frmPeriodAdmin"), {}, true);
}

// The shared lists hold rows of the working connection: they go before it
// is closed and come back, as the start options say, when it is open again.
void kompresija()
{
    oslobodiDeljeneObjekte();
    MojModulGrid::cGrid().reset();
    QString putanja;
    const bool otvorena = MojModul::KompresujBazu(putanja);
    if (!otvorena)
        return;
    if (opcije().UcitajPartnereStart)
        cPartnerVeza().Napravi();
    if (opcije().UcitajArtikleStart)
        cArtikalVeza().Napravi();
    cKontoVeza().Napravi();
    statusText(QStringLiteral("Kompresija baze podataka je završena"));
}

void sadrzaj()
{
    const QString fajl =
        MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("UputstvoZaRad"))
            .trimmed();
    frmMain* g = Module1::GlavnaForma();
    const QString naslov = g ? g->windowTitle() : programTitle();
    if (fajl.isEmpty()) {
        showMessage(QStringLiteral("Uputstvo za rad nije uradjeno, molimo vas budite strpljivi."), MsgInformation,
                    naslov);
        return;
    }
    if (!sistemskiDijalozi().pomoc || !sistemskiDijalozi().pomoc(fajl))
        showMessage(QStringLiteral("Sistem za pomoc nije pravilno instaliran na ovoj radnoj stanici"),
                    MsgInformation, naslov);
}

void azurirajSve()
{
    // The program never updates itself: the updater is not part of it.
    showMessage(QStringLiteral("Novi program za ažuriranje još nije instaliran na ovom računaru.\n"
                               "Instalira se sam kad se iz VrkPro-a pokrene fiskalizacija, QR čitač ili bilansi;\n"
                               "do tada pozovite podršku."),
                MsgInformation, QStringLiteral("Ažuriranje programa"));
}

void izlaz(int indeks)
{
    frmMain* g = Module1::GlavnaForma();
    if (indeks == 5) {
        if (!NovaPrijava() && g) {
            // Refused: the normal end, without the question.
            g->IzlazBezPitanja = true;
            g->close();
        }
        return;
    }
    if (indeks != 2 && indeks != 3)
        return;
    // The exit question first; "Nastavak rada" keeps the program and the computer.
    if (g && !g->close())
        return;
    if (indeks == 2)
        MojModul::RestartujRacunar();
    else
        MojModul::IskljuciRacunar();
}

void komanda(const char* ime, std::function<void(int)> f)
{
    registrujFormu(QStringLiteral("frmMain.") + QString::fromLatin1(ime),
                   [f = std::move(f)](const QVariantList& a, bool) {
                       f(a.isEmpty() ? -1 : a.first().toInt());
                       return Ishod::ok();
                   });
}

} // namespace

SistemskiDijalozi& sistemskiDijalozi()
{
    static SistemskiDijalozi d = [] {
        SistemskiDijalozi s;
        s.stampac = [](const QString& naslov) {
            QPrinter printer;
            QPrintDialog dlg(&printer, Module1::GlavnaForma());
            dlg.setWindowTitle(naslov);
            return dlg.exec() == QDialog::Accepted;
        };
        s.font = [](QFont& font) {
            bool ok = false;
            const QFont izabran = QFontDialog::getFont(&ok, font, Module1::GlavnaForma(), QString(),
                                                       QFontDialog::MonospacedFonts);
            if (ok)
                font = izabran;
            return ok;
        };
        s.pomoc = [](const QString& fajl) {
            return QFileInfo::exists(fajl) && QDesktopServices::openUrl(QUrl::fromLocalFile(fajl));
        };
        return s;
    }();
    return d;
}

bool NovaPrijava()
{
    MojModul::ZatvoriForme(true);
    // A window that would not close (its work not saved) would stay in the
    // window list with the previous user's rights: he keeps working until
    // he closes it himself.
    if (frmMain* g = Module1::GlavnaForma(); g && !g->mdiArea()->subWindowList().isEmpty()) {
        statusText(QStringLiteral("Ako želite da se prijavi drugi korisnik morate zatvoriti sve forme "
                                  "pa onda ponovo izaberite Prijava korisnika"));
        QApplication::beep();
        return true;
    }
    auto& o = runObjects();
    auto& s = appState();
    if (!o.audit)
        o.audit = std::make_unique<security::Audit>();
    if (!o.users) {
        o.users = std::make_unique<security::Users>();
        o.users->setAppTitle(programTitle());
        o.users->setPrompt(o.prompt);
        o.users->setAudit(o.audit.get());
    } else {
        o.users->LogOut();
        o.users->setKorisnik(QString());
        o.users->setLozinka(QString());
    }
    // Until the new login succeeds nobody's rights hold.
    prava() = PravaKorisnika{};
    s.cUsers = o.users.get();
    s.cAudit = o.audit.get();
    if (!o.users->Login()) {
        // Each refused try has its line already; a cancel before any try
        // gets the refused login's own.
        if (o.users->RefusedTries() == 0)
            o.audit->WriteLog(QStringLiteral("Prijava"), QStringLiteral("Neispravan pokušaj"));
        // Nobody is logged in now: the end that follows records no logout.
        ponistiPrijavljenog();
        return false;
    }
    // He is the run's user with his own rights before anything is shown to
    // him: the chooser below and the menus after it are his.
    postaviPrijavljenog(*o.users, *o.audit, QStringLiteral("Ponovna Prijava"));
    // The firm open under the previous user is checked for the new one by
    // his own list: one he may not open is closed and he chooses among his.
    const QString firma = s.SifraFirme.trimmed();
    if (!firma.isEmpty() && !MojModul::KorisnikovoKnjigovodstvo(firma)) {
        showMessage(QStringLiteral("Nemate pravo pristupa knjigovodstvu %1.").arg(firma), MsgExclamation);
        if (!Module1::IzborKnjigovodstvaNovogKorisnika())
            return false;
    }
    Module1::PodesiMeniPoPravima();
    return true;
}

void registrujSistemskeKomande()
{
    registrujFormu(QStringLiteral("frmMain.mnuSQL"), [](const QVariantList&, bool) { return novaKonzola(); });
    registrujFormu(QStringLiteral("frmMain.mnuSQLu"), [](const QVariantList&, bool) { return novaKonzola(); });
    komanda("mnuFilePageSetup", [](int) { podesiStampac(); });
    komanda("mnuFilePrint", [](int) { stampa(); });
    komanda("mnuFont", [](int) { izborFonta(); });
    komanda("mnuUcitajArtikleStart",
            [](int) { opcijaStarta("mnuUcitajArtikleStart", "UcitajArtikleStart", &Opcije::UcitajArtikleStart); });
    komanda("mnuUcitajPartnereStart", [](int) {
        opcijaStarta("mnuUcitajPartnereStart", "UcitajPartnereStart", &Opcije::UcitajPartnereStart);
    });
    komanda("mnuUsers", [](int) {
        if (security::Users* u = appState().cUsers) {
            u->Maintenance();
            // The administrator may have changed his own rights: the menus
            // and flags follow what is saved now.
            Module1::PodesiMeniPoPravima();
        }
    });
    komanda("mnuViewOptions", [](int) { otvoriFormu(QStringLiteral("frmOptions"), {}, true); });
    komanda("mnuPravila", [](int) { liteVerzija(); });
    komanda("mnuPeriodAdm", [](int) { aktiviranjePerioda(); });
    komanda("mnuKompres", [](int) { kompresija(); });
    komanda("mnuSnimi", [](int) { MojModul::PokreniArhiviranje(); });
    komanda("mnuSnimiWs", [](int) { MojModul::SnimiNaOvajKompjuter(); });
    komanda("mnuServis", [](int) { ModZipUnzip::TestSoapServisa(); });
    komanda("mnuHelpContents", [](int) { sadrzaj(); });
    komanda("mnuAzurirajSve", [](int) { azurirajSve(); });
    komanda("mnuTeamViewer", [](int) { MojModul::PreuzmiProgramZaPodrsku(); });
    komanda("mnuExit", izlaz);

    // The backup: the dialog for a database file, the administration
    // program for a server database.
    MojModul::setArhiviranje([] {
        if (db::runState().TipBaze == 1) {
            frmBackup f(Module1::GlavnaForma());
            f.Ucitaj();
            f.exec();
        } else {
            frmBackup::PrikazSQL();
        }
    });
}

} // namespace vrk::app
