/*
 * Writes changed rows of a RowStore to one database table and reads them back. Preparation must
 * succeed first: it picks the table, the store columns that belong to it and the key that tells
 * its rows apart, and the insert, update, delete and reread code builds its SQL from that choice.
 * Without a usable key, a row is recognised by the values of its comparable columns. Values the
 * database returns are handed to the caller as pairs of store column and value, and pending
 * changes are neither applied nor cleared here. Failures come back as false with the error filled
 * in.
 */
#include "platform/ado/RowWriter.h"
#include "platform/ado/StatementWatch.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RereadCheck.h"
#include "platform/ado/ResultSchema.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::ado::detail {

namespace {

// Two values of a column are the same when they read back the same; text is
// compared exactly here (a change of letter case is a change).
bool sameValue(const Column& like, const QVariant& fromDb, const QVariant& known)
{
    // Cell 0 gets the database value and cell 1 the known one, so both pass through the column's
    // own conversions before they are compared. The column is made wide so that 64-bit numbers
    // fit.
    Column tmp(like.kind(), true);
    tmp.appendFromDb(fromDb);
    tmp.appendNull();
    tmp.setValue(1, known);
    // Null equals null, while null against a value is a difference. A known value that cannot be
    // converted leaves its cell null and counts as null here.
    if (tmp.isNull(0) || tmp.isNull(1)) return tmp.isNull(0) == tmp.isNull(1);
    // compare() ignores letter case, so text needs its own test: "Abc" and "ABC" must count as
    // different.
    if (like.kind() == ValueKind::Text) return tmp.textAt(0) == tmp.textAt(1);
    return tmp.compare(0, 1) == 0;
}

// For conflicts found by counting or comparing rows. The database reported no error of its own, so
// the SQL state stays empty.
RecordsetError conflict(const QString& text)
{
    return {ErrRowNotLocated, text, QString()};
}

} // namespace

RowWriter::RowWriter(Connection& connection, RowStore& store) : m_connection(connection), m_store(store) {}

// Makes an SQL identifier by doubling inner quotes: a"b becomes "a""b". PostgreSQL matches quoted
// names with their letter case, so callers pass names as the database spells them.
QString RowWriter::quoted(const QString& name) const
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Chooses the columns and the key for one table. It can be called again for another table; the key
// columns found are also marked in the store's field attributes.
bool RowWriter::prepare(const QString& table, RecordsetError& error)
{
    // Cleared before anything can fail, so an unsuccessful call does not leave the columns or key
    // of an earlier table in use.
    m_columns.clear();
    m_key.clear();
    m_table.clear();
    for (int c = 0; c < m_store.fieldCount(); ++c) {
        const FieldInfo& f = m_store.fields[size_t(c)];
        // Computed columns have no base table and columns of joined tables name another one;
        // neither may be written. An empty table name matches nothing and ends in the error below.
        if (f.baseTable.isEmpty() || f.baseColumn.isEmpty() || table.isEmpty()) continue;
        if (f.baseTable.compare(table, Qt::CaseInsensitive) != 0) continue;
        // The spelling comes from the field, not from the caller, because the comparison above
        // ignores case and quoted() does not.
        if (m_table.isEmpty()) m_table = f.baseTable;
        m_columns.push_back(c);
    }
    if (m_columns.empty()) {
        error = {ErrNoBaseTable,
                 table.isEmpty() ? QStringLiteral("Nije poznato u koju tabelu se upisuju izmene.")
                                 : QStringLiteral("Skup zapisa nema kolona tabele \"%1\".").arg(table),
                 QString()};
        return false;
    }
    // For a table without a primary key the name list stays empty, which findKey treats as not
    // found.
    const QSqlIndex pk = m_connection.primaryIndex(m_table);
    QStringList keyNames;
    for (int i = 0; i < pk.count(); ++i) keyNames << pk.fieldName(i);
    if (!findKey(keyNames)) {
        // A table without a primary key is identified by a unique key whose
        // columns were all read (lines keyed by document and number), so that
        // a row added here can be read back and changed later.
        for (const QStringList& unique : uniqueKeys())
            if (findKey(unique)) break;
    }
    // The flag is only added. With no key found the loop does nothing, and identity() falls back
    // to comparing the columns.
    for (int c : m_key) m_store.fields[size_t(c)].attributes |= FieldKeyColumn;
    return true;
}

