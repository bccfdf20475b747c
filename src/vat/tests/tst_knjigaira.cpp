// The book of issued invoices as its window keeps it: upgrades of older
// tables, the condition of the rows shown, the footer sums, renumbering,
// names and VAT numbers from the partner list, and the VAT calculation of a
// period from both books.
#include "testsupport/TestMain.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Dialect.h"
#include "testsupport/TestDatabase.h"
#include "vat/KnjigaIra.h"
#include "vat/ObracunPoreza.h"
#include "vat/PDVPr.h"
#include "IraGenerator.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// The first string is the name of a test method of the class below. It is plain text, so the
// compiler would not notice if the method were renamed and this entry were not. The three tests
// named here put their rows straight into the books, with no posting behind them.
VRK_KNJIGA_SE_NE_SLAZE("filterAndSums", "Knjiga izlaznih računa, ",
                       "the fixture writes output VAT-book rows for the book's list, sums and numbers, without posting "
                       "them");
VRK_KNJIGA_SE_NE_SLAZE("renumberingManyRows", "Knjiga izlaznih računa, ",
                       "the fixture writes output VAT-book rows for the book's list, sums and numbers, without posting "
                       "them");
VRK_KNJIGA_SE_NE_SLAZE("calculationRows", "Knjiga izlaznih računa, ",
                       "the fixture writes output VAT-book rows for the book's list, sums and numbers, without posting "
                       "them");
using namespace vrk::vat;

// Each test starts from its own working database, made in init and dropped in cleanup, so a test
// may drop tables or columns without restoring them. The global rows of initTestCase_data run
// every test once per dialect. Most tests follow one pattern: shape the book with staraKnjiga or
// leave it as the template has it, write rows with red, call one function of the VAT code, then
// read the table back and compare.
class TstKnjigaIra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // The reference lasts no longer than the test: cleanup destroys the database it points into,
    // and the next init makes another.
    ado::Connection& con() { return m_db->connection(); }

    // The book as a 2005 program made it: no rate groups, no KontoKD or
    // KontoPr7, names 60 wide.
    void staraKnjiga(bool saNizom = false)
    {
        // The template's book has to go first, because createTableIfMissing at the end would
        // otherwise find a table named ira and leave it in its newer form.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira")));
        db::TableDef t(QStringLiteral("ira"));
        t.counter(QStringLiteral("Record"))
            .integer(QStringLiteral("Tip")).notNull()
            .integer(QStringLiteral("RedBroj")).notNull()
            .text(QStringLiteral("Dokument"), 15)
            .date(QStringLiteral("Datum")).notNull()
            .text(QStringLiteral("Partner"), 6)
            .text(QStringLiteral("Naziv"), 60)
            .text(QStringLiteral("PIB"), 13);
        // Not null with a default of 0, so that red can leave these amounts out and the row still
        // goes in.
        for (const char* k : {"IznosRn", "NePodl", "Oslob", "Nulta", "OsnObvez", "PorObvez", "OsnPotr", "PorPotr"})
            t.money(QLatin1String(k)).notNull().defaultValue(0);
        // Unlike the amounts above, these five may be null and have no default. That lets a test
        // store the null amounts the upgrade has to deal with.
        if (saNizom)
            for (const char* k : {"OsnovicaNS", "OsnObvezNS", "PorObvezNS", "OsnPotrNS", "PorPotrNS"})
                t.money(QLatin1String(k));
        t.text(QStringLiteral("Konto"), 10).text(QStringLiteral("Objekat"), 3).integer(QStringLiteral("Protokol"));
        QVERIFY(db::createTableIfMissing(con(), t));
    }
    // Writes one row. `ostalo` is a list of further column names that goes into the statement as
    // it stands, and `v` holds their values in the same order. One mark is added per value, so
    // names and values must be equal in number: "Partner, PIB" with two values gives six columns
    // and six marks.
    void red(int tip, int rb, const QString& datum, const QString& dok, const QString& ostalo = {},
             const QVariantList& v = {})
    {
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument%1) VALUES (?, ?, ?, ?%2)")
                                   .arg(ostalo.isEmpty() ? QString() : QStringLiteral(", ") + ostalo,
                                        QString(", ?").repeated(int(v.size()))),
                               QVariantList{tip, rb, QDate::fromString(datum, Qt::ISODate), dok} + v),
                 qPrintable(con().lastErrorText()));
    }
    // Gives "document=number" for the rows of one kind in the order they were entered, not in the
    // order of their numbers. The expected lists therefore keep the order of the red calls, and
    // only the part after the equals sign changes when the book is renumbered.
    QStringList brojevi(int tip = 1)
    {
        QStringList l;
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)con().select(q, QStringLiteral("SELECT Dokument, RedBroj FROM ira WHERE Tip = ? ORDER BY Record"), {tip});
        while (q.next())
            l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return l;
    }
    QStringList kolone() { return db::catalogColumns(con(), QStringLiteral("ira")); }

