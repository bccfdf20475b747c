// Posting 1,000 retail costings of 20 lines one by one (totals, journal order
// through a recording posting engine, input-VAT book row, trade-book row) on
// SQLite, costings from a seeded generator; goal: median under 50 ms.
//   costing_posting_median_ms    median time of one posting;
//   costing_posting_max_ms       the slowest one;
//   costing_totals_median_ms     median of the totals alone (Zbir), for comparison.
// Each with its processor time beside (..._cpu_ms, see BenchFigures.h).

#include "BenchFigures.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/PDVPr.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

// With a fixed seed, every run on the same standard library gets the same costings, so times from
// two builds compare like with like.
constexpr quint32 Seed = 4309;
// The count is also the number of rows main expects in ura and in TrgKnjiga, one per costing in
// each.
constexpr int Costings = 1000;
// The line number doubles as the article code, 1 to 20. Every fourth line takes the lower rate, so
// a costing has 15 lines at 21 and 5 at 7.
constexpr int Lines = 20;

// Writes the two lines of a costing's order the way the ledger's engine
// would, on the connection it is handed, so the posting carries its weight.
class KontirSnimac final : public app::Kontir
{
public:
    // The connection is borrowed, not owned. It has to be set before KnjiziKalk runs, because that
    // method uses the pointer without a null check.
    void setKonekcija(ado::Connection* c) override { m_con = c; }
    // This entry and KnjiziRac write nothing and return an outcome built from false; the order
    // lines come from KnjiziKalk alone.
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    // Of the whole argument list only the protocol, the two amounts prod and nab, and the date are
    // used. prod goes to the debit of 1340 and nab to the credit of 4330.
    app::KontirIshod KnjiziKalk(qint32 p, qint32, Money prod, Money nab, Money, Money, Money, Money, Money, Money,
                                Money, Money, const QDate& datum, const QString&, const QString&, const QString&,
                                const QDate&, const QString&, const QString&, qint16, const QDate&) override
    {
        // Deleting by protocol first makes a repeated posting replace its two lines instead of
        // adding to them, and a failed DELETE skips the INSERT. All the lines share Nalog '1', so
        // the line numbers come from the protocol to stay distinct: 1001 gives 2002 and 2003, 1002
        // gives 2004 and 2005.
        const bool ok = m_con->execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {p})
                        && m_con->execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                                         "Potrazuje, Protokol) VALUES ('1', ?, '1340', ?, ?, 0, ?), "
                                                         "('1', ?, '4330', ?, 0, ?, ?)"),
                                          {2 * p, datum, QVariant::fromValue(prod), p, 2 * p + 1, datum,
                                           QVariant::fromValue(nab), p});
        // A failed statement comes back as an error outcome with the connection's text, unlike the
        // bare false of the other two entries.
        return ok ? app::KontirIshod(true) : app::KontirIshod::greska(1, m_con->lastErrorText());
    }

private:
    // Null until setKonekcija is called.
    ado::Connection* m_con = nullptr;
};

// Shop "02" with its trade book, one supplier, a retail input type that
// goes to every book, and the costings with their goods-ledger rows.
bool generisi(ado::Connection& con, QString* why)
{
    // Runs one statement and, if it fails, leaves the SQL and the error text in *why. Callers stop
    // at the first false, so a later statement can't overwrite the reason.
    auto run = [&](const QString& sql, const QVariantList& v = {}) {
        if (con.execute(sql, v))
            return true;
        *why = sql + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    // The master rows come before the costings that name them by code. Type 100 is deleted before
    // it is inserted, so the INSERT works whether or not the new database already has a row with
    // that number.
    if (!run(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, KnjigaTK) "
                            "VALUES ('02', 'Prodavnica', 3, 0, 1, 1)"))
        || !run(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                               "VALUES ('P1', 'Opsta', 21, 21, 0)"))
        || !run(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                               "VALUES ('P2', 'Niza', 7, 7, 0)"))
        || !run(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('000001', 'Dobavljac', '02345678')"))
        || !run(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 100"))
        || !run(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                               "Interni, KnjigaPDV, KFinansijsko) VALUES (100, 'Kalkulacija', 20, 'U', 1, 1, 0, 1, 1)")))
        return false;
    // One generator feeds all the draws in sequence. Adding, removing or moving a draw changes
    // every value after it, and so the data that earlier times were measured on.
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 500);
    std::uniform_int_distribution<int> pct(0, 20);
    // One transaction spans all 22,000 inserts; without it SQLite would commit each statement
    // separately. An early return leaves before the commit.
    ado::Transaction t(con);
    for (int b = 1; b <= Costings; ++b) {
        // The protocol is the costing number plus 1000, so costing 1 has 1001 and costing 1000 has
        // 2000. The header, the Robno row and the lines all carry it, and main posts with the same
        // sum. The two VAT amounts are random and are not derived from the lines.
        if (!run(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                "BrFakture, DatumFakture, Dospece, Iznos, IznosPDV, IznosPDV2, StopaPDV, StopaPDV2, "
                                "TipkPDV, TipuPDV, CeneFazno, FakturaZtr, Protokol, Knjizeno, IznosZtr) "
                                "VALUES (?, 100, ?, '2024-06-01', '02', '', '000001', ?, '2024-05-30', NULL, 0, ?, ?, 21, "
                                "7, 1, 1, 0, '', ?, 1, 0)"),
                 {b, QStringLiteral("K-%1").arg(b), QStringLiteral("F-%1").arg(b), cents(gen) / 10.0, cents(gen) / 50.0,
                  b + 1000})
            || !run(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat, Protokol1) "
                                   "VALUES (?, 100, ?, '2024-06-01', '02', 0)"),
                    {b + 1000, QStringLiteral("K-%1").arg(b)}))
            return false;
        for (int r = 1; r <= Lines; ++r) {
            const bool niza = r % 4 == 0;
            const double stopa = niza ? 7 : 21;
            const double kol = qty(gen);
            const double fak = cents(gen) / 100.0;
            const double rabat = pct(gen);
            // The purchase price is the invoice price less the rebate, and the selling price, tax
            // included, is half as much again. An invoice price of 200 with 10 percent off gives
            // 180 and 270.
            const double nab = fak * (1 - rabat / 100);
            const double cena = nab * 1.5;
            // Marza, r_izn and pdr_izn are totals for the line, not per piece. For 10 pieces
            // bought at 180 and sold at 270 with a rate of 21, the price without tax is 223.14, so
            // Marza is 431.40, the tax contained in the sales value is 468.60 and the tax on the
            // purchase value is 378.00.
            if (!run(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, FakCena, "
                                    "Rabat, ZavTrosak, NabCena, Cena, Marza, r_izn, pdr_izn, Taksa, Komada, PrCenaKom, "
                                    "Protokol, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, ?, 1)"),
                     // One article per line: a costing holds each once.
                     {b, r, r, niza ? QStringLiteral("P2") : QStringLiteral("P1"), stopa, stopa, kol, fak, rabat, nab, cena,
                      kol * (cena / (1 + stopa / 100) - nab), kol * cena * stopa / (100 + stopa),
                      kol * nab * stopa / 100, b + 1000}))
                return false;
        }
    }
    return t.commit();
}

