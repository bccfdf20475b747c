/*
 * Lays a report's rows out as page items in a Document. Renderer::run binds the main report's rows
 * (open, filter, sort), creates the Paginator and lets body walk the rows, calling format for each
 * section. format evaluates and measures a section, asks the Paginator for a place and adds its
 * items; for subreports it goes on to renderSubreport, which calls body again for the child's
 * rows. The Paginator calls back into startPage and pageBand, so page bands can run in the middle
 * of another section. Failures and cancelling travel as exceptions up to run.
 */
#include "reports/engine/Renderer.h"
#include "reports/engine/BarcodeEncoder.h"
#include "reports/engine/Document.h"
#include "reports/engine/ExprParser.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/RenderScope.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/RowSource.h"
#include "reports/engine/Script.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Units.h"
#include "reports/engine/ValueFormat.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFontMetricsF>
#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace vrk::reports {

RenderStatus Report::render(Document& document)
{
    return Renderer(*this, document).run();
}

namespace {

struct Failure
{
    ReportError error;
};

struct Cancelled
{
};

[[noreturn]] void fail(int number, const QString& detail)
{
    throw Failure{ReportError{number, detail}};
}

// Rows of one report being rendered, with the group keys of every row.
struct Instance
{
    Report* report = nullptr;
    // The scope holds a reference to this member, so an Instance must stay where it is once its
    // scope exists.
    BoundRows rows;
    std::unique_ptr<RenderScope> scope;
    std::vector<std::vector<Value>> keys;  // [position][level]
};

// Criteria of a filter see the columns of one row.
class CriteriaScope : public EvalContext
{
public:
    CriteriaScope(const BoundRows& rows) : m_rows(rows) {}
    int position = 0;
    bool lookup(const QString& name, Value& out) override
    {
        const auto c = m_rows.columns.constFind(name.toLower());
        if (c == m_rows.columns.constEnd())
            return false;
        out = m_rows.value(position, *c);
        return true;
    }
    bool criteriaMode() const override { return true; }

private:
    const BoundRows& m_rows;
};

// Joins the values in order, each behind a mark of its type, so the number 1 and the text 1 do not
// match, while null and empty do. An empty value followed by the text A gives the mark N, then the
// mark s and A. Master and child values must therefore come in the same order and with the same
// types.
QString linkKey(const std::vector<Value>& values)
{
    QString key;
    for (const Value& v : values) {
        if (v.isNull() || v.isEmpty())
            key += QStringLiteral("\x01N");
        else if (v.isNumber())
            key += QStringLiteral("\x01n") + numberText(v.toDouble());
        else if (v.isDate())
            key += QStringLiteral("\x01d") + QString::number(v.toDate().toMSecsSinceEpoch());
        else
            key += QStringLiteral("\x01s") + v.toString();
    }
    return key;
}

// Two nulls are the same group key, a null and a value are not; compareValues is asked only about
// two values that are not null.
bool sameKey(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool isNull = false;
    return compareValues(a, b, isNull) == 0;
}

int textFlags(const ReportField& f)
{
    int flags = 0;
    switch (f.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    case Align::Justify: flags |= Qt::AlignJustify; break;
    }
    switch (f.valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (f.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

PageFont pageFont(const FontSpec& f)
{
    return PageFont{f.name, f.size, f.bold, f.italic, f.underline, f.strikeout};
}

enum class Placement { Flow, Header, Footer };

// Growth of a section whose fields grow with their text: each field moves
// down by the growth of the fields that end above it.
struct SectionLayout
{
    double height = 0;
    std::vector<double> growth;  // by field index
    std::vector<double> shift;
};

} // namespace

struct Renderer::Private
{
    Report& main;
    Document& doc;
    // Null until run has bound the main report's rows; Page reads as 0 before that.
    std::unique_ptr<Paginator> pages;
    Instance top;
    struct SubData
    {
        BoundRows rows;
        // The numbers kept are entries of rows.order, that is rows of the source, so a list can
        // serve as another order just as it is.
        QHash<QString, std::vector<int>> index;  // link key -> positions
        bool linked = false;
    };
    // One entry for each subreport, so it is opened, filtered and sorted once however many parent
    // rows print it.
    std::map<Report*, std::unique_ptr<SubData>> subs;
    QHash<QString, QImage> pictures;

    Private(Report& r, Document& d) : main(r), doc(d) {}

    // ---- data ------------------------------------------------------------

    ado::Connection* connectionFor(Report& r) const
    {
        return r.connection() ? r.connection() : main.connection();
    }

    // Rows of a recordset, filtered by its criteria.
    std::shared_ptr<RowSource> filtered(Report& r, std::shared_ptr<ado::Recordset> rs, const QString& criteria)
    {
        if (!criteria.trimmed().isEmpty() && !rs->setFilter(criteria))
            fail(ReportErrorNo::BadRecordSource,
                 QStringLiteral("izveštaj %1, filter \"%2\": %3").arg(r.name(), criteria, rs->lastError().description));
        return std::make_shared<RecordsetRows>(std::move(rs));
    }

    // The rows of a report; the filter is applied here for recordsets.
    std::shared_ptr<RowSource> openRows(Report& r, bool& filteredAlready)
    {
        // Tells bind whether the recordset has taken care of the criteria; row sources and the
        // single empty row leave it false and go through applyFilter.
        filteredAlready = false;
        if (r.recordset()) {
            if (!r.recordset()->isOpen())
                fail(ReportErrorNo::BadRecordSource, QStringLiteral("izveštaj %1: skup zapisa nije otvoren").arg(r.name()));
            filteredAlready = true;
            // The filter is set on the clone, not on the recordset the report holds. A filter of
            // the report replaces the recordset's own, it is not added to it.
            std::shared_ptr<ado::Recordset> clone = r.recordset()->clone();
            const QString own = r.recordset()->hasFilter() ? r.recordset()->filter().toString() : QString();
            return filtered(r, std::move(clone), r.filter.trimmed().isEmpty() ? own : r.filter);
        }
        if (r.rowSource())
            return r.rowSource();
        const QString sql = r.recordSource().trimmed();
        if (sql.isEmpty()) {
            // A report without data prints once, like one empty row.
            auto one = std::make_shared<RowTable>();
            one->addRow({});
            return one;
        }
        ado::Connection* c = connectionFor(r);
        if (!c || !c->ensureOpen())
            fail(ReportErrorNo::BadConnection, QStringLiteral("izveštaj %1 nema otvorenu vezu sa bazom").arg(r.name()));
        auto rs = std::make_shared<ado::Recordset>();
        if (!rs->open(sql, *c, ado::CursorType::Static, ado::LockType::ReadOnly))
            fail(ReportErrorNo::BadRecordSource, QStringLiteral("izveštaj %1: %2 (%3)").arg(r.name(), rs->lastError().description, sql));
        rs->setActiveConnection(nullptr);
        filteredAlready = true;
        return filtered(r, std::move(rs), r.filter);
    }

    // Keeps the rows for which the criteria are true; a null result drops the row. Syntax and
    // evaluation errors both end the render as a bad record source.
    void applyFilter(Report& r, BoundRows& rows)
    {
        if (r.filter.trimmed().isEmpty())
            return;
        try {
            const ExprPtr e = ExprParser::parseCriteria(r.filter);
            CriteriaScope scope(rows);
            std::vector<int> kept;
            for (int p = 0; p < rows.size(); ++p) {
                scope.position = p;
                const Value v = plainValue(evaluate(*e, scope));
                if (!v.isNull() && v.toBool())
                    kept.push_back(rows.order[size_t(p)]);
            }
            // Replaced only after the loop, because scope reads its rows through the old order.
            rows.order = std::move(kept);
        } catch (const SyntaxError& x) {
            fail(ReportErrorNo::BadRecordSource, QStringLiteral("filter \"%1\": %2").arg(r.filter, x.message));
        } catch (const ScriptError& x) {
            fail(ReportErrorNo::BadRecordSource, QStringLiteral("filter \"%1\": %2").arg(r.filter, x.description));
        }
    }

    // Evaluates the group expressions for each position and leaves the scope on the row it had. A
    // report without groups still gets one empty list per row, so the size check in body holds.
    void computeKeys(Instance& in)
    {
        const int levels = in.report->groupCount();
        in.keys.assign(size_t(in.rows.size()), {});
        if (levels == 0)
            return;
        RenderScope& s = *in.scope;
        const int saved = s.position;
        try {
            for (int p = 0; p < in.rows.size(); ++p) {
                s.position = p;
                auto& k = in.keys[size_t(p)];
                k.reserve(size_t(levels));
                for (int g = 0; g < levels; ++g)
                    k.push_back(s.evaluate(*in.report->group(g).expression));
            }
        } catch (const ScriptError& x) {
            s.position = saved;
            fail(ReportErrorNo::CannotSort, QStringLiteral("izveštaj %1, grupa: %2").arg(in.report->name(), x.description));
        }
        s.position = saved;
    }

    // Without a sorted group the source order stays, and the keys are left for body to compute.
    void sortRows(Instance& in)
    {
        Report& r = *in.report;
        bool any = false;
        for (int g = 0; g < r.groupCount(); ++g)
            any = any || r.group(g).sort != SortOrder::None;
        if (!any)
            return;
        computeKeys(in);
        std::vector<int> positions(size_t(in.rows.size()));
        std::iota(positions.begin(), positions.end(), 0);
        try {
            // Stable, so rows equal on the sorted levels keep the order of the source; levels
            // without a sort order are passed over.
            std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
                for (int g = 0; g < r.groupCount(); ++g) {
                    const SortOrder o = r.group(g).sort;
                    if (o == SortOrder::None)
                        continue;
                    const Value& x = in.keys[size_t(a)][size_t(g)];
                    const Value& y = in.keys[size_t(b)][size_t(g)];
                    if (x.isNull() || y.isNull()) {
                        if (x.isNull() == y.isNull())
                            continue;
                        // Nulls go first when ascending and last when descending: 2, null, 1
                        // becomes null, 1, 2 or 2, 1, null.
                        return (x.isNull()) == (o == SortOrder::Ascending);
                    }
                    bool isNull = false;
                    const int c = compareValues(x, y, isNull);
                    if (c != 0)
                        return o == SortOrder::Ascending ? c < 0 : c > 0;
                }
                return false;
            });
        } catch (const ScriptError& x) {
            fail(ReportErrorNo::CannotSort, QStringLiteral("izveštaj %1: %2").arg(r.name(), x.description));
        }
        // Built aside, because a position is an index into the old order until the swap. The keys
        // move along with their rows, which saves evaluating them again.
        std::vector<int> order;
        std::vector<std::vector<Value>> keys;
        order.reserve(positions.size());
        keys.reserve(positions.size());
        for (int p : positions) {
            order.push_back(in.rows.order[size_t(p)]);
            keys.push_back(std::move(in.keys[size_t(p)]));
        }
        in.rows.order = std::move(order);
        in.keys = std::move(keys);
    }

    // The order of steps matters: the filter shortens the rows before the scope takes its range
    // from them, and sorting needs the scope to evaluate the group expressions.
    void bind(Instance& in, Report& r)
    {
        in.report = &r;
        bool filteredAlready = false;
        in.rows.bind(openRows(r, filteredAlready));
        if (!filteredAlready)
            applyFilter(r, in.rows);
        in.scope = std::make_unique<RenderScope>(r, in.rows, [this] { return pages ? pages->pageNumber() : 0; });
        sortRows(in);
        in.scope->rangeEnd = in.rows.size();
    }

    // Opens the subreport on first use and, when it is linked, groups its rows by link key. A
    // child column that does not exist ends the render.
    SubData& subData(Report& sub, const ReportField& f)
    {
        auto it = subs.find(&sub);
        if (it != subs.end())
            return *it->second;
        auto data = std::make_unique<SubData>();
        Instance tmp;
        bind(tmp, sub);
        data->rows = tmp.rows;
        data->linked = !f.linkChild.isEmpty();
        if (data->linked) {
            std::vector<int> cols;
            for (const QString& c : f.linkChild) {
                const int col = data->rows.columns.value(c.toLower(), -1);
                if (col < 0)
                    fail(ReportErrorNo::BadRecordSource,
                         QStringLiteral("podizveštaj %1 nema kolonu %2").arg(sub.name(), c));
                cols.push_back(col);
            }
            for (int p = 0; p < data->rows.size(); ++p) {
                std::vector<Value> values;
                for (int c : cols)
                    values.push_back(data->rows.value(p, c));
                // Walking in sorted order leaves each list sorted too, so the rows need no sorting
                // for each parent row.
                data->index[linkKey(values)].push_back(data->rows.order[size_t(p)]);
            }
        }
        return *subs.emplace(&sub, std::move(data)).first->second;
    }

    // ---- sections -------------------------------------------------------

    QString scriptFailure(const Report& r, const ReportSection& s, const QString& what) const
    {
        return QStringLiteral("izveštaj %1, sekcija %2: %3").arg(r.name(), s.name, what);
    }

    void evaluateFields(Instance& in, ReportSection& s)
    {
        for (const auto& f : s.fields()) {
            if (!f->isCalculated() || !f->needsEvaluation())
                continue;
            try {
                Value v = in.scope->evaluateField(*f);
                if (f->runningSum != RunningSum::None && !v.isNull()) {
                    // A running sum replaces the row's own value: 10, 20 and 5 are shown as 10, 30
                    // and 35. A null is not added and leaves the field null.
                    f->runningTotal = f->runningTotal.isEmpty() ? v : applyBinary(BinaryOp::Add, f->runningTotal, v);
                    f->storeEvaluated(f->runningTotal);
                }
            } catch (const ScriptError& x) {
                fail(ReportErrorNo::BadScript,
                     scriptFailure(*in.report, s, QStringLiteral("polje %1: %2").arg(f->name(), x.description)));
            }
        }
    }

    QString displayText(const ReportField& f) const
    {
        if (!f.isCalculated())
            return f.text();
        const Value& v = f.value();
        // A date without a mask of its own is shown in the program's date
        // format; a value that carries a time keeps the general form.
        if (f.format.isEmpty() && v.type() == Value::Type::Date) {
            const QDateTime d = v.toDate();
            // 30 December 1899 is day zero of OLE dates, so a value on that day is a time alone
            // and not a date to show.
            if (d.time() == QTime(0, 0) && d.date() != QDate(1899, 12, 30))
                return formatValue(v, db::runState().FormatDatuma);
        }
        return formatValue(v, f.format);
    }

    // Works out the section's height and how far its fields move. In a section 700 high, a field
    // at 0 that is 300 high and needs 500 has growth 200; a field at 300, also 300 high, gets
    // shift 200; the section becomes 900 high.
    SectionLayout measure(const ReportSection& s) const
    {
        SectionLayout l;
        const auto& fields = s.fields();
        l.growth.assign(fields.size(), 0);
        l.shift.assign(fields.size(), 0);
        l.height = s.height;
        if (!s.canGrow)
            return l;
        double most = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const ReportField& f = *fields[i];
            if (!f.visible || !f.canGrow || f.kind != ReportField::Kind::Text || f.barcode != Barcode::None
                || f.subreport())
                continue;
            const double need = textHeight(pageFont(f.font), displayText(f), f.width, textFlags(f) | Qt::TextWordWrap);
            l.growth[i] = std::max(0.0, need - f.height);
            most = std::max(most, l.growth[i]);
        }
        if (most <= 0)
            return l;
        for (size_t i = 0; i < fields.size(); ++i) {
            for (size_t j = 0; j < fields.size(); ++j) {
                // Growing fields side by side push by the greatest of their growths. The 0.5 lets
                // a field ending at 300.4 still count as above one at 300.
                if (l.growth[j] > 0 && fields[j]->top + fields[j]->height <= fields[i]->top + 0.5)
                    l.shift[i] = std::max(l.shift[i], l.growth[j]);
            }
        }
        // The last term keeps the blank strip designed below a field when that field moves or
        // grows.
        for (size_t i = 0; i < fields.size(); ++i)
            l.height = std::max(l.height, fields[i]->top + fields[i]->height + l.growth[i] + l.shift[i]
                                              + std::max(0.0, s.height - fields[i]->top - fields[i]->height));
        return l;
    }

