// The row a posted output document leaves in the book of issued invoices:
// one row per document, its serial number kept across postings, the
// customer's name and VAT number, the takings rows, and the split of the
// amounts into the columns of the rates for the buyer's kind.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"
#include "vat/PDVPr.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Each test builds its input with racun(), changes the fields it is about, passes it to
// PDVPr::UpisIra and reads the table ira back with plain queries. The writer looks for the
// document's earlier row by Protokol, or by the document number when Protokol is 0, and overwrites
// it instead of adding another. The working year in app::appState() chooses the columns, so init()
// sets it again for each test. The partner rows inserted there supply names and VAT numbers.
VRK_KNJIGA_SE_NE_SLAZE("", "Knjiga izlaznih računa, ",
                       "each function writes output VAT-book rows through the book's writer alone, as a posting calls "
                       "it, without the posting's VAT-account lines");
using app::UpisIraPodaci;

namespace {

Money iz(const char* t)
{
    // Takes the parsed value without a check, so only texts that are valid amounts may be passed.
    return *Money::parse(QLatin1String(t));
}

// A plain invoice of kind 1 over 100 + 21. A test changes only what it is about, and the rest
// stays comparable. A protokol of 0 means that there is no posting key.
UpisIraPodaci racun(qint32 protokol, const QString& dokument = QStringLiteral("R-1"))
{
    UpisIraPodaci p;
    p.tip = 1;
    p.status = 1;
    p.datum = QDate(2024, 3, 5);
    p.dospece = QDate(2024, 4, 5);
    p.dokument = dokument;
    p.partner = QStringLiteral("000001");
    p.objekat = QStringLiteral("01");
    p.osnovica = iz("100");
    p.porez = iz("21");
    p.protokol = protokol;
    return p;
}

} // namespace

