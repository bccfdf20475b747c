// The sales analysis window: its controls, the opening, the small handlers
// and the layout.  The lists and the catalogue are in frmProdajaListe.cpp,
// the run and the grid's layout in frmProdajaUpit.cpp, the prints in
// frmProdajaStampa.cpp.
#include "retail/sales/frmProdaja.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "retail/sales/PoljeDatuma.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

// Row i is the tab at index i, and Ulaz passes the tab on as index + 1, so the order of rows fixes
// the numbers 1 to 10. The ampersand makes the digit an Alt shortcut: "&0." puts the tenth tab on
// Alt+0. Both columns are decoded as Latin-1, so they must stay plain ASCII.
const char* const kKartice[10][2] = {{"&1. Po artiklima", ""},
                                     {"&2. Po grupama", ""},
                                     {"&3. Po kategorijama", ""},
                                     {"&4. Po kupcima", ""},
                                     {"&5. Po dobavljacima", ""},
                                     {"&6. Po putnicima", ""},
                                     {"&7. Po mjestima", ""},
                                     {"&8. Po Objektima", "Rekapitulacija po objektima"},
                                     {"&9. Izlazi iz VP", "Po magacinima VP - samo za kartice"},
                                     {"&0. Izlazi iz VP po danima", "Po objektima VP i danima - samo za kartice"}};

// The row number is the source number that optTip_Click stores in iIzvor and Ulaz hands over. It
// is not the order on screen, so rows cannot be moved just to rearrange the buttons. The tips are
// decoded as UTF-8 because the last one has a letter outside ASCII.
const char* const kIzvori[5][2] = {{"Kasa", "Prodaja se uzima iz paragon blokova (kasa)"},
                                   {"Fakture", "Prodaja se uzima iz faktura"},
                                   {"Kartice", "Prodaja se uzima iz kartica artikala"},
                                   {"POS", "Prodaja se uzima iz POS kase"},
                                   {"Usluge", "Prodaja se uzima iz faktura za usluge/knjižnih odobrenja"}};

// The panel's height when opened out, twips.
constexpr int kVisinaPanela = 2715;

} // namespace

