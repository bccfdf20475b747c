// Recordset: state, fields, moving, bookmarks, filter, find, sort, clones.
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMetaMethod>
#include <algorithm>

namespace vrk::ado {

using detail::RowStore;

// ---- Private: errors and state -------------------------------------------------

bool Recordset::Private::fail(int number, const QString& text, const QString& sqlState)
{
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
    if (!requireOpen()) return false;
    if (!isForward()) return true;
    return fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa se čita samo unapred."));
}

bool Recordset::Private::writeThrough() const
{
    return connection && !fabricated && (lockType == LockType::Optimistic || lockType == LockType::Pessimistic);
}

// ---- Private: the view ---------------------------------------------------------

void Recordset::Private::sync()
{
    if (store && !isForward() && viewVersion != store->version) rebuildView(currentRow());
}

bool Recordset::Private::passesFilter(qint32 row) const
{
    switch (filterKind) {
    case FilterKind::None:
        return true;
    case FilterKind::Criteria:
        return criteria->matches(*store, row);
    case FilterKind::Bookmarks:
        return std::binary_search(filterRows.begin(), filterRows.end(), row);
    case FilterKind::Group:
        switch (filterGroup) {
        case FilterGroup::PendingRecords:
            return (store->flags[size_t(row)] & (detail::RowNew | detail::RowModified)) != 0;
        case FilterGroup::ConflictingRecords:
            return (store->flags[size_t(row)] & detail::RowConflict) != 0;
        default:
            return true;
        }
    }
    return true;
}

void Recordset::Private::rebuildView(qint32 keepRow)
{
    const RowStore& s = *store;
    std::vector<qint32> order;
    order.reserve(size_t(s.rowCount()));
    const bool sorted = !sortKeys.empty();
    const bool filtered = filterKind != FilterKind::None;
    for (qint32 r = 0; r < s.rowCount(); ++r) {
        if (!s.isLive(r)) continue;
        // Without a sort the filter can run in the same pass.
        if (!sorted && filtered && !passesFilter(r)) continue;
        order.push_back(r);
    }
    if (sorted) {
        // Text keys are folded once, so the sort compares plain code units.
        std::vector<std::vector<QString>> folded(sortKeys.size());
        for (size_t k = 0; k < sortKeys.size(); ++k) {
            const auto& col = s.columns[size_t(sortKeys[k].column)];
            if (col.kind() != detail::ValueKind::Text) continue;
            folded[k].resize(size_t(s.rowCount()));
            for (qint32 r : order)
                if (!col.isNull(r)) folded[k][size_t(r)] = col.textAt(r).toCaseFolded();
        }
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
            for (size_t k = 0; k < sortKeys.size(); ++k) {
                const auto& col = s.columns[size_t(sortKeys[k].column)];
                int c;
                if (!folded[k].empty() && !col.isNull(a) && !col.isNull(b))
                    c = folded[k][size_t(a)].compare(folded[k][size_t(b)]);
                else
                    c = col.compare(a, b);
                if (c != 0) return sortKeys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
        if (filtered) {
            std::vector<qint32> kept;
            kept.reserve(order.size());
            for (qint32 r : order)
                if (passesFilter(r)) kept.push_back(r);
            order.swap(kept);
        }
    }
    view.swap(order);
    viewVersion = store->version;
    positionIndexValid = false;
    onDeleted = false;
    pos = 0;
    if (keepRow >= 0) {
        const auto it = std::find(view.begin(), view.end(), keepRow);
        if (it != view.end()) pos = it - view.begin();
    }
}

void Recordset::Private::resetView(qint32 keepRow)
{
    emit q->rowsAboutToBeReset();
    rebuildView(keepRow);
    emit q->rowsReset();
}

qint32 Recordset::Private::currentRow() const
{
    if (onDeleted || pos < 0 || pos >= qint64(view.size())) return -1;
    return view[size_t(pos)];
}

qint64 Recordset::Private::indexOfRow(qint32 row)
{
    sync();
    if (!positionIndexValid) {
        positionIndex.assign(size_t(store->rowCount()), -1);
        for (size_t i = 0; i < view.size(); ++i) positionIndex[size_t(view[i])] = qint32(i);
        positionIndexValid = true;
    }
    if (row < 0 || size_t(row) >= positionIndex.size()) return -1;
    return positionIndex[size_t(row)];
}

bool Recordset::Private::rowOfBookmark(Bookmark bookmark, qint32& row) const
{
    if (!store || bookmark <= 0 || bookmark > store->rowCount()) return false;
    row = qint32(bookmark - 1);
    return true;
}

void Recordset::Private::setPos(qint64 p)
{
    onDeleted = false;
    pos = std::clamp<qint64>(p, -1, viewSize());
    emit q->moveComplete();
}

bool Recordset::Private::commitEditBeforeMove()
{
    if (editMode == EditMode::None) return true;
    return q->update();
}

void Recordset::Private::removeFromView(qint64 position)
{
    emit q->rowsAboutToBeRemoved(position, position);
    view.erase(view.begin() + position);
    positionIndexValid = false;
    emit q->rowsRemoved();
}

// ---- Private: sharing the store with clones --------------------------------------

void Recordset::Private::attach(std::shared_ptr<RowStore> s)
{
    store = std::move(s);
    store->members.append(q);
    viewVersion = 0;
}

void Recordset::Private::detach()
{
    if (store) store->members.removeOne(q);
    store.reset();
    view.clear();
    positionIndex.clear();
    positionIndexValid = false;
}

void Recordset::Private::structureChanged()
{
    // This recordset adjusted its own view already, unless it was behind a
    // change of a clone; then it rebuilds on its next read like the others.
    const bool current = viewVersion == store->version;
    ++store->version;
    if (current) viewVersion = store->version;
    for (Recordset* other : std::as_const(store->members)) {
        if (other == q) continue;
        // The other view is rebuilt when next read; its model resets now.
        emit other->rowsAboutToBeReset();
        emit other->rowsReset();
    }
}

void Recordset::Private::rowValuesChanged(qint32 row)
{
    for (Recordset* rs : std::as_const(store->members)) {
        if (!rs->isSignalConnected(QMetaMethod::fromSignal(&Recordset::rowChanged))) continue;
        const qint64 p = rs->d->indexOfRow(row);
        if (p >= 0) emit rs->rowChanged(p);
    }
}

// ---- Recordset: life and state -------------------------------------------------

Recordset::Recordset(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
}

Recordset::~Recordset()
{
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
    d->uniqueTable = table.trimmed();
}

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

void Recordset::setResyncCommand(const QString& sql)
{
    d->resyncCommand = sql;
}

int Recordset::updateResync() const
{
    return d->updateResync;
}

void Recordset::setUpdateResync(int flags)
{
    d->updateResync = flags;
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
        return d->store->value(0, index);
    }
    d->sync();
    const qint32 row = d->currentRow();
    if (row < 0) {
        d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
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
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

// ---- position ------------------------------------------------------------------

bool Recordset::bof() const
{
    if (d->state != ObjectState::Open) return true;
    if (d->isForward()) return d->forwardCount == 0;
    d->sync();
    if (d->onDeleted) return false;
    return d->pos < 0 || d->view.empty();
}

bool Recordset::eof() const
{
    if (d->state != ObjectState::Open) return true;
    if (d->isForward()) return !d->forwardRow;
    d->sync();
    if (d->onDeleted) return false;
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
    if (!d->commitEditBeforeMove()) return false;
    d->setPos(position - 1);
    return true;
}

bool Recordset::moveFirst()
{
    if (d->isForward()) {
        if (!d->requireOpen()) return false;
        // Allowed only where a forward-only read already stands.
        if (d->forwardRow) return true;
        return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa se čita samo unapred."));
    }
    if (!d->requireOpen() || !d->commitEditBeforeMove()) return false;
    d->sync();
    d->setPos(0);
    return true;
}

bool Recordset::moveLast()
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->sync();
    d->setPos(d->view.empty() ? 0 : d->viewSize() - 1);
    return true;
}

bool Recordset::moveNext()
{
    if (!d->requireOpen()) return false;
    if (d->isForward()) {
        if (!d->forwardRow) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema više zapisa (EOF)."));
        d->fetchForward();
        emit moveComplete();
        return true;
    }
    if (!d->commitEditBeforeMove()) return false;
    d->sync();
    if (d->onDeleted) {
        d->setPos(d->pos);
        return true;
    }
    if (d->pos >= d->viewSize()) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema više zapisa (EOF)."));
    d->setPos(d->pos + 1);
    return true;
}

bool Recordset::movePrevious()
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->sync();
    if (!d->onDeleted && (d->pos < 0 || d->view.empty()))
        return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema prethodnog zapisa (BOF)."));
    d->setPos(d->pos - 1);
    return true;
}

bool Recordset::move(qint64 rows)
{
    if (rows == 0) return true;
    if (d->isForward()) {
        if (rows < 0) return d->requireScrollable();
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
    const qint64 base = d->onDeleted && rows > 0 ? d->pos - 1 : d->pos;
    d->setPos(base + rows);
    return true;
}

bool Recordset::move(qint64 rows, Bookmark start)
{
    if (!d->requireScrollable()) return false;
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
    if (p != d->pos || d->onDeleted) {
        if (!d->commitEditBeforeMove()) return false;
    }
    d->setPos(d->indexOfRow(row));
    return true;
}

CompareResult Recordset::compareBookmarks(Bookmark a, Bookmark b) const
{
    qint32 ra = -1, rb = -1;
    if (!d->rowOfBookmark(a, ra) || !d->rowOfBookmark(b, rb)) return CompareResult::NotComparable;
    if (ra == rb) return CompareResult::Equal;
    const qint64 pa = d->indexOfRow(ra), pb = d->indexOfRow(rb);
    if (pa < 0 || pb < 0) return CompareResult::NotEqual;
    return pa < pb ? CompareResult::LessThan : CompareResult::GreaterThan;
}

int Recordset::status() const
{
    if (!d->store) return RecordOk;
    d->sync();
    qint32 row = d->currentRow();
    if (row < 0 && d->isForward() && d->forwardRow) row = 0;
    if (row < 0) return RecordOk;
    const quint8 f = d->store->flags[size_t(row)];
    int s = 0;
    if (f & detail::RowNew) s |= RecordNew;
    if (f & detail::RowModified) s |= RecordModified;
    if (f & detail::RowDeleted) s |= RecordDeleted;
    if (f & detail::RowConflict) s |= RecordConcurrencyViolation;
    return s == 0 ? RecordUnmodified : s;
}

// ---- filter --------------------------------------------------------------------

QVariant Recordset::filter() const
{
    switch (d->filterKind) {
    case Private::FilterKind::Criteria:
        return d->criteria->text();
    case Private::FilterKind::Bookmarks: {
        QVariantList list;
        for (Bookmark b : d->filterBookmarks) list << QVariant::fromValue(b);
        return list;
    }
    case Private::FilterKind::Group:
        return int(d->filterGroup);
    case Private::FilterKind::None:
        break;
    }
    return 0;
}

bool Recordset::hasFilter() const
{
    return d->filterKind != Private::FilterKind::None;
}

bool Recordset::setFilter(const QString& criteria)
{
    if (criteria.trimmed().isEmpty()) return setFilter(FilterGroup::None);
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    auto compiled = detail::Criteria::compile(criteria, *d->store, d->error);
    if (!compiled) return false;
    d->criteria = std::move(compiled);
    d->filterKind = Private::FilterKind::Criteria;
    d->resetView(-1);
    emit moveComplete();
    return true;
}

bool Recordset::setFilter(const Bookmarks& bookmarks)
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->filterRows.clear();
    for (Bookmark b : bookmarks) {
        qint32 row = -1;
        if (!d->rowOfBookmark(b, row)) return d->fail(ErrInvalidArgument, QStringLiteral("Neispravan obeleživač zapisa."));
        d->filterRows.push_back(row);
    }
    std::sort(d->filterRows.begin(), d->filterRows.end());
    d->filterBookmarks = bookmarks;
    d->criteria.reset();
    d->filterKind = Private::FilterKind::Bookmarks;
    d->resetView(-1);
    emit moveComplete();
    return true;
}

bool Recordset::setFilter(FilterGroup group)
{
    if (group == FilterGroup::None) {
        if (!d->requireOpen()) return false;
        if (d->isForward()) return true;
        if (!d->commitEditBeforeMove()) return false;
        const bool had = d->filterKind != Private::FilterKind::None;
        d->filterKind = Private::FilterKind::None;
        d->criteria.reset();
        d->filterBookmarks.clear();
        d->filterRows.clear();
        d->filterGroup = FilterGroup::None;
        if (had) {
            d->resetView(-1);
            emit moveComplete();
        }
        return true;
    }
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->filterGroup = group;
    d->criteria.reset();
    d->filterKind = Private::FilterKind::Group;
    d->resetView(-1);
    emit moveComplete();
    return true;
}

bool Recordset::setFilter(const QVariant& filter)
{
    if (!filter.isValid() || filter.isNull()) return setFilter(FilterGroup::None);
    switch (filter.typeId()) {
    case QMetaType::QString:
        return setFilter(filter.toString());
    case QMetaType::QVariantList: {
        Bookmarks list;
        for (const QVariant& v : filter.toList()) list << v.toLongLong();
        return setFilter(list);
    }
    default: {
        bool ok = false;
        const int group = filter.toInt(&ok);
        if (!ok) return d->fail(ErrInvalidArgument, QStringLiteral("Neispravan filter."));
        return setFilter(FilterGroup(group));
    }
    }
}

// ---- find ----------------------------------------------------------------------

bool Recordset::find(const QString& criteria, qint64 skip, SearchDirection direction, FindStart start)
{
    if (!d->requireScrollable()) return false;
    d->sync();
    qint64 from = d->pos;
    if (start == FindStart::First) from = 0;
    else if (start == FindStart::Last) from = d->viewSize() - 1;
    else if (d->onDeleted && direction == SearchDirection::Backward) from = d->pos - 1;
    return d->findFrom(criteria, skip, direction, from);
}

bool Recordset::find(const QString& criteria, qint64 skip, SearchDirection direction, Bookmark start)
{
    if (!d->requireScrollable()) return false;
    qint32 row = -1;
    if (!d->rowOfBookmark(start, row)) return d->fail(ErrInvalidArgument, QStringLiteral("Neispravan obeleživač zapisa."));
    const qint64 from = d->indexOfRow(row);
    if (from < 0) return d->fail(ErrInvalidArgument, QStringLiteral("Zapis nije vidljiv kroz filter."));
    return d->findFrom(criteria, skip, direction, from);
}

bool Recordset::Private::findFrom(const QString& text, qint64 skip, SearchDirection direction, qint64 from)
{
    error = RecordsetError();
    auto compiled = detail::Criteria::compile(text, *store, error);
    if (!compiled || !commitEditBeforeMove()) return false;
    sync();
    const qint64 n = viewSize();
    const qint64 step = direction == SearchDirection::Forward ? 1 : -1;
    for (qint64 p = from + step * skip; p >= 0 && p < n; p += step) {
        if (compiled->matches(*store, view[size_t(p)])) {
            setPos(p);
            return true;
        }
    }
    setPos(step > 0 ? n : -1);
    return false;
}

// ---- sort ----------------------------------------------------------------------

QString Recordset::sort() const
{
    return d->sortText;
}

bool Recordset::setSort(const QString& sort)
{
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    std::vector<detail::SortKey> keys;
    if (!detail::parseSortText(sort, *d->store, keys, d->error)) return false;
    d->sortKeys = std::move(keys);
    d->sortText = sort.trimmed();
    d->resetView(-1);
    emit moveComplete();
    return true;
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
    cd.updateResync = d->updateResync;
    cd.sortKeys = d->sortKeys;
    cd.sortText = d->sortText;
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
        for (const QString& name : fieldNames) {
            const int i = d->store->indexOf(name);
            if (i < 0) {
                d->fail(ErrItemNotFound, QStringLiteral("Polje \"%1\" ne postoji u skupu zapisa.").arg(name));
                return out;
            }
            columns.push_back(i);
        }
    }
    while ((rows < 0 || out.size() < rows) && !eof()) {
        QVariantList row;
        row.reserve(qsizetype(columns.size()));
        for (int c : columns) row << value(c);
        out << row;
        if (!moveNext()) break;
    }
    return out;
}

