// Tables shipped as persisted-XML rowset files: the format read and written,
// the per-row outcome of a copy (inserted, duplicate, error), the values the
// copy writes, and views replaced and shared column lists, on both databases.
#include "testsupport/TestMain.h"
#include "CounterTables.h"
#include "db/ExistenceTests.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "db/TableTransfer.h"
#include "db/Views.h"
#include "platform/ado/XmlRowset.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <sys/stat.h>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

namespace {

// The transfer report is compared as exact text, so the expected strings must carry the same
// two-character line break. A plain "\n" here would fail every comparison of TekstPrenosa().
const QString kCrLf = QStringLiteral("\r\n");

// Type numbers are the ones readsTheDocumentedFormat gets out of a schema: int is 3, currency 6,
// variantdate 7, boolean 11. Size 0 stands for a column with no declared length. The other members
// keep their defaults, so a test that needs a counter column sets autoIncrement itself after the
// call.
ado::XmlRowsetField field(const QString& name, int type, int size = 0)
{
    ado::XmlRowsetField f;
    f.name = name;
    f.type = type;
    f.definedSize = size;
    return f;
}

// Items as another office sends them: Sifra, Artikal, NazivArtikla, Cena,
// Decimale; "~" is a null.
ado::XmlRowset items(const QList<QStringList>& rows)
{
    // Each row must give its five values in the order of the fields, since nothing here checks the
    // count or matches by name.
    ado::XmlRowset r;
    r.fields = {field("Sifra", 3), field("Artikal", 202, 20), field("NazivArtikla", 202, 50), field("Cena", 6),
                field("Decimale", 11)};
    for (const QStringList& row : rows) {
        ado::XmlRowset::Row out;
        // Only a lone "~" turns into a missing value. An empty string stays a present, empty text,
        // so {"2", "~", "", "~", "False"} has no Artikal and no Cena but does have a NazivArtikla
        // of length zero.
        for (const QString& v : row)
            out << (v == QLatin1String("~") ? std::nullopt : std::optional<QString>(v));
        r.rows << out;
    }
    return r;
}

// Both ends are included, so itemRows(1, 10) gives ten rows, and a from above to gives none. For i
// = 2 the row is "2", "A2", "Artikal 2", "10.5", "0", which fits every column that items()
// declares.
QList<QStringList> itemRows(int from, int to)
{
    QList<QStringList> rows;
    for (int i = from; i <= to; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("A%1").arg(i), QStringLiteral("Artikal %1").arg(i),
                            QStringLiteral("10.5"), QStringLiteral("0")};
    return rows;
}

// Keeps only the last value of each call, which is enough to check where the display stood when
// the copy ended. It is installed by bare pointer, so it has to be taken out again before it goes
// out of scope.
struct Progress : db::ProgressDisplay
{
    bool visible = false;
    int maximum = 0, value = 0;
    void setStatusText(const QString&) override {}
    void setProgressVisible(bool v) override { visible = v; }
    void setProgressMaximum(int m) override { maximum = m; }
    void setProgressValue(int v) override { value = v; }
};

} // namespace

// Qt Test runs each private slot as a test, apart from the reserved names and the _data functions;
// the helpers above that section are never run on their own. Each run gets a new database from
// init(), so no test may count on rows or files left by another.
class TstTableTransfer : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    // Copy of the run state from before the first test. Every init() points the shared state at a
    // database that lives for one test only, and cleanup() puts this copy back.
    db::RunState m_saved;

    ado::Connection& c() { return m_db->connection(); }
    // Ends in a slash because callers append file names to it directly.
    QString folder() const { return m_db->folder() + u'/'; }
    // The import finds a file by its table's name, so the name given here decides which table the
    // rows go to. Opening for writing truncates, so a second save for the same table replaces the
    // first file. The data is on disk when the function returns, because the local QFile closes as
    // it is destroyed. A failed QVERIFY leaves only this helper; the calling test is marked failed
    // but runs on.
    void save(const ado::XmlRowset& r, const QString& table)
    {
        QFile f(folder() + table + QStringLiteral(".xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(r.write(f));
    }
    // A query that fails yields an invalid value, which toInt() turns into 0, so 0 means either an
    // empty table or one that cannot be read. Where that difference matters, the tests ask for the
    // table's existence as well.
    int count(const QString& table)
    {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The names read "postojeci 2" where itemRows() has "Artikal 2", so a test can tell whether a
    // row already in the table was kept or overwritten by the file.
    void insertItems(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla) VALUES (?, ?)"),
                                {i, QStringLiteral("postojeci %1").arg(i)}));
    }

