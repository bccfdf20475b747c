// Line entry in the item grid of the journal-order form: the defaults and
// checks of a committed cell, of a move and of a save, the open-item
// matching of a payment line, the database errors of a save, the grid's
// posted messages and its keys.
#include "ledger/forms/frmFin.h"
#include "ledger/forms/frmFinStavkeNaloga.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <utility>

namespace vrk::ledger {

namespace {

// Columns of the item grid by their numbers.
enum Kolona {
    // These numbers are positions in the grid and have to agree with the order in which its
    // columns are set up. Moving a column means changing them here and also the bare 13 in
    // cmdValuta_Click.
    kNalog = 0, kRBr = 1, kKonto = 2, kPartner = 3, kRJ = 4, kNaziv = 5, kVP = 6, kDokument = 7, kOpis = 8,
    kDatum = 9, kDuguje = 10, kPotrazuje = 11, kIzvod = 12, kValuta = 13, kProtokol = 14, kDatumDnevnika = 15,
    kOperater = 16
};

// Counts the warning sounds of all windows of this form together, as it belongs to the file and
// not to an object. zvuk raises it and brojZvuka reads it.
int g_zvuka = 0;

// The keypad's "*", told from the character key of the same sign.
constexpr int kNumerickaZvezdica = int(Qt::Key_Asterisk) | int(Qt::KeypadModifier);

const QString kPogresanKonto = QStringLiteral("Pogresan konto!!! F6 za prikaz");
const QString kPogresanPartner = QStringLiteral("Pogresna sifra poslovnog partnera !!! F4 za prikaz");
const QString kMoratePartnera = QStringLiteral("MORATE UNETI ŠIFRU POSLOVNOG PARTNERA!!!");
const QString kMorateRj = QStringLiteral("MORATE UNETI ŠIFRU POSLOVNE JEDINICE ili profitni centar!!!");

// Trims the end only. Partner codes are compared with the engine's after this, so leading spaces
// still count as part of the code.
QString desnoOdseci(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// An amount as the user typed it (either decimal mark), or nothing when
// the text is not a number.
std::optional<Money> iznos(const QVariant& v)
{
    // Null and blank text give no amount, and grdStavke_BeforeColUpdate refuses a debit or credit
    // on that answer. A typed zero is an amount and passes.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() != QMetaType::QString)
        return MojModul::ProcitajIznos(v);
    QString t = v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // When both marks occur, the dot is taken as the thousands sign and dropped, then the comma
    // becomes the decimal point: "1.234,56" turns into "1234,56" and then "1234.56". A mark
    // standing alone is the decimal one, so "12,5" and "12.5" mean the same.
    if (t.contains(u',') && t.contains(u'.'))
        t.remove(u'.');
    t.replace(u',', u'.');
    return Money::parse(t);
}

// The cursor put on a cell by the form carries the highlight with it.
void naCeliju(DataGrid* g, int kolona)
{
    // Moving the current column and moving the selection are two things in the view. The index is
    // read after the move, so the selection follows to the new cell; with no valid index nothing
    // is selected.
    g->setCurrentColumn(kolona);
    QTableView* v = g->view();
    const QModelIndex i = v->currentIndex();
    if (i.isValid() && v->selectionModel())
        v->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
}

} // namespace

int frmFin::brojZvuka() { return g_zvuka; }

void frmFin::zvuk()
{
    ++g_zvuka;
    QApplication::beep();
}

// Ties the grid's signals to the handlers below and is meant to run once per form, since a second
// run would connect every handler twice. The handlers refuse a step by setting the bool they are
// passed, which works because they are called while the grid waits for the answer.
void frmFin::poveziStavke()
{
    grdStavke->setProperty("Tag", QStringLiteral("Grid/Partner"));
    // A refused line keeps what was typed: nothing the user entered is lost.
    grdStavke->setKeepRefusedRow(true);
    // The handlers move the cursor after the account; what is typed next
    // goes where it then stands.
    grdStavke->setEditorFollowsCursor(true);
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int c, const QVariant&, const QVariant& nova, bool* odbij) { grdStavke_BeforeColUpdate(c, nova, odbij); });
    connect(grdStavke, &DataGrid::afterColUpdate, this, [this](int c) { grdStavke_AfterColUpdate(c); });
    connect(grdStavke, &DataGrid::beforeRowColChange, this, [this](bool* odbij) { grdStavke_BeforeRowColChange(odbij); });
    // The row is dropped and only the column that was left is passed on; grdStavke_RowColChange
    // checks that column, not the new one.
    connect(grdStavke, &DataGrid::rowColChanged, this, [this](int, int c) { grdStavke_RowColChange(c); });
    connect(grdStavke, &DataGrid::beforeUpdate, this, [this](bool* odbij) { grdStavke_BeforeUpdate(odbij); });
    connect(grdStavke, &DataGrid::afterUpdate, this, [this] { grdStavke_AfterUpdate(); });
    // A deleted line takes its amounts out of the order whichever cell was
    // last committed.
    connect(grdStavke, &DataGrid::afterDelete, this, [this] {
        // bUcitan is off while the form or the line dialog works on the rows itself, and the
        // totals are then left to that code.
        if (bUcitan)
            PrikaziZbirNaloga();
    });
    connect(grdStavke, &DataGrid::beforeDelete, this, [this](bool* odbij) { grdStavke_BeforeDelete(odbij); });
    connect(grdStavke, &DataGrid::error, this, [this](int n, bool* prikazi) { grdStavke_Error(n, prikazi); });
    connect(grdStavke, &DataGrid::postEvent, this, [this](int m) { grdStavke_PostEvent(m); });
    connect(grdStavke, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        // The modifier keys are added up as 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift
        // arrives as 3. grdStavke_KeyDown compares the sum, which makes 2 mean Ctrl with nothing
        // else held.
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (e->modifiers() & Qt::AltModifier)
            shift |= 4;
        // The keypad's "*" is a key of its own before it is a character.
        int taster = e->key();
        if (taster == Qt::Key_Asterisk && (e->modifiers() & Qt::KeypadModifier))
            taster = kNumerickaZvezdica;
        grdStavke_KeyDown(taster, shift, progutaj);
        // A key goes on to the character handler only if the key handler left it alone and it
        // produces text. The keypad's "*" is kept out, otherwise one press would be handled as a
        // key and again as a character.
        if (!*progutaj && !e->text().isEmpty() && taster != kNumerickaZvezdica)
            grdStavke_KeyPress(e->text().at(0), progutaj);
    });
}

