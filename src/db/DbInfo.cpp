#include "db/DbInfo.h"

namespace vrk::db {
const char* programVersion() { return "1.0.0"; }
} // namespace vrk::db
