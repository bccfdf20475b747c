/*
 * Runs the inventory book window around one recordset, m_rs0, which the navigator, the table grid
 * and the detail page share, so a move made in one place is seen in the others. PrikazOS builds
 * the window, has Ucitaj open the data and shows it only on success. A new asset passes through
 * the navigator's signals: preAkcije remembers values of the current row, posleAkcije fills the
 * new one, and posleSnimanja offers to split a quantity into copies. Each completed move
 * recomputes the values and, while the movement view is open, may reload the movements. On
 * closing, the views are detached before the recordset is closed.
 */
#include "assets/register/frmOSSifarnik.h"

#include "assets/register/OSRegistar.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

namespace {

const QString kNaslov = QStringLiteral("Knjiga INVENTARA");

} // namespace

frmOSSifarnik::frmOSSifarnik(QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rsPromet(std::make_unique<ado::Recordset>()),
      m_rsKartica(std::make_unique<ado::Recordset>()), m_rsLok(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmOSSifarnik"));
    setWindowTitle(kNaslov);
    // The window deletes itself once a close is accepted, so a pointer returned by PrikazOS must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

// The child widgets outlive the members, because QWidget deletes its children only after this
// class's recordsets are gone. The grids and the navigator must therefore drop their recordsets
// here.
frmOSSifarnik::~frmOSSifarnik()
{
    for (DataGrid* g : {m_grid, m_grdPromet, m_grdKartica})
        g->setModel(nullptr);
    m_nav->setRecordset(nullptr);
}

void frmOSSifarnik::napraviKontrole()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* gore = new QHBoxLayout;
    m_nav = new RecordNavigator(this);
    m_nav->setObjectName(QStringLiteral("Navigator"));
    m_nav->setFocusPolicy(Qt::StrongFocus);
    gore->addWidget(m_nav, 1);
    m_chkKopi = new QCheckBox(QStringLiteral("&Kopiraj"), this);
    m_chkKopi->setObjectName(QStringLiteral("chkKopi"));
    gore->addWidget(m_chkKopi);
    auto* excel = new QPushButton(QStringLiteral("Export u Excel"), this);
    excel->setObjectName(QStringLiteral("cmdExcel"));
    excel->setToolTip(QStringLiteral("Export šifarnika i lokacija u Excel tabelu "));
    auto* unitek = new QPushButton(QStringLiteral("Pošalji na terminal"), this);
    unitek->setObjectName(QStringLiteral("cmdUnitek"));
    unitek->setToolTip(QStringLiteral("Slanje šifarnika osnovnih sredstava  na ručni terminal za obradu popisa"));
    gore->addWidget(excel);
    gore->addWidget(unitek);
    // The count terminal and the spreadsheet of the count belong to the
    // count's own library, reached by name.
    connect(excel, &QPushButton::clicked, this, [] { app::otvoriFormu(QStringLiteral("frmOSSifarnik.IzvozZaPopisUExcel")); });
    connect(unitek, &QPushButton::clicked, this, [] { app::otvoriFormu(QStringLiteral("frmOSSifarnik.PosaljiNaTerminalOS")); });
    layout->addLayout(gore);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tbsOpcije"));
    layout->addWidget(m_tabs, 1);
    // The second text is kept as the frame's "Key" property, and tabKlik chooses by it. The
    // position still matters, because other methods go to the details with index 1.
    const struct { const char* natpis; const char* kljuc; const char* savet; } tabovi[] = {
        {"&1. Tabela", "Tabela", ""},
        {"&2. Detalji", "Detalji", ""},
        {"&3. Promene", "promet", "Promene (dorada, prodaja, otpis, manjak ...)"},
        {"&4. Kartica", "Kartica", ""},
        {"&5. Servis", "servis", "Servisne informacije za osnovno sredstvo"}};
    for (int i = 0; i < 5; ++i) {
        auto* okvir = new QFrame(m_tabs);
        okvir->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        okvir->setProperty("Key", QLatin1String(tabovi[i].kljuc));
        m_okviri << okvir;
        m_tabs->addTab(okvir, QString::fromUtf8(tabovi[i].natpis));
        m_tabs->setTabToolTip(i, QString::fromUtf8(tabovi[i].savet));
    }
    auto* tl = new QVBoxLayout(m_okviri[0]);
    tl->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(m_okviri[0]);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    tl->addWidget(m_grid);
    napraviDetalje(m_okviri[1]);
    napraviPromene(m_okviri[2]);
    napraviKarticu(m_okviri[3]);

    // Connected only after the pages are built: adding the first tab already changes the current
    // index, and tabKlik uses controls that come with the pages.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { tabKlik(i); });
    connect(m_nav, &RecordNavigator::beforeAction, this, [this](int a) { preAkcije(a); });
    connect(m_nav, &RecordNavigator::afterAction, this, [this](int a) { posleAkcije(a); });
    connect(m_nav, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis, const QString& broj) { navigatorGreska(kod, opis, broj); });
    // This connection belongs to the recordset made in the constructor; Ucitaj has to connect
    // again when it puts a clone in its place.
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { pomerenRed(); });
    // Each double click switches direct editing in the grid on or off. While it is on, column 0
    // stays locked, and the window title tells which state applies.
    connect(m_grid, &DataGrid::doubleClicked, this, [this] {
        const bool dozvoli = !m_grid->allowUpdate();
        m_grid->setAllowUpdate(dozvoli);
        if (DataGridColumn* c = m_grid->column(0))
            c->setLocked(dozvoli);
        setWindowTitle(dozvoli ? QStringLiteral("Sredstva - dozvoljene izmene direktno u tabeli")
                               : QStringLiteral("Sredstva"));
    });
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool*) {
        if (e->key() != Qt::Key_F || !(e->modifiers() & Qt::ControlModifier))
            return;
        // The filter tool is shared and made on first use. Another window may have used it since,
        // so the recordset and the grid are set every time before the bar opens.
        auto& alat = MojModulGrid::cGrid();
        if (!alat)
            alat = GridAlat::napravi();
        if (!alat)
            return;
        alat->setRsGrid(m_rs0.get());
        alat->setGrdTabela(m_grid);
        alat->FilterBar();
    });
    MojModul::EnterKaoTab(this);
    // Comes last because only controls that already exist are found; one added later would not
    // pass through this window's event filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The first argument is not used. With a recordset given, the window works on a clone of it;
