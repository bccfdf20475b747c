#pragma once
// Rows of one table in the persisted-XML rowset format of the data-access
// library, as exchange files between offices carry them: an `xml` root with
// the schema namespaces, an `s:Schema` describing each field
// (`s:AttributeType` with its `s:datatype`), then `rs:data` with one `z:row`
// per record, a null being an attribute left out.
//
// Values are kept as the text the file holds; typedValue() converts one on
// demand, so that a value that does not fit its type spoils only its row.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

class QIODevice;

namespace vrk::ado {

class Recordset;

struct XmlRowsetField
{
    QString name;
    int type = 202;  // data-type code (DataType): 3 integer, 6 currency, 7 date, 202 text ...
    int definedSize = 0;
    int precision = 0;
    int numericScale = 0;
    bool nullable = true;
    bool autoIncrement = false;
    bool keyColumn = false;
    QString baseTable;
    QString baseColumn;
};

class XmlRowset
{
public:
    using Row = QList<std::optional<QString>>;

    QList<XmlRowsetField> fields;
    QList<Row> rows;

    // Index of the field of that name (without regard to case), -1 when none.
    int indexOf(const QString& name) const;

    // Reads a whole file; false with the reason in *error when it is not a
    // rowset of this format.  Rows added or changed in a saved batch count
    // as rows, deleted ones do not.
    bool read(QIODevice& device, QString* error = nullptr);
    bool write(QIODevice& device) const;

    // The value of a row's field in its type: qlonglong for integers, double
    // for floating and numeric values, Money for currency, bool, QDate for a
    // date without time, QDateTime, QTime, QByteArray for binary, QString
    // otherwise; a null QVariant for null.  False when the text does not fit
    // the type.
    bool typedValue(int row, int field, QVariant& value) const;
    // The fields of a recordset (name, type, size, precision, scale) and the
    // rows it shows through its filter and sort, read by position so that
    // its current row stays where it is.
    static XmlRowset ofShownRows(const Recordset& rs);

    // The text a value is kept as in a field of that type (what write()
    // puts into the file); nullopt for null.
    static std::optional<QString> textOf(const QVariant& value, int type);
};

} // namespace vrk::ado
