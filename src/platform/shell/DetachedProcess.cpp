#include "platform/shell/DetachedProcess.h"

#include <QtCore/QProcess>

namespace vrk::shell {

namespace {
DetachedRequestStarter& starter()
{
    static DetachedRequestStarter s;
    return s;
}

bool realStart(const DetachedRequest& r)
{
    QProcess p;
    p.setProgram(r.program);
    p.setArguments(r.arguments);
    if (!r.workingDirectory.isEmpty())
        p.setWorkingDirectory(r.workingDirectory);
    // The started program must not keep our terminal's input.
    p.setStandardInputFile(QProcess::nullDevice());
    return p.startDetached();
}
} // namespace

bool startDetached(const DetachedRequest& request)
{
    if (starter())
        return starter()(request);
    return realStart(request);
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return startDetached(DetachedRequest{program, arguments, QString()});
}

void setDetachedRequestStarter(DetachedRequestStarter s)
{
    starter() = std::move(s);
}

void setDetachedStarter(DetachedStarter s)
{
    if (!s) {
        starter() = {};
        return;
    }
    starter() = [s = std::move(s)](const DetachedRequest& r) { return s(r.program, r.arguments); };
}

} // namespace vrk::shell
