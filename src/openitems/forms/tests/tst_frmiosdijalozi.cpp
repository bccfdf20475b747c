// The ageing-limit and letter-text dialogs driven as a user drives them.
#include "testsupport/TestMain.h"
#include "openitems/forms/frmIOSRasponSp.h"
#include "openitems/forms/frmIosTekst.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

using namespace vrk;
using namespace vrk::openitems;

namespace {

// Runs the steps on the dialog once its modal loop runs.
void kadSePrikaze(QDialog* d, std::function<void()> koraci)
{
    // Set before Prikaz, which blocks until the dialog closes. With the dialog as context the
    // steps are dropped if it is destroyed first.
    QTimer::singleShot(0, d, [d, koraci] {
        QTRY_VERIFY(d->isVisible());
        koraci();
    });
}

} // namespace

// Both dialogs run modally here: the steps are queued first, Prikaz then blocks, and the results
// are read from the dialog's public fields or the caller's variables once it returns.
class TstFrmIosDijalozi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

    // Starts from the limits 30 to 180 and overwrites only as many boxes as there are entries; the
    // others keep what Prikaz filled in. An empty list thus confirms the limits as they were.
    std::array<int, 6> raspon(const QStringList& unosi, const char* dugme, bool* ok)
    {
        std::array<int, 6> g{30, 60, 90, 120, 150, 180};
        frmIOSRasponSp f;
        kadSePrikaze(&f, [&] {
            for (int i = 0; i < unosi.size(); ++i)
                f.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->setText(unosi[i]);
            f.findChild<QPushButton*>(QLatin1String(dugme))->click();
        });
        f.Prikaz(g);
        *ok = f.bOk;
        return g;
    }

