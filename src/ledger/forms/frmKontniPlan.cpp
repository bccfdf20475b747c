/*
 * Shows the chart of accounts in a modal window for browsing, searching, editing, printing,
 * exporting and importing, and hands the chosen account code back to the control that had the
 * focus. Prikaz settles the modes, calls ucitaj to open the rows and then runs the window; closing
 * goes through predajIzbor. The table page, the detail page and the navigator share one current
 * row in m_rsKp, while searches on the table page run on its clone m_klon. m_rsAcc holds the
 * second chart, either the new one or the parent company's. The navigator asks preAkcije before an
 * action and reports to posleAkcije after it.
 */
#include "ledger/forms/frmKontniPlan.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "db/TableTransfer.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "ledger/KontniPlanPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/security/Users.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace KP = KontniPlanPodaci;

namespace {
const QString kNaslov = QStringLiteral("Kontni plan");
// The firm whose accounts map to its parent company's chart.
const QString kMaticnaFirma = QStringLiteral("KALEMIR TRADE");
// These two numbers are positions in kKolone and must move with it: Konto stands at 0 and Novi
// Konto at 6. The same holds for the bare column numbers used in napraviOkvir and Prikaz.
constexpr int kKolonaKonto = 0;
constexpr int kKolonaNovi = 6;

struct Kolona
{
    // The caption is read as UTF-8, because one of them has a letter outside Latin-1. The field
    // name is read as Latin-1 and has to stay plain.
    const char* naslov;
    const char* polje;
};
const Kolona kKolone[] = {{"Konto", "Konto"},           {"Opis", "Opis"},           {"Analitika", "Analitika"},
                          {"Kupci", "Kupci"},           {"Dobavljači", "Dobavljaci"}, {"Objekti", "Objekti"},
                          {"Novi Konto", "KontoNovi"},  {"Stari Konto", "KontoStari"}, {"ZiroRacun", "ZiroRacun"},
                          {"Kontrol", "Kontrol"},       {"Konsolid.", "Konsolidovani"}, {"Ios", "IosAktivan"},
                          {"Aktivan", "Aktivan"}};

// Null, an empty text and a text of blanks count as empty; a zero does not, since its text is "0".
bool prazno(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Takes off trailing spaces and keeps leading and inner ones, so "4351  " becomes "4351". Codes
// are compared in this form, since a stored or typed code may carry padding.
QString rtrim(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}
} // namespace

frmKontniPlan::frmKontniPlan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKontniPlan"));
    setWindowTitle(kNaslov);
    setModal(true);
    napraviOkvir();
}

// The models and the recordset are members, and members are destroyed before QDialog deletes its
// child widgets. The grids and the navigator are therefore detached here; otherwise they would
// outlive what they point at.
frmKontniPlan::~frmKontniPlan()
{
    if (grdKP)
        grdKP->setModel(nullptr);
    if (grdAccounts)
        grdAccounts->setModel(nullptr);
    if (tddAccounts)
        tddAccounts->setModel(nullptr);
    if (Navigator)
        Navigator->setRecordset(nullptr);
}

// ---- frame ---------------------------------------------------------------------------------------

