// The recapitulation of outgoing invoices over 200,000 posted invoices of
// 1,000,000 lines (2,000 customers, three rates) on SQLite, the VAT by the
// document rule:
//   izvrek_kupci_ms      the year per customer (kind 3, summary);
//   izvrek_dokumenti_ms  a month per document (kind 1).
// Each with its processor time and its ratio to a bare grouped sum over the
// same lines in the same run (see BenchFigures.h).

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "goods/reports/UpitIzvRekF.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 110;
constexpr int Invoices = 200000;
constexpr int Lines = 5;
constexpr int Customers = 2000;

bool knjige(ado::Connection& c)
{
    QRandomGenerator g(Seed);
    ado::Transaction t(c);
    // The partner columns a year's upgrade adds.
    for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
        if (!db::addColumnIfMissing(c, QStringLiteral("Partneri"), k))
            return false;
    bench::Punjac partneri(c, QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES "), 3);
    for (int p = 1; p <= Customers; ++p)
        if (!partneri.dodaj({QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')), QStringLiteral("Kupac %1").arg(p),
                             QStringLiteral("Mjesto %1").arg(p % 40)}))
            return false;
    bench::Punjac glave(c, QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Putnik, "
                                          "Placanje, Knjizeno) VALUES "),
                        9);
    bench::Punjac stavke(c, QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, "
                                           "Stopa, Porez, NabCena) VALUES "),
                         11);
    const double stope[3] = {21, 7, 0};
    for (int b = 1; b <= Invoices; ++b) {
        if (!glave.dodaj({b, QStringLiteral("R-%1").arg(b), 225, QDate(2024, 1, 1).addDays(b % 360).toString(Qt::ISODate),
                          QStringLiteral("01"), QStringLiteral("%1").arg(1 + int(g.bounded(Customers)), 6, 10, QLatin1Char('0')),
                          QStringLiteral("P1"), 1, 1}))
            return false;
        for (int l = 1; l <= Lines; ++l) {
            const double kol = 1 + int(g.bounded(10));
            const double cena = (100 + int(g.bounded(5000))) / 100.0;
            if (!stavke.dodaj({b, l, 1 + int(g.bounded(5000)), kol, cena, QString::number(kol * cena, 'f', 2),
                               g.bounded(3) * 5, QStringLiteral("P1"), stope[g.bounded(3)], 1, cena * 0.7}))
                return false;
        }
    }
    return partneri.posalji() && glave.posalji() && stavke.posalji() && t.commit();
}

qint64 procitaj(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QSqlQuery q;
    if (!c.select(q, sql, p)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
        return -1;
    }
    qint64 n = 0;
    while (q.next())
        ++n;
    return n;
}

qint64 rekapitulacija(ado::Connection& c, const goods::UlazIzvRekF& u, const goods::FilterIzvRekF& f)
{
    const auto uslov = goods::napraviUslovIzvRekF(f, QStringLiteral("Racun0"), QStringLiteral("Racun"), c.dialect());
    const auto upit = goods::sastaviUpitIzvRekF(goods::sablonIzvRekF(u), QStringLiteral("Racun0"), QStringLiteral("Racun"),
                                                uslov);
    return procitaj(c, upit.sql, upit.parametri);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto db = test::TestDatabase::createWorking(1);
    if (!db || !knjige(db->connection())) {
        std::fprintf(stderr, "fixture: %s\n", db ? qPrintable(db->connection().lastErrorText()) : "no database");
        return 1;
    }
    ado::Connection& c = db->connection();
    const QString osnova = QStringLiteral("SELECT h.Partner, SUM(l.Iznos), SUM(l.Iznos * l.Rabat / 100), "
                                          "SUM(l.Iznos * l.Stopa / 100) FROM Racun0 h LEFT JOIN Racun l ON h.Broj = l.Broj "
                                          "LEFT JOIN Partneri p ON h.Partner = p.Partner WHERE h.Knjizeno <> 0 "
                                          "GROUP BY h.Partner");
    goods::FilterIzvRekF godina;
    godina.odDatuma = QStringLiteral("01.01.2024");
    godina.doDatuma = QStringLiteral("31.12.2024");
    goods::UlazIzvRekF kupci;
    kupci.vrsta = 3;
    kupci.zbirno = true;
    bench::Stopwatch t;
    const qint64 redovaKupci = rekapitulacija(c, kupci, godina);
    const bench::Lap lapKupci = t.lap();
    t.restart();
    const qint64 osnovaRedova = procitaj(c, osnova);
    const bench::Lap lapOsnova1 = t.lap();

    goods::FilterIzvRekF mesec;
    mesec.odDatuma = QStringLiteral("01.06.2024");
    mesec.doDatuma = QStringLiteral("30.06.2024");
    goods::UlazIzvRekF dokumenti;
    t.restart();
    const qint64 redovaDokumenti = rekapitulacija(c, dokumenti, mesec);
    const bench::Lap lapDokumenti = t.lap();
    t.restart();
    procitaj(c, osnova);
    const bench::Lap lapOsnova2 = t.lap();
    std::printf("the year per customer: %lld rows in %.0f ms; a month per document: %lld rows in %.0f ms; "
                "grouped sum of %lld customers: %.0f / %.0f ms\n",
                redovaKupci, lapKupci.wallMs(), redovaDokumenti, lapDokumenti.wallMs(), osnovaRedova, lapOsnova1.wallMs(),
                lapOsnova2.wallMs());
    bench::figure("izvrek_kupci_ms", lapKupci.wallMs(), "ms", 0);
    bench::figure("izvrek_kupci_cpu_ms", lapKupci.cpuMs(), "ms", 0);
    bench::ratio("izvrek_kupci_ratio", lapKupci.wallMs(), lapOsnova1.wallMs());
    bench::figure("izvrek_dokumenti_ms", lapDokumenti.wallMs(), "ms", 0);
    bench::figure("izvrek_dokumenti_cpu_ms", lapDokumenti.cpuMs(), "ms", 0);
    bench::ratio("izvrek_dokumenti_ratio", lapDokumenti.wallMs(), lapOsnova2.wallMs());
    return redovaKupci > 0 && redovaDokumenti > 0 ? 0 : 1;
}
