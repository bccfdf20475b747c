/*
 * Turns a receiving document into a spreadsheet by choosing the options of the shared order
 * layout, then names the file after the document and opens it.
 */
#include "commercial/receiving/IzvozPrijema.h"

#include "commercial/editor/PorudzbaExcel.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace vrk::commercial::prijem {

void prijemNaList(izvoz::XlsxRadniList& l, bool najava, const ado::Recordset& zaglavlje, ado::Recordset* stavke,
                  const QString& predlozak, const QString& izvor)
{
    OblikLista o;
    // Packages are written for a receipt and left out for an announcement.
    o.paketi = !najava;
    o.opis = true;
    o.bezKolonaPrazno = true;
    dokumentNaList(l, o, zaglavlje, stavke, predlozak, izvor);
}

void izveziPrijem(bool najava, const ado::Recordset& zaglavlje, const ado::Recordset* stavke, const QString& forma)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString izvor = forma + QStringLiteral(".PunudaUExcel");
    // Missing or closed lines give a null copy, which the sheet takes as a document without lines.
    std::unique_ptr<ado::Recordset> kopija = stavke && stavke->isOpen() ? stavke->clone() : nullptr;
    izvoz::XlsxRadniList l;
    prijemNaList(l, najava, zaglavlje, kopija.get(),
                 QDir(db::programFolder()).filePath(QString::fromLatin1(kPredlozakPorudzbe)), izvor);
    // Document 15 gives "Prijem15", or "Najava15" for an announcement.
    const QString ime = (najava ? QStringLiteral("Najava") : QStringLiteral("Prijem"))
                        + MojModul::NzTekst(zaglavlje.value(QStringLiteral("Dokument")));
    izvoz::izveziIOtvori(l, ime, izvor);
    // Override cursors stack, so each one set needs its restore; an early return added above would
    // leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vrk::commercial::prijem
