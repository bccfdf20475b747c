#include "costing/documents/frmKalkMp.h"

namespace vrk::costing {

bool frmKalkMp::txtZagl_Validate(int index)
{
    Q_UNUSED(index);
    return true;
}

void frmKalkMp::txtZagl_GotFocus(int index)
{
    Q_UNUSED(index);
}

bool frmKalkMp::txtObjekat_Validate()
{
    return true;
}

bool frmKalkMp::txtObjekat1_Validate()
{
    return true;
}

bool frmKalkMp::txtObj0_Validate()
{
    return true;
}

bool frmKalkMp::txtTipkPdvFilt_Validate()
{
    return true;
}

void frmKalkMp::PostaviFilter() {}

} // namespace vrk::costing
