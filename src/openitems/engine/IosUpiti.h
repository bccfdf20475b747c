#pragma once
// The statements of the open-item lists, one portable text per side with
// its values bound in order, and the database routines built on them
// (IOSKupciZ, IOSDobavZ, IosKupci, IosDobavljaci, Ios1 and Ios2 of the
// ledger).  The engine opens the same statements straight into its
// recordsets, so a list read through a routine and one read by the engine
// hold the same rows.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace vrk::openitems {

struct Upit
{
    QString sql;
    QVariantList params;
};

// The partner's open invoices on the account: invoice column not 0 and its
// difference to Uplata, both rounded to cents, above 0.10.
Upit otvoreniRacuni(bool kupci, const QString& konto, const QString& partner);

// The statement of a partner range: open invoices with the sum, latest
// date and highest status of their payment records, then the partners'
// payment records that lower no listed invoice, as payments of their own
// (UplateIzvoda.h); ordered by partner, date, document.
struct UsloviIzvoda
{
    bool kupci = true;
    QString konto, partner, partner2;
    QDate doDatuma, doValute;
    Money zaokr;
    QString putnik, mesto;   // blank: no filter; place "[SVA]" too
};
Upit izvod(const UsloviIzvoda& u);

// The ledger's open items of an account for a partner range and period,
// matched by the first `zatvara` characters of the documents.
Upit finIos2(const QString& konto, const QString& odPartnera, const QString& doPartnera, const QDate& odDatuma,
             const QDate& doDatuma, const QDate& doValute, int zatvara);

// Registers the routines under their names.
void registrujProcedureIos();

} // namespace vrk::openitems
