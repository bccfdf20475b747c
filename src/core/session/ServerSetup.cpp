/*
 * Loads a workstation's five server values from its settings file into the run and stores them
 * back when they change. At load, values still in the registry are first moved into the file, then
 * the file is read and checked, and only then does the run receive them. The values live in two
 * shared objects: PutBaze and Mreza in the database run state, the three others in the application
 * state. The dialog and the shared folder default come after that, since they depend on what was
 * loaded.
 */
#include "core/session/ServerSetup.h"

#include "core/settings/AppPaths.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/SettingsFiles.h"
#include "core/session/StartDialogs.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/IniValue.h"
#include "platform/settings/Registry.h"
#include "platform/shell/Workstation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::app {

namespace {

const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");

// The order must match the values array in saveServerParameters, which pairs the two by index and
// loops to 5.
const char* const kKeys[] = {"PutBaze", "Mreza", "ImeServera", "ImeSQLServera", "SlovoServera"};

// VidiServer reads this text back through parseYesNo.
QString yesNo(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Older installations kept the five values in the user's registry; they
// move into the workstation file once.
bool moveFromRegistry(const QString& prefix)
{
    settings::Registry registry = userRegistry();
    const QString server = QStringLiteral("SERVER");
    // PutBaze serves as the marker: while the registry holds it there is something to move, and an
    // empty one ends the call before anything is touched.
    if (registry.value(prefix, server, QStringLiteral("PutBaze")).isEmpty())
        return false;
    for (const char* key : kKeys) {
        QString v = registry.value(prefix, server, QString::fromLatin1(key));
        // An empty Mreza is written as an explicit False, whereas other empty values are skipped
        // and leave the file's own value alone.
        if (QLatin1String(key) == QLatin1String("Mreza") && v.isEmpty())
            v = QStringLiteral("False");
        if (!v.isEmpty())
            MojModul::LokalniIniVrednost(WRITE, serverSection(), QString::fromLatin1(key), v);
    }
    // Cleared last, after the values have been handed to the file, so the next start finds no
    // marker and does not overwrite newer file values with the registry's.
    registry.setValue(prefix, server, QStringLiteral("PutBaze"), QString());
    return true;
}

void reportLog(const QString& text)
{
    MojModul::PrijaviGresku(QStringLiteral("VidiServer"), 0, text, true, false);
}

} // namespace

QString serverSection()
{
    return MojModul::DajPrefiksSekcije() + QStringLiteral("SERVER");
}

ServerParameters currentServerParameters()
{
    const auto& s = appState();
    const auto& r = db::runState();
    return {r.PutBaze, r.Mreza, s.ImeServera, s.ImeSQLServera, s.SlovoServera};
}

// A program in "d:/prog" gives "D"; a path starting with a slash gives "/", which is still
// non-empty and so marks the workstation as set up.
QString predlozenoSlovo(bool mreza)
{
    if (mreza)
        return QStringLiteral("K");
    const QString folder = QCoreApplication::applicationDirPath();
    return folder.isEmpty() ? QStringLiteral("C") : folder.left(1).toUpper();
}

bool saveServerParameters(const ServerParameters& given)
{
    // A set-up is stored with its drive letter: there are no drive letters
    // to ask for here, so the dialog's proposal is taken, and the stored
    // letter tells later starts that this workstation has been set up.
    ServerParameters p = given;
    if (p.SlovoServera.trimmed().isEmpty())
        p.SlovoServera = predlozenoSlovo(p.Mreza);
    const QString section = serverSection();
    const QString values[] = {p.PutBaze, yesNo(p.Mreza), p.ImeServera, p.ImeSQLServera, p.SlovoServera};
    // The folder has to exist before the first key is written. The result is combined with &=
    // below, which does not short-circuit, so the remaining keys are still tried after one fails.
    bool ok = QDir().mkpath(QFileInfo(localIniPath()).absolutePath());
    for (int i = 0; i < 5; ++i) {
        // An empty value is stored as an empty key, so an old value does not survive.
        const QString key = QString::fromLatin1(kKeys[i]);
        if (values[i].isEmpty())
            ok &= settings::IniFile(localIniPath()).setValue(section, key, QString());
        else
            ok &= MojModul::LokalniIniVrednost(WRITE, section, key, values[i]).isEmpty();
    }
    // The run takes the new values even when writing failed; the return value is the only sign
    // that they will not be there at the next start.
    auto& s = appState();
    auto& run = db::runState();
    run.PutBaze = p.PutBaze;
    run.Mreza = p.Mreza;
    s.ImeServera = p.ImeServera;
    s.ImeSQLServera = p.ImeSQLServera;
    s.SlovoServera = p.SlovoServera;
    return ok;
}

// A missing path fails isDir, so it needs no check of its own. Trimming only detects a blank name;
// the path itself is tested as given.
bool sharedFolderReachable(const QString& folder)
{
    const QFileInfo fi(folder);
    return !folder.trimmed().isEmpty() && fi.isDir() && fi.isReadable();
}

} // namespace vrk::app

