// The wizard's window, its steps and the header of the new document.
#include "invoicing/wizard/frmFaktWizard.h"

#include "core/registry/Forme.h"
#include "core/session/OpenConnection.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/TipPovrata.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/FormKeys.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// A missing or unreadable date becomes empty text instead of a placeholder date, so the header
// fields simply stay blank. A valid 5 March 2024 becomes "05.03.2024".
QString datumTekst(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QLabel* labela(QWidget* parent, const QString& ime, const QString& tekst)
{
    auto* l = new QLabel(tekst, parent);
    l->setObjectName(ime);
    return l;
}

QLineEdit* polje(QWidget* parent, const QString& ime)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(ime);
    return e;
}

} // namespace

frmFaktWizard::frmFaktWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFaktWizard"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // All three models are children of the dialog, so Qt deletes them in the QObject base
    // destructor, later than the recordsets held in the unique_ptr members. The destructor below
    // depends on that order.
    m_izbor = new ArrayModel(this);
    m_modelListe = new ado::RecordsetModel(this);
    m_modelStavki = new ado::RecordsetModel(this);
    napraviKontrole();
}

frmFaktWizard::~frmFaktWizard()
{
    // The body runs before m_wRs0 and m_rsStavke are destroyed, while the widgets and models
    // outlive both. Grids therefore let go of their models, and the models of their recordsets,
    // here; otherwise they would keep pointers to freed recordsets during the rest of the
    // teardown.
    if (gridZaglavlje)
        gridZaglavlje->setModel(nullptr);
    if (grid)
        grid->setModel(nullptr);
    m_modelListe->setRecordset(nullptr);
    m_modelStavki->setRecordset(nullptr);
}

