#pragma once
// Enumerations and small value types of the recordset, numbered as the code
// that uses recordsets compares them (edit mode 2 = adding, cursor location 3
// = client side, error 3265 = no such field ...).

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::ado {

// A row's identity, valid in the recordset and all its clones until the rows
// are read again (requery, close).  0 is never a valid bookmark.
using Bookmark = qint64;
using Bookmarks = QList<Bookmark>;

enum class CursorType : int { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType : int { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
enum class CursorLocation : int { Server = 2, Client = 3 };
enum class ObjectState : int { Closed = 0, Open = 1 };
enum class EditMode : int { None = 0, InProgress = 1, Add = 2, Delete = 4 };
// Which rows an operation touches.
enum class Affect : int { Current = 1, Group = 2, All = 3 };
enum class SearchDirection : int { Backward = -1, Forward = 1 };
// Where Find starts when no bookmark is given.
enum class FindStart : int { Current = 0, First = 1, Last = 2 };
enum class FilterGroup : int { None = 0, PendingRecords = 1, AffectedRecords = 2, FetchedRecords = 3,
                               ConflictingRecords = 5 };
enum class CompareResult : int { LessThan = 0, Equal = 1, GreaterThan = 2, NotEqual = 3, NotComparable = 4 };

// Why the current row changed, as moveComplete reports it.
enum EventReason : int {
    ReasonAddNew = 1,
    ReasonDelete = 2,
    ReasonUpdate = 3,
    ReasonUndoUpdate = 4,
    ReasonUndoAddNew = 5,
    ReasonUndoDelete = 6,
    ReasonRequery = 7,
    ReasonResynch = 8,
    ReasonClose = 9,
    ReasonMove = 10,
    ReasonFirstChange = 11,
    ReasonMoveFirst = 12,
    ReasonMoveNext = 13,
    ReasonMovePrevious = 14,
    ReasonMoveLast = 15,
};

// AbsolutePosition outside the rows.
enum Position : int { PositionUnknown = -1, PositionBof = -2, PositionEof = -3 };

// Row status flags.
enum RecordStatus : int {
    RecordOk = 0,
    RecordNew = 0x1,
    RecordModified = 0x2,
    RecordDeleted = 0x4,
    RecordUnmodified = 0x8,
    RecordConcurrencyViolation = 0x800,
};

// Which columns are re-read from the database after a row is written.
enum UpdateResync : int {
    ResyncNone = 0,
    ResyncAutoIncrement = 0x1,  // the key a new row got from the database
    ResyncConflicts = 0x2,      // a row refused as changed meanwhile: read again as stored
    ResyncUpdates = 0x4,        // whole row after an update
    ResyncInserts = 0x8,        // whole row after an insert
    ResyncAll = 0xF,
};

// What supports() answers for.
enum class CursorOption : int {
    AddNew, Delete, Update, UpdateBatch, Bookmark, Find, MovePrevious, Resync, Requery, Filter, Sort,
};

// Field attribute flags.
enum FieldAttribute : int {
    FieldUpdatable = 0x4,
    FieldFixed = 0x10,
    FieldIsNullable = 0x20,
    FieldMayBeNull = 0x40,
    FieldLong = 0x80,
    FieldKeyColumn = 0x8000,
};

// Error numbers of the recordset, as callers test them.
enum RecordsetErrorNumber : int {
    ErrInvalidArgument = 3001,     // bad criteria, wrong type of value, bad sort
    ErrNoCurrentRecord = 3021,     // BOF or EOF, or the current row is deleted
    ErrIllegalOperation = 3219,    // not allowed in this state
    ErrFeatureNotAvailable = 3251, // read-only, forward-only ...
    ErrItemNotFound = 3265,        // no field of that name
    ErrObjectInCollection = 3367,  // field appended twice
    ErrDataConversion = 3421,      // value does not fit the field
    ErrObjectClosed = 3704,        // recordset is closed
    ErrRowNotLocated = -2147217864,   // the row changed or vanished under an update
    ErrNoBaseTable = -2147467259,     // nothing tells which table to write
    ErrDatabase = -2147217900,        // the database refused the statement
};

struct RecordsetError
{
    int number = 0;
    QString description;
    QString sqlState;  // set when the database reported the error

    bool isError() const { return number != 0; }
};

} // namespace vrk::ado
