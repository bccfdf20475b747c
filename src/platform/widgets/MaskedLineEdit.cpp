/*
 * Keeps the text of a masked box in an InputMask and shows it through the line edit. Typing,
 * pasting, deleting and setValue change the mask object first, then refresh copies its display
 * text into the box and places the caret. Text put in with plain setText while a mask is set
 * bypasses that object and is overwritten by the next refresh, so callers go through setValue or
 * insertTyped. With an empty mask the methods hand over to QLineEdit.
 */
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/InputMask.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace vrk {

MaskedLineEdit::MaskedLineEdit(QWidget* parent)
    : QLineEdit(parent), m_mask(std::make_unique<InputMask>())
{
}

// Defined here, where InputMask is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
MaskedLineEdit::~MaskedLineEdit() = default;

void MaskedLineEdit::setMask(const QString& mask)
{
    m_mask->setMask(mask);
    // Drag and drop would bypass the character checks.
    setAcceptDrops(m_mask->isEmpty());
    if (m_mask->isEmpty())
        QLineEdit::setText(QString());
    else
        refresh(0);
}

QString MaskedLineEdit::mask() const { return m_mask->mask(); }
void MaskedLineEdit::setPromptChar(QChar c)
{
    m_mask->setPromptChar(c);
    if (!m_mask->isEmpty())
        refresh(cursorPosition());
}
QChar MaskedLineEdit::promptChar() const { return m_mask->promptChar(); }
void MaskedLineEdit::setPromptInclude(bool include) { m_promptInclude = include; }
bool MaskedLineEdit::promptInclude() const { return m_promptInclude; }

QString MaskedLineEdit::value() const
{
    if (m_mask->isEmpty())
        return text();
    return m_promptInclude ? m_mask->displayText() : m_mask->textWithoutPrompts();
}

QString MaskedLineEdit::clipText() const
{
    return m_mask->isEmpty() ? text() : m_mask->clipText();
}

bool MaskedLineEdit::setValue(const QString& value)
{
    if (m_mask->isEmpty()) {
        QLineEdit::setText(value);
        return true;
    }
    m_mask->clearAll();
    bool all = true;
    // Prompt characters in the value stand for empty placeholders.
    int pos = 0;
    for (const QChar c : value) {
        // A prompt character skips its placeholder instead of being typed: with prompt "_" and
        // placeholders from the start, "__5" leaves positions 0 and 1 empty and types the 5 at 2.
        // On a literal's position it is typed like any other character.
        if (c == m_mask->promptChar() && !m_mask->isLiteral(pos)) {
            ++pos;
            continue;
        }
        const int next = m_mask->type(c, pos);
        if (next < 0) {
            all = false;
            break;
        }
        pos = next;
    }
    refresh(pos);
    return all;
}

bool MaskedLineEdit::insertTyped(const QString& typed)
{
    if (m_mask->isEmpty()) {
        const int before = maxLength();
        insert(typed);
        return text().size() <= before;
    }
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        // The selection is emptied before typing and stays emptied even when the first typed
        // character is then refused. Positions in the box and in the mask are the same, so the
        // selection's bounds serve for both.
        m_mask->clear(pos, pos + int(selectedText().size()));
    }
    bool all = true;
    pos = m_mask->typeText(typed, pos, &all);
    refresh(pos, true);
    if (!all)
        QApplication::beep();
    return all;
}

// Brings the box in line with the mask after a change. setText moves the caret to the end and does
// not emit textEdited, so the caret is set afterwards and the signal is sent by hand, just for a
// user's edit that changed the text; setValue and setMask stay silent there.
void MaskedLineEdit::refresh(int caret, bool byUser)
{
    const QString shown = m_mask->displayText();
    const bool changed = shown != text();
    if (changed)
        QLineEdit::setText(shown);
    setCursorPosition(std::clamp(caret, 0, int(shown.size())));
    if (changed && byUser)
        emit textEdited(shown);
}

void MaskedLineEdit::removeSelectionOrChar(bool backwards)
{
    if (hasSelectedText()) {
        const int from = selectionStart();
        m_mask->clear(from, from + int(selectedText().size()));
        refresh(from, true);
        return;
    }
    const int pos = cursorPosition();
    // Backspace and Delete act on the nearest placeholder, and a negative slot means there is none
    // that way. For slot 3, Backspace leaves the caret at 3, so that the next one goes further
    // back, and Delete leaves it at 4.
    const int slot = backwards ? m_mask->previousPlaceholder(pos) : m_mask->nextPlaceholder(pos);
    if (slot < 0)
        return;
    m_mask->clear(slot, slot + 1);
    refresh(backwards ? slot : slot + 1, true);
}

void MaskedLineEdit::pasteChecked()
{
    if (isReadOnly())
        return;
    insertTyped(QGuiApplication::clipboard()->text());
}

void MaskedLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_mask->isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteChecked();
        return;
    }
    if (event == QKeySequence::Cut) {
        copy();
        removeSelectionOrChar(false);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace: removeSelectionOrChar(true); return;
    case Qt::Key_Delete: removeSelectionOrChar(false); return;
    default: break;
    }
    const QString t = event->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    // Printable text must not reach QLineEdit, which would insert it without asking the mask. Keys
    // held with Ctrl or Meta are left out, so that shortcuts such as copy still work.
    if (printable) {
        insertTyped(t);
        return;
    }
    // Moves, selection, copy, Enter and Tab behave as in any line edit.
    QLineEdit::keyPressEvent(event);
}

void MaskedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_mask->isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // An input method's finished text takes the same checked way as typed keys. Text still being
    // composed is not shown, since the base class never gets the event.
    if (!event->commitString().isEmpty())
        insertTyped(event->commitString());
    event->accept();
}

void MaskedLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_mask->isEmpty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The standard menu's Paste and Cut would put text in unchecked.
    QMenu menu(this);
    QAction* copyAct = menu.addAction(tr("Kopiraj"), this, &QLineEdit::copy);
    copyAct->setEnabled(hasSelectedText());
    QAction* pasteAct = menu.addAction(tr("Nalepi"), this, [this] { pasteChecked(); });
    pasteAct->setEnabled(!isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
    menu.exec(event->globalPos());
}

} // namespace vrk
