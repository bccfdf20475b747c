/*
 * Runs the till's receipt window: the document headers arrive in rs0, and moving in that list
 * loads the current document's lines into Rs1 with its totals, names, dates and colour. The
 * navigator's mode decides what may change: the header in entry mode, the lines in lines mode,
 * while the post button and the tabs wait for browsing. preAkcije can cancel an action before it
 * runs and posleAkcije arranges the window after it. Both recordsets share the connection con, so
 * on PostgreSQL a statement run while the headers still stream would cut the list short.
 */
#include "retail/till/frmKasa.h"
#include "core/session/SerijskaObrada.h"
#include "retail/till/KasaPazar.h"
#include "retail/till/KnjizenjeKase.h"
#include "retail/till/frmNaplata.h"

#include "core/launch/Kasa.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "core/util/StopaPdv.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/SacuvaneStavke.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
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
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vrk::retail {

namespace {

// The key under which this window's rights are looked up; OtvoriTabele asks it for right 4 to
// delete, 3 to change and 2 to add.
const QString kKljuc = QStringLiteral("MP Faktura");

// The outside point-of-sale import is a database routine the program does
// not hold: a server database's own procedure or one registered as a routine.
bool postojiImportMicros(ado::Connection* c)
{
    return MojModul::PostojiProcedura(QStringLiteral("ImportMicros"), c)
           || ado::ProcedureRegistry::contains(QStringLiteral("ImportMicros"));
}

// The mark counts only at the very start of TekstPre, which is also the field behind the
// description box txtZagl[5]. posleAkcije locks lines by it and comFblok_Click refuses a second
// sending.
bool poslatoNaKasu(const QVariant& tekstPre)
{
    return MojModul::NzTekst(tekstPre).startsWith(QLatin1String(kasa::kPoslatoNaKasu));
}

} // namespace

frmKasa::frmKasa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKasa"));
    // Closing also deletes the window, so whoever keeps a pointer to it past Prikaz needs a
    // guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Evidencija prodaje (Kasa)"));
    napraviKontrole();
    napraviMeni();
}

// Goes from the users to what they use: the grids and the navigator let go first, then the models
// die, then the recordsets the models point to, and the connection last. Another order would leave
// a live object holding a pointer to a dead one.
frmKasa::~frmKasa()
{
    // Comes first because it recognises the window's own table tool by comparing it with grid and
    // rs0, which must both still exist.
    pustiAlat();
    if (grdStavke)
        grdStavke->setModel(nullptr);
    if (grid)
        grid->setModel(nullptr);
    if (Navigator)
        Navigator->setRecordset(nullptr);
    m_model1.reset();
    m_model0.reset();
    Rs1.reset();
    rs0.reset();
    con.reset();
}

// ---- controls ------------------------------------------------------------------------------------

void frmKasa::napraviKontrole()
{
    // Only builds and connects the controls. Settings, columns and data come later in Prikaz, so a
    // handler connected here can run before rs0 exists and has to test for it.
    auto* glavni = new QVBoxLayout(this);
    meni = new QMenuBar(this);
    meni->setObjectName(QStringLiteral("meni"));
    glavni->setMenuBar(meni);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* gore = new QHBoxLayout(Picture1);
    Navigator = new RecordNavigator(Picture1);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->installEventFilter(this);
    gore->addWidget(Navigator);
    cmdUpis = new QPushButton(QStringLiteral("&Knjiži"), Picture1);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    gore->addWidget(cmdUpis);
    fraKasa = new QGroupBox(Picture1);
    fraKasa->setObjectName(QStringLiteral("fraKasa"));
    auto* k = new QHBoxLayout(fraKasa);
    comFblok = new QPushButton(QStringLiteral("Fiskalni blok"), fraKasa);
    comFblok->setObjectName(QStringLiteral("comFblok"));
    cmdFioka = new QPushButton(QStringLiteral("Fioka"), fraKasa);
    cmdFioka->setObjectName(QStringLiteral("cmdFioka"));
    cmdDepozit = new QPushButton(QStringLiteral("Depozit"), fraKasa);
    cmdDepozit->setObjectName(QStringLiteral("cmdDepozit"));
    k->addWidget(comFblok);
    k->addWidget(cmdFioka);
    k->addWidget(cmdDepozit);
    gore->addWidget(fraKasa);
    cmdSpecifikacijaOtpremnica = new QPushButton(Picture1);
    cmdSpecifikacijaOtpremnica->setObjectName(QStringLiteral("cmdSpecifikacijaOtpremnica"));
    // Stays hidden unless Prikaz finds that the outside import can be run (m_import).
    cmdSpecifikacijaOtpremnica->hide();
    gore->addWidget(cmdSpecifikacijaOtpremnica);
    chkStanje = new QCheckBox(QStringLiteral("&3. Prikaži zalihe za svaki artikal"), Picture1);
    chkStanje->setObjectName(QStringLiteral("chkStanje"));
    gore->addWidget(chkStanje);
    gore->addStretch(1);
    fSvega = new QGroupBox(QStringLiteral("Svega"), Picture1);
    fSvega->setObjectName(QStringLiteral("fSvega"));
    auto* s = new QVBoxLayout(fSvega);
    lblZbir = new QLabel(QStringLiteral("0.00"), fSvega);
    lblZbir->setObjectName(QStringLiteral("lblZbir"));
    lblZbir1 = new QLabel(QStringLiteral("0.00"), fSvega);
    lblZbir1->setObjectName(QStringLiteral("lblZbir1"));
    s->addWidget(lblZbir);
    s->addWidget(lblZbir1);
    fSvega->hide();
    gore->addWidget(fSvega);
    glavni->addWidget(Picture1);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz računa"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Unos i izmena računa"));
    glavni->addWidget(tbsOpcije);
    for (int i = 0; i < 2; ++i) {
        // The page index equals the tab index, 0 for the list and 1 for the details;
        // tbsOpcije_Click relies on that.
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    (new QVBoxLayout(picOkvir[0]))->addWidget(grid);

    auto* l1 = new QVBoxLayout(picOkvir[1]);
    Frame1 = new QGroupBox(picOkvir[1]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* z = new QGridLayout(Frame1);
    cboPromena = new QComboBox(Frame1);
    cboPromena->setObjectName(QStringLiteral("cboPromena"));
    cboPlacanje = new QComboBox(Frame1);
    cboPlacanje->setObjectName(QStringLiteral("cboPlacanje"));
    // The index is each box's identity in the rest of the class: 0 is the document number, 2 the
    // location, 3 the customer and 5 the description. Packing the numbering would break the
    // bindings, the validation and the key handling.
    for (int i = 0; i < 6; ++i) {
        txtZagl[i] = new QLineEdit(Frame1);
        txtZagl[i]->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        // Installing the same filter again in the loop further down only moves it to the front of
        // the list, so an event still passes through it once.
        txtZagl[i]->installEventFilter(this);
    }
    // Boxes 1 and 4 have no field in this window.
    txtZagl[1]->hide();
    txtZagl[4]->hide();
    // The number is not typed: it comes from the numbering, when a document is begun or when its
    // type changes.
    txtZagl[0]->setReadOnly(true);
    txtZagl[3]->setProperty("Tag", QStringLiteral("Partner"));
    txtZagl[5]->setToolTip(QStringLiteral("Unesite opis (ime osobe koja je preuzela robu i sl.)"));
    for (int i = 0; i < 2; ++i) {
        mskDatum[i] = new QLineEdit(Frame1);
        mskDatum[i]->setObjectName(QStringLiteral("mskDatum_%1").arg(i));
        mskDatum[i]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i) {
        lblKupac[i] = new QLabel(Frame1);
        lblKupac[i]->setObjectName(QStringLiteral("lblKupac_%1").arg(i));
    }
    lblKupac[0]->setText(QStringLiteral("Kupac:"));
    QFont f = lblKupac[2]->font();
    f.setBold(true);
    lblKupac[2]->setFont(f);
    lblObj[0] = new QLabel(Frame1);
    lblObj[0]->setObjectName(QStringLiteral("lblObj_0"));
    lblKnjizeno = new QLabel(QStringLiteral("Knjiženo"), Frame1);
    lblKnjizeno->setObjectName(QStringLiteral("lblKnjizeno"));
    lblKnjizeno->hide();
    z->addWidget(cboPromena, 0, 0, 1, 2);
    z->addWidget(new QLabel(QStringLiteral("broj:"), Frame1), 0, 2);
    z->addWidget(txtZagl[0], 0, 3);
    z->addWidget(mskDatum[0], 0, 4);
    z->addWidget(mskDatum[1], 0, 5);
    z->addWidget(cboPlacanje, 0, 6);
    z->addWidget(lblKnjizeno, 0, 7);
    z->addWidget(new QLabel(QStringLiteral("Objekat"), Frame1), 1, 0);
    z->addWidget(txtZagl[2], 1, 1);
    z->addWidget(lblObj[0], 1, 2, 1, 2);
    z->addWidget(lblKupac[0], 1, 4);
    z->addWidget(txtZagl[3], 1, 5);
    z->addWidget(lblKupac[2], 1, 6, 1, 2);
    z->addWidget(new QLabel(QStringLiteral("Opis:"), Frame1), 2, 0);
    z->addWidget(txtZagl[5], 2, 1, 1, 7);
    l1->addWidget(Frame1);
    grdStavke = new DataGrid(picOkvir[1]);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->setProperty("Tag", QStringLiteral("Grid"));
    l1->addWidget(grdStavke, 1);
    txtArtikal = new QLineEdit(picOkvir[1]);
    txtArtikal->setObjectName(QStringLiteral("txtArtikal"));
    txtArtikal->setProperty("Tag", QStringLiteral("Artikal"));
    txtArtikal->installEventFilter(this);
    txtArtikal->hide();
    mskNaziv = new QLineEdit(picOkvir[1]);
    mskNaziv->setObjectName(QStringLiteral("mskNaziv"));
    mskNaziv->setReadOnly(true);
    mskNaziv->hide();

    // The window sees every key of its controls first.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w != txtArtikal)
            w->installEventFilter(this);
    // Enter moves on as Tab does in the line grid too, from the cell being
    // typed as well: the value typed next goes into the next cell.
    MojModul::EnterKaoTabUGridu(this, grdStavke);

    // The date boxes and the two combo boxes are left unbound. mskDatum_Validate writes the dates
    // to the record after checking them, and preAkcije copies the payment kind just before a save.
    Navigator->bindControl(txtZagl[0], QStringLiteral("Dokument"));
    Navigator->bindControl(txtZagl[2], QStringLiteral("Objekat"));
    Navigator->bindControl(txtZagl[3], QStringLiteral("Partner"));
    Navigator->bindControl(txtZagl[5], QStringLiteral("TekstPre"));

    connect(Navigator, &RecordNavigator::afterAction, this, &frmKasa::posleAkcije);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmKasa::preAkcije);
    connect(Navigator, &RecordNavigator::actionError, this, &frmKasa::greskaNavigatora);
    connect(cmdUpis, &QPushButton::clicked, this, [this] {
        // The line being typed is the receipt's too: it is written before
        // the posting takes the receipt, and a refused one keeps the
        // posting back with its reason, the cell still open.  A quantity
        // over the stock is written, as its warning says, but the receipt
        // waits for the cashier's next "Knjiži": by the mouse the warning's
        // box takes the click anyway, and the key must not post past it.
        // (By the mouse the warning comes as the focus leaves the cell,
        // before the click; by the key, while the line is written here.)
        if (grdStavke && grdStavke->model() && grdStavke->hasPendingLine()) {
            if (!grdStavke->commitPendingEdit())
                return;
            if (m_upozorenoNaZalihe) {
                m_upozorenoNaZalihe = false;
                return;
            }
        }
        // Rows selected in the list are posted together in one run; with none selected the run
        // takes the current document, m_broj.
        const QList<int> oznaceni = grid->selectedRows();
        QList<qint32> brojevi;
        for (int r : oznaceni)
            brojevi << MojModul::NzCeo(rs0->valueAt(r, rs0->field(QStringLiteral("Broj")).index()));
        // True marks a run over rows selected in the list, even if it is a single row.
        // KnjiziDokument sets it back to false when its run has ended.
        app::SerijskaObrada() = !brojevi.isEmpty();
        KnjiziDokument(brojevi.isEmpty() ? QList<qint32>{m_broj} : brojevi, true);
    });
    connect(cmdSpecifikacijaOtpremnica, &QPushButton::clicked, this, &frmKasa::ImportIzMicrosa);
    connect(comFblok, &QPushButton::clicked, this, &frmKasa::comFblok_Click);
    connect(cmdFioka, &QPushButton::clicked, this, &frmKasa::cmdFioka_Click);
    connect(cmdDepozit, &QPushButton::clicked, this, &frmKasa::cmdDepozit_Click);
    connect(chkStanje, &QCheckBox::toggled, this, [this](bool on) { m_pod.prikazStanja = on; });
    // activated comes only from the user's own choice. An index set by code does not fire it, so
    // rs0_MoveComplete can show a document's type without renumbering it, and posleAkcije has to
    // call the handler itself for a new receipt.
    connect(cboPromena, qOverload<int>(&QComboBox::activated), this, [this] { cboPromena_Click(); });
    // Connected after both tabs were added, since adding the first one changes the current index
    // and would run the page switch on a half-built window.
    connect(tbsOpcije, &QTabBar::currentChanged, this, &frmKasa::tbsOpcije_Click);
    connect(grdStavke, &DataGrid::beforeColEdit, this, &frmKasa::grdStavke_BeforeColEdit);
    connect(grdStavke, &DataGrid::beforeColUpdate, this, &frmKasa::grdStavke_BeforeColUpdate);
    connect(grdStavke, &DataGrid::beforeUpdate, this, &frmKasa::grdStavke_BeforeUpdate);
    connect(grdStavke, &DataGrid::afterUpdate, this, &frmKasa::grdStavke_AfterUpdate);
    connect(grdStavke, &DataGrid::afterDelete, this, &frmKasa::PrikaziZbirove);
    connect(grdStavke, &DataGrid::postEvent, this, &frmKasa::grdStavke_PostEvent);
    connect(grdStavke, &DataGrid::rowColChanged, this, &frmKasa::grdStavke_RowColChange);
    connect(grdStavke, &DataGrid::keyPressed, this, &frmKasa::grdStavke_KeyPress);
    connect(grdStavke, &DataGrid::afterColUpdate, this, [this](int column) {
        if (column == 0 && txtArtikal->isVisible())
            Module1::PrikaziUnosArtikla(this, 0, false);
    });
    // Number 0 is kept silent; for other numbers the flag stays as it came in.
    connect(grdStavke, &DataGrid::error, this, [](int number, bool* show, const QString&) {
        if (number == 0 && show)
            *show = false;
    });
}

