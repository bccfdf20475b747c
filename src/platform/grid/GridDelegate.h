#pragma once
// Cell editors of a DataGrid: a drop-down for columns with a value list, a
// masked edit for columns with an edit mask, a line edit otherwise.  Typed
// text is turned back into the type of the value it replaces.

#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

namespace vrk {

class DataGrid;

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A cell of a merged column that repeats the cell above shows no text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The button of a column that has one, on the current row's cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where a cell's button stands.
    static QRect buttonRect(const QRect& cell);

    // Text of a value as it is edited (no grouping, all decimals).
    static QString editText(const QVariant& value);
    // Converts typed text to the type of old; false when it does not fit.
    static bool convert(const QString& text, const QVariant& old, QVariant& out);
    // Whether what the editor holds may be handed to the cell (text that
    // converts to the cell's type, or text left as it was).
    bool fits(QWidget* editor, const QModelIndex& index) const;

    // The editor created last (the one open while the grid edits).
    QWidget* lastEditor() const { return m_lastEditor; }

    // The editor whose value is being handed over lives through the hand-
    // over even when its row goes meanwhile (a handler of the refusal let
    // the row be cancelled while its message was on screen): the view lets
    // go of it then, and it is deleted once the hand-over is over.
    void beginHandOver(QWidget* editor);
    // Ends it; true when the view let go of the editor meanwhile.
    bool endHandOver();
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    void conversionFailed(int row, int column);
    void buttonClicked(int column);

private:
    DataGrid* m_grid;
    mutable QPointer<QWidget> m_lastEditor;
    QPointer<QWidget> m_handing;
    mutable bool m_released = false;
    // The cell whose button the mouse went down on.
    QPersistentModelIndex m_pritisnuto;
};

} // namespace vrk
