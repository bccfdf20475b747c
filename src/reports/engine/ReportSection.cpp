/*
 * Keeps a section's script and its text in step, and creates the fields the section owns.
 */
#include "reports/engine/ReportSection.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/Script.h"

namespace vrk::reports {

ReportSection::ReportSection(int number, Report* report) : m_number(number), m_report(report) {}

// Defined here because destroying the fields needs the complete ReportField type.
ReportSection::~ReportSection() = default;

void ReportSection::setScript(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        m_script.reset();
        m_scriptText = text;
        return;
    }
    // Parsing comes first, so a throw leaves both the old script and its text.
    m_script = Script::parse(text);
    m_scriptText = text;
}

ReportField* ReportSection::addField(const QString& name)
{
    m_fields.push_back(std::make_unique<ReportField>(name, this));
    ReportField* f = m_fields.back().get();
    // A copy: later changes to the report's font do not reach this field.
    f->font = m_report->font;
    return f;
}

} // namespace vrk::reports
