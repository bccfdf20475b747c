// A new head saved under the numbering lock, on both databases: two
// workstations saving at once never share a Broj or a document number, a
// typed number that is taken is moved on, and a failure anywhere writes
// nothing and leaves the row as it was typed.
#include "testsupport/TestMain.h"
#include "invoicing/engine/NovaGlava.h"

#include "db/TabeleUsluga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtTest/QTest>

using namespace vrk;
using invoicing::IshodGlave;
using invoicing::NovaGlava;

namespace tst_novaglava_detail {

// The next number of the series after the highest one stored.
QString posleNajveceg(ado::Connection& c, const QString& zauzet)
{
    // A taken number is continued from itself, not from the highest one, so the caller may have to
    // ask again: with U00001 and U00002 stored, U00001 gives U00002, which is taken too, and the
    // second call gives U00003.
    if (!zauzet.isEmpty())
        return invoicing::sledeciUSeriji(zauzet);
    // Dokument is text, so MAX compares character by character. That matches the numeric order as
    // long as the numbers share a prefix and a length, as U00001 to U00200 do.
    const QVariant max = c.scalar(QStringLiteral("SELECT MAX(Dokument) FROM RacunU0"));
    // MAX over an empty table is NULL, and the series then starts at U00001.
    return max.isNull() || max.toString().isEmpty() ? QStringLiteral("U00001") : invoicing::sledeciUSeriji(max.toString());
}

// The tests store positive numbers, so the condition matches no row. The recordset opens empty but
// with all the columns of the table, ready for addNew.
bool otvoriGlave(ado::Recordset& rs, ado::Connection& c)
{
    return rs.open(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj < 0"), c, ado::CursorType::Static,
                   ado::LockType::Optimistic);
}

// The chain stops at the first step that fails. On success the row is still in entry and not yet
// saved; its Broj of 1 is a placeholder that upisiNovuGlavu replaces with the real number.
bool novaGlava(ado::Recordset& rs, const QString& dokument, const QString& partner = QStringLiteral("0001"))
{
    return rs.addNew() && rs.setValue(QStringLiteral("Dokument"), dokument)
           && rs.setValue(QStringLiteral("Datum"), QDate(2024, 3, 1)) && rs.setValue(QStringLiteral("Promena"), 229)
           && rs.setValue(QStringLiteral("Objekat"), QStringLiteral("40"))
           && rs.setValue(QStringLiteral("Partner"), partner) && rs.setValue(QStringLiteral("Broj"), 1);
}

} // namespace tst_novaglava_detail

using namespace tst_novaglava_detail;

