/*
 * Lets scripts read and write a report, its sections, fields and fonts by property name. Scripts
 * enter through the three factory functions at the end; Fields, Sections, Font and Subreport then
 * hand out further wrappers. The FieldValues pointer travels along that path, so a field reached
 * by any of these routes can still have its value evaluated. Each wrapper holds plain pointers and
 * changes the model object in place, with no copy of its own, so the report must outlive the
 * wrappers. Names are matched one after another, and a property name that matches nothing ends in
 * noMember.
 */
#include "reports/engine/ReportObjects.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"

namespace vrk::reports {

namespace {

// Property names match in any letter case, so "fontname" finds "FontName". The literal b is read
// as Latin-1.
bool is(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Being noreturn, it lets the property() methods end with this call and no return value after it.
[[noreturn]] void noMember(const QString& type, const QString& name)
{
    raise(ErrNo::NoSuchMember, QStringLiteral("%1 nema osobinu %2").arg(type, name));
}

// Alignment numbers as scripts use them: 0 left, 1 right, 2 centre, 3 justified.
int alignNumber(Align a)
{
    // A plain cast would not do: Align is declared Left, Center, Right, Justify, so Center would
    // come out as 1 and Right as 2, the reverse of what scripts expect.
    switch (a) {
    case Align::Left: return 0;
    case Align::Right: return 1;
    case Align::Center: return 2;
    case Align::Justify: return 3;
    }
    // Reached only by a value outside the enum, which then counts as left.
    return 0;
}

Align alignFromNumber(qint64 n)
{
    // Undoes alignNumber for 0 to 3. Any other number, such as 7 or -1, gives left instead of an
    // error.
    switch (n) {
    case 1: return Align::Right;
    case 2: return Align::Center;
    case 3: return Align::Justify;
    default: return Align::Left;
    }
}

// Edits a FontSpec that belongs to someone else. FieldObject passes the address of the field's own
// font, so setting Font.Bold changes the field itself; the wrapper must not be used once that
// field is gone.
class FontObject : public ScriptObject
{
public:
    explicit FontObject(FontSpec* font) : m_font(font) {}
    Value property(const QString& n) override
    {
        if (is(n, "Name")) return Value(m_font->name);
        if (is(n, "Size")) return Value(m_font->size);
        if (is(n, "Bold")) return Value(m_font->bold);
        if (is(n, "Italic")) return Value(m_font->italic);
        if (is(n, "Underline")) return Value(m_font->underline);
        if (is(n, "Strikethrough")) return Value(m_font->strikeout);
        if (is(n, "Charset")) return Value(qint64(m_font->charset));
        noMember(typeName(), n);
    }
    void setProperty(const QString& n, const Value& v) override
    {
        if (is(n, "Name")) m_font->name = v.toString();
        else if (is(n, "Size")) {
            // The size is checked before it is stored, so a rejected 0 or -3 leaves the old size
            // in place.
            const double s = v.toDouble();
            if (s <= 0) raise(ErrNo::InvalidCall, QStringLiteral("Veličina slova mora biti veća od nule"));
            m_font->size = s;
        } else if (is(n, "Bold")) m_font->bold = v.toBool();
        else if (is(n, "Italic")) m_font->italic = v.toBool();
        else if (is(n, "Underline")) m_font->underline = v.toBool();
        else if (is(n, "Strikethrough")) m_font->strikeout = v.toBool();
        else if (is(n, "Charset")) m_font->charset = int(v.toLong());
        else noMember(typeName(), n);
    }
    Value defaultValue() override { return Value(m_font->name); }
    QString typeName() const override { return QStringLiteral("Font"); }

private:
    FontSpec* m_font;
};

// Wraps one field. Reading the value goes through FieldValues when there is one, while writing
// goes straight to the field. Most other properties map to a public member of ReportField, with
// enums, colours and flags turned into numbers.
class FieldObject : public ScriptObject
{
public:
    FieldObject(ReportField* f, FieldValues* values) : m_f(f), m_values(values) {}

    Value property(const QString& n) override
    {
        ReportField& f = *m_f;
        if (is(n, "Name")) return Value(f.name());
        if (is(n, "Text")) return Value(f.text());
        if (is(n, "Value")) return defaultValue();
        if (is(n, "Calculated")) return Value(f.isCalculated());
        if (is(n, "Left")) return Value(f.left);
        if (is(n, "Top")) return Value(f.top);
        if (is(n, "Width")) return Value(f.width);
        if (is(n, "Height")) return Value(f.height);
        if (is(n, "Visible")) return Value(f.visible);
        if (is(n, "Tag")) return Value(f.tag);
        if (is(n, "Format")) return Value(f.format);
        if (is(n, "Align")) return Value(qint64(alignNumber(f.align)));
        if (is(n, "ForeColor")) return Value(qint64(toColorNumber(f.foreColor)));
        if (is(n, "BackColor")) return Value(qint64(toColorNumber(f.backColor)));
        // Scripts see the flag the other way round: 0 is transparent, 1 is opaque.
        if (is(n, "BackStyle")) return Value(qint64(f.backTransparent ? 0 : 1));
        if (is(n, "BorderColor")) return Value(qint64(toColorNumber(f.borderColor)));
        // The number tells only whether there is a border. A field with just a bottom line
        // (BorderBottom, 8) reads as 1, while writing 1 sets all four sides (BorderAll, 15).
        if (is(n, "BorderStyle")) return Value(qint64(f.border == BorderNone ? 0 : 1));
        if (is(n, "BorderWidth")) return Value(f.borderWidth);
        if (is(n, "CanGrow")) return Value(f.canGrow);
        if (is(n, "WordWrap")) return Value(f.wordWrap);
        if (is(n, "Picture")) return Value(f.picture());
        // The number is the enum's position: 0 none, 1 over the group, 2 over the report.
        if (is(n, "RunningSum")) return Value(qint64(f.runningSum));
        if (is(n, "Section")) return Value(qint64(f.section()->number()));
        // Each read makes a new wrapper around the same FontSpec, so changes made through it are
        // seen by later reads of Font and by FontName, FontSize and the rest.
        if (is(n, "Font")) return Value(std::shared_ptr<ScriptObject>(std::make_shared<FontObject>(&f.font)));
        if (is(n, "FontName")) return Value(f.font.name);
        if (is(n, "FontSize")) return Value(f.font.size);
        if (is(n, "FontBold")) return Value(f.font.bold);
        if (is(n, "FontItalic")) return Value(f.font.italic);
        if (is(n, "FontUnderline")) return Value(f.font.underline);
        // A field without a subreport gives an empty object pointer, not an error. Otherwise the
        // subreport's wrapper gets the same FieldValues as this field.
        if (is(n, "Subreport")) {
            if (!f.subreport())
                return Value(std::shared_ptr<ScriptObject>());
            return Value(reportObject(f.subreport(), m_values));
        }
        noMember(typeName(), n);
    }

    // Converts the value to the property's own type. Name, Section, Font and Subreport can be read
    // but not set, so assigning them raises the same error as an unknown name. Numbers are brought
    // into range instead of refused: a width of -20 becomes 0 and a RunningSum of 5 becomes 2.
    // FontSize goes through FontObject, so it is held to the same "greater than zero" rule as
    // Font.Size.
    void setProperty(const QString& n, const Value& v) override
    {
        ReportField& f = *m_f;
        // An empty name means the field's value, the same as naming Value.
        if (n.isEmpty() || is(n, "Value")) f.setValue(v);
        else if (is(n, "Text")) f.setText(v.isNull() ? QString() : v.toString());
        else if (is(n, "Calculated")) f.setCalculated(v.toBool());
        else if (is(n, "Left")) f.left = v.toDouble();
        else if (is(n, "Top")) f.top = v.toDouble();
        else if (is(n, "Width")) f.width = std::max(0.0, v.toDouble());
        else if (is(n, "Height")) f.height = std::max(0.0, v.toDouble());
        else if (is(n, "Visible")) f.visible = v.toBool();
        else if (is(n, "Tag")) f.tag = v.isNull() ? QString() : v.toString();
        else if (is(n, "Format")) f.format = v.toString();
        else if (is(n, "Align")) f.align = alignFromNumber(v.toLong());
        else if (is(n, "ForeColor")) f.foreColor = fromColorNumber(v.toLong());
        else if (is(n, "BackColor")) {
            // A new colour also makes the background opaque, so it can be seen. Order matters to a
            // script: BackStyle = 0 set before BackColor is undone here, set after it holds.
            f.backColor = fromColorNumber(v.toLong());
            f.backTransparent = false;
        } else if (is(n, "BackStyle")) f.backTransparent = v.toLong() == 0;
        else if (is(n, "BorderColor")) f.borderColor = fromColorNumber(v.toLong());
        else if (is(n, "BorderStyle")) f.border = v.toLong() == 0 ? BorderNone : BorderAll;
        else if (is(n, "BorderWidth")) f.borderWidth = std::max(0.0, v.toDouble());
        else if (is(n, "CanGrow")) f.canGrow = v.toBool();
        else if (is(n, "WordWrap")) f.wordWrap = v.toBool();
        else if (is(n, "Picture")) {
            // Null is passed on as an empty path. When setPicture returns false, the script gets
            // an error that names the path.
            const QString path = v.isNull() ? QString() : v.toString();
            if (!f.setPicture(path))
                raise(ErrNo::InvalidCall, QStringLiteral("Slika %1 ne može da se učita").arg(path));
        }
        else if (is(n, "RunningSum")) f.runningSum = RunningSum(std::clamp<qint64>(v.toLong(), 0, 2));
        else if (is(n, "FontName")) f.font.name = v.toString();
        else if (is(n, "FontSize")) FontObject(&f.font).setProperty(QStringLiteral("Size"), v);
        else if (is(n, "FontBold")) f.font.bold = v.toBool();
        else if (is(n, "FontItalic")) f.font.italic = v.toBool();
        else if (is(n, "FontUnderline")) f.font.underline = v.toBool();
        else noMember(typeName(), n);
    }

    // With an evaluator a calculated field is worked out when needed; without one the value stored
    // in the field is returned.
    Value defaultValue() override { return m_values ? m_values->fieldValue(*m_f) : m_f->value(); }
    // The field's name is part of the type name so that noMember's message tells which field was
    // meant.
    QString typeName() const override { return QStringLiteral("Polje ") + m_f->name(); }

private:
    ReportField* m_f;
    FieldValues* m_values;
};

// Wraps one section. It has no use for m_values itself and only hands it to the fields it returns.
class SectionObject : public ScriptObject
{
public:
    SectionObject(ReportSection* s, FieldValues* values) : m_s(s), m_values(values) {}
    Value property(const QString& n) override
    {
        if (is(n, "Name")) return Value(m_s->name);
        if (is(n, "Number")) return Value(qint64(m_s->number()));
        if (is(n, "Height")) return Value(m_s->height);
        if (is(n, "Visible")) return Value(m_s->visible);
        if (is(n, "CanGrow")) return Value(m_s->canGrow);
        // Follows the order of PageBreak: 0 none, 1 before, 2 after, 3 both. Writing clamps to
        // that range, so 7 is stored as 3 and the cast always gives a declared value.
        if (is(n, "ForcePageBreak")) return Value(qint64(m_s->pageBreak));
        if (is(n, "BackColor")) return Value(qint64(toColorNumber(m_s->backColor)));
        noMember(typeName(), n);
    }
    void setProperty(const QString& n, const Value& v) override
    {
        if (is(n, "Name")) m_s->name = v.toString();
        else if (is(n, "Height")) m_s->height = std::max(0.0, v.toDouble());
        else if (is(n, "Visible")) m_s->visible = v.toBool();
        else if (is(n, "CanGrow")) m_s->canGrow = v.toBool();
        else if (is(n, "ForcePageBreak")) m_s->pageBreak = PageBreak(std::clamp<qint64>(v.toLong(), 0, 3));
        else if (is(n, "BackColor")) {
            // As with fields, setting the colour turns transparency off.
            m_s->backColor = fromColorNumber(v.toLong());
            m_s->backTransparent = false;
        } else noMember(typeName(), n);
    }
    Value call(const QString& n, const std::vector<Value>& args) override
    {
        // Fields(name) of the section.
        if (is(n, "Fields") && args.size() == 1) {
            // Searches only this section's fields, in the order they were added. With two names
            // that differ just in case, the first one wins.
            const QString name = args[0].toString();
            for (const auto& f : m_s->fields())
                if (f->name().compare(name, Qt::CaseInsensitive) == 0)
                    return Value(fieldObject(f.get(), m_values));
            raise(ErrNo::InvalidCall, QStringLiteral("Sekcija %1 nema polje %2").arg(m_s->name, name));
        }
        // Other names, and Fields with any number of arguments but one, are left to the base
        // class.
        return ScriptObject::call(n, args);
    }
    QString typeName() const override { return QStringLiteral("Sekcija ") + m_s->name; }

private:
    ReportSection* m_s;
    FieldValues* m_values;
};

// Wraps the whole report. Name and Page are read-only; the record source is changed through its
// setter, while title and filter are assigned directly.
class ReportObject : public ScriptObject
{
public:
    ReportObject(Report* r, FieldValues* values) : m_r(r), m_values(values) {}
    Value property(const QString& n) override
    {
        if (is(n, "Name")) return Value(m_r->name());
        if (is(n, "Title")) return Value(m_r->title);
        if (is(n, "RecordSource")) return Value(m_r->recordSource());
        if (is(n, "Filter")) return Value(m_r->filter);
        if (is(n, "Page")) return Value(qint64(m_r->currentPage()));
        noMember(typeName(), n);
    }
    void setProperty(const QString& n, const Value& v) override
    {
        if (is(n, "Title")) m_r->title = v.toString();
        else if (is(n, "RecordSource")) m_r->setRecordSource(v.toString());
        else if (is(n, "Filter")) m_r->filter = v.isNull() ? QString() : v.toString();
        else noMember(typeName(), n);
    }
    Value call(const QString& n, const std::vector<Value>& args) override
    {
        if (is(n, "Fields") && args.size() == 1) {
            // Looks through the report by name, unlike Fields of a section, which sees just its
            // own; a null result becomes a script error.
            ReportField* f = m_r->field(args[0].toString());
            if (!f)
                raise(ErrNo::InvalidCall, QStringLiteral("Izveštaj nema polje %1").arg(args[0].toString()));
            return Value(fieldObject(f, m_values));
        }
        if (is(n, "Sections") && args.size() == 1) {
            // The argument's type decides the lookup: Sections("Detail") searches by name,
            // Sections(0) by number. The string "0" is therefore taken as a name.
            ReportSection* s = args[0].isString() ? m_r->section(args[0].toString()) : m_r->section(int(args[0].toLong()));
            if (!s)
                raise(ErrNo::InvalidCall, QStringLiteral("Izveštaj nema sekciju %1").arg(args[0].toString()));
            return Value(sectionObject(s, m_values));
        }
        return ScriptObject::call(n, args);
    }
    QString typeName() const override { return QStringLiteral("Izveštaj"); }

private:
    Report* m_r;
    FieldValues* m_values;
};

} // namespace

// The wrapper classes call these three functions too, through the header's declarations, which is
// why they can stand after the classes. The pointers are borrowed; values may be null for a field,
// whose stored value is then used.
std::shared_ptr<ScriptObject> fieldObject(ReportField* field, FieldValues* values)
{
    return std::make_shared<FieldObject>(field, values);
}

std::shared_ptr<ScriptObject> sectionObject(ReportSection* section, FieldValues* values)
{
    return std::make_shared<SectionObject>(section, values);
}

std::shared_ptr<ScriptObject> reportObject(Report* report, FieldValues* values)
{
    return std::make_shared<ReportObject>(report, values);
}

} // namespace vrk::reports
