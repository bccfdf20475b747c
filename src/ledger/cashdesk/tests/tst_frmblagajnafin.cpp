// The posting dialog headless, on both databases: the journal's order
// proposed from its type and date, two journals of one day, the fields and
// their checks, the last-order label, posting, a failed posting that keeps
// the dialog, "Odustani", and the statement mode over in-memory recordsets
// as the e-bank window hands them over.
#include "testsupport/TestMain.h"
#include "BlagajnaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/Formatiranje.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using ledger::frmBlagajnaFin;

namespace {
// The orders expected from a journal's date come from this day: prefix 20 plus month and day gives
// 200315.
const QDate k15Mart(2024, 3, 15);

// Reads one key of the Konta settings, so a test can see which order type the dialog remembered.
// An empty result means that nothing has been stored under the key.
QString vrstaIzPodesavanja(const char* kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QLatin1String(kljuc));
}
} // namespace

// Each test begins with pripremi(), which builds a fresh database for the current dialect, then
// adds its own journals or statement sets and drives a dialog over them. The dialog works on
// pointers to recordsets owned here or by the test, so those sets have to live as long as the
// dialog uses them.
class TstFrmBlagajnaFin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BlagajnaFixture> f;
    // Owns the set that zaglavlje() hands out as a raw pointer. It is opened on the connection of
    // f, and being declared after f it is also destroyed before it.
    std::unique_ptr<ado::Recordset> rs0;

    // Builds the fixture for the current dialect and gives it two order types. The type rows
    // decide the numbers the tests expect: Prefiks is put in front and Duzina is the whole length,
    // prefix included.
    bool pripremi()
    {
        // The value comes from the global rows added in initTestCase_data(), not from a data
        // function of the single test.
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL, which needs a configured server. This is checked before the
        // fixture is created, so a skipped case leaves f null and cleanup() has nothing to close.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::BlagajnaFixture>();
        if (!f->pripremiBlagajnu(dialect) || !f->napravi({QStringLiteral("VrstePromena")})) {
            qWarning("the fixture could not be made");
            return false;
        }
        // Type 20 numbered by date, type 10 with the statement prefix.
        return f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, Prefiks, Duzina, "
                                         "Tip29) VALUES (20, 'Blagajna', 20, '20', 6, 0)"),
                          QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, Prefiks, Duzina, "
                                         "Tip29) VALUES (10, 'Izvodi', 10, 'IZ', 6, 0)")});
    }
    // A journal of desk 2430 of 15 March with a receipt and a payment.
    bool dnevnik(int broj, int dnevnik)
    {
        // The header totals, 100 in and 40 out, agree with the two items below. The items'
        // document numbers derive from broj: journal 1 gets 10 and 11, which return in the posted
        // texts as "Upl.10" and "Ispl.11".
        return f->dnevnik(broj, QStringLiteral("2430"), dnevnik, QStringLiteral("100"), QStringLiteral("40"), k15Mart)
               && f->stavkaBl(broj, 1, 1, broj * 10, QStringLiteral("100"),
                              {{QStringLiteral("Konto"), QStringLiteral("2040")}})
               && f->stavkaBl(broj, 2, 2, broj * 10 + 1, QStringLiteral("40"),
                              {{QStringLiteral("Konto"), QStringLiteral("5220")}});
    }
    // The journal window's header set, standing on the journal.
    ado::Recordset* zaglavlje(int broj)
    {
        // Each call destroys the set returned by the previous one, so a dialog that still has work
        // to do must not be holding the earlier pointer.
        rs0 = std::make_unique<ado::Recordset>();
        if (!rs0->open(QStringLiteral("SELECT * FROM Blagajne0 WHERE Broj = ?"), f->con(), ado::CursorType::Static,
                       ado::LockType::ReadOnly, {broj}))
            return nullptr;
        return rs0.get();
    }
    // Gives the order's rows as "RedBroj|Konto|Opis" strings. The table name is put into the text
    // because SQL cannot bind it as a parameter, while the order number is bound. Sorting by
    // RedBroj makes the list comparable as a whole.
    QStringList stavke(const QString& tabela, const QString& n)
    {
        return f->redovi(QStringLiteral("SELECT RedBroj, Konto, Opis FROM %1 WHERE Nalog = ? ORDER BY RedBroj").arg(tabela),
                         {n});
    }

    // The e-bank window's two sets, built in memory.
    struct Izvod
    {
        // Both sets live in one heap object, so their addresses stay the same when the owning
        // pointer is returned, and the dialog can be given plain pointers to them.
        ado::Recordset zaglavlje, stavke;
    };
    // With saRedom false the header set is open but has no row, while the items are filled as
    // usual. That is the case the dialog has to refuse.
    static std::unique_ptr<Izvod> izvod(bool saRedom = true)
    {
        auto i = std::make_unique<Izvod>();
        using T = ado::DataType;
        // As in ADO, a recordset without a connection gets its structure first: the fields are
        // appended, then open() makes it usable, and only then can rows be added.
        ado::Recordset& z = i->zaglavlje;
        z.appendField(QStringLiteral("Broj"), int(T::Integer));
        z.appendField(QStringLiteral("Konto"), int(T::VarWChar), 10);
        z.appendField(QStringLiteral("Izvod"), int(T::Integer));
        z.appendField(QStringLiteral("Datum"), int(T::Date));
        z.appendField(QStringLiteral("PrometUplata"), int(T::Currency));
        z.appendField(QStringLiteral("PrometIsplata"), int(T::Currency));
        z.open();
        if (saRedom) {
            z.addNew();
            z.setValue(QStringLiteral("Broj"), 1);
            z.setValue(QStringLiteral("Konto"), QStringLiteral("2410"));
            z.setValue(QStringLiteral("Izvod"), 15);
            z.setValue(QStringLiteral("Datum"), k15Mart);
            // The header totals match the items crosswise: 50 here is the Isplata of row 2, and
            // the 100 below is the Uplata of row 1.
            z.setValue(QStringLiteral("PrometUplata"), QVariant::fromValue(*Money::parse("50")));
            z.setValue(QStringLiteral("PrometIsplata"), QVariant::fromValue(*Money::parse("100")));
            (void)z.update();  // the tests compare the rows the form shows from it
        }
        ado::Recordset& s = i->stavke;
        s.appendField(QStringLiteral("Broj"), int(T::Integer));
        s.appendField(QStringLiteral("RedBroj"), int(T::Integer));
        s.appendField(QStringLiteral("Konto"), int(T::VarWChar), 10);
        s.appendField(QStringLiteral("Partner"), int(T::VarWChar), 8);
        s.appendField(QStringLiteral("Dokument"), int(T::VarWChar), 25);
        s.appendField(QStringLiteral("Opis"), int(T::VarWChar), 50);
        s.appendField(QStringLiteral("Datum"), int(T::Date));
        s.appendField(QStringLiteral("Uplata"), int(T::Currency));
        s.appendField(QStringLiteral("Isplata"), int(T::Currency));
        s.open();
        // Adds one item of the statement. A null opis leaves the field unset instead of storing an
        // empty text, so that the posting has to supply a description of its own.
        const auto red = [&s](int rb, const char* konto, const char* partner, const char* opis, const char* uplata,
                              const char* isplata) {
            s.addNew();
            s.setValue(QStringLiteral("Broj"), 1);
            s.setValue(QStringLiteral("RedBroj"), rb);
            s.setValue(QStringLiteral("Konto"), QString::fromLatin1(konto));
            s.setValue(QStringLiteral("Partner"), QString::fromLatin1(partner));
            if (opis)
                s.setValue(QStringLiteral("Opis"), QString::fromLatin1(opis));
            s.setValue(QStringLiteral("Dokument"), QStringLiteral("97-%1").arg(rb));
            s.setValue(QStringLiteral("Datum"), k15Mart);
            s.setValue(QStringLiteral("Uplata"), QVariant::fromValue(*Money::parse(uplata)));
            s.setValue(QStringLiteral("Isplata"), QVariant::fromValue(*Money::parse(isplata)));
            // QVERIFY contains a plain return, which fits this lambda because it returns nothing;
            // izvod() itself returns a pointer and could not use the macro directly.
            QVERIFY(s.update());
        };
        // The trailing spaces in the partner are deliberate input: the posted row is expected to
        // hold "ABC" without them. The next row has an empty partner, which is expected to be
        // posted as null.
        red(1, "2040", "ABC   ", "Uplata ABC", "100", "0");
        red(2, "0000", "", nullptr, "0", "50");
        // Leaves the set on row 2, a position other than the first, so that a test can tell
        // whether posting moved the caller's cursor.
        s.moveLast();
        return i;
    }

