#pragma once
// What a changed cell of a costing line does: the value goes to the engine
// member the column drives (each member reruns its part of the price chain)
// and the values that followed are written back into the other cells of the
// line.  Unless the location works at purchase prices the selling price is
// the anchor of a line: supplier-side edits leave it as it is shown.

#include <QtCore/QtGlobal>

namespace vrk::master {
class Objekat;
}

namespace vrk::costing {

class CelijeStavke;
class Kalkulacija;

// The costing's line context the rules need besides the engine.
struct UsloviStavke
{
    qint32 promena = 0;       // document type of the editor
    qint32 broj = 0;          // Broj of the costing shown
    bool dodajeNovu = false;  // the line is a new one not yet written
};

// A location whose stock is kept at purchase prices: materials (type 51)
// and a hotel's warehouse (type 2) priced at purchase prices.  Its lines
// carry no margin and their price follows the purchase price.
bool RadiPoNabavnimCenama(const master::Objekat* objekat);

// The margin cell where the chain shows the margin from the prices: the
// engine derives its own (MarzaPr), and the cell shows the margin % the
// line's write will store from its cells' amounts in cents, so the figure
// seen while typing is the one read back (the engine's own while the line
// has no quantity or no selling price yet).
void PrikaziMarzuStavke(Kalkulacija& k, CelijeStavke& c);

// The engine's location decides the purchase-price rule.
void IzmenaKoloneStavke(Kalkulacija& k, CelijeStavke& c, int kolona, const UsloviStavke& u);

} // namespace vrk::costing
