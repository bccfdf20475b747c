// Posting a cash journal into an automatic order and an e-bank statement
// into an order being entered, on both databases: the lines and their
// numbering, replacing the journal's (statement's) own earlier lines, the
// question before anyone else's lines go, the refusals, and a failure that
// leaves every table as it was; a statement's payment paying the partner's
// open invoices.
#include "testsupport/TestMain.h"
#include "BlagajnaFixture.h"

#include "ledger/cashdesk/KnjizenjeBlagajne.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"

#include "db/NumberingLock.h"

#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vrk;
namespace bl = vrk::ledger::blagajna;

namespace {
// The date shared by the orders, journals and statements posted here. The fixture's vouchers carry
// 1 March instead, so a test can tell a line dated from the header from one dated from its
// voucher.
const QDate k15Mart(2024, 3, 15);
}

// The data rows are global, so Qt Test runs each slot below once per dialect row, and a slot with
// its own data runs for each pair. A slot that needs a database calls pripremi() first and works
// through f; cleanup() drops the fixture after each row, so no rows written by one case reach the
// next.
class TstKnjizenjeBlagajne : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BlagajnaFixture> f;

    bool pripremi()
    {
        // The dialect comes from the global rows added in initTestCase_data(). 3 is the PostgreSQL
        // server, which needs a server specification from the environment; the other dialect runs
        // without one.
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::BlagajnaFixture>();
        if (!f->pripremiBlagajnu(dialect)) {
            qWarning("the fixture could not be made");
            return false;
        }
        return true;
    }
    // Journal 7 of desk 2430 of 15 March: a receipt of 100.00 to 2040, a
    // voucher without amounts, a payment of 40.00 to 5220.
    bool dnevnik7(const QString& uplate = QStringLiteral("100"))
    {
        // The header sums and the vouchers have to agree or the posting is refused. With uplate
        // "0" the receipt voucher is therefore left out, which leaves a header of 0 and 40 and the
        // one payment of 40. In stavkaBl the third argument is 1 for a receipt and 2 for a
        // payment, and the fourth is the voucher number that shows up as "Upl.15" or "Ispl.3".
        return f->dnevnik(1, QStringLiteral("2430"), 7, uplate, QStringLiteral("40"), k15Mart)
               && (uplate == QLatin1String("0")
                   || f->stavkaBl(1, 1, 1, 15, QStringLiteral("100"),
                                  {{QStringLiteral("Konto"), QStringLiteral("2040")},
                                   {QStringLiteral("Opis"), QStringLiteral("Uplata kupca ABC")}}))
               && f->stavkaBl(1, 2, 1, 16, QStringLiteral("0"), {{QStringLiteral("Konto"), QStringLiteral("2040")}})
               && f->stavkaBl(1, 3, 2, 3, QStringLiteral("40"),
                              {{QStringLiteral("Konto"), QStringLiteral("5220")},
                               {QStringLiteral("Partner"), QStringLiteral("ABC")},
                               {QStringLiteral("RJ"), QStringLiteral("01")}});
    }
    // The defaults describe exactly what dnevnik7() stores. broj is the key of the row in
    // Blagajne0, while dnevnik is the journal number that goes into the texts and into the order's
    // number; they differ here (1 and 7), so a mix-up of the two would show.
    static bl::ZaglavljeDnevnika zaglavlje(qint32 broj = 1, qint32 dnevnik = 7, const QString& uplate = "100",
                                           const QString& isplate = "40")
    {
        bl::ZaglavljeDnevnika z;
        z.broj = broj;
        z.dnevnik = dnevnik;
        z.blagajna = QStringLiteral("2430");
        z.doDatuma = k15Mart;
        // Money::parse gives an optional that is dereferenced unchecked, so a test has to pass a
        // text that parses, with a point as the decimal sign.
        z.prometUplata = *Money::parse(uplate);
        z.prometIsplata = *Money::parse(isplate);
        return z;
    }
    // The order type stays text, as the posting takes it, so that a test can hand over one that is
    // no number.
    static bl::NalogKnjizenja nalog(const QString& n = QStringLiteral("200315"), const QString& vrsta = "20")
    {
        return {n, k15Mart, vrsta};
    }
    // The order's lines as "RedBroj|Konto|RJ|Partner|Dokument|Opis|Duguje|Potrazuje|Promena|Izvod".
    QStringList stavke(const QString& tabela, const QString& n)
    {
        QStringList out;
        ado::Recordset rs;
        // The table name cannot be a bound parameter and is put into the text; the order number is
        // bound. If the query fails, the marker row returned keeps the result from passing for an
        // order without lines.
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, RJ, Partner, Dokument, Opis, Duguje, Potrazuje, Promena, "
                                    "Izvod, Protokol FROM %1 WHERE Nalog = ? ORDER BY RedBroj")
                         .arg(tabela),
                     f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {n}))
            return {QStringLiteral("<greška>")};
        // Protokol is read as an eleventh column and closes each row; it is the final 0 in the
        // expected texts.
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                // NULL is spelled out so that it differs from an empty text. The two do occur side
                // by side: a voucher without a partner gives <null>, one without a document text
                // gives nothing between the bars. Columns 6 and 7, the two amounts, go through
                // Money so that both databases yield "100.00".
                const QVariant v = rs.value(i);
                r << (v.isNull()          ? QStringLiteral("<null>")
                      : (i == 6 || i == 7) ? MojModul::NzIznos(v).toString(2)
                                           : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // A snapshot as one string, compared before and after a posting that must change nothing. It
    // covers the headers of the automatic orders, the lines of order 200315 there and the ledger's
    // lines. It does not cover the journal's own row in Blagajne0 or automatic lines of other
    // orders, so a test that cares about those checks them separately.
    QString stanje()
    {
        return (f->redovi(QStringLiteral("SELECT Nalog, Vrsta FROM tPrometBr ORDER BY Nalog"))
                + stavke(QStringLiteral("tPromet"), QStringLiteral("200315"))
                + f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Opis FROM Promet ORDER BY Nalog, RedBroj")))
            .join(u'/');
    }
    // Lines of another journal in the automatic order, written on the
    // connection given.
    static bool upisiStavke(ado::Connection& c, const QString& n, int koliko, const QString& opis)
    {
        // The first line carries the bare text and the later ones the text with a suffix, for
        // example "Blagajna br.7" and then "Blagajna br.7 Upl.2", which is how a posted journal
        // looks. No header row in tPrometBr is written and nothing is committed; a surrounding
        // transaction stays in the caller's hands.
        for (int rb = 1; rb <= koliko; ++rb)
            if (!c.execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Datum, "
                                          "Promena, Opis) VALUES (?, ?, '2430', 1, 0, ?, 20, ?)"),
                           {n, rb, k15Mart, rb == 1 ? opis : opis + QStringLiteral(" Upl.%1").arg(rb)}))
                return false;
        return true;
    }
    // Puts lines od to doBroja, both included, into the order in the given table, each with 1 on
    // the debit side. Whether the posting takes them for its own depends on opis alone: the first
    // line has it bare and the others with " Upl.n", so both forms have to be recognised.
    bool vlastiteStavke(const QString& tabela, const QString& n, int od, int doBroja, const QString& opis)
    {
        for (int rb = od; rb <= doBroja; ++rb)
            if (!f->stavka(tabela, n, rb, QStringLiteral("2430"), QStringLiteral("1"), QStringLiteral("0"),
                           {{QStringLiteral("Opis"), rb == od ? opis : opis + QStringLiteral(" Upl.%1").arg(rb)}}))
                return false;
        return true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Qt Test calls this after each data row, also after a failed or skipped one, so the
    // connection and the database object do not outlive their case.
    void cleanup() { f.reset(); }

    void numbersAndNames()
    {
        // The order type arrives as text. Blanks around it are ignored and a fraction is cut off,
        // so " 21.7 " gives 21; a text that is not a number as a whole, such as "2x", or an empty
        // one gives the second argument.
        QCOMPARE(bl::celaVrsta(QStringLiteral("20"), 8), 20);
        QCOMPARE(bl::celaVrsta(QStringLiteral(" 21.7 "), 8), 21);
        QCOMPARE(bl::celaVrsta(QStringLiteral("2x"), 8), 8);
        QCOMPARE(bl::celaVrsta(QString(), 10), 10);
        // The number is the type in two digits followed by four digits of the journal number. A
        // longer journal number keeps its last four: type 5 and journal 123456 give "05" and
        // "3456".
        QCOMPARE(bl::brojNalogaPoDnevniku(20, 8), QStringLiteral("200008"));
        QCOMPARE(bl::brojNalogaPoDnevniku(5, 123456), QStringLiteral("053456"));
        const struct
        {
            // A statement's number is the prefix filled up to duzina with the statement number,
            // padded with zeros on the left. A statement number that is too long keeps its first
            // digits, unlike a journal's: "IZ" with length 6 leaves four places, so 123456 becomes
            // "IZ1234". When the prefix leaves no place for a digit, as "ABC" with length 3 does,
            // the result is empty.
            const char* prefiks;
            int duzina;
            qint32 izvod;
            const char* broj;
        } slucajevi[] = {{"IZ", 6, 15, "IZ0015"},   {"", 6, 15, "000015"},     {"IZ", 6, 123456, "IZ1234"},
                         {"IZ", 4, 7, "IZ07"},      {"IZ0000", 6, 15, ""},      {"ABC", 3, 1, ""},
                         {"", 0, 15, ""},           {"B", 6, 0, "B00000"}};
        for (const auto& s : slucajevi)
            QCOMPARE(bl::brojNalogaIzvoda(QLatin1String(s.prefiks), s.duzina, s.izvod), QLatin1String(s.broj));
    }

    void journalBecomesAutomaticOrder()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik7());
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta, DatumNaloga FROM tPrometBr")).size(), 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Nalog || '|' || Vrsta FROM tPrometBr")), QStringLiteral("200315|20"));
        QCOMPARE(stavke(QStringLiteral("tPromet"), QStringLiteral("200315")),
                 (QStringList{
                     QStringLiteral("1|2430|000|<null>|Dnevnik 7|Blagajna br.7|100.00|0.00|20|<null>|0"),
                     QStringLiteral("2|2430|000|<null>|Dnevnik 7|Blagajna br.7|0.00|40.00|20|<null>|0"),
                     QStringLiteral("3|2040|000|<null>|Uplata kupca ABC|Blagajna br.7 Upl.15|0.00|100.00|20|<null>|0"),
                     QStringLiteral("5|5220|01|ABC||Blagajna br.7 Ispl.3|40.00|0.00|20|<null>|0")}));
        // Cash lines take the journal's last day, vouchers their own.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Datum FROM tPromet ORDER BY RedBroj")).size(), 4);
        // Only the start of the text is compared, because a database may hand the date back with a
        // time after it.
        QVERIFY(f->jedan(QStringLiteral("SELECT Datum FROM tPromet WHERE RedBroj = 1")).startsWith("2024-03-15"));
        QVERIFY(f->jedan(QStringLiteral("SELECT Datum FROM tPromet WHERE RedBroj = 3")).startsWith("2024-03-01"));
        // The message names what the order holds and where it goes next; the
        // header carries the same totals from the moment it is written.
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Racuni proknjizeni u nalog br.200315 (stavki: 4, duguje 140,00, "
                                            "potražuje 140,00).\nNalog je među automatskim nalozima i u glavnu "
                                            "knjigu ulazi kroz \"Automatski nalozi\".")});
        // The header has to agree with the lines just read: four of them, 140.00 on each side and
        // so a balance of 0.00.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Stavki FROM tPrometBr")), QStringLiteral("4"));
        for (const char* kolona : {"UkupnoDuguje", "UkupnoPotrazuje", "Saldo"})
            QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT %1 FROM tPrometBr").arg(QLatin1String(kolona))))
                         .toString(2),
                     QLatin1String(kolona) == QLatin1String("Saldo") ? QStringLiteral("0.00") : QStringLiteral("140.00"));
        // The posting ends in the automatic order; the ledger table is not written.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
        // The journal itself is left as it was: the posting marks nothing on it.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("0"));
    }

    // Lines with a zero amount are left out. With both header sums and the only voucher at zero no
    // line remains, and the posting is refused before a header row is made, so no empty order is
    // left behind.
    void journalWithNothingToPostIsRefused()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 7, QStringLiteral("0"), QStringLiteral("0"), k15Mart));
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("0"), {{QStringLiteral("Konto"), QStringLiteral("2040")}}));
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje(1, 7, QStringLiteral("0"), QStringLiteral("0"))),
                 bl::IshodKnjizenja::Odbijeno);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Nema iznosa za knjiženje; nalog 200315 nije napravljen.")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
    }

    void journalWithoutReceiptsOrTypeNumber()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // No receipts: the header's 42.5 is the payment of 40 from dnevnik7() plus the voucher of
        // 2.5 added here, which keeps the order in balance.
        QVERIFY(dnevnik7(QStringLiteral("0")));
        // A voucher with an empty (not NULL) account goes to 999.
        QVERIFY(f->stavkaBl(1, 4, 2, 4, QStringLiteral("2.5"), {{QStringLiteral("Konto"), QStringLiteral("")}}));
        // The type "ab" is no number, so the journal's fallback of 8 goes into the header and into
        // Promena of each line.
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(QStringLiteral("X1"), QStringLiteral("ab")),
                                   zaglavlje(1, 7, QStringLiteral("0"), QStringLiteral("42.5"))),
                 bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Promena FROM tPromet ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("2|2430|8"), QStringLiteral("4|5220|8"), QStringLiteral("5|999|8")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta FROM tPrometBr WHERE Nalog = 'X1'")), QStringLiteral("8"));
    }

    void ownLinesReplacedOthersAsked_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<bool>("pita");
        QTest::addColumn<int>("prvaNova");  // after Da
        QTest::newRow("own automatic lines") << "tPromet" << "Blagajna br.7" << false << 13;
        // The ledger's lines do not count for an automatic order's numbering, so the new lines
        // start at 1 although the ledger holds 12. With the same 12 lines in tPromet they start at
        // 13.
        QTest::newRow("own lines in the ledger") << "Promet" << "Blagajna br.7" << false << 1;
        QTest::newRow("another journal's") << "tPromet" << "Blagajna br.5" << true << 13;
        // "Blagajna br.70" begins with "Blagajna br.7". A comparison of beginnings alone would
        // delete journal 70's lines without asking.
        QTest::newRow("journal 70 is another") << "tPromet" << "Blagajna br.70" << true << 13;
        QTest::newRow("another order in the ledger") << "Promet" << "Faktura 12" << true << 1;
    }
    void ownLinesReplacedOthersAsked()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QFETCH(QString, tabela);
        QFETCH(QString, opis);
        QFETCH(bool, pita);
        QFETCH(int, prvaNova);
        QVERIFY(dnevnik7());
        // Twelve earlier lines, numbered 1 to 12, are the base for the expected first number of
        // 13.
        QVERIFY(vlastiteStavke(tabela, QStringLiteral("200315"), 1, 12, opis));
        const QString pre = stanje();
        if (pita) {
            // No comes first, so that one case proves both answers: the refusal has to leave the
            // tables untouched, and the same posting then starts from the same state.
            f->messages.answer(MsgNo);
            QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Odustao);
            QCOMPARE(f->messages.texts(),
                     QStringList{QStringLiteral("Nalog 200315 sadrži stavke koje nije knjižio ovaj dnevnik; "
                                                "knjiženje ih briše. Nastaviti?")});
            // The second button, No, has to be the default, so that a careless Enter does not
            // delete lines somebody else wrote.
            QVERIFY(f->messages.last().style & MsgDefaultButton2);
            QCOMPARE(stanje(), pre);
            f->messages.clear();
            f->messages.answer(MsgYes);
        }
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Proknjizeno);
        // Where a question was asked there are two messages since the list was cleared, the
        // question and the report of success; otherwise just the report.
        QCOMPARE(f->messages.texts().size(), pita ? 2 : 1);
        // The gap before the last number is the voucher without an amount: starting at 13 the
        // lines are 13, 14, 15 and 17.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM tPromet ORDER BY RedBroj")),
                 (QStringList{QString::number(prvaNova), QString::number(prvaNova + 1),
                              QString::number(prvaNova + 2), QString::number(prvaNova + 4)}));
        // Lines of this number found in the ledger go as well once the posting is allowed, whether
        // they were the journal's own or agreed to with Yes.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
    }

    // Two workstations post two journals of one day at once, both into the
    // day's order they were proposed while it held no journal: the one that
    // gets there second finds the other's journal in it, posts into its own
    // order and says so, never a database error.  Here the second has
    // passed its checks and waits at the numbering lock, held by the first,
    // while the first's journal goes into the order.
    void twoJournalsPostedIntoOneProposedOrderAtOnce()
    {
        // Checked before the fixture is made, since the case needs two sessions at the same time
        // and a wait that can be seen in pg_stat_activity.
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("two sessions at once: server only");
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Only journal 8 is entered. Journal 7 exists merely as the lines the other thread puts
        // into the order, which is what the second posting gets to see of it.
        QVERIFY(f->dnevnik(2, QStringLiteral("2430"), 8, QStringLiteral("30"), QStringLiteral("0"), k15Mart));
        QVERIFY(f->stavkaBl(2, 1, 1, 17, QStringLiteral("30"), {{QStringLiteral("Konto"), QStringLiteral("2040")}}));
        // The first workstation, in a thread of its own with its own
        // session, holds the numbering lock; once the second waits for it,
        // journal 7 goes into the day's order, as the first's posting
        // leaves it, and the lock is let go.
        std::atomic<bool> drzi{false};
        // These two are plain bools because the main thread reads them only after join(). drzi is
        // read while the other thread is still running and therefore has to be atomic.
        bool ceka = false;
        bool prvi = false;
        // Copied before the thread starts, so that the thread needs neither the fixture nor its
        // connection, both of which the main thread is using.
        const QString spec = f->database->spec();
        // From here to join() no QVERIFY or QCOMPARE may be used in the main thread: a failing one
        // returns from the function, and destroying a thread that is still joinable ends the whole
        // program.
        std::thread prva([&] {
            ado::Connection c;
            const bool otvorena = c.open(spec);
            // The transaction is opened before the lock is taken and holds it until it ends, so
            // the commit at the end of the thread is what lets the second posting go on.
            ado::Transaction tr(c);
            const bool zakljucano = otvorena && db::lockNumbering(c);
            // Set also when the connection or the lock failed; otherwise the main thread would
            // wait for it for ever. The failure then shows in ceka and prvi, which both stay
            // false.
            drzi = true;
            if (!zakljucano)
                return;
            // Up to 1000 rounds of 10 ms, about ten seconds. If the second posting does not come
            // to wait in that time, ceka stays false and the test fails instead of hanging.
            for (int i = 0; i < 1000 && !ceka; ++i) {
                // Counts sessions of this test's database that wait for a lock. The restriction to
                // the current database keeps other work on the same server from being mistaken for
                // the second posting.
                ceka = c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                               "wait_event_type = 'Lock' AND datname = current_database()"))
                           .toInt()
                       > 0;
                if (!ceka)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The lines are written only now, after the second posting has made its checks, and
            // become visible to it with the commit that also frees the lock. In the other order
            // the second would find journal 7 at its first look and the late check would go
            // untested.
            prvi = upisiStavke(c, QStringLiteral("200315"), 4, QStringLiteral("Blagajna br.7")) && tr.commit();
        });
        // The posting below may start only when the lock is surely held, or it could run through
        // without waiting.
        while (!drzi)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The second, here: it finds the day's order free, then waits.  The
        // first workstation is a thread of this process standing in for
        // another program: its transaction, ending while the second goes
        // on, is not one the second's boxes could keep open, so the check
        // of boxes inside transactions only warns here.
        const QByteArray strogo = qgetenv("VRK_BOX_IN_TRANSACTION");
        // The variable belongs to the whole process, so its earlier value is kept and put back
        // after the join; one that was not set is removed again and not left empty.
        qputenv("VRK_BOX_IN_TRANSACTION", "warn");
        // This call blocks in the middle, at the numbering lock, until the thread commits.
        const bl::IshodKnjizenja drugiIshod =
            bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje(2, 8, QStringLiteral("30"), QStringLiteral("0")));
        // Has to come before ceka and prvi are read and before the first check that may leave the
        // function.
        prva.join();
        if (strogo.isNull())
            qunsetenv("VRK_BOX_IN_TRANSACTION");
        else
            qputenv("VRK_BOX_IN_TRANSACTION", strogo);
        QVERIFY(ceka);
        QVERIFY(prvi);
        QCOMPARE(drugiIshod, bl::IshodKnjizenja::Proknjizeno);
        // The journal moves to its own order, whose number follows from type 20 and journal 8:
        // 200008. The notice comes in the same message as the report of success.
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Nalog 200315 je u međuvremenu dobio drugi dnevnik."
                                                                   "\nRacuni proknjizeni u nalog br.200008")),
                 qPrintable(f->messages.last().text));
        // Only the second posting wrote a header; the thread added bare lines to 200315.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog")), QStringList{"200008"});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = '200315'")), QStringLiteral("4"));
        // Two lines: the receipts total of 30 and the voucher of 30. The payments total is zero
        // and has no line.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = '200008' AND Opis LIKE "
                                         "'Blagajna br.8%'")),
                 QStringLiteral("2"));
    }

    void journalOfTheDayFound()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik7());
        // The last argument is the journal that asks. The result is the number of a different
        // journal found in the order, or 0 when the order holds no journal, holds only the asking
        // one, or does not exist.
        QCOMPARE(bl::drugiDnevnikUNalogu(f->con(), QStringLiteral("200315"), 8), 0);
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(bl::drugiDnevnikUNalogu(f->con(), QStringLiteral("200315"), 8), 7);
        QCOMPARE(bl::drugiDnevnikUNalogu(f->con(), QStringLiteral("200315"), 7), 0);
        QCOMPARE(bl::drugiDnevnikUNalogu(f->con(), QStringLiteral("200316"), 8), 0);
    }

    void failedLineLeavesEverythingAsItWas()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik7());
        // Earlier lines in both tables give the posting something to delete, so the test shows
        // that the deletions are undone too and not only the new lines.
        QVERIFY(vlastiteStavke(QStringLiteral("tPromet"), QStringLiteral("200315"), 1, 2, QStringLiteral("Blagajna br.7")));
        QVERIFY(vlastiteStavke(QStringLiteral("Promet"), QStringLiteral("200315"), 1, 1, QStringLiteral("Blagajna br.7")));
        // The third line written (RedBroj 5) is refused by the database.
        if (f->postgres()) {
            // With two earlier lines the numbering starts at 3, so the lines would be 3, 4, 5 and
            // 7. Refusing 5 makes the failure come when two lines are already written and one is
            // still to follow.
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_5() RETURNS trigger LANGUAGE plpgsql AS "
                                              "$$ BEGIN IF NEW.redbroj = 5 THEN RAISE EXCEPTION 'odbijeno'; END IF; "
                                              "RETURN NEW; END $$"),
                               QStringLiteral("CREATE TRIGGER odbij_5 BEFORE INSERT ON tPromet FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij_5()")}));
        } else {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij_5 BEFORE INSERT ON tPromet WHEN NEW.RedBroj = 5 "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        }
        // Taken after the trigger is in place and before the posting, so the comparison sees only
        // what the posting did.
        const QString pre = stanje();
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Greska);
        QCOMPARE(stanje(), pre);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        // The journal's own row is not part of stanje() and is checked by itself.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("0"));
        // The reason, never a success.
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Obracun nije proknjizen, desila se greska:")));
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("odbijeno")), qPrintable(f->messages.last().text));
        QVERIFY(f->messages.last().style & MsgCritical);
        // A transaction left open would hold its locks and swallow the next posting on the same
        // connection.
        QVERIFY(!f->con().inTransaction());

        // PostgreSQL wants the table named when a trigger is dropped, the other dialect does not
        // take it. With the trigger gone the same posting has to succeed, which shows that the
        // failure left nothing in the way.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER odbij_5") + (f->postgres() ? QStringLiteral(" ON tPromet")
                                                                                     : QString())}));
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM tPromet ORDER BY RedBroj")),
                 (QStringList{"3", "4", "5", "7"}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = '200315'")), QStringList{"4"});
    }

    // Header sums that are not the sums of the vouchers would leave the
    // order out of balance: refused with the difference, the order's
    // earlier lines kept, nothing of the posting written.  The stored
    // header is what the posting dialog hands over.
    void unbalancedOrderIsRefused_data()
    {
        QTest::addColumn<QString>("uplate");
        QTest::addColumn<QString>("isplate");
        QTest::addColumn<QString>("poruka");
        // Debit is the header's receipts plus the payment vouchers, credit the header's payments
        // plus the receipt vouchers. The vouchers stay at 100 received and 40 paid, so a header of
        // 90 and 40 gives 90 + 40 = 130 against 40 + 100 = 140. A header of 0 and 0 leaves just
        // the vouchers, 40 against 100.
        QTest::newRow("receipts short") << "90" << "40" << "duguje 130,00, potražuje 140,00, razlika 10,00";
        QTest::newRow("payments over") << "100" << "45.5" << "duguje 140,00, potražuje 145,50, razlika 5,50";
        QTest::newRow("never stored") << "0" << "0" << "duguje 40,00, potražuje 100,00, razlika 60,00";
    }
    void unbalancedOrderIsRefused()
    {
        QFETCH(QString, uplate);
        QFETCH(QString, isplate);
        QFETCH(QString, poruka);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik7(QStringLiteral("100")));
        // The header is changed behind the vouchers' back. The statement has no WHERE because
        // dnevnik7() made the only journal in this database.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Blagajne0 SET PrometUplata = ?, PrometIsplata = ?"),
                                 {QVariant::fromValue(*Money::parse(uplate)), QVariant::fromValue(*Money::parse(isplate))}));
        QVERIFY(vlastiteStavke(QStringLiteral("tPromet"), QStringLiteral("200315"), 1, 2, QStringLiteral("Blagajna br.7")));
        const QString pre = stanje();
        // The header is read back from the database and not built by zaglavlje(), so the reading
        // is tested along with the refusal. The argument is the key Broj, 1, and the journal
        // number 7 has to come out of the row.
        const auto z = bl::procitajZaglavljeDnevnika(f->con(), 1);
        QVERIFY(z);
        QCOMPARE(z->dnevnik, 7);
        QCOMPARE(z->blagajna, QStringLiteral("2430"));
        QCOMPARE(z->doDatuma, k15Mart);
        QCOMPARE(z->prometUplata, *Money::parse(uplate));
        QCOMPARE(z->prometIsplata, *Money::parse(isplate));
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), *z), bl::IshodKnjizenja::Odbijeno);
        // The posting's own earlier lines are still there: a refusal over the balance must not
        // cost the order what it held.
        QCOMPARE(stanje(), pre);
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(
                     QStringLiteral("Dnevnik br. 7 nije proknjižen: nalog 200315 ne bi bio u ravnoteži (") + poruka),
                 qPrintable(f->messages.last().text));
        QVERIFY(!f->con().inTransaction());
        // A journal the database does not hold has no header to post.
        QVERIFY(!bl::procitajZaglavljeDnevnika(f->con(), 2));
        // A missing journal is an ordinary empty result and leaves no error on the connection.
        QVERIFY(f->con().errors().isEmpty());
    }

    void refusedBeforeAnythingIsWritten()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik7());
        // Konto is not given here and stays NULL, which refuses the whole journal and names the
        // voucher. An empty text in the same column is different: it is posted to account 999.
        QVERIFY(f->stavkaBl(1, 9, 2, 9, QStringLiteral("5")));  // no account at all
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(), zaglavlje()), bl::IshodKnjizenja::Odbijeno);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("br. 9")));
        // No number, no date.
        QCOMPARE(bl::KnjiziDnevnik(f->con(), nalog(QString()), zaglavlje()), bl::IshodKnjizenja::Odbijeno);
        QCOMPARE(f->messages.last().text, QStringLiteral("Broj naloga nije unet."));
        // A default QDate is invalid and stands for a date that was not entered.
        QCOMPARE(bl::KnjiziDnevnik(f->con(), {QStringLiteral("200315"), QDate(), QStringLiteral("20")}, zaglavlje()),
                 bl::IshodKnjizenja::Odbijeno);
        // Counted once after all three refusals, so none of them may have written a header or a
        // line.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
    }

    // ---------------------------------------------------------------- statements

    // A statement posting through a connection that is cut.  The answer of
    // its committed COMMIT lost with no session for 3 s: the posting is
    // "not known", never "not posted", and posting it again 4 s later is
    // told it was posted, the order holding its lines once.  The reading
    // of the order after the commit cut: read again on the session opened
    // anew, or, with no session to be had, told posted all the same.
    void cutStatementPostingIsToldTruly_data()
    {
        QTest::addColumn<QByteArray>("at");
        QTest::addColumn<int>("cut");  // CuttingProxy::Cut
        QTest::addColumn<int>("keepOutMs");
        QTest::addColumn<QString>("told");
        // AfterAnswer cuts when the server has already carried out the COMMIT, so the order is
        // stored although the program cannot know it. BeforeServer, used in the other rows, cuts
        // before the statement reaches the server; by then the commit is done and only the reading
        // of the totals is lost.
        QTest::newRow("commit's answer lost, no session for 3 s")
            << QByteArrayLiteral("COMMIT") << int(test::CuttingProxy::Cut::AfterAnswer) << 3000
            << QStringLiteral("Nije poznato da li je knjiženje sačuvano: ") + ado::Connection::lostWriteText();
        QTest::newRow("read after the commit cut")
            << QByteArrayLiteral("SELECT Stavki, UkupnoDuguje") << int(test::CuttingProxy::Cut::BeforeServer) << 0
            << QStringLiteral("Izvod proknjižen u nalog br.IZ0015 (stavki: 4");
        QTest::newRow("read after the commit cut with its reopen")
            << QByteArrayLiteral("SELECT Stavki, UkupnoDuguje") << int(test::CuttingProxy::Cut::BeforeServer) << 1500
            << QStringLiteral("Izvod proknjižen u nalog br.IZ0015 (zbir naloga nije pročitan: ");
    }
    void cutStatementPostingIsToldTruly()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(QByteArray, at);
        QFETCH(int, cut);
        QFETCH(int, keepOutMs);
        QFETCH(QString, told);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::WaitLimits w;
        // Kept short so that the reopening gives up while the proxy still refuses sessions in the
        // first row, which keeps them out for 3 s.
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        // Only the host is replaced, so this connection reaches the same database through the
        // proxy. The fixture's own connection stays direct, and the checks at the end are not
        // touched by the cut.
        spec.host = proxy.host();
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        bl::ZaglavljeIzvoda z;
        z.konto = QStringLiteral("2410");
        z.izvod = 15;
        z.datum = k15Mart;
        z.prometIsplata = *Money::parse("50");
        z.prometUplata = *Money::parse("100");
        const QList<bl::StavkaIzvoda> s{
            {QStringLiteral("2040"), QStringLiteral("ABC"), QStringLiteral("F-1"), QStringLiteral("Uplata"), k15Mart,
             *Money::parse("100"), Money()},
            {QStringLiteral("5220"), QString(), QVariant(), QStringLiteral("Isplata"), k15Mart, Money(),
             *Money::parse("50")}};
        const bl::NalogKnjizenja n{QStringLiteral("IZ0015"), k15Mart, QStringLiteral("10")};
        // Armed after the connection is open and just before the posting, so that connecting and
        // preparing cannot set it off.
        proxy.cutAt(at, test::CuttingProxy::Cut(cut), keepOutMs);
        const bool doCommita = at == "COMMIT";
        // A lost answer to COMMIT must not be reported as a success, so the result is Greska
        // although the data may be stored. After a confirmed commit a failed reading changes only
        // the wording of the message, and the result stays Proknjizeno.
        QCOMPARE(bl::KnjiziIzvod(con, n, z, s),
                 doCommita ? bl::IshodKnjizenja::Greska : bl::IshodKnjizenja::Proknjizeno);
        // Without a cut that really took place the remaining checks would prove nothing.
        QVERIFY(proxy.cutDone());
        QVERIFY2(f->messages.last().text.startsWith(told), qPrintable(f->messages.last().text));
        if (doCommita) {
            QVERIFY2(f->messages.last().text.contains(ado::Connection::lostWriteText()),
                     qPrintable(f->messages.last().text));
            // One second longer than the proxy keeps sessions out, so that the repeated posting
            // can get a connection again.
            QTest::qWait(keepOutMs + 1000);
            // The same arguments on the same connection: the posting has to find that its first
            // attempt was stored and say so, in place of writing the lines a second time.
            QCOMPARE(bl::KnjiziIzvod(con, n, z, s), bl::IshodKnjizenja::Proknjizeno);
            QVERIFY2(f->messages.last().text.startsWith(ado::Connection::alreadySavedText()
                                                        + QStringLiteral("\nIzvod proknjižen u nalog br.IZ0015")),
                     qPrintable(f->messages.last().text));
        }
        // Two bank lines and two items, once, under a single header, read over the direct
        // connection.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = 'IZ0015'")), QStringLiteral("4"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringLiteral("1"));
    }

    void statementBecomesOrderBeingEntered()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        bl::ZaglavljeIzvoda z;
        // The blanks after the account, and after the partner code below, are there to be trimmed:
        // the expected lines show 2410 and ABC without them.
        z.konto = QStringLiteral("2410  ");
        z.izvod = 15;
        z.datum = k15Mart;
        // Mind the sides: in a statement's header prometIsplata becomes the bank's debit line and
        // prometUplata its credit line. The 300 stands against the three items of 100 on the
        // credit side, the 100 against the two of 50 on the debit side. In a cash journal
        // prometUplata is the debit side.
        z.prometIsplata = *Money::parse("300");
        z.prometUplata = *Money::parse("100");
        QList<bl::StavkaIzvoda> s;
        // The item in the middle has no description, so its line has to get the default one,
        // "Izv.15". The first amount of an item goes to the credit side, the second to the debit
        // side.
        for (int i = 0; i < 3; ++i)
            s << bl::StavkaIzvoda{QStringLiteral("2040"), QStringLiteral("ABC  "), QStringLiteral("F-%1").arg(i),
                                  i == 1 ? QVariant() : QVariant(QStringLiteral("Uplata %1").arg(i)), k15Mart,
                                  *Money::parse("100"), Money()};
        for (int i = 0; i < 2; ++i)
            s << bl::StavkaIzvoda{QStringLiteral("0000"), QString(), QVariant(), QStringLiteral("Isplata"), k15Mart,
                                  Money(), *Money::parse("50")};
        const bl::NalogKnjizenja n{QStringLiteral("IZ0015"), k15Mart, QStringLiteral("10")};
        // A second of room on both sides covers a database that stores the time with less
        // precision than the program's clock.
        const QDateTime pre = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(bl::KnjiziIzvod(f->con(), n, z, s), bl::IshodKnjizenja::Proknjizeno);
        const QDateTime posle = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Nalog || '|' || Vrsta FROM NalogBr")), QStringLiteral("IZ0015|10"));
        // Numbering is as for a journal: the two bank lines, then the items from 3. The bank lines
        // carry the statement number as their document; an item without a document has an empty
        // one, and a missing partner is stored as NULL. The Izvod column holds 15 on all seven
        // lines.
        QCOMPARE(stavke(QStringLiteral("Nalog"), n.nalog),
                 (QStringList{QStringLiteral("1|2410|000|<null>|15|Izvod br.15|300.00|0.00|10|15|0"),
                              QStringLiteral("2|2410|000|<null>|15|Izvod br.15|0.00|100.00|10|15|0"),
                              QStringLiteral("3|2040|000|ABC|F-0|Uplata 0|0.00|100.00|10|15|0"),
                              QStringLiteral("4|2040|000|ABC|F-1|Izv.15|0.00|100.00|10|15|0"),
                              QStringLiteral("5|2040|000|ABC|F-2|Uplata 2|0.00|100.00|10|15|0"),
                              QStringLiteral("6|0000|000|<null>||Isplata|50.00|0.00|10|15|0"),
                              QStringLiteral("7|0000|000|<null>||Isplata|50.00|0.00|10|15|0")}));
        for (const char* strana : {"Duguje", "Potrazuje"})
            QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(%1) FROM Nalog").arg(QLatin1String(strana))))
                         .toString(2),
                     QStringLiteral("400.00"));
        // Every line carries the moment it was written, which the e-bank
        // window compares with the moment it called the posting.
        ado::Recordset vremena;
        QVERIFY(vremena.open(QStringLiteral("SELECT DatumDnevnika FROM Nalog"), f->con()));
        // The count is checked first, because an empty recordset would pass the loop without a
        // single comparison.
        QCOMPARE(vremena.recordCount(), 7);
        for (; !vremena.eof(); vremena.moveNext()) {
            const QDateTime t = MojModul::NzDatumVreme(vremena.value(0));
            QVERIFY2(t >= pre && t <= posle, qPrintable(vremena.value(0).toString()));
        }
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Izvod proknjižen u nalog br.IZ0015 (stavki: 7, duguje 400,00, "
                                            "potražuje 400,00).\nNalog je među nalozima u unosu i u glavnu knjigu "
                                            "ulazi kroz \"Knjiženje naloga\".")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Izvod"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Stavki, Knjizeno FROM NalogBr")), QStringList{QStringLiteral("7|1")});
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT UkupnoDuguje FROM NalogBr"))).toString(2),
                 QStringLiteral("400.00"));

        // Again into the same order: the statement's own lines go, new ones
        // follow them, without a question.
        QCOMPARE(bl::KnjiziIzvod(f->con(), n, z, s), bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi(QStringLiteral("SELECT MIN(RedBroj), MAX(RedBroj), COUNT(*) FROM Nalog")),
                 QStringList{QStringLiteral("8|14|7")});
        QCOMPARE(f->messages.texts().size(), 2);

        // A line typed by hand into the order: asked; No keeps everything.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), n.nalog, 15, QStringLiteral("5500"), "1", "0"));
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(bl::KnjiziIzvod(f->con(), n, z, s), bl::IshodKnjizenja::Odustao);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Nalog IZ0015 sadrži stavke koje nije knjižio ovaj izvod; knjiženje ih "
                                            "briše. Nastaviti?")});
        // The seven lines of the second posting and the one typed in.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("8"));
        // The ledger keeps its lines of the number, up to 9 here; a posting
        // agreed to follows the highest of both tables.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Nalog")}));
        QVERIFY(vlastiteStavke(QStringLiteral("Promet"), n.nalog, 1, 9, QStringLiteral("Knjizeno")));
        QCOMPARE(bl::KnjiziIzvod(f->con(), n, z, s), bl::IshodKnjizenja::Proknjizeno);
        // The order being entered is empty, so the start comes from the ledger's highest number: 9
        // + 1 = 10, and seven lines end at 16.
        QCOMPARE(f->redovi(QStringLiteral("SELECT MIN(RedBroj), MAX(RedBroj) FROM Nalog")),
                 QStringList{QStringLiteral("10|16")});
        // Unlike a journal's posting, a statement's leaves the ledger's lines of the same number
        // in place.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("9"));
    }

    // A payment of a statement pays the partner's open invoices in the
    // posting itself: with the links kept at entry they wait in UplateK for
    // the order's posting, the line marked closed under the first invoice's
    // document; the older way only gives the line that document.
    void statementPaymentPaysOpenInvoices_data()
    {
        // duguje and potrazuje are the sides of the partner's line, not of the bank's. An entry of
        // veze reads document, amount and status, where the rows show 1 for an invoice paid in
        // full, 3 for one paid in part and 0 for money left over. linija is the posted line's
        // document and its Zatv.
        QTest::addColumn<bool>("novi");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("duguje");
        QTest::addColumn<QString>("potrazuje");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QStringList>("veze");
        QTest::addColumn<QString>("linija");
        // F-10 100,00 due 1 March, 40,00 of it linked by an order still being
        // entered; F-11 50,00 due 20 February, 20,00 paid; F-12 80,00 with no
        // due date; the supplier's U-1 70,00.
        QTest::newRow("the named invoice") << true << "2040" << "0" << "60" << "F-10"
                                           << QStringList{"F-10|60.00|1"} << "F-10|1";
        // DOK-1 names no open invoice, so the due date decides: F-11 of 20 February takes its open
        // 30, and the other 20 go to F-10, which stays partly open. The line gets the document of
        // the first invoice, F-11.
        QTest::newRow("by due date, the last in part")
            << true << "2040" << "0" << "50" << "DOK-1" << QStringList{"F-11|30.00|1", "F-10|20.00|3"} << "F-11|1";
        // 30 + 60 + 80 = 170 are open, and F-12 without a due date comes last. The remaining 30 of
        // the 200 are kept as a payment with no invoice and status 0.
        QTest::newRow("the rest stays a payment")
            << true << "2040" << "0" << "200" << "" << QStringList{"F-11|30.00|1", "F-10|60.00|1", "F-12|80.00|1",
                                                                    "xxxxx Uplata|30.00|0"}
            << "F-11|1";
        // For a supplier the sides are turned round: the invoice is on the credit side and a
        // payment on the debit side.
        QTest::newRow("a supplier paid") << true << "4350" << "70" << "0" << "DOK-2" << QStringList{"U-1|70.00|1"}
                                         << "U-1|1";
        // 30 is exactly what F-11 still has open, so a single invoice is met and the line takes
        // its document. No link is written and Zatv stays 0.
        QTest::newRow("the older way, one invoice")
            << false << "2040" << "0" << "30" << "DOK-1" << QStringList{} << "F-11|0";
        // 60 would reach past F-11 into F-10. One line cannot carry two documents, so it keeps the
        // one from the statement.
        QTest::newRow("the older way, several invoices")
            << false << "2040" << "0" << "60" << "DOK-1" << QStringList{} << "DOK-1|0";
        // A debit on a customer's account is money going back, not a payment of an invoice, so no
        // link is made and the document stays.
        QTest::newRow("a refund pays nothing") << true << "2040" << "10" << "0" << "DOK-1" << QStringList{}
                                               << "DOK-1|0";
        // Account 5500 does have an entry of 60, T-1, but the chart of accounts has IosAktivan 0
        // for it, so it is not looked at for open items.
        QTest::newRow("no open items on the account")
            << true << "5500" << "0" << "60" << "DOK-1" << QStringList{} << "DOK-1|0";
    }
    void statementPaymentPaysOpenInvoices()
    {
        QFETCH(bool, novi);
        QFETCH(QString, konto);
        QFETCH(QString, duguje);
        QFETCH(QString, potrazuje);
        QFETCH(QString, dokument);
        QFETCH(QStringList, veze);
        QFETCH(QString, linija);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        for (const db::TableDef& t : db::templates::openItemsTables())
            QVERIFY(db::createTableIfMissing(f->con(), t));
        const auto racun = [&](const QString& k, QString dok, bool duguje, const char* iznos, const QVariant& valuta) {
            const QString i = QLatin1String(iznos), nula = QStringLiteral("0");
            return f->stavka(QStringLiteral("Promet"), QStringLiteral("R") + QString(dok).remove(u'-'), 1, k,
                             duguje ? i : nula, duguje ? nula : i,
                             {{QStringLiteral("Partner"), QStringLiteral("ABC")}, {QStringLiteral("Dokument"), dok},
                              {QStringLiteral("Valuta"), valuta}});
        };
        // Kupci tells customers (1) from suppliers (0) and with that which side counts as an
        // invoice; IosAktivan switches open items on for the account.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan, IosAktivan) "
                                          "VALUES ('2040', 'Kupci', 1, 1, 1, 1)"),
                           QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan, IosAktivan) "
                                          "VALUES ('4350', 'Dobavljači', 1, 0, 1, 1)"),
                           QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan, IosAktivan) "
                                          "VALUES ('5500', 'Troškovi', 1, 0, 1, 0)")}));
        QVERIFY(racun(QStringLiteral("2040"), QStringLiteral("F-10"), true, "100", QDate(2024, 3, 1)));
        QVERIFY(racun(QStringLiteral("2040"), QStringLiteral("F-11"), true, "50", QDate(2024, 2, 20)));
        QVERIFY(racun(QStringLiteral("2040"), QStringLiteral("F-12"), true, "80", QVariant()));
        QVERIFY(racun(QStringLiteral("4350"), QStringLiteral("U-1"), false, "70", QDate(2024, 3, 10)));
        QVERIFY(racun(QStringLiteral("5500"), QStringLiteral("T-1"), false, "60", QDate(2024, 3, 10)));
        // A payment already recorded: F-11 has 50 - 20 = 30 left.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Status) "
                                                "VALUES ('2040', 'ABC', 'F-11', ?, ?, 3)"),
                                 {QVariant::fromValue(*Money::parse("20")), k15Mart}));
        // A link of another order that is still being entered. It has to lower what is open on
        // F-10 to 60 and must survive both postings below.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, "
                                                "Status) VALUES ('IZ0009', 3, '2040', 'ABC', 'F-10', ?, 3)"),
                                 {QVariant::fromValue(*Money::parse("40"))}));

        // The finance settings decide the way, whatever the options say.
        ledger::OpcijeIos& opcije = ledger::opcijeIos();
        // opcijeIos() gives a reference to settings shared by the process, so a copy is kept to
        // put back. The option is set to the opposite of the row in SetupFin, so the expected
        // result can come about only if the table wins.
        const ledger::OpcijeIos pre = opcije;
        opcije.IosNovi = !novi;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO SetupFin (IosNovi) VALUES (?)"), {novi ? 1 : 0}));
        const Money d = *Money::parse(duguje), p = *Money::parse(potrazuje);
        // One of d and p is zero in each row. The header takes them as d, p and the item as p, d,
        // so the bank line always stands opposite the partner's line.
        const bl::ZaglavljeIzvoda z{QStringLiteral("2410"), 15, k15Mart, d, p};
        const QList<bl::StavkaIzvoda> s{{konto, QStringLiteral("ABC"), dokument, QVariant(), k15Mart, p, d}};
        const bl::NalogKnjizenja n{QStringLiteral("IZ0015"), k15Mart, QStringLiteral("10")};
        const bl::IshodKnjizenja ishod = bl::KnjiziIzvod(f->con(), n, z, s);
        // Posted again, the order's earlier links make way for the new ones.
        const bl::IshodKnjizenja ponovo = bl::KnjiziIzvod(f->con(), n, z, s);
        // Put back before the outcomes are compared, because a failing QCOMPARE leaves the
        // function at once and the later cases would run with the changed option.
        opcije = pre;
        QCOMPARE(ishod, bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(ponovo, bl::IshodKnjizenja::Proknjizeno);

        // The amounts as money, whatever type the database hands back.
        const auto redovi = [&](const QString& sql) {
            QStringList out;
            ado::Recordset rs;
            if (!rs.open(sql, f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
                return QStringList{QStringLiteral("<greška>")};
            for (; !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1|%2|%3").arg(rs.value(0).toString(), MojModul::NzIznos(rs.value(1)).toString(2),
                                                      rs.value(2).toString());
            return out;
        };
        // The order by IOS shows the links in the sequence in which the invoices were paid, which
        // for the rows without a named invoice is the order of due dates.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Iznos, Status FROM UplateK WHERE Nalog = 'IZ0015' ORDER BY IOS")),
                 veze);
        // Links have to point at the line of the second posting. The first one used numbers up to
        // 3 for its payment line, so the second one's payment is 3 + 3 = 6; a link with another
        // number would be left over from the first. Where no links are expected there is no row to
        // compare.
        if (!veze.isEmpty())
            QCOMPARE(f->redovi(QStringLiteral("SELECT DISTINCT RedBroj, Konto, Partner FROM UplateK WHERE Nalog = 'IZ0015'")),
                     QStringList{QStringLiteral("6|%1|ABC").arg(konto)});
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument || '|' || Zatv FROM Nalog WHERE Nalog = 'IZ0015' AND RedBroj = 6")),
                 linija);
        // The other order's link and the payment records stay as they were.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Iznos, Nalog FROM UplateK WHERE Nalog <> 'IZ0015'")),
                 QStringList{QStringLiteral("F-10|40.00|IZ0009")});
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Iznos, Konto FROM UplateKup")),
                 QStringList{QStringLiteral("F-11|20.00|2040")});
        // The order balances: the bank line and the partner's line carry the same amount, which is
        // d + p because one of them is zero.
        for (const char* strana : {"Duguje", "Potrazuje"})
            QCOMPARE(MojModul::NzIznos(f->con().scalar(
                         QStringLiteral("SELECT SUM(%1) FROM Nalog WHERE Nalog = 'IZ0015'").arg(QLatin1String(strana))))
                         .toString(2),
                     (d + p).toString(2));
    }

    void statementWithoutPaymentsOrAmounts()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        bl::ZaglavljeIzvoda z{QStringLiteral("2410"), 16, k15Mart, Money(), *Money::parse("70")};
        const QList<bl::StavkaIzvoda> s{{QStringLiteral("2040"), QString(), QVariant(), QVariant(), k15Mart,
                                         *Money::parse("70"), Money()}};
        // The type "x" is no number, and a statement falls back to 10 where a journal falls back
        // to 8.
        QCOMPARE(bl::KnjiziIzvod(f->con(), {QStringLiteral("IZ0016"), k15Mart, QStringLiteral("x")}, z, s),
                 bl::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Promena FROM Nalog ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|2410|10"), QStringLiteral("3|2040|10")}));
        // Nothing at all: no bank line, so the e-bank window finds no
        // posting, and no empty order is announced as posted.
        bl::ZaglavljeIzvoda prazan{QStringLiteral("2410"), 17, k15Mart, Money(), Money()};
        f->messages.clear();
        QCOMPARE(bl::KnjiziIzvod(f->con(), {QStringLiteral("IZ0017"), k15Mart, QStringLiteral("10")}, prazan, {}),
                 bl::IshodKnjizenja::Odbijeno);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Nema iznosa za knjiženje; nalog IZ0017 nije napravljen.")});
        // Both tables are checked, since a header without lines would also be an order that should
        // not exist.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = 'IZ0017'")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = 'IZ0017'")), QStringLiteral("0"));
    }

    void statementFailureLeavesOrderAsItWas()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        bl::ZaglavljeIzvoda z{QStringLiteral("2410"), 15, k15Mart, Money(), *Money::parse("70")};
        // A partner code longer than the column holds is refused on both databases.
        const QList<bl::StavkaIzvoda> s{{QStringLiteral("2040"), QStringLiteral("ABCDEFGH"), QVariant(), QVariant(),
                                         k15Mart, *Money::parse("70"), Money()}};
        // The item is what the database refuses, so the bank's line and the order's header must
        // not remain either; both counts below have to be 0.
        QCOMPARE(bl::KnjiziIzvod(f->con(), {QStringLiteral("IZ0015"), k15Mart, QStringLiteral("10")}, z, s),
                 bl::IshodKnjizenja::Greska);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Izvod nije proknjizen, desila se greska:")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("0"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here as well; without it the class would have no meta-object code to link
// with.
VRK_TEST_MAIN(TstKnjizenjeBlagajne)
#include "tst_knjizenjeblagajne.moc"
