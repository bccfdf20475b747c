// Amount in words as printed on invoices.
#include "testsupport/TestMain.h"
#include "platform/components/Slova.h"
#include "platform/core/Money.h"

#include <QtTest/QTest>

using vrk::components::Slova;

// Each row of slovima_data runs slovima once on a fresh Slova; the last slot covers what the rows
// leave out, the currency name and amounts passed as Money. The words are joined without spaces
// and the cents follow as two digits over 100.
class TstSlova : public QObject
{
    Q_OBJECT

private slots:
    void slovima_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0" << "nula i 00/100";
        QTest::newRow("1") << "1" << "jedan i 00/100";
        QTest::newRow("11") << "11" << "jedanaest i 00/100";
        QTest::newRow("21") << "21" << "dvadesetjedan i 00/100";
        QTest::newRow("101") << "101" << "stojedan i 00/100";
        QTest::newRow("1,000") << "1000" << "hiljadu i 00/100";
        QTest::newRow("2,000,000") << "2000000" << "dvamiliona i 00/100";
        QTest::newRow("1234.56") << "1234.56" << "hiljadudvestatridesetčetiri i 56/100";
        // A lone comma is a decimal mark just as a lone point is, so this row and the one above
        // give the same words.
        QTest::newRow("comma mark") << "1234,56" << "hiljadudvestatridesetčetiri i 56/100";
        // A repeated point groups thousands and the comma is the decimal mark; the single decimal
        // is tenths, so 8 becomes 80.
        QTest::newRow("grouped") << "1.234.567,8" << "miliondvestatridesetčetirihiljadepetstošezdesetsedam i 80/100";
        // Thousands and milliards are feminine and take dve or jedna, while millions take dva.
        QTest::newRow("feminine thousands") << "2001" << "dvehiljadejedan i 00/100";
        QTest::newRow("teen thousands") << "12000" << "dvanaesthiljada i 00/100";
        QTest::newRow("21 thousand") << "21000" << "dvadesetjednahiljada i 00/100";
        QTest::newRow("hundred thousands") << "345678" << "tristačetrdesetpethiljadašeststosedamdesetosam i 00/100";
        QTest::newRow("22 millions") << "22000000" << "dvadesetdvamiliona i 00/100";
        QTest::newRow("milliard") << "1000000000" << "milijardu i 00/100";
        QTest::newRow("2 milliards") << "2000000000" << "dvemilijarde i 00/100";
        QTest::newRow("cents only") << "0.05" << "nula i 05/100";
        // The third decimal is rounded, not cut: half a cent lifts 00 to 01.
        QTest::newRow("rounded cents") << "10.005" << "deset i 01/100";
        QTest::newRow("negative") << "-15.5" << "minus petnaest i 50/100";
        QTest::newRow("blanks") << " 300 " << "trista i 00/100";
        QTest::newRow("not a number") << "abc" << "";
        QTest::newRow("empty") << "" << "";
    }
    void slovima()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        Slova s;
        QCOMPARE(s.Slovima(amount), words);
    }

    void currencyNameAndMoney()
    {
        Slova s;
        s.ImeValute = QStringLiteral("EUR");
        // Money units are ten-thousandths, so 12345000 is 1234.50; the name stands between the
        // words and the cents.
        QCOMPARE(s.Slovima(vrk::Money::fromUnits(12345000)), QStringLiteral("hiljadudvestatridesetčetiri EUR i 50/100"));
        s.ImeValute.clear();
        QCOMPARE(s.Slovima(vrk::Money::fromInt(7)), QStringLiteral("sedam i 00/100"));
    }
};

VRK_TEST_GUILESS_MAIN(TstSlova)
#include "tst_slova.moc"