private slots:
    // Rows added here are global test data, so Qt Test runs each test function once per dialect
    // row.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after each test, also after a failed or skipped one. The recordset goes first because
    // it was opened on the fixture's connection.
    void cleanup()
    {
        rs0.reset();
        f.reset();
    }

    // The plain path: the proposal is checked field by field, then one press of the button posts
    // the journal, stores the type, closes the dialog as accepted and reports once.
    void journalProposesOrderAndPosts()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(1), nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Knjiženje dnevnika blagajne"));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("20"));
        // Prefix 20 and the date as month and day: "20" + "03" + "15" fills the length of 6.
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("200315"));
        QCOMPARE(d.Text1(2)->text(), MojModul::FormatDatum(k15Mart));
        QCOMPARE(d.lblZadnjNalog()->text(), QStringLiteral("."));
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("OKButton"))->text(), QStringLiteral("Knjiži"));
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->text(), QStringLiteral("Odustani"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Label1_1"))->text(), QStringLiteral("Broj naloga:"));

        // Clicks the real button, so the connection from the button to the posting is covered too;
        // the other tests that post call OKButton_Click() directly.
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        QVERIFY(d.proknjizeno());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(vrstaIzPodesavanja("VrstaNalogaBL"), QStringLiteral("20"));
        // Four rows come from two items: first the journal's receipts and payments on its own
        // account 2430, then one row per item on the item's account, with the document number in
        // the text.
        QCOMPARE(stavke(QStringLiteral("tPromet"), QStringLiteral("200315")),
                 (QStringList{QStringLiteral("1|2430|Blagajna br.7"), QStringLiteral("2|2430|Blagajna br.7"),
                              QStringLiteral("3|2040|Blagajna br.7 Upl.10"),
                              QStringLiteral("4|5220|Blagajna br.7 Ispl.11")}));
        QCOMPARE(f->messages.texts().size(), 1);
        // Only the beginning is compared, up to the row count; what the message says after it is
        // left open.
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Racuni proknjizeni u nalog br.200315 (stavki: 4, ")), qPrintable(f->messages.last().text));
    }

    // Two journals of the same day would both get 200315 from the date. The second has to move to
    // another number, and the first has to find its own order again.
    void twoJournalsOfOneDayKeepTheirOrders()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        QVERIFY(dnevnik(2, 8));
        {
            // The inner block ends the first dialog before zaglavlje(2) replaces the recordset it
            // was given.
            frmBlagajnaFin d;
            d.Ucitaj(zaglavlje(1), nullptr);
            d.OKButton_Click();
            QVERIFY(d.proknjizeno());
        }
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(2), nullptr);
        // The date's number is taken by journal 7, so the proposal uses the journal's own number
        // after the prefix: "20" + "0008". The label tells the user why.
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("200008"));
        QCOMPARE(d.lblZadnjNalog()->text(), QStringLiteral("Nalog 200315 već sadrži dnevnik br.7"));
        d.OKButton_Click();
        QVERIFY(d.proknjizeno());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, COUNT(*) FROM tPromet GROUP BY Nalog ORDER BY Nalog")),
                 (QStringList{QStringLiteral("200008|4"), QStringLiteral("200315|4")}));
        // Posting journal 8 must leave the four rows of journal 7 as they were.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = '200315' AND Opis LIKE "
                                         "'Blagajna br.7%'")),
                 QStringLiteral("4"));
        // The first journal's own order is still its own on a second posting.
        frmBlagajnaFin opet;
        // Order 200315 exists now, but its rows belong to this same journal, so it does not count
        // as taken and the proposal does not fall back to 200007.
        opet.Ucitaj(zaglavlje(1), nullptr);
        QCOMPARE(opet.Text1(1)->text(), QStringLiteral("200315"));
    }

    // Takes the three fields through Text1_Validate(), where false means that the focus must stay
    // in the field. The steps build on each other: type 21 and the emptied date reached here are
    // what the refused posting at the end relies on.
    void fieldsAndLastOrder()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        // Two orders of type 20 and one of type 99. The last order shown for type 20 has to be
        // 200228: the later of its own two, and not 990101, which is higher but of another type.
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("200101"), 20));
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("200228"), 20));
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("990101"), 99));
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(1), nullptr);
        // Letters in the type: the default comes back, the focus stays.
        d.Text1(0)->setText(QStringLiteral("2a"));
        QVERIFY(!d.Text1_Validate(0));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("20"));
        d.Text1(0)->clear();
        QVERIFY(!d.Text1_Validate(0));
        // A type number shows its last order in the ledger and renumbers.
        d.Text1(0)->setText(QStringLiteral("20"));
        QVERIFY(d.Text1_Validate(0));
        QCOMPARE(d.lblZadnjNalog()->text(), QStringLiteral("200228"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("200315"));
        // Type 21 has no row in VrstePromena, yet it can be used: the type itself serves as the
        // prefix, giving "21" + "0315". The label is empty because the ledger has no order of that
        // type.
        d.Text1(0)->setText(QStringLiteral("21"));
        QVERIFY(d.Text1_Validate(0));
        QCOMPARE(d.lblZadnjNalog()->text(), QString());
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("210315"));
        // A new date renumbers; a non-date is cleared and let go.
        d.Text1(2)->setText(QStringLiteral("2.4.2024"));
        QVERIFY(d.Text1_Validate(2));
        // The short entry is read day first and written back in the program's own format. The
        // number follows the new date: "21" + "04" + "02".
        QCOMPARE(d.Text1(2)->text(), MojModul::FormatDatum(QDate(2024, 4, 2)));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("210402"));
        d.Text1(2)->setText(QStringLiteral("nije datum"));
        // The same field answers differently the second time: text that is no date is erased and
        // accepted, but the empty field it leaves behind is then refused.
        QVERIFY(d.Text1_Validate(2));
        QVERIFY(d.Text1(2)->text().isEmpty());
        QVERIFY(!d.Text1_Validate(2));
        // The number may be anything but empty.
        d.Text1(1)->clear();
        QVERIFY(!d.Text1_Validate(1));
        d.Text1(1)->setText(QStringLiteral("R1"));
        QVERIFY(d.Text1_Validate(1));

        // Posting with the date cleared: refused, the dialog stays; the
        // type pressed is remembered all the same.
        d.OKButton_Click();
        QVERIFY(!d.proknjizeno());
        QCOMPARE(f->messages.last().text, QStringLiteral("Datum naloga nije ispravan."));
        // The type is stored before the date is checked, so even a refused posting changes the
        // setting.
        QCOMPARE(vrstaIzPodesavanja("VrstaNalogaBL"), QStringLiteral("21"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
    }

    // The type is changed before cancelling, so the test would notice if the dialog stored it on
    // closing. Neither the setting, the order headers nor the messages may show a trace.
    void cancelPostsNothing()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(1), nullptr);
        d.Text1(0)->setText(QStringLiteral("21"));
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(vrstaIzPodesavanja("VrstaNalogaBL").isEmpty());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Makes the posting break halfway and checks that the whole of it is undone, then removes the
    // cause and posts again from the same dialog.
    void failedPostingKeepsTheDialog()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        // Journal 7's earlier posting, now in the ledger.
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("200315"), 1, QStringLiteral("2430"), "100", "0",
                          {{QStringLiteral("Opis"), QStringLiteral("Blagajna br.7")}}));
        // The trigger rejects row 3 of 4, so two rows are already written when the error comes; a
        // rejection of the first row would not show whether they are taken back. PostgreSQL needs
        // a separate trigger function, while SQLite carries the action in the trigger itself.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_3() RETURNS trigger LANGUAGE plpgsql AS "
                                              "$$ BEGIN IF NEW.redbroj = 3 THEN RAISE EXCEPTION 'odbijeno'; END IF; "
                                              "RETURN NEW; END $$"),
                               QStringLiteral("CREATE TRIGGER odbij_3 BEFORE INSERT ON tPromet FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij_3()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij_3 BEFORE INSERT ON tPromet WHEN NEW.RedBroj = 3 "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(1), nullptr);
        d.OKButton_Click();
        QVERIFY(!d.proknjizeno());
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Obracun nije proknjizen, desila se greska:")));
        // The header and the first two rows are gone again, and the earlier posting in Promet is
        // still there, so its removal belongs to the same unit of work.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("1"));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("200315"));

        // PostgreSQL requires the table name when a trigger is dropped; SQLite does not accept it.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER odbij_3") + (f->postgres() ? QStringLiteral(" ON tPromet")
                                                                                     : QString())}));
        d.OKButton_Click();
        QVERIFY(d.proknjizeno());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("4"));
        // A successful posting replaces the journal's earlier one: its row in Promet disappears
        // and the four new rows stand in tPromet.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
    }

    // Enter moves from field to field here, although in a QDialog it would normally press the
    // default button.
    void enterMovesOn()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(dnevnik(1, 7));
        frmBlagajnaFin d;
        d.Ucitaj(zaglavlje(1), nullptr);
        d.show();
        // QApplication::focusWidget() is only meaningful once the window is active, so the test
        // waits for that before checking the focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Text1(0)->setFocus();
        QTest::keyClick(d.Text1(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Text1(1));
        // Key_Enter is the key of the numeric keypad and Key_Return the main one; both have to
        // move on.
        QTest::keyClick(d.Text1(1), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), d.Text1(2));
        // Leaving the type with letters keeps the focus there.
        d.Text1(0)->setFocus();
        d.Text1(0)->setText(QStringLiteral("xy"));
        QTest::keyClick(d.Text1(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Text1(0));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("20"));
        // The dialog must still be open: none of the key presses may have reached a button.
        QVERIFY(d.isVisible());
        d.reject();
    }

    // ---------------------------------------------------------------- statements

    void statementPostsIntoOrderBeingEntered()
    {
        // A statement is numbered by its own number instead of the date, and it is posted into the
        // Nalog and NalogBr tables, not into tPromet as a journal is.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        auto i = izvod();
        frmBlagajnaFin d;
        QVERIFY(d.UcitajIzvod(&i->zaglavlje, &i->stavke, QString()));
        QCOMPARE(d.windowTitle(), QStringLiteral("Knjiženje Izvoda iz E-banke"));
        QCOMPARE(d.Text1(0)->text(), QStringLiteral("10"));
        // Type 10 has the prefix IZ and the length 6, so statement 15 becomes "IZ" + "0015".
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("IZ0015"));
        QCOMPARE(d.Text1(2)->text(), MojModul::FormatDatum(k15Mart));
        // A new date keeps the number.
        d.Text1(2)->setText(QStringLiteral("16.3.2024"));
        QVERIFY(d.Text1_Validate(2));
        QCOMPARE(d.Text1(1)->text(), QStringLiteral("IZ0015"));
        d.OKButton_Click();
        QVERIFY(d.proknjizeno());
        // Statements remember their type under a key of their own, apart from VrstaNalogaBL used
        // by the journals.
        QCOMPARE(vrstaIzPodesavanja("VrstaNalogaIzvod"), QStringLiteral("10"));
        // The expected text is exactly 20 characters: 6 for the order, 2 for the type, 10 for the
        // date and two separators. Cutting there drops whatever time part a database adds to the
        // date.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Nalog || '|' || Vrsta || '|' || DatumNaloga FROM NalogBr"))
                     .left(20),
                 QStringLiteral("IZ0015|10|2024-03-16"));
        // Two rows on the statement's account 2410 come first, then the items. The item without a
        // description gets "Izv.15", built from the statement number.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Opis, Izvod FROM Nalog ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|2410|<null>|Izvod br.15|15"),
                              QStringLiteral("2|2410|<null>|Izvod br.15|15"),
                              QStringLiteral("3|2040|ABC|Uplata ABC|15"), QStringLiteral("4|0000|<null>|Izv.15|15")}));
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Izvod proknjižen u nalog br.IZ0015 (stavki: 4, ")), qPrintable(f->messages.last().text));
        // The caller's sets stand where they stood.
        QCOMPARE(i->stavke.absolutePosition(), qint64(2));
        QVERIFY(i->zaglavlje.isOpen());
    }

    // Follows the number as the type changes: a type without a row in VrstePromena, one with a
    // prefix, and one whose prefix leaves no room for digits.
    void statementTypeAndNumber()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("IZ0014"), 10));
        auto i = izvod();
        {
            // The type the e-bank window chose; one without a row numbers plainly.
            frmBlagajnaFin d;
            QVERIFY(d.UcitajIzvod(&i->zaglavlje, &i->stavke, QStringLiteral("77")));
            QCOMPARE(d.Text1(0)->text(), QStringLiteral("77"));
            // No row means no prefix, so 15 is only filled with zeros to six places. A journal
            // differs here: type 21 without a row still led to 210315.
            QCOMPARE(d.Text1(1)->text(), QStringLiteral("000015"));
            // Back to 10: the last order and the number with its prefix.
            d.Text1(0)->setText(QStringLiteral("10"));
            QVERIFY(d.Text1_Validate(0));
            QCOMPARE(d.lblZadnjNalog()->text(), QStringLiteral("IZ0014"));
            QCOMPARE(d.Text1(1)->text(), QStringLiteral("IZ0015"));
            d.Text1(0)->setText(QStringLiteral("x"));
            QVERIFY(!d.Text1_Validate(0));
            // The type comes back as 10, not as the 77 the dialog was opened with.
            QCOMPARE(d.Text1(0)->text(), QStringLiteral("10"));
        }
        // A prefix that fills the length leaves the number to the user.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Prefiks = 'IZV', Duzina = 3 WHERE Promena = 10")}));
        frmBlagajnaFin d;
        QVERIFY(d.UcitajIzvod(&i->zaglavlje, &i->stavke, QString()));
        // Prefix IZV has 3 characters and the length is 3, so no place is left for the statement
        // number. The field stays empty, and validation holds the user there until something is
        // entered.
        QVERIFY(d.Text1(1)->text().isEmpty());
        QVERIFY(!d.Text1_Validate(1));
    }

    // The dialog cannot post without a header row. Loading returns false and tells the user, and
    // the same has to hold when the form is opened through the registry.
    void statementWithoutHeaderRow()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        auto i = izvod(false);
        frmBlagajnaFin d;
        QVERIFY(!d.UcitajIzvod(&i->zaglavlje, &i->stavke, QString()));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemoguće knjiženje, izvod nije dobro otvoren")});
        // Opened by name, it returns at once without showing anything.
        frmBlagajnaFin::registruj();
        QVERIFY(app::imaFormu(QStringLiteral("frmBlagajnaFin")));
        // The registry passes arguments as QVariant, so the two recordsets travel as void
        // pointers, in the same order as in UcitajIzvod(). Opening counts as successful even
        // though the form has nothing to show.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmBlagajnaFin"),
                                 {QVariant::fromValue<void*>(&i->zaglavlje), QVariant::fromValue<void*>(&i->stavke),
                                  QString()},
                                 true)
                    .uspeh);
        // One message from the direct call and one from the opening by name.
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringLiteral("0"));
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
VRK_TEST_MAIN(TstFrmBlagajnaFin)
#include "tst_frmblagajnafin.moc"
