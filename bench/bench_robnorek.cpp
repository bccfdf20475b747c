// The goods recapitulations over 1,000,000 ledger lines (100,000 documents
// of 10 lines, 5,000 items in 20 groups, 10 locations) on SQLite, against
// bare grouped sums of the same amounts of the same lines:
//   robnorek_grupe_ms        the groups' kind over every output: query and totals;
//   robnorek_dokumenti_ms    the documents' kind over every output;
//   robnorek_prvih50_ms      the first 50 articles by value;
//                            each with its ratio to the bare grouped sum of
//                            the same amounts by the same key (goal 3);
//   razlika_dokumenti_ms     the margin per document of one location,
//                            against its bare query (goal 2);
//   nabcene_dokument_ms      the purchase-price update of one document of
//                            20 lines: the median over 500 documents.
// Beside each its processor time (see BenchFigures.h).

#include "../src/goods/tests/PostingGenerator.h"

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "goods/reports/NabCeneIzlaza.h"
#include "goods/reports/RazlikaUCeni.h"
#include "goods/reports/RekapitulacijaRobnog.h"
#include "goods/reports/RobnoSve.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;

namespace {

constexpr quint32 Seed = 135;
constexpr int Documents = 100000;
constexpr int Lines = 10;
constexpr int Items = 5000;
constexpr int UpdatedDocuments = 500;
constexpr int UpdatedLines = 20;
const QStringList kObjekti = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};

// The seeded ledger of the posting benchmarks, spread over the ten
// locations, the items over twenty groups, every third line with a
// discount; then the outputs the price update rewrites, at one location.
bool knjige(test::PostingFixture& f)
{
    test::PostingGenerator g(Seed);
    ado::Connection& c = f.con();
    if (!g.artikli(f, Items) || !g.knjiga(f, Documents, Lines, Items)
        || !g.knjiga(f, UpdatedDocuments, UpdatedLines, Items, Documents + 1))
        return false;
    ado::Transaction t(c);
    for (int i = 2; i < kObjekti.size(); ++i)
        if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES (?, ?, 2, 0)"),
                       {kObjekti[i], QStringLiteral("Magacin %1").arg(kObjekti[i])}))
            return false;
    for (int k = 1; k <= 20; ++k)
        if (!c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, ?, ?)"),
                       {k, QStringLiteral("Grupa %1").arg(k)}))
            return false;
    const QStringList sql = {
        QStringLiteral("UPDATE Artikli SET Grupa = 1 + Sifra % 20"),
        QStringLiteral("UPDATE Robno SET Objekat = substr('0' || (1 + Protokol % 10), -2), U_Objekat = '02', "
                       "Dokument = 'D-' || Protokol, Partner = '000001'"),
        QStringLiteral("UPDATE Robno SET Objekat = '01', Promena = 225 WHERE Protokol > %1").arg(Documents),
        QStringLiteral("UPDATE RobnoStavke SET Izlaz = Ulaz + Izlaz, Ulaz = 0 WHERE Protokol > %1").arg(Documents),
        QStringLiteral("UPDATE RobnoStavke SET Objekat = (SELECT r.Objekat FROM Robno r WHERE r.Protokol = RobnoStavke.Protokol), "
                       "Rabat = CASE WHEN RedBroj % 3 = 0 THEN 5 ELSE 0 END, Stopa = 21"),
        QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena, NabCena, MPCena) "
                       "SELECT r.Objekat, rs.Sifra, SUM(rs.Ulaz - rs.Izlaz), 0, MAX(rs.Cena), MAX(rs.NabCena), 0 "
                       "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol GROUP BY r.Objekat, rs.Sifra")};
    for (const QString& q : sql)
        if (!c.execute(q))
            return false;
    return t.commit() && goods::RobnoSve::napravi(c);
}

// Rows of a plain query read to the end.
qint64 procitaj(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QSqlQuery q;
    qint64 n = 0;
    if (!c.select(q, sql, p))
        return -1;
    while (q.next())
        ++n;
    return n;
}

// A kind of the recapitulation as the window runs it: the result read whole
// and the totals over the view.
qint64 vrsta(ado::Connection& c, int v)
{
    goods::FilterRobnoRek f;
    f.opcijaObjekta = 0;
    f.promena = QStringLiteral("2");
    goods::UslovRobnoRek u(c);
    const goods::UpitRekapitulacije q = goods::RekapitulacijaRobnog::upit(v, u, f, false, QStringLiteral("50"));
    ado::Recordset rs;
    if (!rs.open(q.sql, c, ado::CursorType::Static, ado::LockType::ReadOnly, q.parametri))
        return -1;
    ado::Recordset z;
    if (!z.open(q.ukupno, c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, q.parametriUkupno))
        return -1;
    return rs.recordCount();
}

const QString kIzlazi = QStringLiteral(" FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol ");
// The output amounts the recapitulation sums: discount, selling value,
// invoiced value, VAT and purchase value.
const QString kIznosi = QStringLiteral(
    "SUM(rs.Izlaz * rs.ProdCena * rs.Rabat / 100) AS r, SUM(rs.Izlaz * rs.ProdCena + rs.IznosIzlaz) AS v, "
    "SUM(rs.Izlaz * rs.ProdCena + rs.IznosIzlaz) - SUM(rs.Izlaz * rs.ProdCena * rs.Rabat / 100), "
    "SUM(rs.Izlaz * rs.ProdCena * (1 - rs.Rabat / 100) * rs.Stopa / 100), SUM(rs.Izlaz * rs.NabCena)");

