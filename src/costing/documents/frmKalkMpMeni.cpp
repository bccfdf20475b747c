// The costing shown follows the list: each move binds the engine and the
// items grid to the current header.  Also the two pages of the tab strip and
// the operations menu.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/ArtikliNaKasu.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/PodnozjeStavki.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace vrk::costing {

namespace {


// A null field becomes an empty string, so codes can be compared without a separate null test.
QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The work runs in stages, and each early return leaves a defined state: form not ready, list
// requeried, no current row, header being edited, lines that do not open. Only a settled header
// that passes them all gets its lines bound, its totals shown and its posted mark set.
void frmKalkMp::rs0_MoveComplete(int reason)
{
    if (!bSpreman || !rs0)
        return;
    const bool naRedu = !rs0->bof() && !rs0->eof();
    // The partner is left alone while a header is being added or changed. This runs before the row
    // test, so it also happens when the list stands on no row.
    if (rs0->editMode() == ado::EditMode::None)
        prikaziPartnera();
    // A requery that still stands on a row refreshes just the posted mark; lBroj, the engine and
    // the items grid keep their binding. A requery that leaves no row falls through to the
    // handling below.
    if (naRedu && reason == ado::ReasonRequery) {
        lblKnjizeno->setVisible(rs0->value(QStringLiteral("Knjizeno")).toBool());
        return;
    }
    // The engine borrows the connection on the first move that finds it without one, ahead of any
    // setBroj call. conn1 keeps the ownership.
    if (cKalk && !cKalk->conKalk)
        cKalk->conKalk = conn1.get();
    if (!naRedu) {
        // Fewer than three columns means the items grid has not been laid out yet, so it is hidden
        // rather than shown bare. The same limit decides further down whether PodesiKoloneStavki
        // runs.
        if (grdStavke->columnCount() < 3)
            grdStavke->hide();
        // Standing before the first or after the last row of a filled list is not an empty list:
        // the form is cleared only when the count is zero or negative and no new header is being
        // entered.
        if (rs0->recordCount() <= 0 && rs0->editMode() == ado::EditMode::None)
            praznaLista();
        return;
    }
    // A header in edit shows no lines. lBroj and the engine's number stay those of the last
    // settled row until the edit ends and another move arrives.
    if (rs0->editMode() != ado::EditMode::None) {
        zatvoriStavke();
        return;
    }
    const QVariant broj = rs0->value(QStringLiteral("Broj"));
    lBroj = broj.isNull() ? 1 : broj.toInt();
    // A remembered status belongs to one costing number. With m_statusBroj at 12, a move to 13
    // drops it and a move back onto 12 itself keeps it; zero skips the test.
    if (m_statusBroj != 0 && m_statusBroj != lBroj)
        zaboraviStatus();

    // isHidden asks whether the box itself was hidden, so the choice is still set when only a
    // parent, such as the other tab page, is out of sight.
    if (!cboPlacanje->isHidden()) {
        const QVariant placanje = rs0->value(QStringLiteral("Placanje"));
        for (int i = 0; !placanje.isNull() && i < cboPlacanje->count(); ++i)
            if (cboPlacanje->itemData(i).toInt() == placanje.toInt()) {
                cboPlacanje->setCurrentIndex(i);
                break;
            }
    }

    const QDate datum = rs0->value(QStringLiteral("Datum")).toDate();
    const QDate zakljucano = app::opcije().PdvDatumDo;
    // The comparison is strict: with a closing date of 31 March, a costing of 30 March is locked
    // and one of 31 March is not. A missing date on either side, or the option turned off, means
    // no lock.
    bZakljucana = app::opcije().Zakljucaj && datum.isValid() && zakljucano.isValid() && datum < zakljucano;
    cmdUpis->setEnabled(!bZakljucana);

    const QVariant objekat = rs0->value(QStringLiteral("Objekat"));
    // A header without a location uses the configured default. The engine is told only of a real
    // change, and before setBroj opens the lines.
    const QString sifra = objekat.isNull() ? app::konfiguracija().PodrazumevaniObjekat : objekat.toString();
    if (sifra != cKalk->Objekat())
        cKalk->setObjekat(sifra);
    const QVariant uObjekat = rs0->value(QStringLiteral("U_Objekat"));
    if (!uObjekat.isNull() && uObjekat.toString() != cKalk->U_Objekat()) {
        cKalk->setU_Objekat(uObjekat.toString());
        sU_Objekat = uObjekat.toString();
    }

    // The grid and its model must let go of the old rs1 before the engine is moved to another
    // number. If the open then fails, the grid is already empty and the footers blank.
    zatvoriStavke();
    if (!cKalk->setBroj(lBroj)) {
        if (cKalk->greska().broj == Kalkulacija::GreskaStrukture)
            MojModul::PrikaziPoruku(cKalk->greska().opis
                                        + QStringLiteral(" (probajte da isključite unos naziva artikala pa ponovo "
                                                         "otvorite kalkulaciju"),
                                    16, QString());
        return;
    }
    cKalk->setDatum(datum);
    const bool knjizeno = rs0->value(QStringLiteral("Knjizeno")).toBool();
    cKalk->setKnjizeno(knjizeno);
    // The recordset is fetched anew after each successful setBroj, since the previous one was
    // closed above.
    rs1 = cKalk->Recordset();
    cuvajStavkeKnjizenog();

    // The count is read before binding, so the test below asks how the grid stood before this
    // model and lays the columns out only when that had not been done.
    const int kolona = grdStavke->columnCount();
    m_modelStavke = std::make_unique<ado::RecordsetModel>(rs1);
    grdStavke->setModel(m_modelStavke.get());
    if (kolona < 3)
        PodesiKoloneStavki();

    // Index 10 needs at least eleven columns. The test uses the header's own location, not the
    // default put in its place above, so a null location gives an empty text and the column takes
    // no focus.
    if (app::prekidaci().Pumpa && grdStavke->columnCount() > 10)
        grdStavke->column(10)->setAllowFocus(tekst(objekat) == QLatin1String("1"));
    // The mask is set only while the column has none, so later moves leave it as it is.
    if (app::konfiguracija().ArtikalBarkodSifra == 0 && grdStavke->columnCount() > 0
        && grdStavke->column(0)->editMask().isEmpty() && !app::konfiguracija().MaskaArtikal.isEmpty())
        grdStavke->column(0)->setEditMask(app::konfiguracija().MaskaArtikal);

    // Fills the footers that zatvoriStavke blanked, so it has to follow the release and the new
    // binding.
    PrikaziZbir();
    if (grdStavke->isHidden())
        grdStavke->show();
    lblKnjizeno->setVisible(knjizeno);
}

void frmKalkMp::praznaLista()
{
    // Nothing of the costing that stood there stays: neither its lines'
    // totals, nor its posted mark, nor a posting button for it.
    zatvoriStavke();
    lblKnjizeno->hide();
    // The next settled row sets the button again from the closing date test in rs0_MoveComplete.
    cmdUpis->setEnabled(false);
    // Nor its supplier's tax and registration numbers, which no binding
    // empties.
    prikaziPartnera();
}

void frmKalkMp::zatvoriStavke()
{
    // The order matters: the grid drops the model before the model is destroyed, and the model
    // goes before its recordset is closed. Every step tolerates having nothing to release, so
    // repeated calls do no harm.
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    if (rs1 && rs1->isOpen())
        rs1->close();
    // The footers belong to the lines just let go: a new header, or one
    // whose lines do not open, never shows the previous costing's totals.
    prikaziPodnozje(PraznoPodnozje());
}

void frmKalkMp::tbsOpcije_Click(int index)
{
    // An index other than 0 or 1, such as -1 for no tab, hides and disables both pages.
    for (int i = 0; i < 2; ++i) {
        picOkvir[i]->setVisible(i == index);
        picOkvir[i]->setEnabled(i == index);
    }
    // The binding is chosen by the key stored in the tab, while the page is chosen by its
    // position; reordering tabs must keep the two in step.
    const QString kljuc = tbsOpcije->tabData(index).toString();
    if (kljuc == QLatin1String("Tabela")) {
        grid->show();
        // The list grid is bound only on entering the table page and released on the details page,
        // so coming back builds a fresh model over rs0. The test keeps an existing model when the
        // same tab is clicked again.
        if (!grid->model() && rs0) {
            m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_modelLista.get());
        }
    } else if (kljuc == QLatin1String("Detalji") && grid->model()) {
        grid->setModel(nullptr);
        m_modelLista.reset();
    }
}

// The menu is rebuilt whole from a table, using lPromena, cPromene and the settings as they stand
// now. It has to be filled again when one of them changes.
void frmKalkMp::PuniMeni()
{
    twMeni->clear();
    const bool interni = cPromene && cPromene->Interni();
    const bool supermarket = app::prekidaci().Supermarket && lPromena < 122;
    // The user's right is asked whatever the database, as the item needs
    // both answers.
    auto upisUCenovnik = [] {
        const bool pravo = app::imaPravo(QStringLiteral("CeneVP"), 4);
        return db::runState().TipBaze == 3 && pravo;
    };
    // One row of the menu table: the key IzvrsiKomandu dispatches on, the caption, and whether the
    // item is offered.
    struct Cvor
    {
        const char* kljuc;
        const char* natpis;
        bool ponuden;
    };
    // Table order is screen order, whatever the key numbers: R18 follows R15. R7 and R8 can share
    // the digit 7 because their conditions exclude each other at 123. With lPromena 125, for
    // example, R7, R13 and R16 are offered, and R8, R11 and R15 are not.
    const Cvor cvorovi[] = {
        {"R0", "F9 - Zbir", true},
        {"R1", "1. Zavisni troškovi", !interni},
        {"R2", "2. Kontrola", true},
        {"R3", "3. Pošalji na kasu", supermarket},
        {"R4", "4. Štampa etiketa", true},
        {"R5", "5. Kopija dokumenta", true},
        {"R6", "6. Fakturiši ulaz", !interni},
        {"R7", "7. Popis ostata VP", lPromena >= 123},
        {"R8", "7. Unos barkodova", lPromena < 123},
        {"R9", "8. Opcije unosa", true},
        {"R10", "9. Zapisnik o prijemu", true},
        {"R11", "0. Prepis kalkulacije iz magacina", lPromena == 107},
        {"R12", "Slanje/Prijem kalkulacija", supermarket},
        {"R13", "Prenos Sa Carinskog Magacina", lPromena == 125 || lPromena == 127},
        {"R14", "Napravi Najavu", app::opcije().OpcijaOmraWMS && (lPromena == 125 || lPromena == 127)},
        {"R15", "Reklasacija", lPromena == 114 || lPromena == 134},
        {"R18", "Reklasacija iz Sastavnice", lPromena == 114 || lPromena == 134},
        {"R16", "Izlaz / utrošak", lPromena == 125},
        {"R17", "Upis u Cenovnik", upisUCenovnik()},
        {"R19", "Kreiraj razduženje - kopiraj", lPromena == 110},
        {"R20", "Prijemnica Proizvoda", lPromena == 122 && db::runState().TipBaze == 3},
    };
    const QColor boja(0xC0, 0xFF, 0xC0);
    QTreeWidgetItem* poslednja = nullptr;
    for (const Cvor& c : cvorovi) {
        if (!c.ponuden)
            continue;
        // The tree owns the item from its construction, and the clear at the top of this method
        // deletes it on the next fill.
        poslednja = new QTreeWidgetItem(twMeni, {QString::fromUtf8(c.natpis)});
        poslednja->setData(0, Qt::UserRole, QString::fromLatin1(c.kljuc));
        poslednja->setFlags(poslednja->flags() & ~Qt::ItemIsEditable);
        poslednja->setBackground(0, boja);
    }
    if (poslednja)
        twMeni->scrollToItem(poslednja);
    // Lines and text, a fixed single border.
    twMeni->setRootIsDecorated(false);
    twMeni->setFrameShape(QFrame::Box);
    twMeni->setFrameShadow(QFrame::Plain);
    twMeni->setLineWidth(1);
}

// Works as a switch: a visible menu is just hidden, a hidden one is walked to its place and given
// the focus.
void frmKalkMp::PrikaziMeni()
{
    if (twMeni->isVisible()) {
        twMeni->hide();
        return;
    }
    // The menu shows at the top left, drops to the bottom left and then
    // takes its place; each stop stays on screen for a moment.
    const int w = twipsToPixelsX(2400), h = twipsToPixelsY(4125);
    twMeni->setGeometry(0, 0, w, h);
    twMeni->show();
    twMeni->raise();
    MojModul::Pauza(0.5f);
    // The menu may have been hidden during the pause, for instance by the focus handling in
    // eventFilter; then the rest of the walk is dropped and the focus stays where it is.
    if (!twMeni->isVisible())
        return;
    // A form lower than the menu would give a negative position; the menu then stays at the top.
    twMeni->move(0, qMax(0, height() - twMeni->height()));
    MojModul::Pauza(0.1f);
    MojModul::Pauza(0.1f);
    if (!twMeni->isVisible())
        return;
    const int vrhTabova = tbsOpcije->mapTo(this, QPoint(0, 0)).y();
    // Measured over 1000 pixels to lose less to whole-number rounding: 15000 twips give 15, while
    // 12000 give 12 and take the first branch below, which lines the menu up with the tab strip at
    // the right edge.
    const int twipsPoPikselu = pixelsToTwipsX(1000) / 1000;
    if (twipsPoPikselu < 15)
        twMeni->move(qMax(0, width() - twipsToPixelsX(2400 + 60)), vrhTabova);
    else if (pixelsToTwipsX(width()) < 10095)
        twMeni->move(twipsToPixelsX(6720), vrhTabova);
    else
        twMeni->move(qMax(0, width() - twMeni->width() - twipsToPixelsX(60)), 0);
    // Focus comes last, as eventFilter runs the chosen item on Enter and hides the menu once the
    // focus leaves it.
    twMeni->setFocus();
    app::statusText(twMeni->toolTip());
}

void frmKalkMp::IzvrsiKomandu()
{
    QTreeWidgetItem* cvor = twMeni->currentItem();
    if (!cvor)
        return;
    app::statusText(cvor->text(0));
    twMeni->hide();
    // The key is copied out before any operation starts, so nothing below depends on the item,
    // which a refill of the menu would delete.
    const QString kljuc = cvor->data(0, Qt::UserRole).toString();
    // Operations of the costing that other libraries provide; until one is
    // there the user is told it is not available.
    auto operacija = [this](const char* ime) {
        // The form travels as a plain QObject pointer. Only an unregistered name brings the
        // message; other outcomes pass without one here.
        const app::Ishod i = app::pokusajFormu(QString::fromLatin1(ime), {QVariant::fromValue<QObject*>(this)});
        if (i.nijeRegistrovano)
            MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), 64);
    };
    // Dispatch goes by key, so captions can be reworded freely, but a key changed here must change
    // in PuniMeni too.
    if (kljuc == QLatin1String("R0"))
        cKalk->Zbir(lBroj, true);
    else if (kljuc == QLatin1String("R1"))
        operacija("frmKalkMp.ZavisniTroskovi");
    else if (kljuc == QLatin1String("R2"))
        operacija("frmKalkMp.KontrolaKalk");
    else if (kljuc == QLatin1String("R3"))
        posaljiNaKasu();
    else if (kljuc == QLatin1String("R4"))
        operacija("frmKalkMp.StampaEtiketa");
    else if (kljuc == QLatin1String("R5"))
        operacija("frmKalkMp.KopijaDokumenta");
    else if (kljuc == QLatin1String("R6"))
        ExportUFakturu();
    else if (kljuc == QLatin1String("R7"))
        operacija("frmKalkMp.PopisOstatkaVP");
    else if (kljuc == QLatin1String("R8"))
        operacija("frmKalkMp.UnosBarkodova");
    else if (kljuc == QLatin1String("R9"))
        cKalk->OpcijeUnosaNaziva();
    else if (kljuc == QLatin1String("R10"))
        Zapisnik();
    else if (kljuc == QLatin1String("R11"))
        operacija("frmKalkMp.KalkIzMagacina");
    else if (kljuc == QLatin1String("R13"))
        operacija("frmKalkMp.PrenosSaCarinskog");
    else if (kljuc == QLatin1String("R14"))
        operacija("frmKalkMp.NapraviNajavu");
    else if (kljuc == QLatin1String("R15"))
        operacija("frmKalkMp.Reklasacija");
    else if (kljuc == QLatin1String("R16"))
        operacija("frmKalkMp.UtrosakPoKalkulaciji");
    else if (kljuc == QLatin1String("R17"))
        operacija("frmKalkMp.PrepisCenaUCenovnik");
    else if (kljuc == QLatin1String("R18"))
        operacija("frmKalkMp.ReklasacijaIzSastavnice");
    else if (kljuc == QLatin1String("R19"))
        razduzenjePosiljaoca();
    else if (kljuc == QLatin1String("R20"))
        prijemnicaProizvoda();
}

