/*
 * Builds the report output dialog and then reuses the same window to show progress while the
 * chosen report renders or prints. Prikaz runs it modally, and dugme or reject leaves a code that
 * Prikaz turns into Status. Render or Stampa then shows it again without blocking, and a 200 ms
 * timer polls the report until it is no longer busy. The report window is held by a guarded
 * pointer, so each stage must cope with it having become null. The letterhead setting is global:
 * the constructor saves it, the radio buttons change it, and zatvori puts it back when the work
 * ends or the dialog is destroyed.
 */
#include "reports/window/frmPrint.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/Konfiguracija.h"
#include "reports/engine/Report.h"
#include "reports/window/frmIzvestaji.h"

#include <QtGui/QCloseEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>

namespace vrk::reports {

namespace {

// Lies outside the button indexes 0 to 4, so Prikaz can tell a cancel from a pressed button; it is
// turned into Status 5 there and does not leave the dialog.
constexpr int kOdustani = 99;

} // namespace

// One string for the whole process, returned by reference so that stampac can assign to it. The
// choice therefore outlives the dialog that made it, and the next dialog starts with the same
// printer.
QString& frmPrint::izabraniStampac()
{
    static QString ime;
    return ime;
}

// Shared by all dialogs in the same way as the printer name. Callers can write any number through
// the reference, which is why Primeraka guards against values below 1 when it reads.
int& frmPrint::sistemskeKopije()
{
    static int kopije = 1;
    return kopije;
}

frmPrint::frmPrint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Stampa Izvestaja"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* fraPrint = new QGroupBox(QStringLiteral("Opcije stampe"), this);
    fraPrint->setObjectName(QStringLiteral("fraPrint"));
    auto* g = new QGridLayout(fraPrint);
    auto* labela = new QLabel(QStringLiteral("Broj primeraka"), fraPrint);
    labela->setObjectName(QStringLiteral("Labela_0"));
    txtPrimeraka = new QLineEdit(QStringLiteral("1"), fraPrint);
    txtPrimeraka->setObjectName(QStringLiteral("txtPrimeraka"));
    // Routes the field's focus events through eventFilter, which selects the old count so that
    // typing replaces it.
    txtPrimeraka->installEventFilter(this);
    lblPrinter = new QLabel(QStringLiteral("Štampač"), fraPrint);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    cmdPrinter = new QPushButton(QStringLiteral("Izbor printera ..."), fraPrint);
    cmdPrinter->setObjectName(QStringLiteral("cmdPrinter"));
    cmdPrinter->setToolTip(QStringLiteral("Izbor i podesavanje sistemskog stampaca ili selektovanje fax-a kao izlazne jedinice"));
    chkEko = new QCheckBox(QStringLiteral("Ekonomična štampa"), fraPrint);
    chkEko->setObjectName(QStringLiteral("chkEko"));
    chkEko->setToolTip(QStringLiteral("Štampa na matrični printer ili na laserski sa uštedom tonera (gubi se kvalitet)"));
    chkEko->setVisible(false);
    g->addWidget(labela, 0, 0);
    g->addWidget(txtPrimeraka, 0, 1);
    g->addWidget(lblPrinter, 1, 0, 1, 2);
    g->addWidget(cmdPrinter, 2, 0);
    g->addWidget(chkEko, 2, 1);

