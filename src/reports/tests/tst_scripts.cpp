// Section scripts: the amount-in-words script runs unchanged, error
// handling with On Error Resume Next, blocks, and errors with their lines.
#include "testsupport/TestMain.h"
#include "reports/engine/Script.h"
#include "reports/engine/ScriptObject.h"
#include "reports/engine/ScriptObjectRegistry.h"
#include "reports/engine/Lexer.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::reports;

namespace {

// The amount-in-words script as the report window hands it to a section.
QString slovimaScript()
{
    // ImeValute is emptied before the call to Slovima, so the amount is put into words without a
    // currency name. An empty second part in the stub's answer, as in <1500|>, shows that this
    // assignment was carried out.
    return QStringList{QStringLiteral("Dim IznSl, sl "),
                       QStringLiteral("If FRabat <> 0 Or FPorez <> 0 Then "),
                       QStringLiteral("   IznSl = FSvega "),
                       QStringLiteral("Else "),
                       QStringLiteral("    IznSl = FUkupno "),
                       QStringLiteral("End If "),
                       QStringLiteral("On Error Resume Next "),
                       QStringLiteral("Set sl = CreateObject(\"VRKKonvert.Slova\") "),
                       QStringLiteral("If Err.Number <> 0 Then "),
                       QStringLiteral("    Slovima.Text = \"\""),
                       QStringLiteral("Else "),
                       QStringLiteral("    sl.ImeValute = \"\" "),
                       QStringLiteral("    Slovima.Text = sl.Slovima(IznSl) "),
                       QStringLiteral("End If ")}
        .join(QStringLiteral("\r\n"));
}

// Keeps text and value apart, as the script needs: it reads amounts through the value and writes
// its result to Text. Member names are compared without regard to case, and an unknown one raises
// NoSuchMember.
class FakeField : public ScriptObject
{
public:
    QString text;
    Value value;
    bool visible = true;
    Value property(const QString& name) override
    {
        if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) return Value(text);
        if (name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) return Value(visible);
        if (name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) return value;
        raise(ErrNo::NoSuchMember);
    }
    void setProperty(const QString& name, const Value& v) override
    {
        // Whatever is assigned to Text is turned into a string, so r.Text = 2 leaves "2". An empty
        // name means the script assigned to the object itself: r = 7 sets value and leaves text
        // alone.
        if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) text = v.toString();
        else if (name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) visible = v.toBool();
        else if (name.isEmpty() || name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) value = v;
        else raise(ErrNo::NoSuchMember);
    }
    // Used when a script names the field without a member, as in FRabat <> 0.
    Value defaultValue() override { return value; }
    QString typeName() const override { return QStringLiteral("Field"); }
};

// Stands in for the amount-in-words component: records what it was given.
class StubSlova : public ScriptObject
{
public:
    // Not empty at the start, so a script that failed to clear the currency name would show up as
    // <1500|dinara>.
    QString valuta = QStringLiteral("dinara");
    Value property(const QString& name) override
    {
        if (name.compare(QLatin1String("ImeValute"), Qt::CaseInsensitive) == 0) return Value(valuta);
        raise(ErrNo::NoSuchMember);
    }
    void setProperty(const QString& name, const Value& v) override
    {
        if (name.compare(QLatin1String("ImeValute"), Qt::CaseInsensitive) != 0) raise(ErrNo::NoSuchMember);
        valuta = v.toString();
    }
    Value call(const QString& name, const std::vector<Value>& args) override
    {
        // Another name, or a number of arguments other than one, is left to the base class.
        if (name.compare(QLatin1String("Slovima"), Qt::CaseInsensitive) != 0 || args.size() != 1)
            return ScriptObject::call(name, args);
        // Puts both inputs into the answer, so a test can read off the amount and the currency
        // name: 1800 with an empty name gives <1800|>.
        return Value(QStringLiteral("<%1|%2>").arg(args[0].toString(), valuta));
    }
    QString typeName() const override { return QStringLiteral("Slova"); }
};

// The surroundings a script runs in: it resolves names and creates objects. Keys are stored in
// lower case and looked up the same way, so scripts may write names in any case.
class Host : public EvalContext
{
public:
    QHash<QString, Value> names;
    QHash<QString, std::shared_ptr<FakeField>> fields;

