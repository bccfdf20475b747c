// The number and date pictures as grids and reports show them.
#include "testsupport/TestMain.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>

using vrk::FormatMarks;
using vrk::Money;
using vrk::VbFormat;

namespace {
// Sets just the three marks the tests compare; the month and day names stay as a new FormatMarks
// has them.
FormatMarks usMarks()
{
    FormatMarks m;
    m.decimal = QLatin1Char('.');
    m.thousands = QLatin1Char(',');
    m.dateSeparator = QLatin1Char('/');
    return m;
}
} // namespace

// Each _data slot feeds the slot of the same name, once for each row. Calls that pass no marks use
// the shared FormatMarks::defaults(), and the expected texts count on its decimal comma, grouping
// point and date point. Only marksAreParameters replaces those defaults, and it puts them back.
class TstVbFormat : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping") << 1234567.891 << "#,##0.00" << "1.234.567,89";
        QTest::newRow("grouping small") << 12.5 << "#,##0.00" << "12,50";
        QTest::newRow("grouping zero") << 0.0 << "#,##0.00" << "0,00";
        QTest::newRow("grouping negative") << -1234.5 << "#,##0.00" << "-1.234,50";
        QTest::newRow("long grouping picture") << 1234567.0 << "#,###,##0.00" << "1.234.567,00";
        // An exact half tells the rounding rules apart: 1234.5 gives 1.235, where rounding to the
        // even digit would give 1.234.
        QTest::newRow("no decimals grouped") << 1234.5 << "#,##0" << "1.235";
        QTest::newRow("three decimals") << 2.0 << "0.000" << "2,000";
        QTest::newRow("double typed value") << 2.345 << "0.00" << "2,35";
        // The mirror of the row above: -2.345 goes to -2,35, so halves move away from zero and not
        // simply upwards.
        QTest::newRow("half away from zero") << -2.345 << "0.00" << "-2,35";
        // Zeros in the picture set a least width, never a greatest: 42 is filled up to 0042, and
        // in the next row 123456 keeps its six digits.
        QTest::newRow("padding zeros") << 42.0 << "0000" << "0042";
        QTest::newRow("more digits than places") << 123456.0 << "0000" << "123456";
        // Rounding comes before padding: 7.6 becomes 8, then 0008.
        QTest::newRow("rounded into padding") << 7.6 << "0000" << "0008";
        QTest::newRow("hash only") << 0.0 << "#" << "";
        // A # after the decimal mark shows a digit only when needed, so 1.5 ends as 1,5 where 0.00
        // would give 1,50.
        QTest::newRow("hash fraction trims") << 1.5 << "#,##0.##" << "1,5";
        QTest::newRow("fixed") << 1234.567 << "Fixed" << "1234,57";
        QTest::newRow("standard") << 1234.567 << "Standard" << "1.234,57";
        // A percent picture multiplies by 100 first: 0.256 becomes 25.6 and then 25,60%.
        QTest::newRow("percent named") << 0.256 << "Percent" << "25,60%";
        QTest::newRow("percent picture") << 0.07 << "0.00%" << "7,00%";
        QTest::newRow("currency") << -1234.5 << "Currency" << "-1.234,50 \u20AC";
        // A comma after the last digit place divides by a thousand: 1234567 becomes 1234.567,
        // which rounds to 1235 and is then grouped.
        QTest::newRow("scaling comma") << 1234567.0 << "#,##0," << "1.235";
        // The mantissa is brought to one digit before the mark: 12345 is 1.2345 times ten to the
        // fourth, shown with two decimals and a two-digit exponent.
        QTest::newRow("scientific") << 12345.0 << "0.00E+00" << "1,23E+04";
        QTest::newRow("scientific small") << 0.00012 << "0.0E-00" << "1,2E-04";
        // A negative section gets the value without its sign, so the brackets stand in place of
        // the minus.
        QTest::newRow("negative section") << -5.0 << "0.00;(0.00)" << "(5,00)";
        QTest::newRow("zero section") << 0.0 << "0.00;-0.00;\"nula\"" << "nula";
        // A negative section left blank falls back to the first one, and the minus comes back with
        // it.
        QTest::newRow("empty negative section") << -5.0 << "0.00;;\"-\"" << "-5,00";
        // The sign is settled after rounding: -0.001 rounds to zero and must not show as -0,00.
        QTest::newRow("negative rounds to zero") << -0.001 << "0.00" << "0,00";
        QTest::newRow("literal text") << 3.0 << "0\" kom\"" << "3 kom";
        // The picture is \#0 once C++ has read the escape; the backslash turns # into plain text
        // instead of a digit place.
        QTest::newRow("escaped") << 3.0 << "\\#0" << "#3";
        // Pictures may also be written with the local marks. Here the comma comes after the point,
        // so the point groups and the comma is the decimal mark.
        QTest::newRow("local style picture") << 1234.5 << "#.##0,00" << "1.234,50";
        // A comma before the last two zeros is read as the decimal mark, not as grouping.
        QTest::newRow("local two decimals") << 1234.5 << "0,00" << "1234,50";
        QTest::newRow("general") << 1234.5 << "" << "1234,5";
        QTest::newRow("general number") << -0.1 << "General Number" << "-0,1";
        // With no digit places at all, zero leaves just the decimal mark, turned into the local
        // comma.
        QTest::newRow("decimal point only") << 0.0 << "." << ",";
        QTest::newRow("true false") << 1.0 << "True/False" << "True";
        QTest::newRow("yes no") << 0.0 << "Yes/No" << "No";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(VbFormat::number(value, picture), expected);
    }

    // Money goes through no double: amounts beyond a double's 15 digits and
    // the last of the four decimals come out exactly.
    void moneyIsExact_data()
    {
        // Units are ten-thousandths of the currency, so -12345000 is -1234.50 and a picture with
        // four decimals shows every unit.
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("large") << Q_INT64_C(9223372036854775807) << "#,##0.0000" << "922.337.203.685.477,5807";
        // The lowest qint64 has no positive counterpart, so plain negation would overflow; the
        // last digit must be 8, one more than in the row above.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "#,##0.0000" << "-922.337.203.685.477,5808";
        QTest::newRow("half up display") << Q_INT64_C(23450) << "0.00" << "2,35";
        QTest::newRow("fourth decimal") << Q_INT64_C(1) << "0.0000" << "0,0001";
        QTest::newRow("cents") << Q_INT64_C(-12345000) << "#,##0.00" << "-1.234,50";
        QTest::newRow("general exact") << Q_INT64_C(12345) << "" << "1,2345";
    }
    void moneyIsExact()
    {
        QFETCH(qint64, units);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(VbFormat::money(Money::fromUnits(units), picture), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        // The parts are chosen to tell mistakes apart: day 5 and month 3 show padding and swapped
        // parts, minute 30 cannot pass for month 03, and hour 14 differs from its twelve-hour
        // form.
        const QDateTime dt(QDate(2024, 3, 5), QTime(14, 30, 7));
        QTest::newRow("dd.MM.yyyy") << dt << "dd.MM.yyyy" << "05.03.2024";
        QTest::newRow("dd.MM.yy") << dt << "dd.MM.yy" << "05.03.24";
        QTest::newRow("short date") << dt << "Short Date" << "05.03.2024";
        // The slash is a placeholder for the date separator of the marks, which is a point by
        // default.
        QTest::newRow("slash is the date separator") << dt << "dd/MM/yyyy" << "05.03.2024";
        // The same letters mean two things: mm between day and year is the month, 03, while mm
        // after the hours is the minutes, 30.
        QTest::newRow("minutes after hours") << dt << "dd.mm.yyyy hh:mm" << "05.03.2024 14:30";
        // With no hours before it, mm is still minutes because seconds follow.
        QTest::newRow("minutes before seconds") << dt << "mm:ss" << "30:07";
        QTest::newRow("compact") << dt << "yyyymmdd" << "20240305";
        QTest::newRow("iso") << dt << "yyyy-MM-dd" << "2024-03-05";
        QTest::newRow("single digits") << dt << "d.m.yyyy" << "5.3.2024";
        // Minutes can also be written nn, and AM/PM turns hour 14 into 2.
        QTest::newRow("twelve hours") << dt << "h:nn AM/PM" << "2:30 PM";
        QTest::newRow("quarter") << dt << "q" << "1";
        QTest::newRow("general date") << dt << "" << "05.03.2024 14:30:07";
        QTest::newRow("general date, no time") << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << "" << "05.03.2024";
        // Letters inside quotes are text: the d of "dan" stays, and only the d after the quotes
        // becomes the day.
        QTest::newRow("quoted") << dt << "\"dan \"d" << "dan 5";
    }
    void dates()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(VbFormat::date(value, picture), expected);
    }

    void monthNamesFromTheLocale()
    {
        const QDate d(2024, 3, 5);
        // The expected names are read from the same marks the formatter uses, so the test holds
        // under any locale.
        const FormatMarks& m = FormatMarks::defaults();
        QCOMPARE(VbFormat::date(d, QStringLiteral("d. mmmm yyyy")),
                 QStringLiteral("5. ") + m.names.monthName(3, QLocale::LongFormat) + QStringLiteral(" 2024"));
        // 5 March 2024 is a Tuesday, day 2 in Qt, which counts from Monday as 1.
        QCOMPARE(VbFormat::date(d, QStringLiteral("dddd")), m.names.dayName(2, QLocale::LongFormat));
    }

    // Grids hand over whatever the recordset holds.
    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "#,##0.00" << "";
        // The fourth section of a picture is the one for null.
        QTest::newRow("null fourth section") << QVariant() << "0;-0;0;\"prazno\"" << "prazno";
        QTest::newRow("money") << QVariant::fromValue(Money::fromUnits(12345000)) << "#,##0.00" << "1.234,50";
        QTest::newRow("int") << QVariant(1234) << "#,##0" << "1.234";
        QTest::newRow("double") << QVariant(0.5) << "0.00" << "0,50";
        QTest::newRow("numeric text, exact") << QVariant(QStringLiteral("1234.5")) << "#,##0.00" << "1.234,50";
        // Text in local notation is read as a number too: the point groups and the comma is the
        // decimal mark.
        QTest::newRow("local numeric text") << QVariant(QStringLiteral("1.234,5")) << "#,##0.00" << "1.234,50";
        // Under a date picture, ISO text is read as a date and then formatted like one.
        QTest::newRow("iso date text") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << "dd.MM.yyyy" << "05.03.2024";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "dd.MM.yy" << "05.03.24";
        // Text that is neither number nor date passes unchanged, whatever the picture.
        QTest::newRow("plain text") << QVariant(QStringLiteral("Robno")) << "0.00" << "Robno";
        QTest::newRow("yes/no true") << QVariant(true) << "True/False" << "True";
        // A number under a date picture counts days: 1 January 2024 is 45292, so 45356 is 64 days
        // later, 5 March.
        QTest::newRow("serial as date") << QVariant(45356.0) << "dd.MM.yyyy" << "05.03.2024";
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(VbFormat::value(value, picture), expected);
    }

    // Text pictures, such as the item-code masks: the picture shapes the
    // text and never shows itself.
    void texts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        // An & place without a character shows nothing, while @ in the rows below shows a space.
        QTest::newRow("code mask, short code") << "1" << ">&&&&&&" << "1";
        QTest::newRow("code mask, leading zeros kept") << "000400" << ">&&&&&&" << "000400";
        QTest::newRow("code mask upper-cases") << "mlk-1" << ">&&&&&&" << "MLK-1";
        // Characters beyond the places of the mask are kept, not cut off.
        QTest::newRow("longer than the mask") << "ABCDEFGHI" << ">&&&&&&" << "ABCDEFGHI";
        QTest::newRow("lower case") << "MLK" << "<&&&" << "mlk";
        QTest::newRow("upper alone") << "mlk" << ">" << "MLK";
        QTest::newRow("at fills with spaces from the right") << "12" << "@@@@" << "  12";
        // The ! fills the places from the left, so the spaces end up on the right.
        QTest::newRow("at from the left") << "12" << "!@@@@" << "12  ";
        QTest::newRow("literal between places") << "12345" << "@@-@@@" << "12-345";
        // Places are filled from the right: 345 takes the three after the dash, and the dash is
        // shown although the two places before it stay empty.
        QTest::newRow("literal, short text") << "345" << "&&-&&&" << "-345";
        QTest::newRow("quoted literal") << "7" << "\"Br. \"&&&" << "Br. 7";
        QTest::newRow("empty text, second section") << "" << "&&&;\"(nema)\"" << "(nema)";
        QTest::newRow("empty text, one section") << "" << ">&&&" << "";
    }
    void texts()
    {
        QFETCH(QString, value);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QVERIFY(VbFormat::isTextPicture(picture));
        QCOMPARE(VbFormat::text(value, picture), expected);
        // A grid cell or report field hands the same text over as a value.
        QCOMPARE(VbFormat::value(QVariant(value), picture), expected);
    }

    // A code read from the database as a number keeps its digits.
    void numbersUnderATextPicture()
    {
        // The number becomes its plain digits first, with no zeros added for the unused places.
        QCOMPARE(VbFormat::value(QVariant(1), QStringLiteral(">&&&&&&")), QStringLiteral("1"));
        QCOMPARE(VbFormat::value(QVariant(qint64(400)), QStringLiteral("@@@@@@")), QStringLiteral("   400"));
    }

    void textPictureIsRecognised()
    {
        for (const char* p : {">&&&&&&", "@@@", ">", "<", "!@@", "&&&;\"-\""})
            QVERIFY2(VbFormat::isTextPicture(QString::fromLatin1(p)), p);
        // An & inside quotes or after a backslash is literal text and must not turn a number
        // picture into a text one. The second argument of QVERIFY2 names the picture that failed.
        for (const char* p : {"#,##0.00", "0\".\"", "dd.mm.yyyy", "0.00\" &\"", "\\&0", "Fixed", ""})
            QVERIFY2(!VbFormat::isTextPicture(QString::fromLatin1(p)), p);
    }

    void marksAreParameters()
    {
        const FormatMarks us = usMarks();
        QCOMPARE(VbFormat::number(1234.5, QStringLiteral("#,##0.00"), us), QStringLiteral("1,234.50"));
        QCOMPARE(VbFormat::date(QDate(2024, 3, 5), QStringLiteral("dd/mm/yyyy"), us), QStringLiteral("05/03/2024"));

        // Held as a copy and not by reference, so it keeps the old marks while the defaults are
        // replaced.
        const FormatMarks saved = FormatMarks::defaults();
        FormatMarks::setDefaults(us);
        QCOMPARE(VbFormat::number(1234.5, QStringLiteral("Standard")), QStringLiteral("1,234.50"));
        // The defaults outlive this test, and the other tests expect the decimal comma.
        FormatMarks::setDefaults(saved);
        QCOMPARE(VbFormat::number(1234.5, QStringLiteral("Standard")), QStringLiteral("1.234,50"));
    }

    void datePictureIsRecognised()
    {
        QVERIFY(VbFormat::isDatePicture(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(VbFormat::isDatePicture(QStringLiteral("Short Date")));
        QVERIFY(!VbFormat::isDatePicture(QStringLiteral("#,##0.00")));
        // A named format is matched as a whole; the d in Fixed does not make it a date.
        QVERIFY(!VbFormat::isDatePicture(QStringLiteral("Fixed")));
        // The letters of quoted text, here the d of "dana", do not count as date parts.
        QVERIFY(!VbFormat::isDatePicture(QStringLiteral("0.00\" dana\"")));
    }
};

VRK_TEST_GUILESS_MAIN(TstVbFormat)
#include "tst_vbformat.moc"
