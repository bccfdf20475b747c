// The cash desk's engine on both databases: the tables of a new year and
// their first use in an older database, numbering of journals and
// vouchers, totals with the balance carried from earlier journals, saving
// a line with its journal's sums, and the rows of the prints.
#include "testsupport/TestMain.h"
#include "BlagajnaFixture.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "ledger/cashdesk/Blagajna.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"

#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;
namespace bl = vrk::ledger::blagajna;

// One fixture per test lives in f, and the class runs once for each dialect row. The tests work on
// the functions of vrk::ledger::blagajna with plain recordsets and no window, and read the stored
// rows back through the fixture's connection.
class TstBlagajna : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BlagajnaFixture> f;

    // Builds the fixture for the dialect of the current global row; saTabelama says whether the
    // cash desk tables are there from the start. False stands for two cases: dialect 3 without a
    // server spec, and a fixture that could not be prepared. The second also leaves a warning in
    // the output, which tells it from the plain skip.
    bool init(bool saTabelama)
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::BlagajnaFixture>();
        const bool ok = f->pripremiBlagajnu(dialect, saTabelama);
        if (!ok)
            qWarning("the fixture could not be made");
        return ok;
    }
    // A view counts as well as a table, so this answers whether the name is taken by either one in
    // the catalog.
    bool postoji(const QString& t) { return db::catalogHasRelation(f->con(), t, db::RelationKind::TableOrView); }

