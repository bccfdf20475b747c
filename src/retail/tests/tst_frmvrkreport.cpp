// The commercial sales report window headless on both databases, driven by
// keys and clicks: its opening state, the division box, the month field's
// bounds and arrows, a run over the whole end day with its footers and
// status text, the empty result, the weight footers, a filter that is no
// number, a statement the database refuses, and the shared grid tool after
// runs in two windows.
#include "testsupport/TestMain.h"
#include "VrkReportFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "platform/ado/Recordset.h"
#include "platform/core/FormatMarks.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GroupingArea.h"
#include "retail/sales/RegistarProdaje.h"
#include "retail/sales/frmVRKReport.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>

using namespace vrk;
using retail::frmVRKReport;

// Works the window by keystrokes and clicks and reads the outcome back from its public controls.
// Before each test init picks the fixture of the current database row, registers the form and
// opens a new window; cleanup deletes it and empties the shared grid tool. The fixtures outlive
// the single test, so a test that alters a table has to put it back. A typical test types a
// period, clicks one of the cmdUpit buttons and compares rs0, the column footers and the recorded
// messages.
class TstFrmVrkReport : public QObject
{
    Q_OBJECT
    test::VrkReportFixture::Baze m_baze;
    test::VrkReportFixture* f = nullptr;
    // Turns null by itself when the window is destroyed, and stays null if init stops early; the
    // delete in cleanup then does nothing.
    QPointer<frmVRKReport> w;

