/*
 * Runs a command's SQL text or named procedure on a Connection, with each input parameter of a
 * text command first converted to its declared type. execute() and select() both go through
 * Command::run(), which sends text to runQuery() and, except over ODBC, procedures to a routine
 * from ProcedureRegistry. Such a routine comes back to the same runQuery() through
 * ProcedureCall::select(). Failures are returned as false, with the details in the connection's
 * error list, which the next statement clears.
 */
#include "platform/ado/Command.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/StatementWatch.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlError>
#include <cmath>
#include <QtSql/QSqlQuery>

namespace vrk::ado {

namespace {

// Returns false so that a caller can store the text and fail in one return statement. A null error
// drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The whole trimmed text must match one of the formats, tried in this order. A format without a
// time gives midnight, and no match gives an invalid QDateTime.
QDateTime parseDateTime(const QString& text)
{
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm",
                                          "dd.MM.yyyy", "d.M.yyyy"};
    const QString t = text.trimmed();
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

// Strings are handled apart because QVariant would take nearly any non-empty text as true. Here
// "0.00" is false, "-1" is true, and "abc" or an empty string is refused.
bool toBool(const QVariant& v, bool& out)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { out = true; return true; }
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { out = false; return true; }
        bool ok = false;
        const double d = s.toDouble(&ok);
        out = ok && d != 0;
        return ok;
    }
    if (v.canConvert<bool>()) {
        out = v.toBool();
        return true;
    }
    return false;
}

// Runs sql on the connection.  Rows handed back are fetched in full (a
// static row set), so the connection may run other statements at once.
bool runQueryOnce(Connection& c, QSqlQuery& q, const QString& sql, const QVariantList& values, bool wantRows)
{
    // PostgreSQL statements with values to bind take a separate route. Those without values go
    // through the plain Qt query below, as on the other backends.
    if (c.dialect() == Dialect::Postgres && !values.isEmpty() && c.isOpen())
        return detail::runPostgresBound(c, q, sql, values, !wantRows);
    // Created before the prepare and alive until the return, so it spans both prepare and exec;
    // the error mapping below needs it.
    const auto watch = c.watchWait();
    q = QSqlQuery(detail::DriverAccess::database(c));
    // Qt heeds this only if it is set before the prepare. Wanted rows must stay scrollable, while
    // a statement run for its effect needs no row cache.
    q.setForwardOnly(!wantRows);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : values)
            q.addBindValue(c.toDbValue(v));
        ok = q.exec();
    }
    if (!ok)
        c.addStatementError(detail::lostIfGivenUp(AdoError::fromSqlError(q.lastError(), c.dialect()), watch));
    return ok;
}

bool runQuery(Connection& c, QSqlQuery& q, const QString& sql, const QVariantList& values, bool wantRows)
{
    c.clearErrors();
    if (!c.mayChangeOutsideTransaction(sql))
        return false;
    if (!c.ensureOpen()) {
        // ensureOpen() may have recorded a more exact reason, so the general message is added only
        // to an empty list.
        if (c.errors().isEmpty())
            c.addStatementError(AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
        return false;
    }
    if (runQueryOnce(c, q, sql, values, wantRows))
        return true;
    // A server connection found broken outside a transaction is opened
    // again once; only a statement that changes nothing is repeated.
    return c.mayRunAgain(sql) && runQueryOnce(c, q, sql, values, wantRows);
}

} // namespace

// When the caller wants no rows the result goes into a local query and is dropped. The params are
// not passed through Parameter::typedValue(), so the routine must supply them in the right type.
// Each call clears the connection's errors, including those of the routine's previous statement.
bool ProcedureCall::select(const QString& sql, const QVariantList& params)
{
    QSqlQuery local;
    return runQuery(connection, rows ? *rows : local, sql, params, rows != nullptr);
}

