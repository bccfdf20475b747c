// The item category table and the goods groups on both databases: the
// upgrade of a flat category table to levels (with and without the flat
// group table, a prefix too long to keep), the tariff column, the level
// layouts, the two group trees, their lists, and the entry of a row.
#include "testsupport/TestMain.h"
#include "master/items/KategorijeTabela.h"
#include "master/items/PodgrupeStablo.h"
#include "MasterFixture.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::master;

// Builds category tables and goods-group rows in raw SQL, runs the upgrade, layout, tree and entry
// functions on them, and compares what comes back with literal text. The slots share one fixture
// pointer, which init fills and cleanup empties, so a slot depends on nothing left by the one
// before it. The dialect is a global data row, and the whole set therefore repeats per database.
// Table contents are read through one helper that turns rows into bar-separated strings, while
// error reports are counted on the fixture. Within a slot the order of steps matters, since the
// report count and the tables carry over from one check to the next.
class TstKategorije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // The flat table as older databases had it.
    bool ravnaTabela()
    {
        // The inserts name no columns, so their values must stay in the order of the CREATE TABLE.
        // Category 1 is there on purpose: after the upgrade it shares its code with the class row
        // and differs from it by level alone.
        return f->izvrsi({
            QStringLiteral("CREATE TABLE Kategorije (Kategorija INTEGER NOT NULL PRIMARY KEY, Ime VARCHAR(50), "
                           "Prefiks VARCHAR(5), Brojac INTEGER, Duzina SMALLINT, Autoinc SMALLINT)"),
            QStringLiteral("INSERT INTO Kategorije VALUES (1, 'Mlecni', 'ML', 12, 6, 1)"),
            QStringLiteral("INSERT INTO Kategorije VALUES (1205, 'Sokovi', 'SOK', 0, 7, 0)"),
        });
    }
    // Gives one string per row, with the values joined by a bar. A Null becomes "-" while an empty
    // text leaves nothing between the bars, so the two can be told apart in an expected value.
    QStringList redovi(const QString& sql)
    {
        QStringList r;
        QSqlQuery q;
        // A failing query yields a single line with the database's error text, so the comparison
        // in the caller fails and shows the cause.
        if (!f->con().select(q, sql))
            return {QStringLiteral("greska: ") + f->con().lastErrorText()};
        while (q.next()) {
            QStringList v;
            // The column count comes from the query itself, which lets one helper serve any
            // SELECT.
            for (int i = 0; i < q.record().count(); ++i)
                v << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }

private slots:
    // Rows added here are global data: QtTest runs every slot once per row, and a slot with its
    // own data table once per pair of rows.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        // A fixture that did not open is dropped before the skip, so no slot can work on a
        // half-open one.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    void flatTableBecomesLevels()
    {
        QVERIFY(ravnaTabela());
        // The group codes are text here and integers after the upgrade: '12' has to arrive as
        // level 2, Kategorija 12, with Naziv moved into Ime.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Grupe (Sifra VARCHAR(4), Naziv VARCHAR(40))"),
                           QStringLiteral("INSERT INTO Grupe VALUES ('12', 'Pica')"),
                           QStringLiteral("INSERT INTO Grupe VALUES ('13', 'Hrana')")}));
        QVERIFY(Kategorije::PripremiTabelu(f->con()));
        QCOMPARE(f->izvestajaOGresci(), 0);

        QStringList kolone = f->kolone(QStringLiteral("Kategorije"));
        // The databases report unquoted column names in different case (PostgreSQL folds them to
        // lower case), so names are lowered before comparing. The order of the columns is still
        // checked.
        for (QString& k : kolone)
            k = k.toLower();
        QCOMPARE(kolone, QStringList({"nivo", "kategorija", "ime", "klasa", "grupa", "podgrupa", "prefiks", "brojac",
                                      "duzina", "autoinc", "tarifa"}));
        // Five rows come out of two categories and two groups: the upgrade adds one class row,
        // 1|1|Roba, puts the groups on level 2 and the old categories on level 4, all with Klasa
        // 1. Grupa and PodGrupa stay Null, because the flat table holds nothing to derive them
        // from. Prefix, counter and length are carried over unchanged for the categories and are
        // Null on the added rows, where Autoinc is 0.
        QCOMPARE(redovi(QStringLiteral("SELECT Nivo, Kategorija, Ime, Klasa, Grupa, PodGrupa, Prefiks, Brojac, "
                                       "Duzina, Autoinc, Tarifa FROM Kategorije ORDER BY Nivo, Kategorija")),
                 QStringList({"1|1|Roba|1|-|-|-|-|-|0|-", "2|12|Pica|1|-|-|-|-|-|0|-",
                              "2|13|Hrana|1|-|-|-|-|-|0|-", "4|1|Mlecni|1|-|-|ML|12|6|1|-",
                              "4|1205|Sokovi|1|-|-|SOK|0|7|0|-"}));
        // No table of this name may remain once the upgrade has succeeded; the failing case below
        // checks the same.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("Kateg1"), db::RelationKind::Table));
        // The key refuses a second node of a code in its level only.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1205, 'X')")));
        // Code 1205 is accepted on level 3 while level 4 already has it, which shows that the key
        // is the pair of level and code. This row also counts in the total below.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (3, 1205, 'X')")));

        // Opening again alters nothing.
        QVERIFY(Kategorije::PripremiTabelu(f->con()));
        // Five rows from the upgrade plus the level 3 row make 6. A repeated upgrade would show
        // here as extra class or group rows.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Kategorije")), QStringList({"6"}));
    }

    void withoutGroupTableTheUpgradeStillRuns()
    {
        QVERIFY(ravnaTabela());
        QVERIFY(Kategorije::PripremiTabelu(f->con()));
        // With no table Grupe there are no level 2 rows, but the class row is still made, and the
        // two categories still move to level 4.
        QCOMPARE(redovi(QStringLiteral("SELECT Nivo, Kategorija FROM Kategorije ORDER BY Nivo, Kategorija")),
                 QStringList({"1|1", "4|1", "4|1205"}));
    }

    void longPrefixLeavesTheTableAsItWas()
    {
        QVERIFY(ravnaTabela());
        // KAFA1 has five characters, which the flat VARCHAR(5) holds but the upgrade refuses. The
        // other prefixes, ML and SOK, are short enough, so this row alone causes the failure.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije VALUES (7, 'Kafa', 'KAFA1', 0, 8, 1)")}));
        QVERIFY(!Kategorije::PripremiTabelu(f->con()));
        // One failure gives two reports: the first names the step and the offending row as code
        // and prefix, the last names the opening routine that gave up because of it.
        QCOMPARE(f->izvestajaOGresci(), 2);
        const QStringList t = f->messages.texts();
        QVERIFY(t.first().contains(QStringLiteral("DodajKlaseGrupe")));
        QVERIFY(t.first().contains(QStringLiteral("7 (KAFA1)")));
        QVERIFY(t.last().contains(QStringLiteral("Kategorije.OtvoriDB")));
        // The column test ignores case, as a plain comparison would miss a lowered "nivo" on
        // PostgreSQL and pass for the wrong reason.
        QVERIFY(!f->kolone(QStringLiteral("Kategorije")).contains(QStringLiteral("Nivo"), Qt::CaseInsensitive));
        // All three rows must survive with their prefixes uncut. Ordering is numeric, so 7 comes
        // before 1205.
        QCOMPARE(redovi(QStringLiteral("SELECT Kategorija, Prefiks FROM Kategorije ORDER BY Kategorija")),
                 QStringList({"1|ML", "7|KAFA1", "1205|SOK"}));
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("Kateg1"), db::RelationKind::Table));
    }

    void levelledTableOnlyGainsTariff()
    {
        // This table already has Nivo and ten columns in all, lacking just the tariff. It has no
        // class row either, which makes an unwanted run of the level upgrade visible.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Kategorije (Nivo INTEGER NOT NULL, Kategorija INTEGER NOT NULL, "
                                          "Ime VARCHAR(50), Klasa INTEGER, Grupa INTEGER, PodGrupa INTEGER, "
                                          "Prefiks VARCHAR(4), Brojac INTEGER, Duzina INTEGER, Autoinc SMALLINT, "
                                          "PRIMARY KEY (Nivo, Kategorija))"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 12, 'Pica')")}));
        QVERIFY(Kategorije::PripremiTabelu(f->con()));
        QStringList kolone = f->kolone(QStringLiteral("Kategorije"));
        // Ten columns plus the tariff make 11, and the new one has to be last.
        QCOMPARE(kolone.size(), 11);
        QCOMPARE(kolone.last().toLower(), QStringLiteral("tarifa"));
        // The lone group row is unchanged and no class row "Roba" has been added, so the step from
        // flat to levels did not run.
        QCOMPARE(redovi(QStringLiteral("SELECT Nivo, Kategorija, Ime FROM Kategorije")), QStringList({"2|12|Pica"}));
    }

    void levelLayouts_data()
    {
        // The expected pairs in "padajuce" must be written in sorted order, because the test sorts
        // the actual ones. Each is a column name and a number, and the number equals the level
        // whose row here bears that name: Klasa=1, Grupa=2, PodGrupa=3. Levels 5 to 7 show no
        // extra columns and change the caption of the code instead.
        QTest::addColumn<int>("nivo");
        QTest::addColumn<QStringList>("vidljive");
        QTest::addColumn<QStringList>("padajuce");
        QTest::addColumn<QString>("natpis");
        QTest::newRow("klase") << 1 << QStringList() << QStringList() << QString();
        QTest::newRow("grupe") << 2 << QStringList{"Klasa"} << QStringList{"Klasa=1"} << QString();
        QTest::newRow("podgrupe") << 3 << QStringList{"Klasa", "Grupa"} << QStringList{"Grupa=2", "Klasa=1"} << QString();
        QTest::newRow("kategorije") << 4
                                    << QStringList{"Klasa", "Grupa", "PodGrupa", "Prefiks", "Brojac", "Duzina",
                                                   "Autoinc", "Tarifa"}
                                    << QStringList{"Grupa=2", "Klasa=1", "PodGrupa=3"} << QString();
        QTest::newRow("brendovi") << 5 << QStringList() << QStringList() << QStringLiteral("Brend");
        QTest::newRow("sezone") << 6 << QStringList() << QStringList() << QStringLiteral("Sezona");
        QTest::newRow("kolekcije") << 7 << QStringList() << QStringList() << QStringLiteral("Kolekcija");
    }
    void levelLayouts()
    {
        QFETCH(int, nivo);
        QFETCH(QStringList, vidljive);
        QFETCH(QStringList, padajuce);
        QFETCH(QString, natpis);
        const Kategorije::KoloneNivoa k = Kategorije::PodesiKolone(nivo);
        QCOMPARE(k.vidljive, vidljive);
        // The map is flattened to "name=number" strings and sorted, so the result does not depend
        // on the iteration order of the container. For level 3 this gives Grupa=2, Klasa=1.
        QStringList p;
        for (auto it = k.padajuce.cbegin(); it != k.padajuce.cend(); ++it)
            p << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        p.sort();
        QCOMPARE(p, padajuce);
        QCOMPARE(k.natpisSifre, natpis);
    }

    void brandTree()
    {
        QVERIFY(f->napravi({QStringLiteral("Podgrupe"), QStringLiteral("Artikli")}));
        // The kind of a row follows from its codes: a brand row has a Null Grupa and its own code
        // as Podgrupa, a group row has brand plus group (AB01), a subgroup row two more characters
        // (AB0101). AB0901 belongs to group 09, which has no group row. Brands AB and ABC share
        // their first letters, to catch a match by bare prefix.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', NULL, 'AB', 'Brend AB')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB01', 'Prva')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '02', 'AB02', NULL)"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB0101', 'a')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '01', 'AB0102', 'b')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '02', 'AB0201', 'c')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('AB', '09', 'AB0901', 'd')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('ABC', NULL, 'ABC', 'Treci')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('ABC', '01', 'ABC01', 'G')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('ABC', '01', 'ABC0105', 'S')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Pakovanje, Podgrupa) "
                           "VALUES (1, '000001', 'Cokolada', 12, 'AB0101')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Pakovanje, Podgrupa) "
                           "VALUES (2, '000002', 'Keks', 1, 'AB0102')"),
        }));
        QList<CvorPodgrupe> c;
        QVERIFY(PodgrupeStablo::CvoroviBrendova(f->con(), c));
        QStringList opis;
        for (const CvorPodgrupe& n : c)
            opis << n.kljuc + QLatin1Char('|') + n.tekst + QLatin1Char('|') + n.roditelj + QLatin1Char('|') + n.slika;
        // Keys pad the brand to three characters, so "AB \" cannot be the start of "ABC\". A group
        // key is its parent's key plus the group code and a closing backslash, and a parent comes
        // before its children. The Null name of AB02 leaves just the code and a space. Group 09
        // gets no node, since nothing but a subgroup row mentions it.
        QCOMPARE(opis, QStringList({"AB \\|AB  Brend AB||explorer", "AB \\AB01\\|AB01 Prva|AB \\|fldrClosed",
                                    "AB \\AB02\\|AB02 |AB \\|fldrClosed", "ABC\\|ABC Treci||explorer",
                                    "ABC\\ABC01\\|ABC01 G|ABC\\|fldrClosed"}));

        QList<RedPodgrupe> r;
        QVERIFY(PodgrupeStablo::RedoviBrendova(f->con(), r));
        auto kodovi = [](const QList<RedPodgrupe>& l) {
            QStringList s;
            for (const RedPodgrupe& p : l)
                s << p.podgrupa;
            return s;
        };
        // A brand key lists the subgroups of all its groups, AB0901 included, which no group node
        // would show. Brand and group rows are absent from the list, and so is everything of ABC.
        QCOMPARE(kodovi(PodgrupeStablo::FiltrirajBrendove(r, QStringLiteral("AB \\"))),
                 QStringList({"AB0101", "AB0102", "AB0201", "AB0901"}));
        // A group key narrows the same rows to one group, leaving out AB0201 and AB0901.
        QCOMPARE(kodovi(PodgrupeStablo::FiltrirajBrendove(r, QStringLiteral("AB \\AB01\\"))),
                 QStringList({"AB0101", "AB0102"}));
        QCOMPARE(kodovi(PodgrupeStablo::FiltrirajBrendove(r, QStringLiteral("ABC\\ABC01\\"))),
                 QStringList({"ABC0105"}));

        QList<RedArtiklaPodgrupe> a;
        // Articles are matched on their Podgrupa, so Keks, filed under AB0102, must not appear.
        QVERIFY(PodgrupeStablo::ArtikliPodgrupe(f->con(), QStringLiteral("AB0101"), a));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.first().artikal, QStringLiteral("000001"));
        QCOMPARE(a.first().naziv, QStringLiteral("Cokolada"));
        QCOMPARE(a.first().pakovanje, 12.0);
        // Emptied first, so that the check below does not depend on whether the call clears the
        // list it is given.
        a.clear();
        QVERIFY(PodgrupeStablo::ArtikliPodgrupe(f->con(), QStringLiteral("AB0201"), a));
        QVERIFY(a.isEmpty());
    }

    void groupTree()
    {
        QVERIFY(f->napravi({QStringLiteral("Podgrupe")}));
        // In this scheme the brand is empty and a group row repeats its group as Podgrupa. 01B
        // goes in before 01A, so the expected order cannot come from the order of insertion.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01', 'Hrana')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '02', '02', 'Pice')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01B', 'Meso')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '01', '01A', 'Hleb')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '02', '02A', 'Sok')"),
            QStringLiteral("INSERT INTO Podgrupe (Brend, Grupa, Podgrupa, Naziv) VALUES ('', '02', '02B', 'Voda')"),
        }));
        QList<CvorPodgrupe> c;
        QVERIFY(PodgrupeStablo::CvoroviGrupa(f->con(), c));
        QStringList kljucevi;
        for (const CvorPodgrupe& n : c)
            kljucevi << n.kljuc;
        // Groups and subgroups come interleaved, each group directly before its own children. A
        // child key is the group key plus the full subgroup code: group 01 and code 01A give
        // "01\01A\".
        QCOMPARE(kljucevi, QStringList({"01\\", "01\\01A\\", "01\\01B\\", "02\\", "02\\02A\\", "02\\02B\\"}));
        QCOMPARE(c.at(1).tekst, QStringLiteral("01A Hleb"));
        QCOMPARE(c.at(1).slikaIzabrana, QStringLiteral("fldrOpen"));

        QList<RedPodgrupe> r;
        QVERIFY(PodgrupeStablo::RedoviGrupa(f->con(), r));
        auto kodovi = [](const QList<RedPodgrupe>& l) {
            QStringList s;
            for (const RedPodgrupe& p : l)
                s << p.podgrupa;
            return s;
        };
        // The group row 01 has Grupa 01 as well, yet it is not listed among its own subgroups.
        QCOMPARE(kodovi(PodgrupeStablo::FiltrirajGrupe(r, QStringLiteral("01\\"))), QStringList({"01A", "01B"}));
        // A subgroup node lists the rows filed under its own code: none here.
        QVERIFY(PodgrupeStablo::FiltrirajGrupe(r, QStringLiteral("02\\02A\\")).isEmpty());
        // Added to the list in memory and not to the table. Its group is 01A, so the filter must
        // compare the last part of the key, 01A, and not the leading 01, with the group of a row.
        r.append({QString(), QStringLiteral("01A"), QStringLiteral("01A1"), QStringLiteral("Beli")});
        QCOMPARE(kodovi(PodgrupeStablo::FiltrirajGrupe(r, QStringLiteral("01\\01A\\"))), QStringList({"01A1"}));

        // The year is the switch between the two group schemes, with 2013 as the first for which
        // the answer is true.
        QVERIFY(!PodgrupeStablo::NoveGrupe(QStringLiteral("2012")));
        QVERIFY(PodgrupeStablo::NoveGrupe(QStringLiteral("2013")));
    }

    void entryOfARow()
    {
        QVERIFY(f->napravi({QStringLiteral("Podgrupe")}));
        QVERIFY(PodgrupeStablo::UpisiPodgrupu(f->con(), QStringLiteral("AB"), QStringLiteral("01"),
                                              QStringLiteral("AB0105"), QStringLiteral("Nova")));
        // Dobavljac and Kategorija are not passed to the call and stay Null. The query has no
        // condition, so it also proves that exactly one row was written.
        QCOMPARE(redovi(QStringLiteral("SELECT Brend, Grupa, Podgrupa, Naziv, Dobavljac, Kategorija FROM Podgrupe")),
                 QStringList({"AB|01|AB0105|Nova|-|-"}));
        QCOMPARE(f->izvestajaOGresci(), 0);
        // The same code again: the report is shown, nothing is written.
        QVERIFY(!PodgrupeStablo::UpisiPodgrupu(f->con(), QStringLiteral("AB"), QStringLiteral("01"),
                                               QStringLiteral("AB0105"), QStringLiteral("Druga")));
        // The count runs on through the slot: it was 0 after the first entry, and the later check
        // for 1 means that the third entry added no report.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().last().contains(QStringLiteral("UnosPodgrupa")));
        // A group row carries no brand: it is stored with an empty one, not refused.
        QVERIFY(PodgrupeStablo::UpisiPodgrupu(f->con(), QString(), QStringLiteral("03"), QStringLiteral("03"),
                                              QStringLiteral("Grupa")));
        QCOMPARE(f->izvestajaOGresci(), 1);
        // The empty first field means an empty string; a stored Null would read "-|Grupa". The
        // call is given a null QString, which Qt would otherwise bind as Null.
        QCOMPARE(redovi(QStringLiteral("SELECT Brend, Naziv FROM Podgrupe WHERE Podgrupa = '03'")),
                 QStringList({"|Grupa"}));
    }
};

VRK_TEST_GUILESS_MAIN(TstKategorije)
#include "tst_kategorije.moc"
