// What happens to a rendered document: the preview (pages, zoom, search
// marks), the saved preview file and its rejection of other files, printing
// through a printer, HTML and RTF files.
#include "testsupport/TestMain.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PreviewFile.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/RowSource.h"
#include "reports/engine/TextMetrics.h"
#include "reports/preview/PreviewWidget.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

using namespace vrk;
using namespace vrk::reports;

namespace {

// A report over rows handed in, with texts worth escaping and letters
// beyond ASCII, a picture, a barcode, lines and boxes: every kind of item.
std::shared_ptr<Document> renderSample(int rows)
{
    // The XML parser undoes one level of escaping, so the report itself holds real angle brackets,
    // an ampersand and quotes. A writer that copies them out raw is caught by the HTML test.
    const QByteArray xml = R"(<reports version="1"><report name="T" title="Probni &lt;naslov&gt;" author="Ana Đurić">
      <page paper="A5" marginLeft="10mm" marginTop="10mm" marginRight="10mm" marginBottom="10mm"/>
      <section kind="pageHeader" height="400">
        <field name="Naslov" text="Naslov &lt;b&gt; &amp; &quot;navodnici&quot;" left="0" top="0" width="5000" height="300" bold="true" border="all" backColor="#eeeeee"/>
        <field value="=&quot;Strana &quot; &amp; Page &amp; &quot; od &quot; &amp; Pages" left="5000" top="0" width="2500" height="300" align="right"/>
      </section>
      <section kind="detail" height="300">
        <field value="Broj" left="0" top="0" width="800" height="280" align="right"/>
        <field value="Tekst" left="900" top="0" width="3000" height="280"/>
        <field value="Kod" barcode="code128" barcodeText="false" left="4000" top="0" width="2500" height="280"/>
        <line left="0" top="290" width="7500" height="0"/>
      </section>
      <section kind="reportFooter" height="600">
        <field picture="logo.png" left="0" top="0" width="1500" height="500"/>
        <field text="Kraj {izveštaja} \ čćžšđ" left="1600" top="0" width="4000" height="300" italic="true"/>
      </section></report></reports>)";
    ReportError error;
    auto r = DefinitionLoader::loadFromText(xml, QStringLiteral("T"), QStringLiteral(VRK_REPORT_DEFINITIONS), &error);
    // The reason goes to the test log, because the caller sees only a null pointer. Tests
    // therefore check the result before they use it.
    if (!r) {
        qWarning("%s", qPrintable(error.message()));
        return nullptr;
    }
    // The column names must match the value names in the detail section, and the cells below
    // follow the same order: number, text, code.
    auto table = std::make_shared<RowTable>(QStringList{QStringLiteral("Broj"), QStringLiteral("Tekst"), QStringLiteral("Kod")});
    // Numbering starts at 1, so row 50 reads "Stavka 50 – šifra" with the code K50. The search
    // test relies on that wording.
    for (int i = 1; i <= rows; ++i)
        table->addRow({i, QStringLiteral("Stavka %1 – šifra").arg(i), QStringLiteral("K%1").arg(i)});
    r->setRowSource(table);
    auto doc = std::make_shared<Document>();
    if (r->render(*doc) != RenderStatus::Done)
        return nullptr;
    return doc;
}

// Adds up the matches over all pages; the comparison gives 0 or 1, which is added straight to the
// count.
int countKind(const Document& d, PageItem::Kind kind)
{
    int n = 0;
    for (const Page& p : d.pages)
        for (const PageItem& i : p.items)
            n += i.kind == kind;
    return n;
}