    QImage loadPicture(const Report& r, const QString& path)
    {
        if (path.trimmed().isEmpty())
            return QImage();
        const QString full = QDir::isAbsolutePath(path) || r.baseFolder.isEmpty() ? path : QDir(r.baseFolder).filePath(path);
        auto it = pictures.constFind(full);
        if (it != pictures.constEnd())
            return *it;
        // A file that cannot be loaded is stored as a null image as well, so it is not tried again
        // for each row.
        QImage img(full);
        pictures.insert(full, img);
        return img;
    }

    // An image given directly comes first, then the expression, then the path. An expression that
    // yields null means no picture; it does not fall back to the path.
    QImage pictureOf(Instance& in, ReportField& f)
    {
        if (!f.pictureImage.isNull())
            return f.pictureImage;
        if (const Expr* e = f.pictureExpression()) {
            try {
                const Value v = in.scope->evaluate(*e);
                return v.isNull() ? QImage() : loadPicture(*in.report, v.toString());
            } catch (const ScriptError& x) {
                fail(ReportErrorNo::BadScript, QStringLiteral("slika polja %1: %2").arg(f.name(), x.description));
            }
        }
        return loadPicture(*in.report, f.picture());
    }

    void addText(const QRectF& rect, const QString& text, const FontSpec& font, QRgb color, int flags)
    {
        PageItem t;
        t.kind = PageItem::Text;
        t.rect = rect;
        t.text = text;
        t.font = doc.fontIndex(pageFont(font));
        t.color = color;
        t.flags = flags;
        pages->add(std::move(t));
    }

