#pragma once
// Inside of Recordset, shared by its implementation files (opening, moving
// and filtering, editing, writing back).

#include "platform/ado/Criteria.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowStore.h"

#include <QtSql/QSqlQuery>
#include <optional>

namespace vrk::ado {

namespace detail {
class RowWriter;
}

struct Recordset::Private
{
    enum class FilterKind { None, Criteria, Bookmarks, Group };

    Recordset* q = nullptr;
    std::shared_ptr<detail::RowStore> store;
    ObjectState state = ObjectState::Closed;
    Connection* connection = nullptr;
    QString source;
    QVariantList params;
    CursorType cursorType = CursorType::Static;
    LockType lockType = LockType::ReadOnly;
    bool fabricated = false;
    std::vector<detail::FieldInfo> declared;  // appendField() before open()

    // The rows as seen through sort and filter, and where we stand in them.
    std::vector<qint32> view;
    quint64 viewVersion = 0;
    std::vector<qint32> positionIndex;  // row -> position, built on demand
    bool positionIndexValid = false;
    qint64 pos = 0;         // -1 BOF, view.size() EOF
    bool onDeleted = false; // the current row was deleted; pos is the row after it

    FilterKind filterKind = FilterKind::None;
    std::unique_ptr<detail::Criteria> criteria;
    Bookmarks filterBookmarks;
    std::vector<qint32> filterRows;  // sorted rows of filterBookmarks
    FilterGroup filterGroup = FilterGroup::None;
    QString sortText;
    std::vector<detail::SortKey> sortKeys;

    EditMode editMode = EditMode::None;
    qint32 editRow = -1;
    std::vector<QVariant> editSnapshot;
    quint8 editFlags = 0;
    std::optional<detail::PendingRow> editPending;
    qint64 posBeforeAdd = 0;
    // The edit was given back by a rollback of the transaction that wrote
    // it: a requery, which reads the rows anew, drops it like any pending
    // change.
    bool editFromRollback = false;

    QString uniqueTable;
    QString resyncCommand;
    QVariantList resyncParams;
    int updateResync = ResyncAutoIncrement;
    WriteGuard writeGuard;

    std::unique_ptr<QSqlQuery> forward;  // open forward-only query
    bool forwardRow = false;             // forward-only: a row is loaded
    qint64 forwardCount = 0;             // forward-only: rows read so far

    RecordsetError error;

    // openAsync: the query still being read and the reader's timer.
    std::unique_ptr<QSqlQuery> async;
    QObject* asyncTimer = nullptr;
    int asyncChunk = 500;
    int asyncSliceMs = 0;
    // PostgreSQL: the list is read from a server cursor, so the planner
    // picks a plan whose first rows come at once; each FETCH brings a batch.
    QString asyncCursor;
    int asyncBatch = 0;         // rows asked by the last FETCH
    int asyncBatchRead = 0;     // rows of it read so far
    bool asyncOwnsTransaction = false;
    bool fetchNextBatch();
    void endCursor();
    bool readChunk();
    void endAsync(bool cancelled);

    // ---- state and errors
    bool fail(int number, const QString& text, const QString& sqlState = QString());
    bool requireOpen();
    bool requireScrollable();
    bool isForward() const { return cursorType == CursorType::ForwardOnly; }
    bool writeThrough() const;
    bool readOnly() const { return lockType == LockType::ReadOnly; }

    // ---- view
    void sync();
    void rebuildView(qint32 keepRow);
    bool passesFilter(qint32 row) const;
    qint64 viewSize() const { return qint64(view.size()); }
    qint32 currentRow() const;
    qint64 indexOfRow(qint32 row);
    bool rowOfBookmark(Bookmark bookmark, qint32& row) const;
    void setPos(qint64 p, int reason = ReasonMove);
    bool commitEditBeforeMove();
    bool findFrom(const QString& criteria, qint64 skip, SearchDirection direction, qint64 from);
    void resetView(qint32 keepRow);  // rebuild with model signals
    void removeFromView(qint64 position);

    // ---- store sharing
    void attach(std::shared_ptr<detail::RowStore> s);
    void detach();
    void structureChanged();  // rows appeared/disappeared: clones rebuild
    void rowValuesChanged(qint32 row);

    // ---- opening (RecordsetOpen.cpp)
    bool load(const QString& sql, const QVariantList& params);
    bool fetchForward();
    void announceFetchComplete();

    // ---- editing (RecordsetEdit.cpp)
    bool setCell(qint32 row, int column, const QVariant& value);
    void beginEdit(qint32 row);
    void endEdit();
    bool writeRows(const std::vector<qint32>& rows);
    // A row refused because another user changed it: shown as stored now
    // (`stored`, the table's columns, and the list's re-read), nothing of
    // it pending.
    void rereadAfterConflict(qint32 row, const std::vector<std::pair<int, QVariant>>& stored);
    // Rows with values by column: the keys a write was given, rows read back.
    using RowValues = std::vector<std::pair<qint32, std::vector<std::pair<int, QVariant>>>>;
    // A row of these flags is read again once it is written.
    bool rereadAfterWrite(quint8 flags) const;
    // The written rows read back in the write's own transaction, before its
    // commit; none when there is nothing to read or a read failed.
    std::optional<RowValues> readBack(detail::RowWriter& writer, const std::vector<qint32>& ordered,
                                      const RowValues& keys);
    // Of rows read back, the columns the table does not store.
    static RowValues shownOnly(const detail::RowWriter& writer, const RowValues& read);
    struct WrittenRows;
    std::shared_ptr<WrittenRows> rememberRows(const std::vector<qint32>& rows);
    void discardPending(const std::vector<qint32>& rows);
    std::vector<qint32> pendingRows(Affect affect);
    bool resyncRows(const std::vector<qint32>& rows);
    bool stayAndReread();
};

} // namespace vrk::ado
