/*
 * Builds a dialog that carries documents into another bookkeeping or year and runs the work
 * through two connections, source and target. pripremi picks one of two modes before the form is
 * shown: single invoices through PrenosFaktura, or a whole period through PrenosPerioda, which
 * copies at once, writes a zip package or takes one in. Leaving the firm or year box stores the
 * chosen target and tries to open it, and only success enables the copy buttons. Each job calls
 * Konektuj again before it touches the connections. While a job runs, m_radi blocks a second copy
 * and the closing of the form, because the progress callbacks let user events through.
 */
#include "exchange/transfer/frmPrenosF.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Opcije.h"
#include "core/settings/IniVrednost.h"
#include "core/util/ModZipUnzip.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ProgressDisplay.h"
#include "db/StatusWindow.h"
#include "db/TableTransfer.h"
#include "db/UserFolders.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "exchange/transfer/PrenosFaktura.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/PonudaKnjigovodstava.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::exchange {

namespace {

const QString kNepravilanDatum = QStringLiteral(
    "Nepravilan format datuma (kucajte dd/mm tj. razmak ili tacku izmedju dana i meseca)");

// Qt keeps override cursors on a stack, so each set needs its restore. The destructor gives that
// on every way out, an exception included. The users open a block of their own around the work so
// that the normal cursor is back before any message box appears.
class Cekanje
{
public:
    Cekanje() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cekanje() { QGuiApplication::restoreOverrideCursor(); }
};

// White while a box takes input, the system's grey while it does not.
void boja(QLineEdit* e, bool ukljucen)
{
    e->setEnabled(ukljucen);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ukljucen ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    e->setPalette(p);
}

} // namespace

