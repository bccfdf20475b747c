#include "core/settings/AppPaths.h"

#include <QtCore/QDir>

namespace vrk::app {

namespace {
QString xdg(const char* var, const QString& fallback)
{
    QString base = qEnvironmentVariable(var);
    if (base.isEmpty())
        base = QDir::homePath() + fallback;
    return QDir(base).filePath(QStringLiteral("vrk"));
}
} // namespace

QString defaultSharedDataFolder()
{
    return xdg("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString workstationConfigFolder()
{
    return xdg("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString userDataFolder()
{
    return xdg("XDG_STATE_HOME", QStringLiteral("/.local/state"));
}

} // namespace vrk::app
