// Catalog tests on both databases: names without regard to case, views told
// from tables, and a plain no whenever the connection cannot answer.
#include "testsupport/TestMain.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

// Repeats the tests for each dialect on a newly created database holding one table and one view
// over it. The run state's working connection points at that same database, so a call without a
// connection and a call given one must agree.
class TstExistence : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    db::RunState m_saved;

private slots:
    // Rows added here are global: Qt Test runs the whole set of tests once per row, and init reads
    // the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { m_saved = db::runState(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Firma (Sifra VARCHAR(2) PRIMARY KEY, Naziv VARCHAR(30))")));
        QVERIFY(c.execute(QStringLiteral("CREATE VIEW vFirmaAktivna AS SELECT Sifra, Naziv FROM Firma")));
        // A plain pointer into the connection that m_db owns, valid until cleanup resets m_db.
        db::runState().conBaza = &c;
        db::runState().TipBaze = dialect;
    }
    void cleanup()
    {
        // The state goes back first, so conBaza no longer points at the connection when the next
        // line destroys it.
        db::runState() = m_saved;
        m_db.reset();
    }

    void tablesAndViews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("view");
        QTest::newRow("exact") << "Firma" << true << false;
        QTest::newRow("lower") << "firma" << true << false;
        QTest::newRow("upper") << "FIRMA" << true << false;
        // Spaces around the name are ignored in the lookup.
        QTest::newRow("padded") << " Firma " << true << false;
        // A view counts as a table as well, while a table does not count as a view. A caller that
        // must tell them apart has to ask PostojiView.
        QTest::newRow("view") << "vFirmaAktivna" << true << true;
        QTest::newRow("view other case") << "VFIRMAAKTIVNA" << true << true;
        QTest::newRow("missing") << "Godine" << false << false;
        QTest::newRow("empty") << "" << false << false;
        // The quotes must be taken as part of the name. No table is called that, so the answer is
        // no; read as SQL, the condition would be true for every row.
        QTest::newRow("quote in name") << "Firma' OR '1'='1" << false << false;
    }
    void tablesAndViews()
    {
        QFETCH(QString, name);
        QFETCH(bool, table);
        QFETCH(bool, view);
        QCOMPARE(MojModul::PostojiTabela(name, &m_db->connection()), table);
        QCOMPARE(MojModul::PostojiTabela(name), table);  // the working connection
        QCOMPARE(MojModul::PostojiView(name), view);
    }

    void closedOrAbsentConnectionAnswersNo()
    {
        auto& c = m_db->connection();
        // Never opened, as opposed to c below, which was open and is then closed. Both must give
        // no and not an error.
        ado::Connection never;
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Firma"), &never));
        // This is also the working connection, so the calls without a connection now meet a closed
        // one. Setting conBaza to null afterwards covers the case of none at all.
        c.close();
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Firma"), &c));
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Firma")));
        QVERIFY(!MojModul::PostojiView(QStringLiteral("vFirmaAktivna")));
        db::runState().conBaza = nullptr;
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Firma")));
        QVERIFY(!MojModul::PostojiView(QStringLiteral("vFirmaAktivna")));
    }

    void tablesOfOtherSchemasDoNotCount()
    {
        if (m_db->dialect() != ado::Dialect::Postgres)
            QSKIP("schemas exist on the server only");
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE SCHEMA arhiva")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE arhiva.Godine (Godina VARCHAR(4))")));
        // The table exists, but just in arhiva. The miss cannot come from letter case, which the
        // lookup ignores, so it shows that the schema is taken into account.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Godine")));
    }

    // A routine the program provides is the procedure: registered, it
    // exists for every connection; removed or never registered, it does not.
    void proceduresAreTheRegisteredRoutines()
    {
        QVERIFY(!MojModul::PostojiProcedura(QStringLiteral("spZatvori")));
        ado::ProcedureRegistry::add(QStringLiteral("spZatvori"), [](ado::ProcedureCall&) { return true; });
        QVERIFY(MojModul::PostojiProcedura(QStringLiteral("spZatvori")));
        // The registry belongs to the program and not to a database, so passing a connection does
        // not change the answer.
        QVERIFY(MojModul::PostojiProcedura(QStringLiteral("spZatvori"), &m_db->connection()));
        QVERIFY(!MojModul::PostojiProcedura(QStringLiteral("spOtvori"), &m_db->connection()));
        // Needed beyond the check that follows: the registry outlives this test, and the run for
        // the next dialect starts by expecting the name to be absent.
        ado::ProcedureRegistry::remove(QStringLiteral("spZatvori"));
        QVERIFY(!MojModul::PostojiProcedura(QStringLiteral("spZatvori")));
    }

    void fieldsOfARecord()
    {
        QSqlQuery q;
        // The table has no rows and needs none, since the field names come from the description of
        // the result.
        QVERIFY(m_db->connection().select(q, QStringLiteral("SELECT * FROM Firma")));
        const QSqlRecord rec = q.record();
        QVERIFY(MojModul::PostojiPolje(rec, QStringLiteral("sifra")));
        QVERIFY(MojModul::PostojiPolje(rec, QStringLiteral("NAZIV")));
        QVERIFY(!MojModul::PostojiPolje(rec, QStringLiteral("Adresa")));
        QVERIFY(!MojModul::PostojiPolje(QSqlRecord(), QStringLiteral("Sifra")));
        // The catalog lookup finds the table in another letter case and lists both columns, Sifra
        // and Naziv. An unknown table gives an empty list.
        QCOMPARE(db::catalogColumns(m_db->connection(), QStringLiteral("FIRMA")).size(), 2);
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(m_db->connection(), QStringLiteral("firma")),
                                       QStringLiteral("Naziv")));
        QVERIFY(db::catalogColumns(m_db->connection(), QStringLiteral("Nema")).isEmpty());

        ado::Recordset rs;
        QVERIFY(!MojModul::PostojiPolje(&rs, QStringLiteral("Sifra")));  // closed
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Firma"), m_db->connection()));
        QVERIFY(MojModul::PostojiPolje(&rs, QStringLiteral("SIFRA")));
        QVERIFY(!MojModul::PostojiPolje(&rs, QStringLiteral("Adresa")));
        // The cast gives the null a type, so the call goes to the overload for a Recordset
        // pointer, which must answer no.
        QVERIFY(!MojModul::PostojiPolje(static_cast<ado::Recordset*>(nullptr), QStringLiteral("Sifra")));
    }
};

VRK_TEST_GUILESS_MAIN(TstExistence)
#include "tst_existence.moc"
