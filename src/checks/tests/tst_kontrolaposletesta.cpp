// The harness's books check, seen from outside: this class runs its own
// executable again on one probe function and reads how it ended.  A probe
// whose firm-year's books disagree fails however the database was kept (a
// local one, one the class holds past the function, one opened only through
// the headless session, left open or closed in the function); one whose
// books agree passes, and one that says by name that its books differ
// passes with them.  One that names only the rows that differ on purpose
// passes while only they differ and fails on any other, and a name that no
// difference meets is told after the run.
#include "testsupport/TestMain.h"

#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

// The parent run starts this same executable once per data row, with two environment variables
// that mark the child as a probe and give it its dialect, and then judges the child by its exit
// code and its output. In the child a single probe function writes one or two orders and returns;
// the verdict on the books comes from the harness after that. The probes therefore hold no
// assertion about balance themselves. Each probe skips itself in the parent, and the test that
// starts them skips itself in a child. The marks here are part of what is tested, as their texts
// must fit the orders the probes write.
VRK_KNJIGE_SE_NE_SLAZU("probaIzuzeta", "the probe's order is out of balance on purpose: it shows the opt-out");
// This names one order and not the whole function, as the mark above does. The probe's order
// 000001 stays unnamed and must still fail it.
VRK_KNJIGA_SE_NE_SLAZE("probaDrugaKnjiga", "Nalog 000002:", "the probe's second order is out of balance on purpose");
VRK_KNJIGA_SE_NE_SLAZE("probaImenovanaKnjiga", "Nalog 000002:", "the probe's second order is out of balance on purpose");
// The probe never writes order 000003, so the mark is left unmet and must bring the warning.
VRK_KNJIGA_SE_NE_SLAZE("probaZastareliIzuzetak", "Nalog 000003:", "a probe whose books agree: the mark meets nothing");

namespace {

// Only the presence of the variable counts, not its value. It keeps parent and child apart, so
// that a probe's failure on purpose never lands in the parent's own result.
bool uProbi()
{
    return qEnvironmentVariableIsSet("VRK_PROBA_KONTROLE");
}

// Gives 1 for SQLite or 3 for PostgreSQL as the parent set it, and 0 when the variable is missing,
// so it has a meaning only inside a probe.
int dijalekt()
{
    return qEnvironmentVariableIntValue("VRK_PROBA_DIJALEKT");
}

// One order: 1,00 debit against `potrazuje` credit.
void nalog(ado::Connection& c, const char* potrazuje, const char* broj = "000001")
{
    // QVERIFY leaves only this helper when the insert fails: the function is marked as failed, but
    // its caller goes on.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                     "('%1', 1, '2020', '2026-03-02', 1, 0)")
                          .arg(QLatin1String(broj))));
    // The credit goes into the statement as a bare number, so it must be written with a decimal
    // point: "1" balances the order, "0.5" leaves 1,00 against 0,50.
    QVERIFY(c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                     "('%1', 2, '6120', '2026-03-02', 0, %2)")
                          .arg(QLatin1String(broj), QLatin1String(potrazuje))));
}

// A firm-year no test database made: a working database of its own (a
// file, or a database on the server), with a system database beside it.
struct GodinaBezBazeTesta
{
    // Members are destroyed from the last to the first, so the system database is let go before
    // the folder that holds the SQLite file is removed.
    QTemporaryDir dir;
    QString spec, pgIme;
    std::unique_ptr<test::TestDatabase> sistem;
    test::ScriptedMessageService poruke;

