// The operator stamp and time of entry: every table that carries them has
// them in the template of a new year, and an older book gets what it lacks
// in one step, with the stamp of posted rows taken from their goods-ledger
// lines, all or nothing, a second run changing nothing.
#include "testsupport/TestMain.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/KoloneOperatera.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Each test builds an older book from chosen template tables, leaves out the stamp columns, runs
// the step from operaterSysDatumStep through SchemaUpgrade, and then reads the catalogue and the
// rows to see what the run left. The exception is templateCarriesTheStamp, which compares the
// lists of table names with the template. The global dialect rows repeat every test for each
// database, and init gives each run a new one, so tables and messages never carry over between
// tests.
class TstKoloneOperatera : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    test::ScriptedMessageService m_poruke;

    // Asks the database's catalogue, not the template, so the answer shows what an upgrade or its
    // rollback really left in the table.
    bool ima(const QString& tabela, const QString& kolona)
    {
        return MojModul::PostojiPolje(db::catalogColumns(m_db->connection(), tabela), kolona);
    }
    // An older book: the named template tables, each without the columns given.
    bool stara(const QStringList& tabele, const QStringList& bez)
    {
        // The template drives the loop, so a name in tabele that matches no template table is
        // passed over and the result is still true.
        for (const db::TableDef& t : db::workingTemplateTables()) {
            if (!tabele.contains(t.name(), Qt::CaseInsensitive))
                continue;
            // The copy takes the name and the kept columns in template order; names in bez are
            // matched without regard to letter case.
            db::TableDef s(t.name());
            for (const db::ColumnDef& c : t.columns())
                if (!bez.contains(c.name, Qt::CaseInsensitive))
                    s.column(c);
            if (!db::createTableIfMissing(m_db->connection(), s))
                return false;
        }
        return true;
    }
    // Writes a two-column result as operator|day pairs joined by semicolons: operator 3 on 10
    // March 2025 followed by an unstamped row gives "3|2025-03-10;null|null". The time of day is
    // dropped. A failed select gives "?", which no expected text equals.
    QString redovi(const QString& sql)
    {
        QSqlQuery q;
        if (!m_db->connection().select(q, sql))
            return QStringLiteral("?");
        QStringList out;
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString()) + u'|'
                       + (q.value(1).isNull() ? QStringLiteral("null") : q.value(1).toDate().toString(Qt::ISODate));
        return out.join(u';');
    }

