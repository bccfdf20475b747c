#pragma once
// PDF and HTM statements converted into XML statements of the statements
// folder: the new ones of the download folder before every E-mon import,
// one file from any folder behind "Drugi folder...", and the user guide.

namespace vrk::banking {

class frmEBanka;

// The download folder's PDF and HTM statements into the statements folder;
// the sources kept in its sub-folder "PDF".  Silent without a converter.
void KonvertujPdfIzvode(frmEBanka& w);
// One statement file chosen anywhere: XML read directly, PDF and HTM
// converted first.
void UcitajIzDrugogFoldera(frmEBanka& w);
void PrikaziUputstvo(frmEBanka& w);
// Days the converted sources are kept (shared setting [Izvodi]
// CuvajPdfDana by its leading digits, 60 when unset, 0 when it begins with
// no digit; 0 keeps them for good).
int CuvajPdfDana();

} // namespace vrk::banking
