// The main window's shortcut keys against those of the window in front, on
// both databases.  Every window with a key of the main window's own (F8 of
// the till's receipt, of "Vrh tabele", of the preview's first page; F3, F4,
// F5, Ctrl+F ...) gets the key while it is in front, with no ambiguity
// left for Qt to refuse; elsewhere the main window's item answers: F8
// opens the till.
#include "testsupport/TestMain.h"
#include "../../retail/tests/KasaFixture.h"

#include "app/DomainServices.h"
#include "app/ProgramServices.h"
#include "app/frmMain.h"
#include "app/administration/frmSqlUpiti.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "goods/count/frmPopis.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/till/frmKasa.h"
#include "ui/dialogs/frmBrows.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QShortcutEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace tst_preciceprozora_detail {

void pustiDogadjaje()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Notes which action a shortcut reached, and whether Qt found it ambiguous,
// without running it.
class SnimacPrecica : public QObject
{
public:
    SnimacPrecica() { qApp->installEventFilter(this); }
    struct Pogodak
    {
        QPointer<QObject> kome;
        bool dvosmislen;
    };
    QList<Pogodak> pogoci;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        pogoci.append({o, static_cast<QShortcutEvent*>(e)->isAmbiguous()});
        return true;
    }
};

QList<QAction*> akcijeSaPrecicom(QWidget* prozor)
{
    QList<QAction*> sve = prozor->findChildren<QAction*>();
    for (QWidget* w : prozor->findChildren<QWidget*>())
        sve += w->actions();
    QList<QAction*> out;
    for (QAction* a : sve)
        if (!a->shortcuts().isEmpty() && !out.contains(a))
            out << a;
    return out;
}

// A form of the test's own in the main window's area: F8 and Ctrl+F on
// its menu bar, F3 on its box only.
class ProbnaForma : public QWidget
{
public:
    ProbnaForma()
    {
        setObjectName(QStringLiteral("probnaForma"));
        auto* l = new QVBoxLayout(this);
        auto* meni = new QMenuBar(this);
        QMenu* m = meni->addMenu(QStringLiteral("&Tabela"));
        f8 = m->addAction(QStringLiteral("&Vrh tabele"));
        f8->setShortcut(Qt::Key_F8);
        trazi = m->addAction(QStringLiteral("&Traži"));
        trazi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        l->setMenuBar(meni);
        polje = new QLineEdit(this);
        polje->setObjectName(QStringLiteral("polje"));
        drugo = new QLineEdit(this);
        drugo->setObjectName(QStringLiteral("drugo"));
        f3 = new QAction(this);
        f3->setShortcut(Qt::Key_F3);
        f3->setShortcutContext(Qt::WidgetShortcut);
        polje->addAction(f3);
        l->addWidget(polje);
        l->addWidget(drugo);
    }
    QAction* f8;
    QAction* trazi;
    QAction* f3;
    QLineEdit* polje;
    QLineEdit* drugo;
};

// A document form of the test's own: F4 in its box is its search, read
// without the modifiers as some forms read it; closing asks first.
class ZatvaranjeSaPitanjem : public QWidget
{
public:
    ZatvaranjeSaPitanjem()
    {
        setObjectName(QStringLiteral("zatvaranjeSaPitanjem"));
        auto* l = new QVBoxLayout(this);
        polje = new QLineEdit(this);
        l->addWidget(polje);
        trazenja = 0;
    }
    QLineEdit* polje;
    static inline int trazenja = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F4) {
            ++trazenja;
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (vrk::showMessage(QStringLiteral("Zatvoriti dokument?"), vrk::MsgYesNo) != vrk::MsgYes)
            e->ignore();
    }
};

} // namespace tst_preciceprozora_detail

using namespace tst_preciceprozora_detail;

