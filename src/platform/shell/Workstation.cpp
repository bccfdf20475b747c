#include "platform/shell/Workstation.h"

#include <QtCore/QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace vrk::shell {

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("x") : name;
}

QString userName()
{
    // The account's own name first: environment variables can be missing
    // (services) or stale (su without a login shell).
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* var : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("_");
}

} // namespace vrk::shell
