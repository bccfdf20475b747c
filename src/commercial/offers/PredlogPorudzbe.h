#pragma once
// The minimum-stock proposal of a supplier order: the articles the
// supplier has delivered, with their stock at the order's location, the
// price, the package size and the minimum stock, in an in-memory list
// where the user types packages or quantities.  Nothing here writes to the
// database.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial::ponude {

// The query over `objekti` (one code: that location's own stock rows and
// minimum; several: stock summed over them, the highest price and the
// article's own minimum).  Binds: the location codes, then the supplier.
// prijem: the location takes receipts of types 120 to 140 (type 2),
// otherwise the types below 120 count as deliveries.
QString upitPredloga(int objekata, bool prijem, bool minimum);

// Runs the proposal for the supplier and location on con; nullptr after a
// failure (the connection holds the reason).
std::unique_ptr<ado::Recordset> UcitajArtikle(ado::Connection& con, const QString& sPartnera,
                                              const QString& sObjekta, bool minimum);

// The proposal list from the query's rows: Sifra, Artikal, Barkod, Naziv,
// JM, Stanje, Cena (to the cent, half to even), Pakovanje, Paketa and
// Kolicina (0), MinZalihe (0 where none); committed, on its first row.
std::unique_ptr<ado::Recordset> NapraviListu(ado::Recordset* rezultat);

// The packages and quantities of `stara`'s rows with a quantity above 0
// carried into the rows of `nova` for the same article.
void prenesiUnose(ado::Recordset& stara, ado::Recordset& nova);

// The codes of a quoted list "'01','0''2'" as they are.
QStringList kodoviIzListe(const QString& lista);

} // namespace vrk::commercial::ponude
