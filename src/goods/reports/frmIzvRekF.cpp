// The invoice recapitulation window: its controls, opening, what runs a
// query, the run and the grid's layout.  The pick lists, the description
// and the prints are in frmIzvRekFListe.cpp.
#include "goods/reports/frmIzvRekF.h"
#include "db/ErrorReport.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

#include <map>

namespace vrk::goods {

namespace {

const QString kNaslov = QStringLiteral(" Rekapitulacija izlaznih računa");

// Decides how PostaviGrid lays out a column: a caption found here is text, and any other except
// PERIOD is shown as an amount with two decimals. A new text column in a query therefore needs its
// caption here, in capitals.
bool tekstualna(const QString& naslov)
{
    static const QStringList k = {
        QStringLiteral("PLACANJE"),  QStringLiteral("VRSTAPLACANJA"), QStringLiteral("PLACENO"),
        QStringLiteral("IME"),       QStringLiteral("PUTNIK"),        QStringLiteral("DATUM"),
        QStringLiteral("BROJ"),      QStringLiteral("DOKUMENT"),      QStringLiteral("OBJEKAT"),
        QStringLiteral("GRUPA"),     QStringLiteral("PARTNER"),       QStringLiteral("NAZIVFIRME"),
        QStringLiteral("NAZIV"),     QStringLiteral("MESTO"),         QStringLiteral("TIP"),
        QStringLiteral("KATEGORIJA"), QStringLiteral("SD"),           QStringLiteral("BRFAK"),
        QStringLiteral("KP"),        QStringLiteral("PRS"),           QStringLiteral("SR"),
        QStringLiteral("BP"),        QStringLiteral("KUPAC"),         QStringLiteral("NAZIV KUPCA"),
        QStringLiteral("ADRESA"),    QStringLiteral("VALUTA"),        QStringLiteral("DUE DATE"),
        QStringLiteral("PROSSTAVKI"), QStringLiteral("STAVKIFAKT")};
    return k.contains(naslov.toUpper());
}

// Holds the wait cursor for the length of a scope, so every early return in UcitajRekapitulaciju
// gives the cursor back. Qt stacks override cursors, so nested use is fine.
struct Pescanik
{
    Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
};

struct Kartica
{
    const char* natpis;
    const char* savet;
};
// The order is the report kind: the tab at index 0 is kind 1 and the one at index 5 is kind 6.
// Moving an entry would put its caption over another report.
const Kartica kKartice[6] = {{"&1. Rekapitulacija dokumenta", "Rekapitulacija po odabranom dokumentu"},
                             {"&2. Rekapitulacija po objektima", "Rekapitulacija po objektima"},
                             {"&3. Rekapitulacija po kupcima", "Rekapitulacija po kupcima"},
                             {"&4. Rekapit. po mjestima", "Rekapitulacija po mjestima "},
                             {"&5. Rekap. po putnicima", "Rekapitulacija po putnicima"},
                             {"&6. Po kupcima zbirno", "Sales per customer"}};

} // namespace

// Fits the shared report frame with this window's own controls and connects them. It runs no
// query, and except for the two payment lists the pick lists stay empty until Prikaz fills them.
frmIzvRekF::frmIzvRekF(QWidget* parent) : OkvirIzvestaja(parent)
{
    setObjectName(QStringLiteral("frmIzvRekF"));
    setWindowTitle(kNaslov);
    // Two location scopes only.
    Option1[2]->hide();
    Option1[3]->hide();
    Option1[0]->setChecked(true);
    cmdIzbor->setText(QStringLiteral("Prikaz"));
    cmdIzbor->setObjectName(QStringLiteral("Command1"));
    cmdIzbor->setToolTip(QString());
    const char* saveti[4] = {"Prva strana u pregledu", "Prethodna strana", "Naredna strana", "Poslednja strana"};
    for (int i = 0; i < 4; ++i)
        cmdPage[i]->setToolTip(QString::fromUtf8(saveti[i]));
    gridPrikaz->setObjectName(QStringLiteral("gridKnjige"));

    // The widgets made by these helpers are children of Picture1, which deletes them.
    auto labela = [this](const QString& t) {
        auto* l = new QLabel(t, Picture1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto kutija = [this](const QString& ime, const QString& oznaka = {}) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(ime);
        if (!oznaka.isEmpty())
            e->setProperty("Tag", oznaka);
        return e;
    };
    const QString savetListe = QStringLiteral("Selektujte opštu grupu artikla");
    auto lista = [this](const QString& ime, const QString& savet = {}) {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(ime);
        c->setToolTip(savet);
        return c;
    };
    auto kvacica = [this](const QString& natpis, const QString& ime) {
        auto* c = new QCheckBox(natpis, Picture1);
        c->setObjectName(ime);
        return c;
    };

    auto* pregled = new QGroupBox(QStringLiteral(" Pregled "), Picture1);
    auto* pl = new QHBoxLayout(pregled);
    auto* grupa = new QButtonGroup(this);
    const char* opcije[5] = {"Zbirno", "Dnevni", "Nedeljni", "Mjesečni", "Kvartalni"};
    // The button's index is the period unit itself, 0 for none up to 4 for a quarter, and goes
    // unchanged into the query input and the heading of the period column. The signal is clicked,
    // which setChecked does not send, so ticking the first button below starts no query.
    for (int i = 0; i < 5; ++i) {
        Opt[i] = new QRadioButton(QString::fromUtf8(opcije[i]), pregled);
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        grupa->addButton(Opt[i], i);
        pl->addWidget(Opt[i]);
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] {
            iPeriod = i;
            UcitajRekapitulaciju();
        });
    }
    Opt[0]->setChecked(true);
    chkRedosled = kvacica(QStringLiteral("Redosled"), QStringLiteral("chkRedosled"));
    pl->addWidget(chkRedosled);
    panel->addWidget(pregled, 2, 4, 1, 7);

