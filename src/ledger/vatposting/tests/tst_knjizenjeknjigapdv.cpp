// The VAT-book posting run on SQLite and PostgreSQL: selection, order
// header and numbers, the lines of received and issued invoices in every
// variant, marks, re-posting and moving, and a failure that leaves nothing.
#include "testsupport/TestMain.h"
#include "KnjigeFixture.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Connection.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::KrajKnjizenjaPDV;

VRK_KNJIGA_SE_NE_SLAZE("outputTakingsUnderPelva", "Automatski nalog 250115:",
                       "under the Pelva option a takings row with its own account debits that account with its total "
                       "while its revenue side only gives back the VAT (the takings' revenue is another posting's), so "
                       "the order is 10,00 apart, as the posting's rule writes it");
VRK_KNJIGA_SE_NE_SLAZE("checksBeforeStoring", "Knjiga ulaznih računa, opšta stopa, 2024-01",
                       "each case is a run refused before it stores anything, so the input row stays in the book "
                       "unposted");
// The three input rows of each case are all well formed up to the third, so the two that could be
// posted stay unposted as well.
VRK_KNJIGA_SE_NE_SLAZE("failureLeavesNothing", "Knjiga ulaznih računa, opšta stopa, 2024-01",
                       "each case is a run that fails and undoes every line, so the input rows stay in the book "
                       "unposted");
VRK_KNJIGA_SE_NE_SLAZE("rememberedAccountsStayAfterFailure", "Knjiga ulaznih računa, opšta stopa, 2024-01",
                       "the run fails and undoes its lines, so the input row stays in the book unposted");

namespace {

// Builds the column and value map that the fixture's ura() and ira() take for one book row. Keys
// are converted as Latin-1, so column names must stay plain ASCII, and a key given twice keeps its
// last value.
QVariantMap m(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap out;
    for (const auto& [k, v] : l)
        out.insert(QLatin1String(k), v);
    return out;
}

// The order that runs over received invoices land in unless a test sets brojNaloga. Runs over
// issued invoices land in 250115, which the tests spell out.
const QString kNalog = QStringLiteral("300115");

} // namespace

// Each test fills the books through the fixture, runs knjizi() and compares the stored lines as
// text in the form number|account|debit|credit|partner. Gaps in the numbers are part of the
// expectation: a row reserves numbers for lines that turn out to be zero, so a change that closes
// the gaps breaks these tests.
class TstKnjizenjeKnjigaPDV : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KnjigeFixture> f;

private slots:
    // Qt treats the rows added here as global data, so every test below runs once per dialect row,
    // and tests with their own data run once per combination.
    void initTestCase_data() { test::addDialectRows(); }

    // Runs before each test and each data row, so every case starts on a new fixture and no order
    // numbers or marks carry over from the previous one.
    void init()
    {
        // The dialect comes from the global table, so the plain QFETCH, which reads a test's own
        // data, would not find it.
        QFETCH_GLOBAL(int, dialect);
        auto fx = std::make_unique<test::KnjigeFixture>();
        if (!fx->pripremiKnjige(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The member is set only after the books are prepared. A skipped case leaves it null, and
        // cleanup() can reset a null pointer without harm.
        f = std::move(fx);
    }
    void cleanup() { f.reset(); }

    // Walks through what chooses the rows: no condition at all, a kind without rows, dates against
    // serial numbers, and an open lower end. The two rows differ in month and amount, so the
    // posted amounts tell which one was taken.
    void selection()
    {
        f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"Datum", QDate(2024, 1, 10)}}));
        f->ura(1, 2, m({{"IznosRn", 242.0}, {"PorOdbi", 42.0}, {"Datum", QDate(2024, 2, 10)}}));

        auto p = f->podaci(true, 1);
        // Emptying all four condition fields must end the run before an order header exists, which
        // the count on tPrometBr confirms.
        p.uslov = {};
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::NemaUslova);
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Morate izabrati uslov za knjiženje po rednom broju ili po datumu"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")).toInt(), 0);

        // Another kind: nothing selected, whatever the option.
        p = f->podaci(true, 2);
        // With samoNovi off, rows already posted would count too, so an empty selection here can
        // only come from the kind.
        p.samoNovi = false;
        f->messages.clear();
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::NistaIzabrano);
        QVERIFY(f->messages.texts().value(0).startsWith(QStringLiteral("Svi računi su već proknjiženi, ")));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")).toInt(), 0);

        // A serial range and a date range: the dates select (row 2 only).
        p = f->podaci(true, 1);
        // The fields are first serial, last serial, first date and last date. The serials point at
        // row 1 and the dates at row 2, so the two conditions contradict each other and the result
        // shows which one wins. The first date is written without leading zeros and is still read.
        p.uslov = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1.2.2024"), QStringLiteral("28.02.2024")};
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        // Row 2 is recognised by its amounts: 242.00 owed to the supplier, 42.00 VAT and 242 - 42
        // = 200.00 cost. Only the supplier line carries the partner code.
        QCOMPARE(f->stavke(kNalog), QStringList({"1|4330|0.00|242.00|000001", "2|2700|42.00|0.00|", "3|5500|200.00|0.00|"}));

        // Only the last serial number: the rows up to it that are still new.
        p.uslov = {QString(), QStringLiteral("2"), QString(), QString()};
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        // Row 2 was posted by the previous run and keeps its three lines, and row 1 adds three
        // more to the same order.
        QCOMPARE(f->stavke(kNalog).size(), 6);
    }

    // Follows one plain invoice through everything a run writes: the lines, the mark on the book
    // row, the message, and the header's kind and line count. A second invoice shows VAT that is
    // deducted and owed at once.
    void inputWorkedExamples()
    {
        const int r1 = f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"Napomena", QStringLiteral("Roba")}}));
        auto p = f->podaci(true, 1);
        f->messages.clear();
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(kNalog), QStringList({"1|4330|0.00|121.00|000001", "2|2700|21.00|0.00|", "3|5500|100.00|0.00|"}));
        // A posted row is marked with its order number and a key, which for received invoices is
        // 830000000 plus the row's Record. The journal lines carry the same key in Protokol, and
        // that is how later runs find a row's lines.
        QCOMPARE(f->oznaka(QStringLiteral("ura"), r1), QStringLiteral("300115|%1").arg(830000000 + r1));
        // The totals in the message are sums over the order: debits of 21.00 + 100.00 meet the
        // supplier's credit of 121.00.
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Računi su proknjizeni u nalog br. 300115 (stavki: 3, duguje 121,00, "
                                            "potražuje 121,00).\nNalog je među automatskim nalozima i u glavnu "
                                            "knjigu ulazi kroz \"Automatski nalozi\".")});
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Vrsta FROM tPrometBr WHERE Nalog = '300115'")).toInt(), 30);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = '300115'")).toInt(), 3);
        // The line carries the row's document, location, description, date and key.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument, Opis, Promena, Protokol FROM tPromet WHERE RedBroj = 3")),
                 QStringLiteral("F-1|Roba|30|%1").arg(830000000 + r1));

        // Kind 6: VAT both deducted and owed; the zero non-deductible cost
        // line uses its number.
        f->ura(6, 1, m({{"IznosRn", 100.0}, {"PorOdbi", 21.0}, {"KontoKD", QStringLiteral("4350")}}));
        p = f->podaci(true, 6);
        p.brojNaloga = QStringLiteral("300116");
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("300116")),
                 QStringList({"1|4350|0.00|100.00|000001", "2|2700|21.00|0.00|", "3|4790|0.00|21.00|",
                              "4|5500|100.00|0.00|"}));
    }

    // A note longer than the journal line's description is cut to it, the
    // same on both databases.
    void longTexts()
    {
        // Fourteen times nine characters is 126, cut to 120, so the note exceeds the 100
        // characters kept in Opis. The hundredth character is the N of a new word, so trailing
        // blanks cannot blur the comparison between the databases.
        const QString napomena = QStringLiteral("Napomena ").repeated(14).left(120);
        f->ira(1, 1, m({{"Partner", QStringLiteral("PAZAR")}, {"IznosRn", 121.0}, {"PorPotr", 21.0},
                        {"Napomena", napomena}}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        // DISTINCT yields a single row only if all lines of the order carry the same cut text.
        QCOMPARE(f->jedan(QStringLiteral("SELECT DISTINCT Opis FROM tPromet WHERE Nalog = '250115'")),
                 napomena.left(100));
    }

    void inputByRate()
    {
        app::opcije().KnjiziUlazniPdvPoStopama = true;
        // KontoR_KOM supplies the account for a rate's base. P5 has none here, and the 5.00 base
        // given for it below produces no line.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Republicki, KontoR_KOM) VALUES "
                                      "('P1', 'Opsta', 21, '0901'), ('P2', 'Niza', 7, '0902'), ('P5', 'Srednja', 15, ''), "
                                      "('P0', 'Nulta', 0, '0900')")));
        // Bases round half to even: 0.005 gives no line, 0.015 gives 0.02.
        f->ura(1, 1, m({{"IznosRn", 10.02}, {"PorOdbi", 0.0}, {"OsnovicaOS", 0.005}, {"OsnovicaNS", 0.015},
                        {"OsnovicaSS", 5.0}, {"PdvOS", 0.0}, {"PdvNS", 0.0}}));
        // The three VAT amounts add up to the deductible total, 21.00 + 0.70 + 1.30 = 23.00, which
        // leaves 123 - 23 = 100.00 as cost.
        f->ura(4, 2, m({{"IznosRn", 123.0}, {"PorOdbi", 23.0}, {"PdvOS", 21.0}, {"PdvNS", 0.7}, {"PdvSS", 1.3}}));
        auto p = f->podaci(true, 1);
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(kNalog), QStringList({"1|4330|0.00|10.02|000001", "2|0902|0.02|0.00|", "3|07900|0.00|0.02|",
                                                 "6|5500|10.02|0.00|"}));

        // Kind 4 in 2025: the reduced and the 15% rate go to the import
        // account of the reduced rate.
        app::appState().Godina = QStringLiteral("2025");
        p = f->podaci(true, 4);
        p.brojNaloga = QStringLiteral("300117");
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("300117")),
                 QStringList({"1|4330|0.00|123.00|000001", "2|27400|21.00|0.00|", "3|27410|0.70|0.00|",
                              "4|27410|1.30|0.00|", "5|5500|100.00|0.00|"}));

        // Non-deductible VAT: on its account and closed again, the deductible
        // VAT in one line; the cost line keeps the non-deductible part.
        f->ura(1, 3, m({{"IznosRn", 121.0}, {"PorOdbi", 15.0}, {"PorNeodbi", 6.0}}));
        p = f->podaci(true, 1);
        p.brojNaloga = QStringLiteral("300118");
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("300118")),
                 QStringList({"1|4330|0.00|121.00|000001", "2|2721|6.00|0.00|", "3|2721|0.00|6.00|",
                              "4|2700|15.00|0.00|", "5|5500|106.00|0.00|"}));
    }

    // An account of "*" sends the cost to the detail rows in ura_1 whose Broj equals the invoice's
    // Record. The details have to cover the net amount for the order to balance, here 60 + 40 =
    // 121 - 21.
    void inputSplit()
    {
        const int r = f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"Konto", QStringLiteral("*")}}));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Objekat, Iznos, Opis) VALUES (?, '5510', '01', "
                                      "60, 'Gorivo'), (?, '5520', '02', 40, 'Servis')"),
                       {r, r}));
        QCOMPARE(f->knjizi(f->podaci(true, 1)), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(kNalog), QStringList({"1|4330|0.00|121.00|000001", "2|2700|21.00|0.00|", "3|5510|60.00|0.00|",
                                                 "4|5520|40.00|0.00|"}));
        // A split line takes its unit and description from its own detail row, not from the
        // invoice.
        QCOMPARE(f->jedan(QStringLiteral("SELECT RJ, Opis FROM tPromet WHERE RedBroj = 4")), QStringLiteral("02|Servis"));
    }

    void inputSplitWithProgramme()
    {
        // A book that keeps a customer and a programme per invoice splits
        // over UraSt and carries both onto its lines.
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE ura ADD COLUMN KupacSifra VARCHAR(20)")));
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE ura ADD COLUMN ProgramId INTEGER")));
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE tPromet ADD COLUMN KupacSifra VARCHAR(20)")));
        QVERIFY(f->sql(QStringLiteral("ALTER TABLE tPromet ADD COLUMN ProgramId INTEGER")));
        const int r = f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"Konto", QStringLiteral("*")},
                                      {"KupacSifra", QStringLiteral("K7")}, {"ProgramId", 4}}));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO UraSt (UraId, Konto, Objekat, Iznos, Opis, KupacSifra, ProgramId) "
                                      "VALUES (?, '5530', '01', 100, 'Program', 'K9', 12)"),
                       {r}));
        // A ura_1 row of the same key is not read.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Iznos) VALUES (?, '5999', 100)"), {r}));
        QCOMPARE(f->knjizi(f->podaci(true, 1)), KrajKnjizenjaPDV::Zavrseno);
        // The supplier line takes the customer and programme of the invoice, the cost line takes
        // those of its detail row, and the VAT line has neither.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, KupacSifra, ProgramId FROM tPromet ORDER BY RedBroj")),
                 QStringList({"1|4330|K7|4", "2|2700|<null>|<null>", "3|5530|K9|12"}));
    }

    // Takings are debited by means of payment, with the amounts and accounts taken from
    // ira_placanje. Only the means with an amount get a line.
    void outputTakingsPayment()
    {
        // Cash n, cheque n + 1, the revenue side from n + 2.
        const int r = f->ira(1, 1, m({{"Partner", QStringLiteral("pazar")}, {"KontoKD", QStringLiteral("*")},
                                      {"IznosRn", 500.0}, {"PorPotr", 0.0}}));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina, Kartica, Kredit, Cek, KontoGotovina, "
                                      "KontoKartica, KontoKredit, KontoCek) VALUES (?, 300, 0, 0, 200, '241091', '241092', "
                                      "'241093', '241094')"),
                       {r}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        // The revenue side begins at 3, where three numbers are held for the VAT rates. No VAT is
        // given, so 3 to 5 stay empty and revenue lands on 6, equal to 300.00 + 200.00.
        QCOMPARE(f->stavke(QStringLiteral("250115")),
                 QStringList({"1|241091|300.00|0.00|", "2|241094|200.00|0.00|", "6|6040|0.00|500.00|"}));
        // Issued invoices use their own key base, 950000000, so the keys of the two books stay
        // apart for ordinary Record values.
        QCOMPARE(f->oznaka(QStringLiteral("ira"), r), QStringLiteral("250115|%1").arg(950000000 + r));

        // "*" on an invoice to a customer splits by payment too; card alone
        // takes the row's number + 1, the revenue side the one after.
        const int r2 = f->ira(1, 2, m({{"KontoKD", QStringLiteral("*")}, {"IznosRn", 80.0}}));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina, Kartica, KontoGotovina, KontoKartica) "
                                      "VALUES (?, 0, 80, '241091', '241092')"),
                       {r2}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        // Skips the three lines of the first run, whose row is no longer new. The second row
        // starts at 7, the card takes 8, the VAT numbers 9 to 11 stay empty and revenue takes 12.
        QCOMPARE(f->stavke(QStringLiteral("250115")).mid(3),
                 QStringList({"8|241092|80.00|0.00|", "12|6040|0.00|80.00|"}));
    }

    void outputTakingsUnderPelva()
    {
        // Takings without an account: no debit, and the revenue accounts
        // give back the VAT credited; a takings row with its own account
        // keeps the partner code.
        app::opcije().OpcijaPelva = true;
        // This row starts at 1, but without a debit that number is not used. Its VAT credits on 2
        // to 4 are matched by debits of the same amounts on the revenue accounts on 5 to 7.
        f->ira(1, 1, m({{"Partner", QStringLiteral("PAZAR")}, {"IznosRn", 130.0}, {"PorPotr", 21.0},
                        {"PorPotrNS", 0.7}, {"PorPotrSs", 1.5}}));
        // The mixed case of the partner must still be recognised as takings. Its code is kept only
        // on the debit line, number 8, while its VAT takes 9 and its revenue account 12.
        f->ira(1, 2, m({{"Partner", QStringLiteral("Pazar")}, {"KontoKD", QStringLiteral("2430")}, {"IznosRn", 10.0},
                        {"KontoPr7", QStringLiteral("6040")}, {"PorPotr", 2.0}}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("250115")),
                 QStringList({"2|4700|0.00|21.00|", "3|4710|0.00|0.70|", "4|4715|0.00|1.50|", "5|6040|21.00|0.00|",
                              "6|60407|0.70|0.00|", "7|60405|1.50|0.00|", "8|2430|10.00|0.00|Pazar",
                              "9|4700|0.00|2.00|", "12|6040|2.00|0.00|"}));
    }

    void lineNumbersAfterTheLedger()
    {
        // An order whose lines are already all in the ledger continues
        // after them, so the two never share a number.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje) VALUES "
                                      "('300115', 6, '4330', 0, 1), ('300115', 7, '5500', 1, 0)")));
        f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}}));
        QCOMPARE(f->knjizi(f->podaci(true, 1)), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(kNalog).value(0), QStringLiteral("8|4330|0.00|121.00|000001"));

        // A key beyond the whole-number range is refused.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ura (Record, Tip, RedBroj, Datum, Konto, IznosRn) VALUES "
                                      "(1400000000, 7, 2, '2024-01-10', '5500', 1)")));
        auto p = f->podaci(true, 7);
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Greska);
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("Red. broj 2: ključ knjiženja je izvan opsega")),
                 qPrintable(f->messages.last().text));
    }

    // All cases post the same invoice and differ only in two options and in whether one revenue
    // account is given, so the first four lines are shared.
    void outputRevenueVariants_data()
    {
        QTest::addColumn<bool>("pelva");
        QTest::addColumn<bool>("ukalkulisani");
        QTest::addColumn<QString>("kontoPr7");
        QTest::addColumn<QStringList>("linije");
        // Customer 143.20 at line 1; VAT lines 2 to 4; revenue from 5.
        const QStringList pdv{"1|2020|143.20|0.00|000001", "2|4700|0.00|21.00|", "3|4710|0.00|0.70|",
                              "4|4715|0.00|1.50|"};
        // Net revenue per rate: 100.00 + 10.00 + 10.00 plus 23.20 of VAT equals the customer's
        // 143.20.
        QTest::newRow("standard") << false << false << QString()
                                  << (pdv + QStringList{"5|6040|0.00|100.00|", "6|60407|0.00|10.00|", "7|60405|0.00|10.00|"});
        // The given account takes the general and the reduced rate together, 100.00 + 10.00, while
        // the 15% rate keeps its own account.
        QTest::newRow("standard, one revenue account")
            << false << false << QStringLiteral("6040") << (pdv + QStringList{"5|6040|0.00|110.00|", "6|60405|0.00|10.00|"});
        // The credits add up to the whole 143.20, and the debits on the same lines take back the
        // 23.20 of VAT, which leaves 120.00 of revenue.
        QTest::newRow("gross")
            << true << false << QString()
            << (pdv + QStringList{"5|6040|21.00|118.80|", "6|60407|0.70|11.40|", "7|60405|1.50|13.00|"});
        // Here all rates fall into one line, including the 15% rate that the standard variant
        // keeps apart.
        QTest::newRow("gross, one revenue account")
            << true << false << QStringLiteral("6040") << (pdv + QStringList{"5|6040|23.20|143.20|"});
        // The revenue lines keep the gross credits, and the 23.20 of VAT is debited on separate
        // accounts, on three additional lines.
        QTest::newRow("calculated VAT")
            << true << true << QString()
            << (pdv + QStringList{"5|6040|0.00|118.80|", "6|60407|0.00|11.40|", "7|60405|0.00|13.00|",
                                  "8|134001|21.00|0.00|", "9|134701|0.70|0.00|", "10|134501|1.50|0.00|"});
    }
    void outputRevenueVariants()
    {
        QFETCH(bool, pelva);
        QFETCH(bool, ukalkulisani);
        QFETCH(QString, kontoPr7);
        QFETCH(QStringList, linije);
        app::opcije().OpcijaPelva = pelva;
        app::opcije().KnjiziIzlazMPUkalkulisaniPDV = ukalkulisani;
        // The accounts for calculated VAT are KontoR_MP followed by the invoice's unit, so 1340
        // and unit 01 give 134001. The P9 row must not produce any line.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, KontoR_MP) VALUES "
                                      "('P1', 'Opsta', 21, '1340'), ('P2', 'Niza', 7, '1347'), ('P5', 'Srednja', 15, '1345'), "
                                      "('P9', 'Druga', 0, '1349')")));
        // 100.00 + 21.00, 10.00 + 0.70 and 10.00 + 1.50.
        f->ira(1, 1, m({{"IznosRn", 143.2}, {"PorObvez", 15.0}, {"PorPotr", 6.0}, {"OsnovicaNS", 10.7},
                        {"PorObvezNS", 0.7}, {"OsnovicaSs", 11.5}, {"PorPotrSs", 1.5}, {"Objekat", QStringLiteral("01")},
                        {"KontoPr7", kontoPr7.isEmpty() ? QVariant() : QVariant(kontoPr7)}}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("250115")), linije);
        // Whatever the variant, the order has to balance.
        QCOMPARE(f->saldo(QStringLiteral("250115")), QStringLiteral("0.00"));
    }

    // Combines a customer invoice with split revenue and a takings row in one run, to show that
    // numbering continues correctly from one kind of row to the next.
    void outputSplitAndTakings()
    {
        // Split revenue over ira_1; a takings row in small letters posts cash
        // without partner or due date.
        const int r = f->ira(1, 1, m({{"IznosRn", 121.0}, {"PorObvez", 21.0}, {"Konto", QStringLiteral("*")}}));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO ira_1 (Broj, Konto, Iznos, Opis) VALUES (?, '6041', 70, 'Usluga'), "
                                      "(?, '6042', 30, 'Roba')"),
                       {r, r}));
        f->ira(1, 2, m({{"IznosRn", 12.1}, {"PorPotr", 2.1}, {"Partner", QStringLiteral("pazar")}}));
        QCOMPARE(f->knjizi(f->podaci(false, 1)), KrajKnjizenjaPDV::Zavrseno);
        // The first row uses 1 and 2, leaves 3 and 4 for the other rates, and puts its two revenue
        // parts on 5 and 6. The takings row therefore starts at 7, on 24309 because it names no
        // account, and its revenue is 12.10 - 2.10 = 10.00.
        QCOMPARE(f->stavke(QStringLiteral("250115")),
                 QStringList({"1|2020|121.00|0.00|000001", "2|4700|0.00|21.00|", "5|6041|0.00|70.00|",
                              "6|6042|0.00|30.00|", "7|24309|12.10|0.00|", "8|4700|0.00|2.10|", "11|6040|0.00|10.00|"}));
        // Revenue lines carry no due date. Only the customer line does, and the takings debit has
        // none because nobody owes it.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis, Valuta FROM tPromet WHERE RedBroj = 6")), QStringLiteral("Roba|<null>"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Valuta FROM tPromet WHERE RedBroj = 1")), QStringLiteral("2024-01-10"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Valuta FROM tPromet WHERE RedBroj = 7")), QStringLiteral("<null>"));
        QCOMPARE(f->saldo(QStringLiteral("250115")), QStringLiteral("0.00"));
    }

    // The steps build on each other: each run depends on the mark and the lines left by the one
    // before, so they cannot be reordered.
    void repostingAndMoving()
    {
        const int r1 = f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}}));
        auto p = f->podaci(true, 1);
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        const QString kljuc = QString::number(830000000 + r1);

        // Only new rows: nothing selected, nothing deleted.
        f->messages.clear();
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::NistaIzabrano);
        QCOMPARE(f->stavke(kNalog).size(), 3);

        // Into the same order again: its lines are replaced, after the highest number.
        QVERIFY(f->sql(QStringLiteral("UPDATE ura SET IznosRn = 242, PorOdbi = 42, PdvOS = 42 WHERE Record = ?"), {r1}));
        p.samoNovi = false;
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(kNalog), QStringList({"4|4330|0.00|242.00|000001", "5|2700|42.00|0.00|", "6|5500|200.00|0.00|"}));

        // Into another order: skipped without the tick.
        auto q = p;
        q.brojNaloga = QStringLiteral("300120");
        // A skipped row is not an error: the run still finishes, but the order stays empty and the
        // mark keeps pointing to the old one.
        QCOMPARE(f->knjizi(q), KrajKnjizenjaPDV::Zavrseno);
        QVERIFY(f->stavke(QStringLiteral("300120")).isEmpty());
        QCOMPARE(f->oznaka(QStringLiteral("ura"), r1), QStringLiteral("300115|") + kljuc);

        // Moved with the tick: the old lines leave the three line tables and
        // the old headers' totals follow.
        for (const char* t : {"Promet", "Nalog"}) {
            // Promet and Nalog each get a header and three lines. One line of 200 carries the key
            // of the moved row, and the other two belong to key 1, which must survive the move.
            QVERIFY(f->sql(QStringLiteral("INSERT INTO %1Br (Nalog, Vrsta, UkupnoDuguje, UkupnoPotrazuje) VALUES "
                                          "('300115', 30, 300, 300)").arg(QLatin1String(t))));
            QVERIFY(f->sql(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                                          "('300115', 1, '5500', 200, 0, ?), ('300115', 2, '1000', 100, 0, 1), "
                                          "('300115', 3, '4330', 0, 100, 1)")
                               .arg(QLatin1String(t)),
                           {kljuc.toInt()}));
        }
        q.premesti = true;
        QCOMPARE(f->knjizi(q), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->stavke(QStringLiteral("300120")).size(), 3);
        QVERIFY(f->stavke(kNalog).isEmpty());
        QCOMPARE(f->oznaka(QStringLiteral("ura"), r1), QStringLiteral("300120|") + kljuc);
        // Searches by key and old order together, because the key itself lives on in tPromet under
        // the new order.
        for (const char* t : {"Promet", "Nalog", "tPromet"})
            QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ? AND Nalog = '300115'")
                                         .arg(QLatin1String(t)),
                                     {kljuc.toInt()})
                         .toInt(),
                     0);
        // Of the three lines seeded in the ledger, two remain. The section() call drops the amount
        // and compares just the line count.
        QCOMPARE(f->jedan(QStringLiteral("SELECT UkupnoDuguje, Stavki FROM PrometBr WHERE Nalog = '300115'")).section(u'|', 1),
                 QStringLiteral("2"));
        // The header started at 300 and loses the moved 200.
        QCOMPARE(test::KnjigeFixture::iznos(f->con().scalar(QStringLiteral("SELECT UkupnoDuguje FROM NalogBr WHERE Nalog = '300115'"))),
                 QStringLiteral("100.00"));
        // The old automatic order keeps its header, now with no lines.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = '300115'")).toInt(), 0);

        // A row its document wrote (key, no order) whose lines exist stays
        // where the document posted it.
        const int r2 = f->ura(1, 2, m({{"IznosRn", 50.0}, {"Protokol", 1}}));
        QCOMPARE(f->knjizi(q), KrajKnjizenjaPDV::Zavrseno);
        QCOMPARE(f->oznaka(QStringLiteral("ura"), r2), QStringLiteral("|1"));
        QCOMPARE(f->stavke(QStringLiteral("300120")).size(), 3);
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("poruka");
        // DatumFakture is filled in here and in the next case, so that row 3 passes the date check
        // and fails for the reason under test.
        QTest::newRow("split without details") << QStringLiteral("UPDATE ura SET Konto = '*', DatumFakture = '2024-01-09' WHERE RedBroj = 3")
                                               << QStringLiteral("Red. broj 3: nema stavki raspodele.");
        QTest::newRow("amount on no account") << QStringLiteral("UPDATE ura SET KontoKD = '', DatumFakture = '2024-01-09' WHERE RedBroj = 3")
                                              << QStringLiteral("Red. broj 3: nema konta.");
        // Needs no change, since the test creates row 3 without an invoice date.
        QTest::newRow("no invoice date") << QString() << QStringLiteral("Red. broj 3: nema datuma računa.");
    }
    void failureLeavesNothing()
    {
        QFETCH(QString, izmena);
        QFETCH(QString, poruka);
        // The failing row comes last, so two rows have been through the run before the failure.
        // With the failing row first, the test could not tell undoing from never having written.
        for (int i = 1; i <= 3; ++i)
            f->ura(1, i, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0},
                            {"DatumFakture", i < 3 ? QVariant(QDate(2024, 1, 9)) : QVariant()}}));
        if (!izmena.isEmpty())
            QVERIFY(f->sql(izmena));
        auto p = f->podaci(true, 1);
        // Makes the run use the invoice date, which is why a missing one becomes an error.
        p.datumFakture = true;
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Greska);
        // The failure must produce exactly one error report, not one for each row.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY2(f->messages.last().text.contains(ledger::KnjizenjeKnjigaPDV::tekstGreske() + poruka),
                 qPrintable(f->messages.last().text));
        // The order header has to disappear together with the lines, otherwise an empty order
        // would remain.
        for (const char* t : {"tPromet", "tPrometBr"})
            QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0);
        // Checks the marks on all three rows. A mark left behind would make a later run over new
        // rows pass over an invoice that has no lines.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol IS NOT NULL OR Nalog IS NOT NULL"))
                     .toInt(),
                 0);
    }

    // Each case spoils one value and keeps the others valid, so the message can come only from
    // that value. The first number has seven characters, one over the limit.
    void checksBeforeStoring_data()
    {
        QTest::addColumn<QString>("broj");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("number too long") << "3001150" << "15.01.2024" << "1" << "Broj naloga mora imati od 1 do 6 znakova.";
        QTest::newRow("no number") << "" << "15.01.2024" << "1" << "Broj naloga mora imati od 1 do 6 znakova.";
        QTest::newRow("no date") << "300115" << "" << "1" << "datum naloga \"\" nije ispravan.";
        QTest::newRow("serial not a number") << "300115" << "15.01.2024" << "x1" << "redni broj \"x1\" nije broj.";
    }
    void checksBeforeStoring()
    {
        QFETCH(QString, broj);
        QFETCH(QString, datum);
        QFETCH(QString, od);
        QFETCH(QString, poruka);
        f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}}));
        auto p = f->podaci(true, 1);
        p.brojNaloga = broj;
        p.datumNaloga = datum;
        p.uslov[0] = od;
        // Remembering accounts is switched on to show that the checks come before even that step.
        p.zapamtiKonta = true;
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Greska);
        QVERIFY2(f->messages.last().text.contains(poruka), qPrintable(f->messages.last().text));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")).toInt(), 0);
        // Not even the accounts were remembered.
        QVERIFY(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("PDV28")).isEmpty());
    }

    void rememberedAccountsStayAfterFailure()
    {
        // The split account without any detail rows makes the run fail late, after the checks have
        // passed and the accounts have been remembered.
        f->ura(1, 1, m({{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"Konto", QStringLiteral("*")}}));
        auto p = f->podaci(true, 1);
        p.zapamtiKonta = true;
        // Position 4 is stored under PDV28 and position 6 under PDV48. The values differ from the
        // accounts used elsewhere, so they can only come from this run.
        p.konto[4] = QStringLiteral("2701");
        p.konto[6] = QStringLiteral("4701");
        QCOMPARE(f->knjizi(p), KrajKnjizenjaPDV::Greska);
        // The new chart keeps them in KontaNova; the hidden output boxes too.
        app::appState().NoviKontniPlan = false;
        QVERIFY(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("PDV28")).isEmpty());
        // Unlike the journal lines, remembered accounts are not undone when the run fails.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QStringLiteral("PDV28")),
                 QStringLiteral("2701"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QStringLiteral("PDV48")),
                 QStringLiteral("4701"));
        // The kind of order is remembered along with the accounts.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QStringLiteral("VrstaNaloga30")),
                 QStringLiteral("30"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc file has to be included here,
// after the definition.
VRK_TEST_MAIN(TstKnjizenjeKnjigaPDV)
#include "tst_knjizenjeknjigapdv.moc"
