/*
 * Keeps the installed maker and the one shared tool in function-local statics; napravi() gives
 * null while no maker is installed.
 */
#include "ui/grid/GridAlat.h"

namespace {
GridAlat::Maker& maker()
{
    static GridAlat::Maker m;
    return m;
}
}

void GridAlat::postaviProizvodjaca(Maker m)
{
    maker() = std::move(m);
}

std::unique_ptr<GridAlat> GridAlat::napravi()
{
    return maker() ? maker()() : nullptr;
}

namespace MojModulGrid {

std::unique_ptr<GridAlat>& cGrid()
{
    static std::unique_ptr<GridAlat> tool;
    return tool;
}

} // namespace MojModulGrid
