#pragma once
// The VAT of one document, the one rule every total, posting, VAT book and
// print uses: per rate, the rate applied to the sum of that rate's line
// bases, rounded half to even to the cent; the document's total is the sum
// of the rates' bases and VATs.  A line's base is its amount less its
// discount, each to the cent as the invoice shows them.  Rounding the VAT
// line by line instead would let the customer's copy, the ledger debit and
// the VAT book drift apart by a cent for every few lines of a rate; a VAT
// shown on a line is informative only.
//
// Lines priced with VAT (service invoices) follow the same rule from the
// other side: a line's gross is its quantity times its price with VAT, to
// the cent, less its discount, to the cent; per rate the VAT is the part
// the rate holds in the rate's summed gross, gross x rate / (100 + rate),
// rounded once, half to even, and the base is that gross less the VAT.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <map>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

// Quantity times price, to the cent, half to even.
Money iznosStavke(Money kolicina, Money cena);
// A percent discount of a line's amount, to the cent, half to even.
Money rabatStavke(Money iznos, Money procenat);
// The VAT of one rate's summed base: base x rate / 100, to the cent, half to even.
Money porezNaOsnovicu(Money osnovica, Money stopa);
// The VAT contained in a gross amount: gross x rate / (100 + rate), from the
// exact quotient, rounded once to the cent, half to even.
Money porezUBrutu(Money bruto, Money stopa);

// How a document's lines carry their price.
enum class CeneDokumenta {
    BezPdv, // net: the VAT is added to the rate's base
    SaPdv,  // with VAT: the VAT is taken out of the rate's gross
};

// A line priced with VAT: round(round(quantity x price, 2) x (1 - discount
// / 100), 2), half to even, as the service-invoice views give it.
Money brutoStavke(Money kolicina, Money cenaSaPdv, Money rabatProcenat);

class PdvDokumenta
{
public:
    explicit PdvDokumenta(CeneDokumenta cene = CeneDokumenta::BezPdv) : m_cene(cene) {}

    struct Stopa
    {
        Money stopa;     // effective rate in percent
        Money osnovica;  // sum of the rate's line bases
        Money porez;     // the rule's VAT of that sum
    };

    CeneDokumenta cene() const { return m_cene; }
    // One line: its tariff, effective rate, amount and discount (both to the
    // cent).  In a document priced with VAT, `iznos` is the line's gross
    // after its discount and `rabat` the discount's net amount, shown beside
    // the totals: the base is then the gross less the rule's VAT, and the
    // amount before discount that base plus the discounts.
    void dodaj(const QString& tarifa, Money stopa, Money iznos, Money rabat);

    bool prazan() const { return m_redova == 0; }
    int redova() const { return m_redova; }
    // By rate, highest first.
    QList<Stopa> poStopama() const;
    Money iznos() const;
    Money rabat() const { return m_rabat; }
    Money osnovica() const;
    Money porez() const;
    Money ukupno() const { return osnovica() + porez(); }
    Money porezStope(Money stopa) const;
    // A tariff's share of the VAT: where several tariffs share a rate, each
    // gets its own base's VAT and the last of them (by name) the rest, so
    // the tariffs add up to the rate's VAT exactly.
    Money osnovicaTarife(const QString& tarifa) const;
    Money iznosTarife(const QString& tarifa) const;
    Money rabatTarife(const QString& tarifa) const;
    Money porezTarife(const QString& tarifa) const;
    QList<QString> tarife() const;

    // Reads the lines of document `broj` from a lines table with Kolicina,
    // Cena, Rabat (percent), Stopa and Porez (the VAT factor: 0 exempt, 1
    // or -1 taxed).  `kolonaRabata` names a discount-amount column used
    // instead of the percent; `spoj` and `uslov` narrow the lines (internal
    // SQL only).  Priced with VAT, the lines' CenaSaPdv gives their gross and
    // their discount is in percent (`kolonaRabata` is not read).
    // Empty when the lines cannot be read.  `najveciRedBroj`, when given,
    // takes the highest RedBroj of the lines read (0 without any).
    static std::optional<PdvDokumenta> procitaj(ado::Connection& c, const QString& tabela, qint32 broj,
                                                const QString& kolonaRabata = {}, const QString& spoj = {},
                                                const QString& uslov = {},
                                                CeneDokumenta cene = CeneDokumenta::BezPdv,
                                                qint32* najveciRedBroj = nullptr);

private:
    // The VAT of one rate's sum of bases or, priced with VAT, of gross.
    Money porezZbira(Money zbir, Money stopa) const;

    CeneDokumenta m_cene;
    // rate -> tariff -> base (priced with VAT: gross)
    std::map<Money, std::map<QString, Money>> m_osnovice;
    // tariff -> (amount, discount)
    std::map<QString, std::pair<Money, Money>> m_tarife;
    Money m_iznos, m_rabat;
    int m_redova = 0;
};

} // namespace vrk::db
