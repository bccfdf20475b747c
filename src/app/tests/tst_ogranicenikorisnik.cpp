// A user limited to firm 01 never reaches firm 02's books: not by a new
// login over firm 02 that the administrator left open, not by a start on
// a workstation whose last firm was 02.  The program is started as the
// administration program leaves it, with a second firm and the limited
// user, and driven from its menus.
#include "testsupport/TestMain.h"
#include "app/Module1.h"
#include "app/RunObjects.h"
#include "app/frmMain.h"
#include "app/menu/SistemskeKomande.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/session/StartDialogs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/security/LoginPrompt.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString kLozinkaOgranicenog = QStringLiteral("Tajna-1234");

class PrijavaOgranicenog : public vrk::security::LoginPrompt
{
public:
    QString login = QStringLiteral("admin");
    bool askCredentials(const QString&, const QString&, vrk::security::Credentials& a) override
    {
        a.login = login;
        a.password = kLozinkaOgranicenog;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, vrk::security::NewAdministrator&) override { return false; }
};

// Offers what the firm query lists and picks the firm it is told to, in
// the year the fixture made; with none it is cancelled.
class BiracOgranicenog : public vrk::app::FirmYearChooser
{
public:
    static inline QStringList ponudjeno;
    static inline QString izbor;
    static inline QString godina;
    static inline int prikazan = 0;
    void Prikaz(const QString& sql, const QVariantList& params, const QString&) override
    {
        ++prikazan;
        vrk::ado::Connection c;
        QVERIFY(c.open(runState().SisKonekcija));
        QSqlQuery q;
        QVERIFY(c.select(q, sql, params));
        ponudjeno.clear();
        while (q.next())
            ponudjeno << q.value(QStringLiteral("Sifra")).toString();
        if (izbor.isEmpty() || !ponudjeno.contains(izbor))
            return;
        const QVariant baza =
            c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ? AND Godina = ?"), {izbor, godina});
        QVERIFY(baza.isValid());
        appState().Godina = godina;
        appState().ImeBaze = baza.toString();
        Knjigovodstvo = izbor;
        KonekcijaGod = c.scalar(QStringLiteral("SELECT Konekcija FROM Godine WHERE Sifra = ? AND Godina = ?"),
                                {izbor, godina})
                           .toString();
        OK = true;
    }
};

} // namespace

