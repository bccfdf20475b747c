// The offer and customer-order picker headless on both databases, driven
// by keys and clicks: which documents and items it lists, the stock of the
// location, the filter bar, and what the caller gets back on each way out.
#include "testsupport/TestMain.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "commercial/pickers/frmPonude.h"
#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using commercial::frmPonude;

namespace tst_frmponude_detail {

// The values of one column of a grid's rows, as texts.
QStringList kolona(DataGrid* g, int k)
{
    // Reads through the view's model, so the texts follow the rows as the grid currently lists
    // them, after any sorting or filtering. No rows give an empty list.
    QStringList out;
    QAbstractItemModel* m = g->view()->model();
    for (int r = 0; r < g->rowCount(); ++r) {
        const QVariant v = m->index(r, k).data(Qt::EditRole);
        // Money is turned into text explicitly with two decimals, so a quantity of 9 compares as
        // "9.00" on either database. Other values use the variant's own text, and a null becomes
        // an empty string.
        out << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString());
    }
    return out;
}

// "Sifra:Kolicina" of each row of the items handed back.
QStringList stavke(ado::Recordset& rs)
{
    QStringList out;
    // The marker keeps a closed recordset apart from an open one without rows, which would give an
    // empty list.
    if (!rs.isOpen())
        return {QStringLiteral("<zatvoreno>")};
    // This moves the recordset's own cursor and leaves it past the last row. A false moveFirst
    // ends the loop before any field is read.
    for (bool ok = rs.moveFirst(); ok && !rs.eof(); ok = rs.moveNext())
        out << QStringLiteral("%1:%2").arg(MojModul::NzCeo(rs.value(QStringLiteral("Sifra"))))
                   .arg(MojModul::NzBroj(rs.value(QStringLiteral("Kolicina"))));
    return out;
}

} // namespace tst_frmponude_detail

using tst_frmponude_detail::kolona;
using tst_frmponude_detail::stavke;

