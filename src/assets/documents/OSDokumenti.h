#pragma once
// The asset documents without a window: the header table and the re-key of
// an older movement table under one opening header, the next document
// number of a kind and the next internal number, and the deletion of a
// header with its lines.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {
struct UpgradeStep;
}

namespace vrk::assets {

// The kinds of the documents list, in its order, with their captions.
struct VrstaDokumenta
{
    int promena;
    const char* naziv;
};
const QList<VrstaDokumenta>& vrsteDokumenata();

// "REV-" for the hand-over receipts, else "Os" + the kind + "-".
QString PrefiksDokumenta(int promena);

// Makes OsDok when it is missing and, when OSPromet still has one number
// per movement (no RedBroj), moves every old movement under one opening
// header: Broj -1, RedBroj its old number, header (-1, "prenos", 1 January
// of this calendar year, kind 0).  One transaction: a failure leaves both
// tables as they were and *why says why.  A book already in shape is left
// alone (true).
bool KreirajOSDok(ado::Connection& con, QString* why = nullptr);
// The same as an upgrade step of the working database.
db::UpgradeStep korakKreirajOSDok();

// The proposed Dokument of a kind: the prefix and the largest counter after
// it among that kind's documents, plus 1, with at least four digits
// (Os1-0001, Os1-0010, Os1-10001).  Documents whose text does not continue
// the prefix with digits ("prenos") do not count.  Empty with *ok false
// when the table cannot be read.
QString SledeciBrojDokumenta(ado::Connection& con, int promena, bool* ok = nullptr);
// The counter a proposed number ends with (0 when it has none).
int BrojacDokumenta(const QString& dokument, int promena);
// The number of the counter under the kind's prefix.
QString FormatDokumenta(int promena, int brojac);

// The largest Broj of OsDok + 1 (1 for an empty table; 0 beside "prenos"
// alone).  Call inside a transaction under the numbering lock; 0 with *ok
// false on a failure.
int SledeciBrojZaglavlja(ado::Connection& con, bool* ok = nullptr);

// Deletes the header and its lines, then puts the investment and the
// depreciation of the assets those lines named back to what the remaining
// movements sum to.  One transaction; false with *why on failure.
bool ObrisiDokument(ado::Connection& con, int broj, QString* why = nullptr);
// Investment (Ulaganje, NabavnaVr) and accumulated depreciation
// (OtpisanaVr) of one asset from all its movements.
bool PreracunajSumeSredstva(ado::Connection& con, const QString& invBroj);

} // namespace vrk::assets