    void addBarcode(const ReportField& f, const QRectF& rect, const QString& value)
    {
        BarcodeEncoder::Pattern p;
        switch (f.barcode) {
        case Barcode::Ean13: p = BarcodeEncoder::ean13(value); break;
        case Barcode::Ean8: p = BarcodeEncoder::ean8(value); break;
        case Barcode::Code128: p = BarcodeEncoder::code128(value); break;
        case Barcode::Qr: p = BarcodeEncoder::qr(value); break;
        case Barcode::EanFont: p = BarcodeEncoder::eanFont(value); break;
        case Barcode::None: break;
        }
        if (!p.isValid()) {
            // A value the code cannot carry is shown as it is, so it is noticed.
            if (!value.isEmpty())
                addText(rect, value, f.font, f.foreColor, textFlags(f));
            return;
        }
        PageItem b;
        b.kind = PageItem::Bars;
        b.bars = p.modules;
        b.barColumns = p.columns;
        b.color = f.foreColor;
        if (f.barcode == Barcode::Qr) {
            // A QR code is square, so it takes the shorter side and is centred: in 1000 by 600 it
            // is 600 wide and starts 200 from the left.
            const double side = std::min(rect.width(), rect.height());
            b.rect = QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
            pages->add(std::move(b));
            return;
        }
        QRectF bars = rect;
        if (f.barcodeText) {
            const double textH = QFontMetricsF(twipsFont(pageFont(f.font))).height();
            // The readable text is printed only if it leaves more than half the height to the
            // bars. In a height of 600, text 200 high leaves bars of 400; text 300 high is
            // dropped.
            if (textH < rect.height() / 2) {
                bars.setHeight(rect.height() - textH);
                addText(QRectF(rect.left(), bars.bottom(), rect.width(), textH), p.humanText, f.font, f.foreColor,
                        Qt::AlignHCenter | Qt::AlignTop);
            }
        }
        b.rect = bars;
        pages->add(std::move(b));
    }

