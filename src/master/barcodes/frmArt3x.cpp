/*
 * Runs the dialog that keeps an item's additional barcodes. Pripremi has OpenArt load two
 * recordsets: the item's editable list, shown in the grid through a model, and the table of items,
 * which the box checks search. A code typed or scanned lands in the barcode box, is checked when
 * the box is left, and is written to the list by cmdAdd_Click. The grid points at the model and
 * the model at the recordset, so OpenArt and Form_QueryUnload detach them in that order before
 * they touch the recordset.
 */
#include "master/barcodes/frmArt3x.h"

#include "core/launch/RunControls.h"
#include "core/registry/StanjeArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/barcodes/Art3xPodaci.h"
#include "master/barcodes/modBarKod.h"
#include "master/barcodes/modBarKodSkener.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/serial/KomPort.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

const QString kNijeOtvorena = QStringLiteral(
    "Tabela Art3x sa dodatnim barkodovima nije pravilno otvorena pa nije moguce uneti potrebne podatke");

// The row of the set whose column holds the text, searched from the first
// row by value; the set stays where it was when there is none.
bool nadji(ado::Recordset& rs, const QString& kolona, const QString& tekst)
{
    // A set that failed to open counts as not found, which lets the callers search m_artikli
    // without asking whether it opened.
    if (!rs.isOpen() || rs.recordCount() <= 0)
        return false;
    const int k = rs.fields().indexOf(kolona);
    if (k < 0)
        return false;
    // Positions count from 1 and valueAt rows from 0, hence p - 1. The comparison is exact, so
    // letter case and spaces matter.
    for (qint64 p = 1; p <= rs.recordCount(); ++p)
        if (rs.valueAt(p - 1, k).toString() == tekst)
            return rs.setAbsolutePosition(p);
    return false;
}

void boja(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

} // namespace

