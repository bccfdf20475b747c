// The window: its controls, opening on its own connection (with the tables
// and types made where a book lacks them), the list of write-off types and
// what choosing one does to the record, the form's keys, the two tabs and
// the layout.
#include "goods/writeoff/frmOtpis.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/StanjeArtikla.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/IzborKartice.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// Sorted by Dokument, which is also the navigator's key column, so the last row is the one with
// the highest document text and not the one with the largest Broj.
const QString kZaglavlja = QStringLiteral("SELECT Otpis0.* FROM Otpis0 ORDER BY Otpis0.Dokument");

// Tries each pattern in turn against the trimmed text. "5.3.2024" fails dd.MM.yyyy and passes
// d.M.yyyy; an empty text or 31.02.2024 passes none and gives false.
bool jeDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy", "yyyy-MM-dd"})
        if (QDate::fromString(t, QLatin1String(f)).isValid())
            return true;
    return false;
}

// The SQL state as the error report's number: the digits of a numeric
// state, 0 for one with letters.
int brojGreske(const QString& sqlState)
{
    bool ok = false;
    // State "08001" gives 8001, since the leading zero is lost; "42S02" does not convert and gives
    // 0.
    const int n = sqlState.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Makes only the controls and two closed recordsets. There is no connection until OtvoriDB, so a
// window built directly, without Prikaz, has no data behind it.
frmOtpis::frmOtpis(QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rs1(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmOtpis"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zapisnik o Rashodu - Otpis robe ili Višku"));
    napraviKontrole();
    poveziStavke();
}

// The event filter and the signals go first, so that closing the data cannot call handlers of a
// window being taken down. The members are then destroyed in reverse order of declaration, so the
// connection outlives the recordsets, the transaction and m_podaci, which refers to it.
frmOtpis::~frmOtpis()
{
    qApp->removeEventFilter(this);
    m_rs0->disconnect(this);
    m_rs1->disconnect(this);
    Navigator->disconnect(this);
    grdStavke->disconnect(this);
    zatvoriPodatke();
}