// Takes a key only as a whole: one missing column empties m_key. The columns are stored in the
// order of the names, not of the recordset, because readRow binds them to a command's placeholders
// by position. Names found at columns 4 and 2 give the key {4, 2}.
bool RowWriter::findKey(const QStringList& names)
{
    m_key.clear();
    for (const QString& name : names) {
        int found = -1;
        // The search does not stop at a match, so when a base column was read twice its last
        // occurrence is used.
        for (int c : m_columns)
            if (m_store.fields[size_t(c)].baseColumn.compare(name, Qt::CaseInsensitive) == 0) found = c;
        if (found < 0) {
            // The key is not among the columns read: identify rows by all of them.
            m_key.clear();
            return false;
        }
        m_key.push_back(found);
    }
    return !m_key.empty();
}

// Lists the columns of each unique index of the table, one list per index. The result only offers
// substitutes for a primary key, so a failed query gives fewer keys rather than an error, and
// dialects other than the two handled here give none.
QList<QStringList> RowWriter::uniqueKeys()
{
    QList<QStringList> keys;
    QSqlQuery q;
    if (m_connection.dialect() == Dialect::Sqlite) {
        if (!m_connection.select(q, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(m_table)))) {
            // The failure is dropped from the connection because dbError() reports the first error
            // in its list, which should belong to the save itself.
            m_connection.clearErrors();
            return keys;
        }
        QStringList names;
        while (q.next()) {
            const QSqlRecord r = q.record();
            // A partial index guarantees uniqueness only among the rows that meet its condition,
            // so it cannot identify an arbitrary row.
            const bool partial = r.indexOf(QStringLiteral("partial")) >= 0 && q.value(QStringLiteral("partial")).toInt() != 0;
            if (q.value(QStringLiteral("unique")).toInt() != 0 && !partial) names << q.value(QStringLiteral("name")).toString();
        }
        // The index names were collected first because the same query object is used again for
        // each index below.
        q.finish();
        for (const QString& index : names) {
            QStringList columns;
            // SQLite gives no name for an indexed expression. It becomes an empty string here,
            // which matches no base column, so findKey rejects that index.
            if (m_connection.select(q, QStringLiteral("PRAGMA index_info(%1)").arg(quoted(index))))
                while (q.next()) columns << q.value(QStringLiteral("name")).toString();
            else
                m_connection.clearErrors();
            q.finish();
            if (!columns.isEmpty()) keys << columns;
        }
    } else if (m_connection.dialect() == Dialect::Postgres) {
        if (!m_connection.select(q,
                                 QStringLiteral("SELECT i.indexrelid, a.attname FROM pg_index i "
                                                "JOIN pg_class c ON c.oid = i.indrelid "
                                                "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY(i.indkey) "
                                                "WHERE c.relname = lower(?) AND i.indisunique AND i.indpred IS NULL "
                                                "AND pg_table_is_visible(c.oid) ORDER BY i.indexrelid"),
                                 {m_table})) {
            m_connection.clearErrors();
            return keys;
        }
        QVariant current;
        while (q.next()) {
            // Rows come sorted by index id, so a change of id starts a new list. Ids 7, 7, 9 with
            // columns A, B, C give {A, B} and {C}; without the sorting one index could be split
            // into several keys.
            if (keys.isEmpty() || q.value(0) != current) keys << QStringList();
            current = q.value(0);
            keys.last() << q.value(1).toString();
        }
        q.finish();
    }
    return keys;
}

// A row whose key was edited still has the old key in the database, so the value as read is used
// when asked for. Rows without pending changes, and new rows with no original values, use the
// current value.
QVariant RowWriter::keyValue(qint32 row, int column, bool useOriginal) const
{
    if (useOriginal) {
        const auto it = m_store.pending.find(row);
        if (it != m_store.pending.end() && !it->second.original.empty()) return it->second.original[size_t(column)];
    }
    return m_store.value(row, column);
}

