#pragma once
// Where a proposed partner or account of a statement line came from, with
// the key that decided it, so the user can see why a line was matched (the
// tip of the line's account cell).

#include <QtCore/QString>

namespace vrk::banking {

struct IzvorPredloga
{
    enum class Vrsta {
        Nema,
        PartnerPoRacunu,   // partner by giro account
        KontoUKontnomPlanu,// account linked to the giro account in the chart
        KontoPoRacunu,     // learned account per giro account
        VlastitoPravilo,   // the firm's own learned rule
        DrugeFirme,        // rules of other firms that agree
    };
    Vrsta vrsta = Vrsta::Nema;
    bool tacno = false;    // exact text match, or agreeing purpose
    QString tabela;        // Partneri, ZiroR, KontniPlan
    QString racun;         // the giro account as looked up
    qint64 id = 0;         // row Id of the learned table
    int broj = 0;          // agreeing rows, or other firms

    // The text the line shows.
    QString tekst() const;
};

} // namespace vrk::banking
