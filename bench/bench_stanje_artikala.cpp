// The article finder over 5,000 items kept at 10 locations (50,000 stock
// rows), on SQLite and, when VRK_TEST_PG names a server, on PostgreSQL
// (figures there end in "_pg"):
//   stanje_lista_ms   the window opened in the stock mode: the stock list
//                     read whole, sorted and bound to the grid (goal 500 ms);
//   stanje_trazi_ms   the median of name keystrokes, each a search of the
//                     stock list sorted by name (goal 30 ms).
// Beside each its processor time (see BenchFigures.h).  Items and stock come
// from a seeded generator, so every run measures the same data.

#include "../src/master/tests/MasterFixture.h"
#include "platform/ado/DriverAccess.h"

#include "BenchFigures.h"
#include "core/launch/ProgramInfo.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/SettingsFiles.h"
#include "goods/StanjeArtikala.h"
#include "goods/views/frmStanje.h"
#include "platform/ado/Recordset.h"
#include "platform/settings/Registry.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vrk;

namespace {

constexpr int Items = 5000;
constexpr int Locations = 10;

const char* const Slogovi[] = {"ka", "lo", "mi", "ne", "po", "ru", "sa", "te", "vi", "zo"};

QString naziv(QRandomGenerator& g)
{
    QString n;
    for (int i = 0; i < 3; ++i)
        n += QLatin1String(Slogovi[g.bounded(10)]);
    return n + QStringLiteral(" %1").arg(g.bounded(1000));
}

bool napuni(ado::Connection& c)
{
    QRandomGenerator g(20261218);
    ado::Transaction t(c);
    QSqlQuery a(vrk::ado::detail::DriverAccess::database(c));
    a.prepare(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tarifa, Cena, Grupa, "
                             "Kategorija, Tip, Dobavljac, Status) VALUES (?, ?, ?, 'kom', ?, 'P1', ?, ?, ?, 0, ?, 1)"));
    QSqlQuery s(vrk::ado::detail::DriverAccess::database(c));
    s.prepare(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 1; i <= Items; ++i) {
        const double cena = double(100 + g.bounded(10000)) / 100;
        a.addBindValue(i);
        a.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        a.addBindValue(naziv(g));
        a.addBindValue(QStringLiteral("860%1").arg(i, 10, 10, QLatin1Char('0')));
        a.addBindValue(cena);
        a.addBindValue(int(1 + g.bounded(40)));
        a.addBindValue(int(1 + g.bounded(20)));
        a.addBindValue(QStringLiteral("%1").arg(1 + g.bounded(200), 6, 10, QLatin1Char('0')));
        if (!a.exec())
            return false;
        for (int o = 1; o <= Locations; ++o) {
            s.addBindValue(QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0')));
            s.addBindValue(i);
            s.addBindValue(double(g.bounded(200)));
            s.addBindValue(g.bounded(4) == 0 ? double(g.bounded(5)) : 0.0);
            s.addBindValue(cena);
            if (!s.exec())
                return false;
        }
    }
    return t.commit();
}

double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool meri(int dialekt)
{
    test::MasterFixture f;
    if (!f.open(dialekt)) {
        std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
        return true;
    }
    QString why;
    if (!db::createWorkingDatabase(f.con(), &why) || !napuni(f.con())) {
        std::printf("seeding failed: %s %s\n", qPrintable(why), qPrintable(f.con().lastErrorText()));
        return false;
    }
    const std::string sufiks = dialekt == 3 ? "_pg" : "";
    app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Zalihe") && n == 1; });
    app::userRegistry().setValue(app::programTitle(), QStringLiteral("Trazi"), QStringLiteral("TabSelekt"),
                                 QStringLiteral("2"));
    // The item master is the program's shared list, open before the window.
    master::napraviCArtikal()->Refresh();

    // A first read warms the database's cache; the baseline is the same
    // list read plainly into a read-only recordset.
    {
        ado::Recordset rs;
        rs.open(goods::upitStanja(false, false), f.con(), ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    bench::Stopwatch t;
    {
        ado::Recordset rs;
        rs.open(goods::upitStanja(false, false), f.con(), ado::CursorType::Static, ado::LockType::ReadOnly);
    }
    const bench::Lap osnova = t.lap();

    t.restart();
    auto* w = new goods::frmStanje;
    w->Prikaz(QVariant(), QString(), false);
    QElapsedTimer rok;
    rok.start();
    while (w->rsStanje && w->rsStanje->isFetching() && rok.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bench::Lap lista = t.lap();
    const qint64 redova = w->rsStanje ? w->rsStanje->recordCount() : -1;

    // Name keystrokes: the syllables of generated names, typed one letter
    // after another and started afresh for each word.
    std::vector<double> zid, cpu;
    QRandomGenerator g(7);
    for (int rec = 0; rec < 40; ++rec) {
        QString tekst;
        w->Text1[1]->clear();
        for (int i = 0; i < 3; ++i) {
            const QLatin1String slog(Slogovi[g.bounded(10)]);
            for (QChar ch : QString(slog)) {
                tekst += ch;
                bench::Stopwatch k;
                w->Text1[1]->setText(tekst);
                const bench::Lap l = k.lap();
                zid.push_back(l.wallMs());
                cpu.push_back(l.cpuMs());
            }
        }
    }
    const bool ok = redova == Items * Locations && w->TabSelekt == 2;
    std::printf("%s: %lld stock rows in the finder, %zu name keystrokes\n", dialekt == 3 ? "PostgreSQL" : "SQLite",
                static_cast<long long>(redova), zid.size());
    delete w;
    app::postaviProveruPrava(nullptr);
    bench::figure("stanje_lista_ms" + sufiks, lista.wallMs(), "ms", 0);
    bench::figure("stanje_lista_cpu_ms" + sufiks, lista.cpuMs(), "ms", 0);
    bench::figure("stanje_lista_baseline_ms" + sufiks, osnova.wallMs(), "ms", 0);
    bench::ratio("stanje_lista" + sufiks, lista.wallMs(), osnova.wallMs());
    bench::figure("stanje_trazi_ms" + sufiks, medijana(zid), "ms");
    bench::figure("stanje_trazi_cpu_ms" + sufiks, medijana(cpu), "ms");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    bool ok = true;
    for (int dialekt : {1, 3})
        ok = meri(dialekt) && ok;
    return ok ? 0 : 1;
}