void frmKontniPlan::napraviOkvir()
{
    // Builds the widgets first and connects the signals last, so nothing set during construction
    // can start a search or a load. No rows are opened here; that waits for Prikaz.
    auto* glavni = new QVBoxLayout(this);
    auto* navRed = new QHBoxLayout;
    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    navRed->addWidget(Navigator);
    chkSamoSaPrometom = new QCheckBox(QStringLiteral("Prikaži samo konta sa prometom u GK"), this);
    chkSamoSaPrometom->setObjectName(QStringLiteral("chkSamoSaPrometom"));
    chkKopi = new QCheckBox(QStringLiteral("&Kopiraj"), this);
    chkKopi->setObjectName(QStringLiteral("chkKopi"));
    chkKopi->setToolTip(QStringLiteral("Ako je uključeno onda se novi konto otvara kao kopija trenutno aktivnog "
                                       "konta. Normalno je da promenite nešto da bi ga upisali."));
    navRed->addWidget(chkSamoSaPrometom);
    navRed->addWidget(chkKopi);
    navRed->addStretch();
    glavni->addLayout(navRed);

    picVrh = new QWidget(this);
    picVrh->setObjectName(QStringLiteral("picVrh"));
    picVrh->installEventFilter(this);
    auto* vrh = new QHBoxLayout(picVrh);
    vrh->setContentsMargins(0, 0, 0, 0);
    Text1 = new QLineEdit(picVrh);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(10);
    Text1->setToolTip(QStringLiteral("Unesite KONTO koje trazite ili zelite da unesete"));
    Text2 = new QLineEdit(picVrh);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    Text2->setToolTip(QStringLiteral("Unesite Naziv konta koje trazite ili unosite"));
    auto dugme = [this](const char* ime, const QString& naslov, const QString& savet = QString()) {
        auto* b = new QPushButton(naslov, picVrh);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(savet);
        // In a QDialog a push button is auto-default and would answer Enter. Enter moves the focus
        // to the next field in this window, so the buttons give that role up.
        b->setAutoDefault(false);
        return b;
    };
    cmdDalje = dugme("cmdDalje", QStringLiteral("&>>"), QStringLiteral("Trazi dalje po istom kriterijumu"));
    cmdDalje->setEnabled(false);
    cmdDodaj = dugme("cmdDodaj", QStringLiteral("&Detalji"));
    cmdTabela = dugme("cmdTabela", QStringLiteral("&Tabela"));
    cmdAktivni = dugme("cmdAktivni", QStringLiteral("S&ve"), QStringLiteral("Prikaz SVIH konta / aktivnih i neaktivnih"));
    cmdExport[0] = dugme("cmdExport_0", QStringLiteral("&Export"));
    cmdExport[1] = dugme("cmdExport_1", QStringLiteral("Import"));
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
        vrh->addWidget(w);
    for (QPushButton* b : {cmdDalje, cmdDodaj, cmdTabela, cmdAktivni, cmdExport[0], cmdExport[1]})
        vrh->addWidget(b);
    // Export and import stay hidden until the right mouse button is released over picVrh, which
    // eventFilter handles. Without a focus policy they also stay out of the Tab and Enter chain
    // once shown.
    for (QPushButton* b : cmdExport) {
        b->hide();
        b->setFocusPolicy(Qt::NoFocus);
    }
    glavni->addWidget(picVrh);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz u obliku forme"));
    tbsOpcije->addTab(QStringLiteral("&3. Novi Kontni Plan"));
    glavni->addWidget(tbsOpcije);

    grdKP = new DataGrid(this);
    grdKP->setObjectName(QStringLiteral("grdKP"));
    for (const Kolona& k : kKolone)
        grdKP->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
    // Positions in kKolone of the yes/no fields: Analitika, Kupci, Dobavljaci, Objekti,
    // Konsolidovani, IosAktivan and Aktivan.
    for (int i : {2, 3, 4, 5, 10, 11, 12})
        grdKP->column(i)->setCheckBox(true);
    // The table opens read-only. The Tabela button calls tabela, which unlocks the visible grid as
    // far as the user's rights go.
    grdKP->setAllowAddNew(false);
    grdKP->setAllowUpdate(false);
    grdKP->setAllowDelete(false);
    glavni->addWidget(grdKP, 1);

    grdAccounts = new DataGrid(this);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    for (const auto& [n, p] : {std::pair{"Konto", "Konto"}, {"Opis", "Opis"}, {"Analitika", "Analitika"},
                               {"Kupci", "Kupci"}, {"Objekti", "Objekti"}, {"Aktivan", "Aktivan"},
                               {"Konto Stari", "KontoStari"}})
        grdAccounts->addColumn(QLatin1String(n), QLatin1String(p));
    grdAccounts->setAllowAddNew(false);
    grdAccounts->setAllowUpdate(false);
    grdAccounts->setAllowDelete(false);
    grdAccounts->hide();
    glavni->addWidget(grdAccounts, 1);

    tddAccounts = new DataGrid(this);
    tddAccounts->setObjectName(QStringLiteral("tddAccounts"));
    tddAccounts->addColumn(QStringLiteral("Konto"), QStringLiteral("Konto"));
    tddAccounts->addColumn(QStringLiteral("Naziv Konta"), QStringLiteral("Opis"));
    tddAccounts->setAllowAddNew(false);
    tddAccounts->setAllowUpdate(false);
    tddAccounts->setAllowDelete(false);
    tddAccounts->hide();

    napraviDetalje();
    glavni->addWidget(picDetalj, 1);

    // Listens to clicked and not to toggled, because ucitaj unticks this box itself when the
    // filter finds nothing, and a toggle signal would start a second load inside the first. The
    // window's own rows are closed here, since ucitaj keeps an open recordset as it is.
    connect(chkSamoSaPrometom, &QCheckBox::clicked, this, [this] {
        if (uIzmeni())
            return;
        m_klon.reset();
        if (m_rsKp == m_vlastiti.get() && m_vlastiti)
            m_vlastiti->close();
        ucitaj(false);
    });
    // Nothing has to be closed here: with true, ucitaj closes the window's own rows, or replaces a
    // caller's, before it queries.
    connect(cmdAktivni, &QPushButton::clicked, this, [this] {
        if (uIzmeni())
            return;
        m_klon.reset();
        ucitaj(true);
    });
    connect(cmdDalje, &QPushButton::clicked, this, &frmKontniPlan::traziDalje);
    connect(cmdDodaj, &QPushButton::clicked, this, [this] { tbsOpcije->setCurrentIndex(1); });
    connect(cmdTabela, &QPushButton::clicked, this, &frmKontniPlan::tabela);
    connect(cmdExport[0], &QPushButton::clicked, this, &frmKontniPlan::export_);
    connect(cmdExport[1], &QPushButton::clicked, this, &frmKontniPlan::import_);
    connect(Text1, &QLineEdit::textChanged, this, [this] { trazi(false); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { trazi(true); });
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(tbsOpcije, &QTabBar::currentChanged, this, &frmKontniPlan::prikaziStranu);
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmKontniPlan::preAkcije);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmKontniPlan::posleAkcije);
    connect(Navigator, &RecordNavigator::actionError, this,
            [](const QString&, const QString& opis, const QString& broj, const QString&) {
                MojModul::PrikaziPoruku(QStringLiteral("Greška u manipulaciji podacima ") + broj + QStringLiteral(" ") + opis,
                                        MsgOkOnly);
            });
    // Stops a row typed directly into the table from being stored without a code. The Save branch
    // of preAkcije makes the same demand for rows stored through the navigator.
    connect(grdKP, &DataGrid::beforeUpdate, this, [this](bool* cancel) {
        if (prazno(grdKP->column(kKolonaKonto)->value())) {
            *cancel = true;
            status(QStringLiteral("Konto se mora uneti"));
        }
    });
    connect(grdKP, &DataGrid::beforeDelete, this, [this](bool* cancel) {
        if (m_rsKp && !m_rsKp->bof() && !m_rsKp->eof()
            && odbijKnjizeno(MojModul::NzTekst(m_rsKp->value(QStringLiteral("Konto")))))
            *cancel = true;
    });
    // Changing the code of an existing row is refused when the old code has postings; a row still
    // being added has none to protect. The new-account column goes through proveriNoviKonto, which
    // may ask the user and write to the new chart before it answers.
    connect(grdKP, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant& staro, const QVariant& novo, bool* cancel) {
                if (kolona == kKolonaKonto && m_rsKp && m_rsKp->editMode() != ado::EditMode::Add
                    && staro.toString() != novo.toString() && odbijKnjizeno(staro.toString()))
                    *cancel = true;
                else if (kolona == kKolonaNovi && !proveriNoviKonto(novo))
                    *cancel = true;
            });
    connect(grdKP, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        if (e->key() == Qt::Key_F11) {
            // The font chosen here is kept for this workstation under the grid's name.
            MojModulGrid::PostaviFontKontrole(grdKP, true);
        } else if (e->key() == Qt::Key_F && e->modifiers() & Qt::ControlModifier) {
            *progutaj = true;
            // Taken by reference, so that a tool created here lands in the shared holder and not
            // in a local copy. The recordset and grid are set again at each use, because a page
            // switch may have pointed the tool at the other grid.
            auto& alat = MojModulGrid::cGrid();
            if (!alat)
                alat = GridAlat::napravi();
            if (alat) {
                alat->setRsGrid(m_rsKp);
                alat->setGrdTabela(grdKP);
                alat->setBTrazi(false);
                alat->FilterBar();
            }
        } else if (e->key() == Qt::Key_L && e->modifiers() & Qt::ControlModifier) {
            *progutaj = true;
            // Ctrl+L opens the same bar as Ctrl+F and differs in the setBTrazi flag alone, which
            // is true here and false there.
            auto& alat = MojModulGrid::cGrid();
            if (!alat)
                alat = GridAlat::napravi();
            if (alat) {
                alat->setRsGrid(m_rsKp);
                alat->setGrdTabela(grdKP);
                alat->setBTrazi(true);
                alat->FilterBar();
            }
        }
    });
}

