// The journal-order form: its controls, opening, rights, views, layout,
// keys and closing.  The header side is in frmFinZaglavlje.cpp, the
// commands in frmFinKomande.cpp.
#include "ledger/forms/frmFin.h"
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/StavkeKnjizenog.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/ModiStruFin.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

// Shows the journal orders of one of three tables in tabs, with the header rows in rs0 and the
// lines in rs1. The constructor only builds the controls; Prikaz then settles the table and calls
// otvori, which opens the form's own connection, creates Fin, starts the streamed read of the
// headers and hooks the recordsets to the navigator and drop-downs. From there the signals of the
// tab strip and the navigators, and an event filter on the whole application, drive the form.
// closeEvent and the destructor take the recordsets away from the controls before the rows go.
int g_sirinaEkrana = 0;

// A width set through postaviSirinuEkrana wins over the real screen. With neither an override nor
// a primary screen the answer is 1024, which Prikaz counts as wide because it is above 800.
int sirinaEkrana()
{
    if (g_sirinaEkrana > 0)
        return g_sirinaEkrana;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

QPushButton* dugme(QWidget* roditelj, const char* ime, const QString& natpis)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(QLatin1String(ime));
    return b;
}

// An empty kolona gives a plain box with neither property: the option boxes are made that way,
// since they show settings and not a column of the order.
QLineEdit* polje(QWidget* roditelj, const QString& ime, const QString& kolona)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    if (!kolona.isEmpty()) {
        e->setProperty("DataField", kolona);
        // The boxes show the order's header: the line navigator, which binds
        // the window's boxes by their columns too, leaves them alone.
        e->setProperty("DataNavigator", QStringLiteral("Navigator"));
    }
    return e;
}

} // namespace

// Zero or a negative width brings the real screen back, as sirinaEkrana accepts positive values
// only. The width is read in Prikaz, so a change made later does not alter a form already shown.
void frmFin::postaviSirinuEkrana(int piksela) { g_sirinaEkrana = piksela; }

// WA_DeleteOnClose makes an accepted close delete the form, so a pointer to it must not be used
// after that. No database is touched here; rs0, rs1 and Fin exist only once Prikaz has reached
// otvori, and code that can run earlier has to test them.
frmFin::frmFin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Glavna Knjiga"));
    napraviKontrole();
}

// Also covers a form deleted without being closed, or one whose opening failed half way, hence the
// null tests. The child controls are destroyed by the QWidget base after the members of this
// class, so without this release they would outlive the models and recordsets they point to.
frmFin::~frmFin()
{
    // The grids let go of their models before the rows go.
    for (DataGrid* g : {grdStavke, grid, DropKP, DropPartneri, DropObjekti, DropPromene})
        if (g)
            g->setModel(nullptr);
    if (Navigator)
        Navigator->setRecordset(nullptr);
    if (navStavke)
        navStavke->setRecordset(nullptr);
    // The grid helper is shared between windows: it is dropped only when it works on this form's
    // lines, so that another window's helper stays as it is.
    if (MojModulGrid::cGrid() && MojModulGrid::cGrid()->rsGrid() == rs1.get())
        MojModulGrid::cGrid().reset();
    // Fin holds plain pointers to recordsets the form owns. Clearing them here makes the order in
    // which the members are destroyed irrelevant.
    if (Fin) {
        Fin->rsPrometBr = nullptr;
        Fin->rsPromet = nullptr;
    }
    if (frmStavka)
        delete frmStavka.data();
}

// The order of building matters: the two panel methods create cmdRenum, cmdUra, navStavke,
// cmdKopiraj and cmdKontrola, so they must run before the connections below, which would otherwise
// be given null pointers.
void frmFin::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(2, 2, 2, 2);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* traka = new QHBoxLayout(Picture1);
    traka->setContentsMargins(0, 0, 0, 0);
    Navigator = new RecordNavigator(Picture1);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setLinesButtonVisible(true);
    traka->addWidget(Navigator, 1);
    cmdKnjizi = dugme(Picture1, "cmdKnjizi", QStringLiteral("&Knjiži"));
    cmdKopirajNalog = dugme(Picture1, "cmdKopirajNalog", QStringLiteral("Kopiraj"));
    cmdUvozPlata = dugme(Picture1, "cmdUvozPlata", QStringLiteral("&Uvoz naloga plata"));
    // Created on the form itself, the button becomes a child of Picture1 when the layout of the
    // strip takes it in the loop below.
    cmdValuta = dugme(this, "cmdValuta", QStringLiteral("Valuta"));
    for (QPushButton* b : {cmdKnjizi, cmdKopirajNalog, cmdUvozPlata, cmdValuta})
        traka->addWidget(b);
    cmdKnjizi->hide();
    cmdUvozPlata->hide();
    cmdValuta->hide();
    glavni->addWidget(Picture1);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->setToolTip(
        QStringLiteral("Izbor načina prikaza podataka. Unos / izmene su moguće jedino preko 2. Detalji"));
    // The position of a tab and its key serve two purposes: tbsOpcije_Click shows the panel
    // picOkvir with the same index, but chooses the extra work by the key. A tab put in or moved
    // here therefore needs its panel at the same index.
    const struct
    {
        const char* natpis;
        const char* kljuc;
        const char* savet;
    } kartice[] = {{"&1. Tabela Naloga", "Tabela", "Tabelarni prikaz naloga"},
                   {"&2. Unos Naloga", "Detalji", "Unos i izmena jednog naloga"},
                   {"&3. Pojedinačni prikaz", "Stavke", ""},
                   {"&4. Sve Stavke", "svi", "Kontinualni pregled svih stavki naloga"}};
    for (const auto& k : kartice) {
        const int i = tbsOpcije->addTab(QString::fromUtf8(k.natpis));
        tbsOpcije->setTabData(i, QLatin1String(k.kljuc));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(k.savet));
    }
    glavni->addWidget(tbsOpcije);

    auto* okviri = new QWidget(this);
    okviri->setObjectName(QStringLiteral("okviri"));
    auto* mreza = new QGridLayout(okviri);
    mreza->setContentsMargins(0, 0, 0, 0);
    // The four panels lie in the same cell of the grid layout, so two visible ones would cover
    // each other. They start hidden, and the tab code shows one at a time.
    for (int i = 0; i < 4; ++i) {
        picOkvir[i] = new QWidget(okviri);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        mreza->addWidget(picOkvir[i], 0, 0);
        picOkvir[i]->hide();
    }
    glavni->addWidget(okviri, 1);

    // Tab 1: the header list.
    auto* l0 = new QVBoxLayout(picOkvir[0]);
    l0->setContentsMargins(0, 0, 0, 0);
    // The list gets its rows later: tbsOpcije_Click gives it a model when the first tab is chosen
    // and takes the model away again for the entry tab.
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    l0->addWidget(grid);
    napraviKoloneGrida();

    napraviOkvirZaglavlja();
    napraviOkvirPojedinacno();

    // Tab 4: empty until the all-lines view moves the item grid in.
    auto* l3 = new QVBoxLayout(picOkvir[3]);
    l3->setContentsMargins(0, 0, 0, 0);

    // Connected after the tabs were added, because the first addTab already changes the current
    // index and emits currentChanged, at a moment when the panels and their grids did not exist
    // yet.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this](int) { tbsOpcije_Click(); });
    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) { Navigator_PreUpisa(odbij); });
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_PreAkcije(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, [this](int a) { Navigator_PosleAkcije(a); });
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& k, const QString& o, const QString& b) { Navigator_Greska(k, o, b); });
    connect(cmdKnjizi, &QPushButton::clicked, this, &frmFin::cmdKnjizi_Click);
    connect(cmdKopirajNalog, &QPushButton::clicked, this, &frmFin::cmdKopirajNalog_Click);
    connect(cmdUvozPlata, &QPushButton::clicked, this, &frmFin::cmdUvozPlata_Click);
    connect(cmdValuta, &QPushButton::clicked, this, &frmFin::cmdValuta_Click);
    connect(cmdRenum, &QPushButton::clicked, this, &frmFin::cmdRenum_Click);
    connect(cmdUra, &QPushButton::clicked, this, &frmFin::cmdUra_Click);
    connect(cmdKopiraj, &QPushButton::clicked, this, &frmFin::cmdKopiraj_Click);
    connect(cmdKontrola, &QPushButton::clicked, this, &frmFin::cmdKontrola_Click);
    connect(navStavke, &RecordNavigator::beforeAction, this, [this](int a) { navStavke_PreAkcije(a); });
    connect(navStavke, &RecordNavigator::afterAction, this, [this](int a) { navStavke_PosleAkcije(a); });
    connect(navStavke, &RecordNavigator::actionError, this,
            [this](const QString& k, const QString& o, const QString& b) { navStavke_Greska(k, o, b); });
    poveziStavke();
    // The window watches every event of the application: its boxes' keys
    // and their leaving are seen here once, with no filter of their own.
    qApp->installEventFilter(this);
}

