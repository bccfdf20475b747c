// Section scripts inside reports: the amount-in-words script fills
// "Slovima"; faulty scripts and unknown reports give the engine's error
// numbers; pictures; Cyrillic print through the section-print event.
#include "testsupport/TestMain.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/LatToCir.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/ScriptObjectRegistry.h"
#include "reports/engine/SlovaObject.h"
#include "platform/components/Slova.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;
using namespace vrk::reports;

namespace {

// The macro must expand to a string literal, because it is joined to the file name at compile
// time, inside QStringLiteral.
const QString kFile = QStringLiteral(VRK_REPORT_DEFINITIONS "/PrimerRacuna.xml");

// The amount-in-words script as the report window hands it out.
QString slovimaScript()
{
    // The script takes FSvega when FRabat or FPorez is not zero, otherwise FUkupno. On Error
    // Resume Next comes after that choice, so a fault in choosing the amount still stops the
    // script, while a failing CreateObject is left for the Err.Number test and ends in an empty
    // text.
    return QStringList{QStringLiteral("Dim IznSl, sl "),
                       QStringLiteral("If FRabat <> 0 Or FPorez <> 0 Then "),
                       QStringLiteral("   IznSl = FSvega "),
                       QStringLiteral("Else "),
                       QStringLiteral("    IznSl = FUkupno "),
                       QStringLiteral("End If "),
                       QStringLiteral("On Error Resume Next "),
                       QStringLiteral("Set sl = CreateObject(\"VRKKonvert.Slova\") "),
                       QStringLiteral("If Err.Number <> 0 Then "),
                       QStringLiteral("    Slovima.Text = \"\""),
                       QStringLiteral("Else "),
                       QStringLiteral("    sl.ImeValute = \"\" "),
                       QStringLiteral("    Slovima.Text = sl.Slovima(IznSl) "),
                       QStringLiteral("End If ")}
        .join(QStringLiteral("\r\n"));
}

// Units are ten-thousandths of the currency unit, so 24133248 stands for 2413.3248 and 6000000 for
// 600. The words come from the component itself, so comparing with them checks which amount the
// script picked, not the wording; literal strings in the test cover the wording.
QString words(qint64 units)
{
    return components::Slova().Slovima(Money::fromUnits(units));
}

// Keeps document order and repeated texts, so callers can count how often a text was printed as
// well as look for it.
QStringList texts(const Document& doc)
{
    QStringList out;
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Text)
                out << i.text;
    return out;
}

} // namespace

