/*
 * Turns report-definition XML into a Report. The text is parsed into a QDomDocument, then Loader
 * looks up the named report and walks its child elements in file order, filling the Report as it
 * goes and starting over for a subreport. Attributes are read through Element, which refuses
 * unknown names as soon as it is built. The first fault throws LoadFailure, which abandons the
 * walk along with the half-built report; the public functions catch it and copy its error to the
 * caller. Order in the file matters in one place: a group must come before the sections that name
 * it.
 */
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Lexer.h"
#include "reports/engine/ExprParser.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/Units.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtXml/QDomDocument>

namespace vrk::reports {

namespace {

// Carries an error from deep in the walk up to loadFromText or reportNames, the two places that
// catch it. It does not derive from std::exception, so a handler for that type would miss it.
struct LoadFailure
{
    ReportError error;
};

// Being noreturn, this and failAt may end a function that has a return value, as they do in flag,
// choice and groupLevel, without a dummy return after them.
[[noreturn]] void fail(int number, const QString& detail)
{
    throw LoadFailure{ReportError{number, detail}};
}

[[noreturn]] void failAt(const QDomNode& n, const QString& what)
{
    // The message text goes in with the last arg call, so a "%1" that came from the file stays as
    // it is and is not taken for a placeholder.
    fail(ReportErrorNo::BadDefinition, QStringLiteral("red %1: %2").arg(n.lineNumber()).arg(what));
}

// Checked view of one element's attributes. The readers share a rule: a missing attribute gives
// the default, while one that is present but faulty stops the load, so a typing error does not
// silently turn into a default.
class Element
{
public:
    // Building an Element is itself the check: an attribute outside the allowed list throws here.
    // A new attribute must therefore be added to the list at the place of use as well as being
    // read there. Names are compared with regard to case.
    Element(const QDomElement& e, std::initializer_list<const char*> allowed) : m_e(e)
    {
        QSet<QString> ok;
        for (const char* a : allowed)
            ok.insert(QString::fromLatin1(a));
        const QDomNamedNodeMap attrs = e.attributes();
        for (int i = 0; i < attrs.count(); ++i) {
            const QString n = attrs.item(i).nodeName();
            if (!ok.contains(n))
                failAt(e, QStringLiteral("element <%1> nema atribut \"%2\"").arg(e.tagName(), n));
        }
    }
    const QDomElement& dom() const { return m_e; }
    bool has(const char* a) const { return m_e.hasAttribute(QLatin1String(a)); }
    // The default stands in only for a missing attribute. One written as name="" gives an empty
    // string, not the default, so callers that need a non-empty text must test for it.
    QString text(const char* a, const QString& def = QString()) const
    {
        return m_e.hasAttribute(QLatin1String(a)) ? m_e.attribute(QLatin1String(a)) : def;
    }
    bool flag(const char* a, bool def) const
    {
        if (!has(a))
            return def;
        const QString v = text(a).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            return false;
        failAt(m_e, QStringLiteral("atribut %1 mora biti true ili false, a ne \"%2\"").arg(QLatin1String(a), text(a)));
    }
    // Zero is accepted and a negative length is not. Callers that need a real size, such as the
    // custom paper in page, check for zero themselves.
    double length(const char* a, double def) const
    {
        if (!has(a))
            return def;
        const auto v = parseLength(text(a));
        if (!v || *v < 0)
            failAt(m_e, QStringLiteral("neispravna dužina %1=\"%2\"").arg(QLatin1String(a), text(a)));
        return *v;
    }
    double number(const char* a, double def) const
    {
        if (!has(a))
            return def;
        bool ok = false;
        const double v = text(a).toDouble(&ok);
        if (!ok || v <= 0)
            failAt(m_e, QStringLiteral("neispravan broj %1=\"%2\"").arg(QLatin1String(a), text(a)));
        return v;
    }
    // Colour "#RRGGBB" or a colour name; "transparent" when allowed.
    bool color(const char* a, QRgb& out, bool* transparent = nullptr) const
    {
        if (!has(a))
            return false;
        const QString v = text(a).trimmed();
        // The word "transparent" sets only the flag and leaves the colour in out as it was. A
        // missing attribute touches neither, so the values the caller had before stay in force. A
        // real colour clears the flag, otherwise it would be stored but still count as
        // transparent.
        if (transparent && v.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0) {
            *transparent = true;
            return true;
        }
        const QColor c = QColor::fromString(v);
        if (!c.isValid())
            failAt(m_e, QStringLiteral("neispravna boja %1=\"%2\"").arg(QLatin1String(a), v));
        out = c.rgb();
        if (transparent)
            *transparent = false;
        return true;
    }
    // Matches without regard to case and collects the names it has passed, so that on failure the
    // message can list every allowed word. An attribute that is present but empty matches none of
    // the options used here and fails.
    template <class E>
    E choice(const char* a, E def, std::initializer_list<std::pair<const char*, E>> options) const
    {
        if (!has(a))
            return def;
        const QString v = text(a).trimmed();
        QStringList names;
        for (const auto& [name, value] : options) {
            if (v.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
            names << QLatin1String(name);
        }
        failAt(m_e, QStringLiteral("%1=\"%2\" nije jedno od: %3").arg(QLatin1String(a), v, names.join(QStringLiteral(", "))));
    }

private:
    QDomElement m_e;
};

// Returns the child elements only. Comments are skipped, but text between elements stops the load,
// since it is usually a lost tag. For this reason callers also use it to make sure an element is
// empty, and it must not be called on elements whose text is their content, such as <script> or
// <source>.
QList<QDomElement> children(const QDomElement& parent)
{
    QList<QDomElement> out;
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            out << n.toElement();
        else if (n.isText() && !n.toText().data().trimmed().isEmpty())
            failAt(n, QStringLiteral("tekst van elementa: \"%1\"").arg(n.toText().data().trimmed().left(40)));
    }
    return out;
}

// Builds one report, and its subreports, from a parsed document. Its methods report faults by
// throwing, so they return normally only when the element they were given was read in full.
class Loader
{
public:
    Loader(const QDomDocument& doc, const QString& baseFolder) : m_doc(doc), m_base(baseFolder) {}

