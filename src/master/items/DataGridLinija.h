#pragma once
// LineGrid over the platform grid: columns by name, the current row's
// cells through the grid's columns, the tag from the grid's "Tag" property.

#include "master/items/LineGrid.h"

namespace vrk {
class DataGrid;
}

namespace vrk::master {

class DataGridLinija : public LineGrid
{
public:
    explicit DataGridLinija(DataGrid* grid) : m_grid(grid) {}

    int polozajKolone(const QString& ime) const override;
    QVariant vrednost(const QString& ime) const override;
    bool postaviVrednost(const QString& ime, const QVariant& v) override;
    bool postaviPodnozje(const QString& ime, const QString& tekst) override;
    QString tag() const override;
    void fokus() override;
    int visinaRedaTwips() const override;
    int tekucaKolona() const override;
    void postaviTekucuKolonu(int kolona) override;
    void posaljiPoruku(int poruka) override;

private:
    DataGrid* m_grid;
};

} // namespace vrk::master
