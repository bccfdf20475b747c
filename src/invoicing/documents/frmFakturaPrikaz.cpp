// The invoice form showing the current invoice: its lines with the stock of
// each item at the invoice's location, the header controls no column binds,
// the marks, the VAT rates of the invoice's date and the VAT-period lock;
// the totals and the current line's stock; the pages of the tab strip with
// the customer's balance; the salesman pick and the purchase-price and
// tariff corrections the save runs.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/engine/Faktura.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/GridAlat.h"

#include <QScopedValueRollback>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

QString iznos(Money m) { return VbFormat::money(m, kIznos); }

// The grid's background, as the posted mark colours it.
void bojaGrida(DataGrid* g, const QString& boja)
{
    g->setProperty("BackColor", boja);
    if (g->view())
        g->view()->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(boja));
}

void bojaTeksta(QLineEdit* t, bool crveno)
{
    QPalette p = t->palette();
    p.setColor(QPalette::Text, crveno ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    t->setPalette(p);
    t->setProperty("ForeColor", crveno ? 255 : 0);
}

void izaberiPoPodatku(QComboBox* c, const QVariant& podatak)
{
    // The first entry with the value; none leaves the selection as it was.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toInt() == podatak.toInt()) {
            c->setCurrentIndex(i);
            return;
        }
}

} // namespace

void frmFaktura::napraviRs1()
{
    if (Rs1)
        return;
    Rs1 = std::make_unique<ado::Recordset>();
    connect(Rs1.get(), &ado::Recordset::moveComplete, this, [this](int) { Rs1_MoveComplete(); });
    cuvajStavkeKnjizenog();
}

bool frmFaktura::otvoriStavke(const QString& objekat, qint32 broj)
{
    napraviRs1();
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    if (Rs1->isOpen())
        Rs1->close();
    const QString tabela = db::checkedTable(*conn1, Tabela0);
    const QString glava = db::checkedTable(*conn1, Tabela00);
    if (tabela.isEmpty() || glava.isEmpty())
        return false;
    Rs1->setUpdateResync(15);
    const QString upit = UpitStavkiFakture(tabela);
    if (!Rs1->open(upit + QStringLiteral(" ORDER BY t0.RedBroj"), *conn1, ado::CursorType::Static,
                   ado::LockType::Optimistic, {objekat, broj}))
        return false;
    Rs1->setUniqueTable(Tabela0);
    Rs1->setResyncCommand(ResyncStavkiFakture(tabela, glava));
    m_modelStavke = std::make_unique<ado::RecordsetModel>(Rs1.get());
    grdStavke->setModel(m_modelStavke.get());
    return true;
}

