// The year-end closing window headless, on both databases: its defaults per
// chart and year, the tab switch, the closing lines shown in the grid and
// corrected there, and their posting with the window's messages.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/forms/frmZatvPrihRash.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using ledger::frmZatvPrihRash;

// Tests frmZatvPrihRash on a fresh fixture per database, first through its handlers and later by
// real mouse and key events. Ucitaj() fills the defaults, cmdZatv(0) computes the closing lines
// into the recordset behind the grid, and cmdZatv(1) posts them to Nalog under the number in
// txtZatv(0). On the margin tab cmdProcenat comes first and makes a proposal, which cmdZatv(0)
// then turns into closing lines. The year, the chart and the default accounts live in
// app::appState() and app::konta(), outside the fixture, so they are set before the window reads
// them.
class TstFrmZatvPrihRash : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        // Set anew for each test, since defaultsPerChart() changes the chart flag and this state
        // is not part of the fixture. The window's default dates are taken from this year.
        app::appState().Godina = QStringLiteral("2024");
        app::appState().NoviKontniPlan = true;
    }
    void cleanup() { f.reset(); }

    void defaultsPerChart_data()
    {
        // The texts in "ocekivano" stand in the order in which defaultsPerChart() reads the boxes:
        // txtZatv 2, 6 and 3, then the four named fields. A new value has to go into the same
        // place in both lists.
        QTest::addColumn<bool>("novi");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("new chart") << true << QStringList{"6", "", "5", "6990", "5990", "3410", "351"};
        QTest::newRow("old chart") << false
                                   << QStringList{"6", "7750,7760,7770,7780,7810", "7", "6990", "7990", "33311", "33321"};
    }
    void defaultsPerChart()
    {
        QFETCH(bool, novi);
        QFETCH(QStringList, ocekivano);
        // The flag must be set before Ucitaj(), which picks the defaults by it.
        app::appState().NoviKontniPlan = novi;
        // Both accounts start inactive, so the list at the end shows which of them Ucitaj()
        // switched on.
        QVERIFY(f->konto("7010", "x", false, false));
        QVERIFY(f->konto("70", "x", false, false));
        frmZatvPrihRash w;
        w.Ucitaj();
        QCOMPARE((QStringList{w.txtZatv(2)->text(), w.txtZatv(6)->text(), w.txtZatv(3)->text(),
                              w.polje("txt6990Prihod")->text(), w.polje("txt5990Rashod")->text(),
                              w.polje("txtDobit")->text(), w.polje("txtGubitak")->text()}),
                 ocekivano);
        QCOMPARE(w.txtZatv(0)->text(), QStringLiteral("950000"));
        QCOMPARE(w.txtZatv(1)->text(), QStringLiteral("31.12.2024"));
        QCOMPARE(w.txtRuc(1)->text(), QStringLiteral("31.12.2024"));
        QCOMPARE(w.txtRuc(0)->text(), QStringLiteral("01.01.2024"));
        // Posting stays off until closing lines have been computed.
        QVERIFY(!w.cmdZatv(1)->isEnabled());
        // Long class-7 accounts are made active for the closing, short ones not.
        QCOMPARE(f->redovi("SELECT Konto, Aktivan FROM KontniPlan ORDER BY Konto"),
                 (QStringList{"70|0", "7010|1"}));
    }

    void tabSwitchSetsTheOrder()
    {
        frmZatvPrihRash w;
        w.Ucitaj();
        // A number typed by hand does not survive a switch of tab: each tab puts in its own,
        // 950000 for the first and 920001 for the second.
        w.txtZatv(0)->setText("123456");
        w.tbsOpcije()->setCurrentIndex(1);
        QCOMPARE(w.txtZatv(0)->text(), QStringLiteral("920001"));
        // On the margin tab the first button waits for a proposal, so it is off right after the
        // switch and on again when the first tab returns.
        QVERIFY(!w.cmdZatv(0)->isEnabled());
        QVERIFY(!w.picOpcije(0)->isEnabled());
        QVERIFY(w.picOpcije(1)->isEnabled());
        w.txtZatv(0)->setText("123456");
        w.tbsOpcije()->setCurrentIndex(0);
        QCOMPARE(w.txtZatv(0)->text(), QStringLiteral("950000"));
        QVERIFY(w.cmdZatv(0)->isEnabled());
    }

    void linesShownCorrectedAndPosted()
    {
        // Revenue of 1000 and cost of 600 give the closing something to work on.
        QVERIFY(f->stavka("Promet", "100", 1, "6010", "0", "1000"));
        QVERIFY(f->stavka("Promet", "100", 2, "5010", "600", "0"));
        frmZatvPrihRash w;
        w.Ucitaj();
        w.resize(900, 700);
        w.cmdZatv_Click(0);
        ado::Recordset* rs = w.rsStavkeZatvaranja();
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 20);
        QVERIFY(w.cmdZatv(1)->isEnabled());
        QVERIFY(!w.grid()->isHidden());
        QCOMPARE(w.grid()->column(QStringLiteral("Duguje"))->numberFormat(), QStringLiteral("0.00"));
        // A value corrected in the grid is posted as corrected.
        QVERIFY(rs->setValueAt(0, 5, QStringLiteral("ispravljeno")));

        // A switch of tab hides the grid; the lines post under its number.
        w.tbsOpcije()->setCurrentIndex(1);
        QVERIFY(w.grid()->isHidden());
        // Posting works from the recordset, not from the visible grid, and reads the number at
        // this moment. The lines were made under 950000, but the switch of tab put in 920001, so
        // that is where they go.
        w.cmdZatv_Click(1);
        QCOMPARE(f->messages.texts(), QStringList{"Knjiženje završeno"});
        QCOMPARE(f->redovi("SELECT Nalog, Vrsta FROM NalogBr"), QStringList{"920001|92"});
        // The same 20 lines that the recordset held have been written.
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM Nalog WHERE Nalog = '920001'"), QStringList{"20"});
        QCOMPARE(f->redovi("SELECT Opis FROM Nalog WHERE RedBroj = 1"), QStringList{"ispravljeno"});
    }

    void failedPostingKeepsTheWindow()
    {
        QVERIFY(f->stavka("Promet", "100", 1, "6010", "0", "1000"));
        frmZatvPrihRash w;
        w.Ucitaj();
        w.cmdZatv_Click(0);
        // Set after the lines are computed, so it is the posting that meets a number with a letter
        // in it.
        w.txtZatv(0)->setText("X50000");
        // Shown first, because isVisible() is false for a window never shown and the check after
        // the failure would prove nothing.
        w.show();
        w.cmdZatv_Click(1);
        QCOMPARE(f->messages.texts(), QStringList{"Obračun nije proknjizen, desila se greska:13"});
        QVERIFY(w.isVisible());
        // The failed posting leaves no line behind.
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM Nalog"), QStringList{"0"});
        w.close();
    }

    void marginProposalThenClosingLines()
    {
        // With the location box left empty, the margin tab takes its accounts from here:
        // KontoProdavnica ends up in txtRuc(3) and KontoTrosak in txtRuc(12).
        app::konta().KontoProdavnica = "1320";
        app::konta().KontoMarzaMP = "1329";
        app::konta().KontoPorezUkalk = "1327";
        app::konta().KontoRealizacija = "6040";
        app::konta().KontoRealizacijaF = "6041";
        app::konta().KontoTrosak = "5010";
        app::konta().KontoPorez = "4700";
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        // Turnover on five of those accounts: 1200 on the debit side of 1320 and credits on the
        // others. The amounts checked below come from these lines.
        QVERIFY(f->stavka("Promet", "100", 1, "1320", "1200", "0"));
        QVERIFY(f->stavka("Promet", "100", 2, "1329", "0", "200"));
        QVERIFY(f->stavka("Promet", "100", 3, "1327", "0", "200"));
        QVERIFY(f->stavka("Promet", "100", 4, "6040", "0", "1180"));
        QVERIFY(f->stavka("Promet", "100", 5, "4700", "0", "180"));
        frmZatvPrihRash w;
        w.Ucitaj();
        w.tbsOpcije()->setCurrentIndex(1);
        // There is no month 13, so the date is refused; the valid 1.1.2024 is accepted and
        // rewritten with leading zeros as 01.01.2024.
        w.txtRuc(0)->setText("1.13.2024");
        QVERIFY(!w.txtRuc_Validate(0));
        QCOMPARE(f->panel.text(), QStringLiteral("Datum nije ispravan"));
        w.txtRuc(0)->setText("1.1.2024");
        QVERIFY(w.txtRuc_Validate(0));
        QCOMPARE(w.txtRuc(0)->text(), QStringLiteral("01.01.2024"));
        // Checking the empty location box is what fills the account boxes, so it has to come
        // before the computation.
        QVERIFY(w.txtRuc_Validate(2));
        QCOMPARE(w.txtRuc(3)->text(), QStringLiteral("1320"));
        QCOMPARE(w.txtRuc(12)->text(), QStringLiteral("5010"));

        w.cmdProcenat_Click();
        // Box 11 holds the percentage and its amount box the 200; amount box 3 shows the 1200
        // booked on account 1320.
        QCOMPARE(w.txtRuc(11)->text(), QStringLiteral("20"));
        QCOMPARE(w.txtIznRc(11)->text(), QStringLiteral("200"));
        QCOMPARE(w.txtIznRc(3)->text(), QStringLiteral("1200"));
        QCOMPARE(w.rsStavkeZatvaranja()->recordCount(), 6);
        // A proposal is never posted: only "Kreiraj nalog" leads on.
        QVERIFY(!w.cmdZatv(1)->isEnabled());
        QVERIFY(w.cmdZatv(0)->isEnabled());
        // Replaces the proposal with closing lines, and the two buttons change places: this one
        // goes off and posting comes on.
        w.cmdZatv_Click(0);
        QVERIFY(!w.cmdZatv(0)->isEnabled());
        QVERIFY(w.cmdZatv(1)->isEnabled());
        QCOMPARE(w.rsStavkeZatvaranja()->recordCount(), 6);
        w.cmdZatv_Click(1);
        QCOMPARE(f->messages.texts(), QStringList{"Knjiženje završeno"});
        // The space after "Zatvaranje" belongs to the stored value of Dokument.
        QCOMPARE(f->redovi("SELECT RedBroj, Konto, Dokument, Promena FROM Nalog WHERE Nalog = '920001' AND RedBroj < 3 "
                           "ORDER BY RedBroj"),
                 (QStringList{"1|1320|Zatvaranje |1", "2|5010|Zatvaranje |1"}));
    }

    // The margin tab by the mouse and keys: the location typed and left,
    // "Izračunaj %".  A warehouse kept at selling prices, whose outputs
    // took their margin off its margin account as they were posted, gets
    // no proposal and no closing order, with the reason in a box; a shop on
    // the same turnovers gets its pairs and "Kreiraj nalog".
    void marginTabOfAWarehouseWhoseOutputsTookTheMargin_data()
    {
        // "tip" goes into Objekat.Tip and is the only difference between the two cases; "redova"
        // is the number of proposed lines, where 0 also means that a message is expected.
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("redova");
        QTest::newRow("warehouse at selling prices") << 2 << 0;
        QTest::newRow("shop") << 3 << 4;
    }
    void marginTabOfAWarehouseWhoseOutputsTookTheMargin()
    {
        QFETCH(int, tip);
        QFETCH(int, redova);
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        // The location row names its own accounts, and the turnover below is booked on the same
        // numbers.
        QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc, Realizac, "
                                 "Trosak, RealizacF) VALUES ('B01', 'Objekat', ?, 0, 1, '1320', '1329', '6040', '5010', "
                                 "'6041')",
                                 {tip}));
        QVERIFY(f->stavka("Promet", "100", 1, "1320", "1200", "0"));
        QVERIFY(f->stavka("Promet", "100", 2, "1329", "0", "200"));
        QVERIFY(f->stavka("Promet", "100", 3, "6040", "0", "1180"));
        // Here the tax account carries the location's code as a suffix, 4700B01.
        QVERIFY(f->stavka("Promet", "100", 4, "4700B01", "0", "180"));
        frmZatvPrihRash w;
        w.Ucitaj();
        w.show();
        // The clicks are aimed at positions inside widgets, so the window has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTabBar* tabovi = w.tbsOpcije();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
        QCOMPARE(tabovi->currentIndex(), 1);
        QLineEdit* objekat = w.txtRuc(2);
        QTest::mouseClick(objekat, Qt::LeftButton, {}, objekat->rect().center());
        QTest::keyClicks(objekat, QStringLiteral("B01"));
        // Tab moves the focus away, and leaving the box is what brings in the location's accounts.
        QTest::keyClick(objekat, Qt::Key_Tab);
        QCOMPARE(w.txtRuc(4)->text(), QStringLiteral("1329"));
        QPushButton* izracunaj = nullptr;
        // The button is looked up by its caption with the '&' of the shortcut removed. text()
        // returns a copy, so the caption itself is not changed.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text().remove(u'&') == QStringLiteral("Izračunaj %"))
                izracunaj = b;
        QVERIFY(izracunaj);
        f->messages.clear();
        QTest::mouseClick(izracunaj, Qt::LeftButton, {}, izracunaj->rect().center());
        // The recordset exists even when nothing is proposed; the warehouse case then has zero
        // records in it.
        QVERIFY(w.rsStavkeZatvaranja());
        QCOMPARE(w.rsStavkeZatvaranja()->recordCount(), redova);
        // "Kreiraj nalog" is enabled by proposed lines, while posting stays off in both cases.
        QCOMPARE(w.cmdZatv(0)->isEnabled(), redova > 0);
        QVERIFY(!w.cmdZatv(1)->isEnabled());
        if (redova == 0)
            QCOMPARE(f->messages.texts(),
                     QStringList{"Konto 1329 je konto razlike u ceni objekta B01, koji vodi zalihe po prodajnim cenama: "
                                 "svaki izlaz je već razdužio zalihe po prodajnoj vrednosti i skinuo razliku u ceni sa tog "
                                 "konta, pa obračun ne predlaže nijednu stavku."});
        else
            QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM Nalog"), QStringList{"0"});
    }

    // Every tab that makes and posts a closing order, by the mouse and keys,
    // on books with nothing to close: "Knjiži" says there is nothing to
    // post and writes nothing, no header and no line, and the lines an
    // earlier closing left under the same number stay as they were.
    void closingWithNothingToPostWritesNothing()
    {
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc, Realizac, "
                                 "Trosak, RealizacF) VALUES ('B01', 'Prodavnica bez prometa', 3, 0, 1, '1320', '1329', "
                                 "'6040', '5010', '6041')"));
        // An earlier closing of the margin, being entered under its number.
        QVERIFY(f->zaglavlje("Nalog", "920001", 92));
        QVERIFY(f->stavka("Nalog", "920001", 1, "1320", "0", "7"));
        // One list over headers and lines of both Nalog and Promet. The leading letter tells the
        // table, as in "s920001/1/1320" for a line of Nalog, and the sort makes lists from
        // different moments comparable.
        const QString sve = QStringLiteral(
            "SELECT 'h' || Nalog FROM NalogBr UNION ALL SELECT 's' || Nalog || '/' || RedBroj || '/' || Konto FROM Nalog "
            "UNION ALL SELECT 'p' || Nalog FROM Promet UNION ALL SELECT 'b' || Nalog FROM PrometBr ORDER BY 1");
        const QStringList pre = f->redovi(sve);
        frmZatvPrihRash w;
        w.Ucitaj();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTabBar* tabovi = w.tbsOpcije();
        // A failed QVERIFY leaves just the lambda; the walk goes on and the test is still marked
        // as failed.
        const auto klik = [](QWidget* b) {
            QVERIFY(b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
        // Goes by the tab bar's own count, and a tab whose key is neither "ruc" nor "zatv" fails
        // the test. Adding a tab to the window therefore means adding its walk here.
        for (int t = 0; t < tabovi->count(); ++t) {
            QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(t).center());
            QCOMPARE(tabovi->currentIndex(), t);
            const QString kljuc = tabovi->tabData(t).toString();
            if (kljuc == u"ruc") {
                QLineEdit* objekat = w.txtRuc(2);
                QTest::mouseClick(objekat, Qt::LeftButton, {}, objekat->rect().center());
                QTest::keyClicks(objekat, QStringLiteral("B01"));
                QTest::keyClick(objekat, Qt::Key_Tab);
                QPushButton* izracunaj = w.findChild<QPushButton*>(QStringLiteral("cmdProcenat"));
                QVERIFY(izracunaj);
                klik(izracunaj);
                QVERIFY(w.rsStavkeZatvaranja());
                // Books without turnover still yield proposed lines, so having records is not the
                // same as having something to post.
                QVERIFY(w.rsStavkeZatvaranja()->recordCount() > 0);
            } else if (kljuc != u"zatv") {
                QFAIL(qPrintable(QStringLiteral("tab %1 has no walk in this test").arg(kljuc)));
            }
            // Read after the switch of tab, which sets the number, and before posting, whose
            // message must name it.
            const QString broj = w.txtZatv(0)->text();
            klik(w.cmdZatv(0));
            QVERIFY(w.rsStavkeZatvaranja()->recordCount() > 0);
            f->messages.clear();
            klik(w.cmdZatv(1));
            // The expected text comes from the same function of the closing code, so the next
            // check makes sure that the number really is in it.
            QCOMPARE(f->messages.texts(), QStringList{ledger::porukaNistaZaKnjizenje(broj)});
            QVERIFY2(f->messages.texts().value(0).contains(broj), qPrintable(kljuc));
            QVERIFY(w.isVisible());
            // Compared after each tab, so that a stray write is tied to the tab that made it.
            QCOMPARE(f->redovi(sve), pre);
        }
        w.close();
    }

    // A cell of the closing lines being typed when a button is pressed, by
    // the mouse and keys: "Knjiži" with the amount still in its editor, or
    // after Enter or a tab switch, posts it; Esc undoes the cell and the
    // computed amount posts; letters are refused in words and post nothing,
    // the window and the keyboard staying on the cell, until Esc undoes
    // them.  The margin tab's proposal the same at "Kreiraj nalog".
    void cellBeingTypedByEachWayOut_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("otkucano");
        QTest::addColumn<QString>("proknjizeno");
        QTest::newRow("Knjiži") << "Knjiži" << "12,5" << "12.50";
        QTest::newRow("Enter") << "Enter" << "12,5" << "12.50";
        QTest::newRow("tab switch") << "tab" << "12,5" << "12.50";
        QTest::newRow("Esc") << "Esc" << "12,5" << "1000.00";
        QTest::newRow("letters") << "Knjiži" << "abc" << "1000.00";
        QTest::newRow("margin proposal") << "ruc" << "1100" << "1100.00";
        QTest::newRow("margin proposal, letters") << "ruc" << "abc" << "1180.00";
        // Computed again: the new lines take the place of those typed over.
        QTest::newRow("Kreiraj nalog again") << "Kreiraj" << "12,5" << "1000.00";
        QTest::newRow("Kreiraj nalog again, letters") << "Kreiraj" << "abc" << "1000.00";
        QTest::newRow("Izračunaj % again") << "Izracunaj" << "abc" << "1180.00";
    }
    void cellBeingTypedByEachWayOut()
    {
        QFETCH(QString, put);
        QFETCH(QString, otkucano);
        QFETCH(QString, proknjizeno);
        // "ruc" marks the cases on the margin tab, "ponovo" those where the button that computes
        // the lines is pressed again over the open cell, and "slova" those with text that is no
        // number.
        const bool ruc = put == u"ruc" || put == u"Izracunaj";
        const bool ponovo = put == u"Kreiraj" || put == u"Izracunaj";
        const bool slova = otkucano == u"abc";
        if (ruc) {
            // The location box stays empty on this path, so the accounts have to come from here.
            app::konta().KontoProdavnica = "1320";
            app::konta().KontoMarzaMP = "1329";
            app::konta().KontoPorezUkalk = "1327";
            app::konta().KontoRealizacija = "6040";
            app::konta().KontoRealizacijaF = "6041";
            app::konta().KontoTrosak = "5010";
            app::konta().KontoPorez = "4700";
            QVERIFY(f->napravi({QStringLiteral("Tarife")}));
            QVERIFY(f->stavka("Promet", "100", 1, "1320", "1200", "0"));
            QVERIFY(f->stavka("Promet", "100", 2, "1329", "0", "200"));
            QVERIFY(f->stavka("Promet", "100", 3, "6040", "0", "1180"));
        } else {
            QVERIFY(f->stavka("Promet", "100", 1, "6010", "0", "1000"));
            QVERIFY(f->stavka("Promet", "100", 2, "5010", "600", "0"));
        }
        frmZatvPrihRash w;
        w.Ucitaj();
        w.resize(1000, 700);
        w.show();
        // Waits for an active window, not just an exposed one, because the keys below go to
        // QApplication::focusWidget().
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto klik = [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); };
        QTabBar* tabovi = w.tbsOpcije();
        if (ruc) {
            QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
            klik(w.txtRuc(2));
            QTest::keyClick(w.txtRuc(2), Qt::Key_Tab);
            klik(w.findChild<QPushButton*>(QStringLiteral("cmdProcenat")));
        } else {
            klik(w.cmdZatv(0));
        }
        // The first line's amount: the revenue's debit, or the proposal's
        // credit off the shop's account.
        ado::Recordset* rs = w.rsStavkeZatvaranja();
        QVERIFY(rs && rs->recordCount() > 0);
        // The column is found by field name: the margin proposal's first line has its amount in
        // Potrazuje, the closing's first line in Duguje.
        const int kol = rs->field(ruc ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje")).index();
        QTableView* v = w.grid()->view();
        const QPoint celija = v->visualRect(v->model()->index(0, kol)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celija);
        // The first click selects the cell and the double click opens its editor, which the next
        // line confirms before any key is sent.
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celija);
        QVERIFY(w.grid()->isEditing());
        // Selects the old amount so that the typed text replaces it and is not added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), otkucano);
        f->messages.clear();
        // The other ways have no step here: their editor is still open when the button below is
        // pressed.
        if (put == u"Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (put == u"tab")
            QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
        else if (put == u"Esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        if (ponovo) {
            // The letters are refused as the cell is left; the computation
            // then replaces the whole set, the typed value with it.
            klik(put == u"Kreiraj" ? static_cast<QWidget*>(w.cmdZatv(0))
                                   : w.findChild<QPushButton*>(QStringLiteral("cmdProcenat")));
            QCoreApplication::processEvents();
            QCOMPARE(f->messages.texts(), slova ? QStringList{"Neispravna vrednost za ovu kolonu"} : QStringList{});
            // A new computation makes a new recordset. From here on rs serves for comparing
            // addresses and is not to be read through.
            QVERIFY(w.rsStavkeZatvaranja() != rs);
            QVERIFY(!w.grid()->isEditing());
            f->messages.clear();
            // The margin tab needs two presses, one to turn the new proposal into closing lines
            // and one to post them; the closing tab needs one.
            klik(ruc ? w.cmdZatv(0) : w.cmdZatv(1));
            if (ruc)
                klik(w.cmdZatv(1));
            QCOMPARE(f->messages.texts(), QStringList{"Knjiženje završeno"});
            QCOMPARE(f->iznos(QStringLiteral("SELECT %1 FROM Nalog WHERE RedBroj = 1")
                                  .arg(ruc ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"))),
                     proknjizeno);
            return;
        }
        // The button that leads on from the open cell: "Kreiraj nalog" for a proposal, posting for
        // closing lines.
        QPushButton* dalje = ruc ? w.cmdZatv(0) : w.cmdZatv(1);
        klik(dalje);
        if (slova) {
            QCOMPARE(f->messages.texts(), QStringList{"Neispravna vrednost za ovu kolonu"});
            QVERIFY(w.isVisible());
            // The same recordset is still in place and Nalog is empty: the refused press neither
            // computed nor posted.
            QCOMPARE(w.rsStavkeZatvaranja(), rs);
            QCOMPARE(f->redovi("SELECT COUNT(*) FROM Nalog"), QStringList{"0"});
            // Lets pending events run first, so that the focus is looked at where it finally
            // settles, inside the grid.
            QCoreApplication::processEvents();
            QVERIFY(w.grid()->isAncestorOf(QApplication::focusWidget()));
            // Esc drops the letters and brings back the computed amount, after which the same
            // button goes through.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            f->messages.clear();
            klik(dalje);
        }
        if (ruc) {
            // "Kreiraj nalog" has replaced the proposal with its own lines. An amount corrected in
            // the proposal carries over to them: 1100 typed there is posted as 1100.00.
            QVERIFY(w.rsStavkeZatvaranja() != rs);
            klik(w.cmdZatv(1));
        }
        QCOMPARE(f->messages.texts(), QStringList{"Knjiženje završeno"});
        QCOMPARE(f->iznos(QStringLiteral("SELECT %1 FROM Nalog WHERE RedBroj = 1")
                              .arg(ruc ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"))),
                 proknjizeno);
    }

    void openedThroughTheRegistry()
    {
        // The forms have to be registered before one can be found and opened by name.
        ledger::registrujForme();
        QVERIFY(app::imaFormu(QStringLiteral("frmZatvPrihRash")));
        app::otvoriFormu(QStringLiteral("frmZatvPrihRash"));
        auto* w = qobject_cast<frmZatvPrihRash*>(app::aktivnaForma());
        // The active form may be none or another one, and qobject_cast gives null for both; the
        // window is then searched for among the top-level widgets.
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* z = qobject_cast<frmZatvPrihRash*>(t))
                    w = z;
        QVERIFY(w);
        // The test does not call Ucitaj() itself, so this number shows that opening by name has
        // loaded the defaults.
        QCOMPARE(w->txtZatv(0)->text(), QStringLiteral("950000"));
        w->close();
    }
};

VRK_TEST_MAIN(TstFrmZatvPrihRash)
#include "tst_frmzatvprihrash.moc"
