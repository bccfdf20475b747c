// Posting 1,000 write-off records of 20 lines one by one through the
// write-off engine (un-posting check, goods-ledger document and lines, stock
// rebuild of its items, the record's marks, journal lines through a
// recording posting engine, one transaction), records from a seeded
// generator, on SQLite; the baseline posts the same records through the
// stock engine and the posting engine directly, in the same run.
//   otpis_posting_median_ms   median time of one record's posting;
//   otpis_direct_median_ms    median of the baseline;
//   otpis_posting_median_ratio  the first over the second (goal: within 1.5).
// Each with its processor time beside (..._cpu_ms, see BenchFigures.h).

#include "BenchFigures.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "goods/posting/clsRobno.h"
#include "goods/writeoff/OtpisPodaci.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

// Writes two hundred items and a set of unposted records into a fresh SQLite database, keeping
// their lines in memory too. Both ways of posting then take turns on the same record number: one
// gets just the number and works from the stored rows, the other gets the lines from memory and
// makes its own goods document. They share the connection and the journal engine registered at the
// start, which has to be in place before the first posting. Wall and processor times go into four
// lists whose medians are printed, and a failed posting makes the exit code 1.
constexpr quint32 Seed = 5031;
constexpr int Records = 1000;
constexpr int Lines = 20;
constexpr int Promena = 503;

// Writes two journal lines per document on the connection it is handed,
// so the posting carries the ledger's weight.
class KontirSnimac final : public app::Kontir
{
public:
    // Has to come before Knjizi: the pointer starts null, is used there without a check, and is
    // not owned here.
    void setKonekcija(ado::Connection* c) override { m_con = c; }
    app::KontirIshod Knjizi(qint32 p, qint32, const QDate& datum, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        // Deleting by Protokol first lets the same document be posted again without doubling its
        // lines. Line numbers 2p and 2p + 1 keep documents apart within the single Nalog '1': p =
        // 5 takes 10 and 11, p = 6 takes 12 and 13. One line debits 1 and the other credits 1, so
        // the pair balances.
        const bool ok = m_con->execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {p})
                        && m_con->execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                                         "Potrazuje, Protokol) VALUES ('1', ?, '9000', ?, 1, 0, ?), "
                                                         "('1', ?, '1320', ?, 0, 1, ?)"),
                                          {2 * p, datum, p, 2 * p + 1, datum, p});
        return ok ? app::KontirIshod(true) : app::KontirIshod::greska(1, m_con->lastErrorText());
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        // Reports failure and writes nothing, since both paths measured here post through Knjizi.
        return false;
    }

private:
    ado::Connection* m_con = nullptr;
};

// One line of a record as generated, kept so that direktno can post the same values that generisi
// stored in Otpis.
struct Red
{
    qint32 sifra;
    Money kolicina, cena, nabCena;
    float stopa;
};

