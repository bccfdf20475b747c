// The report window's preview, headless: page and zoom commands with their
// enabled states and status texts, typed page and zoom, finding text,
// saving and reopening the preview document, the browse-window export,
// keys while a long report renders and when it is done.
#include "testsupport/TestMain.h"
#include "core/settings/IzvozniFolder.h"
#include "db/RunState.h"
#include "reports/engine/Document.h"
#include "reports/engine/PreviewFile.h"
#include "reports/engine/Report.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace vrk;
using namespace vrk::reports;

namespace {

// A document of n pages, each with its number and one word to find.
void napuni(Document& doc, int n)
{
    // The document is emptied before the font is looked up, so the index taken below belongs to
    // the font list the new pages will use. It also lets a filled document be filled again.
    doc.clear();
    PageFont f;
    f.family = QStringLiteral("DejaVu Sans");
    const int font = doc.fontIndex(f);
    for (int i = 0; i < n; ++i) {
        Page p;
        p.width = 11906;
        p.height = 16838;
        PageItem t;
        t.kind = PageItem::Text;
        t.font = font;
        t.rect = QRectF(1440, 1440, 4000, 300);
        // The second page gets the words the search tests look for, the others their number: n = 3
        // gives "Strana 1", "Traženi iznos", "Strana 3". With n = 1 there is nothing to find.
        t.text = i == 1 ? QStringLiteral("Traženi iznos") : QStringLiteral("Strana %1").arg(i + 1);
        p.items.push_back(t);
        doc.pages.push_back(std::move(p));
    }
}

// Counts the marks on every page by adding each comparison as 0 or 1. The find test uses it to
// tell how many hits were written into the document.
int oznake(const Document& doc)
{
    int n = 0;
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            n += i.kind == PageItem::Mark;
    return n;
}

// Looks the button up by object name. findChild gives null for an unknown name and the callers
// dereference the result at once, so the names used here must match those the form sets.
QToolButton* dugme(frmIzvestaji& f, const QString& ime)
{
    return f.findChild<QToolButton*>(ime);
}

} // namespace

// Each test builds its own form, fills the form's document by hand or renders into it, and then
// works through the same commands, buttons and keys a user has. What the form asks or reports goes
// through the scripted message service, which answers in place of a person.
class TstReportPreview : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Exists from init to cleanup of one test function. An answer has to be queued before the
    // command that asks for it.
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

