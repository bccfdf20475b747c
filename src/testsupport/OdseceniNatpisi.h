#pragma once
// Grid column captions cut short on screen, as a layout check reports them.

#include "platform/grid/DataGrid.h"
#include "platform/grid/FilterHeader.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

namespace vrk::test {

// The column captions of a grid's heading that the user cannot read whole:
// neither on one line inside the section's margins nor, where the grid has
// two or more head lines, wrapped at words onto those lines.
inline QStringList odseceniNatpisi(const QAbstractItemView* v)
{
    QStringList out;
    const QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(v))
        h = t->horizontalHeader();
    else if (auto* t = qobject_cast<const QTreeView*>(v))
        h = t->header();
    if (!h || !h->isVisibleTo(v) || !h->model())
        return out;
    // Only the grid's own heading wraps its captions; any other draws them
    // on one line.
    auto* fh = qobject_cast<const vrk::FilterHeader*>(h);
    const int redova = fh ? fh->captionLines() : 1;
    const int margina = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        const int sirina = h->sectionSize(i);
        if (h->isSectionHidden(i) || sirina <= 0)
            continue;
        const QString natpis = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (natpis.trimmed().isEmpty())
            continue;
        const QVariant f = h->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics fm(f.canConvert<QFont>() ? f.value<QFont>() : h->font());
        if (fm.horizontalAdvance(natpis) + 2 * margina <= sirina)
            continue;
        if (redova >= 2) {
            const QRect r = fm.boundingRect(QRect(0, 0, sirina - 4, 1 << 16), Qt::AlignCenter | Qt::TextWordWrap,
                                            natpis);
            if (r.width() <= sirina - 4 && r.height() <= redova * fm.lineSpacing() && r.height() + 2 <= h->height())
                continue;
        }
        out << QStringLiteral("\"%1\" (%2 px u koloni od %3)")
                   .arg(natpis)
                   .arg(fm.horizontalAdvance(natpis) + 2 * margina)
                   .arg(sirina);
    }
    return out;
}

// Every visible grid of a window with its cut captions, one line each:
// "grid: \"caption\" (...)".
inline QStringList odseceniNatpisiProzora(QWidget* prozor)
{
    QStringList out;
    for (QAbstractItemView* v : prozor->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(prozor))
            continue;
        const QWidget* mreza = vrk::DataGrid::fromWidget(v);
        const QString ime = (mreza ? mreza : v)->objectName();
        for (const QString& n : odseceniNatpisi(v))
            out << ime + QStringLiteral(": ") + n;
    }
    return out;
}

} // namespace vrk::test
