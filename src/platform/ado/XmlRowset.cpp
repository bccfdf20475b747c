/*
 * Turns a table into rowset XML and back: a schema part that describes the fields, then one
 * element per row with the cells as attributes. Reading streams the document once through a parser
 * that fills fields and rows, and the schema has to come first because rows are read by the
 * attribute names gathered from it. Cells stay text in memory; typedValue makes a typed value of
 * one on request and textOf does the reverse, both choosing their rules by the kind of the field's
 * type code. Null is kept apart from empty text throughout: a missing attribute in the XML,
 * nullopt in a row, an empty QVariant outside.
 */
#include "platform/ado/XmlRowset.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <cmath>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace vrk::ado {

namespace {

// The reader compares these whole strings, case included, so a file may use other prefixes than
// write() does and still be understood.
const QString kNsSchema = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kNsTypes = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kNsRowset = QStringLiteral("urn:schemas-microsoft-com:rowset");
// Points at the id that write() gives the Schema element, so the two have to change together.
const QString kNsRow = QStringLiteral("#RowsetSchema");

// The parsing and formatting rules a type code can follow. typedValue and textOf both switch over
// it without a default, so a new kind needs a case in each.
enum class Kind { Integer, Floating, Currency, Boolean, DateTime, Date, Time, Binary, Text };

// Codes not listed here, 72 and 202 among them, fall to Text, whose cells pass through as they
// stand; an unknown type therefore never makes a cell unreadable.
Kind kindOf(int type)
{
    switch (type) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21:
        return Kind::Integer;
    case 4: case 5: case 14: case 131: case 139:
        return Kind::Floating;
    case 6:
        return Kind::Currency;
    case 11:
        return Kind::Boolean;
    case 7: case 64: case 135:
        return Kind::DateTime;
    case 133:
        return Kind::Date;
    case 134:
        return Kind::Time;
    case 128: case 204: case 205:
        return Kind::Binary;
    default:
        return Kind::Text;
    }
}

// What the datatype element says about one type code. An empty dbType means the attribute is not
// written, because dtType and the two flags are enough to tell the code again.
struct TypeName
{
    QString dtType;
    QString dbType;
    bool isLong = false;
    bool fixed = false;
};

// The counterpart of typeFromNames: each code listed here comes back as itself when its names and
// flags are read. Codes 128, 204 and 205 share "bin.hex" and differ by flags alone, so a change to
// a flag changes the type that is read back. A code not listed is written as a plain string and
// read back as 202.
TypeName typeNameOf(int type)
{
    switch (type) {
    case 2: return {QStringLiteral("i2"), {}, false, true};
    case 3: return {QStringLiteral("int"), {}, false, true};
    case 4: return {QStringLiteral("r4"), {}, false, true};
    case 5: return {QStringLiteral("float"), {}, false, true};
    case 6: return {QStringLiteral("number"), QStringLiteral("currency"), false, true};
    case 7: return {QStringLiteral("dateTime"), QStringLiteral("variantdate"), false, true};
    case 11: return {QStringLiteral("boolean"), {}, false, true};
    case 14: return {QStringLiteral("number"), QStringLiteral("decimal"), false, true};
    case 16: return {QStringLiteral("i1"), {}, false, true};
    case 17: return {QStringLiteral("ui1"), {}, false, true};
    case 18: return {QStringLiteral("ui2"), {}, false, true};
    case 19: return {QStringLiteral("ui4"), {}, false, true};
    case 20: return {QStringLiteral("i8"), {}, false, true};
    case 21: return {QStringLiteral("ui8"), {}, false, true};
    case 64: return {QStringLiteral("dateTime"), QStringLiteral("filetime"), false, true};
    case 72: return {QStringLiteral("uuid"), {}, false, true};
    case 128: return {QStringLiteral("bin.hex"), {}, false, true};
    case 129: return {QStringLiteral("string"), QStringLiteral("str"), false, true};
    case 130: return {QStringLiteral("string"), {}, false, true};
    case 131: return {QStringLiteral("number"), QStringLiteral("numeric"), false, true};
    case 133: return {QStringLiteral("date"), {}, false, true};
    case 134: return {QStringLiteral("time"), {}, false, true};
    case 135: return {QStringLiteral("dateTime"), QStringLiteral("timestamp"), false, true};
    case 139: return {QStringLiteral("number"), QStringLiteral("varnumeric"), false, false};
    case 200: return {QStringLiteral("string"), QStringLiteral("str"), false, false};
    case 201: return {QStringLiteral("string"), QStringLiteral("str"), true, false};
    case 203: return {QStringLiteral("string"), {}, true, false};
    case 204: return {QStringLiteral("bin.hex"), {}, false, false};
    case 205: return {QStringLiteral("bin.hex"), {}, true, false};
    default: return {QStringLiteral("string"), {}, false, false};
    }
}