// Builds the detail page as one form row per field. Each control carries the name of its field in
// the DataField property; for txtNoviKonto that name is not fixed and postaviKolonuNovogKonta
// rewrites it according to the mode.
void frmKontniPlan::napraviDetalje()
{
    picDetalj = new QWidget(this);
    picDetalj->setObjectName(QStringLiteral("picDetalj"));
    auto* f = new QFormLayout(picDetalj);
    auto tekst = [&](const char* ime, const QString& oznaka, const char* polje, bool masno = false) {
        auto* e = new QLineEdit(picDetalj);
        e->setObjectName(QLatin1String(ime));
        e->setProperty("DataField", QLatin1String(polje));
        auto* l = new QLabel(oznaka, picDetalj);
        if (masno) {
            QFont fo = l->font();
            fo.setBold(true);
            l->setFont(fo);
        }
        f->addRow(l, e);
        return std::pair{l, e};
    };
    tekst("txtKonto", QStringLiteral("Konto"), "Konto", true);
    tekst("txtOpis", QStringLiteral("Naziv konta"), "Opis");
    tekst("txtOpisDetaljni", QStringLiteral("Opis"), "OpisDetaljni");
    tekst("txtZiroRacun", QStringLiteral("Žiro račun"), "ZiroRacun");
    auto [lKontrol, eKontrol] = tekst("txtKontrol", QStringLiteral("Kontrolni ID"), "Kontrol", true);
    eKontrol->setToolTip(QStringLiteral("Kompanijska oznaka konta ako se rade izveštaji na nivou korporacije"));
    lKontrol->setObjectName(QStringLiteral("lblKontrol"));
    txtNoviKonto = new QLineEdit(picDetalj);
    // The object name differs from the member's name, so a lookup with findChild has to ask for
    // txtDetalji.
    txtNoviKonto->setObjectName(QStringLiteral("txtDetalji"));
    txtNoviKonto->setProperty("DataField", QStringLiteral("KontoNovi"));
    cboAccount = new QComboBox(picDetalj);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    auto* red = new QHBoxLayout;
    red->addWidget(txtNoviKonto);
    red->addWidget(cboAccount, 1);
    lblNoviKonto = new QLabel(QStringLiteral("Novi Konto"), picDetalj);
    lblNoviKonto->setObjectName(QStringLiteral("lblNoviKonto"));
    f->addRow(lblNoviKonto, red);
    tekst("txtKontoStari", QStringLiteral("Stari Konto"), "KontoStari");
    auto kvadrat = [&](const char* ime, const QString& naslov, const char* polje, const QString& savet = QString()) {
        auto* c = new QCheckBox(naslov, picDetalj);
        c->setObjectName(QLatin1String(ime));
        c->setProperty("DataField", QLatin1String(polje));
        c->setToolTip(savet);
        f->addRow(c);
        return c;
    };
    kvadrat("chkAktivan", QStringLiteral("Aktivan konto"), "Aktivan");
    kvadrat("chkAnalitika", QStringLiteral("Analitički konto - partnera"), "Analitika",
            QStringLiteral("Ako je uključeno za ovaj konto se onda obaveuno unosi šifra poslovnog partnera iz "
                           "šifarnika partnera kao analitika"));
    kvadrat("chkKupci", QStringLiteral("Konto kupaca"), "Kupci");
    kvadrat("chkDobavljaci", QStringLiteral("Konto Dobavljača"), "Dobavljaci");
    kvadrat("chkIos", QStringLiteral("Zatvaranje IOS-a preko naloga"), "IosAktivan",
            QStringLiteral("Ako se uključi prilikom unosa kroz nalog za knjiženje otvara se prozor za izbor otvorenih računa"));
    kvadrat("chkObjekti", QStringLiteral("Analitički konto objekata"), "Objekti");
    kvadrat("chkKonsolidovani", QStringLiteral("Konsolidovani (bilans)"), "Konsolidovani",
            QStringLiteral("Konto se koristi u konsolidovanom bilansu"));
    picDetalj->hide();

    // The text box and the list follow each other without a loop. Typing a code selects its entry
    // through setCurrentIndex, which does not emit activated; picking an entry writes its code
    // into the box, and the selection that follows ends there.
    connect(txtNoviKonto, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_noviKP && m_rsKp && !m_rsKp->eof())
            izaberiUListi(t);
    });
    connect(cboAccount, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && txtNoviKonto->isEnabled() && !txtNoviKonto->isReadOnly())
            txtNoviKonto->setText(cboAccount->itemData(i).toString());
    });
    // The parent chart's mode: a code the parent chart lacks keeps the focus.
    txtNoviKonto->installEventFilter(this);
}

// ---- opening and loading -------------------------------------------------------------------------

void frmKontniPlan::Prikaz(const QVariant& mvKlasa, ado::Recordset* rsKP0)
{
    // The target of the choice has to be remembered before this window takes the focus. If no
    // widget of the application has the focus, the modal window's focus widget is taken, or else
    // the active window's; it may still end up null, and predajIzbor then looks again.
    m_pozivalac = QApplication::focusWidget();
    if (!m_pozivalac) {
        QWidget* prozor = QApplication::activeModalWidget();
        if (!prozor)
            prozor = QApplication::activeWindow();
        m_pozivalac = prozor ? prozor->focusWidget() : nullptr;
    }
    // Both flags belong to one showing of the window. If m_predat kept its value from an earlier
    // showing, predajIzbor would return at once and nothing would be handed over.
    m_predat = false;
    m_odustao = false;
    m_klasa = mvKlasa.isValid() && !mvKlasa.isNull() ? mvKlasa.toString().trimmed() : QString();
    m_kuf = app::opcije().OpcijaKuf;
    // The caller keeps ownership of the rows it passes in. With null, ucitaj creates the window's
    // own recordset in m_vlastiti and points m_rsKp at it, so comparing the two pointers tells
    // whose rows are in use.
    m_rsKp = rsKP0;
    // A recordset standing before its first or after its last row has no current row for the
    // detail page to show, so it is moved to the first one.
    if (m_rsKp && m_rsKp->isOpen() && m_rsKp->recordCount() > 0 && (m_rsKp->bof() || m_rsKp->eof()))
        m_rsKp->moveFirst();
    // Compares the first 13 characters, which is the length of the constant, without regard to
    // case; anything that follows the name in the firm's title makes no difference.
    m_maticni = app::appState().NazivFirme.left(13).toUpper() == kMaticnaFirma;

    ado::Connection* con = db::runState().conBaza;
    // The year and the setting decide first whether the new chart applies, and a working
    // connection is needed as well. The flag is tested again below, so after this block it is true
    // only if the new chart is really in the database.
    m_noviKP = KP::godinaNovogKontnogPlana(app::appState().Godina, app::appState().NoviKontniPlan) && con;
    if (m_noviKP) {
        const QString fajl = KP::fajlNovogKontnogPlana(db::runState().PutBaze);
        if (!KP::postojiNoviKontniPlan(*con) && QFileInfo(fajl).isFile()) {
            // The answer 6 means yes. A no does not stop the opening: otvoriNoviKontniPlan is
            // called either way and is told through uvoz whether to import the prepared file. Only
            // an error ends Prikaz here, before the window is shown.
            const bool uvoz = MojModul::PrikaziPoruku(QStringLiteral("Import podloge NOVOG kontnog plana "),
                                                      MsgYesNo | MsgDefaultButton2) == 6;
            QString why;
            if (KP::otvoriNoviKontniPlan(*con, db::runState().PutBaze, uvoz, &why) == KP::NoviKp::Greska) {
                MojModul::PrijaviGresku(QStringLiteral("KP.Prikaz"), 0, why, true, true);
                return;
            }
            ModSQLBuild::TekstPrenosa().clear();
        }
        m_noviKP = KP::postojiNoviKontniPlan(*con);
    }
    if (!m_noviKP) {
        // The third page belongs to the new chart. Counting the tabs first makes a repeated call
        // harmless, as nothing is removed once two are left.
        while (tbsOpcije->count() > 2)
            tbsOpcije->removeTab(2);
    }
    // Columns 9 and 10 are Kontrol and Konsolidovani. They and their counterparts on the detail
    // page are shown together, only when the OpcijaKuf setting is on.
    for (int i : {9, 10})
        grdKP->column(i)->setVisible(m_kuf);
    for (const char* ime : {"txtKontrol", "lblKontrol", "chkKonsolidovani"})
        if (QWidget* w = picDetalj->findChild<QWidget*>(QLatin1String(ime)))
            w->setVisible(m_kuf);

    // Must come before the first page is shown and before UcitajNoviKP, because it creates the
    // connection and the table's model that those two use. On failure the window is not shown at
    // all.
    if (!ucitaj(false)) {
        MojModul::PrijaviGresku(QStringLiteral("KP.Prikaz"), 0,
                                m_con ? m_con->lastErrorText() : QStringLiteral("Nema veze sa bazom"), true, true);
        return;
    }
    QCoreApplication::processEvents();
    MojModulGrid::PostaviFontKontrole(grdKP, false);
    prikaziStranu(0);
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_rsKp);
        alat->setGrdTabela(grdKP);
    }
    if (m_noviKP)
        UcitajNoviKP();
    else
        cboAccount->hide();
    Text1->setFocus();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the window is closed. By then predajIzbor has filled IzabraniKonto and written
    // the code into the caller's control.
    exec();
}