private slots:
    void templateCarriesTheStamp()
    {
        // SysDatum is asked for just where the table's name also stands in this list; Operater is
        // asked for on every name of the outer loop.
        const QStringList sysDatum = db::tabeleSaSysDatumom();
        for (const QString& ime : db::tabeleSaOperaterom()) {
            bool nadjena = false;
            for (const db::TableDef& t : db::workingTemplateTables()) {
                if (t.name().compare(ime, Qt::CaseInsensitive) != 0)
                    continue;
                // Without this flag a listed name that no template table bears would skip the
                // inner checks and pass unnoticed.
                nadjena = true;
                QStringList kolone;
                for (const db::ColumnDef& c : t.columns())
                    kolone << c.name;
                QVERIFY2(MojModul::PostojiPolje(kolone, QStringLiteral("Operater")), qPrintable(ime));
                if (sysDatum.contains(ime))
                    QVERIFY2(MojModul::PostojiPolje(kolone, QStringLiteral("SysDatum")), qPrintable(ime));
            }
            QVERIFY2(nadjena, qPrintable(ime));
        }
    }

    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The message service lives as long as the test object, and the failure tests expect
        // exactly one message, so those of earlier tests must go first.
        m_poruke.clear();
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    void olderBookUpgradedOnce()
    {
        auto& con = m_db->connection();
        // RobnoStavke loses its stamp here as well, which is why both columns are put back by hand
        // before the ledger line is written.
        QVERIFY(stara({QStringLiteral("Kalk0"), QStringLiteral("Kalk"), QStringLiteral("Robno"),
                       QStringLiteral("RobnoStavke")},
                      {QStringLiteral("Operater"), QStringLiteral("SysDatum")}));
        // The goods ledger's lines keep their own stamp.
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE RobnoStavke ADD Operater INTEGER")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE RobnoStavke ADD SysDatum TIMESTAMP")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Protokol) VALUES (1, 10)")));
        // No ledger line has Protokol 0, so this header must come out of the upgrade with both
        // columns null.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Protokol) VALUES (2, 0)")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Protokol) VALUES (1, 1, 5, 10)")));
        // Shares Protokol 10 with the line before it, but the ledger has no line with RedBroj 2
        // and Sifra 6. It must stay null, which shows that the protocol number alone does not give
        // a document line its stamp.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Protokol) VALUES (1, 2, 6, 10)")));
        // The one source of stamps: operator 3 at 9:00 on 10 March 2025, for Protokol 10, RedBroj
        // 1, Sifra 5. The time is bound as a parameter, so the statement needs no date literal of
        // either dialect.
        QVERIFY(con.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Operater, SysDatum) VALUES "
                                           "(10, 1, 5, 3, ?)"),
                            {QDateTime(QDate(2025, 3, 10), QTime(9, 0))}));
        db::SchemaUpgrade up(con);
        up.add(db::operaterSysDatumStep());
        QVERIFY2(up.run(), qPrintable(up.failure()));
        // Robno holds no rows, so for it the new columns are all there is to check.
        for (const char* t : {"Kalk0", "Kalk", "Robno"}) {
            QVERIFY2(ima(QLatin1String(t), QStringLiteral("Operater")), t);
            QVERIFY2(ima(QLatin1String(t), QStringLiteral("SysDatum")), t);
        }
        // Tables the book does not have are not made.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Nivel0"), &con));
        QCOMPARE(redovi(QStringLiteral("SELECT Operater, SysDatum FROM Kalk0 ORDER BY Broj")),
                 QStringLiteral("3|2025-03-10;null|null"));
        QCOMPARE(redovi(QStringLiteral("SELECT Operater, SysDatum FROM Kalk ORDER BY RedBroj")),
                 QStringLiteral("3|2025-03-10;null|null"));
        // A second run changes nothing, also a stamp set since.
        QVERIFY(con.execute(QStringLiteral("UPDATE Kalk0 SET Operater = 8 WHERE Broj = 1")));
        QVERIFY(up.run());
        QCOMPARE(redovi(QStringLiteral("SELECT Operater, SysDatum FROM Kalk0 ORDER BY Broj")),
                 QStringLiteral("8|2025-03-10;null|null"));
    }

    // A table of the list that cannot take the column (a view in its
    // place) fails the step: the columns added before it go back.
    void failedColumnTakesTheOthersBack()
    {
        auto& con = m_db->connection();
        QVERIFY(stara({QStringLiteral("Kalk0"), QStringLiteral("KalkMP0")},
                      {QStringLiteral("Operater"), QStringLiteral("SysDatum")}));
        // The view makes the name Nivel0 exist in the catalogue, yet neither SQLite nor PostgreSQL
        // lets ALTER TABLE add a column to a view.
        QVERIFY(con.execute(QStringLiteral("CREATE VIEW Nivel0 AS SELECT Broj FROM Kalk0")));
        db::SchemaUpgrade up(con);
        up.add(db::operaterSysDatumStep());
        QVERIFY(!up.run());
        // Clears what the failed step left on the connection before ima uses it again.
        con.clearErrors();
        QCOMPARE(up.failedStep(), QStringLiteral("DodajPoljeOperater"));
        QCOMPARE(m_poruke.shown().size(), 1);
        // Both are ordinary tables that could take the columns, so finding neither column shows
        // that nothing the step did to them remained.
        for (const char* t : {"Kalk0", "KalkMP0"}) {
            QVERIFY2(!ima(QLatin1String(t), QStringLiteral("Operater")), t);
            QVERIFY2(!ima(QLatin1String(t), QStringLiteral("SysDatum")), t);
        }
    }

    // Here the columns themselves can be added and the failure comes later, while the rows are
    // being filled.
    void failureLeavesTheBookAsItWas()
    {
        auto& con = m_db->connection();
        QVERIFY(stara({QStringLiteral("Kalk0"), QStringLiteral("KalkMP0"), QStringLiteral("RobnoStavke")},
                      {QStringLiteral("Operater"), QStringLiteral("SysDatum")}));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE RobnoStavke ADD Operater INTEGER")));
        // A fill that cannot run (a header table without its key column)
        // takes the added columns back with it.
        QVERIFY(con.execute(QStringLiteral("CREATE TABLE Racun (Broj INTEGER, Sifra INTEGER, Protokol VARCHAR(5))")));
        QVERIFY(con.execute(QStringLiteral("ALTER TABLE RobnoStavke ADD SysDatum TIMESTAMP")));
        QVERIFY(con.execute(QStringLiteral("INSERT INTO Racun (Broj, Sifra, Protokol) VALUES (1, 1, 'x')")));
        db::SchemaUpgrade up(con);
        up.add(db::operaterSysDatumStep());
        // PostgreSQL has no comparison between VARCHAR and INTEGER and refuses the statement,
        // while SQLite compares the two without an error. Where the step succeeds there is no
        // rollback to look at, so the case is skipped and not failed.
        if (up.run())
            QSKIP("this database compares the text key with the goods ledger's number");
        con.clearErrors();
        QCOMPARE(m_poruke.shown().size(), 1);
        // One column is checked on each table, so both the operator and the time of entry are seen
        // to be gone.
        QVERIFY(!ima(QStringLiteral("Kalk0"), QStringLiteral("Operater")));
        QVERIFY(!ima(QStringLiteral("KalkMP0"), QStringLiteral("SysDatum")));
    }
};

VRK_TEST_MAIN(TstKoloneOperatera)
#include "tst_koloneoperatera.moc"
