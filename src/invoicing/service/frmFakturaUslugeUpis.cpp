// The service-invoice form around its navigator's actions: a new head takes
// its defaults and a proposed number, a save writes it once with its final
// numbers (head, numbers and table counter under the numbering lock, so two
// workstations never take the same ones), a delete goes through the invoice
// engine and takes the lines with the head, the lines open with the user's
// rights and the posting lock, and the buttons follow the navigator's mode.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/NovaGlava.h"
#include "invoicing/service/UslugeTabele.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <exception>

namespace vrk::invoicing {

namespace {

constexpr int kKolonaPoreza = 7;

} // namespace

// ---- numbers ---------------------------------------------------------------------

QString frmFakturaUsluge::DajBroj()
{
    const QString tekuci = MojModul::NzTekst(polje(QStringLiteral("Dokument")));
    const QString objekat = cObjekat && cObjekat->ObjekatOk ? cObjekat->objekat() : txtObjekat->text();
    return DajBrojUsluge(*conn1, objekat, lPromena, tekuci);
}

QString frmFakturaUsluge::brojDokumenta()
{
    bool upis = false;
    qint32 b = 0;
    const bool poObjektu = cObjekat && cObjekat->BrojacObjekat() && app::opcije().BrojacObjekatPrefix;
    return MojModul::DajBrojDokumenta(lPromena, poObjektu ? cObjekat->objekat() : QString(), *conn1, upis, b, rs0.get(),
                                      false, poObjektu ? cObjekat->Prefiks() : QString());
}

bool frmFakturaUsluge::upisiNoviDokument()
{
    if (cObjekat && txtObjekat->text() != cObjekat->objekat())
        cObjekat->setObjekat(txtObjekat->text());
    NovaGlava g;
    g.tabela = Tabela00;
    g.sledeciBroj = [this](const QString& zauzet) {
        if (app::opcije().OpcijaOmra)
            return zauzet.isEmpty() ? DajBroj() : sledeciUSeriji(zauzet);
        return brojDokumenta();
    };
    switch (upisiNovuGlavu(*conn1, *rs0, g)) {
    case IshodGlave::Upisana:
        lBroj = g.broj;
        // The save before, whose answer was lost, had stood.
        if (conn1->alreadySaved())
            MojModul::PrikaziPoruku(conn1->lastErrorText(), MsgInformation);
        return true;
    case IshodGlave::BezBroja:
        app::statusText(QStringLiteral("Nije pravilno unet broj dokumenta"));
        MojModul::PrikaziPoruku(QStringLiteral("Nije pravilno unet broj dokumenta"), MsgExclamation,
                                QStringLiteral("Greška kod unosa"));
        break;
    case IshodGlave::Odbijena: {
        const QString kod = !g.greska.sqlState.isEmpty() ? g.greska.sqlState : QString::number(g.greska.number);
        Navigator_Greska(kod, g.greska.description, QString::number(g.greska.number));
        break;
    }
    case IshodGlave::Greska:
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu podacima. ") + conn1->lastErrorText(), 0);
        break;
    }
    Navigator->showCurrentRow();
    return false;
}

// ---- before an action ----------------------------------------------------------------

void frmFakturaUsluge::Navigator_PreUpisa(bool* odbij)
{
    // Every save checks the invoice date, wherever the focus stands (a
    // click on "Upis" leaves no box, and a new invoice's proposed date may
    // never have been in it): a date of another year keeps its box, with
    // its reason in the status bar, and nothing is stored.
    QWidget* datum = mskDatum[0];
    if (!zaglavljeNaRedu())
        return;
    // A box that holds no date would reach the row as a data error.
    if (QLineEdit* los = neprocitanDatum()) {
        *odbij = true;
        los->setFocus();
        return;
    }
    if (!datum->hasFocus()) {
        // A box not being typed holds what the row holds: only the row's
        // year is checked, the rest of the box's leaving check has been done.
        const QDate d = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        if (d.isValid() && d.year() == app::appState().Godina.left(4).toInt())
            return;
    }
    if (mskDatum_Validate(0))
        return;
    *odbij = true;
    datum->setFocus();
}

void frmFakturaUsluge::Navigator_PreAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: {
        // The location box and list choose the list's location: no head is
        // begun from them.
        QWidget* fokus = QApplication::focusWidget();
        if (!Navigator->actionByButton() && fokus && fokus->objectName().contains(QLatin1String("Objekat")))
            Navigator->cancelAction();
        return;
    }
    case RecordNavigator::Delete: {
        if (!bPravoNivo4 || !zaglavljeNaRedu()) {
            Navigator->cancelAction();
            return;
        }
        Faktura* f = pripremiCFakturu();
        m_akcijaOtkazana = false;
        if (!f->BrisiRacun()) {
            Navigator->cancelAction();
            return;
        }
        // A storno or a forced deletion has been done by the engine, which
        // stopped the navigator's own deletion.
        if (m_akcijaOtkazana)
            return;
        Navigator->cancelAction();
        brisiDokument();
        return;
    }
    case RecordNavigator::Save: {
        if (!zaglavljeNaRedu())
            return;
        postaviPolje(QStringLiteral("Placanje"), cboPlacanje->currentIndex() < 0 ? 1 : cboPlacanje->currentData().toInt());
        if (MojModul::NzTekst(polje(QStringLiteral("Naslov"))).isEmpty())
            postaviPolje(QStringLiteral("Naslov"), cboPromena->currentText());
        if (noviRed() && !upisiNoviDokument())
            Navigator->cancelAction();
        return;
    }
    default: return;
    }
}