// Only builds the controls and touches no data. Form_Load must follow to fill the lists, and its
// result tells whether there was a connection to fill them from.
frmProdaja::frmProdaja(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProdaja"));
    setWindowTitle(QStringLiteral("Pregled prodaje"));
    // Closing also deletes the window, so it has to be created with new, and a pointer kept by the
    // opener is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

// Covers a window destroyed without being closed, for instance together with its parent. The child
// widgets are still alive here, because Qt deletes them later in the base destructor, so oslobodi
// can still use grid.
frmProdaja::~frmProdaja()
{
    oslobodi();
}

// Runs twice on an ordinary close: first from closeEvent, then from the destructor that
// WA_DeleteOnClose brings about. Each step must therefore tolerate having been done already. The
// order goes from user to used: grid tool, grid, model, recordsets, connection. The tool is
// dropped only if it points at this window's grid, so one working on another window's grid stays.
void frmProdaja::oslobodi()
{
    // The shared grid tool must not outlive the grid and result it acts on.
    if (auto& alat = MojModulGrid::cGrid(); alat && grid && alat->grdTabela() == grid)
        alat.reset();
    // The view lets go of the model before the model is destroyed, and the model goes before the
    // recordset is closed.
    if (grid)
        grid->setModel(nullptr);
    m_model.reset();
    MojModul::ZatvoriRecordset(m_rs0);
    MojModul::ZatvoriRecordset(rsDobavljaci);
    MojModul::ZatvoriKonekciju(conPregled);
}

// Creates all widgets first and connects most signals at the end, so that filling the controls
// here starts no handler. The object names matter beyond looks: cmdExtra_Click finds the lower
// panel by its name.
void frmProdaja::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* panel = new QVBoxLayout(Picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* gornji = new QGridLayout;
    auto* donjiOkvir = new QWidget(Picture1);
    donjiOkvir->setObjectName(QStringLiteral("fraDonji"));
    // This layout is installed on donjiOkvir, so widgets added to it become children of that panel
    // even though the helpers below create them under Picture1. That is why hiding the one panel
    // hides them all.
    auto* donji = new QGridLayout(donjiOkvir);
    donji->setContentsMargins(0, 0, 0, 0);
    // Attached to the panel while still empty, so each later addWidget gives its widget a parent
    // at once. The labels depend on this, as they are created without one.
    panel->addLayout(gornji);
    panel->addWidget(donjiOkvir);

    const auto labela = [](QGridLayout* l, const char* t, int r, int c) {
        l->addWidget(new QLabel(QString::fromUtf8(t)), r, c, Qt::AlignRight);
    };
    // With partner set, the box carries a dynamic property "Tag" with the value "Partner", which
    // tells the supplier, manufacturer and customer boxes from the rest.
    const auto kutija = [this](const char* ime, bool partner = false) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(QLatin1String(ime));
        if (partner)
            e->setProperty("Tag", QStringLiteral("Partner"));
        return e;
    };
    const auto lista = [this](const char* ime, const char* savet = "") {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(QLatin1String(ime));
        c->setToolTip(QString::fromUtf8(savet));
        return c;
    };
    const auto kvacica = [this](const char* ime, const char* natpis, const char* savet = "") {
        auto* c = new QCheckBox(QString::fromUtf8(natpis), Picture1);
        c->setObjectName(QLatin1String(ime));
        c->setToolTip(QString::fromUtf8(savet));
        return c;
    };
    const auto dugme = [this](const QString& ime, const char* natpis, const char* savet = "") {
        auto* b = new QPushButton(QString::fromUtf8(natpis), Picture1);
        b->setObjectName(ime);
        b->setToolTip(QString::fromUtf8(savet));
        // With auto-default off, a focused button leaves Enter to the window's keyPressEvent, so
        // Enter means cmdOk wherever the focus is among these buttons.
        b->setAutoDefault(false);
        return b;
    };

    labela(gornji, "Objekti", 0, 0);
    Text1 = kutija("Text1");
    gornji->addWidget(Text1, 0, 1);
    labela(gornji, "Period", 0, 2);
    auto* period = new QHBoxLayout;
    odDatum = poljeDatuma(Picture1, "odDatum", "Pocetni datum perioda");
    doDatuma = poljeDatuma(Picture1, "doDatuma", "Maksimalni datum perioda");
    period->addWidget(odDatum);
    period->addWidget(doDatuma);
    gornji->addLayout(period, 0, 3, 1, 2);
    cmdExtra = dugme(QStringLiteral("cmdExtra_5"), ">");
    gornji->addWidget(cmdExtra, 0, 5);
    auto* izvori = new QHBoxLayout;
    auto* grupaIzvora = new QButtonGroup(this);
    // The buttons are created in index order and laid out afterwards in another order, so array
    // position, group id and source number all stay equal to i.
    for (int i = 0; i < 5; ++i) {
        optTip[size_t(i)] = new QRadioButton(QString::fromLatin1(kIzvori[i][0]), Picture1);
        optTip[size_t(i)]->setObjectName(QStringLiteral("optTip_%1").arg(i));
        optTip[size_t(i)]->setToolTip(QString::fromUtf8(kIzvori[i][1]));
        grupaIzvora->addButton(optTip[size_t(i)], i);
        connect(optTip[size_t(i)], &QRadioButton::clicked, this, [this, i] { optTip_Click(i); });
    }
    // Shown as Kasa, POS, Fakture, Kartice, Usluge; POS stays off.
    for (int i : {0, 3, 1, 2, 4})
        izvori->addWidget(optTip[size_t(i)]);
    optTip[IzvorPos]->setEnabled(false);
    gornji->addLayout(izvori, 0, 6, 1, 4);

    labela(gornji, "Dobavljač", 1, 0);
    txtDobavljac = kutija("txtDobavljac", true);
    gornji->addWidget(txtDobavljac, 1, 1);
    labela(gornji, "ili Proizvođač", 1, 2);
    txtProizv = kutija("txtProizv", true);
    gornji->addWidget(txtProizv, 1, 3);
    cmdOdjava[0] = dugme(QStringLiteral("cmdOdjava_0"), "Stampa &Tab.", "Štampa tabele");
    cmdOdjava[1] = dugme(QStringLiteral("cmdOdjava_1"), "&Stampa", "Štampa pregleda prodaje");
    cmdOk = dugme(QStringLiteral("cmdOk"), "&Pregled", "Prikazi pregled prodaje");
    cmdOdjava[2] = dugme(QStringLiteral("cmdOdjava_2"), "&Izlaz");
    cmdOdjava[1]->setEnabled(false);
    // Columns 6 to 9 of the second row, under the source buttons.
    int kol = 6;
    for (QPushButton* b : {cmdOdjava[0], cmdOdjava[1], cmdOk, cmdOdjava[2]})
        gornji->addWidget(b, 1, kol++);

    labela(gornji, "Kupac F4", 2, 0);
    txtKupac = kutija("txtKupac", true);
    gornji->addWidget(txtKupac, 2, 1);
    labela(gornji, "Mjesto", 2, 2);
    cmbMesto = lista("cmbMesto");
    gornji->addWidget(cmbMesto, 2, 3, 1, 2);
    cmbIzv = lista("cmbIzv");
    gornji->addWidget(cmbIzv, 2, 6, 1, 3);
    chkReload = kvacica("chkReload", "Osveži tabelu",
                        "Kod štampe ponovo učitaj podatke prema zadatim kriterijumima. Ako nije čekirano onda se štampa "
                        "ono što vidite u tabeli.");
    gornji->addWidget(chkReload, 2, 9);

    labela(gornji, "Tip kupca", 3, 0);
    txtTip = kutija("txtTip");
    gornji->addWidget(txtTip, 3, 1);
    cboTip = lista("cboTip", "Selektujte tip kupca");
    gornji->addWidget(cboTip, 3, 2, 1, 2);
    labela(gornji, "Grupa", 3, 4);
    txtKat[0] = kutija("txtKat_0");
    gornji->addWidget(txtKat[0], 3, 5);
    cboGrupa = lista("cboGrupa", "Selektujte opštu grupu artikla");
    gornji->addWidget(cboGrupa, 3, 6, 1, 3);

    labela(gornji, "Kanal", 4, 0);
    txtPKat = kutija("txtPKat");
    gornji->addWidget(txtPKat, 4, 1);
    cboPKat = lista("cboPKat", "Selektujte kanal prodaje kome pripada kupac");
    gornji->addWidget(cboPKat, 4, 2, 1, 2);
    labela(gornji, "Kategorija", 4, 4);
    txtKat[1] = kutija("txtKat_1");
    gornji->addWidget(txtKat[1], 4, 5);
    cboKat = lista("cboKat", "Selektujte kategoriju artikla");
    gornji->addWidget(cboKat, 4, 6, 1, 3);
    labela(gornji, "Plaćanje", 4, 9);
    cboPlacanje = lista("cboPlacanje");
    gornji->addWidget(cboPlacanje, 4, 10);
    // The item's data is the count before it is added, so "0 - Sve" carries 0 and "5- Promo"
    // carries 5. The data matches the digit in the text only while the entries stay in this order.
    for (const char* p : {"0 - Sve", "1- Račun", "2- Gotovina", "3- Kartica", "4- Kredit", "5- Promo"})
        cboPlacanje->addItem(QString::fromUtf8(p), cboPlacanje->count());
    // Adding the first item to an empty list selects it, so the choice is cleared again. Ulaz
    // treats -1 and 0 alike: no payment filter.
    cboPlacanje->setCurrentIndex(-1);

    labela(donji, "Bonitet", 0, 0);
    txtBon = kutija("txtBon");
    donji->addWidget(txtBon, 0, 1);
    cboBon = lista("cboBon", "Selektujte bonitet kupca");
    donji->addWidget(cboBon, 0, 2);
    labela(donji, "Prikaz", 0, 3);
    auto* grupaPrikaza = new QButtonGroup(this);
    const char* prikazi[] = {"Artikli", "Grupe", "Kategorije"};
    for (int i = 0; i < 3; ++i) {
        Opt[size_t(i)] = new QRadioButton(QString::fromLatin1(prikazi[i]), Picture1);
        Opt[size_t(i)]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        grupaPrikaza->addButton(Opt[size_t(i)], i);
        donji->addWidget(Opt[size_t(i)], 0, 4 + i);
    }
    Opt[0]->setChecked(true);
    chkProfakture = kvacica("chkProfakture", "Profakture");
    donji->addWidget(chkProfakture, 0, 7);
    labela(donji, "Komercijalista:", 1, 0);
    txtPutnik = kutija("txtPutnik");
    donji->addWidget(txtPutnik, 1, 1);
    cboPutnik = lista("cboPutnik");
    donji->addWidget(cboPutnik, 1, 2);
    chkInterni = kvacica("chkInterni", "Interni",
                         "Prikaz internih dokumenata (dostavnice iz magacina u prodavnice ili iz magacina u magacin)");
    chkZbir = kvacica("chkZbir", "Zbirno");
    chkNacin = kvacica("chkNacin", "Prikazi opisno");
    chkNabavne = kvacica("chkNabavne", "Nabavne cijene");
    kol = 3;
    for (QCheckBox* c : {chkInterni, chkZbir, chkNacin, chkNabavne})
        donji->addWidget(c, 1, kol++);
    // The code boxes beside the lists only show what the list wrote.
    for (QLineEdit* e : {txtTip, txtKat[0], txtPKat, txtKat[1], txtBon})
        e->setEnabled(false);
    glavni->addWidget(Picture1);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Adding the first tab makes it current and emits currentChanged. The signal is connected
    // further down, so building the tabs does not start a report.
    for (int i = 0; i < 10; ++i) {
        TabStrip1->addTab(QString::fromLatin1(kKartice[i][0]));
        TabStrip1->setTabToolTip(i, QString::fromLatin1(kKartice[i][1]));
    }
    glavni->addWidget(TabStrip1);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setColumnFooters(true);
    grid->hide();
    // The stretch of 1 gives the spare height to the grid, while the panel and the tabs keep their
    // own.
    glavni->addWidget(grid, 1);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(txtDobavljac, &QLineEdit::textChanged, this, [this] { txtDobavljac_Change(); });
    connect(txtPutnik, &QLineEdit::textChanged, this, [this] { txtPutnik_Change(); });
    connect(cmdExtra, &QPushButton::clicked, this, [this] { cmdExtra_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdOdjava[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOdjava_Click(i); });
    // Fires only when the tab really changes. Clicking the current tab again does not repeat the
    // run; cmdOk does.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmbIzv, &QComboBox::activated, this, [this] { PostaviIzvestaj(); });
    // The activated signal comes only from the user's choice, so filling or resetting a list in
    // code leaves the code box as it was. Ulaz reads the rating, customer type and channel from
    // these boxes, not from the lists.
    connect(cboBon, &QComboBox::activated, this, [this] {
        if (cboBon->count() > 0)
            txtBon->setText(cboBon->currentData().toString());
    });
    connect(cboTip, &QComboBox::activated, this, [this] {
        if (cboTip->count() > 0)
            txtTip->setText(cboTip->currentData().toString());
    });
    // The channel code is taken from the last two characters of the entry: a text ending in "12"
    // gives "12", one ending in " 7" gives "7". The wording of the entries must keep the code at
    // the end.
    connect(cboPKat, &QComboBox::activated, this, [this] {
        if (cboPKat->count() > 0)
            txtPKat->setText(cboPKat->currentText().right(2).trimmed());
    });
    // Here the code stands at the front, in three characters at most: "12 " is trimmed to "12".
    // Row 0 means no choice and empties the box. The blocker keeps this write from setting off
    // txtPutnik_Change, which is meant for typed text.
    connect(cboPutnik, &QComboBox::activated, this, [this](int i) {
        const QSignalBlocker b(txtPutnik);
        txtPutnik->setText(i > 0 ? cboPutnik->itemText(i).left(3).trimmed() : QString());
    });
    // This box and the next are for display only: Ulaz takes category and group from the lists'
    // own data.
    connect(cboKat, &QComboBox::activated, this, [this] { txtKat[1]->setText(cboKat->currentData().toString()); });
    connect(cboGrupa, &QComboBox::activated, this, [this] { txtKat[0]->setText(cboGrupa->currentData().toString()); });
}

// Returns false before touching anything when there is no open database connection, leaving the
// lists unfilled. Otherwise it sets the default object, fills the lists and reads what the rights
// and the database allow.
bool frmProdaja::Form_Load()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    oObjekat = std::make_unique<master::Objekat>();
    Text1->setText(app::konfiguracija().PodrazumevaniObjekat);
    Text1_Change();
    chkInterni->setChecked(app::opcije().OpcijaUstar);
    PuniGrupeIKategorije();
    OtvoriDobavljace();
    PuniIzvestaje();
    // Looked up once per window and passed on by Ulaz. Case is ignored because databases differ in
    // how they report column names.
    bPostojiRabatEx = db::catalogColumns(*con, QStringLiteral("RobnoStavke")).contains(QStringLiteral("RabatEx"),
                                                                                      Qt::CaseInsensitive);
    // Without the right the box cannot be ticked by the user, and Ulaz takes the purchase price
    // choice straight from it.
    chkNabavne->setEnabled(app::prava().PravoNabavneCene);
    Text1->selectAll();
    Text1->setFocus();
    return true;
}