void frmFaktura::rs0_MoveComplete(bool pomeranjeNeuspelo)
{
    if (!bUcitano)
        return;
    xStanjeStavki->redim(1, 1, 1, 3);
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof()) {
        if (m_brojUStatusu != -1) {
            m_brojUStatusu = -1;
            app::statusText(QString());
        }
        lblKnjizeno->hide();
        lblFiskal->hide();
        bojaGrida(grdStavke, QStringLiteral("#FFFFFF"));
        prikaziBezDokumenta();
        return;
    }
    if (Navigator->formMode() == RecordNavigator::EntryMode || rs0->editMode() == ado::EditMode::Add
        || pomeranjeNeuspelo)
        return;
    napraviRs1();
    if (Rs1->isOpen()) {
        grdStavke->setModel(nullptr);
        m_modelStavke.reset();
        Rs1->close();
    }
    if (rs0->status() & ado::RecordDeleted)
        return;

    // Every step runs even when one before it failed, so nothing of the
    // previous invoice stays on screen; the first failure is logged.
    bool prijavljeno = false;
    auto korak = [this, &prijavljeno](bool uspeh, const QString& opis) {
        if (uspeh || prijavljeno)
            return;
        prijavljeno = true;
        MojModul::PrijaviGresku(QStringLiteral("frmFaktura.Rs0_MoveComplete"), 0, opis, true, false, conn1.get());
    };
    auto polje = [this](const char* ime) {
        return rs0->fields().contains(QLatin1String(ime)) ? rs0->value(QLatin1String(ime)) : QVariant();
    };
    const QString objekat = MojModul::NzTekst(polje("Objekat"));
    const QDate datum = MojModul::NzDatum(polje("Datum"));
    const QString partner = MojModul::NzTekst(polje("Partner"));

    lBrojRacuna = MojModul::NzCeo(polje("Broj"));
    // The status bar speaks of the invoice on screen: what it said of the
    // one before (its lock, its unfinished posting) goes with it.
    if (lBrojRacuna != m_brojUStatusu) {
        m_brojUStatusu = lBrojRacuna;
        app::statusText(QString());
    }
    if (cFaktura)
        cFaktura->setRacunBr(lBrojRacuna);
    master::clsArtikal* artikal = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (cObjekat) {
        cObjekat->setObjekat(objekat);
        bNabavnaCena = cObjekat->TipCeneObj == 1;
    }
    if (artikal)
        artikal->setObjekat(objekat);
    if (cRabat)
        cRabat->Rabati(partner, datum, 0);

    korak(otvoriStavke(objekat, lBrojRacuna), QStringLiteral("Stavke računa nisu pročitane. ") + conn1->lastErrorText());
    // The mask is the article code's: a barcode or id column keeps none.
    if (app::konfiguracija().ArtikalBarkodSifra == 0 && !bUsluge && grdStavke->column(0)->editMask().isEmpty()
        && !app::konfiguracija().MaskaArtikal.isEmpty())
        grdStavke->column(0)->setEditMask(app::konfiguracija().MaskaArtikal);
    const QString cenovnik = MojModul::NzTekst(polje("CenovnikID"));
    if (artikal && !txtZagl[13]->isHidden() && !cenovnik.isEmpty())
        artikal->setCenovnikID(cenovnik);
    curSaldoKupca = Money();
    curSaldoUValuti = Money();
    if (rs0->recordCount() > 0)
        korak(grdStavkeZbir(), QStringLiteral("Zbir računa nije izračunat. ") + conn1->lastErrorText());
    izaberiPoPodatku(cboPlacanje, MojModul::NzCeo(polje("Placanje")));
    if (app::opcije().OpcijaOmra) {
        cboTipPovrata->hide();
        if (MojModul::NzCeo(polje("Promena")) == 231) {
            cboTipPovrata->show();
            izaberiPoPodatku(cboTipPovrata, MojModul::NzCeo(polje("TipPovrataId")));
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int indeks = MojModul::NzCeo(polje(i == 0 ? "TipkPdv" : "TipuPdv"));
        // A value outside the list leaves the list without a selection.
        cboPdv[size_t(i)]->setCurrentIndex(indeks >= 0 && indeks < cboPdv[size_t(i)]->count() ? indeks : -1);
    }
    const QDateTime dan(datum, QTime(0, 0));
    bool ok1 = true, ok2 = true, ok3 = true;
    const Money s1 = Module1::DajStopuPdv(QStringLiteral("P1"), dan, &ok1);
    const Money s2 = Module1::DajStopuPdv(QStringLiteral("P2"), dan, &ok2);
    const Money s3 = Module1::DajStopuPdv(QStringLiteral("P5"), dan, &ok3);
    // A rate that could not be read keeps the one the program had.
    if (ok1)
        app::opcije().Stopa = s1;
    if (ok2)
        app::opcije().Stopa2 = s2;
    if (ok3)
        app::opcije().Stopa3 = s3;
    korak(ok1 && ok2 && ok3, QStringLiteral("Stope PDV na dan računa nisu pročitane."));
    if (cArt) {
        cArt->mDod = datum;
        cArt->setTarifa(QStringLiteral("P1"));
    }
    bZakljucano = app::opcije().Zakljucaj && datum.isValid() && datum < app::opcije().PdvDatumDo;
    cmdUpis->setEnabled(!bZakljucano);
    const QString putnik = MojModul::NzTekst(polje("Putnik"));
    bool putnikNadjen = false;
    if (rsPutnici && rsPutnici->isOpen() && rsPutnici->recordCount() > 0) {
        putnikNadjen = rsPutnici->find(QStringLiteral("Putnik = '%1'").arg(QString(putnik).replace(u'\'', QStringLiteral("''"))),
                                       0, ado::SearchDirection::Forward, ado::FindStart::First);
        if (!putnikNadjen)
            rsPutnici->moveFirst();
    }
    if (bVozilo && rsVozila) {
        const QString vozilo = MojModul::NzTekst(polje("Vozilo"));
        QString tekst;
        if (rsVozila->isOpen() && rsVozila->recordCount() > 0 && !vozilo.isEmpty()
            && rsVozila->find(QStringLiteral("Vozilo = '%1'").arg(QString(vozilo).replace(u'\'', QStringLiteral("''"))),
                              0, ado::SearchDirection::Forward, ado::FindStart::First))
            tekst = MojModul::NzTekst(rsVozila->value(1));
        lblVozi->setText(tekst);
    }
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p && p->partner() != partner)
        p->setPartner(partner);
    if (p && !p->partner().isEmpty() && !partner.isEmpty()) {
        const QString centrala = p->Partner2();
        lblKupac[1]->setText(centrala.isEmpty() ? p->NazivPartnera()
                                                : p->NazivPartnera() + QStringLiteral(" Faktura sa knjiži na ") + centrala);
        if (rsPutnici && rsPutnici->isOpen() && rsPutnici->recordCount() > 0)
            lblPutnik->setText(putnikNadjen ? MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))) : QString());
        PopustKupca = p->Popust();
    } else {
        lblKupac[1]->setText(QStringLiteral("..."));
        lblPutnik->setText(QStringLiteral("..."));
        PopustKupca = 0;
    }
    const bool knjizeno = MojModul::NzDaNe(polje("Knjizeno"));
    lblKnjizeno->setVisible(knjizeno);
    if (knjizeno)
        prikaziNedovrsenoKnjizenje();
    bojaGrida(grdStavke, knjizeno ? QStringLiteral("#E0E0E0") : QStringLiteral("#FFFFFF"));
    Navigator->setPermissions(Navigator->allowDelete(), bPravoIzmena, Navigator->allowAdd());
    Navigator->setAllowLines(bPravoUnos);
    if (bJikr) {
        bFiskalizovano = !polje("Jikr").isNull();
        lblFiskal->setVisible(bFiskalizovano);
    }
}

