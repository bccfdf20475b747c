#pragma once
// A receiving document on a new sheet, in the presale orders' layout: the
// letterhead (the user's template or a drawn one), the ruled table of its
// lines from row 10 and the closing line with the firm's place and the
// document's date.  The terminal documents carry their packages in G; the
// announcements leave G empty and empty a template's title, as they have
// none.

#include <QtCore/QString>

namespace vrk::ado {
class Recordset;
}
namespace vrk::izvoz {
class XlsxRadniList;
}

namespace vrk::commercial::prijem {

// zaglavlje on the document, stavke its lines (nullptr or closed: none);
// predlozak the template's path, used when it exists.
void prijemNaList(izvoz::XlsxRadniList& list, bool najava, const ado::Recordset& zaglavlje, ado::Recordset* stavke,
                  const QString& predlozak, const QString& izvor);

// The sheet of the document shown, with the lines the window holds (read
// through a copy, so its grid keeps its row), written as a new file of
// the export folder with the template beside the program and opened for
// the user; a file that cannot be written is logged under forma and told.
void izveziPrijem(bool najava, const ado::Recordset& zaglavlje, const ado::Recordset* stavke, const QString& forma);

} // namespace vrk::commercial::prijem