// ---- the current line ---------------------------------------------------------------------------

QVariant frmFin::celija(int kolona) const
{
    // A column that is not in the grid reads as an invalid value, which tekstCelije turns into
    // empty text.
    DataGridColumn* c = grdStavke->column(kolona);
    return c ? c->value() : QVariant();
}

QString frmFin::tekstCelije(int kolona) const
{
    // Empty text means that the cell holds no value. An amount of zero does have a text, so the
    // isEmpty tests on debit and credit find missing amounts and leave real zeros alone.
    const QVariant v = celija(kolona);
    if (v.isNull() || !v.isValid())
        return QString();
    // Amounts have no text of their own in a QVariant.
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toString(2);
    return v.toString();
}

// Says that rs1 has a current record. It holds for a stored line as well as for one being entered;
// those who need the difference also ask editMode.
bool frmFin::naLiniji() const
{
    return rs1 && rs1->isOpen() && !rs1->bof() && !rs1->eof();
}

// Values the form puts into the line go into the rows the grid shows; the
// grid stands on the same row.
bool frmFin::upisiCeliju(int kolona, const QVariant& vrednost)
{
    if (!naLiniji())
        return false;
    const bool ok = rs1->setValue(grdStavke->column(kolona)->dataField(), vrednost);
    // A failed write leaves no error behind on the recordset, so that a later operation is not
    // blamed for it. The caller learns of it from the false result alone.
    if (!ok)
        rs1->clearError();
    return ok;
}

bool frmFin::jeAnaliticki()
{
    // Answers for the account last given to Fin, not for the line in the grid. Callers have to set
    // the line's account first, or the answer belongs to another line.
    Konto* k = Fin ? Fin->cKonto() : nullptr;
    return k && k->Analitika();
}

bool frmFin::praviloRj()
{
    // Tells whether the current account demands a business unit. Only first characters are
    // compared: with a cost account set as "5000", account "5120" falls under the rule and "4350"
    // does not. Empty settings are tested before at(0), which needs at least one character.
    if (!app::opcije().ObavezanUnosRj || !Fin)
        return false;
    const QString konto = Fin->konto();
    if (konto.isEmpty())
        return false;
    const QString trosak = app::konta().KontoTrosak, realizacija = app::konta().KontoRealizacija;
    return (!trosak.isEmpty() && konto.at(0) == trosak.at(0))
           || (!realizacija.isEmpty() && konto.at(0) == realizacija.at(0));
}

int frmFin::vrstaNaloga() const
{
    // Zero means an opening-balance order, and it is also the answer when there is no current
    // header.
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof() ? MojModul::NzCeo(rs0->value(QStringLiteral("Vrsta")))
                                                                : 0;
}

// ---- A. a cell's value is about to be stored ----------------------------------------------------------

