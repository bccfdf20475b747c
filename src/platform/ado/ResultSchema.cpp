/*
 * Works out the fields of a result: name, type, kind of value, and the table and column each comes
 * from. describeColumns() takes an executed query and chooses by its native handle between
 * PostgreSQL, SQLite and the driver's plain record; describeStatement() asks PostgreSQL about a
 * text without executing it. PostgreSQL types come from the result itself, while origins come from
 * a catalog query whose answers are remembered by statement text. SQLite types come from the
 * declared column type, with the driver's type as the fallback. Both ways mark a field updatable
 * only when its base table is known.
 */
#include "platform/ado/ResultSchema.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/PgStatement.h"
#include "platform/ado/StatementWatch.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace vrk::ado::detail {

namespace {

void setType(FieldInfo& f, DataType type, ValueKind kind)
{
    f.type = int(type);
    f.kind = kind;
}

// Type from what the driver says about the value alone (computed columns).
void typeFromMetaType(const QSqlField& field, FieldInfo& f)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
        setType(f, DataType::Integer, ValueKind::Int);
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        setType(f, DataType::BigInt, ValueKind::Int);
        // The kind Int is shared by all integer sizes, so this flag is what sets 64-bit values
        // apart.
        f.wide = true;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setType(f, DataType::Double, ValueKind::Double);
        break;
    case QMetaType::Bool:
        setType(f, DataType::Boolean, ValueKind::Bool);
        break;
    case QMetaType::QDate:
        setType(f, DataType::Date, ValueKind::Date);
        break;
    case QMetaType::QDateTime:
        // Dates with and without a time share one type number; the kind alone tells them apart.
        setType(f, DataType::Date, ValueKind::DateTime);
        break;
    case QMetaType::QString:
        setType(f, DataType::VarWChar, ValueKind::Text);
        break;
    case QMetaType::QByteArray:
        f.type = 205;
        f.kind = ValueKind::Bytes;
        break;
    default:
        f.type = 12;  // variant
        f.kind = ValueKind::Variant;
        break;
    }
}

// ---- SQLite ----------------------------------------------------------------------

