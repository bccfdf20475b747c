/*
 * Enters packaging documents in three tabs built around one header recordset, m_rs0. The navigator
 * moves and edits m_rs0, and a move runs rs0_MoveComplete, which opens the lines of the current
 * document into m_rs1 and ends in osveziStavke, where it is decided what may be edited. Saving a
 * new header spans two navigator signals: pre opens a transaction and takes the number under a
 * lock, and posle commits after the insert. OtvoriDB has to succeed before the window is of use,
 * and zatvoriPodatke takes the models off the grids before it closes the recordsets beneath them.
 */
#include "goods/packaging/frmAmbal.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/Konfiguracija.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/packaging/AmbalazaEvidencija.h"
#include "goods/packaging/AmbalazaTabele.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace am = ambalaza;

namespace {

// Twips of the window's layout as pixels of a 96-dpi screen.
int px(int twips)
{
    // A twip is 1/1440 inch, so 1440 / 96 gives 15 twips to a pixel; the division drops the
    // remainder, and px(60) is 4.
    return twips / 15;
}

} // namespace

// Builds the widgets and connects them but opens no data; that is left to OtvoriDB. When no
// connection is passed the window takes the one of the running program, which may be null and is
// tested there.
frmAmbal::frmAmbal(QWidget* parent, ado::Connection* con)
    : QWidget(parent), m_con(con ? con : db::runState().conBaza), m_rs0(std::make_unique<ado::Recordset>()),
      m_rs1(std::make_unique<ado::Recordset>()), m_sifarnik(std::make_unique<ado::Recordset>()),
      m_izvestaj(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmAmbal"));
    setWindowTitle(QStringLiteral("Evidencija Ambalaže"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* glavni = new QVBoxLayout(this);
    Navigator = new RecordNavigator(this);
    glavni->addWidget(Navigator);
    glavni->addSpacing(px(60));
    tbsOpcije = new QTabWidget(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    glavni->addWidget(tbsOpcije, 1);

    auto* tabela = new QWidget;
    tabela->setObjectName(QStringLiteral("picOkvir_0"));
    grid = new DataGrid(tabela);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    (new QVBoxLayout(tabela))->addWidget(grid);
    auto* detalji = new QWidget;
    detalji->setObjectName(QStringLiteral("picOkvir_1"));
    auto* izvestaji = new QWidget;
    izvestaji->setObjectName(QStringLiteral("picOkvir_2"));
    tbsOpcije->addTab(tabela, QStringLiteral("&1. Tabela"));
    tbsOpcije->addTab(detalji, QStringLiteral("&2. Detalji"));
    tbsOpcije->addTab(izvestaji, QStringLiteral("&3. Izveštaji"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz stavki"));
    tbsOpcije->setTabToolTip(2, QStringLiteral("Pregled kartica i stanja ambalaže"));
    napraviZaglavlje(detalji);
    napraviIzvestaje(izvestaji);
    // Chosen before currentChanged is connected, so building the window does not run
    // tbsOpcije_Click.
    tbsOpcije->setCurrentIndex(1);
    connect(tbsOpcije, &QTabWidget::currentChanged, this, &frmAmbal::tbsOpcije_Click);

    connect(Navigator, &RecordNavigator::beforeAction, this, &frmAmbal::pre);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmAmbal::posle);
    connect(Navigator, &RecordNavigator::actionError, this, [this](const QString& kod, const QString& opis) {
        // A number taken for the refused header goes back.
        m_upisNovog.reset();
        vrk::showMessage(opis + QStringLiteral(" ") + kod, MsgOkOnly);
        osveziStavke();
    });
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    MojModul::EnterKaoTab(this);
}

frmAmbal::~frmAmbal()
{
    // The window's own handlers are gone by now: closing the data must not reach them.
    m_rs0->disconnect(this);
    m_rs1->disconnect(this);
    Navigator->disconnect(this);
    grdStavke->disconnect(this);
    zatvoriPodatke();
}

void frmAmbal::napraviZaglavlje(QWidget* panel)
{
    auto* l = new QVBoxLayout(panel);
    auto* okvir = new QGroupBox(panel);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(okvir);
    // The position in this table is the index of the field in txtZagl, and other methods rely on
    // it: 0 is the document mark, 1 the partner, 7 the document type. Reordering the pairs means
    // changing those indexes too.
    const char* const polja[][2] = {{"Broj Dokumenta:", "Dokument"}, {"Partner:", "Partner"},
                                    {"Datum:", "Datum"},             {"Objekat:", "Objekat"},
                                    {"Po otpremnici/fakturi:", "BrFakture"}, {"Datum:", "DatumFakture"},
                                    {"Napomena:", "Opis"},           {"Vrsta dokumenta:", "Promena"}};
    for (int i = 0; i < 8; ++i) {
        txtZagl[i] = new QLineEdit(okvir);
        txtZagl[i]->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        txtZagl[i]->setProperty("DataField", QLatin1String(polja[i][1]));
        txtZagl[i]->installEventFilter(this);
        auto* natpis = new QLabel(QString::fromUtf8(polja[i][0]), okvir);
        natpis->setBuddy(txtZagl[i]);
        g->addWidget(natpis, i / 2, (i % 2) * 3);
        g->addWidget(txtZagl[i], i / 2, (i % 2) * 3 + 1);
    }
    txtZagl[3]->setMaxLength(10);
    txtZagl[7]->setToolTip(QStringLiteral("Unesite vrstu dokumenta (ZA ULAZ 121 - ZA IZLAZ 221)"));
    lblPartner = new QLabel(okvir);
    lblPartner->setObjectName(QStringLiteral("lblPartner_0"));
    g->addWidget(lblPartner, 0, 5);
    l->addWidget(okvir);
    grdStavke = new DataGrid(panel);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    l->addWidget(grdStavke, 1);
    napraviStavke();
}

void frmAmbal::closeEvent(QCloseEvent* event)
{
    zatvoriPodatke();
    event->accept();
}

// Returns the window to the state before OtvoriDB. It runs on close, in the destructor and early
// in OtvoriDB, so it must bear being called when little or nothing is open. The models are built
// on plain pointers to the recordsets, hence the order: the grids let go of the models, the models
// are destroyed, and then the recordsets close.
void frmAmbal::zatvoriPodatke()
{
    // Goes first: an unfinished save of a new header is given up together with the number it took.
    m_upisNovog.reset();
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
    grdAmbal->setModel(nullptr);
    DropAmbalaza->setModel(nullptr);
    m_model0.reset();
    m_model1.reset();
    m_modelSifarnika.reset();
    m_modelIzvestaja.reset();
    if (m_rs1->isOpen()) {
        if (m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
    Navigator->setRecordset(nullptr);
    if (m_rs0->isOpen()) {
        if (naRedu() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0->close();
    }
    m_sifarnik->close();
    m_izvestaj->close();
    m_tekuci = 0;
}

// An empty list, or a position past either end, has no row whose fields could be read.
bool frmAmbal::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

// A window whose data did not open is deleted here by hand; one that is shown goes by
// WA_DeleteOnClose when the user closes it.
bool frmAmbal::Prikaz()
{
    auto* f = new frmAmbal;
    MojModul::PostaviFontForme(f);
    if (!f->OtvoriDB()) {
        delete f;
        return false;
    }
    app::prikaziFormu(f);
    return true;
}

void frmAmbal::registruj()
{
    app::registrujFormu(QStringLiteral("frmAmbal"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        frmAmbal::Prikaz();
        return app::Ishod::ok();
    });
}

// Tells the user the cause in each false case: no connection, tables that could not be made, or
// recordsets that did not open. It may be called again on an open window, because the old data is
// closed first.
bool frmAmbal::OtvoriDB()
{
    if (!m_con || !m_con->ensureOpen()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme za ambalazu"),
                                MsgCritical);
        return false;
    }
    zatvoriPodatke();
    if (!am::PostojeTabele(*m_con)) {
        QString why;
        const bool ok = am::KreirajTabele(*m_con, why);
        m_con->clearErrors();
        if (!ok) {
            MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos ambalaze nisu pravilno kreirane, molimo vas "
                                                   "izadjite iz maske za unos i ponovo udjite."),
                                    MsgCritical);
            return false;
        }
        MojModul::PrikaziPoruku(QStringLiteral("Odgovarajuce tabele za unos ambalaze kreirane, molimo vas izadjite "
                                               "iz maske za unos i ponovo udjite."),
                                MsgInformation);
    }
    QString why;
    if (!am::OtvoriSifarnik(*m_con, *m_sifarnik, why) || !am::OtvoriZaglavlja(*m_con, *m_rs0, why)) {
        MojModul::PrijaviGresku(QStringLiteral("Ambalaza.OtvoriDB"), 0,
                                QStringLiteral("Greska u pristupu podacima kod otvaranja ambalaze, ") + why, true, true,
                                m_con);
        return false;
    }
    m_modelSifarnika = std::make_unique<ado::RecordsetModel>(m_sifarnik.get());
    DropAmbalaza->setModel(m_modelSifarnika.get());
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    rs0_MoveComplete();
    return true;
}

// Lets go of the lines of the row left behind before it looks at the new one: grid first, then
// model, then recordset. With no row, or with a header being added, it returns with m_tekuci at 0
// and no lines. Each way out calls osveziStavke, so the editing rights match what was loaded.
void frmAmbal::rs0_MoveComplete()
{
    grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen())
        m_rs1->close();
    m_tekuci = 0;
    if (!naRedu()) {
        lblPartner->clear();
        osveziStavke();
        return;
    }
    lblPartner->setText(MojModul::NzTekst(m_rs0->value(QStringLiteral("NazivFirme"))) + QStringLiteral(" ")
                        + MojModul::NzTekst(m_rs0->value(QStringLiteral("Mesto"))));
    natpisi();
    // A header being added shows no lines until it is saved.
    if (m_rs0->editMode() == ado::EditMode::Add) {
        osveziStavke();
        return;
    }
    m_tekuci = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")), 1);
    QString why;
    if (!am::OtvoriStavke(*m_con, m_tekuci, *m_rs1, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmAmbal.rs0_MoveComplete"), 0, why, true, false, m_con);
        osveziStavke();
        return;
    }
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    grdStavke->setModel(m_model1.get());
    osveziStavke();
}

void frmAmbal::natpisi()
{
    const am::Natpisi n = am::NatpisiKolicina(naRedu() ? m_rs0->value(QStringLiteral("Promena")) : QVariant());
    grdStavke->column(kUlaz)->setCaption(n.ulaz);
    grdStavke->column(kIzlaz)->setCaption(n.izlaz);
}

// Editing of the lines needs all of these: browse mode, a current header, no edit under way on it,
// and open lines. In any mode but browsing the grid is hidden and the tab bar blocked; when
// browsing an empty list the grid stays visible but locked.
void frmAmbal::osveziStavke()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    const bool stavke = pregled && naRedu() && m_rs0->editMode() == ado::EditMode::None && m_rs1->isOpen();
    grdStavke->setAllowAddNew(stavke);
    grdStavke->setAllowUpdate(stavke);
    grdStavke->setAllowDelete(stavke);
    grdStavke->setVisible(pregled);
    // Tabs change only while the user browses.
    tbsOpcije->tabBar()->setEnabled(pregled);
}

// Only the save of an added header takes a number; the save of a changed one passes through and
// keeps the number it has.
void frmAmbal::pre(int akcija)
{
    if (akcija == RecordNavigator::Save && m_rs0->isOpen() && m_rs0->editMode() == ado::EditMode::Add)
        uzmiBroj();
}

// Leaves the transaction open in m_upisNovog: the navigator inserts the row after this returns,
// and posle commits, while a cancel or an error resets it. Example: 12 was proposed, but 13 is now
// the next number; a document mark still equal to the one made from 12 is replaced by that of 13,
// and a mark typed by the user stays.
void frmAmbal::uzmiBroj()
{
    // The number proposed at "new" may have been taken meanwhile by another
    // workstation: it is taken again under the lock held until the insert,
    // and a document number still made of the old one follows it.
    m_upisNovog = std::make_unique<ado::Transaction>(*m_con);
    const qint32 broj = m_upisNovog->isActive() && db::lockNumbering(*m_con) ? am::SledeciBroj(*m_con) : -1;
    if (broj < 0) {
        const QString razlog = m_con->lastErrorText();
        m_upisNovog.reset();
        Navigator->cancelAction();
        MojModul::PrijaviGresku(objectName(), 0, QStringLiteral("Broj nije dodeljen: ") + razlog, true, true, m_con);
        return;
    }
    const qint32 stari = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    if (MojModul::NzTekst(m_rs0->value(QStringLiteral("Dokument"))) == am::OznakaDokumenta(stari)) {
        m_rs0->setValue(QStringLiteral("Dokument"), am::OznakaDokumenta(broj));
        txtZagl[0]->setText(am::OznakaDokumenta(broj));
    }
    m_rs0->setValue(QStringLiteral("Broj"), broj);
}

void frmAmbal::posle(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (m_upisNovog) {
            if (!m_upisNovog->commit())
                MojModul::PrijaviGresku(objectName(), 0, m_con->lastErrorText(), true, true, m_con);
            m_upisNovog.reset();
        }
        rs0_MoveComplete();
        break;
    case RecordNavigator::Cancel:
        m_upisNovog.reset();
        rs0_MoveComplete();
        Navigator->setFocus();
        break;
    case RecordNavigator::AddNew:
        if (m_rs0->editMode() == ado::EditMode::Add) {
            // A proposal taken without a lock, to be shown while the user types; uzmiBroj takes
            // the number anew at the save.
            const qint32 broj = am::SledeciBroj(*m_con);
            m_rs0->setValue(QStringLiteral("Broj"), broj);
            m_rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
            m_rs0->setValue(QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
            m_rs0->setValue(QStringLiteral("Dokument"), am::OznakaDokumenta(broj));
            Navigator->showCurrentRow();
        }
        break;
    case RecordNavigator::Print: StampajDokument(); break;
    default: break;
    }
    osveziStavke();
}

// Runs when a header box loses focus and acts in entry mode only, so tabbing through a browsed
// document changes nothing. Partner and type have follow-up work; the other boxes pass through.
void frmAmbal::proveriPolje(int index)
{
    if (Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    if (index == 1) {
        const QString sifra = txtZagl[1]->text().trimmed();
        if (sifra.isEmpty())
            return;
        // Made at first use and kept; it may come back null, and then the typed code stands
        // without a name.
        if (!m_partner)
            m_partner = master::Partner::napravi();
        if (!m_partner)
            return;
        m_partner->setPartner(sifra);
        // A code not found is kept as typed.
        if (!m_partner->NazivPartnera().isEmpty())
            lblPartner->setText(m_partner->NazivPartnera().left(40));
    } else if (index == 7) {
        const int vrsta = am::VrstaDokumenta(txtZagl[7]->text());
        // The typed text gives way to the type number that VrstaDokumenta makes of it.
        // writeControl has to come before natpisi, which reads Promena from the recordset and not
        // from the box.
        txtZagl[7]->setText(QString::number(vrsta));
        Navigator->writeControl(txtZagl[7]);
        natpisi();
    }
}

// The recordset is a child of the report window and so cannot outlive it, and each way out after
// the window is made calls otpusti.
void frmAmbal::StampajDokument()
{
    if (!naRedu())
        return;
    auto* w = new reports::frmIzvestaji;
    auto* rs = new ado::Recordset(w);
    QString why;
    if (!am::OtvoriStampu(*m_con, MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))), *rs, why)) {
        w->otpusti();
        MojModul::PrijaviGresku(QStringLiteral("frmAmbal.StampajDokument"), 0, why, true, true, m_con);
        return;
    }
    if (rs->recordCount() == 0) {
        w->otpusti();
        MojModul::PrikaziPoruku(QStringLiteral("Nema podataka za izvestaj"), MsgInformation);
        return;
    }
    const am::Natpisi n = am::NatpisiKolicina(rs->value(QStringLiteral("Promena")));
    w->NaslovDokumenta = n.naslovStampe;
    w->ParametarDodaj(QStringLiteral("lblUlaz"), n.ulaz);
    w->ParametarDodaj(QStringLiteral("lblIzlaz"), n.izlaz);
    w->Prikaz(QStringLiteral("AmbalazaD"), rs, QString(), QStringLiteral("Fakture.xml"), false, false, 0);
    w->otpusti();
}

// Reacts to focus in the boxes and to keys in the boxes, the lines grid and the drop-down list.
// Returning true swallows the key; whatever is not handled goes on to the base class.
bool frmAmbal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* e : txtZagl)
            if (watched == e)
                MojModul::OznaciTekst(e, true);
        for (QLineEdit* e : txtIzv)
            if (watched == e)
                MojModul::OznaciTekst(e, true);
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 8; ++i)
            if (watched == txtZagl[i]) {
                txtZagl[i]->setPalette(QPalette());
                proveriPolje(i);
            }
        for (int i = 0; i < 6; ++i)
            if (watched == txtIzv[i]) {
                txtIzv[i]->setPalette(QPalette());
                // The focus is still on its way to the next widget here, so a direct setFocus
                // could be undone; the zero timer brings it back afterwards. The box is also the
                // timer's context, so the call lapses if the box is deleted.
                if (!proveriKriterijum(i))
                    QTimer::singleShot(0, txtIzv[i], [e = txtIzv[i]] { e->setFocus(); });
            }
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == grdStavke->view()) {
            if (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)
                && grdStavke->currentColumn() == kSifra) {
                otvoriPadajucu();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                grdStavke->postMessage(27);
                return true;
            }
        } else if (watched == DropAmbalaza->view()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                izaberiSifru();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                DropAmbalaza->hide();
                grdStavke->setFocus();
                return true;
            }
        } else if (k->key() == Qt::Key_Escape
                   || (k->key() == Qt::Key_PageDown && Navigator->formMode() == RecordNavigator::EntryMode)) {
            // Escape jumps to the navigator in any mode, PageDown in entry mode only; while
            // browsing, PageDown keeps its normal meaning.
            Navigator->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::goods
