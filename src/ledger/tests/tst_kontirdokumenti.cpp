// The automatic posting of costings, transfers between locations, price
// levelling, service invoices and till sales on SQLite and PostgreSQL:
// documents in, exact automatic-order lines and VAT-book rows out.
#include "core/settings/CeneUsluga.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "testsupport/TestMain.h"
#include "KontirFixture.h"
#include "core/settings/Konfiguracija.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/PoglediUsluga.h"
#include "goods/posting/clsRobno.h"
#include "ledger/UpgradeFinansijsko.h"
#include "master/partners/Partner.h"
#include "testsupport/ScriptedMessageService.h"
#include "platform/ado/Connection.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

using namespace vrk;

// The first argument of each entry is the name of a test method of the class below, so the two
// have to be renamed together.
VRK_KNJIGA_SE_NE_SLAZE("costingWithoutAnAccountWaits", "Automatski nalog 200305:",
                       "a write-off whose location gives no expense account leaves its order out of balance by that "
                       "line, and the test checks that it waits so");
VRK_KNJIGA_SE_NE_SLAZE("costingWithoutAnAccountWaits", "Nalog 200305, dokument K-1 ",
                       "the write-off's own lines, out of balance by the missing expense line");
// The month 2024-03 in this title is the month of kDan, which tillSale posts on. Moving kDan to
// another month means changing this text and the one in the next entry as well.
VRK_KNJIGA_SE_NE_SLAZE("tillSale", "Knjiga izlaznih računa, opšta + niža + 15 % stopa, 2024-03",
                       "the row \"C, receipt on the transit account\" posts the receipt's VAT and revenue to the "
                       "transit account 241944 (each line naming its real account in its description) until the "
                       "cheques are settled, while the output book holds the VAT");
VRK_KNJIGA_SE_NE_SLAZE("tillSaleWithoutLines", "Knjiga izlaznih računa, opšta + niža + 15 % stopa, 2024-03",
                       "a till type kept out of the ledger writes its book row alone; the takings post its ledger "
                       "lines, which this test does not run");

namespace {

// The posting date of the documents in these tests. The cases for 2012, 2021 and 2025 change
// app::appState().Godina and leave this date alone, so the rules picked by year are seen to follow
// the working year and not the document's date.
const QDate kDan(2024, 3, 5);

// The text must be a valid amount with a decimal point, because the parsed optional is
// dereferenced directly. Going through text keeps amounts such as 8.015 and 100.005 exact, and the
// rounding cases depend on those ties being real ties.
Money m(const QString& t)
{
    return *Money::parse(t);
}

// One costing line summed per tariff by the posting:
// "tarifa:r_izn:pdr_izn[:fakCena:cena]", quantity 1.
struct KalkLinija
{
    // Must be one of the codes init() puts into Tarife, since the accounts a line posts to are
    // taken from that row: P1 leads to 4790 in a retail costing, P1X to 4791.
    QString tarifa;
    // In a retail costing rIzn comes out as the credit on the tariff's retail account and pdrIzn
    // as the debit on the input-VAT account: "P1:226.80:189.00" gives 4790 credit 226.80 and 27000
    // debit 189.00. The other two matter to the off-balance case, where 70 and 115 give the bases
    // 70.00 and 115 - 15 = 100.00.
    QString rIzn, pdrIzn, fakCena, cena;
};

// Turns the short texts of the data rows into costing lines, in the given order. An empty list
// gives a costing that has a header and no tariff lines, which several cases need.
QList<KalkLinija> linije(const QStringList& opisi)
{
    QList<KalkLinija> out;
    for (const QString& o : opisi) {
        // The first three parts have to be present because they have no default; the last two fall
        // back to "0". So "P2:7.85:7.00" becomes tariff P2 with 7.85, 7.00, 0 and 0.
        const QStringList d = o.split(u':');
        out << KalkLinija{d.value(0), d.value(1), d.value(2), d.value(3, QStringLiteral("0")),
                          d.value(4, QStringLiteral("0"))};
    }
    return out;
}

} // namespace

// Each test stores source documents in the fixture's database, posts them through the object
// f->kontir() returns, and compares the lines of tPromet, the rows of the output book ira and the
// balance with exact figures. The cases run once per database dialect, on a fixture that init()
// builds and cleanup() drops, so no document passes from one case to the next. Many tests post the
// same protocol twice and expect the same rows, which holds the posting to replacing its earlier
// lines rather than adding to them.
class TstKontirDokumenti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KontirFixture> f;

    bool izvrsi(const QStringList& sql) { return f->izvrsi(sql); }

    // A costing header and its lines in the retail or the wholesale tables.
    bool kalkulacija(bool maloprodajna, int broj, int protokol, const QString& dokument, int promena,
                     const QList<KalkLinija>& l)
    {
        // The header table has the name of the line table with a 0 at its end. The names go into
        // the SQL text by arg() because a table name cannot be a bound parameter; the values are
        // bound.
        const QString h = maloprodajna ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0");
        const QString s = maloprodajna ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
        // The header says location 01 in every case, also where the test then posts at 02 or 07.
        // The location in the expected lines therefore comes from the argument of the posting call
        // and not from this row.
        if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Protokol) "
                                             "VALUES (?, ?, ?, ?, '01', ?)")
                                  .arg(h),
                              {broj, promena, dokument, kDan, protokol}))
            return false;
        int rb = 0;
        // A braced list is evaluated from left to right, so ++rb sets the line number and the rb
        // after it repeats the new value as the article: the second line gets RedBroj 2 and Sifra
        // 2. Swapping the two would shift the articles by one.
        for (const KalkLinija& x : l)
            if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, "
                                                 "Cena, r_izn, pdr_izn, Protokol) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)")
                                      .arg(s),
                                  // One article per line: a costing holds each once.
                                  {broj, ++rb, rb, x.tarifa, QVariant::fromValue(m(x.fakCena)),
                                   QVariant::fromValue(m(x.cena)), QVariant::fromValue(m(x.rIzn)),
                                   QVariant::fromValue(m(x.pdrIzn)), protokol}))
                return false;
        return true;
    }

    // Lines with their description and document: "konto D C | opis | dokument".
    QStringList opisi(int protokol)
    {
        // A row comes back as one text with its columns joined by a bar, for example
        // 1320|1426.80|0.00|Rn: F-9|K-1. Sorting by order and then line number gives the sequence
        // in which the posting numbered its lines, and the expected lists rely on it.
        return f->redovi(QStringLiteral("SELECT Konto, Duguje, Potrazuje, Opis, Dokument FROM tPromet WHERE Protokol = ? "
                                        "ORDER BY Nalog, RedBroj"),
                         {protokol});
    }
    // Checks the protocol as a whole, over all its accounts, so two errors that cancel out still
    // pass here; the exact line lists are compared separately for that reason.
    bool uravnotezeno(int protokol)
    {
        // The database does the subtraction and the difference comes back as text. If that text is
        // not an amount the optional stays empty and the protocol counts as out of balance.
        const std::optional<Money> saldo = Money::parse(
            f->jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}));
        // Half-even rounding to cents lets a residue of up to half a cent pass, as 0.005 rounds to
        // 0.00, while a difference of 0.01 still fails.
        return saldo && saldo->rounded(2, Rounding::HalfEven).isZero();
    }

