#pragma once
// A levelling changes the selling price a location keeps its stock at and
// moves the change between its stock and margin accounts.  A location kept
// at purchase prices has no margin: its stock price is the average purchase
// price its inputs set, and a levelling there would leave a value that no
// purchase bore.  The levelling header and the levelling posting refuse it
// with the same words.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// Whether the location keeps its stock at purchase prices (Objekat.TipCene 1).
bool objekatPoNabavnimCenama(ado::Connection& c, const QString& objekat);

QString porukaNivelacijePoNabavnim(const QString& objekat);

} // namespace vrk::goods
