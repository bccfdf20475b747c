// An amount in an edit box: the program's decimal comma, the decimals it
// has down to the least asked for; a point typed after the digits, or the
// keypad's decimal key, types the comma; a point elsewhere stays.
#include "testsupport/TestMain.h"
#include "platform/widgets/IznosUPolju.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

using namespace vrk;

class TstIznosUPolju : public QObject
{
    Q_OBJECT

private slots:
    void shownWithTheComma_data()
    {
        QTest::addColumn<qint64>("jedinice");
        QTest::addColumn<int>("najmanje");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("478.5") << qint64(4785000) << 2 << QStringLiteral("478,50");
        QTest::newRow("four decimals kept") << qint64(12345) << 2 << QStringLiteral("1,2345");
        QTest::newRow("zero") << qint64(0) << 2 << QStringLiteral("0,00");
        QTest::newRow("negative") << qint64(-605000) << 2 << QStringLiteral("-60,50");
        QTest::newRow("whole, none asked") << qint64(600000) << 0 << QStringLiteral("60");
    }
    void shownWithTheComma()
    {
        QFETCH(qint64, jedinice);
        QFETCH(int, najmanje);
        QFETCH(QString, tekst);
        QCOMPARE(tekstIznosa(Money::fromUnits(jedinice), najmanje), tekst);
    }

    void typedPointBecomesTheComma()
    {
        QLineEdit box;
        decimalniZarez(&box);
        decimalniZarez(&box);  // once is enough
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("60.5"));
        QCOMPARE(box.text(), QStringLiteral("60,5"));
        box.clear();
        QTest::keyClicks(&box, QStringLiteral("7"));
        QTest::keyClick(&box, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(&box, QStringLiteral("25"));
        QCOMPARE(box.text(), QStringLiteral("7,25"));
        // A point with no digit before it stays a point.
        box.clear();
        QTest::keyClicks(&box, QStringLiteral(".5"));
        QCOMPARE(box.text(), QStringLiteral(".5"));
    }
};

VRK_TEST_MAIN(TstIznosUPolju)
#include "tst_iznosupolju.moc"
