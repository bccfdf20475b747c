// The commands of the service-invoice form (posting, export, sending, the
// menus "&Račun" and "Šifarnici"), the navigator's events, the header's
// type, VAT-book and date checks, and the keys the form takes first.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/service/UslugeTabele.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <algorithm>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

// Grids and drop-downs keep the focus in an inner widget, so a descendant counts as well as the
// control itself; isAncestorOf alone would answer false for the control. A null focus gives false,
// while kontrola must not be null.
bool aktivna(QWidget* fokus, QWidget* kontrola)
{
    return fokus && (fokus == kontrola || kontrola->isAncestorOf(fokus));
}

// Having rows is not enough: the recordset must also stand on one, since past either end there is
// no current row to read or write.
bool imaRedova(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && rs->recordCount() > 0 && !rs->eof() && !rs->bof();
}

} // namespace

bool frmFakturaUsluge::zaglavljeNaRedu() const
{
    return imaRedova(rs0.get());
}

// True from the moment a row is added until it is stored. Defaults that would overwrite an
// existing document's own values are guarded with this.
bool frmFakturaUsluge::noviRed() const
{
    return rs0 && rs0->isOpen() && rs0->editMode() == ado::EditMode::Add;
}

// The write path for header fields from code. Without a current row, or when the recordset has no
// such column, the call does nothing, so callers may name columns that not every table has.
void frmFakturaUsluge::postaviPolje(const QString& kolona, const QVariant& vrednost)
{
    if (!zaglavljeNaRedu() || !rs0->fields().contains(kolona))
        return;
    // What is typed into the other boxes goes into the row first: showing
    // the row again must not put back what they held before.
    if (Navigator->formMode() == RecordNavigator::EntryMode)
        for (QLineEdit* box : txtZagl)
            if (Navigator->isBound(box))
                Navigator->writeControl(box);
    // Set after the boxes are written, so the value passed in wins over text still standing in a
    // box bound to the same column. The row is shown again only if the recordset took the value.
    if (rs0->setValue(kolona, vrednost))
        Navigator->showCurrentRow();
}

void frmFakturaUsluge::poveziZaglavlje()
{
    for (int i = 0; i < 2; ++i) {
        // The date is checked only during entry; otherwise the flag is left untouched and the box
        // may be left whatever it holds.
        connect(LeaveCheck::of(mskDatum[size_t(i)]), &LeaveCheck::validate, this, [this, i](bool* odbij) {
            if (Navigator->formMode() == RecordNavigator::EntryMode && zaglavljeNaRedu())
                *odbij = !mskDatum_Validate(i);
        });
        // The flag is ignored here: leaving a VAT list is not refused, the handler only stores the
        // choice or puts it back.
        connect(LeaveCheck::of(cboPdv[size_t(i)]), &LeaveCheck::validate, this, [this, i](bool*) { cboPdv_Validate(i); });
    }
    // The activated signal comes from a pick by the user, so setting the list from code does not
    // start a renumbering.
    connect(cboPromena, &QComboBox::activated, this, [this](int) { cboPromena_Click(); });
}

// ---- the document type, the VAT books, the payment ---------------------------------