    static const char* const izlazi[5][2] = {
        {"&Stampa", ""},
        {"&Ekran", ""},
        {"&Word", "Snimi izveštaj u RTF formatu za otvaranje u Wordu"},
        {"&PDF", "Snimi izveštaj u PDF formatu za Acrobat Reader"},
        {"&HTML", "Snimi izveštaj u HTM formatu za slanje na internet ili kao privezak uz e-mail"}};
    // The loop index is also the output code: it is captured by the click handler, passed to dugme
    // and ends up in Status. Reordering the table would change what callers receive.
    for (int i = 0; i < 5; ++i) {
        cmdStampa[i] = new QPushButton(QString::fromUtf8(izlazi[i][0]), this);
        cmdStampa[i]->setObjectName(QStringLiteral("cmdStampa_%1").arg(i));
        cmdStampa[i]->setToolTip(QString::fromUtf8(izlazi[i][1]));
        // With auto-default off, a focused button of this group does not take the Enter key over
        // from cmdStampa[0], the declared default.
        cmdStampa[i]->setAutoDefault(false);
        connect(cmdStampa[i], &QPushButton::clicked, this, [this, i] { dugme(i); });
    }
    cmdStampa[0]->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &frmPrint::reject);
    cmdOpt = new QPushButton(QStringLiteral(">>"), this);
    cmdOpt->setObjectName(QStringLiteral("cmdOpt"));
    cmdOpt->setToolTip(QStringLiteral("Dodatne opcije stampe (memorandum, izvoz podataka...)"));
    cmdOpt->setAutoDefault(false);
    connect(cmdOpt, &QPushButton::clicked, this, &frmPrint::opcije);
    connect(cmdPrinter, &QPushButton::clicked, this, &frmPrint::stampac);
    lblStrana = new QLabel(QStringLiteral("Štampam stranu ..."), this);
    lblStrana->setObjectName(QStringLiteral("lblStrana"));
    lblStrana->setVisible(false);

    picOpcije = new QFrame(this);
    picOpcije->setObjectName(QStringLiteral("picOpcije"));
    auto* opc = new QHBoxLayout(picOpcije);
    auto* fraOpt = new QGroupBox(QStringLiteral("Opcije za prikaz memoranduma:"), picOpcije);
    fraOpt->setObjectName(QStringLiteral("fraOpt"));
    auto* mv = new QVBoxLayout(fraOpt);
    static const char* const memorandumi[4][2] = {
        {"&Bez memoranduma", "Ovo koristite kada štampate na papir koji već ima prethodno odštampan memorandum"},
        {"&Grafički (slika)", "Slika sadrži sve potrebne podatke (znak, adresu i sve ostalo što je potrebno)"},
        {"S&lika + Tekst", "Definisan je logotip (znak) kao slika a tekst za adresu se generise iz podataka o firmi"},
        {"&Tekst iz naziva firme", ""}};
    for (int i = 0; i < 4; ++i) {
        optMemor[i] = new QRadioButton(QString::fromUtf8(memorandumi[i][0]), fraOpt);
        optMemor[i]->setObjectName(QStringLiteral("optMemor_%1").arg(i));
        optMemor[i]->setToolTip(QString::fromUtf8(memorandumi[i][1]));
        mv->addWidget(optMemor[i]);
        // The letterhead of this report only: restored when the dialog goes.
        connect(optMemor[i], &QRadioButton::clicked, this,
                [i] { vrk::app::konfiguracija().Memorandum = qint16(i); });
    }
    opc->addWidget(fraOpt);
    // The RTF, PDF and HTML buttons were created as children of the dialog, but adding this layout
    // to the panel's layout makes them children of picOpcije. They are therefore shown, hidden,
    // enabled and disabled together with the panel.
    auto* izvoz = new QVBoxLayout;
    for (int i = 2; i < 5; ++i)
        izvoz->addWidget(cmdStampa[i]);
    chkCirilica = new QCheckBox(QStringLiteral("Štampaj ćirilicom"), picOpcije);
    chkCirilica->setObjectName(QStringLiteral("chkCirilica"));
    chkCirilica->setToolTip(QStringLiteral("Štampa izveštaja ćirilicom"));
    izvoz->addWidget(chkCirilica);
    opc->addLayout(izvoz);
    picOpcije->setVisible(false);
    picOpcije->setEnabled(false);

    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdStampa[0]);
    dugmad->addWidget(cmdStampa[1]);
    dugmad->addWidget(CancelButton);
    dugmad->addWidget(cmdOpt);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fraPrint);
    l->addLayout(dugmad);
    l->addWidget(lblStrana);
    l->addWidget(picOpcije);
    // Ties the window size to the layout's size hint, so the dialog grows and shrinks by itself
    // when opcije shows or hides the panel.
    l->setSizeConstraint(QLayout::SetFixedSize);

    TimerStampe = new QTimer(this);
    TimerStampe->setInterval(200);
    connect(TimerStampe, &QTimer::timeout, this, &frmPrint::tajmer);
    // Replaces a lone 0 while the user types. The nested textChanged carries "1", which does not
    // match, so the handler does not loop. Typing 10 is unaffected because the whole text is
    // compared, and an empty field is left for proveriKopije.
    connect(txtPrimeraka, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == QLatin1String("0"))
            txtPrimeraka->setText(QStringLiteral("1"));
    });
    connect(txtPrimeraka, &QLineEdit::editingFinished, this, &frmPrint::proveriKopije);

    // Loading: the printer, and the letterhead this dialog gives back.
    postaviOznakuStampaca();
    // Must be read before the user can click a radio button, since a click overwrites the global
    // setting. setChecked does not emit clicked, so the preselection writes nothing. A stored
    // value outside 0 to 3 checks no button but is still the one restored.
    m_sacuvanMemorandum = vrk::app::konfiguracija().Memorandum;
    if (m_sacuvanMemorandum >= 0 && m_sacuvanMemorandum < 4)
        optMemor[m_sacuvanMemorandum]->setChecked(true);
}

