// The sales analysis window headless on both databases, driven by keys and
// clicks: the opening from each menu, a goods-invoice run with and without
// purchase values, the salesman tab refused on the till, the sources'
// salesman box, the catalogue of named reports and its print.
#include "testsupport/TestMain.h"
#include "ProdajaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "goods/documents/modRobnoMeni.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/core/FormatMarks.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/sales/RegistarProdaje.h"
#include "retail/sales/frmProdaja.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using retail::frmProdaja;

// Drives the real window the way a user would and checks what it shows, the recordset behind the
// grid and the requests handed to the print hook. Before each test the fixture for the current
// database is picked and the shared application state is set afresh; the test then calls otvori,
// which leaves the window in w for the helpers. The helpers dereference w without a check, so a
// test has to verify otvori first. After each test the window is deleted, so no test inherits
// another one's boxes or results.
class TstFrmProdaja : public QObject
{
    Q_OBJECT
    test::ProdajaFixture::Baze m_baze;
    // Set again in init for each database row. Nothing here deletes it; the fixtures are let go
    // through m_baze in cleanupTestCase.
    test::ProdajaFixture* f = nullptr;
    // The application gets a pointer to this member, so cleanup has to take it back before the
    // test object dies.
    test::StatusPanelZaTest m_status;
    // Turns null by itself when the window is destroyed, which lets a test wait for the window to
    // close and makes the delete in cleanup harmless afterwards.
    QPointer<frmProdaja> w;
    // The requests received by the hook installed in initTestCase, oldest first, so a size that
    // stays put shows that nothing was printed.
    QList<frmProdaja::Stampa> m_stampe;

    // The opening call hands back no window, so the new one is found by comparing the top-level
    // widgets before and after. Returns null when no such window appeared or it was not exposed in
    // time.
    frmProdaja* otvori(const QString& ime = QStringLiteral("frmProdaja"), const QVariantList& argumenti = {})
    {
        const auto pre = QApplication::topLevelWidgets();
        app::otvoriFormu(ime, argumenti);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProdaja*>(t); p && !pre.contains(t))
                w = p;
        // The window has to be active, or the setFocus calls of the helpers would not bring real
        // focus to a box.
        if (w) {
            QApplication::setActiveWindow(w);
            if (!QTest::qWaitForWindowExposed(w))
                return nullptr;
        }
        return w;
    }
    void klik(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Uses real keys because setText does not emit textEdited. An empty text types nothing after
    // the Delete, so the call simply clears the box.
    void upisi(QLineEdit* e, const QString& t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
    }
    // Types the eight digits without separators, 1 March 2025 as 01032025, and relies on the box
    // moving from day to month to year as each section fills.
    void datum(QDateEdit* d, const QDate& dan)
    {
        // Reached by Tab, the box stands on its first section.
        d->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d, dan.toString(QStringLiteral("ddMMyyyy")));
        // Tab takes the focus away, which ends the edit as it does for a user.
        QTest::keyClick(d, Qt::Key_Tab);
    }
    // The fixture's period is 01.03.2025 to 10.03.2025. The window opens on a period counted back
    // from today, so a run without this call would depend on the day of the test.
    void period()
    {
        datum(w->odDatum, test::ProdajaFixture::od());
        datum(w->doDatuma, test::ProdajaFixture::doDana());
    }
    // Picks an entry of a list with the keyboard, as a user does.
    void izaberi(QComboBox* c, int indeks)
    {
        // Home lands on entry 0 and each Down goes one further, so index 3 is reached through 0, 1
        // and 2. The entries on the way become current too and have their effect on the window; an
        // assertion afterwards sees the sum of them.
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < indeks; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
    // Moves along the tab strip with the arrow keys to the tab (1-based).
    void kartica(int tab)
    {
        // At most one of the two loops runs. kartica(5) stops at currentIndex 4, and each tab
        // passed on the way becomes current. The tab has to exist, because the loop ends only on
        // reaching it.
        w->TabStrip1->setFocus(Qt::TabFocusReason);
        while (w->TabStrip1->currentIndex() < tab - 1)
            QTest::keyClick(w->TabStrip1, Qt::Key_Right);
        while (w->TabStrip1->currentIndex() > tab - 1)
            QTest::keyClick(w->TabStrip1, Qt::Key_Left);
    }
    // An amount as the footers write it: two decimals, the workstation's
    // decimal sign, no grouping.
    static QString iznos(const char* s)
    {
        // With a decimal comma "217.80" becomes "217,80", so the expected values hold under either
        // setting.
        return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal);
    }
    // Finds the column by its data field without regard to case, so neither column order nor the
    // spelling of the field matters.
    QString podnozje(const char* polje)
    {
        for (int i = 0; i < w->grid->columnCount(); ++i)
            if (w->grid->column(i)->dataField().compare(QLatin1String(polje), Qt::CaseInsensitive) == 0)
                return w->grid->column(i)->footerText();
        // A marker instead of an empty string, because an existing column may well have an empty
        // footer, as the hidden purchase columns do.
        return QStringLiteral("<nema>");
    }
    // Null means the grid has no such column, which differs from a column that is there but
    // hidden.
    DataGridColumn* kolona(const char* polje)
    {
        for (int i = 0; i < w->grid->columnCount(); ++i)
            if (w->grid->column(i)->dataField().compare(QLatin1String(polje), Qt::CaseInsensitive) == 0)
                return w->grid->column(i);
        return nullptr;
    }