    QDomElement root() const
    {
        const QDomElement r = m_doc.documentElement();
        if (r.tagName() != QLatin1String("reports"))
            failAt(r, QStringLiteral("koreni element mora biti <reports>, a ne <%1>").arg(r.tagName()));
        Element checked(r, {"version"});
        // A missing version counts as 1, so only a file that states some other version is refused.
        if (checked.text("version", QStringLiteral("1")) != QLatin1String("1"))
            failAt(r, QStringLiteral("verzija %1 formata nije podržana").arg(checked.text("version")));
        return r;
    }

    // Goes through all the reports even after a match, so an unnamed or doubly defined report
    // stops the load also when a different one was asked for. Returns a null element when the name
    // is not there; names are compared with regard to case.
    QDomElement find(const QString& name) const
    {
        QDomElement found;
        QSet<QString> seen;
        for (const QDomElement& e : children(root())) {
            if (e.tagName() != QLatin1String("report"))
                failAt(e, QStringLiteral("u <reports> je dozvoljen samo <report>, a ne <%1>").arg(e.tagName()));
            const QString n = e.attribute(QStringLiteral("name"));
            if (n.isEmpty())
                failAt(e, QStringLiteral("izveštaj bez naziva"));
            if (seen.contains(n))
                failAt(e, QStringLiteral("izveštaj \"%1\" je definisan dva puta").arg(n));
            seen.insert(n);
            if (n == name)
                found = e;
        }
        return found;
    }

