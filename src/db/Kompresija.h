#pragma once
// Maintenance of a working database on its own connection: the embedded
// database is checked for damage and then rebuilt (VACUUM); the server
// database has its space reclaimed and its statistics refreshed.

#include <QtCore/QString>

namespace vrk::db {

// Opens `spec` privately (never creating a missing file), checks and
// compacts it.  False with the reason in *why when the database does not
// open, is damaged, or the compaction fails; nothing is changed then.
bool compactDatabase(const QString& spec, QString* why = nullptr);

} // namespace vrk::db
