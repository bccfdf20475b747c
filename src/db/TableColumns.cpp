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
    static const QRegularExpression counter(QStringLiteral(R"(PRIMARY\s+KEY\s+AUTOINCREMENT)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool hasCounter = counter.match(sql).hasMatch();
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {table}))
        return out;
    while (q.next()) {
        TableColumn col;
        col.name = q.value(0).toString();
        ado::detail::FieldInfo info;
        if (ado::detail::typeFromDeclaration(q.value(1).toString(), info)) {
            col.type = info.type;
            col.length = info.definedSize;
        }
        col.autoIncrement = hasCounter && q.value(2).toInt() > 0;
        out << col;
    }
    return out;
}

int postgresType(const QString& dataType, int precision, int scale)
{
    const QString t = dataType.toLower();
    if (t == u"integer") return 3;
    if (t == u"smallint") return 2;
    if (t == u"bigint") return 20;
    if (t == u"double precision") return 5;
    if (t == u"real") return 4;
    if (t == u"numeric") return precision == 19 && scale == 4 ? 6 : 131;
    if (t == u"money") return 6;
    if (t == u"character") return 130;
    if (t == u"date" || t.startsWith(u"timestamp")) return 7;
    if (t.startsWith(u"time")) return 134;
    if (t == u"boolean") return 11;
    if (t == u"bytea") return 205;
    if (t == u"uuid") return 72;
    return 202;
}

QList<TableColumn> postgresColumns(ado::Connection& c, const QString& table)
{
    QList<TableColumn> out;
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT column_name, data_type, character_maximum_length, numeric_precision, "
                                 "numeric_scale, is_identity, column_default FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND lower(table_name) = lower(?) "
                                 "ORDER BY ordinal_position"),
                  {table}))
        return out;
    while (q.next()) {
        TableColumn col;
        col.name = q.value(0).toString();
        col.type = postgresType(q.value(1).toString(), q.value(3).toInt(), q.value(4).toInt());
        col.length = q.value(2).toInt();
        col.autoIncrement = q.value(5).toString() == u"YES"
                            || q.value(6).toString().startsWith(QLatin1String("nextval("));
        out << col;
    }
    return out;
}

} // namespace

QList<TableColumn> tableColumns(ado::Connection& connection, const QString& table)
{
    const QString t = table.trimmed();
    if (!connection.isOpen() || t.isEmpty())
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
