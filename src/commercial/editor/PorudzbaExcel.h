#pragma once
// The presale order shown, laid out on a new sheet: the letterhead (the
// user's template or a drawn one), a ruled table of the order's lines and
// the closing line with the firm's place and the order's date.  The two
// presale forms differ in the columns that feed it (OblikPorudzbe's Vrsta).

#include "commercial/editor/OblikPorudzbe.h"

#include <QtCore/QString>

namespace vrk::ado {
class Recordset;
}
namespace vrk::izvoz {
class XlsxRadniList;
}

namespace vrk::commercial {

// The name of the template beside the program.
inline const char* const kPredlozakPorudzbe = "Porudzba.xlsx";

// zaglavlje on the order, stavke its lines (read from the first to the
// end; nullptr or closed: no lines).  predlozak: the template's path, used
// when it exists; one that cannot be read is logged under izvor and the
// letterhead is drawn instead.
void porudzbaNaList(izvoz::XlsxRadniList& list, Vrsta vrsta, const ado::Recordset& zaglavlje,
                    ado::Recordset* stavke, const QString& predlozak, const QString& izvor);

} // namespace vrk::commercial
