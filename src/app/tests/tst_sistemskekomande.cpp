// The System menu's commands driven headless: the SQL console window,
// print, help, period, start options, a new login, exit with restart, the
// backup and the local copy, on SQLite and PostgreSQL.
#include "testsupport/TestMain.h"
#include "app/RunObjects.h"
#include "app/administration/frmBackup.h"
#include "app/administration/frmSqlUpiti.h"
#include "app/frmMain.h"
#include "core/session/AppState.h"
#include "core/session/clsUser.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/util/ModZipUnzip.h"
#include "db/basItemExist.h"
#include "db/SqliteKopija.h"
#include "core/session/SystemDatabase.h"
#include "platform/security/Audit.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Users.h"
#include "app/menu/SistemskeKomande.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/SettingsFiles.h"
#include "core/tests/SystemFixture.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DetachedProcess.h"
#include "platform/ado/ConnectionSpec.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtTest/QTest>
#include <sys/stat.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// Looks a control up by object name anywhere below w and ends the whole test process when it is
// not there, so callers dereference the result without a null check. The type takes part in the
// search: "grid" is asked for as a QWidget where visibility matters and as a DataGrid where its
// model is read.
template <class T>
T* child(QObject* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// A form with a print procedure, as the document forms have.
class FormaSaStampom : public QWidget
{
    Q_OBJECT
public:
    // Number of print calls received; it separates a cancelled printer dialog (0) from a confirmed
    // one (1).
    int stampano = 0;
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by its name without
    // the caller knowing this class. The test never calls it directly and sees the effect in the
    // counter.
    Q_INVOKABLE void cmdStampa_Click() { ++stampano; }
};

// Logs in the first administrator, then refuses when told to.
class Prijava : public security::LoginPrompt
{
public:
    // Can be switched between two logins on the same object: newLogin lets the first one through,
    // then sets it to have the next one refused.
    bool odbij = false;
    // A refusal returns before anything is written, so the credentials stay as the caller passed
    // them.
    bool askCredentials(const QString&, const QString&, security::Credentials& a) override
    {
        if (odbij)
            return false;
        a.login = QStringLiteral("admin");
        a.password = QStringLiteral("Tajna-1234");
        return true;
    }
    // Gives the same login and password as askCredentials, so an account created from these
    // answers can log in at the next question. The password and its repetition are set equal on
    // purpose, and the refusal shows in the result alone.
    bool askAdministrator(const QString&, const QString&, security::NewAdministrator& a) override
    {
        a.name = QStringLiteral("Admin");
        a.login = QStringLiteral("admin");
        a.password = a.repeated = QStringLiteral("Tajna-1234");
        return !odbij;
    }
};

// A file that cannot be opened reads as an empty string, so a missing audit log makes the contains
// and endsWith checks fail as ordinary test failures.
QString procitaj(const QString& put)
{
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Reads the remembered SQL text straight from the user registry and not from the console, so the
// test proves what was stored and not what the window shows.
QString zapamceno()
{
    return app::userRegistry().value(QStringLiteral("VrkPro"), QStringLiteral("Upit"), QStringLiteral("Text"));
}

} // namespace

// Each test runs once per dialect row, with init and cleanup around every run. The fixture f owns
// the databases, while the application state the commands work on is global; therefore whatever a
// test changes there must be put back in cleanup, in init or at the end of the test itself.
class TstSistemskeKomande : public QObject
{
    Q_OBJECT
    test::SystemFixture f;
    // Made anew in init and dropped in cleanup. Tests that compare the complete list from texts()
    // rely on starting with no messages from the run before.
    std::unique_ptr<test::ScriptedMessageService> msg;

    // The fixture's own connection, and the same object that init publishes as runState().conBaza:
    // what a test writes through it is visible to the commands without a second connection.
    ado::Connection& work() { return f.work01->connection(); }

    // Opens the console through the registered menu command, so the rights check is part of the
    // path. Gives null when the command reports no success or the form is of another type; callers
    // check this before using it.
    frmSqlUpiti* konzola()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmMain.mnuSQL"));
        return i.uspeh ? qobject_cast<frmSqlUpiti*>(i.forma) : nullptr;
    }
    // The query's rows arrive while the event loop runs, so the wait has to process events instead
    // of blocking. It ends when a recordset exists and is no longer fetching, or gives false after
    // 20 seconds.
    static bool sacekaj(frmSqlUpiti* w)
    {
        return QTest::qWaitFor([w] { return w->rs0() && !w->rs0()->isFetching(); }, 20000);
    }

private slots:
    // Global data rows: each one repeats the whole set of tests, and QFETCH_GLOBAL reads the
    // dialect from the current row.
    void initTestCase_data() { test::addDialectRows(); }
    // Once for the whole run, before any test: otvoriFormu finds the commands by names such as
    // "frmMain.mnuSQL", so they have to be registered first.
    void initTestCase() { app::registrujSistemskeKomande(); }

    void init()
    {
        // The dialect row decides which database the fixture builds. When setUp gives false the
        // run is skipped, not failed, so the tests also work on a machine without a PostgreSQL
        // server.
        QFETCH_GLOBAL(int, dialect);
        if (!f.setUp(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        msg = std::make_unique<test::ScriptedMessageService>();
        // Rights are global and some tests end with PravoSuperuser set to true. Without this reset
        // the next test would start as a superuser.
        app::prava() = app::PravaKorisnika();
        // The run state gets a plain pointer to the fixture's connection, without ownership. The
        // connection text and the dialect are set with it so that all three describe the same
        // database.
        db::runState().conBaza = &work();
        db::runState().KonekcijaBaze = f.work01->spec();
        db::runState().TipBaze = dialect;
        QVERIFY(work().execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, x INTEGER)")));
        // Rows (1, 10), (2, 20) and (3, 30). Later checks count on them: three rows in the grid
        // and in the local copy, and a sum of x of 60.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(work().execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, i * 10}));
        // Grants a single right, "Admin" at level 4, and refuses every other question. That opens
        // the console, while the period command in messagesOfTheMenus is refused. Tests that need
        // something else replace the function.
        app::postaviProveruPrava([](const QString& k, int n) { return k == u"Admin" && n == 4; });
    }

    void cleanup()
    {
        // The main window, users and audit made by a test are let go first, while the connection
        // they may work with is still there; the global pointers are cleared after that.
        app::releaseRunObjects();
        app::appState().cUsers = nullptr;
        app::appState().cAudit = nullptr;
        basItemExist::postaviIzvorDiskova(nullptr);
        // The dialog hooks set by tests are lambdas holding references to local variables of the
        // test, which are gone by now. Default hooks keep a later command from calling into them.
        app::sistemskiDijalozi() = app::SistemskiDijalozi();
        // The consoles are collected first and deleted afterwards. Deleting one window may destroy
        // another, and a QPointer then turns null, so the delete below does nothing for it instead
        // of freeing it twice.
        QList<QPointer<QWidget>> konzole;
        const auto prozori = QApplication::topLevelWidgets();
        for (QWidget* w : prozori)
            if (qobject_cast<frmSqlUpiti*>(w))
                konzole << w;
        for (const auto& w : std::as_const(konzole))
            delete w.data();
        app::postaviProveruPrava(nullptr);
        // The fixture replaces its connection in the next setUp, so the run state must not keep
        // the old address.
        db::runState().conBaza = nullptr;
        msg.reset();
    }

    // Only an administrator gets a console; each call makes a new one.
    void consoleNeedsTheRight()
    {
        // With every right refused the command gives no form and also shows no message, which the
        // next two checks tell apart from a console that failed with an error.
        app::postaviProveruPrava([](const QString&, int) { return false; });
        QVERIFY(!konzola());
        QVERIFY(msg->shown().isEmpty());
        app::postaviProveruPrava([](const QString& k, int n) { return k == u"Admin" && n == 4; });
        frmSqlUpiti* a = konzola();
        frmSqlUpiti* b = konzola();
        QVERIFY(a && b && a != b);
        QVERIFY(a->windowTitle().startsWith(QStringLiteral("SQL Upit / aktivna baza podataka: ")));
        // The title names the active database, and the search ignores case, so "Password=" as well
        // as "PASSWORD" from a connection text would be caught.
        QVERIFY(!a->windowTitle().contains(QStringLiteral("assword"), Qt::CaseInsensitive));
        QCOMPARE(child<QLabel>(a, "status1")->text(), QStringLiteral("KONEKCIJA NA BAZU PODATAKA uspostavljena"));
        // isVisibleTo tells whether the grid would show once its window does, so the answer does
        // not depend on the console being on screen. The grid stays hidden until a query has given
        // rows.
        QVERIFY(!child<QWidget>(a, "grid")->isVisibleTo(a));
    }

    // Start remembers the text, the menu's F5 does not; Shift+Insert brings
    // the remembered text back.  The rows show in the grid with the counts.
    void startRemembersTheText()
    {
        frmSqlUpiti* w = konzola();
        QVERIFY(w);
        auto* text1 = child<QPlainTextEdit>(w, "Text1");
        text1->setPlainText(QStringLiteral("SELECT * FROM t ORDER BY id"));
        // The button is the path that stores the text; the action mnuUpit used further down runs
        // the query without storing it.
        child<QPushButton>(w, "cmdUpit")->click();
        QVERIFY(sacekaj(w));
        QCOMPARE(zapamceno(), QStringLiteral("SELECT * FROM t ORDER BY id"));
        QVERIFY(child<QWidget>(w, "grid")->isVisibleTo(w));
        QCOMPARE(child<DataGrid>(w, "grid")->model()->rowCount(), 3);
        QVERIFY(child<QLabel>(w, "status1")->text().contains(QStringLiteral("Tabela sadrži 3 redova u 2 polja")));
        QVERIFY(child<QPushButton>(w, "cmdNavig_1")->isEnabled());

        text1->setPlainText(QStringLiteral("SELECT x FROM t"));
        child<QAction>(w, "mnuUpit")->trigger();
        QVERIFY(sacekaj(w));
        QCOMPARE(zapamceno(), QStringLiteral("SELECT * FROM t ORDER BY id"));
        // One field instead of the two of the first query proves that the second text really ran,
        // although the remembered one stayed the same.
        QCOMPARE(w->rs0()->fieldCount(), 1);

        // The key must reach the editor itself. The remembered text replaces everything in it:
        // "SELECT x FROM t" is gone afterwards, not extended.
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(text1->toPlainText(), QStringLiteral("SELECT * FROM t ORDER BY id"));
        // An empty text cannot be started.
        text1->setPlainText(QStringLiteral("   "));
        // Three spaces count as empty, so the check looks at the text without its surrounding
        // blanks.
        QVERIFY(!child<QPushButton>(w, "cmdUpit")->isEnabled());
    }

    // Save as, a cancelled open, an open: one line break more, "Snimi"
    // follows the current file.
    void commandFiles()
    {
        frmSqlUpiti* w = konzola();
        QVERIFY(w);
        const QString put = f.dir->filePath(QStringLiteral("komande.vrq"));
        child<QPlainTextEdit>(w, "Text1")->setPlainText(QStringLiteral("UPDATE t SET x = 1;\nSELECT * FROM t"));
        // The answer is queued before the command, because the file dialog is asked for while
        // trigger() is still running and takes its answer at once.
        msg->answerFile(put);
        child<QAction>(w, "mnuFile_2")->trigger();
        QCOMPARE(w->ImeFajla(), put);
        QVERIFY(child<QAction>(w, "mnuFile_1")->isEnabled());
        // An empty name stands for a cancelled dialog. Even then the console forgets its current
        // file, and with it "Snimi" is switched off.
        msg->answerFile(QString());
        child<QAction>(w, "mnuFile_0")->trigger();
        QVERIFY(w->ImeFajla().isEmpty());
        QVERIFY(!child<QAction>(w, "mnuFile_1")->isEnabled());
        msg->answerFile(put);
        child<QAction>(w, "mnuFile_0")->trigger();
        // The file was saved without a final line break, and opening it adds one after the last
        // line: two lines go in and the text comes back ending in "\n".
        QCOMPARE(child<QPlainTextEdit>(w, "Text1")->toPlainText(),
                 QStringLiteral("UPDATE t SET x = 1;\nSELECT * FROM t\n"));
    }

    // Closing with a transaction open asks; No leaves the data untouched.
    void closingAsks()
    {
        frmSqlUpiti* w = konzola();
        QVERIFY(w);
        // The transaction belongs to the console's connection conBsql, while the result is read
        // below through work(). That way the sum shows what was committed and not what the console
        // sees inside its own transaction.
        QVERIFY(w->conBsql()->beginTrans() == ado::BeginResult::Started);
        QVERIFY(w->conBsql()->execute(QStringLiteral("UPDATE t SET x = 0")));
        msg->answer(MsgNo);
        QPointer<frmSqlUpiti> p(w);
        w->close();
        QCOMPARE(msg->texts(), QStringList{QStringLiteral("Postoji otvorena transakcija. Da li da uradim Commit "
                                                          "Trans - da upišem podatke u bazu")});
        // 10 + 20 + 30 is still there; a commit of the update would have given 0.
        QCOMPARE(work().scalar(QStringLiteral("SELECT SUM(x) FROM t")).toInt(), 60);
        // The console destroys itself after closing, and this needs a turn of the event loop. The
        // QPointer notices it, whereas w must not be used any more after close().
        QVERIFY(QTest::qWaitFor([&p] { return p.isNull(); }, 2000));
    }
    // ---- commands of the System, help and exit menus -----------------------

private:
    // The run objects own the window, and a second call destroys the first one. The reference is
    // good until then or until cleanup releases the run objects.
    frmMain& glavna()
    {
        app::runObjects().glavna = std::make_unique<frmMain>();
        return *app::runObjects().glavna;
    }
    // Opens a copy as a database of its own and counts its rows, which proves more than that the
    // file exists. A file that does not open gives -1, so it cannot be mistaken for an empty table
    // with 0 rows.
    int brojKopija(const QString& baza)
    {
        ado::Connection c;
        if (!c.open(QStringLiteral("Provider=SQLITE;Data Source=") + baza))
            return -1;
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt();
    }

private slots:
    // Print: nothing without a child form or after a cancelled printer
    // dialog; a form without a print procedure is left alone.
    void printTheActiveForm()
    {
        frmMain& g = glavna();
        int pitano = 0;
        bool izbor = false;
        // Stands in for the printer dialog and counts how often it is asked. It confirms only
        // under the title "Štampa", so a wrong title would leave the form unprinted and fail the
        // count further down.
        app::sistemskiDijalozi().stampac = [&](const QString& naslov) {
            ++pitano;
            return naslov == u"Štampa" && izbor;
        };
        app::otvoriFormu(QStringLiteral("frmMain.mnuFilePrint"));
        QCOMPARE(pitano, 0);
        auto* forma = new FormaSaStampom;
        g.mdiArea()->addSubWindow(forma)->show();
        // Showing a child does not guarantee that it becomes the active one, and the command works
        // on the active child, so it is activated explicitly.
        g.mdiArea()->setActiveSubWindow(g.mdiArea()->subWindowList().first());
        app::otvoriFormu(QStringLiteral("frmMain.mnuFilePrint"));
        QCOMPARE(pitano, 1);
        QCOMPARE(forma->stampano, 0);
        izbor = true;
        app::otvoriFormu(QStringLiteral("frmMain.mnuFilePrint"));
        QCOMPARE(forma->stampano, 1);
        g.mdiArea()->closeAllSubWindows();
        g.mdiArea()->addSubWindow(new QWidget)->show();
        g.mdiArea()->setActiveSubWindow(g.mdiArea()->subWindowList().first());
        app::otvoriFormu(QStringLiteral("frmMain.mnuFilePrint"));
        // Asked once for the cancelled, once for the confirmed and once for the plain widget. The
        // dialog therefore comes before the search for a print procedure, and a form without one
        // passes in silence.
        QCOMPARE(pitano, 3);
        QVERIFY(msg->shown().isEmpty());
    }

    // Horizontal tiling: one above another, each the full width.
    void tileHorizontally()
    {
        frmMain& g = glavna();
        // A fixed size and a shown window give the MDI area a real viewport, against which the
        // widths are measured.
        g.resize(800, 600);
        g.show();
        for (int i = 0; i < 2; ++i)
            g.mdiArea()->addSubWindow(new QWidget)->show();
        g.akcija(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
        const auto deca = g.mdiArea()->subWindowList();
        QCOMPARE(deca[0]->width(), g.mdiArea()->viewport()->width());
        QCOMPARE(deca[1]->width(), g.mdiArea()->viewport()->width());
        // Both children start at the left edge or fill the width, and the second begins exactly
        // where the first ends: with a first child 250 high, the second has y 250.
        QCOMPARE(deca[0]->x(), 0);
        QCOMPARE(deca[1]->y(), deca[0]->height());
    }

    // Period without the right, help without a file or a viewer, the
    // updater: their messages.
    void messagesOfTheMenus()
    {
        frmMain& g = glavna();
        // The messages take their title from the main window, so a known one is set to compare
        // with.
        g.setWindowTitle(QStringLiteral("Vrk Pro - Mesara"));
        app::otvoriFormu(QStringLiteral("frmMain.mnuPeriodAdm"));
        QCOMPARE(msg->last().text, QStringLiteral("Nemate pravo administracije perioda. Obratite se svom "
                                                  "administratoru ili šefu računovodstva."));
        QCOMPARE(msg->last().style, int(MsgCritical));
        app::otvoriFormu(QStringLiteral("frmMain.mnuHelpContents"));
        QCOMPARE(msg->last().text, QStringLiteral("Uputstvo za rad nije uradjeno, molimo vas budite strpljivi."));
        QCOMPARE(msg->last().title, QStringLiteral("Vrk Pro - Mesara"));
        // Until now no manual was configured, which gave the first help message. With a path set,
        // the viewer is called with exactly that path, and its false result leads to the second
        // message.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("UputstvoZaRad"),
                                     f.dir->filePath(QStringLiteral("nema.pdf")));
        QString otvoren;
        app::sistemskiDijalozi().pomoc = [&](const QString& fajl) {
            otvoren = fajl;
            return false;
        };
        app::otvoriFormu(QStringLiteral("frmMain.mnuHelpContents"));
        QCOMPARE(otvoren, f.dir->filePath(QStringLiteral("nema.pdf")));
        QCOMPARE(msg->last().text, QStringLiteral("Sistem za pomoc nije pravilno instaliran na ovoj radnoj stanici"));
        app::otvoriFormu(QStringLiteral("frmMain.mnuAzurirajSve"));
        QCOMPARE(msg->last().title, QStringLiteral("Ažuriranje programa"));
        QVERIFY(msg->last().text.startsWith(QStringLiteral("Novi program za ažuriranje još nije instaliran")));
    }

    // The start options are stored for the next start and taken by the run.
    void startOptions()
    {
        frmMain& g = glavna();
        app::opcije().UcitajArtikleStart = true;
        QAction* a = g.akcija(QStringLiteral("mnuUcitajArtikleStart"));
        // setChecked only prepares the state and does not emit triggered. The trigger() that
        // follows first flips the checkable action to off and then runs the command, which
        // therefore sees the new value.
        a->setChecked(true);
        a->trigger();
        QVERIFY(!a->isChecked());
        // The registry keeps the option as the text "False", and the running options change in the
        // same step; both places are checked because the next start reads one and the current run
        // the other.
        QCOMPARE(app::userRegistry().value(QStringLiteral("Merolit"), QStringLiteral("Startup"),
                                           QStringLiteral("UcitajArtikleStart")),
                 QStringLiteral("False"));
        QVERIFY(!app::opcije().UcitajArtikleStart);
    }

    // "Nastavak rada" at the exit question: the program stays, the computer
    // is not restarted.
    void restartAnsweredWithContinue()
    {
        frmMain& g = glavna();
        g.show();
        // No is the answer for continuing. The exit question must come exactly once, and the
        // window must still be visible after it.
        msg->answer(MsgNo);
        app::otvoriFormu(QStringLiteral("frmMain.mnuExit"), {2});
        QCOMPARE(msg->texts(), QStringList{QStringLiteral("Izlaz iz programa")});
        QVERIFY(g.isVisible());
    }

    // A new login: accepted, the audit line and the new user stamped;
    // refused, its audit line and no user.
    void newLogin()
    {
        Prijava prompt;
        auto& o = app::runObjects();
        o.users = std::make_unique<security::Users>();
        o.audit = std::make_unique<security::Audit>();
        const QString log = f.dir->filePath(QStringLiteral("audit.log"));
        // The log gets its file name before the audit is handed to the users, so that the login
        // lines end up in the file read below.
        o.audit->setFileName(log);
        o.users->setConnection(&f.sys->connection());
        o.users->setPrompt(&prompt);
        o.users->setAudit(o.audit.get());
        app::napraviCUser(0);
        glavna();
        // Rights start empty and the function below grants just "SUPERUSER" at level 4.
        // PravoSuperuser can then be true only because the new login worked the rights out again.
        app::prava() = app::PravaKorisnika();
        app::postaviProveruPrava([](const QString& k, int n) { return k == u"SUPERUSER" && n == 4; });
        QVERIFY(app::NovaPrijava());
        // The menus were set again for him.
        QVERIFY(app::prava().PravoSuperuser);
        QVERIFY(app::appState().KorisnikId > 0);
        QCOMPARE(app::cUser()->DefaultUserId(), app::appState().KorisnikId);
        QVERIFY(procitaj(log).contains(QStringLiteral("Ponovna Prijava\tOK")));
        // Refused from the exit menu: its audit line, then the end without
        // the exit question and without a logout line.
        prompt.odbij = true;
        frmMain& g = *app::runObjects().glavna;
        g.show();
        app::otvoriFormu(QStringLiteral("frmMain.mnuExit"), {5});
        // Checked with endsWith and not contains: a logout line written after the refusal would be
        // the last one and fail the test.
        QVERIFY(procitaj(log).endsWith(QStringLiteral("Prijava\tNeispravan pokušaj\n")));
        QVERIFY(!g.isVisible());
        QVERIFY(!msg->texts().contains(QStringLiteral("Izlaz iz programa")));
        QCOMPARE(app::appState().cAudit, nullptr);
        app::oslobodiCUser();
    }

    // The backup on SQLite while another connection writes: the archive of
    // the day holds every committed row and is replaced by the next one;
    // a removable volume gets its zip; a failed copy is told; the user,
    // rights and the working connection stay.
    void backupOnSqlite()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 1 is the SQLite row; the other one has no file to copy and goes through a
        // configured program, which is not set in this test.
        if (dialect != 1) {
            // A server database: the configured program, else the message.
            app::otvoriFormu(QStringLiteral("frmMain.mnuSnimi"));
            QCOMPARE(msg->texts(), QStringList{QStringLiteral("Na ovoj radnoj stanici nije instaliran program za "
                                                              "administriranje SQL server baze podataka")});
            return;
        }
        QTemporaryDir fles;
        // Replaces the list of disks with two known ones. The entry marked 2 is the removable
        // volume, a temporary folder, and Drive1 offers it below. The path is captured by value,
        // since cleanup drops the function after fles is gone.
        basItemExist::postaviIzvorDiskova([p = fles.path()] {
            return QList<basItemExist::Disk>{{QStringLiteral("/"), 3}, {p, 2}};
        });
        // A second connection to the same file stays open during the backup. Its fourth row is
        // committed at once, so the copy has to contain 4 rows even though the working connection
        // did not write it.
        ado::Connection pisac;
        QVERIFY(pisac.open(f.work01->spec()));
        QVERIFY(pisac.execute(QStringLiteral("INSERT INTO t VALUES (4, 40)")));
        frmBackup dlg;
        dlg.Ucitaj();
        QVERIFY(child<QRadioButton>(&dlg, "optPutanja_2")->isChecked());
        QVERIFY(!child<QRadioButton>(&dlg, "optPutanja_0")->isEnabled());
        QCOMPARE(child<QComboBox>(&dlg, "Drive1")->currentText(), fles.path());
        QVERIFY(dlg.Arhiviraj());
        // The base name of the working database carries all derived names. For "Knj 01.db" the
        // copy in the archive is "Knj 01_Kopija.db", while the zip on the volume drops the spaces
        // and is "Arh_Knj01.zip".
        const QString n = QFileInfo(child<QLineEdit>(&dlg, "txtBaza")->text()).completeBaseName();
        const QString arhiva = frmBackup::folderArhive();
        // Named by day and month without the year: on 5 March the file is arhiv05-03.zip. A second
        // backup on that day meets the same name.
        const QString dnevna = QDir(arhiva).filePath(QStringLiteral("arhiv") +
                                                     QDate::currentDate().toString(QStringLiteral("dd-MM")) +
                                                     QStringLiteral(".zip"));
        QVERIFY(QFileInfo::exists(dnevna));
        QVERIFY(QFileInfo::exists(QDir(fles.path()).filePath(QStringLiteral("Arh_") + QString(n).remove(u' ') +
                                                             QStringLiteral(".zip"))));
        QTemporaryDir van;
        QVERIFY(ModZipUnzip::Raspakuj(dnevna, van.path()));
        QCOMPARE(brojKopija(QDir(van.path()).filePath(n + QStringLiteral("_Kopija.db"))), 4);

        // The same day again, after one more row: the archive is replaced.
        QVERIFY(pisac.execute(QStringLiteral("INSERT INTO t VALUES (5, 50)")));
        child<QRadioButton>(&dlg, "optPutanja_1")->setChecked(true);
        QVERIFY(dlg.Arhiviraj());
        QTemporaryDir van2;
        QVERIFY(ModZipUnzip::Raspakuj(dnevna, van2.path()));
        // A single file in the archive shows that it was written anew; the count of 5 shows that
        // the content is that of the second run.
        QCOMPARE(QDir(van2.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(brojKopija(QDir(van2.path()).filePath(n + QStringLiteral("_Kopija.db"))), 5);
        QVERIFY(msg->last().text.startsWith(QStringLiteral("Završeno arhiviranje podataka")));

        // A database that cannot be copied is told (to a superuser, who may
        // name any file).
        app::prava().PravoSuperuser = true;
        child<QLineEdit>(&dlg, "txtBaza")->setText(f.dir->filePath(QStringLiteral("nema.db")));
        QVERIFY(!dlg.Arhiviraj());
        QVERIFY(msg->last().text.startsWith(QStringLiteral("Kopiranje podataka nije ispravno")));
        // The working connection is still there for the next command.
        QVERIFY(db::runState().conBaza->execute(QStringLiteral("UPDATE t SET x = 1 WHERE id = 1")));
    }

    // "All databases" as a user limited to his firm packs only his firm's
    // years, never the other firm's nor the system database with every
    // user's password hash; a superuser's packs them all.  The archive, its
    // folder and the copies are the owner's alone whatever the umask.
    void allDatabasesAreTheUsersOwn()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1) {
            // On the server the archive is the administration program's: a
            // user limited to his firm hands it his working database alone,
            // whatever the data folder or the server holds.
            f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
            app::appState().KorisnikLogin = QStringLiteral("ana");
            app::appState().SifraFirme = QStringLiteral("01");
            QTemporaryDir alat;
            const QString program = alat.filePath(QStringLiteral("pgadmin"));
            {
                // The inner block closes the file before its permissions change, so the script is
                // complete on disk when it is marked as executable.
                QFile p(program);
                QVERIFY(p.open(QIODevice::WriteOnly));
                p.write("#!/bin/sh\n");
            }
            QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"),
                                         QStringLiteral("ProgramAdministracijeBaze"), program);
            QList<shell::DetachedRequest> pokrenuti;
            // Records the request instead of starting a process, and its true result counts as a
            // successful start. It holds a reference to the local list, so it is taken out again
            // right after the command and before any check can leave the test.
            shell::setDetachedRequestStarter([&pokrenuti](const shell::DetachedRequest& r) {
                pokrenuti << r;
                return true;
            });
            app::otvoriFormu(QStringLiteral("frmMain.mnuSnimi"));
            shell::setDetachedRequestStarter({});
            app::appState().KorisnikLogin.clear();
            QCOMPARE(msg->texts(), QStringList{});
            QCOMPARE(pokrenuti.size(), 1);
            QCOMPARE(pokrenuti[0].program, QFileInfo(program).absoluteFilePath());
            // The single argument is the name of the working database, taken from the connection
            // text.
            QCOMPARE(pokrenuti[0].arguments, QStringList{ado::ConnectionSpec::parse(f.work01->spec()).database});
            QVERIFY(!QFileInfo::exists(frmBackup::folderArhive()));
            return;
        }
        // Sets the mask for the test and puts the old one back in the destructor, also when a
        // failed check returns early. With 022 an ordinary new file gets 0644, readable by
        // everybody, so private files below can only come from the backup's own doing.
        struct Umask
        {
            mode_t staro = ::umask(022);
            ~Umask() { ::umask(staro); }
        } umaska;
        const QDir podaci(f.dir->filePath(QStringLiteral("podaci")));
        QVERIFY(QDir().mkpath(podaci.path()));
        const auto kopiraj = [&](ado::Connection& c, const char* ime) {
            QString greska;
            return db::kopirajSqliteBazu(c, podaci.filePath(QString::fromLatin1(ime)), &greska);
        };
        QVERIFY(kopiraj(work(), "Knj01_2025.db") && kopiraj(work(), "Knj01_2026.db")
                && kopiraj(f.work02->connection(), "Knj02_2025.db"));
        auto& sys = f.sys->connection();
        // Must run before the insert of the year 2026. That row has Sifra '01' as well, and this
        // update would otherwise point both years to the file of 2025.
        QVERIFY(sys.execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = '01'"),
                            {podaci.filePath(QStringLiteral("Knj01_2025.db"))}));
        QVERIFY(sys.execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = '02'"),
                            {podaci.filePath(QStringLiteral("Knj02_2025.db"))}));
        QVERIFY(sys.execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) "
                                           "VALUES (1, '01', '2026', ?, 1)"),
                            {podaci.filePath(QStringLiteral("Knj01_2026.db"))}));
        f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
        // The system database is copied last, after the years and the user's firm are in it. The
        // application is then pointed to the copy, and rows added to sys later would be missing
        // there.
        QVERIFY(kopiraj(sys, "Sistem.db"));
        test::SystemFixture::writeShared(QStringLiteral("SisBaza"), podaci.filePath(QStringLiteral("Sistem.db")));
        app::sistemskaKonekcija();
        app::appState().KorisnikLogin = QStringLiteral("ana");
        app::appState().SifraFirme = QStringLiteral("01");
        const QString arhiva = frmBackup::folderArhive();
        QVERIFY(!QFileInfo::exists(arhiva));
        const QString dnevna = QDir(arhiva).filePath(QStringLiteral("arhiv") +
                                                     QDate::currentDate().toString(QStringLiteral("dd-MM")) +
                                                     QStringLiteral(".zip"));
        // Drives the dialog as a user does: select all, type over the path, tick "all databases",
        // save. Returns the sorted file names from the day's archive, or one entry "nema arhive"
        // if it cannot be unpacked, so a failed backup shows up in the list comparison.
        const auto snimi = [&] {
            frmBackup dlg;
            dlg.Ucitaj();
            auto* baza = child<QLineEdit>(&dlg, "txtBaza");
            baza->setFocus();
            QTest::keyClick(baza, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(baza, podaci.filePath(QStringLiteral("Knj01_2025.db")));
            QTest::mouseClick(child<QCheckBox>(&dlg, "chkSve"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSnimi"), Qt::LeftButton);
            QTemporaryDir van;
            if (!ModZipUnzip::Raspakuj(dnevna, van.path()))
                return QStringList{QStringLiteral("nema arhive")};
            return QDir(van.path()).entryList(QDir::Files, QDir::Name);
        };
        // True when neither group nor others have any permission: 0600 and 0700 pass, 0644 does
        // not.
        const auto privatno = [](const QString& putanja) {
            return (QFileInfo(putanja).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                        QFileDevice::WriteOther | QFileDevice::ExeOther)) == 0;
        };
        QCOMPARE(snimi(), (QStringList{QStringLiteral("Knj01_2025.db"), QStringLiteral("Knj01_2026.db")}));
        QVERIFY(msg->last().text.startsWith(QStringLiteral("Završeno arhiviranje podataka")));
        QVERIFY(privatno(dnevna));
        QVERIFY(privatno(arhiva));
        // A folder can be entered only with the execute bit, so taking the rights from others must
        // leave this one to the owner.
        QVERIFY(QFileInfo(arhiva).permissions() & QFileDevice::ExeOwner);
        QVERIFY(privatno(QDir(arhiva).filePath(QStringLiteral("Knj01_2026.db"))));

        // The same steps again with a new dialog and the same archive name; the user and the typed
        // path are unchanged, so the two additional files come from this right alone.
        app::prava().PravoSuperuser = true;
        QCOMPARE(snimi(), (QStringList{QStringLiteral("Knj01_2025.db"), QStringLiteral("Knj01_2026.db"),
                                       QStringLiteral("Knj02_2025.db"), QStringLiteral("Sistem.db")}));
        QVERIFY(privatno(dnevna));
        app::appState().KorisnikLogin.clear();
    }

    // The path typed into "Baza podataka:" is the user's to change: a user
    // limited to firm 01 archives only his own books however the path is
    // written; another firm's year, the system database with every user's
    // password hash, a file outside the data folder or a path climbing out
    // with ".." are refused and nothing is written.  A superuser archives
    // the file he names.
    void typedPathIsTheUsersOwn_data()
    {
        QTest::addColumn<QString>("kucano");  // relative to the data folder; "@" starts a path from the cwd
        QTest::addColumn<bool>("njegova");
        QTest::newRow("his year") << "Knj01_2025.db" << true;
        // Leads out of the data folder and back into it, to the very file of the first row. It
        // must be accepted, so the comparison cannot be made on the typed text.
        QTest::newRow("his year through ..") << "../podaci/Knj01_2025.db" << true;
        QTest::newRow("other firm's year") << "Knj02_2025.db" << false;
        QTest::newRow("system database") << "Sistem.db" << false;
        QTest::newRow("outside the data folder") << "../van/Tudja.db" << false;
        QTest::newRow("relative path with ..") << "@Knj02_2025.db" << false;
    }
    void typedPathIsTheUsersOwn()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, kucano);
        QFETCH(bool, njegova);
        if (dialect != 1)
            return;  // a server database is archived by its own program
        // No removable disk in the list, so nothing is written to a volume of the machine the test
        // runs on.
        basItemExist::postaviIzvorDiskova([] { return QList<basItemExist::Disk>{{QStringLiteral("/"), 3}}; });
        const QDir podaci(f.dir->filePath(QStringLiteral("podaci")));
        QVERIFY(QDir().mkpath(podaci.path()) && QDir().mkpath(f.dir->filePath(QStringLiteral("van"))));
        const auto kopiraj = [](ado::Connection& c, const QString& put) {
            QString greska;
            return db::kopirajSqliteBazu(c, put, &greska);
        };
        auto& sys = f.sys->connection();
        QVERIFY(kopiraj(work(), podaci.filePath(QStringLiteral("Knj01_2025.db"))));
        QVERIFY(kopiraj(f.work02->connection(), podaci.filePath(QStringLiteral("Knj02_2025.db"))));
        QVERIFY(kopiraj(f.work02->connection(), f.dir->filePath(QStringLiteral("van/Tudja.db"))));
        QVERIFY(sys.execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = '01'"),
                            {podaci.filePath(QStringLiteral("Knj01_2025.db"))}));
        QVERIFY(sys.execute(QStringLiteral("UPDATE Godine SET Baza = ? WHERE Sifra = '02'"),
                            {podaci.filePath(QStringLiteral("Knj02_2025.db"))}));
        f.exec("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')");
        QVERIFY(kopiraj(sys, podaci.filePath(QStringLiteral("Sistem.db"))));
        test::SystemFixture::writeShared(QStringLiteral("SisBaza"), podaci.filePath(QStringLiteral("Sistem.db")));
        app::sistemskaKonekcija();
        app::appState().KorisnikLogin = QStringLiteral("ana");
        app::appState().SifraFirme = QStringLiteral("01");
        db::runState().KonekcijaBaze = QStringLiteral("Provider=SQLITE;Data Source=") + podaci.filePath(QStringLiteral("Knj01_2025.db"));
        // A plain value is appended unresolved, so "../van/Tudja.db" becomes
        // <podaci>/../van/Tudja.db with its ".." intact. A value with "@" loses the sign and is
        // rewritten relative to the current directory.
        const QString put = kucano.startsWith(u'@') ? QDir::current().relativeFilePath(podaci.filePath(kucano.mid(1)))
                                                    : podaci.path() + u'/' + kucano;
        // Guards the test row itself: if the current directory happened to lie above the data
        // folder, the relative path would have no ".." and the case would check nothing.
        QVERIFY(!kucano.startsWith(u'@') || put.contains(QStringLiteral("..")));
        const QString arhiva = frmBackup::folderArhive();
        // The folder that holds the archive folder; the "Arh_" zip files are looked for there.
        const QString koren = QFileInfo(arhiva).absolutePath();
        const QString kopija = QDir(arhiva).filePath(QFileInfo(put).completeBaseName() + QStringLiteral("_Kopija.db"));
        const auto arhiviraj = [&] {
            // Starts every attempt with an empty message list, so the exact comparison after a
            // refusal and the last message after a success belong to this attempt.
            msg->clear();
            frmBackup dlg;
            dlg.Ucitaj();
            auto* baza = child<QLineEdit>(&dlg, "txtBaza");
            baza->setFocus();
            QTest::keyClick(baza, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(baza, put);
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSnimi"), Qt::LeftButton);
        };
        const auto nistaNapisano = [&] {
            return !QFileInfo::exists(arhiva)
                   && QDir(koren).entryList({QStringLiteral("Arh_*")}, QDir::Files).isEmpty();
        };
        // Establishes that nothing is there beforehand. Only then does the same check after a
        // refusal prove that the refused attempt wrote nothing.
        QVERIFY(nistaNapisano());
        arhiviraj();
        if (njegova) {
            QVERIFY2(msg->last().text.startsWith(QStringLiteral("Završeno arhiviranje podataka")),
                     qPrintable(msg->last().text));
            QVERIFY(QFileInfo::exists(kopija));
        } else {
            // The message repeats the path as it was typed, not the resolved one, and it is the
            // only message shown.
            QCOMPARE(msg->texts(), QStringList{QStringLiteral("Nemate pravo da arhivirate bazu ") + put + u'.'});
            QVERIFY(nistaNapisano());
            // A superuser keeps the free path.
            app::prava().PravoSuperuser = true;
            // The same path now succeeds, which shows that the refusal came from the user's rights
            // and not from a file that could not be read.
            arhiviraj();
            QVERIFY2(msg->last().text.startsWith(QStringLiteral("Završeno arhiviranje podataka")),
                     qPrintable(msg->last().text));
            QVERIFY(QFileInfo::exists(kopija));
        }
        app::appState().KorisnikLogin.clear();
    }

    // The local copy: a database file that opens with the same rows, or a
    // dump of the server database; a failure is told with its reason.
    void localCopy()
    {
        QFETCH_GLOBAL(int, dialect);
        app::appState().SifraFirme = QStringLiteral("01");
        app::otvoriFormu(QStringLiteral("frmMain.mnuSnimiWs"));
        const QString folder = MojModul::folderLokalneKopije();
        QVERIFY2(msg->last().text == QStringLiteral("Završeno snimanje podataka podaci se nalaze u folderu ") + folder,
                 qPrintable(msg->last().text));
        if (dialect == 1) {
            // The file name is built from "Backup" and the firm's code, here "01", and the three
            // rows are those of init.
            QCOMPARE(brojKopija(QDir(folder).filePath(QStringLiteral("Backup01.db"))), 3);
        } else {
            const QString ime = ado::ConnectionSpec::parse(f.work01->spec()).database;
            // The dump's name joins the database name and "bak" without a dot: a database named
            // proba gives "probabak". Its content is not read, just that it is not empty.
            QVERIFY(QFileInfo(QDir(folder).filePath(ime + QStringLiteral("bak"))).size() > 0);
        }
        // A folder that cannot be made.
        QFile blok(f.dir->filePath(QStringLiteral("fajl")));
        QVERIFY(blok.open(QIODevice::WriteOnly));
        blok.close();
        // A regular file named "fajl" stands where the path needs a folder, so creating
        // "fajl/Backup" fails for any user, even one whom folder permissions would not stop.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("FolderBackup"),
                                     f.dir->filePath(QStringLiteral("fajl/Backup")));
        app::otvoriFormu(QStringLiteral("frmMain.mnuSnimiWs"));
        QVERIFY(msg->last().text.startsWith(QStringLiteral("Snimanje podataka nije uspelo, desila se greška: ")));
        QCOMPARE(msg->last().style, int(MsgCritical));
    }
};

// The classes with Q_OBJECT are declared in this source file and not in a header, so the generated
// moc code has to be included after them.
VRK_TEST_MAIN(TstSistemskeKomande)
#include "tst_sistemskekomande.moc"
