// The headless session on SQLite and PostgreSQL: one call leaves the run as
// the start sequence leaves it (working connection and run state, firm,
// year and user, rights, message service, status sink, the libraries'
// services, loaded options), and closing it gives the run back.
#include "testsupport/TestMain.h"
#include "SettingsFixture.h"

#include "core/launch/RunControls.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>

using namespace vrk;

// The data rows of initTestCase_data are global, so each slot runs once per database dialect, with
// init and cleanup around every run.
class TstSesija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestDatabase> sis;  // the system database

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        // The configuration's default location, as every firm has it.
        QVERIFY(db->connection().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('01', 'Magacin')")));
        s = std::make_unique<test::SettingsFixture>();
        sis = test::TestDatabase::create(1);
        QVERIFY(sis);
        // Creates the configuration tables that a session needs; the last slot leaves this step
        // out on purpose for its own system database.
        QVERIFY2(app::SystemSchema::create(sis->connection(), &why), qPrintable(why));
    }
    void cleanup()
    {
        // The session goes first, while the databases it is connected to still exist. It also runs
        // after a slot that closed the session itself or never got one open, so closing must
        // tolerate having nothing to close.
        app::zatvoriSesiju();
        // The registered function may refer to a local of the finished slot.
        app::postaviRegistracijuUsluga({});
        s.reset();
        sis.reset();
        db.reset();
    }

    void opensTheRunAsTheStartDoes()
    {
        QFETCH_GLOBAL(int, dialect);
        int registrovano = 0;
        app::postaviRegistracijuUsluga([&registrovano] { ++registrovano; });
        test::ScriptedMessageService poruke;
        test::StatusPanelZaTest panel;
        // Reset before opening, so the 21 found later must come from the options the session
        // loaded.
        app::opcije().Stopa = Money();

        app::PodaciSesije p;
        p.konekcija = db->spec();
        p.sistem = sis->spec();
        p.firma = QStringLiteral("F1");
        p.godina = QStringLiteral("2025");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 7;
        p.prava.PravoSuperuser = true;
        // The session works with these two objects through pointers, so they have to live until it
        // is closed.
        p.poruke = &poruke;
        p.status = &panel;
        QString why;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));

        const db::RunState& run = db::runState();
        QVERIFY(run.conBaza && run.conBaza->isOpen());
        // The session opens its own connection to the same database instead of borrowing the
        // test's, so closing it leaves the test's connection alone.
        QVERIFY(run.conBaza != &db->connection());
        QCOMPARE(run.KonekcijaBaze, db->spec());
        QCOMPARE(run.TipBaze, dialect);
        // 2.345 lies halfway between 2.34 and 2.35. Rounding half to even keeps the even last
        // digit and gives 2.34, where rounding half up would give 2.35. The function must work on
        // the session's connection in each dialect.
        QCOMPARE(run.conBaza->scalar(QStringLiteral("SELECT round_he(2.345, 2)")).toDouble(), 2.34);
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("F1"));
        QCOMPARE(app::appState().Godina, QStringLiteral("2025"));
        QCOMPARE(app::appState().KorisnikId, qint16(7));
        QCOMPARE(app::appState().KorisnikLogin, QStringLiteral("ana"));
        QVERIFY(app::prava().PravoSuperuser);
        QCOMPARE(registrovano, 1);
        QCOMPARE(app::opcije().Stopa, Money::fromInt(21));
        QCOMPARE(db::runState().SisKonekcija, sis->spec());
        // The template configuration's default location.
        QCOMPARE(app::konfiguracija().PodrazumevaniObjekat, QStringLiteral("01"));
        // The answer is laid ready first; showMessage then has to reach this service to return it.
        poruke.answer(MsgNo);
        QCOMPARE(showMessage(QStringLiteral("Pitanje"), MsgYesNo), int(MsgNo));
        QCOMPARE(poruke.texts(), QStringList{QStringLiteral("Pitanje")});
        app::statusText(QStringLiteral("Radim"));
        QCOMPARE(panel.tekst, QStringLiteral("Radim"));

        app::zatvoriSesiju();
        QVERIFY(!db::runState().conBaza);
        QVERIFY(!app::statusPanel());
        // The service goes back to another one, as poruke is about to go out of scope.
        QVERIFY(&MessageService::instance() != &poruke);
    }

    void aDatabaseThatDoesNotOpenIsReported()
    {
        ado::ConnectionSpec spec;
        spec.dialect = ado::Dialect::Sqlite;
        // SQLite creates a missing file but not missing folders, so opening fails here whatever
        // dialect the current row names.
        spec.database = s->home.filePath(QStringLiteral("nema/nigde/baza.db"));
        app::PodaciSesije p;
        p.konekcija = spec.render();
        QString why;
        QVERIFY(!app::otvoriSesiju(p, &why));
        QVERIFY2(why.startsWith(QStringLiteral("Baza podataka nije pravilno otvorena")), qPrintable(why));
        QVERIFY(!db::runState().conBaza);
    }

    // A system database without the configuration tables: the session is
    // refused with the reason, and nothing of it stays open.
    void aConfigurationThatDoesNotLoadIsReported()
    {
        auto prazna = test::TestDatabase::create(1);
        QVERIFY(prazna);
        app::PodaciSesije p;
        // The working database is a good one, so the refusal comes from the system database, and
        // the check at the end shows that conBaza was not left set.
        p.konekcija = db->spec();
        p.sistem = prazna->spec();
        QString why;
        QVERIFY(!app::otvoriSesiju(p, &why));
        QCOMPARE(why, QStringLiteral("Konfiguracija firme nije učitana iz sistemske baze."));
        QVERIFY(!db::runState().conBaza);
    }
};

VRK_TEST_MAIN(TstSesija)
#include "tst_sesija.moc"
