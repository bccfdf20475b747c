// What a costing print prints: the layout chosen for each kind of costing
// and option, the receipt and delivery-note layouts by year, the report
// query on both databases, and every costing report of the goods
// definitions rendered over that query's rows.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "costing/engine/StampaKalkulacije.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::costing;

namespace {

// Collects the printed strings of the whole document in page order and leaves out items of other
// kinds. The tests look up exact list entries, so a value has to be printed as one item of its
// own: "D" inside a longer text would not count.
QStringList tekstovi(const reports::Document& doc)
{
    QStringList out;
    for (const reports::Page& p : doc.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                out << i.text;
    return out;
}

} // namespace

// The fixture is created by the cases that need a database and dropped in cleanup(). The layout
// and condition cases run with f empty, so primer() and otvori() may be called only after
// pripremi() has succeeded.
class TstStampaKalkulacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // The worked retail costing "D" (type 105 at "02") with two lines, a
    // wholesale one (125 at "01") and a retail one without lines.
    bool primer()
    {
        // The header agrees with the lines. Purchase: 5 x 100 less 10 % is 450 and 3 x 10 is 30,
        // so 480 net; VAT is 94.50 (21 % of 450) and 2.10 (7 % of 30), together 576.60. Selling:
        // 90 + 18 = 108, with 21 % 130.68; 10 + 3 = 13, with 7 % 13.91. Changing one of these
        // numbers means changing the totals expected further down. Articles 1 and 2 are used
        // without being inserted here, so the fixture has to supply them.
        return f->izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000001', 'Dobavljač', "
                           "'Bar', '02001234')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Barkod, Pakovanje) "
                           "VALUES (4, '000400', 'Kafa', 'kg', 0, 'P1', '8600000000004', 2.5)"),
            QStringLiteral("UPDATE Artikli SET Barkod = '9' WHERE Sifra = 1"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, BrFakture, "
                           "DatumFakture, Iznos, IznosPDV, IznosPDV2) VALUES (1, 105, 'D', '2025-03-10', '02', "
                           "'000001', 'F-1', '2025-03-09', 576.60, 94.50, 2.10)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, Rabat, MarzaPr, "
                           "NabCena, Marza, Cena, ZavTrosak) VALUES (1, 1, 4, 'P1', 21, 5, 100, 10, 20, 90, 18, 130.68, 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, Rabat, MarzaPr, "
                           "NabCena, Marza, Cena, ZavTrosak) VALUES (1, 2, 2, 'P2', 7, 3, 10, 0, 30, 10, 3, 13.91, 0)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat) "
                           "VALUES (2, 105, 'Prazna', '2025-03-11', '02')"),
        }) && f->kalk(7, 125, QStringLiteral("01"), {{1, 6, 8.00, 5.00, 5.00}, {4, 7.5, 3.00, 2.00, 2.00}});
    }

    // Returns null when the query does not open, after writing both the SQL text and the
    // database's error to the test log. Callers check the pointer before they read from it.
    std::unique_ptr<ado::Recordset> otvori(const UpitStampe& u)
    {
        auto rs = std::make_unique<ado::Recordset>();
        if (!rs->open(upitStampeKalkulacije(u), f->con())) {
            qWarning("%s\n%s", qPrintable(upitStampeKalkulacije(u)), qPrintable(f->con().lastErrorText()));
            return nullptr;
        }
        return rs;
    }
    // The smallest retail request: table, type and condition, with everything else left at the
    // defaults of UpitStampe. Tests change single members afterwards to reach the other forms of
    // the query.
    static UpitStampe maloprodaja(const QString& uslov)
    {
        UpitStampe u;
        u.tabela0 = QStringLiteral("KalkMP");
        u.promena = 105;
        u.uslov = uslov;
        return u;
    }

