// Recordset: state, fields, moving, bookmarks, clones, rows for models.
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMetaMethod>
#include <algorithm>

namespace vrk::ado {


// ---- Private: errors and state -------------------------------------------------

bool Recordset::Private::fail(int number, const QString& text, const QString& sqlState)
{
    // The result is always false, so a caller can record the reason and leave in one return
    // statement. Const methods can call this too, because the constness of a Recordset does not
    // reach through the pointer d. An earlier error is overwritten.
    error.number = number;
    error.description = text;
    error.sqlState = sqlState;
    return false;
}

bool Recordset::Private::requireOpen()
{
    if (state == ObjectState::Open) return true;
    return fail(ErrObjectClosed, QStringLiteral("Skup zapisa nije otvoren."));
}

bool Recordset::Private::requireScrollable()
{
    // The open check comes first, so a closed recordset reports ErrObjectClosed and not the
    // forward-only error.
    if (!requireOpen()) return false;
    if (!isForward()) return true;
    return fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa se čita samo unapred."));
}

bool Recordset::Private::writeThrough() const
{
    // False for BatchOptimistic and ReadOnly, for rows built in memory and while detached,
    // whatever the lock type says.
    return connection && !fabricated && (lockType == LockType::Optimistic || lockType == LockType::Pessimistic);
}

// ---- Recordset: life and state -------------------------------------------------

Recordset::Recordset(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
}

Recordset::~Recordset()
{
    if (d->async) {
        // Nobody listens to a recordset that is going away.
        blockSignals(true);
        cancelFetch();
    }
    d->forward.reset();
    d->detach();
}

ObjectState Recordset::state() const
{
    return d->state;
}

QString Recordset::source() const
{
    return d->source;
}

Connection* Recordset::activeConnection() const
{
    return d->connection;
}

void Recordset::setActiveConnection(Connection* connection)
{
    d->connection = connection;
}

CursorType Recordset::cursorType() const
{
    return d->cursorType;
}

LockType Recordset::lockType() const
{
    return d->lockType;
}

void Recordset::setLockType(LockType lock)
{
    d->lockType = lock;
}

CursorLocation Recordset::cursorLocation() const
{
    return d->isForward() ? CursorLocation::Server : CursorLocation::Client;
}

bool Recordset::supports(CursorOption option) const
{
    if (d->state != ObjectState::Open) return false;
    const bool scrollable = !d->isForward();
    // Rows built in memory need no table to be writable; rows read from a database need one that
    // baseTable() can name, so a join without a unique table is not writable.
    const bool writable = scrollable && !d->readOnly() && (d->fabricated || !baseTable().isEmpty());
    switch (option) {
    case CursorOption::Bookmark:
    case CursorOption::Find:
    case CursorOption::MovePrevious:
    case CursorOption::Filter:
    case CursorOption::Sort:
        return scrollable;
    case CursorOption::AddNew:
    case CursorOption::Delete:
    case CursorOption::Update:
        return writable;
    case CursorOption::UpdateBatch:
        return writable && !d->fabricated;
    case CursorOption::Resync:
        // Reading again needs a connection and a base table but no write permission, so a
        // read-only recordset can support it as well.
        return scrollable && !d->fabricated && d->connection && !baseTable().isEmpty();
    case CursorOption::Requery:
        return !d->fabricated;
    }
    return false;
}

QString Recordset::uniqueTable() const
{
    return d->uniqueTable;
}

void Recordset::setUniqueTable(const QString& table)
{
    // Blank text leaves the name empty, which sends baseTable() back to working the table out from
    // the columns.
    d->uniqueTable = table.trimmed();
}

// An explicit unique table wins. Otherwise the columns must agree: columns from Orders, orders and
// a computed one without a table give "Orders", while one column from Orders and one from
// Customers give an empty name, because the target would be ambiguous.
QString Recordset::baseTable() const
{
    if (!d->uniqueTable.isEmpty()) return d->uniqueTable;
    if (!d->store) return QString();
    QString table;
    for (const auto& f : d->store->fields) {
        if (f.baseTable.isEmpty()) continue;
        if (table.isEmpty()) table = f.baseTable;
        else if (table.compare(f.baseTable, Qt::CaseInsensitive) != 0) return QString();
    }
    return table;
}

QString Recordset::resyncCommand() const
{
    return d->resyncCommand;
}

void Recordset::setResyncCommand(const QString& sql, const QVariantList& extra)
{
    // Both parts are replaced together, so a call without extra also drops the values given with
    // an earlier command.
    d->resyncCommand = sql;
    d->resyncParams = extra;
}

int Recordset::updateResync() const
{
    return d->updateResync;
}

void Recordset::setUpdateResync(int flags)
{
    d->updateResync = flags;
}

void Recordset::setWriteGuard(WriteGuard guard)
{
    d->writeGuard = std::move(guard);
}

const RecordsetError& Recordset::lastError() const
{
    return d->error;
}

void Recordset::clearError()
{
    d->error = RecordsetError();
}

// ---- fields --------------------------------------------------------------------

int Recordset::fieldCount() const
{
    if (d->store) return d->store->fieldCount();
    // Before there is a store, the fields declared so far are counted.
    return int(d->declared.size());
}

Field Recordset::field(int index) const
{
    if (index < 0 || index >= fieldCount()) {
        d->fail(ErrItemNotFound, QStringLiteral("Polje broj %1 ne postoji u skupu zapisa.").arg(index));
        return Field();
    }
    return Field(this, index);
}

Field Recordset::field(const QString& name) const
{
    const int i = fields().indexOf(name);
    if (i < 0) {
        d->fail(ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name));
        return Field();
    }
    return Field(this, i);
}

