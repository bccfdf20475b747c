#include "platform/shell/DetachedProcess.h"

#include <QtCore/QProcess>

namespace vrk::shell {

namespace {
DetachedStarter& starter()
{
    static DetachedStarter s;
    return s;
}
} // namespace

bool startDetached(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setDetachedStarter(DetachedStarter s)
{
    starter() = std::move(s);
}

} // namespace vrk::shell
