#pragma once
// Reads our report-definition files (one file, many named reports; see
// definitions/FORMAT.md).  The loader is strict: an unknown element or
// attribute, a bad length or colour, a script or expression that does not
// parse stops the load with the error number and the line it is on.

#include "reports/engine/ReportError.h"

#include <QtCore/QStringList>
#include <memory>

namespace vrk::reports {

class Report;

class DefinitionLoader
{
public:
    // The named report and the subreports it uses.  nullptr on failure,
    // with error set: 1001 unreadable or faulty file, 1002 no such report,
    // 1017 faulty script or expression.
    static std::unique_ptr<Report> load(const QString& path, const QString& reportName, ReportError* error);
    static std::unique_ptr<Report> loadFromText(const QByteArray& xml, const QString& reportName,
                                                const QString& baseFolder, ReportError* error);
    // Names of the reports in a file, in file order.
    static QStringList reportNames(const QString& path, ReportError* error);
};

} // namespace vrk::reports