    // The caller shares ownership of the field and can inspect it after the run. A second call
    // with the same name replaces the first field in the table.
    std::shared_ptr<FakeField> field(const QString& name, const Value& v = Value())
    {
        auto f = std::make_shared<FakeField>();
        f->value = v;
        fields.insert(name.toLower(), f);
        return f;
    }
    bool lookup(const QString& name, Value& out) override
    {
        // Fields come before plain names. When neither is found, the false result leaves the name
        // to the engine.
        if (auto f = fields.value(name.toLower())) {
            // The cast to the base class makes the value hold the object itself, so that the
            // script can reach its members.
            out = Value(std::shared_ptr<ScriptObject>(f));
            return true;
        }
        const auto it = names.constFind(name.toLower());
        if (it == names.constEnd())
            return false;
        out = *it;
        return true;
    }
    bool callFunction(const QString& name, const std::vector<Value>& args, Value& out) override
    {
        // Only CreateObject is answered here. For others, such as Len in the statement tests,
        // false passes the call back to the engine.
        if (name.compare(QLatin1String("CreateObject"), Qt::CaseInsensitive) != 0)
            return false;
        // The registry gives null for an unregistered name. Raising the error here is what makes
        // Err.Number non-zero in the script and leads it to the empty text.
        auto o = ScriptObjectRegistry::instance().create(args.at(0).toString());
        if (!o)
            raise(ErrNo::CannotCreateObject);
        out = Value(o);
        return true;
    }
};

// Must stay the same as the name in the script's CreateObject call, or the stub would be
// registered where the script does not look.
const char* kSlova = "VRKKonvert.Slova";

} // namespace

