#include "db/DecimalColumns.h"
#include "db/SqlNames.h"
#include "platform/ado/Connection.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::db {

QString decimalColumnsAsRealSql(const QString& createTable)
{
    // A column definition starts after the opening parenthesis or a comma:
    // its name (plain or quoted), then the type.  "CAST(x AS NUMERIC(...))"
    // never has that shape, so a default or a check keeps its cast.
    static const QRegularExpression column(
        QStringLiteral(R"(([(,]\s*(?:"[^"]*"|\[[^\]]*\]|`[^`]*`|[A-Za-z_][A-Za-z0-9_]*)\s+)(?:NUMERIC|DECIMAL)(\s*\(\s*\d+\s*(?:,\s*\d+\s*)?\)))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = column.globalMatch(createTable);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(createTable).mid(from, m.capturedStart() - from);
        out += m.captured(1) + QStringLiteral("NUMERIC REAL") + m.captured(2).trimmed();
        from = m.capturedEnd();
    }
    if (from == 0)
        return createTable;
    out += QStringView(createTable).mid(from);
    return out;
}

bool decimalColumnsAsReal(ado::Connection& con, QString* why)
{
    auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (con.dialect() != ado::Dialect::Sqlite)
        return true;
    QSqlQuery q;
    // LIKE ignores case; the new form has no "NUMERIC(" in it.
    if (!con.select(q, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                      "AND (sql LIKE '%NUMERIC(%' OR sql LIKE '%NUMERIC (%' "
                                      "OR sql LIKE '%DECIMAL(%' OR sql LIKE '%DECIMAL (%')")))
        return fail(con.lastErrorText());
    QList<QPair<QString, QString>> changed;
    while (q.next()) {
        const QString sql = q.value(1).toString();
        const QString real = decimalColumnsAsRealSql(sql);
        if (real != sql)
            changed << qMakePair(q.value(0).toString(), real);
    }
    q.finish();
    if (changed.isEmpty())
        return true;

    ado::Transaction tr(con);
    if (!tr.isActive())
        return fail(con.lastErrorText());
    // The declarations are rewritten in the catalog itself, as SQLite allows
    // for a change that leaves the stored rows valid; the raised schema
    // version makes every connection to the file read the catalog anew.
    const QVariant version = con.scalar(QStringLiteral("PRAGMA schema_version"));
    if (!version.isValid())
        return fail(con.lastErrorText());
    if (!con.execute(QStringLiteral("PRAGMA writable_schema = ON")))
        return fail(con.lastErrorText());
    bool ok = true;
    QString error;
    for (const auto& [name, sql] : std::as_const(changed))
        if (!con.execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {sql, name})) {
            ok = false;
            error = name + QStringLiteral(": ") + con.lastErrorText();
            break;
        }
    if (ok && !con.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version.toLongLong() + 1))) {
        ok = false;
        error = con.lastErrorText();
    }
    if (!con.execute(QStringLiteral("PRAGMA writable_schema = OFF")) && ok) {
        ok = false;
        error = con.lastErrorText();
    }
    // Each table must still be read under its new declaration.
    for (const auto& table : std::as_const(changed)) {
        if (!ok)
            break;
        const QString name = quoteName(table.first, ado::Dialect::Sqlite);
        if (name.isEmpty())
            continue;
        if (!con.execute(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name))) {
            ok = false;
            error = table.first + QStringLiteral(": ") + con.lastErrorText();
        }
    }
    if (!ok) {
        tr.rollback();
        return fail(QStringLiteral("Decimalne kolone nisu prevedene u realne: ") + error);
    }
    if (!tr.commit())
        return fail(con.lastErrorText());
    return true;
}

} // namespace vrk::db
