#pragma once
// The tariff and VAT rate an order line takes from its article: the
// article's own tariff at that tariff's rate on the order's day, or "P1" at
// the general rate for a line without an article or tariff.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

struct TarifaStavke
{
    QString tarifa;
    Money stopa;
    bool izArtikla = false;   // the article had a tariff of its own
};

// datum invalid: today.  c nullptr: no article is looked up.
TarifaStavke tarifaArtikla(ado::Connection* c, qint32 sifra, const QDate& datum);

} // namespace vrk::commercial
