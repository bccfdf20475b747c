// The code a new item is offered, on both databases: the group-and-category
// layout, the boutique layout, the category rule with its prefix, free-code
// search, group prefix and fallback, and the simplified form's layouts.
#include "testsupport/TestMain.h"
#include "MasterFixture.h"
#include "db/Ddl.h"
#include "master/items/ArtikalSifra.h"
#include "master/items/ArtikliLite.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>

using namespace vrk;
namespace sf = master::sifra;

// Checks the codes proposed for new items against literal expected values, once per dialect row.
// Before a test runs, init opens a new MasterFixture, creates Artikli and Autoinc and stores a
// counter of 4 for Artikli. The tests add items through the artikli helper, call the sf functions
// or ArtikliLite::FormirajSifru on the fixture's connection, and compare the result. Several of
// them ask first on an empty table and add rows afterwards, so the order of their steps is part of
// the check.
class TstArtikalSifra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // Inserts the pairs one by one and stops at the first that fails, so callers wrap it in
    // QVERIFY. Sifra is the primary key, so ids must differ across calls within a test. The
    // default category 12 is the one the category tests ask about.
    bool artikli(const QList<QPair<int, QString>>& redovi, int kategorija = 12)
    {
        for (const auto& [sifra, artikal] : redovi)
            if (!f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija) "
                                                 "VALUES (?, ?, 'x', ?)"),
                                  {sifra, artikal, kategorija}))
                return false;
        return true;
    }
    // The counter is a plain qint64, so this helper cannot express a Null counter; categoryRule
    // builds that row by hand.
    static sf::KategorijaRed red(const QVariant& prefiks, qint64 brojac, int duzina)
    {
        return {prefiks, brojac, duzina, true};
    }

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
        db::TableDef t(QStringLiteral("Artikli"));
        t.integer(QStringLiteral("Sifra"))
            .primaryKey()
            .text(QStringLiteral("Artikal"), 20)
            .text(QStringLiteral("NazivArtikla"), 60)
            .integer(QStringLiteral("Kategorija"));
        QVERIFY(db::createTableIfMissing(f->con(), t));
        db::TableDef a(QStringLiteral("Autoinc"));
        a.text(QStringLiteral("Tabela"), 30).primaryKey().integer(QStringLiteral("Brojac"));
        QVERIFY(db::createTableIfMissing(f->con(), a));
        // The counter stands below item 5, which codeBoxRule stores. The id 6 expected there
        // therefore cannot be just this counter plus one.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)")));
    }
    void cleanup() { f.reset(); }

    void groupAndCategoryLayout()
    {
        // Group and category are each filled to two digits and followed by a four-digit serial: 5
        // and 12 give 05, 12 and 0001 on an empty table.
        QCOMPARE(sf::grupaIKategorija(f->con(), QStringLiteral("5"), QStringLiteral("12")).artikal,
                 QStringLiteral("05120001"));
        QList<QPair<int, QString>> r;
        for (int i = 1; i <= 7; ++i)
            r << qMakePair(i, QStringLiteral("0512000%1").arg(i));
        // Both rows sort after 05120007 as text, and both are stored in category 12. The expected
        // 05120008 shows that only codes beginning with 0512 count.
        r << qMakePair(20, QStringLiteral("05139999")) << qMakePair(21, QStringLiteral("9"));
        QVERIFY(artikli(r));
        const sf::Predlog p = sf::grupaIKategorija(f->con(), QStringLiteral("5"), QStringLiteral("12"));
        QVERIFY(p.uspeh);
        QCOMPARE(p.artikal, QStringLiteral("05120008"));
        // A group that is no number proposes nothing.
        QVERIFY(!sf::grupaIKategorija(f->con(), QStringLiteral("x"), QStringLiteral("12")).uspeh);
    }

    void boutiqueLayout()
    {
        // A Null prefix falls back to 3, and the first code of a prefix ends in 0100. Later codes
        // go up in steps of 100.
        QCOMPARE(sf::butik(f->con(), QVariant()).artikal, QStringLiteral("30000100"));
        QVERIFY(artikli({{30000100, QStringLiteral("30000100")}}));
        // The trailing blanks of the prefix are ignored, so this continues the series of 3.
        QCOMPARE(sf::butik(f->con(), QStringLiteral("3  ")).artikal, QStringLiteral("30000200"));
        // The next code follows the highest one and does not fill gaps: with 30000100 and 30012300
        // stored, prefix 3 gets 30012400, not 30000200. The row under 4 must not affect that
        // series.
        QVERIFY(artikli({{30012300, QStringLiteral("30012300")}, {40000100, QStringLiteral("40000100")}}));
        // Not numeric: prefix 3.
        QCOMPARE(sf::butik(f->con(), QStringLiteral("AB")).artikal, QStringLiteral("30012400"));
        QCOMPARE(sf::butik(f->con(), QStringLiteral("4")).artikal, QStringLiteral("40000200"));
        QCOMPARE(sf::butik(f->con(), QStringLiteral("5")).artikal, QStringLiteral("50000100"));
    }

    void categoryRule()
    {
        // Prefix and width, the counter kept with or without its prefix.
        const struct
        {
            const char* prefiks;
            // The last number used, so the code carries the counter plus one. With prefix 12, both
            // 41 and 120041 give 120042. The counter 149 itself begins with its prefix 1, and the
            // expected code is 00150, with no further prefix added.
            qint64 brojac;
            // Length of the whole code, prefix included: prefix 77 with length 5 leaves three
            // digits, so counter 5 gives 77006.
            int duzina;
            const char* kod;
        } slucajevi[] = {{"12", 41, 6, "120042"},      {"12", 120041, 6, "120042"}, {"1", 149, 6, "00150"},
                         {"12  ", 41, 6, "120042"},    {nullptr, 7, 4, "0008"},     {"77", 5, 5, "77006"}};
        for (const auto& c : slucajevi) {
            // A nullptr in the table becomes a Null prefix, not an empty text.
            const QVariant prefiks = c.prefiks ? QVariant(QString::fromLatin1(c.prefiks)) : QVariant();
            // Here false turns the free-code search off and -1 means no group position. Artikli is
            // still empty, so no candidate can be taken yet.
            const sf::Predlog p = sf::poKategoriji(f->con(), red(prefiks, c.brojac, c.duzina), 12, false, -1);
            QVERIFY2(p.uspeh, c.kod);
            QCOMPARE(p.artikal, QString::fromLatin1(c.kod));
        }
        // The group list's position before the code.
        QCOMPARE(sf::poKategoriji(f->con(), red(QStringLiteral("12"), 41, 6), 12, false, 3).artikal,
                 QStringLiteral("03-120042"));
        // A taken candidate: the highest code of the prefix in the category + 1.
        QVERIFY(artikli({{1, QStringLiteral("120042")}, {2, QStringLiteral("120057")}}));
        // This code has the same prefix but lies in category 13, so it must not raise the proposal
        // to 120091.
        QVERIFY(artikli({{3, QStringLiteral("120090")}}, 13));
        QCOMPARE(sf::poKategoriji(f->con(), red(QStringLiteral("12"), 41, 6), 12, false, -1).artikal,
                 QStringLiteral("120058"));
        // Failures propose nothing: Null counter, prefix longer than the length.
        QVERIFY(!sf::poKategoriji(f->con(), {QStringLiteral("12"), QVariant(), 6, true}, 12, false, -1).uspeh);
        QVERIFY(!sf::poKategoriji(f->con(), red(QStringLiteral("12345"), 1, 4), 12, false, -1).uspeh);
        // An apostrophe in a prefix is only text.
        QCOMPARE(sf::poKategoriji(f->con(), red(QStringLiteral("1'"), 0, 4), 12, false, -1).artikal,
                 QStringLiteral("1'01"));
    }

    void freeCodeSearch()
    {
        // Length 4 less the prefix leaves two digits, so the codes run from 1200 to 1299. With the
        // search on, the counter 41 plays no part: the first proposal is 1200, not 1242.
        const auto trazi = [&] { return sf::poKategoriji(f->con(), red(QStringLiteral("12"), 41, 4), 12, true, -1); };
        QCOMPARE(trazi().artikal, QStringLiteral("1200"));
        // Leaves 1201 free on purpose; the next proposal is still 1204.
        QVERIFY(artikli({{1, QStringLiteral("1200")}, {2, QStringLiteral("1202")}, {3, QStringLiteral("1203")}}));
        QCOMPARE(trazi().artikal, QStringLiteral("1204"));
        QList<QPair<int, QString>> r;
        // Fills 1204 to 1298. Adding 100 to the ids keeps them clear of the ids 1 to 3 used above.
        for (int i = 4; i <= 98; ++i)
            r << qMakePair(100 + i, QStringLiteral("12%1").arg(i, 2, 10, QChar(u'0')));
        QVERIFY(artikli(r));
        // 1201 and 1299 are never offered: the category is full.
        const sf::Predlog p = trazi();
        // A full category still returns a code, 99999999, so a caller has to look at
        // punaKategorija to tell it from a usable one.
        QVERIFY(p.punaKategorija);
        QCOMPARE(p.artikal, QStringLiteral("99999999"));
    }

    void idFromTheCode()
    {
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("000123")), std::optional<qint32>(123));
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("AB12")), std::nullopt);
        QCOMPARE(sf::sifraIzKoda(QString()), std::nullopt);
        // The number is above the largest qint32, 2147483647, and gives no id instead of a wrapped
        // one.
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("99999999999")), std::nullopt);
    }

    // The code box of both forms: required without id assignment, the id
    // from a numeric code or the table counter with it, the code from the
    // id, no repeated code on a new item.
    void codeBoxRule()
    {
        // Serves two purposes: its code is the duplicate in the refused cases, and its id makes 6
        // the next free one.
        QVERIFY(artikli({{5, QStringLiteral("000005")}}));
        const QVariant bez;
        struct Slucaj
        {
            const char* kucano;
            QVariant sifra, artikal;
            bool izKoda, autoBroj, novi;
            bool prihvacen;
            // An invalid variant means that the id stays as it is.
            QVariant novaSifra;
            const char* noviArtikal;
        };
        // Typed 000005 is refused on a new item but accepted on the saved one. AB12 is not
        // numeric, so its id comes from the counter, unless autoBroj is set, when no id is given.
        // With nothing typed, id 57 is filled to 000057, but an existing code x is left alone. Two
        // cases expect id 6, so asking for an id does not use it up.
        const Slucaj slucajevi[] = {
            {"", bez, bez, false, false, true, false, QVariant(), ""},
            {"000005", 7, bez, false, false, true, false, QVariant(), ""},
            {"000005", 5, bez, false, false, false, true, QVariant(), ""},
            {"000123", 0, bez, true, false, true, true, 123, ""},
            {"AB12", 0, bez, true, false, true, true, 6, ""},
            {"AB12", bez, bez, true, true, true, true, QVariant(), ""},
            {"", 57, bez, true, false, true, true, QVariant(), "000057"},
            {"", 57, QStringLiteral("x"), true, false, true, true, QVariant(), ""},
            {"", 0, bez, true, false, true, true, 6, "000006"},
        };
        for (const Slucaj& c : slucajevi) {
            const sf::IshodKoda i = sf::pravilaKoda(f->con(), QLatin1String(c.kucano), c.sifra, c.artikal, c.izKoda,
                                                    c.autoBroj, 6, c.novi);
            QVERIFY2(i.prihvacen == c.prihvacen, c.kucano);
            QCOMPARE(i.novaSifra, c.novaSifra);
            QCOMPARE(i.noviArtikal, QLatin1String(c.noviArtikal));
        }
        // An empty code is refused on a saved item too, not only on a new one.
        const sf::IshodKoda prazan = sf::pravilaKoda(f->con(), QString(), bez, bez, false, false, 6, false);
        QCOMPARE(prazan.poruka, QStringLiteral("Morate uneti šifru artikla"));
        const sf::IshodKoda dupli = sf::pravilaKoda(f->con(), QStringLiteral("000005"), 9, bez, false, false, 6, true);
        QVERIFY(dupli.duplikat);
        QCOMPARE(dupli.poruka, QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE ARTIKALA"));
    }

    // The simplified form writes its proposal into the row it stands on.
    void simplifiedFormProposal()
    {
        db::TableDef k(QStringLiteral("Kategorije"));
        k.integer(QStringLiteral("Nivo"))
            .integer(QStringLiteral("Kategorija"))
            .text(QStringLiteral("Prefiks"), 4)
            .integer(QStringLiteral("Brojac"))
            .integer(QStringLiteral("Duzina"))
            .yesNo(QStringLiteral("Autoinc"))
            .primaryKey({QStringLiteral("Nivo"), QStringLiteral("Kategorija")});
        QVERIFY(db::createTableIfMissing(f->con(), k));
        // The insert names no columns, so its values must follow the column order of the
        // definition above.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kategorije VALUES (4, 3, '03', 15, 6, ?)"), {true}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kategorije VALUES (4, 7, '07', 0, 6, ?)"), {false}));
        // The counter 15 leads to 030016, which is taken here, so the proposal moves past the
        // highest code to 030018.
        QVERIFY(artikli({{1, QStringLiteral("030016")}, {2, QStringLiteral("030017")}}));
        ado::Recordset kat, rs;
        QVERIFY(kat.open(QStringLiteral("SELECT * FROM Kategorije ORDER BY Kategorija"), f->con()));
        // Batch locking keeps edits in the recordset until a batch update, so cancelUpdate can
        // drop them. The order by Artikal puts 030016 first.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Artikli ORDER BY Artikal"), f->con(), ado::CursorType::Static,
                        ado::LockType::BatchOptimistic));
        // A saved item: only the 10-character layout touches it.
        rs.moveFirst();
        master::ArtikliLite::FormirajSifru(f->con(), kat, QStringLiteral("3"), rs, 6);
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("030016"));
        master::ArtikliLite::FormirajSifru(f->con(), kat, QStringLiteral("3"), rs, 10);
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("030018"));
        // Drops the 030018 just written, so the new row starts from the stored items alone.
        rs.cancelUpdate();
        QVERIFY(rs.addNew());
        master::ArtikliLite::FormirajSifru(f->con(), kat, QStringLiteral("3"), rs, 6);
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("030018"));
        // The call leaves the category recordset on the row it was asked for.
        QCOMPARE(kat.value(QStringLiteral("Kategorija")).toInt(), 3);
        // Clears the code so that the next call can show it writes nothing for category 7, whose
        // Autoinc is false.
        rs.setValue(QStringLiteral("Artikal"), QVariant());
        master::ArtikliLite::FormirajSifru(f->con(), kat, QStringLiteral("7"), rs, 6);
        QVERIFY(rs.value(QStringLiteral("Artikal")).isNull());
        rs.cancelUpdate();
    }

    void simplifiedForm()
    {
        // The helper stores these rows in category 12, yet asking for category 3 finds 030017: the
        // search goes by the beginning of the code.
        QVERIFY(artikli({{1, QStringLiteral("030016")}, {2, QStringLiteral("030017")}, {3, QStringLiteral("040001")}}));
        QCOMPARE(sf::liteKategorija(f->con(), QStringLiteral("3")).artikal, QStringLiteral("030018"));
        QCOMPARE(sf::liteKategorija(f->con(), QStringLiteral("5")).artikal, QStringLiteral("050001"));
        // The prefix always written; a taken candidate looks over all categories.
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("03"), 15, 6)).artikal, QStringLiteral("030018"));
        // Counter 20 gives 030021, which is free and therefore used as it is, although the highest
        // stored code is only 030017.
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("03"), 20, 6)).artikal, QStringLiteral("030021"));
        // The same prefix, counter and length give 00150 in categoryRule.
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("1"), 149, 6)).artikal, QStringLiteral("100150"));
    }
};

VRK_TEST_MAIN(TstArtikalSifra)
#include "tst_artikalsifra.moc"
