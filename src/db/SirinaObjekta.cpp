/*
 * Widens the location code columns of an existing book to kSirinaObjekta characters.
 * koloneObjekta() takes the columns from the table templates, narrowTables() keeps those the
 * database has narrower, and prosiriKoloneObjekta() hands them to one of two ways: SQLite rebuilds
 * each table, while the PostgreSQL server alters the columns after dropping the views that read
 * them. Each way works in one transaction, so a failure leaves no table half done. A run that
 * finds nothing narrow answers true at once.
 */
#include "db/SirinaObjekta.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/ProgressDisplay.h"
#include "db/SirinaTeksta.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

bool isLocationColumn(const QString& name)
{
    // The whole name has to match, in any letter case: magacin counts, Magacin2 does not.
    for (const char* k : {"Objekat", "U_Objekat", "PrCentar", "RJ", "Magacin"})
        if (name.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The columns of one table that the book has narrower than a location code.
struct NarrowTable
{
    QString table;
    QStringList columns;
};

QList<NarrowTable> narrowTables(ado::Connection& con)
{
    // Index in out by lower-case table name: the columns of one table gather in one entry, so the
    // table is rebuilt or altered once.
    QMap<QString, int> place;
    QList<NarrowTable> out;
    for (const KolonaObjekta& k : koloneObjekta()) {
        if (!MojModul::PostojiTabela(k.table, &con))
            continue;
        const int width = sirinaTeksta(con, k.table, k.column);
        // 0: no such column (the step that adds it declares it wide) or unbounded.
        if (width == 0 || width >= kSirinaObjekta)
            continue;
        const QString key = k.table.toLower();
        if (!place.contains(key)) {
            place.insert(key, out.size());
            out << NarrowTable{k.table, {}};
        }
        out[place.value(key)].columns << k.column;
    }
    return out;
}

// Shows the progress for as long as it lives, so an early return hides the bar too. The display is
// asked for anew in each call and may be absent.
class Progress
{
public:
    explicit Progress(int steps)
    {
        if (ProgressDisplay* p = progressDisplay()) {
            p->setProgressMaximum(steps);
            p->setProgressValue(0);
            p->setProgressVisible(true);
        }
    }
    ~Progress()
    {
        if (ProgressDisplay* p = progressDisplay()) {
            p->setProgressVisible(false);
            p->setStatusText(QString());
        }
    }
    void step(int done, const QString& table)
    {
        if (ProgressDisplay* p = progressDisplay()) {
            p->setStatusText(QStringLiteral("Proširenje šifre objekta na %1 znakova: tabela %2").arg(kSirinaObjekta).arg(table));
            p->setProgressValue(done);
        }
    }
};

// Answers false in every case, so callers can return it directly. Without a text it takes the
// connection's last error, so it has to be called before anything else runs on the connection.
bool failed(ado::Connection& con, QString* why, const QString& text = QString())
{
    if (why)
        *why = text.isEmpty() ? con.lastErrorText() : text;
    if (why && why->isEmpty())
        *why = QStringLiteral("Nepoznata greška baze podataka.");
    return false;
}

bool widenSqlite(ado::Connection& con, const QList<NarrowTable>& tables, QString* why)
{
    // The tables that others refer to (Robno, ura, Blagajne0 ...) are
    // dropped and made again: references are not enforced meanwhile, and
    // each rebuild checks them before the commit.
    SqliteReferencesOff off(con);
    if (!off.isOff())
        return failed(con, why, QStringLiteral("Provera veza među tabelama ne može da se isključi za proširenje šifre objekta."));
    Progress progress(int(tables.size()));
    // Declared after off, so it ends before off is destroyed: SQLite ignores the switch of its
    // references inside a transaction.
    ado::Transaction t(con);
    if (!t.isActive())
        return failed(con, why);
    // The references of the whole book are checked once before and once
    // after all the rebuilds, not around each table: the goods ledger's
    // lines would be read for every table they refer to.
    bool ok = false;
    const qint64 before = sqliteBrokenReferences(con, &ok);
    if (!ok)
        return failed(con, why);
    int done = 0;
    for (const NarrowTable& n : tables) {
        progress.step(done++, n.table);
        TableRebuild r;
        r.table = n.table;
        r.checkReferences = false;
        for (const QString& c : n.columns)
            r.widenText << qMakePair(c, kSirinaObjekta);
        if (!rebuildTable(con, r))
            return failed(con, why);
    }
    const qint64 after = sqliteBrokenReferences(con, &ok);
    if (!ok)
        return failed(con, why);
    // Rows broken before the change do not stop it: 3 before and 3 after pass, 3 before and 5
    // after fail with 2 in the message.
    if (after > before)
        return failed(con, why,
                      QStringLiteral("Proširenje šifre objekta bi ostavilo %1 redova bez reda na koji se pozivaju.")
                          .arg(after - before));
    return t.commit() || failed(con, why);
}

// A view of the server that reads a widened column, or reads such a view.
struct ServerView
{
    qint64 oid = 0;
    QString name;        // schema-qualified and quoted
    QString definition;  // its SELECT
    QString options;     // WITH (...) or empty
    QSet<qint64> reads;  // the other collected views it reads
};

// Appends to out without clearing it, which lets collectViews() gather several queries in one
// queue.
bool viewsReading(ado::Connection& con, const QString& sql, const QVariantList& params, QList<qint64>& out)
{
    QSqlQuery q;
    if (!con.select(q, sql, params))
        return false;
    while (q.next())
        out << q.value(0).toLongLong();
    return true;
}

// The server ties a view's dependencies to its rewrite rule, so the path runs from pg_depend over
// pg_rewrite to the view. refobjsubid picks the column; the table is looked for in the current
// schema, both names without regard to case. The parameters are the table, then the column.
const char* kViewsOfColumn =
    "SELECT DISTINCT c.oid FROM pg_depend d "
    "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class c ON c.oid = r.ev_class "
    "JOIN pg_class t ON t.oid = d.refobjid JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
    "WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass AND c.relkind = 'v' "
    "AND t.relnamespace = current_schema()::regnamespace AND lower(t.relname) = lower(?) "
    "AND lower(a.attname) = lower(?) AND c.oid <> t.oid";

// The same path for a whole view given by its oid, whichever of its columns is read. The last
// condition leaves out the view itself, whose own rule also depends on it.
const char* kViewsOfView =
    "SELECT DISTINCT c.oid FROM pg_depend d "
    "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class c ON c.oid = r.ev_class "
    "WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass AND c.relkind = 'v' "
    "AND d.refobjid = ? AND c.oid <> d.refobjid";

bool collectViews(ado::Connection& con, const QList<NarrowTable>& tables, QList<ServerView>& views)
{
    // A queue that grows outwards: first the direct readers of the columns, then the readers of
    // those views, until no new one turns up.
    QList<qint64> pending;
    for (const NarrowTable& n : tables)
        for (const QString& c : n.columns)
            if (!viewsReading(con, QString::fromLatin1(kViewsOfColumn), {n.table, c}, pending))
                return false;
    QMap<qint64, int> place;
    while (!pending.isEmpty()) {
        const qint64 oid = pending.takeFirst();
        // A view can be queued several times, through several columns or views; one visit is
        // enough.
        if (place.contains(oid))
            continue;
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname), "
                                       "pg_get_viewdef(c.oid), array_to_string(c.reloptions, ', ') "
                                       "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = ?"),
                        {oid})
            || !q.next())
            return false;
        ServerView v;
        v.oid = oid;
        v.name = q.value(0).toString();
        v.definition = q.value(1).toString().trimmed();
        // pg_get_viewdef() ends the text with a semicolon, which is cut off before the definition
        // is put into CREATE VIEW.
        if (v.definition.endsWith(u';'))
            v.definition.chop(1);
        const QString options = q.value(2).toString();
        // For example, security_barrier=true becomes WITH (security_barrier=true); without this
        // the view would come back without its options.
        if (!options.isEmpty())
            v.options = QStringLiteral(" WITH (%1)").arg(options);
        place.insert(oid, int(views.size()));
        views << v;
        if (!viewsReading(con, QString::fromLatin1(kViewsOfView), {oid}, pending))
            return false;
    }
    // What each view reads among the collected ones: they are made again
    // after what they read.
    for (ServerView& v : views) {
        QList<qint64> readers;
        if (!viewsReading(con, QString::fromLatin1(kViewsOfView), {v.oid}, readers))
            return false;
        // The query gave the readers of v, so v goes into their sets: if B reads A, B.reads holds
        // A.
        for (qint64 r : std::as_const(readers))
            if (place.contains(r))
                views[place.value(r)].reads.insert(v.oid);
    }
    return true;
}

