/*
 * Builds the goods documents window, opens its list of documents and posts the chosen one. The
 * constructor only lays out widgets and connects signals; Prikaz then settles the document type
 * and location, and OtvoriDokumente opens the list from those two on a connection of the form's
 * own. The recordset rs0 is the shared centre: the navigator moves it, its move signal drives the
 * form, and cmdKnjizi_Click reads the current row. Posting goes to the ledger first and to the
 * books after. registruj makes the form available by name and turns a list of arguments into a
 * call of Prikaz.
 */
#include "goods/documents/frmRobno.h"
#include "goods/posting/VezaStorna.h"

#include "goods/documents/KontrolaFin.h"
#include "db/StavkeKnjizenog.h"
#include "goods/documents/modRobnoMeni.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/PuniListu.h"
#include "db/Vrednosti.h"
#include "db/RunState.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/IzborKartice.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "master/partners/Partner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// The one right this form asks about; OtvoriDokumente asks for it at levels 4, 3 and 2 and keeps
// each answer in its own flag.
const QString kPravo = QStringLiteral("Ulaz robe");

// A NULL column reads as empty text, so callers can test with isEmpty() and need no separate null
// check.
QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The order matters: napraviOpcije moves Frame1, grid and grdStavke into the tab panels, so all
// three must exist before it runs. No document is opened here; that waits for Prikaz, which must
// be called on every new form.
frmRobno::frmRobno(QWidget* parent) : QWidget(parent)
{
    // Closing also destroys the form. Prikaz closes it on each failure, so after a false result
    // the caller must neither use nor delete the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dokumenti robnog knjigovodstva"));
    auto* l = new QVBoxLayout(this);
    Navigator = new RecordNavigator(this);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    // A document's lines are opened and closed from the navigator.
    Navigator->setLinesButtonVisible(true);
    l->addWidget(Navigator);

    // The location bar: the list is filtered by the location shown here.
    fraObjekat = new QFrame(this);
    fraObjekat->setObjectName(QStringLiteral("fraObjekat"));
    auto* lo = new QHBoxLayout(fraObjekat);
    auto* lblObjekat = new QLabel(QStringLiteral("&Objekat"), fraObjekat);
    txtObjekat = new QLineEdit(fraObjekat);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    cboObjekat = new QComboBox(fraObjekat);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    lblObjekat->setBuddy(txtObjekat);
    lo->addWidget(lblObjekat);
    lo->addWidget(txtObjekat);
    lo->addWidget(cboObjekat, 1);
    // Index 0 puts the bar above the navigator, which was added first. napraviOpcije counts on
    // this place when it inserts the tabs at index 1.
    l->insertWidget(0, fraObjekat);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    napraviZaglavlje();
    l->addWidget(Frame1);
    // Prikaz shows the header again once the documents are loaded; the window itself appears
    // earlier, before the list is opened.
    Frame1->hide();

    auto* dugmad = new QHBoxLayout;
    cmdZtr = new QPushButton(QStringLiteral("&Zav. troškovi"), this);
    cmdZtr->setObjectName(QStringLiteral("cmdZtr"));
    cmdZtr->setStatusTip(QStringLiteral("Kalkulacija zavisnih troskova"));
    cmdKnjizi = new QPushButton(QStringLiteral("&Knjiži"), this);
    cmdKnjizi->setObjectName(QStringLiteral("cmdKnjizi"));
    dugmad->addWidget(cmdZtr);
    dugmad->addWidget(cmdKnjizi);
    l->addLayout(dugmad);
    connect(cmdKnjizi, &QPushButton::clicked, this, [this] { cmdKnjizi_Click(); });
    connect(cmdZtr, &QPushButton::clicked, this, [this] { KalkulacijaNabavnihCena(); });

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->hide();
    grdStavke = new DataGrid(this);
    // Closing the lines writes the line being typed in them.
    Navigator->setLinesGrid(grdStavke);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    l->addWidget(grdStavke);
    napraviOpcije();

    connect(Navigator, &RecordNavigator::beforeSave, this, [this](bool* odbij) { Navigator_BeforeSave(odbij); });
    connect(Navigator, &RecordNavigator::beforeAction, this, [this](int a) { Navigator_BeforeAction(a); });
    connect(Navigator, &RecordNavigator::afterAction, this, [this](int a) { Navigator_AfterAction(a); });
    connect(Navigator, &RecordNavigator::actionError, this,
            [this](const QString& c, const QString& o, const QString&) { Navigator_ActionError(c, o); });
    PoveziStavke();
    Form_Load();
}

