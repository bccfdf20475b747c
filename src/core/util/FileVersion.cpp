#include "core/util/FileVersion.h"

#include "core/session/AppState.h"
#include "core/settings/SettingsFiles.h"
#include "db/DbInfo.h"
#include "db/RunState.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

bool parseVersion(QByteArrayView text, int& major, int& minor)
{
    qsizetype i = 0;
    const auto number = [&](int& out) {
        const qsizetype start = i;
        qint64 v = 0;
        while (i < text.size() && i - start < 5 && text[i] >= '0' && text[i] <= '9')
            v = v * 10 + (text[i++] - '0');
        out = int(v);
        return i > start;
    };
    int a = 0, b = 0;
    if (!number(a) || i >= text.size() || text[i++] != '.' || !number(b))
        return false;
    major = a;
    minor = b;
    return true;
}

int versionValue(int major, int minor)
{
    return major * 10000 + minor;
}

} // namespace

namespace Module1 {

bool VerzijaFajla(const QString& putanja, int& major, int& minor)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    const uchar* data = f.map(0, f.size());
    if (!data)
        return false;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), f.size());
    // Built in two pieces so that the search text itself is no stamp.
    const QByteArray key = QByteArray("VRK-FILE-") + "VERSION:";
    for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1))
        if (parseVersion(bytes.sliced(at + key.size()).first(qMin<qsizetype>(16, bytes.size() - at - key.size())),
                         major, minor))
            return true;
    return false;
}

bool PostojiProgramZaAzuriranje(const QString& putanja)
{
    int major = 0, minor = 0;
    return QFile::exists(putanja) && VerzijaFajla(putanja, major, minor) && versionValue(major, minor) > 10000;
}

void PokreniAzuriranje()
{
    const QString app = QStringLiteral("Merolit");
    const QString section = QStringLiteral("Azuriranje");
    const QString key = QStringLiteral("PosljednjaProvjera");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto registry = vrk::app::userRegistry();
    if (registry.value(app, section, key) == today)
        return;
    const QString folder = vrk::db::runState().PutBaze;
    if (folder.isEmpty())
        return;
    int serverMajor = 0, serverMinor = 0;
    if (!VerzijaFajla(QDir(folder).filePath(vrk::app::imePrograma()), serverMajor, serverMinor))
        return;
    registry.setValue(app, section, key, today);
    int major = 0, minor = 0;
    parseVersion(QByteArrayView(vrk::db::programVersion()), major, minor);
    if (versionValue(serverMajor, serverMinor) <= versionValue(major, minor))
        return;
    vrk::showMessage(QStringLiteral("Na serveru je postavljena nova verzija programa (%1.%2), vaša verzija je (%3.%4).\n"
                                    "Novu verziju instalira administrator sistema.")
                         .arg(serverMajor).arg(serverMinor).arg(major).arg(minor),
                     vrk::MsgInformation, vrk::app::appState().NaslovAplikacije);
}

} // namespace Module1
