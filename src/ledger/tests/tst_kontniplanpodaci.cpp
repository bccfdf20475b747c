// The chart window's work on the database, on both databases: the chart's
// queries by class and switch, the export and import of the chart and of the
// new chart as one transaction each, the opening of the new chart, the
// mapping pair, the copy of an old account into the new chart.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "db/TableTransfer.h"
#include "ledger/KontniPlanPodaci.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace vrk;
namespace KP = ledger::KontniPlanPodaci;

// Drives the chart-of-accounts data functions against a real database, with the whole set of tests
// repeated for each dialect row. Before a test, init builds a new fixture with the same five
// accounts, and the tests compare the chart as one comma-joined string of codes. The import tests
// follow one path: write a file with snimiXml, change the file or the table, import, then check
// the result, the message and the accounts left. Turnover matters throughout, because an import
// that deletes first spares the accounts with entries, so tests add their entries before they
// import.
class TstKontniPlanPodaci : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // The query must return a column named Konto and should order its rows, since the codes are
    // joined as they come. A query that fails to open gives a marker no expected list equals, so
    // it can't pass for an empty result, which gives an empty string.
    QString konta(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, p))
            return QStringLiteral("<greška>");
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("Konto")).toString();
        return out.join(u',');
    }
    // No filter on activity, so the inactive 6010 belongs to every expected list.
    QString plan() { return konta(QStringLiteral("SELECT Konto FROM KontniPlan ORDER BY Konto")); }
    // The new chart's file, made from rows of a scratch Kp11.
    void fajlNovogPlana(const QStringList& redovi)
    {
        // Each entry reads "Konto|Opis|KontoStari". The table serves only to give the file its
        // columns and is dropped at the end, because otvoriNoviKontniPlan reads the file only when
        // Kp11 isn't there yet.
        QVERIFY(db::createTableIfMissing(f->con(), db::templates::kp11Table()));
        for (const QString& r : redovi) {
            // The first two parts are indexed directly, so an entry needs at least one bar. The
            // third goes through value(), which gives an empty string when it is missing; either
            // way an empty old code is stored as NULL, as for "435|Dobavljači|".
            const QStringList d = r.split(u'|');
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kp11 (Konto, Opis, KontoStari) VALUES (?, ?, ?)"),
                                     {d[0], d[1], d.value(2).isEmpty() ? QVariant() : QVariant(d[2])}));
        }
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Kp11 ORDER BY Konto"), f->con()));
        QVERIFY(KP::snimiXml(rs, db::runState().PutBaze + QStringLiteral("/KP11.xml")));
        // Closed before the drop, so that no open recordset still stands on the table.
        rs.close();
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE Kp11")));
    }

