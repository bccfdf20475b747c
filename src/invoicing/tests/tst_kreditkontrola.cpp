// The credit check on both databases: the live balance against the limit
// (branches, the 5.00 tolerance, no rows, a failing query), the balance
// routine that builds the blocking list, the look-ups in the list and in
// the remote copy, the copy to the presale database, and the level table.
#include "testsupport/TestMain.h"
#include "invoicing/credit/StanjeKupaca.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "InvoicingFixture.h"

#include "core/session/modPrs.h"
#include "db/Vrednosti.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtTest/QTest>

using namespace vrk;
using invoicing::clsKreditKontrola;

namespace {

// The parse result is dereferenced without a test, so the text has to be a literal that
// Money::parse accepts.
Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

// The first date closes the postings, the second the due dates. They lie 14 days apart, the same
// distance as the KreditTolerancija set in init, so explicit dates and dates worked out from the
// tolerance select the same ledger rows.
const QDate k31Mart(2025, 3, 31), k17Mart(2025, 3, 17);

// A SQLite database of the salesmen's side in the fixture's folder.
QString presaleSpec(const QString& folder, const QString& ime)
{
    return QStringLiteral("Provider=SQLITE;Data Source=%1/%2;Create=1").arg(folder, ime);
}

} // namespace

// Qt runs init and cleanup around each test, so every test works on a new fixture. The switches,
// the remote connection text and the registered balance routine are process-wide and outlive that
// fixture, so a test that changes one relies on init, cleanup or its own last steps to put it
// back.
class TstKreditKontrola : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;

    // Counted to 31 March with due dates to 17 March, these rows give 1500 debit, of which 1000 is
    // due (the 500 falls due on 9 April), and 600 credit. That leaves 1000 - 600 = 400 overdue and
    // 1500 - 600 = 900 in all. The 777 on account 2040 would lift the debit to 2277 if the account
    // were ignored.
    bool ledger()
    {
        return f->promet(QStringLiteral("0001"), QDate(2025, 2, 1), QDate(2025, 3, 1), "1000", "0")
               && f->promet(QStringLiteral("0001"), QDate(2025, 3, 10), QDate(2025, 4, 9), "500", "0")
               && f->promet(QStringLiteral("0001"), QDate(2025, 3, 15), QDate(), "0", "600")
               // Another account does not count.
               && f->promet(QStringLiteral("0001"), QDate(2025, 3, 1), QDate(2025, 3, 1), "777", "0",
                            QStringLiteral("2040"));
    }
    // One case per partner for the bounds 31 and 17 March: 0002 owes 800 that falls due three days
    // too late to be overdue, 0003 has paid its 200 in full, and 0004 has a posting dated after
    // the closing day, so nothing of it counts.
    bool ledgerOthers()
    {
        return f->promet(QStringLiteral("0002"), QDate(2025, 3, 5), QDate(2025, 3, 20), "800", "0")
               && f->promet(QStringLiteral("0003"), QDate(2025, 2, 5), QDate(2025, 3, 1), "200", "0")
               && f->promet(QStringLiteral("0003"), QDate(2025, 3, 2), QDate(), "0", "200")
               && f->promet(QStringLiteral("0004"), QDate(2025, 4, 5), QDate(2025, 4, 5), "300", "0");
    }
    // The amount goes into the statement as it stands, so it must be a numeric literal. Limit is
    // an SQL keyword and needs quotes, and PostgreSQL compares quoted names by case, hence the two
    // spellings.
    bool limit(const char* iznos)
    {
        // Released before the update, so that the next check does not work with a limit loaded
        // earlier into the shared partner object.
        master::oslobodiCPartner();
        return f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = %2 WHERE Partner = '0001'")
                              .arg(f->postgres() ? QStringLiteral("\"limit\"") : QStringLiteral("\"Limit\""),
                                   QLatin1String(iznos))});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { invoicing::registrujStanjeKupaca(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // balanceRoutineDates counts on exactly this value when it expects today minus 14 days.
        app::prekidaci().KreditTolerancija = 14;
        app::WebKonekcija().clear();
    }
    void cleanup()
    {
        f.reset();
        app::WebKonekcija().clear();
    }

    void liveBalance()
    {
        QVERIFY(ledger());
        // The limits sit on both sides of the tolerance for a balance of 400: 400 - 395 = 5.00
        // passes, 400 - 394.99 = 5.01 is refused, and 400 - 394.9999 = 5.0001 is refused too,
        // which would not hold if the difference were rounded to two decimals first.
        struct Slucaj
        {
            const char* limit;
            bool preko;
        };
        // Overdue 400.00: refused only when it exceeds the limit by more than 5.00.
        for (const Slucaj& s : {Slucaj{"395", false}, Slucaj{"394.99", true}, Slucaj{"394.9999", true}}) {
            QVERIFY(limit(s.limit));
            clsKreditKontrola k;
            // A named variable is needed because StanjeKupca can rewrite the code it is given, as
            // the branch case below shows.
            QString partner = QStringLiteral("0001");
            QCOMPARE(k.StanjeKupca(QStringLiteral("2020"), partner, k31Mart, k17Mart), s.preko);
            QCOMPARE(k.Duguje, m("1500"));
            QCOMPARE(k.Potrazuje, m("600"));
            QCOMPARE(k.DugujeUValuti, m("1000"));
            QCOMPARE(k.SaldoUk, m("900"));
            QCOMPARE(k.Saldo, m("400"));
            QCOMPARE(k.Limit, m(s.limit));
            // The return value cannot tell a customer over the limit from a check that could not
            // run; the empty Greska marks the first.
            QVERIFY(k.Greska.isEmpty());
        }

        // A branch is checked on its head partner's ledger and limit.
        clsKreditKontrola k;
        QString grana = QStringLiteral("000101");
        // The last limit set in the loop, 394.9999, still stands for 0001, so its 400 overdue
        // refuses the branch. The code comes back as the head partner's, while the shared partner
        // object stays on the branch that was asked for.
        QVERIFY(k.StanjeKupca(QStringLiteral("2020"), grana, k31Mart, k17Mart));
        QCOMPARE(grana, QStringLiteral("0001"));
        QCOMPARE(k.Saldo, m("400"));
        QCOMPARE(master::cPartner()->partner(), QStringLiteral("000101"));

        // Rows only after the day: nothing to sum, the customer passes.
        QVERIFY(f->promet(QStringLiteral("0004"), QDate(2025, 4, 5), QDate(2025, 4, 5), "300", "0"));
        clsKreditKontrola bez;
        QString p4 = QStringLiteral("0004");
        QVERIFY(!bez.StanjeKupca(QStringLiteral("2020"), p4, k31Mart, k17Mart));
        // An SQL sum over no rows is NULL, and the amounts have to come out as 0 all the same.
        QCOMPARE(bez.Duguje, Money());
        QCOMPARE(bez.Potrazuje, Money());
        QCOMPARE(bez.Saldo, Money());
    }

    void failingCheckRefuses()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Promet")}));
        clsKreditKontrola k;
        QString p = QStringLiteral("0001");
        // True means refused, so a check that cannot read the ledger stops the customer, and
        // Greska carries the reason.
        QVERIFY(k.StanjeKupca(QStringLiteral("2020"), p, k31Mart, k17Mart));
        QVERIFY(!k.Greska.isEmpty());
        QCOMPARE(k.Duguje, Money());

        // No list and a routine that cannot build it: refused with the reason.
        clsKreditKontrola l;
        QVERIFY(l.ProveriKupca(QStringLiteral("0001")));
        QVERIFY(!l.Greska.isEmpty());
        // No empty list may stay behind: a later look-up would find the table, skip the build and
        // count the partner as blocked for want of a row.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), &f->con()));
    }

    void balanceRoutine()
    {
        QVERIFY(ledger());
        QVERIFY(ledgerOthers());
        QVERIFY(invoicing::StanjeKupaca(f->con(), k31Mart, k17Mart));
        const QString upit = QStringLiteral("SELECT Partner, UDuguje, Duguje, Potrazuje, Saldo, USaldo, Blokiran "
                                            "FROM KupciBlokada ORDER BY Partner");
        QStringList redovi;
        ado::Recordset rs;
        QVERIFY(rs.open(upit, f->con()));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r{rs.value(0).toString()};
            // Columns 1 to 5 are the amounts. Fixing them to two decimals gives the same text for
            // the numeric types of both databases.
            for (int i = 1; i <= 5; ++i)
                r << MojModul::NzIznos(rs.value(i)).toString(2);
            r << QString::number(MojModul::NzCeo(rs.value(6)));
            redovi << r.join(u'/');
        }
        // 0001 exceeds its limit of 395 by exactly 5.00 and is blocked here, though the live check
        // lets the same excess pass. The branch 000101 and 0004 show that a partner without
        // countable postings still gets a row, filled with zeros.
        const QStringList ocekivano{
            QStringLiteral("0001/1500.00/1000.00/600.00/400.00/900.00/1"),
            QStringLiteral("000101/0.00/0.00/0.00/0.00/0.00/0"),
            QStringLiteral("0002/800.00/0.00/0.00/0.00/800.00/0"),
            QStringLiteral("0003/200.00/200.00/200.00/0.00/0.00/0"),
            QStringLiteral("0004/0.00/0.00/0.00/0.00/0.00/0"),
        };
        QCOMPARE(redovi, ocekivano);
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT %1 FROM KupciBlokada WHERE Partner = '0001'")
                                                       .arg(f->postgres() ? QStringLiteral("\"limit\"")
                                                                          : QStringLiteral("\"Limit\"")))),
                 m("395"));

        // A second run replaces the list, it does not add to it.
        QVERIFY(invoicing::StanjeKupaca(f->con(), k31Mart, k17Mart));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KupciBlokada")), QStringLiteral("5"));
    }

    void listLookups()
    {
        QVERIFY(ledger());
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), &f->con()));
        clsKreditKontrola k;
        // The missing list is built (today, all of 0001's debit is due).
        QVERIFY(k.ProveriKupca(QStringLiteral("0001")));
        QVERIFY(k.Blokiran);
        QCOMPARE(k.Duguje, m("1500"));
        // The 500 due on 9 April 2025 now counts as well, so the due debit rises from 1000 to 1500
        // and the balance from 400 to 900.
        QCOMPARE(k.DugujeUValuti, m("1500"));
        QCOMPARE(k.Saldo, m("900"));
        QCOMPARE(k.Limit, m("395"));

        // Built once: a block lifted by hand is what the next look-up reads.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KupciBlokada SET Blokiran = 0 WHERE Partner = '0001'")}));
        // The amounts in the row are unchanged, so the answer follows the stored flag and not a
        // new comparison of 900 with 395.
        QVERIFY(!k.ProveriKupca(QStringLiteral("0001")));
        QVERIFY(!k.Blokiran);

        // A code without a row counts as blocked, with every amount 0.
        QVERIFY(k.ProveriKupca(QStringLiteral("9999")));
        // The same object served the look-ups before, so the zeros also show that an earlier
        // partner's amounts do not linger.
        QCOMPARE(k.Duguje, Money());
        QCOMPARE(k.Saldo, Money());
    }

    void remoteLookup()
    {
        clsKreditKontrola k;
        // init has emptied the connection text, so there is no remote database to ask, and that
        // refuses with a reason.
        QVERIFY(k.ProveriKupcaWeb(QStringLiteral("0001")));
        QVERIFY(!k.Greska.isEmpty());

        app::WebKonekcija() = presaleSpec(f->home.path(), QStringLiteral("web.db"));
        {
            // The inner block closes this connection before the look-up needs the file.
            ado::Connection web;
            QVERIFY(web.open(app::WebKonekcija()));
            for (const db::TableDef& t : db::templates::presaleTables())
                QVERIFY(db::createTableIfMissing(web, t));
            QVERIFY(web.execute(QStringLiteral("INSERT INTO KupciSpec (Partner, UDuguje, Duguje, Potrazuje, Saldo, "
                                               "USaldo, \"Limit\", Blokiran) VALUES ('0001', 10, 8, 2, 6, 8, 1, 1)")));
        }
        QVERIFY(k.ProveriKupcaWeb(QStringLiteral("0001")));
        // The first call left an error in the same object, so a look-up that succeeds must also
        // clear Greska.
        QVERIFY(k.Greska.isEmpty());
        // Column and field names do not match one to one: UDuguje (10) fills Duguje, Duguje (8)
        // fills DugujeUValuti, USaldo (8) fills SaldoUk, and Saldo (6) keeps its name.
        QCOMPARE(k.Duguje, m("10"));
        QCOMPARE(k.DugujeUValuti, m("8"));
        QCOMPARE(k.SaldoUk, m("8"));
        QCOMPARE(k.Saldo, m("6"));
        // Missing on the remote side: the customer passes.
        QVERIFY(!k.ProveriKupcaWeb(QStringLiteral("0002")));
        QCOMPARE(k.Duguje, Money());

        // An unreachable remote database refuses.
        app::WebKonekcija() = QStringLiteral("Provider=SQLITE;Data Source=%1/nema/web.db").arg(f->home.path());
        // 0002 passed a moment ago while the database was in reach, so this refusal comes from the
        // failed connection alone.
        QVERIFY(k.ProveriKupcaWeb(QStringLiteral("0002")));
        QVERIFY(!k.Greska.isEmpty());
    }

    void balanceRoutineDates()
    {
        // The texts the routine receives.
        QStringList primljeno;
        // A recorder takes the routine's place under its registered name, and returning true
        // reports success. It writes to a list local to this test, so the real routine has to be
        // registered again before the test ends.
        ado::ProcedureRegistry::add(QStringLiteral("StanjeKupaca"), [&primljeno](ado::ProcedureCall& call) {
            for (const ado::Parameter& p : call.parameters)
                primljeno << p.name + u'=' + p.value.toString();
            return true;
        });
        clsKreditKontrola k;
        const QDate danas = QDate::currentDate();
        // A day.month.year text is turned into ISO form, and a due date that cannot be read falls
        // back to today less the tolerance.
        QVERIFY(k.NapraviSpecifikaciju(QStringLiteral("31.03.2025"), QStringLiteral("nije datum")));
        // An ISO text arrives unchanged. An empty due date is not replaced by the fallback but
        // reaches the routine as a single blank.
        QVERIFY(k.NapraviSpecifikaciju(QStringLiteral("2025-03-31"), QString()));
        invoicing::registrujStanjeKupaca();
        QCOMPARE(primljeno, (QStringList{QStringLiteral("@DoDatuma=2025-03-31"),
                                         QStringLiteral("@DoValute=") + danas.addDays(-14).toString(Qt::ISODate),
                                         QStringLiteral("@DoDatuma=2025-03-31"), QStringLiteral("@DoValute= ")}));

        // Blank texts reach the routine as no bound.
        QVERIFY(ledger());
        QVERIFY(k.NapraviSpecifikaciju(QString(), QString()));
        // Without a due date bound the whole debit is due: 1500 - 600 = 900.
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Saldo FROM KupciBlokada WHERE Partner = '0001'"))),
                 m("900"));
    }

    void presaleCopy()
    {
        QVERIFY(ledger());
        QVERIFY(invoicing::StanjeKupaca(f->con(), k31Mart, k17Mart));
        ado::Connection presale;
        QVERIFY(presale.open(presaleSpec(f->home.path(), QStringLiteral("presale.db"))));
        QVERIFY(db::createTableIfMissing(presale, db::templates::kupciBlokadaTable()));
        // STAR is not in the source list, so a copy that merely added rows would give 6 at the
        // count below instead of 5.
        QVERIFY(presale.execute(QStringLiteral("INSERT INTO KupciBlokada (Partner, Blokiran) VALUES ('STAR', 1)")));
        QVERIFY(invoicing::PrepisStanjaKupaca(f->con(), presale));
        QCOMPARE(presale.scalar(QStringLiteral("SELECT COUNT(*) FROM KupciBlokada")).toInt(), 5);
        QCOMPARE(presale.scalar(QStringLiteral("SELECT Saldo FROM KupciBlokada WHERE Partner = '0001'")).toDouble(), 400.0);
        QCOMPARE(presale.scalar(QStringLiteral("SELECT Blokiran FROM KupciBlokada WHERE Partner = '0001'")).toInt(), 1);

        // A presale table that refuses a row keeps the salesmen's old list.
        QVERIFY(presale.execute(QStringLiteral("DROP TABLE KupciBlokada")));
        // The CHECK turns down 0002 and accepts the other codes, so the copy fails on one of its
        // five rows.
        QVERIFY(presale.execute(QStringLiteral(
            "CREATE TABLE KupciBlokada (Partner VARCHAR(8) NOT NULL CHECK (Partner <> '0002'), UDuguje NUMERIC(19,4), "
            "Duguje NUMERIC(19,4), Potrazuje NUMERIC(19,4), Saldo NUMERIC(19,4), USaldo NUMERIC(19,4), "
            "\"Limit\" NUMERIC(19,4), Blokiran SMALLINT)")));
        QVERIFY(presale.execute(QStringLiteral("INSERT INTO KupciBlokada (Partner, Blokiran) VALUES ('STAR', 1)")));
        QVERIFY(!invoicing::PrepisStanjaKupaca(f->con(), presale));
        // The emptying of the table and whatever rows went in before the refusal have to be undone
        // together, or the salesmen would be left with a partial list.
        QCOMPARE(presale.scalar(QStringLiteral("SELECT COUNT(*) FROM KupciBlokada")).toInt(), 1);
        QCOMPARE(presale.scalar(QStringLiteral("SELECT Partner FROM KupciBlokada")).toString(), QStringLiteral("STAR"));
    }

    void levels()
    {
        using V = invoicing::VrstaProvere;
        struct Slucaj
        {
            int nivo;
            V faktura, presale;
        };
        // Level 2 is the one where the two sides differ: the invoice reads the local list, presale
        // the remote copy. Levels outside 1 to 3, negative ones included, mean no check.
        const Slucaj slucajevi[] = {{0, V::Nema, V::Nema},      {1, V::Stanje, V::Stanje}, {2, V::Lista, V::ListaWeb},
                                    {3, V::Lista, V::Lista},    {4, V::Nema, V::Nema},     {-1, V::Nema, V::Nema}};
        for (const Slucaj& s : slucajevi) {
            QCOMPARE(invoicing::vrstaProvere(s.nivo, false), s.faktura);
            QCOMPARE(invoicing::vrstaProvere(s.nivo, true), s.presale);
        }

        // Level 1 on the invoice: the live check with the tolerance in days.
        QVERIFY(ledger());
        QVERIFY(limit("100"));
        app::prekidaci().KreditKontrola = 1;
        clsKreditKontrola k;
        QString p = QStringLiteral("0001");
        // 31 March less 14 days is 17 March, so 1000 is due; less the 600 paid, 400 stands against
        // a limit of 100.
        QVERIFY(invoicing::proveriKredit(k, p, QDate(2025, 3, 31), false));
        QCOMPARE(k.DugujeUValuti, m("1000"));
        app::prekidaci().KreditKontrola = 0;
        // Debt and limit are unchanged, so the pass comes from the level alone.
        QVERIFY(!invoicing::proveriKredit(k, p, QDate(2025, 3, 31), false));
    }
};

VRK_TEST_MAIN(TstKreditKontrola)
#include "tst_kreditkontrola.moc"
