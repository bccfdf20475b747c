// Consignment sales reports on both databases: the fill from the posted
// till sales of the period (every location, the last day whole, the
// average price to four decimals half to even), the lines it adds and
// keeps, all or nothing on a failure, the look-ups within an assortment
// and deleting a report with its lines.
#include "testsupport/TestMain.h"
#include "KomisionFixture.h"

#include "goods/consignment/OdjavaPodaci.h"

#include <QtTest/QTest>

using namespace vrk;
namespace od = vrk::goods::odjava;

// Each test runs once per database dialect: init builds a fresh fixture, izvestaj lays down the
// consignment and its report, kasa adds till sales, upis runs the fill and redovi reads the lines
// back as text. Comparing text also fixes the scale, so 11 has to come back as 11.0000. Failures
// are forced with triggers placed by odbij, so they arise in the database in the middle of the
// work.
class TstOdjava : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KomisionFixture> f;

    // Consignment 2 of "000007" with items 10, 11 and 13; report 1 for May 2024.
    bool izvestaj(const QVariant& od = QDate(2024, 5, 1), const QVariant& doDana = QDate(2024, 5, 31))
    {
        // The chain stops at the first insert that fails and returns false. The two texts given to
        // stavka are the agreed purchase price and discount, which the filled lines must show:
        // item 10 ends as 5.5000 and 2.0000.
        return f->komision(2, QStringLiteral("000007")) && f->stavka(2, 10, QStringLiteral("5.5"), QStringLiteral("2"))
               && f->stavka(2, 11, QStringLiteral("7"), QStringLiteral("3"))
               && f->stavka(2, 13, QStringLiteral("1.25"), QStringLiteral("0"))
               && f->con().execute(QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Datum, Partner, OdDatuma, DoDatuma, "
                                                  "Komision) VALUES (1, '1/24', ?, '000007', ?, ?, 2)"),
                                   {QDate(2024, 6, 2), od, doDana});
    }
    // Each report line as "item quantity price purchase discount".
    QStringList redovi()
    {
        ado::Recordset rs;
        QString why;
        // The reason becomes the only element of the list, so a failed open shows up in the
        // QCOMPARE output instead of as an empty list.
        if (!od::OtvoriStavke(f->con(), 1, rs, why))
            return {why};
        QStringList out;
        // NzIznos also covers a column that was not filled in: the line entered by hand without
        // Cena reads as 0.0000.
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.value(QStringLiteral("Sifra")).toString(),
                            MojModul::NzIznos(rs.value(QStringLiteral("Kolicina"))).toString(),
                            MojModul::NzIznos(rs.value(QStringLiteral("Cena"))).toString(),
                            MojModul::NzIznos(rs.value(QStringLiteral("NabCena"))).toString(),
                            MojModul::NzIznos(rs.value(QStringLiteral("Rabat"))).toString());
        return out;
    }
    bool upis()
    {
        QString why;
        const bool ok = od::UpisKomision(f->con(), 1, why);
        // QVERIFY(upis()) would report just a false value, so the reason is logged here.
        if (!ok)
            qWarning("%s", qPrintable(why));
        return ok;
    }

private slots:
    // Rows added here are global data: Qt Test repeats every test function for each of them, and
    // init picks the row up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KomisionFixture>();
        if (!f->pripremiKomision(dialect)) {
            // A PostgreSQL case is skipped only when no server is configured. With a server set,
            // or on the other dialect, a fixture that cannot be prepared is a failure.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void salesOfThePeriodFromEveryLocation()
    {
        QVERIFY(izvestaj());
        using P = test::KomisionFixture::Prodaja;
        // Item 10 sells 2 at 10 here and 1 at 13 in location 02, so the report needs (20 + 13) / 3
        // = 11.0000. Item 12, sold below, is not in the assortment and must get no line.
        QVERIFY(f->kasa(1, QDate(2024, 5, 1), QStringLiteral("01"), true, {{10, 2, QStringLiteral("10")}}));
        // The last day counts whole.
        QVERIFY(f->kasa(2, QDateTime(QDate(2024, 5, 31), QTime(18, 45)), QStringLiteral("02"), true,
                        {{10, 1, QStringLiteral("13")}, {12, 4, QStringLiteral("9")}}));
        // Inside the period but not posted: counting it would raise item 10 from 3 to 8.
        QVERIFY(f->kasa(3, QDate(2024, 5, 10), QStringLiteral("01"), false, {P{10, 5, QStringLiteral("1")}}));
        // This sale and the next fall one day after and one day before the period. Item 11 is used
        // for the earlier one, so a wrong lower bound would show as 7 on its line.
        QVERIFY(f->kasa(4, QDate(2024, 6, 1), QStringLiteral("01"), true, {P{10, 7, QStringLiteral("1")}}));
        QVERIFY(f->kasa(5, QDate(2024, 4, 30), QStringLiteral("01"), true, {P{11, 7, QStringLiteral("1")}}));
        QVERIFY(upis());
        // Sold: 3 at 11.0000; the others 0 at their item's price; the
        // agreed price and discount come from the assortment.
        QCOMPARE(redovi(), (QStringList{QStringLiteral("10 3.0000 11.0000 5.5000 2.0000"),
                                        QStringLiteral("11 0.0000 15.0000 7.0000 3.0000"),
                                        QStringLiteral("13 0.0000 3.5000 1.2500 0.0000")}));
    }

    void averagePrice_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        // (20 + 13 - 10) / (2 + 1 - 1) = 23 / 2 = 11.5.
        QTest::newRow("a return reduces") << "2x10;1x13;-1x10" << "2.0000" << "11.5000";
        // With a quantity of 0 there is nothing to divide by, so the item's own price of 12
        // stands.
        QTest::newRow("a sum of 0 keeps the item's price") << "1x5;-1x5" << "0.0000" << "12.0000";
        QTest::newRow("four decimals") << "1x10;1x10;1x10.01" << "3.0000" << "10.0033";
        // 1.0001 / 2 = 0.50005 lies exactly between two prices and goes to the even 0.5000;
        // rounding half up would give 0.5001.
        QTest::newRow("half to even") << "1x0.5;1x0.5001" << "2.0000" << "0.5000";
        // 1.0003 / 2 = 0.50015 goes up to 0.5002, which tells half to even from plain cutting off.
        QTest::newRow("half to even, odd last digit") << "1x0.5002;1x0.5001" << "2.0000" << "0.5002";
        QTest::newRow("fractions of a quantity") << "0.25x8;0.5x2" << "0.7500" << "4.0000";
    }
    void averagePrice()
    {
        QFETCH(QString, lines);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QVERIFY(izvestaj());
        QList<test::KomisionFixture::Prodaja> p;
        // Each piece is quantity, x, price: "-1x10" is a return of one at 10. The price stays
        // text, so no binary fraction disturbs the exact halves.
        for (const QString& l : lines.split(u';'))
            p.append({10, l.section(u'x', 0, 0).toDouble(), l.section(u'x', 1, 1)});
        QVERIFY(f->kasa(1, QDate(2024, 5, 15), QStringLiteral("01"), true, p));
        QVERIFY(upis());
        QCOMPARE(redovi().value(0), QStringLiteral("10 %1 %2 5.5000 2.0000").arg(quantity, price));
    }

    void aSecondFillKeepsTheLinesAndRecountsTheSales()
    {
        QVERIFY(izvestaj());
        // A line entered by hand before the fill stays as it is when nothing sold.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Odjava (Broj, Sifra, Kolicina, NabCena, Rabat) "
                                                "VALUES (1, 13, 9, 1, 1)")));
        QVERIFY(f->kasa(1, QDate(2024, 5, 15), QStringLiteral("01"), true, {{10, 1, QStringLiteral("10")}}));
        QVERIFY(upis());
        // The second fill must count both sales afresh: quantity 2 and price (10 + 12) / 2 = 11.
        // Adding to the line already there would give 3.
        QVERIFY(f->kasa(2, QDate(2024, 5, 16), QStringLiteral("01"), true, {{10, 1, QStringLiteral("12")}}));
        QVERIFY(upis());
        QCOMPARE(redovi(), (QStringList{QStringLiteral("10 2.0000 11.0000 5.5000 2.0000"),
                                        QStringLiteral("11 0.0000 15.0000 7.0000 3.0000"),
                                        QStringLiteral("13 9.0000 0.0000 1.0000 1.0000")}));
    }

    void aReportWithoutAPeriodMatchesNoSales()
    {
        // Empty variants are bound as NULL for both dates. The three assortment items still get
        // their lines, with quantity 0.
        QVERIFY(izvestaj(QVariant(), QVariant()));
        QVERIFY(f->kasa(1, QDate(2024, 5, 15), QStringLiteral("01"), true, {{10, 1, QStringLiteral("10")}}));
        QVERIFY(upis());
        QCOMPARE(redovi().size(), 3);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava WHERE Kolicina <> 0")), 0);
    }

    void aFailureLeavesTheReportAsItWas()
    {
        QVERIFY(izvestaj());
        QVERIFY(f->kasa(1, QDate(2024, 5, 15), QStringLiteral("01"), true,
                        {{10, 1, QStringLiteral("10")}, {11, 2, QStringLiteral("10")}}));
        // The second line's update is refused after the first was written.
        QVERIFY(f->odbij(QStringLiteral("Odjava"), QStringLiteral("UPDATE"), QStringLiteral("NEW.Sifra = 11")));
        QString why;
        QVERIFY(!od::UpisKomision(f->con(), 1, why));
        QVERIFY(why.contains(QStringLiteral("odbijeno")));
        // No lines at all, not merely none updated: the lines inserted by the fill have to be
        // undone with the failed update.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava")), 0);
        // The connection goes on working.
        QCOMPARE(od::SledeciBroj(f->con()), 2);
    }

    void lookupsWithinTheAssortment_data()
    {
        QTest::addColumn<int>("komision");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sifra");
        QTest::newRow("id in the assortment") << 2 << "11" << 11;
        // toLongLong reads "0014" as decimal 14. No item 14 is set up in the assortment, and item
        // 42 has to be found by its code.
        QTest::newRow("code as a number") << 2 << "0014" << 42;
        QTest::newRow("item outside the assortment") << 2 << "12" << 0;
        QTest::newRow("code text in any assortment") << 3 << "B11" << 11;
        QTest::newRow("code text in none") << 2 << "X12" << 0;
    }
    void lookupsWithinTheAssortment()
    {
        QFETCH(int, komision);
        QFETCH(QString, typed);
        QFETCH(int, sifra);
        QVERIFY(izvestaj());
        QVERIFY(f->stavka(2, 42, QStringLiteral("0.75"), QStringLiteral("0")));
        bool broj = false;
        const qlonglong n = typed.toLongLong(&broj);
        // Only the numeric look-up receives the consignment; text is searched without one, which
        // is why the row with consignment 3 still finds item 11.
        const auto a = broj ? od::NadjiUKomisionu(f->con(), komision, n) : od::NadjiArtikal(f->con(), typed);
        QCOMPARE(a ? a->sifra : 0, sifra);
        if (sifra == 11)
            QCOMPARE(a->nabCena, Money::fromInt(7)); // the assortment's price, not the item's
    }

    void deleteTakesLinesAndHeaderOrNothing()
    {
        QVERIFY(izvestaj());
        QVERIFY(upis());
        // The refusal hits the header, so the three lines counted below show that their deletion
        // was undone, whichever of the two goes first.
        QVERIFY(f->odbij(QStringLiteral("Odjava0"), QStringLiteral("DELETE"), QStringLiteral("OLD.Broj = 1")));
        QString why;
        QVERIFY(!od::Obrisi(f->con(), 1, why));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava WHERE Broj = 1")), 3);
        // PostgreSQL needs the table name to drop a trigger. The trigger must go before the second
        // attempt, or that would be refused too.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER odbij") + (f->postgres() ? QStringLiteral(" ON Odjava0") : QString())}));
        QVERIFY2(od::Obrisi(f->con(), 1, why), qPrintable(why));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava WHERE Broj = 1")), 0);
        // The header left over belongs to another report, so the delete kept to its number.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava0")), 1);
    }
};

VRK_TEST_MAIN(TstOdjava)
#include "tst_odjava.moc"