    std::unique_ptr<Report> report(const QString& name, QStringList chain)
    {
        const QDomElement e = find(name);
        if (e.isNull())
            fail(ReportErrorNo::NoSuchReport, name);
        // The chain holds the names of the reports now being built, outermost first. If A uses B
        // and B uses A, the second request for A arrives with the chain A, B and fails here
        // instead of recursing without end. The chain is passed by value, so two fields side by
        // side may use the same subreport.
        if (chain.contains(name))
            failAt(e, QStringLiteral("izveštaj \"%1\" sadrži sam sebe kao podizveštaj").arg(name));
        chain << name;
        Element re(e, {"name", "title", "author"});
        auto r = std::make_unique<Report>(name);
        r->title = re.text("title");
        r->author = re.text("author");
        r->baseFolder = m_base;
        // Set before the children are read because script needs the report's name for its error
        // message. A nested call overwrites it, and field puts the old pointer back.
        m_report = r.get();
        // Section numbers already read in this report. It is local to the call, so a subreport has
        // its own set and may define the same sections as its parent.
        QSet<int> defined;
        for (const QDomElement& c : children(e)) {
            const QString tag = c.tagName();
            if (tag == QLatin1String("page")) page(c, *r);
            else if (tag == QLatin1String("font")) font(c, r->font);
            else if (tag == QLatin1String("columns")) columns(c, *r);
            else if (tag == QLatin1String("data")) data(c, *r);
            else if (tag == QLatin1String("group")) group(c, *r);
            else if (tag == QLatin1String("section")) section(c, *r, defined, chain);
            else failAt(c, QStringLiteral("nepoznat element <%1> u izveštaju").arg(tag));
        }
        return r;
    }

private:
    void page(const QDomElement& d, Report& r)
    {
        Element e(d, {"paper", "orientation", "width", "height", "marginLeft", "marginTop", "marginRight", "marginBottom"});
        PageSetup& p = r.pageSetup;
        if (e.has("paper") && e.text("paper").compare(QLatin1String("custom"), Qt::CaseInsensitive) != 0) {
            const auto size = paperSize(e.text("paper"));
            if (!size)
                failAt(d, QStringLiteral("nepoznat papir \"%1\"").arg(e.text("paper")));
            // The paper may be given as a number or a name. A number is kept as the code: "8"
            // stays 8. A name is looked up in the table: "Letter" gives 1. A name that paperSize
            // knows but the table does not ends up with code 0, and its dimensions are still taken
            // from size.
            bool isNumber = false;
            const int number = e.text("paper").toInt(&isNumber);
            p.paperSize = isNumber ? number : (e.text("paper").compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0 ? 9 : 0);
            if (!isNumber) {
                static const struct { const char* n; int v; } codes[] = {{"a4", 9}, {"a3", 8}, {"a5", 11}, {"letter", 1}, {"legal", 5}};
                for (const auto& c : codes)
                    if (e.text("paper").compare(QLatin1String(c.n), Qt::CaseInsensitive) == 0)
                        p.paperSize = c.v;
            }
            p.paperWidth = size->width();
            p.paperHeight = size->height();
        }
        // Runs after the named paper, so width and height win over it: paper="A4" with both of
        // them ends up as code 256 with the given size. One of the two alone is refused, as is
        // paper="custom" with neither.
        if (e.has("width") || e.has("height") || e.text("paper").compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
            if (!e.has("width") || !e.has("height"))
                failAt(d, QStringLiteral("papir svoje veličine traži width i height"));
            p.paperSize = 256;
            p.paperWidth = e.length("width", 0);
            p.paperHeight = e.length("height", 0);
            // The attributes being present is not enough, because length lets "0" through.
            if (p.paperWidth <= 0 || p.paperHeight <= 0)
                failAt(d, QStringLiteral("papir mora imati širinu i visinu"));
        }
        p.landscape = e.choice("orientation", false, {{"portrait", false}, {"landscape", true}});
        // The present value is passed as the default, so a margin that is not mentioned keeps what
        // the page setup already had.
        p.marginLeft = e.length("marginLeft", p.marginLeft);
        p.marginTop = e.length("marginTop", p.marginTop);
        p.marginRight = e.length("marginRight", p.marginRight);
        p.marginBottom = e.length("marginBottom", p.marginBottom);
        // Comes last because it needs the final paper, orientation and margins. Margins that add
        // up to exactly the page size fail too, as nothing would be left to print on.
        if (p.marginLeft + p.marginRight >= p.pageWidth() || p.marginTop + p.marginBottom >= p.pageHeight())
            failAt(d, QStringLiteral("margine ne ostavljaju mesta na strani"));
        if (!children(d).isEmpty())
            failAt(d, QStringLiteral("<page> nema podelemente"));
    }

    // Changes only what the element mentions: each present value of f is passed as its own
    // default. <font size="10"/> sets the size and leaves the name and the styles alone.
    void font(const QDomElement& d, FontSpec& f)
    {
        Element e(d, {"name", "size", "bold", "italic", "underline", "strikeout"});
        f.name = e.text("name", f.name);
        f.size = e.number("size", f.size);
        f.bold = e.flag("bold", f.bold);
        f.italic = e.flag("italic", f.italic);
        f.underline = e.flag("underline", f.underline);
        f.strikeout = e.flag("strikeout", f.strikeout);
    }

