// Recordset: rows read in chunks while the event loop runs, so that a large
// result shows its first rows at once and the user may stop the rest.
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/PgRows.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/StatementWatch.h"
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/ResultSchema.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <libpq-fe.h>

#include <utility>

namespace vrk::ado {

namespace {

// One statement of the cursor's own on the session, its wait bounded as
// every statement's is.
bool runWatched(Connection& connection, QSqlQuery& q, const QString& sql)
{
    const auto watch = connection.watchWait();
    return q.exec(sql);
}

// Asks the PostgreSQL server to stop the statement of this session; the
// rows still on their way then end with a cancel error, which is ours.
void cancelOnServer(Connection& c)
{
    if (PGconn* conn = detail::postgresConnection(c)) {
        if (PGcancel* cancel = PQgetCancel(conn)) {
            char buffer[256];
            PQcancel(cancel, buffer, int(sizeof buffer));
            PQfreeCancel(cancel);
        }
    }
}

int cursorCounter = 0;

// PostgreSQL: a cursor in a transaction of its own, unless the caller's is
// open.  The transaction is the server's alone (the connection's own state
// is untouched), so a caller's transaction begun while the list is read
// still commits its work when it says so; the cursor then ends with it and
// the list reports the error.  False when the statement cannot be a cursor
// (it returns no rows, or the text is refused): the plain read reports why.
// Outside a transaction and without values, the first batch of rows comes
// in the same round trip into firstBatch (fetched then true).
bool declareCursor(Connection& connection, const QString& sql, const QVariantList& params, QString& cursor,
                   bool& ownsTransaction, int batch, QSqlQuery& firstBatch, bool& fetched)
{
    PGconn* conn = detail::postgresConnection(connection);
    if (!conn)
        return false;
    // Inside the caller's transaction a refused text must not spoil it: the
    // cursor is declared under a savepoint, which keeps the cursor when
    // released.
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
        return false;
    const bool idle = status == PQTRANS_IDLE;
    QSqlQuery q(detail::DriverAccess::database(connection));
    const QString begin = idle ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT vrk_lista");
    cursor = QStringLiteral("vrk_lista_%1").arg(++cursorCounter);
    const QString declare = QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(cursor) + sql;
    bool declared = false;
    fetched = false;
    if (params.isEmpty() && idle) {
        // The transaction, the cursor and its first rows at once.
        const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batch).arg(cursor);
        fetched = detail::runPostgresText(connection, firstBatch, begin + QStringLiteral(";\n") + declare
                                                                      + QStringLiteral(";\n") + fetch)
                  && firstBatch.isSelect();
        declared = fetched;
        if (!fetched) {
            // Undone and tried step by step below, so that a text refused
            // as a cursor and rows that fail are told apart as ever.
            connection.clearErrors();
            firstBatch = QSqlQuery(detail::DriverAccess::database(connection));
            firstBatch.setForwardOnly(true);
            if (PQtransactionStatus(conn) != PQTRANS_IDLE)
                runWatched(connection, q, QStringLiteral("ROLLBACK"));
        }
    }
    if (!declared && params.isEmpty()) {
        // The transaction's start and the cursor in one round trip; the
        // server stops at the first statement that fails.
        const auto watch = connection.watchWait();
        PGresult* r = PQexec(conn, (begin + QStringLiteral(";\n") + declare).toUtf8().constData());
        declared = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    } else if (!declared) {
        if (!runWatched(connection, q, begin))
            return false;
        // The values travel apart from the text, as for any bound statement.
        QSqlQuery none;
        // A text the server refuses as a cursor is read the plain way
        // below: its refusal must not fail the caller's transaction.
        Savepoint refusal(connection);
        declared = detail::runPostgresBound(connection, none, declare, params, true);
        if (declared)
            refusal.release();
        if (!declared)
            connection.clearErrors();
    }
    if (!declared) {
        cursor.clear();
        if (idle) {
            runWatched(connection, q, QStringLiteral("ROLLBACK"));
        } else {
            runWatched(connection, q, QStringLiteral("ROLLBACK TO SAVEPOINT vrk_lista"));
            runWatched(connection, q, QStringLiteral("RELEASE SAVEPOINT vrk_lista"));
        }
        return false;
    }
    if (!idle)
        runWatched(connection, q, QStringLiteral("RELEASE SAVEPOINT vrk_lista"));
    ownsTransaction = idle;
    return true;
}

} // namespace

bool Recordset::openAsync(const QString& sql, Connection& connection, LockType lock, int chunk,
                          const QVariantList& params)
{
    if (d->state == ObjectState::Open)
        return d->fail(ErrIllegalOperation, QStringLiteral("Skup zapisa je već otvoren."));
    d->error = RecordsetError();
    d->connection = &connection;
    d->source = sql;
    d->params = params;
    d->fabricated = false;
    d->cursorType = CursorType::Static;
    d->lockType = lock;
    if (!connection.ensureOpen())
        return d->fail(ErrObjectClosed, QStringLiteral("Veza sa bazom nije otvorena."));
    // Forward-only: SQLite steps row by row and PostgreSQL sends single rows,
    // so nothing waits for the whole result.
    auto query = std::make_unique<QSqlQuery>(detail::DriverAccess::database(connection));
    query->setForwardOnly(true);
    connection.clearErrors();
    d->asyncCursor.clear();
    d->asyncOwnsTransaction = false;
    const int batch = std::max(1, chunk);
    std::vector<detail::FieldInfo> fields;
    bool described = false;
    bool ok;
    bool fetched = false;
    if (connection.dialect() == Dialect::Postgres
        && declareCursor(connection, sql, params, d->asyncCursor, d->asyncOwnsTransaction, batch, *query, fetched)) {
        // A batch is kept whole and read by index, so the columns are
        // described from it, catalog included.
        if (!fetched)
            query->setForwardOnly(false);
        {
            const auto watch = connection.watchWait();
            ok = fetched || query->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batch).arg(d->asyncCursor));
        }
        d->asyncBatch = batch;
        d->asyncBatchRead = 0;
        if (ok && query->isSelect()) {
            fields = detail::describeColumns(*query, connection, true, sql);
            described = true;
        }
    } else {
        // Not a cursor: on PostgreSQL the columns (catalog included) are
        // described before the rows stream, since no other statement may
        // run on the session then.
        if (connection.dialect() == Dialect::Postgres)
            described = detail::describeStatement(sql, connection, fields);
        const auto watch = connection.watchWait();
        if (params.isEmpty()) {
            ok = query->exec(sql);
        } else {
            ok = query->prepare(sql);
            for (const QVariant& p : params)
                if (ok) query->addBindValue(connection.toDbValue(p));
            ok = ok && query->exec();
        }
    }
    if (!ok) {
        const AdoError e = AdoError::fromSqlError(query->lastError(), connection.dialect());
        connection.addStatementError(e);
        d->async = std::move(query);
        d->endCursor();
        d->async.reset();
        return d->fail(ErrDatabase, e.description, e.sqlState);
    }
    if (!query->isSelect()) {
        query->finish();
        return d->fail(ErrIllegalOperation, QStringLiteral("Upit ne vraća redove."));
    }
    emit rowsAboutToBeReset();
    auto s = std::make_shared<detail::RowStore>();
    // Columns described from the cursor's own rows fit them; a statement
    // described before it ran is checked against what it returned.
    if (!described || (d->asyncCursor.isEmpty() && int(fields.size()) != query->record().count()))
        fields = detail::describeColumns(*query, connection, connection.dialect() != Dialect::Postgres);
    for (const auto& f : fields) s->addField(f);
    d->attach(std::move(s));
    d->state = ObjectState::Open;
    d->rebuildView(-1);
    d->async = std::move(query);
    d->asyncChunk = std::max(1, chunk);
    emit rowsReset();
    if (!d->asyncTimer) {
        auto* timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this] { d->readChunk(); });
        d->asyncTimer = timer;
    }
    static_cast<QTimer*>(d->asyncTimer)->start();
    return true;
}

void Recordset::setFetchSlice(int milliseconds)
{
    d->asyncSliceMs = std::max(0, milliseconds);
}

bool Recordset::isFetching() const
{
    return d->async != nullptr;
}

void Recordset::cancelFetch()
{
    if (!d->async)
        return;
    // Between the batches of a cursor nothing runs on the server.
    if (d->connection && d->asyncCursor.isEmpty())
        cancelOnServer(*d->connection);
    d->endAsync(true);
}

bool Recordset::Private::readChunk()
{
    if (!async)
        return false;
    const int columns = store->fieldCount();
    const qint32 firstRow = store->rowCount();
    int read = 0;
    bool more = true;
    // The first chunk comes at once; later ones fill their time slice.
    const bool sliced = asyncSliceMs > 0 && firstRow > 0;
    QElapsedTimer clock;
    if (sliced)
        clock.start();
    else if (firstRow == 0) {
        for (auto& c : store->columns) c.reserve(size_t(asyncChunk));
        store->flags.reserve(size_t(asyncChunk));
    }
    for (;;) {
        if (read >= asyncChunk && (!sliced || (read % 256 == 0 && clock.elapsed() >= asyncSliceMs)))
            break;
        if (!async->next()) {
            if (fetchNextBatch())
                continue;
            more = false;
            break;
        }
        ++asyncBatchRead;
        if (!detail::appendPostgresRow(*async, *store))
            for (int c = 0; c < columns; ++c) store->columns[size_t(c)].appendFromDb(async->value(c));
        store->flags.push_back(0);
        ++read;
    }
    if (read > 0) {
        const bool wasEmpty = view.empty();
        structureChanged();
        if (!sortKeys.empty() || filterKind != FilterKind::None) {
            resetView(currentRow());
        } else {
            const qint64 first = viewSize();
            emit q->rowsAboutToBeInserted(first, first + read - 1);
            for (qint32 r = firstRow; r < firstRow + read; ++r) view.push_back(r);
            positionIndexValid = false;
            emit q->rowsInserted();
        }
        if (wasEmpty)
            setPos(0);
        emit q->fetchProgress(store->rowCount(), -1);
    }
    if (!more) {
        if (async->lastError().isValid()) {
            const AdoError e = AdoError::fromSqlError(async->lastError(), connection->dialect());
            connection->addStatementError(e);
            fail(ErrDatabase, e.description, e.sqlState);
        }
        endAsync(false);
    }
    return more;
}

// The next batch of a cursor, once the last one is read whole; false at the
// end of the rows or on an error, which stays on the query.
bool Recordset::Private::fetchNextBatch()
{
    if (asyncCursor.isEmpty() || asyncBatchRead < asyncBatch || async->lastError().isValid())
        return false;
    // After the first rows larger batches: fewer trips, still short ones.
    asyncBatch = std::max(asyncChunk, 2000);
    asyncBatchRead = 0;
    const auto watch = connection ? connection->watchWait() : nullptr;
    return async->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(asyncBatch).arg(asyncCursor));
}

// Closes the cursor and ends the transaction begun for it.  Commit, not
// rollback: whatever else ran on the connection meanwhile ran inside it.
void Recordset::Private::endCursor()
{
    if (asyncCursor.isEmpty() || !connection)
        return;
    const QString cursor = std::exchange(asyncCursor, QString());
    const bool owns = std::exchange(asyncOwnsTransaction, false);
    PGconn* conn = detail::postgresConnection(*connection);
    if (!conn)
        return;
    if (async)
        async->finish();
    QSqlQuery q(detail::DriverAccess::database(*connection));
    if (PQtransactionStatus(conn) == PQTRANS_INTRANS)
        runWatched(*connection, q, QStringLiteral("CLOSE %1").arg(cursor));
    if (owns && PQtransactionStatus(conn) != PQTRANS_IDLE)
        runWatched(*connection, q,
                   PQtransactionStatus(conn) == PQTRANS_INERROR ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
}

void Recordset::Private::endAsync(bool cancelled)
{
    if (asyncTimer)
        static_cast<QTimer*>(asyncTimer)->stop();
    if (async) {
        // A cancelled statement ends with the server's cancel error; the
        // rows read are what the user asked for.
        async->finish();
        endCursor();
        async.reset();
    }
    if (cancelled && connection)
        connection->clearErrors();
    emit q->fetchComplete();
}

} // namespace vrk::ado
