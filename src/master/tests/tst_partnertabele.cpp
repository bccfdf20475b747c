// The partner table's upgrades on both databases: the first layout with
// its code lists, the move of the old bank accounts into ZiroR, the ledger
// accounts, as the partner object runs them and as every working-database
// upgrade runs them.
#include "testsupport/TestMain.h"
#include "master/partners/Partner.h"
#include "PartnerFixture.h"

#include <QtTest/QTest>

using namespace vrk;
using master::Partner;

// Lays down partner tables of different ages, runs the upgrades over them and compares rows,
// columns and code lists with what is expected. The upgrades start in two ways: opening a Partner
// runs them by itself, while NadogradiPartnere and the list of steps are also called directly.
// Every test begins with a new fixture for the current database, so the old table has to be
// created before the first opening. The Lite option is shared by the whole program and decides how
// much of the layout is added.
class TstPartnerTabele : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // Partneri of an old database: no roles, the accounts and bank names of
    // the old layout.
    bool staraTabela()
    {
        // The rows cover the cases of the move: 0001 has three accounts, the third without a bank
        // name; 0002 has only the second account and no place; 0003 has only the first and a blank
        // place; 0004 has no account at all.
        return f->izvrsi(
            {QStringLiteral("CREATE TABLE Partneri (Partner VARCHAR(6) NOT NULL PRIMARY KEY, NazivFirme VARCHAR(100), "
                            "Mesto VARCHAR(30), Ulica VARCHAR(50), ZiroRacun VARCHAR(30), Banka VARCHAR(20), "
                            "ZiroRacun2 VARCHAR(30), Banka2 VARCHAR(20), ZiroRacun3 VARCHAR(30), Banka3 VARCHAR(20))"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, ZiroRacun, Banka, ZiroRacun2, Banka2, "
                            "ZiroRacun3, Banka3) VALUES ('0001', 'Prvi', 'Bar', '505-11', 'Stara A', '510-22', "
                            "'Stara B', '515-33', NULL)"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, ZiroRacun2, Banka2) "
                            "VALUES ('0002', 'Drugi', NULL, '520-44', 'Stara C')"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, ZiroRacun) "
                            "VALUES ('0003', 'Treći', '  ', '530-55')"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0004', 'Četvrti', 'Bar')")});
    }
    QStringList kolone() { return f->kolone(QStringLiteral("Partneri")); }
    // Case is ignored because PostgreSQL stores unquoted column names in lower case. The columns
    // are read again on each call, so the answer is right after an upgrade too.
    bool ima(const char* kolona) { return kolone().contains(QLatin1String(kolona), Qt::CaseInsensitive); }
    // Opening the object is what runs the upgrade. On failure the reason goes to the test log and
    // the result is null, so each test checks it before use.
    std::unique_ptr<Partner> otvori()
    {
        QString why;
        auto p = Partner::napravi(&why);
        if (!p)
            qWarning("%s", qPrintable(why));
        return p;
    }
    const QString ziroR = QStringLiteral("SELECT Partner, IDBanke, ZiroRacun, Opis FROM ZiroR ORDER BY Partner, IDBanke");

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Set for each test, because liteAddsOnlyAccounts turns it on and a check failing there
        // would leave it on for the tests that follow.
        app::opcije().Lite = false;
    }
    void cleanup() { f.reset(); }

    void legacyTableUpgraded()
    {
        QVERIFY(staraTabela());
        auto p = otvori();
        QVERIFY(p);
        // The old table knew no roles, so each partner becomes both customer and supplier. A
        // missing and a blank place both become a dash, and ZiroRacun is empty even where it held
        // an account, since the accounts now stand in ZiroR.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, Mesto, Tip, Kategorija, Kupac, Dobavljac, Proizvodjac, "
                                          "Poslovnica, Bonitet, PravoPovrata, Udaljen, ZiroRacun FROM Partneri "
                                          "ORDER BY Partner")),
                 (QStringList{QStringLiteral("0001|Bar|0|0|1|1|0|0|0|1|0|<null>"),
                              QStringLiteral("0002|-|0|0|1|1|0|0|0|1|0|<null>"),
                              QStringLiteral("0003|-|0|0|1|1|0|0|0|1|0|<null>"),
                              QStringLiteral("0004|Bar|0|0|1|1|0|0|0|1|0|<null>")}));
        // Each place is entered once, although two partners are in Bar, and the dash gets a row
        // too, so each partner's place is found in the list.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Mesto, Regija, Drzava FROM Mesta ORDER BY Mesto")),
                 (QStringList{QStringLiteral("-|01|000"), QStringLiteral("Bar|01|000")}));
        // The bank number comes from the old column and not from a running count: the first
        // account goes to 950, the second to 951, the third to 952. So 0002, which had only the
        // second, starts at 951. The old bank name moves to Opis, which is empty where there was
        // none.
        QCOMPARE(f->redovi(ziroR), (QStringList{QStringLiteral("0001|950|505-11|Stara A"),
                                                QStringLiteral("0001|951|510-22|Stara B"),
                                                QStringLiteral("0001|952|515-33|"),
                                                QStringLiteral("0002|951|520-44|Stara C"),
                                                QStringLiteral("0003|950|530-55|")}));
        // ZiroRacun is not in this list: that column stays in the table and is only emptied.
        for (const char* stara : {"Banka", "ZiroRacun2", "Banka2", "ZiroRacun3", "Banka3"})
            QVERIFY2(!ima(stara), stara);
        for (const char* nova : {"KontoK", "KontoD", "Limit", "Putnik", "Garancija"})
            QVERIFY2(ima(nova), nova);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Banke")), QStringLiteral("14"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT NazivBanke FROM Banke WHERE IDBanke = 951")),
                 QStringLiteral("Stara banka 2 do 2005"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Kategorija, Naziv FROM PartKateg ORDER BY Kategorija")),
                 (QStringList{QStringLiteral("0|Ostali"), QStringLiteral("A|A-Ključni kupci"),
                              QStringLiteral("B|B-Kupci")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Bonitet, Naziv FROM PartBonitet ORDER BY Bonitet")),
                 (QStringList{QStringLiteral("0|Nerasporedjeni"), QStringLiteral("1|Aktivni")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT TipPartnera FROM PartneriTipovi WHERE Tip = 0")), QStringLiteral("Ostali"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv FROM Regije WHERE Regija = '01'")), QStringLiteral("Crna Gora"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv FROM Drzave WHERE Drzava = '000'")), QStringLiteral("Crna Gora"));
        QCOMPARE(f->izvestajaOGresci(), 0);
        // The list is opened after the upgrade.
        p->setPartner(QStringLiteral("0002"));
        // The name is joined with the place, and the last dash is the place the upgrade filled in
        // for the missing one.
        QCOMPARE(p->NazivPartnera(), QStringLiteral("Drugi - -"));
    }

    void failedStepLeavesTable()
    {
        QVERIFY(staraTabela());
        // A code list already there: the first layout cannot be laid.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE PartneriTipovi (Tip INTEGER NOT NULL PRIMARY KEY)")}));
        // Taken after the extra table is made, so a later difference can come only from the
        // upgrade.
        const QStringList pre = kolone();
        const QString svi = QStringLiteral("SELECT Partner, NazivFirme, Mesto, ZiroRacun, Banka FROM Partneri ORDER BY Partner");
        const QStringList redoviPre = f->redovi(svi);
        // Called directly, since here the result itself is of interest: a step that cannot be done
        // gives false.
        QVERIFY(!master::NadogradiPartnere(f->con()));
        QCOMPARE(kolone(), pre);
        QCOMPARE(f->redovi(svi), redoviPre);
        // PartKateg belongs to the same layout as the list that was in the way, so its absence
        // shows that no part of the layout stayed behind.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("PartKateg"), &f->con()));
        // A failed upgrade raises neither an error report nor a message; the returned false is the
        // only sign the caller gets.
        QCOMPARE(f->izvestajaOGresci(), 0);
        QVERIFY(f->messages.texts().isEmpty());
    }

    void accountTooLongKeepsOldColumns()
    {
        QVERIFY(staraTabela());
        // These 23 characters fit the old column of 30 but not the account column of ZiroR.
        const QString dug = QStringLiteral("505-1234567890123456789");
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Partneri SET ZiroRacun = ? WHERE Partner = '0001'"), {dug}));
        {
            // The block closes the first object before the data is changed and the table opened
            // again.
            auto p = otvori();
            QVERIFY(p);
        }
        // A partner is moved whole or not at all: 0001 keeps its short second account and its bank
        // name beside the long one. 0002 has been moved but still shows 520-44, because only
        // ZiroRacun is emptied; the other old columns go when they are dropped, and that waits
        // until no partner is left.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, ZiroRacun, ZiroRacun2, Banka FROM Partneri ORDER BY Partner")),
                 (QStringList{QStringLiteral("0001|%1|510-22|Stara A").arg(dug),
                              QStringLiteral("0002|<null>|520-44|<null>"), QStringLiteral("0003|<null>|<null>|<null>"),
                              QStringLiteral("0004|<null>|<null>|<null>")}));
        QCOMPARE(f->redovi(ziroR), (QStringList{QStringLiteral("0002|951|520-44|Stara C"),
                                                QStringLiteral("0003|950|530-55|")}));
        QCOMPARE(f->izvestajaOGresci(), 0);

        // Once the account fits, the next opening moves the rest and drops the old columns.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Partneri SET ZiroRacun = '505-11' WHERE Partner = '0001'")));
        // A row for the same partner and bank is already there. The move has to replace it, so x
        // becomes 505-11 with its bank name and no duplicate stops the upgrade.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES ('0001', 950, 'x')")));
        auto p = otvori();
        QVERIFY(p);
        // Ordered by partner, the first three rows are those of 0001; the others had been moved by
        // the first opening.
        QCOMPARE(f->redovi(ziroR).mid(0, 3), (QStringList{QStringLiteral("0001|950|505-11|Stara A"),
                                                          QStringLiteral("0001|951|510-22|Stara B"),
                                                          QStringLiteral("0001|952|515-33|")}));
        QVERIFY(!ima("Banka"));
        QVERIFY(!ima("ZiroRacun3"));
    }

    void workingUpgradeSteps()
    {
        // A new firm-year: the template's table gets the whole layout.
        QVERIFY(f->pripremi());
        for (const char* nova : {"Tip", "Kupac", "Limit", "KontoK", "KontoD"})
            QVERIFY2(ima(nova), nova);
        QVERIFY(!ima("Banka"));
        for (const char* t : {"PartKateg", "PartneriTipovi", "PartBonitet", "Regije", "Drzave", "Mesta", "Banke", "ZiroR"})
            QVERIFY2(MojModul::PostojiTabela(QLatin1String(t), &f->con()), t);
        // Run again: each step finds its change in place.
        db::SchemaUpgrade up(f->con());
        // The steps are added in the order they are listed, as the upgrade of a working database
        // would run them.
        for (const db::UpgradeStep& s : master::partnerUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        // A step that finds nothing to do is also recorded as Done, so a second run cannot be told
        // from the first by its outcome.
        for (const db::StepRecord& r : up.log())
            QCOMPARE(int(r.outcome), int(db::StepOutcome::Done));
        // The credit limit is written and read under its reserved name.
        QVERIFY(f->partner({{"Partner", "0001"}, {"NazivFirme", "Prvi"}, {"Limit", 250.5}}));
        auto p = otvori();
        QVERIFY(p);
        p->setPartner(QStringLiteral("0001"));
        // Compared as Money and not as a floating number, so the value must come back exactly.
        QCOMPARE(p->Limit(), Money::parse(QStringLiteral("250.5")).value());
    }

    void liteAddsOnlyAccounts()
    {
        // Has to be on before the object is opened, since the opening decides which upgrades run.
        app::opcije().Lite = true;
        // Only creates the table. pripremi() would also lay the whole layout, and then the missing
        // Tip below would prove nothing.
        QVERIFY(f->napravi({QStringLiteral("Partneri")}));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Partneri ADD COLUMN CenovnikID VARCHAR(10)"),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, CenovnikID) VALUES ('0001', 'A', 'C1')")}));
        auto p = otvori();
        QVERIFY(p);
        QVERIFY(ima("KontoK"));
        QVERIFY(!ima("Tip"));
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Banke"), &f->con()));
        // With Lite the price list is never loaded.
        p->setCenovnikID(QStringLiteral("zz"));
        p->setPartner(QStringLiteral("0001"));
        QCOMPARE(p->CenovnikID(), QStringLiteral("zz"));
        app::opcije().Lite = false;
        // A second object opened with Lite off reads C1 from the same row, so the zz above came
        // from the option and not from missing data.
        auto puna = otvori();
        QVERIFY(puna);
        puna->setPartner(QStringLiteral("0001"));
        QCOMPARE(puna->CenovnikID(), QStringLiteral("C1"));
    }
};

VRK_TEST_MAIN(TstPartnerTabele)
#include "tst_partnertabele.moc"
