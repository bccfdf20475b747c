// The item form's commands over the barcodes of all items: the conversion
// between the EAN-13 form with two leading zeros and UPC-A, the check that
// narrows the list to the items whose barcode is wrong, and the PLU list of
// one item type for the scales.

#include "master/items/frmArtikli.h"

#include "core/session/PravaKorisnika.h"
#include "master/barcodes/modBarKod.h"
#include "master/items/ArtikliPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"

namespace vrk::master {

void frmArtikli::KonvertujBarkodove(bool uUpcA)
{
    if (!m_con)
        return;
    // A whole-table change of the item master asks its right.
    if (!app::prava().PravoSuperuser && !app::imaPravo(QStringLiteral("Artikli"), 4)) {
        showMessage(QStringLiteral("Nemate pravo izmene šifarnika artikala."), MsgExclamation);
        return;
    }
    if (artikli::konvertujBarkodove(*m_con, uUpcA)) {
        showMessage(QStringLiteral("Izadjite iz maske za unos artikala pa ponovo udjite, da bi azuriranje imalo efekat"),
                    MsgOkOnly);
        return;
    }
    showMessage(QStringLiteral("Greska u azuriranju baze podataka"), MsgOkOnly);
    m_con->clearErrors();
}

void frmArtikli::KontrolaBarkodova()
{
    if (!rs0 || !rs0->isOpen())
        return;
    // The table page binds the grid again when it is next chosen.
    m_grid->setModel(nullptr);
    ado::Bookmarks losi;
    {
        const std::unique_ptr<ado::Recordset> kopija = rs0->clone();
        if (kopija->field(QStringLiteral("Barkod")).isValid())
            for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext()) {
                const QVariant b = kopija->value(QStringLiteral("Barkod"));
                if (!modBarKod::JeIspravanBarkod(b.isNull() ? QString() : b.toString()))
                    losi.push_back(kopija->bookmark());
            }
    }
    if (losi.empty()) {
        showMessage(QStringLiteral("Svi uneti barkodovi su ispravni (a možda nemate ni jedan barkod pa je i ovo ispravno)"),
                    MsgOkOnly);
        return;
    }
    rs0->setFilter(losi);
    rs0->moveFirst();
    showMessage(QStringLiteral("Selektovano je ukupno ") + QString::number(losi.size())
                    + QStringLiteral(" LOŠIH barkodova.  Proverite kako su ovi artikli uneti i ispravite barkodove "
                                     "zbog pravilnog prenosa."),
                MsgOkOnly);
}

void frmArtikli::StampaPluArtikala(qint16 tip)
{
    if (!m_con)
        return;
    ado::Recordset rs;
    // A list that cannot be read leaves the title and the condition alone.
    // The headings are the column names as written (the server folds them).
    rs.open(QStringLiteral("SELECT Artikli.Plu AS \"Plu\", Artikli.Artikal AS \"Artikal\", "
                           "Artikli.NazivArtikla AS \"NazivArtikla\", Artikli.JM AS \"JM\", Artikli.Cena AS \"Cena\" "
                           "FROM Artikli WHERE Artikli.Tip = %1 AND Artikli.Plu <> 0 "
                           "ORDER BY Artikli.Plu, Artikli.Artikal")
                .arg(int(tip)),
            *m_con, ado::CursorType::Static, ado::LockType::ReadOnly);
    auto* izv = new reports::frmIzvestaji;
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    izv->UslovDokumenta = tip >= 1 && tip <= 3 ? QStringLiteral("za Vagu ") + QString::number(tip) : QString();
    izv->NaslovDokumenta = QStringLiteral("Lista PLU artikala");
    reports::TableDocument& d = izv->dokument();
    d.page.marginLeft = 1134;   // 2 cm
    d.headerFont.name = QStringLiteral("Arial Narrow");
    d.headerFont.size = 8;
    d.footer = izv->UslovDokumenta + QStringLiteral("||") + izv->NaslovDokumenta;
    d.start();
    d.font.size = 16;
    d.paragraph(izv->NaslovDokumenta);
    d.font.size = 10;
    d.paragraph(izv->UslovDokumenta);
    if (rs.isOpen())
        reports::frmIzvestaji::RenderRecordset(d, rs, 0);
    d.end();
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

} // namespace vrk::master