// Builds the entry tab: the header boxes, the buttons and the line navigator in Frame1, the lines
// grid under it, then the name strip and the drop-down lists. napraviKoloneStavki needs grdStavke,
// so the grid is created before the call.
void frmFin::napraviOkvirZaglavlja()
{
    QWidget* okvir = picOkvir[1];
    auto* l = new QVBoxLayout(okvir);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    Frame1 = new QFrame(okvir);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* h = new QHBoxLayout(Frame1);
    h->setContentsMargins(2, 2, 2, 2);
    const char* natpisi[] = {"Vrsta naloga", "Broj naloga", "Datum naloga"};
    const char* kolone[] = {"Vrsta", "Nalog", "DatumNaloga"};
    cboVrsta = new QComboBox(Frame1);
    cboVrsta->setObjectName(QStringLiteral("cboVrsta"));
    // The index is the identity of a box from here on: 0 is the type, 1 the number, 2 the date.
    // txtZagl_Change and txtZagl_Validate receive it, and eventFilter makes its exception for the
    // number by testing for 1.
    for (int i = 0; i < 3; ++i) {
        auto* lbl = new QLabel(QString::fromUtf8(natpisi[i]), Frame1);
        lbl->setObjectName(QStringLiteral("lblZagl_%1").arg(i));
        h->addWidget(lbl);
        txtZagl[i] = polje(Frame1, QStringLiteral("txtZagl_%1").arg(i), QLatin1String(kolone[i]));
        h->addWidget(txtZagl[i]);
        if (i == 0)
            h->addWidget(cboVrsta, 1);
        // textChanged also fires when code sets the text, unlike textEdited, so txtZagl_Change
        // runs when another order's header is put in the box and not only while the user types.
        connect(txtZagl[i], &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });
    }
    // The signal comes on a change made by code as well, so cboVrsta_Click must cope with the
    // index -1, which otvori sets to leave no type chosen.
    connect(cboVrsta, &QComboBox::currentIndexChanged, this, [this] { cboVrsta_Click(); });
    h->addStretch();
    cmdRenum = dugme(Frame1, "cmdRenum", QStringLiteral("Renum"));
    cmdUra = dugme(Frame1, "cmdUra", QStringLiteral("Račun"));
    navStavke = new RecordNavigator(Frame1);
    // The window puts its own question to a delete.
    navStavke->setAsksBeforeDelete(false);
    navStavke->setObjectName(QStringLiteral("navStavke"));
    h->addWidget(cmdRenum);
    h->addWidget(cmdUra);
    h->addWidget(navStavke);
    cmdRenum->hide();
    cmdUra->hide();
    navStavke->hide();
    // The header keeps its own height at the top of the panel, also while
    // a new order is typed and the lines under it are hidden.
    Frame1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    l->addWidget(Frame1, 0, Qt::AlignTop);

    grdStavke = new DataGrid(okvir);
    // Closing the lines, or moving from line to line by their navigator,
    // writes the line being typed.
    Navigator->setLinesGrid(grdStavke);
    navStavke->setLinesGrid(grdStavke);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setColumnFooters(true);
    grdStavke->setMultiSelect(DataGrid::MultiSelectExtended);
    napraviKoloneStavki();
    l->addWidget(grdStavke, 1);

    picNazivi = new QWidget(okvir);
    picNazivi->setObjectName(QStringLiteral("picNazivi"));
    auto* hn = new QHBoxLayout(picNazivi);
    hn->setContentsMargins(0, 0, 0, 0);
    lblNazivKonta = new QLabel(picNazivi);
    lblNazivKonta->setObjectName(QStringLiteral("lblNazivKonta"));
    hn->addWidget(lblNazivKonta);
    picNazivi->hide();
    l->addWidget(picNazivi);
    napraviPadajuce();
}

