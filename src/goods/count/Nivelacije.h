#pragma once
// The generators of price levellings, free of widgets: the automatic
// levelling of every stocked item of the location (by a percentage, or to
// the latest retail price of the wholesale costings), the levelling of the
// stock value to the last selling prices, the levellings for a change of
// the VAT rate (from the stock, or a new one from a count), and the copy of
// a levelling's new prices into the location's price list.  Each writes in
// one transaction: a failure leaves the books as they were.

#include "goods/count/PopisKnjige.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// A number typed into a generator's dialog: a point or a decimal comma,
// blanks around it ignored; nothing when it is no number.
std::optional<double> broj(const QString& tekst);

// The values of the automatic levelling's dialog, checked.
struct AutoNivelacija
{
    QString odArtikla, doArtikla, tarifa;
    std::optional<int> kategorija;
    double procenat = 0;
    int zaokruzenje = 2;
    bool naMpCenu = false, saZalihama = false, samoPovecanje = false;
};

// The values of a VAT-change levelling's dialog, checked.
struct PromenaStope
{
    double staraStopa = 19, novaStopa = 21;
    QString tarifa;
    double procenat = 0;
    int zaokruzenje = 2;
    bool saLagera = true;
};

class Nivelacije
{
public:
    using Ishod = PopisKnjige::Ishod;
    using Rezultat = PopisKnjige::Rezultat;

    // tabela: the levelling's line table, "Nivel" or "NivelMP" (its header
    // is the same name with "0").
    Nivelacije(ado::Connection& con, const QString& tabela);

    bool imaStavki(int broj) const;

    // One line per item of the location with stock above 0 under the
    // filter, at the old price times (1 + p/100) to d decimals; or, with
    // naMpCenu, the lines of the routine NivelacijaNaMpCena.  Then the
    // amounts, the operator and the tariffs' rates.  The operator is the
    // user's id.
    Rezultat Automatska(int broj, const QString& objekat, const AutoNivelacija& u, int operater);

    // A line for every item whose stock value is more than 0.10 off its
    // stock at the last selling price, numbered on after the levelling's
    // highest line; then the tariffs of the lines.
    Rezultat NaProdajneCene(int broj, const QString& objekat, const QDate& datum);

    // The open levelling filled from every item with stock other than 0 at
    // the new rate (saLagera), and its header marked -1 in any case.
    Rezultat ZaPromenuStope(int broj, const QString& objekat, const PromenaStope& u);

    // The levelling's new prices into the price list's rows that differ;
    // dodato: the rows changed.
    Rezultat PrepisUCenovnik(int broj, const QString& cenovnikId);

    // A hook that fails a generator at its n-th statement (tests of the all
    // or nothing rule); 0: never.
    void setPrekidPosle(int n) { m_prekid = n; }

private:
    bool izvrsi(const QString& sql, const QVariantList& p = {}, qint64* redova = nullptr);
    Rezultat odustani(ado::Transaction& tr);
    // Iznos, KKolicina and Operater of the levelling's lines.
    bool iznosi(int broj, int operater);

    ado::Connection& m_con;
    QString m_tabela;
    int m_prekid = 0;
    int m_izvrseno = 0;
};

// The levelling made from a count for a change of the VAT rate.
struct NivelacijaIzPopisa
{
    int broj = 0;
    QString dokument;
    QString tabela;   // "Nivel" or "NivelMP"
    int promena = 0;  // 123 or 103
    int stavki = 0;
};
// A new levelling dated 1 July 2013 from the count's lines with a quantity
// above 0 at the old rate: the retail pair for shop counts (kinds below
// 120), the wholesale pair for the others.  Numbers taken under the
// numbering lock; header and lines in one transaction.  prekid: the hook
// above.
PopisKnjige::Rezultat PrepisPopisaUNivelaciju(ado::Connection& con, int brojPopisa, const PromenaStope& u,
                                              NivelacijaIzPopisa* nova, int prekid = 0);
// The target kind of a count's levelling.
bool nivelacijaIzPopisaJeMaloprodajna(int promenaPopisa);

// The lines of levelling broj of the line table (Nivel by default) at the
// latest retail price of the wholesale costings, for each stock row of the
// levelling's location (saZalihama: stock above 0 only) whose item has such
// a price above 0; samoPovecanje: raised prices only.  Inside the caller's
// transaction.
bool NivelacijaNaMpCena(ado::Connection& con, int broj, bool saZalihama, bool samoPovecanje,
                        const QString& tabela = QStringLiteral("Nivel"), QString* why = nullptr);
// Registers it as "dbo.NivelacijaNaMpCena" with "@broj", "@saZalihama",
// "@samoPovecanje" and an optional "@tabela".
void registrujNivelacijuNaMpCenu();

} // namespace vrk::goods
