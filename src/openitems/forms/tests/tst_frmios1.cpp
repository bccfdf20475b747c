// "Zatvaranje otvorenih stavki (kartica)" on a ledger card of either
// database: marking an invoice and writing its number into payments,
// splitting a payment (with its refusals and a taken line number), the
// invoices-only filter, the open-items view and the keys the grid never
// sees.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIos1.h"

#include "core/registry/Forme.h"
#include "ledger/Finansijsko.h"
#include "ledger/modFinansijsko.h"
#include "openitems/engine/IosUpiti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <functional>

using namespace vrk;
using namespace vrk::test;
using openitems::frmIos1;

// A test builds a fresh set of lines with baza() and kupci(), hands its steps to pokreni(), which
// runs them inside the window's modal loop, and reads the table back with redovi() or promet()
// after the window has closed. What is compared at the end is therefore what was stored, not what
// the grid showed.
class TstFrmIos1 : public QObject, public LedgerFixture
{
    Q_OBJECT

    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // The account settings and the closing options are reached through global accessors and
        // outlive a single test, so both are set again here for each one.
        app::konta().KontoKupci = QStringLiteral("2040");
        ledger::opcijeIos() = ledger::OpcijeIos{};
        // The prikazIos test expects this 3 again in the arguments of the open-items query.
        ledger::opcijeIos().IosZatvaraKupci = 3;
        return pripremiKnjige()
               && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                               "IosAktivan, Aktivan) VALUES ('2040', 'Kupci', 1, 1, 0, 1, 1), "
                                               "('4350', 'Dobavljaci', 1, 0, 1, 1, 1)"));
    }
    // The line number also serves as the day of both dates: rb 2 gives 2024-03-02 and a due date
    // of 2024-04-02. It must stay between 1 and 30, since April has no 31st. Two lines with the
    // same rb in different orders share their dates.
    bool linija(const QString& konto, int rb, const QString& dok, const QString& dug, const QString& pot,
                const QString& nalog = QStringLiteral("1"))
    {
        return stavka(QStringLiteral("Promet"), nalog, rb, konto, dug, pot,
                      {{QStringLiteral("Partner"), QStringLiteral("P1")}, {QStringLiteral("Dokument"), dok},
                       {QStringLiteral("Datum"), QDate(2024, 3, rb)}, {QStringLiteral("Valuta"), QDate(2024, 4, rb)}});
    }
    // Customers: invoice 101 (500), payments IZV-1 1,000.00 and IZV-2 300.
    bool kupci()
    {
        return linija(QStringLiteral("2040"), 1, QStringLiteral("101"), QStringLiteral("500"), QStringLiteral("0"))
               && linija(QStringLiteral("2040"), 2, QStringLiteral("IZV-1"), QStringLiteral("0"),
                         QStringLiteral("1000"))
               && linija(QStringLiteral("2040"), 3, QStringLiteral("IZV-2"), QStringLiteral("0"), QStringLiteral("300"));
    }
    // Gives one text per line with the fields joined by a bar. Sorting by Dnevnik keeps the order
    // of writing, so a copy made by a split comes last, and rounding the amounts makes both
    // databases give the same text, such as 600 for the rest of a split payment.
    QStringList promet()
    {
        return redovi(QStringLiteral("SELECT Nalog, RedBroj, Dokument, round_he(Duguje, 2), round_he(Potrazuje, 2), "
                                     "Datum, Valuta, Partner, Dnevnik FROM Promet ORDER BY Dnevnik"));
    }
    // Opens the window on 2040/P1 (or the account given) and runs the steps.
    void pokreni(std::function<void(frmIos1&)> koraci, const QString& konto = QStringLiteral("2040"),
                 ado::Recordset* kartica = nullptr, const QString& dok0 = QString())
    {
        frmIos1 f;
        bool prosao = false;
        // The timer has to be set before Prikaz, because Prikaz returns only when the window has
        // closed; the steps then run from the window's own event loop.
        QTimer::singleShot(0, &f, [&] {
            if (!QTest::qWaitFor([&f] { return f.isVisible(); }, 3000))
                return;
            koraci(f);
            // A failed QCOMPARE inside the steps returns only from their lambda, so this line is
            // still reached and the window still gets closed. The flag proves that the steps were
            // started, while QtTest itself records the failure.
            prosao = true;
            // Steps may have closed the window themselves; otherwise Escape ends the modal loop
            // and lets Prikaz return.
            if (f.isVisible())
                QTest::keyClick(&f, Qt::Key_Escape);
        });
        f.Prikaz(kartica, kartica ? QString() : konto, kartica ? QString() : QStringLiteral("P1"), 0, QString(), &con(),
                 dok0);
        QVERIFY(prosao);
    }
    // Makes the first line with this document number current in the window's own recordset, which
    // is what the key and button actions then work on. Once a payment has taken the invoice's
    // number it can no longer be found by its old one. QFAIL leaves only this helper: the test is
    // marked as failed but the caller's steps go on.
    static void naRed(frmIos1& f, const QString& dok)
    {
        ado::Recordset* rs = f.rsIOS();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->value(QStringLiteral("Dokument")).toString() == dok)
                return;
        QFAIL(qPrintable(QStringLiteral("nema reda ") + dok));
    }
    // The event goes straight to the grid's inner view, so the result does not depend on which
    // widget has the focus. sendEvent returns after the key has been handled, and the effect can
    // be checked on the next line.
    static void taster(frmIos1& f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& tekst = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, m, tekst);
        QApplication::sendEvent(f.grdIOS->view(), &e);
    }
    // The back colour the grid paints a row with; invalid: the grid's own.
    static QColor boja(frmIos1& f, int red)
    {
        // Column 3 holds the document number in the card view. Rows count from 0 here, and a role
        // without a value converts to an invalid QColor, which is how an uncoloured row is
        // recognised.
        QAbstractItemModel* m = f.grdIOS->viewModel();
        return m->data(m->index(red, 3), Qt::BackgroundRole).value<QColor>();
    }
    // The tests expect the first button on an invoice while nothing is marked, the second as soon
    // as a number is marked, and the third on a payment. A marked 101 with IZV-1 current thus
    // gives false, true, true.
    static QList<bool> dugmad(frmIos1& f)
    {
        return {f.cmdIOS[0]->isEnabled(), f.cmdIOS[1]->isEnabled(), f.cmdIOS[2]->isEnabled()};
    }

