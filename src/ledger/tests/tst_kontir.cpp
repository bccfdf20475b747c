// The automatic posting object on SQLite and PostgreSQL: goods documents in,
// exact automatic-order lines and VAT-book rows out; the line writer's
// rounding, numbering and partner rules; re-posting, un-posting, failures.
#include "KontirFixture.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/Views.h"
#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"

#include "core/settings/Konfiguracija.h"

#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {
// The posting date feeds the order number. With order kind 20 the expected number is 200305, kind
// followed by month and day, and the reposting test's 6 March gives 200306. Changing this date
// breaks the numbers written out in the queries below.
const QDate kDan(2024, 3, 5);

// Another workstation: posts the inputs prvi..poslednji into the same order.
int radnik(const QStringList& args)
{
    // Positions follow the command line built in twoWorkstationsPostIntoOneOrder: 2 is the
    // dialect, 3 the connection spec, 4 and 5 the first and last protocol. Position 1 is the
    // switch that main tests, so the two argument lists have to change together.
    const int dialect = args.at(2).toInt();
    ado::Connection c;
    // Exit code 3 means the database did not open and 2 that a document was not posted. The parent
    // test shows standard error when the code is not 0, so the text printed here is what explains
    // a failed run.
    if (!c.open(args.at(3))) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastErrorText()));
        return 3;
    }
    // A child process starts with its own globals and no test fixture runs in it, so the
    // connection, dialect, year, default location and supplier account are set by hand before the
    // first posting. The connection is a local object and stays alive until the function returns,
    // which covers the whole loop.
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = args.at(3);
    db::runState().TipBaze = dialect;
    app::appState().Godina = QStringLiteral("2024");
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::konta().KontoDobavljaci = QStringLiteral("4330");
    // Both ends are included: 1 and 200 post two hundred documents. Each pass makes a new posting
    // object, so nothing held in one carries over to the next document, and the first refusal ends
    // the run.
    for (int p = args.at(4).toInt(); p <= args.at(5).toInt(); ++p) {
        ledger::Kontir k;
        const app::KontirIshod r = k.Knjizi(p, 125, kDan, QStringLiteral("01"), QStringLiteral("000001"),
                                            QStringLiteral("D-%1").arg(p), QDate(), QString(),
                                            QStringLiteral("F-%1").arg(p), Money(), Money(), QString(), Money());
        if (!r.proknjizeno()) {
            std::fprintf(stderr, "%d: %s\n", p, qPrintable(r.tekst));
            return 2;
        }
    }
    return 0;
}
} // namespace

// The tests share one fixture pointer that init fills and cleanup empties, so each test, and each
// of its data rows, starts on a newly prepared database. Most tests follow one path: write a goods
// document, post it through knjizi, then compare the ledger lines as text, including their order.
class TstKontir : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KontirFixture> f;

    // Derives the document number D-n and the invoice number F-n from the protocol, which is why
    // expected rows can name F-1 or D-9. The invoice amount and its VAT default to zero, so the
    // supplier's credit in those tests comes from the goods lines; a test that wants invoice
    // amounts passes both.
    app::KontirIshod knjizi(ledger::Kontir& k, int protokol, int promena, const QString& objekat,
                            const QString& partner = QStringLiteral("000001"), const QString& uObjekat = QString(),
                            Money iznosRac = Money(), Money iznosPdv = Money(), const QDate& datum = kDan)
    {
        return k.Knjizi(protokol, promena, datum, objekat, partner, QStringLiteral("D-%1").arg(protokol),
                        QDate(2024, 4, 4), uObjekat, QStringLiteral("F-%1").arg(protokol), iznosRac, iznosPdv,
                        QString(), Money());
    }
    // The parse result is dereferenced without a check, so the argument has to be a well-formed
    // amount. Building amounts from text keeps them decimal: 0.54 does not pass through a double
    // on the way.
    static Money m(const char* t) { return *Money::parse(QLatin1String(t)); }

private slots:
    // Global data: QtTest repeats the test functions for each row added here, and init reads the
    // row's dialect. A test that needs the number itself fetches it with QFETCH_GLOBAL, as the
    // workstation test does to hand it to its children.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KontirFixture>();
        // A failed preparation ends in one of two ways. PostgreSQL without a configured server is
        // a skip, because the machine simply lacks it; a failure on another dialect, or with a
        // server configured, is a real failure. The fixture is dropped first in both cases, since
        // both macros return from init.
        if (!f->pripremiKontir(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        // Both engines are withdrawn by name while the fixture still exists. In the opposite order
        // they would stay registered for a moment after the fixture had been destroyed.
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        f.reset();
    }

    // ---- goods documents ---------------------------------------------------------

    void goodsDocuments_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("uObjekat");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("ulazni");
        // The three numbers change meaning with the direction. An input reads them as selling
        // value, purchase value and rebate; an output as selling value, VAT and purchase value.
        // The flag ulazni decides which fixture method receives them.
        QTest::addColumn<QList<double>>("iznosi");   // PV/NV/R for inputs, PV/P/NV for outputs
        QTest::addColumn<QStringList>("ocekivano");

        // An expected line reads account, debit, credit, partner and cost centre, with a dash for
        // no partner. Here the supplier gets 80 - 5 = 75, stock takes the selling value 120 and
        // the margin is 120 - 75 = 45, so 120 stands against 75 + 45.
        QTest::newRow("input at selling prices") << 125 << "01" << "" << "000001" << true << QList<double>{120, 80, 5}
                                                 << QStringList{"4330 0.00 75.00 000001 01", "1320 120.00 0.00 - 01",
                                                                "1329 0.00 45.00 - 01"};
        // At purchase prices stock takes 80 rather than 120, and the 5 of rebate goes to 1319 in
        // place of a margin: 80 = 75 + 5. The stock line carries P02, the location's analytic
        // code, where the selling-price location's 1320 has none.
        QTest::newRow("input at purchase prices") << 125 << "02" << "" << "000001" << true << QList<double>{120, 80, 5}
                                                  << QStringList{"4330 0.00 75.00 000001 02", "1310 80.00 0.00 P02 02",
                                                                 "1319 0.00 5.00 - 02"};
        // A receipt record moves a selling-price location's stock account as
        // its stock, at the selling value, its margin as an input's.
        QTest::newRow("receipt record 135") << 135 << "01" << "" << "000001" << true << QList<double>{120, 80, 5}
                                            << QStringList{"1320 120.00 0.00 - 01", "1329 0.00 45.00 - 01",
                                                           "9000 -75.00 0.00 - 01"};
        // The giving location is relieved by a negative debit of 80, not by a credit. The debits
        // come to 120 - 80 = 40 and the credit to 45; the gap of 5 is the rebate, and for this
        // reason the balance check further down leaves type 110 out.
        QTest::newRow("internal input 110") << 110 << "01" << "02" << "000001" << true << QList<double>{120, 80, 5}
                                            << QStringList{"1310 -80.00 0.00 P02 02", "1320 120.00 0.00 - 01",
                                                           "1329 0.00 45.00 - 01"};
        // Out of a location kept at selling prices an output charges the
        // purchase value of its goods and takes their margin off the margin
        // account, which keeps the margin of the goods still in stock.
        QTest::newRow("output to various customers") << 215 << "01" << "" << "0000" << false
                                                     << QList<double>{121, 21, 70}
                                                     << QStringList{"1320 0.00 121.00 - 01", "5010 70.00 0.00 - 01", "1329 51.00 0.00 - 01"};
        // With a named customer the stock side is joined by the sale: 121 owed, of which 21 is VAT
        // and 100 revenue. Debits are 70 + 51 + 121 = 242 and credits 121 + 21 + 100 = 242. The
        // row for partner 0000 stops after the first three lines.
        QTest::newRow("output 215") << 215 << "01" << "" << "000001" << false << QList<double>{121, 21, 70}
                                    << QStringList{"1320 0.00 121.00 - 01", "5010 70.00 0.00 - 01",
                                                   "1329 51.00 0.00 - 01", "2020 121.00 0.00 000001 01", "4700 0.00 21.00 - 01",
                                                   "6120 0.00 100.00 - 01"};
        // A services location has no stock to relieve, so the 70 of purchase value appears nowhere
        // and just the sale is posted, with its revenue on 6130. The lines still balance: 121 = 21
        // + 100.
        QTest::newRow("output at a services location") << 215 << "05" << "" << "000001" << false
                                                       << QList<double>{121, 21, 70}
                                                       << QStringList{"2020 121.00 0.00 000001 05", "4700 0.00 21.00 - 05",
                                                                      "6130 0.00 100.00 - 05"};
        // The purchase value stands as a negative credit on 132099, so the credits net to 50 - 30
        // = 20, which is the margin debited on 1329.
        QTest::newRow("226 without the client option") << 226 << "01" << "" << "0000" << false
                                                       << QList<double>{50, 0, 30}
                                                       << QStringList{"1320 0.00 50.00 - 01", "132099 0.00 -30.00 - 01",
                                                                      "1329 20.00 0.00 - 01"};
        // Stock kept at purchase prices leaves at 30, although the document's selling value is 50.
        // With no margin in that stock there is no margin line, and the two lines cancel out.
        QTest::newRow("227 at a purchase-price location") << 227 << "02" << "01" << "000001" << false
                                                          << QList<double>{50, 0, 30}
                                                          << QStringList{"1310 0.00 30.00 P02 02", "5010 30.00 0.00 - 01"};
        // The default location's VAT takes no suffix, as its stock account;
        // any other location's VAT takes its code.
        QTest::newRow("write-off") << 505 << "01" << "" << "" << false << QList<double>{60, 10, 40}
                                   << QStringList{"1320 0.00 60.00 - 01", "9000 50.00 0.00 - 01", "1329 20.00 0.00 - 01",
                                                  "4700 0.00 10.00 - 01"};
        // The figures repeat the write-off at 01: 60 - 10 = 50 to the transfer account and 60 - 40
        // = 20 off the margin, so 70 stands on both sides. What changes is the VAT account, 4700
        // followed by the code A01.
        QTest::newRow("write-off at another location")
            << 505 << "A01" << "" << "" << false << QList<double>{60, 10, 40}
            << QStringList{"1320 0.00 60.00 - A01", "9000 50.00 0.00 - A01", "1329 20.00 0.00 - A01",
                           "4700A01 0.00 10.00 - A01"};
    }
    void goodsDocuments()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, uObjekat);
        QFETCH(QString, partner);
        QFETCH(bool, ulazni);
        QFETCH(QList<double>, iznosi);
        QFETCH(QStringList, ocekivano);
        // The document has to be in the database before posting, because the posting call receives
        // the protocol and the header values but no goods lines or goods values.
        QVERIFY(ulazni ? f->ulaz(1, promena, objekat, iznosi[0], iznosi[1], iznosi[2], uObjekat)
                       : f->izlaz(1, promena, objekat, iznosi[0], iznosi[1], iznosi[2], uObjekat));
        auto k = f->kontir();
        const app::KontirIshod r = knjizi(*k, 1, promena, objekat, partner, uObjekat);
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        // The lists are compared element by element, so a change in the order in which the posting
        // writes its lines fails here even when every amount is right.
        QCOMPARE(f->stavke(1), ocekivano);
        // Every document balances on its own.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("1"));
        // Type 110 is left out because its expected lines do not meet: 40 in debit against 45 in
        // credit.
        if (promena != 110)
            QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
    }


    // A transfer typed as its receipt (127, or the goods window's internal
    // receipt 133 and material transfer 147) takes its goods off the
    // sending location at the value its paired output carries there: one
    // kept at selling prices is credited its selling value and its margin
    // account debited by what lies between that and the receipt's purchase
    // value; one kept at purchase prices, or one without a pair, gives the
    // purchase value the receipt takes.  The sending location's lines carry
    // its own code as cost centre and its own analytic code.
    void transferOutOfAnotherLocation_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<double>("cenaPara");   // 0: no paired output
        QTest::addColumn<QStringList>("ocekivano");
        // Three receipt types go through the same three cases and must give identical lines. The
        // type number in front of each row name keeps the nine names apart.
        for (int promena : {127, 133, 147}) {
            const QByteArray v = QByteArray::number(promena) + ' ';
            // The sending location gives up its 3.00 of selling value and 1.00 of margin, 3 - 2,
            // and the receiving one takes the goods at 2.00. Debits 1 + 2 equal the credit of 3.
            QTest::newRow(v + "from a location at selling prices")
                << promena << "02" << "01" << 3.0
                << QStringList{"1320 0.00 3.00 - 01", "1329 1.00 0.00 - 01", "1310 2.00 0.00 P02 02"};
            // The direction reversed: stock leaves at its purchase value of 2.00 and arrives at
            // 3.00, so the receiving location books 1.00 of new margin. The sending side has no
            // margin account to touch.
            QTest::newRow(v + "from a location at purchase prices")
                << promena << "01" << "02" << 2.0
                << QStringList{"1310 0.00 2.00 P02 02", "1320 3.00 0.00 - 01", "1329 0.00 1.00 - 01"};
            // With no paired output there is no selling value to read, so 1320 is credited 2.00,
            // the purchase value, and no margin line follows although the location keeps selling
            // prices.
            QTest::newRow(v + "without a paired output")
                << promena << "02" << "01" << 0.0 << QStringList{"1320 0.00 2.00 - 01", "1310 2.00 0.00 P02 02"};
        }
    }
    void transferOutOfAnotherLocation()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(double, cenaPara);
        QFETCH(QStringList, ocekivano);
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(promena, "Prenos", 20, 'U', true, false, true)}));
        // One piece bought at 2.00, at a selling price of 3.00 where the
        // receiving location keeps its stock at selling prices.
        test::KontirFixture::Linija ulaz;
        ulaz.ulaz = 1;
        ulaz.nabCena = 2;
        // The receipt's price depends on the receiving location: 3 gives location 01 a margin of
        // 1.00 over the purchase price, while 2 at the other location leaves nothing between price
        // and cost.
        ulaz.cena = objekat == QLatin1String("01") ? 3 : 2;
        QVERIFY(f->dokument(1, promena, objekat, {ulaz}, izObjekta));
        // Zero stands for no pair. Otherwise a 227 output is written at the sending location with
        // the price the row asks for. It is stored but not posted here, so the ledger lines
        // compared below come from the receipt alone.
        if (cenaPara != 0) {
            test::KontirFixture::Linija izlaz;
            izlaz.izlaz = 1;
            izlaz.nabCena = 2;
            izlaz.cena = cenaPara;
            QVERIFY(f->dokument(2, 227, izObjekta, {izlaz}, objekat));
            // Protokol1 on the receipt holds the protocol of its output, and this link is what
            // makes the two documents a pair for the posting. It is written after both documents
            // exist.
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Protokol1 = 2 WHERE Protokol = 1")}));
        }
        auto k = f->kontir();
        // For a receipt the other-location argument holds the place the goods come from; for an
        // output, as in the next test, it holds the place they go to.
        const app::KontirIshod r = knjizi(*k, 1, promena, objekat, QStringLiteral("000001"), izObjekta);
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        // Checked apart from proknjizeno, so an imbalance reported in this field fails the test
        // with its own text before the lines are compared.
        QVERIFY2(r.neuravnotezen.isEmpty(), qPrintable(r.neuravnotezen));
        QCOMPARE(f->stavke(1), ocekivano);
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
    }
    // An output into another location (233) of a warehouse kept at selling
    // prices: it gives its goods at its selling value and its margin
    // account gives up their margin; a warehouse kept at selling prices
    // takes them in at the value of the input the output made there, its
    // margin on its own margin account; one kept at purchase prices at the
    // purchase value.  Without an input, as before: the selling value.  The
    // receiving location's lines carry its own code as cost centre.
    void transferIntoAnotherLocation_data()
    {
        QTest::addColumn<QString>("uObjekat");
        QTest::addColumn<double>("cenaPara");   // 0: no paired input
        QTest::addColumn<QStringList>("ocekivano");
        // Each warehouse settles its own margin: 1329 gives up 3 - 2 = 1.00 and 1349 takes on
        // 1.00. The debits 3 + 1 meet the credits 3 + 1.
        QTest::newRow("into a warehouse at selling prices")
            << "04" << 3.0
            << QStringList{"1320 0.00 3.00 - 01", "1340 3.00 0.00 - 04", "1349 0.00 1.00 - 04", "1329 1.00 0.00 - 01"};
        // The receiving price of 3.50 differs from the 3.00 given, and the new margin absorbs the
        // difference: 3.50 - 2.00 = 1.50. Debits 3.50 + 1.00 and credits 3.00 + 1.50 are both
        // 4.50.
        QTest::newRow("into one at selling prices, its input at another price")
            << "04" << 3.5
            << QStringList{"1320 0.00 3.00 - 01", "1340 3.50 0.00 - 04", "1349 0.00 1.50 - 04", "1329 1.00 0.00 - 01"};
        // At the receiving side the goods are worth 2.00, and the 1.00 taken off the sender's
        // margin makes up the rest of the 3.00 credited to stock.
        QTest::newRow("into a warehouse at purchase prices")
            << "02" << 2.0 << QStringList{"1320 0.00 3.00 - 01", "1310 2.00 0.00 P02 02", "1329 1.00 0.00 - 01"};
        // Nothing shows what margin the goods would carry at the other end, so both stock accounts
        // move by the same 3.00 and neither margin account is touched.
        QTest::newRow("without a paired input") << "04" << 0.0 << QStringList{"1320 0.00 3.00 - 01", "1340 3.00 0.00 - 04"};
    }
    void transferIntoAnotherLocation()
    {
        QFETCH(QString, uObjekat);
        QFETCH(double, cenaPara);
        QFETCH(QStringList, ocekivano);
        // Location 04 is added with stock account 1340 and margin account 1349, different from
        // 1320 and 1329 of location 01. With shared accounts the two margin lines could be told
        // apart by cost centre alone.
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(233, "Izlaz u drugi objekat", 21, 'I', true, false, true),
                           test::KontirFixture::vrsta(133, "Prijemnica interna", 20, 'U', true, false, true),
                           test::KontirFixture::objekat("04", "Magacin 2", 2, 0, "1340", "1349", "6140", "6145", "5040",
                                                        "", "")}));
        // One piece bought at 2.00 and kept at 3.00.
        test::KontirFixture::Linija izlaz;
        izlaz.izlaz = 1;
        izlaz.nabCena = 2;
        izlaz.cena = 3;
        QVERIFY(f->dokument(1, 233, QStringLiteral("01"), {izlaz}, uObjekat));
        if (cenaPara != 0) {
            test::KontirFixture::Linija ulaz;
            ulaz.ulaz = 1;
            ulaz.nabCena = 2;
            ulaz.cena = cenaPara;
            QVERIFY(f->dokument(2, 133, uObjekat, {ulaz}, QStringLiteral("01")));
            // The link is written on the output being posted and points at the input it made. The
            // receipts of the previous test hold it the other way round.
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Protokol1 = 2 WHERE Protokol = 1")}));
        }
        auto k = f->kontir();
        const app::KontirIshod r = knjizi(*k, 1, 233, QStringLiteral("01"), QStringLiteral("000001"), uObjekat);
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QVERIFY2(r.neuravnotezen.isEmpty(), qPrintable(r.neuravnotezen));
        QCOMPARE(f->stavke(1), ocekivano);
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
    }
    // Every internal type of a new firm-year, posted with another location
    // named in its header and again with none.  A transfer moves goods
    // between the two locations: the other one's accounts or the transit
    // account take them, so the two postings differ.  Every other internal
    // type only names the other location (a finished-goods receipt names
    // the material's warehouse, whose requisition took the material off
    // it; a write-off or a shortage names nothing it gives to anyone) and
    // posts exactly as with none: the receipt credits its own production
    // account, a write-off its own transfer account, and the other
    // location's stock account is never touched.
    void otherLocationOnlyNamedChangesNothing()
    {
        // The types for which naming another location must change the lines. A type missing from
        // this set is treated as one that just names the location, so a new transfer type in the
        // template fails below until it is added here.
        const QSet<int> prenosi{106, 107, 110, 111, 127, 130, 131, 133, 137, 147, // inputs the other location gives
                                207, 210, 226, 227, 233, 241, 242, 247};      // outputs it takes
        QStringList pogresno;
        // Collects the transfer types actually met in the template, for the comparison with
        // prenosi after the loop.
        QSet<int> prenosiUSablonu;
        int samoNaziva = 0, protokol = 0;
        // Writes one document, posts it and returns its lines. The protocol grows with each call
        // and the posting object is new, so the two postings of a type share neither a document
        // nor object state. The document is built with uObjekat too, not just posted with it.
        const auto knjiziSa = [&](int promena, bool ulaz, const QString& uObjekat) {
            ++protokol;
            const bool napravljen = ulaz ? f->ulaz(protokol, promena, QStringLiteral("01"), 120, 80, 5, uObjekat)
                                         : f->izlaz(protokol, promena, QStringLiteral("01"), 60, 10, 40, uObjekat);
            auto k = f->kontir();
            const app::KontirIshod r = knjizi(*k, protokol, promena, QStringLiteral("01"), QStringLiteral("000001"),
                                              uObjekat);
            // Failure is returned as a single text starting with a less-than sign. Ledger lines
            // start with an account number, so the loop can recognise a failure by that first
            // character without a separate result.
            if (!napravljen || !r.proknjizeno())
                return QStringList{QStringLiteral("<nije proknjizeno: %1>").arg(r.tekst)};
            return f->stavke(protokol);
        };
        for (const db::templates::StandardnaPromena& t : db::templates::standardneVrstePromena()) {
            if (!t.interni || qstrlen(t.ui) == 0)   // the journal kinds carry no goods
                continue;
            const bool ulaz = qstrcmp(t.ui, "U") == 0;
            // The type's row is replaced rather than reused, so that the types run with the same
            // settings and differ in number and direction alone. A difference in the result then
            // comes from how the posting treats the type.
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = %1").arg(t.promena),
                               test::KontirFixture::vrsta(t.promena, "Interni", 22, ulaz ? 'U' : 'I', true, false, true)}));
            const QStringList sa = knjiziSa(t.promena, ulaz, QStringLiteral("02"));
            const QStringList bez = knjiziSa(t.promena, ulaz, QString());
            // The last call replaces the remaining three markers in one pass. Separate calls would
            // search the text already inserted, and a percent sign with a digit in a description
            // would be taken for a marker.
            const QString opis = QStringLiteral("%1 %2: with 02 [%3], with none [%4]")
                                     .arg(t.promena)
                                     .arg(QLatin1String(t.opis), sa.join(QStringLiteral("; ")), bez.join(QStringLiteral("; ")));
            // A failed posting is reported before the comparison. Two identical failures would
            // otherwise look like two equal results and pass for a type that only names the
            // location.
            if (sa.isEmpty() || sa.first().startsWith(u'<') || bez.first().startsWith(u'<'))
                pogresno << opis;
            else if (prenosi.contains(t.promena)) {
                prenosiUSablonu << t.promena;
                // For a transfer, equal lines are the error: they would mean that the other
                // location's accounts or the transit account took no part.
                if (sa == bez)
                    pogresno << QStringLiteral("transfer ") + opis;
            } else {
                ++samoNaziva;
                // Equality alone would miss a type that touched location 02's accounts in both
                // postings, so 1310 and 1319 are looked for as well. The space in each prefix
                // keeps longer accounts that begin with the same digits from matching.
                const bool dira = std::any_of(sa.cbegin(), sa.cend(), [](const QString& l) {
                    return l.startsWith(QLatin1String("1310 ")) || l.startsWith(QLatin1String("1319 "));
                });
                if (sa != bez || dira)
                    pogresno << opis;
            }
        }
        // Faults are gathered over the whole template and shown together, so one run lists the
        // types that need attention instead of stopping at the first.
        QVERIFY2(pogresno.isEmpty(), qPrintable(pogresno.join(u'\n')));
        // Compares both ways: a number in prenosi that the template lacks, or does not mark as an
        // internal goods type, would otherwise stay in the list untested.
        QCOMPARE(prenosiUSablonu, prenosi);
        // A lower bound against an empty pass. If the filter above began to skip most types, the
        // loop would find no faults and the test would still look successful.
        QVERIFY(samoNaziva >= 20);
        // The receipt of finished goods: its product against its own
        // production account whatever warehouse it names.
        QCOMPARE(knjiziSa(122, true, QStringLiteral("02")),
                 (QStringList{"6125 0.00 80.00 - 01", "1320 120.00 0.00 - 01", "1329 0.00 45.00 - 01"}));
    }

    // A location without a transfer account takes a write-off on its
    // expense account: the order keeps both sides.
    void writeOffWithoutTransferAccount()
    {
        // Clears the account that took the 50.00 as 9000 in the write-off row of goodsDocuments.
        // The expected line then moves to 5010 with the same amount, and the sides stay at 70
        // each: 50 + 20 against 60 + 10.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Preuz9 = NULL WHERE Objekat = 'A01'")}));
        QVERIFY(f->izlaz(1, 505, QStringLiteral("A01"), 60, 10, 40));
        auto k = f->kontir();
        const app::KontirIshod r = knjizi(*k, 1, 505, QStringLiteral("A01"), QString());
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(f->stavke(1), (QStringList{"1320 0.00 60.00 - A01", "5010 50.00 0.00 - A01", "1329 20.00 0.00 - A01",
                                            "4700A01 0.00 10.00 - A01"}));
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
    }

    void inputWithSupplierInvoiceWritesTheInputBook()
    {
        QVERIFY(f->ulaz(1, 125, QStringLiteral("01"), 120, 80, 5));
        auto k = f->kontir();
        // With the invoice amounts given, the supplier is credited the full 90 and the 15 of VAT
        // gets its own line. The 75 left for the goods equals 80 - 5, so the margin is still 45
        // and 15 + 120 = 90 + 45.
        QVERIFY(knjizi(*k, 1, 125, QStringLiteral("01"), QStringLiteral("000001"), QString(), m("90"), m("15")));
        QCOMPARE(f->stavke(1), (QStringList{"4330 0.00 90.00 000001 01", "270001 15.00 0.00 - 01",
                                            "1320 120.00 0.00 - 01", "1329 0.00 45.00 - 01"}));
        // The supplier and VAT lines carry the supplier's invoice number.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument, Opis FROM tPromet WHERE Protokol = 1 ORDER BY RedBroj")),
                 (QStringList{"F-1|Ulaz: D-1", "F-1|Ulaz: D-1", "D-1|Ulaz", "D-1|Ulaz"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Tip, RedBroj, Dokument, Partner, Naziv, IznosRn, PorOdbi, Protokol, "
                                          "Objekat FROM ura")),
                 (QStringList{"1|1|F-1|000001|Kupac - Bar|90.00|15.00|1|01"}));
        // Posting again asks before the book row is replaced; "Preskoči" keeps it.
        f->messages.answer(MsgYes);
        // The answer is queued before this call because the question comes up inside the posting.
        // The title check that follows proves it was asked; without it, a posting that replaced
        // the row silently would pass too.
        QVERIFY(knjizi(*k, 1, 125, QStringLiteral("01"), QStringLiteral("000001"), QString(), m("90"), m("15")));
        QVERIFY(f->messages.titles().contains(QStringLiteral("Knjiga URAC")));
        // One book row and four ledger lines after the second posting show that the first
        // posting's rows were replaced and not added to.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ura")), QStringLiteral("1"));
        QCOMPARE(f->stavke(1).size(), 4);
    }

    // A return to the supplier (two units back out of a location kept at
    // selling prices, 2.00 a unit, 1.80 purchase) typed with the supplier's
    // credit note as it reads, or already negative: the header takes the
    // lines' sign, the supplier's debt and the input VAT go down on the
    // lines' rate, the input book's row is negative in that rate's columns
    // and the order balances.  A header within the invoice's rounding is
    // evened on the margin account; one further off is refused with nothing
    // written.  Unposting takes everything back; posting again gives the
    // same order.  The book's base is the goods' as the order takes them
    // in, a rate's too: the note's rounding stays in its amount.  A line
    // without its tariff (a storno written before it carried one) is at its
    // item's.
    void supplierReturnTakesTheLinesSign_data()
    {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<double>("stopa");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("pdv");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::addColumn<QString>("knjiga");   // IznosRn|Osnovica|PorOdbi|PdvOS|PdvNS|PdvSS|OsnovicaOS|NS|SS
        QTest::addColumn<bool>("bezTarife");
        // These two lines are the same at every rate because they come from the goods: two units
        // at 2.00 are -4.00 of stock, and -4.00 less the purchase value of -3.60 leaves -0.40 of
        // margin.
        const QString zalihe = QStringLiteral("1320 -4.00 0.00 - 01"), marza = QStringLiteral("1329 0.00 -0.40 - 01");
        // VAT is 15 % of 3.60 = 0.54, and 3.60 + 0.54 = 4.14. Debits are -0.54 - 4.00 and credits
        // -4.14 - 0.40, both -4.54. In the book the 15 % rate fills the SS columns, where 21 %
        // uses OS and 7 % uses NS.
        QTest::newRow("15 %, header as the note reads")
            << "P5" << 15.0 << "4.14" << "0.54"
            << QStringList{"4330 0.00 -4.14 000001 01", "271501 -0.54 0.00 - 01", zalihe, marza}
            << "-4.14|-3.60|-0.54|0.00|0.00|-0.54|0.00|0.00|-3.60" << false;
        // Expects exactly what the row above expects, so the sign typed in the header has no
        // influence on the result.
        QTest::newRow("15 %, header negative")
            << "P5" << 15.0 << "-4.14" << "-0.54"
            << QStringList{"4330 0.00 -4.14 000001 01", "271501 -0.54 0.00 - 01", zalihe, marza}
            << "-4.14|-3.60|-0.54|0.00|0.00|-0.54|0.00|0.00|-3.60" << false;
        // 21 % of 3.60 is 0.756, rounded to 0.76, which makes 4.36. At 7 % the VAT is 0.252,
        // rounded to 0.25, which makes 3.85.
        QTest::newRow("21 %") << "P1" << 21.0 << "4.36" << "0.76"
                              << QStringList{"4330 0.00 -4.36 000001 01", "270001 -0.76 0.00 - 01", zalihe, marza}
                              << "-4.36|-3.60|-0.76|-0.76|0.00|0.00|-3.60|0.00|0.00" << false;
        QTest::newRow("7 %") << "P2" << 7.0 << "3.85" << "0.25"
                             << QStringList{"4330 0.00 -3.85 000001 01", "271001 -0.25 0.00 - 01", zalihe, marza}
                             << "-3.85|-3.60|-0.25|0.00|-0.25|0.00|0.00|-3.60|0.00" << false;
        // The tariffs' accounts then differ from the chart's of their rate (the
        // general rate keeps the chart's, whatever its tariff says).
        for (const auto& [tarifa, stopa, iznos, pdv, konto, knjiga] :
             {std::tuple{"P1", 21.0, "4.36", "0.76", "270001", "-4.36|-3.60|-0.76|-0.76|0.00|0.00|-3.60|0.00|0.00"},
              std::tuple{"P2", 7.0, "3.85", "0.25", "2710901", "-3.85|-3.60|-0.25|0.00|-0.25|0.00|0.00|-3.60|0.00"},
              std::tuple{"P5", 15.0, "4.14", "0.54", "2715901", "-4.14|-3.60|-0.54|0.00|0.00|-0.54|0.00|0.00|-3.60"}})
            QTest::newRow(qPrintable(QStringLiteral("%1 %, a line without its tariff").arg(stopa)))
                << tarifa << stopa << iznos << pdv
                << QStringList{QStringLiteral("4330 0.00 -%1 000001 01").arg(QLatin1String(iznos)),
                               QStringLiteral("%1 -%2 0.00 - 01").arg(QLatin1String(konto), QLatin1String(pdv)),
                               zalihe, marza}
                << knjiga << true;
        // The note says 4.15 where the lines give 4.14, so the credits reach -4.55 against debits
        // of -4.54 and a second margin line adds the missing 0.01. The book keeps -4.15 as the
        // amount, while base and VAT stay -3.60 and -0.54.
        QTest::newRow("a cent of the note's rounding")
            << "P5" << 15.0 << "4.15" << "0.54"
            << QStringList{"4330 0.00 -4.15 000001 01", "271501 -0.54 0.00 - 01", zalihe, marza,
                           "1329 0.00 0.01 - 01"}
            << "-4.15|-3.60|-0.54|0.00|0.00|-0.54|0.00|0.00|-3.60" << false;
        // An empty list of expected lines marks the refusal case. The lines give 4.14, so a header
        // of 5.00 is off by 0.86, the figure the test then looks for in the message.
        QTest::newRow("header far from the lines") << "P5" << 15.0 << "5.00" << "0.54" << QStringList{} << "" << false;
    }
    void supplierReturnTakesTheLinesSign()
    {
        QFETCH(QString, tarifa);
        QFETCH(double, stopa);
        QFETCH(QString, iznos);
        QFETCH(QString, pdv);
        QFETCH(QStringList, ocekivano);
        QFETCH(QString, knjiga);
        QFETCH(bool, bezTarife);
        // The three tariffs are deleted and written again so that their rates and accounts are the
        // ones the expected lines assume, whatever the fixture put there.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Tarife WHERE Tarifa IN ('P1', 'P2', 'P5')"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, "
                                          "KontoR_Prenet) VALUES ('P1', 'Opsta', 21, 21, '2700')"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, "
                                          "KontoR_Prenet) VALUES ('P2', 'Niza', 7, 7, '2710')"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, "
                                          "KontoR_Prenet) VALUES ('P5', 'Petnaest', 15, 15, '2715')"),
                           test::KontirFixture::vrsta(129, "Povrat dobavljacu", 20, 'U', true, true)}));
        test::KontirFixture::Linija l;
        // The return is an input document with a negative quantity; its prices stay positive. The
        // sign of the whole order follows from this value.
        l.ulaz = -2;
        l.cena = 2;
        l.nabCena = 1.8;
        l.stopa = stopa;
        QVERIFY(f->dokument(7, 129, QStringLiteral("01"), {l}));
        // Without a tariff on the line, the item's has to be found, so it is set on the item. Each
        // tariff account also gets a 9 at its end, which shows where an account came from: 2715
        // becomes 27159 and, with the location's 01, 2715901.
        if (bezTarife)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Tarifa = '%1' WHERE Sifra = 1").arg(tarifa),
                               QStringLiteral("UPDATE Tarife SET KontoR_Prenet = KontoR_Prenet || '9'")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET Tarifa = '%1' WHERE Protokol = 7").arg(tarifa)}));
        const QStringList tabele{QStringLiteral("tPromet"), QStringLiteral("ura")};
        // Taken before the first posting. It serves the refusal, which must leave the tables like
        // this, and the unposting, which must bring them back to it.
        const QStringList pre = f->snimak(tabele);
        auto k = f->kontir();
        // The temporary byte arrays live until the end of the whole statement, so the character
        // pointers passed to m stay valid while it parses them.
        const app::KontirIshod r = knjizi(*k, 7, 129, QStringLiteral("01"), QStringLiteral("000001"), QString(),
                                          m(iznos.toLatin1().constData()), m(pdv.toLatin1().constData()));
        if (ocekivano.isEmpty()) {
            QVERIFY(!r.proknjizeno());
            QVERIFY2(r.tekst.contains(QStringLiteral("Nalog ne bi bio u ravnoteži")), qPrintable(r.tekst));
            QVERIFY2(r.tekst.contains(QStringLiteral("razlika je 0,86")), qPrintable(r.tekst));
            QCOMPARE(f->snimak(tabele), pre);
            return;
        }
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(f->stavke(7), ocekivano);
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
        // A rate the document does not use may be stored as null. COALESCE turns it into 0, so the
        // row can be compared with one text whichever columns were filled.
        const QString ura = QStringLiteral("SELECT IznosRn, Osnovica, PorOdbi, COALESCE(PdvOS, 0), COALESCE(PdvNS, 0), "
                                           "COALESCE(PdvSS, 0), COALESCE(OsnovicaOS, 0), COALESCE(OsnovicaNS, 0), "
                                           "COALESCE(OsnovicaSS, 0) FROM ura WHERE Protokol = 7");
        QCOMPARE(f->redovi(ura), QStringList{knjiga});

        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        // The second argument goes with the direction of the document: true for this input, false
        // for the output in unpostingLeavesTheBooksAsBefore.
        QVERIFY(robno.BrisiStanje(7, true));
        QCOMPARE(f->snimak(tabele), pre);
        // The same posting object is used again after the unposting, so this also shows that signs
        // and totals left in it from the first run do not leak into the second.
        QVERIFY(knjizi(*k, 7, 129, QStringLiteral("01"), QStringLiteral("000001"), QString(),
                       m(iznos.toLatin1().constData()), m(pdv.toLatin1().constData())));
        QCOMPARE(f->stavke(7), ocekivano);
        QCOMPARE(f->redovi(ura), QStringList{knjiga});
    }

    void outputWritesTheOutputBookAndBranchGoesToHeadOffice()
    {
        QVERIFY(f->izlaz(1, 215, QStringLiteral("01"), 121, 21, 70));
        auto k = f->kontir();
        // Partner 000003 is a branch whose head office is 000001. The debt and the book row go to
        // 000001, and the branch survives in the description of the customer line.
        QVERIFY(knjizi(*k, 1, 215, QStringLiteral("01"), QStringLiteral("000003")));
        // Only the customer line and the book row go to the head office.
        QCOMPARE(f->stavke(1), (QStringList{"1320 0.00 121.00 - 01", "5010 70.00 0.00 - 01", "1329 51.00 0.00 - 01",
                                            "2020 121.00 0.00 000001 01", "4700 0.00 21.00 - 01",
                                            "6120 0.00 100.00 - 01"}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM tPromet WHERE Konto = '2020'")), QStringLiteral("Filijala - Kotor"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Tip, Partner, IznosRn, OsnObvez, PorObvez, Protokol FROM ira")),
                 (QStringList{"1|000001|121.00|100.00|21.00|1"}));
        // The switch to the head office is made for the lines written; the object still reports
        // the partner the caller gave, so code reading it after posting sees the original.
        QCOMPARE(k->Partner(), QStringLiteral("000003"));
    }

    void pelvaRevenueLines()
    {
        // The option is global and is read during posting, so it has to be set before the call.
        app::opcije().OpcijaPelva = true;
        QVERIFY(f->dokument(1, 215, QStringLiteral("01"),
                            {{0, 1, 100, 60, 10, 21, QVariant(), QVariant()}}));
        auto k = f->kontir();
        QVERIFY(knjizi(*k, 1, 215, QStringLiteral("01")));
        // PV 100, R 10, P 18.90: revenue on its own line, the rebate on the invoice revenue account.
        const QStringList s = f->stavke(1);
        // The price includes the VAT here: revenue is 100 - 18.90 = 81.10, where 18.90 is 21 % of
        // 90. The rebate of 10 is debited on 6125 instead of reducing that line. The whole list is
        // the message, so a missing line shows what was written in its place.
        QVERIFY2(s.contains(QStringLiteral("6120 0.00 81.10 - 01")), qPrintable(s.join(u',')));
        QVERIFY2(s.contains(QStringLiteral("6125 10.00 0.00 - 01")), qPrintable(s.join(u',')));
    }

    // ---- goods invoices -----------------------------------------------------------------

    // 100.00 less 10 % at 21 %, 50.00 at 7 %, 20.00 less 10 % untaxed.
    bool racun(int protokol = 9)
    {
        // Builds an output document and invoice 31 that belongs to it through Protokol. The same
        // three items are written twice, as goods lines and as invoice lines, because the posting
        // takes stock and purchase value from the first and tax and revenue from the second.
        QList<test::KontirFixture::Linija> l;
        l << test::KontirFixture::Linija{0, 1, 100, 60, 10, 21, QVariant(), QVariant()}
          << test::KontirFixture::Linija{0, 1, 50, 30, 0, 7, QVariant(), QVariant()}
          << test::KontirFixture::Linija{0, 1, 20, 10, 10, 0, QVariant(), QVariant()};
        // The chain stops at the first step that fails and returns false. The header's amount
        // starts at 0, so the 180.40 read from it later can come from the posting alone.
        return f->dokument(protokol, 225, QStringLiteral("01"), l)
               && f->izvrsi({QStringLiteral("DELETE FROM Tarife"),
                             QStringLiteral("INSERT INTO Tarife (Tarifa, Fazni, ZbirnaStopa, Republicki, KontoR_VP) "
                                            "VALUES ('P1', 1, 21, 21, '4700')"),
                             QStringLiteral("INSERT INTO Tarife (Tarifa, Fazni, ZbirnaStopa, Republicki, KontoR_VP) "
                                            "VALUES ('P2', 1, 7, 7, '4710')"),
                             QStringLiteral("INSERT INTO Tarife (Tarifa, Fazni, ZbirnaStopa, Republicki, KontoR_VP) "
                                            "VALUES ('P0', 1, 0, 0, '')")})
               && f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Objekat, Partner, Placanje, "
                                                  "TipkPDV, TipuPDV, Protokol, Iznos) "
                                                  "VALUES (31, 'R-31', ?, '01', '000001', 1, 1, 1, ?, 0)"),
                                   {kDan, protokol})
               && f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Tarifa, Stopa, "
                                            "Porez, Iznos) VALUES (31, 1, 1, 1, 100, 10, 'P1', 21, -1, 100)"),
                             QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Tarifa, Stopa, "
                                            "Porez, Iznos) VALUES (31, 2, 1, 2, 25, 0, 'P2', 7, -1, 50)"),
                             QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Tarifa, Stopa, "
                                            "Porez, Iznos) VALUES (31, 3, 1, 1, 20, 10, 'P0', 0, 0, 20)")});
    }

    void goodsInvoice_data()
    {
        QTest::addColumn<bool>("pelva");
        QTest::addColumn<bool>("rabatEx");
        // Holds the revenue lines alone. Stock, cost, VAT and customer lines are the same in the
        // three cases and are put in front of these by the test.
        QTest::addColumn<QStringList>("prihod");
        // The rebate is debited on the revenue account it belongs to, in the same line: 10 against
        // 100 and 2 against 20. Reduced-rate and untaxed revenue go to 61207 and 61200, the
        // account with the rate as its ending.
        QTest::newRow("plain") << false << false
                               << QStringList{"6120 10.00 100.00 - 01", "61207 0.00 50.00 - 01", "61200 2.00 20.00 - 01"};
        // The rebates leave the revenue lines and get accounts of their own: 10 on 6125 for the
        // taxed goods and 2 on 61210 for the untaxed.
        QTest::newRow("Pelva") << true << false
                               << QStringList{"6120 0.00 100.00 - 01", "6125 10.00 0.00 - 01", "61207 0.00 50.00 - 01",
                                              "61200 0.00 20.00 - 01", "61210 2.00 0.00 - 01"};
        // The view splits a rebate 60 to 40. The 10 becomes 6 on 6121 and 4 on 6129. For the
        // untaxed goods the 2 becomes 1.20 on 61210, and the other 0.80 is taken straight off the
        // revenue: 20 - 0.80 = 19.20.
        QTest::newRow("extra discounts") << false << true
                                         << QStringList{"6120 0.00 100.00 - 01", "6121 6.00 0.00 - 01",
                                                        "6129 4.00 0.00 - 01", "61207 0.00 50.00 - 01",
                                                        "61200 0.00 19.20 - 01", "61210 1.20 0.00 - 01"};
    }
    void goodsInvoice()
    {
        QFETCH(bool, pelva);
        QFETCH(bool, rabatEx);
        QFETCH(QStringList, prihod);
        QVERIFY(racun());
        app::opcije().OpcijaPelva = pelva;
        auto k = f->kontir();
        app::KontirIshod r = knjizi(*k, 9, 225, QStringLiteral("01"));
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        // In this case the document is already posted with the normal view. The replacement view
        // adds the two split columns, and the second posting has to replace the first one's lines,
        // since the list compared below holds a single set.
        if (rabatEx) {
            // A tax view made elsewhere that splits the discount.
            QVERIFY(ModSQLBuild::KreirajView(
                QStringLiteral("PorezRacuniPDV"),
                QStringLiteral("SELECT Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR_VP, Tarife.Fazni, "
                               "Sum(Racun.Iznos) AS Osnov, Sum(Racun.RabatIz) AS RabatIz, "
                               "Sum(Racun.RabatIz) * 0.6 AS Rabat1Iz, Sum(Racun.RabatIz) * 0.4 AS RabatExIznos, "
                               "Sum(Racun.IznosPoreza) AS R_izn, Tarife.KontoR, Tarife.KontoR_Prenet "
                               "FROM RacuniSviVP as Racun INNER JOIN Tarife ON Racun.Tarifa = Tarife.Tarifa "
                               "GROUP BY Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR_VP, Tarife.Fazni, "
                               "Tarife.KontoR, Tarife.KontoR_Prenet"),
                &f->con()));
            r = knjizi(*k, 9, 225, QStringLiteral("01"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        // Stock is 100 + 50 + 20 = 170 at selling value and 60 + 30 + 10 = 100 at cost, so 70 is
        // margin. VAT is 21 % of 90 and 7 % of 50. The customer owes 108.90 + 53.50 + 18 = 180.40.
        QStringList ocekivano{"1320 0.00 170.00 - 01", "5010 100.00 0.00 - 01", "1329 70.00 0.00 - 01", "4700 0.00 18.90 - 01",
                              "4710 0.00 3.50 - 01", "2020 180.40 0.00 000001 01"};
        ocekivano << prihod;
        QCOMPARE(f->stavke(9), ocekivano);
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 31")), QStringLiteral("180.40"));
        // The book splits the invoice by treatment: 18 untaxed, 90 with 18.90 at the general rate
        // and 50 with 3.50 at the reduced rate. OsnovicaNS holds 53.50, the reduced-rate goods
        // with their VAT included.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Tip, Partner, Dokument, IznosRn, Oslob, OsnObvez, PorObvez, OsnovicaNS, "
                                          "OsnObvezNS, PorObvezNs, Protokol FROM ira")),
                 (QStringList{"1|000001|D-9|180.40|18.00|90.00|18.90|53.50|50.00|3.50|9"}));
    }

    // VAT tariffs whose Fazni flag was left off also fall in the sales-tax
    // view: their VAT is still credited once, by rate, to the cent.
    void goodsInvoiceUnflaggedVatTariffs()
    {
        QVERIFY(racun());
        // Clears the flag on the three tariffs, the untaxed one included, which puts them in the
        // overlap of the two views.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Tarife SET Fazni = 0")}));
        auto k = f->kontir();
        const app::KontirIshod r = knjizi(*k, 9, 225, QStringLiteral("01"));
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QStringList pdv;
        // Picks the VAT lines out by the start of the account. Comparing the complete filtered
        // list, rather than looking for two entries in it, is what exposes VAT credited twice.
        for (const QString& s : f->stavke(9))
            if (s.startsWith(QLatin1String("47")))
                pdv << s;
        QCOMPARE(pdv, (QStringList{"4700 0.00 18.90 - 01", "4710 0.00 3.50 - 01"}));
        QCOMPARE(k->SumaDuguje(), k->SumaPotrazuje());
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 31")), QStringLiteral("180.40"));
    }

    void goodsInvoiceOf2025AndWithoutTaxView()
    {
        QVERIFY(racun());
        // Just the working year changes; the document keeps its 2024 date. The book must show the
        // same split by rate as for 2024, with nothing in the third rate's base.
        app::appState().Godina = QStringLiteral("2025");
        auto k = f->kontir();
        QVERIFY(knjizi(*k, 9, 225, QStringLiteral("01")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT OsnObvez, PorObvez, OsnObvezNS, PorObvezNs, OsnObvezSs, OsnovicaNS "
                                          "FROM ira")),
                 (QStringList{"90.00|18.90|50.00|3.50|0.00|53.50"}));
        // A tax view that cannot be read fails the posting: nothing of the invoice changes.
        const QStringList tabele{QStringLiteral("tPromet"), QStringLiteral("ira"), QStringLiteral("Racun0")};
        // The two databases need different ways to break a view. PostgreSQL refuses to drop a
        // table a view depends on, so the view divides by zero on invoice 31. SQLite gives null
        // for such a division but accepts a view whose table is gone, and fails when it is read.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW PorezRacuniPDV"),
                               QStringLiteral("CREATE VIEW PorezRacuniPDV AS SELECT Broj, 1 / (Broj - 31) AS Osnov "
                                              "FROM Racun0")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW PorezRacuniPDV"), QStringLiteral("CREATE TABLE Nestaje (Broj INTEGER)"),
                               QStringLiteral("CREATE VIEW PorezRacuniPDV AS SELECT Broj FROM Nestaje"),
                               QStringLiteral("DROP TABLE Nestaje")}));
        // Taken after the first posting, so the snapshot already holds that posting's lines, book
        // row and amount. Equality afterwards means the failed posting also put back what it would
        // have replaced.
        const QStringList pre = f->snimak(tabele);
        const app::KontirIshod r = knjizi(*k, 9, 225, QStringLiteral("01"));
        QVERIFY(r.neuspeh());
        QCOMPARE(f->snimak(tabele), pre);
    }

    // ---- dependent costs ----------------------------------------------------------------

    void dependentCostsRowByRow()
    {
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(145, "Uvoz", 20, 'U', true, true)}));
        test::KontirFixture::Linija l;
        // The purchase price of 1381 is the sum of the four cost credits expected below: 1000,
        // 210, 121 and 50. Against the selling price of 1500 it leaves 119 for the margin line.
        l.ulaz = 1;
        l.cena = 1500;
        l.nabCena = 1381;
        l.iznosUlaz = 381;
        QVERIFY(f->dokument(4, 145, QStringLiteral("01"), {l}));
        // Writes one cost row for document 4 of type 145. The arguments follow the column order
        // after those two fixed values, and an empty account text is stored as an empty string,
        // not as null.
        const auto red = [&](int rb, const char* opis, const char* dok, const char* partner, const char* konto,
                             const char* trosak, const char* iznos) {
            return f->con().execute(QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Dokument, Partner, "
                                                   "Konto, KontoTrosak, Iznos) VALUES (4, 145, ?, ?, ?, ?, ?, ?, ?)"),
                                    {rb, QLatin1String(opis), QLatin1String(dok), QLatin1String(partner),
                                     QLatin1String(konto), QLatin1String(trosak),
                                     QVariant::fromValue(*Money::parse(QLatin1String(iznos)))});
        };
        // Inserted out of order: the forwarding VAT before the forwarding.
        QVERIFY(red(4, "PDV spedicija", "S-1", "000003", "4331", "2700", "21"));
        QVERIFY(red(0, "Fakturna", "", "000001", "4335", "", "1000"));
        QVERIFY(red(1, "PDV uvoz", "C-1", "000009", "4790", "2709", "210"));
        // This row has no account of its own. It shares document S-1 and partner 000003 with the
        // VAT row numbered 4, and the two are posted as one credit of 100 + 21 = 121 on 4331.
        QVERIFY(red(3, "Spedicija", "S-1", "000003", "", "", "100"));
        QVERIFY(red(5, "Prevoz", "P-1", "000004", "4339", "", "50"));
        // The same number under another type. Cost rows belong to a document by number and type
        // together, so account 9999 must not turn up among the lines.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Konto, Iznos) "
                                                "VALUES (4, 125, 0, '9999', 5)")));
        auto k = f->kontir();
        k->setOpis(QStringLiteral("pre"));
        // The invoice amounts are passed on purpose: with cost rows present they must produce no
        // supplier or VAT line of their own, since 1231 or a second 210 would count the same debt
        // twice.
        QVERIFY(knjizi(*k, 4, 145, QStringLiteral("01"), QStringLiteral("000001"), QString(), m("1231"), m("210")));
        // Only the cost rows and the stock lines: no supplier, VAT or single cost line.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Konto, Duguje, Potrazuje, Dokument, Opis FROM tPromet WHERE Protokol = 4 "
                                          "ORDER BY RedBroj")),
                 (QStringList{"4335|0.00|1000.00|D-4|Fakturna", "4790|0.00|210.00|C-1|PDV uvoz",
                              "2709|210.00|0.00|C-1|PDV uvoz", "4331|0.00|121.00|S-1|PDV spedicija",
                              "2700|21.00|0.00|S-1|PDV spedicija", "4339|0.00|50.00|P-1|Prevoz",
                              "1320|1500.00|0.00|D-4|pre", "1329|0.00|119.00|D-4|pre"}));
        // Two book rows come out of one document. The forwarding invoice is entered under a
        // protocol of its own, 123000004, and the import under 4. The import's general-rate base
        // of 1000 matches its VAT, 210 being 21 % of it.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Tip, Dokument, Partner, Napomena, IznosRn, Osnovica, PorOdbi, PdvOS, "
                                          "OsnovicaOS, Protokol FROM ura ORDER BY Tip")),
                 (QStringList{"1|S-1|000003|D-4|121.00|100.00|21.00|21.00|100.00|123000004",
                              "4|C-1|000001|D-4|1000.00|1050.00|210.00|210.00|1000.00|4"}));
    }

    // ---- the line writer ---------------------------------------------------------------

    void lineWriterRoundsNumbersAndCuts()
    {
        // KnjiziRucno works on an existing document, so an output with zero amounts is written
        // first. The lines compared below then come from the callback alone.
        QVERIFY(f->izlaz(7, 215, QStringLiteral("01"), 0, 0, 0));
        app::appState().KorisnikId = 4;
        auto k = f->kontir();
        // Sixty characters, ten more than the ledger keeps. The cut belongs to the stored line:
        // the object's own description is still sixty long at the end.
        k->setOpis(QString(60, u'o'));
        QVERIFY(k->KnjiziRucno(7, 215, kDan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("D'7"),
                               QDate(2024, 4, 4), [](ledger::Kontir& kt) {
                                   // Amounts exactly halfway between two cents go to the even one:
                                   // 10.125 becomes 10.12, while 10.135 further down becomes
                                   // 10.14. Rounding halves up would give 10.13 here.
                                   kt.UpisStavke(QStringLiteral("6000"), *Money::parse(QStringLiteral("10.125")), Money());
                                   // Rounds to zero and writes no row but still uses up number 2,
                                   // so the next stored line is number 3. Readers of the ledger
                                   // cannot rely on numbers without gaps.
                                   kt.UpisStavke(QStringLiteral("6000"), *Money::parse(QStringLiteral("0.004")), Money());
                                   kt.UpisStavke(QStringLiteral("6000"), *Money::parse(QStringLiteral("10.135")),
                                                 *Money::parse(QStringLiteral("2")));
                                   // A line without an account is passed over quietly, as is the
                                   // one after it with both amounts zero. Neither makes the
                                   // posting fail.
                                   kt.UpisStavke(QString(), *Money::parse(QStringLiteral("5")), Money());
                                   kt.UpisStavke(QStringLiteral("6000"), Money(), Money());
                               }));
        // The apostrophe in the document number has to come back unchanged, which a statement
        // pasted together from text would not manage. Partner and due date are null because
        // account 6000 keeps no partner analytics.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje, Partner, Valuta, Dokument, "
                                          "Operater, Promena FROM tPromet ORDER BY RedBroj")),
                 (QStringList{"1|6000|10.12|0.00|<null>|<null>|D'7|4|21", "3|6000|10.14|2.00|<null>|<null>|D'7|4|21"}));
        // The smallest and the largest description are both fifty characters, which proves the cut
        // for every row without listing them.
        QCOMPARE(f->jedan(QStringLiteral("SELECT MIN(Opis) FROM tPromet")), QString(50, u'o'));
        QCOMPARE(f->jedan(QStringLiteral("SELECT MAX(Opis) FROM tPromet")), QString(50, u'o'));
        // The call's own description is not carried into the next call.
        QCOMPARE(k->Opis(), QString(60, u'o'));
    }

    // Locations of up to ten characters post under their whole code; an
    // account that their suffix would make longer than the ledger's column
    // is refused, naming it, and nothing of the document stays.
    void tenCharacterLocations()
    {
        QVERIFY(f->izvrsi({test::KontirFixture::objekat("40410", "Prodavnica 4", 2, 0, "1320", "1329", "6120", "6125",
                                                        "5010", "9000", ""),
                           test::KontirFixture::objekat("ABCDEFGHIJ", "Dugi", 2, 0, "1320", "1329", "6120", "6125",
                                                        "5010", "9000", "")}));
        // The VAT account becomes 4700 plus 40410, nine characters, and fits within the limit of
        // ten. The other location makes 4700ABCDEFGHIJ, fourteen, and is refused.
        QVERIFY(f->izlaz(1, 505, QStringLiteral("40410"), 60, 10, 40));
        auto k = f->kontir();
        app::KontirIshod r = knjizi(*k, 1, 505, QStringLiteral("40410"), QString());
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(f->stavke(1), (QStringList{"1320 0.00 60.00 - 40410", "9000 50.00 0.00 - 40410",
                                            "1329 20.00 0.00 - 40410", "470040410 0.00 10.00 - 40410"}));

        QVERIFY(f->izlaz(2, 505, QStringLiteral("ABCDEFGHIJ"), 60, 10, 40));
        const QStringList tabele{QStringLiteral("tPromet"), QStringLiteral("tPrometBr"), QStringLiteral("ura"),
                                 QStringLiteral("ira")};
        // The snapshot holds the first document's posted lines, so the comparisons below also show
        // that a refused document leaves its neighbours in the ledger alone.
        const QStringList pre = f->snimak(tabele);
        r = knjizi(*k, 2, 505, QStringLiteral("ABCDEFGHIJ"), QString());
        QVERIFY(r.neuspeh());
        QCOMPARE(r.tekst, QStringLiteral("Konto 4700ABCDEFGHIJ objekta ABCDEFGHIJ je duži od 10 znakova."));
        QCOMPARE(f->snimak(tabele), pre);

        // The line writer itself: no account is cut to fit.
        QVERIFY(f->izlaz(7, 215, QStringLiteral("01"), 0, 0, 0));
        r = k->KnjiziRucno(7, 215, kDan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("D-7"),
                           QDate(2024, 4, 4), [](ledger::Kontir& kt) {
                               // A valid line comes before the refused one on purpose. It must
                               // disappear as well, since the document is written as a whole or
                               // not at all.
                               kt.UpisStavke(QStringLiteral("6000"), Money::fromInt(5), Money());
                               kt.UpisStavke(QStringLiteral("123456789012"), Money::fromInt(5), Money(),
                                             QStringLiteral("40410"));
                           });
        QVERIFY(r.neuspeh());
        QCOMPARE(r.tekst, QStringLiteral("Konto 123456789012 objekta 40410 je duži od 10 znakova."));
        QCOMPARE(f->snimak(tabele), pre);
    }

    void lineWriterPartnerRules_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("rj");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("valuta");
        QTest::newRow("partner analytics") << "4330" << "" << "000001" << "2024-04-04";
        // Posting runs at location 02. Naming a cost centre puts P02 in the partner column in
        // place of 000001, but the account still keeps its due date, because that depends on the
        // account and not on which code was written.
        QTest::newRow("partner analytics with a cost centre") << "4330" << "01" << "P02" << "2024-04-04";
        QTest::newRow("location analytics") << "1310" << "" << "P02" << "<null>";
        // When an account keeps both kinds of analytics the location's code wins, and the line has
        // no due date, unlike the partner account above.
        QTest::newRow("both") << "9001" << "" << "P02" << "<null>";
        QTest::newRow("neither") << "5000" << "" << "<null>" << "<null>";
    }
    void lineWriterPartnerRules()
    {
        QFETCH(QString, konto);
        QFETCH(QString, rj);
        QFETCH(QString, partner);
        QFETCH(QString, valuta);
        QVERIFY(f->izlaz(7, 215, QStringLiteral("02"), 0, 0, 0));
        auto k = f->kontir();
        QVERIFY(k->KnjiziRucno(7, 215, kDan, QStringLiteral("02"), QStringLiteral("000001"), QStringLiteral("D-7"),
                               QDate(2024, 4, 4), [&](ledger::Kontir& kt) { kt.UpisStavke(konto, Money::fromInt(1), Money(), rj); }));
        // Each row writes one line, so the query needs no condition. An empty cost centre falls
        // back to the document's location, 02.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Partner, Valuta, RJ FROM tPromet")),
                 partner + u'|' + valuta + u'|' + (rj.isEmpty() ? QStringLiteral("02") : rj));
    }

    void numericLocationCode()
    {
        // A code that is already a number, or empty, comes back as it is. Codes with a letter do
        // not follow one textual rule: S12 gives 12 but A01 gives 101, so the result cannot be had
        // by just dropping the letter.
        auto k = f->kontir();
        QCOMPARE(k->BrojcanaSifra(QStringLiteral("12")), QStringLiteral("12"));
        QCOMPARE(k->BrojcanaSifra(QString()), QString());
        QCOMPARE(k->BrojcanaSifra(QStringLiteral("S12")), QStringLiteral("12"));
        QCOMPARE(k->BrojcanaSifra(QStringLiteral("A01")), QStringLiteral("101"));
        // The stock account of the location asked for, not of the one loaded.
        k->setObjekat(QStringLiteral("S12"));
        QCOMPARE(k->BrojcanaSifra(QStringLiteral("A01")), QStringLiteral("101"));
    }

    // ---- orders, re-posting, un-posting ------------------------------------------------

    void repostingKeepsOneHeaderAndNumbersAfterOthers()
    {
        QVERIFY(f->ulaz(1, 125, QStringLiteral("01"), 120, 80, 5));
        QVERIFY(f->ulaz(2, 125, QStringLiteral("01"), 10, 8, 0));
        QVERIFY(f->ulaz(3, 125, QStringLiteral("01"), 10, 8, 0));
        auto k = f->kontir();
        QVERIFY(knjizi(*k, 1, 125, QStringLiteral("01")));
        QVERIFY(knjizi(*k, 2, 125, QStringLiteral("01")));
        QVERIFY(knjizi(*k, 1, 125, QStringLiteral("01")));
        // A different date gives a different order number, so this document opens a second header
        // instead of joining the first.
        QVERIFY(knjizi(*k, 3, 125, QStringLiteral("01"), QStringLiteral("000001"), QString(), Money(), Money(),
                       QDate(2024, 3, 6)));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta, DatumNaloga FROM tPrometBr ORDER BY Nalog")),
                 (QStringList{"200305|20|2024-03-05", "200306|20|2024-03-06"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol, RedBroj FROM tPromet WHERE Nalog = '200305' ORDER BY RedBroj")),
                 (QStringList{"2|4", "2|5", "2|6", "1|7", "1|8", "1|9"}));
    }

    void nothingToPost()
    {
        QVERIFY(f->izlaz(1, 299, QStringLiteral("01"), 10, 0, 5));
        QVERIFY(f->izlaz(2, 230, QStringLiteral("01"), 10, 0, 5));
        auto k = f->kontir();
        // Three ways of having nothing to post: no protocol, and two types that yield no lines.
        // The state must be NijeProknjizeno and not Greska, so a caller can tell this from a
        // failure, and no empty order header may be left behind.
        for (const auto& [protokol, promena] : QList<QPair<int, int>>{{0, 215}, {1, 299}, {2, 230}}) {
            const app::KontirIshod r = knjizi(*k, protokol, promena, QStringLiteral("01"));
            QCOMPARE(r.stanje, app::KontirIshod::NijeProknjizeno);
        }
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
    }

    void unpostingLeavesTheBooksAsBefore()
    {
        QVERIFY(f->izlaz(5, 215, QStringLiteral("01"), 121, 21, 70));
        const QStringList tabele{QStringLiteral("tPromet"), QStringLiteral("ura"), QStringLiteral("ira")};
        const QStringList pre = f->snimak(tabele);
        auto k = f->kontir();
        QVERIFY(knjizi(*k, 5, 215, QStringLiteral("01")));
        // Guards the comparison at the end: if the posting had written nothing, the tables would
        // match the first snapshot without the unposting having done anything.
        QVERIFY(f->snimak(tabele) != pre);
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        QVERIFY(robno.BrisiStanje(5, false));
        QCOMPARE(f->snimak(tabele), pre);
        // A book without ledger settings gets its row inside the unposting's
        // own transaction; a second connection would wait out the write lock
        // and lose the row.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM SetupFin")), QStringLiteral("1"));
    }

    void twoWorkstationsPostIntoOneOrder()
    {
        QFETCH_GLOBAL(int, dialect);
        for (int p = 1; p <= 400; ++p)
            QVERIFY(f->ulaz(p, 125, QStringLiteral("01"), 10, 8, 0));
        QList<QProcess*> radnici;
        // The ranges do not overlap, so the processes compete for the order header and the line
        // numbers but not for a document.
        for (const auto& [prvi, poslednji] : QList<QPair<int, int>>{{1, 200}, {201, 400}}) {
            auto* p = new QProcess(this);
            // The test program starts itself with the switch that main looks for. Separate
            // processes have separate connections and globals, as two workstations would. Both are
            // started before either is waited for; waiting inside this loop would run them one
            // after the other.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--radnik"), QString::number(dialect), f->database->spec(), QString::number(prvi),
                      QString::number(poslednji)});
            radnici << p;
        }
        for (QProcess* p : radnici) {
            // Ten minutes at most for each process. A crash is told apart from an exit code, and
            // the child's error text becomes the failure message.
            QVERIFY(p->waitForFinished(600000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("1"));
        // Three lines for each of 400 documents make 1200. As many distinct numbers as lines, with
        // 1200 the highest, means that no number was given twice or left out.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT RedBroj), COUNT(DISTINCT Protokol), MAX(RedBroj) "
                                         "FROM tPromet WHERE Nalog = '200305'")),
                 QStringLiteral("1200|1200|400|1200"));
        // Each document debits 10 to stock and credits 8 to the supplier and 2 to the margin, so
        // both sides reach 400 times 10. The sums are rounded to two places first, so a sum
        // returned as floating point still compares exactly.
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Duguje) FROM tPromet")), 2),
                 Money::fromInt(4000));
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet")), 2),
                 Money::fromInt(4000));
    }

    void failureLeavesNothing()
    {
        QVERIFY(f->ulaz(1, 125, QStringLiteral("01"), 120, 80, 5));
        // The database refuses the document's last line.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.Konto = '1329' "
                                              "THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON tPromet FOR EACH ROW EXECUTE FUNCTION "
                                              "odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON tPromet WHEN NEW.Konto = '1329' "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QStringList tabele{QStringLiteral("tPromet"), QStringLiteral("tPrometBr"), QStringLiteral("ura"),
                                 QStringLiteral("ira")};
        const QStringList pre = f->snimak(tabele);
        auto k = f->kontir();
        app::KontirIshod r = knjizi(*k, 1, 125, QStringLiteral("01"), QStringLiteral("000001"), QString(), m("90"), m("15"));
        QCOMPARE(r.stanje, app::KontirIshod::Greska);
        // An outcome converts to false on failure, which is what lets other tests pass the result
        // of knjizi straight to QVERIFY.
        QVERIFY(!r);
        QVERIFY(!r.tekst.isEmpty());
        QCOMPARE(f->snimak(tabele), pre);

        // Joined to the caller's transaction, the caller's work goes too.
        {
            ado::Transaction t(f->con());
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO tPrometBr (Nalog, Vrsta) VALUES ('X1', 1)")));
            // The posting has to run on the connection that holds the open transaction; otherwise
            // it would not be part of the caller's work and could not spoil it.
            k->setKonekcija(&f->con());
            r = knjizi(*k, 1, 125, QStringLiteral("01"), QStringLiteral("000001"), QString(), m("90"), m("15"));
            QVERIFY(r.neuspeh());
            // The failed posting does not end the caller's transaction but marks it so that it can
            // no longer be committed. It ends when the block is left, and header X1 goes with it,
            // as the last snapshot shows.
            QVERIFY(f->con().isRollbackOnly());
        }
        QCOMPARE(f->snimak(tabele), pre);
    }
};

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin while it is being
    // built. The offscreen plugin lets the widgets code run on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The size is tested first because radnik reads up to position 5. A worker leaves here, before
    // a test object exists, so a child does not run the tests and start children of its own.
    if (args.size() >= 6 && args.at(1) == QLatin1String("--radnik"))
        return radnik(args);
    TstKontir test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kontir.moc"
