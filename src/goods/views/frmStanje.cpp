// The article finder: the window, its two lists and modes, loading,
// layout, closing and the per-user settings.  Searching, filters,
// reservations and the hand-off have files of their own.
#include "goods/views/frmStanje.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "db/RunState.h"
#include "goods/StanjeArtikala.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridMerge.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// Settings and column widths are kept in twips while Qt works in pixels. At 15 twips to a pixel,
// the default width of 8775 twips is 585 pixels.
constexpr int kTwip = 15;
const QString kForma = QStringLiteral("frmStanje");
const QString kTrazi = QStringLiteral("Trazi");
const QString kSettings = QStringLiteral("Settings");

// One grid column: the caption the user sees and the list field it shows. An empty field means the
// value is computed by the unboundColumnFetch handler.
struct Kolona
{
    const char* natpis;
    const char* polje;
};
// The order here is the column order in the grid, and ucitaj() relies on it: merging is set by
// index on the first three columns. The captions are also lookup keys for kolona(), whose result
// ucitaj() uses without a null test, so a caption changed here must be changed there too.
const Kolona kKolone[] = {{"Artikal", "Artikal"}, {"Barkod", "Barkod"},   {"Naziv Artikla", "NazivArtikla"},
                          {"Jm", "Jm"},           {"Objekat", "Objekat"}, {"Zalihe", "Zalihe"},
                          {"Rezervacija", "Rezervacija"}, {"Slobodno", ""}, {"Cijena", "Cena"}};

// The position in this list is what the "cboTrazi" setting stores, with 2 ("Opis") as the default.
// An entry inserted in the middle would shift the choice users have saved, so the order matters.
const char* const kPoljaTrazenja[] = {"Kataloški broj", "Šifra kod dobavljača", "Opis", "Dobavljač", "Cena", "MpCena",
                                      "Plu",            "Grupa",                 "Kategorija", "Velicina", "Boja",
                                      "Pisac",          "Izdavač",               "Proizvodjač", "Brend", "PluFp"};

} // namespace

// Only the controls and the mode are set up here. The lists, the rights and the other settings
// wait for ucitaj(), which Prikaz() runs.
frmStanje::frmStanje(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForma);
    setWindowTitle(QStringLiteral("F3 Trazenje/Stanje artikala"));
    setProperty("Tag", QStringLiteral("STANJE"));
    napraviKontrole();
    // The mode is the one thing read when the object is made: the filter
    // tab is never where a window opens.
    TabSelekt = procitajTrazi(QStringLiteral("TabSelekt"), QStringLiteral("1")).toInt();
    // closeEvent() stores whatever mode is current, so a stored 3 comes back as 1 here. Text that
    // is not a number converts to 0 and ends as 1 as well.
    if (TabSelekt > 2 || TabSelekt < 1)
        TabSelekt = 1;
}

// The grid goes first, while m_model and rsStanje still exist. Left to Qt, the child widgets would
// be deleted only after the members, and the grid would for a while hold a model that is gone.
frmStanje::~frmStanje()
{
    delete gridStanje;
    gridStanje = nullptr;
}

QString frmStanje::procitajTrazi(const QString& kljuc, const QString& podrazumevano) const
{
    return app::userRegistry().value(app::programTitle(), kTrazi, kljuc, podrazumevano);
}

void frmStanje::sacuvajTrazi(const QString& kljuc, const QString& vrednost) const
{
    app::userRegistry().setValue(app::programTitle(), kTrazi, kljuc, vrednost);
}

void frmStanje::status(const QString& tekst) { sbArt->showMessage(tekst); }

// Compares captions, not field names: the price column is found as "Cijena", although its field is
// "Cena".
DataGridColumn* frmStanje::kolona(const QString& natpis) const
{
    for (int i = 0; i < gridStanje->columnCount(); ++i)
        if (gridStanje->column(i)->caption() == natpis)
            return gridStanje->column(i);
    return nullptr;
}

bool frmStanje::PostojiKolona(const DataGrid* grid, const QString& kolona)
{
    if (!grid)
        return false;
    for (int i = 0; i < grid->columnCount(); ++i) {
        const DataGridColumn* c = grid->column(i);
        // Either the column's name or its field is enough, unlike kolona(), which looks at the
        // caption.
        if (c->name() == kolona || c->dataField() == kolona)
            return true;
    }
    return false;
}

