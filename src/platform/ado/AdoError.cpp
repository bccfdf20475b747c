/*
 * Sorts a failed statement's or connection's QSqlError into a backend-neutral ErrorKind plus a
 * five-character SQL state. fromSqlError() hands the error to the classifier of its dialect, and
 * the kind found there then picks the state through stateOf(). make() takes the second half of
 * that path alone, for errors raised by the program itself. Both classifiers run from the most
 * specific test to the vaguest, so the order of their tests decides the result.
 */
#include "platform/ado/AdoError.h"
#include "platform/ado/Dialect.h"

#include <QtSql/QSqlError>

namespace vrk::ado {

QString AdoError::stateOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::MissingTable: return QStringLiteral("42S02");
    case ErrorKind::MissingColumn: return QStringLiteral("42S22");
    case ErrorKind::DuplicateKey: return QStringLiteral("23000");
    // Locked and Timeout share one state, and so do Corrupt, FileMissing and Other, so a state
    // can't be turned back into its kind. Code that must tell a lock from a timeout has to test
    // the kind.
    case ErrorKind::Locked:
    case ErrorKind::Timeout: return QStringLiteral("HYT00");
    case ErrorKind::LoginFailed: return QStringLiteral("28000");
    case ErrorKind::Unreachable: return QStringLiteral("08001");
    case ErrorKind::LostConnection: return QStringLiteral("08S01");
    case ErrorKind::ValueTooLong: return QStringLiteral("22001");
    case ErrorKind::DivideByZero: return QStringLiteral("22012");
    case ErrorKind::Syntax: return QStringLiteral("42000");
    case ErrorKind::Corrupt:
    case ErrorKind::FileMissing: return QStringLiteral("HY000");
    case ErrorKind::AlreadyOpen: return QStringLiteral("25000");
    case ErrorKind::AlreadySaved: return QStringLiteral("01000");
    case ErrorKind::None: return QString();
    case ErrorKind::Other: return QStringLiteral("HY000");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return QStringLiteral("HY000");
}

// nativeCode stays empty, as no driver reported anything.
AdoError AdoError::make(ErrorKind kind, const QString& description)
{
    AdoError e;
    e.kind = kind;
    e.sqlState = stateOf(kind);
    e.description = description;
    return e;
}