frmPrint::~frmPrint()
{
    zatvori();
}

void frmPrint::postaviOznakuStampaca()
{
    // An empty name means the system default printer. When no printer is found the label keeps its
    // previous text.
    const QPrinterInfo p = izabraniStampac().isEmpty() ? QPrinterInfo::defaultPrinter()
                                                        : QPrinterInfo::printerInfo(izabraniStampac());
    if (!p.isNull())
        lblPrinter->setText(p.printerName() + QStringLiteral("; ") + p.location());
}

int frmPrint::Primeraka() const
{
    const int n = sistemskeKopije();
    return n > 0 ? n : 1;
}

// Stores the count, reads it back and accepts it only from 1 to 9999. For example, 3 stays 3,
// while 0 or 10000 becomes 1 both here and in the shared count. The report window is told last, so
// it gets the corrected number.
void frmPrint::setPrimeraka(int iBrojPr)
{
    m_kopije = iBrojPr;
    sistemskeKopije() = iBrojPr;
    const int procitano = sistemskeKopije();
    if (procitano > 0 && procitano <= 9999) {
        m_kopije = procitano;
    } else {
        m_kopije = 1;
        sistemskeKopije() = 1;
    }
    if (m_izvestaj)
        m_izvestaj->setKopije(m_kopije);
}

int frmPrint::Prikaz(frmIzvestaji* arRep0, int iBrojPrimeraka)
{
    m_izvestaj = arRep0;
    m_kopije = iBrojPrimeraka;
    // Starts as a cancel, so a way out of exec that pressed no output button is treated as one.
    m_pritisnuto = kOdustani;
    txtPrimeraka->setText(QString::number(iBrojPrimeraka != 0 ? iBrojPrimeraka : Primeraka()));
    chkCirilica->setChecked(vrk::app::opcijeStampe().StampaCirilicom);
    exec();
    // Copied back after a cancel as well, so the Cyrillic choice carries over to the next dialog
    // either way.
    vrk::app::opcijeStampe().StampaCirilicom = chkCirilica->isChecked();
    if (m_pritisnuto == kOdustani) {
        Status = 5;
        if (m_izvestaj)
            m_izvestaj->close();
        // With the pointer cleared, a later Render or Stampa finds no report and only closes the
        // progress window.
        m_izvestaj = nullptr;
        return 5;
    }
    Status = m_pritisnuto;
    return Status;
}

void frmPrint::dugme(int i)
{
    m_pritisnuto = i;
    Status = i;
    // Pressing Enter or a shortcut may leave the field without an editing-finished signal, so the
    // count is checked here again and reaches the report window before exec returns.
    proveriKopije();
    bMatricni = chkEko->isChecked();
    accept();
}

void frmPrint::reject()
{
    // Esc, Odustani and the close box all cancel.
    m_pritisnuto = kOdustani;
    Status = 5;
    QDialog::reject();
}

