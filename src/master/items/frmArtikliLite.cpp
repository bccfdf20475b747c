// The simplified item master form: its controls, opening, navigator
// handling with the defaults and counters of a new item, the record-move
// bookkeeping, the two lists, the grid toggles, the transfer file and
// closing.  The field rules are those of ArtikliLitePolja.
#include "master/items/frmArtikliLite.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/items/ArtikalSifra.h"
#include "master/items/ArtikliLite.h"
#include "master/items/ArtikliLitePolja.h"
#include "master/items/ArtikliPodaci.h"
#include "master/items/ArtikliPrenos.h"
#include "master/items/PrijemSifarnika.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>

namespace vrk::master {

using ado::Recordset;

namespace {

// The text of zero in a number format ("#,##0.00" shows as "0.00").
QString formatNule(const QString& format)
{
    // An empty format counts as two decimals. Otherwise the digits after the dot are counted:
    // "#,##0.00" has 8 characters with the dot at index 5, so 8 - 5 - 1 = 2 zeros follow "0.";
    // "#,##0" has no dot and gives "0".
    if (format.isEmpty())
        return QStringLiteral("0.00");
    const int tacka = int(format.indexOf(u'.'));
    return tacka < 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(int(format.size()) - tacka - 1, u'0');
}

// A code that is a number, as the id it gives.
bool brojcanaSifra(const QString& tekst, qint64* broj)
{
    // The number is parsed as a double and rounded, so "00125" gives 125 and "12.6" gives 13. Text
    // such as "A-12" or an empty box returns false and leaves *broj as it was.
    const QString t = tekst.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return false;
    *broj = qRound64(d);
    return true;
}

// The code of a list entry: its text up to its first blank, right-trimmed.
QString vodeciToken(const QString& stavka)
{
    // "12 Opis" gives "12". An entry without a blank, or one that starts with a blank, gives an
    // empty string, so callers must handle that case.
    const int blanko = int(stavka.indexOf(u' '));
    return blanko < 0 ? QString() : stavka.left(blanko);
}

// Binary columns are not copied into a new item.
constexpr int kBinarno = 128;

// Ties the wait cursor to a scope: the destructor restores it on whichever return the function
// takes. Override cursors stack in Qt, so each set needs its own restore.
struct Cekanje
{
    Cekanje() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cekanje() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the controls and nothing more. No data is touched until ucitaj or ucitajOS runs, which
// Prikaz and PrikazOS do before showing the dialog.
frmArtikliLite::frmArtikliLite(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtikliLite"));
    setWindowTitle(QStringLiteral("Šifarnik artikala/usluga"));
    napraviKontrole();
}

// Covers a form destroyed without passing through closeEvent or done. After either of those,
// m_zatvoren makes this call do nothing.
frmArtikliLite::~frmArtikliLite()
{
    zatvoriSve();
}

// Makes a box and enters it in m_kontrole, where otvori later checks its column against the table.
// The event filter is what lets Enter and Page Down typed in the box reach keyPressEvent of the
// form. A length of 0 leaves Qt's own limit in place.
QLineEdit* frmArtikliLite::polje(const QString& ime, const QString& kolona, QWidget* roditelj, int duzina)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    if (!kolona.isEmpty())
        e->setProperty("DataField", kolona);
    if (duzina > 0)
        e->setMaxLength(duzina);
    e->installEventFilter(this);
    m_kontrole << e;
    return e;
}

// Finds a box by the object name given in polje. An unknown name yields null, and callers use the
// result without a test, so a box renamed in napraviKontrole must be renamed in the txt calls too.
QLineEdit* frmArtikliLite::txt(const QString& ime) const
{
    return findChild<QLineEdit*>(ime);
}

// Order matters here: the boxes come first, then the rules object that takes their pointers, then
// the signal connections. Page 0 of picOkvir holds the grid and page 1 the details, matching the
// tab indexes.
void frmArtikliLite::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    // The window keeps the size it has: a page needing more room does not
    // grow it, since every resize brings the details page forward.
    glavni->setSizeConstraint(QLayout::SetNoConstraint);
    auto* traka = new QMenuBar(this);
    traka->setObjectName(QStringLiteral("menuBar"));
    glavni->setMenuBar(traka);
    mnuExport = traka->addMenu(QStringLiteral("Prenos sifara"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    for (const QString& tekst : {QStringLiteral("Snimi šifarnik u fajl za prenos"),
                                 QStringLiteral("Prijem šifarnika iz fajla sa prenos")}) {
        QAction* a = mnuExport->addAction(tekst);
        // The name uses the list size before the append, so the two actions become mnuEx_0 and
        // mnuEx_1. The connections below rely on the same order.
        a->setObjectName(QStringLiteral("mnuEx_%1").arg(mnuEx.size()));
        mnuEx << a;
    }
    connect(mnuEx.at(0), &QAction::triggered, this, [this] { SnimiSifarnik(); });
    connect(mnuEx.at(1), &QAction::triggered, this, [this] { PrimiSifarnik(); });

    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    chkKopi = new QCheckBox(QStringLiteral("&Kopiraj"), Navigator);
    chkKopi->setObjectName(QStringLiteral("chkKopi"));
    chkKopi->setToolTip(QStringLiteral("Ako je uključeno onda se novi artikal otvara kao kopija trenutno aktivnog "
                                       "artikla."));
    // The copy box is placed in the navigator's own row when that has a box layout; with another
    // kind of layout it stays a child of the navigator without being laid out.
    if (auto* nl = qobject_cast<QBoxLayout*>(Navigator->layout()))
        nl->addWidget(chkKopi);
    glavni->addWidget(Navigator);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    glavni->addWidget(tbsOpcije);

    picOkvir[0] = new QWidget(this);
    auto* l0 = new QVBoxLayout(picOkvir[0]);
    l0->setContentsMargins(0, 2, 0, 2);
    m_grid = new DataGrid(picOkvir[0]);
    m_grid->setObjectName(QStringLiteral("grid"));
    l0->addWidget(m_grid);

    picOkvir[1] = new QWidget(this);
    auto* g = new QGridLayout(picOkvir[1]);
    int red = 0;
    // Adds one labelled row and advances red, which is captured by reference, so the order of the
    // calls is the order on the page. The label is returned for rows that must be hidden together
    // with their box.
    const auto par = [&](const QString& tekst, QWidget* w, QWidget* dodatak = nullptr) {
        auto* l = new QLabel(tekst, picOkvir[1]);
        l->setBuddy(w);
        g->addWidget(l, red, 0);
        g->addWidget(w, red, 1);
        if (dodatak)
            g->addWidget(dodatak, red, 2);
        ++red;
        return l;
    };
    // The names and columns cross over: txtSifra edits the text code in column Artikal, while the
    // read-only txtSifra0 shows the number in column Sifra.
    QLineEdit* sifra = polje(QStringLiteral("txtSifra"), QStringLiteral("Artikal"), picOkvir[1]);
    sifra->setToolTip(QStringLiteral("Šifra artikla koja se koristi za unos"));
    QLineEdit* sifra0 = polje(QStringLiteral("txtSifra0"), QStringLiteral("Sifra"), picOkvir[1], 10);
    sifra0->setReadOnly(true);
    sifra0->setToolTip(QStringLiteral("Numerička šifra koja se automacki dodeljuje"));
    par(QStringLiteral("Šifra:"), sifra, sifra0);
    par(QStringLiteral("Naziv:"), polje(QStringLiteral("txtNaziv"), QStringLiteral("NazivArtikla"), picOkvir[1], 50));
    par(QStringLiteral("JM:"), polje(QStringLiteral("txtArt_0"), QStringLiteral("Jm"), picOkvir[1], 3));
    cboTarifa = new QComboBox(picOkvir[1]);
    cboTarifa->setObjectName(QStringLiteral("cboTarifa"));
    par(QStringLiteral("Tarifa:"), polje(QStringLiteral("txtTarifa"), QStringLiteral("Tarifa"), picOkvir[1], 4), cboTarifa);
    cboKategorija = new QComboBox(picOkvir[1]);
    cboKategorija->setObjectName(QStringLiteral("cboKategorija"));
    QLineEdit* kat = polje(QStringLiteral("txtKategorija"), QStringLiteral("Kategorija"), picOkvir[1]);
    kat->setToolTip(QStringLiteral("Komercijalna kategorija artikla. Ako je ne znate onda izaberite iz liste."));
    par(QStringLiteral("Kategorija:"), kat, cboKategorija);
    par(QStringLiteral("Prodajna Cijena:"), polje(QStringLiteral("txtCena_0"), QStringLiteral("Cena"), picOkvir[1]));
    par(QStringLiteral("Nab. Cijena:"), polje(QStringLiteral("txtCena_1"), QStringLiteral("NabCena"), picOkvir[1]));
    par(QStringLiteral("Rabat:"), polje(QStringLiteral("txtCena_2"), QStringLiteral("Rabat"), picOkvir[1]));
    par(QStringLiteral("Barkod:"), polje(QStringLiteral("txtBarkod"), QStringLiteral("Barkod"), picOkvir[1], 13));
    par(QStringLiteral("Kataloški broj:"), polje(QStringLiteral("txtArt_1"), QStringLiteral("ISBN"), picOkvir[1], 15));
    QLineEdit* konto = polje(QStringLiteral("Text1"), QStringLiteral("Konto"), picOkvir[1], 10);
    konto->setToolTip(QStringLiteral("Konto prihoda ili obaveze (ako je stavka taksa ili slična obaveza koju "
                                     "fakturišete kupcu)"));
    par(QStringLiteral("Konto:"), konto);
    // The fixed-asset tax group shows only for fixed assets.
    cboPg = new QComboBox(picOkvir[1]);
    cboPg->setObjectName(QStringLiteral("cboPg"));
    QLineEdit* pg = polje(QStringLiteral("txtPg_1"), QStringLiteral("kGrupa"), picOkvir[1]);
    pg->setToolTip(QStringLiteral("Šifra poreske grupe za obračun amortizacije. Ako je ne znate onda izaberite iz liste."));
    QLabel* lblPg = par(QStringLiteral("Poreska grupa:"), pg, cboPg);
    // The tag "OS" is the link to otvori, which shows the widgets carrying it again when bRezimOS
    // is set. The label is included so that no caption is left without its box.
    for (QWidget* w : {static_cast<QWidget*>(pg), static_cast<QWidget*>(cboPg), static_cast<QWidget*>(lblPg)}) {
        w->setProperty("Tag", QStringLiteral("OS"));
        w->hide();
    }
    auto* aktivan = new QCheckBox(QStringLiteral("&Aktivan"), picOkvir[1]);
    aktivan->setObjectName(QStringLiteral("chkAktivan"));
    aktivan->setProperty("DataField", QStringLiteral("Status"));
    aktivan->setToolTip(QStringLiteral("Status artikla. Ako više nije aktivan neće se pojavljivati u spisku artikala na "
                                       "F3 tj. traženju"));
    // This control is not made by polje, so it is added by hand; otherwise otvori would not unbind
    // it from a table that has no Status column.
    m_kontrole << aktivan;
    g->addWidget(aktivan, red++, 1);
    // The empty row after the last control takes the spare height, which keeps the fields together
    // at the top.
    g->setRowStretch(red, 1);
    for (int i = 0; i < 2; ++i) {
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }

    // The rules object works on these same widgets through plain pointers; the form remains their
    // owner.
    ArtikliLite::KontrolePolja k;
    k.tbsOpcije = tbsOpcije;
    k.picOkvir[0] = picOkvir[0];
    k.picOkvir[1] = picOkvir[1];
    k.txtSifra = sifra;
    k.txtSifra0 = sifra0;
    k.txtNaziv = txt(QStringLiteral("txtNaziv"));
    k.txtKategorija = kat;
    k.txtTarifa = txt(QStringLiteral("txtTarifa"));
    k.txtArt[0] = txt(QStringLiteral("txtArt_0"));
    k.txtArt[1] = txt(QStringLiteral("txtArt_1"));
    for (int i = 0; i < 3; ++i)
        k.txtCena[i] = txt(QStringLiteral("txtCena_%1").arg(i));
    k.cboKategorija = cboKategorija;
    k.cboTarifa = cboTarifa;
    // rs0 and rsKategorije are handed over as functions because both are still unset here and
    // change on opening and closing; a copied pointer would go stale. The connection is null for
    // now and is supplied by setKonekcija in otvori.
    m_pravila = new ArtikliLite::PravilaPolja(
        this, k, nullptr, [this] { return rs0; },
        [this] { return Navigator->formMode() == RecordNavigator::EntryMode; },
        [this] { return rsKategorije.get(); }, [this](bool v) { vezujGrid(v); });

    connect(Navigator, &RecordNavigator::beforeAction, this, &frmArtikliLite::Navigator_BeforeAction);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmArtikliLite::Navigator_AfterAction);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis) { Navigator_Error(kod, opis); });
    // activated fires for a choice made by the user, not when code changes the index, so filling
    // the lists does not write into a row.
    connect(cboKategorija, &QComboBox::activated, this, [this] { cboKategorija_Click(); });
    connect(cboTarifa, &QComboBox::activated, this, [this] { cboTarifa_Click(); });
    // The filter catches the list losing focus, which is the moment cboKategorija_Validate runs.
    cboKategorija->installEventFilter(this);
    connect(m_grid, &DataGrid::doubleClicked, this, [this] { grid_DblClick(); });
    m_grid->installEventFilter(this);
}

