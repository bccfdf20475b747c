// Running a program and waiting for it: its input, its exit code, a program
// that is not there, one that runs too long, and the runner tests install.
#include "testsupport/TestMain.h"
#include "platform/shell/RunAndWait.h"

#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

using namespace vrk;

class TstRunAndWait : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { shell::setRunner({}); }

    void exitCodesAndInput()
    {
        const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
        if (sh.isEmpty())
            QSKIP("no sh on this machine");
        // The input reaches the program: it exits 0 only when it read it.
        shell::RunRequest r{sh, {QStringLiteral("-c"), QStringLiteral("read x; test \"$x\" = abc")}, "abc\n", 10000};
        QCOMPARE(shell::runAndWait(r), 0);
        r.input = "xyz\n";
        QCOMPARE(shell::runAndWait(r), 1);
        r.arguments = {QStringLiteral("-c"), QStringLiteral("exit 3")};
        r.input.clear();
        QCOMPARE(shell::runAndWait(r), 3);
        // The arguments are passed as they are, not read by a shell.
        r.program = QStandardPaths::findExecutable(QStringLiteral("test"));
        if (!r.program.isEmpty()) {
            r.arguments = {QStringLiteral("a; exit 0"), QStringLiteral("="), QStringLiteral("a; exit 0")};
            QCOMPARE(shell::runAndWait(r), 0);
        }
        shell::RunRequest nema{QStringLiteral("/nonexistent/program"), {}, {}, 5000};
        QCOMPARE(shell::runAndWait(nema), -1);
        shell::RunRequest dugo{sh, {QStringLiteral("-c"), QStringLiteral("sleep 30")}, {}, 500};
        QCOMPARE(shell::runAndWait(dugo), -1);
    }

    void replacedRunner()
    {
        QList<shell::RunRequest> pozivi;
        shell::setRunner([&](const shell::RunRequest& r) {
            pozivi << r;
            return 7;
        });
        QCOMPARE(shell::runAndWait({QStringLiteral("lp"), {QStringLiteral("-d"), QStringLiteral("q")}, "x", 100}), 7);
        QCOMPARE(pozivi.size(), 1);
        QCOMPARE(pozivi[0].input, QByteArray("x"));
    }
};

VRK_TEST_MAIN(TstRunAndWait)
#include "tst_runandwait.moc"
