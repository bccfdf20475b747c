#pragma once
// Tables shipped between offices' databases as files: one table per file
// in the persisted-XML rowset format, named folder + table + ".xml".
//
// A received file is untrusted: every value reaches the database bound, a
// value that does not fit its column (a number that is no number, a text
// longer than the column) makes its row an error, and rows that collide
// with keys already there are counted as duplicates.  Either way the copy
// goes on with the next row.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::ado {
class Connection;
class XmlRowset;
}

namespace ModSQLBuild {

// Report lines of the table copies of the run; the copy appends one line
// per table and never clears it.  A caller that wants the report clears it
// before a batch and shows it afterwards.
QString& TekstPrenosa();

// Copies the rows of the table's file into the same table (none: the
// working connection, handed back in the argument), in one transaction:
// committed when at least one row was inserted, else rolled back.  Yes when
// a row was inserted or the file holds none.  "Knjizeno" always arrives as
// 0, "Protokol" as 0 except in the goods-ledger tables (Robno...).  An
// empty folder means the default transfer folder.  greske, when given,
// receives the number of rows that could not be inserted for another
// reason than a key already there (-1 when the copy did not start), for a
// caller that wants all or nothing; odbijen, when given, the table, row and
// reason of the first row refused for such a reason (or why the file could
// not be read), so that the user can be told what to mend.
bool UveziTabeluIzXml(const QString& tabela, const QString& folder, vrk::ado::Connection*& konekcija,
                      qint64* greske = nullptr, QString* odbijen = nullptr);
bool UveziTabeluIzXml(const QString& tabela, const QString& folder = QString());
// The same copy of rows already read from such a file (a caller that
// checked or changed them in memory first).
bool UveziRedove(const QString& tabela, const vrk::ado::XmlRowset& redovi, vrk::ado::Connection*& konekcija,
                 qint64* greske = nullptr, QString* odbijen = nullptr);

} // namespace ModSQLBuild

namespace vrk::db {

// The file of a table in a folder (empty: the default transfer folder).
// An existing file whose name differs only in letter case is found too.
QString transferFilePath(const QString& folder, const QString& table);

// Writes all rows of the table to its file in the folder (empty: the
// default transfer folder), replacing an older file; the folder is made
// when missing.  False with the reason in *why.
bool IzveziTabeluUXml(ado::Connection& connection, const QString& table, const QString& folder,
                      QString* why = nullptr);
// Writes the rows of a query (values bound) to the file of the table in the
// folder, the same way; fields of the table that the database numbers
// itself are marked so, and the receiving side leaves them to its own.
bool IzveziUpitUXml(ado::Connection& connection, const QString& sql, const QVariantList& params,
                    const QString& table, const QString& folder, QString* why = nullptr);

} // namespace vrk::db
