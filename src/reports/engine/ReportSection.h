#pragma once
// A band of a report, numbered as callers address it: 0 detail, 1 report
// header, 2 report footer, 3 page header, 4 page footer, then header and
// footer of each group (5/6, 7/8 ...).

#include "reports/engine/ReportTypes.h"

#include <memory>
#include <vector>

namespace vrk::reports {

class Report;
class ReportField;
class Script;

class ReportSection
{
public:
    ReportSection(int number, Report* report);
    ~ReportSection();
    ReportSection(const ReportSection&) = delete;
    ReportSection& operator=(const ReportSection&) = delete;

    int number() const { return m_number; }
    Report* report() const { return m_report; }

    // The format script, run each time the section is formatted.  Throws
    // SyntaxError when the text does not parse (the script stays unchanged).
    void setScript(const QString& text);
    const QString& scriptText() const { return m_scriptText; }
    const Script* script() const { return m_script.get(); }

    const std::vector<std::unique_ptr<ReportField>>& fields() const { return m_fields; }
    ReportField* addField(const QString& name);

    QString name;
    double height = 0;  // twips
    bool visible = true;
    bool canGrow = true;
    PageBreak pageBreak = PageBreak::None;
    bool backTransparent = true;
    QRgb backColor = qRgb(255, 255, 255);

private:
    int m_number;
    Report* m_report;
    QString m_scriptText;
    std::shared_ptr<const Script> m_script;
    std::vector<std::unique_ptr<ReportField>> m_fields;
};

} // namespace vrk::reports
