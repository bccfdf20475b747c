// Recordset: opening from SQL or a table, in-memory recordsets, close, requery.
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/PgRows.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/ResultSchema.h"
#include "platform/ado/SqliteReader.h"
#include "platform/ado/StatementWatch.h"

#include <QtCore/QMetaMethod>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

namespace vrk::ado {

namespace {
// Takes the first entry of the connection's error list. An empty list still gives load() a general
// text to report.
QString databaseErrorText(const Connection& c)
{
    return c.errors().isEmpty() ? QStringLiteral("Greška baze podataka.") : c.errors().first().description;
}
QString databaseErrorState(const Connection& c)
{
    return c.errors().isEmpty() ? QString() : c.errors().first().sqlState;
}

// PostgreSQL rows are taken whole into the client (not streamed row by row),
// so that further statements on the connection, ours or the caller's, may
// run while the recordset is being read or walked.
bool runSelectOnce(Connection& c, QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    // Only a statement without parameters is executed directly here; one with values goes through
    // runPostgresBound().
    if (!params.isEmpty()) return detail::runPostgresBound(c, q, sql, params, false);
    const auto watch = c.watchWait();
    q = QSqlQuery(detail::DriverAccess::database(c));
    // Qt wants this set before exec(), since it decides how the driver fetches the result.
    q.setForwardOnly(false);
    const bool ok = q.exec(sql);
    if (!ok) c.addStatementError(detail::lostIfGivenUp(AdoError::fromSqlError(q.lastError(), c.dialect()), watch));
    return ok;
}

// Runs the reading statement for load(). Other dialects, and a PostgreSQL connection that is not
// open, are left to Connection::select(); the direct path below is for an open PostgreSQL
// connection.
bool runSelect(Connection& c, QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    if (c.dialect() != Dialect::Postgres) return c.select(q, sql, params);
    // load() reports the first error of the list, so entries left by an earlier statement would
    // hide the one of this statement.
    c.clearErrors();
    if (!c.isOpen()) return c.select(q, sql, params);
    // A refused statement is not sent at all. load() then reports whatever error the connection
    // holds.
    if (!c.mayChangeOutsideTransaction(sql)) return false;
    if (runSelectOnce(c, q, sql, params)) return true;
    // A server connection found broken outside a transaction is opened
    // again once and a reading repeated; a change is not sent twice.
    return c.mayRunAgain(sql) && runSelectOnce(c, q, sql, params);
}
} // namespace

// Fills a new store from the database in one of three ways: SQLite read directly, a query copied
// whole, or a query kept open for a forward-only cursor. The caller sets connection and cursorType
// first and has let go of any former store. It also sends the reset signals around the call and
// sets the state to Closed when false comes back.
bool Recordset::Private::load(const QString& sql, const QVariantList& values)
{
    if (!connection->ensureOpen()) {
        // A server away is told in the connection's words.
        const ErrorKind kind = connection->lastErrorKind();
        return fail(ErrObjectClosed, kind == ErrorKind::LostConnection || kind == ErrorKind::Unreachable
                                         ? connection->lastErrorText()
                                         : QStringLiteral("Veza sa bazom nije otvorena."));
    }
    // A forward-only recordset skips the direct reader, because its rows have to come one at a
    // time from a query that stays open.
    if (!isForward()) {
        auto s = std::make_shared<detail::RowStore>();
        std::function<void(qint64)> progress;
        // Without a listener the function stays empty. The -1 stands for a total that is not known
        // while reading.
        if (q->isSignalConnected(QMetaMethod::fromSignal(&Recordset::fetchProgress)))
            progress = [this](qint64 rows) { emit q->fetchProgress(rows, -1); };
        const auto read = detail::readSqlite(*connection, sql, values, *s, error, progress);
        // NotAvailable falls through to the ordinary query below. Failed ends here, with the
        // reason in the error object handed to the reader.
        if (read != detail::SqliteRead::NotAvailable) {
            if (read == detail::SqliteRead::Failed) return false;
            attach(std::move(s));
            state = ObjectState::Open;
            rebuildView(-1);
            return true;
        }
    }
    auto query = std::make_unique<QSqlQuery>();
    if (!runSelect(*connection, *query, sql, values))
        return fail(ErrDatabase, databaseErrorText(*connection), databaseErrorState(*connection));
    // Whether there is a result set is known only after execution, so a statement without one has
    // already run when it is refused here.
    if (!query->isSelect())
        return fail(ErrIllegalOperation, QStringLiteral("Upit ne vraća redove."));

    // The columns are described while the query is still active, because describeColumns() works
    // from its native result. Fields must be in the store before the first row, since values are
    // appended column by column.
    auto s = std::make_shared<detail::RowStore>();
    for (const auto& f : detail::describeColumns(*query, *connection, true, sql)) s->addField(f);
    attach(std::move(s));
    state = ObjectState::Open;

    // The open query moves into the recordset and the first row is read at once, so the recordset
    // starts on a row. The outcome of that read is ignored on purpose: an empty result is still a
    // successful open.
    if (isForward()) {
        forward = std::move(query);
        forwardCount = 0;
        fetchForward();
        return true;
    }
    const int columns = store->fieldCount();
    const bool progress = q->isSignalConnected(QMetaMethod::fromSignal(&Recordset::fetchProgress));
    const int size = query->size();  // -1 where the driver cannot tell
    // Reserving is only a saving of reallocations; with a size of 0 or -1 the vectors simply grow.
    if (size > 0) {
        for (auto& c : store->columns) c.reserve(size_t(size));
        store->flags.reserve(size_t(size));
    }
    auto& cols = store->columns;
    const bool postgres = connection->dialect() == Dialect::Postgres;
    while (query->next()) {
        // False from appendPostgresRow() is taken to mean that nothing of the row was added, as
        // every cell is then appended through the driver's conversion. All columns must grow by
        // exactly one value per row.
        if (!postgres || !detail::appendPostgresRow(*query, *store))
            for (int c = 0; c < columns; ++c) cols[size_t(c)].appendFromDb(query->value(c));
        // One flags byte goes with each row, because the filter looks flags up by row number. Zero
        // means neither new, modified nor in conflict.
        store->flags.push_back(0);
        // Listeners hear of every thousandth row: a result of 2500 rows reports 1000 and 2000, and
        // the end is told by fetchComplete.
        if (progress && store->rowCount() % 1000 == 0) emit q->fetchProgress(store->rowCount(), size);
    }
    // Finished at once: the rows are ours, the database keeps no read lock.
    query->finish();
    if (query->lastError().isValid())
        return fail(ErrDatabase, query->lastError().text());
    // The view starts in storage order on the first row, as open() and requery() set no filter or
    // sort before calling load().
    rebuildView(-1);
    return true;
}

// The signal is queued, so it arrives from the event loop after open() or requery() has returned.
// With q as the context object, a recordset destroyed in the meantime gets no call.
void Recordset::Private::announceFetchComplete()
{
    // Only for those listening already: an engine opening thousands of
    // recordsets without an event loop leaves no queue of events behind.
    if (q->isSignalConnected(QMetaMethod::fromSignal(&Recordset::fetchComplete)))
        QMetaObject::invokeMethod(q, [rs = q] { emit rs->fetchComplete(); }, Qt::QueuedConnection);
}

// Replaces the store's content by the next row of the query, so a forward-only store holds one row
// at most, at row number 0. At the end the query is released and false returned; later calls then
// stop at the missing query, with the store empty.
bool Recordset::Private::fetchForward()
{
    store->clearRows();
    forwardRow = false;
    if (!forward) return false;
    if (!forward->next()) {
        forward->finish();
        forward.reset();
        return false;
    }
    for (int c = 0; c < store->fieldCount(); ++c) store->columns[size_t(c)].appendFromDb(forward->value(c));
    store->flags.push_back(0);
    forwardRow = true;
    // Only rows really read are counted, so reaching the end leaves the total as it was.
    ++forwardCount;
    return true;
}

bool Recordset::open(const QString& sql, Connection& connection, CursorType cursor, LockType lock,
                     const QVariantList& params)
{
    // Checked before anything is changed, so a refused second open leaves the open recordset's
    // source, parameters and rows alone.
    if (d->state == ObjectState::Open)
        return d->fail(ErrIllegalOperation, QStringLiteral("Skup zapisa je već otvoren."));
    d->error = RecordsetError();
    d->connection = &connection;
    d->source = sql;
    d->params = params;
    d->fabricated = false;
    // Keyset and dynamic cursors read like static ones: everything at once.
    d->cursorType = cursor == CursorType::ForwardOnly ? CursorType::ForwardOnly : CursorType::Static;
    // A forward-only store keeps just the current row, so there is nothing to hold pending edits
    // in; the lock asked for is ignored.
    d->lockType = d->isForward() ? LockType::ReadOnly : lock;
    // The two reset signals enclose success and failure alike, so a model listening to them is not
    // left in the middle of a reset.
    emit rowsAboutToBeReset();
    const bool ok = d->load(sql, params);
    if (!ok) {
        // load() may have attached a store before it failed, and detach() copes with there being
        // none. Connection, source and parameters stay, so open() without arguments can try the
        // same statement again.
        d->forward.reset();
        d->detach();
        d->state = ObjectState::Closed;
    }
    emit rowsReset();
    if (ok) {
        emit moveComplete(ReasonRequery);
        d->announceFetchComplete();
    }
    return ok;
}

// Looks the name up among tables, system tables and views without regard to case, then selects
// with the database's own spelling. Asking for " kupci " finds a table stored as Kupci and reads
// "Kupci"; the first match wins.
bool Recordset::openTable(const QString& table, Connection& connection, LockType lock)
{
    const QStringList tables = connection.tables(QSql::AllTables);
    for (const QString& t : tables) {
        if (t.compare(table.trimmed(), Qt::CaseInsensitive) != 0) continue;
        QString quoted = t;
        // Inside a quoted name a quote is written twice: a"b becomes "a""b".
        quoted.replace(u'"', QStringLiteral("\"\""));
        return open(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted), connection, CursorType::Static, lock);
    }
    return d->fail(ErrDatabase, QStringLiteral("Tabela \"%1\" ne postoji.").arg(table), QStringLiteral("42S02"));
}

