#pragma once
// The table inside a DataGrid: hands edit starts and keys to the grid so the
// form's events can refuse or take them.

#include <QtWidgets/QTableView>

namespace vrk {

class DataGrid;

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(DataGrid* grid);

    using QTableView::rowViewportPosition;
    using QTableView::columnViewportPosition;
    bool isEditing() const { return state() == EditingState; }
    using QTableView::edit;
    // Closes the cell editor and drops what was typed in it.
    void closeEditorWithoutCommit(QWidget* editor);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Asks the grid's form whether the current cell may move to target.
    bool mayMoveTo(const QModelIndex& target);
    DataGrid* m_grid;
};

} // namespace vrk
