// Bulk copy of whole tables on the server database: export and import give
// the same rows, a damaged file or a refusal changes nothing, the item table
// is merged rather than replaced; on the embedded database nothing happens.
#include "testsupport/TestMain.h"
#include "CounterTables.h"
#include "db/BitString.h"
#include "db/BulkCopy.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

// Drives the bulk export, the import and the item merge against a new working database in each
// server test, and compares the table's rows, turned into text, before and after. The ModSQLBuild
// routines get no connection from the caller, so useDatabase must first put one, with its dialect
// and folder, into the global run state. ScriptedMessageService plays the user, and an answer has
// to be queued before an import that will ask. Server tests skip when no PostgreSQL database is
// available. The bit string tests at the end touch no database.
class TstBulkCopy : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Run state as it was before the first test. It is put back after each test, so that conBaza
    // does not go on pointing at a connection that went away with m_db.
    db::RunState m_saved;

    // Usable only between a successful useDatabase and cleanup, because m_db is empty outside that
    // span.
    ado::Connection& c() { return m_db->connection(); }
    // Sorted by the first column, so that the order in which rows were stored does not count. NULL
    // is written as ~ and thus differs from an empty string. An empty table gives an empty string,
    // while a failed query gives a marker text.
    QString rows(const QString& table)
    {
        QSqlQuery q;
        if (!c().select(q, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)))
            return QStringLiteral("<greška>");
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("~") : q.value(i).toString());
            out << row.join(u'|');
        }
        return out.join(u'\n');
    }
    // QVERIFY2 returns from this helper only: a failed statement marks the test as failed, but the
    // calling test runs on.
    void exec(const QString& sql) { QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText())); }
    // The two rows carry what an export could garble: both kinds of quotes, Serbian letters, a
    // decimal, a date, and NULLs beside a zero. Partner is unique, so a test that fills twice has
    // to delete the rows in between.
    void fillPartners()
    {
        exec(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Rok, Popust, DatumIzjave, MobileOrders) "
                            "VALUES ('0001', 'Kafa ''Gold'' d.o.o.', 'Niš', 30, 2.5, '2024-03-05', 1), "
                            "('0002', 'Čajdžinica \"Šećer\"', NULL, NULL, NULL, NULL, 0)"));
    }
    // A fresh working database of the dialect as the working connection.
    bool useDatabase(int dialect)
    {
        m_db = test::TestDatabase::create(dialect);
        if (!m_db)
            return false;
        if (!test::createCounterTables(c()))
            return false;
        // Only a borrowed pointer: m_db stays the owner of the connection.
        db::runState().conBaza = &c();
        db::runState().TipBaze = dialect;
        // Exports go to a bcp folder below ProgramFolder, so the files land in this test's own
        // folder, where the tests look for them.
        db::runState().ProgramFolder = m_db->folder();
        return true;
    }
    // Damages an exported file in one of two ways. A cut drops the last third, so 300 bytes become
    // 200. Otherwise six bytes from offset 20 are replaced, which keeps the length of a file of at
    // least 26 bytes and spoils only its content.
    void corrupt(const QString& path, bool cut)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray data = f.readAll();
        if (cut)
            data.chop(data.size() / 3);
        else
            data.replace(20, 6, QByteArray("\xff\xff\xff\x7f\x01\x02", 6));
        // The file is emptied before writing, since a shorter text written over the old one would
        // leave the old tail in place.
        f.resize(0);
        f.seek(0);
        f.write(data);
    }

