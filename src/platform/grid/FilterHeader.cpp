#include "platform/grid/FilterHeader.h"

#include <QtWidgets/QLineEdit>

namespace vrk {

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::place);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::place);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::rebuild);
}

int FilterHeader::editorHeight() const
{
    return fontMetrics().height() + 8;
}

QSize FilterHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (m_visible)
        s.setHeight(s.height() + editorHeight());
    return s;
}

void FilterHeader::setFilterVisible(bool visible)
{
    if (visible == m_visible)
        return;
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
    while (m_editors.size() > n)
        delete m_editors.takeLast();
    while (m_editors.size() < n) {
        auto* e = new QLineEdit(this);
        const int section = int(m_editors.size());
        e->setObjectName(QStringLiteral("filter%1").arg(section));
        connect(e, &QLineEdit::textEdited, this, [this, section](const QString& t) { emit filterEdited(section, t); });
        m_editors << e;
    }
    place();
}

void FilterHeader::updateGeometries()
{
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
        e->setGeometry(sectionViewportPosition(i), height() - h, sectionSize(i), h);
        e->show();
    }
}

} // namespace vrk
