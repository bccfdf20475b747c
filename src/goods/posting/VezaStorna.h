#pragma once
// A storno costing names the goods posting of the costing it reverses, so
// that its posting can put back at their locations exactly what that one
// moved: the column of the costing's header holding that posting's key
// (0 for every costing that reverses none).  The storno is written with
// it; every other copy of a costing leaves it 0.

#include <QtCore/QString>

namespace vrk::goods {

inline QString kolonaVezeStorna()
{
    return QStringLiteral("StorniraProtokol");
}

} // namespace vrk::goods
