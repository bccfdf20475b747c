#pragma once
// The data of the levelling prints and of the shelf labels of counts and
// levellings: one statement each, bound by the document's Broj.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::goods {

// The ordinary levelling print: the lines with their header and item,
// wholesale (Nivel0/Nivel) or retail (with the item's tax).  nazivi: the
// names, barcodes and units typed into the lines; imaTaksu: the item
// master has the column Taksa (else 0).
QString upitNivelacije(bool veleprodaja, bool nazivi, bool imaTaksu);

// The VAT-change print's 21 fields, old prices at 19 % and new at 21 %,
// ordered by line number.
QString upitNivelacijePdv(bool veleprodaja, bool nazivi);
// The same from the database's own view.
QString upitPogledaPdv(const QString& pogled);
QString pogledPdv(bool veleprodaja);

// A levelling made for the change of the VAT rate from a count prints
// with the VAT-change report.
bool jeNivelacijaPromeneStope(const QVariant& operater, const QDate& datum);
// The fuel-pump variant is asked for on the first location with the pump
// module on, for levellings after 1 April 2015.
bool pitajZaPumpu(const QString& objekat, const QDate& datum, bool pumpa);

// The shelf labels: a row per line of the document (one empty row for a
// document without lines).  tabela: "Popis", "Nivel" or "NivelMP";
// promena: the editor's kind; mpCena: the retail-price option.  Barkod,
// NazivArtikla, Cena, aCena and Sifra, then the empty Artikal, CenaJmA and
// CenaSaPopustomA the label layouts share with the costing labels.
QString upitEtiketa(const QString& tabela, int promena, bool mpCena);
QString izvestajEtiketa(int promena);

} // namespace vrk::goods
