// The posting's hold on the head it posts, its checked "posted" mark, and
// the lock that keeps postings and the opening of a new year apart; on both
// databases, with a second connection standing for another workstation.
#include "testsupport/TestMain.h"
#include "db/BravaKnjizenja.h"
#include "db/ZakljucanoKnjizenje.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using db::BravaKnjizenja;

class TstZakljucanoKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ado::Connection> druga;  // another workstation

    ado::Connection& c() { return db->connection(); }

    static db::ZaglavljeKnjizenja vidjeno(int knjizeno, int protokol)
    {
        db::ZaglavljeKnjizenja g;
        g.tabela = QStringLiteral("Glava");
        g.vrednost = 1;
        g.oznaka = QStringLiteral("R-0001");
        g.vidjeno = true;
        g.knjizeno = knjizeno;
        g.protokol = protokol;
        return g;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_DB(db);
        QVERIFY(c().execute(QStringLiteral("CREATE TABLE Glava (Broj INTEGER PRIMARY KEY, Knjizeno SMALLINT, "
                                           "Protokol INTEGER)")));
        QVERIFY(c().execute(QStringLiteral("CREATE TABLE Stavke (Broj INTEGER, RedBroj INTEGER, Knjizeno SMALLINT, "
                                           "Protokol INTEGER)")));
        druga = std::make_unique<ado::Connection>();
        QVERIFY2(druga->open(db->spec()), qPrintable(druga->lastErrorText()));
    }
    void cleanup()
    {
        druga.reset();
        db.reset();
    }

    // What the posting read, what another workstation did before the
    // posting's transaction, and the answer under the lock.
    void headAsSeen_data()
    {
        QTest::addColumn<int>("knjizeno");
        QTest::addColumn<int>("protokol");
        QTest::addColumn<QString>("uMedjuvremenu");
        QTest::addColumn<QString>("razlog");
        const QString obrisan = QStringLiteral("Dokument R-0001 nije proknjižen: u međuvremenu je obrisan.");
        const QString proknjizen =
            QStringLiteral("Dokument R-0001 nije proknjižen: u međuvremenu ga je proknjižila druga radna stanica.");
        QTest::newRow("unposted, untouched") << 0 << 0 << QString() << QString();
        QTest::newRow("deleted meanwhile") << 0 << 0 << "DELETE FROM Glava" << obrisan;
        QTest::newRow("posted meanwhile") << 0 << 0 << "UPDATE Glava SET Knjizeno = 1, Protokol = 7" << proknjizen;
        QTest::newRow("a re-post under its own key") << 1 << 7 << QString() << QString();
        QTest::newRow("posted again under another key") << 1 << 7 << "UPDATE Glava SET Protokol = 8" << proknjizen;
        QTest::newRow("un-posted meanwhile") << 1 << 7 << "UPDATE Glava SET Knjizeno = 0" << proknjizen;
        QTest::newRow("an empty flag is an unposted one") << 0 << 0 << "UPDATE Glava SET Knjizeno = NULL" << QString();
    }
    void headAsSeen()
    {
        QFETCH(int, knjizeno);
        QFETCH(int, protokol);
        QFETCH(QString, uMedjuvremenu);
        QFETCH(QString, razlog);
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (1, ?, ?)"),
                            {knjizeno, protokol}));
        if (!uMedjuvremenu.isEmpty())
            QVERIFY(druga->execute(uMedjuvremenu));
        ado::Transaction t(c());
        const db::ZakljucanoKnjizenje z(c(), vidjeno(knjizeno, protokol));
        QCOMPARE(z.razlog(), razlog);
        QCOMPARE(z.dozvoljeno(), razlog.isEmpty());
        QVERIFY(c().errors().isEmpty());
    }

    // Until the posting's transaction ends no other workstation changes
    // the head: a delete that comes meanwhile waits, then sees it posted.
    void headHeldUntilTheEnd()
    {
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (1, 0, 0)")));
        druga->setCommandTimeout(1);
        {
            ado::Transaction t(c());
            const db::ZakljucanoKnjizenje z(c(), vidjeno(0, 0));
            QVERIFY(z.dozvoljeno());
            if (c().dialect() == ado::Dialect::Postgres)
                QVERIFY(!druga->execute(QStringLiteral("SELECT Broj FROM Glava WHERE Broj = 1 FOR UPDATE NOWAIT")));
            else
                QVERIFY(druga->beginTrans() == ado::BeginResult::Failed);
            druga->clearErrors();
            QVERIFY(c().execute(QStringLiteral("UPDATE Glava SET Knjizeno = 1, Protokol = 5 WHERE Broj = 1")));
            QVERIFY(t.commit());
        }
        QCOMPARE(druga->scalar(QStringLiteral("SELECT Knjizeno FROM Glava WHERE Broj = 1")).toInt(), 1);
    }

    // The mark must change exactly the rows the posting expects, or the
    // whole transaction goes.
    void markChangesTheRowsExpected_data()
    {
        QTest::addColumn<int>("stavki");
        QTest::addColumn<int>("ocekivano");
        QTest::newRow("every line") << 3 << 3;
        QTest::newRow("a line gone") << 2 << 3;
        QTest::newRow("a line more") << 4 << 3;
        QTest::newRow("the head gone") << 0 << 1;
    }
    void markChangesTheRowsExpected()
    {
        QFETCH(int, stavki);
        QFETCH(int, ocekivano);
        for (int rb = 1; rb <= stavki; ++rb)
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Stavke (Broj, RedBroj, Knjizeno) VALUES (1, ?, 0)"), {rb}));
        QString razlog;
        {
            ado::Transaction t(c());
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (2, 0, 0)")));
            const bool ok = db::oznaciProknjizeno(c(), QStringLiteral("UPDATE Stavke SET Knjizeno = 1, Protokol = 5 "
                                                                      "WHERE Broj = ?"),
                                                  {1}, ocekivano, QStringLiteral("R-0001"), &razlog);
            QCOMPARE(ok, stavki == ocekivano);
            QCOMPARE(t.commit(), stavki == ocekivano);
        }
        if (stavki == ocekivano) {
            QVERIFY(razlog.isEmpty());
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 1);
            return;
        }
        QCOMPARE(razlog, QStringLiteral("Dokument R-0001 nije proknjižen: oznaka proknjiženog je promenila %1 redova "
                                        "umesto %2, pa je knjiženje poništeno.")
                             .arg(stavki)
                             .arg(ocekivano));
        // Nothing of the transaction stays.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE Knjizeno = 1")).toInt(), 0);
    }

    // Postings share the lock; the opening of a year takes it alone, and
    // waits for the postings under way as they wait for it.
    void postingsAndTheOpeningKeepApart()
    {
        {
            BravaKnjizenja prva(c(), BravaKnjizenja::Vrsta::Knjizenje, 1);
            BravaKnjizenja druga2(*druga, BravaKnjizenja::Vrsta::Knjizenje, 1);
            QVERIFY2(prva.isActive() && druga2.isActive(), qPrintable(prva.razlog() + druga2.razlog()));
            ado::Connection treca;
            QVERIFY(treca.open(db->spec()));
            BravaKnjizenja godina(treca, BravaKnjizenja::Vrsta::NovaGodina, 1);
            QVERIFY(!godina.isActive());
            QCOMPARE(godina.razlog(), QStringLiteral("Nova godina nije otvorena jer se knjiženja na drugim radnim "
                                                     "stanicama nisu završila. Ponovite otvaranje."));
        }
        BravaKnjizenja godina(c(), BravaKnjizenja::Vrsta::NovaGodina, 1);
        QVERIFY2(godina.isActive(), qPrintable(godina.razlog()));
        {
            BravaKnjizenja k(*druga, BravaKnjizenja::Vrsta::Knjizenje, 1);
            QVERIFY(!k.isActive());
            QCOMPARE(k.razlog(), QStringLiteral("Knjiženje nije moguće dok se otvara nova godina. Ponovite knjiženje "
                                                "kada otvaranje završi."));
        }
        godina.pusti();
        BravaKnjizenja k(*druga, BravaKnjizenja::Vrsta::Knjizenje, 1);
        QVERIFY2(k.isActive(), qPrintable(k.razlog()));
        // A posting inside an open transaction holds it to that transaction's end.
        ado::Transaction t(c());
        BravaKnjizenja uTransakciji(c(), BravaKnjizenja::Vrsta::Knjizenje, 1);
        QVERIFY(uTransakciji.isActive());
        QVERIFY(t.commit());
    }

    // The server ends the session that holds a posting's lock between its
    // goods step and its ledger step: the connection comes back, the lock
    // does not, and the ledger step is refused aloud instead of being
    // written while a new year may be copied.  Once the posting lets go,
    // the next one works.
    void lockLostWithTheSessionRefusesTheWork()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3) {
            // Books in a file are locked by this workstation's lock file, not
            // by a server session: nothing can take the lock away, and the
            // work under it is never refused for a loss.
            BravaKnjizenja brava(c(), BravaKnjizenja::Vrsta::Knjizenje, 1);
            QVERIFY2(brava.isActive(), qPrintable(brava.razlog()));
            for (ado::Connection* k : {&c(), druga.get()}) {
                ado::Transaction t(*k);
                QVERIFY(t.isActive());
                QVERIFY(k->execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (?, 1, 1)"),
                                   {k == &c() ? 1 : 2}));
                QVERIFY2(t.commit(), qPrintable(k->lastErrorText()));
            }
            QVERIFY(brava.izgubljena().isEmpty());
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 2);
            return;
        }
        const QString izgubljena = QStringLiteral(
            "Veza sa serverom baze podataka je prekinuta i zaključavanje knjiženja je izgubljeno: knjiženje nije "
            "završeno. Ponovite knjiženje.");
        const auto upis = [this](int broj) {
            ado::Transaction t(c());
            return t.isActive()
                   && c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (?, 1, 1)"), {broj})
                   && t.commit();
        };
        BravaKnjizenja brava(c(), BravaKnjizenja::Vrsta::Knjizenje, 1);
        QVERIFY2(brava.isActive(), qPrintable(brava.razlog()));
        QVERIFY(upis(1));
        QVERIFY(brava.izgubljena().isEmpty());

        const int pid = c().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        QVERIFY(druga->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
        for (int i = 0; i < 200 && druga->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                                 {pid}).toInt() > 0; ++i)
            QTest::qWait(10);

        QVERIFY(!upis(2));
        QCOMPARE(c().lastErrorKind(), ado::ErrorKind::LostConnection);
        QCOMPARE(c().lastErrorText(), izgubljena);
        QCOMPARE(brava.izgubljena(), izgubljena);
        // Another connection to the same books is refused as well, while
        // the posting that lost its lock is under way.
        {
            ado::Transaction t(*druga);
            QVERIFY(druga->execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (3, 1, 1)")));
            QVERIFY(!t.commit());
            QCOMPARE(druga->lastErrorText(), izgubljena);
        }
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 1);
        // The server holds no lock of this posting: the opening of a year is not kept out by it.
        {
            BravaKnjizenja godina(*druga, BravaKnjizenja::Vrsta::NovaGodina, 1);
            QVERIFY2(godina.isActive(), qPrintable(godina.razlog()));
        }
        brava.pusti();
        QVERIFY2(upis(2), qPrintable(c().lastErrorText()));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 2);
    }
};

VRK_TEST_MAIN(TstZakljucanoKnjizenje)
#include "tst_zakljucanoknjizenje.moc"
