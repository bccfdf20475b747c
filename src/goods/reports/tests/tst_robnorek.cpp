// The goods recapitulation's condition and report queries on both
// databases: the terms of the filter as a table, every kind's rows and
// totals against sums of the seeded lines, the first N by value, the
// receiving-location kinds, the report names and an empty result.
#include "testsupport/TestMain.h"
#include "RobnoRekFixture.h"

#include "db/Vrednosti.h"
#include "goods/reports/RekapitulacijaRobnog.h"
#include "goods/reports/UslovRobnoRek.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"

#include <QtTest/QTest>

#include <functional>
#include <map>

using namespace vrk;
using goods::FilterRobnoRek;
using goods::UslovRobnoRek;
namespace RR = goods::RekapitulacijaRobnog;

namespace tst_robnorek_detail {

using Linija = test::RobnoRekFixture::Linija;

// The members start at zero, so a map's operator[] yields a ready accumulator for a new key. Rows
// read by redovi fill only prodajna and nabavna; rabat and pdv stay zero there and are compared
// through the totals alone.
struct Zbir
{
    double prodajna = 0, nabavna = 0, rabat = 0, pdv = 0;
};

// Output values of the lines as the view's value columns sum them.
void dodajIzlaz(Zbir& z, const Linija& l)
{
    // The line amount iznosIzlaz is added to the sales value only. The purchase value below goes
    // without it, so the two must not be built from one common expression.
    z.prodajna += l.prodVrIzlaz() + l.iznosIzlaz;
    z.nabavna += l.nabVrIzlaz();
    z.rabat += l.rabatIzn();
    z.pdv += l.porezIzn();
}

QString tekst(const QVariant& v)
{
    // A NULL column still needs a usable map key, so it becomes "-", the same mark objektiPrijema
    // gives a line without a receiving location. Trimming lets a padded code match the plain one
    // of the seeded lines.
    return v.isNull() ? QStringLiteral("-") : v.toString().trimmed();
}

} // namespace tst_robnorek_detail

using namespace tst_robnorek_detail;

// Lets QTest carry the filter in a data table, through addColumn and QFETCH, as a QVariant. The
// macro has to stand at global scope, outside the detail namespace.
Q_DECLARE_METATYPE(FilterRobnoRek)

class TstRobnoRek : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::RobnoRekFixture> f;

    // Rows of a kind keyed by the listed columns, with ProdajnaVr and NabavnaVr.
    std::map<QString, Zbir> redovi(int vrsta, const FilterRobnoRek& filter, const QStringList& kljuc,
                                   ado::Recordset* ukupno = nullptr, const QString& top = QStringLiteral("50"))
    {
        // A condition object keeps its price type between calls, as uslovi shows, so each call
        // builds its own and no earlier filter can influence the query.
        UslovRobnoRek u(f->con());
        const goods::UpitRekapitulacije q = RR::upit(vrsta, u, filter, false, top);
        ado::Recordset rs;
        std::map<QString, Zbir> out;
        // When the query fails, its text and the database's message go to the log and the map
        // comes back empty, with ukupno left unopened.
        if (!rs.open(q.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, q.parametri)) {
            qWarning("%s\n%s", qPrintable(q.sql), qPrintable(f->con().lastErrorText()));
            return out;
        }
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList k;
            for (const QString& c : kljuc)
                k << tekst(rs.value(c));
            // The key joins the columns in the order asked for, so partner 000001 with group 5
            // gives "000001|5". Callers must build their expected keys in that order. Rows that
            // share a key are added together, so the map's size counts distinct keys, not rows.
            Zbir& z = out[k.join(u'|')];
            z.prodajna += MojModul::NzBroj(rs.value(QStringLiteral("ProdajnaVr")));
            z.nabavna += MojModul::NzBroj(rs.value(QStringLiteral("NabavnaVr")));
        }
        // The totals are a second query with a parameter list of its own. They are opened only
        // when the caller wants them and the kind has them; kinds 9 and 13 return an empty text
        // here.
        if (ukupno && !q.ukupno.isEmpty())
            ukupno->open(q.ukupno, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, q.parametriUkupno);
        return out;
    }
    // The filter shared by the output tests: option 0 adds no location term, and the summary code
    // "2" stands for the whole range Promena >= 200, not for one type.
    static FilterRobnoRek izlazi()
    {
        FilterRobnoRek fl;
        fl.opcijaObjekta = 0;
        fl.promena = QStringLiteral("2");
        return fl;
    }

