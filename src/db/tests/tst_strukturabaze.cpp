// Schema upgrades of a working database, each on a database made from the
// template: what a member adds, that a second run changes nothing, and that
// tables a firm does not have are passed over.
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QtTest>

using namespace vrk;

class TstStrukturaBaze : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    ado::Connection& con() { return m_db->connection(); }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p); }
    int count(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toInt(); }
    // The rate a tariff has on a day, read the way the lookup reads it.
    double rateOn(const QString& tarifa, const QDate& day)
    {
        return value(QStringLiteral("SELECT Stopa FROM TarifeStope WHERE Tarifa = ? AND DatumOd <= ? "
                                    "AND (DatumDo IS NULL OR DatumDo >= ?) ORDER BY DatumOd DESC"),
                     {tarifa, QDateTime(day, QTime()), QDateTime(day, QTime())})
            .toDouble();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QString why;
        QVERIFY2(db::createWorkingDatabase(con(), &why), qPrintable(why));
    }
    void cleanup() { m_db.reset(); }

    void periodRowOfTheYear()
    {
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Period")));
        QVERIFY2(s.PeriodDatuma(), qPrintable(s.greska()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 1);
        QCOMPARE(value(QStringLiteral("SELECT RokZaPorez FROM Period WHERE Godina = 2025")).toInt(), 15);
        QCOMPARE(value(QStringLiteral("SELECT DatumDo FROM Period")).toDateTime().date(), QDate(2025, 12, 31));
        QCOMPARE(value(QStringLiteral("SELECT PdvDatumDo FROM Period")).toDateTime().date(), QDate(2025, 1, 1));
        QVERIFY(s.PeriodDatuma());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 1);
    }

    void periodOlderLayoutKeepsItsRows()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Period")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Period (Godina INTEGER PRIMARY KEY, DatumOd TIMESTAMP NOT NULL, "
                                             "DatumDo TIMESTAMP NOT NULL, RokZaPorez INTEGER)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Period VALUES (2024, ?, ?, 20)"),
                              {QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2024, 12, 31), QTime())}));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.PeriodDatuma(), qPrintable(s.greska()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Period")), 2);
        QCOMPARE(value(QStringLiteral("SELECT RokZaPorez FROM Period WHERE Godina = 2024")).toInt(), 20);
        QCOMPARE(value(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = 2024")).toDateTime().date(),
                 QDate(2024, 1, 1));
        QCOMPARE(value(QStringLiteral("SELECT PocetakGodine FROM Period WHERE Godina = 2025")).toDateTime().date(),
                 QDate(2025, 1, 1));
    }

    void generalRateByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("p1");
        QTest::newRow("2017") << "2017" << 19;
        QTest::newRow("2018") << "2018" << 21;
    }
    void generalRateByYear()
    {
        QFETCH(QString, godina);
        QFETCH(int, p1);
        db::StrukturaBaze s(con(), godina);
        QVERIFY2(s.ProveriTarifeP1iP2(), qPrintable(s.greska()));
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'P1'")).toDouble(), double(p1));
        QCOMPARE(value(QStringLiteral("SELECT Republicki FROM Tarife WHERE Tarifa = 'P1'")).toDouble(), double(p1));
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'P2'")).toDouble(), 7.0);
        QCOMPARE(value(QStringLiteral("SELECT NazivTarife FROM Tarife WHERE Tarifa = 'P1'")).toString(),
                 QStringLiteral("Opšta stopa PDV"));
        QVERIFY(s.ProveriTarifeP1iP2());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Tarife")), 2);
    }

    void ratesHistoryOfANewTable_data()
    {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("rate");
        QTest::newRow("P1 last day of 17") << "P1" << QDate(2013, 6, 30) << 17.0;
        QTest::newRow("P1 first day of 19") << "P1" << QDate(2013, 7, 1) << 19.0;
        QTest::newRow("P1 last day of 19") << "P1" << QDate(2017, 12, 31) << 19.0;
        QTest::newRow("P1 2018") << "P1" << QDate(2018, 1, 1) << 21.0;
        QTest::newRow("P1 2050") << "P1" << QDate(2050, 1, 1) << 21.0;
        QTest::newRow("P2 2010") << "P2" << QDate(2010, 5, 5) << 7.0;
        QTest::newRow("P2 2030") << "P2" << QDate(2030, 5, 5) << 7.0;
        QTest::newRow("before VAT") << "P1" << QDate(2003, 3, 31) << 0.0;
    }
    void ratesHistoryOfANewTable()
    {
        QFETCH(QString, tarifa);
        QFETCH(QDate, day);
        QFETCH(double, rate);
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QStringList status;
        s.OnStatus = [&](const QString& line) { status << line; };
        QVERIFY(s.ProveriTarifeP1iP2());
        bool made = false;
        QVERIFY2(s.KreirajTabeluTarifeStope(&made), qPrintable(s.greska()));
        QVERIFY(made);
        QCOMPARE(status, QStringList{QStringLiteral("Završeno kreiranje tabele TarifeStope")});
        QCOMPARE(rateOn(tarifa, day), rate);
        // A second run completes nothing twice.
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope"));
        QVERIFY(s.KreirajTabeluTarifeStope(&made));
        QVERIFY(!made);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope")), rows);
    }

    void olderTableMovesTo21()
    {
        // A table made before 2018: open 19 % rows from July 2013.
        db::StrukturaBaze old(con(), QStringLiteral("2016"));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('P1', 19, 19)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki) VALUES ('T9', 19, 19)")));
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            QVERIFY(con().execute(sql));
        for (const char* t : {"P1", "T9"})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DrzavaId) VALUES (?, 19, ?, 382)"),
                                  {QLatin1String(t), QDateTime(QDate(2013, 7, 1), QTime())}));
        db::StrukturaBaze s(con(), QStringLiteral("2019"));
        QVERIFY2(s.KreirajTabeluTarifeStope(), qPrintable(s.greska()));
        QCOMPARE(rateOn(QStringLiteral("T9"), QDate(2017, 12, 31)), 19.0);
        QCOMPARE(rateOn(QStringLiteral("T9"), QDate(2019, 3, 1)), 21.0);
        QCOMPARE(rateOn(QStringLiteral("P1"), QDate(2019, 3, 1)), 21.0);
        QCOMPARE(value(QStringLiteral("SELECT ZbirnaStopa FROM Tarife WHERE Tarifa = 'T9'")).toDouble(), 21.0);
    }

    void p5From2025()
    {
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura (Record INTEGER, Osnovica NUMERIC(19,4))")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura VALUES (1, 10)")));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY(s.ProveriTarifeP1iP2());
        QVERIFY(s.KreirajTabeluTarifeStope());
        for (int run = 0; run < 2; ++run) {
            QVERIFY2(s.ProveriTarifeP5(), qPrintable(s.greska()));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P5' AND ZbirnaStopa = 15")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TarifeStope WHERE Tarifa = 'P5'")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto IN "
                                          "('2715', '4715', '13445', '134451', '134452')")), 5);
        }
        QCOMPARE(rateOn(QStringLiteral("P5"), QDate(2024, 12, 31)), 0.0);
        QCOMPARE(rateOn(QStringLiteral("P5"), QDate(2025, 1, 1)), 15.0);
        QCOMPARE(value(QStringLiteral("SELECT PdvSS FROM ura")).toDouble(), 0.0);
        QVERIFY(!value(QStringLiteral("SELECT PdvSS FROM ura")).isNull());
    }

    void shortNamesByDialect()
    {
        QFETCH_GLOBAL(int, dialect);
        for (const auto& [code, name] : {std::pair{105, "Kalk MP"}, {125, "Kalk VP"}, {206, "Povratnica"}, {110, "Prenos"}})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (?, ?)"),
                                  {code, QLatin1String(name)}));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.VrstePromenaSkr(), qPrintable(s.greska()));
        auto shortName = [&](int code) {
            return value(QStringLiteral("SELECT OpisSkracen FROM VrstePromena WHERE Promena = ?"), {code}).toString();
        };
        QCOMPARE(shortName(105), QStringLiteral("KMP"));
        QCOMPARE(shortName(125), QStringLiteral("KVP"));
        QCOMPARE(shortName(110), QStringLiteral("Prenos"));
        QCOMPARE(shortName(206), dialect == 3 ? QStringLiteral("PB") : QStringLiteral("Povratnica"));
        // Types added later get no short name from a second run.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (225, 'Racun')")));
        QVERIFY(s.VrstePromenaSkr());
        QVERIFY(value(QStringLiteral("SELECT OpisSkracen FROM VrstePromena WHERE Promena = 225")).isNull());
    }

    void fiscalColumnsWhereTheTablesAre()
    {
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.ProveriKalkIkof(), qPrintable(s.greska()));
        for (const char* t : {"Kalk0", "KalkMP0"})
            for (const char* c : {"Ikof", "Kreirao", "Ws"})
                QVERIFY2(MojModul::PostojiPolje(db::catalogColumns(con(), QLatin1String(t)), QLatin1String(c)), t);
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Ura"), &con()));
        QVERIFY(s.ProveriKalkIkof());
    }

    void locationAccounts()
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Realizac, RealizacF) VALUES ('01', '6110', '6119')")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat) VALUES ('02')")));
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        QVERIFY2(s.ObjekatRealicacijaNS(), qPrintable(s.greska()));
        QCOMPARE(value(QStringLiteral("SELECT RealizacijaNs FROM Objekat WHERE Objekat = '01'")).toString(), QStringLiteral("61107"));
        QCOMPARE(value(QStringLiteral("SELECT RabatEx0 FROM Objekat WHERE Objekat = '01'")).toString(), QStringLiteral("61100"));
        QCOMPARE(value(QStringLiteral("SELECT Rabat FROM Objekat WHERE Objekat = '01'")).toString(), QStringLiteral("6119"));
        QVERIFY(value(QStringLiteral("SELECT Rabat FROM Objekat WHERE Objekat = '02'")).isNull());
        db::StrukturaBaze old(con(), QStringLiteral("2012"));
        QVERIFY(old.ObjekatRealicacijaNS());
    }
};

QTEST_GUILESS_MAIN(TstStrukturaBaze)
#include "tst_strukturabaze.moc"
