// Which columns, header fields and menu items the invoice form shows and
// lets the user enter, by document type, rights and options; and its layout
// for the window's size.
#include "invoicing/documents/frmFaktura.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QScreen>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace vrk::invoicing {

namespace {

void kolona(DataGrid* g, int i, std::optional<bool> vidljiva, std::optional<bool> fokus = {},
            std::optional<bool> zakljucana = {})
{
    DataGridColumn* c = g->column(i);
    if (!c)
        return;
    if (vidljiva)
        c->setVisible(*vidljiva);
    if (fokus)
        c->setAllowFocus(*fokus);
    if (zakljucana)
        c->setLocked(*zakljucana);
}

} // namespace

void frmFaktura::stavkeMenijaPodPravom(bool omoguceno)
{
    // From item 6 to the third from the end; separators have no action.
    for (int i = 6; i <= int(mnuRac.size()) - 3; ++i)
        if (!mnuRac[size_t(i)]->isSeparator())
            mnuRac[size_t(i)]->setEnabled(omoguceno);
}

void frmFaktura::PodesiKoloneUsluga()
{
    DataGridColumn* naziv = grdStavke->column(1);
    naziv->setDataField(QStringLiteral("Opis"));
    naziv->setAllowFocus(true);
    naziv->setLocked(false);
    naziv->setCaption(QStringLiteral("Naziv usluge/artikla"));
    naziv->setWordWrap(true);
    grdStavke->column(13)->setDataField(QString());
    grdStavke->column(13)->setVisible(false);
    grdStavke->column(12)->setWidth(1000);
    grdStavke->column(19)->setVisible(false);
    // Two-line rows: the quantity stands at the top of its cell.
    grdStavke->column(3)->setAlignment(int(Qt::AlignRight | Qt::AlignTop));
}

void frmFaktura::PravaPolja()
{
    for (int i : {6, 11, 12})
        grdStavke->column(i)->setWidth(1200);
    if (bRabatIznos) {
        kolona(grdStavke, 7, true, true);
        kolona(grdStavke, 5, false, false);
    }
    const bool akciza = master::cArtikal() && master::cArtikal()->bAkciza;
    kolona(grdStavke, 21, akciza, akciza);
    if (bCijenaSaPdv && !app::opcije().OpcijaOmra)
        grdStavke->column(11)->setDataField(QStringLiteral("CijenaSaPdv"));
    if (app::prava().PravoSuperuser) {
        kolona(grdStavke, 5, bRabatEx1);
        return;
    }
    const bool valuta = app::imaPravo(QStringLiteral("FaktureValuta"), 1);
    mskDatum[1]->setVisible(valuta);
    txtZagl[4]->setVisible(valuta);
    const bool rabat = app::imaPravo(QStringLiteral("FaktureRabat"), 1);
    kolona(grdStavke, 4, {}, rabat);
    kolona(grdStavke, 5, {}, rabat);
    kolona(grdStavke, 5, bRabatEx1);
    kolona(grdStavke, 13, false);
    if (bRabatIznos) {
        kolona(grdStavke, 7, true, true);
        kolona(grdStavke, 5, false, false);
    } else {
        kolona(grdStavke, 7, false, false);
    }
    const bool cena = app::imaPravo(QStringLiteral("FaktureCena"), 1);
    kolona(grdStavke, 6, {}, cena);
    kolona(grdStavke, 11, {}, cena);
    kolona(grdStavke, 8, cena);
    kolona(grdStavke, 10, cena);
    kolona(grdStavke, 8, {}, {}, true);
    kolona(grdStavke, iKolonaRedBroj, true, false, true);
    stavkeMenijaPodPravom(app::imaPravo(QStringLiteral("FaktureMeni"), 1));
    mnuRac[15]->setEnabled(true);
}

void frmFaktura::PravaPoljaOtpremnica()
{
    if (!app::opcije().OpcijaPluva) {
        PravaPolja();
    } else {
        const bool r = app::imaPravo(QStringLiteral("Fakture"), 2);
        const bool s = !r;
        for (QWidget* w : std::initializer_list<QWidget*>{mskDatum[1], txtZagl[3], lblPutnik, txtZagl[4], Label1[0], lbValuta})
            w->setVisible(s);
        kolona(grdStavke, 4, s);
        if (app::opcije().OpcijaOmra)
            kolona(grdStavke, 5, s);
        Label1[3]->setVisible(false);
        for (int i : {13, 8, 10})
            kolona(grdStavke, i, false);
        for (int i : {6, 11, 16})
            kolona(grdStavke, i, {}, s);
        kolona(grdStavke, 16, r);
        stavkeMenijaPodPravom(s);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtZagl[7], txtZagl[8], cboPdv[0], cboPdv[1], lblPDV[0], lblPDV[1]})
        w->setVisible(false);
    // The discount box takes the place of the book type in the layout.
    chkZagl[1]->show();
    mnuRac[15]->setEnabled(true);
}

void frmFaktura::Form_Resize()
{
    const int sirina = sirinaEkranaZaTest > 0 ? sirinaEkranaZaTest : (screen() ? screen()->size().width() : 0);
    const bool sirok = sirokEkran(sirina);
    if (isMinimized())
        return;
    // Twips of the design become pixels at 15 to one.
    fraKupac->setMinimumWidth(sirok ? 5915 / 15 : 0);
    lblKupac[1]->setMinimumWidth(sirok ? 5555 / 15 : 0);
    lblKup[0]->setText(QStringLiteral("PDV broj"));
    // The name column takes the rest of the grid's width.
    int ostale = 0;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 1 && grdStavke->column(i)->isVisible())
            ostale += grdStavke->column(i)->width();
    const int sirinaGrida = grdStavke->width() * 15;
    if (sirinaGrida > ostale + 600)
        grdStavke->column(1)->setWidth(sirinaGrida - (ostale + 600));
    // Every resize the user makes ends on the document; one caused by the
    // page just chosen leaves that page standing.
    if (!m_menjaStranicu)
        tbsOpcije->setCurrentIndex(1);
}

void frmFaktura::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (grdStavke)
        Form_Resize();
}

} // namespace vrk::invoicing
