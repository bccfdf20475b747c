// The printed recapitulation of the day's takings, drawn on a report
// window: the day's takings rows, the card payments, the takings by store,
// the register closings with the day's total, the cash to be deposited and
// the manager's signature line.
#include "retail/tillclosings/frmPazariSaKaseZakljicenja.h"

#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/tillclosings/RedoviRutine.h"

#include <QtWidgets/QLineEdit>

namespace vrk::retail {

reports::frmIzvestaji* frmPazariSaKaseZakljicenja::poslednjaStampa() const
{
    return qobject_cast<reports::frmIzvestaji*>(m_stampa.data());
}

void frmPazariSaKaseZakljicenja::cmdStampa_Click()
{
    StampajRekapitulaciju();
}

void frmPazariSaKaseZakljicenja::StampajRekapitulaciju()
{
    if (m_stampa)
        delete m_stampa.data();
    auto* f = new reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->NaslovDokumenta = QStringLiteral("Zaključenje pazara za dan: ") + m_txtDatum->text();
    QString greska;
    const bool ok = stampaj(*f, greska);
    // The takings grid shows the display's recap again, with its own totals.
    m_stampaIzvor = nullptr;
    if (rsRekap && rsRekap->isOpen()) {
        vezi(m_grdSpec, m_modelSpec, rsRekap.get());
        footeriSpec(*rsRekap, false);
    }
    m_stampaKartice.reset();
    m_stampaObjekti.reset();
    if (!ok) {
        delete f;
        ado::Connection* con = db::runState().conBaza;
        if (greska.isEmpty() && con)
            greska = con->lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("StampajRekapitulaciju"), -1, greska, true, true, con);
        return;
    }
    m_stampa = f;
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->prikaziDokument();
}

bool frmPazariSaKaseZakljicenja::stampajTabelu(reports::frmIzvestaji& f, ado::Recordset* rs)
{
    // The grid's visible columns and formats as the display left them; the
    // Total cell and the footers come from the table's own rows.
    m_stampaIzvor = rs;
    vezi(m_grdSpec, m_modelSpec, rs);
    footeriSpec(*rs, false);
    f.grid(m_grdSpec, false);
    return true;
}

bool frmPazariSaKaseZakljicenja::stampaj(reports::frmIzvestaji& f, QString& greska)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !rsZb || !rsRekap) {
        greska = QStringLiteral("Prvo prikažite pazar za dan.");
        return false;
    }
    const QDate d = dan();
    if (!d.isValid()) {
        greska = QStringLiteral("Neispravan datum.");
        return false;
    }
    con->clearErrors();
    reports::TableDocument& vp = f.dokument();
    vp.page.landscape = true;
    vp.page.marginLeft = 567;  // 1 cm
    vp.headerFont = reports::FontSpec{QStringLiteral("Arial"), 9};
    vp.header = QStringLiteral("||Datum:") + m_txtDatum->text();
    vp.start();
    vp.font.size = 11;
    vp.paragraph(app::appState().NazivFirme);
    vp.paragraph(QString());
    vp.font.size = 16;
    vp.paragraph(f.NaslovDokumenta);
    vp.font.size = 8;
    vp.paragraph(f.UslovDokumenta);
    vp.paragraph(QString());

    // 1: the day's takings rows of the display.
    stampajTabelu(f, rsZb.get());

    // 2: the card payments of the day.
    vp.paragraph(QString());
    vp.paragraph(QStringLiteral("Rekapitulacija kartica"));
    m_stampaKartice = zakljucenja::RedoviRutine(*con, QStringLiteral("dbo.posC_PazarSakaseDan"), d, 30);
    if (!m_stampaKartice)
        return false;
    m_stampaKartice->clearFilter();
    if (!m_stampaKartice->setFilter(QStringLiteral("Placanje = 3"))) {
        greska = QStringLiteral("Kartice nisu izdvojene.");
        return false;
    }
    stampajTabelu(f, m_stampaKartice.get());

    // 3: the takings by store of the day the display prepared.
    vp.paragraph(QString());
    vp.paragraph(QString());
    m_stampaObjekti = std::make_unique<ado::Recordset>();
    if (!m_stampaObjekti->open(QStringLiteral("SELECT Objekat, Partner, Dokument, VrstaPlacanja, Kartica, IznosA, PorezA, IznosB, "
                                         "PorezB, IznosC, PorezC, Svega, Iznos2 FROM PazarKaseDan WHERE Datum = ? "
                                         "order by Objekat, placanje, partner"),
                          *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_prikazaniDan}))
        return false;
    vp.paragraph(QStringLiteral("Rekapitulacija po objektima"));
    stampajTabelu(f, m_stampaObjekti.get());
    vp.paragraph(QString());

    // 4: the closings, with the day's total.
    std::unique_ptr<ado::Recordset> trake = zakljucenja::RedoviRutine(*con, QStringLiteral("dbo.pos_TrakeDanSelect"), d, 30);
    if (!trake)
        return false;
    if (trake->recordCount() > 0) {
        vp.paragraph(QStringLiteral("Rekapitulacija Z traka zaključenja po kasama"));
        f.grid(m_grdTrake, false);
        Money ukupno;
        for (trake->moveFirst(); !trake->eof(); trake->moveNext())
            ukupno += MojModul::NzIznos(trake->value(QStringLiteral("TOTAL")));
        vp.font = reports::FontSpec{QStringLiteral("Courier New"), 14};
        vp.paragraph(QString());
        vp.paragraph(QStringLiteral("= Ukupan pazar za dan: ") + VbFormat::money(ukupno, QStringLiteral("#,##0.00")));
    }
    vp.font = reports::FontSpec{QStringLiteral("Courier New"), 14};
    vp.paragraph(QStringLiteral("= Ukupna GOTOVINA dan: ") + m_txtPazar->text());
    vp.font = reports::FontSpec{QStringLiteral("Arial"), 8};
    vp.paragraph(QString());
    vp.paragraph(QString());
    vp.paragraph(QStringLiteral("Poslovodja:"));
    vp.paragraph(QString());
    vp.paragraph(QStringLiteral("___________"));
    vp.end();
    return true;
}

} // namespace vrk::retail