// Builds the single-order tab: read-only header boxes, the totals, the closed mark and the
// options. napraviOpcije has to run before fraOpcije is placed in the layout, as it creates that
// group.
void frmFin::napraviOkvirPojedinacno()
{
    QWidget* okvir = picOkvir[2];
    auto* l = new QGridLayout(okvir);
    const char* kolone[] = {"Vrsta", "Nalog", "DatumNaloga", "Stavki"};
    const char* natpisi[] = {"Vrsta", "Nalog", "Datum", "Stavki"};
    for (int i = 0; i < 4; ++i) {
        auto* lbl = new QLabel(QString::fromUtf8(natpisi[i]), okvir);
        l->addWidget(lbl, i, 0);
        // The fourth box is first bound to Stavki like the others. Its DataField is taken away
        // after the loop: setting an invalid QVariant removes a dynamic property, while the
        // DataNavigator mark stays.
        Text3[i] = polje(okvir, QStringLiteral("Text3_%1").arg(i), QLatin1String(kolone[i]));
        Text3[i]->setReadOnly(true);
        l->addWidget(Text3[i], i, 1);
    }
    // The count of lines is shown, never typed: it comes from the lines.
    Text3[3]->setProperty("DataField", QVariant());
    auto* fraZbir = new QGroupBox(okvir);
    fraZbir->setObjectName(QStringLiteral("fraZbir"));
    auto* z = new QGridLayout(fraZbir);
    const char* zbir[] = {"Duguje", "Potražuje", "Saldo"};
    for (int i = 0; i < 3; ++i) {
        z->addWidget(new QLabel(QString::fromUtf8(zbir[i]), fraZbir), 0, i);
        lblNalogBr[i] = new QLabel(fraZbir);
        lblNalogBr[i]->setObjectName(QStringLiteral("lblNalogBr_%1").arg(i));
        lblNalogBr[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        z->addWidget(lblNalogBr[i], 1, i);
    }
    l->addWidget(fraZbir, 0, 2, 2, 2);
    auto* fraBroj = new QGroupBox(QStringLiteral("Broj stavki"), okvir);
    fraBroj->setObjectName(QStringLiteral("fraBroj"));
    l->addWidget(fraBroj, 2, 2);
    chkKnjizen = new QCheckBox(QStringLiteral("Zaključen"), okvir);
    chkKnjizen->setObjectName(QStringLiteral("chkKnjizen"));
    chkKnjizen->setProperty("DataField", QStringLiteral("Knjizeno"));
    // toggled reports changes made by code too, so chkKnjizen_Click runs as well when the box is
    // set from a row. A handler for the user's click alone would need clicked instead.
    connect(chkKnjizen, &QCheckBox::toggled, this, [this] { chkKnjizen_Click(); });
    l->addWidget(chkKnjizen, 3, 2);
    cmdKopiraj = dugme(okvir, "cmdKopiraj", QStringLiteral("Kopiraj nalog-e"));
    cmdKontrola = dugme(okvir, "cmdKontrola", QStringLiteral("Kontrola ravnoteže"));
    l->addWidget(cmdKopiraj, 4, 0);
    l->addWidget(cmdKontrola, 4, 1);
    napraviOpcije(okvir);
    l->addWidget(fraOpcije, 5, 0, 1, 4);
    l->setRowStretch(6, 1);
}

// The six check boxes and six text boxes are numbered separately: text box 1 does not belong to
// check box 1. popuniOpcije fills them and eventFilter checks them by the same numbers, so the
// order must stay equal in the three places.
void frmFin::napraviOpcije(QWidget* roditelj)
{
    fraOpcije = new QGroupBox(QStringLiteral("Opcije finansijskog"), roditelj);
    fraOpcije->setObjectName(QStringLiteral("fraOpcije"));
    auto* l = new QGridLayout(fraOpcije);
    const char* chk[] = {"Prikaz kolone RJ radne jedinice - objekta", "Prikaz kolone Izvod za vrste naloga",
                         "Knjiženje pazara u trgovačku knjigu za vrste promena", "Zatvaranje preko IOS-a",
                         "Novi IOS-i", "Samo uplate u TK"};
    for (int i = 0; i < 6; ++i) {
        chkOpcije[i] = new QCheckBox(QString::fromUtf8(chk[i]), fraOpcije);
        chkOpcije[i]->setObjectName(QStringLiteral("chkOpcije_%1").arg(i));
        txtOpcije[i] = polje(fraOpcije, QStringLiteral("txtOpcije_%1").arg(i), QString());
    }
    // Each box is saved when it is left, as the user expects of a setting.
    const char* nat[] = {nullptr, nullptr, "Kupci", "Dobavljači",
                         "Vrsta naloga za knjiženje računa u PDV knjigu U-RAČ", "I-RAČ"};
    // The check boxes take rows 0 to 5, which leaves red at 6 for the labelled fields, so text
    // boxes 2 to 5 land on rows 6 to 9. Text box 0 sits in row 1 beside the Izvod check box, and
    // text box 1 in row 2 beside the one for pazar.
    int red = 0;
    for (int i = 0; i < 6; ++i)
        l->addWidget(chkOpcije[i], red++, 0, 1, 2);
    l->addWidget(txtOpcije[0], 1, 2);
    l->addWidget(txtOpcije[1], 2, 2);
    for (int i = 2; i < 6; ++i) {
        auto* lbl = new QLabel(QString::fromUtf8(nat[i]), fraOpcije);
        lbl->setObjectName(QStringLiteral("lblOpcije_%1").arg(i));
        l->addWidget(lbl, red, 0);
        l->addWidget(txtOpcije[i], red++, 1);
    }
}

// Other methods reach these columns by position: 4 is shown or hidden by bRjPrikaz, 5 takes the
// spare width, 8 is dropped on a narrow screen and 9 gets the date format. A column inserted in
// the middle shifts these numbers and the lists below.
void frmFin::napraviKoloneStavki()
{
    const struct
    {
        const char* natpis;
        const char* polje;
        const char* format;
    } kol[] = {{"Nalog", "Nalog", ""},         {"R.Br", "RedBroj", ""},
               {"Konto", "Konto", ""},         {"Partner", "Partner", ""},
               {"RJ", "RJ", ""},               {"Naziv", "Naziv", ""},
               {"VP", "Promena", "0"},         {"Dokument", "Dokument", ""},
               {"Opis", "Opis", ""},           {"Datum", "Datum", ""},
               {"Duguje", "Duguje", "#,##0.00"}, {"Potrazuje", "Potrazuje", "#,##0.00"},
               {"Izvod", "Izvod", ""},         {"Valuta", "Valuta", "Short Date"},
               {"Protokol", "Protokol", ""},   {"DatumDnevnika", "DatumDnevnika", ""},
               {"Operater", "Operater", ""}};
    for (const auto& k : kol) {
        DataGridColumn* c = grdStavke->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje));
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
    }
    // Nalog, Naziv, Protokol, DatumDnevnika and Operater can be neither entered nor edited, so Tab
    // and Enter pass over them and their values do not come from typing in the grid.
    for (int i : {0, 5, 14, 15, 16}) {
        grdStavke->column(i)->setAllowFocus(false);
        grdStavke->column(i)->setLocked(true);
    }
    // Izvod and Valuta (12 and 13) are hidden here but not locked, unlike the others in this list,
    // so making them visible is enough to let them be edited.
    for (int i : {0, 12, 13, 14, 15, 16})
        grdStavke->column(i)->setVisible(false);
    for (int i : {10, 11}) {
        QFont f = grdStavke->column(i)->font();
        f.setBold(true);
        grdStavke->column(i)->setFont(f);
        grdStavke->column(i)->setAlignment(DataGridColumn::Right);
    }
    // Widths are in twips, 1440 to the inch, not pixels: 600 twips are 40 pixels at 96 dots per
    // inch. RasporediKolone adds them up in the same unit.
    grdStavke->column(1)->setWidth(600);
    grdStavke->column(6)->setWidth(500);
}

