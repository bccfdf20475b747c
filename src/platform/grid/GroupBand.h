#pragma once
// The band of group captions over a grid's column headings: each group's
// caption stands over the columns the group shows, following their widths
// and the sideways scrolling (a group kept in place does not scroll).

#include <QtWidgets/QWidget>

namespace vrk {

class DataGrid;

class GroupBand : public QWidget
{
    Q_OBJECT
public:
    GroupBand(DataGrid* grid, QWidget* parent);
    QSize sizeHint() const override;
    // Where each shown group stands, in the band's coordinates.
    QList<QPair<int, QRect>> groupRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid* m_grid;
};

QWidget* makeGroupBand(DataGrid* grid, QWidget* parent);

} // namespace vrk
