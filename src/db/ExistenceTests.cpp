/*
 * Answers yes-or-no questions about what exists: tables, views, columns, registered routines,
 * files and folders. Questions about relations go through the catalog look-ups in vrk::db, which
 * pick their query by the connection's dialect; the functions in MojModul put the program's
 * calling form over them and fall back on the run state's main connection where they take none or
 * get a null one. File and folder questions share one path matcher that differs by a single flag.
 * Nothing is cached here, so an answer holds for the moment of the call. A look-up that cannot be
 * carried out gives the same false or empty list as a thing that is absent.
 */
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::db {

namespace {

// Gives the quoted list that goes between the parentheses of IN. It is spliced into the SQL as
// text because a placeholder binds one value, not a list; these are fixed literals, while names
// supplied by callers are bound.
QString sqliteTypes(RelationKind kind)
{
    switch (kind) {
    case RelationKind::Table: return QStringLiteral("'table'");
    case RelationKind::View: return QStringLiteral("'view'");
    case RelationKind::TableOrView: break;
    }
    return QStringLiteral("'table', 'view'");
}

// The server's own catalog rather than its information_schema views: those
// check privileges row by row and answer in about a millisecond, which the
// thousands of look-ups of an opening and an upgrade add up to seconds.
// Ordinary and partitioned tables are the standard's base tables.
QString serverKinds(RelationKind kind)
{
    switch (kind) {
    case RelationKind::Table: return QStringLiteral("'r', 'p'");
    case RelationKind::View: return QStringLiteral("'v'");
    case RelationKind::TableOrView: break;
    }
    return QStringLiteral("'r', 'p', 'v'");
}

// Drivers without a standard catalog (ODBC) answer through Qt's own listing.
bool driverListHas(ado::Connection& connection, const QString& name, RelationKind kind)
{
    QStringList names;
    if (kind != RelationKind::View)
        names << connection.tables(QSql::Tables);
    // Both conditions hold for TableOrView, so that kind collects the two listings; Table and View
    // each skip the other one.
    if (kind != RelationKind::Table)
        names << connection.tables(QSql::Views);
    return names.contains(name, Qt::CaseInsensitive);
}

// A "*"/"?" pattern of a directory listing as a whole-name expression.
QRegularExpression listingPattern(const QString& pattern)
{
    // Characters other than the two wildcards are escaped one by one, so dots and brackets stand
    // for themselves. "Rac?.*" becomes "Rac.\..*", which matches "rac1.txt" but not "Rac1", since
    // the dot must be there. Anchoring keeps it from matching inside a longer name.
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption);
}

// Looks for the first entry the path matches.  Hidden entries (dot files)
// count only as folders, and only when folders are asked for: on this
// platform the per-user folders themselves are dot folders.
bool pathMatches(const QString& path, bool foldersToo)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QFileInfo info(trimmed);
    // Wildcards count in the last path component alone; the folder part before it is taken
    // literally. A path ending in a slash has an empty last component, so it takes the direct test
    // below.
    const QString last = info.fileName();
    const bool wildcard = last.contains(u'*') || last.contains(u'?');
    auto accepted = [foldersToo](const QFileInfo& fi) {
        if (fi.isDir())
            return foldersToo;
        // A dot file is refused even when the path names it in full, because both the direct test
        // and the listing pass through this check.
        return fi.isFile() && !fi.isHidden();
    };
    if (!wildcard)
        return info.exists() && accepted(info);
    const QDir dir = info.dir();
    if (!dir.exists())
        return false;
    const QRegularExpression rx = listingPattern(last);
    // Without NoDotAndDotDot the pattern "*" would match "." when folders are wanted, and an empty
    // folder would seem to have content. Hidden must be asked for, or the listing would leave out
    // the dot folders that the check above accepts.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        if (rx.match(fi.fileName()).hasMatch() && accepted(fi))
            return true;
    }
    return false;
}

} // namespace

// False means "not found" as well as "could not ask": a closed connection that will not open, a
// blank name and a query without a valid result all end there. A caller about to create something
// on a false answer should keep that in mind.
bool catalogHasRelation(ado::Connection& connection, const QString& name, RelationKind kind)
{
    if (!connection.ensureOpen() || name.trimmed().isEmpty())
        return false;
    QString sql;
    switch (connection.dialect()) {
    case ado::Dialect::Sqlite:
        sql = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN (%1) AND lower(name) = lower(?)")
                  .arg(sqliteTypes(kind));
        break;
    case ado::Dialect::Postgres:
        // The search is confined to current_schema(), the first existing schema of the search
        // path, so a relation of the same name in another schema does not count. Both sides are
        // lowered because the server keeps the spelling of quoted names.
        sql = QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                             "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN (%1) "
                             "AND lower(c.relname) = lower(?)")
                  .arg(serverKinds(kind));
        break;
    case ado::Dialect::Odbc:
        return driverListHas(connection, name, kind);
    case ado::Dialect::None:
        return false;
    }
    const QVariant n = connection.scalar(sql, {name.trimmed()});
    return n.isValid() && n.toInt() > 0;
}

