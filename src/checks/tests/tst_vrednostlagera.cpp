// A location's stock of an item as the lager list values it against what
// its goods lines leave: a warehouse and a shop kept at selling prices at
// its quantity times the price, a warehouse kept at purchase prices at its
// purchase value, each to the cent.
#include "KnjigeZaProveru.h"

#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// Covers the sentences that set a quantity times a price, or a purchase value, against the goods
// lines; the expected texts below all begin with these words.
VRK_KNJIGA_SE_NE_SLAZE("kolicinaPoCeniObjekta", "Lager lista ",
                       "the cases write goods lines and stock rows without their orders, apart on purpose; the lager "
                       "list's rows are read");
// Most cases leave stanje's last argument at its default of 0, so their stock rows have no
// purchase value to agree with.
VRK_KNJIGA_SE_NE_SLAZE("kolicinaPoCeniObjekta", "Nabavna vrednost ",
                       "the cases write stock rows without their purchase value");

// Each case writes goods lines and a stock row separately, so a difference is planted simply by
// giving the stock row a price or a value the lines do not lead to. Nothing here derives one from
// the other. Locations 01, 02 and 03 stand for the three ways of valuing.
class TstVrednostLagera : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }
    // Number of the last document written. It is raised before use, so the first document of a
    // case is 1.
    int m_protokol = 0;

    // One document of one line of item 1: quantity in or out at a price, or
    // a value-only amount (a levelling's).
    bool linija(int promena, const char* objekat, double ulaz, double izlaz, const char* cena, const char* nabCena,
                const char* iznosUlaz = "0")
    {
        // One number serves as protocol, document number and name (D-1, D-2), which keeps
        // documents apart and joins the line to its header. The line number can stay 1, since a
        // document has one line.
        ++m_protokol;
        // The line is written only if its header was. Prices are passed as text, so the digits of
        // a price such as 4.24 go into the binding as typed.
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Knjizeno) VALUES (?, ?, ?, ?, ?, ?, '000001', 1)"),
                      {m_protokol, m_protokol, promena, QLatin1String(objekat), QStringLiteral("D-%1").arg(m_protokol),
                       QDate(2026, 3, 10)}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                     "NabCena, IznosUlaz) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?)"),
                      {m_protokol, QLatin1String(objekat), ulaz, izlaz, QLatin1String(cena), QLatin1String(nabCena),
                       QLatin1String(iznosUlaz)});
    }
    // Writes the stock row for item 1 exactly as given. A case calls it once, after its lines,
    // with the quantity worked out by hand.
    bool stanje(const char* objekat, double zalihe, const char* cena, const char* nabCena,
                const char* nabavnaVrednost = "0")
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, NabavnaVrednost) VALUES "
                                     "(?, 1, ?, ?, ?, ?)"),
                      {QLatin1String(objekat), zalihe, QLatin1String(cena), QLatin1String(nabCena),
                       QLatin1String(nabavnaVrednost)});
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        // The tables are new for each row, so the numbering starts over with them.
        m_protokol = 0;
        QVERIFY(standardnoKnjigovodstvo(c()));
        // Fixes how 01 is valued whatever the standard books set: with TipCene 0 its expected
        // sentences speak of the selling price. Shop 02 is valued at the price with VAT, and 03,
        // with TipCene 1, at its purchase value.
        QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Objekat SET TipCene = 0, Tip = 2 WHERE Objekat = '01'")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES "
                                           "('02', 'Prodavnica', 3, 0, 0), ('03', 'Magacin po nabavnim', 2, 1, 0)")));
        // The sentences name the item by code and name, hence the 1 and Kafa in each expected
        // text.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')")));
    }
    void cleanup() { m_db.reset(); }

    void kolicinaPoCeniObjekta_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("warehouse at selling prices, after an output") << 0 << QStringList{};
        // The lines leave 10 × 3,50 − 4 × 3,50 = 21,00, while the stock row's new price makes 6 ×
        // 3,80 = 22,80.
        QTest::newRow("warehouse's price changed without a levelling")
            << 1 << QStringList{"Lager lista 01/1 Kafa: 6 × 3,80 (prodajna cena) = 22,80, vrednost robe 21,00"};
        QTest::newRow("a levelling's value-only line") << 2 << QStringList{};
        QTest::newRow("shop at its price with VAT") << 3 << QStringList{};
        // The line brought in 10 × 4,24 = 42,40, and the stock row now says 10 × 4,50.
        QTest::newRow("shop's price changed without a levelling")
            << 4 << QStringList{"Lager lista 02/1 Kafa: 10 × 4,50 (prodajna cena sa PDV-om) = 45,00, vrednost robe 42,40"};
        QTest::newRow("purchase prices at their purchase value") << 5 << QStringList{};
        // The planted 44,10 is what 21 pieces make at the last purchase price of 2,10; the lines
        // really brought in 44,00 + 2,10 = 46,10.
        QTest::newRow("purchase value off its lines")
            << 6 << QStringList{"Lager lista 03/1 Kafa: nabavna vrednost 44,10, vrednost robe 46,10"};
        // The goods' value comes from the line's Cena, 2 × 3,50 = 7,00, and not from its NabCena,
        // which would give 5,60 and agree.
        QTest::newRow("lines at a price that is not their purchase price")
            << 7 << QStringList{"Lager lista 03/1 Kafa: nabavna vrednost 5,60, vrednost robe 7,00"};
        // A quantity of zero is still checked: 10,50 in less 9,90 out leaves 0,60.
        QTest::newRow("value left without quantity")
            << 9 << QStringList{"Lager lista 01/1 Kafa: 0 × 3,50 (prodajna cena) = 0,00, vrednost robe 0,60"};
        // Neither is the lager list's price against its lines: a stock row
        // no line made, one whose quantity its lines do not make, and one
        // that never got a price.
        QTest::newRow("stock row without lines") << 10 << QStringList{};
        QTest::newRow("stock row's quantity not its lines'") << 11 << QStringList{};
        QTest::newRow("no goods brought in to set a price") << 13 << QStringList{};
        // 2,5 × 3,5125 is 8,78125, shown as 8,78, against 2,5 × 3,50 = 8,75 from the line.
        // Quantity and price are printed with their own decimals, the products with two.
        QTest::newRow("a quantity with decimals")
            << 12 << QStringList{"Lager lista 01/1 Kafa: 2,5 × 3,5125 (prodajna cena) = 8,78, vrednost robe 8,75"};
    }
    void kolicinaPoCeniObjekta()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        // The case numbers only pick a branch and need not run in order. A new data row needs a
        // branch of its own, as there is no default.
        switch (slucaj) {
        case 0:
        case 1:
            QVERIFY(linija(121, "01", 10, 0, "3.5", "2.8"));
            QVERIFY(linija(225, "01", 0, 4, "3.5", "2.8"));
            QVERIFY(stanje("01", 6, slucaj == 1 ? "3.8" : "3.5", "2.8"));
            break;
        case 2:
            // 6 levelled from 3,50 to 3,80: the value moves by 1,80.
            QVERIFY(linija(121, "01", 10, 0, "3.5", "2.8"));
            QVERIFY(linija(225, "01", 0, 4, "3.5", "2.8"));
            // Quantity and price are zero, so the line's whole effect is its IznosUlaz: 21,00 +
            // 1,80 = 22,80, which is 6 × 3,80.
            QVERIFY(linija(123, "01", 0, 0, "0", "0", "1.8"));
            QVERIFY(stanje("01", 6, "3.8", "2.8"));
            break;
        case 3:
        case 4:
            QVERIFY(linija(101, "02", 10, 0, "4.24", "2.8"));
            QVERIFY(stanje("02", 10, slucaj == 4 ? "4.5" : "4.24", "2.8"));
            break;
        case 5:
        case 6:
            // 20 at 2,20 and 1 at 2,10: 46,10; the stock row keeps the
            // selling price the goods came with beside it.
            QVERIFY(linija(121, "03", 20, 0, "2.2", "2.2"));
            QVERIFY(linija(121, "03", 1, 0, "2.1", "2.1"));
            // At 3,50 the 21 pieces would make 73,50, yet slucaj 5 expects no sentence: for 03 the
            // purchase value is what counts.
            QVERIFY(stanje("03", 21, "3.5", "2.1", slucaj == 6 ? "44.1" : "46.1"));
            break;
        case 7:
            // 2 in at the sender's selling price, bought at 2,80.
            QVERIFY(linija(127, "03", 2, 0, "3.5", "2.8"));
            QVERIFY(stanje("03", 2, "3.5", "2.8", "5.6"));
            break;
        case 9:
            // 3 in at 3,50 and out at 3,30: 0,60 left over no goods.
            QVERIFY(linija(121, "01", 3, 0, "3.5", "2.8"));
            QVERIFY(linija(225, "01", 0, 3, "3.3", "2.8"));
            QVERIFY(stanje("01", 0, "3.5", "2.8"));
            break;
        // The stock row is worth 5 × 2,00 with no line behind it, and is still expected to be
        // passed over.
        case 10: QVERIFY(stanje("01", 5, "2", "1.6")); break;
        // The lines leave −2 and the stock row says 8. With the quantities apart, a difference in
        // value says nothing about the price, so no sentence is expected.
        case 11:
            QVERIFY(linija(225, "01", 0, 2, "3.5", "2.8"));
            QVERIFY(stanje("01", 8, "3.5", "2.8"));
            break;
        // Here the quantities agree at −2, but the price is 0 because no goods came in. The
        // values, 0 against −7,00, are not to be reported.
        case 13:
            QVERIFY(linija(225, "01", 0, 2, "3.5", "2.8"));
            QVERIFY(stanje("01", -2, "0", "0"));
            break;
        case 12:
            QVERIFY(linija(121, "01", 2.5, 0, "3.5", "2.8"));
            QVERIFY(stanje("01", 2.5, "3.5125", "2.8"));
            break;
        }
        const auto r = razlike(c());
        // Only the lager list's sentences are compared, since these bare stock rows may disagree
        // with other books too.
        QCOMPARE(recenice(r, QStringLiteral("Lager lista")), ocekivano);
    }
};

VRK_TEST_MAIN(TstVrednostLagera)
#include "tst_vrednostlagera.moc"
