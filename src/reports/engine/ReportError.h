#pragma once
// Errors of the report engine, numbered as the report window reports them:
// 1001 the definition file cannot be read, 1002 no such report in it, 1004
// no connection, 1005 the record source cannot be opened, 1013 rows cannot
// be sorted, 1017 a script or expression is faulty.

#include <QtCore/QString>

namespace vrk::reports {

namespace ReportErrorNo {
constexpr int CannotStart = 1000;
constexpr int BadDefinition = 1001;
constexpr int NoSuchReport = 1002;
constexpr int NoDataSupport = 1003;
constexpr int BadConnection = 1004;
constexpr int BadRecordSource = 1005;
constexpr int CannotSort = 1013;
constexpr int BadScript = 1017;
} // namespace ReportErrorNo

struct ReportError
{
    int number = 0;
    QString detail;  // what exactly failed: file, line, report, field

    bool isError() const { return number != 0; }
    // The standard text of the number.
    QString text() const;
    // Text and detail in one line.
    QString message() const;

    static QString textOf(int number);
};

} // namespace vrk::reports