void frmKasa::napraviMeni()
{
    auto* rac = meni->addMenu(QStringLiteral("&Račun"));
    rac->setObjectName(QStringLiteral("mnuRac"));
    struct S { int i; const char* naslov; QKeySequence precica; };
    // The number of an entry is both its slot in mnuRac and the case that mnuRac_Click runs, and
    // 2, 4 and 7 belong to the separators. Each remaining slot from 0 to 9 needs an entry here,
    // because the search result below is used without a test for "not found".
    const S stavke[] = {{0, "&1. Štampa računa", QKeySequence(Qt::CTRL | Qt::Key_P)},
                        {1, "&2. Storno računa", {}},
                        {3, "&3. Naplata bez štampe", QKeySequence(Qt::CTRL | Qt::Key_N)},
                        {5, "&4. Fakture i profakturu", {}},
                        {6, "&5. Kompletan promet", {}},
                        {8, "Štampa računa", QKeySequence(Qt::Key_F8)},
                        {9, "Slanje računa na e-mail kao PDF", {}}};
    for (int i = 0; i < 10; ++i) {
        if (i == 2 || i == 4 || i == 7) {
            mnuRac[i] = rac->addSeparator();
            continue;
        }
        const S* s = std::find_if(std::begin(stavke), std::end(stavke), [i](const S& x) { return x.i == i; });
        mnuRac[i] = rac->addAction(QString::fromUtf8(s->naslov));
        mnuRac[i]->setObjectName(QStringLiteral("mnuRac_%1").arg(i));
        mnuRac[i]->setShortcut(s->precica);
        connect(mnuRac[i], &QAction::triggered, this, [this, i] { mnuRac_Click(i); });
    }
    mnuRac[5]->setCheckable(true);
    mnuRac[6]->setCheckable(true);

    auto* sif = meni->addMenu(QString::fromUtf8("Šifarnici"));
    sif->setObjectName(QStringLiteral("mnuSif"));
    // The same scheme as above: the number is the slot in mnuSif and the value mnuSif_Click tests,
    // with 2 as the separator.
    const S sifre[] = {{0, "&1. Artikli", QKeySequence(Qt::Key_F3)},
                       {1, "&2. Kupci", QKeySequence(Qt::Key_F4)},
                       {3, "&3. Unos novog kupca", {}}};
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            mnuSif[i] = sif->addSeparator();
            continue;
        }
        const S* s = std::find_if(std::begin(sifre), std::end(sifre), [i](const S& x) { return x.i == i; });
        mnuSif[i] = sif->addAction(QString::fromUtf8(s->naslov));
        mnuSif[i]->setObjectName(QStringLiteral("mnuSif_%1").arg(i));
        mnuSif[i]->setShortcut(s->precica);
        connect(mnuSif[i], &QAction::triggered, this, [this, i] { mnuSif_Click(i); });
    }
    mnuDostav0 = meni->addMenu(QStringLiteral("Napravi kalkulaciju"));
    mnuDostav0->setObjectName(QStringLiteral("mnuDostav0"));
    mnuDostav = mnuDostav0->addAction(QStringLiteral("Napravi kalkulaciju na osnovu dostavnice"));
    mnuDostav->setObjectName(QStringLiteral("mnuDostav"));
    connect(mnuDostav, &QAction::triggered, this, &frmKasa::mnuDostav_Click);
    // rs0_MoveComplete shows this menu again when the current document is a delivery note.
    mnuDostav0->menuAction()->setVisible(false);
    // The shortcuts work wherever the focus is in the window.
    for (QAction* a : findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) {
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
}