// Converts the value to the declared type. On failure out is left invalid and error, if given,
// names the value, the parameter and what was expected.
bool Parameter::typedValue(QVariant& out, QString* error) const
{
    out = QVariant();
    // A missing or null value is a success with an invalid out, which is bound as NULL, provided
    // the type is known.
    if (!hasValue || !value.isValid() || value.isNull())
        return isKnownDataType(type) || fail(error, QStringLiteral("Nepoznat tip parametra %1").arg(type));
    const QString name_ = name.isEmpty() ? QStringLiteral("?") : name;
    auto notFit = [&](const char* what) {
        return fail(error, QStringLiteral("Vrednost \"%1\" parametra %2 nije %3")
                               .arg(value.toString(), name_, QLatin1String(what)));
    };
    bool ok = false;
    switch (DataType(type)) {
    case DataType::Empty:
        out = value;
        return true;
    case DataType::Char:
    case DataType::WChar:
    case DataType::VarChar:
    case DataType::LongVarChar:
    case DataType::VarWChar:
    case DataType::LongVarWChar:
        out = value.toString();
        return true;
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::TinyInt:
    case DataType::UnsignedTinyInt:
    case DataType::BigInt: {
        const int t = value.typeId();
        qlonglong n = 0;
        if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::QString) {
            // A fraction is rounded half to even, as the variant conversion did.
            const double d = value.toDouble(&ok);
            // The limit lies just under the largest 64-bit integer, about 9.22e18; casting a
            // larger double would be undefined. nearbyint() in the default rounding mode turns 2.5
            // into 2 and 3.5 into 4.
            ok = ok && std::isfinite(d) && std::fabs(d) < 9.2e18;
            n = ok ? qlonglong(std::nearbyint(d)) : 0;
        } else if (value.typeId() == qMetaTypeId<vrk::Money>()) {
            // Rounding comes first because the division alone would cut the fraction off: 3.75
            // must become 4, not 3.
            n = value.value<vrk::Money>().rounded(0, vrk::Rounding::HalfEven).units() / vrk::Money::Scale;
            ok = true;
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            return notFit("ceo broj");
        out = n;
        return true;
    }
    // Decimal and Numeric are bound as double too. Only Currency keeps a Money value as it is.
    case DataType::Single:
    case DataType::Double:
    case DataType::Decimal:
    case DataType::Numeric: {
        if (value.typeId() == qMetaTypeId<vrk::Money>()) {
            out = value.value<vrk::Money>().toDouble();
            return true;
        }
        const double d = value.toDouble(&ok);
        if (!ok)
            return notFit("broj");
        out = d;
        return true;
    }
    case DataType::Currency: {
        if (value.typeId() == qMetaTypeId<vrk::Money>()) {
            out = value;
            return true;
        }
        // Text is parsed straight into Money, so its decimals don't pass through a binary double.
        if (value.typeId() == QMetaType::QString) {
            const auto m = vrk::Money::parse(value.toString());
            if (!m)
                return notFit("iznos");
            out = QVariant::fromValue(*m);
            return true;
        }
        const double d = value.toDouble(&ok);
        if (!ok)
            return notFit("iznos");
        out = QVariant::fromValue(vrk::Money::fromDouble(d));
        return true;
    }
    // A plain date becomes midnight of that day. A value that is neither a date nor text, such as
    // a number, leaves dt invalid and is refused.
    case DataType::Date:
    case DataType::DBDate:
    case DataType::DBTimeStamp: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QString)
            dt = parseDateTime(value.toString());
        if (!dt.isValid())
            return notFit("datum");
        out = dt;
        return true;
    }
    case DataType::DBTime: {
        const QTime t = value.typeId() == QMetaType::QTime ? value.toTime()
                      : value.typeId() == QMetaType::QDateTime ? value.toDateTime().time()
                                                               : QTime::fromString(value.toString().trimmed());
        if (!t.isValid())
            return notFit("vreme");
        out = t;
        return true;
    }
    case DataType::Boolean: {
        bool b = false;
        if (!toBool(value, b))
            return notFit("da/ne");
        out = b;
        return true;
    }
    }
    // Reached when the stored type number matches no case above.
    return fail(error, QStringLiteral("Nepoznat tip parametra %1").arg(type));
}

// The connection is borrowed: the command doesn't delete it, so it must outlive the command's use.
struct Command::Private
{
    Connection* connection = nullptr;
    QString text;
    CommandType type = CommandType::Text;
    // A negative value means the connection's own timeout applies.
    int timeout = -1;
    QList<Parameter> parameters;
};

Command::Command() : d(std::make_unique<Private>()) {}

Command::Command(Connection* connection, const QString& text, CommandType type) : Command()
{
    d->connection = connection;
    d->text = text;
    d->type = type;
}

// Defined here, where Private is a complete type, as unique_ptr needs that to delete it.
Command::~Command() = default;

void Command::setActiveConnection(Connection* connection) { d->connection = connection; }
Connection* Command::activeConnection() const { return d->connection; }
void Command::setCommandText(const QString& text) { d->text = text; }
QString Command::commandText() const { return d->text; }
void Command::setCommandType(CommandType type) { d->type = type; }
CommandType Command::commandType() const { return d->type; }
void Command::setCommandTimeout(int seconds) { d->timeout = seconds; }
int Command::commandTimeout() const { return d->timeout; }

// The conversion is only a check and its result is dropped. The raw value is stored and converted
// again in run(), since parameter() lets callers change it in between.
bool Command::appendParameter(const Parameter& parameter, QString* error)
{
    QVariant typed;
    if (!parameter.typedValue(typed, error))
        return false;
    d->parameters << parameter;
    return true;
}