// The Knjizeno column is looked up by name in tbsOpcije_Click, which turns it into a check box, so
// the name must be kept when columns are rearranged.
void frmFin::napraviKoloneGrida()
{
    const struct
    {
        const char* natpis;
        const char* polje;
        const char* format;
    } kol[] = {{"Vrsta", "Vrsta", ""},
               {"Broj Naloga", "Nalog", ""},
               {"Datum ", "DatumNaloga", ""},
               {"Ukupno Duguje", "UkupnoDuguje", "#,##0.00"},
               {"Ukupno Potrazuje", "UkupnoPotrazuje", "#,##0.00"},
               {"Saldo", "Saldo", "#,##0.00"},
               {"Br. Stavki", "Stavki", ""},
               {"Knjizeno", "Knjizeno", ""}};
    for (const auto& k : kol) {
        DataGridColumn* c = grid->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje));
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
    }
}

void frmFin::napraviPadajuce()
{
    // Each pair is a caption and the column it shows, which may differ: DropObjekti heads the
    // column Objekat with RJ. The grids are read-only and stay hidden, and they have no rows until
    // otvori hands them a model.
    auto padajuca = [this](const char* ime, std::initializer_list<std::pair<const char*, const char*>> kolone) {
        auto* g = new DataGrid(picOkvir[1]);
        g->setObjectName(QLatin1String(ime));
        g->setAllowAddNew(false);
        g->setAllowUpdate(false);
        g->setAllowDelete(false);
        for (const auto& k : kolone)
            g->addColumn(QString::fromUtf8(k.first), QLatin1String(k.second));
        g->hide();
        return g;
    };
    DropKP = padajuca("DropKP", {{"Konto", "Konto"}, {"Naziv Konta", "Opis"}});
    DropPartneri = padajuca("DropPartneri", {{"Partner", "Partner"}, {"Naziv Firme", "NazivFirme"}, {"Mesto", "Mesto"}});
    DropObjekti = padajuca("DropObjekti", {{"RJ", "Objekat"}, {"Naziv objekta/profitnog centra", "Naziv"}});
    DropPromene = padajuca("DropPromene", {{"Promena", "Promena"}, {"Opis promene", "OpisPromene"}});
}

// ---- opening ------------------------------------------------------------------------------

QString frmFin::kanonskaTabela() const
{
    // The comparison is case-sensitive and expects capitals, which Prikaz provides. The result is
    // the spelling used in the SQL text; for another name it is empty, and otvori then refuses to
    // go on.
    if (TabelaStavki == QLatin1String("NALOG"))
        return QStringLiteral("Nalog");
    if (TabelaStavki == QLatin1String("TPROMET"))
        return QStringLiteral("tPromet");
    if (TabelaStavki == QLatin1String("PROMET"))
        return QStringLiteral("Promet");
    return QString();
}

void frmFin::Form_Load()
{
    // An empty name means the ledger itself, so the title and buttons below and the rights in
    // postaviPrava always have a table to go by.
    if (TabelaStavki.isEmpty())
        TabelaStavki = QStringLiteral("PROMET");
    // An account analysis takes precedence over the table: the form then gets the account's title
    // and none of the changes of the other two cases, so the posting button stays hidden even if
    // the table is not PROMET.
    if (!KontoAnalitike.isEmpty()) {
        setWindowTitle(QStringLiteral("Analitika konta ") + KontoAnalitike);
    } else if (TabelaStavki != QLatin1String("PROMET")) {
        setWindowTitle(QStringLiteral("Nalog za knjizenje"));
        cmdKnjizi->show();
        cmdKopirajNalog->hide();
        if (app::opcije().UvozNalogaVorad)
            cmdUvozPlata->setVisible(TabelaStavki == QLatin1String("TPROMET"));
    } else {
        setWindowTitle(QStringLiteral("GLAVNA  KNJIGA"));
        grdStavke->view()->setStyleSheet(QStringLiteral("QTableView { background-color: #00FFFF; }"));
        cmdKopirajNalog->show();
    }
}

