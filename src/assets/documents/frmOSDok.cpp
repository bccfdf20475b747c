/*
 * Builds and drives the window where asset documents are browsed, entered and deleted. Prikaz
 * creates it and OtvoriDB opens the headers and hands them to the navigator, whose signals then
 * steer the work: preAkcije before an action, posleAkcije after it, navigatorGreska on an error.
 * Saving a new document spans two of them: preAkcije opens m_brojanje and takes the number,
 * posleAkcije commits. m_broj and m_vrsta carry the document's number and kind between the
 * handlers. Leaving the lines of an unposted document recalculates the register.
 */
#include "assets/documents/frmOSDok.h"

#include "assets/documents/OSDokumenti.h"
#include "assets/documents/OSPrepis.h"
#include "assets/documents/OSPreracun.h"
#include "assets/register/OSSifarnici.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

namespace {

const QString kNaslov = QStringLiteral("Dokumenti Osnovnih Sredstava");
const QString kSavetInv = QStringLiteral("Unesite inventarski broj ili pritisnite * (zvezdicu) za prikaz šifarnika");

// The header fields: bound column and label.  Indices 2, 3, 7 and 8 are
// the code fields beside their lists.
const struct { const char* kolona; const char* natpis; } kPolja[] = {
    {"Nalog", "Broj naloga:"},       {"Dokument", "Broj dokumenta:"}, {"Objekat", "Popisno mjesto:"},
    {"Lokacija", "Lokacija:"},       {"Partner", "Partner:"},         {"BrojFakture", "Broj fakture:"},
    {"Datum", "Datum:"},             {"U_Objekat", "Iz popisnog mjesta:"}, {"U_Lokacija", "lokacija:"},
    {"Opis", "Opis:"},               {"DatumFakture", "Datum:"}};

} // namespace

