// The monthly VAT return computed from a year of VAT books: 100,000 book rows
// (half issued, half received invoices) spread over twelve months by a
// seeded generator.  One month computed on that database against the same
// month computed on a database holding only that month's rows: the date
// indexes must keep the whole year from costing more than a few times the
// month alone (goal on SQLite: at most 3x).  PostgreSQL is measured and
// printed when VRK_TEST_PG names a server.
//
//   bench_pdv_prijava [rows]

#include "BenchFigures.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

constexpr quint32 Seed = 31;
constexpr int Mesec = 3;

Money iznos(QRandomGenerator& r, int doCenti)
{
    return Money::fromUnits(qint64(r.bounded(doCenti)) * 100);
}

// Rows of the year, or of the month alone; the same generator either way,
// so the month's rows are the same in both databases.
bool napuni(ado::Connection& c, int redova, bool samoMesec)
{
    QRandomGenerator r(Seed);
    ado::Transaction t(c);
    for (int i = 0; i < redova; ++i) {
        const QDate d = QDate(2025, 1, 1).addDays(r.bounded(365));
        const bool ira = i % 2 == 0;
        const int tip = 1 + int(r.bounded(7));
        const Money a = iznos(r, 100000), b = iznos(r, 20000), c2 = iznos(r, 5000);
        if (samoMesec && d.month() != Mesec)
            continue;
        const bool ok = ira ? c.execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, IznosRn, PorObvez, "
                                                       "OsnovicaNS, PorPotrNS, NePodl) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                        {tip, i, d, QVariant::fromValue(a), QVariant::fromValue(b),
                                         QVariant::fromValue(c2), QVariant::fromValue(Money()), QVariant::fromValue(c2)})
                            : c.execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, DatumFakture, IznosRn, "
                                                       "PorOdbi, PorNeodbi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                        {tip, i, d, d.addDays(-3), QVariant::fromValue(a), QVariant::fromValue(b),
                                         QVariant::fromValue(c2)});
        if (!ok) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
            return false;
        }
    }
    return t.commit();
}

// The median of several computations of the month, in milliseconds.
std::pair<bench::Lap, Money> mesec(ado::Connection& c)
{
    vat::UlazObracuna u;
    u.izgled = vat::IzgledPrijave::Od2025;
    u.godina = QStringLiteral("2025");
    u.mesec = QString::number(Mesec);
    std::vector<bench::Lap> vremena;
    Money p10;
    for (int i = 0; i < 7; ++i) {
        vat::ObracunPdv o;
        bench::Stopwatch s;
        const auto p = o.ObracunajIzKnjiga(c, u);
        vremena.push_back(s.lap());
        if (p)
            p10 = vat::polje(*p, QStringLiteral("Polje10")).value_or(Money());
    }
    std::sort(vremena.begin(), vremena.end(), [](const bench::Lap& a, const bench::Lap& b) { return a.wallS < b.wallS; });
    return {vremena[vremena.size() / 2], p10};
}

bool meri(int dialect, int redova, const char* sufiks)
{
    auto godina = test::TestDatabase::create(dialect);
    auto samo = test::TestDatabase::create(dialect);
    if (!godina || !samo)
        return false;
    QString why;
    for (auto* db : {godina.get(), samo.get()})
        if (!db::createWorkingDatabase(db->connection(), &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return false;
        }
    if (!napuni(godina->connection(), redova, false) || !napuni(samo->connection(), redova, true))
        return false;
    const auto [god, p10g] = mesec(godina->connection());
    const auto [mes, p10m] = mesec(samo->connection());
    if (p10g != p10m) {
        std::fprintf(stderr, "the month differs: %s / %s\n", qPrintable(p10g.toString(2)), qPrintable(p10m.toString(2)));
        return false;
    }
    std::printf("%s: month of a %d-row year %.2f ms, month alone %.2f ms (Polje10 %s)\n", sufiks, redova, god.wallMs(),
                mes.wallMs(), qPrintable(p10g.toString(2)));
    const std::string ime = std::string("pdv_month") + sufiks;
    bench::figure(ime + "_ms", god.wallMs(), "ms");
    bench::figure(ime + "_cpu_ms", god.cpuMs(), "ms");
    bench::figure(ime + "_baseline_ms", mes.wallMs(), "ms");
    bench::ratio(ime + "_ratio", god.wallMs(), mes.wallMs());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    const int redova = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    if (!meri(1, redova, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, redova, "_pg"))
        return 1;
    return 0;
}