// Returns true only when the form is open and usable. After false from a failed opening or a table
// without the Operater column, close has already been called, so the caller must let go of the
// form.
bool frmFin::Prikaz(const QString& Kto0, const QString& Nalog, const QString& sBrojNaloga)
{
    KontoAnalitike = Kto0;
    TrazeniNalog = sBrojNaloga;
    app::prikaziLogo(false);
    TabelaStavki = (Nalog.isEmpty() ? QStringLiteral("Promet") : Nalog).toUpper();
    Form_Load();
    // The form is shown before its data are open, so that questions and errors have a window
    // behind them. The controls are kept hidden meanwhile and shown again once otvori has
    // succeeded.
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(tbsOpcije), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(grdStavke), picOkvir[1]})
        w->hide();
    // Exactly 800 pixels count as narrow. Then the description column is hidden and also loses
    // focus, so that Tab does not stop in a column the user cannot see.
    bSirokEkran = sirinaEkrana() > 800;
    if (!bSirokEkran) {
        grdStavke->column(8)->setVisible(false);
        grdStavke->column(8)->setAllowFocus(false);
    }
    app::prikaziFormu(this);
    // Comes before otvori, so the headers read there already reflect whatever this offer leads to.
    // It is made for the TPROMET table without an account filter only.
    if (TabelaStavki == QLatin1String("TPROMET") && KontoAnalitike.isEmpty())
        ponudiNedovrsenaKnjizenja();
    if (!otvori())
        return false;
    cuvajStavkeNaloga();

    for (QWidget* w : {static_cast<QWidget*>(tbsOpcije), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(grdStavke), static_cast<QWidget*>(grid), picOkvir[1]})
        w->show();
    setCursor(Qt::ArrowCursor);
    bUcitan = true;

    // Starting position: the last order, until the requested one is found
    // when the headers have all arrived.
    if (rs0->recordCount() <= 0) {
        Navigator->setFormMode(RecordNavigator::BrowseMode);
    } else if (rs0->editMode() == ado::EditMode::Add) {
        grdStavke->hide();
        txtZagl[0]->setFocus();
    } else {
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        rs0->moveLast();
        Navigator->setFormMode(RecordNavigator::BrowseMode);
    }

    MojModulGrid::PostaviFontKontrole(grdStavke, false);
    for (DataGrid* g : {grid, DropKP, DropPartneri}) {
        QFont f = g->font();
        f.setFamily(grdStavke->font().family());
        g->setFont(f);
    }
    RasporediKolone();
    grdStavke->column(9)->setNumberFormat(app::opcije().FormatDatuma);

    izaberiKarticu();

    // Decided in otvori from the column list. The form runs ModiStruFin and then closes itself
    // instead of working on with the rows it has open; the flag keeps closeEvent from asking about
    // an order not concluded.
    if (m_bezOperatera) {
        ModiStruFin(nullptr);
        m_zatvaranjeIzKoda = true;
        close();
        return false;
    }
    Form_Resize();
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        Navigator->setFocus();
    return true;
}

// The common end of a failed opening: pointer back to normal, message, close. The flag has to be
// set before close, or closeEvent could ask a question and keep a half-opened form alive. otvori
// returns false right after each call.
void frmFin::neuspehOtvaranja(const QString& opis, int broj)
{
    setCursor(Qt::ArrowCursor);
    MojModul::PrikaziPoruku(QStringLiteral("Nepravilno otvaranje Forme ") + QString::number(broj) + u' ' + opis, 0);
    m_zatvaranjeIzKoda = true;
    close();
}

