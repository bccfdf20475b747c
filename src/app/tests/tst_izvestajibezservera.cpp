// Every report and printout window the menus offer, opened by mouse while
// the database server cannot be reached (its sessions ended, new ones
// refused): each one either reads nothing yet or tells the connection's
// own words in a plain warning box; none shows the program's error report
// (which asks the user to report a fault), none stops the program, none
// waits without end.  A dialog a window opens first is run with its
// default button, so that the window goes on to read.
#include "testsupport/TestMain.h"
#include "../../master/tests/MasterFixture.h"

#include "app/DomainServices.h"
#include "app/ProgramServices.h"
#include "app/frmMain.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "testsupport/CuttingProxy.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// The menus' reports and printouts: the report submenus whole, and the
// reports of the commercial menu beside its documents.
bool jeIzvestaj(const QString& ime)
{
    static const QStringList celi = {
        QStringLiteral("mnuIzvestaj_"),   QStringLiteral("mnuIzvRobno_"), QStringLiteral("mnuKnjVP_"),
        QStringLiteral("mnuIzvKomercF_"), QStringLiteral("mnuIzvMP_"),    QStringLiteral("mnuMatI_"),
        QStringLiteral("mnuKnjigeMP_"),   QStringLiteral("mnuVeresija_")};
    static const QStringList pojedini = {QStringLiteral("mnuCashFlow"),     QStringLiteral("mnuAOP_0"),
                                         QStringLiteral("mnuOs_4"),         QStringLiteral("mnuKnjige_0"),
                                         QStringLiteral("mnuIzvKomerc_0"), QStringLiteral("mnuIzvKomerc_1"),
                                         QStringLiteral("mnuIzvKomerc_2"), QStringLiteral("mnuIzvKomerc_3"),
                                         QStringLiteral("mnuIzvKomerc_4")};
    for (const QString& p : celi)
        if (ime.startsWith(p))
            return true;
    return pojedini.contains(ime);
}

// The report of a program error: its head asks the user to report it.
bool jeIzvestajOGresci(const MessageRequest& m)
{
    return m.text.contains(QStringLiteral("Greska se desila u proceduri"))
           || m.text.contains(QStringLiteral("prijavite gresku"), Qt::CaseInsensitive)
           || m.title == QStringLiteral("Izvestaj o gresci");
}

// Runs each modal window a menu item opens with its default button once
// (a report's choice of period goes on to read), then closes it.
class Pokretac
{
public:
    Pokretac()
    {
        m_tajmer.setInterval(30);
        QObject::connect(&m_tajmer, &QTimer::timeout, [this] { korak(); });
        m_tajmer.start();
    }
    QStringList otvoreno;

private:
    void korak()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        const int n = ++m_puta[w];
        if (n == 1)
            otvoreno << w->objectName();
        if (n == 2) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
        }
        if (n >= 4) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    }
    QTimer m_tajmer;
    QHash<QWidget*, int> m_puta;
};

} // namespace

