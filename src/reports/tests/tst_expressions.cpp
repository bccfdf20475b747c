// The expression language: operators and their typing, Null, functions,
// format pictures, filter criteria and syntax errors.
#include "testsupport/TestMain.h"
#include "reports/engine/Evaluator.h"
#include "reports/engine/ExprParser.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::reports;

namespace {

// Stands in for a report's fields with a plain hash, so expressions can be evaluated without a
// report or a database.
class MapContext : public EvalContext
{
public:
    // Keys must be stored in lower case, because lookup lowers the name it is asked for and
    // compares exactly.
    QHash<QString, Value> names;
    // Handed out through criteriaMode; it stays false for ordinary expressions and is set by the
    // criteria test before it evaluates.
    bool criteria = false;
    bool lookup(const QString& name, Value& out) override
    {
        // "Cena" in an expression becomes "cena" here, which makes names case-blind. For an
        // unknown name the result is false and out is left untouched; the "unknown name" row
        // expects that to end as error 500.
        const auto it = names.constFind(name.toLower());
        if (it == names.constEnd())
            return false;
        out = *it;
        return true;
    }
    bool criteriaMode() const override { return criteria; }
};

// Returns a new context on each call, so one data row cannot change the values another row sees.
// The expected results below are worked out from these values.
MapContext sample()
{
    MapContext c;
    c.names.insert(QStringLiteral("iznos"), Value(1234.5));
    c.names.insert(QStringLiteral("naziv"), Value(QStringLiteral("Kafa")));
    c.names.insert(QStringLiteral("datum"), Value(QDate(2024, 3, 5)));
    c.names.insert(QStringLiteral("nulto"), Value::null());
    c.names.insert(QStringLiteral("kol"), Value(qint64(3)));
    c.names.insert(QStringLiteral("cena"), Value(Money::fromUnits(1000)));  // 0.10
    c.names.insert(QStringLiteral("sifra partnera"), Value(QStringLiteral("0042")));
    return c;
}

const char* typeName(Value::Type t)
{
    // Indexed by the numeric value of the type, so the order must follow Value::Type exactly; a
    // type added there needs its name at the same position here.
    static const char* const names[] = {"Empty", "Null", "Boolean", "Long", "Double", "Currency", "Date", "String", "Object"};
    return names[int(t)];
}

// Puts the type in front of the text, so a right number of the wrong type still fails: "Long:4" is
// not "Double:4". Null has no text and gives "Null:".
QString describe(const Value& v)
{
    return QString::fromLatin1(typeName(v.type())) + QLatin1Char(':') + (v.isNull() ? QString() : v.toString());
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds, so a new
// case needs only a new row.
class TstExpressions : public QObject
{
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("expected");
        // Precedence and arithmetic typing.
        QTest::newRow("precedence") << "1 + 2 * 3" << "Long:7";
        // Grouped from the left: (2 ^ 3) ^ 2 is 64, while grouping from the right would give 512.
        QTest::newRow("power left to right") << "2 ^ 3 ^ 2" << "Double:64";
        // The power is taken first and the sign applied afterwards, hence -4 and not 4.
        QTest::newRow("sign below power") << "-2 ^ 2" << "Double:-4";
        QTest::newRow("integer division, mod") << "7 \\ 2 & \"/\" & 7 Mod 3" << "String:3/1";
        QTest::newRow("leading =") << "= 10 / 4" << "Double:2,5";
        // The sum, 18 * 10^18, is beyond the largest signed 64-bit number, about 9.22 * 10^18, so
        // the result becomes a Double instead of wrapping round.
        QTest::newRow("whole overflow widens") << "9000000000000000000 + 9000000000000000000" << "Double:1,8E+19";
        // Cena is 0.10, so this is 0.30 + 0.10. The type stays Currency and the trailing zero is
        // not printed.
        QTest::newRow("currency stays exact") << "Cena * 3 + Cena" << "Currency:0,4";
        QTest::newRow("currency over whole") << "Cena / 4" << "Currency:0,025";
        QTest::newRow("numeric text adds") << "1 + \"2,5\"" << "Double:3,5";
        QTest::newRow("texts joined by +") << "\"A\" + \"B\"" << "String:AB";
        QTest::newRow("hex literal") << "&HFF" << "Long:255";
        // Null and Empty.
        QTest::newRow("null in concatenation") << "\"a\" & Nulto & 1" << "String:a1";
        QTest::newRow("null in arithmetic") << "Nulto + 1" << "Null:";
        QTest::newRow("null compare") << "Nulto = 1" << "Null:";
        // False And Null is False, since the unknown side cannot change the outcome; the
        // comparison with Nulto alone gives Null.
        QTest::newRow("false and null") << "1 = 2 And Nulto = 1" << "Boolean:False";
        QTest::newRow("Nz") << "Nz(Nulto, 5) + Nz(Kol, 0)" << "Long:8";
        QTest::newRow("IsNull") << "IsNull(Nulto) And Not IsNull(Kol)" << "Boolean:True";
        // Comparisons and logic.
        QTest::newRow("logic") << "3 > 2 And Not (1 = 2) Or False" << "Boolean:True";
        QTest::newRow("text compare is exact") << "\"abc\" = \"ABC\"" << "Boolean:False";
        QTest::newRow("number with numeric text") << "Kol = \"3\"" << "Boolean:True";
        QTest::newRow("dates compare") << "Datum > #2024-03-01#" << "Boolean:True";
        // On numbers And works bit by bit: 110 and 011 share 010, which is 2. On Booleans it is
        // the logical operator.
        QTest::newRow("bitwise on numbers") << "6 And 3" << "Long:2";
        QTest::newRow("Like star") << "Naziv Like \"K*\"" << "Boolean:True";
        QTest::newRow("Like case") << "Naziv Like \"k*\"" << "Boolean:False";
        QTest::newRow("Like digit and set") << "\"a1c\" Like \"a#[a-c]\" And \"b\" Like \"[!a]\"" << "Boolean:True";
        QTest::newRow("bracketed name") << "[Sifra partnera] & \"!\"" << "String:0042!";
        // IIf evaluates only the branch it takes.
        QTest::newRow("IIf lazy") << "IIf(Kol > 2, \"veliko\", 1 / 0)" << "String:veliko";
        // Texts.
        QTest::newRow("Left Mid Right") << "Left(\"Beograd\", 3) & Mid(\"Beograd\", 4, 2) & Right(\"xyz\", 1)" << "String:Beogrz";
        QTest::newRow("Len Trim") << "Len(Trim(\"  ab  \")) & LTrim(\" x\") & RTrim(\"y \")" << "String:2xy";
        QTest::newRow("UCase Serbian") << "UCase(\"šđčćž\")" << "String:ŠĐČĆŽ";
        // The first "c" is at position 3, giving 30. The search from position 4 finds the next one
        // at 6, still counted from the start of the text, so the sum is 36.
        QTest::newRow("InStr") << "InStr(\"abcabc\", \"c\") * 10 + InStr(4, \"abcabc\", \"c\")" << "Long:36";
        QTest::newRow("Replace") << "Replace(\"a-b-c\", \"-\", \"/\")" << "String:a/b/c";
        QTest::newRow("Chr Asc Space") << "Chr(65) & Space(2) & Asc(\"a\")" << "String:A  97";
        QTest::newRow("String at the longest text") << "Len(String(65535, \"x\"))" << "Long:65535";
        QTest::newRow("negative length is empty") << "Len(Space(-3))" << "Long:0";
        // vbCrLf counts as two characters: 1 + 2 + 1.
        QTest::newRow("constants") << "Len(\"a\" & vbCrLf & vbTab)" << "Long:4";
        // Conversions.
        QTest::newRow("CStr decimal comma") << "CStr(12.5)" << "String:12,5";
        QTest::newRow("Val reads a point") << "Val(\"12.5abc\")" << "Double:12,5";
        // The text is read with a point for thousands and a comma for decimals, as 1234.5. A half
        // goes to the even neighbour: 1234.5 to 1234, 2.5 to 2 and 3.5 to 4.
        QTest::newRow("CLng half to even") << "CLng(\"1.234,5\") & \" \" & CLng(2.5) & \" \" & CLng(3.5)" << "String:1234 2 4";
        // Cena * 25 is a Currency of 2.50, so the same rounding is checked for that type as well
        // as for Double.
        QTest::newRow("Round half to even") << "Round(2.5) & \" \" & Round(3.5) & \" \" & Round(Cena * 25)" << "String:2 4 2";
        // Int goes down to the next lower whole number, Fix cuts off the decimals; they differ
        // only below zero.
        QTest::newRow("Int Fix negative") << "Int(-2.5) & \" \" & Fix(-2.5)" << "String:-3 -2";
        QTest::newRow("CCur") << "CCur(\"1.234,5678\")" << "Currency:1234,5678";
        // Dates.
        QTest::newRow("date plus days") << "Datum + 1" << "Date:06.03.2024";
        QTest::newRow("date difference") << "#2024-03-05# - #2024-03-01#" << "Double:4";
        // February has no 31st, so the day is cut to the month's last one, the 29th in the leap
        // year 2024.
        QTest::newRow("DateAdd month end") << "DateAdd(\"m\", 1, #2024-01-31#)" << "Date:29.02.2024";
        QTest::newRow("DateDiff") << "DateDiff(\"d\", #2024-01-01#, #2024-03-01#)" << "Long:60";
        // The last part is the weekday counted from Sunday as 1; 5 March 2024 is a Tuesday, hence
        // 3.
        QTest::newRow("parts") << "Year(Datum) & \"-\" & Month(Datum) & \"-\" & Day(Datum) & \"-\" & Weekday(Datum)" << "String:2024-3-5-3";
        QTest::newRow("DateSerial rolls over") << "DateSerial(2024, 13, 1)" << "Date:01.01.2025";
        // Format pictures with the Serbian separators.
        QTest::newRow("Format thousands") << "Format(1234567.891, \"#,##0.00\")" << "String:1.234.567,89";
        // A 0 in a picture always prints a digit, a # only a significant one, so 0.5 loses its
        // leading zero and prints as ",5".
        QTest::newRow("Format zeros") << "Format(5, \"000\") & \"|\" & Format(0.5, \"#.##\")" << "String:005|,5";
        QTest::newRow("Format percent") << "Format(0.256, \"0.0%\")" << "String:25,6%";
        QTest::newRow("Format negative section") << "Format(-5, \"#,##0.00;(#,##0.00)\")" << "String:(5,00)";
        // The third section is for zero. Inside an expression's text a doubled quote stands for
        // one quote, so the picture ends in "nula" as quoted literal text.
        QTest::newRow("Format zero section") << "Format(0, \"#,##0.00;-#,##0.00;\"\"nula\"\"\")" << "String:nula";
        // The sign has to be decided after rounding, or this would print as "-0,00".
        QTest::newRow("Format negative rounds to zero") << "Format(-0.001, \"0.00\")" << "String:0,00";
        QTest::newRow("Format literal text") << "Format(12, \"\"\"Ukupno: \"\"0 \"\"din\"\"\")" << "String:Ukupno: 12 din";
        QTest::newRow("Format date") << "Format(Datum, \"dd.mm.yyyy\")" << "String:05.03.2024";
        QTest::newRow("Format long date") << "Format(Datum, \"d. mmmm yyyy\")" << "String:5. mart 2024";
        // Between hh and ss the mm means minutes; read as the month it would print 03 instead of
        // 07.
        QTest::newRow("Format time minutes") << "Format(#2024-03-05 14:07:09#, \"hh:mm:ss\")" << "String:14:07:09";
        QTest::newRow("Format Standard") << "Format(Iznos, \"Standard\")" << "String:1.234,50";
        QTest::newRow("Format null") << "Format(Nulto, \"#,##0.00\") & \"|\"" << "String:|";
        QTest::newRow("Format text upper") << "Format(Naziv, \">\")" << "String:KAFA";
    }
    // Parsing throws SyntaxError and evaluation ScriptError. Catching both turns an unexpected one
    // into a failure that shows its message.
    void values()
    {
        QFETCH(QString, expr);
        QFETCH(QString, expected);
        MapContext ctx = sample();
        try {
            const ExprPtr e = ExprParser::parse(expr);
            QCOMPARE(describe(plainValue(evaluate(*e, ctx))), expected);
        } catch (const SyntaxError& s) {
            QFAIL(qPrintable(s.message));
        } catch (const ScriptError& s) {
            QFAIL(qPrintable(QStringLiteral("%1 %2").arg(s.number).arg(s.description)));
        }
    }

    void runtimeErrors_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<int>("number");
        QTest::newRow("division by zero") << "1 / 0" << 11;
        QTest::newRow("integer division by zero") << "1 \\ 0" << 11;
        QTest::newRow("text is no number") << "\"abc\" * 2" << 13;
        QTest::newRow("unknown name") << "Nepoznato + 1" << 500;
        QTest::newRow("unknown function") << "Nepostoji(1)" << 500;
        QTest::newRow("Mid start zero") << "Mid(\"a\", 0)" << 5;
        QTest::newRow("wrong argument count") << "Left(\"a\")" << 5;
        // CInt has the 16-bit range, which ends at 32767.
        QTest::newRow("CInt overflow") << "CInt(40000)" << 6;
        QTest::newRow("member of a value") << "Naziv.Text" << 424;
        QTest::newRow("aggregate without rows") << "Sum(Kol)" << 5;
        // One character more than the longest text allowed, which a row of the values test builds
        // without error; the two rows fix the limit from both sides.
        QTest::newRow("String past the longest text") << "String(65536, \"x\")" << 14;
        QTest::newRow("Space of a thousand million") << "Space(1000000000)" << 14;
    }
    void runtimeErrors()
    {
        QFETCH(QString, expr);
        QFETCH(int, number);
        MapContext ctx = sample();
        // Parsed outside the try on purpose of the rows: their expressions are well formed, and
        // the error must come from evaluating them.
        const ExprPtr e = ExprParser::parse(expr);
        try {
            plainValue(evaluate(*e, ctx));
            // QFAIL records the failure and returns from the slot, so a missing error cannot pass
            // unnoticed.
            QFAIL("no error raised");
        } catch (const ScriptError& s) {
            QCOMPARE(s.number, number);
            QVERIFY(!s.description.isEmpty());
        }
    }

