#pragma once
// What the receiving windows compute from their tables, free of widgets:
// a terminal document's value, an announcement's quantities, the next
// header and line numbers and the key a typed header is saved under.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial::prijem {

// One line's value: quantity x price x (1 - discount / 100), rounded once,
// half to even, to 4 places.
Money vrednostStavke(Money kolicina, Money cena, Money rabat);

// The value of a terminal document's lines, an empty discount as none;
// nullopt when the lines could not be read.
std::optional<Money> zbirPrijemnice(ado::Connection& con, qint32 prijemId);

// The same over the lines a recordset holds (the document's lines as the
// window has them open), so a move reads the lines once.
Money zbirPrijemnice(const ado::Recordset& stavke);

struct ZbirNajave
{
    Money primljeno;   // sum of Kolicina
    Money najavljeno;  // sum of Najavljeno, an empty one as 0
};
std::optional<ZbirNajave> zbirNajave(ado::Connection& con, qint32 broj);

// The highest value of the column in the recordset's base table plus 1, on
// the recordset's own connection; 1 for an empty table and for any failure.
qint32 sledeciBroj(const ado::Recordset& rs, const QString& kolona);

// The highest line number of the document plus 1; 1 for a document without
// lines and for any failure.
qint32 sledeciBrojStavke(ado::Connection& con, qint32 prijemId);

// Inside a transaction that holds the numbering lock: the key a typed
// header is saved under, its own when no header has it yet, else the
// highest key plus 1; nullopt when the table could not be read.
std::optional<qint32> slobodanPrijemId(ado::Connection& con, qint32 predlozen);

} // namespace vrk::commercial::prijem
