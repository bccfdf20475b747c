/*
 * Runs the dialog that reviews and closes a till day, while the queries and postings themselves
 * are done by the kasakraj functions. A review in cmdOk_Click comes first: it fills m_zbir and
 * m_artikli, binds them to the two grids and decides which buttons show. The closing print and the
 * trade book entry then read m_zbir again instead of querying, and the article print takes what
 * grdArtikli shows. The recordsets and their models belong to the dialog and are reused by later
 * reviews, so the grids must let go of them before they are refilled, closed or destroyed.
 */
#include "retail/till/frmKasaKraj.h"

#include "core/launch/Kasa.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/till/KasaKraj.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include "platform/widgets/DatumPolje.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

const QColor kZuta(0xFF, 0xFF, 0x00);
const QColor kCijan(0x00, 0xFF, 0xFF);

// The shared connection can be null, so the handlers that query through it return early in that
// case and leave the window as it is.
ado::Connection* radna()
{
    return db::runState().conBaza;
}

// A null colour puts back the style's own base colour. The grids are reused between reviews, so
// without this an open day would keep the colour of a closed one reviewed before it.
void obojiGrid(DataGrid* g, const QColor* boja)
{
    QPalette p = g->palette();
    p.setColor(QPalette::Base, boja ? *boja : g->style()->standardPalette().color(QPalette::Base));
    g->setPalette(p);
}

// An ADO recordset is at both ends at once when it is empty, so this test holds wherever the
// cursor stands and does not move it.
bool imaRedova(ado::Recordset& rs)
{
    return rs.isOpen() && !(rs.bof() && rs.eof());
}

} // namespace

frmKasaKraj::frmKasaKraj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKasaKraj"));
    setWindowTitle(QStringLiteral("Zaključivanje kase"));
    setModal(true);
    napraviKontrole();
}

frmKasaKraj::~frmKasaKraj()
{
    // The unique_ptr members are destroyed before the QDialog base deletes its child widgets.
    // Detaching here keeps the grids from holding models that are already gone.
    grdPlacanje->setModel(nullptr);
    grdArtikli->setModel(nullptr);
}

