// The template of a new working database: every declared table made on
// both databases in one transaction, a second run leaving them as they are.
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QtTest>

using namespace vrk;

class TstWorkingTemplate : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void declarationsAreSound()
    {
        QStringList names;
        for (const db::TableDef& t : db::workingTemplateTables()) {
            QString why;
            QVERIFY2(t.isValid(&why), qPrintable(t.name() + u' ' + why));
            QVERIFY2(!names.contains(t.name(), Qt::CaseInsensitive), qPrintable(t.name()));
            names << t.name();
        }
        for (const char* required : {"Objekat", "VrstePromena", "Tarife", "Partneri", "Artikli", "Robno",
                                     "RobnoStavke", "Stanje", "KontniPlan", "Nalog", "NalogBr", "Promet",
                                     "PrometBr", "tPromet", "tPrometBr", "Brojac", "Autoinc", "Autoincrement",
                                     "Period", "Verzija"})
            QVERIFY2(names.contains(QLatin1String(required)), required);
    }

    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    void createsEveryTableOnce()
    {
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        for (const db::TableDef& t : db::workingTemplateTables()) {
            QVERIFY2(MojModul::PostojiTabela(t.name(), &con), qPrintable(t.name()));
            const QStringList columns = db::catalogColumns(con, t.name());
            QCOMPARE(columns.size(), t.columns().size());
        }
        // The basic price list comes with its table.
        QCOMPARE(con.scalar(QStringLiteral("SELECT Opis FROM Cenovnici WHERE CenovnikID = 'VP' AND Osnovni = 1 "
                                           "AND SaPdv = 0")).toString(),
                 QStringLiteral("Osnovni Cijenovnik VP"));
        // Rows survive a second run, which finds every table in place and adds no row.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('000', 'Centrala')")));
        QVERIFY(con.execute(QStringLiteral("DELETE FROM Cenovnici")));
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat")).toInt(), 1);
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnici")).toInt(), 0);
        // Keys the programs rely on.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (1)")));
        QVERIFY(!con.execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (1)")));
        QCOMPARE(con.lastErrorKind(), ado::ErrorKind::DuplicateKey);
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda) VALUES (7)")));
        QVERIFY(con.scalar(QStringLiteral("SELECT NormativID FROM Normativ")).toInt() > 0);
    }

    void failureCreatesNothing()
    {
        auto& con = m_db->connection();
        // A view standing where a later table belongs makes that table's
        // index fail; the earlier tables must not stay behind.
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE Stanje (x INTEGER)")));
        QVERIFY(con.execute(QStringLiteral("CREATE INDEX Stanje_Objekat_Sifra ON Stanje (x)")));
        QVERIFY(con.execute(QStringLiteral("DROP TABLE Stanje")));
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE Zauzeto (x INTEGER)")));
        QVERIFY(con.execute(QStringLiteral("CREATE INDEX RobnoStavke_Objekat_Sifra ON Zauzeto (x)")));
        QString why;
        QVERIFY(!db::createWorkingDatabase(con, &why));
        QVERIFY(why.startsWith(QStringLiteral("RobnoStavke")));
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Objekat"), &con));
        QVERIFY(!con.inTransaction());
    }
};

QTEST_GUILESS_MAIN(TstWorkingTemplate)
#include "tst_workingtemplate.moc"
