#pragma once
// How the lines of a service invoice carry their price: with VAT from the
// working year 2013 on, and before it with the client option Kuf; net
// otherwise.  The totals, the posting, the print and the service forms ask
// here, so none of them reads a price the others do not.

#include "db/PdvDokumenta.h"

namespace vrk::app {

bool ceneUslugaSaPdv();
// The same as the document VAT rule takes it.
db::CeneDokumenta ceneUsluga();

} // namespace vrk::app