// Collects fields for an in-memory recordset. They reach a store only in open(), which is why an
// open recordset refuses them. Names that differ only in case count as the same field.
bool Recordset::appendField(const QString& name, int type, int definedSize, int attributes)
{
    if (d->state == ObjectState::Open)
        return d->fail(ErrIllegalOperation, QStringLiteral("Polja se dodaju samo zatvorenom skupu zapisa."));
    if (name.trimmed().isEmpty()) return d->fail(ErrInvalidArgument, QStringLiteral("Polje mora imati ime."));
    for (const auto& f : d->declared)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return d->fail(ErrObjectInCollection, QStringLiteral("Polje \"%1\" već postoji.").arg(name));
    detail::FieldInfo f;
    f.name = name;
    f.type = type;
    f.kind = detail::kindOfType(type);
    f.wide = type == 20;
    f.definedSize = definedSize;
    f.attributes = attributes | FieldUpdatable;
    d->declared.push_back(f);
    return true;
}

// Opens again from the remembered source if there is one, otherwise builds an empty in-memory
// recordset from the declared fields.
bool Recordset::open()
{
    if (d->state == ObjectState::Open)
        return d->fail(ErrIllegalOperation, QStringLiteral("Skup zapisa je već otvoren."));
    // Closed after reading from the database: open again from the same source.
    if (!d->fabricated && d->connection && !d->source.isEmpty()) {
        // Copies are passed, because the other open() assigns to these very members while it still
        // reads its arguments.
        const QString sql = d->source;
        const QVariantList params = d->params;
        return open(sql, *d->connection, d->cursorType, d->lockType, params);
    }
    if (d->declared.empty()) return d->fail(ErrIllegalOperation, QStringLiteral("Skup zapisa nema polja."));
    d->error = RecordsetError();
    emit rowsAboutToBeReset();
    auto s = std::make_shared<detail::RowStore>();
    // The declared fields are copied and stay in place, so closing and opening again gives an
    // empty recordset with the same fields.
    for (const auto& f : d->declared) s->addField(f);
    d->attach(std::move(s));
    d->fabricated = true;
    d->source.clear();
    d->cursorType = CursorType::Static;
    // Rows are added by code, so an in-memory recordset is always writable.
    if (d->lockType == LockType::ReadOnly) d->lockType = LockType::BatchOptimistic;
    d->state = ObjectState::Open;
    d->rebuildView(-1);
    emit rowsReset();
    return true;
}

