#pragma once
// The offer or supplier order shown, laid out on a new sheet: the
// letterhead (the user's template or a drawn one), the ruled table of its
// lines from row 10, the offer's totals and the closing line with the
// firm's place and the document's date.

#include "commercial/offers/OblikPonude.h"

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Recordset;
}
namespace vrk::izvoz {
class XlsxRadniList;
}

namespace vrk::commercial::ponude {

// The template beside the program, and the file the mail takes along.
QString predlozakDokumenta(Dokument d);
QString fajlZaSlanje(Dokument d);

// zaglavlje on the document, stavke its lines (read from the first to the
// end; nullptr or closed: no lines).  A template that cannot be read is
// logged under izvor and the letterhead drawn.  sifraDobavljaca gives the
// supplier's code of an article (supplier order only).
void ponudaNaList(izvoz::XlsxRadniList& list, Dokument d, const ado::Recordset& zaglavlje, ado::Recordset* stavke,
                  const QString& predlozak, const QString& izvor,
                  const std::function<QString(qint32)>& sifraDobavljaca = {});

// Writes the sheet over `putanja`: aside first, then in place of the old
// file, so a failed write leaves the old one whole.  False with the reason.
bool zapisiNaMesto(const izvoz::XlsxRadniList& list, const QString& putanja, QString* greska);

} // namespace vrk::commercial::ponude