// Opens everything in a fixed order: connection, Fin, types of change, column list, headers, then
// options and rights, and last the drop-down models. A failure before the headers are open ends in
// neuspehOtvaranja; an account, partner or unit list that is not there just leaves its drop-down
// without rows.
bool frmFin::otvori()
{
    const QString t = kanonskaTabela();
    KonekcijaFin = std::make_unique<ado::Connection>();
    if (db::runState().KonekcijaBaze.isEmpty() || !KonekcijaFin->open(db::runState().KonekcijaBaze)) {
        const QString opis = KonekcijaFin->errors().isEmpty() ? QStringLiteral("Veza sa bazom nije otvorena.")
                                                              : KonekcijaFin->errors().first().description;
        neuspehOtvaranja(opis, 0);
        return false;
    }
    // The wait pointer set here is taken back by Prikaz after success and by neuspehOtvaranja
    // after a failure, so a new way out of this method has to go through one of them.
    setCursor(Qt::WaitCursor);
    rs1 = std::make_unique<ado::Recordset>();
    connect(rs1.get(), &ado::Recordset::moveComplete, this, [this] { Rs1_MoveComplete(); });
    rs0 = std::make_unique<ado::Recordset>();
    rsVrstePromena = std::make_unique<ado::Recordset>();
    QString zasto;
    Fin = Finansijsko::napravi(&zasto);
    if (!Fin) {
        neuspehOtvaranja(zasto, int(Finansijsko::GreskaOtvaranja));
        return false;
    }
    Fin->Tabela0 = t.isEmpty() ? TabelaStavki : t;
    rs0->setUpdateResync(ado::ResyncAll);
    Fin->setConnectString(db::runState().KonekcijaBaze);

    // Only the three order tables are opened: the name goes into the text
    // of the statements.
    if (t.isEmpty()) {
        neuspehOtvaranja(QStringLiteral("Tabela %1Br ne postoji.").arg(TabelaStavki), 0);
        return false;
    }
    if (!rsVrstePromena->open(QStringLiteral("SELECT * FROM VrstePromena WHERE Promena < 100 ORDER BY Promena"),
                              *KonekcijaFin, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        neuspehOtvaranja(rsVrstePromena->lastError().description, rsVrstePromena->lastError().number);
        return false;
    }
    MojModul::PuniListu(cboVrsta, QStringLiteral("Promena"), rsVrstePromena.get(), 0,
                        {QStringLiteral("Promena"), QStringLiteral("OpisPromene")});
    // Clears whatever selection filling the list left, so no type appears chosen before a header
    // is shown.
    cboVrsta->setCurrentIndex(-1);
    m_modelPromene = std::make_unique<ado::RecordsetModel>(rsVrstePromena.get());
    DropPromene->setModel(m_modelPromene.get());

    // Read before the headers stream in: the server answers one statement
    // of a connection at a time.
    const QStringList kolone = db::catalogColumns(*KonekcijaFin, t);
    // An empty column list tells nothing about the table, so it does not count as a table without
    // Operater. Otherwise a catalogue that returned no columns would make Prikaz run ModiStruFin
    // and close the form.
    m_bezOperatera = !kolone.isEmpty() && !kolone.contains(QStringLiteral("Operater"), Qt::CaseInsensitive);
    // Connected before openAsync, so that a signal for the first rows cannot pass unheard.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    connect(rs0.get(), &ado::Recordset::fetchComplete, this, [this] { rs0_FetchComplete(); });
    // For the table Promet the text becomes SELECT * FROM PrometBr ORDER BY Vrsta, Nalog. The %1
    // can only be one of the three names from kanonskaTabela, since an empty one was turned away
    // above. The order also decides which row moveLast reaches in Prikaz.
    m_izvorRs0 = QStringLiteral("SELECT * FROM %1Br ORDER BY Vrsta, Nalog").arg(t);
    rs0->setFetchSlice(kOdsecakCitanja);
    if (!rs0->openAsync(m_izvorRs0, *KonekcijaFin, ado::LockType::Optimistic)) {
        neuspehOtvaranja(rs0->lastError().description, rs0->lastError().number);
        return false;
    }
    // Fin borrows the two recordsets; the form stays their owner and clears these pointers in its
    // destructor.
    Fin->rsPrometBr = rs0.get();
    Fin->rsPromet = rs1.get();

    UcitajOpcijeFin();
    postaviPrava();

    Navigator->setActive(true);
    Navigator->setRecordset(rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Nalog"));
    // Without the right to enter, an empty table must not leave the user in a new header. While
    // rows are still being fetched a count of zero proves nothing, so entry is not cancelled then.
    if (!bPravoUnosa && rs0->recordCount() <= 0 && !rs0->isFetching())
        Navigator->cancelEdit();

    if (Konto* k = Fin->cKonto()) {
        if (ado::Recordset* kp = k->Recordset()) {
            m_modelKP = std::make_unique<ado::RecordsetModel>(kp);
            DropKP->setModel(m_modelKP.get());
        }
    }
    if (!Fin->cPartner())
        Fin->setPartner(QString());
    Fin->setRj(QString());
    if (ado::Recordset* o = Fin->rsObjekat()) {
        m_modelObjekti = std::make_unique<ado::RecordsetModel>(o);
        DropObjekti->setModel(m_modelObjekti.get());
    }
    if (Fin->cPartner() && Fin->cPartner()->Recordset()) {
        m_modelPartneri = std::make_unique<ado::RecordsetModel>(Fin->cPartner()->Recordset());
        DropPartneri->setModel(m_modelPartneri.get());
    }
    connect(Fin.get(), &Finansijsko::PromenjenKonto, this, [this] {
        // The chart changed: the account list is read again for the drop-down.
        Konto* k = Fin->cKonto();
        ado::Recordset* kp = k ? k->Recordset() : nullptr;
        if (kp && !kp->isOpen())
            kp->open();
        // A list with no sort set is left as it is; one sorted by another column, such as the
        // name, is put back to the account order for the drop-down.
        if (kp && !kp->sort().isEmpty() && kp->sort() != QLatin1String("Konto"))
            kp->setSort(QStringLiteral("Konto"));
        if (kp) {
            m_modelKP = std::make_unique<ado::RecordsetModel>(kp);
            DropKP->setModel(m_modelKP.get());
        }
    });
    connect(Fin.get(), &Finansijsko::PromenjenPartner, this, [this] {
        ado::Recordset* p = Fin->cPartner() ? Fin->cPartner()->Recordset() : nullptr;
        if (p && !p->sort().isEmpty() && p->sort() != QLatin1String("Partner"))
            p->setSort(QStringLiteral("Partner"));
        // The model is replaced only when the partner object has a different recordset. Unlike the
        // account list above, which gets a new model on each change, the drop-down keeps its model
        // when just the partner changes.
        if (p && (!m_modelPartneri || m_modelPartneri->recordset() != p)) {
            m_modelPartneri = std::make_unique<ado::RecordsetModel>(p);
            DropPartneri->setModel(m_modelPartneri.get());
        }
    });

    popuniOpcije();
    postaviNaziveZbira();
    Fin->setKontoFilt(KontoAnalitike);
    return true;
}

// A superuser gets all three rights before the table is looked at, and NALOG gives them to
// anybody. For PROMET the key depends on the account filter: with one it is FinKD, without one
// Glavna Knjiga. A table name not listed gets no rights.
void frmFin::postaviPrava()
{
    // Levels 4, 3 and 2 stand for deleting, changing and entering. Each is asked for separately,
    // so the higher one is not assumed here to include the lower.
    auto nivoi = [this](const QString& kljuc) {
        bPravoBrisanja = app::imaPravo(kljuc, 4);
        bPravoIzmene = app::imaPravo(kljuc, 3);
        bPravoUnosa = app::imaPravo(kljuc, 2);
    };
    if (app::prava().PravoSuperuser) {
        bPravoBrisanja = bPravoIzmene = bPravoUnosa = true;
    } else if (TabelaStavki == QLatin1String("PROMET")) {
        nivoi(KontoAnalitike.isEmpty() ? QStringLiteral("Glavna Knjiga") : QStringLiteral("FinKD"));
    } else if (TabelaStavki == QLatin1String("NALOG")) {
        bPravoBrisanja = bPravoIzmene = bPravoUnosa = true;
    } else if (TabelaStavki == QLatin1String("TPROMET")) {
        nivoi(QStringLiteral("FinAutoNalozi"));
    } else {
        bPravoBrisanja = bPravoIzmene = bPravoUnosa = false;
    }
    Navigator->setPermissions(bPravoBrisanja, bPravoIzmene, bPravoUnosa);
    navStavke->setPermissions(bPravoBrisanja, bPravoIzmene, bPravoUnosa);
    // Hiding the button also switches off the keypad asterisk, because eventFilter tests
    // cmdUra->isHidden() before it calls the same command.
    if (TabelaStavki == QLatin1String("PROMET") && !app::prava().PravoSuperuser) {
        cmdUra->setEnabled(false);
        cmdUra->hide();
    }
}

// Copies the options from Fin into the form's own fields. The copies do not follow Fin by
// themselves: after a change there this must run again, followed by popuniOpcije if the boxes are
// to show it.
void frmFin::UcitajOpcijeFin()
{
    Fin->OpcijeFinUcitaj();
    bRjPrikaz = Fin->bRjPrikaz;
    bIos = Fin->bIos;
    bIzvod = Fin->bIzvod;
    bPazar = Fin->bPazar;
    bPazarSamoUplate = Fin->bPazarSamoUplate;
    jeIzvod = Fin->jeIzvod;
    jePazar = Fin->jePazar;
    UcitajKontaPdv();
}

void frmFin::UcitajKontaPdv()
{
    // The working connection: the form's own may still be streaming its
    // headers, which a second statement would cut short.
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : KonekcijaFin.get();
    if (con)
        ucitajKontaPdvNaloga(*con, KontaPdv);
    VrstaNaloga30 = KontaPdv.VrstaNaloga30;
    VrstaNaloga25 = KontaPdv.VrstaNaloga25;
    // The property holds a copy of the accounts by value, so it is set anew after each reading; a
    // change to KontaPdv alone would not show in it.
    setProperty("KontaPdv", QVariant::fromValue(KontaPdv));
}

// konto and trosak are results. Without any connection they keep what the caller put in them, so
// the caller should set them beforehand.
void frmFin::DajKontaObjekta(const QString& objekat, QString& konto, QString& trosak)
{
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : KonekcijaFin.get();
    if (con)
        dajKontaObjekta(*con, objekat, konto, trosak);
}

void frmFin::popuniOpcije()
{
    const auto& o = opcijeIos();
    // The order is that of the captions in napraviOpcije: RJ, Izvod, pazar, IOS, new IOS, payments
    // only. Four values come from the form's copies of Fin's options, the last included, and
    // IosNovi comes from the IOS options.
    const bool vrednosti[] = {bRjPrikaz, bIzvod, bPazar, bIos, o.IosNovi, bPazarSamoUplate};
    for (int i = 0; i < 6; ++i)
        chkOpcije[i]->setChecked(vrednosti[i]);
    txtOpcije[0]->setText(jeIzvod);
    txtOpcije[1]->setText(jePazar);
    txtOpcije[2]->setText(QString::number(o.IosZatvaraKupci));
    txtOpcije[3]->setText(QString::number(o.IosZatvaraDobav));
    txtOpcije[4]->setText(VrstaNaloga30);
    txtOpcije[5]->setText(VrstaNaloga25);
}

// Leaves the form on the entry tab, with or without the tab of all lines. Only a superuser can get
// that tab; for others the answer stays NE and the setting is not even read. An empty setting is
// written back as NE, so that the entry exists in the settings.
void frmFin::izaberiKarticu()
{
    QString prikaz = QStringLiteral("NE");
    if (app::prava().PravoSuperuser) {
        prikaz = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"),
                                       QStringLiteral("PrikazSvihStavkiNaloga"));
        if (prikaz.isEmpty()) {
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                                  QStringLiteral("PrikazSvihStavkiNaloga"), QStringLiteral("NE"));
            prikaz = QStringLiteral("NE");
        }
    }
    if (prikaz.trimmed().toUpper() == QLatin1String("NE")) {
        if (tbsOpcije->count() == 4)
            tbsOpcije->removeTab(3);
        // setCurrentIndex emits nothing when the index does not change, so with tab 1 already
        // current the handler is called directly. Otherwise the change of tab calls it through the
        // signal.
        if (tbsOpcije->currentIndex() == 1)
            tbsOpcije_Click();
        else
            tbsOpcije->setCurrentIndex(1);
    } else {
        // All four tabs and no choice made by the opening: the tab strip
        // always marks one tab, so it marks the entry frame that shows.
        const QSignalBlocker b(tbsOpcije);
        tbsOpcije->setCurrentIndex(1);
        // With the signals blocked tbsOpcije_Click does not run, so the panels are switched here
        // by hand.
        for (int i = 0; i < 4; ++i)
            picOkvir[i]->setVisible(i == 1);
        picOkvir[1]->setEnabled(true);
    }
}