    // Columns count from 1. An expression that ends too early is reported just past its end, as "1
    // +" at column 4, while an unclosed text or a bad date is reported where it begins.
    void syntaxErrors_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<int>("column");
        QTest::newRow("dangling operator") << "1 +" << 4;
        QTest::newRow("open parenthesis") << "(1 + 2" << 7;
        QTest::newRow("open text") << "\"abc" << 1;
        QTest::newRow("two values") << "a b" << 3;
        QTest::newRow("keyword as value") << "1 + And" << 5;
        QTest::newRow("bad date") << "#2024-13-45#" << 1;
        QTest::newRow("empty") << "=" << 1;
        QTest::newRow("stray character") << "1 ? 2" << 3;
    }
    void syntaxErrors()
    {
        QFETCH(QString, expr);
        QFETCH(int, column);
        try {
            ExprParser::parse(expr);
            QFAIL("parsed");
        } catch (const SyntaxError& e) {
            QVERIFY(!e.message.isEmpty());
            QCOMPARE(e.line, 1);
            // The column is not compared when the expression starts with "=", so the 1 in the row
            // "empty" has no effect on the result.
            if (!expr.startsWith(QLatin1Char('=')))
                QCOMPARE(e.column, column);
        }
    }

    // Filter criteria: apostrophe texts, case-blind texts, '%' wild cards, In.
    void criteria_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<bool>("matches");
        QTest::newRow("equal text any case") << "Naziv = 'kafa'" << true;
        QTest::newRow("like star") << "Naziv LIKE 'K*'" << true;
        QTest::newRow("like percent") << "Naziv Like '%af%'" << true;
        // Kol is 3, so the first comparison is false; the row matches through Naziv, which is not
        // "Caj", together with Iznos, 1234.5.
        QTest::newRow("and or") << "Kol > 5 Or Naziv <> 'Caj' And Iznos >= 1000" << true;
        QTest::newRow("in list") << "Kol In (1, 2, 3)" << true;
        QTest::newRow("not in list") << "Naziv In ('Caj', 'Sok')" << false;
        QTest::newRow("date") << "Datum = #2024-03-05#" << true;
        // Within an apostrophe text a doubled apostrophe stands for one, so this compares with
        // O'Hara.
        QTest::newRow("quote doubled") << "Naziv <> 'O''Hara'" << true;
    }
    // Criteria differ from expressions in two places, the parser's entry point and the context's
    // mode, and the test needs both. With the mode off, 'kafa' would be compared exactly, as the
    // values test shows for "abc" and "ABC".
    void criteria()
    {
        QFETCH(QString, criteria);
        QFETCH(bool, matches);
        MapContext ctx = sample();
        ctx.criteria = true;
        const ExprPtr e = ExprParser::parseCriteria(criteria);
        const Value v = plainValue(evaluate(*e, ctx));
        // A criterion that gives Null counts as no match, the way a filter drops such a row.
        QCOMPARE(!v.isNull() && v.toBool(), matches);
    }
};

VRK_TEST_GUILESS_MAIN(TstExpressions)
#include "tst_expressions.moc"