// without one it reads the whole of Osn. Returns null when loading fails.
frmOSSifarnik* frmOSSifarnik::PrikazOS(const QString&, ado::Recordset* rs)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f = new frmOSSifarnik;
    MojModul::PostaviFontForme(f);
    const bool ok = f->Ucitaj(rs);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A window that was never shown gets no close to delete it, so it is deleted here.
        delete f;
        return nullptr;
    }
    app::prikaziFormu(f);
    f->m_tabs->setCurrentIndex(1);
    return f;
}

bool frmOSSifarnik::Ucitaj(ado::Recordset* rs)
{
    m_con = db::runState().conBaza;
    // The shared connection is preferred. When it is missing or cannot be opened, the window makes
    // its own; m_vlastita owns that one and m_con merely points to whichever is in use.
    if (!m_con || !m_con->ensureOpen()) {
        m_vlastita = std::make_unique<ado::Connection>();
        m_vlastita->open(db::runState().KonekcijaBaze);
        m_con = m_vlastita.get();
    }
    auto neuspeh = [this](int broj, const QString& opis) {
        MojModul::PrijaviGresku(QStringLiteral("frmOSSifarnik.PrikazOS"), broj,
                                QStringLiteral("Nije moguće otvoriti Knjigu inventara. Greska : ") + opis, true, true,
                                m_con);
        return false;
    };
    if (rs) {
        // The clone has its own current row, so moving in this window does not move the caller's
        // recordset. It is also a new object, so the moveComplete connection made in
        // napraviKontrole went with the old one and is made again.
        m_rs0 = rs->clone(ado::LockType::Optimistic);
        connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { pomerenRed(); });
    } else {
        m_rs0->setUpdateResync(15);
        // A small first chunk shows the first asset at once; the rest come
        // in slices while the user already works.
        m_rs0->setFetchSlice(50);
        if (!m_rs0->openAsync(QStringLiteral("SELECT * FROM Osn ORDER BY InvBroj"), *m_con, ado::LockType::Optimistic, 100))
            return neuspeh(m_rs0->lastError().number, m_rs0->lastError().description);
        connect(m_rs0.get(), &ado::Recordset::fetchComplete, this, [this] {
            // Running to the end and back happens only in browse mode; during entry it would take
            // the cursor off the row being worked on.
            if (m_rs0->recordCount() > 0 && m_nav->formMode() == RecordNavigator::BrowseMode) {
                m_rs0->moveLast();
                m_rs0->moveFirst();
            }
        });
        // The first chunk tells whether the book is empty and shows its first asset.
        while (m_rs0->isFetching() && m_rs0->recordCount() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The VijekMjeseci column is optional: without it the two fields and their labels are hidden,
    // and the rest of the form works as usual.
    m_imaMjeseci = MojModul::PostojiPolje(m_rs0.get(), QStringLiteral("VijekMjeseci"));
    for (const char* ime : {"txtArt_1", "txtArt_4", "lblArt_1", "lblArt_4"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(ime)))
            w->setVisible(m_imaMjeseci);
    if (app::prava().PravoSuperuser) {
        m_bDelete = m_bUpdate = m_bAdd = true;
    } else {
        // Rights 2, 3 and 4 on "FinOS" stand for adding, changing and deleting, and are asked for
        // separately; a superuser gets all three without the test.
        m_bDelete = app::imaPravo(QStringLiteral("FinOS"), 4);
        m_bUpdate = app::imaPravo(QStringLiteral("FinOS"), 3);
        m_bAdd = app::imaPravo(QStringLiteral("FinOS"), 2);
    }
    m_nav->setPermissions(m_bDelete, m_bUpdate, m_bAdd);
    m_nav->setActive(true);
    m_nav->setRecordset(m_rs0.get());
    m_nav->setKeyColumn(QStringLiteral("InvBroj"));
    // A code list that cannot be loaded stops the opening, and PrikazOS then discards the window.
    if (!UcitajSifarnike())
        return false;
    izracunajVrednosti();
    return true;
}

// ---------------------------------------------------------------- pages

void frmOSSifarnik::vezujGrid(bool vezi)
{
    // The grid holds its model only while the table page is chosen. The model is made on first use
    // and wraps m_rs0 as it is at that moment, so it must not be made before Ucitaj has put the
    // final recordset in place.
    m_grid->setModel(nullptr);
    if (!vezi)
        return;
    if (!m_model0)
        m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    m_grid->setModel(m_model0.get());
}

void frmOSSifarnik::tabKlik(int indeks)
{
    // Disabling a frame disables the grid inside it only by inheritance. prometOtvoren reads the
    // grid's own flag, so the movement view still counts as open while another page is shown.
    for (int i = 0; i < m_okviri.size(); ++i)
        m_okviri[i]->setEnabled(i == indeks);
    // Off for every page; only the movement page turns these two buttons on again.
    m_cmdPromet2->setEnabled(false);
    m_cmdPromet3->setEnabled(false);
    const QString kljuc = m_okviri.value(indeks)->property("Key").toString();
    if (kljuc == QLatin1String("Tabela")) {
        vezujGrid(true);
    } else if (kljuc == QLatin1String("Detalji")) {
        vezujGrid(false);
    } else if (kljuc == QLatin1String("promet")) {
        m_cmdPromet2->setEnabled(true);
        m_cmdPromet3->setEnabled(true);
        PrikaziPromet();
    } else if (kljuc == QLatin1String("Kartica")) {
        PrikaziKarticu();
    } else if (kljuc == QLatin1String("servis")) {
        // Going back to the details re-enters tabKlik for index 1, so the frames and buttons are
        // already set for that page when the modal form opens.
        m_tabs->setCurrentIndex(1);
        // The service records show themselves modally and come back here.
        app::otvoriFormu(QStringLiteral("frmOSServis"), {m_txtSifra->text()}, true);
    }
}

void frmOSSifarnik::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimised window keeps its page; any other resize goes to the details, whichever page was
    // open.
    if (isMinimized())
        return;
    m_tabs->setCurrentIndex(1);
    m_tabs->tabBar()->setEnabled(true);
}