    // Missing attributes here set fixed defaults, one column with spacing and width 0, rather than
    // keeping earlier values as font does.
    void columns(const QDomElement& d, Report& r)
    {
        Element e(d, {"count", "spacing", "width", "order"});
        r.columns.count = int(e.number("count", 1));
        r.columns.spacing = e.length("spacing", 0);
        r.columns.width = e.length("width", 0);
        r.columns.order = e.choice("order", ColumnOrder::AcrossThenDown,
                                   {{"across", ColumnOrder::AcrossThenDown}, {"down", ColumnOrder::DownThenAcross}});
    }

    void data(const QDomElement& d, Report& r)
    {
        // The variable is not read, but it has to be built: with an empty list, any attribute on
        // <data> stops the load.
        Element e(d, {});
        for (const QDomElement& c : children(d)) {
            if (c.tagName() == QLatin1String("source")) {
                Element s(c, {"dialect"});
                // Several <source> elements may follow each other, and each is handed on with its
                // dialect number: "sqlite" gives 1, no dialect gives 0.
                const int dialect = s.choice("dialect", 0, {{"sqlite", 1}, {"odbc", 2}, {"postgres", 3}});
                r.setDialectRecordSource(dialect, c.text().trimmed());
            } else if (c.tagName() == QLatin1String("filter")) {
                Element s(c, {});
                r.filter = c.text().trimmed();
                try {
                    // Parsed only to find faults at load time, with the line at hand; the result
                    // is dropped and the report keeps the filter as text.
                    ExprParser::parseCriteria(r.filter);
                } catch (const SyntaxError& x) {
                    fail(ReportErrorNo::BadScript, QStringLiteral("red %1: filter: %2").arg(c.lineNumber()).arg(x.message));
                }
            } else {
                failAt(c, QStringLiteral("u <data> su dozvoljeni <source> i <filter>, a ne <%1>").arg(c.tagName()));
            }
        }
    }

    void group(const QDomElement& d, Report& r)
    {
        Element e(d, {"name", "expression", "sort"});
        if (!e.has("expression"))
            failAt(d, QStringLiteral("grupa traži atribut expression"));
        // Group names must differ without regard to case, because groupLevel looks them up that
        // way. An empty name is left out of the comparison.
        for (int i = 0; i < r.groupCount(); ++i)
            if (r.group(i).name.compare(e.text("name"), Qt::CaseInsensitive) == 0 && !e.text("name").isEmpty())
                failAt(d, QStringLiteral("grupa \"%1\" je definisana dva puta").arg(e.text("name")));
        try {
            // Without a name the group is numbered by its place: the first becomes "Grupa1", the
            // third "Grupa3". The count is taken before addGroup runs, hence the + 1.
            ReportGroup& g = r.addGroup(e.text("name", QStringLiteral("Grupa%1").arg(r.groupCount() + 1)), e.text("expression"));
            g.sort = e.choice("sort", SortOrder::Ascending,
                              {{"ascending", SortOrder::Ascending}, {"descending", SortOrder::Descending}, {"none", SortOrder::None}});
        } catch (const SyntaxError& x) {
            fail(ReportErrorNo::BadScript, QStringLiteral("red %1: grupa: %2").arg(d.lineNumber()).arg(x.message));
        }
        if (!children(d).isEmpty())
            failAt(d, QStringLiteral("<group> nema podelemente"));
    }