void frmFin::grdStavke_BeforeColUpdate(int kolona, const QVariant& vrednost, bool* odbij)
{
    // The work goes in this order: create the line if needed, fill in defaults, check the date,
    // then check the value itself. With bUcitan off the form is writing the rows on its own and
    // none of this applies.
    if (!bUcitan || !rs1 || !rs1->isOpen() || !rs0)
        return;
    // The first value of a new line makes the line, which the defaults fill.
    if (grdStavke->isNewRowCurrent()) {
        if (!rs1->addNew()) {
            rs1->clearError();
            return;
        }
    }
    if (!naLiniji())
        return;
    // A number of 0 counts as missing, just like an empty cell, and the engine supplies the number
    // for the line.
    const QString rb = tekstCelije(kRBr).trimmed();
    if (rb.isEmpty() || rb == QLatin1String("0"))
        upisiCeliju(kRBr, Fin->RedBroj());
    // The last statement number is carried into the line only while its column is shown and a
    // number other than 0 is remembered.
    if (grdStavke->column(kIzvod)->isVisible() && tekstCelije(kIzvod).trimmed().isEmpty() && PoslednjiIzvod != 0)
        upisiCeliju(kIzvod, QString::number(PoslednjiIzvod));
    // Each default skips the column being committed, since its cell is still empty while the typed
    // value waits to be stored. The date comes from the last saved line, or from the order's
    // header when none is remembered yet.
    if (kolona != kDatum && tekstCelije(kDatum).isEmpty()) {
        if (!PoslednjiDatum.isValid())
            PoslednjiDatum = MojModul::NzDatum(rs0->value(QStringLiteral("DatumNaloga")));
        upisiCeliju(kDatum, PoslednjiDatum);
    }
    // While the date itself is being committed, the new value is judged; otherwise the one in the
    // cell. This check comes before the others, so a line with a date outside the working year
    // accepts no other value until the date is put right.
    const QVariant datum = kolona == kDatum ? vrednost : celija(kDatum);
    const auto d = MojModul::ProcitajDatum(datum);
    if (!d || d->date().year() != app::appState().Godina.toInt()) {
        grdStavke->setCurrentColumn(kDatum);
        app::statusText(QStringLiteral("POGREŠAN DATUM, GODINA NIJE OK"));
        zvuk();
        *odbij = true;
        return;
    }
    if (tekstCelije(kVP).isEmpty() && kolona != kVP)
        upisiCeliju(kVP, vrstaNaloga());
    if (tekstCelije(kNalog).isEmpty())
        upisiCeliju(kNalog, rs0->value(QStringLiteral("Nalog")));
    if (tekstCelije(kKonto).isEmpty() && kolona != kKonto && !KontoAnalitike.isEmpty())
        upisiCeliju(kKonto, KontoAnalitike);
    if (tekstCelije(kDokument).isEmpty() && kolona != kDokument && !PoslednjiDokument.isEmpty())
        upisiCeliju(kDokument, PoslednjiDokument);
    if (tekstCelije(kRJ).isEmpty() && kolona != kRJ && !PoslednjaRj.isEmpty())
        upisiCeliju(kRJ, PoslednjaRj);

    // Stops text that is no amount before the switch, which has no case for the two amount
    // columns.
    if ((kolona == kDuguje || kolona == kPotrazuje) && !iznos(vrednost)) {
        *odbij = true;
        return;
    }
    const QString tekst = vrednost.isNull() ? QString() : vrednost.toString();
    switch (kolona) {
    case kKonto:
        // The account has to be found and also be marked as usable. When it passes, the next cell
        // depends on it: partner for an analytic account, unit or change type for the others. The
        // move is posted so that it follows the commit and does not interrupt it.
        Fin->setKonto(tekst.trimmed());
        if (Fin->Naziv().isEmpty() || (Fin->cKonto() && !Fin->cKonto()->KontoOk)) {
            lblNazivKonta->setText(kPogresanKonto);
            *odbij = true;
            return;
        }
        lblNazivKonta->setText(Fin->Naziv());
        grdStavke->postMessage(jeAnaliticki() ? 3 : 5);
        break;
    case kPartner:
        // Whether a partner is allowed depends on the account of this line, so the account is set
        // first and the partner after it.
        Fin->setKonto(tekstCelije(kKonto).trimmed());
        if (jeAnaliticki()) {
            Fin->setPartner(tekst.trimmed());
            // The code as the partner list has it replaces what was typed.
            m_zamenaKolone = kPartner;
            // The code is only remembered here. Written now, it would be overwritten when the grid
            // stores the typed text; grdStavke_AfterColUpdate puts it in once that has happened.
            m_zamena = Fin->partner();
            const QString naziv = Fin->partner().isEmpty() ? QString() : Fin->Naziv();
            if (!naziv.isEmpty()) {
                lblNazivKonta->setText(naziv);
            } else {
                // The cell is being refused, so the pending replacement is called off; it must not
                // land in the cell at a later commit.
                m_zamenaKolone = -1;
                lblNazivKonta->setText(kPogresanPartner);
                *odbij = true;
            }
        } else {
            app::statusText(QStringLiteral("Šifra poslovnog partnera se NE unosi na konta koja se ne vode analitički"));
            lblNazivKonta->setText(QStringLiteral("Pogrešan unos!!!!"));
            *odbij = true;
        }
        break;
    case kRJ: {
        if (!app::opcije().ObavezanUnosRj)
            break;
        // Only the length is tested, after cutting spaces at the end: "1234" is refused, "12 "
        // passes on to the lookup.
        if (app::opcije().OpcijaKuf && desnoOdseci(tekst).size() > 3) {
            app::statusText(QStringLiteral("Neispravna šifra poslovne jedinice/objekta. MORA BITI TROCIFREN BROJ!!!"));
            *odbij = true;
            break;
        }
        Fin->setRj(tekst);
        // A unit name starting with "-!" marks a failed lookup. The value is refused only when the
        // account demands a unit; for other accounts the user is warned and the value stays.
        if (Fin->RJNaziv.startsWith(QLatin1String("-!"))) {
            app::statusText(QStringLiteral("Neispravna šifra poslovne jedinice/objekta"));
            if (praviloRj())
                *odbij = true;
        } else {
            app::statusText(Fin->RJNaziv);
        }
        break;
    }
    case kVP: {
        // Type 0 and the opening-balance order belong together. In any other order a 0 is refused
        // outright, while a type other than 0 in the opening order is put to the user, and only
        // answer 7 refuses it.
        const int vp = MojModul::NzCeo(vrednost);
        if (vrstaNaloga() != 0) {
            if (vp == 0) {
                MojModul::PrikaziPoruku(QStringLiteral("Vrsta promene 0 je rezervisana samo za nalog početnog stanja"), 0);
                *odbij = true;
            }
        } else if (vp != 0) {
            const int odg = MojModul::PrikaziPoruku(
                QStringLiteral("U Nalogu početnog stanja sve vrste promena treba da budu 0. Da li ipak ostavljate "
                               "ovu vrstu promene"),
                4);
            if (odg == 7)
                *odbij = true;
        }
        break;
    }
    default:
        break;
    }
}