// Loads first and shows the dialog modally afterwards, so a missing connection ends the call
// without a window. A list that fails to open still shows the form, because ucitaj returns true
// for it.
void frmArtikliLite::Prikaz(const QString& IDvp, Recordset* mRs)
{
    if (!ucitaj(IDvp, mRs))
        return;
    exec();
}

// Runs from otvori once m_con is set, and before any item row is opened. It fills the lists and
// reads into iSifraIzKoda whether a numeric code also supplies the id; nonzero means that it does.
void frmArtikliLite::Form_Load()
{
    if (!m_con)
        return;
    ArtikliLite::PuniTarife(cboTarifa, *m_con);
    ArtikliLite::PuniKategorije(cboKategorija, cboPg, bRezimOS, *m_con, rsKategorije);
    MojModul::PostaviFontForme(this);
    iSifraIzKoda = 0;
    const QString s = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"));
    if (s.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("1"));
    } else {
        // A setting that is not a number counts as 0, so the id then comes from the table counter.
        bool ok = false;
        const double d = s.trimmed().toDouble(&ok);
        iSifraIzKoda = ok ? int(qRound64(d)) : 0;
    }
}

void frmArtikliLite::PrikazOS(const QString& IDvp, Recordset* mRs)
{
    if (!ucitajOS(IDvp, mRs))
        return;
    exec();
}

