#pragma once
// A connection to one database: the embedded SQLite file, PostgreSQL or ODBC.
// Every connection has its own QSqlDatabase, so engines may open private
// connections beside the working one.  Errors of the last operation are kept
// in errors(), mapped to the SQL states callers test.

#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Dialect.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/qtsqlglobal.h>
#include <functional>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlIndex;
class QSqlQuery;
class QSqlRecord;
struct sqlite3;

namespace vrk::ado {

class PreparedStatement;

namespace detail {
class StatementWatch;
struct DriverAccess;
}

enum class BeginResult { Started, AlreadyOpen, Failed };

// Where a server connection's password comes from when its spec has none.
// The program registers one lookup (the user's credentials file) at start,
// so that every connection to a server, whoever opens it and from whatever
// text, finds its password the same way; the password stays in memory and
// never goes back into a connection text.
using PasswordLookup = std::function<std::optional<QString>(const ConnectionSpec&)>;
// Answers the lookup it replaces.
PasswordLookup setPasswordLookup(PasswordLookup lookup);
// Where the lookup keeps the passwords (its file), named to the user when a
// server asks for a password that neither the connection nor the lookup
// holds.  Answers the one it replaces.
using PasswordPlace = std::function<QString()>;
PasswordPlace setPasswordPlace(PasswordPlace place);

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
    // Open as far as the driver knows: a session the server ended may still
    // look open, and one the driver found ended looks closed although the
    // next use would open it again (see ensureOpen).
    bool isOpen() const;

    // The one rule for a server connection that went away under an open
    // connection (the server restarted, the network dropped): a connection
    // its owner opened and has not closed is opened again, once, with its
    // password, by whoever uses it next, when no transaction is open.
    // True when the connection is ready for a statement: open, and its
    // session still there (a session the server ended is found before a
    // statement is sent to it).  Inside a transaction the work on a lost
    // connection is gone: false, the transaction fails with
    // lostInTransactionText, and the next one, after the rollback, opens the
    // connection again.  False, with errors() saying why, when the server
    // cannot be reached again.  Every path that runs a statement calls it;
    // a caller that asks whether the connection may be used asks this, not
    // isOpen().
    bool ensureOpen();
    // The same for a caller that opens the connection itself where it is
    // not open: one never opened, or closed by its owner, is opened with
    // `spec`; one the program opened follows the rule above, so that a
    // failed reopening is tried again by the next use.
    bool ensureOpen(const QString& spec);
    // After a statement failed: true when its failure was the lost session
    // and it may run again on the connection opened anew, which is then
    // open.  That is so only outside a transaction and only for a statement
    // that changes nothing (detail::isRepeatableStatement): another may have
    // been done by the server before its answer was lost, and is never sent
    // twice; it fails with lostWriteText, the connection opened again by
    // the next use.
    bool mayRunAgain(const QString& sql);
    // The times the connection was opened again in place of a session the
    // server dropped: what that session held (a session-level lock) is gone
    // when the count has changed.
    quint64 generation() const;
    // The session of `generation` is gone, for a connection its owner has
    // not closed: replaced since, or found ended (the socket is looked at
    // only when `probe`).
    bool sessionLostSince(quint64 generation, bool probe = true);
    // The text a user is told when a transaction failed because the server
    // connection was lost.
    static QString lostInTransactionText();
    // The text a user is told when a change was sent and its answer lost
    // with the connection: it is not sent again, and may have been done.
    static QString lostWriteText();
    // The text a save is told when a save whose answer was lost before
    // turns out to have been written: nothing is written again.
    static QString alreadySavedText();
    // The text a write is refused with while what became of an earlier
    // save whose answer was lost still cannot be known.
    static QString stillUnknownText();
    // The text, or a message that quotes it, is one of the connection's own
    // words for a server that could not be reached or a session lost under
    // it: no fault of the program, which an error report tells as such.
    static bool isServerAwayText(const QString& text);

    Dialect dialect() const;
    const ConnectionSpec& spec() const;
    // The spec as text, without any password.
    QString connectionString() const;
    // The name of the connection's session, which no other connection of
    // the process ever takes; a new one after every opening.  For what is
    // kept per session (a cache that a reopened session must not trust).
    QString sessionName() const;
    // The embedded database's own handle, for what only its C interface
    // does (an online copy of the file); null on other databases or closed.
    sqlite3* sqliteHandle() const;

    // What the database's catalog says, read as the driver reads it, with
    // the wait bounded like a statement's: its tables (or views, or both),
    // a table's columns, its primary key.  Empty when the read failed
    // (errors() says why) or there is no such table.
    QStringList tables(QSql::TableType type = QSql::Tables);
    QSqlRecord record(const QString& table);
    QSqlIndex primaryIndex(const QString& table);

