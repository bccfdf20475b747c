// A window that opens a connection of its own while the database server
// cannot be reached, opened from the main menu by mouse: the user reads in
// his own words that the server is away and what to do, and the window
// works once the server is back.
#include "testsupport/TestMain.h"
#include "../../master/tests/MasterFixture.h"

#include "app/DomainServices.h"
#include "app/ProgramServices.h"
#include "app/frmMain.h"
#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/items/frmKateg.h"
#include "platform/ado/Recordset.h"
#include "testsupport/CuttingProxy.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>

using namespace vrk;

class TstServerOdsutan : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    std::unique_ptr<frmMain> g;

    static void pusti()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The menu bar's menu, then its item, clicked as the user clicks them.
    bool izMenija(const char* meni, const char* stavka)
    {
        auto* m = g->findChild<QMenu*>(QLatin1String(meni));
        auto* a = g->findChild<QAction*>(QLatin1String(stavka));
        if (!m || !a || !a->isEnabled())
            return false;
        QMenuBar* bar = g->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
        if (!QTest::qWaitFor([m] { return m->isVisible(); }, 3000))
            return false;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        pusti();
        return true;
    }

    // The report of a program error: its head asks the user to report it.
    static bool jeIzvestajOGresci(const MessageRequest& m)
    {
        return m.text.contains(QStringLiteral("Greska se desila u proceduri"))
               || m.text.contains(QStringLiteral("prijavite gresku")) || m.title == QStringLiteral("Izvestaj o gresci");
    }

    // The error log's last entry from `izvor` (other programs may write
    // to the same log meanwhile).
    static QString poslednjiUpisLoga(const QString& izvor)
    {
        QFile log(db::errorLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        const QStringList upisi = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
        for (qsizetype i = upisi.size() - 1; i >= 0; --i)
            if (upisi.at(i).contains(QStringLiteral("Proc:") + izvor + QLatin1Char(' ')))
                return upisi.at(i);
        return QString();
    }

    master::frmKateg* kategorije() const
    {
        for (QMdiSubWindow* s : g->mdiArea()->subWindowList())
            if (auto* k = qobject_cast<master::frmKateg*>(s->widget()))
                return k;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* k = qobject_cast<master::frmKateg*>(w))
                return k;
        return nullptr;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        registerDomainServices();
        app::installProgramServices();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("only a server can be away");
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
    }
    void cleanup()
    {
        if (g) {
            g->mdiArea()->closeAllSubWindows();
            pusti();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<master::frmKateg*>(w))
                delete w;
        g.reset();
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // "5. Kategorije artikala" opens its own connection: with the server
    // away the report says so in the user's words, the driver's text only
    // after them; the window opens, and once the server is back the first
    // level chosen reads the table.
    void categoriesOpenedWhileTheServerIsAway()
    {
        QVERIFY(f->napravi({QStringLiteral("Kategorije")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (1, 3, 'Roba')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1201, 'Sokovi')")}));
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        db::runState().KonekcijaBaze = spec.render();
        g = std::make_unique<frmMain>();
        g->resize(1200, 800);
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.get()));

        proxy.refuseNew(true);
        f->messages.clear();
        QVERIFY(izMenija("mnuSifarnici", "mnuSif_4"));
        QTRY_VERIFY(kategorije());
        master::frmKateg* k = kategorije();
        QCOMPARE(f->messages.texts().size(), 1);
        const QString told = f->messages.last().text;
        const QString serbian = QStringLiteral("Veza sa serverom baze podataka na ovom računaru (folder %1, port %2) "
                                               "nije uspostavljena: server je prekinuo vezu pre nego što je "
                                               "uspostavljena")
                                    .arg(spec.host)
                                    .arg(spec.port);
        // A server away is no fault of the program: the box says what
        // happened and what to do, and asks for no error report.
        QVERIFY2(told.startsWith(serbian) && told.endsWith(QStringLiteral("Kada server ponovo bude dostupan, ponovite "
                                                                          "radnju.")),
                 qPrintable(told));
        QVERIFY2(!jeIzvestajOGresci(f->messages.last()), qPrintable(told));
        QCOMPARE(f->messages.last().style & 0xF0, int(MsgExclamation));
        // The error log keeps where it happened and the driver's own words.
        const QString log = poslednjiUpisLoga(QStringLiteral("Kategorije.OtvoriDB"));
        QVERIFY2(log.contains(serbian)
                     && log.contains(QStringLiteral(" SqlStat: ")),
                 qPrintable(log));
        QVERIFY(!k->rs0());

        // Still away: the level clicked is told the same, nothing breaks.
        auto* tabs = k->findChild<QTabBar*>(QStringLiteral("tbsOpcije"));
        QVERIFY(tabs);
        f->messages.clear();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        pusti();
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(serbian), qPrintable(f->messages.last().text));
        QVERIFY2(!jeIzvestajOGresci(f->messages.last()), qPrintable(f->messages.last().text));
        QVERIFY(!k->rs0());

        // Back: the level clicked reads the table.
        proxy.refuseNew(false);
        f->messages.clear();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        pusti();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(k->rs0() && k->rs0()->isOpen());
        QCOMPARE(k->nivo(), 1);
        QCOMPARE(k->rs0()->recordCount(), 1);
        QCOMPARE(k->rs0()->value(QStringLiteral("Ime")).toString(), QStringLiteral("Roba"));
    }
};

VRK_TEST_MAIN(TstServerOdsutan)
#include "tst_serverodsutan.moc"