// Builds the tab bar, the two panels, the grid and the status bar, and connects the signals last.
// The order matters for the tabs: adding the first one already changes the current tab, which
// would run tbsOpcije_Click() on a half-built window.
void frmStanje::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    // The window may be made smaller than its panels: the layout rule then
    // gives it its working size back.
    glavni->setSizeConstraint(QLayout::SetNoConstraint);
    glavni->setContentsMargins(0, 0, 0, 0);
    glavni->setSpacing(2);
    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const char* tabovi[][3] = {
        {"&1. Traženje artikla", "Trazi", "Pregled kompletnog šifarnika artikala"},
        {"&2. Stanje artikala", "Stanje", "Pregled samo artikala koji imaju stanje (stanje po objektima)"},
        {"&3. Filter", "filter", "Postavi / ukloni filter na artikle (selektuj samo deo artikala)"}};
    for (auto& t : tabovi) {
        const int i = tbsOpcije->addTab(QString::fromUtf8(t[0]));
        tbsOpcije->setTabData(i, QLatin1String(t[1]));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(t[2]));
    }
    glavni->addWidget(tbsOpcije);

    // Boxes made here have this window as event filter, so eventFilter() sees their keys and focus
    // changes before they do.
    auto box = [this](QWidget* p, const QString& ime) {
        auto* e = new QLineEdit(p);
        e->setObjectName(ime);
        e->installEventFilter(this);
        return e;
    };
    auto dugme = [this](QWidget* p, const QString& ime, const QString& natpis, const QString& opis = QString()) {
        auto* b = new QPushButton(natpis, p);
        b->setObjectName(ime);
        b->setToolTip(opis);
        b->installEventFilter(this);
        return b;
    };

    // The search panel (modes 1 and 2).
    picLager = new QWidget(this);
    picLager->setObjectName(QStringLiteral("picLager"));
    auto* g = new QGridLayout(picLager);
    g->setContentsMargins(4, 2, 4, 2);
    mskArtikal = box(picLager, QStringLiteral("mskArtikal"));
    // The index tells the box's role: 0 searches the field picked in cboTrazi, 1 the name, 2 the
    // barcode and 3 the Sifra. Trazi() gets the same index from the connections below.
    for (int i = 0; i < 4; ++i)
        Text1[i] = box(picLager, QStringLiteral("Text1_%1").arg(i));
    lblBarkod = new QLabel(QStringLiteral("&Barkod"), picLager);
    lblBarkod->setBuddy(Text1[2]);
    cboTrazi = new QComboBox(picLager);
    cboTrazi->setObjectName(QStringLiteral("cboTrazi"));
    cboTrazi->setToolTip(QStringLiteral("Selektujte polje po kom trazite neki artikal"));
    cboTrazi->installEventFilter(this);
    txtObj[0] = box(picLager, QStringLiteral("txtObj_0"));
    lblObj = new QLabel(QStringLiteral("&Objekat:"), picLager);
    lblObj->setBuddy(txtObj[0]);
    optStat[0] = new QRadioButton(QStringLiteral("Aktivni"), picLager);
    optStat[0]->setObjectName(QStringLiteral("optStat_0"));
    optStat[0]->setChecked(true);
    optStat[1] = new QRadioButton(QStringLiteral("S&vi"), picLager);
    optStat[1]->setObjectName(QStringLiteral("optStat_1"));
    Check1 = new QCheckBox(QStringLiteral("Samo sa zalihama"), picLager);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Prikaz samo artikala koji imaju zalihe"));
    chkMerge = new QCheckBox(QStringLiteral("Spajanje redova"), picLager);
    chkMerge->setObjectName(QStringLiteral("chkMerge"));
    chkMerge->setToolTip(QStringLiteral("Klikni pa vidi šta se dešava ;))"));
    chkRezerv = new QCheckBox(QStringLiteral("Rezervacije"), picLager);
    chkRezerv->setObjectName(QStringLiteral("chkRezerv"));
    chkRezerv->setToolTip(QStringLiteral("Prikaz kolona Rezervacija i Slobodne zalihe"));
    chkRezerv->installEventFilter(this);
    auto* lArt = new QLabel(QStringLiteral("&Artikal"), picLager);
    lArt->setBuddy(mskArtikal);
    auto* lNaz = new QLabel(QStringLiteral("&Naziv"), picLager);
    lNaz->setBuddy(Text1[1]);
    auto* lSif = new QLabel(QStringLiteral("&Sifra"), picLager);
    lSif->setBuddy(Text1[3]);
    g->addWidget(lArt, 0, 0);
    g->addWidget(mskArtikal, 1, 0);
    g->addWidget(lNaz, 0, 1);
    g->addWidget(Text1[1], 1, 1);
    g->addWidget(lblBarkod, 0, 2);
    g->addWidget(Text1[2], 1, 2);
    g->addWidget(lSif, 0, 3);
    g->addWidget(Text1[3], 1, 3);
    g->addWidget(cboTrazi, 0, 4);
    g->addWidget(Text1[0], 1, 4);
    g->addWidget(lblObj, 0, 5);
    g->addWidget(txtObj[0], 1, 5);
    g->addWidget(optStat[0], 0, 6);
    g->addWidget(optStat[1], 1, 6);
    g->addWidget(Check1, 0, 7);
    g->addWidget(chkMerge, 1, 7);
    g->addWidget(chkRezerv, 0, 8);
    cmdPrenesi = dugme(picLager, QStringLiteral("cmdPrenesi"), QStringLiteral("Prenesi -->>F3"),
                       QStringLiteral("Prenesi selektovani artikal u dokument iz kog je pozvana ova forma"));
    cmdArt[1] = dugme(picLager, QStringLiteral("cmdArt_1"), QStringLiteral("&Detalji"));
    cmdArt[0] = dugme(picLager, QStringLiteral("cmdArt_0"), QStringLiteral("&+ novi"));
    cmdDalje = dugme(picLager, QStringLiteral("cmdDalje"), QStringLiteral(">"));
    cmdKartica = dugme(picLager, QStringLiteral("cmdKartica"), QStringLiteral("&Kartica"));
    cmdBarkod = dugme(picLager, QStringLiteral("cmdBarkod"), QStringLiteral("..."), QStringLiteral("Unos barkoda u šifarnik"));
    cmdBark = dugme(picLager, QStringLiteral("cmdBark"), QStringLiteral("&Etikete"), QStringLiteral("Štampa etiketa sa barkodom"));
    cmdRefresh = dugme(picLager, QStringLiteral("cmdRefresh"), QStringLiteral("R"),
                       QStringLiteral("Ponovo učitaj artikle iz baze podataka"));
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {cmdPrenesi, cmdArt[1], cmdArt[0], cmdDalje, cmdKartica, cmdBarkod, cmdBark, cmdRefresh})
        dugmad->addWidget(b);
    g->addLayout(dugmad, 2, 0, 1, 9);
    glavni->addWidget(picLager);

    // The filter panel (mode 3).
    picFilter = new QWidget(this);
    picFilter->setObjectName(QStringLiteral("picFilter"));
    auto* f = new QGridLayout(picFilter);
    f->setContentsMargins(4, 2, 4, 2);
    const char* natpisi[] = {"Objekat:", "Dobavljač:", "Grupa:", "Kategorija:", "Tip:"};
    const char* opisi[] = {"Unesite šifru objekta za koji želite stanje - prazno svi objekti", "Unesite šifru dobavljača",
                           "Grupa artikla iz opsteg grupisanja robe", "Komercijalna kategorija robe", "Tip artikla"};
    for (int i = 0; i < 5; ++i) {
        txtFilter[i] = box(picFilter, QStringLiteral("txtFilter_%1").arg(i));
        txtFilter[i]->setToolTip(QString::fromUtf8(opisi[i]));
    }
    txtFilter[1]->setProperty("Tag", QStringLiteral("Partner"));
    lblDobavljac = new QLabel(QStringLiteral("."), picFilter);
    lblDobavljac->setObjectName(QStringLiteral("lblDobavljac"));
    cboGrupa = new QComboBox(picFilter);
    cboGrupa->setObjectName(QStringLiteral("cboGrupa"));
    cboGrupa->setToolTip(QStringLiteral("Opšta robna grupa artikla"));
    cboKategorija = new QComboBox(picFilter);
    cboKategorija->setObjectName(QStringLiteral("cboKategorija"));
    cboKategorija->setToolTip(QStringLiteral("Komercijalna kategorija artikla"));
    // Boxes are numbered one way and shown another: index 4 (Tip) stands third. That puts index 2
    // (Grupa) in layout column 3 and index 3 (Kategorija) in column 4, right above their combo
    // boxes, which are placed in those columns below.
    const int redosled[] = {0, 1, 4, 2, 3};
    for (int k = 0; k < 5; ++k) {
        const int i = redosled[k];
        f->addWidget(new QLabel(QString::fromUtf8(natpisi[i]), picFilter), 0, k);
        f->addWidget(txtFilter[i], 1, k);
    }
    f->addWidget(lblDobavljac, 2, 1);
    f->addWidget(cboGrupa, 2, 3);
    f->addWidget(cboKategorija, 2, 4);
    cmdFilter[0] = dugme(picFilter, QStringLiteral("cmdFilter_0"), QStringLiteral("&Postavi"));
    cmdFilter[1] = dugme(picFilter, QStringLiteral("cmdFilter_1"), QStringLiteral("&Ukloni"));
    f->addWidget(cmdFilter[0], 1, 5);
    f->addWidget(cmdFilter[1], 1, 6);
    glavni->addWidget(picFilter);
    picFilter->hide();

    gridStanje = new DataGrid(this);
    gridStanje->setObjectName(QStringLiteral("gridStanje"));
    // The filter sits on the inner table view, since that is the widget that receives the keys,
    // not the DataGrid around it.
    gridStanje->view()->installEventFilter(this);
    glavni->addWidget(gridStanje, 1);
    sbArt = new QStatusBar(this);
    sbArt->setObjectName(QStringLiteral("sbArt"));
    sbArt->setSizeGripEnabled(false);
    glavni->addWidget(sbArt);
    for (const Kolona& k : kKolone)
        gridStanje->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje));
    gridStanje->setAllowAddNew(false);
    gridStanje->setAllowUpdate(false);
    gridStanje->setAllowDelete(false);

    // Computes "Slobodno" as stock less reservation, with four decimals: 10 and 2.5 give "7.5000".
    // The value is left untouched for other columns, while the reservations box is clear, and when
    // either number is null.
    connect(gridStanje, &DataGrid::unboundColumnFetch, this, [this](int red, int k, QVariant* v) {
        const DataGridColumn* c = gridStanje->column(k);
        if (!c || c->caption() != QLatin1String("Slobodno") || !chkRezerv->isChecked())
            return;
        auto* model = qobject_cast<ado::RecordsetModel*>(gridStanje->model());
        ado::Recordset* rs = model ? model->recordset() : nullptr;
        if (!rs || !rs->isOpen())
            return;
        // The fields are looked up on each call because vezi() may have put another list behind
        // the grid. A list without both fields leaves the cell as it is.
        const int z = rs->fields().indexOf(QStringLiteral("Zalihe"));
        const int r = rs->fields().indexOf(QStringLiteral("Rezervacija"));
        if (z < 0 || r < 0)
            return;
        const QVariant zal = rs->valueAt(red, z), rez = rs->valueAt(red, r);
        if (zal.isNull() || rez.isNull() || !zal.isValid() || !rez.isValid())
            return;
        *v = QString::number(zal.toDouble() - rez.toDouble(), 'f', 4);
    });
    // While ucitaj() runs, a tab change is ignored; it calls tbsOpcije_Click() itself once
    // everything is ready.
    connect(tbsOpcije, &QTabBar::currentChanged, this, [this] {
        if (!m_ucitavanje)
            tbsOpcije_Click();
    });
    connect(mskArtikal, &QLineEdit::textChanged, this, [this] { Trazi(-1); });
    for (int i = 0; i < 4; ++i)
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Trazi(i); });
    // activated and clicked fire on the user's action only, so setting a combo box or a check box
    // from code runs no handler. Code that wants the effect must call the handler, as ucitaj()
    // does for cboTrazi and postaviCheck() for check boxes.
    connect(cboTrazi, &QComboBox::activated, this, [this] { cboTrazi_Click(); });
    connect(chkMerge, &QCheckBox::clicked, this, [this] { chkMerge_Click(); });
    connect(chkRezerv, &QCheckBox::clicked, this, [this] { chkRezerv_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optStat[i], &QRadioButton::clicked, this, [this, i] { optStat_Click(i); });
    connect(cboGrupa, &QComboBox::activated, this, [this] { cboGrupa_Click(false); });
    connect(cboKategorija, &QComboBox::activated, this, [this] { cboGrupa_Click(true); });
    for (int i = 0; i < 2; ++i)
        connect(cmdFilter[i], &QPushButton::clicked, this, [this, i] { cmdFilter_Click(i); });
    connect(cmdPrenesi, &QPushButton::clicked, this, &frmStanje::cmdPrenesi_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdArt[i], &QPushButton::clicked, this, [this, i] { cmdArt_Click(i); });
    connect(cmdDalje, &QPushButton::clicked, this, &frmStanje::cmdDalje_Click);
    connect(cmdKartica, &QPushButton::clicked, this, &frmStanje::cmdKartica_Click);
    connect(cmdBarkod, &QPushButton::clicked, this, &frmStanje::UnosBarkoda);
    connect(cmdBark, &QPushButton::clicked, this, &frmStanje::cmdBark_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmStanje::cmdRefresh_Click);
}

