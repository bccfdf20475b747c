#pragma once
// A report loaded from a definition file: page set-up, default font, data
// source, groups, sections and fields, all readable and writable while the
// report renders.  Rendering produces a page model (Document) and raises the
// events the report window and other callers listen to.

#include "reports/engine/ReportError.h"
#include "reports/engine/ReportTypes.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <memory>
#include <vector>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::reports {

class Document;
class ReportField;
class ReportSection;
class RowSource;
struct Expr;

struct PageSetup
{
    int paperSize = 9;         // printer paper number; 256 for a size of its own
    double paperWidth = 11906;  // twips, portrait (A4)
    double paperHeight = 16838;
    bool landscape = false;
    double marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;

    double pageWidth() const { return landscape ? paperHeight : paperWidth; }
    double pageHeight() const { return landscape ? paperWidth : paperHeight; }
};

struct ReportGroup
{
    QString name;
    QString expressionText;
    std::shared_ptr<const Expr> expression;
    SortOrder sort = SortOrder::Ascending;
};

// How a detail section repeats across the page (label sheets).
struct ColumnLayout
{
    int count = 1;
    double spacing = 0;  // twips between columns
    double width = 0;    // 0: the printable width shared evenly
    ColumnOrder order = ColumnOrder::AcrossThenDown;
};

enum class RenderStatus { Done, Cancelled, NoData, Failed };

class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(const QString& name, QObject* parent = nullptr);
    ~Report() override;

    const QString& name() const { return m_name; }
    QString title;
    QString author;
    // Folder of the definition file: relative picture paths start there.
    QString baseFolder;

    PageSetup pageSetup;
    FontSpec font;
    ColumnLayout columns;
    // A picture drawn behind every page (the copy mark).
    QImage background;

    // ---- sections and fields ------------------------------------------
    int sectionCount() const { return int(m_sections.size()); }
    ReportSection* section(int number) const;
    // By name, without regard to case ("Detail", "PageHeader", "dnoGrupa").
    ReportSection* section(const QString& name) const;
    // Every field of every section in section order.
    std::vector<ReportField*> fields() const;
    // By name, without regard to case; nullptr when there is none.
    ReportField* field(const QString& name) const;
    // A field added at run time to a section (a literal, not calculated).
    ReportField* addField(const QString& name, int sectionNumber);

    // ---- groups --------------------------------------------------------
    int groupCount() const { return int(m_groups.size()); }
    const ReportGroup& group(int level) const { return m_groups[size_t(level)]; }
    // Adds a group with its header and footer sections (invisible, no height).
    // Throws SyntaxError for a faulty expression.
    ReportGroup& addGroup(const QString& name, const QString& expression);

    // ---- data ----------------------------------------------------------
    void setConnection(ado::Connection* connection) { m_connection = connection; }
    ado::Connection* connection() const { return m_connection; }
    // The SQL the report runs: a text set at run time, else the variant of
    // the connection's dialect, else the definition's own.
    QString recordSource() const;
    void setRecordSource(const QString& sql) { m_recordSource = sql; }
    void setDialectRecordSource(int dialect, const QString& sql) { m_dialectSources.insert(dialect, sql); }
    // Criteria on the rows ("Partner = '0042' And Iznos > 0").
    QString filter;
    // An open recordset handed in by the caller instead of the record
    // source (not owned; it must stay open while the report renders).  The
    // report reads it through a clone, with the report's filter when there
    // is one, else with the recordset's own.
    void setRecordset(ado::Recordset* recordset) { m_recordset = recordset; }
    ado::Recordset* recordset() const { return m_recordset; }
    // Any other rows handed in by the caller.
    void setRowSource(std::shared_ptr<RowSource> rows) { m_rows = std::move(rows); }
    std::shared_ptr<RowSource> rowSource() const { return m_rows; }

    // ---- rendering -----------------------------------------------------
    // Renders into the document (replacing what it held).  Failed: the
    // error signal has been raised and lastError() tells; the document is
    // then marked incomplete, as after a cancel.
    RenderStatus render(Document& document);
    const ReportError& lastError() const { return m_lastError; }
    bool isBusy() const { return m_busy; }
    // Stops a rendering in progress at the next section.
    void cancel() { m_cancel = true; }
    bool cancelRequested() const { return m_cancel; }
    // The page being rendered (1-based), 0 when idle.
    int currentPage() const { return m_currentPage; }

signals:
    void reportStart();
    void reportEnd();
    // Set *cancel to true to render nothing.
    void noData(bool* cancel);
    void page(int pageNumber);
    void sectionFormat(int section);
    void sectionPrint(int section);
    void error(int number, const QString& text);

private:
    friend class Renderer;
    QString m_name;
    std::vector<std::unique_ptr<ReportSection>> m_sections;
    std::vector<ReportGroup> m_groups;
    ado::Connection* m_connection = nullptr;
    QString m_recordSource;
    QMap<int, QString> m_dialectSources;  // 0: every dialect
    std::shared_ptr<RowSource> m_rows;
    ado::Recordset* m_recordset = nullptr;
    ReportError m_lastError;
    bool m_busy = false;
    bool m_cancel = false;
    int m_currentPage = 0;
};

} // namespace vrk::reports
