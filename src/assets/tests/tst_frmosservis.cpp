// The service records of one asset, headless on both databases: an older
// book gets its table at the first opening, a record typed into the add
// row belongs to the asset, nothing is deleted here, the print's title,
// and an asset the book does not hold opens no window.
#include "testsupport/TestMain.h"
#include "AlatZaTest.h"
#include "AssetsFixture.h"
#include "assets/service/frmOSServis.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::assets;
using test::AlatZaTest;

namespace tst_frmosservis_detail {

// Types a text into one cell with mouse and key events. The first character goes to the view and
// the rest to the widget that then has the focus: for "15.03.2024" the view gets "1" and the
// editor "5.03.2024". The text must not be empty, since at(0) is read without a test.
void uCeliju(DataGrid* g, int red, int kolona, const QString& tekst)
{
    QTableView* v = g->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
    QTest::keyClick(v, tekst.at(0).toLatin1());
    // Looked up after the first key, because an editor opened by that key holds the focus from
    // then on.
    QWidget* editor = QApplication::focusWidget() ? QApplication::focusWidget() : v;
    QTest::keyClicks(editor, tekst.mid(1));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v, Qt::Key_Return);
    // The editor hands its value over once the key has been handled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace tst_frmosservis_detail

using namespace tst_frmosservis_detail;

// Every test function runs once for each dialect row; init() builds a new fixture each time and
// cleanup() drops it.
class TstFrmOSServis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        if (!f->open(dialect)) {
            // Dropped before the skip, because QSKIP leaves init() at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The log is static, so entries of an earlier run would otherwise spoil the comparison of
        // the whole list.
        AlatZaTest::zapis.clear();
        GridAlat::postaviProizvodjaca([] { return std::make_unique<AlatZaTest>(); });
    }
    void cleanup()
    {
        // The factory is set through a static call and does not end with the fixture, so it is
        // taken back here.
        GridAlat::postaviProizvodjaca(nullptr);
        f.reset();
    }

    void recordsOfOneAsset()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000012"), QStringLiteral("Laptop"), QStringLiteral("2024-02-10"), 1,
                            QStringLiteral("899.90")));
        // Without its table the book is in the state of an older one; the opening must make the
        // table again.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSServis")}));
        QStringList vidljivo;
        // Start values that the checks below refuse, so the test fails if the window never appears
        // or its handler leaves early.
        int redova = -1, redovaPosleBrisanja = -1;
        bool brisanje = true;
        // Set before Prikaz(), because the window is worked while that call runs; the results are
        // compared as soon as it returns.
        test::kadSePojavi<frmOSServis>([&](frmOSServis* d) {
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d)) {
                d->close();
                return;
            }
            // The names stand in the order of the expected texts: caption, number, name, value,
            // date.
            for (const char* l : {"lblProm_4", "lblProm_0", "lblProm_1", "lblProm_2", "lblProm_3"})
                vidljivo << d->findChild<QLabel*>(QLatin1String(l))->text();
            auto* g = d->findChild<DataGrid*>(QStringLiteral("grdPromet"));
            brisanje = g->allowDelete();
            const int datum = g->column(QStringLiteral("Datum"))->index();
            // The last row of the model is the add row. commitRow() then saves it, so the count
            // goes to 1.
            uCeliju(g, g->view()->model()->rowCount() - 1, datum, QStringLiteral("15.03.2024"));
            g->commitRow();
            redova = int(d->rsServis()->recordCount());
            QTest::keyClick(g->view(), Qt::Key_Delete);
            redovaPosleBrisanja = int(d->rsServis()->recordCount());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdPromet_1")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdPromet_0")), Qt::LeftButton);
        });
        frmOSServis::Prikaz(QStringLiteral("000012"));
        QCOMPARE(vidljivo, (QStringList{QStringLiteral("Inv.Broj:"), QStringLiteral("000012"), QStringLiteral("Laptop"),
                                        QStringLiteral("899.90"), QStringLiteral("10.02.2024")}));
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("OSServis"), db::RelationKind::Table));
        QVERIFY(!brisanje);
        QCOMPARE(redova, 1);
        QCOMPARE(redovaPosleBrisanja, 1);
        // The number was never typed; the window must have filled it in.
        QCOMPARE(f->jedan(QStringLiteral("SELECT InvBroj FROM OSServis")), QStringLiteral("000012"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSServis")), QStringLiteral("1"));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM OSServis"))), QDate(2024, 3, 15));
        // The whole list is compared, so a second print would fail too.
        QCOMPARE(AlatZaTest::zapis, QStringList{QStringLiteral("Stampa:Servisne informacije za 000012 Laptop:1")});
    }

    void assetNotInTheBook()
    {
        // No handler waits for a window here; the call has to return by itself.
        frmOSServis::Prikaz(QStringLiteral("000099"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Sredstvo prvo upišite u knjigu inventara")});
    }
};

VRK_TEST_MAIN(TstFrmOSServis)
#include "tst_frmosservis.moc"