void frmFaktWizard::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);

    auto* gore = new QHBoxLayout;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    txtKupac = polje(Frame1, QStringLiteral("txtKupac"));
    txtFaktura[0] = polje(Frame1, QStringLiteral("txtFaktura_0"));
    txtFaktura[1] = polje(Frame1, QStringLiteral("txtFaktura_1"));
    const QString savet = QStringLiteral("Ako Vam trebaju kalkulacije na osnovu izlaznih dokumenata koje su rađene za "
                                         "interni prenos");
    txtFaktura[0]->setToolTip(savet);
    txtFaktura[1]->setToolTip(savet);
    lblAsort = labela(Frame1, QStringLiteral("lblAsort"), QStringLiteral("Asortiman"));
    txtAsort = polje(Frame1, QStringLiteral("txtAsort"));
    lblAsort->hide();
    txtAsort->hide();
    f1->addWidget(labela(Frame1, QStringLiteral("Label1_0"), QStringLiteral("Fakture za kupca:")), 0, 0);
    f1->addWidget(txtKupac, 0, 1);
    f1->addWidget(labela(Frame1, QStringLiteral("Label1_1"), QStringLiteral("Po fakturi broj")), 1, 0);
    f1->addWidget(txtFaktura[0], 1, 1);
    f1->addWidget(labela(Frame1, QStringLiteral("Label1_2"), QStringLiteral("Datum fakture")), 2, 0);
    f1->addWidget(txtFaktura[1], 2, 1);
    f1->addWidget(lblAsort, 3, 0);
    f1->addWidget(txtAsort, 3, 1);
    cmdStavka[0] = new QPushButton(QStringLiteral("&Selektuj"), Frame1);
    cmdStavka[0]->setObjectName(QStringLiteral("cmdStavka_0"));
    cmdStavka[0]->setToolTip(QStringLiteral("Selektovanje stavke koja se dodaje za prenos u novu kalkulaciju"));
    cmdStavka[1] = new QPushButton(QStringLiteral("&Sve"), Frame1);
    cmdStavka[1]->setObjectName(QStringLiteral("cmdStavka_1"));
    cmdStavka[1]->setToolTip(QStringLiteral("Selektovanje sve stavke"));
    f1->addWidget(cmdStavka[0], 4, 0);
    f1->addWidget(cmdStavka[1], 4, 1);
    gore->addWidget(Frame1);
    gridZaglavlje = new DataGrid(this);
    gridZaglavlje->setObjectName(QStringLiteral("gridZaglavlje"));
    gridZaglavlje->setAllowUpdate(false);
    gridZaglavlje->hide();
    gore->addWidget(gridZaglavlje, 1);

    Frame2 = new QGroupBox(QStringLiteral(" < Kreiranje Fakture >"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(Frame2);
    const char* natpisi[6] = {"Faktura broj:", "Datum:", "Objekat:", "Kupac:", "PRS:", ""};
    for (int i = 0; i < 6; ++i) {
        txtZagl[i] = polje(Frame2, QStringLiteral("txtZagl_%1").arg(i));
        txtZagl[i]->installEventFilter(this);
        // Three fields share a band of two layout rows, the label above its field. For i = 4, i /
        // 3 * 2 is 2 and i % 3 is 1, so the label goes to row 2, column 1 and the field to row 3,
        // column 1.
        f2->addWidget(labela(Frame2, QStringLiteral("lblZagl_%1").arg(i), QString::fromUtf8(natpisi[i])), i / 3 * 2, i % 3);
        f2->addWidget(txtZagl[i], i / 3 * 2 + 1, i % 3);
    }
    txtZagl[4]->setProperty("Tag", QStringLiteral("Putnik"));
    txtZagl[5]->setProperty("Tag", QStringLiteral("PartnerGk"));
    lblPartner[1] = labela(Frame2, QStringLiteral("lblPartner_1"), QString());
    f2->addWidget(lblPartner[1], 0, 3);
    cboTipPovrata = new QComboBox(Frame2);
    cboTipPovrata->setObjectName(QStringLiteral("cboTipPovrata"));
    cboTipPovrata->setToolTip(QStringLiteral("Tip Povrata, izaberite obavezno"));
    cboTipPovrata->hide();
    cboTipPovrata->setEnabled(false);
    f2->addWidget(cboTipPovrata, 1, 3);
    chkNajava = new QCheckBox(QStringLiteral("Najava po povratu"), Frame2);
    chkNajava->setObjectName(QStringLiteral("chkNajava"));
    f2->addWidget(chkNajava, 2, 3);
    Frame2->hide();
    gore->addWidget(Frame2, 1);
    glavni->addLayout(gore);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowUpdate(false);
    grid->setMultiSelect(DataGrid::MultiSelectExtended);
    grid->hide();
    glavni->addWidget(grid, 1);
    gridUnos = new DataGrid(this);
    gridUnos->setObjectName(QStringLiteral("gridUnos"));
    gridUnos->hide();
    glavni->addWidget(gridUnos, 1);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(Picture1);
    cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz (Esc)"), Picture1);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setToolTip(QStringLiteral("Izlaz bez kreiranja kalkulacije"));
    lblPartner[0] = labela(Picture1, QStringLiteral("lblPartner_0"), QString());
    QFont bold = lblPartner[0]->font();
    bold.setBold(true);
    lblPartner[0]->setFont(bold);
    cmdPrev = new QPushButton(QStringLiteral("<< &Nazad"), Picture1);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    cmdPrev->setEnabled(false);
    cmdNext = new QPushButton(QStringLiteral("&Dalje >>"), Picture1);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    bar->addWidget(cmdIzlaz);
    bar->addWidget(lblPartner[0], 1);
    bar->addWidget(cmdPrev);
    bar->addWidget(cmdNext);
    glavni->addWidget(Picture1);

    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { hide(); reject(); });
    // Enter anywhere, the grids and the buttons too, only moves on to the
    // next control as Tab does: it never presses a button, so it neither
    // leaves the wizard nor makes the document, which "&Kreiraj" does.
    installFormKeyHandler(this, [](QWidget*, QKeyEvent* e) {
        // Returning false leaves other keys to their usual handling, so Escape still reaches
        // keyPressEvent() and Insert and Page Down reach eventFilter().
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        MojModul::PosaljiTab();
        return true;
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdStavka[0], &QPushButton::clicked, this, [this] { cmdStavka_Click(0); });
    connect(cmdStavka[1], &QPushButton::clicked, this, [this] { cmdStavka_Click(1); });
    // textChanged also fires for setText(), unlike the textEdited used for txtFaktura[0] and
    // txtAsort, which reacts to typing only. The listed lines belong to the previous customer, so
    // the grid is dropped at the first differing character and txtKupac_Validate() opens a new
    // list. While the dialog itself is not shown, isVisible() is false and the prefill in
    // pripremi() passes through without effect.
    connect(txtKupac, &QLineEdit::textChanged, this, [this] {
        if (grid->isVisible()) {
            grid->setModel(nullptr);
            grid->hide();
        }
    });
    connect(txtKupac, &QLineEdit::editingFinished, this, [this] { txtKupac_Validate(); });
    connect(txtFaktura[0], &QLineEdit::textEdited, this, [this] { txtFaktura_Change(); });
    connect(txtFaktura[0], &QLineEdit::editingFinished, this, [this] { txtFaktura_Validate(); });
    txtFaktura[1]->installEventFilter(this);
    connect(txtAsort, &QLineEdit::textEdited, this, [this] { txtAsort_Change(); });
    connect(txtAsort, &QLineEdit::editingFinished, this, [this] { txtAsort_Change(); });
    connect(gridZaglavlje, &DataGrid::rowColChanged, this, [this](int, int) {
        // From step 2 on, PrikaziKorak() has put another recordset under m_modelListe, so a row
        // change must move the source list in step 1 only. A negative row means the grid has no
        // current row.
        if (mKorak == 1 && gridZaglavlje->currentRow() >= 0)
            pomeriListu(gridZaglavlje->currentRow());
    });
    connect(gridUnos, &DataGrid::beforeColUpdate, this,
            [this](int c, const QVariant& o, const QVariant& n, bool* cancel) { gridUnos_BeforeColUpdate(c, o, n, cancel); });
    // Message 1 asks for the edited row to be committed; other numbers are ignored. It arrives as
    // a posted event, separate from the beforeColUpdate check, which can still cancel the value.
    connect(gridUnos, &DataGrid::postEvent, this, [this](int poruka) {
        if (poruka == 1)
            gridUnos->commitRow();
    });
    resize(636, 381);
}

void frmFaktWizard::Prikaz(int Tip, Faktura* fFakt0)
{
    if (!pripremi(Tip, fFakt0))
        return;
    // The result of exec() is not examined. zavrsi() runs however the dialog was closed and
    // decides from chkNajava and mNoviBroj what is left to do.
    exec();
    zavrsi();
}

// Sets up step 1 from one of two sources: a connection of its own with default values, or the
// current row of the invoice object. False means the reason was already reported and the dialog
// must not be shown, nor zavrsi() called.
bool frmFaktWizard::pripremi(int Tip, Faktura* fFakt0)
{
    mKorak = 1;
    mTip = Tip;
    const app::Opcije& o = app::opcije();
    ado::Recordset* rs0 = fFakt0 ? fFakt0->rs0() : nullptr;
    if (!fFakt0 || !fFakt0->konekcija()) {
        // m_sopstvena owns the connection opened here, while m_conn is a plain pointer to
        // whichever connection is in use. In the other branch it is borrowed from the invoice,
        // which must therefore outlive the wizard's work.
        m_sopstvena = std::make_unique<ado::Connection>();
        if (!app::openWithCredentials(*m_sopstvena, db::runState().KonekcijaBaze)) {
            MojModul::PrijaviGresku(QStringLiteral("frmFaktWizard.Prikaz"), 0, m_sopstvena->lastErrorText(), true, true);
            return false;
        }
        m_conn = m_sopstvena.get();
        txtKupac->clear();
        txtZagl[2]->setText(app::konfiguracija().PodrazumevaniObjekat);
        mTabelaStavki = QStringLiteral("RACUN");
        mPromenaDok = 225;
        mIzFakture = false;
    } else {
        // The fields below are read from the current row, so the recordset must be open and
        // standing on a record, neither before the first nor after the last.
        if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof()) {
            MojModul::PrijaviGresku(QStringLiteral("frmFaktWizard.Prikaz"), 0,
                                    QStringLiteral("Faktura nije izabrana."), true, true);
            return false;
        }
        m_conn = fFakt0->konekcija();
        m_faktura = fFakt0;
        txtKupac->setText(MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))));
        txtFaktura[0]->setText(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
        txtFaktura[1]->setText(datumTekst(rs0->value(QStringLiteral("Datum"))));
        if (mTip == 2) {
            txtZagl[0]->setText(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))));
            txtZagl[1]->setText(datumTekst(rs0->value(QStringLiteral("Datum"))));
            txtZagl[3]->setText(MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))));
        }
        mObjekatFakture = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
        txtZagl[2]->setText(mObjekatFakture);
        mTabelaStavki = fFakt0->mTabela().toUpper();
        mPromenaDok = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")), 225);
        mIzFakture = true;
    }
    txtFaktura[1]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // An upper bound one below the lower leaves both dimensions empty, which clears a selection
    // kept from an earlier run and lets step 2 recognise that nothing was chosen.
    m_izbor->redim(0, -1, 0, -1);
    chkNajava->hide();
    chkNajava->setChecked(false);
    if (mTip == 0) {
        setWindowTitle(QStringLiteral("Povrat robe od kupca"));
        // The announcement box and the return type are offered only when both options are on.
        // Otherwise the combo stays hidden and disabled, as it was built, and the box stays
        // unticked, so zavrsi() does not open the announcements.
        if (o.OpcijaOmra && o.OpcijaOmraWMS) {
            chkNajava->show();
            PuniTipPovrata();
            cboTipPovrata->show();
            cboTipPovrata->setEnabled(true);
            // The box starts ticked for any Objekat text other than exactly "10930". The
            // comparison is on text, so "010930" would count as a different one.
            chkNajava->setChecked(txtZagl[2]->text() != QLatin1String("10930"));
        }
    } else {
        setWindowTitle(QStringLiteral("Kreiranje Otpremnica/Faktura iz asortimana"));
        lblAsort->show();
        txtAsort->show();
        Prikaz2(false);
        OtvoriListu();
        // With this option the lines are all selected and the wizard moves on before exec() shows
        // the window, so it opens directly on step 2. If there was nothing to select,
        // cmdNext_Click() shows its message and the wizard stays on step 1.
        if (o.Pekar) {
            cmdStavka_Click(1);
            cmdNext_Click();
        }
    }
    return true;
}