void frmFakturaUsluge::cboPromena_Click()
{
    if (!rs0 || !rs0->isOpen() || Navigator->formMode() != RecordNavigator::EntryMode || !zaglavljeNaRedu()) {
        prikaziVrstu();
        return;
    }
    const qint32 nova = cboPromena->currentData().toInt();
    lPromena = nova;
    // Picking the type the row already has ends here, so the document keeps the number it was
    // given.
    if (MojModul::NzCeo(polje(QStringLiteral("Promena"))) == nova)
        return;
    postaviPolje(QStringLiteral("Promena"), nova);
    bool upis = false;
    qint32 broj = 0;
    QString dokument;
    if (app::opcije().OpcijaOmra) {
        // The order matters: the first number is already in the row when DajBroj() is evaluated,
        // and its result then replaces that number.
        dokument = MojModul::DajBrojDokumenta(nova, QString(), *conn1, upis, broj, rs0.get(), false);
        postaviPolje(QStringLiteral("Dokument"), dokument);
        postaviPolje(QStringLiteral("Dokument"), DajBroj());
        return;
    }
    // The location object must match the box before it is asked about its counter and prefix;
    // otherwise the number would be drawn for the location loaded earlier.
    if (cObjekat && txtObjekat->text() != cObjekat->objekat())
        cObjekat->setObjekat(txtObjekat->text());
    // A number by location needs both the location's own counter and the prefix option. If either
    // is missing, the number is requested without a location.
    if (cObjekat && cObjekat->BrojacObjekat() && app::opcije().BrojacObjekatPrefix)
        dokument = MojModul::DajBrojDokumenta(nova, cObjekat->objekat(), *conn1, upis, broj, rs0.get(), false,
                                              cObjekat->Prefiks());
    else
        dokument = MojModul::DajBrojDokumenta(nova, QString(), *conn1, upis, broj, rs0.get(), false);
    if (dokument.isEmpty()) {
        // The type stays; the number could not be given.
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod inicijalizacije vrste dokumenta %1 %2")
                                    .arg(conn1->errors().isEmpty() ? 0 : conn1->errors().first().nativeCode.toInt())
                                    .arg(conn1->lastErrorText()),
                                0);
        return;
    }
    postaviPolje(QStringLiteral("Dokument"), dokument);
    // An advance is a received advance in the book, everything else a delivery.
    postaviPolje(QStringLiteral("TipkPDV"), nova == 238 ? 2 : 1);
}

// Index 0 is TipkPDV with box 7, index 1 is TipuPDV with box 8. The position in the list is itself
// the stored value, so reordering the entries would change the meaning of saved documents.
void frmFakturaUsluge::cboPdv_Validate(int Index)
{
    if (!zaglavljeNaRedu())
        return;
    const QString kolona = Index == 0 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV");
    // A document is changed after "Izmena" or "Novi" only, as its boxes are:
    // a pick while browsing goes back to the document's own, and nothing of
    // it reaches the row (the next move would store it behind the posting).
    if (Navigator->formMode() != RecordNavigator::EntryMode) {
        QComboBox* lista = cboPdv[size_t(Index)];
        const QSignalBlocker b(lista);
        // A stored value beyond the list falls back to the nearest entry: with three entries, 5
        // selects position 2. Signals are blocked so that putting the old choice back does not
        // look like a new one.
        lista->setCurrentIndex(std::clamp(MojModul::NzCeo(polje(kolona)), 0, lista->count() - 1));
        return;
    }
    const int polozaj = cboPdv[size_t(Index)]->currentIndex();
    // The box already shows this number, so the row is not written. When it is written, the box's
    // text change moves the list through txtZagl_Change, again with signals blocked.
    if (txtZagl[size_t(7 + Index)]->text().trimmed() == QString::number(polozaj))
        return;
    postaviPolje(kolona, polozaj);
}

void frmFakturaUsluge::cboPlacanje_GotFocus()
{
    app::statusText(cboPlacanje->toolTip());
}

// The start date itself counts as within VAT: with a start of 1 January, 1 January gives true and
// 31 December before it gives false. With the option off, the date does not matter.
bool frmFakturaUsluge::pdvUkljucen(const QDate& datum) const
{
    return app::opcije().PdvAktivan && datum >= app::opcije().DatumPocetkaPdv;
}

// Returns the first box whose text is not a date, so the caller can act on that box, or null when
// both can be read. It writes nothing to the row.
QLineEdit* frmFakturaUsluge::neprocitanDatum()
{
    for (QLineEdit* box : mskDatum) {
        const auto d = MojModul::ProcitajUnetiDatum(box->text());
        if (!d || !d->isValid()) {
            app::statusText(QStringLiteral("Neispravan datum"));
            return box;
        }
    }
    return nullptr;
}

