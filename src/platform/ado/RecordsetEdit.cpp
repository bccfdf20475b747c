// Recordset: changing rows and writing the changes back.
#include "platform/ado/Connection.h"
#include "platform/ado/RecordsetPrivate.h"
#include "platform/ado/RowWriter.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <optional>
#include <tuple>

namespace vrk::ado {

using detail::PendingRow;
using detail::RowGone;
using detail::RowConflict;
using detail::RowDeleted;
using detail::RowModified;
using detail::RowNew;

// ---- Private: the edit of the current row ----------------------------------------

void Recordset::Private::beginEdit(qint32 row)
{
    editRow = row;
    editFromRollback = false;
    editSnapshot = store->rowValues(row);
    editFlags = store->flags[size_t(row)];
    const auto it = store->pending.find(row);
    if (it != store->pending.end()) editPending = it->second;
    else editPending.reset();
}

void Recordset::Private::endEdit()
{
    editMode = EditMode::None;
    editRow = -1;
    editFromRollback = false;
    editSnapshot.clear();
    editPending.reset();
}

bool Recordset::Private::setCell(qint32 row, int column, const QVariant& value)
{
    const bool started = editMode == EditMode::None;
    if (started) {
        beginEdit(row);
        editMode = EditMode::InProgress;
    }
    const bool hadPending = store->pending.count(row) != 0;
    PendingRow& p = store->pendingFor(row);
    if (!store->columns[size_t(column)].setValue(row, value)) {
        if (!hadPending) store->pending.erase(row);
        if (started) endEdit();
        return fail(ErrDataConversion, QStringLiteral("Vrednost \"%1\" ne odgovara polju \"%2\".")
                                           .arg(value.toString(), store->fields[size_t(column)].name));
    }
    p.changed[size_t(column)] = true;
    if (!(store->flags[size_t(row)] & RowNew)) store->flags[size_t(row)] |= RowModified;
    return true;
}

bool Recordset::setValue(int index, const QVariant& value)
{
    if (!d->requireScrollable()) return false;
    if (index < 0 || index >= d->store->fieldCount())
        return d->fail(ErrItemNotFound, QStringLiteral("Polje broj %1 ne postoji u skupu zapisa.").arg(index));
    if (d->readOnly()) return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa je samo za čitanje."));
    d->sync();
    const qint32 row = d->currentRow();
    if (row < 0) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
    if (d->editMode != EditMode::None && d->editRow != row && !update()) return false;
    if (!d->setCell(row, index, value)) return false;
    d->error = RecordsetError();
    emit fieldChangeComplete(index);
    d->rowValuesChanged(row);
    return true;
}

EditMode Recordset::editMode() const
{
    return d->editMode;
}

bool Recordset::addNew()
{
    if (!d->requireScrollable()) return false;
    if (d->readOnly()) return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa je samo za čitanje."));
    if (d->editMode != EditMode::None && !update()) return false;
    d->sync();
    const qint64 before = d->onDeleted ? d->pos - 1 : d->pos;
    const qint32 row = d->store->appendRow();
    d->store->flags[size_t(row)] = RowNew;
    d->store->pendingFor(row);
    d->structureChanged();
    // A new row shows at the end of this recordset's rows, filter or not.
    const qint64 at = d->viewSize();
    emit rowsAboutToBeInserted(at, at);
    d->view.push_back(row);
    d->positionIndexValid = false;
    emit rowsInserted();
    d->posBeforeAdd = before;
    d->beginEdit(row);
    d->editMode = EditMode::Add;
    d->error = RecordsetError();
    d->setPos(at, ReasonAddNew);
    return true;
}

bool Recordset::update()
{
    if (!d->requireOpen()) return false;
    if (d->editMode == EditMode::None) return true;
    const qint32 row = d->editRow;
    if (d->writeThrough() && !d->writeRows({row})) return false;
    d->endEdit();
    d->error = RecordsetError();
    emit recordChangeComplete();
    return true;
}

bool Recordset::cancelUpdate()
{
    if (!d->requireOpen()) return false;
    if (d->editMode == EditMode::None) return true;
    const qint32 row = d->editRow;
    if (d->editMode == EditMode::Add) {
        d->store->flags[size_t(row)] = RowGone;
        d->store->pending.erase(row);
        d->endEdit();
        const qint64 p = d->indexOfRow(row);
        if (p >= 0) d->removeFromView(p);
        d->structureChanged();
        d->setPos(d->posBeforeAdd, ReasonUndoAddNew);
        return true;
    }
    d->store->restoreRow(row, d->editSnapshot);
    d->store->flags[size_t(row)] = d->editFlags;
    if (d->editPending) d->store->pending[row] = *d->editPending;
    else d->store->pending.erase(row);
    d->endEdit();
    d->rowValuesChanged(row);
    return true;
}

// ---- Private: writing ----------------------------------------------------------------

std::vector<qint32> Recordset::Private::pendingRows(Affect affect)
{
    std::vector<qint32> rows;
    const auto isPending = [this](qint32 r) {
        return (store->flags[size_t(r)] & (RowNew | RowModified | RowDeleted)) != 0 &&
               !(store->flags[size_t(r)] & RowGone);
    };
    switch (affect) {
    case Affect::Current: {
        const qint32 r = currentRow();
        if (r >= 0 && isPending(r)) rows.push_back(r);
        break;
    }
    case Affect::Group:
        for (qint32 r : view)
            if (isPending(r)) rows.push_back(r);
        break;
    case Affect::All:
        for (qint32 r = 0; r < store->rowCount(); ++r)
            if (isPending(r)) rows.push_back(r);
        break;
    }
    return rows;
}

// Rows as they were before a write in a caller's transaction, and the edit
// that was being saved, for a rollback to put back: the next save writes
// them again, as though this one had never been tried.  For a write in the
// recordset's own transaction, the rows as written and the keys the
// database gave them, to finish the write should its commit, whose answer
// was lost, be found to stand.
struct Recordset::Private::WrittenRows
{
    using Keys = RowValues;
    // Rows read back in the write's transaction: values by column.
    using ReadRows = RowValues;

