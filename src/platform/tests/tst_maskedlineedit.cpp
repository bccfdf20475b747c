// Masked edit: the mask decides character by character what typing and
// pasting put into the box.
#include "testsupport/TestMain.h"
#include "platform/widgets/InputMask.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using namespace vrk;

namespace {
// Key events carrying the characters, also those outside ASCII.
void typeChars(QWidget* w, const QString& text)
{
    // The key code is 0, so a character reaches the box through the event's text alone. sendEvent
    // delivers at once, so the box has dealt with one character before the next is sent, and its
    // text can be compared as soon as the loop ends.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
}

class TstMaskedLineEdit : public QObject
{
    Q_OBJECT
private slots:
    // The display column is text(), with literals and "_" for unfilled positions; the clip column
    // is clipText(), which leaves both out. So 31122025 under ##/##/#### is 31/12/2025 in the one
    // and 31122025 in the other.
    void typing_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("clip");
        QTest::newRow("upper any") << ">&&&&&&" << "ab12-x" << "AB12-X" << "AB12-X";
        QTest::newRow("upper serbian") << ">&&&" << "šđž" << "ŠĐŽ" << "ŠĐŽ";
        // A refused letter is dropped and typing goes on with the next character, unlike a paste,
        // which ends at the first refused one.
        QTest::newRow("digits refuse letters") << "########" << "12a3b4" << "1234____" << "1234";
        QTest::newRow("literals skipped") << "##/##/####" << "31122025" << "31/12/2025" << "31122025";
        // The slash jumps to the literal and leaves the second digit position unfilled, so the
        // prompt stays in the middle: 1_/__.
        QTest::newRow("typed literal steps over") << "##/##" << "1/" << "1_/__" << "1";
        QTest::newRow("letters only") << "???" << "a1b" << "ab_" << "ab";
        QTest::newRow("lower") << "<&&" << "AB" << "ab" << "ab";
        // The C++ string is \##: the backslash makes the first # a literal, and the second is a
        // digit position that takes the 5.
        QTest::newRow("escaped literal") << "\\##" << "5" << "#5" << "5";
        QTest::newRow("overflow dropped") << "##" << "123" << "12" << "12";
    }
    void typing()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QString, clip);
        MaskedLineEdit e;
        e.setMask(mask);
        typeChars(&e, typed);
        QCOMPARE(e.text(), display);
        QCOMPARE(e.clipText(), clip);
    }

    void promptInclude()
    {
        MaskedLineEdit e;
        e.setMask(QStringLiteral("##-##"));
        QTest::keyClicks(&e, QStringLiteral("123"));
        QCOMPARE(e.value(), QStringLiteral("12-3_"));
        // Without prompts the unfilled fourth position goes, but the literal stays, as value() is
        // not clipText().
        e.setPromptInclude(false);
        QCOMPARE(e.value(), QStringLiteral("12-3"));
    }

    void backspaceAndDelete()
    {
        MaskedLineEdit e;
        e.setMask(QStringLiteral("##/##"));
        QTest::keyClicks(&e, QStringLiteral("1234"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("12/__"));
        // Backspace over the literal clears the digit before it.
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("1_/__"));
        // From 1_/__ with the cursor at the start, Delete clears the 1, the last typed character
        // left.
        e.setCursorPosition(0);
        QTest::keyClick(&e, Qt::Key_Delete);
        QCOMPARE(e.clipText(), QString());
    }

    void pasteCheckedCharByChar_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("clip");
        QTest::newRow("all digits") << "4711" << "4711";
        // The x ends the paste, so the 11 after it is not taken although both digits would fit the
        // mask.
        QTest::newRow("stops at refused") << "47x11" << "47";
    }
    void pasteCheckedCharByChar()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, clip);
        MaskedLineEdit e;
        e.setMask(QStringLiteral("######"));
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.clipText(), clip);
    }

    void insertTypedReportsRefusal()
    {
        MaskedLineEdit e;
        e.setMask(QStringLiteral(">&&&&&&"));
        e.setPromptInclude(false);
        QVERIFY(e.insertTyped(QStringLiteral("abc")));
        QCOMPARE(e.value(), QStringLiteral("ABC"));
        QCOMPARE(e.cursorPosition(), 3);
        MaskedLineEdit d;
        d.setMask(QStringLiteral("####"));
        // The result is false once a character is refused, yet the 1 accepted before the x stays
        // in the box.
        QVERIFY(!d.insertTyped(QStringLiteral("1x2")));
        QCOMPARE(d.clipText(), QStringLiteral("1"));
    }

    void withoutMaskPlainEdit()
    {
        MaskedLineEdit e;
        QTest::keyClicks(&e, QStringLiteral("a.b/C"));
        QCOMPARE(e.value(), QStringLiteral("a.b/C"));
        // No character of a.b/C is a digit, so under ## nothing of the plain text may remain.
        e.setMask(QStringLiteral("##"));
        QCOMPARE(e.clipText(), QString());
    }

    void editMaskFormat()
    {
        // format() applies the same mask rules to a string with no widget involved.
        QCOMPARE(InputMask::format(QStringLiteral(">&&&&&&"), QStringLiteral("ab12")), QStringLiteral("AB12"));
        QCOMPARE(InputMask::format(QStringLiteral("##/##"), QStringLiteral("1231")), QStringLiteral("12/31"));
    }
};

VRK_TEST_MAIN(TstMaskedLineEdit)
#include "tst_maskedlineedit.moc"
