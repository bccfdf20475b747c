#pragma once
// The demo's documents of the later kinds, one of each, so that a new user
// finds every window with something in it: an offer to a customer, a
// customer order with its reservation, a service invoice, a work order
// exploded from its product's norm, a count of the shop and a fixed asset
// with its first month of depreciation once that month is over.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// On the demo's working connection, after its first books (the sample
// items in stock at the warehouse "01" and the shop "02").  The
// depreciation goes through its posting and reaches the automatic order
// "OS" only where the chart names a depreciation expense account; the
// other documents wait in their windows for the user's own posting.  False with *why when one could not be made.
bool demoNoviDokumenti(ado::Connection& c, const QDate& datum, QString* why = nullptr);

} // namespace vrk::app
