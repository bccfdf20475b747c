/*
 * Reaches the till in two ways: by starting it with an argument list, or by leaving a command line
 * in a file it polls. The executable's path, the command file and the lock file all derive from
 * one setting, so they change together. Nothing here picks the way: a caller can ask
 * AktivirajProzorKase and then either start the till or pass a Komanda... text to
 * PosaljiKomanduKasi.
 */
#include "core/launch/Kasa.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/launch/PokreniFajl.h"
#include "core/launch/RunControls.h"
#include "db/ExistenceTests.h"
#include "platform/shell/CommandLine.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSysInfo>

#include <cerrno>
#include <signal.h>

namespace vrk::app {

QString putanjaKase()
{
    QString p = opcije().VrkPosPutanja.trimmed();
    p.replace(u'\\', u'/');
    return p;
}

QString folderKase()
{
    // "/opt/kasa/vrkpos" has its last separator at index 9, so the first 10 characters,
    // "/opt/kasa/", remain. With no separator the index is -1 and the result is empty, which makes
    // the file names relative to the current folder.
    const QString p = putanjaKase();
    return p.left(p.lastIndexOf(u'/') + 1);
}

QString komandniFajlKase()
{
    return folderKase() + QString::fromUtf16(kKomandniFajlKase);
}

QString bravaKase()
{
    return folderKase() + QString::fromUtf16(kBravaKase);
}

} // namespace vrk::app

namespace MojModul {

namespace {

void pokreni(const QStringList& argumenti)
{
    const QString putanja = vrk::app::putanjaKase();
    if (!PostojiFajl(putanja))
        return;
    PokreniFajl(putanja, vrk::app::folderKase(), ProzorMaksimalan, argumenti);
}

QString korisnik()
{
    return vrk::app::appState().KorisnikIme;
}

} // namespace

void PokreniKasu(const QString& komanda)
{
    // The name gets its own leading slash and stays one list element, so "/FIOKA" becomes "/O",
    // "/Ime Prezime", "/FIOKA".
    pokreni(QStringList{QStringLiteral("/O"), u'/' + korisnik()} + vrk::shell::splitCommandLine(komanda));
}

void PrenesiIzlazNaKasu(qint32 broj)
{
    pokreni({QStringLiteral("/O"), korisnik(), QStringLiteral("/IZLAZ0"), u'/' + QString::number(broj)});
}

void PrenesiRacunNaKasu(qint32 broj)
{
    pokreni({QStringLiteral("/O"), korisnik(), QStringLiteral("/RACUN0"), u'/' + QString::number(broj)});
}

QString KomandaIzlazKasi(qint32 broj)
{
    // In this text form the name is unquoted; the till gathers the words after "/O" until one
    // starts with a slash, as in "/O Ime Prezime /IZLAZ0 /57".
    return QStringLiteral("/O ") + korisnik() + QStringLiteral(" /IZLAZ0 /") + QString::number(broj);
}

QString KomandaRacunKasi(qint32 broj)
{
    return QStringLiteral("/O ") + korisnik() + QStringLiteral(" /RACUN0 /") + QString::number(broj);
}

void PosaljiKomanduKasi(const QString& komanda)
{
    const QString fajl = vrk::app::komandniFajlKase();
    QFile prethodni(fajl);
    if (prethodni.exists()) {
        QString ponistena;
        if (prethodni.open(QIODevice::ReadOnly)) {
            ponistena = QString::fromUtf8(prethodni.readLine()).trimmed();
            prethodni.close();
        }
        QString tekst = QStringLiteral("Prethodna komanda poslata na Fiskalni štampač nije pravilno izvršena. "
                                       "Prethodna komanda poništena!");
        if (!ponistena.isEmpty())
            tekst += QStringLiteral(" (") + ponistena + u')';
        vrk::app::statusText(tekst);
        // If the old file cannot be removed, the new command is dropped.
        if (!prethodni.remove())
            return;
    }
    // Written aside and renamed into place: the till never reads half a line.
    QSaveFile f(fajl);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(komanda.toUtf8() + "\r\n");
    f.commit();
}

} // namespace MojModul

namespace basPrevInst {

bool AktivirajProzorKase(const QString& /*naslov*/)
{
    QLockFile brava(vrk::app::bravaKase());
    qint64 pid = 0;
    QString racunar;
    QString program;
    // A pid of zero or less would make kill address a process group instead of one process.
    if (!brava.getLockInfo(&pid, &racunar, &program) || pid <= 0)
        return false;
    // A pid means something only on the machine that issued it.
    if (racunar != QSysInfo::machineHostName())
        return false;
    // Signal 0 delivers nothing and only tests that the process exists, which matters because a
    // crashed till leaves its lock file behind. EPERM also counts as running: the process exists
    // but belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace basPrevInst