// ---- B. a cell's value was stored -----------------------------------------------------------------

void frmFin::grdStavke_AfterColUpdate(int kolona)
{
    // Second half of the partner check: the code the engine found replaces the typed one. It is
    // written only when the two differ, so a correct entry causes no further change to the line.
    if (m_zamenaKolone == kolona) {
        m_zamenaKolone = -1;
        if (tekstCelije(kolona) != m_zamena.toString())
            upisiCeliju(kolona, m_zamena);
    }
    // Dropped whichever column was committed, so that a replacement left from an earlier cell
    // cannot reach a later one.
    m_zamenaKolone = -1;
    if (!bUcitan || !naLiniji())
        return;
    if (kolona == kIzvod)
        PoslednjiIzvod = grdStavke->column(kIzvod)->isVisible() ? qint16(MojModul::NzCeo(celija(kIzvod))) : 0;
    bIzmenjenIznos = kolona == kDuguje || kolona == kPotrazuje;
    if (!bIzmenjenIznos)
        return;
    // An entered amount on one side gives the other side a zero, so the matching and the totals
    // work with two real amounts.
    if (tekstCelije(kDuguje).isEmpty())
        upisiCeliju(kDuguje, QVariant::fromValue(Money()));
    if (tekstCelije(kPotrazuje).isEmpty())
        upisiCeliju(kPotrazuje, QVariant::fromValue(Money()));
    const Money dug = MojModul::NzIznos(celija(kDuguje));
    const Money pot = MojModul::NzIznos(celija(kPotrazuje));
    // The skip belongs to the line the matching left being typed: a later
    // line's amount is matched, whatever the line before it left.
    const int red = rs1 ? MojModul::NzCeo(rs1->value(QStringLiteral("RedBroj"))) : 0;
    if (std::exchange(bPreskociZatvaranje, false) && red == m_redPreskoka)
        return;
    // The matching works on the engine's account and partner, so both are set from this line
    // first; the engine may still hold those of another one.
    Fin->setKonto(tekstCelije(kKonto).trimmed());
    Fin->setPartner(desnoOdseci(tekstCelije(kPartner)));
    if (Fin->partner().isEmpty()) {
        upisiCeliju(kPartner, QVariant());
    } else if (bIos || opcijeIos().IosNovi) {
        // The matching can write lines through the same recordset. With bUcitan off, the grid's
        // handlers do not check or total these writes as if the user had typed them. It is
        // switched on again at the end of the method.
        bUcitan = false;
        // Messages 21 and 22 enclose the matching: the first turns m_causesValidation off, the
        // second turns it on again. They are handled in the order they were posted.
        grdStavke->postMessage(21);
        if (!opcijeIos().IosNovi) {
            // True from the engine with the line still open means that the user goes on with this
            // line. Its number is noted so that the next amount typed into it does not start the
            // matching a second time.
            if (Fin->IOS(dug, pot) && rs1->editMode() != ado::EditMode::None) {
                bPreskociZatvaranje = true;
                m_redPreskoka = MojModul::NzCeo(rs1->value(QStringLiteral("RedBroj")));
                bUcitan = true;
            }
            // Message 24 saves the line if it is still open, binds the grid again if the matching
            // left it without a model, and goes to the last line.
            grdStavke->postMessage(24);
        } else if (TabelaStavki == QLatin1String("NALOG")) {
            // This way of matching runs only for orders in the NALOG table; with IosNovi set,
            // lines of other tables are not matched here.
            if (Fin->IOSN(dug, pot, bIos) && rs1->editMode() != ado::EditMode::None) {
                bPreskociZatvaranje = true;
                m_redPreskoka = MojModul::NzCeo(rs1->value(QStringLiteral("RedBroj")));
                bUcitan = true;
            }
            PrikaziZbirNaloga();
        }
    }
    grdStavke->postMessage(22);
    bUcitan = true;
}

// ---- C. the current cell is about to move ---------------------------------------------------------

void frmFin::grdStavke_BeforeRowColChange(bool* odbij)
{
    // A new row has no values to check yet, so the cursor may leave it freely.
    if (!Fin || !naLiniji() || grdStavke->isNewRowCurrent())
        return;
    const QString konto = tekstCelije(kKonto).trimmed();
    // This runs at every move of the cursor, so the engine looks an account up only when the
    // line's differs from the one it holds.
    if (konto != Fin->konto()) {
        // A line without an account can be left. Refusing here would lock the cursor into a line
        // that was just begun.
        if (konto.isEmpty())
            return;
        Fin->setKonto(konto);
        const QString naziv = Fin->Naziv();
        if (!naziv.isEmpty()) {
            lblNazivKonta->setText(naziv);
            grdStavke->postMessage(jeAnaliticki() ? 3 : 5);
        } else {
            lblNazivKonta->setText(QStringLiteral("Pogresan konto!!! F6 za prikaz ili (Shift + F6) osveži"));
            *odbij = true;
        }
    }
    const QString partner = desnoOdseci(tekstCelije(kPartner));
    if (Fin->partner() != partner) {
        if (partner.trimmed().isEmpty())
            return;
        // The account is set again before the partner, since a partner is looked up under an
        // account.
        Fin->setKonto(konto);
        Fin->setPartner(partner);
        const QString naziv = Fin->partner().isEmpty() ? QString() : Fin->Naziv();
        if (!naziv.isEmpty()) {
            lblNazivKonta->setText(naziv);
        } else {
            lblNazivKonta->setText(kPogresanPartner);
            *odbij = true;
        }
    }
    // Two cells may not be left empty: the partner of an analytic account and the unit where
    // praviloRj demands one. The test concerns the cell being left, so the user can still move
    // through the others.
    const int kol = grdStavke->currentColumn();
    const bool partnerKolona = kol == kPartner && jeAnaliticki();
    const bool rjKolona = kol == kRJ && praviloRj();
    if ((partnerKolona || rjKolona) && tekstCelije(kol).trimmed().isEmpty()) {
        *odbij = true;
        zvuk();
        app::statusText(partnerKolona ? kMoratePartnera : kMorateRj);
    }
}