// Builds the WHERE condition for one row and appends its values to params in the order of the
// question marks. A key of 12 and null gives "A" = ? AND "B" IS NULL with the single parameter 12.
QString RowWriter::identity(qint32 row, bool useOriginal, QVariantList& params) const
{
    const bool sqlite = m_connection.dialect() == Dialect::Sqlite;
    QStringList parts;
    const std::vector<int>& columns = m_key.empty() ? m_columns : m_key;
    for (int c : columns) {
        const FieldInfo& f = m_store.fields[size_t(c)];
        // Only the fallback without a key leaves out binary, variant and long columns; a key
        // column is compared whatever its kind.
        if (m_key.empty() && (f.kind == ValueKind::Bytes || f.kind == ValueKind::Variant || (f.attributes & FieldLong)))
            continue;
        const QVariant v = keyValue(row, c, useOriginal);
        const QString col = quoted(f.baseColumn);
        // In SQL a comparison with NULL is never true, so null needs its own test and adds no
        // parameter.
        if (!v.isValid() || v.isNull()) {
            parts << col + QStringLiteral(" IS NULL");
            continue;
        }
        // SQLite keeps money as REAL and dates as text that may lack the
        // time: compare them in the form we write.  Money is read back
        // rounded half to even, so the stored value is rounded the same way.
        if (sqlite && f.kind == ValueKind::Money) parts << QStringLiteral("round_he(%1, 4) = ?").arg(col);
        else if (sqlite && (f.kind == ValueKind::Date || f.kind == ValueKind::DateTime))
            parts << QStringLiteral("datetime(%1) = ?").arg(col);
        else if (sqlite && f.kind == ValueKind::Bool) parts << QStringLiteral("(%1 <> 0) = ?").arg(col);
        else parts << col + QStringLiteral(" = ?");
        params << v;
    }
    return parts.join(QStringLiteral(" AND "));
}

// Reports the first error held by the connection. It always returns false so that a failing method
// can end with this call.
bool RowWriter::dbError(RecordsetError& error) const
{
    const auto& errs = m_connection.errors();
    error.number = ErrDatabase;
    error.description = errs.isEmpty() ? QStringLiteral("Greška baze podataka.") : errs.first().description;
    error.sqlState = errs.isEmpty() ? QString() : errs.first().sqlState;
    return false;
}

// Everything except inserts shares m_query, so a result must be read to its end before the next
// call replaces it.
bool RowWriter::run(const QString& sql, const QVariantList& params, RecordsetError& error)
{
    return m_connection.select(m_query, sql, params) || dbError(error);
}

// Keeps the last insert prepared, since rows with the same assigned columns produce the same SQL
// and need only new values. m_insertSql names the statement ready in m_insert; empty means none
// can be reused.
bool RowWriter::runInsert(const QString& sql, const QVariantList& params, RecordsetError& error)
{
    if (sql != m_insertSql || params.isEmpty() || !m_connection.isOpen()) {
        // Forgotten before the attempt, so a failed statement is not taken for a prepared one next
        // time. Statements without parameters are not remembered and go through select() each
        // time.
        m_insertSql.clear();
        if (!m_connection.select(m_insert, sql, params))
            return dbError(error);
        if (!params.isEmpty())
            m_insertSql = sql;
        return true;
    }
    m_connection.clearErrors();
    // The insert sent again is a change like any other: outside a
    // transaction it is refused under a lost session lock, and it waits for
    // an earlier save whose answer was lost to be settled.
    if (!m_connection.mayChangeOutsideTransaction(sql)) {
        m_insertSql.clear();
        return dbError(error);
    }
    // This path bypasses select(), so each value is converted to its database form here.
    for (qsizetype i = 0; i < params.size(); ++i)
        m_insert.bindValue(int(i), m_connection.toDbValue(params[i]));
    // Taken before the statement runs, because the error of a failed run is judged together with
    // this watch.
    const auto watch = m_connection.watchWait();
    if (m_insert.exec())
        return true;
    m_connection.addStatementError(
        detail::lostIfGivenUp(AdoError::fromSqlError(m_insert.lastError(), m_connection.dialect()), watch));
    // After a failure the statement is not reused; the next insert is prepared again.
    m_insertSql.clear();
    return dbError(error);
}

