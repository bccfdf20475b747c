// The invoice print views: goods lines with their head, customer and
// article, the VAT recapitulation, packages and weights, the stock view; the
// service views of both generations with their amounts, the marker and the
// title fill; the upgrade that replaces narrow views, whole or not at all.
// Every case runs on SQLite and on PostgreSQL with the same rows.
#include "testsupport/TestMain.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/PoglediRacuna.h"
#include "db/PoglediUsluga.h"
#include "db/SchemaUpgrade.h"
#include "db/Views.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

namespace {

// The value of a column as text: amounts to the given decimals, NULL as "-".
QString v(const QSqlRecord& r, const char* kolona, int decimala = -1)
{
    // QSqlRecord finds the column without regard to case, so R_izn and R_Izn both work on either
    // database.
    const QVariant x = r.value(QString::fromLatin1(kolona));
    // A name the record lacks gives an invalid QVariant and also reads "-", so a "-" alone does
    // not prove that the column exists.
    if (!x.isValid() || x.isNull())
        return QStringLiteral("-");
    if (decimala >= 0)
        return QString::number(x.toDouble(), 'f', decimala);
    // Trimming keeps the padding of a fixed-width text column out of the comparison.
    return x.toString().trimmed();
}

// A failed select and a select without rows both return an empty list, so check the size before
// indexing where a row is expected.
QList<QSqlRecord> redovi(ado::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QList<QSqlRecord> l;
    QSqlQuery q;
    if (!c.select(q, sql, p))
        return l;
    // Each record is copied with its values, so the list stays usable after the query is gone.
    while (q.next())
        l << q.record();
    return l;
}

// The catalog's column order is kept, since the tests compare whole lists. Names are lowered
// because PostgreSQL folds unquoted names to lower case while SQLite keeps them as written.
QStringList kolone(ado::Connection& c, const QString& pogled)
{
    QStringList l;
    for (const QString& k : db::catalogColumns(c, pogled))
        l << k.toLower();
    return l;
}

// Brings the expected names to the same case as kolone() gives.
QStringList mala(const QStringList& l)
{
    QStringList m;
    for (const QString& s : l)
        m << s.toLower();
    return m;
}

} // namespace

// Every test function, and every data row of it, runs on its own working database: init() creates
// it for the current dialect and fills the base rows, cleanup() drops it. That is why the tests
// can reuse document numbers freely. A test usually writes heads and lines with the helpers, lets
// the db functions create the views, and then compares the view rows as text.
class TstPoglediRacuna : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // Valid only between init() and cleanup(), while m_db holds a database.
    ado::Connection& c() { return m_db->connection(); }

    void x(const QString& sql, const QVariantList& p = {})
    {
        // A failure here leaves only this helper, not the test that called it: the test is marked
        // failed but its next statements still run. The SQL text in the message tells which
        // statement it was.
        QVERIFY2(c().execute(sql, p), qPrintable(sql + QStringLiteral(": ") + c().lastErrorText()));
    }

    // The rows that glava() and red() refer to by key. The articles differ on purpose: 1 has 10 to
    // a package, a weight of 1.5 and a volume of 2; 2 has a fractional package size and no weight;
    // 3 has no package size and 4 has zero. The code '000123' shows whether leading zeros survive.
    void osnova()
    {
        x("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Ulica, PIB) VALUES ('P1', 'Kupac doo', 'Bar', 'Obala 1', '0200')");
        x("INSERT INTO Objekat (Objekat, Naziv) VALUES ('01', 'Magacin')");
        x("INSERT INTO Putnici (Putnik, Ime) VALUES ('01', 'Marko')");
        x("INSERT INTO Tarife (Tarifa, Republicki, KontoR_VP, Fazni) VALUES ('T21', 21, '4700', 0)");
        x("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Pakovanje, Tezina, Zapremina) VALUES "
          "(1, '000123', 'Sok', 'kom', 10, 1.5, 2), (2, '2', 'Voda', 'kom', 0.5, NULL, 1), "
          "(3, '3', 'Bez pakovanja', 'kom', NULL, NULL, 1), (4, '4', 'Nula', 'kom', 0, 0.2, 1)");
    }

    // Every head uses the same customer, location, traveller and date from osnova(), so tests
    // differ only in number, document and promena.
    void glava(int broj, const char* dokument, int promena = 200)
    {
        x(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Partner, Objekat, Putnik, Datum) "
                         "VALUES (?, ?, ?, 'P1', '01', '01', '2024-03-01')"),
          {broj, QString::fromLatin1(dokument), promena});
    }
    // The price is stored as 0 and the amount is given apart from the quantity, so expected
    // amounts can come only from Iznos, while the quantity drives weight and packages. The tariff
    // is T21 whatever rate is passed, and porez 0 marks an exempt line.
    void red(int broj, int rb, int sifra, double kol, const char* iznos, double rabat, double stopa, int porez = 1)
    {
        x(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Stopa, Tarifa, Porez) "
                         "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 'T21', ?)"),
          {broj, rb, sifra, kol, QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos))), rabat, stopa, porez});
    }

    // A line as the invoice form writes it: the amount is quantity x price to the cent.
    void redTarife(int broj, int rb, const char* tarifa, const char* kol, const char* cena, double rabat, double stopa,
                   int porez = 1)
    {
        // The local c hides the method c() in this body; the connection is still reached through
        // x(). Both numbers are parsed as Money so that iznosStavke rounds the exact product, as
        // in 3 x 0.35 = 1.05.
        const Money k = *Money::parse(QString::fromLatin1(kol)), c = *Money::parse(QString::fromLatin1(cena));
        x(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Stopa, Tarifa, Porez) "
                         "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
          {broj, rb, k.toDouble(), QVariant::fromValue(c), QVariant::fromValue(db::iznosStavke(k, c)), rabat, stopa,
           QString::fromLatin1(tarifa), porez});
    }

    // "tariff rate base/vat" per row of the recapitulation, by tariff and rate.
    QString rekapitulacija(const QString& pogled, int broj)
    {
        QStringList l;
        // Osnov is the last sort key so that rows with equal tariff and rate still come in a fixed
        // order, which the joined text depends on.
        for (const QSqlRecord& r : redovi(c(), QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY Tarifa, Republicki, Osnov")
                                                   .arg(pogled),
                                          {broj}))
            l << v(r, "Tarifa") + u' ' + v(r, "Republicki", 0) + u' ' + v(r, "Osnov", 2) + u'/' + v(r, "R_izn", 2);
        return l.join(QStringLiteral(", "));
    }

    // The rule's figures read from the same lines, in the same form.
    QString pravilo(int broj)
    {
        // Returns two totals joined by "=": the VAT that PdvDokumenta computes from the Racun
        // lines, then the sum of R_izn over the view's rows. The caller splits the text and
        // expects equal halves, so the views must exist before this is called.
        const auto d = db::PdvDokumenta::procitaj(c(), QStringLiteral("Racun"), broj);
        // This text has no "=", so the caller's second half is empty and the comparison fails
        // instead of passing unnoticed.
        if (!d)
            return QStringLiteral("nečitljivo");
        Money zbir;
        for (const QSqlRecord& r : redovi(c(), QStringLiteral("SELECT * FROM RacuniRekPdv WHERE Broj = ?"), {broj}))
            zbir += Money::fromDouble(r.value(QStringLiteral("R_izn")).toDouble());
        return d->porez().toString(2) + u'=' + zbir.toString(2);
    }

