// Asset documents without a window, on both databases: an older movement
// table moved under its opening header, the document numbers, the register
// values recalculated from a document, deleting a document, and the
// documents made from the register and from goods exits.
#include "testsupport/TestMain.h"
#include "AssetsFixture.h"
#include "assets/documents/OSDokumenti.h"
#include "assets/documents/OSPrepis.h"
#include "assets/documents/OSPreracun.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::assets;

using test::iznos;

namespace tst_osdokumenti_detail {

// One asset's register values that the documents write.
QString registar(test::AssetsFixture& f, const QString& inv)
{
    // The result is one text with eight places split by a bar: 0 NabavnaVr, 1 Ulaganje, 2
    // OtpisanaVr, 3 AmortPG, 4 AmortTG, 5 ProdajnaVr, 6 Status, 7 DatumProdaje. The tests cut it
    // by these places with section(), so a column added in the middle would shift what they
    // compare. A failed query and an unknown asset both give "nema", which no expected value
    // equals.
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT NabavnaVr, Ulaganje, OtpisanaVr, AmortPG, AmortTG, ProdajnaVr, Status, "
                                "DatumProdaje FROM Osn WHERE InvBroj = '%1'")
                     .arg(inv),
                 f.con())
        || rs.eof())
        return QStringLiteral("nema");
    QStringList r;
    for (int i = 0; i < 6; ++i)
        r << iznos(rs.value(i));
    r << rs.value(6).toString();
    // The value is tried as a plain date first and as a timestamp after that, so the text is the
    // same whichever type the column comes back as. With no valid date the last place stays empty.
    const QDate d = rs.value(7).toDate().isValid() ? rs.value(7).toDate() : rs.value(7).toDateTime().date();
    r << (d.isValid() ? d.toString(Qt::ISODate) : QString());
    return r.join(u'|');
}

// The three amounts of one document line, in the order Iznos, OtpisanaVr, OtpisanaVr1. A sale or
// write-off recalculation fills the last two, so this text shows whether a disposal line was
// rewritten. A failed query and a line that is not there both read "nema".
QString stavka(test::AssetsFixture& f, int broj, int red)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Iznos, OtpisanaVr, OtpisanaVr1 FROM OSPromet WHERE Broj = %1 AND RedBroj = %2")
                     .arg(broj)
                     .arg(red),
                 f.con())
        || rs.eof())
        return QStringLiteral("nema");
    return iznos(rs.value(0)) + u'|' + iznos(rs.value(1)) + u'|' + iznos(rs.value(2));
}

} // namespace tst_osdokumenti_detail

using namespace tst_osdokumenti_detail;