bool frmArtikliLite::ucitaj(const QString& IDvp, Recordset* mRs)
{
    // The mode must be set before otvori, which uses it to pick the query, the category lists, the
    // barcode form of IDvp and the visible fields.
    bRezimOS = false;
    return otvori(IDvp, mRs);
}

bool frmArtikliLite::ucitajOS(const QString& IDvp, Recordset* mRs)
{
    bRezimOS = true;
    setWindowTitle(QStringLiteral("Unos Osnovnoh sredstava / imovine"));
    return otvori(IDvp, mRs);
}

bool frmArtikliLite::otvori(const QString& IDvp, Recordset* mRs)
{
    // IDvp carries the request. Empty becomes "00000", meaning open without looking for an item;
    // "+++" starts a new item; outside the fixed-asset mode a plus with more than 7 characters in
    // total starts a new item with a barcode, so "+12345678" gives barcode "12345678". Anything
    // else, "+123456" included, is taken as an item code.
    m_barkodNovog.clear();
    if (IDvp.isEmpty()) {
        sTrazeniArtikal = QStringLiteral("00000");
    } else if (IDvp == QLatin1String("+++")) {
        sTrazeniArtikal.clear();
    } else if (!bRezimOS && IDvp.startsWith(u'+') && IDvp.size() > 7) {
        sTrazeniArtikal.clear();
        m_barkodNovog = IDvp.mid(1);
    } else {
        sTrazeniArtikal = IDvp;
    }
    // This is the only failure that returns false. The connection is stored before Form_Load,
    // which does nothing without one.
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;
    Cekanje cekanje;
    Form_Load();
    const QString nula = formatNule(app::opcije().FormatPrCena);
    txt(QStringLiteral("txtCena_0"))->setProperty("DataFormat", nula);
    txt(QStringLiteral("txtCena_1"))->setProperty("DataFormat", nula);
    ArtikliLite::PodesiGrid(m_grid);

    // A list passed in has its sort cleared and is opened if closed, and the form then works on a
    // clone. bSopstveniRs records who owns the list, so that zatvoriSve does not cancel or close
    // one that came from a caller.
    if (mRs) {
        mRs->setSort(QString());
        if (!mRs->isOpen())
            mRs->open();
        m_vlastiti = mRs->clone();
        bSopstveniRs = false;
    } else {
        // The form's own list holds changes in a batch, so a save is complete only after
        // updateBatch in Navigator_AfterAction.
        m_vlastiti = std::make_unique<Recordset>();
        m_vlastiti->setUpdateResync(15);
        bSopstveniRs = true;
        const QString sql = bRezimOS ? QStringLiteral("SELECT * FROM Artikli WHERE Tip = 11 ORDER BY Artikal")
                                     : QStringLiteral("SELECT * FROM Artikli WHERE Tip < 11 ORDER BY Artikal");
        if (m_vlastiti->openAsync(sql, *m_con, ado::LockType::BatchOptimistic)) {
            // Rows arrive in the background. With no particular code asked for, the wait ends at
            // the first row; with one, it lasts until the fetch is over. Events are processed
            // meanwhile so that the window keeps responding.
            const bool trazi = !sTrazeniArtikal.isEmpty() && sTrazeniArtikal != QLatin1String("00000");
            while (m_vlastiti->isFetching() && (trazi || m_vlastiti->recordCount() == 0))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    // rs0 only points into m_vlastiti, which owns the recordset; both must be cleared together, as
    // zatvoriSve does.
    rs0 = m_vlastiti.get();
    // A recordset that does not open leaves the form without rows.
    if (!rs0 || !rs0->isOpen())
        return true;
    m_pravila->setKonekcija(m_con);
    m_pravila->sifraIzKoda = iSifraIzKoda != 0;
    // Ids come from the table counter; the template's Sifra is a plain column.
    bSifraAutoinc = false;
    m_pravila->sifraAutoBroj = bSifraAutoinc;
    // Fixed assets too: a new asset is active where the column exists.
    bImaStatus = MojModul::PostojiPolje(rs0, QStringLiteral("Status"));
    txt(QStringLiteral("txtSifra"))->setProperty("Mask", app::konfiguracija().MaskaArtikalOpcija);
    if (!app::konfiguracija().MaskaArtikalOpcija.isEmpty())
        txt(QStringLiteral("txtSifra"))->setMaxLength(int(app::konfiguracija().MaskaArtikalOpcija.size()));
    // Columns the item table lacks leave their boxes unbound.
    for (QWidget* w : std::as_const(m_kontrole)) {
        // Setting an invalid QVariant removes the dynamic property, so the control looks as if it
        // never had a column.
        const QString kolona = w->property("DataField").toString();
        if (!kolona.isEmpty() && !rs0->field(kolona).isValid())
            w->setProperty("DataField", QVariant());
    }
    // An empty search text is what starts a new item further down, so an empty table opens
    // straight into entry. The fetch test keeps a list that is still loading from being taken as
    // empty.
    if (rs0->recordCount() == 0 && !rs0->isFetching())
        sTrazeniArtikal.clear();

    // The shared item object's right levels, as in the full form.
    const app::PravaKorisnika& prava = app::prava();
    const bool p4 = prava.PravoSuperuser || app::imaPravo(QStringLiteral("Artikli"), 4);
    const bool p3 = prava.PravoSuperuser || app::imaPravo(QStringLiteral("Artikli"), 3);
    const bool p2 = prava.PravoSuperuser || app::imaPravo(QStringLiteral("Artikli"), 2);
    Navigator->setPermissions(p4, p3, p2);
    Navigator->setAllowPrint(true);
    Navigator->setActive(true);
    Navigator->setKeyColumn(QStringLiteral("Artikal"));
    // Connected ahead of the moves below, so the row they land on can already supply the tariff
    // and category for the next new item.
    connect(rs0, &Recordset::moveComplete, this, &frmArtikliLite::rs0_MoveComplete);
    Navigator->setRecordset(rs0);

    bool nadjen = false;
    if (sTrazeniArtikal.isEmpty()) {
        // The barcode goes in after AddNew has set its defaults, or copied values would replace
        // it. The row is then shown again, since the value was written to the row and not to the
        // box.
        Navigator->doAction(RecordNavigator::AddNew);
        if (!m_barkodNovog.isEmpty()) {
            postavi(QStringLiteral("Barkod"), m_barkodNovog);
            Navigator->showCurrentRow();
        }
    } else if (sTrazeniArtikal != QLatin1String("00000") && !bSopstveniRs) {
        // By value: an apostrophe in a code is part of the code.
        const int kolona = rs0->field(QStringLiteral("Artikal")).index();
        // valueAt counts rows from 0 and setAbsolutePosition from 1, hence i + 1: a match in row 0
        // becomes position 1. The loop stops at the first match whose position could be set.
        for (qint64 i = 0; i < rs0->recordCount() && !nadjen; ++i)
            nadjen = rs0->valueAt(i, kolona).toString() == sTrazeniArtikal && rs0->setAbsolutePosition(i + 1);
        if (!nadjen && rs0->recordCount() > 0)
            rs0->moveFirst();
    }
    // A row being added must not be left, so nothing moves while bNoviArtikal or an edit mode is
    // set. A caller's list stays on its current row with move(0); one standing outside its rows,
    // or the form's own list, goes to the first.
    if (!bNoviArtikal && rs0->recordCount() > 0) {
        if (!bSopstveniRs && rs0->editMode() == ado::EditMode::None && !rs0->bof() && !rs0->eof())
            rs0->move(0);
        else if (rs0->editMode() == ado::EditMode::None)
            rs0->moveFirst();
    }
    if (bRezimOS)
        for (QWidget* w : findChildren<QWidget*>())
            if (w->property("Tag").toString() == QLatin1String("OS"))
                w->show();
    // The pages can be switched only in browse mode. Navigator_AfterAction applies the same rule
    // after an action, so a pending entry cannot be hidden behind the table.
    tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
    // From here on resizeEvent may bring the details forward; resizes that come while the form is
    // still loading are ignored.
    m_ucitan = true;
    tbsOpcije->setCurrentIndex(1);
    m_pravila->tbsOpcije_Click();
    return true;
}

bool frmArtikliLite::naRedu() const
{
    // The condition for reading or writing values of the current row. It is false with no list, a
    // closed list, or a position before the first or after the last row, which includes an empty
    // list.
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

void frmArtikliLite::postavi(const QString& kolona, const QVariant& vrednost)
{
    // A column the table lacks is skipped silently, which lets the defaults of a new item be set
    // without testing each one. Whether there is a current row is not tested here; that is left to
    // the caller.
    if (rs0 && rs0->field(kolona).isValid())
        rs0->setValue(kolona, vrednost);
}

// The grid holds the list only while its page shows.
void frmArtikliLite::vezujGrid(bool vezan)
{
    // While m_biraTab is set, resizeEvent ignores size changes, so filling the grid does not throw
    // the user back to the details. The previous value is restored instead of false, so a nested
    // call does not end the guard early.
    const bool bira = m_biraTab;
    m_biraTab = true;
    if (vezan && rs0) {
        // The model is made once, on first use, and kept when the grid is unbound. It refers to
        // rs0 and therefore has to go before the recordset does.
        if (!m_model)
            m_model = std::make_unique<ado::RecordsetModel>(rs0);
        m_grid->setModel(m_model.get());
    } else if (!vezan) {
        m_grid->setModel(nullptr);
    }
    m_biraTab = bira;
}

// Takes what must be known before the navigator changes the row: the values to copy for a new
// item, or the id before an edit. For a save it completes the id and the code while they can still
// go out with the row.
void frmArtikliLite::Navigator_BeforeAction(int akcija)
{
    if (!rs0)
        return;
    switch (akcija) {
    case RecordNavigator::AddNew:
        // The copy is taken now because after AddNew the current row is the new one. The three
        // lists run in parallel by column index; left empty, they tell Navigator_AfterAction to
        // use the plain defaults.
        aKopijaSloga.clear();
        m_kopijaKolone.clear();
        m_kopijaTipovi.clear();
        if (chkKopi->isChecked() && naRedu())
            for (int i = 0; i < rs0->fieldCount(); ++i) {
                aKopijaSloga << rs0->value(i);
                m_kopijaKolone << rs0->field(i).name();
                m_kopijaTipovi << rs0->field(i).type();
            }
        return;
    case RecordNavigator::Edit:
        lSifraPreIzmene = naRedu() ? rs0->value(QStringLiteral("Sifra")).toInt() : 0;
        return;
    case RecordNavigator::Save:
        break;
    default:
        lSifraPreIzmene = 0;
        return;
    }
    if (!naRedu())
        return;
    const QString kod = txt(QStringLiteral("txtSifra"))->text();
    qint64 broj = 0;
    // With ids taken from codes, "00125" saves as id 125. A row whose id is unchanged since Edit
    // keeps it: opened with id 40 and given code "125", it stays 40. A new item does not match
    // that remembered id and takes the number.
    if (iSifraIzKoda != 0 && brojcanaSifra(kod, &broj)) {
        const qint32 sifra = rs0->value(QStringLiteral("Sifra")).toInt();
        if (!(lSifraPreIzmene != 0 && lSifraPreIzmene == sifra))
            postavi(QStringLiteral("Sifra"), broj);
    }
    // The column and the box must both be empty before a code is made from the id, so a code that
    // is typed but not yet in the row is not overwritten.
    if (iSifraIzKoda == 0 && rs0->isNull(QStringLiteral("Artikal")) && kod.isEmpty())
        postavi(QStringLiteral("Artikal"), sifra::nule(rs0->value(QStringLiteral("Sifra")).toLongLong(),
                                                       app::konfiguracija().DuzinaSifre));
}

void frmArtikliLite::Navigator_AfterAction(int akcija)
{
    // A list kept in batches holds the saved or deleted row until the batch
    // is written: the navigator's save and delete write it at once.
    if ((akcija == RecordNavigator::Save || akcija == RecordNavigator::Delete) && rs0 && rs0->pendingCount() > 0
        && !rs0->updateBatch()) {
        // A refused write leaves early: the counters are not advanced and bNoviArtikal keeps its
        // value, so a repeated save still counts as a new item.
        const auto& e = rs0->lastError();
        // Navigator_Error ignores an empty code and "0", so the code falls back from the SQL state
        // to the error number and at last to 1, which keeps the message from being lost.
        Navigator_Error(e.sqlState.isEmpty() ? QString::number(e.number ? e.number : 1) : e.sqlState, e.description);
        tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
        return;
    }
    switch (akcija) {
    case RecordNavigator::Save:
        // Runs before the flag is cleared, and only after the row itself is written. An edited
        // item does not touch the counters.
        if (bNoviArtikal)
            upisiBrojace();
        bNoviArtikal = false;
        break;
    case RecordNavigator::AddNew: {
        // When the form opens directly into a new item the window is not shown yet, and the focus
        // is left alone.
        if (isVisible())
            txt(QStringLiteral("txtKategorija"))->setFocus();
        bNoviArtikal = true;
        if (chkKopi->isChecked() && !aKopijaSloga.isEmpty()) {
            // Every remembered column is copied, the id among them, so the assignments after the
            // loop must stay after it; otherwise the copy would carry the id of its source.
            for (int i = 0; i < aKopijaSloga.size(); ++i)
                if (m_kopijaTipovi.value(i) != kBinarno)
                    postavi(m_kopijaKolone.value(i), aKopijaSloga.at(i));
            // Zero is a placeholder until Navigator_BeforeAction turns a numeric code into the id
            // on saving. Without that setting the next free id is taken at once.
            if (iSifraIzKoda != 0)
                postavi(QStringLiteral("Sifra"), 0);
            else if (!bSifraAutoinc && m_con)
                postavi(QStringLiteral("Sifra"), artikli::sledeciSlobodanId(*m_con));
            // The copy starts active even when the item it came from was not.
            if (bImaStatus)
                postavi(QStringLiteral("Status"), 1);
        } else {
            if (iSifraIzKoda == 0 && !bSifraAutoinc && m_con)
                postavi(QStringLiteral("Sifra"), artikli::sledeciSlobodanId(*m_con));
            // Tariff and category repeat those of the last row shown, as kept by rs0_MoveComplete.
            postavi(QStringLiteral("Tarifa"), sTarifaNovog);
            postavi(QStringLiteral("Jm"), QStringLiteral("KOM"));
            // The type matches the query of the list: 11 for fixed assets, and 0 falls within Tip
            // < 11 for the rest, so the new row belongs to the list it is added to.
            postavi(QStringLiteral("Tip"), bRezimOS ? 11 : 0);
            postavi(QStringLiteral("Kategorija"), lKategorijaNovog);
            if (bImaStatus)
                postavi(QStringLiteral("Status"), 1);
        }
        // The defaults went to the row, so the controls are refreshed from it.
        Navigator->showCurrentRow();
        break;
    }
    case RecordNavigator::Edit:
        txt(QStringLiteral("txtSifra"))->setFocus();
        bNoviArtikal = false;
        break;
    case RecordNavigator::Print:
        ArtikliLite::StampajSifarnik(m_grid);
        break;
    case RecordNavigator::ReturnFocus:
    case RecordNavigator::Cancel:
        bNoviArtikal = false;
        break;
    default:
        break;
    }
    tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
}

// The category the last code proposal stood on (else the first), and the
// table counter unless the code gave the id.
void frmArtikliLite::upisiBrojace()
{
    if (!m_con || !naRedu())
        return;
    // Opened here if needed, since an item can be saved without a code proposal having used the
    // category list.
    if (!rsKategorije || !rsKategorije->isOpen())
        rsKategorije = artikli::otvoriKategorijeLite(*m_con);
    // Without any category the number stays -1 and the level stays an invalid QVariant, and both
    // are passed on like that.
    int kategorija = -1;
    QVariant nivo;
    if (rsKategorije && rsKategorije->recordCount() > 0) {
        // A list standing on a row is left there, because that row is the category whose counter
        // belongs to the proposed code.
        if (rsKategorije->bof() || rsKategorije->eof())
            rsKategorije->moveFirst();
        kategorija = rsKategorije->value(QStringLiteral("Kategorija")).toInt();
        nivo = rsKategorije->field(QStringLiteral("Nivo")).isValid() ? rsKategorije->value(QStringLiteral("Nivo"))
                                                                     : QVariant(4);
    }
    qint64 broj = 0;
    // True means the table counter is to be advanced. With ids taken from codes, "125" gives
    // false, while "A-12" is no number and gives true. The value in broj is not used further.
    const bool tabela =
        !bSifraAutoinc && !(iSifraIzKoda != 0 && brojcanaSifra(txt(QStringLiteral("txtSifra"))->text(), &broj));
    QString kod, opis;
    // The item row is already written at this point, so a failure is reported but does not undo
    // the item.
    if (!artikli::upisiBrojace(*m_con, kategorija, rs0->value(QStringLiteral("Artikal")).toString(), tabela, &kod,
                               &opis, nivo)) {
        Navigator_Error(kod.isEmpty() ? QStringLiteral("1") : kod, opis);
        return;
    }
    // The category stays where the proposal left it, with its new counter.
    if (rsKategorije) {
        // requery reads the counters anew and may lose the position, so it is noted first and set
        // back afterwards. A value of 0 or less means there was no row to return to.
        const qint64 mesto = rsKategorije->absolutePosition();
        rsKategorije->requery();
        if (mesto > 0)
            rsKategorije->setAbsolutePosition(mesto);
    }
}

void frmArtikliLite::Navigator_Error(const QString& kod, const QString& opis)
{
    // An empty code or "0" means no error and shows nothing.
    if (kod.isEmpty() || kod == QLatin1String("0"))
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Greska izazvana konfliktom u podacima") + kod + u'\n' + opis, MsgCritical);
}

void frmArtikliLite::rs0_MoveComplete()
{
    if (!naRedu())
        return;
    // The row a new item is added on is no item shown before it.
    if (rs0->editMode() != ado::EditMode::None)
        return;
    // Remembers the tariff and category of the row just reached as defaults for the next new item.
    // An empty tariff becomes "0" and a null category 0.
    const QString tarifa = rs0->value(QStringLiteral("Tarifa")).toString();
    sTarifaNovog = tarifa.isEmpty() ? QStringLiteral("0") : tarifa;
    const QVariant kat = rs0->value(QStringLiteral("Kategorija"));
    lKategorijaNovog = kat.isNull() ? 0 : kat.toInt();
}

void frmArtikliLite::cboKategorija_Click()
{
    // Outside entry mode a choice in the list changes nothing, so browsing cannot alter an item.
    if (!naRedu() || Navigator->formMode() != RecordNavigator::EntryMode || cboKategorija->currentIndex() < 0)
        return;
    // "12 Opis" writes 12; an entry whose first part is not a number writes 0.
    const QString token = vodeciToken(cboKategorija->currentText()).trimmed();
    bool ok = false;
    const double v = token.toDouble(&ok);
    const qint64 broj = ok ? qint64(v) : 0;
    postavi(QStringLiteral("Kategorija"), broj);
    QLineEdit* box = txt(QStringLiteral("txtKategorija"));
    // The row already has the value, so the box is changed with its signals blocked and nothing
    // that listens to it reacts a second time.
    const QSignalBlocker b(box);
    box->setText(QString::number(broj));
}

void frmArtikliLite::cboKategorija_Validate()
{
    // A code is proposed only for a row being added, and only when the chosen entry ends in " +".
    // An existing item therefore keeps its code when its category is changed.
    if (!m_con || !rsKategorije || !naRedu() || rs0->editMode() != ado::EditMode::Add
        || !cboKategorija->currentText().endsWith(QLatin1String(" +")))
        return;
    // The result comes back through the Artikal column of the row. If that is still null
    // afterwards, the box keeps its text.
    ArtikliLite::FormirajSifru(*m_con, *rsKategorije, txt(QStringLiteral("txtKategorija"))->text(), *rs0,
                               app::konfiguracija().DuzinaSifre);
    if (!rs0->isNull(QStringLiteral("Artikal"))) {
        QLineEdit* box = txt(QStringLiteral("txtSifra"));
        const QSignalBlocker b(box);
        box->setText(rs0->value(QStringLiteral("Artikal")).toString());
    }
}

void frmArtikliLite::cboTarifa_Click()
{
    if (!naRedu() || Navigator->formMode() != RecordNavigator::EntryMode || cboTarifa->currentIndex() < 0)
        return;
    // Unlike the category, an entry without a leading token leaves the row and the box untouched.
    const QString token = vodeciToken(cboTarifa->currentText()).trimmed();
    if (token.isEmpty())
        return;
    postavi(QStringLiteral("Tarifa"), token);
    QLineEdit* box = txt(QStringLiteral("txtTarifa"));
    const QSignalBlocker b(box);
    box->setText(token);
}

void frmArtikliLite::grid_DblClick()
{
    // Holds the new state, the opposite of the present one, so a second double click switches
    // editing in the table off again. While editing is on, the first column stays locked.
    const bool dozvoljeno = !m_grid->allowUpdate();
    m_grid->setAllowUpdate(dozvoljeno);
    if (dozvoljeno) {
        if (DataGridColumn* prva = m_grid->column(0))
            prva->setLocked(true);
        setWindowTitle(QStringLiteral("Artikli - dozvoljene izmene direktno u tabeli"));
    } else {
        setWindowTitle(QStringLiteral("Artikli"));
    }
}

void frmArtikliLite::SnimiSifarnik()
{
    // Without an open list nothing is written and no message appears.
    if (!rs0 || !rs0->isOpen())
        return;
    const QString putanja = prenos::fajlSifarnika(app::IzvozniFolder());
    QString why;
    if (!prenos::snimiSifarnik(*rs0, putanja, &why)) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, why, true, true);
        return;
    }
    showMessage(QStringLiteral("Šifarnik snimljen u fajl ") + QDir::toNativeSeparators(putanja)
                    + QStringLiteral(", spakujte ovaj fajl sa winzip ili ga snimite na fleš ili disketu ako može da "
                                     "stane pa ga prenesite na kompjuter gde vam je potreban"),
                MsgOkOnly);
}

void frmArtikliLite::PrimiSifarnik()
{
    // The import gets zatvoriSve as a function to call when the form's recordsets must be let go.
    // Once that has run, m_zatvoren is set and done closes without asking about an unfinished
    // entry. When the import returns false the form stays open.
    if (m_con && PrimiSifarnikIzFajla(*m_con, [this] { zatvoriSve(); }))
        done(QDialog::Accepted);
}

void frmArtikliLite::resizeEvent(QResizeEvent* e)
{
    // The base class goes first. After it, a minimized window, a form still loading and a resize
    // caused by vezujGrid are passed over.
    QDialog::resizeEvent(e);
    // Every resize by the user brings the details forward; a page that
    // grows the window for its grid does not.
    if (isMinimized() || !m_ucitan || m_biraTab)
        return;
    if (tbsOpcije->currentIndex() != 1)
        tbsOpcije->setCurrentIndex(1);
}

bool frmArtikliLite::event(QEvent* e)
{
    // Returning to the window during an entry puts the cursor back in the code box.
    if (e->type() == QEvent::WindowActivate && Navigator && Navigator->formMode() == RecordNavigator::EntryMode
        && naRedu())
        txt(QStringLiteral("txtSifra"))->setFocus();
    return QDialog::event(e);
}

void frmArtikliLite::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control and never reaches QDialog, which could press a default
    // button with it. Escape does go to QDialog and so ends in done, with its question about an
    // unfinished entry.
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (Navigator->isVisible())
            Navigator->setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool frmArtikliLite::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+F switches the filter row of the grid. Returning false lets the grid see the key as
        // well.
        if (o == m_grid && k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier) {
            m_grid->setFilterBar(!m_grid->filterBar());
            return false;
        }
        // In the boxes and the category list these keys are handled by the form and consumed,
        // while the grid keeps its own use of them.
        if (o != m_grid
            && (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            keyPressEvent(k);
            return true;
        }
    }
    // The event itself is not consumed; the list still handles its loss of focus after the code
    // has been proposed.
    if (o == cboKategorija && e->type() == QEvent::FocusOut && Navigator->formMode() == RecordNavigator::EntryMode)
        cboKategorija_Validate();
    return QDialog::eventFilter(o, e);
}