// Opens a fresh connection and, where needed, the rows, then attaches the navigator, the table and
// the search clone. With sva true the query covers inactive accounts too. A recordset that is
// already open and has a source is kept and not queried again, so whoever wants new rows must
// close it first. Returns false when the connection or the query fails.
bool frmKontniPlan::ucitaj(bool sva)
{
    m_con = std::make_unique<ado::Connection>();
    if (!m_con->open(db::runState().KonekcijaBaze))
        return false;
    // Runs at most twice. If the turnover filter leaves no rows, the user is told, the box is
    // unticked and the recordset closed; the second pass queries without the filter and leaves the
    // loop even when the chart is empty.
    for (;;) {
        if (sva && m_rsKp == m_vlastiti.get() && m_vlastiti)
            m_vlastiti->close();
        if (!m_rsKp) {
            m_vlastiti = std::make_unique<ado::Recordset>();
            m_rsKp = m_vlastiti.get();
        }
        if (sva && m_rsKp != m_vlastiti.get()) {
            // A caller's rows give way to the window's own when all accounts are asked for.
            m_vlastiti = std::make_unique<ado::Recordset>();
            m_rsKp = m_vlastiti.get();
        }
        if (!m_rsKp->isOpen() || m_rsKp->source().isEmpty()) {
            // The views let go of the recordset before it is opened again, so that they do not
            // read rows while it is being refilled.
            grdKP->setModel(nullptr);
            Navigator->setRecordset(nullptr);
            const KP::Upit u = KP::upitKontnogPlana(m_klasa, sva, chkSamoSaPrometom->isChecked());
            if (!m_rsKp->open(u.sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic, u.params))
                return false;
        }
        if (m_maticni) {
            m_rsAcc = std::make_unique<ado::Recordset>();
            m_rsAcc->open(QStringLiteral("SELECT * FROM Accounts ORDER BY Account"), *m_con, ado::CursorType::Static,
                          ado::LockType::Optimistic);
        }
        postaviPrava();
        if (m_rsKp->recordCount() > 0 || !chkSamoSaPrometom->isChecked())
            break;
        MojModul::PrikaziPoruku(QStringLiteral("Nema prometa u glavnoj knjizi"), MsgInformation);
        chkSamoSaPrometom->setChecked(false);
        m_rsKp->close();
    }
    Navigator->setActive(true);
    Navigator->setRecordset(m_rsKp);
    Navigator->setKeyColumn(QStringLiteral("Konto"));
    m_model = std::make_unique<ado::RecordsetModel>(m_rsKp);
    // On the other pages the table stays without a model; prikaziStranu hands it over when the
    // first page comes up.
    if (grdKP->isVisible() || tbsOpcije->currentIndex() == 0)
        grdKP->setModel(m_model.get());
    napraviKlon();
    return true;
}

// The clone has its own position, so a search can run through it without moving the row shown to
// the user. It has to be remade whenever the rows are reopened, which is why ucitaj ends with this
// call.
void frmKontniPlan::napraviKlon()
{
    m_klon = m_rsKp && m_rsKp->isOpen() ? m_rsKp->clone() : nullptr;
}

// A superuser gets all three rights without a lookup. For others the numbers 2, 3 and 4 stand for
// adding, changing and deleting, and a missing user object gives no right at all. Note the order
// in setPermissions: delete, change, add.
void frmKontniPlan::postaviPrava()
{
    if (app::prava().PravoSuperuser) {
        m_pravoDodaj = m_pravoMenja = m_pravoBrise = true;
    } else {
        const security::Users* u = app::appState().cUsers;
        m_pravoDodaj = u && u->CheckRights(QStringLiteral("FinKontniPlan"), 2);
        m_pravoMenja = u && u->CheckRights(QStringLiteral("FinKontniPlan"), 3);
        m_pravoBrise = u && u->CheckRights(QStringLiteral("FinKontniPlan"), 4);
    }
    Navigator->setPermissions(m_pravoBrise, m_pravoMenja, m_pravoDodaj);
}

// Two signs of an unfinished edit are checked, because a row can be edited through the navigator's
// entry mode or directly in the grid. Reloading in that state would drop the user's input, so the
// filter box and the Sve button do nothing while this is true.
bool frmKontniPlan::uIzmeni() const
{
    return Navigator->formMode() == RecordNavigator::EntryMode
           || (m_rsKp && m_rsKp->isOpen() && m_rsKp->editMode() != ado::EditMode::None);
}

