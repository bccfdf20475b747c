// A selling-price location's margin account against the margin of its
// stock: selling value less purchase value of each input, the supplier's
// rebate taken off the purchase, less that of each output.  A margin
// closing or an order typed on the account takes the margin off a second
// time; the year's opening order is left out.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

VRK_KNJIGA_SE_NE_SLAZE("marzaPremaRobi", "Razlika u ceni objekta 01 (konto 1329)",
                       "the cases write margin lines apart from the goods, on purpose");

class TstMarza : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    bool dokument(int protokol, int promena, const char* objekat, const char* ulaz, const char* izlaz, const char* cena,
                  const char* nabCena, const char* rabat = "0")
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Knjizeno) VALUES (?, ?, ?, ?, ?, ?, '000001', 1)"),
                      {protokol, protokol, promena, QLatin1String(objekat), QStringLiteral("D-%1").arg(protokol),
                       QDate(2026, 3, 10)}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                     "NabCena, Rabat) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?)"),
                      {protokol, QLatin1String(objekat), QString::fromLatin1(ulaz).toDouble(),
                       QString::fromLatin1(izlaz).toDouble(), QLatin1String(cena), QLatin1String(nabCena),
                       QString::fromLatin1(rabat).toDouble()});
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Objekat SET Konto = '1320', Ruc = '1329', TipCene = 0, Tip = 2 "
                                           "WHERE Objekat = '01'")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Konto, Ruc, KnjigaTK) VALUES "
                                           "('02', 'Prodavnica', 3, 0, '1340', '1349', 0), ('03', 'Magacin po "
                                           "nabavnim', 2, 1, '1310', '1319', 0)")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')")));
    }
    void cleanup() { m_db.reset(); }

    void marzaPremaRobi_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("margin of the input, after an output") << 0 << QStringList{};
        QTest::newRow("margin line short")
            << 1 << QStringList{"Razlika u ceni objekta 01 (konto 1329): roba 10,50, konto 9,50"};
        QTest::newRow("an output leaving its margin on the account")
            << 7 << QStringList{"Razlika u ceni objekta 01 (konto 1329): roba 10,50, konto 14,00"};
        QTest::newRow("rebate off the purchase") << 2 << QStringList{};
        QTest::newRow("a margin closing takes it off a second time")
            << 3 << QStringList{"Razlika u ceni objekta 01 (konto 1329): roba 10,50, konto 7,00"};
        QTest::newRow("the year's opening order") << 9 << QStringList{};
        QTest::newRow("shop and purchase-price location") << 4 << QStringList{};
        QTest::newRow("a costing's margin is its invoice's") << 5 << QStringList{};
        QTest::newRow("a transfer's pair takes its margin along") << 6 << QStringList{};
        QTest::newRow("a costing's pair at its sender is its costing's") << 8 << QStringList{};
        QTest::newRow("an internal receipt's pair takes its margin along") << 10 << QStringList{};
        QTest::newRow("an internal receipt leaving the pair's margin on the account")
            << 11 << QStringList{"Razlika u ceni objekta 01 (konto 1329): roba 8,40, konto 10,50"};
    }
    void marzaPremaRobi()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        // 20 in at 3,50 bought at 2,80 (a rebate of 10 % on a case), then 5
        // sold: the output credits stock at the selling value, charges the
        // purchase value and takes the margin of what it sold off.
        const bool rabat = slucaj == 2;
        QVERIFY(dokument(1, 121, "01", "20", "0", "3.5", rabat ? "3.1111" : "2.8", rabat ? "10" : "0"));
        const char* nabavna = rabat ? "62.22" : "56";
        const char* marza = slucaj == 1 ? "13" : "14";
        QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("300310"), 30, "70", "70", 3));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 1, QStringLiteral("1320"), "70", "0", 1));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 2, QStringLiteral("4350"), "0",
                       slucaj == 1 ? "57" : rabat ? "56" : nabavna, 1));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 3, QStringLiteral("1329"), "0", marza, 1));
        QVERIFY(dokument(2, 225, "01", "0", "5", "3.5", "2.8"));
        QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("250310"), 25, "17.5", "17.5", slucaj == 7 ? 2 : 3));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("250310"), 1, QStringLiteral("1320"), "0", "17.5", 2));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("250310"), 2, QStringLiteral("5010"), slucaj == 7 ? "17.5" : "14",
                       "0", 2));
        if (slucaj != 7)
            QVERIFY(stavka(c(), "Promet", QStringLiteral("250310"), 3, QStringLiteral("1329"), "3.5", "0", 2));
        if (slucaj == 3) {
            // The period's margin closing takes part of it off by hand.
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("920001"), 92, "3.5", "3.5", 2));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("920001"), 1, QStringLiteral("1329"), "3.5", "0"));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("920001"), 2, QStringLiteral("5010"), "0", "3.5"));
        }
        if (slucaj == 9) {
            // The opening order carries last year's margin of the stock the
            // goods ledger opens with.
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("000000"), 0, "5", "5", 2));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("000000"), 1, QStringLiteral("9030"), "5", "0"));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("000000"), 2, QStringLiteral("1329"), "0", "5"));
        }
        if (slucaj == 4) {
            // A shop's margin account holds the margin less the VAT in its
            // prices, a purchase-price location has none: neither is weighed.
            QVERIFY(dokument(3, 121, "02", "10", "0", "4.24", "2.8"));
            QVERIFY(dokument(4, 121, "03", "10", "0", "2.8", "2.8"));
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("300311"), 30, "70.4", "70.4", 5));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300311"), 1, QStringLiteral("1340"), "42.4", "0", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300311"), 2, QStringLiteral("4350"), "0", "28", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300311"), 3, QStringLiteral("1349"), "0", "14.4", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300311"), 4, QStringLiteral("1310"), "28", "0", 4));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300311"), 5, QStringLiteral("4350"), "0", "28", 4));
        }
        if (slucaj == 5) {
            // A costing whose supplier's invoice is 1,00 above its lines: the
            // margin line takes it, as the costing's posting does.
            QVERIFY(dokument(5, 125, "01", "10", "0", "3.5", "2.8"));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                               "Protokol, Knjizeno) VALUES (1, 125, 'K-1', ?, '01', '', 5, 1)"),
                           {QDate(2026, 3, 10)}));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, NabCena, Cena) VALUES "
                                               "(1, 1, 1, 10, 2.8, 3.5)")));
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("300312"), 30, "35", "35", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300312"), 1, QStringLiteral("1320"), "35", "0", 5));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300312"), 2, QStringLiteral("4350"), "0", "29", 5));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("300312"), 3, QStringLiteral("1329"), "0", "6", 5));
        }
        if (slucaj == 6) {
            // 3 given to the purchase-price warehouse, typed there as its
            // receipt: the pair leaves 01 at its selling price, the receipt's
            // posting debits 01's margin account by the margin that left.
            QVERIFY(dokument(6, 127, "03", "3", "0", "2.8", "2.8"));
            QVERIFY(dokument(7, 227, "01", "0", "3", "3.5", "2.8"));
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET U_Objekat = '01', Protokol1 = 7 WHERE Protokol = 6")));
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET U_Objekat = '03' WHERE Protokol = 7")));
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("270310"), 27, "10.5", "10.5", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("270310"), 1, QStringLiteral("1320"), "0", "10.5", 6));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("270310"), 2, QStringLiteral("1329"), "2.1", "0", 6));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("270310"), 3, QStringLiteral("1310"), "8.4", "0", 6));
        }
        if (slucaj == 10 || slucaj == 11) {
            // 3 taken into the purchase-price warehouse by its internal
            // receipt (133), whose sending side is an output into another
            // location (233) at 01's selling price: the receipt's posting
            // takes the margin that left off 01's margin account.
            QVERIFY(dokument(6, 133, "03", "3", "0", "2.8", "2.8"));
            QVERIFY(dokument(7, 233, "01", "0", "3", "3.5", "2.8"));
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET U_Objekat = '01', Protokol1 = 7 WHERE Protokol = 6")));
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET U_Objekat = '03' WHERE Protokol = 7")));
            const bool bezMarze = slucaj == 11;
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("260312"), 26, "10.5", "10.5", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260312"), 1, QStringLiteral("1320"), "0", "10.5", 6));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260312"), 2, bezMarze ? QStringLiteral("5010") : QStringLiteral("1329"),
                           "2.1", "0", 6));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260312"), 3, QStringLiteral("1310"), "8.4", "0", 6));
        }
        if (slucaj == 8) {
            // A delivery note costed at the purchase-price warehouse takes 2
            // out of 01: its pair there is a negative input at 01's prices,
            // and the costing's order takes the margin that left off 01's
            // margin account, under the costing's own key.
            QVERIFY(dokument(8, 130, "03", "2", "0", "2.8", "2.8"));
            QVERIFY(dokument(9, 130, "01", "-2", "0", "3.5", "2.8"));
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET U_Objekat = '01', Protokol1 = 9 WHERE Protokol = 8")));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                               "Protokol, Knjizeno) VALUES (2, 130, 'DK-2', ?, '03', '01', 8, 1)"),
                           {QDate(2026, 3, 10)}));
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("260311"), 26, "7", "7", 3));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260311"), 1, QStringLiteral("1310"), "5.6", "0", 8));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260311"), 2, QStringLiteral("1320"), "0", "7", 8));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("260311"), 3, QStringLiteral("1329"), "1.4", "0", 8));
        }
        const auto r = razlike(c());
        QCOMPARE(recenice(r, QStringLiteral("Razlika u ceni")), ocekivano);
        // Only the margin differs, where it does.
        QCOMPARE(sveRecenice(r), ocekivano);
    }
};

VRK_TEST_MAIN(TstMarza)
#include "tst_marza.moc"