void frmFaktWizard::zavrsi()
{
    // A ticked box takes precedence: the announcements form is opened and the invoice form is left
    // where it was.
    if (chkNajava->isChecked()) {
        app::otvoriFormu(QStringLiteral("modRobno.OtvoriKomercijalu"), {11});
        return;
    }
    // Only a wizard started from an invoice has a form to move, and only when a document number
    // has been set.
    if (!mIzFakture || mNoviBroj <= 0 || !m_faktura)
        return;
    ado::Recordset* rs0 = m_faktura->rs0();
    // A successful find has already placed the form's recordset on the new document, so no reload
    // is needed. When the number is not in the open set, it is handed to the form first and the
    // form's data is opened after that.
    if (rs0 && rs0->isOpen()
        && rs0->find(QStringLiteral("Broj = %1").arg(mNoviBroj), 0, ado::SearchDirection::Forward, ado::FindStart::First))
        return;
    m_faktura->postaviBrojForme(mNoviBroj);
    m_faktura->otvoriBazuForme();
}

void frmFaktWizard::cmdNext_Click()
{
    // The step is capped at 3. A press on step 2 gives 3 and creates the document; a press while
    // mKorak is still 3 leaves it at 3 and reaches KreirajFakt() once more.
    mKorak = qMin(3, mKorak + 1);
    cmdPrev->setEnabled(true);
    PrikaziKorak();
}

