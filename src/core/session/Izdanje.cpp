/*
 * Keeps one process-wide flag, false until postaviSamoKnjigePdv changes it.
 */
#include "core/session/Izdanje.h"

namespace vrk::app {

namespace {
bool g_samoKnjigePdv = false;
}

bool samoKnjigePdv()
{
    return g_samoKnjigePdv;
}

void postaviSamoKnjigePdv(bool samo)
{
    g_samoKnjigePdv = samo;
}

} // namespace vrk::app
