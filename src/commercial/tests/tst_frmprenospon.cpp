// The transfer of an older customer order into an invoice, headless on
// both databases and driven by keys and clicks: the items with stock,
// reservation less what was invoiced and roundings, the search and the
// category boxes, the chosen items' tab, sorting, Esc and the close box.
#include "testsupport/TestMain.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "commercial/pickers/frmPrenosPon.h"
#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using commercial::frmPrenosPon;

namespace tst_frmprenospon_detail {

// A null becomes "-", so an expected row can tell a missing value from a zero: article 11 gives
// "-" for its NULL reservation but "0" for its packages. Only Money gets two decimals here, which
// is why a price reads "3.00" while a plain number such as a discount reads "0".
QString tekst(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("-");
    return v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString();
}

} // namespace tst_frmprenospon_detail

using tst_frmprenospon_detail::tekst;

// Drives the real form with key and mouse events against a working database that is built anew for
// each case. init fills the tables, otvori builds and shows the form over the shared recordset rs,
// and the cases then compare what the grids show with what rs holds. The form works on rs and on
// the fixture's connection, so both must outlive it. throughTheRegistry does not use otvori: it
// opens the form by its registered name and passes recordsets of its own.
class TstFrmPrenosPon : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // The form works on a connection owned by f and on rs, so it has to go before either of them;
    // cleanup enforces that order instead of leaving it to member destruction, which would take rs
    // first.
    std::unique_ptr<frmPrenosPon> w;
    ado::Recordset rs;

    // Prepares the form as a caller would, but with an empty location code; itemsOfTheOrder checks
    // that it then works for '01'. Returns false if the preparation fails, in which case the form
    // exists but was not shown.
    bool otvori(const QString& partner = QStringLiteral("0001"), const QString& porudzba = QStringLiteral("PK-7"))
    {
        w = std::make_unique<frmPrenosPon>();
        if (!w->pripremi(QString(), partner, porudzba, f->con(), rs))
            return false;
        w->show();
        // Keyboard focus belongs to the active window, and esc and the cell editing ask
        // QApplication for the focused widget, so the form is made active explicitly after it is
        // shown.
        QApplication::setActiveWindow(w.get());
        w->activateWindow();
        return true;
    }
    // The ids of the rows a grid shows, in its order.
    static QStringList sifre(DataGrid* g)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->view()->model()->index(r, 0).data(Qt::EditRole).toString();
        return out;
    }
    // Replaces the whole content of an input: the click gives it focus, Ctrl+A and Backspace empty
    // it, and then the text is typed. An empty t therefore just clears the field. The parameter w
    // hides the form member of the same name.
    void kucaj(QWidget* w, const QString& t)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, t);
    }
    // Moves a box's selection by keys, as a user does.
    static void izaberi(QComboBox* box, int index)
    {
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    // Sends Escape where a user's key press would land, on the focused widget, so the form has to
    // catch it even while a child has the focus. With nothing focused the form itself receives it.
    void esc() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Once for the class is enough; throughTheRegistry relies on it when it opens the form as
    // "frmPrenosPon.Prikaz".
    void initTestCase() { frmPrenosPon::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The numbers are chosen so that each rule shows. Category 7001 begins with 7 like the
        // group but must not be listed under it. Barcode '12' of article 10 equals the id of
        // article 12. Prices 4.125 and 2.675 lie exactly between two cents. The name with a quote
        // and a per cent sign tests that the search takes both literally.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 7, 'Pica')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 701, 'Sokovi')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 702, 'Vode')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 7001, 'Duga')"),
            QStringLiteral("UPDATE Artikli SET Grupa = 7, Kategorija = 701, Barkod = '12', Pakovanje = 6, JM = 'kom' "
                           "WHERE Sifra = 10"),
            QStringLiteral("UPDATE Artikli SET Grupa = 7, Kategorija = 702, Barkod = 'ab', NazivArtikla = 'O''Brien 100%' "
                           "WHERE Sifra = 11"),
            QStringLiteral("UPDATE Artikli SET Grupa = 8, Kategorija = 5, Barkod = '5555' WHERE Sifra = 12"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 10, 5, 10)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 11, 2, NULL)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 12, 9, 3)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('02', 50, 9, 1)"),
            // Two heads carry PK-7, of different customers.
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (1, 'PK-7', '0001')"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (2, 'PK-7', '0002')"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (3, 'PK-8', '0001')"),
            // 50 has no stock row at 01, 99 no article.
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Paketa, Kolicina, Cena, Rabat, Tarifa) "
                           "VALUES (1, 10, 1.335, 8, 4.125, 2.5, 'P1')"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena, Tarifa) VALUES (1, 11, 2, 3, 'P2x')"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena) VALUES (1, 50, 1, 1)"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena) VALUES (1, 99, 1, 1)"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena) VALUES (2, 12, 3, 2.675)"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena) VALUES (3, 10, 1, 1)"),
            // Invoiced before: 4 of article 10 on two invoices of PK-7, one
            // of them the invoice being edited; another order's does not count.
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Porudzba) VALUES (100, 'F-100', 'PK-7')"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Porudzba) VALUES (101, 'F-101', 'PK-7')"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Porudzba) VALUES (102, 'F-102', 'PK-8')"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (100, 1, 10, 3, 4)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (101, 1, 10, 1, 4)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (102, 1, 10, 5, 4)"),
        }));
    }
    // Order matters: the form goes first because it still refers to the recordset, then the
    // recordset is closed while its connection exists, and the fixture with the connection goes
    // last. After a skipped init all three are empty and the calls do nothing.
    void cleanup()
    {
        w.reset();
        rs.close();
        f.reset();
    }

    // The items of every head with the number, with the stock at 01; the
    // reservation less what this order's invoices took; the roundings; a
    // tariff longer than the column's two characters arrives whole.
    void itemsOfTheOrder()
    {
        QVERIFY(otvori());
        QCOMPARE(w->windowTitle(), QStringLiteral("Prenos sa ponude - br. PK-7 ,  abc prodaja"));
        QCOMPARE(w->SifraObjekta, QStringLiteral("01"));
        QCOMPARE(rs.fieldCount(), 16);
        // Invoices 100 and 101 belong to PK-7 and took 3 + 1 = 4 of article 10; the 5 on invoice
        // 102 belong to PK-8 and are left out. The same 4 turns the stored reservation of 10 into
        // the 6 expected below.
        QCOMPARE(w->daj_stanje(QStringLiteral("10")), 4.0);
        QCOMPARE(w->daj_stanje(QStringLiteral("11")), 0.0);
        QStringList redovi;
        for (bool ok = rs.moveFirst(); ok && !rs.eof(); ok = rs.moveNext()) {
            QStringList r;
            for (const char* k : {"Sifra", "Naziv", "JM", "Stanje", "Rezervisano", "Cena", "Rabat", "Stopa", "Tarifa",
                                  "Pakovanje", "Paketa", "Kolicina", "Kategorija", "Grupa"})
                r << tekst(rs.value(QLatin1String(k)));
            redovi << r.join(u'|');
        }
        // The order in which the rows were loaded is not part of the expectation, so they are
        // sorted as text before comparing.
        redovi.sort();
        // Article 12 stands only under the second customer's PK-7 and is still expected, while 50
        // and 99 are not. Ties go to the even digit: 4.125 gives 4.12, 2.675 gives 2.68 and 1.335
        // packages give 1.34. A missing reservation stays null instead of becoming 0.
        QCOMPARE(redovi, (QStringList{"10|Sok|kom|5|6|4.12|2.5|-|P1|6|1.34|8|701|7",
                                      "11|O'Brien 100%|-|2|-|3.00|0|-|P2x|-|0|2|702|7",
                                      "12|Cokolada|-|9|3|2.68|0|-|-|-|0|3|5|8"}));
        QCOMPARE(w->grid->column(5)->caption(), QStringLiteral("Rezervacija"));
        QCOMPARE(w->grid->column(5)->numberFormat(), QStringLiteral("Fixed"));
        QCOMPARE(w->grid2->columnCount(), 8);
        // A click on a header sorts both grids.
        QHeaderView* h = w->grid->view()->horizontalHeader();
        // The click lands five pixels inside the header section at index 2, whatever the widths of
        // the columns before it. The resulting order 12, 11, 10 is that of the names ascending:
        // Cokolada, O'Brien 100%, Sok.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(sifre(w->grid), (QStringList{"12", "11", "10"}));
        QCOMPARE(sifre(w->grid2), (QStringList{"12", "11", "10"}));
    }

    // The search text and the boxes, left to right without grouping.
    void searchAndBoxes()
    {
        QVERIFY(otvori());
        QCOMPARE(w->cboGrupa->itemText(0), QStringLiteral("Sve grupe"));
        QCOMPARE(w->cboGrupa->itemText(1), QStringLiteral("7 Pica"));
        // At opening the top group has refilled the categories for key 0.
        QCOMPARE(w->cboKat->count(), 1);
        QCOMPARE(w->cboKat->itemText(0), QStringLiteral("Sve kategorije"));
        // Each entry pairs a typed text with the ids expected in the first grid. "%" finds only
        // the name that contains the sign and "*" finds nothing, so neither acts as a wildcard;
        // blanks alone filter nothing.
        const struct
        {
            const char* tekst;
            QStringList sifre;
        } trazi[] = {
            {"12", {"10", "12"}},     // barcode of 10, id 12
            {"ab", {"11"}},           // barcode only, no id term
            {"O'Brien", {"11"}},      // a quote is part of the text
            {"100%", {"11"}},         // so is a per cent sign
            {"%", {"11"}},
            {"*", {}},
            {"  ", {"10", "11", "12"}},
        };
        for (const auto& t : trazi) {
            kucaj(w->txtFilter, QString::fromUtf8(t.tekst));
            auto s = sifre(w->grid);
            s.sort();
            QCOMPARE(s, t.sifre);
        }
        kucaj(w->txtFilter, QString());
        izaberi(w->cboGrupa, 1);
        // The three entries are "Sve kategorije", 701 and 702; 7001 stays out although its number
        // begins with 7.
        QCOMPARE(w->cboKat->count(), 3);
        QCOMPARE(w->cboKat->itemText(2), QStringLiteral("702 Vode"));
        QCOMPARE(sifre(w->grid), (QStringList{"10", "11"}));
        izaberi(w->cboKat, 2);
        QCOMPARE(sifre(w->grid), QStringList{"11"});
        // The group and a name, or a barcode anywhere.
        kucaj(w->txtFilter, QStringLiteral("5555"));
        // Group 7 and category 702 are still selected here, yet article 12 of group 8 is found,
        // because a barcode match does not depend on the boxes.
        QCOMPARE(sifre(w->grid), QStringList{"12"});
        kucaj(w->txtFilter, QString());
        izaberi(w->cboKat, 0);
        QCOMPARE(sifre(w->grid), (QStringList{"10", "11"}));
        izaberi(w->cboGrupa, 0);
        // Going back to all groups empties the category box down to its first entry, so no
        // category of the former group can go on filtering.
        QCOMPARE(w->cboKat->count(), 1);
        QCOMPARE(sifre(w->grid).size(), 3);
    }

    // Quantities typed in the first tab; the second lists what goes over
    // and shuts the panel; Esc clears a filter first and then confirms.
    void chosenItemsAndEsc()
    {
        QVERIFY(otvori());
        QTableView* v = w->grid->view();
        // The row is looked up by article because the grid's order is not assumed; the index has
        // to be taken before any edit or filter moves rows.
        const int red = sifre(w->grid).indexOf(QStringLiteral("11"));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, 7)).center());
        // The focused widget is asked for anew before each key, since the first digit can open a
        // cell editor that takes the focus. Return then commits the 0, which replaces the ordered
        // quantity 2.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(1).center());
        QVERIFY(w->grid2->isVisible() && !w->grid->isVisible() && !w->Picture1->isEnabled());
        // A resize while the second tab is showing checks that the second grid follows the panel's
        // width and still ends above the tab strip.
        w->resize(1000, 640);
        QCOMPARE(w->grid2->width(), w->Picture1->width());
        QVERIFY(w->grid2->geometry().bottom() < w->TabStrip1->geometry().top());
        auto s = sifre(w->grid2);
        s.sort();
        // Article 11 now has quantity 0 and is left out, while 10 and 12 keep their ordered 8 and
        // 3.
        QCOMPARE(s, (QStringList{"10", "12"}));
        QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(0).center());
        QVERIFY(w->Picture1->isEnabled());
        QCOMPARE(sifre(w->grid).size(), 3);

        kucaj(w->txtFilter, QStringLiteral("ab"));
        esc();
        QVERIFY(w->isVisible());
        QVERIFY(w->txtFilter->text().isEmpty());
        QCOMPARE(sifre(w->grid).size(), 3);
        // Each Esc undoes one thing: the first cleared the text, this one resets the group and
        // leaves the form open and unconfirmed, and only with no filter left does the next one
        // confirm and hide it.
        izaberi(w->cboGrupa, 1);
        esc();
        QCOMPARE(w->cboGrupa->currentIndex(), 0);
        QVERIFY(w->isVisible() && !w->bModalResult);
        esc();
        QVERIFY(!w->isVisible());
        QVERIFY(w->bModalResult);
        w->zavrsi();
        // Article 11 with its typed 0 is removed by this filter, leaving 10 and 12, so the edit
        // made in the grid did reach the caller's recordset.
        rs.setFilter(QStringLiteral("Kolicina <> 0"));
        QCOMPARE(rs.recordCount(), 2);
    }

    // Through the registered name: confirmed with "&Prenos", or closed with
    // the close box (the rows still come back, unconfirmed); an unknown
    // customer only changes the caption; a missing table is reported.
    void throughTheRegistry()
    {
        const struct
        {
            const char* partner;
            const char* porudzba;
            bool potvrdi;
            const char* naslov;
            int redova;
        } slucajevi[] = {
            {"0001", "PK-8", true, "Prenos sa ponude - br. PK-8 ,  abc prodaja", 1},
            {"0001", "PK-7", false, "Prenos sa ponude - br. PK-7 ,  abc prodaja", 3},
            {"9999", "7", true, "Prenos sa ponude - br. 7 ,  Partner nepoznat!", 0},
        };
        for (const auto& s : slucajevi) {
            QString naslov;
            const bool potvrdi = s.potvrdi;
            // Opening modally blocks until the form closes, so the steps are queued beforehand and
            // run inside the form's own event loop. If no such form is active, the lambda returns
            // and the empty title fails the comparison below.
            QTimer::singleShot(0, [&naslov, potvrdi] {
                auto* p = qobject_cast<frmPrenosPon*>(QApplication::activeModalWidget());
                if (!p)
                    return;
                naslov = p->windowTitle();
                if (potvrdi)
                    QTest::mouseClick(p->comIzlaz, Qt::LeftButton);
                else
                    p->close();
            });
            ado::Recordset prenos;
            const app::Ishod i = app::otvoriFormu(
                QStringLiteral("frmPrenosPon.Prikaz"),
                {QStringLiteral("01"), QLatin1String(s.partner), QLatin1String(s.porudzba),
                 QVariant::fromValue<void*>(&f->con()), QVariant::fromValue(static_cast<QObject*>(&prenos))},
                true);
            QVERIFY(i.uspeh);
            QCOMPARE(naslov, QLatin1String(s.naslov));
            QVERIFY(prenos.isOpen());
            QCOMPARE(prenos.recordCount(), s.redova);
            QCOMPARE(prenos.property("bModalResult").toBool(), s.potvrdi);
        }
        // Comes last in the case because it ruins the database for any further opening; the next
        // init builds a new one. No timer is queued this time, since the call must fail before a
        // form waits for the user.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE PorudzbaKupca")}));
        ado::Recordset prenos;
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPrenosPon.Prikaz"),
                                              {QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("PK-7"),
                                               QVariant::fromValue<void*>(&f->con()),
                                               QVariant::fromValue(static_cast<QObject*>(&prenos))},
                                              true);
        QVERIFY(!i.uspeh);
        QVERIFY(!prenos.property("bModalResult").toBool());
        QCOMPARE(f->izvestajaOGresci(), 1);
    }
};

VRK_TEST_MAIN(TstFrmPrenosPon)
#include "tst_frmprenospon.moc"