    chkZbir = kvacica(QStringLiteral("&Zbirno"), QStringLiteral("chkZbir"));
    chkNabavne = kvacica(QStringLiteral("Nabavne vrijednosti"), QStringLiteral("chkNabavne"));
    chkTezina = kvacica(QStringLiteral("Težina"), QStringLiteral("chkTezina"));
    chkKnjizeni = kvacica(QStringLiteral("Knjiženi"), QStringLiteral("chkKnjizeni"));
    chkKnjizeni->setToolTip(QStringLiteral("Prikaz samo proknjiženih dokumenata"));
    // Posted documents only is the starting state. The box has no handler here; its state is read
    // when the next query is built.
    chkKnjizeni->setChecked(true);
    panel->addWidget(chkZbir, 3, 4);
    panel->addWidget(chkNabavne, 3, 5);
    panel->addWidget(chkTezina, 3, 6);
    panel->addWidget(chkKnjizeni, 3, 7);

    txtKupac = kutija(QStringLiteral("txtKupac"), QStringLiteral("Partner"));
    panel->addWidget(labela(QStringLiteral("Kupac F4")), 2, 0);
    panel->addWidget(txtKupac, 2, 1);
    txtKategArt = kutija(QStringLiteral("txtKategArt"));
    panel->addWidget(labela(QStringLiteral("Kategorija robe:")), 2, 2);
    panel->addWidget(txtKategArt, 2, 3);
    cboDok = lista(QStringLiteral("cboDok"));
    panel->addWidget(labela(QStringLiteral("Tip dok.")), 3, 0);
    panel->addWidget(cboDok, 3, 1, 1, 3);
    txtTip = kutija(QStringLiteral("txtTip"), QStringLiteral("Partner"));
    cboTip = lista(QStringLiteral("cboTip"), savetListe);
    panel->addWidget(labela(QStringLiteral("Tip kupca")), 4, 0);
    panel->addWidget(txtTip, 4, 1);
    panel->addWidget(cboTip, 4, 2);
    cmbMesto = lista(QStringLiteral("cmbMesto"));
    panel->addWidget(labela(QStringLiteral("Mjesto")), 4, 3);
    panel->addWidget(cmbMesto, 4, 4, 1, 2);
    txtPKat = kutija(QStringLiteral("txtPKat"), QStringLiteral("Partner"));
    cboPKat = lista(QStringLiteral("cboPKat"), savetListe);
    panel->addWidget(labela(QStringLiteral("Kategorija")), 5, 0);
    panel->addWidget(txtPKat, 5, 1);
    panel->addWidget(cboPKat, 5, 2);
    txtPutnik = kutija(QStringLiteral("txtPutnik"));
    cboPutnik = lista(QStringLiteral("cboPutnik"), savetListe);
    panel->addWidget(labela(QStringLiteral("Komercijalista:")), 5, 3);
    panel->addWidget(txtPutnik, 5, 4);
    panel->addWidget(cboPutnik, 5, 5, 1, 2);
    txtBon = kutija(QStringLiteral("txtBon"), QStringLiteral("Partner"));
    cboBon = lista(QStringLiteral("cboBon"), savetListe);
    panel->addWidget(labela(QStringLiteral("Bonitet")), 6, 0);
    panel->addWidget(txtBon, 6, 1);
    panel->addWidget(cboBon, 6, 2);
    cboPlaceno = lista(QStringLiteral("cboPlaceno"), savetListe);
    panel->addWidget(labela(QStringLiteral("Placeno")), 6, 3);
    panel->addWidget(cboPlaceno, 6, 4, 1, 2);
    cboPlacanje = lista(QStringLiteral("cboPlacanje"), savetListe);
    panel->addWidget(labela(QStringLiteral("Plaćanje")), 7, 0);
    panel->addWidget(cboPlacanje, 7, 1, 1, 2);
    cboTipPovrata = lista(QStringLiteral("cboTipPovrata"), QStringLiteral("Selektujte tip povrata"));
    panel->addWidget(labela(QStringLiteral("Tip Povrata")), 7, 3);
    panel->addWidget(cboTipPovrata, 7, 4, 1, 2);
    // Every entry carries the same data, because Filter reads the row number: 0 any, 1 paid, 2
    // unpaid. The order must stay as it is.
    for (const char* t : {"[Bez uslova]", "Placene", "Neplacena"})
        cboPlaceno->addItem(QString::fromLatin1(t), 0);
    // Here the item data counts and not the row: the fourth entry stands at row 3 but filters by
    // 5.
    cboPlacanje->addItem(QStringLiteral("0 - Sve"), 0);
    cboPlacanje->addItem(QStringLiteral("1- Račun"), 1);
    cboPlacanje->addItem(QStringLiteral("2- Gotovina"), 2);
    cboPlacanje->addItem(QStringLiteral("5- Promo"), 5);
    // Both lists start with nothing chosen, which Filter takes the same as their first row.
    cboPlaceno->setCurrentIndex(-1);
    cboPlacanje->setCurrentIndex(-1);

