// The stock card of one item with 100,000 ledger lines on SQLite (goal:
// under 2 s), and the warehouse state of its location over the same books.
// The books come from a seeded generator: 25,000 documents of a year, each
// with four lines of the item and one of another.
//   kartica_100k_ms   Kartica() of the item, rows in the engine's recordset;
//   stanje_100k_ms    Kartica() without an item (the warehouse state);
//   baseline_ms       a plain read of the same 100,000 lines with QSqlQuery.
// Beside each its processor time, and the card and the state as ratios to
// the plain read (see BenchFigures.h).
// Then the stock card window over 1,000,000 lines (50,000 documents of 20
// lines, 5,000 items, the posting tests' generator):
//   stanje_1m_ratio   "&Stanje" of the location with its arrays and footers,
//                     against a plain grouped sum of the same lines (goal 3);
//   kartica_1m_ms     one card in the window (goal 300 ms);
//   popravka_ratio    the window's purchase-price repair of 500 items
//                     against the engine's recomputation of the same 500
//                     items in a twin database (goal 1.5).

#include "../src/goods/tests/PostingFixture.h"
#include "../src/goods/tests/PostingGenerator.h"

#include "BenchFigures.h"
#include "goods/posting/clsRobno.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "goods/views/frmKartica.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"

#include <QtWidgets/QLineEdit>

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 120;
constexpr int Documents = 25000;

bool knjige(test::PostingFixture& f)
{
    QRandomGenerator g(Seed);
    ado::Connection& c = f.con();
    ado::Transaction t(c);
    for (int s = 4; s <= 50; ++s)
        if (!c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                      "VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                       {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}))
            return false;
    for (int p = 1; p <= Documents; ++p) {
        const bool ulaz = g.bounded(3) != 0;
        if (!c.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                      "VALUES (?, ?, ?, '01', ?, ?, '000001')"),
                       {p, p, ulaz ? 125 : 225, QDate(2024, 1, 1).addDays(p % 365).toString(Qt::ISODate),
                        QStringLiteral("D-%1").arg(p)}))
            return false;
        for (int l = 1; l <= 5; ++l) {
            const double q = double(1 + g.bounded(20));
            const double cena = double(100 + g.bounded(5000)) / 100;
            if (!c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                          "ProdCena, NabCena) VALUES (?, ?, '01', ?, ?, ?, ?, ?, ?)"),
                           {p, l, l == 5 ? 2 + int(g.bounded(48)) : 1, ulaz ? q : 0.0, ulaz ? 0.0 : q, cena, cena,
                            cena / 1.3}))
                return false;
        }
    }
    return t.commit();
}

