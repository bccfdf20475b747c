// The choice of firm and year on both databases: the remembered firm, the
// chooser and what it is offered, a user's firm rights, a user bound to one
// firm, cancel, what the workstation stores; the firm record and the list
// of users.
#include "testsupport/TestMain.h"
#include "SystemFixture.h"

#include "core/session/FirmRecord.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/session/OpenConnection.h"
#include "core/session/StartDialogs.h"
#include "core/session/StartServices.h"
#include "core/session/SystemDatabase.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/UserStore.h"
#include "platform/security/Users.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtSql/QSqlQuery>

using namespace vrk;

namespace {

// Stands in for frmKnj: lists the firms it is offered (active ones, as the
// dialog shows them) and chooses or cancels as scripted.
struct Script
{
    // Counts the calls of Prikaz; 0 is how the tests prove that a firm was opened without a
    // dialog.
    int shown = 0;
    // Codes from the latest showing only, as Prikaz empties the list first.
    QStringList offered;
    QString preselected;
    QString chooseCode;  // empty: cancel
    // Read only when a code is set. Firm and year must have a row in Godine, otherwise the choice
    // ends like a cancel.
    QString chooseYear;
};

// Runs the query it is handed, so the firm rights are tested in the SQL and its parameters and not
// just in what the caller meant. A choice is reported through the application state and the
// members Knjigovodstvo, KonekcijaGod and OK.
class ScriptedChooser : public app::FirmYearChooser
{
public:
    // Keeps a reference because the factory makes a new chooser each time, while the script has to
    // outlive it and carry the record back to the test.
    explicit ScriptedChooser(Script& s) : m_s(s) {}
    void Prikaz(const QString& sql, const QVariantList& params, const QString& strKnj) override
    {
        ++m_s.shown;
        m_s.preselected = strKnj;
        m_s.offered.clear();
        // A connection of its own, opened from the run state's text, as the caller passes only SQL
        // and parameters.
        ado::Connection c;
        // On failure QVERIFY records it and leaves Prikaz with OK not set, so the caller sees a
        // cancel.
        QVERIFY(app::openWithCredentials(c, db::runState().SisKonekcija));
        QSqlQuery q;
        QVERIFY(c.select(q, sql, params));
        while (q.next())
            if (q.value(QStringLiteral("Aktivno")).toInt() != 0)
                m_s.offered << q.value(QStringLiteral("Sifra")).toString();
        // Leaving without setting OK is the cancel; neither the state nor the members have been
        // touched up to here.
        if (m_s.chooseCode.isEmpty())
            return;
        // An invalid value means there is no row for this firm and year, and the state must then
        // stay as it was.
        const QVariant baza = c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ? AND Godina = ?"),
                                       {m_s.chooseCode, m_s.chooseYear});
        if (!baza.isValid())
            return;
        app::appState().Godina = m_s.chooseYear;
        app::appState().ImeBaze = baza.toString();
        Knjigovodstvo = m_s.chooseCode;
        KonekcijaGod = c.scalar(QStringLiteral("SELECT Konekcija FROM Godine WHERE Sifra = ? AND Godina = ?"),
                                {m_s.chooseCode, m_s.chooseYear})
                           .toString();
        // Set last, when the year, database, code and connection text are all in place.
        OK = true;
    }

private:
    Script& m_s;
};

// Answers the login at once with the fields set by the test and declines to create an
// administrator, so no dialog waits for input.
class Prompt : public security::LoginPrompt
{
public:
    QString login, password;
    bool askCredentials(const QString&, const QString&, security::Credentials& a) override
    {
        a.login = login;
        a.password = password;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, security::NewAdministrator&) override { return false; }
};

} // namespace