    cmdRep = new QPushButton(QStringLiteral("Š&tampa"), Picture1);
    cmdRep->setObjectName(QStringLiteral("cmdRep"));
    cmdRep->setAutoDefault(false);
    panel->addWidget(cmdRep, 3, 8, 1, 3);

    for (const Kartica& k : kKartice) {
        const int i = TabStrip1->addTab(QString::fromUtf8(k.natpis));
        TabStrip1->setTabToolTip(i, QString::fromUtf8(k.savet));
    }

    connect(chkRedosled, &QCheckBox::clicked, this, [this] {
        // Ticked by the program: the run below is the only one.
        m_uPrograma = true;
        // The group-first order goes with the summary, so a click on Redosled ticks Zbirno
        // whichever way the click went. The flag makes the handler of Zbirno stand aside
        // meanwhile.
        chkZbir->setChecked(true);
        m_uPrograma = false;
        UcitajRekapitulaciju();
    });
    // A click before the window has finished opening does nothing. The kind is taken from the
    // current tab, and PreIzbora must come before the run because it may change the filters the
    // run reads.
    connect(chkZbir, &QCheckBox::clicked, this, [this] {
        if (!m_uPrograma && TabStrip1->currentIndex() >= 0 && bUcitan) {
            iVrsta = TabStrip1->currentIndex() + 1;
            PreIzbora(iVrsta);
            UcitajRekapitulaciju();
        }
    });
    // Listens to toggled, so bNabavne also follows a change made by the program. The query is not
    // run again; the flag counts from the next run.
    connect(chkNabavne, &QCheckBox::toggled, this, [this](bool on) { bNabavne = on; });
    connect(cmdRep, &QPushButton::clicked, this, &frmIzvRekF::cmdRep_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmIzvRekF::cmdStampa_Click);
    connect(txtPutnik, &QLineEdit::textChanged, this, &frmIzvRekF::txtPutnik_Change);
    // The signal activated comes from the user's choice alone, so code that moves the list does
    // not overwrite the typed code. The code is the item's data.
    connect(cboTip, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            txtTip->setText(cboTip->itemData(i).toString());
    });
    connect(cboBon, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            txtBon->setText(cboBon->itemData(i).toString());
    });
    // This list carries the code at the end of its text: the last two characters are taken, so an
    // entry ending in " 7" gives 7 and one ending in 12 gives 12.
    connect(cboPKat, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            txtPKat->setText(cboPKat->itemText(i).right(2).trimmed());
    });
    connect(cboPutnik, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // Setting the text runs txtPutnik_Change. The blocker keeps the list from sending signals
        // meanwhile, and the last step puts it back on the chosen row wherever that handler left
        // it.
        const QSignalBlocker b(cboPutnik);
        if (i == 0)
            txtPutnik->clear();
        else if (i > 0) {
            // The code is the first three characters without trailing blanks: "K1 Sjever" gives
            // "K1 " and then K1.
            QString t = cboPutnik->itemText(i).left(3);
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            txtPutnik->setText(t);
            cboPutnik->setCurrentIndex(i);
        }
    });
}