// Returns true when the form may close. In browse mode there is no question; otherwise the user is
// asked, with the second button, No, as the default, and on refusal the focus goes to the
// navigator so the entry can be finished.
bool frmArtikliLite::Form_QueryUnload()
{
    if (app::statusPanel())
        app::statusPanel()->setText(QString());
    if (!Navigator || Navigator->formMode() == RecordNavigator::BrowseMode)
        return true;
    QApplication::beep();
    if (MojModul::PrikaziPoruku(QStringLiteral("Morate zaključiti unos (snimite izmene ili odustanite od izmena).  "
                                               "Hoćete li ipak da izadjete iz ove maske"),
                                MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
        != MsgYes) {
        Navigator->setFocus();
        return false;
    }
    return true;
}

void frmArtikliLite::closeEvent(QCloseEvent* e)
{
    // QDialog::closeEvent leads on to reject and done. As zatvoriSve has set m_zatvoren by then,
    // the question is not asked a second time.
    if (!m_zatvoren && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    zatvoriSve();
    QDialog::closeEvent(e);
}

void frmArtikliLite::done(int r)
{
    // accept and reject pass through here as well. Returning without the base call is what keeps
    // the dialog open after a refusal.
    if (!m_zatvoren) {
        if (!Form_QueryUnload())
            return;
        zatvoriSve();
    }
    QDialog::done(r);
}

// The pending entry is dropped, the form's own list closed (a caller's
// clone let go), the category list released.
void frmArtikliLite::zatvoriSve()
{
    if (m_zatvoren)
        return;
    // Set before the work begins, so a call that comes back here during closing, or later from the
    // destructor, ends at once.
    m_zatvoren = true;
    // The grid lets go of the model, then the model is destroyed, and only then the recordset it
    // reads from; another order would leave one of them pointing at a freed object.
    if (m_grid)
        m_grid->setModel(nullptr);
    m_model.reset();
    if (rs0 && rs0->isOpen()) {
        // Disconnected first, so that cancelling the entry and closing the list do not call back
        // into the form.
        disconnect(rs0, nullptr, this, nullptr);
        if (Navigator)
            Navigator->setRecordset(nullptr);
        if (rs0->editMode() != ado::EditMode::None)
            rs0->cancelUpdate();
        if (bSopstveniRs) {
            // A fetch may still be running if the form is closed soon after opening, so it is
            // stopped before the list is closed.
            rs0->cancelFetch();
            rs0->close();
        }
    }
    m_vlastiti.reset();
    // The null pointer is what naRedu, postavi and Navigator_BeforeAction test, so a late call
    // finds no list instead of a destroyed one.
    rs0 = nullptr;
    MojModul::ZatvoriRecordset(rsKategorije);
}

} // namespace vrk::master
