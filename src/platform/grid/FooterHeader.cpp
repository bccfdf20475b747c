#include "platform/grid/FooterHeader.h"

#include <QtGui/QPainter>

namespace vrk {

FooterHeader::FooterHeader(QHeaderView* columns, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_columns(columns)
{
    // A click on a footer is the grid's footClick.
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    connect(columns, &QHeaderView::sectionResized, this, [this](int i, int, int size) { resizeSection(i, size); });
    connect(columns, &QHeaderView::sectionMoved, this, [this] { sync(); });
    connect(columns, &QHeaderView::sectionCountChanged, this, [this] { sync(); });
    connect(columns, &QHeaderView::geometriesChanged, this, [this] { sync(); });
}

void FooterHeader::sync()
{
    if (!model())
        return;
    // The columns were laid out again under a model that did not announce
    // it (a grid's columns made after its model was set): the footer reads
    // its sections again, or it would never be laid out nor painted anew.
    if (count() != m_columns->count())
        reset();
    if (count() != m_columns->count()) {
        viewport()->update();
        return;
    }
    for (int i = 0; i < count(); ++i) {
        setSectionHidden(i, m_columns->isSectionHidden(i));
        resizeSection(i, m_columns->sectionSize(i));
        const int visual = m_columns->visualIndex(i);
        if (visualIndex(i) != visual)
            moveSection(visualIndex(i), visual);
    }
    setOffset(m_columns->offset());
    viewport()->update();
}

void FooterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    const QColor back = m_color ? m_color(logicalIndex) : QColor();
    if (back.isValid())
        painter->fillRect(rect, back);
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(palette().color(QPalette::WindowText));
    const QString t = m_text ? m_text(logicalIndex) : QString();
    painter->drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, t);
    painter->restore();
}

} // namespace vrk