// Decides by dtType first and uses dbType and the flags to split types that share one name. Both
// names are compared in lower case, so "dateTime" matches u"datetime". Where both flags are set,
// isLong wins over fixed.
int typeFromNames(const QString& dtType, const QString& dbType, bool isLong, bool fixed)
{
    const QString t = dtType.toLower();
    const QString db = dbType.toLower();
    if (t == u"i1") return 16;
    if (t == u"ui1") return 17;
    if (t == u"i2") return 2;
    if (t == u"ui2") return 18;
    if (t == u"int" || t == u"i4") return 3;
    if (t == u"ui4") return 19;
    if (t == u"i8") return 20;
    if (t == u"ui8") return 21;
    if (t == u"r4") return 4;
    if (t == u"float" || t == u"r8") return 5;
    if (t == u"fixed.14.4") return 6;
    // A number without a known dbType is taken as 131; "number" with "currency" gives 6.
    if (t == u"number") {
        if (db == u"currency") return 6;
        if (db == u"decimal") return 14;
        if (db == u"varnumeric") return 139;
        return 131;
    }
    if (t == u"boolean") return 11;
    if (t == u"datetime" || t == u"datetime.tz") {
        if (db == u"variantdate") return 7;
        if (db == u"filetime") return 64;
        return 135;
    }
    if (t == u"date") return 133;
    if (t == u"time" || t == u"time.tz") return 134;
    if (t == u"uuid") return 72;
    if (t == u"bin.hex" || t == u"bin.base64") return isLong ? 205 : fixed ? 128 : 204;
    if (t == u"char") return 129;
    // Not for "string" alone: an unknown or missing dtType also ends here, so such a column is
    // read as text instead of failing the file. With "str" and the fixed flag the result is 129,
    // with neither 202.
    if (db == u"str") return isLong ? 201 : fixed ? 129 : 200;
    return isLong ? 203 : fixed ? 130 : 202;
}

// An absent attribute arrives as an empty view and so counts as false.
bool isTrue(QStringView v)
{
    return v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1";
}

// A field name that cannot be an XML attribute name is written as c<n>
// with the real name in rs:name.
bool isXmlName(const QString& name)
{
    // ASCII letters only, so a name with a space, an accented letter or a leading digit fails.
    // Names that begin with "xml" are refused too, since XML reserves them.
    static const QRegularExpression rx(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_.\-]*$)"));
    return rx.match(name).hasMatch() && !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QString attr(const QXmlStreamAttributes& a, const QString& ns, const QString& name)
{
    return a.value(ns, name).toString();
}

// Works on a reader and a rowset owned by the caller. attributeNames runs parallel to out.fields:
// entry i is the attribute that holds the cells of field i. Errors are raised on the reader
// itself, which makes its further reads fail, so the nested loops end on their own and the caller
// checks hasError() once.
struct Parser
{
    QXmlStreamReader& xml;
    XmlRowset& out;
    QStringList attributeNames;  // as the rows write them, in field order