void frmFaktWizard::cmdPrev_Click()
{
    // Going back also runs the whole step: from 3 to 2 the header recordset is reopened, the
    // selection transferred and the header fields filled again, so what was typed there is
    // replaced.
    mKorak = qMax(1, mKorak - 1);
    if (mKorak == 1)
        cmdPrev->setEnabled(false);
    PrikaziKorak();
}

// Carries out the step held in mKorak, which cmdNext_Click() and cmdPrev_Click() set beforehand.
// Step 2 can refuse and put mKorak back to 1; a caller must not assume that the step it asked for
// is the one now shown.
void frmFaktWizard::PrikaziKorak()
{
    switch (mKorak) {
    case 1:
        gridZaglavlje->hide();
        OtvoriListu();
        Prikaz2(false);
        cmdNext->setText(QStringLiteral("&Dalje >>"));
        break;
    case 2: {
        // Either rows marked in the grid or lines already collected in m_izbor are enough to
        // continue. With neither, the step returns to 1 so that the next press tries step 2 again
        // instead of going on to creation.
        if (grid->selectedRows().isEmpty() && m_izbor->count(2) == 0) {
            mKorak = 1;
            showMessage(QStringLiteral("Selektujte artikle koji se prenose u novi dokument (kad ste u tabeli sa artiklima "
                                       "pritisnite Shift i idite strelicom na dole ili gore ili držite Ctrl pa "
                                       "selektujte mišem jednu po jednu stavku)"),
                        MsgOkOnly);
            return;
        }
        // Assigning m_wRs0 destroys the previous recordset before m_modelListe receives the new
        // one, so the header grid is detached for the change.
        gridZaglavlje->setModel(nullptr);
        m_wRs0 = std::make_unique<ado::Recordset>();
        // A table name cannot be a bound parameter, so it is put into the text, while Promena is
        // bound. The header table is the line table's name with a zero added: RACUN gives RACUN0.
        m_wRs0->open(QStringLiteral("SELECT * FROM %1 WHERE Promena = ? ORDER BY Broj").arg(mTabelaStavki + u'0'), *m_conn,
                     ado::CursorType::Static, ado::LockType::ReadOnly, {mPromenaDok});
        m_modelListe->setRecordset(m_wRs0.get());
        // The marked rows must be collected while the source grid still stands, before
        // Prikaz2(true) hides it and shows m_izbor in gridUnos.
        PrenesiSelektovane();
        Prikaz2(true);
        cmdNext->setText(QStringLiteral("&Kreiraj"));
        break;
    }
    default:
        cmdNext->setText(QStringLiteral("&Kreiraj"));
        KreirajFakt();
        break;
    }
}

