// The balance definitions package: written from one book and read into
// another with equal tables, a package that lacks a file or does not fit
// the tables changes nothing, and the set-up of the tables asks before it
// drops definitions.
#include "testsupport/TestMain.h"
#include "BilansFixture.h"
#include "core/util/ModZipUnzip.h"
#include "ledger/balance/clsAOP.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

using namespace vrk;
using ledger::clsAOP;

namespace tst_clsaop_detail {

// Brings the three definition tables into one list, with B, A or L in front of the rows of
// Bilansi, AOP and AOPBilans. A UNION needs the same number of columns of matching types in its
// parts, hence the NULLs that fill each part up to eleven and the casts of numbers to text.
// Sorting by the mark and the two fields after it keeps the order the same in both books.
const QString kSve = QStringLiteral(
    "SELECT 'B', Bilans, Opis, NazivReporta, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM Bilansi "
    "UNION ALL SELECT 'A', AOP, Opis, Formula, Algoritam, Bilans, CAST(Nula AS VARCHAR(5)), CAST(PS AS VARCHAR(5)), "
    "CAST(ZN AS VARCHAR(5)), Znak, Racuni FROM AOP "
    "UNION ALL SELECT 'L', AOP, Bilans, OznReda, CAST(Kolona AS VARCHAR(9)), Grupa, Podgrupa, NULL, NULL, NULL, NULL "
    "FROM AOPBilans ORDER BY 1, 2, 3");

} // namespace tst_clsaop_detail

using namespace tst_clsaop_detail;

class TstClsAOP : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BilansFixture> f;
    // The book that is imported into. It is a database apart from the one in f, so an export and
    // an import cannot meet on the same tables.
    std::unique_ptr<test::TestDatabase> druga;

    // The path lies in the fixture's own home folder, and export and import both take it from
    // here.
    QString paket() const { return QDir(f->home.path()).filePath(QStringLiteral("bilansi.zip")); }
    bool definicije()
    {
        // The contents are chosen to be hard to carry: a comma in a name, an apostrophe, a
        // negative account in a formula, a null next to an empty text, and columns left out. A001
        // stands in the layout of both reports. This makes two reports, two positions and two
        // layout rows.
        return f->bilans("BS", "Bilans stanja") && f->bilans("BU", "Bilans, uspjeha")
               && f->pozicija("A001", "2000,-2010", "S", "BS", {{"Racuni", "O'Brien"}, {"Nula", 1}})
               && f->pozicija("A002", QVariant(), "", "BU") && f->red("A001", "BS", "1", {{"Kolona", 2}})
               && f->red("A001", "BU");
    }
    QStringList redovi(ado::Connection& c)
    {
        QSqlQuery q;
        QStringList out;
        // The database's message takes the place of the rows, so a failed read shows its cause in
        // the comparison.
        if (!c.select(q, kSve))
            return {c.lastErrorText()};
        while (q.next()) {
            QStringList r;
            // Null gets its own mark, because toString() gives an empty text for it and a package
            // that turned nulls into empty texts would go unnoticed.
            for (int i = 0; i < 11; ++i)
                r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << r.join(u'|');
        }
        return out;
    }