private slots:
    // Global rows: every test below runs once for each dialect row, and init() fetches the one in
    // force.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { m_saved = db::runState(); }
    // Runs before every test and again before every row of a data-driven one, so each data row
    // also starts with fresh tables and an empty report.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(test::createCounterTables(c()));
        // Calls that name no connection work on this one, which is why most tests can pass just a
        // table and a folder. TipBaze has to change with it, so that the shared state describes
        // the database that is really open.
        db::runState().conBaza = &c();
        db::runState().TipBaze = dialect;
        // The report grows with each call instead of starting over, so text left from an earlier
        // test would break the whole-string comparisons.
        ModSQLBuild::TekstPrenosa().clear();
    }
    void cleanup()
    {
        // The run state goes back first because conBaza points at a connection owned by m_db. The
        // other order would leave the shared state, for a moment, with a pointer to a destroyed
        // object.
        db::runState() = m_saved;
        m_db.reset();
    }

    void readsTheDocumentedFormat()
    {
        // One column for each thing the reader has to tell apart: a key, a text whose attribute
        // name differs from its column name, a currency, a date, a boolean and a counter. The data
        // section holds plain rows and rows wrapped in insert, update and delete.
        const QByteArray text = R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
	xmlns:rs='urn:schemas-microsoft-com:rowset'
	xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'>
	<s:ElementType name='row' content='eltOnly' rs:updatable='true'>
		<s:AttributeType name='Sifra' rs:number='1' rs:basetable='Artikli' rs:basecolumn='Sifra' rs:keycolumn='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true' rs:maybenull='false'/>
		</s:AttributeType>
		<s:AttributeType name='c1' rs:name='Naziv Artikla' rs:number='2' rs:nullable='true' rs:write='true'>
			<s:datatype dt:type='string' rs:dbtype='str' dt:maxLength='50'/>
		</s:AttributeType>
		<s:AttributeType name='Cena' rs:number='3' rs:nullable='true'>
			<s:datatype dt:type='number' rs:dbtype='currency' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='Datum' rs:number='4' rs:nullable='true'>
			<s:datatype dt:type='dateTime' rs:dbtype='variantdate' dt:maxLength='16' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='Aktivan' rs:number='5'>
			<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='Id' rs:number='6' rs:autoincrement='true'>
			<s:datatype dt:type='int' dt:maxLength='4'/>
		</s:AttributeType>
		<s:extends type='rs:rowbase'/>
	</s:ElementType>
</s:Schema>
<rs:data>
	<z:row Sifra='1' c1='Kafa &apos;Gold&apos;' Cena='12.5' Datum='2024-03-05T14:30:00' Aktivan='True' Id='7'/>
	<z:row Sifra='2' c1='' Aktivan='0' Id='8'/>
	<rs:insert>
		<z:row Sifra='3' c1='Novi' Aktivan='1' Id='9'/>
	</rs:insert>
	<rs:update>
		<rs:original><z:row Sifra='4' c1='Staro' Aktivan='0' Id='10'/></rs:original>
		<z:row Sifra='4' c1='Izmenjeno' Aktivan='0' Id='10'/>
	</rs:update>
	<rs:delete><z:row Sifra='5' Aktivan='0' Id='11'/></rs:delete>
</rs:data>
</xml>
)";
        QBuffer buffer;
        buffer.setData(text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ado::XmlRowset r;
        QString why;
        QVERIFY2(r.read(buffer, &why), qPrintable(why));
        QCOMPARE(r.fields.size(), 6);
        QCOMPARE(r.fields[0].type, 3);
        QVERIFY(r.fields[0].keyColumn);
        QVERIFY(!r.fields[0].nullable);
        // A column name with a space cannot be an XML attribute name, so the rows use c1 and
        // rs:name carries the real name. The field must report the real one while its values are
        // still looked up under c1.
        QCOMPARE(r.fields[1].name, QStringLiteral("Naziv Artikla"));
        // The type follows rs:dbtype together with dt:type: 'string' with 'str' gives 200, and
        // 'number' with 'currency' gives 6 further down.
        QCOMPARE(r.fields[1].type, 200);
        QCOMPARE(r.fields[1].definedSize, 50);
        QCOMPARE(r.fields[2].type, 6);
        QCOMPARE(r.fields[3].type, 7);
        QCOMPARE(r.fields[4].type, 11);
        QVERIFY(r.fields[5].autoIncrement);
        // Sifra 1 and 2 are plain rows, 3 comes from the insert block, and 4 is the new half of
        // the update block, which makes four. They keep the order of the file, so the updated row
        // has index 3.
        QCOMPARE(r.rows.size(), 4);  // the deleted row and the original values are not rows

        // One variable serves all the calls, so typedValue() has to overwrite what the previous
        // call left, also when the value is null. Row and column both count from 0.
        QVariant v;
        QVERIFY(r.typedValue(0, 1, v));
        QCOMPARE(v.toString(), QStringLiteral("Kafa 'Gold'"));
        QVERIFY(r.typedValue(0, 2, v));
        QCOMPARE(v.value<Money>(), Money::parse(QStringLiteral("12.5")).value());
        QVERIFY(r.typedValue(0, 3, v));
        QCOMPARE(v.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        // Booleans come in two spellings in this file, 'True' here and '0' or '1' in the other
        // rows.
        QVERIFY(r.typedValue(0, 4, v) && v.toBool());
        QVERIFY(r.typedValue(1, 1, v));
        QCOMPARE(v.toString(), QString());
        // A null QString compares equal to an empty one, so the comparison above cannot tell the
        // two apart; this check does.
        QVERIFY(!v.isNull());  // an empty text is not a null
        QVERIFY(r.typedValue(1, 2, v));
        QVERIFY(v.isNull());  // a missing attribute is
        // "Staro" here would mean that the reader had taken the row inside rs:original instead of
        // the one that follows it.
        QCOMPARE(r.rows[3].at(1).value_or(QString()), QStringLiteral("Izmenjeno"));
    }

    // Each text fails at a different stage: nothing to parse, well-formed XML with the wrong root,
    // a rowset root without the schema that defines the columns, and XML that ends inside an open
    // element.
    void refusesWhatIsNotARowset_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other root") << QByteArray("<root/>");
        QTest::newRow("no schema") << QByteArray("<xml xmlns:rs='urn:schemas-microsoft-com:rowset'><rs:data/></xml>");
        QTest::newRow("cut short") << QByteArray("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'><s:Schema>");
    }
    void refusesWhatIsNotARowset()
    {
        QFETCH(QByteArray, text);
        QBuffer buffer;
        buffer.setData(text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ado::XmlRowset r;
        // The second argument is left out, so a caller that wants no reason can still rely on the
        // return value.
        QVERIFY(!r.read(buffer));
    }

    // Writes one row with every column filled and one that is mostly nulls, reads the result back
    // and compares it with the source. A change to either the writer or the reader that the other
    // does not follow shows up here.
    void writtenFilesReadBackAlike()
    {
        ado::XmlRowset r;
        r.fields = {field("Sifra", 3), field("Naziv artikla", 202, 40), field("Cena", 6), field("Kolicina", 5),
                    field("Datum", 7), field("Dan", 133), field("Da", 11), field("Slika", 205)};
        r.fields[0].autoIncrement = true;
        // Four decimals, so that a price cut to two on its way through the file would no longer
        // compare equal.
        const Money price = Money::parse(QStringLiteral("1234.5678")).value();
        // The text holds the characters that XML reserves, both kinds of quote included, so the
        // writer must escape them. textOf() turns each value into the file's spelling for the
        // given type. The byte array needs its explicit length of 2, because its first byte is
        // zero and would otherwise end the string.
        r.rows << ado::XmlRowset::Row{ado::XmlRowset::textOf(7, 3), QStringLiteral("<a & \"b\" 'c'>"),
                                      ado::XmlRowset::textOf(QVariant::fromValue(price), 6),
                                      ado::XmlRowset::textOf(0.1, 5),
                                      ado::XmlRowset::textOf(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), 7),
                                      ado::XmlRowset::textOf(QDate(2025, 12, 31), 133),
                                      ado::XmlRowset::textOf(true, 11),
                                      ado::XmlRowset::textOf(QByteArray("\x00\xff", 2), 205)};
        // Empty text and no value stand side by side. An optional that holds "" never equals an
        // empty optional, so the comparison of the rows fails if the writer or the reader merges
        // the two.
        r.rows << ado::XmlRowset::Row{QStringLiteral("8"), QString(""), std::nullopt, std::nullopt, std::nullopt,
                                      std::nullopt, QStringLiteral("0"), std::nullopt};
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(r.write(buffer));
        // Closing and opening again switches the buffer from writing to reading and puts the
        // position back at the start; otherwise the reader would begin behind the last byte
        // written.
        buffer.close();
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ado::XmlRowset back;
        QVERIFY(back.read(buffer));
        QCOMPARE(back.fields.size(), r.fields.size());
        for (int i = 0; i < r.fields.size(); ++i) {
            QCOMPARE(back.fields[i].name, r.fields[i].name);
            QCOMPARE(back.fields[i].type, r.fields[i].type);
        }
        QVERIFY(back.fields[0].autoIncrement);
        QCOMPARE(back.rows, r.rows);
        QVariant v;
        QVERIFY(back.typedValue(0, 2, v));
        QCOMPARE(v.value<Money>(), price);
        QVERIFY(back.typedValue(0, 3, v));
        QCOMPARE(v.toDouble(), 0.1);
        QVERIFY(back.typedValue(0, 7, v));
        QCOMPARE(v.toByteArray(), QByteArray("\x00\xff", 2));
    }

    // Keys 1 to 3 are in the table and the file brings 1 to 10, so seven rows go in, three count
    // as duplicates and none as errors. Duplicates alone do not make the copy fail.
    void tenRowsOfWhichThreeCollide()
    {
        insertItems(1, 3);
        save(items(itemRows(1, 10)), QStringLiteral("Artikli"));
        Progress progress;
        db::installProgressDisplay(&progress);
        // Passed as null on purpose: the call fills it with the connection from the run state,
        // which is checked after the copy.
        ado::Connection* con = nullptr;
        const bool ok = ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder(), con);
        // Removed before the first check. A failed QVERIFY returns at once and would leave the
        // shared display pointer aimed at a local object that no longer exists, so the result is
        // kept in ok and tested afterwards.
        db::installProgressDisplay(nullptr);
        QVERIFY(ok);
        QCOMPARE(con, &c());
        QCOMPARE(ModSQLBuild::TekstPrenosa(),
                 kCrLf + QStringLiteral("Artikli uspesno preneto 7 zapisa, ignorisano zbog dupliranja 3 nije preneto 0")
                     + kCrLf);
        QCOMPARE(count(QStringLiteral("Artikli")), 10);
        // The rows already there keep their values.
        QCOMPARE(c().scalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 2")).toString(),
                 QStringLiteral("postojeci 2"));
        QVERIFY(progress.visible);
        // The maximum is one more than the ten rows of the file, while the last value shown is 7,
        // the number of rows inserted.
        QCOMPARE(progress.maximum, 11);
        QCOMPARE(progress.value, 7);
        QVERIFY(!c().inTransaction());
    }

    // "third" replaces the third of five sound rows, and "named" is a piece of the refusal that
    // must come back. Some pieces quote the value together with the column, others only name the
    // column.
    void aRowThatDoesNotFitRefusesTheFile_data()
    {
        QTest::addColumn<QStringList>("third");
        QTest::addColumn<QString>("named");
        QTest::newRow("text for a key") << QStringList{"1); DROP TABLE Artikli;--", "A3", "x", "1", "0"}
                                        << "vrednost \"1); DROP TABLE Artikli;--\" ne odgovara koloni Sifra";
        QTest::newRow("no key") << QStringList{"~", "A3", "x", "1", "0"} << "kolona Sifra nema vrednost";
        // Blanks count as no value, so this key gets the same message as the missing one above.
        QTest::newRow("blank key") << QStringList{"  ", "A3", "x", "1", "0"} << "kolona Sifra nema vrednost";
        // Number parsers commonly accept "nan" and spellings of infinity, so a price has to be
        // checked for being finite as well as for being a number.
        QTest::newRow("nan") << QStringList{"3", "A3", "x", "nan", "0"} << "vrednost \"nan\" ne odgovara koloni Cena";
        QTest::newRow("inf") << QStringList{"3", "A3", "x", "-Infinity", "0"} << "\"-Infinity\" ne odgovara koloni Cena";
        QTest::newRow("statement for a price") << QStringList{"3", "A3", "x", "12); DELETE FROM Artikli; --", "0"}
                                               << "ne odgovara koloni Cena";
        QTest::newRow("no yes or no") << QStringList{"3", "A3", "x", "1", "mozda"} << "\"mozda\" ne odgovara koloni Decimale";
        // The text has 31 characters, against the 20 that items() declares for Artikal.
        QTest::newRow("too long") << QStringList{"3", "ovo je predugacka sifra artikla", "x", "1", "0"}
                                  << "ne odgovara koloni Artikal";
        // All digits, but above 2147483647, the largest value a 32-bit integer holds.
        QTest::newRow("key past its type") << QStringList{"99999999999", "A3", "x", "1", "0"} << "koloni Sifra";
    }
    // One row that does not fit refuses the whole file before anything is
    // written, naming the table, the row and the value; the sound file then
    // goes in whole, and a second time adds nothing.
    void aRowThatDoesNotFitRefusesTheFile()
    {
        QFETCH(QStringList, third);
        QFETCH(QString, named);
        QList<QStringList> rows = itemRows(1, 5);
        // Index 2 is the third row, and the messages count from 1, hence "red 3" below.
        rows[2] = third;
        save(items(rows), QStringLiteral("Artikli"));
        ado::Connection* con = &c();
        // Starts at -1, a value no count can have, so the checks for 1 and 0 prove that the call
        // really wrote to it.
        qint64 errors = -1;
        QString refused;
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder(), con, &errors, &refused));
        QCOMPARE(errors, 1);
        QVERIFY2(refused.startsWith(QStringLiteral("tabela Artikli, red 3: ")) && refused.contains(named),
                 qPrintable(refused));
        QCOMPARE(ModSQLBuild::TekstPrenosa(),
                 QStringLiteral("Artikli nije nista preneto ignorisano zbog dupliranja: 0 sa greskom: 1") + kCrLf);
        // count() gives 0 for a table that is gone too, so its existence is checked first. This
        // matters for the row whose key carries a DROP TABLE.
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("Artikli")));
        QCOMPARE(count(QStringLiteral("Artikli")), 0);
        QVERIFY(!c().inTransaction());
        // The check alone says the same and writes nothing.
        ado::XmlRowset file = items(rows);
        // ProveriRedove() gets the rows straight from memory and must word its refusal exactly as
        // the import did.
        QString checked;
        QVERIFY(!ModSQLBuild::ProveriRedove(QStringLiteral("Artikli"), file, c(), &checked));
        QCOMPARE(checked, refused);

        save(items(itemRows(1, 5)), QStringLiteral("Artikli"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder(), con, &errors));
        QCOMPARE(errors, 0);
        QCOMPARE(count(QStringLiteral("Artikli")), 5);
        // The result tells whether the copy achieved anything, not whether something went wrong:
        // with all five rows already present it is false while errors is 0. Callers need both to
        // tell a repeated import from a refused one.
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder(), con, &errors));
        QCOMPARE(errors, 0);
        QCOMPARE(count(QStringLiteral("Artikli")), 5);
    }

    // A row the database itself refuses, after others went in: none stays,
    // on its own transaction and inside a caller's, whose work goes on.
    void aRowTheDatabaseRefusesUndoesTheFile()
    {
        // -1 is a sound integer and passes the check of values against column types, so only the
        // CHECK constraint can refuse it, by which time rows 1 and 2 have been inserted.
        QVERIFY(c().execute(QStringLiteral("CREATE TABLE Proba (Id INTEGER PRIMARY KEY, Iznos INTEGER CHECK (Iznos > 0))")));
        ado::XmlRowset r;
        r.fields = {field("Id", 3), field("Iznos", 3)};
        for (const auto& row : {QStringList{"1", "5"}, QStringList{"2", "6"}, QStringList{"3", "-1"}, QStringList{"4", "7"}})
            r.rows << ado::XmlRowset::Row{row[0], row[1]};
        save(r, QStringLiteral("Proba"));
        ado::Connection* con = &c();
        qint64 errors = -1;
        QString refused;
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Proba"), folder(), con, &errors, &refused));
        QCOMPARE(errors, 1);
        QVERIFY2(refused.startsWith(QStringLiteral("tabela Proba, red 3: ")), qPrintable(refused));
        QCOMPARE(count(QStringLiteral("Proba")), 0);
        QVERIFY(!c().inTransaction());

        // The same file again, this time inside a transaction the caller has opened. The import
        // may undo only its own rows: Id 9, inserted before it, must survive, and the transaction
        // must still be fit to commit after a statement in it has failed.
        ado::Transaction t(c());
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Proba (Id, Iznos) VALUES (9, 9)")));
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Proba"), folder(), con, &errors));
        QCOMPARE(errors, 1);
        QVERIFY(t.commit());
        // The one row left is Id 9.
        QCOMPARE(count(QStringLiteral("Proba")), 1);
    }

    // The first row tests trimming, blanks, the decimal comma and a true flag; the second tests a
    // missing value against an empty text. No connection is passed, so the rows go to the one in
    // the run state.
    void valuesAsTheCopyWritesThem()
    {
        save(items({{"1", " Kafa 'Gold' ", "  ", "12,50", "True"}, {"2", "~", "", "~", "False"}}),
             QStringLiteral("Artikli"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder()));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Artikal, NazivArtikla, Cena, Decimale FROM Artikli ORDER BY Sifra")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Kafa 'Gold'"));  // trimmed, quotes kept
        QVERIFY(q.value(1).isNull());                                   // all blanks: null
        QCOMPARE(q.value(2).toDouble(), 12.5);                          // decimal comma
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        // The file holds an empty text here and no value at all for Artikal, yet both arrive as
        // null. The reader keeps the two apart, so it is the copy that merges them.
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(3).toInt(), 0);
    }

    // The KalkMP0 header leaves its source with Protokol 55 and Knjizeno 1, and both must read as
    // 0 after the copy. Protokol in Robno arrives unchanged as 77, so the rule hangs on the table
    // and not on the column name alone.
    void postingMarksAreNotCopied()
    {
        ado::XmlRowset header;
        header.fields = {field("Broj", 3), field("Dokument", 202, 30), field("Protokol", 3), field("Knjizeno", 11)};
        header.rows << ado::XmlRowset::Row{QStringLiteral("1"), QStringLiteral("K-1"), QStringLiteral("55"),
                                           QStringLiteral("1")};
        save(header, QStringLiteral("KalkMP0"));
        ado::XmlRowset ledger;
        ledger.fields = {field("Protokol", 3), field("Dokument", 202, 30)};
        ledger.rows << ado::XmlRowset::Row{QStringLiteral("77"), QStringLiteral("K-1")};
        save(ledger, QStringLiteral("Robno"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("KalkMP0"), folder()));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Robno"), folder()));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Protokol, Knjizeno FROM KalkMP0")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Protokol FROM Robno")).toInt(), 77);
    }

    void duplicateCostingLinesAreNamed()
    {
        QVERIFY(c().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra) VALUES (4, 1, 100), (4, 2, 101)")));
        ado::XmlRowset lines;
        lines.fields = {field("Broj", 3), field("RedBroj", 3), field("Sifra", 3)};
        for (const auto& row : {QStringList{"4", "1", "100"}, QStringList{"4", "2", "101"}, QStringList{"4", "3", "102"}})
            lines.rows << ado::XmlRowset::Row{row[0], row[1], row[2]};
        save(lines, QStringLiteral("KalkMP"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("KalkMP"), folder()));
        // arg() returns a new string and leaves the pattern as it is, so one pattern serves for
        // both 100 and 101.
        const QString note = QStringLiteral("STAVKE KALKULACIJE DUPLIRANE pogledaj artikal %1 u kalkulaciji pod brojem 4");
        // The notes come first, in the order of the rows, and the summary last. Each of the three
        // parts starts with a line break, and only the summary ends with one as well.
        QCOMPARE(ModSQLBuild::TekstPrenosa(),
                 kCrLf + note.arg(100) + kCrLf + note.arg(101) + kCrLf
                     + QStringLiteral("KalkMP uspesno preneto 1 zapisa, ignorisano zbog dupliranja 2 nije preneto 0")
                     + kCrLf);
    }

    void countersAndRowStampsAreLeftToTheTable()
    {
        // Both forms of the table accept an Id given by the caller, so a copy that passed on 500
        // would succeed and store it. Only by leaving the column out does the table number the row
        // itself and arrive at 1.
        QVERIFY(c().execute(c().dialect() == ado::Dialect::Sqlite
                                ? QStringLiteral("CREATE TABLE Poruke (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                 "Tekst VARCHAR(20), upsize_ts VARCHAR(20), Stamp BLOB)")
                                : QStringLiteral("CREATE TABLE Poruke (Id INTEGER GENERATED BY DEFAULT AS IDENTITY "
                                                 "PRIMARY KEY, Tekst VARCHAR(20), upsize_ts VARCHAR(20), Stamp BYTEA)")));
        ado::XmlRowset r;
        r.fields = {field("Id", 3), field("Tekst", 202, 20), field("upsize_ts", 202, 20), field("Stamp", 128, 8)};
        r.fields[0].autoIncrement = true;
        // Every column has a value in the file, so the nulls found in upsize_ts and Stamp can only
        // come from the copy skipping them.
        r.rows << ado::XmlRowset::Row{QStringLiteral("500"), QStringLiteral("a"), QStringLiteral("x"),
                                      QStringLiteral("0000000000000001")};
        save(r, QStringLiteral("Poruke"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Poruke"), folder()));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Id, Tekst, upsize_ts, Stamp FROM Poruke")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("a"));
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.value(3).isNull());
    }

    void nothingInsertedLeavesNothing()
    {
        // All twelve keys of the file are taken, so the copy ends with no insert and no error,
        // reports 12 duplicates and returns false.
        insertItems(1, 12);
        save(items(itemRows(1, 12)), QStringLiteral("Artikli"));
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder()));
        QCOMPARE(ModSQLBuild::TekstPrenosa(),
                 QStringLiteral("Artikli nije nista preneto ignorisano zbog dupliranja: 12 sa greskom: 0") + kCrLf);
        QCOMPARE(count(QStringLiteral("Artikli")), 12);
        QVERIFY(!c().inTransaction());

        // Inside a caller's transaction nothing is marked for rollback.
        ado::Transaction t(c());
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder()));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra) VALUES (99)")));
        QVERIFY(t.commit());
        // The twelve rows from before plus Sifra 99. The commit above would not have kept that row
        // if the import had condemned the caller's transaction.
        QCOMPARE(count(QStringLiteral("Artikli")), 13);
    }

    // Four ways for a copy to bring no rows: no file, a file with columns but no rows, a file that
    // is not a rowset, and a sound file for a table that does not exist. Only the empty file
    // counts as success.
    void missingAndEmptyFiles()
    {
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Racun0"), folder()));
        save(items({}), QStringLiteral("Artikli"));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder()));
        QFile bad(folder() + QStringLiteral("Partneri.xml"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<xml>ovo nije tabela");
        bad.close();
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Partneri"), folder()));
        save(items(itemRows(1, 1)), QStringLiteral("Nepostojeca"));
        QVERIFY(!ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Nepostojeca"), folder()));
        // One line for each call, in the order of the calls, since they all add to the same
        // report. Unlike the summary of a copy that inserted rows, these lines have no leading
        // line break.
        QCOMPARE(ModSQLBuild::TekstPrenosa(),
                 QStringLiteral("Ne postoji tabela ") + folder() + QStringLiteral("Racun0.xml") + kCrLf
                     + QStringLiteral("Tabela prazna Artikli") + kCrLf
                     + QStringLiteral("Ne mogu da otvorim tabelu iz koje se kopira ") + folder()
                     + QStringLiteral("Partneri.xml") + kCrLf
                     + QStringLiteral("Ne mogu da otvorim tabelu u koju se kopira Nepostojeca") + kCrLf);
        // A file name in another case is found; the default folder is under the per-user data folder.
        QVERIFY(QFile::rename(folder() + QStringLiteral("Artikli.xml"), folder() + QStringLiteral("ARTIKLI.XML")));
        // The folder is given without its closing slash here, and the path comes back with the
        // spelling found on disk, not the one asked for.
        QCOMPARE(db::transferFilePath(m_db->folder(), QStringLiteral("Artikli")), folder() + QStringLiteral("ARTIKLI.XML"));
        QVERIFY(db::transferFilePath(QString(), QStringLiteral("Racun0")).endsWith(QStringLiteral("/vrk/prenos/Racun0.xml")));
    }

    void exportedTablesArriveWhole()
    {
        // The doubled quotes are SQL escapes, so the stored name is Kafa 'Gold'. The two rows
        // cover four decimals, nulls, leading zeros, letters outside ASCII and characters that XML
        // reserves.
        QVERIFY(c().execute(QStringLiteral(
            "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Cena, Rabat, Decimale, Opis) VALUES "
            "(1, '001', 'Kafa ''Gold''', 123.4567, 2.5, 1, NULL), (2, '002', '<čaj & šećer>', 0, NULL, 0, '')")));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Robno (Protokol, Dokument, Datum) VALUES (5, 'P-1', ?)"),
                            {QDate(2025, 3, 4)}));
        QString why;
        QVERIFY2(db::IzveziTabeluUXml(c(), QStringLiteral("Artikli"), folder(), &why), qPrintable(why));
        QVERIFY2(db::IzveziTabeluUXml(c(), QStringLiteral("Robno"), folder(), &why), qPrintable(why));

        // Another office, on the embedded database.
        auto other = test::TestDatabase::create(1);
        QVERIFY(test::createCounterTables(other->connection()));
        // Set beforehand, because a null pointer would send the rows to the connection in the run
        // state, which is the very database they were exported from.
        ado::Connection* target = &other->connection();
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Artikli"), folder(), target));
        QVERIFY(ModSQLBuild::UveziTabeluIzXml(QStringLiteral("Robno"), folder(), target));
        QSqlQuery q;
        QVERIFY(target->select(q, QStringLiteral("SELECT Sifra, Artikal, NazivArtikla, Cena, Rabat, Decimale, Opis "
                                                 "FROM Artikli ORDER BY Sifra")));
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kafa 'Gold'"));
        QCOMPARE(q.value(3).toDouble(), 123.4567);
        QCOMPARE(q.value(4).toDouble(), 2.5);
        QCOMPARE(q.value(5).toInt(), 1);
        QVERIFY(q.value(6).isNull());
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("002"));  // leading zeros stay
        QCOMPARE(q.value(2).toString(), QStringLiteral("<čaj & šećer>"));
        QVERIFY(q.value(4).isNull());
        // Only the first ten characters are compared, so a time part behind the date does not
        // matter.
        QCOMPARE(target->scalar(QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = 5")).toString().left(10),
                 QStringLiteral("2025-03-04"));
    }

    // The rows of the books in an exchange file are the owner's alone, in
    // a folder of his own, whatever the umask; a file an earlier run left
    // readable is made private when it is written again.
    void exportedFilesAreTheOwnersAlone()
    {
        // With 022 a new file would normally be readable by everyone, so private permissions can
        // only come from the export itself. The umask belongs to the whole process, so results are
        // collected in variables and no check that could return early stands before it is
        // restored.
        const mode_t staro = ::umask(022);
        // Two levels that do not exist yet, so the export has to create both "prenos" and "novi".
        const QString prenos = folder() + QStringLiteral("prenos/novi/");
        QString why;
        const bool napisano = db::IzveziTabeluUXml(c(), QStringLiteral("Artikli"), prenos, &why)
                              && db::IzveziTabeluUXml(c(), QStringLiteral("Robno"), prenos, &why);
        // Opens the finished file to group and others, so the next export meets a file that
        // already exists with loose permissions. Setting permissions only on creation would not
        // pass.
        QFile::setPermissions(prenos + QStringLiteral("Robno.xml"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const bool ponovo = db::IzveziTabeluUXml(c(), QStringLiteral("Robno"), prenos, &why);
        ::umask(staro);
        QVERIFY2(napisano && ponovo, qPrintable(why));
        const auto tudje = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const char* fajl : {"Artikli.xml", "Robno.xml"}) {
            const QFileInfo i(prenos + QLatin1String(fajl));
            QVERIFY2(i.isFile() && (i.permissions() & tudje) == 0, fajl);
        }
        // The mask keeps all bits of group and others plus the owner's right to enter. Equality
        // with ExeOwner therefore demands two things at once: nobody else has any access, and the
        // owner can still get in. Both created levels are checked, not just the inner one.
        for (const QString& d : {prenos, folder() + QStringLiteral("prenos/")})
            QCOMPARE(QFileInfo(d).permissions() & (tudje | QFileDevice::ExeOwner), QFileDevice::ExeOwner);
    }

    void viewsAreReplaced()
    {
        insertItems(1, 6);
        // Of the keys 1 to 6 this view shows 1 and 2. The second definition under the same name
        // adds a column and shows 1 to 4, so a count of 4 proves that the new SELECT took over.
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("vArtikliMali"),
                                         QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra < 3")));
        QCOMPARE(count(QStringLiteral("vArtikliMali")), 2);
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("vArtikliMali"),
                                         QStringLiteral("SELECT Sifra, NazivArtikla FROM Artikli WHERE Sifra < 5"), &c()));
        QCOMPARE(count(QStringLiteral("vArtikliMali")), 4);
        QVERIFY(MojModul::PostojiView(QStringLiteral("vArtikliMali")));
        // A SELECT that fails leaves no view; the caller's read then fails.
        ModSQLBuild::KreirajView(QStringLiteral("vArtikliMali"), QStringLiteral("SELECT Nema FROM Artikli"));
        // Asks scalar() directly instead of count(), which would turn the failed read into 0 and
        // make it look like an empty view.
        QVERIFY(!c().scalar(QStringLiteral("SELECT COUNT(*) FROM vArtikliMali")).isValid());
        // A table of that name is not touched; a name that is no name does nothing.
        QVERIFY(!ModSQLBuild::KreirajView(QStringLiteral("Artikli"), QStringLiteral("SELECT 1 AS x")));
        QCOMPARE(count(QStringLiteral("Artikli")), 6);
        // A view name becomes part of the statement's text and cannot be bound as a parameter, so
        // a name with other characters in it has to be refused before any SQL is built.
        QVERIFY(!ModSQLBuild::KreirajView(QStringLiteral("v; DROP TABLE Artikli"), QStringLiteral("SELECT 1 AS x")));
        QCOMPARE(count(QStringLiteral("Artikli")), 6);
        // Inside a caller's transaction a failure stays local.
        ado::Transaction t(c());
        // The failed statement must not spoil the open transaction: the next view is created
        // inside it, and it has to be there after the commit.
        QVERIFY(!ModSQLBuild::KreirajView(QStringLiteral("vLose"), QStringLiteral("SELECT FROM WHERE")));
        QVERIFY(ModSQLBuild::KreirajView(QStringLiteral("vDobar"), QStringLiteral("SELECT Sifra FROM Artikli")));
        QVERIFY(t.commit());
        QVERIFY(MojModul::PostojiView(QStringLiteral("vDobar")));
    }

    // Id is left out because it is a counter in Prva, though a plain integer in Druga, and
    // upsize_ts is left out although both tables have it. C and D each exist in one table only.
    // What remains is listed in the order of the second table, B before A, quoted and with a
    // leading space.
    void sharedColumns()
    {
        const bool sqlite = c().dialect() == ado::Dialect::Sqlite;
        QVERIFY(c().execute(sqlite ? QStringLiteral("CREATE TABLE Prva (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                    "A INTEGER, konto VARCHAR(10), B VARCHAR(5), upsize_ts VARCHAR(8), C INTEGER)")
                                   : QStringLiteral("CREATE TABLE Prva (Id INTEGER GENERATED BY DEFAULT AS IDENTITY, "
                                                    "A INTEGER, konto VARCHAR(10), B VARCHAR(5), upsize_ts VARCHAR(8), C INTEGER)")));
        QVERIFY(c().execute(QStringLiteral("CREATE TABLE Druga (B VARCHAR(5), Konto VARCHAR(10), D INTEGER, "
                                           "A INTEGER, Id INTEGER, upsize_ts VARCHAR(8))")));
        // The server database keeps names in lower case only, so there the
        // two spellings of konto are one column.
        QCOMPARE(ModSQLBuild::ZajednickeKolone(QStringLiteral("Prva"), QStringLiteral("Druga")),
                 sqlite ? QStringLiteral(" \"B\", \"A\"") : QStringLiteral(" \"b\", \"konto\", \"a\""));
        // A table that does not exist gives an empty list rather than an error.
        QCOMPARE(ModSQLBuild::ZajednickeKolone(QStringLiteral("Prva"), QStringLiteral("Nema")), QString());
        QCOMPARE(ModSQLBuild::ZajednickeKolone(QStringLiteral("Verzija"), QStringLiteral("Brojac")), QString());
        // The order of the names follows the second table, so swapping the arguments may reorder
        // the list. Only the number of commas, and with it the number of columns, is compared.
        QCOMPARE(ModSQLBuild::ZajednickeKolone(QStringLiteral("Nalog"), QStringLiteral("Promet")).count(u','),
                 ModSQLBuild::ZajednickeKolone(QStringLiteral("Promet"), QStringLiteral("Nalog")).count(u','));
    }
};

// The class is declared in a .cpp, so the .moc file has to be included after it. It holds the
// meta-object code through which Qt Test finds the slots.
VRK_TEST_GUILESS_MAIN(TstTableTransfer)
#include "tst_tabletransfer.moc"