private slots:
    // The rows added here are global data, so QtTest repeats the tests for each of them and
    // QFETCH_GLOBAL reads the dialect.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after a skipped test too, when f may be null; reset() on an empty pointer does nothing.
    void cleanup() { f.reset(); }

    // Opens the working database directly instead of through init(), so that the tables found are
    // those that opening it provides, not ones the cash desk fixture was asked to add.
    void newYearHasTablesKindsAndKeys()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::BlagajnaFixture>();
        if (!f->openWorking(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The table's name is passed as the failure text, since one line checks all three.
        for (const char* t : {"Blagajne0", "Blagajne", "VrstePromBl"})
            QVERIFY2(postoji(QLatin1String(t)), t);
        // redovi() gives one string per row with the columns joined by a bar, so the kinds are
        // checked together with their text and account, in the order of vp.
        QCOMPARE(f->redovi(QStringLiteral("SELECT vp, Opis, Konto FROM VrstePromBl ORDER BY vp")),
                 (QStringList{QStringLiteral("11|Čekovi|261008"), QStringLiteral("12|Dnevnice|744030"),
                              QStringLiteral("13|Razni potrosni materijal|735300")}));
        // Names are compared without regard to case because PostgreSQL folds unquoted identifiers
        // to lower case.
        QVERIFY(f->kolone(QStringLiteral("Blagajne")).contains(QStringLiteral("vp"), Qt::CaseInsensitive));
        // One header per desk and journal number; lines go with their journal.
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        // The key 2 is free, but desk 2430 already has a journal number 1, so the pair must be
        // refused.
        QVERIFY(!f->dnevnik(2, QStringLiteral("2430"), 1));
        // The arguments are the journal's key, the line number, the kind (1 receipt, 2 payment),
        // the voucher number and the amount.
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("250000.5")));  // above the old smallmoney limit
        // Read back with two decimals, so 250000.5 must come out as 250000.50 with nothing cut off
        // or rounded away.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Uplata FROM Blagajne")), QStringLiteral("250000.50"));
        // No header has the key 9, so a line for it must be refused.
        QVERIFY(!f->stavkaBl(9, 1, 1, 2, QStringLiteral("1")));
        // Only the header is deleted here; the count of 0 below shows that the database removed
        // the line with it.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Blagajne0 WHERE Broj = 1")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("0"));
    }

    // Goes through both ways in: first the modFinansijsko call, which takes no connection, then
    // the function of the namespace on the fixture's own connection.
    void olderDatabaseGetsTablesOnce()
    {
        if (!init(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Checks the starting point: were the tables already there, the creation below would prove
        // nothing.
        QVERIFY(!postoji(QStringLiteral("Blagajne0")));
        QVERIFY(modFinansijsko::KreirajBlagajne());
        QVERIFY(postoji(QStringLiteral("Blagajne0")));
        QVERIFY(postoji(QStringLiteral("Blagajne")));
        QVERIFY(f->kolone(QStringLiteral("Blagajne")).contains(QStringLiteral("vp"), Qt::CaseInsensitive));
        // Making the tables is silent at this level; telling the user is left to the window that
        // asked for it.
        QVERIFY(f->messages.shown().isEmpty());
        // Again: nothing to make, nothing lost.
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        // The second run must answer true although there is nothing to create, and the header
        // stored just before must still be there, hence the count of 1.
        QVERIFY(bl::KreirajBlagajne(f->con()));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne0")), QStringLiteral("1"));
    }

    // The two tables are made together or not at all. A header table left alone would make the
    // next attempt start from a half-made pair.
    void failureOnVoucherTableLeavesNone()
    {
        if (!init(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Something else already holds the name: the voucher table cannot be made.
        QVERIFY(f->con().execute(QStringLiteral("CREATE VIEW Blagajne AS SELECT 1 AS x")));
        QVERIFY(!bl::KreirajBlagajne(f->con()));
        // Nothing stands in the way of Blagajne0 itself, so its absence shows that the failure on
        // the second table also took back the first.
        QVERIFY(!postoji(QStringLiteral("Blagajne0")));
        QVERIFY(f->messages.shown().isEmpty());  // the log only
        // The failure has to be found somewhere, and with no message shown the error log is the
        // place; the text is matched without the database's own words, which differ between the
        // two dialects.
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Greska u kreiranju blagajne; ")));
    }

    // Makes a voucher table as it was before the kinds: the present template copied column by
    // column without vp. Deriving it from the template keeps the two alike in every other column
    // when the template changes.
    void voucherKindsAddTheColumnToAnOlderVoucherTable()
    {
        if (!init(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        db::TableDef bez = db::templates::blagajneTable();
        db::TableDef stara(QStringLiteral("Blagajne"));
        for (const db::ColumnDef& c : bez.columns())
            if (c.name != QLatin1String("vp"))
                stara.column(c);
        // The key is not carried by the copied columns, so it is set separately from the template.
        stara.primaryKey(bez.primaryKeyColumns());
        // The header table comes first because voucher lines refer to it.
        QVERIFY(db::createTableIfMissing(f->con(), db::templates::blagajne0Table()));
        QVERIFY(db::createTableIfMissing(f->con(), stara));
        // Confirms that vp really is missing beforehand; otherwise the check after the call could
        // pass without the call adding anything.
        QVERIFY(!f->kolone(QStringLiteral("Blagajne")).contains(QStringLiteral("vp"), Qt::CaseInsensitive));
        QString why;
        QVERIFY2(bl::KreirajVrstePromBl(f->con(), &why), qPrintable(why));
        QVERIFY(f->kolone(QStringLiteral("Blagajne")).contains(QStringLiteral("vp"), Qt::CaseInsensitive));
        // Besides the column, the call also makes and fills the table of kinds with its three
        // rows.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM VrstePromBl")), QStringLiteral("3"));
        // Run again it leaves the kinds as they are.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM VrstePromBl WHERE vp = 13")));
        // One of three kinds was deleted, so 2 is expected; a count of 3 would mean that a
        // repeated run puts back what the user removed.
        QVERIFY(bl::KreirajVrstePromBl(f->con(), &why));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM VrstePromBl")), QStringLiteral("2"));
    }

    // Covers the three counters, each with its own scope: journal numbers per desk, voucher
    // numbers per kind over the whole table, line numbers per journal.
    void numbering()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // With no rows at all the counters start from 1, not from 0 or null.
        QCOMPARE(bl::SledeciDnevnik(f->con(), QStringLiteral("2430")), 1);
        QCOMPARE(bl::SledeciBrojPromene(f->con(), 1), 1);
        // The journals of desk 2430 are numbered from 0 to 5 under the keys 1 to 6, so key and
        // journal number differ by one and cannot be mixed up unnoticed.
        for (int d = 0; d <= 5; ++d)
            QVERIFY(f->dnevnik(d + 1, QStringLiteral("2430"), d));
        // A higher number on another desk, which must not raise the next number of desk 2430.
        QVERIFY(f->dnevnik(7, QStringLiteral("2431"), 9));
        // The highest number of the desk is 5, so the next is 6; counting the six journals and
        // adding one would give 7.
        QCOMPARE(bl::SledeciDnevnik(f->con(), QStringLiteral("2430")), 6);
        QCOMPARE(bl::SledeciDnevnik(f->con(), QStringLiteral("9999")), 1);
        // Receipts and payments run apart over every journal and desk.
        int rb = 0;
        // The receipts alternate between two journals: i = 1 goes to journal 2, i = 2 to journal
        // 1. No journal holds the whole run, so only a search over the entire table finds 7 as the
        // highest.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(f->stavkaBl(1 + i % 2, ++rb, 1, i, QStringLiteral("1")));
        // Payments start again from 1 in a third journal while rb goes on, which gives them the
        // line numbers 8, 9 and 10.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f->stavkaBl(7, ++rb, 2, i, QStringLiteral("1")));
        // Seven receipts give 8 and three payments give 4, which shows that the kinds do not share
        // a counter.
        QCOMPARE(bl::SledeciBrojPromene(f->con(), 1), 8);
        QCOMPARE(bl::SledeciBrojPromene(f->con(), 2), 4);
        // The next line follows the highest in the journal, 10, and not the number of its lines,
        // which is 3.
        QCOMPARE(bl::SledeciRedBroj(f->con(), 7), 11);
        QCOMPARE(bl::SledeciRedBroj(f->con(), 3), 1);
    }

    // Checks how NadjiDnevnik settles on a journal from what the dialog knows: a desk that may be
    // empty, a journal number that may be 0, and the default desk for when none is given.
    void journalOfTheVoucherDialog()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        bl::Dnevnik d;
        // No desk, no number and no journals: the default desk is taken and its journal 1 is
        // created, not merely proposed, as the recordset below shows.
        QVERIFY(bl::NadjiDnevnik(f->con(), QString(), 0, QStringLiteral("2430"), d));
        QCOMPARE(d.blagajna, QStringLiteral("2430"));
        QCOMPARE(d.dnevnik, 1);
        QCOMPARE(d.broj, 1);
        ado::Recordset h;
        QVERIFY(h.open(QStringLiteral("SELECT * FROM Blagajne0"), f->con()));
        QCOMPARE(h.recordCount(), 1);
        // A journal made this way covers just the current day, and its sums start at zero rather
        // than null.
        QCOMPARE(MojModul::NzDatum(h.value(QStringLiteral("OdDatuma"))), QDate::currentDate());
        QCOMPARE(MojModul::NzDatum(h.value(QStringLiteral("DoDatuma"))), QDate::currentDate());
        QVERIFY(MojModul::NzIznos(h.value(QStringLiteral("PrometUplata"))).isZero());
        // The desk's latest journal; a desk without any gets the next key.
        QVERIFY(f->dnevnik(5, QStringLiteral("2430"), 4));
        // The number 0 asks for the desk's latest journal. The result must be number 4 with key 5;
        // the two differ, so a swap would show.
        QVERIFY(bl::NadjiDnevnik(f->con(), QStringLiteral("2430"), 0, QStringLiteral("2430"), d));
        QCOMPARE(d.dnevnik, 4);
        QCOMPARE(d.broj, 5);
        // Desk 2432 starts its own numbering at 1, while the key runs over all desks: the highest
        // is 5, so it gets 6.
        QVERIFY(bl::NadjiDnevnik(f->con(), QStringLiteral("2432"), 0, QStringLiteral("2430"), d));
        QCOMPARE(d.blagajna, QStringLiteral("2432"));
        QCOMPARE(d.dnevnik, 1);
        QCOMPARE(d.broj, 6);
        // A number that is given wins over the latest journal.
        QVERIFY(bl::NadjiDnevnik(f->con(), QStringLiteral("2430"), 1, QStringLiteral("2430"), d));
        QCOMPARE(d.broj, 1);
    }

    // The balance is carried across desks: journal 3 belongs to A, yet it takes over the sums of A
    // and of B.
    void totalsCarryEarlierJournalsOfEveryDesk()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The amount after the journal number is the header's stored sum of receipts; totals of
        // earlier journals come from these sums, not from their lines, of which there are none
        // here.
        QVERIFY(f->dnevnik(1, QStringLiteral("A"), 1, QStringLiteral("500")));
        QVERIFY(f->dnevnik(2, QStringLiteral("B"), 2, QStringLiteral("70")));
        QVERIFY(f->dnevnik(3, QStringLiteral("A"), 3));
        QVERIFY(f->stavkaBl(3, 1, 2, 1, QStringLiteral("120")));
        bl::Zbir z;
        QVERIFY(bl::IzracunajZbir(f->con(), 3, z));
        // 500 from desk A and 70 from desk B make 570; less the payment of 120 the new balance is
        // 450.
        QCOMPARE(z.prethodniSaldo.toString(2), QStringLiteral("570.00"));
        QCOMPARE(z.isplate.toString(2), QStringLiteral("120.00"));
        QCOMPARE(z.noviSaldo().toString(2), QStringLiteral("450.00"));
        // The total of receipts takes in the earlier ones, so it is 570 although journal 3 has no
        // receipt of its own.
        QCOMPARE(z.ukupnoUplate().toString(2), QStringLiteral("570.00"));
        QCOMPARE(z.ukupnoIsplate().toString(2), QStringLiteral("120.00"));
        // The first journal carries nothing; a journal without lines keeps the previous balance.
        QVERIFY(bl::IzracunajZbir(f->con(), 1, z));
        QVERIFY(z.prethodniSaldo.isZero());
        QVERIFY(f->dnevnik(4, QStringLiteral("A"), 4));
        // Journal 4 sees the stored sums 500 and 70 only. The payment of 120 exists as a line of
        // journal 3, but its header still holds zero.
        QVERIFY(bl::IzracunajZbir(f->con(), 4, z));
        QCOMPARE(z.noviSaldo().toString(2), QStringLiteral("570.00"));  // journal 3's sums were never stored
        // z was last filled for journal 4, so it has to be computed again for journal 3 before it
        // is stored under that key.
        QVERIFY(bl::IzracunajZbir(f->con(), 3, z));
        QVERIFY(bl::UpisiZbir(f->con(), 3, z));
        // With the 120 now in the header of journal 3, the same call gives 570 - 120 = 450. Saving
        // a line must therefore store the sums too, or later journals carry a stale balance.
        QVERIFY(bl::IzracunajZbir(f->con(), 4, z));
        QCOMPARE(z.noviSaldo().toString(2), QStringLiteral("450.00"));
    }

    // The new row is given line number 2 while that is still free, and the number is taken on
    // another connection before the save. The save must find the next free number itself.
    void savingStoresTheSumsAndRetriesATakenLineNumber()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("100")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1"), f->con(), ado::CursorType::Static,
                        ado::LockType::Optimistic));
        QVERIFY(rs.addNew());
        rs.setValue(QStringLiteral("Broj"), 1);
        rs.setValue(QStringLiteral("RedBroj"), 2);
        rs.setValue(QStringLiteral("Promena"), 2);
        rs.setValue(QStringLiteral("BrojPromene"), 1);
        rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 2));
        rs.setValue(QStringLiteral("Uplata"), QVariant::fromValue(Money()));
        rs.setValue(QStringLiteral("Isplata"), QVariant::fromValue(*Money::parse(QStringLiteral("30.25"))));
        // Another workstation writes line 2 meanwhile.
        test::TestDatabase* db = f->database.get();
        // A connection of its own, so its row is stored independently of the pending row in rs.
        ado::Connection drugi;
        QVERIFY(drugi.open(db->spec()));
        QVERIFY(drugi.execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, "
                                             "Uplata, Isplata) VALUES (1, 2, 1, 2, ?, 5, 0)"),
                              {QDate(2024, 3, 2)}));
        QString poruka;
        QVERIFY2(bl::SacuvajStavku(rs, &poruka), qPrintable(poruka));
        QCOMPARE(rs.value(QStringLiteral("RedBroj")).toInt(), 3);
        // The sums are read from the table, not from the recordset: 100 + 5 gives 105 with the
        // other workstation's line included, and 30.25 is the payment just saved.
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometUplata, PrometIsplata FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("105.00|30.25"));
        // Nothing pending: nothing to write.
        QVERIFY(bl::SacuvajStavku(rs, &poruka));
        // A refusal that a new number does not cure is told and keeps the line.
        QVERIFY(rs.addNew());
        // There is no journal 77, so the row is refused whatever its line number; the retry must
        // end in a message and not go on looking for a number.
        rs.setValue(QStringLiteral("Broj"), 77);
        rs.setValue(QStringLiteral("RedBroj"), 1);
        rs.setValue(QStringLiteral("BrojPromene"), 1);
        rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 2));
        QVERIFY(!bl::SacuvajStavku(rs, &poruka));
        QVERIFY(poruka.startsWith(QStringLiteral("Greška u ažuriranju stavke naloga, ")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("3"));
    }

    // The journal's sums are cut while the line is being saved (on the
    // server the connection goes; on SQLite the sums are refused): the
    // save says so and keeps the line; the next "OK" writes it, once, with
    // its sums.
    void lineCutBeforeItsSumsIsSavedByTheNextOk()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("100")));
        // Both lock types go through the same steps, as a row can be kept pending in either way
        // and must survive a failed save in both.
        for (ado::LockType lock : {ado::LockType::Optimistic, ado::LockType::BatchOptimistic}) {
            const int redBroj = lock == ado::LockType::Optimistic ? 2 : 3;
            ado::Recordset rs;
            QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1"), f->con(), ado::CursorType::Static,
                            lock));
            QVERIFY(rs.addNew());
            rs.setValue(QStringLiteral("Broj"), 1);
            rs.setValue(QStringLiteral("RedBroj"), redBroj);
            rs.setValue(QStringLiteral("Promena"), 1);
            rs.setValue(QStringLiteral("BrojPromene"), redBroj);
            rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 2));
            rs.setValue(QStringLiteral("Uplata"), QVariant::fromValue(*Money::parse(QStringLiteral("20.10"))));
            rs.setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
            QString why;
            // The cut is set only after the row is filled, so that it is met by the save and not
            // by the preparation.
            QVERIFY2(test::cutWritesTo(f->con(), QStringLiteral("Blagajne0"), &why), qPrintable(why));
            QString poruka;
            // The line itself could be written, but its sums in Blagajne0 cannot, and so the save
            // as a whole must fail.
            QVERIFY(!bl::SacuvajStavku(rs, &poruka));
            // On the server the session is gone with the transaction: told
            // in the connection's words.
            const QString rekla = f->con().dialect() == ado::Dialect::Postgres
                                      ? QStringLiteral("Greška u pristupu podacima. ")
                                            + ado::Connection::lostInTransactionText()
                                      : QStringLiteral("Greška u ažuriranju stavke naloga, ");
            QVERIFY2(poruka.startsWith(rekla), qPrintable(poruka));
            // The line and its sums stand or fall together; a line stored without them would leave
            // the header behind its lines. The count also needs the connection to be usable again
            // after the cut.
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE RedBroj = %1").arg(redBroj)),
                     QStringLiteral("0"));
            QVERIFY(test::endWriteCut(f->con(), QStringLiteral("Blagajne0")));
            // No value is entered again: the recordset still holds the new row, and the same call
            // writes it.
            QVERIFY2(bl::SacuvajStavku(rs, &poruka), qPrintable(poruka));
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE RedBroj = %1").arg(redBroj)),
                     QStringLiteral("1"));
            // Saved: a further "OK" has nothing to write.
            QVERIFY(bl::SacuvajStavku(rs, &poruka));
        }
        // The line from the start and one from each pass. The sums follow from them: 100 + 20.10 +
        // 20.10 = 140.20.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("3"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometUplata, PrometIsplata FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("140.20|0.00"));
    }

    // The server's answer to the COMMIT of a line's save is lost: committed,
    // "OK" succeeds and the line is in the books once; cut before the server
    // had it, "OK" fails, the line keeps its changes, and the next "OK"
    // writes it once with its journal's sums.  Committed with no session
    // for longer than the reopen's tries, "OK" says it is not known, and
    // the "OK" repeated later is told the line was saved, writing nothing.
    void lostCommitAnswerOfALine_data()
    {
        // committed says whether the server carried out the COMMIT, keepOutMs how long no new
        // session is let through afterwards.
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("keepOutMs");
        QTest::newRow("committed") << true << 0;
        QTest::newRow("not committed") << false << 0;
        QTest::newRow("committed, no session for 3 s") << true << 3000;
    }
    // The save runs on a connection through the proxy, while the checks use the fixture's direct
    // connection, which the cut does not touch.
    void lostCommitAnswerOfALine()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(bool, committed);
        QFETCH(int, keepOutMs);
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::WaitLimits w;
        // Two seconds of trying to reopen, shorter than the 3000 ms of the last data row; with a
        // longer limit the session would come back in time and the unknown outcome could not
        // arise.
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("100")));
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        // The same test database, reached through the proxy's host, so both connections see the
        // same rows.
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1"), con, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        QVERIFY(rs.addNew());
        rs.setValue(QStringLiteral("Broj"), 1);
        rs.setValue(QStringLiteral("RedBroj"), 2);
        rs.setValue(QStringLiteral("Promena"), 1);
        rs.setValue(QStringLiteral("BrojPromene"), 2);
        rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 2));
        rs.setValue(QStringLiteral("Uplata"), QVariant::fromValue(*Money::parse(QStringLiteral("20.10"))));
        rs.setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
        // Set just before the save, so that the COMMIT it waits for is the one of the save.
        proxy.cutAt(QByteArrayLiteral("COMMIT"),
                    committed ? test::CuttingProxy::Cut::AfterAnswer : test::CuttingProxy::Cut::BeforeServer,
                    keepOutMs);
        QString poruka;
        // Only a committed save whose session can be reopened in time reports success at once; the
        // other two rows expect false.
        QCOMPARE(bl::SacuvajStavku(rs, &poruka), committed && keepOutMs == 0);
        // Without this the success case would also pass if no cut had happened at all.
        QVERIFY(proxy.cutDone());
        // Told in the connection's words, as the invoice and the till tell
        // them, with no state code in front.
        const QString pristup = QStringLiteral("Greška u pristupu podacima. ");
        if (keepOutMs > 0) {
            QCOMPARE(poruka, pristup + ado::Connection::lostWriteText());
            // Waits a second longer than the outage lasts, so that the repeated save gets a
            // session.
            QTest::qWait(keepOutMs + 1000);
            // The repeated save succeeds because the line is already stored, and says so; nothing
            // is left pending in the recordset.
            QVERIFY2(bl::SacuvajStavku(rs, &poruka), qPrintable(poruka));
            QCOMPARE(poruka, ado::Connection::alreadySavedText());
            QCOMPARE(rs.editMode(), ado::EditMode::None);
        }
        if (!committed) {
            QCOMPARE(poruka, pristup + ado::Connection::lostInTransactionText());
            // Only the line from the start is there, so the failed save can be repeated without
            // doubling anything.
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("1"));
            QVERIFY2(bl::SacuvajStavku(rs, &poruka), qPrintable(poruka));
        }
        // By now the row has been stored in all three cases, and a further call must succeed
        // without writing.
        QVERIFY(bl::SacuvajStavku(rs, &poruka));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("2"));
        // 100 + 20.10 = 120.10; a line written twice would give 140.20 and a count of 3.
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometUplata, PrometIsplata FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("120.10|0.00"));
    }

    // Two cashiers begin a voucher of one kind at once and are proposed
    // one number; both save: the second voucher takes the next free number
    // and its cashier is told so.  A number typed to join a voucher stays.
    void twoCashiersGetTwoVoucherNumbers()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        ado::Connection drugi;
        QVERIFY(drugi.open(f->database->spec()));
        // Opens the recordset only on first use, so a later call on the same one adds a further
        // row to it. The line number is read at that moment, which gives two rows begun before
        // either save the same line number as well.
        const auto nova = [](ado::Recordset& rs, ado::Connection& c, qint32 brojPromene, const char* iznos) {
            if (!rs.isOpen()
                && !rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1"), c, ado::CursorType::Static,
                            ado::LockType::Optimistic))
                return false;
            return rs.addNew() && rs.setValue(QStringLiteral("Broj"), 1)
                   && rs.setValue(QStringLiteral("RedBroj"), bl::SledeciRedBroj(c, 1))
                   && rs.setValue(QStringLiteral("Promena"), 1)
                   && rs.setValue(QStringLiteral("BrojPromene"), brojPromene)
                   && rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 2))
                   && rs.setValue(QStringLiteral("Uplata"), QVariant::fromValue(*Money::parse(QLatin1String(iznos))))
                   && rs.setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
        };
        // Both connections are asked before anything is stored, so both must propose the same
        // number, here 1.
        const qint32 predlog = bl::SledeciBrojPromene(f->con(), 1);
        QCOMPARE(bl::SledeciBrojPromene(drugi, 1), predlog);
        ado::Recordset prvi, drugiRs;
        QVERIFY(nova(prvi, f->con(), predlog, "261"));
        QVERIFY(nova(drugiRs, drugi, predlog, "260"));
        QString poruka;
        // The last argument is the number the program proposed. A row that still holds it may be
        // moved to another number; an empty message says that it was not.
        QVERIFY2(bl::SacuvajStavku(prvi, &poruka, predlog), qPrintable(poruka));
        QCOMPARE(poruka, QString());
        QVERIFY2(bl::SacuvajStavku(drugiRs, &poruka, predlog), qPrintable(poruka));
        // The proposal 1 was used up by the first save, so the second voucher becomes 2. The
        // recordset must show the new number too, as the cashier may print from it.
        QCOMPARE(poruka, bl::porukaPromenjenogBroja(predlog, predlog + 1));
        QCOMPARE(drugiRs.value(QStringLiteral("BrojPromene")).toInt(), predlog + 1);
        // A second line typed into the first voucher joins it.
        QVERIFY(nova(drugiRs, drugi, predlog, "5"));
        // The row holds 1 while the proposal given is 3, so the number counts as typed by the
        // cashier. It is kept although a voucher 1 exists, and the line joins that voucher.
        QVERIFY2(bl::SacuvajStavku(drugiRs, &poruka, predlog + 2), qPrintable(poruka));
        QCOMPARE(poruka, QString());
        // Voucher 1 has the lines of 261 and 5, voucher 2 the one of 260; together they give the
        // 526.00 in the header.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE BrojPromene = %1").arg(predlog)),
                 QStringLiteral("2"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE BrojPromene = %1").arg(predlog + 1)),
                 QStringLiteral("1"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometUplata, PrometIsplata FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("526.00|0.00"));
    }

    // Two workstations begin a new journal of one desk at once and are
    // proposed one key and one journal number; both save: both journals
    // are stored, the second under the next numbers, told in the program's
    // words.  A journal number typed by hand stays.
    void twoJournalHeadersSavedAtOnce()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::Connection drugi;
        QVERIFY(drugi.open(f->database->spec()));
        // Records in p what was proposed and puts it into a new header row. A dnevnik above 0
        // replaces the proposed journal number in the row but not in p, which is how the save can
        // tell a typed number from a proposed one.
        const auto novo = [](ado::Recordset& rs, ado::Connection& c, bl::PredlogZaglavlja& p, qint32 dnevnik) {
            p.broj = MojModul::DajSledeciBroj(c, QStringLiteral("Blagajne0"));
            p.dnevnik = bl::SledeciDnevnik(c, QStringLiteral("2430"));
            return rs.open(QStringLiteral("SELECT * FROM Blagajne0"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic)
                   && rs.addNew() && rs.setValue(QStringLiteral("Broj"), p.broj)
                   && rs.setValue(QStringLiteral("Dnevnik"), dnevnik > 0 ? dnevnik : p.dnevnik)
                   && rs.setValue(QStringLiteral("Blagajna"), QStringLiteral("2430"))
                   && rs.setValue(QStringLiteral("OdDatuma"), QDate(2024, 3, 2))
                   && rs.setValue(QStringLiteral("DoDatuma"), QDate(2024, 3, 2))
                   && rs.setValue(QStringLiteral("PrometUplata"), QVariant::fromValue(Money()))
                   && rs.setValue(QStringLiteral("PrometIsplata"), QVariant::fromValue(Money()));
        };
        bl::PredlogZaglavlja pa, pb, pc;
        ado::Recordset a, b, c;
        // All three headers are begun before the first save, so they share one proposed key; a and
        // b also share the journal number.
        QVERIFY(novo(a, f->con(), pa, 0));
        QVERIFY(novo(b, drugi, pb, 0));
        QVERIFY(novo(c, drugi, pc, 9));
        QCOMPARE(pa.broj, pb.broj);
        QCOMPARE(pa.dnevnik, pb.dnevnik);
        QString poruka;
        QVERIFY2(bl::SacuvajNovoZaglavlje(a, pa, &poruka), qPrintable(poruka));
        QCOMPARE(poruka, QString());
        // Both the key and the journal number are taken by now. The cashier is told only about the
        // journal number, since that is what stands on the journal.
        QVERIFY2(bl::SacuvajNovoZaglavlje(b, pb, &poruka), qPrintable(poruka));
        QVERIFY2(poruka.contains(QStringLiteral("ovaj dnevnik je sačuvan pod brojem %1").arg(pa.dnevnik + 1)),
                 qPrintable(poruka));
        // Its key is taken too, but the typed number 9 is free. The key is changed without a word,
        // and the message stays empty.
        QVERIFY2(bl::SacuvajNovoZaglavlje(c, pc, &poruka), qPrintable(poruka));
        QCOMPARE(poruka, QString());
        // Three different keys mean that none of the headers replaced another. The journal numbers
        // are 1, 2 and 9.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM Blagajne0")), QStringLiteral("3"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne0 WHERE Dnevnik = 9")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Dnevnik) FROM Blagajne0")), QStringLiteral("3"));
    }

    // Checks which rows the print queries return, their order, and that a line is never lost for
    // want of a matching account.
    void printRows()
    {
        if (!init(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 7));
        QVERIFY(f->dnevnik(2, QStringLiteral("2430"), 8));
        QVERIFY(f->stavkaBl(1, 3, 1, 5, QStringLiteral("1"), {{QStringLiteral("Konto"), QStringLiteral("2410")}}));
        QVERIFY(f->stavkaBl(1, 1, 1, 5, QStringLiteral("2"), {{QStringLiteral("Konto"), QStringLiteral("9999")}}));
        QVERIFY(f->stavkaBl(1, 2, 1, 5, QStringLiteral("3")));
        // A payment with the same voucher number 5, then a receipt with number 6: the first tests
        // the choice by kind, the second the choice by number.
        QVERIFY(f->stavkaBl(1, 4, 2, 5, QStringLiteral("4")));
        QVERIFY(f->stavkaBl(1, 5, 1, 6, QStringLiteral("5")));
        // Reduces a recordset to line number and account name, such as "3:Tekući račun"; a null
        // name shows as nothing after the colon.
        auto red = [](ado::Recordset& rs) {
            QStringList out;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out << MojModul::NzTekst(rs.value(QStringLiteral("RedBroj")))
                           + u':' + MojModul::NzTekst(rs.value(QStringLiteral("NazivKonta")));
            return out;
        };
        ado::Recordset rs;
        QVERIFY(bl::OtvoriUplatnice(f->con(), rs, QStringLiteral("2430"), 7, true, 5, 1));
        QCOMPARE(red(rs), (QStringList{QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:Tekući račun")}));
        // With false the voucher number and kind do not narrow the result, and all five lines of
        // the journal come back, the payment among them.
        QVERIFY(bl::OtvoriUplatnice(f->con(), rs, QStringLiteral("2430"), 7, false, 5, 1));
        QCOMPARE(rs.recordCount(), 5);
        // Pins the number of columns, so a column added to or dropped from the query shows up
        // here.
        QCOMPARE(rs.fieldCount(), 16);
        QVERIFY(bl::OtvoriUplatnice(f->con(), rs, QStringLiteral("2430"), 8, false, 0, 1));
        QCOMPARE(rs.recordCount(), 1);  // a journal without lines: one row, empty line fields
        QVERIFY(rs.value(QStringLiteral("RedBroj")).isNull());
        // The detailed query is opened into the same recordset as the ones before, so opening must
        // replace what it held.
        QVERIFY(bl::OtvoriDnevnikDetaljni(f->con(), rs, QStringLiteral("2430"), 7));
        QCOMPARE(rs.recordCount(), 5);
        // NazivObj has to be among the columns even though no line here was given a value for it.
        QVERIFY(rs.fields().contains(QStringLiteral("NazivObj")));
    }
};

VRK_TEST_GUILESS_MAIN(TstBlagajna)
#include "tst_blagajna.moc"
