// The order editor around its record navigator: the checks before an
// action, what follows it (new-header defaults, the lines grid shown or
// hidden, W's line locks, the workflow buttons), the numbers of new orders,
// and the display of the order that rs0 arrives on.
#include "commercial/editor/frmPorudzba.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "platform/ado/RecordsetModel.h"
#include "db/ConnectionHelpers.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace {

// Posted to the lines grid by zakljucajStavkeW for the statuses that still let a discount be
// changed on a partly locked order: 1, 2, 3, 5 and 6.
constexpr int kPorukaRabat = 7;

// Null is accepted because the controls passed here start as null pointers in the class, and a
// form that does not create one leaves it so.
void omoguci(QWidget* w, bool da)
{
    if (w)
        w->setEnabled(da);
}

} // namespace

// The old list is taken down completely before the new query runs. When the open fails, the caller
// therefore gets false with the grid and the navigator both detached, and must not expect the
// previous orders to be still on show.
bool frmPorudzba::otvoriZaglavlja(const QString& upit, const QString& tabela, const QString& resync,
                                  const QVariantList& vrednosti)
{
    // The grid lets go of its model before the model is destroyed, and the navigator lets go of
    // rs0 before it is closed. In another order either could reach an object that is already gone.
    grid->setModel(nullptr);
    m_modelZaglavlja.reset();
    Navigator->setRecordset(nullptr);
    MojModul::ZatvoriRecordset(rs0);
    if (!konekcija)
        return false;
    // The recordset is built in a local and moved into rs0 only once it is open, so a failed query
    // never leaves a half-opened recordset there.
    auto rs = std::make_unique<ado::Recordset>();
    rs->setUpdateResync(15);
    if (!rs->open(upit, *konekcija, ado::CursorType::Static, ado::LockType::Optimistic, vrednosti))
        return false;
    // DajSledeciOrderId reads this table name back to know where to look for the highest OrderID.
    rs->setUniqueTable(tabela);
    rs->setResyncCommand(resync);
    rs0 = std::move(rs);
    // Connected only after the open, so moves made while opening do not reach the display. The
    // direct call to rs0_MoveComplete at the end shows the first order instead. The connection
    // ends with the recordset, so a later reopening does not stack a second one.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    Navigator->setActive(m_vrsta != Vrsta::K);
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    Navigator->setRecordset(rs0.get());
    rs0_MoveComplete();
    return true;
}

// ---- numbers of new orders --------------------------------------------------------------------------