frmOSDok::frmOSDok(QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rs1(std::make_unique<ado::Recordset>()),
      m_rsObj(std::make_unique<ado::Recordset>()), m_rsLok(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmOSDok"));
    setWindowTitle(kNaslov);
    // The window deletes itself when it is closed, which is why Prikaz creates it with new and
    // keeps no owner for it.
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

frmOSDok::~frmOSDok()
{
    // The models and recordsets are members and go before the child widgets, which the base class
    // deletes last. Detached here, the grids and the navigator are not left pointing at destroyed
    // objects.
    m_grid->setModel(nullptr);
    m_grdStavke->setModel(nullptr);
    m_nav->setRecordset(nullptr);
}

void frmOSDok::napraviKontrole()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* gore = new QHBoxLayout;
    m_nav = new RecordNavigator(this);
    // The window puts its own question to a delete.
    m_nav->setAsksBeforeDelete(false);
    m_nav->setFocusPolicy(Qt::StrongFocus);
    m_nav->setLinesButtonVisible(true);
    gore->addWidget(m_nav, 1);
    // Makes one button of the upper row; the order of the calls is the order on the screen. The
    // object name given here is how the button can be found from outside.
    auto dugme = [this, gore](const char* ime, const char* natpis, const char* savet) {
        auto* b = new QPushButton(QString::fromUtf8(natpis), this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(QString::fromUtf8(savet));
        b->setAutoDefault(false);
        gore->addWidget(b);
        return b;
    };
    m_cmdKnjizi = dugme("cmdKnjizi", "Knjiži", "Knjiženje dokumenta u finansijsko");
    m_cmdPrepis = dugme("cmdPrepis", "Prepis", "Prepis dokumenata iz knjige inventara");
    m_cmdRobDok = dugme("cmdRobDok", "Prepis reversa", "Prepis dokumenata iz robnih dokumenata (reversi iz magacina)");
    layout->addLayout(gore);
    m_pb1 = new QProgressBar(this);
    m_pb1->setObjectName(QStringLiteral("pb1"));
    m_pb1->hide();
    layout->addWidget(m_pb1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tbsOpcije"));
    layout->addWidget(m_tabs, 1);
    // The frames are stored in tab order, so a tab's index is also its index in m_okviri. tabKlik
    // recognises the list by the Key property, which lets the caption change freely.
    const struct { const char* natpis; const char* kljuc; } tabovi[] = {{"&1. Tabela", "Tabela"}, {"&2. Detalji", "Detalji"}};
    for (int i = 0; i < 2; ++i) {
        auto* okvir = new QFrame(m_tabs);
        okvir->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        okvir->setProperty("Key", QLatin1String(tabovi[i].kljuc));
        m_okviri << okvir;
        m_tabs->addTab(okvir, QString::fromUtf8(tabovi[i].natpis));
    }
    auto* tl = new QVBoxLayout(m_okviri[0]);
    tl->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(m_okviri[0]);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    tl->addWidget(m_grid);
    auto* dl = new QVBoxLayout(m_okviri[1]);
    dl->setContentsMargins(0, 0, 0, 0);
    m_zaglavlje = napraviZaglavlje(m_okviri[1]);
    dl->addWidget(m_zaglavlje);
    m_grdStavke = new DataGrid(m_okviri[1]);
    m_grdStavke->setObjectName(QStringLiteral("grdStavke"));
    m_grdStavke->setColumnFooters(true);
    // The lines start locked. posleAkcije opens them when the navigator enters its lines mode and
    // locks them again on leaving.
    m_grdStavke->setAllowAddNew(false);
    m_grdStavke->setAllowUpdate(false);
    m_grdStavke->setAllowDelete(false);
    dl->addWidget(m_grdStavke, 1);

    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged, and tabKlik would then reach for m_grid before it exists.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { tabKlik(i); });
    connect(m_nav, &RecordNavigator::beforeAction, this, [this](int a) { preAkcije(a); });
    connect(m_nav, &RecordNavigator::afterAction, this, [this](int a) { posleAkcije(a); });
    connect(m_nav, &RecordNavigator::actionError, this,
            [this](const QString& kod, const QString& opis, const QString& broj) { navigatorGreska(kod, opis, broj); });
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { pomerenRed(); });
    connect(m_cmdKnjizi, &QPushButton::clicked, this, [this] {
        MojModul::PrikaziPoruku(QStringLiteral("Nije još uvek postavljena shema knjiženja u finansijsko knjogovodstvo"),
                                MsgInformation, kNaslov);
    });
    connect(m_cmdPrepis, &QPushButton::clicked, this, [this] { cmdPrepis_Click(); });
    connect(m_cmdRobDok, &QPushButton::clicked, this, [this] { cmdRobDok_Click(); });
    connect(m_grdStavke, &DataGrid::afterColUpdate, this, [this](int k) { kolonaIzmenjena(k); });
    connect(m_grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int k, const QVariant&, const QVariant& nova, bool* otkazi) {
                // An asterisk asks for the code list and is not a value: the edit is cancelled and
                // message 11 goes to porukaGrida.
                if (k == 0 && nova.toString().trimmed() == QLatin1String("*")) {
                    *otkazi = true;
                    m_grdStavke->postMessage(11);
                    return;
                }
                // A line names an asset of the register; a number it does not
                // hold is refused here, by name, not by the database.
                const QString inv = nova.toString().trimmed();
                // The test covers column 0, the inventory number; an empty text passes it.
                // Cancelling keeps the number out of the line.
                if (k == 0 && !inv.isEmpty()
                    && m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM Osn WHERE InvBroj = ?"), {inv}).toInt() == 0) {
                    *otkazi = true;
                    MojModul::PrikaziPoruku(QStringLiteral("Inventarski broj %1 ne postoji u knjizi inventara.").arg(inv),
                                            MsgExclamation, kNaslov);
                }
            });
    connect(m_grdStavke, &DataGrid::postEvent, this, [this](int p) { porukaGrida(p); });
    connect(m_grdStavke, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_Escape) {
            // Escape is handed to porukaGrida as message 27 and swallowed here, so the grid does
            // not act on it as well.
            m_grdStavke->postMessage(27);
            *progutaj = true;
        }
    });
    connect(m_grdStavke, &DataGrid::rowColChanged, this, [this](int, int kolona) {
        if (m_grdStavke->isNewRowCurrent()) {
            // A new line has to begin with its inventory number. The column is set only when it is
            // not 0 already, so a signal raised by the move itself stops here.
            if (m_grdStavke->currentColumn() != 0)
                m_grdStavke->setCurrentColumn(0);
            app::statusText(kSavetInv);
        } else if (kolona > 1) {
            app::statusText(QString());
        }
    });
    // The filter reaches the widgets that exist at this point, so this has to stay after the
    // header and both grids are built. A control created later needs its own call to be seen by
    // eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Enter in the lines goes on to the line's next cell, as in the header's
    // boxes: the inventory number is followed by the rest of its line.  A
    // number refused keeps its cell, with the cursor, to be mended.
    MojModul::EnterKaoTabUGridu(this, m_grdStavke);
    m_grdStavke->setKeepRefusedRow(true);
}

