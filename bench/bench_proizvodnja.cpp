// A work order of a product whose norm has 2,000 materials over 5 material
// warehouses, on SQLite, materials and their inputs from a seeded generator:
//   rnalog_eksplozija_ms   the explosion of the norm (selling price, 2,000
//                          material lines at their average purchase prices,
//                          cost lines, cost price) in one transaction;
//   rnalog_knjizenje_ms    the posting: 5 requisitions with their journal
//                          orders, the moving-average walk of each material's
//                          card, the rounding line, the receipt;
//   rnalog_obicno_ms       the baseline: the same outputs posted as 5 plain
//                          requisitions with their journal orders;
//   rnalog_knjizenje_ratio the posting against the baseline (goal: 1.5x).
// And a collective order of 500 products whose norms take 40 of those
// materials each (20,000 lines):
//   rnalog_zbirni_obracun_ms    the calculation: the lines of every product
//                               at the materials' prices, the unit costs;
//   rnalog_zbirni_upis_ms       the baseline: the same 20,000 lines inserted
//                               bare in one transaction (goal: 2x);
//   rnalog_zbirni_knjizenje_ms  the posting: 5 requisitions with journal
//                               orders, one receipt line per product;
//   rnalog_zbirni_obicno_ms     the baseline: the same documents posted
//                               plainly (goal: 1.5x).
// Each best of 3 runs, with its processor time beside (see BenchFigures.h).

#include "BenchFigures.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/RadniNalog.h"
#include "production/engine/ZbirniNalog.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <cstdio>
#include <random>

using namespace vrk;

namespace {

// Times the explosion and posting of a single work order, then the calculation and posting of a
// collective one, each posting against the same documents posted plainly. All steps share one
// database and build on each other: the calculation writes the lines in RNalog1, the posting
// prices them, and the baselines read those lines back. The measurements in main therefore have to
// keep their order. Before each timed run the results of the previous one are removed outside the
// clock. The line and requisition counts taken on the way decide the exit code together with the
// success flag.
constexpr quint32 Seed = 2711;
constexpr int Materijala = 2000;
constexpr int Magacina = 5;
// Item numbers are kept apart by range: the single product is 1, the materials are 1000 to 2999
// and the collective order's products 10000 to 10499. More materials than 9000 would run into the
// products.
constexpr int PrviMaterijal = 1000;
constexpr int Proizvoda = 500;
constexpr int MaterijalaProizvoda = 40;
constexpr int PrviProizvod = 10000;
// Later than the material inputs of 1 March, so the requisitions of this date find stock on the
// cards.
const QDate Datum(2025, 3, 10);

// The journal order of a requisition as the ledger's engine writes it: its
// purchase value on the material's cost and the stock account.
class KontirSnimac final : public app::Kontir
{
public:
    void setKonekcija(ado::Connection* c) override { m_con = c; }
    app::KontirIshod Knjizi(qint32 p, qint32, const QDate& datum, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        // Earlier entries of the document go first, so posting it again does not double them. Line
        // numbers come from the document's key, 2p for the debit and 2p + 1 for the credit: key 7
        // takes 14 and 15. Documents sharing order 32 thus do not collide. Both sides sum the same
        // rounded line values, so the entry balances.
        const bool ok = m_con->execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {p})
                        && m_con->execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                                         "Potrazuje, Protokol) SELECT '32', 2 * ?, '5110', ?, "
                                                         "SUM(round_he(Izlaz * NabCena, 2)), 0, ? FROM RobnoStavke "
                                                         "WHERE Protokol = ?"),
                                          {p, datum, p, p})
                        && m_con->execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                                         "Potrazuje, Protokol) SELECT '32', 2 * ? + 1, '1310', ?, 0, "
                                                         "SUM(round_he(Izlaz * NabCena, 2)), ? FROM RobnoStavke "
                                                         "WHERE Protokol = ?"),
                                          {p, datum, p, p});
        return ok ? app::KontirIshod(true) : app::KontirIshod::greska(1, m_con->lastErrorText());
    }
    // Refuses each call, as the documents posted here need only Knjizi.
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }

private:
    // Borrowed, not owned. Knjizi uses it without a check, so setKonekcija has to come first and
    // the connection has to outlive the postings.
    ado::Connection* m_con = nullptr;
};

// Turns a zero-based index into the code: 0 gives M1 and 4 gives M5.
QString magacin(int i)
{
    return QStringLiteral("M%1").arg(i + 1);
}

// The warehouses and types, the product and its materials, one input of
// each material at its warehouse, the norm and the order.
bool generisi(ado::Connection& con, QString* why)
{
    // Runs one statement and, on failure, leaves its text with the database's message in why. The
    // callers return at once, so the first failure is the one reported.
    auto run = [&](const QString& sql, const QVariantList& v = {}) {
        if (con.execute(sql, v))
            return true;
        *why = sql + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    // The generator's sequence is fixed by the C++ standard, but the distributions' mapping is
    // not, so the data repeats exactly only with the same standard library.
    std::mt19937 gen(Seed);
    std::uniform_int_distribution<int> cene(50, 5000);
    std::uniform_int_distribution<int> norme(1, 999);
    ado::Transaction t(con);
    if (!run(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                            "VALUES ('P1', 'Opsta', 21, 21, 0)"))
        || !run(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('P1', 'Gotovi', 2, 1)"))
        || !run(QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (125, 241, 122)")))
        return false;
    // The rows of these three types were deleted just above, so the inserts define them anew
    // without a duplicate. 125 brings the materials in, 241 issues them and 122 receives the
    // products.
    for (const auto& [promena, prefiks, ui] : {std::tuple{125, "UL", "U"}, std::tuple{241, "UT", "I"},
                                               std::tuple{122, "PP", "U"}})
        if (!run(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                                "Interni, KnjigaPDV, KFinansijsko, Prefiks, Duzina, Broj) "
                                "VALUES (?, 'P', 32, ?, 0, 1, 1, 0, 1, ?, 6, 0)"),
                 {promena, QLatin1String(ui), QLatin1String(prefiks)}))
            return false;
    for (int m = 0; m < Magacina; ++m)
        if (!run(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES (?, 'Materijal', 2, 1)"),
                 {magacin(m)}))
            return false;
    if (!run(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena) "
                            "VALUES (1, 'PROIZVOD', 'Proizvod', 'kom', 0, 'P1', 99, 0)"))
        || !run(QStringLiteral("INSERT INTO Normativ (NormativID, SifraProizvoda, Kolicina) VALUES (1, 1, 1)")))
        return false;
    // Material i belongs to warehouse i % 5, which puts 400 in each: item 1000 is in M1, 1001 in
    // M2, 1005 in M1 again. The input loop below and generisiZbirni use the same rule. If one of
    // them differed, requisitions would draw on a warehouse that has no input of the item. The
    // norms range from 0.001 to 0.999.
    for (int i = 0; i < Materijala; ++i) {
        const int sifra = PrviMaterijal + i;
        if (!run(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena) "
                                "VALUES (?, ?, ?, 'kg', 0, 'P1', 0, 0)"),
                 {sifra, QStringLiteral("M%1").arg(sifra), QStringLiteral("Materijal %1").arg(sifra)})
            || !run(QStringLiteral("INSERT INTO NormativMatSpec (NormativID, SifraMaterijala, Magacin, Kolicina) "
                                   "VALUES (1, ?, ?, ?)"),
                    {sifra, magacin(i % Magacina), norme(gen) / 1000.0}))
            return false;
    }
    // The master data is committed here, so the stock engine's documents below are written outside
    // this transaction.
    if (!run(QStringLiteral("INSERT INTO NormativRezSpec (NormativID, RezTrosakID, Kolicina, Cena) VALUES (1, 1, 1, 2.5)"))
        || !t.commit())
        return false;
    // The inputs through the stock engine, one document per warehouse.
    goods::clsRobno r;
    r.setKonekcija(&con);
    for (int m = 0; m < Magacina; ++m) {
        // A key of 0 means that the document was not made.
        const qint32 kljuc = r.NoviDokument(125, QDate(2025, 3, 1), magacin(m), 0, QStringLiteral("0000"), QString(),
                                            QVariant(), QVariant(), QString(), QString());
        if (kljuc == 0)
            return false;
        // Starting at m and stepping by the number of warehouses visits just the materials of this
        // warehouse: for m = 1 these are items 1001, 1006, 1011 and so on.
        for (int i = m; i < Materijala; i += Magacina) {
            qint32 s = PrviMaterijal + i;
            // Each input is 100 units. Counting norm times quantity, an item needs at most 9.99
            // for order 1 and 19.98 for the collective order, whose norms use each material in 10
            // products. With both plain baselines on top that makes 59.94, so the input covers all
            // the documents that stand at the same time.
            const Money cena = Money::fromUnits(qint64(cene(gen)) * 100);
            if (!r.NovaStavka(s, Money::fromInt(100), cena, 125, Money(), 0, 0, false, cena, Money()))
                return false;
        }
        if (!r.AzurirajLager(kljuc, false))
            return false;
    }
    return run(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, Naruceno, "
                              "Kolicina) VALUES (1, '0000', '0001/25', ?, 'M1', 'P1', 1, 10, 10)"),
               {Datum});
}

