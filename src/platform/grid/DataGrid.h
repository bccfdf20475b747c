#pragma once
// The data grid of list and document forms: a table over any item model (a
// recordset's model or an ArrayModel) with its own columns (caption, data
// field, width in twips, format, edit mask, alignment, visible, locked,
// footer, value list), a filter bar, allow add/update/delete switches, a
// single-record view, row selection by bookmarks and the events the forms
// handle.  Forms name it "grid" or "grdStavke" (objectName).

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <algorithm>
#include <memory>

class QAbstractItemModel;
class QTableView;
class QKeyEvent;

namespace vrk {

class DataGridColumn;

class DataGrid : public QFrame
{
    Q_OBJECT
public:
    // The error number of text that does not fit its column: the cell keeps
    // it in its editor, and the row is no worse than before it was typed.
    static constexpr int ErrUnfitValue = 13;

    enum MultiSelect { MultiSelectNone = 0, MultiSelectSimple = 1, MultiSelectExtended = 2 };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The model shown (not owned).  A grid without columns of its own gets
    // one column per model field.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    QTableView* view() const;
    // The model the view shows (grid columns, new-row line).
    QAbstractItemModel* viewModel() const;
    // The grid that w is part of (the grid itself, its view, an editor ...).
    static DataGrid* fromWidget(QWidget* w);

    // The title shown above the rows (and printed over them); empty: none.
    QString caption() const;
    void setCaption(const QString& caption);

    // Selects the rows at once (replacing the selection), for long lists.
    void selectRows(const QList<int>& rows);

    // Columns.
    int columnCount() const;
    DataGridColumn* column(int index) const;
    // By name, data field or caption (case-insensitive); nullptr if none.
    DataGridColumn* column(const QString& name) const;
    DataGridColumn* addColumn(const QString& caption, const QString& dataField = QString());
    DataGridColumn* insertColumn(int index, const QString& caption, const QString& dataField = QString());
    void removeColumn(int index);
    void clearColumns();
    // One column per model field, replacing the grid's columns.
    void retrieveFields();
    // Sizes every column to the values of the rows shown.
    void autoSizeColumns();
    void autoSizeColumn(int index);

    // Rows: the model's rows; the new-row line (while adding is allowed) is
    // row rowCount().
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    int currentColumn() const;
    void setCurrentColumn(int column);
    bool isNewRowCurrent() const;
    void moveFirst();
    void moveLast();
    // The bookmark of a row (the model's bookmark role, else the row number).
    QVariant bookmark(int row) const;
    int rowOfBookmark(const QVariant& bookmark) const;

    // Geometry in the grid's own coordinates, for boxes laid over cells.
    QRect cellRect(int row, int column) const;
    int rowHeight() const;
    // Top of the first row shown and the first row shown.
    int firstVisibleRow() const;

    // Two panes: the first `count` columns form a left pane that stays in
    // place while the right one scrolls sideways (0: a single pane).
    void setSplitColumn(int count);
    int splitColumn() const;
    // The pane of the current cell (0 left, 1 right).  Choosing a pane puts
    // the current cell on that pane's first shown column, or keeps it where
    // it is when it already stands in that pane.
    int currentSplit() const;
    void setCurrentSplit(int split);

    // Column groups: runs of adjacent columns under a band of captions.  A
    // group is sized by a number of columns (it shows its columns at their
    // own widths) or by a weight: the width the counted groups leave is
    // shared among the weighted ones by weight, their last shown column
    // stretching to fill the share.  Size 0 (no columns and no weight)
    // collapses a group: its columns are out of sight though they stay in
    // it.  fixedFirst keeps the first group in place while the rest scroll.
    // Tab moves on across the groups as across columns.
    struct ColumnGroup
    {
        QString caption;
        int firstColumn = 0;
        int lastColumn = -1;
        int columns = 0;
        int weight = 0;
        bool collapsed() const { return columns <= 0 && weight <= 0; }
    };
    void setColumnGroups(const QList<ColumnGroup>& groups, bool fixedFirst = false);
    QList<ColumnGroup> columnGroups() const;
    // The group holding the column, -1 when none does.
    int groupOfColumn(int column) const;
    // Width in pixels that a group takes on screen (0 when collapsed or
    // without a shown column).
    int groupWidth(int group) const;

