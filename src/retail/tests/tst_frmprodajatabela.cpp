// The sales analysis grid's layout after a run, on both databases: a run
// without rows leaves the grid as bound, a column empty in the last and
// every fifth row is hidden, footers are totals without grouping (one and
// a half million as 1500000.50), a total over nulls only is 0.00, and a
// statement the database rejects is reported and leaves the grid unbound.
#include "testsupport/TestMain.h"
#include "ProdajaFixture.h"

#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/core/FormatMarks.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "retail/sales/frmProdaja.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using retail::frmProdaja;

class TstFrmProdajaTabela : public QObject
{
    Q_OBJECT
    test::ProdajaFixture::Baze m_baze;
    test::ProdajaFixture* f = nullptr;
    QPointer<frmProdaja> w;

    // Five more items sold from warehouse 01 on 8 March; the last two have
    // no barcode, one sells for 1,499,800.50, none has a purchase price.
    bool dopuni()
    {
        for (int s = 3; s <= 7; ++s)
            if (!f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Barkod, Grupa, "
                                                 "Kategorija, Tip, Tarifa, Cena, NabCena, FakCena) VALUES (?, ?, ?, 'kom', ?, "
                                                 "10, 101, 0, 'P1', 0, 0, 0)"),
                                  {s, QStringLiteral("A%1").arg(s), QStringLiteral("Artikal %1").arg(s),
                                   s >= 6 ? QVariant() : QVariant(QStringLiteral("BK%1").arg(s))}))
                return false;
        if (!f->robno(20, 221, QStringLiteral("01"), QDate(2025, 3, 8), QStringLiteral("K100"), 2))
            return false;
        for (int s = 3; s <= 7; ++s)
            if (!f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Izlaz, ProdCena, Cena, "
                                                 "Rabat, Stopa) VALUES (20, ?, ?, 1, ?, 0, 0, 21)"),
                                  {s, s, test::ProdajaFixture::m(s == 3 ? 1499800.50 : 0)}))
                return false;
        return f->con().execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = NULL"));
    }

    bool otvori()
    {
        w = new frmProdaja;
        if (!w->Form_Load())
            return false;
        w->show();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowExposed(w))
            return false;
        for (QDateEdit* d : {w->odDatum, w->doDatuma}) {
            d->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(d, (d == w->odDatum ? test::ProdajaFixture::od() : test::ProdajaFixture::doDana())
                                    .toString(QStringLiteral("ddMMyyyy")));
        }
        return true;
    }
    void prodavnica(const QString& t)
    {
        QTest::mouseClick(w->Text1, Qt::LeftButton);
        QTest::keyClick(w->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->Text1, Qt::Key_Delete);
        QTest::keyClicks(w->Text1, t);
        QTest::keyClick(w->Text1, Qt::Key_Return);
    }
    DataGridColumn* kolona(const char* polje)
    {
        for (int i = 0; i < w->grid->columnCount(); ++i)
            if (w->grid->column(i)->dataField().compare(QLatin1String(polje), Qt::CaseInsensitive) == 0)
                return w->grid->column(i);
        return nullptr;
    }
    static QString iznos(const char* s) { return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::ProdajaFixture::zaDijalekt(m_baze, dialect, [this](test::ProdajaFixture& nova) {
            f = &nova;
            return dopuni();
        });
        VRK_REQUIRE_DB(f);
        app::prava().PravoNabavneCene = true;
        QVERIFY(otvori());
    }
    void cleanup() { delete w.data(); }
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    void noRowsLeavesTheGridAsBound()
    {
        prodavnica(QStringLiteral("99"));
        QVERIFY(w->grid->isVisible());
        QCOMPARE(w->rs0()->recordCount(), 0);
        QCOMPARE(kolona("PrVrednost")->caption(), QStringLiteral("PrVrednost"));
        QCOMPARE(kolona("PrVrednost")->footerText(), QString());
        QVERIFY(kolona("NabavnaVr")->isVisible());
    }

    void widthsVisibilityAndTotals()
    {
        QTest::mouseClick(w->chkNabavne, Qt::LeftButton);
        prodavnica(QStringLiteral("01"));
        QCOMPARE(w->rs0()->recordCount(), 6);
        // Items 6 and 7, the fifth and the last row, have no barcode.
        QVERIFY(!kolona("Barkod")->isVisible());
        QVERIFY(kolona("NazivArtikla")->isVisible());
        QVERIFY(kolona("NazivArtikla")->width() > 500);
        QCOMPARE(kolona("PrVrednost")->footerText(), iznos("1500000.50"));
        QCOMPARE(kolona("PrVrednost")->numberFormat(), QStringLiteral("#,###,##0.00"));
        QCOMPARE(kolona("Prodato")->width(), 800);
        QCOMPARE(kolona("Iznos rabata")->width(), 1200);
        QCOMPARE(kolona("PDV")->width(), 1000);
        // Purchase prices are all missing: the column is empty, its total 0.00.
        QVERIFY(!kolona("NabavnaVr")->isVisible());
        QCOMPARE(kolona("NabavnaVr")->footerText(), iznos("0.00"));
        QCOMPARE(kolona("Kategorija"), nullptr);
    }

    // A rejected statement is reported; the grid keeps no data source.
    void rejectedStatementIsReported()
    {
        prodavnica(QStringLiteral("01"));
        QVERIFY(w->rs0());
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Putnici RENAME TO PutniciNema")));
        w->TabStrip1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(w->TabStrip1, Qt::Key_Right);
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE PutniciNema RENAME TO Putnici")));
        QCOMPARE(w->TabStrip1->currentIndex(), 5);
        // Tabs 5 and 6 both join the salesmen.
        QCOMPARE(f->izvestajaOGresci(), 2);
        QVERIFY(f->messages.last().text.contains(QLatin1String("frmProdaja.cmdOk_Click")));
        QVERIFY(!w->rs0());
        QCOMPARE(w->grid->columnCount(), 0);
    }
};

VRK_TEST_MAIN(TstFrmProdajaTabela)
#include "tst_frmprodajatabela.moc"
