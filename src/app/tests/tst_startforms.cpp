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

void whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QStringList codes(QWidget* dlg)
{
    auto* grid = child<DataGrid>(dlg, "lista");
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->viewModel()->index(r, 0).data().toString();
    return out;
}

} // namespace

class TstStartForms : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        app::SystemAdministration admin(m_dir.filePath("deljeno"), QString(), [](const QString&) {});
        QVERIFY(admin.init());
        QVERIFY(admin.addFirm("01", "Mesara"));
        QVERIFY(admin.addFirm("02", "Pekara"));
        QVERIFY(admin.addFirm("03", "Stara pekara"));
        QVERIFY(admin.addYear("01", "2024"));
        QVERIFY(admin.addYear("01", "2025"));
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
        f.Prikaz(server, baza, user, pass);
        QVERIFY(!f.bOk);
        QCOMPARE(baza, QStringLiteral("druga"));
        QCOMPARE(user, QStringLiteral("putnik"));
    }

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
        QTest::newRow("windows ignores the login")
            << "SRV" << true
            << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Data Source=SRV;Initial Catalog=B";
        QTest::newRow("login") << "SRV" << false
                               << "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=u;Password=p;Data Source=SRV;"
                                  "Initial Catalog=B";
        QTest::newRow("server with port") << "db.primer,5433" << true
                                          << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                                             "Data Source=db.primer;Port=5433;Initial Catalog=B";
    }
    void connectionTexts()
    {
        QFETCH(QString, server);
        QFETCH(bool, windows);
        QFETCH(QString, text);
        QCOMPARE(frmSQLServersLogin::connectionText(server, "B", windows, "u", "p"), text);
    }

    void failedConnectionKeepsTheDialog()
    {
        test::ScriptedMessageService msg;
        QString server = "/nema/takvog/servera,1", baza = "x", user = "a", pass = "b";
        int boxes = -1;
        whenShown("frmSQLServersLogin", [&](QWidget* dlg) {
            child<QPushButton>(dlg, "cmdOK")->click();
            boxes = int(msg.shown().size());
            QVERIFY(dlg->isVisible());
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
        QString server = s.host + ',' + QString::number(s.port), baza = s.database, user = s.user, pass = "nije-bitna";
        whenShown("frmSQLServersLogin", [](QWidget* dlg) { child<QPushButton>(dlg, "cmdOK")->click(); });
        frmSQLServersLogin f;
        f.Prikaz(server, baza, user, pass);
        QVERIFY(f.bOk);
        QVERIFY(f.conSQLa && f.conSQLa->isOpen());
        QCOMPARE(user, s.user);
    }

    // ---- server parameters ------------------------------------------------

    void serverDialogRequiresBoxesInNetworkMode()
    {
        QVERIFY(app::saveServerParameters({m_dir.filePath("deljeno"), false, "", "", ""}));
        frmServer f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* path = child<QLineEdit>(&f, "txtServer(2)");
        QCOMPARE(path->text(), m_dir.filePath("deljeno"));
        QVERIFY(!child<QLineEdit>(&f, "txtServer(1)")->isEnabled());
        child<QRadioButton>(&f, "optMreza(0)")->setChecked(true);
        QVERIFY(child<QLineEdit>(&f, "txtServer(1)")->isEnabled());
        // Tabbing out of an empty path keeps the focus there with the reason.
        path->clear();
        path->setFocus();
        QTRY_VERIFY(path->hasFocus());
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
        QTRY_VERIFY(instance->hasFocus());
        path->setFocus();
        QTRY_COMPARE(instance->text(), QStringLiteral("DB.PRIMER"));
        child<QPushButton>(&f, "cmdOk")->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "PutBaze"), m_dir.filePath("mreza"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "Mreza"), QStringLiteral("True"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "ImeServera"), QStringLiteral("FAJLSERVER"));
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "ImeSQLServera"), QStringLiteral("DB.PRIMER"));
        // No letter is asked for here: the one stored with the first set-up stays.
        QCOMPARE(MojModul::LokalniIniVrednost("GET", "Vrk ProSERVER", "SlovoServera"), app::predlozenoSlovo(false));
        QVERIFY(app::saveServerParameters({m_dir.filePath("deljeno"), false, "", "", ""}));
    }

    // ---- firm and year chooser -------------------------------------------

    void chooserSearchesFiltersAndRefusesAYear()
    {
        db::runState().PutBaze = m_dir.filePath("deljeno");
        app::sistemskaKonekcija();
        auto& s = app::appState();
        s.SifraFirme = "stara";
        s.Godina = "2020";
        s.ImeBaze = "stara-baza";
        test::ScriptedMessageService msg;
        whenShown("frmKnj", [&](QWidget* dlg) {
            QCOMPARE(child<QLineEdit>(dlg, "txtKnj")->text(), QStringLiteral("01"));
            QCOMPARE(child<QLineEdit>(dlg, "txtGodina")->text(), QString::number(QDate::currentDate().year()));
            QCOMPARE(codes(dlg), (QStringList{"01", "02"}));
            auto* years = child<QListWidget>(dlg, "lstGodine");
            QCOMPARE(years->count(), 2);
            QCOMPARE(years->item(0)->text(), QStringLiteral("2025"));
            auto* code = child<QLineEdit>(dlg, "txtKnj");
            code->setText("9");
            QVERIFY(!child<QPushButton>(dlg, "cmdOk")->isEnabled());
            QCOMPARE(years->count(), 0);
            code->setText("0'2");
            QCOMPARE(code->text(), QStringLiteral("02"));
            QVERIFY(child<QPushButton>(dlg, "cmdOk")->isEnabled());
            child<QLineEdit>(dlg, "txtFilter")->setText("pek");
            QCOMPARE(codes(dlg), QStringList{"02"});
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
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().text,
                 QStringLiteral("Godina nije otvorena, pritisnite dugme Otvori Godinu za kreiranje nove Baze podataka "
                                "za godinu 1999"));
        // Cancel puts back what was there.
        QCOMPARE(s.SifraFirme, QStringLiteral("stara"));
        QCOMPARE(s.Godina, QStringLiteral("2020"));
        QCOMPARE(s.ImeBaze, QStringLiteral("stara-baza"));
        QVERIFY(!db::runState().conSisBaza);
    }

    void chooserAcceptsAnActiveYear()
    {
        db::runState().PutBaze = m_dir.filePath("deljeno");
        app::sistemskaKonekcija();
        whenShown("frmKnj", [](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtGodina")->setText("2024");
            child<QPushButton>(dlg, "cmdOk")->click();
        });
        frmKnj f;
        f.Prikaz("SELECT * FROM Firma ORDER BY Sifra", {}, "01");
        QVERIFY(f.OK);
        QCOMPARE(f.Knjigovodstvo, QStringLiteral("01"));
        QCOMPARE(app::appState().Godina, QStringLiteral("2024"));
        QVERIFY(app::appState().ImeBaze.endsWith("VRK01_2024.db"));
    }
};

VRK_TEST_MAIN(TstStartForms)
#include "tst_startforms.moc"
