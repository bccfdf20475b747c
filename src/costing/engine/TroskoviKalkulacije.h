#pragma once
// The dependent procurement costs of one costing (or goods document): its
// KalkZtr rows read and rewritten as a whole, and the document-level
// percentage they make of the invoice value.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

struct TrosakKalkulacije
{
    QString Opis;
    Money Iznos;
    QString Konto;
    QString KontoTrosak;
    QString Partner;
    QString Dokument;
    bool PDV = false;
};

// The rows of the document numbered broj under the type, in their order;
// false when they could not be read.
bool ucitajTroskove(ado::Connection& con, qint32 broj, qint32 promena, QList<TrosakKalkulacije>& redovi);

// Replaces the document's rows by those with an amount, numbered from 0,
// each with its share of the invoice value; all or nothing.
bool upisiTroskove(ado::Connection& con, qint32 broj, qint32 promena, const QList<TrosakKalkulacije>& redovi,
                   Money fakturniIznos);

Money zbirTroskova(const QList<TrosakKalkulacije>& redovi);

// The costs as a percentage of the invoice value, to four decimals; 0 for
// an invoice of 0.
double procenatTroskova(Money troskovi, Money fakturniIznos);

} // namespace vrk::costing