// Switches between the source side (false) and the header with the quantities (true). The two
// sides are exclusive, except that gridZaglavlje is only hidden here and not shown again when
// going back.
void frmFaktWizard::Prikaz2(bool bPrikazi)
{
    grid->setVisible(!bPrikazi);
    grid->setEnabled(!bPrikazi);
    gridZaglavlje->setEnabled(!bPrikazi);
    if (bPrikazi)
        gridZaglavlje->hide();
    Frame1->setEnabled(!bPrikazi);
    Frame1->setVisible(!bPrikazi);
    Frame2->setVisible(bPrikazi);
    gridUnos->setVisible(bPrikazi);
    if (bPrikazi) {
        PripremiUnos();
        gridUnos->setModel(m_izbor);
        // pripremi() can arrive here before the window is shown, and the user may be in another
        // window; focus is taken only when the wizard is the active one.
        if (QApplication::activeWindow() == this)
            gridUnos->setFocus();
        PopuniZaglavlje(false);
    }
}

// Refills all six header fields, discarding anything typed in them. A return takes the source's
// data and either a fresh number or the source number with a suffix: "125" becomes "125-P". In the
// other mode the number is the one from step 1 and bNoviBroj has no effect.
void frmFaktWizard::PopuniZaglavlje(bool bNoviBroj)
{
    for (QLineEdit* e : txtZagl)
        e->clear();
    if (mTip == 0) {
        if (bNoviBroj) {
            bool upis = false;
            qint32 broj = 0;
            // upis and broj are needed for the call only and are not read afterwards. m_faktura is
            // set together with mIzFakture, so testing the flag keeps a wizard started from the
            // menu from dereferencing a null pointer.
            txtZagl[0]->setText(MojModul::DajBrojDokumenta(mPromenaDok, QString(), *m_conn, upis, broj,
                                                           mIzFakture ? m_faktura->rs0() : nullptr, true));
        } else {
            txtZagl[0]->setText(txtFaktura[0]->text() + QStringLiteral("-P"));
        }
        txtZagl[2]->setText(mObjekatIzvora);
    } else {
        txtZagl[0]->setText(txtFaktura[0]->text());
        txtZagl[2]->setText(mObjekatFakture);
    }
    txtZagl[1]->setText(txtFaktura[1]->text());
    txtZagl[3]->setText(txtKupac->text());
    txtZagl[4]->setText(mPutnikIzvora);
    txtZagl[5]->setText(mPartnerGkIzvora);
}

void frmFaktWizard::PuniTipPovrata()
{
    cboTipPovrata->clear();
    // The shared connection is preferred and the wizard's own is the fallback. NapraviTipPovrata()
    // has to succeed before the table is read; on failure the combo stays empty.
    ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : m_conn;
    if (!c || !NapraviTipPovrata(*c))
        return;
    QSqlQuery q;
    if (!c->select(q, QStringLiteral("SELECT Id, Naziv FROM TipPovrata ORDER BY Id")))
        return;
    while (q.next()) {
        // The two-argument arg() replaces both places in one pass, so a "%1" inside a name is not
        // expanded again. The Id travels as item data, so it need not be parsed back out of the
        // caption.
        cboTipPovrata->addItem(QStringLiteral("%1 %2 ").arg(q.value(0).toString(), q.value(1).toString()),
                               q.value(0).toInt());
        // The type with Id 0 is preselected. Without such a row Qt leaves the first added item
        // current.
        if (q.value(0).toInt() == 0)
            cboTipPovrata->setCurrentIndex(cboTipPovrata->count() - 1);
    }
}

