// The start dialogs driven headless through their named controls: the
// database server login (cancel, Windows login, a failed and a real
// connection), the server parameters (required boxes in network mode,
// what is stored) and the firm and year chooser (code search, filter, all
// firms, a refused year and cancel).
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/session/ServerSetup.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/SystemDatabase.h"
#include "app/start/frmKnj.h"
#include "app/start/frmSQLServersLogin.h"
#include "app/start/frmServer.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/grid/DataGrid.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;

namespace {

// Prikaz() does not return until its dialog is closed, so the action has to be lined up before the
// call: the timer then fires from the dialog's own event loop. Every 10 ms it looks at the active
// modal widget and does nothing until the object name matches.
void whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name)
            return;
        // Stopped before act runs, so the action is carried out once even if act runs the event
        // loop itself, as the QTRY checks do. The timer is inside its own timeout signal here,
        // hence deleteLater() and not delete.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// Looks through the whole widget tree for a control with both this object name and type T; the
// right name on another type counts as missing. qFatal ends the program, so callers use the result
// without a null check.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Reads column 0, the firm code, through the grid's view model, so the result is what the list
// offers at that moment, in its order and after the name filter.
QStringList codes(QWidget* dlg)
{
    auto* grid = child<DataGrid>(dlg, "lista");
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->viewModel()->index(r, 0).data().toString();
    return out;
}

} // namespace