// ---- views and layout -----------------------------------------------------------------------

void frmFin::tbsOpcije_Click()
{
    // The index is -1 when no tab is current; the loop then hides the panels and the method stops
    // before reading a key.
    const int izabrana = tbsOpcije->currentIndex();
    // Runs over the tabs present, at most four. When the fourth has been removed, its panel is not
    // touched and stays hidden from the building of the form. The Stavke tab needs nothing beyond
    // this switch of panels.
    for (int i = 0; i < tbsOpcije->count() && i < 4; ++i) {
        const bool ova = i == izabrana;
        picOkvir[i]->setEnabled(ova);
        picOkvir[i]->setVisible(ova);
    }
    if (izabrana < 0)
        return;
    const QString kljuc = tbsOpcije->tabData(izabrana).toString();
    if (kljuc == QLatin1String("Tabela")) {
        if (rs0) {
            // The model is made the first time the list is chosen and kept, so later visits attach
            // the same one. Before otvori there is no rs0 and the list stays empty.
            if (!m_modelZaglavlja)
                m_modelZaglavlja = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_modelZaglavlja.get());
        }
        if (DataGridColumn* c = grid->column(QStringLiteral("Knjizeno")))
            c->setCheckBox(true);
        grid->show();
    } else if (kljuc == QLatin1String("Detalji")) {
        // Without a model the hidden list does not follow rs0 while an order is entered.
        grid->setModel(nullptr);
        grid->hide();
    } else if (kljuc == QLatin1String("svi")) {
        PrikaziSveStavke();
    }
}

// A minimized window has no useful width to divide among the columns, so the layout waits for the
// next resize.
void frmFin::Form_Resize()
{
    if (isMinimized())
        return;
    RasporediKolone();
}

void frmFin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmFin::RasporediKolone()
{
    // A hidden grid keeps the width it had (or none yet): the name column
    // is laid out once the grid shows with its own width.
    if (!grdStavke->isVisible())
        return;
    grdStavke->column(4)->setVisible(bRjPrikaz);
    int s = 0;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (grdStavke->column(i)->isVisible())
            s += grdStavke->column(i)->width();
    DataGridColumn* naziv = grdStavke->column(5);
    // The name column gets what the others leave, less 600 twips, and at least 600. With 15 twips
    // to the pixel a grid of 1000 pixels has 15000; if the visible columns add up to 12000, of
    // which the name has 2000, it gets 15000 - 10000 - 600 = 4400. Its own width is taken out of
    // the sum, so calling this again gives the same result.
    const int sirina = pixelsToTwipsX(grdStavke->width()) - (s - naziv->width()) - 600;
    naziv->setWidth(std::max(sirina, 600));
}

// ---- keys and closing ---------------------------------------------------------------------------

void frmFin::keyPressEvent(QKeyEvent* event)
{
    // The keys with a special meaning are handled in eventFilter, before a control gets them.
    QWidget::keyPressEvent(event);
}

void frmFin::closeEvent(QCloseEvent* event)
{
    app::statusText(QString());
    // The question is put only outside browse mode, and not when the form closes itself after a
    // failed opening or after ModiStruFin. The answer 7 refuses the close and leaves the form as
    // it was.
    if (Navigator->formMode() != RecordNavigator::BrowseMode && !m_zatvaranjeIzKoda) {
        QApplication::beep();
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Morate zaključiti nalog pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"),
            4 + 32 + 256, windowTitle());
        if (odgovor == 7) {
            event->ignore();
            return;
        }
    }
    // Comes after the question, since a refused close must keep the keys and the checks of the
    // boxes working. From here on, the focus changes caused by taking the form down no longer
    // start a check.
    qApp->removeEventFilter(this);
    if (frmStavka)
        delete frmStavka.data();
    // The grids and navigators let go first and the recordsets are closed afterwards, so no
    // control reads rows from a closed recordset.
    for (DataGrid* g : {grdStavke, grid})
        g->setModel(nullptr);
    Navigator->setRecordset(nullptr);
    navStavke->setRecordset(nullptr);
    if (rs0 && rs0->isOpen())
        rs0->close();
    if (rs1 && rs1->isOpen())
        rs1->close();
    if (MojModulGrid::cGrid() && MojModulGrid::cGrid()->rsGrid() == rs1.get())
        MojModulGrid::cGrid().reset();
    if (rsVrstePromena && rsVrstePromena->isOpen())
        rsVrstePromena->close();
    event->accept();
}

