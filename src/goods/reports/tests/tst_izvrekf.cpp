// The recapitulation of outgoing invoices as SQL on both databases: the
// filter's condition as a table of cases, the templates' shape, every
// kind and layout running, and the amounts of invoices whose per-line VAT
// drifts from the per-rate VAT against the document rule to the cent.
#include "testsupport/TestMain.h"
#include "testsupport/TestDatabase.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"

#include "db/KljucPerioda.h"
#include "db/PdvDokumenta.h"
#include "goods/reports/UpitIzvRekF.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <map>

using namespace vrk;
using goods::FilterIzvRekF;
using goods::UlazIzvRekF;

namespace tst_izvrekf_detail {

// One invoice line. The amount is text so that it can be parsed to exact Money; discount and rate
// are percentages. The struct does not own the text: a literal is fine, a built string must
// outlive the line.
struct Stavka
{
    int sifra;
    const char* iznos;
    double rabat;
    double stopa;
};

// One invoice with its lines, used both to fill the tables and to compute the expected amounts. In
// racuni() the number is also the position plus one, and amountsFollowTheDocumentRule relies on
// that.
struct Racun
{
    int broj;
    QDate datum;
    const char* partner;
    const char* putnik;
    int promena;
    bool knjizeno;
    QList<Stavka> stavke;
};

// Thirty lines of 1.05 at 21 %: per line 0.22 each (6.60), per rate 6.615 -> 6.62.
QList<Stavka> drift(int sifra)
{
    QList<Stavka> l;
    for (int i = 0; i < 30; ++i)
        l << Stavka{sifra, "1.05", 0, 21};
    return l;
}

// The four invoices behind init and the expected amounts. They must stay numbered 1 to 4 in list
// order, because a result row finds its invoice as rr[broj - 1]. Changing a partner, date or kind
// also changes the row counts in conditionSelects.
QList<Racun> racuni()
{
    QList<Racun> r;
    // The thirty drifting lines carry item 1231 and the others item 45, so the item filter "123"
    // cuts this invoice in two.
    r << Racun{1, QDate(2025, 3, 5), "1234", "P1", 225, true, drift(1231)};
    // 10 % of 1.25 is the tie 0.125 -> 0.12. The two lines at 7 % drift as well: singly 2.33 +
    // 0.02 = 2.35, while 33.68 x 7 % is 2.3576 -> 2.36.
    r[0].stavke << Stavka{45, "1.25", 10, 21} << Stavka{45, "33.33", 0, 7} << Stavka{45, "0.35", 0, 7};
    // A discount and a rate with a fraction, each a tie that the binary
    // product misses: 1.1 % of 15.00 is 0.165 -> 0.16, 2.7 % of 15.00 is
    // 0.405 -> 0.40.
    r[0].stavke << Stavka{45, "15.00", 1.1, 21} << Stavka{45, "15.00", 0, 2.7};
    r << Racun{2, QDate(2025, 3, 20), "12345", "P2", 225, true, drift(45)};
    // Item 1239 also begins with 123, so the item filter finds this invoice by one line. It has no
    // row in Artikli, which a join that is not outer would lose.
    r[1].stavke << Stavka{1239, "10.05", 5, 21};
    // The one invoice of kind 231. It keeps the runs limited to that kind from coming back empty,
    // and it gets the return reason in init.
    r << Racun{3, QDate(2025, 4, 2), "1234", "P1", 231, true, drift(45)};
    // The apostrophe in the partner code would break SQL text put together by hand. This is also
    // the one invoice not posted, so the posted filter leaves three.
    r << Racun{4, QDate(2025, 4, 3), "O'Br", "P2", 225, false, drift(45)};
    return r;
}

// Computes the expected amounts of an invoice with the program's own document rule: each line adds
// its amount and discount under its rate, and the document works out the VAT per rate. With a
// prefix, lines whose item code does not begin with it are skipped, matching the item filter of
// the SQL.
db::PdvDokumenta pdv(const Racun& r, const QString& prefiks = {})
{
    db::PdvDokumenta d;
    for (const Stavka& s : r.stavke) {
        if (!prefiks.isEmpty() && !QString::number(s.sifra).startsWith(prefiks))
            continue;
        const Money iznos = *Money::parse(QLatin1String(s.iznos));
        // The discount is rounded line by line before it enters the document. For 10.05 at 5 %
        // that is 0.5025 -> 0.50, leaving a base of 9.55.
        d.dodaj(QStringLiteral("P"), Money::fromDouble(s.stopa), iznos,
                db::rabatStavke(iznos, Money::fromDouble(s.rabat)));
    }
    return d;
}

// Brings a result value to text with two decimals, so that amounts compare alike whatever numeric
// type the driver returns. A null becomes "-", which equals no amount, so a missing value cannot
// pass for zero.
QString cent(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : Money::fromDouble(v.toDouble()).rounded(2, Rounding::HalfEven).toString(2);
}

} // namespace tst_izvrekf_detail

using namespace tst_izvrekf_detail;

// Needed for the filter column of condition_data, which QTest carries in a QVariant.
Q_DECLARE_METATYPE(FilterIzvRekF)

class TstIzvRekF : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Valid between init and cleanup; outside of them db holds no database.
    ado::Connection& c() { return db->connection(); }

    // Prints the statement with the database's error on failure, since the QVERIFY around the call
    // would show just the expression.
    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }

    // Runs the path of the report: filter to condition, kind to template, both to the final SQL
    // with its parameters, then the rows. A failed query returns an empty list, so a caller that
    // must tell failure from "no rows" passes greska and checks that it stayed empty.
    QList<QSqlRecord> redovi(const UlazIzvRekF& u, const FilterIzvRekF& f, QString* greska = nullptr)
    {
        const auto uslov = goods::napraviUslovIzvRekF(f, QStringLiteral("Racun0"), QStringLiteral("Racun"), c().dialect());
        const auto upit = goods::sastaviUpitIzvRekF(goods::sablonIzvRekF(u), QStringLiteral("Racun0"),
                                                    QStringLiteral("Racun"), uslov);
        QList<QSqlRecord> l;
        QSqlQuery q;
        if (!c().select(q, upit.sql, upit.parametri)) {
            // The error text is read before clearErrors empties it, and the full SQL is added so
            // that a failing combination can be run by hand.
            if (greska)
                *greska = c().lastErrorText() + u'\n' + upit.sql;
            c().clearErrors();
            return l;
        }
        // Records are copied out because the query ends with this method.
        while (q.next())
            l << q.record();
        return l;
    }

    // Template input for one kind in the dialect under test, with the other options at their
    // defaults.
    UlazIzvRekF ulaz(int vrsta) const
    {
        UlazIzvRekF u;
        u.vrsta = vrsta;
        u.dialect = db->connection().dialect();
        return u;
    }

    // The filter that restricts nothing. A fresh FilterIzvRekF selects posted invoices only, as
    // the row "opening" shows, so that one flag has to be turned off.
    static FilterIzvRekF sve()
    {
        FilterIzvRekF f;
        f.knjizeni = false;
        return f;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        VRK_NEW_WORKING_DB(db);
        // The partner columns a year's upgrade adds.
        for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
            QVERIFY(db::addColumnIfMissing(c(), QStringLiteral("Partneri"), k));
        // Three discount columns that the templates read once imaRabatEx and imaIznosRabat are
        // set, as everyTemplateRuns does.
        QVERIFY(izvrsi(QStringLiteral("ALTER TABLE Racun ADD RabatEx DOUBLE PRECISION")));
        QVERIFY(izvrsi(QStringLiteral("ALTER TABLE Racun ADD IznosRabat NUMERIC(19,4)")));
        QVERIFY(izvrsi(QStringLiteral("ALTER TABLE Racun ADD IznosRabatEx NUMERIC(19,4)")));
        // 1234 is a prefix of 12345, which the customer filter depends on. Bound parameters take
        // the apostrophe of the third code as it is.
        for (const char* p : {"1234", "12345", "O'Br"})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Tip, Kategorija, Bonitet) "
                                          "VALUES (?, ?, 'Bar', 1, 'A1', 2)"),
                           {QLatin1String(p), QStringLiteral("Firma ") + QLatin1String(p)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('P1', 'Ana')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('P2', 'Bojan')")));
        // The two items have different weights and packaging; the weight columns read them through
        // the join to Artikli.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                      "FakCena, NetoTezina, Tezina, Pakovanje, Zapremina) "
                                      "VALUES (1231, '1231', 'A', 0, 'P1', 0, 0, 0, 0.5, 0.6, 0, 1)")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                      "FakCena, NetoTezina, Tezina, Pakovanje, Zapremina) "
                                      "VALUES (45, '45', 'B', 0, 'P1', 0, 0, 0, 1, 1.1, 4, 2)")));
        for (const Racun& r : racuni()) {
            // The number is read back from "R-n" by the amount checks. Invoice 1 alone is paid,
            // invoice 2 alone has payment kind 5, and the return reason is set for kind 231 and
            // null for the others, so each filter has its own invoice to find.
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Putnik, "
                                          "Placanje, Placeno, Knjizeno, TipPovrataId) VALUES (?, ?, ?, ?, '01', ?, ?, ?, ?, ?, ?)"),
                           {r.broj, QStringLiteral("R-%1").arg(r.broj), r.promena, r.datum, QLatin1String(r.partner),
                            QLatin1String(r.putnik), r.broj == 2 ? 5 : 1, r.broj == 1, r.knjizeno,
                            r.promena == 231 ? QVariant(1) : QVariant()}));
            int rb = 0;
            for (const Stavka& s : r.stavke) {
                const Money iznos = *Money::parse(QLatin1String(s.iznos));
                const Money rabat = db::rabatStavke(iznos, Money::fromDouble(s.rabat));
                // Porez is stored as a constant 1, so a report that summed it instead of computing
                // the VAT per rate would miss the expected amounts. The quantity is 1, which makes
                // price and amount equal. IznosRabat holds the same rounded discount that the
                // expected document uses.
                QVERIFY(izvrsi(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                              "RabatEx, IznosRabat, IznosRabatEx, Tarifa, Stopa, Porez, NabCena) "
                                              "VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?, 0, 'P1', ?, 1, 0.5)"),
                               {r.broj, ++rb, s.sifra, QVariant::fromValue(iznos), QVariant::fromValue(iznos), s.rabat,
                                QVariant::fromValue(rabat), s.stopa}));
            }
        }
        // The return reasons may not be among the tables of a new database. Id 1 is the one
        // invoice 3 refers to.
        QVERIFY(db::createTableIfMissing(c(), db::templates::tipPovrataTable()));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO TipPovrata (Id, Naziv) VALUES (1, 'Skener')")));
    }
    void cleanup() { db.reset(); }

    // The column stavke is a fragment that the condition on the lines must contain; an empty one
    // is contained in any text and checks nothing there.
    void condition_data()
    {
        QTest::addColumn<FilterIzvRekF>("filter");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QVariantList>("parametri");
        QTest::addColumn<QString>("stavke");

        // Knjizeno is not set here, yet its term is expected: posted only is the default. The end
        // day 16 March turns into "before 17 March", which keeps that whole day.
        FilterIzvRekF otvaranje;
        otvaranje.odDatuma = QStringLiteral("1.3.2025");
        otvaranje.doDatuma = QStringLiteral("16.3.2025");
        otvaranje.jedanObjekat = true;
        otvaranje.objekat = QStringLiteral("01");
        otvaranje.dokument = 225;
        QTest::newRow("opening") << otvaranje
                                 << QStringLiteral(" where Racun0.Datum >= ? and Racun0.Datum < ? and Racun0.Objekat = ? "
                                                   "and  Racun0.Promena = ? and  Racun0.Knjizeno <> 0 ")
                                 << QVariantList{QDate(2025, 3, 1), QDate(2025, 3, 17), QStringLiteral("01"), 225}
                                 << QString();
        QTest::newRow("none") << sve() << QString() << QVariantList{} << QString();
        // The join stands at the head of the condition text, in front of any "where". It is an
        // outer join, so lines whose item is missing from Artikli stay in.
        FilterIzvRekF t = sve();
        t.tezina = true;
        QTest::newRow("weights alone")
            << t << QStringLiteral(" LEFT OUTER JOIN ARTIKLI ON Racun.Sifra = Artikli.Sifra ") << QVariantList{} << QString();
        FilterIzvRekF d = sve();
        d.doDatuma = QStringLiteral("16.3.2025");
        QTest::newRow("to date only") << d << QStringLiteral(" where Racun0.Datum < ?")
                                      << QVariantList{QDate(2025, 3, 17)} << QString();
        FilterIzvRekF lo = sve();
        lo.jedanObjekat = true;
        lo.objekat = QStringLiteral("01");
        QTest::newRow("location first") << lo << QStringLiteral(" where Racun0.Objekat = ?")
                                        << QVariantList{QStringLiteral("01")} << QString();
        FilterIzvRekF k = sve();
        k.kupac = QStringLiteral("1234");
        QTest::newRow("customer prefix") << k << QStringLiteral(" where  Racun0.Partner LIKE ? ESCAPE '\\' ")
                                         << QVariantList{QStringLiteral("1234%")} << QString();
        // The underscore is a LIKE wildcard and is escaped, so it matches itself; the apostrophe
        // goes in untouched because the text is bound. The closing % is the one wildcard left.
        k.kupac = QStringLiteral("O'B_");
        QTest::newRow("customer with apostrophe") << k << QStringLiteral(" where  Racun0.Partner LIKE ? ESCAPE '\\' ")
                                                  << QVariantList{QStringLiteral("O'B\\_%")} << QString();
        // Text in the field is not enough: without putnikIzabran no term is made. The same filter
        // with the flag set gives the term in the next row.
        FilterIzvRekF p = sve();
        p.putnik = QStringLiteral("P1");
        QTest::newRow("representative not in the list") << p << QString() << QVariantList{} << QString();
        p.putnikIzabran = true;
        QTest::newRow("representative") << p << QStringLiteral(" where  Racun0.Putnik = ? ")
                                        << QVariantList{QStringLiteral("P1")} << QString();
        FilterIzvRekF pl = sve();
        // 1 asks for paid and 2 for unpaid, while 0 adds no term. Unpaid goes through COALESCE so
        // that a null in Placeno counts as not paid.
        pl.placeno = 1;
        QTest::newRow("paid") << pl << QStringLiteral(" where  Racun0.Placeno <> 0 ") << QVariantList{} << QString();
        pl.placeno = 2;
        QTest::newRow("unpaid") << pl << QStringLiteral(" where  COALESCE(Racun0.Placeno, 0) = 0 ") << QVariantList{}
                                << QString();
        FilterIzvRekF pa = sve();
        pa.placanje = 5;
        QTest::newRow("5- Promo") << pa << QStringLiteral(" where  Racun0.Placanje=? ") << QVariantList{5} << QString();
        FilterIzvRekF tp = sve();
        tp.tipPovrata = 1;
        QTest::newRow("return reason") << tp << QStringLiteral(" where  Racun0.TipPovrataId=? ") << QVariantList{1}
                                       << QString();
        // The code splits in two. The header's condition asks just that a line exists, while the
        // prefix test goes to the lines' condition, with the length 3 taken from "123". Its
        // parameter is not among parametri, which the row expects to be empty.
        FilterIzvRekF ka = sve();
        ka.kategorijaArtikla = QStringLiteral("123");
        QTest::newRow("item code") << ka << QStringLiteral(" where  Racun.Sifra IS NOT NULL") << QVariantList{}
                                   << QStringLiteral("SUBSTR(CAST(l.Sifra AS VARCHAR(20)), 1, 3) = ?");
        FilterIzvRekF tb = sve();
        // Text that is no number drops its term instead of failing or being bound as 0.
        tb.tip = QStringLiteral("x1");
        tb.bonitet = QStringLiteral("dva");
        QTest::newRow("type and rating that are no numbers") << tb << QString() << QVariantList{} << QString();
        // Type and rating are bound as integers. No stored partner has type 3, so this case is
        // about the wording and about running, not about rows.
        tb.tip = QStringLiteral("3");
        tb.bonitet = QStringLiteral("2");
        tb.kategorija = QStringLiteral("A1");
        tb.mesto = QStringLiteral("Bar");
        QTest::newRow("partner terms")
            << tb << QStringLiteral(" where  Partneri.Mesto = ?  and  Partneri.Tip = ?  and  Partneri.Kategorija = ?  and  "
                                    "Partneri.Bonitet = ? ")
            << QVariantList{QStringLiteral("Bar"), 3, QStringLiteral("A1"), 2} << QString();
    }
    void condition()
    {
        QFETCH(FilterIzvRekF, filter);
        QFETCH(QString, tekst);
        QFETCH(QVariantList, parametri);
        QFETCH(QString, stavke);
        const auto u = goods::napraviUslovIzvRekF(filter, QStringLiteral("Racun0"), QStringLiteral("Racun"),
                                                  c().dialect());
        // Compared to the character, doubled and trailing blanks included: a change of spacing in
        // the builder shows up here.
        QCOMPARE(u.tekst, tekst);
        QCOMPARE(u.parametri, parametri);
        // The lines are narrowed by the header's own terms and the item code.
        QVERIFY2(u.stavke.contains(stavke), qPrintable(u.stavke));
        // With no parameters and no item code, a question mark in the lines' condition would be a
        // placeholder without a value.
        if (u.parametri.isEmpty() && stavke.isEmpty())
            QVERIFY(!u.stavke.contains(QStringLiteral("?")));
        // The condition runs and selects what it says.
        QString greska;
        UlazIzvRekF z = ulaz(1);
        // The template's weight columns and the filter's join to Artikli belong together, so both
        // flags are set alike.
        z.tezina = filter.tezina;
        redovi(z, filter, &greska);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
    }

    // Counts rows against the four invoices. The same filter is changed step by step, so each
    // check keeps what was set before: from the posted check on, invoice 4 stays out.
    void conditionSelects()
    {
        FilterIzvRekF f = sve();
        f.kupac = QStringLiteral("1234");
        QCOMPARE(redovi(ulaz(1), f).size(), 3);     // 1234 and 12345
        f.kupac = QStringLiteral("O'Br");
        QCOMPARE(redovi(ulaz(1), f).size(), 1);
        f.kupac.clear();
        f.knjizeni = true;
        QCOMPARE(redovi(ulaz(1), f).size(), 3);
        f.placeno = 1;
        QCOMPARE(redovi(ulaz(1), f).size(), 1);
        f.placeno = 0;
        f.placanje = 5;
        // Invoice 2 is the one with payment kind 5; its number confirms that the right row came
        // back and not merely one row.
        const auto r = redovi(ulaz(1), f);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value(QStringLiteral("Dokument")).toString(), QStringLiteral("R-2"));
        // Invalid date text: nothing.
        f.placanje = 0;
        f.odDatuma = QStringLiteral("nije datum");
        QCOMPARE(redovi(ulaz(1), f).size(), 0);
        // The to-day is whole: 20 March holds invoice 2.
        f.odDatuma = QStringLiteral("20.3.2025");
        // Equal bounds still make a full day, since the upper one becomes "before 21 March".
        // Invoice 2 of 20 March is posted, so it passes the flag still set.
        f.doDatuma = QStringLiteral("20.3.2025");
        QCOMPARE(redovi(ulaz(1), f).size(), 1);
    }

    // Checks the template text before $Tabela0$ is replaced by a table name. The pieces compared
    // are the ones that change with an option: leading columns, grouping, order, counts and joins.
    void templateShapes()
    {
        UlazIzvRekF u = ulaz(3);
        u.zbirno = true;
        // With redosled set the customer comes before the period, in the columns as in the order;
        // without it the period leads.
        u.redosled = true;
        u.period = 3;
        // The expression for the month differs by dialect, so the expected text is built with the
        // same function instead of being written out twice.
        const QString m = db::kljucPerioda(u.dialect, db::JedinicaPerioda::Mesec, QStringLiteral("$Tabela0$.Datum"));
        QString s = goods::sablonIzvRekF(u);
        QVERIFY2(s.startsWith(QStringLiteral(" SELECT $Tabela0$.Partner, Partneri.NazivFirme, ") + m
                              + QStringLiteral(" as Period,Sum(")),
                 qPrintable(s));
        // The period expression is repeated in GROUP BY and ORDER BY and must be the same text as
        // in the columns.
        QVERIFY2(s.endsWith(QStringLiteral("GROUP BY $Tabela0$.Partner, Partneri.NazivFirme,") + m
                            + QStringLiteral(" order by $Tabela0$.Partner,") + m),
                 qPrintable(s));
        // Period first.
        u.redosled = false;
        s = goods::sablonIzvRekF(u);
        QVERIFY(s.startsWith(QStringLiteral(" SELECT ") + m + QStringLiteral(" as Period,$Tabela0$.Partner, ")));
        QVERIFY(s.endsWith(QStringLiteral(" order by ") + m + QStringLiteral(",$Tabela0$.Partner")));
        // No period: no Period column.
        u.period = 0;
        s = goods::sablonIzvRekF(u);
        QVERIFY(!s.contains(QStringLiteral("Period")));
        QVERIFY(s.endsWith(QStringLiteral("GROUP BY $Tabela0$.Partner, Partneri.NazivFirme order by $Tabela0$.Partner")));
        // Kind 1 by day orders by the date once.
        UlazIzvRekF k1 = ulaz(1);
        // By day the period key is the date itself, so it is not added a second time at the end.
        // By week the key is another expression, and the date follows the document number to order
        // the rows within it.
        k1.period = 1;
        QVERIFY(goods::sablonIzvRekF(k1).endsWith(QStringLiteral(" order by $Tabela0$.Datum,$Tabela0$.Dokument")));
        k1.period = 2;
        const QString w = db::kljucPerioda(k1.dialect, db::JedinicaPerioda::Nedelja, QStringLiteral("$Tabela0$.Datum"));
        QVERIFY(goods::sablonIzvRekF(k1).endsWith(QStringLiteral(" order by ") + w
                                                  + QStringLiteral(",$Tabela0$.Dokument, $Tabela0$.Datum")));
        // Kind 5 without the option has no counts; with it, all four.
        UlazIzvRekF k5 = ulaz(5);
        QVERIFY(!goods::sablonIzvRekF(k5).contains(QStringLiteral(" as SD")));
        QVERIFY(!goods::sablonIzvRekF(k5).contains(QStringLiteral("ProsStavki")));
        k5.omra = true;
        QVERIFY(goods::sablonIzvRekF(k5).contains(QStringLiteral(" as SD, Count(DISTINCT $Tabela0$.Broj) as BrFak")));
        QVERIFY(goods::sablonIzvRekF(k5).contains(QStringLiteral("as ProsStavki")));
        // 231 only with the option.
        k5.dokument = 231;
        QVERIFY(goods::sablonIzvRekF(k5).contains(QStringLiteral("LEFT JOIN TipPovrata")));
        k5.omra = false;
        QVERIFY(!goods::sablonIzvRekF(k5).contains(QStringLiteral("TipPovrata")));
        // The option's amounts by the year, on goods invoices only.
        UlazIzvRekF o = ulaz(2);
        o.omra = true;
        // The flags say which discount columns the table has. For 2014 the stored discount amounts
        // are added up; for 2013 the two percentages are added instead.
        o.imaRabatEx = o.imaIznosRabat = true;
        o.godina = QStringLiteral("2014");
        QVERIFY(goods::sablonIzvRekF(o).contains(QStringLiteral("l.IznosRabat, 0) + COALESCE(l.IznosRabatEx")));
        o.godina = QStringLiteral("2013");
        QVERIFY(goods::sablonIzvRekF(o).contains(QStringLiteral("(COALESCE(l.Rabat, 0) + COALESCE(l.RabatEx, 0))")));
        // The table of service lines gets no RabatEx even though the flags and the option are
        // still on.
        o.tabelaStavki = QStringLiteral("RacunU");
        QVERIFY(!goods::sablonIzvRekF(o).contains(QStringLiteral("RabatEx")));
        // Purchase values off: two constant columns.
        QVERIFY(goods::sablonIzvRekF(ulaz(4)).contains(QStringLiteral(" 0 AS \"Nab Cena\", 0 as Marza ")));
        // Report names.
        QCOMPARE(goods::izvestajIzvRekF(3, true, false, 3), QStringLiteral("RekIzlazZbir3g"));
        QCOMPARE(goods::izvestajIzvRekF(3, true, true, 3), QStringLiteral("RekIzlazZbir3"));
        QCOMPARE(goods::izvestajIzvRekF(1, true, false, 2), QStringLiteral("RekIzlaz1g"));
        QCOMPARE(goods::izvestajIzvRekF(4, false, false, 0), QStringLiteral("RekIzlaz4"));
    }

    // Every kind, layout and period unit runs, plain and under the option
    // with weights, purchase values and kind 231.
    void everyTemplateRuns()
    {
        // 6 kinds x 3 layouts x 5 period units x 3 variants make 270 queries on each database.
        // Layout 0 is ungrouped, 1 is grouped with the period first and 2 with the customer first.
        for (int vrsta = 1; vrsta <= 6; ++vrsta)
            for (int oblik = 0; oblik < 3; ++oblik)
                for (int period = 0; period <= 4; ++period)
                    for (int var = 0; var < 3; ++var) {
                        UlazIzvRekF u = ulaz(vrsta);
                        u.zbirno = oblik > 0;
                        u.redosled = oblik == 2;
                        u.period = period;
                        FilterIzvRekF f = sve();
                        if (var > 0) {
                            u.omra = true;
                            u.imaRabatEx = u.imaIznosRabat = true;
                            // Variants 1 and 2 take the years on both sides of the change in
                            // discount amounts. Weights are on in the first of them only, so the
                            // templates also run without the join to Artikli.
                            u.godina = var == 1 ? QStringLiteral("2014") : QStringLiteral("2013");
                            u.nabavne = true;
                            u.tezina = f.tezina = var == 1;
                            // Template and filter both get kind 231: the first changes the columns
                            // and joins, the second the rows. Invoice 3 is of that kind, so the
                            // result must not be empty.
                            u.dokument = f.dokument = 231;
                        }
                        QString greska;
                        const auto r = redovi(u, f, &greska);
                        // The error is checked before the rows, because a failed query also gives
                        // an empty list. The message names kind, layout, period and variant.
                        QVERIFY2(greska.isEmpty(), qPrintable(QStringLiteral("%1/%2/%3/%4: ")
                                                                  .arg(vrsta).arg(oblik).arg(period).arg(var)
                                                              + greska));
                        QVERIFY(!r.isEmpty());
                    }
    }

    // Per invoice and per customer and month, the amounts are the
    // documents' by the VAT rule, to the cent.
    void amountsFollowTheDocumentRule()
    {
        const QList<Racun> rr = racuni();
        const auto k1 = redovi(ulaz(1), sve());
        // One row per invoice. A join that repeated a header for its lines would show here before
        // any amount is compared.
        QCOMPARE(k1.size(), rr.size());
        for (const QSqlRecord& r : k1) {
            // "R-3" without its first two characters is 3, and invoice 3 stands at index 2.
            const int broj = r.value(QStringLiteral("Dokument")).toString().mid(2).toInt();
            const db::PdvDokumenta d = pdv(rr[broj - 1]);
            QCOMPARE(cent(r.value(QStringLiteral("PDV"))), d.porez().toString(2));
            QCOMPARE(cent(r.value(QStringLiteral("Fakt iznos"))), d.ukupno().toString(2));
            QCOMPARE(cent(r.value(QStringLiteral("VP iznos"))), d.osnovica().toString(2));
            QCOMPARE(cent(r.value(QStringLiteral("Iznos rabata"))), d.rabat().toString(2));
            QCOMPARE(cent(r.value(QStringLiteral("Iznos"))), d.iznos().toString(2));
        }
        // Invoice 2 by lines would be 30 x 0.22 + 2.01 = 8.61; by the rule 41.05 x 21 % = 8.62.
        QCOMPARE(pdv(rr[1]).porez().toString(2), QStringLiteral("8.62"));

        UlazIzvRekF u = ulaz(3);
        u.zbirno = true;
        u.period = 3;
        // Expected totals by month and customer; a new key starts at zero. What is added are
        // totals already rounded per invoice, so the report must round each document before it
        // sums. The four invoices give four keys.
        std::map<QPair<int, QString>, Money> ocekivano;
        for (const Racun& r : rr)
            ocekivano[{r.datum.month(), QLatin1String(r.partner)}] += pdv(r).ukupno();
        const auto k3 = redovi(u, sve());
        QCOMPARE(k3.size(), int(ocekivano.size()));
        for (const QSqlRecord& r : k3) {
            // The customer code is trimmed so that padding from the database does not make a
            // different key.
            const QPair<int, QString> kljuc{r.value(QStringLiteral("Period")).toInt(),
                                            r.value(QStringLiteral("Partner")).toString().trimmed()};
            // Checked first, because the lookup in the next line would add a zero amount for an
            // unknown key and hide the surplus row.
            QVERIFY2(ocekivano.count(kljuc), qPrintable(kljuc.second));
            QCOMPARE(cent(r.value(QStringLiteral("Fakt iznos"))), ocekivano[kljuc].toString(2));
        }

        // Under the item filter only the chosen lines, their VAT by the rule.
        FilterIzvRekF f = sve();
        f.kategorijaArtikla = QStringLiteral("123");
        // Invoice 1 keeps its thirty lines, 31.50 + 6.62 = 38.12. Invoice 2 keeps item 1239, 9.55
        // + 2.01 = 11.56. The other two have no such item and disappear.
        const auto k = redovi(ulaz(1), f);
        QCOMPARE(k.size(), 2);
        for (const QSqlRecord& r : k) {
            const int broj = r.value(QStringLiteral("Dokument")).toString().mid(2).toInt();
            QCOMPARE(cent(r.value(QStringLiteral("Fakt iznos"))), pdv(rr[broj - 1], QStringLiteral("123")).ukupno().toString(2));
        }
    }

    // Ties at the cent go to the even cent on both databases, by the
    // program's rule on exact values: an amount of 2.3450 is 2.34, 1 % of
    // 12.50 is 0.12, 21 % of 0.50 is 0.10 and 7 % of 2.50 is 0.18.  A credit
    // note's negative ties go to the even cent as well (-0.125 is -0.12, not
    // -0.13 as rounding half away from zero or half down would give).
    void tiesRoundToEven_data()
    {
        QTest::addColumn<QString>("znak");
        QTest::newRow("invoice") << QString();
        QTest::newRow("credit note") << QStringLiteral("-");
    }

    void tiesRoundToEven()
    {
        QFETCH(QString, znak);
        // The invoices from init are removed, so the single row expected below can come from
        // invoice 7 alone; partners and items stay.
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Racun")));
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Racun0")));
        // Owns the amounts with their sign. The lines below keep bare pointers into these byte
        // arrays, so the list must outlive them and must not change after they are taken.
        QList<QByteArray> iznosi;
        for (const char* i : {"2.3450", "12.50", "0.50", "2.50"})
            iznosi << znak.toLatin1() + i;
        Racun r{7, QDate(2025, 5, 6), "1234", "P1", 225, true, {}};
        // Each line has one tie: the amount, the discount, then the VAT at two rates. Together
        // 2.34 + 12.50 + 0.50 + 2.50 = 17.84, less 0.12 is 17.72, plus 0.10 + 0.18 of VAT is
        // 18.00.
        r.stavke << Stavka{45, iznosi[0].constData(), 0, 0} << Stavka{45, iznosi[1].constData(), 1, 0}
                 << Stavka{45, iznosi[2].constData(), 0, 21} << Stavka{45, iznosi[3].constData(), 0, 7};
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Putnik, "
                                      "Placanje, Knjizeno) VALUES (7, 'R-7', 225, ?, '01', '1234', 'P1', 1, 1)"),
                       {r.datum}));
        int rb = 0;
        for (const Stavka& s : r.stavke) {
            const Money iznos = *Money::parse(QLatin1String(s.iznos));
            // IznosRabat is left out here, so the discount has to come from the percentage.
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, RabatEx, "
                                          "Tarifa, Stopa, Porez, NabCena) VALUES (7, ?, 45, 1, ?, ?, ?, 0, 'P1', ?, 1, 0)"),
                           {++rb, QVariant::fromValue(iznos), QVariant::fromValue(iznos), s.rabat, s.stopa}));
        }
        const db::PdvDokumenta d = pdv(r);
        // The program's own rule is pinned to written-out amounts first; then the SQL is held to
        // the same numbers.
        QCOMPARE(d.rabat().toString(2), znak + QStringLiteral("0.12"));
        QCOMPARE(d.porez().toString(2), znak + QStringLiteral("0.28"));
        QCOMPARE(d.ukupno().toString(2), znak + QStringLiteral("18.00"));
        // The same invoice per document and grouped by customer: both layouts must round the ties
        // alike.
        for (bool kupci : {false, true}) {
            UlazIzvRekF u = ulaz(kupci ? 3 : 1);
            u.zbirno = kupci;
            const auto k = redovi(u, sve());
            QCOMPARE(k.size(), 1);
            QCOMPARE(cent(k[0].value(QStringLiteral("Iznos rabata"))), znak + QStringLiteral("0.12"));
            QCOMPARE(cent(k[0].value(QStringLiteral("PDV"))), znak + QStringLiteral("0.28"));
            QCOMPARE(cent(k[0].value(QStringLiteral("VP iznos"))), znak + QStringLiteral("17.72"));
            QCOMPARE(cent(k[0].value(QStringLiteral("Fakt iznos"))), znak + QStringLiteral("18.00"));
        }
    }

    // Service invoices priced with VAT take the VAT out of each rate's gross.
    void serviceInvoicesPricedWithVat()
    {
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno, "
                                      "CeneSaPdv) VALUES (1, 'U-1', 225, ?, '01', '1234', 1, 1)"),
                       {QDate(2025, 3, 5)}));
        // Amounts added to this document include VAT, so the tax is taken out of each rate's gross
        // rather than put on top.
        db::PdvDokumenta d(db::CeneDokumenta::SaPdv);
        for (int rb = 1; rb <= 7; ++rb) {
            const Money cena = *Money::parse(QStringLiteral("1.27"));
            // The first line has a 10 % discount, which is already inside the gross; the document
            // therefore gets an empty discount.
            const Money bruto = db::brutoStavke(Money::fromDouble(1), cena, Money::fromDouble(rb == 1 ? 10 : 0));
            d.dodaj(QStringLiteral("P"), Money::fromDouble(21), bruto, {});
            // The stored net price 1.05 is 1.27 / 1.21 = 1.0496 rounded. Adding it up over seven
            // lines would carry that rounding along, so the report has to start from CenaSaPdv.
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Kolicina, Cena, CenaSaPdv, Iznos, Rabat, "
                                          "Tarifa, Stopa, Porez) VALUES (1, ?, 45, 1, 1.05, ?, 1.05, ?, 'P1', 21, 1)"),
                           {rb, QVariant::fromValue(cena), rb == 1 ? 10 : 0}));
        }
        UlazIzvRekF u = ulaz(1);
        u.tabelaStavki = QStringLiteral("RacunU");
        // The steps of redovi are repeated here because that method is bound to the tables Racun0
        // and Racun.
        const auto uslov = goods::napraviUslovIzvRekF(sve(), QStringLiteral("RacunU0"), QStringLiteral("RacunU"), c().dialect());
        const auto upit = goods::sastaviUpitIzvRekF(goods::sablonIzvRekF(u), QStringLiteral("RacunU0"),
                                                    QStringLiteral("RacunU"), uslov);
        QSqlQuery q;
        QVERIFY2(c().select(q, upit.sql, upit.parametri), qPrintable(c().lastErrorText()));
        QVERIFY(q.next());
        QCOMPARE(cent(q.value(QStringLiteral("PDV"))), d.porez().toString(2));
        QCOMPARE(cent(q.value(QStringLiteral("Fakt iznos"))), d.ukupno().toString(2));
        QCOMPARE(cent(q.value(QStringLiteral("VP iznos"))), d.osnovica().toString(2));
    }

    // Every report the two windows print has its layout in the shipped file.
    void reportLayouts()
    {
        reports::ReportError greska;
        // The folder is a string macro set by the build and is joined to the file name at compile
        // time.
        const QString put = QStringLiteral(VRK_REPORT_DEFINITIONS "/RekRobnog.xml");
        QStringList trazeno;
        for (int v = 1; v <= 6; ++v)
            for (bool zbirno : {false, true})
                for (bool redosled : {false, true})
                    for (int period : {0, 3})
                        trazeno << goods::izvestajIzvRekF(v, zbirno, redosled, period);
        // 48 combinations lead to fewer names, since some options do not change the name. A
        // changed count means that the naming rule has changed and the layouts need a look.
        trazeno.removeDuplicates();
        QCOMPARE(trazeno.size(), 22);
        // Each of these five is wanted with and without the suffix g, which adds ten names; the
        // two with gp follow.
        for (const char* t : {"PregledPrometa", "PregledPrometaGrupe", "PregledPrometaKategorije", "PregledPrometaGSum",
                              "PregledPrometaKSum"})
            trazeno << QLatin1String(t) << QLatin1String(t) + QLatin1Char('g');
        trazeno << QStringLiteral("PregledPrometaGSumgp") << QStringLiteral("PregledPrometaKSumgp");
        const QStringList imena = reports::DefinitionLoader::reportNames(put, &greska);
        for (const QString& t : trazeno) {
            // The name is looked up first and then the layout is loaded, so a missing report and
            // one that cannot be read fail on different lines.
            QVERIFY2(imena.contains(t), qPrintable(t));
            QVERIFY2(reports::DefinitionLoader::load(put, t, &greska), qPrintable(t));
        }
    }

    void weekNumbers()
    {
        // 1 January 2025 is a Wednesday: 4 January is still week 1, Sunday 5 January opens week 2.
        const struct
        {
            QDate d;
            // Weeks begin on Sunday and the days before the first Sunday are week 1. A year can
            // therefore reach week 53, as on 31 December 2025, and 1 January 2023, itself a
            // Sunday, is followed by week 2 on the 8th.
            int nedelja, kvartal;
        } slucajevi[] = {{QDate(2025, 1, 1), 1, 1},   {QDate(2025, 1, 4), 1, 1},   {QDate(2025, 1, 5), 2, 1},
                         {QDate(2025, 12, 31), 53, 4}, {QDate(2023, 1, 1), 1, 1},  {QDate(2023, 1, 8), 2, 1},
                         {QDate(2024, 7, 1), 27, 3}};
        // The key reads its column more than once: the date comes from a one-row source.
        const QString izvor = c().dialect() == ado::Dialect::Postgres ? QStringLiteral(" FROM (SELECT CAST(? AS DATE) AS d) t")
                                                                      : QStringLiteral(" FROM (SELECT ? AS d) t");
        const QString w = db::kljucPerioda(c().dialect(), db::JedinicaPerioda::Nedelja, QStringLiteral("t.d"));
        const QString q = db::kljucPerioda(c().dialect(), db::JedinicaPerioda::Kvartal, QStringLiteral("t.d"));
        for (const auto& s : slucajevi) {
            // The date goes through toDbValue, so that it is bound in the form the connection uses
            // for the dialect at hand.
            QCOMPARE(c().scalar(QStringLiteral("SELECT ") + w + izvor, {c().toDbValue(s.d)}).toInt(), s.nedelja);
            QCOMPARE(c().scalar(QStringLiteral("SELECT ") + q + izvor, {c().toDbValue(s.d)}).toInt(), s.kvartal);
        }
    }
};

VRK_TEST_MAIN(TstIzvRekF)
#include "tst_izvrekf.moc"
