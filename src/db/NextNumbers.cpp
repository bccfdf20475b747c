/*
 * Computes the next free number from the highest one stored, tests whether a number is taken, and
 * hands out the posting key of Robno. A table name given by a caller passes checkedTable before it
 * enters a statement; nextOf and finds then run the statement and turn a failure into 0 or yes.
 * The recordset overloads find the connection and base table and pass on to the forms that take a
 * name. MaxProtokol opens a transaction and takes the numbering lock; the other functions read
 * without either, so their answer can be outdated by the time a caller stores it.
 */
#include "db/NextNumbers.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/SqlNames.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

bool isLedgerHeaderTable(const QString& table)
{
    // Trimmed and upper-cased, so the mixed-case spelling used elsewhere, such as NalogBR, is
    // recognised too.
    const QString t = table.trimmed().toUpper();
    return t == QLatin1String("PROMETBR") || t == QLatin1String("NALOGBR") || t == QLatin1String("TPROMETBR");
}

QString checkedTable(ado::Connection& connection, const QString& table)
{
    const QString quoted = quoteName(table, connection.dialect());
    if (quoted.isEmpty() || !catalogHasRelation(connection, table.trimmed(), RelationKind::TableOrView))
        return QString();
    return quoted;
}

QString recordsetBaseTable(const ado::Recordset& rs, const QString& field)
{
    if (!rs.isOpen())
        return QString();
    // The unique table goes first because the rows of a client-side recordset may come from a
    // join, where one field's origin need not be the table being edited.
    if (rs.cursorLocation() == ado::CursorLocation::Client && !rs.uniqueTable().isEmpty())
        return rs.uniqueTable();
    const ado::Field f = field.isEmpty() ? (rs.fieldCount() > 0 ? rs.field(0) : ado::Field()) : rs.field(field);
    return f.isValid() ? f.baseTableName() : QString();
}

} // namespace vrk::db

namespace {

using vrk::ado::Connection;

constexpr int kDatabaseError = -2147467259;  // the generic failure code of the data-access layer
// Cannot be mistaken for a key: MaxProtokol refuses a computed value of 0 or less.
constexpr qint32 kNoKey = -1000;

// Highest value + 1, 1 when there is none, 0 when the query fails.
qint32 nextOf(Connection& c, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q;
    if (!c.select(q, sql, params) || !q.next())
        return 0;
    const QVariant v = q.value(0);
    // MAX over no rows still returns one row, holding NULL; that is how an empty table (1) is told
    // from a failed query (0).
    if (v.isNull())
        return 1;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // The limit is tested in 64 bits before adding: a stored 2147483646 still gives 2147483647,
    // but a stored 2147483647 gives 0 instead of wrapping round.
    if (!ok || n >= std::numeric_limits<qint32>::max())
        return 0;
    return qint32(n + 1);
}

// Yes when the query finds a row; yes also when it fails.
bool finds(Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q;
    if (!c.select(q, sql, params))
        return true;
    return q.next();
}

// The column goes into the statement unquoted and unchecked, so callers pass fixed names only. No
// lock is taken: two workstations reading the same maximum get the same number unless the caller
// holds the numbering lock.
qint32 maxPlusOne(Connection& c, const QString& table, const QString& column)
{
    const QString t = vrk::db::checkedTable(c, table);
    if (t.isEmpty())
        return 0;
    return nextOf(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, t));
}

// Inside a caller's transaction no box is shown: the report goes to the log
// and its text stays on the connection, for the caller to show once it has
// rolled back.
void reportNoKey(Connection* c, const QString& text = QStringLiteral("Greška kod knjiženja - pogrešan protokol"))
{
    const bool box = vrk::ado::openTransactionCount() == 0;
    MojModul::PrijaviGresku(QStringLiteral("MaxProtokol"), c && !c->errors().isEmpty() ? kDatabaseError : 0, text, true,
                            box, c);
    // An error already on the connection is kept, as it tells more about the cause than this
    // general text.
    if (!box && c && c->errors().isEmpty())
        c->addError(vrk::ado::AdoError{QStringLiteral("HY000"), text, QString(), vrk::ado::ErrorKind::Other});
}

} // namespace