sqlite3_stmt* sqliteStatement(QSqlQuery& query)
{
    // The handle is a variant holding the driver's pointer, and its type name is checked before
    // the cast because the cast itself checks nothing. Null means that another driver made the
    // query. The statement still belongs to the query and must not be finalized by the caller.
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// Expects one entry in `out` for each column of the record, in the same order.
void describeSqlite(sqlite3_stmt* stmt, const QSqlRecord& record, std::vector<FieldInfo>& out)
{
    for (int i = 0; i < record.count(); ++i) {
        FieldInfo& f = out[size_t(i)];
        // SQLite gives no declared type for an expression such as COUNT(*); such a column, or one
        // declared with an unknown word, takes its type from the driver.
        const char* decl = sqlite3_column_decltype(stmt, i);
        if (!decl || !typeFromDeclaration(QString::fromUtf8(decl), f)) typeFromMetaType(record.field(i), f);
        // These are the real table and column behind the result, whatever aliases the statement
        // uses. An expression has neither, so its base table stays empty and the field does not
        // become updatable.
        if (const char* table = sqlite3_column_table_name(stmt, i)) f.baseTable = QString::fromUtf8(table);
        if (const char* origin = sqlite3_column_origin_name(stmt, i)) f.baseColumn = QString::fromUtf8(origin);
    }
}

// ---- PostgreSQL -------------------------------------------------------------------

PGresult* postgresResult(QSqlQuery& query)
{
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    // As with SQLite, the name check protects the cast, and null sends describeColumns() on to the
    // next driver. The result belongs to the query, so it must not be cleared here.
    if (!h.isValid() || qstrcmp(h.typeName(), "pg_result*") != 0) return nullptr;
    return *static_cast<PGresult* const*>(h.constData());
}

// Maps the fixed type numbers of PostgreSQL's built-in types, with the type modifier supplying
// length or precision. A domain arrives as its base type, so yes/no columns are recognised later,
// from the catalog.
void typeFromPostgres(Oid oid, int mod, FieldInfo& f)
{
    switch (oid) {
    case 16: setType(f, DataType::Boolean, ValueKind::Bool); break;
    case 20: setType(f, DataType::BigInt, ValueKind::Int); f.wide = true; break;
    case 21: setType(f, DataType::SmallInt, ValueKind::Int); break;
    case 23:
    case 26: setType(f, DataType::Integer, ValueKind::Int); break;
    case 700: setType(f, DataType::Single, ValueKind::Double); break;
    case 701: setType(f, DataType::Double, ValueKind::Double); break;
    case 790: setType(f, DataType::Currency, ValueKind::Money); break;
    case 1700: {
        // The modifier is precision times 65536 plus scale, plus 4. For numeric(19,4) that is
        // 1245192; less 4, the upper half gives 19 and the lower half 4. A plain numeric has -1
        // and skips this.
        if (mod >= 4) {
            f.precision = ((mod - 4) >> 16) & 0xffff;
            f.numericScale = (mod - 4) & 0xffff;
        }
        // Exactly numeric(19,4) is treated as money; every other precision and scale is held as a
        // double.
        if (f.precision == 19 && f.numericScale == 4) setType(f, DataType::Currency, ValueKind::Money);
        else setType(f, DataType::Numeric, ValueKind::Double);
        break;
    }
    case 1082: setType(f, DataType::Date, ValueKind::Date); break;
    case 1114:
    case 1184: setType(f, DataType::Date, ValueKind::DateTime); break;
    case 1083:
    case 1266: f.type = int(DataType::DBTime); f.kind = ValueKind::Variant; break;
    case 18:
    case 1042:
        setType(f, DataType::WChar, ValueKind::Text);
        if (mod >= 4) f.definedSize = mod - 4;
        break;
    case 19:
    case 25:
    case 1043:
        setType(f, DataType::VarWChar, ValueKind::Text);
        // The modifier counts 4 more than the declared length: varchar(50) arrives as 54. Without
        // a length it is -1, and the size is left alone.
        if (mod >= 4) f.definedSize = mod - 4;
        break;
    case 17: f.type = 205; f.kind = ValueKind::Bytes; break;
    case 2950: f.type = 72; f.kind = ValueKind::Text; break;
    // Types not listed above, arrays and enumerations among them, are held as variants.
    default: f.type = 12; f.kind = ValueKind::Variant; break;
    }
}

// The column origins of a result, looked up by one statement prepared once
// per session: every recordset opened asks the same text, so its plan is
// made once.  The columns are asked as (table, number) pairs, each found by
// the catalog's index (OFFSET keeps the planner from hashing the whole
// catalog instead), and the table and type names by look-ups per column
// rather than joins: the planner hashes the whole of pg_class and pg_type
// for a join, which cost every recordset opened several times its own
// read.  The pairs' count does not change the plan, so the server keeps one
// plan for all.  The statement reads system catalogs only, whose columns
// never change, so the prepared plan always fits.  Null when it cannot be
// asked.
PGresult* catalogColumns(Connection& connection, const QByteArray& tables, const QByteArray& numbers)
{
    static const char* const name = "vrk_poreklo_kolona";
    static const char* const property = "vrkPorekloKolona";
    PGconn* conn = postgresConnection(connection);
    QSqlDriver* driver = conn ? detail::DriverAccess::database(connection).driver() : nullptr;
    if (!driver) return nullptr;
    // Each look-up waits for the server as a statement does: bounded.
    const auto watch = connection.watchWait();
    // The mark on the driver records that this session already has the prepared statement.
    // PostgreSQL refuses to prepare the same name twice in a session.
    if (!driver->property(property).toBool()) {
        PGresult* prepared = PQprepare(conn, name,
                                       "SELECT a.attrelid, a.attnum, a.attname, "
                                       "(SELECT c.relname FROM pg_class c WHERE c.oid = a.attrelid), "
                                       "(SELECT t.typname FROM pg_type t WHERE t.oid = a.atttypid) "
                                       "FROM unnest($1::oid[], $2::int2[]) k(rel, num), LATERAL "
                                       "(SELECT * FROM pg_attribute a WHERE a.attrelid = k.rel "
                                       "AND a.attnum = k.num OFFSET 0) a",
                                       2, nullptr);
        const bool ok = prepared && PQresultStatus(prepared) == PGRES_COMMAND_OK;
        // The status is read before the result is cleared, and PQclear() accepts null, so one call
        // serves both outcomes.
        PQclear(prepared);
        // The mark is not set after a failure, so the next look-up tries to prepare again.
        if (!ok) return nullptr;
        driver->setProperty(property, true);
    }
    const char* const values[2] = {tables.constData(), numbers.constData()};
    // Both arrays travel as text, such as {16400,16400} and {1,3}. Null lengths and formats mean
    // text parameters, and the final 0 asks for text results, which describePostgres() parses.
    PGresult* rows = PQexecPrepared(conn, name, 2, values, nullptr, nullptr, 0);
    // On success the result passes to the caller, who must clear it.
    if (rows && PQresultStatus(rows) == PGRES_TUPLES_OK) return rows;
    PQclear(rows);
    return nullptr;
}

// The origins of the columns of a statement as the catalog gave them,
// remembered per session by the statement's text.  They hold while the
// same text yields columns of the same tables and places, with the same
// names and types as the server sends them: a table or column renamed,
// dropped, added or retyped changes what the text resolves to (or the text
// fails), so the entry no longer matches and the catalog is asked again.
// Only a column's domain swapped in place for another over the same base
// type would pass unseen; this program never does that.
struct RememberedColumn
{
    // The five members from here to `name` are what the server sends with each result, and
    // sameColumns() compares them. The three after them are the catalog's answer, reused while the
    // five agree.
    Oid table = InvalidOid;
    int number = 0;
    Oid type = InvalidOid;
    int mod = -1;
    QByteArray name;
    QString baseTable, baseColumn;
    bool yesNo = false;
};

// Lives with the driver, so a connection opened anew starts empty.
class RememberedOrigins final : public QObject
{
public:
    using QObject::QObject;
    // A bound on the statements remembered; on reaching it the whole memory is emptied before the
    // next one is added.
    static constexpr int Limit = 512;
    QHash<QString, std::vector<RememberedColumn>> statements;
};

RememberedOrigins* rememberedOrigins(Connection& connection)
{
    QSqlDriver* driver = detail::DriverAccess::database(connection).driver();
    if (!driver) return nullptr;
    auto* cache = driver->findChild<RememberedOrigins*>(QString(), Qt::FindDirectChildrenOnly);
    return cache ? cache : new RememberedOrigins(driver);
}

// Compares a fresh result with a remembered one, place by place. If a column went from integer to
// bigint under the same text, its type number is now 20 instead of 23, and the entry is not used.
// The name compared is the one in the result, so an alias counts.
bool sameColumns(PGresult* res, const std::vector<RememberedColumn>& columns)
{
    if (int(columns.size()) != PQnfields(res)) return false;
    for (int i = 0; i < PQnfields(res); ++i) {
        const RememberedColumn& c = columns[size_t(i)];
        if (c.table != PQftable(res, i) || c.number != PQftablecol(res, i) || c.type != PQftype(res, i)
            || c.mod != PQfmod(res, i) || c.name != PQfname(res, i))
            return false;
    }
    return true;
}

void applyOrigin(const RememberedColumn& c, FieldInfo& f)
{
    f.baseTable = c.baseTable;
    f.baseColumn = c.baseColumn;
    // Overrides the type found from the server's number, so it has to come after
    // typeFromPostgres().
    if (c.yesNo) setType(f, DataType::Boolean, ValueKind::Bool);
}

// Sets the type of each column from the result, which needs no further question to the server, and
// then adds the origins from memory or the catalog. `out` must already have one entry per result
// column. If the origins cannot be had the types still stand, and the base names stay empty.
void describePostgres(PGresult* res, Connection& connection, std::vector<FieldInfo>& out, bool catalog,
                      const QString& statement)
{
    QList<QPair<Oid, int>> pairs;
    for (int i = 0; i < int(out.size()); ++i) {
        typeFromPostgres(PQftype(res, i), PQfmod(res, i), out[size_t(i)]);
        const QPair<Oid, int> origin{PQftable(res, i), PQftablecol(res, i)};
        // A computed column has no table and is left out; a column selected twice is asked about
        // once.
        if (origin.first != InvalidOid && !pairs.contains(origin)) pairs << origin;
    }
    // With no origins to look up the catalog is not asked, and neither is it when the caller does
    // not want it.
    if (pairs.isEmpty() || !catalog) return;
    // Without a statement text there is no key to remember the answer by, so the catalog is asked
    // each time.
    RememberedOrigins* cache = statement.isEmpty() ? nullptr : rememberedOrigins(connection);
    if (cache) {
        const auto known = cache->statements.constFind(statement);
        if (known != cache->statements.constEnd() && sameColumns(res, *known)) {
            // A match spares the trip to the server altogether.
            for (int i = 0; i < int(out.size()); ++i) applyOrigin((*known)[size_t(i)], out[size_t(i)]);
            return;
        }
    }
    // Table and column names, and domains (yes/no is the domain "yesno"),
    // of the columns read only: a join reading a few columns of a wide
    // table does not look up all of them.
    QByteArray ids = "{", columnNumbers = "{";
    for (const auto& [table, number] : pairs) {
        ids += QByteArray::number(table) + ',';
        columnNumbers += QByteArray::number(number) + ',';
    }
    // The brace takes the place of the last comma: "{16400,16400," becomes "{16400,16400}". This
    // needs at least one pair, which the early return above ensures.
    ids.back() = '}';
    columnNumbers.back() = '}';
    PGresult* cat = catalogColumns(connection, ids, columnNumbers);
    // Nothing is remembered after a failed look-up, so the next opening asks again.
    if (!cat) return;
    // Looked up by table and column number, because the answer need not come in the order of the
    // pairs and may hold fewer rows than were asked for.
    QHash<QPair<quint32, int>, RememberedColumn> columns;
    for (int r = 0; r < PQntuples(cat); ++r) {
        RememberedColumn c;
        c.baseColumn = QString::fromUtf8(PQgetvalue(cat, r, 2));
        c.baseTable = QString::fromUtf8(PQgetvalue(cat, r, 3));
        c.yesNo = QString::fromUtf8(PQgetvalue(cat, r, 4)).compare(u"yesno", Qt::CaseInsensitive) == 0;
        columns.insert({QByteArray(PQgetvalue(cat, r, 0)).toUInt(), QByteArray(PQgetvalue(cat, r, 1)).toInt()}, c);
    }
    // The values point into the result's own memory, so it is cleared only after all of them have
    // been copied.
    PQclear(cat);
    // One entry per result column, computed ones included, so that sameColumns() can compare by
    // position.
    std::vector<RememberedColumn> seen(out.size());
    for (int i = 0; i < int(out.size()); ++i) {
        RememberedColumn& c = seen[size_t(i)];
        const auto it = columns.constFind({PQftable(res, i), PQftablecol(res, i)});
        if (it != columns.constEnd()) {
            c = *it;
            applyOrigin(c, out[size_t(i)]);
        }
        // Set after the copy from the catalog's answer, which replaces the whole entry and would
        // wipe them out. Columns without an origin get them too, or their entry could not match
        // later.
        c.table = PQftable(res, i);
        c.number = PQftablecol(res, i);
        c.type = PQftype(res, i);
        c.mod = PQfmod(res, i);
        c.name = PQfname(res, i);
    }
    if (cache) {
        if (cache->statements.size() >= RememberedOrigins::Limit) cache->statements.clear();
        // An entry for the same text that no longer matched is replaced here.
        cache->statements.insert(statement, std::move(seen));
    }
}

} // namespace