void frmKasa::rasporediStavke()
{
    // Clearing first lets the layout be built anew. It reads m_pod, so procitajPodesavanja has to
    // run before it.
    grdStavke->clearColumns();
    struct K { const char* naslov; const char* polje; int sirina; };
    // Columns are addressed by position throughout the class, so a new one must not shift the
    // others: 0 is the article, 1 the name, 3 the quantity, 5 the price, 6 the amount. Form_Resize
    // also expects at least fifteen. The widths are in its unit, fifteen to a pixel, so 1200 is 80
    // pixels; the last column has no field behind it.
    const K kolone[15] = {{"Artikal", "Artikal", 950},   {"Naziv Artikla", "Naziv", 2400}, {"JM", "Jm", 500},
                          {"Kolicina", "Kolicina", 1000}, {"Rabat", "Rabat", 700},         {"Cena", "Cena", 1100},
                          {"Iznos", "Iznos", 1200},       {"Stopa", "Stopa", 0},           {"Broj", "Broj", 0},
                          {"S", "OKup", 300},             {"RedBroj", "RedBroj", 0},       {"Sifra", "Sifra", 0},
                          {"Operater", "Operater", 0},    {"Tarifa", "Tarifa", 0},               {"NabCena", "", 0}};
    for (const K& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
    }
    grdStavke->column(5)->setCaption(QStringLiteral("Cijena"));
    const QString kol = app::opcije().FormatKolicina.isEmpty() ? QStringLiteral("#,##0.00") : app::opcije().FormatKolicina;
    grdStavke->column(3)->setNumberFormat(kol);
    grdStavke->column(4)->setNumberFormat(QStringLiteral("0.00"));
    grdStavke->column(5)->setNumberFormat(QStringLiteral("#,##0.00"));
    grdStavke->column(6)->setNumberFormat(QStringLiteral("#,##0.00"));
    grdStavke->column(9)->setCheckBox(true);
    // The base state, which the two settings below then alter, so this loop has to run before
    // them: zabranaCena closes the price column 5 as well, and unosNaziva opens name and unit,
    // columns 1 and 2, again.
    for (int i : {1, 2, 6, 7, 8, 10, 11, 12, 13, 14}) {
        grdStavke->column(i)->setLocked(true);
        grdStavke->column(i)->setAllowFocus(false);
    }
    for (int i : {7, 8, 10, 11, 12, 13, 14})
        grdStavke->column(i)->setVisible(false);
    if (m_pod.zabranaCena)
        for (int i : {5, 6}) {
            grdStavke->column(i)->setLocked(true);
            grdStavke->column(i)->setAllowFocus(false);
        }
    if (m_pod.unosNaziva)
        for (int i : {1, 2}) {
            grdStavke->column(i)->setLocked(false);
            grdStavke->column(i)->setAllowFocus(true);
        }
    grdStavke->setColumnFooters(true);
    grdStavke->setMultiSelect(1);
    // Until the navigator opens the lines nothing in the grid can be changed; posleAkcije then
    // gives the permissions that fit the user and the document.
    zakljucajStavke(false, false, false);

    grid->clearColumns();
    // The list is for reading and choosing. Its positions 1, 2 and 7 get date and amount formats
    // below, so they have to match this order.
    const K lista[14] = {{"Dokument", "Dokument", 1200}, {"Datum", "Datum", 900},       {"Iznos", "Iznos", 1200},
                         {"Objekat", "Objekat", 700},    {"Kasa", "Kasa", 600},         {"Kupac", "Partner", 800},
                         {"Naziv Kupca", "NazivFirme", 2500}, {"Valuta", "Valuta", 700}, {"Placanje", "Placanje", 700},
                         {"Placeno", "Placeno", 700},    {"Knjizeno", "Knjizeno", 700}, {"Broj", "Broj", 700},
                         {"Protokol", "Protokol", 800},  {"Promena", "Promena", 700}};
    for (const K& k : lista) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
    }
    grid->column(1)->setNumberFormat(QStringLiteral("dd.MM.yy"));
    grid->column(2)->setNumberFormat(QStringLiteral("#,##0.00"));
    grid->column(7)->setNumberFormat(QStringLiteral("dd.MM"));
    // The post button takes the rows selected here as one run.
    grid->setMultiSelect(1);
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
}

// Only sets the grid's three switches, in the order adding, changing, deleting. Whether they may
// be on is decided by posleAkcije, where a closed day, the ledger and the mark of a sent receipt
// are weighed.
void frmKasa::zakljucajStavke(bool dodavanje, bool izmena, bool brisanje)
{
    grdStavke->setAllowAddNew(dodavanje);
    grdStavke->setAllowUpdate(izmena);
    grdStavke->setAllowDelete(brisanje);
}

// ---- opening -------------------------------------------------------------------------------------

bool frmKasa::Prikaz(int tip)
{
    // Settings come first: the column layout, the line query and the stock check box all depend on
    // them.
    m_pod = kasa::procitajPodesavanja();
    chkStanje->setChecked(m_pod.prikazStanja);
    m_pos = app::opcije().PosInstaliran;
    fraKasa->setVisible(m_pos);
    for (QPushButton* b : {comFblok, cmdFioka, cmdDepozit}) {
        b->setVisible(m_pos);
        b->setEnabled(m_pos);
    }
    // 0 means that the caller asks for no particular type and gets the retail receipt.
    m_vrsta = tip != 0 ? tip : kasa::kRacunMP;
    // The customer and article objects are shared by the program, so they are created only if no
    // other window has done it yet.
    if (!master::cPartner())
        master::napraviCPartner();
    if (!master::cArtikal())
        master::napraviCArtikal();
    MojModul::PostaviFontForme(this);
    rasporediStavke();
    // A failed or declined opening makes the window remove itself. deleteLater waits for the event
    // loop, so the object still exists when false reaches the caller.
    if (!OtvoriTabele()) {
        m_otvoren = false;
        Navigator->setRecordset(nullptr);
        deleteLater();
        return false;
    }
    if (m_import) {
        cmdSpecifikacijaOtpremnica->setText(QStringLiteral("Import"));
        cmdSpecifikacijaOtpremnica->show();
        cmdSpecifikacijaOtpremnica->setEnabled(true);
    }
    // The line grid keeps the font this workstation chose for it (F11).
    MojModulGrid::PostaviFontKontrole(grdStavke, false);
    // This changes the program's shared setting, not a copy held by the window. Any value but 0
    // also keeps otvoriStavke from putting the article mask on column 0.
    if (m_pod.unosNaziva)
        app::konfiguracija().ArtikalBarkodSifra = 2;
    m_lokacija = app::konfiguracija().PodrazumevaniObjekat;
    // From here on closeEvent may ask about an unfinished document and store the check box; a
    // window that failed to open does neither.
    m_otvoren = true;
    // The signal comes only if the index really changes, so the page is also set up by a direct
    // call. Running tbsOpcije_Click twice for the details page gives the same result as once.
    tbsOpcije->setCurrentIndex(1);
    tbsOpcije_Click(1);
    for (QLineEdit* d : mskDatum)
        d->setReadOnly(Navigator->formMode() != RecordNavigator::EntryMode);
    app::prikaziFormu(this);
    showMaximized();
    // An existing document is browsed from the navigator; in any other mode typing starts at the
    // document type.
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        Navigator->setFocus();
    else
        cboPromena->setFocus();
    return true;
}

bool frmKasa::otvoriZaglavlja(const QString& uslov)
{
    // Everything that points at the old rs0 or its model lets go before they are replaced: the
    // shared table tool, the list grid and the navigator. The navigator is bound again in
    // rs0_FetchComplete, once the rows are there.
    pustiAlat();
    if (grid)
        grid->setModel(nullptr);
    Navigator->setRecordset(nullptr);
    m_model0.reset();
    // A move put off during the old stream concerns rows that are being dropped.
    m_odlozenPomeraj = false;
    // Counted first: once the list streams, PostgreSQL takes no other
    // statement on this connection until it has arrived.
    m_brojZaglavlja = con->scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0") + uslov).toLongLong();
    rs0 = std::make_unique<ado::Recordset>();
    rs0->setUpdateResync(15);
    // True means only that the reading has begun. The rows arrive later, and what needs the whole
    // list belongs in rs0_FetchComplete. The condition passed in is a complete WHERE clause with
    // its leading space, or empty text for no filter.
    if (!rs0->openAsync(kasa::upitZaglavlja(uslov), *con, ado::LockType::Optimistic))
        return false;
    // Kept only after a successful start; KnjiziDokument opens the list again with the same filter
    // after a posting.
    m_uslov = uslov;
    rs0->setUniqueTable(QStringLiteral("Izlaz0"));
    rs0->setResyncCommand(kasa::resyncZaglavlja(uslov));
    // The connections end with the recordset they come from, so each newly made rs0 has to be
    // connected again.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    connect(rs0.get(), &ado::Recordset::fetchComplete, this, [this] { rs0_FetchComplete(); });
    // The model is made even when the details are in front, so that tbsOpcije_Click can hand it to
    // the grid when the list is shown.
    m_model0 = std::make_unique<ado::RecordsetModel>(rs0.get());
    if (tbsOpcije->currentIndex() == 0)
        grid->setModel(m_model0.get());
    return true;
}

