/*
 * Creates the shared state, with its defaults, on first use.
 */
#include "db/RunState.h"

namespace vrk::db {

RunState& runState()
{
    static RunState state;
    return state;
}

} // namespace vrk::db