// ---------------------------------------------------------------- navigator

// The movement view stays open (its grid enabled) while a resize shows
// the details; only "Zatvori" ends it.
bool frmOSSifarnik::prometOtvoren() const { return !m_grdPromet->testAttribute(Qt::WA_ForceDisabled); }

bool frmOSSifarnik::uUnosu() const { return m_nav->formMode() == RecordNavigator::EntryMode; }

// Reading a field needs a current row: a closed recordset, or one standing before the first or
// after the last row, has none.
bool frmOSSifarnik::naRedu() const { return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof(); }

void frmOSSifarnik::preAkcije(int akcija)
{
    // Only adding needs preparation, and only when there is a row to take values from. It has to
    // happen before the action, because afterwards the current row is the new one. Added while
    // standing on an asset of group 3, the next asset starts in group 3 too, with the same
    // partner.
    if (akcija != RecordNavigator::AddNew || !m_rs0->isOpen() || m_rs0->recordCount() == 0 || !naRedu())
        return;
    m_defGrupa = MojModul::NzCeo(m_rs0->value(QStringLiteral("Grupa")));
    m_defPartner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")));
    m_defGrupaAm = MojModul::NzTekst(m_rs0->value(QStringLiteral("GrupaAm")));
    m_defGrupaKom = MojModul::NzTekst(m_rs0->value(QStringLiteral("GrupaKom")));
    if (m_chkKopi->isChecked()) {
        // The snapshot takes every field, InvBroj and Sifra included; posleAkcije leaves out Sifra
        // when it writes the values back.
        m_kopija.clear();
        for (int i = 0; i < m_rs0->fieldCount(); ++i)
            m_kopija << qMakePair(m_rs0->field(i).name(), m_rs0->value(i));
    }
}