// ---- rows by position, for models ------------------------------------------------

QVariant Recordset::valueAt(qint64 position, int column) const
{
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
    return Bookmark(d->view[size_t(position)]) + 1;
}

qint64 Recordset::positionOf(Bookmark bookmark) const
{
    qint32 row = -1;
    if (d->isForward() || !d->rowOfBookmark(bookmark, row)) return -1;
    return d->indexOfRow(row);
}

// ---- Field and Fields ------------------------------------------------------------

const detail::FieldInfo* Field::info() const
{
    if (!m_rs || m_index < 0) return nullptr;
    const auto* d = m_rs->d.get();
    if (d->store) return m_index < d->store->fieldCount() ? &d->store->fields[size_t(m_index)] : nullptr;
    return m_index < int(d->declared.size()) ? &d->declared[size_t(m_index)] : nullptr;
}

QString Field::name() const
{
    const auto* f = info();
    return f ? f->name : QString();
}

int Field::type() const
{
    const auto* f = info();
    return f ? f->type : 0;
}

int Field::definedSize() const
{
    const auto* f = info();
    return f ? f->definedSize : 0;
}

int Field::precision() const
{
    const auto* f = info();
    return f ? f->precision : 0;
}

int Field::numericScale() const
{
    const auto* f = info();
    return f ? f->numericScale : 0;
}

