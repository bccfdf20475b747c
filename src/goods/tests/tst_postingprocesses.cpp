// Posting from other processes against one database: a worker killed at any
// moment leaves every document either wholly posted and marked or not at
// all, and two workers posting at once hand out every key once and count
// every quantity.
//
// The test runs itself again as the worker:
//   --worker <dialect> <spec> post <seed> <0|1>    posts and re-posts in a loop until done (1: for ever)
//   --worker <dialect> <spec> range <first> <last> posts those costings, then re-posts costing 1
//   --worker <dialect> <spec> build <count>        builds that many documents line by line, labels left to the numbering
#include "PostingFixture.h"

#include "goods/posting/clsRobno.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

using namespace vrk;
using S = test::PostingFixture::Stavka;

namespace {

// With 40 costings the transfers are numbers 5, 10 and so on up to 40, eight in all.
constexpr int kKalk = 40;    // costings: inputs at "01", every fifth a transfer from "02"
constexpr int kRacun = 20;   // invoices at "01" (trade-book rows)
constexpr int kLines = 5;
// init() adds the items from 4 to here, so the tests draw from kItems - 3 = 9 items. That must
// stay at least kLines, or a document would hold the same item twice.
constexpr int kItems = 12;
constexpr int kPerWorker = 200;

// Seeding, posting and checking all derive the kind of a costing from its number: 5 gives a
// transfer and 110, 7 gives an input and 125. A change here moves all three together.
bool jeTransfer(int broj) { return broj % 5 == 0; }
int promenaKalk(int broj) { return jeTransfer(broj) ? 110 : 125; }

// The worker's surroundings: the settings home and run state of a working
// database, on its own connection to the parent's database.
struct Radnik
{
    // Members go in reverse order, so r is destroyed before the connection it was pointed at, and
    // env outlasts both.
    test::MasterFixture env;
    ado::Connection c;
    goods::clsRobno r;

    // The run state gets the address of the member c, so this object must stay in place while
    // anything posts through it. On a failed open the run state is left untouched and the caller
    // reads the error from c.
    bool otvori(int dialect, const QString& spec)
    {
        if (!c.open(spec))
            return false;
        db::runState().conBaza = &c;
        db::runState().KonekcijaBaze = spec;
        db::runState().TipBaze = dialect;
        r.setKonekcija(&c);
        return true;
    }
    // What the worker was told when a posting failed, for the parent's report.
    void recite(const char* sta, int broj)
    {
        std::fprintf(stderr, "%s %d failed\n", sta, broj);
        for (const QString& t : env.messages.texts())
            std::fprintf(stderr, "  %s\n", qPrintable(t));
        // Cleared so that a later report shows only its own messages.
        env.messages.clear();
    }
    // The mark is read from the header table, whose name is the line table's plus "0": Kalk gives
    // Kalk0. A NULL mark counts as not posted.
    bool knjizeno(const QString& tabela, int broj)
    {
        return c.scalar(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj})
                   .toInt()
               == 1;
    }
};

