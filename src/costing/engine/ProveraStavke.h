#pragma once
// The checks a costing line passes on its way into the lines table: a
// changed cell before it is accepted, the whole line before it is written,
// and the first values of a line just begun.

#include <QtCore/QVariant>

namespace vrk::costing {

class CelijeStavke;
class Kalkulacija;
struct UsloviStavke;

// Before a changed cell is accepted.  False refuses the change (any message
// has been shown); the value may come back changed (a return's quantity is
// stored negative).  zabranaMinus: the user may not take a transfer below
// the sending location's stock.
bool PrihvatiIzmenuKolone(Kalkulacija& k, int kolona, QVariant& novaVrednost, const UsloviStavke& u,
                          bool zabranaMinus);

struct ProveraReda
{
    bool ispravan = true;
    // The cell to correct when the line is not valid.
    int kolona = -1;
    // The user declined to correct it: the line is to be dropped.
    bool odustao = false;
};

// Before the line is written: it is stamped with the costing and the
// operator (when given), its required cells are checked, and a valid line
// takes a line number (lMaxRedBroj counts up for a new line) and gives its
// shown selling price back to the engine so that the margin follows it.  An
// invalid line takes no number and asks whether to correct it.
ProveraReda ProveriStavkuPreUpisa(Kalkulacija& k, CelijeStavke& c, const UsloviStavke& u, qint32& lMaxRedBroj,
                                  const QVariant& operater = QVariant());

// A new line starts with no quantity, the costing's dependent-cost and
// margin percentages and the discount of the line the engine held last.
void NoviRedStavke(const Kalkulacija& k, CelijeStavke& c);

} // namespace vrk::costing