// ---- D. the current cell has moved ----------------------------------------------------------------

void frmFin::grdStavke_RowColChange(int prethodnaKolona)
{
    if (!rs1 || !rs1->isOpen())
        return;
    if (grdStavke->isNewRowCurrent()) {
        // A new line starts at the account. When the form is limited to one account, that cell is
        // filled by default, so entry starts at the partner.
        naCeliju(grdStavke, KontoAnalitike.isEmpty() ? kKonto : kPartner);
        lblNazivKonta->setText(QStringLiteral("F6 - kontni plan, F4 - poslovni partneri"));
        return;
    }
    if (prethodnaKolona == kPartner && jeAnaliticki() && tekstCelije(kPartner).trimmed().isEmpty()) {
        grdStavke->setCurrentColumn(kPartner);
        app::statusText(kMoratePartnera);
    } else if (prethodnaKolona == kRJ && praviloRj() && tekstCelije(kRJ).trimmed().isEmpty()) {
        // If the user went from the unit to the partner, the cursor stays there and only the
        // message is shown; from any other cell it is brought back to the unit.
        if (grdStavke->currentColumn() != kPartner) {
            grdStavke->setCurrentColumn(kRJ);
            zvuk();
        }
        app::statusText(kMorateRj);
    }
}

// ---- E. a line is about to be saved --------------------------------------------------------------------

void frmFin::grdStavke_BeforeUpdate(bool* odbij)
{
    // Last check before a line is stored. It repeats rules of the single cells because a line can
    // be saved without every cell having been visited. The first rule that fails ends the method,
    // and nothing is remembered for the next line.
    if (!bUcitan || !naLiniji())
        return;
    // The checks go by the line's own account.
    const QString konto = tekstCelije(kKonto).trimmed();
    // Fin may still hold the account of another line, and both praviloRj and jeAnaliticki answer
    // from it.
    if (!konto.isEmpty() && konto != Fin->konto())
        Fin->setKonto(konto);
    auto odbijNa = [&](int kolona, const QString& poruka) {
        // A negative column leaves the cursor where it is; the date check uses this.
        if (kolona >= 0)
            grdStavke->setCurrentColumn(kolona);
        app::statusText(poruka);
        zvuk();
        *odbij = true;
    };
    if (praviloRj() && tekstCelije(kRJ).trimmed().isEmpty())
        return odbijNa(kRJ, QStringLiteral("NIJESTE UNIJELI ŠIFRU POSLOVNICE ILI PROFITNOG CENTRA"));
    const auto d = MojModul::ProcitajDatum(celija(kDatum));
    if (d && d->date().year() != app::appState().Godina.toInt())
        return odbijNa(-1, QStringLiteral("NIJESTE UNIJELI ISPRAVAN DATUM, GODINA VAM JE POGREŠNA!!!"));
    if (jeAnaliticki()) {
        if (tekstCelije(kPartner).trimmed().isEmpty())
            return odbijNa(kPartner, QStringLiteral("NISTE UNELI ŠIFRU poslovnog partnera"));
    } else if (!tekstCelije(kPartner).isEmpty()) {
        // An account without analytics keeps no partner. This also removes the single space that
        // message 5 puts into the cell.
        upisiCeliju(kPartner, QVariant());
    }
    if (MojModul::NzCeo(celija(kVP)) == 0 && vrstaNaloga() != 0)
        return odbijNa(kVP, QStringLiteral("NISTE UNELI ŠIFRU promene. SAMO NALOG POČETNOG STANJA MORA BITI SA "
                                           "PROMENOM 0"));
    // All checks have passed, so the message of an earlier refusal is taken off the status line.
    app::statusText(QString());
    const QString rb = tekstCelije(kRBr).trimmed();
    if (rb.isEmpty() || rb == QLatin1String("0")) {
        upisiCeliju(kRBr, Fin->RedBroj());
        if (tekstCelije(kDatum).isEmpty())
            upisiCeliju(kDatum, rs0->value(QStringLiteral("DatumNaloga")));
    }
    // These values become the defaults of the next line in grdStavke_BeforeColUpdate. They are
    // taken only now, so a refused line hands nothing on.
    PoslednjiDokument = tekstCelije(kDokument);
    PoslednjiDatum = MojModul::NzDatum(celija(kDatum));
    PoslednjaRj = tekstCelije(kRJ);
    if (grdStavke->column(kIzvod)->isVisible()) {
        // A number in the cell is remembered, and an empty cell receives the remembered one. With
        // 15 remembered, an empty line is stored with 15, while a line with 16 makes 16 the number
        // for those that follow.
        if (!tekstCelije(kIzvod).trimmed().isEmpty() || PoslednjiIzvod == 0)
            PoslednjiIzvod = qint16(MojModul::NzCeo(celija(kIzvod)));
        else
            upisiCeliju(kIzvod, QString::number(PoslednjiIzvod));
    }
    if (tekstCelije(kDuguje).isEmpty())
        upisiCeliju(kDuguje, QVariant::fromValue(Money()));
    if (tekstCelije(kPotrazuje).isEmpty())
        upisiCeliju(kPotrazuje, QVariant::fromValue(Money()));
    // The operator goes into the line the grid shows: its column is locked
    // against typing.
    if (clsUser* u = app::cUser())
        u->SetUser(rs1.get());
}