void frmKontniPlan::status(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

// ---- pages ---------------------------------------------------------------------------------------

void frmKontniPlan::prikaziStranu(int strana)
{
    // Changes to the new chart only raise the flag; the lists are rebuilt here, at the next page
    // switch. The flag is lowered after the reload, so a change signal coming from the reload
    // itself does not ask for another one.
    if (m_noviPromenjen) {
        UcitajNoviKP();
        m_noviPromenjen = false;
    }
    // Hidden widgets are disabled too, and pokazi undoes both. eventFilter tests both states
    // before it sends the focus from the search boxes to a grid.
    auto sakrij = [](QWidget* w) {
        w->setEnabled(false);
        w->hide();
    };
    auto pokazi = [](QWidget* w) {
        w->setEnabled(true);
        w->show();
    };
    switch (strana) {
    case 0:
        sakrij(picDetalj);
        sakrij(grdAccounts);
        grdKP->setModel(m_model.get());
        pokazi(grdKP);
        postaviKolonuNovogKonta();
        pokazi(picVrh);
        // The assignment inside the condition is intended: each switch to a table page puts a new
        // tool into the shared holder and ties it to the recordset and grid now visible. The
        // detail page has no grid and leaves the holder alone.
        if (auto& alat = MojModulGrid::cGrid(); (alat = GridAlat::napravi())) {
            alat->setRsGrid(m_rsKp);
            alat->setGrdTabela(grdKP);
        }
        break;
    case 1:
        sakrij(grdAccounts);
        pokazi(picDetalj);
        sakrij(grdKP);
        // While details are shown the table has no model, so it does not follow each change made
        // to the current row. Page 0 attaches the model again.
        grdKP->setModel(nullptr);
        postaviKolonuNovogKonta();
        sakrij(picVrh);
        break;
    case 2:
        sakrij(picDetalj);
        sakrij(grdKP);
        grdAccounts->setModel(m_modelAcc.get());
        pokazi(grdAccounts);
        grdAccounts->raise();
        pokazi(picVrh);
        if (auto& alat = MojModulGrid::cGrid(); (alat = GridAlat::napravi())) {
            alat->setRsGrid(m_rsAcc.get());
            alat->setGrdTabela(grdAccounts);
        }
        break;
    default:
        break;
    }
    // The method is also called directly, for example by preAkcije when a row is added. The tab
    // bar then has to catch up, and with its signals blocked it does not call this method a second
    // time.
    if (tbsOpcije->currentIndex() != strana) {
        QSignalBlocker b(tbsOpcije);
        tbsOpcije->setCurrentIndex(strana);
    }
}

// One column and one text box serve three purposes. With m_kuf the caption is Konto KUF dd over
// the field KontoNovi; with m_maticni both caption and field are Account; otherwise it is Novi
// Konto over KontoNovi. m_kuf wins when both are set. The text box is bound again because its
// field may have changed.
void frmKontniPlan::postaviKolonuNovogKonta()
{
    DataGridColumn* c = grdKP->column(kKolonaNovi);
    QString naslov = QStringLiteral("Novi Konto");
    QString polje = QStringLiteral("KontoNovi");
    if (m_kuf) {
        naslov = QStringLiteral("Konto KUF dd");
    } else if (m_maticni) {
        naslov = QStringLiteral("Account");
        polje = naslov;
    }
    c->setCaption(naslov);
    c->setDataField(polje);
    lblNoviKonto->setText(naslov);
    txtNoviKonto->setProperty("DataField", polje);
    if (Navigator->recordset())
        Navigator->bindControl(txtNoviKonto, polje);
}

// ---- the new chart and the parent chart ----------------------------------------------------------

void frmKontniPlan::UcitajNoviKP()
{
    // Opens the second chart on the first call; later calls find m_rsAcc open and only rebuild the
    // lists from it. It needs the connection made by ucitaj and returns without a word when there
    // is none.
    if (!m_con)
        return;
    if (!m_rsAcc || !m_rsAcc->isOpen()) {
        auto rs = std::make_unique<ado::Recordset>();
        rs->setUpdateResync(15);
        if (!rs->open(QStringLiteral("SELECT * FROM Kp11 ORDER BY Konto"), *m_con, ado::CursorType::Static,
                      ado::LockType::Optimistic))
            return;
        rs->setResyncCommand(QStringLiteral("SELECT * FROM Kp11  WHERE Konto = ? "));
        // The member takes the recordset after a successful open, so a failed attempt leaves the
        // old state untouched. The connections below belong to this recordset and vanish with it,
        // which is why they are made here and not on each call.
        m_rsAcc = std::move(rs);
        // Every change of the new chart renews its lists at the next page switch.
        connect(m_rsAcc.get(), &ado::Recordset::recordChangeComplete, this, [this] { m_noviPromenjen = true; });
        connect(m_rsAcc.get(), &ado::Recordset::rowsInserted, this, [this] { m_noviPromenjen = true; });
        connect(m_rsAcc.get(), &ado::Recordset::rowsRemoved, this, [this] { m_noviPromenjen = true; });
    }
    cboAccount->clear();
    const int k = m_rsAcc->fields().indexOf(QStringLiteral("Konto"));
    const int o = m_rsAcc->fields().indexOf(QStringLiteral("Opis"));
    for (qint64 i = 0; i < m_rsAcc->recordCount(); ++i) {
        const QString konto = MojModul::NzTekst(m_rsAcc->valueAt(i, k));
        // The entry shows the code, a blank and the name, and keeps the bare code as its data.
        // izaberiUListi relies on that blank to tell where the code ends.
        cboAccount->addItem(konto + QStringLiteral(" ") + MojModul::NzTekst(m_rsAcc->valueAt(i, o)), konto);
    }
    // Clearing the list lost the selection, so it is found again from the code in the text box.
    // The grid's drop-down is copied from this list and must therefore be filled after it.
    izaberiUListi(txtNoviKonto->text());
    ponudiNoveKontaUGridu();
    // Two models over the same recordset: one for the grid on the third page, the other for
    // tddAccounts.
    m_modelAcc = std::make_unique<ado::RecordsetModel>(m_rsAcc.get());
    m_modelDrop = std::make_unique<ado::RecordsetModel>(m_rsAcc.get());
    tddAccounts->setModel(m_modelDrop.get());
    if (grdAccounts->isVisible())
        grdAccounts->setModel(m_modelAcc.get());
}

// Does for the parent company's chart what UcitajNoviKP does for the new one, with the fields
// Account and AccountName. No change signals are connected and no model is made for the third
// page.
void frmKontniPlan::UcitajAccounts()
{
    if (!m_con)
        return;
    if (!m_rsAcc || !m_rsAcc->isOpen()) {
        auto rs = std::make_unique<ado::Recordset>();
        if (!rs->open(QStringLiteral("SELECT * FROM Accounts ORDER BY Account"), *m_con, ado::CursorType::Static,
                      ado::LockType::Optimistic))
            return;
        m_rsAcc = std::move(rs);
    }
    cboAccount->clear();
    const int k = m_rsAcc->fields().indexOf(QStringLiteral("Account"));
    const int o = m_rsAcc->fields().indexOf(QStringLiteral("AccountName"));
    for (qint64 i = 0; i < m_rsAcc->recordCount(); ++i) {
        const QString konto = MojModul::NzTekst(m_rsAcc->valueAt(i, k));
        cboAccount->addItem(konto + QStringLiteral(" ") + MojModul::NzTekst(m_rsAcc->valueAt(i, o)), konto);
    }
    izaberiUListi(txtNoviKonto->text());
    ponudiNoveKontaUGridu();
    m_modelDrop = std::make_unique<ado::RecordsetModel>(m_rsAcc.get());
    tddAccounts->setModel(m_modelDrop.get());
}

// The grid's new-account column drops down the same list as the detail
// page: the code is stored, the list shows it with its name.
void frmKontniPlan::ponudiNoveKontaUGridu()
{
    QList<DataGridColumn::ValueItem> stavke;
    stavke.reserve(cboAccount->count());
    for (int i = 0; i < cboAccount->count(); ++i)
        stavke.append({cboAccount->itemData(i), cboAccount->itemText(i)});
    grdKP->column(kKolonaNovi)->setValueItems(stavke);
}

// Selects the first entry whose code equals the text, trailing blanks aside. An empty or unknown
// code gives index -1, which leaves the list with no selection instead of a stale one.
void frmKontniPlan::izaberiUListi(const QString& tekst)
{
    const QString t = rtrim(tekst);
    int izbor = -1;
    if (!t.isEmpty()) {
        // The code followed by a blank: 4351 does not pick 43510.
        const QString pocetak = t + QStringLiteral(" ");
        for (int i = 0; i < cboAccount->count() && izbor < 0; ++i)
            if (cboAccount->itemText(i).startsWith(pocetak))
                izbor = i;
    }
    cboAccount->setCurrentIndex(izbor);
}

// Returns true when the value may stay in the column. Without the new chart everything passes;
// with it, an empty value and a code already in the new chart pass. For an unknown 43517 the group
// 435 must exist there, or the value is refused without a question. If the group exists the user
// may have the account copied from the current row, and the value is accepted only if that copy
// succeeds.
bool frmKontniPlan::proveriNoviKonto(const QVariant& novo)
{
    if (!m_noviKP)
        return true;
    const QString v = rtrim(novo.toString());
    if (v.isEmpty() || KP::PostojiUNovomKP(m_rsAcc.get(), v))
        return true;
    if (!KP::PostojiUNovomKP(m_rsAcc.get(), v.left(3)))
        return false;
    bool prihvacen = false;
    if (MojModul::PrikaziPoruku(QStringLiteral("Konto koji ste uneli ne postoji u novom kontnom planu, da prepišem "
                                               "ovaj unos u novi KP"),
                                MsgYesNo, QStringLiteral("Novi Konto"))
        == 6) {
        prihvacen = KP::prepisiUNoviKP(*m_rsAcc, v, *m_rsKp);
        if (prihvacen)
            m_noviPromenjen = true;
        else
            MojModul::PrikaziPoruku(QStringLiteral("Konto ") + v + QStringLiteral(" nije upisan u novi kontni plan: ")
                                        + m_rsAcc->lastError().description,
                                    MsgCritical);
    }
    // The message box took the focus away, so it is given back to the table, where the cell was
    // being edited.
    grdKP->setFocus();
    return prihvacen;
}

// Changes the structure of the chart's table after a warning; the answer 7 means no. The window's
// own rows are closed first and the work is done over a separate connection, closed again before
// ucitaj queries the changed table. The last call loads inactive accounts as well.
void frmKontniPlan::ModiStruKP()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Promena strukture kontnog plana zbog preknjizavanja na novi kontni plan. "
                                               "Ako radite u mreži zamolite kolege da izađu iz finansijskog. Da li ste "
                                               "spremni?"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Izmena strukture kontnog plana"))
        == 7)
        return;
    if (m_rsKp == m_vlastiti.get() && m_vlastiti && m_vlastiti->isOpen()) {
        Navigator->setRecordset(nullptr);
        grdKP->setModel(nullptr);
        m_vlastiti->close();
    }
    ado::Connection con;
    QString why;
    if (!con.open(db::runState().KonekcijaBaze) || !KP::ModiStruKP(con, &why)) {
        // When the connection itself fails, the second half of the condition does not run and why
        // stays empty, so the text comes from the connection.
        MojModul::PrijaviGresku(QStringLiteral("KontniPlan.ModiStruKP"), 0, why.isEmpty() ? con.lastErrorText() : why,
                                true, true);
        return;
    }
    con.close();
    m_klon.reset();
    ucitaj(true);
}

