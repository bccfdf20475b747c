// Every posted document's ledger lines against the document as it stands
// now: posted again to the goods ledger only, or its costing's or its
// invoice's lines changed, and not posted again.
#include "KnjigeZaProveru.h"

#include "testsupport/TestDatabase.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

// Builds posted documents by hand, with their goods rows and, where a case needs them, ledger
// orders, then changes one side and expects the check to name the document and both amounts. Three
// test methods cover costings and transfers against their orders, goods invoices against the goods
// document made from them, and a document posted again whose new order still waits. Each data
// method numbers its cases, and the test method branches on that number while seeding. The
// declarations ahead of the class list the disagreements these cases leave behind, so a new case
// that upsets another book needs its own.
VRK_KNJIGA_SE_NE_SLAZE("dokumentPremaNalogu", "Dokument D-1 (vrsta 125, protokol 1)",
                       "the cases change posted documents without posting them again, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("dokumentPremaNalogu", "Dokument D-3 (vrsta 207, protokol 3)",
                       "the cases change posted documents without posting them again, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("dokumentPremaNalogu", "Kalkulacija K-1 (vrsta 125, protokol 1)",
                       "the cases change posted documents without posting them again, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("dokumentPremaNalogu", "Zaliha 01 (konto 1320)",
                       "the changed documents' stock is apart from the stock account");
VRK_KNJIGA_SE_NE_SLAZE("racunPremaRobnom", "Račun F-1 (vrsta 225, protokol 5)",
                       "the cases change posted invoices without posting them again, on purpose");
// The invoice cases write goods rows under key 5 but no ledger lines for it, so this sentence goes
// with the way they are seeded and not with a particular change.
VRK_KNJIGA_SE_NE_SLAZE("racunPremaRobnom", "Dokument F-1 (vrsta 225, protokol 5) proknjižen je bez automatskog naloga",
                       "the invoice's goods document has no order");
VRK_KNJIGA_SE_NE_SLAZE("ponovoProknjizen", "Automatski nalog 300310:",
                       "one case's waiting order is out of balance, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("ponovoProknjizen", "Nalog 300310, dokument K-1 ",
                       "one case's waiting order is out of balance, on purpose");

// Every case starts from a new database with the same warehouse, shop and article. The helper
// returns bool instead of using QVERIFY itself, since QVERIFY leaves only the function it stands
// in and the test would run on with half its rows.
class TstProknjizenaDokumenta : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // Writes a goods document already marked as posted, with one line of article 1 at a purchase
    // price of 2,80. The value the check sees is (ulaz - izlaz) x cena, so 20 in at 3,50 is 70,00
    // and 6 out is -21,00. The last argument is the key of the other half of a transfer, 0 for
    // none.
    bool dokument(int protokol, int promena, const char* objekat, const char* ulaz, const char* izlaz, const char* cena,
                  int par = 0)
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Knjizeno, Protokol1) VALUES (?, ?, ?, ?, ?, ?, '000001', 1, ?)"),
                      {protokol, protokol, promena, QLatin1String(objekat), QStringLiteral("D-%1").arg(protokol),
                       QDate(2026, 3, 10), par}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                     "NabCena) VALUES (?, 1, ?, 1, ?, ?, ?, 2.8)"),
                      {protokol, QLatin1String(objekat), QString::fromLatin1(ulaz).toDouble(),
                       QString::fromLatin1(izlaz).toDouble(), QLatin1String(cena)});
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // Location 01 gets stock account 1320 and margin account 1329, the accounts the seeded orders
    // use. If they are changed here, the ledger lines below and the expected sentences must
    // follow.
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Objekat SET Konto = '1320', Ruc = '1329', TipCene = 0, Tip = 2 "
                                           "WHERE Objekat = '01'")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Konto, Ruc, KnjigaTK) VALUES "
                                           "('02', 'Prodavnica', 3, 0, '1340', '1349', 0)")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')")));
    }
    void cleanup() { m_db.reset(); }

    void dokumentPremaNalogu_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("posted as it stands") << 0 << QStringList{};
        // Goods rows of 22 x 3,50 = 77,00 disagree with two neighbours at once: the order's 70,00
        // and the costing's own lines, still 20 x 3,50 = 70,00. The costing's sentence therefore
        // takes its posted figure from the goods ledger, not from the order. The lists are
        // compared in order.
        QTest::newRow("posted again to the goods ledger only")
            << 1
            << QStringList{"Dokument D-1 (vrsta 125, protokol 1), objekat 01: u robnom 77,00, u nalogu na kontu 1320 70,00",
                           "Kalkulacija K-1 (vrsta 125, protokol 1): sada 70,00, proknjiženo 77,00"};
        // Here the goods rows and the order agree at 70,00, so only the costing is reported.
        QTest::newRow("costing's lines changed after posting")
            << 2 << QStringList{"Kalkulacija K-1 (vrsta 125, protokol 1): sada 77,00, proknjiženo 70,00"};
        QTest::newRow("transfer posted as it stands") << 3 << QStringList{};
        // The sentence names document 3 but takes its ledger side from key 2, since the output
        // half has no lines under its own key: -6 x 3,50 = -21,00 against the -17,50 posted.
        QTest::newRow("transfer's output half posted again")
            << 4 << QStringList{"Dokument D-3 (vrsta 207, protokol 3), objekat 01: u robnom -21,00, u nalogu dokumenta "
                                "protokola 2 na kontu 1320 -17,50"};
    }
    void dokumentPremaNalogu()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        // A costing of 20 at 3,50 into the warehouse, as posted.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                           "Protokol, Knjizeno) VALUES (1, 125, 'K-1', ?, '01', '', 1, 1)"),
                       {QDate(2026, 3, 10)}));
        // Case 2 changes only the costing's quantity; the goods document below keeps 20.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, NabCena, Cena) VALUES (1, "
                                           "1, 1, ?, 2.8, 3.5)"),
                       {slucaj == 2 ? 22 : 20}));
        QVERIFY(dokument(1, 125, "01", slucaj == 1 ? "22" : "20", "0", "3.5"));
        // The 70,00 debit is split into 56,00 owed to the supplier (20 x 2,80) and 14,00 of margin
        // (20 x 0,70). The number after the two totals matches the count of lines that follow.
        QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("300310"), 30, "70", "70", 3));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 1, QStringLiteral("1320"), "70", "0", 1));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 2, QStringLiteral("4350"), "0", "56", 1));
        QVERIFY(stavka(c(), "Promet", QStringLiteral("300310"), 3, QStringLiteral("1329"), "0", "14", 1));
        if (slucaj >= 3) {
            // 5 moved into the shop: the receipt's order carries both sides.
            QVERIFY(dokument(2, 107, "02", "5", "0", "4.24", 3));
            // The receipt written just before points here through its Protokol1 of 3. That link is
            // what leads from this output to the order kept under key 2.
            QVERIFY(dokument(3, 207, "01", "0", slucaj == 4 ? "6" : "5", "3.5"));
            QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("280310"), 28, "21.2", "21.2", 3));
            // The shop takes 5 x 4,24 = 21,20, the warehouse gives 5 x 3,50 = 17,50, and the 3,70
            // between them goes to the shop's margin account. All three lines carry the receipt's
            // key.
            QVERIFY(stavka(c(), "Promet", QStringLiteral("280310"), 1, QStringLiteral("1340"), "21.2", "0", 2));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("280310"), 2, QStringLiteral("1320"), "0", "17.5", 2));
            QVERIFY(stavka(c(), "Promet", QStringLiteral("280310"), 3, QStringLiteral("1349"), "0", "3.7", 2));
        }
        const auto r = razlike(c());
        QCOMPARE(recenice(r, QStringLiteral("Proknjižena dokumenta")), ocekivano);
        // Only the clean cases can ask for silence from every book; a changed document also puts
        // the stock apart from its account.
        if (ocekivano.isEmpty())
            QCOMPARE(sveRecenice(r), QStringList{});
        // A finding of this book must lead back to a document and carry two amounts that really
        // differ.
        for (const auto& x : r)
            if (x.knjiga == QLatin1String("Proknjižena dokumenta"))
                QVERIFY(x.protokol != 0 && x.prvi != x.drugi);
    }

    // A posted goods invoice whose lines were changed afterwards: its
    // posting copied them into its goods document, which (with its order
    // and VAT book) still tells the old ones.
    void racunPremaRobnom_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        // Builds the one expected sentence. The posted side is the same throughout, 5 x 3,50 + 10
        // x 0,80 = 25,50; only the count of changed lines and the present value vary.
        const auto red = [](const char* izmenjenih, const char* sada) {
            return QStringList{QStringLiteral("Račun F-1 (vrsta 225, protokol 5): stavki izmenjenih posle knjiženja %1, "
                                              "vrednost stavki sada %2, proknjiženo 25,50")
                                   .arg(QLatin1String(izmenjenih), QLatin1String(sada))};
        };
        QTest::newRow("posted as it stands") << 0 << QStringList{};
        // 17,50 + 11 x 0,80 = 26,30.
        QTest::newRow("a quantity") << 1 << red("1", "26,30");
        QTest::newRow("a price") << 2 << red("1", "28,00");
        QTest::newRow("a line added") << 3 << red("1", "29,00");
        // A line that is gone from the invoice still counts as one changed line, and 17,50
        // remains.
        QTest::newRow("a line deleted") << 4 << red("1", "17,50");
        // The value stays 25,50 on both sides, so comparing totals would miss this; the lines have
        // to be compared field by field.
        QTest::newRow("a rate") << 5 << red("1", "25,50");
        // 17,50 less 10 % is 15,75, and with the second line's 8,00 that makes 23,75.
        QTest::newRow("a discount") << 6 << red("1", "23,75");
        QTest::newRow("not posted, changed") << 7 << QStringList{};
        QTest::newRow("its key another document's (from delivery notes)") << 8 << QStringList{};
    }
    void racunPremaRobnom()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (2, '000002', 'Hleb')")));
        // Case 7 leaves Knjizeno at 0, so its changed quantity is an ordinary edit of an unposted
        // invoice and must not be reported.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno, "
                                           "Protokol) VALUES (1, 'F-1', 225, ?, '01', '000002', ?, 5)"),
                       {QDate(2026, 3, 10), slucaj == 7 ? 0 : 1}));
        // The changes below never touch Iznos, yet the expected values move with them: the present
        // value is worked out from quantity, price and discount, not read from this column.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Iznos) "
                                           "VALUES (1, 1, 1, 5, 3.5, 0, 21, 17.5), (1, 2, 2, 10, 0.8, 0, 7, 8)")));
        // In case 8 the goods document under key 5 carries number 7 while the invoice is number 1.
        // The key alone is not enough to pair them, and the invoice is left alone.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                           "Knjizeno) VALUES (5, ?, 225, '01', 'F-1', ?, '000002', 1)"),
                       {slucaj == 8 ? 7 : 1, QDate(2026, 3, 10)}));
        // The same two lines as the invoice's, as its posting would have copied them. They stay
        // untouched in every case and give the 25,50.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz, Cena, ProdCena, "
                                           "NabCena, Rabat, Stopa) VALUES (5, 1, '01', 1, 5, 3.5, 3.5, 2.8, 0, 21), "
                                           "(5, 2, '01', 2, 10, 0.8, 0.8, 0.6, 0, 7)")));
        // Indexed by the case number, so a new case needs its entry at the same position. The last
        // two repeat the quantity change of case 1, which proves that cases 7 and 8 are quiet
        // because of their state and not for want of a change.
        const QString izmena[] = {QString(),
                                  QStringLiteral("UPDATE Racun SET Kolicina = 11 WHERE RedBroj = 2"),
                                  QStringLiteral("UPDATE Racun SET Cena = 4 WHERE RedBroj = 1"),
                                  QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa) "
                                                 "VALUES (1, 3, 1, 1, 3.5, 0, 21)"),
                                  QStringLiteral("DELETE FROM Racun WHERE RedBroj = 2"),
                                  QStringLiteral("UPDATE Racun SET Stopa = 21 WHERE RedBroj = 2"),
                                  QStringLiteral("UPDATE Racun SET Rabat = 10 WHERE RedBroj = 1"),
                                  QStringLiteral("UPDATE Racun SET Kolicina = 11 WHERE RedBroj = 2"),
                                  QStringLiteral("UPDATE Racun SET Kolicina = 11 WHERE RedBroj = 2")};
        if (!izmena[slucaj].isEmpty())
            QVERIFY(izvrsi(c(), izmena[slucaj]));
        QCOMPARE(recenice(razlike(c()), QStringLiteral("Proknjižena dokumenta")), ocekivano);
    }

    // A document posted again waits with its new order in the automatic
    // orders while its first order stays booked until the waiting ones are
    // booked, which replaces it: the books count the new one only.  The
    // rows are written here because this library's tests stand below the
    // ledger's posting; they hold exactly the two states that posting leaves.
    void ponovoProknjizen_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("new order waiting, first one booked") << 0 << QStringList{};
        // The credits are 61,60 + 15,00 = 76,60 against a debit of 77,00.
        QTest::newRow("new order waiting out of balance")
            << 1 << QStringList{"Automatski nalog 300310: duguje 77,00, potražuje 76,60"};
        QTest::newRow("waiting order booked") << 2 << QStringList{};
    }
    void ponovoProknjizen()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        // The costing first posted at 20, now 22, at 3,50 into the warehouse.
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                           "Protokol, Knjizeno) VALUES (1, 125, 'K-1', ?, '01', '', 1, 1)"),
                       {QDate(2026, 3, 10)}));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, NabCena, Cena) VALUES (1, "
                                           "1, 1, 22, 2.8, 3.5)")));
        QVERIFY(dokument(1, 125, "01", "22", "0", "3.5"));
        const QString nalog = QStringLiteral("300310");
        // The first order, 20 x 3,50 = 70,00, stands in the booked tables under the same number
        // and document key as the waiting one. In case 2 it is left out, as the booking has
        // replaced it.
        if (slucaj < 2) {
            QVERIFY(zaglavlje(c(), "PrometBr", nalog, 30, "70", "70", 3));
            QVERIFY(stavka(c(), "Promet", nalog, 1, QStringLiteral("1320"), "70", "0", 1));
            QVERIFY(stavka(c(), "Promet", nalog, 2, QStringLiteral("4350"), "0", "56", 1));
            QVERIFY(stavka(c(), "Promet", nalog, 3, QStringLiteral("1329"), "0", "14", 1));
        }
        // The right margin is 22 x 0,70 = 15,40; 15 leaves the order 0,40 short.
        const char* marza = slucaj == 1 ? "15" : "15.4";
        // The same three lines go either to the waiting orders or, in case 2, to the booked ones,
        // so cases 0 and 2 must read alike.
        const char* tabela = slucaj == 2 ? "Promet" : "tPromet";
        // Case 1 lowers the header's credit along with the margin line, so header and lines agree
        // and the order itself is what fails to balance.
        QVERIFY(zaglavlje(c(), slucaj == 2 ? "PrometBr" : "tPrometBr", nalog, 30, "77", slucaj == 1 ? "76.6" : "77", 3,
                          slucaj == 2 ? 1 : 0));
        QVERIFY(stavka(c(), tabela, nalog, 1, QStringLiteral("1320"), "77", "0", 1));
        QVERIFY(stavka(c(), tabela, nalog, 2, QStringLiteral("4350"), "0", "61.6", 1));
        QVERIFY(stavka(c(), tabela, nalog, 3, QStringLiteral("1329"), "0", marza, 1));
        const QStringList r = sveRecenice(razlike(c()));
        // Containment is enough here because the unbalanced order raises a further sentence about
        // its document; the clean cases are held to an empty list below.
        for (const QString& o : ocekivano)
            QVERIFY2(r.contains(o), qPrintable(r.join(u'\n')));
        // Nothing of the first order is counted beside the new one.
        for (const QString& x : r)
            QVERIFY2(!x.contains(QLatin1String("147,00")), qPrintable(x));
        if (ocekivano.isEmpty())
            QCOMPARE(r, QStringList{});
    }
};

VRK_TEST_MAIN(TstProknjizenaDokumenta)
#include "tst_proknjizenadokumenta.moc"