// ---- F. a line was saved ------------------------------------------------------------------------------

void frmFin::grdStavke_AfterUpdate()
{
    // A successful save gives the next line its full set of attempts at a free number.
    m_pokusajaDuplikata = 0;
    // Every written line is in the footer at once, also when a cell after
    // the amounts (the statement number) was the last one committed.
    if (bUcitan)
        PrikaziZbirNaloga();
}

// ---- G. a line is about to be deleted ----------------------------------------------------------------------

void frmFin::grdStavke_BeforeDelete(bool* odbij)
{
    if (!bUcitan)
        return;
    const int odg = MojModul::PrikaziPoruku(QStringLiteral("Potvrdite Brisanje stavke"), 36, windowTitle());
    grdStavke->setFocus();
    if (odg == 7) {
        *odbij = true;
        return;
    }
    // The selected rows are meant; with none selected, the current row stands in, unless it is the
    // empty new one.
    QList<int> redovi = grdStavke->selectedRows();
    if (redovi.isEmpty() && grdStavke->currentRow() >= 0 && !grdStavke->isNewRowCurrent())
        redovi << grdStavke->currentRow();
    const int rb = rs1->field(QStringLiteral("RedBroj")).index();
    // Runs before the delete, while the line numbers can still be read from the rows.
    for (int r : redovi)
        rs1_WillChangeRecord(MojModul::NzCeo(rs1->valueAt(r, rb)));
}

void frmFin::rs1_WillChangeRecord(int redBroj)
{
    // Only the orders being entered keep payment links of their own.
    if (!opcijeIos().IosNovi || TabelaStavki.toUpper() != QLatin1String("NALOG") || !KonekcijaFin)
        return;
    // Not every database has this table, and a missing one simply means that there are no links to
    // remove.
    if (!MojModul::PostojiTabela(QStringLiteral("UplateK"), KonekcijaFin.get()))
        return;
    // A failure here does not stop the deletion of the line. The errors are cleared so that they
    // are not reported as those of the next operation.
    if (!KonekcijaFin->execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = ? AND RedBroj = ?"),
                               {tekuciNalog(), redBroj}))
        KonekcijaFin->clearErrors();
}

// ---- H. a data operation of the grid failed ----------------------------------------------------------------