qint32 frmPorudzba::DajSledeciOrderId()
{
    if (!rs0 || !rs0->activeConnection())
        return 1;
    // A table name cannot be bound as a parameter, so it goes through checkedTable before it
    // enters the SQL text. The base table stands in where no unique table was set, and an empty
    // result gives 1.
    const QString tabela = db::checkedTable(*rs0->activeConnection(),
                                            rs0->uniqueTable().isEmpty() ? rs0->baseTable() : rs0->uniqueTable());
    if (tabela.isEmpty())
        return 1;
    const QVariant v = rs0->activeConnection()->scalar(QStringLiteral("SELECT MAX(OrderID) FROM %1").arg(tabela));
    // An invalid value means the query failed, a null one that the table has no rows. Both give 1;
    // otherwise a highest OrderID of 41 gives 42.
    if (!v.isValid())
        return 1;
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Numbers the orders of one centre within one year: the centre's digit, the last digit of the
// year, then a six-digit counter. Centre "1" in year "2024" has the prefix "14", so its orders run
// from 14000001, and eight digits still fit a qint32. A centre that is not exactly one digit, or
// an empty year, gives 1.
qint32 frmPorudzba::DajBrojPorudzbeCentra()
{
    const QString godina = app::appState().Godina;
    if (!konekcija || centar.size() != 1 || !centar.at(0).isDigit() || godina.isEmpty())
        return 1;
    const QString prefiks = centar + godina.right(1);
    // The prefix is bound; the cast is the same text on both databases.
    const QVariant v = konekcija->scalar(
        QStringLiteral("SELECT MAX(OrderID) FROM Porudzbe0 WHERE CAST(OrderID AS VARCHAR(10)) LIKE ?"),
        {prefiks + u'%'});
    // The failure is answered with 1, so its error is removed from the connection's list and
    // cannot be taken for that of a later statement.
    if (!v.isValid()) {
        konekcija->clearErrors();
        return 1;
    }
    // No order carries the prefix yet: "14" becomes 14000000, and the first number is 14000001.
    if (v.isNull())
        return (prefiks + QStringLiteral("000000")).toInt() + 1;
    return v.toInt() + 1;
}

// ---- navigator actions --------------------------------------------------------------------------------

void frmPorudzba::Navigator_BeforeAction(int akcija)
{
    // With orders in the list a new one may be started from anywhere. With an empty list it is
    // accepted only while the focus is on the navigator or a control inside it; with the focus
    // elsewhere, or nowhere, the action is cancelled.
    if (m_vrsta == Vrsta::W && akcija == RecordNavigator::AddNew) {
        if (rs0 && rs0->recordCount() > 0)
            return;
        QWidget* aktivna = QApplication::focusWidget();
        if (!aktivna || !(aktivna == Navigator || Navigator->isAncestorOf(aktivna)))
            Navigator->cancelAction();
        return;
    }
    if (m_vrsta == Vrsta::W && akcija == RecordNavigator::Edit) {
        const QVariant status = zaglavlje(QStringLiteral("Status"));
        // Status 6 can still be edited, 9 and 99 only by a superuser. A null status does not block
        // the edit.
        if (!app::prava().PravoSuperuser && !status.isNull() && MojModul::NzCeo(status) > 6) {
            app::statusText(QStringLiteral("NIJE DOZVOLJENA IZMENA AKO FAKTURA POSTOJI!!!"));
            Navigator->cancelAction();
        }
        return;
    }
    if (m_vrsta == Vrsta::P && akcija == RecordNavigator::AddNew) {
        // A new P order needs the txtPrs filter empty and chkSve ticked. A form lacking either
        // control is refused too, since the null checks are part of the condition.
        if (!(txtPrs && txtPrs->text().isEmpty() && chkSve && chkSve->isChecked()))
            Navigator->cancelAction();
    }
    if (m_vrsta == Vrsta::K && akcija == RecordNavigator::Delete && naZaglavlju()) {
        // The lines' table keeps an order that still has lines; the user
        // is told so in words, not by the database's refusal.
        const int stavki = konekcija
                               ->scalar(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ?"),
                                        {rs0->value(QStringLiteral("Id"))})
                               .toInt();
        // A count that could not be read converts to 0, so the delete then goes on and the
        // database has the last word.
        if (stavki > 0) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Porudžbina %1 ima stavke (%2) i ne može se obrisati. Ništa nije obrisano.")
                                        .arg(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed())
                                        .arg(stavki),
                                    MsgExclamation, QStringLiteral("Brisanje porudžbine"));
        }
    }
}

// Follows BeforeAction once the navigator has carried the action out. The lines are hidden while a
// header is being entered or edited and come back on Save or Cancel. Whatever the action, the
// buttons are set last, because they depend on the mode the navigator has ended up in.
void frmPorudzba::Navigator_AfterAction(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (m_vrsta == Vrsta::K && naZaglavlju()) {
            const QString dokument = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))).trimmed();
            const QVariant id = rs0->value(QStringLiteral("Id"));
            // "0" asks for the order's own number; a number another order
            // took meanwhile gives way to it as well, so no two orders print
            // under one number.
            bool zauzet = false;
            // The order's own row is left out by its Id; otherwise every saved order would find
            // its own number taken.
            if (dokument != QLatin1String("0") && !id.isNull())
                zauzet = konekcija->scalar(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca WHERE Dokument = ? AND Id <> ?"),
                                           {dokument, id})
                             .toInt()
                         > 0;
            if ((dokument == QLatin1String("0") || zauzet) && !id.isNull()) {
                // The number becomes the row's Id, so Id 512 gives Dokument "512". This waits for
                // the save because a new row may have no Id before it, and a null Id leaves the
                // number alone. If the second update fails, cancelUpdate drops the change and the
                // order keeps the number it was saved under.
                rs0->setValue(QStringLiteral("Dokument"), QString::number(id.toLongLong()));
                if (!rs0->update())
                    rs0->cancelUpdate();
                Navigator->showCurrentRow();
            }
        }
        prikaziStavke(true);
        break;
    case RecordNavigator::Cancel:
        prikaziStavke(true);
        Navigator->setFocus();
        break;
    case RecordNavigator::AddNew:
        noviZaglavlje();
        if (m_vrsta == Vrsta::W) {
            // These labels are filled by lookups, not by the new row, so they would go on showing
            // the previous order's location, traveller and status.
            lblObjekat->clear();
            lblPutnik->clear();
            labOvjera->clear();
        }
        prikaziStavke(false);
        break;
    case RecordNavigator::Edit:
        prikaziStavke(false);
        break;
    case RecordNavigator::Lines:
        if (m_vrsta == Vrsta::W)
            zakljucajStavkeW();
        break;
    case RecordNavigator::Print:
        StampajPorudzbu();
        break;
    default:
        break;
    }
    omoguciDugmad();
}

