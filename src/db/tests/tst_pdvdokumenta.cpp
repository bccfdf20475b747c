// The document VAT rule: per rate the rate of the summed line bases, to the
// cent half to even, the tariffs of one rate sharing its VAT exactly, and
// the lines read from a real lines table alike on SQLite and PostgreSQL.
#include "testsupport/TestMain.h"
#include "db/PdvDokumenta.h"
#include "db/PoglediUsluga.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

namespace {

Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s));
}

QString t(Money v)
{
    return v.toString(2);
}

// "rate:base/vat" for each rate, highest first, then "|base+vat=total".
QString opis(const db::PdvDokumenta& d)
{
    QStringList l;
    for (const auto& s : d.poStopama())
        l << t(s.stopa) + u':' + t(s.osnovica) + u'/' + t(s.porez);
    return l.join(u' ') + u'|' + t(d.osnovica()) + u'+' + t(d.porez()) + u'=' + t(d.ukupno());
}

} // namespace

class TstPdvDokumenta : public QObject
{
    Q_OBJECT

private slots:
    // Each line: "tariff rate amount discount".
    void perRateNotPerLine_data()
    {
        QTest::addColumn<QStringList>("linije");
        QTest::addColumn<QString>("ocekivano");
        // Per line 32.02 + 2.62 = 34.64; the rate's sum gives 34.65.
        QTest::newRow("two lines of one rate") << QStringList{"P1 21 152.50 0", "P1 21 12.50 0"}
                                               << "21.00:165.00/34.65|165.00+34.65=199.65";
        QTest::newRow("three rates") << QStringList{"P1 21 100.00 0", "P2 7 200.00 0", "P3 15 50.00 0"}
                                     << "21.00:100.00/21.00 15.00:50.00/7.50 7.00:200.00/14.00|350.00+42.50=392.50";
        QTest::newRow("many small lines") << QStringList{"P1 21 0.10 0", "P1 21 0.10 0", "P1 21 0.10 0", "P1 21 0.10 0",
                                                         "P1 21 0.10 0"}
                                          << "21.00:0.50/0.10|0.50+0.10=0.60";
        QTest::newRow("discounts") << QStringList{"P1 21 152.50 15.25", "P1 21 12.50 1.25"}
                                   << "21.00:148.50/31.18|148.50+31.18=179.68";
        QTest::newRow("zero-rate line") << QStringList{"P1 21 10.00 0", "P0 0 40.00 0"}
                                        << "21.00:10.00/2.10 0.00:40.00/0.00|50.00+2.10=52.10";
        // 0.125 x 100 = 12.5 cents: a tie goes to the even cent.
        QTest::newRow("tie to even") << QStringList{"P1 10 0.25 0"} << "10.00:0.25/0.02|0.25+0.02=0.27";
        QTest::newRow("credit note") << QStringList{"P1 21 -152.50 0", "P1 21 -12.50 0"}
                                     << "21.00:-165.00/-34.65|-165.00+-34.65=-199.65";
    }
    void perRateNotPerLine()
    {
        QFETCH(QStringList, linije);
        QFETCH(QString, ocekivano);
        db::PdvDokumenta d;
        for (const QString& l : linije) {
            const QStringList p = l.split(u' ');
            d.dodaj(p[0], *Money::parse(p[1]), *Money::parse(p[2]), *Money::parse(p[3]));
        }
        QCOMPARE(opis(d), ocekivano);
    }

    // Two tariffs of one rate: each its own base's VAT, the last the rest,
    // so they add up to the rate's VAT and not to the sum of their own.
    void tariffsShareTheirRate()
    {
        db::PdvDokumenta d;
        d.dodaj(QStringLiteral("A"), m("21"), m("152.50"), Money());
        d.dodaj(QStringLiteral("B"), m("21"), m("12.50"), Money());
        d.dodaj(QStringLiteral("C"), m("7"), m("10.00"), Money());
        QCOMPARE(t(d.porezStope(m("21"))), QStringLiteral("34.65"));
        QCOMPARE(t(d.porezTarife(QStringLiteral("A"))), QStringLiteral("32.02"));
        QCOMPARE(t(d.porezTarife(QStringLiteral("B"))), QStringLiteral("2.63"));
        QCOMPARE(t(d.porezTarife(QStringLiteral("C"))), QStringLiteral("0.70"));
        QCOMPARE(t(d.porezTarife(QStringLiteral("A")) + d.porezTarife(QStringLiteral("B")) + d.porezTarife(QStringLiteral("C"))),
                 t(d.porez()));
        QCOMPARE(d.tarife(), (QList<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }

    void lineRounding()
    {
        QCOMPARE(t(db::iznosStavke(m("1.5"), m("0.33"))), QStringLiteral("0.50"));   // 0.495 -> even
        QCOMPARE(t(db::iznosStavke(m("3"), m("0.335"))), QStringLiteral("1.00"));    // 1.005 -> even
        QCOMPARE(t(db::rabatStavke(m("152.50"), m("10"))), QStringLiteral("15.25"));
        QCOMPARE(t(db::porezNaOsnovicu(m("152.50"), m("21"))), QStringLiteral("32.02"));
    }

    // Quantity x price whose product, rounded to 4 decimals first, would
    // land on a cent's tie it does not have: C++ and SQL round the exact
    // product once and agree on both databases.
    void lineAmountMatchesSql_data() { test::addDialectRows(); }
    void lineAmountMatchesSql()
    {
        QFETCH(int, dialect);
        const struct { const char *q, *p, *r; } parovi[] = {
            {"4.35", "0.077", "0.33"},    // 0.33495
            {"1.5", "0.2233", "0.33"},    // 0.33495
            {"0.25", "1.3398", "0.33"},   // 0.33495
            {"0.7", "0.4785", "0.33"},    // 0.33495
            {"0.5", "2.6699", "1.33"},    // 1.33495
            {"-4.35", "0.077", "-0.33"},  // a return line
            {"1.0001", "0.335", "0.34"},  // 0.3350335, above the tie
            {"3", "0.335", "1.00"},       // 1.005, a true tie to even
            {"12.5", "0.0268", "0.34"},   // 0.335, a true tie to even
        };
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        ado::Connection& c = db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(c, &why), qPrintable(why));
        int red = 0;
        for (const auto& par : parovi) {
            const QString opisPara = QStringLiteral("%1 x %2").arg(QLatin1String(par.q), QLatin1String(par.p));
            const Money q = m(par.q), p = m(par.p);
            const QString iznos = QString::fromLatin1(par.r);
            QCOMPARE(t(db::iznosStavke(q, p)), iznos);
            QCOMPARE(t(q.multipliedBy(p, 2)), iznos);
            ++red;
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, ?, 1, ?, ?)"),
                               {red, q.toDouble(), QVariant::fromValue(p)}),
                     qPrintable(c.lastErrorText()));
            const QVariant sql =
                c.scalar(QStringLiteral("SELECT round_he(Kolicina * Cena, 2) FROM Racun WHERE Broj = 1 AND RedBroj = ?"), {red});
            QVERIFY2(t(Money::fromDouble(sql.toDouble())) == iznos,
                     qPrintable(opisPara + QStringLiteral(": SQL gives ") + sql.toString()));
        }
    }

    // The lines as an invoice table holds them, with the VAT factor of an
    // exempt line, read alike from both databases.
    void readsTheLines_data() { test::addDialectRows(); }
    void readsTheLines()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        ado::Connection& c = db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(c, &why), qPrintable(why));
        const char* redovi[][6] = {
            {"1", "P1", "2.5", "61.00", "0", "1"},   // 152.50
            {"2", "P1", "1", "12.50", "0", "1"},
            {"3", "P2", "3", "33.3333", "10", "1"},  // 100.00 less 10.00
            {"4", "P1", "1", "40.00", "0", "0"},     // exempt
        };
        for (const auto& r : redovi)
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Tarifa, Kolicina, Cena, Rabat, Stopa, "
                                              "Porez) VALUES (9, ?, 1, ?, ?, ?, ?, ?, ?)"),
                               {QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]),
                                QString::fromLatin1(r[2]).toDouble(), QVariant::fromValue(m(r[3])),
                                QString::fromLatin1(r[4]).toDouble(), QString::fromLatin1(r[1]) == QLatin1String("P1") ? 21 : 7,
                                QString::fromLatin1(r[5]).toInt()}),
                     qPrintable(c.lastErrorText()));
        const auto d = db::PdvDokumenta::procitaj(c, QStringLiteral("Racun"), 9);
        QVERIFY(d);
        QCOMPARE(d->redova(), 4);
        QCOMPARE(opis(*d), QStringLiteral("21.00:165.00/34.65 7.00:90.00/6.30 0.00:40.00/0.00|295.00+40.95=335.95"));
        QCOMPARE(t(d->rabat()), QStringLiteral("10.00"));
        QCOMPARE(t(d->osnovicaTarife(QStringLiteral("P1"))), QStringLiteral("205.00"));
        QVERIFY(db::PdvDokumenta::procitaj(c, QStringLiteral("Racun"), 10)->prazan());
    }

    // Lines priced with VAT, each "tariff rate quantity price-with-VAT
    // discount%": per rate the VAT is taken out of the summed gross once.
    void pricedWithVat_data()
    {
        QTest::addColumn<QStringList>("linije");
        QTest::addColumn<QString>("ocekivano");
        // Line by line 0.17 + 0.17 + 0.70 = 1.04; the rates' gross give 0.35 + 0.70.
        QTest::newRow("two rates, line rounding differs")
            << QStringList{"P1 21 1 1.00 0", "P1 21 1 1.00 0", "P2 7 1 10.70 0"}
            << "21.00:1.65/0.35 7.00:10.00/0.70|11.65+1.05=12.70";
        QTest::newRow("many lines of one rate")
            << QStringList{"P1 21 1 0.10 0", "P1 21 1 0.10 0", "P1 21 1 0.10 0", "P1 21 1 0.10 0", "P1 21 1 0.10 0",
                           "P1 21 1 0.10 0", "P1 21 1 0.10 0"}
            << "21.00:0.58/0.12|0.58+0.12=0.70";
        // 121.00 less 10 % is 108.90 gross.
        QTest::newRow("discount") << QStringList{"P1 21 1 121.00 10"} << "21.00:90.00/18.90|90.00+18.90=108.90";
        QTest::newRow("zero-rate line") << QStringList{"P1 21 2 60.50 0", "P0 0 1 40.00 0"}
                                        << "21.00:100.00/21.00 0.00:40.00/0.00|140.00+21.00=161.00";
        QTest::newRow("credit note") << QStringList{"P1 21 -1 1.00 0", "P1 21 -1 1.00 0", "P2 7 -1 10.70 0"}
                                     << "21.00:-1.65/-0.35 7.00:-10.00/-0.70|-11.65+-1.05=-12.70";
    }
    void pricedWithVat()
    {
        QFETCH(QStringList, linije);
        QFETCH(QString, ocekivano);
        db::PdvDokumenta d(db::CeneDokumenta::SaPdv);
        for (const QString& l : linije) {
            const QStringList p = l.split(u' ');
            d.dodaj(p[0], *Money::parse(p[1]), db::brutoStavke(*Money::parse(p[2]), *Money::parse(p[3]), *Money::parse(p[4])),
                    Money());
        }
        QCOMPARE(opis(d), ocekivano);
        // The amount before discount less the discount is always the base.
        QCOMPARE(t(d.iznos() - d.rabat()), t(d.osnovica()));
    }

    // Service lines in their table: the rule read from the lines and the
    // VAT views the print and the posting read give the same figures on
    // both databases, priced with VAT (from 2013, the fiscal form alike)
    // and net (the old form).
    void serviceLinesAndTheirViewsAgree_data() { test::addDialectRows(); }
    void serviceLinesAndTheirViewsAgree()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        ado::Connection& c = db->connection();
        QString why;
        QVERIFY2(db::createWorkingDatabase(c, &why), qPrintable(why));
        for (const char* t : {"'S21', 21", "'S7', 7", "'S0', 0"})
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, Republicki, Fazni) VALUES (%1, 0)")
                                   .arg(QLatin1String(t))),
                     qPrintable(c.lastErrorText()));
        // Broj 1: prices with VAT; 2: net prices of an old year.
        // "broj tariff rate quantity net-price price-with-VAT discount% vat-factor"
        const char* redovi[] = {
            "1 S21 21 1 0.8264 1.00 0 1", "1 S21 21 1 0.8264 1.00 0 1", "1 S7 7 1 10.00 10.70 0 1",
            "1 S21 21 3 20.6612 25.00 5 1", "1 S0 0 2 15.00 15.00 0 1", "1 S21 21 1 50.00 50.00 0 0",
            "2 S21 21 1 152.50 184.53 0 1", "2 S21 21 1 12.50 15.13 0 1", "2 S7 7 4 2.33 2.49 10 1",
        };
        // The heads first: the lines belong to them.
        for (int broj : {1, 2})
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena) VALUES (?, ?, 229)"),
                               {broj, QString::number(broj)}),
                     qPrintable(c.lastErrorText()));
        int rb = 0;
        for (const char* r : redovi) {
            const QStringList p = QString::fromLatin1(r).split(u' ');
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, Cena, "
                                              "CenaSaPdv, Rabat, Porez) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                               {p[0].toInt(), ++rb, p[1], p[2].toDouble(), p[3].toDouble(),
                                QVariant::fromValue(*Money::parse(p[4])), QVariant::fromValue(*Money::parse(p[5])),
                                p[6].toDouble(), p[7].toInt()}),
                     qPrintable(c.lastErrorText()));
        }
        const struct {
            db::OblikUsluga oblik;
            int broj;
            db::CeneDokumenta cene;
        } slucajevi[] = {{db::OblikUsluga::Od2013, 1, db::CeneDokumenta::SaPdv},
                         {db::OblikUsluga::Fiskalni, 1, db::CeneDokumenta::SaPdv},
                         {db::OblikUsluga::Stari, 2, db::CeneDokumenta::BezPdv}};
        for (const auto& sl : slucajevi) {
            QVERIFY2(db::napraviPogledeUsluga(c, sl.oblik, true, &why), qPrintable(why));
            const auto d = db::PdvDokumenta::procitaj(c, QStringLiteral("RacunU"), sl.broj, {}, {}, {}, sl.cene);
            QVERIFY(d);
            QSqlQuery q;
            QVERIFY(c.select(q, QStringLiteral("SELECT Tarifa, Osnov, R_Izn, ProdVred FROM %1 WHERE Broj = ? ORDER BY Tarifa")
                                    .arg(db::pogledPorezaUsluga(sl.oblik)),
                             {sl.broj}));
            Money osnov, porez, ukupno;
            while (q.next()) {
                const QString tarifa = q.value(0).toString().trimmed();
                const Money o = Money::fromDouble(q.value(1).toDouble()).rounded(2, Rounding::HalfEven);
                const Money p = Money::fromDouble(q.value(2).toDouble()).rounded(2, Rounding::HalfEven);
                // One tariff per rate here: the view's row is the rule's.
                QCOMPARE(t(o), t(d->osnovicaTarife(tarifa)));
                QCOMPARE(t(p), t(d->porezTarife(tarifa)));
                osnov += o;
                porez += p;
                ukupno += Money::fromDouble(q.value(3).toDouble()).rounded(2, Rounding::HalfEven);
            }
            QCOMPARE(t(osnov), t(d->osnovica()));
            QCOMPARE(t(porez), t(d->porez()));
            QCOMPARE(t(ukupno), t(d->ukupno()));
        }
        // The figures themselves: gross 1.00 + 1.00 + 71.25 (75.00 less 5 %)
        // and an exempt 50.00 at 21 %; 10.70 at 7 %; 30.00 at 0 %.
        const auto d = db::PdvDokumenta::procitaj(c, QStringLiteral("RacunU"), 1, {}, {}, {}, db::CeneDokumenta::SaPdv);
        QCOMPARE(opis(*d), QStringLiteral("21.00:60.54/12.71 7.00:10.00/0.70 0.00:80.00/0.00|150.54+13.41=163.95"));
        const auto n = db::PdvDokumenta::procitaj(c, QStringLiteral("RacunU"), 2, {}, {}, {}, db::CeneDokumenta::BezPdv);
        QCOMPARE(opis(*n), QStringLiteral("21.00:165.00/34.65 7.00:8.39/0.59|173.39+35.24=208.63"));
    }
};

VRK_TEST_GUILESS_MAIN(TstPdvDokumenta)
#include "tst_pdvdokumenta.moc"