private slots:
    // The rows are global data, so all the tests of the class run once for each dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::BilansFixture>();
        // A database that is not available skips the test and does not fail it.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiBilanse());
        druga = test::TestDatabase::create(dialect);
        QVERIFY(druga);
        // The second book gets the balance tables and nothing else, which is all that an import
        // should need.
        for (const db::TableDef& t : db::templates::balanceTables())
            QVERIFY(db::createTableIfMissing(druga->connection(), t));
        // One old definition gives an import something to replace and a refused import something
        // to leave alone.
        QVERIFY(druga->connection().execute("INSERT INTO Bilansi (Bilans, Opis) VALUES ('ST', 'Staro')"));
    }
    void cleanup()
    {
        druga.reset();
        f.reset();
    }

    void exportAndImport()
    {
        // Messages gather over the whole test, so each is found by its place: 0 and 1 belong to
        // the first export and import, 2 and 3 to the second pair.
        QVERIFY(definicije());
        clsAOP(f->con()).ExportAOP(paket());
        QCOMPARE(f->messages.texts(), QStringList{"Export je uspjesan."});
        clsAOP(druga->connection()).ImportAOP(paket());
        QCOMPARE(f->messages.texts().value(1), QStringLiteral("Import bilansnih izvjestaja je uspjesan."));
        // Equality also proves that the old ST report is gone, since the first book has no such
        // row.
        QCOMPARE(redovi(druga->connection()), redovi(f->con()));
        // Two equal but empty lists would pass the line above, so the count is checked too: two
        // rows from each of the three tables.
        QCOMPARE(redovi(f->con()).size(), 6);
        // Empty tables travel too: the import then empties the other book.
        QVERIFY(f->izvrsi({"DELETE FROM AOPBilans", "DELETE FROM AOP", "DELETE FROM Bilansi"}));
        clsAOP(f->con()).ExportAOP(paket());
        clsAOP(druga->connection()).ImportAOP(paket());
        QCOMPARE(f->messages.texts().value(3), QStringLiteral("Import bilansnih izvjestaja je uspjesan."));
        QVERIFY(redovi(druga->connection()).isEmpty());
    }

    // Nothing of the other book changes when the package cannot be read whole.
    void importRefused_data()
    {
        // sta chooses how the package is spoiled, and poruka is the message expected last.
        QTest::addColumn<QString>("sta");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no positions file") << "bez AOP" << "Paket ne sadrži fajl AOP.xml.";
        QTest::newRow("a column the table lacks") << "kolona" << "Tabela AOP nema kolonu Visak iz paketa.";
        QTest::newRow("not an archive") << "nije zip" << "Greska prilikom importa!";
    }
    void importRefused()
    {
        QFETCH(QString, sta);
        QFETCH(QString, poruka);
        // The first book has to be complete, so that the spoiling below is the only reason for the
        // refusal.
        QVERIFY(definicije());
        // The column is added to the first book alone, so the export carries it and the second
        // book has nowhere to put it.
        if (sta == u"kolona")
            QVERIFY(f->con().execute("ALTER TABLE AOP ADD COLUMN Visak VARCHAR(5)"));
        clsAOP(f->con()).ExportAOP(paket());
        // The export has just left its XML files in folderDefinicija(), and the package is made
        // anew from two of the three. Without the export before it there would be nothing to pack.
        if (sta == u"bez AOP") {
            const QString folder = clsAOP::folderDefinicija();
            QVERIFY(ModZipUnzip::SpakujNovu(paket(), {QDir(folder).filePath("Bilansi.xml"),
                                                     QDir(folder).filePath("AOPBilans.xml")}));
        } else if (sta == u"nije zip") {
            // Opening for writing cuts the good package to nothing, so that only the plain text
            // remains.
            QFile z(paket());
            QVERIFY(z.open(QIODevice::WriteOnly));
            z.write("nije arhiva");
        }
        // Drops the message of the successful export, which is not part of what is checked.
        f->messages.clear();
        const QStringList pre = redovi(druga->connection());
        clsAOP(druga->connection()).ImportAOP(paket());
        // The server names the columns it reports in lower case.
        const QString shown = f->messages.texts().value(f->messages.texts().size() - 1);
        QVERIFY2(shown.compare(poruka, Qt::CaseInsensitive) == 0, qPrintable(shown));
        // The import must check the package before it deletes, or undo what it did, for the old
        // rows to be the same here.
        QCOMPARE(redovi(druga->connection()), pre);
        // Makes sure that the list compared above held the ST row and was not empty.
        QCOMPARE(pre.size(), 1);
    }

    // An archive that cannot be written is no success.
    void exportFails()
    {
        QVERIFY(definicije());
        // The folder in the path does not exist, so the archive cannot be created although the
        // definitions can be read.
        clsAOP(f->con()).ExportAOP(QDir(f->home.path()).filePath("nema/folder/bilansi.zip"));
        QCOMPARE(f->messages.texts().value(f->messages.texts().size() - 1), QStringLiteral("Greska prilikom exporta!"));
        QVERIFY(!QFile::exists(QDir(f->home.path()).filePath("nema/folder/bilansi.zip")));
    }

    void setUp()
    {
        // Besides the definitions, kreiraj fills the table Bilans with a calculated balance, so
        // the test also covers what the set-up does to results.
        QVERIFY(definicije());
        QVERIFY(f->pozicija("A003", "2000"));
        QVERIFY(f->kreiraj(f->ulaz()));
        const QStringList pre = redovi(f->con());
        // The answer is placed before the call because the question is asked during it.
        f->messages.answer(MsgNo);
        clsAOP(f->con()).KreirajStrukturu_AOPTabela();
        QCOMPARE(f->messages.texts(), QStringList{"Brisanje definicija izveštaja koje već postoje u bazi."});
        QCOMPARE(f->messages.titles(), QStringList{"Bilansi"});
        // After a No, both the definitions and the two calculated rows must still be there.
        QCOMPARE(redovi(f->con()), pre);
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM Bilans"), QStringLiteral("2"));
        // After a Yes the tables are made anew, and the calculated rows go along with the
        // definitions.
        f->messages.answer(MsgYes);
        clsAOP(f->con()).KreirajStrukturu_AOPTabela();
        QVERIFY(redovi(f->con()).isEmpty());
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM Bilans"), QStringLiteral("0"));
        // The tables are the declared ones: the layout still refuses an unknown position.
        QVERIFY(!f->con().execute("INSERT INTO AOPBilans (AOP, Bilans) VALUES ('A999', 'BS')"));
        // Without the tables nothing is asked.
        f->messages.clear();
        // AOPBilans refers to positions, so it is dropped before the tables it depends on.
        QVERIFY(f->izvrsi({"DROP TABLE AOPBilans", "DROP TABLE AOP", "DROP TABLE Bilansi", "DROP TABLE Bilans"}));
        clsAOP(f->con()).KreirajStrukturu_AOPTabela();
        QVERIFY(f->messages.texts().isEmpty());
        // With no tables there was nothing to lose, so the call must have created all four without
        // a question.
        for (const char* t : {"Bilansi", "AOP", "AOPBilans", "Bilans"})
            QVERIFY2(!f->kolone(QLatin1String(t)).isEmpty(), t);
    }

    // Definitions another table refers to cannot be dropped: the layout
    // stays as it was and the report comes once the transaction is undone.
    void setUpRefused()
    {
        QVERIFY(definicije());
        // The reference from another table, with a row in it, makes the database refuse to drop
        // Bilansi.
        QVERIFY(f->izvrsi({"CREATE TABLE BilansiVeza (Bilans VARCHAR(2) REFERENCES Bilansi (Bilans))",
                           "INSERT INTO BilansiVeza (Bilans) VALUES ('BS')"}));
        const QStringList pre = redovi(f->con());
        f->messages.answer(MsgYes);
        clsAOP(f->con()).KreirajStrukturu_AOPTabela();
        // Two messages: the question that was answered with Yes, then the error report.
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Izvestaj o gresci"));
        QCOMPARE(redovi(f->con()), pre);
        // Reading a count from the table itself shows that Bilansi still exists and that the lists
        // compared above were not two equal error texts.
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM Bilansi"), QStringLiteral("2"));
    }
};

VRK_TEST_MAIN(TstClsAOP)
#include "tst_clsaop.moc"
