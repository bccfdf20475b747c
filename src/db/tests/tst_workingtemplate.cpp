// The template of a new working database: every declared table made on
// both databases in one transaction, a second run leaving them as they are.
#include "testsupport/TestMain.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/DbInfo.h"
#include "db/TemplateUpgrade.h"
#include "db/VerzijaPrograma.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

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

    // The standard books of a new year, in either chart: each row once,
    // a row the firm changed kept as it is, and the location written only
    // into books that have none.
    void standardBooksInEitherChart()
    {
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        for (const bool novi : {false, true}) {
            QVERIFY2(db::upisiStandardnoKnjigovodstvo(con, novi, &why), qPrintable(why));
            for (const auto& k : db::templates::standardniKontniPlan(novi))
                QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"),
                                    {QString::fromLatin1(k.konto)})
                             .toInt(),
                         1);
        }
        const int promena = con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena")).toInt();
        QCOMPARE(promena, int(db::templates::standardneVrstePromena().size()));
        // Customers and suppliers carry partner analytics in both charts.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto IN ('2020', '2210', '4330', "
                                           "'5111') AND Analitika = 1")).toInt(),
                 4);
        QVERIFY(con.execute(QStringLiteral("UPDATE VrstePromena SET OpisPromene = 'Moja faktura' WHERE Promena = 225")));
        QVERIFY(con.execute(QStringLiteral("UPDATE Objekat SET Objekat = '02' WHERE Objekat = '01'")));
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(con, false, &why), qPrintable(why));
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena")).toInt(), promena);
        QCOMPARE(con.scalar(QStringLiteral("SELECT OpisPromene FROM VrstePromena WHERE Promena = 225")).toString(),
                 QStringLiteral("Moja faktura"));
        QCOMPARE(con.scalar(QStringLiteral("SELECT Objekat FROM Objekat")).toString(), QStringLiteral("02"));
        // Every type the journal kinds of the goods types name is a journal type.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena g WHERE g.Promena >= 100 AND "
                                           "NOT EXISTS (SELECT 1 FROM VrstePromena j WHERE j.Promena < 100 AND "
                                           "j.Promena = g.VrstaNaloga)")).toInt(),
                 0);
    }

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

    // A firm-year made before the sales-rep tables gets them at its upgrade;
    // one it already has keeps its rows, and a second run finds all in place.
    void olderDatabaseGetsTheFieldSalesTables()
    {
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        for (const char* t : {"RutnaMapa", "PutniciArt", "PorudzbaKupca0", "PorudzbaKupca", "Rute"})
            QVERIFY2(con.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))), t);
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('01', 'Marko')")));

        for (int prolaz = 0; prolaz < 2; ++prolaz) {
            db::SchemaUpgrade up(con);
            up.add(db::fieldSalesTablesStep());
            QVERIFY2(up.run(), qPrintable(up.failure()));
            QCOMPARE(up.log().size(), 1);
            QCOMPARE(up.log().first().outcome, db::StepOutcome::Done);
        }
        for (const db::TableDef& t : db::templates::fieldSalesTables())
            QCOMPARE(db::catalogColumns(con, t.name()).size(), t.columns().size());
        QCOMPARE(con.scalar(QStringLiteral("SELECT Ime FROM Putnici WHERE Putnik = '01'")).toString(),
                 QStringLiteral("Marko"));
        // The keys the rep programmes and the route map rely on.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES ('01', 5, 1)")));
        QVERIFY(con.scalar(QStringLiteral("SELECT Id FROM PutniciArt")).toInt() > 0);
        const QString ruta = QStringLiteral("INSERT INTO RutnaMapa (Putnik, Ruta, Partner) VALUES ('01', 1, '0001')");
        QVERIFY(con.execute(ruta));
        QVERIFY(!con.execute(ruta));
        QCOMPARE(con.lastErrorKind(), ado::ErrorKind::DuplicateKey);
    }

    // A year made when the template kept the till's retail invoice out of
    // the VAT books gets the flag once: a row the firm changed keeps its
    // flags, and a database stamped by the revision that brought the step
    // is left as it is.
    void retailInvoiceIntoTheVatBooksOnce()
    {
        QVERIFY(db::revision(QString::fromLatin1(db::programVersion())) >= db::kRevizijaKnjigePdvRacunaMp);
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        for (int promena : {205, 206})
            QVERIFY(db::upisiVrstuPromene(con, *db::templates::standardnaPromena(promena)));
        QCOMPARE(con.scalar(QStringLiteral("SELECT KnjigaPDV FROM VrstePromena WHERE Promena = 205")).toInt(), 1);
        const auto stanje = [&] {
            return con.scalar(QStringLiteral("SELECT KnjigaPDV FROM VrstePromena WHERE Promena = 205")).toInt();
        };
        const auto nadogradi = [&] {
            db::SchemaUpgrade up(con);
            up.add(db::knjigaPdvRacunaMpStep());
            return up.run();
        };
        struct Slucaj
        {
            const char* ime;
            int kFinansijsko, interni;
            const char* zig;
            int posle;
        };
        const Slucaj slucajevi[] = {
            {"the old template's row", 1, 0, "1.0.0", 1},
            {"a blank stamp", 1, 0, "0.0.0", 1},
            {"kept out of the ledger by the firm", 0, 0, "1.0.0", 0},
            {"made internal by the firm", 1, 1, "1.0.0", 0},
            {"stamped by the revision that brought it", 1, 0, "1.0.1", 0},
            {"a database stamped since", 1, 0, db::programVersion(), 0},
        };
        for (const Slucaj& c : slucajevi) {
            QVERIFY(con.execute(QStringLiteral("DELETE FROM Verzija")));
            QVERIFY(con.execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, ?, 0)"),
                                {QLatin1String(c.zig)}));
            QVERIFY(con.execute(QStringLiteral("UPDATE VrstePromena SET KnjigaPDV = 0, KFinansijsko = ?, Interni = ? "
                                               "WHERE Promena = 205"),
                                {c.kFinansijsko, c.interni}));
            QVERIFY2(nadogradi(), c.ime);
            QVERIFY2(stanje() == c.posle, c.ime);
            // A second run changes nothing.
            QVERIFY2(nadogradi(), c.ime);
            QVERIFY2(stanje() == c.posle, c.ime);
        }
        // No other type is touched.
        QCOMPARE(con.scalar(QStringLiteral("SELECT KnjigaPDV FROM VrstePromena WHERE Promena = 206")).toInt(), 0);
    }

    // The delivery into another warehouse (137) of a new year posts under
    // the warehouses' transfer kind with no supplier; a year made with the
    // old template's row gets the same at its opening, a row the firm set
    // otherwise keeps what the firm set.
    void deliveryIntoAnotherWarehouseHasItsJournalKind()
    {
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        const db::templates::StandardnaPromena* r = db::templates::standardnaPromena(137);
        QVERIFY(r);
        QVERIFY(db::upisiVrstuPromene(con, *r));
        const auto red = [&] {
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT VrstaNaloga, Interni, KFinansijsko FROM VrstePromena WHERE "
                                              "Promena = 137"))
                || !q.next())
                return QString();
            return QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        };
        // The wholesale transfers' kind, as 127 and 130 post under.
        QCOMPARE(r->vrstaNaloga, db::templates::standardnaPromena(127)->vrstaNaloga);
        QCOMPARE(red(), QStringLiteral("26/1/1"));
        const auto nadogradi = [&] {
            db::SchemaUpgrade up(con);
            up.add(db::dostavnicaUDrugiMagacinStep());
            return up.run();
        };
        const struct
        {
            const char* ime;
            int vrstaNaloga, interni, kFinansijsko;
            const char* posle;
        } slucajevi[] = {
            {"the old template's row", 0, 0, 1, "26/1/1"},
            {"kept out of the ledger by the firm", 0, 0, 0, "0/0/0"},
            {"a kind the firm chose", 40, 0, 1, "40/0/1"},
            {"made internal by the firm", 0, 1, 1, "0/1/1"},
        };
        for (const auto& c : slucajevi) {
            QVERIFY(con.execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = ?, Interni = ?, KFinansijsko = ? "
                                               "WHERE Promena = 137"),
                                {c.vrstaNaloga, c.interni, c.kFinansijsko}));
            QVERIFY2(nadogradi(), c.ime);
            QVERIFY2(red() == QLatin1String(c.posle), qPrintable(QLatin1String(c.ime) + u' ' + red()));
            QVERIFY2(nadogradi(), c.ime);
            QVERIFY2(red() == QLatin1String(c.posle), c.ime);
        }
    }

    // A table that cannot be made takes the step's other new tables with it.
    void failedTableLeavesNoneOfTheStep()
    {
        auto& con = m_db->connection();
        db::TableDef prva(QStringLiteral("PrvaNova"));
        prva.integer(QStringLiteral("Id"));
        db::TableDef druga(QStringLiteral("DrugaNova"));
        druga.integer(QStringLiteral("Id")).index({QStringLiteral("Id")}, QStringLiteral("Zauzet_Id"));
        // An index of that name on another table stands in the way.
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE Zauzet (Id INTEGER)")));
        QVERIFY(con.execute(QStringLiteral("CREATE INDEX Zauzet_Id ON Zauzet (Id)")));
        db::SchemaUpgrade up(con);
        db::UpgradeStep korak = db::missingTablesStep(QStringLiteral("Probni"), {prva, druga});
        korak.report = [](const QString&) {};
        up.add(korak);
        QVERIFY(!up.run());
        QCOMPARE(up.failedStep(), QStringLiteral("Probni"));
        QVERIFY(up.failure().startsWith(QStringLiteral("DrugaNova")));
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("PrvaNova"), &con));
        QVERIFY(!con.inTransaction());
    }
};

VRK_TEST_GUILESS_MAIN(TstWorkingTemplate)
#include "tst_workingtemplate.moc"
