// Cash journal posting speed: a journal of 5,000 vouchers posted into an
// automatic order that already holds 5,000 lines of the same journal (so
// they are replaced), on SQLite; the goal is under 2 s.  The baseline is the same
// number of lines written into tPromet with plain bound inserts in one
// transaction, measured in the same run.
#include "BenchFigures.h"
#include "ledger/cashdesk/KnjizenjeBlagajne.h"
#include "ledger/cashdesk/tests/BlagajnaFixture.h"
#include "platform/core/ProcessHeap.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

// One count serves the vouchers, the old lines they replace and the baseline, so the three sizes
// change together.
constexpr int kUplatnica = 5000;

// Writes journal 1 with its vouchers and the old lines of order 200315 in one transaction; a
// failed statement returns before the commit.
bool podaci(vrk::test::BlagajnaFixture& f)
{
    using vrk::Money;
    QRandomGenerator gen(4711);
    vrk::ado::Transaction t(f.con());
    if (!f.dnevnik(1, QStringLiteral("2430"), 7, QStringLiteral("0"), QStringLiteral("0"), QDate(2024, 3, 15)))
        return false;
    Money uplate, isplate;
    for (int rb = 1; rb <= kUplatnica; ++rb) {
        // 1 is a payment in, booked on account 2040, and 2 a payment out, on 5220. The same choice
        // decides which total grows and which amount column is filled.
        const int promena = gen.bounded(2) + 1;
        const Money iznos = Money::fromUnits(qint64(gen.bounded(1, 1000000)) * 100);
        (promena == 1 ? uplate : isplate) += iznos;
        if (!f.con().execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, Konto, "
                                            "Opis, Uplata, Isplata) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {rb, promena, rb, QDate(2024, 3, 15), promena == 1 ? "2040" : "5220",
                              QStringLiteral("Račun %1").arg(rb), QVariant::fromValue(promena == 1 ? iznos : Money()),
                              QVariant::fromValue(promena == 2 ? iznos : Money())}))
            return false;
        // The journal's earlier posting of the same order.
        if (!f.con().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Opis, Duguje, Potrazuje) "
                                            "VALUES ('200315', ?, '2040', 'Blagajna br.7', 1, 0)"),
                             {rb}))
            return false;
    }
    // The totals are known only after the loop, so the journal's header row is updated last and
    // agrees with the sums of its vouchers.
    if (!f.con().execute(QStringLiteral("UPDATE Blagajne0 SET PrometUplata = ?, PrometIsplata = ? WHERE Broj = 1"),
                         {QVariant::fromValue(uplate), QVariant::fromValue(isplate)}))
        return false;
    return t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    vrk::keepFreedHeapMemory();
    // Must come before QApplication, which reads it when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vrk::test::BlagajnaFixture f;
    if (!f.pripremiBlagajnu(1) || !podaci(f)) {
        std::fprintf(stderr, "data failed: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    namespace bl = vrk::ledger::blagajna;

    // Baseline: as many plain inserts into another order, in one transaction.
    vrk::bench::Stopwatch b;
    {
        // The block ends before the lap is taken, so the baseline includes its commit. Its 5,002
        // rows go into the order BASE and stay apart from the order posted below.
        vrk::ado::Transaction t(f.con());
        for (int rb = 1; rb <= kUplatnica + 2; ++rb)
            if (!f.con().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Datum, Konto, Opis, Duguje, "
                                                "Potrazuje, Dokument, Promena, Protokol, RJ) "
                                                "VALUES ('BASE', ?, ?, '2040', 'Blagajna br.7', 1, 0, 'x', 20, 0, '000')"),
                                 {rb, QDate(2024, 3, 15)})) {
                std::fprintf(stderr, "baseline failed: %s\n", qPrintable(f.con().lastErrorText()));
                return 1;
            }
        // A failed commit ends the program, so no ratio is formed against rows that were never
        // stored.
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    }
    const vrk::bench::Lap osnova = b.lap();

    // Number, journal, account and date must match what podaci stored, or the posting would
    // concern another journal.
    bl::ZaglavljeDnevnika z;
    z.broj = 1;
    z.dnevnik = 7;
    z.blagajna = QStringLiteral("2430");
    z.doDatuma = QDate(2024, 3, 15);
    z.prometUplata = *vrk::Money::parse("1");
    z.prometIsplata = *vrk::Money::parse("1");
    vrk::bench::Stopwatch s;
    // The order number is the one podaci filled with 5,000 lines, so the time includes replacing
    // them. The lap is taken before the outcome is checked.
    const auto ishod = bl::KnjiziDnevnik(f.con(), {QStringLiteral("200315"), QDate(2024, 3, 15), QStringLiteral("20")}, z);
    const vrk::bench::Lap k = s.lap();
    if (ishod != bl::IshodKnjizenja::Proknjizeno) {
        std::fprintf(stderr, "posting failed: %s\n", qPrintable(f.messages.last().text));
        return 1;
    }
    // Reads the line count and the lowest line number as one text, where 12|1 would mean twelve
    // lines starting at 1. It is printed for the reader and does not affect the exit code.
    const QString linija = f.jedan(QStringLiteral("SELECT COUNT(*) || '|' || MIN(RedBroj) FROM tPromet WHERE Nalog = '200315'"));
    std::printf("journal of %d vouchers posted over an order of %d lines (SQLite): %s lines|first\n", kUplatnica,
                kUplatnica, qPrintable(linija));
    vrk::bench::figure("cash_post_5k_s", k.wallS, "s", 3);
    vrk::bench::figure("cash_post_5k_cpu_s", k.cpuS, "s", 3);
    vrk::bench::figure("cash_post_5k_baseline_s", osnova.wallS, "s", 3);
    // The ratio divides by a baseline from the same run, so it depends less on the machine than
    // the seconds do.
    vrk::bench::ratio("cash_post_5k_ratio", k.wallS, osnova.wallS);
    vrk::bench::ratio("cash_post_5k_cpu_ratio", k.cpuS, osnova.cpuS);
    // Reached whenever the posting succeeded; the goal of 2 s is not tested here, only the figures
    // are printed.
    return 0;
}
