/*
 * Supplies the version stamp to other database code as a constant string.
 */
#include "db/DbInfo.h"

namespace vrk::db {
const char* programVersion() { return "1.0.2"; }
} // namespace vrk::db
