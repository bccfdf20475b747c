// A year of business posted through the real engines at ten times the
// test's size (or the size given as the first argument) on a SQLite
// working database: the year's generator of the integration test, month by
// month (costings, invoices, the shop's till, cash journals, production,
// fixed assets, counts and levellings, takings, the general ledger and the
// VAT returns).  Then over its books: the balance sheet run, the year's
// accounting depreciation run and the turnover overview of the year by
// month per item (the sales analysis).
//
// Baselines from the same run: one month of the month's generator at the
// test's size (the year's posting cost per document against the month's),
// the ledger's bare grouped sum by account, a plain read of the asset
// register and a bare grouped sum of the goods ledger per item.
#include "BenchFigures.h"
#include "app/tests/GodinaPoslovanja.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "core/registry/Motori.h"
#include "core/session/PravaKorisnika.h"
#include "goods/reports/UpitPregledPrometa.h"
#include "master/items/clsArtikal.h"
#include "platform/core/ProcessHeap.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <functional>

using namespace vrk;

namespace {

struct Posao
{
    bench::Lap knjizenje;
    int dokumenata = 0;
};

int dokumenata(const test::MesecPoslovanja& m)
{
    return int(m.kalkulacije.size() + m.racuni.size() + m.kase.size() + m.blagajne.size());
}

void odjavi()
{
    app::odjaviMotor(app::Kontir::ime());
    app::odjaviMotor(app::KnjigePDV::ime());
    master::oslobodiCArtikal();
}

// The month's generator at the test's size in a fresh database.
bool mesec(Posao& out)
{
    test::KontirFixture f;
    if (!f.pripremiKontir(1))
        return false;
    test::MesecPoslovanja m(f, 20250301);
    m.pripremiOdgovor = [&f] { f.messages.answer(MsgYes); };
    if (!m.maticni()) {
        std::fprintf(stderr, "month masters failed: %s\n", qPrintable(m.greska));
        return false;
    }
    bench::Stopwatch sw;
    if (!m.mesec() || !m.glavnaKnjiga()) {
        std::fprintf(stderr, "month failed: %s\n", qPrintable(m.greska));
        return false;
    }
    out.knjizenje = sw.lap();
    out.dokumenata = dokumenata(m);
    odjavi();
    return true;
}

qint64 procitaj(ado::Connection& c, const QString& sql)
{
    QSqlQuery q;
    if (!c.select(q, sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
        return -1;
    }
    qint64 n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator setting (see its main).
    keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    test::StatusPanelZaTest panel;
    app::statusPanel() = &panel;
    app::prava() = app::PravaKorisnika{};
    const int velicina = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10;

    Posao osnova;
    if (!mesec(osnova))
        return 1;

    test::ProizvodnjaFixture f;
    if (!f.pripremiProizvodnju(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return 1;
    }
    test::MesecPoslovanja m(f, 20250101);
    m.pripremiOdgovor = [&f] { f.messages.answer(MsgYes); };
    test::GodinaPoslovanja g(f, m, velicina);
    if (!g.maticni()) {
        std::fprintf(stderr, "year masters failed: %s\n", qPrintable(m.greska));
        return 1;
    }
    bench::Stopwatch sw;
    if (!g.godina()) {
        std::fprintf(stderr, "year failed: %s\n", qPrintable(m.greska));
        return 1;
    }
    const bench::Lap godina = sw.lap();
    const int dok = dokumenata(m);
    const double poDok = godina.wallS / dok, poDokOsnova = osnova.knjizenje.wallS / osnova.dokumenata;
    std::printf("year x%d: %d documents of the month's kinds posted with the year's other work in %.2f s "
                "(%.2f ms each; the month x1: %d in %.2f s, %.2f ms each)\n",
                velicina, dok, godina.wallS, poDok * 1e3, osnova.dokumenata, osnova.knjizenje.wallS, poDokOsnova * 1e3);
    bench::figure("year_documents", dok, "documents", 0);
    bench::figure("year_posting_s", godina.wallS, "s");
    bench::figure("year_posting_cpu_s", godina.cpuS, "s");
    bench::figure("year_posting_per_document_ms", poDok * 1e3, "ms");
    bench::figure("year_posting_per_document_baseline_ms", poDokOsnova * 1e3, "ms");
    bench::ratio("year_posting_per_document_ratio", poDok, poDokOsnova);
    bench::ratio("year_posting_per_document_cpu_ratio", godina.cpuS / dok, osnova.knjizenje.cpuS / osnova.dokumenata);

    ado::Connection& c = f.con();
    // Each report over the year's books five times against its baseline,
    // by their medians.
    const auto pet = [](const std::string& ime, const std::function<bool()>& posao, const std::function<void()>& osnova) {
        bench::Runs timed, base;
        for (int i = 0; i < 5; ++i) {
            bench::Stopwatch b;
            osnova();
            base.add(b.lap());
            bench::Stopwatch s;
            if (!posao())
                return false;
            timed.add(s.lap());
        }
        bench::medianAgainstBaseline(ime, "", timed, base);
        return true;
    };
    // The balance sheet against the ledger's bare grouped sum by account.
    if (!pet("year_balance_sheet", [&] { return g.bilans(test::GodinaPoslovanja::kBilansStanja); },
             [&] { procitaj(c, QStringLiteral("SELECT Konto, SUM(Duguje), SUM(Potrazuje) FROM Promet GROUP BY Konto")); })) {
        std::fprintf(stderr, "balance sheet failed: %s\n", qPrintable(m.greska));
        return 1;
    }
    // The year's accounting depreciation against a plain read of the register.
    QString why;
    if (!pet("year_depreciation",
             [&] { return assets::ObracunajAmortizaciju(c, {QDate(2025, 1, 1), QDate(2026, 1, 1), {}, {}}, &why); },
             [&] { procitaj(c, QStringLiteral("SELECT * FROM Osn")); })) {
        std::fprintf(stderr, "depreciation failed: %s\n", qPrintable(why));
        return 1;
    }
    // The sales analysis: the year by month per item over every location,
    // against the goods ledger's bare grouped sum per item.
    goods::FilterPregleda filter;
    filter.od = QDate(2025, 1, 1);
    filter.doDana = QDate(2025, 12, 31);
    goods::UlazPregleda u;
    u.period = 3;
    if (!pet("year_sales_analysis",
             [&] { return goods::napraviIzvorPregleda(c, filter) && procitaj(c, goods::upitPregleda(u).sql) > 0; },
             [&] {
                 procitaj(c, QStringLiteral("SELECT rs.Sifra, SUM(rs.Ulaz), SUM(rs.Izlaz), SUM(rs.Izlaz * rs.Cena) FROM "
                                            "Robno r INNER JOIN RobnoStavke rs ON r.Protokol = rs.Protokol GROUP BY "
                                            "rs.Sifra"));
             })) {
        std::fprintf(stderr, "sales analysis failed\n");
        return 1;
    }
    odjavi();
    return 0;
}