private slots:
    // These rows are global data: the whole set of tests runs once for each of them, and init
    // reads the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        clsGrid::registruj();
        // Print requests land in m_stampe instead of a printer. The lambda holds this, so
        // cleanupTestCase has to replace it before the object goes.
        frmProdaja::postaviStampac([this](const frmProdaja::Stampa& s) { m_stampe << s; });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::ProdajaFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
        // The state below is global and tests change it, panelAndPurchaseRight for one withdraws
        // the purchase right, so it is set again for each test.
        app::appState().Godina = QStringLiteral("2025");
        app::prava().PravoNabavneCene = true;
        app::statusPanel() = &m_status;
        retail::registrujProdaju();
        modRobno::registrujMeni();
        m_stampe.clear();
    }
    void cleanup()
    {
        // The window goes first, while the status panel it may write to is still in place.
        // Deleting a null pointer is fine when Esc has already closed it.
        delete w.data();
        app::statusPanel() = nullptr;
    }
    void cleanupTestCase()
    {
        frmProdaja::postaviStampac({});
        for (auto& b : m_baze)
            b.reset();
    }

    // Every menu opens the same window the same way, and runs nothing.
    void opensTheSameFromEveryMenu_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QVariantList>("argumenti");
        QTest::newRow("retail reports") << "frmProdaja" << QVariantList{};
        QTest::newRow("goods reports") << "modRobno.OtvoriIzvestajRobnog" << QVariantList{2, false};
        QTest::newRow("commercial reports") << "modRobno.OtvoriKomercijalu" << QVariantList{1};
    }
    void opensTheSameFromEveryMenu()
    {
        QFETCH(QString, ime);
        QFETCH(QVariantList, argumenti);
        QVERIFY(otvori(ime, argumenti));
        QCOMPARE(w->windowTitle(), QStringLiteral("Pregled prodaje"));
        QVERIFY(w->optTip[retail::IzvorKartice]->isChecked());
        QVERIFY(!w->optTip[retail::IzvorPos]->isEnabled());
        // Opened on 20 March, the period runs from 5 March to 20 March.
        QCOMPARE(w->odDatum->date(), QDate::currentDate().addDays(-15));
        QCOMPARE(w->doDatuma->date(), QDate::currentDate());
        QCOMPARE(w->TabStrip1->currentIndex(), 0);
        QCOMPARE(w->TabStrip1->count(), 10);
        // Tab indexes count from zero, so this is the ninth of the ten tabs.
        QCOMPARE(w->TabStrip1->tabToolTip(8), QStringLiteral("Po magacinima VP - samo za kartice"));
        QVERIFY(w->Opt[0]->isChecked());
        QVERIFY(!w->chkZbir->isChecked() && !w->chkNacin->isChecked());
        QVERIFY(!w->cmdOdjava[1]->isEnabled());
        QCOMPARE(w->cmbIzv->count(), 19);
        // No report is chosen at first, which goes with the disabled print button checked above.
        QCOMPARE(w->cmbIzv->currentIndex(), -1);
        QCOMPARE(w->cboGrupa->currentText(), QStringLiteral("Sve grupe"));
        QCOMPARE(w->cboKat->currentText(), QStringLiteral("Sve kategorije"));
        QCOMPARE(w->cboKat->itemText(1), QStringLiteral("Sokovi 101"));
        QCOMPARE(w->Text1->text(), QStringLiteral("01"));
        QCOMPARE(w->cboPutnik->itemText(1), QStringLiteral("P1 Ana"));
        QCOMPARE(w->cmbMesto->itemText(0), QStringLiteral("[SVA MESTA]"));
        QCOMPARE(w->txtDobavljac->property("Tag").toString(), QStringLiteral("Partner"));
        QVERIFY(w->chkNabavne->isEnabled());
        // A hidden grid and a null recordset together show that opening ran no query.
        QVERIFY(!w->grid->isVisible());
        QVERIFY(!w->rs0());
    }

    // The lower rows fold away and back; purchase values follow the right.
    void panelAndPurchaseRight()
    {
        // Withdrawn before opening, because the check box is examined as soon as the window
        // stands.
        app::prava().PravoNabavneCene = false;
        QVERIFY(otvori());
        QVERIFY(!w->chkNabavne->isEnabled());
        QVERIFY(w->txtBon->isVisible());
        // txtBon stands for the rows that fold. The button shows ">" while they are folded and "<"
        // while they are open.
        klik(w->cmdExtra);
        QVERIFY(!w->txtBon->isVisible());
        QCOMPARE(w->cmdExtra->text(), QStringLiteral(">"));
        klik(w->cmdExtra);
        QVERIFY(w->txtBon->isVisible());
        QCOMPARE(w->cmdExtra->text(), QStringLiteral("<"));
        // A shop's code in the store box loads it: its sales in retail columns.
        upisi(w->Text1, QStringLiteral("02"));
        period();
        klik(w->cmdOk);
        QVERIFY(kolona("Fakt Vrijednost"));
        QVERIFY(!kolona("VP vrijednost"));
        QCOMPARE(podnozje("Fakt vrijednost"), iznos("121.00"));
        QVERIFY(MojModulGrid::cGrid());
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        // The closed window is destroyed only once events are processed, hence the wait. The
        // shared grid tool must be gone as well, or it would point at a dead grid.
        QTRY_VERIFY(!w);
        QVERIFY(!MojModulGrid::cGrid());
    }

    // 2 × 100.00 less 10 % at 21 %, bought at 60.00.
    void invoiceRunWithAndWithoutPurchaseValues()
    {
        QVERIFY(otvori());
        // The box opens with 01 in it; emptying it keeps that code out of the run.
        upisi(w->Text1, {});
        period();
        QCOMPARE(w->odDatum->date(), test::ProdajaFixture::od());
        klik(w->optTip[retail::IzvorFakture]);
        klik(w->chkNabavne);
        klik(w->cmdOk);
        QVERIFY(w->grid->isVisible());
        QVERIFY(w->rs0());
        QCOMPARE(w->rs0()->recordCount(), 1);
        // 2 × 100.00 is 200.00, less 10 % (20.00) leaves 180.00; 21 % of that is 37.80, together
        // 217.80.
        QCOMPARE(podnozje("PrVrednost"), iznos("200.00"));
        QCOMPARE(podnozje("Iznos rabata"), iznos("20.00"));
        QCOMPARE(podnozje("VP vrijednost"), iznos("180.00"));
        QCOMPARE(podnozje("PDV"), iznos("37.80"));
        QCOMPARE(podnozje("Fakt vrijednost"), iznos("217.80"));
        // 2 × 60.00 is 120.00. Marza is taken before the rebate, 200.00 - 120.00 = 80.00, and
        // OsRUC after it, 180.00 - 120.00 = 60.00.
        QCOMPARE(podnozje("NabavnaVr"), iznos("120.00"));
        QCOMPARE(podnozje("Marza"), iznos("80.00"));
        QCOMPARE(podnozje("OsRUC"), iznos("60.00"));
        QCOMPARE(kolona("PrVrednost")->caption(), QStringLiteral("Prod.Vr."));
        QCOMPARE(kolona("Marza")->caption(), QStringLiteral("Marža"));
        QCOMPARE(kolona("Iznos rabata")->caption(), QStringLiteral("Rabat Iznos"));
        QVERIFY(kolona("NabavnaVr")->isVisible());
        // The main window's table commands act on this grid.
        auto& alat = MojModulGrid::cGrid();
        QVERIFY(alat);
        QCOMPARE(alat->grdTabela(), w->grid);
        QCOMPARE(alat->rsGrid(), w->rs0());

        klik(w->chkNabavne);
        // Return in the store box stands in for the click on cmdOk.
        QTest::keyClick(w->Text1, Qt::Key_Return);
        QCOMPARE(podnozje("PrVrednost"), iznos("200.00"));
        // Without purchase values the three columns stay in the grid but are hidden, and their
        // footers are empty so the totals do not show either.
        for (const char* k : {"NabavnaVr", "Marza", "OsRUC"}) {
            QVERIFY2(!kolona(k)->isVisible(), k);
            QCOMPARE(kolona(k)->footerText(), QString());
        }
        QCOMPARE(f->izvestajaOGresci(), 0);

        // "Stampa &Tab." shows the grid as a table under the period's title.
        klik(w->cmdOdjava[0]);
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(t); r && r->isVisible())
                izv = r;
        QVERIFY(izv);
        QVERIFY(izv->document() && !izv->document()->pages.empty());
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Pregled prodaje artikala za period 01.03.2025 do 10.03.2025"));
        // The report is a top-level window that cleanup does not know of. Left open, it could be
        // found by the search above in the run on the other database.
        delete izv;
    }

    void salesmenTabRefusedOnTheTill()
    {
        QVERIFY(otvori());
        period();
        klik(w->cmdOk);
        ado::Recordset* pre = w->rs0();
        QVERIFY(pre);
        // Typing the code also selects the matching entry of the list; entry 1 is P1 Ana.
        upisi(w->txtPutnik, QStringLiteral("P1"));
        QCOMPARE(w->cboPutnik->currentIndex(), 1);
        klik(w->optTip[retail::IzvorKasa]);
        QVERIFY(!w->txtPutnik->isEnabled());
        QCOMPARE(w->txtPutnik->text(), QString());
        kartica(5);
        // Taken again because moving along the tabs may have replaced the recordset; the
        // comparison below needs the one shown just before the refusal.
        pre = w->rs0();
        QVERIFY(pre);
        f->messages.clear();
        // The refusal gives exactly one message and keeps the old recordset and grid, yet the
        // strip stays on tab 6. That is why the later click on cmdOk, with invoices as the source,
        // lists the salesmen without another tab change.
        kartica(6);
        QCOMPARE(f->messages.texts(), QStringList{retail::kPutniciKasa});
        QVERIFY(w->rs0() == pre);
        QVERIFY(w->grid->isVisible());
        klik(w->optTip[retail::IzvorFakture]);
        QVERIFY(w->txtPutnik->isEnabled());
        f->messages.clear();
        klik(w->cmdOk);
        QVERIFY(f->messages.texts().isEmpty());
        // The invoices' salesmen: the one invoice of the period.
        QVERIFY(w->rs0());
        QCOMPARE(w->rs0()->fields().at(0).name(), QStringLiteral("Putnik"));
        QCOMPARE(w->rs0()->recordCount(), 1);
    }

    void catalogueEntriesSetTheWindow()
    {
        QVERIFY(otvori());
        period();
        // Entry 7 switches to the fifth tab, sets the option and both check boxes, and runs the
        // query without a click on cmdOk.
        izaberi(w->cmbIzv, 7);
        QCOMPARE(w->cmbIzv->currentIndex(), 7);
        QCOMPARE(w->TabStrip1->currentIndex(), 4);
        QVERIFY(w->Opt[1]->isChecked());
        QVERIFY(w->chkZbir->isChecked() && w->chkNacin->isChecked());
        QVERIFY(w->cmdOdjava[1]->isEnabled());
        QVERIFY(w->rs0());
        // Entry 0 only turns the print button off; the tab and the check boxes keep what entry 7
        // gave them.
        QTest::keyClick(w->cmbIzv, Qt::Key_Home);
        QVERIFY(!w->cmdOdjava[1]->isEnabled());
        QCOMPARE(w->TabStrip1->currentIndex(), 4);
        QVERIFY(w->chkZbir->isChecked());

        // The print: the period, then the supplier; a group only when real.
        izaberi(w->cmbIzv, 3);
        upisi(w->txtDobavljac, QStringLiteral("D1"));
        QCOMPARE(m_status.tekst, QStringLiteral("Dobavljac jedan"));
        klik(w->cmdOdjava[1]);
        QCOMPARE(m_stampe.size(), 1);
        const QString naslov = QStringLiteral("Pregled prodaje artikala za period 01.03.2025 do 10.03.2025");
        // The group list still stands on "Sve grupe", so the condition names no group.
        QCOMPARE(m_stampe[0].uslov, naslov + QStringLiteral(", Dobavljač=D1"));
        QCOMPARE(m_stampe[0].izvestaj, QStringLiteral("ProdajaAtikliGrupe"));
        QCOMPARE(m_stampe[0].isPDV, QStringLiteral("1"));
        // Choosing a group fills its code box with 10, while the printed condition takes the whole
        // entry, "Pica 10".
        izaberi(w->cboGrupa, 1);
        QCOMPARE(w->txtKat[0]->text(), QStringLiteral("10"));
        // With the invoices as the source isPDV goes from 1 to 0.
        klik(w->optTip[retail::IzvorFakture]);
        klik(w->cmdOdjava[1]);
        QCOMPARE(m_stampe.size(), 2);
        QCOMPARE(m_stampe[1].uslov, naslov + QStringLiteral(", Dobavljač=D1, Grupa=Pica 10"));
        QCOMPARE(m_stampe[1].isPDV, QStringLiteral("0"));

        // Nothing to print: the status bar says so.
        upisi(w->txtDobavljac, QStringLiteral("ZZ"));
        QCOMPARE(m_status.tekst, QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        klik(w->chkReload);
        klik(w->cmdOdjava[1]);
        QCOMPARE(m_stampe.size(), 2);
        QCOMPARE(m_status.tekst, QStringLiteral("Nema podataka za prikaz"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
VRK_TEST_MAIN(TstFrmProdaja)
#include "tst_frmprodaja.moc"