// Builds the widgets, wires them and opens the connection through Form_Load at the end, since
// PodesiGrid needs the grid to exist. The list stays unopened until Pripremi names an item.
frmArt3x::frmArt3x(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArt3x"));
    setWindowTitle(QStringLiteral("Dodatni barkodivi za artikal"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(twipsToPixelsX(6735), twipsToPixelsY(4785));

    auto* panel = new QWidget(this);
    panel->setFixedHeight(twipsToPixelsY(1215));
    auto* g = new QGridLayout(panel);
    // Index 2 has no box: its slot stays null and txtArt(2) returns nullptr.
    for (int i : {0, 1, 3}) {
        m_txtArt[i] = new QLineEdit(panel);
        m_txtArt[i]->setObjectName(QStringLiteral("txtArt%1").arg(i));
    }
    m_txtArt[0]->setReadOnly(true);
    m_txtArt[0]->setToolTip(QStringLiteral("Osnovna šifra artikla pod kojim se vodi u GAX programu "));
    m_txtArt[1]->setMaxLength(25);
    m_txtArt[3]->setProperty("Tag", QStringLiteral("Artikal"));
    m_txtBarkod = new QLineEdit(panel);
    m_txtBarkod->setObjectName(QStringLiteral("txtBarkod"));
    m_txtBarkod->setMaxLength(13);
    QFont f = m_txtBarkod->font();
    f.setBold(true);
    m_txtBarkod->setFont(f);
    m_cmdArt = new QPushButton(QStringLiteral("F3"), panel);
    m_cmdArt->setObjectName(QStringLiteral("cmdArt"));
    m_cmdArt->setToolTip(QStringLiteral("Traži artikal koji dodaješ u par sa ovim artiklom"));
    m_cmdAdd = new QPushButton(QStringLiteral("&Dodaj"), panel);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdDel = new QPushButton(QStringLiteral("&Brisi"), panel);
    m_cmdDel->setObjectName(QStringLiteral("cmdDel"));
    m_cmdDel->setToolTip(QStringLiteral("Brisanje artikla iz liste"));
    g->addWidget(new QLabel(QStringLiteral("Artikal:"), panel), 0, 0);
    g->addWidget(m_txtArt[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Naziv:"), panel), 0, 2);
    g->addWidget(m_txtArt[1], 0, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Barkod:"), panel), 1, 0);
    g->addWidget(m_txtBarkod, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Drugi Artikal:"), panel), 1, 2);
    g->addWidget(m_txtArt[3], 1, 3);
    g->addWidget(m_cmdArt, 1, 4);
    g->addWidget(m_cmdAdd, 0, 5);
    g->addWidget(m_cmdDel, 1, 5);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(panel);
    v->addWidget(m_grid, 1);
    setTabOrder(m_txtArt[1], m_txtBarkod);
    setTabOrder(m_txtBarkod, m_txtArt[3]);
    setTabOrder(m_txtArt[3], m_cmdArt);
    setTabOrder(m_cmdArt, m_cmdAdd);
    setTabOrder(m_cmdAdd, m_cmdDel);

    m_kom = new KomPort(this);
    m_kom->setObjectName(QStringLiteral("Kom1"));
    connect(m_kom, &KomPort::onComm, this, [this] {
        modBarKod::ObradiDogadjaj(*m_kom, {[this](const QString& b) { PrimiBarkod(b); },
                                           [](const QString& t) { app::statusText(t); }});
    });
    connect(m_cmdAdd, &QPushButton::clicked, this, &frmArt3x::cmdAdd_Click);
    connect(m_cmdDel, &QPushButton::clicked, this, &frmArt3x::cmdDel_Click);
    connect(m_cmdArt, &QPushButton::clicked, this, &frmArt3x::cmdArt_Click);
    // LeaveCheck asks whether to cancel leaving, while the checks answer whether the text may
    // stand, hence the negation here and for the item box.
    connect(LeaveCheck::of(m_txtBarkod), &LeaveCheck::validate, this,
            [this](bool* cancel) { *cancel = !txtBarkod_Validate(); });
    connect(LeaveCheck::of(m_txtArt[3]), &LeaveCheck::validate, this,
            [this](bool* cancel) { *cancel = !txtArt_Validate(); });
    installFormKeyHandler(this, [this](QWidget* c, QKeyEvent* e) { return Form_KeyDown(c, e); });
    Form_Load();
}

frmArt3x::~frmArt3x()
{
    // Must run here: the smart pointers are destroyed after this body but before the child
    // widgets, so the grid would otherwise be left pointing at a freed model.
    Form_QueryUnload();
}

QLineEdit* frmArt3x::txtArt(int indeks) const
{
    return indeks >= 0 && indeks < 4 ? m_txtArt[indeks] : nullptr;
}

void frmArt3x::Form_Load()
{
    m_con = std::make_unique<ado::Connection>();
    if (!m_con->open(db::runState().KonekcijaBaze))
        MojModul::PrijaviGresku(QStringLiteral("frmArt3x.Form_Load"), 0, m_con->lastErrorText(), true, true);
    // Made even when the connection failed: OpenArt retries through ensureOpen and dereferences
    // m_rs without a test.
    m_rs = std::make_unique<ado::Recordset>();
    PodesiGrid();
}

void frmArt3x::PodesiGrid()
{
    m_grid->clearColumns();
    DataGridColumn* c = m_grid->addColumn(QStringLiteral("Artikal"), QStringLiteral("ID"));
    c->setWidth(850);
    c->setAlignment(0);
    c->setLocked(true);
    c = m_grid->addColumn(QStringLiteral("Naziv"), QStringLiteral("PLU_Naziv"));
    c->setWidth(2800);
    c->setAlignment(3);
    c = m_grid->addColumn(QStringLiteral("Barkod"), QStringLiteral("Bar_Code"));
    c->setWidth(1420);
    c->setAlignment(0);
    c = m_grid->addColumn(QStringLiteral("Drugi ID"), QStringLiteral("ID_Drugi"));
    c->setAlignment(3);
    const QString maska = app::konfiguracija().MaskaArtikalOpcija;
    if (maska.isEmpty()) {
        c->setWidth(1000);
    } else {
        // A mask of 8 characters gives a width of 1120; without a mask the column gets the plain
        // 1000.
        c->setWidth(140 * int(maska.size()));
        c->setEditMask(maska);
        c->setNumberFormat(QStringLiteral("Edit Mask"));
    }
    m_grid->setAllowUpdate(true);
}

bool frmArt3x::OpenArt(const QString& ID)
{
    if (!m_con || !m_con->ensureOpen())
        return false;
    m_grid->setModel(nullptr);
    m_model.reset();
    if (!art3x::OtvoriListu(*m_con, ID, *m_rs)) {
        // A database that refused says nothing here: the caller names the table.
        if (m_rs->lastError().sqlState.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("frmArt3x.OpenArt"), m_rs->lastError().number,
                                    m_rs->lastError().description, true, true);
        m_con->clearErrors();
        return false;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    m_artikli = std::make_unique<ado::Recordset>();
    // Failure here is not fatal: the additional barcodes can still be shown, and nadji then finds
    // nothing in the closed set.
    if (!m_artikli->open(QStringLiteral("Select Artikal, NazivKasa, NazivArtikla, Barkod from artikli"), *m_con))
        m_con->clearErrors();
    return true;
}

bool frmArt3x::Pripremi(const QString& ID, const QString& Barkod, const QString& plu_naziv)
{
    // Kept apart from the boxes, which the user can change: cmdAdd_Click compares against m_id and
    // m_barkod, and Escape puts m_naziv back.
    m_id = ID;
    m_barkod = Barkod;
    m_naziv = plu_naziv;
    m_txtArt[0]->setText(ID);
    m_txtArt[1]->setText(plu_naziv);
    if (!OpenArt(ID) || !m_rs->isOpen()) {
        showMessage(kNijeOtvorena, MsgOkOnly);
        return false;
    }
    // Opened only once the list is, so a refused form does not take the scanner. A white box means
    // the scanner is open; yellow means it is not and codes must be typed.
    const bool otvoren = modBarKod::OtvoriSkener(*m_kom);
    boja(m_txtBarkod, otvoren ? QColor(255, 255, 255) : QColor(255, 255, 0));
    return true;
}

bool frmArt3x::Prikaz(const QString& ID, const QString& Barkod, const QString& plu_naziv)
{
    if (!Pripremi(ID, Barkod, plu_naziv))
        return false;
    exec();
    return true;
}

void frmArt3x::cmdAdd_Click()
{
    const QString barkod = m_txtBarkod->text();
    const QString drugi = m_txtArt[3]->text();
    // Neither the item paired with itself nor its main barcode goes into the list. After the
    // message the boxes are emptied, as after a successful add.
    if (drugi == m_id || barkod == m_barkod) {
        showMessage(QStringLiteral("Artikal vec postoji u osnovnoj tabeli artikala i nije ga moguce ponovo "
                                   "dodavati u ovu tabelu"),
                    MsgInformation, QStringLiteral("Art3x"));
    } else if (m_rs && m_rs->isOpen()) {
        // The chain stops at the first step that fails, and the whole row is then undone below.
        // With no paired item ID_drugi receives the item's own ID, so the column is filled either
        // way.
        const bool ok = m_rs->addNew() && m_rs->setValue(QStringLiteral("ID"), m_txtArt[0]->text())
                        && m_rs->setValue(QStringLiteral("Bar_code"), barkod)
                        && m_rs->setValue(QStringLiteral("plu_naziv"), m_txtArt[1]->text())
                        && m_rs->setValue(QStringLiteral("ID_drugi"), drugi.isEmpty() ? m_txtArt[0]->text() : drugi)
                        && m_rs->update();
        if (!ok) {
            // Copied first, because the clearing and cancelling calls below may replace the
            // recordset's last error.
            const ado::RecordsetError e = m_rs->lastError();
            m_con->clearErrors();
            m_rs->cancelUpdate();
            m_rs->cancelBatch();
            // 23000 is the SQLSTATE for a broken integrity constraint, here taken as a duplicate.
            // The list is then read again and placed on the row already holding the barcode, or on
            // the first row when this list has no such row.
            if (e.sqlState == u"23000" || e.sqlState == u"3022") {
                m_rs->requery();
                if (!nadji(*m_rs, QStringLiteral("Bar_code"), barkod))
                    m_rs->moveFirst();
                showMessage(QStringLiteral("Dupliranje artikla nije dozvoljeno"), MsgOkOnly);
            } else {
                showMessage(QStringLiteral("Greška kod dodavanja artikla u spisak ") + u'\n' + QString::number(e.number)
                                + u' ' + e.description,
                            MsgOkOnly);
            }
            return;
        }
    }
    m_txtBarkod->clear();
    m_txtArt[3]->clear();
    m_txtBarkod->setFocus();
}

void frmArt3x::cmdDel_Click()
{
    if (!m_rs || !m_rs->isOpen() || m_rs->absolutePosition() < 1)
        return;
    if (!m_rs->deleteRow()) {
        m_con->clearErrors();
        m_rs->cancelBatch();
        return;
    }
    // The row before the deleted one becomes current. Deleting the first row runs to bof, from
    // where the new first row is taken; the count test leaves an emptied list alone.
    m_rs->movePrevious();
    if (m_rs->bof() && m_rs->recordCount() > 0)
        m_rs->moveFirst();
}

void frmArt3x::cmdArt_Click()
{
    m_txtArt[3]->setFocus();
    Module1::PrikaziStanjeArtikla(m_id, QString(), true);
}

// Copies the paired item's Barkod and NazivKasa into the boxes, ready for cmdAdd_Click. nadji has
// left m_artikli on the found row, which is where value() reads them. An unknown code keeps the
// focus in the box; a blank one passes, because pairing is optional.
bool frmArt3x::txtArt_Validate()
{
    const QString sifra = m_txtArt[3]->text();
    if (sifra.trimmed().isEmpty())
        return true;
    if (!m_artikli || !nadji(*m_artikli, QStringLiteral("Artikal"), sifra)) {
        showMessage(QStringLiteral("Artikal sa ovom šifrom ne postoji"), MsgCritical);
        return false;
    }
    m_txtBarkod->setText(m_artikli->value(QStringLiteral("Barkod")).toString());
    m_txtArt[1]->setText(m_artikli->value(QStringLiteral("NazivKasa")).toString());
    return true;
}

// Accepts a barcode only if three searches miss and JeIspravanBarkod agrees: the shown list, the
// main items, then other items' additional codes. An empty box passes, so a paired item can be
// entered first.
bool frmArt3x::txtBarkod_Validate()
{
    const QString barkod = m_txtBarkod->text();
    if (barkod.isEmpty())
        return true;
    // A hit also moves the list to that row, so the grid shows where the barcode already stands.
    if (m_rs && nadji(*m_rs, QStringLiteral("Bar_code"), barkod)) {
        showMessage(QStringLiteral("Ovaj Barkod već postoji u spisku"), MsgOkOnly);
        return false;
    }
    const QString naslov = QStringLiteral("Art3x / dodatni barkodovi");
    const QString poruka = QStringLiteral("Ovaj barkod je vec unet u artikle na sifru: ");
    if (m_artikli && nadji(*m_artikli, QStringLiteral("Barkod"), barkod)) {
        showMessage(poruka + m_artikli->value(QStringLiteral("Artikal")).toString() + QStringLiteral(" / ")
                        + m_artikli->value(QStringLiteral("NazivArtikla")).toString(),
                    MsgInformation, naslov);
        return false;
    }
    // One barcode belongs to one item: another item's additional one is refused too.
    if (m_con && m_con->ensureOpen())
        if (const auto v = art3x::DrugiVlasnik(*m_con, barkod, m_id)) {
            showMessage(poruka + v->artikal + QStringLiteral(" / ") + v->naziv, MsgInformation, naslov);
            return false;
        }
    if (modBarKod::JeIspravanBarkod(barkod)) {
        app::statusText(QStringLiteral("Barkod ispravan"));
        return true;
    }
    bip();
    bip();
    app::statusText(QStringLiteral("Barkod ") + barkod
                    + QStringLiteral(" nije ispravan. Ponovo ga očitajte. Ispravan Barkod po ovom ocitanom je ")
                    + modBarKod::PredlozeniBarkod(barkod));
    return false;
}

void frmArt3x::PrimiBarkod(const QString& barkod)
{
    // Replaces what the box held and checks nothing yet; txtBarkod_Validate does that when the box
    // is left.
    m_txtBarkod->setText(barkod);
}

bool frmArt3x::Form_KeyDown(QWidget*, QKeyEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape works in two steps: with text in either box it empties both and restores the
        // item's name, and only with both empty does it close the form.
        if (!m_txtBarkod->text().isEmpty() || !m_txtArt[3]->text().isEmpty()) {
            m_txtBarkod->clear();
            m_txtArt[3]->clear();
            m_txtArt[1]->setText(m_naziv);
        } else {
            hide();
            done(QDialog::Rejected);
        }
        return true;
    case Qt::Key_F3:
        cmdArt_Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab, which leaves the box and so runs its check.
        MojModul::PosaljiTab();
        return true;
    default:
        return false;
    }
}

void frmArt3x::bip()
{
    ++m_bipova;
    QApplication::beep();
}

void frmArt3x::Form_QueryUnload()
{
    // A second call returns here, so nothing is closed twice.
    if (m_zatvoren)
        return;
    m_zatvoren = true;
    if (m_grid)
        m_grid->setModel(nullptr);
    m_model.reset();
    // The recordsets close before the connection they were opened on.
    MojModul::ZatvoriRecordset(m_rs);
    MojModul::ZatvoriRecordset(m_artikli);
    MojModul::ZatvoriKonekciju(m_con);
    if (m_kom)
        modBarKod::ZatvoriSkener(*m_kom);
}

} // namespace vrk::master