// Tests that render share one pattern: load the report, change a field or script or connect a
// handler, render into a Document, then inspect its pages. The database is made anew for each run
// by init, while the script object registry is one instance for the whole process and has to be
// put back after use.
class TstReportScripts : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // Returns null after a warning when the definition does not load, so callers check the result
    // before using it. The report gets the address of a connection owned by m_db; it must
    // therefore be gone before cleanup drops the database, which holds as long as tests keep it in
    // a local variable.
    std::unique_ptr<Report> load()
    {
        ReportError error;
        auto r = DefinitionLoader::load(kFile, QStringLiteral("Racun"), &error);
        if (!r)
            qWarning("%s", qPrintable(error.message()));
        else
            r->setConnection(&m_db->connection());
        return r;
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so a row never
    // sees what an earlier one left in the tables. If a check fails here, the test function itself
    // is not run.
    void init()
    {
        m_db = test::TestDatabase::create(1);
        ado::Connection& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE RacunStavke (Broj INTEGER, Kupac VARCHAR(40), Rb INTEGER, Naziv VARCHAR(40), "
                                         "Opis VARCHAR(400), Kolicina DOUBLE PRECISION, Cena NUMERIC(19,4), "
                                         "RabatProc DOUBLE PRECISION, PorezProc DOUBLE PRECISION)")));
        // Long enough to need several lines in its field; longTextGrowsTheSection depends on that.
        // The other rows carry a null description.
        const QString opis = QStringLiteral("Dugačak opis stavke koji ne staje u jedan red, pa polje raste i gura ostala polja naniže, "
                                            "a sekcija se produžava koliko treba.");
        // Two invoices with two lines each. Invoice 1 has no discount or tax and sums to 3 x 100 +
        // 1.5 x 200 = 600. Invoice 2 sums to 2 x 1000 + 234.56 = 2234.56, with 10 percent discount
        // and 20 percent tax, so the two take different branches of the script. Prices are bound
        // as text because 234.56 has no exact double. Changing a figure here changes the amounts
        // expected in slovimaFromTheScript.
        const QVariantList rows[] = {
            {1, QStringLiteral("Šabački kupac"), 1, QStringLiteral("Usluga"), QVariant(), 3.0, QStringLiteral("100"), 0.0, 0.0},
            {1, QStringLiteral("Šabački kupac"), 2, QStringLiteral("Materijal"), QVariant(), 1.5, QStringLiteral("200"), 0.0, 0.0},
            {2, QStringLiteral("Đakovica promet"), 1, QStringLiteral("Roba"), opis, 2.0, QStringLiteral("1000"), 10.0, 20.0},
            {2, QStringLiteral("Đakovica promet"), 2, QStringLiteral("Prevoz"), QVariant(), 1.0, QStringLiteral("234.56"), 10.0, 20.0},
        };
        for (const QVariantList& row : rows)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunStavke VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), row));
    }
    // Registers the component again after every test, because slovimaEmptyWithoutComponent takes
    // it out of the shared registry. Without this, later tests would find the amount in words
    // empty. It runs after a failed test too.
    void cleanup()
    {
        m_db.reset();
        ScriptObjectRegistry::instance().add(QLatin1String(SlovaObject::className), [] { return std::make_shared<SlovaObject>(); });
    }

    // Both rows are held to the same results, so the script stored in the definition and the one
    // handed in by a caller have to behave alike.
    void slovimaFromTheScript_data()
    {
        QTest::addColumn<bool>("fromCaller");
        QTest::newRow("script of the definition") << false;
        QTest::newRow("script text handed in") << true;
    }
    void slovimaFromTheScript()
    {
        QFETCH(bool, fromCaller);
        auto r = load();
        QVERIFY(r);
        ReportSection* footer = r->section(QStringLiteral("dnoRacuna"));
        QVERIFY(footer);
        // Has to happen before render, which is when the section's script runs.
        if (fromCaller)
            footer->setScript(slovimaScript());
        QStringList slovima;
        // The signal comes for every printed section, hence the filter on the footer's number. The
        // field is read at that moment, so the script must already have filled it. The footer
        // prints once per invoice, which gives two entries in invoice order.
        QObject::connect(r.get(), &Report::sectionPrint, [&](int n) {
            if (n == footer->number())
                slovima << r->field(QStringLiteral("Slovima"))->text();
        });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // Without discount and tax the total; with them the grand total
        // 2234.56 - 223.456 + 402.2208 = 2413.3248.
        QCOMPARE(slovima, (QStringList{words(6000000), words(24133248)}));
        const QStringList all = texts(doc);
        // Spelled out by hand, so that a wrong wording shows up even though words() would return
        // the same wrong text. 2413.3248 is printed with two decimals, as 32/100 in words and
        // 2.413,32 in figures.
        QVERIFY(all.contains(QStringLiteral("šeststo i 00/100")));
        QVERIFY(all.contains(QStringLiteral("dvehiljadečetiristotrinaest i 32/100")));
        QVERIFY(all.contains(QStringLiteral("2.413,32")));
        // One invoice a page; line numbers restart with each invoice.
        QCOMPARE(doc.pageCount(), 2);
        // The count matches whole texts. Numbering that ran on through both invoices would give 2.
        // once, followed by 3. and 4.
        QCOMPARE(all.count(QStringLiteral("2.")), 2);
        QVERIFY(all.contains(QStringLiteral("Strana 2 od 2")));
    }

    void slovimaEmptyWithoutComponent()
    {
        // With the name gone from the registry, CreateObject fails inside the script, which goes
        // on because of On Error Resume Next and clears the field. That is why render still ends
        // with Done.
        ScriptObjectRegistry::instance().remove(QLatin1String(SlovaObject::className));
        auto r = load();
        QVERIFY(r);
        // A leftover text makes the difference visible between a script that empties the field and
        // one that leaves it untouched.
        r->field(QStringLiteral("Slovima"))->setText(QStringLiteral("staro"));
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QVERIFY(!texts(doc).contains(QStringLiteral("staro")));
        QVERIFY(texts(doc).filter(QStringLiteral("/100")).isEmpty());
    }

    // Looks at the second invoice, whose first line has the long description. Name and description
    // share one text item, separated by a line break, which is why the search goes by the start of
    // the text.
    void longTextGrowsTheSection()
    {
        auto r = load();
        QVERIFY(r);
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        // These point into the items of doc, so doc must not be rendered again or changed while
        // they are in use.
        const PageItem* naziv = nullptr;
        const PageItem* prevoz = nullptr;
        for (const PageItem& i : doc.pages[1].items) {
            if (i.kind == PageItem::Text && i.text.startsWith(QLatin1String("Roba\n")))
                naziv = &i;
            if (i.kind == PageItem::Text && i.text == QLatin1String("Prevoz"))
                prevoz = &i;
        }
        QVERIFY(naziv && prevoz);
        QVERIFY2(naziv->rect.height() > 3 * 260, qPrintable(QString::number(naziv->rect.height())));
        // The next line has to start below the grown field; one unit is allowed for rounding.
        QVERIFY(prevoz->rect.top() >= naziv->rect.bottom() - 1);
    }

    // The script is well formed and its fault is a member the field does not have, so it comes to
    // light during render. The same fault must then appear as the status, in lastError and through
    // the error signal.
    void faultyScriptRaises1017()
    {
        auto r = load();
        QVERIFY(r);
        r->section(QStringLiteral("dnoRacuna"))->setScript(QStringLiteral("Dim a\na = 1\nSlovima.Nepostoji = a"));
        QList<QPair<int, QString>> errors;
        QObject::connect(r.get(), &Report::error, [&](int n, const QString& t) { errors.append({n, t}); });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Failed);
        QCOMPARE(r->lastError().number, 1017);
        // Exactly one report of the fault, although two invoices would each print the footer:
        // rendering stops at the first failure.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].first, 1017);
        QVERIFY2(errors[0].second.startsWith(QStringLiteral("Neispravan skript u izveštaju")), qPrintable(errors[0].second));
        QVERIFY(errors[0].second.contains(QLatin1String("red 3")));
        // An aborted render leaves the document marked incomplete, and writePdf must refuse such a
        // document without leaving a file behind.
        QVERIFY(!doc.complete);
        QString why;
        QVERIFY(!writePdf(doc, m_db->folder() + QStringLiteral("/x.pdf"), &why));
        QVERIFY(!QFile::exists(m_db->folder() + QStringLiteral("/x.pdf")));
    }

    // The number tells the kind of fault: 1017 for script, expression or filter syntax, 1002 for a
    // report or subreport that is not found, 1001 for other faults in the definition. The last
    // column is a fragment that the error detail must contain, so that the message points at the
    // culprit. In the rows, + binds tighter than <<, so head, body and tail are joined before they
    // are stored.
    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("detail");
        const QByteArray head = "<reports version=\"1\"><report name=\"R\">";
        const QByteArray tail = "</report></reports>";
        QTest::newRow("script syntax") << head + "<section kind=\"detail\" height=\"200\"><script>Dim a\nIf a Then\n b = 1\n</script></section>" + tail
                                       << "R" << 1017 << "red skripta 4";
        QTest::newRow("expression syntax") << head + "<section kind=\"detail\"><field value=\"=1 +\"/></section>" + tail << "R" << 1017 << "red 1";
        QTest::newRow("filter syntax") << head + "<data><filter>Partner = </filter></data>" + tail << "R" << 1017 << "filter";
        QTest::newRow("no such report") << head + tail << "Nema" << 1002 << "Nema";
        QTest::newRow("malformed xml") << head + "<section>" + tail << "R" << 1001 << "red 1";
        QTest::newRow("unknown element") << head + "<sekcija/>" + tail << "R" << 1001 << "<sekcija>";
        QTest::newRow("unknown attribute") << head + "<section kind=\"detail\"><field nme=\"x\"/></section>" + tail << "R" << 1001 << "\"nme\"";
        QTest::newRow("bad length") << head + "<section kind=\"detail\" height=\"12 parsecs\"/>" + tail << "R" << 1001 << "height";
        QTest::newRow("bad colour") << head + "<section kind=\"detail\"><field foreColor=\"plavo-zelena\"/></section>" + tail << "R" << 1001 << "plavo-zelena";
        QTest::newRow("unknown group") << head + "<section kind=\"groupHeader\" group=\"G\"/>" + tail << "R" << 1001 << "\"G\"";
        QTest::newRow("section twice") << head + "<section kind=\"detail\"/><section kind=\"detail\"/>" + tail << "R" << 1001 << "dva puta";
        QTest::newRow("missing picture") << head + "<section kind=\"detail\"><field picture=\"nema.png\"/></section>" + tail << "R" << 1001 << "nema.png";
        QTest::newRow("missing subreport") << head + "<section kind=\"detail\"><field subreport=\"S\"/></section>" + tail << "R" << 1002 << "S";
        QTest::newRow("subreport of itself") << head + "<section kind=\"detail\"><field subreport=\"R\"/></section>" + tail << "R" << 1001 << "sam sebe";
        // The explicit QByteArray is needed: Qt Test stores a bare literal as a QString, which
        // would not match the type of the column.
        QTest::newRow("wrong root") << QByteArray("<izvestaji/>") << "R" << 1001 << "<reports>";
        QTest::newRow("newer version") << QByteArray("<reports version=\"2\"/>") << "R" << 1001 << "verzija 2";
        // A5 is 148 mm wide, and the two margins together take 160 mm, leaving no room to print.
        QTest::newRow("margins eat the page") << head + "<page paper=\"A5\" marginLeft=\"80mm\" marginRight=\"80mm\"/>" + tail << "R" << 1001 << "margine";
    }
    void loadErrors()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, report);
        QFETCH(int, number);
        QFETCH(QString, detail);
        ReportError error;
        QVERIFY(!DefinitionLoader::loadFromText(xml, report, QString(), &error));
        QCOMPARE(error.number, number);
        QVERIFY2(error.detail.contains(detail), qPrintable(error.detail));
    }

    void unknownReportNamesFileAndReport()
    {
        ReportError error;
        // The file is there but lacks the report, which gives 1002. A missing file, tried further
        // down with the same error object, gives 1001, so a load has to overwrite an earlier
        // error.
        QVERIFY(!DefinitionLoader::load(kFile, QStringLiteral("Nepostojeci"), &error));
        QCOMPARE(error.number, 1002);
        QVERIFY(error.detail.contains(QLatin1String("Nepostojeci")));
        QVERIFY(error.detail.contains(kFile));
        // text() is the fixed message for the number; the names that vary from case to case are in
        // detail.
        QCOMPARE(error.text(), QStringLiteral("Ovaj izveštaj ne postoji u definiciji izveštaja (XML fajlu)"));
        QVERIFY(!DefinitionLoader::load(kFile + QStringLiteral(".nema"), QStringLiteral("Racun"), &error));
        QCOMPARE(error.number, 1001);
        QCOMPARE(DefinitionLoader::reportNames(kFile, &error), QStringList{QStringLiteral("Racun")});
    }

    // Pictures: the definition's letterhead, one set by a handler, and a
    // path that names no picture, which the handler is told about.
    void pictures()
    {
        auto r = load();
        QVERIFY(r);
        ReportField* qr = r->field(QStringLiteral("picQrcode"));
        // Starts as false, so the later check also fails if reportStart never fires.
        bool refused = false;
        QObject::connect(r.get(), &Report::reportStart, [&] {
            refused = !r->field(QStringLiteral("Memorandum"))->setPicture(QStringLiteral("nema-slike.png"));
            // A failed check in here leaves just the lambda; the render goes on, but the test is
            // still recorded as failed.
            QVERIFY(qr->setPicture(QStringLiteral(VRK_REPORT_DEFINITIONS "/logo.png")));
        });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        QVERIFY(refused);
        int images = 0;
        for (const PageItem& i : doc.pages[0].items)
            if (i.kind == PageItem::Image) {
                ++images;
                // The position identifies the image as the one set on picQrcode. Together with the
                // count of one it shows that the refused picture leaves nothing on the page.
                QCOMPARE(i.rect.left(), r->pageSetup.marginLeft + qr->left);
            }
        QCOMPARE(images, 1);
    }

    // Cyrillic print: calculated fields without a marker value are converted
    // when their section prints; the PDF carries the Cyrillic letters.
    void cyrillicAtSectionPrint()
    {
        auto r = load();
        QVERIFY(r);
        // Any non-empty tag exempts a field from the conversion below. This one must therefore
        // still be in Latin script at the end.
        r->field(QStringLiteral("Kupac"))->tag = QStringLiteral("bez konverzije");
        // A value changed in this handler still reaches the page, so the signal has to come before
        // the section's texts are written to the document. Values that are not strings are
        // skipped, which keeps numbers as numbers.
        QObject::connect(r.get(), &Report::sectionPrint, [&](int n) {
            for (const auto& f : r->section(n)->fields())
                if (f->isCalculated() && f->tag.isEmpty() && f->value().isString())
                    f->setValue(Value(LatToCir::UCirilicu(f->value().toString())));
        });
        Document doc;
        QCOMPARE(r->render(doc), RenderStatus::Done);
        const QStringList all = texts(doc);
        QVERIFY(all.contains(QStringLiteral("РАЧУН број 1")));
        QVERIFY(all.contains(QStringLiteral("Kupac: Šabački kupac")));
        // Without the pdftotext tool the test ends here and passes on the document checks alone.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        const QString pdf = m_db->folder() + QStringLiteral("/cir.pdf");
        QString why;
        QVERIFY2(writePdf(doc, pdf, &why), qPrintable(why));
        QProcess p;
        // The dash sends the extracted text to standard output, where it is read as UTF-8.
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("РАЧУН број 2")));
    }
};

// The moc file included after this is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
VRK_TEST_MAIN(TstReportScripts)
#include "tst_reportScripts.moc"