    struct Row
    {
        qint32 row;
        std::vector<QVariant> values;
        quint8 flags;
        std::optional<PendingRow> pending;
    };
    std::weak_ptr<detail::RowStore> store;
    QPointer<Recordset> recordset;
    bool writeThrough = false;
    std::vector<Row> rows;
    EditMode editMode = EditMode::None;
    qint32 editRow = -1;
    std::vector<QVariant> editSnapshot;
    quint8 editFlags = 0;
    std::optional<PendingRow> editPending;
    qint64 posBeforeAdd = 0;
    // The rows as written: putting them back ends an edit put back before.
    bool asWritten = false;
    Keys keys;
    // The columns of the rows that the table does not store (an item's
    // code and name beside a line's item number), as the write read them.
    ReadRows shown;

    // Written rows now match the database: new ones take the keys it gave
    // them, deleted ones are gone, none is pending, and they are read again
    // as the recordset asks, which fills what the table does not store (an
    // item's code and name beside a line's item number).
    static void settle(Private& p, const std::vector<qint32>& ordered, const Keys& keys, const ReadRows* read = nullptr)
    {
        detail::RowStore& s = *p.store;
        for (const auto& [row, generated] : keys)
            for (const auto& [column, value] : generated) s.columns[size_t(column)].setValue(row, value);
        std::vector<qint32> reread;
        for (qint32 r : ordered) {
            const quint8 f = s.flags[size_t(r)];
            if (f & RowDeleted) {
                s.pending.erase(r);
                s.flags[size_t(r)] = RowGone;
                continue;
            }
            if (p.rereadAfterWrite(f)) reread.push_back(r);
            s.clearPending(r);
        }
        p.error = RecordsetError();
        if (read && !reread.empty()) {
            // Read already in the write's own transaction: as stored.
            for (const auto& [row, values] : *read) {
                for (const auto& [column, value] : values) s.columns[size_t(column)].setValue(row, value);
                p.rowValuesChanged(row);
            }
            reread.clear();
        }
        if (!reread.empty()) {
            // Written already; a failed re-read only leaves the values as typed.
            const RecordsetError kept = p.error;
            p.resyncRows(reread);
            p.error = kept;
        }
    }

