// The interactive ledger card's drill-down for a superuser opens the
// ledger-card closing window on the card's own lines, on either database.
#include "testsupport/TestMain.h"
#include "ledger/reports/forms/tests/IzvestajiFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIos1.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "ledger/reports/forms/frmFinKartica.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using openitems::frmIos1;

// The card window and the closing window are joined only through the form registry: initTestCase
// fills it once for both databases, and each run gets its own ledger from init().
class TstFrmIos1Kartica : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::IzvestajiFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        openitems::registerServices();
        openitems::registrujForme();
    }
    // The names match those registered by registrujForme(), and the engine's form hook is cleared
    // along with them.
    void cleanupTestCase()
    {
        for (const char* ime : {"frmIos1", "frmIOSNoviZat", "frmIOSNoviZat.Izbor", "frmIOS.IOS"})
            app::odjaviFormu(QLatin1String(ime));
        openitems::postaviIosForme(nullptr);
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::IzvestajiFixture>();
        if (!f->open(dialect)) {
            // The fixture is dropped before the skip, because QSKIP leaves init() at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->knjige());
    }
    void cleanup()
    {
        // The right is global. Left on, it would let the first double click of the next run open
        // the window and fail the check for an ordinary user.
        app::prava().PravoSuperuser = false;
        f.reset();
    }

    void drillDown()
    {
        // The QPointer becomes null if the window deletes itself, and the delete at the end then
        // does nothing.
        QPointer<ledger::frmFinKartica> w = new ledger::frmFinKartica;
        w->KarticaKD();
        for (const char* i : {"txtKonto_0", "txtKonto_1"}) {
            auto* e = w->findChild<QLineEdit*>(QLatin1String(i));
            e->setReadOnly(false);
            e->setText(QStringLiteral("2020"));
        }
        for (const char* i : {"txtAnalitika_0", "txtAnalitika_1"})
            w->findChild<QLineEdit*>(QLatin1String(i))->setText(QStringLiteral("0001"));
        w->cmdIzbor_Click();
        // The card's lines are fetched in the background, so the double click has to wait until
        // the recordset exists and is complete.
        QVERIFY(QTest::qWaitFor([&] { return w->rs() && !w->rs()->isFetching(); }, 5000));
        QCoreApplication::processEvents();

        qint64 redova = -1;
        bool kupci = false;
        QStringList dokumenti;
        const auto uhvati = [&] {
            frmIos1* p = nullptr;
            QTRY_VERIFY((p = qobject_cast<frmIos1*>(QApplication::activeModalWidget())));
            redova = p->rsIOS()->recordCount();
            kupci = p->kupci();
            QTest::keyClick(p, Qt::Key_Escape);
        };
        // Only a superuser drills down.
        bool otvoren = false;
        // If a window did open, this probe would run inside its modal loop; otherwise
        // processEvents() below runs it and finds none.
        QTimer::singleShot(0, [&] { otvoren = qobject_cast<frmIos1*>(QApplication::activeModalWidget()); });
        w->grdKartica_DblClick();
        QCoreApplication::processEvents();
        QVERIFY(!otvoren);
        app::prava().PravoSuperuser = true;
        QTimer::singleShot(0, uhvati);
        w->grdKartica_DblClick();
        // Had the window not opened, redova would still be -1.
        QCOMPARE(redova, 3);
        QVERIFY(kupci);
        QCOMPARE(f->izvestajaOGresci(), 0);
        delete w.data();
    }
};

VRK_TEST_MAIN(TstFrmIos1Kartica)
#include "tst_frmios1kartica.moc"