bool frmKasa::OtvoriTabele()
{
    con = std::make_unique<ado::Connection>();
    // Reports the first error's state as a number when it is one: "08001" becomes 8001, while
    // "HY000" is no number and becomes 0. It returns false, so a caller can report and leave in
    // one statement.
    auto neuspeh = [this](const QString& tekst) {
        const QString state = con->errors().isEmpty() ? QString() : con->errors().first().sqlState;
        MojModul::PrikaziPoruku(kasa::porukaOtvaranja(tekst, state.toInt()), MsgCritical, windowTitle());
        return false;
    };
    if (db::runState().KonekcijaBaze.isEmpty() || !con->open(db::runState().KonekcijaBaze))
        return neuspeh(con->lastErrorText());
    const QDateTime sada = QDateTime::currentDateTime();
    // The program's shared rates start as today's; rs0_MoveComplete replaces them with those valid
    // on the date of the document shown.
    app::opcije().Stopa = Module1::DajStopuPdv(QStringLiteral("P1"), sada);
    app::opcije().Stopa2 = Module1::DajStopuPdv(QStringLiteral("P2"), sada);
    app::opcije().Stopa3 = Module1::DajStopuPdv(QStringLiteral("P5"), sada);

    cboPromena->clear();
    // Stays -1 when the default type is not among those read, and the combo box then shows no
    // selection.
    m_indeksPodrazumevane = -1;
    QSqlQuery q;
    // Both bounds are excluded, so the types offered are 201 to 219, the highest first.
    if (con->select(q, QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena > 200 AND "
                                      "Promena < 220 ORDER BY Promena DESC")))
        while (q.next()) {
            cboPromena->addItem(q.value(1).toString(), q.value(0).toInt());
            if (q.value(0).toInt() == m_pod.defPromena)
                m_indeksPodrazumevane = cboPromena->count() - 1;
        }
    cboPromena->setCurrentIndex(m_indeksPodrazumevane);
    cboPlacanje->clear();
    QSqlQuery p;
    if (con->select(p, QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje ORDER BY Placanje")))
        while (p.next())
            cboPlacanje->addItem(p.value(1).toString(), p.value(0).toInt());
    cboPlacanje->setCurrentIndex(cboPlacanje->findData(1));

    // Asked before the list streams: on PostgreSQL a statement run on this
    // connection while the list arrives would cut the list short.
    m_import = con->dialect() == ado::Dialect::Postgres && postojiImportMicros(con.get());
    QString greska;
    if (!kasa::nadogradiStavke(*con, m_pod.unosNaziva, app::appState().Godina, app::opcije().Stopa,
                               app::opcije().Stopa2, &greska))
        return neuspeh(greska);
    // Comes after the lookups, the import check and the upgrade of the lines, each of which runs
    // its own statements on this connection and must be done before the list streams.
    if (!otvoriZaglavlja(m_uslov))
        return neuspeh(con->lastErrorText());

    // A superuser gets all three rights without any lookup; for others each right is asked for
    // separately.
    if (app::prava().PravoSuperuser) {
        m_pravoBrisanje = m_pravoIzmena = m_pravoDodavanje = true;
    } else {
        m_pravoBrisanje = app::imaPravo(kKljuc, 4);
        m_pravoIzmena = app::imaPravo(kKljuc, 3);
        m_pravoDodavanje = app::imaPravo(kKljuc, 2);
    }
    cmdUpis->setVisible(m_pravoDodavanje);
    comFblok->setVisible(m_pos && m_pravoDodavanje);
    cmdFioka->setVisible(m_pos);
    cmdDepozit->setVisible(m_pos);
    Navigator->setPermissions(m_pravoBrisanje, m_pravoDodavanje, m_pravoDodavanje);
    Navigator->setLinesButtonVisible(true);

    // Uses the count made before the list was opened, because the rows may still be on their way.
    // Answering anything but yes makes Prikaz fail, and the window is not shown.
    const bool prazna = m_brojZaglavlja == 0;
    if (prazna
        && MojModul::PrikaziPoruku(QStringLiteral("Tabela je prazna ili je ovo prvi izlaz za danas, dodavanje zapisa?"),
                                   MsgYesNo | MsgQuestion, windowTitle())
               != MsgYes)
        return false;
    return true;
}

// ---- the list and the current document --------------------------------------------------------------

bool frmKasa::naRedu() const
{
    // Covers a missing, closed or empty list as well as a position before the first or after the
    // last row, so handlers can ask at any moment.
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

// Off a row it returns an invalid QVariant in place of an error, and callers turn that into their
// own default. During entry of a new record the code mostly reads rs0 directly.
QVariant frmKasa::polje(const QString& ime) const
{
    return naRedu() ? rs0->value(ime) : QVariant();
}

// Finishes what otvoriZaglavlja began, in three steps: binds the navigator to a new recordset,
// loads the current document if its lines are missing or were put off, and goes back to the
// document named in m_vratiNa.
void frmKasa::rs0_FetchComplete()
{
    Navigator->show();
    Frame1->show();
    grdStavke->show();
    // The details page only when it is the page in front: the list read
    // again after a delete keeps the list page shown, alone.
    picOkvir[1]->setVisible(tbsOpcije->currentIndex() != 0);
    // Differs only after otvoriZaglavlja has made a new recordset; when the same one is read
    // again, the binding stays as it is.
    if (Navigator->recordset() != rs0.get()) {
        // The list has just arrived whole, so binding shows it; it is read
        // again only when its stream was cut short (fewer rows than counted).
        if (rs0->recordCount() < m_brojZaglavlja)
            rs0->requery();
        Navigator->setKeyColumn(QStringLiteral("Dokument"));
        Navigator->setRecordset(rs0.get());
        Navigator->showCurrentRow();
        if (rs0->recordCount() > 0 && Navigator->formMode() == RecordNavigator::BrowseMode)
            Navigator->setFocus();
    }
    // Read and cleared in one step, so a load that was put off is made up for once. In entry mode
    // it is dropped, since the lines are loaded after the save or the cancel.
    const bool odlozen = std::exchange(m_odlozenPomeraj, false);
    if ((!Rs1 || !Rs1->isOpen() || odlozen) && rs0->recordCount() > 0
        && Navigator->formMode() == RecordNavigator::BrowseMode) {
        if (rs0->bof() || rs0->eof())
            rs0->moveFirst();
        rs0_MoveComplete();
        Navigator->setFocus();
    }
    // Set by KnjiziDokument before it reopens the list. The search starts from the top, and if the
    // document is deleted or outside the filter the first row is shown.
    if (m_vratiNa > 0) {
        rs0->moveFirst();
        rs0->find(QStringLiteral("Broj = %1").arg(m_vratiNa));
        if (rs0->eof())
            rs0->moveFirst();
        // Cleared so that the next reading of the list, for instance after a delete, does not jump
        // back here.
        m_vratiNa = 0;
    }
}

// Brings all that hangs on the current document up to date: rates, lines, totals, type, customer,
// location, payment, dates and colour. Besides the recordset's own signal, it is called directly
// after a save, a cancel, a delete and the end of the list's reading, so it may run more than once
// for the same row.
void frmKasa::rs0_MoveComplete()
{
    if (!naRedu()) {
        lblKnjizeno->hide();
        // No receipt shown: no customer's name of the one before.
        lblKupac[2]->clear();
        if (grdStavke->view())
            grdStavke->view()->setStyleSheet(QStringLiteral("QTableView { background-color: #FFFFFF; }"));
        return;
    }
    // While a header is being entered, loading would overwrite the boxes with stored values and
    // open lines for a document not yet saved.
    if (Navigator->formMode() == RecordNavigator::EntryMode || rs0->editMode() == ado::EditMode::Add)
        return;
    // Loading the document's lines now would end the list's stream on
    // PostgreSQL; the fetch's completion loads them.
    if (rs0->isFetching() && con->dialect() == ado::Dialect::Postgres) {
        // Only a note is left here; rs0_FetchComplete reads it and calls this method again. On
        // other databases the lines are loaded even while the list arrives.
        m_odlozenPomeraj = true;
        return;
    }
    // A document without a location falls back to the workstation's own, so m_lokacija also suits
    // the next new receipt.
    m_lokacija = MojModul::NzTekst(polje(QStringLiteral("Objekat")));
    if (m_lokacija.isEmpty())
        m_lokacija = app::konfiguracija().PodrazumevaniObjekat;
    m_broj = MojModul::NzCeo(polje(QStringLiteral("Broj")), 1);
    // The article object is shared, so it is set for each document shown; otherwise it would keep
    // the location and date of the one before.
    if (master::clsArtikal* a = master::cArtikal()) {
        a->setObjekat(m_lokacija);
        a->mDod = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        a->setSifra(-1);
    }
    const QDateTime datum(MojModul::NzDatum(polje(QStringLiteral("Datum"))), QTime(0, 0));
    // Each document is worked with the rates of its own day. Without a valid date the rates of the
    // previous document stay in force.
    if (datum.isValid()) {
        app::opcije().Stopa = Module1::DajStopuPdv(QStringLiteral("P1"), datum);
        app::opcije().Stopa2 = Module1::DajStopuPdv(QStringLiteral("P2"), datum);
        app::opcije().Stopa3 = Module1::DajStopuPdv(QStringLiteral("P5"), datum);
    }
    otvoriStavke();
    PrikaziZbirove();
    // An empty type takes the configured one. If that is 0 too, the type, the combo box and the
    // delivery menu keep their previous state.
    const int vrsta = MojModul::NzCeo(polje(QStringLiteral("Promena")), m_pod.promena);
    if (vrsta != 0) {
        m_vrsta = vrsta;
        cboPromena->setCurrentIndex(cboPromena->findData(vrsta));
        // Made at the first document that needs it and kept; posleAkcije later asks it for the
        // type's stock effect.
        if (!m_promene)
            m_promene = std::make_unique<master::Promene>(con.get());
        m_promene->setPromena(vrsta);
        mnuDostav0->menuAction()->setVisible(vrsta == kasa::kDostavnica);
    }
    if (master::Partner* p = master::cPartner()) {
        p->setPartner(MojModul::NzTekst(polje(QStringLiteral("Partner"))));
        lblKupac[2]->setText(p->NazivPartnera());
    }
    if (!m_objekat)
        m_objekat = std::make_unique<master::Objekat>(con.get());
    m_objekat->setObjekat(MojModul::NzTekst(polje(QStringLiteral("Objekat"))));
    lblObj[0]->setText(m_objekat->Naziv());
    // An empty payment kind selects nothing; passed on as a number it could select an entry that
    // was not stored.
    cboPlacanje->setCurrentIndex(polje(QStringLiteral("Placanje")).isNull()
                                     ? -1
                                     : cboPlacanje->findData(MojModul::NzCeo(polje(QStringLiteral("Placanje")))));
    for (int i = 0; i < 2; ++i) {
        const QDate d = MojModul::NzDatum(polje(i == 0 ? QStringLiteral("Datum") : QStringLiteral("Valuta")));
        mskDatum[i]->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    }
    const bool knjizeno = MojModul::NzDaNe(polje(QStringLiteral("Knjizeno")));
    lblKnjizeno->setVisible(knjizeno);
    // Grey for a posted document takes precedence over the type; an unposted one is pale yellow if
    // it is a retail receipt and white otherwise.
    const QString boja = knjizeno ? QStringLiteral("#E0E0E0")
                                  : (vrsta == kasa::kRacunMP ? QStringLiteral("#FFFFC0") : QStringLiteral("#FFFFFF"));
    if (grdStavke->view())
        grdStavke->view()->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(boja));
    grdStavke->setProperty("BackColor", boja);
}

void frmKasa::otvoriStavke()
{
    // The grid lets go of the model before it is destroyed, and the model goes before the
    // recordset it points to. If the opening fails, Rs1 exists but is closed and the grid is
    // empty, which is why callers test isOpen as well as the pointer.
    grdStavke->setModel(nullptr);
    m_model1.reset();
    Rs1 = std::make_unique<ado::Recordset>();
    Rs1->setUpdateResync(15);
    if (!Rs1->open(kasa::upitStavki(m_broj, m_pod.unosNaziva), *con, ado::CursorType::Static,
                   ado::LockType::Optimistic))
        return;
    Rs1->setUniqueTable(QStringLiteral("Izlaz"));
    Rs1->setResyncCommand(kasa::resyncStavki(m_pod.unosNaziva));
    // Off a line, the footer under the name is emptied so that it does not keep the text of the
    // last article; on a line the stock is looked up only when the check box asks for it.
    connect(Rs1.get(), &ado::Recordset::moveComplete, this, [this] {
        if (!Rs1 || Rs1->bof() || Rs1->eof())
            grdStavke->column(1)->setFooterText(QString());
        else if (m_pod.prikazStanja)
            PrikaziZalihe(true);
    });
    m_model1 = std::make_unique<ado::RecordsetModel>(Rs1.get());
    grdStavke->setModel(m_model1.get());
    // The mask suits entry by article code, setting 0. The test for an empty mask makes this
    // happen once, though the method runs for each document shown.
    if (app::konfiguracija().ArtikalBarkodSifra == 0 && grdStavke->column(0)->editMask().isEmpty()
        && !app::konfiguracija().MaskaArtikal.isEmpty()) {
        grdStavke->column(0)->setEditMask(app::konfiguracija().MaskaArtikal);
        grdStavke->column(0)->setNumberFormat(QStringLiteral("Edit Mask"));
    }
}

// ---- navigator -------------------------------------------------------------------------------------

void frmKasa::preAkcije(int action)
{
    if (action == RecordNavigator::Save) {
        // The payment combo box is not bound to the navigator, so its choice is put into the
        // record here. With nothing selected, the stored value stays.
        if (naRedu() || (rs0 && rs0->editMode() == ado::EditMode::Add)) {
            if (cboPlacanje->currentIndex() >= 0)
                rs0->setValue(QStringLiteral("Placanje"), cboPlacanje->currentData());
        }
        // Set by posleAkcije when a new receipt is begun. Only such a receipt goes through
        // sacuvajZaglavlje; an existing one is merely checked below.
        if (m_brojUToku) {
            QString greska;
            switch (kasa::sacuvajZaglavlje(*rs0, true, m_lokacija, &greska)) {
            case kasa::Upis::Sacuvano:
                // The save may have given the document another number.
                m_broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")), m_broj);
                // Said when an earlier save, whose answer was lost, stood.
                if (!greska.isEmpty())
                    MojModul::PrikaziPoruku(greska, MsgInformation);
                break;
            case kasa::Upis::Greska:
                // The document stays in entry as typed: it can be saved again.
                Navigator->cancelAction();
                MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. \n") + greska, MsgOkOnly);
                break;
            case kasa::Upis::Odbijeno:
                // Refused with its reason shown: another date may be typed.
                Navigator->cancelAction();
                break;
            }
        } else if (naRedu() && !kasa::izmenaZaglavljaDozvoljena(*rs0)) {
            // Cancelling here stops the navigator's save of a changed header that may not be
            // altered.
            Navigator->cancelAction();
        }
        return;
    }
    if (action == RecordNavigator::AddNew) {
        // A new receipt is dated today: not when today's takings are posted.
        const QString objekat = m_lokacija.isEmpty() ? app::konfiguracija().PodrazumevaniObjekat : m_lokacija;
        if (!kasa::danDozvoljava(kasa::stanjeDana(*con, objekat, QDate::currentDate()), kasa::Radnja::Novi))
            Navigator->cancelAction();
        return;
    }
    // The same action opens and closes the lines, and the mode before it tells which. Only opening
    // is examined here; closing is handled in posleAkcije.
    if (action == RecordNavigator::Lines && Navigator->formMode() != RecordNavigator::LinesMode && naRedu()) {
        // Lines that could not be read when the receipt was shown (the
        // server away for a moment) are read again; still unread, the lines
        // stay closed and the user is told, for a line typed into none would
        // be lost without a word.
        if (!Rs1 || !Rs1->isOpen()) {
            otvoriStavke();
            if (!Rs1 || !Rs1->isOpen()) {
                const QString zasto = Rs1 && !Rs1->lastError().description.isEmpty() ? Rs1->lastError().description
                                                                                     : con->lastErrorText();
                MojModul::PrikaziPoruku(QStringLiteral("Stavke dokumenta nisu pročitane, pokušajte ponovo.\n") + zasto,
                                        MsgExclamation);
                Navigator->cancelAction();
                return;
            }
        }
        // The lines of a sale whose day's takings are posted are shown, never changed.
        m_danZatvoren = kasa::stanjeDokumenta(*con, m_broj);
        return;
    }
    if (action == RecordNavigator::Delete) {
        // The window deletes the document whole itself; the navigator's own
        // deletion of the header alone is never run.
        Navigator->cancelAction();
        if (!naRedu() || !Navigator->allowDelete())
            return;
        // After a successful delete the list is read again, and the document now current is loaded
        // by hand. When the deletion fails or is refused, the window stays as it was.
        if (BrisiIzRobnog()) {
            rs0->requery();
            Navigator->refresh();
            rs0_MoveComplete();
        }
    }
}

void frmKasa::posleAkcije(int action)
{
    // The list's tab while a document is entered or its lines are open would
    // show the list under them, and a click there would leave the line
    // being typed: the tabs wait for browsing, as in the other documents.
    tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
    switch (action) {
    case RecordNavigator::AddNew: {
        kasa::NoviBroj n;
        // Takes the number at the start of entry, so it is seen while the header is typed; the
        // save may still replace it.
        if (!kasa::noviDokument(*con, m_pod.defPromena, m_lokacija, n)) {
            // No number, no receipt: the window shows the receipt it showed
            // before, browsing, and says why; "Novi" again starts anew.
            const QString zasto = con->lastErrorText();
            // The reason was copied just before, because cancelling the entry can run further
            // statements on the same connection.
            Navigator->cancelEdit();
            MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\n") + zasto);
            break;
        }
        m_vrsta = m_pod.defPromena;
        cboPromena->setCurrentIndex(m_indeksPodrazumevane);
        m_broj = n.broj;
        kasa::postaviNoviDokument(*rs0, n, m_vrsta, m_lokacija);
        // The new receipt's customer, not the name of the one shown before.
        if (master::Partner* p = master::cPartner()) {
            p->setPartner(MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))));
            lblKupac[2]->setText(p->NazivPartnera());
        } else {
            lblKupac[2]->clear();
        }
        // Called by hand, as an index set from code sends no signal. It gives the record the
        // payment kind that belongs to the type.
        cboPromena_Click();
        for (int i = 0; i < 2; ++i)
            mskDatum[i]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        lblKnjizeno->hide();
        // Holds until the save or the cancel, or until the navigator reports a duplicate number,
        // and makes preAkcije treat the next save as that of a new document.
        m_brojUToku = true;
        // The lines on screen belong to the receipt shown before; a new one has none until its
        // header is saved.
        grdStavke->setModel(nullptr);
        m_model1.reset();
        Rs1.reset();
        // The totals are the new document's own, not the last one's.
        PrikaziZbirove();
        Navigator->showCurrentRow();
        break;
    }
    case RecordNavigator::Save:
        m_brojUToku = false;
        if (naRedu())
            rs0_MoveComplete();
        break;
    case RecordNavigator::Cancel:
        m_brojUToku = false;
        if (naRedu())
            rs0_MoveComplete();
        break;
    // The lines are dropped while the header is changed. Both ways out, save and cancel, load them
    // again through rs0_MoveComplete.
    case RecordNavigator::Edit:
        grdStavke->setModel(nullptr);
        m_model1.reset();
        Rs1.reset();
        break;
    case RecordNavigator::Lines: {
        const bool knjizeno = MojModul::NzDaNe(polje(QStringLiteral("Knjizeno")));
        const bool poslato = poslatoNaKasu(polje(QStringLiteral("TekstPre")));
        // The mode has already changed at this point, so any mode other than lines means that the
        // lines have just been closed.
        if (Navigator->formMode() != RecordNavigator::LinesMode) {
            app::statusText(QString());
            // Lines another workstation stored into this receipt, or changed,
            // while its lines were open here are read too: the grid and its
            // totals show the receipt as stored, as its posting takes it.
            if (Rs1 && Rs1->isOpen() && Rs1->editMode() == ado::EditMode::None
                && !db::stavkeKaoSacuvane(*con, *Rs1, QStringLiteral("Izlaz"), m_broj)) {
                otvoriStavke();
                PrikaziZbirove();
            }
            // On closing the lines, a document whose type has stock effect 1 is posted at once and
            // without a question, provided that the setting zabranaIzmena is on and it has at
            // least one line.
            if (m_promene && m_promene->Zalihe() == 1 && m_pod.zabranaIzmena && Rs1 && Rs1->recordCount() > 0)
                KnjiziDokument({m_broj}, false);
            zakljucajStavke(false, false, false);
        } else if (m_danZatvoren.zatvoren()) {
            // The lock comes before the message, so no line can be typed while the box is open.
            // The stored state is emptied as it is used, and the answer is not needed because the
            // lines are locked either way.
            zakljucajStavke(false, false, false);
            kasa::danDozvoljava(std::exchange(m_danZatvoren, {}), kasa::Radnja::Izmena);
            grdStavke->setFocus();
        } else if (app::prava().PravoSuperuser) {
            // A superuser may change posted documents too; only the mark of a sent receipt stops
            // him once the day's check has passed.
            if (poslato) {
                zakljucajStavke(false, false, false);
                MojModul::PrikaziPoruku(
                    QStringLiteral("DOKUMENT JE ZAKLJUCEN I POSLAT NA FP / NISU DOZVOLJENE NIKAKVE IZMENE!!!"),
                    MsgExclamation);
                grdStavke->setFocus();
            } else {
                zakljucajStavke(true, true, true);
            }
        } else if (knjizeno) {
            // For other users posting to stock alone does not lock a document: it is closed if its
            // posting is in the ledger or the receipt has been sent. Otherwise their own rights
            // apply.
            if (modRobno::PostojiUFinansijskom(MojModul::NzCeo(polje(QStringLiteral("Protokol"))))) {
                zakljucajStavke(false, false, false);
                app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
            } else if (poslato) {
                zakljucajStavke(false, false, false);
                app::statusText(
                    QStringLiteral("DOKUMENT JE ZAKLJUCEN I POSLAT NA FP / NISU DOZVOLJENE NIKAKVE IZMENE!!!"));
            } else {
                zakljucajStavke(m_pravoDodavanje, m_pravoIzmena, m_pravoBrisanje);
            }
        } else {
            app::statusText(QString());
            zakljucajStavke(m_pravoDodavanje, m_pravoIzmena, m_pravoBrisanje);
        }
        break;
    }
    case RecordNavigator::Print:
        StampajRacun();
        // Printing an unposted receipt leads straight to its posting, with the question the button
        // asks. An empty Knjizeno does not count as unposted, and click does nothing while the
        // button is disabled.
        if (naRedu() && !polje(QStringLiteral("Knjizeno")).isNull()
            && !MojModul::NzDaNe(polje(QStringLiteral("Knjizeno"))))
            cmdUpis->click();
        break;
    default:
        break;
    }
    postaviDugmad();
}