// Takes every document of the order back and out, so the next run posts
// anew; not timed.
void razknjizi(ado::Connection& con, const QString& uslov)
{
    // The keys are collected and the query finished before anything is removed, so no read of
    // Robno is open while its rows change. uslov is pasted in as SQL, which is why the callers
    // pass fixed conditions. When nothing matches, as before a first run, the list is empty and
    // nothing happens.
    QList<int> kljucevi;
    QSqlQuery q;
    if (con.select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE ") + uslov))
        while (q.next())
            kljucevi << q.value(0).toInt();
    q.finish();
    goods::clsRobno r;
    r.setKonekcija(&con);
    for (int k : kljucevi)
        if (!r.BrisiStanje(k, false))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
}

// A line of a plain document: item, warehouse, quantity and price.
struct LinijaDokumenta
{
    qint32 sifra;
    // Left empty for the products of the collective receipt, which go to a single location.
    QString magacin;
    Money kolicina, cena;
};

// The lines the statement gives as item, warehouse, quantity, price.
QList<LinijaDokumenta> linijeDokumenta(ado::Connection& con, const QString& sql)
{
    // The statement's columns are read by position, so each query passed in has to give item,
    // warehouse, quantity and price in that order. Prices are rounded to 4 decimals.
    QList<LinijaDokumenta> linije;
    QSqlQuery q;
    if (!con.select(q, sql))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    while (q.next())
        linije << LinijaDokumenta{q.value(0).toInt(), q.value(1).toString(), Money::fromDouble(q.value(2).toDouble()),
                                  MojModul::ZaokruziIznos(q.value(3), 4)};
    return linije;
}

// A requisition per warehouse of its lines, numbered prefiks-m, each with
// its journal order; in the caller's transaction.
void trebovanja(ado::Connection& con, goods::clsRobno& r, const QList<LinijaDokumenta>& linije, const QString& prefiks)
{
    // The engine comes from the registry, so main has to register KontirSnimac before this runs.
    auto kontir = app::Kontir::napravi();
    kontir->setKonekcija(&con);
    for (int m = 0; m < Magacina; ++m) {
        // The prefix OB gives documents OB-0 to OB-4. razknjizi finds them again by that prefix,
        // so a new prefix needs a matching condition in main.
        const QString dokument = QStringLiteral("%1-%2").arg(prefiks).arg(m);
        const qint32 kljuc = r.NoviDokument(241, Datum, magacin(m), 0, QStringLiteral("0000"), QString(), QVariant(),
                                            QVariant(), QStringLiteral("P1"), dokument);
        // The full list is scanned once per warehouse, so 2000 lines mean 10000 comparisons. They
        // fall inside the caller's timed span.
        for (const LinijaDokumenta& l : linije)
            if (l.magacin == magacin(m)) {
                qint32 s = l.sifra;
                r.NovaStavka(s, l.kolicina, l.cena, 241, Money(), 0, 0, false, l.cena, Money());
            }
        if (!r.AzurirajLager(kljuc, false))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        // The journal entry is summed from the lines stored in RobnoStavke, so it can come only
        // after all lines of the document are in.
        if (!kontir->Knjizi(kljuc, 241, Datum, magacin(m), QStringLiteral("0000"), dokument, Datum, QStringLiteral("P1"),
                       QString(), Money(), Money(), QString(), Money()))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    }
}

// The same outputs posted as plain requisitions: the quantities of the
// order's lines at the prices the order's posting gave them.
bench::Lap obicno(ado::Connection& con)
{
    // Read before the clock starts. The prices are there only once the order has been posted, so
    // this baseline has to follow that measurement.
    const QList<LinijaDokumenta> linije = linijeDokumenta(
        con, QStringLiteral("SELECT Sifra, Magacin, Kolicina, Cena FROM RNalog1 WHERE Broj = 1 ORDER BY Magacin, Sifra"));
    bench::Stopwatch t;
    ado::Transaction tr(con);
    goods::clsRobno r;
    r.setKonekcija(&con);
    trebovanja(con, r, linije, QStringLiteral("OB"));
    if (!tr.commit())
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    return t.lap();
}


// The collective order 2: 500 products, each with a norm of 40 of the
// materials (spread over all of them and so over the 5 warehouses).
bool generisiZbirni(ado::Connection& con, QString* why)
{
    // A generator of its own keeps this data independent of the number of draws made in generisi.
    std::mt19937 gen(Seed + 1);
    std::uniform_int_distribution<int> norme(1, 999);
    std::uniform_int_distribution<int> kolicine(1, 20);
    ado::Transaction t(con);
    // The head carries item 0, as the products stand in RNalogProizvod under the same number 2.
    bool ok = con.execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) "
                                         "VALUES (2, '0000', '0002/25', ?, 'M1', 'P1', 0)"),
                          {Datum});
    // The flag is part of both loop conditions, so the first failure stops them and control
    // reaches the single exit, where the error text is taken.
    for (int p = 0; ok && p < Proizvoda; ++p) {
        const int sifra = PrviProizvod + p;
        // Norm numbers start at 100 and so stay clear of norm 1 of the single product. The ordered
        // and the finished quantity are two separate draws from 1 to 20 and may differ.
        ok = con.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, "
                                        "NabCena) VALUES (?, ?, ?, 'kom', 0, 'P1', 50, 0)"),
                         {sifra, QStringLiteral("P%1").arg(sifra), QStringLiteral("Proizvod %1").arg(sifra)})
             && con.execute(QStringLiteral("INSERT INTO Normativ (NormativID, SifraProizvoda, Kolicina) VALUES (?, ?, 1)"),
                            {100 + p, sifra})
             && con.execute(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Opis, Naruceno, Kolicina, Cena, "
                                           "ProdCena) VALUES (2, ?, 'P', ?, ?, 0, 0)"),
                            {sifra, kolicine(gen), kolicine(gen)});
        for (int k = 0; ok && k < MaterijalaProizvoda; ++k) {
            // Steps of 50 over 2000 materials give 40 different ones, so no norm lists a material
            // twice. As 50 is a multiple of 5, all materials of one product share a warehouse:
            // product 0 takes 0, 50, 100 and so on from M1, product 1 takes 7, 57, 107 from M3.
            // Only the products together cover all five, and each material ends up in 10 norms.
            const int i = (p * 7 + k * 50) % Materijala;
            ok = con.execute(QStringLiteral("INSERT INTO NormativMatSpec (NormativID, SifraMaterijala, Magacin, Kolicina) "
                                            "VALUES (?, ?, ?, ?)"),
                             {100 + p, PrviMaterijal + i, magacin(i % Magacina), norme(gen) / 10000.0});
        }
    }
    ok = ok && t.commit();
    if (!ok)
        *why = con.lastErrorText();
    return ok;
}

