#pragma once
// The record navigator of list and document forms: bound to a recordset and
// its key column, it moves through the rows, adds, changes, saves, cancels,
// deletes and prints them, fills the form's bound text boxes and check boxes
// (yes/no columns, written back as 1 and 0) from the current row and writes
// them back; a save finds them written into the row when it is announced.
// Each action is announced before (the handler may cancel it) and after it
// happened, with the action codes the forms test; database errors come as
// an error event.

#include <QtWidgets/QWidget>
#include <memory>

namespace vrk::ado {
class Recordset;
}

namespace vrk {

class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Action { Save = 0, Cancel = 1, AddNew = 2, Edit = 3, Delete = 4, Lines = 5, Print = 6 };
    // FormMode: a row open for entry, browsing, the lines open for entry.
    enum Mode { EntryMode = 0, BrowseMode = 1, LinesMode = 2 };

    explicit RecordNavigator(QWidget* parent = nullptr);
    ~RecordNavigator() override;

    // Binds to rs (not owned) and to every control of this window that names
    // a column in its "DataField" property; shows the current row.
    void setRecordset(ado::Recordset* rs);
    ado::Recordset* recordset() const;
    // The column that identifies a row (found again after a refresh).
    void setKeyColumn(const QString& column);
    QString keyColumn() const;
    // A line edit bound to a column besides those found by "DataField".
    void bindControl(QWidget* control, const QString& column);
    // Set by the forms before they hand over the recordset.
    void setActive(bool active);
    bool isActive() const;

    int formMode() const;
    void setFormMode(int mode);

    // Permission switches: delete, change, add.
    void setPermissions(bool allowDelete, bool allowUpdate, bool allowAdd);
    bool allowDelete() const;
    bool allowUpdate() const;
    bool allowAdd() const;
    // Shows the button that opens and closes the lines (action 5).
    void setLinesButtonVisible(bool visible);

    // Performs an action as if its button was pressed.
    void doAction(int action);
    // Called inside beforeAction: the announced action does not happen.
    void cancelAction();
    // Shows the current row's values in the bound controls again, after a
    // form changed the row itself (a copied row, a default ticked).
    void showCurrentRow();
    // Reads the recordset again and stands on the same key (the forms pass 4).
    void refresh(int what = 4);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

signals:
    void beforeAction(int action);
    void afterAction(int action);
    // code: the SQL state or the error number as text; description.
    void actionError(const QString& code, const QString& description);

private:
    void showRow();
    bool writeControls();
    void reportError();
    void updateButtons();
    void bindByDataField();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk
