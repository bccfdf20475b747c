// Recordset: rows read in chunks while the event loop runs, so that a large
// result shows its first rows at once and the user may stop the rest.
#include "platform/ado/Connection.h"
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/ResultSchema.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <libpq-fe.h>

namespace vrk::ado {

namespace {

// Asks the PostgreSQL server to stop the statement of this session; the
// rows still on their way then end with a cancel error, which is ours.
void cancelOnServer(Connection& c)
{
    if (c.dialect() != Dialect::Postgres || !c.isOpen())
        return;
    const QVariant h = c.database().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return;
    PGconn* conn = *static_cast<PGconn* const*>(h.constData());
    if (!conn)
        return;
    if (PGcancel* cancel = PQgetCancel(conn)) {
        char buffer[256];
        PQcancel(cancel, buffer, int(sizeof buffer));
        PQfreeCancel(cancel);
    }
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
    if (!connection.isOpen())
        return d->fail(ErrObjectClosed, QStringLiteral("Veza sa bazom nije otvorena."));
    // PostgreSQL: the columns are described (catalog included) before the
    // rows stream, since no other statement may run on the session then.
    std::vector<detail::FieldInfo> fields;
    const bool described = connection.dialect() == Dialect::Postgres &&
                           detail::describeStatement(sql, connection, fields);
    // Forward-only: SQLite steps row by row and PostgreSQL sends single rows,
    // so nothing waits for the whole result.
    auto query = std::make_unique<QSqlQuery>(connection.database());
    query->setForwardOnly(true);
    connection.clearErrors();
    bool ok;
    if (params.isEmpty()) {
        ok = query->exec(sql);
    } else {
        ok = query->prepare(sql);
        for (const QVariant& p : params)
            if (ok) query->addBindValue(connection.toDbValue(p));
        ok = ok && query->exec();
    }
    if (!ok) {
        const AdoError e = AdoError::fromSqlError(query->lastError(), connection.dialect());
        connection.addError(e);
        return d->fail(ErrDatabase, e.description, e.sqlState);
    }
    if (!query->isSelect()) {
        query->finish();
        return d->fail(ErrIllegalOperation, QStringLiteral("Upit ne vraća redove."));
    }
    emit rowsAboutToBeReset();
    auto s = std::make_shared<detail::RowStore>();
    if (!described || int(fields.size()) != query->record().count())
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
    if (d->connection)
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
    for (;;) {
        if (read >= asyncChunk && (!sliced || (read % 256 == 0 && clock.elapsed() >= asyncSliceMs)))
            break;
        if (!async->next()) {
            more = false;
            break;
        }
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
            connection->addError(e);
            fail(ErrDatabase, e.description, e.sqlState);
        }
        endAsync(false);
    }
    return more;
}

void Recordset::Private::endAsync(bool cancelled)
{
    if (asyncTimer)
        static_cast<QTimer*>(asyncTimer)->stop();
    if (async) {
        // A cancelled statement ends with the server's cancel error; the
        // rows read are what the user asked for.
        async->finish();
        async.reset();
    }
    if (cancelled && connection)
        connection->clearErrors();
    emit q->fetchComplete();
}

} // namespace vrk::ado