    // Gives the 0-based place of the group, which groupHeader and groupFooter turn into a section
    // number. Only groups read so far are known, so a section placed above its <group> in the file
    // fails here.
    int groupLevel(const QDomElement& d, const Report& r, const QString& name)
    {
        for (int i = 0; i < r.groupCount(); ++i)
            if (r.group(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        failAt(d, QStringLiteral("grupa \"%1\" nije definisana pre sekcije").arg(name));
    }

    // Works out the section number from kind, makes sure it is used once in this report, then sets
    // the section's properties and reads its contents. Fields and lines are added in file order.
    void section(const QDomElement& d, Report& r, QSet<int>& defined, const QStringList& chain)
    {
        Element e(d, {"kind", "group", "name", "height", "visible", "pageBreak", "canGrow", "backColor"});
        const QString kind = e.text("kind");
        int number = -1;
        if (kind == QLatin1String("detail")) number = SectionNo::Detail;
        else if (kind == QLatin1String("reportHeader")) number = SectionNo::ReportHeader;
        else if (kind == QLatin1String("reportFooter")) number = SectionNo::ReportFooter;
        else if (kind == QLatin1String("pageHeader")) number = SectionNo::PageHeader;
        else if (kind == QLatin1String("pageFooter")) number = SectionNo::PageFooter;
        else if (kind == QLatin1String("groupHeader")) number = SectionNo::groupHeader(groupLevel(d, r, e.text("group")));
        else if (kind == QLatin1String("groupFooter")) number = SectionNo::groupFooter(groupLevel(d, r, e.text("group")));
        else failAt(d, QStringLiteral("nepoznata vrsta sekcije \"%1\"").arg(kind));
        // Numbers below 5 belong to the kinds without a group. A group attribute there is refused
        // rather than ignored, since the author of the definition probably meant a different kind.
        if (e.has("group") && number < 5)
            failAt(d, QStringLiteral("atribut group imaju samo sekcije grupa"));
        if (defined.contains(number))
            failAt(d, QStringLiteral("sekcija %1 je definisana dva puta").arg(kind));
        defined.insert(number);
        ReportSection* s = r.section(number);
        // The section keeps the name it already has unless the file gives one. This has to come
        // before the contents are read, because script puts the name in its error message.
        if (e.has("name"))
            s->name = e.text("name");
        s->height = e.length("height", 0);
        s->visible = e.flag("visible", true);
        s->canGrow = e.flag("canGrow", true);
        s->pageBreak = e.choice("pageBreak", PageBreak::None,
                                {{"none", PageBreak::None}, {"before", PageBreak::Before}, {"after", PageBreak::After},
                                 {"beforeAndAfter", PageBreak::BeforeAndAfter}});
        e.color("backColor", s->backColor, &s->backTransparent);
        for (const QDomElement& c : children(d)) {
            if (c.tagName() == QLatin1String("field")) field(c, *s, chain);
            else if (c.tagName() == QLatin1String("line")) line(c, *s);
            else if (c.tagName() == QLatin1String("script")) script(c, *s);
            else failAt(c, QStringLiteral("u sekciji su dozvoljeni <field>, <line> i <script>, a ne <%1>").arg(c.tagName()));
        }
    }

    void script(const QDomElement& d, ReportSection& s)
    {
        Element e(d, {});
        if (!s.scriptText().isEmpty())
            failAt(d, QStringLiteral("sekcija ima samo jedan <script>"));
        try {
            s.setScript(d.text());
        } catch (const SyntaxError& x) {
            fail(ReportErrorNo::BadScript, QStringLiteral("izveštaj %1, sekcija %2, red skripta %3 (red fajla %4): %5")
                                               .arg(m_report->name(), s.name).arg(x.line).arg(d.lineNumber() + x.line - 1)
                                               .arg(x.message));
        }
    }

    // Must be called before the field is added, because it numbers by the count so far plus one.
    // In section 5 with two items already there, an unnamed one becomes "Polje5_3". Lines and
    // fields share the count.
    QString uniqueName(ReportSection& s, const QString& wanted)
    {
        if (!wanted.isEmpty())
            return wanted;
        return QStringLiteral("Polje%1_%2").arg(s.number()).arg(s.fields().size() + 1);
    }

    void place(const Element& e, ReportField& f)
    {
        f.left = e.length("left", 0);
        f.top = e.length("top", 0);
        f.width = e.length("width", 0);
        f.height = e.length("height", 0);
        f.visible = e.flag("visible", true);
        f.tag = e.text("tag");
    }

    void line(const QDomElement& d, ReportSection& s)
    {
        Element e(d, {"name", "left", "top", "width", "height", "lineWidth", "color", "visible", "tag"});
        ReportField* f = s.addField(uniqueName(s, e.text("name")));
        f->kind = ReportField::Kind::Line;
        place(e, *f);
        // A line is stored as a field of kind Line, so its thickness and colour go into the border
        // members.
        f->borderWidth = e.length("lineWidth", 15);
        e.color("color", f->borderColor);
        if (!children(d).isEmpty())
            failAt(d, QStringLiteral("<line> nema podelemente"));
    }

    void field(const QDomElement& d, ReportSection& s, const QStringList& chain)
    {
        Element e(d, {"name", "text", "value", "left", "top", "width", "height", "fontName", "fontSize", "bold",
                      "italic", "underline", "strikeout", "format", "align", "valign", "wordWrap", "canGrow",
                      "foreColor", "backColor", "border", "borderColor", "borderWidth", "tag", "visible", "picture",
                      "pictureMode", "barcode", "barcodeText", "subreport", "linkChild", "linkMaster", "runningSum"});
        // Checked before the field is added: text is taken literally and value is an expression,
        // so with both it would be unclear which one to show.
        if (e.has("text") && e.has("value"))
            failAt(d, QStringLiteral("polje ima ili text ili value, ne oba"));
        ReportField* f = s.addField(uniqueName(s, e.text("name")));
        place(e, *f);
        f->font.name = e.text("fontName", f->font.name);
        f->font.size = e.number("fontSize", f->font.size);
        f->font.bold = e.flag("bold", f->font.bold);
        f->font.italic = e.flag("italic", f->font.italic);
        f->font.underline = e.flag("underline", f->font.underline);
        f->font.strikeout = e.flag("strikeout", f->font.strikeout);
        f->format = e.text("format");
        f->align = e.choice("align", Align::Left,
                            {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}, {"justify", Align::Justify}});
        f->valign = e.choice("valign", VAlign::Top, {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}});
        f->wordWrap = e.flag("wordWrap", true);
        f->canGrow = e.flag("canGrow", false);
        e.color("foreColor", f->foreColor);
        e.color("backColor", f->backColor, &f->backTransparent);
        e.color("borderColor", f->borderColor);
        f->borderWidth = e.length("borderWidth", 15);
        f->border = border(d, e.text("border"));
        f->barcode = e.choice("barcode", Barcode::None,
                              {{"none", Barcode::None}, {"ean13", Barcode::Ean13}, {"ean8", Barcode::Ean8},
                               {"code128", Barcode::Code128}, {"qr", Barcode::Qr},
                               {"eanfont", Barcode::EanFont}});
        f->barcodeText = e.flag("barcodeText", true);
        f->runningSum = e.choice("runningSum", RunningSum::None,
                                 {{"none", RunningSum::None}, {"group", RunningSum::Group}, {"report", RunningSum::Report}});
        f->pictureMode = e.choice("pictureMode", PictureMode::Zoom,
                                  {{"stretch", PictureMode::Stretch}, {"zoom", PictureMode::Zoom}, {"clip", PictureMode::Clip}});
        if (e.has("value")) {
            f->setCalculated(true);
            f->setText(e.text("value"));
            // A faulty expression is not thrown but kept in the field, so it has to be asked for
            // here, or the load would succeed with a broken field.
            if (!f->expressionError().isEmpty())
                fail(ReportErrorNo::BadScript, QStringLiteral("red %1: %2").arg(d.lineNumber()).arg(f->expressionError()));
        } else {
            f->setText(e.text("text"));
        }
        if (e.has("picture") && !f->setPicture(e.text("picture"))) {
            // setPicture can fail for two reasons. An expression error is reported as BadScript,
            // and anything else as a picture that cannot be loaded. An error left over from value
            // cannot be mistaken for one here, as it would have ended the load above.
            if (!f->expressionError().isEmpty())
                fail(ReportErrorNo::BadScript, QStringLiteral("red %1: %2").arg(d.lineNumber()).arg(f->expressionError()));
            failAt(d, QStringLiteral("slika \"%1\" ne može da se učita").arg(e.text("picture")));
        }
        if (e.has("subreport")) {
            // The nested call to report points m_report at the subreport. Without putting the
            // parent back, a script fault later in the parent would be reported under the wrong
            // report. If the nested call throws, the whole load ends, so there is nothing to
            // restore.
            Report* parent = m_report;
            f->setSubreport(report(e.text("subreport"), chain));
            m_report = parent;
            const QStringList child = e.text("linkChild").split(QLatin1Char(','), Qt::SkipEmptyParts);
            const QStringList master = e.text("linkMaster").split(QLatin1Char(','), Qt::SkipEmptyParts);
            // Child columns and master expressions belong together by position, so the counts must
            // match. Empty parts are dropped before counting: "a,,b" counts as two. The split at
            // commas comes before parsing, so each master part must be a complete expression by
            // itself.
            if (child.size() != master.size())
                failAt(d, QStringLiteral("linkChild i linkMaster moraju imati isti broj kolona"));
            for (const QString& c : child)
                f->linkChild << c.trimmed();
            for (const QString& m : master) {
                try {
                    f->linkMaster.push_back(ExprParser::parse(m));
                } catch (const SyntaxError& x) {
                    fail(ReportErrorNo::BadScript, QStringLiteral("red %1: linkMaster: %2").arg(d.lineNumber()).arg(x.message));
                }
            }
        } else if (e.has("linkChild") || e.has("linkMaster")) {
            failAt(d, QStringLiteral("linkChild i linkMaster imaju smisla samo uz subreport"));
        }
        if (!children(d).isEmpty())
            failAt(d, QStringLiteral("<field> nema podelemente"));
    }