// The place is the window's outer corner, its frame and title included, as
// the stored settings mean it: placed by its inside, a window at the top of
// the screen would lose its frame over the main window's menus.
QRect frmStanje::twips() const
{
    const QPoint p = pos();
    // The size is the inner one, the same that resize() takes, so storing and restoring does not
    // make the window grow by its frame each time.
    return {p.x() * kTwip, p.y() * kTwip, width() * kTwip, height() * kTwip};
}

// The division drops what is less than a pixel: 8725 twips become 581 pixels. A stored size of
// zero or below is raised to one pixel, and rasporedi() then gives a window that is too small its
// working size.
void frmStanje::postaviTwips(int levo, int gore, int sirina, int visina)
{
    move(levo / kTwip, gore / kTwip);
    resize(std::max(1, sirina / kTwip), std::max(1, visina / kTwip));
    rasporedi();
}

// Loads everything the window needs when it is first shown, and again after a close, since
// closeEvent() clears m_ucitan. Settings and rights come first, then the item list, then the
// columns and boxes; placing the window and entering the mode come last, as they depend on all of
// it.
void frmStanje::ucitaj()
{
    m_ucitavanje = true;
    const settings::Registry reg = app::userRegistry();
    const QString prog = app::programTitle();
    // Reads a number from the settings; text that does not convert counts as the default, so a
    // damaged entry cannot give a zero width.
    auto broj = [&](const QString& sekcija, const QString& kljuc, int pod) {
        bool ok = false;
        const int v = reg.value(prog, sekcija, kljuc, QString::number(pod)).toInt(&ok);
        return ok ? v : pod;
    };
    // The place is only read here. It is applied near the end, when the widths and visibility of
    // the columns are settled, because postaviTwips() also computes the width of the name column
    // from them.
    const int levo = broj(kSettings, kForma + QStringLiteral("Left"), 0);
    const int gore = broj(kSettings, kForma + QStringLiteral("Top"), 0);
    const int sirina = broj(kSettings, kForma + QStringLiteral("Width"), 8775);
    const int visina = broj(kSettings, kForma + QStringLiteral("Height"), 5625);
    PrikaziRezervacije = broj(kTrazi, QStringLiteral("Rezervacije"), 0) != 0;
    SpajanjeRedova = broj(kTrazi, QStringLiteral("Merge"), 0) != 0;
    const app::Konfiguracija& k = app::konfiguracija();
    const app::Opcije& o = app::opcije();
    // The barcode switch.
    cmdBarkod->setEnabled(k.Barkod);
    kolona(QStringLiteral("Barkod"))->setVisible(k.Barkod);
    lblBarkod->setVisible(k.Barkod);
    Text1[2]->setVisible(k.Barkod);

    // The target is the control that had the focus at the call, so it has to be settled before
    // this window is shown and takes the focus.
    if (!CiljPostavljen)
        OdrediCilj();
    // An empty, closed list stands in for the stock until otvoriStanje() is asked for it. The
    // empty key in the next call means the shared item list.
    rsStanje = std::make_unique<ado::Recordset>();
    UcitajPodatke(QString());
    // Without an item list the rest of the setup is skipped, but the window still counts as
    // loaded, so Prikaz() does not try again until it has been closed.
    if (!rsArtikli) {
        m_ucitavanje = false;
        showMessage(QStringLiteral("Šifarnik artikala nije trenutno dostupan"), MsgOkOnly);
        m_ucitan = true;
        return;
    }
    // The code box takes as many characters as the mask has; without a mask it keeps the usual
    // QLineEdit limit of 32767.
    mskArtikal->setMaxLength(k.MaskaArtikalOpcija.isEmpty() ? 32767 : int(k.MaskaArtikalOpcija.size()));
    // Without this right the stock column, the card button and the tabs go away, and further down
    // the mode is forced to 1, whatever was saved.
    PravoZalihe = app::imaPravo(QStringLiteral("Zalihe"), 1);
    kolona(QStringLiteral("Zalihe"))->setVisible(PravoZalihe);
    cmdKartica->setEnabled(PravoZalihe);
    tbsOpcije->setVisible(PravoZalihe);
    // Allows 120 twips, or 8 pixels, for each mask character: a mask of 10 characters gives a
    // column of 1200 twips, or 80 pixels.
    if (!k.MaskaArtikalOpcija.isEmpty())
        kolona(QStringLiteral("Artikal"))->setWidth(120 * int(k.MaskaArtikalOpcija.size()));
    kolona(QStringLiteral("Zalihe"))->setNumberFormat(o.FormatKolicina);
    kolona(QStringLiteral("Cijena"))->setNumberFormat(o.FormatPrCena);
    kolona(QStringLiteral("Slobodno"))->setNumberFormat(QStringLiteral("General Number"));
    for (int i = 0; i < 3; ++i)
        postaviSpajanje(gridStanje, i, SpajanjeRedova ? 1 : 0);
    chkMerge->setChecked(SpajanjeRedova);
    chkRezerv->setChecked(PrikaziRezervacije);
    vidljivostRezervacija();
    // Cleared first because ucitaj() runs again after a close, and the entries would otherwise be
    // doubled.
    cboTrazi->clear();
    for (const char* p : kPoljaTrazenja)
        cboTrazi->addItem(QString::fromUtf8(p));
    // Tab order: the name box, then the barcode box, lead when so set.
    QList<QWidget*> red{mskArtikal, Text1[1], Text1[2], Text1[3], cboTrazi, Text1[0]};
    // With both switches on, the barcode moves ahead of the code and the name then moves ahead of
    // both: name, barcode, code. The name is found with indexOf because the first move has shifted
    // it from place 1 to 2.
    if (k.Barkod)
        red.move(2, 0);
    if (o.TraziPoNazivuDefault)
        red.move(red.indexOf(Text1[1]), 0);
    for (int i = 0; i + 1 < red.size(); ++i)
        setTabOrder(red[i], red[i + 1]);
    const int izbor = broj(kTrazi, QStringLiteral("cboTrazi"), 2);
    // A stored index outside the list is ignored, and the combo box stays on its first entry.
    if (izbor >= 0 && izbor < cboTrazi->count()) {
        cboTrazi->setCurrentIndex(izbor);
        cboTrazi_Click();
    }
    MojModul::PostaviFontForme(this);
    if (!PravoZalihe)
        TabSelekt = 1;
    // The flags change before the window is placed: from here on resizeEvent() may run the layout.
    m_ucitavanje = false;
    m_ucitan = true;
    postaviTwips(levo, gore, sirina, visina);
    // The tabs count from 0 and the modes from 1. Signals are held back so the handler runs
    // exactly once, by the call below; left to the signal, it would not run at all when the tab is
    // already the current one.
    tbsOpcije->blockSignals(true);
    tbsOpcije->setCurrentIndex(TabSelekt - 1);
    tbsOpcije->blockSignals(false);
    tbsOpcije_Click();
}