// Posts every unposted document in a seeded order, re-posting posted ones
// on the way (some after changing a quantity, as a user would), until all
// are posted, or for ever: the parent kills it somewhere along the way.
int radiUKrug(Radnik& w, quint32 seed, bool zauvek)
{
    QRandomGenerator g(seed);
    // The parent starts its kill delay at this line, which is printed once the connection is open.
    // Standard output into a pipe is buffered, so without the flush the parent would wait in vain.
    std::fprintf(stdout, "ready\n");
    std::fflush(stdout);
    for (;;) {
        bool sve = true;
        for (int k = 0; k < kKalk + kRacun; ++k) {
            // A draw from 0 to 59 is a costing below 40, so the two kinds come up in proportion to
            // their numbers.
            const bool kalk = g.bounded(kKalk + kRacun) < kKalk;
            const int broj = kalk ? 1 + int(g.bounded(kKalk)) : 1 + int(g.bounded(kRacun));
            const QString tabela = kalk ? QStringLiteral("Kalk") : QStringLiteral("Racun");
            const int promena = kalk ? promenaKalk(broj) : 225;
            if (w.knjizeno(tabela, broj)) {
                // Of the posted documents drawn, two in three are passed over. The rest split
                // evenly: one in six gets a changed quantity, one in six falls through to the
                // plain posting below.
                if (g.bounded(3) != 0)
                    continue;
                if (g.bounded(2) == 0) {
                    // A changed quantity posted again inside the caller's
                    // own transaction: both stand or fall together.
                    ado::Transaction t(w.c);
                    // The chain stops at its first failure, so the commit is tried only after both
                    // the update and the posting have worked. A kill before it must leave the old
                    // quantity together with the old ledger lines.
                    if (!w.c.execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina + 1 WHERE Broj = ? AND RedBroj = 1")
                                         .arg(tabela),
                                     {broj})
                        || w.r.Knjizi(broj, promena, tabela) <= 0 || !t.commit()) {
                        std::fprintf(stderr, "re-posting %s %d failed\n", qPrintable(tabela), broj);
                        return 3;
                    }
                    continue;
                }
            }
            // Reached by documents not yet posted and by those re-posted unchanged. A result of
            // zero or less means failure, and the worker stops with its own exit code.
            if (w.r.Knjizi(broj, promena, tabela) <= 0) {
                std::fprintf(stderr, "posting %s %d failed\n", qPrintable(tabela), broj);
                return 4;
            }
        }
        // Random draws may miss a document, so the end is decided by reading every mark. After the
        // first unposted one, sve is false and the && skips the remaining queries.
        for (int b = 1; b <= kKalk; ++b)
            sve = sve && w.knjizeno(QStringLiteral("Kalk"), b);
        for (int b = 1; b <= kRacun; ++b)
            sve = sve && w.knjizeno(QStringLiteral("Racun"), b);
        if (sve && !zauvek)
            return 0;
    }
}

// Posts every number as 125, multiples of five included, so it fits only costings seeded that way,
// as twoWorkersPostAtOnce() does.
int radiOpseg(Radnik& w, int prvi, int poslednji)
{
    for (int b = prvi; b <= poslednji; ++b)
        if (w.r.Knjizi(b, 125, QStringLiteral("Kalk")) <= 0) {
            w.recite("posting", b);
            return 4;
        }
    // Both workers end on the same costing, so they can meet on one document after working on
    // separate ranges.
    for (int i = 0; i < 5; ++i)
        if (w.r.Knjizi(1, 125, QStringLiteral("Kalk")) <= 0) {
            w.recite("re-posting", 1);
            return 5;
        }
    return 0;
}

// Each document gets one line. NovaStavka() is given no key: the line belongs to the document that
// the same clsRobno has just created, so the two calls must stay paired.
int gradi(Radnik& w, int n)
{
    for (int i = 0; i < n; ++i) {
        const qint32 k = w.r.NoviDokument(125, QDate(2024, 3, 1), QStringLiteral("01"), 0, QString(), QString(), QVariant(),
                                          QVariant(), QString(), QString());
        // Cycles through items 1, 2, 3, 1 and so on, so two builders keep meeting on the same
        // three items.
        qint32 sifra = 1 + i % 3;
        // A failed header ends the test of the condition here, so no line is tried without a
        // document.
        if (k <= 0
            || !w.r.NovaStavka(sifra, Money::fromInt(1), Money::fromInt(10), 125, Money(), 0, 21, true, Money(), Money())) {
            std::fprintf(stderr, "document %d failed\n", i);
            return 6;
        }
    }
    return 0;
}