    // Turns a list of sides into bit flags: "left, Bottom" gives BorderLeft | BorderBottom. The
    // words none, all and box count only when they stand alone; "left,all" fails as an unknown
    // side.
    int border(const QDomElement& d, const QString& text)
    {
        const QString t = text.trimmed().toLower();
        if (t.isEmpty() || t == QLatin1String("none"))
            return BorderNone;
        if (t == QLatin1String("all") || t == QLatin1String("box"))
            return BorderAll;
        int sides = 0;
        for (const QString& part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString p = part.trimmed();
            if (p == QLatin1String("left")) sides |= BorderLeft;
            else if (p == QLatin1String("top")) sides |= BorderTop;
            else if (p == QLatin1String("right")) sides |= BorderRight;
            else if (p == QLatin1String("bottom")) sides |= BorderBottom;
            else failAt(d, QStringLiteral("nepoznata ivica \"%1\"").arg(p));
        }
        return sides;
    }

    // Held by reference, so the document must outlive the Loader. Both callers declare it first.
    const QDomDocument& m_doc;
    QString m_base;
    // The report now being filled. It is owned by the unique_ptr in report, not by this pointer.
    Report* m_report = nullptr;
};

bool parseDocument(const QByteArray& xml, QDomDocument& doc, ReportError* error)
{
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(xml, &message, &line, &column)) {
        if (error)
            *error = ReportError{ReportErrorNo::BadDefinition,
                                 QStringLiteral("red %1, kolona %2: %3").arg(line).arg(column).arg(message)};
        return false;
    }
    return true;
}

// The error pointer may be null, here as in the other functions that take one; the caller then
// learns of the failure only from the return value.
bool readFile(const QString& path, QByteArray& out, ReportError* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = ReportError{ReportErrorNo::BadDefinition, QStringLiteral("fajl %1 ne može da se pročita: %2").arg(path, f.errorString())};
        return false;
    }
    out = f.readAll();
    return true;
}

} // namespace