    ~GodinaBezBazeTesta()
    {
        // The session comes first: it was given a pointer to poruke and works on the database
        // dropped below.
        app::zatvoriSesiju();
        // An empty name means SQLite, where removing the temporary folder is the whole cleanup.
        if (pgIme.isEmpty()) return;
        ado::ConnectionSpec admin = ado::ConnectionSpec::parse(test::postgresServerSpec());
        admin.dialect = ado::Dialect::Postgres;
        ado::Connection a;
        // FORCE ends connections still open to the database, which would otherwise make the drop
        // fail. IF EXISTS covers a napravi() that failed before the database was made.
        if (a.open(admin)) (void)a.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgIme));
    }

    bool napravi(int dialect)
    {
        ado::ConnectionSpec s;
        if (dialect == 3) {
            ado::ConnectionSpec admin = ado::ConnectionSpec::parse(test::postgresServerSpec());
            admin.dialect = ado::Dialect::Postgres;
            ado::Connection a;
            // The process number keeps probes that run side by side from sharing a database. The
            // name is stored before the first statement, so the destructor also cleans up after a
            // creation that failed halfway.
            pgIme = QStringLiteral("vrkproba_%1").arg(QCoreApplication::applicationPid());
            // A database left by an earlier process with the same number is dropped first.
            // template0 is the template that allows an encoding and collation other than the
            // server's own.
            if (!a.open(admin) || !a.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgIme)) ||
                !a.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
                                          "LC_CTYPE 'C'").arg(pgIme)))
                return false;
            s = admin;
            s.database = pgIme;
        } else {
            s.dialect = ado::Dialect::Sqlite;
            s.database = dir.filePath(QStringLiteral("2026.db"));
            s.createIfMissing = true;
        }
        spec = s.render();
        // This connection closes when the function returns, so from then on the firm-year is
        // reached through the session alone.
        ado::Connection c;
        QString why;
        if (!c.open(spec) || !db::createWorkingDatabase(c, &why)) return false;
        // The system database is created with dialect 1 even when the working one is on
        // PostgreSQL.
        sistem = test::TestDatabase::create(1);
        return sistem && app::SystemSchema::create(sistem->connection(), &why);
    }

    bool otvori()
    {
        // Starts from an empty run state, so nothing set earlier in the process reaches the
        // session. napravi() must have succeeded before, as both spec and sistem come from it.
        db::runState() = db::RunState{};
        app::PodaciSesije p;
        p.konekcija = spec;
        p.sistem = sistem->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2026");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        // The session gets the address of a member, so this object must outlive it; the destructor
        // sees to that by closing the session.
        p.poruke = &poruke;
        QString why;
        return app::otvoriSesiju(p, &why);
    }
};

// The session's firm-year (kept past the function): an order out of
// balance written through it, the session then closed inside the function
// or left open past it.
void probaSesije(std::unique_ptr<GodinaBezBazeTesta>& g, bool zatvori)
{
    // The object goes into the caller's variable, not a local one, whose destructor would close
    // the session and drop the database on return, before the case "left open" could exist.
    g = std::make_unique<GodinaBezBazeTesta>();
    QVERIFY(g->napravi(dijalekt()));
    QVERIFY(g->otvori());
    // Written through the session's own connection, so no test database ever holds this order.
    nalog(*db::runState().conBaza, "0.5");
    if (zatvori) app::zatvoriSesiju();
}

} // namespace

class TstKontrolaPosleTesta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Holds the firm-year past the end of a probe. The class has no cleanup(), so this and m_db
    // last until the class object goes.
    std::unique_ptr<GodinaBezBazeTesta> m_godina;

