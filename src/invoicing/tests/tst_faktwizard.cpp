// The invoice wizard, headless on both databases: a customer return from an
// earlier invoice, lines from an assortment, and the return announcement
// for the warehouse system.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/OpenConnection.h"
#include "db/RunState.h"
#include "testsupport/ScriptedMessageService.h"
#include "core/session/modPrs.h"
#include "db/Ddl.h"
#include "invoicing/wizard/frmFaktWizard.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"

#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace vrk;
using invoicing::frmFaktWizard;

namespace {
// Answers as the scripted service does, and lets the test act on another
// workstation while a question waits.
struct PitanjeSaUpadom : test::ScriptedMessageService
{
    // Called with the text of each message before the answer is given. Left empty, the service
    // behaves exactly as the scripted one.
    std::function<void(const QString&)> upad;
    int message(const MessageRequest& r) override
    {
        // The callback has to finish before the scripted answer is returned: to the wizard, the
        // change then happened while the question stood open. An empty std::function would throw
        // if called, hence the check.
        if (upad)
            upad(r.text);
        return ScriptedMessageService::message(r);
    }
};
} // namespace

// Most tests call the wizard's handlers directly and read its state, its messages and the tables;
// the keyboard test goes through real focus and key events. The fixture supplies the database, the
// invoice form and the scripted messages, and is built anew for each test on each database.
class TstFaktWizard : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Finds a control by its object name and type and gives null when there is none. The names
    // used in the tests must follow the form's own, since the callers use the result directly.
    template<typename T>
    static T* dete(QObject* o, const char* ime)
    {
        return o->findChild<T*>(QString::fromLatin1(ime));
    }
    // Types a quantity into a row of the entry grid: true when it was taken.
    static bool unesi(frmFaktWizard& w, int red, const QVariant& v)
    {
        // The value goes through the view model's setData, so the wizard's own limits decide, as
        // for a typed quantity. Column 2 holds the quantity, and the row is made current first.
        DataGrid* g = dete<DataGrid>(&w, "gridUnos");
        g->setCurrentRow(red);
        return g->viewModel()->setData(g->viewModel()->index(red, 2), v);
    }
    // The chosen lines as "item quantity price", from fields 8, 2 and 3 of the wizard's array. The
    // price is shown with four decimals, so rounding in the net price calculation is visible.
    static QStringList izbor(frmFaktWizard& w)
    {
        QStringList out;
        for (int r = 0; r < w.mIzbor()->count(1); ++r)
            out << QStringLiteral("%1 %2 %3")
                       .arg(w.mIzbor()->value(r, 8).toInt())
                       .arg(w.mIzbor()->value(r, 2).toDouble())
                       .arg(MojModul::NzIznos(w.mIzbor()->value(r, 3)).toString(4));
        return out;
    }
    // The stored lines of a document as "row item quantity amount tax", in row order, with the
    // amount to two decimals.
    QStringList stavke(int broj)
    {
        QSqlQuery q;
        QStringList out;
        // a failed query leaves no rows, which the comparison shows
        (void)f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Iznos, Porez FROM Racun WHERE Broj = ? "
                                          "ORDER BY RedBroj"),
                        {broj});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble())
                       .arg(MojModul::NzIznos(q.value(3)).toString(2))
                       .arg(q.value(4).toInt());
        return out;
    }
    // Invoice `dokument` of customer 0001 with items 7, 8, 9 of 5, 2, 1.
    void faktura(int broj, const QString& dokument, const QString& objekat = QStringLiteral("01"))
    {
        // QVERIFY returns only from this helper, not from the test that calls it. The order number
        // 55 is there for the announcement test, which expects it to be carried over.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                                "Iznos, Knjizeno, Protokol, OrderID) VALUES (?, ?, 225, ?, ?, '0001', 0, "
                                                "0, 0, 55)"),
                                 {broj, dokument, QDate(2024, 5, 10), objekat}));
        QVERIFY(f->redovi(broj, {{5, QStringLiteral("4.05"), 0, 21, 1, 0, 7},
                                 {2, QStringLiteral("3.00"), 0, 21, 1, 0, 8},
                                 {1, QStringLiteral("2.00"), 0, 21, 1, 0, 9}}));
    }
    // Step 1 with rows 3 then 1 selected, then step 2.
    static void izaberi13(frmFaktWizard& w, int izvor = 0)
    {
        // Leaving the customer's box loads that customer's documents and lines, so it must come
        // before any row is chosen.
        w.txtKupac_Validate();
        // Row 0 of the document list needs no change. Tests that already have a return pass 1,
        // because the newer return stands above the invoice.
        if (izvor > 0)
            dete<DataGrid>(&w, "gridZaglavlje")->setCurrentRow(izvor);
        DataGrid* g = dete<DataGrid>(&w, "grid");
        QCOMPARE(g->rowCount(), 3);
        g->setCurrentRow(2);
        // Selects the current row. The rows are picked in reverse on purpose: the tests expect
        // item 7 before item 9 all the same, so the order of clicking must not matter.
        w.cmdStavka_Click(0);
        g->setCurrentRow(0);
        w.cmdStavka_Click(0);
        w.cmdNext_Click();
        QCOMPARE(w.mKorak, 2);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        // The fixture is prepared first and item 9 added after it, for the third line of the test
        // invoices. A failure of either leads to the same branch below.
        if (!f->pripremi(dialect) || !f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, "
                                                                 "Tarifa, Cena, NabCena, FakCena) VALUES (9, '9', "
                                                                 "'Artikal 9', 0, 'P2', 0, 0, 0)")})) {
            const bool pg = dialect == 3;
            f.reset();
            // Only PostgreSQL without a configured server is a reason to skip; any other failure
            // to prepare fails the test.
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        f.reset();
        // The connection text and the form registry outlive the fixture. The handlers registered
        // by the tests hold references to local variables, so they have to be removed before
        // anything can call them again.
        app::PrsKonekcija().clear();
        for (const char* ime : {"frmFaktura.Prikaz", "frmFaktWizard", "modRobno.OtvoriKomercijalu",
                                "modRobno.OtvoriDokumentUlazIzlaz"})
            app::odjaviFormu(QString::fromLatin1(ime));
    }

    void customerReturnFromTheInvoiceForm()
    {
        faktura(1, QStringLiteral("7"));
        QVERIFY(f->otvori(1));
        // The spies are set before the wizard exists so that they catch what it sends to the
        // invoice form at the end.
        QSignalSpy broj(f->faktura.get(), &invoicing::Faktura::PostaviBroj);
        QSignalSpy baza(f->faktura.get(), &invoicing::Faktura::OtvoriBazu);
        {
            frmFaktWizard w;
            // Mode 0 is the customer return. With the announcement options not set by this test,
            // the checkbox for it stays hidden.
            QVERIFY(w.pripremi(0, f->faktura.get()));
            QCOMPARE(w.windowTitle(), QStringLiteral("Povrat robe od kupca"));
            QVERIFY(dete<QCheckBox>(&w, "chkNajava")->isHidden());
            // Nothing selected: refused with the hint, still at step 1.
            w.txtKupac_Validate();
            w.cmdNext_Click();
            QCOMPARE(w.mKorak, 1);
            QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Selektujte artikle")));
            f->messages.clear();

            izaberi13(w);
            // The quantities come in with the sign turned, 5 as -5 and 1 as -1. Item 8 was not
            // selected and must not appear.
            QCOMPARE(izbor(w), (QStringList{QStringLiteral("7 -5 4.0500"), QStringLiteral("9 -1 2.0000")}));
            // The suggested number is the source number with "-P" added. Later runs from the same
            // invoice get the same suggestion, which is how they find the existing return.
            QCOMPARE(dete<QLineEdit>(&w, "txtZagl_0")->text(), QStringLiteral("7-P"));
            QCOMPARE(dete<QLineEdit>(&w, "txtZagl_1")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            QCOMPARE(dete<QLineEdit>(&w, "txtZagl_3")->text(), QStringLiteral("0001"));
            // A return lies between minus the source quantity and 0.
            QVERIFY(unesi(w, 0, -3.0));
            QVERIFY(unesi(w, 0, 0.0));
            QCOMPARE(w.piskova(), 0);
            // Only 5 were sold, so -6 is beyond the source quantity, and 1 is on the wrong side of
            // 0.
            QVERIFY(!unesi(w, 0, -6.0));
            QVERIFY(!unesi(w, 0, 1.0));
            // Two refused entries count 4, two for each. The refusal is a sound and not a message
            // box, which would interrupt typing.
            QCOMPARE(w.piskova(), 4);
            QVERIFY(f->messages.shown().isEmpty());
            // Typed text with a decimal comma has to be understood: the stored line further down
            // shows -2.5.
            QVERIFY(unesi(w, 0, QStringLiteral("-2,5")));

            // No writes nothing and stays at step 3.
            const QStringList pre = f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")});
            // The answer is queued before the click because the question is asked and answered
            // inside cmdNext_Click.
            f->messages.answer(MsgNo);
            w.cmdNext_Click();
            QCOMPARE(f->messages.last().text, QStringLiteral("Kreiranje NOVOG dokumenta pod brojem 7-P"));
            QCOMPARE(f->messages.last().title, QStringLiteral("Kreiranje Faktura / povrat"));
            // The wizard has moved on to step 3 although nothing was written, so pressing the same
            // button again repeats the question.
            QCOMPARE(w.mKorak, 3);
            QCOMPARE(f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")}), pre);

            f->messages.answer(MsgYes);
            w.cmdNext_Click();
            // The source invoice has number 1, so the new document takes 2.
            QCOMPARE(w.mNoviBroj, 2);
            // The fields are joined in SQL, where one null would make the whole text null. The
            // comparison therefore also shows that each of the fields was filled.
            QCOMPARE(f->tekst(QStringLiteral("SELECT Promena || '|' || Dokument || '|' || Partner || '|' || SaPorezom || "
                                             "'|' || TipkPDV || '|' || TipuPDV FROM Racun0 WHERE Broj = 2")),
                     QStringLiteral("231|7-P|0001|1|1|1"));
            QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 2")), QStringLiteral("0.0000"));
            // The lines are numbered anew from 1. For item 7, -2.5 x 4.05 = -10.125, which is
            // expected as -10.12; item 9 gives -1 x 2.00 = -2.00.
            QCOMPARE(stavke(2), (QStringList{QStringLiteral("1 7 -2.5 -10.12 1"), QStringLiteral("2 9 -1 -2.00 1")}));
            w.zavrsi();
        }
        // The form does not hold the new return: it reopens on it.
        QCOMPARE(broj.size(), 1);
        QCOMPARE(baza.size(), 1);
        // Closing the first wizard pointed the form at the new return. The records are read again
        // and moved back to invoice 1 before the second wizard starts from that form.
        f->rs0->requery();
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));

        // A second run adds to that return by item.
        frmFaktWizard w;
        QVERIFY(w.pripremi(0, f->faktura.get()));
        // Newest first: the return, then the invoice.
        izaberi13(w, 1);
        f->messages.answer(MsgYes);
        w.cmdNext_Click();
        // The suggested number 7-P exists now, so the question speaks of adding lines and not of a
        // new document.
        QCOMPARE(f->messages.last().text, QStringLiteral("Dodavanje stavki u dokument pod brojem 7-P"));
        // The quantities join the lines already there by item: -2.5 - 5 = -7.5 and -1 - 1 = -2. No
        // third or fourth line appears.
        QCOMPARE(stavke(2), (QStringList{QStringLiteral("1 7 -7.5 -10.12 1"), QStringLiteral("2 9 -2 -2.00 1")}));

        // A failure on the second line leaves both tables as they were.
        frmFaktWizard w2;
        QVERIFY(w2.pripremi(0, f->faktura.get()));
        izaberi13(w2, 1);
        // A number not used yet makes the wizard create a new document, so a failure has to undo
        // both its head and its first line.
        dete<QLineEdit>(&w2, "txtZagl_0")->setText(QStringLiteral("7-Q"));
        // Documents 1 and 2 already hold item 9, and PostgreSQL checks existing rows when a
        // constraint is added, hence the exemption below 3. In the new document item 7 goes in
        // first and item 9 fails after it.
        QVERIFY(f->izvrsi({f->postgres() ? QStringLiteral("ALTER TABLE Racun ADD CONSTRAINT bez9 CHECK (Sifra <> 9 OR Broj < 3)")
                                         : QStringLiteral("CREATE TRIGGER bez9 BEFORE INSERT ON Racun WHEN NEW.Sifra = 9 "
                                                          "AND NEW.Broj >= 3 BEGIN SELECT RAISE(ABORT, 'x'); END")}));
        const QStringList pre = f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")});
        f->messages.answer(MsgYes);
        w2.cmdNext_Click();
        QCOMPARE(f->izvestajaOGresci(), 1);
        // The number stays 0 after a failure, so nothing later can take the undone document for a
        // created one.
        QCOMPARE(w2.mNoviBroj, 0);
        QCOMPARE(f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")}), pre);
    }

    // The return the lines are to join is posted, fiscalised or deleted on
    // another workstation while "Dodavanje stavki u dokument pod brojem
    // 7-P" waits for the answer: the wizard's transaction reads the head
    // again under its lock and writes nothing.
    void linesIntoAReturnChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("poruka");
        // Posted and fiscalised returns are refused with the same text; a deleted one has its own
        // message.
        const QString zakljucan = QStringLiteral("Dokument u koji kopirate stavke je proknjižen ili fiskalizovan");
        QTest::newRow("proknjižen") << QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 9 WHERE Broj = 2")
                                    << zakljucan;
        QTest::newRow("fiskalizovan") << QStringLiteral("UPDATE Racun0 SET Jikr = 'JIKR-2' WHERE Broj = 2") << zakljucan;
        QTest::newRow("obrisan") << QStringLiteral("DELETE FROM Racun0 WHERE Broj = 2")
                                 << QStringLiteral("Dokument pod brojem 7-P je u međuvremenu obrisan: stavke nisu upisane.");
    }
    void linesIntoAReturnChangedMeanwhile()
    {
        QFETCH(QString, izmena);
        QFETCH(QString, poruka);
        faktura(1, QStringLiteral("7"));
        // The return is dated a day after the invoice, so it is listed first and the invoice is
        // row 1. Its number is the one the wizard will suggest.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                                "Iznos, Knjizeno, Protokol) VALUES (2, '7-P', 231, ?, '01', '0001', 0, 0, 0)"),
                                 {QDate(2024, 5, 11)}));
        QVERIFY(f->redovi(2, {{-1, QStringLiteral("4.05"), 0, 21, 1, 0, 7}}));
        QVERIFY(f->otvori(1));
        // A second connection of its own plays the other workstation: its change is committed
        // apart from anything the wizard does.
        ado::Connection druga;
        QVERIFY2(app::openWithCredentials(druga, db::runState().KonekcijaBaze), qPrintable(druga.lastErrorText()));
        // Only the lines are compared, because the change itself alters or deletes the head.
        const QStringList pre = f->snimak({QStringLiteral("Racun")});
        PitanjeSaUpadom poruke;
        bool izmenjeno = false;
        poruke.upad = [&](const QString& tekst) {
            // The refusal that follows passes through the same callback, so the text is checked to
            // make the change happen once, at the question.
            if (tekst == QLatin1String("Dodavanje stavki u dokument pod brojem 7-P"))
                izmenjeno = druga.execute(izmena);
        };
        {
            frmFaktWizard w;
            QVERIFY(w.pripremi(0, f->faktura.get()));
            izaberi13(w, 1);
            QCOMPARE(dete<QLineEdit>(&w, "txtZagl_0")->text(), QStringLiteral("7-P"));
            poruke.answer(MsgYes);
            QTest::mouseClick(dete<QPushButton>(&w, "cmdNext"), Qt::LeftButton);
            // Without this check the test could pass for the wrong reason, with lines unchanged
            // because the other workstation never got its change in.
            QVERIFY2(izmenjeno, qPrintable(druga.lastErrorText()));
            // The question and then the refusal, and nothing else: the user agreed, and the wizard
            // still stopped after reading the head again.
            QCOMPARE(poruke.texts(), (QStringList{QStringLiteral("Dodavanje stavki u dokument pod brojem 7-P"), poruka}));
            QCOMPARE(w.mNoviBroj, 0);
        }
        QCOMPARE(f->snimak({QStringLiteral("Racun")}), pre);
        // A deleted return must not be created again under the same number, and a locked one must
        // not get a twin beside it.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Dokument = '7-P'")),
                 izmena.startsWith(QLatin1String("DELETE")) ? 0 : 1);
    }

    // The return by keys: Enter in the lines, in the entry grid and on the
    // buttons only moves on; it never presses "Izlaz (Esc)" nor makes the
    // return, which its own button does.
    void enterNeverLeavesTheReturn()
    {
        faktura(1, QStringLiteral("7"));
        QVERIFY(f->otvori(1));
        frmFaktWizard w;
        QVERIFY(w.pripremi(0, f->faktura.get()));
        w.show();
        w.activateWindow();
        // Focus and key events reach the controls dependably only in an active window, so the test
        // waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto fokus = [] { return QApplication::focusWidget(); };
        // The key goes to whatever holds the focus at that moment, or to the window if nothing
        // does. Pending events are handled at once because a focus change may be queued, and the
        // next key must go to the new place.
        auto tipka = [&](Qt::Key k) {
            QTest::keyClick(fokus() ? fokus() : static_cast<QWidget*>(&w), k);
            QCoreApplication::processEvents();
        };
        // Clicks the middle of a cell. The cell is scrolled into view first, since the rectangle
        // of a hidden cell may lie outside the viewport.
        auto klikCelije = [](DataGrid* g, int red, int kolona) {
            QTableView* v = g->view();
            const QModelIndex i = v->model()->index(red, kolona);
            v->scrollTo(i);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
            QCoreApplication::processEvents();
        };
        // Both halves are checked after each key: the window is still shown and no result has been
        // set.
        auto otvoren = [&] { return w.isVisible() && w.result() == 0; };
        auto* izlaz = dete<QPushButton>(&w, "cmdIzlaz");

        // The customer's box: Enter leaves it as Tab does, and its documents show.
        QTest::mouseClick(dete<QLineEdit>(&w, "txtKupac"), Qt::LeftButton);
        tipka(Qt::Key_Return);
        QVERIFY(fokus() != dete<QLineEdit>(&w, "txtKupac"));
        DataGrid* linije = dete<DataGrid>(&w, "grid");
        // The lines load as a consequence of leaving the box, so the count is polled for a while
        // and not read once.
        QTRY_COMPARE(linije->rowCount(), 3);
        // Enter in the lines moves from cell to cell.
        klikCelije(linije, 0, 0);
        for (int i = 0; i < 4; ++i)
            tipka(Qt::Key_Return);
        QVERIFY(otvoren());
        // The focus may be on the grid or on a control inside it, such as its view; either means
        // that Enter did not leave the lines.
        QVERIFY(linije->isAncestorOf(fokus()) || fokus() == linije);
        // The lines chosen one by one with "&Selektuj", which steps on to
        // the next; Enter on the button moves on and presses nothing (not
        // "&Sve" after it either).
        klikCelije(linije, 0, 0);
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(dete<QPushButton>(&w, "cmdStavka_0"), Qt::LeftButton);
            // Each click has to add exactly one row, so the counts go 1, 2, 3. This shows that the
            // button moved on by itself, as the test does not change the row between clicks.
            QCOMPARE(linije->selectedRows().size(), i + 1);
            tipka(Qt::Key_Return);
            QVERIFY(otvoren());
        }
        QCOMPARE(linije->selectedRows().size(), 3);
        QCOMPARE(w.mKorak, 1);
        QTest::mouseClick(dete<QPushButton>(&w, "cmdNext"), Qt::LeftButton);
        QCOMPARE(w.mKorak, 2);

        // A quantity typed in the entry grid and Enter after Enter.
        DataGrid* unos = dete<DataGrid>(&w, "gridUnos");
        klikCelije(unos, 0, 2);
        // The first character may open a cell editor, which then takes the focus. The characters
        // are sent one at a time, with the focus looked up again for each, so that "2" follows "-"
        // into the same editor.
        for (QChar c : QStringLiteral("-2")) {
            QTest::keyClicks(fokus(), QString(c));
            QCoreApplication::processEvents();
        }
        // Eight presses go past the typed cell and on through the controls after it; the window
        // has to stay open after each one.
        for (int i = 0; i < 8; ++i) {
            tipka(Qt::Key_Return);
            QVERIFY(otvoren());
        }
        // From the header back to "Izlaz (Esc)", then Enter on it: it moves
        // on, nothing closes.
        QTest::mouseClick(dete<QLineEdit>(&w, "txtZagl_0"), Qt::LeftButton);
        // Goes back with Shift+Tab until the button is reached. The limit of 40 ends the loop if
        // it never gets the focus, and the comparison after it then fails.
        for (int i = 0; i < 40 && fokus() != izlaz; ++i)
            tipka(Qt::Key_Backtab);
        QCOMPARE(fokus(), static_cast<QWidget*>(izlaz));
        tipka(Qt::Key_Return);
        QVERIFY(otvoren());
        QVERIFY(fokus() != izlaz);
        QCOMPARE(w.mKorak, 2);
        // Only the source invoice is in the table, so none of the Enter presses made the return.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
        // The typed -2 replaced the suggested -5 for item 7. The other two rows keep their
        // suggested quantities.
        QCOMPARE(izbor(w), (QStringList{QStringLiteral("7 -2 4.0500"), QStringLiteral("8 -2 3.0000"),
                                        QStringLiteral("9 -1 2.0000")}));
        QVERIFY(f->messages.shown().isEmpty());

        // The return is made by its own button.
        f->messages.answer(MsgYes);
        QTest::mouseClick(dete<QPushButton>(&w, "cmdNext"), Qt::LeftButton);
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreiranje NOVOG dokumenta pod brojem 7-P"));
        QCOMPARE(w.mNoviBroj, 2);
        // The amounts follow the quantities: -2 x 4.05 = -8.10, -2 x 3.00 = -6.00 and -1 x 2.00 =
        // -2.00.
        QCOMPARE(stavke(2), (QStringList{QStringLiteral("1 7 -2 -8.10 1"), QStringLiteral("2 8 -2 -6.00 1"),
                                         QStringLiteral("3 9 -1 -2.00 1")}));
    }

    void customerReturnFromTheMainMenu()
    {
        faktura(1, QStringLiteral("7"));
        QVariantList forma;
        // Stands in for the invoice form and keeps the arguments it would be opened with, so no
        // window is shown.
        app::registrujFormu(QStringLiteral("frmFaktura.Prikaz"), [&](const QVariantList& a, bool) {
            forma = a;
            return app::Ishod::ok();
        });
        frmFaktWizard w;
        // With no form behind it the wizard has no document to start from: the customer is empty,
        // and document type 225 and location 01 are expected as the starting values.
        QVERIFY(w.pripremi(0, nullptr));
        QCOMPARE(w.mPromenaDok, 225);
        QCOMPARE(dete<QLineEdit>(&w, "txtKupac")->text(), QString());
        QCOMPARE(dete<QLineEdit>(&w, "txtZagl_2")->text(), QStringLiteral("01"));
        dete<QLineEdit>(&w, "txtKupac")->setText(QStringLiteral("0001"));
        // The customer and the invoice number are filled in before izaberi13, which begins by
        // validating the customer and so loads the lines.
        dete<QLineEdit>(&w, "txtFaktura_0")->setText(QStringLiteral("7"));
        izaberi13(w);
        f->messages.answer(MsgYes);
        w.cmdNext_Click();
        // Without an invoice form to signal, the wizard opens one on the new return through the
        // registry. The type passed is still 225, while the stored document has type 231.
        QCOMPARE(forma, (QVariantList{225, QStringLiteral("Racun"), QStringLiteral("7-P"), 0}));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Promena = 231")), 1);
    }

    void linesFromAnAssortment()
    {
        // Item 7 has 4 in stock at location 01 and item 9 has a stock row with 0, while item 8 has
        // stock only at 02. The retail prices and tax rates serve the second half of the test.
        QVERIFY(f->izvrsi({
            QStringLiteral("CREATE TABLE Asortiman0 (Asortiman INTEGER PRIMARY KEY, Naziv VARCHAR(50))"),
            QStringLiteral("CREATE TABLE Asortiman (Asortiman INTEGER, Sifra INTEGER, Cena NUMERIC(19,4), MPCena "
                           "NUMERIC(19,4), Rabat DOUBLE PRECISION)"),
            QStringLiteral("INSERT INTO Asortiman0 VALUES (1, 'Prvi')"),
            QStringLiteral("INSERT INTO Asortiman VALUES (1, 7, 3, 12.10, 2)"),
            QStringLiteral("INSERT INTO Asortiman VALUES (1, 8, 4, 5, 0)"),
            QStringLiteral("INSERT INTO Asortiman VALUES (1, 9, 5, 10.00, 0)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opšta', 21)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P2', 'Niža', 7)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 7, 4, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 9, 0, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('02', 8, 9, 0)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000002', 'Kupac')"),
        }));
        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->otvori(1));
        {
            frmFaktWizard w;
            // Mode 2 takes the lines from an assortment in place of an earlier invoice.
            QVERIFY(w.pripremi(2, f->faktura.get()));
            QCOMPARE(w.windowTitle(), QStringLiteral("Kreiranje Otpremnica/Faktura iz asortimana"));
            // Item 8 has no stock row at the location: not listed.
            DataGrid* g = dete<DataGrid>(&w, "grid");
            // A stock row at the location is what counts, not the quantity in it: item 9 with 0 in
            // stock is listed.
            QCOMPARE(g->rowCount(), 2);
            w.cmdStavka_Click(1);
            w.cmdNext_Click();
            // Quantities start at 0, to be typed in, and the prices are those of the assortment, 3
            // and 5.
            QCOMPARE(izbor(w), (QStringList{QStringLiteral("7 0 3.0000"), QStringLiteral("9 0 5.0000")}));
            QCOMPARE(dete<QLineEdit>(&w, "txtZagl_0")->text(), QStringLiteral("100001"));
            QVERIFY(unesi(w, 0, 4.0));
            // Below zero there is no limit at this value, while above it the stock of 4 holds: 4
            // is taken and 5 is refused.
            QVERIFY(unesi(w, 0, -2.0));
            QVERIFY(!unesi(w, 0, 5.0));
            QCOMPARE(w.piskova(), 2);
            // The lines go into the invoice open in the form.
            QVERIFY(unesi(w, 0, 3.0));
            f->messages.answer(MsgYes);
            w.cmdNext_Click();
            QCOMPARE(f->messages.last().text, QStringLiteral("Dodavanje stavki u dokument pod brojem 100001"));
            // Item 9 was left at quantity 0 and gives no line. Item 7 gives 3 x 3.00 = 9.00.
            QCOMPARE(stavke(1), QStringList{QStringLiteral("1 7 3 9.00 1")});
            QCOMPARE(f->broj(QStringLiteral("SELECT Promena FROM Racun0 WHERE Broj = 1")), 225);
            // The form already holds it: it only moves there.
            QSignalSpy baza(f->faktura.get(), &invoicing::Faktura::OtvoriBazu);
            w.zavrsi();
            QCOMPARE(baza.size(), 0);
        }

        // The bakery: net prices from the retail ones, any quantity.
        app::opcije().Pekar = true;
        frmFaktWizard w;
        QVERIFY(w.pripremi(2, f->faktura.get()));
        // With this option the wizard passes step 1 by itself: no row was selected and no button
        // pressed.
        QCOMPARE(w.mKorak, 2);
        // The tax is taken out of the retail price: 12.10 / 1.21 = 10.0000 and 10.00 / 1.07 =
        // 9.3458.
        QCOMPARE(izbor(w), (QStringList{QStringLiteral("7 0 10.0000"), QStringLiteral("9 0 9.3458")}));
        // Item 9 has no stock at all, so taking 100 shows that the stock limit does not apply
        // here.
        QVERIFY(unesi(w, 1, 100.0));
        QCOMPARE(w.piskova(), 0);
        // A customer not in the partner list gets no lines.
        dete<QLineEdit>(&w, "txtKupac")->setText(QStringLiteral("NEMA"));
        // Going back to step 1 reads the lines again for the customer now in the box.
        w.cmdPrev_Click();
        QCOMPARE(dete<DataGrid>(&w, "grid")->rowCount(), 0);
    }

    void returnAnnouncement()
    {
        app::opcije().OpcijaOmra = true;
        app::opcije().OpcijaOmraWMS = true;
        app::appState().SifraFirme = QStringLiteral("41");
        // The announcements live in a database of their own, an SQLite file in the fixture's
        // folder, whichever database the invoices are on.
        const QString spec = QStringLiteral("Provider=SQLITE;Data Source=%1/Presale.db;Create=1").arg(f->home.path());
        app::PrsKonekcija() = spec;
        ado::Connection prs;
        QVERIFY(prs.open(spec));
        QVERIFY(db::createTableIfMissing(prs, db::templates::najava0Table()));
        QVERIFY(db::createTableIfMissing(prs, db::templates::najavaStTable()));
        faktura(1, QStringLiteral("123456"), QStringLiteral("103"));
        QVERIFY(f->otvori(1));
        int najave = 0;
        app::registrujFormu(QStringLiteral("modRobno.OtvoriKomercijalu"), [&](const QVariantList& a, bool) {
            // Counts only the calls whose first argument is 11, so another use of the same
            // registry name would not be mistaken for it.
            najave += a.value(0).toInt() == 11;
            return app::Ishod::ok();
        });

        frmFaktWizard w;
        QVERIFY(w.pripremi(0, f->faktura.get()));
        QVERIFY(!dete<QCheckBox>(&w, "chkNajava")->isHidden());
        QVERIFY(dete<QCheckBox>(&w, "chkNajava")->isChecked());
        QComboBox* razlog = dete<QComboBox>(&w, "cboTipPovrata");
        QCOMPARE(razlog->count(), 4);
        QCOMPARE(razlog->currentText(), QStringLiteral("0 Ostalo "));
        izaberi13(w);
        QCOMPARE(dete<QLineEdit>(&w, "txtZagl_2")->text(), QStringLiteral("103"));
        // The location is changed by hand, and the centre written to the announcement has to
        // follow the changed value.
        dete<QLineEdit>(&w, "txtZagl_2")->setText(QStringLiteral("1033"));
        QVERIFY(unesi(w, 0, -0.5));
        f->messages.answer(MsgYes);
        w.cmdNext_Click();
        QCOMPARE(f->messages.shown().value(0).text, QStringLiteral("Kreiranje NOVE najave po povratu br. 123456-P"));
        QSqlQuery q;
        // Read over the test's own connection, so only what the wizard has committed is seen.
        QVERIFY(prs.select(q, QStringLiteral("SELECT Broj, Dokument, BrFakture, Centar, FirmaId, Tip, TipWms, Status, "
                                             "TipPovrataId, OrderID FROM Najava0")));
        QVERIFY(q.next());
        const int broj = q.value(0).toInt();
        // The announcement's document number is its own row number as text; the number of the
        // return goes into BrFakture.
        QCOMPARE(q.value(1).toString(), QString::number(broj));
        QCOMPARE(q.value(2).toString(), QStringLiteral("123456-P"));
        QCOMPARE(q.value(3).toInt(), 3);
        QCOMPARE(q.value(4).toInt(), 40);
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(q.value(6).toString(), QStringLiteral("1"));
        QCOMPARE(q.value(7).toInt(), 0);
        // The first reason in the list is stored as null. Another reason, tried further down, is
        // stored as its number.
        QVERIFY(q.value(8).isNull());
        QCOMPARE(q.value(9).toInt(), 55);
        // Ends the read, so that an open statement does not hold a lock on the SQLite file when
        // the wizard writes to it again.
        q.finish();
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Najava po povratu kreirana, otvorite najave i trazite dokument br: ") + QString::number(broj));
        // The announced quantity is positive: -0.5 in the wizard becomes 0.5. It stands in
        // Najavljeno, while Kolicina is 0 on both lines.
        QCOMPARE(prs.scalar(QStringLiteral("SELECT Najavljeno FROM NajavaSt WHERE Sifra = 7")).toDouble(), 0.5);
        QCOMPARE(prs.scalar(QStringLiteral("SELECT COUNT(*) FROM NajavaSt WHERE Kolicina = 0")).toInt(), 2);
        // Only the source invoice is there: with the announcement chosen, no return document is
        // made.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
        w.zavrsi();
        QCOMPARE(najave, 1);

        // A repeat is refused.
        w.KreirajFakt();
        // The return number is already on an announcement. No answer was queued for this call, as
        // the refusal comes in place of the question.
        QCOMPARE(f->messages.last().text, QStringLiteral("Najava po povratu 123456-P već postoji "));

        // The centre by location, the firm, a reason other than the first.
        razlog->setCurrentIndex(2);
        app::appState().SifraFirme = QStringLiteral("12");
        // Pairs of location and expected centre. The locations differ in length and beginning, and
        // a change to the rule that derives the centre should be checked against all five.
        const QList<QPair<QString, int>> centri = {{"1031", 3}, {"40411", 3}, {"10930", 3}, {"1021", 2}, {"01", 1}};
        for (int i = 0; i < centri.size(); ++i) {
            // Each round needs a return number not used before, otherwise it would be refused as a
            // repeat and no row would be found.
            dete<QLineEdit>(&w, "txtZagl_0")->setText(QStringLiteral("N%1").arg(i));
            dete<QLineEdit>(&w, "txtZagl_2")->setText(centri[i].first);
            f->messages.answer(MsgYes);
            w.KreirajFakt();
            QCOMPARE(prs.scalar(QStringLiteral("SELECT Centar FROM Najava0 WHERE BrFakture = ?"),
                                {QStringLiteral("N%1").arg(i)})
                         .toInt(),
                     centri[i].second);
        }
        // Firm 12 gives 10, as 41 gave 40 above, and the reason at index 2 is stored as 2.
        QCOMPARE(prs.scalar(QStringLiteral("SELECT FirmaId || '|' || TipPovrataId FROM Najava0 WHERE BrFakture = 'N0'"))
                     .toString(),
                 QStringLiteral("10|2"));

        // A failure on the lines leaves both tables as they were.
        QVERIFY(prs.execute(QStringLiteral("CREATE TRIGGER bez7 BEFORE INSERT ON NajavaSt WHEN NEW.Sifra = 9 BEGIN "
                                           "SELECT RAISE(ABORT, 'x'); END")));
        // Counted after the trigger is in place and before the attempt. Item 7 goes in and item 9
        // fails, so the head and the first line both have to be undone.
        const int heads = prs.scalar(QStringLiteral("SELECT COUNT(*) FROM Najava0")).toInt();
        const int lines = prs.scalar(QStringLiteral("SELECT COUNT(*) FROM NajavaSt")).toInt();
        dete<QLineEdit>(&w, "txtZagl_0")->setText(QStringLiteral("X1"));
        f->messages.answer(MsgYes);
        w.KreirajFakt();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QCOMPARE(prs.scalar(QStringLiteral("SELECT COUNT(*) FROM Najava0")).toInt(), heads);
        QCOMPARE(prs.scalar(QStringLiteral("SELECT COUNT(*) FROM NajavaSt")).toInt(), lines);
    }

    void openedThroughTheRegistry()
    {
        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->otvori(1));
        QVariantList argumenti;
        // Catches the arguments in place of opening the wizard.
        app::registrujFormu(QStringLiteral("frmFaktWizard"), [&](const QVariantList& a, bool) {
            argumenti = a;
            return app::Ishod::ok();
        });
        f->faktura->FPovrat();
        QCOMPARE(argumenti.value(0).toInt(), 0);
        // The form passes itself as the second argument, as a plain QObject pointer, so that the
        // wizard can start from its document.
        QCOMPARE(argumenti.value(1).value<QObject*>(), static_cast<QObject*>(f->faktura.get()));
        f->faktura->FAsort();
        QCOMPARE(argumenti.value(0).toInt(), 2);
        // The goods menu's "&8. Povratnica kupca".
        app::odjaviFormu(QStringLiteral("modRobno.OtvoriDokumentUlazIzlaz"));
        invoicing::registrujFaktWizard();
        // Registered again after registrujFaktWizard, so that the name leads to the test's handler
        // and no wizard window opens.
        app::registrujFormu(QStringLiteral("frmFaktWizard"), [&](const QVariantList& a, bool) {
            argumenti = a;
            return app::Ishod::ok();
        });
        // The earlier call left a mode and a form in here; clearing them makes sure that the
        // values checked come from the menu.
        argumenti.clear();
        app::otvoriFormu(QStringLiteral("modRobno.OtvoriDokumentUlazIzlaz"), {9});
        QCOMPARE(argumenti.value(0).toInt(), 0);
        // From the menu there is no invoice form, so the second argument is empty and the wizard
        // starts as it does from the main menu.
        QVERIFY(argumenti.value(1).isNull());
    }
};

VRK_TEST_MAIN(TstFaktWizard)
#include "tst_faktwizard.moc"
