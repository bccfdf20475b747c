// Plain tables flowing down pages: format lists, the page header and the
// numbered footer, the table header repeated on every page, row heights
// and cell text that wraps or not.
#include "testsupport/TestMain.h"
#include "reports/engine/Document.h"
#include "reports/engine/TableDocument.h"

#include <QtTest/QTest>

using namespace vrk::reports;

namespace {

// Rows are numbered from 1, so row 3 holds 3, Stavka 3 and 30,00. The unique names let a test
// check that none is lost or out of order.
QList<QStringList> body(int rows)
{
    QList<QStringList> out;
    for (int i = 1; i <= rows; ++i)
        out << QStringList{QString::number(i), QStringLiteral("Stavka %1").arg(i), QStringLiteral("%1,00").arg(i * 10)};
    return out;
}

// The pointers lead into doc, so take them after the document is finished and do not change it
// while they are in use. The page counts from 0 and must exist.
std::vector<const PageItem*> textsOn(const Document& doc, int page)
{
    std::vector<const PageItem*> out;
    for (const PageItem& i : doc.pages[size_t(page)].items)
        if (i.kind == PageItem::Text)
            out.push_back(&i);
    return out;
}

} // namespace

// A TableDocument writes into the Document it is given. Page setup, header and footer are set
// before start, content follows, and the pages are inspected after end.
class TstTableDocument : public QObject
{
    Q_OBJECT
private slots:
    void formatList_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<int>>("aligns");
        QTest::addColumn<QList<bool>>("wraps");
        QTest::addColumn<QList<int>>("widths");
        // Bars separate the columns. The marks <, ^ and > give alignments 0, 1 and 2, and ~ turns
        // wrapping off. Widths are in twips, 1440 to the inch, so 2.5in becomes 3600.
        QTest::newRow("marks") << "<~1400|>800|^500|2.5in" << QList<int>{0, 2, 1, 0} << QList<bool>{false, true, true, true}
                               << QList<int>{1400, 800, 500, 3600};
        // Without marks a column is left-aligned and wraps.
        QTest::newRow("width only") << "500|500" << QList<int>{0, 0} << QList<bool>{true, true} << QList<int>{500, 500};
        // A column without a width gets 1440, one inch.
        QTest::newRow("no width") << ">~" << QList<int>{2} << QList<bool>{false} << QList<int>{1440};
    }
    void formatList()
    {
        QFETCH(QString, format);
        QFETCH(QList<int>, aligns);
        QFETCH(QList<bool>, wraps);
        QFETCH(QList<int>, widths);
        Document doc;
        TableDocument t(doc);
        const auto table = t.table(format, {}, {});
        // Compared first, because the loop uses the column number as an index into the expected
        // lists.
        QCOMPARE(table.columns(), aligns.size());
        for (int c = 0; c < table.columns(); ++c) {
            QCOMPARE(int(table.columnAlign(c)), aligns[c]);
            QCOMPARE(table.columnWraps(c), wraps[c]);
            QCOMPARE(qRound(table.columnWidth(c)), widths[c]);
        }
    }

    void tableFlowsOverPages()
    {
        Document doc;
        TableDocument t(doc);
        t.page.marginTop = 850;
        t.page.marginBottom = 1120;
        t.header = QStringLiteral("VRK primer d.o.o.");
        // Bars split the footer into left, centre and right parts; the centre is empty here. %d
        // becomes the page number, counted from 1.
        t.footer = QStringLiteral("Obaveštenje||Strana %d");
        t.start();
        t.font.size = 12;
        t.font.bold = true;
        t.paragraph(QStringLiteral("Spisak stavki"));
        t.font.size = 9;
        t.font.bold = false;
        t.paragraph(QString());
        auto table = t.table(QStringLiteral(">~800|<4000|>~1500"), {QStringLiteral("Rb"), QStringLiteral("Naziv"), QStringLiteral("Iznos")}, body(150));
        table.setRowBold(0, true);
        table.setRowBackground(0, qRgb(255, 255, 255));
        t.addTable(table);
        t.end();
        QVERIFY(doc.pageCount() >= 3);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto texts = textsOn(doc, p);
            QCOMPARE(texts.front()->text, QStringLiteral("VRK primer d.o.o."));
            bool footer = false, caption = false;
            for (const PageItem* i : texts) {
                // Both the number and the right alignment must match, which ties the third footer
                // part to its place.
                footer = footer || (i->text == QStringLiteral("Strana %1").arg(p + 1) && (i->flags & Qt::AlignRight));
                if (i->text == QLatin1String("Naziv")) {
                    caption = true;
                    // The caption must be bold on later pages too, so the repeated header has to
                    // keep its row format.
                    QVERIFY(doc.fonts[size_t(i->font)].bold);
                }
            }
            QVERIFY2(footer, qPrintable(QString::number(p)));
            QVERIFY2(caption, qPrintable(QString::number(p)));
            // Nothing runs into the footer's room.
            for (const PageItem* i : texts)
                if (!i->text.startsWith(QLatin1String("Strana")) && !i->text.startsWith(QLatin1String("Obave")))
                    QVERIFY(i->rect.bottom() <= doc.pages[size_t(p)].height - 1120 + 1);
        }
        // Every body row once, in order.
        QStringList names;
        // Collected over all pages, so a row lost or printed twice at a page break changes the
        // count of 150.
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PageItem* i : textsOn(doc, p))
                if (i->text.startsWith(QLatin1String("Stavka ")))
                    names << i->text;
        QCOMPARE(names.size(), 150);
        QCOMPARE(names.first(), QStringLiteral("Stavka 1"));
        QCOMPARE(names.last(), QStringLiteral("Stavka 150"));
    }

    // A gap moves the next paragraph down by its height; one that does not
    // fit on the page starts the next page; none or a negative one does
    // nothing.
    void gapsBetweenParagraphs()
    {
        Document doc;
        TableDocument t(doc);
        t.page.marginTop = 850;
        t.page.marginBottom = 850;
        t.start();
        t.paragraph(QStringLiteral("prvi"));
        t.paragraph(QStringLiteral("drugi"));
        // Neither call may move anything: the distance from the second to the third paragraph is
        // later required to equal the plain line step.
        t.skip(0);
        t.skip(-300);
        t.paragraph(QStringLiteral("treci"));
        t.skip(1425);
        t.paragraph(QStringLiteral("cetvrti"));
        // Far more than a page can hold. The rest of the gap is dropped at the page break, so the
        // next paragraph starts at the very top of page two.
        t.skip(1e6);
        t.paragraph(QStringLiteral("peti"));
        t.end();
        QCOMPARE(doc.pageCount(), 2);
        const auto prva = textsOn(doc, 0);
        QCOMPARE(prva.size(), size_t(4));
        // The line step is measured from two neighbouring paragraphs, so the test does not depend
        // on the metrics of the font.
        const double red = prva[1]->rect.top() - prva[0]->rect.top();
        QVERIFY(red > 0);
        QCOMPARE(prva[2]->rect.top() - prva[1]->rect.top(), red);
        QCOMPARE(prva[3]->rect.top() - prva[2]->rect.top(), red + 1425);
        const auto druga = textsOn(doc, 1);
        QCOMPARE(druga.size(), size_t(1));
        QCOMPARE(druga[0]->text, QStringLiteral("peti"));
        QCOMPARE(druga[0]->rect.top(), prva[0]->rect.top());
    }

    void rowHeights()
    {
        Document doc;
        TableDocument t(doc);
        t.start();
        const QString longText = QStringLiteral("Veoma dugačak naziv stavke koji se prelama u više redova u uskoj koloni");
        // The same long text stands in two columns of equal width, and only the second has
        // wrapping turned off, so any difference between them comes from the ~ mark.
        auto table = t.table(QStringLiteral("<1200|<~1200"), {}, {{longText, longText}, {QStringLiteral("a"), QStringLiteral("b")}});
        // Rows count from 0 and there is no header, so this is the row with a and b, found as the
        // third and fourth texts.
        table.setRowHeight(1, 300);
        t.addTable(table);
        t.end();
        const auto texts = textsOn(doc, 0);
        QCOMPARE(int(texts.size()), 4);
        QVERIFY(texts[0]->rect.height() > 3 * t.textHeight());  // wraps and grows
        QCOMPARE(texts[0]->rect.height(), texts[1]->rect.height());  // the row is one height
        QVERIFY(!(texts[1]->flags & Qt::TextWordWrap));
        // A height that was set is taken exactly and not fitted to the text.
        QCOMPARE(texts[2]->rect.height(), 300.0);
        // Shows that widths are measured from the actual letters and not from their number.
        QVERIFY(t.textWidth(QStringLiteral("WWWW")) > t.textWidth(QStringLiteral("iiii")));
    }
};

VRK_TEST_MAIN(TstTableDocument)
#include "tst_tableDocument.moc"
