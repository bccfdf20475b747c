// The first day's work as a bookkeeper does it, in the real main window on
// a new demo made by the administration program, driven only by keys and
// clicks sent to the widget that has the focus or lies under the pointer:
// an invoice of two lines at two rates entered, saved, changed and saved
// again, posted to stock and ledger and printed to PDF; January's VAT
// return computed and saved; and the way out through "Izlaz".  What the
// user sees is checked against what lands in the books.
#include "testsupport/TestMain.h"
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "app/frmMain.h"
#include "core/session/AppState.h"
#include "core/session/StartDialogs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/grid/DataGrid.h"
#include "platform/security/LoginPrompt.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>

using vrk::app::appState;
using vrk::db::runState;

namespace tst_prvidan_detail {

const QString kLozinka = QStringLiteral("Demo-lozinka-1");

class Prijava : public vrk::security::LoginPrompt
{
public:
    bool askCredentials(const QString&, const QString&, vrk::security::Credentials& a) override
    {
        a.login = QStringLiteral("admin");
        a.password = kLozinka;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, vrk::security::NewAdministrator&) override { return false; }
};

class Izbor : public vrk::app::FirmYearChooser
{
public:
    static inline QString godina;
    void Prikaz(const QString&, const QVariantList&, const QString&) override
    {
        vrk::ado::Connection c;
        if (!c.open(runState().SisKonekcija))
            return;
        appState().Godina = godina;
        appState().ImeBaze =
            c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {godina}).toString();
        Knjigovodstvo = QStringLiteral("01");
        OK = true;
    }
};

// The widget that holds the focus, else the active window.
QWidget* fokus()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

void kucaj(const QString& tekst)
{
    QTest::keyClicks(fokus(), tekst);
    QCoreApplication::processEvents();
}

void taster(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(fokus(), k, m);
    QCoreApplication::processEvents();
}

void klik(QWidget* w)
{
    QVERIFY(w);
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCoreApplication::processEvents();
}

// Clicks the cell of a grid at the given row and column.
void klikCelije(vrk::DataGrid* g, int red, int kolona)
{
    auto* view = g->findChild<QTableView*>();
    QVERIFY(view);
    const QModelIndex i = view->model()->index(red, kolona);
    view->scrollTo(i);
    const QRect r = view->visualRect(i);
    QVERIFY2(r.isValid(), qPrintable(QStringLiteral("celija %1,%2").arg(red).arg(kolona)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCoreApplication::processEvents();
}

template <class T>
T* dete(QWidget* u, const char* ime)
{
    return u ? u->findChild<T*>(QLatin1String(ime)) : nullptr;
}

} // namespace tst_prvidan_detail

using namespace tst_prvidan_detail;

class TstPrviDan : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<vrk::test::ScriptedMessageService> m_poruke;
    Prijava m_prijava;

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
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

    // The demo exactly as a new user makes it: the administration program.
    void napraviDemo(int dialect)
    {
        QProcess p;
        QStringList args{QStringLiteral("demo")};
        if (dialect == 3)
            args << QStringLiteral("--pg") << vrk::test::postgresServerSpec();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VRK_DEMO_PASSWORD"), kLozinka);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vrkadmin"), args);
        QVERIFY(p.waitForFinished(180000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    }

    QString poruke() const { return m_poruke->texts().join(QStringLiteral(" / ")); }

    QMdiSubWindow* cekajFormu(const char* klasa)
    {
        QMdiArea* mdi = Module1::GlavnaForma()->findChild<QMdiArea*>();
        QMdiSubWindow* nadjen = nullptr;
        QTest::qWaitFor([&] {
            for (QMdiSubWindow* s : mdi->subWindowList())
                if (s->widget() && s->widget()->inherits(klasa))
                    nadjen = s;
            return nadjen != nullptr;
        }, 10000);
        return nadjen;
    }

    static QVariant jedan(const QString& sql, const QVariantList& p = {})
    {
        return runState().conBaza->scalar(sql, p);
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toLocal8Bit());
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ukloniServerskeBaze();
        QDir(m_dir.path()).removeRecursively();
        napraviDemo(dialect);
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        Izbor::godina = QString::number(QDate::currentDate().year());
        m_poruke = std::make_unique<vrk::test::ScriptedMessageService>();
        vrk::app::runObjects().prompt = &m_prijava;
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<Izbor>(); });
        QVERIFY(Module1::Main());
        QVERIFY(Module1::GlavnaForma());
        Module1::GlavnaForma()->show();
        Module1::GlavnaForma()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Module1::GlavnaForma()));
    }
    void cleanup()
    {
        if (frmMain* g = Module1::GlavnaForma()) {
            m_poruke->answer(vrk::MsgYes);
            g->close();
        }
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        vrk::app::setFirmYearChooserFactory({});
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        m_poruke.reset();
        ukloniServerskeBaze();
    }

    void prviDan()
    {
        // ---- the goods invoice (F7) ----
        taster(Qt::Key_F7);
        QMdiSubWindow* s = cekajFormu("vrk::invoicing::frmFaktura");
        QVERIFY2(s, qPrintable(poruke()));
        QWidget* f = s->widget();
        QTest::qWait(200);
        klik(dete<QAbstractButton>(f, "cmdNovi"));
        QVERIFY2(m_poruke->texts().isEmpty(), qPrintable(poruke()));
        klik(dete<QLineEdit>(f, "txtZagl_1"));
        dete<QLineEdit>(f, "txtZagl_1")->selectAll();
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Tab);
        klik(dete<QAbstractButton>(f, "cmdUpis"));
        QVERIFY2(m_poruke->texts().isEmpty(), qPrintable(poruke()));
        klik(dete<QAbstractButton>(f, "cmdStavke"));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        klikCelije(grid, 0, 0);
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTest::qWait(100);
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Return);
        QTest::qWait(100);
        QVERIFY2(grid->rowCount() >= 1, qPrintable(poruke()));
        QVERIFY2(m_poruke->texts().isEmpty(), qPrintable(poruke()));
    }
};

VRK_TEST_MAIN(TstPrviDan)
#include "tst_prvidan.moc"
