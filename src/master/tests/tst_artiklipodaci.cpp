// What the item master forms read and write beside the item row, on both
// databases: default rows of empty lookups, the subgroup rule of the client
// option by year, the type lists, the fixed-asset tax groups made where
// missing, the id of a new item, the copy's columns, the clean-up of line
// breaks, and the category and table counters of a new item's save, which
// move together or not at all.
#include "testsupport/TestMain.h"
#include "MasterFixture.h"
#include "master/items/ArtikliPodaci.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtTest/QTest>

using namespace vrk;
namespace ar = master::artikli;

// Every test calls the data functions directly on the fixture's connection, with no form involved,
// and checks both what they return and what they left in the tables. The tables start empty for
// each test and each database, so a test inserts the rows it depends on.
class TstArtikliPodaci : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // Flattens a recordset to one string per row, columns joined by a bar, so a whole result
    // compares in one step. A null recordset gives a marker row, so a failed open shows as a
    // mismatch and not as a crash. It leaves the recordset at its end.
    QStringList redovi(ado::Recordset* rs, const QStringList& kolone)
    {
        QStringList out;
        if (!rs)
            return {QStringLiteral("<nema>")};
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList r;
            for (const QString& k : kolone) {
                // The tax groups' rates are exact amounts.
                const QVariant v = rs->value(k);
                // Going through double drops trailing zeros, so a rate of five reads as 5 on both
                // databases.
                r << (v.userType() == qMetaTypeId<Money>() ? QString::number(v.value<Money>().toDouble()) : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // Reads one value as text. An SQL null comes out as an empty string, not as 0.
    QString jedan(const QString& sql) { return f->con().scalar(sql).toString(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // OSPorGrupa is left out on purpose of this list: one test needs it absent at first to see
        // it being made.
        QVERIFY(f->napravi({QStringLiteral("Tarife"), QStringLiteral("Artikli"), QStringLiteral("Kategorije"),
                            QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
    }
    void cleanup() { f.reset(); }

    // Empty sources get their default rows once; full ones are left alone.
    void defaultRowsOfEmptyLookups()
    {
        // The first open has to add the default row itself, since the table is empty. The second
        // open below finds that row and must not add another.
        auto t = ar::otvoriTarife(f->con());
        QCOMPARE(redovi(t.get(), {QStringLiteral("Tarifa"), QStringLiteral("NazivTarife")}),
                 QStringList{QStringLiteral("0|Bez poreza")});
        QCOMPARE(jedan(QStringLiteral("SELECT ZbirnaStopa + Republicki FROM Tarife")).toDouble(), 0.0);
        t = ar::otvoriTarife(f->con());
        QCOMPARE(t->recordCount(), 1);

        // Level 4 gets a row of its own and level 5 stays empty, so the two calls below cover both
        // branches: one inserts, the other leaves the level alone.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 7, 'Pića')")}));
        QVERIFY(ar::osigurajNivo(f->con(), 5));
        QVERIFY(ar::osigurajNivo(f->con(), 4));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Kategorije WHERE Nivo = 4")), QStringLiteral("1"));
        // Joining the columns checks them at once: a null in any of them would make the whole
        // result null and fail the comparison.
        QCOMPARE(jedan(QStringLiteral("SELECT Ime || '/' || Duzina || '/' || Autoinc FROM Kategorije WHERE Nivo = 5")),
                 QStringLiteral("Ostalo/4/1"));

        // Without the client option an empty subgroup table gets "01".
        auto pg = ar::otvoriPodgrupe(f->con(), false, QStringLiteral("2024"));
        QCOMPARE(redovi(pg.get(), {QStringLiteral("Podgrupa"), QStringLiteral("Naziv")}),
                 QStringList{QStringLiteral("01|Ostali artikli")});
        QVERIFY(!ar::otvoriHladjenje(f->con()));
    }

    // With the client option the code length depends on the year, and an
    // empty result gets no row.
    void subgroupsOfTheClientOptionByYear()
    {
        // An empty result is still an open recordset, not null. Unlike the default rows above,
        // nothing is inserted here.
        auto pg = ar::otvoriPodgrupe(f->con(), true, QStringLiteral("2013"));
        QVERIFY(pg);
        QCOMPARE(pg->recordCount(), 0);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Podgrupe")), QStringLiteral("0"));
        // One code each of four, five and six characters, so the result shows which lengths a year
        // lets through.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Podgrupe (Podgrupa, Naziv) VALUES ('0102', 'Četiri')"),
                           QStringLiteral("INSERT INTO Podgrupe (Podgrupa, Naziv) VALUES ('01020', 'Pet')"),
                           QStringLiteral("INSERT INTO Podgrupe (Podgrupa, Naziv) VALUES ('010203', 'Šest')")}));
        // For 2012 only the six-character code is listed; for 2013 all three are, in code order.
        pg = ar::otvoriPodgrupe(f->con(), true, QStringLiteral("2012"));
        QCOMPARE(redovi(pg.get(), {QStringLiteral("Podgrupa")}), QStringList{QStringLiteral("010203")});
        pg = ar::otvoriPodgrupe(f->con(), true, QStringLiteral("2013"));
        QCOMPARE(redovi(pg.get(), {QStringLiteral("Podgrupa")}),
                 (QStringList{QStringLiteral("0102"), QStringLiteral("01020"), QStringLiteral("010203")}));
    }

    void typeLists()
    {
        // Starts at -1, which is no valid line, so the checks show that the function sets it.
        // value() gives an empty string for a bad index, where at() would stop the program.
        int izabran = -1;
        QStringList l = ar::tipoviArtikla(true, true, &izabran);
        QCOMPARE(l.size(), 4);
        QCOMPARE(l.value(izabran), QStringLiteral("1 - Sirovine"));
        l = ar::tipoviArtikla(false, true, &izabran);
        QCOMPARE(l.size(), 10);
        QCOMPARE(izabran, 0);
        // In the full list of ten, the position equals the type number.
        QCOMPARE(l.value(9), QStringLiteral("9 - Finansijski artikli"));
        l = ar::tipoviArtikla(false, false, &izabran);
        // In the short list it does not: type 7 stands at position 1, so a caller has to take the
        // type from the text, not from the index.
        QCOMPARE(l, (QStringList{QStringLiteral("0 - Roba"), QStringLiteral("7 - Usluge"), QStringLiteral("8 - Troškovi"),
                                 QStringLiteral("9 - Finansijski artikli")}));
    }

    // The simplified form: every category level, the default when empty;
    // the tax groups made with their five rates where missing, once.
    void liteCategoriesAndTaxGroups()
    {
        // No category exists at any level here, so the default row is added and returned in the
        // same call.
        auto k = ar::otvoriKategorijeLite(f->con());
        QCOMPARE(redovi(k.get(), {QStringLiteral("Kategorija"), QStringLiteral("Ime")}),
                 QStringList{QStringLiteral("1|Ostali artikli")});
        // Fixes the starting point: without this check, a table made elsewhere would let the next
        // call pass without creating anything.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSPorGrupa"), db::RelationKind::Table));
        QString why;
        auto g = ar::otvoriPoreskeGrupe(f->con(), &why);
        QVERIFY2(g, qPrintable(why));
        QCOMPARE(redovi(g.get(), {QStringLiteral("Grupa"), QStringLiteral("Naziv"), QStringLiteral("Stopa")}),
                 (QStringList{QStringLiteral("1|I Grupa|5"), QStringLiteral("2|II Grupa|10"), QStringLiteral("3|III Grupa|15"),
                              QStringLiteral("4|IV Grupa|20"), QStringLiteral("5|V Grupa|25")}));
        // The changed name acts as a marker. If the second call rewrote the five rows, the old
        // name would be back; if it added them again, the count would be 10.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE OSPorGrupa SET Naziv = 'Moja' WHERE Grupa = 1")}));
        g = ar::otvoriPoreskeGrupe(f->con(), &why);
        QCOMPARE(g->recordCount(), 5);
        QCOMPARE(jedan(QStringLiteral("SELECT Naziv FROM OSPorGrupa WHERE Grupa = 1")), QStringLiteral("Moja"));
    }

    // A new firm-year has the tax groups with their five rows.
    void templateMakesTaxGroups()
    {
        QString why;
        // Runs on the connection where init has already made five of the tables, so it has to cope
        // with those being there.
        QVERIFY2(db::createWorkingDatabase(f->con(), &why), qPrintable(why));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM OSPorGrupa")), QStringLiteral("5"));
        // The rates add up to 5 + 10 + 15 + 20 + 25 = 75, so a wrong or doubled row changes the
        // sum.
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Stopa) FROM OSPorGrupa")).toDouble(), 75.0);
    }

    void copiedColumnsAndLineBreaks()
    {
        QVERIFY(!ar::kopiraSeKolona(QStringLiteral("Plu"), 3));
        QVERIFY(!ar::kopiraSeKolona(QStringLiteral("PluFP"), 3));
        QVERIFY(!ar::kopiraSeKolona(QStringLiteral("Slika"), 128));
        QVERIFY(ar::kopiraSeKolona(QStringLiteral("NazivArtikla"), 202));
        // Breaks are removed without a space in their place, so the words on either side join.
        QCOMPARE(ar::bezPrelomaRedova(QStringLiteral("Mleko\r\n1l\n")), QStringLiteral("Mleko1l"));
        // A carriage return with no line feed after it stays.
        QCOMPARE(ar::bezPrelomaRedova(QStringLiteral("Mleko\r1l")), QStringLiteral("Mleko\r1l"));
    }

    // The id offered skips ids already saved; the counter is not written.
    void nextFreeId()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal) VALUES (5, '5')"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal) VALUES (6, '6')")}));
        // The counter at 4 offers 5, then 6, both taken, so the answer is 7.
        QCOMPARE(ar::sledeciSlobodanId(f->con()), 7);
        // The call only looks. The counter moves when an item is saved, so asking for an id and
        // giving up uses none.
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("4"));
    }

    // The new counter is the larger of the old one plus 1 and the number after the prefix in the
    // code.
    void categoryCounterRule_data()
    {
        QTest::addColumn<int>("brojac");
        QTest::addColumn<int>("duzina");
        QTest::addColumn<QString>("prefiks");
        QTest::addColumn<QString>("artikal");
        QTest::addColumn<int>("novi");
        // The tail 0042 is 42, above 5 + 1, so the counter jumps to 42 and later codes continue
        // after it.
        QTest::newRow("tail above counter + 1") << 5 << 6 << "AB" << "AB0042" << 42;
        QTest::newRow("tail equal counter + 1") << 5 << 6 << "AB" << "AB0006" << 6;
        // Here 42 is below 50 + 1, so a low code typed by hand cannot pull the counter back.
        QTest::newRow("tail below") << 50 << 6 << "AB" << "AB0042" << 51;
        // The tail X042 is no number, so the counter just goes up by one, from 5 to 6.
        QTest::newRow("tail not numeric") << 5 << 6 << "AB" << "ABX042" << 6;
        // With an empty prefix the whole code is the tail: 0100 gives 100.
        QTest::newRow("no prefix") << 0 << 4 << "" << "0100" << 100;
    }
    void categoryCounterRule()
    {
        QFETCH(int, brojac);
        QFETCH(int, duzina);
        QFETCH(QString, prefiks);
        QFETCH(QString, artikal);
        QFETCH(int, novi);
        QCOMPARE(ar::noviBrojacKategorije(brojac, duzina, prefiks, artikal), novi);
    }

    // Both counters move in one transaction; a category without numbering
    // or without a length keeps its counter.
    void countersOfANewItem()
    {
        // Category 1 has numbering on and a length. Category 2 has numbering off and category 3
        // has length 0, each being one reason to leave the counter alone.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 10)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 1, 'Mleko', 'M', 5, 4, 1)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 2, 'Rucno', 'R', 5, 4, 0)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 3, 'Bez duzine', 'R', 5, 0, 1)"),
        }));
        // The tail 120 is above 5 + 1, so the category goes to 120. The last argument also asks
        // for the table counter, which goes from 10 to 11.
        QVERIFY(ar::upisiBrojace(f->con(), 1, QStringLiteral("M120"), true));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 1")), QStringLiteral("120"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("11"));
        // Now 7 is below 120 + 1, so the category goes to 121. With false the table counter stays
        // at 11.
        QVERIFY(ar::upisiBrojace(f->con(), 1, QStringLiteral("M007"), false));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 1")), QStringLiteral("121"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("11"));
        // The call succeeds even though it has nothing to move. Code R900 would push either
        // counter to 900 if the category were counted, so the 5 read below is clear proof.
        QVERIFY(ar::upisiBrojace(f->con(), 2, QStringLiteral("R900"), false));
        QVERIFY(ar::upisiBrojace(f->con(), 3, QStringLiteral("R900"), false));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 2")), QStringLiteral("5"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 3")), QStringLiteral("5"));
    }

    // A refused table counter takes the category counter's write back with it.
    void failedTableCounterWritesNothing()
    {
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 10)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 1, 'Mleko', 'M', 5, 4, 1)"),
        }));
        // The trigger refuses both inserts and updates, so the test holds whichever statement
        // writes the counter. PostgreSQL needs a function but takes both events in one trigger;
        // SQLite needs one trigger per event.
        if (f->postgres()) {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zauzeto'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbijAutoinc BEFORE INSERT OR UPDATE ON Autoinc "
                                              "FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        } else {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbijU BEFORE UPDATE ON Autoinc "
                                              "BEGIN SELECT RAISE(ABORT, 'zauzeto'); END"),
                               QStringLiteral("CREATE TRIGGER odbijI BEFORE INSERT ON Autoinc "
                                              "BEGIN SELECT RAISE(ABORT, 'zauzeto'); END")}));
        }
        QString kod, why;
        // Same code and category as in the successful case, where the counter would reach 120.
        // Only the trigger makes the difference.
        QVERIFY(!ar::upisiBrojace(f->con(), 1, QStringLiteral("M120"), true, &kod, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!kod.isEmpty());
        // This reads on the same connection, where an uncommitted 120 would be visible, so a 5
        // means the write was really rolled back. On PostgreSQL the query would also fail if the
        // broken transaction were still open.
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 1")), QStringLiteral("5"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("10"));
    }
};

VRK_TEST_MAIN(TstArtikliPodaci)
#include "tst_artiklipodaci.moc"
