/*
 * Swaps a grid for a tree of its rows grouped by one column, driven by mouse drags it watches
 * through an event filter. A press on the heading or the chip records where the drag began, and
 * the release decides between groupBy and ungroup. The tree is a copy of the texts made by fill
 * during groupBy, so later changes in the model do not reach it until groupBy runs again.
 */
#include "platform/grid/GroupingArea.h"

#include "platform/grid/DataGrid.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace vrk {

GroupingArea::GroupingArea(DataGrid* grid, const QString& hint, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("GroupingArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QFrame(this);
    m_strip = strip;
    strip->setObjectName(QStringLiteral("GroupingStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QHBoxLayout(strip);
    m_hint = new QLabel(hint, strip);
    m_chip = new QLabel(strip);
    m_chip->setObjectName(QStringLiteral("GroupingChip"));
    m_chip->setFrameShape(QFrame::Box);
    m_chip->hide();
    sl->addWidget(m_chip);
    sl->addWidget(m_hint, 1);
    layout->addWidget(strip);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("GroupingTree"));
    m_tree->hide();
    layout->addWidget(m_tree, 1);
    // A header view gets its mouse events through its viewport, so the filter has to sit there and
    // not on the header itself.
    m_heading = m_grid->view()->horizontalHeader()->viewport();
    m_heading->installEventFilter(this);
    m_chip->installEventFilter(this);
}

bool GroupingArea::over(QWidget* w, const QPoint& global) const
{
    return w->isVisible() && w->rect().contains(w->mapFromGlobal(global));
}

bool GroupingArea::eventFilter(QObject* watched, QEvent* event)
{
    // Only the clicks matter; other events (among them those a heading sends
    // while the grid destroys it) never touch the grid.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const bool heading = m_heading && watched == m_heading.data();
    if (heading || watched == m_chip) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint global = m->globalPosition().toPoint();
        if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            m_start = global;
            // A logical index, which stays right when columns have been moved; a press beyond the
            // last section gives -1, which the release then turns down.
            if (heading)
                m_pressed = m_grid->view()->horizontalHeader()->logicalIndexAt(m->position().toPoint());
            else
                m_chipPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Keeps a plain click from counting as a drag: with a drag distance of 10, moving 6
            // across and 5 up gives 11 and counts.
            const bool dragged = (global - m_start).manhattanLength() >= QApplication::startDragDistance();
            if (heading && m_pressed >= 0 && dragged && over(m_strip, global)) {
                groupBy(m_pressed);
                // Cleared here because the early return skips the common reset below.
                m_pressed = -1;
                return true;
            }
            // The widget that took the press also gets the release, so the chip hears of a drop
            // outside the strip.
            if (!heading && m_chipPressed && dragged && !over(m_strip, global))
                ungroup();
            m_pressed = -1;
            m_chipPressed = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GroupingArea::groupBy(int column)
{
    QAbstractItemModel* model = m_grid->view()->model();
    if (!model || column < 0 || column >= model->columnCount())
        return;
    // The column and the chip's text must be set before fill, which groups by the one and builds
    // its captions from the other.
    m_column = column;
    m_chip->setText(model->headerData(column, Qt::Horizontal).toString());
    m_chip->show();
    m_hint->hide();
    fill();
    m_grid->hide();
    m_tree->show();
}

void GroupingArea::ungroup()
{
    m_column = -1;
    m_chip->hide();
    m_hint->show();
    m_tree->clear();
    m_tree->hide();
    m_grid->show();
}

// One collapsible group per text of the column, in the order of the
// texts, each with its rows in the grid's order.
void GroupingArea::fill()
{
    // Not checked for null here: groupBy has already turned a missing model away.
    QAbstractItemModel* model = m_grid->view()->model();
    m_tree->clear();
    const int columns = model->columnCount();
    QStringList captions;
    for (int c = 0; c < columns; ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    m_tree->setHeaderLabels(captions);
    std::map<QString, QTreeWidgetItem*> groups;
    const int rows = model->rowCount();
    for (int r = 0; r < rows; ++r) {
        if (m_grid->view()->isRowHidden(r))
            continue;
        // Grouping goes by the displayed text, so values shown alike share a group, and cells
        // without a value join those with an empty text.
        const QString key = model->index(r, m_column).data().toString();
        // A reference into the map: a new key starts as null, and the item assigned below is
        // thereby stored for the next row with that text.
        QTreeWidgetItem*& group = groups[key];
        if (!group) {
            group = new QTreeWidgetItem(m_tree);
            group->setFirstColumnSpanned(true);
            // Keeps the bare text with the group, since the visible one becomes a longer caption.
            group->setData(0, Qt::UserRole, key);
        }
        auto* item = new QTreeWidgetItem(group);
        for (int c = 0; c < columns; ++c)
            item->setText(c, model->index(r, c).data().toString());
    }
    // Captions wait until all rows are placed, as the child count is final only then: heading
    // "City", text "North" and three rows give "City: North (3)".
    for (auto& [key, group] : groups)
        group->setText(0, QStringLiteral("%1: %2 (%3)").arg(m_chip->text(), key).arg(group->childCount()));
    m_tree->expandAll();
}

} // namespace vrk