// Reads a column type as written in CREATE TABLE, without regard to case. On false the field is
// left untouched, which lets describeSqlite() fall back on the driver's type.
bool typeFromDeclaration(const QString& declared, FieldInfo& f)
{
    // Splits the declaration into a name and up to two numbers: "varchar(50)" gives varchar and
    // 50, "decimal(19, 4)" gives decimal, 19 and 4. Being static, the expression is compiled only
    // once.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*([A-Za-z_ ]+?)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    const auto m = shape.match(declared);
    if (!m.hasMatch()) return false;
    // Runs of blanks inside the name shrink to one, so "double   precision" compares as DOUBLE
    // PRECISION.
    const QString base = m.captured(1).simplified().toUpper();
    // A number not given reads as 0, so plain VARCHAR gets a defined size of 0.
    const int size = m.captured(2).toInt();
    const int scale = m.captured(3).toInt();
    if (base == u"YESNO" || base == u"BIT" || base == u"BOOLEAN" || base == u"BOOL") {
        setType(f, DataType::Boolean, ValueKind::Bool);
    } else if (base == u"SMALLINT" || base == u"INT2") {
        setType(f, DataType::SmallInt, ValueKind::Int);
    } else if (base == u"TINYINT" || base == u"BYTE") {
        setType(f, DataType::UnsignedTinyInt, ValueKind::Int);
    } else if (base == u"BIGINT" || base == u"INT8") {
        setType(f, DataType::BigInt, ValueKind::Int);
        f.wide = true;
    } else if (base == u"INTEGER" || base == u"INT" || base == u"INT4" || base == u"MEDIUMINT" || base == u"LONG" ||
               base == u"COUNTER" || base == u"AUTOINCREMENT") {
        setType(f, DataType::Integer, ValueKind::Int);
    } else if (base == u"MONEY" || base == u"CURRENCY" || base == u"SMALLMONEY") {
        setType(f, DataType::Currency, ValueKind::Money);
    } else if (base == u"NUMERIC" || base == u"DECIMAL" || base == u"NUMERIC REAL" || base == u"DECIMAL REAL") {
        f.precision = size;
        f.numericScale = scale;
        // The same rule as for PostgreSQL, so a decimal(19,4) column is money on either database,
        // while decimal(10,2) is held as a double.
        if (size == 19 && scale == 4) setType(f, DataType::Currency, ValueKind::Money);
        else setType(f, DataType::Numeric, ValueKind::Double);
    } else if (base == u"REAL" || base == u"FLOAT" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" ||
               base == u"FLOAT8") {
        setType(f, DataType::Double, ValueKind::Double);
    } else if (base == u"SINGLE" || base == u"FLOAT4") {
        setType(f, DataType::Single, ValueKind::Double);
    } else if (base == u"DATE") {
        setType(f, DataType::Date, ValueKind::Date);
    } else if (base == u"DATETIME" || base == u"TIMESTAMP" || base == u"SMALLDATETIME" || base == u"DATETIME2" ||
               base == u"TIMESTAMP WITHOUT TIME ZONE" || base == u"TIMESTAMP WITH TIME ZONE" ||
               base == u"TIMESTAMPTZ") {
        setType(f, DataType::Date, ValueKind::DateTime);
    } else if (base == u"MEMO" || base == u"LONGTEXT" || base == u"NTEXT" || base == u"CLOB") {
        setType(f, DataType::LongVarWChar, ValueKind::Text);
    } else if (base == u"CHAR" || base == u"NCHAR" || base == u"CHARACTER") {
        setType(f, DataType::WChar, ValueKind::Text);
        f.definedSize = size;
    } else if (base.contains(u"CHAR") || base == u"TEXT" || base == u"STRING" || base == u"CHARACTER VARYING") {
        // Any other name containing CHAR ends here, NVARCHAR for instance. The fixed-length names
        // must be tested first, as they contain it too.
        setType(f, DataType::VarWChar, ValueKind::Text);
        f.definedSize = size;
    } else if (base == u"BLOB" || base == u"BYTEA" || base.contains(u"BINARY") || base == u"IMAGE") {
        f.type = 205;
        f.kind = ValueKind::Bytes;
    } else if (base == u"GUID" || base == u"UUID" || base == u"UNIQUEIDENTIFIER") {
        f.type = 72;
        f.kind = ValueKind::Text;
    } else {
        return false;
    }
    return true;
}

