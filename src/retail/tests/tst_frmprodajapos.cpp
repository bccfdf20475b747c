// The review of the till's fiscal receipts headless on both databases:
// the store and partner boxes, the partner's name or the message for a
// code that is none, the pick list left with Esc, a receipt of an unknown
// partner, and the end day taken whole.
#include "testsupport/TestMain.h"
#include "ProdajaFixture.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "retail/sales/RegistarProdaje.h"
#include "retail/sales/frmProdajaPos.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using retail::frmProdajaPos;

// Opens the receipts window on a seeded database and compares the rows it fetches with lists
// written out by hand. The seeding happens inside the fixture's set-up, before the window exists;
// init then opens the window and types the period, so each test starts with the dates in place and
// only fills the boxes it is about. Results are read from the window's recordset and not from the
// grid, and only after fetching has ended.
class TstFrmProdajaPos : public QObject
{
    Q_OBJECT
    test::ProdajaFixture::Baze m_baze;
    // Set twice on a new database: by the set-up callback, so that racuni can use the connection,
    // and then from the returned value.
    test::ProdajaFixture* f = nullptr;
    // Null again once the window is destroyed, so cleanup can delete it in any case.
    QPointer<frmProdajaPos> w;

    // Shop 02: a receipt of K100 and one of a partner the books do not
    // know at 23:30 of the last day; shop 03: one without a partner; and
    // one the day after the period.
    bool racuni()
    {
        // FR-2 and FR-4 lie 40 minutes apart on either side of midnight. An end date taken as 10
        // March 00:00 would lose FR-2, and one reaching into the next day would bring in FR-4. In
        // each row the amount is the sum of cash and card, 60.5 = 0 + 60.5 for FR-2.
        const struct
        {
            const char* objekat;
            const char* dokument;
            QDateTime kada;
            double iznos, gotovina, kartica;
            QVariant partner;
        } r[] = {{"02", "FR-1", QDateTime(QDate(2025, 3, 5), QTime(10, 0)), 121, 121, 0, QStringLiteral("K100")},
                 {"02", "FR-2", QDateTime(QDate(2025, 3, 10), QTime(23, 30)), 60.5, 0, 60.5, QStringLiteral("X9")},
                 {"03", "FR-3", QDateTime(QDate(2025, 3, 6), QTime(9, 0)), 10, 10, 0, QVariant()},
                 {"02", "FR-4", QDateTime(QDate(2025, 3, 11), QTime(0, 10)), 5, 5, 0, QStringLiteral("K100")}};
        // The empty QVariant of FR-3 is stored as a null partner. The first insert that fails
        // stops the seeding and gives false.
        for (const auto& x : r)
            if (!f->con().execute(QStringLiteral("INSERT INTO KasaFP (Objekat, Dokument, Datum, Iznos, Gotovina, Kartica, "
                                                 "Racun, Partner) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                                  {QLatin1String(x.objekat), QLatin1String(x.dokument), x.kada,
                                   test::ProdajaFixture::m(x.iznos), test::ProdajaFixture::m(x.gotovina),
                                   test::ProdajaFixture::m(x.kartica), x.partner}))
                return false;
        return true;
    }