// Copies the controls into a plain structure, so whoever builds the report needs no widgets. In
// the lists tested with "> 0", both no selection (-1) and the first row (0) mean no filter, and
// the field keeps its default.
UlazProdaje frmProdaja::Ulaz() const
{
    UlazProdaje u;
    u.izvor = iIzvor;
    // Tabs count from 1 here, matching the captions up to 9; the one captioned 0 is 10.
    u.tab = TabStrip1->currentIndex() + 1;
    u.prikaz = Opt[1]->isChecked() ? 1 : Opt[2]->isChecked() ? 2 : 0;
    u.zbirno = chkZbir->isChecked();
    u.opisno = chkNacin->isChecked();
    u.odDatuma = odDatum->date();
    u.doDatuma = doDatuma->date();
    u.objekti = Text1->text();
    // Type 2 stands in until an object has been created by Form_Load or by typing in Text1.
    u.tipObjekta = oObjekat ? oObjekat->Tip() : 2;
    if (cmbMesto->currentIndex() > 0)
        u.mesto = cmbMesto->currentText();
    u.tip = txtTip->text();
    u.pkat = txtPKat->text();
    u.bon = txtBon->text();
    u.putnik = txtPutnik->text();
    u.proizv = txtProizv->text();
    u.kupac = txtKupac->text();
    u.dobavljac = txtDobavljac->text();
    if (cboPlacanje->currentIndex() > 0)
        u.placanje = cboPlacanje->currentData().toInt();
    if (cboKat->currentIndex() > 0)
        u.kategorija = cboKat->currentData().toLongLong();
    if (cboGrupa->currentIndex() > 0)
        u.grupa = cboGrupa->currentData().toLongLong();
    u.profakture = chkProfakture->isChecked();
    u.interni = chkInterni->isChecked();
    // Tabs 9 and 10 read the box itself; the others the flag it sets,
    // which follows the box.
    u.nabavne = chkNabavne->isChecked();
    u.godina = app::appState().Godina;
    u.nazivFirme = app::appState().NazivFirme;
    u.rabatEx = bPostojiRabatEx;
    return u;
}

