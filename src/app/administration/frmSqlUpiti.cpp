/*
 * Runs SQL typed by the user on a connection of its own and shows the result in a grid or as
 * messages. SqlUpit must succeed first: it opens the connection and hands it to m_konzola, without
 * which IzvrsiUpit does nothing. IzvrsiUpit passes the text to the console and puts a
 * RecordsetModel over its recordset; the console's signals then drive the progress bar, the
 * message panel and the end of the fetch. The model hangs on the console's recordset, so it is
 * taken off the grid and destroyed before the console runs again or closes.
 */
#include "app/administration/frmSqlUpiti.h"

#include "core/session/OpenConnection.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/KonzolaSql.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/Registry.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/StatusnaLinija.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only differences of this value are used: IzvrsiUpit keeps the start and dohvatZavrsen subtracts
// it. 01:00:00.500 gives 3600.5.
double sekundeOdPonoci()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// The text cmdUpit_Click stored at its last run; the key with Insert in eventFilter brings it
// back.
QString zapamcenTekst()
{
    return vrk::app::userRegistry().value(QStringLiteral("VrkPro"), QStringLiteral("Upit"), QStringLiteral("Text"));
}

QFont fiksniFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace

frmSqlUpiti::frmSqlUpiti(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSqlUpiti"));
    // The window destroys itself when closed, so it must be created with new, and the creator must
    // not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its own window beside the main one, never one of its children.
    setWindowFlag(Qt::Window);
    gradi();
    // It may stand over the main window and hide its bar: what is said
    // while it is in front shows on a line of its own.
    vrk::ui::dodajStatusnuLiniju(this);
}

// The order matters: the grid lets go of the model, the model goes next, and the console, whose
// recordset the model was built on, goes last. After a normal close the model is already gone and
// these steps find little to do.
frmSqlUpiti::~frmSqlUpiti()
{
    if (m_grid)
        m_grid->setModel(nullptr);
    m_model.reset();
    m_konzola.reset();
}

// Null until SqlUpit has created the console, so callers test the result before use.
vrk::ado::Recordset* frmSqlUpiti::rs0() const
{
    return m_konzola ? m_konzola->rs0() : nullptr;
}

vrk::ado::Connection* frmSqlUpiti::conBsql() const
{
    return m_konzola ? &m_konzola->conBsql() : nullptr;
}