// Fills the row that the navigator has just added to rs0. Nothing is saved here: the values stay
// in the pending row, and showCurrentRow at the end brings them into the header boxes.
void frmPorudzba::noviZaglavlje()
{
    if (!rs0)
        return;
    const QDate danas = QDate::currentDate();
    auto upisi = [this](const char* kolona, const QVariant& v) { rs0->setValue(QLatin1String(kolona), v); };
    switch (m_vrsta) {
    case Vrsta::K:
        // Only a proposal: if another order holds this number by the time of the save, the Save
        // branch of Navigator_AfterAction replaces it with the row's Id.
        upisi("Dokument", QString::number(MojModul::DajSledeciId(*rs0)));
        upisi("Datum", danas);
        upisi("Naslov", QStringLiteral("Porudzba"));
        // The location of the last K order displayed that had one, as prikaziZaglavljeK keeps it
        // in TekuciObjekat.
        upisi("Objekat", TekuciObjekat);
        break;
    case Vrsta::W: {
        const qint32 broj = DajBrojPorudzbeCentra();
        upisi("OrderID", broj);
        upisi("Datum", danas);
        // Centre "1" starts from location 1001 and every other centre from 1031.
        upisi("Objekat", centar == QLatin1String("1") ? QStringLiteral("1001") : QStringLiteral("1031"));
        upisi("Centar", centar.toInt());
        upisi("Putnik", QStringLiteral("000"));
        // Zero days is also what makes prikaziZaglavljePrs grant the advance-payment discount, so
        // a new W order starts out with it.
        upisi("Dana", 0);
        upisi("FirmaId", app::appState().SifraFirme.toInt());
        upisi("Dokument", QString::number(broj));
        upisi("TipWms", QStringLiteral("D"));
        upisi("Promena", 225);
        // The column is written only where the form shows the cooling choice; otherwise it is left
        // untouched.
        if (cboHladnjenje && cboHladnjenje->isVisibleTo(this))
            upisi("HladId", 0);
        break;
    }
    case Vrsta::P: {
        const qint32 broj = DajSledeciOrderId();
        upisi("OrderID", broj);
        upisi("Datum", danas);
        upisi("Objekat", app::konfiguracija().PodrazumevaniObjekat);
        upisi("Dokument", QString::number(broj));
        break;
    }
    }
    Navigator->showCurrentRow();
}

