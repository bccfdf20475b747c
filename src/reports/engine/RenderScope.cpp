/*
 * Answers the names, functions and aggregates the evaluator asks for while a report renders,
 * against one current row. BoundRows puts a list of row numbers over a source, so filtering and
 * sorting change only that list and a position is an index into it. The caller sets position and
 * the range before it evaluates. A field's expression goes through compute, which stops recursion
 * and notes the tree in m_root; aggregates met on the way move position over the range and use
 * m_root to decide whether their result may be cached.
 */
#include "reports/engine/RenderScope.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/RowSource.h"
#include "reports/engine/ScriptObjectRegistry.h"
#include "reports/engine/SlovaObject.h"

#include <numeric>

namespace vrk::reports {

// Rebinding starts from nothing, and a null source leaves zero rows. When column names repeat or
// differ only in case, the first column keeps the name.
void BoundRows::bind(std::shared_ptr<RowSource> rows)
{
    source = std::move(rows);
    columns.clear();
    order.clear();
    if (!source)
        return;
    for (int c = 0; c < source->columnCount(); ++c) {
        const QString key = source->columnName(c).toLower();
        if (!columns.contains(key))
            columns.insert(key, c);
    }
    order.resize(size_t(source->rowCount()));
    std::iota(order.begin(), order.end(), 0);
}

// A position outside the rows, such as -1 for no current row, reads as null.
Value BoundRows::value(int position, int column) const
{
    if (!source || position < 0 || position >= size())
        return Value::null();
    return Value::fromVariant(source->value(order[size_t(position)], column));
}

RenderScope::RenderScope(Report& report, const BoundRows& rows, std::function<int()> pageNumber)
    : m_report(report), m_rows(rows), m_page(std::move(pageNumber))
{
    rangeEnd = rows.size();
}

Value RenderScope::evaluate(const Expr& e)
{
    return plainValue(vrk::reports::evaluate(e, *this));
}

// Evaluates without storing, so aggregates can use it for rows other than the printed one. A field
// with no expression gives an empty value.
Value RenderScope::compute(ReportField& field)
{
    if (!field.expressionError().isEmpty())
        raise(ReportErrorNo::BadScript, field.expressionError());
    if (!field.expression())
        return Value();
    // A field that reaches itself again, directly or through others, would recurse without end.
    if (m_evaluating.contains(&field))
        raise(ReportErrorNo::BadScript, QStringLiteral("polje %1 zavisi samo od sebe").arg(field.name()));
    m_evaluating.insert(&field);
    const auto saved = m_root;
    m_root = field.expressionPtr();
    try {
        Value v = plainValue(vrk::reports::evaluate(*field.expression(), *this));
        m_root = saved;
        m_evaluating.remove(&field);
        return v;
    } catch (...) {
        // Both must be put back on failure too: a field left in m_evaluating would be reported as
        // depending on itself the next time.
        m_root = saved;
        m_evaluating.remove(&field);
        throw;
    }
}

Value RenderScope::evaluateField(ReportField& field)
{
    Value v = compute(field);
    field.storeEvaluated(v);
    return v;
}

Value RenderScope::fieldValue(ReportField& field)
{
    if (!field.isCalculated())
        return field.value();
    // Inside an aggregate position is a moving row, so a stored value may belong to another row
    // and a new one must not replace it.
    if (m_aggregating)
        return compute(field);
    if (!field.needsEvaluation())
        return field.value();
    return evaluateField(field);
}

Value RenderScope::objectFor(ReportField* field)
{
    auto& o = m_objects[field];
    if (!o)
        o = fieldObject(field, this);
    return Value(o);
}

Value RenderScope::objectFor(ReportSection* section)
{
    auto& o = m_objects[section];
    if (!o)
        o = sectionObject(section, this);
    return Value(o);
}

bool RenderScope::lookup(const QString& name, Value& out)
{
    // Every field of every row looks its columns up: the lower-case name
    // is found once per spelling.
    auto known = m_columnOf.constFind(name);
    // A miss is kept as -1, so the spelling is not searched again; the columns must therefore stay
    // unchanged once lookups begin.
    if (known == m_columnOf.constEnd())
        known = m_columnOf.insert(name, m_rows.columns.value(name.toLower(), -1));
    if (*known >= 0) {
        out = m_rows.value(position, *known);
        return true;
    }
    if (ReportField* f = m_report.field(name)) {
        out = objectFor(f);
        return true;
    }
    if (ReportSection* s = m_report.section(name)) {
        out = objectFor(s);
        return true;
    }
    if (name.compare(QLatin1String("Report"), Qt::CaseInsensitive) == 0) {
        out = Value(reportObject(&m_report, this));
        return true;
    }
    if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0) {
        out = Value(qint64(m_page ? m_page() : 0));
        return true;
    }
    if (name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0) {
        // The count is written in when the last page is done.
        out = Value(Document::pageCountMark());
        return true;
    }
    return false;
}

