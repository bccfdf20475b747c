#include "platform/grid/GridView.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"

#include <QtGui/QKeyEvent>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace vrk {

GridView::GridView(DataGrid* grid, QWidget* parent) : QTableView(parent ? parent : grid), m_grid(grid) {}

void GridView::setPartner(GridView* partner, bool fixedPane)
{
    m_partner = partner;
    m_fixed = fixedPane;
    if (!fixedPane)
        placeFixedPane();
}

bool GridView::ownsColumn(int column) const
{
    if (!m_partner)
        return true;
    const bool left = column < m_grid->splitColumn();
    return m_fixed == left;
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && !ownsColumn(index.column())) {
        // The cell lies in the other pane: it is edited there.
        if (hasFocus())
            m_partner->setFocus(Qt::OtherFocusReason);
        return m_partner->edit(index, trigger, event);
    }
    if (!m_grid->viewEdit(index, int(trigger), event))
        return false;
    const bool started = QTableView::edit(index, trigger, event);
    if (started && state() == EditingState)
        m_editing = index;
    return started;
}

void GridView::commitData(QWidget* editor)
{
    // A message the commit shows takes the focus from the editor, whose
    // delegate then hands the same value over again and closes it: that
    // second hand-over is part of this one.
    if (m_committing)
        return;
    m_committing = true;
    m_grid->takeRefusedValue();
    // What was typed, for an editor that keeps it after a refusal: the
    // refused cell is shown again with its old value meanwhile.
    auto* line = qobject_cast<QLineEdit*>(editor);
    m_handedText = line ? line->text() : QString();
    m_handedCursor = line ? line->cursorPosition() : 0;
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    if (delegate)
        delegate->beginHandOver(editor);
    QTableView::commitData(editor);
    m_editorLost = delegate && delegate->endHandOver();
    m_committing = false;
    if (m_resetAfterCommit) {
        m_resetAfterCommit = false;
        QTableView::reset();
    }
    m_grid->cancelAfterCommit();
}

void GridView::reset()
{
    if (m_committing) {
        m_resetAfterCommit = true;
        return;
    }
    QTableView::reset();
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The close asked for by the editor's loss of the focus to a message
    // of the commit still running: the commit decides.
    if (m_committing && hint == QAbstractItemDelegate::NoHint)
        return;
    // A refused value keeps its cell, whatever left it.  Refused as a key
    // handed it over, it stays in its editor, the cursor on its cell, as
    // long as the refusal left the cursor there.
    const bool keyed = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem
                       || hint == QAbstractItemDelegate::SubmitModelCache;
    if (m_editorLost) {
        // Let go of by the view while its value was handed over.
        m_editorLost = false;
        m_grid->takeRefusedValue();
        if (state() == EditingState)
            setState(NoState);
        return;
    }
    if (m_grid->takeRefusedValue() && editor && m_grid->keepsRefusedCell() && state() == EditingState) {
        if (keyed && currentIndex() == editingIndex()) {
            if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != m_handedText) {
                line->setText(m_handedText);
                line->setCursorPosition(m_handedCursor);
            }
            m_grid->holdRefusedCell(editor);
            editor->setFocus();
            return;
        }
        // Left otherwise than by its own key (a click on another cell, on a
        // button, a box or another grid, another window, a move of the
        // cursor): the editor stays open on its cell with the text, so that
        // the line is still being typed for whatever the click does next
        // (the window's close, the navigator's buttons), and once the event
        // that left it is over the keyboard is back in it, unless the user
        // went to another window.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != m_handedText) {
            line->setText(m_handedText);
            line->setCursorPosition(m_handedCursor);
        }
        returnToRefused(editor);
        return;
    }
    // Enter in a cell of the row the new-row line has just added ends the
    // cell, not the row: the row is written when it is left, after the
    // form's checks and the completion it posts itself.
    if (hint == QAbstractItemDelegate::SubmitModelCache && editor && currentIndex().row() == editingIndex().row()
        && m_grid->rowBeingAdded())
        hint = QAbstractItemDelegate::NoHint;
    // Enter in a cell of a row already there writes the row, as it always
    // has, but through the grid's own save of a row: the form's checks and
    // completion before it (numbers, VAT, the operator) and its totals after
    // it, which the model's plain submit would pass by.
    if (hint == QAbstractItemDelegate::SubmitModelCache && editor) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_grid->commitRow();
        return;
    }
    if ((hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem)
        || !m_grid->editorFollowsCursor()) {
        QTableView::closeEditor(editor, hint);
        if (hint == QAbstractItemDelegate::RevertModelCache)
            emit m_grid->editUndone();
        return;
    }
    // Tab out of an editor: the cursor moves on, and the form's handlers of
    // that move may put it on another cell (the first cell of a new line);
    // the next editor opens where the cursor then stands, never on the
    // cell the move first aimed at.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex target = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                          Qt::NoModifier);
    if (!target.isValid())
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
    if (selectionMode() != NoSelection)
        flags = QItemSelectionModel::ClearAndSelect
                | (selectionBehavior() == SelectRows      ? QItemSelectionModel::Rows
                   : selectionBehavior() == SelectColumns ? QItemSelectionModel::Columns
                                                          : QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(target, flags);
    const QModelIndex now = currentIndex();
    if (now.isValid() && (now.flags() & Qt::ItemIsEditable) && !(editTriggers() & CurrentChanged)
        && state() != EditingState)
        edit(now, AllEditTriggers, nullptr);
}

