#pragma once
// The table inside a DataGrid: hands edit starts and keys to the grid so the
// form's events can refuse or take them.

#include <QtCore/QPointer>
#include <QtWidgets/QTableView>

namespace vrk {

class DataGrid;

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(DataGrid* grid, QWidget* parent = nullptr);

    // Two panes: the fixed left pane is a second view over the same rows,
    // laid over the left columns of the main one.  Each view edits the
    // columns of its own pane and hands the others to its partner; cursor
    // moves are the main view's, across both panes.
    void setPartner(GridView* partner, bool fixedPane);
    GridView* partner() const { return m_partner; }
    bool isFixedPane() const { return m_fixed; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    using QTableView::rowViewportPosition;
    using QTableView::columnViewportPosition;
    bool isEditing() const { return state() == EditingState; }
    using QTableView::edit;
    // Closes the cell editor and drops what was typed in it.
    void closeEditorWithoutCommit(QWidget* editor);
    // Closes the editor without handing its text over, the row untouched.
    void closeEditorKeepingRow(QWidget* editor);
    // The cell the open editor edits (invalid when none is open).
    QModelIndex editingIndex() const { return isEditing() ? QModelIndex(m_editing) : QModelIndex(); }
    // Hands the open editor's value to the row, through the column's
    // checks, and closes the editor; a refused value keeps it open with
    // what was typed, and the answer is false.
    bool handOverEditor();
    // A refused value's cell is about to take its editor back.
    bool refusedOnItsWayBack() const { return m_reopening; }
    // A value is being handed over from its editor (its refusal's message
    // may be on screen meanwhile).
    bool isCommitting() const { return m_committing; }
    // The mark (the selection) moves to the cell the cursor stands on,
    // unless that cell is marked already.
    void markCurrent();
    // The cell a click at pos goes to: a column that takes no cursor hands
    // the click to the row's cell in the current column (or the nearest one
    // that takes the cursor); invalid when no column of the row does.
    QModelIndex clickTarget(const QPoint& pos) const;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

public slots:
    // Rows read anew while a value is being handed over (its refusal's
    // message lets timers run) wait for the hand-over to end: the editor it
    // works on lives through it.
    void reset() override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Asks the grid's form whether the current cell may move to target.
    bool mayMoveTo(const QModelIndex& target);
    // Hands the open editor's value over before the cursor leaves its cell
    // when a refusal would keep it there; false when it was refused.
    bool handOverBeforeMove();
    // Whether the cursor may stand in the column (shown and not barred
    // from the focus by the form).
    bool takesCursor(int column) const;
    // The first cell from start on, in the direction of the move, whose
    // column may take the cursor; wrap lets it go on to the next row.
    QModelIndex focusableFrom(const QModelIndex& start, bool forward, bool wrap) const;
    // A mouse event moved to the cell a click goes to.
    bool redirectClick(QMouseEvent* event, bool press);
    bool ownsColumn(int column) const;
    // Lays the fixed pane over the main view's left columns.
    void placeFixedPane();
    // Brings the keyboard back into the editor of a cell whose value was
    // refused when the cell was left otherwise than by its own key, once
    // the current event is over.
    void returnToRefused(QWidget* editor);
    DataGrid* m_grid;
    GridView* m_partner = nullptr;
    bool m_fixed = false;
    QPersistentModelIndex m_editing;
    // The form refused the last move asked for.
    bool m_moveRefused = false;
    // The text of the editor last handed over, and where its cursor stood.
    QString m_handedText;
    int m_handedCursor = 0;
    // A value is being handed over from an editor.
    bool m_committing = false;
    // The view let go of the editor while its value was handed over.
    bool m_editorLost = false;
    bool m_resetAfterCommit = false;
    // The keyboard is on its way back to a refused value's cell, in this
    // editor.
    bool m_reopening = false;
    QPointer<QWidget> m_returningTo;
    // The key being handled asked for a move of the cursor.
    bool m_keyMoved = false;
};

} // namespace vrk
