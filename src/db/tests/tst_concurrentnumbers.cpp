// Two processes take document numbers, global counters and posting keys of
// one database at the same time, each saving what it took in the same
// transaction, as a posting does: every value must be handed out once.
//
// The test runs itself a second time as the worker ("--worker <spec> <n>").
#include "CounterTables.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>

#include <cstdio>

using namespace vrk;

namespace {

// Starts two copies of this program as workers on one database and then checks that their 400
// saved rows hold 400 different values of each kind. The parent creates the tables and the
// numbering row before the workers start. Each worker opens its own connection from the spec,
// posts in a loop and reports back through its exit code, with the reason for a failure on
// standard error.
constexpr int kPerProcess = 200;
// Shared by both roles: the parent inserts the VrstePromena row of this type, and the workers draw
// their numbers from it.
constexpr int kType = 210;

// Returns 1, the worker's exit code for a failure, so that a caller can report and leave in one
// statement.
int fail(const QString& what, const ado::Connection& c)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(c.lastErrorText()));
    return 1;
}

// One posting after another: number, global counter and posting key taken
// and written in one transaction.
int runWorker(const QString& spec, int count)
{
    test::ScriptedMessageService messages;
    ado::Connection c;
    if (!c.open(spec))
        return fail(QStringLiteral("open"), c);
    for (int i = 0; i < count; ++i) {
        ado::Transaction t(c);
        if (!t.isActive())
            return fail(QStringLiteral("begin"), c);
        bool write = true;
        qint32 broj = 0;
        const QString number =
            MojModul::DajBrojDokumenta(kType, QString(), c, write, broj, QStringLiteral("Robno"), false);
        if (number.isEmpty())
            return fail(QStringLiteral("document number"), c);
        const qint32 invoice = MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c, true, 0);
        if (invoice <= 0)
            return fail(QStringLiteral("invoice counter"), c);
        const qint32 key = MojModul::MaxProtokol(&c);
        if (key <= 0)
            return fail(QStringLiteral("posting key"), c);
        // Broj receives the invoice counter and Dokument the document number, so the parent can
        // check each value in a column of its own.
        if (!c.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Dokument) VALUES (?, ?, ?, ?)"),
                       {key, invoice, kType, number}))
            return fail(QStringLiteral("insert"), c);
        if (!t.commit())
            return fail(QStringLiteral("commit"), c);
    }
    return 0;
}

} // namespace

class TstConcurrentNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void twoProcessesNeverShareAValue()
    {
        QFETCH_GLOBAL(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(test::createCounterTables(c));
        // Starts at 0 with a total length of 9, prefix included, so the first number is P-0000001.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, Prefiks, Broj, Duzina) "
                                         "VALUES (?, 'P-', 0, 9)"),
                          {kType}));

        // Both workers are started before either is waited for; waiting in this loop would run
        // them one after the other and test nothing.
        QList<QProcess*> workers;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            // Passes the workers' error texts on to the output of this test.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), db->spec(), QString::number(kPerProcess)});
            workers << p;
        }
        for (QProcess* p : workers) {
            QVERIFY(p->waitForFinished(180000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            delete p;
        }

        const int total = 2 * kPerProcess;
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), total);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Robno")).toInt(), total);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM Robno")).toInt(), total);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Protokol) FROM Robno")).toInt(), total);
        // Nothing was skipped either: the numbers run from 1 without a gap.
        QCOMPARE(c.scalar(QStringLiteral("SELECT MAX(Dokument) FROM Robno")).toString(),
                 QStringLiteral("P-%1").arg(total, 7, 10, QLatin1Char('0')));
        QCOMPARE(c.scalar(QStringLiteral("SELECT MAX(Protokol) FROM Robno")).toInt(), total);
    }
};

// The worker call has to be recognised before QTest reads the arguments, which it would not
// understand. Four arguments are the program, the switch, the spec and the count.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args.at(2), args.at(3).toInt());
    TstConcurrentNumbers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrentnumbers.moc"
