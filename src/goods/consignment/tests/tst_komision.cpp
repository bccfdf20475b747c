// Consignments on both databases: the tables and first rows of a new book
// and of an older one, the next numbers, the fill from the consignor's
// items and latest costings, the item look-ups of line entry, deleting a
// consignment with its lines (all or nothing) and the stock list.
#include "testsupport/TestMain.h"
#include "KomisionFixture.h"

#include "goods/consignment/KomisionPodaci.h"
#include "goods/consignment/OdjavaPodaci.h"

#include <QtTest/QTest>

using namespace vrk;
namespace km = vrk::goods::komision;

// Calls the data functions directly, with no window between, and checks the tables after each
// call. Each test gets its own book on each database. Failures are provoked through f->odbij,
// which makes the database refuse one kind of statement for the rows named, so that partial
// results can be examined.
class TstKomision : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KomisionFixture> f;

    // Reads one amount of one assortment line. The column name becomes part of the statement, as a
    // name cannot be bound, while the keys are bound as parameters.
    Money cena(int komision, int sifra, const char* kolona)
    {
        return f->iznos(QStringLiteral("SELECT %1 FROM Komision WHERE Komision = ? AND Sifra = ?").arg(QLatin1String(kolona)),
                        {komision, sifra});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KomisionFixture>();
        if (!f->pripremiKomision(dialect)) {
            // The skip is only for a PostgreSQL server that was not configured; one that is
            // configured but fails gives a failure.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void newAndOlderBooksGetTheFirstRows()
    {
        // A new book: consignment 1 of "0000", the report header 0.
        QCOMPARE(f->skalar(QStringLiteral("SELECT Partner FROM Komision0 WHERE Komision = 1")).toString(),
                 QStringLiteral("0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision0")), 1);
        QCOMPARE(f->skalar(QStringLiteral("SELECT Odjava FROM Odjava0 WHERE Broj = 0 AND Komision = 0")).toString(),
                 QStringLiteral("0"));
        // The next number is one above the highest stored. With consignment 1 that is 2; with only
        // report header 0 it is 1, so the zero header also serves as the start of the numbering.
        QCOMPARE(km::SledeciBroj(f->con()), 2);
        QCOMPARE(goods::odjava::SledeciBroj(f->con()), 1);

        // An older book without the tables gets them with the same rows,
        // and a second run adds nothing.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Komision"), QStringLiteral("DROP TABLE Komision0"),
                           QStringLiteral("DROP TABLE Odjava"), QStringLiteral("DROP TABLE Odjava0")}));
        QVERIFY(!km::PostojeTabele(f->con()));
        QVERIFY(!goods::odjava::PostojeTabele(f->con()));
        // The second round finds the tables and rows in place and has to succeed without doubling
        // them, as the counts of 1 below show.
        for (int i = 0; i < 2; ++i) {
            QString why;
            QVERIFY2(km::KreirajTabele(f->con(), why), qPrintable(why));
            QVERIFY2(goods::odjava::KreirajTabele(f->con(), why), qPrintable(why));
        }
        QVERIFY(km::PostojeTabele(f->con()));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision0 WHERE Komision = 1 AND Partner = '0000'")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava0 WHERE Broj = 0 AND Odjava = '0'")), 1);
        QCOMPARE(km::SledeciBroj(f->con()), 2);
        QCOMPARE(goods::odjava::SledeciBroj(f->con()), 1);

        // An item stands once in an assortment, and only under a header.
        QVERIFY(f->stavka(1, 10, QStringLiteral("1"), QStringLiteral("0")));
        // The first refusal is for the repeated item, the second for consignment 9, which has no
        // header.
        QVERIFY(!f->stavka(1, 10, QStringLiteral("2"), QStringLiteral("0")));
        QVERIFY(!f->stavka(9, 10, QStringLiteral("2"), QStringLiteral("0")));
    }

    // A consignor with no items is not an error: the call succeeds, and all its counters stay at
    // zero.
    void consignorWithoutItemsFillsNothing()
    {
        QVERIFY(f->komision(2, QStringLiteral("000009")));
        km::Prepis p;
        QString why;
        QVERIFY2(km::PrepisiCene(f->con(), 2, QStringLiteral("000009"), &p, why), qPrintable(why));
        QCOMPARE(p.dodato + p.osvezeno + p.preskoceno, 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision")), 0);
    }

    // Costings are written "date:price:discount" and separated by semicolons. A dash stands for a
    // missing date or discount, and a leading x marks a costing of the other consignor. An empty
    // text means no costing at all.
    void fillAddsMissingItemsAndTakesTheLatestCosting_data()
    {
        QTest::addColumn<QString>("costings");
        QTest::addColumn<QString>("nabCena");
        QTest::addColumn<QString>("rabat");
        // Item 10 stands in the assortment at 1.00 less 0.50.
        QTest::newRow("no costing keeps the line") << "" << "1" << "0.5";
        // The first becomes costing 101 and the second 102. The higher number has the older date,
        // so 6.5 less 4 is taken; with equal dates, as in the next row, 102 wins.
        QTest::newRow("latest by date, not by number") << "2024-03-10:6.5:4;2024-02-01:9:8" << "6.5" << "4";
        QTest::newRow("same date: the higher number") << "2024-03-10:6.5:4;2024-03-10:6.75:1" << "6.75" << "1";
        QTest::newRow("a costing without a date is the oldest") << "-:9:9;2024-01-05:3:2" << "3" << "2";
        QTest::newRow("discount 0 keeps the line's") << "2024-03-10:3.3:0" << "3.3" << "0.5";
        QTest::newRow("discount missing keeps the line's") << "2024-03-10:3.3:-" << "3.3" << "0.5";
        QTest::newRow("another consignor's costing is not read") << "2024-03-10:6.5:4;x2024-05-10:9:8" << "6.5" << "4";
    }
    void fillAddsMissingItemsAndTakesTheLatestCosting()
    {
        QFETCH(QString, costings);
        QFETCH(QString, nabCena);
        QFETCH(QString, rabat);
        QVERIFY(f->komision(2, QStringLiteral("000007")));
        // The line's 1.00 less 0.50 are the values that remain where a costing gives none.
        QVERIFY(f->stavka(2, 10, QStringLiteral("1"), QStringLiteral("0.5")));
        // An item of another consignor in the assortment is left alone.
        QVERIFY(f->stavka(2, 12, QStringLiteral("8"), QStringLiteral("1")));
        // Item 12 has a costing too, at 1 less 1, but from the other consignor. The line's 8 less
        // 1 must come through unchanged.
        QVERIFY(f->kalkMp(90, QDate(2024, 4, 1), QStringLiteral("000008"), 12, 1, 1));
        int broj = 100;
        for (const QString& k : costings.split(u';', Qt::SkipEmptyParts)) {
            QString d = k.section(u':', 0, 0);
            const bool drugi = d.startsWith(u'x');
            if (drugi)
                d.remove(0, 1);
            const QVariant datum = d == QLatin1String("-") ? QVariant() : QVariant(QDate::fromString(d, Qt::ISODate));
            const QString r = k.section(u':', 2, 2);
            // The number is raised before use, so costings run 101, 102 in the order written. A
            // missing date or discount is stored as null.
            QVERIFY(f->kalkMp(++broj, datum, drugi ? QStringLiteral("000008") : QStringLiteral("000007"), 10,
                              k.section(u':', 1, 1).toDouble(), r == QLatin1String("-") ? QVariant() : QVariant(r.toDouble())));
        }
        // A costing of the item missing from the assortment does not price it in this pass.
        QVERIFY(f->kalkMp(200, QDate(2024, 6, 1), QStringLiteral("000007"), 11, 99, 9));

        km::Prepis p;
        QString why;
        QVERIFY2(km::PrepisiCene(f->con(), 2, QStringLiteral("000007"), &p, why), qPrintable(why));
        // Only item 11 was missing from the assortment, so one line is added.
        QCOMPARE(p.dodato, 1);
        QCOMPARE(p.preskoceno, 0);
        QCOMPARE(cena(2, 10, "NabCena"), *Money::parse(nabCena));
        QCOMPARE(cena(2, 10, "Rabat"), *Money::parse(rabat));
        // 72500 units are 7.25, four decimals to the unit. The item's own price is taken although
        // costing 200 says 99 less 9.
        QCOMPARE(cena(2, 11, "NabCena"), Money::fromUnits(72500));
        QCOMPARE(cena(2, 11, "Rabat"), Money::fromInt(3));
        QCOMPARE(cena(2, 12, "NabCena"), Money::fromInt(8));
        // Items 10 and 12 that stood there and the added 11.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 2")), 3);
    }

    // A refused line does not stop the fill or make it fail: the call still returns success and
    // reports the refusal in preskoceno. Item 10 gets its costing's 6.5, and the refused item 11
    // leaves no line.
    void aFailingItemIsSkippedAndTheOthersStay()
    {
        QVERIFY(f->komision(2, QStringLiteral("000007")));
        QVERIFY(f->stavka(2, 10, QStringLiteral("1"), QStringLiteral("0.5")));
        QVERIFY(f->kalkMp(101, QDate(2024, 3, 10), QStringLiteral("000007"), 10, 6.5, 4));
        // Item 11 cannot be added: the fill goes on with the rest.
        QVERIFY(f->odbij(QStringLiteral("Komision"), QStringLiteral("INSERT"), QStringLiteral("NEW.Sifra = 11")));
        km::Prepis p;
        QString why;
        QVERIFY2(km::PrepisiCene(f->con(), 2, QStringLiteral("000007"), &p, why), qPrintable(why));
        QCOMPARE(p.preskoceno, 1);
        QCOMPARE(p.osvezeno, 1);
        QCOMPARE(cena(2, 10, "NabCena"), Money::fromUnits(65000));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 2")), 1);
    }

    void itemLookups_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sifra");
        QTest::newRow("a number is an id first") << "0012" << 12;
        QTest::newRow("else the code without leading zeros") << "014" << 42;
        QTest::newRow("a code text") << "B11" << 11;
        QTest::newRow("unknown number") << "777" << 0;
        QTest::newRow("unknown code") << "ZZ" << 0;
    }
    void itemLookups()
    {
        QFETCH(QString, typed);
        QFETCH(int, sifra);
        bool broj = false;
        // The same choice as at line entry: text that reads as a whole number goes to the id
        // look-up, other text to the code. "014" is read in base ten as 14, finds no such id and
        // then matches code "14" of item 42.
        const qlonglong n = typed.toLongLong(&broj);
        const auto a = broj ? km::NadjiPoSifri(f->con(), n) : km::NadjiArtikal(f->con(), typed);
        // No result counts as 0, the value the unknown cases expect. A mismatch ends the test
        // here, so a is known to be set when it is read for item 11.
        QCOMPARE(a ? a->sifra : 0, sifra);
        if (sifra == 11) {
            QCOMPARE(a->nabCena, Money::fromUnits(72500));
            QCOMPARE(a->rabat, Money::fromInt(3));
        }
    }

    void deleteTakesLinesAndHeaderOrNothing()
    {
        QVERIFY(f->komision(2, QStringLiteral("000007")));
        QVERIFY(f->komision(3, QStringLiteral("000007")));
        // Two lines under each consignment, so that after deleting 2 the two lines left must be
        // those of 3.
        for (int k : {2, 3})
            for (int s : {10, 11})
                QVERIFY(f->stavka(k, s, QStringLiteral("1"), QStringLiteral("0")));
        QString why;
        QVERIFY2(km::Obrisi(f->con(), 2, why), qPrintable(why));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision0 WHERE Komision = 2")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 2")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision")), 2);

        // The header cannot go: its lines stay too.
        QVERIFY(f->odbij(QStringLiteral("Komision0"), QStringLiteral("DELETE"), QStringLiteral("OLD.Komision = 3")));
        QVERIFY(!km::Obrisi(f->con(), 3, why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision0 WHERE Komision = 3")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 3")), 2);
    }

    void stockListShowsTheAssortmentAtLocationTwo()
    {
        QVERIFY(f->komision(2, QStringLiteral("000007")));
        for (int s : {10, 11, 12, 13})
            QVERIFY(f->stavka(2, s, QStringLiteral("1"), QStringLiteral("0")));
        QVERIFY(f->zaliha(QStringLiteral("2"), 10, 4));    // listed
        QVERIFY(f->zaliha(QStringLiteral("2"), 11, 0));    // no stock
        QVERIFY(f->zaliha(QStringLiteral("02"), 12, 5));   // another location
        // Negative stock is listed as well, so the test for stock is "not zero", not "more than
        // zero". Location "02" differs from "2", which keeps item 12 out.
        QVERIFY(f->zaliha(QStringLiteral("2"), 13, -1.5)); // listed
        QVERIFY(f->zaliha(QStringLiteral("2"), 41, 9));    // not in the assortment
        ado::Recordset rs;
        QString why;
        QVERIFY2(km::OtvoriLagerListu(f->con(), 2, rs, why), qPrintable(why));
        QStringList redovi;
        for (; !rs.eof(); rs.moveNext())
            redovi << QStringLiteral("%1 %2 %3 %4").arg(rs.value(QStringLiteral("Sifra")).toString(),
                                                        rs.value(QStringLiteral("Artikal")).toString(),
                                                        rs.value(QStringLiteral("JM")).toString(),
                                                        QString::number(rs.value(QStringLiteral("Zalihe")).toDouble()));
        // The rows are compared as read, unsorted, so the list's order by item is checked too.
        QCOMPARE(redovi, (QStringList{QStringLiteral("10 A10 kom 4"), QStringLiteral("13 C13 kom -1.5")}));
    }
};

VRK_TEST_MAIN(TstKomision)
#include "tst_komision.moc"
