/*
 * Serves the support and accessory commands: phone book, calculator, remote-support tool and
 * security update. Web pages are opened through one helper that reports a failure to the user, and
 * their addresses come from settings with built-in defaults. The calculator is not known here;
 * other code has to register it through setKalkulator before PokreniKalkulator has an effect.
 */
#include "core/launch/PodrskaIAzuriranje.h"

#include "core/settings/IniTyped.h"
#include "core/launch/PokreniFajl.h"
#include "db/ExistenceTests.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/TelImenik.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/DesktopOpener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace vrk::app {

namespace {
// Built during static initialisation, so the three settings readers below should not be called
// from another source file's static initialisers.
const QString kOpsti = QStringLiteral("Opsti");
}

QString telefonPodrske()
{
    return iniText(kOpsti, QStringLiteral("PodrskaTelefon"), QStringLiteral("+382 20 000 000"));
}

QString adresaProgramaZaPodrsku()
{
    return iniText(kOpsti, QStringLiteral("PodrskaProgram"), QStringLiteral("https://podrska.merolit.example/vrkpodrska"));
}

QString adresaAzuriranjaSigurnosti()
{
    return iniText(kOpsti, QStringLiteral("AzuriranjeSigurnosti"),
                   QStringLiteral("https://podrska.merolit.example/vrkupdatesec"));
}

} // namespace vrk::app

namespace MojModul {

namespace {

std::function<void()>& kalkulator()
{
    // A local static is created on first use, so registration works however early it happens. The
    // reference lets the setter and the caller share one object, which stays empty until something
    // is registered.
    static std::function<void()> k;
    return k;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

void otvoriAdresu(const QString& adresa)
{
    if (!vrk::shell::openWithDesktop(QUrl(adresa)))
        vrk::showMessage(QStringLiteral("Greška kod otvaranja web browser-a (proverite da li imate instaliran internet "
                                        "explorer i da li imate konekciju na internet)?"),
                         vrk::MsgExclamation, QStringLiteral("Otvaranje URL-a"));
}

} // namespace

void setKalkulator(std::function<void()> k)
{
    // A later registration replaces the earlier one, and an empty function turns the calculator
    // off again.
    kalkulator() = std::move(k);
}

void OtvoriImenik()
{
    auto imenik = vrk::components::ComponentRegistry::createAs<vrk::components::TelImenik>(
        vrk::components::TelImenik::ProgId);
    // A component that could not be created and one whose Prikaz() returns false lead to the same
    // message; the null test has to come first.
    if (!imenik || !imenik->Prikaz())
        vrk::showMessage(QStringLiteral("Imenik nije instaliran ili ga je trenutno nemoguće otvoriti"));
}

void PokreniKalkulator()
{
    // Calling an empty std::function throws, so an unregistered calculator is quietly ignored.
    if (kalkulator())
        kalkulator()();
}

void PreuzmiProgramZaPodrsku()
{
    // The tool is looked for beside the executable: for a program in /opt/vrk that is
    // /opt/vrk/vrkpodrska. Once a file of that name is there, later calls start it and skip the
    // web page.
    const QString alat = QDir(programFolder()).filePath(QStringLiteral("vrkpodrska"));
    if (PostojiFajl(alat)) {
        PokreniFajl(alat, programFolder(), ProzorNormalan);
        return;
    }
    // Shown before the browser opens, because the user has to know which folder to save the
    // download in for the check above to find it.
    vrk::showMessage(QStringLiteral("Ako imate ADSL i ako ste povezani na internet sistem će otvoriti internet "
                                    "explorer.\nIz njega preuzmite program za udaljenu podršku i sačuvajte ga u folder ")
                         + programFolder() + QStringLiteral(".\nTelefon podrške: ") + vrk::app::telefonPodrske(),
                     vrk::MsgInformation);
    otvoriAdresu(vrk::app::adresaProgramaZaPodrsku());
}

void PreuzmiAzuriranjeSigurnosti()
{
    const int odgovor = vrk::showMessage(
        QStringLiteral("Ako imate ste povezani na internet sistem će otvoriti internet explorer.\nSa otvorene stranice "
                       "preuzmite i instalirajte novu komponentu za prijavu korisnika, pa ponovo pokrenite program.\n"
                       "Nastaviti?"),
        vrk::MsgYesNo | vrk::MsgInformation, QStringLiteral("Ažuriranje programa"));
    // Any answer other than Yes ends here with nothing opened. The download, the installation and
    // the restart are left to the user.
    if (odgovor == vrk::MsgYes)
        otvoriAdresu(vrk::app::adresaAzuriranjaSigurnosti());
}

} // namespace MojModul
