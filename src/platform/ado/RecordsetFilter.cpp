// Recordset: filter, find and sort, all on the rows in memory.
#include "platform/ado/RecordsetPrivate.h"

#include <algorithm>

namespace vrk::ado {

// ---- filter --------------------------------------------------------------------

QVariant Recordset::filter() const
{
    // filterKind alone says which filter is in force. Setting a criteria filter leaves
    // filterBookmarks as it was, so those fields mean something only under their own kind. The
    // type of the result shows the kind: a string for criteria, a list for bookmarks, an int for a
    // group or for no filter.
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
    // Blank or all-space text removes the filter instead of being compiled.
    if (criteria.trimmed().isEmpty()) return setFilter(FilterGroup::None);
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    // The text is compiled into a local first, so a bad expression leaves the current filter and
    // view in place.
    auto compiled = detail::Criteria::compile(criteria, *d->store, d->error);
    if (!compiled) return false;
    d->criteria = std::move(compiled);
    d->filterKind = Private::FilterKind::Criteria;
    d->resetView(-1);
    emit moveComplete(ReasonMove);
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
    // Rows are kept in ascending row order whatever order the caller gave, while filterBookmarks
    // keeps the caller's order for filter() to return. An empty list still counts as a filter, not
    // as None.
    std::sort(d->filterRows.begin(), d->filterRows.end());
    d->filterBookmarks = bookmarks;
    d->criteria.reset();
    d->filterKind = Private::FilterKind::Bookmarks;
    d->resetView(-1);
    emit moveComplete(ReasonMove);
    return true;
}

bool Recordset::setFilter(FilterGroup group)
{
    if (group == FilterGroup::None) {
        if (!d->requireOpen()) return false;
        // Removing a filter asks only for an open recordset. A forward one reports success here
        // with nothing touched.
        if (d->isForward()) return true;
        if (!d->commitEditBeforeMove()) return false;
        const bool had = d->filterKind != Private::FilterKind::None;
        d->filterKind = Private::FilterKind::None;
        d->criteria.reset();
        d->filterBookmarks.clear();
        d->filterRows.clear();
        d->filterGroup = FilterGroup::None;
        // With no filter set before, the view is not rebuilt and no move is signalled, so a second
        // clearing in a row is silent.
        if (had) {
            d->resetView(-1);
            emit moveComplete(ReasonMove);
        }
        return true;
    }
    if (!d->requireScrollable() || !d->commitEditBeforeMove()) return false;
    d->filterGroup = group;
    d->criteria.reset();
    d->filterKind = Private::FilterKind::Group;
    d->resetView(-1);
    emit moveComplete(ReasonMove);
    return true;
}

bool Recordset::setFilter(const QVariant& filter)
{
    if (!filter.isValid() || filter.isNull()) return setFilter(FilterGroup::None);
    // The stored type picks the overload, so the string "2" is compiled as criteria while the
    // number 2 selects a group.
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
    // d->pos and the view size are read only after sync().
    d->sync();
    qint64 from = d->pos;
    // On a deleted record a backward search begins one place earlier: at pos 5 it starts from 4,
    // while a forward search starts from 5 itself. Last on an empty view gives -1, which ends the
    // loop in findFrom before its first test.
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
    // A bookmark leads to a row of the store, but the search walks view positions, so the row is
    // translated here. A negative index means the view lacks the row, and the search is refused.
    const qint64 from = d->indexOfRow(row);
    if (from < 0) return d->fail(ErrInvalidArgument, QStringLiteral("Zapis nije vidljiv kroz filter."));
    return d->findFrom(criteria, skip, direction, from);
}

bool Recordset::Private::findFrom(const QString& text, qint64 skip, SearchDirection direction, qint64 from)
{
    // Clearing the error first keeps an old one from being taken for the cause when the search
    // merely finds nothing.
    error = RecordsetError();
    auto compiled = detail::Criteria::compile(text, *store, error);
    // Criteria that fail to compile return before the commit, so a pending edit stays pending.
    if (!compiled || !commitEditBeforeMove()) return false;
    sync();
    const qint64 n = viewSize();
    const qint64 step = direction == SearchDirection::Forward ? 1 : -1;
    // skip is counted in the search direction: from 3 with skip 1 starts at 4 forward and at 2
    // backward. Skip 0 tests the starting row too.
    for (qint64 p = from + step * skip; p >= 0 && p < n; p += step) {
        if (compiled->matches(*store, view[size_t(p)])) {
            setPos(p);
            return true;
        }
    }
    // Without a match the position ends outside the rows: n after a forward search, -1 after a
    // backward one.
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
    // Keys are parsed into a local, so a faulty sort text keeps the old order. The filter fields
    // are not touched, and sort() later returns the trimmed text.
    std::vector<detail::SortKey> keys;
    if (!detail::parseSortText(sort, *d->store, keys, d->error)) return false;
    d->sortKeys = std::move(keys);
    d->sortText = sort.trimmed();
    d->resetView(-1);
    emit moveComplete(ReasonMove);
    return true;
}

} // namespace vrk::ado