private slots:
    // The column "okolnost" is a keyword that costingLayouts() turns into the members of
    // UsloviStampe; an empty one means an ordinary object. "pitanje" tells whether the user has to
    // be asked about the layout, whatever the answer then is.
    void costingLayouts_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("troskovi");
        QTest::addColumn<QString>("okolnost");
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<bool>("jeUvoz");
        QTest::addColumn<bool>("pitanje");
        const QString mp1 = QStringLiteral("Kalkulacija MP1");
        QTest::newRow("105 with costs") << 105 << false << true << "" << mp1 << true << false;
        QTest::newRow("105 without") << 105 << false << false << "" << mp1 << false << false;
        // Type 108 shares the layout of 105, but its costs do not raise "jeUvoz" as they do for
        // 105.
        QTest::newRow("108 with costs") << 108 << false << true << "" << mp1 << false << false;
        QTest::newRow("114") << 114 << false << true << "" << "Kalkulacija MPReklasacija" << false << false;
        QTest::newRow("packaging") << 105 << false << true << "amb" << "Kalkulacija MP1 amb" << false << false;
        // The question belongs to one combination only: wide paper, type 105, a pump, and object
        // "1". The next three rows change the answer, the object and the type in turn; the last
        // two of them must get the plain wide layout without a question.
        QTest::newRow("wide pump yes") << 105 << true << true << "pumpa da" << "Kalkulacija MP PUMPA" << true << true;
        QTest::newRow("wide pump no") << 105 << true << false << "pumpa ne" << "Kalkulacija MP" << false << true;
        QTest::newRow("wide pump elsewhere") << 105 << true << false << "pumpa 02" << "Kalkulacija MP" << false << false;
        QTest::newRow("wide 109") << 109 << true << true << "pumpa da" << "Kalkulacija MP" << false << false;
        // For 125 the import book alone raises "jeUvoz", with no costs chosen. For 126 it does
        // not, as a later row shows: there the costs decide.
        QTest::newRow("125 import book") << 125 << false << false << "pdv4" << "Kalkulacija VP" << true << false;
        QTest::newRow("125 plain") << 125 << false << false << "" << "Kalkulacija VP" << false << false;
        // An object of type 51 gets the purchase price layout on narrow paper only. The wide row
        // for the same object below gets "Kalkulacija VP2", so the paper takes precedence over the
        // object.
        QTest::newRow("125 at type 51") << 125 << false << false << "51" << "Kalkulacija VP NC MAT" << false << false;
        QTest::newRow("125 hotel at cost") << 125 << false << false << "hotel" << "Kalkulacija VP NC MAT" << false
                                           << false;
        QTest::newRow("wide 125 at type 51") << 125 << true << false << "51" << "Kalkulacija VP2" << false << false;
        // Packaging changes the layout for 125, while type 129 further down keeps "Kalkulacija VP"
        // with the same option.
        QTest::newRow("125 packaging") << 125 << false << true << "amb" << "Kalkulacija VP nc" << true << false;
        QTest::newRow("wide 126 with costs") << 126 << true << true << "" << "Kalkulacija VP2" << true << false;
        QTest::newRow("126 import book only") << 126 << false << false << "pdv4" << "Kalkulacija VP" << false << false;
        // Both things that raise "jeUvoz" elsewhere, the costs and the import book, are on here,
        // and type 128 still leaves it off.
        QTest::newRow("wide 128") << 128 << true << true << "pdv4" << "Kalkulacija VP2" << false << false;
        QTest::newRow("129") << 129 << false << true << "amb" << "Kalkulacija VP" << false << false;
    }
    void costingLayouts()
    {
        QFETCH(int, tip);
        QFETCH(bool, landscape);
        QFETCH(bool, troskovi);
        QFETCH(QString, okolnost);
        QFETCH(QString, izvestaj);
        QFETCH(bool, jeUvoz);
        QFETCH(bool, pitanje);
        UsloviStampe u;
        u.tip = tip;
        u.promena = tip;
        u.landscape = landscape;
        u.zavisniTroskovi = troskovi;
        // Each keyword sets only the members it stands for, and the others get neutral values, so
        // a row tests one circumstance at a time. "hotel" is the exception and sets two members,
        // the hotel flag and the object's price type.
        u.ambalaza = okolnost == QLatin1String("amb");
        u.pumpa = okolnost.startsWith(QLatin1String("pumpa"));
        // Object "1" is the default, so "pumpa da" and "pumpa ne" both meet the condition for the
        // question and differ only in the answer given below.
        u.objekat = okolnost == QLatin1String("pumpa 02") ? QStringLiteral("02") : QStringLiteral("1");
        u.tipkPdv = okolnost == QLatin1String("pdv4") ? 4 : 1;
        u.tipObjekta = okolnost == QLatin1String("51") ? 51 : 2;
        u.tipCeneObj = okolnost == QLatin1String("hotel") ? 1 : 0;
        u.hotel = okolnost == QLatin1String("hotel");
        // Counting the calls catches a question asked when it is not needed, or asked twice, which
        // the chosen layout alone would not show.
        int pitano = 0;
        const IzvestajStampe r = izvestajKalkulacije(u, [&] {
            ++pitano;
            return okolnost == QLatin1String("pumpa da");
        });
        QCOMPARE(r.naziv, izvestaj);
        QCOMPARE(r.jeUvoz, jeUvoz);
        QCOMPARE(pitano, pitanje ? 1 : 0);
        // Does not depend on the data row: the title is the layout's name with " br." after it.
        QCOMPARE(naslovKalkulacije(QStringLiteral("Kalkulacija MP")), QStringLiteral("Kalkulacija MP br."));
    }

    // Type 110 gives a receipt and the other types tried give a delivery note. The rows stand on
    // both sides of the change from 2012 to 2013, when the "saPDV" layouts begin. The prices
    // option matters only for delivery notes of the later layouts: without prices, 110 in 2013 and
    // type 130 in 2012 still get their usual layout.
    void receiptAndDeliveryNoteLayouts_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("godina");
        QTest::addColumn<bool>("cene");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("110 in 2012") << 110 << 2012 << true << "Prijemnica br." << "Kalkulacija Prijemnica";
        QTest::newRow("110 in 2013") << 110 << 2013 << false << "Prijemnica br." << "Kalkulacija Prijemnica saPDV";
        QTest::newRow("other in 2012") << 130 << 2012 << false << "Otpremnica br." << "Kalkulacija Otpremnica";
        QTest::newRow("prices in 2013") << 130 << 2013 << true << "Otpremnica br." << "Kalkulacija Otpremnica saPDV";
        QTest::newRow("no prices in 2025") << 105 << 2025 << false << "Otpremnica br."
                                           << "Kalkulacija Otpremnica saPDV bez cena";
    }
    void receiptAndDeliveryNoteLayouts()
    {
        QFETCH(int, promena);
        QFETCH(int, godina);
        QFETCH(bool, cene);
        QFETCH(QString, naslov);
        QFETCH(QString, izvestaj);
        const IzvestajStampe r = izvestajOtpremnice(promena, godina, cene);
        QCOMPARE(r.naslov, naslov);
        QCOMPARE(r.naziv, izvestaj);
        // Receipts and delivery notes never carry the import mark in these rows, whatever the year
        // or the prices option.
        QVERIFY(!r.jeUvoz);
    }

    void conditions()
    {
        // One number is compared with "=", several go into an In list in the order given, not
        // sorted. The alias t1 ties the condition to the query that upitStampeKalkulacije()
        // builds.
        QCOMPARE(uslovStampe({12}), QStringLiteral("t1.Broj = 12"));
        QCOMPARE(uslovStampe({3, 1, 7}), QStringLiteral("t1.Broj In (3,1,7)"));
        // From here only the SQL text is examined and nothing is opened, so the structure flags
        // can describe books that the fixture does not have.
        UpitStampe u = maloprodaja(QStringLiteral("t1.Broj = 1"));
        u.struktura06 = false;
        // Tables older than the second rate have no such column; the print
        // reads a zero second-rate VAT in its place.
        QVERIFY(!upitStampeKalkulacije(u).contains(QLatin1String("t0.IznosPDV2")));
        QVERIFY(upitStampeKalkulacije(u).contains(QLatin1String("t0.IznosPDV * 0 AS IznosPDV2")));
        QVERIFY(upitStampeKalkulacije(u).contains(QLatin1String("t0.IznosPDV * 0 AS IznosPDV3")));
        u.struktura06 = true;
        u.struktura25 = true;
        // The text is matched with its commas, so the two columns must be read directly, one after
        // the other, and not as zero expressions.
        QVERIFY(upitStampeKalkulacije(u).contains(QLatin1String("t0.IznosPDV2, t0.IznosPDV3, ")));
        u.struktura25 = false;
        // PrCenaKom is read from the retail lines even with struktura25 off. The wholesale query
        // below must leave the column out entirely.
        QVERIFY(upitStampeKalkulacije(u).contains(QLatin1String("t1.PrCenaKom")));
        u.tabela0 = QStringLiteral("Kalk");
        QVERIFY(!upitStampeKalkulacije(u).contains(QLatin1String("PrCenaKom")));
    }

    // ---- on the databases -------------------------------------------------------
    void queries_data() { test::addDialectRows(); }
    void queries()
    {
        QFETCH(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // The fixture is released before the case ends. Only PostgreSQL without a configured
            // server counts as skipped; a failed setup on any other database, or on a configured
            // server, is a failure.
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(primer());
        // Form B, lines in tariff order; a costing without lines has no rows.
        auto rs = otvori(maloprodaja(uslovStampe({1, 2})));
        QVERIFY(rs);
        // Costing 2 is asked for as well but has no lines, so the two rows are both those of
        // costing 1. Tariff P1 comes before P2, which puts article 000400 first.
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(rs->value(QStringLiteral("Art")).toString(), QStringLiteral("000400"));
        QCOMPARE(rs->value(QStringLiteral("Naz")).toString(), QStringLiteral("Kafa"));
        QCOMPARE(rs->value(QStringLiteral("NazivFirme")).toString(), QStringLiteral("Dobavljač"));
        // The amount is rounded to two decimals before the comparison, so that the way a database
        // returns the number does not matter.
        QCOMPARE(MojModul::ZaokruziIznos(rs->value(QStringLiteral("IznosF")), 2).toDouble(), 576.60);
        QCOMPARE(rs->value(QStringLiteral("Dokument")).toString(), QStringLiteral("D"));
        // Form A reads the names kept on the lines.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP SET Naziv = 'Upisano ime', Jm = 'kom' WHERE RedBroj = 2")}));
        UpitStampe a = maloprodaja(uslovStampe({1}));
        a.unosNaziva = true;
        rs = otvori(a);
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 2);
        rs->moveLast();
        QCOMPARE(rs->value(QStringLiteral("Naz")).toString(), QStringLiteral("Upisano ime"));
        // Compared as a number, so leading zeros in the article code would not matter.
        QCOMPARE(rs->value(QStringLiteral("Art")).toInt(), 2);
        // Wholesale in each chosen order; without the second VAT amount.
        UpitStampe v;
        v.tabela0 = QStringLiteral("Kalk");
        v.promena = 125;
        v.uslov = uslovStampe({7});
        v.struktura06 = false;
        // The connection's dialect is passed on because the query text has to suit the database it
        // is opened on. The retail requests above leave this member at its default.
        v.dialect = f->con().dialect();
        v.paketi = true;
        // The first row is enough to tell the orders apart: 0 and 1 begin with article 1, 2 and 3
        // with article 4.
        for (int redosled : {0, 1, 2, 3}) {
            v.redosled = redosled;
            rs = otvori(v);
            QVERIFY(rs);
            QCOMPARE(rs->recordCount(), 2);
            QCOMPARE(rs->value(QStringLiteral("Sifra")).toInt(), redosled >= 2 ? 4 : 1);
        }
        // Whole packages of 2.5: 7.5 is three, 6 of an article without a size none.
        if (f->postgres()) {
            // Order 1 puts article 1 in the first row and article 4 in the second, which the moves
            // below rely on.
            v.redosled = 1;
            rs = otvori(v);
            QCOMPARE(rs->value(QStringLiteral("Paketa")).toString(), QStringLiteral("0"));
            rs->moveNext();
            QCOMPARE(rs->value(QStringLiteral("Paketa")).toString(), QStringLiteral("3"));
            // 8 divided by 2.5 is three packages with 0.5 left over, and the plus sign marks that
            // remainder. The query is opened again, since the rows already read hold the old
            // quantity.
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Kolicina = 8 WHERE Sifra = 4")}));
            rs = otvori(v);
            rs->moveNext();
            QCOMPARE(rs->value(QStringLiteral("Paketa")).toString(), QStringLiteral("3+"));
        }
    }

    // Each layout appears twice, once over form B of the query and once over form A, where the
    // names come from the lines. Both forms must therefore supply the columns that the layouts
    // use. A new costing layout has to be added to this list to be covered.
    void everyCostingReportRendersOverTheQuery_data()
    {
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<bool>("obrazacA");
        for (const char* ime :
             {"Kalkulacija MP", "Kalkulacija MP1", "Kalkulacija MP PUMPA", "Kalkulacija MPReklasacija",
              "Kalkulacija MP1 amb", "Kalkulacija VP", "Kalkulacija VP2", "Kalkulacija VP nc",
              "Kalkulacija VP NC MAT", "Kalkulacija Prijemnica", "Kalkulacija Prijemnica saPDV",
              "Kalkulacija Otpremnica", "Kalkulacija Otpremnica saPDV", "Kalkulacija Otpremnica saPDV bez cena"}) {
            QTest::newRow(ime) << QString::fromLatin1(ime) << false;
            QTest::newRow(QByteArray(ime) + " typed names") << QString::fromLatin1(ime) << true;
        }
    }
    void everyCostingReportRendersOverTheQuery()
    {
        QFETCH(QString, izvestaj);
        QFETCH(bool, obrazacA);
        f = std::make_unique<test::PostingFixture>();
        QVERIFY(f->pripremi(1));
        QVERIFY(primer());
        // The retail costing 1 serves every layout, the wholesale ones and the notes included, so
        // the expected totals can be the same for all of them.
        UpitStampe u = maloprodaja(uslovStampe({1}));
        u.unosNaziva = obrazacA;
        auto rs = otvori(u);
        QVERIFY(rs);
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QDir(reports::programskeDefinicije()).filePath(QStringLiteral("Robno.xml")),
                                                 izvestaj, &greska);
        QVERIFY2(r, qPrintable(greska.text()));
        // The report is handed a plain pointer while the recordset stays owned by this function,
        // so rs has to live until the last render is over.
        r->setRecordset(rs.get());
        // Every field lies on the paper: one past the right margin is cut off.
        const reports::PageSetup& strana = r->pageSetup;
        // The width left between the margins. Field positions are compared with it directly, with
        // one unit of tolerance.
        const double sirina = strana.pageWidth() - strana.marginLeft - strana.marginRight;
        for (const reports::ReportField* p : r->fields())
            QVERIFY2(p->left + p->width <= sirina + 1, qPrintable(p->name()));
        // One report and one recordset are rendered twice, first without and then with the import
        // mark. The mark is a field of the layout set to "1" or to empty text before rendering;
        // layouts without that field are simply rendered twice.
        for (bool uvoz : {false, true}) {
            if (reports::ReportField* p = r->field(QStringLiteral("jeUvoz")))
                p->setText(uvoz ? QStringLiteral("1") : QString());
            reports::Document doc;
            QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().text()));
            const QStringList t = tekstovi(doc);
            QVERIFY2(t.contains(QStringLiteral("D")), qPrintable(t.join(u'|')));
            // The selling value, or the purchase value where the layout keeps
            // purchase prices only; a note without prices counts quantities.
            const QString zbir = izvestaj.endsWith(QLatin1String("bez cena")) ? QStringLiteral("8,00")
                                 : izvestaj.endsWith(QLatin1String("NC MAT")) ? QStringLiteral("480,00")
                                                                               : QStringLiteral("695,13");
            // From the lines of costing 1: 5 x 130.68 + 3 x 13.91 = 695.13 at selling prices, 5 x
            // 90 + 3 x 10 = 480 at purchase prices, and 5 + 3 = 8 pieces. The text must match with
            // its decimal comma, so the number format is tested too.
            QVERIFY2(t.contains(zbir), qPrintable(t.join(u'|')));
            // The dependent costs show only with "jeUvoz".
            if (r->field(QStringLiteral("lblZavTrosak")))
                QCOMPARE(t.contains(QStringLiteral("Zav. tr.")), uvoz);
        }
    }

    void receiptRecordReport()
    {
        f = std::make_unique<test::PostingFixture>();
        QVERIFY(f->pripremi(1));
        QVERIFY(primer());
        // The record exists only when the costing has rows in KalkMPZ. It is absent before the
        // insert, present after it, and still absent for costing 2.
        QVERIFY(!PostojiZapisnik(f->con(), QStringLiteral("KalkMP"), 1));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Manjak, "
                                          "Razlog) VALUES (1, 1, 4, 5, 4, 1, 'Oštećeno')")}));
        QVERIFY(PostojiZapisnik(f->con(), QStringLiteral("KalkMP"), 1));
        QVERIFY(!PostojiZapisnik(f->con(), QStringLiteral("KalkMP"), 2));
        // With the table itself gone the answer must be a plain no, not an error, so a book
        // without it can still print.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkZ")}));
        QVERIFY(!PostojiZapisnik(f->con(), QStringLiteral("Kalk"), 7));

        ado::Recordset rs;
        // The record holds only the article's number, yet the barcode is expected on paper below,
        // so this query has to bring it from the article.
        QVERIFY(rs.open(upitZapisnika(QStringLiteral("KalkMP"), 1), f->con()));
        QCOMPARE(rs.recordCount(), 1);
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QDir(reports::programskeDefinicije()).filePath(QStringLiteral("Robno.xml")),
                                                 QStringLiteral("ZapisnikPrijema"), &greska);
        QVERIFY2(r, qPrintable(greska.text()));
        // rs is declared before r and so is destroyed after it; the report never holds a pointer
        // to a recordset that is gone.
        r->setRecordset(&rs);
        reports::Document doc;
        QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().text()));
        const QStringList t = tekstovi(doc);
        QVERIFY2(t.contains(QStringLiteral("Oštećeno")) && t.contains(QStringLiteral("8600000000004")),
                 qPrintable(t.join(u'|')));
    }

    // Qt Test runs this after each data row, failed and skipped ones too, so no case sees rows
    // left by another.
    void cleanup() { f.reset(); }
};

// The class with Q_OBJECT is declared in this source, so its generated moc code is included after
// it, at the very end.
VRK_TEST_MAIN(TstStampaKalkulacije)
#include "tst_stampakalkulacije.moc"