// Everything is built for the period mode with dates as the filter; pripremi later changes what
// the invoice mode needs. The copy and receive buttons start disabled and wait for Text1_Validate.
frmPrenosF::frmPrenosF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrenosF"));
    setWindowTitle(QStringLiteral("Kopiranje dokumenata iz knjigovodstva u knjigovodstvo"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame3 = new QGroupBox(QStringLiteral("Računi Usluge"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    const char* natpisi[6] = {"Na knjigovodstvo", "Od datuma", "Do datuma", "Broj Fakture:", "Do broja", "Na godinu:"};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(natpisi[i]), Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    auto* g1 = new QGridLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Each box reports with its own index, captured by value: 0 is the target firm, 1 the
        // first date, 2 the last date, 3 the target year. The verdict goes back through the
        // pointer, so the handler must finish before the signal's sender reads it.
        connect(LeaveCheck::of(Text1[i]), &LeaveCheck::validate, this, [this, i](bool* cancel) {
            bool c = false;
            Text1_Validate(i, c);
            *cancel = c;
        });
    }
    Text1[3]->setMaxLength(4);
    boja(Text1[1], true);
    boja(Text1[2], true);
    for (int i = 0; i < 2; ++i) {
        txtBroj[i] = new QLineEdit(Frame1);
        txtBroj[i]->setObjectName(QStringLiteral("txtBroj_%1").arg(i));
        boja(txtBroj[i], false);
        txtBroj[i]->hide();
    }
    Label1[3]->hide();
    Label1[4]->hide();
    Opt[0] = new QRadioButton(QStringLiteral("Po &Datumu"), Frame1);
    Opt[1] = new QRadioButton(QStringLiteral("Po &Broju"), Frame1);
    for (int i = 0; i < 2; ++i) {
        Opt[i]->setObjectName(QStringLiteral("Opt_%1").arg(i));
        // A switch between the two buttons fires toggled twice, once for the one going off. Acting
        // only on the one going on gives a single Opt_Click per change.
        connect(Opt[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Opt_Click();
        });
    }
    // The connections are already made, so this runs Opt_Click at once: the date boxes open and
    // the number box is closed. The text boxes therefore have to exist before this line.
    Opt[0]->setChecked(true);
    Opt[1]->hide();

    // The position in this array is the box's index, and up to 12 it must agree with
    // KutijaPrenosa, since izborPerioda passes the index on as the box. The digit in a caption is
    // only its shortcut key: "&5. Trgovačka knjiga" stands at index 6. Boxes 13 and 14 have no
    // value in the enum and serve the invoice mode alone.
    const char* kutije[15] = {"&Artikli",
                              "&Partneri",
                              "&1. Fakture VP",
                              "&2. Kalkulacije VP",
                              "&3. Fakture MP",
                              "&4. Kalkulacije MP",
                              "&5. Trgovačka knjiga",
                              "&6. Evidencija Pazara",
                              "&7. Knjiga U-RAČ",
                              "&8. Knjiga I-RAČ",
                              "&Svi",
                              "&9. Proizvodnja",
                              "&Fakture Usluge",
                              "&Avansni Računi",
                              "Samo &otvoreni avansi"};
    for (int i = 0; i < 15; ++i) {
        // Boxes 0, 1 and 10 go into the top frame, 12 to 14 into the services frame and the rest
        // into the lower one. Hiding a frame in pripremi thus hides its whole group.
        QWidget* okvir = (i <= 1 || i == 10) ? static_cast<QWidget*>(Frame1)
                                             : (i >= 12 ? static_cast<QWidget*>(Frame3) : static_cast<QWidget*>(Frame2));
        chkTabele[i] = new QCheckBox(QString::fromUtf8(kutije[i]), okvir);
        chkTabele[i]->setObjectName(QStringLiteral("chkTabele_%1").arg(i));
    }
    for (int i : {0, 1, 10, 14})
        chkTabele[i]->setChecked(true);
    chkTabele[11]->hide();

    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    g1->addWidget(Label1[0], 0, 0);
    g1->addWidget(Text1[0], 0, 1);
    g1->addWidget(Label1[5], 0, 2);
    g1->addWidget(Text1[3], 0, 3);
    g1->addWidget(Opt[0], 1, 0);
    g1->addWidget(Opt[1], 1, 2);
    g1->addWidget(Label1[1], 2, 0);
    g1->addWidget(Text1[1], 2, 1);
    g1->addWidget(Label1[2], 2, 2);
    g1->addWidget(Text1[2], 2, 3);
    g1->addWidget(Label1[3], 3, 0);
    g1->addWidget(txtBroj[0], 3, 1);
    g1->addWidget(Label1[4], 3, 2);
    g1->addWidget(txtBroj[1], 3, 3);
    g1->addWidget(chkTabele[0], 4, 0);
    g1->addWidget(chkTabele[1], 4, 1);
    g1->addWidget(chkTabele[10], 4, 2);
    g1->addWidget(ProgressBar1, 5, 0, 1, 4);

    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(chkTabele[12], 0, 0);
    g3->addWidget(chkTabele[13], 0, 1);
    g3->addWidget(chkTabele[14], 0, 2);
    lblPrefix = new QLabel(QStringLiteral("Prefix:"), Frame3);
    lblPrefix->setObjectName(QStringLiteral("lblPrefix"));
    lblSufix = new QLabel(QStringLiteral("Sufix:"), Frame3);
    lblSufix->setObjectName(QStringLiteral("lblSufix"));
    txtPrefix = new QLineEdit(QStringLiteral("_"), Frame3);
    txtPrefix->setObjectName(QStringLiteral("txtPrefix"));
    txtSufix = new QLineEdit(QStringLiteral("-22"), Frame3);
    txtSufix->setObjectName(QStringLiteral("txtSufix"));
    g3->addWidget(lblPrefix, 1, 0);
    g3->addWidget(txtPrefix, 1, 1);
    g3->addWidget(lblSufix, 1, 2);
    g3->addWidget(txtSufix, 1, 3);
    for (QWidget* w : {static_cast<QWidget*>(lblPrefix), static_cast<QWidget*>(lblSufix),
                       static_cast<QWidget*>(txtPrefix), static_cast<QWidget*>(txtSufix)})
        w->hide();

    auto* g2 = new QGridLayout(Frame2);
    int mesto = 0;
    // The boxes fill two columns row by row: box 4 comes third, so mesto is 2 and it lands in row
    // 1, column 0. Box 11 comes last and is hidden by default, so it leaves no gap between the
    // others.
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        g2->addWidget(chkTabele[i], mesto / 2, mesto % 2);
        ++mesto;
    }

    cmdKopi[0] = new QPushButton(QStringLiteral("Kopiraj"), this);
    cmdKopi[1] = new QPushButton(QStringLiteral("Pošalji paket"), this);
    for (int i = 0; i < 2; ++i) {
        cmdKopi[i]->setObjectName(QStringLiteral("cmdKopi_%1").arg(i));
        cmdKopi[i]->setEnabled(false);
        connect(cmdKopi[i], &QPushButton::clicked, this, [this, i] { cmdKopi_Click(i); });
    }
    cmdPrimi = new QPushButton(QStringLiteral("Primi paket"), this);
    cmdPrimi->setObjectName(QStringLiteral("cmdPrimi"));
    cmdPrimi->setToolTip(
        QStringLiteral("Prijem paketa podataka - prethodno morate snimiti paket sa podacima na C:\\"));
    cmdPrimi->setEnabled(false);
    connect(cmdPrimi, &QPushButton::clicked, this, [this] { cmdPrimi_Click(); });
    cmdIzlaz = new QPushButton(QStringLiteral("Odustani"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    // A click on it closes the form without the boxes' checks.
    cmdIzlaz->setFocusPolicy(Qt::TabFocus);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmad = new QVBoxLayout;
    for (QPushButton* b : {cmdKopi[0], cmdKopi[1], cmdPrimi, cmdIzlaz}) {
        // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of
        // them and could start a copy.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    dugmad->addStretch();

    auto* okviri = new QVBoxLayout;
    okviri->addWidget(Frame1);
    okviri->addWidget(Frame3);
    okviri->addWidget(Frame2);
    auto* h = new QHBoxLayout(this);
    h->addLayout(okviri);
    h->addLayout(dugmad);

    QWidget* redom[] = {Text1[0], Text1[3], Text1[1],   Text1[2], txtBroj[0],
                        txtBroj[1], cmdKopi[0], cmdIzlaz, cmdKopi[1], cmdPrimi};
    // Each call links one pair, so the ten widgets need nine calls, and the order of the array is
    // the order of the Tab key.
    for (size_t i = 0; i + 1 < std::size(redom); ++i)
        setTabOrder(redom[i], redom[i + 1]);
    // A group box has no double-click signal, so eventFilter watches for the event on these two
    // frames.
    Frame1->installEventFilter(this);
    Frame3->installEventFilter(this);
    MojModul::EnterKaoTab(this);
}

// Closes the connections when the form was accepted; after a rejection done() has already closed
// them and this call does nothing.
frmPrenosF::~frmPrenosF()
{
    zatvoriVeze();
}

void frmPrenosF::registruj()
{
    // The arguments are, in order, the invoice mode, the services switch and a starting invoice
    // number. value() gives an empty QVariant for one left out, so a call with no arguments opens
    // the period form. The form lives on the stack, and the call returns once the dialog has
    // closed.
    app::registrujFormu(QStringLiteral("frmPrenosF"), [](const QVariantList& a, bool) {
        frmPrenosF f(QApplication::activeWindow());
        f.Prikaz(a.value(0).toBool(), a.value(1).toBool(), a.value(2).toString());
        return app::Ishod::ok();
    });
}

// Must run once before the form is shown. bpFakture decides the mode for the whole life of the
// form; the other two parameters matter only when it is true.
void frmPrenosF::pripremi(bool bpFakture, bool bFaktureUsluge, const QString& sOdFakture)
{
    const auto& s = app::appState();
    if (bpFakture) {
        Frame2->hide();
        txtBroj[0]->show();
        Label1[3]->show();
        Label1[4]->show();
        Opt[1]->show();
        cmdKopi[1]->hide();
        // cmdKopi_Click reads this flag to choose between KopirajFakture and Prenos2.
        m_kopiranjeFaktura = true;
        // The target is the same firm: only its year is chosen.
        Text1[0]->setText(s.SifraFirme);
        Text1[0]->setEnabled(false);
        // Checking the button also runs Opt_Click, which closes the date boxes and opens the
        // number box.
        if (!sOdFakture.isEmpty())
            Opt[1]->setChecked(true);
        if (bFaktureUsluge) {
            for (int i : {12, 13, 14})
                chkTabele[i]->setChecked(true);
            // Unticked as well as hidden, because the run reads the tick and not the visibility. A
            // double click on the top frame brings these boxes back.
            for (int i : {0, 1, 10}) {
                chkTabele[i]->setChecked(false);
                chkTabele[i]->hide();
            }
        } else {
            for (int i : {12, 13, 14, 0, 1, 10})
                chkTabele[i]->setChecked(false);
            Frame3->hide();
        }
        if (!sOdFakture.isEmpty()) {
            txtBroj[0]->setText(sOdFakture);
            txtBroj[1]->setText(sOdFakture);
        }
    } else if (s.NazivFirme.left(8).toUpper() == QStringLiteral("TIRSOVAN")) {
        for (int i : {0, 1, 10}) {
            chkTabele[i]->setChecked(false);
            chkTabele[i]->hide();
        }
        for (int i : {6, 7, 8, 9})
            chkTabele[i]->hide();
        chkTabele[11]->show();
        const QString danas = QDate::currentDate().toString(app::opcije().FormatDatuma);
        Text1[1]->setText(danas);
        Text1[2]->setText(danas);
    }
    // Kept as the source firm, against which Text1_Validate tests that the target is another
    // bookkeeping or another year.
    m_sifraIzvora = s.SifraFirme;
    if (!bpFakture)
        MojModul::PonudiKnjigovodstva(Text1[0]);
    Text1[3]->setText(QString::number(QDate::currentDate().year()));
    // Takes the last two digits of the working year: for 2024 the suffix becomes "-24", in place
    // of the one set in the constructor.
    txtSufix->setText(QStringLiteral("-") + s.Godina.right(2));
    // The hidden frames drop out of the form's height.
    layout()->activate();
    resize(width(), sizeHint().height());
}

void frmPrenosF::Prikaz(bool bpFakture, bool bFaktureUsluge, const QString& sOdFakture)
{
    pripremi(bpFakture, bFaktureUsluge, sOdFakture);
    exec();
}

// Opens the boxes of the chosen filter and greys the others, so the dates and the number are not
// both open for input. isVisibleTo is asked because the form itself is not yet shown when this
// first runs, and isVisible would then be false for every box.
void frmPrenosF::Opt_Click()
{
    const bool poBroju = Opt[1]->isChecked();
    boja(txtBroj[0], poBroju);
    if (txtBroj[1]->isVisibleTo(this))
        boja(txtBroj[1], poBroju);
    boja(Text1[1], !poBroju);
    boja(Text1[2], !poBroju);
}

void frmPrenosF::omoguciKopiranje(bool da)
{
    cmdKopi[0]->setEnabled(da);
    cmdKopi[1]->setEnabled(da);
}

// Makes both connections ready for a job and returns true only when both are open. The target is
// the firm and year last stored by Text1_Validate, not the text now in the boxes. The calls may
// replace the objects behind m_izvor and m_cilj, so a transfer object that refers to them has to
// be built after this call.
bool frmPrenosF::Konektuj()
{
    try {
        // A source that is still open is used again. Otherwise a new one is opened from the
        // program's connection text, or from the settings of its working connection when that text
        // is empty, so the transfer has a connection apart from the program's own.
        if (!m_izvor || !m_izvor->ensureOpen()) {
            m_izvor = std::make_unique<ado::Connection>();
            const auto& run = db::runState();
            const bool otvoren = !run.KonekcijaBaze.isEmpty() ? m_izvor->open(run.KonekcijaBaze)
                                 : run.conBaza                ? m_izvor->open(run.conBaza->spec())
                                                              : false;
            if (!otvoren)
                return false;
        }
        if (MojModul::OtvoriBazuGodine(m_cilj, m_sifraCilja, m_godinaCilja) && m_cilj && m_cilj->ensureOpen())
            return true;
    } catch (...) {
    }
    // Has to be asked before the reset, while the connection that was refused can still be
    // examined.
    const QString odbijeno = MojModul::OdbijenPristup(m_cilj);
    m_cilj.reset();
    MojModul::PrikaziPoruku(odbijeno.isEmpty()
                                ? QStringLiteral("Baza podataka za knjigovodstvo %1 i godinu %2 nemoza da se otvori")
                                      .arg(m_sifraCilja, m_godinaCilja)
                                : odbijeno);
    return false;
}

// Checks one box as the user leaves it. The firm and the year lead to the same test, since
// together they name the target; a date box is checked by itself. Setting cancel reports the box
// as refused.
void frmPrenosF::Text1_Validate(int i, bool& cancel)
{
    const auto odbij = [&] {
        omoguciKopiranje(false);
        cancel = true;
    };
    // The joined text is empty only when both the firm and the first date are: an empty firm with
    // a date filled in gets past this test.
    if (Text1[3]->text().isEmpty() || (Text1[0]->text() + Text1[1]->text()).isEmpty())
        return odbij();
    if (i == 0 || i == 3) {
        m_sifraCilja = Text1[0]->text().trimmed();
        m_godinaCilja = Text1[3]->text().trimmed();
        // Only the pair is forbidden: the same firm in another year, or another firm in the same
        // year, is a valid target. In the invoice mode the firm is fixed, so there the year has to
        // differ.
        if (m_godinaCilja == app::appState().Godina.trimmed() && m_sifraCilja == m_sifraIzvora.trimmed()) {
            MojModul::PrikaziPoruku(QStringLiteral("Nemožete kopirati na isto knjigovodstvo ") + m_sifraIzvora);
            return odbij();
        }
        if (m_sifraCilja.isEmpty())
            return;
        // The right to the bookkeeping is checked before anything is opened, and a refusal also
        // drops a target opened earlier.
        if (!MojModul::ProveriPravoNaKnjigovodstvo(m_sifraCilja)) {
            m_cilj.reset();
            return odbij();
        }
        if (Konektuj())
            omoguciKopiranje(true);
        else
            odbij();
        return;
    }
    if (i != 1 && i != 2)
        return;
    const QString tekst = Text1[i]->text().trimmed();
    const auto d = MojModul::ProcitajUnetiDatum(tekst);
    // The receive needs the package of the last date's day and month.
    if (i == 2)
        cmdPrimi->setEnabled(d && QFileInfo::exists(putanjaPaketa(*d)));
    // An empty date is accepted here, since a period may be open; the jobs that need a date ask
    // for it themselves.
    if (tekst.isEmpty())
        return;
    if (!d) {
        MojModul::PrikaziPoruku(kNepravilanDatum);
        cancel = true;
        return;
    }
    // Dates must fall in the working year, the year of the source and not of the target: with 2024
    // open, 3 January 2025 is refused even when copying into 2025.
    if (QString::number(d->year()) != app::appState().Godina.trimmed()) {
        MojModul::PrikaziPoruku(QStringLiteral("Niste u tekućoj godini"));
        cancel = true;
        return;
    }
    // The date as the program writes dates.
    Text1[i]->setText(d->toString(app::opcije().FormatDatuma));
}

// Sender and receiver find the package by this name alone: a last date of 15 March gives
// Prenos1503.zip, without the year. An empty date would give Prenos.zip, so both sending and
// receiving insist on a valid last date before they use the path.
QString frmPrenosF::putanjaPaketa(const QDate& dan)
{
    return QDir(app::IzvozniFolder()).filePath(QStringLiteral("Prenos%1.zip").arg(dan.toString(QStringLiteral("ddMM"))));
}

void frmPrenosF::cmdKopi_Click(int index)
{
    // The progress callbacks process waiting events, so a click can arrive in the middle of a run.
    // The index is not used in the invoice mode, where the second button is hidden.
    if (m_radi)
        return;
    if (!m_kopiranjeFaktura) {
        Prenos2(index);
        return;
    }
    KopirajFakture(chkTabele[13]->isChecked() || chkTabele[12]->isChecked());
}

// Collects the settings first and connects last, so a missing number or date costs no connection.
// Either the number or both dates are set, depending on poBroju.
void frmPrenosF::KopirajFakture(bool usluge)
{
    PodesavanjaPrenosa p;
    p.izbor.poBroju = Opt[1]->isChecked();
    if (p.izbor.poBroju) {
        if (txtBroj[0]->text().trimmed().isEmpty() || txtBroj[1]->text().trimmed().isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Obavezan je unos broja dokumenta"));
            txtBroj[0]->setFocus();
            return;
        }
        p.izbor.broj = txtBroj[0]->text();
    } else {
        // Nothing runs on a date box that holds no date.
        for (int i : {1, 2}) {
            const auto d = MojModul::ProcitajUnetiDatum(Text1[i]->text().trimmed());
            if (!d) {
                MojModul::PrikaziPoruku(kNepravilanDatum);
                Text1[i]->setFocus();
                return;
            }
            (i == 1 ? p.izbor.od : p.izbor.doDana) = *d;
        }
    }
    p.izbor.avansni = chkTabele[13]->isChecked();
    p.izbor.samoOtvoreni = chkTabele[14]->isChecked();
    p.partneri = chkTabele[1]->isChecked();
    p.artikli = chkTabele[0]->isChecked();
    p.prefix = txtPrefix->text();
    p.sufix = txtSufix->text();
    p.formatDatuma = app::opcije().FormatDatuma;
    // Handling events here keeps the form painted during a long run, and it is also why m_radi and
    // the disabled buttons are needed.
    p.napredak = [this](int i, int n) {
        ProgressBar1->setMaximum(n);
        ProgressBar1->setValue(i);
        QCoreApplication::processEvents();
    };
    if (!Konektuj())
        return;

    m_radi = true;
    omoguciKopiranje(false);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    PrenosFaktura prenos(*m_izvor, *m_cilj);
    RezultatPrenosa r;
    {
        Cekanje c;
        r = usluge ? prenos.KopirajFaktureUsluge(p) : prenos.KopirajFakture(p);
    }
    ProgressBar1->hide();
    // Must be cleared before accept() below, because done() refuses to close the form while it is
    // set.
    m_radi = false;
    omoguciKopiranje(true);
    if (r.ishod == IshodPrenosa::Prazno) {
        if (usluge)
            MojModul::PrikaziPoruku(QStringLiteral("Ne postoji ni jedna faktura za zadati uslov"), MsgInformation,
                                    QStringLiteral("Kopiranje faktura"));
    } else if (r.ishod == IshodPrenosa::Greska) {
        PrikaziGreske(r.brojGreske, r.greska, r.greskeCilja);
    } else {
        MojModul::PrikaziPoruku(QStringLiteral("Fakture prenesene."), MsgInformation);
        QString zasto;
        // The log is written after the copy has succeeded, so a failure here is shown as an error
        // but does not take the invoices back.
        if (!ZapisiLog(putanjaLoga(), prenos.TekstLoga(), &zasto))
            PrikaziGreske(QStringLiteral("-1"), zasto, {});
    }
    // The form closes after every outcome, errors included, so another attempt starts from a newly
    // opened form.
    hide();
    accept();
}

void frmPrenosF::PrikaziGreske(const QString& broj, const QString& opis, const QList<ado::AdoError>& greskeCilja)
{
    MojModul::PrikaziPoruku(tekstGresaka(broj, opis, greskeCilja), MsgOkOnly);
}

// Turns the form into the choice for a period. A date that cannot be read becomes an empty QDate,
// so callers that need one must test it with isValid().
IzborPerioda frmPrenosF::izborPerioda() const
{
    IzborPerioda izbor;
    // The loop ends at 12, the last value of KutijaPrenosa, which keeps the two advance-invoice
    // boxes out. A hidden box counts too if it is ticked.
    for (int i = 0; i <= kFaktureUsluge; ++i)
        if (chkTabele[i]->isChecked())
            izbor.kutije << i;
    izbor.od = MojModul::ProcitajUnetiDatum(Text1[1]->text().trimmed()).value_or(QDate());
    izbor.doDana = MojModul::ProcitajUnetiDatum(Text1[2]->text().trimmed()).value_or(QDate());
    izbor.konverzije = app::opcije().OpcijaDelmir;
    return izbor;
}

// Runs one job of PrenosPerioda with everything around it: the progress bars, the wait cursor, the
// locked buttons and the error message. It returns the job's own result, and on false the user has
// already been told, so callers simply stop. The job runs inside this call, which is why the
// callers' lambdas may capture by reference.
bool frmPrenosF::izvrsi(PrenosPerioda& prenos, const std::function<bool()>& posao)
{
    db::ProgressDisplay* traka = db::progressDisplay();
    prenos.napredak = [this, traka](int i, int n) {
        ProgressBar1->setMaximum(n);
        ProgressBar1->setValue(i);
        if (traka) {
            traka->setProgressMaximum(n);
            traka->setProgressValue(i);
        }
        QCoreApplication::processEvents();
    };
    // The transfer text is shared, so the last run's lines are removed here; otherwise
    // prikaziIzvestaj would show them again.
    ModSQLBuild::TekstPrenosa().clear();
    m_radi = true;
    // Read before the button is disabled, so that a receive allowed before the run is allowed
    // again after it.
    const bool primi = cmdPrimi->isEnabled();
    omoguciKopiranje(false);
    cmdPrimi->setEnabled(false);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    bool ok = false;
    {
        Cekanje c;
        ok = posao();
    }
    ProgressBar1->hide();
    if (traka)
        traka->setProgressVisible(false);
    m_radi = false;
    omoguciKopiranje(true);
    // A package just made for the last date lets its receive in.
    cmdPrimi->setEnabled(primi || QFileInfo::exists(putanjaPaketa(izborPerioda().doDana)));
    if (!ok)
        MojModul::PrijaviGresku(prenos.mesto(), -1, prenos.greska(), true, true);
    return ok;
}

// Shows what the last run gathered in the transfer text, one line for each non-empty row: "a", two
// line breaks and "b" make two lines. The status window is created at the first need and used
// again; when none can be created the report is left out.
void frmPrenosF::prikaziIzvestaj()
{
    const QString tekst = ModSQLBuild::TekstPrenosa().trimmed();
    if (tekst.isEmpty())
        return;
    if (!m_status)
        m_status = db::createStatusWindow();
    if (!m_status)
        return;
    for (const QString& red : tekst.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        m_status->addLine(red);
}

bool frmPrenosF::datumiZaKnjige(const PrenosPerioda& prenos)
{
    if (prenos.datumiPotpuni())
        return true;
    MojModul::PrikaziPoruku(QStringLiteral("Knjige U-RAČ i I-RAČ se prenose za period: unesite oba datuma."),
                            MsgExclamation);
    // The first date gets the focus if it is empty; in every other case the last date does.
    Text1[Text1[1]->text().trimmed().isEmpty() ? 1 : 2]->setFocus();
    return false;
}

// Index 0 copies straight into the target, any other index writes the files and packs them. The
// target is opened in both cases, because PrenosPerioda holds a reference to it.
void frmPrenosF::Prenos2(int index)
{
    if (!Konektuj())
        return;
    const IzborPerioda izbor = izborPerioda();
    // The package is named after the last date, so sending cannot go on without it. A direct copy
    // needs the dates only when datumiPotpuni asks for them.
    if (index != 0 && !izbor.doDana.isValid()) {
        MojModul::PrikaziPoruku(kNepravilanDatum);
        Text1[2]->setFocus();
        return;
    }
    const QString folder = db::defaultTransferFolder();
    PrenosPerioda prenos(m_izvor.get(), *m_cilj, izbor, folder);
    if (index == 0 && !datumiZaKnjige(prenos))
        return;
    // The folder holds this run's files only.
    QDir dir(folder);
    shell::makePrivateFolder(folder);
    // Comes after all the checks, so a refused run leaves the earlier files in place.
    for (const QString& f : dir.entryList({QStringLiteral("*.xml")}, QDir::Files))
        dir.remove(f);
    QStringList fajlovi;
    if (!izvrsi(prenos, [&] { return index == 0 ? prenos.kopiraj() : prenos.izvezi(&fajlovi); }))
        return;
    if (index == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Kraj Prenosa podataka"), MsgInformation);
        prikaziIzvestaj();
        return;
    }
    const QString arhiva = putanjaPaketa(izbor.doDana);
    QStringList puni;
    for (const QString& f : fajlovi)
        puni << dir.filePath(f);
    // A package that was not made is not offered (the packer has told why).
    if (!ModZipUnzip::SpakujNovu(arhiva, puni))
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Želite li da pošaljite fajl %1 e-mailom").arg(QDir::toNativeSeparators(arhiva)),
                                MsgYesNo | MsgQuestion)
        == MsgYes)
        PosaljiMail(arhiva);
}

// Builds the whole link as plain text. With no address set it starts "mailto:?Subject=", which
// leaves the recipient empty.
QString frmPrenosF::mailLink(const QString& sFajl)
{
    // The recipient is left to the user's mail program unless one is set.
    const QString primalac = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Prenos"),
                                                   QStringLiteral("EmailPrimaoca"), QString());
    return QStringLiteral("mailto:") + primalac + QStringLiteral("?Subject=Title&Body=Attachments:&Attach=\"")
           + sFajl + QStringLiteral("\"");
}

void frmPrenosF::PosaljiMail(const QString& sFajl)
{
    // The link contains quotation marks and perhaps spaces from the path, which strict parsing
    // would reject; tolerant parsing encodes them.
    const QUrl url(mailLink(sFajl), QUrl::TolerantMode);
    if (url.isValid() && shell::openWithDesktop(url))
        return;
    MojModul::PrikaziPoruku(
        QStringLiteral("Greška kod otvaranja e-mail programa (proverite da li imate instaliran Outlook Express)?"),
        MsgExclamation, QStringLiteral("Otvaranje e-maila"));
}

// Takes a package in without a source connection. The package is found and unpacked before the
// target is opened, so a missing or unreadable one ends the job early.
void frmPrenosF::cmdPrimi_Click()
{
    const IzborPerioda izbor = izborPerioda();
    if (!izbor.doDana.isValid()) {
        MojModul::PrikaziPoruku(kNepravilanDatum);
        Text1[2]->setFocus();
        return;
    }
    const QString paket = putanjaPaketa(izbor.doDana);
    if (!QFileInfo(paket).isFile()) {
        MojModul::PrikaziPoruku(QStringLiteral("Paket sa podacima %1 NE POSTOJI!!!! Paket se mora nalaziti u folderu %2")
                                    .arg(QDir::toNativeSeparators(paket),
                                         QDir::toNativeSeparators(QFileInfo(paket).absolutePath())),
                                MsgInformation);
        return;
    }
    // A fresh folder of this user's own: nothing of an earlier package or
    // of another user mixes in.
    QTemporaryDir raspakovano;
    if (!raspakovano.isValid()) {
        MojModul::PrijaviGresku(QStringLiteral("cmsPrijem"), -1,
                                QStringLiteral("Ne mogu da napravim privremeni folder za paket."), true, true);
        return;
    }
    if (!ModZipUnzip::Raspakuj(paket, raspakovano.path()))
        return;
    if (!Konektuj())
        return;
    // The source is null because the rows come from the unpacked files.
    PrenosPerioda prenos(nullptr, *m_cilj, izbor, raspakovano.path());
    if (!datumiZaKnjige(prenos))
        return;
    if (!izvrsi(prenos, [&] { return prenos.primi(); }))
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Kraj Prijema Podataka"), MsgInformation);
    prikaziIzvestaj();
}

bool frmPrenosF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Frame1) {
            // Each box is flipped by itself and its tick stays as it was. isVisibleTo asks about
            // the box's own state within the form, whatever the form's own visibility.
            for (int i : {0, 1, 10})
                chkTabele[i]->setVisible(!chkTabele[i]->isVisibleTo(this));
            return true;
        }
        if (watched == Frame3) {
            for (QWidget* w : {static_cast<QWidget*>(txtPrefix), static_cast<QWidget*>(txtSufix),
                               static_cast<QWidget*>(lblPrefix), static_cast<QWidget*>(lblSufix)})
                w->setVisible(!w->isVisibleTo(this));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrenosF::zatvoriVeze()
{
    // Both done() and the destructor may come here; the flag lets only the first call close the
    // connections and open the working database. It is never cleared, so a form that was rejected
    // is not meant to be shown again.
    if (m_zatvoreno)
        return;
    m_zatvoreno = true;
    MojModul::ZatvoriKonekciju(m_cilj);
    MojModul::ZatvoriKonekciju(m_izvor);
    // The working connection stays open for the program.
    MojModul::OtvoriRadnuBazu();
}

void frmPrenosF::done(int r)
{
    // A run holds both connections: the form closes when it has ended.
    if (m_radi)
        return;
    // Only a rejection closes the connections here. KopirajFakture calls accept() while its
    // PrenosFaktura still refers to them, so after an acceptance they stay open until the
    // destructor.
    QDialog::done(r);
    if (r == QDialog::Rejected)
        zatvoriVeze();
}

} // namespace vrk::exchange
