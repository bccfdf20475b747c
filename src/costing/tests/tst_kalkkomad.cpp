// The pieces and packages dialogs of a costing line, headless: the
// conversion table and what the dialogs hand back.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "costing/dialogs/frmKalkKomad.h"
#include "costing/engine/PretvaranjeKomada.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using costing::frmKalkKomad;
using costing::frmKalkKomadPak;
using costing::PretvaranjeKomada;

namespace {

Money m(double v) { return Money::fromDouble(v); }

// An items grid standing on a line whose quantity and invoice price are
// being typed.
struct GridStavki
{
    // The model is declared before the grid because members are destroyed in reverse order, so the
    // grid goes before the model it shows.
    QStandardItemModel model{1, 2};
    DataGrid grid;
    explicit GridStavki(bool izmena = true)
    {
        model.setData(model.index(0, 0), QStringLiteral("3"));
        model.setData(model.index(0, 1), QStringLiteral("90"));
        grid.setModel(&model);
        grid.clearColumns();
        grid.addColumn(QStringLiteral("Kolicina"));
        grid.addColumn(QStringLiteral("Fakturna Cijena"));
        grid.setAllowUpdate(true);
        grid.setCurrentRow(0);
        // Writing the same 3 back through the grid's view model puts the line into editing without
        // changing its value. With izmena false the line stays at rest.
        if (izmena)
            grid.viewModel()->setData(grid.viewModel()->index(0, 0), QStringLiteral("3"), Qt::EditRole);
    }
};

} // namespace

class TstKalkKomad : public QObject
{
    Q_OBJECT

private slots:
    void conversionTable_data()
    {
        // q, v, g and p go in, n and c are expected, and polje is the field just left. In the
        // package rows v is the value of the whole line, 90 / (3 x 12) = 2.5. In the pieces rows
        // it is the price of one unit of q: 1.5 kg in 200 g pieces gives 1500 / 200 = 7.5 pieces
        // at 8 x 0.2 = 1.6.
        QTest::addColumn<bool>("paket");
        QTest::addColumn<int>("polje");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("c");
        QTest::newRow("packages 3 x 12, 90") << true << 0 << 3.0 << 90.0 << 0.0 << 12.0 << 36.0 << 2.5;
        // 0.5 x 13 = 6.5 is rounded to the even 6, and the price is taken from the rounded count:
        // 13 / 6 = 2.1667.
        QTest::newRow("packages 0.5 x 13 half to even") << true << 5 << 0.5 << 13.0 << 0.0 << 13.0 << 6.0 << 2.1667;
        QTest::newRow("packages without size") << true << 0 << 4.0 << 10.0 << 0.0 << 0.0 << 4.0 << 2.5;
        QTest::newRow("pieces 1.5 kg, 200 g") << false << 2 << 1.5 << 8.0 << 200.0 << 0.0 << 7.5 << 1.6;
        QTest::newRow("pieces 1 kg, 300 g") << false << 0 << 1.0 << 10.0 << 300.0 << 0.0 << 3.3333 << 3.0;
        QTest::newRow("pieces 4 bottles of 6") << false << 5 << 4.0 << 9.0 << 0.0 << 6.0 << 24.0 << 1.5;
        QTest::newRow("grams win over bottles") << false << 0 << 1.5 << 8.0 << 200.0 << 6.0 << 7.5 << 1.6;
        QTest::newRow("pieces without grams or size") << false << 0 << 2.0 << 7.0 << 0.0 << 0.0 << 2.0 << 7.0;
    }
    void conversionTable()
    {
        QFETCH(bool, paket);
        QFETCH(int, polje);
        QFETCH(double, q);
        QFETCH(double, v);
        QFETCH(double, g);
        QFETCH(double, p);
        QFETCH(double, n);
        QFETCH(double, c);
        PretvaranjeKomada k;
        k.paket = paket;
        k.q = m(q);
        k.v = m(v);
        k.g = m(g);
        k.p = m(p);
        k.posle(polje);
        QCOMPARE(k.n.toDouble(), n);
        QCOMPARE(k.c.toDouble(), c);
    }

