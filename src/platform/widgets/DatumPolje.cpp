#include "platform/widgets/DatumPolje.h"

#include <QtGui/QKeyEvent>

namespace vrk {

DatumPolje::DatumPolje(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

DatumPolje::DatumPolje(const QDate& date, QWidget* parent) : DatumPolje(parent)
{
    setDate(date);
}

bool DatumPolje::focusNextPrevChild(bool next)
{
    // The date edit's own Tab walks its parts first; here it leaves.
    return QWidget::focusNextPrevChild(next);
}

void DatumPolje::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    const bool bez = m == Qt::NoModifier;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (m & ~Qt::ShiftModifier) == 0) {
        event->accept();
        focusNextPrevChild(event->key() == Qt::Key_Tab && bez);
        return;
    }
    if (bez && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && sectionCount() > 0) {
        const int i = qBound(0, currentSectionIndex() + (event->key() == Qt::Key_Right ? 1 : -1), sectionCount() - 1);
        setSelectedSection(sectionAt(i));
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace vrk
