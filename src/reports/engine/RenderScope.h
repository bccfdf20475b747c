#pragma once
// The names an expression or script sees while a report renders: the
// columns of the current row, the report's fields and sections, Report,
// Page and Pages, CreateObject and Slovima; and aggregates over the rows of
// the current group or of the whole report.

#include "reports/engine/Evaluator.h"
#include "reports/engine/ReportObjects.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <functional>

namespace vrk::reports {

class Report;
class ReportSection;
class RowSource;

// Rows bound to a report, in the order the report prints them.
struct BoundRows
{
    std::shared_ptr<RowSource> source;
    QHash<QString, int> columns;  // lower-case name -> column
    std::vector<int> order;

    void bind(std::shared_ptr<RowSource> rows);
    int size() const { return int(order.size()); }
    Value value(int position, int column) const;
};

class RenderScope : public EvalContext, public FieldValues
{
public:
    RenderScope(Report& report, const BoundRows& rows, std::function<int()> pageNumber);

    Report& report() { return m_report; }
    const BoundRows& rows() const { return m_rows; }

    // The current row (a position in rows().order, -1 for none) and the
    // rows aggregates run over.
    int position = -1;
    int rangeStart = 0;
    int rangeEnd = 0;

    // Evaluates a field's expression for the current row and stores it.
    Value evaluateField(ReportField& field);
    // Evaluates an expression of the definition (group keys, links).
    Value evaluate(const Expr& e);

    bool lookup(const QString& name, Value& out) override;
    bool lookupObject(const QString& name, Value& out) override;
    bool callFunction(const QString& name, const std::vector<Value>& args, Value& out) override;
    Value aggregate(AggregateKind kind, const Expr& argument) override;
    Value fieldValue(ReportField& field) override;

private:
    Value compute(ReportField& field);
    // One script object per field and section, so "a Is a" holds.
    Value objectFor(ReportField* field);
    Value objectFor(ReportSection* section);

    Report& m_report;
    const BoundRows& m_rows;
    std::function<int()> m_page;
    bool m_aggregating = false;
    QSet<ReportField*> m_evaluating;
    std::shared_ptr<const Expr> m_root;  // the field expression being evaluated
    struct CacheEntry
    {
        std::shared_ptr<const Expr> root;  // keeps the tree, so no address is reused
        Value value;
    };
    QHash<QString, CacheEntry> m_cache;
    QHash<const void*, std::shared_ptr<ScriptObject>> m_objects;
    // Row columns by the name as the expressions spell it (-1: no column).
    QHash<QString, int> m_columnOf;
};

} // namespace vrk::reports
