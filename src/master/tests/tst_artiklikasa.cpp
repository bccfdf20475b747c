// Till names, PLU numbers and the in-store barcodes of scale items, on both
// databases: the transliteration and the 16-character rule on a table of
// that width, the bulk fill of missing till names pass by pass, the PLU
// numbered per scale and across all items, the codes from the settings,
// and the bulk run that forms the scale codes in one transaction.
#include "testsupport/TestMain.h"
#include "MasterFixture.h"
#include "core/settings/IniVrednost.h"
#include "db/Ddl.h"
#include "master/items/ArtikalNabavnaCena.h"
#include "master/items/ArtikliKasa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

using namespace vrk;
namespace ks = master::kasa;

// Checks till names, PLU numbers, scale barcodes and the purchase price against literal results,
// once per dialect row. Unlike a fixed setup, each test that needs Artikli creates it, either
// through tabela with a chosen till-name width or from the fixture's own template. Rows go in
// through artikal or plain SQL, scale settings through podesi, and kolona reads back what the bulk
// runs stored. The last two tests make a run fail midway, by a trigger and by a silent server, and
// check that nothing of it stays.
class TstArtikliKasa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // Artikli with the columns used here and a till name of the given width.
    bool tabela(int sirinaKase)
    {
        db::TableDef t(QStringLiteral("Artikli"));
        // The width of NazivKasa matters beyond cutting: the rule that puts the item code in front
        // of the name is seen at 16 but not at 40.
        t.integer(QStringLiteral("Sifra"))
            .primaryKey()
            .text(QStringLiteral("Artikal"), 20)
            .text(QStringLiteral("NazivArtikla"), 60)
            .text(QStringLiteral("NazivKasa"), sirinaKase)
            .integer(QStringLiteral("Tip"))
            .integer(QStringLiteral("Plu"))
            .integer(QStringLiteral("PluFp"))
            .text(QStringLiteral("Barkod"), 20)
            .yesNo(QStringLiteral("Decimale"))
            .index({QStringLiteral("Barkod")});
        return db::createTableIfMissing(f->con(), t);
    }
    // Values are bound, so a Null variant is stored as Null and an empty QString as empty text.
    // The fill of till names treats the two differently. Decimale starts at 0 so that a change
    // made by the bulk run shows.
    bool artikal(int sifra, const QVariant& artikal, const QVariant& naziv, const QVariant& nazivKasa,
                 int tip = 0, const QVariant& plu = QVariant(), const QVariant& barkod = QVariant())
    {
        return f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, NazivKasa, Tip, "
                                               "Plu, Barkod, Decimale) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                                {sifra, artikal, naziv, nazivKasa, tip, plu, barkod});
    }
    // A column name cannot be a bound parameter, so it is joined into the SQL text. Pass only
    // literal names, as the tests here do.
    QVariant kolona(int sifra, const QString& ime)
    {
        return f->con().scalar(QStringLiteral("SELECT ") + ime + QStringLiteral(" FROM Artikli WHERE Sifra = ?"),
                               {sifra});
    }
    // Writes one key of the scale settings. The tests build a new PodesavanjaVage after changing
    // keys instead of relying on an existing one to notice.
    void podesi(const QString& kljuc, const QString& vrednost)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("BarkodTezina"), kljuc, vrednost);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        // Without a PostgreSQL server the fixture is dropped and the test skipped. No table is
        // created here, because the tests need different widths.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    // The purchase price from a discount, exact and half to even at 2.
    void purchasePriceFromDiscount()
    {
        // Dereferences the parse result unchecked, so the texts in the table must be valid
        // numbers.
        auto m = [](const char* t) { return *Money::parse(QString::fromLatin1(t)); };
        const struct
        {
            // The rate is first taken out of the price, then the discount off the rest: 121.00 /
            // 1.21 is 100, less 10 percent is 90.00. The halves show the rounding: 0.03 at 50
            // percent is 0.015 and becomes 0.02, while 0.05 gives 0.025 and also becomes 0.02.
            const char *cena, *stopa, *rabat, *nabavna;
        } slucajevi[] = {
            {"121.00", "21", "10", "90.00"}, {"100", "7.5", "0", "93.02"}, {"0.01", "0", "50", "0.00"},
            {"0.03", "0", "50", "0.02"},     {"0.05", "0", "50", "0.02"},  {"1000.10", "21", "100", "0.00"},
        };
        for (const auto& s : slucajevi)
            QCOMPARE(master::artikli::nabavnaIzRabata(m(s.cena), m(s.stopa), m(s.rabat)).toString(2),
                     QString::fromLatin1(s.nabavna));
    }

    // Letters go to upper case, Š and Ž lose their mark and Đ becomes DJ, while Č stays. Spaces
    // are neither fully collapsed nor trimmed: the expected texts keep two spaces before JABUKA
    // and one at the end, and later name tests depend on that.
    void transliteration()
    {
        QCOMPARE(ks::preslovi(QStringLiteral("Čokolada, mliječna 100g")), QStringLiteral("ČOKOLADA MLIJEČNA 100G"));
        QCOMPARE(ks::preslovi(QStringLiteral("Đak  sok ''jabuka''")), QStringLiteral("DJAK SOK  JABUKA "));
        QCOMPARE(ks::preslovi(QStringLiteral("đumbir? \"žuti\"")), QStringLiteral("DJUMBIR  ZUTI "));
    }

    // The 16-character rules on a table of that width; the template's 40
    // only cuts.
    void tillNameAtWidth16()
    {
        QVERIFY(tabela(16));
        // Zero asks nazivZaKasu to find the column's width and hand it back through this variable.
        // The later calls pass on the 16 found by the first.
        int sirina = 0;
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Čokolada, mliječna 100g"), sirina, QString(), 1),
                 QStringLiteral("ČOKOLADA MLIJEČN"));
        QCOMPARE(sirina, 16);
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal 1kg"), sirina, QString(), 1),
                 QStringLiteral("SEĆER KRISTAL 1K"));
        // At this width a given code goes in front and takes its share of the 16 characters: six
        // for 000123, one for the space, nine for the name.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal 1kg"), sirina, QStringLiteral("000123"), 1),
                 QStringLiteral("000123 SEĆER KRI"));
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Đak  sok ''jabuka''"), sirina, QString(), 1),
                 QStringLiteral("DJAK SOK  JABUKA"));

        // Taken by two other items; the item's own name does not count.
        QVERIFY(artikal(2, QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("SEĆER KRISTAL 1K")));
        // Two holders are needed to show that the added number is a count and not just a mark for
        // a repeated name.
        QVERIFY(artikal(3, QStringLiteral("3"), QStringLiteral("b"), QStringLiteral("SEĆER KRISTAL 1K")));
        // Items 2 and 3 hold the full name, so the candidate is cut to its first 12 characters,
        // SEĆER KRISTA, and followed by a space and the count 2.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal 1kg"), sirina, QString(), 1),
                 QStringLiteral("SEĆER KRISTA 2"));
        // Asked for item 2 itself, only item 3 counts, hence 1.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal 1kg"), sirina, QString(), 2),
                 QStringLiteral("SEĆER KRISTA 1"));
        // A quote in the candidate is a value, not SQL.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("O'Brien"), sirina, QStringLiteral("O'B"), 1),
                 QStringLiteral("O'B O BRIEN"));

        // An empty candidate against other empty names.
        QVERIFY(artikal(4, QStringLiteral("4"), QStringLiteral("c"), QString(QLatin1String(""))));
        // The question marks leave nothing of the name. Item 4 holds the empty name, so the result
        // is nothing but the space and the count 1.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("???"), sirina, QString(), 1), QStringLiteral(" 1"));
    }

    void tillNameAtOtherWidths()
    {
        QVERIFY(f->napravi({QStringLiteral("Artikli")}));
        int sirina = 0;
        // The code 000123 is passed but does not appear in the result, which is the name alone cut
        // to 40 characters.
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal 1kg, paket od pet komada za kasu"), sirina,
                                 QStringLiteral("000123"), 1),
                 QStringLiteral("SEĆER KRISTAL 1KG PAKET OD PET KOMADA ZA"));
        QCOMPARE(sirina, 40);
        // A width other than zero is used as given, although the column is 40 wide.
        int deset = 10;
        QCOMPARE(ks::nazivZaKasu(f->con(), QStringLiteral("Šećer kristal"), deset, QString(), 1),
                 QStringLiteral("SEĆER KRIS"));
    }

    // First pass: empty names with the code in front; second: missing ones
    // without; items with Sifra 0 or less, no name or no code are left.
    void fillOfMissingTillNames()
    {
        QVERIFY(tabela(16));
        // Empty text, not Null, puts this item into the first pass, where the code is written in
        // front of the name.
        QVERIFY(artikal(1, QStringLiteral("000123"), QStringLiteral("Šećer kristal 1kg"), QString(QLatin1String(""))));
        // Null puts this item and the next into the second pass. They share a name on purpose, to
        // show how the pass treats equal candidates.
        QVERIFY(artikal(2, QStringLiteral("000124"), QStringLiteral("Šećer kristal 1kg"), QVariant()));
        QVERIFY(artikal(3, QStringLiteral("000125"), QStringLiteral("Šećer kristal 1kg"), QVariant()));
        QVERIFY(artikal(0, QStringLiteral("000000"), QStringLiteral("Nula"), QString(QLatin1String(""))));
        QVERIFY(artikal(-5, QStringLiteral("M5"), QStringLiteral("Minus"), QVariant()));
        QVERIFY(artikal(6, QVariant(), QStringLiteral("Bez sifre"), QVariant()));
        QVERIFY(artikal(7, QStringLiteral("000127"), QVariant(), QString(QLatin1String(""))));
        QVERIFY(artikal(8, QStringLiteral("000128"), QStringLiteral("Ima"), QStringLiteral("IMA VEC")));

        QString greska;
        // Width 0 leaves the run to find the column's 16 by itself; the later run passes 16
        // directly.
        QVERIFY2(ks::prepisPlu(f->con(), 0, &greska), qPrintable(greska));
        QCOMPARE(kolona(1, QStringLiteral("NazivKasa")).toString(), QStringLiteral("000123 SEĆER KRI"));
        // Both second-pass items see the stored table only: neither sees the other.
        QCOMPARE(kolona(2, QStringLiteral("NazivKasa")).toString(), QStringLiteral("SEĆER KRISTAL 1K"));
        QCOMPARE(kolona(3, QStringLiteral("NazivKasa")).toString(), QStringLiteral("SEĆER KRISTAL 1K"));
        QCOMPARE(kolona(0, QStringLiteral("NazivKasa")).toString(), QString());
        QVERIFY(kolona(-5, QStringLiteral("NazivKasa")).isNull());
        QVERIFY(kolona(6, QStringLiteral("NazivKasa")).isNull());
        QCOMPARE(kolona(7, QStringLiteral("NazivKasa")).toString(), QString());
        QCOMPARE(kolona(8, QStringLiteral("NazivKasa")).toString(), QStringLiteral("IMA VEC"));

        // A later run names a new item away from the two.
        QVERIFY(artikal(9, QStringLiteral("000129"), QStringLiteral("Šećer kristal 1kg"), QVariant()));
        QVERIFY(ks::prepisPlu(f->con(), 16, &greska));
        // Items 2 and 3 now hold the name in the stored table, so the count is 2.
        QCOMPARE(kolona(9, QStringLiteral("NazivKasa")).toString(), QStringLiteral("SEĆER KRISTA 2"));
    }

    void pluPerScaleAndFiscalAcrossAll()
    {
        QVERIFY(f->napravi({QStringLiteral("Artikli")}));
        // With no items there is no number to continue from, and the result is an invalid variant,
        // not 1. The same holds below for type 3, which no item has.
        QVERIFY(!ks::sledeciPlu(f->con(), 1).isValid());
        QVERIFY(!ks::sledeciPluFp(f->con()).isValid());
        // The highest Plu, 900, belongs to type 0 and must not affect types 1 and 2. The highest
        // PluFp belongs to an item of type 2, and one item has none.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, Tip, Plu, PluFp) VALUES (1, 'A', 1, 300, 7)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, Tip, Plu, PluFp) VALUES (2, 'B', 2, 12, 40)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, Tip, Plu, PluFp) VALUES (3, 'C', 0, 900, NULL)"),
        }));
        // The highest Plu of type 1 is 300. Type 2 goes on from its own 12, so each type has its
        // own series.
        QCOMPARE(ks::sledeciPlu(f->con(), 1).toLongLong(), 301);
        QCOMPARE(ks::sledeciPlu(f->con(), 2).toLongLong(), 13);
        QVERIFY(!ks::sledeciPlu(f->con(), 3).isValid());
        // PluFp has one series for all types: the highest is 40, and the Null of item 3 is passed
        // over.
        QCOMPARE(ks::sledeciPluFp(f->con()).toLongLong(), 41);
    }

    void scaleCodeFromTheSettings()
    {
        QVERIFY(f->napravi({QStringLiteral("Artikli")}));
        ks::PodesavanjaVage p;
        // The source number is filled to four digits after the prefix: 28, then 0045, then a
        // closing 0 make 2800450.
        ks::BarkodVage b = ks::formirajBarkod(p, 45, 1);
        QCOMPARE(b.ishod, ks::BarkodVage::Formiran);
        QCOMPARE(b.barkod, QStringLiteral("2800450"));
        // The defaults were written back.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("BarkodTezina"), QStringLiteral("Polje")),
                 QStringLiteral("Plu"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("BarkodTezina"), QStringLiteral("Tip3")),
                 QStringLiteral("28"));

        podesi(QStringLiteral("DuzinaEANa"), QStringLiteral("13"));
        podesi(QStringLiteral("Tip2"), QStringLiteral("27"));
        ks::PodesavanjaVage q;
        // The part 280045 is filled with zeros to 12 digits and closed by the EAN-13 check digit.
        // Digits in odd places add up to 6, those in even places to 13, and 6 + 3 * 13 = 45 needs
        // 5 to reach 50.
        QCOMPARE(ks::formirajBarkod(q, 45, 1).barkod, QStringLiteral("2800450000005"));
        // The prefix of the scale coded last stays for other types.
        QCOMPARE(ks::formirajBarkod(q, 45, 2).barkod.left(2), QStringLiteral("27"));
        // Type 0 has no prefix of its own. It gets 27 only because the call before used type 2 on
        // the same q, so these two lines must keep their order.
        QCOMPARE(ks::formirajBarkod(q, 45, 0).barkod.left(2), QStringLiteral("27"));
        // A number longer than four digits keeps its last four: 1234567 goes in as 4567. Only 12
        // characters are compared, which leaves out the check digit.
        QCOMPARE(ks::formirajBarkod(q, 1234567, 1).barkod.left(12), QStringLiteral("284567000000"));
        // Null, zero and empty text all count as having no source. That is a different outcome
        // from text that is no number, which gives NijeMoguce.
        for (const QVariant& prazno : {QVariant(), QVariant(0), QVariant(QString())})
            QCOMPARE(ks::formirajBarkod(q, prazno, 1).ishod, ks::BarkodVage::BezIzvora);
        QCOMPARE(ks::formirajBarkod(q, QStringLiteral("abc"), 1).ishod, ks::BarkodVage::NijeMoguce);

        podesi(QStringLiteral("DuzinaEANa"), QStringLiteral("8"));
        podesi(QStringLiteral("Duzina"), QStringLiteral("6"));
        ks::PodesavanjaVage r;
        // Six digits after the prefix fill the eight places exactly, so 45 becomes 000045 and
        // there is no closing digit.
        QCOMPARE(ks::formirajBarkod(r, 45, 1).barkod, QStringLiteral("28000045"));
        podesi(QStringLiteral("Duzina"), QStringLiteral("x"));
        ks::PodesavanjaVage s;
        // A length that is no number is reported as an outcome of the call, without falling back
        // to a default.
        QCOMPARE(ks::formirajBarkod(s, 45, 1).ishod, ks::BarkodVage::NijeMoguce);
        // An EAN-13 carries digits only.
        podesi(QStringLiteral("Duzina"), QStringLiteral("4"));
        // Duzina is a number again by now. The x from the step before would give NijeMoguce by
        // itself and hide the effect of the prefix.
        podesi(QStringLiteral("DuzinaEANa"), QStringLiteral("9"));
        // The letter in this prefix is what makes the code impossible, since a check digit can be
        // worked out from digits only.
        podesi(QStringLiteral("Tip1"), QStringLiteral("A8"));
        ks::PodesavanjaVage t;
        QCOMPARE(ks::formirajBarkod(t, 45, 1).ishod, ks::BarkodVage::NijeMoguce);
    }

    // Two ids ending alike coded by "Sifra": the later is refused and kept
    // without a code; items without a PLU lose theirs; other items keep theirs.
    void bulkRunOfScaleCodes()
    {
        QVERIFY(tabela(40));
        // Only Polje is changed, and the expected codes have seven digits again. The test thus
        // relies on the other settings being at their defaults, whatever scaleCodeFromTheSettings
        // wrote.
        podesi(QStringLiteral("Polje"), QStringLiteral("Sifra"));
        // With four digits kept, 10045 and 20045 both end in 0045 and lead to 2800450. The first
        // of them gets the code.
        QVERIFY(artikal(10045, QStringLiteral("A45"), QStringLiteral("Jabuka"), QVariant(), 1, 1, QStringLiteral("x")));
        QVERIFY(artikal(20045, QStringLiteral("B45"), QStringLiteral("Kruska"), QVariant(), 1, 2, QStringLiteral("y")));
        // A Plu of 0 counts as none, so the old code z has to go although the id could form one.
        QVERIFY(artikal(30001, QStringLiteral("C01"), QStringLiteral("Bez plu"), QVariant(), 2, 0, QStringLiteral("z")));
        // This item has no rival among the scale items: 40002 gives 2800020, which item 7 already
        // holds.
        QVERIFY(artikal(40002, QStringLiteral("D02"), QStringLiteral("Salama"), QVariant(), 3, 5, QVariant()));
        // Type 0 makes this an ordinary item. The run does not recode it, but its code still
        // counts as taken.
        QVERIFY(artikal(7, QStringLiteral("E07"), QStringLiteral("Roba"), QVariant(), 0, 9, QStringLiteral("2800020")));

        ks::PodesavanjaVage p;
        QStringList odbijeni;
        QString greska;
        QVERIFY2(ks::upisBarkodovaZaVage(f->con(), p,
                                         [&](const QString& a, const QString& n) { odbijeni << a + u'|' + n; },
                                         &greska),
                 qPrintable(greska));
        QCOMPARE(kolona(10045, QStringLiteral("Barkod")).toString(), QStringLiteral("2800450"));
        // The old code y is gone as well: a refused item ends with Null, not with what it had
        // before.
        QVERIFY(kolona(20045, QStringLiteral("Barkod")).isNull());
        // The callback receives the item's code and name, and the refusals arrive in the order of
        // the ids.
        QCOMPARE(odbijeni, (QStringList{QStringLiteral("B45|Kruska"), QStringLiteral("D02|Salama")}));
        QVERIFY(kolona(30001, QStringLiteral("Barkod")).isNull());
        // Another item's code refuses a scale item's too.
        QVERIFY(kolona(40002, QStringLiteral("Barkod")).isNull());
        QCOMPARE(kolona(7, QStringLiteral("Barkod")).toString(), QStringLiteral("2800020"));
        QCOMPARE(kolona(10045, QStringLiteral("Decimale")).toInt(), 1);
        // Decimale is set for an item whose code was refused too. The item without a PLU keeps 0.
        QCOMPARE(kolona(20045, QStringLiteral("Decimale")).toInt(), 1);
        QCOMPARE(kolona(30001, QStringLiteral("Decimale")).toInt(), 0);
        QVERIFY(ks::porukaDuplikata(QStringLiteral("B45"), QStringLiteral("Kruska"))
                    .startsWith(QStringLiteral("Artikal: B45 Kruska nemože imati barkod jer ovakav barkod već postoji")));

        // Run again: the same outcome, not refusing an item its own code.
        odbijeni.clear();
        // The first run has stored 2800450 for item 10045, so this succeeds only if an item's own
        // code is left out of the search for duplicates.
        QVERIFY(ks::upisBarkodovaZaVage(f->con(), p, [&](const QString& a, const QString&) { odbijeni << a; }));
        QCOMPARE(kolona(10045, QStringLiteral("Barkod")).toString(), QStringLiteral("2800450"));
        QCOMPARE(odbijeni.size(), 2);
    }

    // A column that is not one of Artikli codes nothing and runs no SQL of its own.
    void bulkRunWithoutAColumn()
    {
        QVERIFY(tabela(40));
        // The text begins with a real column name, so the whole setting has to match a column, not
        // just its start.
        podesi(QStringLiteral("Polje"), QStringLiteral("Plu; DROP TABLE Artikli"));
        QVERIFY(artikal(1, QStringLiteral("A"), QStringLiteral("Jabuka"), QVariant(), 1, 45, QStringLiteral("x")));
        ks::PodesavanjaVage p;
        // The run reports success even though no code can be formed, and it accepts an empty
        // callback. The old code x is still removed.
        QVERIFY(ks::upisBarkodovaZaVage(f->con(), p, {}));
        // Reading the row back also shows that the table still exists.
        QVERIFY(kolona(1, QStringLiteral("Barkod")).isNull());
        QVERIFY(!ks::jeKolonaArtikla(f->con(), QStringLiteral("Nema")));
        // Column names are matched without regard to case: the table defines Plu.
        QVERIFY(ks::jeKolonaArtikla(f->con(), QStringLiteral("plu")));
    }

    // A save refused in the middle of the run leaves every code as it was.
    void failedRunChangesNothing()
    {
        QVERIFY(tabela(40));
        // The three old codes differ, so the checks at the end can tell a restored code from one
        // that was exchanged.
        QVERIFY(artikal(1, QStringLiteral("A"), QStringLiteral("Jabuka"), QVariant(), 1, 45, QStringLiteral("staro1")));
        QVERIFY(artikal(2, QStringLiteral("B"), QStringLiteral("Kruska"), QVariant(), 1, 46, QStringLiteral("staro2")));
        QVERIFY(artikal(3, QStringLiteral("C"), QStringLiteral("Sljiva"), QVariant(), 1, 47, QStringLiteral("staro3")));
        // The trigger refuses only a non-Null code for item 2. Setting that item's Barkod to Null
        // still passes, so the run fails when it writes the new code. PostgreSQL needs a separate
        // trigger function, while SQLite takes the RAISE in the trigger body.
        if (f->postgres()) {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION kvar() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Sifra = 2 AND NEW.Barkod IS NOT NULL THEN RAISE EXCEPTION 'kvar'; "
                                              "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER kvar BEFORE UPDATE ON Artikli FOR EACH ROW "
                                              "EXECUTE FUNCTION kvar()")}));
        } else {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER kvar BEFORE UPDATE ON Artikli "
                                              "WHEN NEW.Sifra = 2 AND NEW.Barkod IS NOT NULL "
                                              "BEGIN SELECT RAISE(ABORT, 'kvar'); END")}));
        }
        ks::PodesavanjaVage p;
        QString greska;
        QVERIFY(!ks::upisBarkodovaZaVage(f->con(), p, {}, &greska));
        // The text raised by the trigger must reach the caller, not just the fact of the failure.
        QVERIFY(greska.contains(QStringLiteral("kvar")));
        QCOMPARE(kolona(1, QStringLiteral("Barkod")).toString(), QStringLiteral("staro1"));
        QCOMPARE(kolona(2, QStringLiteral("Barkod")).toString(), QStringLiteral("staro2"));
        QCOMPARE(kolona(3, QStringLiteral("Barkod")).toString(), QStringLiteral("staro3"));
        // A successful run sets Decimale to 1 for such an item, so 0 shows that this column was
        // restored together with the codes.
        QCOMPARE(kolona(1, QStringLiteral("Decimale")).toInt(), 0);
    }
    // A server that takes one of the fill's writes and never answers, its
    // socket left open: the fill comes back within the bound with the
    // lost-connection text, nothing of it stays, and the next run on the
    // same connection (opened anew) names the items.
    void fillOfAServerThatStopsAnswering()
    {
        // The other database has no server connection that could fall silent.
        if (!f->postgres())
            QSKIP("server sessions only");
        QVERIFY(tabela(16));
        QVERIFY(artikal(1, QStringLiteral("000123"), QStringLiteral("Šećer kristal 1kg"), QVariant()));
        QVERIFY(artikal(2, QStringLiteral("000124"), QStringLiteral("Brašno T-400"), QVariant()));
        // Limits of a few seconds keep the wait for the silent server short enough for a test.
        ado::WaitLimits w;
        w.silentServerSeconds = 4;
        w.lookSeconds = 1;
        w.graceSeconds = 1;
        w.reopenSeconds = 2;
        // Puts the earlier limits back when the test is left, also when a failing QVERIFY returns
        // early. Otherwise the short limits would stay in force for whatever runs next.
        struct Vrati
        {
            ado::WaitLimits w;
            ~Vrati() { ado::setWaitLimits(w); }
        } vrati{ado::waitLimits()};
        // Must come after vrati is built, because vrati takes its copy of the limits from
        // waitLimits at that moment.
        ado::setWaitLimits(w);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        // Only con goes through the proxy. The fixture's own connection was opened before the
        // proxy existed, so kolona can still read the table while con is cut off.
        spec.host = proxy.host();
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        // The text has to match the start of the fill's write. If it no longer did, nothing would
        // be held back and the cutDone check below would fail.
        proxy.cutAt(QByteArrayLiteral("UPDATE Artikli SET NazivKasa"), test::CuttingProxy::Cut::HoldAnswer);
        QElapsedTimer clock;
        clock.start();
        QString greska;
        const bool ok = ks::prepisPlu(con, 16, &greska);
        const qint64 ms = clock.elapsed();
        QVERIFY(proxy.cutDone());
        QVERIFY(!ok);
        QVERIFY2(greska.startsWith(QStringLiteral("Veza sa serverom baze podataka je prekinuta")), qPrintable(greska));
        QCOMPARE(con.lastErrorKind(), ado::ErrorKind::LostConnection);
        // With the limits set above this allows (3 * 1 + 2 + 6) * 1000 = 11000 ms.
        QVERIFY2(ms < (3 * w.lookSeconds + w.reopenSeconds + 6) * 1000, qPrintable(QString::number(ms)));
        // Read over the fixture's connection, so this is what the database really holds and not
        // what con believes.
        QVERIFY(kolona(1, QStringLiteral("NazivKasa")).isNull());
        QVERIFY(kolona(2, QStringLiteral("NazivKasa")).isNull());
        // Runs on the same con without an explicit open in between, so the connection has to
        // recover by itself.
        QVERIFY2(ks::prepisPlu(con, 16, &greska), qPrintable(greska));
        QCOMPARE(kolona(1, QStringLiteral("NazivKasa")).toString(), QStringLiteral("SEĆER KRISTAL 1K"));
        // Only the presence of a name matters here: it shows that the second run got past the
        // first item.
        QVERIFY(!kolona(2, QStringLiteral("NazivKasa")).toString().isEmpty());
    }
};

VRK_TEST_MAIN(TstArtikliKasa)
#include "tst_artiklikasa.moc"