void frmSqlUpiti::gradi()
{
    auto* centar = new QWidget(this);
    auto* glavni = new QVBoxLayout(centar);

    m_picSql = new QWidget(centar);
    m_picSql->setObjectName(QStringLiteral("picSql"));
    auto* panel = new QHBoxLayout(m_picSql);
    panel->setContentsMargins(0, 0, 0, 0);
    m_text1 = new QPlainTextEdit(m_picSql);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(fiksniFont());
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Set before textChanged is connected below. The text is not blank, so the start button may
    // begin enabled, as it does.
    m_text1->setPlainText(QStringLiteral("Select * From \n"));
    m_text1->installEventFilter(this);
    panel->addWidget(m_text1, 1);
    auto* dugmad = new QVBoxLayout;
    // Makes one button of the side column, adds it under the earlier ones and returns it, so the
    // order of the calls is the order on screen.
    auto dugme = [&](const QString& ime, const QString& natpis, const QString& savet = QString()) {
        auto* b = new QPushButton(natpis, m_picSql);
        b->setObjectName(ime);
        if (!savet.isEmpty())
            b->setToolTip(savet);
        dugmad->addWidget(b);
        return b;
    };
    m_cmdUpit = dugme(QStringLiteral("cmdUpit"), QStringLiteral("F5   &Start"));
    m_cmdStop[0] = dugme(QStringLiteral("cmdStop_0"), QStringLiteral("&Izlaz (Esc)"));
    m_cmdNavig[0] = dugme(QStringLiteral("cmdNavig_0"), QStringLiteral("< F8 vrh"), QStringLiteral("Vrh tabele"));
    m_cmdNavig[1] = dugme(QStringLiteral("cmdNavig_1"), QStringLiteral("dno F9 >"), QStringLiteral("Dno tabele"));
    m_cmdNavig[2] = dugme(QStringLiteral("cmdNavig_2"), QStringLiteral("Štam&pa"));
    auto* poruke = dugme(QStringLiteral("cmdPoruke"), QStringLiteral("Poruke"),
                         QStringLiteral("Prikaz panela sa porukama koje vraća baza podataka"));
    auto* excel = dugme(QStringLiteral("cmdExcel"), QStringLiteral("Excel"));
    dugmad->addStretch();
    panel->addLayout(dugmad);
    glavni->addWidget(m_picSql, 1);

    m_grid = new vrk::DataGrid(centar);
    m_grid->setObjectName(QStringLiteral("grid"));
    // The grid and the message panel share the same place. Both start hidden; IzvrsiUpit brings up
    // the grid and cmdPoruke_Click switches between them.
    m_grid->hide();
    glavni->addWidget(m_grid, 3);
    m_txtMsg = new QPlainTextEdit(centar);
    m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
    m_txtMsg->setFont(fiksniFont());
    m_txtMsg->setReadOnly(true);
    m_txtMsg->hide();
    glavni->addWidget(m_txtMsg, 3);

    auto* dno = new QHBoxLayout;
    m_cmdStop[1] = new QPushButton(QStringLiteral("&Stop"), centar);
    m_cmdStop[1]->setObjectName(QStringLiteral("cmdStop_1"));
    m_cmdStop[1]->setStyleSheet(QStringLiteral("color: red; font-family: 'Arial Black';"));
    m_cmdStop[1]->setToolTip(QStringLiteral("Zaustavi izvrsavanje upita ili otvaranje tabele"));
    m_cmdStop[1]->hide();
    dno->addWidget(m_cmdStop[1]);
    m_progressBar1 = new QProgressBar(centar);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setToolTip(
        QStringLiteral("Indikator progresa otvaranja tabele. KLIKNITE OVDE DA ZAUSTAVITE IZVRŠAVANJE KOMANDE!"));
    m_progressBar1->hide();
    // A progress bar has no click signal, so eventFilter catches the mouse press that stops the
    // fetch.
    m_progressBar1->installEventFilter(this);
    dno->addWidget(m_progressBar1, 1);
    m_status1 = new QLabel(centar);
    m_status1->setObjectName(QStringLiteral("status1"));
    dno->addWidget(m_status1, 2);
    glavni->addLayout(dno);
    setCentralWidget(centar);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile0"));
    // Makes a menu entry with its name, optional shortcut and action. The number in the name
    // mnuFile_n is the index mnuFile_Click switches on; number 3 is the separator and has no case
    // there.
    auto stavka = [this](QMenu* m, const QString& ime, const QString& natpis, const QKeySequence& taster,
                         auto f) {
        QAction* a = m->addAction(natpis);
        a->setObjectName(ime);
        if (!taster.isEmpty())
            a->setShortcut(taster);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    stavka(file, QStringLiteral("mnuFile_0"), QStringLiteral("&Otvori ..."), QKeySequence(Qt::CTRL | Qt::Key_O),
           [this] { mnuFile_Click(0); });
    m_mnuSnimi = stavka(file, QStringLiteral("mnuFile_1"), QStringLiteral("&Snimi"),
                        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { mnuFile_Click(1); });
    // There is no file name yet; IzborFajla enables the entry once one is chosen.
    m_mnuSnimi->setEnabled(false);
    stavka(file, QStringLiteral("mnuFile_2"), QStringLiteral("Snimi &Kao..."), QKeySequence(),
           [this] { mnuFile_Click(2); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuFile_3"));
    stavka(file, QStringLiteral("mnuFile_4"), QStringLiteral("&Izlaz"), QKeySequence(), [this] { mnuFile_Click(4); });

    QMenu* tabela = menuBar()->addMenu(QStringLiteral("&Tabela"));
    tabela->setObjectName(QStringLiteral("mnu0"));
    stavka(tabela, QStringLiteral("mnuNav_0"), QStringLiteral("Vrh Tabele"), QKeySequence(Qt::Key_F8),
           [this] { cmdNavig_Click(0); });
    stavka(tabela, QStringLiteral("mnuNav_1"), QStringLiteral("&Dno Tabele"), QKeySequence(Qt::Key_F9),
           [this] { cmdNavig_Click(1); });
    stavka(tabela, QStringLiteral("mnuNav_2"), QStringLiteral("Štampa tabele"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { cmdNavig_Click(2); });
    tabela->addSeparator()->setObjectName(QStringLiteral("mnuFill"));
    // F5 goes straight to IzvrsiUpit, whereas the button goes through cmdUpit_Click, which first
    // clears the messages and stores the text.
    stavka(tabela, QStringLiteral("mnuUpit"), QStringLiteral("Pokreni upit"), QKeySequence(Qt::Key_F5),
           [this] { IzvrsiUpit(); });

    // Esc is the cancel button's key: it closes the window.
    auto* esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(esc);
    connect(esc, &QAction::triggered, m_cmdStop[0], &QPushButton::click);

    connect(m_cmdUpit, &QPushButton::clicked, this, &frmSqlUpiti::cmdUpit_Click);
    connect(m_cmdStop[0], &QPushButton::clicked, this, [this] { close(); });
    connect(m_cmdStop[1], &QPushButton::clicked, this, &frmSqlUpiti::cmdStop_Click);
    for (int i = 0; i < 3; ++i)
        connect(m_cmdNavig[i], &QPushButton::clicked, this, [this, i] { cmdNavig_Click(i); });
    connect(poruke, &QPushButton::clicked, this, &frmSqlUpiti::cmdPoruke_Click);
    connect(excel, &QPushButton::clicked, this, &frmSqlUpiti::cmdExcel_Click);
    // Text of blanks only counts as empty and disables the button.
    connect(m_text1, &QPlainTextEdit::textChanged, this,
            [this] { m_cmdUpit->setEnabled(!m_text1->toPlainText().trimmed().isEmpty()); });
    // There is no recordset yet, so the top, bottom and print buttons start disabled.
    navigacija(false);
    resize(900, 600);
}

// Prepares the window for use and shows it maximised. On false the window has not been shown:
// either the right is missing, without a message, or the connection failed, with one.
bool frmSqlUpiti::SqlUpit()
{
    // The menu offers it only to administrators; checked here again for
    // whoever else opens it.
    if (!vrk::app::prava().PravoSuperuser && !vrk::app::imaPravo(QStringLiteral("Admin"), 4))
        return false;
    auto con = std::make_unique<vrk::ado::Connection>();
    if (!vrk::app::openWithCredentials(*con, vrk::db::runState().KonekcijaBaze)) {
        vrk::showMessage(QStringLiteral("Greska kod otvaranja forme za SqlUpite ") + con->lastErrorText());
        m_status1->setText(QStringLiteral("NEISPRAVNA KONEKCIJA NA BAZU PODATAKA"));
        return false;
    }
    m_status1->setText(QStringLiteral("KONEKCIJA NA BAZU PODATAKA uspostavljena"));
    const auto& spec = con->spec();
    // The data source name is preferred; the host is shown only when there is none.
    const QString izvor = !spec.dsn.isEmpty() ? spec.dsn : spec.host;
    // The caption names the database, never the password.
    setWindowTitle(QStringLiteral("SQL Upit / aktivna baza podataka: ") + izvor + u' ' + spec.database);
    // The console takes the connection over, so con is not to be used after this line; that is why
    // the caption, which reads spec, is built above it.
    m_konzola = std::make_unique<vrk::db::KonzolaSql>(std::move(con));
    connect(m_konzola.get(), &vrk::db::KonzolaSql::poruka, this, &frmSqlUpiti::dodajPoruku);
    connect(m_konzola.get(), &vrk::db::KonzolaSql::napredak, this, &frmSqlUpiti::napredak);
    connect(m_konzola.get(), &vrk::db::KonzolaSql::dohvatZavrsen, this, &frmSqlUpiti::dohvatZavrsen);
    m_grid->setModel(nullptr);
    m_grid->hide();
    m_picSql->show();
    vrk::app::prikaziMaksimizovano(*this);
    m_text1->setFocus();
    return true;
}

// Adds to the end of the panel by setting its whole text anew. Callers bring their own line ends,
// as dohvatZavrsen does with kCrLf.
void frmSqlUpiti::dodajPoruku(const QString& tekst)
{
    // The panel shows lines as the database reported them.
    QString t = m_txtMsg->toPlainText() + tekst;
    t.replace(kCrLf, QStringLiteral("\n"));
    m_txtMsg->setPlainText(t);
}

void frmSqlUpiti::cmdUpit_Click()
{
    m_txtMsg->clear();
    // Stored before the run, so the text can be brought back even if the statement fails.
    vrk::app::userRegistry().setValue(QStringLiteral("VrkPro"), QStringLiteral("Upit"), QStringLiteral("Text"),
                                      m_text1->toPlainText());
    IzvrsiUpit();
}

// Clears away the last result, runs the text and, if it gave a result set, shows it. The fetch may
// still be going on when this returns its rows to the grid; dohvatZavrsen does the closing work.
void frmSqlUpiti::IzvrsiUpit()
{
    if (!m_konzola)
        return;
    navigacija(false);
    m_vremeStart = sekundeOdPonoci();
    // The old model stands on the recordset of the last run, so it goes before the console starts
    // a new one.
    m_grid->setModel(nullptr);
    m_model.reset();
    QString tekst = m_text1->toPlainText();
    // The editor gives line ends as a bare line feed; the console gets pairs, so "a\nb" is sent as
    // "a\r\nb".
    tekst.replace(u'\n', kCrLf);
    // Any other outcome has no rows to show: the grid stays without a model and the navigation
    // buttons stay disabled.
    if (m_konzola->izvrsi(tekst) != vrk::db::KonzolaSql::Ishod::Upit)
        return;
    vrk::ado::Recordset* rs = m_konzola->rs0();
    // Each move of the recordset sets the navigation buttons again, whoever caused it.
    connect(rs, &vrk::ado::Recordset::moveComplete, this, &frmSqlUpiti::pomeranje);
    m_model = std::make_unique<vrk::ado::RecordsetModel>(rs);
    // Rows are edited once they are all read: the connection is busy before.
    m_grid->setAllowUpdate(false);
    m_grid->setModel(m_model.get());
    // If the user has the messages open they stay in front; cmdPoruke_Click brings the grid up
    // later.
    if (!m_txtMsg->isVisible())
        m_grid->show();
    pomeranje();
}

// Called as rows arrive. The first report finds the bar hidden and sets up the display for the
// fetch; zavrsiDohvat hides the bar again, so the next fetch starts with a fresh maximum of 5000.
void frmSqlUpiti::napredak(qint64 redova, qint64 maksimum)
{
    // isHidden asks about the bar's own state, not whether its window is on screen, so the set-up
    // runs once for each fetch.
    if (m_progressBar1->isHidden()) {
        m_progressBar1->setMinimum(0);
        m_cmdUpit->setEnabled(false);
        m_cmdStop[1]->show();
        m_progressBar1->setMaximum(5000);
        m_progressBar1->show();
    }
    const int korak = maksimum > 0 ? int(maksimum) : 5000;
    // The total is not known beforehand, so the end of the scale is pushed on until it lies beyond
    // the count. With a step of 5000, 12000 rows move it from 5000 to 10000 and then 15000; with
    // maksimum 1000, 5000 rows move it to 6000.
    while (m_progressBar1->maximum() <= redova)
        m_progressBar1->setMaximum(m_progressBar1->maximum() + korak);
    m_progressBar1->setValue(int(redova));
}

// Puts the controls back after a fetch, whether it ran to its end or was stopped. The start button
// is enabled by the same test as in textChanged.
void frmSqlUpiti::zavrsiDohvat()
{
    m_progressBar1->hide();
    m_cmdStop[1]->hide();
    m_cmdUpit->setEnabled(!m_text1->toPlainText().trimmed().isEmpty());
}

void frmSqlUpiti::dohvatZavrsen()
{
    zavrsiDohvat();
    const double kraj = sekundeOdPonoci();
    QString tekst = QStringLiteral("Upit izvršen za ") + QString::number(kraj - m_vremeStart, 'f', 2) +
                    QStringLiteral(" sekundi. ");
    dodajPoruku(tekst + kCrLf);
    vrk::ado::Recordset* rs = rs0();
    // With no rows the second line is left out, and the status shows the time alone.
    if (rs && rs->isOpen() && rs->recordCount() > 0) {
        const QString redovi = QStringLiteral("Tabela sadrži ") + QString::number(rs->recordCount()) +
                               QStringLiteral(" redova") + QStringLiteral(" u ") + QString::number(rs->fieldCount()) +
                               QStringLiteral(" polja");
        tekst += redovi;
        dodajPoruku(redovi + kCrLf);
    }
    m_status1->setText(tekst);
    // Lifts the ban on editing set in IzvrsiUpit, now that the fetch is over.
    m_grid->setAllowUpdate(true);
    pomeranje();
}

// The buttons are enabled only while the recordset is open and stands on a row or before the first
// one; at its end, as with an empty result, they are disabled.
void frmSqlUpiti::pomeranje()
{
    vrk::ado::Recordset* rs = rs0();
    navigacija(rs && rs->isOpen() && !rs->eof());
}

void frmSqlUpiti::navigacija(bool ukljuci)
{
    for (QPushButton* b : m_cmdNavig)
        b->setEnabled(ukljuci);
}

void frmSqlUpiti::cmdStop_Click()
{
    if (m_konzola)
        m_konzola->zaustavi();
    zavrsiDohvat();
}

void frmSqlUpiti::cmdNavig_Click(int indeks)
{
    vrk::ado::Recordset* rs = rs0();
    if (!rs || !rs->isOpen())
        return;
    // The recordset and the grid are each moved to the same row. Grid rows count from 0, so 250
    // records put the grid on row 249.
    if (indeks == 0) {
        rs->moveFirst();
        m_grid->setCurrentRow(0);
    } else if (indeks == 1) {
        rs->moveLast();
        m_grid->setCurrentRow(int(rs->recordCount()) - 1);
    } else if (indeks == 2) {
        QString naslov;
        if (!vrk::MessageService::instance().inputText(QStringLiteral("Unesite naslov za izveštaj"),
                                                       QStringLiteral("Štampa podataka iz upita"), naslov))
            naslov.clear();
        MojModul::StampajRecordset(rs, naslov, true, 0);
    }
    // An error left by a move or by the printing is not carried into later work with this
    // recordset.
    rs->clearError();
}

void frmSqlUpiti::cmdPoruke_Click()
{
    if (m_txtMsg->isVisible()) {
        m_txtMsg->hide();
        m_grid->show();
    } else {
        m_txtMsg->show();
        m_grid->hide();
    }
}

void frmSqlUpiti::cmdExcel_Click()
{
    // A reference to the shared grid tool, so the assignment below replaces the tool that other
    // users of cGrid see.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(rs0());
    alat->setGrdTabela(m_grid);
    alat->ExportUExcel(QString());
}

QString frmSqlUpiti::IzborFajla(bool otvaranje)
{
    const QString put = vrk::MessageService::instance().fileName(
        otvaranje ? QStringLiteral("Otvori komandni fajl") : QStringLiteral("Snimi komandni fajl pod imenom"),
        QDir::homePath(),
        QStringLiteral("Komande VRK-sql (*.vrq);;Tekst datoteke (*.txt);; Sve datoteke (*)"), !otvaranje);
    QString izabran = put;
    // Only a name for saving gets the ending, and only when it has none: "upit" becomes
    // "upit.vrq", while "upit.txt" stays. The ending is added after the dialog has closed, so the
    // name returned may differ from the one picked there.
    if (!izabran.isEmpty() && !otvaranje && QFileInfo(izabran).suffix().isEmpty())
        izabran += QStringLiteral(".vrq");
    // The name and the state of the save entry change together here, so the entry is enabled just
    // when there is a name to save to.
    m_imeFajla = izabran;
    m_mnuSnimi->setEnabled(!izabran.isEmpty());
    return izabran;
}

void frmSqlUpiti::mnuFile_Click(int indeks)
{
    auto snimi = [this](const QString& put) {
        QString greska;
        if (!vrk::db::snimiVrq(put, m_text1->toPlainText(), &greska))
            vrk::showMessage(QStringLiteral("Komandni fajl nije snimljen: ") + greska, vrk::MsgCritical);
    };
    switch (indeks) {
    case 0: {
        const QString put = IzborFajla(true);
        if (put.isEmpty())
            return;
        QString tekst, greska;
        if (!vrk::db::citajVrq(put, tekst, &greska)) {
            vrk::showMessage(QStringLiteral("Komandni fajl nije otvoren: ") + greska, vrk::MsgCritical);
            return;
        }
        // The editor works with bare line feeds. The text is replaced only after a successful
        // read, so a file that cannot be read leaves the present text alone.
        tekst.replace(kCrLf, QStringLiteral("\n"));
        m_text1->setPlainText(tekst);
        return;
    }
    case 1:
        if (!m_imeFajla.isEmpty())
            snimi(m_imeFajla);
        return;
    case 2: {
        const QString put = IzborFajla(false);
        if (!put.isEmpty())
            snimi(put);
        return;
    }
    case 4:
        close();
        return;
    default:
        return;
    }
}

bool frmSqlUpiti::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Insert with Shift, Ctrl or Alt brings back the stored text in place of the present one;
        // plain Insert is left to the box.
        if (k->key() == Qt::Key_Insert &&
            (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            const QString t = zapamcenTekst();
            if (!t.isEmpty())
                m_text1->setPlainText(t);
        }
        // The text box's own action for the key follows.
        return false;
    }
    if (watched == m_progressBar1 && event->type() == QEvent::MouseButtonPress) {
        // A press on the bar counts only while rows are being fetched.
        if (m_konzola && m_konzola->dohvata())
            cmdStop_Click();
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmSqlUpiti::closeEvent(QCloseEvent* event)
{
    // The release runs once, even if the window gets a second close event. The grid and the model
    // let go first, then the console closes its work, and only then is the working database
    // opened.
    if (!m_zatvoreno) {
        m_zatvoreno = true;
        m_grid->setModel(nullptr);
        m_model.reset();
        if (m_konzola)
            m_konzola->zatvori();
        MojModul::OtvoriRadnuBazu();
    }
    event->accept();
}