// ---- searching -----------------------------------------------------------------------------------

void frmKontniPlan::trazi(bool poNazivu)
{
    // Runs at every change of either search box. An emptied box does nothing and leaves the
    // current row where it is.
    const QString tekst = poNazivu ? Text2->text() : Text1->text();
    if (tekst.isEmpty())
        return;
    auto greska = [this] {
        // Clearing the name box would emit textChanged and start another search from inside this
        // one, hence the blocker.
        QSignalBlocker b(Text2);
        Text2->clear();
        if (m_rsKp && m_rsKp->recordCount() > 0)
            m_rsKp->moveFirst();
    };
    // A quote would end the criterion's text: the search gives up as a
    // broken criterion does.
    if (tekst.contains(u'\'')) {
        greska();
        return;
    }
    // The visible page decides what is searched: the clone of the main chart or the second chart.
    // In the parent company's mode the second chart has other column names, so the criterion's
    // column changes with it.
    const bool naGlavnoj = grdKP->isVisible() || tbsOpcije->currentIndex() == 0;
    ado::Recordset* rs = nullptr;
    QString kolona = poNazivu ? QStringLiteral("Opis") : QStringLiteral("Konto");
    if (naGlavnoj) {
        rs = m_klon.get();
    } else if (m_rsAcc && m_rsAcc->isOpen() && (!poNazivu || grdAccounts->isVisible())) {
        rs = m_rsAcc.get();
        if (m_maticni)
            kolona = poNazivu ? QStringLiteral("AccountName") : QStringLiteral("Account");
    }
    if (!rs || rs->recordCount() <= 0)
        return;
    // The narrow criterion is tried first and the wider one after it. For the code "43" that is
    // Konto = '43', then Konto Like '43*', which can stop at 430. For a name it is the beginning
    // of the text first, then the text anywhere inside.
    const QString prvi = poNazivu ? QStringLiteral("%1 Like '%2*'") : QStringLiteral("%1 = '%2'");
    const QString drugi = poNazivu ? QStringLiteral("%1 Like '*%2*'") : QStringLiteral("%1 Like '%2*'");
    if (rs->bof() || rs->eof())
        rs->moveFirst();
    bool nadjen = rs->find(prvi.arg(kolona, tekst)) && !rs->eof();
    if (!nadjen) {
        // The first attempt began at the clone's present row and may have run off the end, so the
        // wider one starts from the top.
        rs->moveFirst();
        nadjen = rs->find(drugi.arg(kolona, tekst)) && !rs->eof();
    }
    if (!nadjen) {
        cmdDalje->setEnabled(false);
        return;
    }
    cmdDalje->setEnabled(true);
    // The clone shares its bookmarks with the recordset it came from, so the hit is carried over
    // by bookmark. Until then the user's row has not moved, and a search without a hit leaves it
    // in place.
    if (rs == m_klon.get())
        m_rsKp->setBookmark(m_klon->bookmark());
}

// Goes on from the last hit. A text in the name box takes precedence over one in the code box, and
// the wide criterion is used from the start. On the table page the starting point is the clone's
// row, not the row the user may have moved to since.
void frmKontniPlan::traziDalje()
{
    const bool poNazivu = !Text2->text().isEmpty();
    const QString tekst = poNazivu ? Text2->text() : Text1->text();
    const bool naGlavnoj = grdKP->isVisible() || tbsOpcije->currentIndex() == 0;
    ado::Recordset* rs = naGlavnoj ? m_klon.get() : m_rsAcc.get();
    if (!rs || !rs->isOpen() || tekst.contains(u'\'') || rs->eof()) {
        cmdDalje->setEnabled(false);
        return;
    }
    QString kolona = poNazivu ? QStringLiteral("Opis") : QStringLiteral("Konto");
    if (!naGlavnoj && m_maticni)
        kolona = poNazivu ? QStringLiteral("AccountName") : QStringLiteral("Account");
    const QString uslov = poNazivu ? QStringLiteral("%1 Like '*%2*'").arg(kolona, tekst)
                                   : QStringLiteral("%1 Like '%2*'").arg(kolona, tekst);
    // The 1 skips the row the search stands on; without it the same hit would be found again. From
    // 430 with "43" typed, the next stop is the following code that starts with 43. When nothing
    // follows, the button is disabled.
    if (!rs->find(uslov, 1) || rs->eof()) {
        cmdDalje->setEnabled(false);
        return;
    }
    if (naGlavnoj)
        m_rsKp->setBookmark(m_klon->bookmark());
}

// Opens the visible grid for direct editing. Each permission comes from the rights read in
// postaviPrava, so for a user with no rights the grid stays read-only and just receives the focus.
void frmKontniPlan::tabela()
{
    DataGrid* g = grdKP->isVisible() ? grdKP : grdAccounts->isVisible() ? grdAccounts : nullptr;
    if (!g)
        return;
    g->setAllowAddNew(m_pravoDodaj);
    g->setAllowDelete(m_pravoBrise);
    g->setAllowUpdate(m_pravoMenja);
    g->setFocus();
}

// ---- keys ----------------------------------------------------------------------------------------

void frmKontniPlan::keyPressEvent(QKeyEvent* e)
{
    // Esc has two meanings. During entry it cancels the entry and the window stays; the focus goes
    // to the navigator first, so the field being typed in lets go of it before the cancel.
    // Otherwise it closes the window and sets m_odustao, from which predajIzbor learns that the
    // user gave up.
    const bool unos = Navigator->formMode() == RecordNavigator::EntryMode;
    switch (e->key()) {
    case Qt::Key_Escape:
        if (unos) {
            Navigator->setFocus();
            Navigator->doAction(RecordNavigator::Cancel);
        } else {
            m_odustao = true;
            close();
        }
        return;
    case Qt::Key_PageDown:
        if (unos) {
            Navigator->setFocus();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter works like Tab. Returning here keeps the key from QDialog, whose own handling
        // would press a default button.
        focusNextChild();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

// Watches three places: the right button over picVrh, the keys in the two search boxes and the
// loss of focus in txtNoviKonto. Only a handled Down or Page Down is swallowed; other events go on
// to their widget.
bool frmKontniPlan::eventFilter(QObject* o, QEvent* e)
{
    if (o == picVrh && e->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && cmdExport[0]->isHidden()) {
            cmdExport[0]->show();
            cmdExport[1]->show();
        }
    } else if ((o == Text1 || o == Text2) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
            if (grdKP->isEnabled() && grdKP->isVisible()) {
                grdKP->setFocus();
                return true;
            }
            if (o == Text1 && grdAccounts->isEnabled() && grdAccounts->isVisible()) {
                grdAccounts->setFocus();
                return true;
            }
        } else if (o == Text1 && k->text() == QLatin1String("+")) {
            // The "+" goes into the box first; then the new row starts (which
            // leaves the search boxes for the details page).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Navigator->setFocus();
                    Navigator->doAction(RecordNavigator::AddNew);
                },
                Qt::QueuedConnection);
        }
    } else if (o == txtNoviKonto && e->type() == QEvent::FocusOut && m_maticni && m_rsAcc && m_rsAcc->isOpen()) {
        const QString t = rtrim(txtNoviKonto->text());
        if (!t.isEmpty() && !t.contains(u'\'')) {
            // The lookup runs on a clone, so checking a code does not move the current row of the
            // parent company's chart. An empty text, or one with a quote that would break the
            // criterion, is not looked up.
            auto klon = m_rsAcc->clone();
            if (!klon->find(QStringLiteral("Account = '%1'").arg(t)) || klon->eof())
                txtNoviKonto->setFocus();
        }
        izaberiUListi(t);
    }
    return QDialog::eventFilter(o, e);
}

