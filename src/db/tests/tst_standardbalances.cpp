// The standard balance sheet and income statement a new firm-year is given,
// and the version row's mark of the new chart: the standard books write both
// into a new year's database in either chart, once.
#include "testsupport/TestMain.h"
#include "db/template/BalanceTables.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;


class TstStandardBalances : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    // A new year's database in either chart gets both reports with their
    // positions and layout, once; the new chart marks the version row,
    // written as the first opening would write it or kept with its stamp.
    void writtenIntoANewYear_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::addColumn<QString>("zig");
        QTest::addColumn<QStringList>("verzija");
        QTest::newRow("new chart, unstamped") << true << QString() << QStringList{QStringLiteral("1|0.0.0|1")};
        QTest::newRow("new chart, stamped") << true << QStringLiteral("2.1.0") << QStringList{QStringLiteral("1|2.1.0|1")};
        QTest::newRow("old chart, unstamped") << false << QString() << QStringList();
        QTest::newRow("old chart, stamped") << false << QStringLiteral("2.1.0") << QStringList{QStringLiteral("1|2.1.0|0")};
    }
    void writtenIntoANewYear()
    {
        QFETCH(bool, novi);
        QFETCH(QString, zig);
        QFETCH(QStringList, verzija);
        auto& con = m_db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(con, &why), qPrintable(why));
        if (!zig.isEmpty())
            QVERIFY(con.execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, ?, 0)"), {zig}));
        const auto redovi = [&](const QString& sql) {
            QStringList out;
            QSqlQuery q;
            if (!con.select(q, sql))
                return QStringList{con.lastErrorText()};
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
                out << r.join(u'|');
            }
            return out;
        };
        for (int i = 0; i < 2; ++i)
            QVERIFY2(db::upisiStandardnoKnjigovodstvo(con, novi, &why), qPrintable(why));
        QCOMPARE(redovi(QStringLiteral("SELECT Id, VerzijaPrograma, NoviKP FROM Verzija")), verzija);
        QCOMPARE(redovi(QStringLiteral("SELECT Bilans, Opis FROM Bilansi ORDER BY Bilans")),
                 (QStringList{QStringLiteral("BS|Bilans stanja"), QStringLiteral("BU|Bilans uspjeha")}));
        QStringList ocekivano, raspored;
        for (const auto& p : db::templates::standardnePozicijeBilansa(novi)) {
            ocekivano << QStringList{p.aop, p.bilans, p.formula, p.algoritam, QString::number(p.zn)}.join(u'|');
            if (!db::templates::jePomocnaPozicija(p))
                raspored << QStringList{p.aop, p.bilans, p.oznaka, QString::number(p.kolona), p.grupa, p.podgrupa}
                                .join(u'|');
        }
        ocekivano.sort();
        raspored.sort();
        QCOMPARE(redovi(QStringLiteral("SELECT AOP, Bilans, Formula, Algoritam, ZN FROM AOP ORDER BY AOP")), ocekivano);
        QCOMPARE(redovi(QStringLiteral("SELECT AOP, Bilans, OznReda, Kolona, Grupa, Podgrupa FROM AOPBilans ORDER BY AOP")),
                 raspored);
        QCOMPARE(redovi(QStringLiteral("SELECT DISTINCT PS, Nula, Znak FROM AOP")), QStringList{QStringLiteral("0|0|+")});
    }
};

VRK_TEST_MAIN(TstStandardBalances)
#include "tst_standardbalances.moc"
