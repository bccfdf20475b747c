// The close-all pass of "Povezivanje stavki" on one partner with 2,000 open
// invoices and 2,000 open payments, on SQLite and, when VRK_TEST_PG names a
// server, on PostgreSQL.  Each invoice is paid by the payment of its own
// amount, so every link covers one invoice and the lists are read again
// after each, as the window does while a user watches.
//   matching_link_median_ms   median time from one link to the next (goal
//                             on SQLite: under 20 ms);
//   matching_closeall_s       the whole pass;
//   matching_read_median_ms   baseline: the engine reading both full lists
//                             once, as the window has them read after each
//                             link; matching_link_ratio is a link against it.
//
//   bench_matching [invoices]

#include "BenchFigures.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/frmIOSNoviZat.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

bool meri(int dialect, int racuna, const char* sufiks)
{
    test::LedgerFixture f;
    if (!f.open(dialect))
        return false;
    app::konta().KontoKupci = QStringLiteral("2040");
    if (!f.pripremiKnjige()
        || !f.napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK")})
        || !f.con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                           "VALUES ('2040', 'Kupci', 1, 1, 1)"))) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    {
        ado::Transaction t(f.con());
        QStringList redovi;
        for (int i = 0; i < racuna; ++i) {
            const QDate d = QDate(2024, 1, 1).addDays(i % 300);
            const QString iznos = QString::number(100 + i) + QStringLiteral(".25");
            redovi << QStringLiteral("('1', %1, 10, '2040', 'P1', 'F-%2', '%3', '%3', %4, 0)")
                          .arg(2 * i + 1)
                          .arg(i, 5, 10, QLatin1Char('0'))
                          .arg(d.toString(Qt::ISODate), iznos);
            redovi << QStringLiteral("('1', %1, 10, '2040', 'P1', 'IZV-%2', '%3', '%3', 0, %4)")
                          .arg(2 * i + 2)
                          .arg(i, 5, 10, QLatin1Char('0'))
                          .arg(d.addDays(10).toString(Qt::ISODate), iznos);
        }
        if (!f.con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Konto, Partner, Dokument, "
                                            "Datum, Valuta, Duguje, Potrazuje) VALUES ")
                             + redovi.join(QStringLiteral(", ")))
            || !f.con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, "
                                               "Dnevnik, Status) SELECT Konto, Partner, Dokument, Potrazuje, Datum, "
                                               "Datum, Dnevnik, 0 FROM Promet WHERE Potrazuje <> 0"))
            || !t.commit()) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
            return false;
        }
    }
    if (dialect == 3)
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));

    openitems::clsIOS o;
    o.setKonto(QStringLiteral("2040"));
    // The baseline: both lists read through the engine, nothing linked.
    std::vector<double> citanja, citanjaCpu;
    if (!o.Ios1(QStringLiteral("2040"), QStringLiteral("P1")))
        return false;
    for (int i = 0; i < 21; ++i) {
        bench::Stopwatch c;
        if (!o.Ios11Otv())
            return false;
        const bench::Lap l = c.lap();
        citanja.push_back(l.wallMs());
        citanjaCpu.push_back(l.cpuMs());
    }
    openitems::frmIOSNoviZat w;
    std::vector<double> koraci, koraciCpu;
    bench::Stopwatch ukupno;
    bench::Stopwatch korak;
    QObject::connect(&w, &openitems::frmIOSNoviZat::povezano, [&] {
        const bench::Lap l = korak.lap();
        koraci.push_back(l.wallMs());
        koraciCpu.push_back(l.cpuMs());
        korak.restart();
    });
    QTimer::singleShot(0, &w, [&] {
        ukupno.restart();
        korak.restart();
        w.cmdDugme[3]->click();
        w.cmdDugme[1]->click();
    });
    w.Prikaz(QStringLiteral("2040"), QStringLiteral("P1"), &o);
    const bench::Lap lap = ukupno.lap();
    const qint64 povezanih =
        MojModul::NzCeo(f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM UplateKup WHERE Status <> 0")));
    if (f.izvestajaOGresci() != 0 || povezanih != racuna || koraci.empty()) {
        std::fprintf(stderr, "close-all: %d error reports, %lld of %d linked\n", f.izvestajaOGresci(),
                     static_cast<long long>(povezanih), racuna);
        return false;
    }
    const auto medijana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double link = medijana(koraci);
    const double citanje = medijana(citanja);
    const std::string s(sufiks);
    std::printf("close-all: %lld links\n", static_cast<long long>(koraci.size()));
    bench::figure("matching_link_median" + s + "_ms", link, "ms");
    bench::figure("matching_link_median" + s + "_cpu_ms", medijana(koraciCpu), "ms");
    bench::figure("matching_read_median" + s + "_ms", citanje, "ms");
    bench::figure("matching_read_median" + s + "_cpu_ms", medijana(citanjaCpu), "ms");
    bench::ratio("matching_link" + s + "_ratio", link, citanje);
    bench::figure("matching_closeall" + s + "_s", lap.wallS, "s");
    bench::figure("matching_closeall" + s + "_cpu_s", lap.cpuS, "s");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int racuna = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    openitems::registerServices();
    bool ok = meri(1, racuna, "");
    if (!test::postgresServerSpec().isEmpty())
        ok = meri(3, racuna, "_pg") && ok;
    return ok ? 0 : 1;
}