frmIzvRekF::~frmIzvRekF() = default;

// Registers how the window is made by name. Without an open database it returns an error and
// builds nothing. The settings go in before Prikaz, which chooses tables and controls by them, and
// a window that could not open is returned as no form.
void frmIzvRekF::registruj()
{
    app::registrujFormu(QStringLiteral("frmIzvRekF"), [](const QVariantList& a, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        auto* f = new frmIzvRekF;
        // The service-invoice windows hand their settings by name; a bare
        // flag is bUsluge.
        const QVariant prvi = a.value(0);
        if (prvi.typeId() == QMetaType::QVariantMap) {
            const QVariantMap m = prvi.toMap();
            f->bUsluge = m.value(QStringLiteral("bUsluge")).toBool();
        } else {
            f->bUsluge = prvi.toBool();
        }
        f->bVp = true;
        app::Ishod i;
        i.forma = f->Prikaz() ? f : nullptr;
        return i;
    });
}

// Header and line table switch together, as the query joins the two. Filter condition, catalog
// check and query text all take their table names from these members.
void frmIzvRekF::postaviTabele()
{
    sTabelaZaglavlja = bUsluge ? QStringLiteral("RacunU0") : QStringLiteral("Racun0");
    sTabelaStavki = bUsluge ? QStringLiteral("RacunU") : QStringLiteral("Racun");
}

// Opens the window and returns false, with the window closed, when there is no database or the
// frame will not open. The lists are filled before the selections below are made, and no query is
// run directly here.
bool frmIzvRekF::Prikaz()
{
    bVp = true;
    PuniListe();
    PuniPromene();
    const ado::Connection* con = db::runState().conBaza;
    if (!con) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Nepravilno otvaranje izveštaja "), db::runState().conBaza), 0);
        close();
        return false;
    }
    // Must be done before the first run, because UcitajRekapitulaciju builds the condition from
    // these names before it sets them again.
    postaviTabele();
    // Service invoices offer no purchase values, so the box is hidden and its flag cleared.
    if (bUsluge) {
        chkNabavne->hide();
        bNabavne = false;
    }
    if (!OtvoriOkvir(bUsluge ? 0 : 2)) {
        close();
        return false;
    }
    // Starts at one location, the first in the list. Its code is the first two characters of the
    // entry: "01 Magacin" gives 01.
    Option1[1]->setChecked(true);
    if (cboObjekat->count() > 0) {
        cboObjekat->setCurrentIndex(0);
        txtObjekat->setText(cboObjekat->itemText(0).left(2).trimmed());
    }
    // A kind set beforehand, as Kalk does, is kept; 0 becomes the first report.
    if (iVrsta == 0)
        iVrsta = 1;
    TabStrip1->setCurrentIndex(iVrsta - 1);
    // Set after the tab has its place, so from here on the Zbirno handler reacts.
    bUcitan = true;
    setWindowTitle(kNaslov);
    // Purchase values are off at each opening, whatever was ticked before, and the box can be used
    // only by someone with the right to see purchase prices.
    bNabavne = false;
    chkNabavne->setChecked(false);
    chkNabavne->setEnabled(app::prava().PravoNabavneCene);
    app::prikaziFormu(this);
    show();
    return true;
}

// Opens on the document report whichever kind was set before, and passes on whether the opening
// succeeded.
bool frmIzvRekF::Kalk()
{
    iVrsta = 1;
    const bool ok = Prikaz();
    if (ok)
        setWindowTitle(kNaslov);
    return ok;
}

// Kind 6 presets its filters: weight on, every document kind, every location. The other kinds
// leave the controls alone. Option1_Click is called by hand because setChecked does not send
// clicked.
void frmIzvRekF::PreIzbora(int vrsta)
{
    if (vrsta == 6) {
        chkTezina->setChecked(true);
        if (cboDok->count() > 0)
            cboDok->setCurrentIndex(0);
        Option1[0]->setChecked(true);
        Option1_Click(0);
    }
}

