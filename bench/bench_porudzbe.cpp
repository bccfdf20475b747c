// The customer order form over 100,000 seeded orders of 500 customers with
// 1,000,000 lines (ten an order):
//   porudzbe_lista_ms     the form opened until its list stands with the
//                         first order shown (its lines and totals);
//   porudzbe_lista_baseline_ms  a plain forward-only read of the same list;
//   porudzbe_pomak_ms     the median move onto another order: its lines read,
//                         the footer totals by the VAT rule, the grid bound
//                         (goal: within 3x of the bare lines query);
//   porudzbe_pomak_baseline_ms  the bare lines query of the same orders.
// Each with its processor time and ratio (see BenchFigures.h).  SQLite
// always, PostgreSQL too when VRK_TEST_PG names a server (suffix _pg).
#include "BenchFigures.h"
#include "commercial/editor/OblikPorudzbe.h"
#include "commercial/orders/frmPorudzbaKup.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;

namespace {

constexpr int Porudzbi = 100000;
constexpr int Stavki = 10;
constexpr int Kupaca = 500;
constexpr int Artikala = 500;
constexpr int Pomaka = 200;

const QString kBrojac = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Seeded: every run makes the same books.
bool napuni(test::PorudzbeFixture& f)
{
    ado::Connection& c = f.con();
    ado::Transaction tx(c);
    QRandomGenerator g(20251);
    QSqlQuery a(vrk::ado::detail::DriverAccess::database(c));
    a.prepare(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena, Jm, Status) VALUES "
                             "(?, ?, ?, ?, ?, 'kom', 1)"));
    for (int i = 1; i <= Artikala; ++i) {
        a.addBindValue(1000 + i);
        a.addBindValue(QStringLiteral("B%1").arg(i));
        a.addBindValue(QStringLiteral("Artikal %1").arg(i));
        a.addBindValue(g.bounded(4) == 0 ? QStringLiteral("P2") : QStringLiteral("P1"));
        a.addBindValue(double(100 + g.bounded(100000)) / 100.0);
        if (!a.exec())
            return false;
    }
    for (int i = 1; i <= Kupaca; ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES (?, ?, 'Bar')"),
                       {QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(i)}))
            return false;
    const bool ok =
        c.execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Naslov, Objekat, Putnik, Status) ")
                  + kBrojac.arg(Porudzbi)
                  + QStringLiteral("SELECT 'P' || i, 'K' || SUBSTR(CAST(1000 + (i * 7) % %1 + 1 AS VARCHAR(10)), 2, 3), "
                                   "'2024-03-01', 'Porudzba', '01', '007', i % 4 FROM n")
                        .arg(Kupaca))
        && c.execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Jm, "
                                    "Cena, Rabat, Stopa, Tarifa) ")
                     + kBrojac.arg(Porudzbi * Stavki)
                     + QStringLiteral("SELECT 1000000 + (i - 1) / %1 + 1, 1000 + (i * 13) % %2 + 1, i % 7, i % 9 + 1, "
                                      "'kom', (i % 997) + 0.25, i % 3 * 5, 21, 'P1' FROM n")
                           .arg(Stavki)
                           .arg(Artikala));
    return ok && tx.commit();
}

bool meri(int dialect, const std::string& sufiks)
{
    test::PorudzbeFixture f;
    if (!f.open(dialect)) {
        std::printf("%s: not available here\n", dialect == 3 ? "PostgreSQL" : "SQLite");
        return true;
    }
    if (!f.pripremiKnjige() || !napuni(f)) {
        std::fprintf(stderr, "books failed: %s\n", qPrintable(f.con().lastErrorText()));
        return false;
    }
    ado::Connection& c = f.con();
    const QString lista = QStringLiteral(
        "Select PorudzbeKupca.*, p.NazivFirme, p.Mesto, p.Ulica as Adresa, p.Partner as PPartner from PorudzbeKupca "
        "left join Partneri as p on PorudzbeKupca.Partner = p.Partner Order by PorudzbeKupca.Id");

    // The list read plainly.
    bench::Stopwatch t;
    qint64 procitano = 0;
    {
        QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
        q.setForwardOnly(true);
        q.exec(lista);
        const int kolona = q.record().count();
        while (q.next())
            for (int k = 0; k < kolona; ++k)
                procitano += q.value(k).isNull() ? 0 : 1;
    }
    const bench::Lap osnovaListe = t.lap();
    t.restart();
    commercial::frmPorudzbaKup* forma = commercial::frmPorudzbaKup::Prikaz();
    const bench::Lap listaLap = t.lap();
    if (!forma) {
        std::fprintf(stderr, "form failed: %s\n", qPrintable(f.messages.texts().join(QStringLiteral(" / "))));
        return false;
    }
    QCoreApplication::processEvents();

    QRandomGenerator g(20252);
    std::vector<qint64> mesta;
    for (int k = 0; k < Pomaka; ++k)
        mesta.push_back(1 + g.bounded(Porudzbi));
    bench::Runs vremena, osnove;
    qint64 redova = 0;
    for (int k = 0; k < Pomaka; ++k) {
        t.restart();
        forma->rs0->setAbsolutePosition(mesta[k]);
        const bench::Lap l = t.lap();
        redova += forma->Rs1 ? forma->Rs1->recordCount() : 0;
        // The bare lines query of the same order, as the baseline.
        const qint32 broj = forma->TekuciBroj;
        t.restart();
        {
            ado::Recordset rs;
            rs.open(commercial::upitStavki(commercial::Vrsta::K) + QString::number(broj), *forma->konekcija,
                    ado::CursorType::Static, ado::LockType::Optimistic);
        }
        const bench::Lap o = t.lap();
        // The first moves warm the caches, as a form that has shown its list has.
        if (k >= 20) {
            vremena.add(l);
            osnove.add(o);
        }
    }
    delete forma;
    std::printf("%s: %lld values of the list read plainly, %lld lines shown in %zu timed moves\n",
                sufiks.empty() ? "SQLite" : "PostgreSQL", static_cast<long long>(procitano),
                static_cast<long long>(redova), vremena.wallMs.size());
    bench::figure("porudzbe_lista_ms" + sufiks, listaLap.wallMs(), "ms");
    bench::figure("porudzbe_lista_cpu_ms" + sufiks, listaLap.cpuMs(), "ms");
    bench::figure("porudzbe_lista_baseline_ms" + sufiks, osnovaListe.wallMs(), "ms");
    bench::figure("porudzbe_lista_baseline_cpu_ms" + sufiks, osnovaListe.cpuMs(), "ms");
    bench::ratio("porudzbe_lista" + sufiks, listaLap.wallMs(), osnovaListe.wallMs());
    bench::ratio("porudzbe_lista_cpu" + sufiks, listaLap.cpuMs(), osnovaListe.cpuMs());
    bench::medianAgainstBaseline("porudzbe_pomak", sufiks, vremena, osnove);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!meri(1, ""))
        return 1;
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