// Fills the tables and zapisnici in step: record b stands at index b - 1. The first failure ends
// the fill with the statement and the database's message in why.
bool generisi(ado::Connection& con, QList<QList<Red>>& zapisnici, QString* why)
{
    auto run = [&](const QString& sql, const QVariantList& v = {}) {
        if (con.execute(sql, v))
            return true;
        *why = sql + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    if (!run(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('01', 'Magacin', 2, 0, 0)")))
        return false;
    goods::OtpisPodaci tipovi(con);
    // The kinds of change are added before the UPDATE, because an UPDATE that matches no row still
    // counts as success and a missing Promena would pass unnoticed here.
    if (!tipovi.DodajVrstePromena()
        || !run(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 22, KFinansijsko = 1 WHERE Promena = ?"), {Promena}))
        return false;
    // The generator yields the same sequence everywhere for a given seed, but how the
    // distributions map it is left to the standard library, so amounts may differ between library
    // implementations. Adding or moving a draw changes all the data after it.
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> qty(1, 50);
    ado::Transaction t(con);
    for (int s = 1; s <= 200; ++s)
        if (!run(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                "VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                 {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}))
            return false;
    for (int b = 1; b <= Records; ++b) {
        QList<Red> linije;
        // The first item is at most 200 - 20 = 180, so the last line reaches item 199 at most and
        // stays among the 200 items written above. Consecutive numbers also mean that no item
        // repeats within a record.
        std::uniform_int_distribution<int> prvi(1, 200 - Lines);
        const int od = prvi(gen);
        for (int r = 0; r < Lines; ++r) {
            const Money cena = Money::fromUnits(qint64(cents(gen)) * 100);
            linije << Red{od + r, Money::fromUnits(qint64(qty(gen)) * 10000), cena,
                          Money::fromUnits(cena.units() * 2 / 3), r % 4 == 0 ? 7.f : 21.f};
        }
        zapisnici << linije;
        // Knjizeno and Protokol start at 0, so the record enters the measurement unposted.
        if (!run(QStringLiteral("INSERT INTO Otpis0 (Broj, Objekat, Dokument, Datum, Knjizeno, SaPorezom, Protokol, "
                                "Promena) VALUES (?, '01', ?, '2025-03-05', 0, 1, 0, ?)"),
                 {b, QStringLiteral("RA-%1").arg(b, 4, 10, QLatin1Char('0')), Promena}))
            return false;
        int rb = 0;
        for (const Red& l : linije)
            if (!run(QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa, NabCena) "
                                    "VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                     {b, ++rb, l.sifra, QVariant::fromValue(l.kolicina), QVariant::fromValue(l.cena), double(l.stopa),
                      QVariant::fromValue(l.nabCena)}))
                return false;
    }
    // A single commit covers the items and all the records, which spares a disk sync for each
    // insert.
    return t.commit();
}

// The same record posted by the engines themselves.
bool direktno(ado::Connection& con, int b, const QList<Red>& linije)
{
    // One transaction spans goods document, stock and journal, as a single record's posting should
    // be comparable in commits. The early returns below leave it uncommitted.
    ado::Transaction t(con);
    goods::clsRobno robno;
    robno.setKonekcija(&con);
    const QDate datum(2025, 3, 5);
    // The key returned here ties the steps together: the stock rebuild and the journal lines both
    // take it, and 0 means that no document was made.
    const qint32 kljuc = robno.NoviDokument(Promena, datum, QStringLiteral("01"), 0, QString(), QString(), QVariant(),
                                            QVariant(), QString(), QStringLiteral("D-%1").arg(b));
    if (kljuc == 0)
        return false;
    for (const Red& l : linije) {
        qint32 s = l.sifra;
        if (!robno.NovaStavka(s, l.kolicina, l.nabCena, Promena, Money(), 0, l.stopa, true, l.nabCena, l.cena))
            return false;
    }
    // Comes after the last line is added, so that the rebuild takes in the whole document.
    if (!robno.AzurirajLager(kljuc, false))
        return false;
    auto k = app::Kontir::napravi();
    k->setKonekcija(&con);
    if (!k->Knjizi(kljuc, Promena, datum, QStringLiteral("01"), QString(), QStringLiteral("D-%1").arg(b), QDate(),
                   QString(), QString(), Money(), Money(), QString(), Money()))
        return false;
    return t.commit();
}

// Takes the list by value, so sorting leaves the caller's order alone. With an even count it gives
// the upper of the two middle values without averaging: 4, 1, 3, 2 gives 3. An empty list gives 0.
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
    // Set before settings or data folders are asked for, so the run works in the temporary folder
    // and not in the user's own.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    test::ScriptedMessageService messages;

    auto db = test::TestDatabase::create(1);
    if (!db)
        return 1;
    ado::Connection& con = db->connection();
    // The global state holds bare pointers to the connection owned by db, so db has to live as
    // long as anything that posts.
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2025");
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    // The factory is registered under the name of the Kontir interface, ahead of the loop, because
    // direktno asks Kontir::napravi() for its engine without naming a class.
    app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
    QString why;
    QList<QList<Red>> zapisnici;
    if (!db::createWorkingDatabase(con, &why) || !generisi(con, zapisnici, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }

    goods::OtpisPodaci otpis(con);
    std::vector<double> kroz, krozCpu, dir, dirCpu;
    bench::Stopwatch t;
    int neuspelo = 0;
    // Alternated, so the load of the machine falls on both alike.
    for (int b = 1; b <= Records; ++b) {
        t.restart();
        const goods::IshodOtpisa i = otpis.Knjizi(b);
        const bench::Lap l = t.lap();
        // The counter is shared by both paths, and just the first failure of the whole run is
        // printed, so that one cause does not fill the screen with a thousand messages.
        if (!i.uspeh() && ++neuspelo == 1)
            std::fprintf(stderr, "record %d: %s\n", b, qPrintable(i.razlog));
        kroz.push_back(l.wallMs());
        krozCpu.push_back(l.cpuMs());
        t.restart();
        // Records count from 1 and the list from 0, hence b - 1.
        if (!direktno(con, b, zapisnici.at(b - 1)) && ++neuspelo == 1)
            std::fprintf(stderr, "direct %d: %s\n", b, qPrintable(con.lastErrorText()));
        const bench::Lap d = t.lap();
        dir.push_back(d.wallMs());
        dirCpu.push_back(d.cpuMs());
    }
    std::printf("%d write-offs of %d lines posted twice, %d failed\n", Records, Lines, neuspelo);
    const double m = medijana(kroz), md = medijana(dir);
    std::printf("figure otpis_posting_median_ms %.3f ms\n", m);
    std::printf("figure otpis_posting_median_cpu_ms %.3f ms\n", medijana(krozCpu));
    std::printf("figure otpis_direct_median_ms %.3f ms\n", md);
    std::printf("figure otpis_direct_median_cpu_ms %.3f ms\n", medijana(dirCpu));
    // A zero median in the baseline prints a ratio of 0 instead of dividing by it.
    std::printf("figure otpis_posting_median_ratio %.3f x\n", md > 0 ? m / md : 0.0);
    return neuspelo == 0 ? 0 : 1;
}
