#pragma once
// The purchase prices of the output lines of posted goods documents,
// rewritten from the item's average purchase price as of the document's
// date (with fallbacks for lines priced below it), and the two purchase
// price columns older books lack (KalkMP.NCena, Izlaz.NabCena).
//
// Works on the working connection, which the item and the stock engine read.

#include "platform/core/Money.h"

#include <functional>

namespace vrk::master {
class clsArtikal;
}

namespace vrk::goods {

// One output line's prices.
struct CeneIzlaza
{
    Money cena, prodCena, nabCena;
};

// The line's new prices from the average purchase price P; the last input
// price is asked for only when the line would go out above its own price.
// With the switch the output stands at purchase price.
CeneIzlaza obracunajCeneIzlaza(CeneIzlaza stavka, double stopa, Money prosecna,
                               const std::function<Money()>& ulaznaCena, bool marevanka);

class NabCeneIzlaza
{
public:
    // artikal: the shared item, its working location and mDod set by the
    // caller to the document's location and date.
    NabCeneIzlaza(master::clsArtikal& artikal, bool marevanka, bool opcijaUstar);

    // Rewrites the output lines of one document, all or nothing: its stock
    // effect is taken back and applied again around the rewrite, so the
    // stock stays what a rebuild from the ledger gives; with the till option
    // the till lines of the same key take the new purchase prices.  A
    // failure leaves the document as it was, goes to the error log and
    // answers false.
    bool AzurirajNabCene(qint32 lProtokol);

private:
    bool azuriraj(qint32 lProtokol);
    master::clsArtikal& m_artikal;
    bool m_marevanka;
    bool m_opcijaUstar;
};

// Each adds its column, as the template declares it, to a table that lacks
// it, sets it to 0 and reminds the user to switch the update on; nothing
// when the column is there.  False when it could not be added.
bool DodajKolonuNCena();
bool DodajKolonuNabCena();

} // namespace vrk::goods
