// With every library of the program registered, each menu item and toolbar
// button of the main window reaches a registered form or command; the only
// names left unanswered are the forms not built yet, listed below.
#include "testsupport/TestMain.h"
#include "app/DomainServices.h"
#include "app/ProgramServices.h"
#include "app/frmMain.h"
#include "core/registry/Forme.h"
#include "core/registry/IosMotor.h"
#include "core/registry/KnjigePDV.h"
#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/template/WorkingTemplate.h"
#include "master/tests/PartnerFixture.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>

using namespace vrk;
using namespace vrk::app;

namespace {

// Forms and commands the menus call that are not built yet.  When one
// lands and registers itself, its line goes: the walk fails on a name
// listed here that is now answered.
const QStringList kNijeIzgradjeno{};

// Items the walk does not click: they end the program or open the firm
// chooser, which are the window's own and reach no registered name.
const QStringList kPreskoci = {QStringLiteral("mnuExit_0"), QStringLiteral("Stop"),
                               QStringLiteral("mnuOpenDatabase"), QStringLiteral("mnuExit_2"),
                               QStringLiteral("mnuExit_3"), QStringLiteral("mnuExit_5")};

// Openers that only pass on to the form behind them run during the walk,
// so that the names they call are checked too; every other opener is
// checked by name and not run.
bool prolazi(const QString& ime)
{
    return ime.startsWith(QLatin1String("modRobno."), Qt::CaseInsensitive)
           || ime.startsWith(QLatin1String("modFinansijsko."), Qt::CaseInsensitive)
           || ime.compare(QLatin1String("Partner.Prikaz"), Qt::CaseInsensitive) == 0
           || ime.compare(QLatin1String("clsArtikal.Prikaz"), Qt::CaseInsensitive) == 0;
}

// Closes whatever modal window a command opened and notes its name.
class Zatvarac
{
public:
    Zatvarac()
    {
        m_tajmer.setInterval(20);
        QObject::connect(&m_tajmer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                otvoreno << w->objectName();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        m_tajmer.start();
    }
    QStringList otvoreno;

private:
    QTimer m_tajmer;
};

} // namespace

class TestMenuWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PartnerFixture> fx;

