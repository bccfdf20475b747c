/*
 * Runs a program to its end through a replaceable static function, or through QProcess while that
 * is empty.
 */
#include "platform/shell/RunAndWait.h"

#include <QtCore/QProcess>

namespace vrk::shell {

namespace {

Runner& zamena()
{
    static Runner r;
    return r;
}

int pravi(const RunRequest& request)
{
    QProcess p;
    p.setProgram(request.program);
    p.setArguments(request.arguments);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QIODevice::ReadWrite);
    // The limit applies to starting and to finishing separately, so a call can last longer than
    // timeoutMs.
    if (!p.waitForStarted(request.timeoutMs))
        return -1;
    if (!request.input.isEmpty())
        p.write(request.input);
    // Programs that read until end of input would otherwise wait forever.
    p.closeWriteChannel();
    if (!p.waitForFinished(request.timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

} // namespace

int runAndWait(const RunRequest& request)
{
    if (zamena())
        return zamena()(request);
    return pravi(request);
}

void setRunner(Runner runner)
{
    zamena() = std::move(runner);
}

} // namespace vrk::shell