QWidget* frmOSDok::napraviZaglavlje(QWidget* okvir)
{
    auto* z = new QGroupBox(QStringLiteral("Zaglavlje dokumenta"), okvir);
    z->setObjectName(QStringLiteral("fraZaglavlje"));
    auto* g = new QGridLayout(z);
    g->addWidget(new QLabel(QStringLiteral("Tip dokumenta:"), z), 0, 0);
    m_cboDok = new QComboBox(z);
    m_cboDok->setObjectName(QStringLiteral("cboDok"));
    m_cboDok->setToolTip(QStringLiteral("Tipovi dokumenata odnovnih sredstava"));
    // Each entry carries its kind as data, because row and kind are not the same: kind 100 stands
    // in row 8. Look up rows with findData and not by the kind itself.
    for (const VrstaDokumenta& v : vrsteDokumenata())
        m_cboDok->addItem(QString::fromUtf8(v.naziv), v.promena);
    g->addWidget(m_cboDok, 0, 1);
    m_chkKnjizeno = new QCheckBox(QStringLiteral("Knjiženo"), z);
    m_chkKnjizeno->setObjectName(QStringLiteral("chkKnjizeno"));
    m_chkKnjizeno->setProperty("DataField", QStringLiteral("Knjizeno"));
    g->addWidget(m_chkKnjizeno, 0, 2);
    auto lista = [this, z](const char* ime, const QString& savet) {
        auto* c = new QComboBox(z);
        c->setObjectName(QLatin1String(ime));
        c->setToolTip(savet);
        c->setEditable(false);
        return c;
    };
    const QString savetObj = QStringLiteral("Spisak popisnih mesta - mesta troška");
    const QString savetLok = QStringLiteral("Spisak lokacija (koje pripadaju izabranom popisnom mestu)");
    m_cboObjekat = lista("cboObjekat", savetObj);
    m_cboLokacija = lista("cboLokacija", savetLok);
    m_cboUObjekat = lista("cboUObjekat", savetObj);
    m_cboULokacija = lista("cboULokacija", savetLok);
    m_lblPartner = new QLabel(z);
    m_lblPartner->setObjectName(QStringLiteral("lblPartner"));
    // Indexed like kPolja: the widget shown to the right of the field, null where there is none.
    // Its size and the loop below must follow the number of entries in kPolja.
    QWidget* pored[11] = {};
    pored[2] = m_cboObjekat;
    pored[3] = m_cboLokacija;
    pored[4] = m_lblPartner;
    pored[7] = m_cboUObjekat;
    pored[8] = m_cboULokacija;
    for (int i = 0; i < 11; ++i) {
        auto* e = new QLineEdit(z);
        e->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        // Ties the box to its column of OsDok by name. Fields 6 and 10 are the two dates and get a
        // display format as well.
        e->setProperty("DataField", QLatin1String(kPolja[i].kolona));
        if (i == 6 || i == 10)
            e->setProperty("DataFormat", QStringLiteral("d.M.yyyy"));
        m_txtZagl << e;
        // Row 0 is taken by the document type, so field 0 goes to row 1 and field 10 to row 11.
        const int red = i + 1;
        g->addWidget(new QLabel(QString::fromUtf8(kPolja[i].natpis), z), red, 0);
        g->addWidget(e, red, 1);
        if (pored[i])
            g->addWidget(pored[i], red, 2);
        // The index is captured by value, so each box reports its own number and not the last one
        // of the loop.
        connect(e, &QLineEdit::textChanged, this, [this, i] { poljePromenjeno(i); });
    }
    // Qt emits activated for a choice made by the user, not for setCurrentIndex. Code that sets
    // the kind itself therefore calls izborVrste afterwards, as posleAkcije does.
    connect(m_cboDok, &QComboBox::activated, this, [this](int i) { izborVrste(i); });
    connect(m_cboObjekat, &QComboBox::activated, this, [this] { izborIzListe(m_cboObjekat, 2); });
    connect(m_cboLokacija, &QComboBox::activated, this, [this] { izborIzListe(m_cboLokacija, 3); });
    return z;
}

