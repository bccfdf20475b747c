#pragma once
// Tables shipped between offices' databases as files: one table per file
// in the persisted-XML rowset format, named folder + table + ".xml".
//
// A received file is untrusted: every value reaches the database bound,
// and a file goes in whole or not at all.  Every row is read as its
// columns take it before anything is written: a value that does not fit
// (a number that is no number, a text longer than the column, nothing in a
// column that must hold a value) refuses the file, and so does a row the
// database refuses for another reason than a key already there.  Rows that
// collide with keys already there are skipped and counted as duplicates.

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
// committed when at least one row was inserted and every other row was a
// duplicate, else rolled back (inside a caller's transaction only this
// table's rows are undone, and the caller's work goes on).  Yes when rows
// were inserted that way or the file holds none.  "Knjizeno" always arrives as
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
// The check the copy makes first, alone: every row read as the table on
// the connection takes it, nothing written.  False with the table, the
// first row that does not fit and its value in *odbijen, for a reader that
// must refuse a file before it deletes what the file replaces.
bool ProveriRedove(const QString& tabela, const vrk::ado::XmlRowset& redovi, vrk::ado::Connection& konekcija,
                   QString* odbijen = nullptr);

} // namespace ModSQLBuild

namespace vrk::db {

// Reads a table's file whole; false with the file named and, for a file
// that is no well-formed rowset, the line where it went wrong, in the form
// "Fajl … nije ispravan (red N): …".
bool procitajFajlTabele(const QString& putanja, ado::XmlRowset& redovi, QString* why = nullptr);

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