bool frmFakturaUsluge::brisiDokument()
{
    const bool obrisan = obrisiGlavuSaStavkama(*conn1, *rs0, Tabela0);
    if (obrisan)
        Navigator->setFormMode(RecordNavigator::BrowseMode);
    Navigator->showCurrentRow();
    if (!obrisan)
        return false;
    // The list's last one gone shows no invoice, not the one deleted.
    rs0_MoveComplete();
    Navigator_PosleAkcije(RecordNavigator::Delete);
    return true;
}

// ---- after an action ----------------------------------------------------------------

void frmFakturaUsluge::vratiPibPolja()
{
    Navigator->bindControl(txtZagl[9], QStringLiteral("PIB"));
    Navigator->bindControl(txtZagl[10], QStringLiteral("RegBroj"));
}

void frmFakturaUsluge::dugmadPoStanju()
{
    const int stanje = Navigator->formMode();
    const bool pregled = stanje == RecordNavigator::BrowseMode;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdUpis, cmdUExcel, cmdPdf, tbsOpcije})
        w->setEnabled(pregled);
    mnuRacun->setEnabled(pregled);
    mnuRacun->menuAction()->setEnabled(pregled);
    if (stanje != RecordNavigator::LinesMode) {
        // Lines change only while they are open.
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowDelete(false);
        grdStavke->setAllowUpdate(false);
    }
    DataGridColumn* porez = grdStavke->column(kKolonaPoreza);
    porez->setDefaultValue(1);
    porez->setLocked(true);
    porez->setAllowFocus(false);
}

void frmFakturaUsluge::noviDokument()
{
    if (!zaglavljeNaRedu())
        return;
    for (int i : {9, 10}) {
        Navigator->unbindControl(txtZagl[size_t(i)]);
        txtZagl[size_t(i)]->clear();
    }
    ado::Connection& con = *conn1;
    // A first document of an empty list takes the type the form was opened for.
    const qint32 promena = lPromena != 0 ? lPromena : lPromenaPrikaza;
    lPromena = promena;
    qint32 najveci = 0;
    lBroj = MojModul::DajBrojacTabele(Tabela00, con, false, najveci, QStringLiteral("BROJ"));
    sObjekat = !Navigator->isBound(txtObjekat) ? txtObjekat->text() : app::konfiguracija().PodrazumevaniObjekat;
    if (sObjekat.trimmed().isEmpty())
        sObjekat = app::konfiguracija().PodrazumevaniObjekat;
    if (lBroj <= 0 || MojModul::PostojiBroj(con, Tabela00, lBroj))
        lBroj = MojModul::DajSledeciBroj(con, Tabela00);
    postaviPolje(QStringLiteral("Dokument"), QString());
    postaviPolje(QStringLiteral("Datum"), QDate::currentDate());
    // The due-date box is bound: an empty one could not be saved.  The
    // partner's term moves it on.
    postaviPolje(QStringLiteral("Valuta"), QDate::currentDate());
    postaviPolje(QStringLiteral("Objekat"), sObjekat);
    postaviPolje(QStringLiteral("Broj"), lBroj);
    postaviPolje(QStringLiteral("Promena"), promena);
    prikaziVrstu();
    postaviPolje(QStringLiteral("Putnik"), QStringLiteral("00"));
    postaviPolje(QStringLiteral("Partner"), QStringLiteral("0000"));
    postaviPolje(QStringLiteral("Operater"), app::appState().KorisnikId);
    postaviPolje(QStringLiteral("Placeno"), 0);
    postaviPolje(QStringLiteral("Knjizeno"), 0);
    postaviPolje(QStringLiteral("Placanje"), 1);
    postaviPolje(QStringLiteral("Diskont"), 0);
    postaviPolje(QStringLiteral("Iznos"), QVariant::fromValue(Money()));
    lblKupac[1]->clear();
    postaviPolje(QStringLiteral("SaPorezom"), 1);
    postaviPolje(QStringLiteral("TipkPDV"), promena == 238 ? 2 : 1);
    postaviPolje(QStringLiteral("TipuPDV"), 1);
    if (cObjekat && txtObjekat->text() != cObjekat->objekat())
        cObjekat->setObjekat(txtObjekat->text());
    postaviPolje(QStringLiteral("Dokument"), brojNovogDokumenta());
    lblPutnik->clear();
    lblKnjizeno->hide();
    bNoviDokument = true;
    grdStavke->setModel(nullptr);
    if (rs1 && rs1->isOpen())
        rs1->close();
    // A new document has no lines yet: its totals are nothing, not the
    // figures of the document shown before it.
    cIznos = cRabatIz = cIznosPoreza = cIznosSaPdv = Money();
    lRedBroj = 0;
    prikaziZbirove();
}