bool frmFin::eventFilter(QObject* watched, QEvent* event)
{
    // A press reaches the window before the control under it, and the
    // window may give the focus away (to the area's sub-window) before the
    // control sees it: a press on a control that drops what was typed
    // ("Odustani") is known here, so that the box it leaves asks nothing.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QWindow*>(watched) && window()->windowHandle() == watched) {
        const QPoint at = window()->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // childAt gives the innermost control, so the walk goes up through its parents until one
        // carries causesValidation set to false. isAncestorOf limits this to controls of this
        // form, since the press may hit another part of the same top-level window.
        for (QWidget* c = window()->childAt(at); c && !c->isWindow(); c = c->parentWidget())
            if (c->property("causesValidation").isValid() && !c->property("causesValidation").toBool()
                && isAncestorOf(c)) {
                m_odustaje = true;
                // The queued call clears the flag when control returns to the event loop. The
                // focus change caused directly by this press still finds it set; a later one does
                // not.
                QMetaObject::invokeMethod(this, [this] { m_odustaje = false; }, Qt::QueuedConnection);
                break;
            }
    }
    // The filter sees the events of the whole application, so those of objects that are neither
    // this form nor inside it are passed on untouched from here.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(watched, event);
    // The lines grid shown again, or given another width while the form
    // kept its own (a header entered with the grid hidden): the name column
    // takes the width the grid now has, so no column stands where another did.
    if (w == grdStavke && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        RasporediKolone();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F4 hands the partner of the current entry to the shared partner object and is not
        // swallowed, so the control still receives the key.
        if (k->key() == Qt::Key_F4 && Fin) {
            if (master::Partner* p = master::cPartner())
                p->setPartner(Fin->partner());
        }
        // The keypad's "*" during line entry enters an invoice of the VAT
        // books (the item grid decides it for itself).
        if (k->key() == Qt::Key_Asterisk && (k->modifiers() & Qt::KeypadModifier)
            && DataGrid::fromWidget(w) != grdStavke
            && Navigator->formMode() == RecordNavigator::LinesMode && !cmdUra->isHidden()) {
            cmdUra_Click();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves on in the entry boxes and from cell to cell of the
            // item grid, as Tab does; other grids and buttons keep it.
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)
                || (w == grdStavke->view() && Navigator->formMode() == RecordNavigator::LinesMode)) {
                // Returning true keeps the Enter itself from the control, which would otherwise
                // act on it in addition to the Tab just sent.
                MojModul::PosaljiTab();
                return true;
            }
        }
        if (k->key() == Qt::Key_Escape) {
            // Esc in a cell's editor undoes that cell only: the line keeps
            // what its other cells took, and a second Esc (the grid's own
            // key) drops the line not yet written.  One key never takes a
            // half-typed line away.
            if (DataGrid::fromWidget(w) == grdStavke && grdStavke->isEditing()) {
                // When the key reaches the grid's view and not the editor inside it, the grid
                // deals with it itself. For the editor the cell is undone here and the focus goes
                // back to the grid, so the next Esc reaches the grid.
                if (qobject_cast<QAbstractItemView*>(w))
                    return QWidget::eventFilter(watched, event);
                grdStavke->cancelCellEdit();
                grdStavke->setFocus();
                return true;
            }
            // Moving the focus to the navigator fires FocusOut on the box being left. For the
            // number box the check below is skipped in that case, so Esc works with an empty or
            // refused number.
            if (Navigator->formMode() == RecordNavigator::EntryMode) {
                Navigator->setFocus();
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // Queued, because the control's own handling of the click or key that brought the focus
        // comes afterwards and would undo a selection made at once.
        for (int i = 0; i < 3; ++i)
            if (w == txtZagl[i])
                QMetaObject::invokeMethod(txtZagl[i], &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // The flag stops a check from starting another: a message shown by a check moves the focus
    // itself and causes further FocusOut events.
    if (event->type() == QEvent::FocusOut && !m_uValidaciji) {
        // A box is left for another control of this window; a message box
        // or another window taking the focus a while leaves nothing (the
        // number refused at "Upis" would be refused once more behind it).
        const Qt::FocusReason razlog = static_cast<QFocusEvent*>(event)->reason();
        const bool prozorOdlazi = razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason;
        // The number box left for the navigator (Esc, "Odustani") is the
        // user giving the new order up or going to save it: the save checks
        // the number again, giving up needs no number at all.
        QWidget* kuda = QApplication::focusWidget();
        // Qt sets the new focus widget before it sends FocusOut, so kuda is already the control
        // the user is going to. It is null when the focus leaves the application.
        const bool kaNavigatoru = kuda && (kuda == Navigator || Navigator->isAncestorOf(kuda));
        m_uValidaciji = true;
        bool zadrzi = false;
        // Only the number box (1) may be left unchecked for the navigator. The date box (2) left
        // for the navigator is still checked, and none of the three is checked when just the
        // window loses the focus.
        for (int i = 0; i < 3; ++i)
            if (w == txtZagl[i] && !prozorOdlazi && !(i == 1 && kaNavigatoru))
                zadrzi = !txtZagl_Validate(i);
        // The type list and the option check boxes are checked without a result, so they never
        // hold the focus back. The header boxes and the option texts can.
        if (w == cboVrsta)
            cboVrsta_Validate();
        for (int i = 0; i < 6; ++i) {
            if (w == chkOpcije[i])
                chkOpcije_Validate(i);
            if (w == txtOpcije[i])
                zadrzi = !txtOpcije_Validate(i);
        }
        m_uValidaciji = false;
        if (zadrzi) {
            // The box the focus went to is left again at once, never worked
            // in: its own check (the date's) must not take the focus away
            // from the box that refused.
            QMetaObject::invokeMethod(
                w,
                [this, z = QPointer<QWidget>(w)] {
                    if (!z)
                        return;
                    // The earlier value is put back instead of false, so that this call does not
                    // end the protection of a check still running around it, for instance one
                    // waiting in a message box.
                    const bool bio = m_uValidaciji;
                    m_uValidaciji = true;
                    z->setFocus();
                    m_uValidaciji = bio;
                },
                Qt::QueuedConnection);
            // The event is not swallowed: the box must finish its own handling of the lost focus
            // before the queued call gives the focus back.
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::ledger