int Field::attributes() const
{
    const auto* f = info();
    return f ? f->attributes : 0;
}

QString Field::baseTableName() const
{
    const auto* f = info();
    return f ? f->baseTable : QString();
}

QString Field::baseColumnName() const
{
    const auto* f = info();
    return f ? f->baseColumn : QString();
}

QVariant Field::value() const
{
    return isValid() ? m_rs->value(m_index) : QVariant();
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

bool Field::setValue(const QVariant& value)
{
    return isValid() && m_rs->setValue(m_index, value);
}

QVariant Field::originalValue() const
{
    if (!isValid() || !m_rs->d->store) return QVariant();
    auto* d = m_rs->d.get();
    if (!d->isForward()) d->sync();
    const qint32 row = d->isForward() ? (d->forwardRow ? 0 : -1) : d->currentRow();
    if (row < 0) return QVariant();
    const auto it = d->store->pending.find(row);
    if (it != d->store->pending.end() && !it->second.original.empty()) return it->second.original[size_t(m_index)];
    if (d->store->flags[size_t(row)] & detail::RowNew) return d->store->columns[size_t(m_index)].nullValue();
    return d->store->value(row, m_index);
}

QString Field::toString() const
{
    const QVariant v = value();
    if (v.typeId() == qMetaTypeId<vrk::Money>()) return v.value<vrk::Money>().toString(4);
    return v.toString();
}

int Field::toInt() const
{
    qint64 i = 0;
    return detail::convert::toInt(value(), i) ? int(i) : 0;
}

qint64 Field::toLongLong() const
{
    qint64 i = 0;
    return detail::convert::toInt(value(), i) ? i : 0;
}

double Field::toDouble() const
{
    double x = 0;
    return detail::convert::toDouble(value(), x) ? x : 0.0;
}

vrk::Money Field::toMoney() const
{
    qint64 u = 0;
    return detail::convert::toMoneyUnits(value(), u) ? vrk::Money::fromUnits(u) : vrk::Money();
}

QDate Field::toDate() const
{
    qint64 jd = 0;
    return detail::convert::toJulianDay(value(), jd) ? QDate::fromJulianDay(jd) : QDate();
}

QDateTime Field::toDateTime() const
{
    qint64 ms = 0;
    return detail::convert::toWallMs(value(), ms) ? detail::convert::fromWallMs(ms).toDateTime() : QDateTime();
}

bool Field::toBool() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull()) return false;
    bool b = false;
    return detail::convert::toBool(v, b) && b;
}

int Fields::count() const
{
    return m_rs->fieldCount();
}

Field Fields::at(int index) const
{
    return m_rs->field(index);
}

Field Fields::operator[](const QString& name) const
{
    return m_rs->field(name);
}

int Fields::indexOf(const QString& name) const
{
    if (m_rs->d->store) return m_rs->d->store->indexOf(name);
    for (size_t i = 0; i < m_rs->d->declared.size(); ++i)
        if (m_rs->d->declared[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

} // namespace vrk::ado
