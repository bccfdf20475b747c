// The service tables of an older book, the advance-invoice and credit-note
// types, the payment types, the repair of prices with VAT, the form's own
// numbering by location and the arithmetic of a line, on both databases.
#include "testsupport/TestMain.h"
#include "invoicing/service/tests/UslugeFixture.h"

#include "db/ExistenceTests.h"
#include "db/TabeleUsluga.h"
#include "invoicing/service/StavkaUsluge.h"
#include "invoicing/service/UslugeTabele.h"
#include "platform/ado/Connection.h"

#include <QtTest/QTest>

using namespace vrk;

// Every test function and data row gets a fixture of its own, so nothing a test writes reaches the
// next. The tests that need a book start it with pripremiUsluge(): with false the service tables
// are still absent and db::pripremiTabeleUsluga has to make them, without an argument the test can
// write service invoices at once. Results are read back through the fixture's small queries as
// text or Money, while the tests of plain arithmetic and naming never touch the book.
class TstTabeleUsluga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;

private slots:
    // These rows are global data, so Qt runs the whole class once for each dialect and init()
    // fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The old fixture goes before the new one is built; a plain assignment would build the new
        // one while the old still stood.
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        // A machine without this database skips the test and does not fail it.
        if (!f->open(dialect))
            QSKIP("database not available");
    }
    void cleanup() { f.reset(); }

    // A book from before the service tables: the documents of location 40
    // come over with their lines, nothing of another location, and a
    // second opening (also through another connection) adds nothing.
    void tabeleIzRobnihFaktura()
    {
        QVERIFY(f->pripremiUsluge(false));
        // Invoice 2 at location 01 has a line like the first of invoice 1, so a copy that ignored
        // the location would show up as "2|1|A10".
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Objekat, Partner) VALUES (1, 'U1', 229, '40', '0001')"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Objekat, Partner) VALUES (2, 'F1', 225, '01', '0001')"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 1, 10, 1, 100)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 2, 11, 2, 50)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 3, 12, 3, 10)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (2, 1, 10, 1, 100)"),
        }));
        // Makes sure the table is really absent, or the next step would prove nothing about
        // creating it.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("RacunU0"), db::RelationKind::Table));
        QString why;
        QVERIFY2(db::pripremiTabeleUsluga(f->con(), why), qPrintable(why));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Objekat FROM RacunU0")), QStringList{"1|U1|40"});
        // The old lines carry only Sifra; Artikal is filled in on the way over, 10 becoming A10,
        // 11 A11 and 12 A12.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, RedBroj, Artikal FROM RacunU ORDER BY RedBroj")),
                 (QStringList{"1|1|A10", "1|2|A11", "1|3|A12"}));
        // Names are compared without regard to case, since a database may report its columns in
        // other letters than they were written in. The column's name is the failure message.
        for (const char* k : {"Rata", "Instrukcija", "Naslov", "Konto"})
            QVERIFY2(f->kolone(QStringLiteral("RacunU0")).contains(QLatin1String(k), Qt::CaseInsensitive), k);
        for (const char* k : {"Artikal", "Objekat", "Analitika", "CenaSaPdv", "Konto"})
            QVERIFY2(f->kolone(QStringLiteral("RacunU")).contains(QLatin1String(k), Qt::CaseInsensitive), k);

        // The repeat runs first on the connection that has already prepared the tables, then on a
        // fresh one to the same book, so the result cannot hang on something remembered for one
        // connection.
        QVERIFY(db::pripremiTabeleUsluga(f->con(), why));
        ado::Connection druga;
        QVERIFY(druga.open(db::runState().KonekcijaBaze));
        QVERIFY(db::pripremiTabeleUsluga(druga, why));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU")), QStringLiteral("3"));

        // Keys: a number once, a line once, lines only under a head, and
        // the lines go with their head.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument) VALUES (3, 'U1')")));
        // The pair 1, 1 is already there from the copy, so the key over both columns has to refuse
        // it.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj) VALUES (1, 1)")));
        // No head has the number 99, so the line would be an orphan.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj) VALUES (99, 1)")));
        // Only the head is deleted here; the three lines must go by the database's own rule.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM RacunU0 WHERE Broj = 1")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU")), QStringLiteral("0"));
    }

    // Repeated numbers keep the unique index back, and are named.
    void ponovljeniBrojevi()
    {
        QVERIFY(f->pripremiUsluge(false));
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Objekat) VALUES (1, 'U1', '40')"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Objekat) VALUES (2, 'U1', '40')"),
        }));
        QString why;
        QStringList ponovljeni;
        // Repeated numbers are no failure: the call returns true, keeps both documents and reports
        // 'U1' once, not once for each row.
        QVERIFY2(db::pripremiTabeleUsluga(f->con(), why, &ponovljeni), qPrintable(why));
        QCOMPARE(ponovljeni, QStringList{"U1"});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("2"));
        // Once the repetition is gone, the same call can add the index it had left out. The list
        // still holds 'U1' at this point, so the call must also empty it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Dokument = 'U2' WHERE Broj = 2")));
        QVERIFY(db::pripremiTabeleUsluga(f->con(), why, &ponovljeni));
        QVERIFY(ponovljeni.isEmpty());
        // Broj 3 is new and only the document repeats, so the refusal shows that the unique index
        // now stands.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument) VALUES (3, 'U2')")));
    }

    // Prices with VAT from 2013 on, to four decimals, never on a posted or
    // fiscalised document.
    void popravkaCenaSaPdv()
    {
        QVERIFY(f->pripremiUsluge());
        // The three heads share date, type and location. The second is posted and the third
        // carries a fiscal code, so only the first may be repaired.
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2021, 3, 1)));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2021, 3, 1), "40", "0001", 1));
        QVERIFY(f->glavaUsluge(3, "U3", 229, QDate(2021, 3, 1), "40", "0001", 0, QStringLiteral("JIKR-3")));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "100", 21));
        QVERIFY(f->stavkaUsluge(1, 2, 1, "0.1234", 21));
        // 61 is deliberately not 50 x 1.21 = 60.50: a repair that recalculated a price already
        // there would be seen.
        QVERIFY(f->stavkaUsluge(1, 3, 1, "50", 21, 10, "61"));
        QVERIFY(f->stavkaUsluge(2, 1, 1, "100", 21));
        QVERIFY(f->stavkaUsluge(3, 1, 1, "100", 21));
        // A year before 2013 succeeds without doing anything, so the sum is still the 61 entered
        // by hand.
        QVERIFY(invoicing::PopraviCeneSaPdv(f->con(), 2012));
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(CenaSaPdv) FROM RacunU")), Money::fromInt(61));
        qint64 n = 0;
        QVERIFY(invoicing::PopraviCeneSaPdv(f->con(), 2021, &n));
        // Counted are the first two lines of document 1. Its third has a price already, and the
        // lines of documents 2 and 3 are barred by their heads.
        QCOMPARE(n, qint64(2));
        const auto cena = [&](int broj, int red) {
            return f->iznos(QStringLiteral("SELECT CenaSaPdv FROM RacunU WHERE Broj = ? AND RedBroj = ?"), {broj, red});
        };
        QCOMPARE(cena(1, 1), *Money::parse(QStringLiteral("121.0000")));
        // 0.1234 x 1.21 = 0.149314: four decimals.
        QCOMPARE(cena(1, 2), *Money::parse(QStringLiteral("0.1493")));
        QCOMPARE(cena(1, 3), *Money::parse(QStringLiteral("61")));
        // The barred lines keep a zero price, although 100 at 21 % would have given 121.
        QCOMPARE(cena(2, 1), Money());
        QCOMPARE(cena(3, 1), Money());
    }

    // 238 and 239 come from the standard rows; the list puts the invoice first.
    void vrsteIPlacanje()
    {
        QVERIFY(f->pripremiUsluge());
        // Type 237 is taken out so that the list can be checked without it first and with it
        // further down.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 237")));
        auto lista = [&] {
            QStringList out;
            for (const invoicing::VrstaUsluge& v : invoicing::ListaVrstaUsluga(f->con()))
                out << QString::number(v.promena);
            return out.join(u',');
        };
        // 239 is in the book from the start and 238 is not; the latter appears only after the call
        // below.
        QCOMPARE(lista(), QStringLiteral("229,224,239"));
        // Called twice because the second call must neither fail nor add a second row.
        QVERIFY(invoicing::DodajVrsteUsluga(f->con()));
        QVERIFY(invoicing::DodajVrsteUsluga(f->con()));
        QCOMPARE(lista(), QStringLiteral("229,224,239,238"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, OpisPromene, Prefiks, Duzina, KFinansijsko, KnjigaPDV, Interni "
                                          "FROM VrstePromena WHERE Promena IN (238, 239) ORDER BY Promena")),
                 (QStringList{QStringLiteral("238|Avansni Račun|AR|6|1|1|0"),
                              QStringLiteral("239|Knjižno odobrenje|Ko|6|1|1|0")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (237, 'Tip 237')")));
        // 237 was inserted last but stands before 238, so the list does not follow the order in
        // which types were added.
        QCOMPARE(lista(), QStringLiteral("229,224,239,237,238"));

        // The second call must leave exactly the same five rows.
        QVERIFY(invoicing::PuniPlacanje(f->con()));
        QVERIFY(invoicing::PuniPlacanje(f->con()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje ORDER BY Placanje")),
                 (QStringList{QStringLiteral("1|Račun"), QStringLiteral("2|Gotovina"), QStringLiteral("3|Kartica"),
                              QStringLiteral("4|Kredit"), QStringLiteral("5|Ostalo")}));
    }

    // A new number is the first letter of the current number, a letter for the location and a
    // counter of at least five digits. With K5 at location 1001 that gives K, R and 00001.
    void brojPoObjektu_data()
    {
        QTest::addColumn<QStringList>("postojeci");  // Objekat:Dokument, type 229
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tekuci");
        QTest::addColumn<QString>("ocekivan");
        QTest::newRow("prvi u 1001") << QStringList{} << "1001" << "K5" << "KR00001";
        QTest::newRow("1023 je P") << QStringList{} << "1023" << "K5" << "KP00001";
        // An empty current number has no first letter to give, so only the location's letter
        // stands before the counter.
        QTest::newRow("prazan broj") << QStringList{} << "2" << "" << "B00001";
        QTest::newRow("posle 99") << QStringList{"1001:KR00099"} << "1001" << "K1" << "KR00100";
        // The counter is padded to five digits but not cut to them: after 99999 the number grows
        // by a place.
        QTest::newRow("posle 99999") << QStringList{"1001:KR99999"} << "1001" << "K1" << "KR100000";
        // The last five characters of B0001X are "0001X", which is no number to count from, so the
        // current number comes back unchanged.
        QTest::newRow("nije broj") << QStringList{"2:B0001X"} << "2" << "T7" << "T7";
        // The highest number is found as text: P00007 sorts after B00120, so counting goes on from
        // 7 to 8 and not from 120 to 121. The letter still comes from the location, hence B00008.
        QTest::newRow("tekstualni maksimum") << QStringList{"2:P00007", "2:B00120"} << "2" << "" << "B00008";
        QTest::newRow("40410 prvi") << QStringList{} << "40410" << "A00017" << "AR00001";
        QTest::newRow("40410 posle 41") << QStringList{"40410:AR00041"} << "40410" << "A00017" << "AR00042";
        QTest::newRow("99 je B") << QStringList{} << "99" << "A00017" << "AB00001";
        // The location is compared exactly: with a blank at the end it is no longer 40410 and gets
        // B, the letter of the other locations, in place of R.
        QTest::newRow("blanko iza koda") << QStringList{} << "40410 " << "A00017" << "AB00001";
    }
    void brojPoObjektu()
    {
        QFETCH(QStringList, postojeci);
        QFETCH(QString, objekat);
        QFETCH(QString, tekuci);
        QFETCH(QString, ocekivan);
        QVERIFY(f->pripremiUsluge());
        int broj = 0;
        // The text before the colon is the location and the text after it the document; the heads
        // are numbered 1, 2 and so on in the order given.
        for (const QString& p : postojeci)
            QVERIFY(f->glavaUsluge(++broj, p.section(u':', 1), 229, QDate(2024, 1, 2), p.section(u':', 0, 0)));
        QCOMPARE(invoicing::DajBrojUsluge(f->con(), objekat, 229, tekuci), ocekivan);
        // Another type at the location does not count.
        QCOMPARE(invoicing::DajBrojUsluge(f->con(), objekat, 224, QString()).right(5), QStringLiteral("00001"));
    }

    // Amounts of a line are rounded to cents with a half going to the even digit, while prices
    // keep the decimals asked for.
    void aritmetikaReda()
    {
        using namespace invoicing::usluge;
        auto m = [](const char* v) { return *Money::parse(QLatin1String(v)); };
        QCOMPARE(cenaSaPdv(m("100"), 21, 3), m("121.000"));
        QCOMPARE(cenaSaPdv(m("10"), 21, 4), m("12.1000"));
        // The way back from a price with VAT: 121 / 1.21 = 100, which the next check multiplies by
        // a quantity of 2.
        QCOMPARE(cenaBezPdv(m("121"), 21), m("100.0000"));
        QCOMPARE(iznosReda(2, cenaBezPdv(m("121"), 21)), m("200"));
        // Both values lie exactly on half a cent: 0.125 goes down to 0.12 and 0.135 up to 0.14,
        // each to the even digit.
        QCOMPARE(iznosReda(1, m("0.125")), m("0.12"));
        QCOMPARE(iznosReda(1, m("0.135")), m("0.14"));
        // The cell's amount keeps four decimals, 3 x 0.3333 = 0.9999; rounded to cents like a
        // line's amount it would be 1.00.
        QCOMPARE(iznosCelije(3, m("0.3333")), m("0.9999"));
    }

    // Only the exact letters name the databases that number by location
    // without a prefix.
    void brojanjeBezPrefiksa()
    {
        // The letters may stand anywhere in the connection text, here within a file name with a
        // year after them.
        QVERIFY(invoicing::brojiPoObjektuBezPrefiksa(QStringLiteral("sqlite:/podaci/melodarta2024.db")));
        QVERIFY(invoicing::brojiPoObjektuBezPrefiksa(QStringLiteral("host=x dbname=melodarta")));
        // One capital letter is enough to miss, so the comparison must not be made indifferent to
        // case.
        QVERIFY(!invoicing::brojiPoObjektuBezPrefiksa(QStringLiteral("host=x dbname=Melodarta")));
        QVERIFY(!invoicing::brojiPoObjektuBezPrefiksa(QStringLiteral("host=x dbname=MELODARTA")));
        QVERIFY(!invoicing::brojiPoObjektuBezPrefiksa(QStringLiteral("host=x dbname=knjige")));
    }

    void vrstaSlanja()
    {
        // The advance invoice, 238, is sent as the invoices are; the credit note, 239, belongs to
        // the other group below.
        for (int p : {224, 229, 238})
            QCOMPARE(invoicing::VrstaSlanjaUsluge(p), QStringLiteral("USL"));
        for (int p : {230, 237, 239})
            QCOMPARE(invoicing::VrstaSlanjaUsluge(p), QStringLiteral("KNJ"));
    }

    // A typed tariff takes its own dated rate; an unknown one none.
    void stopaTarife()
    {
        QVERIFY(f->pripremiUsluge());
        using invoicing::usluge::stopaTarife;
        const QDate d(2024, 5, 1);
        // The rate of 0X is a real zero. The fallback of -1 keeps it apart from a tariff that has
        // no rate at all.
        QCOMPARE(stopaTarife(f->con(), QStringLiteral("0X"), d).value_or(-1), 0.0);
        QCOMPARE(stopaTarife(f->con(), QStringLiteral("P1"), d).value_or(-1), 21.0);
        QCOMPARE(stopaTarife(f->con(), QStringLiteral("P2"), d).value_or(-1), 10.0);
        QCOMPARE(stopaTarife(f->con(), QStringLiteral("T15"), d).value_or(-1), 15.0);
        // An unknown code and an empty one give no value, not a rate of zero, so a caller can tell
        // them from an exempt tariff.
        QVERIFY(!stopaTarife(f->con(), QStringLiteral("ZZ"), d));
        QVERIFY(!stopaTarife(f->con(), QString(), d));
    }
};

VRK_TEST_MAIN(TstTabeleUsluga)
#include "tst_tabeleusluga.moc"
