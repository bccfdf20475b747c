#pragma once
// Runs a program and waits for it: an argument list (never a shell), bytes
// handed to its standard input, a time limit.  Tests replace the runner so
// that nothing real runs.

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <functional>

namespace vrk::shell {

struct RunRequest
{
    QString program;
    QStringList arguments;
    QByteArray input;           // written to the program's input, then closed
    int timeoutMs = 30000;      // killed when it runs longer
};

// The exit code; -1 when the program did not start, crashed or ran too long.
using Runner = std::function<int(const RunRequest& request)>;

int runAndWait(const RunRequest& request);
// Installs another runner; an empty one restores the real one.
void setRunner(Runner runner);

} // namespace vrk::shell
