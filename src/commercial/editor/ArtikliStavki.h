#pragma once
// An order line names an item of the books: the writes of lines taken from
// a picked list check each item as they write, so that a line of an item
// the books lack (deleted meanwhile, or a code typed over) is left out and
// named to the user instead of being stored as a line of nothing.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

// Whether Artikli holds the item; *ok false when it could not be read.
bool artikalPostoji(ado::Connection& con, qint32 sifra, bool* ok = nullptr);

// "Artikal sa šifrom 7 ne postoji u šifarniku artikala; ta stavka nije
// upisana." (and the plural for several codes).
QString porukaNepostojecihArtikala(const QList<qint32>& sifre);

} // namespace vrk::commercial