QVariant Recordset::value(int index) const
{
    if (!d->store || index < 0 || index >= d->store->fieldCount()) {
        d->fail(ErrItemNotFound, QStringLiteral("Polje broj %1 ne postoji u skupu zapisa.").arg(index));
        return QVariant();
    }
    if (d->isForward()) {
        if (!d->forwardRow) {
            d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
            return QVariant();
        }
        // A forward-only recordset keeps its current record in row 0 of the store, whatever number
        // of records has been passed.
        return d->store->value(0, index);
    }
    d->sync();
    const qint32 row = d->currentRow();
    if (row < 0) {
        d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
        // With no current row a scrollable recordset returns the column's own null value, whereas
        // a bad index or a forward-only recordset without a row gives an invalid QVariant. The
        // error is set in all of these cases.
        return d->store->columns[size_t(index)].nullValue();
    }
    return d->store->value(row, index);
}

QVariant Recordset::value(const QString& name) const
{
    const int i = d->store ? d->store->indexOf(name) : -1;
    if (i < 0) {
        d->fail(ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name));
        return QVariant();
    }
    return value(i);
}

bool Recordset::setValue(const QString& name, const QVariant& value)
{
    const int i = d->store ? d->store->indexOf(name) : -1;
    if (i < 0) return d->fail(ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name));
    return setValue(i, value);
}