void izvesti(const char* ime, const bench::Lap& l, const bench::Lap& osnova)
{
    const std::string n(ime);
    bench::figure(n + "_ms", l.wallMs(), "ms", 0);
    bench::figure(n + "_cpu_ms", l.cpuMs(), "ms", 0);
    bench::ratio(n + "_ratio", l.wallMs(), osnova.wallMs());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::PostingFixture f;
    bench::Stopwatch sat;
    if (!f.pripremi(1) || !f.izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)"),
                                    QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000001', 'Partner')")})
        || !knjige(f)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(f.con().lastErrorText()));
        return 1;
    }
    std::printf("ledger of %d lines made in %.0f s\n", Documents * Lines + UpdatedDocuments * UpdatedLines,
                sat.lap().wallS);
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::appState().Godina = QStringLiteral("2024");
    ado::Connection& c = f.con();
    bool ok = true;

    struct Mera
    {
        const char* ime;
        int vrsta;
        QString osnova;
    };
    const Mera mere[] = {
        {"robnorek_grupe", 3,
         QStringLiteral("SELECT a.Grupa, ") + kIznosi + kIzlazi
             + QStringLiteral("LEFT JOIN Artikli a ON a.Sifra = rs.Sifra WHERE r.Promena >= 200 GROUP BY a.Grupa")},
        {"robnorek_dokumenti", 1,
         QStringLiteral("SELECT r.Dokument, r.Datum, r.Objekat, r.U_Objekat, r.Partner, ") + kIznosi + kIzlazi
             + QStringLiteral("WHERE r.Promena >= 200 GROUP BY r.Dokument, r.Datum, r.Objekat, r.U_Objekat, r.Partner")},
        {"robnorek_prvih50", 10,
         QStringLiteral("SELECT a.Artikal, ") + kIznosi + kIzlazi
             + QStringLiteral("LEFT JOIN Artikli a ON a.Sifra = rs.Sifra WHERE r.Promena >= 200 GROUP BY a.Artikal "
                              "ORDER BY v DESC LIMIT 50")},
    };
    for (const Mera& m : mere) {
        qint64 redova = 0, osnovnih = 0;
        const bench::Lap osnova = bench::best(3, [&] {
            bench::Stopwatch t;
            osnovnih = procitaj(c, m.osnova);
            return t.lap();
        });
        const bench::Lap l = bench::best(3, [&] {
            bench::Stopwatch t;
            redova = vrsta(c, m.vrsta);
            return t.lap();
        });
        std::printf("%s: %lld rows in %.0f ms, bare sum %lld rows in %.0f ms\n", m.ime, redova, l.wallMs(), osnovnih,
                    osnova.wallMs());
        ok = ok && redova > 0 && redova == osnovnih;
        izvesti(m.ime, l, osnova);
    }

    // The margin per document of one location and its bare query.
    {
        goods::FilterRazlike fr;
        fr.objekat = QStringLiteral("01");
        const goods::RazlikaUCeni::Uslov u = goods::RazlikaUCeni::uslov(fr);
        const QString gola = QStringLiteral("Select Dokument, Datum, Sum(Izlaz * NabCena), Sum(Izlaz * ProdCena), "
                                            "Sum((Izlaz * ProdCena) - (Izlaz * NabCena)) from Robno inner Join RobnoStavke "
                                            "on Robno.Protokol = RobnoStavke.Protokol where ")
                             + u.tekst + QStringLiteral(" group By Dokument, Datum");
        qint64 redova = 0, osnovnih = 0;
        const bench::Lap osnova = bench::best(3, [&] {
            bench::Stopwatch t;
            osnovnih = procitaj(c, gola, u.parametri);
            return t.lap();
        });
        const bench::Lap l = bench::best(3, [&] {
            bench::Stopwatch t;
            auto rs = goods::RazlikaUCeni::poDokumentima(c, u);
            if (rs)
                goods::RazlikaUCeni::saberi(*rs);
            redova = rs ? rs->recordCount() : -1;
            return t.lap();
        });
        std::printf("razlika_dokumenti: %lld rows in %.0f ms, bare query %.0f ms\n", redova, l.wallMs(), osnova.wallMs());
        ok = ok && redova > 0 && redova == osnovnih;
        izvesti("razlika_dokumenti", l, osnova);
    }

    // The price update, one document at a time.
    {
        master::clsArtikal* art = master::napraviCArtikal();
        if (!art)
            return 1;
        goods::NabCeneIzlaza n(*art, false, false);
        QList<double> zid, cpu;
        int uspelo = 0;
        for (int p = Documents + 1; p <= Documents + UpdatedDocuments; ++p) {
            art->setObjekat(QStringLiteral("01"));
            art->mDod = c.scalar(QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = ?"), {p}).toDate();
            bench::Stopwatch t;
            uspelo += n.AzurirajNabCene(p);
            const bench::Lap l = t.lap();
            zid << l.wallMs();
            cpu << l.cpuMs();
        }
        std::sort(zid.begin(), zid.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("nabcene: %d of %d documents updated, median %.1f ms\n", uspelo, UpdatedDocuments,
                    zid[zid.size() / 2]);
        ok = ok && uspelo == UpdatedDocuments;
        bench::figure("nabcene_dokument_ms", zid[zid.size() / 2], "ms", 1);
        bench::figure("nabcene_dokument_cpu_ms", cpu[cpu.size() / 2], "ms", 1);
        master::oslobodiCArtikal();
    }
    return ok ? 0 : 1;
}