private slots:
    // Global data: QtTest runs every test function once for each row added here, and init reads
    // the row's dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        // The fixture is let go before the skip, so a database that isn't configured skips the
        // test and doesn't fail it.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        // The first flag becomes Analitika, the second Aktivan. 2020 is the one account with
        // Analitika set, which the copy into the new chart reads back as 1.
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji"), true));
        QVERIFY(f->konto(QStringLiteral("4330"), QStringLiteral("Dobavljači")));
        QVERIFY(f->konto(QStringLiteral("6000"), QStringLiteral("Prihodi")));
        // The one inactive account. It tells the queries for active accounts from the others, and
        // shows whether an import brings Aktivan back as 0.
        QVERIFY(f->konto(QStringLiteral("6010"), QStringLiteral("Ugašen prihod"), false, false));
        QVERIFY(f->konto(QStringLiteral("6020"), QStringLiteral("Prihod od prodaje")));
    }
    void cleanup() { f.reset(); }

    void queries_data()
    {
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<bool>("sva");
        QTest::addColumn<bool>("promet");
        QTest::addColumn<QString>("konta");
        QTest::newRow("active") << "" << false << false << "2020,4330,6000,6020";
        QTest::newRow("all") << "" << true << false << "2020,4330,6000,6010,6020";
        // Only 4330 and 6010 get entries in the test, and 6010 comes up although it is inactive:
        // turnover alone decides here.
        QTest::newRow("turnover, inactive too") << "" << false << true << "4330,6010";
        QTest::newRow("class 6") << "6" << false << false << "6000,6020";
        // With both switches on, "all" wins: 6000 and 6020 are listed though they have no
        // turnover.
        QTest::newRow("class 6, all") << "6" << true << true << "6000,6010,6020";
        QTest::newRow("class 6, turnover") << "6" << false << true << "6010";
        // The class is a prefix of any length: "60" fits 6000, 6010 and 6020, and 6010 drops out
        // as inactive.
        QTest::newRow("two characters") << "60" << false << false << "6000,6020";
        // The expected list is empty and not the failure marker, so the query has to run and find
        // nothing. An apostrophe pasted into the SQL text would break the statement.
        QTest::newRow("apostrophe is a class like any") << "6'" << true << false << "";
    }
    void queries()
    {
        QFETCH(QString, klasa);
        QFETCH(bool, sva);
        QFETCH(bool, promet);
        QFETCH(QString, konta);
        // The two entries carry their amounts on opposite sides, 10/0 and 0/10, so turnover on
        // either side must count.
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        QVERIFY(f->stavka("Promet", "1", 2, "6010", "0", "10"));
        const KP::Upit u = KP::upitKontnogPlana(klasa, sva, promet);
        // The fetched variable konta hides the method of that name, hence this->. The SQL and its
        // parameters come as a pair and must be passed together.
        QCOMPARE(this->konta(u.sql, u.params), konta);
        // Entries count whatever the account's state: the inactive 6010 has one, the active 6000
        // has none.
        QVERIFY(KP::imaKnjizenja(f->con(), QStringLiteral("6010")));
        QVERIFY(!KP::imaKnjizenja(f->con(), QStringLiteral("6000")));
    }

    void yearOfTheNewChart()
    {
        // Only 2011 with the flag off gives true; the flag alone turns the same year to false.
        QVERIFY(KP::godinaNovogKontnogPlana(QStringLiteral("2011"), false));
        QVERIFY(!KP::godinaNovogKontnogPlana(QStringLiteral("2011"), true));
        QVERIFY(!KP::godinaNovogKontnogPlana(QStringLiteral("2012"), false));
    }

    // Written as the window shows it, read back whole; a delete first keeps
    // the accounts with turnover, whose rows of the file are skipped.
    void exportAndImport()
    {
        // This entry makes 4330 the one account that the delete before the import must spare.
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        ado::Recordset rs;
        // "All" is switched on so that the inactive 6010 gets into the file; the import deletes it
        // and could not bring it back otherwise.
        QVERIFY(rs.open(KP::upitKontnogPlana(QString(), true, false).sql, f->con(), ado::CursorType::Static,
                        ado::LockType::Optimistic));
        // The file name as the export writes it, found again in another case.
        const QString fajl = db::runState().ProgramFolder + QStringLiteral("/kontniplan.xml");
        QVERIFY(KP::snimiXml(rs, fajl));
        QCOMPARE(QFileInfo(KP::fajlKontnogPlana(db::runState().ProgramFolder)).fileName(), QStringLiteral("kontniplan.xml"));
        rs.close();
        // Two changes that the import must treat differently: 4330 has turnover and keeps its new
        // name, while 9999 has none, isn't in the file, and must be gone afterwards.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KontniPlan SET Opis = 'Promenjen' WHERE Konto = '4330'")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('9999', 'Višak', 0, 0)")));
        // The last argument asks for the delete first. It removes 2020, 6000, 6010, 6020 and 9999;
        // of the file's five rows four are inserted and 4330 is skipped as a duplicate, which is
        // the 1 in the transfer text below.
        QVERIFY(KP::uveziKontniPlan(f->con(), KP::fajlKontnogPlana(db::runState().ProgramFolder), true));
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = '4330'")), QStringLiteral("Promenjen"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Aktivan FROM KontniPlan WHERE Konto = '6010'")), QStringLiteral("0"));
        QVERIFY(ModSQLBuild::TekstPrenosa().contains(QLatin1String("ignorisano zbog dupliranja 1")));

        // A file that adds nothing: the delete that came first is undone.
        QVERIFY(!KP::uveziKontniPlan(f->con(), KP::fajlKontnogPlana(db::runState().ProgramFolder), false));
        // A file with 4330 alone. The delete would take the four accounts without turnover, and
        // the single row is a duplicate, so nothing is inserted. Without the rollback the chart
        // would be left as just "4330".
        const KP::Upit samo4 = KP::upitKontnogPlana(QStringLiteral("4"), true, false);
        QVERIFY(rs.open(samo4.sql, f->con(), ado::CursorType::Static, ado::LockType::Optimistic, samo4.params));
        QVERIFY(KP::snimiXml(rs, fajl));
        rs.close();
        QString why;
        QVERIFY(!KP::uveziKontniPlan(f->con(), KP::fajlKontnogPlana(db::runState().ProgramFolder), true, &why));
        QVERIFY(why.contains(QLatin1String("nije prenet")));
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
        // A refused import must also end the transaction it began, or the next statements on this
        // connection would fall into it.
        QVERIFY(!f->con().inTransaction());

        // A spoiled file: named with the line, nothing written.
        QFile pokvaren(fajl);
        QVERIFY(pokvaren.open(QIODevice::WriteOnly));
        // The tag opened on the third line is never closed, so the parser stumbles on the "<" that
        // begins the fourth. That is why the message must say "red 4".
        pokvaren.write("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'>\n<s:Schema>\n<broken\n</xml>");
        pokvaren.close();
        QVERIFY(!KP::uveziKontniPlan(f->con(), fajl, true, &why));
        QVERIFY2(why.contains(QLatin1String("kontniplan.xml")) && why.contains(QLatin1String("red 4")), qPrintable(why));
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
    }

    void hostileChartRefusedWhole_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("polje");
        QTest::addColumn<QString>("vrednost");  // "~": the attribute left out
        QTest::addColumn<QString>("naziv");     // what the message names
        // Longer than the column Opis takes, as the 25 digits below are for Konto.
        const QString duga = QString(300, u'o');
        for (const QString& t : {QStringLiteral("KontniPlan"), QStringLiteral("Kp11")}) {
            // The table's name goes into each row's tag, so the ten cases stay distinct when they
            // are repeated for the second table.
            const auto red = [&](const char* ime, const char* polje, const QString& v, const QString& naziv) {
                QTest::newRow(qPrintable(t + u' ' + QLatin1String(ime))) << t << QString::fromLatin1(polje) << v << naziv;
            };
            red("no account", "Konto", QStringLiteral("~"), QStringLiteral("kolona Konto nema vrednost"));
            red("empty account", "Konto", QString(), QStringLiteral("kolona Konto nema vrednost"));
            red("long account", "Konto", QString(25, u'7'), QStringLiteral("koloni Konto"));
            // This and the next two are words that common floating-point parsers accept as
            // numbers, so a check that merely asks whether the text converts would let them
            // through to an integer column.
            red("nan", "Analitika", QStringLiteral("nan"), QStringLiteral("\"nan\" ne odgovara koloni Analitika"));
            red("inf", "Analitika", QStringLiteral("inf"), QStringLiteral("\"inf\""));
            red("-Infinity", "Analitika", QStringLiteral("-Infinity"), QStringLiteral("\"-Infinity\""));
            red("text", "Analitika", QStringLiteral("abc"), QStringLiteral("\"abc\""));
            // A valid floating-point number, but far beyond any integer column's range.
            red("huge", "Analitika", QStringLiteral("1e300"), QStringLiteral("\"1e300\""));
            red("decimal", "Analitika", QStringLiteral("12,5"), QStringLiteral("\"12,5\""));
            red("long name", "Opis", duga, QStringLiteral("koloni Opis"));
        }
    }
    // A chart with one row that does not fit is refused whole before the
    // accounts without turnover are deleted, naming the table, the row and
    // the value; the sound file then goes in whole, and again adds nothing.
    void hostileChartRefusedWhole()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, polje);
        QFETCH(QString, vrednost);
        QFETCH(QString, naziv);
        const bool novi = tabela == QLatin1String("Kp11");
        if (novi) {
            QVERIFY(db::createTableIfMissing(f->con(), db::templates::kp11Table()));
            // Kp11 gets the same five accounts as KontniPlan, so the row count, the spoiled row
            // and the expected codes are the same for both tables.
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kp11 (Konto, Opis) SELECT Konto, Opis FROM KontniPlan")));
        }
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        const QString upit = QStringLiteral("SELECT Konto FROM %1 ORDER BY Konto").arg(tabela);
        const QString pre = konta(upit);
        const QString fajl = novi ? KP::fajlNovogKontnogPlana(db::runState().PutBaze)
                                  : db::runState().ProgramFolder + QStringLiteral("/KontniPlan.xml");
        {
            // The block ends the recordset before the import works on the same table.
            ado::Recordset rs;
            QVERIFY(rs.open(QStringLiteral("SELECT * FROM %1 ORDER BY Konto").arg(tabela), f->con()));
            QVERIFY(KP::snimiXml(rs, fajl));
        }
        ado::XmlRowset zdrav;
        // The file is read back and changed in memory, then written by the same class. It stays
        // well-formed XML, so a refusal can only come from the one value that doesn't fit.
        QVERIFY(db::procitajFajlTabele(fajl, zdrav));
        QCOMPARE(zdrav.rows.size(), 5);
        // The fourth account's row spoiled.
        ado::XmlRowset los = zdrav;
        const int kolona = los.indexOf(polje);
        // A misspelled column name would give a negative index, and the assignment below would
        // write outside the row.
        QVERIFY(kolona >= 0);
        // Index 3 is the fourth row, 6010, and the message counts from one: "red 4". A null
        // optional leaves the attribute out, while an empty string writes it empty; both cases
        // expect the same message for Konto.
        los.rows[3][kolona] = vrednost == QLatin1String("~") ? std::nullopt : std::optional<QString>(vrednost);
        // Opening for writing cuts off the old content, and the file closes as the lambda returns,
        // so the import reads it complete.
        const auto upisi = [&](const ado::XmlRowset& r) {
            QFile out(fajl);
            return out.open(QIODevice::WriteOnly) && r.write(out);
        };
        QVERIFY(upisi(los));
        QString why;
        QVERIFY(!(novi ? KP::uveziNoviKontniPlan(f->con(), fajl, &why) : KP::uveziKontniPlan(f->con(), fajl, true, &why)));
        QVERIFY2(why.contains(QStringLiteral("tabela %1, red 4: ").arg(tabela)) && why.contains(naziv, Qt::CaseInsensitive)
                     && why.contains(QStringLiteral("kontni plan je ostao kakav je bio")),
                 qPrintable(why));
        QCOMPARE(konta(upit), pre);
        // Checked in the Kp11 cases too: a refused new chart must leave the old one alone.
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
        QVERIFY(!f->con().inTransaction());

        QVERIFY(upisi(zdrav));
        QVERIFY2(novi ? KP::uveziNoviKontniPlan(f->con(), fajl, &why) : KP::uveziKontniPlan(f->con(), fajl, true, &why),
                 qPrintable(why));
        QCOMPARE(konta(upit), pre);
        // 6020 stands after the row that was spoiled, so its name shows that the import went past
        // that place.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM %1 WHERE Konto = '6020'").arg(tabela)),
                 QStringLiteral("Prihod od prodaje"));
        // The same file again: nothing to add, nothing changed.
        if (!novi) {
            // Without the delete all five rows are duplicates, so nothing is added and the import
            // reports failure. Kp11 is left out because its import replaces the rows and would
            // succeed again.
            QVERIFY(!KP::uveziKontniPlan(f->con(), fajl, false, &why));
            QVERIFY2(why.contains(QLatin1String("nije prenet nijedan konto")), qPrintable(why));
            QCOMPARE(plan(), pre);
        }
    }

    void brokenChartFileRefused_data()
    {
        QTest::addColumn<QByteArray>("izmena");  // "cut:N" keeps the first N bytes of the last row's end
        QTest::newRow("cut at a row") << QByteArray("cut-row");
        QTest::newRow("cut inside a row") << QByteArray("cut-inside");
        QTest::newRow("no byte") << QByteArray("empty");
        QTest::newRow("garbage") << QByteArray("garbage");
        QTest::newRow("NUL") << QByteArray("nul");
        QTest::newRow("escape") << QByteArray("esc");
        QTest::newRow("escape as a reference") << QByteArray("escref");
        QTest::newRow("a Latin-1 byte") << QByteArray("latin1");
    }
    // A file that is not a whole, well-formed rowset is refused before the
    // accounts without turnover are deleted, naming the line.
    void brokenChartFileRefused()
    {
        QFETCH(QByteArray, izmena);
        const QString fajl = db::runState().ProgramFolder + QStringLiteral("/KontniPlan.xml");
        {
            ado::Recordset rs;
            QVERIFY(rs.open(QStringLiteral("SELECT * FROM KontniPlan ORDER BY Konto"), f->con()));
            QVERIFY(KP::snimiXml(rs, fajl));
        }
        QFile in(fajl);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Kept as bytes, since some edits make text that a string conversion would alter: a lone
        // 0xE8 is not valid UTF-8 before "i". The NUL edit gives its length, 9 + 1 + 7 = 17,
        // because a plain literal would end at the NUL. XML 1.0 forbids the escape character even
        // when written as a reference.
        QByteArray b = in.readAll();
        in.close();
        const qsizetype zadnji = b.lastIndexOf("<z:row");
        QVERIFY(zadnji > 0);
        // The first cut ends right after the last row's "/>": every row is whole and only the
        // closing tags are missing, so an importer that took rows as they came would notice too
        // late. The second keeps 12 bytes from "<z:row", which ends inside the row's tag.
        if (izmena == "cut-row")
            b = b.left(b.indexOf("/>", zadnji) + 2);
        else if (izmena == "cut-inside")
            b = b.left(zadnji + 12);
        else if (izmena == "empty")
            b.clear();
        else if (izmena == "garbage")
            b = "ovo nije kontni plan\n";
        else if (izmena == "nul")
            b.replace("Prihod od prodaje", QByteArray("Prihod od\0prodaje", 17));
        else if (izmena == "esc")
            b.replace("Prihod od prodaje", "Prihod od\x1bprodaje");
        else if (izmena == "escref")
            b.replace("Prihod od prodaje", "Prihod od&#27;prodaje");
        else if (izmena == "latin1")
            b.replace("Dobavljači", "Dobavlja\xe8i");
        QFile out(fajl);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(b);
        out.close();
        QString why;
        QVERIFY(!KP::uveziKontniPlan(f->con(), fajl, true, &why));
        QVERIFY2(why.startsWith(QStringLiteral("Fajl %1 nije ispravan (red ").arg(QDir::toNativeSeparators(fajl))), qPrintable(why));
        // No account has entries in this test, so a delete that stayed in force would have emptied
        // the chart.
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
    }

    void emptyChartRefused()
    {
        ado::Recordset rs;
        // No account has this code, so the file is well-formed with its columns described but
        // without a row. It must be refused for being empty, with no line number in the message.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM KontniPlan WHERE Konto = 'nema'"), f->con()));
        const QString fajl = db::runState().ProgramFolder + QStringLiteral("/KontniPlan.xml");
        QVERIFY(KP::snimiXml(rs, fajl));
        QString why;
        QVERIFY(!KP::uveziKontniPlan(f->con(), fajl, true, &why));
        QCOMPARE(why, QStringLiteral("Fajl %1 nema nijedan konto; kontni plan je ostao kakav je bio.")
                          .arg(QDir::toNativeSeparators(fajl)));
        QCOMPARE(plan(), QStringLiteral("2020,4330,6000,6010,6020"));
    }

    // The first opening in the year of the change makes Kp11 from its file
    // and maps the old accounts; the next finds it there.
    void newChartOpening()
    {
        // With no file and no table, the opening reports NemaFajla and must not leave an empty
        // Kp11, which later openings would take for a finished one.
        QCOMPARE(KP::otvoriNoviKontniPlan(f->con(), db::runState().PutBaze, true), KP::NoviKp::NemaFajla);
        QVERIFY(!KP::postojiNoviKontniPlan(f->con()));
        fajlNovogPlana({QStringLiteral("204|Kupci|2020"), QStringLiteral("435|Dobavljači|"),
                        QStringLiteral("4350|Dobavljači u zemlji|4330")});
        QString why;
        QCOMPARE(KP::otvoriNoviKontniPlan(f->con(), db::runState().PutBaze, true, &why), KP::NoviKp::Napravljen);
        QCOMPARE(konta(QStringLiteral("SELECT Konto FROM Kp11 ORDER BY Konto")), QStringLiteral("204,435,4350"));
        // jedan gives the first row with its columns joined by a bar, so this checks 2020 only;
        // 4330 is read separately below. The mapping runs from KontoStari in Kp11 to KontoNovi in
        // KontniPlan: "204|Kupci|2020" sets 2020 to 204.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Konto, KontoNovi FROM KontniPlan WHERE KontoNovi IS NOT NULL ORDER BY Konto")),
                 QStringLiteral("2020|204"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT KontoNovi FROM KontniPlan WHERE Konto = '4330'")), QStringLiteral("4350"));
        // The file still holds 204, so its absence after the next opening proves that the existing
        // table was kept and the file not read again.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Kp11 WHERE Konto = '204'")));
        QCOMPARE(KP::otvoriNoviKontniPlan(f->con(), db::runState().PutBaze, true), KP::NoviKp::Postoji);
        QCOMPARE(konta(QStringLiteral("SELECT Konto FROM Kp11 ORDER BY Konto")), QStringLiteral("435,4350"));
        // The new chart's import replaces its rows.
        QVERIFY(KP::uveziNoviKontniPlan(f->con(), KP::fajlNovogKontnogPlana(db::runState().PutBaze)));
        QCOMPARE(konta(QStringLiteral("SELECT Konto FROM Kp11 ORDER BY Konto")), QStringLiteral("204,435,4350"));

        // A typed code in a synthetic account the new chart has is copied
        // with the old account's name and flags.
        ado::Recordset rsAcc, staro;
        // Opened with optimistic locking because prepisiUNoviKP adds its row through this
        // recordset; the old account's recordset is only read.
        QVERIFY(rsAcc.open(QStringLiteral("SELECT * FROM Kp11 ORDER BY Konto"), f->con(), ado::CursorType::Static,
                           ado::LockType::Optimistic));
        QVERIFY(staro.open(QStringLiteral("SELECT * FROM KontniPlan WHERE Konto = '2020'"), f->con()));
        QVERIFY(KP::PostojiUNovomKP(&rsAcc, QStringLiteral("435")));
        QVERIFY(!KP::PostojiUNovomKP(&rsAcc, QStringLiteral("4351")));
        // Without a recordset the answer is true, even for a code the chart doesn't have.
        QVERIFY(KP::PostojiUNovomKP(nullptr, QStringLiteral("4351")));
        QVERIFY(KP::prepisiUNoviKP(rsAcc, QStringLiteral("4351"), staro));
        QVERIFY(KP::PostojiUNovomKP(&rsAcc, QStringLiteral("4351")));
        // The name and Analitika come from 2020, not from the synthetic 435, and KontoStari
        // records the account copied from.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis, Analitika, Kupci, KontoStari, Aktivan FROM Kp11 WHERE Konto = '4351'")),
                 QStringLiteral("Kupci u zemlji|1|0|2020|1"));
    }

    void newChartOpeningIsOneStep()
    {
        // A file that adds nothing leaves no Kp11 behind, and no mapping.
        fajlNovogPlana({});
        QString why;
        QCOMPARE(KP::otvoriNoviKontniPlan(f->con(), db::runState().PutBaze, true, &why), KP::NoviKp::Greska);
        QVERIFY(!KP::postojiNoviKontniPlan(f->con()));
        // Declining the import makes the table empty.
        QCOMPARE(KP::otvoriNoviKontniPlan(f->con(), db::runState().PutBaze, false), KP::NoviKp::Napravljen);
        // The file without rows is still there and made the opening above fail; success now shows
        // that with the last argument false it isn't used.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Kp11")), QStringLiteral("0"));
    }

    void structureChange()
    {
        // Added before the change, so that Promet has a row whose KontoStari must be filled from
        // its Konto.
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        QVERIFY(KP::ModiStruKP(f->con()));
        // All five accounts, the inactive one included, must carry their own code as the old one
        // and no new code yet.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE KontoStari = Konto AND KontoNovi IS NULL")),
                 QStringLiteral("5"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT KontoStari, KontoNovi FROM Promet")), QStringLiteral("4330|<null>"));
        // A second run adds nothing and fills again.
        QVERIFY(KP::ModiStruKP(f->con()));
    }
};

// The class declares Q_OBJECT inside a .cpp, so its moc output has to be included here, after the
// full definition.
VRK_TEST_MAIN(TstKontniPlanPodaci)
#include "tst_kontniplanpodaci.moc"
