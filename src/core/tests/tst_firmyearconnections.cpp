// Connections to a firm's database of a year on both databases: the tested
// text (with a year template that names "{imebaze}"), the opened connection,
// a missing year row, and the remote server's row kept without a password.
#include "testsupport/TestMain.h"
#include "SystemFixture.h"

#include "core/session/Credentials.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/StartDialogs.h"
#include "core/session/SystemDatabase.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"

using namespace vrk;

class TstFirmYearConnections : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        app::sistemskaKonekcija();
    }
    void cleanup()
    {
        app::setServerLoginDialog(nullptr);
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    void testedTextOpensTheYearsDatabase()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString text = MojModul::KonekcijaFirmeGodine("01", "2025");
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains(QLatin1String("{imebaze}")));
        ado::Connection c;
        QVERIFY(c.open(text));
        QCOMPARE(c.spec().database, test::SystemFixture::baza(*m_f.work01));
        if (dialect == 3)  // the year's own template was used
            QVERIFY(text.startsWith(QLatin1String("Provider=PG;")));
        // A password in an older year template is moved to the credentials file.
        if (dialect == 3) {
            QVERIFY(m_f.sys->connection().execute(
                "UPDATE Godine SET Konekcija = ? WHERE Sifra = '02'",
                {m_f.serverProvider() + "Database={imebaze};Password=stara-lozinka;"}));
            const QString moved = MojModul::KonekcijaFirmeGodine("02", "2025");
            QVERIFY(!moved.isEmpty());
            QVERIFY(!moved.contains(QLatin1String("stara-lozinka")));
            QFile pgpass(app::CredentialStore::defaultPath());
            QVERIFY(pgpass.open(QIODevice::ReadOnly));
            QVERIFY(pgpass.readAll().contains("stara-lozinka"));
        }
        // No row for the year: nothing that opens.
        QVERIFY(MojModul::KonekcijaFirmeGodine("01", "1999").isEmpty());
        QVERIFY(MojModul::KonekcijaFirmeGodine("99", "2025").isEmpty());
    }

    void openedConnectionOrNoRow()
    {
        std::unique_ptr<ado::Connection> c;
        QVERIFY(MojModul::OtvoriBazuGodine(c, "02", "2025"));
        QVERIFY(c && c->isOpen());
        QVERIFY(c->execute("CREATE TABLE Proba (A INTEGER)"));
        QVERIFY(MojModul::PostojiTabela("Proba", m_f.work02.get() ? &m_f.work02->connection() : nullptr));
        // An open connection is reopened on another year's database.
        QVERIFY(MojModul::OtvoriBazuGodine(c, "01", "2025"));
        QCOMPARE(c->spec().database, test::SystemFixture::baza(*m_f.work01));
        QVERIFY(!db::runState().conSisBaza);
        // The working year stands in for an empty one.
        app::appState().Godina = "2025";
        QVERIFY(MojModul::OtvoriBazuGodine(c, "02"));
        QVERIFY(!MojModul::OtvoriBazuGodine(c, "02", "2026"));
        QVERIFY(!c);
    }

    // The remote server's row: a cancelled login ends the question (no loop);
    // an accepted one is stored with its password in the credentials file.
    void serverRowThroughTheLogin()
    {
        auto& run = db::runState();
        run.conBaza = &m_f.work01->connection();
        int shown = 0;
        app::setServerLoginDialog([&](app::ServerLoginValues&) {
            ++shown;
            return false;
        });
        QVERIFY(!MojModul::UcitajServerSql());
        QCOMPARE(shown, 1);
        QVERIFY(!MojModul::PostojiTabela("Serveri", run.conBaza));

        QString offered;
        app::setServerLoginDialog([&](app::ServerLoginValues& v) -> bool {
            ++shown;
            offered = v.server;
            v = {"srv.primer", "prodaja", "putnik", "tajna-lozinka"};
            return true;
        });
        app::appState().SrvServer = "ranije";
        QVERIFY(MojModul::UcitajServerSql());
        QCOMPARE(shown, 2);
        QCOMPARE(offered, QStringLiteral("ranije"));
        const auto& s = app::appState();
        QCOMPARE(s.SrvServer, QStringLiteral("srv.primer"));
        QCOMPARE(s.SrvFolder, QStringLiteral("prodaja"));
        QCOMPARE(s.SrvKorisnik, QStringLiteral("putnik"));
        QCOMPARE(s.SrvLozinka, QStringLiteral("tajna-lozinka"));
        QCOMPARE(run.conBaza->scalar("SELECT sPassword FROM Serveri").toString(), QString());
        QFile pgpass(app::CredentialStore::defaultPath());
        QVERIFY(pgpass.exists());
        QCOMPARE(pgpass.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // Loaded from the row next time, without a dialog.
        app::appState().SrvServer.clear();
        QVERIFY(MojModul::UcitajServerSql());
        QCOMPARE(shown, 2);
        QCOMPARE(s.SrvServer, QStringLiteral("srv.primer"));
        run.conBaza = nullptr;
    }
};

VRK_TEST_MAIN(TstFirmYearConnections)
#include "tst_firmyearconnections.moc"