    // The form is opened by name and no pointer comes back here, so the new window is found as the
    // frmVRKReport that was not among the top-level widgets before. A call with w already open
    // therefore gives the second window; null means that none appeared.
    frmVRKReport* otvori()
    {
        const auto pre = QApplication::topLevelWidgets();
        app::otvoriFormu(QStringLiteral("frmVRKReport"));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmVRKReport*>(t); p && !pre.contains(t))
                return p;
        return nullptr;
    }
    static void upisi(QWidget* e, const QString& t)
    {
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
    }
    // The Tab reason puts a QDateEdit on its first section, and a full section passes the typing
    // on to the next, so 5 March 2025 goes in as 05032025. This relies on the fields showing day,
    // month, year in that order.
    static void period(frmVRKReport* p, const QDate& od, const QDate& doDana)
    {
        for (QDateEdit* d : p->DTDatum) {
            d->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(d, (d == p->DTDatum[0] ? od : doDana).toString(QStringLiteral("ddMMyyyy")));
        }
    }
    // An amount as the footers write it, with the workstation's decimal sign.
    static QString iznos(const char* s) { return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal); }
    // Clicks near the left edge because a check box or radio button reacts on its indicator and
    // label; the centre of a wide one can lie beyond both.
    static void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }
    // A missing column gives <nema> and not an empty string, so expecting an empty footer, as for
    // Paketa, also proves that the column exists.
    static QString podnozje(frmVRKReport* p, const char* kolona)
    {
        DataGridColumn* c = p->TDBGrid1->column(QString::fromLatin1(kolona));
        return c ? c->footerText() : QStringLiteral("<nema>");
    }
    // Unticks the boxes the window starts with, leaving posted-only.
    static void bezKolona(frmVRKReport* p)
    {
        // A click toggles, so this fits a window in its opening state, where 0, 1, 5 and 10 are
        // ticked; a second call would tick the three again.
        for (int i : {0, 1, 10})
            klik(p->chkKolone[size_t(i)]);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::VrkReportFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
        app::appState().Godina = QStringLiteral("2025");
        // Has to come before otvori, which asks for the form by its registered name.
        retail::registrujProdaju();
        clsGrid::registruj();
        w = otvori();
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup()
    {
        delete w.data();
        // The tool may still refer to the grid of the deleted window, so it is emptied before the
        // next test.
        MojModulGrid::cGrid().reset();
    }
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    void opensWithItsDefaults()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Izveštaji"));
        QCOMPARE(w->DTDatum[0]->date(), QDate::currentDate().addDays(-15));
        QCOMPARE(w->DTDatum[1]->date(), QDate::currentDate());
        QVERIFY(w->txtMesec->text().isEmpty());
        QVERIFY(w->optFood[2]->isChecked());
        QVERIFY(w->OptKupci[0]->isChecked());
        QCOMPARE(w->OptKupci[0]->toolTip(), QStringLiteral("Kupci po objektima"));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(w->chkKolone[size_t(i)]->isChecked(), i == 0 || i == 1 || i == 5 || i == 10);
        QVERIFY(!w->chkPdv->isChecked());
        QVERIFY(w->txtUslov[9]->isHidden());
        QVERIFY(w->Label1_10->isHidden());
        QVERIFY(w->bImaRabatEx);
        QCOMPARE(w->cmdUpit[2]->text(), QStringLiteral("Mjesečni"));
        QVERIFY(!w->TDBGrid1->allowUpdate() && !w->TDBGrid1->allowAddNew() && !w->TDBGrid1->allowDelete());

        // The division box shows its field and label, and hides them again.
        klik(w->chkKolone[11]);
        QVERIFY(w->txtUslov[9]->isVisible());
        QCOMPARE(w->Label1_10->text(), QStringLiteral("Divizija:"));
        QVERIFY(w->Label1_10->isVisible());
        klik(w->chkKolone[11]);
        QVERIFY(w->txtUslov[9]->isHidden());
    }

    // A strelica of 0 means that no arrow key follows the typing. Up on an empty field counts from
    // 0 to 1, down from 0 lands on the lower bound 1, and up from 12 stays there.
    void monthFieldBounds_data()
    {
        QTest::addColumn<QString>("tipkano");
        QTest::addColumn<int>("strelica");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("13 is 12") << "13" << 0 << "12";
        QTest::newRow("up on empty") << "" << int(Qt::Key_Up) << "1";
        QTest::newRow("down on 0") << "0" << int(Qt::Key_Down) << "1";
        QTest::newRow("up on 12") << "12" << int(Qt::Key_Up) << "12";
        QTest::newRow("down on 5") << "5" << int(Qt::Key_Down) << "4";
    }
    // The text is read with the focus still in the field, so a correction must come with the
    // keystrokes: 13 is already 12 before any Tab.
    void monthFieldBounds()
    {
        QFETCH(QString, tipkano);
        QFETCH(int, strelica);
        QFETCH(QString, ocekivano);
        upisi(w->txtMesec, tipkano);
        if (strelica)
            QTest::keyClick(w->txtMesec, Qt::Key(strelica));
        QCOMPARE(w->txtMesec->text(), ocekivano);
    }

    // Enter moves on as Tab does.
    void enterMovesOn()
    {
        w->txtUslov[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->txtUslov[0], Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->txtUslov[0]);
    }

    // The end day whole: the invoice of 23:00 is in; footers of the
    // amounts, the status text with the time.
    void runOverTheEndDay()
    {
        period(w, QDate(2025, 3, 5), QDate(2025, 3, 10));
        // With these boxes off, the whole period comes out as the single row checked below.
        bezKolona(w);
        klik(w->cmdUpit[4]);
        QVERIFY(w->rs0());
        QCOMPARE(w->rs0()->recordCount(), 1);
        QCOMPARE(podnozje(w, "Iznos"), iznos("246.00"));
        QCOMPARE(podnozje(w, "UKIznos"), iznos("265.00"));
        QCOMPARE(podnozje(w, "RabatEx"), iznos("9.00"));
        QVERIFY(w->TDBGrid1->columnFooters());
        // The measured time differs between runs, so the fixed text on both sides of it is
        // compared.
        QVERIFY(w->sbar->currentMessage().startsWith(QStringLiteral("Upit se izvršavao ")));
        QVERIFY(w->sbar->currentMessage().endsWith(QStringLiteral(" sekundi")));
        QCOMPARE(w->TDBGrid1->column(QStringLiteral("Iznos"))->width(), 1320);

        // Start and end are the same day, so the 5.00 appears only if the period reaches past
        // midnight at the start of the 10th to the sale of 23:00.
        period(w, QDate(2025, 3, 10), QDate(2025, 3, 10));
        klik(w->cmdUpit[0]);
        QCOMPARE(podnozje(w, "Iznos"), iznos("5.00"));
        QVERIFY(w->pBar->isHidden());
    }

    void emptyAndWeightRuns()
    {
        // A period without sales still leaves an open recordset with 0 rows and a footer of 0.00,
        // unlike a refused run, after which rs0 is null.
        period(w, QDate(2024, 3, 1), QDate(2024, 3, 10));
        klik(w->cmdUpit[0]);
        QCOMPARE(w->rs0()->recordCount(), 0);
        QCOMPARE(podnozje(w, "Iznos"), iznos("0.00"));

        period(w, QDate(2025, 3, 1), QDate(2025, 3, 10));
        klik(w->chkTezina);
        klik(w->cmdUpit[4]);
        QCOMPARE(podnozje(w, "Tezina"), iznos("1.50"));
        QCOMPARE(podnozje(w, "BrutoTezina"), iznos("8.80"));
        QCOMPARE(podnozje(w, "Paketa"), QString());
        QCOMPARE(w->TDBGrid1->column(QStringLiteral("Paketa"))->numberFormat(), QStringLiteral("0.00"));
    }

    void numberFilterRefused()
    {
        upisi(w->txtUslov[1], QStringLiteral("ab1"));
        f->messages.clear();
        klik(w->cmdUpit[0]);
        QVERIFY(!w->rs0());
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(f->messages.texts().first(), QStringLiteral("Neispravan broj u filteru: ab1"));
        // The filter is checked before the window opens its connection. After a statement refused
        // by the database, as in refusedStatementReported, the connection is there.
        QVERIFY(!w->conIzvestaj());
    }

    // A statement the database refuses goes to the error report under the
    // run's tag, leaves no result behind, and the next run works again on
    // the window's same connection.
    void refusedStatementReported()
    {
        period(w, QDate(2025, 3, 5), QDate(2025, 3, 10));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Putnici RENAME TO PutniciSklonjeni")}));
        f->messages.clear();
        klik(w->cmdUpit[4]);
        // The messages are copied and the table is renamed back before the first comparison,
        // because a failed check returns at once and would leave the shared database without
        // Putnici for the tests that follow.
        const QStringList poruke = f->messages.texts();
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE PutniciSklonjeni RENAME TO Putnici")}));
        QCOMPARE(poruke.size(), 1);
        QVERIFY2(poruke.first().startsWith(QStringLiteral("Greska se desila u proceduri: <cmdUpit>.")),
                 qPrintable(poruke.first()));
        QVERIFY(!w->rs0());
        QVERIFY(!w->TDBGrid1->model() || w->TDBGrid1->model()->rowCount() == 0);
        QVERIFY(w->conIzvestaj());

        f->messages.clear();
        klik(w->cmdUpit[4]);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QVERIFY(w->rs0() && w->rs0()->recordCount() > 0);
        // The same sum as in runOverTheEndDay, where three boxes are off: they change how the rows
        // are split, not the total.
        QCOMPARE(podnozje(w, "Iznos"), iznos("246.00"));
    }

    // A heading dragged onto the grouping area groups the shown rows into
    // collapsible groups; its chip dragged back onto the rows ungroups.
    void headingDraggedGroups()
    {
        period(w, test::VrkReportFixture::od(), test::VrkReportFixture::doDana());
        klik(w->cmdUpit[0]);
        QCOMPARE(w->rs0()->recordCount(), 4);
        QHeaderView* zaglavlje = w->TDBGrid1->view()->horizontalHeader();
        const int prs = int(w->TDBGrid1->view()->model()->columnCount()) > 1 ? 1 : 0;
        QCOMPARE(w->TDBGrid1->view()->model()->headerData(prs, Qt::Horizontal).toString(), QStringLiteral("PRS"));
        QWidget* traka = w->grupisanje->findChild<QWidget*>(QStringLiteral("GroupingStrip"));
        QVERIFY(traka);
        QVERIFY(w->grupisanje->findChild<QLabel*>()->text().contains(QStringLiteral("Povucite zaglavlje kolone ovde")));
        // Qt sends mouse events to the widget where the button went down until its release, so the
        // target's centre is translated into the coordinates of od. The stop halfway gives the
        // source a move between press and release.
        const auto prevuci = [](QWidget* od, QPoint pocetak, QWidget* na) {
            const QPoint cilj = od->mapFromGlobal(na->mapToGlobal(na->rect().center()));
            QTest::mousePress(od, Qt::LeftButton, {}, pocetak);
            QTest::mouseMove(od, (pocetak + cilj) / 2);
            QTest::mouseRelease(od, Qt::LeftButton, {}, cilj);
        };
        const QPoint sredina(zaglavlje->sectionViewportPosition(prs) + zaglavlje->sectionSize(prs) / 2,
                             zaglavlje->height() / 2);
        prevuci(zaglavlje->viewport(), sredina, traka);
        QCOMPARE(w->grupisanje->groupedColumn(), prs);
        QTreeWidget* grupe = w->grupisanje->groups();
        QVERIFY(grupe->isVisible() && w->TDBGrid1->isHidden());
        // Four rows make three groups: Ceca holds two, the other two one each.
        QCOMPARE(grupe->topLevelItemCount(), 3);
        QTreeWidgetItem* ceca = grupe->topLevelItem(2);
        QCOMPARE(ceca->text(0), QStringLiteral("PRS: Ceca (2)"));
        QCOMPARE(ceca->child(1)->text(prs + 5), QStringLiteral("10.03.2025"));
        // A group folds away with the arrow key.
        grupe->setFocus();
        grupe->setCurrentItem(ceca);
        QTest::keyClick(grupe, Qt::Key_Left);
        QVERIFY(!ceca->isExpanded());

        QLabel* cip = w->grupisanje->chip();
        // The grid is hidden while grouped, so the chip is dropped on the tree's rows.
        prevuci(cip, cip->rect().center(), grupe->viewport());
        QCOMPARE(w->grupisanje->groupedColumn(), -1);
        QVERIFY(w->TDBGrid1->isVisible() && grupe->isHidden());
    }

    // The main window's grid commands act on the window that ran last.
    void gridToolFollowsTheLastRun()
    {
        QPointer<frmVRKReport> drugi = otvori();
        QVERIFY(drugi);
        klik(w->cmdUpit[4]);
        QVERIFY(MojModulGrid::cGrid());
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), w->TDBGrid1);
        // A different run button takes the tool over too; what counts is the latest run.
        klik(drugi->cmdUpit[2]);
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), drugi->TDBGrid1);
        QCOMPARE(MojModulGrid::cGrid()->rsGrid(), drugi->rs0());
        QVERIFY(w->conIzvestaj() != drugi->conIzvestaj());
        // The cleanup deletes w alone, so the second window has to go here.
        delete drugi.data();
    }
};

VRK_TEST_MAIN(TstFrmVrkReport)
#include "tst_frmvrkreport.moc"
