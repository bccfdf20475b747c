#pragma once
// The grouping area over a grid: a column heading dragged onto it groups
// the rows the grid shows by that column's text, as collapsible groups in
// place of the table; the column's chip dragged off the area again (onto
// the rows) brings the table back.  The grid itself is left as it is: the
// area watches its heading and reads the shown rows.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QTreeWidget;

namespace vrk {

class DataGrid;

class GroupingArea : public QWidget
{
    Q_OBJECT
public:
    GroupingArea(DataGrid* grid, const QString& hint, QWidget* parent);
    // The grid column the rows are grouped by, -1 when none.
    int groupedColumn() const { return m_column; }
    void groupBy(int column);
    void ungroup();
    QLabel* chip() const { return m_chip; }
    QTreeWidget* groups() const { return m_tree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool over(QWidget* w, const QPoint& global) const;
    void fill();

    DataGrid* m_grid;
    QPointer<QWidget> m_heading;
    QWidget* m_strip;
    QLabel* m_hint;
    QLabel* m_chip;
    QTreeWidget* m_tree;
    int m_column = -1;
    int m_pressed = -1;
    QPoint m_start;
    bool m_chipPressed = false;
};

} // namespace vrk
