// The levelling generators on both databases: the automatic levelling by a
// percentage and to the latest retail price of the wholesale costings, the
// levelling to the last selling prices, the levellings for a change of the
// VAT rate from the stock and from a count, the copy into the price list,
// the all-or-nothing rule, and the data of the levelling prints and labels.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"

#include "goods/count/Nivelacije.h"
#include "goods/count/PopisPodaci.h"
#include "goods/count/StampaNivelacije.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using goods::Nivelacije;

namespace tst_nivelacije_detail {

// Turns a money cell into text with two decimals and keeps NULL apart as "null", so a column left
// empty is not mistaken for 0.00. The text can hide a third decimal: 10.005 comes out as 10.01.
// Tests that depend on the exact price therefore compare Money values as well.
QString n2(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("null") : QString::number(MojModul::NzIznos(v).toDouble(), 'f', 2);
}

} // namespace tst_nivelacije_detail

using namespace tst_nivelacije_detail;

// Runs the generators against a real database through a fixture built anew in init() and dropped
// in cleanup(), so no test sees another's rows. init() leaves an empty levelling 1 for location
// "01". A test fills it and compares the lines as text. Items 5, 6 and 7 are not inserted here;
// they come with the fixture.
class TstNivelacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PopisFixture> f;

    // "Sifra RedBroj Kolicina KKolicina KCena Cena Iznos Stopa Operater" per line, by RedBroj.
    QStringList linije(const QString& tabela, int broj)
    {
        // Returning the whole levelling as a list lets one QCOMPARE check values, order and number
        // of lines together. A failed query gives one line with the database's message, which then
        // shows up in the failed comparison instead of looking like an empty levelling.
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT Sifra, RedBroj, Kolicina, KKolicina, KCena, Cena, Iznos, Stopa, Operater "
                                               "FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                                     .arg(tabela),
                             {broj}))
            return {QStringLiteral("greška: ") + f->con().lastErrorText()};
        // The last column tells who made the line: 7 is the operator these tests pass in, -1 the
        // mark of a VAT change, and "null" a generator that leaves the column unset. A NULL must
        // not be read as 0 here.
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(MojModul::NzBroj(q.value(2)))
                       .arg(MojModul::NzBroj(q.value(3)))
                       .arg(n2(q.value(4)), n2(q.value(5)), n2(q.value(6)))
                       .arg(MojModul::NzBroj(q.value(7)))
                       .arg(q.value(8).isNull() ? QStringLiteral("null") : q.value(8).toString());
        return out;
    }
    // The price comes as text and goes through Money::parse, so 10.005 reaches the database as a
    // decimal and not as a binary double. The parsed value is dereferenced unchecked, so the text
    // must be a valid amount. NabCena is fixed at 1.
    bool stanje(const QString& objekat, int sifra, double zalihe, const QString& cena)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES (?, ?, ?, ?, 1)"),
                                {objekat, sifra, zalihe, QVariant::fromValue(*Money::parse(cena))});
    }
    bool kalkulacija(int broj, const QDate& datum, int sifra, const QString& mpCena)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Datum, Objekat) VALUES (?, 107, ?, '01')"),
                                {broj, datum})
               && f->con().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, MPCena) VALUES (?, 1, ?, ?)"),
                                   {broj, sifra, QVariant::fromValue(*Money::parse(mpCena))});
    }
    // Posts one document with one line for location '01'. The same price goes into Cena and
    // ProdCena, so stock value and selling price come from one number. Pass either a receipt
    // (ulaz) or an issue (izlaz) and zero for the other.
    bool promet(int protokol, const QDate& dan, int sifra, double ulaz, double izlaz, const QString& cena)
    {
        const auto m = [](const QString& t) { return QVariant::fromValue(*Money::parse(t)); };
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, 107, ?, ?, '01')"),
                                {protokol, QStringLiteral("R-%1").arg(protokol), dan})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                                  "ProdCena, NabCena) VALUES (?, 1, '01', ?, ?, ?, ?, ?, 1)"),
                                   {protokol, sifra, ulaz, izlaz, m(cena), m(cena)});
    }
    // "Barkod|NazivArtikla|Cena|aCena|Sifra" per label.
    QStringList etikete(const QString& tabela, int promena, bool mpCena, int broj)
    {
        // The text of the query comes from goods::upitEtiketa itself, so a change to its column
        // order breaks these expectations. The fields are read by position.
        QSqlQuery q;
        if (!f->con().select(q, goods::upitEtiketa(tabela, promena, mpCena), {broj}))
            return {QStringLiteral("greška: ") + f->con().lastErrorText()};
        QStringList out;
        // Trimming keeps padding out of the comparison, so the same expected text serves both
        // databases.
        const auto t = [](const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString().trimmed(); };
        while (q.next())
            out << QStringList{t(q.value(0)), t(q.value(1)), n2(q.value(2)), n2(q.value(3)), t(q.value(4))}.join(u'|');
        return out;
    }
    // Runs a query and joins all its columns with "|", one string per row. The query must have
    // exactly one placeholder, which takes broj. A query with nothing to filter still needs one,
    // as in copyIntoThePriceList, where "Sifra > ?" is given 0.
    QStringList red(const QString& sql, int broj)
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, {broj}))
            return {QStringLiteral("greška: ") + f->con().lastErrorText()};
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString().trimmed());
            out << v.join(u'|');
        }
        return out;
    }