    // The commit of the recordset's own write turned out to have stood: the
    // rows are shown as written and read again, the edit that wrote them is
    // over, so that nothing of it is written a second time.  What was typed
    // into them since the lost answer goes: the user is told the document
    // was already saved, and sees it as stored.
    void finishWrite()
    {
        const std::shared_ptr<detail::RowStore> s = store.lock();
        Recordset* rs = recordset.data();
        if (!s || !rs || rs->d->store != s) return;
        Private* p = rs->d.get();
        std::vector<qint32> ordered;
        bool structural = false;
        for (const Row& r : rows) {
            if (size_t(r.row) >= s->flags.size() || (s->flags[size_t(r.row)] & RowGone)) continue;
            s->restoreRow(r.row, r.values);
            s->flags[size_t(r.row)] = r.flags;
            if (r.pending) s->pending[r.row] = *r.pending;
            else s->pending.erase(r.row);
            if (r.flags & RowDeleted) structural = true;
            ordered.push_back(r.row);
        }
        if (p->editMode != EditMode::None && std::find(ordered.begin(), ordered.end(), p->editRow) != ordered.end())
            p->endEdit();
        settle(*p, ordered, keys);
        if (structural) {
            qint32 keep = p->currentRow();
            if (keep >= 0 && (s->flags[size_t(keep)] & RowGone)) keep = -1;
            p->structureChanged();
            p->resetView(keep);
        }
        for (qint32 r : ordered) p->rowValuesChanged(r);
    }

    // Answers what puts the rows back as written again, for a transaction
    // whose commit turns out to have stood after all.
    std::function<void()> putBack()
    {
        const std::shared_ptr<detail::RowStore> s = store.lock();
        if (!s) return {};
        auto written = std::make_shared<WrittenRows>();
        written->store = store;
        written->recordset = recordset;
        written->writeThrough = writeThrough;
        written->asWritten = true;
        for (const Row& r : rows) {
            if (size_t(r.row) >= s->flags.size()) continue;
            Row now{r.row, s->rowValues(r.row), s->flags[size_t(r.row)], std::nullopt};
            const auto it = s->pending.find(r.row);
            if (it != s->pending.end()) now.pending = it->second;
            written->rows.push_back(std::move(now));
        }
        restore(*s);
        return [written] { written->putBack(); };
    }

