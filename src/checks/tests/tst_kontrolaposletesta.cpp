// The harness's books check, seen from outside: this class runs its own
// executable again on one probe function and reads how it ended.  A probe
// whose firm-year's books disagree fails however the database was kept (a
// local one, one the class holds past the function); one whose books agree
// passes, and one that says by name that its books differ passes with them.
#include "testsupport/TestMain.h"

#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtTest/QTest>

using namespace vrk;

VRK_KNJIGE_SE_NE_SLAZU("probaIzuzeta", "the probe's order is out of balance on purpose: it shows the opt-out");

namespace {

bool uProbi()
{
    return qEnvironmentVariableIsSet("VRK_PROBA_KONTROLE");
}

int dijalekt()
{
    return qEnvironmentVariableIntValue("VRK_PROBA_DIJALEKT");
}

// One order: 1,00 debit against `potrazuje` credit.
void nalog(ado::Connection& c, const char* potrazuje)
{
    QVERIFY(c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                     "('000001', 1, '2020', '2026-03-02', 1, 0)")));
    QVERIFY(c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                     "('000001', 2, '6120', '2026-03-02', 0, %1)")
                          .arg(QLatin1String(potrazuje))));
}

} // namespace

class TstKontrolaPosleTesta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void harnessFailsOnlyDifferingBooks_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("proba");
        QTest::addColumn<bool>("pada");
        for (const int d : {1, 3}) {
            const char* ime = d == 1 ? "sqlite" : "postgres";
            QTest::addRow("%s: a local database out of balance", ime) << d << "probaLokalnaBaza" << true;
            QTest::addRow("%s: the class's database out of balance", ime) << d << "probaBazaKlase" << true;
            QTest::addRow("%s: books that agree", ime) << d << "probaSlozne" << false;
            QTest::addRow("%s: out of balance by name", ime) << d << "probaIzuzeta" << false;
        }
    }
    void harnessFailsOnlyDifferingBooks()
    {
        QFETCH(int, dialect);
        QFETCH(QString, proba);
        QFETCH(bool, pada);
        if (uProbi()) QSKIP("the probe's own run");
        if (dialect == 3 && test::postgresServerSpec().isEmpty()) QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VRK_PROBA_KONTROLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("VRK_PROBA_DIJALEKT"), QString::number(dialect));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_kontrolaposletesta"), proba});
        QVERIFY(p.waitForFinished(120000));
        const QString izlaz = QString::fromUtf8(p.readAll());
        QCOMPARE(p.exitCode() != 0, pada);
        if (pada) {
            QVERIFY2(izlaz.contains(QStringLiteral("FAIL!  : TstKontrolaPosleTesta::%1()").arg(proba)), qPrintable(izlaz));
            QVERIFY2(izlaz.contains(QStringLiteral("Knjige se ne slažu posle funkcije")), qPrintable(izlaz));
            QVERIFY2(izlaz.contains(QStringLiteral("Nalog 000001: duguje 1,00, potražuje 0,50")), qPrintable(izlaz));
        }
    }

    void probaLokalnaBaza()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        nalog(db->connection(), "0.5");
    }
    void probaBazaKlase()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        m_db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(m_db);
        nalog(m_db->connection(), "0.5");
    }
    void probaSlozne()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        m_db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(m_db);
        nalog(m_db->connection(), "1");
    }
    void probaIzuzeta()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        nalog(db->connection(), "0.5");
    }
};

VRK_TEST_GUILESS_MAIN(TstKontrolaPosleTesta)
#include "tst_kontrolaposletesta.moc"
