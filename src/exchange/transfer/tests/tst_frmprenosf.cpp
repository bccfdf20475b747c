// The invoice transfer form, headless and driven by keys and clicks on both
// databases: its two modes, the target's checks when a box is left, the
// date boxes, the hidden switches, a copy through the button with its
// message and log file, a failed copy's error list, and closing.
#include "testsupport/TestMain.h"
#include "FormaFixture.h"

#include "core/session/SystemDatabase.h"
#include "core/settings/IzvozniFolder.h"
#include "exchange/transfer/frmPrenosF.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using namespace vrk::test::prenos;
using exchange::frmPrenosF;

namespace tst_frmprenosf_detail {

// The form with the table transfer and the receive noted, not run.
class FormaSaZamenom : public frmPrenosF
{
public:
    // Holds the index each Prenos2 call was given, in call order, so a test can tell which button
    // ran it and how often.
    QList<int> prenosi;
    int prijema = 0;
    // Prenos2 and cmdPrimi_Click are virtual in the form, so a click runs the form's own wiring
    // and ends here without moving a table. The invoice copy is not replaced: with this class it
    // runs for real.
    void Prenos2(int index) override { prenosi << index; }
    void cmdPrimi_Click() override { ++prijema; }
};

} // namespace tst_frmprenosf_detail

using namespace tst_frmprenosf_detail;