// Takes the widgets the constructor put straight into the window and spreads them over three
// panels, one for each tab. Tab index and picOkvir index are the same number, so a new tab needs
// its panel at the same position.
void frmRobno::napraviOpcije()
{
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    const char* kartice[3][3] = {{"&1. Tabelarni pregled", "Tabela", "Tabelarni prikaz dokumenata"},
                                 {"&2. Unos Dokumenta", "Detalji", "Unos i izmena jednog dokumenta"},
                                 {"&3. Prenos dokumenata", "prenos", "Prenos ili kopiranje dokumenta"}};
    for (int i = 0; i < 3; ++i) {
        tbsOpcije->addTab(QString::fromUtf8(kartice[i][0]));
        // The second text of a row is kept as the tab's data, so a tab can be told by a key that
        // doesn't change with its caption.
        tbsOpcije->setTabData(i, QString::fromUtf8(kartice[i][1]));
        tbsOpcije->setTabToolTip(i, QString::fromUtf8(kartice[i][2]));
        picOkvir[i] = new QWidget(this);
        picOkvir[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        auto* pl = new QVBoxLayout(picOkvir[i]);
        pl->setContentsMargins(0, 0, 0, 0);
    }
    // Set before the selection handler is attached further down, so building the form doesn't run
    // tbsOpcije_Click. The start state is therefore made by hand: panels 0 and 2 are hidden to
    // match tab 1.
    tbsOpcije->setCurrentIndex(1);
    l->insertWidget(1, tbsOpcije);
    // The list, the document (header and lines) and the options each on
    // their own panel, one shown at a time.
    picOkvir[0]->layout()->addWidget(grid);
    l->removeWidget(Frame1);
    l->removeWidget(grdStavke);
    // The lines take the page under the header; while they are hidden (a
    // type with no document yet) the header stays at the top of the page.
    auto* dokument = qobject_cast<QVBoxLayout*>(picOkvir[1]->layout());
    dokument->addWidget(Frame1);
    dokument->addWidget(grdStavke, 1);
    dokument->addStretch();
    // With the location bar at 0 and the tabs at 1, the panels take places 2, 3 and 4 and push the
    // navigator and the buttons below them. Only panel 1, the document, has a stretch factor, so
    // it takes the spare height.
    for (int i = 0; i < 3; ++i)
        l->insertWidget(2 + i, picOkvir[i], i == 1 ? 1 : 0);
    picOkvir[0]->hide();
    picOkvir[2]->hide();
    naIzborKartice(tbsOpcije, this, [this](int i) { tbsOpcije_Click(i); });

    auto* opcije = new QHBoxLayout;
    fraKopija = new QGroupBox(QStringLiteral("Kopiranje dokumenata"), this);
    fraKopija->setObjectName(QStringLiteral("fraKopija"));
    auto* gk = new QGridLayout(fraKopija);
    const char* natpisi[4] = {"U objekat:", "Datum:", "Promena:", "Dokument:"};
    for (int i = 0; i < 4; ++i) {
        lblKopija[i] = new QLabel(QString::fromUtf8(natpisi[i]), fraKopija);
        lblKopija[i]->setObjectName(QStringLiteral("lblKopija_%1").arg(i));
        txtKopija[i] = new QLineEdit(fraKopija);
        txtKopija[i]->setObjectName(QStringLiteral("txtKopija_%1").arg(i));
        gk->addWidget(lblKopija[i], i, 0);
        gk->addWidget(txtKopija[i], i, 1);
        // The index is captured by value because the handler runs long after the loop has ended. A
        // field that fails its check takes the focus back, so the user stays on it until the value
        // is accepted.
        connect(txtKopija[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!txtKopija_Validate(i))
                txtKopija[i]->setFocus();
        });
    }
    lblObj11 = new QLabel(fraKopija);
    lblObj11->setObjectName(QStringLiteral("lblObj11"));
    gk->addWidget(lblObj11, 0, 2);
    fraPrenos = new QGroupBox(QStringLiteral("Export / Import dokumenata"), this);
    fraPrenos->setObjectName(QStringLiteral("fraPrenos"));
    auto* gp = new QGridLayout(fraPrenos);
    txtFajl = new QLineEdit(fraPrenos);
    txtFajl->setObjectName(QStringLiteral("txtFajl"));
    gp->addWidget(txtFajl, 0, 0, 1, 2);
    const char* dugmad[3] = {"Snimi dokument u transportni fajl", "Primi dokument iz fajla",
                             "Napravi izlaz na osnovu ulaza"};
    for (int i = 0; i < 3; ++i) {
        // Button 2 works on the copy fields, so it goes into fraKopija, in row 4 under the four
        // fields in rows 0 to 3. Buttons 0 and 1 share row 1 of fraPrenos, under the file name.
        cmdOpc[i] = new QPushButton(QString::fromUtf8(dugmad[i]), i == 2 ? static_cast<QWidget*>(fraKopija) : fraPrenos);
        cmdOpc[i]->setObjectName(QStringLiteral("cmdOpc_%1").arg(i));
        if (i == 2)
            gk->addWidget(cmdOpc[i], 4, 0, 1, 2);
        else
            gp->addWidget(cmdOpc[i], 1, i);
        connect(cmdOpc[i], &QPushButton::clicked, this, [this, i] { cmdOpc_Click(i); });
    }
    fraKontrola = new QGroupBox(QStringLiteral("Kontrola"), this);
    fraKontrola->setObjectName(QStringLiteral("fraKontrola"));
    auto* gc = new QVBoxLayout(fraKontrola);
    cmdKontrolaFin = new QPushButton(QStringLiteral("Robno - Finansijsko"), fraKontrola);
    cmdKontrolaFin->setObjectName(QStringLiteral("cmdKontrolaFin"));
    gc->addWidget(cmdKontrolaFin);
    connect(cmdKontrolaFin, &QPushButton::clicked, this, [this] { cmdKontrolaFin_Click(); });
    opcije->addWidget(fraKopija);
    opcije->addWidget(fraPrenos);
    opcije->addWidget(fraKontrola);
    // The cast is needed because a plain QLayout has no addLayout; the panel's layout was made as
    // a QVBoxLayout above.
    qobject_cast<QVBoxLayout*>(picOkvir[2]->layout())->addLayout(opcije);
    // The transport files have no behaviour here: their frame stays hidden.
    fraPrenos->hide();
}

