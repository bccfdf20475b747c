// The location object on both databases: accounts by location with the
// suffix rule, profit centres, the changes it makes to older tables.
#include "testsupport/TestMain.h"
#include "master/locations/Objekat.h"
#include "MasterFixture.h"

#include <QtTest/QTest>

using namespace vrk;
using master::Objekat;

// Loads locations by code from hand-made Objekat tables and checks the accounts, flags and
// profit-centre lists that the object ends up with. Setting the code is the trigger for
// everything: it reads the row, fills gaps with defaults and, on an older table, first adds the
// columns it lacks. Tests therefore prepare the table, and the year where it matters, before that
// call, and then look at both the object and the database. The fixture is made anew for every run
// and dialect, while the year lives in application state outside it.
class TstObjekat : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // A table Objekat of an older database: the base columns, without the
    // profit centre and the per-rate accounts.
    QStringList staraTabela(const QString& ime = QStringLiteral("Objekat"))
    {
        // Returned as a one-statement list that the fixture can execute directly. The table name
        // is a parameter so that a test can build the same columns under another name and put a
        // view in front of them.
        return {QStringLiteral("CREATE TABLE %1 (Objekat VARCHAR(3) NOT NULL PRIMARY KEY, Naziv VARCHAR(50), "
                               "Tip INTEGER, TipCene INTEGER, Racunopolagac VARCHAR(50), Konto VARCHAR(10), "
                               "Ruc VARCHAR(10), Realizac VARCHAR(10), Trosak VARCHAR(10), Preuz9 VARCHAR(10), "
                               "Kartice SMALLINT, Komision SMALLINT, KnjigaTK SMALLINT, KnjigaPrihoda SMALLINT, "
                               "KnjigaRashoda SMALLINT, KnjigaPK SMALLINT, RealizacijaNs VARCHAR(10), "
                               "Realizacija0 VARCHAR(10), RabatNs VARCHAR(10), Rabat0 VARCHAR(10))")
                    .arg(ime)};
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect is a global row, so the data-driven upgrade tests below run for each of
        // their rows on each database.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    void accountsBySuffix()
    {
        QVERIFY(f->napravi({QStringLiteral("Objekat")}));
        // The rows cover the ways an account can be absent or present: an empty Konto (A01), Null
        // accounts (B5, 01, 02) and own accounts (03). Location 03 has trailing blanks in Konto
        // and Prefiks, which have to be gone after loading.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, Konto) VALUES ('A01', 'Magacin A', 2, '')"),
             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('B5', 'Magacin B', 2)"),
             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Glavni', 2)"),
             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'Prodavnica', 3)"),
             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, Konto, Ruc, Trosak, Prefiks) "
                            "VALUES ('03', 'Sopstveni', 2, '1321  ', '1328', '5013', 'S3 ')")}));
        struct Slucaj
        {
            // The name appears in the failure message, "sifra" is the code passed in, and "ucitan"
            // the code the object must report afterwards.
            const char* ime;
            QString sifra, ucitan;
            bool ok;
            int tip;
            QString naziv, kontoObj, kontoRuc, kontoTrosak;
        };
        // A default account gets the location's suffix, in which a letter becomes its place in the
        // alphabet and digits stay: A01 gives 101 and 1320101, b5 gives 25 and 132025, X9 gives
        // 249 and 1320249. The default location 01 gets none. Type 3 starts from 1340 and 1349
        // instead of 1320 and 1329. Accounts stored in the row, as for 03, are taken without a
        // suffix.
        const Slucaj slucajevi[] = {
            {"letters and digits", "A01", "A01", true, 2, "Magacin A", "1320101", "1329101", "5012101"},
            {"small letter", "b5", "B5", true, 2, "Magacin B", "132025", "132925", "501225"},
            {"not found", "X9", "X9", false, 2, "?", "1320249", "1329249", "5012249"},
            {"default has no suffix", "01", "01", true, 2, "Glavni", "1320", "1329", "5012"},
            {"empty is the default", "", "01", true, 2, "Glavni", "1320", "1329", "5012"},
            {"shop with Null accounts", "02", "02", true, 3, "Prodavnica", "134002", "134902", "501202"},
            {"own accounts", "03", "03", true, 2, "Sopstveni", "1321", "1328", "5013"},
        };
        for (const Slucaj& c : slucajevi) {
            // A new object per case keeps values loaded for one location from hiding a default
            // missed in the next.
            Objekat o;
            o.setObjekat(c.sifra);
            // Eight values are joined into one string, so a single failure shows the complete
            // state. The expected string must keep the same order.
            const QString stvarno = QStringList{o.objekat(), o.ObjekatOk ? "1" : "0", QString::number(o.Tip()),
                                                o.Naziv(), o.KontoObj, o.KontoRuc, o.KontoTrosak, o.Prefiks()}
                                        .join(u'|');
            // The prefix falls back to the location code where the row has none, even for X9,
            // which was not found. Location 03 alone stores one, "S3 ", read back as S3.
            const QString ocekivano =
                QStringList{c.ucitan, c.ok ? "1" : "0", QString::number(c.tip), c.naziv, c.kontoObj, c.kontoRuc,
                            c.kontoTrosak, c.ucitan == QLatin1String("03") ? QStringLiteral("S3") : c.ucitan}
                    .join(u'|');
            QVERIFY2(stvarno == ocekivano, qPrintable(QStringLiteral("%1: %2, expected %3").arg(c.ime, stvarno, ocekivano)));
            // Discount and transit accounts are the firm's, never per
            // location; the zero-rate revenue and the extra discounts follow
            // the general ones.
            const QString s = Objekat::sufiks(c.ucitan, QStringLiteral("01"));
            // Revenue accounts are Null in all these rows, so they take the suffix even where the
            // main account is the location's own. The suffix comes from the class itself here; the
            // literal numbers in the table above are what pin down its rule.
            QVERIFY2(o.KontoRabat == QLatin1String("6021") && o.KontoRabatEx == QLatin1String("6021")
                         && o.KontoRabatExNs == QLatin1String("60217") && o.KontoPrelazniGotovina == QLatin1String("24191")
                         && o.KontoRealizac0 == QStringLiteral("6020") + s && o.KontoRealizacSs == QStringLiteral("602015") + s,
                     c.ime);
        }
    }

    void newObjectHasChartAccounts()
    {
        // No table is created here: the defaults must be in place from construction, before any
        // code is set.
        Objekat o;
        QVERIFY(!o.ObjekatOk);
        QCOMPARE(int(o.Tip()), 2);
        QCOMPARE(o.KontoObj, QStringLiteral("1320"));
        QCOMPARE(o.KontoRucF, QStringLiteral("1329"));
        QVERIFY(o.Kartice && o.KnjigaTK && !o.KnjigaPK);
    }

    void profitCentres()
    {
        QVERIFY(f->napravi({QStringLiteral("Objekat")}));
        // The head office 000 has no PrCentar of its own, and 02 is inserted before 01, so neither
        // the centre of 000 nor the order of the list can be copied straight from the rows.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('000', 'Centrala', 11)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('02', 'B', 3, '000')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES ('01', 'A', 2, '000')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('03', 'C', 2)")}));
        Objekat o;
        for (const char* sifra : {"000", "01", "02"}) {
            o.setObjekat(QLatin1String(sifra));
            // The head office counts as its own centre: all three codes give 000 and the same
            // list. The list holds quoted codes in ascending order, head office included, in a
            // form that fits an SQL IN clause.
            QCOMPARE(o.PrCentar(), QStringLiteral("000"));
            QCOMPARE(o.ObjektiPC, QStringLiteral("'000','01','02'"));
        }
        // A location outside any centre keeps nothing of the previous one.
        o.setObjekat(QStringLiteral("03"));
        // The object is the one used in the loop above and still held centre 000, so this fails if
        // a load sets the centre without clearing it first.
        QVERIFY(o.PrCentar().isEmpty());
        QVERIFY(o.ObjektiPC.isEmpty());
    }

    void sameCodeReadsOnce()
    {
        QVERIFY(f->napravi({QStringLiteral("Objekat")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Prvi', 2)")}));
        Objekat o;
        o.setObjekat(QStringLiteral("01"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Naziv = 'Izmenjen'")}));
        // Setting the code that is already loaded does not read the row again, so the object keeps
        // "Prvi" although the table now says "Izmenjen".
        o.setObjekat(QStringLiteral("01"));
        QCOMPARE(o.Naziv(), QStringLiteral("Prvi"));
        // A code that was not found is looked up again.
        o.setObjekat(QStringLiteral("07"));
        QVERIFY(!o.ObjekatOk);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('07', 'Novi', 2)")}));
        o.setObjekat(QStringLiteral("07"));
        // The earlier miss on 07 must not be remembered as a load, or the row inserted since then
        // would stay invisible to this object.
        QVERIFY(o.ObjekatOk);
        QCOMPARE(o.Naziv(), QStringLiteral("Novi"));
        // A lookup that cannot run does not count as loaded.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Objekat")}));
        // With the table gone the query itself fails. The object then reports not loaded but keeps
        // the requested code 08, and does not fall back to the row it had before.
        o.setObjekat(QStringLiteral("08"));
        QVERIFY(!o.ObjekatOk);
        QCOMPARE(o.objekat(), QStringLiteral("08"));
    }

    void unreadableValuesKeepDefaults()
    {
        QVERIFY(f->napravi({QStringLiteral("Objekat")}));
        // The flags mix Null with 0 and 1. Kartice and KnjigaTK both start as true, so a Null must
        // leave the first alone and a 0 must turn off the second.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, Kartice, KnjigaTK, KnjigaPK, "
                                          "Komision, Prefiks, BrojacObjekat) "
                                          "VALUES ('01', NULL, 2, NULL, 0, 0, 1, 'P1', 1)")}));
        Objekat o;
        o.setObjekat(QStringLiteral("01"));
        QVERIFY(o.ObjekatOk);
        QVERIFY(o.Kartice);      // Null: the default
        QVERIFY(!o.KnjigaTK);    // read on after it
        QVERIFY(!o.KnjigaPK);
        QVERIFY(o.Komision);
        QCOMPARE(o.Prefiks(), QStringLiteral("P1"));
        QVERIFY(o.BrojacObjekat());
        QCOMPARE(o.Naziv(), QString());  // a Null name is an empty name
    }

    void textPriceTypeCountsAsSelling()
    {
        // TipCene is a text column here, and the stored '1' must give 0 and not 1. The table also
        // lacks the account and flag columns, and the load must still succeed.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Objekat (Objekat VARCHAR(3) PRIMARY KEY, Naziv VARCHAR(50), "
                                          "Tip INTEGER, TipCene VARCHAR(10), PrCentar VARCHAR(3))"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'A', 2, '1')")}));
        Objekat o;
        o.setObjekat(QStringLiteral("01"));
        QVERIFY(o.ObjekatOk);
        QCOMPARE(int(o.TipCeneObj), 0);
    }

    void moreLocationsOfType()
    {
        QVERIFY(f->napravi({QStringLiteral("Objekat")}));
        // Two locations have type 2 and one has type 3, so 05 has another of its type and 10 has
        // none.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'A', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('05', 'B', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('10', 'C', 3)")}));
        Objekat o;
        o.setObjekat(QStringLiteral("05"));
        QVERIFY(o.ViseObjekata());
        o.setObjekat(QStringLiteral("10"));
        QVERIFY(!o.ViseObjekata());
        // A code that is not found takes the default type 2, as X9 does above, and two rows have
        // that type. The answer must still be no.
        o.setObjekat(QStringLiteral("99"));
        QVERIFY(!o.ViseObjekata());
    }

    // ---- older tables

    void profitCentreUpgrade_data()
    {
        QTest::addColumn<bool>("imaCentralu");
        // Both rows must end in the same state. They differ in whether the upgrade has to create
        // location 000 or finds it already there.
        QTest::newRow("without head office") << false;
        QTest::newRow("with head office") << true;
    }
    void profitCentreUpgrade()
    {
        QFETCH(bool, imaCentralu);
        QVERIFY(f->izvrsi(staraTabela()));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'A', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'B', 3)")}));
        if (imaCentralu)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('000', 'Centrala', 11)")}));
        Objekat o;
        // Loading one location upgrades the whole table: 01 is never loaded here, yet it must get
        // its centre too.
        o.setObjekat(QStringLiteral("02"));
        QVERIFY(o.ObjekatOk);
        QCOMPARE(o.PrCentar(), QStringLiteral("000"));
        // Code 000 is in the list in both cases, so without a head office row the upgrade has to
        // insert one before the list is read.
        QCOMPARE(o.ObjektiPC, QStringLiteral("'000','01','02'"));
        QVERIFY(MojModul::PostojiPolje(f->kolone(QStringLiteral("Objekat")), QStringLiteral("PrCentar")));
        auto& c = f->con();
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat IN ('01', '02') AND PrCentar = '000'"))
                     .toInt(), 2);
        // Exactly one such row: made with type 11 where it was absent, not doubled where it
        // existed.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '000' AND Tip = 11")).toInt(), 1);
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    void thirdRateUpgrade_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("sifra");
        // Location 01 stores RealizacijaNs and RabatNs, 02 stores neither. The year decides
        // whether the table is altered at all.
        QTest::newRow("2025, loaded row has lower-rate accounts") << "2025" << "01";
        QTest::newRow("2025, loaded row has none") << "2025" << "02";
        QTest::newRow("2024") << "2024" << "02";
    }
    void thirdRateUpgrade()
    {
        QFETCH(QString, godina);
        QFETCH(QString, sifra);
        // Has to be set before the code, since the load compares the table with what this year
        // needs.
        app::appState().Godina = godina;
        QVERIFY(f->izvrsi(staraTabela()));
        // PrCentar is added by hand, which leaves the columns of the third rate as the one change
        // still to be made. The blank after 60207 and the empty RabatNs of 03 are edge cases for
        // deriving the new accounts.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Objekat ADD PrCentar VARCHAR(3)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, RealizacijaNs, RabatNs) "
                                          "VALUES ('01', 'A', 2, '60207 ', '60217')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'B', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, RealizacijaNs, RabatNs) "
                                          "VALUES ('03', 'C', 2, '61107', '')")}));
        Objekat o;
        o.setObjekat(sifra);
        QVERIFY(o.ObjekatOk);
        const bool nova = godina == QLatin1String("2025");
        // For 2025 the columns must appear, and for 2024 the table must stay without them.
        QCOMPARE(MojModul::PostojiPolje(f->kolone(QStringLiteral("Objekat")), QStringLiteral("RealizacijaSs")), nova);
        QCOMPARE(MojModul::PostojiPolje(f->kolone(QStringLiteral("Objekat")), QStringLiteral("RabatExSs")), nova);
        // Location 01 has an account derived in its row, 602015, which is used as it stands.
        // Location 02 has none, so the default 602015 gets the suffix 02 and becomes 60201502, in
        // 2024 as well, when the column does not exist.
        if (sifra == QLatin1String("01"))
            QCOMPARE(o.KontoRealizacSs, QStringLiteral("602015"));
        else
            QCOMPARE(o.KontoRealizacSs, QStringLiteral("60201502"));
        if (!nova)
            return;
        auto& c = f->con();
        // The new account comes from the lower-rate one of the same row, with the final 7 replaced
        // by 15: 60207 gives 602015, 60217 gives 602115 and 61107 gives 611015. The trailing blank
        // in the row of 01 is removed first, or the last character would not be the 7.
        QCOMPARE(c.scalar(QStringLiteral("SELECT RealizacijaSs FROM Objekat WHERE Objekat = '01'")).toString(),
                 QStringLiteral("602015"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT RabatSs FROM Objekat WHERE Objekat = '01'")).toString(),
                 QStringLiteral("602115"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT RealizacijaSs FROM Objekat WHERE Objekat = '03'")).toString(),
                 QStringLiteral("611015"));
        // An empty or Null source gives Null and not a bare "15", so these locations go on using
        // the default account with their suffix.
        QVERIFY(c.scalar(QStringLiteral("SELECT RabatSs FROM Objekat WHERE Objekat = '03'")).isNull());
        QVERIFY(c.scalar(QStringLiteral("SELECT RealizacijaSs FROM Objekat WHERE Objekat = '02'")).isNull());
    }

    void upgradeThatCannotBeMadeIsReportedOnce()
    {
        // A view cannot be altered: both changes fail, the loads go on.
        app::appState().Godina = QStringLiteral("2025");
        QVERIFY(f->izvrsi(staraTabela(QStringLiteral("ObjekatStari"))));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO ObjekatStari (Objekat, Naziv, Tip, Konto) VALUES ('01', 'A', 2, '1300')"),
                           QStringLiteral("CREATE VIEW Objekat AS SELECT * FROM ObjekatStari")}));
        // Two separate objects load the same row. The second meets the same unaltered view, so a
        // failure remembered per object would be reported again.
        for (int i = 0; i < 2; ++i) {
            Objekat o;
            o.setObjekat(QStringLiteral("01"));
            QVERIFY(o.ObjekatOk);
            QCOMPARE(o.KontoObj, QStringLiteral("1300"));
            // The column could not be added, so the centre is simply empty, while the rest of the
            // row, such as account 1300, loads as usual.
            QVERIFY(o.PrCentar().isEmpty());
        }
        QCOMPARE(f->izvestajaOGresci(), 2);  // one for each change, once in the run
        // The table behind the view must not have been altered in its place.
        QVERIFY(!MojModul::PostojiPolje(f->kolone(QStringLiteral("ObjekatStari")), QStringLiteral("PrCentar")));
    }
};

VRK_TEST_MAIN(TstObjekat)
#include "tst_objekat.moc"
