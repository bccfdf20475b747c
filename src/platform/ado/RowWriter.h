#pragma once
// Writes rows of a recordset back to their base table: by key, with bound
// values, one row per statement, and each statement must touch exactly one
// row.  Before an update the changed columns are read again (locked on the
// server) and compared with the values the recordset read: a row changed or
// deleted by someone else since then is a conflict, not an overwrite.
// Table and column names come from the database's own description of the
// query, never from user text.

#include "platform/ado/RowStore.h"

#include <QtSql/QSqlQuery>
#include <vector>

namespace vrk::ado {
class Connection;
}

namespace vrk::ado::detail {

class RowWriter
{
public:
    RowWriter(Connection& connection, RowStore& store);

    // Finds the table's columns in the recordset and its key.  False with
    // the reason when there is no table to write to.
    bool prepare(const QString& table, RecordsetError& error);

    bool insertRow(qint32 row, std::vector<std::pair<int, QVariant>>& generated, RecordsetError& error);
    // A row another user changed since it was read is refused; `stored`,
    // when given, then gets the table's columns as they are stored now.
    bool updateRow(qint32 row, RecordsetError& error, std::vector<std::pair<int, QVariant>>* stored = nullptr);
    bool deleteRow(qint32 row, RecordsetError& error);
    // The table's columns of a changed row whose value differs from the one read.
    QStringList changedColumns(qint32 row) const;
    // Reads the row again by its key (through `command` when given, its '?'
    // bound to the key values and then to `extra`, or to a unique key's where the table has no
    // primary key); values by column.
    bool readRow(qint32 row, const QString& command, const QVariantList& extra,
                 std::vector<std::pair<int, QVariant>>& values, RecordsetError& error);
    // Whether readRow can bind `command`: its '?' take the key's values and
    // then `extra`, or, where they are more or fewer than the key's, each
    // placeholder before `extra` compares a column of the table by name
    // ("Nalog = ? AND RedBroj = ?") and takes that column's value; `by`
    // gets the columns bound.  False with the reason, and the command kept
    // for the process (RereadCheck.h), otherwise.
    bool rereadFits(const QString& command, const QVariantList& extra, RecordsetError& error,
                    std::vector<int>* by = nullptr) const;
    const QString& table() const { return m_table; }
    // Recordset columns that belong to the table (all others are joined,
    // looked up or computed by the recordset's query).
    const std::vector<int>& tableColumns() const { return m_columns; }

private:
    QString quoted(const QString& name) const;
    // WHERE text and values that pick out the row by its key (or, when the
    // recordset lacks the key, by all its values of the table).
    QString identity(qint32 row, bool useOriginal, QVariantList& params) const;
    // The table's columns the first `count` placeholders of `command` are
    // compared with, by name; empty when one of them is compared with none.
    std::vector<int> namedRereadColumns(const QString& command, int count) const;
    // Makes the named columns the key when all of them were read.
    bool findKey(const QStringList& names);
    // The columns of each unique index of the table.
    QList<QStringList> uniqueKeys();
    QVariant keyValue(qint32 row, int column, bool useOriginal) const;
    bool dbError(RecordsetError& error) const;
    bool run(const QString& sql, const QVariantList& params, RecordsetError& error);
    // An insert through m_insert: the statement is prepared once and run
    // again with new values while the text stays the same (the rows of a
    // batch mostly set the same columns).
    bool runInsert(const QString& sql, const QVariantList& params, RecordsetError& error);

    Connection& m_connection;
    RowStore& m_store;
    QString m_table;
    std::vector<int> m_columns;  // recordset columns that belong to the table
    std::vector<int> m_key;      // recordset columns of the table's primary key
    // The statement last run.  It lives as long as the writer, so that a
    // failed statement is released after the transaction has ended (the
    // server refuses to release it inside a failed transaction).
    QSqlQuery m_query;
    // The insert last prepared, and its text (empty when it is not ready to
    // run again); it lives as long as the writer for the same reason.
    QSqlQuery m_insert;
    QString m_insertSql;
};

} // namespace vrk::ado::detail