// Copies the statement and puts the callback's text in place of each question mark that is a real
// parameter. Those inside literals, quoted names and comments are copied as they stand. The
// callback gets the parameter's number, counted from 0.
QString replacePlaceholders(const QString& sql, const std::function<QString(int)>& placeholder)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype len = sql.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A literal or a quoted name, its doubled quotes included.
            qsizetype j = i + 1;
            while (j < len) {
                // A doubled quote belongs to the text, so in 'it''s ?' the scan goes on to the
                // last quote and the question mark is not taken for a parameter.
                if (sql.at(j) == c) {
                    if (j + 1 < len && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // When the closing quote is missing, j has run to the end of the text, and the bound
            // keeps the copied length within it.
            out += QStringView(sql).mid(i, std::min(j, len - 1) - i + 1);
            // Leaves i on the closing quote; the loop's own step then moves past it.
            i = j;
        } else if (c == u'-' && i + 1 < len && sql.at(i + 1) == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            // A comment on the last line may have no line break after it and then reaches to the
            // end.
            if (j < 0) j = len - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < len && sql.at(i + 1) == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? len - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'?') {
            // The count rises only here: a = ? AND b = '?' AND c = ? asks for numbers 0 and 1.
            out += placeholder(n++);
        } else {
            out += c;
        }
    }
    return out;
}