namespace MojModul {

qint32 DajSledeciBroj(Connection& konekcija, const QString& tabela)
{
    return maxPlusOne(konekcija, tabela, QStringLiteral("Broj"));
}

qint32 DajSledeciId(Connection& konekcija, const QString& tabela)
{
    return maxPlusOne(konekcija, tabela, QStringLiteral("Id"));
}

qint32 DajSledeciRedBroj(Connection& konekcija, const QString& tabela, qint32 dokument)
{
    const QString t = vrk::db::checkedTable(konekcija, tabela);
    if (t.isEmpty())
        return 0;
    // The test uses the caller's spelling of the name, not t, which is already quoted and would
    // not compare equal.
    const QString key = tabela.trimmed().toUpper() == QLatin1String("ROBNOSTAVKE") ? QStringLiteral("Protokol")
                                                                                     : QStringLiteral("Broj");
    return nextOf(konekcija, QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE %2 = ?").arg(t, key), {dokument});
}

bool PostojiBroj(Connection& konekcija, const QString& tabela, qint32 broj)
{
    const QString t = vrk::db::checkedTable(konekcija, tabela);
    if (t.isEmpty())
        return true;
    return finds(konekcija, QStringLiteral("SELECT Broj FROM %1 WHERE Broj = ?").arg(t), {broj});
}

bool PostojiDokument(Connection& konekcija, const QString& tabela, const QString& dokument)
{
    const QString t = vrk::db::checkedTable(konekcija, tabela);
    if (t.isEmpty())
        return true;
    // The test is an exact comparison in one column, unlike the prefix count in PrebrojDokumente,
    // which folds letter case.
    const QString column = vrk::db::isLedgerHeaderTable(tabela) ? QStringLiteral("Nalog") : QStringLiteral("Dokument");
    return finds(konekcija, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, t), {dokument});
}

bool PostojiNalog(Connection& konekcija, const QString& tabela, const QString& nalog)
{
    if (PostojiDokument(konekcija, tabela, nalog))
        return true;
    const QString upper = tabela.trimmed().toUpper();
    const QString drugi = upper == QLatin1String("NALOGBR")    ? QStringLiteral("PrometBr")
                          : upper == QLatin1String("PROMETBR") ? QStringLiteral("NalogBR")
                                                               : QString();
    // The other table has to be checked here first, because PostojiDokument answers yes for a
    // table it cannot find and every new number would then look taken. Once the table is known to
    // exist, a failing query in it still counts as yes.
    if (drugi.isEmpty() || vrk::db::checkedTable(konekcija, drugi).isEmpty())
        return false;
    return PostojiDokument(konekcija, drugi, nalog);
}

qint32 PrebrojDokumente(Connection& konekcija, const QString& tabela, const QString& prefiks)
{
    const QString t = vrk::db::checkedTable(konekcija, tabela);
    if (t.isEmpty())
        return 0;
    // The prefix "ab" becomes the pattern "ab%" and also counts "AB-12"; an empty prefix counts
    // all rows whose Dokument is not NULL.
    const QVariant n = konekcija.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE lower(Dokument) LIKE lower(?)").arg(t),
        {prefiks + QLatin1Char('%')});
    return n.isValid() ? n.toInt() : 0;
}