bool widenServer(ado::Connection& con, const QList<NarrowTable>& tables, QString* why)
{
    // One step more than there are tables: with 4 tables the values run from 0 to 3 of 5, so the
    // bar is not full while the views are made again.
    Progress progress(int(tables.size()) + 1);
    ado::Transaction t(con);
    if (!t.isActive())
        return failed(con, why);
    // The server changes no column a view reads: those views go first and
    // come back from their own definitions once the columns are wide.
    QList<ServerView> views;
    if (!collectViews(con, tables, views))
        return failed(con, why);
    if (!views.isEmpty()) {
        QStringList names;
        for (const ServerView& v : std::as_const(views))
            names << v.name;
        // All in one statement, which the server accepts in any order; dropped one by one, a view
        // that another still reads would be refused.
        if (!con.execute(QStringLiteral("DROP VIEW %1").arg(names.join(QStringLiteral(", ")))))
            return failed(con, why);
    }
    int done = 0;
    for (const NarrowTable& n : tables) {
        progress.step(done++, n.table);
        QStringList changes;
        for (const QString& c : n.columns)
            changes << QStringLiteral("ALTER COLUMN %1 TYPE VARCHAR(%2)").arg(c).arg(kSirinaObjekta);
        if (!con.execute(QStringLiteral("ALTER TABLE %1 %2").arg(n.table, changes.join(QStringLiteral(", ")))))
            return failed(con, why);
    }
    QSet<qint64> made;
    // Each round makes the views whose sources are all made: if B reads A, the set of A is empty
    // and A goes first. A round that makes none would repeat for ever, so it ends in an error.
    while (made.size() < views.size()) {
        bool progressMade = false;
        for (const ServerView& v : std::as_const(views)) {
            if (made.contains(v.oid) || !made.contains(v.reads))
                continue;
            if (!con.execute(QStringLiteral("CREATE VIEW %1%2 AS %3").arg(v.name, v.options, v.definition)))
                return failed(con, why, QStringLiteral("Pogled %1 nije napravljen ponovo: %2").arg(v.name, con.lastErrorText()));
            made.insert(v.oid);
            progressMade = true;
        }
        if (!progressMade)
            return failed(con, why, QStringLiteral("Pogledi koji čitaju šifru objekta zavise jedan od drugog u krug."));
    }
    return t.commit() || failed(con, why);
}

} // namespace

