// Tills on several workstations saving new documents at the same time: each
// worker keeps two documents open at once (two windows, numbers proposed
// before either is saved), so every second save meets a number taken
// meanwhile, and four workers do so against each other as well.  Every save
// must succeed without a word to the cashier, with a Broj and a document
// number of its own and no Broj skipped.
//
// The test runs itself again as the worker:
//   --worker <dialect> <spec> <count>   saves that many documents, printing "ok <Broj> <Dokument>" for each
#include "KasaFixture.h"

#include "retail/till/KasaPodaci.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;
namespace kasa = vrk::retail::kasa;

namespace {

constexpr int kWorkers = 4;
constexpr int kPerWorker = 50;

bool otvoriListu(ado::Recordset& rs, ado::Connection& c)
{
    // As the till window opens its list.
    rs.setUpdateResync(15);
    if (!rs.open(kasa::upitZaglavlja(), c, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    rs.setUniqueTable(QStringLiteral("Izlaz0"));
    rs.setResyncCommand(kasa::resyncZaglavlja());
    return true;
}

// A document begun in a window: its number proposed, its header filled.
bool zapocni(ado::Connection& c, ado::Recordset& rs)
{
    kasa::NoviBroj n;
    if (!kasa::noviDokument(c, kasa::kRacunMP, QStringLiteral("02"), n) || !rs.addNew())
        return false;
    kasa::postaviNoviDokument(rs, n, kasa::kRacunMP, QStringLiteral("02"));
    return true;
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
    ado::Recordset prvi, drugi;
    if (!otvoriListu(prvi, c) || !otvoriListu(drugi, c)) {
        std::fprintf(stderr, "list: %s\n", qPrintable(c.lastErrorText()));
        return 2;
    }
    const int n = a.at(4).toInt();
    for (int i = 0; i < n; i += 2) {
        if (!zapocni(c, prvi) || !zapocni(c, drugi)) {
            std::fprintf(stderr, "new document %d: %s\n", i, qPrintable(c.lastErrorText()));
            return 3;
        }
        for (ado::Recordset* rs : {&prvi, &drugi}) {
            QString greska;
            if (kasa::sacuvajZaglavlje(*rs, true, QStringLiteral("02"), &greska) != kasa::Upis::Sacuvano) {
                std::fprintf(stderr, "save %d: %s\n", i, qPrintable(greska));
                return 4;
            }
            std::fprintf(stdout, "ok %d %s\n", rs->value(QStringLiteral("Broj")).toInt(),
                         qPrintable(rs->value(QStringLiteral("Dokument")).toString()));
        }
    }
    std::fflush(stdout);
    for (const QString& t : env.messages.texts())
        std::fprintf(stderr, "told: %s\n", qPrintable(t));
    return env.messages.texts().isEmpty() ? 0 : 5;
}

} // namespace

class TstKasaProcesi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void fourTillsSaveAtOnce()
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
        // Every save is in the table as it was told, once.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), ukupno);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM Izlaz0")), ukupno);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Izlaz0")), ukupno);
        QStringList uTabeli = f->redovi(QStringLiteral("SELECT Broj, Dokument FROM Izlaz0"));
        for (QString& r : uTabeli)
            r.replace(u'|', u' ');
        uTabeli.sort();
        sacuvani.sort();
        QCOMPARE(sacuvani, uTabeli);
        // No Broj skipped, and the counter stands on the last one.
        QCOMPARE(f->broj(QStringLiteral("SELECT MIN(Broj) FROM Izlaz0")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT MAX(Broj) FROM Izlaz0")), ukupno);
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), ukupno);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args);
    TstKasaProcesi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kasaprocesi.moc"