    // Selection.
    void setMultiSelect(int mode);
    int multiSelect() const;
    QList<int> selectedRows() const;
    QVariantList selectedBookmarks() const;
    // The same bookmarks in the order the rows were selected, as a
    // selection collection keeps them.
    QVariantList selBookmarks() const;
    void selectRow(int row, bool add = true);
    void clearSelection();
    // First and last selected column, -1 when none; whether a range of
    // cells (more than one, not whole rows) is selected.
    int selStartColumn() const;
    int selEndColumn() const;
    bool hasRangeSelection() const;

    // Switches.
    void setAllowAddNew(bool allow);
    bool allowAddNew() const;
    void setAllowUpdate(bool allow);
    bool allowUpdate() const;
    void setAllowDelete(bool allow);
    bool allowDelete() const;

    // How the table is drawn: 0 flat, 1 sunken 3-D, 2 sunken 3-D as well,
    // 3 in the style of the desktop theme.  Only the table's frame differs.
    enum Appearance { AppearanceFlat = 0, Appearance3D = 1, Appearance3DTrack = 2, AppearanceThemed = 3 };
    void setAppearance(int appearance);
    int appearance() const;

    // Filter bar: one text per column; filterChanged(column) on each change.
    void setFilterBar(bool show);
    bool filterBar() const;
    void clearFilterTexts();
    // Footer row with every column's footer text.
    void setColumnFooters(bool show);
    bool columnFooters() const;
    // Lines of text the heading and the footer row are made for (printed
    // tables give those rows the same height).
    int headLines() const { return m_headLines; }
    // Columns are widened again for captions that now wrap.
    void setHeadLines(int lines);
    int footLines() const { return m_footLines; }
    void setFootLines(int lines) { m_footLines = std::max(0, lines); }

    // Single-record view: the current row shown field under field.
    void setRecordView(bool on);
    bool isRecordView() const;
    // Width of the values in the record view, twips.
    void setRecordViewValueWidth(int twips);

    // Editing state of the current row.
    bool isEditing() const;
    // The current row holds changes not yet written (submitted).
    bool isRowChanged() const;
    // Puts the current cell into editing.
    void editCurrentCell();
    // Ends cell editing and drops what was typed; reverts the row's unsaved
    // changes in the model.
    void cancelEdit();
    // Ends cell editing and drops only what was typed into that cell: the
    // row keeps the cells it had taken, still to be written or dropped.
    void cancelCellEdit();
    // Writes the current row's changes (the model's submit) after
    // beforeUpdate; false when they were dropped or refused.
    bool commitRow();
    // Writes what is being typed before the lines are closed: the open cell
    // editor's value (through the column's checks), the completion the form
    // posted for it, then the row through commitRow.  False, with the
    // keyboard back in the grid, when any of them refused; the refusal is
    // what the form or the grid showed.
    bool commitPendingEdit();
    // Something typed is not written yet: a cell in its editor, a changed
    // row, or a new row being added.
    bool hasPendingLine() const;
    // A row whose write the form refused in beforeUpdate keeps what was
    // typed and stays current (the cursor comes back to it) instead of
    // going back to what it held.  So does a cell: a value refused by
    // beforeColUpdate keeps its editor open on its cell, with the text,
    // whatever handed it over (Tab, Shift+Tab, Enter, a click on another
    // cell or control, another window); text that does not fit the column
    // is kept so in every grid.  The keyboard comes back to the cell after
    // a click in its window, and the window does not close over the value
    // until it is mended or undone (Esc).
    void setKeepRefusedRow(bool keep);
    // A grid over a table writes the row being typed when its window
    // closes, as leaving the row writes it; a form that puts its own
    // question about it at its close switches that off.
    void setWritesRowAtClose(bool write);
    bool writesRowAtClose() const;
    // The cell editor goes where the form's handlers put the cursor: after
    // Tab the next editor opens on the cell the cursor then stands on, and
    // an editor left on another cell by a move of the cursor is closed.
    void setEditorFollowsCursor(bool follow);
    bool editorFollowsCursor() const;
    bool keepRefusedRow() const;
    // Deletes the current row (or the selected rows) after beforeDelete.
    bool deleteCurrentRow();

    // Queues message for the form: postEvent(message) fires once the
    // current event has been handled.
    void postMessage(int message);