QString numberedPlaceholders(const QString& sql)
{
    // PostgreSQL counts parameters from 1, so a = ? AND b = ? becomes a = $1 AND b = $2.
    return replacePlaceholders(sql, [](int n) { return u'$' + QString::number(n + 1); });
}

// Finds the columns a statement would return without executing it; parameter values are not
// needed, as the server works out their types. False means there is no PostgreSQL connection or
// the server refused the text, and `out` is then unchanged.
bool describeStatement(const QString& sql, Connection& connection, std::vector<FieldInfo>& out)
{
    PGconn* conn = postgresConnection(connection);
    if (!conn) return false;
    const auto watch = connection.watchWait();
    // The unnamed statement: prepared, described, replaced by the next one.
    PGresult* prep = PQprepare(conn, "", numberedPlaceholders(sql).toUtf8().constData(), 0, nullptr);
    const bool prepared = prep && PQresultStatus(prep) == PGRES_COMMAND_OK;
    PQclear(prep);
    if (!prepared) return false;
    PGresult* res = PQdescribePrepared(conn, "");
    if (!res || PQresultStatus(res) != PGRES_COMMAND_OK) {
        PQclear(res);
        return false;
    }
    // The list must have its full size before describePostgres() fills it by index. A statement
    // that returns no rows has no columns, which gives an empty list and still true.
    out.assign(size_t(PQnfields(res)), FieldInfo());
    for (int i = 0; i < PQnfields(res); ++i) {
        out[size_t(i)].name = QString::fromUtf8(PQfname(res, i));
        out[size_t(i)].attributes = FieldMayBeNull | FieldIsNullable;
    }
    describePostgres(res, connection, out, true, sql);
    PQclear(res);
    for (auto& f : out) {
        // Can be decided only now that the origins are filled in; a computed column has no base
        // table and is not marked.
        if (!f.baseTable.isEmpty()) f.attributes |= FieldUpdatable;
        if (f.type == int(DataType::LongVarWChar)) f.attributes |= FieldLong;
    }
    return true;
}