// Index 0 is the invoice date, index 1 the due date. False keeps the user in the box when this is
// called from the leave check.
bool frmFakturaUsluge::mskDatum_Validate(int Index)
{
    // These texts are both shown and compared with the status panel, so the wording must stay the
    // same in both uses. neprocitanDatum shows the first one too, and a mended date clears it as
    // well.
    static const QString neispravan = QStringLiteral("Neispravan datum");
    static const QString godina = QStringLiteral("Niste u tekućoj godini");
    const auto procitan = MojModul::ProcitajUnetiDatum(mskDatum[size_t(Index)]->text());
    if (!procitan || !procitan->isValid()) {
        // A box that is kept, or a save that is refused, says why: a mouse
        // "Upis" would otherwise do nothing at all.
        app::statusText(neispravan);
        return false;
    }
    const QDate datum = *procitan;
    // Clears the panel only if it holds one of the two date messages; a status text from elsewhere
    // stays.
    const auto odbijanjeIde = [&] {
        // The date is mended: the reason it was refused for goes.
        if (app::statusPanel() && (app::statusPanel()->text() == neispravan || app::statusPanel()->text() == godina))
            app::statusText(QString());
    };
    // The due date sets the days of credit: invoice 10 March and due 25 March give Dana 15. No
    // year is checked, since a due date may fall in the next year. The days box reacts to typing
    // only, so writing Dana here does not recalculate Valuta in turn.
    if (Index == 1) {
        postaviPolje(QStringLiteral("Valuta"), datum);
        const QDate racun = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        if (racun.isValid())
            postaviPolje(QStringLiteral("Dana"), int(racun.daysTo(datum)));
        odbijanjeIde();
        return true;
    }
    postaviPolje(QStringLiteral("Datum"), datum);
    // The year is compared as text with the session's year. A refusal returns before the VAT
    // fields and the rates below are touched.
    if (QString::number(datum.year()) != app::appState().Godina) {
        app::statusText(godina);
        return false;
    }
    odbijanjeIde();
    const bool pdv = pdvUkljucen(datum);
    // The lists and their boxes are enabled together, following the invoice date, so moving the
    // date across the VAT start switches all four.
    for (QWidget* w : std::initializer_list<QWidget*>{cboPdv[0], cboPdv[1], txtZagl[7], txtZagl[8]})
        w->setEnabled(pdv);
    // Before the VAT start the three fields are zeroed on existing documents too. The defaults of
    // 1 further down go to a new row only, so correcting the date of a saved document keeps its
    // VAT books.
    if (!pdv) {
        for (const char* k : {"TipkPDV", "TipuPDV", "SaPorezom"})
            postaviPolje(QLatin1String(k), 0);
    } else if (noviRed()) {
        // A new advance invoice keeps its kind: an advance is no delivery.
        if (MojModul::NzCeo(polje(QStringLiteral("Promena"))) != 238)
            postaviPolje(QStringLiteral("TipkPDV"), 1);
        postaviPolje(QStringLiteral("TipuPDV"), 1);
        postaviPolje(QStringLiteral("SaPorezom"), 1);
    }
    // Runs for an accepted invoice date only; the due date and the refusals have returned earlier.
    stopeNaDan(datum);
    return true;
}

// ---- commands ---------------------------------------------------------------------

void frmFakturaUsluge::pozovi(const QString& clan, const std::function<void(Faktura&)>& f)
{
    // The invoice object is prepared before either route. If pozivClana is set, it receives the
    // object and the member's name and f is not run, so setters placed inside the lambda do not
    // take effect then. The name passed must therefore match what the lambda calls.
    Faktura* c = pripremiCFakturu();
    if (pozivClana)
        pozivClana(*c, clan);
    else
        f(*c);
}

