// "Povezivanje stavki" over the open-items engine, headless on both
// databases: marking, the link rule, the automatic and close-all passes,
// the split of a payment and the pick of one invoice.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIOSNoviZat.h"
#include "testsupport/OdseceniNatpisi.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include "platform/core/FormatMarks.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <functional>

using namespace vrk;
using namespace vrk::test;
using openitems::clsIOS;
using openitems::frmIOSNoviZat;

namespace {

// Expected amounts are written with a point and turned into the default decimal mark, so one
// literal such as "60.00" matches the grid and label texts whatever that mark is.
QString dec(const char* s) { return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal); }

// The labels hold, in order, the open sum of the marked invoices, the sum of the marked payments
// and the first less the second: with 70 against 50 they read 70, 50 and 20.
QStringList natpisi(frmIOSNoviZat& f)
{
    return {f.lblZbir[0]->text(), f.lblZbir[1]->text(), f.lblZbir[2]->text()};
}

} // namespace

// Every test fills the ledger through baza() and the line helpers, drives the window through
// pokreni(), and then reads the tables back with zapisi() and racuni(). The checks after the
// window closes therefore test what was stored, not what the grids showed.
class TstFrmIosNoviZat : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;

    bool baza()
    {
        // The dialect comes from the global rows of initTestCase_data, so each test, with each of
        // its own data rows, runs once per database.
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // Line numbers start at 1 again for each test; racun() and uplata() raise rb before they
        // use it.
        rb = 0;
        // The customers' account must be the one that the chart row below and all test lines use;
        // the setting belongs to the application, so each test sets it anew.
        app::konta().KontoKupci = QStringLiteral("2040");
        return pripremiKnjige()
               && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                               "IosAktivan, Aktivan) VALUES ('2040', 'Kupci', 1, 1, 0, 1, 1)"));
    }
    // An invoice line of P1 due on the day of March.
    bool racun(const QString& dok, const QString& iznos, int dan)
    {
        // The amount goes to the debit side, which is how racuni() tells invoices from payments.
        // The document date stays 1 March and only the due date follows dan.
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, QStringLiteral("2040"), iznos,
                      QStringLiteral("0"),
                      {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), dok},
                       {QStringLiteral("Datum"), QDate(2024, 3, 1)}, {QStringLiteral("Valuta"), QDate(2024, 3, dan)}});
    }
    // A payment line of P1 on the day of March with its open record.
    bool uplata(const QString& dok, const QString& iznos, int dan)
    {
        // One date serves as document date and due date. The ledger line raises rb and the open
        // record then stores the same number in Dnevnik; the && guarantees that order, so the two
        // halves must not be swapped.
        const QDate d(2024, 3, dan);
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, QStringLiteral("2040"), QStringLiteral("0"),
                      iznos,
                      {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), dok},
                       {QStringLiteral("Datum"), d}})
               && con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, "
                                               "Dnevnik, Status) VALUES ('2040', 'P1', ?, ?, ?, ?, ?, 0)"),
                                {dok, QVariant::fromValue(*Money::parse(iznos)), d, d, rb});
    }
    // A 100, B 60; payments 60, 40, 50 in that order.
    bool osnovno()
    {
        // The tests address these lines by row number: invoices A and B are rows 0 and 1, payments
        // IZV-1 to IZV-3 rows 0 to 2. Changing the order or the amounts breaks most expectations
        // below.
        return racun(QStringLiteral("A"), QStringLiteral("100"), 1) && racun(QStringLiteral("B"), QStringLiteral("60"), 5)
               && uplata(QStringLiteral("IZV-1"), QStringLiteral("60"), 10)
               && uplata(QStringLiteral("IZV-2"), QStringLiteral("40"), 11)
               && uplata(QStringLiteral("IZV-3"), QStringLiteral("50"), 12);
    }
    std::unique_ptr<clsIOS> ios()
    {
        // The caller owns the engine and must keep it alive while the window is open, since
        // pokreni() hands the window only its address.
        auto o = std::make_unique<clsIOS>();
        o->setKonto(QStringLiteral("2040"));
        return o;
    }
    QStringList zapisi()
    {
        // Each record reads as "document|amount|status", with whole amounts free of decimals.
        // Ordering by IOS keeps a changed record in its place: splitting 25.5 off IZV-1 leaves
        // 34.5 in the first place and puts the new record last.
        return redovi(QStringLiteral("SELECT Dokument, round_he(Iznos, 2), Status FROM UplateKup ORDER BY IOS"));
    }
    QStringList racuni()
    {
        // Only debit lines count, so payments never appear here. "A|100|1" means that 100 is
        // recorded as paid on A and its Zatv mark is set.
        return redovi(QStringLiteral("SELECT Dokument, round_he(Uplata, 2), Zatv FROM Promet WHERE Duguje <> 0 "
                                     "ORDER BY Dnevnik"));
    }
    // Opens the window on P1 and runs the steps once it shows.
    void pokreni(clsIOS& o, bool izbor, std::function<void(frmIOSNoviZat&)> koraci)
    {
        // Prikaz and Izbor return only after the window closes, so the steps have to be queued
        // before the call and run from the event loop inside it.
        frmIOSNoviZat f;
        // A failed check inside koraci leaves only that lambda, so prosao still becomes true and
        // the window still closes. It stays false when the window did not show within 3 seconds
        // and no step ran.
        bool prosao = false;
        QTimer::singleShot(0, &f, [&] {
            if (!QTest::qWaitFor([&f] { return f.isVisible(); }, 3000))
                return;
            koraci(f);
            prosao = true;
            // Button 1 is "Izlaz". Without this click a window that the steps left open would
            // block the test for good; steps that close it themselves, as the pick does, skip it.
            if (f.isVisible())
                f.cmdDugme[1]->click();
        });
        if (izbor)
            f.Izbor(QStringLiteral("2040"), QStringLiteral("P1"), &o);
        else
            f.Prikaz(QStringLiteral("2040"), QStringLiteral("P1"), &o);
        QVERIFY(prosao);
    }