// Sends only the columns assigned in the row, so the database fills the others with their
// defaults. With nothing assigned it inserts DEFAULT VALUES. The stored values come back in
// generated, which stays empty if the statement returns no row.
bool RowWriter::insertRow(qint32 row, std::vector<std::pair<int, QVariant>>& generated, RecordsetError& error)
{
    generated.clear();
    const auto it = m_store.pending.find(row);
    QStringList names, marks;
    QVariantList params;
    for (int c : m_columns) {
        if (it == m_store.pending.end() || !it->second.changed[size_t(c)]) continue;
        names << quoted(m_store.fields[size_t(c)].baseColumn);
        marks << QStringLiteral("?");
        params << m_store.value(row, c);
    }
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The whole row as the database stored it: the key it gave (a counter)
    // so that the row can be found again, and every default, so that the
    // next change of the row compares with what is really there.
    QStringList stored;
    for (int c : m_columns) stored << quoted(m_store.fields[size_t(c)].baseColumn);
    sql += QStringLiteral(" RETURNING ") + stored.join(QStringLiteral(", "));
    if (!runInsert(sql, params, error)) return false;
    // Result position k belongs to m_columns[k] because the RETURNING list was built in that same
    // order.
    if (m_insert.next())
        for (size_t k = 0; k < m_columns.size(); ++k) generated.emplace_back(m_columns[k], m_insert.value(int(k)));
    // Ends the result set so that the kept statement can be executed again for the next row.
    m_insert.finish();
    return true;
}

// Names the columns whose value really differs from the one read, without asking the database. The
// changed flags mark assignments only: a value set from 5 to 7 and back to 5 is flagged but not
// listed. New rows give an empty list.
QStringList RowWriter::changedColumns(qint32 row) const
{
    QStringList names;
    const auto it = m_store.pending.find(row);
    if (it == m_store.pending.end()) return names;
    const PendingRow& p = it->second;
    if (p.original.empty()) return names;
    for (int c : m_columns) {
        if (!p.changed[size_t(c)]) continue;
        const Column& like = m_store.columns[size_t(c)];
        // Same comparison as sameValue(): both values pass through one wide column, nulls equal
        // each other, and text is compared with its letter case.
        Column both(like.kind(), true);
        both.appendNull();
        both.appendNull();
        both.setValue(0, like.value(row));
        both.setValue(1, p.original[size_t(c)]);
        const bool same = both.isNull(0) || both.isNull(1) ? both.isNull(0) == both.isNull(1)
                          : like.kind() == ValueKind::Text ? both.textAt(0) == both.textAt(1)
                                                           : both.compare(0, 1) == 0;
        if (!same) names << m_store.fields[size_t(c)].baseColumn;
    }
    return names;
}

// Reads the row first and writes it only if the columns to be changed still hold the values
// originally read. The row must have those original values, as they are indexed directly. When
// they differ and stored is given, it receives the row as the database has it now.
bool RowWriter::updateRow(qint32 row, RecordsetError& error, std::vector<std::pair<int, QVariant>>* stored)
{
    if (stored) stored->clear();
    const auto it = m_store.pending.find(row);
    if (it == m_store.pending.end()) return true;
    const PendingRow& p = it->second;
    std::vector<int> changed;
    for (int c : m_columns)
        if (p.changed[size_t(c)]) changed.push_back(c);
    if (changed.empty()) return true;

    QVariantList where;
    // The original key is used because the database still knows the row by it. The condition and
    // its values serve both the check and the update.
    const QString cond = identity(row, true, where);
    // The changed columns first, compared with what was read; then the
    // table's other columns, so that a row found changed is known as it
    // is stored now.
    std::vector<int> read = changed;
    // Changed columns stay in front so their result positions match the comparison loop. With
    // table columns {1, 3, 5} and only 3 changed, the order read is {3, 1, 5}.
    if (stored)
        for (int c : m_columns)
            if (!p.changed[size_t(c)]) read.push_back(c);
    QStringList names;
    for (int c : read) names << quoted(m_store.fields[size_t(c)].baseColumn);
    QString check = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(names.join(QStringLiteral(", ")), quoted(m_table), cond);
    // Locks the row until the transaction ends, so that within one nobody can change it between
    // this check and the update.
    if (m_connection.dialect() == Dialect::Postgres) check += QStringLiteral(" FOR UPDATE");
    if (!run(check, where, error)) return false;
    int found = 0;
    bool same = true;
    std::vector<std::pair<int, QVariant>> now;
    while (m_query.next()) {
        ++found;
        // Only columns about to be overwritten are compared. With a key, another user's change to
        // a different column is no conflict and is left intact by the update.
        for (size_t i = 0; i < changed.size(); ++i) {
            const int c = changed[i];
            if (!sameValue(m_store.columns[size_t(c)], m_query.value(int(i)), p.original[size_t(c)])) same = false;
        }
        if (stored && found == 1)
            for (size_t i = 0; i < read.size(); ++i) now.emplace_back(read[i], m_query.value(int(i)));
    }
    // The update below runs on the same query object, so the check's result is closed first.
    m_query.finish();
    if (found == 0) {
        error = conflict(QStringLiteral("Zapis koji menjate više ne postoji u tabeli %1: obrisan je ili mu je "
                                        "promenjen ključ u međuvremenu.").arg(m_table));
        return false;
    }
    // More than one match can occur when rows are identified without a key, and updating would
    // then change all of them.
    if (found > 1) {
        error = conflict(QStringLiteral("Zapis u tabeli %1 se ne može jednoznačno pronaći.").arg(m_table));
        return false;
    }
    if (!same) {
        error = conflict(QStringLiteral("Zapis u tabeli %1 je u međuvremenu izmenio drugi korisnik.").arg(m_table));
        if (stored) *stored = std::move(now);
        return false;
    }

    QStringList sets;
    QVariantList params;
    for (int c : changed) {
        sets << quoted(m_store.fields[size_t(c)].baseColumn) + QStringLiteral(" = ?");
        params << m_store.value(row, c);
    }
    // Parameters are bound by position: the SET values come first, then those of the WHERE
    // condition, as in the SQL text.
    params << where;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoted(m_table), sets.join(QStringLiteral(", ")), cond);
    if (!run(sql, params, error)) return false;
    const qint64 affected = m_query.numRowsAffected();
    if (affected != 1) {
        error = conflict(QStringLiteral("Izmena je zahvatila %1 redova tabele %2 umesto jednog.").arg(affected).arg(m_table));
        return false;
    }
    return true;
}