void frmFakturaUsluge::cmdUpis_Click()
{
    // Without lines there is nothing to post, and the button is switched off rather than a message
    // shown.
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() <= 0) {
        cmdUpis->setEnabled(false);
        return;
    }
    if (Navigator->formMode() != RecordNavigator::BrowseMode || !zaglavljeNaRedu())
        return;
    lPozicija = lBroj;
    QList<qint32> brojevi;
    // Marked rows in the list give the numbers to post; with none marked, an empty list is passed
    // on. The list is copied into the lambda, so a later change of the selection does not affect
    // it.
    if (!grid->selBookmarks().isEmpty())
        for (const QVariant& b : modRobno::DajOznaceneBrojeve(*rs0, *grid))
            brojevi << b.toInt();
    pozovi(QStringLiteral("Knjizi"), [brojevi](Faktura& f) {
        f.setRacunUsluge(true);
        f.Knjizi(brojevi);
    });
}

void frmFakturaUsluge::cmdUExcel_Click()
{
    if (Navigator->formMode() != RecordNavigator::BrowseMode)
        return;
    pozovi(QStringLiteral("ExportUExcel"), [this](Faktura& f) {
        f.setRacunBr(lBroj);
        f.ExportUExcel(false);
    });
}

void frmFakturaUsluge::cmdPdf_Click()
{
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        PosaljiRacun();
}

void frmFakturaUsluge::PosaljiRacun()
{
    // Both callers, the PDF button and menu entry 14, have already checked the browse mode; what
    // remains to check is that there is a document to send.
    if (!zaglavljeNaRedu())
        return;
    const qint32 promena = MojModul::NzCeo(polje(QStringLiteral("Promena")));
    MojModul::PosaljiDokument(MojModul::NzTekst(polje(QStringLiteral("Dokument"))), VrstaSlanjaUsluge(promena));
}

void frmFakturaUsluge::StampajRacun()
{
    lPozicija = lBroj;
    pozovi(QStringLiteral("Stampa"), [this](Faktura& f) {
        f.setRacunUsluge(true);
        f.setRacunBr(lBroj);
        f.Stampa();
    });
}

void frmFakturaUsluge::mnuRac_Click(int Index)
{
    // The mode and the menu's state are tested here as well, so a call that does not come through
    // the menu is held to the same conditions.
    if (Navigator->formMode() != RecordNavigator::BrowseMode || !mnuRacun->isEnabled())
        return;
    // The indexes are fixed menu positions; those without a case, such as 2 or 5, do nothing.
    switch (Index) {
    case 0: StampajRacun(); return;
    case 1: pozovi(QStringLiteral("Storno"), [](Faktura& f) { f.Storno(); }); return;
    case 3: pozovi(QStringLiteral("FaktureDet"), [](Faktura& f) { f.FaktureDet(); }); return;
    case 4: pozovi(QStringLiteral("FaktureSetup"), [](Faktura& f) { f.FaktureSetup(); }); return;
    case 8: pozovi(QStringLiteral("KopijaFakt"), [](Faktura& f) { f.KopijaFakt(); }); return;
    case 12: pozovi(QStringLiteral("KontrolaFaktura"), [](Faktura& f) { f.KontrolaFaktura(); }); return;
    case 13:
        // The recapitulation over the service heads.
        pripremiCFakturu();
        app::otvoriFormu(QStringLiteral("frmIzvRekF"),
                         {QVariantMap{{QStringLiteral("bVp"), true}, {QStringLiteral("bUsluge"), true}}});
        return;
    case 14: PosaljiRacun(); return;
    default: return;
    }
}

void frmFakturaUsluge::mnuSif_Click(int Index)
{
    // Unlike the invoice menu there is no mode check, so these lookups also work while a document
    // is being entered.
    switch (Index) {
    case 0: Module1::PrikaziStanjeArtikla(); return;
    case 1:
        // The shared partner object is reused and created only if there is none yet; if that gives
        // null, the command does nothing.
        if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
            p->Trazi(QString());
        return;
    case 3:
        if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
            p->Prikaz(QString());
        return;
    case 4: {
        // The form's own focus widget is used because it still names the last focused child while
        // a menu is open. It decides which grid is filtered; outside both grids the search form
        // opens instead.
        QWidget* fokus = focusWidget();
        if (aktivna(fokus, grid))
            MojModulGrid::UkljuciFilterGrida(false, grid, rs0.get());
        else if (aktivna(fokus, grdStavke))
            MojModulGrid::UkljuciFilterGrida(false, grdStavke, rs1.get());
        else
            app::otvoriFormu(QStringLiteral("frmTrazenje"), {QVariant::fromValue(static_cast<QObject*>(this))}, true);
        return;
    }
    default: return;
    }
}

