/*
 * Key presses are sorted in keyPressEvent: plain digits go to kucajCifru, which gathers them in
 * m_cifre until a part is full, then sets the whole date and selects the next part. Other keys
 * drop the digits gathered so far, and what is not handled here goes on to QDateEdit.
 */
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

void DatumPolje::focusInEvent(QFocusEvent* event)
{
    // Digits left half typed on an earlier visit must not join the new ones.
    m_cifre.clear();
    m_dan = 0;
    QDateEdit::focusInEvent(event);
}

void DatumPolje::kucajCifru(QChar c)
{
    Section deo = currentSection();
    if (deo != DaySection && deo != MonthSection && deo != YearSection)
        deo = DaySection;
    // The user moved to another part, so its digits start afresh.
    if (deo != m_deo) {
        m_cifre.clear();
        m_deo = deo;
    }
    m_cifre += c;
    // Day and month need two digits, the year four: 5 waits, 05 is taken.
    if (m_cifre.size() < (deo == YearSection ? 4 : 2)) {
        setSelectedSection(deo);
        return;
    }
    const int v = m_cifre.toInt();
    m_cifre.clear();
    const QDate d = date();
    int dan = d.day();
    int mesec = d.month();
    int godina = d.year();
    if (deo == DaySection)
        dan = v;
    else if (deo == MonthSection)
        mesec = v;
    else
        godina = v;
    // A day the shown month lacks (31 while it is February) waits for the
    // month typed after it.
    if (deo == DaySection)
        m_dan = v;
    else if (deo == MonthSection && m_dan > 0)
        dan = m_dan;
    const QDate prvi(godina, mesec, 1);
    if (!prvi.isValid() || dan < 1 || dan > 31) {
        setSelectedSection(deo);
        return;  // no such month or day: the part takes its digits again
    }
    // Typing 31 while February 2024 is shown gives the 29th and keeps 31 in m_dan; typing 12 next
    // gives 31 December.
    setDate(QDate(godina, mesec, qMin(dan, prvi.daysInMonth())));
    if (deo != DaySection && QDate(godina, mesec, dan).isValid())
        m_dan = 0;
    m_deo = deo == DaySection ? MonthSection : YearSection;
    setSelectedSection(m_deo);
}

void DatumPolje::keyPressEvent(QKeyEvent* event)
{
    // Digits of the numeric keypad carry this modifier and must count as plain ones.
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    const bool bez = m == Qt::NoModifier;
    if (bez && event->text().size() == 1 && event->text().at(0).isDigit()) {
        kucajCifru(event->text().at(0));
        event->accept();
        return;
    }
    m_cifre.clear();
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (m & ~Qt::ShiftModifier) == 0) {
        event->accept();
        // Only a Tab without Shift goes forward.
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