bool Recordset::isNull(const QString& name) const
{
    // A missing field or a missing current row also answers true; lastError() then holds the
    // reason recorded by value().
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

// ---- position ------------------------------------------------------------------

bool Recordset::bof() const
{
    // While closed, bof() and eof() are both true, so a loop that tests either one does not start.
    if (d->state != ObjectState::Open) return true;
    if (d->isForward()) return d->forwardCount == 0;
    d->sync();
    // Standing on a deleted row counts as neither end, even if the view has become empty, so this
    // test must come before those on pos and view.
    if (d->onDeleted) return false;
    return d->pos < 0 || d->view.empty();
}

bool Recordset::eof() const
{
    if (d->state != ObjectState::Open) return true;
    if (d->isForward()) return !d->forwardRow;
    d->sync();
    if (d->onDeleted) return false;
    // pos may equal the number of visible rows, which is the EOF place: with 3 rows, 0 to 2 are
    // records and 3 is EOF.
    return d->pos >= d->viewSize();
}

qint64 Recordset::recordCount() const
{
    if (d->state != ObjectState::Open || d->isForward()) return -1;
    d->sync();
    return d->viewSize();
}

qint64 Recordset::absolutePosition() const
{
    if (d->state != ObjectState::Open || d->isForward()) return PositionUnknown;
    d->sync();
    if (d->onDeleted) return PositionUnknown;
    // An empty view reports PositionEof even when pos is negative; PositionBof is given only if
    // there are rows to stand before.
    if (d->pos < 0 || d->view.empty()) return d->view.empty() ? PositionEof : PositionBof;
    if (d->pos >= d->viewSize()) return PositionEof;
    return d->pos + 1;
}

bool Recordset::setAbsolutePosition(qint64 position)
{
    if (!d->requireScrollable()) return false;
    d->sync();
    if (position < 1 || position > d->viewSize())
        return d->fail(ErrInvalidArgument, QStringLiteral("Pozicija %1 je van opsega.").arg(position));
    // The range is checked before the pending edit is committed, so a bad position leaves that
    // edit as it was.
    if (!d->commitEditBeforeMove()) return false;
    d->setPos(position - 1);
    return true;
}

bool Recordset::moveFirst()
{
    if (d->isForward()) {
        // Nothing is rewound here: a forward-only recordset already on its third row stays there
        // and the call succeeds, without a move event.
        if (!d->requireOpen()) return false;
        // Allowed only where a forward-only read already stands.
        if (d->forwardRow) return true;
        return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa se čita samo unapred."));
    }
    if (!d->requireOpen() || !d->commitEditBeforeMove()) return false;
    d->sync();
    d->setPos(0, ReasonMoveFirst);
    return true;
}

bool Recordset::moveLast()
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->sync();
    // An empty view goes to 0 instead of -1, which makes it stand at EOF.
    d->setPos(d->view.empty() ? 0 : d->viewSize() - 1, ReasonMoveLast);
    return true;
}

bool Recordset::moveNext()
{
    if (!d->requireOpen()) return false;
    if (d->isForward()) {
        if (!d->forwardRow) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema više zapisa (EOF)."));
        // Stepping off the last record still succeeds; eof() then turns true, and only the next
        // call fails with ErrNoCurrentRecord.
        d->fetchForward();
        emit moveComplete(ReasonMoveNext);
        return true;
    }
    if (!d->commitEditBeforeMove()) return false;
    d->sync();
    if (d->onDeleted) {
        // After a deletion pos already names the row that followed. With A, B, C and B deleted at
        // 1, C is now at 1, so the step to the next row keeps the index.
        d->setPos(d->pos, ReasonMoveNext);
        return true;
    }
    if (d->pos >= d->viewSize()) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema više zapisa (EOF)."));
    d->setPos(d->pos + 1, ReasonMoveNext);
    return true;
}

bool Recordset::movePrevious()
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->sync();
    // From a deleted row the step back is allowed even when no rows are left; otherwise it needs a
    // position at or after the first row.
    if (!d->onDeleted && (d->pos < 0 || d->view.empty()))
        return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema prethodnog zapisa (BOF)."));
    d->setPos(d->pos - 1, ReasonMovePrevious);
    return true;
}

// A move by 0 rows stays on the current row: a pending edit is written, the
// row is read again from the database (unless it holds a change not yet
// written) and the move event is raised, so what is bound to the row shows
// what the database now holds.
bool Recordset::move(qint64 rows)
{
    if (rows == 0) return d->stayAndReread();
    if (d->isForward()) {
        // This cannot succeed on a forward-only recordset; the call is made for its error, which
        // tells a closed recordset from one that cannot go back.
        if (rows < 0) return d->requireScrollable();
        // Running out of records part way returns false, with the records already passed gone.
        for (qint64 i = 0; i < rows; ++i)
            if (!moveNext()) return false;
        return true;
    }
    if (!d->requireOpen() || !d->commitEditBeforeMove()) return false;
    d->sync();
    if (rows > 0 && !d->onDeleted && d->pos >= d->viewSize())
        return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema više zapisa (EOF)."));
    if (rows < 0 && !d->onDeleted && d->pos < 0)
        return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema prethodnog zapisa (BOF)."));
    // The row after a deleted one has taken its index, so a forward move starts one place earlier.
    // Deleted at 1, move(1) gives 0 + 1 = 1, the follower, and move(-1) gives 1 - 1 = 0, the row
    // before.
    const qint64 base = d->onDeleted && rows > 0 ? d->pos - 1 : d->pos;
    d->setPos(base + rows);
    return true;
}

