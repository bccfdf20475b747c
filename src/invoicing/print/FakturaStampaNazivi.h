#pragma once
// The name of the invoice report the print run chooses: the report of the
// set-up or of the document type, the delivery-note and discount-shop
// layouts by the client's options, the English and export forms.

#include <QtCore/QString>

namespace vrk::invoicing {

struct UslovNaziva
{
    bool otpremnica = false;   // a delivery-note run (type 222)
    bool ambalaza = false;     // the packaging module
    bool omra = false, pekar = false, delmir = false;
    bool engleski = false;
    bool promo = false;        // promotional material chosen in the dialog
    int promena = 0;           // the head's document type
    QString objekat;           // the head's location
    QString izvestajVrste;     // the type's own report name
};

struct NazivIzvestaja
{
    QString ime;
    bool subreport = true;     // the VAT recapitulation sub-report is shown
};

NazivIzvestaja nazivIzvestaja(const QString& report, const UslovNaziva& u);

} // namespace vrk::invoicing