private slots:
    // Global data: Qt Test repeats all test methods for each row added here, and init reads the
    // row's `dialect` value through QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before every data row too, not just every method. The three years of upgradesByYear
    // need that, since each of them replaces the table.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    // One year for each state of the two flags: neither rate group, the first alone, and both.
    void upgradesByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<bool>("pdv06");
        QTest::addColumn<bool>("pdv25");
        QTest::newRow("2005") << "2005" << false << false;
        QTest::newRow("2013") << "2013" << true << false;
        QTest::newRow("2026") << "2026" << true << true;
    }
    void upgradesByYear()
    {
        QFETCH(QString, godina);
        QFETCH(bool, pdv06);
        QFETCH(bool, pdv25);
        staraKnjiga();
        // The row is dated 2026 in all three cases, so the expected flags can come only from the
        // year passed to NadogradiIra, not from the dates in the book. Konto is "20" so that the
        // account derived from it, "207", can be recognised.
        red(1, 1, "2026-01-05", "1", "Konto", {"20"});
        IraKolone k;
        QCOMPARE(NadogradiIra(con(), godina, k), IraOtvaranje::Ok);
        QCOMPARE(k.pdv06, pdv06);
        QCOMPARE(k.pdv25, pdv25);
        // The old table has no HK columns, and the upgrade is not to add or report them.
        QVERIFY(!k.hk);
        const QStringList c = kolone();
        QVERIFY(MojModul::PostojiPolje(c, QStringLiteral("KontoKD")));
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("OsnovicaSS")), pdv25);
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("KontoPr15")), pdv25);
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("PorPotrNS")), pdv06);
        // The reduced rate's account, alone in 2005 too.
        QCOMPARE(con().scalar(QStringLiteral("SELECT KontoPr7 FROM ira")).toString(), QStringLiteral("207"));
        // The SS columns exist only when pdv25 is set; without this condition the query would name
        // columns the table lacks.
        if (pdv25)
            QCOMPARE(con().scalar(QStringLiteral("SELECT OsnovicaSS + OsnObvezSS + PorObvezSS + OsnPotrSS + PorPotrSS "
                                                 "FROM ira")).toDouble(),
                     0.0);
        // Upgraded once: a second opening finds everything in place.
        IraKolone k2;
        // The whole column list is compared, order included, so a column added twice or under
        // another name would show.
        QCOMPARE(NadogradiIra(con(), godina, k2), IraOtvaranje::Ok);
        QCOMPARE(kolone(), c);
        // Eight amounts belong to the book of any year and each rate group brings five more: 8 for
        // 2005, 8 + 5 = 13 for 2013, 13 + 5 = 18 for 2026.
        QCOMPARE(KoloneZbira(k, 0).size(), pdv25 ? 18 : pdv06 ? 13 : 8);
    }

    void nullAmountsAndNameWidth()
    {
        staraKnjiga(true);
        // One amount is given, one is null and the account is null, so a single row shows that the
        // upgrade keeps 100, what it does with a missing amount, and that no account is made up
        // from a missing one.
        red(1, 1, "2024-01-05", "1", "OsnObvezNS, PorObvezNS, Konto", {100, QVariant(), QVariant()});
        IraKolone k;
        QCOMPARE(NadogradiIra(con(), QStringLiteral("2024"), k), IraOtvaranje::Ok);
        QVERIFY(k.pdv06);
        QCOMPARE(con().scalar(QStringLiteral("SELECT OsnObvezNS FROM ira")).toDouble(), 100.0);
        // A null Konto leaves the reduced rate's account empty.
        QVERIFY(con().scalar(QStringLiteral("SELECT KontoPr7 FROM ira")).isNull());
        // The amount below is compared as text because a null reads as an empty string there,
        // which cannot be taken for "0".
        const bool server = con().dialect() == ado::Dialect::Postgres;
        // Null amounts are what an older embedded book left; the server's
        // own book never had them, so it is not touched.
        if (!server)
            QCOMPARE(con().scalar(QStringLiteral("SELECT PorObvezNS FROM ira")).toString(), QStringLiteral("0"));
        // The old book has Naziv 60 wide. On the server the upgrade brings it to the width of the
        // partner list's NazivFirme, and a second opening must leave that width alone.
        const int naziv = db::sirinaTeksta(con(), QStringLiteral("ira"), QStringLiteral("Naziv"));
        const int partneri = db::sirinaTeksta(con(), QStringLiteral("Partneri"), QStringLiteral("NazivFirme"));
        if (server) {
            QCOMPARE(naziv, partneri);
            QCOMPARE(NadogradiIra(con(), QStringLiteral("2024"), k), IraOtvaranje::Ok);
            QCOMPARE(db::sirinaTeksta(con(), QStringLiteral("ira"), QStringLiteral("Naziv")), partneri);
        }
    }

    void hkColumnsAndMissingTable()
    {
        // The upgrade does not create this pair; it reports in `hk` that the table has it. The
        // columns are therefore added by hand before the call.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ira ADD HK NUMERIC(19,4)")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ira ADD PDVHK NUMERIC(19,4)")));
        IraKolone k;
        QCOMPARE(NadogradiIra(con(), QStringLiteral("2025"), k), IraOtvaranje::Ok);
        QVERIFY(k.hk);
        // The 18 amounts of a book with both rate groups, and the HK pair at the end: 18 + 2 = 20.
        QCOMPARE(KoloneZbira(k, 1).size(), 20);
        QCOMPARE(KoloneZbira(k, 1).last(), QStringLiteral("PDVHK"));
        // From here the flags are set by hand, without touching the table, since KoloneZbira works
        // from the flags and the kind. With pdv25 off, kind 0 gets 8 + 5 + 2 = 15 columns, while
        // kinds 1 and 2 get a shorter list of 11.
        k.pdv25 = false;
        QCOMPARE(KoloneZbira(k, 0).size(), 15);
        QCOMPARE(KoloneZbira(k, 1).size(), 11);
        QCOMPARE(KoloneZbira(k, 2).size(), 11);
        QCOMPARE(KoloneZbira(k, 2).at(5), QStringLiteral("OsnObvezNS"));
        k.pdv06 = false;
        QCOMPARE(KoloneZbira(k, 0).size(), 8);  // never the HK pair before 2006
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira")));
        // Opening a book that is not there reports NemaTabele and does not create it; BazaPdvAcces
        // does that in the next step.
        QCOMPARE(NadogradiIra(con(), QStringLiteral("2025"), k), IraOtvaranje::NemaTabele);
        QVERIFY(PDVPr::BazaPdvAcces(con()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("ira"), &con()));
    }

    void filterAndSums()
    {
        IraKolone k;
        QCOMPARE(NadogradiIra(con(), QStringLiteral("2025"), k), IraOtvaranje::Ok);
        IraFilterPolja p;
        // Still an empty book: the sums must come back as one zero per column, not as a shorter
        // list.
        QList<Money> z = ZbirKnjige(con(), NapraviFilter(1, p, true), KoloneZbira(k, 0));
        QCOMPARE(z.size(), 18);
        for (Money m : z)
            QCOMPARE(m, Money());
        // The amounts are chosen so that each sum tells which rows were taken: A 121, B 107 and C
        // 50 make 278. D is of kind 2, and its 1000 would stand out in any sum of kind 1.
        red(1, 1, "2025-03-10", "A", "Partner, Objekat, IznosRn, PorObvez, OsnovicaNS",
            {"000001", "01", 121, 21, 0});
        red(1, 2, "2025-03-20", "B", "Partner, Objekat, IznosRn, OsnovicaNS", {"000002", "02", 107, 107});
        red(1, 3, "2025-04-01", "C", "Partner, Objekat, IznosRn", {"000001", "03", 50});
        red(2, 1, "2025-03-01", "D", "IznosRn", {1000});
        const auto zbir = [&](const IraFilterPolja& f) {
            return ZbirKnjige(con(), NapraviFilter(1, f, true), {QStringLiteral("IznosRn")}).value(0).toString(2);
        };
        QCOMPARE(zbir(p), QStringLiteral("278.00"));
        // Both date limits include their own day: up to 20 March takes A and B, 121 + 107 = 228.
        // From 15 March, further down, takes B and C, 107 + 50 = 157.
        p.doDatuma = QDate(2025, 3, 20);
        QCOMPARE(zbir(p), QStringLiteral("228.00"));
        p = {};
        p.odDatuma = QDate(2025, 3, 15);
        QCOMPARE(zbir(p), QStringLiteral("157.00"));
        p = {};
        // "PC" is not compared as an object's code here; it selects the objects listed in
        // objektiPC. Objects 01 and 03 give A and C, 121 + 50 = 171.
        p.objekat = QStringLiteral("PC");
        p.objektiPC = {QStringLiteral("01"), QStringLiteral("03")};
        QCOMPARE(zbir(p), QStringLiteral("171.00"));
        p = {};
        // The quotes must stay part of the customer's code. No partner has such a code, so the sum
        // is zero; if a quote ended the text, the condition would hold for other rows as well.
        p.kupac = QStringLiteral("000001' OR '1'='1");
        QCOMPARE(zbir(p), QStringLiteral("0.00"));
        p = {};
        // Value 1 takes the rows that carry VAT, here A alone; value 2 takes the others, B and C,
        // 157.
        p.pdv = 1;
        QCOMPARE(zbir(p), QStringLiteral("121.00"));
        p.pdv = 2;
        QCOMPARE(zbir(p), QStringLiteral("157.00"));
        p = {};
        // Of the three rows only B has a nonzero OsnovicaNS, hence 107. A stores an explicit 0
        // there and must be left out.
        p.filterStope = true;
        p.stope = 2;
        QCOMPARE(zbir(p), QStringLiteral("107.00"));
        QCOMPARE(SufiksStope(p), QStringLiteral(" - niža stopa"));
        // Without the reduced-rate columns the rate filter is not applied.
        QCOMPARE(ZbirKnjige(con(), NapraviFilter(1, p, false), {QStringLiteral("IznosRn")}).value(0).toString(2),
                 QStringLiteral("278.00"));
    }

    void renumbering()
    {
        // Documents of one day are ordered as text, so "10" comes before "9". Document 2 has the
        // earliest date and gets 1, then 10 gets 2 and 9 gets 3. The row of kind 2 keeps its 4.
        red(1, 7, "2025-01-05", "10");
        red(1, 8, "2025-01-05", "9");
        red(1, 9, "2025-01-03", "2");
        red(2, 4, "2025-01-01", "X");
        QVERIFY(Renumeracija(con(), 1));
        QCOMPARE(brojevi(), (QStringList{"10=2", "9=3", "2=1"}));
        QCOMPARE(brojevi(2), QStringList{"X=4"});
        // Under the lock, rows before the lock date keep their numbers.
        QVERIFY(con().execute(QStringLiteral("UPDATE ira SET RedBroj = 40 WHERE Dokument = '2'")));
        red(1, 1, "2025-01-04", "5");
        // Numbering goes on from the highest number before the lock date, not from that of the
        // latest row: the rows before 5 January hold 40 and 1, so the next is 41. Rows dated on
        // the lock date itself are renumbered.
        QVERIFY(Renumeracija(con(), 1, QDate(2025, 1, 5)));
        QCOMPARE(brojevi(), (QStringList{"10=41", "9=42", "2=40", "5=1"}));
    }

    // Documents of a day go by their characters' codes (capitals before
    // small letters whatever the server's language), equal ones by entry.
    void renumberingOrderOfDocuments()
    {
        red(1, 1, "2025-01-05", "b");
        red(1, 2, "2025-01-05", "B");
        red(1, 3, "2025-01-05", "a");
        // The two equal documents carry 9 and 8, the reverse of their entry. The first entered
        // must still get 1, which shows that the old number does not decide.
        red(1, 9, "2025-01-05", "A");
        red(1, 8, "2025-01-05", "A");
        QVERIFY(Renumeracija(con(), 1));
        QCOMPARE(brojevi(), (QStringList{"b=5", "B=3", "a=4", "A=1", "A=2"}));
    }

    // A book longer than one write: every row numbered once, in order of
    // date and then document as text.
    void renumberingManyRows()
    {
        // A fixed seed, so a failure repeats with the same rows. Document numbers are drawn from 1
        // to 800 for 400 rows, so equal ones can occur.
        test::IraGenerator g(7);
        QVERIFY2(g.redovi(con(), 1, 400), qPrintable(con().lastErrorText()));
        QVERIFY(Renumeracija(con(), 1));
        QSqlQuery q;
        QVERIFY(con().select(q, QStringLiteral("SELECT RedBroj, Datum, Dokument FROM ira WHERE Tip = 1 ORDER BY RedBroj")));
        int n = 0;
        QString prethodni;
        while (q.next()) {
            // Reading by RedBroj and comparing with a running count finds a gap as well as a
            // number given twice.
            QCOMPARE(q.value(0).toInt(), ++n);
            // An ISO date has a fixed width, so comparing the joined text orders by date first and
            // then by document: "2025-01-05|10" is before "2025-01-05|9". Equal keys are allowed,
            // hence `<=` below.
            const QString kljuc = MojModul::NzDatum(q.value(1)).toString(Qt::ISODate) + QLatin1Char('|') + q.value(2).toString();
            QVERIFY2(prethodni <= kljuc, qPrintable(prethodni + QStringLiteral(" > ") + kljuc));
            prethodni = kljuc;
        }
        // Without this count a query that returned too few rows, or none, would pass the loop.
        QCOMPARE(n, 400);
    }

    void renumberingFailureKeepsNumbers()
    {
        red(1, 1, "2025-01-05", "B");
        red(1, 2, "2025-01-01", "A");
        // A unique serial number refuses the first write (1 is taken).
        QVERIFY(con().execute(QStringLiteral("CREATE UNIQUE INDEX IxJedinstven ON ira (Tip, RedBroj)")));
        // By date the numbers should change places, A to 1 and B to 2. After the refused write
        // both must be as before, with no half of the change left in the table.
        QVERIFY(!Renumeracija(con(), 1));
        QCOMPARE(brojevi(), (QStringList{"B=1", "A=2"}));
    }

    void partnerNamesAndVatNumbers()
    {
        // The RegBroj values are 13, 3 and 14 characters long, and one is null. The 13-character
        // one is taken as the VAT number of its row; for the 3-character one the PIB is used
        // instead.
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, RegBroj) VALUES "
            "('000001', ' Alfa ', 'Bar ', '11111111', '1234567890123'), "
            "('000002', 'Beta', NULL, '22222222', '123'), "
            "('000003', 'Gama', 'Kotor', '33333333', '12345678901234'), "
            "('000004', 'Delta', 'Budva', '44444444', NULL)")));
        red(1, 1, "2025-01-05", "1", "Partner, PIB", {"000001", "staro"});
        red(2, 1, "2025-01-05", "2", "Partner, PIB", {"000002", "staro"});
        // This row already has a name, so it keeps both the name and its old PIB, although its
        // partner is in the list.
        red(1, 2, "2025-01-05", "3", "Partner, PIB, Naziv", {"000003", "staro", "Moj naziv"});
        // Dated before the day passed to UpisPdvBroja, so it stays empty; the next row stays empty
        // because its partner is not in the list.
        red(1, 3, "2024-12-05", "4", "Partner", {"000004"});
        red(1, 4, "2025-01-05", "5", "Partner", {"999999"});
        QVERIFY(UpisPdvBroja(con(), QDate(2025, 1, 1)));
        QStringList l;
        QSqlQuery q;
        QVERIFY(con().select(q, QStringLiteral("SELECT Dokument, Naziv, PIB FROM ira ORDER BY Dokument")));
        while (q.next())
            l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(QLatin1Char('|'));
        // Spaces around the name and the town are trimmed. A null town still leaves the dash:
        // "Beta -".
        QCOMPARE(l, (QStringList{"1|Alfa - Bar|1234567890123", "2|Beta -|22222222", "3|Moj naziv|staro", "4||",
                                 "5||"}));
    }

    void baseCreatesBooksAndInputDates()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira")));
        // The split's lines refer to the book: they go first.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        QVERIFY(PDVPr::BazaPdvAcces(con()));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("ura"), &con()));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(con(), QStringLiteral("Racun0")), QStringLiteral("TipkPDV")));
        QVERIFY(PDVPr::BazaPdvAcces(con()));
        // The index goes before the column, since a database may refuse to drop a column that an
        // index still uses.
        QVERIFY(con().execute(QStringLiteral("DROP INDEX IndDatumFakture_ura")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ura DROP COLUMN DatumFakture")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ura DROP COLUMN DatumPrijema")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (1, 1, ?, 7), "
                                             "(1, 2, ?, 8)"),
                              {QDate(2025, 2, 3), QDate(2025, 2, 4)}));
        // Only protocol 7 has a goods document. Its invoice date, 30 January, must reach the first
        // row, while the second, with protocol 8, falls back to its own Datum, 4 February.
        // DatumPrijema is filled from Datum.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, DatumFakture) VALUES (7, ?)"),
                              {QDate(2025, 1, 30)}));
        QVERIFY(PDVPr::ModiStruUraDatumi(con()));
        QSqlQuery q;
        QVERIFY(con().select(q, QStringLiteral("SELECT DatumPrijema, DatumFakture FROM ura ORDER BY RedBroj")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzDatum(q.value(0)), QDate(2025, 2, 3));
        QCOMPARE(MojModul::NzDatum(q.value(1)), QDate(2025, 1, 30));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzDatum(q.value(1)), QDate(2025, 2, 4));
    }

    void calculationPeriod()
    {
        PeriodObracuna p;
        const QDate danas(2025, 1, 20);
        // A start date without an end means the whole month around it: 15 March gives 1 to 31
        // March.
        QVERIFY(PeriodIzTeksta(QStringLiteral("15.03.2025"), {}, QStringLiteral("2025"), danas, p));
        QCOMPARE(p.od, QDate(2025, 3, 1));
        QCOMPARE(p.doDatuma, QDate(2025, 3, 31));
        // Without a start the end text is not used: 5.5.2025 leaves no trace, and the period is
        // December of 2024.
        QVERIFY(PeriodIzTeksta({}, QStringLiteral("5.5.2025"), QStringLiteral("2024"), danas, p));
        QCOMPARE(p.od, QDate(2024, 12, 1));
        QCOMPARE(p.doDatuma, QDate(2024, 12, 31));
        QVERIFY(PeriodIzTeksta(QStringLiteral("1.2.2025"), QStringLiteral("10.2.2025"), QStringLiteral("2025"), danas, p));
        QCOMPARE(p.doDatuma, QDate(2025, 2, 10));
        // An unreadable start is refused, whereas an unreadable end is accepted and marks the
        // period as `prazan`. Callers have to look at both the result and that flag.
        QVERIFY(!PeriodIzTeksta(QStringLiteral("nije datum"), {}, QStringLiteral("2025"), danas, p));
        QVERIFY(PeriodIzTeksta(QStringLiteral("1.2.2025"), QStringLiteral("xx"), QStringLiteral("2025"), danas, p));
        QVERIFY(p.prazan);
    }

    // Amounts print with the workstation's separators.
    static QString n(double x, const char* f = "#,##0.00") { return MojModul::PoravnajBroj(x, QLatin1String(f), 0); }

    void calculationRows()
    {
        PeriodObracuna p;
        QVERIFY(PeriodIzTeksta(QStringLiteral("1.3.2025"), {}, QStringLiteral("2025"), QDate(2025, 4, 2), p));
        SumeObracuna s;
        // Read first with no rows in the books, so that missing sums are shown to print as zeros.
        QVERIFY(CitajSume(con(), p, true, QStringLiteral("2025"), s));
        const QList<LinijaObracuna> prazno = RedoviObracuna(s, true, 21, 7, 15);
        QVERIFY2(prazno.at(5).tekst.endsWith(n(0) + QStringLiteral(" + ") + n(0) + QStringLiteral(" = ") + n(0)), qPrintable(prazno.at(5).tekst));
        QVERIFY(prazno.last().tekst.endsWith(QLatin1Char(' ') + n(0)));
        // Output: 1,000.00 of VAT; input: 1,200.00 domestic and import.
        red(1, 1, "2025-03-10", "A", "IznosRn, OsnObvez, PorObvez", {5762.00, 4762, 1000});
        red(3, 1, "2025-03-11", "B", "IznosRn, OsnovicaSS, OsnObvezSS, PorObvezSS", {115, 115, 100, 15});
        // Dated the day after the period ends; its 100 of VAT would show in the output total if
        // the date limit slipped.
        red(1, 2, "2025-04-01", "C", "IznosRn, PorObvez", {100, 100});
        red(1, 3, "2025-03-12", "D", "IznosRn, OsnovicaNS, OsnObvezNS, PorObvezNS", {107, 107, 93.46, 6.54});
        // The 3 of non-deductible VAT must not enter the input total, which is 1000 + 230.54 =
        // 1230.54.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, PorOdbi, PorNeodbi) VALUES "
                                             "(1, 1, ?, 1000, 3), (4, 1, ?, 230.54, 0)"),
                              {QDate(2025, 3, 5), QDate(2025, 3, 6)}));
        QVERIFY(CitajSume(con(), p, true, QStringLiteral("2025"), s));
        const QList<LinijaObracuna> l = RedoviObracuna(s, true, 21, 7, 15);
        QStringList t;
        // Runs of spaces that align the columns are reduced to one, so whole lines can be
        // compared.
        for (const auto& r : l)
            t << r.tekst.simplified();
        QCOMPARE(t.at(0), QStringLiteral("10 - Oporezivi promet (isporuke) po stopi od 21% ") + n(5762, "0.00"));
        QCOMPARE(t.at(1), QStringLiteral("11 - Oporezivi promet (isporuke) po stopi od 7% ") + n(100, "0.00") + QStringLiteral(" (") + n(107, "0.00") + QStringLiteral(") ***"));
        QCOMPARE(t.at(2), QStringLiteral("11a - Oporezivi promet (isporuke) po stopi od 15% ") + n(100, "0.00"));
        QVERIFY2(t.at(7).endsWith(n(15) + QStringLiteral(" + ") + n(0) + QStringLiteral(" = ") + n(15)), qPrintable(t.at(7)));
        QVERIFY2(t.at(9).endsWith(n(230.54)), qPrintable(t.at(9)));
        // Output VAT of the three rates together: 1000 + 15 + 6.54 = 1021.54.
        QVERIFY2(t.at(11).endsWith(n(1021.54)), qPrintable(t.at(11)));
        QVERIFY2(t.at(12).endsWith(n(1230.54)), qPrintable(t.at(12)));
        // Input exceeds output by 1230.54 - 1021.54 = 209, so this line stays at zero and the next
        // one carries the difference, as a positive amount.
        QVERIFY2(t.at(13).endsWith(QLatin1Char(' ') + n(0)), qPrintable(t.at(13)));
        QVERIFY2(t.at(14).endsWith(QLatin1Char(' ') + n(209)), qPrintable(t.at(14)));
        QCOMPARE(l.at(14).bold, true);
        // The single-rate layout of 2005 books.
        const QList<LinijaObracuna> l5 = RedoviObracuna(s, false);
        // The same sums in the older layout: fewer lines, and the rate is named in words where the
        // other layout prints its percentage.
        QCOMPARE(l5.size(), 11);
        QVERIFY(l5.at(0).tekst.startsWith(QStringLiteral("10 - Oporezivi promet (isporuke) po Višoj stopi")));
        QCOMPARE(l5.at(3).razmakPre, 570.0);
    }
};

VRK_TEST_GUILESS_MAIN(TstKnjigaIra)
#include "tst_knjigaira.moc"