frmOSDok* frmOSDok::Prikaz()
{
    auto* f = new frmOSDok;
    MojModul::PostaviFontForme(f);
    if (!f->OtvoriDB()) {
        // The window was not shown yet, so no close event would delete it; it is deleted by hand.
        // The caller gets a null pointer and the user the message.
        delete f;
        MojModul::PrikaziPoruku(QStringLiteral("Nije moguće otvoriti tabelu dokumenata OS"), MsgInformation, kNaslov);
        return nullptr;
    }
    // The lists need the connection that OtvoriDB has just set up, so they are filled after it.
    f->PuniListeObjekata();
    app::prikaziFormu(f);
    f->m_tabs->setCurrentIndex(1);
    return f;
}

bool frmOSDok::OtvoriDB()
{
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;
    // A superuser gets all three rights. Others are asked for each under "FinOS", with 4 for
    // deleting, 3 for changing and 2 for adding.
    if (app::prava().PravoSuperuser) {
        m_bDelete = m_bUpdate = m_bAdd = true;
    } else {
        m_bDelete = app::imaPravo(QStringLiteral("FinOS"), 4);
        m_bUpdate = app::imaPravo(QStringLiteral("FinOS"), 3);
        m_bAdd = app::imaPravo(QStringLiteral("FinOS"), 2);
    }
    // The buttons that post or create documents are shown to those who may add.
    for (QPushButton* b : {m_cmdKnjizi, m_cmdPrepis, m_cmdRobDok})
        b->setVisible(m_bAdd);
    m_nav->setPermissions(m_bDelete, m_bUpdate, m_bAdd);
    m_nav->setFormMode(RecordNavigator::BrowseMode);
    m_con->clearErrors();
    m_rs0->setUpdateResync(15);
    if (!m_rs0->open(QStringLiteral("SELECT * FROM OsDok ORDER BY Dokument"), *m_con, ado::CursorType::Static,
                     ado::LockType::Optimistic)) {
        const ado::RecordsetError greska = m_rs0->lastError();
        // When the table is missing it is created here, but the function still returns false and
        // Prikaz reports that the table could not be opened. The next attempt then finds it.
        if (NedostajeTabela(greska)) {
            QString why;
            if (!KreirajOSDok(*m_con, &why))
                MojModul::PrijaviGresku(QStringLiteral("KreirajOSDok"), 0, why, true, true, m_con);
            else
                app::statusText(QStringLiteral("Kreirana struktura tabele OSDok"));
        } else if (greska.number != 0 || !greska.description.isEmpty()) {
            MojModul::PrijaviGresku(QStringLiteral("OtvoriDB:OsDok"), greska.number, greska.description, true, true,
                                    m_con);
        }
        return false;
    }
    m_nav->setActive(true);
    m_nav->setRecordset(m_rs0.get());
    m_nav->setKeyColumn(QStringLiteral("Dokument"));
    // Called directly so that the window shows the first record without waiting for the user to
    // move.
    pomerenRed();
    return true;
}