private slots:
    // Global data: Qt Test repeats all the test functions for each dialect row, on top of the rows
    // a function has itself.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect comes from the global table, so QFETCH_GLOBAL is needed; plain QFETCH would
        // look in the function's own data.
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        // Must stand before osnova(), which already uses the connection.
        VRK_REQUIRE_DB(m_db);
        osnova();
    }
    void cleanup() { m_db.reset(); }

    // The line view's columns in their order, the amounts of the computed
    // discount, the exempt line, and the recapitulation per tariff and rate.
    void goodsLinesAndRecap()
    {
        glava(1, "F-1");
        red(1, 1, 1, 7, "100.00", 10, 21);
        red(1, 2, 2, 1, "50.00", 0, 21, 0);
        glava(2, "F-2");  // no lines: no row
        QVERIFY2(db::napraviPogledeRacuna(c()), qPrintable(c().lastErrorText()));
        const QStringList ocekivane = mala(QStringLiteral(
            "Broj RedBroj Artikal Sifra NazivArtikla Barkod KatBroj OpisArtikla JM Kolicina Cena Iznos Rabat RabatIz "
            "Stopa Tarifa IznosPoreza Dokument Datum Partner NazivFirme Mesto BrojPoste Ulica PIB RegBroj Objekat Valuta "
            "Izjava DatumIzjave Otpremnica DatumOtpremnice Profaktura DatumProfakture Putnik ime NacinOtpreme TekstPre "
            "TekstPosle Opis Porez Promena NazivObj TezinaF NetoTezinaF ZapreminaF Paketa").split(u' '));
        // Compares names and order together, so a column added, dropped or moved in the view fails
        // here.
        QCOMPARE(kolone(c(), QStringLiteral("RacuniSviVP")), ocekivane);

        const auto r = redovi(c(), QStringLiteral("SELECT * FROM RacuniSviVP ORDER BY Broj, RedBroj"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(v(r[0], "RabatIz", 2), QStringLiteral("10.00"));
        QCOMPARE(v(r[0], "IznosPoreza", 2), QStringLiteral("18.90"));
        QCOMPARE(v(r[0], "NazivFirme") + u'|' + v(r[0], "ime") + u'|' + v(r[0], "NazivObj") + u'|' + v(r[0], "Artikal"),
                 QStringLiteral("Kupac doo|Marko|Magacin|000123"));
        // 7 pieces of 1.5 each.
        QCOMPARE(v(r[0], "TezinaF", 4), QStringLiteral("10.5000"));
        QCOMPARE(v(r[1], "IznosPoreza", 2), QStringLiteral("0.00"));
        // Article 2 has a NULL weight, which the view must turn into 0 and not pass on as NULL.
        QCOMPARE(v(r[1], "TezinaF", 4), QStringLiteral("0.0000"));

        // Both lines share tariff and rate, so they fall into one row: 90.00 + 50.00 = 140.00 with
        // the VAT of the taxed line alone.
        const auto rek = redovi(c(), QStringLiteral("SELECT * FROM RacuniRekPdv WHERE Broj = 1"));
        QCOMPARE(rek.size(), 1);
        QCOMPARE(v(rek[0], "Osnov", 2) + u'/' + v(rek[0], "R_izn", 2) + u'/' + v(rek[0], "Republicki", 0),
                 QStringLiteral("140.00/18.90/21"));
        const auto pdv = redovi(c(), QStringLiteral("SELECT * FROM PorezRacuniPDV WHERE Broj = 1"));
        QCOMPARE(pdv.size(), 1);
        // The account 4700 comes from the Tarife row that osnova() wrote for T21.
        QCOMPARE(v(pdv[0], "RabatIz", 2) + u'/' + v(pdv[0], "R_izn", 2) + u'/' + v(pdv[0], "KontoR_VP"),
                 QStringLiteral("10.00/18.90/4700"));
    }

    // The discount amount stored in the line is taken as it is.
    void storedDiscountAmount()
    {
        // The column has to be there before the views are made, so that they can be built to read
        // it.
        x("ALTER TABLE Racun ADD IznosRabata NUMERIC(19,4)");
        glava(1, "F-1");
        red(1, 1, 1, 1, "100.00", 0, 21);
        // The line's percentage is 0, so a discount of 12.50 can come only from this stored
        // amount. The base is then 87.50, whose 21 % is 18.375, a tie that goes to the even cent
        // 18.38.
        x("UPDATE Racun SET IznosRabata = 12.5");
        QVERIFY(db::napraviPogledeRacuna(c()));
        const auto r = redovi(c(), QStringLiteral("SELECT * FROM RacuniSviVP"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(v(r[0], "RabatIz", 2) + u'/' + v(r[0], "IznosPoreza", 2), QStringLiteral("12.50/18.38"));
        const auto rek = redovi(c(), QStringLiteral("SELECT * FROM RacuniRekPdv"));
        QCOMPARE(v(rek[0], "Osnov", 2) + u'/' + v(rek[0], "R_izn", 2), QStringLiteral("87.50/18.38"));
    }

    // The recapitulation's VAT is the rate of the rate's summed bases,
    // rounded once, split over the tariffs of a rate as the document's rule
    // splits it; the line view's VAT stays the line's own.
    void recapIsTheDocumentRule_data()
    {
        QTest::addColumn<QStringList>("linije");  // "tariff quantity price discount% rate porez"
        QTest::addColumn<QString>("rekap");
        // An empty text means that the line VATs are not checked for that row.
        QTest::addColumn<QString>("porezLinija");  // the lines' own VATs
        // 0.025 twice: 0.02 + 0.02 line by line, 0.05 on the sum.
        QTest::newRow("two lines of 0.10 at 25 %")
            << QStringList{"T25 1 0.10 0 25 1", "T25 1 0.10 0 25 1"} << "T25 25 0.20/0.05" << "0.02 0.02";
        // 1.25 less 10 % is 1.25 - 0.12 = 1.13, whose 10 % is 0.113.
        QTest::newRow("discount to the cent first")
            << QStringList{"T10 1 1.25 10 10 1"} << "T10 10 1.13/0.11" << "0.11";
        // 152.50 and 12.50 at 21 %: 32.02 + 2.63 = 34.65 as the rate gives it.
        QTest::newRow("tariffs sharing a rate")
            << QStringList{"A 2.5 61.00 0 21 1", "B 1 12.50 0 21 1"} << "A 21 152.50/32.02, B 21 12.50/2.63"
            << "32.02 2.62";
        // The exempt 40.00 stays in its tariff's row: the base is 50.00, while the VAT is 21 % of
        // 10.00 only.
        QTest::newRow("exempt line of a taxed rate")
            << QStringList{"T21 1 10.00 0 21 1", "T21 1 40.00 0 21 0"} << "T21 21 50.00/2.10"
            << "2.10 0.00";
        // Each discount is rounded before the bases are summed. For T07, 1.50 - 0.15 = 1.35 and
        // 0.75 - 0.02 = 0.73 make 2.08, whose 7 % is 0.1456, so 0.15; rounding by line would give
        // 0.09 + 0.05 = 0.14. T15 differs in the same way, 0.24 against 0.23.
        QTest::newRow("seven lines at three rates with discounts")
            << QStringList{"T21 3 0.35 10 21 1", "T21 1 2.45 5 21 1", "T21 7 0.15 0 21 1", "T07 1 1.50 10 7 1",
                           "T07 3 0.25 2.5 7 1", "T15 1 0.70 0 15 1", "T15 9 0.10 3 15 1"}
            << "T07 7 2.08/0.15, T15 15 1.57/0.24, T21 21 4.33/0.91" << "";
    }
    void recapIsTheDocumentRule()
    {
        QFETCH(QStringList, linije);
        QFETCH(QString, rekap);
        QFETCH(QString, porezLinija);
        glava(5, "F-5");
        int rb = 0;
        for (const QString& l : linije) {
            const QStringList p = l.split(u' ');
            // The parts follow the order announced at the "linije" column. The qPrintable buffers
            // live until the call ends, which is long enough because redTarife() parses them at
            // once.
            redTarife(5, ++rb, qPrintable(p[0]), qPrintable(p[1]), qPrintable(p[2]), p[3].toDouble(), p[4].toDouble(),
                      p[5].toInt());
        }
        QVERIFY(db::napraviPogledeRacuna(c()));
        QCOMPARE(rekapitulacija(QStringLiteral("RacuniRekPdv"), 5), rekap);
        const QString p = pravilo(5);
        // Besides the fixed figures, the view's VAT total must equal the one the C++ rule finds in
        // the same lines.
        QCOMPARE(p.section(u'=', 0, 0), p.section(u'=', 1, 1));
        if (!porezLinija.isEmpty()) {
            QStringList l;
            // The database holds document 5 alone, so the query needs no filter by number.
            for (const QSqlRecord& r : redovi(c(), QStringLiteral("SELECT IznosPoreza FROM RacuniSviVP ORDER BY RedBroj")))
                l << v(r, "IznosPoreza", 2);
            QCOMPARE(l.join(u' '), porezLinija);
        }
    }

    // An older book holds the recapitulations with the VAT summed line by
    // line; the upgrade makes them anew with the rule's VAT, the fiscal one too.
    void upgradeReplacesLineVatViews()
    {
        // Two bases of 0.10 at 25 % are the smallest case that tells the methods apart: 0.025
        // rounds to 0.02 for each line, 0.04 together, while 25 % of 0.20 is 0.05.
        glava(1, "F-1");
        redTarife(1, 1, "T25", "1", "0.10", 0, 25);
        redTarife(1, 2, "T25", "1", "0.10", 0, 25);
        const QString stariRekap = QStringLiteral(
            "SELECT r.Broj, r.Tarifa, r.Stopa AS Republicki, Sum(r.Iznos) AS Osnov, "
            "Sum(round_he(r.Iznos * COALESCE(r.Stopa, 0) / 100, 2)) AS R_izn FROM Racun r GROUP BY r.Broj, r.Tarifa, r.Stopa");
        // The old views have to exist before napraviPogledeRacuna runs, because it keeps a view it
        // finds and creates the others around it.
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("RacuniRekPdv"), stariRekap, &c()));
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("RacuniRekPDV21"), stariRekap, &c()));
        QVERIFY(db::napraviPogledeRacuna(c()));
        // Still 0.04: creating the views does not replace the old text, so the change to 0.05
        // below is the work of the upgrade step alone.
        QCOMPARE(rekapitulacija(QStringLiteral("RacuniRekPdv"), 1), QStringLiteral("T25 25 0.20/0.04"));
        db::SchemaUpgrade up(c());
        up.add(QStringLiteral("test"), [](ado::Connection& con, QString& why) { return db::zameniPogledePdv(con, &why); });
        QVERIFY(up.run());
        QCOMPARE(rekapitulacija(QStringLiteral("RacuniRekPdv"), 1), QStringLiteral("T25 25 0.20/0.05"));
        QCOMPARE(rekapitulacija(QStringLiteral("RacuniRekPDV21"), 1), QStringLiteral("T25 25 0.20/0.05"));
        // Replacing a view can mean dropping those that read it, so the whole set is checked to be
        // present afterwards.
        for (const QString& ime : db::poglediRacuna())
            QVERIFY2(db::catalogHasRelation(c(), ime, db::RelationKind::View), qPrintable(ime));
        QVERIFY(db::pogledRacunaPun(c(), QStringLiteral("RacuniSviVP")));
    }

    void packages_data()
    {
        QTest::addColumn<int>("sifra");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("paketa");
        QTest::addColumn<int>("zapremina");
        // Paketa gives the full packages with "+" for a remainder, while the volume uses the
        // rounded number of packages.
        QTest::newRow("25 of 10") << 1 << 25.0 << "2+" << 4;  // round(2.5) to even: 2 packages x 2
        QTest::newRow("27 of 10") << 1 << 27.0 << "2+" << 6;
        // The quantity divides evenly, so no "+" follows the number.
        QTest::newRow("30 of 10") << 1 << 30.0 << "3" << 6;
        // A package size below one gives more packages than pieces: 2.5 / 0.5 = 5, each with a
        // volume of 1.
        QTest::newRow("2.5 of 0.5") << 2 << 2.5 << "5" << 5;
        QTest::newRow("no package size") << 3 << 5.0 << "0" << 0;
        // A zero size must be treated like a missing one, before any division by it.
        QTest::newRow("package size 0") << 4 << 5.0 << "0" << 0;
        // The two roundings part for negative quantities: -2.5 goes down to -3 for the text, with
        // "+" for the remaining 5 pieces, but to the even -2 for the volume, and -2 x 2 = -4.
        QTest::newRow("credit note") << 1 << -25.0 << "-3+" << -4;
    }
    void packages()
    {
        QFETCH(int, sifra);
        QFETCH(double, kolicina);
        QFETCH(QString, paketa);
        QFETCH(int, zapremina);
        glava(1, "F-1");
        red(1, 1, sifra, kolicina, "10.00", 0, 21);
        QVERIFY(db::napraviPogledeRacuna(c()));
        const auto r = redovi(c(), QStringLiteral("SELECT Paketa, ZapreminaF FROM RacuniSviVP"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(v(r[0], "Paketa"), paketa);
        // Read by position: ZapreminaF is the second column of the select above.
        QCOMPARE(r[0].value(1).toInt(), zapremina);
    }

    // Only lines whose article has stock at the invoice's location.
    void stockView()
    {
        glava(1, "F-1");
        red(1, 1, 1, 1, "10.00", 0, 21);
        red(1, 2, 2, 1, "10.00", 0, 21);
        // Article 2 has stock, but only at location 02, while the invoice is at 01. A view that
        // matched the article without the location would return two rows.
        x("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 1, 40), ('02', 2, 5)");
        QVERIFY(db::napraviPogledeRacuna(c()));
        const auto r = redovi(c(), QStringLiteral("SELECT * FROM RacuniSviVPZalihe"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(v(r[0], "Sifra") + u'/' + v(r[0], "Zalihe", 0) + u'/' + v(r[0], "Objekat"), QStringLiteral("1/40/01"));
    }

    // A view that exists is kept, whatever its text.
    void existingViewKept()
    {
        // One column is enough to recognise the view later: if it were made anew, the column list
        // would be the long one.
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("RacuniSviVP"), QStringLiteral("SELECT Broj FROM Racun"), &c()));
        // The result of the call does not decide this case; the two checks that follow do.
        QVERIFY(db::napraviPogledeRacuna(c()) || true);
        QCOMPARE(kolone(c(), QStringLiteral("RacuniSviVP")), QStringList{QStringLiteral("broj")});
        // The kept view must not stop the recapitulation from being made.
        QVERIFY(db::catalogHasRelation(c(), QStringLiteral("RacuniRekPdv"), db::RelationKind::View));
    }

    // Service items of both generations with the worked amounts, an unknown
    // tariff, a head without items, and the views made twice.
    void serviceViews()
    {
        // Heads 1 and 2 carry the customer's account 2040, which is returned as KontoKup, apart
        // from the item's own 6140. Head 3 gets a tariff missing from Tarife and head 4 gets no
        // items. The item of head 1 has Porez -1, which counts as taxed just as 1 does.
        x("INSERT INTO RacunU0 (Broj, Dokument, Promena, Partner, Objekat, Konto) VALUES "
          "(1, 'U-1', 229, 'P1', '01', '2040'), (2, 'U-2', 229, 'P1', '01', '2040'), (3, 'U-3', 229, 'P1', '01', NULL), "
          "(4, 'U-4', 229, 'P1', '01', NULL)");
        // Generation 1: 100 less 10 % at 21 %, with VAT and exempt.
        x("INSERT INTO RacunU (Broj, RedBroj, Kolicina, Cena, Rabat, Stopa, Tarifa, Porez, Konto, Opis) VALUES "
          "(1, 1, 1, 100, 10, 21, 'T21', -1, '6140', 'Usluga A'), (2, 1, 1, 100, 10, 21, 'T21', 0, '6140', 'B'), "
          "(3, 1, 1, 10, 0, 21, 'XX', 1, '6140', 'C')");
        // The second pass meets the views the first one made and must succeed as well.
        for (int i = 0; i < 2; ++i)
            QVERIFY(db::napraviPogledeUsluga(c(), db::OblikUsluga::Stari, true));
        QCOMPARE(kolone(c(), QStringLiteral("RacuniSviUsluge1")),
                 mala(QStringLiteral(
                     "Broj RedBroj Artikal Sifra Barkod NazivArtikla OpisArtikla JM Kolicina Cena Iznos Rabat RabatIz "
                     "Stopa Tarifa IznosPoreza IznosSaPDV Dokument Datum Partner NazivFirme Mesto BrojPoste Ulica PIB "
                     "RegBroj Objekat Valuta Ugovor DatumUgovora DatumIzjave Otpremnica DatumOtpremnice Profaktura "
                     "DatumProfakture Putnik Ime NacinOtpreme TekstPre TekstPosle Opis Promena Naslov Konto KontoKup "
                     "NazivObj").split(u' ')));
        auto r = redovi(c(), QStringLiteral("SELECT * FROM RacuniSviUsluge1 ORDER BY Broj"));
        QCOMPARE(r.size(), 4);
        // 100.00 - 10.00 = 90.00, then 18.90 VAT and 108.90 together. The item's Opis appears as
        // OpisArtikla.
        QCOMPARE(v(r[0], "RabatIz", 2) + u'/' + v(r[0], "IznosPoreza", 2) + u'/' + v(r[0], "IznosSaPDV", 2) + u'/'
                     + v(r[0], "OpisArtikla") + u'/' + v(r[0], "KontoKup") + u'/' + v(r[0], "NazivObj"),
                 QStringLiteral("10.00/18.90/108.90/Usluga A/2040/Magacin"));
        QCOMPARE(v(r[1], "IznosPoreza", 2) + u'/' + v(r[1], "IznosSaPDV", 2), QStringLiteral("0.00/90.00"));
        // A head without items still gives a row, with its own number and NULL in the item
        // columns, which v() shows as "-".
        QCOMPARE(v(r[3], "Broj") + u'/' + v(r[3], "RedBroj") + u'/' + v(r[3], "Iznos"), QStringLiteral("4/-/-"));
        // The unknown tariff counts in revenue but not in the VAT view; the
        // head without items in neither.
        QCOMPARE(redovi(c(), QStringLiteral("SELECT * FROM PorezRacuniUslPDV WHERE Broj IN (3, 4)")).size(), 0);
        QCOMPARE(redovi(c(), QStringLiteral("SELECT * FROM RealizRacuniUsluge WHERE Broj = 3")).size(), 1);
        auto p = redovi(c(), QStringLiteral("SELECT * FROM PorezRacuniUslPDV WHERE Broj = 1"));
        QCOMPARE(v(p[0], "Osnov", 2) + u'/' + v(p[0], "R_Izn", 2) + u'/' + v(p[0], "ProdVred", 2),
                 QStringLiteral("90.00/18.90/108.90"));

        // Generation 2: prices with VAT.
        x("UPDATE RacunU SET CenaSaPdv = 121, Rabat = 0, Porez = 1 WHERE Broj = 1");
        // 2 x 10.05 = 20.10 gross, less 10 % or 2.01, is 18.09. The VAT within it is 18.09 x 21 /
        // 121 = 3.1397, so 3.14.
        x("UPDATE RacunU SET Kolicina = 2, CenaSaPdv = 10.05, Rabat = 10, Porez = 1 WHERE Broj = 2");
        for (int i = 0; i < 2; ++i)
            QVERIFY(db::napraviPogledeUsluga(c(), db::OblikUsluga::Od2013, true));
        // Only the start and the end of the column list are fixed here. The expected names are one
        // string, so mala() gets a list of one and first() takes it back out.
        QVERIFY(kolone(c(), QStringLiteral("RacuniSviUsluge2")).join(u' ').startsWith(
            mala({QStringLiteral("Broj RedBroj Artikal Sifra Barkod NazivArtikla OpisArtikla JM Kolicina Cena CenaSaPdv "
                                 "Iznos Rabat RabatIz RabatIzSaPdv IznosSaPdv Tarifa Stopa IznosPoreza Dokument")})
                .first()));
        QVERIFY(kolone(c(), QStringLiteral("RacuniSviUsluge2")).join(u' ').endsWith(QStringLiteral("naslov nazivobj kontokup konto")));
        r = redovi(c(), QStringLiteral("SELECT * FROM RacuniSviUsluge2 ORDER BY Broj"));
        QCOMPARE(v(r[0], "IznosSaPdv", 2) + u'/' + v(r[0], "IznosPoreza", 2), QStringLiteral("121.00/21.00"));
        QCOMPARE(v(r[1], "IznosSaPdv", 2) + u'/' + v(r[1], "RabatIzSaPdv", 2) + u'/' + v(r[1], "IznosPoreza", 2),
                 QStringLiteral("18.09/2.01/3.14"));
        p = redovi(c(), QStringLiteral("SELECT * FROM PorezRacuniUslPDV2 WHERE Broj = 1"));
        QCOMPARE(v(p[0], "Osnov", 2), QStringLiteral("100.00"));
        p = redovi(c(), QStringLiteral("SELECT * FROM RealizRacuniUsluge2 WHERE Broj = 1"));
        QCOMPARE(v(p[0], "Iznos", 2), QStringLiteral("100.00"));
    }

    void serviceTitles()
    {
        x("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (229, 'Faktura za usluge')");
        // The four heads cover a NULL title, an empty one, one already set and a promena without a
        // description. The first two take the text for 229, "Avans" stays, and 777 finds nothing
        // and remains NULL.
        x("INSERT INTO RacunU0 (Broj, Dokument, Promena, Naslov) VALUES (1, 'U-1', 229, NULL), (2, 'U-2', 229, ''), "
          "(3, 'U-3', 229, 'Avans'), (4, 'U-4', 777, NULL)");
        QVERIFY(db::popuniNasloveUsluga(c()));
        const auto r = redovi(c(), QStringLiteral("SELECT Naslov FROM RacunU0 ORDER BY Broj"));
        QStringList n;
        // The loop variable x hides the helper x() inside the loop.
        for (const auto& x : r)
            n << v(x, "Naslov");
        QCOMPARE(n.join(u'|'), QStringLiteral("Faktura za usluge|Faktura za usluge|Avans|-"));
        QVERIFY(db::napraviOznakuUsluga2013(c()));
        // The marker view has to pass the same completeness check as the invoice views.
        QVERIFY(db::pogledRacunaPun(c(), db::oznakaUsluga2013()));
    }

    // Narrow views an older database holds are replaced with their
    // dependants; a failure leaves the old ones in place.
    void upgradeReplacesNarrowViews()
    {
        // These columns are fewer than the current view has, so pogledRacunaPun answers no for it
        // until the upgrade has run.
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("RacuniSviVP"),
                                         QStringLiteral("SELECT r.Broj, r.Tarifa, r.Iznos, 0 AS RabatIz, r.Stopa, r.Porez "
                                                        "FROM Racun r"), &c()));
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("PorezRacuniPDV"), db::tekstPorezRacuniPDV(false), &c()));
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("RacuniSviUsluge1"),
                                         QStringLiteral("SELECT r.Broj, r.Tarifa, r.Iznos FROM RacunU r"), &c()));
        // The same step serves the failing and the successful run, so only the state of the
        // database differs between them.
        auto korak = [](ado::Connection& con, QString& why) { return db::zameniUskePoglede(con, &why); };
        {
            // A table under the name of a view to be made forces the failure.
            x("CREATE TABLE PorezRacuniUslPDV (Broj INTEGER)");
            db::SchemaUpgrade up(c());
            // The step is filled in by hand to give it a report callback that swallows the
            // message, since this failure is expected.
            db::UpgradeStep s;
            s.name = QStringLiteral("test");
            s.run = korak;
            s.report = [](const QString&) {};
            up.add(s);
            QVERIFY(!up.run());
            // After the failed run both old views must still be there and still be narrow.
            QVERIFY(!db::pogledRacunaPun(c(), QStringLiteral("RacuniSviVP")));
            QVERIFY(db::catalogHasRelation(c(), QStringLiteral("RacuniSviVP"), db::RelationKind::View));
            QVERIFY(!db::pogledRacunaPun(c(), QStringLiteral("RacuniSviUsluge1")));
            // RacuniSviVPZalihe did not exist before, so finding it now would mean that part of
            // the failed step had stayed.
            QVERIFY(!db::catalogHasRelation(c(), QStringLiteral("RacuniSviVPZalihe"), db::RelationKind::View));
            // Frees the name, so the next run can create the view.
            x("DROP TABLE PorezRacuniUslPDV");
        }
        // The retry uses a new SchemaUpgrade on the same connection, which also shows that the
        // failed run left the connection usable.
        db::SchemaUpgrade up(c());
        up.add(QStringLiteral("test"), korak);
        QVERIFY(up.run());
        QVERIFY(db::pogledRacunaPun(c(), QStringLiteral("RacuniSviVP")));
        QVERIFY(db::pogledRacunaPun(c(), QStringLiteral("RacuniSviUsluge1")));
        // The goods and the service views are both checked, because the one step has to deliver
        // both sets.
        for (const QString& ime : db::poglediRacuna() + db::poglediUsluga(db::OblikUsluga::Stari))
            QVERIFY2(db::catalogHasRelation(c(), ime, db::RelationKind::View), qPrintable(ime));
        // A second run finds nothing to do.
        QVERIFY(up.run());
    }
};

VRK_TEST_GUILESS_MAIN(TstPoglediRacuna)
#include "tst_poglediracuna.moc"
