#pragma once
// Program-wide facts the database helpers need to know about the build.

namespace vrk::db {
// Version stamp of the schema this program writes.
const char* programVersion();
} // namespace vrk::db
