// Global and per-table counters, next numbers of a document table, and the
// posting key, on both databases.
#include "testsupport/TestMain.h"
#include "CounterTables.h"
#include "db/Counters.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Runs the numbering functions of MojModul against a small real database and checks both their
// answers and the rows they leave behind. The dialect rows repeat the set once per database.
// Before a test, init() builds a fresh database with the counter tables and points db::runState()
// at it, because some calls name no connection and fall back on the working one; cleanup() undoes
// both. Whether a call stored its number is seen by calling again or by reading the counter row.
class TstCounters : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Copied once before the first test and put back after a test, since init() leaves a raw
    // pointer to the test's connection in the global state.
    db::RunState m_saved;

    // Usable only between init() and cleanup(); outside them m_db is null.
    ado::Connection& c() { return m_db->connection(); }
    // QVERIFY2 returns from this helper, not from the test that called it: a failed statement is
    // recorded with its error text and the test runs on.
    void exec(const QString& sql)
    {
        QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText()));
    }
    // Gives the first row's counters as ints, so that both databases compare alike, or an empty
    // list when the query fails or the table has no row. A match with {0, 0, 0} therefore also
    // proves that the row exists.
    QVariantList autoincrementRow()
    {
        QSqlQuery q;
        // The quotes are needed: AUTOINCREMENT is a keyword in SQLite and does not parse as a bare
        // table name.
        if (!c().select(q, QStringLiteral("SELECT Racun, Izlaz, Protokol FROM \"autoincrement\"")) || !q.next())
            return {};
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { m_saved = db::runState(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(test::createCounterTables(c()));
        // The address of m_db's own connection, so it must not outlive m_db. The calls in
        // postingKeys() that pass no connection end up here.
        db::runState().conBaza = &c();
        db::runState().TipBaze = dialect;
        db::runState().KonekcijaBaze = m_db->spec();
        db::runState().ProgramFolder = m_db->folder();
    }
    void cleanup()
    {
        // The state goes back first; after the reset its conBaza would point to a destroyed
        // connection.
        db::runState() = m_saved;
        m_db.reset();
    }

    void globalCounters()
    {
        // An empty table gets its row; read mode proposes 1 and stores nothing.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c(), false, 0), 1);
        QCOMPARE(autoincrementRow(), (QVariantList{0, 0, 0}));
        // The column name is matched without regard to case.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("racun"), c(), false, 0), 1);
        // Write mode stores the proposal, or the number given.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c(), true, 0), 1);
        // The second write gives 2 because the first one stored its 1; had it only proposed, 1
        // would come again.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c(), true, 0), 2);
        // A number other than 0 is taken as it is, here 40 over a stored 0, and the next proposal
        // counts on from it: 41.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Izlaz"), c(), true, 40), 40);
        QCOMPARE(autoincrementRow(), (QVariantList{2, 40, 0}));
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Izlaz"), c(), false, 0), 41);
        // Not a counter column: no number.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Nema"), c(), false, 0), 0);
        // The name goes into the statement as a column, so text that is no column name must be
        // refused. The row read next shows Racun still at 2.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun = 0; --"), c(), true, 0), 0);
        QCOMPARE(autoincrementRow(), (QVariantList{2, 40, 0}));
    }

    // No read call has made the row here, so one write has to insert the row and keep its number
    // too. If the number were lost, the second call would answer 1 again.
    void firstWriteOnAnEmptyTableIsStored()
    {
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c(), true, 0), 1);
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Racun"), c(), true, 0), 2);
    }

    void postingKeyCounterSkipsKeysInUse()
    {
        exec(QStringLiteral("INSERT INTO \"autoincrement\" (Racun, Izlaz, Protokol) VALUES (0, 0, 4)"));
        for (int key : {5, 6, 9})
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (?)"), {key}));
        // The counter stands at 4 and its next key, 5, is in use. The answer goes past the highest
        // key, 9 + 1 = 10, and not into the gap at 7. The counter itself is moved to 9, even in
        // read mode.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), c(), false, 0), 10);
        QCOMPARE(autoincrementRow().value(2).toInt(), 9);
        exec(QStringLiteral("UPDATE \"autoincrement\" SET Protokol = 1"));
        // With the counter at 1 the next key, 2, is free: it is proposed although higher keys
        // exist, and the stored counter stays at 1.
        QCOMPARE(MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), c(), false, 0), 2);
        QCOMPARE(autoincrementRow().value(2).toInt(), 1);
    }

    void tableCounters()
    {
        for (int code : {1, 2, 3, 5})
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra) VALUES (?)"), {code}));
        // No counter row and no column Broj: it starts at 1 and skips the codes in use.
        qint32 broj = -1;
        // Counting starts from 0; 1, 2 and 3 are codes in use, so 4 is the first free one. The
        // number also comes back in broj, replacing the -1.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), false, broj, QStringLiteral("Sifra")), 4);
        QCOMPARE(broj, 4);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")).toInt(), 0);
        broj = 0;
        // Without a code column nothing is skipped: 0 + 1 = 1 is stored although an article with
        // code 1 exists.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), true, broj), 1);
        broj = 0;
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), false, broj, QStringLiteral("Sifra")), 4);
        broj = 5;
        // A number passed in read mode does not steer the search: with 5 given the answer is 4,
        // the same as with 0, and broj is overwritten.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), false, broj, QStringLiteral("Sifra")), 4);
        QCOMPARE(broj, 4);
        broj = 0;
        // The counter is still at 1 from the write above, so the proposals of 4 in between stored
        // nothing.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), false, broj), 2);

        // A table with Broj starts its counter at the highest one.
        for (int n : {3, 7})
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Racun0 (Broj) VALUES (?)"), {n}));
        broj = 0;
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Racun0"), c(), false, broj), 8);
        // Without a code column broj brings back the counter, 7, while the function returns the
        // proposal, 8.
        QCOMPARE(broj, 7);
        broj = 20;
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Racun0"), c(), true, broj), 20);
        broj = 0;
        // Once the counter row exists it decides: 20 + 1, and not the highest Broj, 7, plus one.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Racun0"), c(), false, broj), 21);

        // A missing table and a missing code column both give 0, which is no valid number.
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Nema"), c(), false, broj), 0);
        QCOMPARE(MojModul::DajBrojacTabele(QStringLiteral("Artikli"), c(), false, broj, QStringLiteral("Nema")), 0);
    }

    void nextNumbersOfATable()
    {
        auto& k = c();
        // An empty table starts at 1, so 1 and the 0 of a failure stay distinct.
        QCOMPARE(MojModul::DajSledeciBroj(k, QStringLiteral("Racun0")), 1);
        for (int n : {3, 7})
            QVERIFY(k.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Promena, Dokument) VALUES (?, 200, ?)"),
                              {n, QStringLiteral("MP-%1").arg(n)}));
        // The highest number plus one, 7 + 1; the gap after 3 is not filled. The table name may
        // differ in case.
        QCOMPARE(MojModul::DajSledeciBroj(k, QStringLiteral("racun0")), 8);
        QCOMPARE(MojModul::DajSledeciBroj(k, QStringLiteral("Nema")), 0);
        QCOMPARE(MojModul::DajSledeciBroj(k, QStringLiteral("RobnoStavke")), 0);  // no column Broj
        exec(QStringLiteral("CREATE TABLE Stavke (Id INTEGER, Broj INTEGER, RedBroj INTEGER)"));
        QCOMPARE(MojModul::DajSledeciId(k, QStringLiteral("Stavke")), 1);
        // Three different values, so 13 can come from Id alone.
        exec(QStringLiteral("INSERT INTO Stavke VALUES (12, 15, 3)"));
        QCOMPARE(MojModul::DajSledeciId(k, QStringLiteral("Stavke")), 13);

        // Lines of the goods ledger belong to their document by Protokol,
        // those of other line tables by Broj.
        exec(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (15), (16)"));
        // The 9 belongs to document 16. An answer of 10 for document 15 would mean the lines were
        // not limited to their document.
        exec(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj) VALUES (15, 1), (15, 2), (16, 9)"));
        exec(QStringLiteral("INSERT INTO Racun (Broj, RedBroj) VALUES (15, 4), (16, 1)"));
        QCOMPARE(MojModul::DajSledeciRedBroj(k, QStringLiteral("RobnoStavke"), 15), 3);
        QCOMPARE(MojModul::DajSledeciRedBroj(k, QStringLiteral("Racun"), 15), 5);
        QCOMPARE(MojModul::DajSledeciRedBroj(k, QStringLiteral("Racun"), 99), 1);

        QVERIFY(MojModul::PostojiBroj(k, QStringLiteral("Racun0"), 7));
        QVERIFY(!MojModul::PostojiBroj(k, QStringLiteral("Racun0"), 8));
        QVERIFY(MojModul::PostojiBroj(k, QStringLiteral("Nema"), 8));  // a failing test answers yes
        QVERIFY(MojModul::PostojiDokument(k, QStringLiteral("Racun0"), QStringLiteral("MP-7")));
        QVERIFY(!MojModul::PostojiDokument(k, QStringLiteral("Racun0"), QStringLiteral("MP-8")));
        // Compared as plain text: if it reached the statement as SQL, its condition would be true
        // and the answer yes.
        QVERIFY(!MojModul::PostojiDokument(k, QStringLiteral("Racun0"), QStringLiteral("x' OR '1'='1")));

        // Ledger headers keep their numbers in Nalog.
        exec(QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta) VALUES ('N-1', 1)"));
        QVERIFY(MojModul::PostojiDokument(k, QStringLiteral("NalogBR"), QStringLiteral("N-1")));
        QVERIFY(!MojModul::PostojiDokument(k, QStringLiteral("NalogBR"), QStringLiteral("N-2")));

        exec(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument) VALUES (20, 'mp-20'), (21, 'VP-21'), "
                            "(22, 'XMP-1')"));
        // MP-3, MP-7 and mp-20 count: the prefix is matched without regard to case, but only at
        // the start, which leaves out XMP-1.
        QCOMPARE(MojModul::PrebrojDokumente(k, QStringLiteral("Racun0"), QStringLiteral("MP")), 3);
        QCOMPARE(MojModul::PrebrojDokumente(k, QStringLiteral("Racun0"), QStringLiteral("VP-")), 1);
        QCOMPARE(MojModul::PrebrojDokumente(k, QStringLiteral("Nema"), QStringLiteral("MP")), 0);
    }

    // The same questions put to an open recordset, which supplies the connection and the table in
    // place of two arguments.
    void onTheFormsRecordset()
    {
        auto& k = c();
        exec(QStringLiteral("INSERT INTO Racun0 (Broj, Promena, Dokument) VALUES (3, 200, 'MP-3'), (7, 200, 'MP-7')"));
        exec(QStringLiteral("INSERT INTO Racun (Broj, RedBroj) VALUES (7, 1), (7, 2)"));
        ado::Recordset headers;
        QVERIFY(headers.open(QStringLiteral("SELECT Dokument, Broj FROM Racun0"), k));
        QCOMPARE(MojModul::DajSledeciBroj(headers), 8);
        QVERIFY(MojModul::PostojiBroj(headers, 3));
        QVERIFY(!MojModul::PostojiBroj(headers, 4));
        QVERIFY(MojModul::PostojiDokument(headers, QStringLiteral("MP-7")));
        QVERIFY(!MojModul::PostojiDokument(headers, QStringLiteral("MP-8")));
        QCOMPARE(MojModul::PrebrojDokumente(headers, QStringLiteral("MP-")), 2);
        QCOMPARE(MojModul::DajSledeciId(headers), 0);  // no field Id

        // A join written to one table asks that table.
        ado::Recordset lines;
        QVERIFY(lines.open(QStringLiteral("SELECT r.Broj, r.RedBroj, z.Dokument FROM Racun r "
                                          "JOIN Racun0 z ON z.Broj = r.Broj"),
                           k));
        lines.setUniqueTable(QStringLiteral("Racun"));
        QCOMPARE(MojModul::DajSledeciRedBroj(lines, 7), 3);
        QCOMPARE(MojModul::DajSledeciBroj(lines), 8);

        ado::Recordset closed;
        // A closed recordset answers like a failed query: no number, document exists, count 0. The
        // yes keeps a caller from taking a number that could not be checked.
        QCOMPARE(MojModul::DajSledeciBroj(closed), 0);
        QVERIFY(MojModul::PostojiDokument(closed, QStringLiteral("MP-8")));
        QCOMPARE(MojModul::PrebrojDokumente(closed, QStringLiteral("MP")), 0);
    }

    void postingKeys()
    {
        test::ScriptedMessageService messages;
        QCOMPARE(MojModul::MaxProtokol(&c()), 1);
        QVERIFY(!MojModul::PostojiProtokol(1, &c()));
        for (int key : {1, 2, 40})
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Robno (Protokol) VALUES (?)"), {key}));
        QVERIFY(MojModul::PostojiProtokol(40, &c()));
        QVERIFY(MojModul::PostojiProtokol(40));  // the working connection
        // Highest key plus one, 40 + 1; the free keys from 3 on are passed over.
        QCOMPARE(MojModul::MaxProtokol(&c()), 41);
        QCOMPARE(MojModul::MaxProtokol(), 41);
        // A closed connection is opened on the working database first.
        ado::Connection closed;
        QCOMPARE(MojModul::MaxProtokol(&closed), 41);
        // Nothing has been reported up to here, so the message checked below belongs to the
        // failures that follow.
        QVERIFY(messages.shown().isEmpty());

        // The lines refer to the headers: they go first.
        exec(QStringLiteral("DROP TABLE RobnoStavke"));
        exec(QStringLiteral("DROP TABLE Robno"));
        QVERIFY(MojModul::PostojiProtokol(1, &c()));  // a failing test answers yes
        // Usable keys start at 1, so this value cannot be mistaken for one.
        QCOMPARE(MojModul::MaxProtokol(&c()), -1000);
        // Exactly one message for two failing calls: PostojiProtokol() answers without a report,
        // MaxProtokol() shows one.
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
        QVERIFY(messages.texts().first().contains(QStringLiteral("Greška kod knjiženja - pogrešan protokol")));
        QVERIFY(messages.texts().first().contains(QStringLiteral("<MaxProtokol>")));
    }
};

VRK_TEST_GUILESS_MAIN(TstCounters)
#include "tst_counters.moc"