void frmFakturaUsluge::prethodniDug()
{
    DajDugPartnera();
    if (cDug <= Money() || !zaglavljeNaRedu())
        return;
    const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
    QString tekst = QStringLiteral("Vaš prethodni dug na dan ") + datum.toString(app::opcije().FormatDatuma)
                    + QStringLiteral(" iznosi: ") + txtStanje[2]->text() + QStringLiteral(" € ");
    if (cDugUValuti > Money())
        tekst += QStringLiteral(" dug u valuti: ") + VbFormat::money(cDugUValuti, QStringLiteral("0.00"));
    // Written at once: a value left pending in the row would be lost when
    // the form closes.
    if (!rs0->setValue(QStringLiteral("TekstPosle"), tekst) || !rs0->update()) {
        const ado::RecordsetError e = rs0->lastError();
        rs0->cancelUpdate();
        MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n") + QString::number(e.number) + u' '
                                    + e.description,
                                0);
    }
}

void frmFakturaUsluge::otvoriStavkeZaUnos()
{
    // The user's rights first, then the posting lock over them.
    grdStavke->setAllowAddNew(bPravoNivo2);
    grdStavke->setAllowUpdate(bPravoNivo3);
    grdStavke->setAllowDelete(bPravoNivo4);
    if (app::opcije().Zabrana && !app::prava().PravoSuperuser && MojModul::NzDaNe(polje(QStringLiteral("Knjizeno")))
        && modRobno::PostojiUFinansijskom(MojModul::NzCeo(polje(QStringLiteral("Protokol"))))) {
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowDelete(false);
        grdStavke->setAllowUpdate(false);
        app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
    }
}

void frmFakturaUsluge::Navigator_PosleAkcije(int akcija)
{
    grdStavke->setEnabled(true);
    try {
        switch (akcija) {
        case RecordNavigator::AddNew: noviDokument(); break;
        case RecordNavigator::Save:
            vratiPibPolja();
            if (bNoviDokument && zaglavljeNaRedu())
                sObjekat = MojModul::NzTekst(polje(QStringLiteral("Objekat")));
            // The counter was stored with the head, under the lock.
            bNoviDokument = false;
            if (zaglavljeNaRedu())
                rs0_MoveComplete();
            if (app::opcije().PrethodniDug)
                prethodniDug();
            break;
        case RecordNavigator::Cancel:
            bNoviDokument = false;
            vratiPibPolja();
            if (zaglavljeNaRedu() && !(rs0->status() & ado::RecordDeleted))
                rs0_MoveComplete();
            break;
        case RecordNavigator::Edit: {
            const QString pib = txtZagl[9]->text();
            const QString reg = txtZagl[10]->text();
            Navigator->unbindControl(txtZagl[9]);
            Navigator->unbindControl(txtZagl[10]);
            txtZagl[9]->setText(pib);
            txtZagl[10]->setText(reg);
            postaviPolje(QStringLiteral("Objekat"), txtObjekat->text());
            if (rs1 && rs1->isOpen()) {
                grdStavke->setModel(nullptr);
                rs1->close();
            }
            break;
        }
        case RecordNavigator::Lines:
            if (Navigator->formMode() == RecordNavigator::LinesMode) {
                otvoriStavkeZaUnos();
            } else {
                skiniOdbijanjeReda();
                // Lines another workstation stored into this invoice, or
                // changed, while its lines were open here are in the totals,
                // read from the invoice as stored: the grid reads them too.
                if (rs0 && !rs0->bof() && !rs0->eof() && rs1 && rs1->isOpen()
                    && rs1->editMode() == ado::EditMode::None
                    && !db::stavkeKaoSacuvane(*conn1, *rs1, db::checkedTable(*conn1, Tabela0), lBroj))
                    rs0_MoveComplete();
            }
            break;
        case RecordNavigator::Print: StampajRacun(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n0 ") + QString::fromLocal8Bit(e.what()), 0);
        return;
    }
    dugmadPoStanju();
}

void frmFakturaUsluge::Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok)
{
    const bool dupli = kod == QLatin1String("3022") || kod == QLatin1String("23000");
    if (dupli) {
        // Another workstation took the number: the counter moves past it.
        const qint32 sledeci = MojModul::DajSledeciBroj(*conn1, Tabela00);
        if (sledeci > 0)
            zapamtiBrojacTabele(*conn1, Tabela00, sledeci);
        MojModul::PrikaziPoruku(QStringLiteral("Prethodni dokument nije pravilno upisan. Ponovite unos novog dokumenta."), 0);
    }
    MojModul::PrijaviGresku(QStringLiteral("frmFakturaUsluge.Navigator"), uzrok.toInt(),
                            QStringLiteral("Greska u pristupu podacima. \r\n") + opis + QStringLiteral("\r\nUzrok greske ")
                                + uzrok,
                            true, !dupli, nullptr);
}

} // namespace vrk::invoicing