    void addBorder(const ReportField& f, const QRectF& r)
    {
        if (f.border == BorderNone || f.borderWidth <= 0)
            return;
        if (f.border == BorderAll) {
            PageItem b;
            b.kind = PageItem::Rect;
            b.rect = r;
            b.color = f.borderColor;
            b.penWidth = f.borderWidth;
            pages->add(std::move(b));
            return;
        }
        auto line = [&](QPointF a, QPointF c) {
            PageItem l;
            l.kind = PageItem::Line;
            l.rect = QRectF(a, c);
            l.color = f.borderColor;
            l.penWidth = f.borderWidth;
            pages->add(std::move(l));
        };
        if (f.border & BorderLeft) line(r.topLeft(), r.bottomLeft());
        if (f.border & BorderTop) line(r.topLeft(), r.topRight());
        if (f.border & BorderRight) line(r.topRight(), r.bottomRight());
        if (f.border & BorderBottom) line(r.bottomLeft(), r.bottomRight());
    }

    // Adds the items from back to front: background, content, border. Picture, barcode and text
    // exclude one another in that order, so a field with a picture path prints no text even if the
    // image is null.
    void emitField(Instance& in, ReportField& f, const QRectF& r)
    {
        if (f.kind == ReportField::Kind::Line) {
            PageItem l;
            l.kind = PageItem::Line;
            l.rect = QRectF(r.topLeft(), QPointF(r.left() + f.width, r.top() + f.height));
            l.color = f.borderColor;
            l.penWidth = std::max(1.0, f.borderWidth);
            pages->add(std::move(l));
            return;
        }
        if (!f.backTransparent) {
            PageItem b;
            b.kind = PageItem::Rect;
            b.rect = r;
            // Sets the alpha bits, because a QRgb without them is fully transparent.
            b.fill = f.backColor | 0xff000000;
            pages->add(std::move(b));
        }
        if (!f.pictureImage.isNull() || !f.picture().isEmpty()) {
            const QImage img = pictureOf(in, f);
            if (!img.isNull()) {
                PageItem p;
                p.kind = PageItem::Image;
                p.image = doc.imageIndex(img);
                QRectF target = r;
                if (f.pictureMode != PictureMode::Stretch) {
                    QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    if (f.pictureMode == PictureMode::Clip) {
                        // Natural size at the picture's own resolution, never enlarged.
                        const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780;
                        // Pixels over dots per metre, times 39.37 inches in a metre, gives inches:
                        // 192 pixels at 3780 dots, the value taken when the image states none,
                        // make about 2 inches.
                        const QSizeF natural(img.width() / dpm * 39.37 * TwipsPerInch,
                                             img.height() / dpm * 39.37 * TwipsPerInch);
                        if (natural.width() <= r.width() && natural.height() <= r.height())
                            s = natural;
                        target = QRectF(r.topLeft(), s);
                    } else {
                        target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
                    }
                }
                p.rect = target;
                pages->add(std::move(p));
            }
        } else if (f.barcode != Barcode::None) {
            addBarcode(f, r, displayText(f).trimmed());
        } else if (!f.subreport()) {
            const QString text = displayText(f);
            if (!text.isEmpty())
                addText(r, text, f.font, f.foreColor, textFlags(f));
        }
        addBorder(f, r);
    }