// ---- navigator -----------------------------------------------------------------------------------

bool frmKontniPlan::odbijKnjizeno(const QString& konto)
{
    // True means the action must be refused, and the user has then already been told why. It
    // guards deleting an account and changing its code, both in the grid and through the
    // navigator. An empty code, or a window without a connection, is not refused.
    if (!m_con || konto.isEmpty() || !KP::imaKnjizenja(*m_con, konto))
        return false;
    MojModul::PrikaziPoruku(KP::porukaKnjizenja(), MsgCritical);
    return true;
}

// Runs before the navigator carries out an action and can stop it with cancelAction. Adding and
// editing bring up the detail page, since the fields are filled in there.
void frmKontniPlan::preAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew:
    case RecordNavigator::Edit:
        prikaziStranu(1);
        // The values must be saved now, while the row to be copied is still the current one;
        // posleAkcije writes them after the new row has taken its place. Names are kept next to
        // values because skipped fields make positions differ. With no current row both lists stay
        // empty.
        if (akcija == RecordNavigator::AddNew && chkKopi->isChecked()) {
            m_zapamceni.clear();
            m_zapamcenaPolja.clear();
            if (!m_rsKp->bof() && !m_rsKp->eof())
                for (int i = 0; i < m_rsKp->fieldCount(); ++i) {
                    // Raw bytes are not copied into the new row.
                    if (m_rsKp->field(i).type() == 128)
                        continue;
                    m_zapamcenaPolja << m_rsKp->field(i).name();
                    m_zapamceni << m_rsKp->value(i);
                }
        }
        break;
    case RecordNavigator::Save: {
        const QString konto = MojModul::NzTekst(m_rsKp->value(QStringLiteral("Konto"))).trimmed();
        if (konto.isEmpty()) {
            status(QStringLiteral("Konto se mora uneti"));
            Navigator->cancelAction();
            return;
        }
        // In this mode accounts starting with 6 or 7 need both a control group and a KUF account.
        // For 6120 with an empty Kontrol the save stops with the first message; with Kontrol
        // filled and KontoNovi empty it stops with the second.
        if (m_kuf && (konto.startsWith(u'6') || konto.startsWith(u'7'))) {
            QString poruka;
            if (prazno(m_rsKp->value(QStringLiteral("Kontrol"))))
                poruka = QStringLiteral("Stop nijeste unijeli kontrolišku grupu za KUF");
            else if (prazno(m_rsKp->value(QStringLiteral("KontoNovi"))))
                poruka = QStringLiteral("Stop nijeste unijeli Konto za KUF DD");
            if (!poruka.isEmpty()) {
                MojModul::PrikaziPoruku(poruka, MsgInformation);
                Navigator->cancelAction();
                return;
            }
        }
        // A posted account keeps its code: the ledger lines name it.
        if (m_rsKp->editMode() != ado::EditMode::Add) {
            // Compares the code as read from the database with the one being saved. If 4350 with
            // postings was changed to 4351, the save is cancelled, 4350 is put back into the row
            // and the controls are refreshed, while the other edits remain.
            const QString stari = MojModul::NzTekst(m_rsKp->field(QStringLiteral("Konto")).originalValue());
            if (stari != konto && odbijKnjizeno(stari)) {
                Navigator->cancelAction();
                m_rsKp->setValue(QStringLiteral("Konto"), stari);
                Navigator->showCurrentRow();
            }
        }
        break;
    }
    case RecordNavigator::Delete:
        if (!m_rsKp->bof() && !m_rsKp->eof() && odbijKnjizeno(MojModul::NzTekst(m_rsKp->value(QStringLiteral("Konto")))))
            Navigator->cancelAction();
        break;
    default:
        break;
    }
}

// Finishes what the navigator has just done. A new row gets its starting values here, after it
// exists; printing starts the report.
void frmKontniPlan::posleAkcije(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        if (chkKopi->isChecked()) {
            for (int i = 0; i < m_zapamceni.size(); ++i)
                m_rsKp->setValue(m_zapamcenaPolja[i], m_zapamceni[i]);
        } else {
            // Without copying, these flags start at 0 and not at null. Each is checked first,
            // because the rows may come from a caller whose query lacks the field.
            for (const char* p : {"Analitika", "Kupci", "Dobavljaci", "Objekti", "IosAktivan"})
                if (m_rsKp->fields().contains(QLatin1String(p)))
                    m_rsKp->setValue(QLatin1String(p), 0);
        }
        // Set after the copied values on purpose of order: a copy of an inactive account still
        // starts as active.
        m_rsKp->setValue(QStringLiteral("Aktivan"), 1);
        if (m_maticni && m_rsKp->fields().contains(QStringLiteral("Account")))
            m_rsKp->setValue(QStringLiteral("Account"), QStringLiteral("00000"));
        Navigator->showCurrentRow();
    } else if (akcija == RecordNavigator::Print) {
        stampa();
    } else if (akcija == RecordNavigator::Delete) {
        // The search clone is renewed, so that later searches work on the rows as they stand after
        // the deletion.
        napraviKlon();
    }
    // Copying is chosen before a new row is started, so the box is locked until the navigator is
    // browsing again.
    chkKopi->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
}

