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
#include "reports/engine/Document.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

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

// The first entry of the menu that is open, to know which menu the keys reached.
inline QString prvaStavkaMenija()
{
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return m && !m->actions().isEmpty() ? m->actions().first()->text() : QString();
}

// A menu of the main window by its mnemonic, then the items by theirs.
inline void meni(Qt::Key vrh, std::initializer_list<Qt::Key> stavke)
{
    taster(vrh, Qt::AltModifier);
    // A menu that does not open shows in the step after it.
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    for (Qt::Key k : stavke) {
        QWidget* pre = QApplication::activePopupWidget();
        taster(k);
        // Up and Down only move within the open menu: nothing new comes up
        // to wait for.
        if (k == Qt::Key_Down || k == Qt::Key_Up)
            QCoreApplication::processEvents();
        else
            (void)QTest::qWaitFor([pre] { return QApplication::activePopupWidget() != pre; }, 1000);
    }
}

// The form of the class that a menu's items open, given a moment to settle;
// null when it did not show.
inline QWidget* formaIzMenija(Qt::Key vrh, std::initializer_list<Qt::Key> stavke, const char* klasa)
{
    meni(vrh, stavke);
    QWidget* f = cekajFormu(klasa);
    if (f)
        QTest::qWait(100);
    return f;
}

// While `okidac` runs, each modal dialog of a class named in `radnje` is
// handed once to its action when it holds the focus (the dialogs' own event
// loops keep the timer going); the classes whose dialog came.
using Radnja = std::function<void(QWidget*)>;
inline QStringList uDijalozima(const QList<QPair<const char*, Radnja>>& radnje, const std::function<void()>& okidac)
{
    QStringList vodjeni;
    QTimer vozac;
    vozac.setInterval(50);
    QObject::connect(&vozac, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || !d->isActiveWindow() || !d->isAncestorOf(fokus()))
            return;
        for (const auto& [klasa, radnja] : radnje)
            if (d->inherits(klasa) && !vodjeni.contains(QLatin1String(klasa))) {
                vodjeni << QLatin1String(klasa);
                radnja(d);
                return;
            }
    });
    vozac.start();
    okidac();
    vozac.stop();
    return vodjeni;
}

// The same for the first dialog of one class: whether it came.
inline bool uDijalogu(const char* klasa, const Radnja& radnja, const std::function<void()>& okidac)
{
    return uDijalozima({{klasa, radnja}}, okidac).size() == 1;
}

// A document's lines typed into its grid: on each new row the article in
// the first cell, Enter, the quantity, Enter; a click on the row after the
// last (in column `kolonaKraja`) writes it, and Esc leaves the lines.
// False when a cell could not be clicked.
inline bool kucajStavke(vrk::DataGrid* g, std::initializer_list<std::pair<const char*, const char*>> linije,
                        int kolonaKraja)
{
    int red = 0;
    for (const auto& [artikal, kolicina] : linije) {
        if (!klikCelije(g, red++, 0))
            return false;
        kucaj(QString::fromLatin1(artikal));
        taster(Qt::Key_Return);
        kucaj(QString::fromLatin1(kolicina));
        taster(Qt::Key_Return);
    }
    if (!klikCelije(g, red, kolonaKraja))
        return false;
    taster(Qt::Key_Escape);
    return true;
}

// A new invoice's header: the customer's code typed over the box's, Tab,
// and the date typed over the proposed one.
inline bool zaglavljeFakture(QWidget* f, const QString& partner, const QString& datum)
{
    if (!klik(dete<QLineEdit>(f, "txtZagl_1")))
        return false;
    dete<QLineEdit>(f, "txtZagl_1")->selectAll();
    kucaj(partner);
    taster(Qt::Key_Tab);
    if (!klik(dete<QLineEdit>(f, "mskDatum_0")))
        return false;
    dete<QLineEdit>(f, "mskDatum_0")->selectAll();
    kucaj(datum);
    return true;
}

