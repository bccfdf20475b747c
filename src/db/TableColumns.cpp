/*
 * Describes a table's columns in the same terms for both databases, so callers can compare or copy
 * tables without knowing the dialect. The public function opens the connection and hands over to
 * the reader for its dialect, which queries the catalog by name without regard to case and turns
 * each declared type into a common code. A failed query gives an empty list, just as an unknown
 * table does, so callers cannot tell the two apart.
 */
#include "db/TableColumns.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ResultSchema.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

QList<TableColumn> sqliteColumns(ado::Connection& c, const QString& table)
{
    QList<TableColumn> out;
    // Only a key declared AUTOINCREMENT is a counter; a plain INTEGER
    // PRIMARY KEY keeps the values it is given like any other column.
    const QString sql = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                "AND lower(name) = lower(?)"),
                                 {table})
                            .toString();
    // Any run of spaces or line breaks may stand between the words, since SQLite keeps the CREATE
    // text as it was typed.
    static const QRegularExpression counter(QStringLiteral(R"(PRIMARY\s+KEY\s+AUTOINCREMENT)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool hasCounter = counter.match(sql).hasMatch();
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"), {table}))
        return out;
    while (q.next()) {
        TableColumn col;
        col.name = q.value(0).toString();
        ado::detail::FieldInfo info;
        // A declaration that is not recognised leaves the defaults: type 202 with no length limit.
        if (ado::detail::typeFromDeclaration(q.value(1).toString(), info)) {
            col.type = info.type;
            col.length = info.definedSize;
        }
        // pk is 0 outside the key and counts from 1 within it. SQLite allows AUTOINCREMENT only on
        // a single-column key, so at most one column is marked.
        col.autoIncrement = hasCounter && q.value(2).toInt() > 0;
        col.notNull = q.value(3).toInt() != 0;
        out << col;
    }
    return out;
}

// The type by the server's own name of it (a domain by its base type).
int postgresType(const QString& typeName, int precision, int scale)
{
    const QString t = typeName.toLower();
    if (t == u"int4") return 3;
    if (t == u"int2") return 2;
    if (t == u"int8") return 20;
    if (t == u"float8") return 5;
    if (t == u"float4") return 4;
    // Four decimals in nineteen digits is treated as currency, like money below; numeric(12,2) or
    // a bare numeric gives 131.
    if (t == u"numeric") return precision == 19 && scale == 4 ? 6 : 131;
    if (t == u"money") return 6;
    if (t == u"bpchar") return 130;
    // Timestamps must be tested before the "time" prefix, which they also begin with; in the other
    // order timestamptz would come out as 134.
    if (t == u"date" || t.startsWith(u"timestamp")) return 7;
    if (t.startsWith(u"time")) return 134;
    if (t == u"bool") return 11;
    if (t == u"bytea") return 205;
    if (t == u"uuid") return 72;
    // Everything else, varchar and text included, is handled as text.
    return 202;
}

QList<TableColumn> postgresColumns(ado::Connection& c, const QString& table)
{
    QList<TableColumn> out;
    QSqlQuery q;
    // The server's catalog: information_schema.columns takes over a
    // millisecond a table, and a new year reads every table's columns.
    // A type modifier is a character column's length plus four, and a
    // numeric column's precision and scale packed above those four.
    if (!c.select(q,
                  QStringLiteral("SELECT a.attname, t.typname, "
                                 "CASE WHEN d.typtype = 'd' THEN d.typtypmod ELSE a.atttypmod END, "
                                 "a.attidentity <> '', pg_catalog.pg_get_expr(ad.adbin, ad.adrelid), a.attnotnull "
                                 "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "JOIN pg_catalog.pg_type d ON d.oid = a.atttypid "
                                 "JOIN pg_catalog.pg_type t ON t.oid = CASE WHEN d.typtype = 'd' THEN d.typbasetype "
                                 "ELSE d.oid END "
                                 "LEFT JOIN pg_catalog.pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum "
                                 "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'f') "
                                 "AND lower(c.relname) = lower(?) AND a.attnum > 0 AND NOT a.attisdropped "
                                 "ORDER BY a.attnum"),
                  {table}))
        return out;
    while (q.next()) {
        TableColumn col;
        col.name = q.value(0).toString();
        const QString type = q.value(1).toString();
        // varchar(30) is stored as 34 and gives 30; a column without a modifier has -1 and gives
        // -5, which the checks below turn into 0.
        const int modifier = q.value(2).toInt() - 4;
        // Only these two types carry a length here. The modifier of timestamp(6), for one, is a
        // precision and must not be read as a text limit.
        const bool text = type == u"varchar" || type == u"bpchar";
        const bool numeric = type == u"numeric";
        // numeric(19,4) is stored as 1245192; less four that is 19 * 65536 + 4, so the high half
        // gives 19 and the low half 4.
        const int precision = numeric && modifier >= 0 ? (modifier >> 16) & 0xffff : 0;
        const int scale = numeric && modifier >= 0 ? modifier & 0xffff : 0;
        col.type = postgresType(type, precision, scale);
        col.length = text && modifier > 0 ? modifier : 0;
        // Covers both kinds of counter: an identity column, and a serial one whose default begins
        // with nextval. A column without a default yields an empty text here and is not marked.
        col.autoIncrement = q.value(3).toBool()
                            || q.value(4).toString().startsWith(QLatin1String("nextval("));
        col.notNull = q.value(5).toBool();
        out << col;
    }
    return out;
}

} // namespace

QList<TableColumn> tableColumns(ado::Connection& connection, const QString& table)
{
    const QString t = table.trimmed();
    // A blank name or a connection that will not open ends here, before any catalog query.
    if (!connection.ensureOpen() || t.isEmpty())
        return {};
    switch (connection.dialect()) {
    case ado::Dialect::Sqlite:
        return sqliteColumns(connection, t);
    case ado::Dialect::Postgres:
        return postgresColumns(connection, t);
    default:
        return {};
    }
}

} // namespace vrk::db
