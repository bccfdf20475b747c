// Decimal columns hold doubles on the embedded database: the declared type
// of a new column, the rewrite of an older table's declaration, and an older
// book whose whole amounts divided by whole amounts truncated until its
// columns were retyped, rows, indexes and references kept.
#include "testsupport/TestMain.h"
#include "db/DecimalColumns.h"
#include "db/Ddl.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

// Checks the change of decimal columns in two stages. The functions that only produce SQL text are
// compared with expected strings, without a database; then decimalColumnsAsReal() is run on a book
// built by olderBook(), and SQLite's typeof(), the declared types and a sum over a view show what
// it did. The database tests create their own database, so they don't depend on one another.
// create(1) gives the embedded database and create(3) the server.
class TstDecimalColumns : public QObject
{
    Q_OBJECT

    static QString scalarText(ado::Connection& c, const QString& sql)
    {
        // A failed query comes back as its error text in angle brackets, so the comparison fails
        // with the reason in its output.
        const QVariant v = c.scalar(sql);
        return v.isValid() ? v.toString() : QStringLiteral("<%1>").arg(c.lastErrorText());
    }

    // A table as books made before the change declared it: a key, a line
    // table referring to it, an index on a price and a view over the lines.
    static bool olderBook(ado::Connection& c)
    {
        // The order matters: Glava before the table that refers to it, Stavka before its index and
        // view. Broj2 and the date column are there to show that other types are left alone, and
        // DECIMAL (10, 4) to show a second spelling. The first failure ends the loop, and its
        // error stays on the connection for the caller to print.
        for (const char* sql : {
                 "CREATE TABLE Glava (Broj INTEGER NOT NULL, Iznos NUMERIC(19,4) DEFAULT 0, PRIMARY KEY (Broj))",
                 "CREATE TABLE Stavka (Broj INTEGER NOT NULL REFERENCES Glava (Broj), Rb INTEGER NOT NULL, "
                 "Kolicina NUMERIC(19,4) DEFAULT 0, Cena NUMERIC(19,4) DEFAULT 0, Rabat NUMERIC(5,2), "
                 "\"Od datuma\" DATE, Tezina DECIMAL (10, 4), Broj2 INTEGER, PRIMARY KEY (Broj, Rb))",
                 "CREATE INDEX IX_Stavka_Cena ON Stavka (Cena)",
                 "CREATE VIEW StavkaVrednost AS SELECT Broj, Rb, Kolicina * Cena * (100 - COALESCE(Rabat, 0)) / 100 "
                 "AS Vrednost FROM Stavka",
                 "INSERT INTO Glava (Broj, Iznos) VALUES (1, 11.5)",
                 "INSERT INTO Stavka (Broj, Rb, Kolicina, Cena, Rabat, Tezina, Broj2) VALUES (1, 1, 1, 3, 5, 2, 7)",
                 "INSERT INTO Stavka (Broj, Rb, Kolicina, Cena, Rabat, Tezina, Broj2) VALUES (1, 2, 3, 1, 10, 1.5, 8)",
                 "INSERT INTO Stavka (Broj, Rb, Kolicina, Cena, Rabat, Tezina, Broj2) VALUES (1, 3, 1, 7, 15, 0, 9)"})
            if (!c.execute(QString::fromLatin1(sql)))
                return false;
        return true;
    }

private slots:
    void declaredType_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("server");
        // SQLite derives a column's affinity from its type name. Plain NUMERIC stores 3.00 as the
        // integer 3; a name containing REAL forces a double. The precision stays in the
        // declaration, though SQLite does not enforce it.
        QTest::newRow("money") << 19 << 4 << "NUMERIC REAL(19,4)" << "NUMERIC(19,4)";
        QTest::newRow("percentage") << 5 << 2 << "NUMERIC REAL(5,2)" << "NUMERIC(5,2)";
    }
    void declaredType()
    {
        QFETCH(int, precision);
        QFETCH(int, scale);
        QFETCH(QString, sqlite);
        QFETCH(QString, server);
        QCOMPARE(db::decimalTypeSql(precision, scale, ado::Dialect::Sqlite), sqlite);
        QCOMPARE(db::decimalTypeSql(precision, scale, ado::Dialect::Postgres), server);
        // The column builder must use the same type text, or new tables would differ from retyped
        // ones.
        QCOMPARE(db::columnSql(db::ColumnDef::money(QStringLiteral("Iznos")), ado::Dialect::Sqlite),
                 QStringLiteral("Iznos NUMERIC REAL(19,4)"));
    }

    void rewrite_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Both precisions in one statement; the default and the integer column stay as written.
        QTest::newRow("money and a percentage")
            << "CREATE TABLE T (A INTEGER, Iznos NUMERIC(19,4) DEFAULT 0, Rabat NUMERIC(5,2))"
            << "CREATE TABLE T (A INTEGER, Iznos NUMERIC REAL(19,4) DEFAULT 0, Rabat NUMERIC REAL(5,2))";
        // The type is found in lower case too and written anew in capitals. The blank before the
        // parenthesis goes, those inside it stay.
        QTest::newRow("first column, lower case, blanks")
            << "CREATE TABLE T (iznos numeric ( 19 , 4 ) NOT NULL)" << "CREATE TABLE T (iznos NUMERIC REAL( 19 , 4 ) NOT NULL)";
        // A column name may be quoted, contain a blank or stand in brackets; the type after it
        // must still be recognised.
        QTest::newRow("decimal and quoted names")
            << "CREATE TABLE T (\"Od datuma\" DECIMAL(10,4), [Do] NUMERIC(19,4))"
            << "CREATE TABLE T (\"Od datuma\" NUMERIC REAL(10,4), [Do] NUMERIC REAL(19,4))";
        // The search does not end at the closing parenthesis of the first column list.
        QTest::newRow("column added later") << "CREATE TABLE T (A INTEGER), Iznos NUMERIC(19,4)"
                                            << "CREATE TABLE T (A INTEGER), Iznos NUMERIC REAL(19,4)";
        // A type is replaced only where it declares a column. The one inside CAST belongs to an
        // expression and keeps its text.
        QTest::newRow("a cast in a default stays")
            << "CREATE TABLE T (A NUMERIC(19,4) DEFAULT (CAST(0 AS NUMERIC(19,4))))"
            << "CREATE TABLE T (A NUMERIC REAL(19,4) DEFAULT (CAST(0 AS NUMERIC(19,4))))";
        // Rewriting twice must change nothing, or a second run would turn this into NUMERIC REAL
        // REAL.
        QTest::newRow("already real") << "CREATE TABLE T (A NUMERIC REAL(19,4))" << "CREATE TABLE T (A NUMERIC REAL(19,4))";
        QTest::newRow("no decimals") << "CREATE TABLE T (A INTEGER, B DOUBLE, C VARCHAR(20))"
                                     << "CREATE TABLE T (A INTEGER, B DOUBLE, C VARCHAR(20))";
    }
    void rewrite()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(db::decimalColumnsAsRealSql(before), after);
    }

    // 1 x 3.00 at 5 %, 3 x 1.00 at 10 % and 1 x 7 at 15 % are 11.50; an
    // older book kept the whole values as integers and gave 9.
    void olderBookGetsExactDivisions()
    {
        auto db = test::TestDatabase::create(1);
        QVERIFY(db);
        ado::Connection& c = db->connection();
        QVERIFY2(olderBook(c), qPrintable(c.lastErrorText()));
        const QString zbir = QStringLiteral("SELECT SUM(Vrednost) FROM StavkaVrednost");
        // The lines give 285 / 100, 270 / 100 and 595 / 100. With integers these are 2 + 2 + 5 = 9
        // instead of 2.85 + 2.70 + 5.95 = 11.50.
        QCOMPARE(c.scalar(zbir).toDouble(), 9.0);

        // A second connection to the file reads the new declarations too.
        ado::Connection other;
        QVERIFY2(other.open(db->spec()), qPrintable(other.lastErrorText()));
        // Besides showing the starting point, this query makes the second connection load the old
        // schema before the change. Without it the later check would read a schema loaded for the
        // first time.
        QCOMPARE(scalarText(other, QStringLiteral("SELECT typeof(Cena) FROM Stavka WHERE Rb = 1")), QStringLiteral("integer"));

        QString why;
        QVERIFY2(db::decimalColumnsAsReal(c, &why), qPrintable(why));
        QCOMPARE(c.scalar(zbir).toDouble(), 11.5);
        // The second connection was not reopened: it has to notice that the schema it holds is out
        // of date.
        QCOMPARE(other.scalar(zbir).toDouble(), 11.5);
        for (const char* column : {"Kolicina", "Cena", "Rabat", "Tezina"})
            QCOMPARE(scalarText(c, QStringLiteral("SELECT typeof(%1) FROM Stavka WHERE Rb = 1").arg(QLatin1String(column))),
                     QStringLiteral("real"));
        // An INTEGER column beside them keeps its integers.
        QCOMPARE(scalarText(c, QStringLiteral("SELECT typeof(Broj2) FROM Stavka WHERE Rb = 1")), QStringLiteral("integer"));
        QCOMPARE(scalarText(c, QStringLiteral("SELECT type FROM pragma_table_info('Stavka') WHERE name = 'Rabat'")),
                 QStringLiteral("NUMERIC REAL(5,2)"));
        QCOMPARE(scalarText(c, QStringLiteral("SELECT type FROM pragma_table_info('Stavka') WHERE name = 'Od datuma'")),
                 QStringLiteral("DATE"));

        // The rows, the index, the key, the reference and the defaults are
        // as they were.
        QCOMPARE(scalarText(c, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Stavka")).toInt(), 3);
        // INDEXED BY makes the statement fail if the named index is gone or unusable, so the row
        // must be found through it.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Rb FROM Stavka INDEXED BY IX_Stavka_Cena WHERE Cena = 7")).toInt(), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Tezina FROM Stavka WHERE Rb = 2")).toDouble(), 1.5);
        // The primary key still refuses a second (1, 1).
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Stavka (Broj, Rb) VALUES (1, 1)")));
        // Header 2 does not exist yet, so the reference must refuse this line. The order counts:
        // the next statement adds that header.
        QVERIFY(!c.execute(QStringLiteral("INSERT INTO Stavka (Broj, Rb) VALUES (2, 1)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glava (Broj) VALUES (2)")));
        // The default is still written as 0, but the column turns it into a double, which SQLite
        // prints as 0.0.
        QCOMPARE(scalarText(c, QStringLiteral("SELECT typeof(Iznos) || ' ' || Iznos FROM Glava WHERE Broj = 2")),
                 QStringLiteral("real 0.0"));

        // Read through a recordset a retyped price is still money.
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Cena FROM Stavka WHERE Rb = 3"), c, ado::CursorType::Static,
                        ado::LockType::ReadOnly));
        QVERIFY(!rs.eof());
        // The storage changed, but the value read must still convert to the same exact amount.
        QCOMPARE(rs.value(QStringLiteral("Cena")).value<Money>(), Money::fromInt(7));

        // Nothing is left for a second run.
        const QVariant version = c.scalar(QStringLiteral("PRAGMA schema_version"));
        QVERIFY2(db::decimalColumnsAsReal(c, &why), qPrintable(why));
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA schema_version")), version);
    }

    // Inside a transaction that goes back, the declarations go back with it.
    void rolledBackWithTheCaller()
    {
        auto db = test::TestDatabase::create(1);
        QVERIFY(db);
        ado::Connection& c = db->connection();
        QVERIFY2(olderBook(c), qPrintable(c.lastErrorText()));
        {
            ado::Transaction t(c);
            QVERIFY(t.isActive());
            QVERIFY(db::decimalColumnsAsReal(c));
            // Shows that the change took effect inside the transaction; otherwise the checks after
            // the rollback would prove nothing.
            QCOMPARE(scalarText(c, QStringLiteral("SELECT typeof(Cena) FROM Stavka WHERE Rb = 1")), QStringLiteral("real"));
            t.rollback();
        }
        QCOMPARE(scalarText(c, QStringLiteral("SELECT type FROM pragma_table_info('Stavka') WHERE name = 'Cena'")),
                 QStringLiteral("NUMERIC(19,4)"));
        // The sum is 9 again, so the stored values went back to integers along with the
        // declarations.
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(Vrednost) FROM StavkaVrednost")).toDouble(), 9.0);
        QCOMPARE(scalarText(c, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }

    // The server keeps its numerics: nothing to do there.
    void serverUntouched()
    {
        auto db = test::TestDatabase::create(3);
        VRK_REQUIRE_DB(db);
        ado::Connection& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE T (Cena NUMERIC(19,4))")));
        // Having nothing to do counts as success, so a caller need not ask for the dialect first.
        QVERIFY(db::decimalColumnsAsReal(c));
        // PostgreSQL folds unquoted names to lower case, hence 't' for the table created as T.
        QCOMPARE(scalarText(c, QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = 't'")),
                 QStringLiteral("numeric"));
    }
};

VRK_TEST_GUILESS_MAIN(TstDecimalColumns)
#include "tst_decimalcolumns.moc"