// The members that own the recordset and the models are destroyed before QWidget deletes the child
// widgets. The navigator and both grids must let go of them here, or they would hold pointers to
// destroyed objects for a moment.
frmRobno::~frmRobno()
{
    if (Navigator)
        Navigator->setRecordset(nullptr);
    grdStavke->setModel(nullptr);
    grid->setModel(nullptr);
}

// Settles the type, then the location, then opens the list, and last looks for the wanted
// document. Type and location must be fixed before OtvoriDokumente, which builds its filter from
// them. A nonzero Protokol0 wins over BrojDok, and lProm is overwritten with the type of the
// document found. A wanted document that isn't in the list is no failure: the form opens and
// returns true.
bool frmRobno::Prikaz(qint16& lProm, qint32& Tip, QString& BrojDok, qint32& Protokol0)
{
    bUcitano = false;
    ado::Connection* baza = db::runState().conBaza;

    // Payment kinds: a working database without the table offers none.
    cboPlacanje->clear();
    if (baza) {
        ado::Recordset placanje;
        if (placanje.open(QStringLiteral("Select * From Placanje Order by Placanje"), *baza))
            MojModul::PuniListu(cboPlacanje, QStringLiteral("Placanje"), &placanje, 1, {QStringLiteral("VrstaPlacanja")});
    }

    // The number of decimals is the count of characters after the last point of the cost price
    // format: "0.0000" has 6 characters with the point at 1, so 6 - 1 - 1 = 4. A format with no
    // point leaves 2.
    iDecNabCena = 2;
    const QString fmt = app::opcije().FormatNabCena;
    const int tacka = fmt.lastIndexOf(u'.');
    if (tacka >= 0)
        iDecNabCena = int(fmt.size() - tacka - 1);

    const QString mar = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"));
    // A missing or blank setting counts as off and is written back as "0", so the key stands in
    // the file from then on. Otherwise only "0", "false" and "ne" mean off, whatever the case or
    // outer spaces: " Ne " is off, while "da" or "1" is on.
    if (mar.trimmed().isEmpty()) {
        bMarevankaIni = false;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"),
                              QStringLiteral("0"));
    } else {
        const QString m = mar.trimmed().toLower();
        bMarevankaIni = !(m == QLatin1String("0") || m == QLatin1String("false") || m == QLatin1String("ne"));
    }
    bMarevanka = bMarevankaIni;

    QString objekatDokumenta;
    bool dokumentNadjen = false;
    // The document decides its own type and location, whatever type the caller passed. When no row
    // is found, lProm stays as given and objekatDokumenta stays empty, which later leaves the
    // location unchosen.
    if (Protokol0 != 0 && baza) {
        ado::Recordset r;
        if (r.open(QStringLiteral("select * from robno where protokol = ?"), *baza, ado::CursorType::Static,
                   ado::LockType::ReadOnly, {Protokol0})
            && !r.eof()) {
            lProm = qint16(r.value(QStringLiteral("Promena")).toInt());
            objekatDokumenta = tekst(r.value(QStringLiteral("Objekat")));
            dokumentNadjen = true;
        }
    }
    Q_UNUSED(dokumentNadjen);

    // mPromenaPocetna is the type the list is limited to, and 0 means documents of every type.
    mPromenaPocetna = lProm;
    mPromena = lProm;
    cPromena = std::make_unique<master::Promene>(baza);
    cPromena->setPromena(lProm);
    // A built-in type the load has just inserted is read on the second load.
    if (lProm != 0 && !cPromena->PromenaOK())
        cPromena->setPromena(lProm);
    // The type is called unknown only when the connection reports no error. After a failed read
    // the load goes on, and OtvoriDokumente gives its own message if the data can't be opened.
    if (lProm != 0 && !cPromena->PromenaOK() && (!baza || baza->lastErrorText().isEmpty())) {
        MojModul::PrikaziPoruku(master::Promene::porukaNemaVrste(lProm), 16);
        close();
        return false;
    }
    // The direction is read from the first digit of the type number: 145 is an entry, 210 is not,
    // and neither is 0.
    bUlaz = QString::number(lProm).startsWith(u'1');
    cmdZtr->setVisible(lProm == 145);

    cObjekat = std::make_unique<master::Objekat>(baza);
    cObjekat->setTip(Tip);
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, Tip)) {
        close();
        return false;
    }
    cUObjekat = std::make_unique<master::Objekat>(baza);
    cUObjekat->setTip(0);
    cUObjekat->ObjekatIni(cboObjekat1, txtObjekat1, 0);

    // In the main window's area, as every document window opens, the main
    // window's status bar below it; it keeps its own size for when the user
    // restores it there.
    if (isWindow())
        app::prikaziFormu(this);
    else
        show();
    if (cboObjekat->count() > 0 && cboObjekat->currentIndex() < 0)
        cboObjekat->setCurrentIndex(0);
    if (Protokol0 != 0) {
        // An unknown document clears the choice: the list shows every location.
        cboObjekat->setCurrentIndex(-1);
        // The location code is the first word of a list entry, so "12 Magacin" is compared as
        // "12", without regard to case. An empty code skips the loop, as it could otherwise match
        // an entry with no text.
        for (int i = 0; i < cboObjekat->count() && !objekatDokumenta.isEmpty(); ++i)
            if (cboObjekat->itemText(i).section(u' ', 0, 0).trimmed().compare(objekatDokumenta, Qt::CaseInsensitive)
                == 0) {
                cboObjekat->setCurrentIndex(i);
                break;
            }
    }
    // No choice gives an empty mObjekat, which OtvoriDokumente takes as no location filter. The
    // text box and cObjekat are set from the same value, so all of them agree before the list is
    // opened.
    mObjekat = cboObjekat->currentIndex() < 0 ? QString()
                                                   : cboObjekat->currentText().section(u' ', 0, 0).trimmed();
    txtObjekat->setText(mObjekat);
    cObjekat->setObjekat(mObjekat);

    if (!OtvoriDokumente()) {
        close();
        return false;
    }
    // Whether these two columns exist is asked of the opened recordset, as not every database need
    // have them. The answer holds for the whole list, so it is taken once here.
    bImaKnjizeno = rs0->fields().contains(QStringLiteral("Knjizeno"));
    bImaVezuStorna = rs0->fields().contains(kolonaVezeStorna());
    // The fetch signal is connected only after the recordset is open, so a fetch that ended before
    // that would go unnoticed; the state is asked for directly.
    bFetchGotov = !rs0->isFetching();

    bool trazeno = false, nadjeno = false;
    if (Protokol0 != 0) {
        // The list is read synchronously, so the search sees every row.
        trazeno = true;
        nadjeno = rs0->find(QStringLiteral("Protokol = %1").arg(Protokol0), 0, ado::SearchDirection::Forward,
                            ado::FindStart::First);
    } else if (!BrojDok.isEmpty()) {
        trazeno = true;
        QString d = BrojDok;
        // The search takes its condition as text and not as a parameter, so quotes are doubled:
        // A'1 becomes 'A''1'. Should the number occur more than once, the search from the first
        // row finds the one earliest by location and type.
        d.replace(u'\'', QStringLiteral("''"));
        nadjeno = rs0->find(QStringLiteral("Dokument = '%1'").arg(d), 0, ado::SearchDirection::Forward,
                            ado::FindStart::First);
    }
    // The last document is shown in place of the missing one, and the status bar tells the user
    // so. An empty list has no row to move to.
    if (trazeno && !nadjeno) {
        app::statusText(QStringLiteral("Traženi dokument nije pronađen"));
        if (rs0->recordCount() > 0)
            rs0->moveLast();
    }
    bUcitano = true;
    Frame1->show();
    // Nothing need have moved the recordset since its signal was connected, as when no document
    // was asked for. The handler is called directly so that the form takes up the current row.
    rs0_MoveComplete();
    PostaviZaglavlje();
    // With no documents there are no lines to show, so the user starts in the first header field.
    if (rs0->recordCount() <= 0) {
        grdStavke->hide();
        txtZagl[0]->setFocus();
    }
    return true;
}

