#pragma once
// A connection to one database: the embedded SQLite file, PostgreSQL or ODBC.
// Every connection has its own QSqlDatabase, so engines may open private
// connections beside the working one.  Errors of the last operation are kept
// in errors(), mapped to the SQL states callers test.

#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Dialect.h"

#include <QtCore/QVariant>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace vrk::ado {

enum class BeginResult { Started, AlreadyOpen, Failed };

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens from a connection spec (see ConnectionSpec).  On failure errors()
    // says why (file missing, corrupt, login failed, unreachable ...).
    bool open(const QString& spec);
    bool open(const ConnectionSpec& spec);
    void close();
    bool isOpen() const;

    Dialect dialect() const;
    const ConnectionSpec& spec() const;
    // The spec as text, without any password.
    QString connectionString() const;
    QSqlDatabase database() const;

    // Runs a statement; values are bound in order to '?' placeholders.
    bool execute(const QString& sql, const QVariantList& params = {}, qint64* rowsAffected = nullptr);
    // Prepares and runs a query whose rows the caller reads (forward only).
    // The query is bound to this connection's database.
    bool select(QSqlQuery& query, const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no
    // row or the statement failed (errors() tells which).
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions.  A begin while one is open answers AlreadyOpen and the
    // caller joins the open one (see Transaction).  On SQLite a transaction
    // takes the write lock at once (BEGIN IMMEDIATE).
    BeginResult beginTrans();
    bool commitTrans();
    // Keeps errors(): the caller reports what made it roll back.
    bool rollbackTrans();
    bool inTransaction() const;
    // A joined part of the open transaction failed: the owner must roll back.
    void markRollbackOnly();
    bool isRollbackOnly() const;

    // Seconds a statement may wait (locks on SQLite, statement time on
    // PostgreSQL); 0 means no limit.
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    const AdoErrors& errors() const;
    void clearErrors();
    void addError(const AdoError& error);
    // The first error's kind, None when the last operation succeeded.
    ErrorKind lastErrorKind() const;
    QString lastErrorText() const;

    // Values as the backend wants them bound (dates as ISO text on SQLite,
    // Money as exact text, yes/no as 0/1).
    QVariant toDbValue(const QVariant& value) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// All or nothing: begins on construction (or joins the caller's transaction),
// rolls back on destruction unless commit() was called.  A joined part that
// is left without commit marks the whole transaction for rollback.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_state != BeginResult::Failed; }
    bool ownsTransaction() const { return m_state == BeginResult::Started; }
    bool commit();
    void rollback();

private:
    Connection& m_connection;
    BeginResult m_state;
    bool m_done = false;
};

} // namespace vrk::ado
