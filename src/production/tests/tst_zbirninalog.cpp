// The collective and daily work orders over the real engines, through the
// headless session, on both databases: the calculation of material lines
// and unit costs, the posting of requisitions and one receipt line per
// product with their journal lines, the requisitions made for an order and
// changed afterwards, the day's table and the orders made from it, and the
// finished-goods receipt kept as a costing.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "master/items/AsortimanPodaci.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "production/engine/DnevniNalozi.h"
#include "production/engine/IzmenaDokumentaNaloga.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/PrijemGotovih.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/engine/ZbirniNalog.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::production;

namespace tst_zbirninalog_detail {

// The tables a posting touches, row by row.
QString knjige(test::ProizvodnjaFixture& f)
{
    // Each table is read with fixed columns and a fixed sort, since SQL promises no row order, so
    // two snapshots can be compared as plain strings. Document numbers are part of it: a posting
    // that deletes and renumbers its documents shows up as a change. A column left out here, such
    // as ProdCena of RNalogProizvod, can change without a test noticing.
    return QStringList{f.redovi(QStringLiteral("Robno"), QStringLiteral("Protokol, Promena, Objekat, Dokument, RNalog"),
                                QStringLiteral("Protokol")),
                       f.redovi(QStringLiteral("RobnoStavke"),
                                QStringLiteral("Protokol, RedBroj, Sifra, Ulaz, Izlaz, Cena, NabCena"),
                                QStringLiteral("Protokol, RedBroj")),
                       f.redovi(QStringLiteral("Stanje"),
                                QStringLiteral("Objekat, Sifra, Zalihe, Vrednost, NabavnaVrednost"),
                                QStringLiteral("Objekat, Sifra")),
                       f.redovi(QStringLiteral("tPromet"), QStringLiteral("Protokol, Konto, Duguje, Potrazuje"),
                                QStringLiteral("Protokol, Konto, Duguje")),
                       f.redovi(QStringLiteral("RNalogProizvod"), QStringLiteral("RNalogId, Sifra, Kolicina, Cena"),
                                QStringLiteral("RNalogId, Sifra")),
                       f.redovi(QStringLiteral("RNalog1"),
                                QStringLiteral("Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena"),
                                QStringLiteral("Broj, Sifra, Magacin, ProizvodId")),
                       f.redovi(QStringLiteral("RNalogR"), QStringLiteral("Broj, RedBroj, Sifra, Iznos"),
                                QStringLiteral("Broj, RedBroj"))}
        .join(u'\n');
}

} // namespace tst_zbirninalog_detail

using namespace tst_zbirninalog_detail;