// Lets go of everything opened before and opens the list anew for mObjekat and mPromenaPocetna, so
// it can be called again after either changes. On failure it shows a message and returns false,
// with bUcitano still false and no recordset in the navigator.
bool frmRobno::OtvoriDokumente()
{
    m_upisNovog.reset();
    if (conRobno)
        conRobno->close();
    else
        conRobno = std::make_unique<ado::Connection>();
    bUcitano = false;
    mPromenaPrikaz = 0;
    // Each view drops its model before the model is destroyed, and the navigator drops its
    // recordset before rs0 is replaced below. The other order would leave them pointing at freed
    // objects.
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    grid->setModel(nullptr);
    m_modelLista.reset();
    Navigator->setRecordset(nullptr);
    auto greska = [] {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"), 0);
        return false;
    };
    if (db::runState().KonekcijaBaze.isEmpty() || !conRobno->open(db::runState().KonekcijaBaze))
        return greska();
    rs1 = std::make_unique<ado::Recordset>();
    cuvajStavkeKnjizenog();
    rs0 = std::make_unique<ado::Recordset>();

    // The filters are bound, never written into the statement.
    QString uslov;
    QVariantList parametri;
    // Keeps the location this list was opened for, apart from mObjekat, which can change later.
    m_objekatListe = mObjekat;
    if (!mObjekat.isEmpty()) {
        uslov = QStringLiteral(" WHERE Robno.Objekat = ? ");
        parametri << mObjekat;
    }
    // Parameters are added in the same order as their question marks. Location 12 and type 145
    // give "Robno.Objekat = ?" AND "Robno.Promena = ?" with the values 12, 145; a type alone
    // starts the WHERE itself, and with neither there is no WHERE at all.
    if (mPromenaPocetna != 0) {
        uslov += uslov.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        uslov += QStringLiteral("Robno.Promena = ? ");
        parametri << mPromenaPocetna;
    }
    // The left join keeps documents whose partner isn't in Partneri; their partner columns are
    // then NULL.
    const QString osnova = QStringLiteral(
        "SELECT Robno.*, Partneri.Partner AS PPartner, Partneri.NazivFirme, Partneri.PIB, %1 AS RegBroj "
        "FROM Robno LEFT JOIN Partneri ON Robno.Partner = Partneri.Partner")
                               .arg(master::pdvBrojKolona(QStringLiteral("Partneri")));
    rs0->setUpdateResync(ado::ResyncAll);
    if (!rs0->open(osnova + uslov + QStringLiteral(" Order by Objekat, Promena, Dokument"), *conRobno,
                   ado::CursorType::Static, ado::LockType::Optimistic, parametri))
        return greska();
    // The rows come from a join, so Robno is named as the one table that is written to. The
    // command below rereads a single row by its Protokol and leaves out the list's filters, so a
    // document whose location or type has just been changed can still be reread.
    rs0->setUniqueTable(QStringLiteral("Robno"));
    rs0->setResyncCommand(osnova + QStringLiteral(" WHERE Robno.Protokol = ? "));

    // A superuser gets all three levels without the right being asked for. Level 2 alone governs
    // the posting button and also fills two of the navigator's three permissions.
    if (app::prava().PravoSuperuser) {
        bPravoUlaz4 = bPravoUlaz3 = bPravoUlaz2 = true;
    } else {
        bPravoUlaz4 = app::imaPravo(kPravo, 4);
        bPravoUlaz3 = app::imaPravo(kPravo, 3);
        bPravoUlaz2 = app::imaPravo(kPravo, 2);
    }
    cmdKnjizi->setVisible(bPravoUlaz2);
    Navigator->setPermissions(bPravoUlaz4, bPravoUlaz2, bPravoUlaz2);
    Navigator->setActive(true);
    Navigator->setRecordset(rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    // These connections belong to this rs0 and end with it, so opening the list again doesn't make
    // the handlers run twice.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    connect(rs0.get(), &ado::Recordset::fetchComplete, this, [this] { rs0_FetchComplete(); });
    // Browsing needs a current row; an empty list leaves the navigator's mode and the focus as
    // they are.
    if (rs0->recordCount() > 0 && !rs0->bof() && !rs0->eof()) {
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        Navigator->setFocus();
    }
    bUcitano = true;
    return true;
}

// Posts the current document in a fixed order: the lock and the other refusals, the ledger, the
// posted mark, then the invoice or trade book. Each refusal returns before anything later is
// written, so a new check belongs above the ledger call.
void frmRobno::cmdKnjizi_Click()
{
    if (!rs0 || rs0->recordCount() <= 0 || rs0->bof() || rs0->eof())
        return;
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };
    qint32 protokol = v("Protokol").toInt();
    qint32 promena = v("Promena").toInt();

    if (app::opcije().Zabrana && !app::prava().PravoSuperuser) {
        bool greska = false;
        // A check that itself fails counts as locked: when the ledger can't be asked, the document
        // isn't posted again. The lock applies only with the Zabrana option on, and not to a
        // superuser.
        if (modRobno::PostojiUFinansijskom(protokol, &greska) || greska) {
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
            return;
        }
    }
    // A list opened for type 0 mixes types, so cPromena may still describe another document's
    // type. The questions below about the ledger and the books must be answered for this one.
    if (cPromena->Promena() != promena)
        cPromena->setPromena(promena);
    if (odbijTudjiDokument(false) || odbijPrenosUSvojObjekat())
        return;

    // A type that posts to the ledger with no engine is refused before the
    // invoice book is written, so nothing stands half-posted.
    std::unique_ptr<app::Kontir> kontir;
    if (cPromena->KFinansijsko()) {
        kontir = app::Kontir::napravi();
        if (!kontir) {
            MojModul::PrikaziPoruku(app::Kontir::porukaNedostupno(), 0);
            return;
        }
    }
    if (kontir) {
        const QDate datum = v("Datum").toDate();
        const QVariant dospece = v("Dospece");
        const QString partner = tekst(v("Partner"));
        // Gaps in the header are filled for the ledger: an empty partner goes as "0000", and a
        // missing or invalid due date becomes the document date. A document of 5 March with no due
        // date is thus due on 5 March.
        const app::KontirIshod ishod = kontir->Knjizi(
            protokol, promena, datum, tekst(v("Objekat")), partner.isEmpty() ? QStringLiteral("0000") : partner,
            tekst(v("Dokument")), dospece.isNull() || !dospece.toDate().isValid() ? datum : dospece.toDate(),
            tekst(v("U_Objekat")), tekst(v("BrFakture")), MojModul::NzIznos(v("Iznos")),
            MojModul::NzIznos(v("IznosPDV")), QString(), Money());
        if (!ishod.proknjizeno()) {
            // The order refused (a header that disagrees with its lines) is
            // told why; the invoice book is left for a posting that holds.
            const QString zasto = ishod.tekst.trimmed();
            MojModul::PrikaziPoruku(QStringLiteral("Knjiženje u finansijsko nije uspelo")
                                        + (zasto.isEmpty() ? QString() : QStringLiteral("\n") + zasto),
                                    0);
            return;
        }
        // Its order written, the document no longer waits for its posting
        // (a mark not written leaves it told as waiting, nothing worse).
        clsRobno robno;
        robno.setConnectString(db::runState().KonekcijaBaze);
        (void)robno.OznaciKnjizenoFin(protokol);
    }
    // The invoice book follows the order it belongs to: a document the
    // ledger refused leaves no row there either.
    if (!cPromena->Interni()) {
        // The engine works on a connection of its own, away from the form's rows.
        clsRobno robno;
        robno.setConnectString(db::runState().KonekcijaBaze);
        robno.UpisKnjige(protokol, promena);
    } else if (cPromena->KnjigaTK()) {
        // An internal document is no invoice, but a shop that keeps the
        // trade book holds every document that moves its stock there.
        clsRobno robno;
        robno.setConnectString(db::runState().KonekcijaBaze);
        robno.UpisKnjigeTrgovine(protokol);
    }
    // Posted again, the document and its postings agree: the word that they
    // differ goes, and a later change of its lines is told again.
    m_javljenaRazlika = 0;
    const QString napomena = napomenaDrugeStrane();
    app::statusText(QStringLiteral("Dokument %1 je proknjižen.").arg(tekst(v("Dokument")))
                    + (napomena.isEmpty() ? QString() : u' ' + napomena));
    MojModul::PrikaziPoruku(QStringLiteral("Knjiženje završeno"), 0);
}

// Makes the comparison routine, the menu and the form known to the program; it must run before any
// of them is asked for by name.
void frmRobno::registruj()
{
    registrujSpUporediRobnoGK();
    modRobno::registrujMeni();
    app::registrujFormu(QStringLiteral("frmRobno"), [](const QVariantList& a, bool) {
        // Arguments are type, location kind, document number and protocol, in that order, and ones
        // left out read as 0 or empty text. A call with only 145 therefore opens the list of type
        // 145 and searches for no document.
        auto arg = [&a](int i) { return i < a.size() ? a[i] : QVariant(); };
        qint16 prom = qint16(arg(0).toInt());
        qint32 tip = arg(1).toInt();
        QString broj = arg(2).toString();
        qint32 protokol = arg(3).toInt();
        auto* f = new frmRobno;
        // On refusal the form has already closed itself and is due for deletion, so it isn't
        // touched here; the caller gets only the refusal text.
        if (!f->Prikaz(prom, tip, broj, protokol))
            return app::Ishod::odbijeno(QStringLiteral("Greska u pristupu podacima kod otvaranja forme"));
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

} // namespace vrk::goods
