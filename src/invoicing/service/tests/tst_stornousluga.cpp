// The storno and the copy of a service invoice chosen from the form's menu
// with the mouse, on both databases: afterwards the form stands on the new
// document, its lines and its state, so that the next command acts on it;
// the copy shows and prints its own amounts at once, and a print that posts
// leaves the form free to move on.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/registry/Forme.h"
#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/session/PravaKorisnika.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFakturaUsluge;

namespace {

// The ledger's automatic posting: every document posts.
class KontirPrima : public app::Kontir
{
public:
    void setKonekcija(ado::Connection*) override {}
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return true;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return true;
    }
};

// The pre-print dialog confirmed, posting to the ledger as `knjizi` says.
void registrujDijalog(bool knjizi)
{
    app::registrujFormu(QStringLiteral("frmFakturaDet"), [knjizi](const QVariantList& a, bool) {
        auto* d = new QObject;
        d->setProperty("OK", true);
        d->setProperty("bKnjiziFin", knjizi);
        d->setProperty("Naslov", a.value(2).toString());
        d->setProperty("bInstrukcija", true);
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace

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
        for (auto& p : forme)
            if (p && p->cFaktura)
                delete p->cFaktura->prozorStampe();
        test::usluge::zatvori(forme);
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        app::odjaviMotor(app::Kontir::ime());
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

    // The copy into a new document ("Novi") of an invoice priced with VAT,
    // 2 x 10.00 at 21 % and 3 x 5.00 at 10 %: the copy's lines carry their
    // prices with VAT as soon as the form shows it, so its footers are the
    // source's and its print's totals are its stored lines', to the cent.
    // Another document's line without its price with VAT is not the copy's
    // business.
    void copyShowsAndPrintsItsAmounts_data() { formStandsOnTheStorno_data(); }
    void copyShowsAndPrintsItsAmounts()
    {
        QFETCH(QString, ime);
        QVERIFY(f->glavaUsluge(1, QStringLiteral("U-1"), 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 2, "10.00", 21, 10, "12.10"));
        QVERIFY(f->stavkaUsluge(1, 2, 3, "5.00", 10, 12, "5.50"));
        registrujDijalog(false);
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(f->glavaUsluge(2, QStringLiteral("U-2"), 229, QDate(2024, 2, 2)));
        QVERIFY(f->stavkaUsluge(2, 1, 1, "7.00", 21));
        QVERIFY(forma->rs0->find(QStringLiteral("Dokument = 'U-1'"), 0, ado::SearchDirection::Forward,
                                 ado::FindStart::First));
        QCoreApplication::processEvents();
        // The user works in the lines grid, which has the totals shown.
        test::usluge::klik(forma->grdStavke->view());
        QCoreApplication::processEvents();
        DataGrid* g = forma->grdStavke;
        auto podnozja = [g] {
            return QStringList{g->column(5)->footerText(), g->column(8)->footerText(), g->column(9)->footerText()};
        };
        const auto iznos = [](const char* v, const char* slika = "#,##0.00") {
            return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
        };
        const QStringList izvora = podnozja();
        QCOMPARE(izvora, (QStringList{iznos("35.00"), iznos("5.70"), iznos("40.70", "0.00")}));

        f->messages.clear();
        f->messages.answer(MsgNo);  // "Novi"
        izMenija(forma, 8);  // "5. Kopiraj Fakturu"
        QTRY_VERIFY2(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU0")).toInt() == 3,
                     qPrintable(f->messages.texts().join(u'|')));
        const int novi = f->con().scalar(QStringLiteral("SELECT MAX(Broj) FROM RacunU0")).toInt();
        QCOMPARE(forma->lBroj, novi);
        QCOMPARE(forma->grdStavke->rowCount(), 2);
        QCOMPARE(podnozja(), izvora);
        // The stored lines: the amounts the footers show.
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Kolicina * CenaSaPdv) FROM RacunU WHERE Broj = ?"), {novi}),
                 *Money::parse(QStringLiteral("40.70")));
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Iznos) FROM RacunU WHERE Broj = ?"), {novi}), Money::fromInt(35));
        QCOMPARE(f->iznos(QStringLiteral("SELECT CenaSaPdv FROM RacunU WHERE Broj = 2")), Money());

        izMenija(forma, 0);  // "1. Štampa" of the copy
        QCOMPARE(forma->lBroj, novi);
        reports::frmIzvestaji* w = forma->cFaktura ? forma->cFaktura->prozorStampe() : nullptr;
        QVERIFY2(w && w->vsr(), qPrintable(f->messages.texts().join(u'|')));
        const auto zbir = [w](const char* polje) {
            return Money::fromDouble(w->vsr()->field(QString::fromLatin1(polje))->value().toVariant().toDouble())
                .toString(2);
        };
        QCOMPARE(zbir("FUkupno"), QStringLiteral("35.00"));
        QCOMPARE(zbir("FPorez"), QStringLiteral("5.70"));
        QCOMPARE(zbir("FSvega"), QStringLiteral("40.70"));
    }

    // "1. Štampa" that posts the invoice to the ledger: the form shows it
    // posted, and the navigator's "|<" still takes it to the first invoice.
    void printThatPostsLeavesTheFormFreeToMove_data() { formStandsOnTheStorno_data(); }
    void printThatPostsLeavesTheFormFreeToMove()
    {
        QFETCH(QString, ime);
        QVERIFY(f->glavaUsluge(1, QStringLiteral("AR0001"), 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "5", 21, 10, "6.05"));
        QVERIFY(f->glavaUsluge(2, QStringLiteral("AR0002"), 229, QDate(2024, 2, 2)));
        QVERIFY(f->stavkaUsluge(2, 1, 2, "10", 21, 10, "12.10"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Konto = '2020'")));
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirPrima>(); });
        registrujDijalog(true);
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(forma->rs0->find(QStringLiteral("Dokument = 'AR0002'"), 0, ado::SearchDirection::Forward,
                                 ado::FindStart::First));
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBroj, 2);
        f->messages.clear();
        izMenija(forma, 0);  // "1. Štampa", posting to the ledger
        QTRY_COMPARE(f->con().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 2")).toInt(), 1);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt(), 0);
        QVERIFY2(forma->lblKnjizeno->isVisible(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(MojModul::NzCeo(forma->rs0->value(QStringLiteral("Knjizeno"))), 1);
        auto* prvi = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdPrvi"));
        QVERIFY(prvi && prvi->isEnabled());
        QTest::mouseClick(prvi, Qt::LeftButton, {}, prvi->rect().center());
        QCoreApplication::processEvents();
        QCOMPARE(forma->lBroj, 1);
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("AR0001"));
        QVERIFY(!forma->lblKnjizeno->isVisible());
    }
};

VRK_TEST_MAIN(TstStornoUsluga)
#include "tst_stornousluga.moc"
