// The lines of an order being entered, posted into the general ledger by
// another workstation while they are open here, headless on both databases,
// driven by keys and mouse: a changed line is refused with the reason,
// nothing is left behind in the orders being entered, the ledger keeps the
// order as it was posted, and the window shows what the order now holds.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using ledger::frmFin;

// Opens the order window on order 1, whose two lines carry 100.00 on either side, and switches it
// to its lines. The test then posts that order through the ledger classes on the fixture's own
// connection, behind the window's back, and types a new amount into the first line. The outcome is
// read in three places: the recorded messages, the database tables, and the grid's rows and
// rights. The fixture is rebuilt before the test runs on either dialect and dropped in cleanup, so
// both start from the same data.
class TstFrmFinKnjizeneStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // A QPointer turns null when the window is destroyed, so cleanup can delete it whether or not
    // the test got as far as creating one.
    QPointer<frmFin> w;

    // Keys must go to the widget that holds the focus, which can be an editor inside the grid; the
    // active window stands in when nothing is focused.
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    static void obradi()
    {
        // Handling one event can post further ones, so the queue is run several times.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        // The cell is scrolled into view first, because the click goes to viewport coordinates. A
        // row that does not exist gives an invalid rectangle, and the caller gets false.
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        obradi();
        return true;
    }
    int broj(const QString& sql) { return MojModul::NzCeo(f->con().scalar(sql)); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        ledger::registrujForme();
        frmFin::postaviSirinuEkrana(1280);
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            // QSKIP leaves init at once, so the fixture that failed to open is dropped before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These settings live outside the fixture and would otherwise carry over from one dialect
        // to the next.
        app::konfiguracija().DuzinaPartner = 4;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        ledger::opcijeIos() = ledger::OpcijeIos{};
        app::konta().KontoKupci = QStringLiteral("2020");
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, Broj) VALUES "
                                          "(10, 'Nalog', '10', 4, 0)")}));
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        QVERIFY(f->zaglavlje(QStringLiteral("Nalog"), QStringLiteral("1"), 10));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Kupac')")}));
        // The customers' account is analytic: its line names its partner,
        // or the window's own check keeps it from being written at all.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2020"), QStringLiteral("100.00"),
                          QStringLiteral("0"), {{QStringLiteral("Partner"), QStringLiteral("0001")}}));
        // This line balances the first one: Duguje sums to 100.00 + 0 = 100.00, the figure
        // expected after posting.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 2, QStringLiteral("2410"), QStringLiteral("0"),
                          QStringLiteral("100.00")));
    }
    void cleanup()
    {
        // The windows go before f.reset(), while the fixture's connection still exists.
        delete w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<frmFin*>(t))
                delete t;
        frmFin::postaviSirinuEkrana(1280);
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void lineOfAnOrderPostedMeanwhile()
    {
        w = new frmFin;
        QVERIFY(w->Prikaz(QString(), QStringLiteral("Nalog"), QStringLiteral("1")));
        // The rows arrive in the background, so the test waits up to five seconds for the fetch to
        // end before touching the window.
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton);
        obradi();
        DataGrid* g = w->grdStavke;
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The grid must be open for changes here, or the locked grid at the end would prove
        // nothing.
        QVERIFY(g->allowUpdate());

        // Another workstation posts the order into the general ledger.
        {
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why, &f->con());
            QVERIFY2(fin, qPrintable(why));
            // The order is closed by ZakljuciNalog before KnjiziNalog posts it.
            ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("Nalog"));
            kn.ZakljuciNalog(QStringLiteral("1"));
            QVERIFY2(kn.KnjiziNalog(QStringLiteral("1")), qPrintable(f->messages.texts().join(u'|')));
        }
        // The order's NalogBr row is gone by now, while the window still shows its lines.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = '1'")), 0);
        f->messages.clear();

        QVERIFY(klikCelije(g, 0, 10));
        test::otkucaj(QStringLiteral("120"));
        QTest::keyClick(fokus(), Qt::Key_Return);
        obradi();
        // This click needs the second row to be still on screen, so it also checks that Return
        // alone has not emptied the grid.
        QVERIFY(klikCelije(g, 1, 10));
        QTest::qWait(20);
        obradi();

        QVERIFY2(f->messages.texts().contains(frmFin::porukaNalogNestao(QStringLiteral("1"))),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        // Nothing left behind in the orders being entered; the ledger as posted.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Nalog")), 0);
        // A duplicated line would give three rows here, and a saved edit would make the sum below
        // 120.00 instead of 100.00.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '1'")), 2);
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = '1'")))
                     .toString(2),
                 QStringLiteral("100.00"));
        QVERIFY(!g->allowUpdate() && !g->allowAddNew());
        QCOMPARE(g->rowCount(), 0);
    }
};

VRK_TEST_MAIN(TstFrmFinKnjizeneStavke)
#include "tst_frmfinknjizenestavke.moc"
