/*
 * Works out how a text is to be opened, first from the text itself and then from the file system,
 * and turns the outcome into a numeric code. Both PokreniFajl forms end in start, which checks
 * address, folder, existence and kind in that order and stops at the first that settles the
 * matter. A code below 32 brings up the box with the text from PorukaZaKod, and the code still
 * goes back to the caller.
 */
#include "core/launch/PokreniFajl.h"

#include "platform/dialogs/MessageService.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/DetachedProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QUrl>

namespace MojModul {

namespace {

// "https://...", "mailto:..." and the like; a one-letter scheme is a drive.
bool isAddress(const QString& text)
{
    const QUrl url(text);
    return url.isValid() && url.scheme().size() > 1;
}

int openWithDesktop(const QUrl& url)
{
    return vrk::shell::openWithDesktop(url) ? PokrenutoOk : NemaPridruzeneAplikacije;
}

int start(const QString& fajl, const QString& folder, const QStringList& parametri,
          std::function<void(int, const QString&)> odgovor = {})
{
    if (fajl.trimmed().isEmpty())
        return FajlNijePronadjen;
    if (isAddress(fajl))
        return openWithDesktop(QUrl(fajl));
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return PogresnaPutanja;
    QFileInfo fi(fajl);
    // A relative name is looked for in folder: "a.exe" with "D:/x" becomes "D:/x/a.exe". With no
    // folder it stays relative to the current directory of the process.
    if (fi.isRelative() && !folder.isEmpty())
        fi = QFileInfo(QDir(folder), fajl);
    // With "D:/x/a.exe" missing the code is 2 when D:/x exists and 3 when that folder is missing
    // too.
    if (!fi.exists())
        return fi.absoluteDir().exists() ? FajlNijePronadjen : PogresnaPutanja;
    // A folder can carry the execute permission, so it must be sorted out before the isExecutable
    // test.
    if (fi.isDir())
        return openWithDesktop(QUrl::fromLocalFile(fi.absoluteFilePath()));
    if (!fi.isExecutable())
        return openWithDesktop(QUrl::fromLocalFile(fi.absoluteFilePath()));
    const QString dir = folder.isEmpty() ? fi.absolutePath() : QDir::cleanPath(folder);
    // odgovor is handed on only here; each earlier return drops it uncalled, so a caller gets no
    // answer for a document, an address or a refusal.
    return vrk::shell::startDetached({fi.absoluteFilePath(), parametri, dir, std::move(odgovor)}) ? PokrenutoOk
                                                                                                : NeispravanProgram;
}

} // namespace

QString PorukaZaKod(int kod)
{
    // Of these codes start itself gives only 2, 3, 11 and 31.
    static const QHash<int, QString> texts{
        {0, QStringLiteral("Program nemože da se startuje zbog toga što nema dovoljno sistemske memorije ili je "
                           "programski fajl oštećen")},
        {2, QStringLiteral("Fajl nije pronadjen")},
        {3, QStringLiteral("Pogresna putanja")},
        {5, QStringLiteral("Greška u deljenju programa ili je program zaštićen")},
        {6, QStringLiteral("Posebni segmenti podataka su potrebni za svaki task")},
        {8, QStringLiteral("Nedovoljno memorije za pokretanje programa")},
        {10, QStringLiteral("Neispravna verzija Windowsa")},
        {11, QStringLiteral("Neispravan programski fajl")},
        {12, QStringLiteral("Program zahteva drugačiji operativni sistem")},
        {13, QStringLiteral("Program zahteva MS-DOS 4.0")},
        {14, QStringLiteral("Nepoznat tip programskog fajla")},
        {15, QStringLiteral("Windows ne podržava zaštićeni memorijski mod")},
        {16, QStringLiteral("Pogrešna upotreba segmenta podataka pri učitavanju druge instance programa")},
        {19, QStringLiteral("Pokušaj pokretanja kompresovanog programskog fajla")},
        {20, QStringLiteral("Neispravna DLL biblioteka")},
        {21, QStringLiteral("Program zahteva Windows 32-bit ekstenzije")},
        {31, QStringLiteral("Nema pridružene aplikacije za ovaj fajl")},
    };
    return texts.value(kod);
}

int PokreniFajl(const QString& fajl, const QString& folder, int prozor, const QStringList& parametri)
{
    // The explicit empty callback selects the five-argument overload below.
    return PokreniFajl(fajl, folder, prozor, parametri, {});
}

int PokreniFajl(const QString& fajl, const QString& folder, int /*prozor*/, const QStringList& parametri,
                std::function<void(int kod, const QString& tekst)> odgovor)
{
    const int kod = start(fajl, folder, parametri, std::move(odgovor));
    if (kod < 32)
        vrk::showMessage(PorukaZaKod(kod), vrk::MsgCritical, QStringLiteral("Poruka o grešci"));
    return kod;
}

int OtvoriIzvezeniFajl(const QString& fajl)
{
    vrk::showMessage(QStringLiteral("Podaci izvezeni u fajl: ") + QDir::toNativeSeparators(fajl), vrk::MsgInformation);
    return PokreniFajl(fajl, QString(), ProzorNormalan);
}

} // namespace MojModul
