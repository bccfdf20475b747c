// The sales analysis over a year of 1,000,000 goods ledger lines (50,000
// output documents of 20 lines, 5,000 items, 10 locations) on SQLite: the
// window's run of tab 1 "Po artiklima" with "Prikazi opisno" (the statement
// on its own connection, the result read, the grid bound and laid out):
//   prodaja_run_ms, prodaja_run_cpu_ms, and prodaja_run_ratio, the run over
//   a bare grouped SELECT of the same lines in the same run.

#include "BenchFigures.h"
#include "RadnaBaza.h"
#include "Punjac.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "retail/sales/frmProdaja.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <cstdio>

using namespace vrk;

namespace {

// Fills a working database with a seeded year of output documents, drives the sales window as a
// user would, and compares its run with a plain grouped query. knjige is handed to
// bench::radnaBaza as the filler, and main then sets the window's period and options before timing
// cmdOk_Click. Both timed parts cover the whole of 2025 and so the same ledger lines. The row
// counts they leave behind decide the exit code.
constexpr quint32 Seed = 4631;
constexpr int Documents = 50000;
constexpr int Lines = 20;
constexpr int Items = 5000;

bool knjige(ado::Connection& c)
{
    QRandomGenerator g(Seed);
    ado::Transaction t(c);
    // Locations are numbered 01 to 10 with a leading zero, and the documents below build their
    // location the same way. The first five are of type 2, the others of type 3.
    for (int o = 1; o <= 10; ++o)
        if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES (?, ?, ?)"),
                       {QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0')), QStringLiteral("Objekat %1").arg(o),
                        o <= 5 ? 2 : 3}))
            return false;
    for (int d = 1; d <= 50; ++d)
        if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES (?, ?)"),
                       {QStringLiteral("D%1").arg(d), QStringLiteral("Dobavljac %1").arg(d)}))
            return false;
    bench::Punjac artikli(c, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Barkod, Tip, Tarifa, "
                                            "Cena, NabCena, FakCena, Grupa, Kategorija, Dobavljac) VALUES "),
                          13);
    // Groups, categories and suppliers repeat with periods of 20, 30 and 50. Item 7 gets group 8,
    // category 107, supplier D8 and barcode 3800000007.
    for (int s = 1; s <= Items; ++s)
        if (!artikli.dodaj({s, QString::number(s), QStringLiteral("Artikal %1").arg(s), QStringLiteral("kom"),
                            QStringLiteral("38%1").arg(s, 8, 10, QLatin1Char('0')), 0, QStringLiteral("P1"), 0, 0, 0,
                            1 + s % 20, 100 + s % 30, QStringLiteral("D%1").arg(1 + s % 50)}))
            return false;
    if (!artikli.posalji())
        return false;
    bench::Punjac glave(c, QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Partner) VALUES "),
                        6, 20);
    bench::Punjac stavke(c, QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz, ProdCena, "
                                           "Cena, NabCena, Rabat, RabatEx, Stopa) VALUES "),
                         11);
    // p % 365 spreads the documents over 1 January to 31 December 2025, so none falls outside the
    // period asked for. Document 9 goes to location 10 and document 10 to location 01.
    for (int p = 1; p <= Documents; ++p) {
        const QString obj = QStringLiteral("%1").arg(1 + p % 10, 2, 10, QLatin1Char('0'));
        if (!glave.dodaj({p, p, 221, obj, QDate(2025, 1, 1).addDays(p % 365).toString(Qt::ISODate),
                          QStringLiteral("D%1").arg(1 + p % 50)}))
            return false;
        const int start = int(g.bounded(Items));
        for (int l = 1; l <= Lines; ++l) {
            const double cena = (100 + int(g.bounded(5000))) / 100.0;
            if (!stavke.dodaj({p, l, obj, 1 + (start + l * 13) % Items, 1 + int(g.bounded(20)), cena, cena * 1.21,
                               cena * 0.7, g.bounded(3) * 5, 0, 21}))
                return false;
        }
    }
    return glave.posalji() && stavke.posalji() && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto db = bench::radnaBaza(knjige);
    if (!db)
        return 1;
    ado::Connection& c = db->connection();
    // Cleared before the window is made, so no default location is set while it loads.
    app::konfiguracija().PodrazumevaniObjekat.clear();

    auto* w = new retail::frmProdaja;
    if (!w->Form_Load())
        return 1;
    w->odDatum->setDate(QDate(2025, 1, 1));
    w->doDatuma->setDate(QDate(2025, 12, 31));
    w->chkNacin->setChecked(true);
    // Each seeded document has Promena 221 and a date in 2025, so both conditions let all
    // 1,000,000 lines through to the grouping.
    const QString osnova = QStringLiteral("SELECT rs.Sifra, SUM(rs.Izlaz), SUM(rs.Izlaz * rs.ProdCena) FROM Robno r "
                                          "INNER JOIN RobnoStavke rs ON r.Protokol = rs.Protokol WHERE r.Promena > 200 "
                                          "AND r.Datum Between '2025-01-01 00:00:00' and '2025-12-31 23:59:59' "
                                          "GROUP BY rs.Sifra");
    qint64 redova = 0, osnovnih = 0;
    // The lap is taken before the result's rows are counted, which keeps the count out of the
    // figure. A missing result gives -1 and so fails the exit check.
    const bench::Lap run = bench::best(3, [&] {
        bench::Stopwatch t;
        w->cmdOk_Click();
        const bench::Lap l = t.lap();
        redova = w->rs0() ? w->rs0()->recordCount() : -1;
        return l;
    });
    const bench::Lap bare = bench::best(3, [&] {
        bench::Stopwatch t;
        osnovnih = bench::procitajSve(c, osnova);
        return t.lap();
    });
    std::printf("tab 1 descriptive: %lld rows in %.0f ms; bare grouped select: %lld rows in %.0f ms\n", redova,
                run.wallMs(), osnovnih, bare.wallMs());
    bench::figure("prodaja_run_ms", run.wallMs(), "ms", 0);
    bench::figure("prodaja_run_cpu_ms", run.cpuMs(), "ms", 0);
    bench::ratio("prodaja_run_ratio", run.wallMs(), bare.wallMs());
    // The window is deleted while the application object and the database still exist.
    delete w;
    return redova > 0 && osnovnih > 0 ? 0 : 1;
}
