#pragma once
// Yes/no tests every feature builds on: does a table, view, procedure or
// field exist, does a file or folder exist.  None of them raises or reports:
// a failure of any kind answers no.  Names are compared without regard to
// case, as the original databases compared them.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QSqlRecord;

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace MojModul {

// The embedded and server databases hold no stored procedures of ours: their
// routines run in C++ (vrk::ado::ProcedureRegistry), so a routine exists when
// it is registered there, and a caller that finds none takes its own SQL path.
bool PostojiProcedura(const QString& ime, vrk::ado::Connection* konekcija = nullptr);
// A view of that name in the working database (conBaza).
bool PostojiView(const QString& ime);
// A table or view of that name on the connection (none: the working one).
bool PostojiTabela(const QString& ime, vrk::ado::Connection* konekcija = nullptr);
// A field of that name among the record's (or the listed) fields.
bool PostojiPolje(const QSqlRecord& zapis, const QString& imePolja);
bool PostojiPolje(const QStringList& polja, const QString& imePolja);
// No for no recordset or a closed one.
bool PostojiPolje(const vrk::ado::Recordset* skup, const QString& imePolja);
// A normal file (not hidden) matches the path; "*" and "?" in the last part
// work as in a directory listing.
bool PostojiFajl(const QString& putanja);
// A folder or a normal file matches the path.
bool PostojiFolder(const QString& putanja);

} // namespace MojModul

namespace vrk::db {

enum class RelationKind { Table, View, TableOrView };

// The catalog lookups behind the tests above, for other catalog users too.
// No on a closed connection or any failure.
bool catalogHasRelation(ado::Connection& connection, const QString& name, RelationKind kind);
// Every relation of the kind, in lower case, from one catalog query; for a
// caller that tests many names.  Empty on a closed connection or a failure.
QStringList catalogRelationNames(ado::Connection& connection, RelationKind kind);
// The column names of a table or view, empty when it does not exist.
QStringList catalogColumns(ado::Connection& connection, const QString& table);

} // namespace vrk::db
