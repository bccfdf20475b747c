/*
 * Looks up a column's declared length in the catalog of the connection's dialect and words the
 * message for a text that exceeds it. A failed query and a missing row both end as 0 with the
 * connection's errors cleared, so a caller cannot tell them from a column without a limit.
 */
#include "db/SirinaTeksta.h"

#include "platform/ado/Connection.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::db {

int sirinaTeksta(ado::Connection& con, const QString& tabela, const QString& kolona)
{
    QSqlQuery q;
    if (con.dialect() == ado::Dialect::Sqlite) {
        if (!con.select(q, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                        {tabela, kolona})
            || !q.next()) {
            con.clearErrors();
            return 0;
        }
        // SQLite reports the type as the table definition wrote it, so the width is the number in
        // parentheses: VARCHAR(40) gives 40 and TEXT gives 0. NUMERIC(12,2) gives 0 too, because
        // the pattern wants one number alone between them.
        static const QRegularExpression sirina(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
        const QRegularExpressionMatch m = sirina.match(q.value(0).toString());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    if (!con.select(q,
                    // The server's catalog: its information_schema views are slow
                    // for a look-up made this often.  A character column's
                    // type modifier is its length plus four.
                    QStringLiteral("SELECT CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) "
                                   "AND a.atttypmod > 4 THEN a.atttypmod - 4 END "
                                   "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                   "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v') "
                                   "AND lower(c.relname) = lower(?) AND lower(a.attname) = lower(?) "
                                   "AND a.attnum > 0 AND NOT a.attisdropped"),
                    {tabela, kolona})
        || !q.next()) {
        con.clearErrors();
        return 0;
    }
    // The CASE has no ELSE, so other types and a varchar without a length arrive as NULL; a
    // modifier of 44 arrives as 40.
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

QString porukaPreduglogTeksta(const QString& kolona, int sirina)
{
    return QStringLiteral("tekst polja %1 je duži od %2 znakova.").arg(kolona).arg(sirina);
}

} // namespace vrk::db
