// The stock posting holds the head it posts: a document another
// workstation deleted or posted after this posting first read it is
// refused by name and nothing of it is written; a deliberate re-post under
// the head's own key goes on.  On both databases; on the server the other
// workstation works through its own connection while the posting's
// transaction is open.
#include "testsupport/TestMain.h"
#include "PostingFixture.h"

#include "db/ZakljucanoKnjizenje.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"

#include <QtTest/QTest>

using namespace vrk;
using S = test::PostingFixture::Stavka;

class TstKnjizenjeZaglavlja : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    std::unique_ptr<ado::Connection> druga;  // another workstation (server only)

    // Where another workstation's change lands: its own connection on the
    // server; on SQLite the posting's transaction holds the database, so
    // the change is made on the posting's connection just before the lock.
    ado::Connection& drugaStanica() { return druga ? *druga : f->con(); }

    // What a posting of invoice 1 left anywhere.
    QStringList knjige()
    {
        return {f->iznos(QStringLiteral("SELECT COUNT(*) FROM Robno")), f->iznos(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")),
                f->iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje")),
                f->iznos(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")),
                f->iznos(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Knjizeno = 1"))};
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        if (dialect == 3) {
            druga = std::make_unique<ado::Connection>();
            QVERIFY(druga->open(f->database->spec()));
        }
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 0, 21}, S{2, 3, 4.00, 2.00, 0, 0, 21}}));
    }
    void cleanup()
    {
        db::ZakljucanoKnjizenje::setPauza({});
        druga.reset();
        f.reset();
    }

    void refusedByName_data()
    {
        QTest::addColumn<QStringList>("uMedjuvremenu");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("deleted meanwhile")
            << QStringList{QStringLiteral("DELETE FROM Racun WHERE Broj = 1"), QStringLiteral("DELETE FROM Racun0 WHERE Broj = 1")}
            << QStringLiteral("Dokument R-1 nije proknjižen: u međuvremenu je obrisan.");
        QTest::newRow("posted meanwhile")
            << QStringList{QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 1")}
            << QStringLiteral("Dokument R-1 nije proknjižen: u međuvremenu ga je proknjižila druga radna stanica.");
    }
    void refusedByName()
    {
        QFETCH(QStringList, uMedjuvremenu);
        QFETCH(QString, poruka);
        const QStringList pre = knjige();
        bool bilo = false;
        db::ZakljucanoKnjizenje::setPauza([&] {
            bilo = true;
            for (const QString& sql : uMedjuvremenu)
                QVERIFY2(drugaStanica().execute(sql), qPrintable(drugaStanica().lastErrorText()));
        });
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        QCOMPARE(r.Knjizi(1, 225, QStringLiteral("Racun")), 0);
        db::ZakljucanoKnjizenje::setPauza({});
        QVERIFY(bilo);
        QVERIFY2(f->messages.texts().contains(poruka), qPrintable(f->messages.texts().join(u'|')));
        // Refused, not failed: no error report of a database fault.
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(knjige(), pre);
        QVERIFY(!f->con().inTransaction());
    }

    // The same document posted again, on purpose, keeps its key and its one
    // ledger document; the hold sees the head as the posting read it.
    void repostUnderItsOwnKeyGoesOn()
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        const qint32 p = r.Knjizi(1, 225, QStringLiteral("Racun"));
        QVERIFY(p > 0);
        const QStringList posle = knjige();
        bool bilo = false;
        db::ZakljucanoKnjizenje::setPauza([&] { bilo = true; });
        QCOMPARE(r.Knjizi(1, 225, QStringLiteral("Racun")), p);
        QVERIFY(bilo);
        QCOMPARE(knjige(), posle);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1 AND Knjizeno = 1 AND Protokol = ?"), {p}), 2);
    }

    // The answer of the posting's committed COMMIT is lost, and no session
    // gets through for 3 s: the posting is "not known", never "not
    // posted"; posted again 4 s later it is told it was posted, keeps its
    // key, and the books hold it once.
    void lostCommitAnswerWithTheServerAway()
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
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        goods::clsRobno r;
        r.setKonekcija(&con);
        proxy.cutAt(QByteArrayLiteral("COMMIT"), test::CuttingProxy::Cut::AfterAnswer, 3000);
        QCOMPARE(r.Knjizi(1, 225, QStringLiteral("Racun")), 0);
        QVERIFY(proxy.cutDone());
        QVERIFY2(!f->messages.texts().join(u'|').contains(QStringLiteral("nije proknjižen")),
                 qPrintable(f->messages.texts().join(u'|')));
        const QStringList jednom = knjige();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
        QTest::qWait(4000);
        f->messages.clear();
        const qint32 p = r.Knjizi(1, 225, QStringLiteral("Racun"));
        QVERIFY(p > 0);
        QCOMPARE(f->messages.texts(), QStringList{ado::Connection::alreadySavedText()});
        QCOMPARE(knjige(), jednom);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1 AND Knjizeno = 1 AND Protokol = ?"), {p}), 2);
    }
};

VRK_TEST_MAIN(TstKnjizenjeZaglavlja)
#include "tst_knjizenjezaglavlja.moc"
