// Posting journal orders into the general ledger, closing them and the
// balance control, on both databases.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/UpgradeFinansijsko.h"
#include "platform/ado/Dialect.h"
#include "testsupport/CuttingProxy.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::KnjizenjeNaloga;

// Checks KnjizenjeNaloga from outside, on each database the dialect rows offer: a test writes
// order headers and lines through the fixture, calls the class and reads the tables back with SQL.
// init() builds a new fixture with three accounts and one partner for each run, and cleanup()
// drops it. The tests share the fixture, its connection and its recorded messages with the code
// they call, so answers to questions have to be queued before the call. Where a posting must be
// refused, the sve() snapshot taken just before it is compared with one taken after.
class TstKnjizenjeNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // Comes from the fixture, so it stands after f and is destroyed before it. KnjizenjeNaloga
    // takes it by reference, and the takings tests set their kinds of change on it before posting.
    std::unique_ptr<ledger::Finansijsko> fin;

    // Every row of the six order tables, to prove a refusal changed nothing.
    QStringList sve()
    {
        QStringList out;
        // Each name serves twice: as the table of lines and, with Br added, as the table of
        // headers. Three names thus give the six tables. The ORDER BY matters, because the
        // snapshots are compared as lists and the same rows in another order would count as a
        // change.
        for (const char* t : {"Nalog", "tPromet", "Promet"}) {
            out << f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Konto, Partner, Duguje, Potrazuje, Valuta, Protokol "
                                            "FROM %1 ORDER BY Nalog, RedBroj")
                                 .arg(QLatin1String(t)));
            out << f->redovi(QStringLiteral("SELECT Nalog, Vrsta, UkupnoDuguje, Stavki, Knjizeno FROM %1Br ORDER BY Nalog")
                                 .arg(QLatin1String(t)));
        }
        return out;
    }
    // Writes a header and one line for each pair, and stops at the first failure. The side is easy
    // to misread: stavka() takes the debit before the credit, so {"10", ""} becomes a line on 2020
    // with credit 10, and {"", "10"} a line on 2410 with debit 10. When the first text is filled,
    // the second is ignored. The values in ostalo go on every line.
    bool nalog(const QString& t, const QString& n, const QList<QPair<QString, QString>>& iznosi,
               const QVariantMap& ostalo = {})
    {
        if (!f->zaglavlje(t, n))
            return false;
        // Lines are numbered from 1 in the order of the pairs, since the counter is raised before
        // use.
        int rb = 0;
        for (const auto& i : iznosi)
            if (!f->stavka(t, n, ++rb, i.first.isEmpty() ? QStringLiteral("2410") : QStringLiteral("2020"), i.first.isEmpty() ? i.second : QStringLiteral("0"),
                           i.first.isEmpty() ? QStringLiteral("0") : i.first, ostalo))
                return false;
        return true;
    }

private slots:
    // Global data rows: Qt runs every test below once for each dialect row, and multiplies that by
    // the test's own data rows.
    void initTestCase_data() { test::addDialectRows(); }
    // Qt calls this before each test function and again for each of its data rows, so no row
    // written by one run is there in the next.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        // A QSKIP in init() keeps the test body from running. The fixture is dropped first, and
        // cleanup() copes with the empty pointers because reset() on an empty unique_ptr does
        // nothing.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Reached through free functions and not through the fixture, so these settings are given
        // their values again before every test.
        app::konfiguracija().DuzinaPartner = 4;
        ledger::opcijeIos() = ledger::OpcijeIos{};
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        QVERIFY(f->konto(QStringLiteral("4330"), QStringLiteral("Dobavljači"), true));
        // Marks 4330 as a supplier account straight in the chart of accounts;
        // duplicateSupplierInvoice() books its invoices on it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KontniPlan SET Dobavljaci = 1 WHERE Konto = '4330'")));
        QVERIFY(f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}}));
        fin = f->fin();
        QVERIFY(fin);
    }
    // Releases in the reverse order of init(): first the object the fixture handed out, then the
    // fixture with its database.
    void cleanup()
    {
        fin.reset();
        f.reset();
    }

    // The balance is judged on amounts rounded to two decimals. Debit 100.00 against credit
    // 99.994, taken as 99.99, leaves 0.01, and that is enough to refuse. Besides the message, the
    // result must have rezultat false and porukaGridu1 set.
    void unbalancedRefused()
    {
        QVERIFY(f->zaglavlje("Nalog", "1"));
        QVERIFY(f->stavka("Nalog", "1", 1, "2020", "100.00", "0", {{"Partner", "12"}}));
        QVERIFY(f->stavka("Nalog", "1", 2, "2410", "0", "99.994"));   // posted as 99.99
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        const auto i = k.Knjizi(QStringLiteral("1"), 2);
        QVERIFY(!i.rezultat);
        QVERIFY(i.porukaGridu1);
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Nalog broj 1 nije u ravnotezi, nije moguce njegovo knjizenje"));
        QCOMPARE(sve(), pre);
    }

    // Each row breaks one rule only. The first uses an account that init() did not enter and gives
    // no partner; the second uses a known account with a partner other than 0012. The expected
    // texts end with a comma and a space, because the message closes each listed item that way and
    // is compared whole.
    void checksRefuse_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("account") << "9999" << ""
                                 << "Neispravna konta u nalogu: 9999 (stavka 1, vrsta promene 10) nije u kontnom planu, ";
        QTest::newRow("partner") << "2020" << "0077" << "Neispravni poslovni partneri/analitike u nalogu: 0077, ";
    }
    // Debit 10 and credit 10 balance, so the refusal can only come from the account or partner
    // check.
    void checksRefuse()
    {
        QFETCH(QString, konto);
        QFETCH(QString, partner);
        QFETCH(QString, poruka);
        QVERIFY(f->zaglavlje("Nalog", "1"));
        // An empty text from the data row becomes a null QVariant, which is not the same as the
        // empty string that postedAndMerged() stores on purpose.
        QVERIFY(f->stavka("Nalog", "1", 1, konto, "10", "0", {{"Partner", partner.isEmpty() ? QVariant() : partner}}));
        QVERIFY(f->stavka("Nalog", "1", 2, "2410", "0", "10"));
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QVERIFY(!k.KnjiziNalog(QStringLiteral("1")));
        QCOMPARE(f->messages.texts().last(), poruka);
        QCOMPARE(sve(), pre);
    }

    // Posts an order whose number already has a header and lines in the ledger. The new lines must
    // join the old ones, and the journal must end up empty.
    void postedAndMerged()
    {
        // Ledger lines 1-5 of order 1 already there.
        QVERIFY(f->zaglavlje("Promet", "1", 12));
        // Zero amounts, so the totals expected below come from the two posted lines alone.
        for (int rb = 1; rb <= 5; ++rb)
            QVERIFY(f->stavka("Promet", "1", rb, "2410", "0", "0"));
        QVERIFY(f->zaglavlje("Nalog", "1", 10));
        // 100.004 rounds to 100.00 and so balances the credit of the next line. Without the
        // rounding the order would be 0.004 off.
        QVERIFY(f->stavka("Nalog", "1", 1, "2020", "100.004", "0", {{"Partner", "0012"}}));
        QVERIFY(f->stavka("Nalog", "1", 2, "2410", "0", "100.00", {{"Partner", ""}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QVERIFY(k.KnjiziNalog(QStringLiteral("1")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringList{"0"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringList{"0"});
        // Renumbered 1-7 after the merge, the ledger header kept and recomputed.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Promet WHERE Nalog = '1' ORDER BY RedBroj")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        // Kind 12 is that of the ledger header; the journal's kind 10 is dropped. The line count
        // is 5 old plus 2 new, and the flag Knjizeno is set.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrsta, UkupnoDuguje, UkupnoPotrazuje, Stavki, Knjizeno FROM PrometBr")),
                 QStringLiteral("12|100.00|100.00|7|1"));
        // Due date from the date on the partner line; the empty partner cleared.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Valuta IS NOT NULL, Partner IS NULL FROM Promet WHERE RedBroj >= 6 "
                                          "ORDER BY RedBroj")),
                 (QStringList{f->postgres() ? "true|false" : "1|0", f->postgres() ? "false|true" : "0|1"}));
    }

    // The answer to the posting's COMMIT is lost with the connection:
    // committed, the order is told posted and stands once in the ledger;
    // cut before the server had it, it is told not written, nothing moved,
    // and posting it again moves it once.
    void lostCommitAnswerOfAPosting_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::newRow("committed") << true;
        QTest::newRow("not committed") << false;
    }
    // The posting runs through a proxy that cuts the connection at COMMIT, while the checks use
    // the fixture's own connection, which does not pass through the proxy and still works after
    // the cut.
    void lostCommitAnswerOfAPosting()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(bool, committed);
        QVERIFY(f->zaglavlje("Nalog", "1", 10));
        QVERIFY(f->stavka("Nalog", "1", 1, "2020", "100.00", "0", {{"Partner", "0012"}}));
        QVERIFY(f->stavka("Nalog", "1", 2, "2410", "0", "100.00", {{"Partner", ""}}));
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        // The same database as the fixture's, with only the host exchanged for the proxy's.
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        KnjizenjeNaloga k(con, *fin, QStringLiteral("Nalog"));
        // Armed only after the connection is open, right before the posting, so the cut falls on
        // the posting's own COMMIT. AfterAnswer lets the server commit and loses the reply;
        // BeforeServer stops the statement before it arrives.
        proxy.cutAt(QByteArrayLiteral("COMMIT"), committed ? test::CuttingProxy::Cut::AfterAnswer
                                                           : test::CuttingProxy::Cut::BeforeServer);
        // In the committed case the call must return true although the answer to COMMIT never
        // came, so a lost connection alone may not be reported as a failed posting.
        QCOMPARE(k.KnjiziNalog(QStringLiteral("1")), committed);
        // Without this the committed case would also pass if no cut had happened at all.
        QVERIFY(proxy.cutDone());
        if (!committed) {
            // All messages are searched, since the one looked for need not be the last.
            QVERIFY2(f->messages.texts().join(u' ').contains(QStringLiteral("dokument nije upisan")),
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringList{"0"});
            // The repeat uses the same k and con, so the connection has to be usable again after
            // the cut.
            QVERIFY(k.KnjiziNalog(QStringLiteral("1")));
        }
        // Two lines and one header mean posted once; a second copy of the lines would make it 4.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringList{"2"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM PrometBr")), QStringList{"1"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringList{"0"});
    }

    void automaticProtocols_data()
    {
        QTest::addColumn<bool>("omra");
        QTest::addColumn<QStringList>("ostaje");
        QTest::newRow("plain") << false << QStringList{"0|100"};
        QTest::newRow("Omra keeps kind 36") << true << QStringList{"17|36", "0|100"};
    }
    void automaticProtocols()
    {
        QFETCH(bool, omra);
        QFETCH(QStringList, ostaje);
        // Set in both data rows, so the plain one does not depend on what an earlier run left in
        // the option.
        app::opcije().OpcijaOmra = omra;
        QVERIFY(f->zaglavlje("Promet", "9"));
        QVERIFY(f->stavka("Promet", "9", 1, "2410", "5", "0", {{"Protokol", 17}, {"Promena", 10}}));
        QVERIFY(f->stavka("Promet", "9", 2, "2410", "5", "0", {{"Protokol", 17}, {"Promena", 36}}));
        QVERIFY(f->stavka("Promet", "9", 3, "2410", "5", "0", {{"Protokol", 0}, {"Promena", 100}}));
        QVERIFY(f->zaglavlje("tPromet", "A1"));
        QVERIFY(f->stavka("tPromet", "A1", 1, "2410", "7", "0", {{"Protokol", 17}}));
        QVERIFY(f->stavka("tPromet", "A1", 2, "2410", "0", "7", {{"Protokol", 0}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("tPromet"));
        QVERIFY(k.KnjiziNalog(QStringLiteral("A1")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol, Promena FROM Promet WHERE Nalog = '9' ORDER BY RedBroj")), ostaje);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol FROM Promet WHERE Nalog = 'A1' ORDER BY RedBroj")),
                 (QStringList{"17", "0"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringList{"0"});
    }

    // Knjizi() is called for A1, but the answer queued below extends it to all waiting automatic
    // orders. A2 has 10 against 9, so it is passed over and keeps its header and both lines,
    // without stopping A3 after it.
    void allAutomaticOrders()
    {
        QVERIFY(nalog("tPromet", "A1", {{"10", ""}, {"", "10"}}));
        QVERIFY(nalog("tPromet", "A2", {{"10", ""}, {"", "9"}}));
        QVERIFY(nalog("tPromet", "A3", {{"3", ""}, {"", "3"}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("tPromet"));
        f->messages.answer(6);   // "Svi"
        const auto i = k.Knjizi(QStringLiteral("A1"), 2);
        QVERIFY(i.rezultat);
        // The result names the last order posted, not the one the call was made with.
        QCOMPARE(i.nalog, QStringLiteral("A3"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM PrometBr ORDER BY Nalog")), (QStringList{"A1", "A3"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr")), QStringList{"A2"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'A2'")), QStringList{"2"});
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Knjiženje svih automatskih naloga u glavnu knjigu, ili samo jedan")));
    }

    // An error in the middle of the posting, at the first ledger line, must undo everything
    // written so far. A trigger that rejects each insert into Promet provokes it.
    void failureAtLineInsertChangesNothing()
    {
        QVERIFY(nalog("Nalog", "1", {{"10", ""}, {"", "10"}}));
        // PostgreSQL wants the trigger's body in a function of its own, while SQLite takes it
        // inside the trigger with RAISE(ABORT).
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Promet FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Promet "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QVERIFY(!k.KnjiziNalog(QStringLiteral("1")));
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu")));
        QCOMPARE(sve(), pre);
        // The refusal must also end the transaction; one left open would swallow the caller's next
        // statements.
        QVERIFY(!f->con().inTransaction());
    }

    // A big order whose ledger header refuses its totals: the statement's
    // failure fails the posting, whichever database, and the order waits.
    void refusedHeaderLeavesOrderWaiting_data()
    {
        // With tiho false the database itself raises the error, and its text is the expected
        // reason. With tiho true the statement succeeds but changes no row, so the expected reason
        // is the posting's own message with the order number in it.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("tiho");
        QTest::addColumn<QString>("razlog");
        const QString odbijeno = QStringLiteral("zaglavlje je zaključano");
        const QString preskoceno = QStringLiteral("Zbirovi naloga 7 nisu upisani u zaglavlje.");
        QTest::newRow("journal order, refused") << QStringLiteral("Nalog") << false << odbijeno;
        QTest::newRow("automatic order, refused") << QStringLiteral("tPromet") << false << odbijeno;
        // A trigger that skips the row without an error: only the header's
        // answer tells.
        QTest::newRow("journal order, skipped") << QStringLiteral("Nalog") << true << preskoceno;
        QTest::newRow("automatic order, skipped") << QStringLiteral("tPromet") << true << preskoceno;
    }
    void refusedHeaderLeavesOrderWaiting()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, tiho);
        QFETCH(QString, razlog);
        // An even number, so debits and credits are equally many: 2000 lines of 1.25 on each side,
        // 2500.00 against 2500.00.
        const int stavki = 4000;
        QVERIFY(f->zaglavlje(tabela, "7"));
        // Debit 2020 and credit 2410 in turn, 1.25 each: the order balances.
        QVERIFY(f->con().execute(
            QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                           "INSERT INTO %2 (Nalog, RedBroj, Konto, Duguje, Potrazuje, Datum, Promena, Partner) "
                           "SELECT '7', n, CASE WHEN n % 2 = 1 THEN '2020' ELSE '2410' END, "
                           "CASE WHEN n % 2 = 1 THEN 1.25 ELSE 0 END, CASE WHEN n % 2 = 1 THEN 0 ELSE 1.25 END, "
                           "?, 10, CASE WHEN n % 2 = 1 THEN '0012' ELSE NULL END FROM r")
                .arg(stavki)
                .arg(tabela),
            {QDate(2024, 3, 5)}));
        // The trigger guards only UPDATE on PrometBr, so inserting a header still works and the
        // refusal comes when the totals are written. For the silent case, RETURN NULL from a
        // BEFORE row trigger in PostgreSQL and RAISE(IGNORE) in SQLite both skip the row without
        // an error.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zakljucano() RETURNS trigger AS $$ BEGIN %1; END $$ "
                                              "LANGUAGE plpgsql")
                                   .arg(tiho ? QStringLiteral("RETURN NULL")
                                             : QStringLiteral("RAISE EXCEPTION 'zaglavlje je zaključano'")),
                               QStringLiteral("CREATE TRIGGER zakljucano BEFORE UPDATE ON PrometBr FOR EACH ROW "
                                              "EXECUTE FUNCTION zakljucano()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER zakljucano BEFORE UPDATE ON PrometBr BEGIN SELECT %1; END")
                                   .arg(tiho ? QStringLiteral("RAISE(IGNORE)")
                                             : QStringLiteral("RAISE(ABORT, 'zaglavlje je zaključano')"))}));
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, tabela);
        QVERIFY(!k.KnjiziNalog(QStringLiteral("7")));
        QVERIFY(!f->con().inTransaction());
        QCOMPARE(sve(), pre);
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = '7'").arg(tabela)),
                 QStringList{QString::number(stavki)});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringList{"0"});
        // Zero headers shows that a header inserted before the refused update was rolled back
        // along with the lines.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM PrometBr")), QStringList{"0"});
        // The user reads why: the database's own text, not only that it failed.
        const QString poruka = f->messages.texts().last();
        QVERIFY2(poruka.startsWith(QStringLiteral("Nalog nije pravilno proknjižen u glavnu knjigu")), qPrintable(poruka));
        QVERIFY2(poruka.contains(razlog), qPrintable(poruka));
        // The same reason has to be available from the object, for callers that do not read the
        // messages.
        QVERIFY(k.poslednjaGreska().contains(razlog));
    }

    // Daily takings: credit lines of the takings kinds go into the stores'
    // trade book with the posting, numbered after each store's last row.
    void dailyTakings_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<bool>("samoUplate");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QStringList>("redovi");
        // Fields are store, number, date, document, takings, payment date, amount paid and kind.
        // The takings date is the day before the line's date, which stays as payment date:
        // 2024-03-01 gives 2024-02-29. Store 01 already has row 4 and goes on with 5 and 6; store
        // 02 starts at 1. Without a statement number the document text keeps two spaces, as in
        // "Pazar  78".
        const QStringList upisano{"01|5|2024-02-29|Pazar izvod br.12 1543|200.00|2024-03-01|200.00|40",
                                  "01|6|2024-03-04|Pazar  78|50.00|2024-03-05|50.00|40",
                                  "02|1|2024-03-04|Pazar  77|100.00|2024-03-05|100.00|41"};
        QStringList samoUplate = upisano;
        // With payments only, the takings amount (field 4, counted from 0) is zero while the
        // amount paid stays, so the expected rows are derived from the first list.
        for (QString& r : samoUplate) {
            QStringList d = r.split(u'|');
            d[4] = QStringLiteral("0.00");
            r = d.join(u'|');
        }
        QTest::newRow("yes") << 12 << false << int(MsgYes) << upisano;
        QTest::newRow("payments only") << 19 << true << int(MsgYes) << samoUplate;
        QTest::newRow("no") << 12 << false << int(MsgNo) << QStringList();
        // The answer is Yes here too, so the empty result comes from the order's kind and not from
        // the reply.
        QTest::newRow("order type 5 asks nothing") << 5 << false << int(MsgYes) << QStringList();
    }
    void dailyTakings()
    {
        QFETCH(int, vrsta);
        QFETCH(bool, samoUplate);
        QFETCH(int, odgovor);
        QFETCH(QStringList, redovi);
        // An earlier row of store 01 that gives the numbering its start. It has no Promena, which
        // is how the query at the end leaves it out.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, RedBroj) VALUES "
                                                "('01', '2024-02-01', 'Ranije', 4)")));
        QVERIFY(f->zaglavlje("Nalog", "5", vrsta));
        const QVariantMap pazar{{"Promena", 40}, {"RJ", "01"}, {"Izvod", "12"}, {"Dokument", "1543"},
                                {"Datum", QDate(2024, 3, 1)}};
        // The order has to balance to be posted: debits 300 + 50 and credits 200 + 100 + 50 are
        // both 350.
        QVERIFY(f->stavka("Nalog", "5", 1, "2410", "300", "0"));
        QVERIFY(f->stavka("Nalog", "5", 2, "2410", "50", "0", {{"Promena", 40}}));   // a debit is no takings
        QVERIFY(f->stavka("Nalog", "5", 3, "2410", "0", "200", pazar));
        QVERIFY(f->stavka("Nalog", "5", 4, "2410", "0", "100",
                          {{"Promena", 41}, {"RJ", "02"}, {"Dokument", "77"}, {"Datum", QDate(2024, 3, 5)}}));
        QVERIFY(f->stavka("Nalog", "5", 5, "2410", "0", "50",
                          {{"Promena", 40}, {"RJ", "01"}, {"Dokument", "78"}, {"Datum", QDate(2024, 3, 5)}}));
        // A comma-separated list of the kinds that count as takings; the space after the comma is
        // part of the case.
        fin->jePazar = QStringLiteral("40, 41");
        fin->bPazarSamoUplate = samoUplate;
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        k.bPazar = true;
        f->messages.answer(odgovor);
        QVERIFY(k.KnjiziNalog(QStringLiteral("5")));
        // All five lines reach the ledger whatever the answer was. Declining the trade book does
        // not decline the posting.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '5'")), QStringLiteral("5"));
        QCOMPARE(f->messages.texts().contains(QStringLiteral("Upis pazara u trgovačku knjigu")), vrsta != 5);
        // Store and number are read first, then each row again through iznos(), whose text shows
        // amounts with two decimals. The store is put in front by hand because the second query
        // starts at RedBroj.
        QStringList upisani;
        for (const QString& r : f->redovi(QStringLiteral("SELECT Objekat, RedBroj FROM TrgKnjiga WHERE Promena IS NOT "
                                                         "NULL ORDER BY Objekat, RedBroj")))
            upisani << r.section(u'|', 0, 0) + u'|'
                           + f->iznos(QStringLiteral("SELECT RedBroj, Datum, Dokument, Pazar, DatumUplate, IznosUplate, "
                                                     "Promena FROM TrgKnjiga WHERE Objekat = ? AND RedBroj = ?"),
                                      {r.section(u'|', 0, 0), r.section(u'|', 1, 1).toInt()});
        QCOMPARE(upisani, redovi);
    }

    // A takings line without a store refuses the posting before anything is written.
    void takingsWithoutStore()
    {
        QVERIFY(f->zaglavlje("Nalog", "5", 12));
        QVERIFY(f->stavka("Nalog", "5", 1, "2410", "100", "0"));
        QVERIFY(f->stavka("Nalog", "5", 2, "2410", "0", "60", {{"Promena", 40}, {"RJ", "01"}}));
        QVERIFY(f->stavka("Nalog", "5", 3, "2410", "0", "40", {{"Promena", 40}, {"RJ", ""}}));
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        k.bPazar = true;
        QVERIFY(!k.KnjiziNalog(QStringLiteral("5")));
        // The detail goes to the panel and the general refusal to the messages. As that is the
        // only message, the question about the trade book was not asked either.
        QVERIFY(f->panel.tekst.startsWith(QStringLiteral("Niste uneli RJ tj. objekat za stavku sa vrstom promene za pazar")));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Pazari nisu pravilno proknjiženi u trgovačku knjigu, zbog toga nalog nije "
                                            "proknjižen. Proverite da li je pravilno uneta stavka sa promenom pazara.")});
        QCOMPARE(sve(), pre);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringLiteral("0"));
    }

    // Takings that cannot be read keep the order unposted, with the message.
    void takingsUnreadable()
    {
        QVERIFY(f->zaglavlje("Nalog", "5", 12));
        QVERIFY(f->stavka("Nalog", "5", 1, "2410", "100", "0"));
        QVERIFY(f->stavka("Nalog", "5", 2, "2410", "0", "100", {{"Promena", 40}, {"RJ", "01"}}));
        // The takings' document text uses Izvod, so reading them now fails in the database. sve()
        // does not select this column, which keeps the snapshots usable.
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Nalog DROP COLUMN Izvod")));
        fin->jePazar = QStringLiteral("40");
        const QStringList pre = sve();
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        k.bPazar = true;
        QVERIFY(!k.KnjiziNalog(QStringLiteral("5")));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Pazari nisu pravilno proknjiženi u trgovačku knjigu, zbog toga nalog nije "
                                            "proknjižen. Proverite da li je pravilno uneta stavka sa promenom pazara.")});
        QCOMPARE(sve(), pre);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
    }

    // A year made before the takings' payment date and the balance index gets
    // both; the takings of an order are then posted there as anywhere.
    void olderYearUpgraded()
    {
        const QString ix = QStringLiteral("Promet_Konto_Partner_Datum_Promena_Duguje_Potrazuje_Valuta");
        // PostgreSQL folds unquoted names to lower case, so the catalog is asked for the lowered
        // name. At 58 characters it stays under the 63 at which PostgreSQL would cut it.
        const auto indeksa = [&] {
            return f->jedan(f->con().dialect() == ado::Dialect::Postgres
                                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = '%1'").arg(ix.toLower())
                                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(ix));
        };
        // Builds a new SchemaUpgrade on every call, so the second run has to learn from the
        // database, and not from the object, that nothing is left to do.
        const auto nadogradi = [this] {
            db::SchemaUpgrade up(f->con());
            for (const db::UpgradeStep& s : ledger::ledgerUpgradeSteps())
                up.add(s);
            return up.run();
        };
        const bool pg = f->con().dialect() == ado::Dialect::Postgres;
        // Returns the text of the index definition, or an empty string when there is no such
        // index.
        const auto kartica = [&] {
            return f->jedan(pg ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = 'promet_kartica'")
                               : QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'Promet_Kartica'"));
        };
        // Takes the current schema back to the older state by removing the two indexes and the
        // payment date column.
        QVERIFY(f->con().execute(QStringLiteral("DROP INDEX ") + ix));
        QVERIFY(f->con().execute(QStringLiteral("DROP INDEX Promet_Kartica")));
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE TrgKnjiga DROP COLUMN DatumUplate")));
        // Proves that the old state was reached; otherwise the upgrade could pass by doing
        // nothing.
        QCOMPARE(indeksa(), QStringLiteral("0"));
        QCOMPARE(kartica(), QString());
        // A second run finds everything in place.
        QVERIFY(nadogradi());
        QVERIFY(nadogradi());
        QCOMPARE(indeksa(), QStringLiteral("1"));
        // The card's order: empty partners and documents first on the server
        // as well (the embedded database puts them first anyway).
        const QString karticaDef = kartica().toLower();
        QVERIFY2(karticaDef.contains(QStringLiteral("konto")), qPrintable(karticaDef));
        if (pg)
            QVERIFY2(karticaDef.contains(QStringLiteral("partner nulls first")) && karticaDef.contains(QStringLiteral("dokument nulls first"))
                         && !karticaDef.contains(QStringLiteral("datum nulls first")),
                     qPrintable(karticaDef));
        // Lowered before the search because PostgreSQL reports the column name in lower case.
        QVERIFY(db::catalogColumns(f->con(), QStringLiteral("TrgKnjiga")).join(u',').toLower().contains(QStringLiteral("datumuplate")));

        // Takings are the use that needs the new column: posting them writes DatumUplate, and the
        // count below must find one row with it filled.
        QVERIFY(f->zaglavlje("Nalog", "5", 12));
        QVERIFY(f->stavka("Nalog", "5", 1, "2410", "100", "0"));
        QVERIFY(f->stavka("Nalog", "5", 2, "2410", "0", "100", {{"Promena", 40}, {"RJ", "01"}}));
        fin->jePazar = QStringLiteral("40");
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        k.bPazar = true;
        f->messages.answer(MsgYes);
        QVERIFY(k.KnjiziNalog(QStringLiteral("5")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE DatumUplate IS NOT NULL")), QStringLiteral("1"));

        // A year without a trade book or a ledger is left as it is.
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE TrgKnjiga")));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE Promet")));
        // The steps must succeed without the two tables and may not create the trade book
        // themselves.
        QVERIFY(nadogradi());
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("TrgKnjiga"), &f->con()));
    }

    void duplicateSupplierInvoice()
    {
        // The control is an option, so it has to be switched on before the call.
        app::opcije().KontrolaDuplihRacunaDobavljaci = true;
        QVERIFY(f->zaglavlje("Promet", "5"));
        QVERIFY(f->stavka("Promet", "5", 1, "4330", "0", "50", {{"Partner", "0012"}, {"Dokument", "R-7"}}));
        QVERIFY(f->zaglavlje("Nalog", "6"));
        QVERIFY(f->stavka("Nalog", "6", 1, "2410", "50", "0"));
        QVERIFY(f->stavka("Nalog", "6", 2, "4330", "0", "50", {{"Partner", "0012"}, {"Dokument", "R-7"}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QCOMPARE(k.DupliRacuni(QStringLiteral("6")), QStringList{"0012|2|R-7"});
        f->messages.answer(7);
        const auto i = k.Knjizi(QStringLiteral("6"), 2);
        // With answer 7 Knjizi() reports that nothing was done and hands back the line numbers to
        // mark; both lines stay in the journal.
        QVERIFY(i.nistaNijeRadjeno);
        QCOMPARE(i.redoviZaOznaku, QList<int>{2});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringList{"2"});
    }

    // Closing, the control and posting tolerate different gaps. Order 1 is 0.05 off and can be
    // closed, but not posted. Order 2 is 0.30 off: it cannot be closed, yet the control does not
    // list it. Order 3 is 0.60 off and fails both.
    void closingAndControl()
    {
        QVERIFY(nalog("Nalog", "1", {{"100.05", ""}, {"", "100"}}));
        QVERIFY(nalog("Nalog", "2", {{"100.30", ""}, {"", "100"}}));
        QVERIFY(nalog("Nalog", "3", {{"100.60", ""}, {"", "100"}}));
        QVERIFY(f->zaglavlje("Nalog", "4"));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        // Starts as false, so the true checked below must have been set by the call.
        bool ponudi = false;
        QVERIFY(k.ZakljuciNalog(QStringLiteral("1"), &ponudi));
        QVERIFY(ponudi);
        QVERIFY(!k.ZakljuciNalog(QStringLiteral("2")));
        QVERIFY(!k.ZakljuciNalog(QStringLiteral("3")));
        // A header without lines has nothing out of balance and can be closed; the control does
        // not list it either.
        QVERIFY(k.ZakljuciNalog(QStringLiteral("4")));
        QCOMPARE(k.KontrolaRavnoteze(), QStringList{"3"});
        QVERIFY(!k.KnjiziNalog(QStringLiteral("1")));   // closed, yet refused by posting
    }

    void markingDocuments()
    {
        QVERIFY(f->zaglavlje("tPromet", "A1"));
        QVERIFY(f->stavka("tPromet", "A1", 1, "2020", "100", "0", {{"Protokol", 500}}));
        QVERIFY(f->stavka("tPromet", "A1", 2, "2410", "0", "90", {{"Protokol", 500}}));
        QVERIFY(f->stavka("tPromet", "A1", 3, "2020", "40", "0", {{"Protokol", 501}}));
        QVERIFY(f->stavka("tPromet", "A1", 4, "2410", "0", "40", {{"Protokol", 501}}));
        QVERIFY(f->stavka("tPromet", "A1", 5, "2410", "0", "10", {{"Protokol", 0}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("tPromet"));
        QCOMPARE(k.OznaciNeravnotezu(QStringLiteral("A1")), (QList<int>{1, 2}));
    }

    // A reversal adds lines and leaves the old ones as they are. Each copy keeps its account,
    // partner, document, protocol and side, takes the amount with a minus and gets kind of change
    // 77, so debit 100 becomes debit -100 and not credit 100.
    void storno()
    {
        QVERIFY(f->zaglavlje("Promet", "1", 12));
        QVERIFY(f->stavka("Promet", "1", 1, "2020", "100", "0", {{"Partner", "0012"}, {"Dokument", "R1"}, {"Protokol", 5}}));
        QVERIFY(f->stavka("Promet", "1", 2, "2410", "0", "100", {{"Dokument", "R1"}, {"Protokol", 5}}));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Promet"));
        QVERIFY(k.StornirajStavke(QStringLiteral("1")));
        const QString upit = QStringLiteral("SELECT RedBroj, Duguje, Potrazuje, Promena, Protokol FROM Promet "
                                            "WHERE RedBroj = ?");
        const QStringList r{f->iznos(upit, {3}), f->iznos(upit, {4})};
        QCOMPARE(r, (QStringList{"3|-100.00|0.00|77|5", "4|0.00|-100.00|77|5"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Konto, Partner, Dokument FROM Promet WHERE RedBroj > 2 ORDER BY RedBroj")),
                 (QStringList{"2020|0012|R1", "2410|<null>|R1"}));
        // The header is recomputed in the same call: 100 - 100 gives 0.00 over 4 lines, and kind
        // 12 is kept.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrsta, UkupnoDuguje, Saldo, Stavki FROM PrometBr")),
                 QStringLiteral("12|0.00|0.00|4"));
        // A second reversal copies everything the order now has, earlier reversals included: four
        // more lines, 5 to 8, all with kind 77.
        QVERIFY(k.StornirajStavke(QStringLiteral("1")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Promet WHERE Promena = 77 ORDER BY RedBroj")),
                 (QStringList{"3", "4", "5", "6", "7", "8"}));
    }

    // ObnoviPrometBr() computes the totals from the lines but keeps what only the header knows,
    // such as kinds 12 and 14. Knjizeno follows the balance: order 1 is 0.10 off and gets 0, while
    // order 2 has no lines, so it balances and gets 1.
    void headerRebuild()
    {
        QVERIFY(f->zaglavlje("Promet", "1", 12));
        QVERIFY(f->zaglavlje("Promet", "2", 14));
        QVERIFY(f->stavka("Promet", "1", 1, "2020", "100.10", "0"));
        QVERIFY(f->stavka("Promet", "1", 2, "2410", "0", "100"));
        KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Promet"));
        QVERIFY(k.ObnoviPrometBr());
        // An order without lines must keep its header, so two rows are expected although only
        // order 1 has lines.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta, DatumNaloga IS NOT NULL FROM PrometBr ORDER BY Nalog")).size(), 2);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrsta, UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki, Knjizeno FROM "
                                         "PrometBr WHERE Nalog = '1'")),
                 QStringLiteral("12|100.10|100.00|0.10|2|0"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrsta, Stavki, Knjizeno FROM PrometBr WHERE Nalog = '2'")),
                 QStringLiteral("14|0|1"));
    }
};

// The moc output is included after the class because a class with Q_OBJECT is defined here in a
// .cpp file, and its generated code needs the full definition.
VRK_TEST_GUILESS_MAIN(TstKnjizenjeNaloga)
#include "tst_knjizenjenaloga.moc"