class TestPreciceProzora : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::KasaFixture> f;
    std::unique_ptr<frmMain> g;
    QList<QAction*> glavne;

    QMdiArea* oblast() { return g->mdiArea(); }

    // Each key of the main window's that `prozor` holds too, pressed where
    // the focus is: it reaches one of the window's actions, unambiguous.
    void svakiSudarProzoru(QWidget* prozor, bool sF8 = true)
    {
        QWidget* fw = QApplication::focusWidget();
        QVERIFY2(fw && (fw == prozor || prozor->isAncestorOf(fw)), qPrintable(prozor->objectName()));
        QList<QKeySequence> kljuceviGlavnog;
        for (QAction* a : std::as_const(glavne))
            kljuceviGlavnog += a->shortcuts();
        const QList<QAction*> njegove = akcijeSaPrecicom(prozor);
        QList<QKeySequence> sudari;
        for (QAction* a : njegove)
            for (const QKeySequence& k : a->shortcuts())
                if (kljuceviGlavnog.contains(k) && !sudari.contains(k))
                    sudari << k;
        if (sF8)
            QVERIFY2(sudari.contains(QKeySequence(Qt::Key_F8)), qPrintable(prozor->objectName()));
        SnimacPrecica snimac;
        for (const QKeySequence& k : std::as_const(sudari)) {
            snimac.pogoci.clear();
            QTest::keySequence(QApplication::focusWidget(), k);
            const QString sta = prozor->objectName() + u' ' + k.toString();
            // Never the main window's item, never refused as ambiguous.
            for (const SnimacPrecica::Pogodak& p : std::as_const(snimac.pogoci)) {
                QVERIFY2(!p.dvosmislen, qPrintable(sta));
                QVERIFY2(!glavne.contains(qobject_cast<QAction*>(p.kome.data())), qPrintable(sta));
            }
            // An item of the window that can be run gets it.
            bool izvrsiva = false;
            for (QAction* a : njegove)
                izvrsiva = izvrsiva || (a->shortcuts().contains(k) && a->isEnabled() && a->isVisible());
            if (!izvrsiva)
                continue;
            QVERIFY2(!snimac.pogoci.isEmpty(), qPrintable(sta));
            auto* a = qobject_cast<QAction*>(snimac.pogoci.first().kome.data());
            QVERIFY2(a && njegove.contains(a) && a->shortcuts().contains(k), qPrintable(sta));
        }
    }
    bool uPrvomPlanu(QWidget* w)
    {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w->window());
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase()
    {
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        auto fx = std::make_unique<vrk::test::KasaFixture>();
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(fx->pripremiKasu(dialect));
        QVERIFY(fx->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99}}));
        f = std::move(fx);
        vrk::app::opcije().Lite = false;
        vrk::app::prava().PravoSuperuser = true;
        vrk::app::postaviProveruPrava([](const QString&, int) { return true; });
        // Qt refuses an ambiguous key with this warning: none may come.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        g = std::make_unique<frmMain>();
        glavne = akcijeSaPrecicom(g.get());
        g->resize(1200, 800);
        g->show();
        QVERIFY(uPrvomPlanu(g.get()));
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != g.get() && w->isVisible())
                w->close();
        if (g) {
            for (QMdiSubWindow* s : oblast()->subWindowList())
                if (auto* k = qobject_cast<vrk::retail::frmKasa*>(s->widget()))
                    k->Navigator->setFormMode(vrk::RecordNavigator::BrowseMode);
            oblast()->closeAllSubWindows();
            pustiDogadjaje();
        }
        g.reset();
        vrk::app::postaviProveruPrava({});
        vrk::app::prava() = vrk::app::PravaKorisnika{};
        f.reset();
    }

    // A form of its own in the area: its F8 and Ctrl+F from its menu bar,
    // its F3 only in the box it is bound to; a click on the other box
    // gives F3 back to the main window.
    void formKeepsItsKeys()
    {
        auto* forma = new ProbnaForma;
        QSignalSpy f8(forma->f8, &QAction::triggered);
        QSignalSpy trazi(forma->trazi, &QAction::triggered);
        QSignalSpy f3(forma->f3, &QAction::triggered);
        QSignalSpy stanje(g->akcija(QStringLiteral("mnuStanje")), &QAction::triggered);
        QMdiSubWindow* s = oblast()->addSubWindow(forma);
        s->showMaximized();
        QTest::mouseClick(forma->polje, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), forma->polje);
        QTest::keyClick(forma->polje, Qt::Key_F8);
        QTest::keyClick(forma->polje, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(forma->polje, Qt::Key_F3);
        QCOMPARE(f8.count(), 1);
        QCOMPARE(trazi.count(), 1);
        QCOMPARE(f3.count(), 1);
        QCOMPARE(stanje.count(), 0);
        svakiSudarProzoru(forma);

        QTest::mouseClick(forma->drugo, Qt::LeftButton);
        SnimacPrecica snimac;
        QTest::keyClick(forma->drugo, Qt::Key_F3);
        QCOMPARE(snimac.pogoci.size(), 1);
        QCOMPARE(snimac.pogoci[0].kome.data(), g->akcija(QStringLiteral("mnuStanje")));
        QVERIFY(!snimac.pogoci[0].dvosmislen);
    }

    // F8 in the main window opens the till; in the till F8 is its receipt
    // print ("Štampa računa"), F3 and F4 its own code lists.
    void tillFromF8AndItsOwnF8()
    {
        QTest::keyClick(g.get(), Qt::Key_F8);
        QVERIFY(QTest::qWaitFor([this] { return !oblast()->subWindowList().isEmpty(); }, 5000));
        auto* kasa = qobject_cast<vrk::retail::frmKasa*>(oblast()->subWindowList().first()->widget());
        QVERIFY(kasa);
        QVERIFY(QTest::qWaitFor([kasa] { return kasa->rs0 && !kasa->rs0->isFetching(); }, 5000));
        pustiDogadjaje();
        QTest::mouseClick(kasa->txtZagl[5], Qt::LeftButton);
        svakiSudarProzoru(kasa);
        QCOMPARE(oblast()->subWindowList().size(), 1);
        // Back in the main window, with the till still open: F8 is "Kasa".
        oblast()->setActiveSubWindow(nullptr);
        g->setFocus();
        pustiDogadjaje();
        SnimacPrecica snimac;
        QTest::keyClick(g.get(), Qt::Key_F8);
        QCOMPARE(snimac.pogoci.size(), 1);
        QCOMPARE(snimac.pogoci[0].kome.data(), g->akcija(QStringLiteral("mnuMP_3")));
        QVERIFY(!snimac.pogoci[0].dvosmislen);
    }

    // The count and levelling editor in the area: "Vrh tabele" on F8,
    // the code lists on F3 and F4, the calculator on F5, its search on
    // Ctrl+F and its deletion on Ctrl+T.
    void countEditor()
    {
        f->messages.answer(vrk::MsgYes);
        vrk::goods::frmPopis* p = vrk::goods::frmPopis::Prikaz(123);
        QVERIFY2(p, qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(qobject_cast<QMdiSubWindow*>(p->parentWidget()));
        pustiDogadjaje();
        p->setFocus();
        if (QWidget* w = p->focusWidget())
            w->setFocus();
        pustiDogadjaje();
        svakiSudarProzoru(p);
    }

    // Ctrl+F4 in a document window closes it through its own close: a form
    // that asks first stays on "Ne" and closes on "Da", and its F4 search,
    // which reads the key without its modifiers, never hears it; the count
    // editor closes the same way.  A closed window leaves the area and the
    // window list.
    void ctrlF4ClosesTheDocumentWindow()
    {
        auto* forma = new ZatvaranjeSaPitanjem;
        QPointer<ZatvaranjeSaPitanjem> pazi = forma;
        vrk::app::prikaziFormu(forma);
        auto* s = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        QVERIFY(s);
        QTest::mouseClick(forma->polje, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), forma->polje);
        {
            // The child window's "Close" or the main window's own item takes
            // the key, whatever the platform's key for closing a child is.
            SnimacPrecica snimac;
            QTest::keyClick(forma->polje, Qt::Key_F4, Qt::ControlModifier);
            QCOMPARE(snimac.pogoci.size(), 1);
            QVERIFY(!snimac.pogoci[0].dvosmislen);
            auto* a = qobject_cast<QAction*>(snimac.pogoci[0].kome.data());
            QVERIFY(a && a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));
            QVERIFY(a == g->akcija(QStringLiteral("zatvoriProzor")) || s->systemMenu()->actions().contains(a));
            for (QAction* z : s->systemMenu()->actions())
                QVERIFY2(!z->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)), qPrintable(z->text()));
        }
        f->messages.clear();
        f->messages.answer(vrk::MsgNo);
        QTest::keyClick(forma->polje, Qt::Key_F4, Qt::ControlModifier);
        pustiDogadjaje();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Zatvoriti dokument?")});
        QVERIFY(pazi);
        QCOMPARE(oblast()->subWindowList().size(), 1);
        f->messages.answer(vrk::MsgYes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        pustiDogadjaje();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f->messages.texts().size(), 2);
        QVERIFY(!pazi);
        QCOMPARE(ZatvaranjeSaPitanjem::trazenja, 0);
        QVERIFY(oblast()->subWindowList().isEmpty());

        f->messages.answer(vrk::MsgYes);
        QPointer<vrk::goods::frmPopis> p = vrk::goods::frmPopis::Prikaz(123);
        QVERIFY2(p, qPrintable(f->messages.texts().join(u'|')));
        pustiDogadjaje();
        QAction* f4 = nullptr;
        for (QAction* a : akcijeSaPrecicom(p))
            if (a->shortcuts().contains(QKeySequence(Qt::Key_F4)))
                f4 = a;
        QVERIFY(f4);
        QSignalSpy sifarnik(f4, &QAction::triggered);
        p->setFocus();
        if (QWidget* w = p->focusWidget())
            w->setFocus();
        pustiDogadjaje();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        pustiDogadjaje();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p);
        QCOMPARE(sifarnik.count(), 0);
        QVERIFY(oblast()->subWindowList().isEmpty());
        // The window list names no closed window.
        QMenu* prozori = g->findChild<QMenu*>(QStringLiteral("mnuWindow"));
        QVERIFY(prozori);
        emit prozori->aboutToShow();
        for (QAction* a : prozori->actions())
            QVERIFY2(!a->property("vrkProzor").toBool() || a->isSeparator(), qPrintable(a->text()));
    }

    // The open items window in the area: its sum of the table on F8, its
    // sum of one partner on F7, its own keys on F4 and F9.
    void openItems()
    {
        const vrk::app::Ishod i = vrk::app::otvoriFormu(QStringLiteral("frmIOSNovi"), {QVariant()});
        auto* ios = qobject_cast<QWidget*>(i.forma);
        QVERIFY2(ios, qPrintable(i.tekst + u'|' + f->messages.texts().join(u'|')));
        QVERIFY(qobject_cast<QMdiSubWindow*>(ios->parentWidget()));
        pustiDogadjaje();
        ios->setFocus();
        if (QWidget* w = ios->focusWidget())
            w->setFocus();
        pustiDogadjaje();
        svakiSudarProzoru(ios);
    }

    // Windows of their own: the browse dialog, the SQL console (opened by
    // its key in the main window) and the print preview.
    void windowsOfTheirOwn()
    {
        vrk::ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Broj, Dokument FROM Izlaz0"), f->con(), vrk::ado::CursorType::Static,
                        vrk::ado::LockType::ReadOnly));
        {
            frmBrows b(g.get());
            QVERIFY(b.pripremi(&rs, QStringLiteral("Dokumenti")));
            b.show();
            QVERIFY(uPrvomPlanu(&b));
            b.Browse()->setFocus();
            pustiDogadjaje();
            svakiSudarProzoru(&b);
            b.close();
        }
        QVERIFY(uPrvomPlanu(g.get()));
        QTest::keyClick(g.get(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        frmSqlUpiti* sql = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<frmSqlUpiti*>(w); s && s->isVisible())
                    sql = s;
            return sql != nullptr;
        }, 5000));
        QVERIFY(uPrvomPlanu(sql));
        pustiDogadjaje();
        svakiSudarProzoru(sql);
        sql->close();

        auto* izv = new vrk::reports::frmIzvestaji;
        izv->setAttribute(Qt::WA_DeleteOnClose);
        izv->show();
        QVERIFY(uPrvomPlanu(izv));
        izv->setFocus();
        pustiDogadjaje();
        svakiSudarProzoru(izv);
        izv->close();
    }
};

VRK_TEST_MAIN(TestPreciceProzora)
#include "tst_preciceprozora.moc"
