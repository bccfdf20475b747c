#pragma once
// The statements folder shared by the workstations of a firm (E-mon and
// converted statements; posted ones go to its sub-folder "Proknjizeni"),
// and the file test the statement window uses.

#include <QtCore/QString>

namespace vrk::banking {

// Shared setting [Izvodi] Folder, read anew at every call, without
// trailing separators; when it is not set (or only blanks) "Izvodi" in the
// user's data folder, in network mode in the shared data folder.
QString FolderIzvoda();
// The path trimmed of blanks and stripped of every trailing separator.
QString SkiniKosuCrtu(const QString& putanja);
// Yes when the path (its file name may hold "*" and "?") names at least one
// file; a folder alone is no file.  Errors count as no.
bool FajlPostoji(const QString& putanja);

} // namespace vrk::banking