// Deletes by the original identity without comparing other values first, so with a key, changes
// others made to the remaining columns do not stop it. Without a key those changes make the
// condition miss the row, which is reported as a conflict.
bool RowWriter::deleteRow(qint32 row, RecordsetError& error)
{
    QVariantList params;
    const QString cond = identity(row, true, params);
    if (!run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), cond), params, error)) return false;
    const qint64 affected = m_query.numRowsAffected();
    if (affected == 0) {
        error = conflict(QStringLiteral("Zapis koji brišete više ne postoji u tabeli %1.").arg(m_table));
        return false;
    }
    // The statement has already run at this point; returning false does not bring the extra rows
    // back.
    if (affected != 1) {
        error = conflict(QStringLiteral("Brisanje je zahvatilo %1 redova tabele %2 umesto jednog.").arg(affected).arg(m_table));
        return false;
    }
    return true;
}

// Finds which table column each of the first count placeholders is compared with. For Prom.Nalog =
// ? AND "RedBroj" = ? it returns the columns of Nalog and RedBroj, in that order. The result is
// empty if even one of them cannot be matched.
std::vector<int> RowWriter::namedRereadColumns(const QString& command, int count) const
{
    // Each placeholder marked by its number, then the column each is
    // compared with ("Prom.Nalog = ?", "\"RedBroj\" = ?").
    const QString marked = replacePlaceholders(command, [](int n) { return QStringLiteral("\x01%1\x01").arg(n); });
    // Accepts only a name, perhaps with its closing quote, directly before the equals sign. Other
    // operators and reversed comparisons such as ? = Nalog do not match.
    static const QRegularExpression compared(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\"?\\s*=\\s*\x01(\\d+)\x01"));
    std::vector<int> by(size_t(std::max(0, count)), -1);
    for (auto it = compared.globalMatch(marked); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.captured(2).toInt();
        // Placeholders numbered from count upwards belong to the caller's extra values, not to the
        // row.
        if (n < 0 || n >= count) continue;
        for (int c : m_columns)
            if (m_store.fields[size_t(c)].baseColumn.compare(m.captured(1), Qt::CaseInsensitive) == 0) by[size_t(n)] = c;
    }
    for (int c : by)
        if (c < 0) return {};
    return by;
}

