#pragma once
// Report, sections, fields and fonts as script objects, so that section
// scripts and expressions read and write their properties by name
// (Slovima.Text, Detail.Visible, Iznos.Font.Bold, Report.RecordSource).

#include "reports/engine/ScriptObject.h"

namespace vrk::reports {

class Report;
class ReportField;
class ReportSection;

// Gives a calculated field its current value, evaluating it when needed.
class FieldValues
{
public:
    virtual ~FieldValues() = default;
    virtual Value fieldValue(ReportField& field) = 0;
};

std::shared_ptr<ScriptObject> fieldObject(ReportField* field, FieldValues* values);
std::shared_ptr<ScriptObject> sectionObject(ReportSection* section, FieldValues* values);
std::shared_ptr<ScriptObject> reportObject(Report* report, FieldValues* values);

} // namespace vrk::reports