    void typedPiecesGiveOnlyThePrice()
    {
        PretvaranjeKomada k;
        k.q = m(2);
        k.v = m(9);
        k.p = m(6);
        k.n = m(10);
        // The typed count of 10 is kept, not replaced by 2 x 6 = 12, and the value is spread over
        // it: 2 x 9 / 10 = 1.8. A price typed in field 4 is kept in the same way.
        k.posle(3);
        QCOMPARE(k.n.toDouble(), 10.0);
        QCOMPARE(k.c.toDouble(), 1.8);
        k.c = m(5);
        k.posle(4);
        QCOMPARE(k.c.toDouble(), 5.0);
    }

    void dialogFieldsAndZeroesThatHoldTheFocus()
    {
        frmKalkKomadPak d;
        // The package dialog has no grams field, so this pointer is null there and must be checked
        // before use. The pieces dialog has it.
        QVERIFY(!d.txtKom[2]);
        QCOMPARE(d.windowTitle(), QStringLiteral("Pretvaranje iz kilograma u komade"));
        d.txtKom[0]->setText(QStringLiteral("0"));
        QVERIFY(!d.napusti(0));
        d.txtKom[0]->setText(QStringLiteral("3"));
        d.txtKom[1]->setText(QStringLiteral("90"));
        d.txtKom[5]->setText(QStringLiteral("12"));
        QVERIFY(d.napusti(5));
        QCOMPARE(d.txtKom[3]->text(), QStringLiteral("36"));
        QCOMPARE(d.txtKom[4]->text(), QStringLiteral("2.5"));
        // Text that is no number counts as 0.
        d.txtKom[1]->setText(QStringLiteral("abc"));
        QVERIFY(!d.napusti(1));
        frmKalkKomad k;
        QVERIFY(k.txtKom[2]);
    }

    void confirmedOrCancelled()
    {
        frmKalkKomad::registruj();
        for (bool upis : {true, false}) {
            GridStavki s;
            // The timer is queued before the dialog opens, because otvoriFormu holds the test in
            // the modal dialog's event loop. The lambda runs inside that loop and its click ends
            // it.
            QTimer::singleShot(0, [upis] {
                auto* d = qobject_cast<frmKalkKomadPak*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->txtKom[0]->text(), QStringLiteral("3"));
                QCOMPARE(d->txtKom[1]->text(), QStringLiteral("90"));
                d->txtKom[5]->setText(QStringLiteral("12"));
                // Setting the text does not leave the field, so the conversion is asked for here.
                QVERIFY(d->napusti(5));
                (upis ? d->OKButton : d->CancelButton)->click();
            });
            const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkKomadPak"),
                                                  {QVariant::fromValue<QObject*>(&s.grid)}, true);
            QVERIFY(i.forma);
            // By the time of the cancel 36 was already worked out in the fields, yet the property
            // still reads 0: the result is handed over by the OK button.
            QCOMPARE(i.forma->property("Kolicina").value<Money>().toDouble(), upis ? 36.0 : 0.0);
            if (upis)
                QCOMPARE(i.forma->property("Cijena").value<Money>().toDouble(), 2.5);
        }
        // A line not being edited is not converted, and no dialog shows.
        GridStavki mirna(false);
        frmKalkKomad d;
        // No timer is waiting to close a dialog here, so Prikaz has to return by itself without
        // opening one.
        d.Prikaz(&mirna.grid);
        QVERIFY(d.Kolicina.isZero());
        QVERIFY(!d.isVisible());
        app::odjaviFormu(QStringLiteral("frmKalkKomad"));
        app::odjaviFormu(QStringLiteral("frmKalkKomadPak"));
    }
};

VRK_TEST_MAIN(TstKalkKomad)
#include "tst_kalkkomad.moc"
