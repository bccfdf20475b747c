#pragma once
// A customer order filled from the stock list of its location: the rows in
// which the user typed a quantity become new lines of the order, priced as
// the list shows them, taxed by each article's own tariff on the order's
// day, with the customer's discount of today.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
class Recordset;
}
namespace vrk::invoicing {
class clsRabati;
}

namespace vrk::commercial {

struct RedLagera
{
    qint32 sifra = 0;
    QVariant cena;
    Money kolicina;
    QVariant jm;
};

// The rows with a quantity above zero, in the list's order (whatever the
// list's own filter was).
QList<RedLagera> redoviSaKolicinom(ado::Recordset& lista);

struct PrenosUPorudzbu
{
    qint32 porudzba = 0;        // PorudzbeKupca.Id
    QString partner;            // the customer saved on the order
    QDate datum;                // the order's day (the VAT rate's)
    bool brisiPostojece = false;
};

// Deletes the order's old lines when asked and adds one line per row, all
// in one transaction: false with *greska when any write failed, and then
// the order's lines are as they were.  A row whose item the books lack
// gets no line; its code goes to *odbijene.  rabati may be nullptr (no
// discount).
bool upisiStavkeSaLagera(ado::Connection& con, const PrenosUPorudzbu& p, const QList<RedLagera>& redovi,
                         invoicing::clsRabati* rabati, QString* greska = nullptr, QList<qint32>* odbijene = nullptr);

} // namespace vrk::commercial
