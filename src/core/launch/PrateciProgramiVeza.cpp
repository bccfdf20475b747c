/*
 * Passes the working database on to companion programs through the workstation's local settings.
 * publishWorkingConnection writes the connection text, firm code and shared folder under one
 * section; the published getters read the same keys back, and openPublishedWorkingDatabase opens a
 * connection from the stored text. Writer and readers must agree on companionSection and the key
 * constants, since these are what lead a reader to the stored values.
 */
#include "core/launch/PrateciProgramiVeza.h"

#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

namespace vrk::app {

QString companionSection()
{
    // The prefix is asked for on each call, so a stored value is found again only while
    // DajPrefiksSekcije gives the same prefix.
    return MojModul::DajPrefiksSekcije() + QStringLiteral("Baza");
}

void publishWorkingConnection()
{
    // KonekcijaBaze never carries a password; strip one all the same so that
    // an older text cannot leak it into the file.
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), companionSection(),
                                 QString::fromUtf16(kCompanionConnectionKey),
                                 withoutPassword(db::runState().KonekcijaBaze));
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), companionSection(), QString::fromUtf16(kCompanionFirmKey),
                                 appState().SifraFirme);
    MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), companionSection(),
                                 QString::fromUtf16(kCompanionSharedFolderKey), db::runState().PutBaze);
}

QString publishedFirmCode()
{
    return MojModul::LokalniIniVrednost(QStringLiteral("GET"), companionSection(), QString::fromUtf16(kCompanionFirmKey));
}

QString publishedSharedDataFolder()
{
    return MojModul::LokalniIniVrednost(QStringLiteral("GET"), companionSection(),
                                        QString::fromUtf16(kCompanionSharedFolderKey));
}

QString publishedWorkingConnection()
{
    return MojModul::LokalniIniVrednost(QStringLiteral("GET"), companionSection(),
                                        QString::fromUtf16(kCompanionConnectionKey));
}

// error may be null and is written only on failure. A stored text of nothing but blanks counts as
// none, and the connection is then not touched.
bool openPublishedWorkingDatabase(ado::Connection& connection, QString* error)
{
    const QString text = publishedWorkingConnection();
    if (text.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("nema podataka o radnoj bazi");
        return false;
    }
    if (connection.open(text))
        return true;
    if (error)
        *error = connection.lastErrorText();
    return false;
}

} // namespace vrk::app
