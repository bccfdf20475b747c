// The takings window of the central till headless on both databases,
// driven by keys and clicks: the day's display with its totals, grids,
// footers and the cash box, the comparison of takings and closings, the
// B and C columns, a changed date, a day without takings, no shop at all,
// the posting with its failure, and the printed recapitulation.
#include "testsupport/TestMain.h"
#include "ZakljucenjaFixture.h"

#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/FormatMarks.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/frmPazariSaKaseZakljicenja.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using retail::frmPazariSaKaseZakljicenja;

namespace tst_frmpazarikase_detail {

// Flattens the document into its text items, page by page and in item order, each trimmed. The
// print cases rely on that order: they find a section's heading by index and take the texts up to
// the next heading as the section's content.
QStringList tekstovi(const reports::Document& d)
{
    QStringList l;
    for (const auto& strana : d.pages)
        for (const auto& s : strana.items)
            if (s.kind == reports::PageItem::Text)
                l << s.text.trimmed();
    return l;
}

} // namespace tst_frmpazarikase_detail

using namespace tst_frmpazarikase_detail;

// Qt Test runs the case slots below once for each database row, with init() and cleanup() around
// each run. So a case starts from a new fixture without a window and fills in its own data.
class TstFrmPazariKase : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ZakljucenjaFixture> f;
    // Turns null by itself when the window is deleted, so a case may delete the window midway and
    // cleanup() will not delete it a second time.
    QPointer<frmPazariSaKaseZakljicenja> w;

    ado::Connection& con() { return f->con(); }
    QStringList redovi(const QString& sql) { return f->redovi(sql); }

    // Returns null when Prikaz() refuses, but w is set either way, so cleanup() still finds the
    // window. Assigning w does not delete an earlier window, which is why a case that opens a
    // second one deletes the first itself.
    frmPazariSaKaseZakljicenja* otvori()
    {
        w = new frmPazariSaKaseZakljicenja;
        if (!w->Prikaz())
            return nullptr;
        // Without an active window QApplication::focusWidget() returns null, and the focus checks
        // and the typing into the grid's editor would have nothing to work on.
        QApplication::setActiveWindow(w);
        return w;
    }
    void klik(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Types the day into the date box as a user does.
    void upisiDatum(const QString& d)
    {
        QTest::mouseClick(w->txtDatum(), Qt::LeftButton);
        w->txtDatum()->setFocus();
        // Ctrl+A selects the old text, so the first typed character replaces it instead of being
        // inserted into it.
        QTest::keyClick(w->txtDatum(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtDatum(), d);
    }
    void prikazi(const QString& d = QStringLiteral("05.03.2025"))
    {
        upisiDatum(d);
        klik(w->cmdOk());
    }
    // Reads the cell as displayed, so amounts are compared as "45.00" and not as numbers. A column
    // name that does not exist gives "<nema>", which fails the comparison without dereferencing
    // null.
    QString celija(DataGrid* g, int red, const QString& kolona)
    {
        DataGridColumn* c = g->column(kolona);
        return c ? g->viewModel()->index(red, c->index()).data(Qt::DisplayRole).toString() : QStringLiteral("<nema>");
    }
    // Finds the first row whose displayed text equals the wanted one, or -1. Looking a receipt up
    // by its document keeps the cases independent of the order of rows in the grid.
    int redSa(DataGrid* g, const QString& kolona, const QString& vrednost)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (celija(g, r, kolona) == vrednost)
                return r;
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Fixed marks make the expected texts, such as "1,334.50", independent of the regional
        // settings of the machine.
        FormatMarks m;
        m.decimal = QLatin1Char('.');
        m.thousands = QLatin1Char(',');
        FormatMarks::setDefaults(m);
        retail::zakljucenja::registrujRutineKase();
    }
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL; it needs a configured server, so its runs are skipped when none
        // is given, before a fixture is made.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::ZakljucenjaFixture>();
        QVERIFY(f->pripremiZakljucenja(dialect));
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    void cleanup()
    {
        // The window goes before the fixture, because it works on the connection that the fixture
        // holds.
        if (w)
            delete w.data();
        // Registers the routines again, since one case removes posC_PazarSakaseDan and another
        // puts its own KnjizenjePazaraDan in place. That one writes to a list local to the case,
        // so it must not outlive it.
        retail::zakljucenja::registrujRutineKase();
        f.reset();
    }

    // Follows one day through the window: the state before any display, the display for shop 02,
    // then a changed and an invalid date. The day has three receipts: 121.00, a card sale of
    // 107.00, and 45.00 after a discount of 5.00. The expected totals come from these: 121 + 107 +
    // 45 = 273, and 273 + 5 = 278.
    void prikazDana()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(otvori());
        QCOMPARE(w->windowTitle(), QStringLiteral("Knjiženje pazara iz prodavnica"));
        QCOMPARE(w->txtDatum()->text(), QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(w->txtObjekat()->text().isEmpty());
        QVERIFY(!w->cmdZaklj()->isEnabled());
        QVERIFY(!w->cmdStampa()->isEnabled());
        // isVisibleTo(w) asks whether the grid would be visible if the window were, so the answer
        // does not depend on the window's own state on screen.
        QVERIFY(!w->grdSpec()->isVisibleTo(w));
        QCOMPARE(w->grdSpec()->columnCount(), 17);
        QCOMPARE(w->grdTrake()->columnCount(), 21);

        // The shop typed into its box, the day, then "&Prikaz".
        QTest::mouseClick(w->txtObjekat(), Qt::LeftButton);
        w->txtObjekat()->setFocus();
        QTest::keyClicks(w->txtObjekat(), QStringLiteral("02"));
        prikazi();
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(w->lblPazar(0)->text(), QStringLiteral("Pazar: 278.00"));
        QCOMPARE(w->lblPazar(1)->text(), QStringLiteral("Trake: 278.00"));
        QCOMPARE(w->lblPazar(2)->text(), QStringLiteral("="));
        DataGrid* s = w->grdSpec();
        QVERIFY(s->isVisibleTo(w));
        QCOMPARE(s->rowCount(), 3);
        const int c = redSa(s, QStringLiteral("Dokument"), QStringLiteral("B3"));
        QVERIFY(c >= 0);
        QCOMPARE(celija(s, c, QStringLiteral("IznosC")), QStringLiteral("45.00"));
        QCOMPARE(celija(s, c, QStringLiteral("PopustC")), QStringLiteral("5.00"));
        QCOMPARE(celija(s, c, QStringLiteral("Total")), QStringLiteral("45.00"));
        QCOMPARE(celija(s, redSa(s, QStringLiteral("Dokument"), QStringLiteral("B2")), QStringLiteral("Kartica")),
                 QStringLiteral("VISA"));
        // Total is the amount after the discount, Svega the amount before it: 273.00 + 5.00 =
        // 278.00. The two labels above show the figure before the discount.
        QCOMPARE(s->column(QStringLiteral("Total"))->footerText(), QStringLiteral("273.00"));
        QCOMPARE(s->column(QStringLiteral("Svega"))->footerText(), QStringLiteral("278.00"));
        QVERIFY(s->column(QStringLiteral("IznosB"))->isVisible());
        QVERIFY(s->column(QStringLiteral("Objekat"))->isLocked());
        QVERIFY(!s->column(QStringLiteral("Partner"))->isLocked());
        DataGrid* t = w->grdTrake();
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->column(QStringLiteral("Total"))->footerText(), QStringLiteral("278.00"));
        QCOMPARE(t->column(QStringLiteral("PrometA"))->footerText(), QStringLiteral("121.00"));
        QCOMPARE(t->column(QStringLiteral("PrometC"))->footerText(), QStringLiteral("45.00"));
        QCOMPARE(t->column(QStringLiteral("Popusti"))->footerText(), QStringLiteral("5.00"));
        // The proposed cash is the discounted total without the card sale: 273.00 - 107.00 =
        // 166.00.
        QCOMPARE(w->txtPazar()->text(), QStringLiteral("166.00"));
        QVERIFY(w->txtPazar()->isVisibleTo(w));
        QCOMPARE(QApplication::focusWidget(), w->txtPazar());
        QVERIFY(w->cmdZaklj()->isEnabled());
        QVERIFY(w->cmdStampa()->isEnabled());

        // Page Down goes to the display; a changed date hides the grids.
        QTest::keyClick(w->txtPazar(), Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), w->cmdOk());
        upisiDatum(QStringLiteral("06.03.2025"));
        QVERIFY(!s->isVisibleTo(w));
        QVERIFY(!t->isVisibleTo(w));
        // The cash box is set back to a plain "0", and posting is blocked until the new day is
        // displayed. Printing stays possible, which stampaPosleIzmeneDatuma() builds on.
        QCOMPARE(w->txtPazar()->text(), QStringLiteral("0"));
        QVERIFY(!w->cmdZaklj()->isEnabled());
        QVERIFY(w->cmdStampa()->isEnabled());
        // A text that is no date cannot be left.
        upisiDatum(QStringLiteral("xx"));
        QTest::keyClick(w->txtDatum(), Qt::Key_Tab);
        // Runs the event loop for a moment, so that a focus change queued by the window has been
        // carried out before the focus is checked.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), w->txtDatum());
    }

    void tasteriIzmenaIZakljucenja()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(otvori());
        prikazi();
        // Enter moves on as Tab does.
        w->txtDatum()->setFocus();
        QTest::keyClick(w->txtDatum(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->txtDatum());
        // A recap row edited in place goes to the prepared rows when left.
        DataGrid* s = w->grdSpec();
        const int red = redSa(s, QStringLiteral("Dokument"), QStringLiteral("B1"));
        QVERIFY(red >= 0);
        s->view()->setFocus();
        s->setCurrentRow(red);
        s->setCurrentColumn(s->column(QStringLiteral("Partner"))->index());
        // The first key both opens the editor and stays in it as its first character: "0" and then
        // "012" give the "0012" read back below.
        QTest::keyClick(s->view(), Qt::Key_0);
        QVERIFY(s->isEditing());
        // While a cell is edited the focus is in its editor and not in the view, so the keys go to
        // whatever widget has the focus.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("012"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(s->commitRow());
        QCOMPARE(redovi(QStringLiteral("SELECT Partner FROM PazarKaseDan WHERE Dokument = 'B1'")), QStringList{"0012"});
        // The store column is locked.
        s->setCurrentColumn(0);
        QTest::keyClicks(s->view(), QStringLiteral("9"));
        QVERIFY(!s->isEditing());
        // "&Zaključenja" opens the closings browser beside the window.
        klik(w->cmdTrake());
        QWidget* zak = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmZak") && t->isVisible())
                zak = t;
        QVERIFY(zak);
        QCOMPARE(zak->windowTitle(), QStringLiteral("Pregled Z traka sa kasa"));
        // cleanup() deletes only the takings window, so the browser is removed here, before the
        // fixture and its connection go.
        delete zak;
    }

    // After a date change the print takes the new day for its title and
    // its two routines, and the displayed day for the takings tables.
    void stampaPosleIzmeneDatuma()
    {
        QVERIFY(f->danPrimera());
        const QDate sutra = test::ZakljucenjaFixture::dan().addDays(1);
        test::ZakljucenjaFixture::Zak z;
        z.zakDan = sutra;
        // Both closings lie on the next day: 1,234.50 + 100.00 = 1,334.50. That differs from the
        // 278.00 of the displayed day, so the printed total tells which day was read.
        z.total = 1234.5;
        QVERIFY(f->zakljucenje(z));
        z.kasa = QStringLiteral("2");
        z.total = 100;
        QVERIFY(f->zakljucenje(z));
        QVERIFY(otvori());
        prikazi();
        upisiDatum(QStringLiteral("06.03.2025"));
        QVERIFY(w->cmdStampa()->isEnabled());
        klik(w->cmdStampa());
        QVERIFY(w->poslednjaStampa());
        QCOMPARE(w->poslednjaStampa()->NaslovDokumenta, QStringLiteral("Zaključenje pazara za dan: 06.03.2025"));
        const QStringList t = tekstovi(*w->poslednjaStampa()->document());
        QVERIFY2(t.contains(QStringLiteral("= Ukupan pazar za dan: 1,334.50")), qPrintable(t.join(u'|')));
        const qsizetype k = t.indexOf(QStringLiteral("Rekapitulacija kartica"));
        const qsizetype o = t.indexOf(QStringLiteral("Rekapitulacija po objektima"));
        const qsizetype z4 = t.indexOf(QStringLiteral("Rekapitulacija Z traka zaključenja po kasama"));
        // The slices below run from one heading to the next, so all three must be present and in
        // this order.
        QVERIFY(k >= 0 && o > k && z4 > o);
        // No card sale on the new day; the displayed day's takings by store.
        QVERIFY(!t.mid(k, o - k).contains(QStringLiteral("VISA")));
        QVERIFY(t.mid(o, z4 - o).contains(QStringLiteral("B1")));
        QVERIFY(t.mid(0, k).contains(QStringLiteral("B3")));
    }

    void greskePrikazaIStampe()
    {
        QVERIFY(f->danPrimera());
        // A closing without its total stops the display with the report.
        test::ZakljucenjaFixture::Zak z;
        z.kasa = QStringLiteral("2");
        QVERIFY(f->zakljucenje(z));
        QVERIFY(con().execute(QStringLiteral("UPDATE ZakKasa SET Total = NULL WHERE Kasa = '2'")));
        QVERIFY(otvori());
        prikazi();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().join(u'|').contains(QStringLiteral("frmPazarisaKase.Prikaz")));
        // A wait cursor left behind by the failed display would stay on for the whole application.
        QVERIFY(!QApplication::overrideCursor());
        // A print whose card rows cannot be read is abandoned with its report.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM ZakKasa WHERE Kasa = '2'")));
        klik(w->cmdOk());
        QVERIFY(w->cmdStampa()->isEnabled());
        // Takes away the routine behind the card rows after the display has succeeded, so that
        // only the print fails.
        ado::ProcedureRegistry::remove(QStringLiteral("posC_PazarSakaseDan"));
        // The count of reports starts again from here; the one from the failed display would
        // otherwise make it two.
        f->messages.clear();
        klik(w->cmdStampa());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().join(u'|').contains(QStringLiteral("StampajRekapitulaciju")));
        QVERIFY(!w->poslednjaStampa());
        // The abandoned print must leave the display's three rows in the grid.
        QCOMPARE(w->grdSpec()->rowCount(), 3);
    }

    // The closing is 1000 in each row, so the difference is the takings minus 1000. Exactly 1.00
    // over still counts as equal: 1001.00 shows "=", while 1001.01 shows 1.01 in red and 998.50
    // shows -1.50 with its sign.
    void razlikaTotala_data()
    {
        QTest::addColumn<double>("pazar");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("crveno");
        QTest::newRow("one over is equal") << 1001.00 << QStringLiteral("=") << false;
        QTest::newRow("a cent beyond one") << 1001.01 << QStringLiteral("RAZLIKA: 1.01") << true;
        QTest::newRow("short by one and a half") << 998.50 << QStringLiteral("RAZLIKA: -1.50") << true;
    }
    void razlikaTotala()
    {
        QFETCH(double, pazar);
        QFETCH(QString, tekst);
        QFETCH(bool, crveno);
        QVERIFY(f->racun(1, 212, 2, {{1, pazar, 0, 0}}));
        test::ZakljucenjaFixture::Zak z;
        z.total = 1000;
        z.gotovina = 1000;
        z.iznosC = 1000;
        QVERIFY(f->zakljucenje(z));
        QVERIFY(otvori());
        prikazi();
        QCOMPARE(w->lblPazar(2)->text(), tekst);
        const QColor boja = w->lblPazar(2)->palette().color(QPalette::WindowText);
        QCOMPARE(boja == QColor(Qt::red), crveno);
        // The C group alone: the B columns are gone, the A columns stay.
        QVERIFY(!w->grdSpec()->column(QStringLiteral("IznosB"))->isVisible());
        QVERIFY(!w->grdSpec()->column(QStringLiteral("PorezB"))->isVisible());
        QVERIFY(!w->grdSpec()->column(QStringLiteral("PopustB"))->isVisible());
        QVERIFY(w->grdSpec()->column(QStringLiteral("IznosA"))->isVisible());
        QVERIFY(w->grdSpec()->column(QStringLiteral("IznosC"))->isVisible());
        // Then equal totals: "=" in the normal colour.
        QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz SET Iznos = 1000, Cena = 1000")));
        klik(w->cmdOk());
        QCOMPARE(w->lblPazar(2)->text(), QStringLiteral("="));
        // In the rows that began with a difference the label was red, so this proves that a new
        // display takes the colour back.
        QVERIFY(w->lblPazar(2)->palette().color(QPalette::WindowText) != QColor(Qt::red));
    }

    void bezPazaraIBezProdavnice()
    {
        // A day without any takings row.
        QVERIFY(otvori());
        f->messages.clear();
        prikazi();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Pazari ne posoje u u bazi podataka")});
        QVERIFY(!w->grdSpec()->isVisibleTo(w));
        QVERIFY(!w->grdTrake()->isVisibleTo(w));
        QVERIFY(!w->cmdZaklj()->isEnabled());
        QVERIFY(!w->cmdStampa()->isEnabled());
        QVERIFY(w->lblPazar(0)->text().isEmpty());
        QVERIFY(w->lblPazar(1)->text().isEmpty());
        delete w.data();
        // A shop without takings when another shop has some: Pazar 0.00 and its closings.
        QVERIFY(f->racun(1, 212, 2, {{1, 10.00}}, {}, QStringLiteral("03")));
        // Shop 03 has the day's only sale, of 10.00, so the day is not without takings, but for
        // shop 02 only the closing of 50.00 remains.
        test::ZakljucenjaFixture::Zak z;
        z.total = 50;
        QVERIFY(f->zakljucenje(z));
        QVERIFY(otvori());
        QTest::mouseClick(w->txtObjekat(), Qt::LeftButton);
        QTest::keyClicks(w->txtObjekat(), QStringLiteral("02"));
        prikazi();
        QCOMPARE(w->lblPazar(0)->text(), QStringLiteral("Pazar: 0.00"));
        QCOMPARE(w->lblPazar(1)->text(), QStringLiteral("Trake: 50.00"));
        QCOMPARE(w->grdTrake()->rowCount(), 1);
        QCOMPARE(w->grdSpec()->rowCount(), 0);
        QVERIFY(w->cmdZaklj()->isEnabled());
        delete w.data();
        // No shop at all: the location object's message, no window.
        QVERIFY(con().execute(QStringLiteral("UPDATE Objekat SET Tip = 2")));
        f->messages.clear();
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate definisan ni jedan objekat kao Prodavnicu. Udjite "
                                                                 "u šifarnik objekata i dodajte jedan")});
    }

    // Posts the day three times: first, again unchanged, and with a failing trade book. The same
    // two queries each time show that a repeat replaces the rows and a failure leaves them alone.
    void knjizenje()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(otvori());
        QTest::mouseClick(w->txtObjekat(), Qt::LeftButton);
        QTest::keyClicks(w->txtObjekat(), QStringLiteral("02"));
        prikazi();
        f->messages.clear();
        klik(w->cmdZaklj());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Pazar proknjižen")});
        // Posting disables its button and the next display enables it again; that is why the later
        // postings each click "&Prikaz" first.
        QVERIFY(!w->cmdZaklj()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->txtDatum());
        const QString pazari =
            QStringLiteral("SELECT Kasa, Pazar, Iznos, PDV, IznosNS, Iznos0, Popust, RacuniNS, PDVRacuniNs FROM Pazari");
        // The zero-rate sale in the zero-rate column, the walk-in buyer's 7 %
        // card sale among the takings' own amounts of the lower rate.
        const QStringList red{"1|278|121|21|107|45|5|0|0"};
        // The row adds up to the takings: 121 (of which 21 is tax) + 107 + 45 + 5 of discount =
        // 278. The trade book gets the amount without the discount, 278 - 5 = 273.
        QCOMPARE(redovi(pazari), red);
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Pazar FROM TrgKnjiga")), QStringList{"02|273"});
        // Again after a display: the same rows.
        klik(w->cmdOk());
        klik(w->cmdZaklj());
        QCOMPARE(redovi(pazari), red);
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Pazar FROM TrgKnjiga")), QStringList{"02|273"});
        // A failure in the trade book: nothing changes, the button stays.
        QVERIFY(con().execute(QStringLiteral("UPDATE Izlaz SET Iznos = 61, Cena = 30.5 WHERE Broj = 1")));
        // The sale was changed just before, so its new amount would show in Pazari if the posting
        // wrote there and was not rolled back when the trade book refused. With unchanged sales a
        // partial posting could not be told from none.
        for (const QString& s : test::ZakljucenjaFixture::odbijUpis(con().dialect(), QStringLiteral("TrgKnjiga")))
            QVERIFY(con().execute(s));
        klik(w->cmdOk());
        f->messages.clear();
        klik(w->cmdZaklj());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(!f->messages.texts().contains(QStringLiteral("Pazar proknjižen")));
        QVERIFY(w->cmdZaklj()->isEnabled());
        QCOMPARE(redovi(pazari), red);
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Pazar FROM TrgKnjiga")), QStringList{"02|273"});
    }

    // Checks what the window hands to the routine and not what the routine does, so a recorder is
    // registered under the routine's name.
    void knjizenjeSaljeParametre()
    {
        QVERIFY(f->danPrimera());
        QVariantList poslato;
        ado::ProcedureRegistry::add(QStringLiteral("KnjizenjePazaraDan"), [&poslato](ado::ProcedureCall& c) {
            // Names and values go into one list in turn, so the comparison fixes the order of the
            // parameters too.
            for (const ado::Parameter& p : c.parameters)
                poslato << p.name << p.value;
            return true;
        });
        QVERIFY(otvori());
        prikazi();
        QTest::mouseClick(w->chkRazduzi(), Qt::LeftButton);
        klik(w->cmdZaklj());
        // An empty store box goes as a single blank: every shop of the day.
        QCOMPARE(poslato, (QVariantList{QStringLiteral("@DatumProdaje"), QStringLiteral("2025-03-05"), QStringLiteral("@Obj"),
                                        QStringLiteral(" "), QStringLiteral("@RazduziObjekat"), true}));
    }

    void stampa()
    {
        QVERIFY(f->danPrimera());
        QVERIFY(otvori());
        prikazi();
        QTest::mouseClick(w->txtPazar(), Qt::LeftButton);
        // Replaces the proposed 166.00. The print takes over the text as typed, so the line reads
        // "1500" and not "1,500.00".
        QTest::keyClick(w->txtPazar(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtPazar(), QStringLiteral("1500"));
        klik(w->cmdStampa());
        QCOMPARE(f->izvestajaOGresci(), 0);
        reports::frmIzvestaji* izv = w->poslednjaStampa();
        QVERIFY(izv);
        QCOMPARE(izv->NaslovDokumenta, QStringLiteral("Zaključenje pazara za dan: 05.03.2025"));
        const QStringList t = tekstovi(*izv->document());
        QVERIFY(t.contains(QStringLiteral("= Ukupan pazar za dan: 278.00")));
        QVERIFY(t.contains(QStringLiteral("= Ukupna GOTOVINA dan: 1500")));
        QVERIFY(t.contains(QStringLiteral("Poslovodja:")));
        // Table 2 holds only the card rows.
        const qsizetype k = t.indexOf(QStringLiteral("Rekapitulacija kartica"));
        const qsizetype o = t.indexOf(QStringLiteral("Rekapitulacija po objektima"));
        QVERIFY(k >= 0 && o > k);
        const QStringList kartice = t.mid(k, o - k);
        QVERIFY(kartice.contains(QStringLiteral("VISA")));
        QVERIFY(!kartice.contains(QStringLiteral("B1")));
        QVERIFY(!kartice.contains(QStringLiteral("B3")));
        // The takings grid shows the display's recap again.
        QCOMPARE(w->grdSpec()->rowCount(), 3);
        // The footer is checked as well as the row count: the card sale alone would give 107.00
        // here.
        QCOMPARE(w->grdSpec()->column(QStringLiteral("Total"))->footerText(), QStringLiteral("273.00"));
        // To PDF, as the user exports it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rekap.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*izv->document(), pdf, &greska), qPrintable(greska));
        // The tool is optional: without it the PDF is still written and the write checked for
        // success, and only the look into its text is left out.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QProcess p;
            // -layout keeps a label and its amount on one line as on the page, and "-" sends the
            // text to standard output.
            p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished());
            const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(tekst.contains(QStringLiteral("= Ukupan pazar za dan: 278.00")), qPrintable(tekst));
            QVERIFY(tekst.contains(QStringLiteral("= Ukupna GOTOVINA dan: 1500")));
        }
        delete izv;

        // Without closings: no closings section, the cash and signature lines stay.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM ZakKasa")));
        klik(w->cmdOk());
        klik(w->cmdStampa());
        QVERIFY(w->poslednjaStampa());
        const QStringList bez = tekstovi(*w->poslednjaStampa()->document());
        QVERIFY(!bez.contains(QStringLiteral("Rekapitulacija Z traka zaključenja po kasama")));
        // contains() on a list matches whole items only, so a label whose amount is not fixed is
        // searched for in the joined text.
        QVERIFY(!bez.join(u'\n').contains(QStringLiteral("= Ukupan pazar za dan: ")));
        QVERIFY(bez.join(u'\n').contains(QStringLiteral("= Ukupna GOTOVINA dan: ")));
        QVERIFY(bez.contains(QStringLiteral("Poslovodja:")));
    }
};

VRK_TEST_MAIN(TstFrmPazariKase)
#include "tst_frmpazarikase.moc"