    // Runs a statement; values are bound in order to '?' placeholders.
    // A statement that fails inside a transaction makes the transaction
    // fail (see commitTrans); one that may fail on purpose runs under
    // a Savepoint.
    [[nodiscard]] bool execute(const QString& sql, const QVariantList& params = {}, qint64* rowsAffected = nullptr);
    // Prepares and runs a query whose rows the caller reads (forward only).
    // The query is bound to this connection's database.
    [[nodiscard]] bool select(QSqlQuery& query, const QString& sql, const QVariantList& params = {});
    // The same, the whole result read before it returns (the query may
    // move back), so that other statements may run on the connection while
    // its rows are read: a server's streamed result would be lost to them.
    [[nodiscard]] bool selectWhole(QSqlQuery& query, const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no
    // row or the statement failed (errors() tells which).
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // False, with the lock's words in errors(), for a change sent outside a
    // transaction while a lock of a server session on this database is lost
    // (see SessionLock): it is refused as a commit is.  Every path that
    // sends a statement asks it.
    bool mayChangeOutsideTransaction(const QString& sql);

    // Transactions.  A begin while one is open answers AlreadyOpen and the
    // caller joins the open one (see Transaction).  On SQLite a transaction
    // takes the write lock at once (BEGIN IMMEDIATE).
    [[nodiscard]] BeginResult beginTrans();
    // False, with the reason in errors(), when the commit failed or the
    // transaction is rollback-only: a statement in it failed (the failure's
    // text comes first) or a joined part rolled back.  Nothing of it stays
    // then.  On a server whose answer to the COMMIT was lost with the
    // connection, the connection is opened again and the server asked what
    // became of the transaction: true when it was committed; false with
    // lostInTransactionText when it was not, with lostWriteText when that
    // cannot be known.
    [[nodiscard]] bool commitTrans();
    // Keeps errors(): the caller reports what made it roll back.  What was
    // registered with onRollback is undone.
    bool rollbackTrans();
    // Something to undo in memory when the open transaction does not stand
    // (rolled back, its commit failed or was lost unanswered, the
    // connection closed in it): rows a recordset wrote in it become pending
    // again.  Dropped when it commits; ignored outside a transaction.
    void onRollback(std::function<void()> undo);
    // The same, for an undo that answers what redoes it: for a commit whose
    // answer was lost, rows put back are put back as written again when the
    // server later says it committed.
    void onRollbackWithRedo(std::function<std::function<void()>()> undoGivingRedo);
    bool inTransaction() const;
    // A joined part of the open transaction failed: the owner must roll back.
    void markRollbackOnly();
    bool isRollbackOnly() const;

    // A statement of this connection failed: the error joins errors() and,
    // inside a transaction, the transaction can only roll back (the server
    // has aborted it on PostgreSQL; SQLite would keep the other statements).
    void addStatementError(const AdoError& error);


    // Seconds a statement may wait (locks on SQLite, statement time on
    // PostgreSQL); 0 means no limit.
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    const AdoErrors& errors() const;
    void clearErrors();
    void addError(const AdoError& error);
    // The first error's kind, None when the last operation succeeded.
    ErrorKind lastErrorKind() const;
    // The last change failed with its answer lost, and the server could
    // not say whether it was done: a caller that would head its message
    // "not posted" says that it is not known instead.
    bool outcomeUnknown() const;
    // The last save was refused because the save before it, whose answer
    // was lost, was written after all: the caller goes on as saved.
    bool alreadySaved() const;
    QString lastErrorText() const;
    // Before anything is written anew after a COMMIT whose outcome was not
    // known: false when the server says it committed (its rows are put back
    // as written, errors() says the document was saved already) or still
    // cannot say; true when nothing is pending or it did not commit.  A
    // window asks it before it checks its row against the database, which
    // would otherwise find the row it is about to save already there.
    bool settleUnknownCommit();

    // Keeps the caller's wait for the answer to one statement bounded
    // (see StatementWatch): every path that sends a statement to the server
    // holds one while it waits.  Null on other databases.
    std::unique_ptr<detail::StatementWatch> watchWait();

    // Values as the backend wants them bound (dates as ISO text on SQLite,
    // Money as exact text, yes/no as 0/1).
    QVariant toDbValue(const QVariant& value) const;

private:
    // The driver's database under the connection: only this library's own
    // files that talk to the driver reach it (see DriverAccess).
    QSqlDatabase database() const;
    friend struct detail::DriverAccess;
    // A PreparedStatement's compile and run on a database that keeps the
    // compiled statement (not the server: there each run is execute()).
    bool prepareStatement(QSqlQuery& query, const QString& sql);
    bool runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values, bool failsAlone,
                     qint64* rowsAffected);
    friend class PreparedStatement;
    bool openSession(const ConnectionSpec& spec);
    bool commitAnswerLost(const QString& xid, const AdoError& cause);
    QString askTransactionStatus(const QString& xid);

    bool reopen();
    bool sessionGone();
    bool selectOnce(QSqlQuery& query, const QString& sql, const QVariantList& params, bool forwardOnly = true);
    bool selectVia(QSqlQuery& query, const QString& sql, const QVariantList& params, bool forwardOnly);
    friend class Savepoint;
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
    [[nodiscard]] bool commit();
    void rollback();

private:
    Connection& m_connection;
    BeginResult m_state;
    bool m_done = false;
};

// A part of the open transaction that can be undone alone, for a statement
// that may fail on purpose (an insert that may find its row, a probe of a
// column or table).  rollback() (the destructor too, unless release() was
// called) undoes what ran since the savepoint and its failure with it: the
// transaction goes on as it was, and errors() keeps the failure for the
// caller.  A failure that is not rolled back still fails the transaction.
// Outside a transaction nothing is set and isActive() answers false.
class Savepoint
{
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool isActive() const { return m_active; }
    // Keeps what was done since the savepoint.
    bool release();
    // Undoes what was done since the savepoint; the transaction goes on.
    void rollback();

private:
    Connection& m_connection;
    QString m_name;
    bool m_active = false;
    bool m_wasRollbackOnly = false;
    bool m_wasLost = false;
    std::optional<AdoError> m_failure;
};

} // namespace vrk::ado
