/*
 * Holds one process-wide flag, false until a caller writes through the returned reference.
 */
#include "core/session/SerijskaObrada.h"

namespace vrk::app {

bool& SerijskaObrada()
{
    static bool value = false;
    return value;
}

} // namespace vrk::app
