#pragma once
// The cells of the line grid's current line for the rules of a costing
// line.  A line that exists takes the rules' values straight into its row
// of the lines recordset (the grid shows them at once, and a value the rules
// derive is no user edit: no cell event fires and locked cells take it
// too); on the grid's empty new-line row the first value goes through the
// grid, which adds the row.

#include "costing/engine/KoloneStavki.h"

#include <functional>

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
}
}

namespace vrk::costing {

class CelijeGrida : public CelijeStavke
{
public:
    // krozGrid runs around a value typed into the grid on the rules' behalf.
    CelijeGrida(DataGrid* grid, ado::Recordset* rs, std::function<void(bool)> krozGrid = {});

    QVariant vrednost(int kolona) const override;
    QString tekst(int kolona) const override;
    void postavi(int kolona, const QVariant& vrednost) override;
    void postaviPolje(const QString& ime, const QVariant& vrednost) override;

private:
    bool upisiURed(const QString& polje, const QVariant& vrednost);
    DataGrid* m_grid;
    ado::Recordset* m_rs;
    std::function<void(bool)> m_krozGrid;
};

} // namespace vrk::costing
