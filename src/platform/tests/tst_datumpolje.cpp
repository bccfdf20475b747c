// The program's date box: Tab and Shift+Tab leave it for the next and the
// previous control from whichever part stands current, Left and Right move
// between day, month and year, and what is typed lands in the part the
// cursor is on.
#include "testsupport/TestMain.h"
#include "platform/widgets/DatumPolje.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstDatumPolje : public QObject
{
    Q_OBJECT

    struct Forma
    {
        QWidget w;
        QLineEdit* pre = new QLineEdit(&w);
        DatumPolje* datum = new DatumPolje(QDate(2025, 3, 14), &w);
        QLineEdit* posle = new QLineEdit(&w);
        Forma()
        {
            auto* l = new QVBoxLayout(&w);
            for (QWidget* c : {static_cast<QWidget*>(pre), static_cast<QWidget*>(datum), static_cast<QWidget*>(posle)})
                l->addWidget(c);
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
    };

private slots:
    void tabLeavesFromEveryPart_data()
    {
        QTest::addColumn<int>("desno");
        QTest::addColumn<bool>("nazad");
        QTest::newRow("day, Tab") << 0 << false;
        QTest::newRow("month, Tab") << 1 << false;
        QTest::newRow("year, Tab") << 2 << false;
        QTest::newRow("day, Shift+Tab") << 0 << true;
        QTest::newRow("month, Shift+Tab") << 1 << true;
    }
    void tabLeavesFromEveryPart()
    {
        QFETCH(int, desno);
        QFETCH(bool, nazad);
        Forma f;
        f.pre->setFocus();
        QTest::keyClick(f.pre, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.datum);
        f.datum->setCurrentSectionIndex(0);
        for (int i = 0; i < desno; ++i)
            QTest::keyClick(f.datum, Qt::Key_Right);
        QCOMPARE(f.datum->currentSectionIndex(), desno);
        if (nazad)
            QTest::keyClick(f.datum, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(f.datum, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), nazad ? f.pre : f.posle);
        QCOMPARE(f.datum->date(), QDate(2025, 3, 14));
    }

    void arrowsMoveBetweenTheParts()
    {
        Forma f;
        f.datum->setFocus();
        f.datum->setCurrentSectionIndex(0);
        QCOMPARE(f.datum->text(), QStringLiteral("14.03.2025"));
        // Right to the month, type it (a whole part moves on to the next);
        // Left back to the day, Up raises it.
        QTest::keyClick(f.datum, Qt::Key_Right);
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClicks(f.datum, QStringLiteral("05"));
        QCOMPARE(f.datum->date(), QDate(2025, 5, 14));
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::YearSection);
        QTest::keyClick(f.datum, Qt::Key_Left);
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(f.datum, Qt::Key_Left);
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(f.datum, Qt::Key_Up);
        QCOMPARE(f.datum->date(), QDate(2025, 5, 15));
        // At either end the arrow stays on its part.
        QTest::keyClick(f.datum, Qt::Key_Left);
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::DaySection);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.datum, Qt::Key_Right);
        QCOMPARE(f.datum->currentSection(), QDateTimeEdit::YearSection);
        QCOMPARE(QApplication::focusWidget(), f.datum);
    }

    // Digits typed in a row fill day, month and year, as a user types a
    // date; a day the shown month lacks waits for its month.
    void typedDigitsAreTheDate_data()
    {
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("22122026") << QStringLiteral("22122026") << QDate(2026, 12, 22);
        QTest::newRow("31 before its month") << QStringLiteral("31012027") << QDate(2027, 1, 31);
        QTest::newRow("13 is no month: the next two are") << QStringLiteral("011301") << QDate(2025, 1, 1);
    }
    void typedDigitsAreTheDate()
    {
        QFETCH(QString, kucano);
        QFETCH(QDate, datum);
        Forma f;
        f.datum->setDate(QDate(2025, 2, 14));
        f.pre->setFocus();
        QTest::keyClick(f.pre, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.datum);
        if (kucano == QLatin1String("011301"))
            f.datum->setDate(QDate(2025, 3, 14));
        QTest::keyClicks(f.datum, kucano);
        QCOMPARE(f.datum->date(), datum);
        QTest::keyClick(f.datum, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.posle);
        QCOMPARE(f.datum->date(), datum);
    }
};

VRK_TEST_MAIN(TstDatumPolje)
#include "tst_datumpolje.moc"