class TstOgraniceniKorisnik : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> poruke;
    PrijavaOgranicenog prijava;
    QString baza02;  // firm 02's database as Godine names it

    // The demo firm 01, a firm 02 with the same year, and "ana", a
    // bookkeeper limited to firm 01.
    bool pripremi(int dialect)
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        const QString server = dialect == 3 ? vrk::test::postgresServerSpec() : QString();
        BiracOgranicenog::godina = QString::number(QDate::currentDate().year());
        vrk::app::SystemAdministration admin(home->filePath(QStringLiteral("data/vrk")), server, [](const QString&) {});
        if (!admin.demo(BiracOgranicenog::godina, kLozinkaOgranicenog) || !admin.addFirm(QStringLiteral("02"), QStringLiteral("Druga firma"))
            || !admin.addYear(QStringLiteral("02"), BiracOgranicenog::godina)
            || !admin.addUser(QStringLiteral("ana"), QStringLiteral("Ana"), false, {QStringLiteral("01")},
                              [] { return kLozinkaOgranicenog; })) {
            qWarning("%s", qPrintable(admin.error()));
            return false;
        }
        {
            vrk::ado::Connection c;
            if (!c.open(admin.systemConnectionText()))
                return false;
            baza02 = c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '02'")).toString();
        }
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        poruke = std::make_unique<vrk::test::ScriptedMessageService>();
        prijava = PrijavaOgranicenog{};
        vrk::app::runObjects().prompt = &prijava;
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<BiracOgranicenog>(); });
        // On a server the demo leaves no choice on the workstation: the
        // start's chooser takes the demo firm, as the embedded demo opens it.
        BiracOgranicenog::izbor = QStringLiteral("01");
        BiracOgranicenog::prikazan = 0;
        BiracOgranicenog::ponudjeno.clear();
        return true;
    }

    static void ukloniServerskeBaze()
    {
        const QString server = vrk::test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = vrk::ado::ConnectionSpec::parse(server);
        spec.dialect = vrk::ado::Dialect::Postgres;
        vrk::ado::Connection admin;
        if (!admin.open(spec))
            return;
        const int g = QDate::currentDate().year();
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(g),
                                  QStringLiteral("vrk_02_%1").arg(g)})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

    // The working connection is on this database (as Godine names it).
    static bool radnaJe(const QString& baza)
    {
        const auto spec = vrk::ado::ConnectionSpec::parse(runState().KonekcijaBaze);
        return runState().conBaza && runState().conBaza->isOpen() && !baza.isEmpty()
               && (spec.database == baza || QFileInfo(spec.database).fileName() == QFileInfo(baza).fileName());
    }

    // As the administrator: the start, then F12 to firm 02.
    frmMain* administratorNa02()
    {
        if (!Module1::Main())
            return nullptr;
        frmMain* g = Module1::GlavnaForma();
        BiracOgranicenog::izbor = QStringLiteral("02");
        g->akcija(QStringLiteral("mnuOpenDatabase"))->trigger();
        return appState().SifraFirme == u"02" && radnaJe(baza02) ? g : nullptr;
    }

    // What the limited user reaches of firm 02 once he works: nothing.
    void nistaOd02()
    {
        QVERIFY(!radnaJe(baza02));
        QVERIFY(!MojModul::SmeKnjigovodstvo(QStringLiteral("02")));
        QVERIFY(!MojModul::BazeKorisnika().contains(baza02));
        std::unique_ptr<vrk::ado::Connection> druga;
        QVERIFY(!MojModul::OtvoriBazuGodine(druga, QStringLiteral("02"), BiracOgranicenog::godina));
        QVERIFY(druga && !druga->isOpen());
        QCOMPARE(druga->lastErrorText(), QStringLiteral("Nemate pravo pristupa knjigovodstvu 02."));
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // The exit menu's commands, as the program registers them.
    void initTestCase() { vrk::app::registrujSistemskeKomande(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(pripremi(dialect));
    }
    void cleanup()
    {
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        vrk::app::setFirmYearChooserFactory({});
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        ukloniServerskeBaze();
        poruke.reset();
        home.reset();
    }

    // The administrator leaves firm 02 open; the new login as ana is told
    // and chooses among her firms only; she works in 01 from then on.
    void newLoginOverAnotherFirm()
    {
        frmMain* g = administratorNa02();
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QStringLiteral("Vrk Pro - Druga firma"));
        prijava.login = QStringLiteral("ana");
        BiracOgranicenog::izbor = QStringLiteral("01");
        BiracOgranicenog::prikazan = 0;
        poruke->clear();
        g->akcija(QStringLiteral("mnuExit_5"))->trigger();
        QVERIFY2(appState().KorisnikLogin == u"ana", qPrintable(poruke->texts().join(u'|')));
        QCOMPARE(poruke->texts().value(0), QStringLiteral("Nemate pravo pristupa knjigovodstvu 02."));
        QCOMPARE(BiracOgranicenog::prikazan, 1);
        QCOMPARE(BiracOgranicenog::ponudjeno, QStringList{QStringLiteral("01")});
        QVERIFY(g->isVisible());
        QCOMPARE(appState().SifraFirme, QStringLiteral("01"));
        QCOMPARE(g->windowTitle(), QStringLiteral("Vrk Pro - Demo firma"));
        QVERIFY(radnaJe(MojModul::BazeKorisnika().value(0)));
        nistaOd02();
        // F12 again offers her firms only.
        BiracOgranicenog::izbor = QStringLiteral("02");
        g->akcija(QStringLiteral("mnuOpenDatabase"))->trigger();
        QCOMPARE(BiracOgranicenog::ponudjeno, QStringList{QStringLiteral("01")});
        nistaOd02();
        // Back as the administrator over her firm: he may open it, it stays.
        prijava.login = QStringLiteral("admin");
        BiracOgranicenog::prikazan = 0;
        g->akcija(QStringLiteral("mnuExit_5"))->trigger();
        QCOMPARE(BiracOgranicenog::prikazan, 0);
        QCOMPARE(appState().SifraFirme, QStringLiteral("01"));
        QVERIFY(g->isVisible());
    }

    // The chooser given up, or no firm she may open at all: the program
    // ends as a refused login ends it, with firm 02 closed.
    void newLoginWithoutAFirmOfHisEnds_data()
    {
        QTest::addColumn<QString>("firma");  // the only firm ana may open
        QTest::addColumn<int>("birac");      // times the chooser is shown
        QTest::newRow("chooser cancelled") << "01" << 1;
        QTest::newRow("no firm of hers") << "09" << 0;
    }
    void newLoginWithoutAFirmOfHisEnds()
    {
        QFETCH(QString, firma);
        QFETCH(int, birac);
        frmMain* g = administratorNa02();
        QVERIFY(g);
        {
            vrk::ado::Connection c;
            QVERIFY(c.open(runState().SisKonekcija));
            QVERIFY(c.execute(QStringLiteral("UPDATE secUsersFirma SET FirmaSifra = ? WHERE UserId = 'ana'"), {firma}));
        }
        prijava.login = QStringLiteral("ana");
        BiracOgranicenog::izbor.clear();
        BiracOgranicenog::prikazan = 0;
        g->akcija(QStringLiteral("mnuExit_5"))->trigger();
        QCOMPARE(BiracOgranicenog::prikazan, birac);
        QVERIFY(!g->isVisible());
        QVERIFY(!radnaJe(baza02));
        QVERIFY(appState().SifraFirme.isEmpty());
    }

    // A start as ana on a workstation whose last firm was 02: the choice,
    // among her firms only, instead of 02 opened without one.
    void startWhoseLastFirmWasAnother()
    {
        frmMain* g = administratorNa02();
        QVERIFY(g);
        poruke->answer(vrk::MsgYes);
        QVERIFY(g->close());
        vrk::app::releaseRunObjects();
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        prijava.login = QStringLiteral("ana");
        BiracOgranicenog::izbor = QStringLiteral("01");
        BiracOgranicenog::prikazan = 0;
        QVERIFY(Module1::Main());
        QCOMPARE(BiracOgranicenog::prikazan, 1);
        QCOMPARE(BiracOgranicenog::ponudjeno, QStringList{QStringLiteral("01")});
        QCOMPARE(appState().SifraFirme, QStringLiteral("01"));
        nistaOd02();
    }
};

VRK_TEST_MAIN(TstOgraniceniKorisnik)
#include "tst_ogranicenikorisnik.moc"
