#pragma once
// Which report prints a count: the "Štampa" menu's item or the print
// question's answer with the location's type (2 warehouse, 3 shop) and
// price type (1: kept at purchase prices), and the blank list's data.

#include <QtCore/QString>

namespace vrk::goods {

// The menu tests the shop first, the question the purchase prices first:
// a shop kept at purchase prices gets "Popisna Lista1" from the one and
// "Popisna Lista1 NC" from the other.  Empty: the item asks.
QString izvestajMenija(int indeks, int tip, int tipCeneObj);
// odgovor: 6 "Popis", 7 "Popis sa stanjem", anything else the differences.
QString izvestajOdgovora(int odgovor, int tip, int tipCeneObj);
// The blank list without quantities: every item with a stock row of the
// location (bound: the location), its quantity column empty.
QString blankoBezStanja();
// The blank list's filter on its own query, the code quoted as a literal.
QString filterObjekta(const QString& objekat);

} // namespace vrk::goods
