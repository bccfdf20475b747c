/*
 * Hands out one shared, mutable instance, built on first call.
 */
#include "core/session/OpcijeStampe.h"

namespace vrk::app {

OpcijeStampe& opcijeStampe()
{
    static OpcijeStampe o;
    return o;
}

} // namespace vrk::app
