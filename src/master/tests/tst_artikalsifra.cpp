// The code a new item is offered, on both databases: the group-and-category
// layout, the boutique layout, the category rule with its prefix, free-code
// search, group prefix and fallback, and the simplified form's layouts.
#include "MasterFixture.h"
#include "db/Ddl.h"
#include "master/items/ArtikalSifra.h"
#include "platform/ado/Connection.h"

#include <QtTest/QtTest>

using namespace vrk;
namespace sf = master::sifra;

class TstArtikalSifra : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    bool artikli(const QList<QPair<int, QString>>& redovi, int kategorija = 12)
    {
        for (const auto& [sifra, artikal] : redovi)
            if (!f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija) "
                                                 "VALUES (?, ?, 'x', ?)"),
                                  {sifra, artikal, kategorija}))
                return false;
        return true;
    }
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
    }
    void cleanup() { f.reset(); }

    void groupAndCategoryLayout()
    {
        QCOMPARE(sf::grupaIKategorija(f->con(), QStringLiteral("5"), QStringLiteral("12")).artikal,
                 QStringLiteral("05120001"));
        QList<QPair<int, QString>> r;
        for (int i = 1; i <= 7; ++i)
            r << qMakePair(i, QStringLiteral("0512000%1").arg(i));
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
        QCOMPARE(sf::butik(f->con(), QVariant()).artikal, QStringLiteral("30000100"));
        QVERIFY(artikli({{30000100, QStringLiteral("30000100")}}));
        QCOMPARE(sf::butik(f->con(), QStringLiteral("3  ")).artikal, QStringLiteral("30000200"));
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
            qint64 brojac;
            int duzina;
            const char* kod;
        } slucajevi[] = {{"12", 41, 6, "120042"},      {"12", 120041, 6, "120042"}, {"1", 149, 6, "00150"},
                         {"12  ", 41, 6, "120042"},    {nullptr, 7, 4, "0008"},     {"77", 5, 5, "77006"}};
        for (const auto& c : slucajevi) {
            const QVariant prefiks = c.prefiks ? QVariant(QString::fromLatin1(c.prefiks)) : QVariant();
            const sf::Predlog p = sf::poKategoriji(f->con(), red(prefiks, c.brojac, c.duzina), 12, false, -1);
            QVERIFY2(p.uspeh, c.kod);
            QCOMPARE(p.artikal, QString::fromLatin1(c.kod));
        }
        // The group list's position before the code.
        QCOMPARE(sf::poKategoriji(f->con(), red(QStringLiteral("12"), 41, 6), 12, false, 3).artikal,
                 QStringLiteral("03-120042"));
        // A taken candidate: the highest code of the prefix in the category + 1.
        QVERIFY(artikli({{1, QStringLiteral("120042")}, {2, QStringLiteral("120057")}}));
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
        const auto trazi = [&] { return sf::poKategoriji(f->con(), red(QStringLiteral("12"), 41, 4), 12, true, -1); };
        QCOMPARE(trazi().artikal, QStringLiteral("1200"));
        QVERIFY(artikli({{1, QStringLiteral("1200")}, {2, QStringLiteral("1202")}, {3, QStringLiteral("1203")}}));
        QCOMPARE(trazi().artikal, QStringLiteral("1204"));
        QList<QPair<int, QString>> r;
        for (int i = 4; i <= 98; ++i)
            r << qMakePair(100 + i, QStringLiteral("12%1").arg(i, 2, 10, QChar(u'0')));
        QVERIFY(artikli(r));
        // 1201 and 1299 are never offered: the category is full.
        const sf::Predlog p = trazi();
        QVERIFY(p.punaKategorija);
        QCOMPARE(p.artikal, QStringLiteral("99999999"));
    }

    void idFromTheCode()
    {
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("000123")), std::optional<qint32>(123));
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("AB12")), std::nullopt);
        QCOMPARE(sf::sifraIzKoda(QString()), std::nullopt);
        QCOMPARE(sf::sifraIzKoda(QStringLiteral("99999999999")), std::nullopt);
    }

    void simplifiedForm()
    {
        QVERIFY(artikli({{1, QStringLiteral("030016")}, {2, QStringLiteral("030017")}, {3, QStringLiteral("040001")}}));
        QCOMPARE(sf::liteKategorija(f->con(), QStringLiteral("3")).artikal, QStringLiteral("030018"));
        QCOMPARE(sf::liteKategorija(f->con(), QStringLiteral("5")).artikal, QStringLiteral("050001"));
        // The prefix always written; a taken candidate looks over all categories.
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("03"), 15, 6)).artikal, QStringLiteral("030018"));
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("03"), 20, 6)).artikal, QStringLiteral("030021"));
        QCOMPARE(sf::litePoKategoriji(f->con(), red(QStringLiteral("1"), 149, 6)).artikal, QStringLiteral("100150"));
    }
};

QTEST_MAIN(TstArtikalSifra)
#include "tst_artikalsifra.moc"