bool frmOSDok::naRedu() const
{
    // On an empty set both ends are true at once, so this is false there too. Handlers that read
    // or write the current record ask it first.
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

// ---------------------------------------------------------------- navigator

void frmOSDok::preAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (!naRedu())
            return;
        // The type list is not bound to a column as the header boxes are, so the kind is put into
        // the record by hand before each save.
        m_rs0->setValue(QStringLiteral("Promena"), m_vrsta);
        // A changed document keeps its number; only a new one goes through the numbering below.
        if (m_rs0->editMode() == ado::EditMode::Add) {
            // The number is taken under the lock and kept by this save.
            m_brojanje = std::make_unique<ado::Transaction>(*m_con);
            bool ok = m_brojanje->isActive() && db::lockNumbering(*m_con);
            // The number shown since the document was begun was read without the lock. If it was
            // 42 and another user has saved 42 meanwhile, this reads 43, and the record and m_broj
            // take it over.
            const int broj = ok ? SledeciBrojZaglavlja(*m_con, &ok) : 0;
            if (!ok) {
                // The transaction ends before the message box opens, so the lock is not held while
                // the user reads.
                m_brojanje.reset();
                m_nav->cancelAction();
                MojModul::PrijaviGresku(QStringLiteral("frmOSDok.Upis"), 0, m_con->lastErrorText(), true, true, m_con);
                return;
            }
            m_rs0->setValue(QStringLiteral("Broj"), broj);
            m_broj = broj;
            // Whatever becomes of the save, the lock ends with it.
            QTimer::singleShot(0, this, [this] { m_brojanje.reset(); });
        }
        break;
    case RecordNavigator::Delete: {
        // The lines go with their header, and the register follows.
        m_nav->cancelAction();
        // The navigator's own delete was cancelled above because it would take the header alone;
        // ObrisiDokument removes the lines too and corrects the sums.
        if (!m_bDelete || !naRedu())
            return;
        // A header goes with all its lines: only when the user says so.
        if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje zapisa iz tabele"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                    kNaslov, QStringLiteral("Da;Ne"))
            != MsgYes)
            return;
        QString why;
        if (!ObrisiDokument(*m_con, m_broj, &why)) {
            MojModul::PrijaviGresku(QStringLiteral("frmOSDok.Brisanje"), 0, why, true, true, m_con);
            return;
        }
        // The deletion ran as SQL past the recordset, so the list is refreshed before the record
        // that is now current is shown.
        m_nav->refresh(4);
        pomerenRed();
        break;
    }
    default:
        break;
    }
}

void frmOSDok::posleAkcije(int akcija)
{
    // The list's tab while a document is entered or its lines are open would
    // show the list under them, and a click there would leave the line
    // being typed: the tabs wait for browsing, as in the other documents.
    m_tabs->tabBar()->setEnabled(m_nav->formMode() == RecordNavigator::BrowseMode);
    switch (akcija) {
    case RecordNavigator::AddNew: {
        bool ok = false;
        // A proposal for display, read without the lock; the save reads the number again.
        m_broj = SledeciBrojZaglavlja(*m_con, &ok);
        m_rs0->setValue(QStringLiteral("Broj"), m_broj);
        // The grid lets go of the old document's lines before their recordset is closed.
        m_grdStavke->setModel(nullptr);
        m_rs1->close();
        // A new document starts as kind 2, "Dogradnja". Setting the list does not emit activated,
        // so izborVrste is called by hand to let the rest of the header follow.
        m_vrsta = 2;
        const int i = m_cboDok->findData(m_vrsta);
        m_cboDok->setCurrentIndex(i);
        izborVrste(i);
        break;
    }
    case RecordNavigator::Save:
        // Set when preAkcije took a number for a new document. A save of an existing one has
        // nothing to commit here.
        if (m_brojanje) {
            // The number and the document stand or go together.
            if (!m_brojanje->commit())
                MojModul::PrijaviGresku(QStringLiteral("frmOSDok.Upis"), 0,
                                        QStringLiteral("Dokument nije upisan: ") + m_con->lastErrorText(), true, true);
            m_brojanje.reset();
        }
        prikaziStavke();
        break;
    case RecordNavigator::Lines:
        // The same action arrives on entering and on leaving the lines; the navigator's mode tells
        // which of the two it was.
        if (m_nav->formMode() == RecordNavigator::LinesMode) {
            // The lines of a posted document can be looked at, but not added to, changed or
            // deleted.
            const bool slobodno = !MojModul::NzDaNe(m_rs0->value(QStringLiteral("Knjizeno")));
            m_grdStavke->setAllowAddNew(slobodno);
            m_grdStavke->setAllowUpdate(slobodno);
            m_grdStavke->setAllowDelete(slobodno);
            m_tabs->setCurrentIndex(1);
            m_grdStavke->setFocus();
        } else {
            m_grdStavke->setAllowAddNew(false);
            m_grdStavke->setAllowUpdate(false);
            m_grdStavke->setAllowDelete(false);
            // An empty Knjizeno does not count as unposted, so leaving such a document's lines
            // recalculates nothing.
            const QVariant knjizeno = m_rs0->value(QStringLiteral("Knjizeno"));
            // Only a document marked unposted changes the register.
            if (!knjizeno.isNull() && !MojModul::NzDaNe(knjizeno))
                PreracunajOsnovnaSredstva();
        }
        break;
    default:
        break;
    }
}