std::unique_ptr<Report> DefinitionLoader::loadFromText(const QByteArray& xml, const QString& reportName,
                                                       const QString& baseFolder, ReportError* error)
{
    QDomDocument doc;
    if (!parseDocument(xml, doc, error))
        return nullptr;
    try {
        Loader loader(doc, baseFolder);
        return loader.report(reportName, {});
    } catch (const LoadFailure& f) {
        if (error)
            *error = f.error;
        return nullptr;
    }
}

std::unique_ptr<Report> DefinitionLoader::load(const QString& path, const QString& reportName, ReportError* error)
{
    QByteArray xml;
    if (!readFile(path, xml, error))
        return nullptr;
    // The folder of the definition file becomes the report's base folder.
    auto r = loadFromText(xml, reportName, QFileInfo(path).absolutePath(), error);
    // At this point the detail holds only the missing name, which may be that of a subreport, so
    // the file is added. The test of r matters because error is written only on failure and may
    // still hold a number from an earlier call.
    if (!r && error && error->number == ReportErrorNo::NoSuchReport)
        error->detail = QStringLiteral("\"%1\" u fajlu %2").arg(error->detail, path);
    return r;
}

QStringList DefinitionLoader::reportNames(const QString& path, ReportError* error)
{
    QByteArray xml;
    QDomDocument doc;
    if (!readFile(path, xml, error) || !parseDocument(xml, doc, error))
        return {};
    QStringList names;
    try {
        // No report is built here, so the base folder can stay empty. Only the root element and
        // its version are checked, not the contents of the reports.
        Loader loader(doc, QString());
        for (const QDomElement& e : children(loader.root()))
            names << e.attribute(QStringLiteral("name"));
    } catch (const LoadFailure& f) {
        if (error)
            *error = f.error;
        return {};
    }
    return names;
}

} // namespace vrk::reports
