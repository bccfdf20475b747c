// The article finder as a picker: where the chosen code goes, the hand-off,
// the buttons on the current article, the window's keys, reservations,
// barcodes and labels.
#include "goods/views/frmStanje.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "goods/views/frmKartica.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// A null object, or one without the property, gives an empty string, so callers compare tags
// without testing first.
QString tag(const QObject* o) { return o ? o->property("Tag").toString() : QString(); }

// Doubles each single quote so the value cannot end the literal it is put into: O'Neil becomes
// O''Neil. The caller adds the outer quotes.
QString vrednost(QString t)
{
    t.replace(u'\'', QLatin1String("''"));
    return t;
}

} // namespace

// Works out from the keyboard focus where PrenesiArtikal will write: a control, a grid column,
// both or neither. It has to run while the calling form still holds the focus, because focus
// inside this window gives no target.
void frmStanje::OdrediCilj()
{
    // Set before the early returns, so true means the target was looked for, not that one was
    // found. The old target is dropped in the same step and cannot receive a later code.
    CiljPostavljen = true;
    CiljnaKontrola = nullptr;
    CiljnaGrid = nullptr;
    CiljnaKolona.clear();
    QWidget* ekran = QApplication::focusWidget();
    if (ekran && isAncestorOf(ekran))
        ekran = nullptr;
    if (!ekran)
        return;
    // This tag is accepted on the focused widget before the active form is considered, and nothing
    // is hidden on this path.
    if (tag(ekran) == QLatin1String("ArtikalF")) {
        CiljnaKontrola = ekran;
        return;
    }
    QWidget* forma = app::aktivnaForma();
    // With no other form active, only a focused widget tagged exactly "Artikal" becomes the
    // target.
    if (!forma || forma == this) {
        if (tag(ekran) == QLatin1String("Artikal"))
            CiljnaKontrola = ekran;
        return;
    }
    QWidget* kontrola = forma->focusWidget();
    if (!kontrola)
        return;
    DataGrid* grid = DataGrid::fromWidget(kontrola);
    // The control's own tag wins. The grid's tag counts only when the control has none, so an
    // untagged editor inside a grid tagged "Grid/Artikal" is treated as that grid.
    const QString t = tag(grid && tag(kontrola).isEmpty() ? static_cast<QObject*>(grid) : kontrola);
    if (t == QLatin1String("Artikal")) {
        CiljnaKontrola = kontrola;
    } else if (t == QLatin1String("ArtikalF")) {
        CiljnaKontrola = kontrola;
        forma->hide();
    } else if (grid && t == QLatin1String("Grid/Artikal")) {
        // A grid that does not allow updates gets no target, and the entry box is not brought up
        // either.
        if (!grid->allowUpdate())
            return;
        // The order of the names is their priority: a grid holding both SifraSastav and Sifra
        // receives the code in SifraSastav.
        for (const char* k : {"Artikal", "SifraSastav", "Sifra", "SifraMaterijala", "SifraProizvoda"})
            if (PostojiKolona(grid, QLatin1String(k))) {
                CiljnaGrid = grid;
                CiljnaKolona = QLatin1String(k);
                break;
            }
        // On a form with this box the code goes to the box as well as to any grid column found
        // above, since PrenesiArtikal writes both targets.
        if (auto* txt = forma->findChild<QLineEdit*>(QStringLiteral("txtArtikal"))) {
            Module1::PrikaziUnosArtikla(forma, 0, false);
            CiljnaKontrola = txt;
        }
    } else if (grid && grid->objectName() == QLatin1String("grdStavke")) {
        if (!grid->allowUpdate())
            return;
        Module1::PrikaziUnosArtikla(forma, 0, false);
        // The column name is taken without checking that the grid has it. PrenesiArtikal looks it
        // up later and writes nothing if it is missing.
        CiljnaGrid = grid;
        CiljnaKolona = QStringLiteral("Sifra");
    }
}

// Returns the code in the form the configuration asks for: 0 Artikal, 1 Barkod, 2 Sifra, 3
// SifraKodDobavljaca, 4 ISBN. The text "0" stands for a missing or empty article list, and an
// empty string for a closed list that has no connection.
QString frmStanje::kodZaPrenos()
{
    // The stock row is used only on the stock tab and only when there is a current row; otherwise
    // the article list below decides.
    if (TabSelekt == 2 && rsStanje && rsStanje->isOpen() && !rsStanje->eof() && !rsStanje->bof()) {
        // The stock row has every code field: what it holds is handed over,
        // and the article list follows it where it holds the article.
        const QString artikal = rsStanje->value(QStringLiteral("Artikal")).toString();
        if (rsArtikli && rsArtikli->isOpen())
            nadjiOd(rsArtikli, QStringLiteral("Artikal = '") + vrednost(artikal) + u'\'');
        master::clsArtikal* a = master::cArtikal();
        if (a)
            a->setArtikal(artikal);
        switch (app::konfiguracija().ArtikalBarkodSifra) {
        case 1: return rsStanje->value(QStringLiteral("Barkod")).toString();
        case 2: return rsStanje->value(QStringLiteral("Sifra")).toString();
        case 3: return rsStanje->value(QStringLiteral("SifraKodDobavljaca")).toString();
        case 4: return rsStanje->value(QStringLiteral("ISBN")).toString();
        default: return artikal;
        }
    }
    if (!rsArtikli)
        return QStringLiteral("0");
    // A closed list can be opened again only while it still has its connection.
    if (!rsArtikli->isOpen()) {
        if (!rsArtikli->activeConnection())
            return QString();
        rsArtikli->open();
    }
    if (rsArtikli->recordCount() == 0)
        return QStringLiteral("0");
    // A position before the first or after the last row has no values to read, so the first row is
    // taken. The empty list was already ruled out above.
    if (rsArtikli->eof() || rsArtikli->bof())
        rsArtikli->moveFirst();
    const char* polja[] = {"Artikal", "Barkod", "Sifra", "SifraKodDobavljaca", "ISBN"};
    const int mod = app::konfiguracija().ArtikalBarkodSifra;
    // A setting outside 0 to 4 falls back to Artikal, as the default case does for the stock row:
    // 7 reads polja[0].
    const QString polje = QLatin1String(polja[mod >= 0 && mod <= 4 ? mod : 0]);
    return rsArtikli->value(polje).toString();
}

// The control and the grid column are independent targets, and both are written when OdrediCilj
// found both. With neither, the code goes nowhere.
void frmStanje::PrenesiArtikal()
{
    const QString kod = kodZaPrenos();
    // A box under a code mask takes the code as typed, so what it holds is
    // what its form reads from it.
    if (auto* m = qobject_cast<MaskedLineEdit*>(CiljnaKontrola.data()))
        m->setValue(kod);
    else if (auto* e = qobject_cast<QLineEdit*>(CiljnaKontrola.data()))
        e->setText(kod);
    else if (CiljnaKontrola)
        CiljnaKontrola->setProperty("text", kod);
    if (CiljnaGrid && !CiljnaKolona.isEmpty()) {
        if (DataGridColumn* c = CiljnaGrid->column(CiljnaKolona))
            c->setValue(kod);
    }
    // The calling form's grid tools bind afresh.
    MojModulGrid::cGrid().reset();
}

// The window is hidden before the code is written and comes back minimized rather than closed, so
// its lists and position remain for the next pick.
void frmStanje::cmdPrenesi_Click()
{
    hide();
    PrenesiArtikal();
    showMinimized();
}

// Opens the article window on the current article for Index 1; any other Index passes "+++" in
// place of a code. The grid is unbound meanwhile and bound again afterwards to whatever recordset
// the article object then holds.
void frmStanje::cmdArt_Click(int Index)
{
    QString artikal;
    // Outside the first tab the stock row names the article, and the article list is moved to it
    // so that both agree. Without a stock row the article list's own row is used.
    if (TabSelekt != 1 && rsStanje && rsStanje->isOpen() && !rsStanje->eof() && !rsStanje->bof()) {
        artikal = rsStanje->value(QStringLiteral("Artikal")).toString();
        nadjiOd(rsArtikli, QStringLiteral("Artikal = '") + vrednost(artikal) + u'\'');
    } else if (rsArtikli && rsArtikli->isOpen() && !rsArtikli->eof() && !rsArtikli->bof()) {
        artikal = rsArtikli->value(QStringLiteral("Artikal")).toString();
    }
    // Tested before the grid is touched, so a failure here leaves the shown list as it was.
    master::clsArtikal* a = master::napraviCArtikal();
    if (!a) {
        app::statusText(QStringLiteral("Nepravilno otvaranje forme za unos/izmenu artikala"));
        return;
    }
    if (rsArtikli && !rsArtikli->sort().isEmpty())
        rsArtikli->setSort(QString());
    // The grid lets go of the model before the model is destroyed, so it is not left drawing from
    // a deleted object.
    gridStanje->setModel(nullptr);
    m_model.reset();
    gridStanje->setEnabled(false);
    hide();
    a->Prikaz(Index == 1 ? artikal : QStringLiteral("+++"), a->Recordset());
    gridStanje->setEnabled(true);
    // The recordset is fetched again because the one passed in may have been closed or replaced.
    // If there is none open, UcitajPodatke loads the list.
    rsArtikli = a->Recordset();
    if (!rsArtikli || !rsArtikli->isOpen())
        UcitajPodatke(QString());
    // Goes back to the article that was opened, as a reloaded list need not stand on the same row.
    if (Index == 1)
        nadjiOd(rsArtikli, QStringLiteral("Artikal = '") + vrednost(artikal) + u'\'');
    vezi(rsArtikli);
    show();
}

// Repeats the last criterion built by Trazi on the shown list, so it does nothing until a search
// has left one in UslovTrazenja.
void frmStanje::cmdDalje_Click()
{
    if (UslovTrazenja.isEmpty())
        return;
    gridStanje->clearSelection();
    ado::Recordset* rs = TabSelekt == 1 ? rsArtikli : rsStanje.get();
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return;
    if (rs->eof() || rs->bof())
        rs->moveFirst();
    // An ADO find that fails leaves the recordset past its end; the bookmark brings it back to the
    // row it started from.
    const ado::Bookmark b = rs->bookmark();
    // The 1 skips the current row. Without it the search would stop again on the match it already
    // stands on: from row 5 it starts at row 6.
    if (rs->find(UslovTrazenja, 1))
        gridStanje->selectRow(gridStanje->currentRow(), false);
    else
        rs->setBookmark(b);
}

void frmStanje::cmdKartica_Click()
{
    if (!PravoZalihe || !rsStanje || !rsStanje->isOpen() || rsStanje->eof() || rsStanje->bof())
        return;
    // Only a NULL quantity is refused here; a row with a quantity of zero still opens its card.
    if (rsStanje->value(QStringLiteral("Zalihe")).isNull()) {
        MojModul::PrikaziPoruku(QStringLiteral("Karticu možete gledati samo ako na artiklu koji je selektovan ima zaliha"),
                                MsgOkOnly);
        return;
    }
    app::pokusajFormu(QStringLiteral("frmKartica.Prikaz"),
                      {rsStanje->value(QStringLiteral("Artikal")).toString(),
                       rsStanje->value(QStringLiteral("Objekat")).toString()});
}

// ---- reservations, barcodes, labels ---------------------------------------------------------------

void frmStanje::chkRezerv_Click()
{
    PrikaziRezervacije = chkRezerv->isChecked();
    vidljivostRezervacija();
    // Stored as "1" or "0" on each change, also when postaviCheck changes the box from code, since
    // that calls this handler too.
    sacuvajTrazi(QStringLiteral("Rezervacije"), PrikaziRezervacije ? QStringLiteral("1") : QStringLiteral("0"));
    gridStanje->view()->viewport()->update();
}

// Pressing the box with Shift, Ctrl or Alt held offers to recompute the reservations, provided
// OpcijaPluva is on. A press without a modifier stays an ordinary click.
void frmStanje::chkRezerv_MouseDown(Qt::KeyboardModifiers mod)
{
    if (!(mod & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) || !app::opcije().OpcijaPluva)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Ažuriraj rezervacije"), MsgYesNo | MsgQuestion) != MsgYes)
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    dovrsi(rsStanje.get());
    // The test below also reads the error collection, so errors left by an earlier command would
    // otherwise make this one look failed.
    con->clearErrors();
    ado::Command cmd(con, QStringLiteral("dbo.AzurirajRezervacije"), ado::CommandType::StoredProcedure);
    const bool izvrseno = cmd.execute();
    // Both signs are checked, because a command can report success and still leave errors on the
    // connection.
    if (!izvrseno || !con->errors().isEmpty()) {
        con->clearErrors();
        status(QStringLiteral("Greška kod Ažuriranja Rezervacija"));
    } else {
        status(QStringLiteral("Ažuriranje Rezervacija završeno"));
    }
}