// Runs after each action, so the buttons follow the navigator's mode: posting, the import and the
// till commands act on a stored document and wait until entry and lines are closed.
void frmKasa::postaviDugmad()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    // The date boxes are typed as the bound boxes are: while a header is
    // entered ("Novi", "Izmena"); in the lines a typed date was dropped.
    for (QLineEdit* d : mskDatum)
        d->setReadOnly(Navigator->formMode() != RecordNavigator::EntryMode);
    cmdUpis->setEnabled(pregled);
    if (cmdSpecifikacijaOtpremnica->isVisible())
        cmdSpecifikacijaOtpremnica->setEnabled(pregled);
    // Hidden buttons, for want of the till program or of the right to add, are left as they are.
    if (comFblok->isVisible())
        for (QWidget* w : std::initializer_list<QWidget*>{comFblok, cmdFioka, cmdDepozit, fraKasa})
            w->setEnabled(pregled);
}

void frmKasa::greskaNavigatora(const QString& code, const QString& description, const QString& number,
                               const QString& cause)
{
    // 23000 is the SQL standard's state for a violated constraint and is treated here as a number
    // already taken. It may arrive in either argument, so both are compared.
    if (code == QStringLiteral("23000") || number == QStringLiteral("3022") || number == QStringLiteral("23000")) {
        m_brojUToku = false;
        ado::Connection& c = *con;
        // Looks up the next number and hands it to the table's counter, so that another attempt
        // does not start from the number just refused. A result of 0 or less leaves the counter
        // alone.
        qint32 sledeci = MojModul::DajSledeciBroj(c, QStringLiteral("Izlaz0"));
        if (sledeci > 0)
            MojModul::DajBrojacTabele(QStringLiteral("Izlaz0"), c, true, sledeci);
        MojModul::PrikaziPoruku(kasa::porukaDuplikata());
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima. ") + number + u'\n' + description + u'\n'
                                + QStringLiteral("Uzrok greske ") + cause,
                            MsgOkOnly);
}