// The window's figures over a million lines; false when something failed.
bool prozor()
{
    bool ok = true;
    double stanjeRatio = 0, kartica = 0;
    {
        test::PostingFixture f;
        test::PostingGenerator gen(Seed);
        if (!f.pripremi(1) || !gen.artikli(f, 5000) || !gen.knjiga(f, 50000, 20, 5000)) {
            std::fprintf(stderr, "fixture 1m: %s\n", qPrintable(f.con().lastErrorText()));
            return false;
        }
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
        bench::Stopwatch t;
        qint64 grupa = 0;
        {
            QSqlQuery q;
            if (!f.con().select(q, QStringLiteral("SELECT rs.Sifra, SUM(rs.Ulaz), SUM(rs.Izlaz), SUM(rs.Ulaz * rs.NabCena), "
                                             "SUM(rs.Izlaz * rs.NabCena), SUM(rs.Ulaz * rs.ProdCena), "
                                             "SUM(rs.Izlaz * rs.ProdCena) FROM RobnoStavke rs INNER JOIN Robno r "
                                             "ON r.Protokol = rs.Protokol WHERE r.Objekat = '01' GROUP BY rs.Sifra")))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
            while (q.next())
                ++grupa;
        }
        const bench::Lap osnova = t.lap();
        auto* w = new goods::frmKartica(true);
        w->Prikaz();
        w->txtKartica[2]->setText(QStringLiteral("01.01.2024"));
        w->txtKartica[3]->setText(QStringLiteral("31.12.2024"));
        t.restart();
        w->cmdOk_Click();
        const bench::Lap stanjeLap = t.lap();
        const int redova = w->xStanja ? w->xStanja->rowCount() : -1;
        w->txtKartica[1]->setText(QStringLiteral("1"));
        t.restart();
        w->cmdKartica_Click();
        const bench::Lap karticaLap = t.lap();
        const int linija = w->xKartice ? w->xKartice->rowCount() : -1;
        delete w;
        stanjeRatio = stanjeLap.wallMs() / std::max(osnova.wallMs(), 0.001);
        kartica = karticaLap.wallMs();
        std::printf("window state of 1m lines: %d items in %.0f ms; grouped sum of %lld items: %.0f ms\n", redova,
                    stanjeLap.wallMs(), grupa, osnova.wallMs());
        std::printf("window card of item 1: %d lines in %.0f ms\n", linija, kartica);
        bench::figure("stanje_1m_cpu_ms", stanjeLap.cpuMs(), "ms", 0);
        bench::figure("kartica_1m_cpu_ms", karticaLap.cpuMs(), "ms", 0);
        ok = ok && redova == int(grupa) && linija > 0;
    }
    std::printf("figure stanje_1m_ratio %.2f x\n", stanjeRatio);
    std::printf("figure kartica_1m_ms %.0f ms\n", kartica);

    // The repair against the engine's walk: twin books of 500 items.
    double motor = 0, popravka = 0;
    for (int strana = 0; strana < 2; ++strana) {
        test::PostingFixture f;
        test::PostingGenerator gen(Seed + 1);
        if (!f.pripremi(1) || !gen.artikli(f, 500) || !gen.knjiga(f, 2500, 20, 500)) {
            std::fprintf(stderr, "fixture 500: %s\n", qPrintable(f.con().lastErrorText()));
            return false;
        }
        bench::Stopwatch t;
        if (strana == 0) {
            goods::clsRobno r;
            r.setKonekcija(&f.con());
            r.setObjekat(QStringLiteral("01"));
            r.setDoDat(QDate(2024, 12, 31));
            t.restart();
            ok = r.NabCeneDaj() && ok;
            motor = t.lap().wallMs();
        } else {
            app::prava().PravoSuperuser = true;
            auto* w = new goods::frmKartica(true);
            w->Prikaz();
            w->txtKartica[2]->setText(QStringLiteral("01.01.2024"));
            w->txtKartica[3]->setText(QStringLiteral("31.12.2024"));
            w->cmdOk_Click();
            const int redova = w->xStanja ? w->xStanja->rowCount() : -1;
            t.restart();
            w->cmdAzuriraj_Click(2);
            popravka = t.lap().wallMs();
            delete w;
            app::prava().PravoSuperuser = false;
            ok = ok && redova == 500;
        }
    }
    std::printf("repair of 500 items: window %.0f ms, engine %.0f ms\n", popravka, motor);
    bench::ratio("popravka_ratio", popravka, motor);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PostingFixture f;
    if (!f.pripremi(1) || !knjige(f)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    bench::Stopwatch t;
    qint64 plain = 0;
    {
        QSqlQuery q;
        if (!f.con().select(q, QStringLiteral("SELECT rs.*, r.Datum FROM RobnoStavke rs INNER JOIN Robno r "
                                         "ON r.Protokol = rs.Protokol WHERE rs.Sifra = 1 ORDER BY r.Datum")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        while (q.next())
            ++plain;
    }
    const bench::Lap osnova = t.lap();
    const double baseline = osnova.wallMs();

    goods::clsRobno r;
    r.setKonekcija(&f.con());
    r.setOdDat(QDate(2024, 1, 1));
    r.setDoDat(QDate(2024, 12, 31));
    r.setObjekat(QStringLiteral("01"));
    r.setArtikal(QStringLiteral("1"));
    t.restart();
    const bool card = r.Kartica();
    const bench::Lap karticaLap = t.lap();
    const double kartica = karticaLap.wallMs();
    const qint64 rows = r.Recordset() ? r.Recordset()->recordCount() : -1;

    r.setArtikal(QString());
    t.restart();
    r.Kartica();
    const bench::Lap stanjeLap = t.lap();
    const double stanje = stanjeLap.wallMs();
    const qint64 items = r.Recordset() ? r.Recordset()->recordCount() : -1;

    std::printf("card of item 1: %lld rows in %.0f ms (%s); plain read of %lld lines: %.0f ms\n", rows, kartica,
                card ? "ok" : "FAILED", plain, baseline);
    std::printf("warehouse state: %lld items in %.0f ms\n", items, stanje);
    std::printf("figure kartica_100k_ms %.0f ms\n", kartica);
    std::printf("figure stanje_100k_ms %.0f ms\n", stanje);
    std::printf("figure baseline_ms %.0f ms\n", baseline);
    bench::figure("kartica_100k_cpu_ms", karticaLap.cpuMs(), "ms", 0);
    bench::figure("stanje_100k_cpu_ms", stanjeLap.cpuMs(), "ms", 0);
    bench::figure("baseline_cpu_ms", osnova.cpuMs(), "ms", 0);
    bench::ratio("kartica_100k_ratio", kartica, baseline);
    bench::ratio("stanje_100k_ratio", stanje, baseline);
    const bool prozorOk = prozor();
    return card && rows == 100000 && prozorOk ? 0 : 1;
}
