// Dialogs around printing, headless: the print-options dialog's boxes, its
// confirmation by button and by Enter, and Esc that prints nothing.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"
#include "reports/window/frmPdf.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

using namespace vrk::reports;

namespace {
// Writes the six boxes as a string with box 0 first, so one comparison covers them all and a
// failure shows which one differs.
QString stanja(const frmOpc& f)
{
    QString s;
    for (int i = 0; i < 6; ++i)
        s += f.chk(i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
// The PDF dialog driven by one button once it shows.
bool pdf(frmIzvestaji& izv, const QString& ime, const QString& dugme, QString* zapisano = nullptr)
{
    frmPdf f;
    // The timer is set before the dialog opens and fires inside the dialog's own event loop, while
    // Prikaz is still waiting. Code placed after that call would run too late to press anything.
    QTimer::singleShot(0, &f, [&] {
        // Unticked so that a successful save does not go on to open the PDF.
        f.findChild<QCheckBox*>(QStringLiteral("chkOtvoriPDF"))->setChecked(false);
        f.findChild<QPushButton*>(dugme)->click();
        // A click that fails to save leaves the dialog open, and the wait would never end.
        // Rejecting it here turns that case into a false result.
        if (f.isVisible())
            f.reject();
    });
    const bool ok = f.Prikaz(ime, &izv);
    // Read after the dialog has closed, when the name holds any change made on saving, such as an
    // added extension.
    if (zapisano)
        *zapisano = f.ImeFajla;
    return ok;
}
} // namespace

// Drives the dialogs through timers, since showing one blocks the test until it closes. The
// temporary folder stands in for the user's own data and settings folders.
class TstReportDialogs : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Runs once before the other tests, so that nothing they do reads or changes the settings
        // of the person running them.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }

    void printOptions_data()
    {
        // The first column picks the way the dialog is closed, the second says whether that counts
        // as a confirmation.
        QTest::addColumn<QString>("kako");
        QTest::addColumn<bool>("potvrdjeno");
        QTest::newRow("Štampa at once") << QStringLiteral("dugme") << true;
        QTest::newRow("Enter in a box, then Enter") << QStringLiteral("enter") << true;
        QTest::newRow("Esc") << QStringLiteral("esc") << false;
        QTest::newRow("Odustani") << QStringLiteral("odustani") << false;
    }
    void printOptions()
    {
        QFETCH(QString, kako);
        QFETCH(bool, potvrdjeno);
        frmOpc f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Opcije prikaza"));
        QTimer::singleShot(0, &f, [&] {
            auto* stampa = f.findChild<QPushButton*>(QStringLiteral("comStampa"));
            if (kako == QLatin1String("dugme")) {
                stampa->click();
            } else if (kako == QLatin1String("enter")) {
                f.chk(2)->setFocus();
                QTest::keyClick(f.chk(2), Qt::Key_Return);
                // The first Enter only moves from the box to the print button, leaving the dialog
                // open; the second one confirms.
                QCOMPARE(f.focusWidget(), stampa);
                QTest::keyClick(stampa, Qt::Key_Return);
            } else if (kako == QLatin1String("esc")) {
                QTest::keyClick(&f, Qt::Key_Escape);
            } else {
                f.findChild<QPushButton*>(QStringLiteral("comExit"))->click();
            }
            if (f.isVisible())
                f.reject();  // keeps a failed step from hanging the run
        });
        f.Prikaz();
        QCOMPARE(f.bModalResult, potvrdjeno);
        // Boxes 0, 3 and 4 are ticked from the start and must stay so however the dialog is
        // closed. In the Enter case this also shows that the key did not tick box 2.
        QCOMPARE(stanja(f), QStringLiteral("100110"));
    }

    void pdfFileNames_data()
    {
        // Columns: the name as typed, the button pressed, and the file name expected on disk.
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("fajl");
        QTest::newRow("extension added") << "izvod" << "btnSnimi" << "izvod.pdf";
        QTest::newRow("upper-case extension kept") << "izvod.PDF" << "btnSnimi" << "izvod.PDF";
        QTest::newRow("extension typed") << "izvod.pdf" << "btnSnimi" << "izvod.pdf";
        QTest::newRow("Email drops spaces of the name") << "moj izvod" << "btnEmail" << "mojizvod.pdf";
    }
    void pdfFileNames()
    {
        QFETCH(QString, kucano);
        QFETCH(QString, dugme);
        QFETCH(QString, fajl);
        vrk::test::ScriptedMessageService poruke;
        QTemporaryDir dir;
        // The folder name has a space on purpose. Email turns "moj izvod" into "mojizvod.pdf", but
        // the space in the folder must remain or the path would lead nowhere.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sa razmakom")));
        const QString folder = dir.filePath(QStringLiteral("sa razmakom")) + QLatin1Char('/');
        // Set before the table is printed, because the document takes its author from the
        // signed-in user.
        vrk::app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        vrk::ArrayModel model;
        model.redim(0, 1, 0, 1);
        model.setValue(0, 0, QStringLiteral("Stavka"));
        vrk::DataGrid grid;
        grid.setModel(&model);
        frmIzvestaji izv;
        izv.PrintTable(&grid, QStringLiteral("Izvod"), true, 0, QString());
        QString zapisano;
        QVERIFY(pdf(izv, folder + kucano, dugme, &zapisano));
        QCOMPARE(zapisano, folder + fajl);
        QVERIFY(QFileInfo::exists(folder + fajl));
        // Exactly one file may exist, so a second copy under the name as typed would be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
        const Document& doc = *izv.document();
        QCOMPARE(doc.title, QStringLiteral("Izvod"));
        QCOMPARE(doc.author, QStringLiteral("Petar Petrović"));
        QVERIFY(doc.creator.endsWith(QLatin1String(" Knjigovodstveni program")));
    }

    // Izlaz writes nothing; a folder that does not exist keeps the dialog
    // open without a file.
    void pdfNothingWritten()
    {
        vrk::test::ScriptedMessageService poruke;
        QTemporaryDir dir;
        frmIzvestaji izv;
        vrk::ArrayModel model;
        model.redim(0, 0, 0, 0);
        vrk::DataGrid grid;
        grid.setModel(&model);
        izv.PrintTable(&grid, QStringLiteral("Izvod"), true, 0, QString());
        QVERIFY(!pdf(izv, dir.filePath(QStringLiteral("izvod")), QStringLiteral("btnCancel")));
        // The folder "nema" does not exist, so saving fails and the dialog stays open; the helper
        // then rejects it, which gives false.
        QVERIFY(!pdf(izv, dir.filePath(QStringLiteral("nema/izvod")), QStringLiteral("btnSnimi")));
        // Folders are listed as well as files, so creating the missing folder on the way would
        // also fail the test.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(poruke.shown().isEmpty());
    }
};

VRK_TEST_MAIN(TstReportDialogs)
#include "tst_reportDialogs.moc"
