// Rendering a grouped report from the database: group sums, page numbers
// with the page count, a subreport per group, events, no data, and the PDF
// with its texts and document information.
#include "testsupport/TestMain.h"
#include "SampleData.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/PreklapanjaTeksta.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QRegularExpression>

using namespace vrk;
using namespace vrk::reports;

namespace {

// Collects the texts in the order in which the document holds them; the tests rely on that order
// as the reading order. The page counts from 0, and -1 takes every page.
QStringList texts(const Document& doc, int page = -1)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const PageItem& i : doc.pages[size_t(p)].items)
            if (i.kind == PageItem::Text)
                out << i.text;
    }
    return out;
}

// Expected sums are formatted with this pattern and compared as text, so it must agree with the
// format of the sum fields in the sample report.
QString money(Money m)
{
    return VbFormat::money(m, QStringLiteral("#,##0.00"));
}

// Returns an empty string if the program is not on the search path, which the PDF test uses to
// decide what it can run.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

} // namespace

// Every test function runs once for each database dialect, against a sample database created for
// that run. A test loads a definition, renders it into a document and checks the texts, places or
// events that come out.
class TstReportRendering : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_definitions;

    // Gives null and logs the reason if the definition cannot be loaded, so each test checks the
    // result first. The report gets a pointer to the connection of m_db and must not be used after
    // cleanup.
    std::unique_ptr<Report> load(const QString& name)
    {
        ReportError error;
        auto r = DefinitionLoader::load(m_definitions, name, &error);
        if (!r)
            qWarning("%s", qPrintable(error.message()));
        if (r)
            r->setConnection(&m_db->connection());
        return r;
    }

private slots:
    // The macro is a string literal with the folder, joined to the file name by the compiler.
    void initTestCase() { m_definitions = QStringLiteral(VRK_REPORT_DEFINITIONS "/Primeri.xml"); }
    // Rows added in initTestCase_data are global: Qt Test repeats all test functions for each row,
    // and init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        // Checked before the next line uses the connection.
        VRK_REQUIRE_DB(m_db);
        QVERIFY(sample::create(m_db->connection()));
    }
    void cleanup() { m_db.reset(); }

    void groupsSumsPagesAndSubreports()
    {
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QVERIFY(doc.complete);
        const int pages = doc.pageCount();
        // At least two pages are needed, because the first must print a page count that is not
        // known until the last one has been laid out.
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        for (int p = 0; p < pages; ++p)
            QVERIFY2(texts(doc, p).contains(QStringLiteral("Strana %1 od %2").arg(p + 1).arg(pages)), qPrintable(texts(doc, p).join(QLatin1Char('|'))));

        // Reading order: partner header, its rows, its sum, its payments.
        const QStringList all = texts(doc);
        Money grand;
        // The point from which the next search starts. It moves forwards, so a text printed
        // earlier cannot be taken for one of the present partner.
        qsizetype from = 0;
        int k = 0;
        for (const sample::Partner& p : sample::kPartners) {
            ++k;
            const qsizetype header = all.indexOf(QStringLiteral("%1, %2").arg(QString::fromUtf8(p.name), QString::fromUtf8(p.place)), from);
            QVERIFY2(header >= 0, p.name);
            // Searched from the header onwards. The partners are numbered from 1 here, so
            // partnerTotal(k) belongs to the partner of this round.
            const qsizetype sum = all.indexOf(money(sample::partnerTotal(k)), header);
            QVERIFY2(sum > header, qPrintable(money(sample::partnerTotal(k))));
            // The texts between header and sum hold the partner's sales rows, and each row has one
            // article name.
            QCOMPARE(all.mid(header, sum - header).filter(QStringLiteral("Artikal č")).size(), p.sales);
            // The array counts from 0 and k from 1, so kPartners[k] is already the next partner.
            // The fourth has no successor, and its part runs to the end of the texts.
            const qsizetype next = k < 4 ? all.indexOf(QStringLiteral("%1, %2").arg(QString::fromUtf8(sample::kPartners[k].name),
                                                                                     QString::fromUtf8(sample::kPartners[k].place)), sum)
                                         : all.size();
            const QStringList between = all.mid(sum, next - sum);
            QCOMPARE(between.filter(QStringLiteral("Uplata ")).size(), p.payments);
            // The heading of the payments list must be absent for a partner without payments, not
            // just empty.
            QCOMPARE(between.contains(QStringLiteral("Uplate partnera:")), p.payments > 0);
            if (p.payments > 0) {
                Money paid;
                // The sample payments are 1000, 2000 and so on: three of them add up to 6000.
                for (int i = 1; i <= p.payments; ++i)
                    paid += Money::fromInt(1000 * i);
                QVERIFY(between.contains(money(paid)));
            }
            grand += sample::partnerTotal(k);
            // Continues from the sum and not from the next header, so that header is still found
            // in the next round.
            from = sum;
        }
        // Checks that the last text is not empty. For an empty list value(0) gives an empty
        // string, so that case fails here too.
        QCOMPARE(all.last(QStringList(all).size() > 0 ? 1 : 0).value(0).isEmpty(), false);
        QVERIFY(all.contains(money(grand)));
        // The grand total has to come after the sum of the fourth and last partner.
        QVERIFY(all.indexOf(money(grand)) > all.indexOf(money(sample::partnerTotal(4))));
        QVERIFY(all.contains(QStringLiteral("05.03.2024")));
    }

    // Subreports grow downwards: one with more rows than its place pushes
    // the fields below it, and the next subreport, down; one with no rows
    // keeps its place; a field beside a subreport stays beside it.  No text
    // prints over another.
    void subreportsGrowAndPush()
    {
        QFile izvor(m_definitions);
        QVERIFY(izvor.open(QIODevice::ReadOnly));
        const QString primeri = QString::fromUtf8(izvor.readAll());
        // Cuts the payments report out of the sample file, so that the definition built below can
        // use the same subreport without a copy of it here.
        const qsizetype od = primeri.indexOf(QStringLiteral("<report name=\"Uplate partnera\""));
        // Adds 9 for the length of "</report>". If the tag were not found, -1 + 9 = 8 would fail
        // the check that the end lies after the start.
        const qsizetype doKraja = primeri.indexOf(QStringLiteral("</report>"), od) + 9;
        QVERIFY(od > 0 && doKraja > od);
        // The detail section has a field on top, then a subreport with a field beside it, a field
        // between, a second subreport and a last field. Both subreports are given 240 of height,
        // less than a list with payments needs.
        const QString definicija = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><reports version=\"1\">"
            "<report name=\"Rast\"><page paper=\"A4\" marginLeft=\"15mm\" marginTop=\"12mm\" marginRight=\"12mm\" "
            "marginBottom=\"12mm\"/><font name=\"DejaVu Sans\" size=\"9\"/>"
            "<data><source>SELECT Partner, Naziv FROM Partneri ORDER BY Partner</source></data>"
            "<section kind=\"detail\" name=\"Detail\" height=\"1500\">"
            "<field name=\"Gore\" value=\"Naziv\" left=\"0\" top=\"0\" width=\"6000\" height=\"260\"/>"
            "<field name=\"Prva\" subreport=\"Uplate partnera\" linkChild=\"Partner\" linkMaster=\"Partner\" "
            "left=\"0\" top=\"300\" width=\"7300\" height=\"240\"/>"
            "<field name=\"Pored\" value=\"=&quot;PORED &quot; &amp; Partner\" left=\"7500\" top=\"300\" width=\"2500\" height=\"260\"/>"
            "<field name=\"Izmedju\" value=\"=&quot;IZMEDJU &quot; &amp; Partner\" left=\"0\" top=\"600\" width=\"7300\" height=\"260\"/>"
            "<field name=\"Druga\" subreport=\"Uplate partnera\" linkChild=\"Partner\" linkMaster=\"Partner\" "
            "left=\"0\" top=\"900\" width=\"7300\" height=\"240\"/>"
            "<field name=\"Ispod\" value=\"=&quot;ISPOD &quot; &amp; Partner\" left=\"0\" top=\"1200\" width=\"7300\" height=\"260\"/>"
            "</section></report>")
            + primeri.mid(od, doKraja - od) + QStringLiteral("</reports>");
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("Rast.xml"));
        QFile x(fajl);
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.write(definicija.toUtf8());
        // Closed so that the whole text is on disk before the loader reads it.
        x.close();
        ReportError e;
        auto r = DefinitionLoader::load(fajl, QStringLiteral("Rast"), &e);
        QVERIFY2(r, qPrintable(e.message()));
        r->setConnection(&m_db->connection());
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QCOMPARE(test::preklapanjaTeksta(doc), QStringList());
        for (const sample::Partner& p : sample::kPartners) {
            const QString kod = QString::fromUtf8(p.code);
            // Each lookup also reports the page, because the distances below mean something just
            // for texts on the same page.
            int s1 = -1, s2 = -1, s3 = -1, s4 = -1;
            const QRectF gore = test::mestoTeksta(doc, QString::fromUtf8(p.name), &s1);
            const QRectF pored = test::mestoTeksta(doc, QStringLiteral("PORED ") + kod, &s2);
            const QRectF izmedju = test::mestoTeksta(doc, QStringLiteral("IZMEDJU ") + kod, &s3);
            const QRectF ispod = test::mestoTeksta(doc, QStringLiteral("ISPOD ") + kod, &s4);
            QVERIFY2(!gore.isEmpty() && !izmedju.isEmpty() && !ispod.isEmpty(), p.code);
            if (s1 != s3 || s3 != s4)
                continue;  // a page break between them
            // Beside the first subreport, at its place.
            QCOMPARE(s2, s1);
            // The field beside keeps the distance from the definition, 300 - 0, however far the
            // subreport grows.
            QCOMPARE(pored.top() - gore.top(), 300.0);
            // Header, rows and footer of a payments list: 240 + 220 a row + 300.
            const double prva = p.payments > 0 ? 240 + 220 * p.payments + 300 : 240;
            // Just the height beyond the planned 240 pushes. Two payments need 240 + 440 + 300 =
            // 980 and push by 740; none leaves 240 and pushes by 0.
            const double pomak = std::max(0.0, prva - 240);
            QCOMPARE(izmedju.top() - gore.top(), 600 + pomak);
            // Both subreports list the same payments and grow equally, so the last field moves
            // twice as far: with two payments to 1200 + 1480 = 2680.
            QCOMPARE(ispod.top() - gore.top(), 1200 + 2 * pomak);
        }
    }

    void eventsReachEveryListener()
    {
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        QStringList first, second;
        // Connects one complete set of listeners to a log. The inner lambdas refer to the list
        // that was passed in, not to the parameter, so they remain valid after this call as long
        // as first and second live.
        auto record = [&r](QStringList& log) {
            QObject::connect(r.get(), &Report::reportStart, [&log] { log << QStringLiteral("start"); });
            QObject::connect(r.get(), &Report::page, [&log](int n) { log << QStringLiteral("page %1").arg(n); });
            QObject::connect(r.get(), &Report::sectionFormat, [&log](int n) { log << QStringLiteral("format %1").arg(n); });
            QObject::connect(r.get(), &Report::sectionPrint, [&log](int n) { log << QStringLiteral("print %1").arg(n); });
            QObject::connect(r.get(), &Report::reportEnd, [&log] { log << QStringLiteral("end"); });
            QObject::connect(r.get(), &Report::noData, [&log](bool*) { log << QStringLiteral("nodata"); });
        };
        record(first);
        record(second);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // Each signal must reach both sets in the same order; a single lost or doubled event would
        // make the lists differ.
        QCOMPARE(first, second);
        QCOMPARE(first.first(), QStringLiteral("start"));
        // The page is announced before its first section, and a section is formatted before it is
        // printed.
        QCOMPARE(first.mid(1, 3), (QStringList{QStringLiteral("page 1"), QStringLiteral("format 3"), QStringLiteral("print 3")}));
        QCOMPARE(first.last(), QStringLiteral("end"));
        QVERIFY(!first.contains(QStringLiteral("nodata")));
        // One print event for each sales row: 21 + 22 + 23 + 24 = 90 for the four partners.
        QCOMPARE(first.count(QStringLiteral("print 0")), 21 + 22 + 23 + 24);
        QCOMPARE(first.count(QStringLiteral("print 5")), 4);
        QCOMPARE(first.count(QStringLiteral("print 6")), 4);
        // Section 4 is printed exactly once on each page.
        QCOMPARE(first.count(QStringLiteral("print 4")), doc.pageCount());
        QCOMPARE(first.filter(QStringLiteral("page ")).size(), doc.pageCount());
        // A group header is formatted before its first detail, the footer after the last.
        QVERIFY(first.indexOf(QStringLiteral("print 5")) < first.indexOf(QStringLiteral("print 0")));
        QVERIFY(first.lastIndexOf(QStringLiteral("print 6")) > first.lastIndexOf(QStringLiteral("print 0")));
    }

    // Handlers change fields while the report renders: texts at format time,
    // values of calculated fields at print time.
    void handlersChangeFields()
    {
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        // Set at the start, before the first page, so the text appears on every page; the count
        // below depends on this.
        QObject::connect(r.get(), &Report::reportStart, [&r] { r->field(QStringLiteral("lblUslov"))->setText(QStringLiteral("Period: mart 2024")); });
        // Here the new value replaces the group's own sum just before it is printed. It is set
        // again for each of the four groups, which gives the count of 4.
        QObject::connect(r.get(), &Report::sectionPrint, [&r](int n) {
            if (n == SectionNo::groupFooter(0))
                r->field(QStringLiteral("SumaIznos"))->setValue(Value(QStringLiteral("zamenjeno")));
        });
        // A field made in code has no place from the definition, so it gets its size here, and its
        // section is made visible and high enough for it: 200 for a field of 180.
        ReportField* added = r->addField(QStringLiteral("lblReklama"), SectionNo::PageFooter);
        added->setText(QStringLiteral("Otisak programa"));
        added->width = 10000;
        added->height = 180;
        r->section(SectionNo::PageFooter)->visible = true;
        r->section(SectionNo::PageFooter)->height = 200;
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        const QStringList all = texts(doc);
        QCOMPARE(all.count(QStringLiteral("Period: mart 2024")), doc.pageCount());
        QCOMPARE(all.count(QStringLiteral("zamenjeno")), 4);
        QCOMPARE(all.count(QStringLiteral("Otisak programa")), doc.pageCount());
    }

    void noData_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("rendered empty") << false;
    }
    void noData()
    {
        QFETCH(bool, cancel);
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        // No partner has this code, so the query succeeds and yields no rows.
        r->filter = QStringLiteral("Partner = 'NEMA'");
        int calls = 0;
        // The handler answers through the pointer. True ends the rendering with NoData and no
        // page; false lets an empty report of one page be made and marked complete.
        QObject::connect(r.get(), &Report::noData, [&](bool* c) { ++calls; *c = cancel; });
        Document doc;
        QCOMPARE(r->render(doc), cancel ? RenderStatus::NoData : RenderStatus::Done);
        QCOMPARE(calls, 1);
        QCOMPARE(doc.pageCount(), cancel ? 0 : 1);
        QCOMPARE(doc.complete, !cancel);
        if (!cancel)
            QVERIFY(texts(doc).contains(QStringLiteral("Strana 1 od 1")));
    }

    // A recordset of the caller: its own filter applies unless the report
    // has one; the caller's recordset keeps its filter and position.
    void recordsetOfTheCaller_data()
    {
        QTest::addColumn<QString>("reportFilter");
        QTest::addColumn<QStringList>("partners");
        // An empty report filter counts as none, so the filter of the recordset decides and two
        // partners remain.
        QTest::newRow("the recordset's own filter") << "" << QStringList{QStringLiteral("P002"), QStringLiteral("P004")};
        QTest::newRow("the report's filter wins") << "Partner = 'P003'" << QStringList{QStringLiteral("P003")};
    }
    void recordsetOfTheCaller()
    {
        QFETCH(QString, reportFilter);
        QFETCH(QStringList, partners);
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        ado::Recordset rs;
        QVERIFY(rs.open(r->recordSource(), m_db->connection()));
        QVERIFY(rs.setFilter(QStringLiteral("Partner = 'P002' Or Partner = 'P004'")));
        // Moves away from the first record, so that a position lost or reset by the rendering
        // would show in the comparison at the end.
        QVERIFY(rs.move(3));
        const qint64 position = rs.absolutePosition();
        r->setRecordset(&rs);
        r->filter = reportFilter;
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QStringList shown;
        // Picks out the partner codes by their form, four characters beginning with P. Each must
        // appear once and in order to match the expected list.
        for (const QString& t : texts(doc))
            if (t.size() == 4 && t.startsWith(QLatin1Char('P')))
                shown << t;
        QCOMPARE(shown, partners);
        QCOMPARE(rs.filter().toString(), QStringLiteral("Partner = 'P002' Or Partner = 'P004'"));
        QCOMPARE(rs.absolutePosition(), position);
    }

    void dataFailures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("number");
        // Empty texts in these rows mean that the source and filter of the loaded report stay as
        // they are, so each row brings in a single failure.
        QTest::newRow("no connection") << "" << "" << false << 1004;
        QTest::newRow("faulty SQL") << "SELECT Nema FROM Nigde" << "" << true << 1005;
        // An unknown column in the filter is reported under the same number as a faulty query,
        // 1005.
        QTest::newRow("faulty filter") << "" << "Nepostojeca = 1" << true << 1005;
    }
    void dataFailures()
    {
        QFETCH(QString, source);
        QFETCH(QString, filter);
        QFETCH(bool, connected);
        QFETCH(int, number);
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        if (!source.isEmpty())
            r->setRecordSource(source);
        r->filter = filter;
        // Takes away the connection that load() has set.
        if (!connected)
            r->setConnection(nullptr);
        // Stays 0 if no error is signalled, so the comparison with the number shows that the
        // signal came and agrees with lastError().
        int signalled = 0;
        QObject::connect(r.get(), &Report::error, [&](int n, const QString&) { signalled = n; });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Failed);
        QCOMPARE(r->lastError().number, number);
        QCOMPARE(signalled, number);
        // A failure leaves neither a page nor the mark of a complete document behind.
        QCOMPARE(doc.pageCount(), 0);
        QVERIFY(!doc.complete);
    }

    void pdfCarriesTextsAndInformation()
    {
        if (tool("pdftotext").isEmpty() || tool("pdfinfo").isEmpty())
            QSKIP("poppler-utils are not installed");
        auto r = load(QStringLiteral("Prodaja po partnerima"));
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        const QString pdf = m_db->folder() + QStringLiteral("/prodaja.pdf");
        QString error;
        QVERIFY2(writePdf(doc, pdf, &error), qPrintable(error));

        QProcess p;
        // The last argument sends the text to standard output, where it is read without another
        // file.
        p.start(tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Names with Đ, č, Ć and Ž come back right just when the PDF maps its glyphs to the proper
        // Unicode characters, which searching and copying in a reader need as well.
        QVERIFY2(text.contains(QStringLiteral("Đorđević d.o.o., Čačak")), qPrintable(text.left(2000)));
        QVERIFY(text.contains(QStringLiteral("Ćirić i sinovi, Niš")));
        QVERIFY(text.contains(QStringLiteral("Žitopromet, Žabalj")));
        QVERIFY(text.contains(QStringLiteral("Strana 1 od %1").arg(doc.pageCount())));
        QVERIFY(text.contains(money(sample::partnerTotal(1))));

        p.start(tool("pdfinfo"), {pdf});
        QVERIFY(p.waitForFinished());
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Prodaja po partnerima"))), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Author:\\s+VRK knjigovodstvo"))));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+VRK"))));
        // The word boundary keeps a count of 3 from matching 30.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(doc.pageCount()))));

        // A PDF reader draws the pages: ink on the first and the last.
        if (tool("pdftoppm").isEmpty())
            return;
        // 40 dots per inch keep the images small and are enough for counting dark pixels.
        p.start(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                                   m_db->folder() + QStringLiteral("/strana")});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        // pdftoppm pads the page number to as many digits as the page count has, so the name with
        // a bare 1 fits a report of fewer than ten pages.
        for (int page : {1, doc.pageCount()}) {
            const QImage img(m_db->folder() + QStringLiteral("/strana-%1.png").arg(page));
            QVERIFY(!img.isNull());
            int ink = 0;
            // Counts the pixels darker than half grey. An empty page would give 0, and the limit
            // of 500 also rules out a page with just a few stray dots.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    ink += qGray(img.pixel(x, y)) < 128;
            QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
        }
    }
};

VRK_TEST_MAIN(TstReportRendering)
#include "tst_reportRendering.moc"
