#pragma once
// The sums of the register closings a recordset shows (under its filter).

#include "platform/core/Money.h"

namespace vrk::ado {
class Recordset;
}

namespace vrk::retail::zakljucenja {

struct ZbirZakljucenja
{
    Money total, iznosA, iznosB, iznosC, porezA, porezB, porezC, popusti, gotovina, kartice, cek, kredit;
};

// Walks the rows from the first to the last; false when a summed amount is
// missing in a row (the sums are then incomplete).
bool saberiZakljucenja(ado::Recordset& rs, ZbirZakljucenja& z);

} // namespace vrk::retail::zakljucenja
