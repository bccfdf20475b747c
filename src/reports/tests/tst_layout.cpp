// How sections land on pages: column orders, page breaks, sections that do
// not fit, scripts that hide sections, running sums, aggregates of every
// kind, nested groups, the copy mark, cancelling, and faults while rendering.
#include "testsupport/TestMain.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/RowSource.h"
#include "reports/engine/Units.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::reports;

namespace {

// Rows of (Grupa, Podgrupa, Broj, Iznos): groups A, B, C; Broj 1..n.
std::shared_ptr<RowTable> rows(int n)
{
    auto t = std::make_shared<RowTable>(QStringList{QStringLiteral("Grupa"), QStringLiteral("Podgrupa"),
                                                    QStringLiteral("Broj"), QStringLiteral("Iznos")});
    // Integer division deals the rows into three blocks. With n = 6, rows 1 and 2 give 0 (A), 3
    // and 4 give 1 (B), 5 and 6 give 2 (C); with n = 30, row 10 gives 27 / 30 = 0, still A, and
    // row 11 gives 1, B. With n = 0 the loop never runs, so nothing divides by zero.
    for (int i = 1; i <= n; ++i)
        t->addRow({QString(QChar(u'A' + (i - 1) * 3 / n)), i % 2 ? QStringLiteral("neparni") : QStringLiteral("parni"), i,
                   double(i) * 1.5});
    return t;
}

// Wraps the body in a one-report definition, loads it from text and attaches n rows. The default
// A5 page has no margins, so a placed rect is measured from the paper's edge and can be compared
// with plain twips. A definition that does not load prints its error and gives null, which is why
// the tests check the pointer first.
std::unique_ptr<Report> make(const QByteArray& body, int n, const QByteArray& page = "<page paper=\"A5\" marginLeft=\"0\" marginTop=\"0\" marginRight=\"0\" marginBottom=\"0\"/>")
{
    ReportError error;
    auto r = DefinitionLoader::loadFromText("<reports version=\"1\"><report name=\"T\">" + page + body + "</report></reports>",
                                            QStringLiteral("T"), QString(), &error);
    if (!r) {
        qWarning("%s", qPrintable(error.message()));
        return nullptr;
    }
    r->setRowSource(rows(n));
    return r;
}

// A printed text with its position; page counts from 1, unlike the index into doc.pages.
struct Placed
{
    int page;
    QString text;
    QRectF rect;
};

// Flattens the document into its texts and keeps page order and, within a page, the order of the
// items. Images and other kinds are skipped, so an index here is not an index into a page's items.
std::vector<Placed> placed(const Document& doc)
{
    std::vector<Placed> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem& i : doc.pages[size_t(p)].items)
            if (i.kind == PageItem::Text)
                out.push_back({p + 1, i.text, i.rect});
    return out;
}

QStringList textsOf(const Document& doc)
{
    QStringList out;
    for (const Placed& p : placed(doc))
        out << p.text;
    return out;
}

// Gives the first exact match or null. The pointer leads into the vector passed in, so that vector
// must stay alive and unchanged while the result is used.
const Placed* find(const std::vector<Placed>& all, const QString& text)
{
    for (const Placed& p : all)
        if (p.text == text)
            return &p;
    return nullptr;
}

} // namespace

