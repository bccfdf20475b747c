#pragma once
// A database error as callers test it: the SQL state the original data
// access layer reported, plus a kind that does not depend on the backend.

#include <QtCore/QList>
#include <QtCore/QString>

class QSqlError;

namespace vrk::ado {

enum class Dialect : int;

enum class ErrorKind {
    None,
    MissingTable,    // "42S02"
    MissingColumn,   // "42S22"
    DuplicateKey,    // "23000"
    Locked,          // "HYT00" with a lock message: another user holds the data
    Timeout,         // "HYT00"
    Corrupt,         // damaged database file
    FileMissing,     // database file does not exist
    LoginFailed,     // "28000"
    Unreachable,     // "08001": server not reachable
    LostConnection,  // "08S01"
    ValueTooLong,    // "22001"
    DivideByZero,    // "22012"
    Syntax,          // "42000"
    AlreadyOpen,     // a transaction is already open on the connection
    AlreadySaved,    // a save whose answer was lost turned out to be written: nothing written again
    Other
};

struct AdoError
{
    QString sqlState;
    QString description;
    QString nativeCode;
    ErrorKind kind = ErrorKind::Other;

    // Maps a driver error of the given backend onto state and kind.
    static AdoError fromSqlError(const QSqlError& error, Dialect dialect);
    static AdoError make(ErrorKind kind, const QString& description);
    static QString stateOf(ErrorKind kind);
};

using AdoErrors = QList<AdoError>;

} // namespace vrk::ado