    // Places the fields chosen by include, each moved by its shift. yOffset is where a band starts
    // within the grown section, so it is taken off both the field tops and the background's
    // height; l.height must include it.
    void emitSection(Instance& in, ReportSection& s, const SectionLayout& l, QPointF origin, double width,
                     const std::function<bool(const ReportField&)>& include, double yOffset = 0)
    {
        if (!s.backTransparent) {
            PageItem b;
            b.kind = PageItem::Rect;
            b.rect = QRectF(origin.x(), origin.y(), width, l.height - yOffset);
            b.fill = s.backColor | 0xff000000;
            pages->add(std::move(b));
        }
        const auto& fields = s.fields();
        for (size_t i = 0; i < fields.size(); ++i) {
            ReportField& f = *fields[i];
            if (!f.visible || !include(f))
                continue;
            const QRectF r(origin.x() + f.left, origin.y() + f.top + l.shift[i] - yOffset, f.width, f.height + l.growth[i]);
            emitField(in, f, r);
        }
    }

    // Runs one section for one row: sets the row and range, lets the sectionFormat handlers and
    // the script act, then evaluates, measures, places and emits. Aggregates run from rangeStart
    // up to but not including rangeEnd, and x moves the section to the right, as a subreport
    // needs.
    void format(Instance& in, int number, int position, int rangeStart, int rangeEnd, double x,
                Placement placement = Placement::Flow)
    {
        Report& r = *in.report;
        ReportSection* s = r.section(number);
        if (!s)
            return;
        if (main.cancelRequested())
            throw Cancelled{};
        RenderScope& scope = *in.scope;
        scope.position = position;
        scope.rangeStart = rangeStart;
        scope.rangeEnd = rangeEnd;
        // Values of the previous row must be dropped before handlers or the script can read them.
        for (const auto& f : s->fields())
            f->markDirty();
        emit r.sectionFormat(number);
        if (const Script* script = s->script()) {
            try {
                script->run(scope);
            } catch (const ScriptError& x) {
                fail(ReportErrorNo::BadScript, scriptFailure(r, *s, x.description));
            }
        }
        // Asked only now, since a handler or the script may have changed it for this row.
        if (!s->visible)
            return;
        evaluateFields(in, *s);
        const SectionLayout layout = measure(*s);
        const bool isMain = &r == &main;
        // Only the main report's Detail runs in columns; a subreport's details take the width that
        // is left to the right of x.
        const bool detail = number == SectionNo::Detail && isMain;
        const double width = detail ? pages->columnWidth() : pages->printableWidth() - x;
        auto all = [](const ReportField& f) { return !f.subreport(); };

        std::vector<ReportField*> subFields;
        if (placement == Placement::Flow) {
            for (const auto& f : s->fields())
                if (f->visible && f->subreport())
                    subFields.push_back(f.get());
        }
        const bool breakBefore = s->pageBreak == PageBreak::Before || s->pageBreak == PageBreak::BeforeAndAfter;
        if (subFields.empty()) {
            QPointF at;
            switch (placement) {
            // place may turn the page, which formats the page footer and header before it returns;
            // this section's items are added only once its position is known.
            case Placement::Flow: at = pages->place(layout.height, detail, breakBefore); break;
            case Placement::Header: at = pages->placeHeader(layout.height); break;
            case Placement::Footer: at = pages->placeFooter(); break;
            }
            at.rx() += x;
            emit r.sectionPrint(number);
            emitSection(in, *s, layout, at, width, all);
        } else {
            emitWithSubreports(in, *s, layout, x, width, std::move(subFields), breakBefore, number);
        }
        if (s->pageBreak == PageBreak::After || s->pageBreak == PageBreak::BeforeAndAfter)
            pages->breakAfter();
    }