namespace {

// Message text is tested before the code, because SQLite reports a missing table or column under
// the general error 1, which says nothing about the cause.
ErrorKind sqliteKind(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    // The low byte of an extended result code is its primary code: 2067 is 8 * 256 + 19, so it
    // lands in the constraint case. A native code that is no number becomes 0 and is left to the
    // text tests after the switch.
    const int primary = code & 0xff;
    const QString text = error.databaseText() + u' ' + error.driverText();
    if (text.contains(u"no such table", Qt::CaseInsensitive) || text.contains(u"no such view", Qt::CaseInsensitive))
        return ErrorKind::MissingTable;
    if (text.contains(u"no such column", Qt::CaseInsensitive) || text.contains(u"has no column named", Qt::CaseInsensitive))
        return ErrorKind::MissingColumn;
    switch (primary) {
    case 19: // SQLITE_CONSTRAINT
        // 2067 and 1555 are the extended codes for a unique and a primary key constraint. The text
        // test covers a driver that reports the bare 19.
        if (code == 2067 || code == 1555 || text.contains(u"UNIQUE", Qt::CaseInsensitive))
            return ErrorKind::DuplicateKey;
        if (text.contains(u"too long", Qt::CaseInsensitive))
            return ErrorKind::ValueTooLong;
        return ErrorKind::Other;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return ErrorKind::Locked;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return ErrorKind::Corrupt;
    case 14: // SQLITE_CANTOPEN
        return ErrorKind::FileMissing;
    case 1:
        if (text.contains(u"syntax error", Qt::CaseInsensitive))
            return ErrorKind::Syntax;
        if (text.contains(u"divide by zero", Qt::CaseInsensitive) || text.contains(u"division by zero", Qt::CaseInsensitive))
            return ErrorKind::DivideByZero;
        return ErrorKind::Other;
    default:
        break;
    }
    // From here the text alone decides, for errors that came without a usable code.
    if (text.contains(u"database is locked", Qt::CaseInsensitive))
        return ErrorKind::Locked;
    if (text.contains(u"malformed", Qt::CaseInsensitive) || text.contains(u"not a database", Qt::CaseInsensitive))
        return ErrorKind::Corrupt;
    return ErrorKind::Other;
}

// The server's SQL state decides first. The message is read only when no listed state matched.
ErrorKind postgresKind(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    const QString text = error.databaseText() + u' ' + error.driverText();
    if (state == u"42P01") return ErrorKind::MissingTable;
    if (state == u"42703") return ErrorKind::MissingColumn;
    if (state == u"23505") return ErrorKind::DuplicateKey;
    if (state == u"22012") return ErrorKind::DivideByZero;
    if (state == u"22001") return ErrorKind::ValueTooLong;
    if (state == u"57014") return ErrorKind::Timeout;
    if (state == u"55P03" || state == u"40P01" || state == u"40001") return ErrorKind::Locked;
    if (state == u"28P01" || state == u"28000") return ErrorKind::LoginFailed;
    // A statement the server could not take as sent (08P01: too few values
    // bound, say) is refused with the session going on: a fault of the
    // statement, not a lost connection.  A server that did end the session
    // is found by the next use.
    if (state == u"08P01") return ErrorKind::Other;
    // Must stay below the 08P01 test, which this prefix would otherwise take in.
    if (state.startsWith(u"08") || state == u"57P01") return ErrorKind::LostConnection;
    if (state == u"42601") return ErrorKind::Syntax;
    if (state == u"3D000") return ErrorKind::FileMissing;
    // Errors at connect time come without a state; read the libpq text.
    if (text.contains(u"password authentication failed", Qt::CaseInsensitive)
        || text.contains(u"no password supplied", Qt::CaseInsensitive)
        || text.contains(u"role \"", Qt::CaseInsensitive))
        return ErrorKind::LoginFailed;
    // Has to come before the "connection to server" test: libpq can put that phrase in front of
    // the server's refusal, and a missing database would then pass for an unreachable server. The
    // same holds for the login texts above.
    if (text.contains(u"does not exist", Qt::CaseInsensitive) && text.contains(u"database", Qt::CaseInsensitive))
        return ErrorKind::FileMissing;
    if (text.contains(u"could not connect", Qt::CaseInsensitive) || text.contains(u"connection to server", Qt::CaseInsensitive)
        || text.contains(u"could not translate host", Qt::CaseInsensitive) || text.contains(u"Connection refused", Qt::CaseInsensitive))
        return ErrorKind::Unreachable;
    if (text.contains(u"server closed the connection", Qt::CaseInsensitive) || text.contains(u"no connection to the server", Qt::CaseInsensitive)
        || text.contains(u"could not send data to server", Qt::CaseInsensitive)
        || text.contains(u"could not receive data from server", Qt::CaseInsensitive)
        || text.contains(u"connection not open", Qt::CaseInsensitive))
        return ErrorKind::LostConnection;
    return ErrorKind::Other;
}

} // namespace

AdoError AdoError::fromSqlError(const QSqlError& error, Dialect dialect)
{
    AdoError e;
    e.nativeCode = error.nativeErrorCode();
    e.description = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    e.kind = dialect == Dialect::Sqlite ? sqliteKind(error)
           : dialect == Dialect::Postgres ? postgresKind(error)
                                          : ErrorKind::Other;
    // A PostgreSQL error with no kind of its own keeps the server's state: a foreign key violation
    // stays 23503 instead of becoming HY000. A recognised kind takes the common state, so a
    // deadlock, 40P01, is reported as HYT00.
    e.sqlState = e.kind == ErrorKind::Other && dialect == Dialect::Postgres && e.nativeCode.size() == 5
                     ? e.nativeCode
                     : stateOf(e.kind);
    return e;
}

} // namespace vrk::ado
