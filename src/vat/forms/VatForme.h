#pragma once
// The windows of the VAT books other libraries open by name.

namespace vrk::vat {

// "frmK_IRAC1": Prikaz(mRs, lTip, bNovi, bPdv06, bPdv25, sNal [, dDatum]);
// mRs is the caller's Recordset* passed as a void pointer, dDatum the date
// of new rows when sNal is given.
// "frmK_URAC1": Prikaz(FRecordset, lTip, bNovi, bPdv06, bPdv25, sNal [, dDatum])
// as frmK_IRAC1 for the book of received invoices; the outcome's broj is
// RecordNo, the Record of the row stored last (0 when none was handed back).
// "frmK_UF2": Prikaz(lpBroj, cpIznosRn, sKontoT, sObjT), the cost split of
// a received invoice over ura_1; "frmK_UF2ex": Prikaz(lpUraId, cpIznosRn,
// sKontoT, sObjT, sKupacSifra, lProgram) over UraSt.
// "frmK_IRAC": Prikaz(lTip), the book of issued invoices of kind lTip.
// "frmFin.UnosURac_GK", "frmFin.UnosIRac_GK": the invoices of a journal
// order entered and posted into it (see UnosRacunaNaloga.h).
void registrujForme();

} // namespace vrk::vat