// Takes a snapshot of the controls without touching the database. In the lists the first row means
// no condition and an empty selection has index -1, so the tests for an index above 0 cover both.
FilterIzvRekF frmIzvRekF::Filter() const
{
    FilterIzvRekF f;
    f.odDatuma = txtDatum[0]->text();
    f.doDatuma = txtDatum[1]->text();
    f.jedanObjekat = Option1[1]->isChecked();
    f.objekat = txtObjekat->text().trimmed();
    f.kupac = txtKupac->text().trimmed();
    f.putnikIzabran = cboPutnik->currentIndex() > 0;
    f.putnik = txtPutnik->text().trimmed();
    if (cmbMesto->currentIndex() > 0)
        f.mesto = cmbMesto->currentText();
    f.tip = txtTip->text();
    f.kategorija = txtPKat->text().trimmed();
    f.bonitet = txtBon->text();
    if (cboDok->currentIndex() > 0)
        f.dokument = cboDok->currentData().toInt();
    f.kategorijaArtikla = txtKategArt->text();
    // With nothing chosen the index is -1, which becomes 0, any.
    f.placeno = qMax(0, cboPlaceno->currentIndex());
    if (cboPlacanje->currentIndex() > 0)
        f.placanje = cboPlacanje->currentData().toInt();
    // Asks whether the list is hidden within this window, not whether it is on screen, so the
    // answer holds before the window is shown. A hidden list leaves -1, no condition.
    if (cboTipPovrata->isVisibleTo(this) && cboTipPovrata->currentIndex() > 0)
        f.tipPovrata = cboTipPovrata->currentData().toInt();
    f.knjizeni = chkKnjizeni->isChecked();
    f.tezina = chkTezina->isChecked();
    return f;
}

// Gathers what shapes the query text, while Filter gathers what limits its rows. The line table
// must be set by postaviTabele first, since its name is passed on and its columns are looked up.
UlazIzvRekF frmIzvRekF::Ulaz() const
{
    UlazIzvRekF u;
    // A kind not yet set, 0, runs as 1, and nothing above 6 gets through.
    u.vrsta = qBound(1, iVrsta, 6);
    u.zbirno = chkZbir->isChecked();
    u.redosled = chkRedosled->isChecked();
    u.period = iPeriod;
    ado::Connection* con = db::runState().conBaza;
    u.dialect = con ? con->dialect() : ado::Dialect::Sqlite;
    u.omra = app::opcije().OpcijaOmra;
    u.godina = app::appState().Godina.trimmed().left(4);
    u.tabelaStavki = sTabelaStavki;
    u.nabavne = bNabavne;
    u.tezina = chkTezina->isChecked();
    u.dokument = cboDok->currentIndex() >= 0 ? cboDok->currentData().toInt() : 0;
    // The catalog is read just for omra, at each run, so the query names the extra rebate columns
    // only where the table has them. The two amount columns count as one: a table with just one of
    // them is treated as having none. Case is ignored because PostgreSQL stores unquoted names in
    // small letters.
    if (con && u.omra) {
        const QStringList kolone = db::catalogColumns(*con, sTabelaStavki);
        auto ima = [&kolone](const char* k) { return kolone.contains(QLatin1String(k), Qt::CaseInsensitive); };
        u.imaRabatEx = ima("RabatEx");
        u.imaIznosRabat = ima("IznosRabat") && ima("IznosRabatEx");
    }
    return u;
}

// Leaves the condition and its bound values in sUslov. Both must come from the same call, since
// the values match the question marks by position.
void frmIzvRekF::NapraviUslov()
{
    ado::Connection* con = db::runState().conBaza;
    sUslov = napraviUslovIzvRekF(Filter(), sTabelaZaglavlja, sTabelaStavki,
                                 con ? con->dialect() : ado::Dialect::Sqlite);
}

