// The balance run over the ledger: period, opening and closing sums, the
// flags of a position, formula positions, roundings, the extended rows and
// the run as one transaction, with identical rows on both databases.
#include "testsupport/TestMain.h"
#include "BilansFixture.h"
#include "ledger/balance/NadogradnjaAOP.h"

#include <QtTest/QTest>

using namespace vrk;

class TstKreiranjeBilansa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BilansFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::BilansFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiBilanse());
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(f->primerPrometa());
    }
    void cleanup() { f.reset(); }

    // One position over 2000 and 2010 taken with a minus, under the options.
    void plainPosition_data()
    {
        QTest::addColumn<int>("zn");
        QTest::addColumn<bool>("bezPoc");
        QTest::addColumn<bool>("bezZn");
        QTest::addColumn<QString>("red");  // Saldo|Iznos|PocIznos
        QTest::newRow("whole year") << 0 << false << false << "300.00|700.00|500.00";
        QTest::newRow("without closing order flag") << 1 << false << false << "500.00|900.00|500.00";
        QTest::newRow("without opening lines") << 0 << true << false << "-200.00|200.00|500.00";
        QTest::newRow("without closing lines") << 0 << false << true << "500.00|900.00|500.00";
        // The closing lines are subtracted again although the period left them out.
        QTest::newRow("flag and option") << 1 << false << true << "700.00|1100.00|500.00";
    }
    void plainPosition()
    {
        QFETCH(int, zn);
        QFETCH(bool, bezPoc);
        QFETCH(bool, bezZn);
        QFETCH(QString, red);
        QVERIFY(f->pozicija("A001", "2000,-2010", "S", "BS", {{"ZN", zn}}));
        QVERIFY(f->red("A001"));
        auto u = f->ulaz();
        u.bezPocetnog = bezPoc;
        u.bezZakljucnog = bezZn;
        QVERIFY(f->kreiraj(u));
        QCOMPARE(f->iznosi("SELECT Saldo, Iznos, PocIznos FROM Bilans WHERE AOP = 'A001'"), QStringList{red});
        QVERIFY(f->messages.texts().isEmpty());
    }

    // The debit and credit sides, the opening flag, a heading, an empty and a
    // null formula, the zero rule; the period's bounds and layout columns.
    void positionKinds()
    {
        QVERIFY(f->pozicija("A002", "2010", "P", "BS", {{"Znak", "-"}}));
        QVERIFY(f->pozicija("A003", "2000", "D"));
        QVERIFY(f->pozicija("A004", "2000", "S", "BS", {{"PS", 1}, {"ZN", 1}}));
        QVERIFY(f->pozicija("A005", "2000", ""));
        QVERIFY(f->pozicija("A006", ""));
        QVERIFY(f->pozicija("A007", QVariant()));
        QVERIFY(f->pozicija("A008", "2010", "S", "BS", {{"Nula", 1}}));
        QVERIFY(f->pozicija("A009", "9999,-2000", "S", "BS", {{"Opis", "Dug, potraživanje"}}));
        QVERIFY(f->pozicija("A010", "2000", "S", "BU"));
        QVERIFY(f->pozicija("A011", "2000,9000-1000"));
        QVERIFY(f->red("A002", "BS", "1", {{"OznReda", "12"}, {"Kolona", 3}, {"Podgrupa", "abc"}}));
        QVERIFY(f->kreiraj(f->ulaz()));
        QCOMPARE(f->bilansRedovi(), (QStringList{"A002|0.00|250.00|0.00|250.00|0.00",
                                                 "A003|800.00|0.00|0.00|800.00|500.00",
                                                 "A004|0.00|0.00|500.00|500.00|500.00",
                                                 "A005|0.00|0.00|0.00|0.00|0.00",
                                                 "A006|0.00|0.00|0.00|0.00|0.00",
                                                 "A008|0.00|0.00|-200.00|0.00|0.00",
                                                 "A009|0.00|0.00|500.00|500.00|500.00",
                                                 "A011|0.00|0.00|500.00|500.00|500.00"}));
        // The range that is none is named once, after the run, and matches nothing.
        QCOMPARE(f->messages.texts(),
                 QStringList{"Pozicija A011, stavka formule 9000-1000: opseg konta nije ispravan (dva cela broja, "
                             "manji pa veći) i ne obuhvata nijedan konto."});
        QCOMPARE(f->iznosi("SELECT Opis, OznReda, Kolona, Grupa, Podgrupa, Znak, ZN FROM Bilans "
                           "WHERE AOP IN ('A002', 'A009') ORDER BY AOP"),
                 (QStringList{"Pozicija A002|12|3|1|abc|-|0", "Dug  potraživanje||0|||+|0"}));
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM Bilans WHERE \"od datuma\" = ? AND \"do datuma\" = ?",
                          {QDate(2024, 1, 1), QDate(2024, 12, 31)}),
                 QStringLiteral("8"));
        QVERIFY(ledger::primeniZnakBilansa(f->con(), "BS"));
        QCOMPARE(f->iznosi("SELECT Iznos FROM Bilans WHERE AOP = 'A002'"), QStringList{"-250.00"});
    }

    // Formula positions over the rows of the run: signs stay, a reference
    // without a row counts as 0, a formula position named before it is
    // computed is computed first, a cycle is a bad formula.
    void formulaPositions()
    {
        QVERIFY(f->pozicija("A001", "2000,-2010"));
        QVERIFY(f->pozicija("A002", "2010", "P", "BS", {{"Znak", "-"}}));
        QVERIFY(f->pozicija("A050", "(A001-A002)"));
        QVERIFY(f->pozicija("A040", "(A060*2)"));
        QVERIFY(f->pozicija("A060", "(A001)"));
        QVERIFY(f->pozicija("A061", "(A002-A001+A099)", "S", "BS", {{"Opis", "Razlika, negativna"}}));
        QVERIFY(f->pozicija("A062", "(A002-A001)", "S", "BS", {{"Nula", 1}}));
        QVERIFY(f->pozicija("A070", "(A071+1)"));
        QVERIFY(f->pozicija("A071", "(A070+1)"));
        QVERIFY(f->pozicija("A080", "(A001+)"));
        QVERIFY(f->pozicija("A081", "(A001)"));  // no layout row in this report: not computed
        for (const char* a : {"A001", "A002", "A050", "A040", "A060", "A061", "A062", "A070", "A071", "A080"})
            QVERIFY(f->red(QLatin1String(a)));
        QVERIFY(f->red("A081", "BU"));
        // A bad formula (the cycle A070/A071, the dangling sign of A080)
        // leaves the report as the last good run made it; each is told once
        // the transaction is over.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Bilans (Bilans, AOP, Iznos) VALUES ('BS', 'A999', 7)")));
        QVERIFY(!f->kreiraj(f->ulaz()));
        QCOMPARE(f->messages.texts(), QStringList(3, QStringLiteral("Lose postavljena formula!")));
        QCOMPARE(f->iznosi("SELECT AOP, Iznos FROM Bilans"), QStringList{"A999|7.00"});

        f->messages.clear();
        QVERIFY(f->con().execute(QStringLiteral("UPDATE AOP SET Formula = '(A001)' WHERE AOP IN ('A070', 'A071', 'A080')")));
        QVERIFY(f->kreiraj(f->ulaz()));
        QCOMPARE(f->iznosi("SELECT AOP, Iznos, PocIznos, Opis FROM Bilans WHERE AOP > 'A002' ORDER BY AOP"),
                 (QStringList{"A040|1400.00|1000.00|Pozicija A040", "A050|450.00|500.00|Pozicija A050",
                              "A060|700.00|500.00|Pozicija A060", "A061|-450.00|-500.00|Razlika, negativna",
                              "A062|0.00|-500.00|Pozicija A062", "A070|700.00|500.00|Pozicija A070",
                              "A071|700.00|500.00|Pozicija A071", "A080|700.00|500.00|Pozicija A080"}));
        QCOMPARE(f->messages.texts(), QStringList{});
    }

    // The run rounds the five amounts of plain rows.
    void runRounds()
    {
        QVERIFY(f->promet("3000", "17", "0"));
        QVERIFY(f->pozicija("A001", "3000,-2010", "S"));
        auto u = f->ulaz();
        u.zaokruzivanje = 5;
        QVERIFY(f->kreiraj(u));
        QCOMPARE(f->iznosi("SELECT Saldo, Iznos FROM Bilans"), QStringList{"-180.00|220.00"});
    }

    // The extended rows: the accounts of a position with a group under it,
    // its header row; an account already written is not written again.
    void extended()
    {
        const QString dugNaziv = QString(150, u'Ž');
        QVERIFY(f->konto("2000", dugNaziv));
        QVERIFY(f->promet("20001", "40", "0"));
        QVERIFY(f->pozicija("A001", "2000,-2010"));
        QVERIFY(f->pozicija("A002", "2000", "D"));
        QVERIFY(f->pozicija("A003", "2010", "S", "BS", {{"ZN", 1}}));
        QVERIFY(f->red("A001", "BS", "1"));
        QVERIFY(f->red("A002", "BS", "2"));
        QVERIFY(f->red("A003", "BS", ""));
        auto u = f->ulaz();
        u.prosiren = true;
        QVERIFY(f->kreiraj(u));
        QCOMPARE(f->iznosi("SELECT Konto, Duguje, Potrazuje, Saldo, AOP FROM BilansProsiren ORDER BY AOP, Konto DESC"),
                 (QStringList{"A001|0.00|0.00|340.00|A001", "2010|50.00|250.00|-200.00|A001",
                              "20001|40.00|0.00|40.00|A001", "2000|800.00|300.00|500.00|A001",
                              "A002|840.00|0.00|0.00|A002"}));
        QCOMPARE(f->jedan("SELECT Naziv FROM BilansProsiren WHERE Konto = '2000'"), dugNaziv);
        QCOMPARE(f->jedan("SELECT Naziv FROM BilansProsiren WHERE Konto = '2010'"), QStringLiteral("<null>"));
        // A run without the option leaves the table alone; another run replaces it.
        QVERIFY(f->kreiraj(f->ulaz()));
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM BilansProsiren"), QStringLiteral("5"));
        QVERIFY(f->con().execute("UPDATE AOPBilans SET Grupa = NULL WHERE AOP = 'A001'"));
        QVERIFY(f->kreiraj(u));
        QCOMPARE(f->iznosi("SELECT Konto FROM BilansProsiren ORDER BY Konto"),
                 (QStringList{"2000", "20001", "A002"}));
    }

    // A refused insert ends the run and leaves both tables as they were.
    void failureRollsBack()
    {
        QVERIFY(f->pozicija("A001", "2000"));
        QVERIFY(f->pozicija("A002", "2010"));
        QVERIFY(f->pozicija("A003", "2000"));
        for (const char* a : {"A001", "A002", "A003"})
            QVERIFY(f->red(QLatin1String(a), "BS", "1"));
        auto u = f->ulaz();
        u.prosiren = true;
        QVERIFY(f->kreiraj(u));
        const QStringList bilans = f->bilansRedovi();
        const QStringList prosiren = f->iznosi("SELECT Konto, Saldo FROM BilansProsiren ORDER BY Konto");
        QCOMPARE(bilans.size(), 3);
        QVERIFY(f->promet("2000", "1000", "0"));
        if (f->postgres())
            QVERIFY(f->izvrsi({"CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                               "IF (SELECT COUNT(*) FROM Bilans) >= 2 THEN RAISE EXCEPTION 'odbijeno'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql",
                               "CREATE TRIGGER odbij BEFORE INSERT ON Bilans FOR EACH ROW EXECUTE FUNCTION odbij()"}));
        else
            QVERIFY(f->izvrsi({"CREATE TRIGGER odbij BEFORE INSERT ON Bilans WHEN (SELECT COUNT(*) FROM Bilans) >= 2 "
                               "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"}));
        QVERIFY(!f->kreiraj(u));
        QCOMPARE(f->messages.titles(), QStringList{"Izvestaj o gresci"});
        QVERIFY(f->messages.texts().value(0).contains("odbijeno"));
        QCOMPARE(f->bilansRedovi(), bilans);
        QCOMPARE(f->iznosi("SELECT Konto, Saldo FROM BilansProsiren ORDER BY Konto"), prosiren);
    }

    // Report without plain positions: its rows stay and the formulas read them.
    void onlyFormulas()
    {
        QVERIFY(f->pozicija("A001", "2000", "S", "BU"));
        QVERIFY(f->kreiraj(f->ulaz("BU")));
        QVERIFY(f->pozicija("A100", "(A001*3)", "S", "BN"));
        QVERIFY(f->red("A100", "BN"));
        QVERIFY(f->con().execute("UPDATE Bilans SET Bilans = 'BN'"));
        QVERIFY(f->kreiraj(f->ulaz("BN")));
        QCOMPARE(f->iznosi("SELECT AOP, Iznos FROM Bilans WHERE Bilans = 'BN' ORDER BY AOP"),
                 (QStringList{"A001|500.00", "A100|1500.00"}));
    }

    // The layout follows a changed position code; a position that a layout
    // row names is not deleted.
    void layoutReference()
    {
        QVERIFY(f->pozicija("A001", "2000"));
        QVERIFY(f->red("A001", "BS", "1"));
        QVERIFY(f->red("A001", "BU", "2"));
        QVERIFY(f->con().execute("UPDATE AOP SET AOP = 'A011' WHERE AOP = 'A001'"));
        QCOMPARE(f->iznosi("SELECT AOP, Bilans FROM AOPBilans ORDER BY Bilans"), (QStringList{"A011|BS", "A011|BU"}));
        QVERIFY(!f->con().execute("DELETE FROM AOP WHERE AOP = 'A011'"));
        QCOMPARE(f->jedan("SELECT COUNT(*) FROM AOP"), QStringLiteral("1"));
        // Placed in two layouts, the position still makes one row of each report.
        QVERIFY(f->kreiraj(f->ulaz()));
        QCOMPARE(f->bilansRedovi(), QStringList{"A011|0.00|0.00|500.00|500.00|500.00"});
    }

    // An older book: the sign and flag columns, then the free text, once.
    void upgradeOfPositions()
    {
        QVERIFY(f->izvrsi({"DROP TABLE AOPBilans", "DROP TABLE AOP", "DROP TABLE Bilans",
                           "CREATE TABLE AOP (AOP VARCHAR(4) PRIMARY KEY, Opis VARCHAR(100), Formula VARCHAR(255), "
                           "Algoritam VARCHAR(3), Bilans VARCHAR(2), Nula SMALLINT, PS INTEGER)",
                           "CREATE TABLE Bilans (IDBilansa INTEGER PRIMARY KEY, Bilans VARCHAR(2), Iznos NUMERIC(19,4))",
                           "INSERT INTO AOP (AOP, Formula, Bilans) VALUES ('A001', '2000', 'BS')"}));
        QVERIFY(ledger::nadogradiAOP(f->con()));
        QCOMPARE(f->jedan("SELECT Znak, ZN, Racuni FROM AOP"), QStringLiteral("+|0|<null>"));
        for (const char* k : {"Znak", "Racuni"})
            QVERIFY(f->kolone("Bilans").contains(QLatin1String(k), Qt::CaseInsensitive));
        QVERIFY(f->con().execute("UPDATE AOP SET Znak = '-'"));
        QVERIFY(ledger::nadogradiAOP(f->con()));
        QCOMPARE(f->jedan("SELECT Znak FROM AOP"), QStringLiteral("-"));
    }
};

VRK_TEST_MAIN(TstKreiranjeBilansa)
#include "tst_kreiranjebilansa.moc"
