#pragma once
// Receipt of one till sales package from the web database into the working
// database, free of widgets.  The package is checked whole before anything
// is written: its documents with their lines, known items, till types,
// locations of the working list, readable dates, every amount and quantity a
// finite number (a NaN or an infinity refused whether it comes as text or as
// a number), document numbers without control characters, closings not
// received yet, and the package id not found among the received documents.
// Then it is written in one transaction: the documents under new numbers
// taken under the numbering lock (the till's own number kept in Dokument,
// the package id in NacinOtpreme), their lines, one fiscal receipt per
// document and the package's register closings.  A refused package leaves
// both databases as they were.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail::paketi {

enum class StanjePrijema { Primljen, VecPrimljen, Odbijen };

struct IshodPrijema
{
    StanjePrijema stanje = StanjePrijema::Odbijen;
    QString razlog;      // why it was refused, in the user's words
    int dokumenata = 0;  // documents written
};

// Called with the documents written so far and their number.
using Napredak = std::function<void(int uradjeno, int ukupno)>;

IshodPrijema primiPaket(ado::Connection& web, ado::Connection& radna, const QString& paket,
                        const Napredak& napredak = {});

// The reason given for a package whose documents are in the working
// database already.
QString porukaVecPrimljen();

} // namespace vrk::retail::paketi
