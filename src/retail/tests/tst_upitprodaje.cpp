// The sales analysis statement run on both databases over one small book
// of March's sales: the invoice arithmetic to the cent in both discount
// forms, the refusal of the salesman tab on the till, the store box, the
// partner and item filters, the grouping tabs with their join shapes, and
// the warehouse outputs of tabs 9 and 10.
#include "testsupport/TestMain.h"
#include "ProdajaFixture.h"

#include "platform/ado/Recordset.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "retail/sales/KatalogProdaje.h"
#include "retail/sales/UpitProdaje.h"

#include <QtCore/QTemporaryDir>

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::retail;

namespace tst_upitprodaje_detail {

// Columns that pokreni() prints with two decimals. The lookup is case-sensitive, so "Fakt
// vrijednost" and the shop layout's "Fakt Vrijednost" both need an entry. An amount left out would
// be compared in whatever text its QVariant gives.
const QStringList kIznosi = {"Prodato",        "PrVrednost", "Iznos rabata", "VP vrijednost", "PDV",
                             "Fakt vrijednost", "Fakt Vrijednost", "NabavnaVr", "Marza", "OsRUC",
                             "Kupci bez PDV",  "Kupci sa PDV", "NabCena Kupci", "Kupci Marza", "MP bez PDV",
                             "MP sa PDV",      "NabCena MP", "MP Marza"};

// One result set as text, so rows from both databases compare with the same expected strings. ok
// stays false when the statement was refused or the query failed, and an empty redovi with ok set
// is a real empty result.
struct Rezultat
{
    bool ok = false;
    QStringList kolone;
    QList<QStringList> redovi;
    // Column values of every row, joined by "|", for the named columns.
    QStringList izaberi(const QStringList& imena) const
    {
        // A name that is not among the columns gives index -1, and value(-1) gives an empty
        // string. A missing column therefore looks like a NULL, and a test that must tell them
        // apart has to check kolone itself.
        QStringList out;
        for (const QStringList& r : redovi) {
            QStringList d;
            for (const QString& i : imena)
                d << r.value(int(kolone.indexOf(i)));
            out << d.join(u'|');
        }
        return out;
    }
};

} // namespace tst_upitprodaje_detail

using namespace tst_upitprodaje_detail;

class TstUpitProdaje : public QObject
{
    Q_OBJECT
    test::ProdajaFixture::Baze m_baze;
    // Borrowed, not owned: init() points it at the book of the current dialect in m_baze, and
    // storedAmountsByYear() points it at a local one for a while. ulaz() and pokreni() both work
    // on whatever it points at.
    test::ProdajaFixture* f = nullptr;

    // Base input for the tests: the fixture's period, year 2025 and the extra discount on.
    // dopuniIzBaze() comes last because it works on the source and year already set; a test that
    // changes those afterwards may have to call it again.
    UlazProdaje ulaz(int izvor = IzvorKartice)
    {
        UlazProdaje u;
        u.izvor = izvor;
        u.odDatuma = test::ProdajaFixture::od();
        u.doDatuma = test::ProdajaFixture::doDana();
        u.godina = QStringLiteral("2025");
        u.rabatEx = true;
        dopuniIzBaze(u, f->con());
        return u;
    }

    // Builds the statement, runs it on f and turns each value into text. A refusal and a database
    // error both come back with ok false, after a warning that prints the SQL and the last error.
    Rezultat pokreni(const UlazProdaje& u)
    {
        Rezultat r;
        const UpitProdaje up = sastaviUpitProdaje(u);
        QSqlQuery q;
        // The refusal is tested first, so a refused statement never reaches the database.
        if (up.odbijeno || !f->con().select(q, up.sql, up.parametri)) {
            qWarning("%s\n%s", qPrintable(up.sql), qPrintable(f->con().lastErrorText()));
            return r;
        }
        r.ok = true;
        for (int i = 0; i < q.record().count(); ++i)
            r.kolone << q.record().fieldName(i);
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < r.kolone.size(); ++i) {
                const QVariant v = q.value(i);
                // NULL becomes an empty string, which keeps it apart from a zero amount, printed
                // "0.00". Other values are trimmed, so codes padded with blanks compare equal to
                // plain ones.
                red << (v.isNull() ? QString()
                        : kIznosi.contains(r.kolone[i]) ? QString::number(v.toDouble(), 'f', 2)
                                                        : v.toString().trimmed());
            }
            r.redovi << red;
        }
        return r;
    }

