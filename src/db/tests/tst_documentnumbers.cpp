// The document-number generator on both databases: prefixes by type and
// location, widths, the counter modes against the numbers already stored,
// and numbers that another document type of the table already holds.
#include "testsupport/TestMain.h"
#include "CounterTables.h"
#include "db/DocumentNumbers.h"
#include "db/NumberingOptions.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vrk;

namespace {

// "P-%1" from..to with the width given: the stored numbers of one type.
QStringList numberRange(const QString& pattern, int from, int to, int width)
{
    // The width is a minimum: with width 2 the range 1 to 100 gives P-01 to P-99 and then P-100.
    // If from is above to, the list is empty.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << pattern.arg(i, width, 10, QLatin1Char('0'));
    return out;
}

// Documents as "type/location/number".
QStringList docs(int type, const QString& location, const QStringList& numbers)
{
    // The form that addDocuments() takes apart again. An empty location leaves two slashes in a
    // row, as in "120//P-00001".
    QStringList out;
    for (const QString& n : numbers)
        out << QStringLiteral("%1/%2/%3").arg(type).arg(location, n);
    return out;
}

// Keeps the status texts in the order they were set and ignores the progress bar, so a test can
// tell exactly what the user was told.
struct RecordingDisplay : db::ProgressDisplay
{
    QStringList status;
    void setStatusText(const QString& text) override { status << text; }
    void setProgressVisible(bool) override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
};

} // namespace

