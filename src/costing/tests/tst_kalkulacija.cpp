// The costing engine on both databases: binding and the name-entry option,
// the price chain of a line, loading an article, import costs, writing a
// line back, rewriting all lines, and the document's dependent costs spread
// over its lines, all or nothing.
#include "testsupport/TestMain.h"
#include "KalkulacijaFixture.h"

#include "core/settings/VrkSettings.h"
#include "platform/core/RoundHalfEven.h"

#include <QtTest/QTest>

using namespace vrk;
using costing::Kalkulacija;

namespace {

// The parse result is dereferenced without a check, so the text must be a well-formed amount. The
// helper is meant for literals and for expected values taken from the data tables.
Money m(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

} // namespace

// Every test runs against a fixture of its own, built in init() and dropped in cleanup(), so
// lines, stock and triggers made by one case do not reach the next. Settings that live outside the
// fixture, such as user rights and the default locale, are shared by the whole process and have to
// be put back by hand.
class TstKalkulacija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // A day on which the VAT rules apply. The one row that needs the older rules, "wholesale
    // before VAT" in updateLine_data(), brings its own date.
    const QDate dan2024 = QDate(2024, 6, 1);

    // The pure arithmetic runs the same on both databases: once is enough.
    bool samoJednom() { return f->postgres(); }

private slots:
    // The rows added here are global data: QtTest runs every test once for each of them, and for
    // each row of the test's own table as well. init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before every test and every data row. When the database cannot be opened, the fixture
    // is dropped and QSKIP leaves init() at once, so nothing after it runs without a connection.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The run state keeps a plain pointer to the fixture's connection. The fixture is new for
        // each case, so the pointer has to be set again each time, and here that happens before
        // pripremi() prepares the data.
        db::runState().conSisBaza = &f->con();
        QVERIFY(f->pripremi());
    }
    // Puts back the state that outlives a fixture. Without it the superuser right given in
    // updateAllAsksOnceAboutPostedLines() would silence the question in later tests, and the
    // German locale from dependentCostsOfTheDocument() would stay the default. The fixture goes
    // last, so the article object is released while the connection still exists.
    void cleanup()
    {
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        QLocale::setDefault(QLocale::c());
        f.reset();
    }

    void roundingHelper()
    {
        // samoJednom() is true on PostgreSQL, so that run is the one skipped and the arithmetic is
        // still tested where no PostgreSQL is configured.
        if (samoJednom())
            QSKIP("arithmetic only");
        // A value just under the tie must not be lifted to it first: 17.6549999 gives 17.65. The
        // next two are decimal ties and go to the even digit, 1.015 up to 1.02 and 2.345 down to
        // 2.34, although neither has an exact binary form.
        QCOMPARE(roundHalfEven(17.6549999, 2), 17.65);
        QCOMPARE(roundHalfEven(1.015, 2), 1.02);
        QCOMPARE(roundHalfEven(2.345, 2), 2.34);
    }

    // Walks the chain forwards, from supplier price through discount and margin to the price with
    // VAT, then backwards from a typed selling price. The setters recompute the dependent values,
    // so the order of calls is part of what is tested.
    void priceChainRetail()
    {
        if (samoJednom())
            QSKIP("arithmetic only");
        auto k = f->vezi(101, QStringLiteral("01"), 1, dan2024);
        QVERIFY(k);
        QCOMPARE(k->Zaokr(), 2);
        k->setTarifa(QStringLiteral("P1"));
        QCOMPARE(k->stopa(), 21.0f);
        QVERIFY(k->setRabat(10));
        QVERIFY(k->setFakCena(m("100")));
        // 100 less the 10 % discount is 90. With no margin yet, the selling price is 90 * 1.21 =
        // 108.90.
        QCOMPARE(k->NabCena(), m("90"));
        QCOMPARE(k->cena(), m("108.90"));
        QVERIFY(k->setKolicina(5));
        // The margin is applied to the purchase price before VAT: 90 * 1.20 = 108, and 108 * 1.21
        // = 130.68. Changing the quantity just before must not disturb the unit prices.
        k->setMarzaPr(20);
        QCOMPARE(k->cena(), m("130.68"));
        QCOMPARE(k->MarzaPr(), 20.0f);

        // A selling price with VAT gives the supplier price back.
        auto n = f->vezi(101, QStringLiteral("01"), 1, dan2024);
        n->setTarifa(QStringLiteral("P1"));
        n->setCena(m("121"));
        // Worked backwards, 121 / 1.21 = 100. The whole net price becomes the supplier price,
        // which is why the margin is 0.
        QCOMPARE(n->FakCena(), m("100.000"));
        QCOMPARE(n->MarzaPr(), 0.0f);

        // Grams and pieces.
        n->setKolicina(10);
        // Ten kilograms in packs of 250 g make 10 * 1000 / 250 = 40 pieces, and a piece costs 121
        // * 0.250 = 30.25.
        n->setGrama(250);
        QCOMPARE(n->Komada(), 40.0f);
        QCOMPARE(n->PrCenaKom(), m("30.25"));
        // The piece price works back on the price of the unit: 2.50 * 40 / 10 = 10.
        n->setPrCenaKom(m("2.50"));
        QCOMPARE(n->cena(), m("10"));
        // With no pieces there is nothing to divide by, so the piece price falls back to the unit
        // price.
        n->setKomada(0);
        QCOMPARE(n->PrCenaKom(), n->cena());
    }

    // In wholesale the selling price carries no VAT, so it is compared with the purchase price
    // directly. Each case starts from a fresh engine because the result of setCena() depends on
    // what was set before it.
    void priceChainWholesale()
    {
        if (samoJednom())
            QSKIP("arithmetic only");
        auto k = f->vezi(122, QStringLiteral("01"), 1, dan2024);
        k->setTarifa(QStringLiteral("P1"));
        k->setCena(m("50"));
        // Unlike in retail, a selling price alone gives no supplier price here. With a discount of
        // 10 already set, the same 50 gives 50 - 10 % = 45 below.
        QCOMPARE(k->FakCena(), Money());

        auto r = f->vezi(122, QStringLiteral("01"), 1, dan2024);
        r->setTarifa(QStringLiteral("P1"));
        QVERIFY(r->setRabat(10));
        r->setCena(m("50"));
        QCOMPARE(r->FakCena(), m("45.000"));

        // A margin below half a percent is none, either way; 0.5 stays.
        struct Slucaj { const char* cena; float marza; };
        // Against a purchase price of 100, 100.49 is a margin of 0.49 % and 99.51 one of -0.49 %,
        // both cut to 0, while 100.50 is exactly on the limit and is kept. Update() has a
        // different limit, see the 1 % rows of updateLine_data().
        for (const Slucaj& s : {Slucaj{"100.49", 0.0f}, Slucaj{"99.51", 0.0f}, Slucaj{"100.50", 0.5f}}) {
            auto w = f->vezi(122, QStringLiteral("01"), 1, dan2024);
            w->setTarifa(QStringLiteral("P1"));
            QVERIFY(w->setKolicina(1));
            QVERIFY(w->setFakCena(m("100")));
            w->setCena(m(s.cena));
            QCOMPARE(w->MarzaPr(), s.marza);
        }

        // The purchase price is read to 3 decimals and kept to 4.
        auto p = f->vezi(122, QStringLiteral("01"), 1, dan2024);
        p->setTarifa(QStringLiteral("P1"));
        // Four decimals for the selling price let 1.2346 through unchanged, while the purchase
        // price of the same line still comes out as 1.235.
        p->setZaokr(4);
        QVERIFY(p->setFakCena(m("1.2346")));
        QCOMPARE(p->cena(), m("1.2346"));
        QCOMPARE(p->NabCena(), m("1.235"));
    }

    // Loads articles through setSifra() and setArtikal() and checks which source the prices come
    // from: none, the average purchase price, or the article itself when the location has no stock
    // row.
    void articleLoad()
    {
        // Later than the receipt of 2024-01-10 below, so that receipt lies before the costing's
        // date.
        QDate dan(2024, 2, 1);
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, NabCena) VALUES ('03', 1, 9, 10, 7.5)"),
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES (1, 1, 100, '03', '2024-01-10')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena, IznosUlaz) "
                           "VALUES (1, 1, '03', 1, 10, 0, 7.5, 0)"),
        }));
        // A location without stock cards has no prices for any article.
        auto bez = f->vezi(101, QStringLiteral("04"), 1, dan);
        bez->setSifra(1);
        QCOMPARE(bez->FakCena(), Money());
        QCOMPARE(bez->cena(), Money());
        QCOMPARE(bez->Zalihe, 0.0);

        // Type 137 at a location priced at purchase prices: the average purchase price.
        auto t137 = f->vezi(137, QStringLiteral("03"), 1, dan);
        // The supplier price 7.5 is the average over the single receipt of 10 units, not the stock
        // row's selling price of 9. Name, tariff, grams and customs rate come along from the
        // article.
        t137->setSifra(1);
        QCOMPARE(t137->FakCena(), m("7.5"));
        QCOMPARE(t137->Zalihe, 10.0);
        QCOMPARE(t137->NazivArtikla(), QStringLiteral("Kafa"));
        QCOMPARE(t137->Tarifa(), QStringLiteral("P1"));
        QCOMPARE(t137->Grama(), qint16(250));
        QCOMPARE(t137->CarinaPr(), m("10"));

        // No stock row: the item's invoice price, and the selling price
        // taken as the purchase price (with VAT in retail).
        auto mp = f->vezi(101, QStringLiteral("01"), 1, dan);
        mp->setSifra(1);
        QCOMPARE(mp->FakCena(), m("10"));
        QCOMPARE(mp->cena(), m("10.00"));
        // The selling price of 10.00 contains VAT, so its net part is 10 / 1.21 = 8.26. Against a
        // purchase price of 10 that is a margin of -17.36 %. The wholesale engine below has the
        // same 10.00 without VAT and ends at 0.
        QCOMPARE(mp->MarzaPr(), -17.36f);
        auto vp = f->vezi(122, QStringLiteral("01"), 1, dan);
        vp->setSifra(1);
        QCOMPARE(vp->cena(), m("10.00"));
        QCOMPARE(vp->MarzaPr(), 0.0f);

        // The previous discount carries; an empty code gives an empty line.
        QVERIFY(vp->setRabat(5));
        // This percentage is set only to be lost: loading the next article clears the dependent
        // costs but keeps the discount of 5.
        vp->setZavTrosakPr(2);
        vp->setSifra(2);
        QCOMPARE(vp->Rabat(), 5.0f);
        QCOMPARE(vp->ZavTrosakPr(), 0.0f);
        // An empty line is not blank throughout: the tariff becomes "0" and the unit "KOM", with a
        // VAT rate of 0.
        vp->setArtikal(QString());
        QCOMPARE(vp->Tarifa(), QStringLiteral("0"));
        QCOMPARE(vp->JM(), QStringLiteral("KOM"));
        QCOMPARE(vp->NazivArtikla(), QString());
        QCOMPARE(vp->stopa(), 0.0f);
    }

    // Goods moved into the shop leave their source at the price the source
    // keeps them at: a warehouse at selling prices gives them up at the
    // item's price there, one at purchase prices at their average purchase
    // price, never at the last purchase price.
    void transferTakesTheSourcesPrice_data()
    {
        // izvor is the location the goods leave, fakCena the supplier price expected for it at the
        // receiving shop.
        QTest::addColumn<QString>("izvor");
        QTest::addColumn<QString>("fakCena");
        QTest::newRow("selling prices") << "01" << "3.50";
        QTest::newRow("purchase prices") << "03" << "2.75";
    }
    void transferTakesTheSourcesPrice()
    {
        QFETCH(QString, izvor);
        QFETCH(QString, fakCena);
        // The amounts are chosen so that a wrong source shows. Location 01 has the price 3.5 and
        // 03 the price 4, the last purchase price is 2.9 at both, and the receipts into 03 average
        // (10 * 2.5 + 10 * 3) / 20 = 2.75.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, NabCena) VALUES ('01', 2, 3.5, 20, 2.9)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, NabCena) VALUES ('03', 2, 4, 20, 2.9)"),
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES (1, 1, 100, '03', '2024-01-10')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena, IznosUlaz) "
                           "VALUES (1, 1, '03', 2, 10, 0, 2.5, 0), (1, 2, '03', 2, 10, 0, 3, 0)"),
        }));
        auto k = f->vezi(107, QStringLiteral("02"), 1, QDate(2024, 2, 1));
        // The source location must be known before the article is set, because setSifra() takes
        // the price and the source's stock from it.
        k->setU_Objekat(izvor);
        k->setSifra(2);
        QCOMPARE(k->FakCena(), m(qPrintable(fakCena)));
        QCOMPARE(k->U_Zalihe, 20.0);
    }

    // Follows one import line as costs are added one by one. Each percentage setter gives an
    // amount for the whole line and a new unit purchase price, and later costs build on earlier
    // ones, so the steps cannot be reordered without changing the figures.
    void importCosts()
    {
        // Purchase prices are expected with two decimals from here on, 10.50 and 11.55.
        app::opcije().FormatNabCena = QStringLiteral("#,##0.00");
        auto k = f->vezi(122, QStringLiteral("01"), 1, dan2024);
        QVERIFY(k->bUvoznaKalk);
        k->setSifra(1);
        QVERIFY(k->setKolicina(100));
        QVERIFY(k->setFakCena(m("10")));
        // The line is worth 100 * 10 = 1000. Transport of 5 % is 50, which adds 0.50 to each unit.
        QVERIFY(k->setPrevozPr(m("5")));
        QCOMPARE(k->Prevoz(), m("50.00"));
        QCOMPARE(k->NabCena(), m("10.50"));
        // Customs is charged on the goods with their transport: 10 % of 1050 is 105. The unit
        // price becomes 1155 / 100 = 11.55, and the dependent costs are 155 on 1000, so 15.5 %.
        QVERIFY(k->setCarinaPr(m("10")));
        QCOMPARE(k->Carina(), m("105.00"));
        QCOMPARE(k->NabCena(), m("11.55"));
        QCOMPARE(k->ZavTrosakPr(), 15.5f);
        // Other costs are worked out, 3 % of 1000 = 30, but do not enter the purchase price, which
        // stays at 11.55.
        QVERIFY(k->setOstaliTrPr(m("3")));
        QCOMPARE(k->OstaliTr(), m("30.00"));
        QCOMPARE(k->NabCena(), m("11.55"));
        // A percentage of 0 keeps an amount typed by hand.
        QVERIFY(k->setPrevoz(m("40")));
        QVERIFY(k->setPrevozPr(Money()));
        QCOMPARE(k->Prevoz(), m("40"));
        QVERIFY(k->setKolicina(10));
        // This one is an amount per unit and not a percentage: 2.5 * 10 units = 25.00.
        QVERIFY(k->setPrelevman1(m("2.5")));
        QCOMPARE(k->Prelevman(), m("25.00"));
        // The customs rate goes back to the article, 0 too.
        QVERIFY(k->setCarinaPr(Money()));
        QCOMPARE(MojModul::NzBroj(f->con().scalar(QStringLiteral("SELECT Carina FROM Artikli WHERE Sifra = 1"))), 0.0);
    }

    // Each row is one stored line of 10 units at 21 % VAT, with the values that Update() must
    // write for it. NabCena, ZavTrosak and NCena are per unit, while r_izn, pdr_izn and Marza are
    // for the whole line.
    void updateLine_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<double>("fakCena");
        QTest::addColumn<double>("rabat");
        QTest::addColumn<double>("zavPr");
        QTest::addColumn<double>("cena");
        QTest::addColumn<bool>("alkohol");
        // Expected: NabCena, ZavTrosak, NCena, r_izn, pdr_izn, Marza, MarzaPr, Cena.
        QTest::addColumn<QStringList>("ocekivano");
        const QDate d24(2024, 6, 1);
        // 100 less 10 % is 90, plus 2 % costs 1.80 gives 91.80. Sales are 1306.80 with VAT, of
        // which 226.80 is tax and 1080 net. Input tax is 21 % of 900 = 189. The margin is 1080 -
        // 918 = 162, and 162 / 918 = 17.65 %.
        QTest::newRow("retail") << "KalkMP" << 101 << d24 << 100.0 << 10.0 << 2.0 << 130.68 << false
                                << QStringList{"90", "1.8", "91.80", "226.80", "189.00", "162.00", "17.65", "130.68"};
        // The price has no VAT in it, so r_izn is 0 and the margin is 1200 - 918 = 282, or 30.72
        // %.
        QTest::newRow("wholesale") << "Kalk" << 122 << d24 << 100.0 << 10.0 << 2.0 << 120.0 << false
                                   << QStringList{"90", "1.8", "91.80", "0", "189.00", "282.00", "30.72", "120"};
        // The same line under the older rules: the tax of 189 also comes off the margin, 282 - 189
        // = 93, or 10.13 % of 918.
        QTest::newRow("wholesale before VAT") << "Kalk" << 122 << QDate(2003, 3, 31) << 100.0 << 10.0 << 2.0 << 120.0
                                              << false
                                              << QStringList{"90", "1.8", "91.80", "0", "189.00", "93.00", "10.13", "120"};
        // An empty selling price is filled with the purchase price and VAT, 10 * 1.21 = 12.10,
        // which leaves a margin of 0.
        QTest::newRow("no selling price") << "KalkMP" << 101 << d24 << 10.0 << 0.0 << 0.0 << 0.0 << false
                                          << QStringList{"10", "0", "10", "21.00", "21.00", "0", "0", "12.10"};
        // With bNabCeneAlkohol the supplier price already contains VAT, so 12.10 / 1.21 = 10 is
        // the purchase price. The margin is (15 - 10) * 10 = 50, which is also 50 %.
        QTest::newRow("prices with VAT") << "Kalk" << 122 << d24 << 12.10 << 0.0 << 0.0 << 15.0 << true
                                         << QStringList{"10", "0", "10", "0", "21.00", "50.00", "50", "15"};
        // Under 1 % just the percentage is dropped: the amount of 0.99 * 10 = 9.90 is still
        // written. At exactly 1 %, in the next row, both are kept.
        QTest::newRow("margin below 1 %") << "Kalk" << 122 << d24 << 100.0 << 0.0 << 0.0 << 100.99 << false
                                          << QStringList{"100", "0", "100", "0", "210.00", "9.90", "0", "100.99"};
        QTest::newRow("margin of 1 %") << "Kalk" << 122 << d24 << 100.0 << 0.0 << 0.0 << 101.0 << false
                                       << QStringList{"100", "0", "100", "0", "210.00", "10.00", "1", "101"};
    }
    void updateLine()
    {
        QFETCH(QString, tabela);
        QFETCH(int, tip);
        QFETCH(QDate, datum);
        QFETCH(double, fakCena);
        QFETCH(double, rabat);
        QFETCH(double, zavPr);
        QFETCH(double, cena);
        QFETCH(bool, alkohol);
        QFETCH(QStringList, ocekivano);
        QVERIFY(f->kalkulacija(tabela, 5, tip, datum, QStringLiteral("01"), {{10, fakCena, rabat, zavPr, cena}}));
        auto k = f->vezi(tip, QStringLiteral("01"), 5, datum);
        QVERIFY(k);
        // The switch belongs to the engine object and not to the stored line, so it has to be set
        // after binding and before Update().
        k->bNabCeneAlkohol = alkohol;
        QVERIFY(k->Recordset() && k->Recordset()->recordCount() == 1);
        QVERIFY(k->Update());
        const QStringList kolone{"NabCena", "ZavTrosak", "NCena", "r_izn", "pdr_izn", "Marza", "MarzaPr", "Cena"};
        // The names in kolone and the texts in ocekivano are matched by position, so a new column
        // has to be added at the same place in both.
        for (int i = 0; i < kolone.size(); ++i)
            QCOMPARE(f->iznos(tabela, 5, 1, kolone.at(i)), m(ocekivano.at(i).toLatin1().constData()));
        // The rate is written in every row, the one before VAT included.
        QCOMPARE(f->iznos(tabela, 5, 1, QStringLiteral("Stopa")), m("21"));
        QCOMPARE(f->iznos(tabela, 5, 1, QStringLiteral("Republicki")), m("21"));
    }

    // Cases where the location, the transfer source or an option overrides what was typed in the
    // line.
    void updateByLocationAndType()
    {
        using Red = test::KalkulacijaFixture::Red;
        // A materials warehouse sells at the purchase price with the dependent cost.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 11, 101, dan2024, QStringLiteral("05"), {Red{10, 100, 0, 2, 150}}));
        auto k = f->vezi(101, QStringLiteral("05"), 11, dan2024);
        QVERIFY(k->Update());
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 11, 1, QStringLiteral("Cena")), m("102"));
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 11, 1, QStringLiteral("NCena")), m("102"));
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 11, 1, QStringLiteral("Marza")), Money());
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 11, 1, QStringLiteral("MarzaPr")), Money());
        QCOMPARE(k->cena(), m("102"));

        // A transfer from a location priced at purchase prices takes its
        // average purchase price as the supplier price.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES (1, 1, 100, '03', '2024-01-10')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena, IznosUlaz) "
                           "VALUES (1, 1, '03', 1, 10, 0, 7.5, 0)"),
        }));
        // The typed supplier price of 5 is replaced by the source's average of 7.5, and the margin
        // follows from that: (20 - 7.5) * 10 = 125.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 12, 127, dan2024, QStringLiteral("01"), {Red{10, 5, 0, 0, 20}}));
        auto t = f->vezi(127, QStringLiteral("01"), 12, dan2024);
        // Update() works from the source location set here; vezi() was given just the receiving
        // one.
        t->setU_Objekat(QStringLiteral("03"));
        QVERIFY(t->Update());
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 12, 1, QStringLiteral("FakCena")), m("7.5"));
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 12, 1, QStringLiteral("NabCena")), m("7.5"));
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 12, 1, QStringLiteral("Marza")), m("125"));

        // Pieces of a retail line: with the option, missing ones are the quantity.
        app::opcije().CenaKom = true;
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 13, 101, dan2024, QStringLiteral("01"), {Red{10, 100, 0, 0, 150}}));
        auto p = f->vezi(101, QStringLiteral("01"), 13, dan2024);
        QVERIFY(p->Update());
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("KalkMP"), 13, 1, QStringLiteral("Komada"))), 10.0);
        // With pieces equal to the quantity of 10, the piece price equals the price of the unit.
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 13, 1, QStringLiteral("PrCenaKom")), m("150"));
    }

    // An empty fee, discount, dependent-cost percentage or selling price is
    // none: the line is rewritten as with 0 there.  A line without a
    // quantity or a supplier price was never typed through and is passed
    // over, nothing of it written.
    void emptyValuesOfALine_data()
    {
        // upisana tells whether Update() should write the line. nCena is left empty where it
        // should not, since the column must then stay NULL.
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<bool>("upisana");
        QTest::addColumn<QString>("nCena");
        QTest::addColumn<QString>("cena");
        QTest::newRow("Rabat") << "Rabat" << true << "100" << "150";
        QTest::newRow("Taksa") << "Taksa" << true << "100" << "150";
        QTest::newRow("ZavTrosakPr") << "ZavTrosakPr" << true << "100" << "150";
        // A missing selling price is refilled from the purchase price with VAT, 100 * 1.21 = 121.
        // The other rows keep the typed 150.
        QTest::newRow("Cena") << "Cena" << true << "100" << "121";
        QTest::newRow("Kolicina") << "Kolicina" << false << "" << "150";
        QTest::newRow("FakCena") << "FakCena" << false << "" << "150";
    }
    void emptyValuesOfALine()
    {
        QFETCH(QString, kolona);
        QFETCH(bool, upisana);
        QFETCH(QString, nCena);
        QFETCH(QString, cena);
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 6, 101, dan2024, QStringLiteral("01"), {{10, 100, 0, 0, 150}}));
        // No WHERE is needed, as the table holds just the one line made above.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KalkMP SET %1 = NULL").arg(kolona)));
        auto k = f->vezi(101, QStringLiteral("01"), 6, dan2024);
        // A false result alone is no failure: a line passed over also returns false but leaves
        // greska() empty. Callers have to look at both to tell the two apart.
        QCOMPARE(k->Update(), upisana);
        QCOMPARE(k->greska().postoji(), false);
        if (upisana) {
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 6, 1, QStringLiteral("NabCena")), m("100"));
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 6, 1, QStringLiteral("NCena")), m(nCena.toLatin1().constData()));
        } else {
            QVERIFY(f->kolona(QStringLiteral("KalkMP"), 6, 1, QStringLiteral("NCena")).isNull());
        }
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 6, 1, QStringLiteral("Cena")), m(cena.toLatin1().constData()));
        // A posted costing past its last line is left alone.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KalkMP SET NCena = NULL, Rabat = 0, Taksa = 0, ZavTrosakPr = 0, "
                                                "Cena = 150, Kolicina = 10, FakCena = 100")));
        auto p = f->vezi(101, QStringLiteral("01"), 6, dan2024);
        p->setKnjizeno(true);
        // Going to the last line and one step further puts the cursor past the end, where there is
        // no current line to rewrite.
        p->Recordset()->moveLast();
        p->Recordset()->moveNext();
        QVERIFY(!p->Update());
        QVERIFY(f->kolona(QStringLiteral("KalkMP"), 6, 1, QStringLiteral("NCena")).isNull());
    }

    // Three lines of a transfer from the warehouse; the middle one made
    // unable to be rewritten (no item, or the database refusing its
    // write), or one never typed through.  A failure ends the rewrite with
    // the line named and none of the three written; a line not typed
    // through is passed over and the other two are written.
    void updateAllStopsAtALineItCannotRewrite_data()
    {
        QTest::addColumn<QString>("kvar");
        QTest::addColumn<bool>("uspeh");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("bez sifre") << "sifra" << false << "Stavka 2 nije preračunata: stavka nema šifru artikla";
        QTest::newRow("baza odbija") << "baza" << false << "odbijena stavka";
        QTest::newRow("nije otkucana") << "fakcena" << true << "";
    }
    void updateAllStopsAtALineItCannotRewrite()
    {
        using Red = test::KalkulacijaFixture::Red;
        QFETCH(QString, kvar);
        QFETCH(bool, uspeh);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa) "
                                          "VALUES (3, '000300', 'Ulje', 'l', 'P1')")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 21, 127, dan2024, QStringLiteral("02"),
                               {Red{10, 5, 0, 0, 20}, Red{4, 3, 0, 0, 9, 2}, Red{2, 5, 0, 0, 20, 3}}));
        if (kvar == QLatin1String("sifra"))
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Sifra = NULL WHERE RedBroj = 2")}));
        else if (kvar == QLatin1String("fakcena"))
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET FakCena = NULL WHERE RedBroj = 2")}));
        else if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_stavku() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'odbijena stavka'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Kalk FOR EACH ROW "
                                              "WHEN (NEW.RedBroj = 2) EXECUTE FUNCTION odbij_stavku()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Kalk WHEN NEW.RedBroj = 2 "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijena stavka'); END")}));
        auto k = f->vezi(127, QStringLiteral("02"), 21, dan2024);
        QVERIFY(k);
        QCOMPARE(k->UpdateAll(true), uspeh);
        QCOMPARE(k->greska().postoji(), !uspeh);
        // For the successful row poruka is empty and contains() is true for any text; there the
        // check of postoji() above does the work.
        QVERIFY2(k->greska().opis.contains(poruka), qPrintable(k->greska().opis));
        // Nobody is asked or told here: the caller says it, after its own
        // transaction is rolled back.
        QVERIFY(f->messages.texts().isEmpty());
        for (int rb : {1, 3})
            QCOMPARE(f->kolona(QStringLiteral("Kalk"), 21, rb, QStringLiteral("NCena")).isNull(), !uspeh);
        QVERIFY(f->kolona(QStringLiteral("Kalk"), 21, 2, QStringLiteral("NCena")).isNull());
        if (uspeh)
            QCOMPARE(f->iznos(QStringLiteral("Kalk"), 21, 3, QStringLiteral("NabCena")), m("5"));
        // The engine's lines show what is stored.
        QVERIFY(k->Recordset()->isOpen());
        QCOMPARE(k->Recordset()->recordCount(), 3);
    }

    void updateAllAsksOnceAboutPostedLines()
    {
        using Red = test::KalkulacijaFixture::Red;
        // A posted line with a purchase price, an unposted one.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 8, 122, dan2024, QStringLiteral("01"),
                               {Red{10, 100, 0, 0, 120, 1, true, 5}, Red{10, 100, 0, 0, 130, 2, true, 5},
                                Red{10, 100, 0, 0, 140, 3}}));
        auto k = f->vezi(122, QStringLiteral("01"), 8, dan2024);
        f->messages.answer(MsgNo);
        QVERIFY(k->UpdateAll(true));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ažuriranje stavki kalkulacije i preračunavanje marže i nabavnih cijena?")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Kalkulacija"));
        QCOMPARE(f->messages.last().style, 292);
        QVERIFY(f->kolona(QStringLiteral("Kalk"), 8, 1, QStringLiteral("NCena")).isNull());
        QVERIFY(f->kolona(QStringLiteral("Kalk"), 8, 2, QStringLiteral("NCena")).isNull());
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 8, 3, QStringLiteral("Marza")), m("400"));
        // The engine's lines show what was written.
        QVERIFY(k->Recordset()->isOpen());
        QCOMPARE(k->Recordset()->recordCount(), 3);

        // Only lines without a purchase price: none here, and nobody asked.
        f->messages.clear();
        QVERIFY(k->UpdateAll(false));
        QVERIFY(f->messages.texts().isEmpty());
        QVERIFY(f->kolona(QStringLiteral("Kalk"), 8, 1, QStringLiteral("NCena")).isNull());

        // A superuser is never asked.
        app::prava().PravoSuperuser = true;
        QVERIFY(k->UpdateAll(true));
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 8, 2, QStringLiteral("Marza")), m("300"));
    }

    // Sets the cost percentage for a whole document, which has to reach the header in KalkMP0 and
    // each line, and be recomputed there, as one unit of work.
    void dependentCostsOfTheDocument()
    {
        using Red = test::KalkulacijaFixture::Red;
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 17, 101, dan2024, QStringLiteral("01"),
                               {Red{10, 100, 10, 0, 130.68, 1, false, 90}, Red{5, 20, 0, 0, 30, 2, false, 20}}));
        // A decimal comma in the user's locale does not reach the statement.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto k = f->vezi(101, QStringLiteral("01"), 17, dan2024);
        QVERIFY(k->setZavTrosakPr0(2.5f));
        QCOMPARE(MojModul::NzBroj(f->con().scalar(QStringLiteral("SELECT IznosZtr FROM KalkMP0 WHERE Broj = 17"))), 2.5);
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("KalkMP"), 17, 1, QStringLiteral("ZavTrosakPr"))), 2.5);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 17, 1, QStringLiteral("ZavTrosak")), m("2.25"));
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 17, 1, QStringLiteral("NCena")), m("92.25"));
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 17, 2, QStringLiteral("NCena")), m("20.50"));
        QCOMPARE(k->ZavTrosakPr0(), 2.5f);

        // A failure in the recompute leaves lines and header as they were.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrana() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE OF NCena ON KalkMP FOR EACH ROW "
                                              "WHEN (NEW.NCena > 93) EXECUTE FUNCTION zabrana()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE OF NCena ON KalkMP "
                                              "WHEN NEW.NCena > 93 BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        QVERIFY(!k->setZavTrosakPr0(5));
        QCOMPARE(MojModul::NzBroj(f->con().scalar(QStringLiteral("SELECT IznosZtr FROM KalkMP0 WHERE Broj = 17"))), 2.5);
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("KalkMP"), 17, 1, QStringLiteral("ZavTrosakPr"))), 2.5);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 17, 1, QStringLiteral("NabCena")), m("90"));
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 17, 2, QStringLiteral("NCena")), m("20.50"));
        QCOMPARE(k->Recordset()->recordCount(), 2);
    }

    // On an import document the percentage of a line depends on its own costs and on its share of
    // the other costs, so lines of one document can end up with different percentages.
    void importSpreadOfOtherCosts()
    {
        using Red = test::KalkulacijaFixture::Red;
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 9, 122, dan2024, QStringLiteral("01"),
                               {Red{4, 100, 0, 0, 150}, Red{2, 50, 0, 0, 80, 2}}));
        // Own costs 12.00 on the first line, 1.005 counting as 1.00.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk SET Prevoz = 10, Carina = 1.005, Akciza = 1 WHERE RedBroj = 1")));
        auto k = f->vezi(122, QStringLiteral("01"), 9, dan2024);
        QVERIFY(k->bUvoznaKalk);
        // These document totals are not read from the lines and must be set before
        // setZavTrosakPr0(). Other costs of 30 on an invoice of 1000 make 3 %.
        k->OstaliTrIznos = m("30");
        k->IznosFaktura0 = m("1000");
        k->IznosZavTr = m("72");
        QVERIFY(k->setZavTrosakPr0(4));
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("Kalk"), 9, 1, QStringLiteral("ZavTrosakPr"))), 6.0);
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("Kalk"), 9, 1, QStringLiteral("OstaliTr_Pr"))), 3.0);
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 9, 1, QStringLiteral("OstaliTr")), m("12"));
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("Kalk"), 9, 2, QStringLiteral("ZavTrosakPr"))), 4.0);
        QCOMPARE(f->iznos(QStringLiteral("Kalk"), 9, 1, QStringLiteral("ZavTrosak")), m("6"));
        QCOMPARE(k->OstaliTrPr(), m("3"));

        // No invoice value to share the other costs by: reported, nothing written.
        k->IznosFaktura0 = Money();
        QVERIFY(!k->setZavTrosakPr0(7));
        QCOMPARE(f->izvestajaOGresci(), 1);
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("Kalk"), 9, 2, QStringLiteral("ZavTrosakPr"))), 4.0);
        QCOMPARE(MojModul::NzBroj(f->con().scalar(QStringLiteral("SELECT IznosZtr FROM Kalk0 WHERE Broj = 9"))), 4.0);
    }

    // Covers the choice of table by type, the name-entry option with its two places of storage,
    // loading of stored lines, and what happens when binding fails.
    void binding()
    {
        auto k = Kalkulacija::napravi();
        QVERIFY(k);
        QVERIFY(k->setTip(121));
        QCOMPARE(k->tabelaStavki(), QStringLiteral("KalkMP"));
        QVERIFY(!k->bUnosNaziva);
        // After the first binding the option reads "False" both in the workstation's settings and
        // in the firm's.
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("MPKalk"),
                                              QStringLiteral("unos_naziva_mpkalk")),
                 QStringLiteral("False"));
        QCOMPARE(Module1::DajPodesavanje(QStringLiteral("Vrk.UlazniRacuni.UnosNazivaMaloprodaja"), QStringLiteral("K"),
                                         QStringLiteral("F1")),
                 QStringLiteral("False"));
        QVERIFY(k->setTip(122));
        QCOMPARE(k->tabelaStavki(), QStringLiteral("Kalk"));
        // A refused type leaves the engine as it was, still bound as 122.
        QVERIFY(!k->setTip(40000));
        QCOMPARE(k->Tip(), 122);

        // The firm's setting wins over the workstation's.
        Module1::SnimiPodesavanje(QStringLiteral("Vrk.UlazniRacuni.UnosNazivaVeleprodaja"), QStringLiteral("K"),
                                  QStringLiteral("F1"), QStringLiteral("True"));
        // Type 123 takes the option from the wholesale name, which is why the "True" saved above
        // turns it on.
        QVERIFY(k->setTip(123));
        QVERIFY(k->bUnosNaziva);
        // Type 123 stores the option under the retail name.
        f->messages.answer(MsgNo);
        // The answer No turns the option off in the engine and goes under the retail name. The
        // wholesale name, from which the option was read, keeps its "True", as the last check here
        // shows.
        k->OpcijeUnosaNaziva();
        QCOMPARE(f->messages.last().style, 292);
        QCOMPARE(f->messages.last().title, QStringLiteral("Kalkulacija robe"));
        QVERIFY(!k->bUnosNaziva);
        QCOMPARE(Module1::DajPodesavanje(QStringLiteral("Vrk.UlazniRacuni.UnosNazivaMaloprodaja"), QStringLiteral("K"),
                                         QStringLiteral("F1")),
                 QStringLiteral("False"));
        QCOMPARE(Module1::DajPodesavanje(QStringLiteral("Vrk.UlazniRacuni.UnosNazivaVeleprodaja"), QStringLiteral("K"),
                                         QStringLiteral("F1")),
                 QStringLiteral("True"));

        // The line query of a costing, two blanks before the ordering.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 57, 101, dan2024, QStringLiteral("01"), {{1, 2, 0, 0, 3}}));
        // The engine is bound with location 02 although the costing was made for 01. The line is
        // still found, because the query filters by the document number alone.
        auto b = f->vezi(101, QStringLiteral("02"), 57, dan2024);
        QVERIFY(!b->bUnosNaziva);
        QVERIFY(b->sqlStavki().endsWith(QStringLiteral("Where Broj = 57 ")));
        QCOMPARE(b->Recordset()->recordCount(), 1);
        QCOMPARE(b->Recordset()->value(QStringLiteral("ArtikalA")).toString(), QStringLiteral("000100"));
        QVERIFY(!b->bUvoznaKalk);
        QCOMPARE(b->Zaokr(), 2);
        QVERIFY(!b->Stampa(57));
        // A stored line loads without recomputing.
        QVERIFY(b->LoadRow());
        QCOMPARE(b->Sifra(), 1);
        QCOMPARE(b->cena(), m("3"));
        QCOMPARE(b->FakCena(), m("2"));
        QCOMPARE(b->Kolicina(), 1.0f);
        QCOMPARE(b->Tarifa(), QStringLiteral("P1"));

        // Binding a missing table reports the structure error.
        auto z = f->vezi(101, QStringLiteral("01"), 1, dan2024);
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE KalkMP")));
        QVERIFY(!z->setBroj(3));
        QCOMPARE(z->greska().broj, Kalkulacija::GreskaStrukture);
        QCOMPARE(z->greska().opis, QStringLiteral("Tabela stavki kalkulacije nema odgovarajuću strukturu"));
        // After a failed binding there is no recordset at all, not an empty one, so callers have
        // to check the pointer before using it.
        QVERIFY(!z->Recordset());

        // A connection handed in stays open after the engine is gone.
        z.reset();
        QVERIFY(f->con().isOpen());
    }
};

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included after it, as the last line does. Without that include the test slots would have no
// meta-object.
VRK_TEST_MAIN(TstKalkulacija)
#include "tst_kalkulacija.moc"