// Positions count from the program name: 1 is --worker, 2 the dialect, 3 the spec, 4 the mode, 5
// and 6 its arguments. main() guarantees the first six entries; a range needs the seventh as well.
int runWorker(const QStringList& a)
{
    Radnik w;
    if (!w.otvori(a.at(2).toInt(), a.at(3))) {
        std::fprintf(stderr, "open: %s\n", qPrintable(w.c.lastErrorText()));
        return 2;
    }
    if (a.at(4) == QLatin1String("build"))
        return gradi(w, a.at(5).toInt());
    // value() gives an empty string where the last argument is absent, so the loop then ends once
    // all is posted.
    if (a.at(4) == QLatin1String("post"))
        return radiUKrug(w, a.at(5).toUInt(), a.value(6) == QLatin1String("1"));
    return radiOpseg(w, a.at(5).toInt(), a.at(6).toInt());
}

} // namespace

class TstPostingProcesses : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Starts the worker without waiting for it. Callers delete the process themselves; the parent
    // object only catches one left over when a check returns early.
    QProcess* pokreni(const QStringList& args)
    {
        QFETCH_GLOBAL(int, dialect);
        auto* p = new QProcess(this);
        // Kept apart so that the first readable output is the ready line and the error text stays
        // whole for the failure message.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--worker"), QString::number(dialect), f->database->spec()} + args);
        return p;
    }

    // The stock of every location and item against what the rebuild makes of the ledger.
    void stanjeJednakoObnovi()
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        // Taken before the rebuild, which writes the same table; both locations are rebuilt before
        // the comparison.
        const QStringList pre = f->snimak({QStringLiteral("Stanje")});
        for (const QString& o : {QStringLiteral("01"), QStringLiteral("02")}) {
            r.setObjekat(o);
            QVERIFY(r.AzurirajLager(0, false));
        }
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), pre);
    }

    // Every marked source has its whole ledger document (and its pair and
    // trade-book row), no unmarked one has any, and no ledger row is stray.
    void celiDokumenti()
    {
        const int linija = kLines;
        for (int b = 1; b <= kKalk; ++b) {
            const QString sta = QStringLiteral("Kalk %1").arg(b);
            const int knj = f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Kalk0 WHERE Broj = ?"), {b});
            // Limited to '01' because a transfer has a second header at '02', checked through its
            // key further down.
            const int robno = f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Broj = ? AND Promena = ? "
                                                     "AND Objekat = '01'"),
                                      {b, promenaKalk(b)});
            // An unmarked costing may have neither a header nor a single marked line.
            if (knj == 0) {
                QVERIFY2(robno == 0, qPrintable(sta));
                QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = ? AND Knjizeno = 1"), {b}) == 0,
                         qPrintable(sta));
                continue;
            }
            QVERIFY2(robno == 1, qPrintable(sta));
            const int p = f->broj(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {b});
            // The link is followed both ways: number to key in the source, then key back to number
            // in the ledger.
            QVERIFY2(f->broj(QStringLiteral("SELECT Broj FROM Robno WHERE Protokol = ? AND Objekat = '01'"), {p}) == b,
                     qPrintable(sta));
            // All five lines must carry the mark and the header's current key; a line left with an
            // older key would lower the count.
            QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = ? AND Protokol = ? AND Knjizeno = 1"),
                             {b, p})
                         == linija,
                     qPrintable(sta));
            QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {p}) == linija,
                     qPrintable(sta));
            // The lines carry the source's quantities of the last posting.
            QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ?"), {p}),
                     f->iznos(QStringLiteral("SELECT SUM(Kolicina) FROM Kalk WHERE Broj = ?"), {b}));
            // The pair is reached through Protokol1 of the first header, where 0 means there is
            // none.
            if (jeTransfer(b)) {
                const int j = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {p});
                QVERIFY2(j != 0, qPrintable(sta));
                QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ? AND Objekat = '02'"), {j}) == 1,
                         qPrintable(sta));
                QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {j}) == linija,
                         qPrintable(sta));
            }
        }
        for (int b = 1; b <= kRacun; ++b) {
            const QString sta = QStringLiteral("Racun %1").arg(b);
            const int knj = f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Racun0 WHERE Broj = ?"), {b});
            // Costings and invoices share the numbers 1 to 20, so the number alone would also find
            // the costing.
            const int robno = f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Broj = ? AND Promena = 225"), {b});
            if (knj == 0) {
                QVERIFY2(robno == 0, qPrintable(sta));
                continue;
            }
            QVERIFY2(robno == 1, qPrintable(sta));
            const int p = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {b});
            QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {p}) == linija,
                     qPrintable(sta));
            QVERIFY2(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ?"), {p}) == 1, qPrintable(sta));
            // Invoices issue goods, so their quantity is compared with Izlaz where costings use
            // Ulaz.
            QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ?"), {p}),
                     f->iznos(QStringLiteral("SELECT SUM(Kolicina) FROM Racun WHERE Broj = ?"), {b}));
        }
        // Nothing else: no lines without a header, no header nobody posted.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke s WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Robno r WHERE r.Protokol = s.Protokol)")),
                 0);
        // Headers at '02' are counted on both sides, so the sum tests those elsewhere. With
        // everything posted it is 40 + 20 + 8 = 68.
        const int parova = f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Objekat = '02'"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")),
                 f->broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Knjizeno = 1"))
                     + f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Knjizeno = 1")) + parova);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")),
                 f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Knjizeno = 1")));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // Dialect 3 is PostgreSQL. Only an unset server spec skips the case; any other failure
            // to prepare fails it.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Workers read through their own connections, so seeded rows must be committed before one
        // starts.
        ado::Transaction t(f->con());
        for (int s = 4; s <= kItems; ++s)
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                    "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                     {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}));
        QVERIFY(t.commit());
    }
    void cleanup() { f.reset(); }

    void killedWorkerLeavesNothingHalfPosted()
    {
        // Fixed seeds repeat the quantities and the kill delays, though not the exact spot where a
        // kill lands.
        QRandomGenerator g(5031);
        {
            ado::Transaction t(f->con());
            for (int b = 1; b <= kKalk; ++b) {
                QList<S> st;
                for (int l = 0; l < kLines; ++l) {
                    // Five neighbours on a ring of nine items: b = 7 gives 11, 12, 4, 5, 6, with
                    // no item twice.
                    const int s = 4 + (b + l) % (kItems - 3);
                    // Prices run from 1.00 to 9.99.
                    const double nab = double(100 + g.bounded(900)) / 100;
                    // Each item comes in at the one selling price 01 keeps it
                    // at: a new one would want a levelling first.
                    st << S{s, double(1 + g.bounded(9)), 10.0 + s, nab, nab};
                }
                QVERIFY(f->kalk(b, promenaKalk(b), QStringLiteral("01"), st,
                                jeTransfer(b) ? QStringLiteral("02") : QString()));
            }
            for (int b = 1; b <= kRacun; ++b) {
                QList<S> st;
                for (int l = 0; l < kLines; ++l) {
                    const int s = 4 + (b * 2 + l) % (kItems - 3);
                    const double nab = double(100 + g.bounded(900)) / 100;
                    st << S{s, double(1 + g.bounded(5)), nab * 1.5, nab, 0, 10, 21};
                }
                QVERIFY(f->racun(b, QStringLiteral("01"), st));
            }
            QVERIFY(t.commit());
        }

        // Every round runs on what the killed workers before it left behind, so damage would carry
        // over and show.
        for (int i = 0; i < 50; ++i) {
            std::unique_ptr<QProcess> p(
                pokreni({QStringLiteral("post"), QString::number(1000 + i), QStringLiteral("1")}));
            QVERIFY(p->waitForStarted(30000));
            QVERIFY2(p->waitForReadyRead(60000), "the worker did not get ready");
            // Waits 5 to 299 ms; the upper bound is exclusive.
            QTest::qWait(int(g.bounded(5, 300)));
            // A worker that stopped by itself met a failed posting.
            QVERIFY2(p->state() == QProcess::Running, p->readAllStandardError().constData());
            ::kill(pid_t(p->processId()), SIGKILL);
            // SIGKILL cannot be caught, so no cleanup code of the worker runs and open work is
            // left to the database. The check must wait until the process is gone.
            QVERIFY(p->waitForFinished(60000));
            // Shows that the signal ended the worker, not an exit of its own just before it.
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
            celiDokumenti();
            // A failed check returns only from celiDokumenti(), so the loop has to ask before
            // going on.
            if (QTest::currentTestFailed())
                return;
        }
        stanjeJednakoObnovi();

        // A worker left alone finishes the rest: nothing was left stuck.
        std::unique_ptr<QProcess> p(pokreni({QStringLiteral("post"), QStringLiteral("99"), QStringLiteral("0")}));
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        celiDokumenti();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Knjizeno = 1")), kKalk);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Knjizeno = 1")), kRacun);
        stanjeJednakoObnovi();
    }

    void twoWorkersPostAtOnce()
    {
        QRandomGenerator g(6062);
        {
            ado::Transaction t(f->con());
            for (int b = 1; b <= 2 * kPerWorker; ++b) {
                QList<S> st;
                for (int l = 0; l < 3; ++l) {
                    const double nab = double(100 + g.bounded(900)) / 100;
                    const int s = 4 + (b + l) % (kItems - 3);
                    st << S{s, double(1 + g.bounded(9)), 10.0 + s, nab, nab};
                }
                QVERIFY(f->kalk(b, 125, QStringLiteral("01"), st));
            }
            QVERIFY(t.commit());
        }
        // Both are started before either is waited for, otherwise they would post one after the
        // other.
        QList<QProcess*> radnici;
        radnici << pokreni({QStringLiteral("range"), QStringLiteral("1"), QString::number(kPerWorker)})
                << pokreni({QStringLiteral("range"), QString::number(kPerWorker + 1), QString::number(2 * kPerWorker)});
        for (QProcess* p : radnici) {
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            delete p;
        }
        const int n = 2 * kPerWorker;
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), n);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Protokol) FROM Robno")), n);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Protokol) FROM Kalk0")), n);
        // Joined on key and number together, so two documents with swapped keys would drop out of
        // the count.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno r JOIN Kalk0 k ON k.Protokol = r.Protokol "
                                        "AND k.Broj = r.Broj")),
                 n);
        // Ten re-postings by the two workers must still leave one header.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Broj = 1")), 1);
        // Every quantity counted once, at the stock of its item.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje s WHERE s.Objekat = '01' AND "
                                        "ABS(s.Zalihe - (SELECT SUM(k.Kolicina) FROM Kalk k WHERE k.Sifra = s.Sifra)) > 0.00001")),
                 0);
        // The query above sees only items that have a stock row; the totals also catch a quantity
        // whose row is missing.
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")),
                 f->iznos(QStringLiteral("SELECT SUM(Kolicina) FROM Kalk")));
        stanjeJednakoObnovi();
    }

    // Two workstations building documents at once, their labels left to the
    // numbering: every key and every label handed out once.
    void twoWorkersBuildDocuments()
    {
        // Set before the workers start, so both number under the same prefix and length.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Prefiks = 'PR', Duzina = 5 WHERE Promena = 125")}));
        QList<QProcess*> radnici;
        radnici << pokreni({QStringLiteral("build"), QStringLiteral("100")})
                << pokreni({QStringLiteral("build"), QStringLiteral("100")});
        for (QProcess* p : radnici) {
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            delete p;
        }
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 200);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Protokol) FROM Robno")), 200);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Robno")), 200);
        // COUNT(DISTINCT) ignores NULL but counts one empty string as a label, so 199 labels and a
        // blank would still make 200.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument IS NULL OR Dokument = ''")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), 200);
    }
};

int main(int argc, char** argv)
{
    // Must be set before the application object is built. Workers pass through here too and need
    // no display either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Anything short of program, flag, dialect, spec, mode and one argument runs as the test
    // itself.
    if (args.size() >= 6 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args);
    TstPostingProcesses test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_postingprocesses.moc"
