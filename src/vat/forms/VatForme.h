#pragma once
// The windows of the VAT books other libraries open by name.

namespace vrk::vat {

// "frmK_IRAC1": Prikaz(mRs, lTip, bNovi, bPdv06, bPdv25, sNal [, dDatum]);
// mRs is the caller's Recordset* passed as a void pointer, dDatum the date
// of new rows when sNal is given.
// "frmK_IRAC": Prikaz(lTip), the book of issued invoices of kind lTip.
void registrujForme();

} // namespace vrk::vat
