#pragma once
// Starts a program without waiting for it, with an argument list (never
// through a shell).  Tests replace the starter so that nothing real runs.

#include <QtCore/QStringList>
#include <functional>

namespace vrk::shell {

using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

bool startDetached(const QString& program, const QStringList& arguments);
// Installs another starter; an empty one restores the real one.
void setDetachedStarter(DetachedStarter starter);

} // namespace vrk::shell