QList<KolonaObjekta> koloneObjekta()
{
    QList<TableDef> tables = workingTemplateTables();
    // Not made by the template but by their first use in an older book.
    tables << templates::blagajneTable() << templates::izlaz0Table();
    QList<KolonaObjekta> out;
    QSet<QString> seen;
    for (const TableDef& t : std::as_const(tables))
        for (const ColumnDef& c : t.columns())
            if (c.type == ColumnType::Text && c.length == kSirinaObjekta && isLocationColumn(c.name)) {
                // The added tables may repeat a column already listed; the lower-case key
                // table.column lets it through once.
                const QString key = t.name().toLower() + u'.' + c.name.toLower();
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                out << KolonaObjekta{t.name(), c.name};
            }
    return out;
}

bool prosiriKoloneObjekta(ado::Connection& con, QString* why)
{
    const QList<NarrowTable> tables = narrowTables(con);
    if (tables.isEmpty())
        return true;
    // Any dialect other than SQLite takes the server way, whose queries read the PostgreSQL
    // catalogs.
    return con.dialect() == ado::Dialect::Sqlite ? widenSqlite(con, tables, why) : widenServer(con, tables, why);
}

UpgradeStep sirinaObjektaStep()
{
    UpgradeStep step;
    step.name = QStringLiteral("SirinaObjekta");
    // The embedded database takes the switch of its references only
    // outside a transaction: the step opens its own.
    step.ownTransaction = true;
    step.run = [](ado::Connection& con, QString& why) { return prosiriKoloneObjekta(con, &why); };
    return step;
}

} // namespace vrk::db
