// The commercial sales report over a year of 500,000 goods-invoice lines
// (25,000 posted invoices of 20 lines, 2,000 items in 40 categories of 8
// programs, 30 salesmen) on SQLite: the window's run with its defaults and
// "&Dnevni" (the statement on its own connection, the rows fetched in the
// background, the grid bound, the footers summed over the whole result):
//   vrkreport_run_ms, vrkreport_run_cpu_ms, and vrkreport_ratio, the run
//   over the bare grouped SELECT of the same choices read to its end.

#include "BenchFigures.h"
#include "RadnaBaza.h"
#include "Punjac.h"
#include "core/session/AppState.h"
#include "db/PoglediKategorija.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "retail/sales/frmVRKReport.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <cstdio>

using namespace vrk;

namespace {

// A fixed seed gives the same draws on each run, so timings from different days are taken over the
// same rows.
constexpr quint32 Seed = 9127;
constexpr int Invoices = 25000;
constexpr int Lines = 20;
constexpr int Items = 2000;

// Fills the tables in one transaction. Any failed insert returns false before the commit at the
// end is reached.
bool knjige(ado::Connection& c)
{
    QRandomGenerator g(Seed);
    ado::Transaction t(c);
    for (int p = 1; p <= 8; ++p)
        if (!c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, ?, ?)"),
                       {p, QStringLiteral("Program %1").arg(p)}))
            return false;
    // Categories are numbered 101 to 140 and spread over the programs by remainder: k = 7 goes to
    // program 8, k = 8 to program 1.
    for (int k = 1; k <= 40; ++k)
        if (!c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Grupa) VALUES (4, ?, ?, ?)"),
                       {100 + k, QStringLiteral("Kategorija %1").arg(k), 1 + k % 8}))
            return false;
    // The code is padded to two digits, P01 to P30. The invoice heads build theirs with the same
    // format, and the two must stay alike to match.
    for (int s = 1; s <= 30; ++s)
        if (!c.execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES (?, ?)"),
                       {QStringLiteral("P%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("Putnik %1").arg(s)}))
            return false;
    // The 11 is the number of columns named in the statement, so a new column changes the list,
    // this count and the values given to dodaj together.
    bench::Punjac artikli(c, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Tip, Tarifa, Cena, "
                                            "NabCena, FakCena, Grupa, Kategorija) VALUES "),
                          11);
    for (int s = 1; s <= Items; ++s)
        if (!artikli.dodaj({s, QString::number(s), QStringLiteral("Artikal %1").arg(s), QStringLiteral("kom"), 0,
                            QStringLiteral("P1"), 0, 0, 0, 1 + (s % 40) % 8, 101 + s % 40}))
            return false;
    if (!artikli.posalji())
        return false;
    bench::Punjac glave(c, QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Putnik, "
                                          "Knjizeno) VALUES "),
                        8, 20);
    bench::Punjac stavke(c, QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa) VALUES "),
                         7);
    for (int b = 1; b <= Invoices; ++b) {
        // The remainder keeps the dates inside 2025: b = 364 gives 31 December, b = 365 starts
        // again at 1 January.
        if (!glave.dodaj({b, QStringLiteral("F-%1").arg(b), 231, QDate(2025, 1, 1).addDays(b % 365).toString(Qt::ISODate),
                          QStringLiteral("01"), QStringLiteral("K%1").arg(1 + b % 300),
                          QStringLiteral("P%1").arg(1 + b % 30, 2, 10, QLatin1Char('0')), 1}))
            return false;
        const int start = int(g.bounded(Items));
        for (int l = 1; l <= Lines; ++l)
            if (!stavke.dodaj({b, l, 1 + (start + l * 13) % Items, 1 + int(g.bounded(20)),
                               (100 + int(g.bounded(5000))) / 100.0, g.bounded(3) * 5, 21}))
                return false;
    }
    // The order matters: both loaders are flushed and the category views made before the commit,
    // and a failure in one skips the rest.
    return glave.posalji() && stavke.posalji() && db::napraviPogledeKategorija(c) && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto db = bench::radnaBaza(knjige);
    if (!db)
        return 1;
    ado::Connection& c = db->connection();
    app::appState().Godina = QStringLiteral("2025");

    auto* w = new retail::frmVRKReport;
    w->Form_Load();
    w->DTDatum[0]->setDate(QDate(2025, 1, 1));
    w->DTDatum[1]->setDate(QDate(2025, 12, 31));
    // Taken from the form after its dates are set, so the bare SELECT has the same text and
    // parameters as the run.
    const retail::UpitVrkReport upit = retail::sastaviUpitVrkReport(w->Ulaz(retail::VrkDnevni));
    qint64 redova = 0, osnovnih = 0;
    const bench::Lap run = bench::best(3, [&] {
        bench::Stopwatch t;
        w->cmdUpit_Click(retail::VrkDnevni);
        const bench::Lap l = t.lap();
        // Counted after the lap is taken, to keep it out of the time. A run without a recordset
        // gives -1, which fails the final check.
        redova = w->rs0() ? w->rs0()->recordCount() : -1;
        return l;
    });
    const bench::Lap bare = bench::best(3, [&] {
        bench::Stopwatch t;
        osnovnih = bench::procitajSve(c, upit.sql, upit.parametri);
        return t.lap();
    });
    std::printf("defaults, daily: %lld rows in %.0f ms; bare grouped select: %lld rows in %.0f ms\n", redova,
                run.wallMs(), osnovnih, bare.wallMs());
    bench::figure("vrkreport_run_ms", run.wallMs(), "ms", 0);
    bench::figure("vrkreport_run_cpu_ms", run.cpuMs(), "ms", 0);
    bench::ratio("vrkreport_ratio", run.wallMs(), bare.wallMs());
    delete w;
    // Timings count only if both ways read the same, non-zero number of rows; otherwise the exit
    // code is 1.
    return redova > 0 && redova == osnovnih ? 0 : 1;
}
