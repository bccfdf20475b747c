// A goods receipt typed in the goods documents window is closed into the
// goods ledger when its lines are closed and reaches the general ledger
// only with "Knjiži": in between the check tells it as waiting, and its
// stock is not yet asked of the stock account.  A document another window
// posts with its order at once is still a disagreement without it.
#include "KnjigeZaProveru.h"

#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/TestMain.h"

#include <QtTest/QTest>

using namespace vrk::test::knjigezaproveru;

VRK_KNJIGA_SE_NE_SLAZE("prijemPreIPosleKnjizenja", "Dokument D-2 (vrsta ",
                       "cases plant a posted document whose order is missing, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("prijemPreIPosleKnjizenja", "Dokument D-1 (vrsta 121, protokol 1)",
                       "a case changes the posted order of a document, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("prijemPreIPosleKnjizenja", "Nalog 300001:",
                       "a case changes one line of a posted order, on purpose");
VRK_KNJIGA_SE_NE_SLAZE("prijemPreIPosleKnjizenja", "Zaliha 01 (konto 1320)",
                       "the planted orders' stock account is apart from the goods");
VRK_KNJIGA_SE_NE_SLAZE("prijemUProdavnicuSaKnjigomTrgovine", "Knjiga trgovine 02:",
                       "a case plants a trade book short of the stock, on purpose");

class TstCekaKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::TestDatabase> m_db;
    vrk::ado::Connection& c() { return m_db->connection(); }

    // A receipt of `kolicina` at 3,50 into the warehouse, closed into the
    // goods ledger as the window closes it.
    bool prijem(int protokol, int promena, int kolicina)
    {
        return izvrsi(c(),
                      QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                     "Knjizeno) VALUES (?, ?, ?, '01', ?, ?, '000001', -1)"),
                      {protokol, protokol, promena, QStringLiteral("D-%1").arg(protokol), QDate(2026, 3, 10)}) &&
               izvrsi(c(),
                      QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                     "NabCena) VALUES (?, 1, '01', 1, ?, 0, 3.5, 3.5)"),
                      {protokol, kolicina});
    }
    bool nalog(const QString& broj, int protokol, const char* iznos)
    {
        return zaglavlje(c(), "PrometBr", broj, 30, iznos, iznos, 2) &&
               stavka(c(), "Promet", broj, 1, QStringLiteral("1320"), iznos, "0", protokol) &&
               stavka(c(), "Promet", broj, 2, QStringLiteral("4350"), "0", iznos, protokol);
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QVERIFY(standardnoKnjigovodstvo(c()));
        QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Objekat SET Konto = '1320', Ruc = '1329', TipCene = 0, Tip = 2 "
                                           "WHERE Objekat = '01'")));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')")));
        // An earlier receipt of 10, posted with its order.
        QVERIFY(prijem(1, 121, 10));
        QVERIFY(nalog(QStringLiteral("300001"), 1, "35"));
    }
    void cleanup() { m_db.reset(); }

    void prijemPreIPosleKnjizenja_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::addColumn<QStringList>("cekaju");
        const QStringList ceka{QStringLiteral("Dokument D-2 (vrsta 121, protokol 2) čeka knjiženje u finansijsko")};
        QTest::newRow("receipt closed, waiting for its posting") << 0 << QStringList{} << ceka;
        QTest::newRow("receipt posted") << 1 << QStringList{} << QStringList{};
        // The sibling kinds of the same window wait the same way.
        QTest::newRow("issue closed, waiting") << 4 << QStringList{}
            << QStringList{QStringLiteral("Dokument D-2 (vrsta 221, protokol 2) čeka knjiženje u finansijsko")};
        QTest::newRow("an invoice's goods without their order")
            << 2
            << QStringList{QStringLiteral("Dokument D-2 (vrsta 121, protokol 2) proknjižen je bez automatskog naloga"),
                           QStringLiteral("Zaliha 01 (konto 1320): roba 105,00, konto 35,00")}
            << QStringList{};
        QTest::newRow("waiting receipt, the earlier order changed")
            << 3 << QStringList{QStringLiteral("Zaliha 01 (konto 1320): roba 35,00, konto 36,00")} << ceka;
        // Posted by "Knjiži" and its order deleted afterwards: the window's
        // mark, or (a book posted before the mark) its invoice-book row,
        // tells it from one that waits.
        const QStringList bezNaloga{
            QStringLiteral("Dokument D-2 (vrsta 121, protokol 2) proknjižen je bez automatskog naloga"),
            QStringLiteral("Zaliha 01 (konto 1320): roba 105,00, konto 35,00")};
        QTest::newRow("receipt posted, its order deleted") << 5 << bezNaloga << QStringList{};
        QTest::newRow("posted before the mark, its order deleted") << 6 << bezNaloga << QStringList{};
        // A delivery note whose type keeps it out of the ledger waits for
        // its invoice with its goods off the stock, and is told so; one
        // whose type posts to the ledger is still asked for its order.
        QTest::newRow("delivery note waiting for its invoice")
            << 7 << QStringList{} << QStringList{QStringLiteral("Dokument D-2 (vrsta 222, protokol 2) čeka fakturu")};
        // An internal receipt waiting for "Knjiži": its pair, the output
        // at the sending warehouse, waits with it.
        QTest::newRow("internal receipt waiting, its pair at the sender")
            << 9 << QStringList{}
            << QStringList{QStringLiteral("Dokument D-2 (vrsta 133, protokol 2) čeka knjiženje u finansijsko")};
        QTest::newRow("delivery note of a type with an order")
            << 8
            << QStringList{QStringLiteral("Dokument D-2 (vrsta 222, protokol 2) proknjižen je bez automatskog naloga"),
                           QStringLiteral("Zaliha 01 (konto 1320): roba 21,00, konto 35,00")}
            << QStringList{};
    }
    void prijemPreIPosleKnjizenja()
    {
        QFETCH(int, slucaj);
        QFETCH(QStringList, ocekivano);
        QFETCH(QStringList, cekaju);
        if (slucaj == 7 || slucaj == 8) {
            // 4 of the 10 out by a delivery note posted from the invoices' window.
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = ?, KFinansijsko = ? WHERE Promena = 222"),
                           {slucaj == 7 ? 0 : 26, slucaj == 7 ? 0 : 1}));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Knjizeno) VALUES (2, 2, 222, '01', 'D-2', ?, '000001', 1)"),
                           {QDate(2026, 3, 11)}));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                               "Izlaz, Cena, NabCena) VALUES (2, 1, '01', 1, 0, 4, 3.5, 3.5)")));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Racun0 (Broj, Protokol, Promena, Datum, Knjizeno) VALUES "
                                               "(1, 2, 222, ?, 1)"),
                           {QDate(2026, 3, 11)}));
        } else if (slucaj == 9) {
            // 4 of the 10 taken into 03 by its internal receipt, whose pair
            // (233) takes them out of 01; both closed, not yet posted.
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Konto, Ruc) VALUES "
                                               "('03', 'Magacin 2', 2, 1, '1310', '1319')")));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, "
                                               "Datum, Partner, Knjizeno, Protokol1) VALUES (2, 2, 133, '03', '01', 'D-2', "
                                               "?, '000001', -1, 3), (3, 2, 233, '01', '03', 'D-2', ?, '000001', -1, 0)"),
                           {QDate(2026, 3, 11), QDate(2026, 3, 11)}));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                               "Cena, NabCena) VALUES (2, 1, '03', 1, 4, 0, 3.5, 3.5), (3, 1, '01', 1, 0, "
                                               "4, 3.5, 3.5)")));
        } else if (slucaj == 4) {
            // 4 of the 10 out by an issue of the window.
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Knjizeno) VALUES (2, 2, 221, '01', 'D-2', ?, '000001', -1)"),
                           {QDate(2026, 3, 11)}));
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                               "Izlaz, Cena, NabCena) VALUES (2, 1, '01', 1, 0, 4, 3.5, 3.5)")));
        } else {
            QVERIFY(prijem(2, 121, 20));
        }
        if (slucaj == 1)
            QVERIFY(nalog(QStringLiteral("300002"), 2, "70"));
        if (slucaj == 2)
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Racun0 (Broj, Protokol, Promena, Datum) VALUES (1, 2, 121, ?)"),
                           {QDate(2026, 3, 10)}));
        if (slucaj == 3)
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Promet SET Duguje = 36 WHERE Nalog = '300001' AND RedBroj = 1")));
        if (slucaj == 5)
            QVERIFY(izvrsi(c(), QStringLiteral("UPDATE Robno SET KnjizenoFin = 1 WHERE Protokol = 2")));
        if (slucaj == 6)
            QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Racuni (Dobavljaci, Protokol, Partner, Iznos, Dokument, "
                                               "Datum, Promena) VALUES (-1, 2, '000001', 70, 'D-2', ?, 121)"),
                           {QDate(2026, 3, 10)}));
        const auto r = razlike(c());
        QStringList nadjeno, ceka;
        // The rows of the two books a waiting document touches: its order
        // and its stock (the changed order is told by its own books too).
        for (const auto& x : r)
            if (x.cekaKnjizenje)
                ceka << x.opis;
            else if (x.knjiga == QLatin1String("Robna dokumenta") || x.knjiga == QLatin1String("Zalihe"))
                nadjeno << x.opis;
        if (ocekivano.isEmpty() && slucaj != 3)
            QCOMPARE(sveRecenice(r), cekaju);
        QCOMPARE(nadjeno, ocekivano);
        QCOMPARE(ceka, cekaju);
    }

    // A receipt of the window into a shop that keeps the trade book, closed
    // and not yet posted, waits: neither its stock account nor its trade
    // book holds it yet, and a real difference of that book is still told,
    // at the shop's stock without the waiting receipt.
    void prijemUProdavnicuSaKnjigomTrgovine_data()
    {
        QTest::addColumn<QString>("knjiga");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("waiting, the book as the posted stock") << QStringLiteral("50") << QStringList{};
        QTest::newRow("waiting, the book short of the posted stock")
            << QStringLiteral("48") << QStringList{QStringLiteral("Knjiga trgovine 02: knjiga 48,00, zaliha 50,00")};
    }
    void prijemUProdavnicuSaKnjigomTrgovine()
    {
        QFETCH(QString, knjiga);
        QFETCH(QStringList, ocekivano);
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Konto, Ruc) "
                                           "VALUES ('02', 'Prodavnica', 3, 0, 1, '1340', '1349')")));
        // An earlier receipt of 10 at 5,00, posted with its order and in
        // the shop's book; then 2 more, closed and waiting.
        const auto ulaz = [this](int protokol, int kolicina) {
            return izvrsi(c(),
                          QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                         "Knjizeno) VALUES (?, ?, 101, '02', ?, ?, '000001', -1)"),
                          {protokol, protokol, QStringLiteral("D-%1").arg(protokol), QDate(2026, 3, 10)}) &&
                   izvrsi(c(),
                          QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                         "NabCena) VALUES (?, 1, '02', 1, ?, 0, 5, 4)"),
                          {protokol, kolicina});
        };
        QVERIFY(ulaz(3, 10));
        QVERIFY(zaglavlje(c(), "PrometBr", QStringLiteral("280003"), 28, "50", "50", 2) &&
                stavka(c(), "Promet", QStringLiteral("280003"), 1, QStringLiteral("1340"), "50", "0", 3) &&
                stavka(c(), "Promet", QStringLiteral("280003"), 2, QStringLiteral("4350"), "0", "50", 3));
        QVERIFY(izvrsi(c(), QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Zaduzenje, "
                                           "Pazar, RedBroj) VALUES ('02', 3, 'D-3', ?, ?, 0, 1)"),
                       {QDate(2026, 3, 10), knjiga}));
        QVERIFY(ulaz(4, 2));
        const auto r = razlike(c());
        QStringList ceka;
        for (const auto& x : r)
            if (x.cekaKnjizenje) ceka << x.opis;
        QCOMPARE(ceka, QStringList{QStringLiteral("Dokument D-4 (vrsta 101, protokol 4) čeka knjiženje u finansijsko")});
        QCOMPARE(recenice(r, QStringLiteral("Knjiga trgovine")), ocekivano);
        QCOMPARE(recenice(r, QStringLiteral("Zalihe")), QStringList{});
    }
};

VRK_TEST_MAIN(TstCekaKnjizenje)
#include "tst_cekaknjizenje.moc"