void Recordset::close()
{
    if (d->state != ObjectState::Open) return;
    // An unfinished asynchronous read is stopped first, while the store is still attached.
    if (d->async) cancelFetch();
    emit rowsAboutToBeReset();
    // An in-memory recordset whose fields were not declared through appendField() keeps them here,
    // or a later open() would find no fields.
    if (d->store && d->fabricated && d->declared.empty()) d->declared = d->store->fields;
    d->forward.reset();
    d->forwardRow = false;
    d->detach();
    d->state = ObjectState::Closed;
    d->editMode = EditMode::None;
    d->editRow = -1;
    d->editSnapshot.clear();
    d->editPending.reset();
    // Filter and sort refer to columns and rows of the store just released. Connection, source,
    // parameters, cursor and lock type are kept for open().
    d->filterKind = Private::FilterKind::None;
    d->criteria.reset();
    d->filterBookmarks.clear();
    d->filterRows.clear();
    d->sortKeys.clear();
    d->sortText.clear();
    d->pos = 0;
    d->onDeleted = false;
    emit rowsReset();
}

// Runs the remembered statement again into a new store and then puts the filter and sort back.
// Bookmarks do not outlive the old rows, so a bookmark filter is not carried over.
bool Recordset::requery()
{
    if (!d->requireOpen()) return false;
    if (d->fabricated || !d->connection)
        return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa nema izvor iz baze."));
    // An edit handed back by a rollback is dropped; any other edit in progress stops the requery
    // before the rows are touched.
    if (d->editMode != EditMode::None && d->editFromRollback)
        cancelUpdate();
    if (d->editMode != EditMode::None)
        return d->fail(ErrIllegalOperation, QStringLiteral("Izmena zapisa nije završena."));
    // The texts are saved rather than the compiled forms, which were made against the columns of
    // the old store.
    const QString filterText = d->filterKind == Private::FilterKind::Criteria ? d->criteria->text() : QString();
    const FilterGroup group = d->filterKind == Private::FilterKind::Group ? d->filterGroup : FilterGroup::None;
    const QString sortText = d->sortText;

    emit rowsAboutToBeReset();
    d->forward.reset();
    d->detach();
    // load() builds a view itself, so the old criteria and column numbers must be gone before they
    // could be applied to the new store.
    d->criteria.reset();
    d->filterKind = Private::FilterKind::None;
    d->sortKeys.clear();
    d->sortText.clear();
    bool ok = d->load(d->source, d->params);
    if (ok && !d->isForward()) {
        // The same filter and sort on the new rows; they were valid before,
        // so only a changed table makes them fail.
        if (!sortText.isEmpty() && detail::parseSortText(sortText, *d->store, d->sortKeys, d->error))
            d->sortText = sortText;
        if (!filterText.isEmpty()) {
            // If the filter no longer compiles, the kind stays None and all rows are shown; the
            // requery itself still counts as done.
            d->criteria = detail::Criteria::compile(filterText, *d->store, d->error);
            if (d->criteria) d->filterKind = Private::FilterKind::Criteria;
        } else if (group != FilterGroup::None) {
            d->filterGroup = group;
            d->filterKind = Private::FilterKind::Group;
        }
        // The view made by load() knew neither filter nor sort, so it is built once more.
        d->rebuildView(-1);
    }
    if (!ok) d->state = ObjectState::Closed;
    emit rowsReset();
    if (ok) {
        emit moveComplete(ReasonRequery);
        d->announceFetchComplete();
    }
    return ok;
}

} // namespace vrk::ado
