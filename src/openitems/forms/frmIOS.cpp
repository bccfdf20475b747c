/*
 * Lets the user cover one payment with open invoices and returns the chosen lines as a recordset
 * held in memory. IOS() fills both grids and runs the dialog; Enter or the select button takes the
 * current invoice into m_rsUplate through IzaberiRacun. After each choice or removal preracunaj
 * works out the total afresh, cuts the line that reaches the payment and decides whether "&Upis"
 * is enabled. m_izabrani keeps each chosen invoice's full amount and grid bookmark, which the
 * recalculation and the unmarking depend on. How the dialog was left is told by m_odbaceno, not by
 * the result of exec().
 */
#include "openitems/forms/frmIOS.h"

#include "core/launch/RunControls.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

namespace {

// 1440 twips make an inch, taken here as 96 pixels, so 3840 becomes 256. Fractions are cut off.
int px(int twips) { return twips * 96 / 1440; }

const QString kDokument = QStringLiteral("Dokument");
const QString kIznos = QStringLiteral("Iznos");
const QString kValuta = QStringLiteral("Valuta");
const QString kStatus = QStringLiteral("Status");

// Rounded as Money first, ties to the even digit, so that the conversion to double does not decide
// the last decimal.
QString dveDecimale(Money m)
{
    return MojModul::PoravnajBroj(m.rounded(2, Rounding::HalfEven).toDouble(), QStringLiteral("0.00"), 0).trimmed();
}

// An amount that is missing or cannot be read counts as zero.
Money iznos(const ado::Recordset& rs) { return MojModul::ProcitajIznos(rs.value(kIznos)).value_or(Money()); }

constexpr int kDa = 6;
constexpr int kDaNe = 4;

} // namespace

frmIOS::frmIOS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIOS"));
    setWindowTitle(QStringLiteral("Otvorene stavke"));
    QFont ce = font();

    grdIOS = new DataGrid(this);
    grdIOS->setObjectName(QStringLiteral("grdIOS"));
    grdIOS->setAllowAddNew(false);
    grdIOS->setAllowDelete(false);
    grdIOS->setAllowUpdate(false);
    // Several invoices can be marked at once; the marks mirror the chosen lines and are taken back
    // by odznaci.
    grdIOS->setMultiSelect(DataGrid::MultiSelectSimple);
    grdIOS->setFixedWidth(px(3840));

    grdUplate = new DataGrid(this);
    grdUplate->setObjectName(QStringLiteral("grdUplate"));
    grdUplate->setAllowAddNew(false);
    grdUplate->setAllowUpdate(false);
    // The chosen lines cannot be edited, but the user may delete one; afterDelete then starts the
    // recalculation.
    grdUplate->setAllowDelete(true);
    grdUplate->setFixedWidth(px(2520));
    grdUplate->hide();

    cmdOk = new QPushButton(QStringLiteral("&Upis"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Stays disabled until preracunaj finds that the chosen invoices reach the payment.
    cmdOk->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Odustani"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSelekt = new QPushButton(QStringLiteral("&Selektuj"), this);
    cmdSelekt->setObjectName(QStringLiteral("cmdSelekt"));
    cmdSelekt->setEnabled(false);
    cmdPonisti = new QPushButton(QStringLiteral("&Ponisti"), this);
    cmdPonisti->setObjectName(QStringLiteral("cmdPonisti"));
    cmdPonisti->setToolTip(QStringLiteral("Ponistavanje selektovanih racuna za zatvaranje"));
    cmdPonisti->setEnabled(false);
    // Enter belongs to the invoice grid; no button takes it.
    for (QPushButton* b : {cmdOk, cmdCancel, cmdSelekt, cmdPonisti}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    QFont podebljan = ce;
    podebljan.setBold(true);
    for (int i = 0; i < 3; ++i) {
        lblIznos[size_t(i)] = new QLabel(this);
        lblIznos[size_t(i)]->setObjectName(QStringLiteral("lblIznos_%1").arg(i));
        lblIznos[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblIznos[size_t(i)]->setFont(podebljan);
    }
    lblIznos[0]->setStyleSheet(QStringLiteral("color: blue"));
    auto* crta = new QFrame(this);
    crta->setFrameShape(QFrame::HLine);

    auto* kolona = new QVBoxLayout;
    kolona->addWidget(cmdOk);
    kolona->addWidget(cmdCancel);
    kolona->addSpacing(px(240));
    kolona->addWidget(lblIznos[0]);
    kolona->addWidget(lblIznos[1]);
    kolona->addWidget(crta);
    kolona->addWidget(lblIznos[2]);
    kolona->addWidget(cmdSelekt);
    kolona->addStretch();
    kolona->addWidget(cmdPonisti);
    auto* glavni = new QHBoxLayout(this);
    // The grids end a little above the window's bottom edge.
    glavni->setContentsMargins(0, 0, 0, px(60));
    glavni->addWidget(grdIOS);
    glavni->addLayout(kolona);
    glavni->addWidget(grdUplate);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPonisti, &QPushButton::clicked, this, [this] { cmdPonisti_Click(); });
    connect(cmdSelekt, &QPushButton::clicked, this, [this] { IzaberiRacun(); });
    // Both Enter keys choose the current invoice. The key is marked as handled, so the grid does
    // not act on it as well.
    connect(grdIOS, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            *progutaj = true;
            IzaberiRacun();
        }
    });
    // A line taken out of the chosen list no longer counts.
    connect(grdUplate, &DataGrid::afterDelete, this, [this] { preracunaj(); });
}

