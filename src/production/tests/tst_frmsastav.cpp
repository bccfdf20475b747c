// The norm editor driven as a user drives it, headless, on both databases:
// the materials warehouse setting, the products list, the price without
// VAT, the materials' total, the checks of a material line and the search;
// and the price columns an older book's norms get.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/SchemaUpgrade.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/forms/frmSastav.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::production;


namespace {

// A cell as the grid shows it.
QString celijaSastava(DataGrid* g, int red, int kolona)
{
    return g->view()->model()->index(red, kolona).data(Qt::DisplayRole).toString();
}

} // namespace

class TstFrmSastav : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<frmSastav> w;

    QString kolona(const QString& sql) { return MojModul::NzTekst(f->con().scalar(sql)); }
    Money iznos(const QString& sql) { return MojModul::ZaokruziIznos(f->con().scalar(sql), 4); }
    frmSastav* otvori()
    {
        w = qobject_cast<frmSastav*>(app::otvoriFormu(QStringLiteral("frmSastav")).forma);
        if (w) {
            w->show();
            w->activateWindow();
            // the offscreen platform may not report the window active; the test drives it either way
            (void)QTest::qWaitForWindowActive(w);
        }
        return w;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Tarife WHERE Tarifa IN ('P1', 'P0')"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P0', 0)"),
                           test::ProizvodnjaFixture::artikal(21, "P0", "Bez poreza"),
                           test::ProizvodnjaFixture::artikal(22, "PX", "Bez tarife"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'P0' WHERE Sifra = 21"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'XX' WHERE Sifra = 22")}));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}, {11, 1, QStringLiteral("03")}}, {{1, 2, 3}}));
        QVERIFY(f->normativ(21, {}));
        QVERIFY(f->normativ(22, {}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE NormativMatSpec SET Cena = 0.125 WHERE SifraMaterijala = 10"),
                           QStringLiteral("UPDATE NormativMatSpec SET Cena = 0.135 WHERE SifraMaterijala = 11")}));
        production::registrujForme();
    }
    void cleanup()
    {
        delete w.data();
        f.reset();
    }

    // The warehouse setting written when empty; the norm whose product has
    // no known tariff is not listed; the first product's lines and their
    // total, each line rounded to the cent.
    void opensWithTheFirstProduct()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"),
                              QStringLiteral("MagacinMaterijala"), QString());
        QVERIFY(otvori());
        QCOMPARE(w->Text1->text(), QStringLiteral("20"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"),
                                       QStringLiteral("MagacinMaterijala")),
                 QStringLiteral("20"));
        QCOMPARE(w->rs0()->recordCount(), 2);
        QVERIFY(w->grid->isEnabled());
        QCOMPARE(w->grid->model()->rowCount(), 2);
        QCOMPARE(w->grdRad->model()->rowCount(), 1);
        QCOMPARE(w->lblCena->text(), QStringLiteral("0,26"));
        QCOMPARE(w->grid->caption(), QStringLiteral("Normativ materijala za proizvod: 20 Hleb"));
    }

    // The price with VAT typed gives the price without it; a rate of 0
    // leaves it as it was.
    void priceWithoutVat_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<QString>("saPdv");
        QTest::addColumn<qint64>("bezPdv");
        QTest::newRow("121.00 at 21") << 0 << QStringLiteral("121") << qint64(1000000);
        QTest::newRow("10.00 at 21") << 0 << QStringLiteral("10") << qint64(82645);
        QTest::newRow("rate 0") << 1 << QStringLiteral("50") << qint64(70000);
    }
    void priceWithoutVat()
    {
        QFETCH(int, red);
        QFETCH(QString, saPdv);
        QFETCH(qint64, bezPdv);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Normativ SET Cena = 7")}));
        QVERIFY(otvori());
        QVERIFY(test::kucajUCeliju(w->grdPro, red, 5, saPdv));
        const QString sifra = red == 0 ? QStringLiteral("20") : QStringLiteral("21");
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM Normativ WHERE SifraProizvoda = ") + sifra),
                 Money::fromUnits(bezPdv));
    }

    // The price with VAT typed on a new product's row, which the list has
    // not re-read with its rate yet: the rate of the product's tariff gives
    // the price without VAT, written with the row.
    void newProductRowTakesItsPriceWithoutVat()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(23, "N", "Nova kifla")}));
        QVERIFY(otvori());
        DataGrid* g = w->grdPro;
        const int novi = g->model()->rowCount();
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(novi, 1)).center());
        QCoreApplication::processEvents();
        const auto kucaj = [](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QCoreApplication::processEvents();
            }
        };
        kucaj(QStringLiteral("23"));
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        QCOMPARE(g->currentColumn(), 5);
        kucaj(QStringLiteral("121"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(iznos(QStringLiteral("SELECT CenaSaPdv FROM Normativ WHERE SifraProizvoda = 23")), Money::fromInt(121));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM Normativ WHERE SifraProizvoda = 23")), Money::fromInt(100));
    }

    // "Štampa": the norm's lines in a preview, and the window's grids keep
    // their columns as they stood.
    void printKeepsTheWindowsColumns()
    {
        QVERIFY(otvori());
        w->resize(1200, 700);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const auto sirine = [this] {
            QList<int> l;
            for (DataGrid* g : {w->grid, w->grdRad})
                for (int c = 0; c < g->columnCount(); ++c)
                    l << g->view()->columnWidth(c);
            return l;
        };
        const QList<int> pre = sirine();
        QTest::mouseClick(w->cmdOk[1], Qt::LeftButton);
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                izv = r;
        QVERIFY(izv);
        QStringList t;
        for (const reports::Page& p : izv->document()->pages)
            for (const reports::PageItem& i : p.items)
                t << i.text;
        QVERIFY2(t.contains(QStringLiteral("Brasno")) && t.contains(QStringLiteral("Kutija")), qPrintable(t.join(u'|')));
        delete izv;
        QCOMPARE(sirine(), pre);
    }

    // A material code that no item has, or that is not a number, and an
    // emptied quantity are refused: the cell keeps its value, nothing is
    // written.
    void materialLineChecks_data()
    {
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("empty quantity") << 4 << QStringLiteral("1\b") << QStringLiteral("Količina se mora uneti");
        QTest::newRow("code not a number") << 0 << QStringLiteral("1\b") << QStringLiteral("Neispravna šifra materijala");
        QTest::newRow("unknown code") << 0 << QStringLiteral("999") << QStringLiteral("Neispravna šifra materijala");
    }
    void materialLineChecks()
    {
        QFETCH(int, kolona);
        QFETCH(QString, tekst);
        QFETCH(QString, poruka);
        QVERIFY(otvori());
        const QString pre = f->redovi(QStringLiteral("NormativMatSpec"), QStringLiteral("*"),
                                      QStringLiteral("NormativID, SifraMaterijala"));
        QVERIFY(test::kucajUCeliju(w->grid, 0, kolona, tekst));
        QCOMPARE(f->status.tekst, poruka);
        QCOMPARE(f->redovi(QStringLiteral("NormativMatSpec"), QStringLiteral("*"),
                           QStringLiteral("NormativID, SifraMaterijala")),
                 pre);
    }

    // A material line typed into the norm shows its item's name and unit as
    // soon as it is written, as does a line whose material is changed.
    void writtenLineShowsItsItem()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(12, "C", "So"),
                           test::ProizvodnjaFixture::artikal(13, "D", "Kvasac"),
                           QStringLiteral("UPDATE Artikli SET Jm = 'gr' WHERE Sifra = 13")}));
        QVERIFY(otvori());
        DataGrid* g = w->grid;
        const int novi = g->model()->rowCount();
        QVERIFY(test::kucajUCeliju(g, novi, 0, QStringLiteral("12")));
        QVERIFY(test::kucajUCeliju(g, novi, 4, QStringLiteral("3")));
        // Up to the line above: the new line is written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(kolona(QStringLiteral("SELECT Kolicina FROM NormativMatSpec WHERE SifraMaterijala = 12")).toDouble(), 3.0);
        int red = -1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (celijaSastava(g, r, 0) == QLatin1String("12"))
                red = r;
        QVERIFY(red >= 0);
        QCOMPARE(celijaSastava(g, red, 1), QStringLiteral("So"));
        QCOMPARE(celijaSastava(g, red, 2), QStringLiteral("kg"));
        // Another material on the same line: its item shows at once.
        QVERIFY(test::kucajUCeliju(g, red, 0, QStringLiteral("13")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        red = -1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (celijaSastava(g, r, 0) == QLatin1String("13"))
                red = r;
        QVERIFY(red >= 0);
        QCOMPARE(celijaSastava(g, red, 1), QStringLiteral("Kvasac"));
        QCOMPARE(celijaSastava(g, red, 2), QStringLiteral("gr"));
    }

    // One Enter per cell in the material lines, from the code being typed
    // too: the code, on over the item's name and unit to the quantity, and
    // the line written with what was typed in each cell.
    void enterMovesOnCellByCell()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(12, "C", "So")}));
        QVERIFY(otvori());
        DataGrid* g = w->grid;
        const int novi = g->model()->rowCount();
        auto taster = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
        };
        auto kucaj = [](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QCoreApplication::processEvents();
            }
        };
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v->visualRect(v->model()->index(novi, 0)).center());
        QCoreApplication::processEvents();
        kucaj(QStringLiteral("12"));
        QVERIFY(g->isEditing());
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), novi);
        for (int k : {2, 3, 4}) {
            taster(Qt::Key_Return);
            QCOMPARE(g->currentColumn(), k);
        }
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 5);
        taster(Qt::Key_Up);
        QCOMPARE(kolona(QStringLiteral("SELECT Kolicina FROM NormativMatSpec WHERE SifraMaterijala = 12")).toDouble(), 3.0);
    }

    // The search of a product without a norm leaves no current product and
    // the line grids disabled.
    void searchWithoutNorm()
    {
        QVERIFY(otvori());
        w->txtSifra->setFocus();
        QTest::keyClicks(w->txtSifra, QStringLiteral("11"));
        QTest::keyClick(w->txtSifra, Qt::Key_Tab);
        QCOMPARE(w->tekuciNormativ(), 0);
        QVERIFY(!w->grid->isEnabled());
        QVERIFY(!w->grdRad->isEnabled());
        w->txtSifra->setFocus();
        w->txtSifra->selectAll();
        QTest::keyClicks(w->txtSifra, QStringLiteral("20"));
        QTest::keyClick(w->txtSifra, Qt::Key_Tab);
        QVERIFY(w->tekuciNormativ() != 0);
        QVERIFY(w->grid->isEnabled());
    }

    // An older book's norms get their price columns, filled from the items.
    void olderNormsGetTheirPrices()
    {
        for (const char* k : {"PlCena", "CenaSaPdv", "Cena"})
            QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Normativ DROP COLUMN %1").arg(QLatin1String(k))));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET NabCena = 4.5, Cena = 12.1 WHERE Sifra = 20")}));
        db::SchemaUpgrade up(f->con());
        for (const db::UpgradeStep& s : proizvodnjaUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        QCOMPARE(f->redovi(QStringLiteral("Normativ"), QStringLiteral("SifraProizvoda, PlCena, CenaSaPdv, Cena"),
                           QStringLiteral("SifraProizvoda")).section(u'|', 0, 0),
                 QStringLiteral("20 4.50 12.10 10.00"));
        QVERIFY(up.run());
    }
};

VRK_TEST_MAIN(TstFrmSastav)
#include "tst_frmsastav.moc"
