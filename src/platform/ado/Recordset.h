#pragma once
// A client-side set of rows, the way forms keep their lists (rs0) and lines
// (Rs1): opened from SQL on a Connection (all rows read, then the query is
// finished so no read lock is held), forward-only for one-pass loops, or
// built in memory from declared fields.  Rows are kept column by column and
// shared by clones; filter and sort are orders over them.
//
// Changes go back to the base table by key with bound values.  Optimistic:
// an update or delete must touch exactly one row whose changed columns still
// hold the values read, otherwise it is an error and nothing is written.
// With LockType::Optimistic update() writes at once; with BatchOptimistic
// (or without a connection) changes stay pending until updateBatch(), which
// writes all of them in one transaction (joining the caller's) or none.
//
// Operations that fail return false and leave the reason in lastError()
// (error numbers in RecordsetTypes.h); database errors are also in the
// connection's errors().
//
// Yes/no columns: a column declared BOOLEAN, BOOL, BIT or YESNO on SQLite,
// or of type boolean or of the domain "yesno" on PostgreSQL, comes back as
// bool.  A plain SMALLINT stays a number (some of them are counts); read it
// as yes/no with Field::toBool(), which is true for any non-zero value.
// Money columns (NUMERIC(19,4), MONEY, CURRENCY) come back as vrk::Money,
// DATE as QDate, TIMESTAMP/DATETIME as QDateTime.

#include "platform/ado/Field.h"
#include "platform/ado/RecordsetTypes.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace vrk::ado {

class Connection;

// One row a write is about to store, as its guard sees it.
struct RowWrite
{
    enum class Kind { Insert, Change, Delete };
    Kind kind = Kind::Change;
    // Of a change: the base table's columns whose value differs from the one read.
    QStringList changedColumns;
};
// Asked inside the write's own transaction, before any of its statements:
// whatever it locks or reads is held until the write commits.  False
// refuses the whole write (nothing written, the rows keep their changes,
// lastError() carries `refusal`).
using WriteGuard = std::function<bool(const QList<RowWrite>& rows, QString& refusal)>;

class Recordset : public QObject
{
    Q_OBJECT
public:
    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override;

    // ---- opening -----------------------------------------------------------
    // Runs the query with values bound in order to its '?' placeholders.
    // Static (the default) reads every row; ForwardOnly streams them and
    // allows only moveNext().  The connection must outlive the recordset or
    // be detached with setActiveConnection(nullptr).
    bool open(const QString& sql, Connection& connection, CursorType cursor = CursorType::Static,
              LockType lock = LockType::ReadOnly, const QVariantList& params = {});
    // All rows of one table, named as the catalog has it (checked there).
    bool openTable(const QString& table, Connection& connection, LockType lock = LockType::ReadOnly);
    // In memory: declare fields while closed, then open() without a source.
    bool appendField(const QString& name, int type, int definedSize = 0, int attributes = 0);
    // Opens at once with the fields of the result and no rows yet; the rows
    // are then read `chunk` at a time while the event loop runs, each chunk
    // appended (rowsInserted, fetchProgress) until fetchComplete.  The
    // statement's own error shows here; one met later while reading ends
    // the fetch, keeps the rows read and stays in lastError().  Values are
    // bound in order to the query's '?' placeholders, as open() binds them.
    bool openAsync(const QString& sql, Connection& connection, LockType lock = LockType::Optimistic,
                   int chunk = 500, const QVariantList& params = {});
    bool isFetching() const;
    // Stops a fetch: the rows read so far stay, the server stops its work
    // (a cancel request on PostgreSQL), fetchComplete follows.
    void cancelFetch();
    // With a time slice, every chunk after the first goes on reading past
    // `chunk` rows until the slice is used: a long result then arrives in
    // fewer, larger chunks, and a view on it is laid out and painted once
    // per slice instead of once per `chunk` rows.  0 (the default): every
    // chunk is exactly `chunk` rows.  Set before openAsync.
    void setFetchSlice(int milliseconds);
    // Opens in memory, or, for a recordset closed after reading from a
    // database, reads again from the same source and connection.
    bool open();
    // Closes without writing anything pending.
    void close();
    // Reads the rows again from the same source; filter and sort stay.
    bool requery();

    ObjectState state() const;
    bool isOpen() const { return state() == ObjectState::Open; }
    QString source() const;
    Connection* activeConnection() const;
    // nullptr detaches (pending changes stay, written after re-attaching).
    void setActiveConnection(Connection* connection);
    CursorType cursorType() const;
    LockType lockType() const;
    void setLockType(LockType lock);
    CursorLocation cursorLocation() const;
    bool supports(CursorOption option) const;