// m_rsUplate is destroyed before QWidget deletes the child grids and models, so the grids let go
// of their models while the rows still exist.
frmIOS::~frmIOS()
{
    grdIOS->setModel(nullptr);
    grdUplate->setModel(nullptr);
}

// Runs the dialog for one payment and hands the chosen lines to the caller, who then owns them.
// Null means a zero payment, no open list, a dismissed dialog or nothing chosen. m_odbaceno and
// m_izabrani are not reset here, so each call needs its own dialog object.
std::unique_ptr<ado::Recordset> frmIOS::IOS(Money uplata, ado::Recordset* rsIOS)
{
    m_uplata = uplata;
    if (uplata.isZero() || !rsIOS || !rsIOS->isOpen())
        return nullptr;
    m_rsIOS = rsIOS;
    // Built from appended fields and opened without a query, so the choice touches no table.
    m_rsUplate = std::make_unique<ado::Recordset>();
    // Type codes: text, currency, date, 32-bit integer.
    m_rsUplate->appendField(kDokument, 202, 0);
    m_rsUplate->appendField(kIznos, 6);
    m_rsUplate->appendField(kValuta, 7);
    m_rsUplate->appendField(kStatus, 3);
    if (!m_rsUplate->open())
        return nullptr;
    m_ukupno = Money();
    PrikaziIznose();

    m_modelUplate = new ado::RecordsetModel(m_rsUplate.get(), this);
    grdUplate->setModel(m_modelUplate);
    grdUplate->clearColumns();
    grdUplate->addColumn(QStringLiteral("Dokument"), kDokument);
    DataGridColumn* c = grdUplate->addColumn(QStringLiteral("Iznos"), kIznos);
    c->setNumberFormat(QStringLiteral("#,##0.00"));
    c->setAlignment(DataGridColumn::Right);

    m_modelIOS = new ado::RecordsetModel(m_rsIOS, this);
    grdIOS->setModel(m_modelIOS);
    grdIOS->clearColumns();
    grdIOS->addColumn(QStringLiteral("Dokument"), kDokument);
    c = grdIOS->addColumn(QStringLiteral("Iznos"), kIznos);
    c->setNumberFormat(QStringLiteral("#,##0.00"));
    c->setAlignment(DataGridColumn::Right);
    grdIOS->addColumn(QStringLiteral("Datum"), QStringLiteral("Datum"))->setNumberFormat(QStringLiteral("dd/MM"));
    grdIOS->addColumn(QStringLiteral("Valuta"), kValuta)->setNumberFormat(QStringLiteral("dd/MM"));

    // The invoice of exactly the payment's amount first, if there is one.
    bool nadjen = false;
    // Moves the caller's own recordset, which the grid shows. An invoice of the same amount
    // becomes current, so a single Enter settles the payment; without one the list starts at its
    // first row.
    if (m_rsIOS->recordCount() > 0) {
        m_rsIOS->moveFirst();
        for (; !m_rsIOS->eof(); m_rsIOS->moveNext())
            if (iznos(*m_rsIOS) == uplata) {
                nadjen = true;
                break;
            }
        if (!nadjen)
            m_rsIOS->moveFirst();
    }

    if (app::StatusPanel* p = app::statusPanel())
        p->setText(QStringLiteral("Pritisnite ENTER za zatvaranje otvorenih racuna ako kad se izjednači iznos uplate sa "
                                  "selektovanim računima kliknite na UPIS"));
    grdIOS->setFocus();
    exec();

    // The grids are detached before m_rsUplate is moved out, or they would go on showing a
    // recordset that now belongs to the caller.
    grdIOS->setModel(nullptr);
    grdUplate->setModel(nullptr);
    if (m_odbaceno || m_rsUplate->recordCount() <= 0)
        return nullptr;
    // Part of the payment is still unassigned. With more than one line it goes into a line of its
    // own: 100 against 60 and 30 adds "xxxxx" with 10. With a single line no such row is added.
    if (m_ostatak > Money()) {
        if (m_rsIOS->eof() && m_rsIOS->recordCount() > 0)
            m_rsIOS->moveLast();
        if (m_rsUplate->recordCount() > 1) {
            // The extra line takes as its Valuta the Datum of the invoice that is current at the
            // end, or nothing if there is none.
            const QVariant datum = m_rsIOS->bof() || m_rsIOS->eof() ? QVariant() : m_rsIOS->value(QStringLiteral("Datum"));
            m_rsUplate->addNew();
            m_rsUplate->setValue(kDokument, QStringLiteral("xxxxx"));
            m_rsUplate->setValue(kIznos, QVariant::fromValue(m_ostatak));
            m_rsUplate->setValue(kStatus, 0);
            m_rsUplate->setValue(kValuta, datum);
            if (!m_rsUplate->update())
                return nullptr;
        }
    }
    m_rsUplate->moveFirst();
    return std::move(m_rsUplate);
}

