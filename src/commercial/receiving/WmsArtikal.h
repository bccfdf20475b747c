#pragma once
// Copying an item of the working book into the warehouse system's item
// list (Artikli of the presale database), so that announcement lines may
// name it.

#include <QtCore/QtGlobal>

namespace vrk::ado {
class Connection;
}
namespace vrk::master {
class clsArtikal;
}

namespace vrk::commercial::prijem {

// The warehouse system knows the item by its id.
bool artikalUWms(ado::Connection& presale, qint32 sifra);

// Adds the item loaded in `art` with its current price: false when it has
// no id, is not in the working book, has no price in the price list (then
// "Artikal ne postoji u cenovniku" is shown), lacks its category,
// subgroup, name or unit, holds an empty number the list needs, or the
// presale table refused the row.  Nothing changes in the working book.
bool dodajArtikalUWms(master::clsArtikal& art, ado::Connection& knjige, ado::Connection& presale);

} // namespace vrk::commercial::prijem
