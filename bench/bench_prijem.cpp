// Receiving terminal documents from the web database (SQLite) and costing
// one, documents and lines from a seeded generator.
//   bench_prijem [--dump FILE]  FILE: every row the costings wrote.
//   prijem_dokument_median_ms   the median time of one document of 50 lines
//                               received out of 1,000 waiting;
//   baseline_dokument_median_ms the bare inserts of the same rows (header
//                               and lines, one transaction a document);
//   prijem_kalkulacija_ms       the retail costing of a receipt of 500 lines
//                               (the median of three, on SQLite and, when
//                               VRK_TEST_PG names a server, PostgreSQL: _pg);
//   baseline_kalkulacija_ms     UpdateAll over those lines alone.
// Each with its processor time and the ratio to its baseline (goals: the
// receipt within 3x, the costing within 1.5x).

#include "BenchFigures.h"
#include "commercial/receiving/PrijemKalkulacija.h"
#include "commercial/receiving/PrijemSaWeba.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/template/WebTables.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace vrk;

namespace {

// Fixes the generated documents, so the receipt and the bare inserts can be compared from run to
// run.
constexpr quint32 Seed = 2602;
constexpr int Dokumenata = 1000;
constexpr int Stavki = 50;
constexpr int StavkiKalkulacije = 500;
// The web rows carry this value and the receiver is constructed with the same one, so the two must
// stay equal.
const QString Firma = QStringLiteral("B1");

// Works on its own copy, which it sorts. An odd count gives the exact middle, an even one the
// upper of the two: 999 values give index 499, 1,000 give index 500.
double medijana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One document as values ready for binding, in the column order of the inserts into Prijem and
// PrijemSt. Firma is left out because the baseline inserts do not write it; upisiWeb() appends it
// for the web tables.
struct Red
{
    QVariantList zaglavlje;
    QList<QVariantList> stavke;
};

std::vector<Red> generisi()
{
    // The standard fixes the numbers of mt19937 but not how uniform_int_distribution maps them, so
    // another standard library may give other documents from the same seed.
    std::mt19937 gen(Seed);
    // The range equals the items 1 to 600 that main() puts into the book, so each line names an
    // article that exists. Widening it means adding articles there as well.
    std::uniform_int_distribution<int> sifra(1, 600);
    std::uniform_int_distribution<int> kol(1, 40);
    std::uniform_int_distribution<int> cena(100, 50000);
    std::vector<Red> out;
    for (int d = 1; d <= Dokumenata; ++d) {
        Red r;
        r.zaglavlje = {d, QDate(2025, 3, 1), QStringLiteral("0001"), QStringLiteral("F-%1").arg(d), 1,
                       QStringLiteral("01"), 100, QStringLiteral("P")};
        // The braces fix the order of the draws: item, quantity, price. Prices run from 1.00 to
        // 500.00. Items are drawn independently, so a document can hold the same one twice.
        for (int s = 1; s <= Stavki; ++s)
            r.stavke << QVariantList{d, s, sifra(gen), kol(gen), QStringLiteral("B%1").arg(s), QString(),
                                     cena(gen) / 100.0, 0};
        out.push_back(r);
    }
    return out;
}

bool upisiWeb(ado::Connection& web, const std::vector<Red>& redovi)
{
    // All 1,000 documents go in as one transaction, 51,000 rows in all; this is preparation and is
    // not timed.
    ado::Transaction t(web);
    for (const Red& r : redovi) {
        // A copy is extended, not the shared row: the baseline later binds the same row to eight
        // place markers, and a ninth value would not fit.
        QVariantList z = r.zaglavlje;
        z << Firma;
        if (!web.execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Datum, Partner, BrFakture, Status, Objekat, Iznos, "
                                        "Tip, Firma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         z))
            return false;
        // The loop takes each line by value for the same reason, since Firma is appended to it.
        for (QVariantList s : r.stavke) {
            s << Firma;
            if (!web.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Barkod, SKU, "
                                            "Cena, Rabat, Firma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             s))
                return false;
        }
    }
    return t.commit();
}

// Every row a costing of a receipt writes (its header and lines, the
// receipt marked), one a line, for comparing two builds' output.
bool ispisiRedove(ado::Connection& con, QFile& f)
{
    // Each query sorts by its key, so equal contents give equal text and two dumps can be compared
    // line by line.
    for (const QString& sql : {QStringLiteral("SELECT * FROM KalkMP0 ORDER BY Broj"),
                               QStringLiteral("SELECT * FROM KalkMP ORDER BY Broj, RedBroj"),
                               QStringLiteral("SELECT PrijemID, Status, Kalkulacija FROM Prijem ORDER BY PrijemID")}) {
        QSqlQuery q;
        if (!con.select(q, sql))
            return false;
        while (q.next()) {
            QStringList r;
            const QSqlRecord rec = q.record();
            // Field names are put in lower case so that the dump does not depend on the case a
            // database reports them in. A null is written as <null> to keep it apart from an empty
            // text, and money has a fixed four decimals. A receipt without a costing thus ends in
            // "kalkulacija=<null>".
            for (int i = 0; i < rec.count(); ++i) {
                const QVariant v = q.value(i);
                r << rec.fieldName(i).toLower() + u'='
                         + (v.isNull()                                   ? QStringLiteral("<null>")
                            : v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString(4)
                                                                           : v.toString());
            }
            f.write(r.join(u'|').toUtf8() + '\n');
        }
    }
    return true;
}

// The retail costing of a receipt of 500 lines of distinct items, made
// three times on a book of its own, each against UpdateAll over its lines.
bool kalkulacijePrijema(int dialekt, const QString& dump, const QString& putBaze)
{
    auto baza = test::TestDatabase::create(dialekt);
    // No database for the dialect counts as skipped and returns true, so it does not spoil the
    // exit code.
    if (!baza) {
        std::printf("PostgreSQL: VRK_TEST_PG is not set, costing skipped\n");
        return true;
    }
    // The settings live in a system database of their own, as in a session.
    auto sistem = test::TestDatabase::create(1);
    if (!sistem)
        return false;
    const std::string sufiks = dialekt == 3 ? "_pg" : "";
    ado::Connection& con = baza->connection();
    master::oslobodiCArtikal();
    // The run state holds plain pointers to connections owned by baza and sistem, which are
    // destroyed when this function returns. That is why they are set back to null at the end.
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &sistem->connection();
    db::runState().KonekcijaBaze = baza->spec();
    db::runState().PutBaze = putBaze;
    QString why;
    // The steps are joined by ||, so the tables exist before the first insert and the first
    // failure stops the rest. The shop '01' and partner '0001' are the ones the receipt below
    // names.
    if (!db::createWorkingDatabase(con, &why)
        || !con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Market', 3, 0)"))
        || !con.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Dobavljac')"))
        || !con.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES "
                                       "('P1', 'Opsta', 21, 21), ('P2', 'Niza', 7, 7)"))) {
        std::fprintf(stderr, "fixture: %s %s\n", qPrintable(why), qPrintable(con.lastErrorText()));
        return false;
    }
    // The dated rates, as a book of these years has them.
    for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con.dialect()))
        if (!con.execute(sql))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    if (!con.execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES "
                                    "('P1', 21, '2000-01-01 00:00:00', NULL), ('P2', 7, '2000-01-01 00:00:00', NULL)"))) {
        std::fprintf(stderr, "fixture: %s %s\n", qPrintable(why), qPrintable(con.lastErrorText()));
        return false;
    }
    const qint32 id = 900000;
    {
        // The block ends the transaction's scope before the costing starts on the same connection.
        // One commit for all the rows also keeps the preparation short.
        ado::Transaction t(con);
        // Two items in three at the lower rate; every fifth item has stock
        // at the shop (its price there), one in seven of those at price 0.
        for (int i = 1; i <= 600; ++i)
            if (!con.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (?, ?, ?, "
                                       "?, ?)"),
                        {i, QString::number(i), QStringLiteral("Artikal %1").arg(i),
                         i % 3 ? QStringLiteral("P1") : QStringLiteral("P2"), 5 + i % 11}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        // Item 5 gets 7.255 + 5 = 12.255, a price with three decimals, while item 35 is divisible
        // by 7 and gets 0. Items not divisible by 5 have no stock row at all.
        for (int i = 5; i <= 600; i += 5)
            if (!con.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', ?, 3, ?)"),
                        {i, i % 7 ? 7.255 + i % 13 : 0.0}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!con.execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Datum, Partner, Status, Objekat, Iznos, Tip) VALUES "
                                   "(?, ?, '0001', 3, '01', 0, 'P')"),
                    {id, QDate(2025, 3, 1)}))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        for (int s = 1; s <= StavkiKalkulacije; ++s)
            if (!con.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat) VALUES "
                                       "(?, ?, ?, ?, ?, ?)"),
                        {id, s, s, 1 + s % 7, 1.5 + s % 13, s % 4 ? QVariant(s % 9) : QVariant()}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!t.commit()) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(con.lastErrorText()));
            return false;
        }
    }
    bench::Runs kalk, osnova;
    bool uspelo = true;
    // The three passes cost the same receipt in the same book, so rows written by one pass are
    // there for the next.
    for (int run = 0; run < 3 && uspelo; ++run) {
        commercial::prijem::KalkulacijaPrijema k(con, id);
        // The clock starts after the object is built, so only napravi() is measured.
        bench::Stopwatch sat;
        const commercial::prijem::IshodKalkPrijema ishod = k.napravi(1);
        kalk.add(sat.lap());
        std::printf("%s costing %s: %s\n", dialekt == 3 ? "PostgreSQL" : "SQLite", qPrintable(ishod.dokument),
                    ishod.upisano ? "ok" : qPrintable(ishod.greska));
        auto u = costing::Kalkulacija::napravi();
        // Without a written document there is nothing for the baseline to work on, so a failed
        // costing leaves the loop before UpdateAll.
        uspelo = ishod.upisano && u;
        if (!uspelo)
            break;
        // Points the calculation at the document just written: the number comes from the costing's
        // result, the shop and date are those of the receipt. The baseline must therefore follow
        // the costing in each pass. These settings are made before the clock restarts.
        u->setTip(105);
        u->conKalk = &con;
        u->setObjekat(QStringLiteral("01"));
        u->setBroj(ishod.broj);
        u->setDatum(QDate(2025, 3, 1));
        sat.restart();
        uspelo = u->UpdateAll(true);
        osnova.add(sat.lap());
    }
    // Written after the last pass and only if all of them succeeded, so the file covers the rows
    // of all three. The ".pg" ending keeps the second dialect from overwriting the first one's
    // file.
    if (uspelo && !dump.isEmpty()) {
        QFile f(dump + (dialekt == 3 ? QStringLiteral(".pg") : QString()));
        uspelo = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && ispisiRedove(con, f);
    }
    // The figures are printed even when a pass failed; the failure is carried by the return value.
    const double km = bench::median(kalk.wallMs), kc = bench::median(kalk.cpuMs);
    const double om = bench::median(osnova.wallMs), oc = bench::median(osnova.cpuMs);
    bench::figure("prijem_kalkulacija_ms" + sufiks, km, "ms", 2);
    bench::figure("baseline_kalkulacija_ms" + sufiks, om, "ms", 2);
    bench::figure("prijem_kalkulacija_cpu_ms" + sufiks, kc, "ms", 2);
    bench::figure("baseline_kalkulacija_cpu_ms" + sufiks, oc, "ms", 2);
    bench::ratio("prijem_kalkulacija_ratio" + sufiks, km, om);
    bench::ratio("prijem_kalkulacija_cpu_ratio" + sufiks, kc, oc);
    master::oslobodiCArtikal();
    // Must happen before the return, while both databases still exist, so that no pointer to a
    // closed connection stays behind in the run state.
    db::runState().conBaza = db::runState().conSisBaza = nullptr;
    return uspelo;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // --dump FILE: every row the costings wrote (FILE.pg for PostgreSQL).
    const QString dump = args.size() == 3 && args[1] == QLatin1String("--dump") ? args[2] : QString();
    // Declared ahead of the databases and so destroyed after them; the directory is deleted with
    // the object. The two variables are set before any database is opened, which keeps data and
    // settings out of the user's own folders.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    test::ScriptedMessageService messages;

    // lokal receives the documents, web holds them waiting, and osnova takes the bare inserts.
    // Keeping osnova apart lets the same document numbers be written twice without meeting.
    auto lokal = test::TestDatabase::create(1);
    auto web = test::TestDatabase::create(1);
    auto osnova = test::TestDatabase::create(1);
    if (!lokal || !web || !osnova)
        return 1;
    ado::Connection& con = lokal->connection();
    // For the receipt one connection serves as both working and system database. The costings
    // later replace these pointers with their own.
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = lokal->spec();
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2025");
    app::opcije().FormatNabCena = app::opcije().FormatPrCena = app::opcije().FormatMPCena = QStringLiteral("#,##0.00");
    QString why;
    // The baseline gets the full working structure too, so its inserts go into tables made the
    // same way as those of the receipt.
    if (!db::createWorkingDatabase(con, &why) || !db::createWorkingDatabase(osnova->connection(), &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }
    for (const db::TableDef& t : db::templates::webTables())
        if (!db::createTableIfMissing(web->connection(), t))
            return 1;
    // Generated once and used for both the web tables and the baseline, so the two sides handle
    // the same values.
    const std::vector<Red> redovi = generisi();
    if (!upisiWeb(web->connection(), redovi)
        || !con.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Market', 3, 0)"))
        || !con.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Dobavljac')"))
        || !con.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES "
                                       "('P1', 'Opsta', 21, 21)"))) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(con.lastErrorText()));
        return 1;
    }
    {
        ado::Transaction t(con);
        for (int i = 1; i <= 600; ++i)
            if (!con.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena) VALUES (?, ?, ?, "
                                       "'P1', 5)"),
                        {i, QString::number(i), QStringLiteral("Artikal %1").arg(i)}))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    }

    // The bare inserts: one transaction a document, as the receipt writes.
    std::vector<double> osnovaWall, osnovaCpu;
    // Each document is timed from the start of its transaction to after its commit: one header and
    // 50 lines. A failed statement ends the program, since a partial baseline would falsify the
    // ratio.
    for (const Red& r : redovi) {
        bench::Stopwatch sat;
        ado::Transaction t(osnova->connection());
        if (!osnova->connection().execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Datum, Partner, BrFakture, Status, "
                                                    "Objekat, Iznos, Tip) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                     r.zaglavlje))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        for (const QVariantList& s : r.stavke)
            if (!osnova->connection().execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, "
                                                        "Barkod, SKU, Cena, Rabat) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                         s))
                qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!t.commit())
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        const bench::Lap l = sat.lap();
        osnovaWall.push_back(l.wallMs());
        osnovaCpu.push_back(l.cpuMs());
    }

    // The receipt, each document timed from the previous one's result line.
    std::vector<double> prijemWall, prijemCpu;
    commercial::PrijemSaWeba prijem(con, web->connection(), Firma);
    bench::Stopwatch sat;
    // The callback receives progress texts, and the one containing " stavki: " marks the end of a
    // document. If that wording changes in the receiver, no laps are recorded and the medians come
    // out as 0. Restarting after the lap is stored keeps this bookkeeping out of the next
    // document's time.
    const bool primljeno = prijem.primi([&](const QString& tekst) {
        if (!tekst.contains(QStringLiteral(" stavki: ")))
            return;
        const bench::Lap l = sat.lap();
        prijemWall.push_back(l.wallMs());
        prijemCpu.push_back(l.cpuMs());
        sat.restart();
    });
    // The first document also carries the reading of the lists.
    if (!prijemWall.empty()) {
        // Wall and processor times are dropped as a pair so the two lists keep the same length;
        // 1,000 documents leave 999 values.
        prijemWall.erase(prijemWall.begin());
        prijemCpu.erase(prijemCpu.begin());
    }
    const double pm = medijana(prijemWall), om = medijana(osnovaWall);
    const double pc = medijana(prijemCpu), oc = medijana(osnovaCpu);
    std::printf("received %d of %d documents: %s\n", prijem.dodato(), Dokumenata, primljeno ? "ok" : "FAILED");
    bench::figure("prijem_dokument_median_ms", pm, "ms", 3);
    bench::figure("baseline_dokument_median_ms", om, "ms", 3);
    bench::figure("prijem_dokument_median_cpu_ms", pc, "ms", 3);
    bench::figure("baseline_dokument_median_cpu_ms", oc, "ms", 3);
    bench::ratio("prijem_dokument_ratio", pm, om);
    bench::ratio("prijem_dokument_cpu_ratio", pc, oc);

    bool kalkulisano = true;
    // The costings come after the receipt because they point the run state at books of their own.
    // The call stands before "&& kalkulisano", so the second dialect runs even if the first
    // failed.
    for (int dialekt : {1, 3})
        kalkulisano = kalkulacijePrijema(dialekt, dump, home.filePath(QStringLiteral("data/vrk"))) && kalkulisano;
    master::oslobodiCArtikal();
    // Resets the run state while lokal still exists, as the databases are destroyed only when
    // main() returns.
    db::runState() = db::RunState{};
    return primljeno && kalkulisano ? 0 : 1;
}
