/*
 * Shows, edits, marks and prints the payment orders of the table Virman, one window over one
 * recordset, rs0. Prikaz does the opening: it loads the list through otvoriListu, hands it to the
 * navigator and the grid through predajListu, fills the choice of own accounts and lands on the
 * detail page. The tab handler keeps one page visible, and the grid has a model only while the
 * table page is shown. The navigator reports its actions to pre and posle, which prepare new
 * orders and route printing. The account filter replaces rs0 as a whole, so a successful
 * otvoriListu must be followed by predajListu.
 */
#include "banking/forms/frmVirman.h"

#include "banking/engine/StrukturaVirmana.h"
#include "banking/engine/TrakaVirmana.h"
#include "banking/engine/UnosRacuna.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/IosMotor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/ZiroRacun.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/engine/TableDocument.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QPointer>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::banking {

namespace {

// Holds the window that last ran Prikaz. QPointer turns null by itself when that window is
// destroyed, so instanca gives nullptr after a close and needs no clearing in the destructor.
QPointer<frmVirman>& instancaProzora()
{
    static QPointer<frmVirman> p;
    return p;
}

// Null when no database is open; the callers here test it before use.
ado::Connection* conBaza()
{
    return db::runState().conBaza;
}

// Stored as tab data in the same order as picOkvir, so a key and its page share one index.
// tbsOpcije_Click and posle compare against these strings, so a changed key has to change there
// too.
const char* const kKljucevi[4] = {"Tabela", "Detalji", "Stavke", "Podesi"};

// The order's boxes: column, label under or beside it, row and column of
// the detail page's grid.
struct PoljeNaloga
{
    const char* kolona;
    const char* natpis;
    // Zero-based position on the page; napraviDetalje adds 1 to red because the title label takes
    // the first grid row.
    int red, kol;
};
// Column 0 has no entry for red 6 on purpose: shifted by one, that is grid row 7, where
// napraviDetalje places the partner box. A new entry there would land on top of it.
const PoljeNaloga kPolja[] = {
    {"sluzba", "", 0, 0},
    {"vfirma", "", 1, 0},
    {"sediste", "( naziv dužnika )", 2, 0},
    {"opis1", "", 3, 0},
    {"opis2", "", 4, 0},
    {"opis3", "( svrha plaćanja )", 5, 0},
    {"naz1", "", 7, 0},
    {"naz2", "", 8, 0},
    {"mest1", "( naziv poverioca )", 9, 0},
    {"Zr", "( broj računa dužnika )", 1, 2},
    {"sifra21", "(model)", 2, 2},
    {"sifra22", "( poziv na broj zaduženja )", 2, 3},
    {"Iznos", "( Iznos )", 3, 2},
    {"sifra1", "Šifra plaćanja:", 3, 3},
    {"ziro", "( broj računa poverioca )", 5, 2},
    {"s_poziv1", "(model)", 6, 2},
    {"s_poziv2", "( poziv na br. odobrenja )", 6, 3},
    {"DatValuta", "Datum Valute:", 7, 2},
    {"mesto", "", 8, 2},
    {"dat_up", "( mesto i datum )", 8, 3},
};

// An absent setting is recognised by its empty text; UcitajOpcijeStampe relies on that to decide
// when to write a default.
QString ini(const QString& sekcija, const QString& kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
}

void upisiIni(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, vrednost);
}

} // namespace

// Builds the controls only; no data is read until Prikaz. Because of WA_DeleteOnClose the window
// must live on the heap, and a pointer to it is no longer valid after it has been closed.
frmVirman::frmVirman(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVirman"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Virmani"));
    napraviKontrole();
}

frmVirman::~frmVirman()
{
    // The order matters: the grid and the navigator let go of the list first, then the model that
    // holds a raw pointer to rs0 goes, and rs0 itself after it. Released the other way round, they
    // would point at a destroyed recordset.
    if (grid)
        grid->setModel(nullptr);
    if (Navigator)
        Navigator->setRecordset(nullptr);
    // The grid helper is shared between windows, so it is emptied only when it still refers to
    // this window's list. Another window's list in it stays untouched.
    if (auto& alat = MojModulGrid::cGrid(); alat && alat->rsGrid() == rs0.get()) {
        alat->setGrdTabela(nullptr);
        alat->setRsGrid(nullptr);
    }
    m_model.reset();
    rs0.reset();
    m_partneri.reset();
}

frmVirman* frmVirman::instanca()
{
    return instancaProzora().data();
}

// Keys are stored in lower case, so the spelling of the column does not matter: "Iznos" and
// "IZNOS" find the same box. An unknown column gives nullptr.
QLineEdit* frmVirman::polje(const QString& kolona) const
{
    return m_polja.value(kolona.toLower());
}

// ---- layout ----------------------------------------------------------------------------------

