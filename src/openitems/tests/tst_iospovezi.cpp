// Links between invoices and payments changed by hand and in bulk, on a
// working database of either kind: the marked rows linked, the partner
// range distributed, a document unlinked, an account's records deleted,
// the documents' paid flags, and distributed payments rewritten onto the
// ledger cards.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::test;
using openitems::clsIOS;

namespace {
// A progress bar that keeps what it was told.
struct Traka : app::TrakaNapretka
{
    // setMax and setVisible leave entries in dnevnik, while setValue just stores the number, so a
    // test reads the order of the calls from the log and the final position from value.
    int max = 0, value = 0;
    QStringList dnevnik;
    int Max() const override { return max; }
    void setMax(int m) override
    {
        // Each maximum is stored and also logged as text, so a test can check that it was set
        // before the bar was shown.
        max = m;
        dnevnik << QStringLiteral("max %1").arg(m);
    }
    int Value() const override { return value; }
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override { dnevnik << (v ? QStringLiteral("prikazana") : QStringLiteral("skrivena")); }
};
} // namespace

// Each test builds its own small ledger (Promet) and payment records (UplateKup or UplateDob),
// runs one clsIOS operation and compares both tables as text rows joined by "|". A payment stands
// in two places, as a ledger line and as one or more records that carry the line's Dnevnik, so
// most tests check both sides. The tests start with baza(), which gives them a fresh database of
// the current dialect.
class TstIosPovezi : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;

    // Opens the database for the dialect of the current global row and adds the payment tables and
    // two accounts: 2040 for customers and 4350 for suppliers. It returns false as soon as one
    // step fails, and the steps after it are not run.
    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // The counter goes back to zero with each database, because the tests use rb as the
        // Dnevnik of the line just written. A count carried over from the previous data row would
        // tie records to lines that do not exist.
        rb = 0;
        app::konta().KontoKupci = QStringLiteral("2040");
        return pripremiKnjige() && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, Aktivan) "
                                               "VALUES ('2040', 'Kupci', 1, 1, 0, 1, 1), ('4350', 'Dobavljaci', 1, 0, 1, 1, 1)"));
    }
    // Writes one ledger line, with the debit in dug and the credit in pot. Valuta and Opis are
    // passed on only when given. A redBroj of 0 takes the next value of rb; an explicit number
    // leaves rb where it was, so a test that numbers its own lines cannot use rb as a Dnevnik.
    bool linija(const QString& partner, const QString& dok, const QString& dug, const QString& pot, QDate datum,
                QVariant valuta = QVariant(), const QString& konto = QStringLiteral("2040"),
                const QString& nalog = QStringLiteral("1"), int redBroj = 0, const QString& opis = QString())
    {
        QVariantMap o{{QStringLiteral("Partner"), partner}, {QStringLiteral("Dokument"), dok},
                      {QStringLiteral("Datum"), datum}};
        if (valuta.isValid())
            o.insert(QStringLiteral("Valuta"), valuta);
        if (!opis.isEmpty())
            o.insert(QStringLiteral("Opis"), opis);
        return stavka(QStringLiteral("Promet"), nalog, redBroj ? redBroj : ++rb, konto, dug, pot, o);
    }
    // Writes one payment record straight into the table, without going through clsIOS. The dnevnik
    // argument ties it to its ledger line, and the default status 0 is what ucitaj reads as open.
    // The amount must be text that Money can parse, since the result is dereferenced unchecked.
    bool zapis(const QString& partner, const QString& dok, const QString& iznos, QDate datum, int dnevnik, int status = 0,
               const QString& tab = QStringLiteral("UplateKup"), const QString& konto = QStringLiteral("2040"),
               QVariant valuta = QVariant())
    {
        // Without a due date the record takes the payment date as its Valuta. This is also how an
        // open payment looks in the expected rows, for example 2024-03-12 in both date columns.
        return con().execute(QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(tab),
                             {konto, partner, dok, QVariant::fromValue(*Money::parse(iznos)), datum,
                              valuta.isValid() ? valuta : QVariant(datum), dnevnik, status});
    }
    // Sets the account and nothing more. The partner range, the match length and the progress bar
    // are left to the test that needs them.
    std::unique_ptr<clsIOS> ios(const QString& konto = QStringLiteral("2040"))
    {
        auto o = std::make_unique<clsIOS>();
        o->setKonto(konto);
        return o;
    }
    // One row per record: partner, document, amount, payment date, due date, status, Dnevnik.
    // Records of the same ledger line follow in IOS order, so the expected lists also fix which
    // part of a split payment has the lower IOS.
    QStringList zapisi(const QString& tab = QStringLiteral("UplateKup"))
    {
        return redovi(QStringLiteral("SELECT Partner, Dokument, round_he(Iznos, 2), Datum, Valuta, Status, Dnevnik FROM %1 "
                                     "ORDER BY Partner, Dnevnik, IOS")
                          .arg(tab));
    }
    // One row per ledger line: document, amount paid, closed flag. Sorting by Dnevnik gives the
    // order in which the test wrote the lines, so invoices written first come first.
    QStringList linije()
    {
        return redovi(QStringLiteral("SELECT Dokument, round_he(Uplata, 2), Zatv FROM Promet ORDER BY Dnevnik"));
    }
    // The partner's lists as the manual matching form holds them, every row marked.
    void ucitaj(clsIOS& o, const QString& partner, ado::Bookmarks& rn, ado::Bookmarks& upl)
    {
        // The invoice list holds lines with an amount on the invoice side that differs from Uplata
        // by more than 0.1, so payment lines and paid invoices drop out. Both places of %1 are
        // filled by the single arg call with the column the object names for its account.
        auto r = std::make_unique<ado::Recordset>();
        QVERIFY(r->open(QStringLiteral("SELECT * FROM Promet WHERE Konto = ? AND Partner = ? AND %1 <> 0 "
                                       "AND ABS(%1 - Uplata) > 0.1 ORDER BY Valuta, Datum, Dokument")
                            .arg(o.kolonaRacuna()),
                        con(), ado::CursorType::Static, ado::LockType::Optimistic, {o.Konto(), partner}));
        // The object takes over the recordset here, so from this point it is reached through
        // o.Recordset() and the local pointer is empty.
        o.setRecordset(std::move(r));
        o.rsUpl = std::make_unique<ado::Recordset>();
        // The payment list takes records with Status 0, oldest first. That order decides which
        // payment is used up first when several are linked to one invoice.
        QVERIFY(o.rsUpl->open(QStringLiteral("SELECT * FROM %1 WHERE Konto = ? AND Partner = ? AND Status = 0 "
                                             "ORDER BY Datum, Dokument")
                                  .arg(o.tabelaUplata()),
                              *o.con, ado::CursorType::Static, ado::LockType::Optimistic, {o.Konto(), partner}));
        // The lists are emptied first so that a test can load the same partner again into the same
        // variables, as the match length test does after its refused link.
        rn.clear();
        upl.clear();
        // Bookmarks are collected in list order, which is due date order for the invoices. The
        // walk ends with the recordset past its last row, so later readers start with moveFirst.
        for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext())
            rn << o.Recordset()->bookmark();
        for (o.rsUpl->moveFirst(); !o.rsUpl->eof(); o.rsUpl->moveNext())
            upl << o.rsUpl->bookmark();
    }

