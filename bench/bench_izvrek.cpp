// The recapitulation of outgoing invoices over 200,000 posted invoices of
// 1,000,000 lines (2,000 customers, three rates) on SQLite, the VAT by the
// document rule:
//   izvrek_kupci_ms      the year per customer (kind 3, summary);
//   izvrek_dokumenti_ms  a month per document (kind 1).
// Each with its processor time and its ratio to a bare grouped sum over the
// same lines in the same run (see BenchFigures.h), each the median of five
// runs taken in turn.  PostgreSQL is measured too when VRK_TEST_PG names a
// server (figures ending in _pg).
//
//   bench_izvrek [--dump FILE]   FILE: the rows of both reports, one a
//                                line, the amounts to the cent, to compare
//                                two builds by (".pg" appended on PostgreSQL)

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "goods/reports/UpitIzvRekF.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 110;
constexpr int Invoices = 200000;
constexpr int Lines = 5;
constexpr int Customers = 2000;
constexpr int Runs = 5;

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
        if (!glave.dodaj({b, QStringLiteral("R-%1").arg(b), 225, QDate(2024, 1, 1).addDays(b % 360),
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
    return partneri.posalji() && glave.posalji() && stavke.posalji() && t.commit()
           && (c.dialect() != ado::Dialect::Postgres || c.execute(QStringLiteral("ANALYZE")));
}

// The rows read, written out when a file is given: text as it is, numbers
// to the cent, dates as days.
qint64 procitaj(ado::Connection& c, const QString& sql, const QVariantList& p = {}, QFile* ispis = nullptr)
{
    QSqlQuery q;
    if (!c.select(q, sql, p)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
        return -1;
    }
    qint64 n = 0;
    const int kolona = ispis ? q.record().count() : 0;
    while (q.next()) {
        ++n;
        if (!ispis)
            continue;
        QStringList r;
        for (int i = 0; i < kolona; ++i) {
            const QVariant v = q.value(i);
            bool broj = false;
            const double d = v.toDouble(&broj);
            QString t = v.isNull() ? QStringLiteral("NULL")
                        : broj && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 2)
                                                                   : v.toString();
            // A day as a day: the embedded database keeps a date as text
            // with its midnight, the server as a date.
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                t = v.toDate().toString(Qt::ISODate);
            else if (t.size() == 19 && t.endsWith(QLatin1String(" 00:00:00")))
                t.chop(9);
            r << t;
        }
        ispis->write(r.join(u'|').toUtf8() + '\n');
    }
    return n;
}

qint64 rekapitulacija(ado::Connection& c, goods::UlazIzvRekF u, const goods::FilterIzvRekF& f, QFile* ispis)
{
    u.dialect = c.dialect();
    const auto uslov = goods::napraviUslovIzvRekF(f, QStringLiteral("Racun0"), QStringLiteral("Racun"), c.dialect());
    const auto upit = goods::sastaviUpitIzvRekF(goods::sablonIzvRekF(u), QStringLiteral("Racun0"), QStringLiteral("Racun"),
                                                uslov);
    return procitaj(c, upit.sql, upit.parametri, ispis);
}

bool meri(int dialekt, const QString& dump)
{
    auto db = test::TestDatabase::createWorking(dialekt);
    if (!db) {
        std::printf("PostgreSQL: VRK_TEST_PG is not set, skipped\n");
        return true;
    }
    const std::string sufiks = dialekt == 3 ? "_pg" : "";
    if (!knjige(db->connection())) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(db->connection().lastErrorText()));
        return false;
    }
    QFile ispis(dump + (dialekt == 3 ? QStringLiteral(".pg") : QString()));
    QFile* f = dump.isEmpty() ? nullptr : &ispis;
    if (f && !f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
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
    goods::FilterIzvRekF mesec;
    mesec.odDatuma = QStringLiteral("01.06.2024");
    mesec.doDatuma = QStringLiteral("30.06.2024");
    goods::UlazIzvRekF dokumenti;
    // Each report and the baseline in turn, several times, by their
    // medians: a load that swings on a shared machine then weighs on both
    // alike.  The rows are written out on the first run only.
    bench::Runs lapKupci, lapOsnova1, lapDokumenti, lapOsnova2;
    qint64 redovaKupci = 0, redovaDokumenti = 0, osnovaRedova = 0;
    for (int i = 0; i < Runs; ++i) {
        QFile* zapis = i == 0 ? f : nullptr;
        bench::Stopwatch t;
        redovaKupci = rekapitulacija(c, kupci, godina, zapis);
        lapKupci.add(t.lap());
        t.restart();
        osnovaRedova = procitaj(c, osnova);
        lapOsnova1.add(t.lap());
        t.restart();
        redovaDokumenti = rekapitulacija(c, dokumenti, mesec, zapis);
        lapDokumenti.add(t.lap());
        t.restart();
        procitaj(c, osnova);
        lapOsnova2.add(t.lap());
        if (redovaKupci <= 0 || redovaDokumenti <= 0)
            return false;
    }
    const double kupciMs = bench::median(lapKupci.wallMs), osnova1Ms = bench::median(lapOsnova1.wallMs);
    const double dokumentiMs = bench::median(lapDokumenti.wallMs), osnova2Ms = bench::median(lapOsnova2.wallMs);
    std::printf("%s: the year per customer: %lld rows in %.0f ms; a month per document: %lld rows in %.0f ms; "
                "grouped sum of %lld customers: %.0f / %.0f ms (medians of %d runs)\n",
                dialekt == 3 ? "PostgreSQL" : "SQLite", redovaKupci, kupciMs, redovaDokumenti, dokumentiMs,
                osnovaRedova, osnova1Ms, osnova2Ms, Runs);
    bench::figure("izvrek_kupci_ms" + sufiks, kupciMs, "ms", 0);
    bench::figure("izvrek_kupci_cpu_ms" + sufiks, bench::median(lapKupci.cpuMs), "ms", 0);
    bench::ratio("izvrek_kupci_ratio" + sufiks, kupciMs, osnova1Ms);
    bench::figure("izvrek_dokumenti_ms" + sufiks, dokumentiMs, "ms", 0);
    bench::figure("izvrek_dokumenti_cpu_ms" + sufiks, bench::median(lapDokumenti.cpuMs), "ms", 0);
    bench::ratio("izvrek_dokumenti_ratio" + sufiks, dokumentiMs, osnova2Ms);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dump = args.size() == 3 && args[1] == QLatin1String("--dump") ? args[2] : QString();
    for (int dialekt : {1, 3})
        if (!meri(dialekt, dump))
            return 1;
    return 0;
}
