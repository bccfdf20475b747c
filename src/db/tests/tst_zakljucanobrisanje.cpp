// The locked re-check of a document's delete: the head is read again in the
// delete's own transaction, after whatever another workstation did since
// the form's check, and the delete goes on only while the head is as that
// check saw it; meanwhile the head's row is locked against other writers.
#include "testsupport/TestMain.h"
#include "db/ZakljucanoBrisanje.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

class TstZakljucanoBrisanje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ado::Connection> druga;  // another workstation

    ado::Connection& c() { return db->connection(); }

    static db::VidjenaGlava vidjena(bool knjizen, int protokol)
    {
        db::VidjenaGlava g;
        g.tabela = QStringLiteral("Glava");
        g.vrednost = 1;
        g.knjizen = knjizen;
        g.protokol = protokol;
        g.kolonaFiskal = QStringLiteral("Jikr");
        g.uslovFiskalizovan = QStringLiteral("COALESCE(TRIM(Jikr), '') <> ''");
        return g;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_DB(db);
        QVERIFY(c().execute(QStringLiteral("CREATE TABLE Glava (Broj INTEGER PRIMARY KEY, Knjizeno SMALLINT, "
                                           "Protokol INTEGER, Jikr VARCHAR(40))")));
        druga = std::make_unique<ado::Connection>();
        QVERIFY2(druga->open(db->spec()), qPrintable(druga->lastErrorText()));
    }
    void cleanup()
    {
        db::ZakljucanoBrisanje::setPauza({});
        druga.reset();
        db.reset();
    }

    // The head as the form saw it, what the other workstation did between
    // the check and the delete, and the answer of the re-check.
    void recheck_data()
    {
        QTest::addColumn<int>("pocetnoKnjizeno");
        QTest::addColumn<int>("pocetniProtokol");
        QTest::addColumn<QString>("uMedjuvremenu");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("unposted, untouched") << 0 << 0 << QString() << QString();
        QTest::newRow("posted meanwhile") << 0 << 0 << "UPDATE Glava SET Knjizeno = 1, Protokol = 9"
                                          << "Dokument nije moguće brisati jer je u međuvremenu proknjižen.";
        QTest::newRow("fiscalised meanwhile") << 0 << 0 << "UPDATE Glava SET Jikr = 'A1B2'"
                                              << "Dokument nije moguće brisati jer je već FISKALIZOVAN.";
        QTest::newRow("blank code is no registration") << 0 << 0 << "UPDATE Glava SET Jikr = '   '" << QString();
        QTest::newRow("deleted meanwhile") << 0 << 0 << "DELETE FROM Glava" << "Dokument je u međuvremenu obrisan.";
        QTest::newRow("forced, still posted under its key") << 1 << 9 << QString() << QString();
        QTest::newRow("forced, un-posted meanwhile")
            << 1 << 9 << "UPDATE Glava SET Knjizeno = 0, Protokol = 0"
            << "Dokument nije obrisan jer mu je knjiženje u međuvremenu promijenjeno.";
        QTest::newRow("forced, posted again under another key")
            << 1 << 9 << "UPDATE Glava SET Protokol = 10"
            << "Dokument nije obrisan jer mu je knjiženje u međuvremenu promijenjeno.";
    }
    void recheck()
    {
        QFETCH(int, pocetnoKnjizeno);
        QFETCH(int, pocetniProtokol);
        QFETCH(QString, uMedjuvremenu);
        QFETCH(QString, razlog);
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (1, ?, ?)"),
                            {pocetnoKnjizeno, pocetniProtokol}));
        bool pauza = false;
        db::ZakljucanoBrisanje::setPauza([&] {
            pauza = true;
            // Committed by the other connection before the delete locks.
            if (!uMedjuvremenu.isEmpty())
                QVERIFY2(druga->execute(uMedjuvremenu), qPrintable(druga->lastErrorText()));
        });
        {
            db::ZakljucanoBrisanje b(c(), vidjena(pocetnoKnjizeno != 0, pocetniProtokol));
            QVERIFY(pauza);
            QCOMPARE(b.razlog(), razlog);
            QCOMPARE(b.dozvoljeno(), razlog.isEmpty());
            if (b.dozvoljeno()) {
                QVERIFY(c().inTransaction());
                QVERIFY(c().execute(QStringLiteral("DELETE FROM Glava WHERE Broj = 1")));
                QVERIFY(b.commit());
            } else {
                // Refused: the transaction is over before the caller tells why.
                QVERIFY(!c().inTransaction());
                QVERIFY(!b.commit());
            }
        }
        const int ostalo = c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt();
        QCOMPARE(ostalo, razlog.isEmpty() || uMedjuvremenu.startsWith(QLatin1String("DELETE")) ? 0 : 1);
    }

    // While the delete's transaction is open the head is locked: the other
    // workstation cannot post it until the delete has committed.
    void headIsLockedUntilTheEnd()
    {
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Glava (Broj, Knjizeno, Protokol) VALUES (1, 0, 0)")));
        druga->setCommandTimeout(1);
        {
            db::ZakljucanoBrisanje b(c(), vidjena(false, 0));
            QVERIFY(b.dozvoljeno());
            if (c().dialect() == ado::Dialect::Postgres)
                QVERIFY(!druga->execute(QStringLiteral("SELECT Broj FROM Glava WHERE Broj = 1 FOR UPDATE NOWAIT")));
            else
                QVERIFY(druga->beginTrans() == ado::BeginResult::Failed);
            druga->clearErrors();
            QVERIFY(c().execute(QStringLiteral("DELETE FROM Glava WHERE Broj = 1")));
            QVERIFY(b.commit());
        }
        QVERIFY2(druga->execute(QStringLiteral("UPDATE Glava SET Knjizeno = 1 WHERE Broj = 1")),
                 qPrintable(druga->lastErrorText()));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Glava")).toInt(), 0);
    }
};

VRK_TEST_MAIN(TstZakljucanoBrisanje)
#include "tst_zakljucanobrisanje.moc"
