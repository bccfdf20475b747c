// The open-items window's "otv" view with its totals over 100,000 open
// invoices of 5,000 partners, on SQLite and, when VRK_TEST_PG names a
// server, on PostgreSQL.  The engine's statement query runs once per round;
// the window then shows its rows as it does when an engine hands them in
// (no query of its own), and its own share is timed: the rows bound, the
// filter area's lists, the footer totals and one paint with the row
// colours and the open-amount column, less the making of its own engine
// (a connection of its own), timed alone.  The baseline is a bare QTableView
// bound to the same rows, painted once, with a plain sum of the two amount
// columns.
//   ios_window_query_s        the engine's statement query
//   ios_window_engine_s       the window's engine made (its connection)
//   ios_window_own_s          the window's own share
//   ios_window_bare_s         the bare table
//   ios_window_vs_bare_ratio  own / bare (goal: at most 2)
//
//   bench_ios_window [invoices] [partners]

#include "BenchFigures.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/frmIOSNovi.h"

#include "core/settings/Konfiguracija.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

void cekaj(ado::Recordset* rs)
{
    while (rs && rs->isFetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

double medijana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool meri(int dialect, int racuna, int partnera, const char* sufiks)
{
    test::LedgerFixture f;
    if (!f.open(dialect))
        return false;
    app::konta().KontoKupci = QStringLiteral("2020");
    app::konfiguracija().DuzinaPartner = 6;
    if (!f.pripremiKnjige()
        || !f.napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK"),
                       QStringLiteral("Putnici")})
        || !f.con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, IosAktivan, Aktivan) "
                                           "VALUES ('2020', 'Kupci', 1, 1, 1, 1)"))) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    {
        ado::Transaction t(f.con());
        QStringList p;
        for (int i = 0; i < partnera; ++i)
            p << QStringLiteral("('%1', 'Partner %1', 'Mesto %2', '0%3')").arg(i + 1, 6, 10, QLatin1Char('0')).arg(i % 50).arg(i);
        bool ok = f.con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Telefon) VALUES ")
                                  + p.join(QStringLiteral(", ")));
        const QDate danas = QDate::currentDate();
        for (int od = 0; ok && od < racuna; od += 2000) {
            QStringList r;
            for (int i = od; i < std::min(racuna, od + 2000); ++i)
                r << QStringLiteral("('1', %1, 10, '2020', '%2', 'F-%3', '%4', '%5', %6, 0)")
                         .arg(i + 1)
                         .arg(i % partnera + 1, 6, 10, QLatin1Char('0'))
                         .arg(i, 6, 10, QLatin1Char('0'))
                         .arg(danas.addDays(-(i % 300) - 1).toString(Qt::ISODate),
                              danas.addDays(60 - (i % 120)).toString(Qt::ISODate))
                         .arg(100 + i % 900);
            ok = f.con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Konto, Partner, Dokument, "
                                                "Datum, Valuta, Duguje, Potrazuje) VALUES ")
                                 + r.join(QStringLiteral(", ")));
        }
        if (!ok || !t.commit()) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
            return false;
        }
    }
    if (dialect == 3)
        // planner statistics only
        (void)f.con().execute(QStringLiteral("ANALYZE"));
    const QString prvi = QStringLiteral("000001");
    const QString poslednji = QString::number(partnera).rightJustified(6, QLatin1Char('0'));

    std::vector<double> upit, upitCpu, prozor, prozorCpu, golo, goloCpu, motor, motorCpu;
    qint64 redova = 0;
    for (int k = 0; k < 3; ++k) {
        // The engine's query alone.
        {
            openitems::clsIOS o;
            o.setKonto(QStringLiteral("2020"));
            o.setPartner(prvi);
            o.setPartner2(poslednji);
            o.setTolerancija(Money::fromUnits(100));
            bench::Stopwatch s;
            if (!o.Ios2())
                return false;
            cekaj(o.Recordset());
            const bench::Lap l = s.lap();
            upit.push_back(l.wallS);
            upitCpu.push_back(l.cpuS);
            redova = o.Recordset()->recordCount();

            // The bare table on the same rows.
            bench::Stopwatch b;
            QTableView v;
            ado::RecordsetModel m(o.Recordset());
            v.setModel(&m);
            v.resize(1400, 900);
            v.show();
            (void)v.grab();
            Money dug, pot;
            const qint64 n = o.Recordset()->recordCount();
            int kd = -1, kp = -1;
            for (int i = 0; i < o.Recordset()->fieldCount(); ++i) {
                if (o.Recordset()->field(i).name().compare(QLatin1String("Duguje"), Qt::CaseInsensitive) == 0)
                    kd = i;
                if (o.Recordset()->field(i).name().compare(QLatin1String("Potrazuje"), Qt::CaseInsensitive) == 0)
                    kp = i;
            }
            for (qint64 r = 0; r < n; ++r) {
                dug += MojModul::ProcitajIznos(o.Recordset()->valueAt(r, kd)).value_or(Money());
                pot += MojModul::ProcitajIznos(o.Recordset()->valueAt(r, kp)).value_or(Money());
            }
            v.setModel(nullptr);
            const bench::Lap lb = b.lap();
            golo.push_back(lb.wallS);
            goloCpu.push_back(lb.cpuS);
            // The window over the same engine's rows: the copy and binding of
            // the rows, the lists of the filter area, the footer totals, one
            // paint with the row colours and the open-amount column.
            // The window makes its own engine, with a connection of its
            // own: that part is timed alone and taken off.
            {
                bench::Stopwatch se;
                openitems::clsIOS e;
                const bench::Lap le = se.lap();
                motor.push_back(le.wallS);
                motorCpu.push_back(le.cpuS);
            }
            auto* w = new openitems::frmIOSNovi;
            w->resize(1400, 1000);
            bench::Stopwatch sw;
            if (!w->Prikaz(&o))
                return false;
            w->Saberi(false);
            w->show();
            (void)w->grdIOS->grab();
            const bench::Lap lw = sw.lap();
            prozor.push_back(lw.wallS);
            prozorCpu.push_back(lw.cpuS);
            if (!w->rs0() || w->rs0()->recordCount() != redova) {
                std::fprintf(stderr, "window: %lld rows of %lld\n",
                             static_cast<long long>(w->rs0() ? w->rs0()->recordCount() : -1),
                             static_cast<long long>(redova));
                return false;
            }
            w->close();
            QCoreApplication::processEvents();
        }
    }
    const double q = medijana(upit), qc = medijana(upitCpu);
    const double eng = medijana(motor), engCpu = medijana(motorCpu);
    const double own = std::max(0.0, medijana(prozor) - eng), ownCpu = std::max(0.0, medijana(prozorCpu) - engCpu);
    const double bare = medijana(golo), bareCpu = medijana(goloCpu);
    const std::string s(sufiks);
    std::printf("ios window: %lld open items of %d partners\n", static_cast<long long>(redova), partnera);
    bench::figure("ios_window_query" + s + "_s", q, "s", 3);
    bench::figure("ios_window_query" + s + "_cpu_s", qc, "s", 3);
    bench::figure("ios_window_engine" + s + "_s", eng, "s", 3);
    bench::figure("ios_window_engine" + s + "_cpu_s", engCpu, "s", 3);
    bench::figure("ios_window_own" + s + "_s", own, "s", 3);
    bench::figure("ios_window_own" + s + "_cpu_s", ownCpu, "s", 3);
    bench::figure("ios_window_bare" + s + "_s", bare, "s", 3);
    bench::figure("ios_window_bare" + s + "_cpu_s", bareCpu, "s", 3);
    bench::ratio("ios_window_vs_bare" + s + "_ratio", own, bare);
    bench::ratio("ios_window_vs_bare" + s + "_cpu_ratio", ownCpu, bareCpu);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int racuna = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int partnera = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5000;
    openitems::registerServices();
    bool ok = meri(1, racuna, partnera, "");
    if (!test::postgresServerSpec().isEmpty())
        ok = meri(3, racuna, partnera, "_pg") && ok;
    return ok ? 0 : 1;
}