// Waits until the list has all its rows and returns at once when nothing is being fetched. Call it
// before searching the stock list, which is opened asynchronously.
void frmStanje::dovrsi(ado::Recordset* rs) const
{
    // Finds and positions need the whole list; on PostgreSQL no other
    // statement may run on the connection while it streams either.
    if (!rs || !rs->isFetching())
        return;
    // The fetch is tested again after the connection is made: had it ended by then, no signal
    // would come and the loop would never quit. Keys and clicks are held back meanwhile, so no
    // handler starts on a half-read list.
    QEventLoop petlja;
    connect(rs, &ado::Recordset::fetchComplete, &petlja, &QEventLoop::quit);
    if (rs->isFetching())
        petlja.exec(QEventLoop::ExcludeUserInputEvents);
}

// Starts reading the stock for ObjekatStanja, or for every location when it is empty. True means
// the list is open or has begun to load, not that its rows are there; dovrsi() waits for those.
bool frmStanje::otvoriStanje()
{
    if (rsStanje && rsStanje->isOpen())
        return true;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    // This frees the old list, and a model keeps only a pointer to it, so the caller must first
    // take the model off the grid, as UcitajPodatke() does.
    rsStanje = std::make_unique<ado::Recordset>();
    // The query has a parameter only when a location is given, so the number of values must follow
    // the flag passed to upitStanja().
    QVariantList vrednosti;
    if (!ObjekatStanja.isEmpty())
        vrednosti << ObjekatStanja;
    // Large steps: the window needs the whole list before it sorts and
    // positions, and each step costs a round through the event loop.
    return rsStanje->openAsync(upitStanja(!ObjekatStanja.isEmpty(), app::opcije().OpcijaPluva), *con,
                               ado::LockType::ReadOnly, 5000, vrednosti);
}