private slots:
    void harnessFailsOnlyDifferingBooks_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("proba");
        QTest::addColumn<bool>("pada");
        // What the run's output must hold, and must not.
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QStringList>("nesme");
        // The start of the warning about an unmet mark. With books that agree it must not appear,
        // although this file has marks for other functions, which did not run.
        const QString zastareo = QStringLiteral("WARNING: tst_kontrolaposletesta.cpp: VRK_KNJIGA_SE_NE_SLAZE(");
        const QString drugiNalog = QStringLiteral("Nalog 000002:");
        for (const int d : {1, 3}) {
            const char* ime = d == 1 ? "sqlite" : "postgres";
            QTest::addRow("%s: a local database out of balance", ime) << d << "probaLokalnaBaza" << true << QString() << QStringList();
            QTest::addRow("%s: the class's database out of balance", ime) << d << "probaBazaKlase" << true << QString() << QStringList();
            QTest::addRow("%s: the session's own firm-year, left open", ime) << d << "probaSesijaOtvorena" << true << QString() << QStringList();
            QTest::addRow("%s: the session's own firm-year, closed", ime) << d << "probaSesijaZatvorena" << true << QString() << QStringList();
            QTest::addRow("%s: books that agree", ime) << d << "probaSlozne" << false << QString() << QStringList{zastareo};
            QTest::addRow("%s: out of balance by name", ime) << d << "probaIzuzeta" << false << QString() << QStringList();
            // Fails for order 000001 alone: the named 000002 must not be listed beside it, nor its
            // mark be called unmet.
            QTest::addRow("%s: another order out of balance beside the named one", ime)
                << d << "probaDrugaKnjiga" << true << QString() << QStringList{drugiNalog, zastareo};
            QTest::addRow("%s: only the named order out of balance", ime)
                << d << "probaImenovanaKnjiga" << false << QString() << QStringList{drugiNalog, zastareo};
            // The full warning is asked for here, with the function and text of the mark, and the
            // run must still pass.
            QTest::addRow("%s: a named row that no difference meets", ime)
                << d << "probaZastareliIzuzetak" << false
                << zastareo + QStringLiteral("\"probaZastareliIzuzetak\", \"Nalog 000003:\") ne pogađa nijednu razliku")
                << QStringList();
        }
    }
    void harnessFailsOnlyDifferingBooks()
    {
        QFETCH(int, dialect);
        QFETCH(QString, proba);
        QFETCH(bool, pada);
        QFETCH(QString, mora);
        QFETCH(QStringList, nesme);
        if (uProbi()) QSKIP("the probe's own run");
        // Decided in the parent, so no child is started for a server that is not there.
        if (dialect == 3 && test::postgresServerSpec().isEmpty()) QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QProcess p;
        // The child starts from a copy of this environment, so it also inherits the PostgreSQL
        // server setting.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VRK_PROBA_KONTROLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("VRK_PROBA_DIJALEKT"), QString::number(dialect));
        p.setProcessEnvironment(env);
        // Results and warnings may come on different channels; merged, they can be searched as one
        // text.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_kontrolaposletesta"), proba});
        // Allows two minutes. It also gives false when the program could not be started.
        QVERIFY(p.waitForFinished(120000));
        const QString izlaz = QString::fromUtf8(p.readAll());
        // QTest ends with a nonzero code when something failed, and the sign of failure must agree
        // with the row in both directions.
        QCOMPARE(p.exitCode() != 0, pada);
        if (pada) {
            // A nonzero code alone could come from a failed setup, so three things are asked for:
            // the probe's own FAIL line, the books message, and order 000001 with 1,00 against
            // 0,50. Every probe expected to fail must therefore write exactly that order.
            QVERIFY2(izlaz.contains(QStringLiteral("FAIL!  : TstKontrolaPosleTesta::%1()").arg(proba)), qPrintable(izlaz));
            QVERIFY2(izlaz.contains(QStringLiteral("Knjige se ne slažu posle funkcije")), qPrintable(izlaz));
            QVERIFY2(izlaz.contains(QStringLiteral("Nalog 000001: duguje 1,00, potražuje 0,50")), qPrintable(izlaz));
        }
        QVERIFY2(mora.isEmpty() || izlaz.contains(mora), qPrintable(izlaz));
        for (const QString& n : nesme)
            QVERIFY2(!izlaz.contains(n), qPrintable(izlaz));
    }

    void probaLokalnaBaza()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        // The database is a local that is gone once the function returns, so its books have to be
        // caught before they vanish with it.
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        nalog(db->connection(), "0.5");
    }
    void probaBazaKlase()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        // Same order as in the local case, but the database stays open in the member after the
        // function ends.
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
    void probaSesijaOtvorena()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        probaSesije(m_godina, false);
    }
    void probaSesijaZatvorena()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        probaSesije(m_godina, true);
    }
    // Two orders out of balance: the second named, the first not.
    void probaDrugaKnjiga()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        nalog(db->connection(), "0.5");
        // Order 000002 stands at 1,00 against 0,70, the difference the mark at the top names.
        nalog(db->connection(), "0.7", "000002");
    }
    void probaImenovanaKnjiga()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        // Order 000001 balances here, which leaves the named 000002 as the only difference.
        nalog(db->connection(), "1");
        nalog(db->connection(), "0.7", "000002");
    }
    void probaZastareliIzuzetak()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        nalog(db->connection(), "1");
    }
    void probaIzuzeta()
    {
        if (!uProbi()) QSKIP("a probe runs only in its own process");
        auto db = test::TestDatabase::createWorking(dijalekt());
        VRK_REQUIRE_DB(db);
        // The same order that fails probaLokalnaBaza; only the mark for the whole function lets it
        // pass.
        nalog(db->connection(), "0.5");
    }
};

VRK_TEST_GUILESS_MAIN(TstKontrolaPosleTesta)
#include "tst_kontrolaposletesta.moc"
