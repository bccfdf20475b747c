#pragma once
// The wholesale costing of a goods-receipt announcement, free of widgets:
// at the announcement's warehouse, of the type given (125, 127), under the
// number the user confirmed, the header from the announcement (supplier,
// its invoice and amount, today's date, the mark "Najava " and its
// number), one line per received line at its price and discounts, priced
// and totalled by the costing engine as if typed, all in one transaction;
// the announcement then gets status 9 and the costing's number.
//
// A costing already made from the announcement (found by its mark) is
// made again under its number while unposted and refused once posted.
// An unknown warehouse or item, no received quantity, a number another
// costing holds, or a line the table refuses writes nothing.

#include "commercial/receiving/NajavaPresale.h"

namespace vrk::commercial::najava {

IshodNajave napraviKalkulaciju(ado::Connection& prs, ado::Connection& baza, qint32 broj, const QString& dokument,
                               qint32 promena, qint16 operater);

// The mark the costing of an announcement carries in its Opis.
QString oznakaKalkulacije(qint32 broj);

} // namespace vrk::commercial::najava