void frmOSDok::navigatorGreska(const QString& kod, const QString& opis, const QString& broj)
{
    // A refused save gives its number back.
    m_brojanje.reset();
    // An empty code or "0" means there is nothing to tell the user, so no message appears; the
    // number has been given back by then all the same.
    if (kod.isEmpty() || kod == QLatin1String("0"))
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Greska izazvana konfliktom u podacima ") + broj + QStringLiteral("\r\n") + opis,
                            MsgCritical, kNaslov);
}

void frmOSDok::PreracunajOsnovnaSredstva()
{
    const int linija = m_rs1->isOpen() ? int(m_rs1->recordCount()) : 0;
    // One more than the number of lines, because a QProgressBar with both limits at 0 turns into a
    // busy indicator. Three lines give a maximum of 4.
    m_pb1->setMaximum(linija + 1);
    m_pb1->setValue(0);
    m_pb1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    // The namespace picks the free function; without it the name would mean this member. It works
    // in one transaction for the whole document and calls back with the lines done.
    const bool ok = assets::PreracunajOsnovnaSredstva(*m_con, m_broj, &why, [this](int n, int) {
        // The count comes from the table and may pass the number of lines opened in the window. At
        // a maximum of 4, a call with 4 raises it to 5.
        if (n >= m_pb1->maximum())
            m_pb1->setMaximum(n + 1);
        m_pb1->setValue(n);
        // The work runs on the window's own thread, so the bar is repainted only if events are let
        // through here.
        QCoreApplication::processEvents();
    });
    // Override cursors are stacked, so the one set above needs exactly one restore. It comes
    // before the error message, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    m_pb1->hide();
    if (!ok)
        MojModul::PrijaviGresku(QStringLiteral("PreracunajOsnovnaSredstva"), 0, why, true, true, m_con);
    // The recalculation may have rewritten lines of a disposal in the table, so they are shown
    // again, also after a failure.
    prikaziStavke();
}

// ---------------------------------------------------------------- tabs, layout, keys

void frmOSDok::tabKlik(int indeks)
{
    // The page that is not shown is disabled, so its controls cannot take the focus or keys.
    for (int i = 0; i < m_okviri.size(); ++i)
        m_okviri[i]->setEnabled(i == indeks);
    // The list is detached on each change of tab and attached again for "Tabela" alone, so it does
    // not follow the record while the details are worked on.
    m_grid->setModel(nullptr);
    if (m_okviri.value(indeks)->property("Key").toString() == QLatin1String("Tabela")) {
        // Made when the list is first shown and then kept; it reads the headers' recordset, which
        // lives as long as the window.
        if (!m_model0)
            m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
        m_grid->setModel(m_model0.get());
    }
}

void frmOSDok::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // Until the lines have been set up there is no column 1 to stretch.
    if (m_grdStavke->columnCount() < 2) {
        m_tabs->setCurrentIndex(1);
        return;
    }
    // The name takes what the other visible columns leave.
    int ostali = 0;
    for (int i = 0; i < m_grdStavke->columnCount(); ++i)
        if (i != 1 && m_grdStavke->column(i)->isVisible())
            ostali += m_grdStavke->column(i)->width();
    // The grid's width is multiplied by 15 to bring it to the unit of the column widths. A width
    // of 800 with other columns totalling 5000 leaves 12000 - 5600 = 6400; a width of 400 leaves
    // 400, and the column stays at its minimum of 2400.
    const int sirina = m_grdStavke->width() * 15 - (ostali + 600);
    m_grdStavke->column(1)->setWidth(std::max(2400, sirina));
    // A resized window shows the document itself.
    m_tabs->setCurrentIndex(1);
}

bool frmOSDok::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Page Down leads from the header or the list to the navigator. Inside the lines it is
        // left to the grid, which needs it for scrolling.
        if (k->key() == Qt::Key_PageDown && m_nav->isVisible() && !m_grdStavke->isAncestorOf(static_cast<QWidget*>(watched))
            && watched != m_grdStavke) {
            m_nav->setFocus();
            return true;
        }
        // Enter in a header box acts as Tab and goes to the next field. Returning true stops the
        // original key press, so it does not reach the box as well.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)
            && m_txtZagl.contains(static_cast<QLineEdit*>(watched))) {
            MojModul::PosaljiTab();
            return true;
        }
    }
    // Whatever was not handled above goes on to its widget unchanged.
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::assets