    // Called by the column objects.
    void columnChanged(DataGridColumn* column, bool data, bool header);

signals:
    // A cell is about to go into editing; key is the character that started
    // it (0 for none).  Setting *cancel keeps it out of editing.
    void beforeColEdit(int column, int key, bool* cancel);
    // A row (or the selected rows) is about to be deleted by the user.
    void beforeDelete(bool* cancel);
    void afterDelete();
    void afterColUpdate(int column);
    // A cell's new value is about to be stored (typed, picked or ticked);
    // setting *cancel keeps the old value in the cell.
    void beforeColUpdate(int column, const QVariant& oldValue, const QVariant& newValue, bool* cancel);
    // A row's changes are about to be written; setting *cancel drops them
    // (the row goes back to what it held).
    void beforeUpdate(bool* cancel);
    // A row's changes were written.
    void afterUpdate();
    // The model refused a value or a row; sqlState is what the database
    // reported ("23000" a duplicate key, a duplicate also comes as number
    // 2601), empty when the refusal was not the database's.  *showMessage
    // false keeps the grid's own message from showing.
    void error(int number, bool* showMessage, const QString& sqlState = QString());
    // The first value typed on the new-row line has added a row, which is
    // now the current row; the typed value is stored after the handlers, so
    // they may give the new row's other cells their starting values.
    void newRowStarted();
    // The focus went from the grid (its table or a cell editor) to another
    // control of the same window.
    void lostFocus();
    // What was typed in a cell was undone (Esc in its editor, or the edit
    // cancelled): the cell keeps its old value.
    void editUndone();
    // The value of an unbound column (one whose data field names no model
    // field) in a row, asked for whenever it is shown; *value starts empty.
    void unboundColumnFetch(int row, int column, QVariant* value);
    void contextMenuRequested(const QPoint& globalPos);
    void mouseDown(int button, int modifiers, const QPoint& pos);
    // The user is about to move the current cell (keys, Tab out of an
    // editor, a click on another cell); setting *cancel keeps it where it is.
    void beforeRowColChange(bool* cancel);
    void rowColChanged(int lastRow, int lastColumn);
    void filterChanged(int column);
    void headClick(int column);
    // A column's footer was clicked.
    void footClick(int column);
    // The button of a column's cell was clicked (DataGridColumn::setButton).
    void buttonClick(int column);
    void postEvent(int message);
    // Every key the table receives; *swallow keeps it from the grid.
    void keyPressed(QKeyEvent* event, bool* swallow);
    void doubleClicked();
    void scrolled();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridView;
    friend class GridProxyModel;
    bool viewEdit(const QModelIndex& index, int trigger, QEvent* event);
    void viewKeyPress(QKeyEvent* event, bool* handled);
    void updateFooterGeometry();
    void rebuildRecordView();
    void reportWriteFailure();
    void closeEditorLeftBehind();
    // A cell editor's text that does not convert to the column's type.
    void conversionRefused();
    void noteRefusedValue();
    // Whether the last value handed over was refused; clears the mark.
    bool takeRefusedValue();
    // The refusal last taken keeps its cell in its editor (a row kept on
    // refusal, or text that does not fit the column).
    bool keepsRefusedCell() const;
    // The current row is one the new-row line added and not yet written.
    bool rowBeingAdded() const;
    // The row of the cell editor open in either pane, -1 when none is.
    int editingRow() const;
    void forgetRowChange();
    // A row is being written through the form's checks, or the cursor is
    // going back to a row they refused: no move of the cursor meanwhile
    // writes it past them.
    bool rowWriteUnderway() const;
    // Runs the cancel asked for while a value was being handed over.
    void cancelAfterCommit();
    // A refused value stays in this editor, open on its cell; the window's
    // close then waits for it.  Forgotten when the editor closes.
    void holdRefusedCell(QWidget* editor);
    void forgetRefusedCell();
    bool holdsRefusedCell() const;
    // The window the grid is typed in is watched for its close, which
    // waits for a refused cell and writes the row being typed.
    void watchFormClose();
    // The model writes each row to the database as it is left (not a list
    // in memory, nor rows held for a later save of the whole).
    bool writesRowsAsLeft() const;
    void makeFixedPane();
    void syncFixedPane();
    void layoutGroups();
    bool hiddenByGroup(int column) const;
    // The column's width on screen, pixels.
    int shownWidth(int column) const;

    int m_headLines = 1;
    int m_footLines = 1;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk
