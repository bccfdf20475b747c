// Documents that reach the goods ledger without a posting of source pairs,
// on both databases: documents built line by line, inventory counts, price
// levellings, receipt records and transfer copies, each checked against
// the ledger, the stock (equal to a rebuild) and what a failure leaves.
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"
#include "PostingFixture.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/SchemaUpgrade.h"
#include "goods/GoodsServices.h"
#include "goods/posting/clsRobno.h"

#include <QtTest/QTest>

using namespace vrk;
using goods::clsRobno;

using S = test::PostingFixture::Stavka;

namespace {

Money m(double v) { return Money::fromDouble(v); }

struct PopisRed
{
    int sifra;
    double kolicina, kKolicina, iznos, kIznos, cena, nabCena;
};

struct NivelRed
{
    int sifra;
    double cena, kCena, iznos;
};

} // namespace

class TstStockDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PostingFixture> f;

    std::unique_ptr<clsRobno> motor(const QString& objekat = QString())
    {
        auto r = std::make_unique<clsRobno>();
        r->setKonekcija(&f->con());
        if (!objekat.isEmpty())
            r->setObjekat(objekat);
        return r;
    }
    // A ledger document written directly: header and lines (item, in, out, price).
    bool dokument(int protokol, int promena, const QString& objekat, const QVariant& partner,
                  const QList<std::array<double, 4>>& stavke, int dan = 0)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {protokol, protokol, promena, objekat, QDate(2024, 2, 1).addDays(dan),
                               QStringLiteral("D-%1").arg(protokol), partner}))
            return false;
        int rb = 0;
        for (const auto& s : stavke)
            if (!f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                 "Cena, ProdCena, NabCena, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 21)"),
                                  {protokol, ++rb, objekat, int(s[0]), s[1], s[2], s[3], s[3], s[3]}))
                return false;
        return true;
    }
    bool popis(int broj, int promena, const QString& objekat, const QList<PopisRed>& redovi)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Objekat, Dokument, Datum) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {broj, promena, objekat, QStringLiteral("P-%1").arg(broj), QDate(2024, 6, 30)}))
            return false;
        int rb = 0;
        for (const PopisRed& r : redovi)
            if (!f->con().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, KKolicina, Iznos, KIznos, "
                                                 "Cena, NabCena, Stopa, Tarifa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 21, 'P1')"),
                                  {broj, ++rb, r.sifra, r.kolicina, r.kKolicina, r.iznos, r.kIznos, r.cena, r.nabCena}))
                return false;
        return true;
    }
    bool nivel(const QString& tabela, int broj, int promena, const QString& objekat, const QList<NivelRed>& redovi)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Objekat, Dokument, Datum) VALUES (?, ?, ?, ?, ?)")
                                  .arg(tabela + u'0'),
                              {broj, promena, objekat, QStringLiteral("N-%1").arg(broj), QDate(2024, 7, 1)}))
            return false;
        int rb = 0;
        for (const NivelRed& r : redovi)
            if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Cena, KCena, Iznos, Stopa, Tarifa) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, 21, 'P1')")
                                      .arg(tabela),
                                  {broj, ++rb, r.sifra, r.cena, r.kCena, r.iznos}))
                return false;
        return true;
    }
    // The document's lines: RedBroj, item, in, out, value in, value out, price, selling, purchase, plan price, rate, tax.
    QStringList stavke(int protokol)
    {
        return f->snimak({QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, "
                                         "ProdCena, NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x")
                              .arg(protokol)});
    }
    // Stanje of the location is what the rebuild makes of the ledger.
    void stanjeJeObnova(const QString& objekat)
    {
        const QStringList pre = f->snimak({QStringLiteral("Stanje")});
        QVERIFY(motor(objekat)->AzurirajLager(0, false));
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), pre);
    }
    QStringList sve()
    {
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                          QStringLiteral("Artikli"), QStringLiteral("TrgKnjiga"), QStringLiteral("Popis0"),
                          QStringLiteral("Popis"), QStringLiteral("Nivel0"), QStringLiteral("Nivel"),
                          QStringLiteral("KalkZ"), QStringLiteral("Kalk0"), QStringLiteral("\"autoincrement\"")});
    }
    bool odbijUnos(const QString& tabela)
    {
        if (f->postgres())
            return f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON %1 FOR EACH ROW "
                                             "EXECUTE FUNCTION odbij()")
                                  .arg(tabela)});
        return f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON %1 BEGIN "
                                         "SELECT RAISE(ABORT, 'odbijeno'); END")
                              .arg(tabela)});
    }
    int brojac() { return f->broj(QStringLiteral("SELECT Protokol FROM \"autoincrement\"")); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('03', 'Magacin NC', 2, 1, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('04', 'Plan', 2, 2, 0)"),
            test::PostingFixture::vrsta(100, 'U', 1), test::PostingFixture::vrsta(103, 'U', 1, true),
            test::PostingFixture::vrsta(120, 'U', 1), test::PostingFixture::vrsta(123, 'U', 1, true),
            test::PostingFixture::vrsta(124, 'U', 1), test::PostingFixture::vrsta(135, 'U', 1),
            test::PostingFixture::vrsta(223, 'I', 1),
            QStringLiteral("UPDATE VrstePromena SET Prefiks = 'PR', Duzina = 5 WHERE Promena = 125"),
        }));
    }
    void cleanup()
    {
        app::opcije() = app::Opcije{};
        f.reset();
    }

    // ---- documents built line by line -------------------------------------------------------------

    void documentBuiltLineByLine()
    {
        auto r = motor();
        qint32 jedan = 1, dva = 2, nepoznat = 99;
        // No document yet: nothing is written.
        QVERIFY(!r->NovaStavka(jedan, m(1), m(5), 125, Money(), 0, 21, true, Money(), Money()));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), 0);

        const qint32 k = r->NoviDokument(125, QDate(2024, 3, 5), QStringLiteral("01"), 0, QString(), QStringLiteral("F-9"),
                                         QVariant(QDate(2024, 3, 4)), QVariant(), QString(), QString());
        QVERIFY(k > 0);
        QCOMPARE(r->Protokol(), k);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Promena, Objekat, Partner, BrFakture, Dospece, U_Objekat FROM Robno) x")}),
                 QStringList{QStringLiteral("(SELECT Promena, Objekat, Partner, BrFakture, Dospece, U_Objekat FROM Robno) "
                                            "x:125.0000|1.0000|0.0000|F-9|null|null")});
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT DatumFakture FROM Robno"))), QDate(2024, 3, 4));
        const QString oznaka = f->con().scalar(QStringLiteral("SELECT Dokument FROM Robno")).toString();
        QVERIFY2(oznaka.contains(QStringLiteral("PR")), qPrintable(oznaka));

        // Item 1 twice: one line, quantities summed, the second value; then
        // item 2 on the next number; an unknown item is refused and not
        // saved by the next call.
        QVERIFY(r->NovaStavka(jedan, m(3), m(10), 125, m(1), 2, 21, true, m(6), Money()));
        QVERIFY(!r->NovaStavka(nepoznat, m(1), m(1), 125, Money(), 0, 21, true, Money(), Money()));
        QVERIFY(r->NovaStavka(jedan, m(2), m(10), 125, m(4), 2, 21, true, m(6), Money()));
        QVERIFY(r->NovaStavka(dva, m(1), m(7), 125, Money(), 0, 7, false, Money(), m(12)));
        const QString x = QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                                         "NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x:")
                              .arg(k);
        QCOMPARE(stavke(k), (QStringList{
                                x + QStringLiteral("1.0000|1.0000|1.0000|5.0000|0.0000|4.0000|0.0000|10.0000|10.0000|6.0000|null|21.0000|1.0000"),
                                x + QStringLiteral("2.0000|2.0000|1.0000|1.0000|0.0000|0.0000|0.0000|12.0000|12.0000|null|null|7.0000|0.0000")}));
        // Numbers follow the highest line of the document.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET RedBroj = 7 WHERE Sifra = 2")}));
        qint32 tri = 3;
        QVERIFY(r->NovaStavka(tri, m(1), m(1), 125, Money(), 0, 0, false, Money(), Money()));
        QCOMPARE(f->broj(QStringLiteral("SELECT RedBroj FROM RobnoStavke WHERE Sifra = 3")), 8);
        // Stanje is the caller's: untouched.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje")), 0);

        // Reopened under its key with an empty label: the label stays.
        QCOMPARE(r->NoviDokument(125, QDate(2024, 3, 6), QStringLiteral("01"), k, QStringLiteral("000001"), QString(),
                                 QVariant(), QVariant(QDate(2024, 4, 1)), QStringLiteral("02"), QString()),
                 k);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Dokument, Partner, U_Objekat, BrFakture FROM Robno) x")}),
                 QStringList{QStringLiteral("(SELECT Dokument, Partner, U_Objekat, BrFakture FROM Robno) x:") + oznaka
                             + QStringLiteral("|1.0000|2.0000|F-9")});
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Dospece FROM Robno"))), QDate(2024, 4, 1));
        // A second new document takes the next key and the next number.
        const qint32 k2 = r->NoviDokument(125, QDate(2024, 3, 7), QStringLiteral("01"), 0, QString(), QString(), QVariant(),
                                          QVariant(), QString(), QString());
        QVERIFY(k2 > k);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Robno")), 2);
    }

    void linePricesByLocation_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("promena");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("prodC");
        // The price the location already keeps the item at (0: none).
        QTest::addColumn<double>("cenaObjekta");
        QTest::addColumn<QString>("red");  // Ulaz|Izlaz|IznosUlaz|IznosIzlaz|Cena|ProdCena|NabCena|PlanCena
        // Selling-price stock: Cena and ProdCena take the selling price, else the price.
        QTest::newRow("selling, selling price") << "01" << 125 << 2.0 << 12.0 << 0.0
                                                << "2.0000|0.0000|1.0000|0.0000|12.0000|12.0000|6.0000|null";
        QTest::newRow("selling, no selling price") << "01" << 125 << 2.0 << 0.0 << 0.0
                                                   << "2.0000|0.0000|1.0000|0.0000|10.0000|10.0000|6.0000|null";
        // Purchase-price stock: NabCena is the price even when a purchase price is given.
        QTest::newRow("purchase") << "03" << 125 << 2.0 << 12.0 << 0.0
                                  << "2.0000|0.0000|1.0000|0.0000|10.0000|12.0000|10.0000|null";
        QTest::newRow("plan") << "04" << 125 << 2.0 << 0.0 << 0.0
                              << "2.0000|0.0000|1.0000|0.0000|10.0000|null|6.0000|10.0000";
        // An output books quantity and value on the output side.
        QTest::newRow("output") << "01" << 225 << 2.0 << 0.0 << 0.0
                                << "0.0000|2.0000|0.0000|1.0000|10.0000|10.0000|6.0000|null";
        // What takes goods off a selling-price location's stock (an output
        // either way, a shortage) moves them at the price the location
        // keeps, whatever the caller hands; the caller's stays the selling
        // price.  An input brings its own price; a purchase-price location
        // keeps the caller's.
        QTest::newRow("output, location's price") << "01" << 225 << 2.0 << 12.0 << 8.0
                                                  << "0.0000|2.0000|0.0000|1.0000|8.0000|12.0000|6.0000|null";
        QTest::newRow("output without a selling price") << "01" << 225 << 2.0 << 0.0 << 8.0
                                                        << "0.0000|2.0000|0.0000|1.0000|8.0000|10.0000|6.0000|null";
        QTest::newRow("output back in") << "01" << 225 << -2.0 << 12.0 << 8.0
                                        << "0.0000|-2.0000|0.0000|1.0000|8.0000|12.0000|6.0000|null";
        QTest::newRow("shop's output") << "02" << 225 << 2.0 << 12.0 << 9.68
                                       << "0.0000|2.0000|0.0000|1.0000|9.6800|12.0000|6.0000|null";
        QTest::newRow("shortage") << "01" << 135 << -2.0 << 12.0 << 8.0
                                  << "-2.0000|0.0000|1.0000|0.0000|8.0000|12.0000|6.0000|null";
        QTest::newRow("input keeps its price") << "01" << 135 << 2.0 << 12.0 << 8.0
                                               << "2.0000|0.0000|1.0000|0.0000|12.0000|12.0000|6.0000|null";
        QTest::newRow("purchase-price output") << "03" << 225 << 2.0 << 12.0 << 8.0
                                               << "0.0000|2.0000|0.0000|1.0000|10.0000|12.0000|10.0000|null";
    }
    void linePricesByLocation()
    {
        QFETCH(QString, objekat);
        QFETCH(int, promena);
        QFETCH(double, kolicina);
        QFETCH(double, prodC);
        QFETCH(double, cenaObjekta);
        QFETCH(QString, red);
        if (cenaObjekta != 0)
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES (?, 1, ?)"),
                                     {objekat, cenaObjekta}));
        auto r = motor();
        QVERIFY(r->NoviDokument(promena, QDate(2024, 3, 5), objekat, 0, QString(), QString(), QVariant(), QVariant(),
                                QString(), QStringLiteral("X-1"))
                > 0);
        qint32 s = 1;
        QVERIFY(r->NovaStavka(s, Money::fromDouble(kolicina), m(10), promena, m(1), 0, 21, true, m(6), m(prodC)));
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena, PlanCena "
                                           "FROM RobnoStavke) x")}),
                 QStringList{QStringLiteral("(SELECT Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena, PlanCena "
                                            "FROM RobnoStavke) x:")
                             + red});
        // The stock is the caller's, rebuilt after its last line: this line
        // alone is no document of the books.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke"), QStringLiteral("DELETE FROM Robno"),
                           QStringLiteral("DELETE FROM Stanje")}));
    }

    // ---- inventory counts ---------------------------------------------------------------------------

    // A count during the year at a selling-price location.  Answered "Ne"
    // (the count's prices are not current) the quantity difference comes in
    // at the stock's price and a value the quantity does not explain is
    // left aside, with a word; answered "Da" the count's price becomes the
    // stock's, its value difference on a line of its own.  A difference
    // leaves at the stock's average purchase price.  Posted again under the
    // same key; once the count has moved the prices, "Ne" is refused.
    void countDuringTheYear()
    {
        QVERIFY(dokument(50, 125, QStringLiteral("01"), QStringLiteral("000001"), {{1, 20, 0, 8}, {2, 5, 0, 9}}));
        QVERIFY(motor(QStringLiteral("01"))->AzurirajLager(0, true));
        QVERIFY(popis(1, 124, QStringLiteral("01"),
                      {{1, 18, 20, 144, 160, 8, 6}, {2, 5, 5, 50, 45, 10, 7}, {3, 4, 4, 40, 40, 10, 7}}));
        auto r = motor();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), -1);
        QCOMPARE(f->messages.shown().size(), 2);
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Knjiženje"));
        QCOMPARE(f->messages.shown().first().text,
                 QStringLiteral("Knjiženje popisa. Da li su cene na popisu poslednje aktuelne cene? (Ne ako nisu)"));
        const QString poCenamaObjekta = QStringLiteral(
            "Popis je proknjižen po cenama objekta 01: cene i vrednost zaliha su ostale kakve su bile, a razlika u "
            "vrednosti koju ne čini razlika u količini (artikala: 1) nije knjižena. Ako su cene na popisu aktuelne "
            "cene, knjižite popis ponovo i odgovorite \"Da\".");
        QCOMPARE(f->messages.last().text, poCenamaObjekta);
        const qint32 k = f->broj(QStringLiteral("SELECT Protokol FROM Popis0 WHERE Broj = 1"));
        QVERIFY(k > 50);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Broj, Promena, Objekat, Dokument, Partner FROM Robno WHERE Protokol = %1) x")
                                .arg(k)}),
                 QStringList{QStringLiteral("(SELECT Broj, Promena, Objekat, Dokument, Partner FROM Robno WHERE Protokol = %1) "
                                            "x:1.0000|124.0000|1.0000|P-1|0.0000")
                                 .arg(k)});
        const QString x = QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                                         "NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x:")
                              .arg(k);
        // The shortage of two leaves at 8,00, the stock's average purchase
        // price (160,00 / 20), not at the count line's 6,00.
        const QString manjak =
            x + QStringLiteral("1.0000|1.0000|1.0000|-2.0000|0.0000|0.0000|0.0000|8.0000|8.0000|8.0000|null|21.0000|null");
        QCOMPARE(stavke(k), QStringList{manjak});
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("18.0000/144.0000/144.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("5.0000/45.0000/45.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 2")),
                 QStringLiteral("9.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Popis0 WHERE Broj = 1")), -1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Protokol = ?"), {k}), 3);
        QCOMPARE(brojac(), k);
        // The totals are of the whole count.
        QCOMPARE(r->mvProdVred(), m(18 * 8 + 50 + 40));
        QCOMPARE(r->mvNabVred(), m(18 * 6 + 35 + 28));
        stanjeJeObnova(QStringLiteral("01"));

        // Posted again with "Ne": same key, one header, the counter left alone.
        const QStringList pre = f->snimak({QStringLiteral("Stanje")});
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), -1);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Popis0 WHERE Broj = 1")), k);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 124")), 1);
        QCOMPARE(stavke(k), QStringList{manjak});
        QCOMPARE(brojac(), k);
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), pre);

        // Posted again with "Da": item 2 goes to the counted 10,00, price and
        // value together; its purchase value stays.
        const QStringList saCenama{
            manjak,
            x + QStringLiteral("100002.0000|2.0000|1.0000|0.0000|0.0000|5.0000|0.0000|10.0000|10.0000|9.0000|null|21.0000|null")};
        f->messages.answer(MsgYes);
        QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), -1);
        QCOMPARE(stavke(k), saCenama);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("18.0000/144.0000/144.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("5.0000/50.0000/45.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 2")),
                 QStringLiteral("10.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("8.0000"));
        QCOMPARE(brojac(), k);
        stanjeJeObnova(QStringLiteral("01"));
        // A rebuild with prices keeps the count's price: it is the latest.
        const QStringList posleDa = f->snimak({QStringLiteral("Stanje")});
        QVERIFY(motor(QStringLiteral("01"))->AzurirajLager(0, true));
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), posleDa);

        // "Ne" now would take the value back and leave the count's price:
        // refused by name, nothing changed.
        const QStringList sePre = sve();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), 0);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Popis P-1 je ranije proknjižen sa cenama popisa kao aktuelnim cenama objekta 01. Ponovo "
                                "ga knjižite sa odgovorom \"Da\": uz odgovor \"Ne\" vrednost zaliha bi se vratila, a "
                                "cene bi ostale cene popisa."));
        QCOMPARE(sve(), sePre);
        // "Da" once more changes nothing.
        f->messages.answer(MsgYes);
        QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), -1);
        QCOMPARE(sve(), sePre);
    }

    // 30 held at 03 for 50,00 (30 in at 1,60, 10 back, 10 in at 1,80): a
    // shortage of one leaves at the stock's average 1,6667, not at the
    // 1,6533 the count line carries; posted again, the same.
    void countShortageLeavesAtTheStockAverage_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("linija");  // Ulaz|Izlaz|IznosUlaz|Cena|NabCena
        QTest::addColumn<QString>("stanje");  // Zalihe/Vrednost/NabavnaVrednost
        // Shortages leave as outputs: one unit's value exactly.
        QTest::newRow("223") << 223 << "0.0000|1.0000|0.0000|1.6667|1.6667" << "29.0000/48.3333/48.3333";
        // A difference in: the counted value (29 at the average, 48,33) stands.
        QTest::newRow("124") << 124 << "-1.0000|0.0000|-0.0033|1.6667|1.6667" << "29.0000/48.3300/48.3300";
    }
    void countShortageLeavesAtTheStockAverage()
    {
        QFETCH(int, promena);
        QFETCH(QString, linija);
        QFETCH(QString, stanje);
        QVERIFY(dokument(50, 125, QStringLiteral("03"), QStringLiteral("000001"), {{1, 30, 0, 1.60}, {1, -10, 0, 1.60}}));
        QVERIFY(dokument(51, 125, QStringLiteral("03"), QStringLiteral("000001"), {{1, 10, 0, 1.80}}, 1));
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, true));
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("30.0000/50.0000/50.0000"));
        QVERIFY(popis(1, promena, QStringLiteral("03"), {{1, 29, 30, 48.33, 50, 2, 1.6533}}));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(motor()->Knjizi(1, promena, QStringLiteral("Popis")), -1);
            QVERIFY(f->messages.shown().isEmpty());
            QStringList got;
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT Ulaz, Izlaz, IznosUlaz, Cena, NabCena FROM RobnoStavke "
                                                      "WHERE Protokol = (SELECT Protokol FROM Popis0 WHERE Broj = 1)")));
            while (q.next()) {
                QStringList v;
                for (int c = 0; c < 5; ++c)
                    v << QString::number(MojModul::ZaokruziIznos(q.value(c), 4).toDouble(), 'f', 4);
                got << v.join(u'|');
            }
            QCOMPARE(got, QStringList{linija});
            QCOMPARE(f->stanje(QStringLiteral("03"), 1), stanje);
            stanjeJeObnova(QStringLiteral("03"));
        }
    }

    void openingCountAndPriceTypes_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("odgovor");  // 0: no question expected
        QTest::addColumn<QStringList>("linije");  // RedBroj|Ulaz|Izlaz|IznosUlaz|Cena
        QTest::addColumn<QString>("cena1");      // Stanje.Cena of item 1 afterwards
        // Every counted line comes in, a zero count too.
        QTest::newRow("opening 120, selling, prices") << "01" << 120 << int(MsgYes)
            << QStringList{"1.0000|3.0000|0.0000|0.0000|8.0000", "2.0000|0.0000|0.0000|0.0000|10.0000"} << "8.0000";
        QTest::newRow("opening 100, selling, no") << "01" << 100 << int(MsgNo)
            << QStringList{"1.0000|3.0000|0.0000|0.0000|8.0000", "2.0000|0.0000|0.0000|0.0000|10.0000"} << "0.0000";
        // A purchase-price location asks nothing and counts at the purchase price.
        QTest::newRow("opening, purchase") << "03" << 120 << 0
            << QStringList{"1.0000|3.0000|0.0000|0.0000|6.0000", "2.0000|0.0000|0.0000|0.0000|7.0000"} << "0.0000";
        // Type 223 at a purchase-price location: shortages leave as outputs, no value lines.
        QTest::newRow("223, purchase") << "03" << 223 << 0
            << QStringList{"1.0000|0.0000|2.0000|0.0000|6.0000"} << "0.0000";
        // Elsewhere 223 is a count like any other; with "Ne" the value the
        // quantity does not explain (41,00 for 4 at 10,00) is left aside.
        QTest::newRow("223, selling") << "01" << 223 << int(MsgNo)
            << QStringList{"1.0000|-2.0000|0.0000|0.0000|8.0000"} << "0.0000";
        // Purchase-price differences are valued at the purchase price.
        QTest::newRow("124, purchase") << "03" << 124 << 0
            << QStringList{"1.0000|-2.0000|0.0000|-4.0000|6.0000", "100003.0000|0.0000|0.0000|1.0000|7.0000"} << "0.0000";
    }
    void openingCountAndPriceTypes()
    {
        QFETCH(QString, objekat);
        QFETCH(int, promena);
        QFETCH(int, odgovor);
        QFETCH(QStringList, linije);
        QFETCH(QString, cena1);
        QVERIFY(popis(1, promena, objekat,
                      {{1, 3, 5, 24, 40, 8, 6}, {2, 0, 0, 0, 0, 10, 7}, {1, 4, 4, 41, 40, 10, 7}}));
        if (promena == 100 || promena == 120)
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Popis WHERE RedBroj = 3")}));
        if (odgovor != 0)
            f->messages.answer(odgovor);
        QCOMPARE(motor()->Knjizi(1, promena, QStringLiteral("Popis")), -1);
        // "Ne" at a selling-price location also says which values it left aside.
        QCOMPARE(f->messages.shown().size(), odgovor == 0 ? 0 : odgovor == int(MsgNo) && promena == 223 ? 2 : 1);
        const qint32 k = f->broj(QStringLiteral("SELECT Protokol FROM Popis0 WHERE Broj = 1"));
        QStringList got;
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT RedBroj, Ulaz, Izlaz, IznosUlaz, Cena FROM RobnoStavke "
                                                  "WHERE Protokol = ? ORDER BY RedBroj"),
                                {k}));
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < 5; ++i)
                v << QString::number(MojModul::ZaokruziIznos(q.value(i), 4).toDouble(), 'f', 4);
            got << v.join(u'|');
        }
        QCOMPARE(got, linije);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {objekat}), cena1);
        stanjeJeObnova(objekat);
    }

    // A book an earlier build made holds the stock views at that build's
    // text: there a count's value difference at a purchase-price location
    // was missing from the view's purchase value.  The rebuild outside a
    // transaction, or the book's upgrade, makes them again, once.
    void oldStockViewsMadeAgain()
    {
        const bool pg = f->postgres();
        QVERIFY(popis(1, 124, QStringLiteral("03"),
                      {{1, 3, 5, 24, 40, 8, 6}, {2, 0, 0, 0, 0, 10, 7}, {1, 4, 4, 41, 40, 10, 7}}));
        QCOMPARE(motor()->Knjizi(1, 124, QStringLiteral("Popis")), -1);
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
        // The views of the earlier build: the stock view without the
        // value-only amounts in the purchase value, and a joining view
        // over it, neither with a mark of its text.
        const auto stari = [&] {
            return f->izvrsi({QStringLiteral("DROP VIEW IF EXISTS StanjeCeneZaliheNC"),
                              QStringLiteral("DROP VIEW IF EXISTS StanjeCeneZalihe"),
                              QStringLiteral("DROP VIEW IF EXISTS StanjeZalihe"),
                              QStringLiteral(
                                  "CREATE VIEW StanjeZalihe AS SELECT rs.Objekat, rs.Sifra, SUM(COALESCE(rs.Ulaz, 0)) AS Ulaz, "
                                  "SUM(COALESCE(rs.Izlaz, 0)) AS Izlaz, %1 FROM RobnoStavke rs INNER JOIN Robno r "
                                  "ON r.Protokol = rs.Protokol LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena "
                                  "WHERE (CASE WHEN vp.Promena IS NULL THEN 1 ELSE COALESCE(vp.Zalihe, 0) END) = 1 "
                                  "GROUP BY rs.Objekat, rs.Sifra")
                                  .arg(clsRobno::effectSums(QStringLiteral("rs."))
                                           .replace(QStringLiteral(" AS q,"), QStringLiteral(" AS Stanje,"))
                                           .replace(QStringLiteral(" AS v,"), QStringLiteral(" AS Vrednost,"))
                                           .replace(QStringLiteral(" AS nv"), QStringLiteral(" AS NabavnaVrednost"))),
                              QStringLiteral("CREATE VIEW StanjeCeneZaliheNC AS SELECT z.Sifra, z.Ulaz, z.Izlaz, z.Stanje, "
                                             "z.Objekat, z.Vrednost, z.NabavnaVrednost, p.Cena, p.NabCena FROM StanjeZalihe z "
                                             "LEFT JOIN ProsCeneNC p ON p.Objekat = z.Objekat AND p.Sifra = z.Sifra")});
        };
        // Items whose purchase value in the view is not the stock table's.
        const auto razlika = [&](const QString& pogled) {
            return f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje s LEFT JOIN %1 z ON z.Objekat = s.Objekat "
                                          "AND z.Sifra = s.Sifra WHERE s.Objekat = '03' "
                                          "AND ABS(COALESCE(z.NabavnaVrednost, 0) - s.NabavnaVrednost) > 0.00005")
                               .arg(pogled));
        };
        // A change of the schema shows as a new stamp of the embedded
        // database's catalog, or as a new identity of the server's view.
        const auto sema = [&] {
            return pg ? f->broj(QStringLiteral("SELECT CAST(MAX(c.oid) AS INTEGER) FROM pg_class c WHERE c.relkind = 'v' "
                                               "AND c.relnamespace = to_regnamespace(current_schema()) "
                                               "AND lower(c.relname) = 'stanjezalihe'"))
                      : f->broj(QStringLiteral("PRAGMA schema_version"));
        };
        QVERIFY(stari());
        QCOMPARE(razlika(QStringLiteral("StanjeZalihe")), 1);  // item 1's value difference −4,00
        // Inside a caller's transaction the views stand as they are.
        {
            ado::Transaction t(f->con());
            QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
            QVERIFY(t.commit());
        }
        QCOMPARE(razlika(QStringLiteral("StanjeZalihe")), 1);
        // Outside one the rebuild makes them again, and they give what the
        // stock table holds; then nothing is made while nothing changed.
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
        for (const QString& v : {QStringLiteral("StanjeZalihe"), QStringLiteral("StanjeCeneZalihe"),
                                 QStringLiteral("StanjeCeneZaliheNC")})
            QCOMPARE(razlika(v), 0);
        // The joining view is this build's again, with the selling price.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM StanjeCeneZaliheNC WHERE Objekat = '03' "
                                        "AND (ProdCena IS NULL OR ProdCena IS NOT NULL)")),
                 1);
        const int pre = sema();
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
        QVERIFY(motor(QStringLiteral("01"))->AzurirajLager(0, true));
        QCOMPARE(sema(), pre);

        // The book's upgrade makes them again too.
        QVERIFY(stari());
        db::SchemaUpgrade up(f->con());
        for (const db::UpgradeStep& s : goods::goodsUpgradeSteps())
            if (s.name == QLatin1String("Robno.PoglediZaliha"))
                up.add(s);
        QCOMPARE(up.steps().size(), 1);
        QVERIFY(up.run());
        QCOMPARE(razlika(QStringLiteral("StanjeZalihe")), 0);
        QVERIFY(f->messages.shown().isEmpty());

        // A view of the user's own over the stock view: the embedded database
        // lets the views be made again under it; the server refuses to drop
        // what it reads, and then the book keeps its old views, gets the one
        // it was missing, the rebuild still runs and the refusal is told once.
        QVERIFY(stari());
        QVERIFY(f->izvrsi({QStringLiteral("CREATE VIEW MojeZalihe AS SELECT Objekat, Sifra, NabavnaVrednost FROM StanjeZalihe")}));
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
        QCOMPARE(razlika(QStringLiteral("StanjeZalihe")), pg ? 1 : 0);
        QCOMPARE(razlika(QStringLiteral("MojeZalihe")), pg ? 1 : 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM StanjeCeneZaliheNC WHERE Objekat = '03'")), 1);
        QCOMPARE(razlika(QStringLiteral("StanjeCeneZalihe")), pg ? 1 : 0);
        QVERIFY(motor(QStringLiteral("03"))->AzurirajLager(0, false));
        QCOMPARE(f->messages.shown().size(), pg ? 1 : 0);
        if (pg)
            QVERIFY2(f->messages.last().text.contains(QStringLiteral("Pogledi stanja zaliha (StanjeZalihe, ")), qPrintable(f->messages.last().text));
        stanjeJeObnova(QStringLiteral("03"));
    }

    void countFailures()
    {
        // No count: nothing, no message.
        QCOMPARE(motor()->Knjizi(7, 124, QStringLiteral("POPIS")), 0);
        QVERIFY(f->messages.shown().isEmpty());
        // A failure inside rolls everything back and says so.
        QVERIFY(popis(1, 124, QStringLiteral("01"), {{1, 18, 20, 144, 160, 8, 6}}));
        QVERIFY(odbijUnos(QStringLiteral("RobnoStavke")));
        const QStringList pre = sve();
        f->messages.answer(MsgYes);
        QCOMPARE(motor()->Knjizi(1, 124, QStringLiteral("Popis")), 0);
        QCOMPARE(f->messages.last().text, QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Knjizenje dokumenta u robno"));
        QCOMPARE(sve(), pre);
        // Inside a caller's transaction only the count is undone; the
        // caller's own work goes on and stands.
        // The price question is asked before the caller's transaction, and
        // the refusal kept until the caller has ended it.
        auto r = motor();
        f->messages.answer(MsgYes);
        r->pitajCenePopisa(1);
        const int pitanja = f->messages.shown().size();
        {
            ado::Transaction t(f->con());
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET Cena = 3 WHERE Sifra = 2")));
            QCOMPARE(r->Knjizi(1, 124, QStringLiteral("Popis")), 0);
            QCOMPARE(f->messages.shown().size(), pitanja);
            QVERIFY(r->imaOdlozenihPoruka());
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET NabCena = 2 WHERE Sifra = 2")));
            QVERIFY(t.commit());
        }
        r->prikaziOdlozenePoruke();
        QCOMPARE(f->messages.last().text, QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo"));
        QVERIFY(!r->imaOdlozenihPoruka());
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena + NabCena FROM Artikli WHERE Sifra = 2")), QStringLiteral("5.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
    }

    // ---- price levellings ---------------------------------------------------------------------------

    void levelling()
    {
        app::appState().Godina = QStringLiteral("2012");
        QVERIFY(dokument(50, 125, QStringLiteral("01"), QStringLiteral("000001"), {{1, 20, 0, 8}}));
        QVERIFY(motor(QStringLiteral("01"))->AzurirajLager(0, true));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Cena = 8 WHERE Sifra = 1")}));
        QVERIFY(nivel(QStringLiteral("Nivel"), 1, 123, QStringLiteral("01"), {{1, 9, 8, 20}}));
        auto r = motor();
        const qint32 k = r->KnjiziNivel(1, 123, QStringLiteral("Nivel"));
        QVERIFY(k > 50);
        QVERIFY(f->messages.shown().isEmpty());  // a first posting asks nothing
        const QString x = QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                                         "NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x:")
                              .arg(k);
        const QStringList linije{
            x + QStringLiteral("1.0000|1.0000|1.0000|0.0000|0.0000|20.0000|0.0000|9.0000|9.0000|null|8.0000|21.0000|null")};
        QCOMPARE(stavke(k), linije);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("9.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/180.0000/160.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("9.0000"));
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Protokol, Knjizeno, Iznos FROM Nivel0) x")}),
                 QStringList{QStringLiteral("(SELECT Protokol, Knjizeno, Iznos FROM Nivel0) x:%1.0000|1.0000|20.0000").arg(k)});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Protokol = ?"), {k}), 1);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Objekat, Protokol, Dokument, Zaduzenje FROM TrgKnjiga) x")}),
                 QStringList{QStringLiteral("(SELECT Objekat, Protokol, Dokument, Zaduzenje FROM TrgKnjiga) x:1.0000|%1.0000|N-1|20.0000")
                                 .arg(k)});
        QCOMPARE(r->mvProdVred(), m(20));
        QCOMPARE(brojac(), k);
        stanjeJeObnova(QStringLiteral("01"));

        // Again, the prices not the latest: the earlier change comes off the
        // stock and goes on again with the lines, the prices stay; same key,
        // header and trade-book row, the stock what a rebuild makes of it.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Cena = 8.5 WHERE Sifra = 1")}));
        f->messages.answer(MsgNo);
        QCOMPARE(r->KnjiziNivel(1, 123, QStringLiteral("Nivel")), k);
        QCOMPARE(f->messages.last().text, QStringLiteral("Ponavljate knjiženje nivelacije. Da li su cene na ovoj nivelaciji "
                                                         "poslednje aktuelne cene ? (Ne ako nisu)"));
        QCOMPARE(stavke(k), linije);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/180.0000/160.0000"));
        stanjeJeObnova(QStringLiteral("01"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("9.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("8.5000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 123")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 1);
        QCOMPARE(brojac(), k);
        // With Yes the lines' change comes off and goes on again, and the
        // item master takes the levelling's price.
        f->messages.answer(MsgYes);
        QCOMPARE(r->KnjiziNivel(1, 123, QStringLiteral("Nivel")), k);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/180.0000/160.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("9.0000"));
        stanjeJeObnova(QStringLiteral("01"));
    }

    void retailLevellingAndItemMaster()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Cena = 8")}));
        QVERIFY(dokument(50, 125, QStringLiteral("02"), QStringLiteral("000001"), {{1, 10, 0, 12.10}}));
        QVERIFY(motor(QStringLiteral("02"))->AzurirajLager(0, true));
        // The input's row in the shop's trade book, as its costing writes it.
        QVERIFY(f->knjigaTrgovine(50));
        QVERIFY(nivel(QStringLiteral("NivelMP"), 1, 103, QStringLiteral("02"), {{1, 14.52, 12.10, 24.20}}));
        const qint32 k = motor()->KnjiziNivel(1, 103, QStringLiteral("NivelMP"));
        QVERIFY(k > 0);
        // Not the default location: the item master keeps its price.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("8.0000"));
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("10.0000/145.2000/121.0000"));
        // A shop's row from 2013 on: with and without the VAT the retail price holds.
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Objekat, Promena, RedBroj, Zaduzenje, ZaduzenjeBezPdv FROM TrgKnjiga "
                                           "WHERE Promena = 103) x")}),
                 QStringList{QStringLiteral("(SELECT Objekat, Promena, RedBroj, Zaduzenje, ZaduzenjeBezPdv FROM TrgKnjiga "
                                            "WHERE Promena = 103) x:2.0000|103.0000|2.0000|24.2000|20.0000")});
        // Posted again (the prices not the latest), with a later row in the
        // book: the levelling keeps its running number.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, RedBroj) "
                                          "VALUES ('02', 900, 'X', 3)")}));
        f->messages.answer(MsgNo);
        QCOMPARE(motor()->KnjiziNivel(1, 103, QStringLiteral("NivelMP")), k);
        QCOMPARE(f->broj(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = ?"), {k}), 2);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 3);
        // Under the client option the two main warehouses carry their prices
        // into the item master, whatever the default location.
        app::opcije().OpcijaOmra = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        QVERIFY(nivel(QStringLiteral("NivelMP"), 2, 103, QStringLiteral("02 "), {{1, 15, 14.52, 4.80}}));
        QVERIFY(motor()->KnjiziNivel(2, 103, QStringLiteral("NivelMP")) > k);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("15.0000"));
    }

    void levellingFailures()
    {
        QCOMPARE(motor()->KnjiziNivel(5, 123, QStringLiteral("Nivel")), 0);
        QCOMPARE(motor()->KnjiziNivel(5, 123, QStringLiteral("Nivel; DROP TABLE Robno")), 0);
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(nivel(QStringLiteral("Nivel"), 1, 123, QStringLiteral("01"), {{1, 9, 8, 20}}));
        QVERIFY(odbijUnos(QStringLiteral("RobnoStavke")));
        const QStringList pre = sve();
        QCOMPARE(motor()->KnjiziNivel(1, 123, QStringLiteral("Nivel")), 0);
        QCOMPARE(f->messages.last().text, QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo"));
        QCOMPARE(sve(), pre);
    }

    // A count or a levelling whose header names no location (empty,
    // blanks or Null) is refused as the goods posting refuses it: its
    // words, no question, nothing written anywhere.
    void noLocationRefused_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("objekat");
        for (const char* t : {"Popis", "Nivel", "NivelMP"})
            for (const char* o : {"''", "'   '", "NULL"})
                QTest::addRow("%s %s", t, o) << QString::fromLatin1(t) << QString::fromLatin1(o);
    }
    void noLocationRefused()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, objekat);
        const bool popisa = tabela == QLatin1String("Popis");
        QVERIFY(popisa ? popis(1, 124, QStringLiteral("01"), {{1, 18, 20, 144, 160, 8, 6}})
                       : nivel(tabela, 1, tabela == QLatin1String("Nivel") ? 123 : 103, QStringLiteral("01"),
                               {{1, 9, 8, 20}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE %1 SET Objekat = %2").arg(tabela + u'0', objekat)}));
        const QStringList pre = sve() + f->snimak({QStringLiteral("NivelMP0"), QStringLiteral("NivelMP")});
        const qint32 k = popisa ? motor(QStringLiteral("01"))->Knjizi(1, 124, QStringLiteral("Popis"))
                                : motor(QStringLiteral("01"))->KnjiziNivel(1, tabela == QLatin1String("Nivel") ? 123 : 103, tabela);
        QCOMPARE(k, 0);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Dokument %1-1 nema upisan objekat i ne može se proknjižiti u robno "
                                            "knjigovodstvo. Upišite objekat u zaglavlje dokumenta.")
                                 .arg(popisa ? QStringLiteral("P") : QStringLiteral("N"))});
        QCOMPARE(sve() + f->snimak({QStringLiteral("NivelMP0"), QStringLiteral("NivelMP")}), pre);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje")), f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje "
                                                                                          "WHERE TRIM(Objekat) <> ''")));
    }

    // ---- receipt records ----------------------------------------------------------------------------

    void receiptRecord()
    {
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8, 6, 6}, S{2, 4, 5, 3, 3, 0, 7}}));
        auto r = motor();
        const qint32 kalk = r->Knjizi(1, 125, QStringLiteral("Kalk"));
        QVERIFY(kalk > 0);
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena) "
                           "VALUES (1, 1, 1, 10, 9, 1, 2, 8)"),
            QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena) "
                           "VALUES (1, 2, 2, 4, 7, 3, 0, 5)"),
            // Not on the costing, and one that agrees: nothing.
            QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena) "
                           "VALUES (1, 3, 3, 1, 0, 0, 1, 1)"),
        }));
        qint32 broj = 1, po = 0;
        QString tabela = QStringLiteral("Kalk");
        auto z = motor(QStringLiteral("02"));  // the record goes to the costing's location whatever the engine held
        const qint32 k = z->KnjiziZapisnik(broj, tabela, po);
        QVERIFY(k > kalk);
        QCOMPARE(po, kalk);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Promena, Objekat, Dokument, Partner, BrFakture FROM Robno "
                                           "WHERE Protokol = %1) x")
                                .arg(k)}),
                 QStringList{QStringLiteral("(SELECT Promena, Objekat, Dokument, Partner, BrFakture FROM Robno "
                                            "WHERE Protokol = %1) x:135.0000|1.0000|K-1/Z|1.0000|F-1")
                                 .arg(k)});
        const QString x = QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                                         "NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x:")
                              .arg(k);
        const QString porezKalk =
            f->iznos(QStringLiteral("SELECT Porez FROM RobnoStavke WHERE Protokol = ? AND Sifra = 2"), {kalk});
        const QString porez2 =
            porezKalk == QLatin1String("null") || porezKalk == QLatin1String("0.0000") ? QStringLiteral("0.0000")
                                                                                      : QStringLiteral("1.0000");
        // The shortage alone (not the surplus of the same line), without tax;
        // the surplus with the costing line's rate and flag.
        QCOMPARE(stavke(k), (QStringList{
                                x + QStringLiteral("1.0000|1.0000|1.0000|-2.0000|0.0000|0.0000|0.0000|8.0000|8.0000|6.0000|null|0.0000|0.0000"),
                                x + QStringLiteral("2.0000|2.0000|1.0000|3.0000|0.0000|0.0000|0.0000|5.0000|5.0000|3.0000|null|7.0000|")
                                    + porez2}));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("8.0000/64.0000/48.0000"));
        stanjeJeObnova(QStringLiteral("01"));

        // Posted again: the same key and header, the lines anew.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkZ SET Manjak = 1 WHERE RedBroj = 1"),
                           QStringLiteral("DELETE FROM KalkZ WHERE RedBroj = 2")}));
        po = 0;
        QCOMPARE(z->KnjiziZapisnik(broj, tabela, po), k);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = 'K-1/Z'")), 1);
        QCOMPARE(stavke(k), QStringList{x + QStringLiteral("1.0000|1.0000|1.0000|-1.0000|0.0000|0.0000|0.0000|8.0000|8.0000|6.0000|"
                                                           "null|0.0000|0.0000")});
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("4.0000/20.0000/12.0000"));
        stanjeJeObnova(QStringLiteral("01"));
    }

    void receiptRecordOfUnpostedCosting()
    {
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 8, 6, 6}}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                          "VALUES (2, 1, 1, 10, 8, 0, 2)")}));
        const QStringList pre = sve();
        qint32 broj = 2, po = 0;
        QString tabela = QStringLiteral("Kalk");
        QCOMPARE(motor()->KnjiziZapisnik(broj, tabela, po), 0);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Zapisnik nije pravilno proknjizen jer originalni dokument nije proknjizen"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Knjizenje zapisnika"));
        QCOMPARE(sve(), pre);
    }

    // ---- transfer copies ----------------------------------------------------------------------------

    void transferCopy()
    {
        // An issue at "01" without a partner; "02" stocks item 2 at 12.00 and never had item 1.
        QVERIFY(dokument(3, 225, QStringLiteral("01"), QVariant(), {{1, 0, 5, 10}, {2, 0, 1, 9}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Dokument = 'R-1' WHERE Protokol = 3"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('02', 2, 12)")}));
        auto r = motor();
        // The receiving shop keeps the trade book: the copy is charged to it
        // at the value it adds to the stock (5 x 10,00 + 1 x 12,00), and a
        // second copy takes over the first one's row and running number.
        const QString knjiga = QStringLiteral("(SELECT Objekat, Protokol, Dokument, Promena, RedBroj, Zaduzenje, "
                                              "COALESCE(Pazar, 0) FROM TrgKnjiga) x");
        const auto red = [&](qint32 protokol) {
            return QStringList{knjiga + QStringLiteral(":2.0000|%1.0000|R-1/pr|110.0000|1.0000|62.0000|0.0000").arg(protokol)};
        };
        const qint32 k1 = r->PrenesiDokument(3, QStringLiteral("02"), 110);
        QVERIFY(k1 > 3);
        QCOMPARE(f->snimak({knjiga}), red(k1));
        const qint32 k2 = r->PrenesiDokument(3, QStringLiteral("02"), 110);
        QVERIFY(k2 > 0);
        QVERIFY(k2 != k1);
        QCOMPARE(f->snimak({knjiga}), red(k2));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {k1}), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {k1}), 0);
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Dokument, Objekat, Promena, Partner, BrFakture, U_Objekat, "
                                           "COALESCE(Protokol1, 0) FROM Robno WHERE Protokol <> 3) x")}),
                 QStringList{QStringLiteral("(SELECT Dokument, Objekat, Promena, Partner, BrFakture, U_Objekat, "
                                            "COALESCE(Protokol1, 0) FROM Robno WHERE Protokol <> 3) x:R-1/pr|2.0000|110.0000|0.0000|"
                                            "R-1|1.0000|0.0000")});
        const QString x = QStringLiteral("(SELECT RedBroj, Sifra, Objekat, Ulaz, Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, "
                                         "NabCena, PlanCena, Stopa, Porez FROM RobnoStavke WHERE Protokol = %1) x:")
                              .arg(k2);
        QCOMPARE(stavke(k2), (QStringList{
                                 x + QStringLiteral("1.0000|1.0000|2.0000|5.0000|0.0000|0.0000|0.0000|10.0000|10.0000|10.0000|null|0.0000|0.0000"),
                                 x + QStringLiteral("2.0000|2.0000|2.0000|1.0000|0.0000|0.0000|0.0000|12.0000|12.0000|9.0000|null|0.0000|0.0000")}));
        QCOMPARE(f->snimak({QStringLiteral("(SELECT Protokol1, U_Objekat FROM Robno WHERE Protokol = 3) x")}),
                 QStringList{QStringLiteral("(SELECT Protokol1, U_Objekat FROM Robno WHERE Protokol = 3) x:%1.0000|2.0000").arg(k2)});
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("5.0000/50.0000/50.0000"));
        QCOMPARE(f->stanje(QStringLiteral("02"), 2), QStringLiteral("1.0000/12.0000/9.0000"));
        stanjeJeObnova(QStringLiteral("02"));
        // A source that is not there: nothing.
        QCOMPARE(r->PrenesiDokument(999, QStringLiteral("02"), 110), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 2);
    }
};

VRK_TEST_MAIN(TstStockDocuments)
#include "tst_stockdocuments.moc"
