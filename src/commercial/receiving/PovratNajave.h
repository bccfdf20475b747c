#pragma once
// The customer return (231) of a return announcement, free of widgets: the
// header the invoice wizard's return writes (the announcement's customer,
// ledger code, sales representative, warehouse, reason and returned
// invoice, today's date), one line per received line with the quantity
// negative, its price, discounts and amount to the cent, the item's tariff
// and rate; numbered by type 231 under the numbering lock, all in one
// transaction, unposted (the invoice form posts it and totals it by the one
// VAT rule).  The announcement then gets status 9 and the return's number.
//
// A return already made from the announcement (its number in the
// announcement's Kalkulacija) is made again under its number while
// unposted and refused once posted or fiscalised.  An unknown warehouse or
// item, or no received quantity writes nothing.

#include "commercial/receiving/NajavaPresale.h"

namespace vrk::commercial::najava {

IshodNajave napraviPovrat(ado::Connection& prs, ado::Connection& baza, qint32 broj, qint32 operater);

} // namespace vrk::commercial::najava
