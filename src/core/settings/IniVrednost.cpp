#include "core/settings/IniVrednost.h"

#include "core/settings/AppPaths.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/settings/SettingsFiles.h"
#include "db/RunState.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/IniDocument.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/IniValue.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using vrk::settings::IniFile;

namespace vrk::app {

QString settingText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return settings::formatYesNo(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return settings::formatNumber(value.toDouble());
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<Money>()) {
        QString t = value.value<Money>().toString(4);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    }
    return value.toString();
}

namespace {

QString text(const char16_t* marker)
{
    return QString::fromUtf16(marker);
}

bool isMarker(const QString& r)
{
    return r == text(MojModul::kNema) || r == text(MojModul::kGreska) || r == text(MojModul::kNijeUUpotrebi);
}

void reportFileError(const QString& detail)
{
    showMessage(QStringLiteral("Greska u ocitavanju inicijalnog fajla \n") + detail, MsgOkOnly,
                appState().NaslovAplikacije);
}

std::optional<QString> checkArguments(const QString& mode, const QString& section, const QString& key)
{
    if (mode.isEmpty())
        return text(MojModul::kPogresanMod);
    if (section.isEmpty())
        return text(MojModul::kPogresnoImeSekcije);
    if (key.isEmpty())
        return text(MojModul::kPogresnaVrednostKljuca);
    return std::nullopt;
}

// A password found in a connection text goes to the credentials file; the
// text without it is what gets stored.  nullopt when the move failed, so
// the text must not be stored at all.
std::optional<QString> withPasswordMoved(const QString& value)
{
    if (!containsPassword(value))
        return value;
    CredentialStore store;
    const auto rest = store.takePassword(value);
    if (!rest)
        reportFileError(store.errorString());
    return rest;
}

QString writeFile(const QString& path, const QString& section, const QString& key, const QString& value)
{
    IniFile file(path);
    if (!file.setValue(section, key, value)) {
        reportFileError(file.errorString());
        return text(MojModul::kErrorWrite);
    }
    return QString();
}

// Reads a key; a connection text that still holds a password is rewritten
// without it.  nullopt when the file could not be read (already reported).
std::optional<QString> readFile(const QString& path, const QString& section, const QString& key)
{
    IniFile file(path);
    const settings::IniDocument doc = file.document();
    if (!file.errorString().isEmpty()) {
        reportFileError(file.errorString());
        return std::nullopt;
    }
    QString v = doc.value(section, key).value_or(QString());
    if (containsPassword(v)) {
        if (const auto rest = withPasswordMoved(v)) {
            v = *rest;
            if (!file.setValue(section, key, v))
                reportFileError(file.errorString());
        }
    }
    return v;
}

} // namespace

} // namespace vrk::app

namespace MojModul {

using namespace vrk::app;

QString IniVrednost(const QString& mode, const QString& section, const QString& key,
                    const QVariant& value, const QString& filePath)
{
    if (const auto refused = checkArguments(mode, section, key))
        return *refused;
    const QString m = mode.toUpper();
    if (m != QLatin1String("GET") && m != QLatin1String("WRITE"))
        return QString();
    const QString path = sharedIniPath(filePath);
    QString sec = section;
    if (sec.toUpper() == QLatin1String("KONTA") && appState().NoviKontniPlan)
        sec = QStringLiteral("KontaNova");

    QString valueText = settingText(value);
    if (m == QLatin1String("WRITE") && !valueText.isEmpty()) {
        const auto safe = withPasswordMoved(valueText);
        if (!safe)
            return text(kErrorWrite);
        valueText = *safe;
    }

    bool tableLacksRow = false;
    if (vrk::db::runState().PodesavanjaUBazi) {
        const QString r = IniVrednostBaze(m, sec, key, valueText, filePath);
        if (!isMarker(r)) {
            if (m == QLatin1String("GET") && containsPassword(r)) {
                const auto safe = withPasswordMoved(r);
                if (!safe)
                    return QString();
                IniVrednostBaze(QStringLiteral("WRITE"), sec, key, *safe, filePath);
                return *safe;
            }
            return r;
        }
        tableLacksRow = r == text(kNema);
    }

    if (m == QLatin1String("WRITE")) {
        if (valueText.isEmpty())
            return text(kErrorKeyValue);
        // Before the shared folder is known the file is the workstation's,
        // and its folder is ours to create.
        if (filePath.isEmpty() && vrk::db::runState().PutBaze.isEmpty())
            QDir().mkpath(workstationConfigFolder());
        return writeFile(path, sec, key, valueText);
    }

    QString result = readFile(path, sec, key).value_or(QString());
    if (result.isEmpty() && !valueText.isEmpty())
        result = valueText;
    // The table fills itself with the keys the program actually reads.
    if (tableLacksRow)
        IniVrednostBaze(QStringLiteral("WRITE"), sec, key, result, filePath);
    return result;
}

QString LokalniIniVrednost(const QString& mode, const QString& section, const QString& key,
                           const QVariant& value)
{
    if (const auto refused = checkArguments(mode, section, key))
        return *refused;
    const QString m = mode.toUpper();
    const QString path = localIniPath();
    if (m == QLatin1String("WRITE")) {
        const QString valueText = settingText(value);
        if (valueText.isEmpty())
            return text(kErrorKeyValue);
        const auto safe = withPasswordMoved(valueText);
        if (!safe)
            return text(kErrorWrite);
        // The workstation folder is ours to create; the shared one is not.
        QDir().mkpath(QFileInfo(path).absolutePath());
        return writeFile(path, section, key, *safe);
    }
    if (m == QLatin1String("GET"))
        return readFile(path, section, key).value_or(QString());
    return QString();
}

QString DajPrefiksSekcije()
{
    QString title = appState().NaslovAplikacije;
    if (title == QLatin1String("Vrk Fin") || title == QLatin1String("Vrk Gax"))
        title = QStringLiteral("Vrk Pro");
    const QString multi = LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("SERVER"),
                                             QStringLiteral("MultiUser"));
    bool shared = false;
    if (multi.isEmpty())
        LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("SERVER"), QStringLiteral("MultiUser"),
                           QStringLiteral("False"));
    else
        shared = vrk::settings::parseYesNo(multi).value_or(false);
    if (!shared)
        return title;
    return title + QLatin1Char('_') + vrk::db::runState().WinKorisnik + QLatin1Char('_');
}

} // namespace MojModul
