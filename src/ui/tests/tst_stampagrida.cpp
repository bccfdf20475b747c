// Printing a grid through its own print engine: pages, title and footer,
// the preview window's texts, and the grid's look afterwards, also when
// the printer fails.
#include "testsupport/TestMain.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridPrintPreview.h"
#include "platform/grid/GridPrinter.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/grid/MojModulGrid.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

using namespace vrk;

namespace {
// Letters outside Latin-1 are included so that the comparisons of page header and window title
// also show that they arrive unchanged.
const QString kNaslov = QStringLiteral("Trgovačka knjiga č ć š ž đ");

// Counts the page objects in the raw file. A file that cannot be opened gives -1, which no page
// count can equal.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The character after "Page" must not be an s: "/Type /Page" followed by a line break counts,
    // while "/Type /Pages", the node that groups the pages, does not.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}
}

// Each test starts from a fresh grid of 60 rows whose first column has its own colours and font
// and whose third is hidden. Printing changes the look of the grid for a while, so the tests
// compare it afterwards with the values set in init(). The printer is steered through a setup
// callback shared by all GridPrinter objects, which cleanup() removes again.
class TstStampaGrida : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before the grid, which is given its address, so that the grid is destroyed first.
    ArrayModel m_rows;
    std::unique_ptr<DataGrid> m_grid;

    QString pdf() const { return m_dir.filePath(QStringLiteral("grid.pdf")); }
    void toPdf(const QString& path)
    {
        // The path is captured by value because the callback runs later, when the printer is being
        // set up.
        GridPrinter::setPrinterSetup([path](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
        });
    }

