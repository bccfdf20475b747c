#pragma once
// The margin realised on the outputs of a location or a list of locations:
// the filter of a run, the report per output document and per receiving
// location (with the margin as a percentage of the purchase value), and the
// run's totals.  Widget-free.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
} // namespace vrk::ado

namespace vrk::goods {

struct FilterRazlike
{
    std::optional<QDate> odDatuma, doDatuma;
    QString odDokumenta, doDokumenta;
    // The receiving location of the outputs (Robno.U_Objekat).
    QString objekatMP;
    // Location codes separated by commas; when not empty they replace objekat.
    QString objekti;
    QString objekat;
};

namespace RazlikaUCeni {

struct Uslov
{
    QString tekst;
    QVariantList parametri;
};

// The condition after "where": outputs, period, document range, receiving
// location and location(s).
Uslov uslov(const FilterRazlike& f);

// The output documents of the filter by date and number (the price update's order).
std::unique_ptr<ado::Recordset> dokumenti(ado::Connection& con, const Uslov& u);
// One row per document number and date: Dokument, Datum, Nabavna, Prodajna, RUC.
std::unique_ptr<ado::Recordset> poDokumentima(ado::Connection& con, const Uslov& u);
// One row per receiving location, in memory: U_Objekat, Nabavna, Prodajna,
// RUC, Procenat.
std::unique_ptr<ado::Recordset> poObjektima(ado::Connection& con, const Uslov& u);

// RUC / Nabavna x 100 to the cent, half to even; 0 for no purchase value.
Money procenat(Money nabavna, Money ruc);

struct Zbirovi
{
    Money nabavna, prodajna;
    // The overall percentage; none when the purchase total is 0.
    std::optional<Money> procenat;
};
Zbirovi saberi(ado::Recordset& rs);

} // namespace RazlikaUCeni

} // namespace vrk::goods