    void otvoriSve(frmMain& g)
    {
        for (QAction* a : g.findChildren<QAction*>()) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void initTestCase()
    {
        registerDomainServices();
        installProgramServices();
    }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        auto f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->pripremi(QStringList{QStringLiteral("Partneri"), QStringLiteral("Artikli")}));
        fx = std::move(f);
        opcije().Lite = false;
        prava().PravoSuperuser = true;
        postaviProveruPrava([](const QString&, int) { return true; });
    }

    void cleanup()
    {
        postaviPosmatraca({});
        postaviProveruPrava({});
        fx.reset();
    }

    void everyItemRegistered()
    {
        QMap<QString, QStringList> nedostaje; // name -> items that call it
        QString tekuca;
        postaviPosmatraca([&](const QString& ime, const QVariantList&, int dubina) {
            if (!imaFormu(ime))
                nedostaje[ime] << tekuca;
            return dubina == 0 && prolazi(ime);
        });
        Zatvarac zatvarac;
        {
            frmMain g;
            otvoriSve(g);
            for (QAction* a : g.findChildren<QAction*>()) {
                if (a->isSeparator() || a->menu() || a->objectName().isEmpty() || kPreskoci.contains(a->objectName()))
                    continue;
                tekuca = a->objectName();
                a->trigger();
            }
            // The toolbar's find command acts on a child window.
            auto* prozor = new QWidget;
            prozor->setObjectName(QStringLiteral("probniProzor"));
            g.findChild<QMdiArea*>()->addSubWindow(prozor)->show();
            g.findChild<QMdiArea*>()->setActiveSubWindow(g.findChild<QMdiArea*>()->subWindowList().value(0));
            tekuca = QStringLiteral("trazi");
            g.akcija(QStringLiteral("trazi"))->trigger();
            postaviPosmatraca({});
        }
        const QStringList lista = kNijeIzgradjeno;
        QStringList neocekivano;
        for (auto it = nedostaje.cbegin(); it != nedostaje.cend(); ++it)
            if (!lista.contains(it.key(), Qt::CaseInsensitive))
                neocekivano << it.key() + QStringLiteral(" (") + it.value().join(u',') + u')';
        QVERIFY2(neocekivano.isEmpty(), qPrintable(QStringLiteral("not registered: ") + neocekivano.join(u' ')));
        QStringList izgradjeno;
        for (const QString& i : lista)
            if (imaFormu(i))
                izgradjeno << i;
        QVERIFY2(izgradjeno.isEmpty(),
                 qPrintable(QStringLiteral("registered now, drop from the table: ") + izgradjeno.join(u' ')));
        QVERIFY2(!fx->messages.texts().contains(porukaNedostupno()), qPrintable(fx->messages.texts().join(u'|')));
    }

    // The buttons and routines of the forms open other forms by name; every
    // name the sources hand to the registry as written (a whole literal, not
    // the start of a name made at run time) is registered, and
    // so is every engine the lower libraries ask for, so that none of them
    // answers "not in this version".
    void everyNameTheFormsCallRegistered()
    {
        // A call with the name as a literal, wrapped or (a form's name) bare,
        // as its whole first argument; the costing window's menu passes its
        // names through its own helper.
        static const QRegularExpression poziv(
            QStringLiteral("(?:(?:otvoriFormu|pokusajFormu|otvoriIzMenija)\\(\\s*(?:QStringLiteral|QLatin1String|"
                           "QString::fromLatin1|QString::fromUtf8|s)\\(\\s*\"([^\"]+)\"\\s*\\)|"
                           "(?:otvoriFormu|pokusajFormu|otvoriIzMenija|operacija)\\(\\s*"
                           "\"((?:frm|mod|cls)[A-Za-z0-9_.]+)\")\\s*[,)]"));
        QMap<QString, QStringList> nedostaje;
        int pozvanih = 0;
        QDirIterator it(QStringLiteral(VRK_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString putanja = it.next();
            if (putanja.contains(QLatin1String("/tests/")))
                continue;
            QFile f(putanja);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(putanja));
            const QString tekst = QString::fromUtf8(f.readAll());
            for (auto m = poziv.globalMatch(tekst); m.hasNext();) {
                const QRegularExpressionMatch n = m.next();
                const QString ime = n.captured(1).isEmpty() ? n.captured(2) : n.captured(1);
                ++pozvanih;
                if (!imaFormu(ime))
                    nedostaje[ime] << putanja.section(u'/', -2);
            }
        }
        QVERIFY2(pozvanih > 0, "no call of the registry found in the sources");
        QStringList neregistrovano;
        for (auto i = nedostaje.cbegin(); i != nedostaje.cend(); ++i)
            neregistrovano << i.key() + QStringLiteral(" (") + i.value().join(u',') + u')';
        for (const QString& motor : {Kontir::ime(), KnjigePDV::ime(), IosMotor::ime()})
            if (!imaMotor(motor))
                neregistrovano << motor;
        QVERIFY2(neregistrovano.isEmpty(), qPrintable(QStringLiteral("not registered: ") + neregistrovano.join(u' ')));
    }

    // In a new firm-year, whose only location is a warehouse, the retail
    // menu's documents refuse with the location box of their own; the
    // menu's wrapper adds no second box numbered 0 to a refusal said.
    void refusalSaidOnce_data()
    {
        QTest::addColumn<QList<int>>("tasteri");
        QTest::addColumn<QString>("forma");
        QTest::newRow("Kalkulacije MP") << QList<int>{Qt::Key_1} << QStringLiteral("frmKalkMp");
        QTest::newRow("Kalkulacija iz magacina") << QList<int>{Qt::Key_2, Qt::Key_1} << QStringLiteral("frmKalkMp");
        QTest::newRow("Robno MP") << QList<int>{Qt::Key_2, Qt::Key_9} << QStringLiteral("frmRobno");
    }
    void refusalSaidOnce()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QList<int>, tasteri);
        QFETCH(QString, forma);
        fx.reset();
        fx = std::make_unique<test::PartnerFixture>();
        QVERIFY(fx->openWorking(dialect));
        // What the administration program writes into a new year.
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(fx->con(), true, &why), qPrintable(why));
        QVERIFY(fx->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Tip <> 2")}));
        QStringList otvoreno;
        postaviPosmatraca([&otvoreno](const QString& ime, const QVariantList&, int) {
            otvoreno << ime;
            return true;
        });
        frmMain g;
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto fokus = [] {
            if (QWidget* m = QApplication::activePopupWidget())
                return m;
            return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        };
        QTest::keyClick(fokus(), Qt::Key_M, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QStringLiteral("&Maloprodaja"));
        for (int k : tasteri)
            QTest::keyClick(fokus(), Qt::Key(k));
        QVERIFY2(QTest::qWaitFor([&] { return !fx->messages.texts().isEmpty(); }, 5000), qPrintable(otvoreno.join(u'|')));
        QTest::qWait(50);
        QVERIFY2(otvoreno.contains(forma, Qt::CaseInsensitive), qPrintable(otvoreno.join(u'|')));
        QCOMPARE(fx->messages.texts(),
                 QStringList{QStringLiteral("Nemate definisan ni jedan objekat kao Prodavnicu. Udjite u šifarnik "
                                            "objekata i dodajte jedan")});
    }

    // "2. Unos Poslovnih Partnera" opens the partner entry form.
    void partnerEntry()
    {
        Zatvarac zatvarac;
        frmMain g;
        otvoriSve(g);
        g.akcija(QStringLiteral("mnuSif_1"))->trigger();
        QCOMPARE(zatvarac.otvoreno, QStringList{QStringLiteral("frmPartner")});
        QVERIFY2(!fx->messages.texts().join(u'|').contains(QStringLiteral("nije dostupna")),
                 qPrintable(fx->messages.texts().join(u'|')));
    }
};

VRK_TEST_MAIN(TestMenuWalk)
#include "tst_menuwalk.moc"