// The tests share one pattern: put assets, headers and lines in by hand, call one function on the
// connection, then compare the register and the lines as text. Each test is run for each dialect
// row and gets a fixture of its own, so the document numbers can be fixed in the code.
class TstOSDokumenti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;

    // Puts in a header that is not booked and returns false when the insert is refused. Callers
    // join it to linija() with &&, so a line is tried only after its header went in. The default
    // date matters too: a disposal without a date of its own is expected in the register as
    // 2024-06-30.
    bool zaglavlje(int broj, int promena, const QString& dokument, const QString& datum = QStringLiteral("2024-06-30"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum, Knjizeno) "
                                               "VALUES (?, ?, ?, ?, 0)"),
                                {broj, promena, dokument, QDate::fromString(datum, Qt::ISODate)});
    }
    // The kind is given for the line apart from the kind of its header, because the recalculation
    // goes by the line; several tests put kinds under a header of another kind. OtpisanaVr1 starts
    // at 0, so a later value there was written by the code under test. Amounts are passed as
    // decimal text and never go through a double in the test.
    bool linija(int broj, int red, const QString& inv, int promena, const QString& iznosLinije,
                const QString& otpisana = QStringLiteral("0"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Kolicina, Iznos, "
                                               "OtpisanaVr, OtpisanaVr1) VALUES (?, ?, ?, ?, 1, ?, ?, 0)"),
                                {broj, red, inv, promena, iznosLinije, otpisana});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect is a global data row, so QtTest repeats the whole set of tests for it and
        // init() reads it before each one.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        if (!f->open(dialect)) {
            // QSKIP leaves init() at once, so the fixture that did not open has to be let go
            // before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    // QtTest calls this after a failed test as well, so a test that stopped halfway, with tables
    // dropped or triggers in place, does not hand its fixture on to the next one.
    void cleanup() { f.reset(); }

    // An older book numbered each movement on its own: every movement goes
    // under one opening header and keeps its number as its line number.
    void olderMovementsGoUnderTheOpeningHeader()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        // Both tables are dropped to get the old shape: Broj alone is the key, there is no
        // RedBroj, and no header table exists. The three movements have different kinds and dates,
        // so the checks below can tell whether they were kept apart or merged.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet"), QStringLiteral("DROP TABLE OsDok"),
                           QStringLiteral("CREATE TABLE OSPromet (Broj INTEGER NOT NULL, InvBroj VARCHAR(13), "
                                          "Promena INTEGER, Datum TIMESTAMP, Iznos NUMERIC(19,4), "
                                          "CONSTRAINT PK_OSpromet PRIMARY KEY (Broj))"),
                           QStringLiteral("INSERT INTO OSPromet VALUES (1, '000001', 1, '2023-03-01', 100)"),
                           QStringLiteral("INSERT INTO OSPromet VALUES (2, '000001', 2, '2023-05-01', 40)"),
                           QStringLiteral("INSERT INTO OSPromet VALUES (3, '000001', 100, '2023-12-31', 0)")}));
        QString why;
        QVERIFY2(KreirajOSDok(f->con(), &why), qPrintable(why));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet WHERE Broj = -1")), QStringLiteral("3"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Promena FROM OSPromet WHERE Broj = -1 AND RedBroj = 2")), QStringLiteral("2"));
        QCOMPARE(iznos(f->con().scalar(QStringLiteral("SELECT Iznos FROM OSPromet WHERE RedBroj = 2"))), QStringLiteral("40.00"));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Broj, Dokument, Promena, Datum FROM OsDok"), f->con()));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(0).toInt(), -1);
        QCOMPARE(rs.value(1).toString(), QStringLiteral("prenos"));
        QCOMPARE(rs.value(2).toInt(), 0);
        // The header is dated the first of January of the current year. It does not take a date
        // from the movements, which are all from 2023 here.
        QCOMPARE(rs.value(3).toDateTime().date(), QDate(QDate::currentDate().year(), 1, 1));
        // The new key holds: a second line 1 of the opening is refused.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, Iznos, OtpisanaVr, OtpisanaVr1) "
                                                 "VALUES (-1, 1, 0, 0, 0)")));
        // A book already in shape is left alone.
        QVERIFY(KreirajOSDok(f->con(), &why));
        // A second header would mean that the repeated call moved the book again.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok")), QStringLiteral("1"));
        // With only the opening header, the next header is number 0.
        bool ok = false;
        // The next number is the highest one plus one, here -1 + 1 = 0. A table with no header at
        // all gives 1 instead, as the "first" rows of documentNumbers show, so the two cases must
        // not be treated alike.
        QCOMPARE(SledeciBrojZaglavlja(f->con(), &ok), 0);
        QVERIFY(ok);
    }

    // Two old movements under one number cannot take the new key: nothing
    // of the re-key stays, the old table is as it was.
    void failedRekeyLeavesTheOldTable()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet"), QStringLiteral("DROP TABLE OsDok"),
                           QStringLiteral("CREATE TABLE OSPromet (Broj INTEGER NOT NULL, Promena INTEGER, "
                                          "Iznos NUMERIC(19,4))"),
                           QStringLiteral("INSERT INTO OSPromet VALUES (1, 1, 100)"),
                           QStringLiteral("INSERT INTO OSPromet VALUES (1, 2, 40)")}));
        QString why;
        QVERIFY(!KreirajOSDok(f->con(), &why));
        QVERIFY(!why.isEmpty());
        // The missing RedBroj column shows that the table has its old shape again. The row count
        // alone would not show it, since a half-changed table could also hold two rows.
        QVERIFY(!MojModul::PostojiPolje(db::catalogColumns(f->con(), QStringLiteral("OSPromet")), QStringLiteral("RedBroj")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet WHERE Broj = 1")), QStringLiteral("2"));
        // Neither the header table nor OSPromet_prenos may stay behind. A leftover would make the
        // next attempt start from a state that is neither the old nor the new one.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OsDok"), db::RelationKind::Table));
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSPromet_prenos"), db::RelationKind::Table));
        // The upgrade step reports the same failure and leaves the same.
        db::UpgradeStep korak = korakKreirajOSDok();
        // This works as a second attempt only because the first failure left the old table and its
        // two clashing rows in place.
        QString zasto;
        QVERIFY(!korak.run(f->con(), zasto));
    }

    void documentNumbers_data()
    {
        QTest::addColumn<QStringList>("postojeci");  // kind:number
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("predlog");
        // The number is made of "Os", the kind, a dash and at least four digits. Kind 7 is the
        // exception and gets "REV" without the kind. A kind with no documents starts at 0001.
        QTest::newRow("first write-off") << QStringList{} << 5 << QStringLiteral("Os5-0001");
        QTest::newRow("first receipt") << QStringList{} << 7 << QStringLiteral("REV-0001");
        QTest::newRow("first depreciation") << QStringList{} << 100 << QStringLiteral("Os100-0001");
        // The higher number is put in first, so taking the last inserted document would propose
        // 0003 here. The highest number counts: 9 + 1 gives 0010.
        QTest::newRow("after 0009") << QStringList{QStringLiteral("1:Os1-0009"), QStringLiteral("1:Os1-0002")} << 1
                                    << QStringLiteral("Os1-0010");
        QTest::newRow("past 9999") << QStringList{QStringLiteral("1:Os1-9999")} << 1 << QStringLiteral("Os1-10000");
        // The numbers have to be compared as numbers. As text "Os1-9999" sorts after "Os1-10000",
        // and the proposal would be 10000 a second time. Four digits are a minimum width and no
        // limit.
        QTest::newRow("after 10000") << QStringList{QStringLiteral("1:Os1-9999"), QStringLiteral("1:Os1-10000")} << 1
                                     << QStringLiteral("Os1-10001");
        // The opening header is of kind 0 but its name has no number in it. It must count as
        // nothing, so the first numbered document of that kind is still 0001.
        QTest::newRow("beside prenos") << QStringList{QStringLiteral("0:prenos")} << 0 << QStringLiteral("Os0-0001");
        QTest::newRow("prenos and 0001") << QStringList{QStringLiteral("0:prenos"), QStringLiteral("0:Os0-0001")} << 0
                                         << QStringLiteral("Os0-0002");
        // Document 0042 belongs to kind 100 and does not move kind 7 forward: 3 + 1 gives 0004.
        QTest::newRow("other kinds apart") << QStringList{QStringLiteral("100:Os100-0042"), QStringLiteral("7:REV-0003")}
                                           << 7 << QStringLiteral("REV-0004");
    }
    void documentNumbers()
    {
        QFETCH(QStringList, postojeci);
        QFETCH(int, promena);
        QFETCH(QString, predlog);
        int broj = 1;
        for (const QString& p : postojeci)
            QVERIFY(zaglavlje(broj++, p.section(u':', 0, 0).toInt(), p.section(u':', 1)));
        bool ok = false;
        QCOMPARE(SledeciBrojDokumenta(f->con(), promena, &ok), predlog);
        QVERIFY(ok);
        // The loop leaves broj one above the last header put in, which is the expected next header
        // number. With an empty list it stays 1. Header numbers run over all kinds together,
        // unlike the document numbers checked above.
        QCOMPARE(SledeciBrojZaglavlja(f->con(), &ok), broj);
    }

    void investmentSumsEveryDocument()
    {
        QVERIFY(f->sredstvo(QStringLiteral("A"), QStringLiteral("Kombi"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("1000")));
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")) && linija(1, 1, QStringLiteral("A"), 2, QStringLiteral("200")));
        QVERIFY(zaglavlje(2, 2, QStringLiteral("Os2-0002")) && linija(2, 1, QStringLiteral("A"), 2, QStringLiteral("500")));
        QString why;
        QVERIFY2(PreracunajOsnovnaSredstva(f->con(), 2, &why), qPrintable(why));
        // Only document 2 is recalculated, yet the investment of document 1 is in the sum: 200 +
        // 500 = 700, and 1000 + 700 = 1700. Adding just the lines of the given document would give
        // 1500.00|500.00.
        QCOMPARE(registar(*f, QStringLiteral("A")).section(u'|', 0, 1), QStringLiteral("1700.00|700.00"));
    }

    // A sale writes off the depreciation of the other documents and takes
    // the asset out at its purchase price with investments.
    void saleTakesTheAssetOut()
    {
        QVERIFY(f->sredstvo(QStringLiteral("B"), QStringLiteral("Strug"), QStringLiteral("2023-01-10"), 1,
                            QStringLiteral("1000")));
        // Document 2 is never recalculated in this test, so its investment of 200 is set in the
        // register by hand. The sale then has 1000 + 200 = 1200 to take out.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Ulaganje = 200 WHERE InvBroj = 'B'")}));
        QVERIFY(zaglavlje(1, 1, QStringLiteral("Os1-0001")) && linija(1, 1, QStringLiteral("B"), 1, QStringLiteral("1000")));
        QVERIFY(zaglavlje(2, 2, QStringLiteral("Os2-0001")) && linija(2, 1, QStringLiteral("B"), 2, QStringLiteral("200")));
        QVERIFY(zaglavlje(3, 100, QStringLiteral("Os100-0001"))
                && linija(3, 1, QStringLiteral("B"), 100, QStringLiteral("0"), QStringLiteral("300")));
        QVERIFY(zaglavlje(4, 100, QStringLiteral("Os100-0002"))
                && linija(4, 1, QStringLiteral("B"), 100, QStringLiteral("0"), QStringLiteral("100")));
        // The sale has its own date, different from the default of the other headers, so the
        // register's DatumProdaje shows that it came from this document.
        QVERIFY(zaglavlje(5, 3, QStringLiteral("Os3-0001"), QStringLiteral("2024-09-15"))
                && linija(5, 1, QStringLiteral("B"), 3, QStringLiteral("0")));
        QString why;
        QVERIFY2(PreracunajOsnovnaSredstva(f->con(), 5, &why), qPrintable(why));
        // The depreciation of documents 3 and 4 is 300 + 100 = 400 and goes on the sale line with
        // a minus. The price with investments, 1200, goes into OtpisanaVr1, while Iznos stays 0.
        QCOMPARE(stavka(*f, 5, 1), QStringLiteral("0.00|-400.00|1200.00"));
        // AmortPG holds the 400 written off before and AmortTG the -400 of the sale, so OtpisanaVr
        // comes to 0. Status takes the kind of the line, 3 for this sale and 5 for a write-off.
        QCOMPARE(registar(*f, QStringLiteral("B")),
                 QStringLiteral("1200.00|200.00|0.00|400.00|-400.00|1200.00|3|2024-09-15"));
        // A second run gives the same.
        QVERIFY(PreracunajOsnovnaSredstva(f->con(), 5, &why));
        // The sale line now holds -400 itself. If it were counted with the others, the sum would
        // be 300 + 100 - 400 = 0 and the second run would wipe out the first, so the asset's own
        // disposal line has to stay out of it.
        QCOMPARE(stavka(*f, 5, 1), QStringLiteral("0.00|-400.00|1200.00"));
    }

    void kindsOfLines()
    {
        QVERIFY(f->sredstvo(QStringLiteral("C"), QStringLiteral("Ormar"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("750.50")));
        QVERIFY(f->sredstvo(QStringLiteral("D"), QStringLiteral("Stolica"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("80")));
        QVERIFY(f->sredstvo(QStringLiteral("E"), QStringLiteral("Lampa"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("30")));
        // A bare write-off: out at the purchase price, nothing written off.
        QVERIFY(zaglavlje(1, 5, QStringLiteral("Os5-0001")) && linija(1, 1, QStringLiteral("C"), 5, QStringLiteral("0")));
        QString why;
        QVERIFY2(PreracunajOsnovnaSredstva(f->con(), 1, &why), qPrintable(why));
        // With no depreciation rows for the asset the sum is taken as zero, not as null, and the
        // amounts still read 0.00.
        QCOMPARE(registar(*f, QStringLiteral("C")),
                 QStringLiteral("750.50|0.00|0.00|0.00|0.00|750.50|5|2024-06-30"));
        QCOMPARE(stavka(*f, 1, 1), QStringLiteral("0.00|0.00|750.50"));
        // Opening, acquisition and hand-over change nothing.
        const QString pre = registar(*f, QStringLiteral("D"));
        // Kinds 0, 1 and 7 stand together under a header of kind 1. Asset D already has its price
        // of 80 from the register, so counting any of these lines as an investment would show as a
        // higher NabavnaVr.
        QVERIFY(zaglavlje(2, 1, QStringLiteral("Os1-0001")) && linija(2, 1, QStringLiteral("D"), 0, QStringLiteral("80"))
                && linija(2, 2, QStringLiteral("D"), 1, QStringLiteral("80"))
                && linija(2, 3, QStringLiteral("D"), 7, QStringLiteral("80")));
        QVERIFY(PreracunajOsnovnaSredstva(f->con(), 2, &why));
        QCOMPARE(registar(*f, QStringLiteral("D")), pre);
        QCOMPARE(stavka(*f, 2, 3), QStringLiteral("80.00|0.00|0.00"));
        // Depreciation: the sum over every depreciation row of the asset;
        // suspension: the date alone.
        QVERIFY(zaglavlje(3, 100, QStringLiteral("Os100-0001"))
                && linija(3, 1, QStringLiteral("E"), 100, QStringLiteral("0"), QStringLiteral("2.50")));
        // The suspension of D stands under a depreciation header and still has to act as kind 6.
        // The header's date differs from the default, so the check on DatumProdaje cannot pass by
        // chance.
        QVERIFY(zaglavlje(4, 100, QStringLiteral("Os100-0002"), QStringLiteral("2024-07-31"))
                && linija(4, 1, QStringLiteral("E"), 100, QStringLiteral("0"), QStringLiteral("2.51"))
                && linija(4, 2, QStringLiteral("D"), 6, QStringLiteral("0")));
        QVERIFY(PreracunajOsnovnaSredstva(f->con(), 4, &why));
        // Document 3 was never recalculated, yet its row is in the sum: 2.50 + 2.51 = 5.01. The
        // odd cent shows that nothing is rounded away.
        QCOMPARE(registar(*f, QStringLiteral("E")).section(u'|', 2, 2), QStringLiteral("5.01"));
        QCOMPARE(registar(*f, QStringLiteral("D")).section(u'|', 7, 7), QStringLiteral("2024-07-31"));
        // Places 0 to 6 cover the amounts and Status, so a suspended asset keeps its value and its
        // old status and only DatumProdaje changes.
        QCOMPARE(registar(*f, QStringLiteral("D")).section(u'|', 0, 6), pre.section(u'|', 0, 6));
    }

    // A document recalculated again finds the register and its lines in
    // line with it and writes no row: every write now fails, and the run
    // still succeeds with the values of the first.
    void secondRecalculationWritesNothing()
    {
        for (const char* inv : {"A", "B", "D", "E"})
            QVERIFY(f->sredstvo(QLatin1String(inv), QStringLiteral("S"), QStringLiteral("2023-01-10"), 1,
                                QStringLiteral("1000")));
        QVERIFY(zaglavlje(1, 1, QStringLiteral("Os1-0001")) && linija(1, 1, QStringLiteral("B"), 1, QStringLiteral("1000")));
        // This is the earlier depreciation that the sale of B takes back, and it has to be in
        // another document to be counted.
        QVERIFY(zaglavlje(2, 100, QStringLiteral("Os100-0001"))
                && linija(2, 1, QStringLiteral("B"), 100, QStringLiteral("0"), QStringLiteral("300")));
        // One document holds each kind of line that changes the register: two investments in A,
        // the sale of B, the suspension of D and the depreciation of E. The second run therefore
        // has to find nothing to write in each of these branches.
        QVERIFY(zaglavlje(3, 3, QStringLiteral("Os3-0001"), QStringLiteral("2024-09-15"))
                && linija(3, 1, QStringLiteral("A"), 2, QStringLiteral("200"))
                && linija(3, 2, QStringLiteral("A"), 2, QStringLiteral("50"))
                && linija(3, 3, QStringLiteral("B"), 3, QStringLiteral("0"))
                && linija(3, 4, QStringLiteral("D"), 6, QStringLiteral("0"))
                && linija(3, 5, QStringLiteral("E"), 100, QStringLiteral("0"), QStringLiteral("2.50")));
        QString why;
        QVERIFY2(PreracunajOsnovnaSredstva(f->con(), 3, &why), qPrintable(why));
        QCOMPARE(registar(*f, QStringLiteral("A")).section(u'|', 0, 1), QStringLiteral("1250.00|250.00"));
        QCOMPARE(registar(*f, QStringLiteral("B")), QStringLiteral("1000.00|0.00|0.00|300.00|-300.00|1000.00|3|2024-09-15"));
        QCOMPARE(registar(*f, QStringLiteral("D")).section(u'|', 7, 7), QStringLiteral("2024-09-15"));
        QCOMPARE(registar(*f, QStringLiteral("E")).section(u'|', 2, 2), QStringLiteral("2.50"));
        QCOMPARE(stavka(*f, 3, 3), QStringLiteral("0.00|-300.00|1000.00"));
        // The values are read before the triggers are made, so the comparison at the end is with
        // the result of the first run.
        QStringList pre;
        for (const char* inv : {"A", "B", "D", "E"})
            pre << registar(*f, QLatin1String(inv));
        // The triggers fire for each row an UPDATE touches, even when the new values equal the old
        // ones. Writing the same values again would thus fail, and the code has to compare before
        // it writes. PostgreSQL needs a function for the trigger, while SQLite takes the body in
        // the trigger itself.
        if (f->con().dialect() == ado::Dialect::Postgres)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION bez_upisa() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'upis'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER osn_bez_upisa BEFORE UPDATE ON Osn FOR EACH ROW "
                                              "EXECUTE FUNCTION bez_upisa()"),
                               QStringLiteral("CREATE TRIGGER ospromet_bez_upisa BEFORE UPDATE ON OSPromet FOR EACH ROW "
                                              "EXECUTE FUNCTION bez_upisa()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER osn_bez_upisa BEFORE UPDATE ON Osn "
                                              "BEGIN SELECT RAISE(ABORT, 'upis'); END"),
                               QStringLiteral("CREATE TRIGGER ospromet_bez_upisa BEFORE UPDATE ON OSPromet "
                                              "BEGIN SELECT RAISE(ABORT, 'upis'); END")}));
        // A check of the test itself: if the trigger did not fire, the success of the next run
        // would prove nothing.
        QVERIFY(!f->con().execute(QStringLiteral("UPDATE Osn SET Naziv = 'X' WHERE InvBroj = 'A'")));
        QVERIFY2(PreracunajOsnovnaSredstva(f->con(), 3, &why), qPrintable(why));
        QStringList posle;
        for (const char* inv : {"A", "B", "D", "E"})
            posle << registar(*f, QLatin1String(inv));
        QCOMPARE(posle, pre);
        QCOMPARE(stavka(*f, 3, 3), QStringLiteral("0.00|-300.00|1000.00"));
    }

    // The register refuses the second line's asset: the first line's
    // investment and the disposal line are both as they were.
    void failureLeavesEverythingAsItWas()
    {
        QVERIFY(f->sredstvo(QStringLiteral("A"), QStringLiteral("Kombi"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("1000")));
        QVERIFY(f->sredstvo(QStringLiteral("D"), QStringLiteral("Strug"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("400")));
        // The order of the lines matters: A comes first and could be written without trouble, so
        // its value shows whether work done before the failure is taken back.
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")) && linija(1, 1, QStringLiteral("A"), 2, QStringLiteral("300"))
                && linija(1, 2, QStringLiteral("D"), 3, QStringLiteral("55")));
        // Only an update of asset D is refused. A trigger on the whole table would stop the run at
        // A already, and there would be nothing to undo.
        if (f->con().dialect() == ado::Dialect::Postgres)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION osn_kvar() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'kvar'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER osn_kvar BEFORE UPDATE ON Osn FOR EACH ROW "
                                              "WHEN (NEW.InvBroj = 'D') EXECUTE FUNCTION osn_kvar()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER osn_kvar BEFORE UPDATE ON Osn WHEN NEW.InvBroj = 'D' "
                                              "BEGIN SELECT RAISE(ABORT, 'kvar'); END")}));
        const QString a = registar(*f, QStringLiteral("A"));
        QString why;
        QVERIFY(!PreracunajOsnovnaSredstva(f->con(), 1, &why));
        // The database's own message has to reach the caller through why.
        QVERIFY2(why.contains(QStringLiteral("kvar")), qPrintable(why));
        // If the first line's work had stayed, A would read 1300.00|300.00 in its first two
        // places.
        QCOMPARE(registar(*f, QStringLiteral("A")), a);
        // The amount 55 was chosen to be unlike the asset's price of 400, so a rewritten line
        // could not be taken for the old one.
        QCOMPARE(stavka(*f, 1, 2), QStringLiteral("55.00|0.00|0.00"));
    }

    // The lines go with their header, and the assets' sums follow.
    void deletingADocumentTakesItsLines()
    {
        QVERIFY(f->sredstvo(QStringLiteral("A"), QStringLiteral("Kombi"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("1000")));
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")) && linija(1, 1, QStringLiteral("A"), 2, QStringLiteral("200")));
        QVERIFY(zaglavlje(2, 2, QStringLiteral("Os2-0002")) && linija(2, 1, QStringLiteral("A"), 2, QStringLiteral("500")));
        QVERIFY(zaglavlje(3, 100, QStringLiteral("Os100-0001"))
                && linija(3, 1, QStringLiteral("A"), 100, QStringLiteral("0"), QStringLiteral("90")));
        QString why;
        // Recalculating document 2 also brings in document 1, since investments are summed over
        // the asset, so two calls are enough for three documents.
        QVERIFY(PreracunajOsnovnaSredstva(f->con(), 2, &why) && PreracunajOsnovnaSredstva(f->con(), 3, &why));
        QCOMPARE(registar(*f, QStringLiteral("A")).section(u'|', 0, 2), QStringLiteral("1700.00|700.00|90.00"));
        QVERIFY2(ObrisiDokument(f->con(), 2, &why), qPrintable(why));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet WHERE Broj = 2")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok WHERE Broj = 2")), QStringLiteral("0"));
        // The sum is made again from the lines that are left: 200 remains of 700, and the price
        // goes from 1700 back to 1200. The assets have to be known before the lines are deleted,
        // as afterwards nothing ties them to the document.
        QCOMPARE(registar(*f, QStringLiteral("A")).section(u'|', 0, 2), QStringLiteral("1200.00|200.00|90.00"));
        QVERIFY(ObrisiDokument(f->con(), 3, &why));
        // No depreciation row is left for the asset. An empty sum has to write 0 over the old 90
        // and must not be passed over as nothing to do.
        QCOMPARE(registar(*f, QStringLiteral("A")).section(u'|', 0, 2), QStringLiteral("1200.00|200.00|0.00"));
    }

    void documentsFromTheRegister()
    {
        // This local function hides the fixture's method of the same name and adds the partner,
        // supplier, invoice and location by which the rows are grouped. Asset 000005 is put in
        // without it, so those columns stay as the fixture leaves them.
        auto sredstvo = [this](const QString& inv, const QString& datum, const QString& lokacija, int kolicina) {
            return f->sredstvo(inv, QStringLiteral("Sto"), datum, kolicina, QStringLiteral("120.40"))
                   && f->con().execute(QStringLiteral("UPDATE Osn SET Partner = 'P1', Dobavljac = 'Drvo doo', "
                                                      "Dokument = 'F-17', Objekat = '000', Lokacija = ? WHERE InvBroj = ?"),
                                       {lokacija, inv});
        };
        // Assets 000001 and 000002 agree in all the grouping values and share a document, 000003
        // differs by location alone, and 000004 is one day too early for 2024. With 000005 that
        // makes three groups.
        QVERIFY(sredstvo(QStringLiteral("000001"), QStringLiteral("2024-03-01"), QStringLiteral("0001"), 3));
        QVERIFY(sredstvo(QStringLiteral("000002"), QStringLiteral("2024-03-01"), QStringLiteral("0001"), 1));
        QVERIFY(sredstvo(QStringLiteral("000003"), QStringLiteral("2024-03-01"), QStringLiteral("0002"), 1));
        QVERIFY(sredstvo(QStringLiteral("000004"), QStringLiteral("2023-12-31"), QStringLiteral("0001"), 1));
        // One partner missing: its lines are only the rows without a partner.
        QVERIFY(f->sredstvo(QStringLiteral("000005"), QStringLiteral("Ormar"), QStringLiteral("2024-03-01"), 1,
                            QStringLiteral("99")));
        // Seven headers already there make the new ones 8, 9 and 10, so both the header and the
        // document numbers pass from one digit to two within a single run.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(zaglavlje(i, 1, QStringLiteral("Os1-%1").arg(i, 4, 10, QLatin1Char('0'))));
        IshodPrepisa ishod;
        QString why;
        QVERIFY2(PrepisIzKnjige(f->con(), QStringLiteral("2024"), &ishod, &why), qPrintable(why));
        QCOMPARE(ishod.dokumenata, 3);
        ado::Recordset rs;
        // The outer join keeps a header without lines in the result with a count of 0; an inner
        // join would hide it. The condition on Broj leaves out the seven headers made above.
        QVERIFY(rs.open(QStringLiteral("SELECT d.Broj, d.Dokument, d.Lokacija, d.Partner, d.Opis, d.BrojFakture, "
                                       "COUNT(p.RedBroj) FROM OsDok d LEFT JOIN OSPromet p ON p.Broj = d.Broj "
                                       "WHERE d.Broj > 7 GROUP BY d.Broj, d.Dokument, d.Lokacija, d.Partner, d.Opis, "
                                       "d.BrojFakture ORDER BY d.Broj"),
                        f->con()));
        QStringList dok;
        for (; !rs.eof(); rs.moveNext())
            dok << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                               rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString(),
                               rs.value(6).toString()}
                       .join(u'|');
        // The group without a partner comes first and its empty values show as nothing between the
        // bars. The last place is the number of lines, 2 for the shared group.
        QCOMPARE(dok, (QStringList{QStringLiteral("8|Os1-0008|||||1"),
                                   QStringLiteral("9|Os1-0009|0001|P1|Drvo doo|F-17|2"),
                                   QStringLiteral("10|Os1-0010|0002|P1|Drvo doo|F-17|1")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT InvBroj FROM OSPromet WHERE Broj = 8")), QStringLiteral("000005"));
        // Quantity 1 at the unit price whatever the register's quantity.
        rs.close();
        QVERIFY(rs.open(QStringLiteral("SELECT RedBroj, InvBroj, Promena, Kolicina, Iznos FROM OSPromet WHERE Broj = 9 "
                                       "ORDER BY RedBroj"),
                        f->con()));
        QCOMPARE(rs.recordCount(), 2);
        // The register has quantity 3 for this asset, but the line carries 1 at 120.40 and not 3 x
        // 120.40 = 361.20.
        QCOMPARE(QStringList({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                              rs.value(3).toString(), iznos(rs.value(4))}),
                 (QStringList{QStringLiteral("1"), QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("120.40")}));
        // A second run finds every group's document.
        QVERIFY(PrepisIzKnjige(f->con(), QStringLiteral("2024"), &ishod, &why));
        QCOMPARE(ishod.dokumenata, 0);
        // A document changed afterwards no longer stands for its group.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE OsDok SET Opis = 'Drvo' WHERE Broj = 10")}));
        // The group of location 0002 no longer matches document 10 by its description, so it gets
        // a new document, 11. The other two groups still find theirs, and document 10 is left as
        // it was changed.
        QVERIFY(PrepisIzKnjige(f->con(), QStringLiteral("2024"), &ishod, &why));
        QCOMPARE(ishod.dokumenata, 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument FROM OsDok WHERE Broj = 11")), QStringLiteral("Os1-0011"));
    }

    void reversesFromGoodsExits()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('03', 'Magacin')")}));
        auto izlaz = [this](int protokol, int promena, const QString& dokument, const QString& datum) {
            return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum, Partner, "
                                                   "Opis) VALUES (?, ?, '03', ?, ?, 'P7', 'Laptop za knjigovodstvo')"),
                                    {protokol, promena, dokument, QDate::fromString(datum, Qt::ISODate)});
        };
        // Of the five exits only the first two qualify. R-0000 is dated before the given 15 April,
        // P-0001 is of kind 220, and R-0003 is already named as BrojFakture in a document.
        QVERIFY(izlaz(1, 221, QStringLiteral("R-0002"), QStringLiteral("2024-05-02")));
        QVERIFY(izlaz(2, 221, QStringLiteral("R-0001"), QStringLiteral("2024-05-01")));
        QVERIFY(izlaz(3, 221, QStringLiteral("R-0000"), QStringLiteral("2024-04-01")));
        QVERIFY(izlaz(4, 220, QStringLiteral("P-0001"), QStringLiteral("2024-05-01")));
        QVERIFY(izlaz(5, 221, QStringLiteral("R-0003"), QStringLiteral("2024-05-03")));
        // That document is of kind 3 and not a reverse, so an exit counts as taken whatever the
        // kind of the document that names it.
        QVERIFY(zaglavlje(1, 3, QStringLiteral("Os3-0001"))
                && f->izvrsi({QStringLiteral("UPDATE OsDok SET BrojFakture = 'R-0003' WHERE Broj = 1")}));
        IshodPrepisa ishod;
        QString why;
        QVERIFY2(PrepisReversa(f->con(), QDate(2024, 4, 15), QStringLiteral("03"), &ishod, &why), qPrintable(why));
        QCOMPARE(ishod.dokumenata, 2);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Broj, Dokument, Promena, BrojFakture, Partner, Opis, Objekat, Lokacija "
                                       "FROM OsDok WHERE Promena = 7 ORDER BY Broj"),
                        f->con()));
        QStringList dok;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < 8; ++i)
                r << rs.value(i).toString();
            dok << r.join(u'|');
        }
        // The exits are put in with R-0002 first, but R-0001 gets REV-0001, so the order does not
        // follow Protokol. Header numbers go on from the 1 already used, while the REV numbers
        // start their own count.
        QCOMPARE(dok, (QStringList{QStringLiteral("2|REV-0001|7|R-0001|P7|Laptop za knjigovodstvo|03|"),
                                   QStringLiteral("3|REV-0002|7|R-0002|P7|Laptop za knjigovodstvo|03|")}));
        // Only headers are made from the exits; no asset lines come with them.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet")), QStringLiteral("0"));
        QVERIFY(PrepisReversa(f->con(), QDate(2024, 4, 15), QStringLiteral("03"), &ishod, &why));
        // The headers of the first run now carry R-0001 and R-0002 in BrojFakture, which is how a
        // repeat knows that these exits are done.
        QCOMPARE(ishod.dokumenata, 0);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc code has to be included below, after
// the class is complete. Without it the program would not link.
VRK_TEST_MAIN(TstOSDokumenti)
#include "tst_osdokumenti.moc"