void frmVirman::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    fraFilter = new QGroupBox(this);
    fraFilter->setObjectName(QStringLiteral("fraFilter"));
    auto* lf = new QHBoxLayout(fraFilter);
    chkFilter = new QCheckBox(QStringLiteral("."), fraFilter);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    chkFilter->setToolTip(QStringLiteral("Postavi filter samo na selektovanu banku"));
    cboZR = new QComboBox(fraFilter);
    cboZR->setObjectName(QStringLiteral("cboZR"));
    lf->addWidget(chkFilter);
    lf->addWidget(cboZR, 1);
    vrh->addWidget(fraFilter, 1);
    chkKopiraj = new QCheckBox(QStringLiteral("K&opiraj"), this);
    chkKopiraj->setObjectName(QStringLiteral("chkKopiraj"));
    chkKopiraj->setToolTip(QStringLiteral("Prilikom unosa novog virmana kopiraj podatjke sa prethodno aktivnog virmana."));
    vrh->addWidget(chkKopiraj);
    cmdSelekt = new QPushButton(QStringLiteral("Selekt/deselekt"), this);
    cmdSelekt->setObjectName(QStringLiteral("cmdSelekt"));
    vrh->addWidget(cmdSelekt);
    glavni->addLayout(vrh);
    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    glavni->addWidget(Navigator);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const char* natpisi[4] = {"&1. Tabela", "&2. Detalji", "&3. Stampa", "Podesavanje"};
    const char* saveti[4] = {"Tabelarni prikaz podataka", "Detaljni prikaz stavki", "Štampa virmana", ""};
    // QTabBar makes the first added tab current, so currentIndex is 0 from here on although every
    // page is still hidden. The signal is connected further down, after the pages exist, because
    // the handler dereferences all of picOkvir.
    for (int i = 0; i < 4; ++i) {
        tbsOpcije->addTab(QString::fromUtf8(natpisi[i]));
        tbsOpcije->setTabData(i, QLatin1String(kKljucevi[i]));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(saveti[i]));
    }
    glavni->addWidget(tbsOpcije);
    for (int i = 0; i < 4; ++i) {
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
        picOkvir[i]->hide();
    }
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    (new QVBoxLayout(picOkvir[0]))->addWidget(grid);
    napraviDetalje(picOkvir[1]);
    napraviStampu(picOkvir[2]);
    napraviPodesavanje(picOkvir[3]);

    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] { tbsOpcije_Click(); });
    // clicked comes from the user and not from setChecked, whereas currentIndexChanged of cboZR
    // also fires when code changes the selection. Prikaz therefore blocks the signals of cboZR
    // while it fills it.
    connect(chkFilter, &QCheckBox::clicked, this, &frmVirman::chkFilter_Click);
    connect(cboZR, &QComboBox::currentIndexChanged, this, [this] { cboZR_Click(); });
    connect(cmdSelekt, &QPushButton::clicked, this, &frmVirman::cmdSelekt_Click);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmVirman::pre);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmVirman::posle);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& code, const QString& opis, const QString&, const QString&) {
                greskaNavigatora(code, opis);
            });
    // Enter moves on in every control of the window.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Makes one box for each entry of kPolja, bound by name through the DataField property and
// registered in m_polja. The partner box stands outside the table and is not a column box: it
// carries a Tag and its own change handler.
void frmVirman::napraviDetalje(QWidget* strana)
{
    auto* l = new QGridLayout(strana);
    const QString fiksni = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont f(fiksni);
    lblNalog = new QLabel(QStringLiteral("NALOG ZA PRENOS"), strana);
    lblNalog->setObjectName(QStringLiteral("lblNalog"));
    l->addWidget(lblNalog, 0, 3, Qt::AlignRight);
    for (const PoljeNaloga& p : kPolja) {
        const QString kolona = QLatin1String(p.kolona);
        auto* e = new QLineEdit(strana);
        e->setObjectName(QStringLiteral("txt") + kolona);
        e->setProperty("DataField", kolona);
        e->setFont(f);
        if (kolona == QLatin1String("Iznos")) {
            e->setProperty("DataFormat", QStringLiteral("0.00"));
            QFont b = f;
            b.setBold(true);
            e->setFont(b);
            e->setAlignment(Qt::AlignRight);
        }
        if (kolona == QLatin1String("ziro"))
            e->setToolTip(QStringLiteral("Broj računa mora zadovoljavati kontrolu po modulu 97. pritisni INSERT za "
                                         "izračunavanje kontrolnog broja!"));
        m_polja.insert(kolona.toLower(), e);
        auto* kutija = new QVBoxLayout;
        kutija->addWidget(e);
        // The captions contain letters such as š and ž in UTF-8, so they go through fromUtf8;
        // QLatin1String would show two wrong characters for each of them. The column names are
        // plain ASCII and can use QLatin1String.
        if (*p.natpis)
            kutija->addWidget(new QLabel(QString::fromUtf8(p.natpis), strana));
        l->addLayout(kutija, p.red + 1, p.kol);
    }
    lblPartner = new QLabel(QStringLiteral("Šifra partnera:"), strana);
    lblPartner->setObjectName(QStringLiteral("lblPartner"));
    txtPartner = new QLineEdit(strana);
    txtPartner->setObjectName(QStringLiteral("txtPartner"));
    txtPartner->setProperty("Tag", QStringLiteral("Partner"));
    auto* pp = new QHBoxLayout;
    pp->addWidget(lblPartner);
    pp->addWidget(txtPartner);
    l->addLayout(pp, 7, 0);
    l->addWidget(new QLabel(QStringLiteral("(pečat i potpis dužnika)"), strana), 11, 0);
    connect(txtPartner, &QLineEdit::textChanged, this, [this] { txtPartner_Change(); });
}