    void readAttributeType()
    {
        // Copied before the loop below moves the reader on, because the reader's attributes belong
        // to its current element.
        const QXmlStreamAttributes a = xml.attributes();
        XmlRowsetField f;
        // Rows use the encoded name, people see the real one: name="c2" with rs:name="Unit price"
        // gives a field called "Unit price" whose cells are looked up under "c2".
        const QString encoded = a.value(QStringLiteral("name")).toString();
        const QString real = attr(a, kNsRowset, QStringLiteral("name"));
        f.name = real.isEmpty() ? encoded : real;
        f.nullable = isTrue(a.value(kNsRowset, QStringLiteral("nullable")))
                     || isTrue(a.value(kNsRowset, QStringLiteral("maybenull")));
        f.autoIncrement = isTrue(a.value(kNsRowset, QStringLiteral("autoincrement")));
        f.keyColumn = isTrue(a.value(kNsRowset, QStringLiteral("keycolumn")));
        f.baseTable = attr(a, kNsRowset, QStringLiteral("basetable"));
        f.baseColumn = attr(a, kNsRowset, QStringLiteral("basecolumn"));
        // The type may stand on the attribute itself or on its s:datatype.
        QXmlStreamAttributes types = a;
        // Runs until the end tag of the AttributeType, which leaves the reader ready for its next
        // sibling. A datatype child replaces the attribute set as a whole, so type, size,
        // precision and flags are then taken from the child alone.
        while (xml.readNextStartElement()) {
            if (xml.namespaceUri() == kNsSchema && xml.name() == u"datatype")
                types = xml.attributes();
            xml.skipCurrentElement();
        }
        f.type = typeFromNames(attr(types, kNsTypes, QStringLiteral("type")), attr(types, kNsRowset, QStringLiteral("dbtype")),
                               isTrue(types.value(kNsRowset, QStringLiteral("long"))),
                               isTrue(types.value(kNsRowset, QStringLiteral("fixedlength"))));
        // toInt() gives 0 for a missing or unreadable number, and write() leaves such zeros out.
        f.definedSize = attr(types, kNsTypes, QStringLiteral("maxLength")).toInt();
        f.precision = attr(types, kNsRowset, QStringLiteral("precision")).toInt();
        f.numericScale = attr(types, kNsRowset, QStringLiteral("scale")).toInt();
        // Nullability may be stated in either place. A true here adds to what was found above,
        // while a false does not take it back.
        if (isTrue(types.value(kNsRowset, QStringLiteral("maybenull"))))
            f.nullable = true;
        // Field and attribute name are appended together to keep the two lists in step.
        out.fields << f;
        attributeNames << encoded;
    }

