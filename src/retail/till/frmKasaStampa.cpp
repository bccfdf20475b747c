// The till window's prints: the till invoice of the current or the selected
// documents, and the short receipt of the current document's marked lines.
#include "retail/till/frmKasa.h"

#include "core/session/OpcijeStampe.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/till/KasaStampa.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>

namespace vrk::retail {

namespace {

// Both prints ask this before they open any data, so without a printer the user gets the message
// and nothing has to be undone.
bool imaStampac()
{
    if (reports::frmIzvestaji::imaStampac())
        return true;
    MojModul::PrikaziPoruku(reports::porukaNemaStampaca(), MsgOkOnly);
    return false;
}

} // namespace

reports::frmIzvestaji* frmKasa::prozorStampe() const
{
    return m_prozorStampe.data();
}

void frmKasa::StampajRacun()
{
    if (!imaStampac() || !con)
        return;
    QList<qint32> oznaceni;
    if (rs0 && rs0->isOpen())
        for (int r : grid->selectedRows())
            oznaceni << MojModul::NzCeo(rs0->valueAt(r, rs0->field(QStringLiteral("Broj")).index()));
    const QString uslov = kasa::uslovRacuna(oznaceni, m_broj);
    // With barcodes in use, the print identifies articles the way the lines grid does at the
    // moment: Ctrl+B there switches this setting between 1 for barcode and 0 for article code.
    if (app::konfiguracija().Barkod)
        app::opcijeStampe().IzborSifreArtikla = app::konfiguracija().ArtikalBarkodSifra;
    if (m_pod.reportMP.trimmed().isEmpty())
        m_pod.reportMP = kasa::procitajPodesavanja().reportMP;
    // The choice is made on a local copy, so answering Yes to the fee question changes the report
    // for this print and leaves the stored name alone. The tests run in order, and the question is
    // not asked unless a document is current and pitatiZaNaknadu calls for it.
    QString izvestaj = m_pod.reportMP;
    const bool pumpa = app::prekidaci().Pumpa;
    if (naRedu()
        && kasa::pitatiZaNaknadu(pumpa, MojModul::NzTekst(polje(QStringLiteral("Objekat"))),
                                 MojModul::NzDatum(polje(QStringLiteral("Datum"))))
        && MojModul::PrikaziPoruku(QStringLiteral("Štampa računa sa naknadom za pumpu"), MsgYesNo,
                                   QStringLiteral("Pumpa"))
               == MsgYes)
        izvestaj = QStringLiteral("Faktura MPPumpa");

    auto* podaci = new ado::Recordset;
    if (!kasa::otvoriRacune(*con, uslov, m_pod.unosNaziva, *podaci)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKasa.StampajRacun"), 0, con->lastErrorText(), true, true,
                                con.get());
        con->clearErrors();
        // No window owns the data yet at this point, so it is freed by hand.
        delete podaci;
        return;
    }
    auto* w = new reports::frmIzvestaji;
    m_prozorStampe = w;
    // The data lives as long as the window that may still read it.
    podaci->setParent(w);
    w->NaslovDokumenta = cboPromena->currentText() + QStringLiteral(" br.");
    w->Prikaz(izvestaj, podaci, QString(), QStringLiteral("Fakture.xml"), false, false, 0);
    // The next print reads the setting and asks about the fee again.
    if (pumpa)
        m_pod.reportMP.clear();
    w->otpusti();
}

void frmKasa::StampajParagon()
{
    if (!imaStampac() || !Rs1 || !Rs1->isOpen())
        return;
    // The filter goes on a clone, so the lines grid, which works on Rs1, keeps all its rows and
    // its current line.
    std::unique_ptr<ado::Recordset> oznacene = Rs1->clone();
    if (!oznacene)
        return;
    // Lines with OKup 0 are left out: of three lines marked 1, 0 and 1, two are printed. If none
    // is marked, the method returns without a message.
    oznacene->setFilter(QStringLiteral("Okup <> 0"));
    if (oznacene->bof() && oznacene->eof())
        return;
    // The report definitions come from Fakture.xml if that file exists in the database folder,
    // otherwise from Robno.xml.
    const QString putBaze = db::runState().PutBaze;
    const QString definicije = MojModul::PostojiFajl(QDir(putBaze).filePath(QStringLiteral("Fakture.xml")))
                                   ? QStringLiteral("Fakture.xml")
                                   : QStringLiteral("Robno.xml");
    auto* w = new reports::frmIzvestaji;
    m_prozorStampe = w;
    // The unique_ptr must give the recordset up before the window becomes its parent, or both
    // would delete it.
    ado::Recordset* r = oznacene.release();
    r->setParent(w);
    w->NaslovDokumenta = MojModul::NzTekst(polje(QStringLiteral("Dokument")));
    w->ParametarDodaj(QStringLiteral("DatumCtl"), MojModul::FormatDatum(polje(QStringLiteral("Datum"))));
    w->Prikaz(QStringLiteral("Paragon2"), r, QString(), definicije, false, true, 0);
    w->otpusti();
}

} // namespace vrk::retail