// ---- keys --------------------------------------------------------------------------

bool frmFakturaUsluge::eventFilter(QObject* watched, QEvent* event)
{
    // Null for watched objects that are not widgets; their events fall through to the base class.
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && w) {
        bImaoFokus = true;
        // Selecting is queued because a mouse click delivers its press after the focus event and
        // would clear a selection made at once. The txtZagl boxes are handled the same way.
        if (w == mskDatum[0] || w == mskDatum[1])
            QMetaObject::invokeMethod(w, [e = static_cast<QLineEdit*>(w)] { e->selectAll(); }, Qt::QueuedConnection);
        else if (w == cboPlacanje)
            cboPlacanje_GotFocus();
        else if (const auto i = std::find(txtZagl.begin(), txtZagl.end(), w); i != txtZagl.end())
            QMetaObject::invokeMethod(this, [this, n = int(i - txtZagl.begin())] { txtZagl_GotFocus(n); },
                                      Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress && w) {
        // True consumes the key before the widget sees it; false lets it go on as usual.
        if (Form_KeyDown(w, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The order of the tests decides who gets a key: Enter first, then Page Down during entry, then
// the line grid, and the form's own Esc only after that. True means the key is used up.
bool frmFakturaUsluge::Form_KeyDown(QWidget* kontrola, QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // The list and the item drop-down take Enter themselves; in the
        // lines it is taken before the cell editors (EnterKaoTabUGridu).
        if (aktivna(kontrola, grid) || aktivna(kontrola, DropArtikli))
            return false;
        // While lines are typed Enter on the navigator (where Esc on a line
        // without an edit puts the focus) leads back to the lines, never on
        // to a button of the navigator that the next key would press.
        if (kontrola == Navigator && Navigator->formMode() == RecordNavigator::LinesMode && grdStavke->isVisible()
            && grdStavke->isEnabled()) {
            QTableView* v = grdStavke->view();
            v->setFocus(Qt::OtherFocusReason);
            if (v->currentIndex().isValid())
                v->setCurrentIndex(v->currentIndex());
            return true;
        }
        // Enter acts as Tab in the remaining controls, and the Enter itself is swallowed so that
        // it does not also trigger something in the control.
        MojModul::PosaljiTab();
        return true;
    }
    if (k == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode) {
        Navigator->setFocus();
        return true;
    }
    // The line grid sees the key before the form's Esc below, so it can use Esc itself; an Esc it
    // does not take moves the focus to the navigator.
    if (aktivna(kontrola, grdStavke) && grdStavke_KeyDown(e))
        return true;
    if (k == Qt::Key_Escape) {
        Navigator->setFocus();
        return true;
    }
    // Only the keypad asterisk marks, not the one typed on the main keys. It selects the row and
    // steps down, so repeated presses mark a run of documents for cmdUpis_Click: among ten rows,
    // row 4 moves on to 5, while the last, 9, stays current. The key is taken even when no row is
    // current.
    if (k == Qt::Key_Asterisk && (e->modifiers() & Qt::KeypadModifier) && aktivna(kontrola, grid)) {
        const int red = grid->currentRow();
        if (red >= 0 && red < grid->rowCount()) {
            grid->selectRow(red, true);
            grid->setCurrentRow(red + 1 < grid->rowCount() ? red + 1 : red);
        }
        return true;
    }
    return false;
}

} // namespace vrk::invoicing