class TstIzvestajiBezServera : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    static void pusti()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The chain of menus down to the item, clicked as the user clicks it.
    static bool klikni(frmMain& g, QAction* a)
    {
        QList<QMenu*> lanac;
        QMenu* m = nullptr;
        for (QObject* o : a->associatedObjects())
            if ((m = qobject_cast<QMenu*>(o)))
                break;
        while (m) {
            lanac.prepend(m);
            // The menu bar's own menu ends the chain (a top menu is also
            // held by a menu of the window's that is never shown).
            if (g.menuBar()->actions().contains(m->menuAction()))
                break;
            QMenu* roditelj = nullptr;
            for (QObject* o : m->menuAction()->associatedObjects())
                if ((roditelj = qobject_cast<QMenu*>(o)))
                    break;
            m = roditelj;
        }
        if (lanac.isEmpty())
            return false;
        while (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            pusti();
        }
        bool okinuto = false;
        const QMetaObject::Connection veza = QObject::connect(a, &QAction::triggered, [&okinuto] { okinuto = true; });
        const auto kraj = qScopeGuard([veza] { QObject::disconnect(veza); });
        QMenuBar* bar = g.menuBar();
        QMenu* vrh = lanac.first();
        // A click on the bar while it still takes itself for open only
        // closes it: once more then.
        for (int k = 0; k < 3 && !vrh->isVisible(); ++k) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(vrh->menuAction()).center());
            QTest::qWaitFor([vrh] { return vrh->isVisible(); }, 1000);
        }
        // Down the menus by the arrow keys, as a long menu may reach past
        // the bottom of the screen: to the submenu, Right; to the item, Enter.
        for (qsizetype i = 0; i < lanac.size(); ++i) {
            QMenu* meni = lanac.at(i);
            if (!QTest::qWaitFor([meni] { return meni->isVisible(); }, 3000)) {
                QStringList t;
                for (QMenu* x : lanac) t << x->title() + u'/' + x->objectName();
                qWarning("lanac %s: nije vidljiv %lld", qPrintable(t.join(u'>')), qlonglong(i));
                return false;
            }
            QAction* sledeca = i + 1 < lanac.size() ? lanac.at(i + 1)->menuAction() : a;
            for (int k = 0; k < 60 && meni->activeAction() != sledeca; ++k)
                QTest::keyClick(meni, Qt::Key_Down);
            if (meni->activeAction() != sledeca) {
                QStringList t;
                for (QMenu* x : lanac) t << x->title();
                qWarning("lanac %s: aktivna %s, trazi %s, vidljiva %d", qPrintable(t.join(u'>')),
                         qPrintable(meni->activeAction() ? meni->activeAction()->text() : QString()),
                         qPrintable(sledeca->text()), int(sledeca->isVisible()));
                return false;
            }
            QTest::keyClick(meni, i + 1 < lanac.size() ? Qt::Key_Right : Qt::Key_Return);
            pusti();
        }
        return okinuto;
    }
    // What the item opened: the work area's windows and the program's own.
    static QStringList prozori(frmMain& g)
    {
        QStringList l;
        for (QMdiSubWindow* s : g.mdiArea()->subWindowList())
            if (s->widget())
                l << QString::fromLatin1(s->widget()->metaObject()->className());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &g && w->isVisible() && !qobject_cast<QMenu*>(w))
                l << QString::fromLatin1(w->metaObject()->className());
        return l;
    }

    static void zatvoriSve(frmMain& g)
    {
        g.mdiArea()->closeAllSubWindows();
        pusti();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &g && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                w->close();
                w->deleteLater();
            }
        pusti();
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
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // A warehouse and a shop, so that the windows of either kind open.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2), "
                                          "('02', 'Prodavnica', 3)")}));
        app::opcije().Lite = false;
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
    }
    void cleanup()
    {
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

private:
    // What one item did: the windows it left open and the boxes it showed.
    struct Ishod
    {
        QStringList prozori;
        QList<MessageRequest> poruke;
        QString opis;
    };
    Ishod pokreni(frmMain& g, QAction* a, QStringList& greske)
    {
        Ishod i;
        f->messages.clear();
        Pokretac pokretac;
        QElapsedTimer sat;
        sat.start();
        if (!klikni(g, a)) {
            greske << a->objectName() + QStringLiteral(": not reached by mouse");
            return i;
        }
        pusti();
        const qint64 ms = sat.elapsed();
        i.prozori = prozori(g) + pokretac.otvoreno;
        i.poruke = f->messages.shown();
        i.opis = a->objectName() + QStringLiteral(" \"") + a->text().remove(u'&') + QStringLiteral("\" {")
                 + i.prozori.join(u',') + QStringLiteral("} ") + QString::number(ms) + QStringLiteral(" ms: ")
                 + f->messages.texts().join(QStringLiteral(" | "));
        if (ms > 60000)
            greske << i.opis + QStringLiteral(": waited ") + QString::number(ms) + QStringLiteral(" ms");
        zatvoriSve(g);
        return i;
    }

private slots:
    void everyReportWhileTheServerIsAway()
    {
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        ado::Connection kroz;
        QVERIFY2(kroz.open(spec), qPrintable(kroz.lastErrorText()));
        db::runState().conBaza = &kroz;
        db::runState().KonekcijaBaze = spec.render();

        frmMain g;
        g.resize(1300, 900);
        g.show();
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QList<QAction*> izvestaji;
        for (QAction* a : g.findChildren<QAction*>())
            if (!a->menu() && !a->isSeparator() && jeIzvestaj(a->objectName()) && a->isVisible() && a->isEnabled())
                izvestaji << a;
        QVERIFY2(izvestaji.size() >= 40, qPrintable(QString::number(izvestaji.size())));

        // Each item once with the server there: what it opens and says then.
        QStringList greske;
        QHash<QAction*, Ishod> tu;
        for (QAction* a : izvestaji)
            tu.insert(a, pokreni(g, a, greske));

        // Away: the sessions through the go-between ended, new ones refused.
        proxy.refuseNew(true);
        QVERIFY(f->database->connection().execute(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE datname = current_database() AND pid <> pg_backend_pid()")));
        QStringList izvestaj;
        const QString reci = QStringLiteral("Veza sa serverom baze podataka");
        for (QAction* a : izvestaji) {
            const Ishod bio = tu.value(a);
            const Ishod i = pokreni(g, a, greske);
            izvestaj << i.opis + QStringLiteral("   (with the server: ") + bio.opis + u')';
            bool rekla = false;
            QStringList bioTekst;
            for (const MessageRequest& m : bio.poruke)
                bioTekst << m.text;
            for (const MessageRequest& m : i.poruke) {
                if (m.text.contains(reci))
                    rekla = true;
                if (jeIzvestajOGresci(m))
                    greske << i.opis + QStringLiteral(": the error report: ") + m.text;
                else if (!m.text.contains(reci) && !bioTekst.contains(m.text))
                    greske << i.opis + QStringLiteral(": a box of its own for a server away: ") + m.text;
            }
            // A window that opened with the server there and does not open
            // now says why.
            if (!rekla && i.prozori.size() < bio.prozori.size())
                greske << i.opis + QStringLiteral(": did not open, and said nothing of the server");
            // A command that told its outcome with the server tells why not.
            else if (!rekla && i.poruke.isEmpty() && !bio.poruke.isEmpty())
                greske << i.opis + QStringLiteral(": said nothing of the server");
        }
        qInfo("%s", qPrintable(izvestaj.join(u'\n')));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));

        // Back: the connection reads again.
        proxy.refuseNew(false);
        QVERIFY2(kroz.scalar(QStringLiteral("SELECT 1")).isValid(), qPrintable(kroz.lastErrorText()));
        db::runState().conBaza = &f->database->connection();
    }
};

VRK_TEST_MAIN(TstIzvestajiBezServera)
#include "tst_izvestajibezservera.moc"