// Acts only while a header is being entered; at other times the combo box merely shows the current
// document's type. A new type brings a new document number and may bring its own payment kind.
void frmKasa::cboPromena_Click()
{
    if (!rs0 || !rs0->isOpen() || Navigator->formMode() != RecordNavigator::EntryMode || cboPromena->currentIndex() < 0)
        return;
    m_vrsta = cboPromena->currentData().toInt();
    const bool dodaje = rs0->editMode() == ado::EditMode::Add;
    // A posted document that changes its type keeps a trace of its former number in the
    // description. originalValue is read because Dokument may already hold a new number from an
    // earlier choice, and a description typed by the user is not overwritten.
    if (!dodaje && MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")))
        && MojModul::NzTekst(rs0->value(QStringLiteral("Opis"))).isEmpty()) {
        const QVariant bivsi = rs0->field(QStringLiteral("Dokument")).originalValue();
        rs0->setValue(QStringLiteral("Opis"), QStringLiteral("Na osnovu dokumenta: ") + MojModul::NzTekst(bivsi));
    }
    // Choosing the type the record already has takes no new number. If no number can be formed,
    // the old one stays though the type has changed.
    if (MojModul::NzCeo(rs0->value(QStringLiteral("Promena"))) != m_vrsta) {
        rs0->setValue(QStringLiteral("Promena"), m_vrsta);
        bool upis = false;
        qint32 b = 0;
        const QString dok = MojModul::DajBrojDokumenta(m_vrsta, app::opcije().BrojacObjekatPrefix ? m_lokacija : QString(),
                                                       *con, upis, b, QStringLiteral("Izlaz0"), false);
        if (!dok.isEmpty()) {
            rs0->setValue(QStringLiteral("Dokument"), dok);
            txtZagl[0]->setText(dok);
        }
    }
    const int placanje = kasa::placanjeZaVrstu(m_vrsta);
    // A negative result means that the type prescribes no payment kind, and the one in the record
    // stays.
    if (placanje >= 0)
        rs0->setValue(QStringLiteral("Placanje"), placanje);
    cboPlacanje->setCurrentIndex(cboPlacanje->findData(MojModul::NzCeo(rs0->value(QStringLiteral("Placanje")), -1)));
}

// The result tells preAkcije whether the list has to be read again.
bool frmKasa::BrisiIzRobnog()
{
    return kasa::brisiDokument(*con, m_broj, cboPromena->currentText());
}

void frmKasa::NapraviKalkulaciju()
{
    if (!naRedu())
        return;
    // The wizard receives the number, customer and date as values, so closing this window
    // afterwards takes nothing away from it.
    app::otvoriFormu(QStringLiteral("frmKalkWizard.Prikaz"),
                     {3, QVariant(), MojModul::NzTekst(polje(QStringLiteral("Dokument"))),
                      MojModul::NzTekst(polje(QStringLiteral("Partner"))), polje(QStringLiteral("Datum"))});
    close();
}

