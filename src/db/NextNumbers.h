#pragma once
// Next numbers of a document form's table, existence of a number or a
// document number, and the posting key of the goods ledger.
//
// The table is the base table behind the form's recordset, on the
// recordset's connection.  A table name that is not a plain identifier of
// an existing table or view is a failure.  Failures never hand out a number
// that may be taken: the next-number operations then answer 0 (no number;
// the caller must not save), the existence tests answer yes.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace MojModul {

// Highest Broj + 1, or 1 for an empty table.
qint32 DajSledeciBroj(vrk::ado::Connection& konekcija, const QString& tabela);
// Highest Id + 1, or 1 for an empty table.
qint32 DajSledeciId(vrk::ado::Connection& konekcija, const QString& tabela);
// Highest RedBroj of the document + 1, or 1: lines of RobnoStavke belong to
// their document by Protokol, those of every other line table by Broj.
qint32 DajSledeciRedBroj(vrk::ado::Connection& konekcija, const QString& tabela, qint32 dokument);
// A row with that Broj exists.
bool PostojiBroj(vrk::ado::Connection& konekcija, const QString& tabela, qint32 broj);
// The document number exists anywhere in the table, whatever its type: in
// Nalog for the ledger headers (PrometBr, NalogBR, TPrometBr), else in
// Dokument.
bool PostojiDokument(vrk::ado::Connection& konekcija, const QString& tabela, const QString& dokument);
// A journal order's number held by the header table or, for the orders
// being typed (NalogBR) and the posted ones (PrometBr), by the other of the
// two: a new order given a posted order's number would be merged into it.
// A missing other table holds nothing.
bool PostojiNalog(vrk::ado::Connection& konekcija, const QString& tabela, const QString& nalog);
// Documents whose Dokument begins with the prefix (letter case aside, as on
// the original databases); 0 on failure.
qint32 PrebrojDokumente(vrk::ado::Connection& konekcija, const QString& tabela, const QString& prefiks);

// The same on the form's recordset: its base table (the unique table of a
// client-side recordset, else the table the named field comes from; the
// first field for the document tests) on its active connection.  A closed
// recordset, or one without that field, is a failure.
qint32 DajSledeciBroj(const vrk::ado::Recordset& rs);
qint32 DajSledeciId(const vrk::ado::Recordset& rs);
qint32 DajSledeciRedBroj(const vrk::ado::Recordset& rs, qint32 dokument);
bool PostojiBroj(const vrk::ado::Recordset& rs, qint32 broj);
bool PostojiDokument(const vrk::ado::Recordset& rs, const QString& dokument);
qint32 PrebrojDokumente(const vrk::ado::Recordset& rs, const QString& prefiks);

// Robno holds the posting key (none: the working connection).
bool PostojiProtokol(qint32 protokol, vrk::ado::Connection* konekcija = nullptr);
// The next free posting key.  It is computed under the numbering lock inside
// the caller's transaction (or a short one of its own), so the caller that
// writes its Robno row in that transaction keeps the key to itself.  -1000
// after a report ("Greška kod knjiženja - pogrešan protokol") when it cannot
// be had.
qint32 MaxProtokol(vrk::ado::Connection* konekcija = nullptr);

} // namespace MojModul

namespace vrk::db {

// The ledger header tables, whose documents are numbered in Nalog.
bool isLedgerHeaderTable(const QString& table);
// The table as it is written into a statement on the connection: quoted,
// empty when it is not a plain identifier of an existing table or view.
QString checkedTable(ado::Connection& connection, const QString& table);
// The base table of a recordset as the operations above find it; the field
// asked is the named one, or the first when no name is given.  Empty when
// nothing tells.
QString recordsetBaseTable(const ado::Recordset& rs, const QString& field = QString());

} // namespace vrk::db
