#pragma once
// What a VAT document's own posting wrote, waiting in the automatic orders or
// already in the general ledger, taken out with the document: a document
// deleted to be entered or computed again would otherwise leave its old
// lines beside the new ones, under a key no later posting replaces.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The orders that hold lines of the key, waiting (tPromet) or posted
// (Promet); nullopt when they could not be read.
std::optional<QStringList> naloziKljuca(ado::Connection& con, qint32 kljuc);

// Inside the caller's transaction: deletes every line of the key from both
// tables and closes the orders that lost lines again, as after any
// un-posting (one left without lines loses its header).  False with *greska
// set when a statement failed.
bool brisiKnjizenjeKljuca(ado::Connection& con, qint32 kljuc, QString* greska);

// The key of a VAT book row's own posting ("ura" or "ira"), 0 when the book
// did not post it (a row of a goods document or of the daily takings is
// posted, and owned, by that document).
qint32 kljucRedaKnjige(ado::Connection& con, const QString& tabela, qint32 record);

// Deletes a VAT book row with its own posting, all or nothing; reported
// under "BrisiRedKnjige".
bool BrisiRedKnjige(ado::Connection& con, const QString& tabela, qint32 record);

// The line added to the question before such a deletion: what goes with it.
QString porukaKnjizenja(const QString& sta, const QStringList& nalozi);

} // namespace vrk::vat