// Translates a sort key into a field name; only "Naziv" differs from its field. An unknown or
// empty key sorts by Artikal.
void frmStanje::sortiraj(ado::Recordset* rs, const QString& kljuc)
{
    if (!rs || !rs->isOpen())
        return;
    if (kljuc == QLatin1String("Naziv"))
        rs->setSort(QStringLiteral("NazivArtikla"));
    else if (kljuc == QLatin1String("Barkod"))
        rs->setSort(QStringLiteral("Barkod"));
    else if (kljuc == QLatin1String("Sifra"))
        rs->setSort(QStringLiteral("Sifra"));
    else
        rs->setSort(QStringLiteral("Artikal"));
}

// Does nothing when the list is already shown, which matters because aktiviran() calls this at
// each activation in mode 1. Otherwise the grid lets go of the old model before that is destroyed,
// and only then gets the new one.
void frmStanje::vezi(ado::Recordset* rs)
{
    auto* model = qobject_cast<ado::RecordsetModel*>(gridStanje->model());
    if (model && model->recordset() == rs)
        return;
    gridStanje->setModel(nullptr);
    m_model = rs ? std::make_unique<ado::RecordsetModel>(rs) : nullptr;
    gridStanje->setModel(m_model.get());
}

// Every mode but 1 answers with the stock list, which may be null or still closed, so callers must
// test it.
ado::Recordset* frmStanje::prikazana() const { return TabSelekt == 1 ? rsArtikli : rsStanje.get(); }

