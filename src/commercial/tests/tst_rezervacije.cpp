// The stock reservations of the customer orders on both databases: what
// the orders in the warehouse leave open, by location and item, and a
// failed write that leaves the stock as it was.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeKupcaFixture.h"

#include "commercial/orders/Rezervacije.h"

#include <QtTest/QTest>

using namespace vrk;

class TstRezervacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeKupcaFixture> f;

    // "objekat:status:sifra=poruceno/kolicina,..." orders joined by ";";
    // "-" is an order without a location, an empty status none.
    bool porudzbe(const QString& opis)
    {
        for (const QString& p : opis.split(u';', Qt::SkipEmptyParts)) {
            const QStringList d = p.split(u':');
            const QString objekat = d[0] == QLatin1String("-") ? QString() : d[0];
            const int id = f->porudzbaNa(objekat, d[1].isEmpty() ? QVariant() : QVariant(d[1].toInt()));
            if (!id)
                return false;
            for (const QString& s : d[2].split(u',')) {
                const QString sifra = s.section(u'=', 0, 0);
                const QString kolicine = s.section(u'=', 1);
                if (!f->otvorena(id, sifra.toInt(), qPrintable(kolicine.section(u'/', 0, 0)),
                                 qPrintable(kolicine.section(u'/', 1))))
                    return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f.reset();
        f = test::PorudzbeKupcaFixture::napravi(dialect);
        VRK_REQUIRE_DB(f);
        QVERIFY(f->spremno);
        // Every stock row starts with a reservation that must go; item 12
        // has no stock row at "01".
        QVERIFY(f->stanje(QStringLiteral("01"), 10, 5) && f->stanje(QStringLiteral("01"), 11, 5)
                && f->stanje(QStringLiteral("1001"), 10, 5) && f->stanje(QStringLiteral("1001"), 12, 5));
    }
    void cleanup() { f.reset(); }

    void openQuantities_data()
    {
        QTest::addColumn<QString>("porudzbe");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("no order in the warehouse")
            << "01:0:10=10/0;01::11=4/0;01:2:10=3/0" << QStringList{"01|10|0", "01|11|0", "1001|10|0", "1001|12|0"};
        QTest::newRow("ordered 10, delivered 4") << "01:1:10=10/4" << QStringList{"01|10|6", "01|11|0", "1001|10|0", "1001|12|0"};
        QTest::newRow("two orders add up")
            << "01:1:10=6/0;01:1:10=5/2;01:0:10=9/0" << QStringList{"01|10|9", "01|11|0", "1001|10|0", "1001|12|0"};
        QTest::newRow("a decimal quantity") << "01:1:11=3.5/1" << QStringList{"01|10|0", "01|11|2.5", "1001|10|0", "1001|12|0"};
        // Each location reserves what its own orders leave open; an item
        // without a stock row at a location is not added there.
        QTest::newRow("each order at its location")
            << "01:1:10=2/0,12=7/0;1001:1:10=4/1,12=1/0" << QStringList{"01|10|2", "01|11|0", "1001|10|3", "1001|12|1"};
        QTest::newRow("an order without a location at the default one")
            << "-:1:11=8/0;1001:1:10=1/0" << QStringList{"01|10|0", "01|11|8", "1001|10|1", "1001|12|0"};
    }
    void openQuantities()
    {
        QFETCH(QString, porudzbe);
        QFETCH(QStringList, ocekivano);
        QVERIFY(this->porudzbe(porudzbe));
        QString greska;
        bool rezervisano = true;
        QVERIFY2(commercial::AzurirajRezervacije(f->con(), QStringLiteral("01"), &greska, &rezervisano), qPrintable(greska));
        QCOMPARE(f->rezervacije(), ocekivano);
        // Only an order in the warehouse has anything to reserve.
        QCOMPARE(rezervisano, QString(QTest::currentDataTag()) != QLatin1String("no order in the warehouse"));
        QVERIFY(!f->con().inTransaction());
    }

    // A write that fails after the zeroing rolls the zeroing back as well.
    void failedWriteLeavesTheStock()
    {
        QVERIFY(porudzbe(QStringLiteral("01:1:10=3/0;1001:1:10=9/0")));
        QVERIFY(f->kvar(QStringLiteral("Stanje"), QStringLiteral("UPDATE"), QStringLiteral("NEW.Rezervacija = 9")));
        QString greska;
        QVERIFY(!commercial::AzurirajRezervacije(f->con(), QStringLiteral("01"), &greska));
        QVERIFY(greska.contains(QLatin1String("kvar")));
        QCOMPARE(f->rezervacije(), (QStringList{"01|10|5", "01|11|5", "1001|10|5", "1001|12|5"}));
        QVERIFY(!f->con().inTransaction());
    }
};

VRK_TEST_GUILESS_MAIN(TstRezervacije)
#include "tst_rezervacije.moc"
