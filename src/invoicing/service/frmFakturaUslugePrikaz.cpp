// The service-invoice form showing the current document: the list's fetch,
// the head's lines, lists, partner, rates, salesman, type and posted mark,
// the document's totals by the VAT rule, the tabs, the item lookup of the
// code column and the layout of the window.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/engine/Faktura.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtGui/QFont>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

// The line grid's background, as the posted mark colours it.
void bojaGrida(DataGrid* g, bool sivo)
{
    // Both spellings name the same colour: 14737632 is E0E0E0 in hexadecimal and 16777215 is
    // FFFFFF. The property goes on the grid object, the style sheet on its view when there is one.
    const QString boja = sivo ? QStringLiteral("#E0E0E0") : QStringLiteral("#FFFFFF");
    g->setProperty("BackColor", sivo ? 14737632 : 16777215);
    if (g->view())
        g->view()->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(boja));
}

// Selects the entry whose item data equals the number; when no entry has it, the selection stays
// as it was.
void izaberiPoPodatku(QComboBox* c, int podatak)
{
    const int i = c->findData(podatak);
    if (i >= 0)
        c->setCurrentIndex(i);
}

void restoreCursor()
{
    // Qt keeps override cursors on a stack, so one restore takes off only the last. The loop
    // empties the stack, whoever pushed the cursors.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// Shows the bar and the wait cursor only while the navigator has no list yet. isVisible is also
// false while the form itself is hidden, so the cursor can be pushed more than once; restoreCursor
// copes with that.
void frmFakturaUsluge::rs0_FetchProgress(qint64 Progress, qint64 MaxProgress)
{
    if (!pbFaktura->isVisible() && !Navigator->recordset()) {
        // The added 1 keeps the maximum above 0 when the size is unknown: a QProgressBar running
        // from 0 to 0 shows a busy mark instead of progress.
        pbFaktura->setMaximum(int(std::max<qint64>(MaxProgress, 0) + 1));
        pbFaktura->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Raised before the value is set, because QProgressBar ignores a value above its maximum. With
    // a maximum of 1, Progress 50 and MaxProgress 0 the new maximum is 1050, so it need not be
    // raised again at every step.
    if (pbFaktura->maximum() < Progress)
        pbFaktura->setMaximum(int(std::min<qint64>(Progress + std::max<qint64>(MaxProgress, 0) + 1000, INT_MAX)));
    pbFaktura->setValue(int(std::min<qint64>(Progress, INT_MAX)));
}

// Runs when the fetch ends, also when the list did not open: the bar, the cursor and the frames
// are put right first, and only then does a closed list end the method.
void frmFakturaUsluge::rs0_FetchComplete()
{
    pbFaktura->hide();
    restoreCursor();
    Navigator->show();
    Frame1->show();
    grdStavke->show();
    picOkvir[1]->show();
    fraObjekat->show();
    if (!rs0->isOpen())
        return;
    if (!Navigator->recordset()) {
        // rs0_MoveComplete returns at once until this is set, so it is set before the navigator
        // gets the list; otherwise a move made while binding would show nothing.
        bUcitano = true;
        Navigator->setRecordset(rs0.get());
        Navigator->setKeyColumn(QStringLiteral("Dokument"));
        if (!m_modelLista) {
            m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_modelLista.get());
        }
        if (rs0->recordCount() != 0 && Navigator->formMode() == RecordNavigator::BrowseMode)
            Navigator->setFocus();
    }
    bUcitano = true;
    // With rs1 missing or closed no document's lines are loaded yet. The move by 0 rows keeps the
    // list on its current row.
    if ((!rs1 || !rs1->isOpen()) && rs0->recordCount() > 0 && Navigator->formMode() == RecordNavigator::BrowseMode) {
        rs0->move(0);
        Navigator->setFocus();
    } else if (rs0->recordCount() == 0 && Navigator->formMode() == RecordNavigator::BrowseMode) {
        // A list with no invoice shows none.
        rs0_MoveComplete();
    }
    // Comes after the binding above, so the document asked for by number wins over the row the
    // list opened on. A position of 0 or less asks for none.
    if (lPozicija > 0)
        rs0->find(QStringLiteral("Broj = %1").arg(lPozicija), 0, ado::SearchDirection::Forward, ado::FindStart::First);
    nadjiTrazeni();
}

// Gives an invalid QVariant, which also counts as null, when the list is closed or has no such
// field. Callers therefore treat a missing column like an empty one.
QVariant frmFakturaUsluge::polje(const QString& ime) const
{
    return rs0 && rs0->isOpen() && rs0->fields().contains(ime) ? rs0->value(ime) : QVariant();
}

void frmFakturaUsluge::otvoriStavke()
{
    // The grid lets go of the model, then the model goes, then the recordset closes: the model
    // works on rs1 through a plain pointer. rs1 itself must already exist, which rs0_MoveComplete
    // sees to.
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    if (rs1->isOpen())
        rs1->close();
    // A table name cannot be a bound parameter, so it is put into the query text, and only in the
    // form checkedTable returns. An empty result leaves the grid without lines.
    const QString tabela = db::checkedTable(*conn1, Tabela0);
    if (tabela.isEmpty())
        return;
    // The left join keeps lines whose code no item has; their item columns are null. The alias
    // ASifra keeps the item's code apart from the line's own Sifra, which comes with t0.*.
    const QString upit = QStringLiteral("SELECT Artikli.Sifra AS ASifra, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
                                        "Artikli.Jm, Artikli.ISBN AS KatBroj, t0.* FROM %1 t0 LEFT JOIN Artikli ON "
                                        "t0.Sifra = Artikli.Sifra WHERE t0.Broj = ?")
                             .arg(tabela);
    rs1->setUpdateResync(15);
    if (!rs1->open(upit + QStringLiteral(" ORDER BY t0.RedBroj"), *conn1, ado::CursorType::Static,
                   ado::LockType::Optimistic, {lBroj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmFakturaUsluge.Rs0_MoveComplete"), 0, conn1->lastErrorText(), true,
                                false, conn1.get());
        return;
    }
    // The rows come from two tables, so the recordset is told that changes belong to the line
    // table. The command below rereads one joined row by document number and line number, in that
    // order.
    rs1->setUniqueTable(Tabela0);
    rs1->setResyncCommand(QStringLiteral("SELECT Artikli.Sifra AS ASifra, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
                                         "Artikli.Jm, Artikli.ISBN AS KatBroj, t0.* FROM %1 t0 LEFT JOIN Artikli ON "
                                         "t0.Sifra = Artikli.Sifra WHERE t0.Broj = ? AND t0.RedBroj = ?")
                              .arg(tabela));
    m_modelStavke = std::make_unique<ado::RecordsetModel>(rs1.get());
    grdStavke->setModel(m_modelStavke.get());
}

// Brings everything on the form in line with the list's current row. The order matters: lBroj,
// sObjekat and lPromena are set first, because the lines, the item lookup, the totals and the type
// are all read by them.
void frmFakturaUsluge::rs0_MoveComplete()
{
    if (!bUcitano || !rs0)
        return;
    skiniOdbijanjeReda();
    // 1-2
    if (!rs0->isOpen() || rs0->bof() || rs0->eof()) {
        lblKnjizeno->hide();
        bojaGrida(grdStavke, false);
        prikaziBezDokumenta();
        return;
    }
    // An invoice still being entered has no stored row to show, so what is on the form stays
    // untouched.
    if (Navigator->formMode() == RecordNavigator::EntryMode || rs0->editMode() == ado::EditMode::Add)
        return;
    // 3-5
    cDug = Money();
    cDugUValuti = Money();
    if (!rs1)
        napraviRsStavki();
    // The old lines are closed before the test for a deleted row, so a deleted document does not
    // leave them on screen.
    if (rs1->isOpen()) {
        grdStavke->setModel(nullptr);
        m_modelStavke.reset();
        rs1->close();
    }
    if (rs0->status() & ado::RecordDeleted)
        return;
    // 6-12
    const QVariant broj = polje(QStringLiteral("Broj"));
    // Without a number the document counts as 1, and sObjekat keeps the location of the document
    // shown before.
    if (broj.isNull()) {
        lBroj = 1;
    } else {
        lBroj = broj.toInt();
        sObjekat = MojModul::NzTekst(polje(QStringLiteral("Objekat")));
    }
    bSaPorezom = MojModul::NzCeo(polje(QStringLiteral("SaPorezom"))) != 0;
    if (cFaktura)
        cFaktura->setRacunBr(lBroj);
    master::clsArtikal* artikal = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    const QString partner = MojModul::NzTekst(polje(QStringLiteral("Partner")));
    const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
    if (app::opcije().OpcijaOmra) {
        if (!cRabat)
            cRabat = std::make_unique<clsRabati>(conn1.get());
        cRabat->Rabati(partner, datum, 0);
    }
    if (cObjekat)
        cObjekat->setObjekat(sObjekat);
    if (artikal)
        artikal->setObjekat(sObjekat);
    const QVariant promena = polje(QStringLiteral("Promena"));
    // Only a null type becomes 229. A stored 0 stays 0, and the type list and cPromene are then
    // left as they were.
    lPromena = promena.isNull() ? 229 : promena.toInt();
    // A new line of the client's credit note starts at -1, every other at 1.
    grdStavke->column(3)->setDefaultValue(app::opcije().OpcijaOmra && lPromena == 239 ? QStringLiteral("-1")
                                                                                      : QStringLiteral("1"));
    // 13-14
    otvoriStavke();
    // The lookup can hold prices of one location, so a change of location loads it again. A load
    // that failed left rsArtikli closed and is tried again on the next move.
    if (sObjekat != sObjekatListe || !rsArtikli || !rsArtikli->isOpen())
        PuniListuArtikala();
    // 15-16
    if (rs0->recordCount() < 1)
        return;
    ZbirDokumenta();
    // 17-18
    izaberiPoPodatku(cboPlacanje, MojModul::NzCeo(polje(QStringLiteral("Placanje"))));
    cboPdv[0]->setCurrentIndex(std::clamp(MojModul::NzCeo(polje(QStringLiteral("TipkPdv"))), 0, cboPdv[0]->count() - 1));
    cboPdv[1]->setCurrentIndex(std::clamp(MojModul::NzCeo(polje(QStringLiteral("TipuPdv"))), 0, cboPdv[1]->count() - 1));
    // 19-21
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    // A partner whose row was not found before is looked up again.
    if (p && (p->partner() != partner || p->NazivPartnera().isEmpty()))
        p->setPartner(partner);
    stopeNaDan(datum);
    // 22: the salesman, the first one when the code is not found.
    if (rsPutnici && rsPutnici->isOpen() && rsPutnici->recordCount() > 0) {
        // Apostrophes are doubled because the code goes inside a quoted criterion: A'1 becomes
        // A''1.
        const QString putnik = MojModul::NzTekst(polje(QStringLiteral("Putnik"))).replace(u'\'', QStringLiteral("''"));
        if (!rsPutnici->find(QStringLiteral("Putnik = '%1'").arg(putnik), 0, ado::SearchDirection::Forward,
                             ado::FindStart::First))
            rsPutnici->moveFirst();
        if (!rsPutnici->eof())
            lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
    }
    // 23
    if (p && !partner.isEmpty()) {
        const QString gk = p->Partner2();
        // The second partner is named only when it is given and differs from the partner's own
        // code.
        lblKupac[1]->setText(gk.isEmpty() || gk == p->partner()
                                 ? p->NazivPartnera()
                                 : p->NazivPartnera() + QStringLiteral(" Faktura sa knjiži na ") + gk);
        // A partner whose name was not found gives no discount, so the previous customer's does
        // not carry over.
        PopustKupca = p->NazivPartnera().isEmpty() ? 0 : p->Popust();
    } else {
        lblKupac[1]->setText(QStringLiteral("..."));
        PopustKupca = 0;
    }
    // 24
    if (lPromena != 0) {
        prikaziVrstu();
        if (!cPromene)
            cPromene = std::make_unique<master::Promene>(conn1.get());
        cPromene->setPromena(lPromena);
    }
    // 25
    const bool knjizeno = MojModul::NzCeo(polje(QStringLiteral("Knjizeno"))) != 0;
    lblKnjizeno->setVisible(knjizeno);
    bojaGrida(grdStavke, knjizeno);
}

void frmFakturaUsluge::prikaziVrstu()
{
    // Signals are held back so that showing a document's type does not look like the user choosing
    // one.
    const QSignalBlocker b(cboPromena);
    izaberiPoPodatku(cboPromena, lPromena != 0 ? lPromena : lPromenaPrikaza);
}

// The rates go into the application's options, not into the form, so other code reading them gets
// the rates of the document last shown. A rate that could not be had leaves the former one in
// place.
void frmFakturaUsluge::stopeNaDan(const QDate& datum)
{
    const QDateTime dan(datum, QTime(0, 0));
    bool ok1 = true, ok2 = true;
    const Money s1 = Module1::DajStopuPdv(QStringLiteral("P1"), dan, &ok1);
    const Money s2 = Module1::DajStopuPdv(QStringLiteral("P2"), dan, &ok2);
    if (ok1)
        app::opcije().Stopa = s1;
    if (ok2)
        app::opcije().Stopa2 = s2;
    if (master::clsArtikal* a = master::cArtikal()) {
        a->mDod = datum;
        a->setTarifa(QStringLiteral("0"));
    }
}

// False refuses the line, and grdStavke_BeforeUpdate then cancels the write. A null price passes
// here, but that method puts 0 into an empty price beforehand, so such a line is refused too.
bool frmFakturaUsluge::rs1_WillChangeRecord()
{
    if (!rs1 || !rs1->isOpen() || rs1->eof() || rs1->bof())
        return true;
    const QVariant cena = rs1->value(QStringLiteral("Cena"));
    if (cena.isNull() || !cena.isValid())
        return true;
    if (cena.typeId() == qMetaTypeId<Money>())
        return cena.value<Money>() != Money();
    return cena.toString().trimmed().isEmpty() || Money::fromDouble(cena.toDouble()) != Money();
}

void frmFakturaUsluge::ZbirDokumenta()
{
    // The totals are worked out only for a form the user has worked in.
    if (!bImaoFokus) {
        grdStavke->column(10)->setFooterText(QStringLiteral("???"));
        return;
    }
    Faktura* f = pripremiCFakturu();
    conn1->clearErrors();
    // The call gets a copy, so lBroj keeps its value whatever happens to the argument.
    qint32 broj = lBroj;
    const std::optional<ZbirFakture> z = f->ZbirFakt(broj);
    if (!z && conn1->lastErrorKind() != ado::ErrorKind::None) {
        grdStavke->column(10)->setFooterText(QStringLiteral("???"));
        return;
    }
    if (!z) {
        cIznos = cRabatIz = cIznosPoreza = cIznosSaPdv = Money();
        // New lines are numbered from lRedBroj + 1, so a document without lines starts at 1.
        lRedBroj = 0;
    } else {
        // Summed before rounding, so the total can differ by a cent from the rounded parts: 10.004
        // net and 2.004 VAT show as 10.00 and 2.00, but the total 12.008 shows as 12.01.
        const Money ukupno = z->Iznos - z->RabatIz + z->IznosPoreza;
        // Before 2013 without the with-VAT option the amount is shown before the discount.
        const bool bezPdv = app::appState().Godina.toInt() < 2013 && !app::opcije().OpcijaKuf;
        // With an amount of 100 and a discount of 10 this is 90, or 100 when bezPdv holds;
        // cIznosSaPdv takes the discount off in both cases. Half-even rounding turns 10.005 into
        // 10.00 and 10.015 into 10.02.
        cIznos = (bezPdv ? z->Iznos : z->Iznos - z->RabatIz).rounded(2, Rounding::HalfEven);
        cRabatIz = z->RabatIz.rounded(2, Rounding::HalfEven);
        cIznosPoreza = z->IznosPoreza.rounded(2, Rounding::HalfEven);
        cIznosSaPdv = ukupno.rounded(2, Rounding::HalfEven);
        lRedBroj = z->lRedBr;
    }
    // Worked out: the mark of totals that could not be had goes.
    prikaziZbirove();
}

// No invoice on screen (an empty list, the list's last one deleted):
// nothing of the one shown before stays beside the empty header, neither
// its lines nor its customer, salesman, totals or balance.
void frmFakturaUsluge::prikaziBezDokumenta()
{
    if (rs1 && rs1->isOpen()) {
        grdStavke->setModel(nullptr);
        m_modelStavke.reset();
        rs1->close();
    }
    for (QLabel* l : lblKupac)
        l->clear();
    lblPutnik->clear();
    for (QLineEdit* t : txtStanje)
        t->clear();
    cIznos = cRabatIz = cIznosPoreza = cIznosSaPdv = cDug = cDugUValuti = Money();
    lRedBroj = 0;
    prikaziZbirove();
}

void frmFakturaUsluge::prikaziZbirove()
{
    grdStavke->column(10)->setFooterText(QString());
    grdStavke->column(5)->setFooterText(VbFormat::money(cIznos, kIznos));
    grdStavke->column(9)->setFooterText(VbFormat::money(cIznosSaPdv, QStringLiteral("0.00")));
    grdStavke->column(4)->setFooterText(VbFormat::money(cRabatIz, kIznos));
    grdStavke->column(8)->setFooterText(VbFormat::money(cIznosPoreza, kIznos));
}

// Shows and enables the chosen frame and turns the other two off. What else happens goes by the
// key in the tab's data, not by its caption or place.
void frmFakturaUsluge::tbsOpcije_Click()
{
    const int izabran = tbsOpcije->currentIndex();
    for (int i = 0; i < 3; ++i) {
        picOkvir[size_t(i)]->setEnabled(i == izabran);
        picOkvir[size_t(i)]->setVisible(i == izabran);
    }
    const QString kljuc = tbsOpcije->tabData(izabran).toString();
    if (kljuc == QLatin1String("Tabela")) {
        if (!grid->model())
            setGridVezan(true);
        grid->setVisible(true);
    } else if (kljuc == QLatin1String("Detalji")) {
        grid->setVisible(false);
    } else if (kljuc == QLatin1String("kupac")) {
        // The balance is fetched when its tab is opened, not at each move through the list.
        DajDugPartnera();
    }
}

void frmFakturaUsluge::PostaviNazivKolone()
{
    DataGridColumn* naziv = grdStavke->column(1);
    naziv->setDataField(QStringLiteral("Opis"));
    naziv->setCaption(QStringLiteral("Naziv usluge/artikla"));
    naziv->setLocked(false);
    for (int k : {5, 9, 10})
        grdStavke->column(k)->setWidth(1200);
    // postaviCeliju writes through a column's field name and skips a column without one, so this
    // binding decides whether the price with VAT is reached through the grid.
    if (app::appState().Godina.toInt() >= 2013 || app::opcije().OpcijaKuf)
        grdStavke->column(9)->setDataField(QStringLiteral("CenaSaPdv"));
}

void frmFakturaUsluge::PuniListuArtikala()
{
    // The default location is stored in the member itself, so later steps use it as well.
    if (sObjekat.isEmpty())
        sObjekat = app::konfiguracija().PodrazumevaniObjekat;
    DropArtikli->setModel(nullptr);
    m_modelArtikala.reset();
    if (!rsArtikli)
        rsArtikli = std::make_unique<ado::Recordset>();
    if (rsArtikli->isOpen())
        rsArtikli->close();
    // Items without an account of their own take the location's.
    const bool konto = db::catalogColumns(*conn1, QStringLiteral("Artikli")).contains(QStringLiteral("Konto"),
                                                                                      Qt::CaseInsensitive);
    // A table without the Konto column still yields one, filled with nulls, so popuniStavku can
    // read it either way and fall back to the location's account.
    QString kolonaKonta = konto ? QStringLiteral("a.Konto") : QStringLiteral("CAST(NULL AS VARCHAR(10)) AS Konto");
    // The total rate of the item's tariff beside it, where the form lists it.
    QString tarife;
    if (bStopaTarifeUListi) {
        // Joins the select list through the same placeholder as the account. The left join keeps
        // items whose tariff is not in Tarife.
        kolonaKonta += QStringLiteral(", t.ZbirnaStopa AS Stopa");
        tarife = QStringLiteral(" LEFT JOIN Tarife t ON a.Tarifa = t.Tarifa");
    }
    bool ok = false;
    // With this option the location's price comes before the item's: 120 in Stanje and 100 on the
    // item give 120, no Stanje row gives 100. The location is tested inside the subquery, so items
    // without a row there stay in the list.
    if (app::opcije().OpcijaOmra)
        ok = rsArtikli->open(QStringLiteral("SELECT a.Sifra, a.NazivArtikla, a.Jm, a.Artikal, a.Tarifa, "
                                            "COALESCE(s.Cena, a.Cena) AS Cena, %1, a.Barkod FROM Artikli a LEFT JOIN "
                                            "(SELECT Sifra, Cena FROM Stanje WHERE Objekat = ?) s ON a.Sifra = s.Sifra%2 "
                                            "ORDER BY a.Sifra")
                                 .arg(kolonaKonta, tarife),
                             *conn1, ado::CursorType::Static, ado::LockType::ReadOnly, {sObjekat});
    else
        ok = rsArtikli->open(QStringLiteral("SELECT a.Sifra, a.NazivArtikla, a.Jm, a.Artikal, a.Tarifa, a.Cena, %1, "
                                            "a.Barkod FROM Artikli a%2 ORDER BY a.Sifra")
                                 .arg(kolonaKonta, tarife),
                             *conn1, ado::CursorType::Static, ado::LockType::ReadOnly);
    if (!ok)
        return;
    // Noted only after a successful load, since rs0_MoveComplete compares it to decide whether the
    // lookup still fits.
    sObjekatListe = sObjekat;
    m_modelArtikala = std::make_unique<ado::RecordsetModel>(rsArtikli.get());
    DropArtikli->setModel(m_modelArtikala.get());
}

void frmFakturaUsluge::lblPromena_Change()
{
    QFont f = lblPromena_l->font();
    // Ten characters still get the larger size; from eleven on the text is set smaller.
    f.setPointSize(lblPromena_l->text().size() <= 10 ? 14 : 11);
    lblPromena_l->setFont(f);
}

void frmFakturaUsluge::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Ends on tab 1. When that tab is already current, setting it would signal no change, so
// tbsOpcije_Click is called directly.
void frmFakturaUsluge::Form_Resize()
{
    if (isMinimized())
        return;
    // The customer frame is wider on a wide screen.
    const int sirina = sirinaEkranaZaTest > 0 ? sirinaEkranaZaTest
                                              : (screen() ? screen()->geometry().width() : 0);
    // Whole-number division gives 394. A screen exactly 800 wide still counts as narrow, and 0
    // lifts the minimum.
    fraKupac->setMinimumWidth(sirina > 800 ? 5915 / 15 : 0);
    // The service name takes what the other visible columns leave.
    if (grdStavke->view()) {
        int ostalo = 0;
        for (int k = 0; k < grdStavke->columnCount(); ++k)
            if (k != 1 && grdStavke->column(k)->isVisible())
                ostalo += grdStavke->view()->columnWidth(k);
        // A viewport of 1000 with 700 taken by the other columns leaves 260, as 40 are kept spare.
        // At 50 or less the column keeps its width rather than shrinking to nothing.
        const int naziv = grdStavke->view()->viewport()->width() - ostalo - 40;
        if (naziv > 50)
            grdStavke->view()->setColumnWidth(1, naziv);
    }
    // Resizing always shows the document.
    if (tbsOpcije->currentIndex() != 1)
        tbsOpcije->setCurrentIndex(1);
    else
        tbsOpcije_Click();
}

} // namespace vrk::invoicing
