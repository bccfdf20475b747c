// The status window and the recapitulation list over their arrays; the
// status windows of the schema checks.
#include "testsupport/TestMain.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/frmRekapitulacije.h"
#include "db/StatusWindow.h"
#include "ui/dialogs/StatusWindowService.h"
#include "ui/dialogs/frmStatus.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

// Checks the status form and the recapitulation dialog by driving real widgets and reading the
// rows back from their grids. Status text goes in either directly through setText or through the
// handle that the installed factory makes; in the second case the form has to be looked up among
// the application's windows. Calls that wait for the user get a zero timer queued beforehand,
// which closes the window from inside its own event loop.
class TstLists : public QObject
{
    Q_OBJECT
    static frmStatus* visibleStatusForm()
    {
        // The test has no pointer to a form made by the factory, so it takes the first visible
        // one. A closed form still waiting for deletion is passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmStatus*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
private slots:
    void statusLinesAccumulate()
    {
        frmStatus status;
        QVERIFY(!status.isVisible());
        status.setText(QStringLiteral("Provera tabele Robno"));
        QVERIFY(status.isVisible()); // the first text shows the window
        status.setText(QStringLiteral("Provera tabele Kalk"));
        status.setText(QStringLiteral("Gotovo"));
        // Three texts give four rows: an empty row follows the last text, and the current row is
        // that one, index 3.
        QCOMPARE(status.redovi(), (QStringList{QStringLiteral("Provera tabele Robno"), QStringLiteral("Provera tabele Kalk"),
                                               QStringLiteral("Gotovo"), QString()}));
        QCOMPARE(status.grid()->rowCount(), 4);
        QCOMPARE(status.grid()->currentRow(), 3);
        QCOMPARE(status.grid()->viewModel()->index(0, 0).data().toString(), QStringLiteral("Provera tabele Robno"));
    }

    void escClosesAndTextStartsAfresh()
    {
        frmStatus status;
        status.Prikaz(QStringLiteral("Prenos"));
        QCOMPARE(status.windowTitle(), QStringLiteral("Prenos"));
        QCOMPARE(status.redovi(), QStringList{QString(50, QLatin1Char(' '))});
        status.setText(QStringLiteral("prvi"));
        QTest::keyClick(&status, Qt::Key_Escape);
        QVERIFY(!status.isVisible());
        // The form was closed, not destroyed, so it can show again. Neither the row of 50 spaces
        // from Prikaz nor "prvi" may come back with it.
        status.setText(QStringLiteral("novi"));
        QVERIFY(status.isVisible());
        QCOMPARE(status.redovi(), (QStringList{QStringLiteral("novi"), QString()}));
    }

    void modalShowWaitsForTheUser()
    {
        frmStatus status;
        status.setText(QStringLiteral("Greška kod provere tarifa poreza: x"));
        bool modalWhileShown = false;
        // Has to be queued before PrikaziModalno, which returns once the form is closed. Modality
        // is noted here because it is gone again after the call.
        QTimer::singleShot(0, &status, [&] {
            modalWhileShown = status.isVisible() && status.isModal();
            QTest::keyClick(&status, Qt::Key_Escape);
        });
        status.PrikaziModalno();
        QVERIFY(modalWhileShown);
        QVERIFY(!status.isVisible());
        QVERIFY(!status.isModal());
    }

    void checkWindowsAreStatusForms()
    {
        vrk::ui::installStatusWindowService();
        auto window = vrk::db::createStatusWindow();
        // An empty factory undoes the installation for later tests; the handle already made keeps
        // working.
        vrk::db::installStatusWindowFactory({});
        QVERIFY(window);
        window->addLine(QStringLiteral("Provera tabele Robno"));
        frmStatus* form = visibleStatusForm();
        QPointer<frmStatus> guard(form);
        QCOMPARE(form->redovi().first(), QStringLiteral("Provera tabele Robno"));
        window->close();
        // The form may be deleted some time after close() returns, so the check runs the event
        // loop until the guard turns null.
        QTRY_VERIFY(!guard);  // closed and unloaded
        // A line after the close opens a new window; one the user has not
        // closed outlives the check that made it.
        window->addLine(QStringLiteral("GREŠKA"));
        QPointer<frmStatus> second = visibleStatusForm();
        QVERIFY(second);
        window.reset();
        QVERIFY(second);
        second->close();
        QTRY_VERIFY(!second);
    }

    void recapitulation_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }
    void recapitulation()
    {
        QFETCH(int, lines);
        frmRekapitulacije rek;
        rek.setWindowTitle(QStringLiteral("Rekapitulacija dokumenta broj 12"));
        if (lines > 0) {
            // Money counts ten thousand units to one: 12345000 units are 1234.5, shown as
            // "1.234,50", and 2221000 are shown as "222,10".
            rek.DodajVrednosti(QStringLiteral("Nabavna Vrednost:"), vrk::Money::fromUnits(12345000), QString());
            rek.DodajVrednosti(QStringLiteral("Porez"), vrk::Money::fromUnits(2221000), QStringLiteral("4700"));
        }
        QTimer::singleShot(0, &rek, [&rek] { rek.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
        rek.Prikaz();
        const QAbstractItemModel* m = rek.grid()->viewModel();
        // One empty row follows the entered ones, so no lines give 1 row and two lines give 3.
        // Index (0, 0) therefore exists in both cases.
        QCOMPARE(m->rowCount(), lines + 1);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Iznos"));
        if (lines > 0) {
            QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Nabavna Vrednost:"));
            QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("1.234,50"));
            QCOMPARE(m->index(0, 2).data().toString(), QString());
            QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("222,10"));
            QCOMPARE(m->index(1, 2).data().toString(), QStringLiteral("4700"));
        }
        QCOMPARE(m->index(lines, 0).data().toString(), QString());
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    }
};

VRK_TEST_MAIN(TstLists)
#include "tst_lists.moc"
