// The open items meeting the journal orders, on a working database of
// either kind: a payment line matched while its order is entered (IOSN,
// and the older IOS that replaces the line), with a scripted chooser in
// place of the open-items dialog; and the links of a posted order turned
// into payment records.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/SchemaUpgrade.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/cashdesk/ZatvaranjeUplata.h"
#include "ledger/OstaciRacuna.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QLocale>

#include <functional>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::test;

namespace {

// The open-items dialog as a user answers it: the invoices to choose, or
// none (left with "Odustani").
struct Birac : openitems::IosForme
{
    // One line of the scripted answer. The amount is text that goes through Money::parse and is
    // dereferenced at once, so it has to be a readable amount with a point, such as "60" or
    // "28.03". Status is handed back as written: the tests give 1 or 3 here and check what the
    // matching makes of it.
    struct Izbor
    {
        QString dokument;
        QString iznos;
        int status;
    };
    // Rows are returned in this order, and nothing here compares them with what was offered, so a
    // test must keep its documents and amounts consistent with the invoices it posted.
    QList<Izbor> izbor;
    bool odustani = false;
    // The last offer as "document amount" with two decimals and a point, for example "A 60.00". It
    // is rebuilt on each call, so after a nested call it holds the offer of the outer one.
    QStringList ponudjeno;
    Money uplata;
    // What another workstation does while this one's dialog is open.
    std::function<void()> uMedjuvremenu;
    // Answers one request of the matching. The step of the other workstation runs first, while the
    // offered recordset has already been built, so the offer recorded below still shows the
    // amounts from before that step. Recording after the step also matters because the nested call
    // writes to the same members, and the outer call then overwrites them.
    std::unique_ptr<ado::Recordset> IOS(Money u, ado::Recordset* otvorene) override
    {
        // The member is emptied before its function is called. The function itself matches a
        // payment and so comes back into this method; with the member still set it would call
        // itself without end.
        if (uMedjuvremenu)
            std::exchange(uMedjuvremenu, {})();
        uplata = u;
        ponudjeno.clear();
        // Walks the offered recordset from its first row to its end and leaves it there; the
        // matching gets its answer from the returned recordset, not from a position in this one.
        for (otvorene->moveFirst(); !otvorene->eof(); otvorene->moveNext())
            ponudjeno << otvorene->value(QStringLiteral("Dokument")).toString() + u' '
                             + MojModul::NzIznos(otvorene->value(QStringLiteral("Iznos"))).toString(2);
        // A null result stands for a dialog left without a choice, which differs from a recordset
        // without rows.
        if (odustani)
            return nullptr;
        // The answer is built in memory without a connection: the fields are declared first, then
        // the recordset is opened, then rows are added. Ownership passes to the caller.
        auto rs = std::make_unique<ado::Recordset>();
        rs->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 15);
        rs->appendField(QStringLiteral("Iznos"), int(ado::DataType::Currency));
        rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date));
        rs->appendField(QStringLiteral("Status"), int(ado::DataType::Integer));
        rs->open();
        for (const Izbor& i : izbor) {
            rs->addNew();
            rs->setValue(QStringLiteral("Dokument"), i.dokument);
            rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(*Money::parse(i.iznos)));
            // The same due date that the ledger line helper gives an invoice by default. It is
            // fixed even when a test posts its invoice with another date, as the second invoice of
            // the several-invoices test is.
            rs->setValue(QStringLiteral("Valuta"), QDate(2024, 3, 10));
            rs->setValue(QStringLiteral("Status"), i.status);
            (void)rs->update();  // a row held in memory only
        }
        return rs;
    }
    // The remaining dialogs of the interface are not part of these tests. They have to exist
    // because the interface is abstract to this class; the ones without a result do nothing and
    // the ones with a result answer false.
    void IosSpec(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&, bool,
                 const QString&, const QString&) override
    {
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&, bool,
                   const QString&, const QString&) override
    {
    }
    void IosKomp(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const QString&) override {}
    bool IOSRasponSp(std::array<int, 6>&) override { return false; }
    bool IosTekst(QString&, QString&) override { return false; }
};

// Texts written for the user carry the decimal sign of the current locale, while
// Money::toString(2) is compared with a point throughout these tests. Expected descriptions and
// messages are therefore put together with this sign, as in "150" + dec() + "00".
QString dec() { return QString(QLocale().decimalPoint()); }

} // namespace

// Each test opens its own database through baza(), posts invoices with knjizena(), opens the order
// with otvoriNalog(), adds a payment with novaUplata(), matches it with iosn() and saves it with
// sacuvaj(). The order matters: the recordset of the order is read when it is opened, so lines put
// in directly with stavka() come before that.
class TstIosNalog : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;
    // Its address is registered once for the whole run, so the object has to stay in place. Tests
    // change its fields, and baza() assigns a fresh value into it instead of creating another one.
    Birac birac;
    // Holds a plain pointer to the recordset below while an order is open. Whoever drops the
    // recordset first has to clear that pointer, as the tests that go on to post the order do.
    std::unique_ptr<ledger::Finansijsko> f;
    std::unique_ptr<ado::Recordset> rs;

    // Starts a test on the database kind of the current global row. The result is false when the
    // database or one of the tables cannot be prepared, and the caller hands it to VRK_REQUIRE_DB.
    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        // The objects of the previous test go before the database is opened anew: first the one
        // holding the pointer, then the recordset it points to, both while their connection is
        // still the old one.
        f.reset();
        rs.reset();
        if (!open(dialect))
            return false;
        // Numbering restarts with the new ledger. Several tests expect fixed numbers, such as 4
        // for the fourth ledger line, and so depend on starting from an empty ledger.
        rb = 0;
        birac = Birac();
        app::konta().KontoKupci = QStringLiteral("2040");
        db::runState().KonekcijaBaze = database->spec();
        // The three accounts cover the cases the matching tells apart: 2040 is a customers account
        // with open items, 4350 a suppliers account with open items, and 2050 a customers account
        // whose IosAktivan is 0. The steps are chained, so the first failure stops the rest and
        // makes the result false.
        return pripremiKnjige() && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, "
                                               "Aktivan) VALUES ('2040', 'Kupci', 1, 1, 0, 1, 1), "
                                               "('4350', 'Dobavljaci', 1, 0, 1, 1, 1), ('2050', 'Kupci bez IOS', 1, 1, 0, 0, 1)"));
    }
    // A posted ledger line.
    bool knjizena(const QString& partner, const QString& dok, const QString& dug, const QString& pot,
                  const QString& konto = QStringLiteral("2040"), QVariantMap o = {}, const QString& nalog = QStringLiteral("0"))
    {
        // The map was passed by value, so these insertions leave the caller's map alone. Partner
        // and document come from the parameters even if the map names them too, while a due date
        // in the map wins over the default.
        o.insert(QStringLiteral("Partner"), partner);
        o.insert(QStringLiteral("Dokument"), dok);
        if (!o.contains(QStringLiteral("Valuta")))
            o.insert(QStringLiteral("Valuta"), QDate(2024, 3, 10));
        // The line number grows with each call, whatever the order number, so several invoices
        // posted under the default order "0" do not share a number. The amounts are text and may
        // be negative, which is how a reversed invoice is written.
        return stavka(QStringLiteral("Promet"), nalog, ++rb, konto, dug, pot, o);
    }
    // The order N1 being entered, its lines open as the journal-order form holds them.
    bool otvoriNalog()
    {
        // Prepares what the order form would have set up before matching. It is called after
        // baza() and after any order lines written by SQL; the recordset stays empty when the
        // order has no lines yet, which is a normal start for a new payment.
        f = fin();
        if (!f)
            return false;
        rs = std::make_unique<ado::Recordset>();
        if (!rs->open(QStringLiteral("SELECT * FROM Nalog WHERE Nalog = 'N1' ORDER BY RedBroj"), con(),
                      ado::CursorType::Static, ado::LockType::Optimistic))
            return false;
        // A borrowed pointer: the recordset remains owned by the test class. The matching edits
        // the current row of this recordset and may add rows to it, so the test positions it on
        // the payment first.
        f->rsPromet = rs.get();
        f->Tabela0 = QStringLiteral("Nalog");
        // The same value that novaUplata() writes into the Promena field of the line, so the order
        // and its payment lines agree.
        f->setVrstaNaloga(10);
        return true;
    }
    // A new payment line of the order, being added.
    void novaUplata(int red, const QString& konto, const QString& partner, const QString& dug, const QString& pot,
                    const QString& dok = QString())
    {
        // A failed check leaves only this helper, not the test that called it; the test then goes
        // on and fails at a later comparison. The line is deliberately left in the middle of being
        // added, as it is when a user calls the matching before the line is saved.
        QVERIFY(rs->addNew());
        rs->setValue(QStringLiteral("Nalog"), QStringLiteral("N1"));
        rs->setValue(QStringLiteral("RedBroj"), red);
        rs->setValue(QStringLiteral("Konto"), konto);
        rs->setValue(QStringLiteral("Partner"), partner);
        rs->setValue(QStringLiteral("Datum"), QDate(2024, 3, 15));
        rs->setValue(QStringLiteral("Promena"), 10);
        rs->setValue(QStringLiteral("Izvod"), QStringLiteral("12"));
        // An empty document is stored as null and not as an empty text, so that a test can tell an
        // untouched line from a filled one with isNull().
        rs->setValue(QStringLiteral("Dokument"), dok.isEmpty() ? QVariant() : QVariant(dok));
        rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(*Money::parse(dug)));
        rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse(pot)));
    }
    // Account and partner are set before the call because IOSN receives only the amounts. They are
    // not read back from the current row, so a test can ask about another account while the same
    // line stays current. The last argument chooses between one line per invoice and a single line
    // with several links.
    bool iosn(const QString& konto, const QString& partner, const QString& dug, const QString& pot, bool bIos = false)
    {
        f->setKonto(konto);
        f->setPartner(partner);
        return f->IOSN(*Money::parse(dug), *Money::parse(pot), bIos);
    }
    // The caller saves what the member left unsaved.
    void sacuvaj()
    {
        // The matching may have saved the line itself, for instance after adding a rest line, and
        // then there is nothing pending. Saving only when an edit is open lets the tests treat
        // both outcomes alike.
        if (rs->editMode() != ado::EditMode::None)
            QVERIFY(rs->update());
    }
    QStringList stavkeNaloga()
    {
        return redovi(QStringLiteral("SELECT RedBroj, COALESCE(Dokument, ''), round_he(Duguje, 2), round_he(Potrazuje, 2), "
                                     "COALESCE(Opis, ''), COALESCE(Zatv, 0) FROM Nalog WHERE Nalog = 'N1' ORDER BY RedBroj"));
    }
    // One text per link: line number, document, amount, status, partner, account. Links of all
    // orders are listed, not just those of N1. The second sort key puts several links of one line
    // in a fixed order, as when one payment is linked to both A and B.
    QStringList veze()
    {
        return redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Iznos, 2), Status, Partner, Konto FROM UplateK "
                                     "ORDER BY RedBroj, IOS"));
    }