void frmFin::grdStavke_Error(int broj, bool* prikazi)
{
    if (!bUcitan)
        return;
    *prikazi = false;
    // A line of an order posted or deleted meanwhile: said once, and the
    // window shows what the order now holds.
    if (stavkeNalogaOdbijene())
        return;
    const QString tekst = rs1 ? rs1->lastError().description : QString();
    switch (broj) {
    // Number 0 is no error, so nothing is said.
    case 0:
        return;
    case 13:
        // Text the cell cannot take: an amount that is not a number is
        // refused with the words every grid uses, a date that is not one
        // as a wrong date; the editor keeps what was typed.
        if (grdStavke->currentColumn() == kDuguje || grdStavke->currentColumn() == kPotrazuje) {
            *prikazi = true;
            return;
        }
        if (grdStavke->currentColumn() == kDatum) {
            app::statusText(QStringLiteral("POGREŠAN DATUM, GODINA NIJE OK"));
            zvuk();
            return;
        }
        break;
    // 2601 and 2627 are SQL Server's numbers for a duplicate key. snimiPonovo also reports 2601
    // when it recognises a duplicate by its kind, so other databases arrive here as well.
    case 2601:
    case 2627:
    case -1605:
        // Another workstation took the number meanwhile: the line takes the
        // next one and is written again, a few times at most.
        if (++m_pokusajaDuplikata <= 3) {
            app::statusText(QStringLiteral("Dupliran je redni broj stavke naloga"));
            // Message 19 calls snimiPonovo, which comes back here if the new number is taken too.
            // The first three failures each lead to another attempt; the fourth resets the counter
            // and falls through to the general error message.
            grdStavke->postMessage(19);
            return;
        }
        m_pokusajaDuplikata = 0;
        break;
    // 50000 is the number SQL Server gives to errors raised with a text of their own, and -15536
    // is the same value read as a signed 16-bit number (50000 - 65536). The database's text is
    // shown as it came.
    case 50000:
    case -15536:
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka Vraća grešku zbog ograničenja: ") + tekst, 0);
        return;
    default:
        break;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Greška u radu sa bazom podataka ") + QString::number(broj) + u' ' + tekst, 0);
}

void frmFin::snimiPonovo()
{
    // The message arrives later than the error, and by then the line may have been saved or
    // cancelled; in that case there is nothing to write again.
    if (!naLiniji() || rs1->editMode() == ado::EditMode::None)
        return;
    const int red = grdStavke->currentRow();
    // Grid rows count from 0 and recordset positions from 1, so row 4 and position 5 are the same
    // line. Only if both stood on it does the cursor move on to the next row after the save, as
    // row red + 1.
    const bool naIstom = rs1->absolutePosition() == red + 1;
    rs1->setValue(QStringLiteral("RedBroj"), Fin->RedBroj());
    grdStavke->setFocus();
    if (!rs1->update()) {
        bool prikazi = true;
        // The kind of the connection's first error decides, not its number, since databases number
        // a duplicate key differently. Everything else keeps the number the recordset gives.
        const int broj = rs1->activeConnection() && !rs1->activeConnection()->errors().isEmpty()
                                 && rs1->activeConnection()->errors().first().kind == ado::ErrorKind::DuplicateKey
                             ? 2601
                             : rs1->lastError().number;
        grdStavke_Error(broj, &prikazi);
        return;
    }
    stavkaSnimljena();
    if (naIstom)
        grdStavke->setCurrentRow(red + 1);
}

// For saves that do not go through the grid and so do not raise its afterUpdate signal; the same
// follow-up is run by hand.
void frmFin::stavkaSnimljena()
{
    grdStavke_AfterUpdate();
}

// ---- I. posted messages ------------------------------------------------------------------------------------

void frmFin::grdStavke_PostEvent(int poruka)
{
    // Work that must wait until the grid has finished its current event is posted as a number and
    // done here. The account check sends 3 and 5, a duplicate number 19, the matching 21, 22 and
    // 24, the line navigator 11, a refused posting 1 and the keypad's "*" 5001.
    switch (poruka) {
    case 1:
        grdStavke->setFocus();
        grdStavke->setCurrentColumn(kRBr);
        break;
    case 3:
        grdStavke->setFocus();
        naCeliju(grdStavke, kPartner);
        break;
    case 5:
        // An account without analytics takes no partner, so a code left in the line is blanked
        // with a space; grdStavke_BeforeUpdate turns it into null at the save.
        if (!tekstCelije(kPartner).isEmpty())
            upisiCeliju(kPartner, QStringLiteral(" "));
        naCeliju(grdStavke, bRjPrikaz ? kRJ : kVP);
        break;
    case 11:
        vezujStavke();
        if (grdStavke->isEnabled() && grdStavke->isVisible()) {
            grdStavke->setFocus();
            grdStavke->setCurrentColumn(kRBr);
        }
        break;
    case 19:
        snimiPonovo();
        break;
    case 21:
        m_causesValidation = false;
        break;
    case 22:
        m_causesValidation = true;
        break;
    case 24:
        m_causesValidation = true;
        if (naLiniji() && rs1->editMode() != ado::EditMode::None && !rs1->update())
            rs1->clearError();
        if (!grdStavke->model())
            vezujStavke();
        if (rs1 && rs1->isOpen() && rs1->recordCount() > 0)
            rs1->moveLast();
        break;
    case 5001:
        unosRacuna(vrstaNaloga());
        break;
    default:
        break;
    }
}

void frmFin::unosRacuna(int vrsta)
{
    // Only the two invoice order types enter an invoice; the command of the
    // order picks which book.
    const QString v = QString::number(vrsta);
    // The types are compared as text, as the two settings hold them. Any other order type opens
    // nothing, so the key has no effect there.
    if (v == VrstaNaloga30)
        unosRacunaKnjige(true);
    else if (v == VrstaNaloga25)
        unosRacunaKnjige(false);
}

// ---- J. keys -----------------------------------------------------------------------------------------------

void frmFin::grdStavke_KeyDown(int taster, int shift, bool* progutaj)
{
    switch (taster) {
    case Qt::Key_F9:
        PrikaziZbirNaloga();
        *progutaj = true;
        break;
    case Qt::Key_F11:
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
        *progutaj = true;
        break;
    case Qt::Key_F8:
        // Ctrl alone switches the due-date column; any other modifier, Ctrl+Shift included, brings
        // up the technical columns. F8 by itself does nothing but is still kept from the grid.
        if (shift == 2) {
            DataGridColumn* c = grdStavke->column(kValuta);
            c->setVisible(!c->isVisible());
        } else if (shift != 0) {
            PrikaziTehnickeKolone();
        }
        *progutaj = true;
        break;
    case Qt::Key_F6:
        // Without a chart of accounts the key is not marked as handled and goes on to the grid.
        if (!Fin || !Fin->cKonto())
            break;
        *progutaj = true;
        if (shift != 0) {
            // The chart changed elsewhere: read it again for the drop-down.
            if (ado::Recordset* kp = Fin->cKonto()->Recordset()) {
                kp->requery();
                m_modelKP = std::make_unique<ado::RecordsetModel>(kp);
                DropKP->setModel(m_modelKP.get());
            }
        } else {
            // The shortcut of the chart of accounts: the choice lands in the
            // grid's account column.
            grdStavke->setCurrentColumn(kKonto);
            Fin->cKonto()->KontniPlan();
        }
        break;
    case kNumerickaZvezdica:
        // While a line is being entered the key is left to the grid; otherwise it opens the
        // invoice entry through message 5001.
        if (naLiniji() && rs1->recordCount() > 0 && rs1->editMode() != ado::EditMode::None)
            break;
        *progutaj = true;
        grdStavke->postMessage(5001);
        break;
    default:
        break;
    }
}

void frmFin::grdStavke_KeyPress(QChar znak, bool* progutaj)
{
    if (!bUcitan)
        return;
    if (znak == QChar(27)) {
        // Noted before anything is cancelled, because cancelling wipes out these very signs. It
        // decides where the focus goes: the first Esc drops the change and stays in the grid, the
        // next one finds nothing to drop and moves to a navigator.
        const bool bilo = grdStavke->isEditing() || grdStavke->isRowChanged()
                          || (naLiniji() && rs1->editMode() != ado::EditMode::None);
        grdStavke->cancelEdit();
        // Cancelling in the grid may leave the recordset's record open, so that one is cancelled
        // separately if it still is.
        if (naLiniji() && rs1->recordCount() > 0 && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        *progutaj = true;
        if (bilo)
            grdStavke->setFocus();
        else if (navStavke->isVisible())
            navStavke->setFocus();
        else
            Navigator->setFocus();
    } else if (znak == u'+') {
        // Inside an open editor the sign is ordinary text. Elsewhere it starts a new line through
        // the line navigator, which runs navStavke_PreAkcije and opens the way for the dialog.
        if (grdStavke->isEditing())
            return;
        *progutaj = true;
        navStavke->doAction(RecordNavigator::AddNew);
    } else if (znak == u'*') {
        // With no line being entered the sign is swallowed, so that it does not open an editor and
        // end up in a cell.
        if (!(naLiniji() && rs1->editMode() != ado::EditMode::None))
            *progutaj = true;
    }
}

// ---- K. technical columns ----------------------------------------------------------------------------------

void frmFin::PrikaziTehnickeKolone()
{
    for (int i : {kNalog, kProtokol, kDatumDnevnika}) {
        DataGridColumn* c = grdStavke->column(i);
        c->setVisible(true);
        c->setWidth(840);
        c->setAllowFocus(true);
        // Of these three columns only the order number can be changed; the other two are for
        // reading.
        c->setLocked(i != kNalog);
    }
    DataGridColumn* opis = grdStavke->column(kOpis);
    opis->setVisible(true);
    opis->setLocked(false);
    opis->setAllowFocus(true);
}

} // namespace vrk::ledger

namespace vrk::ledger {

// ---- the line navigator and the moves of the lines ------------------------------------------------------------

void frmFin::navStavke_PreAkcije(int akcija)
{
    if (!Fin)
        return;
    if (!frmStavka) {
        // The dialog is made at the first action and then kept. The form is its parent and deletes
        // it; Fin is only lent to it and stays with the form.
        auto* d = new frmFinStavkeNaloga(this);
        d->Fin = Fin.get();
        frmStavka = d;
    }
    // Only an action that will happen (and so be announced as done) stops
    // the grid's checks while the dialog works on the rows.
    const bool dodaje = akcija == RecordNavigator::AddNew && navStavke->allowAdd();
    const bool menja = akcija == RecordNavigator::Edit && navStavke->allowUpdate() && naLiniji();
    if (dodaje || menja) {
        // Stays off until navStavke_PosleAkcije turns it on again, so the grid's checks and totals
        // rest while the dialog fills the line.
        bUcitan = false;
        Fin->StavkaIni(akcija == RecordNavigator::AddNew);
    } else if (akcija == RecordNavigator::Save) {
        grdStavke->postMessage(11);
    } else if (akcija == RecordNavigator::Delete && naLiniji()) {
        // The same question as the grid's own delete asks.
        const int odg = MojModul::PrikaziPoruku(QStringLiteral("Potvrdite Brisanje stavke"), 36, windowTitle());
        grdStavke->setFocus();
        if (odg == 7) {
            // The navigator has to be told, as returning alone would let it go ahead with the
            // delete. The payment links are untouched at this point.
            navStavke->cancelAction();
            return;
        }
        rs1_WillChangeRecord(MojModul::NzCeo(rs1->value(QStringLiteral("RedBroj"))));
    }
}

void frmFin::navStavke_PosleAkcije(int akcija)
{
    // Switched on after every action, whichever it was, as the counterpart to navStavke_PreAkcije.
    bUcitan = true;
    if (akcija == RecordNavigator::ReturnFocus)
        Navigator->setFocus();
    // A deleted line takes its amounts out of the order's totals at once.
    if (akcija == RecordNavigator::Delete)
        PrikaziZbirNaloga();
}

void frmFin::navStavke_Greska(const QString& kod, const QString& opis, const QString& broj)
{
    // State 42000 is shown with the database's own text only; for any other state the code and the
    // number are added.
    if (kod == QLatin1String("42000"))
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća grešku ograničenja: ") + opis, 0);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja forme za unos pojedinačnih stavki: ") + kod
                                    + QStringLiteral("\r\n") + opis + QStringLiteral("\r\n") + broj,
                                0);
}

void frmFin::Rs1_MoveComplete()
{
    // Keeps the engine and the name label in step with the current line. With bUcitan off the
    // engine is left alone, because the dialog or the matching is using it.
    if (!bUcitan || !Fin || !naLiniji())
        return;
    const QVariant konto = rs1->value(QStringLiteral("Konto"));
    // Only a differing value is looked up again. The account goes first and the partner second,
    // and the name is read last, when both are in place; a blank partner leaves the engine's
    // partner as it was.
    if (!konto.isNull() && konto.toString() != Fin->konto())
        Fin->setKonto(konto.toString());
    const QString partner = MojModul::NzTekst(rs1->value(QStringLiteral("Partner")));
    if (!partner.trimmed().isEmpty() && partner != Fin->partner())
        Fin->setPartner(partner);
    lblNazivKonta->setText(Fin->Naziv());
}

} // namespace vrk::ledger
