#pragma once
// The batch invoicing of delivery notes, as the database routines the
// invoice form calls by name: "FakturisiOtpremnice" (one invoice per
// customer and location of the period's notes, for the customers of one
// rating or one customer) and "FakturisiZbirno" (one invoice per customer
// and profit centre).  Each run is one transaction under the numbering
// lock; its answer is one row: BrojFaktura (invoices made), BrojOtpremnica
// (notes invoiced) and Dokument (the number of the last invoice, null when
// none was made).

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

struct FakturisanjeOtpremnica
{
    QDate odDatuma, doDatuma, datumFakture;
    QString prefiks;
    QString kupac;                 // one customer; empty: by the rating
    std::optional<int> bonitet;    // the customers' rating when no customer is given
    bool poProfitnomCentru = false;
};

struct IshodFakturisanja
{
    int brojFaktura = 0;
    int brojOtpremnica = 0;
    QString poslednjaFaktura;
};

// Invoices the notes the request selects on `c`; false, with the reason in
// the connection's errors, when anything failed (nothing is then kept).
bool FakturisiOtpremnice(ado::Connection& c, const FakturisanjeOtpremnica& z, IshodFakturisanja& ishod);

// Registers both routines by their names.
void registrujFakturisanjeOtpremnica();

} // namespace vrk::invoicing
