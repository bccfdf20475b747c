/*
 * Holds the program's one presenter in a function-local static; it is an empty function until one
 * is installed, so callers test it before calling.
 */
#include "costing/engine/PrikazRekapitulacije.h"

namespace vrk::costing {

namespace {
PrikazRekapitulacije& prikaz()
{
    static PrikazRekapitulacije p;
    return p;
}
} // namespace

void postaviPrikazRekapitulacije(PrikazRekapitulacije p) { prikaz() = std::move(p); }
const PrikazRekapitulacije& prikazRekapitulacije() { return prikaz(); }

} // namespace vrk::costing
