// The discount-policy editor headless on both databases: the table made on
// first opening, promotions, the save checks and defaults, changing and
// deleting rules, the filter bar, the rights, Escape, a failed save, and
// the supervisor menu opening it.
#include "testsupport/TestMain.h"
#include "invoicing/InvoicingServices.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "invoicing/discounts/frmRabati.h"
#include "InvoicingFixture.h"
#include "core/settings/Opcije.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmRabati;

// Works the discount editor through its handlers and through key presses, then compares the
// widgets, the list and the Rabati table. A rule is typed in the panel picUnos, which
// comAkcija_Click opens with 0 for a new rule and 1 for a change; comOk_Click checks and saves it,
// and the list shows the result. Before a test runs, init makes a new fixture and grants all
// rights. Rights, client options and registered forms are shared by the whole process, so a test
// that changes them relies on init, cleanup or its own code to put them back.
class TstFrmRabati : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;

    // A name or type that does not match gives null, and most callers use the result at once; the
    // warning tells which control was meant.
    template <class T>
    static T* dete(QWidget* w, const char* ime)
    {
        T* c = w->findChild<T*>(QLatin1String(ime));
        if (!c)
            qWarning("no control %s", ime);
        return c;
    }
    // Controls that form a numbered group carry the index in the name, as in txtRabat_0 or
    // comAkcija_2.
    static QLineEdit* polje(QWidget* w, const char* ime) { return dete<QLineEdit>(w, ime); }

    // Three rules valid through 2025: 5 percent for 0001 on category 5, 2 percent for 0002 on item
    // 10, and 1 percent for 0003 on category 6. A rule names either a category or an item and the
    // other stays null. The table has to be made first, and the && chain keeps that order and
    // stops at the first failure.
    bool tri()
    {
        const QDate od(2025, 1, 1), doDana(2025, 12, 31);
        return invoicing::napraviRabati(f->con())
               && f->pravilo(QStringLiteral("0001"), 5, QVariant(), od, doDana, 5)
               && f->pravilo(QStringLiteral("0002"), QVariant(), 10, od, doDana, 2)
               && f->pravilo(QStringLiteral("0003"), 6, QVariant(), od, doDana, 1);
    }
    // Counts the editor's list, which follows the partner filter and the filter bar. Where the
    // stored rows matter, the tests ask the table with COUNT(*).
    static int redova(frmRabati* frm) { return int(frm->lista()->recordCount()); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { invoicing::registerServices(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // Takes back the superuser flag that rightsAndRefusals sets, so that it cannot hide a
        // missing right in another test.
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava([](const QString&, int) { return true; });
    }
    void cleanup()
    {
        // The loop also catches editors left behind by a failed check. They go before the fixture,
        // whose connection their lists use.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRabati*>(w))
                delete w;
        // Without a check function the editor refuses to open, so init has to install one again
        // before the next test.
        app::postaviProveruPrava(nullptr);
        f.reset();
    }

    void firstOpeningAndPromotion()
    {
        auto* frm = new frmRabati;
        // No test code has made the table here, so opening the editor has to do it.
        QVERIFY(frm->Prikaz());
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("Rabati"), &f->con()));
        // The embedded table gets RabatEx from the lookup made right after.
        QVERIFY(f->kolone(QStringLiteral("Rabati")).contains(QStringLiteral("RabatEx"), Qt::CaseInsensitive));
        QCOMPARE(redova(frm), 0);

        QLineEdit* txtPar = polje(frm, "txtPar");
        // The code 999999 means all customers. Validate accepts the text and LostFocus applies it,
        // in the order in which leaving the box would call them.
        txtPar->setText(QStringLiteral("999999"));
        QVERIFY(frm->txtPar_Validate());
        frm->txtPar_LostFocus();
        // With the partner fixed by the filter, the box in the panel is locked and a new rule
        // takes its code from the filter.
        QVERIFY(!polje(frm, "txtPar2")->isEnabled());
        QCOMPARE(dete<QLabel>(frm, "LabPar2")->text(), QStringLiteral("*** Svi kupci  ***"));
        QCOMPARE(dete<QLabel>(frm, "labPar")->text(), QStringLiteral("*** Svi Kupci ***"));

        frm->comAkcija_Click(0);
        QVERIFY(!dete<QWidget>(frm, "picUnos")->isHidden());
        // While the panel is open the rest of the editor is disabled, so the list cannot move
        // under the rule being typed.
        QVERIFY(!dete<QWidget>(frm, "pic1")->isEnabled());
        QCOMPARE(polje(frm, "txtPar2")->text(), QStringLiteral("999999"));

        // The partner is filled in from the filter, so it is the missing category or item that
        // stops the save. The panel stays open for the correction.
        QVERIFY(!frm->comOk_Click());
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Morate unijeti kategoriju artikala ili artikal na koji se rabat daje!"));
        QVERIFY(!dete<QWidget>(frm, "picUnos")->isHidden());

        // Four digits select the category whose item begins with them.
        QTest::keyClicks(polje(frm, "txtKateg"), QStringLiteral("0012"));
        auto* cbo = dete<QComboBox>(frm, "cboKateg");
        // The typed text has leading zeros, while the key behind the chosen item is the plain
        // number 12.
        QCOMPARE(cbo->currentData().toInt(), 12);
        // A text no item begins with leaves the choice.
        QTest::keyClicks(polje(frm, "txtKateg"), QStringLiteral("9"));
        QCOMPARE(cbo->currentData().toInt(), 12);
        // The box drops the letter as it is typed and keeps the decimal comma: "5x,5" becomes
        // "5,5", which is stored as 5.5.
        QTest::keyClicks(polje(frm, "txtRabat_0"), QStringLiteral("5x,5"));
        QCOMPARE(polje(frm, "txtRabat_0")->text(), QStringLiteral("5,5"));
        QVERIFY(frm->comOk_Click());
        QVERIFY(dete<QWidget>(frm, "picUnos")->isHidden());
        QVERIFY(dete<QWidget>(frm, "pic1")->isEnabled());

        // The dates were left alone, so the rule gets the whole current year, from 1 January to 31
        // December. The year is taken from the clock because the default moves with it.
        const int god = QDate::currentDate().year();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, Kategorija, Sifra, Datum1, Datum2 FROM Rabati")),
                 QStringList{QStringLiteral("999999|12|<null>|%1|%2")
                                 .arg(QDate(god, 1, 1).toString(Qt::ISODate), QDate(god, 12, 31).toString(Qt::ISODate))});
        // Compared as an amount and not as text, so the number of decimals a database returns
        // makes no difference.
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Rabat FROM Rabati"))),
                 *Money::parse(QStringLiteral("5.5")));
        // The saved row is read back with its key and the joined names.
        QCOMPARE(redova(frm), 1);
        QVERIFY(!frm->lista()->value(QStringLiteral("Id")).isNull());
        QCOMPARE(frm->lista()->value(QStringLiteral("ImeKategorije")).toString(), QStringLiteral("Kafa"));

        // Without a filter the customer box is empty: a partner is required.
        txtPar->clear();
        frm->txtPar_LostFocus();
        frm->comAkcija_Click(0);
        QVERIFY(polje(frm, "txtPar2")->text().isEmpty());
        QVERIFY(!frm->comOk_Click());
        QCOMPARE(f->messages.last().text, QStringLiteral("Morate unijeti partnera!"));
        QCOMPARE(f->messages.last().style, int(MsgInformation));
    }

    void changeFilterDelete()
    {
        // The rules are in place before the editor opens, so its first load already shows them.
        QVERIFY(tri());
        auto* frm = new frmRabati;
        QVERIFY(frm->Prikaz());
        QCOMPARE(redova(frm), 3);

        frm->lista()->moveFirst();
        frm->comAkcija_Click(1);
        // The stored 5 appears with two decimals, and the panel is filled from the current row,
        // which is the rule of 0001.
        QCOMPARE(polje(frm, "txtRabat_0")->text(), QStringLiteral("5.00"));
        QCOMPARE(polje(frm, "txtKateg")->text(), QStringLiteral("5"));
        QCOMPARE(dete<QComboBox>(frm, "cboKateg")->currentData().toInt(), 5);
        QCOMPARE(polje(frm, "txtPar2")->text(), QStringLiteral("0001"));
        QCOMPARE(dete<QLabel>(frm, "LabPar2")->text(), QStringLiteral("abc prodaja - Bar"));
        // The expected text uses the same date format option as the program, so the check holds
        // for whatever format is set.
        QCOMPARE(polje(frm, "txtDatum_0")->text(), QDate(2025, 1, 1).toString(app::opcije().FormatDatuma));
        polje(frm, "txtRabat_0")->setText(QStringLiteral("7.25"));
        QVERIFY(frm->comOk_Click());
        // Still three rows: the change updated the rule and did not add another.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Rabati")), QStringLiteral("3"));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Rabat FROM Rabati WHERE Partner = '0001'"))),
                 *Money::parse(QStringLiteral("7.25")));

        // The filter bar: names beginning with the text, not containing it.
        auto* grid = dete<DataGrid>(frm, "grid");
        grid->column(1)->setFilterText(QStringLiteral("abc"));
        // Setting the text from code is followed by an explicit call that applies it, in place of
        // the user's typing.
        frm->FilterChange();
        QCOMPARE(redova(frm), 1);
        QCOMPARE(frm->lista()->value(QStringLiteral("Partner")).toString(), QStringLiteral("0001"));
        // A quote cannot be applied: every filter text goes, all rows show.
        grid->column(0)->setFilterText(QStringLiteral("00'"));
        frm->FilterChange();
        QCOMPARE(redova(frm), 3);
        // The text that failed was in column 0, but "abc" in column 1 goes too. Otherwise the bar
        // would show a filter that the list no longer follows.
        QVERIFY(grid->column(1)->filterText().isEmpty());

        // "&Brisi" deletes the current rule at once.
        f->messages.clear();
        frm->lista()->moveFirst();
        frm->comAkcija_Click(2);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Rabati")), QStringLiteral("2"));
        QCOMPARE(redova(frm), 2);

        // A partner without rules filters the list down to nothing.
        QLineEdit* txtPar = polje(frm, "txtPar");
        txtPar->setText(QStringLiteral("0004"));
        QVERIFY(frm->txtPar_Validate());
        frm->txtPar_LostFocus();
        QCOMPARE(dete<QLabel>(frm, "labPar")->text(), QStringLiteral("Delta"));
        // Under a partner filter the first column would repeat one partner in all rows, so it is
        // hidden until the filter is cleared.
        QVERIFY(!grid->column(0)->isVisible());
        QCOMPARE(redova(frm), 0);
        // With no current row the delete answers with a message and does not touch the table.
        frm->comAkcija_Click(2);
        QCOMPARE(f->messages.last().text, QStringLiteral("Nema podataka za brisanje!"));
        // An unknown partner keeps the focus in the box.
        txtPar->setText(QStringLiteral("7777"));
        QVERIFY(!frm->txtPar_Validate());
        // The valid code goes back without LostFocus, because the refused one never reached the
        // list: the filter still stands on 0004.
        txtPar->setText(QStringLiteral("0004"));

        // Escape: the panel first, then the partner filter, then the editor.
        QPointer<frmRabati> p(frm);
        frm->comAkcija_Click(0);
        // One press undoes one layer. The panel closes here and the partner filter stays; the
        // second press clears the filter and brings back the two remaining rules.
        QTest::keyClick(frm, Qt::Key_Escape);
        QVERIFY(dete<QWidget>(frm, "picUnos")->isHidden());
        QCOMPARE(txtPar->text(), QStringLiteral("0004"));
        QTest::keyClick(frm, Qt::Key_Escape);
        QVERIFY(txtPar->text().isEmpty());
        QCOMPARE(redova(frm), 2);
        QVERIFY(grid->column(0)->isVisible());
        QVERIFY(frm->isVisible());
        QTest::keyClick(frm, Qt::Key_Escape);
        QVERIFY(!frm->isVisible());
        // Deferred deletion waits for the event loop, which does not run inside a test function,
        // so the pending delete is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.isNull());
    }

    // F3 in the item box waits for the stock window; the item the user stood
    // on there fills the box and names it when the box is left.
    void stockWindowFillsTheItemBox()
    {
        // The shared item object has to exist first: its current row carries the choice from the
        // stock window back to the editor.
        master::clsArtikal* a = master::napraviCArtikal();
        QVERIFY(a && a->Recordset());
        int otvoreno = 0;
        bool modalno = false;
        // A fake stock window. It counts its calls, notes whether it was opened modally and moves
        // the shared item list to 12, as a user would by standing on that row.
        app::registrujFormu(QStringLiteral("frmStanje"), [&](const QVariantList&, bool m) {
            ++otvoreno;
            modalno = m;
            // The search starts from the first row, so the result does not depend on where the
            // list stood before.
            a->Recordset()->moveFirst();
            a->Recordset()->find(QStringLiteral("Sifra=12"));
            return app::Ishod::ok();
        });
        auto* frm = new frmRabati;
        QVERIFY(frm->Prikaz());
        frm->comAkcija_Click(0);
        QLineEdit* txtArt = polje(frm, "txtArt");
        QTest::keyClick(txtArt, Qt::Key_F3);
        // The fake holds references to local variables of this function, so it is withdrawn as
        // soon as the key has been handled.
        app::odjaviFormu(QStringLiteral("frmStanje"));
        QCOMPARE(otvoreno, 1);
        // Modal matters because the editor reads the chosen item right after the call returns.
        QVERIFY(modalno);
        QCOMPARE(txtArt->text(), QStringLiteral("12"));
        // The key press fills in the code alone; the name is looked up when the box is left.
        frm->txtArt_LostFocus();
        QCOMPARE(dete<QLabel>(frm, "labArt")->text(), QStringLiteral("Cokolada"));
        master::oslobodiCArtikal();
    }

    void rightsAndRefusals()
    {
        QVERIFY(tri());
        // Refuses this one right and grants the others, so the effects below come from
        // RabatnaPolitika alone.
        app::postaviProveruPrava([](const QString& k, int) { return k != QLatin1String("RabatnaPolitika"); });
        auto* frm = new frmRabati;
        // A missing right does not keep the editor shut: it opens for reading, after the message,
        // with its three rules.
        QVERIFY(frm->Prikaz());
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Žao mi je nijeste ovlašćeni da pristupate rabatnoj politici. Obratite se "
                                "administratoru sistema ili Direktoru komercijale"));
        QCOMPARE(f->messages.last().style, int(MsgCritical));
        QCOMPARE(redova(frm), 3);
        for (const char* ime : {"comAkcija_0", "comAkcija_1", "comAkcija_2"})
            QVERIFY(dete<QPushButton>(frm, ime)->isHidden());
        // Hiding the buttons is not enough, since the grid could be edited in place.
        QVERIFY(!dete<DataGrid>(frm, "grid")->allowUpdate());
        delete frm;

        // The superuser needs no right.
        app::prava().PravoSuperuser = true;
        f->messages.clear();
        auto* su = new frmRabati;
        QVERIFY(su->Prikaz());
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(!dete<QPushButton>(su, "comAkcija_0")->isHidden());
        QVERIFY(dete<DataGrid>(su, "grid")->allowUpdate());
        delete su;

        // Without the security component the editor does not open.
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava(nullptr);
        frmRabati bez;
        // No check function is a different case from a refused right: the editor does not open at
        // all, and says nothing.
        QVERIFY(!bez.Prikaz());
        QVERIFY(f->messages.shown().isEmpty());
    }

    void failedSaveRollsBack()
    {
        auto* frm = new frmRabati;
        QVERIFY(frm->Prikaz());
        frm->comAkcija_Click(0);
        // Longer than the column holds: the database refuses the row.
        polje(frm, "txtPar2")->setText(QStringLiteral("123456789"));
        // Some category has to be chosen, or the save would stop at the editor's own check and
        // never reach the database.
        dete<QComboBox>(frm, "cboKateg")->setCurrentIndex(1);
        polje(frm, "txtRabat_0")->setText(QStringLiteral("3"));
        QVERIFY(!frm->comOk_Click());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Rabati.Upis")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Rabati")), QStringLiteral("0"));
        // The list must not keep a row that the table has refused.
        QCOMPARE(redova(frm), 0);
        // The panel and the typed values stay, so the user corrects one field and does not start
        // again.
        QVERIFY(!dete<QWidget>(frm, "picUnos")->isHidden());
        QCOMPARE(polje(frm, "txtPar2")->text(), QStringLiteral("123456789"));

        // The same panel saves once the code is right.
        polje(frm, "txtPar2")->setText(QStringLiteral("0001"));
        // This also proves that the failed save ended its transaction: PostgreSQL refuses further
        // statements in a failed transaction until it is rolled back.
        QVERIFY(frm->comOk_Click());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Rabati")), QStringLiteral("1"));
    }

    void supervisorMenu()
    {
        QVERIFY(invoicing::napraviRabati(f->con()));
        // The menu is opened by name through the form registry, and the argument 0 picks its
        // discount item.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("modRobno.OtvoriSupervizor"), {0});
        QVERIFY(i.uspeh);
        // The result has to carry the editor itself, not just report success. The window is left
        // open, and cleanup finds it among the top-level widgets.
        QVERIFY(qobject_cast<frmRabati*>(i.forma));
        QCOMPARE(static_cast<QWidget*>(i.forma)->windowTitle(), QStringLiteral("Rabati"));
    }

    // "Akcije / Extra Rabati" under the client option reaches the discount
    // display; with no companion installed the user is told so.
    void supervisorDiscountDisplay()
    {
        // The old value is put back straight after the call and before the first check, since a
        // failed check leaves the function at once.
        const bool omra = app::opcije().OpcijaOmra;
        app::opcije().OpcijaOmra = true;
        f->messages.clear();
        const app::Ishod i = app::otvoriFormu(QStringLiteral("modRobno.OtvoriSupervizor"), {3});
        app::opcije().OpcijaOmra = omra;
        QVERIFY(i.uspeh);
        // Comparing the whole list of texts also rules out a second message.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ne postoji instalirana Nova komponenta za Prikaz rabata")});
        // Without the option the item does nothing.
        f->messages.clear();
        // The item still reports success with the option off, so the empty message log is what
        // shows that nothing was done.
        QVERIFY(app::otvoriFormu(QStringLiteral("modRobno.OtvoriSupervizor"), {3}).uspeh);
        QVERIFY(f->messages.shown().isEmpty());
    }
};

VRK_TEST_MAIN(TstFrmRabati)
#include "tst_frmrabati.moc"