private slots:
    void initTestCase_data() { addDialectRows(); }
    void initTestCase() { openitems::registerServices(); }
    // Several tests compare the exact number of messages shown, so those of the previous test must
    // not remain.
    void init() { messages.clear(); }

    // Mark 101, then write it into both payments by the keypad's *.
    void markirajIUbaci()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        pokreni([&](frmIos1& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Zatvaranje otvorenih stavki (kartica)"));
            QVERIFY(f.kupci());
            QCOMPARE(f.grdIOS->columnCount(), 8);
            QVERIFY(f.lblInfo->text().startsWith(QStringLiteral("Za deljenje uplate pritisnite plus (+)                     za")));
            naRed(f, QStringLiteral("IZV-1"));
            // No number marked: * does nothing.
            QCOMPARE(dugmad(f), (QList<bool>{false, false, true}));
            // That this early key changed nothing shows further down: the info text still names
            // IZV-1 as the original number when the second * replaces it.
            taster(f, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
            naRed(f, QStringLiteral("101"));
            QCOMPARE(dugmad(f), (QList<bool>{true, false, false}));
            // Taken before marking, so that the colour checked below is known to come from the
            // mark.
            QVERIFY(!boja(f, 0).isValid());
            taster(f, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            // The rows of the marked number stand out, the others not.
            const QColor kupaca(0x00, 0xFF, 0xFF);
            QCOMPARE(boja(f, 0), kupaca);
            QVERIFY(!boja(f, 1).isValid());
            QCOMPARE(f.markiranBroj(), QStringLiteral("101"));
            QCOMPARE(f.lblInfo->text(), QStringLiteral("Selektovan je račun br. 101 pronađite odgovarajuću uplatu i "
                                                       "pritisnite * da je povežete sa ovim računom"));
            QCOMPARE(dugmad(f), (QList<bool>{false, true, false}));
            // Each payment is looked up by its old number, which the * then overwrites, and the
            // info text must still quote that old number.
            for (const char* dok : {"IZV-1", "IZV-2"}) {
                naRed(f, QString::fromLatin1(dok));
                QCOMPARE(dugmad(f), (QList<bool>{false, true, true}));
                taster(f, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
                QCOMPARE(f.lblInfo->text(), QStringLiteral("Originalni broj računa %1  je zamenjene sa brojem 101")
                                                .arg(QString::fromLatin1(dok)));
            }
            // The selection and the colour follow the document number, not the line that was
            // marked: the group grows from one row to three as the payments take over 101.
            QCOMPARE(f.grdIOS->selectedRows().size(), 3);
            QCOMPARE((QList<QColor>{boja(f, 0), boja(f, 1), boja(f, 2)}), (QList<QColor>{kupaca, kupaca, kupaca}));
        });
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Dokument FROM Promet ORDER BY RedBroj")),
                 (QStringList{"1|101", "2|101", "3|101"}));
        QVERIFY(messages.shown().isEmpty());
    }

    // A payment changed elsewhere after the window read it refuses the
    // number: the line stays as it is stored and the window says so.
    void ubaciOdbijeno()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("101"));
            f.Markiraj();
            naRed(f, QStringLiteral("IZV-1"));
            // The update goes past the window's recordset, which still holds IZV-1 for this line
            // when UbaciBroj tries to write.
            QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Dokument = 'IZV-9' WHERE RedBroj = 2")));
            f.UbaciBroj();
            // After the refusal the current line shows the value stored meanwhile, neither the old
            // IZV-1 nor the marked 101.
            QCOMPARE(f.rsIOS()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("IZV-9"));
        });
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Dokument FROM Promet ORDER BY RedBroj")),
                 (QStringList{"1|101", "2|IZV-9", "3|IZV-2"}));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().value(0).startsWith(QStringLiteral("Broj računa nije upisan")));
    }

    // The split of IZV-1 (1,000.00): a part, the whole, too much, a cancel.
    void deli_data()
    {
        QTest::addColumn<QString>("unos");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::addColumn<QString>("poruka");
        // The payment keeps 1000 - 400 = 600 and the copy takes 400 under line number 4, the next
        // after 3. The copy repeats the order, document, dates and partner of the payment; only
        // the line number, the amount and Dnevnik differ.
        QTest::newRow("400") << "400" << true
                             << QStringList{"1|1|101|500|0|2024-03-01|2024-04-01|P1|1",
                                            "1|2|IZV-1|0|600|2024-03-02|2024-04-02|P1|2",
                                            "1|3|IZV-2|0|300|2024-03-03|2024-04-03|P1|3",
                                            "1|4|IZV-1|0|400|2024-03-02|2024-04-02|P1|4"}
                             << QString();
        // The limit is inclusive: the whole 1000 may be split off, and the original line then
        // stays in the ledger with 0 instead of being deleted.
        QTest::newRow("whole") << "1000" << true
                               << QStringList{"1|1|101|500|0|2024-03-01|2024-04-01|P1|1",
                                              "1|2|IZV-1|0|0|2024-03-02|2024-04-02|P1|2",
                                              "1|3|IZV-2|0|300|2024-03-03|2024-04-03|P1|3",
                                              "1|4|IZV-1|0|1000|2024-03-02|2024-04-02|P1|4"}
                               << QString();
        // The untouched ledger, expected whenever the split does not take place.
        const QStringList bez{"1|1|101|500|0|2024-03-01|2024-04-01|P1|1", "1|2|IZV-1|0|1000|2024-03-02|2024-04-02|P1|2",
                              "1|3|IZV-2|0|300|2024-03-03|2024-04-03|P1|3"};
        // One hundredth above the 1000 of the payment is enough for a refusal. The amount is typed
        // with a decimal comma.
        QTest::newRow("1000.01") << "1000,01" << true << bez
                                 << QStringLiteral("Nemožete uneti veći iznos nego što je originalni iznos uplate");
        // The typed 400 would be valid, so this row shows that a cancelled prompt counts more than
        // its text.
        QTest::newRow("cancel") << "400" << false << bez << QString();
        // Text that is no amount, like an empty box, ends the split without a second message.
        QTest::newRow("not an amount") << "abc" << true << bez << QString();
        QTest::newRow("empty") << "" << true << bez << QString();
    }
    void deli()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(QString, unos);
        QFETCH(bool, ok);
        QFETCH(QStringList, ocekivano);
        QFETCH(QString, poruka);
        QVERIFY(kupci());
        // The answer has to be waiting before the window opens, because the prompt comes up while
        // the plus key is still being handled.
        messages.answerText(unos, ok);
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("IZV-1"));
            taster(f, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
            // Four expected lines mean that the split went through; the copy must then be the
            // current line, ready to have an invoice number written into it.
            if (ocekivano.size() == 4) {
                QCOMPARE(f.rsIOS()->value(QStringLiteral("RedBroj")).toInt(), 4);
                QCOMPARE(f.rsIOS()->recordCount(), 4);
            }
        });
        QCOMPARE(promet(), ocekivano);
        // The prompt itself is recorded as the first message, so a quiet split counts one and a
        // refused one two. With no second message, value(1) gives an empty text, which matches the
        // empty poruka.
        QCOMPARE(messages.texts().value(0), QStringLiteral("Unesite deo iznosa uplate na koji delite uplatu"));
        QCOMPARE(messages.texts().value(1), poruka);
        QCOMPARE(messages.shown().size(), poruka.isEmpty() ? 1 : 2);
    }

    // An invoice line is not split.
    void racunSeNeDeli()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("101"));
            // No answer is prepared for a prompt, and the empty message list below shows that the
            // line is refused before an amount is asked for.
            f.DeliUplatu();
            QCOMPARE(f.lblInfo->text(),
                     QStringLiteral("Nemožete menjati niti deliti originalni račun, delite samo uplate"));
        });
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(promet().size(), 3);
    }

    // The database refuses the copy: the payment keeps its whole amount
    // and the copy message names the refusal.
    void kopijaOdbijena()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        QFETCH_GLOBAL(int, dialect);
        // The two databases need different triggers: the first takes RAISE(ABORT) in the trigger
        // body, while PostgreSQL needs a separate trigger function that must exist before the
        // trigger names it.
        if (dialect == 1) {
            // The condition meets just the copy of 400 and the trigger acts on inserts only.
            // Lowering the payment to 600 would be accepted, so the comparison with the earlier
            // lines proves that no such reduction remains.
            QVERIFY(con().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Promet WHEN NEW.Potrazuje = 400 "
                                                 "BEGIN SELECT RAISE(ABORT, 'kopija odbijena'); END")));
        } else {
            QVERIFY(con().execute(QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                                 "RAISE EXCEPTION 'kopija odbijena'; END $$ LANGUAGE plpgsql")));
            QVERIFY(con().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Promet FOR EACH ROW "
                                                 "WHEN (NEW.Potrazuje = 400) EXECUTE FUNCTION odbij()")));
        }
        const QStringList pre = promet();
        messages.answerText(QStringLiteral("400"));
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("IZV-1"));
            f.DeliUplatu();
            // The refused copy must not linger in the window's recordset either.
            QCOMPARE(f.rsIOS()->recordCount(), 3);
        });
        QCOMPARE(promet(), pre);
        QVERIFY(messages.texts().value(1).startsWith(QStringLiteral("Greška u KOPIRANJU stavke naloga, ")));
        QVERIFY(messages.texts().value(1).contains(QStringLiteral("kopija odbijena")));
    }

    // A line number the copy would take is held elsewhere: the copy is
    // refused as a duplicate and written under the next number.
    void zauzetBroj()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        QVERIFY(linija(QStringLiteral("2040"), 4, QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("1"),
                       QStringLiteral("2")));
        QVERIFY(con().execute(QStringLiteral("CREATE UNIQUE INDEX zauzet ON Promet (Dokument, RedBroj)")));
        messages.answerText(QStringLiteral("400"));
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("IZV-1"));
            f.DeliUplatu();
        });
        QCOMPARE(redovi(QStringLiteral("SELECT Nalog, RedBroj, round_he(Potrazuje, 2) FROM Promet WHERE Dokument = 'IZV-1' "
                                       "ORDER BY Dnevnik")),
                 (QStringList{"1|2|600", "2|4|1", "1|5|400"}));
        // Only the prompt was shown: a retry that succeeds is not reported to the user.
        QCOMPARE(messages.shown().size(), 1);
    }

    // Every number the copy would take is held: after the last retry the
    // copy message, and the payment keeps its whole amount.
    void zauzetiSviBrojevi()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        for (int rb = 4; rb <= 14; ++rb)
            QVERIFY(linija(QStringLiteral("2040"), rb, QStringLiteral("IZV-1"), QStringLiteral("0"), QStringLiteral("1"),
                           QStringLiteral("2")));
        QVERIFY(con().execute(QStringLiteral("CREATE UNIQUE INDEX zauzet ON Promet (Dokument, RedBroj)")));
        const QStringList pre = promet();
        messages.answerText(QStringLiteral("400"));
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("IZV-1"));
            f.DeliUplatu();
            // After giving up, the window stands on a line of the payment and not on a leftover of
            // the copy.
            QCOMPARE(f.rsIOS()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("IZV-1"));
        });
        QCOMPARE(promet(), pre);
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(messages.texts().value(1).startsWith(QStringLiteral("Greška u KOPIRANJU stavke naloga, ")));
    }

    // The keys act also when a button has the focus, as after a click on it.
    void tasteriSaDugmeta()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        messages.answerText(QStringLiteral("100"));
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("101"));
            // This button switches to the open-items view. The check of prikazIos() after the
            // three keys shows that none of them pressed it.
            f.cmdIOS[3]->setFocus();
            QTest::keyClick(f.cmdIOS[3], Qt::Key_X, Qt::NoModifier);
            QCOMPARE(f.markiranBroj(), QStringLiteral("101"));
            naRed(f, QStringLiteral("IZV-2"));
            QTest::keyClick(f.cmdIOS[3], Qt::Key_Asterisk, Qt::KeypadModifier);
            QTest::keyClick(f.cmdIOS[3], Qt::Key_Plus, Qt::KeypadModifier);
            QVERIFY(!f.prikazIos());
        });
        // The 300 of IZV-2 first takes the number 101 through * and is then split by 100. Since
        // the copy is made after the renaming, both parts, 200 and 100, carry 101.
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Potrazuje, 2) FROM Promet ORDER BY RedBroj")),
                 (QStringList{"1|101|0", "2|IZV-1|1000", "3|101|200", "4|101|100"}));
    }

    // A change left pending on the current line is asked about at closing:
    // yes writes it, no leaves the line as stored.
    void izmenaNaKraju_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("ostaje");
        QTest::newRow("yes") << int(MsgYes) << "NOVO";
        QTest::newRow("no") << int(MsgNo) << "IZV-2";
    }
    void izmenaNaKraju()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH(int, odgovor);
        QFETCH(QString, ostaje);
        QVERIFY(kupci());
        // The question comes only when pokreni() sends Escape, after the steps have ended, so its
        // answer is prepared here.
        messages.answer(odgovor);
        pokreni([&](frmIos1& f) {
            naRed(f, QStringLiteral("IZV-2"));
            // The value is set without an update call, which leaves the edit pending in the
            // recordset until the window closes.
            QVERIFY(f.rsIOS()->setValue(QStringLiteral("Dokument"), QStringLiteral("NOVO")));
        });
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Upis izmene u bazu podataka")});
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument FROM Promet WHERE RedBroj = 3")), QStringList{ostaje});
    }

    // "Samo računi": the invoices of the side; none lines: buttons off.
    void samoRacuni()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        // On the supplier side the columns change roles: the invoice UF-1 stands in credit and the
        // payment IZV-9 in debit, the reverse of 101 and IZV-1.
        QVERIFY(linija(QStringLiteral("4350"), 5, QStringLiteral("UF-1"), QStringLiteral("0"), QStringLiteral("200")));
        QVERIFY(linija(QStringLiteral("4350"), 6, QStringLiteral("IZV-9"), QStringLiteral("200"), QStringLiteral("0")));
        pokreni([&](frmIos1& f) {
            f.cmdIOS[4]->click();
            QCOMPARE(f.rsIOS()->recordCount(), 1);
            QCOMPARE(f.rsIOS()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("101"));
        });
        pokreni(
            [&](frmIos1& f) {
                QVERIFY(!f.kupci());
                f.cmdIOS[4]->click();
                QCOMPARE(f.rsIOS()->recordCount(), 1);
                QCOMPARE(f.rsIOS()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("UF-1"));
                QCOMPARE(dugmad(f), (QList<bool>{true, false, false}));
                f.Markiraj();
                // A supplier's marked rows get a green of their own, unlike the colour used for
                // customers in markirajIUbaci.
                QCOMPARE(boja(f, 0), QColor(0x80, 0xFF, 0x80));
            },
            QStringLiteral("4350"));
        pokreni(
            [&](frmIos1& f) {
                QVERIFY(!f.kupci());
                QCOMPARE(dugmad(f), (QList<bool>{false, false, false}));
            },
            QStringLiteral("9999"));
    }

    // Typed X, x, + and * never reach a cell; the start document is
    // current, an unknown one leaves the first line.
    void tasteriIPocetak()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        pokreni(
            [&](frmIos1& f) {
                QCOMPARE(f.rsIOS()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("IZV-2"));
                // The characters come without the keypad modifier, as from the main keyboard. No
                // split prompt follows the plus, which the empty message list at the end confirms.
                for (const auto& [k, t] : {std::pair{Qt::Key_X, "X"}, std::pair{Qt::Key_X, "x"},
                                           std::pair{Qt::Key_Plus, "+"}, std::pair{Qt::Key_Asterisk, "*"}})
                    taster(f, k, Qt::NoModifier, QString::fromLatin1(t));
                QVERIFY(!f.grdIOS->isEditing());
            },
            QStringLiteral("2040"), nullptr, QStringLiteral("IZV-2"));
        // Positions count from 1, so an unknown start document is expected to leave the window on
        // invoice 101, without a message.
        pokreni([&](frmIos1& f) { QCOMPARE(f.rsIOS()->absolutePosition(), 1); }, QStringLiteral("2040"), nullptr,
                QStringLiteral("NEMA"));
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument FROM Promet ORDER BY RedBroj")),
                 (QStringList{"101", "IZV-1", "IZV-2"}));
        QVERIFY(messages.shown().isEmpty());
    }

    // The open-items view of the partner with the customers' match length,
    // its captions and buttons, and back; the view's keys do nothing.  A
    // query that gives nothing is told.
    void prikazIos()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        pokreni([&](frmIos1& f) {
            f.cmdIOS[3]->click();
            QVERIFY(f.prikazIos());
            QVERIFY(f.cFin());
            // This is the length set for customers in baza(); the view must pass it on to the
            // query, because it decides how document numbers are matched.
            QCOMPARE(f.cFin()->Ios2Argumenti.zatvara, 3);
            QCOMPARE(f.cmdIOS[3]->text(), QStringLiteral("Kartica"));
            // isHidden() tells whether the button itself was hidden, whatever the state of the
            // window around it.
            for (int i : {0, 1, 2})
                QVERIFY(f.cmdIOS[size_t(i)]->isHidden());
            QCOMPARE(f.grdIOS->column(3)->caption(), QStringLiteral("Faktura"));
            QCOMPARE(f.grdIOS->column(0)->caption(), QStringLiteral("DPO"));
            QVERIFY(f.rsIOS());
            taster(f, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QVERIFY(f.markiranBroj().isEmpty());
            // The same button leads back: its caption, the grid captions and all three card lines
            // have to be restored.
            f.cmdIOS[3]->click();
            QVERIFY(!f.prikazIos());
            QCOMPARE(f.cmdIOS[3]->text(), QStringLiteral("&Ios"));
            QCOMPARE(f.grdIOS->column(3)->caption(), QStringLiteral("Dokument"));
            QCOMPARE(f.rsIOS()->recordCount(), 3);
        });
        QVERIFY(messages.shown().isEmpty());
        // Without the stored query the ledger object gives no list.
        ado::ProcedureRegistry::remove(QStringLiteral("Ios2"));
        pokreni([&](frmIos1& f) {
            f.cmdIOS[3]->click();
            QVERIFY(!f.rsIOS());
            // With no list the grid must let go of its model, or it would go on showing the lines
            // of the previous view.
            QCOMPARE(f.grdIOS->model(), nullptr);
        });
        openitems::registrujProcedureIos();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nepravilan uslov za prikaz IOS-a")});
    }

    // The openers: the ledger card's list by address with no account, and
    // the engine's manual closing on its own connection.
    void otvaraci()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(kupci());
        openitems::registrujForme();
        // The window gets only the address of this recordset, so it has to live until the form has
        // closed.
        ado::Recordset kartica;
        QVERIFY(kartica.open(QStringLiteral("SELECT * FROM Promet WHERE Konto = ? AND Partner = ? ORDER BY Dnevnik"),
                             con(), ado::CursorType::Static, ado::LockType::ReadOnly,
                             {QStringLiteral("2040"), QStringLiteral("P1")}));
        // The -1 tells a window that never opened from one that opened with no lines, which would
        // give 0.
        qint64 redova = -1;
        // Waits for the modal window, notes how many lines it holds and closes it, since the call
        // that opened it does not return before that.
        const auto zatvori = [&redova] {
            frmIos1* f = nullptr;
            QTRY_VERIFY((f = qobject_cast<frmIos1*>(QApplication::activeModalWidget())));
            redova = f->rsIOS()->recordCount();
            QTest::keyClick(f, Qt::Key_Escape);
        };
        QTimer::singleShot(0, zatvori);
        // Account and partner stay empty because the recordset already carries the lines; its
        // address travels as a void pointer inside a QVariant.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmIos1"),
                                 {QVariant::fromValue<void*>(&kartica), QString(), QString(), 0, QString(),
                                  QVariant::fromValue<QObject*>(nullptr)},
                                 true)
                    .uspeh);
        QCOMPARE(redova, 3);
        redova = -1;
        openitems::clsIOS o;
        o.postaviKonekciju(&con());
        // A single-shot timer fires once, so the second opener needs its own, set before the call
        // that blocks.
        QTimer::singleShot(0, zatvori);
        o.RucnoZatvaranjeKart(QStringLiteral("2040"), QStringLiteral("P1"));
        QCOMPARE(redova, 3);
        // The form names and the engine's form hook are registered for the whole process and are
        // taken back here, so that later tests start without them.
        app::odjaviFormu(QStringLiteral("frmIos1"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
    }
};

VRK_TEST_MAIN(TstFrmIos1)
#include "tst_frmios1.moc"
