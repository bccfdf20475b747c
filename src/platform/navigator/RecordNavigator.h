#pragma once
// The record navigator of list and document forms: bound to a recordset and
// its key column, it moves through the rows, adds, changes, saves, cancels,
// deletes and prints them, fills the form's bound text boxes and check boxes
// (yes/no columns, written back as 1 and 0) from the current row and writes
// them back; a save finds them written into the row when it is announced.
// Each action is announced before (the handler may cancel it) and after it
// happened, with the action codes the forms test; database errors come as
// an error event.  A navigator over lines may hand adding and changing to an
// entry form of the caller instead of opening the row for entry itself.

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

namespace vrk::ado {
class Recordset;
}

namespace vrk {

class DataGrid;

class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    // ReturnFocus: an action of the form's own after which it gives the
    // header navigator the focus again; the navigator only announces it.
    enum Action { Save = 0, Cancel = 1, AddNew = 2, Edit = 3, Delete = 4, Lines = 5, Print = 6, ReturnFocus = 7 };
    // Shows a row of rs for entry: add true for a new row, false to change
    // the current one.
    using EntryForm = std::function<void(ado::Recordset* rs, bool add)>;
    // FormMode: a row open for entry, browsing, the lines open for entry.
    enum Mode { EntryMode = 0, BrowseMode = 1, LinesMode = 2 };

    explicit RecordNavigator(QWidget* parent = nullptr);
    ~RecordNavigator() override;

    // Binds to rs (not owned) and to every control of this window that names
    // a column in its "DataField" property (unless its "DataNavigator"
    // property names another navigator); shows the current row.  A number
    // is shown through the picture in the box's "DataFormat" property
    // ("0.00") when it has one, a date through its date picture ("dd.MM.yy"); text left as shown is never written back,
    // so the digits the picture hides stay stored.
    void setRecordset(ado::Recordset* rs);
    ado::Recordset* recordset() const;
    // The text a box bound to a column shows for value under its
    // "DataFormat" picture (empty: none).  A money or real number without a
    // picture is shown as the grids show it, with the program's decimal
    // mark and only the decimals it has; what is typed back is read with the
    // comma or a point.
    static QString boundText(const QVariant& value, const QString& format);
    // The column that identifies a row (found again after a refresh).
    void setKeyColumn(const QString& column);
    QString keyColumn() const;
    // A line edit bound to a column besides those found by "DataField".
    // Binding a control again moves it to the new column.
    void bindControl(QWidget* control, const QString& column);
    // The control is no longer filled or written by the navigator; it keeps
    // the text it shows (a header field typed while it is unbound).
    void unbindControl(QWidget* control);
    bool isBound(const QWidget* control) const;
    // Set by the forms before they hand over the recordset.
    void setActive(bool active);
    bool isActive() const;

    int formMode() const;
    void setFormMode(int mode);

    // Permission switches: delete, change, add.
    void setPermissions(bool allowDelete, bool allowUpdate, bool allowAdd);
    bool allowDelete() const;
    // A delete is put to the user ("Brisanje zapisa iz tabele", "Ne" the
    // default) before the form hears of it; a form that asks its own
    // question first switches this off.
    void setAsksBeforeDelete(bool asks);
    bool asksBeforeDelete() const;
    bool allowUpdate() const;
    bool allowAdd() const;
    // Shows the button that opens and closes the lines (action 5).
    void setLinesButtonVisible(bool visible);
    // The further switches: moving between rows, printing, opening the lines.
    void setAllowMove(bool allow);
    bool allowMove() const;
    void setAllowPrint(bool allow);
    bool allowPrint() const;
    void setAllowLines(bool allow);
    bool allowLines() const;
    // Adding and changing call form(rs, add) instead of opening the row here
    // (an empty function gives the navigator its own entry back).
    void setEntryForm(EntryForm form);
    bool hasEntryForm() const;
    // The grids the lines are typed in (the lines that action 5 opens and
    // closes, or the rows of a navigator over the lines themselves): closing
    // the lines and moving by the buttons write the line being typed in each
    // of them first (DataGrid::commitPendingEdit), and so do a new, changed
    // or deleted header and the closing of the window; one the grid or the
    // form refuses keeps the lines open, the row where it is and the window
    // open.  A refused value costs only its cell.  They are every
    // grid of the navigator's own form (in its window, not a dialog of it,
    // and not one whose "DataNavigator" property names another navigator),
    // besides a grid set here that lives elsewhere; a form without one has
    // no lines to open.
    void setLinesGrid(DataGrid* grid);
    DataGrid* linesGrid() const;
    QList<DataGrid*> linesGrids() const;
    // Something is typed in one of the lines grids and is not written (a
    // cell in its editor, a changed row).
    bool hasPendingLines() const;

    // Performs an action as if its button was pressed.
    void doAction(int action);
    // Inside beforeAction: the action was asked for by a click on the
    // navigator's button. A button click leaves the keyboard where it was,
    // so a form's rule for a key pressed in one of its boxes asks this too.
    bool actionByButton() const;
    // Called inside beforeAction: the announced action does not happen.
    void cancelAction();
    // Drops what is pending: inside beforeAction the announced action (a
    // delete included), otherwise the row being entered (changes dropped,
    // browsing again).
    void cancelEdit();
    // Shows the current row's values in the bound controls again, after a
    // form changed the row itself (a copied row, a default ticked).
    void showCurrentRow();
    // Writes the text of one bound control into the current row now, in any
    // mode (a form whose boxes write as they are left); text left as shown
    // is not written.  False when the row refused the value (the reason in
    // the recordset's lastError()).
    bool writeControl(QWidget* control);
    // Reads the recordset again and stands on the same key (the forms pass 4).
    void refresh(int what = 4);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

signals:
    // A save is about to write the bound controls into the row: the form's
    // checks of what was typed (a date box still holding the focus) may
    // refuse it here, before text the row cannot take is reported as a
    // database error.  *cancel set: nothing is written or announced.
    void beforeSave(bool* cancel);
    void beforeAction(int action);
    void afterAction(int action);
    // code: the SQL state or the error number as text; description; the
    // error number as text; cause: the database's own error code when the
    // database refused the action, else the error number.
    void actionError(const QString& code, const QString& description, const QString& number,
                     const QString& cause = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRow();
    bool writeControls();
    void doActionByButton(int action);
    // Writes the line being typed in every lines grid; false when one refused it.
    bool commitLines();
    QWidget* ownForm() const;
    // The lines grids that show the document's lines: those not over the
    // navigator's own rows (the list of headers), or all when every one is.
    QList<DataGrid*> documentLinesGrids() const;
    // The boxes and check boxes bound to the header's columns.
    QList<QWidget*> headerControls() const;
    // A header brought forward for entry: the keyboard into its first box.
    void focusHeader();
    // Lines mode opened: the keyboard into the first lines grid shown unless
    // it is in one already, and that grid's cursor on a cell to type in.
    void focusLinesGrid();
    static void placeLinesCursor(DataGrid* g);
    void reportError();
    void updateButtons();
    void bindByDataField();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk
