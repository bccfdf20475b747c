// The line grid's notifications: the cell-edit chain (before an edit, before
// and after a changed value), the line check before a write, the duplicate
// rule when the database refuses a line, a new line's first values, the
// posted messages 27 (drop the line being typed) and 2 (an article was
// accepted), the moves of the current cell, the keyboard, the unbound
// purchase-value column and its heading.
#include "costing/documents/frmKalkMp.h"

#include "costing/documents/CelijeGrida.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/ProveraStavke.h"
#include "costing/engine/StavkaVrednosti.h"

#include "core/launch/RunControls.h"
#include "core/session/clsUser.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/OdbijenUpisStavke.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::costing {

namespace {

constexpr int kPorukaPrekid = 27;
constexpr int kPorukaArtikal = 2;

// SQLSTATE 23000 stands for a broken integrity rule in general, and one of the listed error
// numbers is enough by itself. PraviloDuplikata then finds out which duplicate it was.
bool jeDuplikat(int broj, const QString& stanje)
{
    return stanje == QLatin1String("23000") || broj == 2601 || broj == 2627 || broj == -1605;
}

} // namespace

// Rules write cells through this object, which reports by the callback when its own writes begin
// and end. While m_kucaPravilo is set, the handlers before and after a column change return at
// once, so a value set by a rule does not start the rules again.
CelijeGrida frmKalkMp::celijeStavke()
{
    return CelijeGrida(grdStavke, rs1, [this](bool u) { m_kucaPravilo = u; });
}

// Built afresh for each use, because dodajeNovu depends on the edit mode of the moment.
UsloviStavke frmKalkMp::usloviStavke() const
{
    UsloviStavke u;
    u.promena = lPromena;
    u.broj = lBroj;
    u.dodajeNovu = rs1 && rs1->editMode() == ado::EditMode::Add;
    return u;
}

void frmKalkMp::poveziStavke()
{
    poveziListu();
    // The line grid is connected once; a second pass would run each handler twice for one event.
    // poveziListu stands before this test and is called every time.
    if (m_stavkePovezane || !grdStavke)
        return;
    m_stavkePovezane = true;
    DataGrid* g = grdStavke;
    if (!mskNaziv) {
        // The name box belongs to the grid and is deleted with it. It is read-only and hidden at
        // first.
        mskNaziv = new QLineEdit(g);
        mskNaziv->setObjectName(QStringLiteral("mskNaziv"));
        mskNaziv->setReadOnly(true);
        mskNaziv->hide();
    }
    // A refused line has to stay in the grid, because PraviloDuplikata still reads its cells and
    // may renumber it for another attempt.
    g->setKeepRefusedRow(true);
    g->setColumnFooters(true);
    // When the article check returns false, the focus is kept in the entry box.
    connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, this, [this](bool* odustani) {
        if (!txtArtikal_Validate())
            *odustani = true;
    });
    connect(g, &DataGrid::beforeColEdit, this, &frmKalkMp::grdStavke_BeforeColEdit);
    connect(g, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant&, const QVariant& nova, bool* odustani) {
                grdStavke_BeforeColUpdate(k, nova, odustani);
            });
    connect(g, &DataGrid::afterColUpdate, this, [this](int k) {
        if (m_kucaPravilo)
            return;
        // A value corrected in grdStavke_BeforeColUpdate waits here until the grid has stored the
        // typed one, then replaces it. It is cleared before use so that it cannot reach a later
        // edit. The rules of the column run after that, on the corrected value.
        if (m_vrednostKolone) {
            const QVariant v = *m_vrednostKolone;
            m_vrednostKolone.reset();
            celijeStavke().postavi(k, v);
        }
        IzmenaKoloneStavke(k);
    });
    connect(g, &DataGrid::beforeUpdate, this, &frmKalkMp::grdStavke_BeforeUpdate);
    connect(g, &DataGrid::afterDelete, this, [this] { stavkeKnjizenogPosleUpisa(); });
    // Once a line is written, the entry box over it is hidden and the totals, with the highest
    // line number, are computed again.
    connect(g, &DataGrid::afterUpdate, this, [this] {
        stavkeKnjizenogPosleUpisa();
        if (txtArtikal && txtArtikal->isVisible())
            Module1::SakrijUnosArtikla(this);
        PrikaziZbir();
    });
    connect(g, &DataGrid::error, this, &frmKalkMp::grdStavke_Error);
    connect(g, &DataGrid::newRowStarted, this, [this] {
        auto c = celijeStavke();
        NoviRedStavke(*cKalk, c);
    });
    connect(g, &DataGrid::postEvent, this, &frmKalkMp::grdStavke_PostEvent);
    connect(g, &DataGrid::rowColChanged, this, &frmKalkMp::grdStavke_RowColChange);
    connect(g, &DataGrid::keyPressed, this, &frmKalkMp::grdStavke_KeyDown);
    connect(g, &DataGrid::headClick, this, [this](int k) {
        // The heading of the price column works too, because a hidden purchase-value column has no
        // heading to click.
        if (k == kolona::FakCena || k == kolona::NabVred) {
            DataGridColumn* c = grdStavke->column(kolona::NabVred);
            c->setVisible(!c->isVisible());
        }
    });
    connect(g, &DataGrid::unboundColumnFetch, this, [this](int red, int k, QVariant* v) {
        if (k != kolona::NabVred || !grdStavke->column(k)->isVisible())
            return;
        // The grid may ask for any row, so the values come from the view by row number and not
        // from the current record. The result is rounded half to even: 2.5 pieces at 1.25 make
        // 3.125, shown as 3.12.
        const QAbstractItemModel* m = grdStavke->viewModel();
        const double q = MojModul::NzBroj(m->index(red, kolona::Kolicina).data(Qt::EditRole));
        const Money f = MojModul::NzIznos(m->index(red, kolona::FakCena).data(Qt::EditRole));
        *v = QVariant::fromValue(Money::fromDouble(roundHalfEven(f.toDouble() * q, 2)));
    });
}

// Decides whether a cell may be edited in place. Leaving odustani alone allows it; setting it
// refuses the edit.
void frmKalkMp::grdStavke_BeforeColEdit(int k, int taster, bool* odustani)
{
    if (!cKalk)
        return;
    if (k != kolona::Artikal) {
        // The engine may still hold another line. A different article in the current row shows
        // this, and the row is loaded before its values are changed. A new row is left out, having
        // no stored line to load.
        if (!grdStavke->isNewRowCurrent() && grdStavke->column(kolona::Artikal)->text() != cKalk->Artikal())
            cKalk->LoadRow();
        // For a location that works with purchase prices, Cena is a result of the calculation and
        // cannot be typed.
        if (k == kolona::Cena && RadiPoNabavnimCenama(cObjekat)) {
            *odustani = true;
            app::statusText(QStringLiteral(
                "Nabavna cijena se formira iz fakturne i zavisnih troškova, nije moguće menjati ovu cenu!"));
        }
        return;
    }
    // The article is typed into the entry box over the cell, never into
    // the cell itself.
    *odustani = true;
    // This key value refuses the edit without opening the entry box.
    if (taster == 2)
        return;
    // Any other key is passed on as the first one for the box. The asterisk is replaced by 0, as
    // it is a request for the article list and not part of a code.
    Module1::PrikaziUnosArtikla(this, taster == '*' ? 0 : taster, false);
    if (taster == '*' && txtArtikal) {
        txtArtikal->setFocus();
        // F3 is posted after the focus has moved, so the box handles it as if it had been pressed
        // there. Qt's event queue owns the event and deletes it.
        QCoreApplication::postEvent(txtArtikal, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
    }
}

// The last point at which a typed value can be refused or corrected. The article object is first
// aligned with the line, then PrihvatiIzmenuKolone judges a copy of the value, which it may alter.
void frmKalkMp::grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* odustani)
{
    if (m_kucaPravilo || !cKalk)
        return;
    // The article object follows the line and its location.
    if (!oArtikal)
        oArtikal = cKalk->kArtikal();
    if (oArtikal && rs0 && !rs0->bof() && !rs0->eof()) {
        const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
        // The location and the code are set only when they differ, so an unchanged article is not
        // set again on each edit.
        if (oArtikal->Objekat() != objekat)
            oArtikal->setObjekat(objekat);
        if (rs1 && !rs1->bof() && !rs1->eof()) {
            const qint32 sifra = MojModul::NzCeo(rs1->value(QStringLiteral("Sifra")));
            if (oArtikal->Sifra() != sifra)
                oArtikal->setSifra(sifra);
        }
    }
    QVariant v = nova;
    if (!PrihvatiIzmenuKolone(*cKalk, k, v, usloviStavke(), bZabranaMinus)) {
        *odustani = true;
        if (k == kolona::Kolicina)
            grdStavke->view()->setFocus();
        return;
    }
    // The cell still holds the old state here, so the corrected value is kept for the handler that
    // runs after the change.
    if (v != nova)
        m_vrednostKolone = v;
}

// Runs the engine's rules for a changed column. It is called after an edit and also by
// grdStavke_RowColChange when a cell of a changed row is left.
void frmKalkMp::IzmenaKoloneStavke(int k)
{
    if (!cKalk)
        return;
    auto c = celijeStavke();
    // The qualified name is needed, because the unqualified one would call this method again.
    costing::IzmenaKoloneStavke(*cKalk, c, k, usloviStavke());
    // The entry box follows the line it stands over.
    if (txtArtikal && txtArtikal->isVisible()) {
        const int red = grdStavke->currentRow();
        const QRect r = grdStavke->cellRect(red, kolona::Artikal);
        txtArtikal->setGeometry(txtArtikal->x(), r.top(), r.width(), grdStavke->rowHeight());
        if (mskNaziv) {
            const QRect n = grdStavke->cellRect(red, kolona::Naziv);
            // The name box covers two columns, the name and the unit of measure next to it.
            const int sirina = n.width() + grdStavke->cellRect(red, kolona::Jm).width();
            mskNaziv->setGeometry(n.left(), n.top(), sirina, grdStavke->rowHeight());
        }
    }
}

// The last check before a line is written. A refused line stays in the grid and the cursor goes to
// the column at fault.
void frmKalkMp::grdStavke_BeforeUpdate(bool* odustani)
{
    if (!cKalk || !rs0) {
        *odustani = true;
        return;
    }
    if (app::cUser())
        app::cUser()->SetUser(nullptr, grdStavke);
    auto c = celijeStavke();
    UsloviStavke u = usloviStavke();
    // The number comes from the list's current row, with lBroj as the fallback, and replaces the
    // one usloviStavke filled in.
    u.broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")), lBroj);
    const ProveraReda r = ProveriStavkuPreUpisa(*cKalk, c, u, lMaxRedBroj);
    if (r.ispravan)
        return;
    *odustani = true;
    // The columns are divided between two splits, with PoslednjaLevo the last one in split 0. The
    // split is chosen before the column that lies in it.
    grdStavke->setCurrentSplit(r.kolona <= kolona::PoslednjaLevo ? 0 : 1);
    grdStavke->setCurrentColumn(r.kolona);
    // Posted and not called directly: the grid is still in the middle of this write, and the line
    // can be dropped only after the handler has returned.
    if (r.odustao)
        grdStavke->postMessage(kPorukaPrekid);
    // An open entry box keeps the focus, so the user can correct the article there.
    if (!txtArtikal || !txtArtikal->isVisible())
        grdStavke->view()->setFocus();
}

void frmKalkMp::grdStavke_Error(int broj, bool* prikazi, const QString& stanje)
{
    // A line of a costing posted meanwhile under the lock: the window says
    // so and shows the posted lines again.
    if (stavkeKnjizenogOdbijene()) {
        *prikazi = false;
        return;
    }
    // This comes after the test for a posted costing, so a duplicate is only looked into while the
    // lines may still be changed.
    if (jeDuplikat(broj, stanje)) {
        *prikazi = false;
        PraviloDuplikata();
        return;
    }
    // Number 0 silences the grid's own message, but the error is still reported below.
    if (broj == 0)
        *prikazi = false;
    MojModul::PrijaviGresku(QStringLiteral("KalkMP.grdStavke_Error"), broj,
                            QStringLiteral("Greška grid kalk ") + QString::number(grdStavke->currentColumn()), true,
                            false);
}

// The database refused the line as a duplicate: of an article the costing
// already has (its quantity may be added to that line), or of a line number
// (the line takes the next free one and is written again).
void frmKalkMp::PraviloDuplikata()
{
    if (!rs1 || !conn1)
        return;
    auto c = celijeStavke();
    const qint32 sifra = MojModul::NzCeo(c.vrednost(kolona::Sifra));
    // The table is asked, not the grid, since it also counts lines written from elsewhere. A hit
    // means that the article is the duplicate; no hit leaves the line number as the cause.
    const bool postoji = MojModul::NzCeo(conn1->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + Tabela0
                                                           + QStringLiteral(" WHERE Broj = ? AND Sifra = ?"),
                                                       {lBroj, sifra}))
                         > 0;
    if (!postoji) {
        // The refused number is kept for the notice. If 7 is taken and the next free number is 9,
        // the line becomes 9 and both numbers are reported.
        const qint32 zauzet = MojModul::NzCeo(c.vrednost(kolona::RedBroj));
        lMaxRedBroj = MojModul::DajSledeciRedBroj(*conn1, Tabela0, lBroj);
        // Through the grid, so that the line counts as changed and is
        // written again.
        m_kucaPravilo = true;
        grdStavke->column(kolona::RedBroj)->setValue(lMaxRedBroj);
        m_kucaPravilo = false;
        app::javiZauzetBrojStavke(zauzet, lMaxRedBroj);
        return;
    }
    // The quantity must be read now, because PrekiniUnosStavke drops the line it stands in.
    const Money kolicina = MojModul::NzIznos(c.vrednost(kolona::Kolicina));
    PrekiniUnosStavke();
    const QString uslov = QStringLiteral("Sifra = ") + QString::number(sifra);
    rs1->find(uslov, 0, ado::SearchDirection::Forward, ado::FindStart::First);
    // The table may hold a line that rs1 has not loaded, so the row found is checked against the
    // code before anything is added to it.
    if (rs1->bof() || rs1->eof() || MojModul::NzCeo(rs1->value(QStringLiteral("Sifra"))) != sifra) {
        showMessage(QStringLiteral("Dupliranje artikala u kalkulaciji nije dozvoljeno, prekinut unos"), MsgCritical);
        grdStavke->view()->setFocus();
        return;
    }
    grdStavke->setCurrentRow(int(rs1->absolutePosition() - 1));
    // The second button is the default, so pressing Enter does not change the stored quantity.
    const int odgovor = showMessage(
        QStringLiteral("Dupliranje artikala u kalkulaciji nije dozvoljeno, da li želite dodavanje unete količine (")
            + VbFormat::money(kolicina, QString()) + QStringLiteral(") na već unetu stavku šifra ")
            + QString::number(sifra),
        MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Kalkulacije"));
    if (odgovor == MsgYes) {
        const double stara = MojModul::NzBroj(rs1->value(QStringLiteral("Kolicina")));
        // With 10 stored and 2.5 typed the line gets 12.5. If the value is refused, update is not
        // attempted, and either failure leads to the same report.
        if (!rs1->setValue(QStringLiteral("Kolicina"), stara + kolicina.toDouble()) || !rs1->update())
            db::prijaviOdbijenUpisStavke(*rs1, QStringLiteral("Količina nije dodata"));
    }
    grdStavke->view()->setFocus();
}

// Handles work put off until the grid has finished its own notification.
void frmKalkMp::grdStavke_PostEvent(int poruka)
{
    if (poruka == kPorukaPrekid) {
        PrekiniUnosStavke();
        return;
    }
    if (poruka != kPorukaArtikal || !cKalk)
        return;
    // After an article is accepted the cursor goes to the name if names are entered by hand,
    // otherwise to the quantity in the right-hand split.
    if (cKalk->bUnosNaziva) {
        grdStavke->setCurrentSplit(0);
        grdStavke->setCurrentColumn(kolona::Naziv);
    } else {
        grdStavke->setCurrentSplit(1);
        grdStavke->setCurrentColumn(kolona::Kolicina);
        // Returns and write-offs start at minus the stock the article entry
        // put there; the pack size belongs to the other kinds' new lines.
        const qint32 tip = cKalk->Tip();
        const bool povratIliOtpis = tip == 108 || tip == 109 || tip == 128 || tip == 129;
        // Just a line being added gets the pack size; changing the article of a stored line keeps
        // its quantity.
        if (rs1 && rs1->editMode() == ado::EditMode::Add && !povratIliOtpis)
            celijeStavke().postavi(kolona::Kolicina, QVariant::fromValue(curPakovanje));
    }
    grdStavke->view()->setFocus();
}

void frmKalkMp::grdStavke_RowColChange(int, int napustena)
{
    // Only while the lines are open for entry: the grid also moves while it
    // is laid out and bound, and the status of the opening must stay.
    if (!grdStavke->allowAddNew() && !grdStavke->allowUpdate())
        return;
    // A new line starts at the article, wherever the cursor was, and an entry box left over
    // another line is hidden.
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->setCurrentSplit(0);
        grdStavke->setCurrentColumn(kolona::Artikal);
        app::statusText(QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
        if (txtArtikal && txtArtikal->isVisible())
            Module1::SakrijUnosArtikla(this);
        return;
    }
    const bool izmenjen = grdStavke->isRowChanged();
    // Leaving the article or quantity of a changed row runs the rules again, even when that cell
    // itself was not edited.
    if (izmenjen && (napustena == kolona::Artikal || napustena == kolona::Kolicina)) {
        IzmenaKoloneStavke(napustena);
    } else if (izmenjen && (napustena == kolona::MarzaPr || napustena == kolona::FakCena)) {
        // A line with a margin but no price gets the price from the margin.
        auto c = celijeStavke();
        // With Cena 0 and MarzaPr 20 the margin rule runs and can set the price; with Cena 15 the
        // price stays as it is.
        if (celija::brojIliNula(c.vrednost(kolona::Cena)) == 0 && celija::brojIliNula(c.vrednost(kolona::MarzaPr)) != 0)
            IzmenaKoloneStavke(kolona::MarzaPr);
    } else {
        // The status line is cleared only when no rule branch was taken, so a message set by a
        // rule remains readable.
        app::statusText(QString());
    }
    if (grdStavke->currentColumn() == kolona::Artikal && txtArtikal && txtArtikal->isVisible())
        txtArtikal->setFocus();
}

// Setting progutaj keeps the key from the grid. Keys that leave it alone are still handled there
// as usual.
void frmKalkMp::grdStavke_KeyDown(QKeyEvent* e, bool* progutaj)
{
    // The keypad flag is masked out, so Ctrl with a keypad key still counts as Ctrl alone, while
    // Ctrl+Shift does not. The flag is kept apart in tastatura, because plus and asterisk need it.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mod == Qt::ControlModifier;
    const bool tastatura = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_F11:
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
        return;
    case Qt::Key_Plus:
        // A plus sign never enters a cell; the keypad's opens a new line.
        *progutaj = true;
        if (tastatura)
            PrikaziStavku(true);
        return;
    case Qt::Key_Escape:
        // Goes through the same posted message as a refused line, so the grid first finishes
        // handling the key.
        grdStavke->postMessage(kPorukaPrekid);
        return;
    default:
        break;
    }
    if (!ctrl)
        return;
    switch (e->key()) {
    case Qt::Key_M:
        *progutaj = true;
        PrikaziStavku(false);
        break;
    case Qt::Key_Insert:
        *progutaj = true;
        UnosKomada();
        break;
    case Qt::Key_K:
        *progutaj = true;
        UnosPakovanja(true);
        break;
    case Qt::Key_Asterisk:
        // The asterisk of the main keyboard is left to the grid.
        if (tastatura) {
            *progutaj = true;
            UnosPakovanja(false);
        }
        break;
    case Qt::Key_B:
        // Without barcodes in the configuration the key is not swallowed.
        if (app::konfiguracija().Barkod) {
            *progutaj = true;
            PromeniKolonuArtikla(QStringLiteral("Barkod"));
        }
        break;
    case Qt::Key_D:
        *progutaj = true;
        PromeniKolonuArtikla(QStringLiteral("SKU"));
        break;
    case Qt::Key_F:
        *progutaj = true;
        TraziArtikal();
        break;
    default:
        break;
    }
}

// Ctrl+B and Ctrl+D: the article column shows barcodes or supplier codes,
// and the same key brings the numeric id back.
void frmKalkMp::PromeniKolonuArtikla(const QString& naslov)
{
    DataGridColumn* c = grdStavke->column(kolona::Artikal);
    if (!c)
        return;
    // The mask and the format were for the numeric id and would not suit a barcode or a supplier
    // code.
    c->setEditMask(QString());
    c->setNumberFormat(QString());
    // The caption serves as the state. From "Sifra", Ctrl+B shows "Barkod" and a second Ctrl+B
    // returns to "Sifra"; Ctrl+D pressed on "Barkod" goes straight to "SKU".
    if (c->caption() != naslov) {
        const bool barkod = naslov == QLatin1String("Barkod");
        c->setDataField(barkod ? QStringLiteral("Barkod") : QStringLiteral("SifraKodDobavljaca"));
        c->setCaption(naslov);
        c->setWidth(1680);
        // The setting must follow the column: 1 for barcodes, 3 for supplier codes, 2 for the id.
        // It lies in the shared configuration, so the choice reaches beyond this grid.
        app::konfiguracija().ArtikalBarkodSifra = barkod ? 1 : 3;
        if (txtArtikal)
            txtArtikal->resize(twipsToPixelsX(1680), txtArtikal->height());
        return;
    }
    c->setDataField(QStringLiteral("Sifra"));
    c->setCaption(QStringLiteral("Sifra"));
    c->setWidth(950);
    app::konfiguracija().ArtikalBarkodSifra = 2;
    if (txtArtikal)
        txtArtikal->resize(twipsToPixelsX(960), txtArtikal->height());
}

} // namespace vrk::costing
