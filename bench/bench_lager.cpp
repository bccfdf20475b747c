// The lager list over 1,000,000 ledger lines (50,000 documents of 20
// lines, 5,000 items, 10 locations: nine warehouses and a shop) on SQLite,
// with the stock table that those lines give:
//   lager_ms             "S&elektuj" of every location in the window: the
//                        list read, laid out, bound and totalled (goal 1 s);
//   lager_na_dan_ratio   the list of the warehouses as of a date, valued
//                        from the ledger, against a plain grouped sum of
//                        the same ledger lines in the same run (goal 4).
// Beside each its processor time (see BenchFigures.h).

#include "../src/goods/tests/PostingFixture.h"

#include "BenchFigures.h"
#include "RobniPromet.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "goods/views/frmLager.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 231;
constexpr int Documents = 50000;
constexpr int Lines = 20;
constexpr int Items = 5000;
const QStringList kObjekti = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};

bool knjige(test::PostingFixture& f)
{
    QRandomGenerator g(Seed);
    ado::Connection& c = f.con();
    ado::Transaction t(c);
    for (int i = 2; i < kObjekti.size(); ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES (?, ?, 2, 0)"),
                       {kObjekti[i], QStringLiteral("Magacin %1").arg(kObjekti[i])}))
            return false;
    for (int s = 4; s <= Items; ++s)
        if (!c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                      "VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                       {s, QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')), QStringLiteral("Artikal %1").arg(s)}))
            return false;
    return bench::upisiRobniPromet(c, g, {Documents, Lines, Items, kObjekti}) && bench::upisiStanjeIzPrometa(c)
           && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PostingFixture f;
    if (!f.pripremi(1) || !f.izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)")})
        || !knjige(f)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::appState().Godina = QStringLiteral("2024");

    auto* w = new goods::frmLager();
    w->resize(1200, 800);
    w->show();
    w->Text1->setText(QStringLiteral("S"));
    bench::Stopwatch t;
    w->cmdIzbor_Click();
    const bench::Lap svi = t.lap();
    const qint64 redova = w->rsStanje ? w->rsStanje->recordCount() : -1;
    std::printf("every location: %lld rows in %.0f ms\n", redova, svi.wallMs());

    // The warehouses' ledger lines summed, the plain read the list's
    // valuation stands against.
    t.restart();
    qint64 grupa = 0;
    {
        QSqlQuery q;
        if (!f.con().select(q, QStringLiteral("SELECT r.Objekat, rs.Sifra, SUM(rs.Ulaz), SUM(rs.Izlaz), SUM(rs.Ulaz * rs.Cena), "
                                         "SUM(rs.Izlaz * rs.Cena) FROM RobnoStavke rs INNER JOIN Robno r "
                                         "ON r.Protokol = rs.Protokol WHERE r.Objekat IN (SELECT Objekat FROM Objekat "
                                         "WHERE Tip = 2) AND r.Datum < '2024-07-01' GROUP BY r.Objekat, rs.Sifra")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        while (q.next())
            ++grupa;
    }
    const bench::Lap osnova = t.lap();
    w->Text1->setText(QStringLiteral("VP"));
    w->chkDan->setChecked(true);
    w->DTPicker1->setMinimumDate(QDate(2024, 1, 1));
    w->DTPicker1->setDate(QDate(2024, 6, 30));
    t.restart();
    w->cmdIzbor_Click();
    const bench::Lap naDan = t.lap();
    const qint64 naDanRedova = w->rsStanje ? w->rsStanje->recordCount() : -1;
    std::printf("warehouses as of 30.06.2024: %lld rows in %.0f ms; grouped sum of %lld pairs: %.0f ms\n", naDanRedova,
                naDan.wallMs(), grupa, osnova.wallMs());
    delete w;

    bench::figure("lager_ms", svi.wallMs(), "ms", 0);
    bench::figure("lager_cpu_ms", svi.cpuMs(), "ms", 0);
    bench::figure("lager_na_dan_ratio", naDan.wallMs() / std::max(osnova.wallMs(), 0.001), "x");
    bench::figure("lager_na_dan_cpu_ms", naDan.cpuMs(), "ms", 0);
    return redova > 0 && naDanRedova > 0 ? 0 : 1;
}
