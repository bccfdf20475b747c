/*
 * Draws a horizontal header whose captions can wrap over several lines, with an optional strip of
 * line edits below them, one per section. The editors are children of the header, listed by
 * logical section number; rebuild matches their number to the sections and place lays them out.
 * sizeHint, the viewport margin and place all take the strip's height from editorHeight, so the
 * three agree.
 */
#include "platform/grid/FilterHeader.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionHeader>

namespace vrk {

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // A header created by hand starts with sections that do not react to clicks.
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::place);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::place);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::rebuild);
}

int FilterHeader::editorHeight() const
{
    return fontMetrics().height() + 8;
}

int FilterHeader::captionLines() const
{
    // Looked up on each call, so a change of the grid's head lines needs no notice here; a header
    // outside a grid has one line.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* g = qobject_cast<DataGrid*>(p))
            return std::max(1, g->headLines());
    return 1;
}

int FilterHeader::captionWidth(int logicalIndex) const
{
    if (!model() || logicalIndex < 0 || logicalIndex >= count())
        return 0;
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (caption.trimmed().isEmpty())
        return 0;
    const int jedanRed = QHeaderView::sectionSizeFromContents(logicalIndex).width();
    const int redova = captionLines();
    if (redova < 2)
        return jedanRed;
    // Wrapped as paintSection draws it: inside the section less 2 pixels
    // each side, word by word.  The narrowest width whose wrap takes no more
    // than the lines given and splits no word.
    const QFontMetrics fm(font());
    // Word wrap does not break inside a word, so a word too long for the width makes the rectangle
    // wider than allowed and the width test fails.
    const auto stane = [&](int sirina) {
        const QRect r = fm.boundingRect(QRect(0, 0, sirina - 4, 1 << 16), Qt::AlignCenter | Qt::TextWordWrap, caption);
        return r.width() <= sirina - 4 && r.height() <= redova * fm.lineSpacing();
    };
    int dole = 5, gore = std::max(jedanRed, fm.horizontalAdvance(caption) + 4);
    // Even the widest try can fail, for instance when the caption has more line breaks of its own
    // than lines given; the one-line width then stands.
    if (!stane(gore))
        return jedanRed;
    // Halving search in which gore always fits and every width below dole is taken as too narrow.
    // From 5 and 101 the first try is 53: if it fits gore becomes 53, otherwise dole becomes 54.
    while (dole < gore) {
        const int sredina = (dole + gore) / 2;
        if (stane(sredina))
            gore = sredina;
        else
            dole = sredina + 1;
    }
    return std::min(gore, jedanRed);
}

QSize FilterHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Two lines with a spacing of 16 need 2 * 16 + 6 = 38 pixels. The editor strip is added after
    // the maximum, so it never eats into the captions.
    if (const int n = captionLines(); n > 1)
        s.setHeight(std::max(s.height(), n * fontMetrics().lineSpacing() + 6));
    if (m_visible)
        s.setHeight(s.height() + editorHeight());
    return s;
}

void FilterHeader::setFilterVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Set before rebuild, which reads it to decide how many editors there should be. Switching the
    // strip off deletes the editors along with their texts.
    m_visible = visible;
    rebuild();
    updateGeometries();
    // The view lays itself out again for the taller header.
    if (parentWidget())
        QMetaObject::invokeMethod(parentWidget(), "updateGeometries", Qt::DirectConnection);
}

QString FilterHeader::filterText(int section) const
{
    return section >= 0 && section < m_editors.size() ? m_editors.at(section)->text() : QString();
}

void FilterHeader::setFilterText(int section, const QString& text)
{
    // Equal text is left alone because setText would move the cursor to the end while the user
    // types.
    if (section >= 0 && section < m_editors.size() && m_editors.at(section)->text() != text)
        m_editors.at(section)->setText(text);
}

QLineEdit* FilterHeader::editor(int section) const
{
    return section >= 0 && section < m_editors.size() ? m_editors.at(section) : nullptr;
}

void FilterHeader::rebuild()
{
    const int n = m_visible ? count() : 0;
    // Removed from the end, so the section numbers captured by the remaining editors stay true and
    // their texts survive.
    while (m_editors.size() > n)
        delete m_editors.takeLast();
    while (m_editors.size() < n) {
        auto* e = new QLineEdit(this);
        const int section = int(m_editors.size());
        e->setObjectName(QStringLiteral("filter%1").arg(section));
        // textEdited fires for the user's typing only, so setFilterText does not come back as
        // filterEdited.
        connect(e, &QLineEdit::textEdited, this, [this, section](const QString& t) { emit filterEdited(section, t); });
        m_editors << e;
    }
    place();
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (captionLines() < 2 || !model()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The section as the style draws it, then its caption wrapped at word
    // boundaries inside it.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.orientation = orientation();
    painter->save();
    // Draws the section without its label, which is drawn below with wrapping.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant boja = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->setPen(boja.canConvert<QColor>() ? boja.value<QColor>() : palette().color(QPalette::ButtonText));
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    painter->setFont(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    painter->drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter->restore();
}

void FilterHeader::updateGeometries()
{
    // The bottom margin shortens the viewport, so sections are laid out and painted above the
    // editors.
    setViewportMargins(0, 0, 0, m_visible ? editorHeight() : 0);
    QHeaderView::updateGeometries();
    place();
}

void FilterHeader::place()
{
    const int h = editorHeight();
    for (int i = 0; i < m_editors.size(); ++i) {
        QLineEdit* e = m_editors.at(i);
        if (isSectionHidden(i)) {
            e->hide();
            continue;
        }
        // Uses the position on screen, so an editor follows its section when sections are moved.
        e->setGeometry(sectionViewportPosition(i), height() - h, sectionSize(i), h);
        // Needed for new editors too: a child added to a parent already on screen stays hidden
        // until shown.
        e->show();
    }
}

} // namespace vrk