    // A section holding subreports prints in bands down its design: the
    // fields above a subreport, then the subreport with the fields beside
    // it, then what follows.  A subreport that needs more room than its
    // place pushes everything below it down; a shorter one keeps its place,
    // so the fields around it stand where they were drawn.  Subreports whose
    // places overlap print one after another as one block.
    void emitWithSubreports(Instance& in, ReportSection& s, const SectionLayout& layout, double x, double width,
                            std::vector<ReportField*> subFields, bool breakBefore, int number)
    {
        Report& r = *in.report;
        std::sort(subFields.begin(), subFields.end(),
                  [](const ReportField* a, const ReportField* b) { return a->top < b->top; });
        const auto& fields = s.fields();
        // How far the growing fields that end above a design line push it.
        auto shiftAt = [&](double y) {
            double most = 0;
            for (size_t j = 0; j < fields.size(); ++j)
                if (layout.growth[j] > 0 && fields[j]->top + fields[j]->height <= y + 0.5)
                    most = std::max(most, layout.growth[j]);
            return most;
        };
        // Half-open, so a field standing exactly on a border belongs to the lower band and is not
        // printed twice.
        auto inBand = [](double von, double bis) {
            return [von, bis](const ReportField& f) { return !f.subreport() && f.top >= von && f.top < bis; };
        };
        auto bottomOf = [&](double von, double bis, double off) {
            double most = 0;
            for (size_t i = 0; i < fields.size(); ++i) {
                const ReportField& f = *fields[i];
                if (f.visible && !f.subreport() && f.top >= von && f.top < bis)
                    most = std::max(most, f.top + layout.shift[i] + f.height + layout.growth[i] - off);
            }
            return most;
        };
        // Marks for the start of the first band and the end of the last. Being the extreme
        // doubles, they also take in fields with a negative top or below the section's height.
        constexpr double kPrvi = std::numeric_limits<double>::lowest();
        constexpr double kKraj = std::numeric_limits<double>::max();
        bool first = true;
        // Prints the fields between two design lines as a piece of its own. For a section 2000
        // high with a subreport at 500, 800 high, and no growth, the first band is 500 high and
        // the last, from 1300, is 700.
        auto band = [&](double von, double bis) {
            const double off = (von == kPrvi ? 0.0 : von + shiftAt(von));
            double h = bis == kKraj ? std::max(layout.height - off, bottomOf(von, bis, off)) : bis + shiftAt(bis) - off;
            h = std::max(0.0, h);
            SectionLayout b = layout;
            b.height = off + h;
            QPointF at = pages->place(h, false, first && breakBefore);
            at.rx() += x;
            if (first)
                emit r.sectionPrint(number);
            first = false;
            emitSection(in, s, b, at, width, inBand(von, bis), off);
        };
        double von = kPrvi;
        for (size_t k = 0; k < subFields.size();) {
            const double gTop = subFields[k]->top;
            double gBottom = gTop + subFields[k]->height;
            size_t e = k + 1;
            // Subreports at 500 and 1000, 800 and 600 high, make one block from 500 to 1600; one
            // starting at exactly 1600 begins the next.
            for (; e < subFields.size() && subFields[e]->top < gBottom; ++e)
                gBottom = std::max(gBottom, subFields[e]->top + subFields[e]->height);
            band(von, gTop);
            const double off = gTop + shiftAt(gTop);
            const double designed = gBottom + shiftAt(gBottom) - off;
            SectionLayout b = layout;
            b.height = off + designed;
            // Asks for the current point with no height, so the fields beside the subreport and
            // the subreport itself start at the same level.
            QPointF at = pages->place(0, false, false);
            at.rx() += x;
            const int page = pages->pageNumber();
            emitSection(in, s, b, at, width, inBand(gTop, gBottom), off);
            for (size_t j = k; j < e; ++j)
                renderSubreport(in, *subFields[j], x + subFields[j]->left);
            // What the block printed on the page it began on; a block that
            // went on to further pages has pushed what follows already.
            if (pages->pageNumber() == page && pages->y() - at.y() < designed)
                pages->skip(designed - (pages->y() - at.y()));
            von = gBottom;
            k = e;
        }
        band(von, kKraj);
    }