// The database is kept from test to test and replaced when the dialect changes. init clears rows
// but does not restore the schema, so a test that alters a table or adds an index must undo that
// itself.
class TstNovaGlava : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

    ado::Connection& con() { return db->connection(); }
    qint64 broj(const QString& sql) { return con().scalar(sql).toLongLong(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // After a failed creation the pointer stays null, so the next test tries again.
        if (!db || int(db->dialect()) != dialect) {
            db = test::TestDatabase::createWorking(dialect);
            if (!db)
                QSKIP("database not available");
            QString why;
            QVERIFY2(db::pripremiTabeleUsluga(con(), why), qPrintable(why));
        }
        // The counter goes together with the heads. A value left in Autoinc from an earlier test
        // could disturb the numbers expected here, such as 21 in brojeviGlave.
        QVERIFY(con().execute(QStringLiteral("DELETE FROM RacunU")));
        QVERIFY(con().execute(QStringLiteral("DELETE FROM RacunU0")));
        QVERIFY(con().execute(QStringLiteral("DELETE FROM Autoinc")));
    }
    void cleanupTestCase() { db.reset(); }

    // The digits at the end are counted up and keep their leading zeros, and the number grows by
    // one place when they overflow. An empty answer means that no successor can be formed, as with
    // a letter at the end or a number as short as B12.
    void sledeciUSeriji_data()
    {
        QTest::addColumn<QString>("broj");
        QTest::addColumn<QString>("sledeci");
        QTest::newRow("pet cifara") << "KR00099" << "KR00100";
        QTest::newRow("posle 99999") << "KR99999" << "KR100000";
        QTest::newRow("sest cifara") << "KR100000" << "KR100001";
        QTest::newRow("samo cifre") << "00007" << "00008";
        QTest::newRow("slovo na kraju") << "B0001X" << "";
        QTest::newRow("kratak") << "B12" << "";
    }
    void sledeciUSeriji()
    {
        QFETCH(QString, broj);
        QFETCH(QString, sledeci);
        QCOMPARE(invoicing::sledeciUSeriji(broj), sledeci);
    }

    // What is typed stays when free, is moved on when taken, and an empty
    // number takes the rule's; Broj is the highest + 1 and the counter holds it.
    void brojeviGlave_data()
    {
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<QString>("ocekivan");
        QTest::newRow("slobodan") << "X77" << "X77";
        // The step from U00001 lands on U00002, which is stored as well, so the rule has to be
        // applied twice.
        QTest::newRow("zauzet") << "U00001" << "U00003";
        QTest::newRow("prazan") << "" << "U00003";
        // Blanks alone count as an empty number and are not saved as typed.
        QTest::newRow("blanko") << "   " << "U00003";
    }
    void brojeviGlave()
    {
        QFETCH(QString, uneto);
        QFETCH(QString, ocekivan);
        // Broj is 10 and 20, with gaps on purpose: the highest + 1 gives 21, while a count of the
        // rows would give 3.
        for (int i = 1; i <= 2; ++i)
            QVERIFY(con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Objekat) VALUES (?, ?, 229, "
                                                 "'40')"),
                                  {i * 10, QStringLiteral("U0000%1").arg(i)}));
        ado::Recordset rs;
        QVERIFY(otvoriGlave(rs, con()));
        QVERIFY(novaGlava(rs, uneto));
        NovaGlava g;
        g.tabela = QStringLiteral("RacunU0");
        // The rule reads through the connection that saves, so it sees the table as the running
        // save sees it.
        g.sledeciBroj = [this](const QString& z) { return posleNajveceg(con(), z); };
        QCOMPARE(invoicing::upisiNovuGlavu(con(), rs, g), IshodGlave::Upisana);
        QCOMPARE(g.broj, 21);
        QCOMPARE(g.dokument, ocekivan);
        QCOMPARE(con().scalar(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 21")).toString(), ocekivan);
        // Autoinc was empty at the start, so the save itself must have created the counter's row
        // and set it to the number given.
        QCOMPARE(broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'RacunU0'")), 21);
    }

    // A failure at the counter, a rule without a number, a row the database
    // refuses: nothing written, the row still in entry as typed.
    void neuspehNistaNeUpisuje_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<int>("ishod");
        QTest::newRow("brojac") << 0 << int(IshodGlave::Greska);
        QTest::newRow("bez broja") << 1 << int(IshodGlave::BezBroja);
        QTest::newRow("odbijen red") << 2 << int(IshodGlave::Odbijena);
    }
    void neuspehNistaNeUpisuje()
    {
        QFETCH(int, slucaj);
        QFETCH(int, ishod);
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Objekat, Partner) VALUES (5, "
                                             "'U00005', 229, '40', '0042')")));
        // One head per partner: the second head of 0042 is refused.
        if (slucaj == 2)
            QVERIFY(con().execute(QStringLiteral("CREATE UNIQUE INDEX ix_jedan_po_partneru ON RacunU0 (Partner)")));
        // The next number would be 6, which the CHECK turns down, so the save fails at the
        // counter.
        if (slucaj == 0) {
            // A counter that takes no positive number.
            QVERIFY(con().execute(QStringLiteral("DROP TABLE Autoinc")));
            QVERIFY(con().execute(QStringLiteral("CREATE TABLE Autoinc (Tabela VARCHAR(50) NOT NULL PRIMARY KEY, "
                                                 "Brojac INTEGER CHECK (Brojac < 0))")));
        }
        ado::Recordset rs;
        QVERIFY(otvoriGlave(rs, con()));
        // U00005 is already stored, so case 1 has to ask the rule for another number. N1 is free,
        // which lets the other two cases get past the document number without it.
        QVERIFY(novaGlava(rs, slucaj == 1 ? QStringLiteral("U00005") : QStringLiteral("N1"), QStringLiteral("0042")));
        NovaGlava g;
        g.tabela = QStringLiteral("RacunU0");
        // A rule that has nothing to give.
        g.sledeciBroj = [](const QString&) { return QString(); };
        QCOMPARE(int(invoicing::upisiNovuGlavu(con(), rs, g)), ishod);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 1);
        // The stored head has Broj 5, so a counter above 5 would mean that a number was used up by
        // a save that did not happen.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Autoinc WHERE Brojac > 5")), 0);
        // The row must still be open for entry with the placeholder Broj and the typed number, so
        // that the user can correct it and save again.
        QCOMPARE(rs.editMode(), ado::EditMode::Add);
        QCOMPARE(rs.value(QStringLiteral("Broj")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("Dokument")).toString(), slucaj == 1 ? QStringLiteral("U00005") : QStringLiteral("N1"));
        QCOMPARE(rs.value(QStringLiteral("Partner")).toString(), QStringLiteral("0042"));
        // Drops the pending row before the schema is changed back.
        rs.cancelUpdate();
        if (slucaj == 2)
            QVERIFY(con().execute(QStringLiteral("DROP INDEX ix_jedan_po_partneru")));
        if (slucaj == 0) {
            QVERIFY(con().execute(QStringLiteral("DROP TABLE Autoinc")));
            // Puts back a counter table without the CHECK, because the following tests use the
            // same database.
            QVERIFY(con().execute(QStringLiteral("CREATE TABLE Autoinc (Tabela VARCHAR(50) NOT NULL PRIMARY KEY, "
                                                 "Brojac INTEGER DEFAULT 0)")));
        }
    }

    // Two workstations, each on its own connection, save 100 new heads at
    // the same time; half of them typed a number the other may have taken.
    void dveRadneStanice()
    {
        QStringList dokumenti;
        QList<int> brojevi;
        // Guards the three result lists, which both threads append to.
        QMutex mutex;
        QStringList greske;
        auto radnik = [&](int stanica) {
            ado::Connection c;
            if (!c.open(db->spec())) {
                QMutexLocker l(&mutex);
                greske << c.lastErrorText();
                return;
            }
            // A save may have to wait while the other station holds the numbering lock, so the
            // commands get a generous time limit.
            c.setCommandTimeout(60);
            ado::Recordset rs;
            if (!otvoriGlave(rs, c))
                return;
            NovaGlava g;
            g.tabela = QStringLiteral("RacunU0");
            g.sledeciBroj = [&c](const QString& z) { return posleNajveceg(c, z); };
            for (int i = 0; i < 100; ++i) {
                // Even rounds leave the number empty and take the highest + 1. Odd rounds type
                // U00001, which the station's own round 0 has already found or made taken, so the
                // rule must walk past the stored numbers to a free one.
                if (!novaGlava(rs, i % 2 ? QStringLiteral("U00001") : QString(), QStringLiteral("000%1").arg(stanica))
                    || invoicing::upisiNovuGlavu(c, rs, g) != IshodGlave::Upisana) {
                    QMutexLocker l(&mutex);
                    greske << c.lastErrorText() + rs.lastError().description;
                    // Ends the failed entry, so that the next round can start a new row on the
                    // same recordset.
                    rs.cancelUpdate();
                    continue;
                }
                // Locked after the save and not around it; otherwise the mutex would keep the two
                // stations apart and the numbering lock would not be tested.
                QMutexLocker l(&mutex);
                dokumenti << g.dokument;
                brojevi << g.broj;
            }
        };
        std::unique_ptr<QThread> a(QThread::create(radnik, 1)), b(QThread::create(radnik, 2));
        a->start();
        b->start();
        // The wait is limited to two minutes, so two savers that block each other fail the test
        // instead of hanging it.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        // Checked before the counts, so that a failure shows the database's own message.
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        // Two stations with 100 heads each must report 200 different numbers. The queries below
        // ask the same of the stored rows, so a number that was reported but not saved is noticed
        // too.
        QCOMPARE(QSet<QString>(dokumenti.begin(), dokumenti.end()).size(), 200);
        QCOMPARE(QSet<int>(brojevi.begin(), brojevi.end()).size(), 200);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM RacunU0")), 200);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM RacunU0")), 200);
        // After the last save the counter must equal the highest Broj stored, whichever station
        // finished last.
        QCOMPARE(broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'RacunU0'")),
                 broj(QStringLiteral("SELECT MAX(Broj) FROM RacunU0")));
    }
};

VRK_TEST_MAIN(TstNovaGlava)
#include "tst_novaglava.moc"
