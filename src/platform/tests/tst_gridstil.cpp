// Row and cell styles a form gives a grid while it is drawn, and the cell
// tips: the form's own, else the whole text of a cell too narrow for it.
#include "testsupport/TestMain.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QTableView>

using namespace vrk;

class TstGridStil : public QObject
{
    Q_OBJECT

    static QVariant uloga(DataGrid& g, int red, int kolona, int role)
    {
        QAbstractItemModel* m = g.viewModel();
        return m->data(m->index(red, kolona), role);
    }

private slots:
    void stiloviIOpisi()
    {
        ArrayModel a;
        a.redim(0, 2, 0, 1);
        for (int r = 0; r < 3; ++r) {
            a.setValue(r, 0, QStringLiteral("R%1").arg(r));
            a.setValue(r, 1, QStringLiteral("Vrlo dugačak tekst koji nikako ne staje u usku kolonu %1").arg(r));
        }
        DataGrid g;
        g.setModel(&a);
        g.column(1)->setWidth(300);
        g.resize(600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setCurrentRow(1);

        // Nothing of the form's own: the grid's own colours, the long text as tip.
        QVERIFY(!uloga(g, 0, 0, Qt::BackgroundRole).isValid());
        QCOMPARE(uloga(g, 0, 1, Qt::ToolTipRole).toString(), a.value(0, 1).toString());
        QVERIFY(!uloga(g, 0, 0, Qt::ToolTipRole).isValid());

        QList<QPair<QVariant, StanjeCelije>> pitanja;
        postaviStilReda(&g, [&](const QVariant& bm, StanjeCelije s, StilCelije& stil) {
            pitanja << qMakePair(bm, s);
            stil.pozadina = bm.toInt() == 2 ? QColor(Qt::red) : QColor(Qt::green);
            stil.podebljano = s != StanjeCelije::Obicno;
            return bm.toInt() != 0;
        });
        QVERIFY(!uloga(g, 0, 1, Qt::BackgroundRole).isValid());
        // A row style ignores the column.
        QCOMPARE(uloga(g, 2, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(uloga(g, 2, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(uloga(g, 1, 0, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!uloga(g, 2, 0, Qt::FontRole).isValid());
        QCOMPARE(pitanja.last().second, StanjeCelije::Obicno);
        uloga(g, 1, 0, Qt::BackgroundRole);
        QCOMPARE(pitanja.last().second, StanjeCelije::Tekuci);

        // A cell style goes over the row's.
        postaviStilCelije(&g, [](const QVariant&, int kolona, StanjeCelije, StilCelije& stil) {
            if (kolona != 1)
                return false;
            stil.tekst = Qt::gray;
            return true;
        });
        QCOMPARE(uloga(g, 2, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        QCOMPARE(uloga(g, 2, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!uloga(g, 2, 0, Qt::ForegroundRole).isValid());

        // The form's tip first; an empty one leaves the grid's default.
        postaviOpisCelije(&g, [](const QVariant& bm, int kolona) {
            return bm.toInt() == 0 && kolona == 0 ? QStringLiteral("Prvi red") : QString();
        });
        QCOMPARE(uloga(g, 0, 0, Qt::ToolTipRole).toString(), QStringLiteral("Prvi red"));
        QCOMPARE(uloga(g, 2, 1, Qt::ToolTipRole).toString(), a.value(2, 1).toString());

        postaviStilReda(&g, {});
        postaviStilCelije(&g, {});
        QVERIFY(!uloga(g, 2, 1, Qt::BackgroundRole).isValid());
    }
};

VRK_TEST_MAIN(TstGridStil)
#include "tst_gridstil.moc"