// Each test builds its own Host, so the registry is the only state they share. The order of the
// slots matters for that reason: slovimaScript replaces the real component and its last row
// removes it.
class TstScripts : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, while the registry still holds what the program ships.
    void realComponentByDefault()
    {
        Host host;
        // 12345600 units are 1234.56. FRabat and FPorez are left undefined, so the test also
        // relies on unknown names comparing equal to zero, which leads the script to FUkupno.
        host.field(QStringLiteral("FUkupno"), Value(Money::fromUnits(12345600)));
        auto slovima = host.field(QStringLiteral("Slovima"));
        // The leading :: is required, because the test slot of the same name hides the free
        // function inside the class.
        Script::parse(::slovimaScript())->run(host);
        QCOMPARE(slovima->text, QStringLiteral("hiljadudvestatridesetčetiri i 56/100"));
    }

    // Each row sets one condition of the script's Or, or none. With FUkupno at 1500 and FSvega at
    // 1800, the number in the result tells which branch was taken.
    void slovimaScript_data()
    {
        QTest::addColumn<double>("rabat");
        QTest::addColumn<double>("porez");
        QTest::addColumn<bool>("component");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no discount, no tax: the total") << 0.0 << 0.0 << true << "<1500|>";
        QTest::newRow("discount: the grand total") << 10.0 << 0.0 << true << "<1800|>";
        QTest::newRow("tax: the grand total") << 0.0 << 300.0 << true << "<1800|>";
        QTest::newRow("no component: empty") << 10.0 << 0.0 << false << "";
    }
    void slovimaScript()
    {
        QFETCH(double, rabat);
        QFETCH(double, porez);
        QFETCH(bool, component);
        QFETCH(QString, expected);
        // Every row sets the registry to what it needs, so the rows do not depend on one another.
        if (component)
            ScriptObjectRegistry::instance().add(QLatin1String(kSlova), [] { return std::make_shared<StubSlova>(); });
        else
            ScriptObjectRegistry::instance().remove(QLatin1String(kSlova));
        Host host;
        host.field(QStringLiteral("FRabat"), Value(rabat));
        host.field(QStringLiteral("FPorez"), Value(porez));
        host.field(QStringLiteral("FSvega"), Value(1800.0));
        host.field(QStringLiteral("FUkupno"), Value(1500.0));
        auto slovima = host.field(QStringLiteral("Slovima"));
        // An old text has to be overwritten, so the row without the component passes only if the
        // script really empties the field.
        slovima->text = QStringLiteral("stari tekst");
        Script::parse(::slovimaScript())->run(host);
        QCOMPARE(slovima->text, expected);
    }

    // Every script leaves its outcome in r.Text, which is compared as a string.
    void statements_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("elseif chain") << "x = 5\nIf x < 3 Then\n r.Text = \"a\"\nElseIf x < 10 Then\n r.Text = \"b\"\nElse\n r.Text = \"c\"\nEnd If" << "b";
        QTest::newRow("one-line if else") << "If 1 = 2 Then r.Text = \"da\" Else r.Text = \"ne\"" << "ne";
        QTest::newRow("nested if") << "If True Then\n If False Then\n r.Text = 1\n Else\n r.Text = 2\n End If\nEnd If" << "2";
        QTest::newRow("statement separator and comment") << "a = 1: b = 2 ' komentar\nr.Text = a + b" << "3";
        QTest::newRow("line continuation") << "r.Text = \"a\" & _\n   \"b\"" << "ab";
        // The division raises error 11 and the assignment is dropped, so x is still Empty when the
        // next statement runs: "11 True".
        QTest::newRow("resume next keeps going") << "On Error Resume Next\nx = 1 / 0\nr.Text = Err.Number & \" \" & (x = Empty)" << "11 True";
        QTest::newRow("err clear") << "On Error Resume Next\nx = 1 / 0\nErr.Clear\nr.Text = Err.Number" << "0";
        QTest::newRow("err raise") << "On Error Resume Next\nErr.Raise 1234\nr.Text = Err.Number" << "1234";
        // On Error GoTo 0 ends the tolerant mode and also clears Err, so the 11 from the division
        // is gone.
        QTest::newRow("goto 0 resets err") << "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nr.Text = Err.Number" << "0";
        // The plain assignment lands in Value, and 7 * 2 is then written to Text as 14.
        QTest::newRow("assign default property") << "r = 7\nr.Text = r.Value * 2" << "14";
        QTest::newRow("rem and dim as") << "Rem opis\nDim a As String\na = \"x\"\nr.Text = a & Len(a)" << "x1";
        QTest::newRow("set and Is Nothing") << "Set o = Nothing\nIf o Is Nothing Then r.Text = \"nema\"" << "nema";
        // Set makes o a second name for the same object, so the text written through o is seen in
        // r and the Is test does not replace it.
        QTest::newRow("set an object") << "Set o = r\no.Text = \"kroz o\"\nIf Not (o Is r) Then r.Text = \"razliciti\"" << "kroz o";
        QTest::newRow("visible property") << "r.Visible = False\nr.Text = r.Visible" << "False";
    }
    void statements()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        Host host;
        auto r = host.field(QStringLiteral("r"));
        // Turns both kinds of exception into a failure with a readable message: SyntaxError from
        // parsing, with its position, and ScriptError from running.
        try {
            Script::parse(script)->run(host);
        } catch (const SyntaxError& e) {
            QFAIL(qPrintable(QStringLiteral("%1:%2 %3").arg(e.line).arg(e.column).arg(e.message)));
        } catch (const ScriptError& e) {
            QFAIL(qPrintable(e.description));
        }
        QCOMPARE(r->text, expected);
    }

    void syntaxErrors_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::newRow("if without end") << "If x Then\n  a = 1\n" << 3;
        QTest::newRow("missing then") << "a = 1\nIf x\n" << 2;
        QTest::newRow("stray end if") << "a = 1\nEnd If" << 2;
        QTest::newRow("bad on error") << "On Error GoTo Kraj" << 1;
        // Here the fault stays on the line of the unfinished expression, although the text goes on
        // to a third, empty line.
        QTest::newRow("expression fault") << "a = 1\nb = (2 +\n" << 2;
        QTest::newRow("value as statement") << "a = 1\n5" << 2;
    }
    void syntaxErrors()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        try {
            // Parsing alone must find these faults; no host is set up and nothing runs.
            Script::parse(script);
            QFAIL("parsed");
        } catch (const SyntaxError& e) {
            QCOMPARE(e.line, line);
        }
    }

    void runtimeErrorNamesLine()
    {
        Host host;
        host.field(QStringLiteral("r"));
        // The fault sits inside an If block, so the line must be that of the inner statement and
        // not of the If.
        auto s = Script::parse(QStringLiteral("a = 1\nIf a = 1 Then\n  r.Nema = 2\nEnd If"));
        try {
            s->run(host);
            QFAIL("ran");
        } catch (const ScriptError& e) {
            // 438 is the number behind the NoSuchMember raised by FakeField. The field knows
            // nothing of lines, so the line number and the prefix in the description are added by
            // the engine.
            QCOMPARE(e.number, 438);
            QCOMPARE(e.line, 3);
            QVERIFY(e.description.startsWith(QLatin1String("red 3:")));
        }
    }
};

VRK_TEST_GUILESS_MAIN(TstScripts)
#include "tst_scripts.moc"