// No invoice on screen (an empty list, the list's last one deleted):
// nothing of the one shown before stays beside the empty header, neither
// its lines nor its customer, totals, stock or balance.
void frmFaktura::prikaziBezDokumenta()
{
    zatvoriStavke();
    for (QLabel* l : lblKupac)
        l->clear();
    curIznos = curRabat = curPorez = curRabatEx = curSaldoKupca = curSaldoUValuti = Money();
    lRedBr = 0;
    for (int k : {4, 5, 6, 10, 11})
        grdStavke->column(k)->setFooterText(k == 5 && !bRabatEx1 ? QString() : iznos(Money()));
    for (int i : {3, 4, 5, 6})
        lblStanje1[size_t(i)]->setText(iznos(Money()));
    for (int i : {0, 1, 2, 7})
        lblStanje1[size_t(i)]->setText(QString());
    for (QLineEdit* t : txtStanje)
        t->clear();
}

bool frmFaktura::grdStavkeZbir()
{
    // Only a form that is not shown and never had a focused control shows
    // no totals; one under a modal dialog keeps its focus child and still
    // shows them.  A form on the screen shows them also while no control
    // of it holds the keyboard (the cell editor of the line "Stavke" has
    // just written is gone, the grid has not taken the focus back yet):
    // else that line's totals would stay at zero.
    if (!focusWidget() && !isVisible()) {
        grdStavke->column(12)->setFooterText(QStringLiteral("???"));
        return true;
    }
    Faktura* f = pripremiCFakturu();
    f->setBRabatEx(bRabatEx1);
    f->setBRabatIznos(bRabatIznos);
    qint32 broj = lBrojRacuna;
    const std::optional<ZbirFakture> z = f->ZbirFakt(broj);
    // The engine carries no extra-discount total: the grand total is the
    // one posting and print give.
    curRabatEx = Money();
    if (!z) {
        curIznos = curRabat = curPorez = Money();
        lRedBr = 0;
    } else {
        curIznos = MojModul::ZaokruziIznos(z->Iznos, 2);
        curRabat = MojModul::ZaokruziIznos(z->RabatIz, 2);
        curPorez = MojModul::ZaokruziIznos(z->IznosPoreza, 2);
        lRedBr = z->lRedBr;
    }
    const Money svega = curIznos - (curRabat + curRabatEx) + curPorez;
    grdStavke->column(6)->setFooterText(iznos(curIznos));
    grdStavke->column(11)->setFooterText(iznos(svega));
    grdStavke->column(4)->setFooterText(iznos(curRabat));
    if (bRabatEx1)
        grdStavke->column(5)->setFooterText(iznos(curRabatEx));
    grdStavke->column(10)->setFooterText(iznos(curPorez));
    lblStanje1[3]->setText(iznos(curIznos));
    lblStanje1[4]->setText(iznos(curRabat + curRabatEx));
    lblStanje1[5]->setText(iznos(curPorez));
    lblStanje1[6]->setText(iznos(svega));
    // No totals where the invoice has lines is a failure, not zeros.
    return z.has_value() || !Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0;
}