bool Recordset::move(qint64 rows, Bookmark start)
{
    if (!d->requireScrollable()) return false;
    // The start row becomes current first, so if the relative move then fails the recordset may be
    // left there and not where it began.
    if (!setBookmark(start)) return false;
    return move(rows);
}

Bookmark Recordset::bookmark() const
{
    if (d->state != ObjectState::Open || d->isForward()) return 0;
    d->sync();
    const qint32 row = d->currentRow();
    if (row < 0) {
        d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
        return 0;
    }
    // A bookmark is the row's index in the store plus one, which keeps 0 free to mean none: store
    // row 4 gives 5 wherever sort and filter place it. Clones share the store, so a bookmark can
    // be used across them.
    return Bookmark(row) + 1;
}

bool Recordset::setBookmark(Bookmark bookmark)
{
    if (!d->requireScrollable()) return false;
    qint32 row = -1;
    if (!d->rowOfBookmark(bookmark, row) || !d->store->isLive(row))
        return d->fail(ErrInvalidArgument, QStringLiteral("Neispravan obeleživač zapisa."));
    const qint64 p = d->indexOfRow(row);
    if (p < 0) return d->fail(ErrInvalidArgument, QStringLiteral("Zapis nije vidljiv kroz filter."));
    // Going to the row already current does not commit its pending edit.
    if (p != d->pos || d->onDeleted) {
        if (!d->commitEditBeforeMove()) return false;
    }
    // The index is looked up again because p was taken before the commit, and writing the edit can
    // change the view.
    d->setPos(d->indexOfRow(row));
    return true;
}

CompareResult Recordset::compareBookmarks(Bookmark a, Bookmark b) const
{
    qint32 ra = -1, rb = -1;
    if (!d->rowOfBookmark(a, ra) || !d->rowOfBookmark(b, rb)) return CompareResult::NotComparable;
    if (ra == rb) return CompareResult::Equal;
    // The order is that of the current sort, not of the bookmark numbers. Two different rows of
    // which one is hidden by the filter compare as NotEqual, while equal bookmarks are Equal even
    // when hidden.
    const qint64 pa = d->indexOfRow(ra), pb = d->indexOfRow(rb);
    if (pa < 0 || pb < 0) return CompareResult::NotEqual;
    return pa < pb ? CompareResult::LessThan : CompareResult::GreaterThan;
}

int Recordset::status() const
{
    if (!d->store) return RecordOk;
    d->sync();
    qint32 row = d->currentRow();
    // The forward-only record lies in store row 0, so its flags are read from there.
    if (row < 0 && d->isForward() && d->forwardRow) row = 0;
    if (row < 0) return RecordOk;
    const quint8 f = d->store->flags[size_t(row)];
    int s = 0;
    if (f & detail::RowNew) s |= RecordNew;
    if (f & detail::RowModified) s |= RecordModified;
    if (f & detail::RowDeleted) s |= RecordDeleted;
    if (f & detail::RowConflict) s |= RecordConcurrencyViolation;
    // The flags combine, so a row can be both modified and in conflict. RecordUnmodified means a
    // row with none of them, while RecordOk above means there is no row to describe.
    return s == 0 ? RecordUnmodified : s;
}

// ---- clone, rows ---------------------------------------------------------------

std::unique_ptr<Recordset> Recordset::clone() const
{
    return clone(d->lockType);
}