private slots:
    // These are global rows: Qt Test runs every test function, with all its own data rows, once
    // for each row added here. init() reads the row's dialect.
    void initTestCase_data() { test::addDialectRows(); }

    // Qt Test calls this before each data row, so f is set again even after a test that moved it.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::ProdajaFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
    }
    void cleanupTestCase()
    {
        // Releases the books after the last test, rather than leaving it to the destructor of the
        // test object.
        for (auto& b : m_baze)
            b.reset();
    }

    // A new year's line tables keep no stored amounts: every source takes
    // the percent form and the run succeeds.
    void invoiceLineInPercentForm_data()
    {
        QTest::addColumn<bool>("nabavne");
        QTest::addColumn<QString>("ocekivano");
        // Two units worth 200.00 less 10 % (20.00) leave 180.00; VAT at 21 % is 37.80, which gives
        // 217.80. With a purchase value of 120.00, Marza is 200 - 120 = 80.00, before the
        // discount, and OsRUC is 180 - 120 = 60.00, after it.
        QTest::newRow("purchase values") << true << "2.00|200.00|20.00|180.00|37.80|217.80|120.00|80.00|60.00";
        // Without purchase values the three columns are still there and hold 0.00; a column that
        // was missing or NULL would read as an empty string.
        QTest::newRow("without them") << false << "2.00|200.00|20.00|180.00|37.80|217.80|0.00|0.00|0.00";
    }
    void invoiceLineInPercentForm()
    {
        QFETCH(bool, nabavne);
        QFETCH(QString, ocekivano);
        UlazProdaje u = ulaz(IzvorFakture);
        u.nabavne = nabavne;
        const Rezultat r = pokreni(u);
        QVERIFY(r.ok);
        // A list of one element also proves that the invoices give a single row, so the amounts
        // compared next cannot come from another item.
        QCOMPARE(r.izaberi({"Sifra", "Dobavljac"}), QStringList{"1|D1"});
        QCOMPARE(r.izaberi({"Prodato", "PrVrednost", "Iznos rabata", "VP vrijednost", "PDV", "Fakt vrijednost", "NabavnaVr",
                            "Marza", "OsRUC"}),
                 QStringList{ocekivano});
    }

    // Lines that keep their amounts: a year after 2013 reads them on goods
    // invoices and on the wholesale ledger; 2013 and services compute.
    void storedAmountsByYear()
    {
        QFETCH_GLOBAL(int, dialect);
        // A database of its own, because the test adds columns to the line tables and overwrites
        // their amounts. In the shared book this would change the results of the other tests.
        test::ProdajaFixture g;
        QVERIFY(g.pripremiProdaju(dialect));
        for (const char* t : {"Racun", "RobnoStavke", "RacunU"}) {
            for (const char* k : {"IznosRabat", "IznosRabatEx", "IznosPdv", "IznosSaPdv"})
                QVERIFY(db::addColumnIfMissing(g.con(), QLatin1String(t), db::ColumnDef::money(QLatin1String(k)).byDefault(0)));
            QVERIFY(db::addColumnIfMissing(g.con(), QLatin1String(t), db::ColumnDef::real(QStringLiteral("RabatEx")).byDefault(0)));
            // The stored amounts are chosen to differ from the computed ones. Stored, the discount
            // is 20 + 5 = 25, so 200 - 25 = 175 and VAT is 36.75. RabatEx is 0 percent, so
            // computing gives 20, 180 and 37.80. The result shows which form the statement took.
            QVERIFY(g.con().execute(QStringLiteral("UPDATE %1 SET IznosRabat = 20, IznosRabatEx = 5, IznosPdv = 36.75, "
                                                   "IznosSaPdv = 211.75, RabatEx = 0")
                                        .arg(QLatin1String(t))));
        }
        // ulaz() and pokreni() read f, so from here they use the local book.
        f = &g;
        const QStringList kolone{"PrVrednost", "Iznos rabata", "VP vrijednost", "PDV", "Fakt vrijednost"};
        // 2013 and 2014 stand on either side of the year limit. The ledger cases are narrowed to
        // store 01 to leave one row. The services case expects 50.00 plus 21 % = 60.50 although
        // its lines were given stored amounts too.
        const struct
        {
            int izvor;
            const char* godina;
            QString objekti;
            const char* ocekivano;
        } slucajevi[] = {
            {IzvorFakture, "2013", {}, "200.00|20.00|180.00|37.80|217.80"},
            {IzvorFakture, "2014", {}, "200.00|25.00|175.00|36.75|211.75"},
            {IzvorKartice, "2013", QStringLiteral("01"), "200.00|20.00|180.00|37.80|217.80"},
            {IzvorKartice, "2014", QStringLiteral("01"), "200.00|25.00|175.00|36.75|211.75"},
            {IzvorUsluge, "2014", {}, "50.00|0.00|50.00|10.50|60.50"},
        };
        for (const auto& s : slucajevi) {
            UlazProdaje u = ulaz(s.izvor);
            u.godina = QLatin1String(s.godina);
            u.objekti = s.objekti;
            // Tells the builder which columns the line table of this source really has, including
            // those just added. It is read per case because the table depends on the source.
            u.koloneStavki = db::catalogColumns(g.con(), tabelaStavkiProdaje(s.izvor));
            const Rezultat r = pokreni(u);
            QVERIFY(r.ok);
            QCOMPARE(r.izaberi(kolone), QStringList{QLatin1String(s.ocekivano)});
        }
        // g dies with this function, so f must not keep its address; init() sets it again before
        // the next test.
        f = nullptr;
    }

    void salesmenTabIsRefusedOnTheTill()
    {
        UlazProdaje u = ulaz();
        u.tab = 6;
        u.izvor = IzvorKasa;
        QVERIFY(sastaviUpitProdaje(u).odbijeno);
        // The same input must be accepted for the other three sources. It is filled from the
        // database again after each change of source, and the statement is also run, since a
        // statement can be built and still fail in the database.
        for (int izvor : {IzvorFakture, IzvorKartice, IzvorUsluge}) {
            u.izvor = izvor;
            dopuniIzBaze(u, f->con());
            QVERIFY(!sastaviUpitProdaje(u).odbijeno);
            QVERIFY(pokreni(u).ok);
        }
    }

    // Each run changes the base input (goods ledger, tab 1, items, the
    // period, the percent form) and names the columns it compares.
    void runs_data()
    {
        // izmena is a small list of changes parsed in runs(): parts separated by ";", each a bare
        // flag or key=value. "tab=4;kupac=K;zbirno" sets the tab, the customer filter and the
        // summary flag.
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QStringList>("kolone");
        QTest::addColumn<QStringList>("redovi");
        const QStringList sifraKol{"Sifra", "Prodato"};
        // The basic book: 3.00 of item 1 and 2.00 of item 2. The 5.00 in total comes back in the
        // grouping cases below, split by customer, salesman, place or store.
        QTest::newRow("items with supplier") << "" << QStringList{"Sifra", "Artikal", "NazivArtikla", "JM", "Barkod", "Dobavljac",
                                                                  "Prodato"}
                                             << QStringList{"1|A1|Sok|kom|111|D1|3.00", "2|A2|Voda|l|222|D2|2.00"};
        QTest::newRow("summary drops supplier") << "zbirno" << QStringList{"!Dobavljac", "Sifra"} << QStringList{"1", "2"};
        // Internal deliveries add 3.00 to item 1 and nothing to item 2.
        QTest::newRow("internal deliveries") << "interni" << sifraKol << QStringList{"1|6.00", "2|2.00"};
        QTest::newRow("two stores") << "objekti=02,03" << sifraKol << QStringList{"2|2.00"};
        // The blank is not trimmed off the code, so " 03" finds no store and the result drops from
        // 2.00 to 1.00.
        QTest::newRow("blank after comma") << "objekti=02, 03" << sifraKol << QStringList{"2|1.00"};
        QTest::newRow("long code") << "objekti=1001" << sifraKol << QStringList{"1|1.00"};
        // VP covers 01, 03 and 1001 and leaves out shop 02. Item 1 keeps its 2.00 from 01 and 1.00
        // from 1001, and item 2 loses the unit sold in 02.
        QTest::newRow("warehouses") << "objekti=VP" << sifraKol << QStringList{"1|3.00", "2|1.00"};
        QTest::newRow("shops") << "objekti=MP" << QStringList{"Sifra", "Fakt Vrijednost"} << QStringList{"2|121.00"};
        // An empty list of shops must give no rows, not the sales of all stores.
        QTest::newRow("shops but none") << "objekti=MP;bezProdavnica" << sifraKol << QStringList{};
        QTest::newRow("a shop's code") << "objekti=02;prodavnica" << QStringList{"Sifra", "Fakt Vrijednost"}
                                       << QStringList{"2|121.00"};
        // The row filter respects case, so "mp" is looked up as a store code and finds nothing.
        // The column layout does not respect it: runs() checks that "mp" still gets the shop
        // columns.
        QTest::newRow("small mp is a code") << "objekti=mp" << sifraKol << QStringList{};
        QTest::newRow("customer prefix") << "tab=4;kupac=K;zbirno" << QStringList{"Partner", "Prodato"}
                                         << QStringList{"K100|3.00", "K200|2.00"};
        QTest::newRow("customer prefix two") << "tab=4;kupac=K1;zbirno" << QStringList{"Partner", "Prodato"} << QStringList{"K100|3.00"};
        // A rating that does not start with a number counts as 0, which is K200's rating, while "2
        // - dobar" in the next case is read as 2. Text does not switch the filter off.
        QTest::newRow("rating text is 0") << "tab=4;bon=abc;zbirno" << QStringList{"Partner", "Prodato"} << QStringList{"K200|2.00"};
        QTest::newRow("rating number") << "tab=4;bon=2 - dobar;zbirno" << QStringList{"Partner"} << QStringList{"K100"};
        QTest::newRow("type 0 no condition") << "tab=4;tip=0;zbirno" << QStringList{"Partner"} << QStringList{"K100", "K200"};
        QTest::newRow("type 2") << "tab=4;tip=2;zbirno" << QStringList{"Partner"} << QStringList{"K200"};
        QTest::newRow("payment any") << "placanje=0" << sifraKol << QStringList{"1|3.00", "2|2.00"};
        QTest::newRow("payment cash") << "placanje=2" << sifraKol << QStringList{"1|2.00", "2|1.00"};
        QTest::newRow("place") << "tab=4;mesto=Budva;zbirno" << QStringList{"Partner"} << QStringList{"K200"};
        QTest::newRow("channel") << "tab=4;pkat=A1;zbirno" << QStringList{"Partner"} << QStringList{"K100"};
        QTest::newRow("producer") << "proizv=PR9" << sifraKol << QStringList{"1|3.00"};
        QTest::newRow("supplier") << "dobavljac=D2" << sifraKol << QStringList{"2|2.00"};
        QTest::newRow("category") << "kategorija=101" << sifraKol << QStringList{"1|3.00", "2|2.00"};
        QTest::newRow("other group") << "grupa=11" << sifraKol << QStringList{};
        QTest::newRow("salesman") << "putnik=P1" << QStringList{"Sifra", "Putnik", "Prodato"} << QStringList{"1|P1|2.00"};
        QTest::newRow("customer groups descriptive")
            << "tab=4;prikaz=1;zbirno;opisno"
            << QStringList{"Partner", "Naziv partnera", "Grupa", "Naziv grupe", "Prodato"}
            << QStringList{"K100|Kupac sto|10|Pica|3.00", "K200|Kupac dvesta|10|Pica|2.00"};
        QTest::newRow("groups plain") << "tab=2;zbirno" << QStringList{"!Naziv grupe", "Grupa", "Prodato"}
                                      << QStringList{"10|5.00"};
        QTest::newRow("groups descriptive") << "tab=2;zbirno;opisno" << QStringList{"Grupa", "Naziv grupe", "Prodato"}
                                            << QStringList{"10|Pica|5.00"};
        QTest::newRow("categories descriptive") << "tab=3;zbirno;opisno" << QStringList{"Kategorija", "Naziv kateg"}
                                                << QStringList{"101|Sokovi"};
        QTest::newRow("suppliers descriptive") << "tab=5;zbirno;opisno" << QStringList{"Dobavljac", "Naziv dobavljaca"}
                                               << QStringList{"D1|Dobavljac jedan", "D2|Dobavljac dva"};
        // Sales without a salesman keep a row with empty code and name, so the total stays 3.00 +
        // 2.00 = 5.00. A join that dropped them would lose the first row.
        QTest::newRow("salesmen") << "tab=6;zbirno;opisno" << QStringList{"Putnik", "Ime putnika", "Prodato"}
                                  << QStringList{"||3.00", "P1|Ana|2.00"};
        QTest::newRow("places") << "tab=7;zbirno" << QStringList{"Mesto", "Prodato"} << QStringList{"Bar|3.00", "Budva|2.00"};
        QTest::newRow("stores") << "tab=8;zbirno" << QStringList{"Objekat", "Prodato"}
                                << QStringList{"01|2.00", "02|1.00", "03|1.00", "1001|1.00"};
        // The store names and the condition on the partner's place have to work in one statement.
        // Budva's 2.00 splits into two stores with 1.00 each.
        QTest::newRow("stores named with partner filter")
            << "tab=8;zbirno;opisno;mesto=Budva" << QStringList{"Prodato"} << QStringList{"1.00", "1.00"};
        QTest::newRow("till") << "izvor=0" << QStringList{"Sifra", "Prodato", "Fakt vrijednost"} << QStringList{"2|1.00|121.00"};
        QTest::newRow("till by supplier") << "izvor=0;tab=5;zbirno" << QStringList{"Dobavljac", "Prodato"}
                                          << QStringList{"D2|1.00"};
        QTest::newRow("till proformas") << "izvor=0;profakture" << QStringList{"Sifra", "Prodato"} << QStringList{"2|4.00"};
        QTest::newRow("services") << "izvor=4" << QStringList{"Sifra", "Fakt vrijednost"} << QStringList{"2|60.50"};
    }
    // Applies the changes to the base input, fills it from the database, runs it and compares the
    // named columns. The comparison includes the order of the rows, so the expected lists depend
    // on the sorting of the statement.
    void runs()
    {
        QFETCH(QString, izmena);
        QFETCH(QStringList, kolone);
        QFETCH(QStringList, redovi);
        // A leading "!" names a column the result must not have.
        QStringList bez;
        for (const QString& k : kolone)
            if (k.startsWith(u'!'))
                bez << k.mid(1);
        // The "!" names must go before izaberi() runs. Left in, "!Dobavljac" would be read as a
        // missing column and turn the expected "1" into "|1".
        kolone.removeIf([](const QString& k) { return k.startsWith(u'!'); });
        UlazProdaje u = ulaz();
        u.godina = QStringLiteral("2013");
        for (const QString& deo : izmena.split(u';', Qt::SkipEmptyParts)) {
            // The value is everything after the first "=", blanks included, so "bon=2 - dobar"
            // arrives whole. A bare flag has an empty value.
            const QString k = deo.section(u'=', 0, 0), v = deo.section(u'=', 1);
            // The chain ends in QFAIL, so a misspelt key in the table fails its row instead of
            // silently running the base input. A new key needs a branch here.
            if (k == QLatin1String("zbirno")) u.zbirno = true;
            else if (k == QLatin1String("opisno")) u.opisno = true;
            else if (k == QLatin1String("interni")) u.interni = true;
            else if (k == QLatin1String("profakture")) u.profakture = true;
            else if (k == QLatin1String("bezProdavnica")) u.prodavnice.clear();
            else if (k == QLatin1String("prodavnica")) u.tipObjekta = 3;
            else if (k == QLatin1String("objekti")) u.objekti = v;
            else if (k == QLatin1String("tab")) u.tab = v.toInt();
            else if (k == QLatin1String("prikaz")) u.prikaz = v.toInt();
            else if (k == QLatin1String("izvor")) u.izvor = v.toInt();
            else if (k == QLatin1String("kupac")) u.kupac = v;
            else if (k == QLatin1String("bon")) u.bon = v;
            else if (k == QLatin1String("tip")) u.tip = v;
            else if (k == QLatin1String("placanje")) u.placanje = v.toInt();
            else if (k == QLatin1String("mesto")) u.mesto = v;
            else if (k == QLatin1String("pkat")) u.pkat = v;
            else if (k == QLatin1String("proizv")) u.proizv = v;
            else if (k == QLatin1String("dobavljac")) u.dobavljac = v;
            else if (k == QLatin1String("putnik")) u.putnik = v;
            else if (k == QLatin1String("kategorija")) u.kategorija = v.toLongLong();
            else if (k == QLatin1String("grupa")) u.grupa = v.toLongLong();
            else QFAIL(qPrintable(k));
        }
        // Runs after all the changes, so it sees the final source, year and store box.
        dopuniIzBaze(u, f->con());
        // Cleared again here, because dopuniIzBaze() has run since the loop and the case needs a
        // run with no shops at all.
        if (izmena.contains(QLatin1String("bezProdavnica")))
            u.prodavnice.clear();
        const Rezultat r = pokreni(u);
        QVERIFY(r.ok);
        // Checked before the values, since izaberi() would show a missing column as an empty field
        // and the row message would not say why.
        for (const QString& k : kolone)
            QVERIFY2(r.kolone.contains(k), qPrintable(k + u' ' + r.kolone.join(u',')));
        for (const QString& k : bez)
            QVERIFY2(!r.kolone.contains(k), qPrintable(k));
        QCOMPARE(r.izaberi(kolone), redovi);
        // Both "MP" and "mp" must give the shop layout, which has the capital V column and no
        // wholesale value.
        if (u.objekti.compare(QLatin1String("mp"), Qt::CaseInsensitive) == 0) {
            QVERIFY(r.kolone.contains(QStringLiteral("Fakt Vrijednost")));
            QVERIFY(!r.kolone.contains(QStringLiteral("VP vrijednost")));
        }
    }

    // Every catalogue report lays out the columns its own settings give,
    // on every source, and goes to PDF.
    void catalogueReportsRender()
    {
        const QString put = QStringLiteral(VRK_REPORT_DEFINITIONS "/") + kRekRobnog;
        QTemporaryDir izlaz;
        // Entry 0 of the catalogue is not rendered; the loop starts at 1.
        for (int i = 1; i < kStavkiKataloga; ++i)
            for (int izvor : {IzvorKartice, IzvorKasa}) {
                const StavkaKataloga& k = stavkaKataloga(i);
                UlazProdaje u = ulaz(izvor);
                u.tab = k.tab();
                u.prikaz = k.prikaz();
                u.zbirno = k.zbirno();
                u.opisno = k.opisno();
                // The builder refuses the salesman tab on the till, so there is no statement to
                // open for this pair.
                if (u.tab == 6 && izvor == IzvorKasa)
                    continue;
                const UpitProdaje up = sastaviUpitProdaje(u);
                ado::Recordset rs;
                QVERIFY2(rs.open(up.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, up.parametri),
                         qPrintable(f->con().lastErrorText()));
                // Without rows the render would pass without laying out a single detail line.
                QVERIFY2(rs.recordCount() > 0, qPrintable(k.izvestaj));
                reports::ReportError greska;
                const std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(put, k.izvestaj, &greska);
                QVERIFY2(r, qPrintable(k.izvestaj + u' ' + greska.message()));
                // The report is given only the address of rs. rs is declared before r and so is
                // destroyed after it, an order that has to stay.
                r->setRecordset(&rs);
                reports::Document doc;
                const QString gde = k.izvestaj + QStringLiteral(" izvor ") + QString::number(izvor) + u' ';
                QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(gde + r->lastError().message()));
                QString zasto;
                // The name joins entry and source, for example "3_1.pdf", so no run overwrites
                // another's output. QTemporaryDir deletes the files at the end of the test.
                QVERIFY2(reports::writePdf(doc, izlaz.filePath(QStringLiteral("%1_%2.pdf").arg(i).arg(izvor)), &zasto),
                         qPrintable(gde + zasto));
            }
    }

    void warehouseOutputs()
    {
        UlazProdaje u = ulaz();
        u.izvor = IzvorKasa; // these tabs read the ledger whatever the source
        u.tab = 9;
        u.objekti = QStringLiteral("02");
        Rezultat r = pokreni(u);
        QVERIFY(r.ok);
        QCOMPARE(r.kolone, (QStringList{"Objekat", "Kupci bez PDV", "Kupci sa PDV", "MP bez PDV", "MP sa PDV"}));
        // The store box holds 02, yet the rows are the warehouses 01, 03 and 1001. Each amount
        // with VAT is the net one times 1.21: 180.00 gives 217.80 and 300.00 gives 363.00. The
        // empty fields are NULLs, not zeros.
        QCOMPARE(r.izaberi(r.kolone), (QStringList{"01|180.00|217.80|300.00|363.00", "03|50.00|60.50||",
                                                   "1001|10.00|12.10||"}));
        // The index counts from 0: the store is column 0 and the amounts start at 1. In tab 10 the
        // date comes first, so they start at 2.
        QCOMPARE(sastaviUpitProdaje(u).prvaIznosKolona, 1);
        u.nabavne = true;
        r = pokreni(u);
        // Purchase values add a cost and a margin column for both groups, 5 + 4 = 9. The margins
        // are net sales less cost: 180 - 120 = 60 and 300 - 180 = 120.
        QCOMPARE(r.kolone.size(), 9);
        QCOMPARE(r.izaberi({"Objekat", "NabCena Kupci", "Kupci Marza", "NabCena MP", "MP Marza"}).first(),
                 QStringLiteral("01|120.00|60.00|180.00|120.00"));
        u.tab = 10;
        u.nabavne = false;
        r = pokreni(u);
        QCOMPARE(r.kolone.mid(0, 2), (QStringList{"Datum", "Objekat"}));
        // Rows are per date and store, so 01 may appear twice. Its last row has neither kind of
        // sale and still stays in the result with NULL amounts.
        QCOMPARE(r.izaberi({"Objekat", "Kupci bez PDV", "MP bez PDV"}),
                 (QStringList{"01|180.00|300.00", "03|50.00|", "1001|10.00|", "01||"}));
        QCOMPARE(sastaviUpitProdaje(u).prvaIznosKolona, 2);
        // Cleared directly on the input, with no call to dopuniIzBaze() afterwards that could fill
        // the list again.
        u.magacini.clear();
        QVERIFY(pokreni(u).redovi.isEmpty());
    }
};

VRK_TEST_MAIN(TstUpitProdaje)
#include "tst_upitprodaje.moc"
