// Literals by dialect, value conversions with nulls, the small formatting
// helpers and the field-type tests.
#include "testsupport/TestMain.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "db/Tekst.h"
#include "db/TipoviPolja.h"
#include "db/Vrednosti.h"

#include <QtTest/QTest>

#include <limits>

using namespace MojModul;
using vrk::Money;

namespace {
// A typed null: the variant is valid and knows it is a QString, yet isNull() is true. A bare
// QVariant() is invalid instead, so the tests that must cover both kinds use both.
QVariant dbNull()
{
    return QVariant(QMetaType(QMetaType::QString));
}
// The parse result is dereferenced without a check, so the text passed in must be a readable
// amount, in plain ASCII with a decimal point.
Money money(const char* text)
{
    return *Money::parse(QLatin1String(text));
}
} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table for the slot of the
// same name, which then runs once per row. QFETCH finds columns by name and type, so a renamed or
// retyped column must be changed in both slots.
class TstVrednosti : public QObject
{
    Q_OBJECT

private slots:
    // TipBaze is shared by the whole process and one test below changes it. QtTest calls init()
    // before each test and each data row, so every run starts from dialect 1 whatever the previous
    // one left behind.
    void init() { vrk::db::runState().TipBaze = 1; }

    void sqlDatum_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("endOfDay");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("expected");
        // The time is deliberately neither midnight nor the last second, so the expected literals
        // show that SqlDatum replaces it: 14:30 becomes 00:00:00, or 23:59:59 when endOfDay is
        // set.
        const QVariant afternoon = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        QTest::newRow("sqlite start") << afternoon << false << 1 << "'2024-03-05 00:00:00'";
        QTest::newRow("sqlite end") << afternoon << true << 1 << "'2024-03-05 23:59:59'";
        QTest::newRow("odbc start") << afternoon << false << 2 << "{d '2024-03-05'}";
        // The {d '...'} form has no time part, so for dialect 2 endOfDay changes nothing and the
        // literal is the same as in the row above.
        QTest::newRow("odbc ignores end") << afternoon << true << 2 << "{d '2024-03-05'}";
        QTest::newRow("pg start") << afternoon << false << 3 << "TIMESTAMP '2024-03-05 00:00:00'";
        QTest::newRow("pg end") << afternoon << true << 3 << "TIMESTAMP '2024-03-05 23:59:59'";
        // Dialect 0 means "take it from runState()". init() has set TipBaze to 1, hence the same
        // literal as for an explicit 1.
        QTest::newRow("from working database") << afternoon << false << 0 << "'2024-03-05 00:00:00'";
        QTest::newRow("date only") << QVariant(QDate(2024, 12, 31)) << false << 3 << "TIMESTAMP '2024-12-31 00:00:00'";
        QTest::newRow("iso text") << QVariant(QStringLiteral("2024-03-05 14:30:00")) << false << 1 << "'2024-03-05 00:00:00'";
        // Local text is read day first and needs no leading zeros: 5.3.2024 is 5 March, not 3 May.
        QTest::newRow("local text") << QVariant(QStringLiteral("5.3.2024")) << true << 3 << "TIMESTAMP '2024-03-05 23:59:59'";
        QTest::newRow("two-digit year") << QVariant(QStringLiteral("05.03.24")) << false << 2 << "{d '2024-03-05'}";
        // The year is padded to four digits. Where dates are compared as text this keeps their
        // order: '0999' sorts before '2024', while '999' would sort after it.
        QTest::newRow("early year padded") << QVariant(QDate(999, 1, 2)) << false << 1 << "'0999-01-02 00:00:00'";
        QTest::newRow("null") << dbNull() << false << 1 << "NULL";
        QTest::newRow("invalid variant") << QVariant() << true << 3 << "NULL";
        // A plain number is not taken as a day count; it gives NULL just as unreadable text does.
        QTest::newRow("number") << QVariant(45356) << false << 1 << "NULL";
        QTest::newRow("text not a date") << QVariant(QStringLiteral("abc")) << false << 3 << "NULL";
        QTest::newRow("empty text") << QVariant(QString()) << false << 3 << "NULL";
        // A zero time or zero date counts as no date, but comes back spelled "Null" rather than
        // "NULL". SQL reads both alike; QCOMPARE is case-sensitive, so these rows also fix the
        // spelling.
        QTest::newRow("zero time text") << QVariant(QStringLiteral("00:00:00")) << false << 3 << "Null";
        QTest::newRow("zero time short") << QVariant(QStringLiteral("0:00:00")) << false << 1 << "Null";
        QTest::newRow("zero date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << false << 2 << "Null";
        // A dialect outside the known ones gives an empty string, neither NULL nor a fallback
        // literal, so a caller building a statement would be left with nothing in that place.
        QTest::newRow("unknown dialect") << afternoon << false << 5 << "";
    }
    void sqlDatum()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, endOfDay);
        QFETCH(int, dialect);
        QFETCH(QString, expected);
        QCOMPARE(SqlDatum(value, endOfDay, dialect), expected);
    }

    void sqlDatumFollowsTheWorkingDatabase()
    {
        const QVariant d = QDate(2024, 3, 5);
        // SqlDatum reads TipBaze at the time of the call, so a change takes effect at once for
        // calls that name no dialect.
        vrk::db::runState().TipBaze = 3;
        QCOMPARE(SqlDatum(d), QStringLiteral("TIMESTAMP '2024-03-05 00:00:00'"));
        // An explicit dialect wins over the working database's.
        QCOMPARE(SqlDatum(d, false, 2), QStringLiteral("{d '2024-03-05'}"));
        // With no dialect in either place, the literal comes out in the form of dialect 1.
        vrk::db::runState().TipBaze = 0;
        QCOMPARE(SqlDatum(d), QStringLiteral("'2024-03-05 00:00:00'"));
    }

    void sqlIznos_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Zero is written as a bare "0", other amounts with four decimals. Null, unreadable text
        // and numbers out of range give the same "0", so the literal alone can't tell them from a
        // real zero.
        QTest::newRow("zero") << QVariant::fromValue(Money()) << "0";
        QTest::newRow("1234.5") << QVariant::fromValue(money("1234.5")) << "1234.5000";
        QTest::newRow("negative") << QVariant::fromValue(money("-0.25")) << "-0.2500";
        QTest::newRow("large") << QVariant::fromValue(money("123456789012.3456")) << "123456789012.3456";
        QTest::newRow("double") << QVariant(1234.5) << "1234.5000";
        // In local text the dot groups thousands and the comma starts the decimals: "1.234,5" is
        // 1234.5, not 1.2345.
        QTest::newRow("local text") << QVariant(QStringLiteral("1.234,5")) << "1234.5000";
        QTest::newRow("null") << dbNull() << "0";
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << "0";
        QTest::newRow("beyond range") << QVariant(1e300) << "0";
    }
    void sqlIznos()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(SqlIznos(value), expected);
        // Rows that hold a Money are also passed as a plain Money, so that both ways of calling
        // must write the same literal.
        if (value.typeId() == qMetaTypeId<Money>())
            QCOMPARE(SqlIznos(value.value<Money>()), expected);
    }

    void textAndYesNoLiterals()
    {
        // Each apostrophe inside the text is doubled and one more is put at either end. A null
        // QString becomes the empty literal '', not NULL as in SqlDatum.
        QCOMPARE(SqlTekst(QStringLiteral("O'Brien's")), QStringLiteral("'O''Brien''s'"));
        QCOMPARE(SqlTekst(QString()), QStringLiteral("''"));
        QCOMPARE(SqlDaNe(true), QStringLiteral("1"));
        QCOMPARE(SqlDaNe(false), QStringLiteral("0"));
    }

    void zaokruziIznos_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // Halves go to the even digit: 2.345 gives 2.34 because 4 is even, and 2.355 gives 2.36
        // because 5 is odd. Neither has an exact binary form, yet both must behave as exact
        // decimal halves.
        QTest::newRow("2.345") << QVariant(2.345) << 2 << "2.3400";
        QTest::newRow("2.355") << QVariant(2.355) << 2 << "2.3600";
        QTest::newRow("-2.345") << QVariant(-2.345) << 2 << "-2.3400";
        QTest::newRow("0.125") << QVariant(0.125) << 2 << "0.1200";
        // Zero decimals are taken as two: 0.135 gives 0.14, where rounding to a whole number would
        // give 0.
        QTest::newRow("decimals 0 mean 2") << QVariant(0.135) << 0 << "0.1400";
        QTest::newRow("three decimals") << QVariant(1.0005) << 3 << "1.0000";
        QTest::newRow("text") << QVariant(QStringLiteral("2,345")) << 2 << "2.3400";
        QTest::newRow("money") << QVariant::fromValue(money("7.125")) << 2 << "7.1200";
        QTest::newRow("integer") << QVariant(12) << 2 << "12.0000";
        QTest::newRow("empty text") << QVariant(QString()) << 2 << "0.0000";
        QTest::newRow("null") << dbNull() << 2 << "0.0000";
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 2 << "0.0000";
        // An amount too large for Money gives zero instead of an overflowed value, the same answer
        // as for null or unreadable text.
        QTest::newRow("beyond money range") << QVariant(1e20) << 2 << "0.0000";
        QTest::newRow("negative decimals") << QVariant(2.5) << -1 << "0.0000";
    }
    void zaokruziIznos()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(ZaokruziIznos(value, decimals).toString(), expected);
    }

    void nullHandling()
    {
        const QVariant null = dbNull();
        QCOMPARE(NzIznos(null, Money::fromInt(5)), Money::fromInt(5));
        // units() counts ten-thousandths, so 12.3456 is 123456 units. Comparing units checks the
        // stored amount without going through its text form.
        QCOMPARE(NzIznos(QVariant(QStringLiteral("12.3456"))).units(), Q_INT64_C(123456));
        // SQLite hands amounts back as REAL: four decimals, rounded half to even.
        QCOMPARE(NzIznos(QVariant(0.1 + 0.2)).units(), Q_INT64_C(3000));
        // The second argument is returned for null and also for text that can't be read, as the
        // "x" two lines on shows.
        QCOMPARE(NzBroj(null, 1.5), 1.5);
        QCOMPARE(NzBroj(QVariant(QStringLiteral("2,5"))), 2.5);
        QCOMPARE(NzBroj(QVariant(QStringLiteral("x")), 7.0), 7.0);
        // Whole numbers also round halves to even: 2.5 gives 2, 3.5 gives 4. A value too big for
        // the result, such as 1e12, returns the fallback instead of being cut down.
        QCOMPARE(NzCeo(QVariant(2.5)), 2);
        QCOMPARE(NzCeo(QVariant(3.5)), 4);
        QCOMPARE(NzCeo(QVariant(QStringLiteral("42"))), 42);
        QCOMPARE(NzCeo(QVariant(1e12), -1), -1);
        QCOMPARE(NzTekst(null, QStringLiteral("-")), QStringLiteral("-"));
        // NzTekst writes dates in ISO order and drops trailing zeros from money: 1234.5 here,
        // against 1234.5000 from SqlIznos. It is not interchangeable with the SQL literal helpers.
        QCOMPARE(NzTekst(QVariant(QDate(2024, 3, 5))), QStringLiteral("2024-03-05"));
        QCOMPARE(NzTekst(QVariant::fromValue(money("1234.5"))), QStringLiteral("1234.5"));
        QCOMPARE(NzTekst(QVariant(17)), QStringLiteral("17"));
        QCOMPARE(NzDatum(QVariant(QStringLiteral("2024-03-05 14:30:00"))), QDate(2024, 3, 5));
        QCOMPARE(NzDatumVreme(QVariant(QStringLiteral("2024-03-05 14:30:00"))),
                 QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        // With no readable date the result is an invalid QDate, not an exception or a default day,
        // so callers have to test isValid().
        QVERIFY(!NzDatum(null).isValid());
        QVERIFY(!NzDatum(QVariant(45356)).isValid());
    }

    void yesNo_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << QVariant(1) << true;
        // Any nonzero number is a yes, so -1 and 2 count as well as 1. Comparing with 1 would lose
        // them.
        QTest::newRow("minus one") << QVariant(-1) << true;
        QTest::newRow("two") << QVariant(qint16(2)) << true;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("bool") << QVariant(true) << true;
        QTest::newRow("text True") << QVariant(QStringLiteral("True")) << true;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("null") << dbNull() << false;
        // Text that is neither a number nor a known word is a no, the same as null.
        QTest::newRow("unreadable") << QVariant(QStringLiteral("mozda")) << false;
    }
    void yesNo()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(NzDaNe(value), expected);
    }

    void formatDatum_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QVariant dt = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        QTest::newRow("given format") << dt << "dd.MM.yy" << "05.03.24";
        // An empty format selects the program's own, which here writes dd.MM.yyyy.
        QTest::newRow("program format") << dt << "" << "05.03.2024";
        QTest::newRow("iso text") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << "dd.MM.yyyy" << "05.03.2024";
        // The time is dropped before formatting, so a format that asks for hours and minutes
        // prints 00:00 although the value says 14:30.
        QTest::newRow("time dropped") << dt << "dd.MM.yyyy hh:nn" << "05.03.2024 00:00";
        QTest::newRow("null") << dbNull() << "" << "";
        QTest::newRow("empty") << QVariant(QString()) << "" << "";
        QTest::newRow("not a date") << QVariant(QStringLiteral("abc")) << "" << "";
        // Zero dates print as blank, not as 30.12.1899. The midnight text in the next row is
        // treated the same way.
        QTest::newRow("zero date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << "" << "";
        QTest::newRow("12 AM text") << QVariant(QStringLiteral("12:00:00 AM")) << "" << "";
    }
    void formatDatum()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(FormatDatum(value, format), expected);
    }

    void poravnajBroj_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // "1.234,50" has eight characters, so width 12 puts four spaces in front. Width is a
        // minimum: a longer number is never cut, as a shortened amount would read as a different
        // one.
        QTest::newRow("padded") << 1234.5 << "#,##0.00" << 12 << "    1.234,50";
        QTest::newRow("exact width") << 1234.5 << "#,##0.00" << 8 << "1.234,50";
        QTest::newRow("longer kept whole") << 1234.5 << "#,##0.00" << 3 << "1.234,50";
        // Two paddings work in turn: the format fills 7 with zeros to "0007", then the width adds
        // two spaces.
        QTest::newRow("zero padding") << 7.0 << "0000" << 6 << "  0007";
    }
    void poravnajBroj()
    {
        QFETCH(double, number);
        QFETCH(QString, format);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(PoravnajBroj(number, format, width), expected);
    }

    void dajBrojDecimala_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("expected");
        QTest::newRow("#,##0.00") << "#,##0.00" << 2;
        QTest::newRow("#,##0.000") << "#,##0.000" << 3;
        QTest::newRow("#,##0.0000") << "#,##0.0000" << 4;
        QTest::newRow("0.00000") << "0.00000" << 5;
        QTest::newRow("#,##0") << "#,##0" << 1;
        QTest::newRow("0.0") << "0.0" << 1;
        QTest::newRow("one character") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("two zeros") << "00" << 0;
    }
    void dajBrojDecimala()
    {
        QFETCH(QString, format);
        QFETCH(int, expected);
        QCOMPARE(DajBrojDecimala(format), expected);
    }

    void textHelpers()
    {
        // Everything from the first NUL on is dropped, and text without one is returned unchanged.
        QCOMPARE(OdseciNaNul(QStringLiteral("RACUNAR") + QChar(0) + QStringLiteral("xyz")), QStringLiteral("RACUNAR"));
        QCOMPARE(OdseciNaNul(QStringLiteral("bez nule")), QStringLiteral("bez nule"));
        // DodajKosuCrtu edits its argument in place. Trailing spaces go first, otherwise the slash
        // would land after them and the path would name another directory.
        QString p = QStringLiteral("/srv/vrk  ");
        DodajKosuCrtu(p);
        QCOMPARE(p, QStringLiteral("/srv/vrk/"));
        p = QStringLiteral("/srv/vrk/");
        DodajKosuCrtu(p);
        QCOMPARE(p, QStringLiteral("/srv/vrk/"));
        // A closing backslash counts as a separator too, so no slash is added after it.
        p = QStringLiteral("C:\\vrk\\");
        DodajKosuCrtu(p);
        QCOMPARE(p, QStringLiteral("C:\\vrk\\"));
        p.clear();
        DodajKosuCrtu(p);
        QCOMPARE(p, QStringLiteral("/"));
    }

    void fieldTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("date");
        // Type codes are numbered as in ADO, and the row names say which is which. The three
        // answers are independent: smallint is both numeric and whole, while double is only
        // numeric.
        QTest::newRow("smallint") << 2 << true << true << false;
        QTest::newRow("double") << 5 << true << false << false;
        QTest::newRow("currency") << 6 << true << false << false;
        QTest::newRow("boolean") << 11 << true << true << false;
        QTest::newRow("guid") << 72 << true << false << false;
        QTest::newRow("numeric") << 131 << true << false << false;
        QTest::newRow("varnumeric") << 139 << true << true << false;
        QTest::newRow("long varbinary") << 205 << true << false << false;
        QTest::newRow("date") << 7 << false << false << true;
        QTest::newRow("dbdate") << 133 << false << false << true;
        // A time alone carries no day, so it is not a date type, unlike dbdate and timestamp on
        // either side.
        QTest::newRow("dbtime") << 134 << false << false << false;
        QTest::newRow("timestamp") << 135 << false << false << true;
        QTest::newRow("bstr") << 8 << false << false << false;
        QTest::newRow("varwchar") << 202 << false << false << false;
    }
    void fieldTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, numeric);
        QFETCH(bool, whole);
        QFETCH(bool, date);
        QCOMPARE(ModSQLBuild::JeNumerickiTip(type), numeric);
        QCOMPARE(ModSQLBuild::JeCelobrojniTip(type), whole);
        QCOMPARE(ModSQLBuild::JeDatumskiTip(type), date);
    }

    // A value from outside as its column's type takes it: what is not a
    // finite number, a whole number or a date is refused, as text or as a
    // number; text columns take what came.
    void valueForColumn_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QVariant>("ulaz");
        QTest::addColumn<QString>("izlaz");  // "-" refused, "null" a null
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("money from text") << 6 << QVariant(QStringLiteral("16048268.00")) << "16048268.0000";
        QTest::newRow("money from decimal comma") << 6 << QVariant(QStringLiteral("12,5")) << "12.5000";
        // Qt's own text-to-number conversion accepts "nan" and "inf", so a successful conversion
        // is not proof enough; the value must also be finite.
        QTest::newRow("money nan text") << 6 << QVariant(QStringLiteral("nan")) << "-";
        QTest::newRow("money abc") << 6 << QVariant(QStringLiteral("abc")) << "-";
        QTest::newRow("money infinity number") << 6 << QVariant(inf) << "-";
        QTest::newRow("double inf text") << 5 << QVariant(QStringLiteral("inf")) << "-";
        QTest::newRow("double NaN number") << 5 << QVariant(std::numeric_limits<double>::quiet_NaN()) << "-";
        QTest::newRow("double from text") << 5 << QVariant(QStringLiteral("2.5")) << "2.5";
        QTest::newRow("whole from text") << 3 << QVariant(QStringLiteral("42")) << "42";
        // A fraction is refused here, not rounded as NzCeo does, so an outside value is never
        // silently changed on its way into a whole-number column.
        QTest::newRow("whole refuses a fraction") << 3 << QVariant(1.5) << "-";
        QTest::newRow("whole abc") << 3 << QVariant(QStringLiteral("abc")) << "-";
        // Each whole type has its own limits: 2147483647 is the last value a 32-bit long takes,
        // and -2147483649 is one below its lowest. The 3000000000 refused for type 3 passes for
        // type 20.
        QTest::newRow("long at its top") << 3 << QVariant(QStringLiteral("2147483647")) << "2147483647";
        QTest::newRow("long over 32 bits") << 3 << QVariant(qlonglong(3000000000)) << "-";
        QTest::newRow("long under its bottom") << 3 << QVariant(QStringLiteral("-2147483649")) << "-";
        QTest::newRow("short over its top") << 2 << QVariant(40000) << "-";
        QTest::newRow("byte over its top") << 17 << QVariant(256) << "-";
        QTest::newRow("big takes 32 bits and more") << 20 << QVariant(qlonglong(3000000000)) << "3000000000";
        QTest::newRow("date") << 7 << QVariant(QStringLiteral("2025-02-28")) << "2025-02-28";
        // A day that doesn't exist is refused, not rolled over into March.
        QTest::newRow("30 February") << 7 << QVariant(QStringLiteral("2025-02-30")) << "-";
        QTest::newRow("juce") << 7 << QVariant(QStringLiteral("juce")) << "-";
        QTest::newRow("a number is no date") << 7 << QVariant(45000) << "-";
        QTest::newRow("text as it came") << 202 << QVariant(QStringLiteral("nan")) << "nan";
        // Null is accepted for the column and comes back as a filled optional holding a null,
        // which is different from the empty optional of a refusal.
        QTest::newRow("null stays null") << 6 << QVariant() << "null";
    }
    void valueForColumn()
    {
        QFETCH(int, tip);
        QFETCH(QVariant, ulaz);
        QFETCH(QString, izlaz);
        const std::optional<QVariant> v = MojModul::VrednostZaKolonu(tip, ulaz);
        // The markers "-" and "null" are tested before any value, so a row can't expect either
        // word as real text. Returning here also keeps the code below from dereferencing an empty
        // optional.
        if (izlaz == u"-") {
            QVERIFY(!v);
            return;
        }
        QVERIFY(v);
        if (izlaz == u"null") {
            QVERIFY(v->isNull());
            return;
        }
        // The comparison follows the type that came back. A date must be a plain QDate: a
        // QDateTime would fall to the last branch, where its text includes a time and fails to
        // match.
        if (v->typeId() == qMetaTypeId<vrk::Money>())
            QCOMPARE(v->value<vrk::Money>().toString(4), izlaz);
        else if (v->typeId() == QMetaType::QDate)
            QCOMPARE(v->toDate().toString(Qt::ISODate), izlaz);
        else
            QCOMPARE(v->toString(), izlaz);
    }

    void controlCharacters()
    {
        QVERIFY(MojModul::ImaKontrolniZnak(QStringLiteral("B1") + QChar(0) + QStringLiteral("02")));
        QVERIFY(MojModul::ImaKontrolniZnak(QStringLiteral("1320\n\t")));
        // Spaces, hyphens and letters outside ASCII are ordinary characters; a test that allowed
        // only ASCII would wrongly reject names with č or ć.
        QVERIFY(!MojModul::ImaKontrolniZnak(QStringLiteral("K-101 ščć")));
        // Each control character becomes one question mark, so the length stays at six and the
        // place of the hidden characters can be seen.
        QCOMPARE(MojModul::VidljiviZnaci(QStringLiteral("1320\n\t")), QStringLiteral("1320??"));
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class;
// without it the class's meta-object code would be missing at link time.
VRK_TEST_GUILESS_MAIN(TstVrednosti)
#include "tst_vrednosti.moc"