int Command::parameterCount() const { return int(d->parameters.size()); }
// The index is not checked. The reference holds only until a parameter is added or removed.
Parameter& Command::parameter(int index) { return d->parameters[index]; }
const QList<Parameter>& Command::parameters() const { return d->parameters; }

// Ignores case and returns the first match, or null. The pointer goes stale once the list changes.
Parameter* Command::parameter(const QString& name)
{
    for (Parameter& p : d->parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Later parameters move down one place, which matters because values are bound by position, not by
// name.
bool Command::deleteParameter(int index)
{
    if (index < 0 || index >= d->parameters.size())
        return false;
    d->parameters.removeAt(index);
    return true;
}

bool Command::execute(qint64* rowsAffected)
{
    return run(nullptr, rowsAffected);
}

bool Command::select(QSqlQuery& rows)
{
    return run(&rows, nullptr);
}

bool Command::run(QSqlQuery* rows, qint64* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = 0;
    Connection* c = d->connection;
    // Errors are kept on the connection, so without one the caller gets only false.
    if (!c)
        return false;
    if (!c->ensureOpen()) {
        // A server that could not be reached again has said so already.
        if (c->lastErrorKind() != ErrorKind::LostConnection) {
            c->clearErrors();
            c->addError(AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
        }
        return false;
    }
    // A command's own timeout holds only while it runs.
    const int previousTimeout = c->commandTimeout();
    // With 30 seconds on the connection and 120 here, 120 is set for the run and 30 put back
    // afterwards. Zero counts as a timeout of its own.
    const bool ownTimeout = d->timeout >= 0 && d->timeout != previousTimeout;
    if (ownTimeout)
        c->setCommandTimeout(d->timeout);
    bool ok;
    if (d->type == CommandType::StoredProcedure && c->dialect() != Dialect::Odbc) {
        ok = runProcedure(rows, rowsAffected);
    } else {
        QVariantList values;
        QString sql = d->text;
        for (const Parameter& p : d->parameters) {
            // Output parameters and return values send nothing, so the SQL text must have one
            // placeholder for each remaining parameter only.
            if (p.direction == ParameterDirection::Output || p.direction == ParameterDirection::ReturnValue)
                continue;
            QVariant v;
            QString why;
            if (!p.typedValue(v, &why)) {
                c->clearErrors();
                c->addError(AdoError::make(ErrorKind::Other, why));
                // This return skips the common restore at the end, so the connection's timeout has
                // to be put back here.
                if (ownTimeout)
                    c->setCommandTimeout(previousTimeout);
                return false;
            }
            values << (v.isValid() ? v : QVariant());
        }
        if (d->type == CommandType::StoredProcedure) {
            QStringList marks;
            for (qsizetype i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            // Two input values give "{call Name(?,?)}", the ODBC call syntax, and none give "{call
            // Name()}".
            sql = QStringLiteral("{call %1(%2)}").arg(d->text, marks.join(u','));
        }
        QSqlQuery q;
        ok = runQuery(*c, q, sql, values, rows != nullptr);
        // Qt gives -1 when the driver can't tell the number of rows.
        if (ok && rowsAffected)
            *rowsAffected = q.numRowsAffected();
        // Assigned after a failure as well, so the caller must go by the return value and not by
        // the query.
        if (rows)
            *rows = q;
    }
    if (ownTimeout)
        c->setCommandTimeout(previousTimeout);
    return ok;
}

// The routine receives the parameters as they were appended: run() converts values only on its
// other branch.
bool Command::runProcedure(QSqlQuery* rows, qint64* rowsAffected)
{
    Connection& c = *d->connection;
    c.clearErrors();
    const Procedure routine = ProcedureRegistry::find(d->text);
    if (!routine) {
        AdoError e = AdoError::make(ErrorKind::Other, QStringLiteral("Procedura '%1' ne postoji.").arg(d->text));
        // Kind Other would map to HY000; an unknown procedure is reported with the state of a
        // faulty statement instead.
        e.sqlState = QStringLiteral("42000");
        c.addError(e);
        return false;
    }
    ProcedureCall call{c, d->parameters, rows, 0};
    const bool ok = routine(call);
    // A routine may fail without recording why. This keeps such a failure from leaving the error
    // list empty.
    if (!ok && c.errors().isEmpty())
        c.addError(AdoError::make(ErrorKind::Other, QStringLiteral("Procedura '%1' nije izvršena.").arg(d->text)));
    // The count starts at 0 and changes only if the routine sets it; running statements through
    // select() doesn't.
    if (rowsAffected)
        *rowsAffected = call.rowsAffected;
    return ok;
}

} // namespace vrk::ado
