#pragma once
// Which settings file a settings call reads and writes, worked out anew on
// every call because the shared data folder is learnt during the start.
//
//   shared:  the caller's file; else, while no shared folder is known,
//            "vrkdll.ini" in the workstation folder; else "vrkk.ini" for the
//            program "PLATEKUF" (first copied from vrk.ini when missing);
//            else "vrk.ini" in the shared data folder (PutBaze).
//   local:   "vrklokal.ini" in the workstation folder ($XDG_CONFIG_HOME/vrk);
//            an older copy ($XDG_CONFIG_HOME/vrkini/vrklokal.ini, then
//            $XDG_CONFIG_HOME/vrklokal.ini) is copied there once.

#include <QtCore/QString>

namespace vrk::settings {
class Registry;
}

namespace vrk::app {

QString sharedIniPath(const QString& callerPath = QString());
QString localIniPath();
// The current user's application settings (the registry of older installations).
settings::Registry userRegistry();

} // namespace vrk::app
