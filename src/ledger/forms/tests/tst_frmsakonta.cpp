// The window that moves an account's turnover to another account, headless
// on both databases: its checks as boxes are left, the new target account,
// the partner switch and the move with its two questions.
#include "testsupport/TestMain.h"
#include "db/RunState.h"
#include "ledger/forms/frmSaKonta.h"
#include "ledger/tests/LedgerFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using ledger::frmSaKonta;

// Runs frmSaKonta against real books by calling its box checks and button handlers directly. For
// each database row, init() builds a fresh LedgerFixture with 27 lines on account 2040, and
// cleanup() drops it. Answers to the window's questions are queued in f->messages before the call
// that asks them, while refusals of a box are read from f->panel. The outcome of a move is judged
// by konta(), which shows on which account and partner the lines now sit.
class TstFrmSaKonta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // Gives one text per table, account and partner with the number of lines, as
    // "Promet|2040|<null>|25". The tables come in the order of the loop. COALESCE sorts a null
    // partner as empty text, so the order does not hang on where a database puts nulls, and the
    // lists can be compared whole.
    QStringList konta()
    {
        QStringList out;
        for (const char* t : {"Promet", "tPromet", "Nalog"})
            out << f->redovi(QStringLiteral("SELECT '%1', Konto, Partner, COUNT(*) FROM %1 GROUP BY Konto, Partner "
                                            "ORDER BY Konto, COALESCE(Partner, '')")
                                 .arg(QLatin1String(t)));
        return out;
    }
    // Checks the source account before the target, as the button is expected to be on after the
    // second check. A failed QVERIFY returns from this helper alone, so the calling test still
    // runs its next line.
    void popuni(frmSaKonta& w, const QString& sa, const QString& na)
    {
        w.txtKonto(0)->setText(sa);
        QVERIFY(w.txtKonto_Validate(0));
        w.txtKonto(1)->setText(na);
        QVERIFY(w.txtKonto_Validate(1));
        QVERIFY(w.cmdPrenos()->isEnabled());
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        // QSKIP returns from init() at once, so the fixture that did not open is dropped before
        // it.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->konto("2040", "Stari kupci", true));
        QVERIFY(f->konto("2041", "Novi kupci", true));
        for (int rb = 1; rb <= 25; ++rb)
            QVERIFY(f->stavka("Promet", "1", rb, "2040", "1", "0"));
        QVERIFY(f->stavka("tPromet", "2", 1, "2040", "1", "0"));
        // The one line with a partner: it shows whether a move keeps the partner or picks lines by
        // it.
        QVERIFY(f->stavka("Nalog", "3", 1, "2040", "1", "0", {{"Partner", "12"}}));
    }
    void cleanup() { f.reset(); }

    void movedAfterBothQuestions()
    {
        frmSaKonta w;
        popuni(w, "2040", "2041");
        // Both answers are queued before the click, in the order of the questions: Yes to the
        // move, Ok to the number of lines.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgOk);
        w.cmdPrenos_Click();
        // The second question counts the 25 lines of Promet; the lines of tPromet and Nalog move
        // as well but are not in that number.
        QCOMPARE(f->messages.texts(), (QStringList{"Preknjižavanje prometa sa Konta: 2040  na konto 2041 ",
                                                   "Upis preknjižavanja 25 stavki na konto 2041"}));
        // With the partner switch off only the account changes: the Nalog line keeps partner 12.
        QCOMPARE(konta(), (QStringList{"Promet|2041|<null>|25", "tPromet|2041|<null>|1", "Nalog|2041|12|1"}));
        QVERIFY(!w.cmdPrenos()->isEnabled());
    }

    void cancelledOrNoLedgerLinesChangeNothing()
    {
        const QStringList pre = konta();
        {
            frmSaKonta w;
            popuni(w, "2040", "2041");
            f->messages.answer(MsgYes);
            f->messages.answer(MsgCancel);
            w.cmdPrenos_Click();
            QCOMPARE(konta(), pre);
            // The button goes off after a cancelled move too, as it does after a completed one.
            QVERIFY(!w.cmdPrenos()->isEnabled());
        }
        // Only Promet is emptied. The tPromet and Nalog lines stay on 2040, and the click must
        // leave them there: without lines in Promet nothing moves.
        QVERIFY(f->con().execute("DELETE FROM Promet"));
        const QStringList bez = konta();
        frmSaKonta w;
        popuni(w, "2040", "2041");
        f->messages.clear();
        f->messages.answer(MsgYes);
        w.cmdPrenos_Click();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Nema prometa na kontu sa koga ste hteli preknjižavanje"));
        QCOMPARE(konta(), bez);
    }

    void checksOfTheBoxes()
    {
        frmSaKonta w;
        // Spaces alone count as an empty box.
        w.txtKonto(0)->setText("  ");
        QVERIFY(!w.txtKonto_Validate(0));
        QCOMPARE(f->panel.text(), QStringLiteral("Morate uneti konto"));
        w.txtKonto(0)->setText("9999");
        QVERIFY(!w.txtKonto_Validate(0));
        QCOMPARE(f->panel.text(), QStringLiteral("Konto ne postoji u KP"));
        w.txtKonto(0)->setText("2040");
        QVERIFY(w.txtKonto_Validate(0));
        QCOMPARE(w.txtNaziv(0)->text(), QStringLiteral("Stari kupci"));
        // Equal accounts are refused here because no partners tell the two sides apart.
        w.txtKonto(1)->setText("2040");
        QVERIFY(!w.txtKonto_Validate(1));
        QCOMPARE(f->panel.text(), QStringLiteral("Morate uneti različita konta jer nema svrhe ovo što sad stoji"));
        QVERIFY(!w.cmdPrenos()->isEnabled());
        // Partners typed and the switch off again: their texts still count.
        w.Check1()->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand after it.
        w.Check1_Click();
        QVERIFY(w.txtAnalitika(0)->isEnabled());
        w.txtAnalitika(0)->setText("12");
        w.txtAnalitika(1)->setText("15");
        w.Check1()->setChecked(false);
        w.Check1_Click();
        QVERIFY(!w.txtAnalitika(1)->isEnabled());
        // 2040 to 2040 now passes, although it was refused above: partners 12 and 15 make the
        // sides differ.
        QVERIFY(w.txtKonto_Validate(1));
        QVERIFY(w.cmdPrenos()->isEnabled());
        w.txtAnalitika(1)->clear();
        // The partner check refuses an empty box even while the switch is off and the box
        // disabled.
        QVERIFY(!w.txtAnalitika_Validate(1));
        QCOMPARE(f->panel.text(), QStringLiteral("Morate uneti šifru partnera"));
    }

    void newTargetAccount()
    {
        frmSaKonta w;
        w.txtKonto(1)->setText("2042");
        // An unknown target account passes the check, unlike an unknown source: the panel asks for
        // a name and the name box opens for typing.
        QVERIFY(w.txtKonto_Validate(1));
        QCOMPARE(f->panel.text(),
                 QStringLiteral("Konto ne postoji u KP,  unesite naziv konta koji će se upisati u Kontni plan"));
        QVERIFY(!w.txtNaziv(1)->isReadOnly());
        w.txtNaziv(1)->setText("Kupci 2042");
        // No writes nothing and keeps the typed name, so leaving the box again repeats the
        // question.
        f->messages.answer(MsgNo);
        w.txtNaziv_LostFocus(1);
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '2042'"), QStringList{"0"});
        f->messages.answer(MsgYes);
        w.txtNaziv_LostFocus(1);
        QCOMPARE(f->messages.texts(), (QStringList{"Upis konta2042 u kontni plan", "Upis konta2042 u kontni plan"}));
        // The new account is written as active, under the typed name.
        QCOMPARE(f->redovi("SELECT Opis, Aktivan FROM KontniPlan WHERE Konto = '2042'"),
                 QStringList{"Kupci 2042|1"});
        w.txtKonto(0)->setText("2040");
        QVERIFY(w.txtKonto_Validate(0));
        QVERIFY(w.txtKonto_Validate(1));
        QVERIFY(w.cmdPrenos()->isEnabled());
        QCOMPARE(w.txtNaziv(1)->text(), QStringLiteral("Kupci 2042"));
    }

    void partnersOfOneAccount()
    {
        // Account 2040 now has 25 Promet lines without a partner and one with partner 12.
        QVERIFY(f->stavka("Promet", "1", 26, "2040", "1", "0", {{"Partner", "12"}}));
        frmSaKonta w;
        w.Check1()->setChecked(true);
        w.Check1_Click();
        w.txtAnalitika(0)->setText("12");
        // The same account on both sides passes, since partner 12 differs from the empty target
        // partner. The missing partner is caught later, by the click.
        popuni(w, "2040", "2040");
        // The target partner left empty: nothing moves.
        const QStringList pre = konta();
        f->messages.answer(MsgYes);
        w.cmdPrenos_Click();
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Morate uneti šifu partnera, ili ako ne žeilte preknjižavanje analitiko onda isključite "
                                "prekidač za analitiku"));
        QCOMPARE(konta(), pre);
        w.txtAnalitika(1)->setText("15");
        QVERIFY(w.txtKonto_Validate(1));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgOk);
        w.cmdPrenos_Click();
        // Only lines of partner 12 go to 15, one in Promet and one in Nalog; the 25 and the
        // tPromet line without a partner stay.
        QCOMPARE(konta(), (QStringList{"Promet|2040|<null>|25", "Promet|2040|15|1", "tPromet|2040|<null>|1",
                                       "Nalog|2040|15|1"}));
    }
};

VRK_TEST_MAIN(TstFrmSaKonta)
#include "tst_frmsakonta.moc"
