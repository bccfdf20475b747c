#pragma once
// The books, the system database with its password hashes and the settings
// files belong to the users of the program only, and so does every file the
// program writes from them: archives, copies, exchange files, the audit log.  A file is made readable
// by its owner alone, or by the owner and the folder's group where the
// folder is a data folder shared by several users: one whose group is
// inherited by new files (the set-group-id bit, chmod 2770).

#include <QtCore/QFileDevice>
#include <QtCore/QString>

namespace vrk::shell {

// The one rule of every program of ours, set first thing in its main:
// whatever the process makes, file or folder, by whichever writer, is never
// open to others (the file-creation mask takes their bits).  The owner's
// and the group's bits are left as the maker asks, so that in the shared
// data folder (its set-group-id bit, chmod 2770) the program's users keep
// reading and writing each other's files.  The helpers below remain for
// files that must be the owner's alone outside that folder.
void setPrivateFileCreationMask();

// 0600, or 0660 in a folder with the set-group-id bit.
QFileDevice::Permissions privatePermissions(const QString& folder);
// Creates an empty file with those permissions, whatever the umask; an
// existing file is left as it is.  False when it cannot be made.
bool createPrivateFile(const QString& path);
// Gives an existing file those permissions, with SQLite's "-wal", "-shm"
// and "-journal" files beside it where they exist.
bool makePrivate(const QString& path);
// The same for a file being written (a QSaveFile's temporary file takes
// them before a byte is in it); call it after open.
bool makePrivate(QFileDevice& file);
// Makes the folder with the folders above it that are missing, each new
// one 0700 (02770 in a folder with the set-group-id bit), whatever the
// umask; folders that exist are left as they are.  False when it cannot be
// made.
bool makePrivateFolder(const QString& path);

} // namespace vrk::shell
