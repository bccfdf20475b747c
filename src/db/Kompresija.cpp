/*
 * Opens its own connection, then compacts by dialect: SQLite is rebuilt only after an integrity
 * check passes, PostgreSQL is vacuumed and analyzed directly. Both forms of VACUUM are refused
 * inside a transaction, so none is begun here.
 */
#include "db/Kompresija.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {
bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}
} // namespace

bool compactDatabase(const QString& spec, QString* why)
{
    ado::ConnectionSpec s = ado::ConnectionSpec::parse(spec);
    s.createIfMissing = false;
    ado::Connection con;
    if (!con.open(s))
        return fail(why, con.lastErrorText());
    if (s.dialect == ado::Dialect::Sqlite) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("PRAGMA integrity_check")))
            return fail(why, con.lastErrorText());
        // A sound database answers with the single row "ok"; otherwise the rows describe the
        // damage, and they are joined into the reason.
        QStringList problems;
        while (q.next())
            problems << q.value(0).toString();
        // SQLite refuses VACUUM while another statement is active on the connection, so the query
        // is released first.
        q = QSqlQuery();
        if (problems != QStringList{QStringLiteral("ok")})
            return fail(why, problems.join(u'\n'));
        if (!con.execute(QStringLiteral("VACUUM")))
            return fail(why, con.lastErrorText());
        // Fold the write-ahead log back into the file.
        (void)con.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));  // else folded at the next checkpoint
        return true;
    }
    if (s.dialect == ado::Dialect::Postgres) {
        if (!con.execute(QStringLiteral("VACUUM (ANALYZE)")))
            return fail(why, con.lastErrorText());
        return true;
    }
    return fail(why, QStringLiteral("Kompresija nije podržana za ovu vrstu baze."));
}

} // namespace vrk::db