    // Prints the child rows that belong to the parent's current row. Without such rows nothing
    // prints, not even the child's report header. A subreport that holds subreports comes back
    // here through body and format.
    void renderSubreport(Instance& parent, ReportField& f, double x)
    {
        Report& sub = *f.subreport();
        SubData& data = subData(sub, f);
        Instance in;
        in.report = &sub;
        in.rows.source = data.rows.source;
        in.rows.columns = data.rows.columns;
        if (data.linked) {
            std::vector<Value> master;
            try {
                // Evaluated in the parent's scope, which must still stand on the row being
                // printed; pageBand restores it after a page turn.
                for (const auto& e : f.linkMaster)
                    master.push_back(parent.scope->evaluate(*e));
            } catch (const ScriptError& x) {
                fail(ReportErrorNo::BadScript, QStringLiteral("linkMaster polja %1: %2").arg(f.name(), x.description));
            }
            in.rows.order = data.index.value(linkKey(master));
        } else {
            in.rows.order = data.rows.order;
        }
        if (in.rows.order.empty())
            return;
        in.scope = std::make_unique<RenderScope>(sub, in.rows, [this] { return pages->pageNumber(); });
        computeKeys(in);
        body(in, x);
    }

    // ---- the rows --------------------------------------------------------

    int firstChange(const Instance& in, int p) const
    {
        // Needs p of at least 1. Gives the outermost level that differs from the row before, or
        // the number of levels if none does: (A,1) to (B,1) gives 0, (A,1) to (A,2) gives 1.
        const int levels = in.report->groupCount();
        for (int g = 0; g < levels; ++g)
            if (!sameKey(in.keys[size_t(p)][size_t(g)], in.keys[size_t(p - 1)][size_t(g)]))
                return g;
        return levels;
    }

    int groupEnd(const Instance& in, int p, int level) const
    {
        // The result is the first row after the group. Outer levels are compared too: with (A,1),
        // (A,2), (B,2) the inner group at row 1 ends at 2, though its own key goes on.
        int q = p + 1;
        for (; q < in.rows.size(); ++q) {
            bool same = true;
            for (int g = 0; g <= level && same; ++g)
                same = sameKey(in.keys[size_t(q)][size_t(g)], in.keys[size_t(p)][size_t(g)]);
            if (!same)
                break;
        }
        return q;
    }

    // When a group of this level opens, the group running sums one level further in start again:
    // those of the next level's header and footer, or of Detail at the innermost level. The sums
    // in the group's own header and footer go on from one sibling to the next.
    void resetRunning(Report& r, int level)
    {
        auto reset = [&](int number) {
            if (ReportSection* s = r.section(number))
                for (const auto& f : s->fields())
                    if (f->runningSum == RunningSum::Group)
                        f->runningTotal = Value();
        };
        if (level == r.groupCount() - 1)
            reset(SectionNo::Detail);
        if (level + 1 < r.groupCount()) {
            reset(SectionNo::groupHeader(level + 1));
            reset(SectionNo::groupFooter(level + 1));
        }
    }

    // Walks the rows and opens and closes groups. For the keys A, A, B it prints the header of A
    // and two details; at row 2 the footer of A, still on row 1, then header and detail of B;
    // after the loop the footer of B. Report header and footer are formatted even with no rows.
    void body(Instance& in, double x)
    {
        Report& r = *in.report;
        // The fields belong to the report and outlive this call, so totals from an earlier parent
        // row or render must be cleared.
        for (const auto& f : r.fields())
            f->runningTotal = Value();
        const int n = in.rows.size();
        const int levels = r.groupCount();
        if (int(in.keys.size()) != n)
            computeKeys(in);
        format(in, SectionNo::ReportHeader, n > 0 ? 0 : -1, 0, n, x);
        std::vector<int> start(size_t(levels), 0), end(size_t(levels), n);
        for (int p = 0; p < n; ++p) {
            const int changed = p == 0 ? 0 : firstChange(in, p);
            // Footers close from the inside out, on the last row of the old group, and must run
            // before start is overwritten below.
            if (p > 0)
                for (int g = levels - 1; g >= changed; --g)
                    format(in, SectionNo::groupFooter(g), p - 1, start[size_t(g)], p, x);
            // A change at one level opens all levels inside it, even where their own keys stay the
            // same.
            for (int g = changed; g < levels; ++g) {
                start[size_t(g)] = p;
                // The end is found in advance, so a header can already print aggregates over its
                // group.
                end[size_t(g)] = groupEnd(in, p, g);
                resetRunning(r, g);
                format(in, SectionNo::groupHeader(g), p, p, end[size_t(g)], x);
            }
            if (levels > 0)
                format(in, SectionNo::Detail, p, start[size_t(levels - 1)], end[size_t(levels - 1)], x);
            else
                format(in, SectionNo::Detail, p, 0, n, x);
        }
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                format(in, SectionNo::groupFooter(g), n - 1, start[size_t(g)], n, x);
        format(in, SectionNo::ReportFooter, n - 1, 0, n, x);
    }

