// The days the demo dates its documents on: never after today, in January
// of the working year, in the order the demo makes them; its till day is
// closed only once it is over, and so is its first month of depreciation.
#include "testsupport/TestMain.h"

#include "app/administration/DemoDani.h"

#include <QtTest/QTest>

class TstDemoDani : public QObject
{
    Q_OBJECT

private slots:
    void daysBeforeToday_data()
    {
        QTest::addColumn<QDate>("danas");
        QTest::addColumn<QDate>("prvi");
        QTest::addColumn<QDate>("poslednji");
        QTest::addColumn<bool>("kasaZatvorena");
        QTest::addColumn<bool>("amortizacija");
        QTest::newRow("1st of January") << QDate(2027, 1, 1) << QDate(2027, 1, 1) << QDate(2027, 1, 1) << false << false;
        QTest::newRow("2nd of January") << QDate(2027, 1, 2) << QDate(2027, 1, 1) << QDate(2027, 1, 1) << true << false;
        QTest::newRow("10th of January") << QDate(2027, 1, 10) << QDate(2027, 1, 2) << QDate(2027, 1, 9) << true << false;
        QTest::newRow("23rd of January") << QDate(2027, 1, 23) << QDate(2027, 1, 15) << QDate(2027, 1, 22) << true << false;
        QTest::newRow("30th of January") << QDate(2027, 1, 30) << QDate(2027, 1, 15) << QDate(2027, 1, 22) << true << false;
        QTest::newRow("31st of January") << QDate(2027, 1, 31) << QDate(2027, 1, 15) << QDate(2027, 1, 22) << true << true;
        QTest::newRow("later in the year") << QDate(2027, 9, 30) << QDate(2027, 1, 15) << QDate(2027, 1, 22) << true << true;
        QTest::newRow("last day of a leap year") << QDate(2028, 12, 31) << QDate(2028, 1, 15) << QDate(2028, 1, 22)
                                                 << true << true;
    }
    void daysBeforeToday()
    {
        QFETCH(QDate, danas);
        QFETCH(QDate, prvi);
        QFETCH(QDate, poslednji);
        QFETCH(bool, kasaZatvorena);
        QFETCH(bool, amortizacija);
        QCOMPARE(vrk::app::demoDan(0, danas), prvi);
        QCOMPARE(vrk::app::demoDan(vrk::app::kDemoPoslednjiDan, danas), poslednji);
        for (int d = 1; d <= vrk::app::kDemoPoslednjiDan; ++d) {
            QVERIFY(vrk::app::demoDan(d - 1, danas) <= vrk::app::demoDan(d, danas));
            QVERIFY(vrk::app::demoDan(d, danas) <= danas);
            QCOMPARE(vrk::app::demoDan(d, danas).year(), danas.year());
        }
        QCOMPARE(vrk::app::demoDanKaseZatvoren(danas), kasaZatvorena);
        // The depreciation of January, dated its last day, never after today.
        QCOMPARE(vrk::app::demoPrviMesecAmortizacije(danas), amortizacija);
        QVERIFY(!amortizacija || QDate(danas.year(), 1, 31) <= danas);
    }
};

VRK_TEST_MAIN(TstDemoDani)
#include "tst_demodani.moc"