private slots:
    void initTestCase() { m_saved = db::runState(); }
    // The run state goes back first and the database is released second. In the other order
    // conBaza would for a moment point at a destroyed connection.
    void cleanup()
    {
        db::runState() = m_saved;
        m_db.reset();
    }

    // With dialect 1 all three routines return false without asking or reporting anything, and not
    // even the bcp folder is created.
    void embeddedDatabaseDoesNothing()
    {
        QVERIFY(useDatabase(1));
        test::ScriptedMessageService messages;
        QVERIFY(!ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Artikli")));
        QVERIFY(!ModSQLBuild::UveziTabeluBcp(QStringLiteral("Partneri")));
        QVERIFY(!ModSQLBuild::ImportBcpArtikli());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!QDir(m_db->folder() + QStringLiteral("/bcp")).exists());
    }

    void exportAndImportGiveTheSameRows()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        test::ScriptedMessageService messages;
        fillPartners();
        const QString before = rows(QStringLiteral("Partneri"));
        QVERIFY2(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Partneri")), qPrintable(messages.texts().join(u'/')));
        const QString file = m_db->folder() + QStringLiteral("/bcp/Partneri.bcp");
        QVERIFY(QFile::exists(file));
        // A second export replaces the first file.
        const auto contents = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Kept as the reference for the byte comparison after the third export.
        const QByteArray first = contents();
        exec(QStringLiteral("DELETE FROM Partneri WHERE Partner = '0002'"));
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Partneri")));
        // One partner fewer must give a smaller file. An export that appended, or that kept the
        // old file, would fail here.
        QVERIFY(contents().size() < first.size());
        exec(QStringLiteral("DELETE FROM Partneri"));
        fillPartners();
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Partneri")));
        // The same rows inserted again give the same bytes, so the file depends on the table's
        // content alone.
        QCOMPARE(contents(), first);
        // One row is changed and one added after the export. Both differences must be gone after
        // the import, which shows that it replaces the table instead of adding to it.
        exec(QStringLiteral("UPDATE Partneri SET NazivFirme = 'promenjeno'"));
        exec(QStringLiteral("INSERT INTO Partneri (Partner) VALUES ('0003')"));
        messages.answer(MsgYes);
        QVERIFY(ModSQLBuild::UveziTabeluBcp(QStringLiteral("Partneri")));
        QCOMPARE(rows(QStringLiteral("Partneri")), before);
        // The whole list is compared: the three exports showed nothing and the import asked
        // exactly once.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Import podataka u tabelu Partneri. Ovim se svi postrojeci podaci iz ove "
                                            "tabele trajno brišu i zamenjuju se podacima iz primljenog fajla")});
        QCOMPARE(messages.last().style, MsgYesNo | MsgCritical);
    }

    // The table is emptied before the import, so the merge has only new items to insert and every
    // column must come back from the file. The NULLs, the empty Opis and the zero price show that
    // these are kept apart.
    void itemsExportedAndReimportedAlike()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        test::ScriptedMessageService messages;
        exec(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena, Rabat, "
                            "Decimale, Opis) VALUES (1, '001', 'Kafa ''Gold''', 'kg', 'P1', '8600001', 123.4567, "
                            "2.5, 1, NULL), (2, '002', 'Čaj', 'kom', 'P2', NULL, 0, NULL, 0, '')"));
        const QString before = rows(QStringLiteral("Artikli"));
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Artikli")));
        exec(QStringLiteral("DELETE FROM Artikli"));
        messages.answer(MsgYes);
        QVERIFY(ModSQLBuild::UveziTabeluBcp(QStringLiteral("Artikli")));
        QCOMPARE(rows(QStringLiteral("Artikli")), before);
        // ArtikliBcp is the staging table of the items, and the file of the round trip is found
        // under its name.
        QVERIFY(QFile::exists(m_db->folder() + QStringLiteral("/bcp/ArtikliBcp.bcp")));
    }

    void damagedFileLeavesTheTableAsItWas_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("cut");
        QTest::newRow("partners cut short") << "Partneri" << true;
        QTest::newRow("partners overwritten") << "Partneri" << false;
        QTest::newRow("items cut short") << "Artikli" << true;
        QTest::newRow("items overwritten") << "Artikli" << false;
    }
    // A refused import must be undone as a whole. It returns false, reports an error, and leaves
    // the rows as they were just before the call.
    void damagedFileLeavesTheTableAsItWas()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QFETCH(QString, table);
        QFETCH(bool, cut);
        test::ScriptedMessageService messages;
        fillPartners();
        exec(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, Barkod) VALUES (1, 'a', '1'), (2, 'b', '2')"));
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(table));
        corrupt(m_db->folder() + QStringLiteral("/bcp/") + table + QStringLiteral(".bcp"), cut);
        // The tables are changed after the export so that they differ from the file. Otherwise a
        // half-applied import could put back equal rows and pass unnoticed.
        exec(QStringLiteral("UPDATE Partneri SET NazivFirme = 'naše'"));
        exec(QStringLiteral("UPDATE Artikli SET NazivArtikla = 'naše'"));
        const QString before = rows(table);
        messages.answer(MsgYes);
        QVERIFY(!ModSQLBuild::UveziTabeluBcp(table));
        QCOMPARE(rows(table), before);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Greska ")));
        // The connection is shared through the run state, so a transaction left open here would
        // swallow the statements that follow on it.
        QVERIFY(!c().inTransaction());
    }

    void missingFileOrNoAnswerChangesNothing()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        test::ScriptedMessageService messages;
        fillPartners();
        // No answer is queued, because a missing file ends the import before the question.
        QVERIFY(!ModSQLBuild::UveziTabeluBcp(QStringLiteral("Partneri")));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ne postoji fajl za import podataka")});
        QCOMPARE(messages.last().style, MsgOkOnly | MsgInformation);
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Partneri")));
        // The file holds two partners and the table none, so a table that is still empty after the
        // answer No proves that nothing was read in.
        exec(QStringLiteral("DELETE FROM Partneri"));
        messages.answer(MsgNo);
        QVERIFY(!ModSQLBuild::UveziTabeluBcp(QStringLiteral("Partneri")));
        QCOMPARE(rows(QStringLiteral("Partneri")), QString());
        // Text that is not the name of a table ends in an error message and a false result.
        QVERIFY(!ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Nema; DROP TABLE Partneri")));
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Greska ")));
    }

    // PostgreSQL refuses a plain TRUNCATE of a table that a foreign key refers to, even when the
    // referring table is empty, as Ugovori is here. The import therefore has to succeed by
    // deleting rows.
    void aTableOthersReferToIsEmptiedRowByRow()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        test::ScriptedMessageService messages;
        fillPartners();
        exec(QStringLiteral("CREATE TABLE Ugovori (Broj INTEGER PRIMARY KEY, Partner VARCHAR(6) REFERENCES Partneri (Partner))"));
        const QString before = rows(QStringLiteral("Partneri"));
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Partneri")));
        exec(QStringLiteral("UPDATE Partneri SET NazivFirme = 'x'"));
        messages.answer(MsgYes);
        QVERIFY(ModSQLBuild::UveziTabeluBcp(QStringLiteral("Partneri")));
        QCOMPARE(rows(QStringLiteral("Partneri")), before);
    }

    // The merge takes name and tariff from the file but keeps this office's price. Item 2 goes
    // from P1 and 111 to P2 and 222, yet its price stays 2 and not 7. Item 1 has no barcode here
    // and gets none, although 999 was sent. Item 3 is not in the file and stays. Item 4 is new and
    // arrives whole, price 9 included.
    void receivedItemsAreMerged()
    {
        if (!useDatabase(3))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        test::ScriptedMessageService messages;
        // What the other office sends.
        exec(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, Jm, Tarifa, Barkod, Cena) VALUES "
                            "(1, 'Kafa nova', 'kg', 'P1', '999', 5), (2, 'Čaj novi', 'kom', 'P2', '222', 7), "
                            "(4, 'Šećer', 'kg', 'P2', '444', 9)"));
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Artikli")));
        // What this office has.
        exec(QStringLiteral("DELETE FROM Artikli"));
        exec(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, Jm, Tarifa, Barkod, Cena) VALUES "
                            "(1, 'Kafa', 'kg', 'P1', NULL, 1), (2, 'Čaj', 'kom', 'P1', '111', 2), "
                            "(3, 'So', 'kg', 'P1', '333', 3)"));
        messages.answer(MsgYes);
        // The lower-case name must still lead to the merge and not to a full replacement, which
        // would have removed item 3.
        QVERIFY(ModSQLBuild::UveziTabeluBcp(QStringLiteral("artikli")));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Sifra, NazivArtikla, Tarifa, Barkod, Cena FROM Artikli ORDER BY Sifra")));
        QStringList got;
        while (q.next())
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).isNull() ? QStringLiteral("~") : q.value(3).toString())
                       .arg(q.value(4).toDouble());
        QCOMPARE(got, (QStringList{QStringLiteral("1 Kafa nova P1 ~ 1"), QStringLiteral("2 Čaj novi P2 222 2"),
                                   QStringLiteral("3 So P1 333 3"), QStringLiteral("4 Šećer P2 444 9")}));
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("Import podataka u tabelu Artikli.")));

        // The staging table follows new columns of the items.
        exec(QStringLiteral("ALTER TABLE Artikli ADD COLUMN Napomena VARCHAR(20)"));
        // The staging table must have gained Napomena too, or this export and import could not
        // carry the items' new column.
        QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Artikli")));
        messages.answer(MsgYes);
        QVERIFY(ModSQLBuild::ImportBcpArtikli());

        // The same merge as a routine of the working database.
        exec(QStringLiteral("UPDATE ArtikliBcp SET NazivArtikla = 'iz rutine' WHERE Sifra = 3"));
        // Only the staging row is altered beforehand, so the new name can reach Artikli through
        // this routine alone. It also relies on the staging rows still being there after the
        // import.
        ado::Command call(&c(), QStringLiteral("dbo.ArtikliBcpPrepis"), ado::CommandType::StoredProcedure);
        QVERIFY(call.execute());
        QCOMPARE(c().scalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 3")).toString(),
                 QStringLiteral("iz rutine"));
    }

    void bitStrings_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("byte");
        QTest::newRow("short") << "101" << true << 5;
        QTest::newRow("all ones") << "11111111" << true << 255;
        // Only the last eight characters count: 100000001 is read as 00000001, which is 1.
        QTest::newRow("nine characters keep the last eight") << "100000001" << true << 1;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("letter") << "10a1" << false << 0;
        // Taken as bit weights, the nines add up to 9 * 255 = 2295, more than a byte holds, so the
        // result is 0 with a failed flag.
        QTest::newRow("over 255") << "99999999" << false << 0;
    }
    void bitStrings()
    {
        QFETCH(QString, bits);
        QFETCH(bool, ok);
        QFETCH(int, byte);
        // Starts as the opposite of the expected flag, so a conversion that never sets it fails
        // the test.
        bool converted = !ok;
        QCOMPARE(int(ModSQLBuild::BinarniUBroj(bits, &converted)), byte);
        QCOMPARE(converted, ok);
        // Only valid input can make the round trip: 101 gives 5, 5 gives 00000101, and that gives
        // 5 again.
        if (ok)
            QCOMPARE(int(ModSQLBuild::BinarniUBroj(ModSQLBuild::BrojUBinarni(quint8(byte)))), byte);
    }

    // The text has eight characters, highest bit first, with leading zeros kept even for 0.
    void byteToBits()
    {
        QCOMPARE(ModSQLBuild::BrojUBinarni(5), QStringLiteral("00000101"));
        QCOMPARE(ModSQLBuild::BrojUBinarni(128), QStringLiteral("10000000"));
        QCOMPARE(ModSQLBuild::BrojUBinarni(0), QStringLiteral("00000000"));
    }
};

VRK_TEST_GUILESS_MAIN(TstBulkCopy)
#include "tst_bulkcopy.moc"
