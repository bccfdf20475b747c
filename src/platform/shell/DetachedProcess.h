#pragma once
// Starts a program without waiting for it, with an argument list (never
// through a shell).  Tests replace the starter so that nothing real runs.

#include <QtCore/QStringList>
#include <functional>

namespace vrk::shell {

// One start: the program, its arguments each as one item, and the folder
// it starts in (empty: ours).
struct DetachedRequest
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
    // When set, the program is watched instead of let go: it still runs
    // without being waited for, and when it ends this gets its exit code and
    // what it wrote (a companion that cannot serve a command says so there).
    std::function<void(int exitCode, const QString& output)> answered = {};
};

using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
using DetachedRequestStarter = std::function<bool(const DetachedRequest& request)>;

bool startDetached(const QString& program, const QStringList& arguments);
bool startDetached(const DetachedRequest& request);
// Installs another starter; an empty one restores the real one.  The first
// sees program and arguments only, the second the whole request.
void setDetachedStarter(DetachedStarter starter);
void setDetachedRequestStarter(DetachedRequestStarter starter);

} // namespace vrk::shell