// Only the invoice and card sources accept a salesperson. For the others the box is emptied as
// well as disabled, because Ulaz reads its text whether or not it is enabled.
void frmProdaja::optTip_Click(int index)
{
    iIzvor = index;
    const bool putnik = index == IzvorFakture || index == IzvorKartice;
    if (!putnik)
        txtPutnik->clear();
    txtPutnik->setEnabled(putnik);
}

// A change of tab runs the report at once, with the filters as they stand.
void frmProdaja::TabStrip1_Click()
{
    m_tab = TabStrip1->currentIndex() + 1;
    cmdOk_Click();
}

// Called for every change of the text, so setObjekat also sees half-typed codes. An empty box
// leaves the last object in place. The object is created here if needed, since the signal is
// connected before Form_Load makes it.
void frmProdaja::Text1_Change()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    if (!oObjekat)
        oObjekat = std::make_unique<master::Objekat>();
    oObjekat->setObjekat(Text1->text());
}

// Flips bSmanjen first; everything after it follows the new value. When opened, the panel gets a
// minimum of 2715 twips, which is 181 pixels at 96 dpi; when folded, the minimum goes back to 0 so
// the layout can shrink it.
void frmProdaja::cmdExtra_Click()
{
    bSmanjen = !bSmanjen;
    findChild<QWidget*>(QStringLiteral("fraDonji"))->setVisible(!bSmanjen);
    cmdExtra->setText(bSmanjen ? QStringLiteral(">") : QStringLiteral("<"));
    if (!bSmanjen)
        Picture1->setMinimumHeight(twipsToPixelsY(kVisinaPanela));
    else
        Picture1->setMinimumHeight(0);
    rasporedi();
}

