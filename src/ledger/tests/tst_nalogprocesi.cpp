// Journal orders entered on several workstations at the same time: each
// worker keeps two new headers open at once (numbers proposed when the
// kind was chosen, before either is saved), so every second save meets its
// proposed number taken meanwhile, and four workers do so against each
// other as well.  Every save must succeed under a number of its own, none
// skipped, and no database error may reach the user.
//
// The test runs itself again as the worker:
//   --worker <dialect> <spec> <count>   saves that many orders, printing "ok <Nalog>" for each
#include "LedgerFixture.h"

#include "db/DocumentNumbers.h"
#include "ledger/NoviNalog.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"

#include <QtTest/QTest>

#include <cstdio>

using namespace vrk;

namespace {

constexpr int kWorkers = 4;
constexpr int kPerWorker = 50;
constexpr int kVrsta = 10;

// A header begun as the form begins one: a new row, the kind chosen and
// its number proposed.
bool zapocni(ado::Connection& c, ado::Recordset& rs, QString& predlog)
{
    if (!rs.addNew())
        return false;
    bool upis = false;
    qint32 broj = 0;
    predlog = MojModul::DajBrojDokumenta(kVrsta, QString(), c, upis, broj, &rs, true);
    return !predlog.isEmpty() && rs.setValue(QStringLiteral("Vrsta"), kVrsta)
           && rs.setValue(QStringLiteral("Nalog"), predlog)
           && rs.setValue(QStringLiteral("DatumNaloga"), QDate(2024, 3, 5));
}

int runWorker(const QStringList& a)
{
    test::MasterFixture env;
    ado::Connection c;
    if (!c.open(a.at(3))) {
        std::fprintf(stderr, "open: %s\n", qPrintable(c.lastErrorText()));
        return 2;
    }
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = a.at(3);
    db::runState().TipBaze = a.at(2).toInt();
    // Two windows of the journal-order form, their headers as it opens them.
    ado::Recordset prvi, drugi;
    for (ado::Recordset* rs : {&prvi, &drugi}) {
        rs->setUpdateResync(ado::ResyncAll);
        if (!rs->open(QStringLiteral("SELECT * FROM NalogBr ORDER BY Vrsta, Nalog"), c, ado::CursorType::Static,
                      ado::LockType::Optimistic)) {
            std::fprintf(stderr, "headers: %s\n", qPrintable(c.lastErrorText()));
            return 2;
        }
    }
    const int n = a.at(4).toInt();
    for (int i = 0; i < n; i += 2) {
        QString p1, p2;
        if (!zapocni(c, prvi, p1) || !zapocni(c, drugi, p2)) {
            std::fprintf(stderr, "new order %d: %s\n", i, qPrintable(c.lastErrorText()));
            return 3;
        }
        for (auto [rs, predlog] : {std::pair{&prvi, p1}, std::pair{&drugi, p2}}) {
            ledger::NoviNalog nn;
            nn.tabela = QStringLiteral("NalogBr");
            nn.predlozen = predlog;
            if (ledger::upisiNoviNalog(c, *rs, nn) != ledger::IshodNaloga::Upisan) {
                std::fprintf(stderr, "save %d (%s): %s\n", i, qPrintable(predlog), qPrintable(nn.greska));
                return 4;
            }
            if (MojModul::NzTekst(rs->value(QStringLiteral("Nalog"))) != nn.nalog) {
                std::fprintf(stderr, "the row holds %s, saved %s\n",
                             qPrintable(rs->value(QStringLiteral("Nalog")).toString()), qPrintable(nn.nalog));
                return 5;
            }
            std::fprintf(stdout, "ok %s\n", qPrintable(nn.nalog));
        }
    }
    std::fflush(stdout);
    for (const QString& t : env.messages.texts())
        std::fprintf(stderr, "told: %s\n", qPrintable(t));
    return env.messages.texts().isEmpty() ? 0 : 6;
}

} // namespace

class TstNalogProcesi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, Broj) "
                                                "VALUES (10, 'Nalog', '10', 6, 0)")));
    }
    void cleanup() { f.reset(); }

    void fourWorkstationsSaveOrdersAtOnce()
    {
        QFETCH_GLOBAL(int, dialect);
        QList<QProcess*> radnici;
        for (int i = 0; i < kWorkers; ++i) {
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), QString::number(dialect), f->database->spec(),
                      QString::number(kPerWorker)});
            radnici << p;
        }
        QStringList sacuvani;
        for (QProcess* p : radnici) {
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            for (const QByteArray& red : p->readAllStandardOutput().split('\n'))
                if (red.startsWith("ok "))
                    sacuvani << QString::fromUtf8(red.mid(3));
            delete p;
        }
        const int ukupno = kWorkers * kPerWorker;
        QCOMPARE(sacuvani.size(), ukupno);
        // Every order saved under the number it was told, once, and the
        // numbers of the kind run on without a gap.
        QStringList ocekivani;
        for (int i = 1; i <= ukupno; ++i)
            ocekivani << QStringLiteral("10%1").arg(i, 4, 10, QLatin1Char('0'));
        sacuvani.sort();
        QCOMPARE(sacuvani, ocekivani);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM NalogBr WHERE Vrsta = 10 ORDER BY Nalog")), ocekivani);
    }

    // The answer of a new header's committed COMMIT is lost and no session
    // gets through for 3 s: the save is "not known" and the header stays in
    // entry; saved again 4 s later it is told it was saved, under the
    // number it was written with, and the books hold it once.
    void lostCommitAnswerOfAHeaderWithTheServerAway()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        ado::WaitLimits w;
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        ado::Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM NalogBr ORDER BY Vrsta, Nalog"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        QString predlog;
        QVERIFY(zapocni(c, rs, predlog));
        ledger::NoviNalog n;
        n.tabela = QStringLiteral("NalogBr");
        n.predlozen = predlog;
        proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut::AfterAnswer, 3000);
        QCOMPARE(ledger::upisiNoviNalog(c, rs, n), ledger::IshodNaloga::Greska);
        QVERIFY(proxy.cutDone());
        QCOMPARE(n.greska, ado::Connection::lostWriteText());
        QCOMPARE(rs.editMode(), ado::EditMode::Add);
        QTest::qWait(4000);
        QCOMPARE(ledger::upisiNoviNalog(c, rs, n), ledger::IshodNaloga::Upisan);
        QCOMPARE(n.greska, ado::Connection::alreadySavedText());
        QCOMPARE(n.nalog, predlog);
        QCOMPARE(rs.editMode(), ado::EditMode::None);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM NalogBr WHERE Vrsta = 10")), QStringList{predlog});
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args);
    TstNalogProcesi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nalogprocesi.moc"