// Checks a reread command's placeholder count before it is sent, and tells through by which
// columns to bind. With an empty command or no key it returns true and leaves by untouched;
// readRow deals with both cases itself.
bool RowWriter::rereadFits(const QString& command, const QVariantList& extra, RecordsetError& error,
                           std::vector<int>* by) const
{
    if (command.isEmpty() || m_key.empty()) return true;
    int placeholders = 0;
    // The replaced text is thrown away; the call serves only to count placeholders.
    replacePlaceholders(command, [&placeholders](int) {
        ++placeholders;
        return QString();
    });
    // A two-column key and one extra value need three placeholders, and such a command is bound by
    // the key in its order.
    const int bound = int(m_key.size() + size_t(extra.size()));
    if (placeholders == bound) {
        if (by) *by = m_key;
        return true;
    }
    // The key the writer picks can differ between the databases (the
    // embedded one keys the ledger's lines by their row number): a command
    // that compares its values with the table's columns by name is bound
    // by those columns.
    if (placeholders > extra.size()) {
        // The extra values take the last places, so the rest must name columns. With three
        // placeholders, one extra value and a one-column key, the first two are looked up by name.
        const std::vector<int> named = namedRereadColumns(command, placeholders - int(extra.size()));
        if (!named.empty()) {
            if (by) *by = named;
            return true;
        }
    }
    QStringList key;
    for (int c : m_key) key << m_store.fields[size_t(c)].baseColumn;
    keepRereadCommandThatDoesNotFit(QStringLiteral("%1: %2 (%3 parametara, ključ %4%5)")
                                        .arg(m_table, command.simplified())
                                        .arg(placeholders)
                                        .arg(key.join(QStringLiteral(", ")),
                                             extra.isEmpty() ? QString()
                                                             : QStringLiteral(" i %1 dodatnih vrednosti").arg(extra.size())));
    error = {ErrInvalidArgument,
             QStringLiteral("Zapis tabele %1 ne može ponovo da se pročita: naredba za ponovno čitanje ima %2 parametara, "
                            "a zapis se prepoznaje po %3 vrednosti (%4).")
                 .arg(m_table)
                 .arg(placeholders)
                 .arg(bound)
                 .arg(key.join(QStringLiteral(", "))),
             QString()};
    return false;
}

// Reads one row through the given command or, if that is empty, through a SELECT of the table's
// columns. The values are returned without being put into the store, and only the first result row
// is used.
bool RowWriter::readRow(qint32 row, const QString& command, const QVariantList& extra,
                        std::vector<std::pair<int, QVariant>>& values,
                        RecordsetError& error)
{
    values.clear();
    QSqlQuery& q = m_query;
    if (!command.isEmpty()) {
        if (m_key.empty()) {
            error = {ErrNoBaseTable, QStringLiteral("Tabela %1 nema ključ u skupu zapisa.").arg(m_table), QString()};
            return false;
        }
        // A command written for another key is never sent: it cannot
        // read the row, and the server would refuse it as sent.
        std::vector<int> by;
        if (!rereadFits(command, extra, error, &by)) return false;
        QVariantList params;
        // Current values are bound, not the original ones, so a row whose key was changed and
        // written is found under its new key.
        for (int c : by) params << m_store.value(row, c);
        // Extra values follow the row's own, the order rereadFits assumed when it counted.
        params << extra;
        if (!run(command, params, error)) return false;
    } else {
        QVariantList params;
        const QString cond = identity(row, false, params);
        QStringList names;
        for (int c : m_columns) names << quoted(m_store.fields[size_t(c)].baseColumn);
        if (!run(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(names.join(QStringLiteral(", ")), quoted(m_table), cond),
                 params, error))
            return false;
    }
    if (!q.next()) {
        error = conflict(QStringLiteral("Zapis više ne postoji u tabeli %1.").arg(m_table));
        return false;
    }
    const QSqlRecord rec = q.record();
    // A name the result repeats (a joined column beside the table's own of
    // the same name) goes to the store's column of the same rank, so the
    // table's copy never overwrites the joined value before it.
    QHash<QString, int> rank;
    for (int i = 0; i < rec.count(); ++i) {
        // The built SELECT lists m_columns in order, so position gives the column. A given command
        // may return anything in any order and is matched by name below.
        int c = command.isEmpty() ? m_columns[size_t(i)] : -1;
        if (!command.isEmpty()) {
            const QString name = rec.fieldName(i).toCaseFolded();
            int skip = rank[name]++;
            // skip goes down only at fields with the same name. If fields 2 and 7 share a name,
            // its first occurrence in the result goes to 2 and its second to 7.
            for (int k = 0; k < int(m_store.fields.size()); ++k)
                if (m_store.fields[size_t(k)].name.toCaseFolded() == name && skip-- == 0) {
                    c = k;
                    break;
                }
        }
        // Result columns with no matching field left in the store are dropped.
        if (c >= 0) values.emplace_back(c, q.value(i));
    }
    q.finish();
    return true;
}

} // namespace vrk::ado::detail