// Derives the rest from the payment and the total; it turns negative when the chosen invoices
// exceed the payment.
void frmIOS::PrikaziIznose()
{
    m_ostatak = m_uplata - m_ukupno;
    lblIznos[0]->setText(dveDecimale(m_uplata));
    lblIznos[1]->setText(dveDecimale(m_ukupno));
    lblIznos[2]->setText(dveDecimale(m_ostatak));
}

// Adds the current invoice to the chosen lines at its full amount, then lets preracunaj cut it if
// the payment does not stretch that far.
void frmIOS::IzaberiRacun()
{
    if (!m_rsIOS || !m_rsUplate || m_rsIOS->bof() || m_rsIOS->eof()) {
        PrikaziIznose();
        return;
    }
    const QString kljuc = m_rsIOS->value(kDokument).toString();
    m_ostatak = m_uplata - m_ukupno;
    // A payment already covered takes no further invoice.
    if (m_ukupno >= m_uplata)
        return;
    // absolutePosition counts from 1, the grid's rows from 0.
    const int red = int(m_rsIOS->absolutePosition() - 1);
    grdIOS->selectRow(red, true);

    // If the document was chosen before, the search stops on its line and the values below
    // overwrite it, so a document never gets a second line.
    bool postoji = false;
    if (m_rsUplate->recordCount() > 0)
        for (m_rsUplate->moveFirst(); !m_rsUplate->eof(); m_rsUplate->moveNext())
            if (m_rsUplate->value(kDokument).toString() == kljuc) {
                postoji = true;
                break;
            }
    if (!postoji && !m_rsUplate->addNew())
        return;
    const Money otvoreno = iznos(*m_rsIOS);
    m_rsUplate->setValue(kDokument, kljuc);
    m_rsUplate->setValue(kIznos, QVariant::fromValue(otvoreno));
    m_rsUplate->setValue(kValuta, m_rsIOS->value(kValuta));
    m_rsUplate->setValue(kStatus, 1);
    if (!m_rsUplate->update())
        return;
    // The full amount is kept apart because Iznos in the line may be cut, and a later
    // recalculation has to start from the whole.
    m_izabrani.insert(kljuc, {otvoreno, grdIOS->bookmark(red)});

    if (grdUplate->isHidden()) {
        grdUplate->show();
        cmdPonisti->setEnabled(true);
    }
    // Passing the document makes this invoice the one that is cut, even if its line is not the
    // last.
    preracunaj(kljuc);
    grdIOS->setFocus();
    if (m_ukupno >= m_uplata)
        cmdOk->setFocus();
    // On to the next invoice; the last one stays current, as the grid
    // shows it, so the dialog never stands on no invoice.
    if (m_rsIOS->absolutePosition() < m_rsIOS->recordCount())
        m_rsIOS->moveNext();
}

