#pragma once
// The fiscal references of a credit note: the fiscalised invoices of its
// customer that it may correct (goods invoices in Racun0, service invoices
// in RacunU0), and the ones chosen, kept in RacunIkofRef by the credit
// note's Broj.  A head is offered only when it is fiscalised, its amount is
// above zero and it corrects no other invoice itself (IkofRef empty).

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing::ikof {

enum class Vrsta { Vp, Usluge, Rucno };

struct Uslov
{
    Vrsta vrsta = Vrsta::Vp;
    QString partner;
    // The partner has branches: every code that begins with its own.
    bool saPoslovnicama = false;
    std::optional<QDate> od;
    std::optional<QDate> doDatuma;
};

struct Referenca
{
    QString dokument;
    QDate datum;
    Money iznos;
    bool selektovan = false;
    QString ikof;
    std::optional<qint64> brojRacun0;
    std::optional<qint64> brojRacunU0;
};

struct Lista
{
    QList<Referenca> redovi;
    // The query failed even after the missing column was added; the
    // failure has been reported.
    bool greska = false;
};

// RacunIkofRef made where the working book lacks it, as the template
// declares it.
bool pripremiTabelu(ado::Connection& radna);

// The heads the credit note may refer to, read from `knjiga` (this year's
// book or last year's), by date and number.  A book without IkofRef on the
// heads gets the column and is asked once more.
Lista procitaj(ado::Connection& knjiga, const Uslov& uslov);

// The IKOFs stored for the credit note.
QStringList sacuvane(ado::Connection& radna, qint32 broj);

// The ticked rows become the credit note's references, all at once: the
// old ones stay when any row cannot be written.
bool upisi(ado::Connection& radna, qint32 broj, const QList<Referenca>& redovi);

} // namespace vrk::invoicing::ikof