// Each test runs once per database dialect, on databases that init() sets up and cleanup() lets
// go. The tests share no rows, but they do share the application state and the log file on disk.
class TstFrmPrenosF : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    // Collects the messages the form shows. The list grows until clear() is called, so a test that
    // compares it after several steps clears it before the step it means to check.
    std::unique_ptr<test::ScriptedMessageService> poruke;

    ado::Connection& izvor() { return m_f.work01->connection(); }
    // The database the form opens as its target for firm 01 and year 2026: the copy tests type
    // that year and then read their result here.
    ado::Connection& cilj() { return m_f.work02->connection(); }

    // Opens the form in the mode asked for and puts the focus in its first usable box: the year in
    // invoice mode, where the firm box is disabled, and the firm code in transfer mode. Returns
    // null if the window does not become active, so callers check the pointer before they use it.
    std::unique_ptr<FormaSaZamenom> otvori(bool fakture, bool usluge = false, const QString& broj = QString())
    {
        auto w = std::make_unique<FormaSaZamenom>();
        w->pripremi(fakture, usluge, broj);
        w->show();
        // The focus checks need an active window. Without one QApplication::focusWidget() does not
        // report the box, and leaving a box would not raise the focus events that start the
        // target's checks.
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        (fakture ? w->Text1[3] : w->Text1[0])->setFocus();
        return w;
    }
    QStringList receno() const { return poruke->texts(); }
    // True only when both copy buttons are enabled, so a false result means that at least one is
    // off. Enabled is not the same as visible: in invoice mode the second button is hidden and
    // still counts.
    static bool kopiranje(const frmPrenosF& w) { return w.cmdKopi[0]->isEnabled() && w.cmdKopi[1]->isEnabled(); }
    // The path is the same for both dialects and for each test, so a test that reads the log, or
    // expects none, removes the old file first.
    QString log() const { return QDir(app::IzvozniFolder()).filePath(QStringLiteral("prenos.log")); }

    // Two March 2025 invoices with one line each, both carrying a fiscal mark (J1, J2) so that the
    // copy takes them. A failed QVERIFY in here ends this helper, not the test that called it,
    // though the test is still marked as failed.
    void fakture()
    {
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {1, "F-1", QDate(2025, 3, 5), "J1"}));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {2, "F-2", QDate(2025, 3, 6), "J2"}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {1, 1}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {2, 1}));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The result is kept and checked only after the database check below, so a database that
        // cannot be had is handled there and not reported as a failed setup.
        const bool ok = postaviFormu(m_f, dialect);
        VRK_REQUIRE_DB(m_f.sys.get());
        QVERIFY(ok);
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        app::appState().KorisnikLogin.clear();
        // The run state drops its connection before the databases are released, so that nothing
        // can reach a closed database through it. The login goes too, or the limited user of one
        // test would carry over into the next.
        db::runState().conBaza = nullptr;
        poruke.reset();
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // Opens four forms one after the other and compares what each mode shows, ticks and enables.
    // None of them may raise a message, which the empty list at the end confirms.
    void theTwoModes()
    {
        // Invoice mode with a preset number.
        auto w = otvori(true, false, QStringLiteral("123"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kopiranje dokumenata iz knjigovodstva u knjigovodstvo"));
        QVERIFY(w->KopiranjeFaktura());
        // A preset number selects the choice by number at opening. The service form further down
        // is opened without a number and starts with the choice by date.
        QVERIFY(w->Opt[1]->isChecked() && w->Opt[1]->isVisible());
        QVERIFY(w->txtBroj[0]->isEnabled() && w->txtBroj[0]->isVisible());
        QCOMPARE(w->txtBroj[0]->text(), QStringLiteral("123"));
        QCOMPARE(w->txtBroj[1]->text(), QStringLiteral("123"));
        // The two choices exclude one another: by number the date boxes are disabled, by date the
        // number boxes. The click on Opt[0] below checks the way back.
        QVERIFY(!w->Text1[1]->isEnabled() && !w->Text1[2]->isEnabled());
        QCOMPARE(w->txtBroj[0]->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(w->Text1[0]->text(), QStringLiteral("01"));
        QVERIFY(!w->Text1[0]->isEnabled());
        QVERIFY(!w->Frame2->isVisible() && !w->Frame3->isVisible() && !w->cmdKopi[1]->isVisible());
        QVERIFY(w->cmdPrimi->isVisible());
        QCOMPARE(w->Text1[3]->text(), QString::number(QDate::currentDate().year()));
        // With these two defaults the document F-1 arrives as _F-1-25, which copyThroughTheButton
        // reads back from the target.
        QCOMPARE(w->txtSufix->text(), QStringLiteral("-25"));
        QCOMPARE(w->txtPrefix->text(), QStringLiteral("_"));
        for (int i : {0, 1, 10, 12, 13, 14})
            QVERIFY(!w->chkTabele[i]->isChecked());
        // Kept for the comparison with transfer mode, whose form has to be taller. A fixed pixel
        // height would depend on the platform's fonts and style.
        const int visinaFaktura = w->height();
        // Choosing by date switches the boxes back.
        QTest::mouseClick(w->Opt[0], Qt::LeftButton);
        QVERIFY(w->Text1[1]->isEnabled() && !w->txtBroj[0]->isEnabled());

        // Service invoices: the frame of its boxes, the advance boxes ticked.
        auto u = otvori(true, true);
        QVERIFY(u);
        QVERIFY(u->Frame3->isVisible() && u->Opt[0]->isChecked());
        for (int i : {12, 13, 14})
            QVERIFY(u->chkTabele[i]->isChecked());
        for (int i : {0, 1, 10})
            QVERIFY(!u->chkTabele[i]->isChecked() && !u->chkTabele[i]->isVisible());

        // Transfer mode keeps the design; the height holds the table frame.
        auto t = otvori(false);
        QVERIFY(t);
        QVERIFY(!t->KopiranjeFaktura());
        QVERIFY(t->Frame2->isVisible() && t->Frame3->isVisible() && t->cmdKopi[1]->isVisible());
        QVERIFY(!t->Opt[1]->isVisible() && !t->txtBroj[0]->isVisible());
        QVERIFY(t->Text1[1]->text().isEmpty() && t->Text1[2]->text().isEmpty());
        for (int i : {0, 1, 10, 14})
            QVERIFY(t->chkTabele[i]->isChecked());
        QVERIFY(!t->chkTabele[11]->isVisible());
        QVERIFY(t->height() > visinaFaktura);
        for (QPushButton* b : {t->cmdKopi[0], t->cmdKopi[1], t->cmdPrimi})
            QVERIFY(!b->isEnabled());

        // A firm whose name begins with "TIRSOVAN", whatever its case.
        app::appState().NazivFirme = QStringLiteral("Tirsovan d.o.o.");
        auto z = otvori(false);
        QVERIFY(z);
        for (int i : {0, 1, 10})
            QVERIFY(!z->chkTabele[i]->isChecked() && !z->chkTabele[i]->isVisible());
        for (int i : {6, 7, 8, 9})
            QVERIFY(!z->chkTabele[i]->isVisible());
        QVERIFY(z->chkTabele[11]->isVisible());
        // Formatted with the application's own date setting, so the test follows that setting and
        // does not fix a pattern of its own.
        const QString danas = QDate::currentDate().toString(app::opcije().FormatDatuma);
        QCOMPARE(z->Text1[1]->text(), danas);
        QCOMPARE(z->Text1[2]->text(), danas);
        QVERIFY(receno().isEmpty());
    }

    // Runs through the checks that start when a box loses the focus. A refused value brings the
    // focus back to its box; an accepted one lets it go and may enable buttons or rewrite the
    // text.
    void theBoxesAreCheckedWhenLeft()
    {
        auto w = otvori(true);
        QVERIFY(w);
        struct Slucaj
        {
            const char* godina;
            bool otvoren;
            const char* poruka;
        };
        // The firm is 01 throughout. Year 2025 is the source itself, 2099 has no database and 2026
        // opens. The accepted row has to stay last, because the checks after the loop need the
        // target it leaves open.
        const Slucaj slucajevi[] = {
            {"2025", false, "Nemožete kopirati na isto knjigovodstvo 01"},
            {"2099", false, "Baza podataka za knjigovodstvo 01 i godinu 2099 nemoza da se otvori"},
            {"2026", true, nullptr},
        };
        for (const Slucaj& s : slucajevi) {
            poruke->clear();
            upisi(w->Text1[3], QString::fromLatin1(s.godina));
            QCOMPARE(kopiranje(*w), s.otvoren);
            // A null message stands for silence: the list must then be empty, not hold an empty
            // text.
            QCOMPARE(receno(), s.poruka ? QStringList{QString::fromUtf8(s.poruka)} : QStringList{});
            // The focus stays in the box exactly when the year was refused, so one comparison
            // covers both outcomes.
            QCOMPARE(QApplication::focusWidget() == w->Text1[3], !s.otvoren);
        }
        QCOMPARE(w->GodinaCilja(), QStringLiteral("2026"));
        QVERIFY(w->conCilj() && w->conCilj()->isOpen());

        // The date boxes: no date, another year, a date rewritten.
        struct Datum
        {
            const char* tekst;
            const char* poruka;
            const char* posle;
        };
        // The first text is no date at all, the second is a valid date outside 2025, and the third
        // is accepted and padded from 5.3.2025 to 05.03.2025. A null last field marks a refused
        // row, in which the focus must not move.
        const Datum datumi[] = {
            {"32.13.", "Nepravilan format datuma (kucajte dd/mm tj. razmak ili tacku izmedju dana i meseca)", nullptr},
            {"5.3.2024", "Niste u tekućoj godini", nullptr},
            {"5.3.2025", nullptr, "05.03.2025"},
        };
        for (const Datum& d : datumi) {
            poruke->clear();
            upisi(w->Text1[1], QString::fromLatin1(d.tekst));
            QCOMPARE(receno(), d.poruka ? QStringList{QString::fromUtf8(d.poruka)} : QStringList{});
            QCOMPARE(QApplication::focusWidget() == w->Text1[1], d.posle == nullptr);
            if (d.posle)
                QCOMPARE(w->Text1[1]->text(), QString::fromLatin1(d.posle));
        }
        // Enter moves on as Tab does.
        w->Text1[2]->setFocus();
        // Typed key by key and not through upisi, since the key that leaves the box is what is
        // being tested here.
        QTest::keyClicks(w->Text1[2], QStringLiteral("31.3.2025"));
        QTest::keyClick(w->Text1[2], Qt::Key_Return);
        QCOMPARE(w->Text1[2]->text(), QStringLiteral("31.03.2025"));
        QVERIFY(QApplication::focusWidget() != w->Text1[2]);

        // Transfer mode: neither a firm code nor a first date may be left
        // without a word; the package of the last date's day and month
        // lets the receive in.
        auto t = otvori(false);
        QVERIFY(t);
        poruke->clear();
        // An empty firm code is refused by keeping the focus, with no message, and the copy
        // buttons stay off.
        upisi(t->Text1[0], QString());
        QCOMPARE(QApplication::focusWidget(), t->Text1[0]);
        QVERIFY(receno().isEmpty() && !kopiranje(*t));
        // An empty file is enough: the button is enabled by the package being there, and the
        // receive itself is replaced in this form, so nothing reads it.
        QFile paket(frmPrenosF::putanjaPaketa(QDate(2025, 3, 31)));
        QVERIFY(paket.open(QIODevice::WriteOnly));
        paket.close();
        upisi(t->Text1[1], QStringLiteral("1.3.2025"));
        // No package was made for 30 March, so the receive stays off. Moving the last date to the
        // 31st names the file created above and turns it on.
        upisi(t->Text1[2], QStringLiteral("30.3.2025"));
        QVERIFY(!t->cmdPrimi->isEnabled());
        upisi(t->Text1[2], QStringLiteral("31.3.2025"));
        QVERIFY(t->cmdPrimi->isEnabled());
        QTest::mouseClick(t->cmdPrimi, Qt::LeftButton);
        QCOMPARE(t->prijema, 1);
        // Another firm's year: the copy buttons run the table transfer.
        upisi(t->Text1[0], QStringLiteral("02"));
        // Year 2025 was refused for firm 01 because that is the source. With firm 02 the same year
        // is a different set of books and is accepted.
        upisi(t->Text1[3], QStringLiteral("2025"));
        QVERIFY(kopiranje(*t));
        QTest::mouseClick(t->cmdKopi[1], Qt::LeftButton);
        // The button hands its own index to Prenos2, so the second button gives 1. The single
        // entry also shows that one click makes one call.
        QCOMPARE(t->prenosi, QList<int>{1});
    }

    void theTargetIsAFirmTheUserMayOpen()
    {
        // A user limited to his firm 01: 01 is offered, 02 refused by name
        // and nothing lands in 02's books, whatever is pressed.
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
        app::appState().KorisnikLogin = QStringLiteral("ana");
        fakture();
        // The form itself is used here, not the one with replaced methods, so a click that got
        // through would really copy and would show up in the counts below.
        frmPrenosF w;
        w.pripremi(false, false, QString());
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.Text1[0]->completer());
        // The access row and the login were set before the form was built, so the list offered in
        // the firm box is already narrowed to the one firm.
        auto* ponuda = w.Text1[0]->completer()->model();
        QCOMPARE(ponuda->rowCount(), 1);
        QCOMPARE(ponuda->index(0, 0).data().toString(), QStringLiteral("01"));
        upisi(w.Text1[0], QStringLiteral("02"));
        QCOMPARE(receno(), QStringList{QStringLiteral("Nemate pravo pristupa knjigovodstvu 02.")});
        QCOMPARE(QApplication::focusWidget(), w.Text1[0]);
        QVERIFY(!kopiranje(w));
        QVERIFY(!w.conCilj());
        // kopiranje() being false leaves open which button is off. The click shows that this one
        // does nothing, although the source holds invoices that could be copied.
        QTest::mouseClick(w.cmdKopi[0], Qt::LeftButton);
        for (const char* t : {"Racun0", "Racun"})
            QCOMPARE(cilj().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0);
        // His own firm's other year is open to him.
        poruke->clear();
        upisi(w.Text1[0], QStringLiteral("01"));
        upisi(w.Text1[3], QStringLiteral("2026"));
        QVERIFY(receno().isEmpty());
        QVERIFY(kopiranje(w));
        w.reject();
    }

    // Double clicks on the frames bring out or hide controls. The first one on Frame1 hides boxes
    // 0, 1 and 10, which start visible, and the second shows them again; one on Frame3 shows the
    // prefix and suffix boxes with their labels.
    void theHiddenSwitches()
    {
        auto w = otvori(false);
        QVERIFY(w);
        // Clicked two pixels from the corner, because QTest otherwise aims at the centre of the
        // widget, where one of the frame's boxes may lie.
        QTest::mouseDClick(w->Frame1, Qt::LeftButton, {}, QPoint(2, 2));
        for (int i : {0, 1, 10})
            QVERIFY(!w->chkTabele[i]->isVisible());
        QTest::mouseDClick(w->Frame1, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(w->chkTabele[0]->isVisible());
        QTest::mouseDClick(w->Frame3, Qt::LeftButton, {}, QPoint(2, 2));
        for (QWidget* x : {static_cast<QWidget*>(w->txtPrefix), static_cast<QWidget*>(w->txtSufix),
                           static_cast<QWidget*>(w->lblPrefix), static_cast<QWidget*>(w->lblSufix)})
            QVERIFY(x->isVisible());
    }

    void copyThroughTheButton()
    {
        fakture();
        auto w = otvori(true);
        QVERIFY(w);
        upisi(w->Text1[3], QStringLiteral("2026"));
        QVERIFY(kopiranje(*w));
        // By number without a number: told, nothing run.
        QTest::mouseClick(w->Opt[1], Qt::LeftButton);
        QTest::mouseClick(w->cmdKopi[0], Qt::LeftButton);
        QCOMPARE(receno(), QStringList{QStringLiteral("Obavezan je unos broja dokumenta")});
        QCOMPARE(QApplication::focusWidget(), w->txtBroj[0]);
        QVERIFY(w->isVisible());
        // By date, with a changed prefix.
        poruke->clear();
        QTest::mouseClick(w->Opt[0], Qt::LeftButton);
        upisi(w->Text1[1], QStringLiteral("1.3.2025"));
        upisi(w->Text1[2], QStringLiteral("31.3.2025"));
        QTest::mouseDClick(w->Frame1, Qt::LeftButton, {}, QPoint(2, 2));
        // The whole file is compared below, so a log left by an earlier run has to go first.
        QFile::remove(log());
        // While the copy runs its buttons are off and the form stays, even
        // when the user tries to leave.
        bool uToku = false, dugmad = true;
        // The click further down returns only when the copy is over. The zero timer can therefore
        // see the progress bar only if the copy lets events through while it works; the exit click
        // inside it must neither stop the copy nor close the form early.
        QTimer::singleShot(0, w.get(), [&] {
            uToku = w->ProgressBar1->isVisible();
            dugmad = w->cmdKopi[0]->isEnabled() || w->cmdKopi[1]->isEnabled();
            QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdKopi[0], Qt::LeftButton);
        QVERIFY(uToku);
        QVERIFY(!dugmad);
        QCOMPARE(receno(), QStringList{QStringLiteral("Fakture prenesene.")});
        QVERIFY(!w->isVisible());
        // The target had no invoices, so numbering starts at 1. Each document number is the
        // prefix, the source number and the suffix joined: _ and F-1 and -25.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj, Dokument"), QStringLiteral("Broj")),
                 QStringLiteral("1 _F-1-25|2 _F-2-25"));
        QFile f(log());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString tekst = decodeCp1250(f.readAll());
        const QString danas = QDate::currentDate().toString(app::opcije().FormatDatuma);
        // The log names the invoices by their source numbers, F-1 and not _F-1-25.
        QCOMPARE(tekst, QStringLiteral("Pocetak prenosa\r\n") + danas
                            + QStringLiteral("\r\nDodata faktura: F-1\r\nDodata faktura: F-2\r\n"));

        // Service invoices of an empty range: told under the copy's title.
        auto u = otvori(true, true);
        QVERIFY(u);
        upisi(u->Text1[3], QStringLiteral("2026"));
        upisi(u->Text1[1], QStringLiteral("1.3.2025"));
        upisi(u->Text1[2], QStringLiteral("31.3.2025"));
        poruke->clear();
        QTest::mouseClick(u->cmdKopi[0], Qt::LeftButton);
        QCOMPARE(receno(), QStringList{QStringLiteral("Ne postoji ni jedna faktura za zadati uslov")});
        QCOMPARE(poruke->titles(), QStringList{QStringLiteral("Kopiranje faktura")});
    }

    void aFailedCopyShowsTheErrorList()
    {
        fakture();
        // Makes the target refuse the line of invoice 2. Its books are empty, so F-1 takes number
        // 1 and goes in first, and F-2 fails after it. The empty Racun0 at the end thus shows that
        // F-1 was taken back as well.
        QVERIFY(test::kvar(cilj(), QStringLiteral("Racun"), QStringLiteral("NEW.Broj = 2"), true));
        QFile::remove(log());
        auto w = otvori(true);
        QVERIFY(w);
        upisi(w->Text1[3], QStringLiteral("2026"));
        upisi(w->Text1[1], QStringLiteral("1.3.2025"));
        upisi(w->Text1[2], QStringLiteral("31.3.2025"));
        QTest::mouseClick(w->cmdKopi[0], Qt::LeftButton);
        QCOMPARE(receno().size(), 1);
        QVERIFY2(receno().value(0).startsWith(QStringLiteral("Greske : \r1. ")), qPrintable(receno().value(0)));
        QVERIFY(receno().value(0).contains(QStringLiteral("Faktura F-2: ")));
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj"), QStringLiteral("Broj")),
                 QString());
        // The log was removed before the run, so its absence means the failed copy wrote none.
        QVERIFY(!QFile::exists(log()));
    }

    void aLogThatCannotBeWrittenIsTold()
    {
        fakture();
        // A folder where the log file should be: the file cannot be made.
        QFile::remove(log());
        // Any old log file has to be removed first, since mkpath cannot make a folder where a file
        // of that name stands.
        QVERIFY(QDir().mkpath(log()));
        auto w = otvori(true);
        QVERIFY(w);
        upisi(w->Text1[3], QStringLiteral("2026"));
        upisi(w->Text1[1], QStringLiteral("1.3.2025"));
        upisi(w->Text1[2], QStringLiteral("31.3.2025"));
        QTest::mouseClick(w->cmdKopi[0], Qt::LeftButton);
        // The copy is reported first and the log's failure second, as a separate error list.
        // Losing the log does not turn a finished copy into a failed one.
        QCOMPARE(receno().size(), 2);
        QCOMPARE(receno().value(0), QStringLiteral("Fakture prenesene."));
        QVERIFY2(receno().value(1).startsWith(QStringLiteral("Greske : \r1. -1  Dnevnik prenosa ")),
                 qPrintable(receno().value(1)));
        // The invoices stay.
        QCOMPARE(test::redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj"), QStringLiteral("Broj")),
                 QStringLiteral("1|2"));
        // QFile::remove in the other tests does not delete a folder, so it is cleared here, or the
        // next copy could not write its log either.
        QDir(log()).removeRecursively();
    }

    void closingClosesBothConnections()
    {
        auto w = otvori(true);
        QVERIFY(w);
        // Choosing the year opens the target, so that both connections exist before the form is
        // closed.
        upisi(w->Text1[3], QStringLiteral("2026"));
        QVERIFY(w->conCilj() && w->conIzvor());
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->conCilj() && !w->conIzvor());
        // The application's own connection is not the form's to close: the rest of the program
        // goes on using it.
        QVERIFY(db::runState().conBaza && db::runState().conBaza->isOpen());
    }
};

// The moc output is included after the class because a class with Q_OBJECT that is declared in a
// source file needs its generated code in the same unit.
VRK_TEST_MAIN(TstFrmPrenosF)
#include "tst_frmprenosf.moc"