private slots:
    // The dialect rows are global data, so each test below runs once for each of them, multiplied
    // by its own data rows.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Built anew before each data row, so nothing a test leaves in its database or objects
        // reaches the next one.
        f = std::make_unique<test::RobnoRekFixture>();
        if (!f->pripremiRekap(dialect)) {
            const bool pg = dialect == 3;
            // Both macros below return from init, so the fixture is released first. A PostgreSQL
            // run is skipped only when no server is configured; a configured server that cannot be
            // prepared is a failure, as is any failure on the other dialect.
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    // The terms in their order, each value bound; the condition runs on the view.
    void uslovi_data()
    {
        QTest::addColumn<FilterRobnoRek>("filter");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("parametri");
        QTest::addColumn<int>("tipCene");
        FilterRobnoRek fl;
        fl.objekat = QStringLiteral("01");
        fl.promena = QStringLiteral("1");
        // The summary code 1 becomes a fixed range, so only the location is bound. The range term
        // ends in a space of its own, which gives two spaces before a following "and" in later
        // rows; the texts are compared to the character.
        QTest::newRow("defaults") << fl << false << " where Objekat = ? and Promena < 200 " << QStringList{"01"} << 0;
        // The base for rows that test one term alone. With no term at all the condition is an
        // empty text without "where", so it can be appended to a query as it stands.
        FilterRobnoRek nista;
        nista.opcijaObjekta = 0;
        QTest::newRow("no filter") << nista << false << "" << QStringList{} << 0;
        FilterRobnoRek doDana = nista;
        // The upper bound is the following day with a strict "<": 12 March is bound as 2024-03-13,
        // which keeps documents that carry a time on the 12th.
        doDana.doDatuma = QDate(2024, 3, 12);
        doDana.promena = QStringLiteral("2");
        QTest::newRow("to date only") << doDana << false << " where Datum < ? and Promena >= 200 "
                                      << QStringList{"2024-03-13"} << 0;
        FilterRobnoRek period = nista;
        period.odDatuma = QDate(2024, 3, 2);
        period.doDatuma = QDate(2024, 3, 5);
        QTest::newRow("period") << period << false << " where Datum >= ? AND Datum < ?"
                                << QStringList{"2024-03-02", "2024-03-06"} << 0;
        // The supplier's column depends on the type. For inputs it is the document's Partner; for
        // outputs, for the single type 201 and with no type given it is Dobavljac. The next four
        // rows walk through these cases.
        FilterRobnoRek dob = fl;
        dob.dobavljac = QStringLiteral("000001");
        QTest::newRow("supplier of inputs") << dob << false << " where Objekat = ? and Promena < 200  and Partner = ?"
                                            << QStringList{"01", "000001"} << 0;
        dob.promena = QStringLiteral("2");
        QTest::newRow("supplier of outputs") << dob << false
                                             << " where Objekat = ? and Promena >= 200  and Dobavljac = ?"
                                             << QStringList{"01", "000001"} << 0;
        // A single type is compared for equality and bound, unlike the summary codes 1 and 2,
        // whose limit of 200 stands in the text.
        dob.promena = QStringLiteral("201");
        QTest::newRow("supplier of type 201") << dob << false << " where Objekat = ? and Promena = ? and Dobavljac = ?"
                                              << QStringList{"01", "201", "000001"} << 0;
        FilterRobnoRek samoDob = nista;
        samoDob.dobavljac = QStringLiteral("000001");
        QTest::newRow("supplier alone") << samoDob << false << " where Dobavljac = ?" << QStringList{"000001"} << 0;
        FilterRobnoRek kupac = nista;
        kupac.kupac = QStringLiteral("12");
        QTest::newRow("customer prefix") << kupac << false << " where Partner LIKE ? ESCAPE '\\'" << QStringList{"12%"} << 0;
        FilterRobnoRek obrien = nista;
        obrien.dobavljac = QStringLiteral("O'Brien");
        // The percent sign here is typed data. It is escaped to O'B\% before the prefix wildcard
        // is added, giving O'B\%%, so only the last sign works as a wildcard. The apostrophe needs
        // no doubling because the value is bound.
        obrien.kupac = QStringLiteral("O'B%");
        QTest::newRow("apostrophe bound") << obrien << false << " where Dobavljac = ? and Partner LIKE ? ESCAPE '\\'"
                                          << QStringList{"O'Brien", "O'B\\%%"} << 0;
        FilterRobnoRek pc = nista;
        // The same code gives two conditions: without the switch PC1 is a prefix, PC1%, and with
        // it only the first letter, P, is compared. PC1A and XX below are matched exactly.
        pc.uObjekat = QStringLiteral("PC1");
        QTest::newRow("profit centre, prefix") << pc << false << " where U_Objekat LIKE ? ESCAPE '\\'"
                                               << QStringList{"PC1%"} << 0;
        QTest::newRow("profit centre, switch") << pc << true << " where SUBSTR(U_Objekat, 1, 1) = ?" << QStringList{"P"}
                                               << 0;
        pc.uObjekat = QStringLiteral("PC1A");
        QTest::newRow("shop, exact") << pc << true << " where U_Objekat = ?" << QStringList{"PC1A"} << 0;
        pc.uObjekat = QStringLiteral("XX");
        QTest::newRow("unknown code, exact") << pc << false << " where U_Objekat = ?" << QStringList{"XX"} << 0;
        FilterRobnoRek nc = fl;
        // The text is the same as for location 01; what differs is the price type 1 that the
        // location leaves in the condition object.
        nc.objekat = QStringLiteral("03");
        QTest::newRow("purchase-price location") << nc << false << " where Objekat = ? and Promena < 200 "
                                                 << QStringList{"03"} << 1;
        FilterRobnoRek shops = fl;
        // All locations of type 3 are chosen through a subquery with the type bound. No single
        // location is named, so the price type has to be 0 again.
        shops.opcijaObjekta = 3;
        QTest::newRow("all shops") << shops << false
                                   << " where (Objekat IN (SELECT tob.Objekat FROM Objekat tob WHERE tob.Tip = ?)) and "
                                      "Promena < 200 "
                                   << QStringList{"3"} << 0;
        FilterRobnoRek grupa = nista;
        grupa.grupa = 5;
        // A type that does not read as a number drops its term entirely; only the group remains.
        grupa.promena = QStringLiteral("x1");
        QTest::newRow("group, a type that is no number") << grupa << false << " where grupa = ?" << QStringList{"5"} << 0;
        FilterRobnoRek prazanObj = fl;
        // An empty location omits the term. Comparing with an empty code would instead find only
        // rows whose location is empty.
        prazanObj.objekat = QString();
        QTest::newRow("one location, empty box") << prazanObj << false << " where Promena < 200 " << QStringList{} << 0;
    }
    void uslovi()
    {
        QFETCH(FilterRobnoRek, filter);
        QFETCH(bool, marevanka);
        UslovRobnoRek u(f->con());
        // A purchase-price location first: all shops must reset the price type.
        FilterRobnoRek nc;
        nc.objekat = QStringLiteral("03");
        // The result is dropped on purpose; the call is made for the price type it leaves behind.
        // The tested call must use the same object, or a price type that was not reset would go
        // unnoticed.
        u.UslovRobnoSve(nc, false);
        const goods::UslovSql s = u.UslovRobnoSve(filter, marevanka);
        QTEST(s.tekst, "tekst");
        // The bound values are compared as text, dates in ISO form, so one string column serves
        // for codes, numbers and dates: QDate(2024, 3, 13) becomes 2024-03-13.
        QStringList p;
        for (const QVariant& v : s.parametri)
            p << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        QTEST(p, "parametri");
        QFETCH(int, tipCene);
        // The price type is compared only for the location options other than 0 and 2. For the
        // rows built on nista the 0 in the table is therefore just a filler.
        if (filter.opcijaObjekta != 0 && filter.opcijaObjekta != 2)
            QCOMPARE(u.tipCene, tipCene);
        // The condition stands in a query on the view.
        QVERIFY2(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoSve") + s.tekst, s.parametri).isValid(),
                 qPrintable(f->con().lastErrorText()));
    }

    // The base-table form names the ledger's and the items' columns, loads
    // no location and runs over Robno joined with its lines and items.
    void osnovniOblik()
    {
        UslovRobnoRek u(f->con());
        FilterRobnoRek fl;
        fl.objekat = QStringLiteral("03");
        fl.promena = QStringLiteral("1");
        fl.dobavljac = QStringLiteral("000001");
        fl.grupa = 5;
        fl.uObjekat = QStringLiteral("PC1");
        const goods::UslovSql s = u.UslovRobno(fl, true);
        QCOMPARE(s.tekst, QStringLiteral(" where Robno.Objekat = ? and Robno.Promena < 200  and Robno.Partner = ? and "
                                         "Artikli.Grupa = ? and SUBSTR(Robno.U_Objekat, 1, 1) = ?"));
        // Location 03 sets price type 1 in the view's form. That it stays 0 here shows this form
        // did not look the location up.
        QCOMPARE(u.tipCene, 0);
        fl.promena = QStringLiteral("2");
        // For outputs the supplier comes from the item, so a query using this condition must join
        // Artikli; the count below does. It checks only that the statement runs, as COUNT gives a
        // value even when nothing matches.
        QVERIFY(u.UslovRobno(fl, false).tekst.contains(QLatin1String("Artikli.Dobavljac = ?")));
        QVERIFY(u.UslovRobno(fl, false).tekst.contains(QLatin1String("Robno.U_Objekat LIKE ?")));
        const goods::UslovSql o = u.UslovRobno(fl, false);
        QVERIFY2(f->con()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Robno INNER JOIN RobnoStavke ON RobnoStavke.Protokol = "
                                            "Robno.Protokol LEFT JOIN Artikli ON Artikli.Sifra = RobnoStavke.Sifra")
                                 + o.tekst,
                             o.parametri)
                     .isValid(),
                 qPrintable(f->con().lastErrorText()));
    }

    // The receiving-location terms select the lines they name.
    void primaUObjekat()
    {
        const auto broj = [this](const QString& kod, bool marevanka) {
            FilterRobnoRek fl = izlazi();
            fl.uObjekat = kod;
            UslovRobnoRek u(f->con());
            const goods::UslovSql s = u.UslovRobnoSve(fl, marevanka);
            return f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoSve") + s.tekst, s.parametri).toInt();
        };
        // Counted over all seeded lines, while the query sees outputs only. The two agree as long
        // as no input line names PC1A as its receiving location.
        int pc1a = 0;
        for (const Linija& l : f->linije)
            pc1a += l.uObjekat == QLatin1String("PC1A");
        QVERIFY(pc1a > 0);
        QCOMPARE(broj(QStringLiteral("PC1"), false), pc1a);
        // With the switch the condition takes each output whose receiving location begins with P,
        // so equal counts also require that the seed has no other such location among its outputs.
        QCOMPARE(broj(QStringLiteral("PC1"), true), pc1a);
        // PC is matched exactly, not as a prefix. As a prefix it would have found the PC1A lines.
        QCOMPARE(broj(QStringLiteral("PC"), false), 0);
        QCOMPARE(broj(QStringLiteral("PC1A"), false), pc1a);
    }

    // Every grouped kind over all outputs: its rows are the sums of the
    // lines of each group; the totals cover every line of the filter.
    void vrste_data()
    {
        // Kinds 9, 10 and 13 are absent because they need other checks: objektiPrijema covers 9
        // and 13, prvihN covers 10.
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QStringList>("kljuc");
        QTest::newRow("1 documents") << 1 << QStringList{"Dokument"};
        QTest::newRow("2 partners") << 2 << QStringList{"Partner"};
        QTest::newRow("3 groups") << 3 << QStringList{"Grupa"};
        QTest::newRow("4 categories") << 4 << QStringList{"Kategorija"};
        QTest::newRow("5 types") << 5 << QStringList{"Promena"};
        QTest::newRow("6 payment") << 6 << QStringList{"Placanje"};
        QTest::newRow("7 locations") << 7 << QStringList{"Objekat"};
        QTest::newRow("8 articles") << 8 << QStringList{"Artikal"};
        QTest::newRow("11 partners and groups") << 11 << QStringList{"Partner", "Grupa"};
        QTest::newRow("12 partners and categories") << 12 << QStringList{"Partner", "Kategorija"};
    }
    void vrste()
    {
        QFETCH(int, vrsta);
        QFETCH(QStringList, kljuc);
        std::map<QString, Zbir> ocekivano;
        Zbir svi;
        for (const Linija& l : f->linije) {
            // Mirrors the term Promena >= 200 that izlazi() puts into the query; the two limits
            // have to change together.
            if (l.promena < 200)
                continue;
            // Added before the kind is looked at, so the totals include lines that form no group.
            // For kind 12 no row is expected, yet its totals must equal the sum of all outputs.
            dodajIzlaz(svi, l);
            QString k;
            switch (vrsta) {
            case 1: k = l.dokument; break;
            case 2: k = l.partner; break;
            case 3: k = QString::number(l.grupa()); break;
            case 4: k = QString::number(l.kategorija()); break;
            case 5: k = QString::number(l.promena); break;
            case 6: k = QString::number(l.placanje); break;
            case 7: k = l.objekat; break;
            case 8: k = l.artikal(); break;
            case 11: k = l.partner + u'|' + QString::number(l.grupa()); break;
            // The partners-and-categories kind joins the line's group with
            // the level-4 rows: no group code is a category here.
            default: continue;
            }
            dodajIzlaz(ocekivano[k], l);
        }
        ado::Recordset ukupno;
        const std::map<QString, Zbir> dobijeno = redovi(vrsta, izlazi(), kljuc, &ukupno);
        // With equal sizes and each expected key found below, no unexpected group can remain in
        // the result.
        QCOMPARE(dobijeno.size(), ocekivano.size());
        for (const auto& [k, z] : ocekivano) {
            QVERIFY2(dobijeno.count(k), qPrintable(k));
            QVERIFY2(test::RobnoRekFixture::naCent(dobijeno.at(k).prodajna, z.prodajna), qPrintable(k));
            QVERIFY2(test::RobnoRekFixture::naCent(dobijeno.at(k).nabavna, z.nabavna), qPrintable(k));
        }
        QVERIFY(!ukupno.eof());
        QVERIFY(test::RobnoRekFixture::naCent(MojModul::NzBroj(ukupno.value(QStringLiteral("ProdajnaVr"))), svi.prodajna));
        QVERIFY(test::RobnoRekFixture::naCent(MojModul::NzBroj(ukupno.value(QStringLiteral("NabavnaVr"))), svi.nabavna));
        // Discount and tax are checked here only, since redovi does not read them from the rows.
        QVERIFY(test::RobnoRekFixture::naCent(MojModul::NzBroj(ukupno.value(QStringLiteral("Rabat"))), svi.rabat));
        QVERIFY(test::RobnoRekFixture::naCent(MojModul::NzBroj(ukupno.value(QStringLiteral("PDV"))), svi.pdv));
    }

    // "101" is one input type: the input value columns, yet the print takes
    // the output layout, as only the summary code 1 selects the input one.
    void ulazniTip()
    {
        FilterRobnoRek fl;
        fl.opcijaObjekta = 0;
        fl.promena = QStringLiteral("101");
        QVERIFY(RR::ulaz(fl.promena));
        UslovRobnoRek u(f->con());
        const goods::UpitRekapitulacije q = RR::upit(8, u, fl, false, QStringLiteral("50"));
        QVERIFY(q.sql.contains(QLatin1String("SUM(Ulaz) as Ulaz")));
        QCOMPARE(RR::izvestaj(8, fl.promena, false), QStringLiteral("RekPrvihXXXIzlaz"));
        QCOMPARE(RR::izvestaj(10, QStringLiteral("1"), false), QStringLiteral("RekPrvihXXXUlaz"));
        // Inputs at a purchase-price location carry the line amount in the purchase value.
        fl.promena = QStringLiteral("1");
        // The expected input values use the input side of each line. The filter is now the summary
        // code 1, so all types below 200 count, not just 101.
        std::map<QString, Zbir> ocekivano;
        for (const Linija& l : f->linije)
            if (l.promena < 200) {
                Zbir& z = ocekivano[l.dokument];
                z.nabavna += l.nabVrUlaz();
                z.prodajna += l.prodVrUlaz() + l.iznosUlaz;
            }
        const std::map<QString, Zbir> dobijeno = redovi(1, fl, {QStringLiteral("Dokument")});
        QCOMPARE(dobijeno.size(), ocekivano.size());
        for (const auto& [k, z] : ocekivano) {
            QVERIFY2(test::RobnoRekFixture::naCent(dobijeno.at(k).prodajna, z.prodajna), qPrintable(k));
            QVERIFY2(test::RobnoRekFixture::naCent(dobijeno.at(k).nabavna, z.nabavna), qPrintable(k));
        }
    }

    // The first N articles are those of the highest value, in that order.
    void prvihN()
    {
        std::map<QString, Zbir> poArtiklu;
        for (const Linija& l : f->linije)
            if (l.promena > 200)
                dodajIzlaz(poArtiklu[l.artikal()], l);
        // There must be more articles than the seven asked for, or the limit would cut nothing
        // off.
        QVERIFY(poArtiklu.size() > 7);
        QList<QPair<double, QString>> red;
        // The value is negated so that an ascending sort puts the highest first: 80 and 50 become
        // -80 and -50. Articles of equal value then follow in the order of their code.
        for (const auto& [k, z] : poArtiklu)
            red << qMakePair(-z.prodajna, k);
        std::sort(red.begin(), red.end());
        UslovRobnoRek u(f->con());
        const goods::UpitRekapitulacije q = RR::upit(10, u, izlazi(), false, QStringLiteral("7"));
        ado::Recordset rs;
        QVERIFY(rs.open(q.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, q.parametri));
        QCOMPARE(rs.recordCount(), 7);
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            QCOMPARE(tekst(rs.value(QStringLiteral("Artikal"))), red[i].second);
            QVERIFY(test::RobnoRekFixture::naCent(MojModul::NzBroj(rs.value(QStringLiteral("ProdajnaVr"))), -red[i].first));
        }
        QCOMPARE(RR::naslov(10, QStringLiteral("7")), QStringLiteral("Prvih 7 artikala po prometu "));
        // An empty count falls back to 50.
        QCOMPARE(RR::brojPrvih(QString()), 50);
    }

    // The receiving-location kinds read the base tables and sum the line
    // prices to the cent; they have no totals.
    void objektiPrijema()
    {
        std::map<QString, double> po9, po13;
        for (const Linija& l : f->linije) {
            // Each line is rounded before it is added, and the order matters: two lines of 0.125
            // give 0.13 + 0.13 = 0.26, while rounding their sum once would give 0.25.
            const double prodaja = std::round((l.izlaz * l.cena + l.iznosIzlaz) * 100) / 100;
            // Beside the receiving location the name of the issuing one.
            po9[(l.uObjekat.isEmpty() ? QStringLiteral("-") : l.uObjekat) + u'|'
                + (l.objekat == QLatin1String("01") ? QStringLiteral("Magacin") : QStringLiteral("Prodavnica"))] += prodaja;
            po13[(l.uObjekat.isEmpty() ? QStringLiteral("-") : l.uObjekat) + u'|' + QString::number(l.grupa())] += prodaja;
        }
        FilterRobnoRek fl = izlazi();
        // Without a type no Promena term narrows the query, so inputs take part as well. The maps
        // above hold a key for each seeded group even when its sum is zero, and the row count is
        // compared with them.
        fl.promena = QString();
        for (int vrsta : {9, 13}) {
            UslovRobnoRek u(f->con());
            const goods::UpitRekapitulacije q = RR::upit(vrsta, u, fl, false, QStringLiteral("50"));
            QVERIFY(q.ukupno.isEmpty());
            ado::Recordset rs;
            QVERIFY2(rs.open(q.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, q.parametri),
                     qPrintable(f->con().lastErrorText()));
            const std::map<QString, double>& ocekivano = vrsta == 9 ? po9 : po13;
            QCOMPARE(size_t(rs.recordCount()), ocekivano.size());
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QString k = tekst(rs.value(QStringLiteral("U_Objekat")));
                // Kind 13 returns the group number in the column Kategorija, kind 9 the issuing
                // location's name in Naziv. A line without a receiving location, issued at 01, has
                // the key "-|Magacin" for kind 9.
                k += u'|' + tekst(rs.value(vrsta == 13 ? QStringLiteral("Kategorija") : QStringLiteral("Naziv")));
                QVERIFY2(ocekivano.count(k), qPrintable(k));
                QVERIFY2(test::RobnoRekFixture::naCent(MojModul::NzBroj(rs.value(QStringLiteral("Prodaja"))), ocekivano.at(k)),
                         qPrintable(k));
            }
        }
        // A location condition names the document's location in both.
        fl.opcijaObjekta = 1;
        // The rows are grouped by U_Objekat, but this condition has to stay on Robno.Objekat, the
        // location that issued the document.
        fl.objekat = QStringLiteral("02");
        UslovRobnoRek u(f->con());
        QVERIFY(RR::upit(13, u, fl, false, {}).sql.contains(QLatin1String("Robno.Objekat = ?")));
    }

    // Report names and titles by kind.
    void izvestaji_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("0 as 1") << 0 << false << "RekDokumenti";
        QTest::newRow("7") << 7 << false << "RekPromeneNaciniPlacanja";
        QTest::newRow("9") << 9 << false << "RekIzlazUObjekte";
        QTest::newRow("9 switch") << 9 << true << "RekIzlazUObjekteZK";
        QTest::newRow("13 switch") << 13 << true << "RekObjektiGrupeZK";
        // One past the last kind: both the report name here and the query text in izvestaji come
        // back empty. Kind 0, by contrast, is handled like kind 1 and has a query.
        QTest::newRow("14") << 14 << false << "";
    }
    void izvestaji()
    {
        QFETCH(int, vrsta);
        QFETCH(bool, marevanka);
        QTEST(RR::izvestaj(vrsta, QStringLiteral("2"), marevanka), "izvestaj");
        UslovRobnoRek u(f->con());
        QCOMPARE(RR::upit(vrsta, u, izlazi(), false, {}).sql.isEmpty(), vrsta > 13);
    }

    // Every report the window prints has its layout in the shipped file.
    void izvestajiURekRobnog()
    {
        reports::ReportError greska;
        const QString put = QStringLiteral(VRK_REPORT_DEFINITIONS "/RekRobnog.xml");
        const QStringList imena = reports::DefinitionLoader::reportNames(put, &greska);
        QStringList trazeno;
        for (int v = 1; v <= goods::kBrojVrsta; ++v)
            for (bool m : {false, true})
                for (const char* p : {"1", "2"})
                    trazeno << RR::izvestaj(v, QLatin1String(p), m);
        // Several combinations of kind, type and switch share one layout, so duplicates go first.
        // The exact count of 15 means that adding or merging a report name requires changing this
        // number too.
        trazeno.removeDuplicates();
        QCOMPARE(trazeno.size(), 15);
        for (const QString& t : trazeno) {
            QVERIFY2(imena.contains(t), qPrintable(t));
            // Being listed is not enough; the definition must also load by its name.
            QVERIFY2(reports::DefinitionLoader::load(put, t, &greska), qPrintable(t));
        }
    }

    // Nothing found: no rows, and the totals come back empty.
    void prazno()
    {
        FilterRobnoRek fl = izlazi();
        fl.odDatuma = QDate(2030, 1, 1);
        ado::Recordset ukupno;
        QVERIFY(redovi(3, fl, {QStringLiteral("Grupa")}, &ukupno).empty());
        // Totals over no lines still give one row, as SQL aggregates without grouping do, and its
        // sums are NULL. A reader of the totals must therefore expect NULL and not wait for an end
        // of data.
        QVERIFY(!ukupno.eof());
        QVERIFY(ukupno.value(0).isNull());
    }

    // The to-day counts a document whatever time it carries.
    void doDanaSaVremenom()
    {
        FilterRobnoRek fl = izlazi();
        // The same day at both ends becomes Datum >= 2024-03-12 and Datum < 2024-03-13, so a
        // document stamped 15:30 that day is inside.
        fl.odDatuma = QDate(2024, 3, 12);
        fl.doDatuma = QDate(2024, 3, 12);
        QCOMPARE(redovi(1, fl, {QStringLiteral("Dokument")}).size(), size_t(1));
    }

    // The view's columns in their order.
    void kolonePogleda()
    {
        ado::Recordset rs;
        // The condition is false for every row, so only the column list comes back.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM RobnoSve WHERE 1 = 0"), f->con()));
        const QStringList imena = goods::RobnoSve::kolone();
        QCOMPARE(imena.size(), 41);
        QCOMPARE(rs.fieldCount(), 41);
        // Both sizes are checked first, so the index is valid on both sides. Names are compared in
        // lower case because PostgreSQL folds unquoted names to it.
        for (int i = 0; i < 41; ++i)
            QCOMPARE(rs.field(i).name().toLower(), imena[i].toLower());
    }
};

// The test class with Q_OBJECT is declared in this source file, so the moc include has to follow
// it for its slots to be found.
VRK_TEST_GUILESS_MAIN(TstRobnoRek)
#include "tst_robnorek.moc"