// One page of texts in every way a box holds them: aligned each way, too
// wide for the box, wrapped, cut by the box height, with line breaks and
// tabs, underlined, and empty.
Document textSample()
{
    Document d;
    // The cases below name these fonts by position: 0 is plain, 1 is larger and bold, 2 is
    // underlined. Adding a font in front would shift them.
    d.fonts.push_back(PageFont{QStringLiteral("DejaVu Sans"), 9});
    d.fonts.push_back(PageFont{QStringLiteral("DejaVu Sans"), 11, true});
    d.fonts.push_back(PageFont{QStringLiteral("DejaVu Sans"), 9, false, false, true});
    Page page;
    // Page sizes and boxes are in twips, 1440 to the inch, so this page is about 3.47 inches wide
    // and 4.86 high.
    page.width = 5000;
    page.height = 7000;
    struct Case
    {
        // Index into the document's font list, not a point size.
        int font;
        // Qt alignment and text flags combined in one integer, as the page item carries them.
        int flags;
        QRectF box;
        QString text;
    };
    const QString longText = QStringLiteral("Dobavljači i kupci iz zemlje – račun 2010, duga rečenica koja se lomi u redove");
    // Boxes are given as left, top, width and height. For example, {100, 1800, 600, 250} runs from
    // 100 to 700 across, far too narrow for the long text on one line.
    const Case cases[] = {
        {0, Qt::AlignLeft | Qt::AlignTop, {100, 100, 2000, 250}, QStringLiteral("Kupci u zemlji")},
        {0, Qt::AlignRight | Qt::AlignTop, {100, 400, 2000, 250}, QStringLiteral("1.234.567,89")},
        {1, Qt::AlignHCenter | Qt::AlignVCenter, {100, 700, 2000, 400}, QStringLiteral("Nalog za knjiženje")},
        {0, Qt::AlignRight | Qt::AlignBottom, {100, 1200, 2000, 500}, QStringLiteral("0.00")},
        {0, Qt::AlignLeft | Qt::AlignVCenter, {100, 1800, 600, 250}, longText},
        {0, Qt::AlignRight | Qt::AlignVCenter, {2200, 1800, 600, 250}, longText},
        {0, Qt::AlignLeft | Qt::TextWordWrap, {100, 2200, 1500, 900}, longText},
        {0, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, {1700, 2200, 1500, 900}, longText},
        {0, Qt::AlignLeft | Qt::TextWordWrap, {100, 3200, 1500, 300}, longText},
        {0, Qt::AlignLeft | Qt::TextWordWrap | Qt::TextDontClip, {1700, 3200, 1500, 300}, longText},
        {0, Qt::AlignLeft, {100, 4400, 2000, 600}, QStringLiteral("Prvi red\nDrugi red")},
        {0, Qt::AlignLeft, {2200, 4400, 2000, 300}, QStringLiteral("Kolona\tposle tabulatora")},
        {2, Qt::AlignLeft, {100, 5200, 2000, 300}, QStringLiteral("Podvučen tekst")},
        {0, Qt::AlignLeft, {2200, 5200, 2000, 300}, QString()},
        {1, Qt::AlignRight | Qt::AlignVCenter, {100, 5600, 4500, 350}, QStringLiteral("Ukupno: 100.000,00")},
        // Numbers and dates: centred, cut by a narrow box, too wide to wrap.
        {1, Qt::AlignHCenter | Qt::AlignVCenter, {100, 6100, 1500, 300}, QStringLiteral("-24.479,65")},
        {0, Qt::AlignLeft | Qt::AlignVCenter, {1700, 6100, 350, 250}, QStringLiteral("31.12.2024")},
        {0, Qt::AlignRight | Qt::TextWordWrap, {2200, 6100, 300, 250}, QStringLiteral("100.000,00")},
        {0, Qt::AlignRight | Qt::TextWordWrap, {2600, 6100, 1200, 250}, QStringLiteral("12:30 50%")},
    };
    for (const Case& c : cases) {
        PageItem i;
        i.kind = PageItem::Text;
        i.font = c.font;
        i.flags = c.flags;
        i.rect = c.box;
        i.text = c.text;
        page.items.push_back(i);
    }
    d.pages.push_back(page);
    return d;
}
} // namespace