bool PostojiProtokol(qint32 protokol, Connection* konekcija)
{
    // Without an argument the working connection is used as it stands; it is not opened here, and
    // when there is none the key counts as taken.
    Connection* c = konekcija ? konekcija : vrk::db::runState().conBaza;
    if (!c)
        return true;
    return finds(*c, QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = ?"), {protokol});
}

qint32 MaxProtokol(Connection* konekcija)
{
    Connection* c = konekcija;
    // With no argument the working database is opened first; a connection that was passed in is
    // reopened with the working connection string if it is found closed.
    if (!c) {
        if (!OtvoriRadnuBazu()) {
            reportNoKey(vrk::db::runState().conBaza);
            return kNoKey;
        }
        c = vrk::db::runState().conBaza;
    } else if (!c->ensureOpen() && !c->open(vrk::db::runState().KonekcijaBaze)) {
        reportNoKey(c);
        return kNoKey;
    }
    vrk::ado::Transaction t(*c);
    // The lock must be held before the maximum is read, otherwise another workstation could
    // compute the same key between the two steps.
    if (!t.isActive() || !vrk::db::lockNumbering(*c)) {
        reportNoKey(c);
        return kNoKey;
    }
    const qint32 n = nextOf(*c, QStringLiteral("SELECT MAX(Protokol) FROM Robno"));
    // Catches the 0 of a failed query and also a table whose highest key is negative, where adding
    // 1 gives no usable key.
    if (n <= 0) {
        // Rolled back before reporting, since reportNoKey looks at the number of open transactions
        // to decide whether a box may be shown.
        t.rollback();
        reportNoKey(c);
        return kNoKey;
    }
    QSqlQuery q;
    // The key is looked up once more because a writer that does not take the numbering lock could
    // have stored it after the maximum was read.
    if (!c->select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = ?"), {n})) {
        t.rollback();
        reportNoKey(c);
        return kNoKey;
    }
    if (q.next()) {
        // Lets go of the result set before the transaction ends, so that no open statement
        // outlasts it.
        q = QSqlQuery();
        t.rollback();
        reportNoKey(c, QStringLiteral("Greška kod knjiženja - pogrešan protokol - protokol već postoji"));
        // When no box is shown, the report above has left its more exact text on the connection;
        // this one then finds an error there and adds none.
        reportNoKey(c);
        return kNoKey;
    }
    q = QSqlQuery();
    // Inside a caller's transaction the lock lasts until that one ends. In a transaction of its
    // own it is released here, before the key is stored, so a caller that must keep the key opens
    // its transaction first.
    if (!t.commit()) {
        reportNoKey(c);
        return kNoKey;
    }
    return n;
}

// The recordset forms: the table behind the recordset, on its connection.
namespace {
// Both return statements must have the same type for auto to be deduced, so failure is given in
// the type op returns: qint32(0) for numbers, true for the existence tests.
template<typename Op, typename Failure>
auto onRecordset(const vrk::ado::Recordset& rs, const QString& field, Failure failure, Op op)
{
    Connection* c = rs.activeConnection();
    const QString table = vrk::db::recordsetBaseTable(rs, field);
    if (!c || table.isEmpty())
        return failure;
    return op(*c, table);
}
} // namespace

qint32 DajSledeciBroj(const vrk::ado::Recordset& rs)
{
    return onRecordset(rs, QStringLiteral("Broj"), qint32(0),
                       [](Connection& c, const QString& t) { return DajSledeciBroj(c, t); });
}

qint32 DajSledeciId(const vrk::ado::Recordset& rs)
{
    return onRecordset(rs, QStringLiteral("Id"), qint32(0),
                       [](Connection& c, const QString& t) { return DajSledeciId(c, t); });
}

qint32 DajSledeciRedBroj(const vrk::ado::Recordset& rs, qint32 dokument)
{
    return onRecordset(rs, QStringLiteral("RedBroj"), qint32(0),
                       [dokument](Connection& c, const QString& t) { return DajSledeciRedBroj(c, t, dokument); });
}

bool PostojiBroj(const vrk::ado::Recordset& rs, qint32 broj)
{
    return onRecordset(rs, QStringLiteral("Broj"), true,
                       [broj](Connection& c, const QString& t) { return PostojiBroj(c, t, broj); });
}

bool PostojiDokument(const vrk::ado::Recordset& rs, const QString& dokument)
{
    // Capturing by reference is enough, as onRecordset calls the lambda before it returns. The
    // empty field name asks for the table of the first field.
    return onRecordset(rs, QString(), true,
                       [&dokument](Connection& c, const QString& t) { return PostojiDokument(c, t, dokument); });
}

qint32 PrebrojDokumente(const vrk::ado::Recordset& rs, const QString& prefiks)
{
    return onRecordset(rs, QString(), qint32(0),
                       [&prefiks](Connection& c, const QString& t) { return PrebrojDokumente(c, t, prefiks); });
}

} // namespace MojModul
