#pragma once
// The account card's columns and query parts, and the routines
// KarticaKupacaVal and KarticaDobavljacaVal that give the card of an account
// and partner up to a date and a due-date limit (the card of a customers or
// suppliers account when a due-date limit is set).

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ledger::KarticaProcedure {

struct Kolona
{
    QString ime;
    int tip;
    int velicina;
};
// The card's columns in their order, with their types.
const QList<Kolona>& kolone();
// "SELECT" and the card's columns.
QString kolonePrometa();
// The ledger joined to the chart and the partners.
QString izvor();
// Account, partner, date, document; ties by order and line, so that both
// databases give the same order.
QString poredak();

// Registers the two routines by name.
void registruj();

} // namespace vrk::ledger::KarticaProcedure