// Fetches the names in one go, for callers with many names to test. They come back in lower case
// and in no set order, so a name must be lowered before it is looked up in the list.
QStringList catalogRelationNames(ado::Connection& connection, RelationKind kind)
{
    QStringList names;
    if (!connection.ensureOpen())
        return names;
    QString sql;
    switch (connection.dialect()) {
    case ado::Dialect::Sqlite:
        sql = QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type IN (%1)").arg(sqliteTypes(kind));
        break;
    case ado::Dialect::Postgres:
        sql = QStringLiteral("SELECT lower(c.relname) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                             "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN (%1)")
                  .arg(serverKinds(kind));
        break;
    case ado::Dialect::Odbc: {
        if (kind != RelationKind::View)
            names << connection.tables(QSql::Tables);
        if (kind != RelationKind::Table)
            names << connection.tables(QSql::Views);
        for (QString& n : names)
            n = n.toLower();
        return names;
    }
    case ado::Dialect::None:
        return names;
    }
    QSqlQuery q;
    if (!connection.select(q, sql))
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Column names keep their stored spelling, unlike the relation names above, so comparisons should
// ignore case as PostojiPolje does. An empty list can mean a missing table or a failed query.
QStringList catalogColumns(ado::Connection& connection, const QString& table)
{
    QStringList columns;
    if (!connection.ensureOpen() || table.trimmed().isEmpty())
        return columns;
    QString sql;
    switch (connection.dialect()) {
    case ado::Dialect::Sqlite:
        sql = QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
        break;
    case ado::Dialect::Postgres:
        // System columns have negative numbers, and a dropped column leaves its row behind marked
        // attisdropped; both filters are needed to list just the usable columns.
        sql = QStringLiteral("SELECT a.attname FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c "
                             "ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v') "
                             "AND lower(c.relname) = lower(?) AND a.attnum > 0 AND NOT a.attisdropped "
                             "ORDER BY a.attnum");
        break;
    case ado::Dialect::Odbc: {
        const QSqlRecord rec = connection.record(table.trimmed());
        for (int i = 0; i < rec.count(); ++i)
            columns << rec.fieldName(i);
        return columns;
    }
    case ado::Dialect::None:
        return columns;
    }
    QSqlQuery q;
    if (!connection.select(q, sql, {table.trimmed()}))
        return columns;
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

} // namespace vrk::db

namespace MojModul {

bool PostojiProcedura(const QString& ime, vrk::ado::Connection*)
{
    // The routines the databases would hold run in C++: one that is
    // registered exists, whichever connection the caller names.
    return vrk::ado::ProcedureRegistry::contains(ime);
}

// Asks the run state's main connection, and answers false while none is set.
bool PostojiView(const QString& ime)
{
    vrk::ado::Connection* c = vrk::db::runState().conBaza;
    return c && vrk::db::catalogHasRelation(*c, ime, vrk::db::RelationKind::View);
}

bool PostojiTabela(const QString& ime, vrk::ado::Connection* konekcija)
{
    vrk::ado::Connection* c = konekcija ? konekcija : vrk::db::runState().conBaza;
    // A view stands in for a table, as it did on the original databases.
    return c && vrk::db::catalogHasRelation(*c, ime, vrk::db::RelationKind::TableOrView);
}

bool PostojiPolje(const QSqlRecord& zapis, const QString& imePolja)
{
    for (int i = 0; i < zapis.count(); ++i)
        if (zapis.fieldName(i).compare(imePolja, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool PostojiPolje(const QStringList& polja, const QString& imePolja)
{
    return polja.contains(imePolja, Qt::CaseInsensitive);
}

// A null or closed recordset has no fields to offer and answers false, so callers need not test
// for either first.
bool PostojiPolje(const vrk::ado::Recordset* skup, const QString& imePolja)
{
    if (!skup || !skup->isOpen())
        return false;
    for (int i = 0; i < skup->fieldCount(); ++i)
        if (skup->field(i).name().compare(imePolja, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool PostojiFajl(const QString& putanja)
{
    return vrk::db::pathMatches(putanja, false);
}

// The flag admits folders in addition to files, so a visible plain file at the path also gives
// true.
bool PostojiFolder(const QString& putanja)
{
    return vrk::db::pathMatches(putanja, true);
}

} // namespace MojModul