void frmPrint::closeEvent(QCloseEvent* event)
{
    // The running timer is the mark of the progress phase. Without this branch the base class
    // would treat the close as a plain cancel and leave the report working.
    if (TimerStampe->isActive()) {
        // Closing the progress window stops the printing, as its button does.
        event->ignore();
        prekini();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is delayed to the next turn of the event loop, because the mouse press that
    // gives focus would place the cursor afterwards and clear it. The event itself still goes on
    // to the field.
    if (watched == txtPrimeraka && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPrimeraka, [e = txtPrimeraka] { e->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

// Turns the typed text into a usable count: " 3 " gives 3, while an empty text, letters, 0 or a
// negative number put 1 in the field and in the shared count.
void frmPrint::proveriKopije()
{
    bool broj = false;
    const int n = txtPrimeraka->text().trimmed().toInt(&broj);
    if (!broj || n <= 0) {
        txtPrimeraka->setText(QStringLiteral("1"));
        setPrimeraka(1);
        return;
    }
    setPrimeraka(n);
}

void frmPrint::opcije()
{
    // The caption of the button is the only record of whether the panel is open, so changing it
    // means changing this test too.
    if (cmdOpt->text() == QLatin1String(">>")) {
        cmdOpt->setText(QStringLiteral("<<"));
        picOpcije->setVisible(true);
        picOpcije->setEnabled(true);
        chkEko->setVisible(true);
    } else {
        cmdOpt->setText(QStringLiteral(">>"));
        picOpcije->setVisible(false);
        picOpcije->setEnabled(false);
    }
}

void frmPrint::stampac()
{
    // One button has two jobs and its caption decides which. Both "Izbor printera ..." and "Izbor
    // printera" pass the prefix test; "Prekini štampu", set by napredak, does not and stops the
    // work.
    if (!cmdPrinter->text().startsWith(QLatin1String("Izbor"))) {
        prekini();
        return;
    }
    // This printer object lives only for the set-up dialog. Just its name and copy count are kept,
    // and only on acceptance; other settings made there are dropped with it.
    QPrinter printer(QPrinter::HighResolution);
    if (!izabraniStampac().isEmpty())
        printer.setPrinterName(izabraniStampac());
    printer.setCopyCount(Primeraka());
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Podesavanje stampaca"));
    if (dlg.exec() == QDialog::Accepted) {
        izabraniStampac() = printer.printerName();
        sistemskeKopije() = printer.copyCount();
    }
    QApplication::processEvents();
    if (m_izvestaj)
        m_izvestaj->repaint();
    txtPrimeraka->setEnabled(true);
    txtPrimeraka->setText(QString::number(Primeraka()));
    postaviOznakuStampaca();
}

void frmPrint::prekini()
{
    // Stopped first, because closeEvent sends a close back here for as long as the timer is
    // active. The report is then cancelled before its recordset is taken away and its window
    // closed.
    TimerStampe->stop();
    cmdPrinter->setText(QStringLiteral("Izbor printera"));
    if (m_izvestaj) {
        if (Report* r = m_izvestaj->vsr()) {
            r->cancel();
            r->setRecordset(nullptr);
        }
        m_izvestaj->close();
    }
    m_izvestaj = nullptr;
    Status = 5;
    zatvori();
}

// Turns the choice dialog into the progress window. The new caption makes stampac act as the stop
// button, and the started timer makes closeEvent do the same, so both must be undone when the work
// ends.
void frmPrint::napredak()
{
    if (!isVisible())
        show();
    cmdPrinter->setText(QStringLiteral("Prekini štampu"));
    if (isVisible())
        cmdPrinter->setFocus();
    cmdStampa[0]->setVisible(false);
    cmdStampa[1]->setVisible(false);
    TimerStampe->start();
}

void frmPrint::Render()
{
    napredak();
    // Returns with the window still up; tajmer takes it down at the first tick that finds the
    // report idle.
    if (m_izvestaj) {
        QApplication::processEvents();
        repaint();
        return;
    }
    TimerStampe->stop();
    cmdPrinter->setText(QStringLiteral("Izbor printera"));
    zatvori();
}

void frmPrint::Stampa()
{
    napredak();
    if (!m_izvestaj) {
        TimerStampe->stop();
        cmdPrinter->setText(QStringLiteral("Izbor printera"));
        zatvori();
        return;
    }
    QApplication::processEvents();
    repaint();
    bool broj = false;
    const int n = txtPrimeraka->text().toInt(&broj);
    m_izvestaj->setKopije(broj && n > 0 ? n : 1);
    if (m_izvestaj && !m_izvestaj->stampajBezDijaloga()) {
        // Nothing was printed: the report window goes, as after a stop.
        TimerStampe->stop();
        cmdPrinter->setText(QStringLiteral("Izbor printera"));
        if (m_izvestaj)
            m_izvestaj->close();
        m_izvestaj = nullptr;
        zatvori();
        return;
    }
    // Checks at once instead of waiting for the first tick, so the window goes immediately if the
    // report is already idle; otherwise the timer carries on.
    tajmer();
}

void frmPrint::tajmer()
{
    // A report window that has gone counts as finished: r is null, so the caption is reset, the
    // timer stopped and the dialog closed.
    Report* r = m_izvestaj ? m_izvestaj->vsr() : nullptr;
    if (r && r->isBusy()) {
        lblStrana->setVisible(true);
        lblStrana->setText(QStringLiteral("Ispis strane: ") + QString::number(r->currentPage()));
        return;
    }
    cmdPrinter->setText(QStringLiteral("Izbor printera"));
    TimerStampe->stop();
    zatvori();
}

void frmPrint::zatvori()
{
    // The flag makes the restore happen once per dialog object. Otherwise the destructor, running
    // after an earlier zatvori, could overwrite a letterhead that was set in the meantime.
    if (!m_vracen) {
        m_vracen = true;
        vrk::app::konfiguracija().Memorandum = qint16(m_sacuvanMemorandum);
    }
    if (isVisible())
        hide();
}

} // namespace vrk::reports
