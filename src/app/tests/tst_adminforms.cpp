// Administration forms driven headless through their named controls: the
// user activity journal, the period administration and the settings-table
// editor with its password, on SQLite and PostgreSQL.
#include "testsupport/TestMain.h"
#include "app/administration/AdministrativneForme.h"
#include "app/administration/frmDnevnikUsers.h"
#include "app/administration/frmIniVrkSys.h"
#include "app/administration/frmPeriodAdmin.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/session/clsUser.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "core/settings/Opcije.h"
#include "core/tests/SystemFixture.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/security/PasswordHash.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;

namespace {

// Acts on the modal dialog of that name as soon as it shows (once).
void whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    // The timer has no parent, so the handler below has to free it once the dialog has been found.
    auto* timer = new QTimer;
    // A modal dialog blocks the code that opens it, so the action has to come from a timer running
    // in the dialog's own event loop. Call whenShown before the call that opens the dialog.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        // Another modal dialog on top only means waiting for the next tick, so waiters for two
        // dialogs can be armed together.
        if (!w || w->objectName() != name || !w->isVisible())
            return;
        // Stopped before acting: if the action runs an event loop itself, a further tick would act
        // on the same dialog again. The deletion is deferred because this code runs inside the
        // timer's own signal.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

template <class T>
T* child(QWidget* w, const QString& name)
{
    // findChild searches the whole widget tree and matches type as well as name, so a control that
    // changed its class ends here too. QVERIFY can't be used, since it expands to a plain return
    // and this function returns a pointer.
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QLineEdit* box(QWidget* w, const QString& name)
{
    return child<QLineEdit>(w, name);
}

} // namespace

// The forms take much of their input from process-wide state: the working year, the options, the
// rights and the current connection. init() sets these before each test and cleanup() lets go of
// what points into the test's own objects, so a new test should change that state only after
// init() has run.
class TstAdminForms : public QObject
{
    Q_OBJECT
    test::SystemFixture f;
    // No test hands this to a form, yet the forms' messages arrive here. It is made anew in
    // init(), so counts such as shown().size() start at zero.
    std::unique_ptr<test::ScriptedMessageService> msg;

    // Period and the journal's documents live in this database, while the Ini rows of the settings
    // editor go through sys().
    ado::Connection& work() { return f.work01->connection(); }
    ado::Connection& sys() { return f.sys->connection(); }