// Any index other than 0 and 1 closes the window. Qt defers the deletion that follows, so the
// click handler still returns into a living object.
void frmProdaja::cmdOdjava_Click(int index)
{
    switch (index) {
    case 0: StampajTabelu(); break;
    case 1: StampajIzvestaj(); break;
    default: close(); break;
    }
}

// Falls back to dd.MM.yyyy when the options hold no date format, so the title never loses its
// dates to an empty setting.
QString frmProdaja::naslovPerioda() const
{
    const QString f = app::opcije().FormatDatuma.isEmpty() ? QStringLiteral("dd.MM.yyyy") : app::opcije().FormatDatuma;
    return QStringLiteral("Pregled prodaje artikala za period ") + odDatum->date().toString(f) + QStringLiteral(" do ")
           + doDatuma->date().toString(f);
}

// Widths are in twips, so 2400 is 160 pixels at 96 dpi. A wider column is left alone. The null
// test covers a grid that has no second column yet, as resizing can happen before any report is
// run.
void frmProdaja::rasporedi()
{
    if (isMinimized() || !grid)
        return;
    // The article name column is never narrower than 2400 twips.
    if (DataGridColumn* c = grid->column(1); c && c->width() < 2400)
        c->setWidth(2400);
}

// Sees only keys that the focused control did not use itself. It goes through click(), so a
// disabled button stays without effect, though the key is still consumed.
void frmProdaja::keyPressEvent(QKeyEvent* event)
{
    // "&Pregled" is the window's default button and "&Izlaz" its cancel button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        cmdOk->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdOdjava[2]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmProdaja::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rasporedi();
}

// Releases the data right away instead of waiting for the deferred deletion. It does not refuse or
// ask, so nothing may need the result once closing has begun.
void frmProdaja::closeEvent(QCloseEvent* event)
{
    oslobodi();
    QWidget::closeEvent(event);
}

} // namespace vrk::retail