private slots:
    // Runs once, before the first test of the first database kind. The chooser has to be
    // registered before any matching, because that is where the matching asks for an answer when
    // several invoices are open.
    void initTestCase()
    {
        openitems::registerServices();
        openitems::postaviIosForme(&birac);
    }
    // The registered pointer refers to a member of this object, so it is withdrawn before the
    // object goes away.
    void cleanupTestCase() { openitems::postaviIosForme(nullptr); }
    // The options are global to the process and some tests switch IosNovi on. Resetting them here,
    // which Qt Test also does after a failed test, keeps one test from changing the outcome of the
    // next.
    void cleanup() { ledger::opcijeIos() = ledger::OpcijeIos{}; }
    // Global rows: each test runs once for each database kind, multiplied by the rows of its own
    // data function.
    void initTestCase_data() { addDialectRows(); }
    void init()
    {
        // Messages and panel text are collected in the fixture, and several tests compare them
        // whole, so leftovers of an earlier row would make them fail.
        messages.clear();
        panel.tekst.clear();
    }

    void iosnOdbija()
    {
        VRK_REQUIRE_DB(baza());
        // The same document is open on both customers accounts, so the refusal on 2050 comes from
        // the account and not from a lack of open invoices.
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                         QStringLiteral("2050")));
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(otvoriNalog());
        // An account without open items, a debit on a customers account, a
        // credit on a suppliers account.
        novaUplata(1, QStringLiteral("2050"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        // The three calls share one unsaved line, which still carries account 2050; only the
        // account given to the object changes. This works because a refusal leaves the line as it
        // was, which the check of the null document afterwards confirms.
        QVERIFY(!iosn(QStringLiteral("2050"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        QVERIFY(!iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(!iosn(QStringLiteral("4350"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        QVERIFY(rs->value(QStringLiteral("Dokument")).isNull());
        QVERIFY(veze().isEmpty());
        // A refusal is an ordinary answer: the result is false, but nothing is reported as an
        // error.
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // One open invoice: exactly paid, overpaid, partly paid.
    void iosnJedna_data()
    {
        // The expected lines and links use the layouts of stavkeNaloga() and veze(). The invoice
        // is a debit and the payment a credit on the customers account.
        QTest::addColumn<QString>("racun");
        QTest::addColumn<QString>("uplata");
        QTest::addColumn<QStringList>("stavke");
        QTest::addColumn<QStringList>("veze");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("tacno") << "100" << "100" << QStringList{"1|F-1|0|100||1"} << QStringList{"1|F-1|100|1|P1|2040"}
                               << "Postoji jedna otvorena stavka. Zatvoren kompletan račun F-1";
        // 150 against an invoice of 100: the line is cut to 100 and keeps the original amount in
        // its description, and a second line takes the other 50 under the document "xxxxx F-1".
        // The first link has status 1, while the link of the rest has status 0 since no invoice
        // stands behind it.
        QTest::newRow("preplata") << "100" << "150"
                                  << QStringList{"1|F-1|0|100|Uplata> 150" + dec() + "00|1", "2|xxxxx F-1|0|50||1"}
                                  << QStringList{"1|F-1|100|1|P1|2040", "2|xxxxx F-1|50|0|P1|2040"}
                                  << "Zatvoren kompletan račun F-1 a preplata upiana kao xxxxx F-1";
        // 100 against an invoice of 150: the line stays whole and its link has status 3, so the
        // invoice is linked in part.
        QTest::newRow("deo") << "150" << "100" << QStringList{"1|F-1|0|100||1"} << QStringList{"1|F-1|100|3|P1|2040"}
                             << "Postoji jedna otvorena stavka. Zatvoren deo računa F-1";
    }
    void iosnJedna()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, racun);
        QFETCH(QString, uplata);
        QFETCH(QStringList, stavke);
        QFETCH(QStringList, veze);
        QFETCH(QString, poruka);
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), racun, QStringLiteral("0")));
        QVERIFY(otvoriNalog());
        novaUplata(1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), uplata);
        // With a single open invoice the matching decides by itself, so no answer is scripted for
        // the chooser here.
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), uplata));
        sacuvaj();
        QCOMPARE(stavkeNaloga(), stavke);
        // The fetched column named veze hides the method of the same name, so the method is
        // reached through this.
        QCOMPARE(this->veze(), veze);
        QCOMPARE(panel.tekst, poruka);
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The rest line of an overpayment on a line that is not the order's
    // last takes the next free number.
    void iosnOstatakUSredini()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("150"), {{QStringLiteral("Partner"), QStringLiteral("P1")}}));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 2, QStringLiteral("2410"), QStringLiteral("150"),
                       QStringLiteral("0")));
        QVERIFY(otvoriNalog());
        // The matching works on the current row, so the recordset is placed on the payment. Here
        // the line already exists and is edited, unlike the tests that match a line still being
        // added.
        QVERIFY(rs->moveFirst());
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("150")));
        QCOMPARE(stavkeNaloga(), QStringList({"1|F-1|0|100|Uplata> 150" + dec() + "00|1", QStringLiteral("2||150|0||0"),
                                              QStringLiteral("3|xxxxx F-1|0|50||1")}));
        QCOMPARE(veze(), QStringList({QStringLiteral("1|F-1|100|1|P1|2040"), QStringLiteral("3|xxxxx F-1|50|0|P1|2040")}));
        // Changing the amount again replaces the line's links; the rest
        // keeps its own line and its link.
        QVERIFY(rs->moveFirst());
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        sacuvaj();
        QCOMPARE(veze(), QStringList({QStringLiteral("1|F-1|100|1|P1|2040"), QStringLiteral("3|xxxxx F-1|50|0|P1|2040")}));
    }

    // A link the database refuses leaves the line and its earlier links.
    void iosnGreska()
    {
        // Checks that a failure between removing the old link and writing the new one undoes both.
        // The old link names the document STARA, so a link that survived can be told from one that
        // was written again.
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("100"), {{QStringLiteral("Partner"), QStringLiteral("P1")}}));
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Status) "
                                       "VALUES ('N1', 1, '2040', 'P1', 'STARA', 100, 1)")}));
        // The trigger refuses each insert into UplateK, so it is created after the old link has
        // been put in. PostgreSQL needs a separate function for it, while SQLite raises the error
        // within the trigger itself.
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'odbijeno'; "
                                           "END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateK FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateK BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        QVERIFY(otvoriNalog());
        QVERIFY(rs->moveFirst());
        QVERIFY(!iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        // Exactly one report: the failure is made known once, although the line and its links are
        // both brought back.
        QCOMPARE(izvestajaOGresci(), 1);
        QCOMPARE(stavkeNaloga(), QStringList({QStringLiteral("1||0|100||0")}));
        QCOMPARE(veze(), QStringList({QStringLiteral("1|STARA|100|1|P1|2040")}));
        // The recordset in memory is checked as well as the table, since a row added there and not
        // saved would not show in the query above.
        QCOMPARE(rs->recordCount(), 1);
    }

    // Invoices within 0.1 of paid are not offered; on a suppliers account
    // neither is one already linked in the same order.
    void iosnBezStavki()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0"),
                         QStringLiteral("2040"), {{QStringLiteral("Uplata"), QVariant::fromValue(*Money::parse("99.95"))}}));
        QVERIFY(knjizena(QStringLiteral("D1"), QStringLiteral("G-1"), QStringLiteral("0"), QStringLiteral("100"),
                         QStringLiteral("4350")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Status) "
                                             "VALUES ('N1', 1, '4350', 'D1', 'G-1', 100, 1)")));
        QVERIFY(otvoriNalog());
        novaUplata(2, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        // A line without a document gets the marker "xxxxx Uplata", and the call still returns
        // true: finding no invoice is not a refusal.
        QCOMPARE(rs->value(QStringLiteral("Dokument")).toString(), QStringLiteral("xxxxx Uplata"));
        QCOMPARE(panel.tekst, QStringLiteral("Uplata nema protiv stavku i nije povezana sa računima, preplata upisana kao "
                                             "xxxxx Uplata"));
        sacuvaj();
        // A payment to a supplier is a debit. This line comes with a document of its own, and the
        // expected result shows that it is kept and not replaced by the marker.
        novaUplata(3, QStringLiteral("4350"), QStringLiteral("D1"), QStringLiteral("100"), QStringLiteral("0"),
                   QStringLiteral("IZV-7"));
        QVERIFY(iosn(QStringLiteral("4350"), QStringLiteral("D1"), QStringLiteral("100"), QStringLiteral("0")));
        QCOMPARE(rs->value(QStringLiteral("Dokument")).toString(), QStringLiteral("IZV-7"));
        sacuvaj();
        // Neither payment wrote a link, so what remains is the one link put in at the start.
        QCOMPARE(veze(), QStringList({QStringLiteral("1|G-1|100|1|D1|4350")}));
    }

    // Several open invoices: the chooser's answer.
    void iosnVise_data()
    {
        // In the first two rows the payment of 100 is divided as 60 for A and 40 of the 70 for B.
        // With bIos the order gets a line for each invoice, otherwise one line holds both links
        // and names the first invoice as its document. Leaving the dialog gives no link and no
        // document, but the line is still marked 1.
        QTest::addColumn<bool>("bIos");
        QTest::addColumn<bool>("odustani");
        QTest::addColumn<QStringList>("stavke");
        QTest::addColumn<QStringList>("veze");
        QTest::newRow("razdvojeno") << true << false
                                    << QStringList{"1|A|0|60|upl:100" + dec() + "00 A - B|1", "2|B|0|40||1"}
                                    << QStringList{"1|A|60|1|P1|2040", "2|B|40|3|P1|2040"};
        QTest::newRow("jedna stavka") << false << false << QStringList{"1|A|0|100|A - B|1"}
                                      << QStringList{"1|A|60|1|P1|2040", "1|B|40|3|P1|2040"};
        QTest::newRow("odustao") << true << true << QStringList{"1||0|100||1"} << QStringList{};
    }
    void iosnVise()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(bool, bIos);
        QFETCH(bool, odustani);
        QFETCH(QStringList, stavke);
        QFETCH(QStringList, veze);
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("60"), QStringLiteral("0")));
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("B"), QStringLiteral("70"), QStringLiteral("0"),
                         QStringLiteral("2040"), {{QStringLiteral("Valuta"), QDate(2024, 3, 20)}}));
        // The chosen amounts add up to the payment: 60 closes A and 40 leaves 30 open on B, hence
        // the statuses 1 and 3.
        birac.izbor = {{QStringLiteral("A"), QStringLiteral("60"), 1}, {QStringLiteral("B"), QStringLiteral("40"), 3}};
        birac.odustani = odustani;
        QVERIFY(otvoriNalog());
        novaUplata(1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"), bIos));
        // The offer shows what is open on each invoice, B at its whole 70.00, and the chooser is
        // told the whole payment. Both are recorded before the dialog is left, so the row without
        // a choice can check them too.
        QCOMPARE(birac.ponudjeno, QStringList({QStringLiteral("A 60.00"), QStringLiteral("B 70.00")}));
        QCOMPARE(birac.uplata, *Money::parse("100"));
        sacuvaj();
        QCOMPARE(stavkeNaloga(), stavke);
        QCOMPARE(this->veze(), veze);
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The older way replaces the payment line by one line per chosen invoice.
    void iosStari()
    {
        // This older matching writes documents and amounts into the order itself and creates no
        // links. That is why the test looks at the order lines first and then expects UplateK to
        // be empty.
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("B"), QStringLiteral("80"), QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2410"), QStringLiteral("150"),
                       QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 2, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("150"), {{QStringLiteral("Partner"), QStringLiteral("P1")},
                                               {QStringLiteral("Opis"), QStringLiteral("izvod")}}));
        birac.izbor = {{QStringLiteral("A"), QStringLiteral("100"), 1}, {QStringLiteral("B"), QStringLiteral("50"), 3}};
        QVERIFY(otvoriNalog());
        // The payment is the second line, behind the bank line, and has to be current because the
        // call replaces the row it finds there.
        QVERIFY(rs->moveLast());
        f->setKonto(QStringLiteral("2040"));
        f->setPartner(QStringLiteral("P1"));
        // False here means that the line has been replaced and the caller has nothing left to
        // save. Further below, with a single open invoice, the same call returns true because the
        // line is still there and was filled in.
        QVERIFY(!f->IOS(Money(), *Money::parse("150")));
        QCOMPARE(birac.ponudjeno, QStringList({QStringLiteral("A 100.00"), QStringLiteral("B 80.00")}));
        QCOMPARE(stavkeNaloga(), QStringList({QStringLiteral("1||150|0||0"), QStringLiteral("3|A|0|100|izvod|0"),
                                              QStringLiteral("4|B|0|50|izvod|0")}));
        QVERIFY(veze().isEmpty());
        // One open invoice: its document goes into the line, nothing is replaced.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 80 WHERE Dokument = 'B'")));
        // B now counts as paid with 80 of 80, so A is the only invoice open and the chooser is not
        // needed. The new line is left unsaved, and its document is read from the row being
        // edited.
        novaUplata(5, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        QVERIFY(f->IOS(Money(), *Money::parse("100")));
        QCOMPARE(rs->value(QStringLiteral("Dokument")).toString(), QStringLiteral("A"));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // ---- an invoice offered at its rest -----------------------------------------------------

    // Invoice F-3 of 23,00 as the payments left it, and what every list
    // that offers it to a payment shows: the rest the statement's and the
    // cash desk's postings distribute, the journal entry's matching of a
    // payment of 100,00 (the one open invoice is linked at its rest, the
    // rest of the payment stays unlinked), and the open items' linking
    // ("Povezivanje stavki" and its list of open invoices).  Payments reach
    // the invoice as they do in the books: a journal order posted with its
    // link, or a link of an order still being typed, counted once in every
    // list.
    void ostatakUSvakojListi_data()
    {
        // Entries are applied in order, and each lowers the 23.00: "10" then "5" leaves 8.00,
        // while "10" then "N9:13" leaves nothing. An empty expectation covers both paid and
        // overpaid invoices, since a rest of zero and a negative rest are equally not offered.
        QTest::addColumn<QStringList>("placeno");  // posted payments, or "N9:" a link being typed, or "storno"
        QTest::addColumn<QString>("ostatak");       // "" = not offered
        QTest::newRow("no payment") << QStringList{} << "23.00";
        QTest::newRow("part-paid once") << QStringList{"10"} << "13.00";
        QTest::newRow("part-paid twice") << QStringList{"10", "5"} << "8.00";
        QTest::newRow("paid") << QStringList{"23"} << "";
        QTest::newRow("overpaid") << QStringList{"30"} << "";
        QTest::newRow("closed by its storno") << QStringList{"storno"} << "";
        QTest::newRow("part-stornoed") << QStringList{"storno:-5"} << "18.00";
        QTest::newRow("part-paid in an order being typed") << QStringList{"N9:10"} << "13.00";
        QTest::newRow("part-paid, then the rest being typed") << QStringList{"10", "N9:13"} << "";
    }
    void ostatakUSvakojListi()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QStringList, placeno);
        QFETCH(QString, ostatak);
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-3"), QStringLiteral("23"), QStringLiteral("0")));
        f = fin();
        QVERIFY(f);
        // Gives each posted payment an order number of its own, U1, U2 and so on. The posting step
        // below works on a whole order, so payments sharing a number would be handled together.
        int n = 0;
        for (const QString& p : placeno) {
            ++n;
            // A reversal is a further debit with a negative amount under the invoice's document
            // with "Stor" appended. "storno:-5" takes the text behind the colon, giving 23 - 5 =
            // 18, and plain "storno" uses -23.
            if (p.startsWith(QLatin1String("storno"))) {
                QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-3Stor"),
                                 p.contains(u':') ? p.section(u':', 1) : QStringLiteral("-23"), QStringLiteral("0")));
                continue;
            }
            // The prefix decides two things: the line goes into the table of orders being entered
            // instead of the ledger, and its link is left waiting in UplateK. Such a waiting link
            // lowers the rest just as a posted payment does.
            const bool kuca = p.startsWith(QLatin1String("N9:"));
            const QString iznos = kuca ? p.mid(3) : p;
            const QString nalog = kuca ? QStringLiteral("N9") : QStringLiteral("U%1").arg(n);
            QVERIFY(stavka(kuca ? QStringLiteral("Nalog") : QStringLiteral("Promet"), nalog, 1, QStringLiteral("2040"),
                           QStringLiteral("0"), iznos,
                           {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("IZ")},
                            {QStringLiteral("Datum"), QDate(2024, 3, 12)}, {QStringLiteral("Zatv"), 1}}));
            QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, "
                                                 "Datum, Valuta, Status) VALUES (?, 1, '2040', 'P1', 'F-3', ?, "
                                                 "'2024-03-12', '2024-03-10', 3)"),
                                  {nalog, QVariant::fromValue(*Money::parse(iznos))}));
            if (!kuca) {
                // Turns the waiting link into a payment record straight away, so that the next
                // payment in the list meets the invoice as the previous one left it.
                f->setBrojNaloga(nalog);
                QVERIFY(f->IOSPoveziUplate());
            }
        }
        // The rest every posting distributes.
        const auto racuni = ledger::otvoreniRacuni(con(), true, QStringLiteral("2040"), QStringLiteral("P1"),
                                                   QStringLiteral("N1"));
        QVERIFY(racuni);
        // The query may return invoices with nothing left to pay; ponudjen() is the rule that
        // decides whether one is offered. Applying it here compares the same selection as the
        // other lists below.
        QStringList ponuda;
        for (const ledger::OtvoreniRacun& r : *racuni)
            if (ledger::ponudjen(r))
                ponuda << r.dokument + u' ' + r.otvoreno.toString(2);
        QCOMPARE(ponuda, ostatak.isEmpty() ? QStringList{} : QStringList{QStringLiteral("F-3 ") + ostatak});

        // The open items' linking: its list of open invoices at the same rest.
        {
            // A block of its own, so the object and its recordset are gone before the next part
            // writes links for the same invoice.
            openitems::clsIOS o;
            o.postaviKonekciju(&con());
            QVERIFY(o.Ios1(QStringLiteral("2040"), QStringLiteral("P1")));
            QStringList r;
            for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext())
                r << MojModul::NzTekst(o.Recordset()->value(QStringLiteral("Dokument"))).trimmed() + u' '
                         + o.otvorenoLinije(o.Recordset()->value(QStringLiteral("Dnevnik")).toLongLong(), Money()).toString(2);
            // Joined texts are compared so that a difference is shown in full. When nothing is
            // open both sides are empty, which covers the rows without an expected rest.
            QCOMPARE(r.join(u';'), ostatak.isEmpty() ? QString() : QStringLiteral("F-3 ") + ostatak);
        }

        // A statement's payment of 100,00 posted in order N7 pays the
        // invoice its rest, the rest of the payment left unlinked; the
        // links are taken away again for the matching below.
        {
            ledger::blagajna::ZatvaranjeUplata izvod(con(), {QStringLiteral("2040")});
            QVERIFY(izvod.povezi(QStringLiteral("N7"), 1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("IZ"),
                                 QDate(2024, 3, 20), Money(), Money::fromInt(100)));
            // Only links to F-3 are read, leaving out whatever stands for the unused part of the
            // 100. The database returns whole amounts without decimals, so "13.00" is shortened to
            // "13"; the copy is needed because remove() changes the text it is called on.
            QCOMPARE(redovi(QStringLiteral("SELECT Dokument, round_he(Iznos, 2) FROM UplateK WHERE Nalog = 'N7' "
                                           "AND Dokument = 'F-3'")),
                     ostatak.isEmpty() ? QStringList{}
                                       : QStringList{QStringLiteral("F-3|") + QString(ostatak).remove(QStringLiteral(".00"))});
            // Links of other orders lower the rest of an invoice. Left in place, these would make
            // F-3 look paid to the matching below.
            QVERIFY(con().execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = 'N7'")));
        }

        // The journal entry's matching of a payment of 100,00 in order N1.
        QVERIFY(otvoriNalog());
        // 100 is more than any rest in the table, so the link must stop at the rest of the
        // invoice: with 13.00 open, 13 is linked and 87 is not.
        novaUplata(1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        sacuvaj();
        const QStringList vezeN1 = redovi(QStringLiteral("SELECT Dokument, round_he(Iznos, 2) FROM UplateK WHERE Nalog = "
                                                         "'N1' AND Dokument = 'F-3'"));
        QCOMPARE(vezeN1, ostatak.isEmpty() ? QStringList{} : QStringList{QStringLiteral("F-3|") + QString(ostatak).remove(
                                                                                                     QStringLiteral(".00"))});
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Two workstations match a payment to the same invoice at once, each
    // in an order of its own being typed: while the first one's dialog
    // offers F-1 at 23,00, the second links 10,00 of it.  The first is
    // refused with what is still open, its line not kept, and typed again
    // it is offered F-1 at 13,00; the second's link stands.  On SQLite the
    // two connections share one file: the dialog holds no write lock.
    void dvaNalogaIstiRacunUIstoVreme()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("23"), QStringLiteral("0")));
        // The second invoice is there to bring up the dialog. With F-1 alone the matching would
        // link it without asking, and there would be no moment for the other workstation to act.
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-2"), QStringLiteral("10"), QStringLiteral("0")));
        QVERIFY(otvoriNalog());
        // A connection of its own to the same database, with its own order object and recordset
        // below, stands for the second workstation. Sharing the fixture's connection would put
        // both in the same transactions and show nothing about two users.
        ado::Connection drugi;
        QVERIFY2(drugi.open(database->spec()), qPrintable(drugi.lastErrorText()));
        QString why;
        std::unique_ptr<ledger::Finansijsko> f2 = ledger::Finansijsko::napravi(&why, &drugi);
        QVERIFY2(f2, qPrintable(why));
        ado::Recordset rs2;
        QVERIFY(rs2.open(QStringLiteral("SELECT * FROM Nalog WHERE Nalog = 'N2' ORDER BY RedBroj"), drugi,
                         ado::CursorType::Static, ado::LockType::Optimistic));
        f2->rsPromet = &rs2;
        f2->Tabela0 = QStringLiteral("Nalog");
        f2->setVrstaNaloga(10);
        // A failed check inside the function below would leave only that function, so success is
        // gathered in this flag and checked after the outer call has returned.
        bool drugiPovezao = false;
        birac.izbor = {{QStringLiteral("F-1"), QStringLiteral("23"), 1}};
        // Runs from within the first workstation's dialog. Both workstations use the same chooser,
        // so the answer of the first is put aside, the second answers with 10 of F-1, and the
        // first answer is put back before its dialog reads it.
        birac.uMedjuvremenu = [&] {
            const QList<Birac::Izbor> prvog = birac.izbor;
            birac.izbor = {{QStringLiteral("F-1"), QStringLiteral("10"), 3}};
            drugiPovezao = rs2.addNew() && rs2.setValue(QStringLiteral("Nalog"), QStringLiteral("N2"))
                           && rs2.setValue(QStringLiteral("RedBroj"), 1) && rs2.setValue(QStringLiteral("Konto"), QStringLiteral("2040"))
                           && rs2.setValue(QStringLiteral("Partner"), QStringLiteral("P1"))
                           && rs2.setValue(QStringLiteral("Datum"), QDate(2024, 3, 15)) && rs2.setValue(QStringLiteral("Promena"), 10)
                           && rs2.setValue(QStringLiteral("Duguje"), QVariant::fromValue(Money()))
                           && rs2.setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(Money::fromInt(10)));
            f2->setKonto(QStringLiteral("2040"));
            f2->setPartner(QStringLiteral("P1"));
            // The second payment is matched and its line saved before the first dialog returns, so
            // its link is already in the database when the first one tries to write its own.
            drugiPovezao = drugiPovezao && f2->IOSN(Money(), Money::fromInt(10), false)
                           && (rs2.editMode() == ado::EditMode::None || rs2.update());
            birac.izbor = prvog;
        };
        novaUplata(1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("23"));
        // The answer of 23 rests on the amount offered before the other link existed. With 10
        // linked meanwhile, 13 is open, so the amount has to be checked again when the link is
        // written, and the call is refused.
        QVERIFY(!iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("23")));
        QVERIFY2(drugiPovezao, qPrintable(messages.texts().join(u'|') + u' ' + drugi.lastErrorText()));
        // This is the offer to the first workstation, since the outer call records its offer after
        // the nested one. It still shows 23.00, which proves the conflict arose while the dialog
        // was open.
        QCOMPARE(birac.ponudjeno, (QStringList{QStringLiteral("F-1 23.00"), QStringLiteral("F-2 10.00")}));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Račun F-1 je u međuvremenu vezan za uplatu na drugom nalogu; otvoreno je još 13")
                             + dec() + QStringLiteral("00. Uplata nije povezana, unesite je ponovo.")});
        const QString sveVeze = QStringLiteral("SELECT Nalog, RedBroj, Dokument, round_he(Iznos, 2), Status FROM UplateK "
                                               "ORDER BY Nalog, RedBroj");
        QCOMPARE(redovi(sveVeze), QStringList{QStringLiteral("N2|1|F-1|10|3")});
        // The line being added is dropped with the refusal, not left without a link, which is why
        // the payment can be entered again below under the same number 1.
        QCOMPARE(stavkeNaloga(), QStringList{});
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Potrazuje, 2) FROM Nalog WHERE Nalog = 'N2'")),
                 QStringList{QStringLiteral("1|F-1|10")});

        // Typed again, the first is offered the rest.
        messages.clear();
        // The function for the other workstation was used up by the first dialog, so this time
        // nothing happens in between.
        birac.izbor = {{QStringLiteral("F-1"), QStringLiteral("13"), 1}};
        novaUplata(1, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("13"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("13")));
        sacuvaj();
        QCOMPARE(birac.ponudjeno, (QStringList{QStringLiteral("F-1 13.00"), QStringLiteral("F-2 10.00")}));
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        // 13 and 10 make up the whole invoice of 23, with no cent linked twice.
        QCOMPARE(redovi(sveVeze), (QStringList{QStringLiteral("N1|1|F-1|13|1"), QStringLiteral("N2|1|F-1|10|3")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // A posted statement whose payment is linked to F-3, taken back by its
    // storno: the links go back with it, and the invoice is open again in
    // the ledger, in its records, its paid mark and every list, to the cent.
    void stornoVracaVezeUplate_data()
    {
        QTest::addColumn<QString>("uplata");
        QTest::newRow("paid in part") << "10";
        QTest::newRow("paid whole") << "23";
    }
    void stornoVracaVezeUplate()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, uplata);
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-3"), QStringLiteral("23"), QStringLiteral("0")));
        f = fin();
        QVERIFY(f);
        // The reversal works on a posted order, so this one gets a header and two lines that
        // balance: the bank account in debit and the customer in credit.
        QVERIFY(zaglavlje(QStringLiteral("Promet"), QStringLiteral("U1")));
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("U1"), 1, QStringLiteral("2410"), uplata, QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("U1"), 2, QStringLiteral("2040"), QStringLiteral("0"), uplata,
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("IZ")},
                        {QStringLiteral("Datum"), QDate(2024, 3, 12)}, {QStringLiteral("Zatv"), 1}}));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Datum, "
                                             "Valuta, Status) VALUES ('U1', 2, '2040', 'P1', 'F-3', ?, '2024-03-12', "
                                             "'2024-03-10', ?)"),
                              {QVariant::fromValue(*Money::parse(uplata)), uplata == QLatin1String("23") ? 1 : 3}));
        f->setBrojNaloga(QStringLiteral("U1"));
        QVERIFY(f->IOSPoveziUplate());
        const QString ostatak = (*Money::parse(QStringLiteral("23")) - *Money::parse(uplata)).toString(2);
        // The state of the invoice from four sources: the partner's balance, the sum of its
        // payment records, the paid amount and mark on the ledger line, and the list of open
        // invoices. Comparing all four at once shows when one of them was not taken back with the
        // others. If the list cannot be read, its part is empty.
        const auto stanje = [&] {
            const auto racuni = ledger::otvoreniRacuni(con(), true, QStringLiteral("2040"), QStringLiteral("P1"));
            QStringList ponuda;
            for (const ledger::OtvoreniRacun& r : racuni.value_or(QList<ledger::OtvoreniRacun>{}))
                if (ledger::ponudjen(r))
                    ponuda << r.dokument + u' ' + r.otvoreno.toString(2);
            const auto novac = [&](const QString& sql) { return MojModul::NzIznos(con().scalar(sql)).toString(2); };
            return QStringList{
                novac(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet WHERE Konto = '2040' AND Partner = 'P1'")),
                novac(QStringLiteral("SELECT COALESCE(SUM(Iznos), 0) FROM UplateKup WHERE Dokument = 'F-3'")),
                redovi(QStringLiteral("SELECT round_he(Uplata, 2), Zatv FROM Promet WHERE Dokument = 'F-3'")).join(u';'),
                ponuda.join(u';')};
        };
        // For a payment of 10 this is "13.00", "10.00", "10|0" and "F-3 13.00". For 23 it is
        // "0.00", "23.00", "23|1" and an empty offer.
        QCOMPARE(stanje(), (QStringList{ostatak, *Money::parse(uplata) == Money::fromInt(23) ? QStringLiteral("23.00")
                                                                                              : uplata + QStringLiteral(".00"),
                                        uplata + (uplata == QLatin1String("23") ? QStringLiteral("|1") : QStringLiteral("|0")),
                                        uplata == QLatin1String("23") ? QString() : QStringLiteral("F-3 ") + ostatak}));

        // The same class that posts orders also reverses them; here it is given the ledger table
        // and not the table of orders being entered.
        ledger::KnjizenjeNaloga storno(con(), *f, QStringLiteral("Promet"));
        QVERIFY2(storno.StornirajStavke(QStringLiteral("U1")), qPrintable(messages.texts().join(u'|')));
        QCOMPARE(stanje(), (QStringList{QStringLiteral("23.00"), QStringLiteral("0.00"), QStringLiteral("0|0"),
                                        QStringLiteral("F-3 23.00")}));
        // The open-items statement shows the invoice unpaid again: records
        // that net to nothing give it no payment date and no status.
        const auto izvodF3 = [&] {
            openitems::clsIOS o;
            o.postaviKonekciju(&con());
            if (!o.Ios2(QStringLiteral("2040"), QStringLiteral("P1")) || !o.Recordset())
                return QStringLiteral("<greška>");
            for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext())
                if (MojModul::NzTekst(o.Recordset()->value(QStringLiteral("Dokument"))).trimmed() == QLatin1String("F-3"))
                    return MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Potrazuje"))).toString(2) + u'|'
                           + QString::number(MojModul::NzCeo(o.Recordset()->value(QStringLiteral("Status")))) + u'|'
                           + o.Recordset()->value(QStringLiteral("DatumUpl")).toString();
            return QStringLiteral("<nema F-3>");
        };
        QCOMPARE(izvodF3(), QStringLiteral("0.00|0|"));
        // Each line's records are its amount: the payment's and the storno's.
        QCOMPARE(redovi(QStringLiteral("SELECT round_he(p.Potrazuje, 2), round_he(SUM(u.Iznos), 2) FROM Promet p JOIN "
                                       "UplateKup u ON u.Dnevnik = p.Dnevnik WHERE p.Nalog = 'U1' GROUP BY p.Dnevnik, "
                                       "p.Potrazuje ORDER BY p.Dnevnik")),
                 (QStringList{uplata + u'|' + uplata, u'-' + uplata + QStringLiteral("|-") + uplata}));

        // A second storno reverses every line again, the first storno's too:
        // the order nets to nothing either way and the invoice stays at its rest.
        ledger::KnjizenjeNaloga drugi(con(), *f, QStringLiteral("Promet"));
        QVERIFY2(drugi.StornirajStavke(QStringLiteral("U1")), qPrintable(messages.texts().join(u'|')));
        // The order has 2 lines, the first reversal makes them 4, and the second reverses all 4,
        // giving 8.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = 'U1'")).join(u';'), QStringLiteral("8"));
        QCOMPARE(stanje(), (QStringList{QStringLiteral("23.00"), QStringLiteral("0.00"), QStringLiteral("0|0"),
                                        QStringLiteral("F-3 23.00")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // ---- the posted order's links --------------------------------------------------------

    void povezi_data()
    {
        // The key selects the links and the expected results in the test itself. They are built in
        // code there because the rows share dates and line numbers.
        QTest::addColumn<QString>("slucaj");
        QTest::newRow("60 + 40") << "6040";
        QTest::newRow("samo 60") << "60";
        QTest::newRow("bez veza") << "bez";
        QTest::newRow("150 na 100 + 50") << "150";
        QTest::newRow("xxxxx") << "xxxxx";
    }
    void povezi()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, slucaj);
        // Invoices of P1 (posted earlier) and the posted order N1 whose line 2 is the payment.
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0")));
        // In the case of 150 the second invoice is named F-1/2, so that both documents begin with
        // the same number and one link to F-1 can cover 100 + 50.
        QVERIFY(knjizena(QStringLiteral("P1"), slucaj == QLatin1String("150") ? QStringLiteral("F-1/2") : QStringLiteral("F-2"),
                         QStringLiteral("50"), QStringLiteral("0")));
        const bool stopedeset = slucaj == QLatin1String("150");
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("N1"), 1, QStringLiteral("2410"), QStringLiteral("100"),
                       QStringLiteral("0"), {{QStringLiteral("Datum"), QDate(2024, 3, 15)}}));
        // The payment is the fourth ledger line of the test, after two invoices and the bank line,
        // which is why the expected records end in 4. Its document IZV-5 shows up again when no
        // link exists.
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("N1"), 2, QStringLiteral("2040"), QStringLiteral("0"),
                       stopedeset ? QStringLiteral("150") : QStringLiteral("100"),
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("IZV-5")},
                        {QStringLiteral("Datum"), QDate(2024, 3, 15)}, {QStringLiteral("Zatv"), 3}}));
        auto link = [&](const QString& dok, const char* iznos, int st) {
            return con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Datum, "
                                                "Valuta, Status) VALUES ('N1', 2, '2040', 'P1', ?, ?, '2024-03-15', "
                                                "'2024-03-10', ?)"),
                                 {dok, QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos))), st});
        };
        // zapisi lists the expected payment records: partner, document, amount, date, due date,
        // status and ledger line. linije lists each ledger line in order with its document, paid
        // amount and mark: two invoices, the bank line and the payment.
        QStringList zapisi, linije;
        const QString d = QStringLiteral("2024-03-15"), v = QStringLiteral("2024-03-10");
        if (slucaj == QLatin1String("6040")) {
            QVERIFY(link(QStringLiteral("F-1"), "60", 3) && link(QStringLiteral("F-2"), "40", 3));
            zapisi << "P1|F-1|60|" + d + "|" + v + "|3|4" << "P1|F-2|40|" + d + "|" + v + "|3|4";
            // Paid in part: the invoices' marks say how much, and stay open.
            linije << QStringLiteral("F-1|60|0") << QStringLiteral("F-2|40|0") << QStringLiteral("|0|0")
                   << QStringLiteral("IZV-5|0|1");
        } else if (slucaj == QLatin1String("60")) {
            // Only 60 of the 100 is linked, so one record is made and the payment itself stays
            // open: its last field is 0, where the case of 60 + 40 has 1.
            QVERIFY(link(QStringLiteral("F-1"), "60", 3));
            zapisi << "P1|F-1|60|" + d + "|" + v + "|3|4";
            linije << QStringLiteral("F-1|60|0") << QStringLiteral("F-2|0|0") << QStringLiteral("|0|0")
                   << QStringLiteral("IZV-5|0|0");
        } else if (slucaj == QLatin1String("bez")) {
            // Without links the whole payment becomes one open record of status 0. Its document is
            // the marker joined directly to the payment's own, "xxxxxIZV-5", and the payment date
            // also serves as its due date.
            zapisi << "P1|xxxxxIZV-5|100|" + d + "|" + d + "|0|4";
            linije << QStringLiteral("F-1|0|0") << QStringLiteral("F-2|0|0") << QStringLiteral("|0|0")
                   << QStringLiteral("IZV-5|0|1");
        } else if (slucaj == QLatin1String("150")) {
            // One link of 150 closes two ledger lines. The whole paid amount is written on F-1,
            // while F-1/2 is marked closed with a paid amount of 0.
            QVERIFY(link(QStringLiteral("F-1"), "150", 1));
            zapisi << "P1|F-1|150|" + d + "|" + v + "|1|4";
            linije << QStringLiteral("F-1|150|1") << QStringLiteral("F-1/2|0|1") << QStringLiteral("|0|0")
                   << QStringLiteral("IZV-5|0|1");
        } else {
            // A rest prepared with status 3 is recorded open.
            QVERIFY(link(QStringLiteral("xxxxx F-1"), "100", 3));
            zapisi << "P1|xxxxx F-1|100|" + d + "|" + v + "|0|4";
            linije << QStringLiteral("F-1|0|0") << QStringLiteral("F-2|0|0") << QStringLiteral("|0|0")
                   << QStringLiteral("IZV-5|0|1");
        }
        // Links of an order still being entered wait; those of an order gone are dropped.
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N2"), 1, QStringLiteral("2410"), QStringLiteral("1"),
                       QStringLiteral("0")));
        // N2 exists among the orders being entered, so its link has to survive the posting of N1.
        // N3 exists nowhere, so its link is removed on the same occasion.
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Status) VALUES "
                                       "('N2', 1, '2040', 'P1', 'F-2', 50, 1), ('N3', 1, '2040', 'P1', 'F-2', 50, 1)")}));
        f = fin();
        QVERIFY(f);
        // The second pass runs on the records left by the first. The same expected lists then show
        // that the earlier records are replaced and the paid amounts are not added up twice.
        for (int i = 0; i < 2; ++i) {
            // Posting the order again starts afresh.
            f->setBrojNaloga(QStringLiteral("N1"));
            QVERIFY(f->IOSPoveziUplate());
            QCOMPARE(redovi(QStringLiteral("SELECT Partner, Dokument, round_he(Iznos, 2), Datum, Valuta, Status, Dnevnik "
                                           "FROM UplateKup ORDER BY IOS")),
                     zapisi);
            QCOMPARE(redovi(QStringLiteral("SELECT COALESCE(Dokument, ''), round_he(Uplata, 2), Zatv FROM Promet "
                                           "ORDER BY Dnevnik")),
                     linije);
            QCOMPARE(redovi(QStringLiteral("SELECT Nalog FROM UplateK")), QStringList({QStringLiteral("N2")}));
            // The first pass has used up the links and marked the payment, so both are put back
            // from the records. The case without links is left out: its record did not come from a
            // link, and copying it would create one that the case is meant not to have.
            if (i == 0 && slucaj != QLatin1String("bez")) {
                QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Zatv = 3 WHERE Dnevnik = 4")));
                QVERIFY(izvrsi({QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Datum, "
                                               "Valuta, Status) SELECT 'N1', 2, Konto, Partner, Dokument, Iznos, Datum, "
                                               "Valuta, Status FROM UplateKup ORDER BY IOS")}));
            }
        }
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // A payment matched to its invoice while the order is typed closes the
    // invoice once the order is posted, also when the order's number is
    // already in the ledger and the posting moves its lines behind the
    // earlier ones (and numbers them all afresh from 1).
    void matchedPaymentClosesItsInvoice_data()
    {
        QTest::addColumn<QList<int>>("ranije");
        // A second open invoice: the payment is matched in "Otvorene
        // stavke", which marks the invoice that reaches the payment 3.
        QTest::addColumn<bool>("izPopupa");
        QTest::newRow("new number") << QList<int>{} << false;
        QTest::newRow("number in the ledger") << QList<int>{1, 2} << false;
        QTest::newRow("ledger lines with a gap") << QList<int>{1, 3} << false;
        QTest::newRow("chosen in the popup") << QList<int>{} << true;
        QTest::newRow("chosen in the popup, number in the ledger") << QList<int>{1, 2} << true;
    }
    void matchedPaymentClosesItsInvoice()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QList<int>, ranije);
        QFETCH(bool, izPopupa);
        // Switched on for this test alone; cleanup() restores the defaults.
        ledger::opcijeIos().IosNovi = true;
        QVERIFY(konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        QVERIFY(partner({{"Partner", "P1"}, {"NazivFirme", "Kupac"}}));
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F000001"), QStringLiteral("28.03"), QStringLiteral("0")));
        if (izPopupa) {
            QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F000002"), QStringLiteral("66.37"), QStringLiteral("0")));
            // The chosen amount is the whole invoice, yet the status is given as 3. The record
            // made at posting is expected to have status 1 all the same.
            birac.izbor = {{QStringLiteral("F000001"), QStringLiteral("28.03"), 3}};
        }
        if (!ranije.isEmpty())
            QVERIFY(zaglavlje(QStringLiteral("Promet"), QStringLiteral("N1")));
        // Each earlier line has 1 in debit and 1 in credit, so the order in the ledger balances
        // before the new lines are added.
        for (int r : ranije)
            QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("N1"), r, QStringLiteral("2410"), QStringLiteral("1"),
                           QStringLiteral("1")));
        QVERIFY(zaglavlje(QStringLiteral("Nalog"), QStringLiteral("N1")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2410"), QStringLiteral("28.03"),
                       QStringLiteral("0"), {{QStringLiteral("Datum"), QDate(2024, 3, 15)}}));
        QVERIFY(otvoriNalog());
        novaUplata(2, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("28.03"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("28.03")));
        sacuvaj();
        QCOMPARE(veze(), QStringList{QStringLiteral("2|F000001|28.03|%1|P1|2040").arg(izPopupa ? 3 : 1)});
        // The object is still needed for posting, so its pointer is cleared before the recordset
        // is released. The order table is then no longer held open by an edit while the posting
        // moves its lines.
        f->rsPromet = nullptr;
        rs.reset();

        ledger::KnjizenjeNaloga k(con(), *f, QStringLiteral("Nalog"));
        QVERIFY2(k.KnjiziNalog(QStringLiteral("N1")), qPrintable(messages.texts().join(u'|')));
        // The invoice and the payment are both closed, the payment's record
        // names the invoice and the payment's own ledger line, and nothing
        // waits in the work table.
        QCOMPARE(redovi(QStringLiteral("SELECT round_he(Uplata, 2), Zatv FROM Promet WHERE Dokument = 'F000001' AND "
                                       "Duguje <> 0")),
                 QStringList{QStringLiteral("28.03|1")});
        // Joining on the ledger line finds a row only if the record points at the payment on 2040.
        // Had the link kept its old number, it would point at another line of N1 and the result
        // would differ.
        QCOMPARE(redovi(QStringLiteral("SELECT u.Dokument, round_he(u.Iznos, 2), u.Status, p.Zatv FROM UplateKup u "
                                       "JOIN Promet p ON p.Dnevnik = u.Dnevnik WHERE p.Nalog = 'N1' AND p.Konto = '2040'")),
                 QStringList{QStringLiteral("F000001|28.03|1|1")});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringList{QStringLiteral("0")});
        // The order adds two lines, the bank's and the payment's, to those already in the ledger.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = 'N1'")),
                 QStringList{QString::number(ranije.size() + 2)});
    }

    // A payment larger than the only open invoice, matched while it is
    // typed: once posted, its rest is an open record of the rest's own
    // ledger line, listed in the statement; creating the records from the
    // ledger does not add it again; a later invoice takes it.
    // A rest as this version writes it, and as an earlier one left it (a
    // record of status 3 on the payment's own line) once the book's
    // upgrade has opened it: both are the same open item afterwards.
    void restOfPaymentIsOpen_data()
    {
        QTest::addColumn<bool>("ranije");
        QTest::newRow("nova") << false;
        QTest::newRow("upisana ranije") << true;
    }
    void restOfPaymentIsOpen()
    {
        QFETCH(bool, ranije);
        VRK_REQUIRE_DB(baza());
        ledger::opcijeIos().IosNovi = true;
        QVERIFY(konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        QVERIFY(partner({{"Partner", "P1"}, {"NazivFirme", "Kupac"}}));
        // 50 paid against 20.91 leaves 29.09, so the order of two lines entered here ends up with
        // three.
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("RM03"), QStringLiteral("20.91"), QStringLiteral("0")));
        QVERIFY(zaglavlje(QStringLiteral("Nalog"), QStringLiteral("N1")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2410"), QStringLiteral("50"),
                       QStringLiteral("0"), {{QStringLiteral("Datum"), QDate(2024, 3, 15)}}));
        QVERIFY(otvoriNalog());
        novaUplata(2, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("50"));
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("50")));
        sacuvaj();
        // The recordset is detached and released before posting, in this order because the object
        // keeps only a pointer to it.
        f->rsPromet = nullptr;
        rs.reset();
        ledger::KnjizenjeNaloga k(con(), *f, QStringLiteral("Nalog"));
        QVERIFY2(k.KnjiziNalog(QStringLiteral("N1")), qPrintable(messages.texts().join(u'|')));

        // Each record follows the ledger line that carries its amount.
        const QString zapisi = QStringLiteral(
            "SELECT u.Dokument, round_he(u.Iznos, 2), u.Status, p.Dokument, round_he(p.Potrazuje, 2) FROM UplateKup u "
            "JOIN Promet p ON p.Dnevnik = u.Dnevnik ORDER BY u.Dokument");
        QCOMPARE(redovi(zapisi), QStringList({"RM03|20.91|1|RM03|20.91", "xxxxx RM03|29.09|0|xxxxx RM03|29.09"}));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("0"));
        // Puts the rest back into the earlier form: status 3 and the ledger line of the payment's
        // matched part. The check that follows makes sure the starting point of the upgrade is
        // really that form.
        if (ranije) {
            QVERIFY(izvrsi({QStringLiteral("UPDATE UplateKup SET Status = 3, Dnevnik = (SELECT p.Dnevnik FROM Promet p "
                                           "WHERE p.Dokument = 'RM03' AND p.Potrazuje <> 0) WHERE Dokument LIKE 'xxxxx%'")}));
            QCOMPARE(redovi(zapisi), QStringList({"RM03|20.91|1|RM03|20.91", "xxxxx RM03|29.09|3|RM03|20.91"}));
            // The book's upgrade at its opening (the steps registered for
            // it), twice: the second run finds nothing left to change.
            QList<db::UpgradeStep> koraci = db::registeredWorkingUpgrades(QStringLiteral("2024"));
            // Keeps just the steps whose names begin with "IOS.", so the rest of the working
            // database's upgrade does not run here. The count is checked because an empty list
            // would let the test pass over an upgrade that never ran; another step with this
            // prefix changes the expected number.
            koraci.erase(std::remove_if(koraci.begin(), koraci.end(),
                                        [](const db::UpgradeStep& k) { return !k.name.startsWith(QLatin1String("IOS.")); }),
                         koraci.end());
            QCOMPARE(koraci.size(), 2);
            for (int i = 0; i < 2; ++i) {
                // A new upgrade object for each run, so that the second one starts from the
                // database and not from what the first object remembers.
                db::SchemaUpgrade up(con());
                for (const db::UpgradeStep& k : koraci)
                    up.add(k);
                QVERIFY2(up.run(), qPrintable(up.failure()));
                QCOMPARE(redovi(zapisi),
                         QStringList({"RM03|20.91|1|RM03|20.91", "xxxxx RM03|29.09|0|xxxxx RM03|29.09"}));
            }
        }

        openitems::clsIOS o;
        o.postaviKonekciju(&con());
        // Lists document, debit and credit of the open items. An error gives a text of its own,
        // since an empty list is a valid result and is expected at the end of this test.
        const auto izvod = [&] {
            QStringList r;
            if (!o.Ios2(QStringLiteral("2040"), QStringLiteral("P1")) || !o.Recordset())
                return QStringList{QStringLiteral("<greška>")};
            for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext())
                r << MojModul::NzTekst(o.Recordset()->value(QStringLiteral("Dokument"))) + u'|'
                         + MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Duguje"))).toString(2) + u'|'
                         + MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Potrazuje"))).toString(2);
            return r;
        };
        // RM03 is closed and no longer appears; the rest is listed as a credit of 29.09.
        QCOMPARE(izvod(), QStringList{QStringLiteral("xxxxx RM03|0.00|29.09")});

        // The records made from the ledger: the rest is there already.
        o.KreirajUpl(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(redovi(zapisi), QStringList({"RM03|20.91|1|RM03|20.91", "xxxxx RM03|29.09|0|xxxxx RM03|29.09"}));
        QCOMPARE(izvestajaOGresci(), 0);

        // A later invoice of the rest's amount takes it.
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("RM09"), QStringLiteral("29.09"), QStringLiteral("0")));
        // Account and both partner fields are set before the closing is started, because
        // ZatvoriSve() takes no arguments.
        o.setKonto(QStringLiteral("2040"));
        o.setPartner(QStringLiteral("P1"));
        o.setPartner2(QStringLiteral("P1"));
        o.ZatvoriSve();
        // The record is found by its amount, since its document is what changes: the open rest now
        // names RM09 and has status 1. With invoice and payment matched, the statement is empty.
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument || '|' || Status FROM UplateKup WHERE round_he(Iznos, 2) = 29.09")),
                 QStringLiteral("RM09|1"));
        QCOMPARE(izvod(), QStringList());
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // A payment matched to no invoice (the chooser left without a choice,
    // no open item at all, or only an unlinked payment open) is an open
    // record of its own once its order is posted: the open items list it
    // at once and sum to the partner's balance on the account.
    void unlinkedPaymentIsOpenAfterPosting_data()
    {
        QTest::addColumn<QString>("slucaj");
        // Expected open items as document, debit and credit. The sums are 60 + 70 - 100 = 30 in
        // the first row, -100 in the second and -30 - 100 = -130 in the third.
        QTest::addColumn<QStringList>("otvorene");
        QTest::newRow("izbor bez izbora") << "odustao" << QStringList{"A|60.00|0.00", "B|70.00|0.00", "xxxxx|0.00|100.00"};
        QTest::newRow("bez otvorenih") << "bez" << QStringList{"xxxxx Uplata|0.00|100.00"};
        QTest::newRow("samo neuparena") << "xxxxx"
                                        << QStringList{"xxxxx F-1|-30.00|0.00", "xxxxx Uplata|0.00|100.00"};
    }
    void unlinkedPaymentIsOpenAfterPosting()
    {
        QFETCH(QString, slucaj);
        QFETCH(QStringList, otvorene);
        VRK_REQUIRE_DB(baza());
        ledger::opcijeIos().IosNovi = true;
        QVERIFY(konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        QVERIFY(partner({{"Partner", "P1"}, {"NazivFirme", "Kupac"}}));
        if (slucaj == QLatin1String("odustao")) {
            QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("60"), QStringLiteral("0")));
            QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("B"), QStringLiteral("70"), QStringLiteral("0")));
            birac.odustani = true;
        } else if (slucaj == QLatin1String("xxxxx")) {
            // An earlier unlinked payment, written as a negative debit under a marked document. It
            // is open, but it is not an invoice, so the new payment is expected not to be matched
            // with it.
            QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("xxxxx F-1"), QStringLiteral("-30"), QStringLiteral("0")));
        }
        QVERIFY(zaglavlje(QStringLiteral("Nalog"), QStringLiteral("N1")));
        QVERIFY(stavka(QStringLiteral("Nalog"), QStringLiteral("N1"), 1, QStringLiteral("2410"), QStringLiteral("100"),
                       QStringLiteral("0"), {{QStringLiteral("Datum"), QDate(2024, 3, 15)}}));
        QVERIFY(otvoriNalog());
        novaUplata(2, QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100"));
        // All three cases return true: a payment without an invoice is accepted and is to become
        // an open item of its own.
        QVERIFY(iosn(QStringLiteral("2040"), QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("100")));
        sacuvaj();
        f->rsPromet = nullptr;
        rs.reset();
        ledger::KnjizenjeNaloga k(con(), *f, QStringLiteral("Nalog"));
        QVERIFY2(k.KnjiziNalog(QStringLiteral("N1")), qPrintable(messages.texts().join(u'|')));
        // The join and the status together require one open record that belongs to a ledger line
        // of N1, not merely some record with the right amount.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup u JOIN Promet p ON p.Dnevnik = u.Dnevnik "
                                      "WHERE u.Status = 0 AND p.Nalog = 'N1'")),
                 QStringLiteral("1"));

        openitems::clsIOS o;
        o.postaviKonekciju(&con());
        QVERIFY(o.Ios2(QStringLiteral("2040"), QStringLiteral("P1")) && o.Recordset());
        QStringList r;
        Money zbir;
        for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext()) {
            const Money d = MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Duguje")));
            const Money p = MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Potrazuje")));
            r << MojModul::NzTekst(o.Recordset()->value(QStringLiteral("Dokument"))).trimmed() + u'|' + d.toString(2) + u'|'
                     + p.toString(2);
            // Debit less credit, the same direction as the ledger sum it is compared with below. A
            // payment missing from the open items, or listed twice, would show as a difference of
            // 100.
            zbir += d - p;
        }
        QCOMPARE(r, otvorene);
        QCOMPARE(zbir.toString(2), Money::parse(jedan(QStringLiteral("SELECT round_he(SUM(Duguje - Potrazuje), 2) FROM "
                                                                     "Promet WHERE Konto = '2040' AND Partner = 'P1'")))
                                       ->toString(2));
        // The records made from the ledger find the payment there already.
        o.KreirajUpl(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("1"));

        // The posted order taken back by its storno: the payment is open no
        // more, and the records made from the ledger leave it so.
        ledger::KnjizenjeNaloga storno(con(), *f, QStringLiteral("Promet"));
        QVERIFY(storno.StornirajStavke(QStringLiteral("N1")));
        // After the reversal the expected list is the former one without the payment, recognised
        // by its credit of 100.00; invoices and the earlier unlinked payment stay.
        otvorene.removeIf([](const QString& r) { return r.endsWith(QLatin1String("|100.00")); });
        // The first pass reads the state right after the reversal, the second after the records
        // have been created from the ledger once more, which must not bring the payment back.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(o.Ios2(QStringLiteral("2040"), QStringLiteral("P1")) && o.Recordset());
            r.clear();
            for (o.Recordset()->moveFirst(); !o.Recordset()->eof(); o.Recordset()->moveNext())
                r << MojModul::NzTekst(o.Recordset()->value(QStringLiteral("Dokument"))).trimmed() + u'|'
                         + MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Duguje"))).toString(2) + u'|'
                         + MojModul::NzIznos(o.Recordset()->value(QStringLiteral("Potrazuje"))).toString(2);
            QCOMPARE(r, otvorene);
            o.KreirajUpl(QStringLiteral("2040"), QStringLiteral("P1"));
        }
        // One record more than before the reversal, and neither of the two runs of KreirajUpl()
        // has added another.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("2"));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Orders without payment lines change nothing; a line left out of the
    // matching gets no record and loses its links; a failure leaves all.
    void poveziRubovi()
    {
        // The steps build on one another: first an order with no line marked for matching, then a
        // payment whose record is refused, then the same payment accepted.
        VRK_REQUIRE_DB(baza());
        QVERIFY(knjizena(QStringLiteral("P1"), QStringLiteral("F-1"), QStringLiteral("100"), QStringLiteral("0")));
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("N1"), 1, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("100"), {{QStringLiteral("Partner"), QStringLiteral("P1")}}));
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos, Status) VALUES "
                                       "('N1', 1, '2040', 'P1', 'F-1', 100, 1)")}));
        f = fin();
        QVERIFY(f);
        f->setBrojNaloga(QStringLiteral("N1"));
        QVERIFY(f->IOSPoveziUplate());
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("0"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("1"));

        // This line is marked and has no link, so a record named "xxxxxBAD" is due for it. The
        // trigger below refuses that one name, which makes the posting fail after it has begun.
        QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("N1"), 2, QStringLiteral("2040"), QStringLiteral("0"),
                       QStringLiteral("30"),
                       {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), QStringLiteral("BAD")},
                        {QStringLiteral("Zatv"), 1}}));
        if (postgres())
            QVERIFY(izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.dokument = 'xxxxxBAD' "
                                           "THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                            QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON UplateKup WHEN NEW.Dokument = 'xxxxxBAD' "
                                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        // All columns of all ledger lines are kept as text, so any mark or paid amount written
        // before the failure and not undone would show.
        const QStringList pre = redovi(QStringLiteral("SELECT * FROM Promet ORDER BY Dnevnik"));
        QVERIFY(!f->IOSPoveziUplate());
        QCOMPARE(izvestajaOGresci(), 1);
        QCOMPARE(redovi(QStringLiteral("SELECT * FROM Promet ORDER BY Dnevnik")), pre);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringLiteral("0"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("1"));

        // Without the failure: line 1 (Zatv 0) gets nothing, its links go with the order's.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Dokument = 'IZV' WHERE Dokument = 'BAD'")));
        QVERIFY(f->IOSPoveziUplate());
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, round_he(Iznos, 2), Dnevnik FROM UplateKup")),
                 QStringList({QStringLiteral("xxxxxIZV|30|3")}));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("0"));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included after it, as the next line does.
VRK_TEST_MAIN(TstIosNalog)
#include "tst_iosnalog.moc"