// Each test runs once per dialect row on a new fixture. The recordset rs plays the caller: otvori
// hands it to the picker by reference, the tests then drive the window, and what remains in rs is
// what the caller would get.
class TstFrmPonude : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    std::unique_ptr<frmPonude> w;
    ado::Recordset rs;

    // Returns null when pripremi refuses, so callers can put the call straight into QVERIFY. The
    // window is shown non-modally, which lets the test go on sending events itself.
    frmPonude* otvori(frmPonude::Vrsta vrsta, const QString& partner, const QString& objekat = QStringLiteral("01"))
    {
        w = std::make_unique<frmPonude>();
        if (!w->pripremi(vrsta, partner, objekat, rs))
            return nullptr;
        w->show();
        // The helpers send keys to QApplication::focusWidget(), which is null while no window of
        // the application is active.
        QApplication::setActiveWindow(w.get());
        w->activateWindow();
        return w.get();
    }
    void jezicak(int i) { QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(i).center()); }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // view. The cell has to be scrolled into sight for its centre to be hit.
    static void klikniCeliju(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
    }
    // A new quantity typed into the first row of the items.
    void upisiKolicinu(const QString& tekst)
    {
        klikniCeliju(w->gridst, 0, 5);
        // The focus widget is looked up again for each character, because the first key can open a
        // cell editor that takes the focus. The rest of the text and the closing Tab must then go
        // to that editor.
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The box is found by object name, "filter0" for column 0. A failed QVERIFY here leaves only
    // this helper, although the test is already marked as failed.
    void filtriraj(int kolona, const QString& tekst)
    {
        auto* box = w->grid->findChild<QLineEdit*>(QStringLiteral("filter%1").arg(kolona));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        // Select all and Backspace remove the text of an earlier case; without them the new text
        // would be added to the old.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, tekst);
    }
    // The picker's way out with Esc: what the caller gets.
    bool esc()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
        // zavrsi is asked only once the window is hidden. A false result therefore means either
        // that Esc did not close the picker or that it closed with nothing to hand over.
        return !w->isVisible() && w->zavrsi();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Registers the names under which ordersThroughTheRegistry opens the picker.
    void initTestCase() { frmPonude::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        // A dialect that cannot be opened skips the test, and the half-built fixture is dropped
        // first.
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The rows are chosen so that number order and date order differ: customer 0001 has offers
        // 1, 2 and 3 dated 1, 5 and 2 March. Customer 0003 gets no offer, which
        // partnerWithoutDocuments relies on.
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Artikli SET Barkod = '860' || Artikal"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 10, 7)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 11, 3)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('02', 12, 99)"),
            // Offers of 0001 out of date order, one of another customer.
            QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Datum, Partner) VALUES (1, 'PO-0001', '2024-03-01', '0001')"),
            QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Datum, Partner) VALUES (2, 'PO-0002', '2024-03-05', '0001')"),
            QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Datum, Partner) VALUES (3, 'NA-0003', '2024-03-02', '0001')"),
            QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Datum, Partner) VALUES (4, 'PO-0004', '2024-03-01', '0002')"),
            // Item 12 has no stock at 01 and item 99 no article.
            QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) VALUES (1, 1, 10, 2, 5, 0)"),
            QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) VALUES (1, 2, 12, 3, 4, 1)"),
            QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) VALUES (1, 3, 99, 1, 1, 0)"),
            QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) VALUES (2, 1, 11, 4, 3, 0)"),
            QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) VALUES (3, 1, 11, 6, 3, 0)"),
        }));
    }
    void cleanup()
    {
        // The picker goes first because it was given a reference to rs, and the fixture with its
        // connection goes last. rs is one member shared by all tests, so it is closed here to keep
        // rows of one test out of the next one's isOpen checks.
        w.reset();
        rs.close();
        f.reset();
    }

    // A customer without offers: nothing listed, nothing handed back.
    void partnerWithoutDocuments()
    {
        QVERIFY(otvori(frmPonude::Vrsta::Ponude, QStringLiteral("0003")));
        QCOMPARE(w->grid->rowCount(), 0);
        // Resized, the list takes the panel's width and the room above the tabs.
        w->resize(1000, 640);
        QCOMPARE(w->grid->width(), w->Picture1->width());
        QVERIFY(w->grid->geometry().bottom() < w->TabStrip1->geometry().top());
        // The list must fill what the 640 pixels leave after the panel and the tabs, with 60
        // pixels allowed for margins and the like.
        QVERIFY(w->grid->height() > 640 - w->Picture1->height() - w->TabStrip1->height() - 60);
        jezicak(1);
        QCOMPARE(w->gridst->rowCount(), 0);
        QVERIFY(!esc());
        QVERIFY(!rs.isOpen());
    }

    // The offers by date; a blank location reads as 01 with its stock;
    // "Sa zalihama" drops what has no stock row there and reloads the items
    // (edits gone); Esc hands over the items as edited, never written.
    void offersAndTheirItems()
    {
        QVERIFY(otvori(frmPonude::Vrsta::Ponude, QStringLiteral("0001"), QStringLiteral("  ")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Ponude"));
        QCOMPARE(w->labTitl->text(), QStringLiteral("Partner: 0001, Objekat: 01"));
        QVERIFY(w->labTitl->font().bold());
        // Ordered by date this is 1, 2 and 5 March, so number 3 stands between 1 and 2. PO-0004
        // belongs to 0002 and stays out.
        QCOMPARE(kolona(w->grid, 0), (QStringList{"PO-0001", "NA-0003", "PO-0002"}));
        QCOMPARE(kolona(w->grid, 4).value(0), QStringLiteral("abc prodaja"));
        // The stock check box belongs to the items tab and is hidden while the documents are
        // shown.
        QVERIFY(!w->chkZalihe->isVisible());
        jezicak(1);
        QVERIFY(w->gridst->isVisible() && !w->grid->isVisible() && w->chkZalihe->isVisible());
        // Offer 1 has three lines, but 99 has no article and is not listed.
        QCOMPARE(kolona(w->gridst, 0), (QStringList{"10", "12"}));
        QCOMPARE(kolona(w->gridst, 1), (QStringList{"860A10", "860A12"}));
        // The stock column stays empty until the box is ticked, even for item 10, which has 7 at
        // location 01.
        QCOMPARE(kolona(w->gridst, 3), (QStringList{QString(), QString()}));

        upisiKolicinu(QStringLiteral("9"));
        QCOMPARE(kolona(w->gridst, 5).value(0), QStringLiteral("9.00"));
        QCOMPARE(w->gridst->column(5)->numberFormat(), QStringLiteral("#0.00"));
        // Ticking keeps item 10 with its stock of 7 and drops 12, whose 99 pieces are at location
        // 02. The quantity returns from the typed 9.00 to the stored 2.00, which shows the reload.
        QTest::mouseClick(w->chkZalihe, Qt::LeftButton);
        QCOMPARE(kolona(w->gridst, 0), QStringList{"10"});
        QCOMPARE(kolona(w->gridst, 3), QStringList{"7"});
        QCOMPARE(kolona(w->gridst, 5), QStringList{"2.00"});
        QTest::mouseClick(w->chkZalihe, Qt::LeftButton);
        QCOMPARE(kolona(w->gridst, 0), (QStringList{"10", "12"}));

        // Typed after the last reload, so this edit survives until the way out: item 10 leaves
        // with 6, and 12 with its stored 3.
        upisiKolicinu(QStringLiteral("6"));
        QVERIFY(esc());
        QCOMPARE(stavke(rs), (QStringList{"10:6", "12:3"}));
        QVERIFY(rs.fields().contains(QStringLiteral("NazivArtikla")) && rs.fields().contains(QStringLiteral("RedBroj")));
        // The table still holds 2, so the 6 exists only in the recordset handed back.
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Kolicina FROM Ponuda WHERE Broj = 1 AND RedBroj = 1"))),
                 Money::fromDouble(2));
    }

    // The filter bar: texts begin a document, two texts both apply, a text
    // that does not fit its column clears the bar, no rows return nothing.
    void filterBar()
    {
        QVERIFY(otvori(frmPonude::Vrsta::Ponude, QStringLiteral("0001")));
        // The cases run in order on one open picker and build on each other. "PO-" stays in force
        // when the date is typed, "peti" is no date and clears both, so all three offers return.
        // "NA-" then starts from an empty bar, and "sto" clears it again.
        const struct
        {
            int kolona;
            const char* tekst;
            QStringList dokumenti;
        } slucajevi[] = {
            {0, "PO-", {"PO-0001", "PO-0002"}},
            {1, "05.03.2024", {"PO-0002"}},
            {1, "peti", {"PO-0001", "NA-0003", "PO-0002"}},
            {0, "NA-", {"NA-0003"}},
            {5, "sto", {"PO-0001", "NA-0003", "PO-0002"}},
            {0, "o'", {}},
        };
        for (const auto& s : slucajevi) {
            filtriraj(s.kolona, QString::fromUtf8(s.tekst));
            QCOMPARE(kolona(w->grid, 0), s.dokumenti);
        }
        // The quote is taken as ordinary text: it matches no document but stays in the bar, unlike
        // a text that does not fit its column. The date box is empty because the clearing reached
        // all boxes.
        QCOMPARE(w->grid->column(0)->filterText(), QStringLiteral("o'"));
        QVERIFY(w->grid->column(1)->filterText().isEmpty());
        // With the list filtered to nothing there is no current document, so the items are empty
        // too and Esc hands over nothing.
        jezicak(1);
        QCOMPARE(w->gridst->rowCount(), 0);
        QVERIFY(!esc());
        QVERIFY(!rs.isOpen());
    }

    // Moving in the list loads that document's items; the close box hands
    // over nothing.
    void currentRowAndCloseBox()
    {
        QVERIFY(otvori(frmPonude::Vrsta::Ponude, QStringLiteral("0001")));
        // Row 1 by date is NA-0003 with 6 of item 11; one step down is PO-0002 with 4. rs follows
        // the current row while the picker is still open.
        klikniCeliju(w->grid, 1, 0);
        QCOMPARE(stavke(rs), QStringList{"11:6"});
        QTest::keyClick(w->grid->view(), Qt::Key_Down);
        QCOMPARE(stavke(rs), QStringList{"11:4"});
        // rs was open with rows a moment ago, so this shows that closing the window also closes
        // the caller's recordset.
        w->close();
        QVERIFY(!w->zavrsi());
        QVERIFY(!rs.isOpen());
    }

    // The approved orders only, through the registered name: the caller's
    // recordset gets the order's lines; an older order's table too.
    void ordersThroughTheRegistry()
    {
        // One order for each of the statuses 1, 3 and 9; only P-3 with status 3 may be listed.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES ('P-1', '0001', '2024-03-01', 1)"),
            QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES ('P-3', '0001', '2024-03-02', 3)"),
            QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES ('P-9', '0001', '2024-03-03', 9)"),
        }));
        // The database assigns the Id, so it is read back before the lines can refer to it.
        const QString odobrena = f->jedan(QStringLiteral("SELECT Id FROM PorudzbeKupca WHERE Status = 3"));
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Cena) "
                           "VALUES (%1, 11, 5, 5, 3)").arg(odobrena),
            QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Cena) "
                           "SELECT Id, 10, 1, 1, 3 FROM PorudzbeKupca WHERE Status = 1"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner, Datum) VALUES (5, 'S-5', '0001', '2023-12-01')"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena) VALUES (5, 50, 2.5, 1)"),
        }));
        QStringList vidjeno;
        // otvoriFormu opens the picker modally and returns only after it closes. The click is
        // therefore queued beforehand and runs inside the dialog's own event loop, where the
        // listed documents are also noted.
        auto izlaz = [&] {
            QTimer::singleShot(0, [&] {
                auto* p = qobject_cast<frmPonude*>(QApplication::activeModalWidget());
                if (!p)
                    return;
                vidjeno = kolona(p->grid, 0);
                QTest::mouseClick(p->comIzlaz, Qt::LeftButton);
            });
        };
        const struct
        {
            const char* ime;
            QStringList dokumenti;
            QStringList stavke;
        } slucajevi[] = {
            {"frmPonude.PrikazPorudzbe", {"P-3"}, {"11:5"}},
            {"frmPonude.PrikazPorudzbaKupca0", {"S-5"}, {"50:2.5"}},
        };
        for (const auto& s : slucajevi) {
            izlaz();
            ado::Recordset izabrano;
            // The arguments are positional: customer, location and the recordset to fill. The
            // recordset travels as a plain QObject pointer without ownership, so izabrano has to
            // outlive the call.
            const app::Ishod i = app::otvoriFormu(QLatin1String(s.ime),
                                                  {QStringLiteral("0001"), QStringLiteral("01"),
                                                   QVariant::fromValue(static_cast<QObject*>(&izabrano))},
                                                  true);
            QVERIFY(i.uspeh);
            QCOMPARE(vidjeno, s.dokumenti);
            QCOMPARE(stavke(izabrano), s.stavke);
        }
        // A missing table reaches the caller and is reported.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE PorudzbaKupca")}));
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE PorudzbaKupca0")}));
        ado::Recordset izabrano;
        // No click is queued this time, because the call is expected to fail before a window
        // appears. The failure comes back as uspeh false with a closed recordset, and exactly one
        // error report is counted.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPonude.PrikazPorudzbaKupca0"),
                                              {QStringLiteral("0001"), QString(),
                                               QVariant::fromValue(static_cast<QObject*>(&izabrano))},
                                              true);
        QVERIFY(!i.uspeh);
        QVERIFY(!izabrano.isOpen());
        QCOMPARE(f->izvestajaOGresci(), 1);
    }
};

// The test class is declared in this source file, so its moc output has to be included here after
// the class.
VRK_TEST_MAIN(TstFrmPonude)
#include "tst_frmponude.moc"