// Runs the outputs over documents built in memory and reads back what was written. The tests share
// only the temporary folder, which goes away with the object; each builds its own document and
// uses its own file names, so none depends on a file left by another.
class TstPreviewAndOutputs : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void savedPreviewRoundTrip()
    {
        auto doc = renderSample(60);
        QVERIFY(doc);
        // Sixty detail rows of height 300 need 18000 twips, while an A5 page is only about 11906
        // high. A sample that fitted on one page would leave page breaks untested.
        QVERIFY(doc->pageCount() > 1);
        QString error;
        QVERIFY2(PreviewFile::save(*doc, path("izvestaj.vsp"), &error), qPrintable(error));
        Document back;
        QVERIFY2(PreviewFile::load(back, path("izvestaj.vsp"), &error), qPrintable(error));
        QCOMPARE(back.title, doc->title);
        QCOMPARE(back.author, QStringLiteral("Ana Đurić"));
        QCOMPARE(back.pageCount(), doc->pageCount());
        // Counting by kind first makes a lost line or barcode show up as a number, which is easier
        // to read than two images that differ.
        for (const auto kind : {PageItem::Text, PageItem::Line, PageItem::Rect, PageItem::Image, PageItem::Bars})
            QCOMPARE(countKind(back, kind), countKind(*doc, kind));
        // The pages look the same as before saving.
        for (int p = 0; p < doc->pageCount(); ++p)
            QCOMPARE(pageImage(back, p, 50), pageImage(*doc, p, 50));
    }

    void savedPreviewRejectsOtherFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // A row pairs the bytes of a file with a fragment of the message expected for it, so the
        // test also tells a foreign file from an unknown format and from a damaged one.
        QTest::newRow("empty file") << QByteArray() << "nije sačuvan izveštaj";
        QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj") << "nije sačuvan izveštaj";
        // The length is passed because the bytes contain zeros, at which a plain C string would
        // end. Twelve bytes of signature and four of version make 16; the version is read with the
        // high byte first, giving 7.
        QTest::newRow("newer format") << QByteArray("VRK-PREGLED\n\x00\x00\x00\x07", 16) << "obliku 7";
        QTest::newRow("format zero") << QByteArray("VRK-PREGLED\n\x00\x00\x00\x00", 16) << "obliku 0";
        // Signature and version are accepted here, and two stray bytes follow them. The file is
        // thus recognised as a preview but reported as damaged.
        QTest::newRow("cut after the version") << QByteArray("VRK-PREGLED\n\x00\x00\x00\x01\x00\x00", 18) << "oštećen";
    }
    void savedPreviewRejectsOtherFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFile f(path("drugo.vsp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        Document doc;
        QString error;
        QVERIFY(!PreviewFile::load(doc, f.fileName(), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A refused file must not leave pages behind in the document that was to receive it.
        QCOMPARE(doc.pageCount(), 0);
    }

    // Every cut of a good file, and damaged bytes in it, are refused cleanly.
    void savedPreviewRejectsDamage()
    {
        auto doc = renderSample(5);
        QVERIFY(doc);
        QString error;
        QVERIFY(PreviewFile::save(*doc, path("dobar.vsp"), &error));
        QFile good(path("dobar.vsp"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        // Cutting starts right after the 12-byte signature and takes about a hundred samples: a
        // 9700-byte file is cut at 12, 112, 212 and so on. The minimum step of 1 keeps the loop
        // moving when the file has fewer than 97 bytes and the division gives 0.
        for (qsizetype cut = 12; cut < bytes.size(); cut += std::max<qsizetype>(1, bytes.size() / 97)) {
            QFile f(path("kratak.vsp"));
            // The same name is reused for all the cuts, so the previous content has to go first.
            // Closing the file before loading makes sure the bytes are on disk.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes.left(cut));
            f.close();
            Document d;
            QVERIFY2(!PreviewFile::load(d, f.fileName(), &error), qPrintable(QString::number(cut)));
        }
        // A complete file with one byte too many is damaged as well: the loader has to check that
        // nothing follows the last thing it reads.
        QByteArray extra = bytes + "x";
        QFile f(path("duzi.vsp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(extra);
        f.close();
        Document d;
        QVERIFY(!PreviewFile::load(d, f.fileName(), &error));
        QVERIFY(error.contains(QStringLiteral("oštećen")));
    }

    void previewPagesAndZoom()
    {
        auto doc = renderSample(60);
        QVERIFY(doc);
        PreviewWidget w;
        w.resize(600, 500);
        QList<int> pages;
        // Connected before the document is set, so that the first report of page 1 is recorded
        // too.
        connect(&w, &PreviewWidget::pageChanged, [&](int p, int) { pages << p; });
        w.setDocument(doc);
        QCOMPARE(w.page(), 1);
        w.previousPage();
        QCOMPARE(w.page(), 1);
        w.lastPage();
        QCOMPARE(w.page(), doc->pageCount());
        w.nextPage();
        QCOMPARE(w.page(), doc->pageCount());
        // Pages count from 1; a number below that ends up on the first page.
        w.setPage(0);
        QCOMPARE(w.page(), 1);
        // Three changes are expected: 1 from setting the document, the last page, and 1 again.
        // Stepping back from the first page or forward from the last must not emit a signal.
        QCOMPARE(pages, (QList<int>{1, doc->pageCount(), 1}));

        w.setZoom(100);
        w.zoomIn();
        QCOMPARE(w.zoom(), 100 + w.zoomStep());
        // Values out of range are brought to the nearest limit instead of being ignored; otherwise
        // the zoom would still be one step above 100 here.
        w.setZoom(10000);
        QCOMPARE(w.zoom(), w.zoomMax());
        w.setZoom(-5);
        QCOMPARE(w.zoom(), w.zoomMin());
        w.zoomOut();
        QCOMPARE(w.zoom(), w.zoomMin());
        w.setZoomMode(PreviewWidget::ZoomMode::FitPage);
        const double fitPage = w.zoom();
        w.setZoomMode(PreviewWidget::ZoomMode::FitWidth);
        // Fitting the page has to satisfy both width and height, so it can never zoom in further
        // than fitting the width alone. The two are equal when the width is the tighter limit.
        QVERIFY(w.zoom() >= fitPage);

        // The page is drawn: some dark pixels on white.
        const QImage shot = w.viewport()->grab().toImage();
        int dark = 0;
        // Looking at every second pixel both ways checks a quarter of the image, which is enough
        // to tell printed text from an empty sheet.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                dark += qGray(shot.pixel(x, y)) < 60;
        QVERIFY(dark > 20);
    }

    void previewSearchMarks()
    {
        auto doc = renderSample(60);
        QVERIFY(doc);
        PreviewWidget w;
        w.resize(600, 500);
        w.setDocument(doc);
        // Zero means not found, which cannot be confused with a page because pages start at 1. A
        // failed search must add no mark either.
        QCOMPARE(w.findAndMark(QStringLiteral("nema toga")), 0);
        QCOMPARE(countKind(*doc, PageItem::Mark), 0);
        // The search text is in capitals while the row has "Stavka 50", so this also checks that
        // case is ignored. Row 50 lies beyond the first page, so the widget has to turn to it.
        const int page = w.findAndMark(QStringLiteral("STAVKA 50"));
        QVERIFY(page > 1);
        QCOMPARE(w.page(), page);
        QCOMPARE(w.findAndMark(QStringLiteral("Stavka 50")), page);
        // Marks are items of the shared document, not of the widget. Only one row matches, yet two
        // searches leave two marks, so the first stays when the same text is found again.
        QCOMPARE(countKind(*doc, PageItem::Mark), 2);
        // The mark lies 100 twips outside the found text.
        for (const PageItem& i : doc->pages[size_t(page - 1)].items) {
            // The trailing space ties the match to number 50 alone. The mark is looked for at the
            // end of the page's items, which means it is drawn over the text.
            if (i.kind == PageItem::Text && i.text.startsWith(QLatin1String("Stavka 50 "))) {
                const PageItem& mark = doc->pages[size_t(page - 1)].items.back();
                QCOMPARE(mark.rect, i.rect.adjusted(-100, -100, 100, 100));
            }
        }
    }

    // No printer installed is no obstacle to the other outputs; printing
    // itself goes through a printer (here one that writes a PDF).
    // Kept layouts draw what the painter draws itself: the same pixels the
    // first, second (laid out and kept) and third time (drawn from what was
    // kept), and the same PDF bytes.
    void keptTextLayoutsDrawTheSame()
    {
        const Document doc = textSample();
        // Pixels per twip at 300 dots per inch: a width of 5000 gives 1041 pixels and a height of
        // 7000 gives 1458, both rounded down.
        const double scale = 300 / 1440.0;
        // A null cache makes the painter draw the texts itself, which is the reference. A cache
        // passed in belongs to the caller and lives on between calls.
        auto image = [&](TextLayoutCache* layouts) {
            QImage img(int(doc.pages[0].width * scale), int(doc.pages[0].height * scale), QImage::Format_RGB32);
            // A new image has undefined content, so without the fill two equal drawings could
            // still compare as different.
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            p.scale(scale, scale);
            paintPage(p, doc, 0, layouts);
            return img;
        };
        const QImage plain = image(nullptr);
        TextLayoutCache layouts;
        for (int pass = 1; pass <= 3; ++pass)
            QVERIFY2(image(&layouts) == plain, qPrintable(QStringLiteral("pass %1").arg(pass)));

        auto pdf = [&](TextLayoutCache* layouts, const char* name) {
            QPdfWriter w(path(name));
            w.setResolution(1200);
            // The page size is given in inches and the margins are set to zero, so the corner of
            // the page is also the origin of the drawing, as it is in the image.
            w.setPageSize(QPageSize(QSizeF(doc.pages[0].width / 1440.0, doc.pages[0].height / 1440.0), QPageSize::Inch));
            w.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&w);
            // Three passes go into one file, one to a page. The writer already has its first page
            // when painting starts, hence no new page before pass 0.
            for (int pass = 0; pass < 3; ++pass) {
                if (pass > 0)
                    w.newPage();
                // Without save and restore the scaling would add up: 0.833 on the first page,
                // 0.694 on the second, and the pages would no longer match.
                p.save();
                p.scale(1200 / 1440.0, 1200 / 1440.0);
                paintPage(p, doc, 0, layouts);
                p.restore();
            }
            // The end of a PDF is written only when painting ends, so this has to come before the
            // file is read.
            p.end();
            QFile f(path(name));
            if (!f.open(QIODevice::ReadOnly))
                return QByteArray();
            // The moment of writing and the document's random identity differ.
            QByteArray bytes = f.readAll();
            static const QRegularExpression stamp(QStringLiteral("/CreationDate \\([^)]*\\)|/ID \\[[^\\]]*\\]"));
            // Latin-1 maps each byte to one character and back, so the binary streams in the file
            // survive the trip through a string unchanged.
            return QString::fromLatin1(bytes).remove(stamp).toLatin1();
        };
        const QByteArray reference = pdf(nullptr, "bez.pdf");
        // An unreadable file comes back empty, and two empty results would compare as equal. This
        // check rules that out.
        QVERIFY(!reference.isEmpty());
        TextLayoutCache forPdf;
        QVERIFY(pdf(&forPdf, "sa.pdf") == reference);

        // And they are used: a text is drawn from its layout when met again,
        // a number from its glyphs at once in a PDF, on a painter whose
        // direction was never set.
        QImage img(400, 100, QImage::Format_RGB32);
        QPainter ip(&img);
        QCOMPARE(ip.layoutDirection(), Qt::LayoutDirectionAuto);
        ip.setFont(twipsFont(doc.fonts[0]));
        TextLayoutCache kept;
        const QRectF box(0, 0, 2000, 300);
        // The result tells whether the cache drew the text. False on the first meeting leaves the
        // drawing to the caller; the identical second call draws from the kept layout.
        QVERIFY(!kept.draw(ip, 0, box, Qt::AlignLeft, QStringLiteral("Kupci u zemlji")));
        QVERIFY(kept.draw(ip, 0, box, Qt::AlignLeft, QStringLiteral("Kupci u zemlji")));
        // On an image a number gets no special treatment: its first meeting returns false like any
        // other text.
        QVERIFY(!kept.draw(ip, 0, box, Qt::AlignLeft, QStringLiteral("24.479,65")));
        ip.end();
        QPdfWriter w(path("broj.pdf"));
        QPainter pp(&w);
        pp.setFont(twipsFont(doc.fonts[0]));
        QVERIFY(kept.draw(pp, 0, box, Qt::AlignRight, QStringLiteral("24.479,65")));
        // Only numbers take the short way in a PDF. A text not met before is still left to the
        // caller, even on this painter.
        QVERIFY(!kept.draw(pp, 0, box, Qt::AlignRight, QStringLiteral("Stavka 161")));
    }

    void printingThroughAPrinter()
    {
        auto doc = renderSample(60);
        QVERIFY(doc);
        QPrinter printer(QPrinter::HighResolution);
        // With PDF output QPrinter needs no installed printer, so the test also runs on a machine
        // that has none.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("stampa.pdf"));
        QString error;
        QVERIFY2(printDocument(*doc, printer, &error), qPrintable(error));
        QVERIFY(QFileInfo(path("stampa.pdf")).size() > 1000);
        // The tool is optional: where it is not installed, the page count and paper size go
        // unchecked and the rest of the test still counts.
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (!pdfinfo.isEmpty()) {
            QProcess p;
            p.start(pdfinfo, {path("stampa.pdf")});
            QVERIFY(p.waitForFinished());
            const QString info = QString::fromUtf8(p.readAllStandardOutput());
            // The word boundary stops a shorter number from matching the start of a longer one,
            // such as 2 in 20.
            QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(doc->pageCount()))), qPrintable(info));
            // A5 is 148 by 210 mm, which is 419.5 by 595.3 points. The test sets no paper on the
            // printer, so the size has to come from the document.
            QVERIFY(info.contains(QStringLiteral("420 x 595 pts")));
        }
        // A copy is changed, so the rendered document itself stays complete.
        Document incomplete = *doc;
        incomplete.complete = false;
        QVERIFY(!printDocument(incomplete, printer, &error));
    }

    void htmlIsEscapedUtf8()
    {
        auto doc = renderSample(3);
        QVERIFY(doc);
        QString error;
        QVERIFY2(writeHtml(*doc, path("izvestaj.htm"), &error), qPrintable(error));
        QFile f(path("izvestaj.htm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("<title>Probni &lt;naslov&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("Naslov &lt;b&gt; &amp; &quot;navodnici&quot;")));
        // The header field is bold and its text contains this very tag. Its absence shows that the
        // text was escaped and that boldness is not written with the tag.
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("Kraj {izveštaja} \\ čćžšđ")));
        // Three rows fit on one page, so both the page number and the total in the header must
        // come out as 1.
        QVERIFY(html.contains(QStringLiteral("Strana 1 od 1")));
        // The picture is embedded in the page itself, so the HTML needs no file beside it.
        QVERIFY(html.contains(QStringLiteral("data:image/png;base64,")));
        QCOMPARE(html.count(QStringLiteral("class=\"page\"")), doc->pageCount());
    }

    void rtfIsWellFormed()
    {
        auto doc = renderSample(60);
        QVERIFY(doc);
        QString error;
        QVERIFY2(writeRtf(*doc, path("izvestaj.rtf"), &error), qPrintable(error));
        QFile f(path("izvestaj.rtf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        // Groups balance, escaped braces aside.
        int depth = 0, lowest = 1;
        // A backslash and the character after it are skipped together, so \{ and \} do not count
        // as groups. For "{a{b}}" the depth goes 1, 2, 1, 0.
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') {
                ++i;
                continue;
            }
            if (rtf[i] == '{') ++depth;
            if (rtf[i] == '}') lowest = std::min(lowest, --depth);
            // Depth 0 means the outermost group has closed. One more byte, such as a line end, is
            // tolerated after it; anything longer fails.
            if (depth == 0 && i + 2 < rtf.size())
                QFAIL("text after the end of the document");
        }
        QCOMPARE(depth, 0);
        // A balanced total is not enough: a group closed before it was opened would also end at 0,
        // but would take the lowest depth below zero.
        QVERIFY(lowest >= 0);
        QVERIFY(rtf.contains("Kraj \\{izve\\u353?taja\\} \\\\ \\u269?\\u263?\\u382?\\u353?\\u273?"));
        // Each page is a section of its own, so the sections can be counted as pages.
        QCOMPARE(rtf.count("\\sectd"), doc->pageCount());
        QVERIFY(rtf.contains("{\\pict\\pngblip"));
        QVERIFY(rtf.contains("\\dpline"));
        QVERIFY(rtf.contains("{\\author Ana \\u272?uri\\u263?}"));
    }

    void incompleteDocumentsAreRefused()
    {
        auto doc = renderSample(3);
        QVERIFY(doc);
        // Rendering finished normally; clearing the flag by hand is enough to make the writers
        // refuse the document.
        doc->complete = false;
        QString error;
        QVERIFY(!writePdf(*doc, path("n.pdf"), &error));
        QVERIFY(!writeHtml(*doc, path("n.htm"), &error));
        QVERIFY(!writeRtf(*doc, path("n.rtf"), &error));
        QVERIFY(!PreviewFile::save(*doc, path("n.vsp"), &error));
        // Refusing must not leave an empty or half-written file behind. No other test uses these
        // names, so a file found here could only come from the calls above.
        for (const char* n : {"n.pdf", "n.htm", "n.rtf", "n.vsp"})
            QVERIFY(!QFile::exists(path(n)));
    }
};

VRK_TEST_MAIN(TstPreviewAndOutputs)
#include "tst_previewAndOutputs.moc"
