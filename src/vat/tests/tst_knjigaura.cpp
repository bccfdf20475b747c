// The book of received invoices as its window keeps it: upgrades of older
// tables by working year, the condition of the rows shown, the footer sums,
// renumbering by date in one transaction, the move box's answer, and the
// names and VAT numbers from the partner list.
#include "testsupport/TestMain.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Dialect.h"
#include "testsupport/TestDatabase.h"
#include "vat/KnjigaUra.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Runs the upgrade, the sums, the renumbering and the partner fill of the table ura against real
// databases, once per dialect. init() makes a new working database for each test and cleanup()
// drops it, so rows never pass from one test to the next. Tests of older books first replace ura
// through staraKnjiga() and add rows with red(), which writes plain SQL. NadogradiUra then brings
// the table up to the year and fills a UraKolone, whose flags decide which amounts ZbirUra and
// KoloneZbiraUra return.
VRK_KNJIGA_SE_NE_SLAZE("filterAndSums", "Knjiga ulaznih računa, ",
                       "the fixture writes input VAT-book rows for the book's list and sums, without posting them");
using namespace vrk::vat;

// The helpers stand outside the private slots on purpose: QtTest runs a void private slot without
// arguments as a test of its own.
class TstKnjigaUra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Follows m_db without a check, so it may be called only between init() and cleanup().
    ado::Connection& con() { return m_db->connection(); }

    // The book as an older program made it: base columns only, no rate
    // groups, no KontoKD, no receipt and invoice dates, names 60 wide.
    void staraKnjiga(bool saStopama = false)
    {
        // A QVERIFY that fails in this helper returns from the helper alone; the failure is
        // recorded, but the calling test goes on to its next line.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        db::TableDef t(QStringLiteral("ura"));
        t.counter(QStringLiteral("Record"))
            .integer(QStringLiteral("Tip")).notNull()
            .integer(QStringLiteral("RedBroj")).notNull()
            .text(QStringLiteral("Dokument"), 15)
            .date(QStringLiteral("Datum")).notNull()
            .date(QStringLiteral("Dospece"))
            .text(QStringLiteral("Partner"), 6)
            .text(QStringLiteral("Naziv"), 60)
            .text(QStringLiteral("PIB"), 13)
            .text(QStringLiteral("Napomena"), 30)
            .text(QStringLiteral("Konto"), 10)
            .text(QStringLiteral("Nalog"), 6)
            .text(QStringLiteral("Objekat"), 3);
        for (const char* k : {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeodbi"})
            t.money(QLatin1String(k)).notNull().defaultValue(0);
        // These rate columns get neither NOT NULL nor a default, unlike the base amounts above.
        // That lets nullAmountsAndNameWidth() store a null PdvOS, which the upgrade then has to
        // deal with.
        if (saStopama)
            for (const char* k : {"OsnovicaOS", "OsnovicaNS", "PdvOS", "PdvNS", "Osnovica0"})
                t.money(QLatin1String(k));
        t.integer(QStringLiteral("Protokol"));
        QVERIFY(db::createTableIfMissing(con(), t));
    }
    // Adds one row past the program's own writers. The names in ostalo become part of the
    // statement while the values in v are bound, one question mark for each value, so both must
    // have the same count. With "IznosRn" and {121} the statement ends in five columns and five
    // marks.
    void red(int tip, int rb, const QString& datum, const QString& dok, const QString& ostalo = {},
             const QVariantList& v = {})
    {
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Dokument%1) VALUES (?, ?, ?, ?%2)")
                                   .arg(ostalo.isEmpty() ? QString() : QStringLiteral(", ") + ostalo,
                                        QString(", ?").repeated(int(v.size()))),
                               QVariantList{tip, rb, QDate::fromString(datum, Qt::ISODate), dok} + v),
                 qPrintable(con().lastErrorText()));
    }
    // Gives each row as document=number, for example "A-7=3". Sorting by the counter Record keeps
    // the order of insertion, so after a renumbering only the numbers differ and the documents
    // stay in place.
    QStringList brojevi(int tip = 1)
    {
        QStringList l;
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)con().select(q, QStringLiteral("SELECT Dokument, RedBroj FROM ura WHERE Tip = ? ORDER BY Record"), {tip});
        while (q.next())
            l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return l;
    }
    QStringList kolone() { return db::catalogColumns(con(), QStringLiteral("ura")); }
    static QStringList tekst(const QList<Money>& l)
    {
        QStringList t;
        for (Money m : l)
            t << m.toString(2);
        return t;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // A new database for each data row is what lets the tests below read ura without a condition
    // and count its rows exactly.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    void upgradesByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<bool>("pdv06");
        QTest::addColumn<bool>("pdv25");
        // One year for each layout: no rate groups, the first groups alone, and the first groups
        // together with the 15% pair.
        QTest::newRow("2005") << "2005" << false << false;
        QTest::newRow("2013") << "2013" << true << false;
        QTest::newRow("2025") << "2025" << true << true;
    }
    void upgradesByYear()
    {
        QFETCH(QString, godina);
        QFETCH(bool, pdv06);
        QFETCH(bool, pdv25);
        staraKnjiga();
        red(1, 1, "2025-01-05", "1", "IznosRn", {121});
        UraKolone k;
        QCOMPARE(NadogradiUra(con(), godina, k), UraOtvaranje::Ok);
        QCOMPARE(k.pdv06, pdv06);
        QCOMPARE(k.pdv25, pdv25);
        const QStringList c = kolone();
        // KontoKD is expected in every year, while the rate columns follow the flags.
        QVERIFY(MojModul::PostojiPolje(c, QStringLiteral("KontoKD")));
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("OsnovicaOS")), pdv06);
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("Osnovica0")), pdv06);
        QCOMPARE(MojModul::PostojiPolje(c, QStringLiteral("PdvSS")), pdv25);
        // The rows already there: the new amounts at 0, both dates the book's.
        if (pdv06)
            QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE OsnovicaOS = 0 AND PdvOS = 0 AND "
                                                 "OsnovicaNS = 0 AND PdvNS = 0 AND Osnovica0 = 0")).toInt(), 1);
        if (pdv25)
            QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE OsnovicaSS = 0 AND PdvSS = 0")).toInt(), 1);
        // The old table had no DatumFakture. The row inserted before the upgrade takes 5 January
        // from its Datum, so no old invoice is left without a date.
        QCOMPARE(MojModul::NzDatum(con().scalar(QStringLiteral("SELECT DatumFakture FROM ura"))), QDate(2025, 1, 5));
        // Five base amounts, four more for the two rate pairs that come with pdv06, and two for
        // the pair that comes with pdv25: 5, 9 or 11. Osnovica0 is added to the table but has no
        // sum of its own here.
        QCOMPARE(KoloneZbiraUra(k).size(), pdv25 ? 11 : pdv06 ? 9 : 5);
        // Upgraded once: a second opening finds everything in place.
        UraKolone k2;
        QCOMPARE(NadogradiUra(con(), godina, k2), UraOtvaranje::Ok);
        // The whole list is compared, so a second run may neither add a column nor change their
        // order.
        QCOMPARE(kolone(), c);
        QCOMPARE(k2.pdv06, pdv06);
    }

    void nullAmountsAndNameWidth()
    {
        staraKnjiga(true);
        // One amount is filled and one is null in the same row: the upgrade must treat each column
        // by itself and leave the 100 alone.
        red(1, 1, "2024-01-05", "1", "OsnovicaOS, PdvOS", {100, QVariant()});
        UraKolone k;
        QCOMPARE(NadogradiUra(con(), QStringLiteral("2024"), k), UraOtvaranje::Ok);
        QVERIFY(k.pdv06 && !k.pdv25);
        QCOMPARE(con().scalar(QStringLiteral("SELECT OsnovicaOS FROM ura")).toDouble(), 100.0);
        const bool server = con().dialect() == ado::Dialect::Postgres;
        // Null amounts are what an older embedded book left; the server's
        // own book never had them, so it is not touched.
        if (!server)
            QCOMPARE(con().scalar(QStringLiteral("SELECT PdvOS FROM ura")).toDouble(), 0.0);
        // Naziv starts 60 wide in staraKnjiga(). The expected width is read from the partner list
        // and not written as a number, so the check holds whatever width NazivFirme has.
        if (server)
            QCOMPARE(db::sirinaTeksta(con(), QStringLiteral("ura"), QStringLiteral("Naziv")),
                     db::sirinaTeksta(con(), QStringLiteral("Partneri"), QStringLiteral("NazivFirme")));
    }

    void missingOrTooSmallTable()
    {
        UraKolone k;
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        // A missing table is an outcome of its own, and the upgrade does not create the book.
        QCOMPARE(NadogradiUra(con(), QStringLiteral("2025"), k), UraOtvaranje::NemaTabele);
        // A table of a few columns is no book: no endless upgrade, an answer.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura (Record INTEGER, Tip INTEGER, RedBroj INTEGER, "
                                             "Datum DATE, Dokument VARCHAR(15), Protokol INTEGER)")));
        QString greska;
        // The six columns above include the keys of the book, so the table is refused for its size
        // and not for a missing key. The error text stays empty: the return value alone carries
        // this answer.
        QCOMPARE(NadogradiUra(con(), QStringLiteral("2025"), k, &greska), UraOtvaranje::PremaloPolja);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
    }

    void filterAndSums()
    {
        UraKolone k;
        QCOMPARE(NadogradiUra(con(), QStringLiteral("2025"), k), UraOtvaranje::Ok);
        UraFilterPolja p;
        p.odDatuma = QDate(2025, 3, 1);
        p.doDatuma = QDate(2025, 3, 31);
        // With no rows in the period the sums are still eleven zeros, neither an empty list nor
        // nulls, so a footer can rely on the positions.
        QCOMPARE(tekst(ZbirUra(con(), NapraviFilterUra(1, p), k)), QStringList(11, QStringLiteral("0.00")));
        const QString kol = QStringLiteral("Partner, Objekat, Osnovica, IznosRn, PorUku, PorOdbi, OsnovicaOS, PdvOS, "
                                           "OsnovicaNS, PdvNS");
        // The four rows sit on the edges of the filter: A inside March, B on its last day, C one
        // day after it, and D on the first day but of kind 2. PorNeodbi is not among the columns
        // written, so its default of 0 gives the fifth sum.
        red(1, 1, "2025-03-10", "A", kol, {"0001", "01", 100, 121, 21, 21, 100, 21, 0, 0});
        red(1, 2, "2025-03-31", "B", kol, {"O'1", "02", 200, 214, 14, 14, 0, 0, 200, 14});
        red(1, 3, "2025-04-01", "C", kol, {"0001", "03", 50, 50, 0, 0, 0, 0, 0, 0});
        red(2, 1, "2025-03-01", "D", kol, {"0001", "01", 1000, 1000, 0, 0, 0, 0, 0, 0});
        // Only A and B count: 100 + 200 = 300 for the base, 121 + 214 = 335 for the invoices, 21 +
        // 14 = 35 for the tax. B shows that the last day of the period belongs to it.
        QCOMPARE(tekst(ZbirUra(con(), NapraviFilterUra(1, p), k)),
                 (QStringList{"300.00", "335.00", "35.00", "35.00", "0.00", "100.00", "21.00", "200.00", "14.00",
                              "0.00", "0.00"}));
        // Position 1 is IznosRn, the second base amount. A list that is too short would give a
        // zero Money here instead of stopping the test.
        const auto iznos = [&](int tip, const UraFilterPolja& f) {
            return ZbirUra(con(), NapraviFilterUra(tip, f), k).value(1).toString(2);
        };
        // Without the kind: every kind of the period (the report of all books).
        QCOMPARE(iznos(0, p), QStringLiteral("1335.00"));
        // With neither kind nor fields the condition is an empty text, and all four rows count:
        // 1335 + 50 = 1385.
        QCOMPARE(WhereUra(NapraviFilterUra(0, {})), QString());
        QCOMPARE(iznos(0, {}), QStringLiteral("1385.00"));
        UraFilterPolja f;
        f.odDatuma = QDate(2025, 3, 31);
        // With only the first day given the period has no end: B and C, 214 + 50.
        QCOMPARE(iznos(1, f), QStringLiteral("264.00"));
        f = {};
        f.doDatuma = QDate(2025, 3, 10);
        // With only the last day given it has no beginning: A alone, since D is of another kind.
        QCOMPARE(iznos(1, f), QStringLiteral("121.00"));
        // A profit centre lists its locations' rows.
        f = {};
        f.objekat = QStringLiteral("PC");
        // No row has "PC" as its Objekat, so the list has to replace the code in the condition: A
        // with 121 and C with 50 make 171. Once the list is empty the code itself is compared
        // again, and "02" finds B.
        f.objektiPC = {QStringLiteral("01"), QStringLiteral("03")};
        QCOMPARE(iznos(1, f), QStringLiteral("171.00"));
        f.objektiPC.clear();
        f.objekat = QStringLiteral("02");
        QCOMPARE(iznos(1, f), QStringLiteral("214.00"));
        // A typed apostrophe is part of the code, never of the statement.
        f = {};
        f.dobavljac = QStringLiteral("O'1");
        QCOMPARE(iznos(1, f), QStringLiteral("214.00"));
        // Joined into the statement as text, this value would change the condition itself. Kept as
        // a value it is just a code that no row has, so the sum is zero.
        f.dobavljac = QStringLiteral("0001' OR '1'='1");
        QCOMPARE(iznos(1, f), QStringLiteral("0.00"));
        // Before 2006: the five amounts alone.
        UraKolone stara;
        // A UraKolone as constructed has both flags off, so no rate column is asked for.
        QCOMPARE(ZbirUra(con(), NapraviFilterUra(1, p), stara).size(), 5);
    }

    // Rows of one kind by date, then invoice number as text, whatever the
    // window's period; another kind keeps its numbers.
    void renumbering()
    {
        red(1, 5, "2025-05-03", "B-2");
        red(1, 9, "2025-05-01", "X");
        red(1, 1, "2025-05-03", "A-7");
        red(1, 2, "2025-01-20", "Z");
        red(2, 4, "2025-01-01", "Y");
        QVERIFY(RenumeracijaUra(con(), 1));
        // By date Z comes first and X second. A-7 and B-2 share 3 May, and the text puts A-7
        // before B-2, hence 3 and 4, although B-2 was entered earlier.
        QCOMPARE(brojevi(), (QStringList{"B-2=4", "X=2", "A-7=3", "Z=1"}));
        QCOMPARE(brojevi(2), QStringList{"Y=4"});
    }

    // A failure while the new numbers are written leaves the old ones, not
    // a kind at zero.
    void renumberingFailureKeepsNumbers()
    {
        red(1, 5, "2025-05-03", "B-2");
        red(1, 9, "2025-05-01", "X");
        red(1, 1, "2025-05-03", "A-7");
        // The trigger stops the row that is to receive number 2, which by date is A-7 after X.
        // None of the old numbers is 2, and a step that first sets the kind to 0 would pass, so
        // the failure falls in the middle of writing the new numbers.
        if (con().dialect() == ado::Dialect::Postgres) {
            QVERIFY(con().execute(QStringLiteral(
                "CREATE FUNCTION ura_stoj() RETURNS trigger AS $$ BEGIN IF NEW.RedBroj = 2 THEN "
                "RAISE EXCEPTION 'stoj'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")));
            QVERIFY(con().execute(QStringLiteral(
                "CREATE TRIGGER ura_stoj BEFORE UPDATE ON ura FOR EACH ROW EXECUTE FUNCTION ura_stoj()")));
        } else {
            // ABORT takes back only the statement that failed and leaves the transaction open. The
            // old numbers can therefore return only if RenumeracijaUra rolls back itself.
            QVERIFY(con().execute(QStringLiteral("CREATE TRIGGER ura_stoj BEFORE UPDATE OF RedBroj ON ura "
                                                 "WHEN NEW.RedBroj = 2 BEGIN SELECT RAISE(ABORT, 'stoj'); END")));
        }
        QVERIFY(!RenumeracijaUra(con(), 1));
        QCOMPARE(brojevi(), (QStringList{"B-2=5", "X=9", "A-7=1"}));
    }

    void moveAnswer_data()
    {
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<int>("tip");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("five") << "5" << 0;
        QTest::newRow("letter") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
        // A fraction is refused, not cut down to 2. The result 0 stands for every answer that
        // names no kind, so a caller has one value to test.
        QTest::newRow("decimal") << "2.5" << 0;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("spaced four") << " 4 " << 4;
    }
    void moveAnswer()
    {
        QFETCH(QString, odgovor);
        QFETCH(int, tip);
        QCOMPARE(TipPremestanja(odgovor), tip);
    }

    void supplierNamesAndVatNumbers()
    {
        // The partners differ in RegBroj: 13 digits, 9 digits, 14 digits and none. The spaces
        // around Alfa and Bar and the missing town of Beta test how the name is put together.
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, RegBroj) VALUES "
            "('000001', ' Alfa ', 'Bar ', '11111111', '1234567890123'), "
            "('000002', 'Beta', NULL, '22222222', '123456789'), "
            "('000003', 'Gama', 'Kotor', '33333333', '12345678901234'), "
            "('000004', 'Delta', 'Budva', '44444444', NULL)")));
        // Rows 1 and 2 have no name of their own, null and empty text counting alike. Row 3 has
        // one, row 4 is of another kind and an earlier year, and the partner of row 5 is not in
        // the list.
        red(1, 1, "2025-01-05", "1", "Partner, PIB", {"000001", "staro"});
        red(2, 1, "2025-01-05", "2", "Partner, PIB, Naziv", {"000002", "staro", ""});
        red(1, 2, "2025-01-05", "3", "Partner, PIB, Naziv", {"000003", "staro", "Moj naziv"});
        red(3, 3, "2020-12-05", "4", "Partner", {"000004"});
        red(1, 4, "2025-01-05", "5", "Partner", {"999999"});
        QVERIFY(UpisPdvBrojaUra(con()));
        QStringList l;
        QSqlQuery q;
        QVERIFY(con().select(q, QStringLiteral("SELECT Dokument, Naziv, PIB FROM ura ORDER BY Dokument")));
        while (q.next())
            l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(QLatin1Char('|'));
        // RegBroj replaces the PIB for partner 1, with 13 digits; 9 digits or none leave the PIB
        // of the partner list. A row with its own name keeps its old number too. Without a town
        // the dash remains, as in "Beta -", and an unknown partner leaves the row empty.
        QCOMPARE(l, (QStringList{"1|Alfa - Bar|1234567890123", "2|Beta -|22222222", "3|Moj naziv|staro",
                                 "4|Delta - Budva|44444444", "5||"}));
    }
};

VRK_TEST_GUILESS_MAIN(TstKnjigaUra)
#include "tst_knjigaura.moc"
