#pragma once
// The monthly VAT return handed over for filing ("/PRPDV firma godina
// mesec"): the companion reads the month's row of pdvobr from the working
// database the program published and writes it as an XML file for the tax
// authority's filing program.
//
// File: "PRPDV2_<firma>_<godina>_<mesec>.xml" in the folder "PDV" of the
// shared data folder, UTF-8, written under a temporary name and renamed, so
// a reader never meets half a file.  Layout:
//
//   <PRPDV2 pib="…" godina="2025" mesec="03" obrazac="2025">
//     <Zaglavlje>
//       <Firma>…</Firma> <PIB>…</PIB> <RegBroj>…</RegBroj>
//       <SifraDelatnosti>…</SifraDelatnosti> <Telefon>…</Telefon>
//       <Adresa>…</Adresa> <Mesto>…</Mesto> <OvlRadnik>…</OvlRadnik>
//       <PIBRadnika>…</PIBRadnika> <TelRadnika>…</TelRadnika>
//       <AdresaRadnika>…</AdresaRadnika>
//     </Zaglavlje>
//     <Polje kolona="Polje10" red="10">1280.00</Polje>
//     …
//   </PRPDV2>
//
// `obrazac` is "2025" for years from 2025 and "2006" before; the form of
// 2025 has 22 amount lines, the form of 2006 to 2024 17 (no 15% and no
// natural-gas lines).  `red` is the number the form prints beside the line
// (both boxes of a two-box line share it; the credit line of 2025 is 29).
// An amount is written with two decimals and a point; an empty line is an
// empty element.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::companions {

struct IshodPdvObrasca
{
    bool uspeh = false;
    QString fajl;    // the file written
    QString greska;  // why nothing was written, naming year and month
};

// firma, godina, mesec: the command's values; firmaBaze: the firm whose
// working database con is; folder: the shared data folder.
IshodPdvObrasca napisiPdvObrazac(ado::Connection& con, const QString& firmaBaze, const QString& folder,
                                 const QString& firma, const QString& godina, const QString& mesec);

} // namespace vrk::companions
