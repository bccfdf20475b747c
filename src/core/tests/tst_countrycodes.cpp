// The country list loaded from the shared data folder, all or nothing, on
// SQLite and PostgreSQL.
#include "core/util/CountryCodes.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "testsupport/TestDatabase.h"

#include "SettingsFixture.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

using vrk::test::SettingsFixture;

class TestCountryCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;
    std::unique_ptr<vrk::test::TestDatabase> db;

    QString csv() const { return QDir(f->shared).filePath(QStringLiteral("CountryCodes.csv")); }

    QStringList rows()
    {
        QSqlQuery q;
        db->connection().select(q, QStringLiteral("SELECT Code, CountryName FROM CountryCodes ORDER BY Id"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }

    void init()
    {
        f = std::make_unique<SettingsFixture>();
        QFETCH_GLOBAL(int, dialect);
        db = vrk::test::TestDatabase::create(dialect);
    }

    void cleanup()
    {
        db.reset();
        f.reset();
    }

    void loads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("header only") << QByteArray("Id,Code,CountryName\r\n") << QStringList();
        QTest::newRow("lines")
            << QByteArray("Id,Code,CountryName\r\n1,ME,Crna Gora\r\n,XX,bez prvog polja\r\n\r\n"
                          "2,CI,Cote d'Ivoire,visak\r\n3,RS,Srbija\r\n")
            << QStringList{"ME|Crna Gora", "CI|Cote d Ivoire", "RS|Srbija"};
        QTest::newRow("old code page, LF") << QByteArray("x\n1,HR,Hrvatska\n2,CZ,\x8Akoda zemlja\n")
                                           << QStringList{"HR|Hrvatska", "CZ|Škoda zemlja"};
    }

    void loads()
    {
        VRK_REQUIRE_DB(db);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        QVERIFY(db->connection().execute(QStringLiteral("INSERT INTO CountryCodes (Code, CountryName) VALUES ('ZZ', 'staro')")));
        SettingsFixture::writeBytes(csv(), file);
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        QCOMPARE(rows(), expected);
    }

    void withoutFileTheTableIsCreatedEmpty()
    {
        VRK_REQUIRE_DB(db);
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &db->connection()));
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("CountryCodes"), &db->connection()));
        QCOMPARE(rows(), QStringList());
        QVERIFY(!Module1::UveziSifreDrzava(nullptr));
    }

    void malformedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("two fields") << QByteArray("h\r\n1,ME,Crna Gora\r\n2,RS\r\n3,HR,Hrvatska\r\n");
        QTest::newRow("code too long") << QByteArray("h\r\n1,ME,Crna Gora\r\n2,SRB,Srbija\r\n3,HRVA,Hrvatska\r\n");
        QTest::newRow("name too long") << QByteArray("h\r\n1,ME,") + QByteArray(101, 'a') + "\r\n";
    }

    void malformedFileChangesNothing()
    {
        VRK_REQUIRE_DB(db);
        QFETCH(QByteArray, file);
        SettingsFixture::writeBytes(csv(), "h\r\n1,BA,Bosna i Hercegovina\r\n2,AL,Albanija\r\n");
        QVERIFY(Module1::UveziSifreDrzava(&db->connection()));
        SettingsFixture::writeBytes(csv(), file);
        QVERIFY(!Module1::UveziSifreDrzava(&db->connection()));
        QCOMPARE(rows(), QStringList({"BA|Bosna i Hercegovina", "AL|Albanija"}));
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(SettingsFixture::readAll(vrk::db::errorLogPath()).contains("CountryCodes.csv"));
    }
};

QTEST_MAIN(TestCountryCodes)
#include "tst_countrycodes.moc"
