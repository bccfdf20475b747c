// Recordset: the rows as its sort and filter show them, kept in step with
// clones that share the same rows.
#include "platform/ado/RecordsetPrivate.h"

#include <QtCore/QMetaMethod>
#include <algorithm>

namespace vrk::ado {

using detail::RowStore;

// ---- Private: the view ---------------------------------------------------------

void Recordset::Private::sync()
{
    // Brings the view up to date after a clone changed the shared rows, keeping the current row
    // where it is still visible. A forward-only recordset has no view to rebuild.
    if (store && !isForward() && viewVersion != store->version) rebuildView(currentRow());
}

// Tells whether a row is shown under the filter in force. It does not look at deletion;
// rebuildView() leaves out dead rows before asking.
bool Recordset::Private::passesFilter(qint32 row) const
{
    switch (filterKind) {
    case FilterKind::None:
        return true;
    case FilterKind::Criteria:
        return criteria->matches(*store, row);
    case FilterKind::Bookmarks:
        // The binary search relies on filterRows being in ascending order.
        return std::binary_search(filterRows.begin(), filterRows.end(), row);
    case FilterKind::Group:
        switch (filterGroup) {
        case FilterGroup::PendingRecords:
            return (store->flags[size_t(row)] & (detail::RowNew | detail::RowModified)) != 0;
        case FilterGroup::ConflictingRecords:
            return (store->flags[size_t(row)] & detail::RowConflict) != 0;
        default:
            // The remaining groups hide nothing.
            return true;
        }
    }
    return true;
}

// Makes the list of visible row numbers anew and places the cursor. With rows 0 to 3 and row 1
// deleted the view is {0, 2, 3}, and keepRow 2 gives position 1. When keepRow is -1 or no longer
// visible the position is 0, which in an empty view is also EOF.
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
        // The folded texts are indexed by row number, not by place in the order, so they stay
        // right while the sort moves rows. A column that is not text leaves its list empty.
        for (size_t k = 0; k < sortKeys.size(); ++k) {
            const auto& col = s.columns[size_t(sortKeys[k].column)];
            if (col.kind() != detail::ValueKind::Text) continue;
            folded[k].resize(size_t(s.rowCount()));
            for (qint32 r : order)
                if (!col.isNull(r)) folded[k][size_t(r)] = col.textAt(r).toCaseFolded();
        }
        // Rows equal in all keys stay in storage order, in descending sorts too, because equality
        // returns false either way.
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
            for (size_t k = 0; k < sortKeys.size(); ++k) {
                const auto& col = s.columns[size_t(sortKeys[k].column)];
                int c;
                // With a null on either side the column's own comparison decides; the folded list
                // holds an empty string there and would take null for empty text.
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
    // Without this note of the version, sync() would rebuild the view at every read.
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

// Gives -1 when there is no current row: before the first, after the last, or on a row just
// deleted.
qint32 Recordset::Private::currentRow() const
{
    if (onDeleted || pos < 0 || pos >= qint64(view.size())) return -1;
    return view[size_t(pos)];
}

// Turns a row number into its position through a reverse table, built once per view. With five
// rows and the view {4, 0, 2} the table is {1, -1, 2, -1, 0}. A hidden or unknown row gives -1.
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

// A bookmark is the row number plus one, so bookmark 1 is row 0. Only the range is checked, not
// whether the row is deleted or filtered out.
bool Recordset::Private::rowOfBookmark(Bookmark bookmark, qint32& row) const
{
    if (!store || bookmark <= 0 || bookmark > store->rowCount()) return false;
    row = qint32(bookmark - 1);
    return true;
}

void Recordset::Private::setPos(qint64 p, int reason)
{
    onDeleted = false;
    // In a view of three rows, 7 becomes 3 (EOF) and -5 becomes -1 (BOF).
    pos = std::clamp<qint64>(p, -1, viewSize());
    emit q->moveComplete(reason);
}

// The result of update() is passed on, so that a caller can give up the move when the write fails.
bool Recordset::Private::commitEditBeforeMove()
{
    if (editMode == EditMode::None) return true;
    return q->update();
}

// The caller passes a valid position and looks after pos itself; only the view and its reverse
// table are dealt with here.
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
    // A recordset attached to an earlier store must detach() first, or it stays listed among that
    // store's members. The caller builds the view afterwards.
    store = std::move(s);
    store->members.append(q);
    viewVersion = 0;
}

void Recordset::Private::detach()
{
    // The store lists its recordsets by plain pointer, so this one takes itself out before letting
    // go. Clones keep the rows alive through their own share.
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
    // With store and view both at version 7, both go to 8 and the view stands. A view still at 6
    // stays there, so the next sync() rebuilds it.
    ++store->version;
    if (current) viewVersion = store->version;
    for (Recordset* other : std::as_const(store->members)) {
        if (other == q) continue;
        // The other view is rebuilt when next read; its model resets now.
        emit other->rowsAboutToBeReset();
        emit other->rowsReset();
    }
}

// Tells each recordset on the store, this one included, at which position the row changed. The
// version is not raised, so sort and filter are not run again.
void Recordset::Private::rowValuesChanged(qint32 row)
{
    for (Recordset* rs : std::as_const(store->members)) {
        // Skipped without a listener, because indexOfRow() may have to build the whole reverse
        // table.
        if (!rs->isSignalConnected(QMetaMethod::fromSignal(&Recordset::rowChanged))) continue;
        const qint64 p = rs->d->indexOfRow(row);
        if (p >= 0) emit rs->rowChanged(p);
    }
}

} // namespace vrk::ado