class TstLayout : public QObject
{
    Q_OBJECT
private slots:
    // A5 is 11906 twips high; details of 1000 twips: 11 a column.
    void columnOrders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("column12");  // column (0-based) of the twelfth row
        QTest::addColumn<int>("row12");
        // The twelfth row has index 11. Across two columns it lands in column 11 % 2 = 1 and row
        // 11 / 2 = 5, that is 5000 twips from the top.
        QTest::newRow("across, then down") << "across" << 1 << 5;
        // Filled downwards, the first column takes rows 1 to 11, so the twelfth opens the second
        // column at row 0.
        QTest::newRow("down, then across") << "down" << 1 << 0;
    }
    void columnOrders()
    {
        QFETCH(QString, order);
        QFETCH(int, column12);
        QFETCH(int, row12);
        auto r = make("<columns count=\"2\" order=\"" + order.toLatin1() + "\"/>"
                      "<group name=\"g\" expression=\"Grupa\" sort=\"none\"/>"
                      "<section kind=\"detail\" height=\"1000\"><field value=\"Broj\" width=\"1000\" height=\"500\"/></section>",
                      30);
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // Two columns of 11 make 22 details a page; 30 rows split as 22 + 8, hence two pages
        // whichever order is used.
        QCOMPARE(doc.pageCount(), 2);
        const auto all = placed(doc);
        const double half = 148 * TwipsPerMm / 2;
        const Placed* twelve = find(all, QStringLiteral("12"));
        QVERIFY(twelve);
        QCOMPARE(twelve->page, 1);
        QCOMPARE(qRound(twelve->rect.left()), qRound(column12 * half));
        QCOMPARE(qRound(twelve->rect.top()), row12 * 1000);
        QCOMPARE(find(all, QStringLiteral("22"))->page, 1);
        QCOMPARE(find(all, QStringLiteral("23"))->page, 2);
        QCOMPARE(qRound(find(all, QStringLiteral("23"))->rect.top()), 0);
    }

    // A section that does not fit moves to the next page whole; the page
    // footer's room is kept on every page.
    void sectionsMoveWholeAndFootersKeepTheirRoom()
    {
        // The footer prints Pages, a total known only when the last page has been laid out. Quotes
        // and ampersands of the expression are written as XML entities because it sits in an
        // attribute.
        auto r = make("<section kind=\"pageFooter\" height=\"2906\"><field value=\"=&quot;str &quot; &amp; Page &amp; &quot;/&quot; &amp; Pages\" width=\"3000\" height=\"300\"/></section>"
                      "<section kind=\"detail\" height=\"1500\"><field value=\"Broj\" width=\"1000\" height=\"300\"/></section>",
                      15);
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // 11906 - 2906 = 9000 free: six details of 1500 a page.
        QCOMPARE(doc.pageCount(), 3);
        const auto all = placed(doc);
        QCOMPARE(find(all, QStringLiteral("6"))->page, 1);
        QCOMPARE(find(all, QStringLiteral("7"))->page, 2);
        QCOMPARE(qRound(find(all, QStringLiteral("7"))->rect.top()), 0);
        // The third page holds just three details, ending at 4500, yet its footer too must sit at
        // 9000: it is tied to the foot of the page and does not follow the last detail.
        for (int p = 1; p <= 3; ++p) {
            bool footer = false;
            for (const Placed& x : all)
                if (x.page == p && x.text == QStringLiteral("str %1/3").arg(p)) {
                    footer = true;
                    QCOMPARE(qRound(x.rect.top()), 9000);
                }
            QVERIFY(footer);
        }
    }

    void pageBreakAfterGroup()
    {
        // Each group has three rows, so with its footer it takes 4 * 300 = 1200 twips, far less
        // than a page. The page changes can therefore come only from pageBreak.
        auto r = make("<group name=\"g\" expression=\"Grupa\"/>"
                      "<section kind=\"groupFooter\" group=\"g\" height=\"300\" pageBreak=\"after\"><field value=\"=&quot;kraj &quot; &amp; Grupa\" width=\"2000\" height=\"300\"/></section>"
                      "<section kind=\"detail\" height=\"300\"><field value=\"Broj\" width=\"1000\" height=\"300\"/></section>",
                      9);
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // The break after the last footer starts no empty page.
        QCOMPARE(doc.pageCount(), 3);
        const auto all = placed(doc);
        QCOMPARE(find(all, QStringLiteral("kraj A"))->page, 1);
        QCOMPARE(find(all, QStringLiteral("4"))->page, 2);
        QCOMPARE(find(all, QStringLiteral("kraj C"))->page, 3);
    }

    // Nested groups: headers outermost first, footers innermost first, and
    // each aggregate over its own group.
    void nestedGroupsAndAggregates()
    {
        // The sections stand out of print order, with the report footer ahead of the detail; where
        // they print follows from kind and group. g2 names no sort and must come out ascending.
        auto r = make("<group name=\"g1\" expression=\"Grupa\" sort=\"descending\"/>"
                      "<group name=\"g2\" expression=\"Podgrupa\"/>"
                      "<section kind=\"groupHeader\" group=\"g1\" height=\"200\"><field value=\"=&quot;H1 &quot; &amp; Grupa\" width=\"3000\" height=\"200\"/></section>"
                      "<section kind=\"groupHeader\" group=\"g2\" height=\"200\"><field value=\"=&quot;H2 &quot; &amp; Podgrupa\" width=\"3000\" height=\"200\"/></section>"
                      "<section kind=\"groupFooter\" group=\"g2\" height=\"200\"><field value=\"=&quot;F2 &quot; &amp; Count(*) &amp; &quot; &quot; &amp; Sum(Broj) &amp; &quot; &quot; &amp; Min(Broj) &amp; &quot;-&quot; &amp; Max(Broj) &amp; &quot; &quot; &amp; Avg(Broj)\" width=\"5000\" height=\"200\"/></section>"
                      "<section kind=\"groupFooter\" group=\"g1\" height=\"200\"><field value=\"=&quot;F1 &quot; &amp; Sum(Iznos)\" width=\"3000\" height=\"200\"/></section>"
                      "<section kind=\"reportFooter\" height=\"200\"><field value=\"=&quot;R &quot; &amp; Count(Broj) &amp; &quot; &quot; &amp; Sum(Broj)\" width=\"3000\" height=\"200\"/></section>"
                      "<section kind=\"detail\" height=\"200\"><field value=\"Broj\" width=\"1000\" height=\"200\"/></section>",
                      6, "<page paper=\"A4\"/>");
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // Rows: A 1 2, B 3 4, C 5 6; groups in descending order, subgroups
        // "neparni" (odd) and "parni" (even) ascending.
        const QStringList expected{
            QStringLiteral("H1 C"), QStringLiteral("H2 neparni"), QStringLiteral("5"), QStringLiteral("F2 1 5 5-5 5"),
            QStringLiteral("H2 parni"), QStringLiteral("6"), QStringLiteral("F2 1 6 6-6 6"), QStringLiteral("F1 16,5"),
            QStringLiteral("H1 B"), QStringLiteral("H2 neparni"), QStringLiteral("3"), QStringLiteral("F2 1 3 3-3 3"),
            QStringLiteral("H2 parni"), QStringLiteral("4"), QStringLiteral("F2 1 4 4-4 4"), QStringLiteral("F1 10,5"),
            QStringLiteral("H1 A"), QStringLiteral("H2 neparni"), QStringLiteral("1"), QStringLiteral("F2 1 1 1-1 1"),
            QStringLiteral("H2 parni"), QStringLiteral("2"), QStringLiteral("F2 1 2 2-2 2"), QStringLiteral("F1 4,5"),
            QStringLiteral("R 6 21")};
        // Iznos is Broj times 1.5, so F1 for group C is 7.5 + 9 = 16,5 with a decimal comma. Each
        // subgroup holds one row, which makes its minimum, maximum and average equal; the report
        // footer spans all six rows, and 1 to 6 add up to 21.
        QCOMPARE(textsOf(doc), expected);
    }

    void runningSums()
    {
        // Two fields sum the same column, one per group and one over the report; the literal u in
        // the second format tells their texts apart.
        auto r = make("<group name=\"g\" expression=\"Grupa\"/>"
                      "<section kind=\"detail\" height=\"200\">"
                      "<field name=\"uGrupi\" value=\"Broj\" runningSum=\"group\" width=\"1000\" height=\"200\"/>"
                      "<field name=\"ukupno\" value=\"Broj\" runningSum=\"report\" left=\"2000\" width=\"1000\" height=\"200\" format=\"&quot;u&quot;0\"/>"
                      "</section>",
                      6, "<page paper=\"A4\"/>");
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // Group sums restart at B and C: 1, 3, then 3, 7, then 5, 11. The report sum goes on
        // through them: 1, 3, 6, 10, 15, 21.
        QCOMPARE(textsOf(doc), (QStringList{QStringLiteral("1"), QStringLiteral("u1"), QStringLiteral("3"), QStringLiteral("u3"),
                                           QStringLiteral("3"), QStringLiteral("u6"), QStringLiteral("7"), QStringLiteral("u10"),
                                           QStringLiteral("5"), QStringLiteral("u15"), QStringLiteral("11"), QStringLiteral("u21")}));
        // A second rendering starts from zero again.
        Document again;
        QCOMPARE(r->render(again), RenderStatus::Done);
        QCOMPARE(textsOf(again), textsOf(doc));
    }

    void scriptsSteerSectionsAndFields()
    {
        // The Else branch sets Visible back to True itself, so an odd row does not depend on what
        // the even row before it left behind. Oznaka has an empty text of its own; whatever prints
        // there comes from the script.
        auto r = make("<section kind=\"detail\" name=\"Detail\" height=\"200\">"
                      "<script><![CDATA[\nIf Broj Mod 2 = 0 Then\n  Detail.Visible = False\nElse\n  Detail.Visible = True\n"
                      "  Oznaka.Text = IIf(Broj > 3, \"veliki\", \"mali\")\n  Oznaka.Font.Bold = Broj > 3\nEnd If\n]]></script>"
                      "<field value=\"Broj\" width=\"1000\" height=\"200\"/>"
                      "<field name=\"Oznaka\" text=\"\" left=\"1000\" width=\"2000\" height=\"200\"/></section>",
                      6, "<page paper=\"A4\"/>");
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QCOMPARE(textsOf(doc), (QStringList{QStringLiteral("1"), QStringLiteral("mali"), QStringLiteral("3"), QStringLiteral("mali"),
                                           QStringLiteral("5"), QStringLiteral("veliki")}));
        // Items come in pairs of Broj and Oznaka, so items[1] is the label of row 1 and the last
        // item that of row 5. Making the field bold for row 5 must not change the font already
        // recorded for row 1.
        const auto& items = doc.pages[0].items;
        QVERIFY(doc.fonts[size_t(items.back().font)].bold);
        QVERIFY(!doc.fonts[size_t(items[1].font)].bold);
    }

    // The copy mark behind every page; a detail height set before the start.
    void copyMarkAndDetailHeight()
    {
        // At 200 twips, 59 details would fit and 30 rows would need one page; the three pages
        // expected below appear only if the height set in reportStart is used.
        auto r = make("<section kind=\"detail\" name=\"Detail\" height=\"200\"><field value=\"Broj\" width=\"1000\" height=\"200\"/></section>", 30);
        QVERIFY(r);
        QImage mark(40, 20, QImage::Format_RGB32);
        mark.fill(Qt::gray);
        r->background = mark;
        // The height has to be in force before the first section is laid out, hence the handler on
        // reportStart.
        QObject::connect(r.get(), &Report::reportStart, [&r] { r->section(QStringLiteral("Detail"))->height = 1000; });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QCOMPARE(doc.pageCount(), 3);  // 11 a page
        for (const Page& p : doc.pages) {
            QCOMPARE(p.items.front().kind, PageItem::Image);
            QCOMPARE(p.items.front().rect, QRectF(0, 0, p.width, p.height));
        }
        QCOMPARE(doc.images.size(), size_t(1));
    }

    void cancelStopsAndMarksIncomplete()
    {
        // At 59 details a page, 500 rows need nine pages, so a cancel at the fiftieth falls well
        // before the end.
        auto r = make("<section kind=\"detail\" height=\"200\"><field value=\"Broj\" width=\"1000\" height=\"200\"/></section>", 500);
        QVERIFY(r);
        int printed = 0;
        // The counter takes only section number 0, the detail here, and asks for the cancel from
        // inside the rendering.
        QObject::connect(r.get(), &Report::sectionPrint, [&](int n) {
            if (n == 0 && ++printed == 50)
                r->cancel();
        });
        bool ended = false;
        QObject::connect(r.get(), &Report::reportEnd, [&] { ended = true; });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Cancelled);
        // No further detail prints after the request, and reportEnd still comes although the
        // report was cut short.
        QCOMPARE(printed, 50);
        QVERIFY(!doc.complete);
        QVERIFY(ended);
        QVERIFY(!r->isBusy());
        // The next rendering is not cancelled by the old request.
        QObject::disconnect(r.get(), &Report::sectionPrint, nullptr, nullptr);
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QVERIFY(doc.complete);
    }

    // The expected texts are fragments: status and number are the same for each row, and only the
    // detail tells one fault from another.
    void faultsWhileRendering_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("detail");
        QTest::newRow("division by zero") << QByteArray("<field name=\"x\" value=\"=Broj / 0\"/>") << "polje x: Deljenje nulom";
        QTest::newRow("unknown name") << QByteArray("<field name=\"x\" value=\"Nepoznata\"/>") << "Nepoznat naziv: Nepoznata";
        QTest::newRow("field of itself") << QByteArray("<field name=\"x\" value=\"=x + 1\"/>") << "zavisi samo od sebe";
        QTest::newRow("aggregate in aggregate") << QByteArray("<field name=\"x\" value=\"=Sum(Sum(Broj))\"/>") << "zbirnoj funkciji";
        QTest::newRow("text as a number") << QByteArray("<field name=\"x\" value=\"=Grupa * 2\"/>") << "nije broj";
        // Texts built from a length stop at a sane size instead of filling memory.
        QTest::newRow("String of a thousand million")
            << QByteArray("<field name=\"x\" value=\"=String(1000000000, &quot;x&quot;)\"/>") << "String: tekst od 1000000000";
        QTest::newRow("Space past the limit") << QByteArray("<field name=\"x\" value=\"=Space(65536)\"/>") << "Space: tekst od 65536";
        QTest::newRow("FormatNumber decimals") << QByteArray("<field name=\"x\" value=\"=FormatNumber(1, 1000000000)\"/>")
                                               << "FormatNumber: tekst od 1000000000";
    }
    void faultsWhileRendering()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, detail);
        auto r = make("<section kind=\"detail\" height=\"200\">" + field + "</section>", 3);
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Failed);
        QCOMPARE(r->lastError().number, 1017);
        QVERIFY2(r->lastError().detail.contains(detail), qPrintable(r->lastError().detail));
        QVERIFY(!doc.complete);
    }

    // A report without data prints its sections once.
    void withoutData()
    {
        // Loaded directly because make() would attach rows. No source at all differs from a source
        // without rows: the sections print once and noData stays silent. The detail field reads no
        // column, so 1 + 1 can still be worked out.
        ReportError error;
        auto r = DefinitionLoader::loadFromText("<reports><report name=\"T\"><section kind=\"reportHeader\" height=\"300\">"
                                                "<field text=\"Zaglavlje\" width=\"2000\" height=\"300\"/></section>"
                                                "<section kind=\"detail\" height=\"300\"><field value=\"=1 + 1\" width=\"2000\" height=\"300\"/></section>"
                                                "</report></reports>",
                                                QStringLiteral("T"), QString(), &error);
        QVERIFY(r);
        bool noData = false;
        QObject::connect(r.get(), &Report::noData, [&](bool*) { noData = true; });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QVERIFY(!noData);
        QCOMPARE(textsOf(doc), (QStringList{QStringLiteral("Zaglavlje"), QStringLiteral("2")}));
    }
};

VRK_TEST_MAIN(TstLayout)
#include "tst_layout.moc"
