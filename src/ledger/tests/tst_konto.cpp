// The account object's construction on older charts: the flag columns it
// adds with their defaults by prefix, a database that may not be written, a
// chart that cannot be read; the lookups over its index after the rows change.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "ledger/Konto.h"
#include "ledger/KontniPlanKolone.h"
#include "ledger/UpgradeFinansijsko.h"

#include <QtTest/QTest>
#include <QtTest/QSignalSpy>

using namespace vrk;

// Runs the account object against small charts of accounts, once per database dialect, with init
// giving each test its own fixture and cleanup releasing it. Two tests have stariPlan create an
// older table, let Konto::napravi construct over it and read the outcome back through the object
// and through flagovi. Whatever construction depends on, the chart kind or a connection closed to
// writing, is therefore set before napravi. The last test keeps one object and edits rows through
// its recordset, whose cursor the lookups move.
class TstKonto : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // A chart as old years have it: no flag columns but the two it always had.
    bool stariPlan(bool saIos)
    {
        QStringList sql{QStringLiteral("CREATE TABLE KontniPlan (Konto VARCHAR(10) NOT NULL PRIMARY KEY, "
                                       "Opis VARCHAR(150), Analitika SMALLINT NOT NULL DEFAULT 0, "
                                       "Kupci SMALLINT NOT NULL DEFAULT 0%1)")
                            .arg(saIos ? QStringLiteral(", IosAktivan SMALLINT") : QString())};
        // Analitika and Kupci are left to their default 0. The later checks count on exactly these
        // six accounts.
        for (const char* k : {"2020", "2210", "4330", "4340", "5110", "6000"})
            sql << QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('%1', 'Konto %1')").arg(QLatin1String(k));
        // The column has no default, so the other five accounts hold NULL in it, not 0.
        if (saIos)
            sql << QStringLiteral("UPDATE KontniPlan SET IosAktivan = 1 WHERE Konto = '6000'");
        return f->izvrsi(sql);
    }
    // Gives the accounts whose flag is set as one string, e.g. "2020,4330". NULL <> 0 is not true
    // in SQL, so an account with a NULL flag is left out just like one with 0; the ordering keeps
    // the string the same on both databases.
    QString flagovi(const QString& kolona)
    {
        QStringList out;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT Konto FROM KontniPlan WHERE %1 <> 0 ORDER BY Konto").arg(kolona), f->con());
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out.join(u',');
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            // QSKIP returns from init, so the fixture that did not open is released first; the
            // reset in cleanup then meets a null pointer, which is harmless.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    void olderChartGetsItsFlags_data()
    {
        QTest::addColumn<bool>("noviKP");
        QTest::addColumn<bool>("saIos");
        QTest::addColumn<QString>("ios");
        QTest::addColumn<QString>("dobavljaci");
        // The same six accounts serve all rows, so the differences come from the chart kind and
        // the existing column. 6000 is in none of the default lists, which makes it show that
        // stored values were kept.
        QTest::newRow("new chart") << true << false << "2020,4330" << "4330,4340";
        QTest::newRow("old chart") << false << false << "2210,5110" << "5110";
        // IosAktivan already there: only Dobavljaci comes, its values stay.
        QTest::newRow("new chart, has Ios") << true << true << "6000" << "4330,4340";
        QTest::newRow("old chart, has Ios") << false << true << "6000" << "5110";
    }
    void olderChartGetsItsFlags()
    {
        QFETCH(bool, noviKP);
        QFETCH(bool, saIos);
        QFETCH(QString, ios);
        QFETCH(QString, dobavljaci);
        QVERIFY(stariPlan(saIos));
        // Must precede napravi, since construction picks the default flags by chart kind.
        app::appState().NoviKontniPlan = noviKP;
        auto k = ledger::Konto::napravi();
        QVERIFY(k);
        QCOMPARE(flagovi(QStringLiteral("IosAktivan")), ios);
        QCOMPARE(flagovi(QStringLiteral("Dobavljaci")), dobavljaci);
        QCOMPARE(flagovi(QStringLiteral("Aktivan")), QStringLiteral("2020,2210,4330,4340,5110,6000"));
        // Counts zeros, not unset flags: an account left with NULL in Objekti would bring the
        // count below 6.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Objekti = 0")), QStringLiteral("6"));
        // The chosen account is a supplier under its chart kind and gets IosAktivan by default
        // too. Where the column already existed only 6000 has it, hence the comparison with
        // !saIos.
        k->setKonto(noviKP ? QStringLiteral("4330") : QStringLiteral("5110"));
        QVERIFY(k->KontoOk && k->Dobavljaci() && k->IosAktivan() == !saIos && !k->Objekti());
        // The ledger's upgrade finds nothing left to add but the mapping pair.
        db::SchemaUpgrade up(f->con());
        for (const db::UpgradeStep& s : ledger::ledgerUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        // Compared without case because PostgreSQL folds unquoted column names to lower case.
        QVERIFY(db::catalogColumns(f->con(), QStringLiteral("KontniPlan")).join(u',').contains(QLatin1String("KontoStari"),
                                                                                             Qt::CaseInsensitive));
        QCOMPARE(flagovi(QStringLiteral("IosAktivan")), ios);
    }

    // A database that may not be written: nothing is run, the flags it lacks
    // answer False and every account is read.
    void readOnlyDatabase()
    {
        // The chart has to be created while the connection still accepts writes.
        QVERIFY(stariPlan(false));
        const QStringList prije = f->kolone(QStringLiteral("KontniPlan"));
        QVERIFY(f->con().execute(f->postgres() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                               : QStringLiteral("PRAGMA query_only = 1")));
        QVERIFY(ledger::bazaSamoZaCitanje(f->con()));
        auto k = ledger::Konto::napravi();
        QVERIFY(k);
        QCOMPARE(f->kolone(QStringLiteral("KontniPlan")), prije);
        QCOMPARE(k->Recordset()->recordCount(), 6);
        k->setKonto(QStringLiteral("4330"));
        QVERIFY(k->KontoOk);
        QVERIFY(!k->Dobavljaci() && !k->IosAktivan() && !k->Objekti());
        // The setting belongs to the session, so writing is switched back on over the same
        // connection.
        QVERIFY(f->con().execute(f->postgres() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                                               : QStringLiteral("PRAGMA query_only = 0")));
    }

    void unreadableChartFailsConstruction()
    {
        QString why;
        // No chart was created in this test, so there is no KontniPlan to read.
        QVERIFY(!ledger::Konto::napravi(&why));
        QCOMPARE(why, QStringLiteral("Greska u pristupu kontnom planu"));
        QCOMPARE(ledger::Konto::kBrojGreske, -2147221503);
        QCOMPARE(ledger::Konto::izvorGreske(), app::appState().NaslovAplikacije + QStringLiteral("clsKonto"));
        QVERIFY(!ledger::Finansijsko::napravi(&why));
        QCOMPARE(why, QStringLiteral("Greska u pristupu kontnom planu"));
    }

    // Rows added, changed or removed through the shared list are found by
    // the next lookup: the index follows the rows.
    void indexFollowsTheRows()
    {
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci")));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        auto k = ledger::Konto::napravi();
        QVERIFY(k);
        QSignalSpy promenjen(k.get(), &ledger::Konto::Promenjen);
        // This is the object's own list, not a copy: setKonto moves its cursor to the account
        // found, as the check on 2410 shows.
        ado::Recordset* rs = k->Recordset();
        k->setKonto(QStringLiteral("2410"));
        QVERIFY(k->KontoOk);
        QCOMPARE(rs->value(QStringLiteral("Konto")).toString(), QStringLiteral("2410"));
        QVERIFY(rs->addNew());
        rs->setValue(QStringLiteral("Konto"), QStringLiteral("2030"));
        rs->setValue(QStringLiteral("Opis"), QStringLiteral("Novi kupci"));
        rs->setValue(QStringLiteral("Analitika"), 1);
        rs->setValue(QStringLiteral("Kupci"), 1);
        rs->setValue(QStringLiteral("Aktivan"), 1);
        QVERIFY(rs->update());
        k->setKonto(QStringLiteral("2030"));
        QCOMPARE(k->NazivKonta(), QStringLiteral("Novi kupci"));
        QVERIFY(k->Analitika() && k->Kupci());
        // The lookup also selects the row to edit: it puts the cursor on 2020, and the next line
        // renames that row to 2021.
        k->setKonto(QStringLiteral("2020"));
        QVERIFY(rs->setValue(QStringLiteral("Konto"), QStringLiteral("2021")) && rs->update());
        k->setKonto(QStringLiteral("2020"));
        QVERIFY(!k->KontoOk);
        // A failed lookup leaves the shared cursor past the last row, so no current row can be
        // read after it.
        QVERIFY(rs->eof());
        // No account is exactly 202. The lookup settles on 2021, the only one of 2021, 2030 and
        // 2410 that starts with it, and gives its name, while konto() still returns the 202 that
        // was passed in.
        k->setKontoTr(QStringLiteral("202"));
        QCOMPARE(k->NazivKonta(), QStringLiteral("Kupci"));
        QCOMPARE(k->konto(), QStringLiteral("202"));
        QCOMPARE(promenjen.count(), 0);
    }
};

VRK_TEST_MAIN(TstKonto)
#include "tst_konto.moc"
