// The desk calculator: left-to-right arithmetic, the tape, keys and menus.
#include "testsupport/TestMain.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/dialogs/Calculator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace {
// Builds one expected tape line: line("5,00", "+") is ten spaces, the number and the sign, 15
// characters in all.
QString line(const QString& number, const QString& suffix)
{
    // A number longer than 14 characters is not cut, so its suffix would move to the right.
    return number.rightJustified(14, QLatin1Char(' ')) + suffix;
}
// The rule printed between the last operand and the result; it carries no suffix and is compared
// whole, so its length counts.
const QString Eq = QStringLiteral("==============");
}

// Apart from the shared-instance test, each test builds its own Calculator, so no state passes
// between them. Buttons and menu actions are found by object name; after a rename findChild
// returns null and the click or trigger on it would crash.
class TstCalculator : public QObject
{
    Q_OBJECT
private slots:
    // An empty tape in a row means the tape is not compared, not that it must be empty.
    void keyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("tape");
        // (5+3)*2 gives 16, where operator precedence would give 11. A tape line ends with the
        // operator typed after its number, and * is printed as X.
        QTest::newRow("left to right") << "5+3*2=" << "16"
            << QStringList{line("5,00", "+"), line("3,00", "X"), line("2,00", "="), Eq, line("16,00", "=")};
        // 10% of 200 is 20, and that is the result itself; it is not added to make 220.
        QTest::newRow("percent replaces plus") << "200+10%=" << "20" << QStringList();
        QTest::newRow("minus first") << "-" << "-0," << QStringList();
        QTest::newRow("negative entry") << "-5" << "-5," << QStringList();
        // A minus typed straight after an operator is the sign of the next number, not a new
        // operator.
        QTest::newRow("negative second operand") << "5*-3=" << "-15" << QStringList();
        QTest::newRow("decimals") << "1,5+2.25=" << "3,75" << QStringList();
        QTest::newRow("typing grows left of separator") << "12" << "12," << QStringList();
        QTest::newRow("second equals changes nothing") << "5+1==" << "6"
            << QStringList{line("5,00", "+"), line("1,00", "="), Eq, line("6,00", "=")};
        // The 3 is dropped before it reaches the tape, while the pending 5,00+ stays.
        QTest::newRow("keyboard C clears the entry only") << "5+3C" << "0," << QStringList{line("5,00", "+")};
    }
    void keyboard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(QStringList, tape);
        Calculator calc;
        QTest::keyClicks(&calc, keys);
        QCOMPARE(calc.displej(), display);
        if (!tape.isEmpty())
            QCOMPARE(calc.traka(), tape);
    }

    void screenKeys()
    {
        Calculator calc;
        for (const char* name : {"Number_5", "Operator_1", "Number_3", "Operator_2", "Number_2", "Operator_4"})
            calc.findChild<QPushButton*>(QLatin1String(name))->click();
        QCOMPARE(calc.displej(), QStringLiteral("16"));
    }

    void divisionByZeroKeepsResult()
    {
        // Declared before the calculator so that it is in place when the division reports its
        // message.
        vrk::test::ScriptedMessageService messages;
        Calculator calc;
        QTest::keyClicks(&calc, QStringLiteral("8/0="));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Deljenje sa nulom")});
        QCOMPARE(messages.last().title, QStringLiteral("Kalkulator"));
        QCOMPARE(messages.last().style, 48);
        QCOMPARE(calc.displej(), QStringLiteral("8"));
        // The zero divisor gets no tape line; the result line repeats the left operand.
        QCOMPARE(calc.traka(), (QStringList{line("8,00", "/"), Eq, line("8,00", "=")}));
    }

    void tapeFormatRoundsOnlyTheTape()
    {
        Calculator calc;
        calc.findChild<QAction*>(QStringLiteral("mnuFormat_1"))->trigger();
        QTest::keyClicks(&calc, QStringLiteral("1,5+2,25="));
        QCOMPARE(calc.displej(), QStringLiteral("3,75"));
        QCOMPARE(calc.traka().last(), line("3,8", "="));
        // The sum goes on from the full 3,75: had the rounded 3,8 been carried over, the tape
        // would end in 4,80.
        calc.findChild<QAction*>(QStringLiteral("mnuFormat_6"))->trigger();
        QTest::keyClicks(&calc, QStringLiteral("+1="));
        QCOMPARE(calc.traka().last(), line("4,75", "="));
    }

    void escClearsThenCloses()
    {
        // The first Esc finds something to clear and leaves the window open; the second finds a
        // cleared calculator and closes it.
        Calculator calc;
        calc.show();
        QTest::keyClicks(&calc, QStringLiteral("3+12"));
        QTest::keyClick(&calc, Qt::Key_Escape);
        QCOMPARE(calc.displej(), QStringLiteral("0,"));
        QVERIFY(calc.traka().isEmpty());
        QVERIFY(calc.isVisible());
        QTest::keyClick(&calc, Qt::Key_Escape);
        QVERIFY(!calc.isVisible());
    }

    void screenClearResetsFormat()
    {
        Calculator calc;
        QTest::keyClicks(&calc, QStringLiteral("5+"));
        // Moves the check mark away from index 2, so the loop below proves that clearing brings it
        // back.
        calc.findChild<QAction*>(QStringLiteral("mnuFormat_3"))->trigger();
        calc.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        QVERIFY(calc.traka().isEmpty());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(calc.findChild<QAction*>(QStringLiteral("mnuFormat_%1").arg(i))->isChecked(), i == 2);
    }

    void enterAndEditingKeys()
    {
        Calculator calc;
        QTest::keyClicks(&calc, QStringLiteral("7+8"));
        QTest::keyClick(&calc, Qt::Key_Return);
        QCOMPARE(calc.displej(), QStringLiteral("15"));
        // Editing keys work on a finished result too: Backspace turns 15 into 1.
        QTest::keyClick(&calc, Qt::Key_Backspace);
        QCOMPARE(calc.displej(), QStringLiteral("1"));
        QTest::keyClick(&calc, Qt::Key_Delete);
        QCOMPARE(calc.displej(), QStringLiteral("0"));
    }

    // While the window is loaded every opening shows the same calculator
    // with its state; once closed, the next opening starts afresh.
    void sharedInstanceKeepsStateUntilClosed()
    {
        Calculator* a = Calculator::podrazumevani();
        a->show();
        QTest::keyClicks(a, QStringLiteral("5+3"));
        Calculator* again = Calculator::podrazumevani();
        QCOMPARE(again, a);
        QCOMPARE(again->displej(), QStringLiteral("3,"));
        QCOMPARE(again->traka(), QStringList{line("5,00", "+")});

        QPointer<Calculator> closed(a);
        a->close();
        // Deferred deletion waits for the event loop, which is not running here, so it is
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        // The new object may get the old one's address, so it is recognised by its cleared state
        // and not by comparing pointers.
        Calculator* fresh = Calculator::podrazumevani();
        QVERIFY(fresh != nullptr);
        QCOMPARE(fresh->displej(), QStringLiteral("0,"));
        QVERIFY(fresh->traka().isEmpty());
        QTest::keyClicks(fresh, QStringLiteral("2+1="));
        QCOMPARE(fresh->displej(), QStringLiteral("3"));
        // Closed and deleted as well, so that no shared calculator outlives the test.
        fresh->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The .moc include has to follow the class because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
VRK_TEST_MAIN(TstCalculator)
#include "tst_calculator.moc"