// The window a widget is typed in: its sub-window in the main window's work
// area, else its own window.
static QWidget* prozorOd(QWidget* w)
{
    for (QWidget* x = w; x; x = x->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(x) || x->isWindow())
            return x;
    return nullptr;
}

void GridView::returnToRefused(QWidget* editor)
{
    m_grid->holdRefusedCell(editor);
    GridView* main = m_fixed && m_partner ? m_partner : this;
    main->m_reopening = true;
    main->m_returningTo = editor;
    const QPointer<QWidget> kept(editor);
    const QPointer<GridView> view(this);
    const QPersistentModelIndex at(editingIndex());
    QMetaObject::invokeMethod(
        main,
        [main, view, kept, at] {
            // The control the keyboard leaves now may check what is typed
            // as it is left: it finds the refused value on its way back,
            // already told, not handed over again.
            const auto back = qScopeGuard([main] {
                main->m_reopening = false;
                main->m_returningTo = nullptr;
            });
            // Nothing to come back to when the cell went or can no longer
            // be typed into (the lines were closed meanwhile, the editor
            // dropped).
            if (!kept || !view || !view->isEditing() || view->editingIndex() != QModelIndex(at) || !main->isVisible()
                || !main->isEnabled())
                return;
            // A move of the cursor that left the cell brings it back there.
            if (main->currentIndex() != QModelIndex(at)) {
                QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
                if (main->selectionMode() != NoSelection)
                    flags = QItemSelectionModel::ClearAndSelect
                            | (main->selectionBehavior() == SelectRows      ? QItemSelectionModel::Rows
                               : main->selectionBehavior() == SelectColumns ? QItemSelectionModel::Columns
                                                                            : QItemSelectionModel::NoUpdate);
                main->selectionModel()->setCurrentIndex(at, flags);
            }
            // The user gone to another window finds the cell there, still
            // refused, when coming back; the window's rule holds it.  With
            // no window active (the refusal's box has just gone and its
            // window is not active again yet) the cell is where the keyboard
            // comes back to when it is.
            QWidget* fokus = QApplication::focusWidget();
            if (fokus && prozorOd(fokus) != prozorOd(main))
                return;
            kept->setFocus();
        },
        Qt::QueuedConnection);
}