    void restore(detail::RowStore& rowStore)
    {
        detail::RowStore* s = &rowStore;
        bool structural = false;
        qint32 revived = -1;
        for (const Row& r : rows) {
            if (size_t(r.row) >= s->flags.size()) continue;
            s->restoreRow(r.row, r.values);
            // What the table does not store, as the write read it, stays
            // shown: the row put back is the one the user typed, whole.
            for (const auto& [row, values] : shown)
                if (row == r.row)
                    for (const auto& [column, value] : values) s->columns[size_t(column)].setValue(row, value);
            quint8 f = r.flags;
            // A row deleted at once is a row again, and the current one; one
            // of a batch waits for the batch to delete it.
            if (writeThrough && (f & RowDeleted)) {
                f = quint8(f & ~RowDeleted);
                revived = r.row;
            }
            if ((f ^ s->flags[size_t(r.row)]) & (RowGone | RowDeleted)) structural = true;
            s->flags[size_t(r.row)] = f;
            if (r.pending) s->pending[r.row] = *r.pending;
            else s->pending.erase(r.row);
        }
        Recordset* rs = recordset.data();
        if (!rs || rs->d->store.get() != s) return;
        Private* p = rs->d.get();
        // The edit put back for saving again is over: it was saved.
        if (asWritten && p->editMode != EditMode::None && p->editFromRollback) {
            for (const Row& r : rows)
                if (r.row == p->editRow) {
                    p->endEdit();
                    break;
                }
        }
        if (editMode != EditMode::None && p->editMode == EditMode::None) {
            p->editMode = editMode;
            p->editRow = editRow;
            p->editSnapshot = editSnapshot;
            p->editFlags = editFlags;
            p->editPending = editPending;
            p->posBeforeAdd = posBeforeAdd;
            p->editFromRollback = true;
        }
        if (structural) {
            qint32 keep = revived >= 0 ? revived : p->currentRow();
            if (keep < 0 && p->onDeleted && p->pos >= 0 && p->pos < p->viewSize()) keep = p->view[size_t(p->pos)];
            p->structureChanged();
            p->resetView(keep);
        }
        for (const Row& r : rows) p->rowValuesChanged(r.row);
        // Found written after all, a while after it was read in the lost
        // transaction: read again, it shows as stored now.
        if (asWritten && !p->resyncCommand.isEmpty()) {
            std::vector<qint32> reread;
            for (const Row& r : rows)
                if (size_t(r.row) < s->flags.size() && !(s->flags[size_t(r.row)] & (RowGone | RowDeleted))
                    && (p->updateResync & (ResyncInserts | ResyncUpdates)))
                    reread.push_back(r.row);
            if (!reread.empty()) {
                // Written already; a failed re-read only leaves what was read then.
                const RecordsetError kept = p->error;
                p->resyncRows(reread);
                p->error = kept;
            }
        }
    }
};

std::shared_ptr<Recordset::Private::WrittenRows> Recordset::Private::rememberRows(const std::vector<qint32>& rows)
{
    auto w = std::make_shared<WrittenRows>();
    w->store = store;
    w->recordset = q;
    w->writeThrough = writeThrough();
    for (qint32 r : rows) {
        WrittenRows::Row row{r, store->rowValues(r), store->flags[size_t(r)], std::nullopt};
        const auto it = store->pending.find(r);
        if (it != store->pending.end()) row.pending = it->second;
        w->rows.push_back(std::move(row));
    }
    if (editMode != EditMode::None && std::find(rows.begin(), rows.end(), editRow) != rows.end()) {
        w->editMode = editMode;
        w->editRow = editRow;
        w->editSnapshot = editSnapshot;
        w->editFlags = editFlags;
        w->editPending = editPending;
        w->posBeforeAdd = posBeforeAdd;
    }
    return w;
}

bool Recordset::Private::writeRows(const std::vector<qint32>& rows)
{
    if (rows.empty()) return true;
    if (fabricated) {
        for (qint32 r : rows) {
            if (store->flags[size_t(r)] & RowDeleted) store->flags[size_t(r)] = RowGone;
            store->clearPending(r);
        }
        return true;
    }
    if (!connection || !connection->ensureOpen())
        return fail(ErrObjectClosed, QStringLiteral("Skup zapisa nije povezan sa otvorenom bazom."));
    detail::RowWriter writer(*connection, *store);
    if (!writer.prepare(q->baseTable(), error)) return false;
    // Whatever this write reads back, a re-read command written for another
    // key is told now (RereadCheck.h); the write itself does not need it.
    if (!resyncCommand.isEmpty()) {
        RecordsetError notFit;
        writer.rereadFits(resyncCommand, resyncParams, notFit);
    }

    // Deletions first, so that a row put back under the same key can follow.
    std::vector<qint32> ordered;
    for (quint8 kind : {quint8(RowDeleted), quint8(RowModified), quint8(RowNew)})
        for (qint32 r : rows) {
            const quint8 f = store->flags[size_t(r)];
            const quint8 main = (f & RowDeleted) ? RowDeleted : ((f & RowNew) ? RowNew : RowModified);
            if (main == kind) ordered.push_back(r);
        }

    // Written in a caller's transaction, the rows stand only when it
    // commits: until then what they were is kept to be put back.
    const bool joined = connection->inTransaction();
    std::shared_ptr<WrittenRows> before;
    if (joined) before = rememberRows(ordered);

    WrittenRows::Keys keys;
    std::optional<RowValues> read;
    std::vector<std::pair<int, QVariant>> stored;  // a refused row as it is stored now
    {
        Transaction tx(*connection);
        if (!tx.isActive()) {
            // The save whose answer was lost stood after all: its rows,
            // these among them, were put back as written.  Nothing is
            // written again; the connection keeps the notice for the caller.
            if (connection->alreadySaved()
                && std::none_of(ordered.begin(), ordered.end(), [this](qint32 r) {
                       return (store->flags[size_t(r)] & (RowNew | RowModified | RowDeleted)) != 0;
                   })) {
                error = RecordsetError();
                return true;
            }
            return fail(ErrDatabase, connection->lastErrorText(),
                        connection->errors().isEmpty() ? QString() : connection->errors().first().sqlState);
        }
        if (writeGuard) {
            QList<RowWrite> asked;
            for (qint32 r : ordered) {
                const quint8 f = store->flags[size_t(r)];
                if ((f & RowDeleted) && (f & RowNew)) continue;
                if (f & RowDeleted) asked.append({RowWrite::Kind::Delete, {}});
                else if (f & RowNew) asked.append({RowWrite::Kind::Insert, {}});
                else asked.append({RowWrite::Kind::Change, writer.changedColumns(r)});
            }
            QString refusal;
            if (!asked.isEmpty() && !writeGuard(asked, refusal))
                return fail(ErrIllegalOperation, refusal);  // rolled back: the guard's reads and locks go with it
        }
        for (qint32 r : ordered) {
            const quint8 f = store->flags[size_t(r)];
            bool ok;
            if (f & RowDeleted) {
                // A row added and deleted before it was ever written needs no statement.
                ok = (f & RowNew) ? true : writer.deleteRow(r, error);
            } else if (f & RowNew) {
                std::vector<std::pair<int, QVariant>> generated;
                ok = writer.insertRow(r, generated, error);
                if (ok) keys.emplace_back(r, std::move(generated));
            } else {
                ok = writer.updateRow(r, error, (updateResync & ResyncConflicts) ? &stored : nullptr);
            }
            if (!ok) {
                if (error.number == ErrRowNotLocated) {
                    store->flags[size_t(r)] |= RowConflict;
                    if (!stored.empty()) rereadAfterConflict(r, stored);
                }
                return false;  // the transaction rolls back: nothing of this batch stays
            }
        }
        // The rows are read back before the commit, in its transaction: what
        // the table does not store is shown at once, and stays shown while a
        // row whose commit's answer was lost waits to be told what became of
        // it; a commit that stands needs no second read.
        read = readBack(writer, ordered, keys);
        RowValues shown;
        if (read) {
            shown = shownOnly(writer, *read);
            for (const auto& [row, values] : shown) {
                for (const auto& [column, value] : values) store->columns[size_t(column)].setValue(row, value);
                rowValuesChanged(row);
            }
            if (before) before->shown = shown;
        }
        // The recordset's own commit whose answer is lost and whose outcome
        // the server cannot tell yet leaves the rows pending: should the
        // server say later that it stood, the write is finished then, as
        // it would have been now.
        if (!joined) {
            std::shared_ptr<WrittenRows> unconfirmed = rememberRows(ordered);
            unconfirmed->keys = keys;
            unconfirmed->shown = shown;
            connection->onRollbackWithRedo([unconfirmed] {
                return std::function<void()>([unconfirmed] { unconfirmed->finishWrite(); });
            });
        }
        if (!tx.commit())
            return fail(ErrDatabase,
                        connection->lastErrorText().isEmpty() ? QStringLiteral("Upis nije potvrđen u bazi.")
                                                              : connection->lastErrorText(),
                        connection->errors().isEmpty() ? QString() : connection->errors().first().sqlState);
    }

    if (before && connection->inTransaction()) {
        connection->onRollbackWithRedo([before] { return before->putBack(); });
    }

    // Written: the rows now match the database.
    WrittenRows::settle(*this, ordered, keys, read ? &*read : nullptr);
    return true;
}

void Recordset::Private::rereadAfterConflict(qint32 row, const std::vector<std::pair<int, QVariant>>& stored)
{
    // The row is read again as another user left it: the change typed here
    // is dropped (the refusal says why), the row stays marked as refused,
    // and the next change of it is compared with what is really stored, so
    // that the user's next save works on the current row instead of meeting
    // the same refusal again and again.
    for (const auto& [column, fromDb] : stored) store->columns[size_t(column)].setValue(row, fromDb);
    store->clearPending(row);
    store->flags[size_t(row)] |= RowConflict;
    if (editMode != EditMode::None && editRow == row) endEdit();
    // What the table does not store (a partner's name beside its number)
    // follows through the list's own re-read, by the key as stored.
    if (!resyncCommand.isEmpty()) {
        const RecordsetError refusal = error;
        resyncRows({row});
        store->flags[size_t(row)] |= RowConflict;
        error = refusal;
    }
    rowValuesChanged(row);
}

bool Recordset::Private::rereadAfterWrite(quint8 flags) const
{
    if (flags & RowDeleted) return false;
    return (flags & RowNew) ? (updateResync & ResyncInserts) != 0 : (updateResync & ResyncUpdates) != 0;
}

std::optional<Recordset::Private::RowValues> Recordset::Private::readBack(detail::RowWriter& writer,
                                                                         const std::vector<qint32>& ordered,
                                                                         const RowValues& keys)
{
    // Only a recordset whose own command reads a row back brings what the
    // table does not store; any other is read back after the commit.
    if (resyncCommand.isEmpty()) return std::nullopt;
    std::vector<qint32> rows;
    for (qint32 r : ordered)
        if (rereadAfterWrite(store->flags[size_t(r)])) rows.push_back(r);
    if (rows.empty()) return std::nullopt;
    // A new row is found by the key the database gave it; the row keeps
    // its own values until the commit stands, so that a save repeated after
    // a failed one writes it as it was typed.
    std::vector<std::tuple<qint32, int, QVariant>> typed;
    for (const auto& [row, generated] : keys)
        for (const auto& [column, value] : generated) {
            typed.emplace_back(row, column, store->columns[size_t(column)].value(row));
            store->columns[size_t(column)].setValue(row, value);
        }
    RowValues read;
    bool all = true;
    // The read is the write's own: a failure of it is no error of the save.
    const AdoErrors errorsBefore = connection->errors();
    {
        // A read that fails must not take the write down with it.
        Savepoint sp(*connection);
        if (!sp.isActive()) {
            all = false;
        } else {
            RecordsetError readError;
            for (qint32 r : rows) {
                std::vector<std::pair<int, QVariant>> values;
                if (!writer.readRow(r, resyncCommand, resyncParams, values, readError)) {
                    all = false;
                    break;
                }
                read.emplace_back(r, std::move(values));
            }
            if (all) all = sp.release();
        }
    }
    for (auto it = typed.rbegin(); it != typed.rend(); ++it)
        store->columns[size_t(std::get<1>(*it))].setValue(std::get<0>(*it), std::get<2>(*it));
    if (!all) {
        connection->clearErrors();
        for (const AdoError& e : errorsBefore) connection->addError(e);
        return std::nullopt;
    }
    return read;
}

Recordset::Private::RowValues Recordset::Private::shownOnly(const detail::RowWriter& writer, const RowValues& read)
{
    const std::vector<int>& own = writer.tableColumns();
    RowValues shown;
    for (const auto& [row, values] : read) {
        std::vector<std::pair<int, QVariant>> kept;
        for (const auto& [column, value] : values)
            if (std::find(own.begin(), own.end(), column) == own.end()) kept.emplace_back(column, value);
        if (!kept.empty()) shown.emplace_back(row, std::move(kept));
    }
    return shown;
}

void Recordset::Private::discardPending(const std::vector<qint32>& rows)
{
    bool structural = false;
    for (qint32 r : rows) {
        const quint8 f = store->flags[size_t(r)];
        if (f & RowNew) {
            store->flags[size_t(r)] = RowGone;
            structural = true;
        } else {
            const auto it = store->pending.find(r);
            if (it != store->pending.end() && !it->second.original.empty()) store->restoreRow(r, it->second.original);
            if (f & RowDeleted) structural = true;
            store->flags[size_t(r)] = 0;
        }
        store->pending.erase(r);
        rowValuesChanged(r);
    }
    if (structural) {
        structureChanged();
        resetView(currentRow());
    }
}

bool Recordset::Private::resyncRows(const std::vector<qint32>& rows)
{
    if (!connection || fabricated)
        return fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa nije povezan sa bazom."));
    detail::RowWriter writer(*connection, *store);
    if (!writer.prepare(q->baseTable(), error)) return false;
    bool all = true;
    for (qint32 r : rows) {
        std::vector<std::pair<int, QVariant>> values;
        if (!writer.readRow(r, resyncCommand, resyncParams, values, error)) {
            all = false;
            continue;
        }
        for (const auto& [column, value] : values) store->columns[size_t(column)].setValue(r, value);
        store->clearPending(r);
        rowValuesChanged(r);
    }
    return all;
}

bool Recordset::Private::stayAndReread()
{
    if (!requireOpen()) return false;
    // A forward-only read has no row to read again.
    if (isForward()) return true;
    if (!commitEditBeforeMove()) return false;
    sync();
    const qint32 r = currentRow();
    // A row with a change not yet written keeps it; one that can no longer be
    // read (gone from the table, a list of no table) keeps what it showed.
    if (r >= 0 && connection && !fabricated && (store->flags[size_t(r)] & (RowNew | RowModified | RowDeleted)) == 0
        && !q->baseTable().isEmpty()) {
        const RecordsetError before = error;
        if (!resyncRows({r})) error = before;
    }
    if (onDeleted)
        emit q->moveComplete(ReasonMove);
    else
        setPos(pos, ReasonMove);
    return true;
}

// ---- Recordset: batches, deleting, resync --------------------------------------------

bool Recordset::updateBatch(Affect affect)
{
    if (!d->requireScrollable()) return false;
    if (d->editMode != EditMode::None && !update()) return false;
    d->sync();
    if (!d->writeRows(d->pendingRows(affect))) return false;
    emit recordChangeComplete();
    return true;
}

bool Recordset::cancelBatch(Affect affect)
{
    if (!d->requireOpen()) return false;
    if (d->editMode != EditMode::None) cancelUpdate();
    if (d->isForward()) return true;
    d->sync();
    d->discardPending(d->pendingRows(affect));
    d->error = RecordsetError();
    return true;
}

bool Recordset::deleteRow(Affect affect)
{
    if (!d->requireScrollable()) return false;
    if (d->readOnly()) return d->fail(ErrFeatureNotAvailable, QStringLiteral("Skup zapisa je samo za čitanje."));
    // A pending change of the row goes with it.
    if (d->editMode == EditMode::Add && affect == Affect::Current) return cancelUpdate();
    if (d->editMode != EditMode::None) cancelUpdate();
    d->sync();
    std::vector<qint32> rows;
    if (affect == Affect::Current) {
        const qint32 r = d->currentRow();
        if (r < 0) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa za brisanje."));
        rows.push_back(r);
    } else if (affect == Affect::Group) {
        rows = d->view;
    } else {
        for (qint32 r = 0; r < d->store->rowCount(); ++r)
            if (d->store->isLive(r)) rows.push_back(r);
    }
    if (rows.empty()) return true;

    std::vector<quint8> before;
    for (qint32 r : rows) {
        before.push_back(d->store->flags[size_t(r)]);
        d->store->flags[size_t(r)] |= RowDeleted;
    }
    if (d->writeThrough() && !d->writeRows(rows)) {
        for (size_t i = 0; i < rows.size(); ++i)
            d->store->flags[size_t(rows[i])] = quint8(before[i] | (d->store->flags[size_t(rows[i])] & RowConflict));
        return false;
    }
    for (qint32 r : rows) {
        // A new row never written just disappears.
        if (d->store->flags[size_t(r)] & RowNew) {
            d->store->flags[size_t(r)] = RowGone;
            d->store->pending.erase(r);
        }
    }
    if (affect == Affect::Current) {
        const qint64 p = d->pos;
        d->removeFromView(p);
        d->structureChanged();
        d->onDeleted = true;
        d->pos = p;
    } else {
        d->structureChanged();
        d->resetView(-1);
    }
    d->error = RecordsetError();
    emit recordChangeComplete();
    return true;
}

bool Recordset::resync(Affect affect)
{
    if (!d->requireScrollable()) return false;
    if (d->editMode != EditMode::None) cancelUpdate();
    d->sync();
    std::vector<qint32> rows;
    if (affect == Affect::Current) {
        const qint32 r = d->currentRow();
        if (r < 0) return d->fail(ErrNoCurrentRecord, QStringLiteral("Nema tekućeg zapisa."));
        rows.push_back(r);
    } else {
        rows = d->view;
    }
    if (!d->resyncRows(rows)) return false;
    d->error = RecordsetError();
    return true;
}

qint64 Recordset::pendingCount() const
{
    if (!d->store) return 0;
    return qint64(d->pendingRows(Affect::All).size());
}

} // namespace vrk::ado