void frmFaktura::Rs1_MoveComplete()
{
    if (fraStanje->isHidden() || lblStanje1[0]->isHidden() || !Rs1 || !Rs1->isOpen() || Rs1->bof() || Rs1->eof())
        return;
    const QVariant zalihe = Rs1->value(QStringLiteral("Zalihe"));
    const QVariant rezervacija = Rs1->value(QStringLiteral("Rezervacija"));
    const QVariant sCena = Rs1->value(QStringLiteral("SCena"));
    if (zalihe.isNull() || rezervacija.isNull() || sCena.isNull()) {
        // No stock row of the item at the location.
        for (int i : {0, 1, 2, 7})
            lblStanje1[size_t(i)]->setText(QString());
        return;
    }
    lblStanje1[0]->setText(VbFormat::number(MojModul::NzBroj(zalihe), QStringLiteral("0.00")));
    lblStanje1[1]->setText(VbFormat::number(MojModul::NzBroj(rezervacija), QStringLiteral("0.00")));
    const Money cena = MojModul::NzIznos(sCena);
    const double stopa = MojModul::NzBroj(Rs1->value(QStringLiteral("Stopa")));
    master::clsArtikal* artikal = master::cArtikal();
    if (artikal && artikal->CenovnikSaPdv()) {
        lblStanje1[2]->setText(VbFormat::number(cena.toDouble() / (1 + stopa / 100), QStringLiteral("0.000")));
        lblStanje1[7]->setText(VbFormat::money(MojModul::ZaokruziIznos(cena, 2), QStringLiteral("0.00")));
    } else {
        lblStanje1[2]->setText(VbFormat::money(cena, QStringLiteral("0.00")));
        lblStanje1[7]->setText(VbFormat::money(
            MojModul::ZaokruziIznos(QVariant::fromValue(Money::fromDouble(cena.toDouble() * (1 + stopa / 100))), 2),
            QStringLiteral("0.00")));
    }
}

bool frmFaktura::cenaDozvoljava(const QVariant& cena)
{
    // A line without a price is not written; a price not given (Null) is
    // left to the database.
    return cena.isNull() || !MojModul::NzIznos(cena).isZero();
}

void frmFaktura::grdStavke_BeforeUpdate(bool* cancel)
{
    const int red = grdStavke->currentRow();
    const QVariant cena = grdStavke->viewModel() ? grdStavke->viewModel()->index(red, 6).data(Qt::EditRole) : QVariant();
    if (!cenaDozvoljava(cena)) {
        *cancel = true;
        return;
    }
    if (!zapisStavke())
        *cancel = true;
}

void frmFaktura::tbsOpcije_Click()
{
    const int izabrana = tbsOpcije->currentIndex();
    // Showing a page lays the window out again, and a window that grows
    // with it is resized while the pages are still being switched.
    const QScopedValueRollback<bool> menja(m_menjaStranicu, true);
    // The pages left are hidden before the chosen one is shown: for a
    // moment both would stand in the layout, whose minimum height would
    // then grow the window by the page left each time.
    for (int i = 0; i < int(picOkvir.size()) && i < tbsOpcije->count(); ++i) {
        QWidget* okvir = picOkvir[size_t(i)];
        const bool ovaj = i == izabrana;
        okvir->setProperty("Left", ovaj ? 60 : -55000);
        okvir->setEnabled(ovaj);
        if (!ovaj)
            okvir->hide();
    }
    if (izabrana >= 0 && izabrana < int(picOkvir.size()))
        picOkvir[size_t(izabrana)]->show();
    cmdSelektuj->hide();
    const QString kljuc = tbsOpcije->tabData(izabrana).toString();
    if (kljuc == QLatin1String("Tabela")) {
        if (!gridVezan())
            setGridVezan(true);
        grid->show();
        auto& alat = MojModulGrid::cGrid();
        alat.reset();
        alat = GridAlat::napravi();
        if (alat) {
            alat->setRsGrid(rs0.get());
            alat->setGrdTabela(grid);
        }
        cmdSelektuj->show();
    } else if (kljuc == QLatin1String("Detalji")) {
        grid->hide();
    } else if (kljuc == QLatin1String("kupac")) {
        PrikaziStanjeKupca();
    }
}

