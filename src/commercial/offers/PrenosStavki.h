#pragma once
// New lines of an offer or supplier order from a picked list (the stock
// picker, the minimum-stock proposal), written in one transaction under the
// numbering lock: the lines number on from the document's highest stored
// RedBroj, and a failure on any of them leaves the document's lines as
// they were.

#include "commercial/offers/OblikPonude.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::commercial::ponude {

struct NovaStavka
{
    qint32 sifra = 0;
    double paketa = 0;
    double kolicina = 0;
    Money cena;
    double rabat = 0;  // offer only
};

// The rows of a picked list that become lines: the offer takes those with
// a quantity above 0, the supplier order those with packages or a quantity
// above 0; in list order.
QList<NovaStavka> stavkeListe(Dokument d, ado::Recordset& lista);

// A number of packages as the integer column holds it: half to even.
qint32 celihPaketa(double paketa);

// Writes the lines of document `broj`; obrisi: its lines are deleted first,
// in the same transaction.  An offer line takes its article's tariff and
// rate on `datum` and the amount Cena x Kolicina.  A line whose item the
// books lack is not written; its code goes to *odbijene.  False: nothing
// changed, the connection holds the reason.
bool upisiStavke(ado::Connection& con, Dokument d, qint32 broj, bool obrisi, const QList<NovaStavka>& stavke,
                 const QDate& datum, QList<qint32>* odbijene = nullptr);

} // namespace vrk::commercial::ponude