// Radio buttons exclude each other within one parent, so the choice of orders, the paper size and
// the kind of form each need a group box of their own. Moving the buttons under a common parent
// would merge them into a single choice.
void frmVirman::napraviStampu(QWidget* strana)
{
    auto* l = new QGridLayout(strana);
    fraStampa = new QGroupBox(QStringLiteral("Štampa"), strana);
    fraStampa->setObjectName(QStringLiteral("fraStampa"));
    auto* ls = new QVBoxLayout(fraStampa);
    cboLpt = new QComboBox(fraStampa);
    cboLpt->setObjectName(QStringLiteral("cboLpt"));
    cboLpt->addItems({QStringLiteral("LPT1:"), QStringLiteral("LPT2:"), QStringLiteral("Fajl")});
    cmdEpson = new QPushButton(QStringLiteral("Stampa na &Epson"), fraStampa);
    cmdEpson->setObjectName(QStringLiteral("cmdEpson"));
    cmdEpson->setToolTip(QStringLiteral("Štampa direktno na Epson štampač ako je priključen na ovaj kompjuter"));
    cmdTraka = new QPushButton(QStringLiteral("&Traka"), fraStampa);
    cmdTraka->setObjectName(QStringLiteral("cmdTraka"));
    cmdTraka->setToolTip(QStringLiteral("Štampa trake sa rekapitulacijom virmana (za ljubazne kontrolore SPP)"));
    cmdPrint = new QPushButton(QStringLiteral("Stam&pa"), fraStampa);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    optStampa[0] = new QRadioButton(QStringLiteral("&Jedan virman"), fraStampa);
    optStampa[1] = new QRadioButton(QStringLiteral("Svi &obelezeni"), fraStampa);
    lblSelekt = new QLabel(QStringLiteral("(obelezeno)"), fraStampa);
    lblSelekt->setObjectName(QStringLiteral("lblSelekt"));
    for (QWidget* w : {static_cast<QWidget*>(cboLpt), static_cast<QWidget*>(cmdEpson), static_cast<QWidget*>(cmdTraka),
                       static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(optStampa[0]),
                       static_cast<QWidget*>(optStampa[1]), static_cast<QWidget*>(lblSelekt)})
        ls->addWidget(w);
    l->addWidget(fraStampa, 0, 0, 2, 1);

    auto* fraVelicina = new QGroupBox(QStringLiteral("Veličina papira"), strana);
    auto* lv = new QVBoxLayout(fraVelicina);
    const QString velicine[4] = {QStringLiteral("Velicine virmana (matricni 1 list = 1 nalog)"),
                                 QStringLiteral("Tabulir 12\" Epson (1 list = 3 naloga)"),
                                 QStringLiteral("Laserski (1 list = 2 naloga)"),
                                 QStringLiteral("Laserski A4  (1 list = 3 naloga)")};
    for (int i = 0; i < 4; ++i) {
        optVelicina[i] = new QRadioButton(velicine[i], fraVelicina);
        optVelicina[i]->setObjectName(QStringLiteral("optVelicina_%1").arg(i));
        lv->addWidget(optVelicina[i]);
        // Uses clicked, so restoring the stored size with setChecked in UcitajOpcijeStampe does
        // not run optVelicina_Click and cannot override the stored kind of form.
        connect(optVelicina[i], &QRadioButton::clicked, this, [this, i] { optVelicina_Click(i); });
    }
    const char* margine0[2] = {"Margina Levo", "Margina Vrh"};
    const char* saveti[2] = {"Pomeranje pocetka stampe u milimetrima (Leva Margina)",
                             "Pomeranje pocetka stampe u milimetrima (Top Margina)"};
    for (int i = 0; i < 2; ++i) {
        txtMargine[i] = new QLineEdit(fraVelicina);
        txtMargine[i]->setObjectName(QStringLiteral("txtMargine_%1").arg(i));
        txtMargine[i]->setToolTip(QLatin1String(saveti[i]));
        lv->addWidget(new QLabel(QLatin1String(margine0[i]), fraVelicina));
        lv->addWidget(txtMargine[i]);
    }
    l->addWidget(fraVelicina, 0, 1);
    auto* fraPapir = new QGroupBox(QStringLiteral("Vrsta virmana"), strana);
    auto* lp = new QVBoxLayout(fraPapir);
    optPapir[0] = new QRadioButton(QStringLiteral("Pojedinacni"), fraPapir);
    optPapir[1] = new QRadioButton(QStringLiteral("U nizu (perforirani)"), fraPapir);
    for (int i = 0; i < 2; ++i) {
        optStampa[i]->setObjectName(QStringLiteral("optStampa_%1").arg(i));
        optPapir[i]->setObjectName(QStringLiteral("optPapir_%1").arg(i));
        lp->addWidget(optPapir[i]);
    }
    l->addWidget(fraPapir, 1, 1);
    cmdFxCl = new QPushButton(strana);
    cmdFxCl->setObjectName(QStringLiteral("cmdFxCl"));
    auto* lx = new QHBoxLayout;
    lx->addWidget(cmdFxCl);
    lx->addWidget(new QLabel(QStringLiteral("Izvoz naloga u OfficeBanking program za e-banking"), strana));
    l->addLayout(lx, 2, 0, 1, 2);
    fraStampa->installEventFilter(this);

    connect(cmdEpson, &QPushButton::clicked, this, &frmVirman::cmdEpson_Click);
    connect(cmdTraka, &QPushButton::clicked, this, &frmVirman::cmdTraka_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmVirman::StampajIzvestaj);
    connect(cmdFxCl, &QPushButton::clicked, this, &frmVirman::IzveziNaloge);
}

