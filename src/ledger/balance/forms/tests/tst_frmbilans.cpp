// The balance window driven as a user drives it: the proposed period, the
// run from its button, the grid with the signs applied, another report
// chosen from the list, the prints of the shipped definitions, dates that
// cannot be left, and the window that does not open without a report.
#include "testsupport/TestMain.h"
#include "ledger/tests/BilansFixture.h"
#include "core/registry/Forme.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "ledger/balance/forms/frmBilans.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using ledger::frmBilans;

namespace tst_frmbilans_detail {

// Collects the text items of the document in page order and skips items of another kind. Each item
// stays an entry of its own, and QStringList::contains compares whole entries, so the checks in
// prints() need the exact text of an item, double spaces included.
QStringList tekstovi(const reports::Document& d)
{
    QStringList t;
    for (const reports::Page& p : d.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                t << i.text;
    return t;
}

// The form is opened by name, so its window has to be looked up among the top-level widgets. A
// hidden one, such as a window closed but not yet deleted, is passed over; null means that no
// balance window is showing.
frmBilans* otvoreni()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmBilans*>(w); f && !f->isHidden())
            return f;
    return nullptr;
}

} // namespace tst_frmbilans_detail

using namespace tst_frmbilans_detail;

// Runs each test on a fixture of its own, built in init() and released in cleanup(). A test adds
// its reports and positions first and opens the window after that, then works through named child
// widgets and reads back the recordset, the table or the captured print.
class TstFrmBilans : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BilansFixture> f;
    // Turns null by itself when the window is deleted, which lets escapeCloses() wait for the end
    // of the window and lets cleanup() delete whatever is left.
    QPointer<frmBilans> dlg;
    // The report windows in the order the hook of init() received them. One that is destroyed
    // elsewhere becomes null here and is not deleted twice.
    QList<QPointer<reports::frmIzvestaji>> prozori;

    // Finds a child by object name, a QLineEdit unless another type is given. A wrong name or type
    // gives null, which the callers dereference without a check.
    template <class T = QLineEdit> T* k(const char* ime) { return dlg->findChild<T*>(QLatin1String(ime)); }
    void klik(const char* ime) { QTest::mouseClick(k<QPushButton>(ime), Qt::LeftButton); }
    // Types a text into a box as a user does: focus, select all, type.
    void upisi(QLineEdit* e, const QString& tekst)
    {
        // With the whole text selected, the first key typed replaces the old date. Without the
        // selection the new text would be added to the proposed one.
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, tekst);
    }
    bool otvori()
    {
        app::otvoriFormu(QStringLiteral("frmBilans"));
        dlg = otvoreni();
        return dlg;
    }
    reports::frmIzvestaji* poslednji() { return prozori.isEmpty() ? nullptr : prozori.last().data(); }
    QStringList stampano()
    {
        // Problems come back as a marker entry in angle brackets, because QVERIFY cannot be used
        // in a function that returns a value. The caller's contains() then fails and its message
        // shows the marker.
        reports::frmIzvestaji* w = poslednji();
        if (!w || !w->document())
            return {QStringLiteral("<nema izvestaja>")};
        // The directory is removed with its file when the function returns. The PDF only has to be
        // written and not be empty; the texts compared are read from the document itself.
        QTemporaryDir dir;
        QString why;
        const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
        if (!reports::writePdf(*w->document(), pdf, &why) || QFileInfo(pdf).size() == 0)
            return {QStringLiteral("<pdf: %1>").arg(why)};
        return tekstovi(*w->document());
    }
    QStringList iznosiGrida()
    {
        // Gives one "AOP|amount" entry per record, with two decimals whatever format the grid
        // shows, as in "A002|-250.00". Without a recordset the list is empty.
        QStringList out;
        ado::Recordset* rs = dlg->rsBilans();
        for (qint64 i = 0; rs && i < rs->recordCount(); ++i)
            out << rs->valueAt(i, rs->field(QStringLiteral("AOP")).index()).toString() + u'|'
                       + MojModul::NzIznos(rs->valueAt(i, rs->field(QStringLiteral("Iznos")).index())).toString(2);
        return out;
    }