void frmOtpis::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(4, 4, 4, 4);
    auto* vrh = new QHBoxLayout;
    Navigator = new RecordNavigator(this);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    // The lines are typed after the navigator opens them.
    Navigator->setLinesButtonVisible(true);
    vrh->addWidget(Navigator, 1);
    cmdUpis = new QPushButton(QStringLiteral("&Knjiži"), this);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdUpis->setToolTip(QStringLiteral("Knjiži zapisnik u robno i finansijsko"));
    vrh->addWidget(cmdUpis);
    glavni->addLayout(vrh);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
    // tbsOpcije_Click recognises the list tab by this data and not by its caption, so the caption
    // can change freely but this text cannot.
    tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
    tbsOpcije->setTabToolTip(0, QStringLiteral("Tabelarni prikaz podataka"));
    tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
    tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
    tbsOpcije->setTabToolTip(1, QStringLiteral("Detaljni prikaz stavki"));
    glavni->addWidget(tbsOpcije);
    // Both pages sit in the same layout below the tabs; tbsOpcije_Click keeps just one of them
    // visible.
    for (int i = 0; i < 2; ++i) {
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        glavni->addWidget(picOkvir[i], 1);
    }
    auto* lista = new QVBoxLayout(picOkvir[0]);
    lista->setContentsMargins(0, 0, 0, 0);
    grid = new DataGrid(picOkvir[0]);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    lista->addWidget(grid);

    auto* detalji = new QVBoxLayout(picOkvir[1]);
    detalji->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QGroupBox(QStringLiteral("Podaci o zapisniku"), picOkvir[1]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* z = new QGridLayout(Frame1);
    cboPromena = new QComboBox(Frame1);
    cboPromena->setObjectName(QStringLiteral("cboPromena"));
    txtObjekat = new QLineEdit(Frame1);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    txtObjekat->setMaxLength(10);
    cboObjekat = new QComboBox(Frame1);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    for (int i = 0; i < 3; ++i) {
        txtZagl[i] = new QLineEdit(Frame1);
        txtZagl[i]->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
    }
    txtZagl[0]->setMaxLength(10);
    txtZagl[2]->setMaxLength(100);
    chkPorez = new QCheckBox(QStringLiteral("Obračunaj PDV"), Frame1);
    chkPorez->setObjectName(QStringLiteral("chkPorez"));
    chkKnjizeno = new QCheckBox(QStringLiteral("Knjiženo"), Frame1);
    chkKnjizeno->setObjectName(QStringLiteral("chkKnjizeno"));
    // Shows the record's Knjizeno field and cannot be ticked by hand.
    chkKnjizeno->setEnabled(false);
    z->addWidget(new QLabel(QStringLiteral("Vrsta rashoda:"), Frame1), 0, 0);
    z->addWidget(cboPromena, 0, 1, 1, 2);
    z->addWidget(new QLabel(QStringLiteral("Objekat:"), Frame1), 0, 3);
    z->addWidget(txtObjekat, 0, 4);
    z->addWidget(cboObjekat, 0, 5);
    z->addWidget(new QLabel(QStringLiteral("Dokument:"), Frame1), 1, 0);
    z->addWidget(txtZagl[0], 1, 1);
    z->addWidget(new QLabel(QStringLiteral("Datum:"), Frame1), 1, 2);
    z->addWidget(txtZagl[1], 1, 3);
    z->addWidget(chkPorez, 1, 4);
    z->addWidget(chkKnjizeno, 1, 5);
    z->addWidget(new QLabel(QStringLiteral("opis:"), Frame1), 2, 0);
    z->addWidget(txtZagl[2], 2, 1, 1, 5);
    detalji->addWidget(Frame1);
    grdStavke = new DataGrid(picOkvir[1]);
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    detalji->addWidget(grdStavke, 1);
    // The code box and the name box belong to the window and to no layout, so they have to be
    // placed over the grid by code. They stay hidden until an item is to be typed.
    txtArtikal = new MaskedLineEdit(this);
    txtArtikal->setObjectName(QStringLiteral("txtArtikal"));
    txtArtikal->setProperty("Tag", QStringLiteral("Artikal"));
    txtArtikal->hide();
    mskNaziv = new QLineEdit(this);
    mskNaziv->setObjectName(QStringLiteral("mskNaziv"));
    mskNaziv->setReadOnly(true);
    mskNaziv->setFocusPolicy(Qt::NoFocus);
    mskNaziv->hide();

    // The navigator carries these boxes to and from the header fields. The type combo is not among
    // them: cboPromena_Click writes Promena itself.
    Navigator->bindControl(txtObjekat, QStringLiteral("Objekat"));
    Navigator->bindControl(txtZagl[0], QStringLiteral("Dokument"));
    Navigator->bindControl(txtZagl[1], QStringLiteral("Datum"));
    Navigator->bindControl(txtZagl[2], QStringLiteral("Opis"));
    Navigator->bindControl(chkPorez, QStringLiteral("SaPorezom"));
    Navigator->bindControl(chkKnjizeno, QStringLiteral("Knjizeno"));

    // Tabs count from 0 and tbsOpcije_Click from 1: tab 1 arrives there as 2 and shows
    // picOkvir[1].
    naIzborKartice(tbsOpcije, this, [this](int i) { tbsOpcije_Click(i + 1); });
    connect(Navigator, &RecordNavigator::beforeAction, this, &frmOtpis::preAkcije);
    connect(Navigator, &RecordNavigator::afterAction, this, &frmOtpis::posleAkcije);
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString&, const QString& opis, const QString& broj, const QString&) {
                // The transaction of a new record is let go before the message appears, so it is
                // not held while the user reads.
                m_upisNovog.reset();
                MojModul::PrikaziPoruku(opis + u' ' + broj, MsgOkOnly);
            });
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    // This signal also comes when code changes the choice, not just the user, which is why
    // cboPromena_Click starts with its own guards.
    connect(cboPromena, &QComboBox::currentIndexChanged, this, [this] { cboPromena_Click(); });
    connect(cmdUpis, &QPushButton::clicked, this, [this] { cmdUpis_Click(); });
    connect(txtObjekat, &QLineEdit::textChanged, this, [this] { txtObjekat_Change(); });
    // The form sees keys and the header boxes' focus before its controls do.
    qApp->installEventFilter(this);
}

// The locations and the data are opened first, and either failing ends the attempt. The line
// columns are set up while the grid is hidden, and only then is the window shown, moved to the
// last record and switched to the details tab.
frmOtpis* frmOtpis::Prikaz(QWidget* parent)
{
    auto* f = new frmOtpis(parent);
    f->grdStavke->hide();
    f->m_objekat = std::make_unique<master::Objekat>();
    if (!f->m_objekat->ObjekatIni(f->cboObjekat, f->txtObjekat, 0) || !f->OtvoriDB()) {
        // The window was never shown, so it is deleted directly here instead of through a close.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        delete f;
        return nullptr;
    }
    // The item object is shared by the program, so it is made only when no one has made it yet.
    if (!master::cArtikal())
        master::napraviCArtikal();
    f->bSpreman = true;
    f->PodesiKoloneStavki();
    f->grdStavke->show();
    app::prikaziFormu(f);
    MojModul::PostaviFontForme(f);
    if (f->m_rs0->recordCount() > 0)
        f->m_rs0->moveLast();
    // Called by hand because an empty table makes no move that would announce itself.
    f->rs0_MoveComplete();
    f->ZbirStavki();
    f->tbsOpcije->setCurrentIndex(1);
    f->tbsOpcije_Click(2);
    f->omoguci();
    f->Navigator->setFocus();
    f->rasporedi();
    return f;
}

