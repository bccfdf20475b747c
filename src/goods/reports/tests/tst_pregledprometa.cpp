// The turnover overview's source and report queries on both databases:
// the location condition as typed, the opening, purchases, sales and
// internal moves, the closing stock with and without internal moves, the
// months before a range, packages of an item without a package size, the
// sums per group, the sales-and-stock table, and two connections each
// reading a source of its own.
#include "testsupport/TestMain.h"
#include "testsupport/TestDatabase.h"

#include "goods/reports/UpitPregledPrometa.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <map>

using namespace vrk;
using goods::FilterPregleda;
using goods::UlazPregleda;

// Builds a small goods ledger afresh before each test row and checks the overview figures against
// sums worked out by hand from it. Most tests take the April filter, change a field or two and
// pass it to redovi, which first makes the source on a connection and then runs the report query
// over it on that same connection. poArtiklu folds the rows into one number per item for
// comparison. The expected numbers all hang on the ledger lines inserted in init, so a changed
// line there moves totals in several tests.
class TstPregledPrometa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Valid only between init and cleanup, as it dereferences db.
    ado::Connection& c() { return db->connection(); }

    // Runs one setup statement and logs its SQL with the database's message on failure, since the
    // QVERIFY around the call would show only that it returned false.
    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }
    // Both ends of the range count: the sale of 7 pieces dated 30 April is part of the 19 sold in
    // monthsBeforeTheRange. A test that needs another filter changes the returned copy.
    FilterPregleda april(const QString& objekti = QStringLiteral("01,21")) const
    {
        FilterPregleda f;
        f.od = QDate(2025, 4, 1);
        f.doDana = QDate(2025, 4, 30);
        f.objekti = objekti;
        // Goes through db directly because c() is not const and cannot be called from this const
        // method.
        f.dialect = db->connection().dialect();
        return f;
    }
    // Makes the source for the filter, then reads one report from it. A failure in either step
    // gives an empty list, the same as a report without rows, so a caller that must tell them
    // apart passes greska. It is written only on failure, which lets one string serve several
    // calls in a row.
    QList<QSqlRecord> redovi(ado::Connection& con, const FilterPregleda& f, UlazPregleda u, QString* greska = nullptr)
    {
        QList<QSqlRecord> l;
        // u is a copy, so the caller's input keeps its own dialect while the query follows the
        // connection in use.
        u.dialect = con.dialect();
        if (!goods::napraviIzvorPregleda(con, f)) {
            if (greska)
                *greska = con.lastErrorText();
            return l;
        }
        // Kind 6 has its own query builder and takes no parameters; upitPregleda gives an empty
        // statement for it, as groupsAndSalesTable checks.
        const auto upit = u.vrsta == 6 ? goods::UpitPregleda{goods::upitProdajeIStanja(u.poObjektima), {}}
                                       : goods::upitPregleda(u);
        QSqlQuery q;
        if (!con.select(q, upit.sql, upit.parametri)) {
            // The message is read before clearErrors below, and the statement is added to it so
            // that a failing report can be traced from the test output.
            if (greska)
                *greska = con.lastErrorText() + u'\n' + upit.sql;
            con.clearErrors();
            return l;
        }
        while (q.next())
            l << q.record();
        return l;
    }
    // Item -> the named column of kind 1.
    std::map<int, double> poArtiklu(const QList<QSqlRecord>& r, const char* kolona)
    {
        std::map<int, double> m;
        for (const QSqlRecord& x : r)
            m[x.value(QStringLiteral("Sifra")).toInt()] += x.value(QString::fromLatin1(kolona)).toDouble();
        return m;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(db);
        // The level 2 row names group 5 for the group sums; level 4 holds category 228, which all
        // three items share.
        for (const QString& s :
             {QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 5, 'Grupa pet')"),
              QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 228, 'Kat 228')")})
            QVERIFY(izvrsi(s));
        // Item 1 by sixes, item 2 without a package size, item 3 of group 9 (no name).
        const struct
        {
            int sifra, pakovanje, grupa;
        } artikli[] = {{1, 6, 5}, {2, 0, 5}, {3, 1, 9}};
        for (const auto& a : artikli)
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                          "FakCena, NetoTezina, Pakovanje, Grupa, Kategorija, Dobavljac) "
                                          "VALUES (?, ?, ?, 0, 'P1', 0, 0, 0, 0.5, ?, ?, 228, 'D1')"),
                           {a.sifra, QString::number(a.sifra), QStringLiteral("Artikal %1").arg(a.sifra), a.pakovanje,
                            a.grupa}));
        // protocol, type, location, date, item, in, out, price
        const struct
        {
            int protokol, promena;
            const char* objekat;
            QDate datum;
            int sifra;
            double ulaz, izlaz, cena;
        } stavke[] = {
            {1, 125, "01", QDate(2025, 3, 10), 1, 100, 0, 2},  {1, 125, "01", QDate(2025, 3, 10), 2, 50, 0, 3},
            {2, 225, "01", QDate(2025, 3, 20), 1, 0, 10, 2},   {3, 225, "01", QDate(2025, 4, 5), 1, 0, 12, 2},
            {4, 225, "01", QDate(2025, 4, 30), 2, 0, 7, 3},    {5, 207, "01", QDate(2025, 4, 10), 1, 0, 5, 2},
            {6, 107, "21", QDate(2025, 4, 10), 1, 5, 0, 2},    {7, 125, "21", QDate(2025, 4, 12), 3, 4, 0, 1},
            {8, 225, "50", QDate(2025, 4, 12), 1, 0, 99, 2},
        };
        // Protocols repeat in the table, one row for each line, so the set lets the header be
        // inserted only at the first line of a document: protocol 1 has two lines and one header.
        QSet<int> glave;
        int rb = 0;
        for (const auto& s : stavke) {
            if (!glave.contains(s.protokol)) {
                glave << s.protokol;
                QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {s.protokol, s.protokol, s.promena, QLatin1String(s.objekat), s.datum,
                                QStringLiteral("D-%1").arg(s.protokol),
                                s.protokol == 4 ? QStringLiteral("O'B") : QStringLiteral("000002")}));
            }
            // RedBroj runs on across documents instead of restarting. Rabat and RabatEx differ on
            // purpose of the discount check: on item 1's April sale of 12 x 2, 10 % gives 2.4 and
            // 5 % would give 1.2.
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                          "IznosUlaz, Rabat, RabatEx) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 10, 5)"),
                           {s.protokol, ++rb, QLatin1String(s.objekat), s.sifra, s.ulaz, s.izlaz, s.cena}));
        }
    }
    void cleanup() { db.reset(); }

    // The expected texts are compared character by character, so the blanks count: a list ends
    // with one after its bracket, a single location does not.
    void locationCondition_data()
    {
        QTest::addColumn<QString>("objekti");
        QTest::addColumn<bool>("omra");
        QTest::addColumn<QString>("uslov");
        QTest::newRow("one") << "01" << false << " and Robno.Objekat = '01'";
        QTest::newRow("two") << "01,21" << false << " and (Robno.Objekat = '01' or Robno.Objekat = '21') ";
        QTest::newRow("blank kept") << "01, 21" << false << " and (Robno.Objekat = '01' or Robno.Objekat = ' 21') ";
        QTest::newRow("apostrophe") << "0'1" << false << " and Robno.Objekat = '0''1'";
        QTest::newRow("empty under the option") << "" << true << " and Robno.Objekat not in('50', '51') ";
        QTest::newRow("empty") << "" << false << "";
    }
    void locationCondition()
    {
        QFETCH(QString, objekti);
        QFETCH(bool, omra);
        QFETCH(QString, uslov);
        FilterPregleda f = april(objekti);
        f.omra = omra;
        QCOMPARE(goods::uslovPregleda(f), uslov);
        QString greska;
        // Runs the condition inside the real source as well, so that text which matches but does
        // not parse on one of the databases still fails.
        redovi(c(), f, {}, &greska);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
    }

    void filtersAndOption()
    {
        FilterPregleda f = april(QString());
        f.omra = true;
        // Location 50 is left out: item 1 sold 12 at 01 only.
        auto r = poArtiklu(redovi(c(), f, {}), "Prodaja");
        QCOMPARE(r[1], 12.0);
        f.omra = false;
        // Without the option location 50 joins in: 12 at 01 and 99 at 50.
        QCOMPARE(poArtiklu(redovi(c(), f, {}), "Prodaja")[1], 111.0);
        // A partner with an apostrophe; the category wins over the group.
        f.partner = QStringLiteral("O'B");
        // Item 2, the one sold to this partner, is in group 5. Its 7 pieces would vanish if group
        // 9 were applied beside the category.
        f.grupa = 9;
        f.kategorija = 228;
        QVERIFY(goods::uslovPregleda(f).endsWith(QStringLiteral(" and Robno.Partner = 'O''B' and  Artikli.Kategorija=228")));
        r = poArtiklu(redovi(c(), f, {}), "Prodaja");
        QCOMPARE(r[2], 7.0);
        // Uses count because r[1] would insert the item and hide its absence.
        QCOMPARE(r.count(1), size_t(0));
        // Empty dates: today only, the opening holds everything before it.
        FilterPregleda d;
        d.dialect = c().dialect();
        QVERIFY(goods::izvorPregleda(d).contains(QDate::currentDate().toString(Qt::ISODate)));
        const auto danas = poArtiklu(redovi(c(), d, {}), "PocStanje");
        // Comes to -21 over all locations; the internal 5 out and 5 in cancel. It needs a current
        // date after 30 April 2025, so that the whole ledger lies before the range.
        QCOMPARE(danas.at(1), 100.0 - 10 - 12 - 99);
    }

    // Reads the same source twice, with internal moves apart and then merged into purchases and
    // sales. Item 1 closes at 90 + 5 - 12 - 5 = 78 in the first and 90 + 5 - 17 = 78 in the
    // second, so only the columns may shift, not the stock.
    void internalMovesAndClosingStock()
    {
        FilterPregleda f = april();
        UlazPregleda u;
        const auto bez = redovi(c(), f, u);
        QCOMPARE(poArtiklu(bez, "UlazInt")[1], 5.0);
        QCOMPARE(poArtiklu(bez, "IzlazInt")[1], 5.0);
        QCOMPARE(poArtiklu(bez, "Nabavka")[1], 0.0);
        QCOMPARE(poArtiklu(bez, "Prodaja")[1], 12.0);
        QCOMPARE(poArtiklu(bez, "PocStanje")[1], 90.0);
        // Rabat is the line discount: 12 x 2 x 10 %.
        QCOMPARE(poArtiklu(bez, "Rabat")[1], 2.4);
        f.interni = true;
        const auto sa = redovi(c(), f, u);
        QCOMPARE(poArtiklu(sa, "UlazInt")[1], 0.0);
        QCOMPARE(poArtiklu(sa, "Nabavka")[1], 5.0);
        QCOMPARE(poArtiklu(sa, "Prodaja")[1], 17.0);
        QCOMPARE(poArtiklu(sa, "Zalihe"), poArtiklu(bez, "Zalihe"));
        QCOMPARE(poArtiklu(bez, "Zalihe")[1], 78.0);
        // Packages: by sixes for item 1, an item without a size counts one a package.
        QCOMPARE(poArtiklu(bez, "ProdPak")[1], 2.0);
        QCOMPARE(poArtiklu(bez, "ProdPak")[2], 7.0);
        // An item with movement only in the range has its average price.
        for (const QSqlRecord& x : bez)
            QVERIFY(!x.value(QStringLiteral("PrCena")).isNull());
    }

    void monthsBeforeTheRange()
    {
        UlazPregleda u;
        u.period = 3;
        const auto r = redovi(c(), april(), u);
        std::map<int, QPair<double, double>> m; // month -> opening, sales
        for (const QSqlRecord& x : r) {
            auto& v = m[x.value(QStringLiteral("Period")).toInt()];
            v.first += x.value(QStringLiteral("PocStanje")).toDouble();
            v.second += x.value(QStringLiteral("Prodaja")).toDouble();
        }
        QCOMPARE(m.size(), size_t(2));
        // Item 1 brings 100 - 10 = 90 and item 2 brings 50. The March sale is already inside the
        // opening, which is why March shows no sales of its own.
        QCOMPARE(m[3].first, 140.0);
        QCOMPARE(m[3].second, 0.0);
        QCOMPARE(m[4].first, 0.0);
        // 12 of item 1 and 7 of item 2.
        QCOMPARE(m[4].second, 19.0);
    }

    void groupsAndSalesTable()
    {
        UlazPregleda u;
        u.vrsta = 4;
        u.period = 3;
        u.redosled = true;
        QString greska;
        const auto g = redovi(c(), april(), u, &greska);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        // Group 9 has no name row and drops out; group 5 in March and April.
        QCOMPARE(g.size(), 2);
        // Lowered before comparing, as PostgreSQL folds unquoted column names to lower case.
        QCOMPARE(g[0].fieldName(2).toLower(), QStringLiteral("period"));
        for (int vrsta : {2, 3, 5}) {
            u.vrsta = vrsta;
            redovi(c(), april(), u, &greska);
            QVERIFY2(greska.isEmpty(), qPrintable(greska));
        }
        u.vrsta = 6;
        QCOMPARE(goods::upitPregleda(u).sql, QString());
        const auto t = redovi(c(), april(), u, &greska);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QCOMPARE(poArtiklu(t, "ZaliheKom")[1], 78.0);
        // 12 pieces at price 2, before any discount.
        QCOMPARE(poArtiklu(t, "VrProdaje")[1], 24.0);
        u.poObjektima = true;
        FilterPregleda po = april();
        // The split by location is set twice: in the filter for the source and in u for the query
        // that reads it.
        po.poObjektima = true;
        const auto t2 = redovi(c(), po, u, &greska);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
        QCOMPARE(t2.size(), 4); // items 1, 2 at 01; items 1, 3 at 21
    }

    // Each connection reads the source it made.
    void twoWindowsReadTheirOwnSource()
    {
        ado::Connection druga;
        QVERIFY(druga.open(db->spec()));
        const auto a = redovi(c(), april(QStringLiteral("01")), {});
        const auto b = redovi(druga, april(QStringLiteral("21")), {});
        QSqlQuery q;
        // Reads c() again without making its source anew, after the other connection has made one
        // for location 21. The 12 + 7 = 19 pieces of location 01 must still be there.
        QVERIFY(c().select(q, goods::upitPregleda({}).sql));
        double prodaja = 0;
        while (q.next())
            prodaja += q.value(QStringLiteral("Prodaja")).toDouble();
        q.finish();
        QCOMPARE(prodaja, 19.0); // location 01, not the other connection's 21
        QCOMPARE(poArtiklu(b, "Prodaja")[1], 0.0);
        QCOMPARE(poArtiklu(a, "Prodaja")[1], 12.0);
        druga.close();
    }
};

VRK_TEST_MAIN(TstPregledPrometa)
#include "tst_pregledprometa.moc"