void frmVirman::napraviPodesavanje(QWidget* strana)
{
    auto* l = new QGridLayout(strana);
    l->addWidget(new QLabel(QStringLiteral("Podesavanje rasporeda kolona za Matricni stampac"), strana), 0, 0, 1, 4);
    // The stored boxes and the ones that only show where an element prints.
    struct Kutija
    {
        int indeks;
        const char* natpis;
    };
    // The entries stand in display order, while indeks is the position in txtVirman.
    // cmdUpisPod_Click reaches a box through the kutija number from kljuceviRasporeda and
    // dereferences it, so every number used there must have an entry here.
    const Kutija kutije[] = {
        {39, "Prvi red"}, {40, "ili dodaj praznih redova"}, {20, "( naziv i sedište nalogodavca )"},
        {21, ""}, {22, "( svrha plaćanja )"}, {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, "( naziv poverioca )"},
        {28, "( broj računa dužnika )"}, {30, "( model )"}, {31, "( poziv na br. zaduž. )"}, {33, "( I z n o s )"},
        {32, "Šifra plaćanja:"}, {29, "( broj računa poverioca )"}, {35, "( model )"}, {36, ""},
        {38, "( Datum valute )"}, {34, "( mesto i datum podnošenja )"}, {37, ""}};
    int red = 1;
    for (const Kutija& k : kutije) {
        txtVirman[k.indeks] = new QLineEdit(strana);
        txtVirman[k.indeks]->setObjectName(QStringLiteral("txtVirman_%1").arg(k.indeks));
        l->addWidget(txtVirman[k.indeks], red, 0);
        l->addWidget(new QLabel(QString::fromUtf8(k.natpis), strana), red, 1);
        ++red;
    }
    txtVirman[39]->setToolTip(QStringLiteral("Prvi red od kog počinje štampa na obrascu"));
    txtVirman[40]->setToolTip(QStringLiteral("Kolko redova se preskače posle štampe poslednje linije teksta"));
    chkBold = new QCheckBox(QStringLiteral("Podebljana slova (Bold)"), strana);
    chkBold->setObjectName(QStringLiteral("chkBold"));
    chkEject = new QCheckBox(QStringLiteral("Izbaci papir posle štampe"), strana);
    chkEject->setObjectName(QStringLiteral("chkEject"));
    l->addWidget(chkBold, 1, 2);
    l->addWidget(chkEject, 2, 2);
    cmdUpisPod[0] = new QPushButton(QStringLiteral("Zapamti podesavanje"), strana);
    cmdUpisPod[0]->setToolTip(QStringLiteral("Zapamti raspored kolona kod stampe"));
    cmdUpisPod[1] = new QPushButton(QStringLiteral("Vrati na osnovno"), strana);
    cmdUpisPod[1]->setToolTip(QStringLiteral("Vrati podesavanje rasporeda stampe na osnovni podrazumevani raspoored"));
    for (int i = 0; i < 2; ++i) {
        cmdUpisPod[i]->setObjectName(QStringLiteral("cmdUpisPod_%1").arg(i));
        l->addWidget(cmdUpisPod[i], 3 + i, 2);
        connect(cmdUpisPod[i], &QPushButton::clicked, this, [this, i] { cmdUpisPod_Click(i); });
    }
}

// ---- opening -----------------------------------------------------------------------------------

bool frmVirman::otvoriListu(const QString& racun)
{
    ado::Connection* con = conBaza();
    if (!con)
        return false;
    auto rs = std::make_unique<ado::Recordset>();
    // Orders of one day keep the order they were entered in.
    const bool filter = !racun.isEmpty();
    const QString sql = filter ? QStringLiteral("SELECT * FROM Virman WHERE Zr = ? ORDER BY dat_up, ID")
                               : QStringLiteral("SELECT * FROM Virman ORDER BY dat_up, ID");
    if (!rs->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic,
                  filter ? QVariantList{racun} : QVariantList{})) {
        m_greska = rs->lastError().description;
        m_brojGreske = rs->lastError().number;
        return false;
    }
    rs->setUpdateResync(ado::ResyncAll);
    // The model refers to the old recordset, so it is detached and dropped before the assignment
    // to rs0 destroys that recordset.
    if (grid)
        grid->setModel(nullptr);
    m_model.reset();
    rs0 = std::move(rs);
    return true;
}

// Connects the freshly opened rs0 to the navigator and, if needed, to the grid.
void frmVirman::predajListu()
{
    Navigator->setKeyColumn(QStringLiteral("ID"));
    Navigator->setRecordset(rs0.get());
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    // Index 0 alone is not enough: before the first page is shown the tab bar already reports 0
    // while the page is hidden. On the other pages no model is made, since tbsOpcije_Click builds
    // one on the switch to the table.
    if (tbsOpcije->currentIndex() == 0 && !picOkvir[0]->isHidden()) {
        m_model = std::make_unique<ado::RecordsetModel>(rs0.get());
        grid->setModel(m_model.get());
        podesiGrid();
    }
}