// Fills the type, location-counter and document tables with short text rows, asks
// DajBrojDokumenta() for a number, and compares the text returned, the write flag it hands back
// and the counter left in the database. A test gets a fresh database and default numbering options
// from init(). The later tests cover what the data table can't: the caller's own transaction, bad
// table names, a lost connection, a blocked table and a connection opened on demand.
class TstDocumentNumbers : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // The options are global: they are copied once at the start and restored after a test.
    db::NumberingOptions m_savedOptions;

    // "type/prefix/counter/length", "~" for a null prefix.
    void addTypes(const QStringList& rows)
    {
        for (const QString& row : rows) {
            // Empty parts are kept by the split, so the fields stay at their places. No field may
            // contain a slash itself.
            const QStringList f = row.split(u'/');
            // A null prefix and an empty one are different values in the column, so null needs its
            // own sign.
            const QVariant prefix = f[1] == QLatin1String("~") ? QVariant() : QVariant(f[1]);
            QVERIFY(m_db->connection().execute(
                QStringLiteral("INSERT INTO VrstePromena (Promena, Prefiks, Broj, Duzina) VALUES (?, ?, ?, ?)"),
                {f[0].toInt(), prefix, f[2].toInt(), f[3].toInt()}));
        }
    }
    // "location/type/counter"
    void addLocationCounters(const QStringList& rows)
    {
        // These counters belong to a pair of location and type and are kept apart from the type's
        // own counter in VrstePromena.
        for (const QString& row : rows) {
            const QStringList f = row.split(u'/');
            QVERIFY(m_db->connection().execute(
                QStringLiteral("INSERT INTO Brojac (Objekat, Promena, Broj) VALUES (?, ?, ?)"),
                {f[0], f[1].toInt(), f[2].toInt()}));
        }
    }
    void addDocuments(const QStringList& rows)
    {
        // Broj is numbered from 1 in a call, independent of the document's text number. A test
        // therefore adds its documents in one call.
        int key = 1;
        for (const QString& row : rows) {
            // An empty location is stored as null, not as an empty text.
            const QStringList f = row.split(u'/');
            QVERIFY(m_db->connection().execute(
                QStringLiteral("INSERT INTO Racun0 (Broj, Promena, Objekat, Dokument) VALUES (?, ?, ?, ?)"),
                {key++, f[0].toInt(), f[1].isEmpty() ? QVariant() : QVariant(f[1]), f[2]}));
        }
    }
    // Reads the counter that applies to the case: the type's own without a location, otherwise the
    // one of that location and type.
    QVariant counterOf(int type, const QString& location)
    {
        if (location.isEmpty())
            return m_db->connection().scalar(QStringLiteral("SELECT Broj FROM VrstePromena WHERE Promena = ?"), {type});
        return m_db->connection().scalar(QStringLiteral("SELECT Broj FROM Brojac WHERE Objekat = ? AND Promena = ?"),
                                         {location, type});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { m_savedOptions = db::numberingOptions(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(test::createCounterTables(m_db->connection()));
        // numbers() changes the options from row to row, so they start from the defaults again
        // before a test.
        db::numberingOptions() = db::NumberingOptions();
        // Documents of this location carry no location prefix; those of "02" in the rows below do.
        db::numberingOptions().PodrazumevaniObjekat = QStringLiteral("01");
    }
    void cleanup()
    {
        db::numberingOptions() = m_savedOptions;
        m_db.reset();
    }

    void numbers_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("locationCounters");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("locationPrefixOption");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("location");
        // The flag goes in and comes back: the function may set it when it has stored a number
        // although only a proposal was asked for. writeAfter holds the value expected then.
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<bool>("keepAhead");
        QTest::addColumn<QString>("prefixArgument");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("writeAfter");
        QTest::addColumn<int>("counterAfter");  // -1: not checked

        // P-00001 to P-00010, the stored numbers shared by several rows.
        const QStringList p10 = docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 10, 5));
        // The first number is stored even in read mode: the flag comes back true and the counter
        // is 1.
        QTest::newRow("first document of a new type")
            << QStringList{"110/~/0/5"} << QStringList{} << QStringList{} << false << 110 << "" << false << 0
            << true << false << "" << "00001" << true << 1;
        // The length, 7, includes the prefix: two characters of "P-" and five digits.
        QTest::newRow("counter in step with the stored numbers")
            << QStringList{"120/P-/10/7"} << QStringList{} << p10 << false << 120 << "" << false << 0 << true
            << false << "" << "P-00011" << false << 10;
        // The highest stored number is 10, so 11 is proposed in spite of the counter's 50. The
        // counter itself stays at 50, because nothing is written in read mode here.
        QTest::newRow("counter ahead is pulled back")
            << QStringList{"120/P-/50/7"} << QStringList{} << p10 << false << 120 << "" << false << 0 << true
            << false << "" << "P-00011" << false << 50;
        // With keepAhead the counter leads: 50 + 1, whatever the documents hold.
        QTest::newRow("counter ahead is kept in mode yes")
            << QStringList{"120/P-/50/7"} << QStringList{} << p10 << false << 120 << "" << false << 0 << true
            << true << "" << "P-00051" << false << 50;
        // The number given is used and stored as it is, without regard to the gap between 10 and
        // 42.
        QTest::newRow("write mode stores the number given")
            << QStringList{"120/P-/10/7"} << QStringList{} << p10 << false << 120 << "" << true << 42 << true
            << true << "" << "P-00042" << true << 42;
        // In write mode 0 means that the function chooses: 10 + 1 = 11 is returned and stored.
        QTest::newRow("write mode stores the proposal")
            << QStringList{"120/P-/10/7"} << QStringList{} << p10 << false << 120 << "" << true << 0 << true
            << false << "" << "P-00011" << true << 11;
        // Length 4 leaves two digits. Compared as text, P-99 comes after P-100, so a search for
        // the greatest text would stop at 99 and offer 100, which is taken. The right answer is
        // 101, one character longer than the length.
        QTest::newRow("all nines then one more digit")
            << QStringList{"120/P-/50/4"} << QStringList{}
            << docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 100, 2)) << false << 120 << "" << false
            << 0 << true << false << "" << "P-101" << false << 50;
        // Twenty documents exist, but with no table named they are not looked at: 10 + 1 = 11,
        // although P-00011 is already stored.
        QTest::newRow("without a table the counter proposes")
            << QStringList{"120/P-/10/7"} << QStringList{}
            << docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 20, 5)) << false << 120 << "" << false << 0
            << false << false << "" << "P-00011" << false << 10;
        // The next number of type 140 would be 00004, but type 150 holds it in the same table. The
        // search goes on to 00005 and stores 5, although the call was a proposal.
        QTest::newRow("a number of another type is skipped")
            << QStringList{"140/~/3/5", "150/~/0/5"} << QStringList{}
            << (docs(140, QString(), numberRange(QStringLiteral("%1"), 1, 3, 5)) + QStringList{"150//00004"}) << false
            << 140 << "" << false << 0 << true << false << "" << "00005" << true << 5;
        // Type 160 has no documents of its own, yet 1 and 2 are taken, so its first number is 3.
        // It is stored like other first numbers.
        QTest::newRow("first number already held by another type")
            << QStringList{"160/~/0/5", "150/~/0/5"} << QStringList{} << QStringList{"150//00001", "150//00002"}
            << false << 160 << "" << false << 0 << true << false << "" << "00003" << true << 3;
        // Letters sort after digits, so P-ABCDE is the greatest text but has no number to add to.
        // P-00003 below it gives 4.
        QTest::newRow("a highest number with letters is looked under")
            << QStringList{"120/P-/3/7"} << QStringList{}
            << (docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 3, 5)) + QStringList{"120//P-ABCDE"})
            << false << 120 << "" << false << 0 << true << false << "" << "P-00004" << false << 3;
        // Location 01 is the default one set in init(), so the whole length goes to digits. Its
        // own counter, 4, is used, not the type's 0.
        QTest::newRow("default location has no prefix")
            << QStringList{"130/~/0/7"} << QStringList{"01/130/4"}
            << docs(130, QStringLiteral("01"), numberRange(QStringLiteral("%1"), 1, 4, 7)) << false << 130 << "01"
            << false << 0 << true << false << "" << "0000005" << false << 4;
        // The prefix "02-" takes three of the seven characters. The location had no counter row;
        // one is made and holds 1.
        QTest::newRow("another location gets its prefix")
            << QStringList{"130/~/0/7"} << QStringList{} << QStringList{} << false << 130 << "02" << false << 0
            << true << false << "" << "02-0001" << true << 1;
        // The documents reach 9 while the counter says 5; the documents win with 10, and the
        // counter is left at 5.
        QTest::newRow("location counter behind its documents")
            << QStringList{"130/~/0/7"} << QStringList{"02/130/5"}
            << docs(130, QStringLiteral("02"), numberRange(QStringLiteral("02-%1"), 1, 9, 4)) << false << 130 << "02"
            << false << 0 << true << false << "" << "02-0010" << false << 5;
        // With the option on, the last two characters of the argument, "01", replace the location
        // in the prefix, while the counter is still that of location 02.
        QTest::newRow("prefix from the end of the prefix argument")
            << QStringList{"130/~/0/7"} << QStringList{"02/130/0"} << QStringList{} << true << 130 << "02"
            << false << 0 << false << false << "MAG01" << "01-0001" << false << 0;
        // Without a row for the type there is neither prefix nor length, so no number is formed.
        // There is no counter to check either.
        QTest::newRow("type without a row")
            << QStringList{} << QStringList{} << QStringList{} << false << 170 << "" << false << 0 << false
            << false << "" << "" << false << -1;
    }
    void numbers()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, locationCounters);
        QFETCH(QStringList, documents);
        QFETCH(bool, locationPrefixOption);
        QFETCH(int, type);
        QFETCH(QString, location);
        QFETCH(bool, write);
        QFETCH(int, number);
        QFETCH(bool, withTable);
        QFETCH(bool, keepAhead);
        QFETCH(QString, prefixArgument);
        QFETCH(QString, expected);
        QFETCH(bool, writeAfter);
        QFETCH(int, counterAfter);
        addTypes(types);
        addLocationCounters(locationCounters);
        addDocuments(documents);
        db::numberingOptions().BrojacObjekatPrefix = locationPrefixOption;

        qint32 broj = number;
        const QString result =
            MojModul::DajBrojDokumenta(type, location, m_db->connection(), write, broj,
                                       withTable ? QStringLiteral("Racun0") : QString(), keepAhead, prefixArgument);
        QCOMPARE(result, expected);
        QCOMPARE(write, writeAfter);
        // Read from the table and not from broj, so it shows what was really stored.
        if (counterAfter >= 0)
            QCOMPARE(counterOf(type, location).toInt(), counterAfter);
        // A transaction left open would hold the counter row and draw the caller's next statements
        // into it.
        QVERIFY(!m_db->connection().inTransaction());
    }

    void journalOrdersLookInBothLedgers()
    {
        auto& c = m_db->connection();
        addTypes({"1/~/3/4"});
        QVERIFY(c.execute(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta) VALUES ('0007', 1), ('0020', 2)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta) VALUES ('0009', 1)")));
        bool write = false;
        qint32 broj = 0;
        // For type 1 the highest numbers are 0007 in PrometBr and 0009 in NalogBr, so 0010
        // follows. The 0020 belongs to type 2 and does not count, and the counter, 3, is behind
        // both.
        QCOMPARE(MojModul::DajBrojDokumenta(1, QString(), c, write, broj, QStringLiteral("NalogBR"), false),
                 QStringLiteral("0010"));
        // The posted ledger alone for its own headers.
        QCOMPARE(MojModul::DajBrojDokumenta(1, QString(), c, write, broj, QStringLiteral("PrometBr"), false),
                 QStringLiteral("0008"));
    }

    void joinsTheCallersTransaction()
    {
        auto& c = m_db->connection();
        addTypes({"120/P-/10/7"});
        addDocuments(docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 10, 5)));
        {
            ado::Transaction t(c);
            bool write = true;
            qint32 broj = 0;
            const QString n = MojModul::DajBrojDokumenta(120, QString(), c, write, broj, QStringLiteral("Racun0"), false);
            QCOMPARE(n, QStringLiteral("P-00011"));
            // The function must not end a transaction that it did not begin.
            QVERIFY(c.inTransaction());
            // The caller gives up its document: the counter goes back too.
        }
        // Leaving the block without a commit rolled back the 11 written in it.
        QCOMPARE(counterOf(120, QString()).toInt(), 10);
    }

    void failuresGiveNoNumber_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("table missing") << "Nema";
        QTest::newRow("not a name") << "Racun0; DROP TABLE Racun0";
    }
    void failuresGiveNoNumber()
    {
        QFETCH(QString, table);
        addTypes({"120/P-/10/7"});
        bool write = false;
        qint32 broj = 0;
        QCOMPARE(MojModul::DajBrojDokumenta(120, QString(), m_db->connection(), write, broj, table, false),
                 QString());
        // The same connection must still work after the failure. In the second row this also shows
        // that Racun0 was not dropped.
        QVERIFY(MojModul::DajBrojDokumenta(120, QString(), m_db->connection(), write, broj, QStringLiteral("Racun0"),
                                           false)
                    .startsWith(QStringLiteral("P-")));
    }

    // The connection is cut while a number is sought: the search is a
    // reading and is made once more on the connection opened anew; a
    // server that stays away is told in the words of a proposal, not of a
    // document not written.
    void cutProposalProposes()
    {
        if (m_db->dialect() != ado::Dialect::Postgres)
            QSKIP("server sessions only");
        addTypes({"120/P-/10/7"});
        addDocuments(docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 10, 5)));
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        // The tested connection goes through the proxy, while m_db keeps its direct one. The
        // counter can therefore still be read at the end, when the proxy lets nobody in.
        ado::ConnectionSpec spec = m_db->connection().spec();
        spec.host = proxy.host();
        ado::Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        bool write = false;
        qint32 broj = 0;
        proxy.cutAt(QByteArrayLiteral("SELECT Prefiks, Duzina"), test::CuttingProxy::Cut::BeforeServer);
        QCOMPARE(MojModul::DajBrojDokumenta(120, QString(), c, write, broj, QStringLiteral("Racun0"), false),
                 QStringLiteral("P-00011"));
        // Without a cut the right number would prove nothing about the second attempt.
        QVERIFY(proxy.cutDone());
        QVERIFY(!write);

        proxy.cutAt(QByteArrayLiteral("SELECT Prefiks, Duzina"), test::CuttingProxy::Cut::BeforeServer);
        // Now the reopening fails as well, so the repeated search has no connection to run on.
        proxy.refuseNew(true);
        QCOMPARE(MojModul::DajBrojDokumenta(120, QString(), c, write, broj, QStringLiteral("Racun0"), false),
                 QString());
        QCOMPARE(c.lastErrorKind(), ado::ErrorKind::LostConnection);
        QVERIFY2(c.lastErrorText().startsWith(QStringLiteral("Broj dokumenta nije predložen")),
                 qPrintable(c.lastErrorText()));
        // The whole error list is searched, because the wrong text could stand behind the last
        // error.
        for (const ado::AdoError& e : c.errors())
            QVERIFY(e.description != ado::Connection::lostInTransactionText());
        QCOMPARE(counterOf(120, QString()).toInt(), 10);
    }

    // A reading that takes longer than the search may: the user is given a
    // text of zeros of the number's width to type over, and the status bar
    // says the counter is blocked.
    void slowReadGivesZeros()
    {
        if (m_db->dialect() != ado::Dialect::Postgres)
            QSKIP("a reading waits on another session's lock only on the server");
        addTypes({"120/P-/10/7"});
        addDocuments(docs(120, QString(), numberRange(QStringLiteral("P-%1"), 1, 3, 5)));
        RecordingDisplay display;
        // Put back before this function ends, since the display installed next is a local object.
        db::ProgressDisplay* before = db::progressDisplay();
        db::installProgressDisplay(&display);
        std::atomic<bool> locked{false};
        // Copied here so that the other thread does not touch m_db. It opens a connection of its
        // own, as Qt's SQL connections must be used in the thread that created them.
        const QString spec = m_db->spec();
        // Another workstation holds the documents' table for six seconds.
        std::thread other([&] {
            ado::Connection o;
            if (!o.open(spec) || !o.execute(QStringLiteral("BEGIN"))
                || !o.execute(QStringLiteral("LOCK TABLE Racun0 IN ACCESS EXCLUSIVE MODE"))) {
                // Also set on failure, so that the wait below ends at once. The missing lock then
                // shows as a normal number in place of the zeros.
                locked = true;
                return;
            }
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(6000));
            (void)o.execute(QStringLiteral("ROLLBACK"));
        });
        // The search must not start before the lock is held, or it would simply succeed.
        QTRY_VERIFY(locked);
        bool write = false;
        qint32 broj = 0;
        const QString n = MojModul::DajBrojDokumenta(120, QString(), m_db->connection(), write, broj,
                                                     QStringLiteral("Racun0"), false);
        // Joined before the comparisons: a failing one returns from the function, and destroying a
        // thread that is still joinable ends the program.
        other.join();
        db::installProgressDisplay(before);
        // Length 7 less the two characters of "P-" leaves five zeros; the prefix is not part of
        // the text.
        QCOMPARE(n, QStringLiteral("00000"));
        QCOMPARE(display.status, QStringList{db::blockedCounterMessage()});
    }

    void opensTheWorkingDatabaseWhenGivenNoConnection()
    {
        addTypes({"120/P-/10/7"});
        db::RunState saved = db::runState();
        // The place from which a missing connection takes its database.
        db::runState().KonekcijaBaze = m_db->spec();
        std::unique_ptr<ado::Connection> own;
        bool write = false;
        qint32 broj = 0;
        QCOMPARE(MojModul::DajBrojDokumenta(120, QString(), own, write, broj, QString(), false),
                 QStringLiteral("P-00011"));
        // The function filled the caller's empty pointer, and the connection stays open under the
        // caller's ownership.
        QVERIFY(own && own->isOpen());
        ado::Connection* kept = own.get();
        QCOMPARE(MojModul::DajBrojDokumenta(120, QString(), own, write, broj, QString(), false),
                 QStringLiteral("P-00011"));
        // The second call must reuse that connection and not replace it. Its number is 11 again,
        // since a proposal stores nothing.
        QCOMPARE(own.get(), kept);
        db::runState() = saved;
    }
};

VRK_TEST_GUILESS_MAIN(TstDocumentNumbers)
#include "tst_documentnumbers.moc"