bool RenderScope::lookupObject(const QString& name, Value& out)
{
    // Fields and sections win over columns here, the reverse of lookup: where an object is wanted,
    // a field named like a column gives the field's object.
    if (ReportField* f = m_report.field(name)) {
        out = objectFor(f);
        return true;
    }
    if (ReportSection* s = m_report.section(name)) {
        out = objectFor(s);
        return true;
    }
    return lookup(name, out);
}

bool RenderScope::callFunction(const QString& name, const std::vector<Value>& args, Value& out)
{
    if (name.compare(QLatin1String("CreateObject"), Qt::CaseInsensitive) == 0) {
        if (args.size() != 1)
            raise(ErrNo::InvalidCall);
        auto o = ScriptObjectRegistry::instance().create(args[0].toString());
        if (!o)
            raise(ErrNo::CannotCreateObject, QStringLiteral("Komponenta %1 ne postoji").arg(args[0].toString()));
        out = Value(o);
        return true;
    }
    if (name.compare(QLatin1String("Slovima"), Qt::CaseInsensitive) == 0) {
        if (args.empty() || args.size() > 2)
            raise(ErrNo::InvalidCall);
        out = Value(SlovaObject::words(args[0], args.size() > 1 ? args[1].toString() : QString()));
        return true;
    }
    return false;
}

Value RenderScope::aggregate(AggregateKind kind, const Expr& arg)
{
    if (m_aggregating)
        raise(ErrNo::InvalidCall, QStringLiteral("Zbirna funkcija ne može biti u zbirnoj funkciji"));
    QString key;
    if (m_root) {
        // The tree's address stands for the argument, so the same sum over rows 0 to 5 and over 5
        // to 9 gets two entries. Without m_root there is no tree to keep alive for the entry, so
        // nothing is cached.
        key = QStringLiteral("%1:%2:%3:%4").arg(quintptr(&arg)).arg(int(kind)).arg(rangeStart).arg(rangeEnd);
        const auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return it->value;
    }
    const int saved = position;
    m_aggregating = true;
    Value total;
    qint64 count = 0;
    try {
        for (int p = rangeStart; p < rangeEnd; ++p) {
            position = p;
            const Value v = plainValue(vrk::reports::evaluate(arg, *this));
            // Null is skipped for every kind, an empty value for all but Count. From 10, null and
            // 20 come Sum 30, Count 2 and Avg 15.
            if (v.isNull() || (v.isEmpty() && kind != AggregateKind::Count))
                continue;
            ++count;
            switch (kind) {
            case AggregateKind::Sum:
            case AggregateKind::Avg: total = total.isEmpty() ? v : applyBinary(BinaryOp::Add, total, v); break;
            case AggregateKind::Min:
            case AggregateKind::Max: {
                bool isNull = false;
                const int c = total.isEmpty() ? 0 : compareValues(v, total, isNull);
                if (total.isEmpty() || (kind == AggregateKind::Min ? c < 0 : c > 0))
                    total = v;
                break;
            }
            case AggregateKind::Count: break;
            }
        }
    } catch (...) {
        position = saved;
        m_aggregating = false;
        throw;
    }
    position = saved;
    m_aggregating = false;
    Value result;
    // With no values Count gives 0 and the others null, which also keeps Avg from dividing by
    // zero.
    if (kind == AggregateKind::Count)
        result = Value(count);
    else if (count == 0)
        result = Value::null();
    else if (kind == AggregateKind::Avg)
        result = applyBinary(BinaryOp::Div, total, Value(count));
    else
        result = total;
    if (m_root) {
        if (m_cache.size() > 10000)
            m_cache.clear();
        m_cache.insert(key, CacheEntry{m_root, result});
    }
    return result;
}

} // namespace vrk::reports