// Returns true also when the firm has no account: the window then opens on the detail page with
// the navigator hidden and without an account list. On false the window has already been closed,
// and WA_DeleteOnClose deletes it once control is back in the event loop, so the caller must drop
// its pointer.
bool frmVirman::Prikaz()
{
    instancaProzora() = this;
    OsnovniRaspored();
    UcitajRaspored();
    if (lomre()) {
        txtPartner->hide();
        lblPartner->hide();
    }
    auto neuspeh = [this] {
        ado::Connection* con = conBaza();
        const QString state = con && !con->errors().isEmpty() ? con->errors().first().sqlState : QString();
        // 42S02 is the standard SQLSTATE for a table that does not exist, and it gets a plain
        // explanation in place of the driver's text. The errors are cleared before the first
        // opening so that the first entry in the collection belongs to this attempt.
        const QString opis = state == QLatin1String("42S02")
                                 ? QStringLiteral("Tabela Virman ne postoji u selektovanoj bazi podataka")
                                 : m_greska;
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod učitavanja programa za štampu virmana: ")
                                    + QString::number(m_brojGreske) + QStringLiteral("\r\n") + opis,
                                0);
        close();
        return false;
    };
    if (!conBaza()) {
        m_greska = QStringLiteral("Nema otvorene baze podataka.");
        return neuspeh();
    }
    conBaza()->clearErrors();
    if (!otvoriListu(QString()))
        return neuspeh();
    // A missing DatValuta marks a table in the older structure. PromeniStrukturuVirmana reports no
    // result, so the list is reopened in any case, and the window continues with whatever columns
    // the table then has.
    if (!MojModul::PostojiPolje(rs0.get(), QStringLiteral("DatValuta"))) {
        PromeniStrukturuVirmana();
        // The upgraded columns are in the list at once.
        if (!otvoriListu(QString()))
            return neuspeh();
    }
    // A lone order without an amount is what an unfinished new order leaves.
    if (rs0->recordCount() == 1) {
        rs0->moveFirst();
        const QVariant iznos = rs0->value(QStringLiteral("Iznos"));
        // A null amount does not count as unfinished: only a stored zero does, which is the value
        // posle puts into a new order. With one row of 0.00 the list becomes empty; with one row
        // of 150.00, or with two rows of 0.00, nothing is deleted. A failed deletion ends the
        // opening.
        if (!iznos.isNull() && MojModul::NzIznos(iznos).isZero() && !rs0->deleteRow()) {
            m_greska = rs0->lastError().description;
            m_brojGreske = rs0->lastError().number;
            return neuspeh();
        }
        rs0->moveFirst();
    }
    predajListu();
    const app::AppState& a = app::appState();
    if (a.ZiroRacunFirme.trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate uneti bar jedan žiro račun u matične podatke o firmi!!!"),
                                MsgCritical);
        Navigator->hide();
        tbsOpcije->setCurrentIndex(1);
        tbsOpcije_Click();
        app::prikaziFormu(this);
        return true;
    }
    sopstveni[0] = a.ZiroRacunFirme;
    sopstveni[1] = a.ZiroRacun1Firme;
    sopstveni[2] = a.ZiroRacun2Firme;
    sopstveni[3] = a.ZiroRacun3Firme;
    const QString banke[4] = {a.BankaFirme, a.Banka1Firme, a.Banka2Firme, a.Banka3Firme};
    {
        // clear and the first addItem both change the current index, and each change would
        // otherwise run cboZR_Click on a half-filled list.
        const QSignalBlocker b(cboZR);
        cboZR->clear();
        // Empty accounts are skipped, so the row in the combo can differ from the index in
        // sopstveni, and k is kept as item data. With only accounts 0 and 2 filled in, row 1
        // carries 2. The first account is known to be filled, because the check above has already
        // returned otherwise.
        for (int k = 0; k < 4; ++k)
            if (k == 0 || !sopstveni[k].trimmed().isEmpty())
                cboZR->addItem(sopstveni[k] + QStringLiteral(" /") + banke[k], k);
    }
    cboZR->setCurrentIndex(0);
    // With a single account there is nothing to choose between, so the whole filter box is
    // disabled.
    fraFilter->setEnabled(cboZR->count() >= 2);
    podesiGrid();
    // A reference to the shared holder, so a helper created here is stored for the other windows
    // as well.
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(rs0.get());
        alat->setGrdTabela(grid);
    }
    // setCurrentIndex emits nothing when the tab is already current, and the page would then stay
    // as it was; in that case the handler is called directly.
    if (tbsOpcije->currentIndex() == 1)
        tbsOpcije_Click();
    else
        tbsOpcije->setCurrentIndex(1);
    app::prikaziFormu(this);
    return true;
}

// Looks for a value too long for the new structure before asking anything, and stops with a
// message that leaves the table unchanged. Cancelling the currency question does not cancel the
// conversion: it goes on with an empty mark.
void frmVirman::PromeniStrukturuVirmana()
{
    ado::Connection* con = conBaza();
    if (!con)
        return;
    if (const auto p = predugackaVrednostVirmana(*con)) {
        MojModul::PrikaziPoruku(porukaPredugackaVrednost(*p), MsgExclamation, QStringLiteral("Promena strukture virmana"));
        return;
    }
    QString valuta = QStringLiteral("EUR");
    if (!MessageService::instance().inputText(
            QStringLiteral("Unesite oznaku osnovne Valute u kojoj se vrši plaćanje (EUR, DIN ...)"),
            QStringLiteral("Promena strukture virmana"), valuta))
        valuta.clear();
    QString why;
    preurediVirman(*con, valuta.trimmed(), &why);
}

bool frmVirman::DodajKolonu(const QString& ime, int sirina, const QString& tabela)
{
    ado::Connection* con = conBaza();
    // The banking:: qualification selects the free function; without it the name would resolve to
    // this method.
    return con && banking::DodajKolonu(ime, sirina, tabela, *con);
}