// Describes the columns of an executed query, in result order. With `catalog` false PostgreSQL
// columns keep their types but get no base table, and so are not marked updatable. An empty
// `statement` only turns off the remembering.
std::vector<FieldInfo> describeColumns(QSqlQuery& query, Connection& connection, bool catalog,
                                       const QString& statement)
{
    std::vector<FieldInfo> out;
    // Sizes the list and sets names and starting attributes. Each branch below calls it first,
    // because the describing functions write into existing entries.
    const auto name = [&out](int count, const std::function<QString(int)>& of) {
        out.assign(size_t(count), FieldInfo());
        for (int i = 0; i < count; ++i) {
            out[size_t(i)].name = of(i);
            out[size_t(i)].attributes = FieldMayBeNull | FieldIsNullable;
        }
    };
    if (PGresult* res = postgresResult(query)) {
        // Names from the result itself: the driver's record would ask the
        // server for each table's name, which the catalog look-up gives.
        name(PQnfields(res), [res](int i) { return QString::fromUtf8(PQfname(res, i)); });
        describePostgres(res, connection, out, catalog, statement);
    } else {
        const QSqlRecord record = query.record();
        name(record.count(), [&record](int i) { return record.fieldName(i); });
        if (sqlite3_stmt* stmt = sqliteStatement(query)) {
            describeSqlite(stmt, record, out);
        } else {
            for (int i = 0; i < record.count(); ++i) {
                // For any other driver the record is all there is: the value's type, and the table
                // name if the driver supplies one.
                typeFromMetaType(record.field(i), out[size_t(i)]);
                out[size_t(i)].baseTable = record.field(i).tableName();
                out[size_t(i)].baseColumn = record.fieldName(i);
            }
        }
    }
    for (auto& f : out) {
        // The same marking as in describeStatement(), so a field has the same attributes whichever
        // way it was described.
        if (!f.baseTable.isEmpty()) f.attributes |= FieldUpdatable;
        if (f.type == int(DataType::LongVarWChar)) f.attributes |= FieldLong;
    }
    return out;
}

} // namespace vrk::ado::detail
