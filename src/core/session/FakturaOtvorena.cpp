/*
 * One function-local flag, false at start, is shared by reference, so callers read and set the
 * same value.
 */
#include "core/session/FakturaOtvorena.h"

namespace vrk::app {

bool& FakturaOtvorena()
{
    static bool otvorena = false;
    return otvorena;
}

} // namespace vrk::app
