#pragma once
// The print of what a fixed-asset window's grid shows: its rows as the
// filter leaves them, under a title and a condition line, with the first
// column's caption and field for a recapitulation (and "Objekat" for the
// one by account and location).

#include <QtCore/QString>

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
}

namespace vrk::assets {

struct StampaGridaOS
{
    QString naslov, uslov, izvestaj;
    bool rekapitulacija = false;
    bool saObjektom = false;
};

void StampajGridOS(const ado::Recordset& rs, const DataGrid& grid, const StampaGridaOS& s);

} // namespace vrk::assets
