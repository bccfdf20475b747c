// Time to show 100,000 rows and scroll to the last one: the data grid on an
// array, and the browse window on a recordset, each against a bare
// QTableView on the same model.  Prints the times and their ratios.
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/frmBrows.h"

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

std::unique_ptr<vrk::ado::Recordset> recordset()
{
    using vrk::ado::DataType;
    auto rs = std::make_unique<vrk::ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(DataType::Integer));
    rs->appendField(QStringLiteral("Naziv"), int(DataType::VarWChar), 40);
    rs->appendField(QStringLiteral("Kolicina"), int(DataType::Double));
    rs->appendField(QStringLiteral("Iznos"), int(DataType::Currency));
    rs->open();
    for (int r = 1; r <= Rows; ++r) {
        rs->addNew();
        rs->setValue(0, r);
        rs->setValue(1, QStringLiteral("Artikal broj %1").arg(r));
        rs->setValue(2, r % 97 * 1.25);
        rs->setValue(3, QVariant::fromValue(vrk::Money::fromUnits(qint64(r) * 35000)));
        rs->update();
    }
    rs->moveFirst();
    return rs;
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

    auto rs = recordset();
    vrk::ado::RecordsetModel rsModel(rs.get());
    const double bareRs = measure([&] {
        QTableView v;
        v.resize(800, 600);
        v.setModel(&rsModel);
        v.show();
        QTest::qWaitForWindowExposed(&v);
        v.setCurrentIndex(rsModel.index(Rows - 1, 0));
        v.scrollToBottom();
        QCoreApplication::processEvents();
        v.viewport()->grab();
    });
    const double browse = measure([&] {
        frmBrows b;
        b.resize(800, 600);
        b.pripremi(rs.get(), QStringLiteral("Artikli"));
        b.show();
        QTest::qWaitForWindowExposed(&b);
        b.komanda(frmBrows::DnoTabele);
        QCoreApplication::processEvents();
        b.Browse()->view()->viewport()->grab();
        b.close();
    });
    std::printf("recordset rows: %d\nQTableView: %.1f ms\nfrmBrows:   %.1f ms\nratio:      %.2f\n", Rows, bareRs,
                browse, bareRs > 0 ? browse / bareRs : 0.0);
    return 0;
}
