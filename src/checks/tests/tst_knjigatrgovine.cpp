// A shop's trade book against its stock at selling prices: a till sale
// leaves the stock at once and reaches the book with its day's takings.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// The sentence is given only up to the shop, because the amounts after it differ between the
// cases.
VRK_KNJIGA_SE_NE_SLAZE("tillSalesAndTheirTakings", "Knjiga trgovine 02:",
                       "the cases write the shop's trade book apart from its stock, on purpose; only the trade book is "
                       "read");
VRK_KNJIGA_SE_NE_SLAZE("tillSalesAndTheirTakings", "Dokument D-1 (vrsta 105, protokol 1) proknjižen je bez automatskog naloga",
                       "the cases write the till sale without its automatic order");

class TstKnjigaTrgovine : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // Writes a goods document of shop 02 with a single line. Quantities stay 0 and only the
    // amounts are set, so the stock value comes from IznosUlaz less IznosIzlaz. The line is not
    // tried when the header fails.
    bool dokument(int protokol, int promena, const QDate& dan, const char* partner, const char* ulaz,
                  const char* izlaz)
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Knjizeno) VALUES (?, ?, ?, '02', ?, ?, ?, 1)"),
                      {protokol, protokol, promena, QStringLiteral("D-%1").arg(protokol), dan,
                       QLatin1String(partner)}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                     "IznosUlaz, IznosIzlaz) VALUES (?, 1, '02', 1, 0, 0, ?, ?)"),
                      {protokol, QLatin1String(ulaz), QLatin1String(izlaz)});
    }

    // A line of the shop's trade book, where zaduzenje raises the balance and pazar lowers it. The
    // protocol is a QVariant so that a line can be written without one, as the till's closing in
    // case 2 is.
    bool redKnjige(const QVariant& protokol, const QDate& dan, const char* zaduzenje, const char* pazar, int rb)
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Zaduzenje, Pazar, "
                                     "RedBroj) VALUES ('02', ?, 'Knjiga', ?, ?, ?, ?)"),
                      {protokol, dan, QLatin1String(zaduzenje), QLatin1String(pazar), rb});
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        // KnjigaTK = 1 marks the shop as keeping a trade book. Its code '02' is also fixed in both
        // helpers above, so the three change together.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES "
                                           "('02', 'Prodavnica', 3, 0, 1)")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '1', 'Kafa')")));
    }
    void cleanup() { m_db.reset(); }

    void tillSalesAndTheirTakings_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        // The book holds 100,00 and the stock is 100,00 - 12,10 = 87,90. The sale has no takings
        // yet, so its 12,10 is counted back into the stock and the two agree.
        QTest::newRow("sale waits for its day's takings") << 0 << QStringList{};
        QTest::newRow("the day's takings in the book") << 1 << QStringList{};
        // Takings of 10 are in the book for that day, so the sale no longer waits: 100 - 10 =
        // 90,00 stands against a stock of 87,90.
        QTest::newRow("takings short of the day's sales")
            << 2 << QStringList{"Knjiga trgovine 02: knjiga 90,00, zaliha 87,90"};
        // Takings dated the next day do not cover this sale. The book falls to 87,90 while the
        // sale still waits, which leaves the stock side at 100,00.
        QTest::newRow("takings of another day")
            << 3 << QStringList{"Knjiga trgovine 02: knjiga 87,90, zaliha 100,00"};
        // The book line carries the sale's own protocol, 2, so the sale is in the book by itself
        // and both sides come to 87,90.
        QTest::newRow("sale's type writes its own line") << 4 << QStringList{};
        QTest::newRow("a charge missing from the book")
            << 5 << QStringList{"Knjiga trgovine 02: knjiga 0,00, zaliha 100,00"};
    }
    void tillSalesAndTheirTakings()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        const QDate dan(2026, 3, 10);
        // The shop's receipt of 100,00 at selling prices, a retail costing
        // posted from its window, in its book.
        QVERIFY(dokument(1, 105, dan, "000001", "100", "0"));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Protokol, "
                                           "Knjizeno) VALUES (1, 105, 'KMP-1', ?, '02', 1, 1)"),
                       {dan}));
        // Case 5 leaves out the charge, so the book is empty at 0,00 against 100,00, the waiting
        // sale being counted back as in case 0.
        if (slucaj != 5) QVERIFY(redKnjige(1, dan, "100", "0", 1));
        // A till receipt of 12,10 to the walk-in customer, posted to stock
        // in the afternoon.
        QVERIFY(dokument(2, 205, dan, "0000", "0", "12.10"));
        // Protocol 2 ties this receipt to the goods document above. Its date carries the time
        // 15:20 while the book's lines have a plain date, so sale and takings have to be matched
        // by day; comparing the two values whole would find no takings in case 1.
        QVERIFY(izvrsi(c(),
                       QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Placanje, "
                                      "Iznos, Knjizeno, Protokol, Operater) VALUES (1, 205, 'R-1', ?, '02', '0000', 1, "
                                      "12.10, 1, 2, 1)"),
                       {QDateTime(dan, QTime(15, 20))}));
        // Cases 0 and 5 add nothing here, so their sale stays without takings. The added lines
        // take number 2, after the charge.
        switch (slucaj) {
        case 1: QVERIFY(redKnjige(401000002, dan, "0", "12.10", 2)); break;    // the takings transferred
        case 2: QVERIFY(redKnjige(QVariant(), dan, "0", "10", 2)); break;      // the till's closing
        case 3: QVERIFY(redKnjige(401000002, dan.addDays(1), "0", "12.10", 2)); break;
        case 4: QVERIFY(redKnjige(2, dan, "0", "12.10", 2)); break;
        default: break;
        }
        // The whole check runs, but only the trade book's rows are compared, since the documents
        // are planted without their orders and other books may tell of that.
        QCOMPARE(recenice(razlike(c()), QStringLiteral("Knjiga trgovine")), ocekivano);
    }
};

VRK_TEST_MAIN(TstKnjigaTrgovine)
#include "tst_knjigatrgovine.moc"