private slots:
    // Rows added here are global test data: QtTest runs each test function, with each of its own
    // data rows, once for each dialect, and init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // QtTest calls this before each data row and not once per function. The accounts, tariffs,
    // document types and locations set here are thus the common starting point of all cases, and a
    // test adds what it needs beyond them.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KontirFixture>();
        if (!f->pripremiKontir(dialect)) {
            // Dialect 3 is the PostgreSQL row. A case is skipped only when that row fails and no
            // server is configured; a failing fixture on SQLite, or on a server that is
            // configured, is an error. The fixture is dropped first, because both macros leave the
            // function.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The documents post at 01, here not the default location, so its
        // tax and revenue accounts take the location suffix.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("000");
        // These general accounts take over where a tariff gives none. 1344 gets the VAT in retail
        // prices, 2707 and 2715 the input VAT of the second and third rate, and 1324 stands in for
        // a missing wholesale VAT account. 9911 and 9912 are the counter-accounts of the
        // off-balance bases.
        app::Konta& k = app::konta();
        k.KontoPorezUkalk = QStringLiteral("1344");
        k.KontoPorezPrenetNs = QStringLiteral("2707");
        k.KontoPorezPrenetSs = QStringLiteral("2715");
        k.KontoPorezUkalkVP = QStringLiteral("1324");
        k.KontoPorezUlazOsnovice = QStringLiteral("9911");
        k.KontoPorezOsnovice = QStringLiteral("9912");
        // The tariffs differ in what they leave out. P1 has a retail and a wholesale account; P1X
        // has the same rate without the wholesale one; N1 is not phased and has no retail account;
        // 08 has rate 0 and no accounts; P5 alone has the off-balance pair. Type 133 carries 0
        // where its neighbours carry 20, 23 or 24, and is not posted. Location 07 has neither a
        // transfer nor an expense account. Filling any of these gaps would take away the case that
        // depends on it.
        QVERIFY(izvrsi({
            QStringLiteral("DELETE FROM Tarife"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet) VALUES ('P1', 'Opsta', 1, 21, 21, '4700', '4790', '4710', '')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet) VALUES ('P1X', 'Opsta 2', 1, 21, 21, '4700', '4791', '', '')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet) VALUES ('P2', 'Niza', 1, 7, 7, '4707', '4797', '', '')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet, KontoR_KOM, KontoO_KOM) VALUES ('P5', 'Posebna', 1, 15, 15, "
                           "'4715', '4795', '', '', '9901', '9902')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet) VALUES ('N1', 'Porez na promet', 0, 10, 10, '4750', '', '', "
                           "'2750')"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR, KontoR_MP, "
                           "KontoR_VP, KontoR_Prenet) VALUES ('08', 'Oslobodjeno', 1, 0, 0, '', '', '', '')"),
            test::KontirFixture::vrsta(121, "Kalkulacija MP", 20, 'U', true, false),
            test::KontirFixture::vrsta(127, "Interni prijem", 20, 'U', true, false, true),
            test::KontirFixture::vrsta(107, "Prenos", 23, 'U', true, false, true),
            test::KontirFixture::vrsta(111, "Povrat", 23, 'U', true, false, true),
            test::KontirFixture::vrsta(103, "Nivelacija", 24, 'U', true, false),
            test::KontirFixture::vrsta(123, "Nivelacija VP", 24, 'U', true, false),
            test::KontirFixture::vrsta(133, "Nivelacija bez naloga", 0, 'U', true, false),
            test::KontirFixture::vrsta(108, "Otpis MP", 20, 'U', true, false, true),
            test::KontirFixture::vrsta(128, "Otpis VP", 20, 'U', true, false, true),
            test::KontirFixture::objekat("07", "Bez prenosnog", 2, 0, "132007", "132907", "612007", "6125", "5010", "",
                                         ""),
        }));
    }
    // The engines are deregistered by name while the fixture still exists, and the fixture goes
    // last. The next init() then starts with no engine left over from this case's database.
    void cleanup()
    {
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        f.reset();
    }

    // ---- costings ----------------------------------------------------------------

    void costing_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("uObjekat");
        // Eight amounts in a fixed order, since costing() hands them to the posting by index: a[0]
        // to a[4] go first, and a[5] to a[7], the input VAT of the three rates, follow two
        // constants that the test fills in itself.
        QTest::addColumn<QStringList>("iznosi");   // PV NV P R ZTR dob dob2 dob3
        QTest::addColumn<int>("tipk");
        // An empty list has two effects: the general accounts are used instead of the tariffs'
        // own, and for type 125 costing() also moves the posting to location 02.
        QTest::addColumn<QStringList>("kalk");     // tariff lines of the costing
        // The words are looked up with contains(), so a row may join several of them, and an empty
        // text leaves the options off. The word "odvojeno" is read as well and switches on the
        // separate posting of internal transfers.
        QTest::addColumn<QString>("opcije");       // "pelva", "faz", "objekti", "2025", "korvena"
        QTest::addColumn<QStringList>("ocekivano");

        // The 234.65 of selling-price VAT is 226.80 + 7.85, so the header agrees with the tariff
        // lines of the first row and the two rows that share these figures must reach the same
        // margin.
        const QStringList pregled{"1426.80", "1196.00", "234.65", "0", "20.00", "189.00", "7.00", "0"};
        // The margin is what remains: 1426.80 + 189.00 + 7.00 - 1196.00 - 20.00 - 234.65 = 172.15.
        // The input VAT of both rates goes to 27000, on a line for each tariff, while the VAT in
        // the prices goes to the account of each tariff.
        QTest::newRow("retail from a supplier, tariff rows") << 121 << "" << pregled << 1
            << QStringList{"P1:226.80:189.00", "P2:7.85:7.00"} << ""
            << QStringList{"1320 1426.80 0.00 - 01", "4942 0.00 20.00 - 01", "4330 0.00 1196.00 000001 01",
                           "27000 189.00 0.00 - 01", "27000 7.00 0.00 - 01", "4790 0.00 226.80 - 01",
                           "4797 0.00 7.85 - 01", "1329 0.00 172.15 - 01"};
        // Without tariff lines the VAT in the prices is one sum on 1344, while the input VAT is
        // still split by rate, 189.00 on 2700 and 7.00 on 2707. The accounts get no 0 at the end,
        // and the margin is the same 172.15.
        QTest::newRow("no tariff rows: the general accounts") << 121 << "" << pregled << 1 << QStringList{} << ""
            << QStringList{"1320 1426.80 0.00 - 01", "4942 0.00 20.00 - 01", "4330 0.00 1196.00 000001 01",
                           "1344 0.00 234.65 - 01", "2700 189.00 0.00 - 01", "2707 7.00 0.00 - 01",
                           "1329 0.00 172.15 - 01"};
        // The margin counts the third rate in, 100 - 50 - 10 + 5 + 3 = 48.00, but before 2025 the
        // 3.00 has no line of its own. Debits are then 105.00 against credits of 108.00, and the
        // last line brings the difference back as -3.00.
        QTest::newRow("third rate before 2025 lands on the margin's rounding")
            << 121 << "" << QStringList{"100", "50", "10", "0", "0", "5", "0", "3"} << 1 << QStringList{} << ""
            << QStringList{"1320 100.00 0.00 - 01", "4330 0.00 50.00 000001 01", "1344 0.00 10.00 - 01",
                           "2700 5.00 0.00 - 01", "1329 0.00 48.00 - 01", "1329 0.00 -3.00 - 01"};
        // The same figures as the row before, now with a 3.00 debit on 2715. Both sides reach
        // 108.00, so no rounding line is written.
        QTest::newRow("third rate from 2025")
            << 121 << "" << QStringList{"100", "50", "10", "0", "0", "5", "0", "3"} << 1 << QStringList{} << "2025"
            << QStringList{"1320 100.00 0.00 - 01", "4330 0.00 50.00 000001 01", "1344 0.00 10.00 - 01",
                           "2700 5.00 0.00 - 01", "2715 3.00 0.00 - 01", "1329 0.00 48.00 - 01"};
        // P1 and P1X are both at 21 %. The first tariff of the rate takes the header's 21.04 in
        // place of its own 21.00, and the second posts its own 3.00. The margin rests on the
        // header alone, 200 + 21.04 - 124.04 - 39.50 = 57.50, so the extra 3.00 comes back on the
        // last line.
        QTest::newRow("header VAT 21.04 against lines 21.00, once per class")
            << 121 << "" << QStringList{"200", "124.04", "39.50", "0", "0", "21.04", "0", "0"} << 1
            << QStringList{"P1:34.50:21.00", "P1X:5.00:3.00"} << ""
            << QStringList{"1320 200.00 0.00 - 01", "4330 0.00 124.04 000001 01", "27000 21.04 0.00 - 01",
                           "27000 3.00 0.00 - 01", "4790 0.00 34.50 - 01", "4791 0.00 5.00 - 01",
                           "1329 0.00 57.50 - 01", "1329 0.00 3.00 - 01"};
        // With the location option the suffix 01 is put on after the account is complete: 2700
        // gets its 0 first and becomes 2700001, while 4790 comes whole from the tariff and becomes
        // 479001.
        QTest::newRow("location suffix after the fallback account's 0")
            << 121 << "" << QStringList{"200", "121.04", "34.50", "0", "0", "21.04", "0", "0"} << 1
            << QStringList{"P1:34.50:21.00"} << "objekti"
            << QStringList{"1320 200.00 0.00 - 01", "4330 0.00 121.04 000001 01", "2700001 21.04 0.00 - 01",
                           "479001 0.00 34.50 - 01", "1329 0.00 65.50 - 01"};
        // The margin is worked out on exact values, 12.10 - 8.015 - 2.015 = 2.07, and the lines
        // are rounded one by one to 8.02 and 2.02. The credits then make 12.11 against 12.10,
        // which the last line corrects by -0.01.
        QTest::newRow("cents left by rounding: credit -0.01")
            << 121 << "" << QStringList{"12.10", "8.015", "2.015", "0", "0", "0", "0", "0"} << 1 << QStringList{} << ""
            << QStringList{"1320 12.10 0.00 - 01", "4330 0.00 8.02 000001 01", "1344 0.00 2.02 - 01",
                           "1329 0.00 2.07 - 01", "1329 0.00 -0.01 - 01"};
        // This is the one row of type 125 without tariff lines, so it posts at 02. The stock is
        // taken in at 121 - 21 + 4 = 104.00, the purchase value without VAT plus the costs, and
        // the selling value of 150 is not used. Credits exceed debits by the 10.00 of VAT, which
        // returns as -10.00.
        QTest::newRow("purchase-price location: no margin, VAT back on the rounding line")
            << 125 << "" << QStringList{"150", "121", "10", "0", "4", "21", "0", "0"} << 1 << QStringList{} << ""
            << QStringList{"1310 104.00 0.00 P02 02", "4942 0.00 4.00 - 02", "4330 0.00 121.00 000001 02",
                           "1344 0.00 10.00 - 02", "2700 21.00 0.00 - 02", "1319 0.00 -10.00 - 02"};
        // Kind 4 makes costing() add two cost rows. The 1000 without a cost account gives one
        // credit with the partner, and the 210 with cost account 27400 gives a credit and a debit.
        // The margin is 1500 - 1000 = 500.00.
        QTest::newRow("import: dependent-cost rows instead of cost and supplier lines")
            << 121 << "" << QStringList{"1500", "1000", "0", "0", "0", "0", "0", "0"} << 4 << QStringList{} << ""
            << QStringList{"1320 1500.00 0.00 - 01", "4330 0.00 1000.00 000001 01", "4331 0.00 210.00 - 01",
                           "27400 210.00 0.00 - 01", "1329 0.00 500.00 - 01"};
        // The other location is credited on 131099, its stock account 1310 followed by 99, and
        // that line carries location 02 while the others carry 01.
        QTest::newRow("110 from another location: its transit account")
            << 110 << "02" << QStringList{"120", "80", "0", "0", "0", "0", "0", "0"} << 0 << QStringList{} << ""
            << QStringList{"1320 120.00 0.00 - 01", "131099 0.00 80.00 - 02", "1329 0.00 40.00 - 01"};
        // Three VAT movements meet here. 27000 takes 21.00 in at the shop, 2700002 gives the same
        // amount up for location 02, and 471002 debits it on the tariff's wholesale account with
        // the suffix 02. The shop's 34.50 goes to 4790. The margin is 120 - 80 - 34.50 + 21 =
        // 26.50, and both sides come to 162.00.
        QTest::newRow("110 into a shop: the input VAT moves from the other location")
            << 110 << "02" << QStringList{"120", "80", "34.50", "0", "0", "21", "0", "0"} << 0
            << QStringList{"P1:34.50:21.00"} << "faz"
            << QStringList{"1320 120.00 0.00 - 01", "131099 0.00 80.00 - 02", "27000 21.00 0.00 - 01",
                           "2700002 0.00 21.00 - 01", "471002 21.00 0.00 - 01", "4790 0.00 34.50 - 01",
                           "1329 0.00 26.50 - 01"};
        // The two bases are posted in pairs that cancel, 70.00 on 9901 and 9911, and 115 - 15 =
        // 100.00 on 9902 and 9912. They leave the margin untouched at 115 - 80.50 - 15 + 10.50 =
        // 30.00.
        QTest::newRow("off-balance bases under the discount option")
            << 121 << "" << QStringList{"115", "80.50", "15", "0", "0", "0", "0", "10.50"} << 1
            << QStringList{"P5:15.00:10.50:70:115"} << "pelva"
            << QStringList{"1320 115.00 0.00 - 01", "4330 0.00 80.50 000001 01", "27000 10.50 0.00 - 01",
                           "4795 0.00 15.00 - 01", "9901 70.00 0.00 - 01", "9911 0.00 70.00 - 01",
                           "9902 100.00 0.00 - 01", "9912 0.00 100.00 - 01", "1329 0.00 30.00 - 01"};
        // The line on 131099 has -80.00 on both sides, so it changes the turnover of the account
        // and not its balance. Without it the lines balance just the same: 120 + 5 against 80 +
        // 45.
        QTest::newRow("internal with the discount option: debit and credit both -NV")
            << 127 << "02" << QStringList{"120", "80", "0", "5", "0", "0", "0", "0"} << 0 << QStringList{} << "pelva"
            << QStringList{"1320 120.00 0.00 - 01", "1310 0.00 80.00 P02 02", "131099 -80.00 -80.00 - 02",
                           "61151 5.00 0.00 - 02", "1329 0.00 45.00 - 01"};
        // The difference of 5 goes as -5.00 to the credit of the other location's margin account
        // 1319, where the row above debits 5.00 to 61151. The margin at 01 is 120 - 80 + 5 = 45.00
        // in both.
        QTest::newRow("internal, other location's stock and margin")
            << 127 << "02" << QStringList{"120", "80", "0", "5", "0", "0", "0", "0"} << 0 << QStringList{} << ""
            << QStringList{"1320 120.00 0.00 - 01", "1310 0.00 80.00 P02 02", "1319 0.00 -5.00 - 02",
                           "1329 0.00 45.00 - 01"};
        // Location 07 has no transfer account, so one is formed from the first four digits of its
        // stock account and 99: 132007 gives 132099.
        QTest::newRow("internal transfers posted apart: the other location's transfer account")
            << 127 << "07" << QStringList{"120", "80", "0", "0", "0", "0", "0", "0"} << 0 << QStringList{}
            << "odvojeno"
            << QStringList{"1320 120.00 0.00 - 01", "132099 0.00 80.00 - 07", "1329 0.00 40.00 - 01"};
        // With no other location to credit, the purchase value goes to 9000 of the receiving
        // location as a negative debit, and 120 - 80 leaves the 40.00 of margin.
        QTest::newRow("internal without another location") << 127 << "" << QStringList{"120", "80", "0", "0", "0", "0",
                                                                                        "0", "0"}
                                                           << 0 << QStringList{} << ""
                                                           << QStringList{"1320 120.00 0.00 - 01",
                                                                          "9000 -80.00 0.00 - 01",
                                                                          "1329 0.00 40.00 - 01"};
        // N1 is the tariff that is not phased, and its 10.00 appears nowhere in the result. The
        // margin uses the header's 21, so it is 150 + 21 - 121 = 50.00 and needs no correction.
        QTest::newRow("wholesale: only phased tariffs' input VAT") << 125 << ""
            << QStringList{"150", "121", "0", "0", "0", "21", "0", "0"} << 1
            << QStringList{"P1:0:21.00", "N1:0:10.00"} << ""
            << QStringList{"1320 150.00 0.00 - 01", "4330 0.00 121.00 000001 01", "27000 21.00 0.00 - 01",
                           "1329 0.00 50.00 - 01"};
        // The credit of 21.00 on 4710 is added after the margin has been worked out as 50.00, so
        // the last line takes the same 21.00 off again and the two margin lines leave 29.00.
        QTest::newRow("wholesale, phased prices: VAT on the tariff's wholesale account") << 125 << ""
            << QStringList{"150", "121", "0", "0", "0", "21", "0", "0"} << 1 << QStringList{"P1:0:21.00"} << "faz"
            << QStringList{"1320 150.00 0.00 - 01", "4330 0.00 121.00 000001 01", "27000 21.00 0.00 - 01",
                           "4710 0.00 21.00 - 01", "1329 0.00 50.00 - 01", "1329 0.00 -21.00 - 01"};
        // P1X has no wholesale account, so the VAT falls to the general 1324 with the 0 that
        // stands for the missing tariff part, giving 13240. Apart from that account the lines are
        // those of the row above.
        QTest::newRow("wholesale, phased prices, first tariff without its account") << 125 << ""
            << QStringList{"150", "121", "0", "0", "0", "21", "0", "0"} << 1 << QStringList{"P1X:0:21.00"} << "faz"
            << QStringList{"1320 150.00 0.00 - 01", "4330 0.00 121.00 000001 01", "27000 21.00 0.00 - 01",
                           "13240 0.00 21.00 - 01", "1329 0.00 50.00 - 01", "1329 0.00 -21.00 - 01"};
        // A tariff whose lines carry no input VAT of their own (stored before
        // their VAT was) still takes its rate's VAT from the header: the
        // input book holds it, so it reaches the input-VAT account, not the
        // margin.
        QTest::newRow("wholesale: tariff lines without their VAT take the header's") << 125 << ""
            << QStringList{"150", "121", "0", "0", "0", "21", "0", "0"} << 1 << QStringList{"P1:0:0"} << ""
            << QStringList{"1320 150.00 0.00 - 01", "4330 0.00 121.00 000001 01", "27000 21.00 0.00 - 01",
                           "1329 0.00 50.00 - 01"};
        // The header's 21.04 is posted although the line holds 0, and the margin fits it: 200 +
        // 21.04 - 121.04 - 34.50 = 65.50. No rounding line is expected, which shows that the
        // margin and the VAT line used the same figure.
        QTest::newRow("retail: tariff lines without their VAT take the header's")
            << 121 << "" << QStringList{"200", "121.04", "34.50", "0", "0", "21.04", "0", "0"} << 1
            << QStringList{"P1:34.50:0"} << ""
            << QStringList{"1320 200.00 0.00 - 01", "4330 0.00 121.04 000001 01", "27000 21.04 0.00 - 01",
                           "4790 0.00 34.50 - 01", "1329 0.00 65.50 - 01"};
        // An import's input VAT is the customs' cost row alone (27400, the
        // import VAT account): the tariffs and the header's supplier VAT add
        // none on top of it.
        QTest::newRow("wholesale import: the input VAT from its cost rows only") << 125 << ""
            << QStringList{"1500", "1000", "0", "0", "0", "210", "0", "0"} << 4 << QStringList{"P1:0:210.00"} << ""
            << QStringList{"1320 1500.00 0.00 - 01", "4330 0.00 1000.00 000001 01", "4331 0.00 210.00 - 01",
                           "27400 210.00 0.00 - 01", "1329 0.00 710.00 - 01", "1329 0.00 -210.00 - 01"};
        // The margin is worked out with the header's 189.00, 1500 + 189 - 1000 - 226.80 = 462.20,
        // although no line posts that VAT. The last line takes the 189.00 out again. The VAT in
        // the retail prices still goes to 4790, because that part has nothing to do with customs.
        QTest::newRow("retail import: the input VAT from its cost rows only")
            << 121 << "" << QStringList{"1500", "1000", "226.80", "0", "0", "189.00", "0", "0"} << 4
            << QStringList{"P1:226.80:189.00"} << ""
            << QStringList{"1320 1500.00 0.00 - 01", "4330 0.00 1000.00 000001 01", "4331 0.00 210.00 - 01",
                           "27400 210.00 0.00 - 01", "4790 0.00 226.80 - 01", "1329 0.00 462.20 - 01",
                           "1329 0.00 -189.00 - 01"};
        QTest::newRow("import without tariff rows: no fallback input VAT")
            << 121 << "" << QStringList{"1500", "1000", "0", "0", "0", "210", "0", "0"} << 4 << QStringList{} << ""
            << QStringList{"1320 1500.00 0.00 - 01", "4330 0.00 1000.00 000001 01", "4331 0.00 210.00 - 01",
                           "27400 210.00 0.00 - 01", "1329 0.00 710.00 - 01", "1329 0.00 -210.00 - 01"};
    }
    // Stores a costing and its decoy, posts it once and compares the lines. The header and line
    // tables, the location and the import cost rows are derived from the data row, so a new row
    // has to fit these derivations as well as its own figures.
    void costing()
    {
        QFETCH(int, promena);
        QFETCH(QString, uObjekat);
        QFETCH(QStringList, iznosi);
        QFETCH(int, tipk);
        QFETCH(QStringList, kalk);
        QFETCH(QString, opcije);
        QFETCH(QStringList, ocekivano);

        // The options are assigned on each run, on or off, so the value one data row needs cannot
        // remain for the next one.
        app::Opcije& op = app::opcije();
        op.OpcijaPelva = opcije.contains(QLatin1String("pelva"));
        op.CeneAlkoholMpKalk = opcije.contains(QLatin1String("faz"));
        op.KnjiziPrenoseOdvojeno = opcije.contains(QLatin1String("odvojeno"));
        if (opcije.contains(QLatin1String("2025")))
            app::appState().Godina = QStringLiteral("2025");
        // This setting is kept outside the options object, in the settings store. It is written as
        // 0 too, since a stored 1 would put location suffixes on the accounts of rows that expect
        // none.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VRK"), QStringLiteral("Objekti"),
                              opcije.contains(QLatin1String("objekti")) ? QStringLiteral("1") : QStringLiteral("0"));
        // Location 02 is kept at purchase prices and 01 at selling prices. Of the rows with type
        // 125 the one without tariff lines is meant for 02, so giving that row a tariff line would
        // move it to 01 and change its stock value.
        const QString objekat = promena == 125 && kalk.isEmpty() ? QStringLiteral("02") : QStringLiteral("01");
        // Types below 122 are stored in the retail tables. Of the types used here those are 110
        // and 121, while 125 and 127 go to the wholesale tables.
        const bool mp = promena < 122;
        // A decoy costing with the same number must not be read with it.
        QVERIFY(kalkulacija(mp, 9, 7009, QStringLiteral("K-1"), promena, linije({"P1:99.00:99.00"})));
        QVERIFY(kalkulacija(mp, 1, 7001, QStringLiteral("K-1"), promena, linije(kalk)));
        // The cost rows are tied to the costing by its number and type and not by its protocol.
        // Their amounts are fixed at 1000 and 210, so a data row of kind 4 needs a purchase value
        // of 1000 for its supplier line to agree.
        if (tipk == 4)
            QVERIFY(izvrsi({
                QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos, Konto, KontoTrosak, Partner, "
                               "Dokument) VALUES (1, %1, 0, 'Fakturna Vrednost', 1000, '4330', '', '000001', 'INO-1')")
                    .arg(promena),
                QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos, Konto, KontoTrosak, Partner, "
                               "Dokument) VALUES (1, %1, 1, 'PDV plaćen na uvoz', 210, '4331', '27400', '', 'JCI-1')")
                    .arg(promena),
            }));
        QList<Money> a;
        for (const QString& t : iznosi)
            a << m(t);
        // The arguments 999 and 7 are put where no expected line has them. The ledger's margin is
        // worked out from the other amounts, 172.15 in the first row, so a posting that took over
        // the 999 would fail the comparison.
        auto k = f->kontir();
        const app::KontirIshod r =
            k->KnjiziKalk(7001, promena, a[0], a[1], a[2], a[3], a[4], Money::fromInt(999), Money::fromInt(7), a[5],
                          a[6], a[7], kDan, objekat, QStringLiteral("000001"), QStringLiteral("K-1"),
                          QDate(2024, 4, 4), QStringLiteral("F-1"), uObjekat, qint16(tipk), QDate());
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(f->stavke(7001), ocekivano);
        QVERIFY(uravnotezeno(7001));
        // The margin the caller passed in is still readable on the object after the posting,
        // unchanged, although the ledger was given the one worked out there.
        QCOMPARE(k->Iznosi().mvRUC, Money::fromInt(999));
    }

    // A write-off whose location gives no expense account: the order is
    // written without that line and waits, out of balance by it; the
    // rounding line takes only a real rounding difference, never the
    // missing line.  With the account the same write-off balances.
    void costingWithoutAnAccountWaits_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QStringList>("ocekivano");
        // Written with a decimal comma because it is put into the text of the message as it
        // stands.
        QTest::addColumn<QString>("razlika");   // empty: the order balances
        // Debits are 120.00 and credits 40.00. The missing line would be a debit of -80.00, as the
        // last row shows with 9000, so the order stands out by exactly the purchase value.
        QTest::newRow("retail write-off, no expense account")
            << 108 << "07" << QStringList{"132007 120.00 0.00 - 07", "132907 0.00 40.00 - 07"} << "80,00";
        QTest::newRow("wholesale write-off, no expense account")
            << 128 << "07" << QStringList{"132007 120.00 0.00 - 07", "132907 0.00 40.00 - 07"} << "80,00";
        // The same amounts at 01, where an account is found: 120 - 80 on the debit side equals the
        // 40.00 of margin.
        QTest::newRow("wholesale write-off with its account")
            << 128 << "01" << QStringList{"1320 120.00 0.00 - 01", "9000 -80.00 0.00 - 01", "1329 0.00 40.00 - 01"}
            << "";
    }
    // Posting counts as done even when the order does not balance. The result then carries a text
    // in neuravnotezen, and an empty text means that the order balances.
    void costingWithoutAnAccountWaits()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QStringList, ocekivano);
        QFETCH(QString, razlika);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VRK"), QStringLiteral("Objekti"),
                              QStringLiteral("0"));
        // The costing is stored without tariff lines and the VAT and cost amounts are passed as
        // zero, so the expense line is the single thing that can be missing.
        QVERIFY(kalkulacija(promena < 122, 1, 7001, QStringLiteral("K-1"), promena, {}));
        auto k = f->kontir();
        const app::KontirIshod r =
            k->KnjiziKalk(7001, promena, m("120"), m("80"), Money(), Money(), Money(), Money(), Money(), Money(),
                          Money(), Money(), kDan, objekat, QStringLiteral("000001"), QStringLiteral("K-1"), QDate(),
                          QStringLiteral("F-1"), QString(), 0, QDate());
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(f->stavke(7001), ocekivano);
        // Rounding lines are recognised by a description that starts with "zaokr.". None may exist
        // here, for such a line would take up the 80.00 and hide that an account is missing.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Opis LIKE 'zaokr.%'")), QStringLiteral("0"));
        if (razlika.isEmpty()) {
            QVERIFY(uravnotezeno(7001));
            QVERIFY2(r.neuravnotezen.isEmpty(), qPrintable(r.neuravnotezen));
        } else {
            QVERIFY(!uravnotezeno(7001));
            // The message names the amount, the field of the location that is empty and the
            // location itself, so the user can see what to fill in.
            QCOMPARE(r.neuravnotezen,
                     QStringLiteral("Automatski nalog nije u ravnoteži (razlika %1) i čeka na knjiženje: nema konta za "
                                    "polje Preuz9 objekta %2.")
                         .arg(razlika, objekat));
        }
    }

    // A costing window keeps its posting object open while the location and
    // the chart are changed in their code lists: the next posting of the same
    // object takes them as they are now, not as its first posting read them.
    void accountsSetWhileTheWindowIsOpenAreTaken()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VRK"), QStringLiteral("Objekti"),
                              QStringLiteral("0"));
        QVERIFY(kalkulacija(true, 1, 7001, QStringLiteral("K-1"), 108, {}));
        // One object serves both postings on purpose. With a new object for the second one,
        // accounts remembered from the first could not show up.
        auto k = f->kontir();
        // The same write-off, protocol and figures each time, so any difference between the two
        // results comes from the two statements run in between.
        const auto knjizi = [&] {
            return k->KnjiziKalk(7001, 108, m("120"), m("80"), Money(), Money(), Money(), Money(), Money(), Money(),
                                 Money(), Money(), kDan, QStringLiteral("07"), QStringLiteral("000001"),
                                 QStringLiteral("K-1"), QDate(), QStringLiteral("F-1"), QString(), 0, QDate());
        };
        // The step whose books differ: location 07 has no expense account yet,
        // so the order waits out of balance by the write-off's purchase value.
        const app::KontirIshod ceka = knjizi();
        QVERIFY2(ceka.proknjizeno(), qPrintable(ceka.tekst));
        QCOMPARE(ceka.neuravnotezen, QStringLiteral("Automatski nalog nije u ravnoteži (razlika 80,00) i čeka na "
                                                    "knjiženje: nema konta za polje Preuz9 objekta 07."));
        QVERIFY(!uravnotezeno(7001));

        // The account given in the location list, and the chart told it keeps
        // partners, through the same database while the object lives on.
        QVERIFY(izvrsi({QStringLiteral("UPDATE Objekat SET Preuz9 = '779007' WHERE Objekat = '07'"),
                        QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) "
                                       "VALUES ('779007', 'Otpis', 1, 0, 0)")}));
        const app::KontirIshod r = knjizi();
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QVERIFY2(r.neuravnotezen.isEmpty(), qPrintable(r.neuravnotezen));
        // The second posting replaces the lines of the first, so three lines are expected and not
        // five. The new line carries partner 000001 because the account was entered in the chart
        // with Analitika = 1, and 120 - 80 equals the 40.00 of margin.
        QCOMPARE(f->stavke(7001), (QStringList{"132007 120.00 0.00 - 07", "779007 -80.00 0.00 000001 07",
                                               "132907 0.00 40.00 - 07"}));
        QVERIFY(uravnotezeno(7001));
    }

    // Posts one costing twice, each time with a new object, and compares the texts of the lines as
    // well as the amounts. The margin is 1426.80 + 189 - 1196 - 226.80 - 20 = 173.00.
    void costingDescriptionsAndReposting()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VRK"), QStringLiteral("Objekti"),
                              QStringLiteral("0"));
        QVERIFY(kalkulacija(true, 1, 7001, QStringLiteral("K-1"), 121, linije({"P1:226.80:189.00"})));
        for (int i = 0; i < 2; ++i) {
            auto k = f->kontir();
            QVERIFY(k->KnjiziKalk(7001, 121, m("1426.80"), m("1196.00"), m("226.80"), Money(), m("20.00"), Money(),
                                  Money(), m("189.00"), Money(), Money(), kDan, QStringLiteral("01"),
                                  QStringLiteral("000001"), QStringLiteral("K-1"), QDate(), QStringLiteral("F-9"),
                                  QString(), 1, QDate())
                        .proknjizeno());
        }
        // The supplier's line is turned round against the others: its document is the invoice
        // number F-9 and its description names the costing K-1, while the other lines have K-1 as
        // the document and the invoice in the text.
        QCOMPARE(opisi(7001), (QStringList{"1320|1426.80|0.00|Rn: F-9|K-1",
                                           "4942|0.00|20.00|Rn: F-9|K-1",
                                           "4330|0.00|1196.00|Kalkulacija MP: K-1|F-9",
                                           "27000|189.00|0.00|Rn:F-9 Kalkulacija MP|K-1",
                                           "4790|0.00|226.80|Rn:F-9 Kalkulacija MP|K-1",
                                           "1329|0.00|173.00|Rn:F-9 Kalkulacija MP|K-1"}));
        // After the second posting there is still a single order header, and the numbering starts
        // at 1 again, so the first posting's lines were removed before the new ones were numbered.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT MIN(RedBroj) FROM tPromet")), QStringLiteral("1"));
    }

    // Protocol 0, meaning a document that has none, and type 299, which init() does not add, both
    // return NijeProknjizeno and leave tPromet empty. The amounts are ordinary, so they cannot be
    // the reason.
    void costingNothingToPost()
    {
        auto k = f->kontir();
        QCOMPARE(k->KnjiziKalk(0, 121, m("10"), m("8"), Money(), Money(), Money(), Money(), Money(), Money(), Money(),
                               Money(), kDan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("K"),
                               QDate(), QStringLiteral("F"), QString(), 1, QDate())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(k->KnjiziKalk(5, 299, m("10"), m("8"), Money(), Money(), Money(), Money(), Money(), Money(), Money(),
                               Money(), kDan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("K"),
                               QDate(), QStringLiteral("F"), QString(), 1, QDate())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
    }

    // ---- transfers ---------------------------------------------------------------

    void transfers_data()
    {
        QTest::addColumn<bool>("ulaz");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("iznos");
        // Two values are passed with each transfer and the location decides between them: 01 posts
        // the selling value, 02 the purchase value.
        QTest::addColumn<QString>("nabavna");
        QTest::addColumn<bool>("korvena");
        QTest::addColumn<QStringList>("ocekivano");

        // Half-even rounding takes 100.005 to 100.00, since the tie goes to the even cent;
        // rounding half up would give 100.01. Both lines are rounded in the same way and so stay
        // equal.
        QTest::newRow("out, selling prices") << false << 107 << "01" << "100.005" << "80.004" << false
                                             << QStringList{"1320 0.00 100.00 - 01", "9000 100.00 0.00 - 01"};
        QTest::newRow("out, purchase prices") << false << 107 << "02" << "100.005" << "80.004" << false
                                              << QStringList{"1310 0.00 80.00 P02 02", "9001 80.00 0.00 P02 02"};
        // Location 07 has no transfer account, so the counter-line uses the formed 132099, the
        // first four digits of its stock account and 99.
        QTest::newRow("in, no transfer account") << true << 111 << "07" << "100" << "80" << false
                                                 << QStringList{"132007 100.00 0.00 - 07", "132099 0.00 100.00 - 07"};
        // A negative transfer keeps its lines on the same sides with negative amounts. Stock is
        // debited -100.00 and not credited 100.00, which keeps the turnover of both accounts
        // correct.
        QTest::newRow("in, 111 negative") << true << 111 << "01" << "-100" << "-80" << false
                                          << QStringList{"1320 -100.00 0.00 - 01", "9000 0.00 -100.00 - 01"};
        // The option makes an incoming transfer use the formed account even where the location has
        // its own 9000. The next row shows that it does not touch outgoing ones.
        QTest::newRow("in, formed account under the client option") << true << 111 << "01" << "100" << "80" << true
                                                                    << QStringList{"1320 100.00 0.00 - 01",
                                                                                   "132099 0.00 100.00 - 01"};
        QTest::newRow("out, client option leaves the own account") << false << 107 << "01" << "100" << "80" << true
                                                                   << QStringList{"1320 0.00 100.00 - 01",
                                                                                  "9000 100.00 0.00 - 01"};
    }
    // Posts the same transfer under two protocols with one object. Both must give the same lines,
    // so nothing of the first may be left in the object when the second is posted.
    void transfers()
    {
        QFETCH(bool, ulaz);
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, iznos);
        QFETCH(QString, nabavna);
        QFETCH(bool, korvena);
        QFETCH(QStringList, ocekivano);
        app::opcije().OpcijaKorvena = korvena;
        auto k = f->kontir();
        for (int protokol : {8001, 8002}) {
            const app::KontirIshod r =
                ulaz ? k->KnjiziUlazPrenos(protokol, promena, kDan, objekat, QStringLiteral("000001"),
                                           QStringLiteral("P-1"), QDate(), m(iznos), m(nabavna), QStringLiteral("F"),
                                           QStringLiteral("01"))
                     : k->KnjiziIzlazPrenos(protokol, promena, kDan, objekat, QStringLiteral("000001"),
                                            QStringLiteral("P-1"), QDate(), m(iznos), m(nabavna), QStringLiteral("F"),
                                            QStringLiteral("01"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
            QCOMPARE(f->stavke(protokol), ocekivano);
        }
        // Each transfer skips one number after its first line: n, n+2.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM tPromet ORDER BY RedBroj")),
                 (QStringList{"1", "3", "4", "6"}));
    }

    // The transfers have the same two guards as the costings, one tried in each direction: type
    // 230, which init() does not add, on the way out, and protocol 0 on the way in.
    void transferOfATypeNotPosted()
    {
        auto k = f->kontir();
        QCOMPARE(k->KnjiziIzlazPrenos(8001, 230, kDan, QStringLiteral("01"), QString(), QStringLiteral("P"), QDate(),
                                      m("1"), m("1"), QString(), QString())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(k->KnjiziUlazPrenos(0, 111, kDan, QStringLiteral("01"), QString(), QStringLiteral("P"), QDate(),
                                     m("1"), m("1"), QString(), QString())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
    }

    // ---- price levelling ---------------------------------------------------------

    void levelling_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("vrednost");
        // The amount contains its VAT, so the tax is taken out of it by rate / (100 + rate). An
        // empty list means that no levelling document is stored at all.
        QTest::addColumn<QStringList>("stavkeNivelacije");   // "tarifa:iznos:stopa"
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QStringList>("ocekivano");

        // The VAT is 121 x 21 / 121 = 21.00 and the margin takes the remaining 100.00. The account
        // is the tariff's 4790 with the location suffix 01.
        QTest::newRow("retail, one tariff") << 103 << "01" << "121.00" << QStringList{"P1:121:21"} << ""
                                            << QStringList{"1320 121.00 0.00 - 01", "479001 0.00 21.00 - 01",
                                                           "1329 0.00 100.00 - 01"};
        // 20.00 x 21 / 121 = 3.4711 on the sum; 1.74 + 1.74 line by line.
        QTest::newRow("two lines of 10.00: the VAT of their sum") << 103 << "01" << "20.00"
                                                           << QStringList{"P1:10:21", "P1:10:21"} << ""
                                                           << QStringList{"1320 20.00 0.00 - 01", "479001 0.00 3.47 - 01",
                                                                          "1329 0.00 16.53 - 01"};
        // The line with tariff P1 is stored here too, so the missing VAT line is due to the type
        // and not to missing data.
        QTest::newRow("wholesale: no VAT lines") << 123 << "01" << "50.00" << QStringList{"P1:50:21"} << ""
                                                 << QStringList{"1320 50.00 0.00 - 01", "1329 0.00 50.00 - 01"};
        // Header and line differ on purpose. The stock gets 10.005 rounded to 10.00, the VAT is
        // 10.08 x 21 / 121 = 1.7494, so 1.75, and the margin comes to 8.26. The credits make
        // 10.01, one cent above the debit, and the last line takes it back.
        QTest::newRow("rounding line -0.01") << 103 << "01" << "10.005" << QStringList{"P1:10.08:21"} << ""
                                             << QStringList{"1320 10.00 0.00 - 01", "479001 0.00 1.75 - 01",
                                                            "1329 0.00 8.26 - 01", "1329 0.00 -0.01 - 01"};
        QTest::newRow("price cut keeps the sides") << 103 << "01" << "-121.00" << QStringList{"P1:-121:21"} << ""
                                                   << QStringList{"1320 -121.00 0.00 - 01", "479001 0.00 -21.00 - 01",
                                                                  "1329 0.00 -100.00 - 01"};
        // Tariff 08 has rate 0 and gives no line, so its 10 stays in the margin of 131 - 21 =
        // 110.00. N1 has no retail account, and its VAT goes to the general 1344 with a 0 and the
        // suffix 01, giving 1344001.
        QTest::newRow("zero VAT row and a tariff without its account")
            << 103 << "01" << "131.00" << QStringList{"08:10:0", "N1:121:21"} << ""
            << QStringList{"1320 131.00 0.00 - 01", "1344001 0.00 21.00 - 01", "1329 0.00 110.00 - 01"};
        // Location 02 is told apart by the analytic code P02 on its stock line, and the VAT
        // account stays a plain 4790.
        QTest::newRow("location with its analytic code: no suffix")
            << 103 << "02" << "121.00" << QStringList{"P1:121:21"} << ""
            << QStringList{"1310 121.00 0.00 P02 02", "4790 0.00 21.00 - 02", "1319 0.00 100.00 - 02"};
        // The suffix R7 is the Racunopolagac that levelling() writes to location 01 before every
        // row. The rows without the option expect 01 instead, so they also check that R7 is
        // ignored there.
        QTest::newRow("client option: the location's own suffix")
            << 103 << "01" << "121.00" << QStringList{"P1:121:21"} << "delmir"
            << QStringList{"1320 121.00 0.00 - 01", "4790R7 0.00 21.00 - 01", "1329 0.00 100.00 - 01"};
        QTest::newRow("no levelling header: the margin takes it all")
            << 103 << "01" << "121.00" << QStringList{} << ""
            << QStringList{"1320 121.00 0.00 - 01", "1329 0.00 121.00 - 01"};
    }
    // Stores the levelling that the row describes, posts it twice with a new object each time, and
    // compares the lines once. Amounts that doubled would show that the first posting had not been
    // replaced.
    void levelling()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, vrednost);
        QFETCH(QStringList, stavkeNivelacije);
        QFETCH(QString, opcije);
        QFETCH(QStringList, ocekivano);
        app::opcije().OpcijaDelmir = opcije == QLatin1String("delmir");
        QVERIFY(izvrsi({QStringLiteral("UPDATE Objekat SET Racunopolagac = 'R7' WHERE Objekat = '01'")}));
        // The header is stored together with its lines or not at all. The posting is given
        // protocol 9001, which is on the header, and the lines belong to the header by number 4.
        if (!stavkeNivelacije.isEmpty()) {
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO NivelMP0 (Broj, Promena, Objekat, Dokument, Datum, "
                                                    "Protokol) VALUES (4, ?, ?, 'N-4', ?, 9001)"),
                                     {promena, objekat, kDan}));
            int rb = 0;
            for (const QString& s : stavkeNivelacije) {
                const QStringList d = s.split(u':');
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO NivelMP (Broj, RedBroj, Sifra, Iznos, Stopa, "
                                                        "Tarifa) VALUES (4, ?, 1, ?, ?, ?)"),
                                         {++rb, QVariant::fromValue(m(d[1])), d[2].toDouble(), d[0]}));
            }
        }
        for (int i = 0; i < 2; ++i) {
            auto k = f->kontir();
            const app::KontirIshod r = k->KnjiziNiv(9001, promena, m(vrednost), kDan, objekat, QStringLiteral("N-4"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        QCOMPARE(f->stavke(9001), ocekivano);
        QVERIFY(uravnotezeno(9001));
        // A result of four lines serves as the sign of a rounding line, as just one data row has
        // four. The query sorts from the last line back and jedan() gives one value, which must be
        // that line's text. Another row with four lines would also have to end in a rounding line.
        if (ocekivano.size() == 4)
            QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM tPromet WHERE Protokol = 9001 ORDER BY RedBroj DESC")),
                     QStringLiteral("zaokr.Nivelacija"));
    }

    // Protocol 0 is refused, and so is type 133, which init() adds with 0 in place of an order
    // kind. The posting under 9002 is there to show that an empty document number alone is no
    // reason to refuse.
    void levellingNothingToPost()
    {
        auto k = f->kontir();
        QCOMPARE(k->KnjiziNiv(0, 103, m("1"), kDan, QStringLiteral("01"), QString()).stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(k->KnjiziNiv(9001, 133, m("1"), kDan, QStringLiteral("01"), QString()).stanje,
                 app::KontirIshod::NijeProknjizeno);
        // An empty document number is written as such.
        QVERIFY(k->KnjiziNiv(9002, 123, m("5"), kDan, QStringLiteral("01"), QString()).proknjizeno());
        QCOMPARE(f->redovi(QStringLiteral("SELECT DISTINCT Dokument FROM tPromet")), QStringList{""});
    }

    // ---- service invoices --------------------------------------------------------

    // A service invoice: head keyed Broj + 78900000 and its items
    // "konto:kolicina:cena:cenaSaPdv:rabat:tarifa:stopa".
    bool racunUsluga(int broj, int promena, const QStringList& stavke, int tipk = 1,
                     const QString& partner = QStringLiteral("000001"))
    {
        // The head starts with the amount 0, so the totals the tests read from RacunU0 later were
        // written by the posting. Its location is 01 in every case, also for the test that posts
        // the invoice at 09.
        if (!f->con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Partner, Objekat, "
                                             "TipkPDV, TipuPDV, Opis, Protokol, Iznos) VALUES (?, ?, ?, ?, ?, '01', ?, 1, "
                                             "'Usluge za mart', ?, 0)"),
                              {broj, QStringLiteral("U-%1").arg(broj), promena, kDan, partner, tipk, broj + 78900000}))
            return false;
        int rb = 0;
        for (const QString& st : stavke) {
            // All seven parts have to be given, because they are read by index without defaults.
            // Porez is stored as 1 on each line whatever the rate, so a posting that added up this
            // column would miss the expected 21.00.
            const QStringList d = st.split(u':');
            if (!f->con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, "
                                                 "CenaSaPdv, Rabat, Tarifa, Stopa, Porez) VALUES (?, ?, 1, ?, ?, ?, ?, ?, "
                                                 "?, ?, 1)"),
                                  {broj, ++rb, d[0], d[1].toDouble(), QVariant::fromValue(m(d[2])),
                                   QVariant::fromValue(m(d[3])), d[4].toDouble(), d[5], d[6].toDouble()}))
                return false;
        }
        return true;
    }
    // Amount and VAT default to zero, which suits invoices whose items are stored. For a number
    // without items the amounts passed here are what gets posted. The protocol is formed as in
    // racunUsluga(), so invoice 1 is posted as 78900001.
    app::KontirIshod knjiziRac(ledger::Kontir& k, int broj, int promena, const QString& partner = "000001",
                               Money iznos = Money(), Money pdv = Money())
    {
        return k.KnjiziRac(broj + 78900000, promena, QString(), kDan, QStringLiteral("01"), partner,
                           QStringLiteral("U-%1").arg(broj), QDate(2024, 4, 4), QString(), QString(), iznos, pdv,
                           QString());
    }

    void serviceInvoice_data()
    {
        QTest::addColumn<QStringList>("stavke");
        // Kind 0 means that the invoice belongs to no VAT book: no row may appear in ira, and the
        // VAT goes to the tariff's own account without a suffix.
        QTest::addColumn<int>("tipk");
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::addColumn<QString>("iznos");

        // Two lines on one revenue account are summed: 100 + 50 = 150.00 of revenue, 21.00 of VAT
        // and 171.00 for the customer. The exempt 50.00 adds no VAT line.
        QTest::newRow("taxed and exempt, one account")
            << QStringList{"6140:1:100:121:0:P1:21", "6140:1:50:50:0:08:0"} << 1 << ""
            << QStringList{"471001 0.00 21.00 - 01", "2021 171.00 0.00 000001 01", "6140 0.00 150.00 - 01"}
            << "171.00";
        QTest::newRow("no book kind: the tariff's own account, no suffix")
            << QStringList{"6140:1:100:121:0:P1:21"} << 0 << ""
            << QStringList{"4700 0.00 21.00 - 01", "2021 121.00 0.00 000001 01", "6140 0.00 100.00 - 01"}
            << "121.00";
        // The discount of 9.0909 % on 110 is 10, so the customer owes 100.00. The revenue line
        // shows both sides, 10.00 of discount on the debit and the full 110.00 on the credit.
        QTest::newRow("2013 form: row 100/10 credits 110")
            << QStringList{"6140:1:110:110:9.090909090909092:08:0"} << 1 << ""
            << QStringList{"2021 100.00 0.00 000001 01", "6140 10.00 110.00 - 01"} << "100.00";
        // Here the stored price is 100 and the discount a plain 10 %, so the customer owes 90.00
        // and the credit is 100.00. The same columns are read differently once the database is
        // fiscalised.
        QTest::newRow("fiscal form: row 100/10 credits 100")
            << QStringList{"6140:1:100:100:10:08:0"} << 1 << "fiskalni"
            << QStringList{"2021 90.00 0.00 000001 01", "6140 10.00 100.00 - 01"} << "90.00";
        // The price with VAT is 0 and is not used. 2 x 50 = 100, less 10 % is 90, the VAT is 18.90
        // and the customer owes 108.90, while the revenue line keeps the 100.00 and the 10.00
        // apart.
        QTest::newRow("old form: prices without VAT")
            << QStringList{"6140:2:50:0:10:P1:21"} << 1 << "2012"
            << QStringList{"471001 0.00 18.90 - 01", "2021 108.90 0.00 000001 01", "6140 10.00 100.00 - 01"}
            << "108.90";
        // On a class 5 account the amount is a negative debit instead of a credit. The order
        // balances all the same: 121 - 100 = 21.00, the VAT.
        QTest::newRow("revenue account of class 5: minus the amount, no discount")
            << QStringList{"5300:1:100:121:0:P1:21"} << 1 << ""
            << QStringList{"471001 0.00 21.00 - 01", "2021 121.00 0.00 000001 01", "5300 -100.00 0.00 - 01"}
            << "121.00";
        QTest::newRow("two revenue accounts")
            << QStringList{"6140:1:100:121:0:P1:21", "6150:1:50:50:0:08:0"} << 1 << ""
            << QStringList{"471001 0.00 21.00 - 01", "2021 171.00 0.00 000001 01", "6140 0.00 100.00 - 01",
                           "6150 0.00 50.00 - 01"}
            << "171.00";
    }
    // Posts the stored invoice twice and checks the lines, the total written back to the head and
    // the number of book rows. One row in ira after two postings shows that the book entry is
    // replaced too.
    void serviceInvoice()
    {
        QFETCH(QStringList, stavke);
        QFETCH(int, tipk);
        QFETCH(QString, opcije);
        QFETCH(QStringList, ocekivano);
        QFETCH(QString, iznos);
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true)}));
        // The table Fiskalizacija makes the database a fiscalised one. The ledger's upgrade steps
        // are then run by hand, so the views that depend on that table exist before the posting.
        if (opcije == QLatin1String("fiskalni")) {
            QVERIFY(izvrsi({QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")}));
            db::SchemaUpgrade up(f->con());
            for (const db::UpgradeStep& st : ledger::ledgerUpgradeSteps())
                up.add(st);
            QVERIFY(up.run());
        }
        if (opcije == QLatin1String("2012"))
            app::appState().Godina = QStringLiteral("2012");
        QVERIFY(racunUsluga(1, 222, stavke, tipk));
        for (int i = 0; i < 2; ++i) {
            auto k = f->kontir();
            const app::KontirIshod r = knjiziRac(*k, 1, 222);
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        QCOMPARE(f->stavke(78900001), ocekivano);
        QVERIFY(uravnotezeno(78900001));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), iznos);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ira")), tipk == 0 ? QStringLiteral("0")
                                                                                 : QStringLiteral("1"));
        // The book figures are compared for this one row, whose lines cover both a taxed and an
        // exempt amount: 171.00 = 100.00 + 21.00 + 50.00.
        if (QTest::currentDataTag() == QLatin1String("taxed and exempt, one account"))
            QCOMPARE(f->jedan(QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, Oslob, NePodl, Protokol FROM ira")),
                     QStringLiteral("171.00|100.00|21.00|50.00|0.00|78900001"));
    }

    // The document VAT rule through the posting: the customer's debit, the
    // VAT lines, the head's total and the output book's row all carry the
    // rule's figures, never the lines' own VAT, and the revenue rows come
    // to the rule's base, so the order balances.
    void serviceInvoiceByTheRule_data()
    {
        QTest::addColumn<QStringList>("stavke");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QString>("kupac");
        QTest::addColumn<QString>("pdv");
        // The columns are base and VAT at the general rate, base and VAT at the lower rate, and
        // the exempt amount. Together they have to make the customer's debit.
        QTest::addColumn<QString>("knjiga");
        // The prices are exact net values of 1.00 gross, so rounding each line hides a cent. By
        // the rule the 21 % lines are added first: 2.00 x 21 / 121 = 0.35 with a base of 1.65.
        // With 0.70 on the 10.70 the VAT is 1.05 and the total 12.70.
        const QStringList primer{"6140:1:0.8264:1.00:0:P1:21", "6140:1:0.8264:1.00:0:P1:21", "6150:1:10:10.70:0:P2:7"};
        // Line by line 0.17 + 0.17 + 0.70 = 1.04 and a base of 11.66.
        QTest::newRow("three lines, two rates") << primer << 222 << "" << "12.70" << "1.05"
                                                << "1.65|0.35|10.00|0.70|0.00";
        QTest::newRow("fiscalised book") << primer << 222 << "fiskalni" << "12.70" << "1.05"
                                         << "1.65|0.35|10.00|0.70|0.00";
        QTest::newRow("advance") << primer << 238 << "" << "12.70" << "1.05" << "1.65|0.35|10.00|0.70|0.00";
        // Seven lines of 0.10: 0.02 VAT each would make 0.14; the rate's gross holds 0.12.
        QStringList sitne;
        for (int i = 0; i < 7; ++i)
            sitne << QStringLiteral("6140:1:0.0826:0.10:0:P1:21");
        QTest::newRow("many lines of one rate") << sitne << 222 << "" << "0.70" << "0.12" << "0.58|0.12|0.00|0.00|0.00";
        // After the discounts the gross is 108.90 + 38.00 = 146.90, and 146.90 x 21 / 121 =
        // 25.495, rounded to 25.50. The base of 121.40 is spread over two accounts, which the
        // posting has to round so that they add up to it.
        QTest::newRow("discounts, two revenue accounts")
            << QStringList{"6140:1:100:121:10:P1:21", "6150:2:16.5289:20:5:P1:21"} << 222 << "" << "146.90" << "25.50"
            << "121.40|25.50|0.00|0.00|0.00";
        // The taxed gross is 2 x 60.50 = 121.00, the exempt line adds 40.00, and the total of
        // 161.00 carries 21.00 of VAT. The exempt amount appears in its own column of the book and
        // not in the base.
        QTest::newRow("exempt line") << QStringList{"6140:2:50:60.50:0:P1:21", "6140:1:40:40:0:08:0"} << 222 << ""
                                     << "161.00" << "21.00" << "100.00|21.00|0.00|0.00|40.00";
        // Net prices of an old year: per line 32.02 + 2.62, by the rule 34.65.
        QTest::newRow("2012, net prices") << QStringList{"6140:1:152.50:0:0:P1:21", "6140:1:12.50:0:0:P1:21"} << 222
                                          << "2012" << "199.65" << "34.65" << "165.00|34.65|0.00|0.00|0.00";
    }
    // Compares sums by group of accounts rather than exact lines, because what matters here is
    // that the customer, the VAT, the revenue, the head and the book agree with each other to the
    // cent.
    void serviceInvoiceByTheRule()
    {
        QFETCH(QStringList, stavke);
        QFETCH(int, promena);
        QFETCH(QString, opcije);
        QFETCH(QString, kupac);
        QFETCH(QString, pdv);
        QFETCH(QString, knjiga);
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true),
                        test::KontirFixture::vrsta(238, "Avans usluga", 21, 'I', true, true)}));
        // Unlike in serviceInvoice() no upgrade is run after the table is created, and the working
        // year is set to 2021. The posting has to cope with a fiscalised database in this state.
        if (opcije == QLatin1String("fiskalni")) {
            QVERIFY(izvrsi({QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")}));
            app::appState().Godina = QStringLiteral("2021");
        }
        if (opcije == QLatin1String("2012"))
            app::appState().Godina = QStringLiteral("2012");
        QVERIFY(racunUsluga(1, promena, stavke));
        auto k = f->kontir();
        const app::KontirIshod r = knjiziRac(*k, 1, promena);
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        // Debit minus credit for the accounts that the condition picks, so the customer's sum is
        // positive and VAT and revenue are negative. COALESCE turns no matching lines into 0, and
        // a text that is not an amount becomes a word that cannot equal any expected figure.
        const auto zbir = [&](const char* uslov) {
            const std::optional<Money> v = Money::parse(
                f->jedan(QStringLiteral("SELECT COALESCE(SUM(Duguje - Potrazuje), 0) FROM tPromet WHERE Protokol = ? AND %1")
                             .arg(QLatin1String(uslov)),
                         {78900001}));
            return v ? v->toString(2) : QStringLiteral("<greška>");
        };
        QCOMPARE(zbir("Konto = '2021'"), kupac);
        QCOMPARE(zbir("Konto LIKE '47%'"), QLatin1Char('-') + pdv);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), kupac);
        // A rate that does not occur may be stored as NULL, which the fixture shows as <null>. It
        // is read as 0.00 here so that one expected text covers both forms.
        QCOMPARE(f->jedan(QStringLiteral("SELECT OsnObvez, PorObvez, OsnObvezNS, PorObvezNs, Oslob FROM ira")).replace(
                     QStringLiteral("<null>"), QStringLiteral("0.00")),
                 knjiga);
        // Revenue comes to the base the customer's debit carries.
        const Money osnova = *Money::parse(kupac) - *Money::parse(pdv);
        // Both revenue classes are taken together, so a base divided between 6140 and 6150 is
        // compared as one sum. For the first row that is 12.70 - 1.05 = 11.65, where adding the
        // lines up would give 11.66.
        QCOMPARE(zbir("(Konto LIKE '6%' OR Konto LIKE '5%')"), (-osnova).toString(2));
        QVERIFY(uravnotezeno(78900001));
        // The rule read from the lines gives the same total.
        const auto d = db::PdvDokumenta::procitaj(f->con(), QStringLiteral("RacunU"), 1, {}, {}, {}, app::ceneUsluga());
        QVERIFY(d);
        QCOMPARE(d->ukupno().toString(2), kupac);
    }

    // With the option MDobro a fifth of the VAT goes to an account of its own: 20 % of 42.00 is
    // 8.40 on 43990, and 33.60 stays on 471001. The VAT total and the balance do not change.
    void serviceInvoiceFee()
    {
        // A QLocale made without arguments is a copy of the current default, kept for putting it
        // back. The Montenegrin locale is set because the description shows the amount as 42,00
        // with a comma.
        const QLocale stari;
        QLocale::setDefault(QLocale(QStringLiteral("sr_Latn_ME")));
        app::opcije().MDobro = true;
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true)}));
        QVERIFY(racunUsluga(1, 222, {"6140:1:200:242:0:P1:21"}));
        auto k = f->kontir();
        QVERIFY(knjiziRac(*k, 1, 222).proknjizeno());
        QLocale::setDefault(stari);
        // Only the first two lines are compared, the two parts of the VAT. Both have the same
        // text, which names the whole 42,00 and not the part on the line.
        QCOMPARE(opisi(78900001).mid(0, 2), (QStringList{"471001|0.00|33.60|20% na 42,00|U-1",
                                                         "43990|0.00|8.40|20% na 42,00|U-1"}));
        QVERIFY(uravnotezeno(78900001));
    }

    // A partner changed while a window that posts stays open (the shared
    // partner list read before, as the window has it): the next document of
    // the same posting object takes the partner as it now stands, its
    // customer account for a retail output, its head office for a service
    // invoice of a branch.
    void partnerChangedBetweenTwoPostings_data()
    {
        // The name of the posting method to use. It also decides the type and the protocol range
        // in the test, so the two values given below are the ones it knows.
        QTest::addColumn<QString>("clan");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("izmena");
        // The query has one parameter, the protocol, and has to return a single value from the
        // customer's line: the account in the first case, the partner in the second.
        QTest::addColumn<QString>("upit");
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("posle");
        QTest::newRow("retail output: the customer account")
            << QStringLiteral("KnjiziIzlMP") << QStringLiteral("000001")
            << QStringLiteral("UPDATE Partneri SET KontoK = '2029' WHERE Partner = '000001'")
            << QStringLiteral("SELECT Konto FROM tPromet WHERE Protokol = ? AND Konto LIKE '20%'")
            << QStringLiteral("2020") << QStringLiteral("2029");
        // Partner 000003 starts as a branch of 000001, so the first invoice is charged to 000001.
        // Once the branch mark is cleared, the next one is charged to 000003 itself.
        QTest::newRow("service invoice: a branch no longer")
            << QStringLiteral("KnjiziRac") << QStringLiteral("000003")
            << QStringLiteral("UPDATE Partneri SET Poslovnica = 0 WHERE Partner = '000003'")
            << QStringLiteral("SELECT Partner FROM tPromet WHERE Protokol = ? AND Konto = '2021'")
            << QStringLiteral("000001") << QStringLiteral("000003");
    }
    // Posts two documents with one object and changes the partner in the database between them.
    // The check on the first one matters as much: it shows that the old data had really been read
    // and used before the change.
    void partnerChangedBetweenTwoPostings()
    {
        QFETCH(QString, clan);
        QFETCH(QString, partner);
        QFETCH(QString, izmena);
        QFETCH(QString, upit);
        QFETCH(QString, pre);
        QFETCH(QString, posle);
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true),
                        test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true)}));
        QVERIFY(master::napraviCPartner());
        // The shared partner list outlives this function unless it is released, and a failing
        // QVERIFY returns at once. The guard releases it on every way out.
        const auto oslobodi = qScopeGuard([] { master::oslobodiCPartner(); });
        // Reading the partner here puts the old data into the shared list before the first
        // posting, the state in which an open window would have it.
        master::cPartner()->setPartner(partner);
        const bool usluga = clan == QLatin1String("KnjiziRac");
        auto k = f->kontir();
        // Service invoices and till sales use separate protocol ranges, 78900001 and 6001 for
        // document 1. The queries below need the same number the posting was given.
        const auto protokol = [&](int broj) { return usluga ? broj + 78900000 : 6000 + broj; };
        // The invoice has no stored items, so its 100 and 21 come from the arguments. The second
        // call passes the same amounts under the next number, which leaves the partner's data as
        // the one thing that has changed.
        const auto knjizi = [&](int broj) {
            if (usluga)
                return knjiziRac(*k, broj, 222, partner, m("100"), m("21"));
            return k->KnjiziIzlMP(protokol(broj), 201, kDan, QStringLiteral("01"), partner,
                                  QStringLiteral("MP-%1").arg(broj), QDate(), prodaja());
        };
        QVERIFY(knjizi(1).proknjizeno());
        QCOMPARE(f->jedan(upit, {protokol(1)}), pre);
        QVERIFY(izvrsi({izmena}));
        QVERIFY(knjizi(2).proknjizeno());
        QCOMPARE(f->jedan(upit, {protokol(2)}), posle);
        QVERIFY(uravnotezeno(protokol(2)));
    }

    void serviceInvoiceSimpleLines_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::addColumn<QString>("knjiga");
        // From type 220 on the amount is passed without VAT, and below that with it. The first two
        // rows expect the same lines from 100 and from 121, so the difference between the types
        // ends at the input.
        QTest::newRow("from 220: amount before VAT") << 222 << "000001"
            << QStringList{"2021 121.00 0.00 000001 01", "4700 0.00 21.00 - 01", "6120 0.00 100.00 - 01"}
            << "121.00|100.00|21.00|000001";
        QTest::newRow("below 220: amount with VAT") << 212 << "000001"
            << QStringList{"2021 121.00 0.00 000001 01", "4700 0.00 21.00 - 01", "6120 0.00 100.00 - 01"}
            << "121.00|100.00|21.00|000001";
        // The customer's debit and the book row both go to 000001, the head office, although the
        // invoice was made out to the branch 000003.
        QTest::newRow("branch: the head office") << 222 << "000003"
            << QStringList{"2021 121.00 0.00 000001 01", "4700 0.00 21.00 - 01", "6120 0.00 100.00 - 01"}
            << "121.00|100.00|21.00|000001";
    }
    void serviceInvoiceSimpleLines()
    {
        QFETCH(int, promena);
        QFETCH(QString, partner);
        QFETCH(QStringList, ocekivano);
        QFETCH(QString, knjiga);
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true),
                        test::KontirFixture::vrsta(212, "Racun usluga MP", 21, 'I', true, true)}));
        auto k = f->kontir();
        // Follows the rule of the types: 121 with VAT below 220, 100 without it from 220 on. The
        // VAT passed is 21 in both cases.
        const Money iznos = promena < 220 ? m("121") : m("100");
        QVERIFY(knjiziRac(*k, 5, promena, partner, iznos, m("21")).proknjizeno());
        QCOMPARE(f->stavke(78900005), ocekivano);
        QCOMPARE(f->jedan(QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, Partner FROM ira")), knjiga);
        // For a branch the description of the customer's line tells which one it was, since the
        // line itself carries the head office. For an ordinary partner it stays empty.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM tPromet WHERE Konto = '2021'")),
                 partner == QLatin1String("000003") ? QStringLiteral("Filijala - Kotor") : QStringLiteral("<null>"));
        // The object keeps the partner it was called with, the branch, and not the head office it
        // posted to.
        QCOMPARE(k->Partner(), partner);
    }

    // A location kept off the balance (stock account of class 9) mirrors
    // each revenue row on its invoice-revenue and transfer accounts; the
    // rows carry the location of the invoice's items.
    void serviceInvoiceAtAnOffBalanceLocation()
    {
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true),
                        test::KontirFixture::objekat("09", "Vanbilansni", 2, 0, "9100", "9109", "6190", "6195", "5019",
                                                     "9199", "")}));
        // racunUsluga() stores the invoice at 01 and the posting is told 09. That difference is
        // what separates the lines below: VAT and customer carry 09, the revenue rows 01.
        QVERIFY(racunUsluga(1, 222, {"6140:1:100:121:0:P1:21"}));
        auto k = f->kontir();
        QVERIFY(k->KnjiziRac(78900001, 222, QString(), kDan, QStringLiteral("09"), QStringLiteral("000001"),
                             QStringLiteral("U-1"), QDate(), QString(), QString(), Money(), Money(), QString())
                    .proknjizeno());
        // The last two lines repeat the revenue of 100.00 on 6195 and 9199, once on each side, so
        // they cancel and the order balances with or without them.
        QCOMPARE(f->stavke(78900001),
                 (QStringList{"471009 0.00 21.00 - 09", "2021 121.00 0.00 000001 09", "6140 0.00 100.00 - 01",
                              "6195 0.00 100.00 - 01", "9199 100.00 0.00 - 01"}));
        QCOMPARE(k->Objekat(), QStringLiteral("09"));
    }

    // One object posts a run of invoices: the first's revenue account and
    // discount never reach the second.
    void serviceInvoiceStateLastsOneCall()
    {
        // Invoice 1 has an item with account 6140 and a discount of 10. Invoice 2 has no items, so
        // it must fall back to 6120 with 100.00 and an empty debit side; anything kept from the
        // first would show on that line.
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true)}));
        QVERIFY(racunUsluga(1, 222, {"6140:1:110:110:9.090909090909092:08:0"}));
        auto k = f->kontir();
        QVERIFY(knjiziRac(*k, 1, 222).proknjizeno());
        QVERIFY(knjiziRac(*k, 2, 222, QStringLiteral("000001"), m("100"), m("21")).proknjizeno());
        QCOMPARE(f->stavke(78900002),
                 (QStringList{"2021 121.00 0.00 000001 01", "4700 0.00 21.00 - 01", "6120 0.00 100.00 - 01"}));
    }

    void serviceInvoiceNothingWritten()
    {
        // The scripted service collects the messages that would otherwise be shown. Its empty list
        // after the posting proves that the missing views were made without asking or warning the
        // user.
        test::ScriptedMessageService poruke;
        QVERIFY(izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true),
                        QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")}));
        QVERIFY(racunUsluga(1, 222, {"6140:1:100:121:0:P1:21"}));
        auto k = f->kontir();
        // A database fiscalised after its last upgrade: the posting makes
        // the fiscal views it lacks and posts.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("PorezRacuniUslPDV21"), db::RelationKind::View));
        const app::KontirIshod r = knjiziRac(*k, 1, 222, QStringLiteral("000001"), m("100"), m("21"));
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QVERIFY(poruke.texts().isEmpty());
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("PorezRacuniUslPDV21"), db::RelationKind::View));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM RacunU0")), QStringLiteral("121.00"));
        QVERIFY(uravnotezeno(78900001));
        // The lines and the book row of the first part are removed, so the count at the end covers
        // just the three calls that follow.
        QVERIFY(izvrsi({QStringLiteral("DELETE FROM tPromet"), QStringLiteral("DELETE FROM ira")}));

        // Internal type, various customers, key 0: nothing written.
        QVERIFY(knjiziRac(*k, 3, 227).proknjizeno());
        QVERIFY(knjiziRac(*k, 4, 222, QStringLiteral("0000"), m("100"), m("21")).proknjizeno());
        QCOMPARE(k->KnjiziRac(0, 222, QString(), kDan, QStringLiteral("01"), QStringLiteral("000001"),
                              QStringLiteral("U"), QDate(), QString(), QString(), m("1"), Money(), QString())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
    }

    // ---- till sales ------------------------------------------------------------

    static app::Kontir::IznosiMP prodaja(const QString& rabat = QStringLiteral("0"))
    {
        // A sale with four rates: 121.00 at the general rate, 10.70 at 7 %, 11.50 at 15 % and 5.00
        // without VAT, together 148.20. mPorez holds the VAT of the general rate alone; with the
        // 0.70 and 1.50 it makes 23.20, which leaves a base of 125.00, the amount the cost lines
        // use.
        app::Kontir::IznosiMP a;
        a.mIznos = m("148.20");
        a.mPorez = m("21.00");
        a.mRabat = m(rabat);
        a.mIznosNula = m("5.00");
        a.mIznos7 = m("10.70");
        a.mPorez7 = m("0.70");
        a.mIznos15 = m("11.50");
        a.mPorez15 = m("1.50");
        return a;
    }

    void tillSale_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QString>("rabat");
        QTest::addColumn<QStringList>("ocekivano");

        // The account of each rate with the location suffix 01: 4700, 4707 and 4715 become 470001,
        // 470701 and 471501.
        const QStringList porezi{"470001 0.00 21.00 - 01", "470701 0.00 0.70 - 01", "471501 0.00 1.50 - 01"};
        // The named buyer's sale leaves the stock kept at selling prices as
        // the day's takings discharge it: the sale off the stock, its base
        // to the cost, each rate's VAT off the VAT in the prices.
        const QStringList zalihe{"1320 0.00 148.20 - 01", "5010 125.00 0.00 - 01", "134401 21.00 0.00 - 01",
                                 "1344701 0.70 0.00 - 01", "13441501 1.50 0.00 - 01"};
        // The revenue is net, on one account per rate, 6120 with 7, 15 or 0 added. The stock lines
        // balance among themselves: 148.20 = 125.00 + 21.00 + 0.70 + 1.50. Their VAT accounts
        // carry the rate and then the location, so 1344 becomes 1344701 for 7 %.
        QTest::newRow("A, default") << 201 << "" << "0"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 0.00 100.00 - 01", "61207 0.00 10.00 - 01", "612015 0.00 10.00 - 01",
                                 "61200 0.00 5.00 - 01"} + zalihe;
        // The discount stands on both sides of the general revenue, 12.10 debit and 112.10 credit,
        // and the net stays 100.00. The customer's debit does not change, because the sale's total
        // already has the discount taken off.
        QTest::newRow("A, discount at the general rate") << 201 << "" << "12.10"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 12.10 112.10 - 01", "61207 0.00 10.00 - 01", "612015 0.00 10.00 - 01",
                                 "61200 0.00 5.00 - 01"} + zalihe;
        // A discount of 12.10 is passed here as well, and the result is the same as without one.
        // The stock lines are missing too, unlike in the rows of type 201.
        QTest::newRow("B, receipt: net revenue, no discount lines") << 211 << "" << "12.10"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 0.00 100.00 - 01", "61207 0.00 10.00 - 01", "612015 0.00 10.00 - 01",
                                 "61200 0.00 5.00 - 01"};
        // VAT and revenue all go to 241944, one line for each amount. The lines are not added
        // together, because the description of each has to name the account it stands for.
        QTest::newRow("C, receipt on the transit account") << 211 << "korvena" << "0"
            << QStringList{"2020 148.20 0.00 000001 01", "241944 0.00 21.00 - 01", "241944 0.00 0.70 - 01",
                           "241944 0.00 1.50 - 01", "241944 0.00 100.00 - 01", "241944 0.00 10.00 - 01",
                           "241944 0.00 10.00 - 01", "241944 0.00 5.00 - 01"};
        // The revenue is credited with VAT, 121.00, and the VAT is debited on the same account,
        // 21.00, so the net is the 100.00 of the default form. This form alone does not touch the
        // stock.
        QTest::newRow("D, selling prices") << 201 << "D" << "0"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 21.00 121.00 - 01", "61207 0.70 10.70 - 01", "612015 1.50 11.50 - 01",
                                 "61200 0.00 5.00 - 01"};
        // Type 206 debits the cash desk account 2430, set in the test, and the line carries no
        // partner even though one is passed.
        QTest::newRow("D, daily takings to the cash desk") << 206 << "D" << "0"
            << QStringList{"2430 148.20 0.00 - 01"} + porezi
                   + QStringList{"6120 21.00 121.00 - 01", "61207 0.70 10.70 - 01", "612015 1.50 11.50 - 01",
                                 "61200 0.00 5.00 - 01"};
        // Here the stock VAT of all three rates goes to 134401. The discount of 12.10 is then
        // given back in three negative lines, the stock by 12.10 against 10.00 of margin and 2.10
        // of VAT, which is 12.10 divided at 21 %.
        QTest::newRow("D with stock, cost without VAT and discounts") << 201 << "Dsve" << "12.10"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 21.00 121.00 - 01", "61207 0.70 10.70 - 01", "612015 1.50 11.50 - 01",
                                 "61200 0.00 5.00 - 01", "1320 0.00 148.20 - 01", "5010 125.00 0.00 - 01",
                                 "134401 21.00 0.00 - 01", "134401 0.70 0.00 - 01", "134401 1.50 0.00 - 01",
                                 "1320 -12.10 0.00 - 01", "1329 0.00 -10.00 - 01", "134401 0.00 -2.10 - 01"};
        // The whole 148.20 goes to the cost, so there are no lines for VAT in the prices. It is
        // the option for cost without VAT that makes the difference from the row above.
        QTest::newRow("D with stock at retail value") << 201 << "Dobj" << "0"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 21.00 121.00 - 01", "61207 0.70 10.70 - 01", "612015 1.50 11.50 - 01",
                                 "61200 0.00 5.00 - 01", "1320 0.00 148.20 - 01", "5010 148.20 0.00 - 01"};
        // The lines are the same as for D with all its options, but here a single client option
        // brings them and the D options stay off.
        QTest::newRow("E, client variant: always stock and discounts") << 201 << "E" << "12.10"
            << QStringList{"2020 148.20 0.00 000001 01"} + porezi
                   + QStringList{"6120 21.00 121.00 - 01", "61207 0.70 10.70 - 01", "612015 1.50 11.50 - 01",
                                 "61200 0.00 5.00 - 01", "1320 0.00 148.20 - 01", "5010 125.00 0.00 - 01",
                                 "134401 21.00 0.00 - 01", "134401 0.70 0.00 - 01", "134401 1.50 0.00 - 01",
                                 "1320 -12.10 0.00 - 01", "1329 0.00 -10.00 - 01", "134401 0.00 -2.10 - 01"};
    }
    // Posts the sale twice with new objects and compares the lines once. The option words map onto
    // switches here, so a new word in the data needs its own assignment below.
    void tillSale()
    {
        QFETCH(int, promena);
        QFETCH(QString, opcije);
        QFETCH(QString, rabat);
        QFETCH(QStringList, ocekivano);
        app::Opcije& op = app::opcije();
        op.OpcijaKorvena = opcije == QLatin1String("korvena");
        // Matches D, Dsve and Dobj. The two longer words switch on the stock lines as well, and
        // Dsve adds the cost without VAT and the discount lines.
        op.KnjiziIzlazMPPoProdajnim = opcije.startsWith(u'D');
        op.KnjiziIzlazMPObj = opcije == QLatin1String("Dsve") || opcije == QLatin1String("Dobj");
        op.KnjiziIzlazMPNVbezPDV = opcije == QLatin1String("Dsve");
        op.KnjiziIzlazMPRabat = opcije == QLatin1String("Dsve");
        op.OpcijaUstar = opcije == QLatin1String("E");
        app::Konta& k = app::konta();
        // These accounts are not among the ones init() sets. The VAT lines of the lower and the 15
        // % rate start from the first two, and the daily takings are debited to the third.
        k.KontoPorezNS = QStringLiteral("4707");
        k.KontoPorezSs = QStringLiteral("4715");
        k.KontoBlagajnaPazari = QStringLiteral("2430");
        QVERIFY(izvrsi({test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true),
                        test::KontirFixture::vrsta(206, "Pazar", 25, 'I', true, true),
                        test::KontirFixture::vrsta(211, "POS Racun", 25, 'I', true, true)}));
        for (int i = 0; i < 2; ++i) {
            auto kontir = f->kontir();
            const app::KontirIshod r = kontir->KnjiziIzlMP(6001, promena, kDan, QStringLiteral("01"),
                                                           QStringLiteral("000001"), QStringLiteral("MP-1"), QDate(),
                                                           prodaja(rabat));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        QCOMPARE(f->stavke(6001), ocekivano);
        QVERIFY(uravnotezeno(6001));
        // The zero rate is filed once, as the base without VAT.
        QCOMPARE(f->jedan(QStringLiteral("SELECT IznosRn, OsnPotr, PorPotr, OsnovicaNS, OsnPotrNS, PorPotrNS, Oslob, "
                                         "NePodl, Protokol FROM ira")),
                 QStringLiteral("148.20|110.00|22.50|10.70|10.00|0.70|5.00|0.00|6001"));
        if (opcije == QLatin1String("korvena")) {
            QCOMPARE(f->redovi(QStringLiteral("SELECT Opis FROM tPromet WHERE Protokol = 6001 ORDER BY RedBroj")),
                     (QStringList{"<null>", "470001", "470701", "471501", "6120", "61207", "612015", "61200"}));
            // The setting for the transit account is still empty after the posting, so 241944 was
            // used as a default and was not written back.
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konto"),
                                           QStringLiteral("KontoPrelazniCek")),
                     QString());
        }
        // After the client variant the setting holds 1344. This is the account on which its line
        // for the lower rate lands, 134401 with the suffix.
        if (opcije == QLatin1String("E"))
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"),
                                           QStringLiteral("PorezUkalkNs")),
                     QStringLiteral("1344"));
    }

    // The same sale as in tillSale, with the year 2025: the 15 % rate has its own columns with
    // 10.00 and 1.50, and the general rate is left with 100.00 and 21.00. The lower rate and the
    // exempt amount stay where they were.
    void tillSaleFrom2025KeepsThe15PercentRate()
    {
        app::appState().Godina = QStringLiteral("2025");
        QVERIFY(izvrsi({test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true)}));
        auto k = f->kontir();
        QVERIFY(k->KnjiziIzlMP(6001, 201, kDan, QStringLiteral("01"), QStringLiteral("000001"),
                               QStringLiteral("MP-1"), QDate(), prodaja())
                    .proknjizeno());
        QCOMPARE(f->jedan(QStringLiteral("SELECT IznosRn, OsnPotr, PorPotr, OsnPotrNS, PorPotrNS, OsnPotrSs, PorPotrSs, "
                                         "Oslob FROM ira")),
                 QStringLiteral("148.20|100.00|21.00|10.00|0.70|10.00|1.50|5.00"));
    }

    void tillSaleWithoutLines()
    {
        // The types differ in the fifth argument: 209 has false there, and its sale reaches the
        // output book without a ledger line.
        QVERIFY(izvrsi({test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true),
                        test::KontirFixture::vrsta(209, "Bez naloga MP", 25, 'I', false, true)}));
        auto k = f->kontir();
        // Various customers: no line, no book row, and no empty order left
        // among the automatic ones.
        QVERIFY(k->KnjiziIzlMP(6001, 201, kDan, QStringLiteral("01"), QStringLiteral("0000"), QStringLiteral("MP-1"),
                               QDate(), prodaja())
                    .proknjizeno());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ira")), QStringLiteral("0"));
        // A type kept out of the ledger: its book row only.
        QCOMPARE(k->KnjiziIzlMP(6002, 209, kDan, QStringLiteral("01"), QStringLiteral("000001"),
                                QStringLiteral("MP-2"), QDate(), prodaja())
                     .stanje,
                 app::KontirIshod::NijeProknjizeno);
        // The result says NijeProknjizeno, and yet a book row exists under protocol 6002. A caller
        // cannot take that result to mean that nothing was stored.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT IznosRn, Protokol FROM ira")), QStringLiteral("148.20|6002"));
        // The order a named customer's sale opened keeps its header when a
        // walk-in sale of the same day goes after it.
        QVERIFY(k->KnjiziIzlMP(6003, 201, kDan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("MP-3"),
                               QDate(), prodaja())
                    .proknjizeno());
        QVERIFY(k->KnjiziIzlMP(6004, 201, kDan, QStringLiteral("01"), QStringLiteral("0000"), QStringLiteral("MP-4"),
                               QDate(), prodaja())
                    .proknjizeno());
        // One header and one protocol after two sales: the walk-in sale 6004 added no lines, and
        // it did not take away the header that 6003 needs.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(DISTINCT Protokol) FROM tPromet")), QStringLiteral("1"));
    }

    void tillServices()
    {
        QVERIFY(izvrsi({test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true),
                        test::KontirFixture::vrsta(219, "Usluge MP", 25, 'I', true, true),
                        QStringLiteral("UPDATE Partneri SET KontoK = '2029' WHERE Partner = '000001'")}));
        // The total of 126.00 is 121.00 at the general rate and 5.00 without VAT. The discount of
        // 1.00 belongs to the part without VAT, so it must show on that revenue line and on no
        // other.
        app::Kontir::IznosiMP a;
        a.mIznos = m("126.00");
        a.mPorez = m("21.00");
        a.mIznosNula = m("5.00");
        a.mRabatNula = m("1.00");
        auto k = f->kontir();
        // The goods part is posted under 6001 and the services under 6001 + 79800000, so the two
        // parts of one receipt can be posted again separately.
        QVERIFY(k->KnjiziIzlMP(6001, 201, kDan, QStringLiteral("S12"), QStringLiteral("000001"),
                               QStringLiteral("MP-1"), QDate(), a)
                    .proknjizeno());
        for (int i = 0; i < 2; ++i)
            QVERIFY(k->KnjiziIzlUslugeMP(6001 + 79800000, 219, kDan, QStringLiteral("S12"), QStringLiteral("000001"),
                                         QStringLiteral("MP-1"), QDate(), a)
                        .proknjizeno());
        // Location S12 gives the suffix 12. The part without VAT has its 0 before that suffix,
        // 6120120, and shows the discount on both sides: 6.00 - 1.00 = 5.00. The customer is
        // debited on 2020 with the partner's code.
        QCOMPARE(f->stavke(6001 + 79800000),
                 (QStringList{"2020 126.00 0.00 000001 S12", "470012 0.00 21.00 - S12", "612012 0.00 100.00 - S12",
                              "6120120 1.00 6.00 - S12"}));
        QVERIFY(uravnotezeno(6001 + 79800000));
        // The goods use the partner's own account 2029, set above, and this line has no partner
        // code, while the service part stays on 2020.
        QCOMPARE(f->stavke(6001).first(), QStringLiteral("2029 126.00 0.00 - S12"));
        // The goods' four lines and the shop's stock relieved of them (no
        // line at a rate without VAT).
        QCOMPARE(f->stavke(6001).size(), 7);
        // Index 4 is the fifth line, the first one after the goods' own four. It credits the stock
        // account of S12 with the full 126.00 of the sale.
        QCOMPARE(f->stavke(6001).at(4), QStringLiteral("134012 0.00 126.00 - S12"));
        // One row for the goods and one for the services, although the services were posted twice.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ira")), QStringLiteral("2"));
    }

    // ---- outputs at a location kept at selling prices ------------------------
    // A warehouse holds item 1 at 8,00 a piece (20 of them), a shop at 9,68
    // with its VAT; an invoice, a customer's return or a receipt at another
    // price takes the goods off at the location's own price.  After the
    // posting, its un-posting and its posting again the stock is its
    // quantity at that price, the lines leave that value and the stock
    // account holds it, to the cent; the buyer is charged at the document's
    // price.
    void outputsLeaveAtTheLocationsPrice_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("cena");
        QTest::addColumn<QString>("zaliha");  // the stock's value after the output
        QTest::addColumn<QString>("kupac");   // the buyer's debit
        QTest::addColumn<QString>("opcije");  // a till sale's variant, as tillSale names them
        // Shortens the rows below. The last argument may be left out, which gives a posting
        // without any of the till options.
        const auto red = [](const char* ime, const char* objekat, const char* tabela, double kolicina, double cena,
                            const char* zaliha, const char* kupac, const char* opcije = "") {
            QTest::newRow(ime) << QString::fromLatin1(objekat) << QString::fromLatin1(tabela) << kolicina << cena
                               << QString::fromLatin1(zaliha) << QString::fromLatin1(kupac)
                               << QString::fromLatin1(opcije);
        };
        // Before the output the warehouse holds 20 x 8.00 = 160.00. Five pieces leave at 8.00, so
        // 120.00 remains, while the buyer pays 5 x 10 x 1.21 = 60.50. The next row changes the
        // invoice price and leaves the same stock.
        red("warehouse, invoice above its price", "01", "Racun", 5, 10, "120.00", "60.50");
        red("warehouse, invoice below its price", "01", "Racun", 5, 6, "120.00", "36.30");
        // A return is an output with a negative quantity: two pieces come back at 8.00 and give
        // 176.00, and the buyer's debit is -2 x 10 x 1.21 = -24.20.
        red("warehouse, customer's return", "01", "Racun", -2, 10, "176.00", "-24.20");
        // The shop starts with 20 x 9.68 = 193.60, and five pieces take 48.40 off. An invoice
        // price has no VAT in it, so the buyer's amount is worked out as in the warehouse.
        red("shop, invoice above its price", "04", "Racun", 5, 10, "145.20", "60.50");
        red("shop, invoice below its price", "04", "Racun", 5, 7, "145.20", "42.35");
        // A receipt price already contains the VAT, so the buyer pays 3 x 9 = 27.00. The stock
        // falls by 3 x 9.68 = 29.04 to 164.56, whatever the receipt's price is.
        red("shop, receipt below its price", "04", "Izlaz", 3, 9, "164.56", "27.00");
        red("shop, receipt above its price", "04", "Izlaz", 3, 12.1, "164.56", "36.30");
        red("shop, receipt taken back", "04", "Izlaz", -1, 12.1, "203.28", "-12.10");
        // The last three rows repeat receipts under the till options, since each of those forms
        // writes the stock lines in its own way. The value of the stock must not depend on the
        // form.
        red("shop, receipt, D with stock, cost without VAT", "04", "Izlaz", 3, 9, "164.56", "27.00", "Dsve");
        red("shop, receipt, D with stock at retail value", "04", "Izlaz", 3, 12.1, "164.56", "36.30", "Dobj");
        red("shop, receipt, client variant", "04", "Izlaz", 3, 9, "164.56", "27.00", "E");
    }
    void outputsLeaveAtTheLocationsPrice()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, tabela);
        QFETCH(double, kolicina);
        QFETCH(double, cena);
        QFETCH(QString, zaliha);
        QFETCH(QString, kupac);
        QFETCH(QString, opcije);
        app::Opcije& op = app::opcije();
        const app::Opcije pre = op;
        // The guard has its own copy of the options as they were and puts them back on every way
        // out, also after a failed check.
        const auto vrati = qScopeGuard([&op, pre] { op = pre; });
        op.KnjiziIzlazMPPoProdajnim = opcije.startsWith(u'D');
        op.KnjiziIzlazMPObj = opcije == QLatin1String("Dsve") || opcije == QLatin1String("Dobj");
        op.KnjiziIzlazMPNVbezPDV = opcije == QLatin1String("Dsve");
        op.KnjiziIzlazMPRabat = opcije == QLatin1String("Dsve");
        op.OpcijaUstar = opcije == QLatin1String("E");
        const bool prodavnica = objekat == QLatin1String("04");
        const bool kasa = tabela == QLatin1String("Izlaz");
        // The table decides the whole path: receipts are type 201 and posted as till sales with
        // amounts from the test, invoices are type 225 and posted through the general entry.
        const int promena = kasa ? 201 : 225;
        // Location 04 is added as the shop, with stock account 1340. The tariffs are all made
        // phased here, which changes N1 alone.
        QVERIFY(izvrsi({test::KontirFixture::objekat("04", "Prodavnica", 3, 0, "1340", "1349", "6140", "6145", "5014",
                                                     "9004", ""),
                        test::KontirFixture::vrsta(201, "Maloprodaja", 25, 'I', true, true),
                        QStringLiteral("UPDATE Tarife SET Fazni = 1")}));
        // The shop's price is the warehouse price with VAT, 8.00 x 1.21 = 9.68.
        const double cenaZalihe = prodavnica ? 9.68 : 8.0;
        const QString konto = prodavnica ? QStringLiteral("1340") : QStringLiteral("1320");
        // The general entry is given zero amounts, so the values have to come from the stored
        // document and the goods posting. A new object is made for each call, and nothing can be
        // carried over from the receipt to the output.
        const auto knjizi = [&](qint32 p, int vrsta, const QString& dok) {
            auto k = f->kontir();
            return k->Knjizi(p, vrsta, kDan, objekat, QStringLiteral("000001"), dok, kDan, QString(), dok, Money(),
                             Money(), QString(), Money());
        };
        // 20 pieces in at the location's price.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                                "BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV) VALUES "
                                                "(1, 125, 'K-1', ?, ?, '000001', 'F-1', ?, ?, 0, 1, 1)"),
                                 {kDan, objekat, kDan, kDan}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, "
                                                "Rabat, ZavTrosak, NabCena, Cena, ProdCenaMag, NCena) VALUES "
                                                "(1, 1, 1, 'P1', 21, 20, 5, 0, 0, 5, ?, ?, 5)"),
                                 {cenaZalihe, cenaZalihe}));
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        // The goods posting has to come first: it returns the protocol under which the ledger
        // posting is then made. A value of 0 or less means that it failed.
        const qint32 ulaz = robno.Knjizi(1, 125, QStringLiteral("Kalk"));
        QVERIFY(ulaz > 0);
        QVERIFY(knjizi(ulaz, 125, QStringLiteral("K-1")).proknjizeno());
        // The value the stock has to return to after the output is taken back: 20 x 9.68 or 20 x
        // 8.00.
        const QString pocetna = prodavnica ? QStringLiteral("193.60") : QStringLiteral("160.00");

        // The output at the document's price.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Datum, Objekat, Partner, Placanje, Valuta, "
                                                "TipkPDV, TipuPDV) VALUES (1, 'R-1', ?, ?, '000001', 1, ?, 1, 1)")
                                     .arg(tabela + u'0'),
                                 {kDan, objekat, kDan}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Rabat, Stopa, "
                                                "Tarifa, Porez, Operater) VALUES (1, 1, 1, ?, ?, 0, 0, 21, 'P1', 1, 1)")
                                     .arg(tabela),
                                 {kolicina, cena}));
        const auto stanje = [&] {
            return f->jedan(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {objekat});
        };
        // The stock's value, its quantity at the location's price, what the
        // lines leave there and the stock account's balance.
        const auto proveri = [&](const QString& vrednost, const char* korak) {
            const QString lager = f->jedan(QStringLiteral("SELECT Zalihe * Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1"),
                                           {objekat});
            const QString linije = f->jedan(QStringLiteral("SELECT SUM(COALESCE(Ulaz, 0) * Cena - COALESCE(Izlaz, 0) * Cena) "
                                                           "FROM RobnoStavke WHERE Objekat = ? AND Sifra = 1"),
                                            {objekat});
            const QString racun = f->jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Konto = ?"),
                                           {konto});
            // The message lists all four values and the step, which shows at once which record has
            // gone astray. On a failure the macro leaves this lambda and not the test, so the
            // later steps still run and report as well.
            QVERIFY2(stanje() == vrednost && lager == vrednost && linije == vrednost && racun == vrednost,
                     qPrintable(QStringLiteral("%1: stanje %2, lager %3, stavke %4, konto %5, očekivano %6")
                                    .arg(QString::fromUtf8(korak), stanje(), lager, linije, racun, vrednost)));
        };
        // Carries out the whole output, first the goods and then the ledger under the same
        // protocol, and returns that protocol, or 0 if either part fails. It is used again after
        // the un-posting, so both runs follow the same path.
        const auto izlaz = [&]() -> qint32 {
            const qint32 p = robno.Knjizi(1, promena, tabela);
            if (p <= 0)
                return 0;
            auto k = f->kontir();
            app::KontirIshod r;
            // The till posting is not given the document, so the test works out its amounts: 3 x 9
            // = 27.00, and the VAT in it is 27 x 21 / 121 = 4.69. Both are rounded to cents in the
            // half-even way.
            if (kasa) {
                app::Kontir::IznosiMP a;
                a.mIznos = Money::fromDouble(kolicina * cena).rounded(2, Rounding::HalfEven);
                a.mPorez = a.mIznos.multipliedBy(Money::fromInt(21)).dividedBy(Money::fromInt(121)).rounded(
                    2, Rounding::HalfEven);
                r = k->KnjiziIzlMP(p, promena, kDan, objekat, QStringLiteral("000001"), QStringLiteral("R-1"), kDan, a);
            } else {
                r = knjizi(p, promena, QStringLiteral("R-1"));
            }
            return r.proknjizeno() ? p : 0;
        };
        const qint32 p = izlaz();
        QVERIFY(p > 0);
        proveri(zaliha, "proknjiženo");
        // The buyer pays the document's price, not the stock's.
        QCOMPARE(f->jedan(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Konto = '2020'"), {p}),
                 kupac);
        QVERIFY(uravnotezeno(p));
        // After this call the check expects the old value on the stock account too, and not just
        // in the stock. Un-posting the goods therefore has to take the ledger lines of the
        // protocol away as well.
        QVERIFY(robno.BrisiStanje(p, false));
        proveri(pocetna, "razknjiženo");
        // The second posting has to get the protocol of the first again, so the document keeps its
        // identity in the stock and in the ledger.
        QCOMPARE(izlaz(), p);
        proveri(zaliha, "ponovo proknjiženo");
        QVERIFY(uravnotezeno(p));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included here,
// after the class, for its meta-object code to be compiled.
VRK_TEST_MAIN(TstKontirDokumenti)
#include "tst_kontirdokumenti.moc"