private slots:
    // The rows are global data, so the whole set of tests runs once for each dialect and init()
    // fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::BilansFixture>();
        // A fixture that did not open is dropped before QSKIP, which leaves init(), so the
        // preparation below needs an open database.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiBilanse());
        QVERIFY(f->primerPrometa());
        // Both settings outlive a single test, so they are set again each time. The expected dates
        // are written in this format, and prints() relies on 2024 for its opening date 01.01.24.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::appState().Godina = QStringLiteral("2024");
        frmBilans::registruj();
        prozori.clear();
        // The function captures this test object, so cleanup() has to replace it with an empty
        // one. Appending each window makes poslednji() the newest print.
        frmBilans::postaviPripremuIzvestaja([this](reports::frmIzvestaji& w) {
            w.Ekran = true;
            prozori << &w;
        });
    }
    void cleanup()
    {
        frmBilans::postaviPripremuIzvestaja({});
        // The balance window goes before the prints and the fixture goes last, after the windows
        // that show its data. Deleting a null pointer does nothing, so a test that opened no
        // window ends here as well.
        delete dlg.data();
        for (auto& p : prozori)
            delete p.data();
        prozori.clear();
        f.reset();
    }

    void noReportNoWindow()
    {
        // init() defines no report, and the other tests each add one with bilans() before they
        // open the window.
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts(), QStringList{"Nemate nijedan definisan bilans!"});
    }

    // The proposed period: a past year whole, the current year up to today.
    void proposedPeriod_data()
    {
        QTest::addColumn<int>("godina");
        QTest::addColumn<QString>("od");
        // The underscore is needed because "do" is a C++ keyword.
        QTest::addColumn<QString>("do_");
        QTest::newRow("past year") << 2013 << "01.01.13" << "31.12.13";
        // The expected end is taken from the clock, as the proposal for the current year moves
        // with the day.
        const QDate danas = QDate::currentDate();
        QTest::newRow("current year") << danas.year() << QDate(danas.year(), 1, 1).toString("dd.MM.yy")
                                      << danas.toString("dd.MM.yy");
    }
    void proposedPeriod()
    {
        QFETCH(int, godina);
        QFETCH(QString, od);
        QFETCH(QString, do_);
        // The year must be set before the window opens, since the boxes are read straight after
        // opening with nothing typed.
        app::appState().Godina = QString::number(godina);
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(otvori());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Kreiranje bilansa"));
        QCOMPARE(k("txt_0")->text(), od);
        QCOMPARE(k("txt_1")->text(), do_);
        QCOMPARE(k<QComboBox>("cmbZaok")->currentText(), QStringLiteral("2 decimale"));
        // The list shows the description followed by the code, while txtBilans holds the code
        // alone.
        QCOMPARE(k<QComboBox>("cboBilans")->currentText(), QStringLiteral("Bilans stanja - BS"));
        QCOMPARE(k("txtBilans")->text(), QStringLiteral("BS"));
    }

    // The run from its button: the grid shows the rows with their signs, the
    // table holds them; another report shows its own stored rows only.
    void runAndChooseReport()
    {
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(f->bilans("BU", "Bilans uspjeha"));
        QVERIFY(f->pozicija("A001", "2000,-2010"));
        QVERIFY(f->pozicija("A002", "2010", "P", "BS", {{"Znak", "-"}}));
        // A formula over other positions takes their amounts before the sign is applied: A050 is
        // 700 - 250 = 450. With the signed -250 of A002 it would be 950.
        QVERIFY(f->pozicija("A050", "(A001-A002)"));
        QVERIFY(f->red("A050"));
        QVERIFY(otvori());
        QVERIFY(iznosiGrida().isEmpty());
        // Typing the end fixes the period. The proposal would be the same date only once 2024 is a
        // past year.
        upisi(k("txt_1"), "31.12.24");
        klik("comGo");
        QCOMPARE(iznosiGrida(), (QStringList{"A001|700.00", "A002|-250.00", "A050|450.00"}));
        QCOMPARE(f->iznosi("SELECT Iznos FROM Bilans WHERE AOP = 'A002'"), QStringList{"-250.00"});
        // Amounts by the rounding's format and editable; the row number hidden.
        auto* grid = dlg->findChild<DataGrid*>(QStringLiteral("grid"));
        QCOMPARE(grid->column(QStringLiteral("Iznos"))->numberFormat(), QStringLiteral("#,##0.00"));
        QVERIFY(!grid->column(QStringLiteral("Iznos"))->isLocked());
        QVERIFY(grid->column(QStringLiteral("Opis"))->isLocked());
        QVERIFY(!grid->column(0)->isVisible());
        auto* zaok = k<QComboBox>("cmbZaok");
        zaok->setFocus();
        // Up selects the entry before "2 decimale", and the column takes three decimals without a
        // new run.
        QTest::keyClick(zaok, Qt::Key_Up);
        QCOMPARE(grid->column(QStringLiteral("Saldo"))->numberFormat(), QStringLiteral("#,##0.000"));
        auto* cbo = k<QComboBox>("cboBilans");
        cbo->setFocus();
        // Nothing has been run for BU, so its grid is empty although BS has just been calculated.
        // Going back up shows the three BS rows again without another press of comGo.
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(k("txtBilans")->text(), QStringLiteral("BU"));
        QVERIFY(iznosiGrida().isEmpty());
        QTest::keyClick(cbo, Qt::Key_Up);
        QCOMPARE(iznosiGrida().size(), 3);
    }

    // A date box holding no date keeps the focus; a date is rewritten.
    void dateBoxes()
    {
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(otvori());
        dlg->show();
        // hasFocus() is true only in an active window, so the checks below would mean nothing
        // before activation.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QLineEdit* od = k("txt_0");
        upisi(od, "32.13.24");
        QTest::keyClick(od, Qt::Key_Tab);
        QVERIFY(od->hasFocus());
        // The date is valid but not in the set format: 5.3.2024 becomes 05.03.24 once the box is
        // left.
        upisi(od, "5.3.2024");
        QTest::keyClick(od, Qt::Key_Tab);
        QVERIFY(!od->hasFocus());
        QCOMPARE(od->text(), QStringLiteral("05.03.24"));
    }

    // The balance sheet: its report with the closing date as the title line
    // and the rows; extended: the accounts under each position, none of
    // balance 0; a code without a report prints its rows as a table.
    void prints()
    {
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(f->bilans("BU", "Bilans uspjeha"));
        QVERIFY(f->bilans("XX", "Ostalo"));
        QVERIFY(f->pozicija("A080", "2010", "P", "BU", {{"Opis", "Prihodi"}}));
        QVERIFY(f->pozicija("A090", "2010", "P", "XX", {{"Opis", "Ostala pozicija"}}));
        QVERIFY(f->konto("2000", "Gotovina"));
        // The equal amounts leave account 2020 with a balance of 0. It stands in the formula of
        // A001, so its absence from the extended print shows that the balance decides.
        QVERIFY(f->promet("2020", "10", "10"));
        QVERIFY(f->pozicija("A001", "2000,-2010,2020", "S", "BS", {{"Opis", "Stalna imovina"}}));
        // Only A001 is given a layout row. A080 and A090 have none and are still expected in the
        // prints of BU and XX.
        QVERIFY(f->red("A001", "BS", "1"));
        QVERIFY(otvori());
        upisi(k("txt_1"), "31.12.24");
        klik("comGo");
        klik("comStampa");
        QCOMPARE(poslednji()->imeIzvestaja(), QStringLiteral("BilansStanja"));
        QStringList t = stampano();
        QVERIFY2(t.contains("NA DAN 31.12.24 GOD.") && t.contains("Stalna imovina") && t.contains("A001"),
                 qPrintable(t.join(u'/')));
        auto* prosiren = k<QCheckBox>("chkProsiren");
        prosiren->setFocus();
        // Space toggles the box, so the same key further down switches the extended print off
        // again before BU is chosen.
        QTest::keyClick(prosiren, Qt::Key_Space);
        QVERIFY(prosiren->isChecked());
        klik("comStampa");
        QCOMPARE(poslednji()->imeIzvestaja(), QStringLiteral("BilansStanjaProsiren"));
        t = stampano();
        QVERIFY2(t.contains("Gotovina") && t.contains("2010") && !t.contains("2020"), qPrintable(t.join(u'/')));
        // The income statement names its period; a code without a report of
        // its own prints its rows as a table, and none at all says so.
        QTest::keyClick(prosiren, Qt::Key_Space);
        auto* cbo = k<QComboBox>("cboBilans");
        cbo->setFocus();
        // The list runs BS, BU, XX, so one Down moves to the next report. BU has not been run yet
        // and its print ends in the panel text.
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(k("txtBilans")->text(), QStringLiteral("BU"));
        klik("comStampa");
        QCOMPARE(f->panel.tekst, QStringLiteral("Nema podataka za prikaz"));
        // Cleared so that the later isEmpty() checks prove that no new text has come since.
        f->panel.tekst.clear();
        klik("comGo");
        klik("comStampa");
        QCOMPARE(poslednji()->imeIzvestaja(), QStringLiteral("BilansUspjeha"));
        t = stampano();
        // The end date was typed while BS was chosen and still holds after the change of report.
        QVERIFY2(t.contains("u periodu od  01.01.24  do  31.12.24  god.") && t.contains("Prihodi"),
                 qPrintable(t.join(u'/')));
        QVERIFY(f->panel.tekst.isEmpty());
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(k("txtBilans")->text(), QStringLiteral("XX"));
        klik("comGo");
        klik("comStampa");
        t = stampano();
        QVERIFY2(t.contains("Ostala pozicija"), qPrintable(t.join(u'/')));
        QVERIFY(f->panel.tekst.isEmpty());
    }

    void escapeCloses()
    {
        QVERIFY(f->bilans("BS", "Bilans stanja"));
        QVERIFY(otvori());
        k("txt_0")->setFocus();
        QTest::keyClick(dlg, Qt::Key_Escape);
        // Waits with the event loop running until the pointer is null, so the window must be
        // destroyed and not merely hidden.
        QTRY_VERIFY(!dlg);
    }
};

VRK_TEST_MAIN(TstFrmBilans)
#include "tst_frmbilans.moc"