void frmOSSifarnik::posleAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: {
        m_noviZapis = true;
        // The plain defaults go in first, so that with "&Kopiraj" ticked the copied fields replace
        // them, quantity and price among them.
        m_rs0->setValue(QStringLiteral("Kolicina"), 1);
        m_rs0->setValue(QStringLiteral("NabCena"), 0);
        m_rs0->setValue(QStringLiteral("NabavnaVr"), 0);
        m_rs0->setValue(QStringLiteral("Grupa"), m_defGrupa);
        m_rs0->setValue(QStringLiteral("Partner"), m_defPartner);
        m_rs0->setValue(QStringLiteral("GrupaAm"), m_defGrupaAm);
        m_rs0->setValue(QStringLiteral("GrupaKom"), m_defGrupaKom);
        if (m_chkKopi->isChecked())
            // The database numbers every asset; the copy takes all the rest.
            for (const auto& [ime, vrednost] : std::as_const(m_kopija))
                if (ime.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) != 0)
                    m_rs0->setValue(ime, vrednost);
        m_nav->showCurrentRow();
        // Must follow the copy: the snapshot contains InvBroj, which would otherwise overwrite a
        // number proposed earlier.
        PredloziInventarskiBroj();
        break;
    }
    case RecordNavigator::Save:
        posleSnimanja();
        break;
    case RecordNavigator::Edit:
        m_txtSifra->setFocus();
        // Marks the coming save as a change to an existing asset, so posleSnimanja does not offer
        // to make copies.
        m_noviZapis = false;
        break;
    case RecordNavigator::Print:
        StampajKnjiguInventara();
        // Printing closes the window and detaches its recordset, so this case leaves at once and
        // skips the updates below.
        return;
    case RecordNavigator::Cancel:
        m_noviZapis = false;
        break;
    default:
        break;
    }
    // During entry the tabs and the copy box are locked; they open again when a save or cancel
    // brings the navigator back to browsing.
    const bool pregled = m_nav->formMode() == RecordNavigator::BrowseMode;
    m_tabs->tabBar()->setEnabled(pregled);
    m_chkKopi->setEnabled(pregled);
    izracunajVrednosti();
}

void frmOSSifarnik::posleSnimanja()
{
    // The flag is taken and cleared before anything else, so the question is asked once per new
    // asset, even when the answer is no or copying fails.
    const bool novi = m_noviZapis;
    m_noviZapis = false;
    if (!novi || !naRedu())
        return;
    const int kolicina = MojModul::NzCeo(m_rs0->value(QStringLiteral("Kolicina")));
    // A quantity of 5 offers five numbers: the saved asset keeps its own and KopirajSredstvo adds
    // four. With 1 or less there is nothing to split.
    if (kolicina <= 1)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Da kreiram ") + QString::number(kolicina)
                                    + QStringLiteral(" inventarskih brojeva sa istim podacima?"),
                                MsgYesNo | MsgQuestion, windowTitle())
        != MsgYes)
        return;
    QString why;
    if (!KopirajSredstvo(*m_con, m_rs0->value(QStringLiteral("InvBroj")).toString(), kolicina, &why)) {
        MojModul::PrikaziPoruku(why, MsgExclamation, windowTitle());
        return;
    }
    // The copies were written by SQL directly, past m_rs0, so the view is refreshed after them.
    m_nav->refresh(4);
}