// An empty customer leaves the label and the list as they are. Otherwise the partner object must
// receive the code before its name is read, and the list is opened even when no partner object
// exists.
void frmFaktWizard::txtKupac_Validate()
{
    if (txtKupac->text().isEmpty())
        return;
    if (master::Partner* p = master::cPartner()) {
        p->setPartner(txtKupac->text());
        lblPartner[0]->setText(p->NazivPartnera());
    }
    OtvoriListu();
}

void frmFaktWizard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmFaktWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 6; ++i) {
            if (watched != txtZagl[i])
                continue;
            // Page Down goes from any header field to the quantities. Returning true keeps the key
            // from the field itself.
            if (k->key() == Qt::Key_PageDown) {
                gridUnos->setFocus();
                return true;
            }
            // Insert works in the number and date fields only. For a return it asks for a fresh
            // document number and refills the other fields too.
            if (k->key() == Qt::Key_Insert && i <= 1) {
                PopuniZaglavlje(true);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtZagl[3] && master::cPartner()) {
            master::cPartner()->setPartner(txtZagl[3]->text());
            lblPartner[0]->setText(master::cPartner()->NazivPartnera());
            lblPartner[1]->setText(master::cPartner()->NazivPartnera());
        } else if (watched == txtFaktura[1]) {
            // A date field leaves only with a date (or empty).
            const QString t = txtFaktura[1]->text().trimmed();
            // Focus is still moving to the next control while FocusOut is delivered, so taking it
            // back is queued until this event is finished. The field is also the call's context
            // object, so the call is dropped if the field is deleted first.
            if (!t.isEmpty() && !MojModul::NzDatum(t).isValid())
                QMetaObject::invokeMethod(
                    txtFaktura[1], [e = txtFaktura[1]] { e->setFocus(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFaktWizard::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}

// Grids release the models and the models release the recordsets before these are destroyed.
// Afterwards wRs0() and mRsStavke() return null. The destructor repeats the detaching because the
// dialog can also end without a close event.
void frmFaktWizard::closeEvent(QCloseEvent* event)
{
    gridZaglavlje->setModel(nullptr);
    grid->setModel(nullptr);
    m_modelListe->setRecordset(nullptr);
    m_modelStavki->setRecordset(nullptr);
    m_rsStavke.reset();
    m_wRs0.reset();
    QDialog::closeEvent(event);
}

void frmFaktWizard::piskni()
{
    // The counter records what a beep leaves no trace of; piskova() reads it.
    ++m_piskova;
    QApplication::beep();
}

void registrujFaktWizard()
{
    app::registrujFormu(QStringLiteral("frmFaktWizard"), [](const QVariantList& a, bool) {
        // The wizard lives on the stack for one modal run. A missing or foreign second argument
        // makes qobject_cast return null, so pripremi() opens its own connection; a missing mode
        // counts as 0. The outcome is ok even when nothing was made.
        frmFaktWizard w;
        w.Prikaz(a.value(0).toInt(), qobject_cast<Faktura*>(a.value(1).value<QObject*>()));
        return app::Ishod::ok();
    });
    // The goods menu's documents: only the customer return is this
    // library's; another library that owns the dispatcher keeps it.
    if (!app::imaFormu(QStringLiteral("modRobno.OtvoriDokumentUlazIzlaz")))
        app::registrujFormu(QStringLiteral("modRobno.OtvoriDokumentUlazIzlaz"), [](const QVariantList& a, bool) {
            // Document 9 opens the wizard in mode 0 without an invoice. Another number is passed
            // on by name: 4 opens "mnuRobDok_4".
            if (a.value(0).toInt() == 9)
                return app::otvoriFormu(QStringLiteral("frmFaktWizard"), {0, QVariant()}, true);
            return app::otvoriFormu(QStringLiteral("mnuRobDok_%1").arg(a.value(0).toInt()));
        });
}

} // namespace vrk::invoicing