// Drives MojModul::OtvoriKnj with remembered settings, firm rights and a scripted chooser, then
// looks at three places: the application state, the workstation's settings and the messages shown.
// Each test starts with fresh databases and an empty script, which means a cancel until a test
// sets a code.
class TstFirmYearChoice : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    // Shared with the chooser by reference, so a test may change it between two openings.
    Script m_script;

    // Puts the firm and year into the workstation's settings, where the opening looks for the last
    // choice. It has to run before OtvoriKnj.
    void remember(const QString& firm, const QString& year)
    {
        m_f.writeLocal(QStringLiteral("Knj"), firm);
        m_f.writeLocal(QStringLiteral("Godina"), year);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        // The test object lives through all the tests, so counts and choices of the previous one
        // must be cleared.
        m_script = Script();
        app::setFirmYearChooserFactory([this] { return std::make_unique<ScriptedChooser>(m_script); });
    }
    void cleanup()
    {
        // The factory is removed before the databases go, so no scripted chooser can be made for a
        // test that has ended.
        app::setFirmYearChooserFactory(nullptr);
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    void rememberedFirmOpensWithoutDialog()
    {
        remember("01", "2025");
        test::ScriptedMessageService msg;
        // False lets the remembered firm open by itself; true, as in the next test, asks for the
        // chooser even when a firm is remembered.
        QVERIFY(MojModul::OtvoriKnj(false));
        QCOMPARE(m_script.shown, 0);
        const auto& s = app::appState();
        QCOMPARE(s.SifraFirme, QStringLiteral("01"));
        QCOMPARE(s.NaslovKnjigovodstva, QStringLiteral("Mesara - Bar 01 / 2025"));
        QCOMPARE(s.PibFirme, QStringLiteral("02001"));
        QCOMPARE(s.Konfiguracija, QStringLiteral("vrk"));
        QVERIFY(db::runState().PodesavanjaUBazi);
        // The remembered choice is not stored again, and the system connection is closed.
        QVERIFY(m_f.local("TipKonekcije").isEmpty());
        QVERIFY(!db::runState().conSisBaza);
        QVERIFY(msg.shown().isEmpty());
    }

    void choiceStoresWhatTheOpenerReads()
    {
        QFETCH_GLOBAL(int, dialect);
        remember("01", "2025");
        m_script.chooseCode = "02";
        m_script.chooseYear = "2025";
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::OtvoriKnj(true));
        QCOMPARE(m_script.shown, 1);
        // The remembered firm is only the preselection here; what gets stored below is the choice,
        // 02.
        QCOMPARE(m_script.preselected, QStringLiteral("01"));
        QCOMPARE(m_script.offered, (QStringList{"01", "02"}));
        const auto& s = app::appState();
        QCOMPARE(s.NaslovKnjigovodstva, QStringLiteral("Pekara 02 / 2025"));
        QCOMPARE(m_f.local("Knj"), QStringLiteral("02"));
        QCOMPARE(m_f.local("Godina"), QStringLiteral("2025"));
        QCOMPARE(m_f.local("ImeBaze"), test::SystemFixture::baza(*m_f.work02));
        // The stored type follows the kind of database: "JET" for dialect 1, "SQL" for the other.
        QCOMPARE(m_f.local("TipKonekcije"), dialect == 1 ? QStringLiteral("JET") : QStringLiteral("SQL"));
        QVERIFY(!m_f.local("Konekcija").isEmpty());
    }

    // A user limited to firm 02 while the workstation remembers 01: only 02 is offered.
    void firmRightsLimitTheChoice()
    {
        remember("01", "2025");
        // One row is enough to limit the user to the firms listed for him; a user without rows is
        // not limited.
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '02')");
        app::appState().KorisnikLogin = "ana";
        m_script.chooseCode = "02";
        m_script.chooseYear = "2025";
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::OtvoriKnj(false));
        QCOMPARE(m_script.shown, 1);
        QCOMPARE(m_script.offered, QStringList{"02"});
        // The remembered 01 is not among the permitted firms, so it must not be preselected
        // either.
        QVERIFY(m_script.preselected.isEmpty());
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("02"));
        // Another user, without rows, sees every active firm.
        app::appState().KorisnikLogin = "marko";
        // An empty code makes the chooser cancel, yet the call succeeds: firm 02, stored by the
        // choice above, is there to go back to and marko may open it.
        m_script.chooseCode.clear();
        QVERIFY(MojModul::OtvoriKnj(true));
        QCOMPARE(m_script.offered, (QStringList{"01", "02"}));
    }

    // Logins are found without regard to letter case: a limit kept under
    // the stored login holds whichever way the user typed it.
    void firmRightsHoldWhateverTheLetterCase()
    {
        security::UserStore store(m_f.sys->connection());
        security::UserRecord u;
        u.login = "ana";
        u.name = "Ana";
        // The login must exist in the user store under its own spelling, because the limit is kept
        // under "ana" while the loop types it in three ways.
        QVERIFY(store.addUser(u, "lozinka123") > 0);
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '02')");
        for (const char* kucano : {"ana", "ANA", "Ana"}) {
            app::appState().KorisnikLogin = QString::fromLatin1(kucano);
            m_script.chooseCode.clear();
            test::ScriptedMessageService msg;
            // The result does not matter here, as the script cancels; the list that was offered is
            // what is compared.
            MojModul::OtvoriKnj(true);
            // The message names the spelling, since the loop would otherwise not show which one
            // failed.
            QVERIFY2(m_script.offered == QStringList{"02"}, kucano);
        }
    }

    // A user's firm limits that cannot be read let him into no firm: the
    // remembered one does not open, no firm is offered, another firm's
    // books are refused, and he is told why, never taken as unlimited.
    void unreadFirmLimitsOpenNoFirm()
    {
        remember("01", "2025");
        // The table is made again with another column name in place of UserId. It exists, but a
        // query for the user's rows fails, which must not be taken for "no rows, no limit".
        m_f.exec("DROP TABLE secUsersFirma");
        m_f.exec("CREATE TABLE secUsersFirma (Korisnik VARCHAR(50), FirmaSifra VARCHAR(20))");
        app::appState().KorisnikLogin = "ana";
        app::appState().SifraFirme.clear();
        // The script is ready to choose a firm, so a chooser shown by mistake would succeed and be
        // noticed.
        m_script.chooseCode = "02";
        m_script.chooseYear = "2025";
        test::ScriptedMessageService msg;
        QVERIFY(!MojModul::OtvoriKnj(false));
        QCOMPARE(m_script.shown, 0);
        QVERIFY(app::appState().SifraFirme.isEmpty());
        // The reason is the same in both messages; only the sentence before it tells whether the
        // opening or the access to one firm was refused.
        const QString razlog = QStringLiteral("Ograničenja korisnika na knjigovodstva nisu pročitana: ");
        QCOMPARE(msg.shown().size(), 1);
        QVERIFY2(msg.last().text.startsWith(QStringLiteral("Knjigovodstvo nije otvoreno. ") + razlog),
                 qPrintable(msg.last().text));
        QVERIFY(!db::runState().conSisBaza);
        // The question about a single firm must fail closed as well, not just the opening as a
        // whole.
        QVERIFY(!MojModul::KorisnikovoKnjigovodstvo("02"));
        QVERIFY(!MojModul::ProveriPravoNaKnjigovodstvo("02"));
        QVERIFY2(msg.last().text.startsWith(QStringLiteral("Knjigovodstvo 02 nije otvoreno: ") + razlog),
                 qPrintable(msg.last().text));
    }

    void cancelKeepsTheRememberedFirmOrChoosesNothing()
    {
        test::ScriptedMessageService msg;
        // Nothing remembered: a cancel chooses nothing (never the list's first firm).
        QVERIFY(!MojModul::OtvoriKnj(false));
        QCOMPARE(m_script.shown, 1);
        remember("02", "2025");
        // Makes the state look as if firm 02 were already open, so the cancel that follows has a
        // firm and database to return to.
        app::appState().ImeBaze = test::SystemFixture::baza(*m_f.work02);
        QVERIFY(MojModul::OtvoriKnj(true));
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("02"));
        // A remembered firm the user may not open is no firm to go back to.
        m_f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
        app::appState().KorisnikLogin = "ana";
        // The limit to 01 was added after 02 had been opened, so this shows that the rights are
        // read again at each opening.
        QVERIFY(!MojModul::OtvoriKnj(true));
    }

    void yearDefaultsWhenNoneIsStored()
    {
        m_script.chooseCode.clear();
        test::ScriptedMessageService msg;
        // The chooser is cancelled and the result ignored: the default year must be written even
        // when no firm is chosen. It lands in the workstation's settings, in the general ones and
        // in the state.
        MojModul::OtvoriKnj(false);
        QCOMPARE(m_f.local("Godina"), QStringLiteral("2013"));
        QCOMPARE(MojModul::IniVrednost("GET", "Vrk ProBaza", "Godina"), QStringLiteral("2013"));
        QCOMPARE(app::appState().Godina, QStringLiteral("2013"));
    }

    // A user bound to one firm gets it without a dialog; without a row for
    // the year the choice refuses and keeps the previous database.
    void fixedFirm()
    {
        QFETCH_GLOBAL(int, dialect);
        auto& c = m_f.sys->connection();
        security::UserStore store(c);
        security::UserRecord u;
        u.login = "pera";
        u.name = "Pera";
        const int id = store.addUser(u, "lozinka123");
        QVERIFY(id > 0);
        security::Rights r;
        // This right is all that binds the user to a firm; after the opening KnjFixno reads "02"
        // for him.
        r.grant("F12", 2);
        QVERIFY(store.setRights(id, r));
        security::Users users;
        users.setConnection(&c);
        Prompt prompt;
        prompt.login = "pera";
        prompt.password = "lozinka123";
        users.setPrompt(&prompt);
        // The login must come before the opening, which takes the user and his rights from cUsers.
        QVERIFY(users.Login());
        // The state holds a plain pointer to a local object, so it is cleared at the end of the
        // test.
        app::appState().cUsers = &users;
        remember("02", "2025");
        test::ScriptedMessageService msg;
        QVERIFY(MojModul::OtvoriKnj(false));
        QCOMPARE(m_script.shown, 0);
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("02"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk Propera_Baza", "KnjFixno"), QStringLiteral("02"));

        // The next year has no row: refused, the database stays.
        const QString before = app::appState().ImeBaze;
        // Same firm, but Godine has no row for 2026, so the binding alone must not open anything.
        remember("02", "2026");
        QVERIFY(!MojModul::OtvoriKnj(false));
        // The database name has to go on matching the books that are really open; a new year with
        // the old name, or the reverse, would mix two years.
        QCOMPARE(app::appState().ImeBaze, before);
        QCOMPARE(app::appState().SifraFirme, QStringLiteral("02"));
        // The first opening was silent, so the single message belongs to the refusal.
        QCOMPARE(msg.shown().size(), 1);
        // The refusal does not put the settings back: they still hold the 2026 written just above.
        QCOMPARE(m_f.local("Godina"), QStringLiteral("2026"));
        QCOMPARE(m_f.local("Knj"), QStringLiteral("02"));
        app::appState().cUsers = nullptr;
        Q_UNUSED(dialect);
    }

    void missingSystemDatabaseIsReported()
    {
        QFETCH_GLOBAL(int, dialect);
        // A path to a file that does not exist for SQLite, an unknown catalog on the real host for
        // the server. SQLite by default creates a missing file when it opens it, hence the check
        // below that none has appeared.
        const QString missing = dialect == 1 ? m_f.shared() + "/Nema.db"
                                             : test::SystemFixture::spec(*m_f.sys).host + ";Initial Catalog=nema_baze";
        test::SystemFixture::writeShared("SisBaza", missing);
        test::ScriptedMessageService msg;
        // The failure must end before the chooser, with one message and no system connection left
        // in the run state.
        QVERIFY(!MojModul::OtvoriKnj(false));
        QCOMPARE(msg.shown().size(), 1);
        QVERIFY(msg.last().text.startsWith(QStringLiteral("Ne postoji sistemska baza podataka")));
        QCOMPARE(msg.last().title, QStringLiteral("Greška kod otvaranja baze podataka"));
        // The program never creates the system database.
        if (dialect == 1)
            QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(!db::runState().conSisBaza);
    }

    void firmRecordLoadsAndCopies()
    {
        auto& c = m_f.sys->connection();
        // An old table: no PIB, no account group, no configuration.
        QVERIFY(c.execute("CREATE TABLE FirmaStara (Id INTEGER, Sifra VARCHAR(20), Firma VARCHAR(150), "
                          "Mesto VARCHAR(20), MaticniBroj VARCHAR(15))"));
        QVERIFY(c.execute("INSERT INTO FirmaStara VALUES (7, 'S1', 'Stara', '', '987')"));
        auto& s = app::appState();
        // A value from a firm loaded earlier. The old table has no such column, so it must survive
        // the load, which shows that a missing column is passed over and not read as empty.
        s.ZiroRacun1Firme = "prethodni";
        s.Godina = "2024";
        ado::Recordset rs;
        QVERIFY(rs.open("SELECT * FROM FirmaStara", c));
        QString status;
        // The hook writes to a local variable, so it is taken off right after the load.
        app::startServices().StatusPoruka = [&](const QString& t) { status = t; };
        MojModul::UcitajFirmu(&rs);
        app::startServices().StatusPoruka = nullptr;
        QCOMPARE(status, QStringLiteral("Stara S1 / 2024"));
        // Without a PIB column the company number from MaticniBroj, 987, takes its place.
        QCOMPARE(s.PibFirme, QStringLiteral("987"));
        QCOMPARE(s.ZiroRacun1Firme, QStringLiteral("prethodni"));
        // There is no configuration column either, and the state then holds "vrk".
        QCOMPARE(s.Konfiguracija, QStringLiteral("vrk"));
        QCOMPARE(s.IdFirme, 7);
        // Name, code and year make the title; the empty place leaves no dash behind the name.
        QCOMPARE(s.NaslovKnjigovodstva, QStringLiteral("Stara S1 / 2024"));

        // The working database's copy: Id 1 when the firm has none, once.
        s.IdFirme = 0;
        auto& w = m_f.work01->connection();
        QVERIFY(MojModul::KreirajTabeluFirma(&w));
        // The second call finds the table filled and must not add the firm again.
        QVERIFY(MojModul::KreirajTabeluFirma(&w));
        QCOMPARE(w.scalar("SELECT COUNT(*) FROM Firma").toInt(), 1);
        QCOMPARE(w.scalar("SELECT Id FROM Firma").toInt(), 1);
        // The name can only have come from the state filled by UcitajFirmu, since FirmaStara is in
        // the other database.
        QCOMPARE(w.scalar("SELECT Firma FROM Firma").toString(), QStringLiteral("Stara"));
        QCOMPARE(w.scalar("SELECT Aktivno FROM Firma").toInt(), 1);
    }

    void usersListIsReadOnce()
    {
        security::UserStore store(m_f.sys->connection());
        security::UserRecord u;
        u.login = "b";
        u.name = "Bojan";
        QVERIFY(store.addUser(u, "lozinka123") > 0);
        u.login = "a";
        u.name = "Ana";
        QVERIFY(store.addUser(u, "lozinka123") > 0);
        // The list is kept between calls, so it is emptied before the test, to force a reading,
        // and again at the end, so that later tests don't get these two users.
        app::resetUserList();
        test::SystemFixture::writeShared("SisBaza", test::SystemFixture::location(*m_f.sys));
        app::sistemskaKonekcija();
        ArrayModel& list = MojModul::DajListuKorisnika();
        QCOMPARE(list.count(1), 2);
        // The first index is the field and the second the user's position. Bojan, added first,
        // comes before Ana, so the order is not alphabetical by name or login.
        QCOMPARE(list.value(0, 1).toString(), QStringLiteral("Bojan"));
        QCOMPARE(list.value(1, 1).toString(), QStringLiteral("Ana"));
        QVERIFY(!db::runState().conSisBaza);
        // The same object comes back although the system connection is closed by now.
        QCOMPARE(&MojModul::DajListuKorisnika(), &list);
        app::resetUserList();
    }
};

VRK_TEST_MAIN(TstFirmYearChoice)
#include "tst_firmyearchoice.moc"