std::unique_ptr<Recordset> Recordset::clone(LockType lock) const
{
    if (d->state != ObjectState::Open || d->isForward()) {
        d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa se ne može klonirati."));
        return nullptr;
    }
    auto c = std::make_unique<Recordset>();
    Private& cd = *c->d;
    // The clone works on the same store, not a copy, so values and row flags are common to both.
    // Its position and pending sort order are its own, and the filter is not carried over.
    cd.attach(d->store);
    cd.state = ObjectState::Open;
    cd.connection = d->connection;
    cd.source = d->source;
    cd.params = d->params;
    cd.cursorType = d->cursorType;
    cd.lockType = lock;
    cd.fabricated = d->fabricated;
    cd.uniqueTable = d->uniqueTable;
    cd.resyncCommand = d->resyncCommand;
    cd.resyncParams = d->resyncParams;
    cd.updateResync = d->updateResync;
    cd.sortKeys = d->sortKeys;
    cd.sortText = d->sortText;
    // Built last, because the view depends on the store and the sort keys set above.
    cd.rebuildView(-1);
    return c;
}

QList<QVariantList> Recordset::getRows(qint64 rows, const QStringList& fieldNames)
{
    QList<QVariantList> out;
    if (!d->requireOpen()) return out;
    std::vector<int> columns;
    if (fieldNames.isEmpty()) {
        for (int i = 0; i < fieldCount(); ++i) columns.push_back(i);
    } else {
        // Names are resolved before any row is read, so an unknown one returns an empty list and
        // leaves the position unchanged.
        for (const QString& name : fieldNames) {
            const int i = d->store->indexOf(name);
            if (i < 0) {
                d->fail(ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name));
                return out;
            }
            columns.push_back(i);
        }
    }
    // A negative count reads to EOF and 0 reads nothing. From position 0 of 5 rows, a count of 2
    // returns rows 0 and 1 and leaves the recordset on row 2.
    while ((rows < 0 || out.size() < rows) && !eof()) {
        QVariantList row;
        row.reserve(qsizetype(columns.size()));
        for (int c : columns) row << value(c);
        out << row;
        // A refused move, such as a pending edit that cannot be written, ends the loop; the row
        // just read stays in the result.
        if (!moveNext()) break;
    }
    return out;
}

// ---- rows by position, for models ------------------------------------------------

QVariant Recordset::valueAt(qint64 position, int column) const
{
    // Bad arguments give an invalid QVariant here without touching lastError(), unlike value(),
    // and the current row does not move.
    if (!d->store || d->isForward() || column < 0 || column >= d->store->fieldCount()) return QVariant();
    d->sync();
    if (position < 0 || position >= d->viewSize()) return QVariant();
    return d->store->value(d->view[size_t(position)], column);
}

bool Recordset::setValueAt(qint64 position, int column, const QVariant& value)
{
    if (!d->requireScrollable()) return false;
    d->sync();
    if (position < 0 || position >= d->viewSize())
        return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema zapisa na poziciji %1.").arg(position + 1));
    // Moving commits a pending edit, so it is skipped when the row is already current: several
    // columns of one row can then be set within the same edit. For another row the recordset
    // really moves, and position 3 becomes the 1-based 4.
    if (position != d->pos || d->onDeleted) {
        if (!setAbsolutePosition(position + 1)) return false;
    }
    return setValue(column, value);
}

Bookmark Recordset::bookmarkAt(qint64 position) const
{
    if (!d->store || d->isForward()) return 0;
    d->sync();
    if (position < 0 || position >= d->viewSize()) return 0;
    // Same numbering as bookmark(), taken from the view without making the row current.
    return Bookmark(d->view[size_t(position)]) + 1;
}

qint64 Recordset::positionOf(Bookmark bookmark) const
{
    qint32 row = -1;
    // An invalid bookmark also gives -1, the same answer as for a row hidden by the filter.
    if (d->isForward() || !d->rowOfBookmark(bookmark, row)) return -1;
    return d->indexOfRow(row);
}

} // namespace vrk::ado
