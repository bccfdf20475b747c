#pragma once
// The monthly VAT return computed from the month's sums of the output book
// (ira) and the input book (ura).  No rate is multiplied here: every rate's
// VAT comes from the books' per-rate columns, and each rate's turnover is
// that rate's base in the book (to VAT payers and to final consumers),
// without its VAT.  A saved return keeps the values it was saved with.

#include "vat/prijava/PdvObrTabela.h"

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// A missing amount counts as 0, as does a value that is no number.
Money IznosIliNula(const QVariant& v);

struct UlazObracuna
{
    IzgledPrijave izgled = IzgledPrijave::Od2025;
    // The header boxes: year and month as typed.  The layout before 2006
    // reads the month alone.
    QString godina, mesec;
    // "Obračun prema datumu Računa": the input book by the supplier's
    // invoice date instead of the booking date.
    bool chkDatumRacuna = false;
    bool OpcijaKuf = false, OpcijaPelva = false;
};

// The amount fields of the layout in the form's order; a field the
// computation does not write is there without a value.
using PoljaObracuna = QList<QPair<QString, std::optional<Money>>>;

class ObracunPdv
{
public:
    // Answers the fields, or nothing when the month or year is no whole
    // number or a query fails (a column the layout sums is missing): that
    // is reported (logged and shown) under "ObracunajIzKnjiga" and nothing
    // is to be written.
    std::optional<PoljaObracuna> ObracunajIzKnjiga(ado::Connection& con, const UlazObracuna& ulaz);

    // Set once the output book was seen to have the hotel-credit columns;
    // kept for the life of the form that owns this object.
    bool ImaHK = false;
};

// The value of a field in the answer; nullopt when absent or unwritten.
std::optional<Money> polje(const PoljaObracuna& polja, const QString& ime);

} // namespace vrk::vat