    // For preparing data: a failing statement aborts the whole run instead of letting a test go on
    // with half its rows.
    void exec(ado::Connection& c, const QString& sql, const QVariantList& p = {})
    {
        if (!c.execute(sql, p))
            qFatal("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
    }
    QVariant scalar(ado::Connection& c, const QString& sql, const QVariantList& p = {})
    {
        return c.scalar(sql, p);
    }

    // Period of an older layout (no lock date), with the rows of two years.
    void stariPeriod(bool saPocetkom)
    {
        // With saPocetkom there is one row per year, keyed by Godina. Without it the table has a
        // single row and no year at all. Neither form has PdvDatumDo.
        exec(work(), saPocetkom ? QStringLiteral("CREATE TABLE Period (Godina INTEGER PRIMARY KEY, DatumOd TIMESTAMP, "
                                                 "DatumDo TIMESTAMP, PocetakGodine TIMESTAMP, RokZaPorez INTEGER)")
                                : QStringLiteral("CREATE TABLE Period (DatumOd TIMESTAMP, DatumDo TIMESTAMP)"));
        if (!saPocetkom) {
            exec(work(), QStringLiteral("INSERT INTO Period (DatumOd, DatumDo) VALUES (?, ?)"),
                 {QDateTime(QDate(2025, 1, 1), QTime()), QDateTime(QDate(2025, 12, 31), QTime())});
            return;
        }
        // The values go in by position, so they depend on the column order above: 2024 gives 2024,
        // 1 January, 31 December, 1 January and 15. A test that wants PdvDatumDo in the table adds
        // it after this, when the rows already exist.
        for (int g : {2024, 2025})
            exec(work(), QStringLiteral("INSERT INTO Period VALUES (?, ?, ?, ?, 15)"),
                 {g, QDateTime(QDate(g, 1, 1), QTime()), QDateTime(QDate(g, 12, 31), QTime()),
                  QDateTime(QDate(g, 1, 1), QTime())});
    }

private slots:
    // These rows are global data, so the tests run once for each dialect and init() reads the
    // current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }

    void initTestCase() { app::registrujAdministrativneForme(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!f.setUp(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        msg = std::make_unique<test::ScriptedMessageService>();
        // The user list and the settings table are cached outside the fixture; without the resets
        // a test could see what an earlier one had read from its database.
        app::resetUserList();
        app::resetIniTableCache();
        app::sistemskaKonekcija();
        app::appState().Godina = QStringLiteral("2025");
        app::appState().SifraFirme = QStringLiteral("01");
        // Fresh options and rights, because tests change them: a superuser right left over from
        // the password test would reach the tests after it.
        app::opcije() = app::Opcije();
        app::prava() = app::PravaKorisnika();
        // A plain pointer to the fixture's connection, without ownership. cleanup() clears it so
        // that it isn't left behind between tests.
        db::runState().conBaza = &work();
        db::runState().KonekcijaBaze = f.work01->spec();
    }

    void cleanup()
    {
        // Frees the user object that the journal test makes with napraviCUser. This runs after a
        // failed check as well, which is why the test doesn't free it itself.
        app::oslobodiCUser();
        app::resetUserList();
        db::runState().conBaza = nullptr;
        msg.reset();
    }

    // ---- user activity journal ---------------------------------------------

    void journalLooksUpTheChosenUser()
    {
        f.exec("INSERT INTO secUsers (ID, Name, Login, PasswordHash) VALUES (1, 'Ana', 'ana', 'x')");
        f.exec("INSERT INTO secUsers (ID, Name, Login, PasswordHash) VALUES (5, 'Marko', 'marko', 'x')");
        QVERIFY(db::createWorkingDatabase(work()));
        // Three documents of 1 February 2025, each with one item entered by user 1, at 09:01,
        // 09:02 and 09:03.
        for (int p = 1; p <= 3; ++p) {
            exec(work(), QStringLiteral("INSERT INTO Robno (Protokol, Dokument, Datum, SysDatum) VALUES (?, ?, ?, ?)"),
                 {p, QStringLiteral("D%1").arg(p), QDate(2025, 2, 1), QDateTime(QDate(2025, 2, 1), QTime(9, p))});
            exec(work(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Operater, SysDatum) "
                                        "VALUES (?, 1, 1, ?)"),
                 {p, QDateTime(QDate(2025, 2, 1), QTime(9, p))});
        }
        // Starts as user 5 on purpose: finding user 1 after Pripremi proves that the form changed
        // this shared object to match its list.
        clsUser& u = app::napraviCUser(5);
        frmDnevnikUsers dlg;
        dlg.Pripremi(&u);
        // The first user of the list is the one looked at.
        QCOMPARE(u.UserId(), qint16(1));
        QCOMPARE(u.UserName(), QStringLiteral("Ana"));
        QCOMPARE(box(&dlg, "txtDatum_0")->text(), QDate::currentDate().addDays(-1).toString("dd.MM.yyyy"));
        QVERIFY(box(&dlg, "txtDatum_1")->text().isEmpty());

        // Without a to date nothing is looked up, and nothing is said.
        child<QPushButton>(&dlg, "cmdPregled_0")->click();
        // Only the from date is filled in by default, so this click meets an empty to date.
        QVERIFY(msg->shown().isEmpty());
        QVERIFY(child<QLabel>(&dlg, "Label1_2")->text().isEmpty());

        box(&dlg, "txtDatum_0")->setText("1.2.2025");
        // Validate returns true to refuse the text and false to accept it. It is called directly
        // because setText moves no focus. Accepting 1.2.2025 rewrites it as 01.02.2025 and puts
        // the next day, 02.02.2025, into the to date.
        QVERIFY(!dlg.txtDatum_Validate(0));
        QCOMPARE(box(&dlg, "txtDatum_0")->text(), QStringLiteral("01.02.2025"));
        QCOMPARE(box(&dlg, "txtDatum_1")->text(), QStringLiteral("02.02.2025"));
        box(&dlg, "txtDatum_1")->setText("nije datum");
        QVERIFY(dlg.txtDatum_Validate(1));
        // Both ends are now the same day, and the entries made after nine that morning are still
        // found, so the to date includes its whole day.
        box(&dlg, "txtDatum_1")->setText("1.2.2025");
        child<QRadioButton>(&dlg, "optPregled_7")->click();
        child<QPushButton>(&dlg, "cmdPregled_0")->click();
        QCOMPARE(child<QLabel>(&dlg, "Label1_2")->text(), QStringLiteral("Br.stavki 3"));
        // isHidden rather than isVisible: the dialog is never shown here, so isVisible would be
        // false for its children whatever the form did.
        QVERIFY(!child<DataGrid>(&dlg, "gridTbl")->isHidden());
        QCOMPARE(child<DataGrid>(&dlg, "gridTbl")->rowCount(), 3);

        // Another user of the list entered nothing that day.
        child<QListWidget>(&dlg, "List1")->setCurrentRow(1);
        // Selecting the row is enough to switch the shared user object, before anything is looked
        // up.
        QCOMPARE(u.UserId(), qint16(5));
        child<QPushButton>(&dlg, "cmdPregled_1")->click();
        // An empty result must replace the earlier count of 3 and raises no message.
        QCOMPARE(child<QLabel>(&dlg, "Label1_2")->text(), QStringLiteral("Br.stavki 0"));
        QVERIFY(msg->shown().isEmpty());
    }

    // ---- period administration --------------------------------------------

    void periodAddsTheLockDateAndEditsTheWorkingYear()
    {
        stariPeriod(true);
        // The same day as the first day of the working year, so this test can't tell which of the
        // two fills the new column; the test of a year just opened does.
        app::opcije().PdvDatumDo = QDate(2025, 1, 1);
        frmPeriodAdmin dlg;
        QVERIFY(dlg.Ucitaj());
        QCOMPARE(box(&dlg, "odDat_3")->text(), QStringLiteral("01.01.2025"));
        QCOMPARE(box(&dlg, "odDat_0")->text(), QStringLiteral("01.01.2025"));
        QCOMPARE(box(&dlg, "txtGod")->text(), QStringLiteral("2025"));
        QCOMPARE(box(&dlg, "txtRok")->text(), QStringLiteral("15"));
        // Loading filled the new column in both rows, 2024 included, not just in the row being
        // edited.
        QCOMPARE(scalar(work(), "SELECT COUNT(*) FROM Period WHERE PdvDatumDo IS NULL").toInt(), 0);

        auto* ok = child<QPushButton>(&dlg, "OKButton");
        box(&dlg, "odDat_1")->setText("kraj godine");
        QVERIFY(dlg.odDat_Validate(1));
        // A refused date also disables OK, and a good date in the same box enables it again.
        QVERIFY(!ok->isEnabled());
        box(&dlg, "odDat_1")->setText("30.6.2025");
        QVERIFY(!dlg.odDat_Validate(1));
        QVERIFY(ok->isEnabled());
        box(&dlg, "odDat_3")->setText("1.2.2025");
        QVERIFY(!dlg.odDat_Validate(3));
        QCOMPARE(box(&dlg, "odDat_3")->text(), QStringLiteral("01.02.2025"));

        // A year that is no number: reported, nothing saved, the lock date kept.
        box(&dlg, "txtGod")->setText("abcd");
        ok->click();
        QCOMPARE(msg->shown().size(), 1);
        QVERIFY(msg->last().text.contains("frmPeriodAdmin.OK"));
        // The option in memory changes only with a successful save, so it still agrees with the
        // table after the failure.
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 1, 1));
        QCOMPARE(dlg.result(), int(QDialog::Rejected));

        // The same dialog goes on after the failure with the dates typed earlier, so only the year
        // has to be put right.
        box(&dlg, "txtGod")->setText("2025");
        ok->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 2, 1));
        QSqlQuery q;
        QVERIFY(work().select(q, "SELECT Godina, DatumDo, PdvDatumDo FROM Period ORDER BY Godina"));
        QVERIFY(q.next());
        // The row of 2024 keeps its own end date and the lock date it got on loading; the save
        // touches the working year alone.
        QCOMPARE(MojModul::NzDatum(q.value(1)), QDate(2024, 12, 31));
        QCOMPARE(MojModul::NzDatum(q.value(2)), QDate(2025, 1, 1));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzDatum(q.value(1)), QDate(2025, 6, 30));
        QCOMPARE(MojModul::NzDatum(q.value(2)), QDate(2025, 2, 1));
    }

    void periodOfTheOldestLayoutAndCancel()
    {
        stariPeriod(false);
        app::opcije().PdvDatumDo = QDate(2025, 1, 1);
        frmPeriodAdmin dlg;
        QVERIFY(dlg.Ucitaj());
        // This table has no Godina, so the year's box is hidden, and so is odDat_2.
        QVERIFY(box(&dlg, "txtGod")->isHidden());
        QVERIFY(box(&dlg, "odDat_2")->isHidden());
        box(&dlg, "odDat_3")->setText("01.03.2025");
        child<QPushButton>(&dlg, "CancelButton")->click();
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 1, 1));
        // Cancel drops the typed 01.03.2025, but the column added on loading stays, filled with
        // 01.01.2025. The query needs no condition because the table has one row.
        QCOMPARE(MojModul::NzDatum(scalar(work(), "SELECT PdvDatumDo FROM Period")), QDate(2025, 1, 1));

        // The second window finds the lock date column already there and must load just as well.
        // The date is saved although Validate isn't called for it.
        frmPeriodAdmin drugi;
        QVERIFY(drugi.Ucitaj());
        box(&drugi, "odDat_3")->setText("01.03.2025");
        child<QPushButton>(&drugi, "OKButton")->click();
        QCOMPARE(MojModul::NzDatum(scalar(work(), "SELECT PdvDatumDo FROM Period")), QDate(2025, 3, 1));
    }

    // A year just opened has no row of its own yet: the window makes it as
    // the opener does, shows it, and saves the lock date typed there; the
    // earlier years' rows stay as they were.
    void periodOfAYearJustOpenedGetsItsRow_data()
    {
        QTest::addColumn<bool>("zakljucanDo");  // the table already has the lock date
        QTest::newRow("older table") << false;
        QTest::newRow("with the lock date") << true;
    }
    void periodOfAYearJustOpenedGetsItsRow()
    {
        QFETCH(bool, zakljucanDo);
        stariPeriod(true);
        // Added after the rows, so 2024 and 2025 have no lock date, and the window must leave them
        // that way.
        if (zakljucanDo)
            exec(work(), vrk::db::addColumnSql(QStringLiteral("Period"),
                                               vrk::db::ColumnDef::timestamp(QStringLiteral("PdvDatumDo")),
                                               work().dialect()));
        // Beyond both stored years, so Ucitaj finds no row for the working year.
        app::appState().Godina = QStringLiteral("2026");
        app::opcije().PdvDatumDo = QDate(2025, 1, 1);
        frmPeriodAdmin dlg;
        QVERIFY2(dlg.Ucitaj(), qPrintable(msg->texts().join(" | ")));
        QVERIFY(msg->shown().isEmpty());
        QCOMPARE(box(&dlg, "odDat_0")->text(), QStringLiteral("01.01.2026"));
        QCOMPARE(box(&dlg, "odDat_1")->text(), QStringLiteral("31.12.2026"));
        QCOMPARE(box(&dlg, "txtGod")->text(), QStringLiteral("2026"));
        // The option still says 2025, so this 2026 date comes from the working year.
        QCOMPARE(box(&dlg, "odDat_3")->text(), QStringLiteral("01.01.2026"));

        dlg.show();
        // The keys below go to the application's focus widget, which exists only once the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QLineEdit* zakljucan = box(&dlg, "odDat_3");
        QTest::mouseClick(zakljucan, Qt::LeftButton, Qt::NoModifier, zakljucan->rect().center());
        // Selects the date already in the box so that the typing replaces it instead of being
        // added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15.2.2026"));
        auto* ok = child<QPushButton>(&dlg, "OKButton");
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        QTRY_COMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY2(msg->shown().isEmpty(), qPrintable(msg->texts().join(" | ")));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2026, 2, 15));
        QSqlQuery q;
        QVERIFY(work().select(q, "SELECT Godina, DatumOd, DatumDo, PdvDatumDo FROM Period ORDER BY Godina"));
        QStringList redovi;
        while (q.next())
            redovi << QStringLiteral("%1 %2-%3 %4")
                          .arg(q.value(0).toString(), MojModul::NzDatum(q.value(1)).toString(Qt::ISODate),
                               MojModul::NzDatum(q.value(2)).toString(Qt::ISODate),
                               MojModul::NzDatum(q.value(3)).toString(Qt::ISODate));
        // An older table's rows got the working year's first day with the column.
        const QString stari = zakljucanDo ? QString() : QStringLiteral("2026-01-01");
        // With the column there beforehand the old rows have no lock date, an empty date prints as
        // nothing, and their lines end in a space. In the older table the same rows end in
        // 2026-01-01.
        QCOMPARE(redovi, (QStringList{QStringLiteral("2024 2024-01-01-2024-12-31 ") + stari,
                                      QStringLiteral("2025 2025-01-01-2025-12-31 ") + stari,
                                      QStringLiteral("2026 2026-01-01-2026-12-31 2026-02-15")}));
    }

    void periodWithoutTheRightIsRefused()
    {
        stariPeriod(true);
        // Through the registry nobody without the period right gets the form.
        QVERIFY(!app::otvoriFormu("frmPeriodAdmin").uspeh);
        // The rights are the defaults set in init(), which don't include this one.
        QVERIFY(msg->last().text.startsWith("Nemate pravo administracije perioda."));
    }

    // ---- settings-table editor --------------------------------------------

    void settingsEditorGuardsWithItsPassword()
    {
        // Only a superuser gets as far as the password.
        frmIniVrkSys bez;
        bez.Prikaz("vrk");
        // The refusal comes before any password dialog: no waiter is armed here, so an open dialog
        // would block the test.
        QCOMPARE(msg->shown().size(), 1);
        msg->clear();

        app::prava().PravoSuperuser = true;
        db::runState().conSisBaza = nullptr;
        int pokusaja = 0;
        // The function arms itself again by reference, so it needs a named std::function that
        // stays alive until the last dialog has been handled.
        std::function<void(QWidget*)> pogresna = [&](QWidget* w) {
            box(w, "txtPassword")->setText("qmy");
            ++pokusaja;
            // Armed before the click, because the click may lead straight to the next prompt. The
            // fourth attempt arms nothing, so Prikaz has to give up by itself after it.
            if (pokusaja < 4)
                whenShown("frmLogin", pogresna);
            child<QPushButton>(w, "cmdOK")->click();
        };
        whenShown("frmLogin", pogresna);
        bool otvoren = false;
        frmIniVrkSys dlg;
        dlg.Prikaz("vrk");
        QCOMPARE(pokusaja, 4);
        // No recordset means that the settings were never loaded behind the refused password.
        QVERIFY(!dlg.rsIni());
        QCOMPARE(msg->last().text, QStringLiteral("Pogrešna šifra, nemate pravo pristupa"));

        // The delivered word, in any letter case.
        whenShown("frmLogin", [](QWidget* w) {
            box(w, "txtPassword")->setText("qMx");
            child<QPushButton>(w, "cmdOK")->click();
        });
        // Armed together with the login waiter; it passes over frmLogin by name and acts when the
        // editor itself opens.
        whenShown("frmIniVrkSys", [&](QWidget* w) {
            otvoren = true;
            child<QPushButton>(w, "cmdCancel")->click();
        });
        frmIniVrkSys drugi;
        drugi.Prikaz("vrk");
        QVERIFY(otvoren);

        // A new password set as the administration program does.
        QVERIFY(app::postaviLozinkuPodesavanja(sys(), "Nova Rec"));
        // The stored hash matches the upper-case form of the word, although it was set in mixed
        // case. The delivered word stops working.
        QVERIFY(security::PasswordHash::verify(app::lozinkaPodesavanjaHash(), "NOVA REC"));
        QVERIFY(!security::PasswordHash::verify(app::lozinkaPodesavanjaHash(), "QMX"));
    }

    void settingsEditorProfileViewAndCopy()
    {
        const QString ins = QStringLiteral("INSERT INTO Ini (Konfiguracija, Sekcija, Kljuc, Vrednost) VALUES (?, ?, ?, ?)");
        exec(sys(), ins, {"vrk", "A", "k1", "1"});
        exec(sys(), ins, {"vrk", "A", "k'2", "2"});
        exec(sys(), ins, {"vrk", "B", "k3", "3"});
        exec(sys(), ins, {"p1", "A", "k1", "9"});
        exec(sys(), ins, {"p1", "B", "k3", "8"});

        frmIniVrkSys glavna;
        // Ucitaj loads the rows directly, without the right and password checks that Prikaz makes.
        QVERIFY(glavna.Ucitaj("vrk"));
        // The firm uses the main configuration: no profile rows to show.
        QCOMPARE(glavna.rsProfil()->recordCount(), qint64(0));
        glavna.cmdCancel_Click();

        frmIniVrkSys dlg;
        QVERIFY(dlg.Ucitaj("p1"));
        auto* grdVrk = child<DataGrid>(&dlg, "grdVrk");
        QVERIFY(!grdVrk->column(0)->isVisible());
        // The main rows come as k'2, k1, k3, and the row numbers used below depend on that order.
        QCOMPARE(dlg.rsIni()->value("Kljuc").toString(), QStringLiteral("k'2"));
        // The profile lacks this one: ">" copies it, apostrophe and all.
        QCOMPARE(dlg.rsProfil()->recordCount(), qint64(0));
        // The copy takes key and value from the current main row. The apostrophe would end a
        // quoted SQL string early if the key were pasted into the statement.
        dlg.cmdDodaj_Click();
        QCOMPARE(scalar(sys(), "SELECT Vrednost FROM Ini WHERE Konfiguracija = 'p1' AND Kljuc = ?", {"k'2"}).toString(),
                 QStringLiteral("2"));
        QCOMPARE(dlg.rsProfil()->recordCount(), qint64(1));
        // Moving the row in the grid moves rsIni with it, and rsProfil then shows the profile's
        // row for the same key: for k1 the value 9 beside the main 1.
        grdVrk->setCurrentRow(1);
        QCOMPARE(dlg.rsIni()->value("Kljuc").toString(), QStringLiteral("k1"));
        QCOMPARE(dlg.rsProfil()->recordCount(), qint64(1));
        QCOMPARE(dlg.rsProfil()->value("Vrednost").toString(), QStringLiteral("9"));
        // The profile has it already: nothing is added.
        dlg.cmdDodaj_Click();
        // Two rows from the start and the copied k'2 make 3; a second copy of k1 would make 4.
        QCOMPARE(scalar(sys(), "SELECT COUNT(*) FROM Ini WHERE Konfiguracija = 'p1'").toInt(), 3);
        child<QCheckBox>(&dlg, "chkFilter")->click();
        // The first click lifts the match with the current row, so all three rows of p1 show; the
        // second click brings it back.
        QCOMPARE(dlg.rsProfil()->recordCount(), qint64(3));
        child<QCheckBox>(&dlg, "chkFilter")->click();

        // A value typed and "Izlaz" before the row is left: not saved.
        QAbstractItemModel* m = grdVrk->viewModel();
        // The field's position serves as the model's column number; the hidden first column still
        // counts. The third window below uses the same number.
        const int vrednost = dlg.rsIni()->fields().indexOf("Vrednost");
        // The edit is made in row 1, the current one, and waits there until the row is left.
        QVERIFY(m->setData(m->index(1, vrednost), QStringLiteral("77")));
        dlg.cmdCancel_Click();
        QCOMPARE(scalar(sys(), "SELECT Vrednost FROM Ini WHERE Konfiguracija = 'vrk' AND Kljuc = 'k1'").toString(),
                 QStringLiteral("1"));

        frmIniVrkSys treci;
        QVERIFY(treci.Ucitaj("p1"));
        auto* g = child<DataGrid>(&treci, "grdVrk");
        g->setCurrentRow(1);
        QVERIFY(g->viewModel()->setData(g->viewModel()->index(1, vrednost), QStringLiteral("77")));
        // Leaving the row is what writes the value, so closing afterwards no longer discards it.
        g->setCurrentRow(2);
        treci.cmdCancel_Click();
        QCOMPARE(scalar(sys(), "SELECT Vrednost FROM Ini WHERE Konfiguracija = 'vrk' AND Kljuc = 'k1'").toString(),
                 QStringLiteral("77"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that its signal and slot code would be missing at link time.
VRK_TEST_MAIN(TstAdminForms)
#include "tst_adminforms.moc"