// First puts the lines back to their full amounts, then cuts one. For a payment of 100 with
// invoices of 60 and 70 the total is 130, so the second line gets 70 - 30 = 40 with Status 3, and
// the rest shows -30 in red. The lines themselves then add up to the payment.
void frmIOS::preracunaj(const QString& smanji)
{
    if (!m_rsUplate)
        return;
    // The position is restored only while the payment is not reached; afterwards the cut line
    // stays current.
    const QVariant bm = m_rsUplate->bof() || m_rsUplate->eof() ? QVariant() : QVariant::fromValue(m_rsUplate->bookmark());
    m_ukupno = Money();
    ado::Bookmark zaSmanjenje{};
    bool imaSmanjenje = false;
    Money punIznos;
    if (m_rsUplate->recordCount() > 0) {
        for (m_rsUplate->moveFirst(); !m_rsUplate->eof(); m_rsUplate->moveNext()) {
            const QString k = m_rsUplate->value(kDokument).toString();
            const Money pun = m_izabrani.value(k).iznos;
            // Writes only the lines that differ, such as one cut earlier that now counts in full
            // again.
            if (iznos(*m_rsUplate) != pun || m_rsUplate->value(kStatus).toInt() != 1) {
                m_rsUplate->setValue(kIznos, QVariant::fromValue(pun));
                m_rsUplate->setValue(kStatus, 1);
                (void)m_rsUplate->update();  // a row held in memory only
            }
            m_ukupno += pun;
            // Without a given document each line matches in turn, so the last one is left as the
            // line to cut.
            if (smanji.isEmpty() || k == smanji) {
                zaSmanjenje = m_rsUplate->bookmark();
                imaSmanjenje = true;
                punIznos = pun;
            }
        }
    }
    const bool dostignuto = imaSmanjenje && m_ukupno >= m_uplata;
    if (dostignuto && m_rsUplate->setBookmark(zaSmanjenje)) {
        // Only what is left of the payment goes to the reaching invoice; the
        // total keeps the whole sum, so the rest shows the excess.
        m_rsUplate->setValue(kIznos, QVariant::fromValue(punIznos - (m_ukupno - m_uplata)));
        m_rsUplate->setValue(kStatus, 3);
        (void)m_rsUplate->update();  // a row held in memory only
    }
    if (!dostignuto && bm.isValid())
        m_rsUplate->setBookmark(bm.value<ado::Bookmark>());
    PrikaziIznose();
    lblIznos[2]->setStyleSheet(dostignuto ? QStringLiteral("color: red") : QString());
    cmdOk->setEnabled(dostignuto);

    // An invoice no longer among the lines is no longer marked.
    QStringList kljucevi;
    if (m_rsUplate->recordCount() > 0) {
        // Read through a clone, so that m_rsUplate stays on the line chosen above.
        auto kopija = m_rsUplate->clone();
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
            kljucevi << kopija->value(kDokument).toString();
    }
    // A separate list of keys, because odznaci removes entries from m_izabrani during the loop.
    const QStringList svi = m_izabrani.keys();
    for (const QString& k : svi)
        if (!kljucevi.contains(k))
            odznaci(k);
}