namespace MojModul {

using namespace vrk;
using namespace vrk::app;

void UcitajRadnuStanicu()
{
    auto& r = db::runState();
    r.ImeRacunara = shell::computerName();
    r.WinKorisnik = shell::userName();
    // The substitutes keep both names non-empty for whoever uses them later.
    if (r.ImeRacunara.isEmpty())
        r.ImeRacunara = QStringLiteral("x");
    if (r.WinKorisnik.isEmpty())
        r.WinKorisnik = QStringLiteral("_");
}

bool VidiServer(bool prikaziDijalog)
{
    UcitajRadnuStanicu();
    const QString prefix = DajPrefiksSekcije();
    // Must come before the reads below, so that values just moved from the registry are the ones
    // loaded.
    moveFromRegistry(prefix);
    const QString section = serverSection();
    ServerParameters p;
    p.PutBaze = LokalniIniVrednost(GET, section, QStringLiteral("PutBaze"));
    p.SlovoServera = LokalniIniVrednost(GET, section, QStringLiteral("SlovoServera"));
    const QString mreza = LokalniIniVrednost(GET, section, QStringLiteral("Mreza"));
    p.ImeServera = LokalniIniVrednost(GET, section, QStringLiteral("ImeServera"));
    p.ImeSQLServera = LokalniIniVrednost(GET, section, QStringLiteral("ImeSQLServera"));
    // A missing Mreza counts as no network, but text that cannot be parsed stops the load before
    // any of the five values reaches the run.
    const auto network = mreza.isEmpty() ? std::optional<bool>(false) : settings::parseYesNo(mreza);
    if (!network) {
        reportLog(QStringLiteral("Neispravna vrednost Mreza: ") + mreza);
        return false;
    }
    p.Mreza = *network;
    auto& run = db::runState();
    auto& s = appState();
    run.PutBaze = p.PutBaze;
    run.Mreza = p.Mreza;
    s.ImeServera = p.ImeServera;
    s.ImeSQLServera = p.ImeSQLServera;
    s.SlovoServera = p.SlovoServera;

    // A workstation never set up has neither a server nor a drive letter:
    // the dialog asks (it stores what the user accepts).
    if (prikaziDijalog || (s.ImeServera + s.SlovoServera).trimmed().isEmpty())
        showServerDialog();
    // Filled in after the dialog, which may have supplied a folder. The default goes into the run
    // only; nothing here writes it to the workstation file.
    if (run.PutBaze.trimmed().isEmpty())
        run.PutBaze = defaultSharedDataFolder();

    // An unreachable folder is reported and logged, yet the load still succeeds; only an
    // unreadable Mreza makes this function return false.
    if (run.Mreza && !sharedFolderReachable(run.PutBaze)) {
        showMessage(QStringLiteral("Trenutno je nemoguće mapirati mrežni disk ") + run.PutBaze
                        + QStringLiteral("\nProverite da li je server uključen ili probajte mapiranje preko My "
                                         "Network Places ili Network Neigboarhoad (W95-W98) ikone."),
                    MsgOkOnly);
        reportLog(QStringLiteral("Deljeni folder nije dostupan: ") + run.PutBaze);
    }
    return true;
}

} // namespace MojModul
