// The payment orders' engine on both databases: the upgrade of an older
// order table (values kept, new columns empty on old orders, the currency
// default for new ones, a value too long refused with nothing changed),
// the refresh of the banks and their accounts, the strip list's lines and
// the account entry helpers.
#include "testsupport/TestMain.h"
#include "VirmanFixture.h"

#include "banking/engine/SifarnikBanaka.h"
#include "banking/engine/StrukturaVirmana.h"
#include "banking/engine/TrakaVirmana.h"
#include "banking/engine/UnosRacuna.h"

#include <QtTest/QTest>

using namespace vrk;

// Each database test builds its own fixture through pripremi and cleanup drops it, so no rows pass
// from one case to the next. The dialect rows are global data, so Qt Test runs every test function
// once for each of them, also stripLines and accountEntry, which use no database.
class TstVirmani : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;

    // Must run before anything touches f, which is empty until then. With stara true the order
    // table lacks the value date and the currency, the starting point of the upgrade tests; with
    // false it has them already.
    bool pripremi(bool stara)
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::VirmanFixture>();
        return f->pripremiVirmane(dialect, stara);
    }
    // A full old order under its column names. Only the first purpose line can be chosen, so that
    // a test can add a second, different row or one that is too long. The letters ć in the texts
    // would show a copy that spoils anything outside ASCII.
    QVariantMap stariVirman(const QString& opis1 = QStringLiteral("Plaćanje po računu 12/24"))
    {
        return {{"Zr", "510-0000000000111-22"},
                {"dat_up", QDate(2024, 3, 4)},
                {"OK", 1},
                {"Iznos", test::VirmanFixture::iznos("1000")},
                {"vfirma", "Mesara Bar"},
                {"sediste", "Bar"},
                {"mesto", "Bar"},
                {"opis1", opis1},
                {"opis2", "drugi red"},
                {"opis3", "treći red"},
                {"naz1", "Alfa doo"},
                {"naz2", "Podgorica"},
                {"mest1", "Podgorica"},
                {"ziro", "520-0000000000222-33"},
                {"sifra1", "221"},
                {"sifra21", "97"},
                {"sifra22", "12345"},
                {"s_poziv1", "00"},
                {"s_poziv2", "R-12/24"},
                {"sluzba", "51000"}};
    }
    // One string per order, its columns joined with "|" and a null shown as "<null>". The order by
    // ID makes two snapshots comparable as plain lists.
    QStringList sviStubci()
    {
        return f->redovi(QStringLiteral("SELECT vFirma, Sediste, Opis1, Opis2, Opis3, Naz1, Naz2, Mest1, Sifra21, "
                                        "Sifra22, s_poziv1, s_poziv2, Zr, mesto, ziro, sifra1, sluzba FROM Virman "
                                        "ORDER BY ID"));
    }

