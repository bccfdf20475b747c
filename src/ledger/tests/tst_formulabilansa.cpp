// The formula of a position: account and position lists expanded, ranges
// written out, bad ranges named and left out, and formula positions
// evaluated over the amounts they name; the roundings of a run.
#include "testsupport/TestMain.h"
#include "ledger/balance/FormulaBilansa.h"
#include "ledger/balance/ZaokruzivanjeBilansa.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::FormulaBilansa;
using ledger::VrednostPozicije;

// Each slot with a _data twin runs once per row of that twin, and QFETCH finds a value by column
// name and type, so both halves of a pair must change together.
class TstFormulaBilansa : public QObject
{
    Q_OBJECT

private slots:
    void expand_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("aKonta");
        QTest::addColumn<QStringList>("losi");
        // The expected list is what aKonta() must hold afterwards. The minus of -2010 stays as a
        // sign on the account and isn't read as a range, while 3000-3002 is written out to three
        // accounts.
        QTest::newRow("accounts and a range") << "2000,-2010,3000-3002"
                                              << QStringList{"2000", "-2010", "3000", "3001", "3002"} << QStringList{};
        QTest::newRow("five digits") << "20000-20002" << QStringList{"20000", "20001", "20002"} << QStringList{};
        // The bounds are counted as numbers, so 0100 comes out as 100 without its zero.
        QTest::newRow("leading zeros") << "0100-0102" << QStringList{"100", "101", "102"} << QStringList{};
        QTest::newRow("positions") << "A001,A002" << QStringList{"2000", "2010", "3000", "3001"} << QStringList{};
        QTest::newRow("position list skips accounts") << "A001,2000" << QStringList{"2000", "2010"} << QStringList{};
        // The two items of the row above in the other order: here A001 is kept as plain text and
        // isn't looked up among the positions.
        QTest::newRow("account list reads codes as accounts") << "2000,A001" << QStringList{"2000", "A001"}
                                                              << QStringList{};
        // A003 holds the text A001, and the expansion stops there instead of going on to 2000 and
        // 2010.
        QTest::newRow("one level only") << "A003" << QStringList{"A001"} << QStringList{};
        QTest::newRow("empty item") << "2000,,2010" << QStringList{"2000", "", "2010"} << QStringList{};
        // The good item survives a bad neighbour. The prefix A009 is the position passed to
        // RazvuciKonta in expand().
        QTest::newRow("upper below lower") << "2000,9000-1000" << QStringList{"2000"}
                                           << QStringList{"A009: 9000-1000"};
        QTest::newRow("not two numbers") << "2000-20A0-1" << QStringList{} << QStringList{"A009: 2000-20A0-1"};
        // Nine characters without a dash are reported as a bad range, not kept as an account.
        QTest::newRow("no dash") << "200000000" << QStringList{} << QStringList{"A009: 200000000"};
        // The range crosses 32767, the largest signed 16-bit number, so a 16-bit counter would
        // overflow inside it.
        QTest::newRow("beyond 16 bits") << "32766-32768" << QStringList{"32766", "32767", "32768"} << QStringList{};
    }
    void expand()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, aKonta);
        QFETCH(QStringList, losi);
        FormulaBilansa f({{"A001", QString("2000,2010")}, {"A002", QString("3000-3001")}, {"A003", QString("A001")},
                          {"A004", std::nullopt}});
        const QString tekst = f.RazvuciKonta(formula, "A009");
        QCOMPARE(f.aKonta(), aKonta);
        QCOMPARE(tekst, aKonta.join(u','));
        QCOMPARE(f.neispravniOpsezi(), losi);
        // A bad item is named once however often its position is expanded.
        f.RazvuciKonta(formula, "A009");
        QCOMPARE(f.neispravniOpsezi(), losi);
    }

    void emptyFormulaKeepsItems()
    {
        FormulaBilansa f;
        f.RazvuciKonta("2000");
        // An empty formula returns empty text but leaves aKonta() as the previous call filled it,
        // so a caller can't take the list as the result of the empty formula.
        QCOMPARE(f.RazvuciKonta(""), QString());
        QCOMPARE(f.aKonta(), QStringList{"2000"});
        QCOMPARE(FormulaBilansa::OpsegKonta("9-1"), QString());
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("poc");
        // The current amounts give 100 + 50 = 150, the opening ones 80 + 20 = 100. One call
        // evaluates both.
        QTest::newRow("sum") << "(A001+A002)" << true << "150.0000" << "100.0000";
        // A010 is -20, so 100 - (-20) = 120; the sign of the amount must not merge with the minus
        // of the formula.
        QTest::newRow("minus a negative") << "(A001-A010)" << true << "120.0000" << "80.0000";
        QTest::newRow("missing row counts as 0") << "(A001+A099)" << true << "100.0000" << "80.0000";
        // 100 * (1 + 50) = 5100, and for the opening amounts 80 * (1 + 20) = 1680.
        QTest::newRow("inner parentheses stay") << "(A001*(1+A002))" << true << "5100.0000" << "1680.0000";
        // A001 is also the start of A0011. Replacing it inside the longer code would spoil that
        // code; kept apart they give 100 + 7 = 107.
        QTest::newRow("longer code untouched") << "(A001+A0011)" << true << "107.0000" << "80.0000";
        QTest::newRow("cents") << "(A003/3)" << true << "0.3333" << "0.0000";
        // On failure both results are expected as 0, besides the false return.
        QTest::newRow("bad text") << "(A001*)" << false << "0.0000" << "0.0000";
        QTest::newRow("too short") << "(" << false << "0.0000" << "0.0000";
        QTest::newRow("empty inside") << "()" << false << "0.0000" << "0.0000";
    }
    void evaluate()
    {
        QFETCH(QString, formula);
        QFETCH(bool, ok);
        QFETCH(QString, iznos);
        QFETCH(QString, poc);
        const QHash<QString, std::pair<const char*, const char*>> redovi{
            {"A001", {"100", "80"}}, {"A002", {"50", "20"}}, {"A010", {"-20", "0"}}, {"A0011", {"7", "0"}},
            {"A003", {"1", "0"}}};
        FormulaBilansa f;
        // Both outputs start at 99, so an expected 0 proves that IznosFormule wrote it.
        f.PocIznosFormule = Money::fromInt(99);
        Money rezultat = Money::fromInt(99);
        const bool uspeh = f.IznosFormule(formula, [&](const QString& a) {
            const auto it = redovi.constFind(a);
            if (it == redovi.constEnd())
                return VrednostPozicije{};
            return VrednostPozicije{VrednostPozicije::Ima, *Money::parse(QLatin1String(it->first)),
                                    *Money::parse(QLatin1String(it->second))};
        }, &rezultat);
        QCOMPARE(uspeh, ok);
        QCOMPARE(rezultat.toString(4), iznos);
        QCOMPARE(f.PocIznosFormule.toString(4), poc);
    }
    // Tens, hundreds and thousands round a negative amount like its absolute
    // value; decimals half to even; amounts beyond 32 bits.
    void roundings_data()
    {
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("rezultat");
        QTest::newRow("none") << 0 << "2.3456" << "2.3456";
        // A tie between 2.345 and 2.346 goes to the even last digit, 6. The same rule takes 2.345
        // down to 2.34 and 2.355 up to 2.36 below.
        QTest::newRow("3 decimals") << 1 << "2.3455" << "2.3460";
        QTest::newRow("2 decimals down") << 2 << "2.345" << "2.3400";
        QTest::newRow("2 decimals up") << 2 << "2.355" << "2.3600";
        QTest::newRow("1 decimal") << 3 << "-2.25" << "-2.2000";
        QTest::newRow("whole") << 4 << "2.5" << "2.0000";
        QTest::newRow("tens 17") << 5 << "17" << "20.0000";
        QTest::newRow("tens 15") << 5 << "15" << "20.0000";
        QTest::newRow("tens 14") << 5 << "14" << "10.0000";
        QTest::newRow("tens -17") << 5 << "-17" << "-20.0000";
        // 14.5 first becomes 14, then 10. Going up to 15 first would end at 20.
        QTest::newRow("tens 14.5 to whole first") << 5 << "14.5" << "10.0000";
        QTest::newRow("hundreds") << 6 << "-150" << "-200.0000";
        QTest::newRow("thousands") << 7 << "3000000499" << "3000000000.0000";
        // A tie here goes away from zero: half to even would give 3000000000.
        QTest::newRow("thousands up") << 7 << "3000000500" << "3000001000.0000";
    }
    void roundings()
    {
        QFETCH(int, indeks);
        QFETCH(QString, iznos);
        QFETCH(QString, rezultat);
        QCOMPARE(ledger::zaokruziBilans(*Money::parse(iznos), indeks).toString(4), rezultat);
    }
};

VRK_TEST_GUILESS_MAIN(TstFormulaBilansa)
#include "tst_formulabilansa.moc"