// Sorts its own copy, so the caller's times stay in posting order. With an even count it takes the
// upper of the two middle values without averaging: for 1,000 times, the element at index 500. An
// empty vector gives 0.
double medijana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Points the data and configuration folders into the temporary directory, before the code
    // below can ask for them.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    test::ScriptedMessageService messages;

    auto db = test::TestDatabase::create(1);
    if (!db)
        return 1;
    ado::Connection& con = db->connection();
    // The run state holds plain pointers to a connection that belongs to db, so they are cleared
    // at the end of main while db still exists. Both roles share the one connection.
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2024");
    app::appState().SifraFirme = QStringLiteral("B1");
    app::opcije().FormatNabCena = app::opcije().FormatPrCena = app::opcije().FormatMPCena = QStringLiteral("#,##0.00");
    // The recorder is registered under the engine's own name before the costing object is made, so
    // a lookup by that name creates a KontirSnimac.
    app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
    vat::registrujKnjige();
    QString why;
    if (!db::createWorkingDatabase(con, &why) || !generisi(con, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }

    auto k = costing::Kalkulacija::napravi();
    if (!k)
        return 1;
    // The type, shop and date repeat what generisi wrote into the headers: 100, '02' and 1 June
    // 2024.
    k->setTip(100);
    k->conKalk = &con;
    k->bStruktura06 = true;
    k->setObjekat(QStringLiteral("02"));
    k->setBroj(1);
    k->setDatum(QDate(2024, 6, 1));

    std::vector<double> zbir, zbirCpu;
    std::vector<double> knjizenje, knjizenjeCpu;
    bench::Stopwatch t;
    int neuspelo = 0;
    // A single costing object does all the postings, so its construction is in none of the times.
    for (int b = 1; b <= Costings; ++b) {
        t.restart();
        k->Zbir(b, false);
        const bench::Lap z = t.lap();
        zbir.push_back(z.wallMs());
        zbirCpu.push_back(z.cpuMs());
        // The restart keeps the separate Zbir call out of the posting time.
        t.restart();
        if (!k->Knjizi(b, b + 1000)) {
            // Only the first failure is printed, but each is counted and fails the run. Its time
            // is still recorded, so the vectors always hold one entry per costing.
            if (++neuspelo == 1)
                std::fprintf(stderr, "posting %d failed: %s\n", b, qPrintable(k->greska().opis));
        }
        const bench::Lap l = t.lap();
        knjizenje.push_back(l.wallMs());
        knjizenjeCpu.push_back(l.cpuMs());
    }
    // The counts check that the postings reached both books, which the return value of Knjizi
    // alone would not show.
    const int ura = con.scalar(QStringLiteral("SELECT COUNT(*) FROM ura")).toInt();
    const int tk = con.scalar(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")).toInt();
    std::printf("%d costings of %d lines posted, %d failed; %d input-VAT rows, %d trade-book rows\n", Costings, Lines,
                neuspelo, ura, tk);
    std::printf("figure costing_posting_median_ms %.2f ms\n", medijana(knjizenje));
    std::printf("figure costing_posting_max_ms %.2f ms\n", *std::max_element(knjizenje.begin(), knjizenje.end()));
    std::printf("figure costing_totals_median_ms %.2f ms\n", medijana(zbir));
    bench::figure("costing_posting_median_cpu_ms", medijana(knjizenjeCpu), "ms");
    bench::figure("costing_posting_max_cpu_ms", *std::max_element(knjizenjeCpu.begin(), knjizenjeCpu.end()), "ms");
    bench::figure("costing_totals_median_cpu_ms", medijana(zbirCpu), "ms");
    // The costing goes first, then the shared partner and item objects, the engine registration
    // and last the run state's pointers.
    k.reset();
    master::oslobodiCPartner();
    master::oslobodiCArtikal();
    app::odjaviMotor(app::Kontir::ime());
    db::runState() = db::RunState{};
    // The exit code reports whether the work was complete, not whether the 50 ms goal was met.
    return neuspelo == 0 && ura == Costings && tk == Costings ? 0 : 1;
}
