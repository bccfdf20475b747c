// The costing wizard's engine on both databases: where the lines come
// from, their stock prices and header sums, the costing it writes or
// extends, the till document and the un-posting of the delivery notes.
#include "testsupport/TestMain.h"
#include "costing/engine/KalkWizardIzvori.h"
#include "costing/engine/KalkWizardUpis.h"
#include "costing/tests/KalkWizardFixture.h"

#include "platform/ado/Recordset.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::costing;

// Runs the costing wizard's engine against a real database and checks its results row by row. The
// global data rows choose the dialect, so each test slot runs once per dialect, with a fixture
// that init builds and cleanup drops. A test seeds documents through the fixture, takes a query
// from a source function or calls an engine function, and compares the returned rows or the stored
// tables with exact text or numbers. Rows travel as positional lists, so an index means something
// different in the retail layout than in the wholesale one. Within a test the steps share one
// database, so later expectations depend on what earlier steps stored.
class TstKalkWizard : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkWizardFixture> f;

    // The rows of a source as "col|col|...".
    QStringList izvor(const UpitStavki& u) { return f->redovi(u.sql, u.vrednosti); }
    // Reads a source into rows addressed by column position, the form the engine functions take. A
    // failed select is logged and gives an empty list, which looks the same as a query that found
    // nothing, so the warning in the log tells the two apart.
    RedoviStavki citaj(const UpitStavki& u)
    {
        RedoviStavki out;
        QSqlQuery q;
        if (!f->con().select(q, u.sql, u.vrednosti)) {
            qWarning("%s", qPrintable(f->con().lastErrorText()));
            return out;
        }
        while (q.next()) {
            QVariantList r;
            // The width comes from the query, not from a layout, so the tests can check how many
            // columns a source returns.
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    }
    // Builds one retail row with 14 columns. The quantity is a QVariant so that tests can pass
    // null, empty text or zero as well as a number. The tariff rate lands at 9 and the input VAT
    // rate at 13; the two are separate, and the latter is 0 unless given.
    static QVariantList mpRed(int sifra, const QVariant& kol, double fak, double cena, double stopa, double pdv = 0)
    {
        // Artikal, Naziv, Kolicina, FakCena, Rabat, Cena, PrCenaKom, Sifra, Tarifa, Stopa, MarzaPr, Komada, Grama, StopaPDV
        return {QString(), QString(), kol, fak, 0, cena, 0, sifra, QStringLiteral("P1"), stopa, 0, 0, 0, pdv};
    }
    // A complete header that passes validation, so a test changes just the field it is about.
    // Dates and amounts are text, as upisi takes them, while the two rates are Money. The third
    // rate of 5 is set here for every year, though whether it is stored depends on the year given
    // to the engine.
    static ZaglavljeKalk zaglavlje(const QString& dokument, const QString& partner)
    {
        ZaglavljeKalk z;
        z.dokument = dokument;
        z.objekat = QStringLiteral("02");
        z.uObjekat = QStringLiteral("01");
        z.datum = QStringLiteral("02.05.2024");
        z.dospece = QStringLiteral("02.05.2024");
        z.partner = partner;
        z.brFakture = QStringLiteral("F-1");
        z.datumFakture = QStringLiteral("02.05.2024");
        z.iznos = QStringLiteral("10.00");
        z.iznosPdv = QStringLiteral("2.10");
        z.iznosPdv2 = QStringLiteral("0.00");
        z.stopaPdv = Money::fromInt(21);
        z.stopaPdv3 = Money::fromInt(5);
        z.tipKPdv = 1;
        return z;
    }

private slots:
    // Adding the rows in initTestCase_data makes them global: Qt Test repeats every slot for each
    // row, and init picks the row up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkWizardFixture>();
        // The fixture is released before QSKIP because the macro returns from init at once, and
        // nothing after it would run.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiWizard());
    }
    void cleanup() { f.reset(); }

    void invoiceNumbersCompareAsText()
    {
        // The quantity equals the invoice's number in the list, so a quantity in the result tells
        // which invoice it came from. The prices differ too (11, 12, 13 and so on), because lines
        // of one item at one price would be summed and the invoices could no longer be told apart.
        for (const auto& [broj, dok] : QList<QPair<int, QString>>{
                 {1, QStringLiteral("100")}, {2, QStringLiteral("1000")}, {3, QStringLiteral("150")},
                 {4, QStringLiteral("200")}, {5, QStringLiteral("3")}, {6, QStringLiteral("20")}})
            QVERIFY(f->racun(broj, dok, QDate(2024, 5, 2), QStringLiteral("0001"), {{1, double(broj), 10.0 + broj}}));
        KriterijumStavki k;
        // As text, "200" and "3" sort after the upper limit "20", while "1000" falls between "100"
        // and "150". The range therefore takes invoices 1, 2, 3 and 6, with both limits included;
        // a numeric comparison of 100 to 20 would take none.
        k.odBroja = QStringLiteral("100");
        k.doBroja = QStringLiteral("20");
        // Retail layout: quantity at 2, item id at 7; text order takes 100, 1000, 150 and 20.
        QStringList kolicine;
        for (const QVariantList& r : citaj(izvori::stavkeRacunaPoBroju(true, k, {})))
            kolicine << QString::number(r[2].toDouble());
        // Sorted so that the check does not depend on the order in which the database returns the
        // rows.
        kolicine.sort();
        QCOMPARE(kolicine, QStringList({"1", "2", "3", "6"}));
        // Two lines of one item at one price are summed; the selling price carries the tax.
        QVERIFY(f->racun(7, QStringLiteral("X"), QDate(2024, 5, 2), QStringLiteral("0001"),
                         {{1, 2, 10, 10}, {1, 3, 10, 10}, {1, 1, 12}}));
        k.odBroja = QStringLiteral("X");
        k.doBroja.clear();
        const QStringList x = izvor(izvori::stavkeRacunaPoBroju(true, k, {}));
        // Three lines give two rows: 2 + 3 at price 10 merge into 5, and the line at 12 stays
        // apart because its price differs.
        QCOMPARE(x.size(), 2);
        // The selling price at 5 is 10 less 10 percent, 9.00, plus 21 percent tax, 10.89. The
        // price at 6 stays at 10.
        QVERIFY(x.contains(QStringLiteral("000100|Kafa|5|10|10|10.89|10|1|P1|21|0|0|250")));
        // A wholesale target reads the item id at 6 and the rate at 8.
        const RedoviStavki vp = citaj(izvori::stavkeRacunaPoBroju(false, k, {}));
        // The wholesale row is one column shorter than the 13 of the retail row above, so the item
        // id and the rate must be read through the layout and not by retail positions.
        QCOMPARE(vp.first().size(), 12);
        QCOMPARE(vp.first()[RasporedStavki{false}.sifra()].toInt(), 1);
        QCOMPARE(vp.first()[RasporedStavki{false}.stopa()].toDouble(), 21.0);
        // A phased tariff keeps the invoice price under the option; line by line under the other.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Tarife SET Fazni = 1 WHERE Tarifa = 'P1'")}));
        OpcijeIzvora o;
        // With the tariff phased, the price at 5 is 10 and 12, with neither discount nor tax
        // applied. Without the option and the phased tariff the first one was 10.89.
        o.ceneAlkoholMpKalk = true;
        QStringList cene;
        for (const QVariantList& r : citaj(izvori::stavkeRacunaPoBroju(true, k, o)))
            cene << QString::number(r[5].toDouble());
        cene.sort();
        QCOMPARE(cene, QStringList({"10", "12"}));
        // Resetting the options clears the previous flag, so the next result comes from sorvinaj
        // alone.
        o = OpcijeIzvora{};
        o.sorvinaj = true;
        // The lines of 2 and 3 are no longer merged, and each quantity is repeated at 11, where
        // the summed form had 0. This list is not sorted, so the order of the rows is part of the
        // expectation.
        QCOMPARE(izvor(izvori::stavkeRacunaPoBroju(true, k, o)),
                 QStringList({"000100|Kafa|2|10|10|10|10|1|P1|21|0|2|250", "000100|Kafa|3|10|10|10|10|1|P1|21|0|3|250",
                              "000100|Kafa|1|12|0|12|12|1|P1|21|0|1|250"}));
        // A supplier narrows the search.
        k.dobavljac = QStringLiteral("0002");
        QVERIFY(izvor(izvori::stavkeRacunaPoBroju(true, k, {})).isEmpty());
    }

    void invoiceDatesAndOtherBookkeeping()
    {
        QVERIFY(f->racun(1, QStringLiteral("A"), QDate(2024, 5, 2), QStringLiteral("0001"),
                         {{1, 2, 10}, {5000001, 4, 1}}));
        QVERIFY(f->racun(2, QStringLiteral("B"), QDate(2024, 5, 9), QStringLiteral("0001"), {{2, 1, 5}}));
        KriterijumStavki k;
        k.odDatuma = QDate(2024, 5, 2);
        k.samoDrugiDatum = false;
        // A first date without a second one means that single day: both lines of invoice A come
        // back, but not the line of invoice B a week later.
        QCOMPARE(izvor(izvori::stavkeRacunaPoDatumu(true, k, QString(), {})).size(), 2);
        k.doDatuma = QDate(2024, 5, 9);
        // With both dates set the range includes its two ends, so B's line of 9 May makes it
        // three.
        QCOMPARE(izvor(izvori::stavkeRacunaPoDatumu(true, k, QString(), {})).size(), 3);
        // Only the second date: nothing qualifies.
        KriterijumStavki drugi;
        drugi.doDatuma = QDate(2024, 5, 9);
        drugi.samoDrugiDatum = true;
        QVERIFY(izvor(izvori::stavkeRacunaPoDatumu(true, drugi, QString(), {})).isEmpty());
        // Bookkeeping "5" leaves out its own ids, at the master's purchase price, without discount.
        OpcijeIzvora o;
        // Both price settings must give the same selection and a zero discount, so the filter on
        // item ids cannot depend on where the price comes from.
        for (bool saStanja : {false, true}) {
            o.cenaSaStanja = saStanja;
            const RedoviStavki r = citaj(izvori::stavkeRacunaPoDatumu(false, k, QStringLiteral("5"), o));
            // Three lines lie in the date range; 5000001 is dropped, which leaves items 1 and 2.
            QCOMPARE(r.size(), 2);
            for (const QVariantList& red : r) {
                QVERIFY(red[6].toInt() < 5000000);
                QCOMPARE(red[4].toDouble(), 0.0);
            }
        }
        // Another code keeps them.
        QCOMPARE(citaj(izvori::stavkeRacunaPoDatumu(true, k, QStringLiteral("7"), o)).size(), 3);
        QCOMPARE(izvori::porukaDrugeBaze(QStringLiteral("9")),
                 QStringLiteral("Baza podataka za knjigovodstvo 9 nemoza da se otvori"));
    }

    void ledgerTillAndCopySources()
    {
        QVERIFY(f->otpremnica(10, QStringLiteral("O-1"), QStringLiteral("0001"), {{1, 2, 10, 10}, {1, 3, 10, 10}}));
        KriterijumStavki k;
        k.odBroja = QStringLiteral("O-1");
        OpcijeIzvora o;
        // Output quantities summed; the price with discount and tax to three decimals.
        QCOMPARE(izvor(izvori::stavkeOtpremnica(true, k, o)),
                 QStringList({"000100|Kafa|5|10|10|10.89|10.89|1|P1|21|0|0|250"}));
        // Wholesale target: the item id where the wholesale readers look.
        QCOMPARE(citaj(izvori::stavkeOtpremnica(false, k, o)).first()[6].toInt(), 1);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum) "
                                          "VALUES (1, 'D-1', 210, '2024-05-02')"),
                           QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) "
                                          "VALUES (1, 1, 1, 2, 12.10, 0)")}));
        k.odBroja = QStringLiteral("D-1");
        // A till price already contains the tax, so the invoice price is worked back from it:
        // 12.10 / 1.21 = 10.
        QCOMPARE(izvor(izvori::stavkeIzlaza(true, k)), QStringList({"000100|Kafa|2|10|0|12.1|12.1|1|P1|21|0|0|250"}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2024, 5, 1), QStringLiteral("02"),
                               {{5, 100, 10, 0, 130.68}, {3, 10, 0, 0, 13.91, 2}}));
        const UpitStavki u = izvori::stavkeKalkulacije(true, 1);
        // The VAT column travels with the query because its position depends on the layout: 13 for
        // retail, 10 for wholesale. Here it follows the 13 columns that the other retail sources
        // return.
        QCOMPARE(u.kolonaPdv, 13);
        const RedoviStavki r = citaj(u);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.first().size(), 14);
        QCOMPARE(r.first()[13].toDouble(), 21.0);
        QCOMPARE(izvori::stavkeKalkulacije(false, 1).kolonaPdv, 10);
        // The typed number's first five characters pick the source, case-sensitive.
        QCOMPARE(izvori::vrstaBroja(QStringLiteral("O-7")), izvori::VrstaBroja::Otpremnica);
        // The letter may stand anywhere in the first five characters: D is third here. In "12345O"
        // the O is sixth, so that number counts as an invoice.
        QCOMPARE(izvori::vrstaBroja(QStringLiteral("12D34")), izvori::VrstaBroja::Izlaz);
        QCOMPARE(izvori::vrstaBroja(QStringLiteral("o-7")), izvori::VrstaBroja::Racun);
        QCOMPARE(izvori::vrstaBroja(QStringLiteral("12345O")), izvori::VrstaBroja::Racun);
    }

    void stockPricesAndSums()
    {
        // Item 2 gets a stock price at location 02 and item 1 does not, so the two retail rows
        // take different paths through ceneSaStanja.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('02', 2, 1, 2.345)")}));
        RedoviStavki mp{mpRed(1, 1.0, 12.345, 0, 21), mpRed(2, 1.0, 1, 0, 21)};
        ceneSaStanja(f->con(), mp, RasporedStavki{true}, QStringLiteral("02"));
        // With no stock price, retail falls back to the invoice price plus the tariff rate: 12.345
        // x 1.21 = 14.93745, shown as 14.94. The same value goes into the unit price at 6.
        QCOMPARE(MojModul::NzIznos(mp[0][5]).toString(2), QStringLiteral("14.94"));
        QCOMPARE(MojModul::NzIznos(mp[0][6]).toString(2), QStringLiteral("14.94"));
        // The stock price replaces the row's price; 2.345 shows as 2.34 and not 2.35 because a
        // half goes to the even digit.
        QCOMPARE(MojModul::NzIznos(mp[1][5]).toString(2), QStringLiteral("2.34"));
        // Wholesale: no stock row keeps the price.
        RedoviStavki vp{{QString(), QString(), 1.0, 12.345, 0, 7.5, 1, QStringLiteral("P1"), 21, 0, 0, 0}};
        ceneSaStanja(f->con(), vp, RasporedStavki{false}, QStringLiteral("02"));
        QCOMPARE(vp[0][5].toDouble(), 7.5);

        // General and lower rate by the input-VAT column; an own location pays no general VAT.
        RedoviStavki s{mpRed(1, 2.0, 10, 12.10, 21), mpRed(3, 3.0, 1, 1.07, 7)};
        s[0][4] = 10;
        // Column 9, the tariff rate, serves as the VAT column here because mpRed leaves 13 at zero
        // for these rows.
        const ZbirWizarda z = saberiStavke(s, RasporedStavki{true}, 9, false);
        // Invoice value before discount: 2 x 10 + 3 x 1 = 23.00.
        QCOMPARE(z.faktura.toString(2), QStringLiteral("23.00"));
        QCOMPARE(z.prodajna.toString(2), QStringLiteral("27.41"));
        // The discount is 10 percent of the selling value 24.20, so 2.42 and not 2.00.
        QCOMPARE(z.rabat.toString(2), QStringLiteral("2.42"));
        // The discount comes off the invoice value before tax: 20.00 - 2.42 = 17.58, and 21
        // percent of that is 3.6918. The lower rate gives 3 x 0.07 = 0.21.
        QCOMPARE(z.pdvOpsti.toString(2), QStringLiteral("3.69"));
        QCOMPARE(z.pdvNizi.toString(2), QStringLiteral("0.21"));
        const ZbirWizarda i = saberiStavke(s, RasporedStavki{true}, 9, true);
        QVERIFY(i.pdvOpsti.isZero());
        QCOMPARE(i.pdvNizi.toString(2), QStringLiteral("0.21"));
    }

    void newCostingAndItsLines()
    {
        KreiranjeKalk k(f->con(), true, 105);
        k.kontoDobavljaci = QStringLiteral("4350");
        k.godina = QStringLiteral("2024");
        k.operater = 3;
        QCOMPARE(k.postojeca(QStringLiteral("K-9")), 0);
        // The first and fifth rows repeat item 1, and the three middle rows for item 2 carry no
        // usable quantity. Item 2 must still be accepted from the last row, so a skipped row does
        // not count as its first appearance.
        const RedoviStavki redovi{mpRed(1, 2.0, 10, 12.1, 21, 21), mpRed(2, QVariant(), 1, 2, 21),
                                  mpRed(2, QString(), 1, 2, 21), mpRed(2, 0, 1, 2, 21), mpRed(1, 3.0, 10, 12.1, 21),
                                  mpRed(2, 4.0, 1, 2, 21, 21)};
        // The 13 is the column holding the VAT rate, and the final 0 asks for a new costing; a
        // number there would extend that costing instead.
        const IshodKalk i = k.upisi(zaglavlje(QStringLiteral("K-9"), QString()), redovi, 13, 0);
        QVERIFY2(i.upisano, qPrintable(i.greska));
        // A repeated item in a new costing is reported but does not stop the write. Its quantity
        // of 3 is left out, so the stored line keeps 2.
        QCOMPARE(i.greske, QStringList({"Dupliran artikal 1 kol.:3 po ceni: 12.1"}));
        // An empty partner is stored as 0000, and the supplier account comes from kontoDobavljaci.
        // For 2024 the third rate stays null although the header carries 5.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Dokument, Partner, konto1, StopaPDV3, Iznos, IznosPDV "
                                          "FROM KalkMP0 WHERE Broj = ?"),
                           {i.broj}),
                 QStringList({"105|K-9|0000|4350|null|10|2.1"}));
        // Empty, null and zero quantities are skipped; units and unit price default.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, PrCenaKom, Komada, StopaPDV, Operater "
                                          "FROM KalkMP WHERE Broj = ? ORDER BY RedBroj"),
                           {i.broj}),
                 QStringList({"1|1|2|12.1|2|21|3", "2|2|4|2|4|21|3"}));
        QCOMPARE(k.postojeca(QStringLiteral("K-9")), i.broj);

        // Adding to it: the item on the costing takes the quantity, a new item the next line.
        const IshodKalk d =
            k.upisi(zaglavlje(QStringLiteral("K-9"), QString()), {mpRed(1, 5.0, 10, 12.1, 21), mpRed(3, 1.0, 1, 1.07, 7)},
                    13, i.broj);
        QVERIFY(d.upisano);
        // When extending, a repeated item is added to its line instead of being reported: 2 + 5 =
        // 7. Item 2 is untouched, and item 3 continues the numbering at 3.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM KalkMP WHERE Broj = ? ORDER BY RedBroj"),
                           {i.broj}),
                 QStringList({"1|1|7", "2|2|4", "3|3|1"}));
        // Extending reuses the header found by postojeca; a second header would make this 2.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")), QStringList({"1"}));

        // An own location as supplier: no VAT, the transfer account; 2025 writes the third rate.
        k.godina = QStringLiteral("2025");
        const IshodKalk m = k.upisi(zaglavlje(QStringLiteral("K-10"), QStringLiteral("6601")),
                                    {mpRed(1, 1.0, 10, 12.1, 21, 21)}, 13, 0);
        QVERIFY(m.upisano);
        // The header passed in had VAT of 2.10 and type 1, yet zeros are stored, because partner
        // 6601 is an own location. The third rate is written as 0 here, not null as in 2024.
        QCOMPARE(f->redovi(QStringLiteral("SELECT konto1, IznosPDV, StopaPDV, StopaPDV3, TipkPDV FROM KalkMP0 "
                                          "WHERE Broj = ?"),
                           {m.broj}),
                 QStringList({"2112|0|0|0|0"}));
        // The row's own rate of 21 is overridden as well, so header and lines agree that no VAT
        // applies.
        QCOMPARE(f->redovi(QStringLiteral("SELECT StopaPDV FROM KalkMP WHERE Broj = ?"), {m.broj}), QStringList({"0"}));
        const IshodKalk t = k.upisi(zaglavlje(QStringLiteral("K-11"), QStringLiteral("0001")),
                                    {mpRed(1, 1.0, 10, 12.1, 21, 21)}, 13, 0);
        // An ordinary supplier in the same year keeps the header's third rate, which shows that
        // the zero above came from the partner and not from the year.
        QCOMPARE(f->redovi(QStringLiteral("SELECT StopaPDV3 FROM KalkMP0 WHERE Broj = ?"), {t.broj}),
                 QStringList({"5"}));
    }

    void refusedOrBrokenCostingLeavesNothing()
    {
        KreiranjeKalk k(f->con(), true, 105);
        k.godina = QStringLiteral("2024");
        // A date that is no date is refused before anything is stored.
        ZaglavljeKalk z = zaglavlje(QStringLiteral("K-1"), QString());
        z.datum = QStringLiteral("abc");
        QVERIFY(!k.upisi(z, {mpRed(1, 1.0, 1, 1, 21)}, 13, 0).upisano);
        // A failure after the header (the line table is gone) leaves no header.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkMP")}));
        // The header is valid this time, so the write gets as far as the lines before it fails.
        const IshodKalk i = k.upisi(zaglavlje(QStringLiteral("K-1"), QString()), {mpRed(1, 1.0, 1, 1, 21)}, 13, 0);
        QVERIFY(!i.upisano);
        QVERIFY(!i.greska.isEmpty());
        // Header and lines must be stored together or not at all. The count also covers the call
        // refused for its date, since both ran against this database.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")), QStringList({"0"}));
    }

    void sorvinajNumbersLinesByRow()
    {
        KreiranjeKalk k(f->con(), false, 127);
        k.sorvinaj = true;
        k.godina = QStringLiteral("2024");
        // Wholesale layout: item id at 6, tariff 7, rate 8.
        const QVariantList a{QString(), QString(), 0, 10, 0, 12, 1, QStringLiteral("P1"), 21, 0, 0, 0};
        QVariantList b = a;
        b[2] = 2;
        b[6] = 2;
        // In the wholesale layout 8 is the tariff rate itself, so the stored VAT rate equals the
        // tariff rate, 21.
        const IshodKalk i = k.upisi(zaglavlje(QStringLiteral("V-1"), QString()), {a, b}, 8, 0);
        QVERIFY(i.upisano);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Tarifa, Stopa, StopaPDV FROM Kalk WHERE Broj = ?"),
                           {i.broj}),
                 QStringList({"1|2|P1|21|21"}));
    }

    void tillDocumentFromCosting()
    {
        // In each row the first number is the quantity, the fifth the selling price and the sixth
        // the item id, which is 1 when left out.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 107, QDate(2024, 5, 2), QStringLiteral("1"),
                               {{3, 10, 0, 0, 4.125}, {2, 10, 0, 0, 1.5, 2}}));
        // The flag decides the document type, 206 when true and 205 when false. Both passes use
        // the same costing and each writes a document of its own.
        for (bool pluva : {true, false}) {
            const IshodParagona p =
                napraviParagonBlok(f->con(), 1, pluva, QStringLiteral("02.05.2024"), QStringLiteral("1"));
            QVERIFY(p.upisano);
            QVERIFY(!p.dokument.isEmpty());
            QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Partner, Opis, Objekat, Dokument FROM Izlaz0 "
                                              "WHERE Broj = ?"),
                               {p.broj}),
                     QStringList({QStringLiteral("%1|0000|Prenos iz VP|1|").arg(pluva ? 206 : 205) + p.dokument}));
            // 3 x 4.125 = 12.375 rounds half to even.
            QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Iznos, OKup FROM Izlaz WHERE Broj = ? "
                                              "ORDER BY RedBroj"),
                               {p.broj}),
                     QStringList({"1|1|12.38|-1", "2|2|3|-1"}));
        }
        // A costing date that is no date writes nothing.
        QVERIFY(!napraviParagonBlok(f->con(), 1, false, QStringLiteral("x"), QStringLiteral("1")).upisano);
        // The two documents are those of the loop; the refused call added no header.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), QStringList({"2"}));
    }

    void deliveryNotesUnposted()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', 1, 10, 12.1)")}));
        QVERIFY(f->otpremnica(1, QStringLiteral("O-1"), QStringLiteral("0001"), {{1, 2, 10}}));
        QVERIFY(f->otpremnica(2, QStringLiteral("O-2"), QStringLiteral("0001"), {{1, 3, 10}}));
        // It shares number O-2 with the note before it but belongs to another partner, so the
        // number range alone would catch it and only the supplier keeps it out.
        QVERIFY(f->otpremnica(3, QStringLiteral("O-2"), QStringLiteral("0002"), {{1, 1, 10}}));
        // Storing a note takes its quantity from stock at once: 10 - 2 - 3 - 1 = 4.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringList({"4"}));
        KriterijumStavki k;
        k.odBroja = QStringLiteral("O-1");
        k.doBroja = QStringLiteral("O-2");
        k.dobavljac = QStringLiteral("0001");
        // One of them in the general ledger: refused, named, nothing deleted.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol) "
                                          "VALUES ('1', 1, '2020', 2)")}));
        // Ledger entry 2 points to the supplier's O-2. The refusal covers the whole selection, so
        // O-1 stays too although it has no entry.
        IshodBrisanja b = brisiOtpremnice(f->con(), k);
        QVERIFY(!b.uspeh);
        QCOMPARE(b.uFinansijskom, QStringList({"O-2"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Robno")), QStringList({"3"}));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Promet")}));
        b = brisiOtpremnice(f->con(), k);
        QVERIFY2(b.uspeh, qPrintable(b.greska));
        QCOMPARE(b.obrisano, 2);
        // The supplier's two notes are gone with their stock effect; the other partner's stays.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol FROM Robno")), QStringList({"3"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol < 3")), QStringList({"0"}));
        // Deleting gives back 2 and 3: 4 + 5 = 9. The one piece on the other partner's note stays
        // out of stock.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringList({"9"}));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that its meta-object code would not be linked.
VRK_TEST_MAIN(TstKalkWizard)
#include "tst_kalkwizard.moc"
