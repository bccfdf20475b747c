// A document whose posting balances it alone is in balance on its own in
// its automatic order, even where another document of the order makes the
// order balance; a transfer from a shop balances only within its order
// while transfers are not posted apart.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// The quoted start is that of the sentence slucaj 1 expects, up to the space after K-1. The order
// number and the document name stand here, in the data row and in the inserts, and must be changed
// together.
VRK_KNJIGA_SE_NE_SLAZE("dokumentUSvomNalogu", "Nalog 300310, dokument K-1 ",
                       "the case plants a costing out of balance within a balanced order, on purpose");
// Pairs with slucaj 2, the row that writes order 260310 and the levelling N-1.
VRK_KNJIGA_SE_NE_SLAZE("dokumentUSvomNalogu", "Nalog 260310, dokument N-1 ",
                       "the case plants a levelling out of balance within a balanced order, on purpose");

// Each data row gives a case number, the setting for transfers and the exact sentences expected.
// The test writes the documents and their ledger lines, runs the check over them once and
// compares. The protocol number is what ties a ledger line to its document, so the two must be
// given the same one.
class TstRavnotezaDokumenata : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // Writes one document header already marked as posted (Knjizeno 1). The document name is made
    // from broj, so 3 gives K-3, the name the expected sentences quote.
    bool kalkulacija(const char* tabela, int broj, int promena, const char* objekat, const char* uObjekat,
                     const char* faktura, int protokol)
    {
        // A table name cannot be bound as a parameter, so it is put into the text, while the
        // values go through the eight placeholders in the order of the column list. Pass only
        // literal table names.
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, FakturaZtr, "
                                     "Protokol, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)")
                          .arg(QLatin1String(tabela)),
                      {broj, promena, QStringLiteral("K-%1").arg(broj), QDate(2026, 3, 10), QLatin1String(objekat),
                       QLatin1String(uObjekat), QLatin1String(faktura), protokol});
    }

private slots:
    // Rows added here are QtTest's global data: the test function runs all of its own rows once
    // for each of them.
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // QtTest calls this before each data row, so a case starts from new books and sees nothing
    // another case planted. The two shops are the ends of the transfer in slucaj 3.
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('02', "
                                           "'Prodavnica', 3, 0), ('04', 'Prodavnica 2', 3, 0)")));
    }
    // Runs after a failed row as well, so the database is let go before the next init asks for a
    // new one.
    void cleanup() { m_db.reset(); }

    void dokumentUSvomNalogu_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<bool>("odvojeno");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("each alone in balance") << 0 << false << QStringList{};
        // K-1 has 170 against 160, and the other lines of the order make up the 10: 170 + 20 = 190
        // and 160 + 30 = 190. A check of order totals alone would find nothing.
        QTest::newRow("costing out of balance, order in balance")
            << 1 << false << QStringList{"Nalog 300310, dokument K-1 (vrsta 125, protokol 1): duguje 170,00, potražuje 160,00"};
        // Only the debit of 12 carries protocol 5. The credit of 12 is under protocol 6, which no
        // document row here has, and no sentence is expected for it.
        QTest::newRow("levelling out of balance")
            << 2 << false << QStringList{"Nalog 260310, dokument N-1 (vrsta 123, protokol 5): duguje 12,00, potražuje 0,00"};
        QTest::newRow("transfer from a shop, sides together") << 3 << false << QStringList{};
        // The same books as in the row above, with only the setting changed. K-3 is 50 against 40
        // and K-4 is 0 against 10, so each is off by 10, while together they make 50 against 50.
        QTest::newRow("transfer from a shop, posted apart")
            << 3 << true
            << QStringList{"Nalog 280310, dokument K-3 (vrsta 110, protokol 3): duguje 50,00, potražuje 40,00",
                           "Nalog 280310, dokument K-4 (vrsta 110, protokol 4): duguje 0,00, potražuje 10,00"};
    }
    void dokumentUSvomNalogu()
    {
        QFETCH(int, slucaj);
        QFETCH(bool, odvojeno);
        QFETCH(QStringList, ocekivano);
        const QString nalog = QStringLiteral("300310");
        // A costing, and an invoice in the same order whose lines balance
        // only with the order's others.
        QVERIFY(kalkulacija("Kalk0", 1, 125, "01", "", "", 1));
        // The header holds for each case: the debits are 170 + 20, the credits 170 + 20 or, in
        // slucaj 1, 160 + 30, over four lines.
        QVERIFY(zaglavlje(c(), "tPrometBr", nalog, 30, "190", "190", 4));
        // The last argument is the protocol: 1 is that of the costing written above, 2 belongs to
        // the invoice, which has no document row. In slucaj 1 the lines of protocol 2 are apart
        // too, 20 against 30, and the expected list leaves them out.
        QVERIFY(stavka(c(), "tPromet", nalog, 1, QStringLiteral("5500"), "170", "0", 1));
        QVERIFY(stavka(c(), "tPromet", nalog, 2, QStringLiteral("4350"), "0", slucaj == 1 ? "160" : "170", 1));
        QVERIFY(stavka(c(), "tPromet", nalog, 3, QStringLiteral("5501"), "20", "0", 2));
        QVERIFY(stavka(c(), "tPromet", nalog, 4, QStringLiteral("4351"), "0", slucaj == 1 ? "30" : "20", 2));
        if (slucaj == 2) {
            // A levelling whose margin line went under another key: its
            // order balances, the levelling does not.
            const QString nivelacije = QStringLiteral("260310");
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Objekat, Dokument, Datum, Protokol, "
                                               "Knjizeno) VALUES (1, 123, '01', 'N-1', ?, 5, 1)"),
                           {QDate(2026, 3, 10)}));
            QVERIFY(zaglavlje(c(), "tPrometBr", nivelacije, 26, "12", "12", 2));
            QVERIFY(stavka(c(), "tPromet", nivelacije, 1, QStringLiteral("5500"), "12", "0", 5));
            QVERIFY(stavka(c(), "tPromet", nivelacije, 2, QStringLiteral("4351"), "0", "12", 6));
        }
        if (slucaj == 3) {
            // A transfer into shop 04 from shop 02 and its counterpart in the
            // sending shop; the transit lines are gone from both sides.
            const QString prenos = QStringLiteral("280310");
            // The two rows mirror each other: 04 receiving from 02 under protocol 3, then 02 with
            // 04 as the other side under protocol 4, marked PRENOS.
            QVERIFY(kalkulacija("KalkMP0", 3, 110, "04", "02", "", 3));
            QVERIFY(kalkulacija("KalkMP0", 4, 110, "02", "04", "PRENOS", 4));
            QVERIFY(zaglavlje(c(), "tPrometBr", prenos, 28, "50", "50", 3));
            QVERIFY(stavka(c(), "tPromet", prenos, 1, QStringLiteral("5502"), "50", "0", 3));
            QVERIFY(stavka(c(), "tPromet", prenos, 2, QStringLiteral("4352"), "0", "40", 3));
            QVERIFY(stavka(c(), "tPromet", prenos, 3, QStringLiteral("4353"), "0", "10", 4));
        }
        vrk::checks::PodesavanjaKnjiga p;
        p.knjiziPrenoseOdvojeno = odvojeno;
        const auto r = razlike(c(), p);
        // The whole list is compared, order included, so a sentence too many fails the row just as
        // a missing one does.
        QCOMPARE(sveRecenice(r), ocekivano);
        // Reached only when the sentences matched. Rows that expect no difference have nothing to
        // go over here.
        for (const auto& x : r) {
            QCOMPARE(x.knjiga, QStringLiteral("Automatski nalozi"));
            QVERIFY(x.protokol != 0);
            QVERIFY(x.prvi != x.drugi);
        }
    }
};

VRK_TEST_MAIN(TstRavnotezaDokumenata)
#include "tst_ravnotezadokumenata.moc"