// An empty key fetches the shared item list and shows it. With a key, mode 2 opens the stock list
// if needed, sorts and shows it, while mode 1 only sorts the item list. Each failure inside is
// thrown as an exception and ends in the one message below.
void frmStanje::UcitajPodatke(const QString& sPolje)
{
    try {
        if (sPolje.isEmpty()) {
            master::clsArtikal* a = master::napraviCArtikal();
            if (!a)
                throw std::runtime_error("cArtikal");
            if (!a->Recordset() || !a->Recordset()->isOpen())
                a->Refresh();
            rsArtikli = a->Recordset();
            if (!rsArtikli || !rsArtikli->isOpen())
                throw std::runtime_error("rsArtikli");
            // The text "0" stands for no filter. The filter is remembered so that the stock list
            // can be narrowed in the same way in mode 2.
            FilterTekst = rsArtikli->hasFilter() ? rsArtikli->filter().toString() : QStringLiteral("0");
            vezi(rsArtikli);
        } else if (TabSelekt == 2) {
            if (!rsStanje || !rsStanje->isOpen()) {
                // The grid and the model are released first, because otvoriStanje() replaces the
                // list they point to.
                gridStanje->setModel(nullptr);
                m_model.reset();
                if (!otvoriStanje())
                    throw std::runtime_error("rsStanje");
            }
            sortiraj(rsStanje.get(), sPolje);
            // The filter of the item list is taken over only when the stock list has none of its
            // own.
            if (!rsStanje->hasFilter() && !FilterTekst.isEmpty() && FilterTekst != QLatin1String("0"))
                rsStanje->setFilter(FilterTekst);
            vezi(rsStanje.get());
        } else if (TabSelekt == 1) {
            sortiraj(rsArtikli, sPolje);
        }
    } catch (const std::exception&) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška u otvaranju šifarnika artikala"), MsgInformation);
    }
    postaviAlat(TabSelekt == 2 ? rsStanje.get() : rsArtikli);
}

