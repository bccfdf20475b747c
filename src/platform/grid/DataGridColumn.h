#pragma once
// One column of a DataGrid: what it shows (data field, caption, format, edit
// mask, value list) and how (width in twips, alignment, visible, locked).
// Columns belong to their grid; changes show at once.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

namespace vrk {

class DataGrid;

class DataGridColumn
{
public:
    enum Alignment { Left = 0, Right = 1, Center = 2, General = 3 };
    struct ValueItem
    {
        QVariant value;
        QString display;
    };

    DataGrid* grid() const { return m_grid; }
    // Position among the grid's columns.
    int index() const;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The model field the column shows.  Empty binds the column to the
    // model column of the same position for arrays; over a recordset an
    // empty field (or one the recordset does not have) leaves the column
    // unbound, its values asked of the grid's unboundColumnFetch.
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field);
    // A name of the column's own (empty: the data field).
    QString name() const { return m_name.isEmpty() ? m_dataField : m_name; }
    void setName(const QString& name) { m_name = name; }

    // Width in twips.
    int width() const { return m_width; }
    void setWidth(int twips);
    void autoSize();

    QString numberFormat() const { return m_numberFormat; }
    // A picture ("#,##0.00") or "Edit Mask" (show the value through the edit mask).
    void setNumberFormat(const QString& format);
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString& mask);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Printed tables wrap the column's text only when set, as the grid's
    // own cells do.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    bool allowFocus() const { return m_allowFocus; }
    void setAllowFocus(bool allow) { m_allowFocus = allow; }
    QString footerText() const { return m_footerText; }
    void setFooterText(const QString& text);
    // The footer's background; an invalid colour leaves the grid's own.
    QColor footerBackColor() const { return m_footerBackColor; }
    void setFooterBackColor(const QColor& color);
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    // The value a new row starts with in this column (invalid: none).  It is
    // stored when the first value typed on the new-row line adds the row,
    // before the grid's newRowStarted handlers and the typed value.
    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant& value) { m_defaultValue = value; }

    // The column's font: its own once set, else the grid's.
    QFont font() const;
    void setFont(const QFont& font);
    bool hasOwnFont() const { return m_font.has_value(); }
    // Colours of the cells and of the heading; an invalid colour leaves the
    // grid's own.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    QColor headBackColor() const { return m_headBackColor; }
    void setHeadBackColor(const QColor& color);
    QColor headForeColor() const { return m_headForeColor; }
    void setHeadForeColor(const QColor& color);

    // Drop-down value list; with translate the cell shows the item's display
    // text for a stored value.
    QList<ValueItem> valueItems() const { return m_valueItems; }
    void setValueItems(const QList<ValueItem>& items, bool translate = false);
    bool valueTranslate() const { return m_translate; }
    // A yes/no column shown and changed as a check box (stores 1 and 0).
    bool isCheckBox() const { return m_checkBox; }
    void setCheckBox(bool on);
    // A small button at the right of the current row's cell; a click on it
    // is the grid's buttonClick.
    bool hasButton() const { return m_button; }
    void setButton(bool on);
    // Most characters the cell editor takes (0: no limit); an edit mask
    // sets its own length.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length > 0 ? length : 0; }
    // Text left empty (or blank) is stored as NULL rather than as "", so an
    // emptied cell of an optional, uniquely indexed field frees its value.
    bool emptyAsNull() const { return m_emptyAsNull; }
    void setEmptyAsNull(bool on) { m_emptyAsNull = on; }

    // The current row's value and display text in this column.
    QVariant value() const;
    bool setValue(const QVariant& value);
    QString text() const;

private:
    friend class DataGrid;
    explicit DataGridColumn(DataGrid* grid) : m_grid(grid) {}
    void changed(bool data, bool header = false);

    DataGrid* m_grid;
    QString m_caption;
    QString m_dataField;
    QString m_name;
    int m_width = 1440;
    QString m_numberFormat;
    QString m_editMask;
    int m_alignment = General;
    bool m_wordWrap = false;
    bool m_visible = true;
    bool m_locked = false;
    bool m_allowFocus = true;
    QString m_footerText;
    QString m_filterText;
    QVariant m_defaultValue;
    QList<ValueItem> m_valueItems;
    bool m_translate = false;
    bool m_checkBox = false;
    bool m_button = false;
    int m_maxLength = 0;
    bool m_emptyAsNull = false;
    std::optional<QFont> m_font;
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_headBackColor;
    QColor m_headForeColor;
    QColor m_footerBackColor;
};

} // namespace vrk