private slots:
    // Global data makes QTest go through the whole class once per dialect row, so each test below
    // runs unchanged on both databases.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PopisFixture>();
        // A fixture that cannot be prepared is a failure, with one exception: PostgreSQL (dialect
        // 3) without a configured server is skipped. The flag is worked out and the fixture
        // released first, because QSKIP and QFAIL both return from init() at once.
        if (!f->pripremiPopis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Puts the routine NivelacijaNaMpCena into the procedure registry, where Automatska looks
        // for it when levelling to the retail price. cleanup() takes it out again by the same
        // name.
        goods::registrujNivelacijuNaMpCenu();
        // Items 11 and 12 under the tariff P1, 13 under P2; category 4 is 11's.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('P1', 20, 20, '4700')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('P2', 10, 10, '4701')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, MPCena, Kategorija) "
                           "VALUES (11, 'B11', 'Mleko', 'l', '111', 0, 'P1', 15, 16, 4)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, MPCena) "
                           "VALUES (12, 'B12', 'Hleb', 'kom', '112', 0, 'P1', 15, 16)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, MPCena) "
                           "VALUES (13, 'B13', 'So', 'kg', '113', 0, 'P2', 15, 16)"),
        }));
        // The generators fill a header that already exists, so levelling 1 is made here without
        // lines. Its empty state matters, since a levelling that has lines is refused.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        // The stock price is 10 while the item master says 15 and 16. A generator that took its
        // old price from the item master would give visibly different lines.
        QVERIFY(stanje(QStringLiteral("01"), 11, 5, QStringLiteral("10")));
        QVERIFY(stanje(QStringLiteral("01"), 12, 0, QStringLiteral("10")));
        QVERIFY(stanje(QStringLiteral("01"), 13, 5, QStringLiteral("10")));
        QVERIFY(stanje(QStringLiteral("02"), 11, 7, QStringLiteral("10")));
    }
    // The registry is reached through static calls and does not belong to the fixture, so the
    // routine has to be removed explicitly. The call also runs after a test that has already
    // removed it.
    void cleanup()
    {
        ado::ProcedureRegistry::remove(QStringLiteral("NivelacijaNaMpCena"));
        f.reset();
    }

    // Each row varies one filter or the rounding. In the expected text the line number equals the
    // item code ("11 11"), because the percentage levelling numbers its lines that way, and the
    // last 7 is the operator.
    void automaticByPercentage_data()
    {
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<int>("kategorija");
        QTest::addColumn<double>("procenat");
        QTest::addColumn<int>("zaokruzenje");
        QTest::addColumn<QStringList>("ocekivano");
        // Only stocked P1 items of the location: 12 has no stock, 13 is P2,
        // the stock of "02" is another location's.
        QTest::newRow("-10 %") << QString() << "P1" << -1 << -10.0 << 2 << QStringList{"11 11 5 5 10.00 9.00 -5.00 20 7"};
        // 10 raised by 1.5 % is 10.15, and the stock of 5 gains 5 x 0.15 = 0.75. The rate 20 comes
        // from the tariff P1.
        QTest::newRow("1,5 %") << QString() << "P1" << -1 << 1.5 << 2 << QStringList{"11 11 5 5 10.00 10.15 0.75 20 7"};
        // With 0 decimals 11.234 becomes 11.00, so the amount is 5 x 1 = 5.00. It follows the
        // rounded price; from the unrounded one it would be 6.17.
        QTest::newRow("whole prices") << QString() << "P1" << -1 << 12.34 << 0 << QStringList{"11 11 5 5 10.00 11.00 5.00 20 7"};
        // An empty tariff means no filter, so item 13 under P2 joins with its own rate 10. Item 12
        // stays out because its stock is zero.
        QTest::newRow("every tariff") << QString() << QString() << -1 << 10.0 << 2
                                      << QStringList{"11 11 5 5 10.00 11.00 5.00 20 7", "13 13 5 5 10.00 11.00 5.00 10 7"};
        // The start is compared with the item's text code: B11 lies before B12, and B12 itself has
        // no stock, which leaves 13.
        QTest::newRow("from a code") << "B12" << QString() << -1 << 10.0 << 2 << QStringList{"13 13 5 5 10.00 11.00 5.00 10 7"};
        // Only item 11 was given category 4 in init(). Item 13 is in stock too but has no
        // category, so it drops out although the tariff is open.
        QTest::newRow("a category") << QString() << QString() << 4 << 10.0 << 2 << QStringList{"11 11 5 5 10.00 11.00 5.00 20 7"};
    }
    void automaticByPercentage()
    {
        QFETCH(QString, od);
        QFETCH(QString, tarifa);
        QFETCH(int, kategorija);
        QFETCH(double, procenat);
        QFETCH(int, zaokruzenje);
        QFETCH(QStringList, ocekivano);
        goods::AutoNivelacija u;
        u.odArtikla = od;
        u.tarifa = tarifa;
        // -1 in the data row stands for no category. The field is then left untouched, so the
        // generator meets its unset state and not a category numbered -1.
        if (kategorija >= 0)
            u.kategorija = kategorija;
        u.procenat = procenat;
        u.zaokruzenje = zaokruzenje;
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        const auto r = n.Automatska(1, QStringLiteral("01"), u, 7);
        QVERIFY2(r.ok(), qPrintable(r.tekst));
        QCOMPARE(linije(QStringLiteral("Nivel"), 1), ocekivano);
        // Filled once: a second run is refused and writes nothing.
        const auto opet = n.Automatska(1, QStringLiteral("01"), u, 7);
        // The refusal is Odustao, not Greska, because nothing went wrong in the database. The
        // lines are compared again afterwards, since a second run that levelled them once more
        // would start from the new prices.
        QCOMPARE(opet.ishod, Nivelacije::Ishod::Odustao);
        QCOMPARE(opet.tekst, QStringLiteral("Morate otvoriti novu nivelaciju (ne sme imati stavki u sebi)"));
        QCOMPARE(linije(QStringLiteral("Nivel"), 1), ocekivano);
    }

    // Neither a percentage nor the retail price is chosen, so there is nothing to work out. The
    // result is Odustao with an empty text, which differs from the other refusals in that there is
    // no message to show.
    void automaticWithoutPercentageDoesNothing()
    {
        goods::AutoNivelacija u;
        u.tarifa = QStringLiteral("P1");
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        const auto r = n.Automatska(1, QStringLiteral("01"), u, 7);
        QCOMPARE(r.ishod, Nivelacije::Ishod::Odustao);
        QVERIFY(r.tekst.isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
    }

    void automaticToTheLatestRetailPrice()
    {
        // 11: an older costing at 11.00, the latest at 12.10; 13: lowered to
        // 8.00; 12 has no stock.
        QVERIFY(kalkulacija(1, QDate(2024, 5, 1), 11, QStringLiteral("11")));
        // The costing with the later date wins: item 11 goes from 10.00 to 12.10, and 5 x 2.10
        // gives the amount 10.50.
        QVERIFY(kalkulacija(2, QDate(2024, 6, 1), 11, QStringLiteral("12.10")));
        QVERIFY(kalkulacija(3, QDate(2024, 5, 1), 13, QStringLiteral("8")));
        QVERIFY(kalkulacija(4, QDate(2024, 5, 1), 12, QStringLiteral("9")));
        // This is the newest costing of item 13 but its price is 0. The expected price stays 8.00
        // from costing 3, so a costing without a retail price must be passed over and not taken as
        // the latest.
        QVERIFY(kalkulacija(5, QDate(2024, 6, 1), 13, QStringLiteral("0")));
        // One combination of the two switches with the lines it must give; all three cases run
        // over the same stock and costings.
        struct Slucaj
        {
            bool saZalihama, samoPovecanje;
            QStringList ocekivano;
        };
        // Without switches item 12 gets a line too, its price falling to 9.00 and its amount 0.00
        // for want of stock. saZalihama drops that line. samoPovecanje also drops item 13, whose
        // price would fall from 10.00 to 8.00.
        const QList<Slucaj> slucajevi{
            {false, false,
             {"11 11 5 5 10.00 12.10 10.50 20 7", "12 12 0 0 10.00 9.00 0.00 20 7", "13 13 5 5 10.00 8.00 -10.00 10 7"}},
            {true, false, {"11 11 5 5 10.00 12.10 10.50 20 7", "13 13 5 5 10.00 8.00 -10.00 10 7"}},
            {true, true, {"11 11 5 5 10.00 12.10 10.50 20 7"}},
        };
        int broj = 1;
        for (const Slucaj& s : slucajevi) {
            // The header of levelling 1 comes from init(). The later cases need headers of their
            // own, because a levelling that was filled by the case before would be refused.
            if (broj > 1)
                QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), broj, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
            goods::AutoNivelacija u;
            u.tarifa = QStringLiteral("P1"); // not the routine's concern
            u.naMpCenu = true;
            u.saZalihama = s.saZalihama;
            u.samoPovecanje = s.samoPovecanje;
            Nivelacije n(f->con(), QStringLiteral("Nivel"));
            const auto r = n.Automatska(broj, QStringLiteral("01"), u, 7);
            QVERIFY2(r.ok(), qPrintable(r.tekst));
            QCOMPARE(linije(QStringLiteral("Nivel"), broj), s.ocekivano);
            ++broj;
        }
        // Without the routine: its message, nothing written.
        ado::ProcedureRegistry::remove(QStringLiteral("NivelacijaNaMpCena"));
        // A fresh, empty levelling is used so that the refusal can come only from the missing
        // routine and not from lines already there. The message is compared word for word,
        // including the dbo. prefix of the name.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 9, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        goods::AutoNivelacija u;
        u.naMpCenu = true;
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        const auto r = n.Automatska(9, QStringLiteral("01"), u, 7);
        QCOMPARE(r.ishod, Nivelacije::Ishod::Odustao);
        QCOMPARE(r.tekst, QStringLiteral("Ne postoji procedura za Nivelaciju dbo.NivelacijaNaMpCena"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Broj = 9")), 0);
    }

    void automaticFailureWritesNothing()
    {
        QVERIFY(kalkulacija(1, QDate(2024, 5, 1), 11, QStringLiteral("11")));
        // The program's one statement; the routine and the two updates after it.
        for (const auto& [naMpCenu, prekid] : {std::pair{false, 1}, {true, 1}, {true, 2}, {true, 3}}) {
            // The percentage is set in all four passes and naMpCenu picks the path, so the first
            // pass breaks the percentage levelling and the other three break the routine's way at
            // its successive steps.
            goods::AutoNivelacija u;
            u.procenat = 10;
            u.naMpCenu = naMpCenu;
            Nivelacije n(f->con(), QStringLiteral("Nivel"));
            // The number says after which statement the run is made to fail. With 1 the lines have
            // already been inserted, so an empty table afterwards proves that they were rolled
            // back.
            n.setPrekidPosle(prekid);
            const auto r = n.Automatska(1, QStringLiteral("01"), u, 7);
            // All four passes use levelling 1. That works because a failed run leaves it empty;
            // one line left behind would turn the next result from Greska into Odustao.
            QCOMPARE(r.ishod, Nivelacije::Ishod::Greska);
            QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        }
    }

    void toTheLastSellingPrices()
    {
        // The last selling price is the price of the last receipt.  5: value
        // 100.00 of 10 at the last price 10.005 (off by 0.05): no line; 6:
        // 100.00 of 10 at 12; 7: value 5.00 left with nothing in stock.
        QVERIFY(promet(1, QDate(2024, 6, 1), 5, 5, 0, QStringLiteral("9.995")));
        // The stock value of item 5 is 5 x 9.995 + 5 x 10.005 = 100.00, while 10 pieces at the
        // last price make 100.05. A difference this small must not produce a line.
        QVERIFY(promet(2, QDate(2024, 6, 2), 5, 5, 0, QStringLiteral("10.005")));
        QVERIFY(promet(3, QDate(2024, 6, 1), 6, 5, 0, QStringLiteral("8")));
        // Item 6 is worth 5 x 8 + 5 x 12 = 100.00 in the books, and 10 x 12 = 120.00 at the last
        // price. The line therefore carries the amount 20.00 and the average book price 10.00.
        QVERIFY(promet(4, QDate(2024, 6, 2), 6, 5, 0, QStringLiteral("12")));
        QVERIFY(promet(5, QDate(2024, 6, 1), 7, 1, 0, QStringLiteral("10")));
        // One piece came in at 10 and went out at 5, so nothing is in stock but 5.00 of value is
        // left. The line clears it with -5.00 at quantity 0. Its new price is 10.00, from the
        // receipt, not the 5 of the later issue.
        QVERIFY(promet(6, QDate(2024, 6, 2), 7, 0, 1, QStringLiteral("5")));
        // A line already there keeps its number; the new ones follow it.
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {3, 11, 1}));
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        const auto r = n.NaProdajneCene(1, QStringLiteral("01"), QDate(2024, 6, 10));
        QVERIFY2(r.ok(), qPrintable(r.tekst));
        // mid(1) skips the line with number 3 that was there before the run, and the new lines
        // take 4 and 5. Unlike the automatic levelling, this one accepts a document that has
        // lines, and it leaves the operator NULL.
        QCOMPARE(linije(QStringLiteral("Nivel"), 1).mid(1),
                 (QStringList{"6 4 10 10 10.00 12.00 20.00 7 null", "7 5 0 0 0.00 10.00 -5.00 21 null"}));
        // The count covers the two inserted lines and leaves out the one that was already in the
        // document.
        QCOMPARE(r.dodato, 2);
        // The tariffs of the lines were refreshed from the item master.
        QCOMPARE(f->skalar(QStringLiteral("SELECT Tarifa FROM Nivel WHERE Broj = 1 AND Sifra = 6")).toString().trimmed(),
                 QStringLiteral("T7"));
    }

    void vatChangeFromTheStock()
    {
        // 10.005 at 0 % and 2 decimals: 10.00, the stock of 4 loses 0.02;
        // a negative stock is levelled too.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Cena = 10.005, Zalihe = 4 WHERE Objekat = '01' AND Sifra = 11")));
        // The automatic levelling skips an item without stock, but here the line with -2 is
        // expected even though its price stays at 10.00 and its amount is 0.00.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = -2 WHERE Objekat = '01' AND Sifra = 12")));
        // And a tie the other way: 10.015 to the even 10.02 (its amount 0.005 to the even 0.00).
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena) "
                                                "VALUES (14, 'B14', 'Ulje', 0, 'P1', 1)")));
        QVERIFY(stanje(QStringLiteral("01"), 14, 1, QStringLiteral("10.015")));
        goods::PromenaStope u;
        // The tariff filter keeps item 13 out, since it belongs to P2. Item 11 of location "02" is
        // left out by the location.
        u.tarifa = QStringLiteral("P1");
        // Zero is a valid percentage here: the prices only pass through the rounding. Automatska,
        // given no percentage, writes nothing.
        u.procenat = 0;
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        auto r = n.ZaPromenuStope(1, QStringLiteral("01"), u);
        QVERIFY2(r.ok(), qPrintable(r.tekst));
        // The new lines carry the rate 21, not the 20 of the tariff P1. In the first line the old
        // price 10.005 is printed as 10.01, and the amount is 4 x (10.00 - 10.005) = -0.02.
        QCOMPARE(linije(QStringLiteral("Nivel"), 1),
                 (QStringList{"11 11 4 4 10.01 10.00 -0.02 21 -1", "12 12 -2 -2 10.00 10.00 0.00 21 -1",
                              "14 14 1 1 10.02 10.02 0.00 21 -1"}));
        // As text the old and the new price of item 14 are both 10.02, so the rounding is proved
        // only by comparing the stored value exactly. The same goes for the untouched old price
        // 10.005 of item 11 below.
        QCOMPARE(MojModul::NzIznos(f->skalar(QStringLiteral("SELECT Cena FROM Nivel WHERE Broj = 1 AND Sifra = 14"))),
                 *Money::parse(QStringLiteral("10.02")));
        QCOMPARE(MojModul::NzIznos(f->skalar(QStringLiteral("SELECT KCena FROM Nivel WHERE Broj = 1 AND Sifra = 11"))),
                 *Money::parse(QStringLiteral("10.005")));
        // The header gets the same mark -1 as the lines, which is how a levelling made for a VAT
        // change can be told from an ordinary one.
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM Nivel0 WHERE Broj = 1")), -1);
        r = n.ZaPromenuStope(1, QStringLiteral("01"), u);
        // The wording is not the same as in Automatska, where "ne sme" is two words. Both texts
        // are compared exactly, so merging them into one constant would break one of the tests.
        QCOMPARE(r.tekst, QStringLiteral("Morate otvoriti novu nivelaciju (nesme imati stavki u sebi)"));

        // "N": the header's mark alone, on the retail pair too.
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 2, 103, QStringLiteral("01"), QDate(2024, 6, 10)));
        // With saLagera off no line is built from the stock, yet the run still succeeds. The table
        // name given to Nivelacije decides which header is marked, here NivelMP0.
        u.saLagera = false;
        Nivelacije mp(f->con(), QStringLiteral("NivelMP"));
        r = mp.ZaPromenuStope(2, QStringLiteral("01"), u);
        QVERIFY(r.ok());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM NivelMP")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM NivelMP0 WHERE Broj = 2")), -1);
    }

    void vatChangeFromACount()
    {
        // A shop count: lines above 0 at the old rate 19 make the retail levelling.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2018, 6, 30)));
        test::PopisFixture::Linija a{1, 5, 3, QStringLiteral("11.90")};
        // The old rate is what selects a line. Line a has it and a quantity. Line b has it too but
        // counts 0, and line c keeps the fixture's own rate, so neither of those two may reach the
        // levelling.
        a.stopa = 19;
        test::PopisFixture::Linija b{2, 6, 0, QStringLiteral("5")};
        b.stopa = 19;
        test::PopisFixture::Linija c{3, 7, 2, QStringLiteral("4")};
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, a) && f->linija(QStringLiteral("Popis"), 1, b)
                && f->linija(QStringLiteral("Popis"), 1, c));
        // Levelling 4 is already there, so the new header must take number 5. Its date also
        // differs from the one expected below, which shows that the date is not copied from a
        // neighbour.
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 4, 103, QStringLiteral("02"), QDate(2018, 1, 10)));
        goods::PromenaStope u;
        // This is the step from 19 to 21 % on a price that includes VAT: 121 / 119 = 1.016807. So
        // 11.90 becomes 12.10, and 3 pieces give the amount 0.60.
        u.procenat = 1.6807;
        goods::NivelacijaIzPopisa nova;
        auto r = goods::PrepisPopisaUNivelaciju(f->con(), 1, u, &nova);
        QVERIFY2(r.ok(), qPrintable(r.tekst));
        QCOMPARE(nova.tabela, QStringLiteral("NivelMP"));
        QCOMPARE(nova.broj, 5);
        QVERIFY(!nova.dokument.isEmpty());
        // Promena 103 and location 02 follow from the shop count. Popis, Protokol and Knjizeno are
        // 0, so the new levelling starts out unposted and holds no number of the count it came
        // from.
        QCOMPARE(red(QStringLiteral("SELECT Promena, Objekat, Operater, Popis, Protokol, Knjizeno, Dokument FROM NivelMP0 WHERE Broj = ?"),
                     5),
                 QStringList{QStringLiteral("103|02|-1|0|0|0|") + nova.dokument});
        // The date is that of the rate change, 1 July 2013, and not the count's 30 June 2018. The
        // test does not set it.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Datum FROM NivelMP0 WHERE Broj = 5")).toDate(), QDate(2013, 7, 1));
        QCOMPARE(linije(QStringLiteral("NivelMP"), 5), QStringList{"5 1 3 3 11.90 12.10 0.60 21 -1"});
        // A second one takes the next numbers.
        goods::NivelacijaIzPopisa druga;
        // The same count can be turned into a levelling more than once: nothing in it blocks a
        // second run, which simply gets the next number and another document.
        QVERIFY(goods::PrepisPopisaUNivelaciju(f->con(), 1, u, &druga).ok());
        QCOMPARE(druga.broj, 6);
        QVERIFY(druga.dokument != nova.dokument);

        // A warehouse count with nothing at the old rate: the header alone.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2018, 6, 30)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, c));
        r = goods::PrepisPopisaUNivelaciju(f->con(), 2, u, &nova);
        QVERIFY(r.ok());
        QCOMPARE(nova.tabela, QStringLiteral("Nivel"));
        // Count type 124 leads to the wholesale pair and type 123, as 104 led to the retail pair
        // and 103. The run is a success even with no lines written.
        QCOMPARE(nova.promena, 123);
        QCOMPARE(nova.stavki, 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel0 WHERE Broj = ? AND Operater = -1"), {nova.broj}), 1);

        // A failure on the lines: no header either.
        const int pre = f->broj(QStringLiteral("SELECT COUNT(*) FROM NivelMP0"));
        // The last argument breaks the run after the second statement, when the header is already
        // in. The number of headers must equal the one taken before the call, so header and lines
        // have to share one transaction.
        r = goods::PrepisPopisaUNivelaciju(f->con(), 1, u, &nova, 2);
        QCOMPARE(r.ishod, Nivelacije::Ishod::Greska);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM NivelMP0")), pre);
        // Levellings 5 and 6 from the successful runs keep their lines, so only numbers above 6
        // are checked.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM NivelMP WHERE Broj > 6")), 0);

        // A count without lines.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 3, 104, QStringLiteral("02"), QDate(2018, 6, 30)));
        // Count 3 has no lines at all and is refused with a message. Count 2 above had a line,
        // only not at the old rate, and that was accepted.
        r = goods::PrepisPopisaUNivelaciju(f->con(), 3, u, &nova);
        QCOMPARE(r.tekst, QStringLiteral("Morate uneti popis pa onda kreirati nivelaciju (popis mora imati stavke u sebi)"));
    }

    void copyIntoThePriceList()
    {
        // The same item stands in two lists, so an update that forgot the list's key would also
        // change C2.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 5, 10)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 6, 20)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C2', 5, 10)")}));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 1, QStringLiteral("12.50")}));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {2, 6, 1, QStringLiteral("20")}));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {3, 7, 1, QStringLiteral("9")}));
        Nivelacije n(f->con(), QStringLiteral("Nivel"));
        auto r = n.PrepisUCenovnik(1, QStringLiteral("C1"));
        QVERIFY2(r.ok(), qPrintable(r.tekst));
        // dodato counts changed prices here, not new rows: item 5 goes from 10 to 12.50, item 6
        // already costs 20, and item 7 is not in the list.
        QCOMPARE(r.dodato, 1);
        QCOMPARE(red(QStringLiteral("SELECT CenovnikID, Sifra, Cena FROM Cenovnik WHERE Sifra > ? ORDER BY CenovnikID, Sifra"), 0)
                     .size(),
                 3);
        QCOMPARE(n2(f->skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'C1' AND Sifra = 5"))),
                 QStringLiteral("12.50"));
        // Another list untouched, the item missing from the list not added,
        // equal prices not counted.
        QCOMPARE(n2(f->skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'C2' AND Sifra = 5"))),
                 QStringLiteral("10.00"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Cenovnik WHERE Sifra = 7")), 0);
        r = n.PrepisUCenovnik(1, QStringLiteral("C1"));
        // After the first run the list agrees with the levelling, so a repeat finds nothing to
        // change.
        QCOMPARE(r.dodato, 0);
    }

    void printAndLabelData()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 1, 103, QStringLiteral("02"), QDate(2013, 7, 1)));
        // The values are line number, item, quantity, new price and old price. The object is used
        // again below with another number and item, so both lines carry the same prices.
        test::PopisFixture::Linija l{1, 5, 2, QStringLiteral("12.10"), QStringLiteral("11.90")};
        QVERIFY(f->linija(QStringLiteral("NivelMP"), 1, l));
        l.redBroj = 2;
        l.sifra = 99; // no longer in the item master
        QVERIFY(f->linija(QStringLiteral("NivelMP"), 1, l));
        // The VAT-change print: 21 fields, retail prices without VAT at 19 and 21 %.
        QSqlQuery q;
        QVERIFY(f->con().select(q, goods::upitNivelacijePdv(false, false), {1}));
        QVERIFY(q.next());
        // The field names are lowered because PostgreSQL folds unquoted names to lower case. Their
        // order is checked as well, since the values below are read by position.
        QStringList imena;
        for (int i = 0; i < q.record().count(); ++i)
            imena << q.record().fieldName(i).toLower();
        QCOMPARE(imena, (QStringList{"broj", "magacin_naziv", "objekat", "dokument", "datum", "redbroj", "sifra", "artikal",
                                     "artikal_naziv", "artikal_bar_kod", "artikal_jedinica_mere", "stara_cena",
                                     "stara_poreska_stopa", "stara_cena_sa_porezom", "nova_cena", "nova_cena_sa_porezom",
                                     "poreska_stopa", "kolicina", "napomena", "tarifastara", "tarifa"}));
        // Retail prices include VAT and are taken back to the base, each at its own rate: 11.90 /
        // 1.19 = 10.00 for the old one and 12.10 / 1.21 = 10.00 for the new.
        QCOMPARE(n2(q.value(11)), QStringLiteral("10.00"));
        QCOMPARE(n2(q.value(12)), QStringLiteral("19.00"));
        QCOMPARE(n2(q.value(14)), QStringLiteral("10.00"));
        QCOMPARE(n2(q.value(15)), QStringLiteral("12.10"));
        QCOMPARE(q.value(18).toString(), QStringLiteral("Promena poreskih stopa"));
        // Only the first row was read, so the query is replaced by an empty one to let go of its
        // result before the connection is used for further statements.
        q = QSqlQuery();
        // Wholesale: prices without VAT, with it at 19 and 21 %.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 2, 123, QStringLiteral("01"), QDate(2013, 7, 1)));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 2, {1, 5, 2, QStringLiteral("10"), QStringLiteral("10")}));
        QSqlQuery v;
        QVERIFY(f->con().select(v, goods::upitNivelacijePdv(true, false), {2}) && v.next());
        // The first argument true reads the prices as being without VAT, so the tax is added: 10 x
        // 1.19 = 11.90 and 10 x 1.21 = 12.10.
        QCOMPARE(n2(v.value(13)), QStringLiteral("11.90"));
        QCOMPARE(n2(v.value(15)), QStringLiteral("12.10"));
        v = QSqlQuery();
        // The ordinary print reads the lines with their header.
        QCOMPARE(red(goods::upitNivelacije(false, false, false), 1).size(), 2);
        // Names typed into the lines: name, barcode and unit from the line;
        // the code from the item master in the ordinary print, from the
        // line in the VAT-change one.
        goods::PopisPodaci podaci(f->con(), goods::vrstaPopisa(103));
        // This adds the name columns to the line table. The queries above had to run with their
        // names switch off, since the columns were not there yet; from here on the switch is on.
        QVERIFY(podaci.dodajNazive());
        QVERIFY(f->con().execute(QStringLiteral("UPDATE NivelMP SET Naziv = 'Sapun tečni', Barkod = '999', Jm = 'fl', "
                                                "Artikal = 'X5' WHERE Broj = 1 AND RedBroj = 1")));
        // Reads the named fields from the first row for document 1. If the query fails or finds
        // nothing the list stays empty and the comparison fails.
        const auto prvi = [&](const QString& sql, const QStringList& polja) {
            QSqlQuery n;
            QStringList out;
            if (f->con().select(n, sql, {1}) && n.next())
                for (const QString& p : polja)
                    out << n.value(p).toString().trimmed();
            return out;
        };
        const QStringList polja{QStringLiteral("Artikal"), QStringLiteral("Naziv"), QStringLiteral("Barkod"), QStringLiteral("Jm")};
        QCOMPARE(prvi(goods::upitNivelacije(false, true, false) + QStringLiteral(" AND l.RedBroj = 1"), polja),
                 (QStringList{"A5", "Sapun tečni", "999", "fl"}));
        QCOMPARE(prvi(goods::upitNivelacijePdv(false, true),
                      {QStringLiteral("Artikal"), QStringLiteral("artikal_naziv"), QStringLiteral("artikal_bar_kod"),
                       QStringLiteral("artikal_jedinica_mere")}),
                 (QStringList{"X5", "Sapun tečni", "999", "fl"}));

        // Labels: a line per document line, the missing item's empty, a
        // document without lines one empty row.
        QCOMPARE(etikete(QStringLiteral("NivelMP"), 103, false, 1),
                 (QStringList{"8600000000005|Sapun|12.10|12.00|5", "null|null|12.10|null|null"}));
        // A warehouse document: the retail price only with the option on.
        QCOMPARE(etikete(QStringLiteral("Nivel"), 123, false, 2), QStringList{"8600000000005|Sapun|10.00|null|5"});
        // The item gets a retail price now, so that the next label can show 14.00 with the option
        // on, where the one before it had null with the option off.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET MPCena = 14 WHERE Sifra = 5")));
        QCOMPARE(etikete(QStringLiteral("Nivel"), 123, true, 2), QStringList{"8600000000005|Sapun|10.00|14.00|5"});
        // No header with number 3 exists yet, so there is no row at all. Further down the same
        // number has a header without lines and gives one row of nulls: the header carries the
        // row, not the lines.
        QCOMPARE(etikete(QStringLiteral("Nivel"), 123, false, 3), QStringList{});
        // An item on two lines of a count: two labels.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2024, 7, 1)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 7, 1, QStringLiteral("9")}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 7, 4, QStringLiteral("9")}));
        QCOMPARE(etikete(QStringLiteral("Popis"), 104, false, 1), (QStringList{"null|Krema|9.00|9.00|7", "null|Krema|9.00|9.00|7"}));
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 3, 123, QStringLiteral("01"), QDate(2024, 7, 1)));
        QCOMPARE(etikete(QStringLiteral("Nivel"), 123, true, 3), QStringList{"null|null|null|null|null"});
    }
};

VRK_TEST_MAIN(TstNivelacije)
#include "tst_nivelacije.moc"
