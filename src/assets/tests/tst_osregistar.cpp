// The register's tables and its work without a window, on both databases:
// the new firm-year's lists and rows, lists made in an older book (all or
// nothing), the proposal of inventory numbers, the split of an asset into
// pieces, the card and the movement lists.
#include "testsupport/TestMain.h"
#include "AssetsFixture.h"
#include "assets/AssetsServices.h"
#include "assets/register/OSRegistar.h"
#include "assets/register/OSSifarnici.h"
#include "db/SchemaUpgrade.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::assets;

using test::iznos;

// Runs the asset register's functions against a freshly opened book and compares what they leave
// in the tables, once on SQLite and once on PostgreSQL. The test object owns one fixture, made
// before a test row and dropped after it, so no test sees another's data and they can run in any
// order. A test brings the book into the wanted state with raw SQL, calls the function under test,
// then reads the tables back as text. The upgrade tests run the assets' steps twice, because a
// second opening must change nothing.
class TstOSRegistar : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;

    // Turns a query into one string per row with the fields joined by '|', so a whole result
    // compares with a plain list. A query that fails to open gives a single "greska: ..." row
    // instead of an empty list, so the failed comparison prints the database's error and cannot
    // pass for an empty result.
    QStringList redovi(const QString& sql)
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con()))
            return {QStringLiteral("greska: ") + rs.lastError().description};
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // Exact number columns go through iznos, which writes two decimals, so a rate of
                // 12.5 reads 12.50 on both databases. The other types, whole numbers among them,
                // keep their own text.
                const int t = rs.field(i).type();
                r << (t == int(ado::DataType::Currency) || t == int(ado::DataType::Numeric) || t == int(ado::DataType::Decimal)
                          ? iznos(v)
                          : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // Brings the book into its older state. OSKonta is left in place on purpose:
    // olderBookListsMade needs a list that exists but has no rows, beside the four that are
    // missing.
    bool dropLists()
    {
        return f->izvrsi({QStringLiteral("DROP TABLE OSPorGrupa"), QStringLiteral("DROP TABLE OSAmGrupa"),
                          QStringLiteral("DROP TABLE OSKomGrupa"), QStringLiteral("DROP TABLE OsLokacije")});
    }

private slots:
    // These are global data rows: Qt Test repeats the test functions for each row, and within it
    // for each row of the function's own data.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect comes from the global row, so it can be fetched here although init has no
        // data of its own.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        if (!f->open(dialect)) {
            // QSKIP returns from init at once, so the fixture that did not open is let go first.
            // The test body is then not run for this row.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    // A new firm-year holds every list with its rows, the rates exact.
    void newYearLists()
    {
        // The expected rates are written with two decimals because redovi formats exact types that
        // way. A rate column of a whole-number type would read "5" here, not "5.00".
        QCOMPARE(redovi(QStringLiteral("SELECT Grupa, Naziv, Stopa FROM OSPorGrupa ORDER BY Grupa")),
                 (QStringList{QStringLiteral("1|I Grupa|5.00"), QStringLiteral("2|II Grupa|10.00"),
                              QStringLiteral("3|III Grupa|15.00"), QStringLiteral("4|IV Grupa|20.00"),
                              QStringLiteral("5|V Grupa|25.00")}));
        QCOMPARE(redovi(QStringLiteral("SELECT GrupaAm, Stopa FROM OSAmGrupa ORDER BY GrupaAm")),
                 (QStringList{QStringLiteral("000|0.00"), QStringLiteral("001|12.50"), QStringLiteral("002|20.00"),
                              QStringLiteral("003|4.00")}));
        // No ORDER BY is needed, since the list starts with a single row. Its key 000 is the group
        // olderBookListsMade expects on the assets.
        QCOMPARE(redovi(QStringLiteral("SELECT GrupaKom, Naziv FROM OSKomGrupa")),
                 QStringList{QStringLiteral("000|Neraspoređena oprema")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSKonta")), QStringLiteral("10"));
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Lokacija, Naziv FROM OsLokacije")),
                 QStringList{QStringLiteral("000|000|Zakednička lokacija")});
        // The place columns take a location code of ten characters.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija) VALUES ('1000000001', '01')"),
                           QStringLiteral("INSERT INTO OSPopis (Broj, InvBroj, Nalaz) VALUES (1, '1', '1000000001000  01')")}));
    }

    // An older book: each missing list made with its rows, every asset put
    // into the commercial group; an empty list that exists stays empty.
    void olderBookListsMade()
    {
        QVERIFY(dropLists());
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        // 'X' is a group that is not in the list, so the later check for '000' can pass only if
        // making the list rewrote the asset. OSKonta loses its rows but stays as a table.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET GrupaKom = 'X'"), QStringLiteral("DELETE FROM OSKonta")}));
        ado::Recordset rs;
        int napravljeno = 0;
        // One recordset serves all the lists in turn, so opening a list must also work on a
        // recordset that still holds the one before.
        for (const SifarnikKombo& s : sifarniciKomba()) {
            QString why;
            const Ucitavanje u = OtvoriSifarnik(f->con(), s, rs, &why);
            // Both good outcomes are accepted here, and the count below tells them apart. On an
            // error the text in why is printed with the failure.
            QVERIFY2(u == Ucitavanje::Otvoren || u == Ucitavanje::Napravljen, qPrintable(why));
            // The comparison adds 1 for a list that had to be made and 0 for one that was just
            // opened.
            napravljeno += u == Ucitavanje::Napravljen;
            // The list of accounts was emptied, not dropped. Filling it again would bring back
            // rows the user had deleted, so it must open with none. QLatin1String compares the
            // text of the names, not their addresses.
            if (QLatin1String(s.kombo) == QLatin1String("cboKonto"))
                QCOMPARE(rs.recordCount(), 0);
        }
        // Four lists were dropped, so exactly four must report being made. A fifth would mean that
        // an existing list was made again.
        QCOMPARE(napravljeno, 4);
        QCOMPARE(f->jedan(QStringLiteral("SELECT GrupaKom FROM Osn")), QStringLiteral("000"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPorGrupa")), QStringLiteral("5"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv FROM OsLokacije WHERE Objekat = '000'")),
                 QStringLiteral("Zakednička lokacija"));
    }

    // A row that fails leaves its list unmade: no table, no half of the rows.
    void failedRowLeavesNothing()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSAmGrupa")}));
        // This local list hides the member function redovi for the rest of the test.
        QList<db::TemplateRow> redovi = db::templates::osSifarnikRows(QStringLiteral("OSAmGrupa"));
        // The copy goes in at the third place, so two rows are already written when the repeated
        // key fails. A failure on the very first row would not show that earlier rows are undone
        // too.
        redovi.insert(2, redovi.first());  // the key "000" twice
        QString why;
        QVERIFY(!KreirajSifarnik(f->con(), QStringLiteral("OSAmGrupa"), redovi, &why));
        QVERIFY(!why.isEmpty());
        // The table itself must be gone as well, so making it and filling it belong to one
        // transaction. A table left behind would count as an existing list at the next opening and
        // would not be filled.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSAmGrupa"), db::RelationKind::Table));
        // The commercial list whose asset update fails (no register) is not made either.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet"), QStringLiteral("DROP TABLE Osn"),
                           QStringLiteral("DROP TABLE OSKomGrupa")}));
        // The overload without rows takes the list's standard rows by its name.
        QVERIFY(!KreirajSifarnik(f->con(), QStringLiteral("oskomgrupa"), &why));
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSKomGrupa"), db::RelationKind::Table));
        // A missing location table is not taken for a missing code list.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Objekat")}));
        ado::Recordset rs;
        // The position in sifarniciKomba matters: entry 1 must be the list whose query reads
        // Objekat. Its failure has to come back as Greska, not lead to making a code list. The
        // casts to int let QCOMPARE print both values.
        QCOMPARE(int(OtvoriSifarnik(f->con(), sifarniciKomba().at(1), rs, &why)), int(Ucitavanje::Greska));
    }

    // The server's whole-number rate of an older book becomes exact.
    void olderRateColumnUpgraded()
    {
        // The older table is built by hand with Stopa as INTEGER and one row, so the upgrade has
        // to convert a column that already holds data.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPorGrupa"),
                           QStringLiteral("CREATE TABLE OSPorGrupa (Grupa INTEGER NOT NULL PRIMARY KEY, Naziv VARCHAR(50), "
                                          "Stopa INTEGER)"),
                           QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa) VALUES (1, 'I', 5)")}));
        db::SchemaUpgrade u(f->con());
        for (const db::UpgradeStep& s : upgradeSteps())
            u.add(s);
        QVERIFY(u.run());
        // The half is the proof: a PostgreSQL INTEGER column would round 12.5 to 13. SQLite would
        // keep 12.5 even in an INTEGER column, so there this checks mainly that the steps run
        // without error.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE OSPorGrupa SET Stopa = 12.5")}));
        QCOMPARE(iznos(f->con().scalar(QStringLiteral("SELECT Stopa FROM OSPorGrupa"))), QStringLiteral("12.50"));
        // The steps must also succeed on a book that already has the exact column.
        QVERIFY(u.run());
    }

    // An older book's movement table gets the index of an asset's lines,
    // and a second opening leaves it be.
    void olderBookGetsLineIndex()
    {
        const bool pg = f->con().dialect() == ado::Dialect::Postgres;
        // Each database lists its indexes in its own catalog. PostgreSQL folds unquoted names to
        // lower case while SQLite keeps them as written, so both sides are lowered before
        // comparing.
        const QString sql = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE lower(indexname) = 'ospromet_invbroj'")
                               : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                                "lower(name) = 'ospromet_invbroj'");
        // A new book has the index from its template, before any upgrade step runs.
        QCOMPARE(f->con().scalar(sql).toInt(), 1);
        QVERIFY(f->izvrsi({QStringLiteral("DROP INDEX OSPromet_InvBroj")}));
        // Makes sure the index is really gone; otherwise the count of 1 after the upgrade would
        // prove nothing.
        QCOMPARE(f->con().scalar(sql).toInt(), 0);
        db::SchemaUpgrade u(f->con());
        for (const db::UpgradeStep& s : upgradeSteps())
            u.add(s);
        QVERIFY(u.run());
        QCOMPARE(f->con().scalar(sql).toInt(), 1);
        QVERIFY(u.run());
        // The count stays 1: the second run neither fails on the existing index nor drops it.
        QCOMPARE(f->con().scalar(sql).toInt(), 1);
    }

    // The register keeps room on its pages for the rows a document
    // rewrites; an older book's register gets it at the next opening, with
    // its rows as they were.
    void olderRegisterGetsRoomForRewrites()
    {
        const bool pg = f->con().dialect() == ado::Dialect::Postgres;
        // Reads the table's storage options as text. A table without options has NULL there, which
        // becomes an empty string. SQLite has no such setting, so the answer is empty there at
        // every point, and what the test checks is that the upgrade runs and keeps the row.
        auto opcije = [this, pg]() {
            return pg ? f->con()
                            .scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class "
                                                   "WHERE oid = to_regclass('osn')"))
                            .toString()
                      : QString();
        };
        const QString trazeno = pg ? QStringLiteral("fillfactor=80") : QString();
        QCOMPARE(opcije(), trazeno);
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        if (pg)
            QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Osn RESET (fillfactor)")}));
        // Confirms the older state before the upgrade, so that the value found afterwards must
        // come from the upgrade step.
        QCOMPARE(opcije(), QString());
        db::SchemaUpgrade u(f->con());
        for (const db::UpgradeStep& s : upgradeSteps())
            u.add(s);
        QVERIFY(u.run());
        QCOMPARE(opcije(), trazeno);
        QVERIFY(u.run());
        QCOMPARE(opcije(), trazeno);
        QCOMPARE(redovi(QStringLiteral("SELECT InvBroj, Naziv FROM Osn")), QStringList{QStringLiteral("000001|Sto")});
    }

    // Each row gives the numbers already in the register and the number expected next, padded to
    // six digits.
    void proposal_data()
    {
        QTest::addColumn<QStringList>("postoje");
        QTest::addColumn<QString>("predlog");
        QTest::newRow("empty") << QStringList{} << QStringLiteral("000001");
        // The largest number is 999, although it was entered first; one more, padded, is 001000.
        QTest::newRow("999") << QStringList{QStringLiteral("000999"), QStringLiteral("000005")} << QStringLiteral("001000");
        // 100000 still counts as the largest number, so the next one is 100001.
        QTest::newRow("range end") << QStringList{QStringLiteral("100000")} << QStringLiteral("100001");
        // 100001 lies beyond the range and is not counted. The largest stays 100000, and the
        // proposal is 100001 again.
        QTest::newRow("past the range") << QStringList{QStringLiteral("100000"), QStringLiteral("100001")}
                                        << QStringLiteral("100001");
        // The largest is chosen as text, not by value: "05" sorts after "000123", so the proposal
        // is 5 + 1 and not 124.
        QTest::newRow("text order") << QStringList{QStringLiteral("05"), QStringLiteral("000123")} << QStringLiteral("000006");
        // "0A" sorts last but is no number, so there is nothing to add one to. The number of
        // assets is used instead: 2 + 1 gives 000003.
        QTest::newRow("not numeric") << QStringList{QStringLiteral("000001"), QStringLiteral("0A")} << QStringLiteral("000003");
        // As text both "ABC" and "2000000" sort after 100000, so neither counts and the numbering
        // starts as in an empty register.
        QTest::newRow("outside only") << QStringList{QStringLiteral("ABC"), QStringLiteral("2000000")} << QStringLiteral("000001");
    }
    void proposal()
    {
        QFETCH(QStringList, postoje);
        QFETCH(QString, predlog);
        for (const QString& b : postoje)
            QVERIFY(f->sredstvo(b, QStringLiteral("S ") + b));
        // ok starts false, so the check below also proves that the function reports success and
        // does not just return a default.
        bool ok = false;
        QCOMPARE(PredlogInvBroja(f->con(), &ok), predlog);
        QVERIFY(ok);
    }

    void numericCodeAndDuplicate()
    {
        // An empty register has no largest code, and the first one is 1.
        QCOMPARE(SledecaSifra(f->con()), 1);
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("A")));
        // The apostrophe would end a text literal early if the number were pasted into the SQL as
        // it stands; the lookup below must find it all the same.
        QVERIFY(f->sredstvo(QStringLiteral("O'1"), QStringLiteral("B")));
        QVERIFY(SledecaSifra(f->con()) > 1);
        bool ok = false;
        QVERIFY(PostojiInvBroj(f->con(), QStringLiteral("O'1"), &ok));
        QVERIFY(ok);
        // A trailing space makes a different number: the comparison does not trim, so "000001 " is
        // not found although "000001" exists.
        QVERIFY(!PostojiInvBroj(f->con(), QStringLiteral("000001 "), &ok));
    }

    void split_data()
    {
        QTest::addColumn<QStringList>("ostali");
        QTest::addColumn<QString>("inv");
        QTest::addColumn<QStringList>("kopije");
        // The copies continue from the asset's own number: 41 gives 42 and 43.
        QTest::newRow("numeric") << QStringList{} << QStringLiteral("000041")
                                 << QStringList{QStringLiteral("000042"), QStringLiteral("000043")};
        QStringList sto;
        // Builds 000001 to 000119. With ST-A itself the register holds 120 assets, and as ST-A has
        // no number to continue from, the copies start at 121.
        for (int i = 1; i <= 119; ++i)
            sto << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        QTest::newRow("not numeric among 120") << sto << QStringLiteral("ST-A")
                                               << QStringList{QStringLiteral("000121"), QStringLiteral("000122")};
    }
    void split()
    {
        QFETCH(QStringList, ostali);
        QFETCH(QString, inv);
        QFETCH(QStringList, kopije);
        for (const QString& b : ostali)
            QVERIFY(f->sredstvo(b, QStringLiteral("x")));
        QVERIFY(f->sredstvo(inv, QStringLiteral("Stolica"), QStringLiteral("2024-03-01"), 3, QStringLiteral("1250.505")));
        // The value is set apart from the price: 3 x 1250.505 is 3751.515, kept as 3751.52. The
        // account and the group are filled so that their copying can be seen.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET NabavnaVr = 3751.52, Konto = '1460', Grupa = 2 WHERE InvBroj = '")
                           + inv + QStringLiteral("'")}));
        QString why;
        // The 3 counts all the pieces, the original included, so two new assets are made.
        QVERIFY2(KopirajSredstvo(f->con(), inv, 3, &why), qPrintable(why));
        const QString sql = QStringLiteral("SELECT InvBroj, Naziv, Kolicina, NabavnaVr, Konto, Grupa FROM Osn WHERE Naziv = "
                                           "'Stolica' ORDER BY InvBroj");
        QStringList ocekivano;
        // The original keeps its number and drops to quantity 1 like the copies. Each piece must
        // show 1250.50, while a third of 3751.52 rounded to two places would be 1250.51.
        for (const QString& b : QStringList{inv} + kopije)
            ocekivano << b + QStringLiteral("|Stolica|1|1250.50|1460|2");
        // The query orders by number, but the list starts with the original. ST-A belongs after
        // 000121 and 000122, so the expected rows are sorted too.
        ocekivano.sort();
        QCOMPARE(redovi(sql), ocekivano);
        // Every piece keeps a numeric code of its own.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Sifra) FROM Osn WHERE Naziv = 'Stolica'")),
                 QStringLiteral("3"));
    }

    // A number already taken refuses the whole split.
    void splitRefusedOnTakenNumber()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000041"), QStringLiteral("Sto"), QStringLiteral("2024-01-05"), 3));
        QVERIFY(f->sredstvo(QStringLiteral("000042"), QStringLiteral("Drugi")));
        QString why;
        // Splitting 000041 into three needs 000042 and 000043, and the first of them is taken.
        QVERIFY(!KopirajSredstvo(f->con(), QStringLiteral("000041"), 3, &why));
        QCOMPARE(why, QStringLiteral("Inventarski broj 000042 već postoji"));
        // No copy was made, not even the free 000043, and the quantity of the original below is
        // still 3. A partial split would change the total held in the register.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Osn")), QStringLiteral("2"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Kolicina FROM Osn WHERE InvBroj = '000041'")), QStringLiteral("3"));
    }

    // The card: the opening activation of an earlier year's asset, the kinds
    // by name, a line without its document left out, the partner's name.
    void card()
    {
        // The asset dates from 2022 and the card is made for 2024, which is what calls for the
        // opening activation row.
        QVERIFY(f->sredstvo(QStringLiteral("000007"), QStringLiteral("Kombi"), QStringLiteral("2022-05-04"), 1,
                            QStringLiteral("20000")));
        QVERIFY(f->izvrsi(
            {QStringLiteral("UPDATE Osn SET Partner = 'P1', Dobavljac = 'Auto d.o.o.', Objekat = '1001', Lokacija = '01'"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('P2', 'Servis Plus')"),
             QStringLiteral("INSERT INTO OsDok (Broj, Promena, Objekat, Partner) VALUES (-1, 0, '000', NULL)"),
             QStringLiteral("INSERT INTO OsDok (Broj, Promena, Objekat, Lokacija, Partner) VALUES (5, 2, '1001', '01', 'P2')"),
             QStringLiteral("INSERT INTO OsDok (Broj, Promena, Partner) VALUES (6, 101, 'NEMA')"),
             QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos) VALUES "
                            "(-1, 1, '000007', 0, '2024-01-01', 20000)"),
             QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos) VALUES "
                            "(5, 1, '000007', 2, '2024-03-01', 1500)"),
             QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, OtpisanaVr) VALUES "
                            "(6, 1, '000007', 101, '2024-03-31', 166.67)"),
             QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos) VALUES "
                            "(9, 1, '000007', 3, '2024-04-01', 999)")}));
        ado::Recordset rs0, kartica;
        // The card is made for the row rs0 stands on; here that is the single asset in the
        // register.
        QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Osn"), f->con()));
        QVERIFY(NapraviKarticu(f->con(), rs0, QStringLiteral("2024"), kartica));
        QStringList t;
        for (; !kartica.eof(); kartica.moveNext())
            t << QStringList{kartica.value(QStringLiteral("Datum")).toDate().toString(Qt::ISODate),
                             kartica.value(QStringLiteral("Promena")).toString(),
                             iznos(kartica.value(QStringLiteral("NabavnaVr"))),
                             iznos(kartica.value(QStringLiteral("Amortizacija"))),
                             kartica.value(QStringLiteral("Objekat")).toString(),
                             kartica.value(QStringLiteral("NazivFirme")).toString()}
                     .join(u'|');
        // The first row comes from the asset itself, the others from its movements. Iznos shows as
        // NabavnaVr and OtpisanaVr as Amortizacija, so document 6 reads 0.00 and 166.67. Kinds 0
        // and 101 have no name but keep their lines.
        QCOMPARE(t, (QStringList{QStringLiteral("2022-05-04|Aktiviranje|20000.00|0.00|1001|Auto d.o.o."),
                                 QStringLiteral("2024-01-01||20000.00|0.00|000|"),
                                 QStringLiteral("2024-03-01|Dogradnja|1500.00|0.00|1001|Servis Plus"),
                                 QStringLiteral("2024-03-31||0.00|166.67||")}));
        // The working year's own asset has no opening row.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Datum = '2024-02-01'")}));
        // rs0 still holds the date it read earlier, so it is read again before the second card.
        // With the date inside 2024 the activation row falls away, and the movements of documents
        // -1, 5 and 6 remain.
        QVERIFY(rs0.requery());
        QVERIFY(NapraviKarticu(f->con(), rs0, QStringLiteral("2024"), kartica));
        QCOMPARE(kartica.recordCount(), 3);
    }

    void kindNames()
    {
        // The position in the list is the kind's code, so the order here must not change. Code 0
        // has no name.
        const QStringList ocekivano = {QString(),           QStringLiteral("Aktiviranje"),  QStringLiteral("Dogradnja"),
                                       QStringLiteral("Prodaja"), QStringLiteral("Manjak"), QStringLiteral("Rashod"),
                                       QStringLiteral("Obustavljeno"), QStringLiteral("Revers")};
        for (int k = 0; k < ocekivano.size(); ++k)
            QCOMPARE(NazivPromene(k), ocekivano.at(k));
        QCOMPARE(NazivPromene(100), QStringLiteral("Amortizacija"));
        // 101 has no name of its own, although 100 just before it has; the fourth line of the card
        // relies on this.
        QCOMPARE(NazivPromene(101), QString());
    }

    // The movements of one asset in a book without OSPromet: made, empty;
    // all movements of the year or of every year, without depreciation.
    void movements()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet")}));
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("A")));
        QVERIFY(f->sredstvo(QStringLiteral("000002"), QStringLiteral("B")));
        ado::Recordset rs;
        // Opening the movements makes the missing table, and the INSERT below would fail without
        // it.
        QVERIFY(OtvoriPromet(f->con(), QStringLiteral("000001"), rs));
        QCOMPARE(rs.recordCount(), 0);
        // One line is from 2023 and one is of kind 100, depreciation; each must be left out for
        // its own reason.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum) VALUES "
                                          "(1, 1, '000002', 1, '2023-06-01'), (1, 2, '000001', 1, '2024-06-01'), "
                                          "(2, 1, '000001', 100, '2024-06-30'), (3, 1, '000002', 3, '2024-06-01')")}));
        QVERIFY(OtvoriSvePromene(f->con(), QStringLiteral("2024"), true, rs));
        // Runs another query on the same connection while rs is open and not yet read. The loop
        // below must still find all the rows of rs.
        QCOMPARE(redovi(QStringLiteral("SELECT 1")).size(), 1);
        QStringList t;
        for (; !rs.eof(); rs.moveNext())
            t << rs.value(QStringLiteral("InvBroj")).toString() + u'/' + rs.value(QStringLiteral("Promena")).toString();
        QCOMPARE(t, (QStringList{QStringLiteral("000001/1"), QStringLiteral("000002/3")}));
        // With false the year no longer limits the result, so the 2023 line joins the other two
        // and comes first. The depreciation line stays out, which gives 3 and not 4.
        QVERIFY(OtvoriSvePromene(f->con(), QStringLiteral("2024"), false, rs));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.value(QStringLiteral("InvBroj")).toString(), QStringLiteral("000002"));
    }
};

// The class is declared in this source file, so its generated moc code has to be included below,
// after the class.
VRK_TEST_MAIN(TstOSRegistar)
#include "tst_osregistar.moc"
