/*
 * Runs one query through the SQLite C API on the handle that Qt's driver already holds, and fills
 * a RowStore column by column. readSqlite prepares, checks and binds, then takes the first step
 * before describing the fields, because a column without a usable declared type gets its type from
 * the first row. The rows then pass through appendValue, which chooses by the column's kind and
 * the value's own storage class. Failures reported by SQLite go through readFailed, which records
 * them on the connection and in `error`.
 */
#include "platform/ado/SqliteReader.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ResultSchema.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <sqlite3.h>

namespace vrk::ado::detail {

namespace {

// The handle stays the property of Qt's driver: it is borrowed here and must not be closed. The
// type name is checked before the cast because the variant's data is read as a raw pointer.
sqlite3* handleOf(Connection& c)
{
    if (c.dialect() != Dialect::Sqlite || !c.isOpen()) return nullptr;
    QSqlDatabase db = detail::DriverAccess::database(c);
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Call it straight after the failing SQLite call: message and code describe the handle's latest
// call, so another one in between could replace them.
SqliteRead readFailed(Connection& c, sqlite3* db, RecordsetError& error)
{
    const QSqlError e(QStringLiteral("Greška pri čitanju"), QString::fromUtf8(sqlite3_errmsg(db)),
                      QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
    const AdoError mapped = AdoError::fromSqlError(e, Dialect::Sqlite);
    c.addStatementError(mapped);
    error = {ErrDatabase, mapped.description, mapped.sqlState};
    return SqliteRead::Failed;
}

bool bindValue(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    // Tested before the type, since a null variant can still carry a type such as Int and would
    // then be bound as 0.
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(stmt, i) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, i, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, i, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; `b` is gone when this function returns,
        // before the statement is stepped.
        return sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // Types not listed above are bound as their text. The length is in bytes, not characters:
    // "abc" gives 6.
    default: {
        const QString s = v.toString();
        return sqlite3_bind_text16(stmt, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

// The view points into SQLite's own memory and holds only until the next step or a conversion of
// the same column, so callers copy or parse it at once. The text is fetched before its length,
// which then counts UTF-16 bytes: 6 bytes make 3 characters.
QStringView textOf(sqlite3_stmt* stmt, int i)
{
    const void* p = sqlite3_column_text16(stmt, i);
    const int bytes = sqlite3_column_bytes16(stmt, i);
    return QStringView(static_cast<const char16_t*>(p), bytes / 2);
}

// A computed column: its type is what its first value is.
void typeFromValue(sqlite3_stmt* stmt, int i, FieldInfo& f)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        f.type = int(DataType::Integer);
        f.kind = ValueKind::Int;
        break;
    case SQLITE_FLOAT:
        f.type = int(DataType::Double);
        f.kind = ValueKind::Double;
        break;
    case SQLITE_TEXT:
        f.type = int(DataType::VarWChar);
        f.kind = ValueKind::Text;
        break;
    case SQLITE_BLOB:
        f.type = 205;
        f.kind = ValueKind::Bytes;
        break;
    // A NULL in the first row says nothing about later rows, so the column becomes a Variant and
    // takes each value in the form SQLite gives it.
    default:
        f.type = 12;
        f.kind = ValueKind::Variant;
        break;
    }
}

void describeStatement(sqlite3_stmt* stmt, bool hasRow, std::vector<FieldInfo>& out)
{
    const int n = sqlite3_column_count(stmt);
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        FieldInfo& f = out[size_t(i)];
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        f.attributes = FieldMayBeNull | FieldIsNullable;
        const char* decl = sqlite3_column_decltype(stmt, i);
        // A computed expression has no declared type, and a declaration may not be recognised;
        // both fall back to the first row's value, or to text when the result is empty.
        if (!decl || !typeFromDeclaration(QString::fromUtf8(decl), f)) {
            if (hasRow) typeFromValue(stmt, i, f);
            else {
                f.type = int(DataType::VarWChar);
                f.kind = ValueKind::Text;
            }
        }
        // SQLite gives the real table and column behind an alias, and null for an expression, so a
        // computed column gets no base table and is not marked updatable.
        if (const char* t = sqlite3_column_table_name(stmt, i)) f.baseTable = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(stmt, i)) f.baseColumn = QString::fromUtf8(o);
        if (!f.baseTable.isEmpty()) f.attributes |= FieldUpdatable;
        if (f.type == int(DataType::LongVarWChar)) f.attributes |= FieldLong;
    }
}

QVariant variantOf(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: return QVariant(textOf(stmt, i).toString());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

// One value into its column, decoded once.  Anything unreadable is null.
void appendValue(Column& col, sqlite3_stmt* stmt, int i)
{
    // SQLite types each value, not each column, so the type is asked again for every row, and
    // before a text or blob call could convert the value.
    const int t = sqlite3_column_type(stmt, i);
    if (t == SQLITE_NULL) {
        col.appendNull();
        return;
    }
    // A case that breaks instead of returning met a storage class it does not decode itself, such
    // as text in an Int column; the value then goes to appendFromDb below.
    switch (col.kind()) {
    case ValueKind::Text:
        // Numbers in a text column are turned into text by SQLite (12 becomes "12"), while a blob
        // is handed on as bytes.
        if (t == SQLITE_BLOB) col.appendFromDb(variantOf(stmt, i));
        else col.pushText(textOf(stmt, i).toString());
        return;
    case ValueKind::Int:
        if (t == SQLITE_INTEGER) {
            const qint64 v = sqlite3_column_int64(stmt, i);
            // The column is widened before the first value beyond int is pushed: 3000000000
            // exceeds 2147483647 and triggers it.
            if (!col.isWide() && (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
                col.setWide();
            col.pushInt(v);
            return;
        }
        break;
    case ValueKind::Double:
        if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
            col.pushReal(sqlite3_column_double(stmt, i));
            return;
        }
        break;
    case ValueKind::Money:
        if (t == SQLITE_FLOAT) {
            col.pushInt(convert::moneyUnitsFromDouble(sqlite3_column_double(stmt, i)));
            return;
        }
        if (t == SQLITE_INTEGER) {
            // An integer here is a count of whole currency units, so 5 is stored as 5 * Scale, the
            // scaled form Money columns hold.
            col.pushInt(sqlite3_column_int64(stmt, i) * vrk::Money::Scale);
            return;
        }
        break;
    case ValueKind::Bool:
        if (t == SQLITE_INTEGER) {
            col.pushInt(sqlite3_column_int64(stmt, i) != 0 ? 1 : 0);
            return;
        }
        break;
    case ValueKind::Date:
    case ValueKind::DateTime:
        if (t == SQLITE_TEXT) {
            qint64 ms = 0;
            // Parsing gives milliseconds; a Date column keeps whole days, so 2 * MsPerDay is
            // stored as 2. Text that does not parse becomes null.
            if (convert::parseDateText(textOf(stmt, i), ms)) col.pushInt(col.kind() == ValueKind::Date ? ms / MsPerDay : ms);
            else col.appendNull();
            return;
        }
        break;
    case ValueKind::Bytes:
    case ValueKind::Variant:
        col.pushOther(variantOf(stmt, i));
        return;
    }
    col.appendFromDb(variantOf(stmt, i));
}

// Finalizes the statement on each way out of readSqlite; finalizing a null statement does nothing.
// On failure readFailed has already read the message by then.
struct SqliteStatement
{
    sqlite3_stmt* stmt = nullptr;
    ~SqliteStatement() { sqlite3_finalize(stmt); }
};

} // namespace

SqliteRead readSqlite(Connection& connection, const QString& sql, const QVariantList& params, RowStore& store,
                      RecordsetError& error, const std::function<void(qint64)>& progress)
{
    sqlite3* db = handleOf(connection);
    // Returned before clearErrors, so the connection's errors are untouched when the caller turns
    // to another reader.
    if (!db) return SqliteRead::NotAvailable;
    connection.clearErrors();
    SqliteStatement s;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s.stmt, &tail) != SQLITE_OK)
        return readFailed(connection, db, error);
    if (!s.stmt || sqlite3_column_count(s.stmt) == 0) {
        error = {ErrIllegalOperation, QStringLiteral("Upit ne vraća redove."), QString()};
        return SqliteRead::Failed;
    }
    // SQLite reads an unbound parameter as NULL without complaint, so a missing value would
    // quietly change the result; the counts must match exactly.
    if (sqlite3_bind_parameter_count(s.stmt) != params.size()) {
        error = {ErrInvalidArgument,
                 QStringLiteral("Upit traži %1 vrednosti, a dato je %2.")
                     .arg(sqlite3_bind_parameter_count(s.stmt))
                     .arg(params.size()),
                 QString()};
        return SqliteRead::Failed;
    }
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        if (!bindValue(s.stmt, i + 1, connection.toDbValue(params[i]))) return readFailed(connection, db, error);

    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return readFailed(connection, db, error);
    std::vector<FieldInfo> fields;
    describeStatement(s.stmt, rc == SQLITE_ROW, fields);
    for (const auto& f : fields) store.addField(f);
    const int n = int(fields.size());
    auto& cols = store.columns;
    while (rc == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) appendValue(cols[size_t(i)], s.stmt, i);
        store.flags.push_back(0);
        // Reports at multiples of 1000: 2500 rows read into an empty store report 1000 and 2000,
        // not the final count.
        if (progress && store.rowCount() % 1000 == 0) progress(store.rowCount());
        rc = sqlite3_step(s.stmt);
    }
    // The loop also ends when a step fails, so only SQLITE_DONE means the result is complete.
    // After a failure here the rows read so far are still in the store.
    if (rc != SQLITE_DONE) return readFailed(connection, db, error);
    return SqliteRead::Done;
}

} // namespace vrk::ado::detail