void GridView::closeEditorWithoutCommit(QWidget* editor)
{
    if (editor && state() == EditingState)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GridView::closeEditorKeepingRow(QWidget* editor)
{
    if (!editor || state() != EditingState)
        return;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    emit m_grid->editUndone();
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    m_grid->viewKeyPress(event, &handled);
    if (handled)
        return;
    m_keyMoved = false;
    QTableView::keyPressEvent(event);
    // The form's handlers of the move may have put the cursor elsewhere
    // (the first cell of a new line) after the key's target was marked:
    // the mark goes where the cursor, and so the typing, is.
    if (m_keyMoved && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        markCurrent();
}

void GridView::markCurrent()
{
    const QModelIndex now = currentIndex();
    if (!now.isValid() || selectionMode() == NoSelection || !selectionModel() || selectionModel()->isSelected(now))
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    else if (selectionBehavior() == SelectColumns)
        flags |= QItemSelectionModel::Columns;
    selectionModel()->select(now, flags);
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The press that left a refused value goes nowhere: the cursor is on
    // its way back to that value's cell.
    // A press on the grid itself brings the keyboard back into that cell's
    // editor at once.
    if (m_reopening || (m_partner && m_partner->m_reopening)) {
        GridView* main = m_fixed && m_partner ? m_partner : this;
        if (main->m_returningTo)
            main->m_returningTo->setFocus();
        event->accept();
        return;
    }
    emit m_grid->mouseDown(int(event->button()), int(event->modifiers()), event->position().toPoint());
    if (redirectClick(event, true))
        return;
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid() && !mayMoveTo(target)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!redirectClick(event, false))
        QTableView::mouseDoubleClickEvent(event);
}

bool GridView::takesCursor(int column) const
{
    if (column < 0 || isColumnHidden(column))
        return false;
    const DataGridColumn* c = column < m_grid->columnCount() ? m_grid->column(column) : nullptr;
    return !c || c->allowFocus();
}

QModelIndex GridView::clickTarget(const QPoint& pos) const
{
    const QModelIndex at = indexAt(pos);
    if (!at.isValid() || takesCursor(at.column()))
        return at;
    // The row is the one clicked; the column stays where the cursor stands,
    // or else is the nearest one that takes it.
    const GridView* main = m_fixed && m_partner ? m_partner : this;
    const QModelIndex now = main->currentIndex();
    if (now.isValid() && main->takesCursor(now.column()))
        return model()->index(at.row(), now.column(), rootIndex());
    const QModelIndex ahead = main->focusableFrom(at, true, false);
    if (ahead.isValid() && ahead.row() == at.row() && main->takesCursor(ahead.column()))
        return ahead;
    const QModelIndex behind = main->focusableFrom(at, false, false);
    if (behind.isValid() && behind.row() == at.row() && main->takesCursor(behind.column()))
        return behind;
    return {};
}

bool GridView::redirectClick(QMouseEvent* event, bool press)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || takesCursor(at.column()))
        return false;
    const QModelIndex target = clickTarget(event->position().toPoint());
    // A list none of whose columns takes the cursor is clicked as ever.
    if (!target.isValid())
        return false;
    event->accept();
    if (!press) {
        // A double click picks the row, as on any other of its cells; the
        // column that takes no cursor is never opened for typing.
        emit doubleClicked(target);
        return true;
    }
    if (!mayMoveTo(target))
        return true;
    QItemSelectionModel::SelectionFlags flags = selectionCommand(target, event);
    if (flags & QItemSelectionModel::Current)
        flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    if (selectionMode() == NoSelection)
        flags = QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(target, flags);
    return true;
}

bool GridView::handOverEditor()
{
    if (!isEditing())
        return true;
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    QWidget* editor = delegate ? delegate->lastEditor() : nullptr;
    if (!editor)
        return true;
    commitData(editor);
    const bool refused = m_grid->takeRefusedValue();
    if (m_editorLost) {
        m_editorLost = false;
        if (state() == EditingState)
            setState(NoState);
        return false;
    }
    if (refused && m_grid->keepsRefusedCell()) {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != m_handedText) {
            line->setText(m_handedText);
            line->setCursorPosition(m_handedCursor);
        }
        m_grid->holdRefusedCell(editor);
        editor->setFocus();
        return false;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The fixed pane hides the right columns: moves go through the main view.
    if (m_fixed && m_partner)
        return m_partner->moveCursor(action, modifiers);
    // Keys and Tab out of an editor all move through here: a refused move
    // answers the cell the cursor already stands on.
    m_keyMoved = true;
    QModelIndex target = QTableView::moveCursor(action, modifiers);
    // Sideways moves pass over the columns that may not take the cursor;
    // Home and End stop on the first and the last column that may.
    if (target.isValid() && target.column() != currentIndex().column()
        && (action == MoveNext || action == MovePrevious || action == MoveLeft || action == MoveRight))
        target = focusableFrom(target, action == MoveNext || action == MoveRight,
                               action == MoveNext || action == MovePrevious);
    else if (target.isValid() && (action == MoveHome || action == MoveEnd) && !takesCursor(target.column()))
        target = focusableFrom(target, action == MoveHome, false);
    if (target.isValid() && !mayMoveTo(target))
        return currentIndex();
    return target;
}