void frmFaktura::PrikaziStanjeKupca()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p)
        return;
    const QString kod = txtZagl[1]->text().trimmed();
    if (p->partner() != kod)
        p->setPartner(kod);
    const QString centrala = p->Partner2();
    QString pitani = centrala.isEmpty() ? p->partner() : centrala;
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    const bool usluge = objekat == QLatin1String("40") || objekat == QLatin1String("55") || objekat == QLatin1String("56");
    const QString konto = usluge ? app::konta().KontoKupcizaUsluge : app::konta().KontoKupci;
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    clsKreditKontrola k(conn1.get());
    k.StanjeKupca(konto, pitani, datum, datum.addDays(-app::prekidaci().KreditTolerancija));
    Money duguje = k.Duguje, potrazuje = k.Potrazuje, uValuti = k.DugujeUValuti, limit = k.Limit;
    if (!k.Greska.isEmpty()) {
        // Could not run: zeros in black, and why.
        duguje = potrazuje = uValuti = limit = Money();
        app::statusText(k.Greska);
    }
    curSaldoKupca = duguje - potrazuje;
    curSaldoUValuti = uValuti - potrazuje;
    txtStanje[0]->setText(iznos(duguje));
    txtStanje[1]->setText(iznos(potrazuje));
    txtStanje[2]->setText(iznos(curSaldoKupca));
    txtStanje[4]->setText(iznos(uValuti));
    txtStanje[5]->setText(iznos(curSaldoUValuti));
    // the box's partner again, after a head office was asked about.
    if (p->partner() != kod)
        p->setPartner(kod);
    txtStanje[3]->setText(iznos(p->Limit()));
    const bool greska = !k.Greska.isEmpty();
    bojaTeksta(txtStanje[2], !greska && curSaldoKupca > limit);
    bojaTeksta(txtStanje[5], !greska && curSaldoUValuti > limit);
    Label2[4]->setText(p->NazivPartnera());
}

void frmFaktura::lblPutnik_Click()
{
    if (Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPutnici"), {}, true);
    const QString kod = i.tekst;
    if (!rs0 || !rs0->isOpen() || !rs0->setValue(QStringLiteral("Putnik"), kod)) {
        txtZagl[3]->clear();
        lblPutnik->setText(QStringLiteral("..."));
        return;
    }
    txtZagl[3]->setText(kod);
    if (rsPutnici && rsPutnici->isOpen()) {
        rsPutnici->requery();
        if (rsPutnici->recordCount() > 0
            && rsPutnici->find(QStringLiteral("Putnik = '%1'").arg(QString(kod).replace(u'\'', QStringLiteral("''"))), 0,
                               ado::SearchDirection::Forward, ado::FindStart::First))
            lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(1)));
    }
    txtZagl[3]->setFocus();
}

void frmFaktura::lblPromena_Change()
{
    QFont f = lblPromena_l->font();
    f.setPointSize(lblPromena_l->text().size() <= 10 ? 12 : 10);
    lblPromena_l->setFont(f);
}

bool frmFaktura::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblPutnik && event->type() == QEvent::MouseButtonRelease)
        lblPutnik_Click();
    return QWidget::eventFilter(watched, event);
}

bool frmFaktura::AzurirajNabCene()
{
    if (!rs0 || !rs0->isOpen() || !Rs1 || !Rs1->isOpen() || Rs1->recordCount() <= 0)
        return true;
    return pripremiCFakturu()->AzurirajNabCene(Faktura::BezNabavne::PoZalihama);
}

bool frmFaktura::ProveriTarife()
{
    if (!rs0 || !rs0->isOpen() || !Rs1 || !Rs1->isOpen())
        return true;
    return pripremiCFakturu()->ProveriTarife();
}

} // namespace vrk::invoicing