// The report gets a clone, and so moves its own position and not this window's. The clone is
// shared with the handler of the report window's destroyed signal, which keeps it alive until that
// window is gone, even though this method returns earlier.
void frmKontniPlan::stampa()
{
    std::shared_ptr<ado::Recordset> kopija(m_rsKp->clone().release());
    hide();
    auto* w = new reports::frmIzvestaji;
    QObject::connect(w, &QObject::destroyed, [kopija] {});
    w->Prikaz(kNaslov, kopija.get(), QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    w->otpusti();
    show();
}

// ---- export and import ---------------------------------------------------------------------------

void frmKontniPlan::export_()
{
    // The grid on screen decides which chart is exported: the new one when the third page is
    // showing, otherwise the main one.
    const bool novi = grdAccounts->isVisible() && m_rsAcc;
    const QString putanja = novi ? db::runState().PutBaze + QStringLiteral("/KP11.xml")
                                 : db::programFolder() + QStringLiteral("/kontniplan.xml");
    // The program's folder is the per-user one unless the workstation names another.
    const QString prikaz = novi ? putanja : db::programFolder() + QStringLiteral("/KontniPlan.xml");
    const int odgovor = MojModul::PrikaziPoruku(
        (novi ? QStringLiteral("Snimanje NOVOG kontnog plana u fajl ") : QStringLiteral("Snimanje kontnog plana u fajl "))
            + prikaz,
        MsgYesNoCancel, QStringLiteral("Export Kontnog Plana"), QStringLiteral("Snimi XML;Excel"));
    ado::Recordset* rs = novi ? m_rsAcc.get() : m_rsKp;
    // The two captions passed to the message take the places of yes and no: 6 writes XML and 7
    // goes to Excel. Any other answer leaves the files untouched.
    if (odgovor == 6) {
        // Any older file of the name, in whatever case, gives way to this one.
        const QString stari = novi ? KP::fajlNovogKontnogPlana(db::runState().PutBaze)
                                   : KP::fajlKontnogPlana(db::programFolder());
        if (QFileInfo::exists(stari))
            QFile::remove(stari);
        QDir().mkpath(QFileInfo(putanja).absolutePath());
        QString why;
        if (KP::snimiXml(*rs, putanja, &why))
            MojModul::PrikaziPoruku(QStringLiteral("Kontnog plana snimljen u fajl ") + prikaz, MsgInformation);
        else
            MojModul::PrikaziPoruku(why, MsgCritical);
    } else if (odgovor == 7) {
        const QString xls = db::programFolder() + (novi ? QStringLiteral("/Kp11.xls") : QStringLiteral("/kontniplan.xls"));
        if (QFileInfo::exists(xls))
            QFile::remove(xls);
        // Showing the page first gives the exported grid its model back, since page 1 takes it off
        // the main table. The tool is then tied to the same recordset and grid as the export.
        prikaziStranu(novi ? 2 : 0);
        auto& alat = MojModulGrid::cGrid();
        alat = GridAlat::napravi();
        if (alat) {
            alat->setRsGrid(rs);
            alat->setGrdTabela(novi ? grdAccounts : grdKP);
            alat->ExportUExcel(app::appState().NazivFirme + QStringLiteral(", Kontni Plan"));
        }
    }
}

// Replaces or extends a chart from its prepared file. The order matters: questions first, then the
// views and the second chart are detached, then the import runs, and after it the rows are
// reopened and the matching page is shown. A missing file or any answer but 6 ends it with nothing
// changed.
void frmKontniPlan::import_()
{
    const bool novi = grdAccounts->isVisible() && m_noviKP;
    const QString fajl = novi ? KP::fajlNovogKontnogPlana(db::runState().PutBaze)
                              : KP::fajlKontnogPlana(db::programFolder());
    if (!QFileInfo(fajl).isFile()) {
        MojModul::PrikaziPoruku(novi ? QStringLiteral("Ne postoji pripremljen fajl za import NOVOG kontnog plana")
                                     : QStringLiteral("Ne postoji pripremljen fajl za import kontnog plana"),
                                MsgInformation);
        return;
    }
    const QString pitanje =
        novi ? QStringLiteral("Import podloge NOVOG kontnog plana ")
             : QStringLiteral("Import kontnog plana radite samo ako str 100% sigurni da ste prethodno napravili export "
                              "baš onog kontnog plana koji vam treba");
    if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgDefaultButton2) != 6)
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // Deleting beforehand is offered for the main chart alone, and it is a second question,
    // separate from the one about the import.
    bool obrisi = false;
    if (!novi)
        obrisi = MojModul::PrikaziPoruku(QStringLiteral("Brisanje svih konta u aktivnom knjigovodstvu (brišu se samo "
                                                        "konta koja nisu imala promet) pre prijema - importa novog "
                                                        "kontnog plana?"),
                                         MsgYesNo)
                 == 6;
    Navigator->setRecordset(nullptr);
    grdKP->setModel(nullptr);
    if (novi) {
        grdAccounts->setModel(nullptr);
        tddAccounts->setModel(nullptr);
        if (m_rsAcc)
            m_rsAcc->close();
    }
    // The transfer writes its report into this shared text. It is emptied first, so that an
    // earlier transfer's lines are not shown as belonging to this one, and emptied again once
    // shown.
    ModSQLBuild::TekstPrenosa().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool ok = novi ? KP::uveziNoviKontniPlan(*con, fajl, &why) : KP::uveziKontniPlan(*con, fajl, obrisi, &why);
    QApplication::restoreOverrideCursor();
    QString izvestaj = ModSQLBuild::TekstPrenosa().trimmed();
    // On failure the reason comes first and the transfer's own report follows on a new line, if
    // there is one.
    if (!ok)
        izvestaj = why + (izvestaj.isEmpty() ? QString() : QStringLiteral("\n") + izvestaj);
    if (!izvestaj.isEmpty())
        MojModul::PrikaziPoruku(izvestaj, ok ? MsgInformation : MsgCritical);
    ModSQLBuild::TekstPrenosa().clear();
    // The copy's progress is over, whatever its outcome.
    if (db::ProgressDisplay* traka = db::progressDisplay())
        traka->setProgressVisible(false);
    // ucitaj keeps an open recordset, so it has to be closed for the imported rows to appear. This
    // closes a caller's recordset too; the window then goes on with one of its own, and the caller
    // must expect to find its rows closed.
    if (m_rsKp)
        m_rsKp->close();
    if (m_rsKp != m_vlastiti.get()) {
        m_vlastiti = std::make_unique<ado::Recordset>();
        m_rsKp = m_vlastiti.get();
    }
    ucitaj(false);
    if (novi) {
        UcitajNoviKP();
        prikaziStranu(2);
    } else {
        prikaziStranu(0);
    }
}

// ---- closing: the picker's return ----------------------------------------------------------------

void frmKontniPlan::predajIzbor()
{
    // One closing can come through both closeEvent and done. The first pass hands the code over
    // and the second returns here, so the caller's control is written once.
    if (m_predat)
        return;
    m_predat = true;
    m_klon.reset();
    status(QString());
    IzabraniKonto.clear();
    // Hidden before the target is looked up, so that the search for an active window further down
    // does not find this one.
    hide();
    if (m_rsKp && m_rsKp->isOpen() && !m_rsKp->bof() && !m_rsKp->eof())
        IzabraniKonto = MojModul::NzTekst(m_rsKp->value(QStringLiteral("Konto")));
    if (m_odustao && Text1 && Text1->text().trimmed().isEmpty()) {
        // Esc with nothing searched for is no choice: the caller's cell
        // keeps what it held (not the chart's first account).
        IzabraniKonto.clear();
        MojModulGrid::cGrid().reset();
        return;
    }
    // The control remembered in Prikaz comes first; the active window's focus widget is the
    // fallback. With no current row IzabraniKonto is empty, and that empty code is what the target
    // receives.
    QWidget* cilj = m_pozivalac;
    if (!cilj) {
        if (QWidget* aktivni = QApplication::activeWindow())
            cilj = aktivni->focusWidget();
    }
    predajKonto(cilj, IzabraniKonto);
    MojModulGrid::cGrid().reset();
}

void frmKontniPlan::closeEvent(QCloseEvent* e)
{
    predajIzbor();
    QDialog::closeEvent(e);
}

// Accepting or rejecting the dialog ends here without needing a close event, so the choice is
// handed over on this path as well.
void frmKontniPlan::done(int r)
{
    predajIzbor();
    QDialog::done(r);
}

// Writes the code only into controls marked to take one. A line edit needs the Tag Konto and must
// not be read-only. A grid needs the Tag Grid/Partner and its current column must be captioned
// Konto, so a window opened from another column leaves the row alone. Anything else is passed over
// in silence.
void frmKontniPlan::predajKonto(QWidget* kontrola, const QString& konto)
{
    if (!kontrola)
        return;
    if (kontrola->property("Tag").toString() == QLatin1String("Konto")) {
        if (auto* e = qobject_cast<QLineEdit*>(kontrola)) {
            if (!e->isReadOnly())
                e->setText(konto);
        }
        return;
    }
    DataGrid* g = DataGrid::fromWidget(kontrola);
    if (g && g->property("Tag").toString() == QLatin1String("Grid/Partner")) {
        DataGridColumn* c = g->column(g->currentColumn());
        if (c && c->caption() == QLatin1String("Konto"))
            if (DataGridColumn* k = g->column(QStringLiteral("Konto")))
                k->setValue(konto);
    }
}

} // namespace vrk::ledger