// Forgets the invoice and clears its mark. An unknown document yields an empty bookmark and
// changes nothing in the grid.
void frmIOS::odznaci(const QString& kljuc)
{
    const QVariant bm = m_izabrani.take(kljuc).bookmark;
    const int red = bm.isValid() ? grdIOS->rowOfBookmark(bm) : -1;
    if (red < 0)
        return;
    QList<int> redovi = grdIOS->selectedRows();
    redovi.removeAll(red);
    grdIOS->selectRows(redovi);
}

void frmIOS::cmdOk_Click() { done(QDialog::Accepted); }

void frmIOS::cmdCancel_Click()
{
    // With two or more lines the user is asked whether to close the selected invoices after all. A
    // yes keeps the list, and IOS() returns it although the dialog ends as rejected; with one line
    // or none it is dropped without a question.
    const qint64 redova = m_rsUplate ? m_rsUplate->recordCount() : 0;
    if (redova > 1)
        m_odbaceno = MojModul::PrikaziPoruku(QStringLiteral("Zatvaranje selektovanih računa"), kDaNe,
                                             QStringLiteral("IOS")) != kDa;
    else
        m_odbaceno = true;
    done(QDialog::Rejected);
}

// Takes back the current chosen line, or the first one when the list stands on none.
void frmIOS::cmdPonisti_Click()
{
    if (!m_rsUplate || m_rsUplate->recordCount() <= 0)
        return;
    if (m_rsUplate->bof() || m_rsUplate->eof())
        m_rsUplate->moveFirst();
    if (!m_rsUplate->deleteRow())
        return;
    m_rsUplate->moveLast();
    // No document is passed, so if the remaining invoices still reach the payment, the last of
    // them is cut. The deleted one loses its mark in the same pass.
    preracunaj();
    if (m_rsUplate->recordCount() > 0)
        m_rsUplate->moveLast();
}

// cmdCancel_Click ends through done(), which does not call reject() again, so the two do not loop.
void frmIOS::reject()
{
    // Esc answers as "Odustani" does.
    cmdCancel_Click();
}

// The base handler is not called, because QDialog's own would go through reject() and so through
// the cancel path.
void frmIOS::closeEvent(QCloseEvent* e)
{
    // The close box keeps the list, as "&Upis" does.
    e->accept();
    done(QDialog::Accepted);
}

void frmIOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    postaviMesto();
}

// The place depends on the window's height, so it is worked out again after a change of size.
void frmIOS::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    postaviMesto();
}

// Keeps the dialog at the left edge of the free screen area, 48 pixels above its bottom.
// QRect::bottom() is the last row inside the area, hence the + 1: an area 1040 high from 0 and a
// frame of 300 give 1040 - 48 - 300 = 692.
void frmIOS::postaviMesto()
{
    QScreen* s = screen();
    if (!s)
        return;
    const QRect r = s->availableGeometry();
    const int visina = frameGeometry().height();
    const QPoint mesto(r.left(), r.bottom() + 1 - px(720) - visina);
    if (pos() != mesto)
        move(mesto);
}

} // namespace vrk::openitems
