// Line entry speed on the goods document form: 500 lines of one input
// document typed through the lines grid on a SQLite working database, each
// one's article code accepted in the code box, its quantity and selling
// price set, the line written and the footer totals refreshed.  Prints the
// median and the slowest time per line, and the same for writing a line
// straight through the recordset as the baseline.  Beside each its
// processor time, and the grid's median as a ratio to the recordset's
// (goods_lines_ratio; see BenchFigures.h).
#include "BenchFigures.h"
#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "goods/documents/frmRobno.h"
#include "goods/tests/PostingGenerator.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PostingFixture f;
    if (!f.pripremi(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return 1;
    }
    const int lines = 500;
    test::PostingGenerator gen(4711);
    if (!gen.artikli(f, lines + 10)
        || !f.izvrsi({test::PostingFixture::vrsta(101, 'U', 1),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Iznos, IznosPDV) VALUES (1, 1, 101, '01', 'B-1', '2024-03-05', '000001', 0, 0)"),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Iznos, IznosPDV) VALUES (2, 2, 101, '01', 'B-2', '2024-03-05', '000001', 0, 0)")})) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    app::prava().PravoSuperuser = true;

    auto* w = new goods::frmRobno;
    qint16 promena = 101;
    qint32 tip = 0, protokol = 1;
    QString broj;
    if (!w->Prikaz(promena, tip, broj, protokol)) {
        std::fprintf(stderr, "form failed\n");
        return 1;
    }
    DataGrid* g = w->grdStavke;
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    auto* kod = w->findChild<QLineEdit*>(QStringLiteral("txtArtikal"));

    std::vector<double> ms, msCpu;
    ms.reserve(lines);
    msCpu.reserve(lines);
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < lines; ++i) {
        const QString sifra = QString::number(4 + i);
        bench::Stopwatch t;
        g->setCurrentRow(g->rowCount());
        bool odustani = false;
        w->grdStavke_BeforeColEdit(0, sifra.at(0).unicode(), &odustani);
        // Typed as the user types it: through the code mask.
        qobject_cast<MaskedLineEdit*>(kod)->setValue(sifra);
        if (!w->txtArtikal_Validate()) {
            std::fprintf(stderr, "article %s refused\n", qPrintable(sifra));
            return 1;
        }
        g->column(w->iKolKolicina)->setValue(1 + i % 7);
        g->column(w->iKolProdCena)->setValue(10 + i % 13);
        if (!g->commitRow()) {
            std::fprintf(stderr, "line %d not written: %s\n", i + 1, qPrintable(w->rs1->lastError().description));
            return 1;
        }
        QCoreApplication::processEvents();
        const bench::Lap l = t.lap();
        ms.push_back(l.wallMs());
        msCpu.push_back(l.cpuMs());
    }
    const double total = double(all.elapsed());
    const double slowest = *std::max_element(ms.begin(), ms.end());
    if (f.broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")) != lines) {
        std::fprintf(stderr, "lines missing\n");
        return 1;
    }

    // Baseline: the same lines written straight through a recordset.
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM RobnoStavke WHERE Protokol = 2"), f.con(), ado::CursorType::Static,
            ado::LockType::Optimistic);
    std::vector<double> osnova, osnovaCpu;
    for (int i = 0; i < lines; ++i) {
        bench::Stopwatch t;
        rs.addNew();
        rs.setValue(QStringLiteral("Protokol"), 2);
        rs.setValue(QStringLiteral("RedBroj"), i + 1);
        rs.setValue(QStringLiteral("Objekat"), QStringLiteral("01"));
        rs.setValue(QStringLiteral("Sifra"), 4 + i);
        rs.setValue(QStringLiteral("Ulaz"), 1 + i % 7);
        rs.setValue(QStringLiteral("ProdCena"), 10 + i % 13);
        if (!rs.update()) {
            std::fprintf(stderr, "baseline failed\n");
            return 1;
        }
        const bench::Lap l = t.lap();
        osnova.push_back(l.wallMs());
        osnovaCpu.push_back(l.cpuMs());
    }

    std::printf("%d lines typed through the grid in %.0f ms\n", lines, total);
    std::printf("median %.2f ms a line (goal under 20), slowest %.2f ms; recordset alone %.2f ms\n", median(ms),
                slowest, median(osnova));
    std::printf("figure goods_lines_median_ms %.2f ms\n", median(ms));
    std::printf("figure goods_lines_slowest_ms %.2f ms\n", slowest);
    std::printf("figure goods_lines_recordset_median_ms %.2f ms\n", median(osnova));
    bench::figure("goods_lines_median_cpu_ms", median(msCpu), "ms");
    bench::figure("goods_lines_slowest_cpu_ms", *std::max_element(msCpu.begin(), msCpu.end()), "ms");
    bench::figure("goods_lines_recordset_median_cpu_ms", median(osnovaCpu), "ms");
    bench::ratio("goods_lines_ratio", median(ms), median(osnova));
    bench::ratio("goods_lines_cpu_ratio", median(msCpu), median(osnovaCpu));
    delete w;
    master::oslobodiCArtikal();
    return 0;
}