// Posts the given documents, or the current one for an empty list, and then builds the list anew.
// With bPitaj false, as when the lines are closed, no confirmation is asked and a missing right is
// told in the status line; messages about the run itself still come in boxes.
void frmKasa::KnjiziDokument(const QList<qint32>& vBrojevi, bool bPitaj)
{
    if (!app::prava().PravoSuperuser && !m_pravoDodavanje) {
        const QString tekst = QStringLiteral("Nemate ovlašćenja da knjižite dokument");
        if (bPitaj)
            MojModul::PrikaziPoruku(tekst, MsgCritical);
        else
            app::statusText(tekst);
        return;
    }
    if (!Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0) {
        // Without lines there is nothing to post; the button comes back when postaviDugmad runs
        // after the next navigator action.
        cmdUpis->setEnabled(false);
        return;
    }
    if (bPitaj
        && MojModul::PrikaziPoruku(QStringLiteral("Knjiženje dokumenta"), MsgYesNo | MsgQuestion,
                                   QStringLiteral("Prodaja"))
               != MsgYes)
        return;

    const QList<qint32> brojevi = vBrojevi.isEmpty() ? QList<qint32>{m_broj} : vBrojevi;
    // The list is read anew after the run; a stream still arriving would
    // be cut by the postings on this connection anyway.
    pustiAlat();
    if (grid)
        grid->setModel(nullptr);
    // The navigator, the grids and the models are released before the run because their rows go
    // stale during it. The list comes back through otvoriZaglavlja and the lines through
    // rs0_FetchComplete, which finds no open Rs1.
    Navigator->setRecordset(nullptr);
    m_model0.reset();
    if (rs0 && rs0->isFetching())
        rs0->cancelFetch();
    grdStavke->setModel(nullptr);
    m_model1.reset();
    Rs1.reset();
    // Remembered because moving in the reopened list sets m_broj to whatever row is current.
    const qint32 tekuci = m_broj;

    const kasa::IshodKnjizenja ishod = kasa::knjiziDokumente(*con, brojevi);
    app::SerijskaObrada() = false;
    if (ishod.prekinuto)
        MojModul::PrikaziPoruku(ishod.greska, MsgOk);

    // The connection may have been lost during the run, so it is made usable before anything is
    // read. If that fails, the window stays without a list.
    if (!con->ensureOpen() && !con->open(db::runState().KonekcijaBaze)) {
        MojModul::PrikaziPoruku(kasa::porukaOtvaranja(con->lastErrorText(), 0), MsgCritical, windowTitle());
        return;
    }
    // Set before the list is opened, since the rows arrive on their own and rs0_FetchComplete then
    // looks for this number.
    m_vratiNa = tekuci;
    m_broj = tekuci;
    // Asked of the database, as the list is unbound at this point, and asked before the new stream
    // begins.
    const int vrsta = MojModul::NzCeo(con->scalar(QStringLiteral("SELECT Promena FROM Izlaz0 WHERE Broj = ?"), {tekuci}));
    if (!otvoriZaglavlja(m_uslov)) {
        MojModul::PrikaziPoruku(kasa::porukaOtvaranja(con->lastErrorText(), 0), MsgCritical, windowTitle());
        return;
    }
    if (!ishod.prekinuto)
        QApplication::beep();
    // The run's own text is shown only here; for a run that was broken off, its message came in a
    // box above.
    app::statusText(ishod.status);
    lblKnjizeno->setVisible(ishod.prikaziKnjizeno);
    // An automatic order left waiting out of balance is said in a box, as
    // an invoice's and a costing's posting say it.
    if (!ishod.neuravnotezeni.isEmpty())
        MojModul::PrikaziPoruku(ishod.neuravnotezeni.join(u'\n'), MsgOkOnly | MsgExclamation);
    // The delivery question once the list is back on the same document.
    if (vrsta == kasa::kDostavnica)
        connect(
            rs0.get(), &ado::Recordset::fetchComplete, this,
            [this] {
                // Qt calls slots in the order they were connected, so rs0_FetchComplete has
                // already returned to the document when this runs. Being single-shot, it does not
                // ask again at later readings of the list.
                if (naRedu()
                    && MojModul::PrikaziPoruku(
                           QStringLiteral("Kreiraj zaduženje za objekat u koji se dostavlja roba"), MsgYesNo)
                           == MsgYes)
                    NapraviKalkulaciju();
            },
            Qt::SingleShotConnection);
}
void frmKasa::NaplatiDokument()
{
    if (!naRedu())
        return;
    // The payment window is made at first use and kept for the following receipts.
    if (!m_naplata)
        m_naplata = std::make_unique<frmNaplata>(con.get(), this);
    PrikaziZbirove();
    // The total the window computed, not its label read back.
    const Money racun = m_zbir.ukupno.rounded(2, Rounding::HalfEven);
    const int vrsta = m_naplata->Naplata(racun);
    // 0 or less means that no payment kind came back, and nothing is written. The row is tested
    // again because the list can change while the payment window is open.
    if (vrsta <= 0 || !naRedu())
        return;
    // Paid mark, payment kind and amount go in with one update, so they are stored together or not
    // at all.
    rs0->setValue(QStringLiteral("Placeno"), 1);
    rs0->setValue(QStringLiteral("Placanje"), vrsta);
    rs0->setValue(QStringLiteral("Iznos"), QVariant::fromValue(racun));
    if (!rs0->update()) {
        const QString tekst = con->lastErrorText();
        // The error text is taken first, then the three values are withdrawn, so the row does not
        // keep a payment that was not stored.
        rs0->cancelUpdate();
        MojModul::PrikaziPoruku(QStringLiteral("Naplata nije upisana. ") + tekst, MsgCritical, windowTitle());
        return;
    }
    cboPlacanje->setCurrentIndex(cboPlacanje->findData(vrsta));
}
// The till program takes one command at a time: in its command file while
// it runs, else on its command line when it is started.  It learns the
// working database from what the program published for its companions.
void frmKasa::komandaKasi(const QString& komanda)
{
    app::publishWorkingConnection();
    if (basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")))
        MojModul::PosaljiKomanduKasi(komanda);
    else
        MojModul::PokreniKasu(komanda);
}

void frmKasa::comFblok_Click()
{
    if (!m_pos || !naRedu())
        return;
    // Only a posted receipt may go to the fiscal device, and only once: the mark in TekstPre stops
    // a second sending below.
    if (!MojModul::NzDaNe(polje(QStringLiteral("Knjizeno")))) {
        MojModul::PrikaziPoruku(QStringLiteral("Račun prvo morate proknjižiti"), MsgExclamation);
        return;
    }
    if (poslatoNaKasu(polje(QStringLiteral("TekstPre")))) {
        // No till command prints a duplicate: the answer is not acted upon.
        MojModul::PrikaziPoruku(QStringLiteral("Paragon blok je već poslat na kasu, nije moguće ponovo slanje. Hoćete "
                                               "li štampu duplikata poslednjeg računa"),
                                MsgYesNo | MsgCritical | MsgDefaultButton2, QStringLiteral("Kasa blok"));
        return;
    }
    app::publishWorkingConnection();
    // With the till's window already open the receipt is passed as a command by its number;
    // otherwise the transfer routine is handed the number itself.
    if (basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")))
        MojModul::PosaljiKomanduKasi(MojModul::KomandaIzlazKasi(m_broj));
    else
        MojModul::PrenesiIzlazNaKasu(m_broj);
}

void frmKasa::cmdFioka_Click()
{
    komandaKasi(QStringLiteral("/FIOKA"));
}

void frmKasa::cmdDepozit_Click()
{
    komandaKasi(QStringLiteral("/DEPOZIT"));
}

void frmKasa::ImportIzMicrosa()
{
    // Works on the program's shared connection, not on the window's own con. The routine is looked
    // for there again, because m_import was found out on the other connection when the window
    // opened.
    if (!postojiImportMicros(db::runState().conBaza)) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji procedura za uvoz prodaje iz externe kase 'ImportMicros'"),
                                MsgInformation, QStringLiteral("Upozorenje"));
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Import podataka iz externe kase (Micros)"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Import prodaje"))
        != MsgYes)
        return;
    if (!MojModul::OtvoriRadnuBazu())
        return;
    // Taken only after OtvoriRadnuBazu has succeeded, since before that the working connection
    // need not be open.
    ado::Connection* c = db::runState().conBaza;
    ado::Command cmd(c, QStringLiteral("dbo.ImportMicros"), ado::CommandType::StoredProcedure);
    // An import of a long period runs for long: no time limit.
    cmd.setCommandTimeout(0);
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("ImportIzMicrosa"), 0, c->lastErrorText(), true, true, c);
        // The connection is shared, so an error already reported must not remain for the next user
        // of it.
        c->clearErrors();
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Završen import prodaje iz externe kase (Micros)"), MsgInformation,
                            QStringLiteral("VrkPro"));
}

// ---- menus, tabs, dates --------------------------------------------------------------------------------

void frmKasa::mnuRac_Click(int index)
{
    switch (index) {
    case 0:
        // Goes straight to the step after the navigator's print action, so printing from the menu
        // or by its shortcut also leads on to posting an unposted receipt.
        posleAkcije(RecordNavigator::Print);
        break;
    case 1:
        cmdUpis->click();
        break;
    case 3:
        NaplatiDokument();
        break;
    case 5: {
        mnuRac[6]->setChecked(false);
        mnuRac[6]->setText(QStringLiteral("&5. Kompletan promet"));
        mnuRac[5]->setChecked(!mnuRac[5]->isChecked());
        otvoriZaglavlja(QStringLiteral(" Where Promena  <> %1 ").arg(m_pod.promena));
        break;
    }
    case 6: {
        mnuRac[5]->setChecked(false);
        // With no lines open, rs0_FetchComplete loads those of the current document in the new
        // list; otherwise the lines of the old one would stay on screen.
        grdStavke->setModel(nullptr);
        m_model1.reset();
        Rs1.reset();
        const bool saKvacicom = mnuRac[6]->isChecked();
        mnuRac[6]->setText(saKvacicom ? QStringLiteral("&5. Kompletan promet") : QStringLiteral("&5. Nezaključeni dokumenti"));
        otvoriZaglavlja(saKvacicom ? QStringLiteral(" Where Ok = 0 ") : QStringLiteral(" Where 1 = 1 "));
        mnuRac[6]->setChecked(!saKvacicom);
        break;
    }
    case 8:
        StampajParagon();
        break;
    case 9:
        MojModul::PosaljiDokument(MojModul::NzTekst(polje(QStringLiteral("Dokument"))), QStringLiteral("MP"));
        break;
    default:
        break;
    }
}

void frmKasa::mnuSif_Click(int index)
{
    if (index == 0) {
        Module1::PrikaziStanjeArtikla();
    } else if (index == 1) {
        if (master::Partner* p = master::cPartner())
            p->Trazi(QString());
    } else if (index == 3) {
        if (master::Partner* p = master::cPartner())
            p->Prikaz(QString());
    }
}

void frmKasa::mnuDostav_Click()
{
    // The menu can still be showing from an earlier document, so the type is checked again and the
    // menu hidden if it no longer fits.
    if (naRedu() && MojModul::NzCeo(polje(QStringLiteral("Promena"))) == kasa::kDostavnica)
        NapraviKalkulaciju();
    else
        mnuDostav0->menuAction()->setVisible(false);
}

void frmKasa::tbsOpcije_Click(int index)
{
    // The page left behind is disabled as well as hidden, so neither the focus nor a key can reach
    // its controls.
    picOkvir[index == 0 ? 1 : 0]->hide();
    picOkvir[index == 0 ? 1 : 0]->setEnabled(false);
    picOkvir[index]->show();
    picOkvir[index]->setEnabled(true);
    // A reference to the program's one slot for the table tool: assigning to it replaces the tool
    // the main window works with.
    auto& alat = MojModulGrid::cGrid();
    if (index == 0) {
        if (m_model0)
            grid->setModel(m_model0.get());
        grid->show();
        // The main window's table tools work on the list while it is shown.
        alat = GridAlat::napravi();
        if (alat) {
            // The tool works on this window's rs0 and grid, so pustiAlat has to run before either
            // of them goes.
            alat->setRsGrid(rs0.get());
            alat->setGrdTabela(grid);
        }
        fSvega->hide();
    } else {
        // While hidden, the list is detached from the model so that it does not follow each move.
        // m_model0 itself stays for the next time the list is shown.
        grid->setModel(nullptr);
        pustiAlat();
        fSvega->show();
    }
}

