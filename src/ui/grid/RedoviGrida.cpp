#include "ui/grid/RedoviGrida.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QAbstractItemModel>

namespace vrk::grid {

QList<int> vidljiveKolone(const DataGrid* grid)
{
    QList<int> vidljive;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c)->isVisible())
            vidljive << c;
    return vidljive;
}

std::vector<QVariant> redGrida(const DataGrid* grid, int red, const QList<int>& kolone,
                               const std::vector<bool>& kaoTekst)
{
    const QAbstractItemModel* m = grid->viewModel();
    std::vector<QVariant> vrednosti;
    vrednosti.reserve(size_t(kolone.size()));
    for (int i = 0; i < kolone.size(); ++i) {
        const QModelIndex ix = m->index(red, kolone[i]);
        if (size_t(i) < kaoTekst.size() && kaoTekst[size_t(i)])
            vrednosti.push_back(m->data(ix, Qt::DisplayRole).toString());
        else
            vrednosti.push_back(m->data(ix, Qt::EditRole));
    }
    return vrednosti;
}

std::vector<std::vector<QVariant>> redoviGrida(const DataGrid* grid, const QList<int>& kolone,
                                               const std::vector<bool>& kaoTekst)
{
    const int redova = grid->viewModel() ? grid->rowCount() : 0;
    std::vector<std::vector<QVariant>> redovi;
    redovi.reserve(size_t(redova));
    for (int r = 0; r < redova; ++r)
        redovi.push_back(redGrida(grid, r, kolone, kaoTekst));
    return redovi;
}

} // namespace vrk::grid
