#pragma once
// The columns of the costing's line grid by index, and the cells of the line
// being typed as the rules of a line read and write them.  The order is a
// contract between the grid's layout and every rule that fills a line: a rule
// names a cell by its index, never by its caption.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::costing {

namespace kolona {
enum : int {
    Artikal = 0,
    Naziv = 1,
    Jm = 2,
    Tarifa = 3,
    Stopa = 4,
    StopaPDV = 5,
    Opis = 6,
    KmSat = 7,
    Kolicina = 8,
    FakCena = 9,
    Taksa = 10,
    NabVred = 11,
    Rabat = 12,
    ZavTrosakPr = 13,
    MarzaPr = 14,
    Cena = 15,
    Grama = 16,
    PrCenaKom = 17,
    Komada = 18,
    MPCena = 19,
    Broj = 20,
    NabCena = 21,
    RedBroj = 22,
    Sifra = 23,
    Operater = 24,
    SysDatum = 25,
};
constexpr int Broj_kolona = 26;
// The left pane holds the columns up to the input-VAT rate.
constexpr int PoslednjaLevo = StopaPDV;
} // namespace kolona

// The cells of the current line: what the grid holds for it, written or not.
class CelijeStavke
{
public:
    virtual ~CelijeStavke() = default;
    virtual QVariant vrednost(int kolona) const = 0;
    // The text the cell shows.
    virtual QString tekst(int kolona) const = 0;
    virtual void postavi(int kolona, const QVariant& vrednost) = 0;
    // A column of the line's row that no grid column shows (the article's
    // code and barcode, the stock and prices when the line was entered).
    virtual void postaviPolje(const QString& ime, const QVariant& vrednost) = 0;
};

} // namespace vrk::costing