// Sets what may be changed in the lines of a W order by its status. 0 opens everything, 1, 2 and 3
// leave the discounts, 5 and 6 leave Kolicina and the discounts, and anything above 6 closes the
// grid. A null status, or one without a branch such as 4, leaves the grid as it was.
void frmPorudzba::zakljucajStavkeW()
{
    if (Navigator->formMode() != RecordNavigator::LinesMode)
        return;
    const QVariant s = zaglavlje(QStringLiteral("Status"));
    if (s.isNull())
        return;
    const int status = MojModul::NzCeo(s);
    auto zakljucaj = [this](const char* polje, bool da) {
        // A column the grid does not have is skipped without complaint.
        if (DataGridColumn* c = grdStavke->column(QLatin1String(polje)))
            c->setLocked(da);
    };
    // Adding and deleting lines are allowed or refused together; changing an existing line is a
    // separate permission.
    auto dozvoli = [this](bool dodaj, bool menjaj) {
        grdStavke->setAllowAddNew(dodaj);
        grdStavke->setAllowDelete(dodaj);
        grdStavke->setAllowUpdate(menjaj);
    };
    const QString samoRabat = QStringLiteral("DOKUMENT JE POSLAT U WMS dozvoljena je samo izmena rabata");
    if (status == 0) {
        dozvoli(true, true);
        for (const char* p : {"Poruceno", "Rabat", "RabatEx"})
            zakljucaj(p, false);
    } else if (status == 1 || status == 2) {
        dozvoli(false, true);
        zakljucaj("Kolicina", true);
        zakljucaj("Poruceno", true);
        grdStavke->postMessage(kPorukaRabat);
        QApplication::beep();
        app::statusText(samoRabat);
    } else if (status == 5 || status == 6) {
        dozvoli(false, true);
        zakljucaj("Poruceno", true);
        for (const char* p : {"Kolicina", "Rabat", "RabatEx"})
            zakljucaj(p, false);
        // Being unlocked is not enough for typing: the column must also accept the focus.
        if (DataGridColumn* c = grdStavke->column(QStringLiteral("Kolicina")))
            c->setAllowFocus(true);
        grdStavke->postMessage(kPorukaRabat);
        QApplication::beep();
    } else if (status == 3) {
        dozvoli(false, true);
        // Unlike statuses 1 and 2, this one fixes the article code as well, and the two discount
        // columns are unlocked explicitly.
        for (const char* p : {"Sifra", "Poruceno", "Kolicina"})
            zakljucaj(p, true);
        zakljucaj("Rabat", false);
        zakljucaj("RabatEx", false);
        grdStavke->postMessage(kPorukaRabat);
        QApplication::beep();
        app::statusText(samoRabat);
    } else if (status > 6) {
        dozvoli(false, false);
        QApplication::beep();
        app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
    }
}

// Browse mode enables the controls, any other mode disables them. The enabling is wholesale, so
// for W the status rules must run after it and switch off what the order's status forbids.
void frmPorudzba::omoguciDugmad()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    // The tabs wait while a header or its lines are open: the list on
    // another tab would move the header under them.
    tbsOpcije->setEnabled(pregled);
    // isVisibleTo goes by the hidden flags between the widget and the form, so it gives a useful
    // answer even before the window itself is shown.
    auto vidljivo = [this](QWidget* w) { return w && w->isVisibleTo(this); };
    if (vidljivo(comPrenos) || m_vrsta != Vrsta::K)
        omoguci(comPrenos, pregled);
    // K touches only the buttons it shows, while the presale forms set them all.
    for (QPushButton* b : std::as_const(comOvera))
        if (m_vrsta != Vrsta::K || vidljivo(b))
            b->setEnabled(pregled);
    if (m_vrsta == Vrsta::K)
        return;
    for (QWidget* w : {static_cast<QWidget*>(txtPrs), static_cast<QWidget*>(chkSve), static_cast<QWidget*>(txtCentar),
                       static_cast<QWidget*>(txtFirmaId), static_cast<QWidget*>(chkObradjene)})
        omoguci(w, pregled);
    // W shows the header again, so the status rules set the buttons.
    if (m_vrsta == Vrsta::W && pregled && rs0 && rs0->recordCount() > 0)
        rs0_MoveComplete();
}

void frmPorudzba::Navigator_Error(const QString& kod, const QString& opis)
{
    MojModul::PrikaziPoruku(opis + u' ' + kod, MsgOkOnly);
}

// ---- showing the current order --------------------------------------------------------------------------

void frmPorudzba::rs0_MoveComplete()
{
    // Runs on each move of rs0, and directly from otvoriZaglavlja and omoguciDugmad. An empty
    // presale list has no order to display. W ends here with its workflow buttons off, while P
    // goes on to the check below.
    if (m_vrsta != Vrsta::K && rs0 && rs0->isOpen() && rs0->recordCount() == 0) {
        if (m_vrsta == Vrsta::W) {
            app::statusText(QStringLiteral("Nema više neobrađenih porudžbi"));
            if (comOvera[0]->isVisibleTo(this))
                comOvera[0]->setEnabled(false);
            for (int i = 1; i < comOvera.size(); ++i)
                comOvera[i]->setEnabled(false);
            labOvjera->setText(QStringLiteral("?"));
            // No order is current, so the number of the last one shown must not linger.
            TekuciBroj = -1;
            return;
        }
        app::statusText(QStringLiteral("Nema više neobrađenih porudžbi za ovog putnika"));
    }
    if (!naZaglavlju()) {
        if (m_vrsta != Vrsta::K)
            app::statusText(QStringLiteral("Ne postoje neobrađene porudžbe za putnika"));
        return;
    }
    // The values of a deleted row can no longer be read, so the display stays as it is until the
    // next move.
    if (m_vrsta != Vrsta::K && (rs0->status() & ado::RecordDeleted))
        return;
    // TekuciBroj must be set before either display method runs, because otvoriStavke picks the
    // lines by it.
    const QVariant broj = rs0->value(kljucZaglavlja(m_vrsta));
    TekuciBroj = broj.isNull() ? 1 : broj.toInt();
    if (m_vrsta == Vrsta::K)
        prikaziZaglavljeK();
    else
        prikaziZaglavljePrs();
}

