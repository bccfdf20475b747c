// Time to show 100,000 rows and scroll to the last one: the data grid against
// a bare QTableView on the same model.  Prints both times and their ratio.
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <cstdio>

namespace {
constexpr int Rows = 100000;

void fill(vrk::ArrayModel& a)
{
    a.redim(1, Rows, 0, 3);
    a.setColumnNames({QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("Kolicina"),
                      QStringLiteral("Iznos")});
    for (int r = 1; r <= Rows; ++r) {
        a.setValue(r, 0, r);
        a.setValue(r, 1, QStringLiteral("Artikal broj %1").arg(r));
        a.setValue(r, 2, r % 97 * 1.25);
        a.setValue(r, 3, r * 3.5);
    }
}

template <typename Show>
double measure(Show show)
{
    double best = 1e18;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        show();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    vrk::ArrayModel model;
    fill(model);

    const double bare = measure([&] {
        QTableView v;
        v.resize(800, 600);
        v.setModel(&model);
        v.show();
        QTest::qWaitForWindowExposed(&v);
        v.scrollToBottom();
        v.setCurrentIndex(model.index(Rows - 1, 0));
        QCoreApplication::processEvents();
        v.viewport()->grab();
    });
    const double grid = measure([&] {
        vrk::DataGrid g;
        g.resize(800, 600);
        g.setModel(&model);
        g.column(2)->setNumberFormat(QStringLiteral("0.00"));
        g.column(3)->setNumberFormat(QStringLiteral("#,##0.00"));
        g.setColumnFooters(true);
        g.show();
        QTest::qWaitForWindowExposed(&g);
        g.autoSizeColumns();
        g.moveLast();
        QCoreApplication::processEvents();
        g.view()->viewport()->grab();
    });
    std::printf("rows: %d\nQTableView: %.1f ms\nDataGrid:   %.1f ms\nratio:      %.2f\n", Rows, bare, grid,
                bare > 0 ? grid / bare : 0.0);
    return 0;
}
