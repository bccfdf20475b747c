#pragma once
// What the actions of the presale and the WMS order windows share: their
// caption, the question before an action, the customer an approval is for,
// and what the user is told after a check and after an approval.

#include <QtCore/QString>

namespace vrk::master {
class Partner;
}

namespace vrk::commercial {

// "Porudžba", the caption of every box the actions show.
const QString& naslovOvere();
// The question before an action; true on "Da".
bool pitajZaOveru(const QString& pitanje);
// The order's customer in the shared partner object; nullptr, after "Nije
// ispravna šifra kupca" was shown, when the code names no partner.
master::Partner* kupacZaOdobrenje(const QString& sifra);
// After a check: the irregularities found in a text box, else that the
// approval is next.
void javiProveru(const QString& napomene);
// After an approval: the invoice is next.
void javiOdobrenje();
// After a cancel: no invoice can be made.
void javiPonistenje();
// An order without lines was cancelled by the button pressed.
void javiPonistenjeBezStavki();

} // namespace vrk::commercial