void frmPorudzba::prikaziZaglavljeK()
{
    const QVariant status = rs0->value(QStringLiteral("Status"));
    if (!status.isNull())
        if (const auto naslov = naslovStatusa(Vrsta::K, MojModul::NzCeo(status)))
            labOvjera->setText(*naslov);
    lblKd->setText(MojModul::NzTekst(rs0->value(QStringLiteral("NazivFirme"))));
    otvoriStavke();
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    const QString obj = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed();
    // An order without a location keeps the previous TekuciObjekat, which then also serves the
    // article object below and the next new order.
    if (!obj.isEmpty()) {
        TekuciObjekat = obj;
        if (objekat) {
            objekat->setObjekat(obj);
            lblObjekat->setText(objekat->Naziv());
        }
    }
    const QString putnik = MojModul::NzTekst(rs0->value(QStringLiteral("Putnik"))).trimmed();
    if (!putnik.isEmpty() && rsPutnici && rsPutnici->isOpen()) {
        // Codes are trimmed on both sides, so one padded with blanks in either table still
        // matches.
        for (rsPutnici->moveFirst(); !rsPutnici->eof(); rsPutnici->moveNext())
            if (MojModul::NzTekst(rsPutnici->value(QStringLiteral("Putnik"))).trimmed() == putnik) {
                lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
                break;
            }
    }
    if (art)
        art->setObjekat(TekuciObjekat);
    PrikaziUkupno();
    vezi();
}

// The advance discount is settled before the lines are opened and totalled, and the grid is bound
// last, when Rs1 already holds the new order's lines.
void frmPorudzba::prikaziZaglavljePrs()
{
    const QVariant status = rs0->value(QStringLiteral("Status"));
    if (m_vrsta == Vrsta::W) {
        prikaziStatusW(status);
        // Zero days to pay earns the discount: with the default setting, Dana 0 gives 2 and Dana
        // 15 gives none. A null Dana is read as -1 so that it does not pass for zero.
        AvansniRabat = MojModul::NzCeo(rs0->value(QStringLiteral("Dana")), -1) == 0 ? RabatAvans : Money();
    } else {
        const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        const QDate valuta = MojModul::NzDatum(rs0->value(QStringLiteral("Valuta")));
        // P has no day count, so a due date equal to the order date takes its place. The validity
        // check matters because two missing dates would compare equal and earn the discount.
        AvansniRabat = datum.isValid() && valuta == datum ? RabatAvans : Money();
        prikaziStatusP(status);
    }
    otvoriStavke();
    if (!master::cArtikal())
        master::napraviCArtikal();
    PrikaziUkupno();
    vezi();
    app::statusText(QString());
}

