#pragma once
// The database-side procedures the program calls, as C++ routines.  The
// embedded and server databases hold none of them, so a stored-procedure
// Command looks its name up here (without regard to case, an owner prefix
// "dbo." ignored).  The libraries that own a procedure register it at
// start-up.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

class QSqlQuery;

namespace vrk::ado {

class Connection;
struct Parameter;

struct ProcedureCall
{
    Connection& connection;
    QList<Parameter>& parameters;   // in the caller's order; output values may be set
    QSqlQuery* rows = nullptr;      // set when the caller wants the result rows
    qint64 rowsAffected = 0;

    // The value of the named parameter (without regard to case), null when absent.
    QVariant value(const QString& name) const;
    // Runs a query into rows (values bound in order to '?'), fully fetched so
    // that the connection is free again at once.
    bool select(const QString& sql, const QVariantList& params = {});
};

// Answers false on failure, with the reason added to the connection's errors.
using Procedure = std::function<bool(ProcedureCall&)>;

class ProcedureRegistry
{
public:
    static void add(const QString& name, Procedure procedure);
    static void remove(const QString& name);
    static bool contains(const QString& name);
    // An empty function when no routine has that name.
    static Procedure find(const QString& name);
    static QString normalizedName(const QString& name);
};

} // namespace vrk::ado
