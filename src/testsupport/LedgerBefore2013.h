#pragma once
// A goods ledger as books kept before 2013 hold it, for tests and
// benchmarks of its upgrade: ledger lines without tariff, price with VAT and
// purchase value, and the tables the lines came from (retail and wholesale
// costings, invoices, till documents, levellings, counts), the till lines
// without a tariff.  The filler makes the same books from the same seed.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vrk::ado {
class Connection;
}

namespace vrk::test {

// On a database made from the working template: replaces the ledger lines
// and makes the source tables of the old layout (all empty).
bool makeLedgerBefore2013(ado::Connection& con, QString* why = nullptr);

// Fills an empty old-layout ledger: tariffs P1 21 %, P2 7 %, 0; locations
// 01 wholesale at purchase prices, 02 wholesale, 03 shop, 04 other; items
// (some without a tariff); documents of every source kind, some made from
// an earlier one.  About `lines` ledger lines, all in one transaction.
bool fillLedgerBefore2013(ado::Connection& con, int lines, quint32 seed, QString* why = nullptr);

} // namespace vrk::test