private slots:
    void init()
    {
        // Both bounds are inclusive: 0 to 59 and 0 to 2 make 60 rows and 3 columns.
        m_rows.redim(0, 59, 0, 2);
        for (int r = 0; r < 60; ++r) {
            m_rows.setValue(r, 0, QStringLiteral("Dokument %1").arg(r + 1));
            m_rows.setValue(r, 1, r * 10.5);
            m_rows.setValue(r, 2, QStringLiteral("skriveno"));
        }
        m_grid = std::make_unique<DataGrid>();
        m_grid->setModel(&m_rows);
        m_grid->column(2)->setVisible(false);
        // Column 0 gets a look of its own while column 1 stays untouched, so restoring can be
        // checked for set and for unset values.
        DataGridColumn* c = m_grid->column(0);
        c->setBackColor(Qt::darkBlue);
        c->setForeColor(Qt::white);
        c->setHeadBackColor(Qt::yellow);
        c->setHeadForeColor(Qt::red);
        QFont f = m_grid->font();
        f.setPointSizeF(8.25);
        c->setFont(f);
        // A file left by an earlier test would otherwise be counted as the result of this one.
        QFile::remove(pdf());
    }
    void cleanup()
    {
        // The callback may hold references to locals of the finished test, so it must not stay
        // behind.
        GridPrinter::setPrinterSetup(nullptr);
        m_grid.reset();
    }

    void pagesWithTitleAndFooter()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        GridPrinter p(m_grid.get());
        p.setPageHeader(kNaslov);
        // In the footer \p becomes the page number and \P the number of pages: the first of two
        // pages reads "Strana 1 od 2".
        p.setPageFooter(QStringLiteral("Strana \\p od \\P"));
        p.setMargins(570, 850, 570, 850);
        const QList<GridPrinter::Page> pages = p.pages(printer);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).footer, QStringLiteral("Strana 1 od 2"));
        QCOMPARE(pages.at(1).footer, QStringLiteral("Strana 2 od 2"));
        QCOMPARE(pages.at(1).header, kNaslov);
        // Headings on every page, the hidden column left out, every row once.
        QCOMPARE(pages.at(1).captions.size(), 2);
        // The counts of both pages must add up to the 60 rows, so none is lost or repeated at the
        // page break.
        QCOMPARE(pages.at(0).rows.size() + pages.at(1).rows.size(), 60);
        QCOMPARE(pages.at(1).rows.last().first(), QStringLiteral("Dokument 60"));
        // Landscape holds fewer rows on a page.
        p.setLandscape(true);
        QVERIFY(p.pages(printer).first().rows.size() < pages.first().rows.size());
    }

    void printsAtOnceAndRestoresTheLook()
    {
        test::ScriptedMessageService msg;
        const QString path = pdf();
        QColor duringPrint;
        // The callback runs in the middle of StampajGrid, which makes it the place to see the
        // colour the grid has while printing.
        GridPrinter::setPrinterSetup([&](QPrinter& p) {
            duringPrint = m_grid->column(0)->backColor();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
        });
        qint16 copies = 2;
        MojModulGrid::StampajGrid(m_grid.get(), kNaslov, false, copies);
        QVERIFY(msg.texts().isEmpty());
        QCOMPARE(duringPrint, QColor(Qt::white));
        // Two copies were asked for, yet the file has the two pages of a single pass, not four.
        QCOMPARE(pdfPages(path), 2);
        DataGridColumn* c = m_grid->column(0);
        QCOMPARE(c->backColor(), QColor(Qt::darkBlue));
        QCOMPARE(c->foreColor(), QColor(Qt::white));
        QCOMPARE(c->headBackColor(), QColor(Qt::yellow));
        QCOMPARE(c->headForeColor(), QColor(Qt::red));
        QCOMPARE(c->font().pointSizeF(), 8.25);
        // This column never had a colour. It must go back to unset, not to the white used for
        // printing.
        QVERIFY(!m_grid->column(1)->backColor().isValid());
    }

    void failedPrintTellsAndRestores()
    {
        test::ScriptedMessageService msg;
        // The folders do not exist, so the file cannot be created and printing fails.
        toPdf(m_dir.filePath(QStringLiteral("nema/takve/fascikle/grid.pdf")));
        qint16 copies = 0;
        MojModulGrid::StampajGrid(m_grid.get(), kNaslov, false, copies);
        QCOMPARE(msg.texts().size(), 1);
        // Just the fixed beginning is compared; what follows the line break is left open.
        QVERIFY(msg.texts().constFirst().startsWith(
            QStringLiteral("Greška u inicijalizaciji štampača. Tabelu nije moguće odštampati.\n")));
        QCOMPARE(m_grid->column(0)->backColor(), QColor(Qt::darkBlue));
        QCOMPARE(m_grid->column(0)->headForeColor(), QColor(Qt::red));
        QCOMPARE(m_grid->column(0)->font().pointSizeF(), 8.25);
    }

    void previewWindow()
    {
        test::ScriptedMessageService msg;
        toPdf(pdf());
        QString caption;
        bool maximized = false;
        int pageCount = 0;
        QStringList menus, tips;
        // StampajGrid does not return while the preview is open, so the window is examined from a
        // timer that runs in its event loop.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<GridPrintPreview*>(QApplication::activeModalWidget());
            QVERIFY(w);
            caption = w->windowTitle();
            maximized = w->windowState() & Qt::WindowMaximized;
            // Has the pages laid out now; the count read next could otherwise come too early.
            w->previewWidget()->updatePreview();
            pageCount = w->previewWidget()->pageCount();
            for (QMenu* m : w->findChildren<QMenu*>())
                menus << m->title();
            for (QAction* a : w->findChild<QToolBar*>()->actions())
                if (!a->toolTip().isEmpty())
                    tips << a->toolTip();
            // Ends the preview, so that StampajGrid can return and put the look of the grid back.
            w->accept();
        });
        qint16 copies = 0;
        MojModulGrid::StampajGrid(m_grid.get(), kNaslov, true, copies);
        QCOMPARE(caption, kNaslov);
        QVERIFY(maximized);
        QCOMPARE(pageCount, 2);
        QVERIFY(menus.contains(QStringLiteral("&Stampa")) && menus.contains(QStringLiteral("Pre&gled")));
        QVERIFY(tips.contains(QStringLiteral("Prva strana")) && tips.contains(QStringLiteral("Poslednja strana")));
        QVERIFY(msg.texts().isEmpty());
        QCOMPARE(m_grid->column(0)->backColor(), QColor(Qt::darkBlue));
    }
};

VRK_TEST_MAIN(TstStampaGrida)
#include "tst_stampagrida.moc"