void frmOSSifarnik::navigatorGreska(const QString& kod, const QString& opis, const QString& broj)
{
    // An empty code or "0" carries no error and is passed over without a message.
    if (kod.isEmpty() || kod == QLatin1String("0"))
        return;
    // Another workstation saved the same number first.
    if (kod == QLatin1String("23000")) {
        QApplication::beep();
        app::statusText(QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"));
        MojModul::PrikaziPoruku(QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"), MsgExclamation,
                                windowTitle());
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Greska izazvana konfliktom u podacima ") + broj + QStringLiteral("\r\n") + opis,
                            MsgCritical, windowTitle());
}

void frmOSSifarnik::pomerenRed()
{
    // The values are recomputed on every completed move, even without a current row; the movements
    // follow only when there is a row and their view is open.
    izracunajVrednosti();
    if (!naRedu() || !prometOtvoren())
        return;
    const qint64 bm = m_rs0->bookmark();
    // The same bookmark with status 0 means the row is neither new to the view nor changed, so its
    // movements are not read again.
    if (bm == m_bookmark && m_rs0->status() == 0)
        return;
    // Remembered before the reload, so a repeated signal for the same unchanged row stops at the
    // test above.
    m_bookmark = bm;
    PrikaziPromet(m_rs0->value(QStringLiteral("InvBroj")).toString());
}

// ---------------------------------------------------------------- keys, activation, closing

void frmOSSifarnik::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Acts only when the window becomes active during entry on a current row, and m_bSifarnik
    // switches it off. The focus then goes to txtArt_2 if m_dobavljacPoslednji is set, otherwise
    // to m_txtSifra.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_bSifarnik || !uUnosu() || !naRedu())
        return;
    if (m_dobavljacPoslednji) {
        if (QWidget* w = findChild<QWidget*>(QStringLiteral("txtArt_2")))
            w->setFocus();
    } else {
        m_txtSifra->setFocus();
    }
}

void frmOSSifarnik::closeEvent(QCloseEvent* event)
{
    app::statusText(QString());
    // An unfinished entry needs a confirmation, with "no" as the default button; declining ignores
    // the event and the window stays open. m_zatvaraProgram skips the question.
    if (!m_zatvaraProgram && m_nav->formMode() != RecordNavigator::BrowseMode) {
        QApplication::beep();
        if (MojModul::PrikaziPoruku(QStringLiteral("Morate zaključiti unos (snimite izmene ili odustanite od izmena).  "
                                                   "Hoćete li ipak da izadjete iz ove maske"),
                                    MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            != MsgYes) {
            event->ignore();
            m_nav->setFocus();
            return;
        }
    }
    auto& alat = MojModulGrid::cGrid();
    // The shared filter tool may still point to this window's recordset. It is dropped only in
    // that case, so a filter in use by another window stays.
    if (alat && alat->rsGrid() == m_rs0.get())
        alat.reset();
    if (m_rs0->isOpen()) {
        // A pending edit is cancelled first, so the recordset is not closed in the middle of one;
        // the unsaved values are lost, as confirmed above.
        if (m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        // The grids and the navigator let go before the close, so none of them reads from a closed
        // recordset.
        for (DataGrid* g : {m_grid, m_grdPromet, m_grdKartica})
            g->setModel(nullptr);
        m_nav->setRecordset(nullptr);
        m_rs0->close();
    }
    m_rsPromet->close();
    m_rsLok->close();
    event->accept();
}

// ---------------------------------------------------------------- inventory book

void frmOSSifarnik::StampajKnjiguInventara()
{
    // The report gets its own clone, so reading through it does not move this window's current
    // row. The filter is set on the clone separately.
    std::unique_ptr<ado::Recordset> kopija = m_rs0->clone(ado::LockType::ReadOnly);
    // The book holds exactly the rows the register shows.
    if (kopija && m_rs0->hasFilter())
        kopija->setFilter(m_rs0->filter());
    auto* r = new reports::frmIzvestaji;
    if (kopija) {
        // Ownership passes to the report here: it becomes the clone's parent, and release() stops
        // the unique_ptr from deleting the clone as well.
        kopija->setParent(r);
        r->Prikaz(QStringLiteral("KnjigaInventara"), kopija.release(), QString(), QStringLiteral("OsIzvestaji.xml"), false,
                  false, 0);
    }
    r->otpusti();
    // Set before close() so that closeEvent does not ask about an unfinished entry. The window
    // closes even when no clone could be made and no report was shown.
    m_zatvaraProgram = true;
    close();
}

} // namespace vrk::assets
