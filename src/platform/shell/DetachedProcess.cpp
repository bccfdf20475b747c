/*
 * Starts programs through one replaceable static function, or through QProcess while that function
 * is empty. Both startDetached forms meet in the request form, which picks the starter. A request
 * with an answer callback keeps a live QProcess to watch; one without is let go at once.
 */
#include "platform/shell/DetachedProcess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

namespace vrk::shell {

namespace {
DetachedRequestStarter& starter()
{
    static DetachedRequestStarter s;
    return s;
}

bool watchedStart(const DetachedRequest& r)
{
    // Parented to the application, because the object must outlive this call until the program
    // ends.
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(r.program);
    p->setArguments(r.arguments);
    if (!r.workingDirectory.isEmpty())
        p->setWorkingDirectory(r.workingDirectory);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(p, &QProcess::finished, p, [p, answered = r.answered](int code, QProcess::ExitStatus status) {
        // A crash is reported as -1, since its exit code means nothing.
        answered(status == QProcess::NormalExit ? code : -1, QString::fromUtf8(p->readAll()));
        p->deleteLater();
    });
    p->start();
    if (p->waitForStarted())
        return true;
    // A program that failed to start never emits finished, so the handler's deleteLater would not
    // run.
    delete p;
    return false;
}

bool realStart(const DetachedRequest& r)
{
    if (r.answered)
        return watchedStart(r);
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