    void readSchema()
    {
        while (xml.readNextStartElement()) {
            if (xml.namespaceUri() == kNsSchema && xml.name() == u"ElementType") {
                while (xml.readNextStartElement()) {
                    if (xml.namespaceUri() == kNsSchema && xml.name() == u"AttributeType")
                        readAttributeType();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                // An unwanted element has to be skipped whole; otherwise the next
                // readNextStartElement() would step into its children instead of going to its
                // sibling.
                xml.skipCurrentElement();
            }
        }
    }

    // Goes through the schema's names instead of the row's attributes, so every row gets one cell
    // per field in field order, and attributes that the schema does not name are ignored.
    void readRow()
    {
        const QXmlStreamAttributes a = xml.attributes();
        XmlRowset::Row row;
        row.reserve(attributeNames.size());
        for (const QString& name : attributeNames) {
            // value() returns empty text for a missing attribute as well, so this test is what
            // tells null from an empty string.
            if (a.hasAttribute(name))
                row << a.value(name).toString();
            else
                row << std::nullopt;
        }
        out.rows << row;
        // Consumes the row's end tag; without it the caller's loop would take that tag for the end
        // of its own element.
        xml.skipCurrentElement();
    }

    // rs:data, rs:insert and rs:update hold rows; rs:original (the old
    // values of a changed row) and rs:delete do not.
    void readRows()
    {
        // Calls itself for insert and update groups, so their rows land in the same list in
        // document order. An update holding an original and a row adds one row, the one with the
        // new values.
        while (xml.readNextStartElement()) {
            if (xml.namespaceUri() == kNsRow && xml.name() == u"row")
                readRow();
            else if (xml.namespaceUri() == kNsRowset && (xml.name() == u"insert" || xml.name() == u"update"))
                readRows();
            else
                xml.skipCurrentElement();
        }
    }

    void run()
    {
        if (!xml.readNextStartElement() || xml.name() != u"xml") {
            xml.raiseError(QStringLiteral("Fajl nije tabela u XML obliku."));
            return;
        }
        bool schema = false;
        while (xml.readNextStartElement()) {
            if (xml.namespaceUri() == kNsSchema && xml.name() == u"Schema") {
                readSchema();
                schema = true;
            } else if (xml.namespaceUri() == kNsRowset && xml.name() == u"data") {
                // With no attribute names known yet, every row would come out without cells, so
                // data ahead of the schema is an error and not an empty table.
                if (!schema) {
                    xml.raiseError(QStringLiteral("Opis kolona tabele nedostaje."));
                    return;
                }
                readRows();
            } else {
                xml.skipCurrentElement();
            }
        }
        // An error met earlier, such as broken XML, keeps its own message and is not covered by
        // the one about the missing schema.
        if (!schema && !xml.hasError())
            xml.raiseError(QStringLiteral("Opis kolona tabele nedostaje."));
    }
};

// Tries the exact formats in turn; each must match the whole text, so a bare date succeeds on the
// last one, as midnight.
std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const auto* format : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    // Fractions longer than milliseconds, or a zone mark.
    static const QRegularExpression rx(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(\.\d+)?(Z|[+-]\d{2}:\d{2})?$)"));
    const auto m = rx.match(t);
    if (m.hasMatch()) {
        // Only the part up to the seconds is used: "2024-05-06T07:08:09.1234567+02:00" gives
        // 07:08:09 on that day, with the clock time left as written and not moved to another zone.
        const QDateTime dt = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

} // namespace

// Ignores case and returns the first match where names repeat, or -1 if there is none.
int XmlRowset::indexOf(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Replaces whatever the rowset held. On failure it is left empty, and error, which may be null, is
// written to in that case alone.
bool XmlRowset::read(QIODevice& device, QString* error)
{
    fields.clear();
    rows.clear();
    QXmlStreamReader xml(&device);
    Parser parser{xml, *this, {}};
    parser.run();
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        // The parser fills the rowset as it goes, so an error late in the file would otherwise
        // leave a part of the table behind.
        fields.clear();
        rows.clear();
        return false;
    }
    return true;
}

bool XmlRowset::write(QIODevice& device) const
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the first element so that the declarations stand on the root and the
    // prefixes are these; the writer would make up its own for a namespace it meets undeclared.
    xml.writeNamespace(kNsSchema, QStringLiteral("s"));
    xml.writeNamespace(kNsTypes, QStringLiteral("dt"));
    xml.writeNamespace(kNsRowset, QStringLiteral("rs"));
    xml.writeNamespace(kNsRow, QStringLiteral("z"));
    xml.writeStartElement(QStringLiteral("xml"));
    xml.writeStartElement(kNsSchema, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(kNsSchema, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    QStringList names;
    for (int i = 0; i < fields.size(); ++i) {
        const XmlRowsetField& f = fields[i];
        // The substitute name counts from 0 while rs:number below counts from 1: an unusable name
        // in the first field becomes c0 with number 1.
        const QString name = isXmlName(f.name) ? f.name : QStringLiteral("c%1").arg(i);
        names << name;
        xml.writeStartElement(kNsSchema, QStringLiteral("AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), name);
        // readAttributeType takes the attribute name as the field's name when rs:name is absent,
        // so it is written just where the two differ.
        if (name != f.name)
            xml.writeAttribute(kNsRowset, QStringLiteral("name"), f.name);
        xml.writeAttribute(kNsRowset, QStringLiteral("number"), QString::number(i + 1));
        if (f.nullable)
            xml.writeAttribute(kNsRowset, QStringLiteral("nullable"), QStringLiteral("true"));
        xml.writeAttribute(kNsRowset, QStringLiteral("writeunknown"), QStringLiteral("true"));
        if (!f.baseTable.isEmpty()) {
            xml.writeAttribute(kNsRowset, QStringLiteral("basetable"), f.baseTable);
            xml.writeAttribute(kNsRowset, QStringLiteral("basecolumn"), f.baseColumn.isEmpty() ? f.name : f.baseColumn);
        }
        if (f.keyColumn)
            xml.writeAttribute(kNsRowset, QStringLiteral("keycolumn"), QStringLiteral("true"));
        if (f.autoIncrement)
            xml.writeAttribute(kNsRowset, QStringLiteral("autoincrement"), QStringLiteral("true"));
        const TypeName t = typeNameOf(f.type);
        xml.writeStartElement(kNsSchema, QStringLiteral("datatype"));
        xml.writeAttribute(kNsTypes, QStringLiteral("type"), t.dtType);
        if (!t.dbType.isEmpty())
            xml.writeAttribute(kNsRowset, QStringLiteral("dbtype"), t.dbType);
        if (f.definedSize > 0)
            xml.writeAttribute(kNsTypes, QStringLiteral("maxLength"), QString::number(f.definedSize));
        if (f.precision > 0)
            xml.writeAttribute(kNsRowset, QStringLiteral("precision"), QString::number(f.precision));
        if (f.numericScale > 0)
            xml.writeAttribute(kNsRowset, QStringLiteral("scale"), QString::number(f.numericScale));
        if (t.isLong)
            xml.writeAttribute(kNsRowset, QStringLiteral("long"), QStringLiteral("true"));
        if (t.fixed)
            xml.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
        if (!f.nullable)
            xml.writeAttribute(kNsRowset, QStringLiteral("maybenull"), QStringLiteral("false"));
        xml.writeEndElement();  // datatype
        xml.writeEndElement();  // AttributeType
    }
    // Attributes may still be added to an empty element until the next one is begun; the rows
    // below rely on the same.
    xml.writeEmptyElement(kNsSchema, QStringLiteral("extends"));
    // The prefix here is plain text inside a value, which the writer does not adjust, so it must
    // agree with the "rs" declared above.
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement();  // ElementType
    xml.writeEndElement();  // Schema
    xml.writeStartElement(kNsRowset, QStringLiteral("data"));
    for (const Row& row : rows) {
        xml.writeEmptyElement(kNsRow, QStringLiteral("row"));
        // A row shorter than the field list is accepted: its missing cells are left out, as null
        // cells are, and read back as null. Cells beyond the last field are not written.
        for (int i = 0; i < names.size() && i < row.size(); ++i)
            if (row[i])
                xml.writeAttribute(names[i], *row[i]);
    }
    xml.writeEndElement();  // data
    xml.writeEndElement();  // xml
    xml.writeEndDocument();
    // Also tells of a failed write to the device, which is not checked at the single steps above.
    return !xml.hasError();
}

// The result tells whether the cell could be read, not whether it holds something: true with an
// invalid value means null, false means an index out of range or text that does not fit the type.
// The value is reset first, so it stays invalid on every false.
bool XmlRowset::typedValue(int row, int field, QVariant& value) const
{
    value = QVariant();
    if (row < 0 || row >= rows.size() || field < 0 || field >= fields.size())
        return false;
    // value() is used in place of an index because a row may be shorter than the field list; the
    // cell then counts as null.
    const std::optional<QString>& cell = rows[row].value(field);
    if (!cell)
        return true;
    // Trimmed for parsing only; the Text case below returns the cell with its spaces.
    const QString text = cell->trimmed();
    switch (kindOf(fields[field].type)) {
    case Kind::Integer: {
        bool ok = false;
        // Takes whole numbers within 64 signed bits; "12.0", empty text or a larger number gives
        // false.
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            return false;
        value = v;
        return true;
    }
    case Kind::Floating: {
        bool ok = false;
        // "nan" and "inf" are read as numbers by the parser, but no column
        // of a rowset holds them.
        const double v = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(v))
            return false;
        value = v;
        return true;
    }
    case Kind::Currency: {
        const auto m = Money::parse(text);
        if (!m)
            return false;
        value = QVariant::fromValue(*m);
        return true;
    }
    // Accepts -1 as true beside 1, and any case of the words. Other numbers are refused, not taken
    // as true.
    case Kind::Boolean:
        if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1" || text == u"-1")
            value = true;
        else if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
            value = false;
        else
            return false;
        return true;
    case Kind::DateTime:
    case Kind::Date: {
        const auto dt = parseDateTime(text);
        if (!dt)
            return false;
        // The value's type depends on its time: in a DateTime column "2024-05-06T00:00:00" gives a
        // QDate and "2024-05-06T07:08:00" a QDateTime, so callers must be ready for both. A Date
        // column gives a QDate whatever time the text carries.
        if (kindOf(fields[field].type) == Kind::Date || dt->time() == QTime(0, 0))
            value = dt->date();
        else
            value = *dt;
        return true;
    }
    case Kind::Time: {
        // Seconds may be absent, but a fraction of a second matches neither format and gives
        // false.
        QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("HH:mm"));
        if (!t.isValid())
            return false;
        value = t;
        return true;
    }
    case Kind::Binary: {
        // Checked beforehand because fromHex() passes over characters that are not hex digits
        // instead of failing. Digits must come in pairs; empty text matches and gives an empty
        // array, not null.
        static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        if (!hex.match(text).hasMatch())
            return false;
        value = QByteArray::fromHex(text.toLatin1());
        return true;
    }
    case Kind::Text:
        value = *cell;
        return true;
    }
    return false;
}

// Writes the forms that typedValue reads. The type given decides the form, not the type the
// QVariant happens to hold, and a null value of any type gives nullopt.
std::optional<QString> XmlRowset::textOf(const QVariant& value, int type)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (kindOf(type)) {
    case Kind::Integer:
        return QString::number(value.toLongLong());
    case Kind::Floating:
        // The shortest digits that still read back as the same double, so 0.1 is written as "0.1"
        // and not with a tail of rounding digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Kind::Currency: {
        // The exact type is tested besides canConvert, so only a value that already is a Money
        // skips the way through double.
        const Money m = value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>()
                            ? value.value<Money>()
                            : Money::fromDouble(value.toDouble());
        return m.toString(4);
    }
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::DateTime: {
        // Takes back the QDate that typedValue gives for midnight, so 2024-05-06 is written as
        // "2024-05-06T00:00:00" in a DateTime column.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                               : value.toDateTime();
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    case Kind::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case Kind::Binary:
        return QString::fromLatin1(value.toByteArray().toHex());
    case Kind::Text:
        return value.toString();
    }
    return value.toString();
}

// Copies name, type and sizes of each field; the other properties, such as base table and key
// column, keep their defaults.
XmlRowset XmlRowset::ofShownRows(const Recordset& rs)
{
    XmlRowset out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const Field f = rs.field(i);
        XmlRowsetField x;
        x.name = f.name();
        x.type = f.type();
        x.definedSize = f.definedSize();
        x.precision = f.precision();
        x.numericScale = f.numericScale();
        out.fields << x;
    }
    // A count of zero or below gives a rowset with its fields and no rows.
    const qint64 n = rs.recordCount();
    for (qint64 r = 0; r < n; ++r) {
        Row row;
        // Formats by the field's declared type, the same one typedValue will later use to read the
        // cell.
        for (int i = 0; i < out.fields.size(); ++i)
            row << textOf(rs.valueAt(r, i), out.fields[i].type);
        out.rows << row;
    }
    return out;
}

} // namespace vrk::ado
