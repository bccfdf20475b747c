/*
 * Runs statements on the connection's PostgreSQL session directly through libpq and hands the
 * outcome back as an ordinary QSqlQuery. The bound and the plain text entry points both lead to
 * runOnServer, which finds the session, wraps it in a BoundResult, converts the values and runs
 * the statement under the connection's wait watch. BoundResult owns the libpq result and serves
 * rows, values and column descriptions from it until the next run, a detach or its destruction. A
 * failure is added to the connection's errors and returned as false.
 */
#include "platform/ado/PgStatement.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ResultSchema.h"
#include "platform/ado/StatementWatch.h"

#include <QtCore/QDateTime>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>
#include <libpq-fe.h>

#include <cmath>
#include <vector>

// PGresult is an incomplete type in libpq's public header, so Qt must be told the pointer is
// opaque before a QVariant can carry it. The name registered here is one of the two that
// wholeResult in PgRows.cpp accepts.
Q_DECLARE_OPAQUE_POINTER(PGresult*)
Q_DECLARE_METATYPE(PGresult*)

namespace vrk::ado::detail {

namespace pgstatement {

// A value the driver would send as NULL.
bool isNullValue(const QVariant& v)
{
    // In Qt 6 QVariant::isNull() does not ask the contained object, so a null QString inside a
    // valid variant gets past this line and needs the switch below. An empty text that is not null
    // stays a value.
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    // An invalid date or time has no text the server could read, so it goes as NULL.
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QUuid: return v.toUuid().isNull();
    default: return false;
    }
}

QByteArray doubleText(double d)
{
    if (std::isnan(d)) return QByteArrayLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    // A whole number without exponent or fraction, so that an integer
    // column takes it as the driver's numeric literal was taken.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return QByteArray::number(qint64(d));
    // Gives the shortest text that reads back as the same double, so 0.1 goes as 0.1 and not as a
    // long row of digits.
    return QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
}

// The value as the server reads it in text form (binary for bytes); false
// for NULL.  Date-times are sent as their local wall time, which is what a
// timestamp column of this program holds.
bool valueText(const QVariant& v, QByteArray& out, int& format)
{
    // The format is set before the null test, so it is defined even when no text is produced: 0 is
    // libpq's text format and 1 its binary format.
    format = 0;
    if (isNullValue(v)) return false;
    switch (v.typeId()) {
    case QMetaType::Bool: out = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: out = QByteArray::number(v.toLongLong()); break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: out = QByteArray::number(v.toULongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: out = doubleText(v.toDouble()); break;
    case QMetaType::QDateTime:
        out = v.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QDate: out = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(); break;
    case QMetaType::QTime: out = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(); break;
    case QMetaType::QByteArray:
        out = v.toByteArray();
        format = 1;
        break;
    default: out = v.toString().toUtf8(); break;
    }
    return true;
}

// Column types as the driver maps them, so that values read here have the
// types values read through the driver have.
QMetaType metaTypeOf(Oid oid)
{
    switch (oid) {
    case 16: return QMetaType(QMetaType::Bool);
    case 20: return QMetaType(QMetaType::LongLong);
    case 21:
    case 23:
    case 2278:
    case 24:
    case 28:
    case 29: return QMetaType(QMetaType::Int);
    case 1700:
    case 700:
    case 701: return QMetaType(QMetaType::Double);
    case 702:
    case 703:
    case 1082: return QMetaType(QMetaType::QDate);
    case 1083:
    case 1266: return QMetaType(QMetaType::QTime);
    case 1114:
    case 1184: return QMetaType(QMetaType::QDateTime);
    case 17: return QMetaType(QMetaType::QByteArray);
    // Types not listed keep the server's text unchanged as a string.
    default: return QMetaType(QMetaType::QString);
    }
}

QDateTime dateTimeFromText(const char* val)
{
    QString text = QString::fromLatin1(val);
    // Anything longer than 19 characters has something after the seconds. In 2024-01-05
    // 10:20:30+01 the sign is third from the end, so :00 is added; in a text ending in +05:30 that
    // place holds a colon and nothing is added. The length test also keeps both index reads inside
    // the text.
    if (text.size() > 19) {
        // "+01" as the server writes a whole-hour offset: ISO wants "+01:00".
        const QChar sign = text.at(text.size() - 3);
        if ((sign == u'+' || sign == u'-') && text.at(text.size() - 6) != u'+' && text.at(text.size() - 6) != u'-')
            text += QStringLiteral(":00");
    }
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    // A text without an offset is already taken as local time; one with an offset is converted, so
    // callers get local time either way.
    return dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
}

// The result's own message is preferred over the connection's. The SQLSTATE is put in brackets
// after the message and also passed as the error's native code, where it can be read without
// parsing the text.
QSqlError errorOf(PGconn* conn, PGresult* res, const QString& what)
{
    QString message = QString::fromUtf8(PQerrorMessage(conn));
    QString code;
    if (res) {
        if (const char* m = PQresultErrorMessage(res); m && *m) message = QString::fromUtf8(m);
        code = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    return QSqlError(QStringLiteral("QPSQL: ") + what, message, QSqlError::StatementError, code);
}

// A whole result of the server, read through QSqlQuery as the driver's own
// results are; a further exec on the same query runs through here again.
class BoundResult final : public QSqlResult
{
public:
    BoundResult(const QSqlDriver* driver, PGconn* conn, QSql::NumericalPrecisionPolicy precision)
        : QSqlResult(driver), m_conn(conn)
    {
        setNumericalPrecisionPolicy(precision);
    }
    ~BoundResult() override { clearResult(); }

    bool run(const QString& sql, const QVariantList& values, bool bound)
    {
        // The previous result is freed and the state reset before anything is sent, so a failed
        // run leaves no old rows, position or error behind.
        clearResult();
        setActive(false);
        setSelect(false);
        setAt(QSql::BeforeFirstRow);
        setLastError(QSqlError());
        setQuery(sql);
        if (!bound) {
            // PQexec accepts several statements separated by semicolons and returns the result of
            // the last one; the parameter call below takes a single statement.
            m_res = PQexec(m_conn, sql.toUtf8().constData());
        } else {
            const int n = int(values.size());
            const auto count = static_cast<size_t>(n);
            // All arrays get their full size first, because pointers holds addresses inside texts
            // that must stay valid until PQexecParams returns. An entry left at nullptr is sent as
            // NULL, while an empty text has a real pointer and length 0.
            std::vector<QByteArray> texts(count);
            std::vector<const char*> pointers(count, nullptr);
            std::vector<int> lengths(count, 0);
            std::vector<int> formats(count, 0);
            for (int i = 0; i < n; ++i) {
                if (valueText(values.at(i), texts[size_t(i)], formats[size_t(i)])) {
                    pointers[size_t(i)] = texts[size_t(i)].constData();
                    lengths[size_t(i)] = int(texts[size_t(i)].size());
                }
            }
            // The null type list lets the server infer each parameter's type from the statement,
            // and the final 0 asks for results in text form, which data() depends on. The numbered
            // text is only sent; lastQuery() keeps the caller's, so a later exec() starts again
            // from that.
            m_res = PQexecParams(m_conn, numberedPlaceholders(sql).toUtf8().constData(), n, nullptr,
                                 pointers.data(), lengths.data(), formats.data(), 0);
        }
        // libpq returns no result at all when, for example, the statement could not be sent, so
        // only the connection has a message.
        if (!m_res) {
            setLastError(errorOf(m_conn, nullptr, QStringLiteral("Unable to send query")));
            return false;
        }
        switch (PQresultStatus(m_res)) {
        case PGRES_TUPLES_OK:
            setSelect(true);
            setActive(true);
            // An empty answer is still an active select, with 0 rows.
            m_rows = PQntuples(m_res);
            return true;
        case PGRES_COMMAND_OK:
            // The result is kept for a command without rows too, since numRowsAffected() reads its
            // count from there.
            setActive(true);
            return true;
        default:
            // The error must be built before clearResult() frees the result it reads from.
            setLastError(errorOf(m_conn, m_res, QStringLiteral("Unable to create query")));
            clearResult();
            return false;
        }
    }

    // Lends the pointer without giving up ownership: it is valid only until the next run, prepare,
    // detach or destruction, and the receiver must not clear it.
    QVariant handle() const override { return QVariant::fromValue(m_res); }

protected:
    bool reset(const QString& sql) override { return run(sql, {}, false); }
    // Nothing goes to the server here. The text is only stored, and exec() sends it together with
    // the bound values.
    bool prepare(const QString& sql) override
    {
        clearResult();
        setQuery(sql);
        return true;
    }
    bool exec() override { return run(lastQuery(), boundValues(), true); }

    QVariant data(int i) override
    {
        // Positions before the first and after the last row are both negative, so they are refused
        // here before libpq is asked.
        if (!m_res || i < 0 || i >= PQnfields(m_res) || at() < 0) return QVariant();
        const Oid oid = PQftype(m_res, i);
        const QMetaType type = metaTypeOf(oid);
        // NULL keeps the column's type, so a null date still differs from a null text.
        if (PQgetisnull(m_res, at(), i)) return QVariant(type, nullptr);
        const char* val = PQgetvalue(m_res, at(), i);
        switch (type.id()) {
        case QMetaType::Bool: return QVariant(val[0] == 't');
        case QMetaType::QString: return QString::fromUtf8(val);
        case QMetaType::LongLong: {
            // As the driver reads it: a value that is not negative as unsigned.
            const QByteArray text = QByteArray::fromRawData(val, qstrlen(val));
            return val[0] == '-' ? QVariant(text.toLongLong()) : QVariant(text.toULongLong());
        }
        case QMetaType::Int: return atoi(val);
        case QMetaType::Double: {
            // High precision returns a numeric as the server's text, which keeps every digit; the
            // other policies go through a double.
            if (oid == 1700 && numericalPrecisionPolicy() == QSql::HighPrecision) return QString::fromLatin1(val);
            bool ok = false;
            double d = QByteArray::fromRawData(val, qstrlen(val)).toDouble(&ok);
            if (!ok) {
                if (qstricmp(val, "NaN") == 0) d = qQNaN();
                else if (qstricmp(val, "Infinity") == 0) d = qInf();
                else if (qstricmp(val, "-Infinity") == 0) d = -qInf();
                else return QVariant();
            }
            if (oid == 1700) {
                // The cast cuts the fraction off, so 12.75 becomes 12.
                if (numericalPrecisionPolicy() == QSql::LowPrecisionInt64) return QVariant(qlonglong(d));
                if (numericalPrecisionPolicy() == QSql::LowPrecisionInt32) return QVariant(int(d));
            }
            return d;
        }
        case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(val), Qt::ISODate);
        case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(val), Qt::ISODate);
        case QMetaType::QDateTime: return dateTimeFromText(val);
        case QMetaType::QByteArray: {
            size_t len = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &len);
            // QByteArray copies the bytes, so the buffer libpq allocated can and must be freed on
            // the next line.
            QByteArray ba(reinterpret_cast<const char*>(bytes), qsizetype(len));
            PQfreemem(bytes);
            return ba;
        }
        default: return QVariant();
        }
    }
    bool isNull(int i) override { return !m_res || at() < 0 || PQgetisnull(m_res, at(), i); }
    bool fetch(int i) override
    {
        // With no rows fetchLast() asks for -1, which the lower bound refuses along with a
        // position past the end.
        if (!isActive() || !isSelect() || i < 0 || i >= m_rows) return false;
        // Forward-only is enforced here by position, although all the rows are already in memory.
        // Asking for the current row again is allowed.
        if (isForwardOnly() && i < at()) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rows - 1); }
    int size() override { return isSelect() ? m_rows : -1; }
    int numRowsAffected() override
    {
        if (!m_res) return -1;
        const char* tuples = PQcmdTuples(m_res);
        // A command that counts no rows gives an empty text, which reads as 0.
        return QByteArray::fromRawData(tuples, qstrlen(tuples)).toInt();
    }
    QSqlRecord record() const override
    {
        QSqlRecord info;
        if (!isActive() || !isSelect() || !m_res) return info;
        for (int i = 0; i < PQnfields(m_res); ++i) {
            QSqlField f(QString::fromUtf8(PQfname(m_res, i)), metaTypeOf(PQftype(m_res, i)));
            const int oid = int(PQftype(m_res, i));
            int len = PQfsize(m_res, i);
            int precision = PQfmod(m_res, i);
            if (oid == 1114 || oid == 1184) {
                precision = 3;
            } else if (oid == 1700) {
                // A numeric packs its digits and scale into one number, offset by 4. For
                // numeric(10,2) it is 655366: shifted right by 16 it gives length 10, and less 4
                // with the low 16 bits kept it gives precision 2. The value -1 means neither was
                // declared.
                if (precision != -1) {
                    len = precision >> 16;
                    precision = (precision - 4) & 0xffff;
                }
            } else if (len == -1 && precision >= 4) {
                // A declared text length also arrives with 4 added: 54 means 50 characters.
                // Precision has no meaning for it and goes back to -1.
                len = precision - 4;
                precision = -1;
            }
            f.setLength(len);
            f.setPrecision(precision);
            info.append(f);
        }
        return info;
    }
    void detachFromResultSet() override { clearResult(); }