    // ---- the table changes are written to ----------------------------------
    // For a join: the one table that is written ("Unique Table").
    QString uniqueTable() const;
    void setUniqueTable(const QString& table);
    // The table changes go to: the unique table, else the one table all
    // columns come from; empty when neither says.
    QString baseTable() const;
    // SQL that re-reads a row of a join, its '?' bound to the key values
    // ("Resync Command"), then to `extra` in order (a filter the list was
    // opened with); without it a resync reads the base table's columns.
    QString resyncCommand() const;
    void setResyncCommand(const QString& sql, const QVariantList& extra = {});
    // UpdateResync flags: what is re-read after a row is written (by
    // default only the key a new row got).  With ResyncConflicts a row
    // refused because another user changed it meanwhile is shown as stored
    // now, its typed change dropped, so that the next change of it is
    // saved against the current row; without it the row keeps the change
    // and meets the same refusal until the edit is cancelled.
    int updateResync() const;
    void setUpdateResync(int flags);
    // Kept while the recordset is closed and opened again.
    void setWriteGuard(WriteGuard guard);

    // ---- fields of the current row -------------------------------------------
    Fields fields() const { return Fields(this); }
    int fieldCount() const;
    Field field(int index) const;
    Field field(const QString& name) const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    bool setValue(int index, const QVariant& value);
    bool setValue(const QString& name, const QVariant& value);
    bool isNull(const QString& name) const;

    // ---- position ----------------------------------------------------------
    bool bof() const;
    bool eof() const;
    // Rows visible through the filter; -1 for a forward-only recordset.
    qint64 recordCount() const;
    // 1-based; PositionBof / PositionEof outside the rows.
    qint64 absolutePosition() const;
    bool setAbsolutePosition(qint64 position);
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool move(qint64 rows);
    bool move(qint64 rows, Bookmark start);
    Bookmark bookmark() const;
    bool setBookmark(Bookmark bookmark);
    CompareResult compareBookmarks(Bookmark a, Bookmark b) const;
    // RecordStatus flags of the current row.
    int status() const;

    // ---- filter, find, sort ------------------------------------------------
    // A criteria string, a list of bookmarks (QVariantList of Bookmark) or a
    // FilterGroup number (0 when there is no filter).
    QVariant filter() const;
    bool hasFilter() const;
    // Empty text removes the filter.  The recordset moves to its first row.
    bool setFilter(const QString& criteria);
    bool setFilter(const Bookmarks& bookmarks);
    bool setFilter(FilterGroup group);
    bool setFilter(const QVariant& filter);
    void clearFilter() { setFilter(FilterGroup::None); }
    // Criteria as in Criteria.h.  Searches from the current row (or `start`),
    // the first `skip` rows passed over (skip 1: from the row after).
    // Found: true and the recordset stands on the row.  Not found: false and
    // the recordset stands at EOF (forward) or BOF (backward); lastError()
    // tells a bad criterion from a plain miss.
    bool find(const QString& criteria, qint64 skip = 0, SearchDirection direction = SearchDirection::Forward,
              FindStart start = FindStart::Current);
    bool find(const QString& criteria, qint64 skip, SearchDirection direction, Bookmark start);
    QString sort() const;
    // "A ASC, [B] DESC"; empty text restores the order rows were read in.
    // Text sorts without regard to case, nulls first; rows that tie keep
    // their order.  The recordset moves to its first row.
    bool setSort(const QString& sort);

    // ---- editing -----------------------------------------------------------
    EditMode editMode() const;
    bool addNew();
    [[nodiscard]] bool update();
    bool cancelUpdate();
    [[nodiscard]] bool updateBatch(Affect affect = Affect::All);
    bool cancelBatch(Affect affect = Affect::All);
    // Current: the current row; Group: every row the filter shows; All: every row.
    [[nodiscard]] bool deleteRow(Affect affect = Affect::Current);
    // Reads the row(s) again from the database, dropping local changes.
    bool resync(Affect affect = Affect::Current);
    // Rows with changes not yet written.
    qint64 pendingCount() const;

    // ---- other -------------------------------------------------------------
    // Shares the rows; its own position (first row), no filter, same sort.
    std::unique_ptr<Recordset> clone() const;
    std::unique_ptr<Recordset> clone(LockType lock) const;
    // Up to `rows` rows (all when negative) from the current one, each a list
    // of the named fields (all when empty); the recordset moves past them.
    QList<QVariantList> getRows(qint64 rows = -1, const QStringList& fieldNames = {});

    const RecordsetError& lastError() const;
    void clearError();

    // ---- for models and grids: rows by 0-based position through the filter
    QVariant valueAt(qint64 position, int column) const;
    bool setValueAt(qint64 position, int column, const QVariant& value);
    Bookmark bookmarkAt(qint64 position) const;
    // 0-based position of a bookmark through the filter, -1 when hidden.
    qint64 positionOf(Bookmark bookmark) const;

signals:
    // The current row changed (or the rows were read again); reason is an
    // EventReason: which move, an addNew, a cancelled addNew, a requery.
    void moveComplete(int reason = ReasonMove);
    void fieldChangeComplete(int field);
    void recordChangeComplete();
    void fetchProgress(qint64 progress, qint64 maxProgress);
    // Queued after an open or requery has read all rows (connect before).
    void fetchComplete();

    // For models: the rows as seen through filter and sort.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowsAboutToBeInserted(qint64 first, qint64 last);
    void rowsInserted();
    void rowsAboutToBeRemoved(qint64 first, qint64 last);
    void rowsRemoved();
    void rowChanged(qint64 position);

private:
    friend class Field;
    friend class Fields;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vrk::ado