bool frmStanje::postaviAlat(ado::Recordset* rs)
{
    // cGrid() is held by reference, so a tool made here becomes the shared one and is found by the
    // next caller.
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (!alat)
        return false;
    alat->setRsGrid(rs);
    alat->setGrdTabela(gridStanje);
    return true;
}

void frmStanje::Prikaz(const QVariant& Sifra, const QString& Objekat, bool modalno)
{
    ObjekatStanja = Objekat;
    // Each call looks for its own target: the window may now be opened from another form or box
    // than last time.
    CiljPostavljen = false;
    // Shown again after it was closed: the shared item list is read again,
    // so an item added meanwhile is there to be found.
    const bool ponovo = !isVisible();
    if (master::clsArtikal* a = master::cArtikal(); ponovo && a && a->Recordset() && a->Recordset()->isOpen())
        a->Refresh();
    // A window that was closed loads from the start; one that was only hidden keeps its state and
    // just enters its mode again.
    if (!m_ucitan)
        ucitaj();
    else if (ponovo)
        tbsOpcije_Click();
    gridStanje->setAppearance(app::opcije().XpStil ? 3 : 1);
    txtObj[0]->setText(Objekat);
    // When the window was already loaded, ucitaj() did not run and the target is still open. It is
    // looked for here, before the window is shown.
    if (!CiljPostavljen)
        OdrediCilj();
    if (isMinimized())
        showNormal();
    if (!MojModulGrid::cGrid())
        postaviAlat(prikazana());
    // Stands on the article only when Sifra is a whole number: 152 gives the condition "Sifra =
    // 152", while "A15" does not convert and the position stays. The fetch is finished first, or
    // an article further down might not be there yet.
    if (TabSelekt == 2 && !Objekat.isEmpty()) {
        postaviCheck(Check1, true);
        bool broj = false;
        const qint64 s = Sifra.toString().toLongLong(&broj);
        if (broj && rsStanje && rsStanje->isOpen()) {
            dovrsi(rsStanje.get());
            nadjiOd(rsStanje.get(), QStringLiteral("Sifra = %1").arg(s));
        }
    }
    if (!modalno) {
        show();
        return;
    }
    // Qt applies a change of modality only when a window is next shown, so a visible one has to be
    // hidden first.
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    // Keeps the caller waiting until event() sees the window hidden or closed and quits the loop.
    QEventLoop petlja;
    m_petlja = &petlja;
    // The window may be deleted while the loop runs. The pointer then turns null, and no member
    // may be touched any more.
    QPointer<frmStanje> ja(this);
    petlja.exec();
    if (!ja)
        return;
    // The loop is a local object, so the pointer must not outlive this call. Cleared here, it also
    // keeps the hide() below from reaching the loop through event().
    m_petlja = nullptr;
    // Afterwards an ordinary window again, should it come back.
    const bool vidljiv = isVisible();
    if (vidljiv)
        hide();
    setWindowModality(Qt::NonModal);
    if (vidljiv)
        show();
}

// The search runs from the current row on, so it starts from the first to cover the whole list. An
// empty list has no first row and answers false at once.
bool frmStanje::nadjiOd(ado::Recordset* rs, const QString& uslov)
{
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return false;
    rs->moveFirst();
    return rs->find(uslov);
}

// Both columns need the user's choice and the right to see stock. The layout follows, since the
// name column takes the space they leave.
void frmStanje::vidljivostRezervacija()
{
    for (const QString& n : {QStringLiteral("Rezervacija"), QStringLiteral("Slobodno")})
        if (DataGridColumn* c = kolona(n))
            c->setVisible(PrikaziRezervacije && PravoZalihe);
    rasporedi();
}