void frmKasa::pustiAlat()
{
    // The slot may hold a tool made for another window, so it is emptied only if the tool refers
    // to this grid or this rs0.
    auto& alat = MojModulGrid::cGrid();
    if (alat && (alat->grdTabela() == grid || (rs0 && alat->rsGrid() == rs0.get())))
        alat.reset();
}

bool frmKasa::mskDatum_Validate(int index)
{
    const QString tekst = mskDatum[index]->text().trimmed();
    // An empty box, or no record to write to, passes as valid and changes nothing.
    if (tekst.isEmpty() || !rs0 || !rs0->isOpen() || (!naRedu() && rs0->editMode() != ado::EditMode::Add))
        return true;
    // A day and month alone take the computer's year.
    const QDate d = MojModul::ProcitajUnetiDatum(tekst).value_or(QDate());
    if (!d.isValid()) {
        app::statusText(QStringLiteral("Neispravan format datuma. Kucajte datum sa znakom . ili / izmedju dana i meseca "
                                       "npr. 15/7 za petnaesti jul."));
        return false;
    }
    // Godina is text, so the year is compared as text. If the business year is "2023" and the
    // computer says 2024, "15/7" is read as 15 July 2024 and refused; the year has to be typed.
    // False makes eventFilter put the focus back into the box.
    if (QString::number(d.year()) != app::appState().Godina) {
        QApplication::beep();
        app::statusText(QStringLiteral("DATUM NIJE U TEKUĆOJ GODINI!!!"));
        return false;
    }
    if (index == 0) {
        // A sale is not dated on a day whose takings are posted.
        QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))).trimmed();
        if (objekat.isEmpty())
            objekat = m_lokacija;
        const QDate bio = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        // An unchanged date is not checked, so leaving the box of a document from a closed day
        // raises no message. The check differs for a new document and for a change to an existing
        // one.
        if (d != bio
            && !kasa::danDozvoljava(kasa::stanjeDana(*con, objekat, d),
                                    rs0->editMode() == ado::EditMode::Add ? kasa::Radnja::Novi : kasa::Radnja::Izmena))
            return false;
    }
    // This is the only way the typed date reaches the record, since the navigator has no binding
    // for these boxes.
    rs0->setValue(index == 0 ? QStringLiteral("Datum") : QStringLiteral("Valuta"), d);
    return true;
}

// ---- header boxes -------------------------------------------------------------------------------------

bool frmKasa::txtZagl_Validate(int index)
{
    if (index == 3) {
        master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
        if (p)
            p->setPartner(txtZagl[3]->text());
        // A name found is the proof that the customer exists. The box and the record then take the
        // code as the customer object gives it, which may differ from what was typed.
        if (p && !p->NazivPartnera().isEmpty()) {
            txtZagl[3]->setText(p->partner());
            if (rs0 && (naRedu() || rs0->editMode() == ado::EditMode::Add))
                rs0->setValue(QStringLiteral("Partner"), p->partner());
            lblKupac[2]->setText(p->NazivPartnera());
            return true;
        }
        lblKupac[2]->setText(QStringLiteral("F4 za trazenje"));
        app::statusText(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        return false;
    }
    if (index == 2) {
        if (!m_objekat)
            m_objekat = std::make_unique<master::Objekat>(con.get());
        m_objekat->setObjekat(txtZagl[2]->text());
        lblObj[0]->setText(m_objekat->ObjekatOk ? m_objekat->Naziv() : QStringLiteral("?"));
        // A location must exist and be of type 3, a retail one, to be accepted. The text reaches
        // the record through the navigator's binding, so nothing is written here.
        if (!m_objekat->ObjekatOk || m_objekat->Tip() != 3) {
            app::statusText(QStringLiteral("OVO NIJE MALOPRODAJNI OBJEKAT!!!"));
            QApplication::beep();
            return false;
        }
        return true;
    }
    return true;
}

// ---- keys, layout, closing --------------------------------------------------------------------------------

bool frmKasa::eventFilter(QObject* watched, QEvent* event)
{
    // Stands in front of the controls: it selects a box's text on entry, validates on leaving, and
    // turns keys into window commands. Returning true ends the event here, so the control itself
    // does not see it.
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && e != txtArtikal)
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && !m_uProveri) {
        bool ok = true;
        QWidget* w = qobject_cast<QWidget*>(watched);
        // A check can open a message box, which moves the focus and sends another FocusOut. The
        // flag keeps that one from starting a second check inside the first.
        m_uProveri = true;
        if (watched == txtArtikal)
            ok = txtArtikal_Validate();
        else if (watched == txtZagl[2] || watched == txtZagl[3])
            ok = Navigator->formMode() != RecordNavigator::EntryMode || txtZagl_Validate(watched == txtZagl[2] ? 2 : 3);
        else if (watched == mskDatum[0] || watched == mskDatum[1])
            ok = mskDatum_Validate(watched == mskDatum[0] ? 0 : 1);
        m_uProveri = false;
        // The focus goes back only after the current change has finished, as setting it now would
        // be undone by the change still under way. The timer is tied to the widget and is dropped
        // with it.
        if (!ok && w)
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
    } else if (event->type() == QEvent::ShortcutOverride) {
        // In the lines grid F3 opens the entry box, not the menu's stock browser.
        auto* k = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver F3 as an ordinary key press in place of the menu
        // shortcut; the KeyPress branch below then opens the entry box.
        if (k->key() == Qt::Key_F3
            && (watched == grdStavke || grdStavke->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Shift+F on the navigator switches moving between records off and on.
        if (watched == Navigator && k->key() == Qt::Key_F && k->modifiers() == Qt::ShiftModifier) {
            Navigator->setAllowMove(!Navigator->allowMove());
            return true;
        }
        // Page Down or the plus of the numeric keypad leaves the header for the navigator, so a
        // plus from the main keyboard can still be typed into the text.
        for (int i : {0, 2, 3, 5})
            if (watched == txtZagl[i]
                && (k->key() == Qt::Key_PageDown || (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)))) {
                Navigator->setFocus();
                return true;
            }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The grid and the cell editors inside it are left out, because EnterKaoTabUGridu
            // moves from cell to cell there.
            if (watched != grdStavke && !grdStavke->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                focusNextChild();
                return true;
            }
        }
        // Leaves one level at a time: from the article box back to the grid, from the other
        // controls to the navigator. Within the grid Escape is left to the grid, which needs it
        // for the open cell.
        if (k->key() == Qt::Key_Escape) {
            if (watched == txtArtikal) {
                Module1::SakrijUnosArtikla(this);
                grdStavke->setFocus();
                return true;
            }
            if (watched != grdStavke && !grdStavke->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                Navigator->setFocus();
                return true;
            }
        }
        // Text boxes are excepted so that a plus can be typed in them.
        if (k->key() == Qt::Key_Plus && Navigator->formMode() == RecordNavigator::BrowseMode && watched != txtArtikal
            && !qobject_cast<QLineEdit*>(watched)) {
            Navigator->doAction(RecordNavigator::AddNew);
            return true;
        }
        if (k->key() == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode) {
            Navigator->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F3 && (watched == grdStavke || grdStavke->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
            // A box already open is not opened anew, so what has been typed in it stays; it only
            // gets the focus.
            if (!(txtArtikal->isVisible() && txtArtikal->isEnabled()))
                Module1::PrikaziUnosArtikla(this, 0, false);
            txtArtikal->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the keys that reach the window itself without having been used by a control, and gives
// plus and Page Down the same meaning as eventFilter does.
void frmKasa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus && Navigator->formMode() == RecordNavigator::BrowseMode) {
        Navigator->doAction(RecordNavigator::AddNew);
        return;
    }
    if (event->key() == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode) {
        Navigator->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Gives the name column the width left over by the other visible ones. With the widths set at
// layout, these take 5750: a grid of 1000 pixels gives 15000 - 600 - 5750 = 8650, while one of 400
// pixels gives -350 and the name gets its minimum of 2400.
void frmKasa::Form_Resize()
{
    // Resizing can happen before rasporediStavke has added the fifteen columns.
    if (isMinimized() || !grdStavke || grdStavke->columnCount() < 15)
        return;
    const int twip = 15;
    int ostalo = grdStavke->width() * twip - 600;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 1 && grdStavke->column(i)->isVisible())
            ostalo -= grdStavke->column(i)->width();
    grdStavke->column(1)->setWidth(std::max(2400, ostalo));
    // With prices locked only the second total remains visible.
    if (m_pod.zabranaCena)
        lblZbir->hide();
    lblZbir1->show();
}

void frmKasa::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmKasa::closeEvent(QCloseEvent* event)
{
    app::statusText(QString());
    // The question is asked only in an opened window with entry or lines unfinished, and not when
    // the program itself is closing its windows. "No" is the default button, and any answer but
    // yes keeps the window open.
    if (m_otvoren && Navigator->formMode() != RecordNavigator::BrowseMode && !MojModul::ZatvaranjeIzPrograma()) {
        QApplication::beep();
        if (MojModul::PrikaziPoruku(
                QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"),
                MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            != MsgYes) {
            event->ignore();
            Navigator->setFocus();
            return;
        }
    }
    // The check box is stored for the next opening; a window that was not fully opened leaves the
    // setting alone.
    if (m_otvoren)
        kasa::upisiPrikazStanja(chkStanje->isChecked());
    // A second close event for the same window then neither asks nor stores anything.
    m_otvoren = false;
    // The same order as in the destructor, done already here because the deletion follows later
    // from the event loop. Model pointers are cleared before the models die, and the models go
    // before their recordsets.
    pustiAlat();
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    m_model1.reset();
    m_model0.reset();
    Rs1.reset();
    rs0.reset();
    // Closed but not destroyed: the type, location and payment helpers were given its address and
    // still exist at this point.
    if (con)
        con->close();
    QWidget::closeEvent(event);
}

} // namespace vrk::retail