// The tests share the firms made in initTestCase, the settings under m_dir and the process-wide
// app::appState() and db::runState(). A test that changes one of these sets it up for itself or
// puts it back; chooserByKeys works on a system database of its own.
class TstStartForms : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The XDG folders are redirected before any settings are touched, so that the tests
        // neither read nor change the configuration of the user who runs them.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        app::SystemAdministration admin(m_dir.filePath("deljeno"), QString(), [](const QString&) {});
        QVERIFY(admin.init());
        QVERIFY(admin.addFirm("01", "Mesara"));
        QVERIFY(admin.addFirm("02", "Pekara"));
        QVERIFY(admin.addFirm("03", "Stara pekara"));
        QVERIFY(admin.addYear("01", "2024"));
        QVERIFY(admin.addYear("01", "2025"));
        // Archiving has no call in the administration used here, so the flag is written with SQL.
        // With Aktivno = 0 firm 03 stays out of the chooser's first list and turns up when all
        // firms are asked for.
        ado::Connection c;
        QVERIFY(c.open(admin.systemConnectionText()));
        QVERIFY(c.execute("UPDATE Firma SET Aktivno = 0 WHERE Sifra = '03'"));
        QVERIFY(c.execute("UPDATE Firma SET Mesto = 'Bar' WHERE Sifra = '01'"));
    }

    // ---- database server login ------------------------------------------

    void loginCancelReturns()
    {
        QString server = "srv", baza = "prodaja", user = "putnik", pass = "x";
        whenShown("frmSQLServersLogin", [](QWidget* dlg) {
            QCOMPARE(child<QComboBox>(dlg, "txtServer")->currentText(), QStringLiteral("srv"));
            QVERIFY(!child<QCheckBox>(dlg, "chkAuthentication")->isChecked());
            child<QComboBox>(dlg, "txtBaza")->setEditText("druga");
            child<QPushButton>(dlg, "cmdCancel")->click();
        });
        frmSQLServersLogin f;
        // Prikaz takes the four strings by reference: they fill the boxes on the way in and
        // receive the boxes' text on the way out.
        f.Prikaz(server, baza, user, pass);
        QVERIFY(!f.bOk);
        // The edited text comes back even after Cancel: baza went in as "prodaja" and is now
        // "druga". A caller therefore has to look at bOk, not at the strings, to learn whether the
        // login was accepted.
        QCOMPARE(baza, QStringLiteral("druga"));
        QCOMPARE(user, QStringLiteral("putnik"));
    }

    // The form is never shown here. Toggling the check box is enough to run its handler, and
    // isEnabled() answers for a hidden widget too.
    void windowsLoginDisablesTheLoginFields()
    {
        frmSQLServersLogin f;
        auto* chk = child<QCheckBox>(&f, "chkAuthentication");
        chk->setChecked(true);
        QVERIFY(!child<QGroupBox>(&f, "Frame1")->isEnabled());
        QVERIFY(!child<QLabel>(&f, "Label1")->isEnabled());
        chk->setChecked(false);
        QVERIFY(child<QGroupBox>(&f, "Frame1")->isEnabled());
    }

    void connectionTexts_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("text");
        // The test passes "u" and "p" for this row as well; the expected text has Integrated
        // Security in place of User ID and Password.
        QTest::newRow("windows ignores the login")
            << "SRV" << true
            << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Data Source=SRV;Initial Catalog=B";
        QTest::newRow("login") << "SRV" << false
                               << "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=u;Password=p;Data Source=SRV;"
                                  "Initial Catalog=B";
        // A comma separates host and port in the server box: "db.primer,5433" becomes Data
        // Source=db.primer followed by Port=5433. Without a comma, as in "SRV", no Port part is
        // written.
        QTest::newRow("server with port") << "db.primer,5433" << true
                                          << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                                             "Data Source=db.primer;Port=5433;Initial Catalog=B";
    }
    // Database, user and password are the same for each row, so the rows differ just in the server
    // text and the kind of login. The function is static and needs no form.
    void connectionTexts()
    {
        QFETCH(QString, server);
        QFETCH(bool, windows);
        QFETCH(QString, text);
        QCOMPARE(frmSQLServersLogin::connectionText(server, "B", windows, "u", "p"), text);
    }

    void failedConnectionKeepsTheDialog()
    {
        // Takes the place of the real message boxes, which would wait for a user. It has to exist
        // before the dialog tries to connect.
        test::ScriptedMessageService msg;
        QString server = "/nema/takvog/servera,1", baza = "x", user = "a", pass = "b";
        // Starts at -1 so that a dialog that never came up is told apart from one that showed no
        // message: the check for 1 below fails in both cases, with a different number.
        int boxes = -1;
        whenShown("frmSQLServersLogin", [&](QWidget* dlg) {
            // click() runs the whole connection attempt before it returns, so the message count
            // and the dialog's visibility can be read straight after it.
            child<QPushButton>(dlg, "cmdOK")->click();
            boxes = int(msg.shown().size());
            QVERIFY(dlg->isVisible());
            // A failed attempt leaves the dialog open, so something has to close it or Prikaz
            // would never return.
            child<QPushButton>(dlg, "cmdCancel")->click();
        });
        frmSQLServersLogin f;
        f.Prikaz(server, baza, user, pass);
        QCOMPARE(boxes, 1);
        QCOMPARE(msg.last().title, QStringLiteral("Greška konekcije"));
        QVERIFY(msg.last().text.startsWith(QStringLiteral("Greška: ")));
        QVERIFY(!f.bOk);
    }

    void connectsToTheTestServer()
    {
        const QString spec = test::postgresServerSpec();
        if (spec.isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const auto s = ado::ConnectionSpec::parse(spec);
        // Server and port are joined as "host,port", the form that the server box takes and
        // connectionText() splits again.
        QString server = s.host + ',' + QString::number(s.port), baza = s.database, user = s.user, pass = "nije-bitna";
        whenShown("frmSQLServersLogin", [](QWidget* dlg) { child<QPushButton>(dlg, "cmdOK")->click(); });
        frmSQLServersLogin f;
        f.Prikaz(server, baza, user, pass);
        QVERIFY(f.bOk);
        // On success the form keeps the open connection in conSQLa for its caller, so bOk comes
        // with a connection that is ready for use.
        QVERIFY(f.conSQLa && f.conSQLa->isOpen());
        QCOMPARE(user, s.user);
    }

    // ---- server parameters ------------------------------------------------

    void serverDialogRequiresBoxesInNetworkMode()
    {
        // Stores a known state first, local mode with a path, so that the values read back at the
        // end can only have come from the dialog.
        QVERIFY(app::saveServerParameters({m_dir.filePath("deljeno"), false, "", "", ""}));
        frmServer f;
        f.show();
        QApplication::setActiveWindow(&f);
        // A widget has the keyboard focus only while its window is active. Without this wait the
        // hasFocus() checks below would fail whatever the dialog does.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* path = child<QLineEdit>(&f, "txtServer(2)");
        QCOMPARE(path->text(), m_dir.filePath("deljeno"));
        QVERIFY(!child<QLineEdit>(&f, "txtServer(1)")->isEnabled());
        // optMreza(0) is the network choice; it opens the file server box, which is disabled in
        // local mode.
        child<QRadioButton>(&f, "optMreza(0)")->setChecked(true);
        QVERIFY(child<QLineEdit>(&f, "txtServer(1)")->isEnabled());
        // Tabbing out of an empty path keeps the focus there with the reason.
        path->clear();
        path->setFocus();
        QTRY_VERIFY(path->hasFocus());
        // Leaving the box is what starts the check, so the focus is first confirmed in the path
        // box and then sent elsewhere. QTRY allows for the focus coming back a little later
        // through the event loop.
        child<QLineEdit>(&f, "txtServer(3)")->setFocus();
        QTRY_VERIFY(path->hasFocus());
        QCOMPARE(child<QLabel>(&f, "lblStatus")->text(),
                 QStringLiteral("Morate uneti putanju do baze podataka (\\Program Files\\Vrk)"));
        // "U redu" refuses too, then stores what the boxes say.
        child<QPushButton>(&f, "cmdOk")->click();
        QVERIFY(f.isVisible());
        path->setText(m_dir.filePath("mreza"));
        child<QLineEdit>(&f, "txtServer(1)")->setText("fajlserver");
        // The database server box is written in capitals when it is left.
        auto* instance = child<QLineEdit>(&f, "txtServer(3)");
        instance->setText("db.primer");
        instance->setFocus();
        // The focus must really have arrived before it is moved away again; otherwise the box is
        // never left and its text stays in small letters.
        QTRY_VERIFY(instance->hasFocus());
        path->setFocus();
        QTRY_COMPARE(instance->text(), QStringLiteral("DB.PRIMER"));
        child<QPushButton>(&f, "cmdOk")->click();
        // The dialog was opened with show(), not exec(), so there is no return value to look at;
        // result() holds the outcome.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The values are read back from the settings and not from the boxes, which shows that they
        // were stored. The network choice is kept as the text "True".
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "PutBaze"), m_dir.filePath("mreza"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "Mreza"), QStringLiteral("True"));
        // The test set "fajlserver" without moving the focus to that box, yet it is stored in
        // capitals.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "ImeServera"), QStringLiteral("FAJLSERVER"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "ImeSQLServera"), QStringLiteral("DB.PRIMER"));
        // No letter is asked for here: the one stored with the first set-up stays.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "SlovoServera"), app::predlozenoSlovo(false));
        // Puts the local parameters back, since the settings are shared with the tests that
        // follow.
        QVERIFY(app::saveServerParameters({m_dir.filePath("deljeno"), false, "", "", ""}));
    }

    // ---- firm and year chooser -------------------------------------------

    void chooserSearchesFiltersAndRefusesAYear()
    {
        // PutBaze is set before sistemskaKonekcija(), so that the connection is made for the
        // folder filled in initTestCase.
        db::runState().PutBaze = m_dir.filePath("deljeno");
        app::sistemskaKonekcija();
        auto& s = app::appState();
        // Values that match no firm, year or database of this test. Finding them unchanged after
        // Cancel shows that the chooser restored them, although other codes and years were tried
        // in between.
        s.SifraFirme = "stara";
        s.Godina = "2020";
        s.ImeBaze = "stara-baza";
        test::ScriptedMessageService msg;
        whenShown("frmKnj", [&](QWidget* dlg) {
            // Prikaz is given no firm code, so the first active firm is preset. The year box
            // starts at the current year, whether or not the firm has it.
            QCOMPARE(child<QLineEdit>(dlg, "txtKnj")->text(), QStringLiteral("01"));
            QCOMPARE(child<QLineEdit>(dlg, "txtGodina")->text(), QString::number(QDate::currentDate().year()));
            QCOMPARE(codes(dlg), (QStringList{"01", "02"}));
            auto* years = child<QListWidget>(dlg, "lstGodine");
            QCOMPARE(years->count(), 2);
            // Years are listed newest first: 2025 stands above 2024.
            QCOMPARE(years->item(0)->text(), QStringLiteral("2025"));
            auto* code = child<QLineEdit>(dlg, "txtKnj");
            // No firm has the code "9": the years of the firm shown before are cleared and the
            // choice cannot be confirmed.
            code->setText("9");
            QVERIFY(!child<QPushButton>(dlg, "cmdOk")->isEnabled());
            QCOMPARE(years->count(), 0);
            // The apostrophe is dropped from the text and the search goes on with what is left:
            // "0'2" becomes "02", which is a firm, so the button is enabled again.
            code->setText("0'2");
            QCOMPARE(code->text(), QStringLiteral("02"));
            QVERIFY(child<QPushButton>(dlg, "cmdOk")->isEnabled());
            // The filter looks inside the name without regard to case: "pek" finds "Pekara".
            // "Stara pekara" would match as well, but firm 03 is archived and not in the list yet.
            child<QLineEdit>(dlg, "txtFilter")->setText("pek");
            QCOMPARE(codes(dlg), QStringList{"02"});
            // Going over to all firms also lifts the filter: 01 "Mesara" does not contain "pek"
            // and is back in the list. The button's text changes to "Aktivni", the way back.
            child<QPushButton>(dlg, "cmdNoviKor(2)")->click();
            QCOMPARE(codes(dlg), (QStringList{"01", "02", "03"}));
            QCOMPARE(child<QPushButton>(dlg, "cmdNoviKor(2)")->text(), QStringLiteral("Aktivni"));
            // Firm 02 has no year 1999: refused, the list is shown, the dialog stays.
            child<QLineEdit>(dlg, "txtGodina")->setText("1999");
            child<QPushButton>(dlg, "cmdOk")->click();
            QVERIFY(dlg->isVisible());
            QVERIFY(child<DataGrid>(dlg, "lista")->isVisible());
            child<QPushButton>(dlg, "cmdCancel")->click();
        });
        frmKnj f;
        f.Prikaz("SELECT * FROM Firma ORDER BY Sifra", {}, QString());
        QVERIFY(!f.OK);
        // The one message is the refusal of 1999; the unknown code and the apostrophe before it
        // were handled without a box.
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().text,
                 QStringLiteral("Godina nije otvorena, pritisnite dugme Otvori Godinu za kreiranje nove Baze podataka "
                                "za godinu 1999"));
        // Cancel puts back what was there.
        QCOMPARE(s.SifraFirme, QStringLiteral("stara"));
        QCOMPARE(s.Godina, QStringLiteral("2020"));
        QCOMPARE(s.ImeBaze, QStringLiteral("stara-baza"));
        // The connection to the system database is given up when the chooser ends, after Cancel
        // too.
        QVERIFY(!db::runState().conSisBaza);
    }

    void chooserAcceptsAnActiveYear()
    {
        db::runState().PutBaze = m_dir.filePath("deljeno");
        app::sistemskaKonekcija();
        whenShown("frmKnj", [](QWidget* dlg) {
            // The firm code "01" was handed to Prikaz and is already in its box, so only the year
            // has to be set before confirming.
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            child<QPushButton>(dlg, "cmdOk")->click();
        });
        frmKnj f;
        f.Prikaz("SELECT * FROM Firma ORDER BY Sifra", {}, "01");
        QVERIFY(f.OK);
        QCOMPARE(f.Knjigovodstvo, QStringLiteral("01"));
        QCOMPARE(app::appState().Godina, QStringLiteral("2024"));
        // The name is made of the firm code and the year. Just its end is compared, because the
        // folder before it is a temporary one.
        QVERIFY(app::appState().ImeBaze.endsWith("VRK01_2024.db"));
    }

    // ---- the chooser by keys, on the file database and on the server ------

    // Firms 01 and 02 active, 03 archived; firm 01 has the years 2024 and
    // 2025, firm 02 this year and 2023, each with a database name of its own.
    void chooserByKeys_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QString>("year");
        const QString thisYear = QString::number(QDate::currentDate().year());
        // Three routes on two databases give six rows; the numbers 1 and 3 stand for SQLite and
        // PostgreSQL in chooserByKeys().
        for (const auto& [dialect, name] : {std::pair{1, "sqlite"}, std::pair{3, "postgres"}}) {
            // 2023 and not the current year, because the year box already holds the current one:
            // the row passes only if the typed year replaced it.
            QTest::addRow("%s: code and year typed", name) << dialect << "typed" << "02" << "2023";
            // This route never touches the year box, so the year expected is the one the box
            // starts with.
            QTest::addRow("%s: firm from the list", name) << dialect << "firms" << "02" << thisYear;
            QTest::addRow("%s: year from the list", name) << dialect << "years" << "01" << "2024";
        }
    }
    void chooserByKeys()
    {
        QFETCH(int, dialect);
        QFETCH(QString, path);
        QFETCH(QString, firm);
        QFETCH(QString, year);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QTemporaryDir dir;
        // The folder set by initTestCase is kept, because each row gets a configuration of its own
        // and the guard below has to put the shared one back.
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        // A failed QVERIFY returns from the test at once; the guard restores the settings and
        // drops the server's database on that way out as well.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", config);
            app::resetIniTableCache();
            dropServerSystemDatabase();
        });
        // The guard cleans up after a row; this call removes what a run that was cut short may
        // have left, so that the firms are added to an empty database.
        dropServerSystemDatabase();
        const QString server = dialect == 3 ? test::postgresServerSpec() : QString();
        app::SystemAdministration admin(dir.filePath("deljeno"), server, [](const QString&) {});
        QVERIFY2(admin.init(), qPrintable(admin.error()));
        QVERIFY(admin.addFirm("01", "Mesara"));
        QVERIFY(admin.addFirm("02", "Pekara"));
        QVERIFY(admin.addFirm("03", "Stara pekara"));
        {
            ado::Connection c;
            QVERIFY(c.open(admin.systemConnectionText()));
            QVERIFY(c.execute("UPDATE Firma SET Aktivno = 0 WHERE Sifra = '03'"));
            const QString thisYear = QString::number(QDate::currentDate().year());
            // The rows go straight into Godine so that Baza can hold a name unlike the
            // VRK01_2024.db that addYear leads to. When ImeBaze ends up as "knjige_01_2024", it
            // was read from the row and not put together from code and year.
            for (const auto& [code, y] : {std::pair{"01", QStringLiteral("2024")}, std::pair{"01", QStringLiteral("2025")},
                                          std::pair{"02", thisYear}, std::pair{"02", QStringLiteral("2023")}})
                QVERIFY2(c.execute("INSERT INTO Godine (Sifra, Godina, Baza, Aktivno) VALUES (?, ?, ?, 1)",
                                   {code, y, QStringLiteral("knjige_%1_%2").arg(code, y)}),
                         qPrintable(c.lastErrorText()));
        }
        db::runState().PutBaze = dir.filePath("deljeno");
        // Settings already read are cached, so the cache is dropped once PutBaze points to this
        // row's folder and before the connection is worked out.
        app::resetIniTableCache();
        app::sistemskaKonekcija();
        // Makes sure that the row runs on the database it is named after, and not on one left from
        // the row before.
        QCOMPARE(ado::ConnectionSpec::parse(db::runState().SisKonekcija).dialect,
                 dialect == 3 ? ado::Dialect::Postgres : ado::Dialect::Sqlite);

        test::ScriptedMessageService msg;
        bool driven = false;
        // The checks in this action return from the lambda, not from the test, so a failure here
        // is recorded and the lines after Prikaz still run.
        whenShown("frmKnj", [&](QWidget* dlg) {
            // A check that failed leaves the dialog open: close it, so that
            // the test ends.
            const auto done = qScopeGuard([&, dlg] {
                driven = true;
                if (dlg->isVisible())
                    static_cast<QDialog*>(dlg)->reject();
            });
            auto* code = child<QLineEdit>(dlg, "txtKnj");
            auto* yearBox = child<QLineEdit>(dlg, "txtGodina");
            auto* ok = child<QPushButton>(dlg, "cmdOk");
            auto* grid = child<DataGrid>(dlg, "lista");
            auto* years = child<QListWidget>(dlg, "lstGodine");
            // The lists wait behind "*"; the firms of the system database and
            // the years of the firm in the code box are there all the same.
            QVERIFY(!grid->isVisible() && !years->isVisible());
            QCOMPARE(codes(dlg), (QStringList{"01", "02"}));
            QCOMPARE(years->count(), 2);
            QCOMPARE(years->item(0)->text(), QStringLiteral("2025"));
            QTRY_VERIFY(code->hasFocus());
            QCOMPARE(code->text(), QStringLiteral("01"));
            QVERIFY(ok->isDefault());
            // "*" shows them, at the dialog's size on a 1366 x 768 screen,
            // each list tall enough for its rows, the cursor in the filter.
            const auto zvezdica = [&] {
                QTest::keyClick(code, Qt::Key_Asterisk);
                QTRY_VERIFY(grid->isVisible() && years->isVisible());
                QVERIFY(dlg->frameGeometry().width() <= 1366 && dlg->frameGeometry().height() <= 768);
                // The view must have room for both active firms, 01 and 02, and the year list for
                // as many rows as it holds.
                QVERIFY(grid->view()->viewport()->height() >= 2 * grid->view()->rowHeight(0));
                QVERIFY(years->viewport()->height() >= years->count() * years->sizeHintForRow(0));
            };

            if (path == "typed") {
                // Enter walks code, year, "Izbor", and presses "Izbor" there.
                QTest::keyClicks(code, firm);
                QCOMPARE(code->text(), firm);
                // Rows count from 0, so firm 02 is row 1 of the list "01", "02". Its years run
                // from the newest down, which puts 2023 last.
                QCOMPARE(grid->selectedRows(), QList<int>{1});
                QCOMPARE(years->item(years->count() - 1)->text(), year);
                QTest::keyClick(code, Qt::Key_Return);
                QTRY_VERIFY(yearBox->hasFocus());
                // The whole year is selected when the focus arrives, so the four digits typed next
                // overwrite it.
                QCOMPARE(yearBox->selectedText(), yearBox->text());
                QTest::keyClicks(yearBox, year);
            } else if (path == "firms") {
                // "*" leads to the name filter, Down into the firms, Enter on
                // the firm found goes to "Izbor".
                zvezdica();
                auto* filter = child<QLineEdit>(dlg, "txtFilter");
                QTRY_VERIFY(filter->hasFocus());
                QTest::keyClicks(filter, "pek");
                QCOMPARE(codes(dlg), QStringList{"02"});
                QTest::keyClick(filter, Qt::Key_Down);
                QTRY_VERIFY(grid->view()->hasFocus());
                // Moving onto the row is enough: the code box and the year list follow the
                // highlighted firm before Enter is pressed.
                QCOMPARE(code->text(), firm);
                QCOMPARE(years->item(0)->text(), year);
                QTest::keyClick(grid->view(), Qt::Key_Return);
                QTRY_VERIFY(ok->hasFocus());
                QCOMPARE(yearBox->text(), year);
                QTest::keyClick(ok, Qt::Key_Return);
                // Enter on "Izbor" has already ended the dialog; the shared keys at the end start
                // from the year box and belong to the typed route.
                return;
            } else {
                // Into the years by the mouse, then the arrows: the year
                // highlighted is the year in the box, and Enter goes to "Izbor".
                zvezdica();
                // The click near the lower edge gives the list the focus without choosing a year.
                // The first Down therefore lands on 2025 and the second on 2024.
                QTest::mouseClick(years->viewport(), Qt::LeftButton, {},
                                  QPoint(5, years->viewport()->height() - 5));
                QTRY_VERIFY(years->hasFocus());
                QTest::keyClick(years, Qt::Key_Down);
                QCOMPARE(yearBox->text(), QStringLiteral("2025"));
                QTest::keyClick(years, Qt::Key_Down);
                QCOMPARE(yearBox->text(), year);
                QTest::keyClick(years, Qt::Key_Return);
                QTRY_VERIFY(ok->hasFocus());
                QTest::keyClick(ok, Qt::Key_Return);
                return;
            }
            QTest::keyClick(yearBox, Qt::Key_Return);
            QTRY_VERIFY(ok->hasFocus());
            QTest::keyClick(ok, Qt::Key_Return);
        });
        frmKnj f;
        f.Prikaz("SELECT * FROM Firma ORDER BY Sifra", {}, QString());
        // Shows that the chooser did come up and the action ran; the guard sets the flag even when
        // a check in it failed.
        QVERIFY(driven);
        // Any message counts as a failure and its text is printed as the reason. last() is called
        // only when there is a message to return.
        QVERIFY2(msg.shown().isEmpty(), qPrintable(msg.shown().isEmpty() ? QString() : msg.last().text));
        QVERIFY(f.OK);
        QCOMPARE(f.Knjigovodstvo, firm);
        QCOMPARE(f.Godina, year);
        QCOMPARE(app::appState().Godina, year);
        QCOMPARE(app::appState().ImeBaze, QStringLiteral("knjige_%1_%2").arg(firm, year));
    }

private:
    // The server keeps the system database under its one name.
    static void dropServerSystemDatabase()
    {
        const QString server = test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = ado::ConnectionSpec::parse(server);
        spec.dialect = ado::Dialect::Postgres;
        ado::Connection admin;
        if (admin.open(spec))
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"VRKSys\" WITH (FORCE)"));
    }
};

VRK_TEST_MAIN(TstStartForms)
#include "tst_startforms.moc"