// Rebuilds condition and query from the controls and shows the result. Every handler that changes
// the report ends here.
void frmIzvRekF::UcitajRekapitulaciju()
{
    Pescanik pescanik;
    if (!MojModul::OtvoriRadnuBazu() || !db::runState().conBaza) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), 0);
        close();
        return;
    }
    ado::Connection& con = *db::runState().conBaza;
    // The grid lets go of its rows before the recordset behind them is closed.
    gridPrikaz->setModel(nullptr);
    NapraviUslov();
    if (rsRekap)
        rsRekap->close();
    postaviTabele();
    const UpitIzvRekF upit =
        sastaviUpitIzvRekF(sablonIzvRekF(Ulaz()), sTabelaZaglavlja, sTabelaStavki, sUslov);
    // The new recordset is opened on its own and replaces rsRekap only once it has succeeded.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upit.sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, upit.parametri)) {
        // Kind and text of the error are read first, because clearErrors wipes them from the
        // connection.
        const bool nema = con.lastErrorKind() == ado::ErrorKind::MissingTable;
        const QString greska = con.lastErrorText();
        con.clearErrors();
        MojModul::PrikaziPoruku(greska, 0);
        // A missing table cannot be cured by another filter, so the window closes. After any other
        // error it stays open with an empty grid, and the user can change the filter and try
        // again.
        if (nema) {
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka ne sadrži potrebne upite za izveštaje "), 0);
            close();
        }
        return;
    }
    rsRekap = std::move(rs);
    PostaviGrid(windowTitle());
}

// Sets widths, alignment, number formats and footers for the result just opened. PrikaziRezultat
// must come first, since the loop works on the columns it leaves in the grid.
void frmIzvRekF::PostaviGrid(const QString& naslov)
{
    PrikaziRezultat(naslov);
    const char* jedinice[5] = {"", "Dan", "Nedelja", "Mjesec", "Kvartal"};
    for (int k = 0; k < gridPrikaz->columnCount(); ++k) {
        DataGridColumn* c = gridPrikaz->column(k);
        const QString ime = c->caption().toUpper();
        if (tekstualna(ime)) {
            gridPrikaz->autoSizeColumn(k);
            c->setAlignment(Qt::AlignLeft);
        } else if (ime == QLatin1String("PERIOD")) {
            c->setWidth(800);
            c->setAlignment(Qt::AlignHCenter);
            // The period column is headed by its unit, so iPeriod 3 shows Mjesec. The check keeps
            // the index within the array and passes over the empty first entry.
            if (iPeriod >= 1 && iPeriod <= 4)
                c->setCaption(QString::fromLatin1(jedinice[iPeriod]));
        } else {
            c->setWidth(1200);
            c->setAlignment(Qt::AlignRight);
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        }
    }
    // The paid flag is shown as a check box in the layout without summary and weight. The lookup
    // by name may find no such column, hence the test.
    if (!chkZbir->isChecked() && !chkTezina->isChecked())
        if (DataGridColumn* c = gridPrikaz->column(QStringLiteral("Placeno")))
            c->setCheckBox(true);
    if (!rsRekap || rsRekap->recordCount() == 0)
        return;
    // Totals from a copy, so the grid's current row stays where it is.
    const QStringList polja = {QStringLiteral("Iznos"),      QStringLiteral("VP iznos"), QStringLiteral("PDV"),
                               QStringLiteral("Fakt iznos"), QStringLiteral("Marza"),    QStringLiteral("Iznos rabata"),
                               QStringLiteral("Nab Cena")};
    std::map<QString, Money> zbir;
    const std::unique_ptr<ado::Recordset> kopija = rsRekap->clone();
    // Just the columns this layout has are summed, so neither the recordset nor the footer step is
    // asked for a missing one.
    QStringList ima;
    for (const QString& p : polja)
        if (gridPrikaz->column(p))
            ima << p;
    // Each value is rounded to cents before it is added, so the footer agrees with the figures
    // shown: three times 1.004 gives 3.00, where the raw sum of 3.012 would show 3.01.
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
        for (const QString& p : ima)
            zbir[p] += MojModul::ZaokruziIznos(MojModul::NzIznos(kopija->value(p)), 2);
    // Margin and purchase price are hidden, not removed, when purchase values are off, so the
    // footer step below still finds their columns.
    for (const char* p : {"Marza", "Nab Cena"})
        if (DataGridColumn* c = gridPrikaz->column(QString::fromLatin1(p)))
            c->setVisible(bNabavne);
    if (DataGridColumn* prva = gridPrikaz->column(0); prva && prva->width() < 900)
        prva->setWidth(900);
    if (DataGridColumn* prva = gridPrikaz->column(0))
        prva->setFooterText(QStringLiteral("UKUPNO:"));
    // Runs after the label is written, so if the first column were itself a summed one, its total
    // would replace the label.
    for (const QString& p : ima)
        gridPrikaz->column(p)->setFooterText(VbFormat::money(zbir[p], QStringLiteral("#,##0.00")));
}

} // namespace vrk::goods
