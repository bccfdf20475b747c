#pragma once
// Where the program keeps its files on this workstation.  The shared data
// folder ($XDG_DATA_HOME/vrk) holds vrk.ini, the system database, report
// definitions and logs; the per-workstation folder ($XDG_CONFIG_HOME/vrk)
// holds vrklokal.ini.  Tests point a whole run elsewhere with those variables.

#include <QtCore/QString>

namespace vrk::app {

QString defaultSharedDataFolder();
QString workstationConfigFolder();
// Per-user data (the local error log, credentials, bulk-copy files).
QString userDataFolder();

} // namespace vrk::app