private slots:
    // Supplies the global column "dialect" that pripremi fetches.
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup() { f.reset(); }

    void upgradeKeepsValuesAndSetsTheCurrency_data()
    {
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<QString>("nova");
        QTest::newRow("suggested") << "EUR" << "EUR";
        // The answer becomes the column's default, so its quote must survive the way into the SQL,
        // and only the first three characters are kept: D'NX gives D'N.
        QTest::newRow("long and quoted") << "D'NX" << "D'N";
        // An empty answer sets no default at all, so a new order gets null and not an empty text.
        QTest::newRow("empty") << "" << "<null>";
    }
    void upgradeKeepsValuesAndSetsTheCurrency()
    {
        QFETCH(QString, odgovor);
        QFETCH(QString, nova);
        if (!pripremi(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->virman(stariVirman()));
        QVariantMap drugi = stariVirman(QStringLiteral("x"));
        drugi[QStringLiteral("Iznos")] = test::VirmanFixture::iznos("234.5");
        QVERIFY(f->virman(drugi));
        // Taken once both old orders are in and before the upgrade, as the state the upgrade has
        // to reproduce.
        const QStringList pre = sviStubci();
        // Proves that the table really is the old one; otherwise the checks below could pass with
        // nothing upgraded.
        QVERIFY(!banking::virmanImaDatumValute(f->con()));
        QString why;
        QVERIFY2(banking::preurediVirman(f->con(), odgovor, &why), qPrintable(why));
        QVERIFY(banking::virmanImaDatumValute(f->con()));
        QCOMPARE(sviStubci(), pre);
        // Old orders stay without a currency even where a default was given. A column added
        // together with its default would, on PostgreSQL, give that value to the existing rows as
        // well.
        QCOMPARE(f->redovi(QStringLiteral("SELECT ID, DatValuta, Valuta, vFirma1 FROM Virman ORDER BY ID")),
                 (QStringList{QStringLiteral("1|<null>|<null>|<null>"), QStringLiteral("2|<null>|<null>|<null>")}));
        // No column with the prefix v_ may be left behind by the upgrade. The case is ignored, so
        // the check does not depend on how a database spells the names it returns.
        for (const QString& k : f->kolone(QStringLiteral("Virman")))
            QVERIFY2(!k.startsWith(QLatin1String("v_"), Qt::CaseInsensitive), qPrintable(k));
        // The insert leaves Valuta out, so what is read back is the column's default. ID 3 shows
        // that the numbering goes on after the two old orders.
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT ID, Valuta FROM Virman WHERE Zr = '510-1'")),
                 QStringLiteral("3|") + nova);
        // The new widths hold: a 36-character purpose no longer fits.
        QVERIFY(!f->con().execute(QStringLiteral("UPDATE Virman SET Opis1 = ? WHERE ID = 1"), {QString(36, u'x')}));
        // Exactly 35 characters go in, so the two updates fix the limit from both sides.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Virman SET Opis1 = ? WHERE ID = 1"), {QString(35, u'x')}));
    }

    // The first order fits and the second has 36 characters in Opis1, one too many, so the search
    // must pass over ID 1 and report ID 2.
    void tooLongValueRefusesTheUpgrade()
    {
        if (!pripremi(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->virman(stariVirman()));
        QVERIFY(f->virman(stariVirman(QString(36, u'o'))));
        // The columns are kept as well as the values: a refusal halfway could leave the values
        // right and the table altered.
        const QStringList kolone = f->kolone(QStringLiteral("Virman"));
        const QStringList pre = sviStubci();
        const auto p = banking::predugackaVrednostVirmana(f->con());
        // QVERIFY leaves the test function when it fails, so p is not dereferenced below when
        // nothing was found.
        QVERIFY(p);
        QCOMPARE(p->kolona, QStringLiteral("Opis1"));
        QCOMPARE(p->id, 2);
        QString why;
        QVERIFY(!banking::preurediVirman(f->con(), QStringLiteral("EUR"), &why));
        // The reason has to name both the column and the order, or the user could not find the
        // value to shorten.
        QVERIFY2(why.contains(QLatin1String("Opis1")) && why.contains(QLatin1String("ID 2")), qPrintable(why));
        QCOMPARE(f->kolone(QStringLiteral("Virman")), kolone);
        QCOMPARE(sviStubci(), pre);
    }

    // Looks at the table just as the fixture makes it: the value date is there and an order that
    // names only its account gets EUR from the column's default.
    void upgradeOfATableMadeFromTheTemplateChangesNothing()
    {
        if (!pripremi(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(banking::virmanImaDatumValute(f->con()));
        QVERIFY(f->virman({{"Zr", "510-1"}}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Valuta FROM Virman")), QStringLiteral("EUR"));
    }

    // Three stages that build on each other: a refresh that fails and must leave no trace, one
    // that succeeds, and repeated ones that write only what differs.
    void bankRefresh()
    {
        if (!pripremi(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        int i = 0;
        // One account for each bank, with partners P1 to P11. Bank 950 lies outside the built-in
        // list and stands for a bank the user added.
        for (int banka : {505, 510, 515, 520, 525, 530, 535, 540, 545, 550, 950}) {
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)"),
                                     {QStringLiteral("P%1").arg(++i), banka, QStringLiteral("%1-1-11").arg(banka)}));
        }
        // A forced failure (two banks may not share a BIC here) leaves both tables as they were.
        const QStringList banke = f->redovi(QStringLiteral("SELECT IDBanke, NazivBanke, Adresa FROM Banke ORDER BY IDBanke"));
        const QStringList racuni = f->redovi(QStringLiteral("SELECT Partner, IDBanke FROM ZiroR ORDER BY Partner"));
        // The refresh leaves bank 950 alone, so this BIC stays in place and collides with the
        // built-in bank that is to receive the same one.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Banke SET Adresa = 'AZMNMEPG' WHERE IDBanke = 950")));
        QVERIFY(f->con().execute(QStringLiteral("CREATE UNIQUE INDEX Banke_Adresa_test ON Banke (Adresa)")));
        QString why;
        QVERIFY(!banking::OsveziBanke(f->con(), &why));
        // The index and the borrowed BIC must both go before the comparison, since the snapshot
        // was taken without them, and before the next refresh, which would fail again.
        QVERIFY(f->con().execute(QStringLiteral("DROP INDEX Banke_Adresa_test")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Banke SET Adresa = NULL WHERE IDBanke = 950")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT IDBanke, NazivBanke, Adresa FROM Banke ORDER BY IDBanke")), banke);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, IDBanke FROM ZiroR ORDER BY Partner")), racuni);

        // Starts at -1, a value no count can have, so a result that was never written does not
        // pass.
        int upisano = -1;
        QVERIFY2(banking::OsveziBanke(f->con(), &why, &upisano), qPrintable(why));
        QVERIFY(upisano > 0);
        // The accounts at 505, 515, 525, 545 and 550 are gone with their banks, while the one at
        // 950 stays.
        QCOMPARE(f->redovi(QStringLiteral("SELECT IDBanke FROM ZiroR ORDER BY IDBanke")),
                 (QStringList{"510", "520", "530", "535", "540", "950"}));
        QStringList ocekivano;
        // The name and the BIC go in with one call of arg, so a percent mark inside a name is not
        // taken for a place to fill.
        for (const auto& b : banking::ugradjeneBanke())
            ocekivano << QStringLiteral("%1|%2|%3").arg(b.id).arg(QString::fromUtf8(b.naziv), QString::fromLatin1(b.bic));
        QStringList ugradjene;
        for (const QString& red : f->redovi(QStringLiteral("SELECT IDBanke, NazivBanke, Adresa FROM Banke WHERE IDBanke < 950 "
                                                           "ORDER BY IDBanke")))
            ugradjene << red;
        // Sorted as text, to match the query's order by ID. The two orders agree as long as the
        // IDs have the same number of digits.
        std::sort(ocekivano.begin(), ocekivano.end());
        QCOMPARE(ugradjene, ocekivano);
        // Banks from 950 up are not in the built-in list and must survive the refresh.
        QCOMPARE(f->redovi(QStringLiteral("SELECT IDBanke FROM Banke WHERE IDBanke >= 950 ORDER BY IDBanke")),
                 (QStringList{"950", "951", "952"}));
        // Nothing differs the second time; a name changed by hand comes back.
        QVERIFY(banking::OsveziBanke(f->con(), &why, &upisano));
        // The count covers rows really changed, so a refresh with nothing to do reports 0, and the
        // single name altered below reports 1.
        QCOMPARE(upisano, 0);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Banke SET NazivBanke = 'Moja' WHERE IDBanke = 520")));
        QVERIFY(banking::OsveziBanke(f->con(), &why, &upisano));
        QCOMPARE(upisano, 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT NazivBanke FROM Banke WHERE IDBanke = 520")),
                 QStringLiteral("Hipotekarna banka AD"));
    }

    void stripLines()
    {
        using banking::RedTrake;
        // Only the orders marked 1 and true reach the strip; those marked 0 and null stay out,
        // with their 7 and 8. The total is therefore 1000 + 234.5 = 1234.50.
        const QList<RedTrake> r = banking::linijeTrake(
            QStringLiteral("Mesara"), QStringLiteral("Bar"), QDate(2024, 3, 5), QStringLiteral("510-1-11"),
            {{1, *Money::parse(QStringLiteral("1000"))}, {0, *Money::parse(QStringLiteral("7"))},
             {QVariant(), *Money::parse(QStringLiteral("8"))}, {true, *Money::parse(QStringLiteral("234.5"))}});
        // Amounts are padded on the left to 22 characters, the width of the double rule. The flag
        // is set on the account and the total alone, and the empty line holds one blank.
        const QList<RedTrake> ocekivano{{"Mesara", false},
                                        {"Bar", false},
                                        {"05.03.2024", false},
                                        {"510-1-11", true},
                                        {" ", false},
                                        {"              1.000,00", false},
                                        {"                234,50", false},
                                        {"======================", false},
                                        {"              1.234,50", true}};
        QCOMPARE(r, ocekivano);
    }

    void accountEntry()
    {
        // The 59 agrees with the mod 97 rule once 123 is padded to thirteen digits:
        // 510000000000012300 leaves 39, and 98 - 39 = 59. The closing dash may be there or not.
        QCOMPARE(banking::dopuniKontrolniBroj(QStringLiteral("510-123-")), QStringLiteral("510-123-59"));
        QCOMPARE(banking::dopuniKontrolniBroj(QStringLiteral("510-123")), QStringLiteral("510-123-59"));
        const QStringList samoGlavni{QStringLiteral("510-1"), {}, {}, {}};
        // With a single account filled, a step either way comes back to the same place.
        QCOMPARE(banking::sledeciSopstveniRacun(samoGlavni, 0, 1), 0);
        QCOMPARE(banking::sledeciSopstveniRacun(samoGlavni, 0, -1), 0);
        const QStringList sRupom{QStringLiteral("510-1"), {}, QStringLiteral("520-2"), QStringLiteral("530-3")};
        // Steps skip empty places and wrap at both ends: from 0 forward past the empty 1 to 2,
        // from 3 forward to 0, from 0 back to 3.
        QCOMPARE(banking::sledeciSopstveniRacun(sRupom, 0, 1), 2);
        QCOMPARE(banking::sledeciSopstveniRacun(sRupom, 3, 1), 0);
        QCOMPARE(banking::sledeciSopstveniRacun(sRupom, 0, -1), 3);
        QCOMPARE(banking::sledeciSopstveniRacun(sRupom, 2, -1), 0);
        // With no account at all there is nowhere to stop, and the answer is -1 instead of an
        // endless round.
        QCOMPARE(banking::sledeciSopstveniRacun(QStringList{{}, {}, {}, {}}, 0, 1), -1);
    }
};

VRK_TEST_MAIN(TstVirmani)
#include "tst_virmani.moc"
