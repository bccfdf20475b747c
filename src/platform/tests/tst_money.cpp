// Money: exact parsing of either decimal mark, rounding named at each call,
// fixed text, the limits of the 64-bit range, and the half-to-even rounding
// of doubles on their fifteen significant digits.
#include "testsupport/TestMain.h"
#include "platform/core/Money.h"
#include "platform/core/RoundHalfEven.h"

#include <array>
#include <cmath>
#include <cstring>

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using vrk::Money;
using vrk::Rounding;

// Money counts whole units of one ten-thousandth in a 64-bit integer, so the tests compare units()
// or fixed text and not doubles. The data rows pair an input with the result worked out by hand;
// the one test with generated values compares two ways of rounding with each other.
class TstMoney : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // 1234.5 times 10000 gives 12345000 units; the other rows of this table are scaled the
        // same way.
        QTest::newRow("point") << "1234.5" << true << Q_INT64_C(12345000);
        QTest::newRow("comma") << "1234,5" << true << Q_INT64_C(12345000);
        // When both marks occur, the last one is the decimal mark and the other separates
        // thousands, whichever of the two it is.
        QTest::newRow("local thousands") << "1.234,50" << true << Q_INT64_C(12345000);
        QTest::newRow("english thousands") << "1,234.50" << true << Q_INT64_C(12345000);
        // A mark that occurs twice cannot be the decimal mark, so the text is the whole number
        // 1234567.
        QTest::newRow("thousands only") << "1.234.567" << true << Q_INT64_C(12345670000);
        QTest::newRow("blank thousands") << "1 234,5" << true << Q_INT64_C(12345000);
        QTest::newRow("negative comma") << "-0,25" << true << Q_INT64_C(-2500);
        QTest::newRow("trailing minus") << "12-" << true << Q_INT64_C(-120000);
        QTest::newRow("plus sign") << "+7" << true << Q_INT64_C(70000);
        QTest::newRow("leading point") << ".5" << true << Q_INT64_C(5000);
        // This is a tenth of a unit: the text is valid and rounds to zero, which is a success and
        // not a refusal.
        QTest::newRow("exponent") << "1e-05" << true << Q_INT64_C(0);
        QTest::newRow("exponent up") << "2.5E3" << true << Q_INT64_C(25000000);
        // Half a unit lies between 0 and 1 and goes to the even 0; in the next row 1.5 units go to
        // 2, and 0.51 of a unit is no tie and goes up to 1.
        QTest::newRow("fifth decimal half even down") << "0.00005" << true << Q_INT64_C(0);
        QTest::newRow("fifth decimal half even up") << "0.00015" << true << Q_INT64_C(2);
        QTest::newRow("beyond half") << "0.000051" << true << Q_INT64_C(1);
        QTest::newRow("largest") << "922337203685477.5807" << true << std::numeric_limits<qint64>::max();
        // The negative side reaches one unit further than the positive one, so this magnitude does
        // not fit a positive qint64 and cannot be read first and negated afterwards.
        QTest::newRow("smallest") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("just beyond") << "922337203685477.5808" << false << Q_INT64_C(0);
        // Counting digits is not enough for the limit: fifteen whole digits can fit, but this
        // value needs 9999999999999999999 units, and a qint64 ends at 9223372036854775807.
        QTest::newRow("fifteen digits beyond") << "999999999999999.9999" << false << Q_INT64_C(0);
        QTest::newRow("too large") << "1000000000000000" << false << Q_INT64_C(0);
        QTest::newRow("empty") << "" << false << Q_INT64_C(0);
        QTest::newRow("letters") << "abc" << false << Q_INT64_C(0);
        // Two points would have to separate thousands, but the groups behind them have one and two
        // digits instead of three.
        QTest::newRow("two marks same kind with decimals") << "1.2.34" << false << Q_INT64_C(0);
        QTest::newRow("sign only") << "-" << false << Q_INT64_C(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        // A refused text gives an empty optional, so the units are read for accepted rows alone.
        if (ok)
            QCOMPARE(m->units(), units);
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("halfEven");
        QTest::addColumn<QString>("halfAway");
        // At the tie the even neighbour of 2.34 and 2.35 is 2.34, while half away from zero gives
        // 2.35. In the next row both ways meet at 2.36, since the 5 before the tie is odd.
        QTest::newRow("2.345") << "2.345" << 2 << "2.3400" << "2.3500";
        QTest::newRow("2.355") << "2.355" << 2 << "2.3600" << "2.3600";
        QTest::newRow("-2.345") << "-2.345" << 2 << "-2.3400" << "-2.3500";
        QTest::newRow("0.125") << "0.125" << 2 << "0.1200" << "0.1300";
        QTest::newRow("not a tie") << "2.3451" << 2 << "2.3500" << "2.3500";
        QTest::newRow("to whole") << "2.5" << 0 << "2.0000" << "3.0000";
        QTest::newRow("to whole odd") << "3.5" << 0 << "4.0000" << "4.0000";
        QTest::newRow("four decimals untouched") << "1.2345" << 4 << "1.2345" << "1.2345";
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, halfEven);
        QFETCH(QString, halfAway);
        const Money m = *Money::parse(value);
        QCOMPARE(m.rounded(decimals, Rounding::HalfEven).toString(), halfEven);
        QCOMPARE(m.rounded(decimals, Rounding::HalfAwayFromZero).toString(), halfAway);
    }

    void text_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");
        QTest::newRow("four") << Q_INT64_C(12345000) << 4 << "1234.5000" << "1234,5000";
        // The whole part of -2500 units is 0 and carries no sign, so the minus has to come from
        // the amount itself.
        QTest::newRow("negative below one") << Q_INT64_C(-2500) << 4 << "-0.2500" << "-0,2500";
        // Text with fewer than four decimals is rounded half to even and not cut: 2.345 gives
        // 2.34.
        QTest::newRow("two, half even") << Q_INT64_C(23450) << 2 << "2.34" << "2,34";
        QTest::newRow("whole") << Q_INT64_C(70000) << 0 << "7" << "7";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 4 << "922337203685477.5807" << "922337203685477,5807";
        // The smallest qint64 has no positive counterpart, so turning the sign before writing the
        // digits would overflow.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 4 << "-922337203685477.5808" << "-922337203685477,5808";
    }
    void text()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, point);
        QFETCH(QString, comma);
        const Money m = Money::fromUnits(units);
        QCOMPARE(m.toString(decimals), point);
        QCOMPARE(m.toString(decimals, QLatin1Char(',')), comma);
        // Four decimals hold the exact amount and must read back to the same units; fewer lose
        // digits, as 23450 units written as 2.34 would come back as 23400.
        if (decimals == 4)
            QCOMPARE(Money::parse(point)->units(), units);
    }

    void fromDoubleTakesTheTypedValue()
    {
        QCOMPARE(Money::fromDouble(2.345).units(), Q_INT64_C(23450));
        // The sum is 0.30000000000000004 as a double; the noise in the last place must not reach
        // the units.
        QCOMPARE(Money::fromDouble(0.1 + 0.2).units(), Q_INT64_C(3000));
        QCOMPARE(Money::fromDouble(-1234.56789).units(), Q_INT64_C(-12345679));
        // Ties at the fifth decimal go to the even unit; tiny values vanish.
        QCOMPARE(Money::fromDouble(0.00015).units(), Q_INT64_C(2));
        QCOMPARE(Money::fromDouble(0.00025).units(), Q_INT64_C(2));
        // Minus half a unit is a tie as well and goes to the even 0.
        QCOMPARE(Money::fromDouble(-0.00005).units(), Q_INT64_C(0));
        QCOMPARE(Money::fromDouble(1e-9).units(), Q_INT64_C(0));
        // Fifteen digits and more before the mark: nothing left to round.
        QCOMPARE(Money::fromDouble(123456789012.345).units(), Q_INT64_C(1234567890123450));
        // 9000000000000000000 units is still below the 64-bit limit of 9223372036854775807.
        QCOMPARE(Money::fromDouble(900000000000000.0).units(), Q_INT64_C(9000000000000000000));
    }

    // The rounding of computed doubles, where the double's binary error and
    // the digits beyond the fifteenth must not decide.
    void roundHalfEvenOfDoubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("binary below the tie") << 2.345 << 2 << 2.34;
        // The double nearest to 2.675 lies slightly below it, so its binary value would round to
        // 2.67. On fifteen digits it is a tie, and the odd 7 goes up to 8.
        QTest::newRow("binary below the tie, odd digit") << 2.675 << 2 << 2.68;
        // Seventeen decimals would keep the noise of 0.30000000000000004; the limit of fifteen
        // significant digits comes first and leaves 0.3.
        QTest::newRow("noise beyond fifteen digits") << 0.1 + 0.2 << 17 << 0.3;
        // Rounding to three decimals first would give 17.655, and that false tie would then go up.
        QTest::newRow("not a tie: rounding twice would say 17.66") << 17.6549999 << 2 << 17.65;
        QTest::newRow("tie at the first digit") << 0.5 << 0 << 0.0;
        QTest::newRow("tie at the first digit, odd") << 1.5 << 0 << 2.0;
        QTest::newRow("below a tenth of the unit") << 0.0004 << 2 << 0.0;
        // 999.5 hundredths go to the even 1000, so the result has one digit more before the mark
        // than the value.
        QTest::newRow("carry into a new digit") << 9.995 << 2 << 10.0;
        QTest::newRow("carry negative") << -99.9951 << 2 << -100.0;
        QTest::newRow("large value") << 1e20 << 2 << 1e20;
        // Ten to this power is far beyond a double, so scaling by it would give infinity; the
        // value has to come back unchanged.
        QTest::newRow("many decimals asked") << 1.25 << 400000 << 1.25;
    }
    void roundHalfEvenOfDoubles()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double r = vrk::roundHalfEven(value, decimals);
        // QCOMPARE on doubles allows a small relative difference. Seventeen significant digits
        // tell neighbouring doubles apart, so comparing the texts is strict.
        QCOMPARE(QString::number(r, 'g', 17), QString::number(expected, 'g', 17));
    }

    void roundHalfEvenPassesNonNumbers()
    {
        QVERIFY(std::isnan(vrk::roundHalfEven(std::nan(""), 2)));
        QCOMPARE(vrk::roundHalfEven(-INFINITY, 2), -INFINITY);
    }

    // The short way far from a tie must give the very double the digit
    // reading gives: amounts as postings compute them, values just off a tie
    // at every scale, tiny, negative and large values, every decimal count.
    void roundHalfEvenShortWayMatchesDigits()
    {
        // The fixed seed yields the same values in every run, so a failure can be repeated.
        QRandomGenerator g(20261217);
        QList<double> values{0.0, -0.0, 1e-300, -1e-300, 0.125, 2.345, 9.995, 999999999.9999999, 99999999.99995,
                             -0.49999999999999994, 0.5000000000000001, 4.9999999999999996e-5};
        for (int i = 0; i < 20000; ++i) {
            // A quantity with none, one or three decimals times a price with four, then with a
            // percentage from 1 to 99, gives products with the binary error of real computation.
            const double kolicina = double(g.bounded(1, 100000)) / double(std::array{1, 10, 1000}[g.bounded(3)]);
            const double cena = double(g.bounded(1, 10000000)) / 10000.0;
            values << kolicina * cena << -kolicina * cena << kolicina * cena * double(g.bounded(1, 100)) / 100.0;
            // Just off a tie at 0 to 9 decimals, by a few units in the last place.
            const int d = int(g.bounded(10));
            // With d = 2 and 1234 drawn, the value is 1234.5 / 100 = 12.345, a tie at two
            // decimals.
            const double tie = (double(g.bounded(0, 2000000)) + 0.5) / std::pow(10.0, d);
            values << tie << -tie;
            double t = tie;
            for (int k = 0; k < 3; ++k) {
                // nextafter moves to the adjacent double, so these three steps differ from the tie
                // by the least a double can. The loop below does the same downwards, after t is
                // set back to the tie.
                t = std::nextafter(t, 1e300);
                values << t << -t;
            }
            t = tie;
            for (int k = 0; k < 3; ++k) {
                t = std::nextafter(t, -1e300);
                values << t;
            }
            // A shift of this size still shows within fifteen digits, so these values are no
            // longer ties, although very near to one.
            values << tie * (1 + 1e-13) << tie * (1 - 1e-13);
            // Any magnitude.
            values << (g.generateDouble() - 0.5) * std::pow(10.0, int(g.bounded(-14, 14)));
        }
        for (double v : values) {
            for (int decimals : {-1, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 17}) {
                const double a = vrk::roundHalfEven(v, decimals);
                const double b = vrk::detail::roundHalfEvenByDigits(v, decimals);
                // The bytes are compared because == takes 0.0 and -0.0 for equal, and both ways
                // must agree on the sign of zero too.
                if (std::memcmp(&a, &b, sizeof a) != 0)
                    QFAIL(qPrintable(QStringLiteral("%1 to %2 decimals: %3, digits give %4")
                                         .arg(QString::number(v, 'g', 17))
                                         .arg(decimals)
                                         .arg(QString::number(a, 'g', 17), QString::number(b, 'g', 17))));
            }
        }
    }

    void arithmetic()
    {
        const Money a = *Money::parse(QStringLiteral("10.00"));
        QCOMPARE(a.multipliedBy(*Money::parse(QStringLiteral("0.21"))).toString(), QStringLiteral("2.1000"));
        bool ok = true;
        // Dividing by zero returns and reports through ok. The flag starts out true, so the false
        // must come from this call; the next division has to set it back to true.
        a.dividedBy(Money(), &ok);
        QVERIFY(!ok);
        QCOMPARE(a.dividedBy(Money::fromInt(3), &ok).toString(), QStringLiteral("3.3333"));
        QVERIFY(ok);
    }

    // A product rounded to fewer than 4 decimals is rounded once, from the
    // exact product: the two-step way makes ties the product does not have.
    void productRoundedOnce_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("twoStep");
        // The product is 0.33495, below the tie at 0.335, so it gives 0.33. With four decimals
        // first, it becomes 0.3350, which is a tie and goes to 0.34.
        QTest::newRow("below a tie") << "4.35" << "0.077" << 2 << "0.3300" << "0.3400";
        QTest::newRow("above a tie, negative") << "-4.35" << "0.077" << 2 << "-0.3300" << "-0.3400";
        // The opposite case: 0.00500055 is above the tie and gives 0.01, but cut to 0.0050 first
        // it is a tie and goes to the even 0.00.
        QTest::newRow("just above a tie") << "0.0015" << "3.3337" << 2 << "0.0100" << "0.0000";
        QTest::newRow("exact tie to even down") << "0.5" << "0.25" << 2 << "0.1200" << "0.1200";
        QTest::newRow("exact tie to even up") << "0.5" << "0.75" << 2 << "0.3800" << "0.3800";
        QTest::newRow("whole units") << "2.5" << "1.0001" << 0 << "3.0000" << "3.0000";
        QTest::newRow("three decimals") << "1.2345" << "0.5" << 3 << "0.6170" << "0.6170";
        QTest::newRow("four decimals as before") << "1.2345" << "0.5" << 4 << "0.6172" << "0.6172";
    }

    void productRoundedOnce()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QFETCH(QString, twoStep);
        const Money x = *Money::parse(a), y = *Money::parse(b);
        QCOMPARE(x.multipliedBy(y, decimals).toString(), expected);
        // The overload that takes a double must reach the same result as the exact factor, on the
        // rows next to a tie too.
        QCOMPARE(x.multipliedBy(y.toDouble(), decimals).toString(), expected);
        // The two-step result is checked as well, to show that the first three rows really tell
        // the two ways apart.
        QCOMPARE(x.multipliedBy(y).rounded(decimals, Rounding::HalfEven).toString(), twoStep);
    }
};

VRK_TEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