void frmKasaKraj::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* gore = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Datum i smena"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->installEventFilter(this);
    auto* f = new QGridLayout(Frame1);
    dtDatum = new DatumPolje(Frame1);
    dtDatum->setObjectName(QStringLiteral("dtDatum"));
    dtDatum->setCalendarPopup(true);
    dtDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    txtSmena = new QLineEdit(QStringLiteral("0"), Frame1);
    txtSmena->setObjectName(QStringLiteral("txtSmena"));
    txtSmena->setMaxLength(1);
    txtSmena->setMaximumWidth(40);
    txtSmena->installEventFilter(this);
    UpDown1 = new QSpinBox(Frame1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(0, 9);
    UpDown1->setMaximumWidth(40);
    cmbObj = new QComboBox(Frame1);
    cmbObj->setObjectName(QStringLiteral("cmbObj"));
    f->addWidget(new QLabel(QStringLiteral("Datum:"), Frame1), 0, 0);
    f->addWidget(dtDatum, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Smena:"), Frame1), 0, 2);
    f->addWidget(txtSmena, 0, 3);
    f->addWidget(UpDown1, 0, 4);
    f->addWidget(new QLabel(QStringLiteral("Objekat:"), Frame1), 0, 5);
    f->addWidget(cmbObj, 0, 6);
    gore->addWidget(Frame1, 1);
    const auto dugme = [this](const QString& ime, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(ime);
        // Push buttons in a QDialog are auto-default, so Enter would click one of them. Here Enter
        // moves the focus on instead, see keyPressEvent.
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = dugme(QStringLiteral("cmdOK"), QStringLiteral("&Pregled"));
    cmdZakljuci = dugme(QStringLiteral("cmdZakljuci"), QStringLiteral("Za&ključi"));
    cmdZ = dugme(QStringLiteral("cmdZ"), QStringLiteral("&Fiskalni izveštaj"));
    cmdZ->setToolTip(QStringLiteral("Zaključi fiskalni dan (na fiskalnom štampaču)"));
    cmdIzlaz = dugme(QStringLiteral("cmdIzlaz"), QStringLiteral("&Izlaz"));
    for (QPushButton* b : {cmdOK, cmdZakljuci, cmdZ, cmdIzlaz})
        gore->addWidget(b);
    glavni->addLayout(gore);

    grdPlacanje = new DataGrid(this);
    grdPlacanje->setObjectName(QStringLiteral("grdPlacanje"));
    glavni->addWidget(grdPlacanje, 1);
    auto* dole = new QHBoxLayout;
    grdArtikli = new DataGrid(this);
    grdArtikli->setObjectName(QStringLiteral("grdArtikli"));
    dole->addWidget(grdArtikli, 1);
    fraStampa = new QGroupBox(this);
    fraStampa->setObjectName(QStringLiteral("fraStampa"));
    auto* s = new QVBoxLayout(fraStampa);
    // The position of a caption is the index handed to cmdStampa_Click, so the order here must
    // match the cases of its switch; the two tooltips below also go by index.
    const char* natpisi[] = {"&Stampa zakljucenja", "Stampa &artikala", "Iz&veštaj", "&Kalkulacija", "&Upis u TK"};
    for (int i = 0; i < 5; ++i) {
        cmdStampa[i] = dugme(QStringLiteral("cmdStampa_%1").arg(i), QString::fromUtf8(natpisi[i]));
        s->addWidget(cmdStampa[i]);
        connect(cmdStampa[i], &QPushButton::clicked, this, [this, i] { cmdStampa_Click(i); });
    }
    cmdStampa[3]->setToolTip(QStringLiteral("Kreiraj kalkulaciju iz magacina za svu robu koja je prikazana u prodaji"));
    cmdStampa[4]->setToolTip(QStringLiteral("Upis GOTOVINSKOG pazara u trgovačku knjigu"));
    s->addStretch(1);
    dole->addWidget(fraStampa);
    glavni->addLayout(dole, 1);

    // These stay hidden until a review finds rows, since there is nothing to close or print before
    // that. The payment and article grids appear separately, as their queries succeed.
    for (QWidget* w : std::initializer_list<QWidget*>{grdPlacanje, grdArtikli, fraStampa, cmdZakljuci, cmdZ})
        w->setVisible(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmKasaKraj::cmdOk_Click);
    connect(cmdZakljuci, &QPushButton::clicked, this, &frmKasaKraj::cmdZakljuci_Click);
    connect(cmdZ, &QPushButton::clicked, this, &frmKasaKraj::cmdZ_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtSmena, &QLineEdit::textChanged, this, [this] { txtSmena_Change(); });
    // An arrow step goes through the text box, so it is checked by txtSmena_Change like a typed
    // digit. From 3 the up arrow gives 4, which is above the highest shift, and both controls go
    // back to 0.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { txtSmena->setText(QString::number(v)); });
    resize(900, 600);
}

void frmKasaKraj::Prikaz()
{
    Form_Load();
    exec();
}

// Having nothing left to close does not stop the loading, because closed shifts can still be
// reviewed. The first shop in the list also becomes the reviewed shop, so m_pregledana has a value
// before the first review.
void frmKasaKraj::Form_Load()
{
    dtDatum->setDate(QDate::currentDate());
    ado::Connection* con = radna();
    if (!con)
        return;
    if (!kasakraj::imaOtvorenih(*con))
        MojModul::PrikaziPoruku(QStringLiteral("Nemate ništa za zaključivanje. Sve smene su već zaključene. Možete "
                                               "pogledati izveštaj o ranije zaključenim smenama."));
    cmbObj->clear();
    cmbObj->addItems(kasakraj::prodavnice(*con));
    if (cmbObj->count() > 0) {
        cmbObj->setCurrentIndex(0);
        m_pregledana = cmbObj->currentText();
    }
}

// Accepts shifts 0 to 3 and turns anything else into 0. An empty box also reads as 0, but its text
// is left empty.
void frmKasaKraj::txtSmena_Change()
{
    // The setText below fires textChanged again; the flag makes that nested call return at once.
    if (m_menjam)
        return;
    m_menjam = true;
    const int v = txtSmena->text().toInt();
    if (v > 3 || v < 0) {
        txtSmena->setText(QStringLiteral("0"));
        m_smena = 0;
    } else {
        m_smena = v;
    }
    // The up-down is the box's buddy: it shows what the box holds, so its
    // arrows step on from the shift typed.
    {
        // Without the blocker, setValue would send its number back into the text box through
        // valueChanged.
        const QSignalBlocker tiho(UpDown1);
        UpDown1->setValue(m_smena);
    }
    // The box takes one character, so the digit must stay selected for the next one typed to
    // replace it.
    txtSmena->selectAll();
    m_menjam = false;
}

// Binds m_zbir to the payment grid. The model is created on the first call and afterwards pointed
// at the recordset again, so one model serves the whole life of the window.
void frmKasaKraj::prikaziPlacanje(bool zakljuceni)
{
    if (!m_modelZbir)
        m_modelZbir = std::make_unique<ado::RecordsetModel>(m_zbir.get());
    else
        m_modelZbir->setRecordset(m_zbir.get());
    grdPlacanje->setModel(m_modelZbir.get());
    grdPlacanje->retrieveFields();
    // Columns 2, 3 and 4 hold amounts and get two decimals, aligned right. A column the grid does
    // not have is skipped.
    for (int c = 2; c < 5; ++c)
        if (DataGridColumn* k = grdPlacanje->column(c)) {
            k->setNumberFormat(QStringLiteral("#,##0.00"));
            k->setAlignment(DataGridColumn::Right);
        }
    obojiGrid(grdPlacanje, zakljuceni ? &kZuta : nullptr);
    grdPlacanje->setVisible(true);
}

void frmKasaKraj::prikaziArtikle(bool zakljuceni)
{
    if (!m_modelArtikli)
        m_modelArtikli = std::make_unique<ado::RecordsetModel>(m_artikli.get());
    else
        m_modelArtikli->setRecordset(m_artikli.get());
    grdArtikli->setModel(m_modelArtikli.get());
    grdArtikli->retrieveFields();
    for (int c = 3; c < 6; ++c)
        if (DataGridColumn* k = grdArtikli->column(c)) {
            k->setNumberFormat(QStringLiteral("#,##0.00"));
            k->setAlignment(DataGridColumn::Right);
        }
    // The barcode column is of use just where the shop works with barcodes, so its visibility
    // follows that setting.
    if (DataGridColumn* b = grdArtikli->column(1))
        b->setVisible(app::konfiguracija().Barkod);
    obojiGrid(grdArtikli, zakljuceni ? &kCijan : nullptr);
    grdArtikli->setVisible(true);
}

// Looks for closed documents first and for open ones if there are none, so a day shows in one
// state at a time. With shift 2 and closed rows found, the user is told, the grids are coloured
// and the print buttons appear; with shift 0 the same view comes without the message. If only open
// rows exist, the grids stay plain and the closing button appears instead.
void frmKasaKraj::cmdOk_Click()
{
    ado::Connection* con = radna();
    if (!con)
        return;
    m_smena = txtSmena->text().toInt();
    m_pregledana = cmbObj->currentText();
    grdPlacanje->setVisible(false);
    grdArtikli->setVisible(false);
    fraStampa->setVisible(false);
    // The same recordset objects are filled again below, so the grids are detached before the
    // queries run.
    grdPlacanje->setModel(nullptr);
    grdArtikli->setModel(nullptr);
    if (!m_zbir)
        m_zbir = std::make_unique<ado::Recordset>();
    if (!m_artikli)
        m_artikli = std::make_unique<ado::Recordset>();
    const QDate datum = dtDatum->date();
    // The error text is read from the connection, so it must be reported before clearErrors wipes
    // it.
    const auto neuspeh = [con] {
        MojModul::PrijaviGresku(QStringLiteral("frmKasaKraj.Pregled"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
    };
    // Closed documents of the shift, or every posted one of the day.
    const auto izbor = m_smena > 0 ? kasakraj::Izbor::ZakljuceniSmene : kasakraj::Izbor::SviDana;
    if (!kasakraj::zbirPlacanja(*con, datum, m_pregledana, izbor, m_smena, *m_zbir))
        return neuspeh();
    if (imaRedova(*m_zbir)) {
        if (m_smena > 0)
            MojModul::PrikaziPoruku(QStringLiteral("Smena je već zaključena, možete je pregledati"));
        prikaziPlacanje(true);
        cmdZakljuci->setVisible(false);
        cmdZ->setVisible(false);
        fraStampa->setVisible(true);
        if (!kasakraj::zbirArtikala(*con, datum, m_pregledana, m_smena, *m_artikli))
            return neuspeh();
        prikaziArtikle(true);
        return;
    }
    // Open documents are asked for with shift 0, whatever shift was typed.
    if (!kasakraj::zbirPlacanja(*con, datum, m_pregledana, kasakraj::Izbor::Otvoreni, 0, *m_zbir))
        return neuspeh();
    if (imaRedova(*m_zbir)) {
        prikaziPlacanje(false);
        cmdZakljuci->setVisible(true);
        cmdZ->setVisible(kasakraj::fiskalniPrinterInstaliran());
        if (!kasakraj::zbirArtikala(*con, datum, m_pregledana, 0, *m_artikli))
            return neuspeh();
        prikaziArtikle(false);
        return;
    }
    // Neither query gave rows. The grids and the print frame were already hidden at the start, so
    // just the two closing buttons are left to hide.
    MojModul::PrikaziPoruku(QStringLiteral("Nemate podatke za traženi datum"));
    cmdZakljuci->setVisible(false);
    cmdZ->setVisible(false);
}

void frmKasaKraj::cmdZakljuci_Click()
{
    ado::Connection* con = radna();
    if (!con)
        return;
    // The three captions stand for Yes, No and Cancel. Yes prints and then closes, No closes
    // without printing, and any other answer closes nothing and hides the print frame.
    const int odgovor =
        MojModul::PrikaziPoruku(QStringLiteral("Stampa izvestaja i zakljucivanje kase"), MsgYesNoCancel | MsgQuestion,
                                QStringLiteral("Zakljucivanje kase"), QStringLiteral("Stampa;Bez stampe;Odustani"));
    if (odgovor == MsgYes || odgovor == MsgNo) {
        if (odgovor == MsgYes)
            stampaZakljucenja();
        // A failed or empty closing is rolled back and, as before, not told.
        kasakraj::zakljuci(*con, dtDatum->date(), cmbObj->currentText());
        con->clearErrors();
        fraStampa->setVisible(true);
    } else {
        fraStampa->setVisible(false);
    }
}

QString frmKasaKraj::naslovDana() const
{
    return MojModul::FormatDatum(dtDatum->date()) + QStringLiteral(" Smena: ") + QString::number(m_smena);
}

void frmKasaKraj::cmdStampa_Click(int index)
{
    switch (index) {
    case 0:
        stampaZakljucenja();
        break;
    case 1:
        stampaArtikala();
        break;
    case 2:
        izvestaj();
        break;
    case 3:
        // The costing is made for the shop of the last review, not for whatever the list shows
        // now, and its last argument is fixed at "01".
        NapraviKalkMpIzlaz(dtDatum->date(), m_pregledana, QStringLiteral("01"));
        break;
    case 4:
        upisUTK();
        break;
    default:
        break;
    }
}

// Prints the rows of the last review from m_zbir without a new query. The cursor may have been
// moved through the grid, so it goes back to the first row. Unlike in izvestaj, the recordset is
// lent to the report window and stays owned by the dialog.
void frmKasaKraj::stampaZakljucenja()
{
    if (!m_zbir || !m_zbir->isOpen())
        return;
    m_zbir->moveFirst();
    auto* w = new reports::frmIzvestaji;
    w->NaslovDokumenta = QStringLiteral("Zaključenje kase na dan ") + MojModul::FormatDatum(dtDatum->date())
                         + QStringLiteral(" Objekat: ") + cmbObj->currentText() + QStringLiteral(" Smena: ")
                         + QString::number(m_smena);
    w->Prikaz(QStringLiteral("Kasa Kraj Sub"), m_zbir.get(), QString(), QStringLiteral("Robno.xml"), false, true, 0);
    // The review's rows stay with the window, so a preview is closed with it.
    if (w->isVisible())
        w->close();
    w->otpusti();
}

void frmKasaKraj::stampaArtikala()
{
    // The grid has no model before a review, or after one that found no articles to show.
    if (!grdArtikli->model())
        return;
    MojModul::StampajTabelu(grdArtikli, QStringLiteral("Pregled prodaje na dan ") + naslovDana(), true, 0);
}

void frmKasaKraj::izvestaj()
{
    ado::Connection* con = radna();
    if (!con)
        return;
    // Nothing owns this recordset until setParent gives it to the report window, so the failure
    // path has to delete it by hand.
    auto* podaci = new ado::Recordset;
    if (!kasakraj::prodajaPoArtiklima(*con, dtDatum->date(), cmbObj->currentText(), m_smena, *podaci)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKasaKraj.Izvestaj"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
        delete podaci;
        return;
    }
    auto* w = new reports::frmIzvestaji;
    podaci->setParent(w);
    w->Ekran = true;
    w->bSubreport = true;
    w->NaslovDokumenta = QStringLiteral("Pregled prodaje na dan ") + naslovDana();
    w->Prikaz(QStringLiteral("Kasa Kraj"), podaci, QString(), QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

// Takes the cash total out of the reviewed rows and leaves the posting to upisiGotovinu, which is
// handed pitaj to put the amount to the user. Any answer other than No counts as consent. Just the
// Greska result is reported here.
void frmKasaKraj::upisUTK()
{
    ado::Connection* con = radna();
    if (!con || !m_zbir || !imaRedova(*m_zbir))
        return;
    const Money gotovina = kasakraj::gotovina(*m_zbir);
    const auto pitaj = [](Money iznos) {
        return MojModul::PrikaziPoruku(QStringLiteral("Upis ") + MojModul::SqlIznos(iznos)
                                           + QStringLiteral(" u trgovačku knjigu "),
                                       MsgYesNo)
               != MsgNo;
    };
    if (kasakraj::upisiGotovinu(*con, cmbObj->currentText(), dtDatum->date(), gotovina, pitaj)
        == kasakraj::UpisTK::Greska) {
        MojModul::PrijaviGresku(QStringLiteral("frmKasaKraj.UpisUTK"), 0, con->lastErrorText(), true, true, con);
        con->clearErrors();
    }
}

void frmKasaKraj::NapraviKalkMpIzlaz(const QDate& zaDan, const QString& sObj, const QString& sMag)
{
    ado::Connection* con = radna();
    if (!con)
        return;
    QString broj, greska;
    if (!kasakraj::napraviKalkMpIzlaz(*con, zaDan, sObj, sMag, &broj, &greska)) {
        MojModul::PrijaviGresku(QStringLiteral("NapraviKalkMpIzlaz"), 0,
                                QStringLiteral("Kalkulacija nije pravilno kreirana & ") + greska, true, true, con);
        con->clearErrors();
        return;
    }
    // Success with an empty number means there is no document to announce, so the clipboard is
    // left untouched.
    if (broj.isEmpty())
        return;
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(broj);
    }
    MojModul::PrikaziPoruku(QStringLiteral("Napravljena kalkulacija br. ") + broj, MsgInformation);
}

void frmKasaKraj::cmdZ_Click()
{
    bool uredu;
    if (app::opcije().PosInstaliran) {
        // The connection is published before the till is started with its command, so that it is
        // already in place by then. This branch counts as done once the call returns; the printer
        // message below can come just from the other branch.
        app::publishWorkingConnection();
        MojModul::PokreniKasu(QStringLiteral("/ZREPORT"));
        uredu = true;
    } else {
        uredu = kasakraj::zakljuciFiskalniDan(app::appState().KorisnikIme, db::runState().KonekcijaBaze);
    }
    if (!uredu)
        MojModul::PrikaziPoruku(QStringLiteral("Nije pravilno uspostavljena veza sa Fiskalnim printerom"),
                                MsgInformation);
}

bool frmKasaKraj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the frame shows or hides the fiscal report button, even where the
        // review left it hidden. isHidden reads the button's own flag, so the click flips exactly
        // what setVisible last set.
        cmdZ->setVisible(cmdZ->isHidden());
        return true;
    }
    if (watched == txtSmena) {
        if (event->type() == QEvent::FocusIn) {
            txtSmena->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Keys without a printable character, such as Backspace or the arrows, skip the digit
            // filter and keep working. A printable one that the filter refuses is swallowed here
            // and never reaches the box.
            if (!t.isEmpty() && t.at(0).isPrint()) {
                int ascii = t.at(0).unicode();
                if (!MojModul::FiltrirajBrojeve(ascii))
                    return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmKasaKraj::keyPressEvent(QKeyEvent* event)
{
    // Enter steps to the next control like Tab. It must not reach QDialog, which would look for a
    // default button to click.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmKasaKraj::closeEvent(QCloseEvent* event)
{
    // The grids are detached before the recordsets under them close. The objects themselves are
    // kept, so a later review can fill them again, and stampaZakljucenja tests isOpen for this
    // state.
    grdPlacanje->setModel(nullptr);
    grdArtikli->setModel(nullptr);
    if (m_zbir)
        m_zbir->close();
    if (m_artikli)
        m_artikli->close();
    QDialog::closeEvent(event);
}

} // namespace vrk::retail