private slots:
    void initTestCase_data() { addDialectRows(); }
    void initTestCase() { openitems::registerServices(); }
    // The collected messages outlast a single test, so a leftover text would upset the exact
    // comparison in vezaKracaOdBroja().
    void init() { messages.clear(); }

    // One invoice marked finds the first payment of its amount; the link
    // rule then follows the marks of both grids.
    void oznacavanjeIPravilo()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Povezivanje stavki"));
            QCOMPARE(f.grdRacuni->rowCount(), 2);
            QCOMPARE(f.grdUplate->rowCount(), 3);
            // The footers total all rows, marked or not: 100 + 60 for the invoices and 60 + 40 +
            // 50 for the payments.
            QCOMPARE(f.grdRacuni->column(3)->footerText(), dec("160.00"));
            QCOMPARE(f.grdUplate->column(QStringLiteral("Iznos"))->footerText(), dec("150.00"));
            // Buttons 0, 2 and 3 are link, automatic pass and close-all. Button 4, "Prenesi",
            // belongs to the pick and stays hidden here.
            for (int i : {0, 2, 3})
                QVERIFY(f.cmdDugme[size_t(i)]->isEnabled());
            QVERIFY(f.cmdDugme[4]->isHidden());
            f.grdRacuni->selectRows({1});
            // Row 1 is B with 60, and IZV-1 in row 0 is the payment of 60. The next check shows
            // that the current row follows the mark, not just the selection.
            QCOMPARE(f.grdUplate->selectedRows(), QList<int>{0});
            QCOMPARE(f.grdUplate->currentRow(), 0);
            QCOMPARE(natpisi(f), (QStringList{dec("60.00"), dec("60.00"), dec("0.00")}));
            QVERIFY(f.cmdDugme[0]->isEnabled());
            QVERIFY(f.cmdDugme[0]->isDefault());
            // A: no payment of 100; the payment marks go.
            f.grdRacuni->selectRows({0});
            QVERIFY(f.grdUplate->selectedRows().isEmpty());
            QVERIFY(!f.cmdDugme[0]->isEnabled());
            QCOMPARE(natpisi(f), (QStringList{dec("100.00"), dec("0.00"), dec("100.00")}));

            // The link joins one invoice with one or more payments, or several invoices with one
            // payment. Two against two is refused, as is a payment without an invoice. Two
            // invoices with no payment leave the button on, while a single one without a payment,
            // as with A above, turns it off.
            const struct
            {
                QList<int> rn, upl;
                bool ok;
            } slucajevi[] = {{{0}, {0}, true},       {{0}, {0, 1}, true},  {{0, 1}, {2}, true},
                             {{0, 1}, {0, 1}, false}, {{0, 1}, {}, true}, {{}, {1}, false}};
            for (const auto& s : slucajevi) {
                // Invoices have to be marked first: marking a single one sets the payment marks
                // anew, so payments marked before it would be lost.
                f.grdRacuni->selectRows(s.rn);
                f.grdUplate->selectRows(s.upl);
                QVERIFY2(f.cmdDugme[0]->isEnabled() == s.ok,
                         qPrintable(QStringLiteral("%1 racuna, %2 uplata").arg(s.rn.size()).arg(s.upl.size())));
            }
            // Header clicks sort; "Otvoreno" and "Uplate" take the sort off.
            emit f.grdRacuni->headClick(4);
            // Emitting the signal takes the place of a real header click. Column 0 of the first
            // row tells which invoice is on top: B after the sort, A again once column 3 has taken
            // the sort off.
            QCOMPARE(f.grdRacuni->viewModel()->index(0, 0).data().toString(), QStringLiteral("B"));
            emit f.grdRacuni->headClick(3);
            QCOMPARE(f.grdRacuni->viewModel()->index(0, 0).data().toString(), QStringLiteral("A"));
            emit f.grdUplate->headClick(4);
            // Column 2 of the payments holds the document. IZV-2, the smallest payment with 40,
            // comes to the top.
            QCOMPARE(f.grdUplate->viewModel()->index(0, 2).data().toString(), QStringLiteral("IZV-2"));
            emit f.grdUplate->headClick(2);
            // The row numbers count on both sorts being off: row 0 is A again, and payment rows 0
            // and 1 are the 60 and 40 that make up its 100.
            f.grdRacuni->selectRows({0});
            f.grdUplate->selectRows({0, 1});
            QCOMPARE(natpisi(f), (QStringList{dec("100.00"), dec("100.00"), dec("0.00")}));
            // Linked by the button: the lists are read again.
            f.cmdDugme[0]->click();
            // After the lists are read again the labels show a bare "0", unlike the "0.00" of a
            // difference that was worked out, so dec() does not apply here.
            QCOMPARE(natpisi(f), (QStringList{"0", "0", "0"}));
            QCOMPARE(f.grdRacuni->rowCount(), 1);
            QCOMPARE(f.grdUplate->rowCount(), 1);
            QVERIFY(f.bPromena);
        });
        // Both linked payments now carry the invoice's number instead of their own, with status 1;
        // IZV-3 was not marked and stays open under its own document.
        QCOMPARE(zapisi(), (QStringList{"A|60|1", "A|40|1", "IZV-3|50|0"}));
        QCOMPARE(racuni(), (QStringList{"A|100|1", "B|0|0"}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Marks follow the mouse as in any list: a click on a cell of a row marks
    // that row, Ctrl+click adds one, and the link then takes what is marked.
    void klikOznacavaRed()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            // The click goes to the viewport, because an item view takes its mouse events there
            // and visualRect() gives viewport coordinates. Unlike selectRows(), this tests the
            // path a user's mouse takes.
            const auto klik = [](DataGrid* g, int red, int kolona, Qt::KeyboardModifiers m = {}) {
                QAbstractItemView* v = g->view();
                const QRect r = v->visualRect(v->model()->index(red, kolona));
                QTest::mouseClick(v->viewport(), Qt::LeftButton, m, r.center());
            };
            klik(f.grdRacuni, 1, 1);
            QCOMPARE(f.grdRacuni->selectedRows(), QList<int>{1});
            klik(f.grdRacuni, 0, 2, Qt::ControlModifier);
            QCOMPARE(f.grdRacuni->selectedRows(), (QList<int>{0, 1}));
            klik(f.grdUplate, 2, 2);
            QCOMPARE(f.grdUplate->selectedRows(), QList<int>{2});
            // The sum follows marks made by mouse as well: A and B together give 100 + 60.
            QCOMPARE(natpisi(f).value(0), dec("160.00"));
        });
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The invoices as the window offers them, each at its rest: A (100)
    // with 30 of it linked in an order still being typed shows 70 open and
    // 30 paid, an overpaid C is not offered; a payment of 50 marked with A
    // by the mouse links 50 of its rest, which then shows 20.
    void racunPoOstatku()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        QVERIFY(racun(QStringLiteral("C"), QStringLiteral("20"), 3));
        // C gets 25 against an invoice of 20, so its rest is -5 and the window must leave it out.
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("25"),
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("C")},
                        {QStringLiteral("Datum"), QDate(2024, 3, 4)}}));
        // rb still holds the number of the payment line just stored, which ties this record to it.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, "
                                             "Dnevnik, Status) VALUES ('2040', 'P1', 'C', 25, '2024-03-04', '2024-03-03', ?, 1)"),
                              {rb}));
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 20, Zatv = 1 WHERE Dokument = 'C' AND Duguje <> 0")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N9"), 1, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("30"),
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("IZ")},
                        {QStringLiteral("Datum"), QDate(2024, 3, 12)}, {QStringLiteral("Zatv"), 1}}));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Datum, "
                                             "Valuta, Status) VALUES ('N9', 1, '2040', 'P1', 'A', 30, '2024-03-12', "
                                             "'2024-03-01', 3)")));
        auto o = ios();
        // This local name hides the fixture's query helper. It reads the document, the open amount
        // and the paid amount from the grid, as the user sees them.
        const auto redovi = [](frmIOSNoviZat& f) {
            QStringList r;
            for (int i = 0; i < f.grdRacuni->rowCount(); ++i)
                r << f.grdRacuni->viewModel()->index(i, 0).data().toString().trimmed() + u'|'
                         + f.grdRacuni->viewModel()->index(i, 3).data().toString() + u'|'
                         + f.grdRacuni->viewModel()->index(i, 5).data().toString();
            return r;
        };
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            QCOMPARE(redovi(f), (QStringList{QStringLiteral("A|") + dec("70.00") + u'|' + dec("30.00"),
                                             QStringLiteral("B|") + dec("60.00") + u'|' + dec("0.00")}));
            // 70 left on A plus 60 on B; C adds nothing, not even its negative rest.
            QCOMPARE(f.grdRacuni->column(3)->footerText(), dec("130.00"));
            const auto klik = [](DataGrid* g, int red, int kolona) {
                QAbstractItemView* v = g->view();
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
            };
            klik(f.grdRacuni, 0, 0);
            klik(f.grdUplate, 2, 2);
            QCOMPARE(natpisi(f), (QStringList{dec("70.00"), dec("50.00"), dec("20.00")}));
            QTest::mouseClick(f.cmdDugme[0], Qt::LeftButton);
            // The paid column adds both sources, 30 from the order and 50 from this link, and 100
            // - 80 leaves 20 open.
            QCOMPARE(redovi(f).value(0), QStringLiteral("A|") + dec("20.00") + u'|' + dec("80.00"));
        });
        // The link that leaves A partly open is stored with status 3, where the links that closed
        // an invoice in the other tests have status 1. The 30 of the order is missing here because
        // it sits in UplateK.
        QCOMPARE(zapisi(), (QStringList{"IZV-1|60|0", "IZV-2|40|0", "A|50|3", "C|25|1"}));
        // C's mark is the quick balance test's to keep, not the window's.
        QCOMPARE(racuni().mid(0, 2), (QStringList{"A|50|0", "B|0|0"}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The invoices and payments of the window as it opens, in its fixed
    // size: every column's caption shows whole.
    void captionsShowWhole()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            QVERIFY(f.grdRacuni->isVisible() && f.grdUplate->isVisible());
            const QStringList odseceni = test::odseceniNatpisiProzora(&f);
            // On failure the message lists each cut caption on its own line.
            QVERIFY2(odseceni.isEmpty(), qPrintable(odseceni.join(u'\n')));
        });
    }

    // The automatic pass links only equal amounts: B with the 60.
    void automat()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            // Nothing marked: the link button links nothing and reads again.
            QVERIFY(f.cmdDugme[0]->isEnabled());
            f.cmdDugme[0]->click();
            QCOMPARE(f.grdRacuni->rowCount(), 2);
            QCOMPARE(f.grdUplate->rowCount(), 3);
            // A stays open although 60 and 40 would add up to its 100: the pass pairs one invoice
            // with one payment and does not combine payments.
            f.cmdDugme[2]->click();
            QCOMPARE(f.grdRacuni->rowCount(), 1);
            QCOMPARE(f.grdUplate->rowCount(), 2);
        });
        // IZV-1 was the payment of 60, so its record now bears B's number while the other two keep
        // their own.
        QCOMPARE(zapisi(), (QStringList{"B|60|1", "IZV-2|40|0", "IZV-3|50|0"}));
        QCOMPARE(racuni(), (QStringList{"A|0|0", "B|60|1"}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Close-all: A takes 60 and 40; B (60) then meets only the 50 and the
    // pass stops with B open.  A of 100 against 60 and 50 keeps the excess
    // 10 as an open payment.
    void zatvoriSve_data()
    {
        // A row gives the payments in the order they are entered, whether invoice B exists, and
        // the records and invoices expected afterwards.
        QTest::addColumn<QStringList>("uplate");
        QTest::addColumn<bool>("saB");
        QTest::addColumn<QStringList>("zapisi");
        QTest::addColumn<QStringList>("racuni");
        // A uses up 60 and then 40. The 50 left cannot cover B's 60, so B gets no partial payment
        // and IZV-3 is untouched.
        QTest::newRow("60+40, B runs out") << QStringList{"60", "40", "50"} << true
                                           << QStringList{"A|60|1", "A|40|1", "IZV-3|50|0"}
                                           << QStringList{"A|100|1", "B|0|0"};
        // After the 60, A needs only 40 of the 50. That payment is split: 40 is linked to A and
        // the remaining 10 becomes a new open record, marked by "xxxxx" before the invoice number.
        QTest::newRow("60+50, 10 stays") << QStringList{"60", "50"} << false
                                         << QStringList{"A|60|1", "A|40|1", "xxxxx A|10|0"}
                                         << QStringList{"A|100|1"};
        // The payments together do not cover the 100, so nothing is linked and A shows nothing
        // paid.
        QTest::newRow("30, runs out") << QStringList{"30"} << false << QStringList{"IZV-1|30|0"}
                                      << QStringList{"A|0|0"};
    }
    void zatvoriSve()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QStringList, uplate);
        QFETCH(bool, saB);
        QFETCH(QStringList, zapisi);
        QFETCH(QStringList, racuni);
        QVERIFY(racun(QStringLiteral("A"), QStringLiteral("100"), 1));
        if (saB)
            QVERIFY(racun(QStringLiteral("B"), QStringLiteral("60"), 5));
        // Documents are numbered IZV-1 onwards and dated from 10 March, one day apart, so their
        // order is the order of the amounts in the data row.
        for (int i = 0; i < uplate.size(); ++i)
            QVERIFY(uplata(QStringLiteral("IZV-%1").arg(i + 1), uplate[i], 10 + i));
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) { f.cmdDugme[3]->click(); });
        // The fetched expectations hide the methods of the same names, hence the explicit this.
        QCOMPARE(this->zapisi(), zapisi);
        QCOMPARE(this->racuni(), racuni);
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Nothing open to link: the three link buttons are off.
    // An advance linked by the button to an invoice whose number is longer
    // than the match length: refused with the reason, nothing stored, the
    // lists as they were; with the number's length the link is made and
    // both lists show it gone.
    void vezaKracaOdBroja()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(racun(QStringLiteral("F000001"), QStringLiteral("247.05"), 1));
        QVERIFY(uplata(QStringLiteral("IZV-1"), QStringLiteral("500"), 10));
        auto o = ios();
        const QStringList zapisiPre = zapisi(), racuniPre = racuni();
        // Length 5 must come first. Its refusal leaves the tables as they were, so the run with 7
        // starts from the same data; the other way round the invoice would already be closed.
        for (int duzina : {5, 7}) {
            o->setZatvaraNa(duzina);
            // Otherwise the refusal text of the first run would still be there when the second
            // expects none.
            messages.clear();
            pokreni(*o, false, [&](frmIOSNoviZat& f) {
                f.grdRacuni->selectRows({0});
                // No payment equals 247.05, so marking the invoice finds none and the payment is
                // marked by hand.
                f.grdUplate->selectRows({0});
                QVERIFY(f.cmdDugme[0]->isEnabled());
                QTest::mouseClick(f.cmdDugme[0], Qt::LeftButton);
                // A refused link leaves the invoice listed and a made one removes it. One payment
                // row remains either way: the whole 500 at first, then the rest of it.
                QCOMPARE(f.grdRacuni->rowCount(), duzina == 5 ? 1 : 0);
                QCOMPARE(f.grdUplate->rowCount(), 1);
            });
            if (duzina == 5) {
                // F0000 is the first 5 characters of F000001, and a number such as F000002 begins
                // the same way. All 7 characters are needed to tell them apart.
                QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                               "Račun F000001 ima 7 znakova, a zatvaranje je na 5 (F0000), što važi za "
                                               "više računa. Veza nije upisana: povećajte \"Zatvaranje na\" na najmanje 7.")});
                QCOMPARE(zapisi(), zapisiPre);
                QCOMPARE(racuni(), racuniPre);
            } else {
                QVERIFY(messages.texts().isEmpty());
                // 500 - 247.05 = 252.95 stays open under the payment's own number with "xxxxx" in
                // front. Here the rest comes before the linked record, while in the close-all pass
                // it comes last.
                QCOMPARE(zapisi(), (QStringList{"xxxxx IZV-1|252.95|0", "F000001|247.05|1"}));
                QCOMPARE(racuni(), (QStringList{"F000001|247.05|1"}));
            }
        }
        QCOMPARE(izvestajaOGresci(), 0);
    }

    void nulaOtvoreno()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(uplata(QStringLiteral("IZV-1"), QStringLiteral("60"), 10));
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            // A payment alone is not enough: without an invoice, link, automatic pass and
            // close-all are all off. In automat() the link button is on with nothing marked
            // because invoices are listed.
            for (int i : {0, 2, 3})
                QVERIFY(!f.cmdDugme[size_t(i)]->isEnabled());
            QVERIFY(f.cmdDugme[1]->isEnabled());
        });
    }

    // The split panel: empty or zero and the whole amount change nothing;
    // a larger part leaves a negative rest on the payment.  One invoice
    // marked fills the part with its open amount.
    void razdvajanje_data()
    {
        QTest::addColumn<QString>("deo");
        QTest::addColumn<QStringList>("zapisi");
        QTest::newRow("zero") << "0" << QStringList{"IZV-1|60|0", "IZV-2|40|0", "IZV-3|50|0"};
        QTest::newRow("empty") << "" << QStringList{"IZV-1|60|0", "IZV-2|40|0", "IZV-3|50|0"};
        QTest::newRow("whole") << "60" << QStringList{"IZV-1|60|0", "IZV-2|40|0", "IZV-3|50|0"};
        // The part is typed with a decimal comma. 60 - 25.5 = 34.5 stays on the first record and
        // the part becomes a new one with the same document.
        QTest::newRow("part") << "25,5" << QStringList{"IZV-1|34.5|0", "IZV-2|40|0", "IZV-3|50|0", "IZV-1|25.5|0"};
        // 60 - 70 = -10: the part may exceed the payment, and the two records still add up to the
        // original 60.
        QTest::newRow("more") << "70" << QStringList{"IZV-1|-10|0", "IZV-2|40|0", "IZV-3|50|0", "IZV-1|70|0"};
    }
    void razdvajanje()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, deo);
        QFETCH(QStringList, zapisi);
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            f.grdRacuni->setCurrentRow(1);
            f.grdRacuni->selectRows({1});
            // The current row and the marks are set separately, so the payment to be split is made
            // current as well as being marked through B.
            f.grdUplate->setCurrentRow(0);
            QTest::keyClick(f.grdUplate->view(), Qt::Key_Plus, Qt::KeypadModifier);
            QVERIFY(f.picRazdv->isVisible());
            // The three fields are the payment's amount, the part to split off and the rest. B's
            // open 60 fills the part, which leaves a rest of 0.
            QCOMPARE(f.txtRazdv[0]->text(), dec("60.00"));
            QCOMPARE(f.txtRazdv[1]->text(), dec("60.00"));
            QCOMPARE(f.txtRazdv[2]->text(), dec("0.00"));
            f.txtRazdv[1]->setText(deo);
            // The rest follows the text as it changes, before anything is confirmed. An empty part
            // counts as zero, so the rest is then the full 60.
            QCOMPARE(f.txtRazdv[2]->text(),
                     deo == QLatin1String("70") ? dec("-10.00") : deo == QLatin1String("60") ? dec("0.00")
                                                : deo == QLatin1String("25,5") ? dec("34.50") : dec("60.00"));
            f.cmdRazdvoj->click();
            QVERIFY(!f.picRazdv->isVisible());
            // Only the two rows that really split expect a fourth record; the window must list it
            // at once, and a negative rest keeps its row too.
            if (zapisi.size() == 4)
                QCOMPARE(f.grdUplate->rowCount(), 4);
        });
        QCOMPARE(this->zapisi(), zapisi);
    }

    // Pick: "Prenesi" hands back the current invoice and the marked open
    // sum; "Izlaz" leaves the engine's values as they were.
    void izbor()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        // Known values are set beforehand, so that leaving through "Izlaz" can be seen to write
        // neither of them.
        o->setDokument(QStringLiteral("staro"));
        o->setIznos(*Money::parse("1"));
        pokreni(*o, true, [&](frmIOSNoviZat& f) {
            QVERIFY(f.grdUplate->isHidden());
            QVERIFY(!f.cmdDugme[4]->isHidden());
            for (int i : {0, 2, 3})
                QVERIFY(f.cmdDugme[size_t(i)]->isHidden());
            f.grdRacuni->selectRows({0, 1});
            f.grdRacuni->setCurrentRow(1);
            f.cmdDugme[1]->click();
        });
        QCOMPARE(o->Dokument(), QStringLiteral("staro"));
        QCOMPARE(o->Iznos(), *Money::parse("1"));
        pokreni(*o, true, [&](frmIOSNoviZat& f) {
            f.grdRacuni->selectRows({0, 1});
            f.grdRacuni->setCurrentRow(1);
            f.cmdDugme[4]->click();
        });
        // The two results come from different places: the document from the current row, B, and
        // the amount from all marked rows, 100 + 60 rather than B's own 60.
        QCOMPARE(o->Dokument(), QStringLiteral("B"));
        QCOMPARE(o->Iznos(), *Money::parse("160"));
        // Picking only reads: no payment record changes.
        QCOMPARE(zapisi(), (QStringList{"IZV-1|60|0", "IZV-2|40|0", "IZV-3|50|0"}));
    }

    // "Prenesi" over no invoice hands back nothing and leaves the window.
    void izborPrazno()
    {
        VRK_REQUIRE_DB(baza());
        // A payment without any invoice leaves the invoice grid empty, so there is no current row
        // to hand back.
        QVERIFY(uplata(QStringLiteral("IZV-1"), QStringLiteral("60"), 10));
        auto o = ios();
        o->setDokument(QStringLiteral("staro"));
        pokreni(*o, true, [&](frmIOSNoviZat& f) {
            QCOMPARE(f.grdRacuni->rowCount(), 0);
            f.cmdDugme[4]->click();
            // The window has to stay open after the click; pokreni() then closes it through
            // "Izlaz".
            QVERIFY(f.isVisible());
        });
        QCOMPARE(o->Dokument(), QStringLiteral("staro"));
    }

    // Enter moves the focus on, also from a button and the default one;
    // a default button answers Space.  Keypad plus with two payments marked
    // opens no split.
    void enterIRazmak()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        auto o = ios();
        pokreni(*o, false, [&](frmIOSNoviZat& f) {
            // The split works on a single payment, so two marks give it no one amount to start
            // from.
            f.grdUplate->selectRows({0, 1});
            QTest::keyClick(f.grdUplate->view(), Qt::Key_Plus, Qt::KeypadModifier);
            QVERIFY(f.picRazdv->isHidden());
        });
        pokreni(*o, true, [&](frmIOSNoviZat& f) {
            f.activateWindow();
            // A widget reports focus only in the active window, so without this wait the focus
            // checks below would mean nothing.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.grdRacuni->setCurrentRow(0);
            f.grdRacuni->selectRows({0});
            f.grdRacuni->view()->setFocus();
            // Enter in the grid must not trigger the default button, or "Prenesi" would close the
            // window; it only moves the focus away.
            QTest::keyClick(f.grdRacuni->view(), Qt::Key_Return);
            QVERIFY(f.isVisible());
            QVERIFY(!f.grdRacuni->view()->hasFocus());
            QVERIFY(f.cmdDugme[4]->isDefault());
            f.cmdDugme[4]->setFocus();
            // Even with the focus on the button itself Enter does not press it. The window stays
            // open and nothing has reached the engine yet.
            QTest::keyClick(f.cmdDugme[4], Qt::Key_Return);
            QVERIFY(f.isVisible());
            QVERIFY(!f.cmdDugme[4]->hasFocus());
            QCOMPARE(o->Dokument(), QString());
            f.cmdDugme[4]->setFocus();
            // Space does press the button, which hands over A with its 100 and closes the window.
            QTest::keyClick(f.cmdDugme[4], Qt::Key_Space);
            QVERIFY(!f.isVisible());
        });
        QCOMPARE(o->Dokument(), QStringLiteral("A"));
        QCOMPARE(o->Iznos(), *Money::parse("100"));
    }

    // The engine opens both modes by their registry names.
    void krozMotor()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(osnovno());
        openitems::registrujForme();
        auto o = ios();
        // The engine creates the window itself and returns only when it closes, so the steps are
        // queued first and find the window as the active modal widget.
        QTimer::singleShot(0, [] {
            frmIOSNoviZat* f = nullptr;
            // The timer may fire before the window is up, so the lookup is repeated until it
            // succeeds or times out.
            QTRY_VERIFY((f = qobject_cast<frmIOSNoviZat*>(QApplication::activeModalWidget())));
            f->grdRacuni->selectRows({1});
            f->grdRacuni->setCurrentRow(1);
            f->cmdDugme[4]->click();
        });
        o->IzborStavke(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(o->Dokument(), QStringLiteral("B"));
        QCOMPARE(o->Iznos(), *Money::parse("60"));
        QTimer::singleShot(0, [] {
            frmIOSNoviZat* f = nullptr;
            QTRY_VERIFY((f = qobject_cast<frmIOSNoviZat*>(QApplication::activeModalWidget())));
            f->cmdDugme[2]->click();
            // Escape closes the window, which lets RucnoZatvaranje() return so that the stored
            // link of B with the 60 can be checked.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        o->RucnoZatvaranje(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(zapisi(), (QStringList{"B|60|1", "IZV-2|40|0", "IZV-3|50|0"}));
        // The registrations belong to the application and outlast the test, so they are taken back
        // here before the run on the next database registers them again.
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
    }
};

VRK_TEST_MAIN(TstFrmIosNoviZat)
#include "tst_frmiosnovizat.moc"