private slots:
    void initTestCase()
    {
        // Set before any form exists, so that paths taken from these variables lie in the
        // temporary directory and not in the user's home.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        db::runState().PutBaze = m_dir.filePath(QStringLiteral("deljeno"));
        // QFile does not create directories, and a later test writes its report definition into
        // this folder.
        QDir().mkpath(db::runState().PutBaze);
    }
    // A new service for each test function, so recorded messages and unused answers of one test
    // cannot reach the next.
    void init() { m_poruke = std::make_unique<test::ScriptedMessageService>(); }
    void cleanup() { m_poruke.reset(); }

    void pageCommandsAtBothEnds()
    {
        frmIzvestaji f;
        napuni(*f.document(), 4);
        f.prikaziDokument();
        QCOMPARE(f.panel(2), QStringLiteral("Strana 1 od 4"));
        // The argument is the number in the button's name: 0 goes to the first page, 1 one back, 3
        // to the last. Number 2, one forward, is driven through its button below.
        f.PomeriStranu(3);
        QCOMPARE(f.pregled()->page(), 4);
        QVERIFY(!dugme(f, QStringLiteral("cmdPage_2"))->isEnabled());
        QVERIFY(!dugme(f, QStringLiteral("cmdPage_3"))->isEnabled());
        QVERIFY(dugme(f, QStringLiteral("cmdPage_0"))->isEnabled());
        f.PomeriStranu(0);
        QCOMPARE(f.panel(2), QStringLiteral("Strana 1 od 4"));
        QVERIFY(!dugme(f, QStringLiteral("cmdPage_0"))->isEnabled());
        QVERIFY(!dugme(f, QStringLiteral("cmdPage_1"))->isEnabled());
        QVERIFY(dugme(f, QStringLiteral("cmdPage_3"))->isEnabled());
        // Three clicks lead from page 1 to 4. Qt ignores click() on a disabled button, so this
        // also proves that the button stayed enabled on pages 2 and 3.
        for (int i = 0; i < 3; ++i)
            dugme(f, QStringLiteral("cmdPage_2"))->click();
        QCOMPARE(f.pregled()->page(), 4);
        QVERIFY(!dugme(f, QStringLiteral("cmdPage_2"))->isEnabled());
        f.PomeriStranu(1);
        QCOMPARE(f.pregled()->page(), 3);
        QVERIFY(dugme(f, QStringLiteral("cmdPage_2"))->isEnabled());
        // The page never leaves the document.
        f.PomeriStranu(1), f.PomeriStranu(1), f.PomeriStranu(1);
        // From page 3 the three steps back give 2, 1 and 1 again.
        QCOMPARE(f.pregled()->page(), 1);
    }

    // A preview opened from a modal dialog (a voucher's, the labels')
    // takes clicks at once and is the active window, and stays in front
    // when the dialog closes; opened from no dialog it is not modal.
    void previewFromAModalDialogIsInFront()
    {
        QWidget glavni;
        glavni.show();
        // The main window has to be active first, otherwise the later check could not tell whether
        // closing the dialog hands the activation back to it.
        QVERIFY(QTest::qWaitForWindowActive(&glavni));
        frmIzvestaji f;
        napuni(*f.document(), 1);
        f.prikaziDokument();
        QDialog dijalog(&glavni);
        bool modalnoIznad = false;
        bool aktivan = false;
        // exec() below does not return until the dialog closes, so the work is queued beforehand
        // and runs inside the dialog's own event loop. The results go into variables because a
        // failed QVERIFY in the lambda would leave just the lambda.
        QTimer::singleShot(0, &dijalog, [&] {
            f.prikazi();
            // Qt delivers input to the topmost modal window, so the preview must be that window
            // while the dialog is still open; otherwise the dialog would block its clicks.
            modalnoIznad = QApplication::activeModalWidget() == &f;
            aktivan = QTest::qWaitForWindowActive(&f);
            dijalog.accept();
        });
        dijalog.exec();
        QVERIFY(modalnoIznad);
        QVERIFY(aktivan);
        // A fixed wait, because the check is that the preview stays active. Waiting for it to
        // become active would return at once and miss an activation that moves away a little
        // later.
        QTest::qWait(400);
        QCOMPARE(QApplication::activeWindow(), &f);
        f.close();
        // By now the dialog has ended and the first preview is closed, so this one opens with no
        // modal window around it.
        frmIzvestaji bez;
        napuni(*bez.document(), 1);
        bez.prikaziDokument();
        bez.prikazi();
        QVERIFY(!bez.isModal());
        QVERIFY(QTest::qWaitForWindowActive(&bez));
    }

    void typedPage()
    {
        frmIzvestaji jedna;
        napuni(*jedna.document(), 1);
        jedna.prikaziDokument();
        // With a single page there is nothing to choose, so the command returns without asking. No
        // answer is queued for it.
        jedna.IzaberiStranu();
        QVERIFY(m_poruke->shown().isEmpty());

        frmIzvestaji f;
        napuni(*f.document(), 5);
        f.prikaziDokument();
        m_poruke->answerText(QStringLiteral("3"));
        f.IzaberiStranu();
        QCOMPARE(m_poruke->titles(), QStringList{QStringLiteral("Pregled izabrane strane")});
        QCOMPARE(f.pregled()->page(), 3);
        QCOMPARE(f.panel(2), QStringLiteral("Strana 3 od 5"));
        // Text that is no number, a page past the fifth and an empty answer each leave the page at
        // 3, where the accepted answer put it.
        for (const QString& los : {QStringLiteral("abc"), QStringLiteral("9"), QString()}) {
            m_poruke->answerText(los);
            f.IzaberiStranu();
            QCOMPARE(f.pregled()->page(), 3);
        }
    }

    void zoom()
    {
        frmIzvestaji f;
        napuni(*f.document(), 2);
        f.prikaziDokument();
        // A fixed percentage to start from, since a fitting mode would make the zoom depend on the
        // size of the window.
        f.pregled()->setZoom(100);
        f.PromeniZum(0);
        QCOMPARE(f.pregled()->zoom(), 100 + f.pregled()->zoomStep());
        QCOMPARE(f.panel(3), QStringLiteral("Pogled %1%").arg(100 + f.pregled()->zoomStep()));
        // Two steps down from 100 plus one step end at 100 minus one step.
        f.PromeniZum(1);
        f.PromeniZum(1);
        QCOMPARE(f.pregled()->zoom(), 100 - f.pregled()->zoomStep());
        f.PromeniZum(2);
        QCOMPARE(f.pregled()->zoomMode(), PreviewWidget::ZoomMode::FitPage);

        // Numbers outside the range are clamped and not refused: 999 gives the maximum and 1 the
        // minimum, both as reported by the preview itself.
        m_poruke->answerText(QStringLiteral("999"));
        f.IzaberiZum();
        QCOMPARE(m_poruke->titles().last(), QStringLiteral("Pogled strane"));
        QCOMPARE(f.pregled()->zoom(), f.pregled()->zoomMax());
        m_poruke->answerText(QStringLiteral("1"));
        f.IzaberiZum();
        QCOMPARE(f.pregled()->zoom(), f.pregled()->zoomMin());
        // An answer that is no number selects fitting to the width. This differs from the typed
        // page, where such an answer changes nothing.
        m_poruke->answerText(QStringLiteral("slova"));
        f.IzaberiZum();
        QCOMPARE(f.pregled()->zoomMode(), PreviewWidget::ZoomMode::FitWidth);
        // Keys of the preview: + and - zoom, * fits the page.
        f.pregled()->setZoom(100);
        QTest::keyClick(f.pregled(), Qt::Key_Plus, Qt::NoModifier);
        QCOMPARE(f.pregled()->zoom(), 100 + f.pregled()->zoomStep());
        QTest::keyClick(f.pregled(), Qt::Key_Asterisk, Qt::NoModifier);
        QCOMPARE(f.pregled()->zoomMode(), PreviewWidget::ZoomMode::FitPage);
    }

    void findText()
    {
        frmIzvestaji f;
        napuni(*f.document(), 3);
        f.prikaziDokument();
        // A search without a hit shows two messages, the question and then the notice with the
        // text searched for, and it leaves no mark in the document.
        m_poruke->answerText(QStringLiteral("nema ovoga"));
        f.Trazi();
        QCOMPARE(m_poruke->texts(), (QStringList{QStringLiteral("Unesite tekst koji tražite u dokumentu"),
                                                 QStringLiteral("Tekst 'nema ovoga' nije pronađen u ovom dokumentu.")}));
        QCOMPARE(oznake(*f.document()), 0);
        // Drops the recorded messages, so the titles compared below come from the two successful
        // searches alone.
        m_poruke->clear();
        // Typed in lower case while the page has "Traženi", so the search must ignore case, also
        // for the letter ž.
        m_poruke->answerText(QStringLiteral("traženi"));
        f.Trazi();
        m_poruke->answerText(QStringLiteral("iznos"));
        f.Trazi();
        // Two questions and no notice, as both searches found their text.
        QCOMPARE(m_poruke->titles(), (QStringList{QStringLiteral("Traženje"), QStringLiteral("Traženje")}));
        // Both hits are on page 2, and the second search adds its mark to the first one's: 1 + 1 =
        // 2.
        QCOMPARE(oznake(*f.document()), 2);
        QCOMPARE(f.pregled()->page(), 2);
        QCOMPARE(f.panel(2), QStringLiteral("Strana 2 od 3"));
        // Cancel writes nothing and finds nothing.
        m_poruke->answerText(QString(), false);
        f.Trazi();
        QCOMPARE(oznake(*f.document()), 2);
    }

    void saveAndOpenThePreviewDocument()
    {
        const QString ime = m_dir.filePath(QStringLiteral("pregled"));
        frmIzvestaji f;
        f.setImeIzvestaja(QStringLiteral("Kartica"));
        napuni(*f.document(), 3);
        f.prikaziDokument();
        // The name is answered without an extension; the command adds the one for its format. The
        // numbers given to mnuPrint are the positions in the menu that menus() checks: 3 RTF, 5
        // HTML, 7 save, 8 open.
        m_poruke->answerText(ime);
        f.mnuPrint(7);
        QCOMPARE(m_poruke->shown().first().title, QStringLiteral("Snimanje izveštaja"));
        QVERIFY(QFile::exists(ime + QStringLiteral(".vsp")));
        // Cancel in the box writes nothing.
        m_poruke->answerText(QString(), false);
        f.mnuPrint(3);
        QVERIFY(!QFile::exists(ime + QStringLiteral(".rtf")));
        m_poruke->answerText(ime);
        f.mnuPrint(5);
        QVERIFY(QFile::exists(ime + QStringLiteral(".htm")));

        // A second form with a document of its own, so the three pages found in it can have come
        // from nowhere but the file.
        frmIzvestaji g;
        g.setImeIzvestaja(QStringLiteral("Kartica"));
        m_poruke->clear();
        m_poruke->answerText(ime + QStringLiteral(".vsp"));
        g.mnuPrint(8);
        QCOMPARE(m_poruke->shown().first().title, QStringLiteral("Otvaranje izveštaja"));
        QCOMPARE(g.pregled()->pageCount(), 3);
        // Index 1 is the second page. Its text has a ž, so this also shows that letters outside
        // ASCII survive writing and reading.
        QCOMPARE(g.document()->pages[1].items.front().text, QStringLiteral("Traženi iznos"));

        // A file that is no preview document leaves the shown one, quietly.
        QFile los(m_dir.filePath(QStringLiteral("los.vsp")));
        QVERIFY(los.open(QIODevice::WriteOnly));
        los.write("nije izveštaj");
        // Closing writes out the buffered bytes before the form opens the file.
        los.close();
        m_poruke->clear();
        m_poruke->answerText(los.fileName());
        g.mnuPrint(8);
        QCOMPARE(g.pregled()->pageCount(), 3);
        QCOMPARE(m_poruke->shown().size(), 1);  // only the name was asked
    }

    void pdfFromThePreview()
    {
        frmIzvestaji f;
        f.setImeIzvestaja(QStringLiteral("Kartica"));
        napuni(*f.document(), 2);
        f.prikaziDokument();
        QString predlozeno;
        // The export command shows a modal dialog and returns after it closes. The zero timer is
        // started first and fires inside that dialog's loop, where it plays the user.
        QTimer::singleShot(0, &f, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Read before the click, as the dialog may be gone once it has saved.
            predlozeno = d->findChild<QLineEdit*>(QStringLiteral("txtFajl"))->text();
            d->findChild<QCheckBox*>(QStringLiteral("chkOtvoriPDF"))->setChecked(false);
            d->findChild<QPushButton*>(QStringLiteral("btnSnimi"))->click();
        });
        f.mnuPrint(4);
        // The proposed name is the export folder plus the report's name, without ".pdf"; the
        // extension appears on the written file and in the message.
        QCOMPARE(predlozeno, QDir(app::IzvozniFolder()).filePath(QStringLiteral("Kartica")));
        QVERIFY(QFile::exists(predlozeno + QStringLiteral(".pdf")));
        QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Izveštaj izvezen u fajl: ") + predlozeno + QStringLiteral(".pdf")});
    }

    void browseWindowNeedsData()
    {
        frmIzvestaji f;
        // The page is made by hand and no report was run, so there are no records to export and
        // the command answers with its refusal.
        napuni(*f.document(), 1);
        f.prikaziDokument();
        f.mnuPrint(6);
        QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Nije moguce izvoziti ovaj izvestaj")});
    }

    void keysAndExitWhileALongReportRenders()
    {
        auto baza = test::TestDatabase::create(1);
        auto& c = baza->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Brojevi (N INTEGER)")));
        // The recursive query counts from 1 to 500, one row for each number.
        QVERIFY(c.execute(QStringLiteral("WITH RECURSIVE b(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM b WHERE n < 500) "
                                         "INSERT INTO Brojevi SELECT n FROM b")));
        // A plain pointer to a connection owned by the local database object. It is set back to
        // null at the end, before that object is destroyed.
        db::runState().conBaza = &c;
        QFile def(QDir(db::runState().PutBaze).filePath(QStringLiteral("Dugacak.xml")));
        QVERIFY(def.open(QIODevice::WriteOnly));
        // A detail section 13000 high around a field 200 high spreads the 500 rows over many
        // pages, so the rendering is far from done when page 3 is reached.
        def.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<reports version="1">
  <report name="Dugacak"><data><source>SELECT N FROM Brojevi ORDER BY N</source></data>
    <section kind="detail" height="13000"><field value="N" left="0" top="0" width="900" height="200"/></section></report>
</reports>)");
        def.close();

        frmIzvestaji f;
        f.Ekran = true;
        f.Ucitaj(QStringLiteral("Dugacak"), nullptr, {}, QStringLiteral("Dugacak.xml"), false);
        QVERIFY(f.bUcitan);
        QString natpisUToku;
        // The signal is delivered directly, in the middle of rendering. That is the one moment
        // when the button's caption during the run can be read and a key pressed, since Prikaz
        // returns after the rendering has ended.
        connect(f.vsr(), &Report::page, &f, [&](int strana) {
            if (strana == 3) {
                natpisUToku = dugme(f, QStringLiteral("cmdStop"))->text();
                QTest::keyClick(f.pregled(), Qt::Key_Escape);
            }
        });
        f.Prikaz(QStringLiteral("Dugacak"));
        QCOMPARE(natpisUToku, QStringLiteral("Stop"));
        QVERIFY(f.isVisible());
        // Escape during the run stops the rendering and leaves the window open with the pages made
        // so far.
        QVERIFY(!f.document()->complete);
        // The key comes at page 3 and the limit is 10, so the rendering may finish a few more
        // pages before it notices the stop.
        QVERIFY(f.pregled()->pageCount() < 10);
        QCOMPARE(dugme(f, QStringLiteral("cmdStop"))->text(), QStringLiteral("&Izlaz"));
        // The same key now closes the window, because nothing is being rendered any more.
        QTest::keyClick(f.pregled(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        db::runState().conBaza = nullptr;
    }

    void printKeyAndStatusTexts()
    {
        int puta = 0;
        bool saDijalogom = false;
        // The replacement is static and so serves every form, and it holds references to the two
        // locals above. It must be taken out again before this function returns.
        frmIzvestaji::postaviStampac([&](const Document&, int, bool dijalog) {
            ++puta;
            saDijalogom = dijalog;
            return true;
        });
        frmIzvestaji f;
        napuni(*f.document(), 2);
        f.prikaziDokument();
        QTest::keyClick(f.pregled(), Qt::Key_S, Qt::NoModifier, -1);
        QCOMPARE(puta, 1);
        // The flag is the third argument the form hands to the printing function: the S key asks
        // for printing with the dialog.
        QVERIFY(saDijalogom);
        f.findChild<QAction*>(QStringLiteral("mnuStampa"))->trigger();
        QCOMPARE(puta, 2);
        frmIzvestaji::postaviStampac(nullptr);

        // A widget gets the keyboard focus when its window is shown, so the window must be on
        // screen before the status text of a focused button can be tested.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        dugme(f, QStringLiteral("cmdZoom_1"))->setFocus();
        // The text follows the focus through the event loop, so the comparison is repeated until
        // it holds or times out.
        QTRY_COMPARE(f.panel(1), QStringLiteral("Smanji pogled"));
        // Whole-number division: 6700 / 15 gives 446 and 3500 / 15 gives 233.
        QCOMPARE(f.minimumSize(), QSize(6700 / 15, 3500 / 15));
        QTest::keyClick(f.pregled(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    void menus()
    {
        frmIzvestaji f;
        // The position in the list is the number in the action's name, so the order matters. The
        // empty texts at 2 and 9 are the separators, which take up a number as well.
        const QStringList stampa = {QStringLiteral("P&odesi stampac"), QStringLiteral("Stam&pa"), QString(),
                                    QStringLiteral("Snimi kao RTF - &Word dokument"),
                                    QStringLiteral("Snimi kao PDF - &Acrobat dokument"),
                                    QStringLiteral("Snimi kao HTML - web stranu za internet"),
                                    QStringLiteral("Snimi kao Excel dokumen"), QStringLiteral("Snimi izveštaj"),
                                    QStringLiteral("Otvori izveštaj"), QString(), QStringLiteral("&Izlaz")};
        for (int i = 0; i < stampa.size(); ++i)
            QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuPrint_%1").arg(i))->text(), stampa.at(i));
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuPrint_1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuPage_0"))->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuPage_3"))->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuTrazi"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        QCOMPARE(dugme(f, QStringLiteral("cmdPage_0"))->toolTip(), QStringLiteral("Prva strana u pregledu"));
        QCOMPARE(dugme(f, QStringLiteral("cmdZoom_2"))->toolTip(), QStringLiteral("Smesti celu stranu po širini"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
VRK_TEST_MAIN(TstReportPreview)
#include "tst_reportPreview.moc"
