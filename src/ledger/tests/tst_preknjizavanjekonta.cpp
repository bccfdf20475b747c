// Moving an account's turnover to another account across the ledger, the
// automatic orders and the orders being entered, on both databases.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "ledger/closing/PreknjizavanjeKonta.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::IshodPreknjizavanja;
using ledger::Preknjizavanje;

// Each test compares the lines of the three tables before and after a move. The callback given to
// preknjiziPromet stands in for the user's answer and receives the number of ledger lines.
class TstPreknjizavanjeKonta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // A snapshot of the three tables. The table's name goes into each row, so a line is never
    // mistaken for the same one in another table.
    QStringList sve()
    {
        QStringList out;
        for (const char* t : {"Promet", "tPromet", "Nalog"})
            out << f->redovi(QStringLiteral("SELECT '%1', RedBroj, Konto, Partner FROM %1 ORDER BY RedBroj")
                                 .arg(QLatin1String(t)));
        return out;
    }
    // Lines counted per account and partner, a missing partner shown as <null>. Partners sort as
    // text, so 12 comes before 7.
    QStringList konta(const char* tabela)
    {
        return f->redovi(QStringLiteral("SELECT Konto, Partner, COUNT(*) FROM %1 GROUP BY Konto, Partner "
                                        "ORDER BY Konto, Partner")
                             .arg(QLatin1String(tabela)));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
    }
    void cleanup() { f.reset(); }

    void wholeAccountMovesEverywhere()
    {
        // Odd numbers go to partner 12 and even ones to partner 7: 13 and 12 lines.
        for (int rb = 1; rb <= 25; ++rb)
            QVERIFY(f->stavka("Promet", "1", rb, "2040", "1", "0", {{"Partner", rb % 2 ? "12" : "7"}}));
        QVERIFY(f->stavka("Promet", "1", 26, "2020", "1", "0"));
        QVERIFY(f->stavka("tPromet", "2", 1, "2040", "1", "0"));
        QVERIFY(f->stavka("Nalog", "3", 1, "2040", "1", "0"));
        // -1 is no possible count, so it would show that the question was never asked.
        qint64 pitano = -1;
        // With no source partner given, the lines of every partner move and each keeps its own.
        const auto ishod = ledger::preknjiziPromet(f->con(), {"2040", "", "2041", "", false}, [&](qint64 n) {
            pitano = n;
            return true;
        });
        QCOMPARE(ishod, IshodPreknjizavanja::Preknjizeno);
        // Only the ledger's lines are counted; the one in tPromet and the one in Nalog move as
        // well but are not in the number.
        QCOMPARE(pitano, 25);
        QCOMPARE(konta("Promet"), (QStringList{"2020|<null>|1", "2041|12|13", "2041|7|12"}));
        QCOMPARE(konta("tPromet"), QStringList{"2041|<null>|1"});
        QCOMPARE(konta("Nalog"), QStringList{"2041|<null>|1"});
    }

    void cancelledOrNoLedgerLinesChangeNothing()
    {
        // Account 2040 stands only in the two order tables. Without a ledger line the move ends
        // before the question, and those orders keep 2040.
        QVERIFY(f->stavka("tPromet", "2", 1, "2040", "1", "0"));
        QVERIFY(f->stavka("Nalog", "3", 1, "2040", "1", "0"));
        QVERIFY(f->stavka("Promet", "1", 1, "2050", "1", "0"));
        const QStringList pre = sve();
        bool pitano = false;
        QCOMPARE(ledger::preknjiziPromet(f->con(), {"2040", "", "2041", "", false}, [&](qint64) {
                     pitano = true;
                     return true;
                 }),
                 IshodPreknjizavanja::NemaPrometa);
        QVERIFY(!pitano);
        QCOMPARE(sve(), pre);
        // Account 2050 does have a ledger line, so here the question is asked and the refusal is
        // what stops the move.
        QCOMPARE(ledger::preknjiziPromet(f->con(), {"2050", "", "2041", "", false}, [](qint64) { return false; }),
                 IshodPreknjizavanja::Odustao);
        QCOMPARE(sve(), pre);
    }

    void onePartnerOfOneAccount()
    {
        QVERIFY(f->stavka("Promet", "1", 1, "2020", "1", "0", {{"Partner", "12"}}));
        QVERIFY(f->stavka("Promet", "1", 2, "2020", "1", "0", {{"Partner", "7"}}));
        QVERIFY(f->stavka("Nalog", "3", 1, "2020", "1", "0", {{"Partner", "12"}}));
        // Source and target account are the same and only the partner changes. The callback agrees
        // to exactly one line, so a count that took in partner 7 or the order's line would end as
        // cancelled.
        QCOMPARE(ledger::preknjiziPromet(f->con(), {"2020", "12", "2020", "15", true}, [](qint64 n) { return n == 1; }),
                 IshodPreknjizavanja::Preknjizeno);
        QCOMPARE(konta("Promet"), (QStringList{"2020|15|1", "2020|7|1"}));
        QCOMPARE(konta("Nalog"), QStringList{"2020|15|1"});
    }

    void failureOnOrdersLeavesAllThree()
    {
        // A database rule refusing the orders' change stands in for any failure.
        if (f->postgres()) {
            // PostgreSQL needs a function for the trigger to call, while SQLite takes the body
            // inline. Both fire on updates only, so the lines inserted below still get in.
            QVERIFY(f->con().execute("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'odbijeno'; "
                                     "END $$ LANGUAGE plpgsql"));
            QVERIFY(f->con().execute("CREATE TRIGGER odbij BEFORE UPDATE ON Nalog FOR EACH ROW EXECUTE FUNCTION odbij()"));
        } else {
            QVERIFY(f->con().execute("CREATE TRIGGER odbij BEFORE UPDATE ON Nalog BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
        }
        QVERIFY(f->stavka("Promet", "1", 1, "2040", "1", "0"));
        QVERIFY(f->stavka("tPromet", "2", 1, "2040", "1", "0"));
        QVERIFY(f->stavka("Nalog", "3", 1, "2040", "1", "0"));
        const QStringList pre = sve();
        QString greska;
        QCOMPARE(ledger::preknjiziPromet(f->con(), {"2040", "", "2041", "", false}, [](qint64) { return true; }, &greska),
                 IshodPreknjizavanja::Greska);
        QVERIFY(!greska.isEmpty());
        // The ledger and the automatic orders must be back on 2040 too: a change kept in either
        // would show here as 2041.
        QCOMPARE(sve(), pre);
    }
};

// The moc include stands after the class because Q_OBJECT is used in this .cpp.
VRK_TEST_GUILESS_MAIN(TstPreknjizavanjeKonta)
#include "tst_preknjizavanjekonta.moc"