void frmStanje::rasporedi()
{
    if (isMinimized() || !gridStanje)
        return;
    const QRect t = twips();
    // Only a window small in both directions is reset: 200 by 200 pixels is 3000 by 3000 twips and
    // becomes 581 by 375 pixels at the top left, while a narrow but tall one stays. postaviTwips()
    // comes back here once, with 8715 twips of width, and passes this test.
    if (t.width() < 5000 && t.height() < 5000) {
        postaviTwips(0, 0, 8725, 5625);
        return;
    }
    // The name takes what the other visible columns leave, less 600 twips.
    DataGridColumn* naziv = kolona(QStringLiteral("Naziv Artikla"));
    if (!naziv)
        return;
    int ostalo = 0;
    for (int i = 0; i < gridStanje->columnCount(); ++i) {
        const DataGridColumn* c = gridStanje->column(i);
        if (c != naziv && c->isVisible())
            ostalo += c->width();
    }
    // Never narrower than a readable name: the grid scrolls instead.
    constexpr int kNajuziNaziv = 2400;
    // With a grid of 800 pixels (12000 twips) and 6000 twips in other columns, the name gets 5400.
    // With 10000 in the others only 1400 would be left, so it gets 2400.
    const int sirina = gridStanje->width() * kTwip - 600 - ostalo;
    naziv->setWidth(std::max(sirina, kNajuziNaziv));
}

void frmStanje::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Until ucitaj() has finished, the columns are not settled and there is nothing to lay out.
    if (m_ucitan)
        rasporedi();
}

void frmStanje::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        aktiviran();
}

// Brings the grid up to date when the window becomes active. Mode 1 makes sure the item list is
// the one shown; otherwise the stock list moves to the article now current in the shared item
// object, where an empty code or "0" means none.
void frmStanje::aktiviran()
{
    if (!m_ucitan)
        return;
    if (TabSelekt == 1) {
        vezi(rsArtikli);
        return;
    }
    master::clsArtikal* a = master::cArtikal();
    if (!rsStanje || !rsStanje->isOpen() || !a || a->Artikal().isEmpty() || a->Artikal() == QLatin1String("0"))
        return;
    dovrsi(rsStanje.get());
    QString kod = a->Artikal();
    // Quotes are doubled so that the code stays one text in the condition: A'1 becomes 'A''1'.
    kod.replace(u'\'', QLatin1String("''"));
    // A failed search leaves the list without a usable position, so it goes back to the first row.
    if (!nadjiOd(rsStanje.get(), QStringLiteral("Artikal = '%1'").arg(kod)) && rsStanje->recordCount() > 0)
        rsStanje->moveFirst();
}

bool frmStanje::event(QEvent* event)
{
    // The base class goes first, so closeEvent() has saved the settings and handed the article
    // over before the waiting Prikaz() goes on.
    const bool r = QWidget::event(event);
    // Hiding or closing ends the modal display of Prikaz.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_petlja)
        m_petlja->quit();
    return r;
}

// Saves the settings, hands the article over and releases the lists, in that order. The cleared
// m_ucitan makes a second close skip all this and the next Prikaz() load again.
void frmStanje::closeEvent(QCloseEvent* event)
{
    if (m_ucitan) {
        sacuvajTrazi(QStringLiteral("TabSelekt"), QString::number(TabSelekt));
        sacuvajTrazi(QStringLiteral("cboTrazi"), QString::number(cboTrazi->currentIndex()));
        sacuvajTrazi(QStringLiteral("Rezervacije"), chkRezerv->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // A minimized window has no useful place to store, so the last one saved stays.
        if (!isMinimized()) {
            const QRect t = twips();
            settings::Registry reg = app::userRegistry();
            const QString prog = app::programTitle();
            reg.setValue(prog, kSettings, kForma + QStringLiteral("Left"), QString::number(t.x()));
            reg.setValue(prog, kSettings, kForma + QStringLiteral("Top"), QString::number(t.y()));
            reg.setValue(prog, kSettings, kForma + QStringLiteral("Width"), QString::number(t.width()));
            reg.setValue(prog, kSettings, kForma + QStringLiteral("Height"), QString::number(t.height()));
        }
        // The hand-off comes before the grid is emptied, while the lists and the current row are
        // still there.
        PrenesiArtikal();
        // Released from the outside in: the grid lets go of the model, the model goes, the running
        // fetch is stopped, and only then is the list freed.
        gridStanje->setModel(nullptr);
        m_model.reset();
        if (rsStanje && rsStanje->isFetching())
            rsStanje->cancelFetch();
        rsStanje.reset();
        m_ucitan = false;
    }
    QWidget::closeEvent(event);
}

void frmStanje::registruj()
{
    app::registrujFormu(kForma, [](const QVariantList& a, bool modalno) {
        // The third argument is a window shown earlier. When it is absent, null or of another
        // class, the cast gives null and a new window is made.
        frmStanje* f = qobject_cast<frmStanje*>(a.value(2).value<QObject*>());
        if (!f)
            f = new frmStanje;
        // Prikaz() returns only after the window is hidden or closed, and it may have been deleted
        // by then. The answer carries null in that case instead of a dangling pointer.
        QPointer<frmStanje> p(f);
        // The display is modal whatever the caller asked for; the modalno argument is not used.
        f->Prikaz(a.value(0), a.value(1).toString(), true);
        Q_UNUSED(modalno);
        app::Ishod i;
        i.forma = p.data();
        return i;
    });
}

} // namespace vrk::goods