private:
    void clearResult()
    {
        // Setting the pointer to null after PQclear makes repeated calls harmless, and 0 rows
        // makes later fetches fail.
        if (m_res) PQclear(m_res);
        m_res = nullptr;
        m_rows = 0;
    }

    // Borrowed from the driver and not closed here, so the session must outlive any further use of
    // this result.
    PGconn* m_conn;
    PGresult* m_res = nullptr;
    int m_rows = 0;
};

} // namespace pgstatement

PGconn* postgresConnection(Connection& connection)
{
    // Only an already open session is used, with no attempt to reopen it as sessionOf in
    // PgCopy.cpp makes.
    if (connection.dialect() != Dialect::Postgres || !connection.isOpen()) return nullptr;
    const QVariant h = detail::DriverAccess::database(connection).driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so constData() is the address of that pointer and is
    // read through once. The session still belongs to the driver.
    return *static_cast<PGconn* const*>(h.constData());
}

namespace pgstatement {

bool runOnServer(Connection& connection, QSqlQuery& query, const QString& sql, const QVariantList* values,
                 bool forwardOnly)
{
    PGconn* conn = postgresConnection(connection);
    if (!conn) {
        // The driver found the session ended (as right after the server
        // dropped it): a lost connection, which a reading runs again after.
        connection.addStatementError(
            AdoError::make(ErrorKind::LostConnection, QStringLiteral("Veza sa bazom nije otvorena.")));
        return false;
    }
    const QSqlDatabase db = detail::DriverAccess::database(connection);
    auto* result = new BoundResult(db.driver(), conn, db.numericalPrecisionPolicy());
    // QSqlQuery takes ownership of the result, so result is usable below only while query holds
    // it. The assignment comes before the run so that the error can be read from
    // query.lastError().
    query = QSqlQuery(result);
    query.setForwardOnly(forwardOnly);
    QVariantList bound;
    if (values) {
        bound.reserve(values->size());
        for (const QVariant& v : *values)
            bound << connection.toDbValue(v);
    }
    // The watch has to start before the statement is sent and live past it, because lostIfGivenUp
    // consults it when the run fails.
    const auto watch = connection.watchWait();
    const bool ok = result->run(sql, bound, values != nullptr);
    if (!ok)
        connection.addStatementError(
            lostIfGivenUp(AdoError::fromSqlError(query.lastError(), Dialect::Postgres), watch));
    return ok;
}

} // namespace pgstatement

bool runPostgresBound(Connection& connection, QSqlQuery& query, const QString& sql, const QVariantList& values,
                      bool forwardOnly)
{
    // An empty list still gives a non-null pointer, so the statement goes through PQexecParams
    // even with no values.
    return pgstatement::runOnServer(connection, query, sql, &values, forwardOnly);
}

bool runPostgresText(Connection& connection, QSqlQuery& query, const QString& sql)
{
    // The null list selects PQexec. The query is not forward-only, a condition appendPostgresRow
    // sets for reading rows straight from the result.
    return pgstatement::runOnServer(connection, query, sql, nullptr, false);
}

} // namespace vrk::ado::detail