// The registered function runs at each opening. It wants the program's main database open even
// though the window then works on a connection of its own, and it hands back whatever Prikaz
// returns, nullptr included.
void frmOtpis::registruj()
{
    app::registrujFormu(QStringLiteral("frmOtpis"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        app::Ishod r;
        r.forma = frmOtpis::Prikaz();
        return r;
    });
}

// Returns true only when otvoriZaglavlja succeeds, at the first try or after the missing tables
// were made. It can be called again, since it first closes whatever is open. Each way to false
// shows its own message before returning.
bool frmOtpis::OtvoriDB()
{
    zatvoriPodatke();
    if (!m_con)
        m_con = std::make_unique<ado::Connection>();
    m_con->close();
    if (db::runState().KonekcijaBaze.isEmpty() || !m_con->open(db::runState().KonekcijaBaze)) {
        // A failed opening that left no error gets the plain message; one that left errors goes on
        // to the report at the end, which shows the first of them.
        if (m_con->errors().isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
            return false;
        }
    } else {
        m_podaci = std::make_unique<OtpisPodaci>(*m_con);
        if (otvoriZaglavlja())
            return true;
    }
    if (m_con->errors().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), MsgOkOnly);
        return false;
    }
    // Tables are made only when the connection itself works and the failure was a missing table;
    // other errors go straight to the report.
    if (m_con->isOpen() && m_con->lastErrorKind() == ado::ErrorKind::MissingTable) {
        // otvoriZaglavlja takes an error left on the connection as its own failure, so the
        // missing-table error must be gone before the second try.
        m_con->clearErrors();
        if (!m_podaci->KreirajTabele()) {
            m_con->clearErrors();
            MojModul::PrikaziPoruku(QStringLiteral("Tabele za unos Otpis nisu pravilno kreirane, molimo vas izadjite iz "
                                                   "maske za unos i ponovo udjite."),
                                    MsgOkOnly);
            return false;
        }
        MojModul::PrikaziPoruku(QStringLiteral("Odgovarajuce tabele za unos Otpis kreirane, molimo vas izadjite iz "
                                               "maske za unos i ponovo udjite."),
                                MsgOkOnly);
        if (otvoriZaglavlja())
            return true;
    }
    const ado::AdoError prva = m_con->errors().isEmpty() ? ado::AdoError() : m_con->errors().first();
    MojModul::PrijaviGresku(QStringLiteral("Otpis.OtvoriDB"), brojGreske(prva.sqlState),
                            QStringLiteral("Greska u pristupu podacima kod otvaranja Otpis,  ") + prva.description, true,
                            true);
    m_con->clearErrors();
    return false;
}