class TstUpisIra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    ado::Connection& con() { return m_db->connection(); }
    // Column and condition are put into the statement as text, so they are meant for the literals
    // of this test. The default condition picks no particular row and suits tests with a single
    // row in ira.
    QVariant vrednost(const QString& kolona, const QString& uslov = QStringLiteral("1 = 1"))
    {
        return con().scalar(QStringLiteral("SELECT %1 FROM ira WHERE %2").arg(kolona, uslov));
    }
    // Goes through double, so a column that is null reads as zero.
    Money iznos(const char* kolona, const QString& uslov = QStringLiteral("1 = 1"))
    {
        return Money::fromDouble(vrednost(QLatin1String(kolona), uslov).toDouble());
    }
    int redova() { return con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(); }
    void upisi(const UpisIraPodaci& p)
    {
        const app::KontirIshod i = PDVPr::UpisIra(con(), p);
        QVERIFY2(i, qPrintable(i.tekst));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        // Some tests switch the year to 2025, and this state outlives the database. Without
        // setting it here, the columns would depend on which test ran before.
        app::appState().Godina = QStringLiteral("2024");
        app::appState().RegBrojFirme = QStringLiteral("02999999");
        // The first partner has a PIB alone, the second both numbers, so partnerNameAndNumber()
        // can show which one is taken.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) "
                                             "VALUES ('000001', 'O''Brien doo', 'Bar', '02111111')")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB, RegBroj) "
                                             "VALUES ('000002', 'Kupac', '02222222', '30/31-00001-2')")));
    }
    void cleanup() { m_db.reset(); }

    void kindZeroWritesNothing()
    {
        upisi(racun(7));
        UpisIraPodaci p = racun(7);
        p.tip = 0;
        p.osnovica = iz("500");
        // The refused call uses the key of the row already written, with 500 as its base. One row
        // with 100 shows that it neither added a row nor touched the existing one.
        QVERIFY(!PDVPr::UpisIra(con(), p));
        QCOMPARE(redova(), 1);
        QCOMPARE(iznos("OsnObvez"), iz("100"));
    }

    void secondPostingKeepsTheFirstNumber()
    {
        upisi(racun(1, QStringLiteral("R-1")));
        upisi(racun(2, QStringLiteral("R-2")));
        UpisIraPodaci p = racun(1, QStringLiteral("R-1"));
        p.osnovica = iz("200");
        upisi(p);
        QCOMPARE(redova(), 2);
        // The third call finds the row of Protokol 1, writes 200 over 100 and keeps number 1,
        // although 2 was already given out by then.
        QCOMPARE(vrednost(QStringLiteral("RedBroj"), QStringLiteral("Protokol = 1")).toInt(), 1);
        QCOMPARE(iznos("OsnObvez", QStringLiteral("Protokol = 1")), iz("200"));
        // Without a posting key the number finds the row, in any kind.
        UpisIraPodaci bez = racun(0, QStringLiteral(" R-9 "));
        upisi(bez);
        bez.tip = 3;
        upisi(bez);
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Dokument = 'R-9'")).toInt(), 1);
        // R-9 received 3 as the next of kind 1 after R-1 and R-2. Found by its document number, it
        // keeps 3 when it moves to kind 3, where counting afresh would give 1. The spaces around
        // the number are cut before the search, or the second call would add a row.
        QCOMPARE(vrednost(QStringLiteral("RedBroj"), QStringLiteral("Dokument = 'R-9'")).toInt(), 3);
        QCOMPARE(vrednost(QStringLiteral("Tip"), QStringLiteral("Dokument = 'R-9'")).toInt(), 3);
    }

    void changedKindTakesTheNextNumberOfItsKind()
    {
        // Takes number 1 in kind 3 beforehand, so that a kept number and a new one can be told
        // apart.
        UpisIraPodaci otpis = racun(50, QStringLiteral("O-1"));
        otpis.tip = 3;
        upisi(otpis);
        upisi(racun(5));
        UpisIraPodaci p = racun(5);
        p.tip = 3;
        upisi(p);
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = 5")).toInt(), 1);
        QCOMPARE(vrednost(QStringLiteral("Tip"), QStringLiteral("Protokol = 5")).toInt(), 3);
        // With a posting key a change of kind gives a new number: the document was 1 in kind 1 and
        // becomes 2 after O-1. It is still the same row, as the count above shows.
        QCOMPARE(vrednost(QStringLiteral("RedBroj"), QStringLiteral("Protokol = 5")).toInt(), 2);
    }

    void takingsRows_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::newRow("PAZAR") << QStringLiteral("PAZAR");
        // The partner code only has to begin with the word, in capitals or not.
        QTest::newRow("pazarX") << QStringLiteral("pazarX");
    }
    void takingsRows()
    {
        QFETCH(QString, partner);
        UpisIraPodaci p = racun(9, QStringLiteral("Pazar gotovina 01.03 - 31.03 obj.01"));
        p.partner = partner;
        p.status = 2;
        upisi(p);
        // Takings have no buyer: the long text moves to Naziv, Dokument gets the fixed word, and
        // the VAT number is the firm's own from RegBrojFirme. The partner code stays as passed.
        QCOMPARE(vrednost(QStringLiteral("Dokument")).toString(), QStringLiteral("PAZAR"));
        QCOMPARE(vrednost(QStringLiteral("Naziv")).toString(), QStringLiteral("Pazar gotovina 01.03 - 31.03 obj.01"));
        QCOMPARE(vrednost(QStringLiteral("PIB")).toString(), QStringLiteral("02999999"));
        QCOMPARE(vrednost(QStringLiteral("Partner")).toString(), partner);
        QCOMPARE(iznos("OsnPotr"), iz("100"));
        QCOMPARE(iznos("OsnObvez"), Money());
    }

    void partnerNameAndNumber()
    {
        upisi(racun(1));
        QCOMPARE(vrednost(QStringLiteral("Naziv")).toString(), QStringLiteral("O'Brien doo - Bar"));
        QCOMPARE(vrednost(QStringLiteral("PIB")).toString(), QStringLiteral("02111111"));
        UpisIraPodaci p = racun(2, QStringLiteral("R-2"));
        p.partner = QStringLiteral("000002");
        upisi(p);
        // When a partner has both numbers RegBroj is taken, with its slash and dashes; partner
        // 000001 above has none and gives its PIB.
        QCOMPARE(vrednost(QStringLiteral("PIB"), QStringLiteral("Protokol = 2")).toString(),
                 QStringLiteral("30/31-00001-2"));
        p = racun(3, QStringLiteral("R-3"));
        p.partner = QStringLiteral("999999");
        upisi(p);
        // An unknown partner does not stop the posting. The row is written without name and
        // number, and COALESCE accepts null and empty text alike.
        QCOMPARE(vrednost(QStringLiteral("COALESCE(Naziv, '')"), QStringLiteral("Protokol = 3")).toString(), QString());
        QCOMPARE(vrednost(QStringLiteral("COALESCE(PIB, '')"), QStringLiteral("Protokol = 3")).toString(), QString());
    }

    void zeroRateAndExemptParts()
    {
        UpisIraPodaci p = racun(1);
        p.status = 4;
        p.osnovica0 = iz("100");
        p.nePodl = iz("30");
        upisi(p);
        QCOMPARE(iznos("Nulta"), iz("100"));
        QCOMPARE(iznos("NePodl"), Money());
        QCOMPARE(iznos("Oslob"), Money());
        QCOMPARE(iznos("OsnObvez") + iznos("PorObvez") + iznos("OsnPotr") + iznos("PorPotr"), Money());
        // 100 + 21 + 100: base, tax and the zero-rate part. The 30 passed as nePodl is neither
        // added here nor written to its column.
        QCOMPARE(iznos("IznosRn"), iz("221"));

        p = racun(2, QStringLiteral("R-2"));
        p.osnovica0 = iz("50");
        upisi(p);
        // With status 1 the same field goes to the exempt column instead of Nulta, and the total
        // is 100 + 21 + 50 = 171.
        QCOMPARE(iznos("Oslob", QStringLiteral("Protokol = 2")), iz("50"));
        QCOMPARE(iznos("IznosRn", QStringLiteral("Protokol = 2")), iz("171"));
    }

    void notTaxableFormCWritesZeros()
    {
        // The 2025 layout also has the columns of the 15% rate, so all three groups can be checked
        // for zeros.
        app::appState().Godina = QStringLiteral("2025");
        UpisIraPodaci p = racun(1);
        p.status = 3;
        p.osnovicaNs = iz("50");
        p.porezNs = iz("3.5");
        p.osnovicaSs = iz("20");
        p.porezSs = iz("3");
        upisi(p);
        QCOMPARE(redova(), 1);
        Money zbir;
        // Absolute values are added, so a positive and a negative amount cannot cancel out: a sum
        // of zero means that every column is zero. The row itself still exists.
        for (const char* k : {"OsnObvez", "PorObvez", "OsnPotr", "PorPotr", "OsnovicaNS", "OsnObvezNS", "PorObvezNs",
                              "OsnPotrNS", "PorPotrNS", "OsnovicaSs", "OsnObvezSs", "PorObvezSs", "OsnPotrSs",
                              "PorPotrSs"})
            zbir += Money::fromDouble(qAbs(vrednost(QLatin1String(k)).toDouble()));
        QCOMPARE(zbir, Money());
    }

    void formsByYear()
    {
        // 2024: the 15% part decides the form but stays in the general columns.
        UpisIraPodaci p = racun(1);
        p.osnovica = iz("300");
        p.porez = iz("45");
        p.osnovicaSs = iz("100");
        p.porezSs = iz("15");
        upisi(p);
        QCOMPARE(iznos("OsnObvez"), iz("300"));
        QCOMPARE(iznos("PorObvez"), iz("45"));
        QCOMPARE(iznos("OsnovicaNS"), Money());
        QCOMPARE(iznos("OsnovicaSs"), Money());

        // 2025, final consumption: each rate in its own columns.
        app::appState().Godina = QStringLiteral("2025");
        p = racun(2, QStringLiteral("R-2"));
        p.status = 2;
        p.osnovica = iz("350");
        p.porez = iz("59");
        p.osnovicaNs = iz("50");
        p.porezNs = iz("3.5");
        p.osnovicaSs = iz("100");
        p.porezSs = iz("15");
        upisi(p);
        const QString r2 = QStringLiteral("Protokol = 2");
        // The base passed is the whole one, so the other rates come off it: 350 - 50 - 100 = 200,
        // and for the tax 59 - 3.5 - 15 = 40.5.
        QCOMPARE(iznos("OsnPotr", r2), iz("200"));
        QCOMPARE(iznos("PorPotr", r2), iz("40.5"));
        QCOMPARE(iznos("OsnPotrNS", r2), iz("50"));
        QCOMPARE(iznos("PorPotrNS", r2), iz("3.5"));
        // Despite its name this column holds base and tax together: 50 + 3.5 here, and 100 + 15 =
        // 115 for the 15% part below.
        QCOMPARE(iznos("OsnovicaNS", r2), iz("53.5"));
        QCOMPARE(iznos("OsnPotrSs", r2), iz("100"));
        QCOMPARE(iznos("PorPotrSs", r2), iz("15"));
        QCOMPARE(iznos("OsnovicaSs", r2), iz("115"));
        QCOMPARE(iznos("OsnObvez", r2) + iznos("OsnObvezNS", r2) + iznos("OsnObvezSs", r2), Money());
    }

    void valuesAsPassed()
    {
        UpisIraPodaci p = racun(1, QStringLiteral("  R-15  "));
        // Four decimals must arrive as they were passed; rounding to cents would give 12.35.
        p.osnovica = iz("12.3456");
        p.dospece = QDate();
        upisi(p);
        QCOMPARE(iznos("OsnObvez"), iz("12.3456"));
        // An invalid QDate stands for no due date and becomes null in the table, not some
        // replacement day.
        QVERIFY(vrednost(QStringLiteral("Dospece")).isNull());
        QCOMPARE(vrednost(QStringLiteral("Dokument")).toString(), QStringLiteral("R-15"));
    }
};

VRK_TEST_GUILESS_MAIN(TstUpisIra)
#include "tst_upisira.moc"
