#include "platform/grid/GridView.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace vrk {

GridView::GridView(DataGrid* grid) : QTableView(grid), m_grid(grid) {}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!m_grid->viewEdit(index, int(trigger), event))
        return false;
    return QTableView::edit(index, trigger, event);
}

void GridView::closeEditorWithoutCommit(QWidget* editor)
{
    if (editor && state() == EditingState)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    m_grid->viewKeyPress(event, &handled);
    if (!handled)
        QTableView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    emit m_grid->mouseDown(int(event->button()), int(event->modifiers()), event->position().toPoint());
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid() && !mayMoveTo(target)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Keys and Tab out of an editor all move through here: a refused move
    // answers the cell the cursor already stands on.
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (target.isValid() && !mayMoveTo(target))
        return currentIndex();
    return target;
}

bool GridView::mayMoveTo(const QModelIndex& target)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid() || (target.row() == from.row() && target.column() == from.column()))
        return true;
    bool cancel = false;
    emit m_grid->beforeRowColChange(&cancel);
    return !cancel;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row() || current.column() != previous.column())
        emit m_grid->rowColChanged(previous.row(), previous.column());
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    emit m_grid->scrolled();
}

} // namespace vrk
