/*
 * Hands out counter numbers in a read mode and a write mode, inside a transaction that first takes
 * the numbering lock. One function works on a column of the single Autoincrement row, the other on
 * the Autoinc row of a table; both create a missing row and start from the stored value plus one.
 * A failed step ends the transaction and answers 0, and a counter number is returned only after
 * the commit has succeeded. The overloads with a unique_ptr resolve the connection first.
 */
#include "db/Counters.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Savepoint.h"
#include "db/SqlNames.h"
#include "db/WorkingConnection.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace {

using vrk::ado::Connection;

constexpr qint32 kNoKey = -1000;

qint32 noNumber(vrk::ado::Transaction& t, Connection& c)
{
    vrk::db::endWithoutNumber(t, c);
    return 0;
}
// Written quoted: SQLite reserves the word.
const QString kAutoincrement = QStringLiteral("\"autoincrement\"");

// The column as the catalog spells it, empty when the table has none.
QString catalogColumn(Connection& c, const QString& table, const QString& column)
{
    // A column name cannot be bound as a parameter, so the caller's text is only compared, and the
    // catalog's spelling is what goes into the SQL. An unknown name gives an empty text, which the
    // callers treat as a failure.
    const QStringList columns = vrk::db::catalogColumns(c, table);
    for (const QString& name : columns)
        if (name.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

// A counter value that fits the 32-bit numbers callers keep.
bool fitsNumber(const QVariant& v, qint64& out)
{
    bool ok = true;
    // Null counts as 0. The upper bound is exclusive so that the stored value plus one still fits:
    // 2147483646 is accepted and gives 2147483647, while 2147483647 itself is refused.
    out = v.isNull() ? 0 : v.toLongLong(&ok);
    return ok && out >= 0 && out < std::numeric_limits<qint32>::max();
}

} // namespace

namespace MojModul {

qint32 DajBrojacAutoincrement(const QString& kolona, Connection& konekcija, bool upis, qint32 broj)
{
    vrk::ado::Transaction t(konekcija);
    if (!t.isActive() || !vrk::db::lockNumbering(konekcija))
        return noNumber(t, konekcija);
    const QString column = vrk::db::quoteName(catalogColumn(konekcija, QStringLiteral("Autoincrement"), kolona),
                                              konekcija.dialect());
    if (column.isEmpty())
        return noNumber(t, konekcija);
    QSqlQuery q;
    if (!konekcija.select(q, QStringLiteral("SELECT %1 FROM %2").arg(column, kAutoincrement)))
        return noNumber(t, konekcija);
    qint64 stored = 0;
    if (!q.next()) {
        // Replacing the query lets go of its result set before the same table is written to.
        q = QSqlQuery();
        if (!konekcija.execute(QStringLiteral("INSERT INTO %1 (Racun, Izlaz, Protokol) VALUES (0, 0, 0)")
                                   .arg(kAutoincrement)))
            return noNumber(t, konekcija);
        // Read mode proposes 1 and leaves the new row as it is.  Write mode
        // goes on and stores the number, or a second caller would be handed
        // the same 1.
        if (!upis)
            return t.commit() ? 1 : 0;
    } else if (!fitsNumber(q.value(0), stored)) {
        return noNumber(t, konekcija);
    }
    q = QSqlQuery();
    // A row inserted just above leaves stored at 0, so write mode arrives here with 1.
    qint32 n = qint32(stored + 1);
    if (upis) {
        // A positive broj is stored as given, without comparing it with the stored value, so the
        // counter can also be set back this way.
        if (broj > 0)
            n = broj;
        // No WHERE is needed, since the table holds a single row.
        if (!konekcija.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(kAutoincrement, column), {n}))
            return noNumber(t, konekcija);
        return t.commit() ? n : 0;
    }
    if (kolona.trimmed().compare(QLatin1String("Protokol"), Qt::CaseInsensitive) == 0
        && PostojiProtokol(n, &konekcija)) {
        n = MaxProtokol(&konekcija);
        if (n == kNoKey)
            return kNoKey;
        // Storing one less makes the next read propose the same key again: if MaxProtokol gives
        // 58, the counter becomes 57 and the next proposal is 58.
        if (!konekcija.execute(QStringLiteral("UPDATE %1 SET Protokol = ?").arg(kAutoincrement), {n - 1}))
            return noNumber(t, konekcija);
    }
    return t.commit() ? n : 0;
}

qint32 DajBrojacAutoincrement(const QString& kolona, std::unique_ptr<Connection>& konekcija, bool upis, qint32 broj)
{
    Connection* c = vrk::db::connectionFor(konekcija);
    return c ? DajBrojacAutoincrement(kolona, *c, upis, broj) : 0;
}

qint32 DajBrojacTabele(const QString& tabela, Connection& konekcija, bool upis, qint32& broj, const QString& kolona)
{
    vrk::ado::Transaction t(konekcija);
    if (!t.isActive() || !vrk::db::lockNumbering(konekcija))
        return noNumber(t, konekcija);
    const QString table = vrk::db::checkedTable(konekcija, tabela);
    if (table.isEmpty())
        return noNumber(t, konekcija);
    // The trimmed name as passed is the key of the Autoinc row; the checked form in table is used
    // only where the name stands in the SQL text.
    const QString name = tabela.trimmed();
    QSqlQuery q;
    if (!konekcija.select(q, QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = ?"), {name}))
        return noNumber(t, konekcija);
    qint64 stored = 0;
    if (q.next()) {
        if (!fitsNumber(q.value(0), stored))
            return noNumber(t, konekcija);
        q = QSqlQuery();
    } else {
        q = QSqlQuery();
        // A table without Broj starts at 0.  The probe may fail, so it runs
        // apart from the rest of the transaction.
        QVariant highest;
        {
            vrk::db::Savepoint probe(konekcija);
            highest = konekcija.scalar(QStringLiteral("SELECT MAX(Broj) FROM %1").arg(table));
            if (highest.isValid())
                probe.release();
        }
        // An empty table, a failed probe and a highest value that is no usable number all start
        // the counter at 0.
        if (!highest.isValid() || !fitsNumber(highest, stored))
            stored = 0;
        broj = qint32(stored);
        if (!konekcija.execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES (?, ?)"),
                               {name, qint32(stored)}))
            return noNumber(t, konekcija);
    }
    qint32 i = qint32(stored + 1);
    if (upis) {
        if (broj > 0)
            i = broj;
        if (!konekcija.execute(QStringLiteral("UPDATE Autoinc SET Brojac = ? WHERE Tabela = ?"), {i, name}))
            return noNumber(t, konekcija);
        return t.commit() ? i : 0;
    }
    if (!kolona.trimmed().isEmpty()) {
        const QString column = vrk::db::quoteName(catalogColumn(konekcija, name, kolona), konekcija.dialect());
        if (column.isEmpty())
            return noNumber(t, konekcija);
        // The name is put into the text twice through %1, while the number stays a bound
        // parameter, so the same text serves each round.
        const QString probe = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, table);
        // Steps up from the proposal until no row holds the number. If 12 and 13 are taken and 12
        // was proposed, the answer is 14 and broj is 14 as well; if the proposal is free at once,
        // this loop leaves broj alone.
        for (;;) {
            if (!konekcija.select(q, probe, {i}))
                return noNumber(t, konekcija);
            if (!q.next())
                break;
            // Tested before the increment, because stepping past the largest qint32 would
            // overflow.
            if (i == std::numeric_limits<qint32>::max())
                return noNumber(t, konekcija);
            broj = ++i;
        }
        q = QSqlQuery();
    }
    // Read mode commits too: the proposal is not stored, but a counter row inserted above has to
    // stay.
    return t.commit() ? i : 0;
}

qint32 DajBrojacTabele(const QString& tabela, std::unique_ptr<Connection>& konekcija, bool upis, qint32& broj,
                       const QString& kolona)
{
    Connection* c = vrk::db::connectionFor(konekcija);
    // Without a connection the answer is 0 and broj is left untouched.
    return c ? DajBrojacTabele(tabela, *c, upis, broj, kolona) : 0;
}

} // namespace MojModul
