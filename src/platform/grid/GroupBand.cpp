/*
 * Paints captions over column groups from the grid's live header geometry. groupRects turns the
 * groups' column ranges into rectangles, and paintEvent pairs those with the captions. No
 * rectangle is kept between calls, so each repaint reads the widths and hidden columns anew.
 */
#include "platform/grid/GroupBand.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QTableView>

namespace vrk {

GroupBand::GroupBand(DataGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("groupBand"));
}

QSize GroupBand::sizeHint() const { return {100, fontMetrics().height() + 8}; }

QList<QPair<int, QRect>> GroupBand::groupRects() const
{
    QList<QPair<int, QRect>> out;
    QTableView* v = m_grid->view();
    QHeaderView* h = v->horizontalHeader();
    // Section positions count from the viewport's left edge, so the viewport's offset in the view
    // and the view's own x are added: with 20 and 5, a section at 100 lands at 125.
    const int x0 = v->viewport()->geometry().x() + v->geometry().x();
    const auto groups = m_grid->columnGroups();
    for (int g = 0; g < groups.size(); ++g) {
        int left = -1, right = -1;
        for (int c = groups[g].firstColumn; c <= groups[g].lastColumn && c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const int pos = h->sectionViewportPosition(c);
            if (left < 0)
                left = pos;
            // Overwritten by each shown column, so hidden ones at the end add no width.
            right = pos + h->sectionSize(c);
        }
        if (left < 0)
            continue;
        if (g == 0 && m_grid->splitColumn() > 0) {
            // The group kept in place does not scroll.
            right -= left;
            left = 0;
        }
        out.append({g, QRect(x0 + left, 0, right - left, height())});
    }
    return out;
}

void GroupBand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto groups = m_grid->columnGroups();
    // g indexes the full group list, because groupRects may leave groups out.
    for (const auto& [g, r] : groupRects()) {
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.text = groups[g].caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

QWidget* makeGroupBand(DataGrid* grid, QWidget* parent) { return new GroupBand(grid, parent); }

} // namespace vrk