bool frmOtpis::otvoriZaglavlja()
{
    // After an update the row is read again by its Broj through the resync command below, so the
    // recordset shows what the table now holds. Only Otpis0 is written.
    m_rs0->setUpdateResync(ado::ResyncAll);
    if (!m_rs0->open(kZaglavlja, *m_con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    m_rs0->setUniqueTable(QStringLiteral("Otpis0"));
    m_rs0->setResyncCommand(QStringLiteral("SELECT Otpis0.* FROM Otpis0 WHERE Otpis0.Broj = ?"));
    // PuniVrstePromena returns nothing; its failure is recognised by errors on this window's
    // connection, which the next check reads.
    PuniVrstePromena();
    if (!m_con->errors().isEmpty())
        return false;
    m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    return true;
}

// Fills the combo with descriptions and keeps each type number as the item's data. It reads
// through the program's main connection when there is one, else through the window's own. The
// query has no upper limit, so types above 507 are listed too. The seven types are added only when
// it finds none.
void frmOtpis::PuniVrstePromena()
{
    ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : m_con.get();
    const QString sql = QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena >= 500 ORDER BY Promena");
    ado::Recordset rs;
    if (!rs.open(sql, *c, ado::CursorType::Static, ado::LockType::ReadOnly))
        return;
    if (rs.recordCount() == 0) {
        rs.close();
        OtpisPodaci tipovi(*c);
        if (!tipovi.DodajVrstePromena() || !rs.open(sql, *c, ado::CursorType::Static, ado::LockType::ReadOnly)) {
            // When the types were tried on the main connection, its errors are copied to the
            // window's own, the only one otvoriZaglavlja looks at.
            if (c != m_con.get())
                for (const ado::AdoError& e : c->errors())
                    m_con->addError(e);
            return;
        }
    }
    // The first item added to an empty combo becomes current and signals a change; the flag keeps
    // cboPromena_Click from acting on a half-filled list.
    m_puniListu = true;
    for (; !rs.eof(); rs.moveNext())
        cboPromena->addItem(MojModul::NzTekst(rs.value(1)), MojModul::NzCeo(rs.value(0)));
    m_puniListu = false;
    if (cboPromena->count() > 0) {
        cboPromena->setCurrentIndex(0);
        // The first item is usually current already, so choosing it again signals nothing and the
        // handler is called directly. Outside entry mode it does nothing.
        cboPromena_Click();
    }
}

// Choosing another type during entry gives the record a new type, a document number of that type
// and the type's VAT setting. In browse mode the choice changes nothing in the record.
void frmOtpis::cboPromena_Click()
{
    if (m_puniListu || !m_rs0->isOpen() || Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    const int izbor = cboPromena->currentIndex();
    if (izbor < 0)
        return;
    // Remembered before the row is checked, so the choice is kept even when there is no record to
    // write it to.
    mPromena = cboPromena->itemData(izbor).toInt();
    if (m_rs0->recordCount() == 0 || !naRedu())
        return;
    // Choosing the record's own type again keeps its document number: a record of type 503 stays
    // as it is when 503 is picked once more.
    if (MojModul::NzCeo(m_rs0->value(QStringLiteral("Promena"))) == mPromena)
        return;
    master::Promene p(m_con.get());
    p.setPromena(mPromena);
    // Only a proposal, taken without the numbering lock; uzmiBrojeve settles the final number at
    // saving.
    const QString dokument = m_podaci->predloziDokument(mPromena);
    // Without a number none of the three fields is written, so the record keeps its old type
    // together with its old document.
    if (dokument.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod inicijalizacije vrste dokumenta ") + QStringLiteral("0 ")
                                    + QStringLiteral("Broj dokumenta nije dodeljen"),
                                MsgOkOnly);
        return;
    }
    m_rs0->setValue(QStringLiteral("Promena"), mPromena);
    m_rs0->setValue(QStringLiteral("Dokument"), dokument);
    m_rs0->setValue(QStringLiteral("SaPorezom"), p.KnjigaPDV() ? 1 : 0);
    txtZagl[0]->setText(dokument);
    chkPorez->setChecked(p.KnjigaPDV());
}

// Takes everything down from the user inwards: the open transaction, the lines, the list's model,
// the navigator and last the headers. It also runs from the destructor and at the start of
// OtvoriDB, so it has to cope with nothing being open.
void frmOtpis::zatvoriPodatke()
{
    m_upisNovog.reset();
    zatvoriStavke();
    // The grid holds a plain pointer to the model, so it must let go of it before the model is
    // destroyed.
    grid->setModel(nullptr);
    m_model0.reset();
    Navigator->setRecordset(nullptr);
    if (m_rs0->isOpen()) {
        // An unfinished edit is dropped, not saved. At either end of the recordset there is no
        // current row to cancel.
        if (!m_rs0->bof() && !m_rs0->eof() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0->close();
    }
}

// Takes the tab's number from 1. With 2, picOkvir[1] is shown and enabled while picOkvir[0] is
// hidden and disabled. The list gets its model only when its tab is first shown, and only if the
// headers have been opened.
void frmOtpis::tbsOpcije_Click(int indeks)
{
    for (int i = 0; i < 2; ++i) {
        picOkvir[i]->setVisible(indeks == i + 1);
        picOkvir[i]->setEnabled(indeks == i + 1);
    }
    if (tbsOpcije->tabData(indeks - 1).toString() == QLatin1String("Tabela")) {
        grid->setVisible(true);
        if (!grid->model() && m_model0)
            grid->setModel(m_model0.get());
    } else if (grid->model()) {
        // The list does not follow the headers while the record is shown.
        grid->setModel(nullptr);
    }
}

void frmOtpis::txtObjekat_Change()
{
    if (!m_objekat)
        m_objekat = std::make_unique<master::Objekat>();
    const QString kod = txtObjekat->text().trimmed();
    // Sets the location only when the code really differs: " mag1 " against a current "MAG1" does
    // nothing.
    if (kod.compare(m_objekat->objekat(), Qt::CaseInsensitive) != 0)
        m_objekat->setObjekat(kod);
}

// Installed on the whole application, so it sees events of other windows too; each branch
// therefore checks that the event concerns this one.
bool frmOtpis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection is queued so that it comes after the box has handled its own focus event
        // and the click that may have caused it, which would otherwise clear it.
        for (QLineEdit* b : txtZagl)
            if (watched == b)
                QMetaObject::invokeMethod(b, [b] { b->selectAll(); }, Qt::QueuedConnection);
    }
    // Applies only during entry, and an empty box counts as no date. The focus is set back through
    // the queue because it is still on its way to another control here.
    if (event->type() == QEvent::FocusOut && watched == txtZagl[1]
        && Navigator->formMode() == RecordNavigator::EntryMode && !jeDatum(txtZagl[1]->text()))
        // The date box keeps the focus until it holds a date.
        QMetaObject::invokeMethod(txtZagl[1], [b = txtZagl[1]] { b->setFocus(); }, Qt::QueuedConnection);
    // A key a control does not accept is passed on to its parents, and the filter sees it each
    // time. Asking for the widget with the focus makes the form act on it once.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w)) && w == QApplication::focusWidget()
            && kljuceviForme(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True means the key is used up; false lets the focused control have it as well.
bool frmOtpis::kljuceviForme(QKeyEvent* e)
{
    QWidget* fokus = QApplication::focusWidget();
    // The code box is tested before the switch, so F3 there opens the item list and does not reach
    // the F3 case below, which is for the line grid.
    const bool uStavkama = fokus && (fokus == grdStavke || grdStavke->isAncestorOf(fokus));
    // F3 or "*" in the code box: the item list, whose choice lands in the box.
    if (fokus == txtArtikal
        && (e->key() == Qt::Key_F3
            || (e->text() == QLatin1String("*") && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))) {
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        // The grid keeps Page Down for its own scrolling. Elsewhere the key goes to the navigator
        // and is used up even when that is hidden.
        if (uStavkama)
            return false;
        if (Navigator->isVisible())
            Navigator->setFocus();
        return true;
    case Qt::Key_F3:
        if (!uStavkama)
            return false;
        // The code box is opened only when it is not already in use; otherwise F3 just returns the
        // focus to it.
        if (!(txtArtikal->isVisible() && txtArtikal->isEnabled()))
            Module1::PrikaziUnosArtikla(this, 0, false);
        txtArtikal->setFocus();
        return true;
    case Qt::Key_Escape:
        // Escape steps outwards: from the code box back to the grid, from the grid nowhere, and
        // from other controls to the navigator, where the key still goes on to the control it was
        // meant for.
        if (fokus == txtArtikal) {
            Module1::SakrijUnosArtikla(this);
            grdStavke->setFocus();
            return true;
        }
        if (uStavkama)
            return false; // the grid's own Esc cancels the line
        Navigator->setFocus();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (fokus == txtArtikal) {
            // Enter runs the check that leaving the box would run. No Tab is sent from here, so
            // where the focus goes next is left to that check.
            LeaveCheck::of(txtArtikal)->check();
            return true;
        }
        // In the line grid too, also from a cell being typed: the cell's
        // value is taken and the cursor moves on, and a line is written only
        // as the cursor leaves it, through the grid's own save of a line.
        MojModul::PosaljiTab();
        return true;
    default: return false;
    }
}

void frmOtpis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Minimizing is also a resize; without this it would switch the user away from the list.
    if (isMinimized())
        return;
    // A resize shows the record with its lines.
    tbsOpcije->setCurrentIndex(1);
    // Called directly because picking a tab that is already current signals no change.
    tbsOpcije_Click(2);
    rasporedi();
}

// Gives column 1 the width the other visible columns leave over. At 800 pixels the grid has 800 ×
// 15 = 12000 units; with 7000 taken and 600 held back, the column gets 4400. At 500 pixels the
// rest would be -100, so it gets the minimum of 1500.
void frmOtpis::rasporedi()
{
    // Resizes can come before PodesiKoloneStavki has made the columns, and column 1 does not exist
    // then.
    if (isMinimized() || grdStavke->columnCount() < 2)
        return;
    int ostale = 0;
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (i != 1 && grdStavke->column(i)->isVisible())
            ostale += grdStavke->column(i)->width();
    grdStavke->column(1)->setWidth(std::max(1500, grdStavke->width() * 15 - ostale - 600));
}

} // namespace vrk::goods
