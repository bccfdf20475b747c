#include "db/NumberingOptions.h"

namespace vrk::db {

NumberingOptions& numberingOptions()
{
    static NumberingOptions options;
    return options;
}

} // namespace vrk::db