private slots:
    void init()
    {
        // Installed before a dialog opens, so that its messages are recorded instead of waiting
        // for a user.
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        MessageService::install(m_poruke.get());
    }
    void cleanup()
    {
        // The service is uninstalled before it is destroyed, so that no pointer to a dead object
        // stays behind.
        MessageService::install(nullptr);
        m_poruke.reset();
    }

    void limits_data()
    {
        QTest::addColumn<QStringList>("unosi");
        QTest::addColumn<QList<int>>("ocekivano");
        QTest::newRow("unchanged") << QStringList{} << QList<int>{30, 60, 90, 120, 150, 180};
        // A limit not above the one before it becomes that one plus 1, here 30 + 1 = 31.
        QTest::newRow("second below first")
            << QStringList{"30", "20", "90", "120", "150", "180"} << QList<int>{30, 31, 90, 120, 150, 180};
        // Each box is compared with the already corrected one before it, so the zeros climb step
        // by step to 5.
        QTest::newRow("six zeros") << QStringList{"0", "0", "0", "0", "0", "0"} << QList<int>{0, 1, 2, 3, 4, 5};
        // The second 60 becomes 61, and 50 is then measured against this 61 and becomes 62; 150 is
        // above it and stays.
        QTest::newRow("equal and falling")
            << QStringList{"30", "60", "60", "50", "150", "180"} << QList<int>{30, 60, 61, 62, 150, 180};
        // Halves go to the even neighbour: 14,5 gives 14 and 15.5 gives 16. Comma and point both
        // work as the decimal sign.
        QTest::newRow("fractions to even, negative kept")
            << QStringList{"-5", "14,5", "15.5", "90", "120", "365"} << QList<int>{-5, 14, 16, 90, 120, 365};
    }
    // Confirmed limits come back converted and strictly increasing.
    void limits()
    {
        QFETCH(QStringList, unosi);
        QFETCH(QList<int>, ocekivano);
        bool ok = false;
        const std::array<int, 6> g = raspon(unosi, "OKButton", &ok);
        QVERIFY(ok);
        QCOMPARE(QList<int>(g.begin(), g.end()), ocekivano);
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // The by-reference form writes each limit back.
    void limitsByReference()
    {
        // The second value is below the first, so confirming without typing must already return 15
        // + 1 = 16 in b.
        int a = 15, b = 10, c = 60, d = 90, e = 120, f6 = 365;
        frmIOSRasponSp f;
        kadSePrikaze(&f, [&] { f.findChild<QPushButton*>(QStringLiteral("OKButton"))->click(); });
        f.Prikaz(a, b, c, d, e, f6);
        QVERIFY(f.bOk);
        QCOMPARE((QList<int>{a, b, c, d, e, f6}), (QList<int>{15, 16, 60, 90, 120, 365}));
    }

    // A box that is no whole number of the range, or a correction past the
    // range, keeps the dialog open with a message naming the box and stores
    // nothing; cancelling afterwards keeps all six.
    void badBoxStoresNothing_data()
    {
        QTest::addColumn<QStringList>("unosi");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("text in box 4") << QStringList{"10", "20", "30", "x", "150", "180"} << QStringLiteral("4. presek");
        QTest::newRow("empty box 1") << QStringList{""} << QStringLiteral("1. presek");
        // 40000 is above 32767, the largest value a limit may have.
        QTest::newRow("beyond the range") << QStringList{"30", "60", "90", "120", "150", "40000"}
                                          << QStringLiteral("6. presek");
        // Here 32767 itself is accepted in box 5, but 100 in box 6 would have to be raised to
        // 32768, and the message names box 6.
        QTest::newRow("correction past the range")
            << QStringList{"30", "60", "90", "120", "32767", "100"} << QStringLiteral("6. presek");
    }
    void badBoxStoresNothing()
    {
        QFETCH(QStringList, unosi);
        QFETCH(QString, poruka);
        std::array<int, 6> g{30, 60, 90, 120, 150, 180};
        frmIOSRasponSp f;
        bool otvorenPosle = false;
        kadSePrikaze(&f, [&] {
            for (int i = 0; i < unosi.size(); ++i)
                f.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->setText(unosi[i]);
            f.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            // Read right after the click, inside the modal loop; after Prikaz returns the dialog
            // is closed in any case.
            otvorenPosle = f.isVisible();
            f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        f.Prikaz(g);
        QVERIFY(otvorenPosle);
        QVERIFY(!f.bOk);
        // Boxes 1 to 3 of the first row hold the valid 10, 20 and 30, yet they are not stored
        // either: it is all six or none.
        QCOMPARE(QList<int>(g.begin(), g.end()), (QList<int>{30, 60, 90, 120, 150, 180}));
        QCOMPARE(m_poruke->shown().size(), 1);
        QVERIFY2(m_poruke->last().text.startsWith(poruka), qPrintable(m_poruke->last().text));
    }

    void cancelKeepsAll()
    {
        // Starts as true, so the false checked below must have come from the dialog.
        bool ok = true;
        const std::array<int, 6> g = raspon({"1", "2", "3", "4", "5", "6"}, "CancelButton", &ok);
        QVERIFY(!ok);
        QCOMPARE(QList<int>(g.begin(), g.end()), (QList<int>{30, 60, 90, 120, 150, 180}));
    }

    // Captions, focus order and Enter moving on without pressing a button.
    void limitsDialogLook()
    {
        frmIOSRasponSp f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Raspon u danima za specifikaciju"));
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("OKButton"))->text(), QStringLiteral("U redu"));
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(), QStringLiteral("Odustani"));
        std::array<int, 6> g{30, 60, 90, 120, 150, 180};
        QStringList redosled;
        kadSePrikaze(&f, [&] {
            // A widget gets the keyboard focus only in an active window, and the test waits until
            // the first box really has it.
            f.activateWindow();
            auto* prvi = f.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
            prvi->setFocus();
            QTRY_VERIFY(prvi->hasFocus());
            QCOMPARE(prvi->selectedText(), QStringLiteral("30"));
            // The name is noted before each Enter, so the list shows where the previous one led.
            // Enter on the two buttons must only move on: had it pressed them, the dialog would
            // have closed before reaching the third box.
            for (int i = 0; i < 7; ++i) {
                QWidget* w = QApplication::focusWidget();
                redosled << (w ? w->objectName() : QString());
                QTest::keyClick(w, Qt::Key_Return);
            }
            f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        f.Prikaz(g);
        // The focus goes from the second box to both buttons and only then to the remaining boxes.
        QCOMPARE(redosled, (QStringList{"Text1_0", "Text1_1", "OKButton", "CancelButton", "Text1_2", "Text1_3", "Text1_4"}));
        QVERIFY(!f.bOk);
    }

    // The letter dialog hands back both texts whether confirmed or not;
    // Enter in the text box breaks the line and moves on.
    void letterText()
    {
        frmIosTekst f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Tekst IOS/a opomene"));
        kadSePrikaze(&f, [&] {
            auto* naslov = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
            auto* tekst = f.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
            naslov->setText(QStringLiteral("Opomena pred tužbu"));
            f.activateWindow();
            tekst->setFocus();
            QTRY_VERIFY(tekst->hasFocus());
            // Typing has to continue after the text given to Prikaz, so the cursor is moved behind
            // it first.
            tekst->moveCursor(QTextCursor::End);
            QTest::keyClicks(tekst, QStringLiteral("Platite"));
            QTest::keyClick(tekst, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OKButton"));
            f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        f.Prikaz(QStringLiteral("Opomena"), QStringLiteral("Molimo "));
        QVERIFY(!f.bOk);
        QCOMPARE(f.strNaslov, QStringLiteral("Opomena pred tužbu"));
        // The given text, the typed word and the line break from Enter all come back, although the
        // dialog was cancelled.
        QCOMPARE(f.strTekst, QStringLiteral("Molimo Platite\n"));

        // The second dialog is confirmed untouched: the title returns as given and an empty letter
        // stays empty.
        frmIosTekst g;
        kadSePrikaze(&g, [&] { g.findChild<QPushButton*>(QStringLiteral("OKButton"))->click(); });
        g.Prikaz(QStringLiteral("Izvod otvorenih stavki (IOS)"), QString());
        QVERIFY(g.bOk);
        QCOMPARE(g.strNaslov, QStringLiteral("Izvod otvorenih stavki (IOS)"));
        QVERIFY(g.strTekst.isEmpty());
    }
};

VRK_TEST_MAIN(TstFrmIosDijalozi)
#include "tst_frmiosdijalozi.moc"
