#pragma once
// The journal form's entry of the invoices of its order: the entry form of
// one received or issued invoice opened for the order, then every row of the
// book that carries the order's number and is not yet posted turned into
// lines of the order.  Registered as "frmFin.UnosURac_GK" and
// "frmFin.UnosIRac_GK", called with the journal form, its header rows, its
// line rows and its line grid.

namespace vrk::vat {

void registrujUnosRacunaNaloga();

} // namespace vrk::vat
