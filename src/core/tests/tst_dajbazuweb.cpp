// The connection texts of the salesmen's databases: the web database's from
// the book's server row (offered with the default account of the client
// options, a login "SSPI" as the workstation's own, no password in the
// text), and the presale database's from its setting.
#include "testsupport/TestMain.h"
#include "SystemFixture.h"

#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/StartDialogs.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"

#include <QtTest/QTest>

using namespace vrk;

class TstDajBazuWeb : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;

    static void opcije(int koja)
    {
        app::opcije().OpcijaOmra = koja == 1;
        app::opcije().OpcijaSorvinaj = koja == 2;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        db::runState().conBaza = &m_f.work01->connection();
    }
    void cleanup()
    {
        app::setServerLoginDialog(nullptr);
        opcije(0);
        app::WebKonekcija().clear();
        db::runState().conBaza = nullptr;
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // Without a server row the login offers the options' default account
    // and what it confirms is the row from then on, whatever the options.
    void webTextFromTheServerRow_data()
    {
        QTest::addColumn<int>("opcija");          // 0 none, 1 Omra, 2 Sorvinaj
        QTest::addColumn<QStringList>("unos");    // what the login confirms; empty: as offered
        QTest::addColumn<QString>("ponuda");      // server|database|login offered
        QTest::addColumn<QString>("tekst");
        QTest::newRow("hosted with port") << 1 << QStringList() << "web.server.lan:5432|prs|presale"
                                          << "Provider=PG;Host=web.server.lan;Port=5432;Database=prs;User=presale";
        QTest::newRow("client's hosted") << 2 << QStringList() << "web.server.lan|klijent|klijent"
                                         << "Provider=PG;Host=web.server.lan;Database=klijent;User=klijent";
        QTest::newRow("own server") << 0 << QStringList() << "server|baza|korisnik"
                                    << "Provider=PG;Host=server;Database=baza;User=korisnik";
        QTest::newRow("SSPI") << 1 << QStringList{"db.firma.lan,6000", "web", "SSPI", ""} << "web.server.lan:5432|prs|presale"
                              << "Provider=PG;Host=db.firma.lan;Port=6000;Database=web;";
        QTest::newRow("sspi is a login") << 0 << QStringList{"db.firma.lan", "web", "sspi", "tajna"} << "server|baza|korisnik"
                                         << "Provider=PG;Host=db.firma.lan;Database=web;User=sspi";
    }
    void webTextFromTheServerRow()
    {
        QFETCH(int, opcija);
        QFETCH(QStringList, unos);
        QFETCH(QString, ponuda);
        QFETCH(QString, tekst);
        int prikaza = 0;
        QString ponudjeno;
        app::setServerLoginDialog([&](app::ServerLoginValues& v) {
            ++prikaza;
            ponudjeno = QStringList{v.server, v.baza, v.user}.join(u'|');
            if (unos.isEmpty())
                v.pass = QStringLiteral("lozinka");
            else
                v = {unos[0], unos[1], unos[2], unos[3]};
            return true;
        });
        opcije(opcija);
        const QString dobijeno = modPrs::DajBazuWeb();
        QCOMPARE(prikaza, 1);
        QCOMPARE(ponudjeno, ponuda);
        // "SSPI": no user at all (the text ends after the database).
        if (tekst.endsWith(u';'))
            QCOMPARE(dobijeno + u';', tekst);
        else
            QCOMPARE(dobijeno, tekst);
        QCOMPARE(app::WebKonekcija(), dobijeno);
        QVERIFY(!app::containsPassword(dobijeno));
        // The password is where the connection looks for it.
        const ado::ConnectionSpec spec = ado::ConnectionSpec::parse(dobijeno);
        const QString lozinka = unos.isEmpty() ? QStringLiteral("lozinka") : unos[3];
        if (!spec.user.isEmpty())
            QCOMPARE(app::CredentialStore()
                         .password(spec.host, spec.port ? QString::number(spec.port) : QString(), spec.database, spec.user)
                         .value_or(QString()),
                     lozinka);
        // The row stands: the other options change nothing, no login is asked.
        for (int druga = 0; druga < 3; ++druga) {
            opcije(druga);
            QCOMPARE(modPrs::DajBazuWeb(), dobijeno);
        }
        QCOMPARE(prikaza, 1);
    }

    // A login that is given up leaves no text.
    void cancelledLogin()
    {
        app::setServerLoginDialog([](app::ServerLoginValues&) { return false; });
        app::WebKonekcija() = QStringLiteral("staro");
        QVERIFY(modPrs::DajBazuWeb().isEmpty());
    }

    // A set BazaPrs is used unchanged; an empty one becomes the catalog
    // "Presale" beside the books, under the presale account's login when
    // one is set, and is written back.
    void presaleText_data()
    {
        QTest::addColumn<QString>("bazaPrs");
        QTest::addColumn<QString>("korisnik");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("set") << "Provider=SQLITE;Data Source=/tmp/p.db" << "prodaja" << "Provider=SQLITE;Data Source=/tmp/p.db";
        QTest::newRow("default, working login") << "" << "" << "Provider=PG;Host=h;Database=Presale;User=radnik";
        QTest::newRow("default, presale login") << "" << "prodaja" << "Provider=PG;Host=h;Database=Presale;User=prodaja";
    }
    void presaleText()
    {
        QFETCH(QString, bazaPrs);
        QFETCH(QString, korisnik);
        QFETCH(QString, tekst);
        const QString ranije = db::runState().KonekcijaBaze;
        db::runState().KonekcijaBaze = QStringLiteral("Provider=PG;Host=h;Database=knjige;User=radnik");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"), bazaPrs);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Korisnik"), korisnik);
        modPrs::UcitajBazuPrs();
        db::runState().KonekcijaBaze = ranije;
        QCOMPARE(app::PrsKonekcija(), tekst);
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Presale"), QStringLiteral("BazaPrs")), tekst);
    }
};

VRK_TEST_MAIN(TstDajBazuWeb)
#include "tst_dajbazuweb.moc"
