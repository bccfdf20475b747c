#include "core/session/PravaKorisnika.h"

namespace vrk::app {

PravaKorisnika& prava()
{
    static PravaKorisnika p;
    return p;
}

} // namespace vrk::app