// Can be run repeatedly, because it clears the columns before building them. It is called again
// whenever the grid receives a new model.
void frmVirman::podesiGrid()
{
    struct Kolona
    {
        const char* naslov;
        const char* polje;
        int sirina;
        int poravnanje;
    };
    const Kolona kolone[] = {{"Za štampu", "OK", 960, 0},         {"Iznos", "Iznos", 960, 1},
                             {"Ziro racun", "ziro", 1800, 0},     {"Datum", "dat_up", 1000, 1},
                             {"Poziv na br.zad.", "sifra22", 1320, 0}, {"Poz", "s_poziv1", 450, 0},
                             {"Na br.odobr.", "s_poziv2", 1300, 0}, {"U korist", "naz1", 2000, 0},
                             {".", "naz2", 2000, 0},               {"Svrha", "opis1", 2000, 0},
                             {"doznake", "opis2", 2000, 0},        {"..", "opis3", 2000, 0}};
    grid->clearColumns();
    for (const Kolona& k : kolone) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
        c->setAlignment(k.poravnanje);
    }
    grid->column(0)->setCheckBox(true);
    grid->column(1)->setNumberFormat(QStringLiteral("#,##0.00"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    // Starts at 1 so that the check box of column 0, the OK mark, remains the only cell that can
    // be edited in the table; the rest is changed on the detail page.
    for (int i = 1; i < grid->columnCount(); ++i)
        grid->column(i)->setLocked(true);
    grid->show();
}

// ---- pages ---------------------------------------------------------------------------------------

void frmVirman::tbsOpcije_Click()
{
    const int izabrana = tbsOpcije->currentIndex();
    for (int i = 0; i < 4; ++i) {
        picOkvir[i]->setVisible(i == izabrana);
        picOkvir[i]->setEnabled(i == izabrana);
    }
    const QString kljuc = tbsOpcije->tabData(izabrana).toString();
    if (kljuc == QLatin1String("Tabela")) {
        if (rs0) {
            m_model = std::make_unique<ado::RecordsetModel>(rs0.get());
            grid->setModel(m_model.get());
            podesiGrid();
        }
        return;
    }
    // Reached on every page except the table. The grid lets go of the model before the model is
    // destroyed, so moving through the orders on the detail page does not drive a hidden grid.
    grid->setModel(nullptr);
    m_model.reset();
    if (kljuc == QLatin1String("Stavke")) {
        ObeleziZbir();
        UcitajOpcijeStampe();
    }
}

// Counts and sums the marked orders with a query, so the position in rs0 is not disturbed, and
// limits them to filterRacun to agree with the filtered list. Marked orders of 100.00, 200.00 and
// 300.50 give a count of 3 and a sum of 600.50. Rows with a null OK fall out of the condition. If
// the query fails, the label and the options keep their previous state.
void frmVirman::ObeleziZbir()
{
    ado::Connection* con = conBaza();
    if (!con)
        return;
    QString sql = QStringLiteral("SELECT COUNT(ID), SUM(Iznos) FROM Virman WHERE OK <> 0");
    QVariantList p;
    if (!filterRacun.isEmpty()) {
        sql += QStringLiteral(" AND Zr = ?");
        p << filterRacun;
    }
    QSqlQuery q;
    if (!con->select(q, sql, p) || !q.next())
        return;
    const qint64 broj = q.value(0).toLongLong();
    const Money suma = MojModul::NzIznos(q.value(1));
    q.finish();
    if (broj == 0) {
        // With nothing marked, the choice of all marked orders is disabled and the single order is
        // selected instead, so the page cannot stay on an empty selection.
        optStampa[0]->setChecked(true);
        optStampa[1]->setEnabled(false);
        lblSelekt->setText(QStringLiteral("nema obeleženih virmana"));
        return;
    }
    optStampa[1]->setEnabled(true);
    optStampa[1]->setChecked(true);
    lblSelekt->setText(QStringLiteral("obeleženo ") + QString::number(broj) + QStringLiteral(" virmana - ukupan iznos: ")
                       + VbFormat::money(suma, QStringLiteral("#,##0.00")));
}

// Reads the print settings and writes a value for each one that is missing, so the next opening
// finds it. With no stored "Leva", for instance, 10 is written, kept in margine[0] and shown in
// the box.
void frmVirman::UcitajOpcijeStampe()
{
    const QString vm = QStringLiteral("VirmanMargine");
    const QString v = QStringLiteral("Virman");
    const char* kljucevi[2] = {"Leva", "Vrh"};
    const int osnovne[2] = {10, 16};
    for (int i = 0; i < 2; ++i) {
        QString t = ini(vm, QLatin1String(kljucevi[i]));
        if (t.isEmpty()) {
            t = QString::number(osnovne[i]);
            upisiIni(vm, QLatin1String(kljucevi[i]), t);
        }
        margine[i] = t.toFloat();
        txtMargine[i]->setText(t);
    }
    const QString papir = ini(v, QStringLiteral("Papir"));
    if (papir.isEmpty())
        upisiIni(v, QStringLiteral("Papir"), optPapir[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    else if (const int i = papir.toInt(); i >= 0 && i < 2)
        optPapir[i]->setChecked(true);
    const QString velicina = ini(v, QStringLiteral("Velicina"));
    if (velicina.isEmpty())
        upisiIni(v, QStringLiteral("Velicina"), QStringLiteral("0"));
    else if (const int i = velicina.toInt(); i >= 0 && i < 4)
        optVelicina[i]->setChecked(true);
    QString epson = ini(v, QStringLiteral("Epson"));
    if (epson.isEmpty()) {
        upisiIni(v, QStringLiteral("Epson"), QStringLiteral("1"));
        upisiIni(v, QStringLiteral("Lpt"), QStringLiteral("0"));
        epson = QStringLiteral("1");
    }
    // A stored 0 or blank text hides the direct printing controls; any other text shows them.
    const bool prikazi = epson.trimmed() != QLatin1String("0") && !epson.trimmed().isEmpty();
    cmdEpson->setVisible(prikazi);
    cboLpt->setVisible(prikazi);
    if (prikazi) {
        const QString lpt = ini(v, QStringLiteral("Lpt"));
        const int i = lpt.isEmpty() ? 0 : lpt.toInt();
        cboLpt->setCurrentIndex(i >= 0 && i < cboLpt->count() ? i : 0);
    }
}

// Stores the choices from the page before it starts the matrix printing. Writing "Epson" as 1 also
// makes the button visible the next time the settings are loaded.
void frmVirman::cmdEpson_Click()
{
    const QString v = QStringLiteral("Virman");
    upisiIni(v, QStringLiteral("Epson"), QStringLiteral("1"));
    upisiIni(v, QStringLiteral("Lpt"), QString::number(std::max(0, cboLpt->currentIndex())));
    upisiIni(v, QStringLiteral("Papir"), optPapir[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    int velicina = 0;
    for (int i = 0; i < 4; ++i)
        if (optVelicina[i]->isChecked())
            velicina = i;
    upisiIni(v, QStringLiteral("Velicina"), QString::number(velicina));
    StampajNaMatricni();
}

// Reverses the visibility of the button. isHidden tests the widget's own flag, unlike isVisible,
// which would also be false because of a hidden parent.
void frmVirman::fraStampa_DblClick()
{
    cmdEpson->setVisible(cmdEpson->isHidden());
    cboLpt->setVisible(true);
    cboLpt->setCurrentIndex(0);
}

// The laser format with two orders on a sheet goes with the continuous form, so choosing it ticks
// that kind as well. The other sizes leave the kind of form alone.
void frmVirman::optVelicina_Click(int index)
{
    if (index == 2)
        optPapir[1]->setChecked(true);
}

void frmVirman::cmdUpisPod_Click(int index)
{
    if (index == 1) {
        OsnovniRaspored();
        return;
    }
    // A box that holds no whole number keeps the working value, shown again.
    const KljucRasporeda* k = kljuceviRasporeda();
    for (int i = 0; i < kBrojKljucevaRasporeda; ++i) {
        bool ok = false;
        const int n = txtVirman[k[i].kutija]->text().trimmed().toInt(&ok);
        // The limits are those of a 16-bit signed integer. "12" is accepted as 12, while "12.5",
        // an empty box and "40000" are refused and the box gets its working value back. One
        // refused box does not stop the others, and ZapamtiRaspored runs once after the loop.
        if (ok && n >= -32768 && n <= 32767)
            raspored.*k[i].polje = n;
        else
            txtVirman[k[i].kutija]->setText(QString::number(raspored.*k[i].polje));
    }
    ZapamtiRaspored();
}

// ---- filter by own account -------------------------------------------------------------------

void frmVirman::chkFilter_Click()
{
    if (chkFilter->isChecked()) {
        cboZR_Click();
        return;
    }
    filterRacun.clear();
    if (otvoriListu(QString()))
        predajListu();
}

// Does nothing unless the filter is ticked, and never swaps the list during entry, because
// replacing rs0 would discard the order being entered.
void frmVirman::cboZR_Click()
{
    if (!chkFilter->isChecked() || uEntryMode())
        return;
    const int i = cboZR->currentIndex();
    if (i < 0)
        return;
    // Goes through the item data because the combo leaves out empty accounts; the mask keeps the
    // index within 0 to 3.
    const QString racun = sopstveni[cboZR->itemData(i).toInt() & 3];
    if (!otvoriListu(racun))
        return;
    // Set only after the list has been opened, so that the totals in ObeleziZbir never refer to an
    // account whose list could not be loaded.
    filterRacun = racun;
    predajListu();
}

// ---- the navigator -------------------------------------------------------------------------

bool frmVirman::uEntryMode() const
{
    return Navigator->formMode() == RecordNavigator::EntryMode;
}

// Runs before the navigator acts, which is the last moment when the order to be copied is still
// the current row. Without a current row there is nothing to copy. The values are kept by column
// position, as posle writes them back.
void frmVirman::pre(int akcija)
{
    if (akcija != RecordNavigator::AddNew || !chkKopiraj->isChecked() || !rs0 || rs0->bof() || rs0->eof())
        return;
    m_kopija.clear();
    for (int i = 0; i < rs0->fieldCount(); ++i)
        m_kopija << rs0->value(i);
    m_imaKopiju = true;
}

void frmVirman::posle(int akcija)
{
    const bool pregled = Navigator->formMode() != RecordNavigator::EntryMode;
    cmdSelekt->setEnabled(pregled);
    chkKopiraj->setEnabled(pregled);
    if (akcija == RecordNavigator::AddNew && rs0) {
        if (chkKopiraj->isChecked()) {
            // Starts at 1 so that the first column of the new row is not overwritten with the
            // value of the copied order.
            if (m_imaKopiju)
                for (int i = 1; i < rs0->fieldCount() && i < m_kopija.size(); ++i)
                    rs0->setValue(i, m_kopija[i]);
        } else {
            const app::AppState& a = app::appState();
            const QString izbor = cboZR->currentText();
            // The items read "account /bank", so the text up to the first space is the account:
            // "160-123-45 /Banka" gives "160-123-45".
            const QString racun = izbor.section(u' ', 0, 0).trimmed();
            rs0->setValue(QStringLiteral("Zr"), racun);
            // Removes trailing spaces and cuts the text to the width of the column, so that a long
            // firm name fits into the field. With a width of 5, "Beograd" becomes "Beogr"; a width
            // of 0 means unknown and leaves the text uncut.
            auto kratko = [this](const QString& kolona, const QString& t) {
                const int n = sirinaKolone(kolona);
                QString s = t;
                while (s.endsWith(u' '))
                    s.chop(1);
                return n > 0 ? s.left(n) : s;
            };
            rs0->setValue(QStringLiteral("vfirma"), kratko(QStringLiteral("vfirma"), a.NazivFirme));
            rs0->setValue(QStringLiteral("mesto"), kratko(QStringLiteral("mesto"), a.MestoFirme));
            rs0->setValue(QStringLiteral("sediste"), kratko(QStringLiteral("sediste"), a.MestoFirme));
        }
        // Applied after both branches, so a copied order does not take over the mark, date or
        // amount of its source. It starts marked for printing, without a date and with an amount
        // of zero.
        rs0->setValue(QStringLiteral("OK"), 1);
        rs0->setValue(QStringLiteral("dat_up"), QVariant());
        rs0->setValue(QStringLiteral("Iznos"), QVariant::fromValue(Money()));
        Navigator->showCurrentRow();
    } else if (akcija == RecordNavigator::Print) {
        // Print works in two steps away from the print page: the first only opens that page, which
        // loads totals and settings through the tab handler, and puts the focus on the print
        // button. On the print page itself it prints at once.
        if (tbsOpcije->tabData(tbsOpcije->currentIndex()).toString() == QLatin1String("Stavke")) {
            StampajIzvestaj();
        } else {
            tbsOpcije->setCurrentIndex(2);
            cmdPrint->setFocus();
        }
    }
    // Choosing another account can reopen the list, so the combo is available only while browsing.
    cboZR->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
}

void frmVirman::greskaNavigatora(const QString& code, const QString& opis)
{
    MojModul::PrikaziPoruku(QStringLiteral("Greska kod unosa i izmene podataka. ") + opis + QStringLiteral("\r\n") + code,
                            0);
}

// Gives 0 both without an open list and for an unknown column; the caller takes that as no limit.
int frmVirman::sirinaKolone(const QString& kolona) const
{
    if (!rs0 || !rs0->field(kolona).isValid())
        return 0;
    return rs0->field(kolona).definedSize();
}

// ---- marks ---------------------------------------------------------------------------------------

void frmVirman::cmdSelekt_Click()
{
    if (!rs0 || rs0->recordCount() == 0)
        return;
    if (!uEntryMode() && !rs0->bof() && !rs0->eof()) {
        const QVariant ok = rs0->value(QStringLiteral("OK"));
        if (!ok.isNull()) {
            rs0->setValue(QStringLiteral("OK"), ok.toInt() != 0 || ok.toBool() ? 0 : 1);
            if (!rs0->update())
                rs0->cancelUpdate();
        }
        rs0->moveNext();
    }
    // Stepping past the end returns to the last row, so the navigator still has a current order;
    // further clicks there keep reversing that same one.
    if (rs0->eof())
        rs0->moveLast();
    Navigator->showCurrentRow();
}

void frmVirman::cmdTraka_Click()
{
    auto greska = [] { MojModul::PrikaziPoruku(QStringLiteral("Greška kod štampe. "), 0); };
    if (!rs0 || rs0->recordCount() == 0 || !reports::frmIzvestaji::imaStampac()) {
        greska();
        return;
    }
    // The loop below moves the shared rs0 through all its rows, so the position is remembered and
    // put back; otherwise the user would end up on another order. The tape covers the rows of the
    // current list, marked or not, each passed on with its OK value.
    const ado::Bookmark gde = rs0->bookmark();
    QList<StavkaTrake> stavke;
    for (rs0->moveFirst(); !rs0->eof(); rs0->moveNext())
        stavke << StavkaTrake{rs0->value(QStringLiteral("OK")), MojModul::NzIznos(rs0->value(QStringLiteral("Iznos")))};
    rs0->setBookmark(gde);
    const app::AppState& a = app::appState();
    const QList<RedTrake> linije = linijeTrake(a.NazivFirme, a.MestoFirme, QDate::currentDate(), a.ZiroRacunFirme, stavke);
    auto* f = new reports::frmIzvestaji;
    reports::TableDocument& d = f->dokument();
    d.header.clear();
    d.footer.clear();
    d.font = reports::FontSpec{QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 11};
    d.start();
    for (const RedTrake& r : linije) {
        // The weight is set before each paragraph because the document takes the font as it stands
        // when the line is added.
        d.font.bold = r.podebljano;
        d.paragraph(r.tekst);
    }
    d.end();
    const bool ok = f->stampajBezDijaloga();
    // The report window is used only as a carrier for the document and is never shown here, so
    // nothing else would close it and it is deleted by hand.
    delete f;
    if (!ok)
        greska();
}

} // namespace vrk::banking
