// The return table as the forms open it, on SQLite and PostgreSQL: made when
// missing, and older tables brought up to each layout with their rows.
#include "testsupport/TestMain.h"
#include "PrijavaFixture.h"

#include "vat/prijava/PdvObrTabela.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using namespace vrk;
using vat::IzgledPrijave;
namespace T = vat::PdvObrTabela;

// Checks which return layout a year selects and how OtvoriDB creates or upgrades the table pdvobr
// for a layout. Upgrade tests first call najstarija, which replaces the fixture's table with a
// minimal one holding two returns, then open it and look at both the columns and the stored
// amounts. Some open the same table again, since the move of old amounts must take effect only
// once. Each test works through its own fixture in f, set by init and released by cleanup.
class TstPdvObrTabela : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrijavaFixture> f;

    // PostgreSQL folds unquoted column names to lower case, so names are compared without regard
    // to case.
    bool ima(const char* kolona) { return f->kolone("pdvobr").contains(QLatin1String(kolona), Qt::CaseInsensitive); }

    // The oldest table: due and credit still in Polje20 and Polje21, no
    // lower rate, no foreign services' output line, no lock.
    void najstarija()
    {
        QVERIFY(f->sql("DROP TABLE pdvobr"));
        QVERIFY(f->sql("CREATE TABLE pdvobr (ID INTEGER, Godina VARCHAR(4), Mesec VARCHAR(2), Polje10 NUMERIC(19,4), "
                       "Polje14 NUMERIC(19,4), Polje19 NUMERIC(19,4), Polje20 NUMERIC(19,4), Polje21 NUMERIC(19,4))"));
        // The first return has 50 due and the second a credit of 12, so a mix-up of the two fields
        // during the move would show.
        QVERIFY(f->sql("INSERT INTO pdvobr (ID, Godina, Mesec, Polje10, Polje19, Polje20, Polje21) "
                       "VALUES (1, '2004', '05', 100, 30, 50, 0)"));
        QVERIFY(f->sql("INSERT INTO pdvobr (ID, Godina, Mesec, Polje10, Polje19, Polje20, Polje21) "
                       "VALUES (2, '2004', '06', 100, 80, 0, 12)"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        auto fx = std::make_unique<test::PrijavaFixture>();
        if (!fx->pripremiPrijavu(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // f stays null when the database is not available, because the skip leaves init before
        // this line.
        f = std::move(fx);
    }
    void cleanup() { f.reset(); }

    void layoutByYear()
    {
        // The years sit on both sides of each boundary, 2005 and 2006, then 2024 and 2025. A later
        // year such as 2030 keeps the 2025 layout.
        QCOMPARE(vat::izgledZaGodinu("2025"), IzgledPrijave::Od2025);
        QCOMPARE(vat::izgledZaGodinu("2030"), IzgledPrijave::Od2025);
        QCOMPARE(vat::izgledZaGodinu("2024"), IzgledPrijave::Od2006);
        QCOMPARE(vat::izgledZaGodinu("2006"), IzgledPrijave::Od2006);
        QCOMPARE(vat::izgledZaGodinu("2005"), IzgledPrijave::Pre2006);
    }

    void missingTableIsMade()
    {
        QVERIFY(f->sql("DROP TABLE pdvobr"));
        QVERIFY(T::OtvoriDB(f->con(), IzgledPrijave::Od2025));
        QVERIFY(ima("Polje23") && ima("Polje10_15") && ima("Zakljucen") && ima("WsMenjao"));
        // A newly made table has no Polje24, while a table upgraded from the oldest form does get
        // it.
        QVERIFY(!ima("Polje24"));
        // One return per year and month.
        QVERIFY(f->sql("INSERT INTO pdvobr (Godina, Mesec) VALUES ('2025', '03')"));
        // The duplicate goes straight through the connection because its refusal is the expected
        // result.
        QVERIFY(!f->con().execute("INSERT INTO pdvobr (Godina, Mesec) VALUES ('2025', '03')"));
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    void oldestTableTo2025()
    {
        najstarija();
        QVERIFY(T::OtvoriDB(f->con(), IzgledPrijave::Od2025));
        QCOMPARE(f->izvestajaOGresci(), 0);
        for (const char* k : {"Polje22", "Polje23", "Polje24", "Polje10_7", "Polje13_7", "Polje10_15", "Polje13_15",
                              "PoljeEl", "PoljeEl_Ulazni", "PoljeEl_Izlazni", "Polje16_I", "Zakljucen", "DatumObracuna",
                              "Kreirao", "Ws", "DatumIzmene", "Menjao", "WsMenjao"})
            QVERIFY2(ima(k), k);
        // The due 50 moves from Polje20 to Polje22 and the credit 12 from Polje21 to Polje23.
        // Polje20 becomes 0 and Polje21 takes the amount of Polje19, 30 and 80. New rate fields
        // start at 0, the PoljeEl fields at null.
        QCOMPARE(f->redovi("SELECT Polje22, Polje23, Polje20, Polje21, Polje10_7, Polje13_7, Polje10_15, Polje13_15, "
                           "PoljeEl, PoljeEl_Ulazni, PoljeEl_Izlazni FROM pdvobr ORDER BY ID"),
                 QStringList({"50.00|0.00|0.00|30.00|0.00|0.00|0.00|0.00|<null>|<null>|<null>", "0.00|12.00|0.00|80.00|0.00|0.00|0.00|0.00|<null>|<null>|<null>"}));
        // Opened again: nothing more to do, rows as they are.
        QVERIFY(T::OtvoriDB(f->con(), IzgledPrijave::Od2025));
        // A second move would copy the now zero Polje20 over the 50 in Polje22, so the unchanged
        // row proves it did not run again.
        QCOMPARE(f->redovi("SELECT Polje22, Polje21 FROM pdvobr WHERE ID = 1"),
                 QStringList({"50.00|30.00"}));
    }

    void olderLayoutsTakeTheirSteps()
    {
        najstarija();
        QVERIFY(T::OtvoriDB(f->con(), IzgledPrijave::Pre2006));
        QVERIFY(ima("Polje22") && ima("Polje24"));
        QVERIFY(!ima("Polje10_7") && !ima("Polje16_I") && !ima("Zakljucen"));
        // Opens the table left by the previous step, so this also covers an upgrade in two stages.
        // The 15% columns must still be absent.
        QVERIFY(T::OtvoriDB(f->con(), IzgledPrijave::Od2006));
        QVERIFY(ima("Polje10_7") && ima("Polje16_I") && ima("Zakljucen"));
        QVERIFY(!ima("Polje10_15"));
        // The amounts were moved at the first opening, and the second must leave them alone.
        QCOMPARE(f->redovi("SELECT Polje22, Polje20 FROM pdvobr WHERE ID = 1"),
                 QStringList({"50.00|0.00"}));
    }

    void failingStepIsReported()
    {
        najstarija();
        // A view in the table's place: no column can be added to it.
        QVERIFY(f->sql("ALTER TABLE pdvobr RENAME TO pdvobr_stara"));
        QVERIFY(f->sql("CREATE VIEW pdvobr AS SELECT * FROM pdvobr_stara"));
        QVERIFY(!T::OtvoriDB(f->con(), IzgledPrijave::Od2025));
        // The upgrade stops with a single report instead of one for each remaining column.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("PDVPr2.OtvoriDB")));
    }
};

VRK_TEST_GUILESS_MAIN(TstPdvObrTabela)
#include "tst_pdvobrtabela.moc"