QModelIndex GridView::focusableFrom(const QModelIndex& start, bool forward, bool wrap) const
{
    const QAbstractItemModel* m = model();
    const QHeaderView* h = horizontalHeader();
    if (takesCursor(start.column()))
        return start;
    int row = start.row();
    int visual = h->visualIndex(start.column());
    const int columns = h->count();
    // At most one row further: past it the move would not be the one asked for.
    for (int step = 0; step < 2 * columns; ++step) {
        visual += forward ? 1 : -1;
        if (visual < 0 || visual >= columns) {
            if (!wrap)
                return currentIndex();
            row += forward ? 1 : -1;
            if (row < 0 || row >= m->rowCount(rootIndex()))
                return currentIndex();
            visual = forward ? 0 : columns - 1;
        }
        const int logical = h->logicalIndex(visual);
        if (takesCursor(logical))
            return m->index(row, logical, rootIndex());
    }
    return currentIndex();
}

bool GridView::mayMoveTo(const QModelIndex& target)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid() || (target.row() == from.row() && target.column() == from.column()))
        return true;
    if (!handOverBeforeMove())
        return false;
    bool cancel = false;
    emit m_grid->beforeRowColChange(&cancel);
    if (cancel)
        m_moveRefused = true;
    return !cancel;
}

bool GridView::handOverBeforeMove()
{
    if (m_committing || state() != EditingState || !m_editing.isValid())
        return true;
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    QWidget* editor = delegate ? delegate->lastEditor() : nullptr;
    if (!editor)
        return true;
    // A grid that lets a refusal go keeps its old way (the value handed
    // over as the cursor leaves), unless the text cannot be the column's.
    if (!m_grid->keepRefusedRow() && delegate->fits(editor, m_editing))
        return true;
    commitData(editor);
    // The row went while its value was handed over: nothing to keep.
    if (m_editorLost) {
        m_editorLost = false;
        m_grid->takeRefusedValue();
        if (state() == EditingState)
            setState(NoState);
        return true;
    }
    if (!m_grid->takeRefusedValue() || !m_grid->keepsRefusedCell())
        return true;
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != m_handedText) {
        line->setText(m_handedText);
        line->setCursorPosition(m_handedCursor);
    }
    m_grid->holdRefusedCell(editor);
    editor->setFocus();
    m_moveRefused = true;
    return false;
}

bool GridView::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab move from cell to cell; a move the form refused
    // keeps the cursor, and the keyboard with it, in the grid instead of
    // letting the focus go on to the next control.
    if (!tabKeyNavigation() || !isVisible() || !isEnabled() || !viewport()->isEnabled())
        return QTableView::focusNextPrevChild(next);
    m_moveRefused = false;
    if (m_partner)
        m_partner->m_moveRefused = false;
    QKeyEvent event(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
    keyPressEvent(&event);
    if (event.isAccepted() || m_moveRefused || (m_partner && m_partner->m_moveRefused))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Both panes share the current cell; the main view reports its moves.
    if (!m_fixed && (current.row() != previous.row() || current.column() != previous.column()))
        emit m_grid->rowColChanged(previous.row(), previous.column());
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (!m_fixed)
        emit m_grid->scrolled();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (m_fixed)
        return; // rows follow the main view's scroll bar
    if (!m_partner || !m_partner->isVisible() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* bar = horizontalScrollBar();
    const int sideways = bar->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < m_grid->splitColumn()) {
        bar->setValue(sideways); // a fixed cell needs only its row shown
        return;
    }
    // A right cell must not end up under the fixed pane.
    const int covered = m_partner->width();
    const int left = visualRect(index).left();
    if (left < covered)
        bar->setValue(bar->value() - (covered - left));
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_fixed)
        placeFixedPane();
}

void GridView::placeFixedPane()
{
    if (!m_partner || m_fixed)
        return;
    if (!m_partner->isVisibleTo(this))
        return;
    int width = 0;
    for (int c = 0; c < std::min(m_grid->splitColumn(), model() ? model()->columnCount() : 0); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    const int frame = frameWidth();
    const int head = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    m_partner->horizontalHeader()->setFixedHeight(std::max(1, head));
    const int rowHeads = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    m_partner->setGeometry(frame + rowHeads, frame, width, viewport()->height() + head);
}

} // namespace vrk
