#pragma once
// The recapitulations of the accounting depreciation over the calculation's
// rows (OsObrAm): by account, location, the three groups, account and
// location, identical assets, and the two views of the recorded history.

#include <QtCore/QString>

namespace vrk::assets {

struct UpitRekapitulacije
{
    QString sql;
    QString polje0, natpis0;  // what the grid's first column shows; empty: left as it is
    bool pivot = false;       // the rows of a view, shown in the pivot grid
    bool izObracuna = true;   // reads the calculation (which must be there)
};

// Options 0 to 8 of the window, in its order; an option outside them gives
// an empty statement.
UpitRekapitulacije Rekapitulacija(int opcija, bool vijekMjeseci, bool reval);

} // namespace vrk::assets