    void upisi(QLineEdit* e, const QString& t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
    }
    // The receipts the query gives, as "document|partner|name", once all arrived.
    QStringList prikazi()
    {
        // Failures come back as one-entry lists in angle brackets, which no expected list
        // contains, so the comparison in the test shows what went wrong.
        QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        ado::Recordset* rs = w->rezultat();
        if (!rs)
            return {QStringLiteral("<nema>")};
        // Rows arrive while the program goes on, and reading too early would give a short list.
        // The wait processes events and gives up after its time limit.
        if (!QTest::qWaitFor([rs] { return !rs->isFetching(); }))
            return {QStringLiteral("<ne stize>")};
        QStringList l;
        // A null partner or name turns into an empty string, so FR-3 reads "FR-3||". A result
        // without rows gives an empty list.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            l << rs->value(QStringLiteral("Dokument")).toString() + u'|' + rs->value(QStringLiteral("Partner")).toString()
                     + u'|' + rs->value(QStringLiteral("NazivFirme")).toString();
        // Sorted so that the order in which a database returns the rows does not matter.
        l.sort();
        return l;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The callback points f at the new fixture because racuni works through f, which
        // zaDijalekt has not returned yet. The expected lists hold each receipt once, so the
        // seeding must not be repeated on a database that already has it.
        f = test::ProdajaFixture::zaDijalekt(m_baze, dialect, [this](test::ProdajaFixture& nova) {
            f = &nova;
            return racuni();
        });
        VRK_REQUIRE_DB(f);
        retail::registrujProdaju();
        // Remembered so that the window just opened can be told from those already there.
        const auto pre = QApplication::topLevelWidgets();
        app::otvoriFormu(QStringLiteral("frmProdajaPos"));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProdajaPos*>(t); p && !pre.contains(t))
                w = p;
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Typed as 01032025 and 10032025. Focusing the second box takes the focus from the first
        // and so ends its edit.
        for (QDateEdit* d : {w->odDatum, w->doDatuma}) {
            d->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(d, (d == w->odDatum ? test::ProdajaFixture::od() : test::ProdajaFixture::doDana())
                                    .toString(QStringLiteral("ddMMyyyy")));
        }
    }
    void cleanup() { delete w.data(); }
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    // The window starts limited to store 01 but to no partner, and the grid stays hidden until a
    // query is run.
    void opensOnTheDefaultStoreWithHiddenGrid()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Pregled prodaje"));
        QCOMPARE(w->Text1->text(), QStringLiteral("01"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Svi dobavljači"));
        QCOMPARE(w->txtDobavljac->property("Tag").toString(), QStringLiteral("Partner"));
        QVERIFY(!w->grid1->isVisible());
    }

    // The caption and the rows are expected separately, because the window judges the partner code
    // for each in its own way.
    void storeAndPartnerBoxes_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("natpis");
        QTest::addColumn<QStringList>("racuni");
        const QString neispravna = QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje");
        const QStringList svi{"FR-1|K100|Kupac sto", "FR-2|X9|", "FR-3||"};
        QTest::newRow("every store") << "" << "" << "Svi dobavljači" << svi;
        // FR-3 belongs to shop 03 and drops out, while FR-2 at 23:30 on the last day stays.
        QTest::newRow("one store, end day whole") << "02" << "" << "Svi dobavljači"
                                                  << QStringList{"FR-1|K100|Kupac sto", "FR-2|X9|"};
        // Three blanks are refused as a code, yet the query does not filter by them and gives the
        // same receipts as an empty box.
        QTest::newRow("blanks are no partner") << "" << "   " << neispravna << svi;
        QTest::newRow("known partner") << "" << "K100" << "Kupac sto" << QStringList{"FR-1|K100|Kupac sto"};
        // The caption calls X9 invalid, but the query still filters by it and finds FR-2, whose
        // name part stays empty.
        QTest::newRow("partner the books lack") << "" << "X9" << neispravna << QStringList{"FR-2|X9|"};
        QTest::newRow("no such partner") << "" << "K200" << neispravna << QStringList{};
    }
    void storeAndPartnerBoxes()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, partner);
        QFETCH(QString, natpis);
        QFETCH(QStringList, racuni);
        upisi(w->Text1, objekat);
        upisi(w->txtDobavljac, partner);
        // Checked before the query runs, so the caption has to follow from the typing alone. The
        // fetched list racuni hides the member function of that name here.
        QCOMPARE(w->lblDobavljac->text(), natpis);
        QCOMPARE(prikazi(), racuni);
        // The grid appears after a run even when no row matches, as with K200.
        QVERIFY(w->grid1->isVisible());
        QCOMPARE(w->grid1->columnCount(), 8);
    }

    // Esc leaves the pick list: the box empties and names every partner.
    void cancelledPickEmptiesThePartner()
    {
        upisi(w->txtDobavljac, QStringLiteral("K100"));
        // Set before the click, because the pick list is modal and mouseClick returns only after
        // it closes. The timer fires inside the list's own event loop and sends the Esc; without a
        // modal window it does nothing.
        QTimer::singleShot(0, this, [] {
            if (QWidget* d = QApplication::activeModalWidget())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(w->cmdList, Qt::LeftButton);
        // The K100 typed before is not restored; leaving the list clears the choice.
        QCOMPARE(w->txtDobavljac->text(), QString());
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Svi dobavljači"));
    }
};

VRK_TEST_MAIN(TstFrmProdajaPos)
#include "tst_frmprodajapos.moc"