void frmKalkMp::posaljiNaKasu()
{
    // The row tests come first so that the field is read only on a real row. A null posted mark
    // counts as not posted and is refused.
    if (!rs0 || rs0->bof() || rs0->eof() || !rs0->value(QStringLiteral("Knjizeno")).toBool()) {
        MojModul::PrikaziPoruku(QStringLiteral("Na kasu možete slati samo proknjižene dokumente, PROKNJIŽITE "
                                               "KALKULACIJU PA JE ONDA POŠALJITE NA KASU"),
                                0);
        return;
    }
    Module1::PrepisiArtikleNaFP(lBroj, QStringLiteral("KalkMP"));
}

void frmKalkMp::razduzenjePosiljaoca()
{
    const QString zabrana = QStringLiteral("Nije dozvoljena komanda");
    // Checked here as well as in PuniMeni, so the rule holds however the method is reached.
    if (lPromena != 110) {
        MojModul::PrikaziPoruku(zabrana, 64);
        return;
    }
    const QString oznaka = rs0 && !rs0->bof() && !rs0->eof() ? tekst(rs0->value(QStringLiteral("FakturaZtr"))) : QString();
    if (cObjekat1 && cObjekat1->Tip() == 3 && oznaka != QLatin1String("PRENOS")) {
        // Only the answer 6 goes on to KreirajRazduzenje; any other ends the command without the
        // refusal message below.
        if (MojModul::PrikaziPoruku(QStringLiteral("Napravi razduženje objekta iz ovog dokumenta"), 4) == 6)
            KreirajRazduzenje();
        return;
    }
    MojModul::PrikaziPoruku(zabrana, 64);
}

void frmKalkMp::prijemnicaProizvoda()
{
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmPrijemGotovihPr"), {lBroj, false}, true);
    if (i.nijeRegistrovano) {
        MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), 64);
        return;
    }
    // The lines are released before the engine reopens the same number and updates it, so the grid
    // never looks at a recordset being replaced.
    zatvoriStavke();
    if (cKalk->setBroj(lBroj) && !cKalk->UpdateAll(true) && cKalk->greska().postoji())
        MojModul::PrikaziPoruku(cKalk->greska().opis);
    // A move by zero keeps the same header; it is there for rs0_MoveComplete to bind the lines
    // released above. The navigator goes to the lines only after that.
    rs0->move(0);
    Navigator->setFormMode(RecordNavigator::LinesMode);
}

void frmKalkMp::cmdExtra1_Click(int index)
{
    if (index == 0)
        UvecajStavke();
    else if (index == 1)
        PrikaziMeni();
    else if (index == 2)
        Zapisnik();
    else if (index == 3)
        AmbalazaDokumenta();
    else if (index == 4)
        ImportKalkulacije();
}

// Watches events without consuming them, with one exception: Enter on the menu. It works only for
// widgets that have this form installed as their event filter.
bool frmKalkMp::eventFilter(QObject* objekat, QEvent* dogadjaj)
{
    for (int i = 0; i < 18; ++i)
        if (objekat == static_cast<QObject*>(txtZagl[i])) {
            if (dogadjaj->type() == QEvent::FocusIn)
                txtZagl_GotFocus(i);
            else if (dogadjaj->type() == QEvent::FocusOut)
                txtZagl_LostFocus(i);
            return QWidget::eventFilter(objekat, dogadjaj);
        }
    if (objekat == static_cast<QObject*>(cboObjekat1) && dogadjaj->type() == QEvent::FocusOut)
        cboObjekat1_LostFocus();
    if (objekat == static_cast<QObject*>(twMeni)) {
        if (dogadjaj->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(dogadjaj);
            // Qt reports the main key and the keypad key separately, so both are tested.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                IzvrsiKomandu();
                // Returning true keeps the tree from handling the same key press after the command
                // has run.
                return true;
            }
        } else if (dogadjaj->type() == QEvent::FocusOut) {
            twMeni->hide();
        }
    }
    return QWidget::eventFilter(objekat, dogadjaj);
}

} // namespace vrk::costing