// The collective order's lines inserted bare, as the calculation leaves
// them; the rows to insert read beforehand.
bench::Lap goliUpis(ado::Connection& con, const QList<QVariantList>& redovi)
{
    // Clearing the old lines is left out of the time. The rows inserted afterwards are those the
    // calculation left, so the order can still be posted after this baseline.
    if (!con.execute(QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 2")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    bench::Stopwatch t;
    ado::Transaction tr(con);
    // One statement per row, without batching; the single transaction around them spares a commit
    // for each.
    for (const QVariantList& r : redovi)
        if (!con.execute(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, ProizvodId, Magacin, Norma, Kolicina, Cena) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    r))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    if (!tr.commit())
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    return t.lap();
}

// The collective order's documents posted plainly: a requisition per
// warehouse of its summed lines with its journal order, and the receipt of
// the products at the prices the order's posting gave them.
bench::Lap obicnoZbirni(ado::Connection& con)
{
    // Grouping turns the 20000 lines into 2000, one per material, with the quantities of its 10
    // products added up. MAX(Cena) reduces their prices to one.
    const QList<LinijaDokumenta> linije =
        linijeDokumenta(con, QStringLiteral("SELECT Sifra, Magacin, SUM(Kolicina), MAX(Cena) FROM RNalog1 WHERE Broj = 2 "
                                            "GROUP BY Magacin, Sifra ORDER BY Magacin, Sifra"));
    QList<LinijaDokumenta> proizvodi;
    {
        // The block ends the query's life before the transaction opens and the clock starts.
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena FROM RNalogProizvod WHERE RNalogId = 2 ORDER BY Sifra")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        while (q.next())
            proizvodi << LinijaDokumenta{q.value(0).toInt(), QString(), Money::fromDouble(q.value(1).toDouble()),
                                         Money::fromDouble(q.value(2).toDouble())};
    }
    bench::Stopwatch t;
    ado::Transaction tr(con);
    goods::clsRobno r;
    r.setKonekcija(&con);
    trebovanja(con, r, linije, QStringLiteral("OZ"));
    // The number OZ-P shares the prefix of the requisitions, so the condition OZ-% in main removes
    // the receipt along with them.
    const qint32 prijem = r.NoviDokument(122, Datum, QStringLiteral("P1"), 0, QStringLiteral("0000"), QString(),
                                         QVariant(), QVariant(), QStringLiteral("M1"), QStringLiteral("OZ-P"));
    for (const LinijaDokumenta& p : proizvodi) {
        qint32 s = p.sifra;
        r.NovaStavka(s, p.kolicina, p.cena, 122, Money(), 0, 0, false, p.cena, Money());
    }
    if (!r.AzurirajLager(prijem, false))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    if (!tr.commit())
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);
    return t.lap();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Points the data and configuration folders into the temporary directory before the database
    // and the engines are set up, so the run leaves the user's own folders alone. The vrk folder
    // made below is the one PutBaze names.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
    test::ScriptedMessageService messages;

    auto db = test::TestDatabase::create(1);
    if (!db)
        return 1;
    ado::Connection& con = db->connection();
    // Both global pointers borrow the one connection. They are reset at the end of main, before db
    // is destroyed.
    db::runState().conBaza = &con;
    db::runState().conSisBaza = &con;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
    db::runState().ProgramFolder = home.path();
    app::appState().Godina = QStringLiteral("2025");
    // Has to precede the first posting, since trebovanja obtains its journal engine from this
    // registry.
    app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
    production::registrujProcedureNaloga();
    QString why;
    // The tables have to exist before generisi fills them, which the short circuit ensures.
    if (!db::createWorkingDatabase(con, &why) || !generisi(con, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }

    constexpr int Runs = 3;
    bool ok = true;
    production::RadniNalog n(con);
    // Both result tables are emptied before the clock starts, so each run writes into the same
    // state. The call stands before ok in the condition, so an earlier failure does not skip it.
    const bench::Lap eksplozija = bench::best(Runs, [&] {
        if (!con.execute(QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 1")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        if (!con.execute(QStringLiteral("DELETE FROM RNalogR WHERE Broj = 1")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        bench::Stopwatch t;
        ok = n.KreirajStavkeIzNormativa(1) && ok;
        return t.lap();
    });
    // Counts the whole table, which is right only here, while order 1 is the only one with lines.
    // After the collective calculation its 20000 would be included.
    const int linija = con.scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog1")).toInt();
    // The norm's cost of 2.5 for the 10 pieces ordered gives 25. It is set after the last
    // explosion, as each run deletes these rows first.
    if (!con.execute(QStringLiteral("UPDATE RNalogR SET Iznos = 25 WHERE Broj = 1")))
        qFatal("statement failed at %s:%d", __FILE__, __LINE__);

    // The previous run's documents are taken out before the clock starts. The lap is read before
    // the outcome is looked at, so reporting a failure costs no measured time, and the errors are
    // cleared so that the next run does not report them again.
    const bench::Lap knjizenje = bench::best(Runs, [&] {
        razknjizi(con, QStringLiteral("RNalog = '0001/25'"));
        bench::Stopwatch t;
        const bool proknjizeno = production::RNalogKnjizi(con, 1);
        const bench::Lap l = t.lap();
        if (!proknjizeno) {
            std::fprintf(stderr, "posting failed: %s\n", qPrintable(con.lastErrorText()));
            con.clearErrors();
            ok = false;
        }
        return l;
    });
    // Taken before the plain baseline adds 5 requisitions of the same type. Earlier runs were
    // removed, so 5 are expected here, not 15.
    const int trebovanja = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 241")).toInt();
    const bench::Lap baza = bench::best(Runs, [&] {
        razknjizi(con, QStringLiteral("Dokument LIKE 'OB-%'"));
        return obicno(con);
    });

    // The collective order.
    if (!generisiZbirni(con, &why)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(why));
        return 1;
    }
    production::ZbirniNalog zbirni(con);
    const bench::Lap obracun = bench::best(Runs, [&] {
        if (!con.execute(QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 2")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        bench::Stopwatch t;
        ok = zbirni.KreirajMaterijal(2) == production::ZbirniNalog::Obracun::Uradjen && ok;
        return t.lap();
    });
    const int zbirnihLinija = con.scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog1 WHERE Broj = 2")).toInt();
    // Keeps the calculated lines in memory with the columns in the order of the insert in
    // goliUpis, which deletes the originals and writes them back.
    QList<QVariantList> redovi;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Broj, Sifra, ProizvodId, Magacin, Norma, Kolicina, Cena FROM RNalog1 "
                                     "WHERE Broj = 2")))
            qFatal("statement failed at %s:%d", __FILE__, __LINE__);
        while (q.next())
            redovi << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
    }
    // The last of these runs leaves the full set of lines in RNalog1, which the collective posting
    // next needs.
    const bench::Lap upis = bench::best(Runs, [&] { return goliUpis(con, redovi); });
    const bench::Lap zbirnoKnjizenje = bench::best(Runs, [&] {
        razknjizi(con, QStringLiteral("RNalog = '0002/25'"));
        bench::Stopwatch t;
        const bool proknjizeno = production::RNalogZbirniKnjizi(con, 2);
        const bench::Lap l = t.lap();
        if (!proknjizeno) {
            std::fprintf(stderr, "collective posting failed: %s\n", qPrintable(con.lastErrorText()));
            con.clearErrors();
            ok = false;
        }
        return l;
    });
    // Comes after the collective posting, since it takes over the material and product prices that
    // the posting stored.
    const bench::Lap zbirnoObicno = bench::best(Runs, [&] {
        razknjizi(con, QStringLiteral("Dokument LIKE 'OZ-%'"));
        return obicnoZbirni(con);
    });

    std::printf("a norm of %d materials over %d warehouses: %d order lines, %d requisitions%s\n", Materijala, Magacina,
                linija, trebovanja, ok ? "" : " (with failures)");
    std::printf("a collective order of %d products, %d materials each: %d lines\n", Proizvoda, MaterijalaProizvoda,
                zbirnihLinija);
    bench::figure("rnalog_eksplozija_ms", eksplozija.wallMs(), "ms");
    bench::figure("rnalog_eksplozija_cpu_ms", eksplozija.cpuMs(), "ms");
    bench::figure("rnalog_knjizenje_ms", knjizenje.wallMs(), "ms");
    bench::figure("rnalog_knjizenje_cpu_ms", knjizenje.cpuMs(), "ms");
    bench::figure("rnalog_obicno_ms", baza.wallMs(), "ms");
    bench::figure("rnalog_obicno_cpu_ms", baza.cpuMs(), "ms");
    bench::ratio("rnalog_knjizenje_ratio", knjizenje.wallMs(), baza.wallMs());
    bench::ratio("rnalog_knjizenje_cpu_ratio", knjizenje.cpuMs(), baza.cpuMs());
    bench::figure("rnalog_zbirni_obracun_ms", obracun.wallMs(), "ms");
    bench::figure("rnalog_zbirni_obracun_cpu_ms", obracun.cpuMs(), "ms");
    bench::figure("rnalog_zbirni_upis_ms", upis.wallMs(), "ms");
    bench::figure("rnalog_zbirni_upis_cpu_ms", upis.cpuMs(), "ms");
    bench::ratio("rnalog_zbirni_obracun_ratio", obracun.wallMs(), upis.wallMs());
    bench::ratio("rnalog_zbirni_obracun_cpu_ratio", obracun.cpuMs(), upis.cpuMs());
    bench::figure("rnalog_zbirni_knjizenje_ms", zbirnoKnjizenje.wallMs(), "ms");
    bench::figure("rnalog_zbirni_knjizenje_cpu_ms", zbirnoKnjizenje.cpuMs(), "ms");
    bench::figure("rnalog_zbirni_obicno_ms", zbirnoObicno.wallMs(), "ms");
    bench::figure("rnalog_zbirni_obicno_cpu_ms", zbirnoObicno.cpuMs(), "ms");
    bench::ratio("rnalog_zbirni_knjizenje_ratio", zbirnoKnjizenje.wallMs(), zbirnoObicno.wallMs());
    bench::ratio("rnalog_zbirni_knjizenje_cpu_ratio", zbirnoKnjizenje.cpuMs(), zbirnoObicno.cpuMs());
    // The item object, the registered engine and the global state are released while the database
    // is still open. The reset drops the pointers to con before db goes out of scope.
    master::oslobodiCArtikal();
    app::odjaviMotor(app::Kontir::ime());
    db::runState() = db::RunState{};
    // Fast but incomplete work does not pass: besides the flag, 2000 order lines, 5 requisitions
    // and 20000 collective lines are required.
    return ok && linija == Materijala && trebovanja == Magacina
                   && zbirnihLinija == Proizvoda * MaterijalaProizvoda
               ? 0
               : 1;
}
