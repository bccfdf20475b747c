// The payment order's payee box takes an open supplier invoice through the
// pick of "Povezivanje stavki", on either database: Insert opens the pick
// on the supplier's open invoices and the chosen one fills the order.
#include "testsupport/TestMain.h"
#include "banking/tests/VirmanFixture.h"

#include "banking/forms/RegistarBankarskihFormi.h"
#include "banking/forms/frmVirman.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIOSNoviZat.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using banking::frmVirman;
using openitems::frmIOSNoviZat;

// Seeds two open invoices of supplier DOB1, opens a payment order and sends Insert to its payee
// box, then checks that the invoice chosen in the modal pick lands in the order's fields. The
// scenario runs once for each database dialect on a fixture of its own. Since the pick is modal,
// the choosing is done by a timer queued before the key is sent. The form names registered at the
// start are taken back at the end.
class TstFrmIosIzborVirman : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        banking::registrujForme();
        openitems::registerServices();
        openitems::registrujForme();
    }
    void cleanupTestCase()
    {
        for (const char* ime : {"frmIos1", "frmIOSNoviZat", "frmIOSNoviZat.Izbor", "frmIOS.IOS"})
            app::odjaviFormu(QLatin1String(ime));
        openitems::postaviIosForme(nullptr);
    }
    // Runs after each dialect, also when a check has ended the test early, so the next one starts
    // without the old fixture.
    void cleanup() { f.reset(); }

    void payeeTakesOpenInvoice()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 needs a server; without its settings the row is skipped, not failed.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::VirmanFixture>();
        QVERIFY(f->pripremiVirmane(dialect));
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        QVERIFY(f->napravi({QStringLiteral("KontniPlan"), QStringLiteral("Promet"), QStringLiteral("UplateKup"),
                            QStringLiteral("UplateDob")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, "
                                          "Aktivan) VALUES ('4330', 'Dobavljaci', 1, 0, 1, 1, 1)")}));
        for (const auto& [rb, dok, iznos, dan] :
             {std::tuple{1, "R-10/24", "100", 5}, std::tuple{2, "R-77/24", "321.45", 9}})
            QVERIFY(f->con().execute(
                QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Konto, Partner, Dokument, Datum, Valuta, "
                               "Duguje, Potrazuje) VALUES ('1', ?, 10, '4330', 'DOB1', ?, ?, ?, 0, ?)"),
                {rb, QString::fromLatin1(dok), QDate(2024, 3, dan), QDate(2024, 4, dan),
                 QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos)))}));

        auto* w = new frmVirman;
        QVERIFY(w->Prikaz());
        w->Navigator->doAction(RecordNavigator::AddNew);
        w->txtPartner->setText(QStringLiteral("DOB1"));
        // Stays -1 if the pick did not open, and the comparison with 2 below then fails.
        int redova = -1;
        // Queued first: the key event does not return until the pick is closed, and the timer
        // fires inside the pick's own event loop.
        QTimer::singleShot(0, [&redova] {
            frmIOSNoviZat* p = nullptr;
            QTRY_VERIFY((p = qobject_cast<frmIOSNoviZat*>(QApplication::activeModalWidget())));
            redova = p->grdRacuni->rowCount();
            // Rows count from 0, so row 1 is the second invoice, R-77/24 of 321.45.
            p->grdRacuni->setCurrentRow(1);
            p->grdRacuni->selectRows({1});
            p->cmdDugme[4]->click();
            if (p->isVisible())
                p->cmdDugme[1]->click();
        });
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(w->txtPartner, &e);
        QCOMPARE(redova, 2);
        QCOMPARE(w->polje(QStringLiteral("opis2"))->text(), QStringLiteral("R-77/24"));
        QCOMPARE(w->polje(QStringLiteral("s_poziv2"))->text(), QStringLiteral("R-77/24"));
        // The amount stored as 321.45 shows with a decimal comma.
        QCOMPARE(w->polje(QStringLiteral("Iznos"))->text(), QStringLiteral("321,45"));
        QCOMPARE(f->izvestajaOGresci(), 0);
        // Deleted here, while the fixture and its database still exist.
        delete w;
    }
};

VRK_TEST_MAIN(TstFrmIosIzborVirman)
#include "tst_frmiosizborvirman.moc"