// Opens the barcode entry on the article list's current row. A list without a current row still
// opens the form, with an empty code.
void frmStanje::UnosBarkoda()
{
    if (!rsArtikli || !rsArtikli->isOpen())
        return;
    const QString kod = rsArtikli->eof() || rsArtikli->bof() ? QString()
                                                               : rsArtikli->value(QStringLiteral("Artikal")).toString();
    // The form receives a pointer to this window's own recordset, not a copy, so any move or edit
    // it makes there is seen in the list.
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmBarkodUnos"),
                                           {QVariant::fromValue<QObject*>(rsArtikli), kod}, true);
    if (!i.uspeh)
        MojModul::PrijaviGresku(QStringLiteral("frmStanje.UnosBarkoda"), i.broj, i.tekst, true, false);
}

void frmStanje::OcitajBarkod()
{
    if (!rsArtikli || !rsArtikli->isOpen())
        return;
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmBarkodUnos1"),
                                           {QVariant::fromValue<QObject*>(rsArtikli), QString(), false}, true);
    if (!i.uspeh)
        MojModul::PrijaviGresku(QStringLiteral("frmStanje.UnosBarkoda"), i.broj, i.tekst, true, false);
    // Deleted only after the outcome has been read. Deleting a null pointer does nothing, so the
    // failed case needs no test of its own.
    delete i.forma;
}

// Looks a barcode up in a second table when Trazi has not found it in the list. True means a row
// was found, and its article code is then in NadjeniArtikal.
bool frmStanje::NadjiUArt3x(const QString& barkod)
{
    // Emptied first, so a lookup that finds nothing cannot leave the previous article behind.
    NadjeniArtikal.clear();
    if (NemaArt3x)
        return false;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT ID FROM Art3x WHERE Bar_code = ?"), *con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly, {barkod})) {
        con->clearErrors();
        // While this flag is set, later calls return at once instead of sending a query that has
        // already failed.
        NemaArt3x = true;
        return false;
    }
    if (rs.eof())
        return false;
    QString id = rs.value(0).toString();
    // Padding after the code is cut, so "A12   " is searched in the list as "A12".
    while (!id.isEmpty() && id.back().isSpace())
        id.chop(1);
    NadjeniArtikal = id;
    return true;
}

void frmStanje::cmdBark_Click()
{
    const QString poruka = components::BackOffice::etiketeNijeInstalirano();
    if (!rsArtikli || !rsArtikli->isOpen() || rsArtikli->eof() || rsArtikli->bof()) {
        app::statusText(poruka);
        return;
    }
    const QString barkod = rsArtikli->value(QStringLiteral("Barkod")).toString();
    bool ok = false;
    // The component is used when it can be created and reports itself installed. Its answer is
    // then final: the label form below is tried only when there is no such component.
    if (auto bo = components::ComponentRegistry::createAs<components::BackOffice>(components::BackOffice::ProgId);
        bo && bo->installed()) {
        // The component gets the connection string before the label call, as it is handed no open
        // connection.
        bo->ConnString = db::runState().KonekcijaBaze;
        ok = bo->Etikete(barkod);
    } else {
        // The label window of the barcode forms, where one is registered:
        // the item's id and the list's location along with its barcode.
        ok = app::pokusajFormu(QStringLiteral("BackOffice.Etikete"),
                               {barkod, rsArtikli->value(QStringLiteral("Sifra")), ObjekatStanja})
                 .uspeh;
    }
    if (!ok)
        app::statusText(poruka);
}

// ---- keys ---------------------------------------------------------------------------------------------

bool frmStanje::taster(QKeyEvent* e, QObject* watched)
{
    // Ctrl together with Shift does not count, so Ctrl+Shift+Insert reads a barcode like plain
    // Insert, and Ctrl+Shift+Right is not handled here.
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::ShiftModifier);
    const bool uGridu = watched == gridStanje->view();
    switch (e->key()) {
    case Qt::Key_F3: cmdPrenesi_Click(); return true;
    case Qt::Key_F9:
        if (uGridu) {
            cmdKartica_Click();
            return true;
        }
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Only Ctrl+Tab turns the tabs. Plain Tab is returned unhandled, so it keeps moving the
        // focus.
        if (!(e->modifiers() & Qt::ControlModifier) || !tbsOpcije->isVisible())
            return false;
        {
            const int n = tbsOpcije->count();
            // Qt usually reports Shift+Tab as Backtab, so both that key and the Shift modifier
            // mean backwards.
            const bool nazad = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            // Going back adds n - 1 instead of subtracting 1, which keeps the sum from turning
            // negative: with three tabs, from index 0 it gives (0 + 2) % 3 = 2. Forwards from 2 it
            // gives 3 % 3 = 0.
            tbsOpcije->setCurrentIndex((tbsOpcije->currentIndex() + (nazad ? n - 1 : 1)) % n);
        }
        return true;
    case Qt::Key_Insert:
        if (ctrl)
            UnosBarkoda();
        else
            OcitajBarkod();
        return true;
    case Qt::Key_Right:
        if (ctrl) {
            cmdDalje_Click();
            return true;
        }
        return false;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // The grid and the combo boxes need these keys for their own rows; from other fields they
        // lead into the grid.
        if (uGridu || qobject_cast<QComboBox*>(watched))
            return false;
        if (gridStanje->isEnabled() && gridStanje->isVisible())
            gridStanje->view()->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (uGridu)
            cmdArt_Click(1);
        else
            MojModul::PosaljiTab();
        return true;
    case Qt::Key_Escape:
        // The first Escape in the grid returns to the article box and the next one closes the
        // window. In the grid the key is consumed even when the box cannot take the focus.
        if (uGridu) {
            if (TabSelekt != 3 && mskArtikal->isVisible())
                mskArtikal->setFocus();
            return true;
        }
        close();
        return true;
    case Qt::Key_F:
        if (uGridu && ctrl) {
            ado::Recordset* lista = TabSelekt == 1 ? rsArtikli : rsStanje.get();
            dovrsi(lista);
            // When the grid tools cannot be set on this list, the grid's own filter row is
            // switched instead.
            if (postaviAlat(lista))
                MojModulGrid::cGrid()->FilterBar();
            else
                gridStanje->setFilterBar(!gridStanje->filterBar());
            return true;
        }
        return false;
    case Qt::Key_P:
        if (uGridu && ctrl) {
            dovrsi(prikazana());
            if (postaviAlat(prikazana()))
                MojModulGrid::cGrid()->Stampa(QStringLiteral("Stanje artikala"));
            return true;
        }
        return false;
    default: return false;
    }
}

// Keys that taster handles stop here. Focus changes and mouse presses only trigger side work and
// are still passed on to the widget.
bool frmStanje::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (taster(static_cast<QKeyEvent*>(event), watched))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == chkRezerv) {
        chkRezerv_MouseDown(static_cast<QMouseEvent*>(event)->modifiers());
    } else if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 4; ++i)
            if (watched == Text1[i])
                Text1_Fokus(i);
        if (watched == mskArtikal) {
            MojModul::OznaciTekst(mskArtikal, false);
            status(QStringLiteral("Unesite šifru artikla koji tražite"));
        } else if (watched == cboTrazi) {
            status(QStringLiteral("Iz liste izaberite polje po kom tražite, kriterijum za traženje unosite u susedno polje"));
        } else if (watched == gridStanje->view()) {
            status(QStringLiteral("Pritisnite Enter za detalje o artiklu ili F9 za prikaz kartice ako artikal ima stanje"));
        }
        for (int i = 1; i < 5; ++i)
            if (watched == txtFilter[i])
                status(txtFilter[i]->toolTip());
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a search box forgets the sort key, so the next search by a named key sorts the
        // list again.
        for (int i = 0; i < 4; ++i)
            if (watched == Text1[i])
                KljucSortiranja.clear();
        // Compared with the value in use, so merely passing through the box does not reload the
        // stock list.
        if (watched == txtObj[0] && txtObj[0]->text().trimmed() != ObjekatStanja)
            txtObj_Validate();
        for (int i = 0; i < 5; ++i)
            if (watched == txtFilter[i])
                txtFilter_Validate(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::goods
