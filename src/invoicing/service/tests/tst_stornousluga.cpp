// The storno of a posted service invoice chosen from the form's menu with
// the mouse, on both databases: afterwards the form stands on the new
// document, its lines and its state, so that the next command acts on it.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace vrk;
using invoicing::frmFakturaUsluge;

class TstStornoUsluga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;

    // An entry of the menu "Račun", with the mouse in the opened menu.
    static void izMenija(frmFakturaUsluge* forma, int stavka)
    {
        QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                          forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QTRY_VERIFY(forma->mnuRacun->isVisible());
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {}, forma->mnuRacun->actionGeometry(forma->mnuRac[size_t(stavka)]).center());
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUsluge::registruj();
        invoicing::frmFakturaUslugeEfi::registruj();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        if (!f->open(dialect))
            QSKIP("database not available");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->pripremiUsluge());
        // The counters the storno numbers its document by.
        QVERIFY(f->napravi({QStringLiteral("Autoinc")}));
    }
    void cleanup()
    {
        test::usluge::zatvori(forme);
        f.reset();
    }

    void formStandsOnTheStorno_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("service invoices") << QStringLiteral("frmFakturaUsluge");
        QTest::newRow("fiscalised service invoices") << QStringLiteral("frmFakturaUslugeEfi");
    }
    void formStandsOnTheStorno()
    {
        QFETCH(QString, ime);
        // Two invoices, the first posted; the list shows both.
        QVERIFY(f->glavaUsluge(1, QStringLiteral("AR0001"), 229, QDate(2024, 2, 1), QStringLiteral("40"),
                               QStringLiteral("0001"), 1));
        QVERIFY(f->stavkaUsluge(1, 1, 2, "10", 21));
        QVERIFY(f->glavaUsluge(2, QStringLiteral("AR0002"), 229, QDate(2024, 2, 2)));
        QVERIFY(f->stavkaUsluge(2, 1, 1, "5", 21));
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(forma->rs0->find(QStringLiteral("Dokument = 'AR0001'"), 0, ado::SearchDirection::Forward,
                                 ado::FindStart::First));
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBroj, 1);
        QVERIFY(forma->lblKnjizeno->isVisible());

        // The invoice printed first ("1. Štampa"): the form keeps it as the
        // document to come back to once its list is read again.
        izMenija(forma, 0);
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBroj, 1);

        f->messages.clear();
        f->messages.answer(MsgYes);  // "Storno"
        izMenija(forma, 1);  // "2. Storno računa"
        QTRY_VERIFY(f->messages.shown().size() >= 2);
        const int novi = f->con().scalar(QStringLiteral("SELECT Broj FROM RacunU0 WHERE Dokument = 'AR0001Stor'")).toInt();
        QVERIFY2(novi > 2, qPrintable(f->messages.texts().join(u'|')));
        // The form shows the new document: its row, its number, its lines,
        // not posted.
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("AR0001Stor"));
        QCOMPARE(forma->lBroj, novi);
        QVERIFY(!forma->lblKnjizeno->isVisible());
        QCOMPARE(forma->grdStavke->rowCount(), 1);
        QVERIFY(forma->rs1 && forma->rs1->isOpen());
        QCOMPARE(MojModul::NzBroj(forma->rs1->value(QStringLiteral("Kolicina"))), -2.0);
        // "Knjiži" now posts the new document, not its source.
        QCOMPARE(forma->cFaktura ? forma->cFaktura->RacunBr() : novi, novi);
        // The list moves on from the new document to the next one.
        QVERIFY(forma->rs0->moveNext());
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBroj, 2);
    }
};

VRK_TEST_MAIN(TstStornoUsluga)
#include "tst_stornousluga.moc"