    // Page header and footer run between other sections: keep their row.
    void pageBand(int number, Placement placement)
    {
        RenderScope& s = *top.scope;
        const int pos = s.position, a = s.rangeStart, b = s.rangeEnd;
        // Uses the row of the section that turned the page, or the first row when none is current
        // yet; aggregates here run over the whole report.
        format(top, number, std::max(pos, top.rows.size() > 0 ? 0 : -1), 0, top.rows.size(), 0, placement);
        // The interrupted section still evaluates picture expressions and link values after its
        // place is known, so it needs its row back.
        s.position = pos;
        s.rangeStart = a;
        s.rangeEnd = b;
    }

    // The order counts: handlers of page find the current page already set, and the background is
    // added before the header so that it lies beneath.
    void startPage()
    {
        main.m_currentPage = pages->pageNumber();
        emit main.page(pages->pageNumber());
        if (!main.background.isNull()) {
            PageItem bg;
            bg.kind = PageItem::Image;
            bg.image = doc.imageIndex(main.background);
            const PageSetup& ps = main.pageSetup;
            bg.rect = QRectF(ps.marginLeft, ps.marginTop, ps.pageWidth() - ps.marginLeft - ps.marginRight,
                             ps.pageHeight() - ps.marginTop - ps.marginBottom);
            pages->add(std::move(bg));
        }
        pageBand(SectionNo::PageHeader, Placement::Header);
    }
};

Renderer::Renderer(Report& report, Document& document) : d(std::make_unique<Private>(report, document)) {}

Renderer::~Renderer() = default;

RenderStatus Renderer::run()
{
    Report& r = d->main;
    // Refuses a second render of the same report from inside the first, for instance from a signal
    // handler, before the document is touched.
    if (r.m_busy)
        return RenderStatus::Failed;
    r.m_busy = true;
    r.m_cancel = false;
    r.m_lastError = ReportError();
    d->doc.clear();
    d->doc.title = r.title.isEmpty() ? r.name() : r.title;
    d->doc.author = r.author;
    d->doc.creator = QStringLiteral("VRK");
    RenderStatus status = RenderStatus::Done;
    emit r.reportStart();
    try {
        d->bind(d->top, r);
        const bool hasData = r.recordset() || r.rowSource() || !r.recordSource().trimmed().isEmpty();
        bool noData = false;
        if (hasData && d->top.rows.size() == 0) {
            bool cancel = false;
            // Asked only of a report that has a data source. If cancel stays false, the report
            // goes on with zero rows and still formats its header and footer.
            emit r.noData(&cancel);
            noData = cancel;
        }
        if (noData) {
            d->doc.complete = false;
            status = RenderStatus::NoData;
        } else {
            const ReportSection* footer = r.section(SectionNo::PageFooter);
            // A missing or hidden footer reserves no room. The designed height is used, as the
            // footer is not measured until a page ends.
            const double footerHeight = footer && footer->visible ? footer->height : 0;
            d->pages = std::make_unique<Paginator>(d->doc, r.pageSetup, r.columns, footerHeight);
            d->pages->onPageStart = [this] { d->startPage(); };
            d->pages->onPageEnd = [this] { d->pageBand(SectionNo::PageFooter, Placement::Footer); };
            // The callbacks have to be set by now, because the first page needs its background and
            // header before body begins.
            d->pages->startFirstPage();
            d->body(d->top, 0);
            d->pages->finish();
            // Comes last, because the number that replaces the page count mark is known only after
            // finish.
            d->doc.resolvePageCount();
        }
    } catch (const Failure& f) {
        // Pages already laid out stay in the document, which is only marked as not complete.
        r.m_lastError = f.error;
        d->doc.complete = false;
        status = RenderStatus::Failed;
        emit r.error(f.error.number, f.error.message());
    } catch (const Cancelled&) {
        d->doc.complete = false;
        status = RenderStatus::Cancelled;
    }
    // Cleared before reportEnd, so that a handler of that signal may render this report again.
    r.m_busy = false;
    r.m_currentPage = 0;
    emit r.reportEnd();
    return status;
}

} // namespace vrk::reports
