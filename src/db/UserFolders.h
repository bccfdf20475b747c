#pragma once
// Folders of this workstation's user that the database helpers write to:
// the program folder of the design (the run state's, else the per-user data
// folder the application layer also uses) and the folders below it.

#include <QtCore/QString>

namespace vrk::db {

// $XDG_STATE_HOME/vrk, or ~/.local/state/vrk.
QString perUserDataFolder();
// The run state's program folder when one is set, else the per-user data folder.
QString programFolder();
// Where table files of transfers are looked for when the caller names no
// folder: "prenos" under the per-user data folder, with a trailing "/".
QString defaultTransferFolder();
// Bulk-copy files: "bcp" under the program folder.
QString bulkCopyFolder();

} // namespace vrk::db
