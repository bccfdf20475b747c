/*
 * Keeps one replaceable print function for the whole program and passes a print on to it,
 * answering false while none is set.
 */
#include "ui/grid/StampaTabele.h"

namespace MojModulGrid {

namespace {
StampacTabele& stampac()
{
    // Built at the first call, so it exists whichever caller comes first.
    static StampacTabele s;
    return s;
}
}

void postaviStampacTabele(StampacTabele s)
{
    stampac() = std::move(s);
}

bool imaStampacTabele()
{
    return bool(stampac());
}

bool StampajTabelu(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                   const QString& opisDokumenta)
{
    if (!stampac())
        return false;
    stampac()(tabela, naslov, ekran, orjentacija, opisDokumenta);
    return true;
}

} // namespace MojModulGrid