// Counts on at least five buttons in comOvera, in the order they are named below. The location
// decides which of them are visible, the status which are enabled. The visibility has to come
// first, because posalji is enabled or disabled only while it is shown.
void frmPorudzba::prikaziStatusW(const QVariant& status)
{
    if (status.isNull())
        return;
    const int s = MojModul::NzCeo(status);
    QPushButton* posalji = comOvera[0];
    QPushButton* ponisti = comOvera[1];
    QPushButton* faktura = comOvera[2];
    QPushButton* proveri = comOvera[3];
    QPushButton* odobri = comOvera[4];
    const QString obj = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed();
    bool nadjen = false;
    QVariant wms;
    if (rsMagacini && rsMagacini->isOpen())
        for (rsMagacini->moveFirst(); !rsMagacini->eof(); rsMagacini->moveNext())
            if (MojModul::NzTekst(rsMagacini->value(QStringLiteral("Objekat"))).trimmed() == obj) {
                nadjen = true;
                lblObjekat->setText(MojModul::NzTekst(rsMagacini->value(QStringLiteral("Naziv"))));
                wms = rsMagacini->value(QStringLiteral("Wms"));
                break;
            }
    if (!nadjen) {
        lblObjekat->setText(QStringLiteral("!!Objekat ne postoji!!!"));
        // For an unknown location, centre 3 keeps its buttons as they were and the other centres
        // lose all three.
        if (centar != QLatin1String("3")) {
            proveri->hide();
            odobri->hide();
            posalji->hide();
        }
    } else {
        // Only a warehouse the outside system does not run is checked here.
        const bool nijeWms = !wms.isNull() && MojModul::NzCeo(wms) == 0;
        proveri->setVisible(nijeWms);
        odobri->setVisible(nijeWms);
        posalji->setVisible(!nijeWms);
    }
    labOvjera->setVisible(s != 0);
    // Enabled for every status here and taken back only by 9 below.
    ponisti->setEnabled(true);
    if (const auto naslov = naslovStatusa(Vrsta::W, s))
        labOvjera->setText(*naslov);
    auto salji = [&](bool da) {
        if (posalji->isVisibleTo(this))
            posalji->setEnabled(da);
    };
    // Only status 3 allows the invoice, and 99 can be sent again just like 0. A status not listed
    // leaves posalji and faktura as they were.
    switch (s) {
    case 0: salji(true); faktura->setEnabled(false); break;
    case 1:
    case 2:
    case 5:
    case 6: salji(false); faktura->setEnabled(false); break;
    case 3: salji(false); faktura->setEnabled(true); break;
    case 9: salji(false); ponisti->setEnabled(false); faktura->setEnabled(false); break;
    case 99: salji(true); faktura->setEnabled(false); break;
    default: break;
    }
    // The ordered quantity is fixed as soon as the order leaves status 0. zakljucajStavkeW sets
    // the same lock again when the lines are opened for editing.
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Poruceno")))
        c->setLocked(s > 0);
    const QString putnik = MojModul::NzTekst(rs0->value(QStringLiteral("Putnik"))).trimmed();
    bool imaPutnika = false;
    if (rsPutnici && rsPutnici->isOpen())
        for (rsPutnici->moveFirst(); !rsPutnici->eof(); rsPutnici->moveNext())
            if (MojModul::NzTekst(rsPutnici->value(QStringLiteral("Putnik"))).trimmed() == putnik) {
                imaPutnika = true;
                lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
                break;
            }
    if (!imaPutnika)
        lblPutnik->setText(QStringLiteral("!!Putnik ne postoji!!!"));
}

// comOvera[2] is available for every status except 9, so it is handled apart; the other three
// buttons are set as a group, with at most one of them enabled.
void frmPorudzba::prikaziStatusP(const QVariant& status)
{
    if (status.isNull())
        return;
    const int s = MojModul::NzCeo(status);
    labOvjera->setVisible(s != 0);
    comOvera[2]->setEnabled(true);
    if (const auto naslov = naslovStatusa(Vrsta::P, s))
        labOvjera->setText(*naslov);
    auto postavi = [this](bool a, bool b, bool d) {
        comOvera[0]->setEnabled(a);
        comOvera[1]->setEnabled(b);
        comOvera[3]->setEnabled(d);
    };
    switch (s) {
    case 1: postavi(true, false, false); break;
    case 2: postavi(false, true, false); break;
    case 3: postavi(false, false, true); break;
    case 9: postavi(false, false, false); comOvera[2]->setEnabled(false); break;
    case 99: postavi(true, false, false); break;
    default: break;
    }
}

// Returns a P order to status 0, saving at once and without a question. It works only when the
// order's lines are open and there is at least one. The label is hidden because prikaziStatusP
// shows none for status 0.
void frmPorudzba::labOvjera_DblClick()
{
    if (m_vrsta != Vrsta::P || !naZaglavlju() || !Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0)
        return;
    rs0->setValue(QStringLiteral("Status"), 0);
    if (!rs0->update()) {
        // The refused change is dropped so that it does not stay pending in the row, and the label
        // keeps showing the old status.
        rs0->cancelUpdate();
        return;
    }
    rs0->resync();
    labOvjera->hide();
}

} // namespace vrk::commercial
