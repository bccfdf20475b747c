#pragma once
// A posting stopped between its two steps.  A goods invoice is posted in
// two transactions: the goods step (stock, goods ledger, the head's posted
// flag and key) and then the ledger step (the automatic order's lines and
// the output VAT row under the same key).  A failed or interrupted ledger
// step (a lost connection, a workstation that died) leaves the goods step
// in place, and the user repeats the ledger step with "Finansijsko"; these
// routines find such documents, so that the invoice window and the
// automatic orders' list can say so and nothing is forgotten.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

// A goods invoice posted to goods and not to the ledger: the head's values
// the ledger step posts it with.
struct RacunBezFinansijskog
{
    qint32 broj = 0;
    qint32 protokol = 0;
    qint32 promena = 0;
    QString dokument;
    QDate datum, valuta;
    QString objekat, partner, putnik;
};

// A document posted to goods under `protokol`, of a type that goes to the
// ledger, with no line of that key in the automatic orders or the general
// ledger.  False when it cannot be told (the tables cannot be read).
bool robnoBezFinansijskog(ado::Connection& con, qint32 protokol, qint32 promena);

// The goods invoices (Racun0) so posted, by their number.  The discount
// shop's invoices, which never go to the ledger, are not among them.
QList<RacunBezFinansijskog> racuniBezFinansijskog(ado::Connection& con);

// "Račun F1 je proknjižen u robno knjigovodstvo, ali NIJE u finansijskom ..."
QString porukaBezFinansijskog(const QString& dokument);

} // namespace vrk::goods
