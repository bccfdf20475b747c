// The invoices of a journal order posted into its lines, on SQLite and
// PostgreSQL: received and issued rows line by line, keys, numbering after
// the order's last line, skipped rows, re-runs, options, and a failure that
// leaves the book and the order as they were.
#include "testsupport/TestMain.h"
#include "master/tests/MasterFixture.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "vat/journal/KnjizenjeRacunaNaloga.h"

#include <QtTest/QTest>

using namespace vrk;

// Each of these entries names a test slot of the class below in its first argument. The name is a
// string, so renaming a slot means changing its entry by hand.
VRK_KNJIGA_SE_NE_SLAZE("aFailureLeavesNothingAndTheNextRunPostsAll", "Knjiga ulaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("anEmptyAmountStopsTheRun", "Knjiga izlaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("issuedInvoiceItemsByOption", "Knjiga izlaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("receivedBefore2025HasNo15Percent", "Knjiga ulaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("receivedInvoicesAfterTheLastLine", "Knjiga ulaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("retailVatAccountsWithCalculatedVat", "Knjiga izlaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");

namespace {

// red() puts this number into rows of ura and the next one into rows of ira unless a test gives
// its own, so the calls of the posting must use the same pair.
const QString kUra = QStringLiteral("300315");
const QString kIra = QStringLiteral("250315");

// Every role has an account of its own, so an expected line such as "2710|7.00|0.00" shows which
// account the posting chose.
vat::KontaRacunaNaloga konta()
{
    vat::KontaRacunaNaloga k;
    k.KontoPDV28 = QStringLiteral("2700");
    k.KontoPDV287 = QStringLiteral("2710");
    k.KontoPDV2815 = QStringLiteral("2715");
    k.KontoKupciPdv = QStringLiteral("2020");
    k.KontoPDV48 = QStringLiteral("4700");
    k.KontoPorez7 = QStringLiteral("4710");
    k.KontoPorez15 = QStringLiteral("4715");
    k.KontoR_MP_OS = QStringLiteral("1349");
    k.KontoR_MP_NS = QStringLiteral("13497");
    k.KontoR_MP_SS = QStringLiteral("13495");
    return k;
}

} // namespace

// The tests call the posting functions straight on the fixture's connection, without forms. They
// put book rows in with red(), run the posting and compare the order's lines as joined texts, so
// one comparison covers the order of the lines, their number and their contents.
class TstKnjizenjeRacunaNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // A book row with its Record given; unnamed amounts stay at their defaults.
    bool red(const QString& tabela, qint64 record, QVariantMap kolone)
    {
        // Tip 1 makes the expected keys easy to work out: 830000000 + Record in ura and 950000000
        // + Record in ira. Protokol 0 makes the row ready for posting.
        const QVariantMap osnovno{{"Record", record},
                                  {"Tip", 1},
                                  {"RedBroj", int(record)},
                                  {"Datum", QDate(2025, 3, 15)},
                                  {"Dospece", QDate(2025, 4, 14)},
                                  {"Dokument", QStringLiteral("F-%1").arg(record)},
                                  {"Partner", QStringLiteral("0012")},
                                  {"Objekat", QStringLiteral("01")},
                                  {"Napomena", QStringLiteral("napomena %1").arg(record)},
                                  {"Protokol", 0},
                                  {"Nalog", tabela == QLatin1String("ura") ? kUra : kIra}};
        // A column given by the test wins over the default. The names are compared with their
        // case, so a default has to be overridden in the spelling used above; another spelling
        // would put the column into the INSERT twice.
        for (auto it = osnovno.begin(); it != osnovno.end(); ++it)
            if (!kolone.contains(it.key()))
                kolone.insert(it.key(), it.value());
        QStringList imena, znaci;
        QVariantList v;
        // Names, placeholders and values are collected in one pass, so the three lists stay in
        // step.
        for (auto it = kolone.begin(); it != kolone.end(); ++it) {
            imena << it.key();
            znaci << QStringLiteral("?");
            // Doubles become Money, but a null double is passed on as null; the test of an empty
            // amount needs that.
            v << (it.value().typeId() == QMetaType::Double && !it.value().isNull() ? QVariant::fromValue(Money::fromDouble(it.value().toDouble()))
                                                             : it.value());
        }
        if (!f->con().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabela, imena.join(u','), znaci.join(u',')),
                              v)) {
            // The caller's QVERIFY would show just the failed expression, so the database's reason
            // is printed here.
            qWarning("%s", qPrintable(f->con().lastErrorText()));
            return false;
        }
        return true;
    }
    // Lines 1..n of an order already there.
    bool postojeceStavke(const QString& nalog, int n)
    {
        // The amounts are zero, so these lines move the next number without changing the order's
        // sums.
        for (int i = 1; i <= n; ++i)
            if (!f->con().execute(QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Duguje, Potrazuje) "
                                                 "VALUES (?, ?, '2410', 0, 0)"),
                                  {nalog, i}))
                return false;
        return true;
    }
    // "RedBroj|Konto|Duguje|Potrazuje|Partner|Valuta|Dokument|RJ|Protokol|Opis|Promena" from line `od` on.
    QStringList stavke(const QString& nalog, int od = 1)
    {
        QStringList out;
        ado::Recordset rs;
        // A failed read returns the error text as the one element, so it appears in the comparison
        // that fails.
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje, Partner, Valuta, Dokument, RJ, "
                                    "Protokol, Opis, Promena FROM Nalog WHERE Nalog = ? AND RedBroj >= ? ORDER BY RedBroj"),
                     f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog, od}))
            return {f->con().lastErrorText()};
        for (; !rs.eof(); rs.moveNext()) {
            // The due date is shortened to day and month, so 14 April 2025 reads "14.04"; a line
            // without one gives an empty field.
            const QDate valuta = MojModul::NzDatum(rs.value(5));
            out << QStringList{rs.value(0).toString(),
                               MojModul::NzTekst(rs.value(1)),
                               MojModul::NzIznos(rs.value(2)).toString(2),
                               MojModul::NzIznos(rs.value(3)).toString(2),
                               MojModul::NzTekst(rs.value(4)),
                               valuta.isValid() ? valuta.toString(QStringLiteral("dd.MM")) : QString(),
                               MojModul::NzTekst(rs.value(6)),
                               MojModul::NzTekst(rs.value(7)),
                               MojModul::NzTekst(rs.value(8)),
                               MojModul::NzTekst(rs.value(9)),
                               MojModul::NzTekst(rs.value(10))}
                       .join(u'|');
        }
        return out;
    }
    // Only "Konto|Duguje|Potrazuje" of an order's lines.
    QStringList iznosi(const QString& nalog)
    {
        QStringList out;
        // Fields 1 to 3 of the full text are kept, so the account and the two amounts are compared
        // without the number, partner and key.
        for (const QString& s : stavke(nalog)) {
            const QStringList p = s.split(u'|');
            out << p.mid(1, 3).join(u'|');
        }
        return out;
    }
    // An empty key gives an empty text and a zero key gives "0", so the tests can tell a row with
    // no key from one that is waiting.
    QString protokol(const QString& tabela, qint64 record)
    {
        return MojModul::NzTekst(
            f->con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Record = ?").arg(tabela), {record}));
    }
    // The lines go into Nalog, so the header brought up to date is NalogBr. The year is a
    // parameter because it switches the 15 % rate on and off.
    vat::NalogKnjizenja nalog(const QString& broj, int vrsta, int godina = 2025)
    {
        return vat::NalogKnjizenja{broj, vrsta, QStringLiteral("Nalog"), godina};
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new fixture for each test and data row, so keys and line numbers of one case can't
        // reach the next.
        f = std::make_unique<test::MasterFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    void keysInRangeOnly()
    {
        // 800000000 + 1 * 30000000 + 37.
        QCOMPARE(vat::protokolUlaznog(1, 37), 830000037);
        QCOMPARE(vat::protokolIzlaznog(1, 37), 950000037);
        // A Record above 32767 shows that the key isn't built in 16 bits.
        QCOMPARE(vat::protokolUlaznog(1, 40000), 830040000);
        // Beyond 32 bits there is no key.
        QCOMPARE(vat::protokolIzlaznog(25, 1), 0);
        // 800000000 + 50 * 30000000 + 1 is 2300000001, above the limit of 2147483647. In the line
        // before, the issued key would be 2150000001.
        QCOMPARE(vat::protokolUlaznog(50, 1), 0);
    }

    void receivedInvoicesAfterTheLastLine()
    {
        QVERIFY(postojeceStavke(kUra, 12));
        // The header is put in by hand with zero totals and 12 lines, so the checks at the end can
        // see the posting change it.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta, UkupnoDuguje, UkupnoPotrazuje, Stavki) "
                                          "VALUES ('%1', 30, 0, 0, 12)").arg(kUra)}));
        QVERIFY(red("ura", 37, {{"KontoKD", "4330"}, {"Konto", "5500"}, {"IznosRn", 121.0}, {"PorOdbi", 21.0},
                                {"PdvOS", 21.0}}));
        // Non-deductible VAT passes through the general account into the cost.
        QVERIFY(red("ura", 38, {{"KontoKD", "4330"}, {"Konto", "5510"}, {"IznosRn", 121.0}, {"PorNeodbi", 21.0},
                                {"PdvOS", 21.0}}));
        // Three rates; the 15 % one from 2025 only.
        QVERIFY(red("ura", 39, {{"KontoKD", "4330"}, {"Konto", "5520"}, {"IznosRn", 140.0}, {"PorOdbi", 40.0},
                                {"PdvOS", 21.0}, {"PdvNS", 7.0}, {"PdvSS", 12.0}}));
        // With no VAT amounts the row gives just two lines, supplier and cost.
        QVERIFY(red("ura", 40000, {{"KontoKD", "4331"}, {"Konto", "5530"}, {"IznosRn", 10.0}}));
        // Not posted: already stamped, an empty key, no row number.
        QVERIFY(red("ura", 41, {{"Protokol", 830000041}, {"IznosRn", 5.0}}));
        // The null is written out because a column left out would take the default of 0 from red()
        // and the row would be posted.
        QVERIFY(red("ura", 42, {{"Protokol", QVariant(QMetaType(QMetaType::Int))}, {"IznosRn", 5.0}}));
        QVERIFY(red("ura", 0, {{"IznosRn", 5.0}}));
        // Another order's row.
        QVERIFY(red("ura", 43, {{"Nalog", "300316"}, {"IznosRn", 5.0}}));

        const vat::IshodKnjizenjaRacuna i = vat::knjiziUlazneRacune(f->con(), nalog(kUra, 30), konta());
        QVERIFY2(i.uspeh, qPrintable(i.greska));
        // Rows 37, 38, 39 and 40000, which give 3, 4, 5 and 2 lines.
        QCOMPARE(i.redova, 4);
        // Of the three lines only the supplier's has the partner and the due date; the document,
        // location, key, note and kind are the same in all three.
        QCOMPARE(stavke(kUra, 13).mid(0, 3),
                 (QStringList{"13|4330|0.00|121.00|0012|14.04|F-37|01|830000037|napomena 37|30",
                              "14|2700|21.00|0.00|||F-37|01|830000037|napomena 37|30",
                              "15|5500|100.00|0.00|||F-37|01|830000037|napomena 37|30"}));
        QCOMPARE(iznosi(kUra).mid(15),
                 (QStringList{"4330|0.00|121.00", "2700|21.00|0.00", "2700|0.00|21.00", "5510|121.00|0.00",
                              "4330|0.00|140.00", "2700|21.00|0.00", "2710|7.00|0.00", "2715|12.00|0.00",
                              "5520|100.00|0.00", "4331|0.00|10.00", "5530|10.00|0.00"}));
        QCOMPARE(protokol("ura", 37), QStringLiteral("830000037"));
        QCOMPARE(protokol("ura", 40000), QStringLiteral("830040000"));
        QCOMPARE(protokol("ura", 41), QStringLiteral("830000041"));
        // The rows passed over keep the key they had: 41 its old one, 42 none, and 0 and 43 a
        // zero.
        QCOMPARE(protokol("ura", 42), QString());
        QCOMPARE(protokol("ura", 0), QStringLiteral("0"));
        QCOMPARE(protokol("ura", 43), QStringLiteral("0"));
        // The order's header says what its lines hold.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Stavki FROM NalogBr WHERE Nalog = ?"), {kUra}).toInt(),
                 int(stavke(kUra).size()));
        // Both totals of the header are compared with the sums of the lines, and both sides are
        // rounded to two decimals first, so the type in which a database returns SUM makes no
        // difference.
        for (const char* strana : {"Duguje", "Potrazuje"})
            QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Ukupno%1 FROM NalogBr WHERE Nalog = ?")
                                                                 .arg(QLatin1String(strana)),
                                                             {kUra}),
                                             2),
                     MojModul::ZaokruziIznos(
                         f->con().scalar(QStringLiteral("SELECT SUM(%1) FROM Nalog WHERE Nalog = ?").arg(QLatin1String(strana)),
                                         {kUra}),
                         2));

        // A second run finds nothing to post.
        const int prije = int(stavke(kUra).size());
        // The rows posted above now have their keys, so the run skips them. That is a success with
        // 0 rows, not an error.
        const vat::IshodKnjizenjaRacuna j = vat::knjiziUlazneRacune(f->con(), nalog(kUra, 30), konta());
        QVERIFY(j.uspeh);
        QCOMPARE(j.redova, 0);
        QCOMPARE(int(stavke(kUra).size()), prije);
    }

    void receivedBefore2025HasNo15Percent()
    {
        QVERIFY(red("ura", 5, {{"KontoKD", "4330"}, {"Konto", "5520"}, {"IznosRn", 140.0}, {"PorOdbi", 40.0},
                               {"PdvOS", 21.0}, {"PdvNS", 7.0}, {"PdvSS", 12.0}}));
        // The row keeps its date of 15 March 2025; the working year 2024 alone turns the 15 % rate
        // off.
        const vat::IshodKnjizenjaRacuna i = vat::knjiziUlazneRacune(f->con(), nalog(kUra, 30, 2024), konta());
        QVERIFY2(i.uspeh, qPrintable(i.greska));
        // The 12.00 of PdvSS gets no line of its own, and the cost is still the total less the
        // whole of PorOdbi, 140 less 40.
        QCOMPARE(iznosi(kUra), (QStringList{"4330|0.00|140.00", "2700|21.00|0.00", "2710|7.00|0.00",
                                           "5520|100.00|0.00"}));
        // The order had no lines, so MAX(RedBroj) is null and the numbering starts at 1.
        QCOMPARE(stavke(kUra).first().section(u'|', 0, 0), QStringLiteral("1"));
    }

    void issuedInvoiceItemsByOption_data()
    {
        QTest::addColumn<int>("godina");
        QTest::addColumn<QVariantMap>("kolone");
        QTest::addColumn<bool>("pelva");
        QTest::addColumn<bool>("objekat");
        QTest::addColumn<QStringList>("ocekivano");
        // The total is made up of 121.00 at the general rate, 10.70 at the lower one and 11.50 at
        // 15 %, each with its VAT. KontoKD is a null and not an empty text; the two lead to
        // different lines.
        const QVariantMap racun{{"IznosRn", 143.2},   {"PorObvez", 21.0},    {"PorObvezNS", 0.7},
                                {"PorObvezSS", 1.5},  {"OsnovicaNS", 10.7},  {"OsnovicaSS", 11.5},
                                {"Konto", "6020"},    {"KontoKD", QVariant(QMetaType(QMetaType::QString))}};
        // The customer is debited 143.20. The VAT lines come to 23.20 and the three revenue lines
        // to 120.00, so the order balances.
        QTest::newRow("2025 defaults") << 2025 << racun << false << false
                                       << QStringList{"2020|143.20|0.00", "4700|0.00|21.00", "4710|0.00|0.70",
                                                      "4715|0.00|1.50",   "6020|0.00|100.00", "60207|0.00|10.00",
                                                      "60205|0.00|10.00"};
        // The same row without the 15 % rate: the 11.50 is not split off, so 6020 gets 143.20 -
        // 10.70 - 21.00 = 111.50.
        QTest::newRow("2024: no 15 % items") << 2024 << racun << false << false
                                             << QStringList{"2020|143.20|0.00", "4700|0.00|21.00", "4710|0.00|0.70",
                                                            "6020|0.00|111.50", "60207|0.00|10.00"};
        QVariantMap pazar = racun;
        pazar.insert("Partner", "pazar");
        // The partner is given in small letters, and it still counts as takings. There is no
        // customer line, and the VAT credited to 47xx is debited to the revenue accounts. Location
        // posting is on, yet no location lines are expected, because the row ends before them.
        QTest::newRow("takings under the retail variant") << 2025 << pazar << true << true
                                                          << QStringList{"4700|0.00|21.00", "4710|0.00|0.70",
                                                                         "4715|0.00|1.50",  "6020|21.00|0.00",
                                                                         "60207|0.70|0.00", "60205|1.50|0.00"};
        QVariantMap bezKupca = racun;
        bezKupca.insert("KontoKD", "");
        // An empty text in KontoKD drops the customer line; the other six lines are those of the
        // first case.
        QTest::newRow("empty customer account")
            << 2025 << bezKupca << false << false
            << QStringList{"4700|0.00|21.00",  "4710|0.00|0.70",   "4715|0.00|1.50",
                           "6020|0.00|100.00", "60207|0.00|10.00", "60205|0.00|10.00"};
        QVariantMap nepoznat = racun;
        nepoznat.insert("Objekat", "99");
        // The lookup answers with two empty accounts, and the pair of location lines is still
        // written, each with an empty account and the whole total.
        QTest::newRow("unknown location") << 2025 << nepoznat << false << true
                                          << QStringList{"2020|143.20|0.00",  "4700|0.00|21.00",
                                                         "4710|0.00|0.70",    "4715|0.00|1.50",
                                                         "6020|0.00|100.00",  "60207|0.00|10.00",
                                                         "60205|0.00|10.00",  "|0.00|143.20",
                                                         "|143.20|0.00"};
        QVariantMap obicni = racun;
        obicni.insert("KontoKD", "2040");
        // The row's own account 2040 takes the place of 2020. 6020 is credited with the full
        // 143.20, and the VAT comes off in separate debits.
        QTest::newRow("retail variant, other row") << 2025 << obicni << true << false
                                                   << QStringList{"2040|143.20|0.00", "4700|0.00|21.00",
                                                                  "4710|0.00|0.70",   "4715|0.00|1.50",
                                                                  "6020|0.00|143.20", "6020|21.00|0.00",
                                                                  "60207|0.70|0.00",  "60205|1.50|0.00"};
    }
    void issuedInvoiceItemsByOption()
    {
        QFETCH(int, godina);
        QFETCH(QVariantMap, kolone);
        QFETCH(bool, pelva);
        QFETCH(bool, objekat);
        QFETCH(QStringList, ocekivano);
        QVERIFY(red("ira", 37, kolone));
        vat::OpcijeIzlaznihRacuna o;
        o.OpcijaPelva = pelva;
        o.KnjiziIzlazMPObj = objekat;
        QStringList trazeni;
        // Notes which location was asked for and answers true with empty accounts, as for a
        // location that isn't known. False would stop the run as a database error.
        const auto objekti = [&](const QString& ob, QString& konto, QString& trosak) {
            trazeni << ob;
            konto.clear();
            trosak.clear();
            return true;
        };
        const vat::IshodKnjizenjaRacuna i = vat::knjiziIzlazneRacune(f->con(), nalog(kIra, 25, godina), konta(), o, objekti);
        QVERIFY2(i.uspeh, qPrintable(i.greska));
        QCOMPARE(iznosi(kIra), ocekivano);
        QCOMPARE(protokol("ira", 37), QStringLiteral("950000037"));
        const QStringList s = stavke(kIra);
        // The customer line alone carries the partner and the due date.
        for (const QString& l : s) {
            const QStringList p = l.split(u'|');
            QCOMPARE(p[8], QStringLiteral("950000037"));
            QCOMPARE(p[10], QStringLiteral("25"));
            const bool kupac = p[1] == QLatin1String("2020") || p[1] == QLatin1String("2040");
            QCOMPARE(p[4], kupac ? QStringLiteral("0012") : QString());
            QCOMPARE(p[5].isEmpty(), !kupac);
        }
        // The lookup is made once for the row, with its own location. The case with both options
        // on is the takings row, which ends before the location lines.
        QCOMPARE(trazeni, objekat && !pelva ? QStringList{kolone.value("Objekat").toString()} : QStringList{});
    }

    void retailVatAccountsWithCalculatedVat()
    {
        // The VAT stands in PorPotr here, while the cases above use PorObvez; the posting adds the
        // two columns.
        QVERIFY(red("ira", 7, {{"IznosRn", 121.0}, {"PorPotr", 21.0}, {"Konto", "6040"}, {"KontoKD", "2040"}}));
        vat::OpcijeIzlaznihRacuna o;
        o.OpcijaPelva = true;
        o.KnjiziIzlazMPUkalkulisaniPDV = true;
        // No lookup function is passed. It isn't needed, since posting by location is off by
        // default.
        const vat::IshodKnjizenjaRacuna i = vat::knjiziIzlazneRacune(f->con(), nalog(kIra, 25), konta(), o, {});
        QVERIFY2(i.uspeh, qPrintable(i.greska));
        // With calculated VAT the 21.00 is debited to the retail account 1349, and 6040 keeps the
        // full credit of 121.00.
        QCOMPARE(iznosi(kIra), (QStringList{"2040|121.00|0.00", "4700|0.00|21.00", "6040|0.00|121.00",
                                           "1349|21.00|0.00"}));
    }

    void anEmptyAmountStopsTheRun()
    {
        // This row is complete and comes first by Record, so its lines and key have been written
        // by the time the next row stops the run.
        QVERIFY(red("ira", 7, {{"IznosRn", 121.0}, {"PorObvez", 21.0}, {"Konto", "6040"}}));
        // The null is given as a double without a value. Leaving the column out would give it its
        // default, and the run would go through.
        QVERIFY(red("ira", 8, {{"IznosRn", 10.0}, {"Konto", "6040"},
                               {"PorObvezNs", QVariant(QMetaType(QMetaType::Double))}}));
        const vat::IshodKnjizenjaRacuna i =
            vat::knjiziIzlazneRacune(f->con(), nalog(kIra, 25), konta(), vat::OpcijeIzlaznihRacuna{}, {});
        QVERIFY(!i.uspeh);
        QVERIFY2(i.greska.contains(QStringLiteral("PorObvezNS")), qPrintable(i.greska));
        // No lines at all, not even those of the complete row 7, and its key is back at 0: the run
        // is undone as a whole.
        QVERIFY(stavke(kIra).isEmpty());
        QCOMPARE(protokol("ira", 7), QStringLiteral("0"));
    }

    void aFailureLeavesNothingAndTheNextRunPostsAll()
    {
        // Two lines are there beforehand, so the test can tell the order as it was from an empty
        // one.
        QVERIFY(postojeceStavke(kUra, 2));
        QVERIFY(red("ura", 37, {{"KontoKD", "4330"}, {"Konto", "5500"}, {"IznosRn", 121.0}, {"PorOdbi", 21.0},
                                {"PdvOS", 21.0}}));
        // 60.50 less 10.50 puts 50.00 on XX. By then five lines have been accepted, three of the
        // first row and two of this one.
        QVERIFY(red("ura", 38, {{"KontoKD", "4330"}, {"Konto", "XX"}, {"IznosRn", 60.5}, {"PorOdbi", 10.5},
                                {"PdvOS", 10.5}}));
        // The second row's third line (its cost) is refused by the database.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Konto = 'XX' THEN RAISE EXCEPTION 'odbijena stavka'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog WHEN NEW.Konto = 'XX' "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijena stavka'); END")}));
        const vat::IshodKnjizenjaRacuna i = vat::knjiziUlazneRacune(f->con(), nalog(kUra, 30), konta());
        QVERIFY(!i.uspeh);
        // The text raised in the trigger has to reach the caller, so the result is checked for the
        // database's own words.
        QVERIFY2(i.greska.contains(QStringLiteral("odbijena stavka")), qPrintable(i.greska));
        QCOMPARE(stavke(kUra).size(), 2);
        QCOMPARE(protokol("ura", 37), QStringLiteral("0"));
        QCOMPARE(protokol("ura", 38), QStringLiteral("0"));
        // A transaction left open would get in the way of the next run, which begins its own on
        // this connection.
        QVERIFY(!f->con().inTransaction());

        // PostgreSQL wants the table's name when a trigger is dropped, SQLite doesn't take it.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER odbij%1").arg(f->postgres() ? " ON Nalog" : "")}));
        const vat::IshodKnjizenjaRacuna j = vat::knjiziUlazneRacune(f->con(), nalog(kUra, 30), konta());
        QVERIFY2(j.uspeh, qPrintable(j.greska));
        QCOMPARE(j.redova, 2);
        // The first two elements are the old lines. The six after them are those of both rows, so
        // the row that had been posted and undone is posted again along with the refused one.
        QCOMPARE(iznosi(kUra).mid(2), (QStringList{"4330|0.00|121.00", "2700|21.00|0.00", "5500|100.00|0.00",
                                                  "4330|0.00|60.50", "2700|10.50|0.00", "XX|50.00|0.00"}));
        // The numbering goes on at 3: the lines undone by the failed run left no gap.
        QCOMPARE(stavke(kUra).at(2).section(u'|', 0, 0), QStringLiteral("3"));
    }
};

VRK_TEST_MAIN(TstKnjizenjeRacunaNaloga)
#include "tst_knjizenjeracunanaloga.moc"