private slots:
    // Adds the rows of the global dialect column that baza() fetches, so every test function runs
    // once per kind of database.
    void initTestCase_data() { addDialectRows(); }
    // The statements' routines.
    void initTestCase() { openitems::registerServices(); }
    // Runs before each test function and each of its data rows, so messages from one run do not
    // count in the next.
    void init() { messages.clear(); }

    // The marked invoices (F-1 100 due 10.3., F-2 150 due 20.3.) and
    // payments, with the totals the form passes.
    void povezi_data()
    {
        // The expected records come as partner, document, amount, payment date, due date, status
        // and Dnevnik; the expected ledger lines as document, paid amount and closed flag.
        // Invoices are written first, so with one invoice the first payment has Dnevnik 2 and with
        // two invoices it has 3.
        QTest::addColumn<QStringList>("racuni");
        QTest::addColumn<QStringList>("uplate");
        QTest::addColumn<QString>("dokUplate");
        QTest::addColumn<bool>("nula");
        QTest::addColumn<QStringList>("zapisi");
        QTest::addColumn<QStringList>("linije");
        // The amounts match, but the test passes an invoice total of zero. Nothing is linked: the
        // record stays open with status 0 and the invoice has nothing paid.
        QTest::newRow("nula") << QStringList{"100"} << QStringList{"100"} << "IZV-1" << true
                              << QStringList{"P1|IZV-1|100|2024-03-12|2024-03-12|0|2"}
                              << QStringList{"F-1|0|0", "IZV-1|0|0"};
        // Two invoices against two payments are left alone even though both sides add up to 250.
        // The other rows have a single document on at least one side.
        QTest::newRow("dva i dva") << QStringList{"100", "150"} << QStringList{"100", "150"} << "IZV-1" << false
                                   << QStringList{"P1|IZV-1|100|2024-03-12|2024-03-12|0|3",
                                                  "P1|IZV-1|150|2024-03-13|2024-03-13|0|4"}
                                   << QStringList{"F-1|0|0", "F-2|0|0", "IZV-1|0|0", "IZV-1|0|0"};
        // An exact match turns the open record into the link itself: it takes the invoice's number
        // and due date (10.3. instead of 12.3.) and status 1, and the invoice is closed with 100
        // paid.
        QTest::newRow("100/100") << QStringList{"100"} << QStringList{"100"} << "IZV-1" << false
                                 << QStringList{"P1|F-1|100|2024-03-12|2024-03-10|1|2"}
                                 << QStringList{"F-1|100|1", "IZV-1|0|0"};
        // Of the 150, 100 goes to F-1 and 50 stays open. The rest keeps the payment's own date as
        // its due date and gets the prefix "xxxxx " before the payment's document. Both records
        // carry Dnevnik 2, so together they still make up the ledger line's 150.
        QTest::newRow("100/150") << QStringList{"100"} << QStringList{"150"} << "IZV-1" << false
                                 << QStringList{"P1|xxxxx IZV-1|50|2024-03-12|2024-03-12|0|2",
                                                "P1|F-1|100|2024-03-12|2024-03-10|1|2"}
                                 << QStringList{"F-1|100|1", "IZV-1|0|0"};
        // The payment's document already begins with "xxxxx ", and the rest of 50 must keep that
        // name without getting a second prefix.
        QTest::newRow("vec oznacena") << QStringList{"100"} << QStringList{"150"} << "xxxxx IZV-1" << false
                                      << QStringList{"P1|xxxxx IZV-1|50|2024-03-12|2024-03-12|0|2",
                                                     "P1|F-1|100|2024-03-12|2024-03-10|1|2"}
                                      << QStringList{"F-1|100|1", "xxxxx IZV-1|0|0"};
        // 30 + 40 = 70 does not reach 100, so both links get status 3 and the invoice shows 70
        // paid with Zatv 0.
        QTest::newRow("100/30+40") << QStringList{"100"} << QStringList{"30", "40"} << "IZV-1" << false
                                   << QStringList{"P1|F-1|30|2024-03-12|2024-03-10|3|2",
                                                  "P1|F-1|40|2024-03-13|2024-03-10|3|3"}
                                   << QStringList{"F-1|70|0", "IZV-1|0|0", "IZV-1|0|0"};
        // 60 is used whole and 40 of the 70 fills the invoice, so 30 is left. This rest is named
        // after the invoice and takes its due date, unlike the rest of a single payment in the
        // rows above.
        QTest::newRow("100/60+70") << QStringList{"100"} << QStringList{"60", "70"} << "IZV-1" << false
                                   << QStringList{"P1|F-1|60|2024-03-12|2024-03-10|1|2",
                                                  "P1|F-1|40|2024-03-13|2024-03-10|1|3",
                                                  "P1|xxxxx F-1|30|2024-03-13|2024-03-10|0|3"}
                                   << QStringList{"F-1|100|1", "IZV-1|0|0", "IZV-1|0|0"};
        // One payment over two invoices is split into one record per invoice, 100 and 150, each
        // with its invoice's number and due date and both with the payment's Dnevnik 3.
        QTest::newRow("250/100+150") << QStringList{"100", "150"} << QStringList{"250"} << "IZV-1" << false
                                     << QStringList{"P1|F-1|100|2024-03-12|2024-03-10|1|3",
                                                    "P1|F-2|150|2024-03-12|2024-03-20|1|3"}
                                     << QStringList{"F-1|100|1", "F-2|150|1", "IZV-1|0|0"};
        // The payment is 50 short, yet both invoices get their full amount and a record of -50
        // stays open under the payment's document: 100 + 150 - 50 = 200, the amount of the ledger
        // line. Neither invoice is closed, so Zatv stays 0 on both.
        QTest::newRow("200/100+150") << QStringList{"100", "150"} << QStringList{"200"} << "IZV-1" << false
                                     << QStringList{"P1|IZV-1|-50|2024-03-12|2024-03-12|0|3",
                                                    "P1|F-1|100|2024-03-12|2024-03-10|1|3",
                                                    "P1|F-2|150|2024-03-12|2024-03-20|1|3"}
                                     << QStringList{"F-1|100|0", "F-2|150|0", "IZV-1|0|0"};
    }
    // Writes the invoices and payments of the data row, loads the lists as the form does, links
    // everything marked and then compares the records, the loaded invoice list and the ledger.
    void povezi()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QStringList, racuni);
        QFETCH(QStringList, uplate);
        QFETCH(QString, dokUplate);
        QFETCH(bool, nula);
        QFETCH(QStringList, zapisi);
        QFETCH(QStringList, linije);
        // One due date per invoice, so a data row can have at most two invoices.
        const QList<QDate> valute{QDate(2024, 3, 10), QDate(2024, 3, 20)};
        Money ukRn, ukUpl;
        for (int i = 0; i < racuni.size(); ++i) {
            QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-%1").arg(i + 1), racuni[i], QStringLiteral("0"),
                           QDate(2024, 3, 1), valute[i]));
            ukRn += *Money::parse(racuni[i]);
        }
        for (int i = 0; i < uplate.size(); ++i) {
            const QDate d(2024, 3, 12 + i);
            QVERIFY(linija(QStringLiteral("P1"), dokUplate, QStringLiteral("0"), uplate[i], d));
            // linija has just advanced rb, so it is the number of the payment's own ledger line.
            // The record must be written right after its line, before another call moves rb on.
            QVERIFY(zapis(QStringLiteral("P1"), dokUplate, uplate[i], d, rb));
            ukUpl += *Money::parse(uplate[i]);
        }
        auto o = ios();
        // No row belongs to P9, which makes it visible whether Povezi changed the object's
        // partner: the last check expects P1 after a link to a single invoice and P9 otherwise.
        o->setPartner(QStringLiteral("P9"));
        ado::Bookmarks rn, upl;
        ucitaj(*o, QStringLiteral("P1"), rn, upl);
        // Povezi is expected to return false in every row here, also where the link is written, so
        // the return value does not tell whether something was linked; the comparisons below do.
        QVERIFY(!o->Povezi(rn, upl, nula ? Money() : ukRn, ukUpl));
        // The fetched columns zapisi and linije hide the methods of the same name, so the methods
        // are called through this.
        QCOMPARE(this->zapisi(), zapisi);
        // The invoice list shows what was written.
        QStringList uListi;
        // The list is walked without loading it again, so the new Uplata and Zatv have to be
        // visible in the recordset that the object already holds, not just in the table.
        for (o->Recordset()->moveFirst(); !o->Recordset()->eof(); o->Recordset()->moveNext())
            uListi << o->Recordset()->value(QStringLiteral("Dokument")).toString() + u'|'
                          + MojModul::NzIznos(o->Recordset()->value(QStringLiteral("Uplata"))).toString(0) + u'|'
                          + QString::number(MojModul::NzCeo(o->Recordset()->value(QStringLiteral("Zatv"))));
        // The first lines of the expected ledger are the invoices, and their due dates rise in the
        // order they were written, so the list and the ledger can be compared position by
        // position.
        QCOMPARE(uListi, linije.mid(0, racuni.size()));
        QCOMPARE(this->linije(), linije);
        QCOMPARE(izvestajaOGresci(), 0);
        // One invoice takes the object to the invoice's partner.
        QCOMPARE(o->Partner(), QString::fromLatin1(racuni.size() == 1 && !nula ? "P1" : "P9"));
    }

    // Payments of 60, 40 and 30 over an invoice of 100: the first two pay
    // it, the third stays open; 70 and 50 leave a rest of 20.  A credit
    // note is passed over.
    void zatvoriSve_data()
    {
        QTest::addColumn<QStringList>("uplate");
        QTest::addColumn<QStringList>("zapisi");
        QTest::addColumn<QString>("racun");
        QTest::newRow("60 40 30") << QStringList{"60", "40", "30"}
                                  << QStringList{"P1|F-1|60|2024-03-12|2024-03-10|1|3",
                                                 "P1|F-1|40|2024-03-13|2024-03-10|1|4",
                                                 "P1|xxxxx|30|2024-03-14|2024-03-14|0|5"}
                                  << "100|1";
        // 70 leaves 30 to pay, which is taken from the 50. The remaining 20 becomes an open record
        // under the same Dnevnik 4, named after the invoice and with its due date.
        QTest::newRow("70 50") << QStringList{"70", "50"}
                               << QStringList{"P1|F-1|70|2024-03-12|2024-03-10|1|3",
                                              "P1|F-1|30|2024-03-13|2024-03-10|1|4",
                                              "P1|xxxxx F-1|20|2024-03-13|2024-03-10|0|4"}
                               << "100|1";
    }
    // Distributes the payments of one partner automatically, checks the progress bar, the messages
    // and the result, and then repeats the call with a reversed range that must change nothing.
    void zatvoriSve()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QStringList, uplate);
        QFETCH(QStringList, zapisi);
        QFETCH(QString, racun);
        // The credit note is first in due-date order and skipped.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("K-1"), QStringLiteral("-50"), QStringLiteral("0"),
                       QDate(2024, 3, 1), QDate(2024, 3, 2)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1), QDate(2024, 3, 10)));
        for (int i = 0; i < uplate.size(); ++i) {
            const QDate d(2024, 3, 12 + i);
            QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-%1").arg(i), QStringLiteral("0"), uplate[i], d));
            // The records start out under "xxxxx", while their ledger lines carry separate
            // documents, IZV-0 and on. Both halves share rb, which ties them together.
            QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("xxxxx"), uplate[i], d, rb));
        }
        // A partner outside the range keeps its open payment.
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("F-9"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("IZV-9"), QStringLiteral("0"), QStringLiteral("100"),
                       QDate(2024, 3, 5)));
        // P2's payment equals its invoice of 100, so a run that strayed outside the range would
        // link it at once and the check on the last record would show it.
        QVERIFY(zapis(QStringLiteral("P2"), QStringLiteral("xxxxx"), QStringLiteral("100"), QDate(2024, 3, 5), rb));
        auto o = ios();
        Traka traka;
        // The bar is a local object handed over by plain address, so clsIOS reports to it but must
        // not delete it.
        o->pbPuniIos = &traka;
        QStringList poruke;
        // The signal's texts are gathered in the order they arrive, so the later comparison also
        // proves which partners were worked on and that the closing message came last.
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        o->setPartner(QStringLiteral("P1"));
        // With an empty end the range is the single partner P1; just one "Obrada partnera" message
        // is expected.
        o->setPartner2(QString());
        o->ZatvoriSve();
        // The credit note and the invoice, and one more.
        QCOMPARE(traka.dnevnik.mid(0, 2), QStringList({QStringLiteral("max 3"), QStringLiteral("prikazana")}));
        QCOMPARE(traka.dnevnik.last(), QStringLiteral("skrivena"));
        // The final position is read from the field because setValue writes nothing to the log. It
        // ends at 2, one below the maximum of 3.
        QCOMPARE(traka.value, 2);
        QCOMPARE(poruke, QStringList({QStringLiteral("Obrada partnera: P1"), QStringLiteral("Završena obrada")}));
        // Records are sorted by partner, so P2's untouched one stands last and is cut off here by
        // the length of the expected list.
        QCOMPARE(this->zapisi().mid(0, zapisi.size()), zapisi);
        // P2's payment was the last line written, so rb still holds its Dnevnik.
        QCOMPARE(this->zapisi().last(), QStringLiteral("P2|xxxxx|100|2024-03-05|2024-03-05|0|%1").arg(rb));
        QCOMPARE(redovi(QStringLiteral("SELECT round_he(Uplata, 2), Zatv FROM Promet WHERE Dokument = 'F-1'")),
                 QStringList{racun});
        // Skipping the credit note also means that nothing is written as paid on it.
        QCOMPARE(jedan(QStringLiteral("SELECT round_he(Uplata, 2) FROM Promet WHERE Dokument = 'K-1'")), QStringLiteral("0"));
        QCOMPARE(izvestajaOGresci(), 0);

        // A range that ends before it starts lists nobody.
        poruke.clear();
        // Taken after the first run, so it already holds the links. The reversed range must leave
        // these as they are and also send no closing message.
        const QStringList pre = this->zapisi();
        o->setPartner(QStringLiteral("P2"));
        o->setPartner2(QStringLiteral("P1"));
        o->ZatvoriSve();
        QVERIFY(poruke.isEmpty());
        QCOMPARE(this->zapisi(), pre);
    }

    // A link or a partner that fails is left as it was; the partners
    // before it keep their links.
    void greske()
    {
        // Both partners get the same data, an invoice of 100 and a payment of 150. The rest of 50
        // needs a record of its own, so a link has to insert into UplateKup, and this is where the
        // trigger stops P2.
        VRK_REQUIRE_DB(baza());
        for (const char* p : {"P1", "P2"}) {
            const QString sp = QString::fromLatin1(p);
            QVERIFY(linija(sp, QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"), QDate(2024, 3, 1),
                           QDate(2024, 3, 10)));
            QVERIFY(linija(sp, QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("150"), QDate(2024, 3, 12)));
            QVERIFY(zapis(sp, QStringLiteral("IZV-1"), QStringLiteral("150"), QDate(2024, 3, 12), rb));
        }
        // The trigger is written once per dialect. PostgreSQL needs a function, which must exist
        // before the trigger names it; SQLite takes the condition and the abort in the trigger
        // itself.
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.partner = 'P2' "
                                           "THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup WHEN NEW.Partner = 'P2' "
                                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QStringList pre = zapisi();
        auto o = ios();
        ado::Bookmarks rn, upl;
        ucitaj(*o, QStringLiteral("P2"), rn, upl);
        // P2 is linked by hand first, so the failure is seen alone before the bulk run meets it
        // again.
        o->Povezi(rn, upl, *Money::parse("100"), *Money::parse("150"));
        QCOMPARE(izvestajaOGresci(), 1);
        QCOMPARE(zapisi(), pre);
        // The four lines are P1's pair followed by P2's. P2's invoice must not be left with 100
        // paid when its record could not be stored.
        QCOMPARE(linije(), QStringList({QStringLiteral("F-1|0|0"), QStringLiteral("IZV-1|0|0"), QStringLiteral("F-1|0|0"),
                                        QStringLiteral("IZV-1|0|0")}));

        QStringList poruke;
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QStringLiteral("P2"));
        o->ZatvoriSve();
        // The count includes the failure of the manual link above, so the bulk run adds exactly
        // one report.
        QCOMPARE(izvestajaOGresci(), 2);
        // The failure of P2 does not end the run early: the closing message still comes.
        QCOMPARE(poruke, QStringList({QStringLiteral("Obrada partnera: P1"), QStringLiteral("Obrada partnera: P2"),
                                      QStringLiteral("Završena obrada")}));
        // P1 is split into the link of 100 and the open rest of 50, while P2 still has its single
        // record of 150 with status 0.
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P1|xxxxx IZV-1|50|2024-03-12|2024-03-12|0|2"),
                                        QStringLiteral("P1|F-1|100|2024-03-12|2024-03-10|1|2"),
                                        QStringLiteral("P2|IZV-1|150|2024-03-12|2024-03-12|0|4")}));
        QCOMPARE(linije(), QStringList({QStringLiteral("F-1|100|1"), QStringLiteral("IZV-1|0|0"), QStringLiteral("F-1|0|0"),
                                        QStringLiteral("IZV-1|0|0")}));
    }

    // The statement's rows of P1 as the window shows them (document,
    // debit, credit) and their balance, beside the ledger's balance.
    QStringList izvodP1(clsIOS& o, Money* saldo)
    {
        // The balance is reset before the statement is opened, so a failed call returns the marker
        // row with a balance of zero and not the one from an earlier call.
        QStringList out;
        *saldo = Money();
        // Ios2 puts the statement into the object's own recordset, the place where ucitaj keeps
        // the invoice list. After this call the lists must be loaded again before anything is
        // linked.
        if (!o.Ios2(QStringLiteral("2040"), QStringLiteral("P1")))
            return {QStringLiteral("<greška>")};
        // The pointer is borrowed from the object and must not be kept past the next call that
        // replaces the recordset.
        ado::Recordset* rs = o.Recordset();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const Money d = MojModul::NzIznos(rs->value(QStringLiteral("Duguje")));
            const Money p = MojModul::NzIznos(rs->value(QStringLiteral("Potrazuje")));
            *saldo += d - p;
            out << QStringLiteral("%1|%2|%3").arg(rs->value(QStringLiteral("Dokument")).toString(), d.toString(2),
                                                  p.toString(2));
        }
        return out;
    }
    Money saldoKnjige()
    {
        // The balance is computed from the ledger lines alone, independent of the payment records.
        // SUM over no rows gives null, so the result goes through NzIznos.
        return MojModul::NzIznos(con().scalar(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = "
                                                             "'2040' AND Partner = 'P1'")));
    }

    // An advance linked to an invoice whose number is longer than the match
    // length is refused, naming both, with nothing stored; with the match
    // length of the number the link is stored under it, the statement shows
    // it and its balance is the ledger's before, after and once unlinked.
    void vezaPoDuziniZatvaranja()
    {
        // The same invoice and advance pass through three states: refused link, stored link and
        // removed link. In each the statement's balance must equal the ledger's 247.05 - 500 =
        // -252.95.
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F000001"), QStringLiteral("247.05"), QStringLiteral("0"),
                       QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("500"),
                       QDate(2024, 2, 20)));
        // The advance is the second ledger line, hence Dnevnik 2. It was paid on 20.2., before the
        // invoice was issued on 1.3.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("xxxxx IZV-1"), QStringLiteral("500"), QDate(2024, 2, 20), 2));
        auto o = ios();
        // The statement's date is text in day/month/year order, and it lies after every date used
        // in this test.
        o->setDatum(QStringLiteral("31/12/2024"));
        Money saldo;
        const QStringList pre = izvodP1(*o, &saldo);
        QVERIFY2(pre == (QStringList{"xxxxx IZV-1|0.00|500.00", "F000001|247.05|0.00"}), qPrintable(pre.join(u';')));
        QCOMPARE(saldo, saldoKnjige());
        // These are taken before the refused link, so the comparison after it shows that neither
        // the records nor the ledger were touched.
        const QStringList zapisiPre = zapisi(), linijePre = linije();

        ado::Bookmarks rn, upl;
        // Five characters of F000001 are F0000, which would equally fit F000002, so a link stored
        // at this length could not be told apart from one to another invoice.
        o->setZatvaraNa(5);
        ucitaj(*o, QStringLiteral("P1"), rn, upl);
        o->Povezi(rn, upl, *Money::parse(QStringLiteral("247.05")), *Money::parse(QStringLiteral("500")));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Račun F000001 ima 7 znakova, a zatvaranje je na 5 (F0000), što važi za više "
                                            "računa. Veza nije upisana: povećajte \"Zatvaranje na\" na najmanje 7.")});
        // The refusal is a message to the user and not an error, so no report is expected.
        QCOMPARE(izvestajaOGresci(), 0);
        QCOMPARE(zapisi(), zapisiPre);
        QCOMPARE(linije(), linijePre);

        messages.clear();
        // Seven is the full length of the number and the least value the message asks for.
        o->setZatvaraNa(7);
        // Loaded once more so that the second attempt starts from fresh lists and bookmarks.
        ucitaj(*o, QStringLiteral("P1"), rn, upl);
        o->Povezi(rn, upl, *Money::parse(QStringLiteral("247.05")), *Money::parse(QStringLiteral("500")));
        QVERIFY(messages.texts().isEmpty());
        // The invoice is paid and leaves the statement; the rest of the advance stays open.
        QCOMPARE(izvodP1(*o, &saldo), (QStringList{"xxxxx IZV-1|0.00|252.95"}));
        QCOMPARE(zapisi(), (QStringList{"P1|xxxxx IZV-1|252.95|2024-02-20|2024-02-20|0|2",
                                        "P1|F000001|247.05|2024-02-20|2024-03-10|1|2"}));
        // The paid invoice and its link of 247.05 cancel out, so the balance is now the open rest
        // alone: 0 - 252.95.
        QCOMPARE(saldo, saldoKnjige());

        // BrisiVeze is given only the document, so the account and the partner come from the
        // object.
        o->setPartner(QStringLiteral("P1"));
        o->BrisiVeze(QStringLiteral("F000001"));
        const QStringList posle = izvodP1(*o, &saldo);
        // The link of 247.05 and the rest of 252.95 must be one open payment of 500 again,
        // otherwise the statement would show two rows instead of the original one.
        QVERIFY2(posle == pre, qPrintable(posle.join(u';')));
        QCOMPARE(saldo, saldoKnjige());
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // An invoice of 100 paid by 60 and 40 is set up directly in the tables and then unlinked, so
    // this test does not depend on Povezi.
    void brisiVeze()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("60"),
                       QDate(2024, 3, 12)));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-2"), QStringLiteral("0"), QStringLiteral("40"),
                       QDate(2024, 3, 13)));
        // A linked record as the linking tests expect it: the invoice's number and due date, the
        // payment's own date and Dnevnik, and status 1.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("60"), QDate(2024, 3, 12), 2, 1,
                      QStringLiteral("UplateKup"), QStringLiteral("2040"), QDate(2024, 3, 10)));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("40"), QDate(2024, 3, 13), 3, 1,
                      QStringLiteral("UplateKup"), QStringLiteral("2040"), QDate(2024, 3, 10)));
        QVERIFY(izvrsi({QStringLiteral("UPDATE Promet SET Zatv = 1, Ios = 7"),
                        QStringLiteral("UPDATE Promet SET Uplata = 100 WHERE Dnevnik = 1")}));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        // The records no longer hold the payments' documents, just F-1. The names IZV-1 and IZV-2
        // expected below can be found through Dnevnik 2 and 3 in the ledger, and the due date goes
        // back to the payment date.
        o->BrisiVeze(QStringLiteral("F-1"));
        // Each record is again the open payment it came from.
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P1|xxxxx IZV-1|60|2024-03-12|2024-03-12|0|2"),
                                        QStringLiteral("P1|xxxxx IZV-2|40|2024-03-13|2024-03-13|0|3")}));
        // Ios must become null and not zero; COALESCE shows null as -1 so that the two can be told
        // apart.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, round_he(Uplata, 2), Zatv, COALESCE(Ios, -1) FROM Promet "
                                       "ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("F-1|0|0|-1"), QStringLiteral("IZV-1|0|0|-1"), QStringLiteral("IZV-2|0|0|-1")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // An older layout's payment column of 20 characters, narrower than the
    // ledger's document: the rest the link leaves open and the payment
    // the unlink gives back are cut to the same width, so they join again
    // into one open record of the whole payment.
    void brisiVezeUzaKolona()
    {
        // The payment table is built again with a shorter document column, then a payment of 250
        // is linked to an invoice of 100 and unlinked. If the two names were cut differently, two
        // open records would remain in place of one.
        VRK_REQUIRE_DB(baza());
        QVERIFY(izvrsi({QStringLiteral("DROP TABLE UplateKup")}));
        // The statements come from the template, so everything but the width of Dokument matches
        // the table of the current dialect. They are taken as copies because the text is changed
        // before it runs.
        for (const db::TableDef& t : db::templates::openItemsTables())
            if (t.name() == QLatin1String("UplateKup"))
                for (QString sql : t.createStatements(con().dialect())) {
                    sql.replace(QStringLiteral("Dokument VARCHAR(30)"), QStringLiteral("Dokument VARCHAR(20)"));
                    QVERIFY2(con().execute(sql), qPrintable(sql + u' ' + con().lastErrorText()));
                }
        const QString izvod = QStringLiteral("Izvod 12/24 uplata P1");  // 21 characters
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija(QStringLiteral("P1"), izvod, QStringLiteral("0"), QStringLiteral("250"), QDate(2024, 3, 12)));
        // The prefix takes 6 of the 20 characters, leaving 14 for the document: "xxxxx Izvod 12/24
        // up". Uncut, the name would have 27.
        const QString otvorena = (QStringLiteral("xxxxx ") + izvod).left(20);
        QVERIFY(zapis(QStringLiteral("P1"), otvorena, QStringLiteral("250"), QDate(2024, 3, 12), 2));
        auto o = ios();
        ado::Bookmarks rn, upl;
        ucitaj(*o, QStringLiteral("P1"), rn, upl);
        o->Povezi(rn, upl, *Money::parse(QStringLiteral("100")), *Money::parse(QStringLiteral("250")));
        // 250 - 100 leaves 150 under the same cut name that the open record had before the link.
        QCOMPARE(zapisi(), (QStringList{"P1|" + otvorena + "|150|2024-03-12|2024-03-12|0|2",
                                        "P1|F-1|100|2024-03-12|2024-03-10|1|2"}));

        o->setPartner(QStringLiteral("P1"));
        o->BrisiVeze(QStringLiteral("F-1"));
        // The 100 given back by the link joins the open 150 because both carry the same cut name
        // and Dnevnik 2.
        QCOMPARE(zapisi(), QStringList{"P1|" + otvorena + "|250|2024-03-12|2024-03-12|0|2"});
        // The ledger keeps the full document of 21 characters; the cut applies to the payment
        // record alone.
        QCOMPARE(linije(), (QStringList{"F-1|0|0", izvod + "|0|0"}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Deletes the records of one partner after a confirmation. P2 has the same data as P1 and must
    // come through unchanged in the records, the ledger and the invoice flags.
    void brisiUplate()
    {
        VRK_REQUIRE_DB(baza());
        // Only the goods invoices are kept here: the other tables are passed over.
        QVERIFY(napravi({QStringLiteral("Racun0")}));
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Partner, Placeno) VALUES "
                                       "(1, 'F-1', 'P1', 1), (2, 'F-2', 'P2', 1)")}));
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("F-2"), QStringLiteral("100"), QStringLiteral("0"),
                       QDate(2024, 3, 1)));
        // No ledger line here has Dnevnik 9, so the reset of P1's line checked below cannot depend
        // on that number.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QDate(2024, 3, 12), 9, 1));
        QVERIFY(zapis(QStringLiteral("P2"), QStringLiteral("F-2"), QStringLiteral("100"), QDate(2024, 3, 12), 9, 1));
        QVERIFY(izvrsi({QStringLiteral("UPDATE Promet SET Zatv = 1, Uplata = 100, Ios = 3")}));
        // The object stands on 4350 while the call gets an empty account. BrisiUplate is expected
        // to choose 2040, the value baza() puts in KontoKupci, and to hand it back through konto.
        auto o = ios(QStringLiteral("4350"));
        const QStringList pre = zapisi();
        QString konto;
        // Answers are set before the call that asks for them. With No, the records stay and konto
        // is not filled in either.
        messages.answer(MsgNo);
        o->BrisiUplate(konto, QStringLiteral("P1"));
        QCOMPARE(messages.titles(), QStringList({QStringLiteral("Brisanje IOS-a")}));
        QVERIFY(messages.texts().first().endsWith(QStringLiteral("\nDA LI STE SIGURNI DA ŽELITE BRISANJE")));
        QCOMPARE(zapisi(), pre);
        QCOMPARE(konto, QString());

        messages.answer(MsgYes);
        o->BrisiUplate(konto, QStringLiteral("P1"));
        QCOMPARE(konto, QStringLiteral("2040"));
        QCOMPARE(zapisi(), QStringList({QStringLiteral("P2|F-2|100|2024-03-12|2024-03-12|1|9")}));
        // P1's line loses its paid amount, closed flag and Ios, while P2's line keeps the 100, 1
        // and 3 set above.
        QCOMPARE(redovi(QStringLiteral("SELECT Partner, round_he(Uplata, 2), Zatv, COALESCE(Ios, -1) FROM Promet "
                                       "ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("P1|0|0|-1"), QStringLiteral("P2|100|1|3")}));
        // The paid flag on the invoice follows the deleted record: F-1 drops to 0 and F-2 stays at
        // 1.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Placeno FROM Racun0 ORDER BY Broj")),
                 QStringList({QStringLiteral("F-1|0"), QStringLiteral("F-2|1")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The Placeno flags are rebuilt from the payment records, first for one partner, then for the
    // whole account, and then with a failure that must undo everything.
    void azurirajVeze()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(napravi({QStringLiteral("Racun0"), QStringLiteral("Izlaz0"), QStringLiteral("ira")}));
        // The starting flags are chosen to be wrong: F-1 and F-100001 have a paid record but flag
        // 0, while F-2 and F-3 have flag 1 without being fully paid on account 2040.
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Partner, Placeno) VALUES (1, 'F-1', 'P1', 0), "
                                       "(2, 'F-2', 'P1', 1), (3, 'F-100001', 'P1', 0), (4, 'F-3', 'P2', 1)")}));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QDate(2024, 3, 12), 9, 1));
        // Status 3 is a part payment, so it must not count as paid; F-2 is expected to lose its
        // flag.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-2"), QStringLiteral("50"), QDate(2024, 3, 12), 9, 3));
        // The record holds F-100, the first five characters of F-100001, and that is enough to
        // mark the longer number as paid.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("F-100"), QStringLiteral("50"), QDate(2024, 3, 12), 9, 1));
        // This record is on account 2041, so it says nothing about 2040, and F-3 ends up unpaid.
        QVERIFY(zapis(QStringLiteral("P2"), QStringLiteral("F-3"), QStringLiteral("50"), QDate(2024, 3, 12), 9, 1,
                      QStringLiteral("UplateKup"), QStringLiteral("2041")));
        const QString stanje = QStringLiteral("SELECT Dokument, Placeno FROM Racun0 ORDER BY Broj");
        auto o = ios();
        QString konto;
        // With a partner given, only P2's invoice changes, from 1 to 0. P1's wrong flags stay as
        // they are until the next call.
        o->AzurirajVeze(konto, QStringLiteral("P2"));
        QCOMPARE(konto, QStringLiteral("2040"));
        QCOMPARE(redovi(stanje), QStringList({QStringLiteral("F-1|0"), QStringLiteral("F-2|1"), QStringLiteral("F-100001|0"),
                                              QStringLiteral("F-3|0")}));
        // Without a partner the whole account is rebuilt; konto still holds the 2040 filled in by
        // the first call.
        o->AzurirajVeze(konto);
        QCOMPARE(redovi(stanje), QStringList({QStringLiteral("F-1|1"), QStringLiteral("F-2|0"), QStringLiteral("F-100001|1"),
                                              QStringLiteral("F-3|0")}));
        QCOMPARE(izvestajaOGresci(), 0);

        // A failure on the last table leaves every flag as it was.
        QVERIFY(izvrsi({QStringLiteral("UPDATE Racun0 SET Placeno = 1 WHERE Broj = 2"),
                        QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, Partner) "
                                       "VALUES (1, 1, '2024-03-01', 'F-1', 'P1')")}));
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'odbijeno'; "
                                           "END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON ira FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON ira BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        // The wrong flag of F-2 is part of this snapshot. Finding it still there shows that the
        // change to Racun0 was undone when ira failed.
        const QStringList pre = redovi(stanje);
        o->AzurirajVeze(konto);
        QCOMPARE(redovi(stanje), pre);
        QCOMPARE(izvestajaOGresci(), 1);
    }

    // On a suppliers account the costings follow the records by the
    // supplier's invoice number, the received invoices by their document.
    void azurirajVezeDobavljaci()
    {
        // Two tables with different key and flag columns are brought in line with the same
        // records: BrFakture and Placeno in Kalk0, Dokument and Placen in ura.
        VRK_REQUIRE_DB(baza());
        QVERIFY(napravi({QStringLiteral("Kalk0"), QStringLiteral("ura")}));
        // In Kalk0 the document K-1 differs from the supplier's number UF-7, so a match on the
        // wrong column would leave the flag at 0. In ura, UF-9 is marked as paid without any
        // record and must be cleared.
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, BrFakture, Partner, Placeno) VALUES "
                                       "(1, 'K-1', 'UF-7', 'D1', 0), (2, 'K-2', 'UF-8', 'D1', 1)"),
                        QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Dokument, Partner, Placen) VALUES "
                                       "(1, 1, '2024-03-01', 'UF-8', 'D1', 0), (1, 2, '2024-03-01', 'UF-9', 'D1', 1)")}));
        QVERIFY(zapis(QStringLiteral("D1"), QStringLiteral("UF-7"), QStringLiteral("100"), QDate(2024, 3, 12), 9, 1,
                      QStringLiteral("UplateDob"), QStringLiteral("4350")));
        QVERIFY(zapis(QStringLiteral("D1"), QStringLiteral("UF-8"), QStringLiteral("100"), QDate(2024, 3, 12), 9, 1,
                      QStringLiteral("UplateDob"), QStringLiteral("4350")));
        auto o = ios(QStringLiteral("4350"));
        QString konto;
        o->AzurirajVeze(konto, QStringLiteral("D1"));
        // The empty account comes back as 4350, the account the object stands on.
        QCOMPARE(konto, QStringLiteral("4350"));
        QCOMPARE(redovi(QStringLiteral("SELECT BrFakture, Placeno FROM Kalk0 ORDER BY Broj")),
                 QStringList({QStringLiteral("UF-7|1"), QStringLiteral("UF-8|1")}));
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Placen FROM ura ORDER BY RedBroj")),
                 QStringList({QStringLiteral("UF-8|1"), QStringLiteral("UF-9|0")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Order 7 with lines up to 12; line 5 pays 300 spread by three records.
    void prepis_data()
    {
        // The same check runs for both kinds of account; they differ in the payment table and in
        // the side of the ledger that holds the payment.
        QTest::addColumn<bool>("kupci");
        QTest::newRow("kupci") << true;
        QTest::newRow("dobavljaci") << false;
    }
    // A ledger line of 300 is replaced by one line per record, and the records are tied to the new
    // lines.
    void prepis()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(bool, kupci);
        const QString konto = kupci ? QStringLiteral("2040") : QStringLiteral("4350");
        const QString tab = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
        for (int i = 1; i <= 12; ++i) {
            if (i == 5)
                QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-3"), kupci ? QStringLiteral("0") : QStringLiteral("300"),
                               kupci ? QStringLiteral("300") : QStringLiteral("0"), QDate(2024, 3, 12), QVariant(), konto,
                               QStringLiteral("7"), i, QStringLiteral("Izvod 3")));
            else
                QVERIFY(linija(QStringLiteral("P0"), QStringLiteral("X-%1").arg(i), QStringLiteral("1"), QStringLiteral("0"),
                               QDate(2024, 3, 1), QVariant(), QStringLiteral("2040"), QStringLiteral("7"), i));
        }
        const int dn = 5;
        // The three records add up to the line's 300 (100 + 150 + 50). Each has its own due date,
        // which lets the check see that the new lines take it from the record.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("100"), QDate(2024, 3, 12), dn, 1, tab, konto,
                      QDate(2024, 3, 1)));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("B"), QStringLiteral("150"), QDate(2024, 3, 12), dn, 1, tab, konto,
                      QDate(2024, 3, 2)));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("C"), QStringLiteral("50"), QDate(2024, 3, 12), dn, 3, tab, konto,
                      QDate(2024, 3, 3)));
        // A line of one record is left alone.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-4"), QStringLiteral("0"), QStringLiteral("80"),
                       QDate(2024, 3, 12), QVariant(), konto, QStringLiteral("8"), 1));
        // IZV-4 is the thirteenth line written, hence Dnevnik 13. Its single record of 80 already
        // covers the whole line.
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("D"), QStringLiteral("80"), QDate(2024, 3, 12), 13, 1, tab, konto));

        auto o = ios(konto);
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QString());
        // Two questions are asked before anything is rewritten, and each needs its own answer.
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        o->PrepisIosaNaKartice();
        QCOMPARE(messages.texts().size(), 2);
        // The empty end of the range is filled in on the object itself with the start, P1.
        QCOMPARE(o->Partner2(), QStringLiteral("P1"));
        // The new lines' text is "UU", the amount of the replaced line and its old text. The
        // decimal sign comes from the default locale, so the expected text is built with it and
        // not fixed.
        const QString opis = QStringLiteral("UU 300") + QLocale().decimalPoint() + QStringLiteral("00 Izvod 3");
        // Gives the debit and credit columns of a new line: for the 100 it yields 0|100 on a
        // customers account and 100|0 on a suppliers account.
        const QString strana = kupci ? QStringLiteral("0|%1") : QStringLiteral("%1|0");
        // New lines are numbered after the highest in the order, 13 to 15, in the order of the
        // records. They keep the payment's date and take the document and due date from the
        // record.
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Dokument, Datum, Valuta, round_he(Duguje, 2), "
                                       "round_he(Potrazuje, 2), Opis FROM Promet WHERE Nalog = '7' AND RedBroj > 12 "
                                       "ORDER BY RedBroj")),
                 QStringList({QStringLiteral("13|%1|P1|A|2024-03-12|2024-03-01|%2|%3").arg(konto, strana.arg(100), opis),
                              QStringLiteral("14|%1|P1|B|2024-03-12|2024-03-02|%2|%3").arg(konto, strana.arg(150), opis),
                              QStringLiteral("15|%1|P1|C|2024-03-12|2024-03-03|%2|%3").arg(konto, strana.arg(50), opis)}));
        // The original line must be gone, otherwise the payment would be in the ledger twice: 300
        // and again 100 + 150 + 50.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Dnevnik = 5")), QStringLiteral("0"));
        QCOMPARE(redovi(QStringLiteral("SELECT U.Dokument, P.RedBroj, P.Nalog, U.Status FROM %1 U JOIN Promet P "
                                       "ON P.Dnevnik = U.Dnevnik ORDER BY U.IOS")
                            .arg(tab)),
                 QStringList({QStringLiteral("A|13|7|1"), QStringLiteral("B|14|7|1"), QStringLiteral("C|15|7|3"),
                              QStringLiteral("D|1|8|1")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Checks that several lines of one order are rewritten in one run with numbers that do not
    // collide, and that a line whose records do not match its amount is kept and reported.
    void prepisGrupe()
    {
        VRK_REQUIRE_DB(baza());
        // Two distributed lines in one order, one whose records do not add up.
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("100"),
                       QDate(2024, 3, 12)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("IZV-2"), QStringLiteral("0"), QStringLiteral("90"),
                       QDate(2024, 3, 12)));
        QVERIFY(linija(QStringLiteral("P2"), QStringLiteral("IZV-3"), QStringLiteral("0"), QStringLiteral("70"),
                       QDate(2024, 3, 12)));
        for (const auto& [p, d, iznos, dn] : QList<std::tuple<const char*, const char*, const char*, int>>{
                 {"P1", "A", "60", 1}, {"P1", "B", "40", 1}, {"P2", "C", "50", 2}, {"P2", "D", "40", 2},
                 {"P2", "E", "50", 3}, {"P2", "F", "10", 3}})
            QVERIFY(zapis(QString::fromLatin1(p), QString::fromLatin1(d), QString::fromLatin1(iznos), QDate(2024, 3, 12), dn));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QStringLiteral("P2"));
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        o->PrepisIosaNaKartice();
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Partner, Dokument, round_he(Potrazuje, 2) FROM Promet ORDER BY RedBroj")),
                 QStringList({QStringLiteral("3|P2|IZV-3|70"), QStringLiteral("4|P1|A|60"), QStringLiteral("5|P1|B|40"),
                              QStringLiteral("6|P2|C|50"), QStringLiteral("7|P2|D|40")}));
        QVERIFY(messages.texts().last().endsWith(QStringLiteral("\n1/3 IZV-3")));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // One payment of 100 with two records that add up to it, so it would be rewritten whenever the
    // call goes through. Each case below stops it at a different point.
    void prepisRubovi()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija(QStringLiteral("P1"), QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("100"),
                       QDate(2024, 3, 12)));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("60"), QDate(2024, 3, 12), 1));
        QVERIFY(zapis(QStringLiteral("P1"), QStringLiteral("B"), QStringLiteral("40"), QDate(2024, 3, 12), 1));
        auto o = ios();
        // No partner: a box and nothing else.
        o->PrepisIosaNaKartice();
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("Morate zadati opseg partnera od ili jednog partnere")}));
        // No to the second question.
        messages.clear();
        o->setPartner(QStringLiteral("P1"));
        messages.answer(MsgYes);
        // The first Yes alone must not be enough: both boxes appear and the ledger still has its
        // one line.
        messages.answer(MsgNo);
        o->PrepisIosaNaKartice();
        QCOMPARE(messages.titles(), QStringList({QStringLiteral("IOS"), QStringLiteral("IOS")}));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("1"));
        // A range that ends before it starts.
        messages.clear();
        // Both questions are answered Yes, so the empty range is what stops the rewrite, and the
        // user gets a message that there is nothing to rewrite.
        o->setPartner(QStringLiteral("P2"));
        o->setPartner2(QStringLiteral("P1"));
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        o->PrepisIosaNaKartice();
        QCOMPARE(messages.texts().last(), QStringLiteral("Nema uplata koje bi se mogle prepisati na kartice, to znači da su "
                                                         "sve uplate rasporedjene na IOS-u isto kao na karticama"));
        // A failure after the new lines leaves the ledger and the records as they were.
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'odbijeno'; "
                                           "END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE DELETE ON Promet FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE DELETE ON Promet BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        // Every column is compared, so a leftover new line or a changed value in the old one would
        // both be noticed.
        const QStringList linijePre = redovi(QStringLiteral("SELECT * FROM Promet ORDER BY Dnevnik"));
        const QStringList zapisiPre = zapisi();
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QStringLiteral("P1"));
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        // The new lines go in before the old one is deleted, so the refused delete has to take
        // them back out and return the records to their old Dnevnik.
        o->PrepisIosaNaKartice();
        QCOMPARE(izvestajaOGresci(), 1);
        QCOMPARE(redovi(QStringLiteral("SELECT * FROM Promet ORDER BY Dnevnik")), linijePre);
        QCOMPARE(zapisi(), zapisiPre);
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code is included
// below it, where the class is already known.
VRK_TEST_MAIN(TstIosPovezi)
#include "tst_iospovezi.moc"