// Qt Test runs init() before and cleanup() after each test row, so every row starts from newly
// made books and may break them freely. The tests fill order 1 through the helpers, call the
// engine, then compare table contents as text: columns divided by a space, rows by "|".
class TstZbirniNalog : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> knjigeBaze;
    // Borrowed from knjigeBaze, which owns the fixture; valid between init() and cleanup(), so
    // nothing reached through it may be kept from one test to the next.
    test::ProizvodnjaFixture* f = nullptr;

    ado::Connection& con() { return f->con(); }
    QString kolona(const QString& sql) { return MojModul::NzTekst(con().scalar(sql)); }
    // Rounds to the 4 decimals that Money holds (one unit is 0.0001), so sums computed by either
    // database compare exactly instead of by floating-point closeness.
    Money iznos(const QString& sql) { return MojModul::ZaokruziIznos(con().scalar(sql), 4); }
    bool izvrsi(const QString& sql, const QVariantList& p = {}) { return con().execute(sql, p); }

    // A collective order 1 at "03"/"P1" with the products (item, quantity,
    // ordered, selling price).
    void zbirni(const QList<std::tuple<qint32, double, double, double>>& proizvodi)
    {
        // The header has Sifra 0 because the products are in RNalogProizvod, not in the header.
        // Its year and number give the text 0001/25 that the documents made from this order are
        // later looked up by.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) "
                                      "VALUES (1, '0000', '0001/25', ?, '03', 'P1', 0)"),
                       {QDate(2025, 3, 10)}));
        // Cena, the product's unit cost, starts at 0, so a value found there later was written by
        // the calculation or the posting. An empty list leaves a header without products.
        for (const auto& [s, q, n, pc] : proizvodi)
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Kolicina, Naruceno, ProdCena, "
                                          "Cena) VALUES (1, ?, ?, ?, ?, 0)"),
                           {s, q, n, pc}));
    }
    QString linije()
    {
        // In the resulting text Norma is the material needed for the ordered quantity and Kolicina
        // that for the made quantity. "20 10 03 1.5 1 6.00" reads: product 20, material 10,
        // warehouse 03, 1.5 for the order, 1 for what was made, at 6.00.
        return f->redovi(QStringLiteral("RNalog1"), QStringLiteral("ProizvodId, Sifra, Magacin, Norma, Kolicina, Cena"),
                         QStringLiteral("ProizvodId, Sifra"));
    }
    double cenaProizvoda(qint32 sifra)
    {
        // There is no filter on the order number, which works because the tests using this helper
        // have order 1 as their one collective order.
        return con().scalar(QStringLiteral("SELECT Cena FROM RNalogProizvod WHERE Sifra = ?"), {sifra}).toDouble();
    }
    bool knjizi()
    {
        // For postings that must succeed: the engine's own error text goes to the test log, as a
        // bare false would not tell the reason. Tests that expect a refusal call
        // RNalogZbirniKnjizi directly and check the text themselves.
        const bool ok = RNalogZbirniKnjizi(con(), 1);
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    // The stock rebuilt from the ledger and the cards walked again.
    void stanjeJeObnova()
    {
        // The snapshot is taken before the rebuild and must be equal after it. A posting that
        // updated Stanje or a line's NabCena differently from what the ledger yields would be
        // corrected by the rebuild and so show as a difference.
        const QString pre = knjige(*f);
        goods::clsRobno r;
        r.setKonekcija(&con());
        // These are the two material warehouses and the place that receives the products. A test
        // that posts to another object has to add it here, or that object's stock is not checked.
        // The object must be set before the two calls that work on it.
        for (const char* o : {"03", "04", "P1"}) {
            r.setObjekat(QLatin1String(o));
            QVERIFY(r.AzurirajLager(0, false));
            QVERIFY(r.NabCeneDaj());
        }
        QCOMPARE(knjige(*f), pre);
    }
    // Each requisition's journal lines carry its value to the cent.
    void nalogJeRobno()
    {
        QSqlQuery q;
        QVERIFY(con().select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 241")));
        QList<int> p;
        while (q.next())
            p << q.value(0).toInt();
        // Without this check the loop below would pass with nothing compared if no requisition had
        // been posted.
        QVERIFY(!p.isEmpty());
        for (int protokol : p) {
            // The value is rounded to cents line by line and then summed, not the other way round.
            // In postingOverTheEngines the issue of 6.8331 at 6.00 is 40.9986, so its journal
            // lines must carry 41.00.
            const Money vrednost = iznos(QStringLiteral("SELECT SUM(round_he(Izlaz * NabCena, 2)) FROM RobnoStavke "
                                                        "WHERE Protokol = %1").arg(protokol));
            // Debit and credit are each compared with the same value, so the check also proves
            // that the document balances.
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = %1").arg(protokol)), vrednost);
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = %1").arg(protokol)),
                     vrednost);
        }
    }

private slots:
    // Global data: Qt Test repeats every test function, with all its own data rows, for each row
    // added here, and init() picks the database from the row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        // The session is the process's own: one set of books at a time.
        if (!(knjigeBaze = test::napraviProizvodnju(dialect, &nema))) {
            // The flag set by the fixture keeps two cases apart: a PostgreSQL database that was
            // not configured skips the test, while books that could not be made fail it.
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        f = knjigeBaze.get();
        // Items 10, 11 and 20, which the tests use as well, are not inserted here: they come with
        // the fixture's books.
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(12, "M12", "Kvasac"),
                           test::ProizvodnjaFixture::artikal(13, "M13", "So"),
                           test::ProizvodnjaFixture::artikal(21, "Q", "Kifla"),
                           test::ProizvodnjaFixture::artikal(22, "R", "Pogaca"),
                           test::ProizvodnjaFixture::artikal(23, "S", "Perec"),
                           test::ProizvodnjaFixture::artikal(24, "T", "Burek")}));
        QString why;
        QVERIFY2(master::asortiman::KreirajTabele(con(), why), qPrintable(why));
        // Empties both assortment tables after they are made, so a test finds just the assortments
        // it inserts and the expected product lists do not depend on rows put in at creation.
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Asortiman")) && izvrsi(QStringLiteral("DELETE FROM Asortiman0")));
        app::appState().KorisnikId = 7;
    }
    // The reset has to happen here and not be left to the assignment in init(): that would build
    // the new books first and destroy the old ones afterwards, giving two sets at the same time.
    void cleanup() { knjigeBaze.reset(); }

    // Quantities to 4 decimals from the norm's full quantity, the ordered
    // quantity likewise, the price the stock's average or else the norm's,
    // the unit cost to 6 decimals.
    void calculation_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("naruceno");
        QTest::addColumn<QString>("norma");     // material:quantity:norm price, ...
        QTest::addColumn<QString>("ocekivano"); // lines
        QTest::addColumn<double>("cena");
        // 10 x 0.12345 = 1.2345, worth 7.407 at 6.00, so 0.7407 a unit. Rounding the norm to 4
        // decimals before multiplying would give 1.234 or 1.235, which is what this row guards
        // against.
        QTest::newRow("10 x 0.12345") << 10.0 << 0.0 << QStringLiteral("10:0.12345:0")
                                      << QStringLiteral("20 10 03 0 1.2345 6.00") << 0.74070;
        // 12 x 0.12345 = 1.4814, worth 8.8884, and divided by 12 again 0.7407: the unit cost does
        // not move with the quantity made.
        QTest::newRow("12 x 0.12345") << 12.0 << 0.0 << QStringLiteral("10:0.12345:0")
                                      << QStringLiteral("20 10 03 0 1.4814 6.00") << 0.74070;
        // The order needs 3 x 0.5 = 1.5, the 2 made units need 1. The cost is 1 x 6.00 / 2 = 3.00,
        // so it follows the made quantity and the ordered one has no part in it.
        QTest::newRow("ordered 3") << 2.0 << 3.0 << QStringLiteral("10:0.5:0") << QStringLiteral("20 10 03 1.5 1 6.00")
                                   << 3.0;
        QTest::newRow("no stock: norm price") << 3.0 << 0.0 << QStringLiteral("11:1:2.5")
                                              << QStringLiteral("20 11 03 0 3 2.50") << 2.5;
        // A material without any price is no reason to refuse: the line is written at 0.00 and the
        // calculation still reports success.
        QTest::newRow("no price at all") << 3.0 << 0.0 << QStringLiteral("11:1:0") << QStringLiteral("20 11 03 0 3 0.00")
                                         << 0.0;
        // Two materials add up: 2 x 1.50 = 3 and 0.5 x 4.00 = 2, together 5 for 4 units, so 1.25
        // each.
        QTest::newRow("4: 0.5 at 1.5, 0.125 at 4") << 4.0 << 0.0 << QStringLiteral("12:0.5:0,13:0.125:0")
                                                   << QStringLiteral("20 12 03 0 2 1.50|20 13 03 0 0.5 4.00") << 1.25;
        // 3 x 0.3333333 = 0.9999999 is stored as 1, and the cost is taken from that rounded line:
        // 1 / 3 = 0.333333 to 6 decimals.
        QTest::newRow("3 at 1: 1/3") << 3.0 << 0.0 << QStringLiteral("11:0.3333333:1")
                                     << QStringLiteral("20 11 03 0 1 1.00") << 0.333333;
    }
    void calculation()
    {
        QFETCH(double, kolicina);
        QFETCH(double, naruceno);
        QFETCH(QString, norma);
        QFETCH(QString, ocekivano);
        QFETCH(double, cena);
        // One receipt per material makes the average price equal to the receipt price. Material 11
        // gets none on purpose, so the rows that use it fall back on the price in the norm.
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 6.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 12, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 13, 10, 4.00, QDate(2025, 3, 1)));
        QList<std::tuple<qint32, double, QString>> m;
        for (const QString& r : norma.split(u',')) {
            const QStringList p = r.split(u':');
            m << std::tuple{p[0].toInt(), p[1].toDouble(), QStringLiteral("03")};
        }
        const qint32 id = f->normativ(20, m);
        QVERIFY(id);
        // The fixture's norm takes no price, so it is written afterwards, the third part of each
        // entry. The rows with stock have 0 here and still expect 6.00, 1.50 or 4.00, so their
        // price can come from the stock alone.
        for (const QString& r : norma.split(u','))
            QVERIFY(izvrsi(QStringLiteral("UPDATE NormativMatSpec SET Cena = ? WHERE SifraMaterijala = ?"),
                           {r.section(u':', 2).toDouble(), r.section(u':', 0, 0).toInt()}));
        zbirni({{20, kolicina, naruceno, 1}});
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        QCOMPARE(linije(), ocekivano);
        QCOMPARE(cenaProizvoda(20), cena);
    }

    // A product and its material added as items after the program read
    // its items (another window saved them): the material is priced from
    // its stock, not from the norm, and the product gets its own selling
    // price, not 0.
    void itemsAddedWhileRunning()
    {
        master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
        QVERIFY(art);
        // The items as the program read them, before these two were added.
        auto procitana = std::make_unique<ado::Recordset>();
        // Must be opened before the two items are inserted: a static cursor keeps the rows it
        // read, so items 31 and 32 are in the database but not in this set. Opened later, it would
        // contain them and the test would prove nothing.
        QVERIFY(procitana->open(QStringLiteral("SELECT * FROM Artikli WHERE Status <> 0"), con(), ado::CursorType::Static,
                                ado::LockType::Optimistic));
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(31, "M31", "Brasno tip 500"),
                           test::ProizvodnjaFixture::artikal(32, "K32", "Kroasan")}));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Artikli SET Cena = 7.5 WHERE Sifra = 32")));
        QVERIFY(f->ulaz(QStringLiteral("03"), 31, 10, 2.40, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(32, {{31, 0.5, QStringLiteral("03")}}));
        // The norm price is deliberately far from the stock's 2.40: a line at 9.00 would mean that
        // the calculation took the material for one without stock.
        QVERIFY(izvrsi(QStringLiteral("UPDATE NormativMatSpec SET Cena = 9 WHERE SifraMaterijala = 31")));
        // Hands the older item list to the shared item object, which takes ownership. From here on
        // the program's items lack 31 and 32, as when another window has just saved them.
        art->setRecordset(std::move(procitana));
        zbirni({{32, 4, 0, 0}});
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        // 4 x 0.5 = 2 of material 31 at 2.40 is 4.80, so each of the 4 units costs 1.20. The
        // selling price was given as 0 and must become the item's 7.50.
        QCOMPARE(linije(), QStringLiteral("32 31 03 0 2 2.40"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), QStringLiteral("Sifra, ProdCena"), QStringLiteral("Sifra")),
                 QStringLiteral("32 7.50"));
        QCOMPARE(cenaProizvoda(32), 1.2);
    }

    // Products with lines keep them and only get their cost again; a
    // material of two products is a line of each; a product without a
    // quantity gets nothing; a selling price set stays, 0 takes the item's.
    void repeatedCalculation()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 6.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Artikli SET Cena = 9.5 WHERE Sifra = 21")));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}, {11, 1, QStringLiteral("04")}}));
        QVERIFY(f->normativ(21, {{10, 0.25, QStringLiteral("03")}}));
        QVERIFY(f->normativ(22, {{10, 1, QStringLiteral("03")}}));
        zbirni({{20, 4, 4, 12}, {21, 2, 0, 0}, {22, 0, 0, 0}});
        // A mark on the product without a quantity: if the calculation touched its cost at all,
        // even to write 0, the 0.5 would be gone.
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogProizvod SET Cena = 0.5 WHERE Sifra = 22")));
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        // Product 20 costs (2 x 6.00 + 4 x 2.00) / 4 = 5.00 and product 21 costs 0.5 x 6.00 / 2 =
        // 1.50. Material 10 is in both and keeps a line under each. Product 22 has a norm but
        // quantity 0, so it has no line.
        QCOMPARE(linije(), QStringLiteral("20 10 03 2 2 6.00|20 11 04 4 4 2.00|21 10 03 0 0.5 6.00"));
        QCOMPARE(cenaProizvoda(20), 5.0);
        QCOMPARE(cenaProizvoda(21), 1.5);
        QCOMPARE(cenaProizvoda(22), 0.5);
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), QStringLiteral("Sifra, ProdCena"), QStringLiteral("Sifra")),
                 QStringLiteral("20 12.00|21 9.50|22 0.00"));

        // With the quantity doubled the lines still hold 2 and 4, as existing lines are not
        // recalculated. Their value of 20.00 is now spread over 8 units, which gives 2.50. Lines
        // made anew would have kept the cost at 5.00.
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogProizvod SET Kolicina = 8 WHERE Sifra = 20")));
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        QCOMPARE(linije(), QStringLiteral("20 10 03 2 2 6.00|20 11 04 4 4 2.00|21 10 03 0 0.5 6.00"));
        QCOMPARE(cenaProizvoda(20), 2.5);
    }

    // One material in two norms of a product is one line (the table's key)
    // at the rows' quantity-weighted price: with no average price the second
    // norm price counts too; the product's cost is the rows' value.
    void mergedNormRows_data()
    {
        QTest::addColumn<double>("prva");   // first norm: 1 a unit at this price
        QTest::addColumn<double>("druga");  // second norm: 3 a unit at this price
        QTest::addColumn<QString>("linija");
        QTest::addColumn<double>("cena");
        // For 2 units the norms ask 2 at 2.00 and 6 at 4.00: 28.00 for 8 pieces is 3.50 on the
        // line and 28.00 / 2 = 14.00 for a product.
        QTest::newRow("2 and 4") << 2.0 << 4.0 << QStringLiteral("20 11 03 0 8 3.50") << 14.0;
        // The row without a price still counts with its quantity: 4.00 over 8 pieces is 0.50, not
        // 2.00, and the cost is 4.00 / 2 = 2.00.
        QTest::newRow("second without price") << 2.0 << 0.0 << QStringLiteral("20 11 03 0 8 0.50") << 2.0;
        // The rows are worth 0.02 + 0.12 = 0.14, so the price is 0.0175, shown as 0.02, and the
        // cost is 0.14 / 2 = 0.07. Going back from the rounded price would give 8 x 0.02 / 2 =
        // 0.08.
        QTest::newRow("third of a cent") << 0.01 << 0.02 << QStringLiteral("20 11 03 0 8 0.02") << 0.07;
    }
    void mergedNormRows()
    {
        QFETCH(double, prva);
        QFETCH(double, druga);
        QFETCH(QString, linija);
        QFETCH(double, cena);
        const qint32 n1 = f->normativ(20, {{11, 1, QStringLiteral("03")}});
        // The second norm names no warehouse for the same material, yet its row has to join the
        // first one's under 03 instead of making a line of its own.
        const qint32 n2 = f->normativ(20, {{11, 3, QString()}});
        QVERIFY(n1 && n2);
        // The price is set by norm id and not by material as in calculation(), because both norms
        // hold the same material.
        QVERIFY(izvrsi(QStringLiteral("UPDATE NormativMatSpec SET Cena = ? WHERE NormativID = ?"), {prva, n1}));
        QVERIFY(izvrsi(QStringLiteral("UPDATE NormativMatSpec SET Cena = ? WHERE NormativID = ?"), {druga, n2}));
        zbirni({{20, 2, 0, 1}});
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        QCOMPARE(linije(), linija);
        QCOMPARE(cenaProizvoda(20), cena);
    }

    // No norm rows at all: the message and nothing written; a failure on a
    // line keeps none of the calculation.
    void calculationRefusedOrFailing()
    {
        zbirni({{20, 4, 0, 0}});
        ZbirniNalog z(con());
        QCOMPARE(z.KreirajMaterijal(1), ZbirniNalog::Obracun::NemaNormativa);
        QCOMPARE(z.poruka(), QStringLiteral("Nije ispravan normativ, morate uneti normative za proizvode"));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}, {11, 1, QStringLiteral("04")}}));
        // kvar() puts a trigger on the table that refuses writes meeting the condition. Only
        // material 11 is hit, so a line for material 10 left behind would betray a calculation
        // that was not undone as a whole.
        QVERIFY(test::kvar(con(), QStringLiteral("RNalog1"), QStringLiteral("NEW.Sifra = 11")));
        const QString pre = knjige(*f);
        QCOMPARE(z.KreirajMaterijal(1), ZbirniNalog::Obracun::Greska);
        QVERIFY(!z.poruka().isEmpty());
        QCOMPARE(knjige(*f), pre);
        // PostgreSQL needs the table in DROP TRIGGER, while the other database takes the trigger's
        // name alone. The same choice is made wherever a test removes a trigger.
        QVERIFY(izvrsi(con().dialect() == ado::Dialect::Postgres ? QStringLiteral("DROP TRIGGER kvar_RNalog1 ON RNalog1")
                                                                  : QStringLiteral("DROP TRIGGER kvar_RNalog1")));
    }

    // A book made before collective and daily orders gets their tables from
    // the upgrade, with its orders kept; a book without work orders gets
    // none (the orders' window makes all of them).
    void olderBookGetsTheTables()
    {
        QVERIFY(f->nalog(1, 1, 1));
        QVERIFY(izvrsi(QStringLiteral("DROP TABLE RNalogProizvod")) && izvrsi(QStringLiteral("DROP TABLE RNalogDan")));
        // The step is looked up by name, so other steps may be added or moved without touching
        // this test; renaming it would break the check that it was found.
        const QList<db::UpgradeStep> koraci = proizvodnjaUpgradeSteps();
        const auto korak = std::find_if(koraci.begin(), koraci.end(), [](const db::UpgradeStep& k) {
            return k.name == QLatin1String("Proizvodnja.ZbirniNalozi");
        });
        QVERIFY(korak != koraci.end());
        QString why;
        QVERIFY2(korak->run(con(), why), qPrintable(why));
        for (const char* t : {"RNalogProizvod", "RNalogDan"})
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringLiteral("0"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("1"));
        // Run a second time over tables that now exist, the step must succeed again without an
        // error.
        QVERIFY(korak->run(con(), why));
    }

    // The new header's number and text; the customer's first assortment,
    // id 0 meaning 1; a second load adds what is missing, not duplicates.
    void headerAndAssortment()
    {
        ZbirniNalog z(con());
        // With no orders the number is 1; after zbirni() has added order 1 it is 2. The text is
        // the number filled to four digits and the last two digits of the year.
        QCOMPARE(z.SledeciBroj(), 1);
        QCOMPARE(ZbirniNalog::tekstNaloga(1, QStringLiteral("2025")), QStringLiteral("0001/25"));
        QCOMPARE(ZbirniNalog::tekstNaloga(12, QStringLiteral("2024")), QStringLiteral("0012/24"));
        zbirni({});
        QCOMPARE(z.SledeciBroj(), 2);
        // A customer without an assortment is not an error: the call succeeds and adds no
        // products.
        QVERIFY(z.UcitajAsortiman(1, QStringLiteral("K1")));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalogProizvod")), QStringLiteral("0"));
        // K1 has assortments 0 and 5. The first is 0, which stands for 1, so the products come
        // from assortment 1 although that one is registered to another partner. Item 22 of
        // assortment 5 must not appear.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (0, 'Nula', 'K1'), "
                                      "(1, 'Prvi', '0000'), (5, 'Drugi', 'K1')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 21, 3.5), (1, 20, 4), "
                                      "(5, 22, 9)")));
        QVERIFY(z.UcitajAsortiman(1, QStringLiteral("K1")));
        const QString ocekivano = QStringLiteral("1 20 Hleb 0 0 0 4.00|1 21 Kifla 0 0 0 3.50");
        const QString kolone = QStringLiteral("RNalogId, Sifra, Opis, Naruceno, Kolicina, Cena, ProdCena");
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), kolone, QStringLiteral("Sifra")), ocekivano);
        QVERIFY(z.UcitajAsortiman(1, QStringLiteral("K1")));
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), kolone, QStringLiteral("Sifra")), ocekivano);
        // With one product removed, the next load puts back just that one: the result has to match
        // the first load with neither a gap nor a double.
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalogProizvod WHERE Sifra = 21")));
        QVERIFY(z.UcitajAsortiman(1, QStringLiteral("K1")));
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), kolone, QStringLiteral("Sifra")), ocekivano);
    }

    // Two products and a line entered by hand over the stock engine and the
    // ledger: the receipt carries the requisitions exactly; the stock is a
    // rebuild's; the journal lines are the requisitions'; posting again
    // changes nothing.
    void postingOverTheEngines()
    {
        // The two receipts average (50 + 70) / 20 = 6.00, a price that neither has, so using the
        // last or the first purchase price would be seen in the costs.
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 7.00, QDate(2025, 3, 2)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 10, 2.50, QDate(2025, 3, 3)));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("03")}, {11, 0.5, QStringLiteral("04")}}));
        QVERIFY(f->normativ(21, {{10, 0.3333, QStringLiteral("03")}}));
        zbirni({{20, 3, 3, 10}, {21, 7, 7, 4}});
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        // ProizvodId 0 ties the line to no product. Its 2.50 still has to end up in the products'
        // costs, shared in proportion to the value of their own materials.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                      "VALUES (1, 11, '04', 0, 0, 1, 2.5)")));
        QVERIFY(knjizi());
        // One requisition per warehouse, with a material summed over the products: 4.5 + 2.3331 =
        // 6.8331 of item 10, and 1.5 + 1 by hand = 2.5 of item 11. Then comes one receipt line per
        // product at P1.
        QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol "
                                          "WHERE r.RNalog IS NOT NULL"),
                           QStringLiteral("r.Promena, r.Objekat, r.RNalog, s.Sifra, s.Ulaz, s.Izlaz"),
                           QStringLiteral("r.Promena DESC, r.Objekat, s.Sifra")),
                 QStringLiteral("241 03 0001/25 10 0 6.8331|241 04 0001/25 11 0 2.5|122 P1 0001/25 20 3 0|"
                                "122 P1 0001/25 21 7 0"));
        // Requisitions and the rounding come to the receipt to 0.0001.
        const Money izdato = iznos(QStringLiteral("SELECT SUM(s.Izlaz * s.NabCena) FROM RobnoStavke s INNER JOIN Robno r "
                                                  "ON r.Protokol = s.Protokol WHERE r.Promena = 241"));
        const Money primljeno = iznos(QStringLiteral("SELECT SUM(s.Ulaz * s.NabCena) FROM RobnoStavke s INNER JOIN Robno "
                                                     "r ON r.Protokol = s.Protokol WHERE r.Promena = 122"));
        // Issued is 40.9986 + 6.25 = 47.2486. Received is 3 x 10.8226 + 7 x 2.1115 = 47.2483. The
        // difference of -0.0003 is kept as a row in RNalogR, so the two sides agree exactly.
        QCOMPARE(izdato + iznos(QStringLiteral("SELECT COALESCE(SUM(Iznos), 0) FROM RNalogR")), primljeno);
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 20"))
                     + iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 21")),
                 primljeno);
        // The posted prices are the products' costs.
        for (qint32 s : {20, 21})
            QCOMPARE(Money::fromDouble(cenaProizvoda(s)),
                     iznos(QStringLiteral("SELECT s.NabCena FROM RobnoStavke s INNER JOIN Robno r ON r.Protokol = "
                                          "s.Protokol WHERE r.Promena = 122 AND s.Sifra = %1").arg(s)));
        // Product 20: 4.5 of A at 6 and 1.5 of B at 2.5, 30.75 of the two
        // products' 44.7486, so 1.7179 of the hand line's 2.50: 32.4679 / 3.
        QCOMPARE(cenaProizvoda(20), 10.8226);
        // Product 21 has 2.3331 x 6.00 = 13.9986 of its own and takes the remaining 0.7821 of the
        // hand line: 14.7807 / 7 = 2.1115 to 4 decimals.
        QCOMPARE(cenaProizvoda(21), 2.1115);
        // The row with Sifra 0 holds what rounding the unit costs to 4 decimals took away; its
        // sign is that of received less issued.
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM RNalogR WHERE Sifra = 0")), -Money::fromUnits(3));
        nalogJeRobno();
        stanjeJeObnova();
        const QString posle = knjige(*f);
        // The second posting has to find the existing documents and leave them. As the snapshot
        // includes document numbers, stock and journal, deleting and posting anew under other
        // numbers would fail here.
        QVERIFY(knjizi());
        QCOMPARE(knjige(*f), posle);
    }

    // A product with lines and no quantity is named; a refused receipt or
    // journal line leaves every table as it was.
    void postingRefusedOrFailing()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}));
        QVERIFY(f->normativ(21, {{10, 1, QStringLiteral("03")}}));
        zbirni({{20, 2, 0, 0}, {21, 1, 0, 0}});
        ZbirniNalog z(con());
        QVERIFY2(z.KreirajMaterijal(1) == ZbirniNalog::Obracun::Uradjen, qPrintable(z.poruka()));
        // The quantity is taken away after the calculation, so the product still has its material
        // line. That leaves a cost with no units to divide it by, which the posting must refuse
        // before it writes anything.
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogProizvod SET Kolicina = 0 WHERE Sifra = 21")));
        const QString pre = knjige(*f);
        QVERIFY(!RNalogZbirniKnjizi(con(), 1));
        QCOMPARE(con().lastErrorText(),
                 QStringLiteral("Proizvod 21 ima stavke materijala a nema količinu, nalog se ne može knjižiti."));
        // Clears the refusal just checked, so that the next lastErrorText() speaks of the next
        // call.
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogProizvod SET Kolicina = 1 WHERE Sifra = 21")));
        // A cost while the receipt stays out of the ledger: the products
        // would enter their stock above what their account takes.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                      "VALUES (1, 1, 1, 1, 6, 6)")));
        const QString saTroskom = knjige(*f);
        QVERIFY(!RNalogZbirniKnjizi(con(), 1));
        // The material is 3 x 5.00 = 15.00 and the added cost 6.00, hence 21,00 against 15,00 in
        // the message. Just the beginning is compared, so the advice that follows may be reworded
        // freely.
        QVERIFY2(con().lastErrorText().startsWith(
                     QStringLiteral("Radni nalog 0001/25 nije proknjižen: proizvod ulazi na zalihu po 21,00, a trebovanja "
                                    "na konto zaliha gotovih proizvoda prenose samo materijal (15,00); razliku od 6,00")),
                 qPrintable(con().lastErrorText()));
        con().clearErrors();
        QCOMPARE(knjige(*f), saTroskom);
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalogR")));
        const QString ispravno = knjige(*f);
        const bool pg = con().dialect() == ado::Dialect::Postgres;
        // The failures come at two depths: at the receipt's header and at any journal line at all.
        // In both cases whatever the posting had already written has to be rolled back.
        for (const auto& [tabela, uslov] : {std::pair{"Robno", "NEW.Promena = 122"}, std::pair{"tPromet", "1 = 1"}}) {
            QVERIFY(test::kvar(con(), QLatin1String(tabela), QLatin1String(uslov)));
            QVERIFY(!RNalogZbirniKnjizi(con(), 1));
            con().clearErrors();
            QCOMPARE(knjige(*f), ispravno);
            // The trigger must go before the next round, or that round would fail for the earlier
            // reason, and so would the final posting. That last one shows that the order itself
            // was fit to post and that the failures left nothing in the way.
            QVERIFY(izvrsi(pg ? QStringLiteral("DROP TRIGGER kvar_%1 ON %1").arg(QLatin1String(tabela))
                              : QStringLiteral("DROP TRIGGER kvar_%1").arg(QLatin1String(tabela))));
        }
        QVERIFY(knjizi());
    }

    // The requisitions of an order are made once; a changed issue rebuilds
    // the stock and posts the journal lines again; a document in the
    // ledger stays as it is.
    void requisitionsMadeAndChanged()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("03")}, {11, 1, QStringLiteral("04")}}));
        QVERIFY(f->nalog(1, 3, 3));
        RadniNalog n(con());
        // The order's material lines must exist first, as the requisitions are made from them: 3 x
        // 1.5 = 4.5 of item 10 from 03 and 3 x 1 = 3 of item 11 from 04.
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        QVERIFY(!RNalogTrebovanjeKreiraj(con(), QStringLiteral("9999/25")));
        QCOMPARE(con().lastErrorText(), QStringLiteral("Ne postoji radni nalog 9999/25"));
        con().clearErrors();
        QVERIFY2(RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")), qPrintable(con().lastErrorText()));
        QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol "
                                          "WHERE r.RNalog IS NOT NULL"),
                           QStringLiteral("r.Promena, r.Objekat, r.RNalog, s.Sifra, s.Izlaz"),
                           QStringLiteral("r.Objekat")),
                 QStringLiteral("241 03 0001/25 10 4.5|241 04 0001/25 11 3"));
        nalogJeRobno();
        const QString jednom = knjige(*f);
        // A second call for the same order reports success and changes nothing, so a caller may
        // repeat it.
        QVERIFY(RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")));
        QCOMPARE(knjige(*f), jednom);

        const qint32 p = kolona(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 241 AND Objekat = '03'")).toInt();
        QVERIFY2(IzmeniDokumentNaloga(con(), p, QStringLiteral("T-1"), QDate(2025, 3, 11), {{1, Money::fromInt(4)}}),
                 qPrintable(con().lastErrorText()));
        QCOMPARE(iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 10")),
                 Money::fromInt(6));
        QCOMPARE(kolona(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = %1").arg(p)), QStringLiteral("T-1"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = %1").arg(p)), Money::fromInt(20));
        nalogJeRobno();
        stanjeJeObnova();

        // Marks the document as entered in the general ledger. From then on the same kind of
        // change is refused, and the snapshot shows that neither the line nor the stock nor the
        // journal moved.
        QVERIFY(f->uGlavnuKnjigu(p));
        const QString uKnjizi = knjige(*f);
        QVERIFY(!IzmeniDokumentNaloga(con(), p, QStringLiteral("T-1"), QDate(2025, 3, 11), {{1, Money::fromInt(3)}}));
        QCOMPARE(con().lastErrorText(),
                 QStringLiteral("Dokument T-1 je proknjižen u finansijsko knjigovodstvo, ne može se menjati."));
        con().clearErrors();
        QCOMPARE(knjige(*f), uKnjizi);
    }

    // The day's table is the operator's own; the orders are made for the
    // rows with a quantity, numbered on, exploded, and the rows marked.
    void dailyOrders()
    {
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));
        QVERIFY(f->normativ(21, {{11, 2, QStringLiteral("04")}}));
        // A norm with no materials: product 22 must be missing from the day's table, which offers
        // 20 and 21.
        QVERIFY(f->normativ(22, {}));
        // An order numbered 4 already exists, so the new ones have to continue with 5 and 6
        // instead of starting from 1.
        QVERIFY(f->nalog(4, 1, 1));
        // A warehouse the location list lacks (the settings' "20") is
        // refused by its code, and the day is not opened.
        for (const auto& [magacin, objekat, nema] : {std::tuple{"20", "P1", "20"}, std::tuple{"03", "20", "20"}}) {
            QVERIFY(!RNalogDanKreiraj(con(), QDate(2025, 3, 12), QLatin1String(magacin), QLatin1String(objekat), 8));
            QCOMPARE(con().lastErrorText(),
                     QStringLiteral("Objekat %1 ne postoji u šifarniku objekata.").arg(QLatin1String(nema)));
            con().clearErrors();
        }
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalogDan")), QStringLiteral("0"));
        // Operators 8 and 7 open the same day, and 7 opens it twice: each gets rows of their own
        // and the repeated call adds no doubles. A row without an order yet shows "-".
        QVERIFY(RNalogDanKreiraj(con(), QDate(2025, 3, 12), QStringLiteral("03"), QStringLiteral("P1"), 8));
        QVERIFY(RNalogDanKreiraj(con(), QDate(2025, 3, 12), QStringLiteral("03"), QStringLiteral("P1"), 7));
        QVERIFY(RNalogDanKreiraj(con(), QDate(2025, 3, 12), QStringLiteral("03"), QStringLiteral("P1"), 7));
        QCOMPARE(f->redovi(QStringLiteral("RNalogDan"),
                           QStringLiteral("Operater, SifraProizvoda, Naziv, Kolicina, RNalog, Datum, Magacin, Objekat"),
                           QStringLiteral("Operater, SifraProizvoda")),
                 QStringLiteral("7 20 Hleb 0 - 2025-03-12 03 P1|7 21 Kifla 0 - 2025-03-12 03 P1|"
                                "8 20 Hleb 0 - 2025-03-12 03 P1|8 21 Kifla 0 - 2025-03-12 03 P1"));
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogDan SET Kolicina = 6 WHERE Operater = 7 AND SifraProizvoda = 20")));
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogDan SET Kolicina = 0.5 WHERE Operater = 8 AND SifraProizvoda = 21")));
        // Takes no operator: orders come from the rows of both 7 and 8, although the session
        // belongs to 7.
        QVERIFY2(RNalogeKreiraj(con()), qPrintable(con().lastErrorText()));
        // The day's quantity becomes the ordered one and the made quantity starts at 0. Number and
        // date come with the row: 0005/25 for product 20 and 0006/25 for 21, while order 4 stays
        // untouched.
        QCOMPARE(f->redovi(QStringLiteral("RNalog"),
                           QStringLiteral("Broj, RNalog, Datum, Sifra, Naruceno, Kolicina, Status, Magacin, Objekat"),
                           QStringLiteral("Broj")),
                 QStringLiteral("4 0004/25 2025-03-10 20 1 1 0 03 P1|5 0005/25 2025-03-12 20 6 0 0 03 P1|"
                                "6 0006/25 2025-03-12 21 0.5 0 0 03 P1"));
        // 6 x 0.5 = 3 of item 10 and 0.5 x 2 = 1 of item 11. The second line lies in 04, the
        // norm's warehouse, though the order itself is at 03.
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Broj, Sifra, Magacin, Norma"),
                           QStringLiteral("Broj")),
                 QStringLiteral("5 10 03 3|6 11 04 1"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogDan"), QStringLiteral("RNalog"), QStringLiteral("Operater, SifraProizvoda")),
                 QStringLiteral("0005/25|-|-|0006/25"));
        // Made once: a second run makes nothing new.
        QVERIFY(RNalogeKreiraj(con()));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("3"));
        // The list's view shows them with their product.
        QVERIFY(napraviPogledeNaloga(con()));
        QCOMPARE(f->redovi(QStringLiteral("RNaloziDan"), QStringLiteral("Broj, NazivArtikla, Naruceno, Status"),
                           QStringLiteral("Broj")),
                 QStringLiteral("4 Hleb 1 0|5 Hleb 6 0|6 Kifla 0.5 0"));
    }

    // The receipt's lines: the assortment's products at their norms'
    // prices, the quantities typed, only the lines with one written and
    // numbered from 1; a failure keeps the lines as they were.
    void finishedGoodsReceipt_data()
    {
        QTest::addColumn<bool>("maloprodaja");
        QTest::newRow("wholesale") << false;
        QTest::newRow("retail") << true;
    }
    void finishedGoodsReceipt()
    {
        QFETCH(bool, maloprodaja);
        // Wholesale and retail receipts have separate header and line tables with the same columns
        // used here, so one test body serves both.
        const QString t0 = maloprodaja ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0");
        const QString t = maloprodaja ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 20)")));
        // No rate is entered here for this tariff, so item 24 has to come out with an empty rate,
        // shown as "-", which is kept apart from a rate of 0.
        QVERIFY(izvrsi(QStringLiteral("UPDATE Artikli SET Tarifa = 'X9' WHERE Sifra = 24")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (0, 'Svi', '0000'), (1, 'Opsti', 'K2'), "
                                      "(3, 'Kupac', 'K1')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 20, 1), (1, 21, 2), "
                                      "(1, 22, 3), (1, 23, 4), (1, 24, 5), (3, 10, 9)")));
        // Product 23 is left without a norm, so it must take its price from the assortment (4.00)
        // and have a purchase price of 0.00.
        for (qint32 s : {20, 21, 22, 24})
            QVERIFY(f->normativ(s, {{10, 1, QStringLiteral("03")}}));
        // Three prices that cannot be confused: for item 21 they are 2.10, 21.00 and 25.20. The
        // divisor is written 10.0 so that integer division does not cut 2.1 to 2.
        QVERIFY(izvrsi(QStringLiteral("UPDATE Normativ SET PlCena = SifraProizvoda / 10.0, Cena = SifraProizvoda, "
                                      "CenaSaPdv = SifraProizvoda * 1.2")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Datum) VALUES (1, 'PP-1', ?)").arg(t0),
                       {QDate(2025, 3, 10)}));
        // Receipt 2 has no header, so opening it must fail.
        QVERIFY(!PrijemGotovih(con(), 2, maloprodaja).Otvori());

        PrijemGotovih p(con(), 1, maloprodaja);
        QVERIFY(p.Otvori());
        QCOMPARE(p.stavke.size(), 5);
        QStringList ponuda;
        for (const StavkaPrijema& s : std::as_const(p.stavke))
            ponuda << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(s.redBroj)
                          .arg(s.sifra)
                          .arg(s.cena.toString(2), s.nabCena.toString(2),
                               s.stopa.isNull() ? QStringLiteral("-") : MojModul::NzIznos(s.stopa).toString(2),
                               s.kolicina.toString(0));
        // Wholesale takes the norm's price without tax and retail the one with it, as 20.00
        // against 24.00 for item 20. The offer is assortment 1; item 10, which belongs to
        // assortment 3, stays out.
        QCOMPARE(ponuda.join(u'|'),
                 maloprodaja ? QStringLiteral("1 20 24.00 2.00 20.00 0|2 21 25.20 2.10 20.00 0|3 22 26.40 2.20 20.00 0|"
                                              "4 23 4.00 0.00 20.00 0|5 24 28.80 2.40 - 0")
                             : QStringLiteral("1 20 20.00 2.00 20.00 0|2 21 21.00 2.10 20.00 0|3 22 22.00 2.20 20.00 0|"
                                              "4 23 4.00 0.00 20.00 0|5 24 24.00 2.40 - 0"));
        // Quantities go to the second and fourth offers, items 21 and 23; 25000 units are 2.5.
        // With the empty lines dropped, numbers 2 and 4 must be stored as 1 and 2.
        p.stavke[1].kolicina = Money::fromInt(5);
        p.stavke[3].kolicina = Money::fromUnits(25000);
        p.dokument = QStringLiteral("PP-2");
        QVERIFY2(p.Upisi(), qPrintable(p.poruka()));
        const QString kolone = QStringLiteral("RedBroj, Sifra, Kolicina, Cena, FakCena, NabCena, Stopa, Republicki, StopaPDV");
        const QString upisano = f->redovi(t, kolone, QStringLiteral("RedBroj"));
        QCOMPARE(upisano.section(u'|', 0, 0).section(u' ', 0, 2), QStringLiteral("1 21 5"));
        QCOMPARE(upisano.section(u'|', 1, 1).section(u' ', 0, 2), QStringLiteral("2 23 2.5"));
        // Fields 4 and 5, counted from 0, are FakCena and NabCena: with no norm to price item 23,
        // both are stored as 0.00.
        QCOMPARE(upisano.section(u'|', 1, 1).section(u' ', 4, 5), QStringLiteral("0.00 0.00"));
        QCOMPARE(kolona(QStringLiteral("SELECT Dokument FROM %1").arg(t0)), QStringLiteral("PP-2"));

        // Stored lines 1 to 3 (one of them at 0): offers from 4; the zeros go.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 3, 20, 0, 1)")
                           .arg(t)));
        PrijemGotovih d(con(), 1, maloprodaja);
        QVERIFY(d.Otvori());
        QStringList redovi;
        for (const StavkaPrijema& s : std::as_const(d.stavke))
            redovi << QStringLiteral("%1:%2").arg(s.redBroj).arg(s.sifra);
        // Stored lines come first under their own numbers, even the one at 0. The assortment's
        // products not yet among them, 22 and 24, follow from 4 on.
        QCOMPARE(redovi.join(u' '), QStringLiteral("1:21 2:23 3:20 4:22 5:24"));
        d.stavke[4].kolicina = Money::fromInt(1);
        // A refused second write keeps the lines as they were.
        const QString pre = f->redovi(t, kolone, QStringLiteral("RedBroj"));
        QVERIFY(test::kvar(con(), t, QStringLiteral("NEW.Sifra = 24")));
        // The snapshot compared next includes the stored line with quantity 0, so even the
        // dropping of empty lines has to be undone when a later line fails.
        QVERIFY(!d.Upisi());
        QCOMPARE(f->redovi(t, kolone, QStringLiteral("RedBroj")), pre);
        QVERIFY(izvrsi(con().dialect() == ado::Dialect::Postgres ? QStringLiteral("DROP TRIGGER kvar_%1 ON %1").arg(t)
                                                                  : QStringLiteral("DROP TRIGGER kvar_%1").arg(t)));
        // The same object writes again after its failure, so a refused write must not spoil the
        // lines it holds in memory. Items 20 and 22, both at 0, are gone and 24 moves from number
        // 5 to 3.
        QVERIFY(d.Upisi());
        QCOMPARE(f->redovi(t, QStringLiteral("RedBroj, Sifra, Kolicina"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 21 5|2 23 2.5|3 24 1"));
        // Section 2 is the third row, item 24: its unknown rate must be stored as NULL in both
        // columns, not as 0.
        QCOMPARE(f->redovi(t, QStringLiteral("Stopa, Republicki"), QStringLiteral("RedBroj")).section(u'|', 2),
                 QStringLiteral("- -"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc file included below is what supplies its
// meta-object code; without it the test would not link.
VRK_TEST_MAIN(TstZbirniNalog)
#include "tst_zbirninalog.moc"
