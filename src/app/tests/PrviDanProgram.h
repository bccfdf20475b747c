#pragma once
// The program as a new user starts it on a new demo made by the
// administration program, and the hands that drive it: keys and clicks sent
// to the widget that has the focus or lies under the pointer.  Shared by the
// scenario tests that walk a working day in the real main window.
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

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <memory>

namespace prvidan {

inline const QString kLozinka = QStringLiteral("Demo-lozinka-1");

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

// The firm "01" in the year the test runs, as the start dialog would choose it.
class Izbor : public vrk::app::FirmYearChooser
{
public:
    static inline QString godina;
    void Prikaz(const QString&, const QVariantList&, const QString&) override
    {
        vrk::ado::Connection c;
        if (!c.open(vrk::db::runState().SisKonekcija))
            return;
        vrk::app::appState().Godina = godina;
        vrk::app::appState().ImeBaze =
            c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {godina}).toString();
        Knjigovodstvo = QStringLiteral("01");
        OK = true;
    }
};

// Where the keyboard goes: an open menu, else the widget that holds the
// focus, else the active window.
inline QWidget* fokus()
{
    if (QWidget* m = QApplication::activePopupWidget())
        return m;
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

// Each character to the widget that has the focus when it is typed: the
// first one may open an editor that takes the rest.
inline void kucaj(const QString& tekst)
{
    for (QChar c : tekst) {
        QTest::keyClicks(fokus(), QString(c));
        QCoreApplication::processEvents();
    }
}

inline void taster(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(fokus(), k, m);
    QCoreApplication::processEvents();
}

inline bool klik(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled()) {
        qWarning("ne moze se kliknuti: %s", w ? qPrintable(w->objectName()) : "nema");
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCoreApplication::processEvents();
    return true;
}

// Clicks the cell of a grid at the given row and column.
inline bool klikCelije(vrk::DataGrid* g, int red, int kolona)
{
    auto* view = g ? g->findChild<QTableView*>() : nullptr;
    if (!view || !view->model())
        return false;
    const QModelIndex i = view->model()->index(red, kolona);
    view->scrollTo(i);
    const QRect r = view->visualRect(i);
    if (!r.isValid()) {
        qWarning("nema celije %d,%d (redova %d)", red, kolona, view->model()->rowCount());
        return false;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCoreApplication::processEvents();
    return true;
}

template <class T>
T* dete(QWidget* u, const char* ime)
{
    return u ? u->findChild<T*>(QLatin1String(ime)) : nullptr;
}

// The form as it shows: in the main window's area or a window of its own.
inline QWidget* cekajFormu(const char* klasa)
{
    QWidget* nadjen = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->inherits(klasa) && w->isVisible())
                nadjen = w;
        return nadjen != nullptr;
    }, 10000);
    return nadjen;
}

inline QVariant jedan(const QString& sql, const QVariantList& p = {})
{
    return vrk::db::runState().conBaza->scalar(sql, p);
}

// The program started on a fresh demo and closed again, once per test.
class Program
{
public:
    QTemporaryDir dir;
    std::unique_ptr<vrk::test::ScriptedMessageService> poruke;
    Prijava prijava;

    QString tekstovi() const { return poruke->texts().join(QStringLiteral(" / ")); }

    void pripremi()
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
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
        for (const QString& db :
             {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

    // The demo exactly as a new user makes it: the administration program.
    static QString napraviDemo(int dialect)
    {
        QProcess p;
        QStringList args{QStringLiteral("demo")};
        if (dialect == 3)
            args << QStringLiteral("--pg") << vrk::test::postgresServerSpec();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VRK_DEMO_PASSWORD"), kLozinka);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vrkadmin"), args);
        if (!p.waitForFinished(180000))
            return QStringLiteral("vrkadmin demo did not finish");
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }

    // The main window in front again, as after closing a window of its own.
    static bool aktivirajGlavnu()
    {
        Module1::GlavnaForma()->activateWindow();
        return QTest::qWaitForWindowActive(Module1::GlavnaForma());
    }

    // The demo made and the program started on it, logged in and showing its
    // main window; an empty answer when all went well.
    QString pokreni(int dialect)
    {
        ukloniServerskeBaze();
        QDir(dir.path()).removeRecursively();
        if (QString greska = napraviDemo(dialect); !greska.isEmpty())
            return greska;
        vrk::db::runState() = vrk::db::RunState{};
        vrk::app::appState() = vrk::app::AppState{};
        vrk::app::appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        Izbor::godina = QString::number(QDate::currentDate().year());
        poruke = std::make_unique<vrk::test::ScriptedMessageService>();
        vrk::app::runObjects().prompt = &prijava;
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<Izbor>(); });
        if (!Module1::Main() || !Module1::GlavnaForma())
            return QStringLiteral("the program did not start: ") + tekstovi();
        Module1::GlavnaForma()->show();
        if (!aktivirajGlavnu())
            return QStringLiteral("the main window did not become active");
        return {};
    }

    void zatvori()
    {
        if (frmMain* g = Module1::GlavnaForma()) {
            if (poruke)
                poruke->answer(vrk::MsgYes);
            g->close();
        }
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        vrk::app::setFirmYearChooserFactory({});
        vrk::db::runState() = vrk::db::RunState{};
        vrk::app::appState() = vrk::app::AppState{};
        poruke.reset();
        ukloniServerskeBaze();
    }
};

} // namespace prvidan