// Every text box of a report's pages, page after page.
inline QStringList tekstoviIzvestaja(const vrk::reports::Document& d)
{
    QStringList t;
    for (const vrk::reports::Page& p : d.pages)
        for (const vrk::reports::PageItem& i : p.items)
            if (i.kind == vrk::reports::PageItem::Text)
                t << i.text;
    return t;
}

// The print that `okidac` starts, shown on screen ("cmdStampa_1" in the
// output dialog), then "Snimi kao PDF" from the preview's menu and "Snimi"
// in its dialog, the preview closed by its "Izlaz": the text of the written
// file as pdftotext reads it, empty when a step did not come.  Any other
// modal dialog on the way is handed once to `ostali` when it holds the focus.
inline QString stampajUPdf(const vrk::test::ScriptedMessageService& poruke, const std::function<void()>& okidac,
                           const Radnja& ostali = {})
{
    const auto tekstovi = [&] { return poruke.texts().join(QStringLiteral(" / ")); };
    // The dialogs on the way are modal: each is driven while it is open.
    QPointer<QWidget> vodjen;
    QTimer vozac;
    vozac.setInterval(50);
    QObject::connect(&vozac, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        // Keys go to it once it holds the focus.
        if (!d || d == vodjen || !d->isActiveWindow() || !d->isAncestorOf(fokus()))
            return;
        vodjen = d;
        if (d->inherits("vrk::reports::frmPrint")) {
            klik(dete<QAbstractButton>(d, "cmdStampa_1"));  // the screen
        } else if (d->inherits("vrk::reports::frmPdf")) {
            if (auto* otvori = dete<QAbstractButton>(d, "chkOtvoriPDF"); otvori && otvori->isChecked())
                klik(otvori);
            klik(dete<QAbstractButton>(d, "btnSnimi"));
        } else if (ostali) {
            ostali(d);
        }
    });
    vozac.start();
    okidac();
    QWidget* w = cekajFormu("vrk::reports::frmIzvestaji");
    if (!w) {
        qWarning("nema pregleda: %s", qPrintable(tekstovi()));
        return {};
    }
    const QPointer<QWidget> pregled(w);
    w->activateWindow();
    // What did not come up shows in the check after the wait.
    (void)QTest::qWaitForWindowActive(w);
    auto* meniPregleda = dete<QMenuBar>(w, "meni");
    QAction* stampa = nullptr;
    for (QAction* a : meniPregleda ? meniPregleda->actions() : QList<QAction*>{})
        if (a->text() == QLatin1String("Stampa"))
            stampa = a;
    if (!stampa)
        return {};
    QTest::mouseClick(meniPregleda, Qt::LeftButton, Qt::NoModifier, meniPregleda->actionGeometry(stampa).center());
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    taster(Qt::Key_A);  // "Snimi kao PDF - &Acrobat dokument"
    (void)QTest::qWaitFor(
        [&] { return !poruke.texts().filter(QStringLiteral("Izveštaj izvezen u fajl: ")).isEmpty(); }, 10000);
    vozac.stop();
    const QStringList izvezen = poruke.texts().filter(QStringLiteral("Izveštaj izvezen u fajl: "));
    klik(dete<QAbstractButton>(w, "cmdStop"));
    (void)QTest::qWaitFor([&] { return !pregled || !pregled->isVisible(); }, 5000);
    if (izvezen.isEmpty()) {
        qWarning("PDF nije snimljen: %s", qPrintable(tekstovi()));
        return {};
    }
    return vrk::test::tekstPdf(izvezen.first().mid(izvezen.first().indexOf(QStringLiteral(": ")) + 2));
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

    // A form closed as its window's close button closes it: the frame in
    // the main window's area, or its own window.
    static void zatvoriFormu(QWidget* f)
    {
        QWidget* okvir = f;
        while (okvir && !qobject_cast<QMdiSubWindow*>(okvir) && !okvir->isWindow())
            okvir = okvir->parentWidget();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(okvir))
            sub->close();
        else if (QWindow* w = f->window()->windowHandle(); w && f->window() != Module1::GlavnaForma())
            w->close();
        QTRY_VERIFY(!f->isVisible());
    }

    // The main window in front again, as after closing a window of its own.
    static bool aktivirajGlavnu()
    {
        Module1::GlavnaForma()->activateWindow();
        return QTest::qWaitForWindowActive(Module1::GlavnaForma());
    }

    // The journal-order window of a line table ("tPromet", "Nalog") is
    // open: "Knjiži" posts its current order, all automatic ones when
    // asked, and prints nothing afterwards.
    void proknjiziNalog(QWidget* f, const QString& nalog, bool automatski)
    {
        poruke->clear();
        if (automatski)
            poruke->answer(vrk::MsgYes);  // all automatic orders
        poruke->answer(vrk::MsgNo);       // no print
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKnjizi")));
        QTest::qWait(100);
        QTRY_VERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt() > 0,
                     qPrintable(tekstovi()));
    }

    // Finansijsko > 5. Automatski nalozi from the main window: the order
    // and the other automatic ones posted into the general ledger.
    void knjiziAutomatskiNalog(const QString& nalog)
    {
        QVERIFY(aktivirajGlavnu());
        QWidget* fin = formaIzMenija(Qt::Key_F, {Qt::Key_5}, "vrk::ledger::frmFin");
        QVERIFY2(fin, qPrintable(tekstovi()));
        proknjiziNalog(fin, nalog, true);
    }

    // F8, a new document of the till on the day's first opening, the shop's
    // code "02" typed over the warehouse's and the header saved: the till's
    // form in `kasa`, the document's number in `racun`.
    void prodajaUProdavnici(QWidget*& kasa, int& racun)
    {
        poruke->clear();
        // The till offers a new document on the day's first opening: yes.
        poruke->answer(vrk::MsgYes);
        taster(Qt::Key_F8);
        kasa = cekajFormu("vrk::retail::frmKasa");
        QVERIFY2(kasa, qPrintable(tekstovi()));
        QTest::qWait(100);
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        if (auto* novi = dete<QAbstractButton>(knav, "cmdNovi"); novi && !dete<QAbstractButton>(knav, "cmdUpis")->isEnabled())
            QVERIFY(klik(novi));
        // The sale is the shop's: its code typed over the warehouse's.
        QVERIFY(klik(dete<QLineEdit>(kasa, "txtZagl_2")));
        taster(Qt::Key_Home);
        taster(Qt::Key_End, Qt::ShiftModifier);
        kucaj(QStringLiteral("02"));
        taster(Qt::Key_Tab);
        QCOMPARE(dete<QLabel>(kasa, "lblObj_0")->text(), QStringLiteral("Prodavnica"));
        poruke->clear();
        if (auto* upis = dete<QAbstractButton>(knav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(poruke->texts().isEmpty(), qPrintable(tekstovi()));
        racun = jedan(QStringLiteral("SELECT MAX(Broj) FROM Izlaz0")).toInt();
        QVERIFY(racun > 0);
    }

    // Finansijsko > 8. IOS - pregled zatvaranje for one partner, its items
    // read ("cmdIOS_11"): the window in `ios`.
    void iosPartnera(const QString& partner, QWidget*& ios)
    {
        QVERIFY(aktivirajGlavnu());
        // Two items of the menu answer to 8: the first press marks this one,
        // Enter opens it.
        ios = formaIzMenija(Qt::Key_F, {Qt::Key_8, Qt::Key_Return}, "vrk::openitems::frmIOSNovi");
        QVERIFY2(ios, qPrintable(tekstovi()));
        for (const char* polje : {"txtIos_1", "txtIos_2"}) {
            QVERIFY(klik(dete<QLineEdit>(ios, polje)));
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(partner);
        }
        poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(ios, "cmdIOS_11")));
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

// The start of a scenario's init(): the program started on a fresh demo in
// the row's database, the row skipped when its server is not configured.
#define PRVIDAN_POKRENI(program)                                                                    \
    do {                                                                                            \
        QFETCH_GLOBAL(int, dialect);                                                                \
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())                              \
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");                               \
        const QString greska = (program).pokreni(dialect);                                          \
        QVERIFY2(greska.isEmpty(), qPrintable(greska));                                             \
    } while (0)
