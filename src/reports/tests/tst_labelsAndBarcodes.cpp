// Label sheets: the detail repeats across the page, then down; the barcodes
// drawn on them read back with a barcode reader.
#include "testsupport/TestMain.h"
#include "reports/engine/BarcodeEncoder.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Report.h"
#include "reports/engine/Units.h"
#include "platform/core/Money.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::reports;

namespace {

// Twelve digits and their check digit. The multiplication makes neighbouring items differ in
// several digits: item 1 gives 860000007919 and check digit 2, item 2 starts 860000015838.
QString ean13Of(int sifra)
{
    const QString base = QStringLiteral("860%1").arg(sifra * 7919 % 1000000000, 9, 10, QLatin1Char('0'));
    return base + QString::number(BarcodeEncoder::eanCheckDigit(base));
}

// Seven digits and their check digit, so item 1 is 86000017. The item number must stay within four
// digits, because the padding widens a short number but does not cut a long one.
QString ean8Of(int sifra)
{
    const QString base = QStringLiteral("860%1").arg(sifra, 4, 10, QLatin1Char('0'));
    return base + QString::number(BarcodeEncoder::eanCheckDigit(base));
}

// Names are stored by init and compared again in the tests, so both sides must come from here;
// item 4 is "Artikal 04".
QString nameOf(int sifra)
{
    return QStringLiteral("Artikal %1").arg(sifra, 2, 10, QLatin1Char('0'));
}

} // namespace

class TstLabelsAndBarcodes : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // Loads one label report and renders it into doc; null means that loading or rendering did not
    // succeed. The report is given the address of the connection in m_db, so it must not be used
    // after cleanup has dropped the database.
    std::unique_ptr<Report> render(const QString& name, Document& doc)
    {
        ReportError error;
        auto r = DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Etikete.xml"), name, &error);
        if (!r) {
            qWarning("%s", qPrintable(error.message()));
            return nullptr;
        }
        // The connection has to be set before rendering, which reads the items through it.
        r->setConnection(&m_db->connection());
        if (r->render(doc) != RenderStatus::Done)
            return nullptr;
        return r;
    }

    // What the barcode reader finds on a page, as "TYPE:data" lines.
    QStringList readBack(const Document& doc, int page)
    {
        const QString png = m_db->folder() + QStringLiteral("/page%1.png").arg(page);
        // Failures come back as a line of text, so the caller's comparison fails and shows the
        // reason in place of the barcodes.
        if (!pageImage(doc, page, 300).save(png))
            return {QStringLiteral("image not saved")};
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")), {QStringLiteral("-q"), png});
        // Waits up to a minute; a reader that cannot be started ends here too.
        if (!p.waitForFinished(60000))
            return {QStringLiteral("zbarimg did not finish")};
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The reader's order need not be that of the labels, so both lists are sorted before they
        // are compared. Repeated codes stay in the list, so a barcode read twice or missed still
        // shows.
        lines.sort();
        return lines;
    }

private slots:
    // Runs before each test and each data row, so the barcodes that one row updates are back to
    // EAN-13 for the next.
    void init()
    {
        m_db = test::TestDatabase::create(1);
        ado::Connection& c = m_db->connection();
        // The item master's own columns: one barcode an item, EAN-13 here.
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER PRIMARY KEY, NazivArtikla VARCHAR(40), "
                                         "Barkod VARCHAR(13), Cena NUMERIC(19,4))")));
        // Thirty items are more than any sheet tested here holds; at 3 x 8 they fill one page and
        // leave six labels for a second. Prices rise in steps of 12.50, as 125000 units.
        for (int i = 1; i <= 30; ++i)
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli VALUES (?, ?, ?, ?)"),
                              {i, nameOf(i), ean13Of(i), QVariant::fromValue(Money::fromUnits(i * 125000))}));
    }
    void cleanup() { m_db.reset(); }

    void acrossThenDown()
    {
        Document doc;
        auto r = render(QStringLiteral("3 x 8"), doc);
        QVERIFY(r);
        QCOMPARE(doc.pageCount(), 2);
        // An A4 sheet is 210 by 297 mm: three labels across are 70 mm wide each, and eight down
        // are 37.125 mm high.
        const double width = 210 * TwipsPerMm / 3;
        const double height = 37.125 * TwipsPerMm;
        for (int page = 0; page < 2; ++page) {
            std::vector<const PageItem*> bars;
            for (const PageItem& i : doc.pages[size_t(page)].items)
                if (i.kind == PageItem::Bars)
                    bars.push_back(&i);
            QCOMPARE(int(bars.size()), page == 0 ? 24 : 6);
            for (int n = 0; n < int(bars.size()); ++n) {
                // n % 3 is the column and n / 3 the row, which holds only if labels run across
                // before down. Label n = 4 is the second in the second row, so its bars start at 5
                // + 70 = 75 mm from the left and 14 + 37.125 = 51.125 mm from the top. Both sides
                // are rounded to whole twips so that floating-point remainders do not matter.
                QCOMPARE(qRound(bars[size_t(n)]->rect.left()), qRound(5 * TwipsPerMm + (n % 3) * width));
                QCOMPARE(qRound(bars[size_t(n)]->rect.top()), qRound(14 * TwipsPerMm + (n / 3) * height));
            }
        }
        // The name of the first label of the second row is the fourth item.
        for (const PageItem& i : doc.pages[0].items) {
            if (i.kind == PageItem::Text && i.text == nameOf(4)) {
                QCOMPARE(qRound(i.rect.left()), qRound(4 * TwipsPerMm));
                QCOMPARE(qRound(i.rect.top()), qRound(3 * TwipsPerMm + height));
            }
        }
    }

    // Only the first page is read back, so each list stops at one full sheet: 24, 4, 8 or 20
    // labels. The 2 x 2 labels carry two codes each and give eight lines.
    void barcodesReadBack_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("expected");
        QStringList ean13, qr, code128, ean8;
        for (int i = 1; i <= 24; ++i)
            ean13 << QStringLiteral("EAN-13:") + ean13Of(i);
        for (int i = 1; i <= 4; ++i)
            qr << QStringLiteral("QR-Code:ART:%1;%2").arg(i).arg(nameOf(i)) << QStringLiteral("EAN-13:") + ean13Of(i);
        for (int i = 1; i <= 8; ++i)
            code128 << QStringLiteral("CODE-128:ART-%1").arg(i, 5, 10, QLatin1Char('0'));
        for (int i = 1; i <= 20; ++i)
            ean8 << QStringLiteral("EAN-8:") + ean8Of(i);
        QTest::newRow("3 x 8, EAN-13") << "3 x 8" << ean13;
        QTest::newRow("2 x 2, QR and EAN-13") << "2 x 2" << qr;
        QTest::newRow("2 x 4, Code 128") << "2 x 4" << code128;
        QTest::newRow("4 x 5 l, EAN-8") << "4 x 5 l" << ean8;
    }
    void barcodesReadBack()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, expected);
        // Reading back needs an external program; where it is absent this test is skipped and the
        // others still run.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbar-tools are not installed");
        // The small labels are for items whose barcode is an EAN-8.
        if (report == QLatin1String("4 x 5 l"))
            for (int i = 1; i <= 30; ++i)
                QVERIFY(m_db->connection().execute(QStringLiteral("UPDATE Artikli SET Barkod = ? WHERE Sifra = ?"),
                                                   {ean8Of(i), i}));
        Document doc;
        // The report is gone after this statement; the page is drawn from doc alone.
        QVERIFY(render(report, doc));
        expected.sort();
        QCOMPARE(readBack(doc, 0), expected);
    }

    // A label's barcode-font text draws the very bars of the code it stands for.
    void eanFontDrawsTheCode_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("code");
        // Read by character: u is the leading 5, the brackets and the star are the guards, 9AB23E
        // is 901234 with A, B and E for 0, 1 and 4, and LMNOPR is 123457, counted from K as 0.
        QTest::newRow("EAN-13") << "u(9AB23E*LMNOPR( " << "5901234123457";
        QTest::newRow("EAN-13, leading 4") << "Y(0A63IB*NNNTNL( " << "4006381333931";
        QTest::newRow("UPC-A as EAN-13") << "U(036000*MTLOPM( " << "0036000291452";
        QTest::newRow("EAN-8") << "(9638*PKRO( " << "96385074";
    }
    void eanFontDrawsTheCode()
    {
        QFETCH(QString, font);
        QFETCH(QString, code);
        const BarcodeEncoder::Pattern f = BarcodeEncoder::eanFont(font);
        // The length of the code picks the encoder to compare with, 13 digits for EAN-13 and
        // otherwise EAN-8.
        const BarcodeEncoder::Pattern e = code.size() == 13 ? BarcodeEncoder::ean13(code) : BarcodeEncoder::ean8(code);
        QVERIFY(f.isValid());
        QCOMPARE(f.humanText, code);
        // The same bars; the font keeps the wider quiet zone of an EAN-13 in front.
        QCOMPARE(f.modules.mid(11), e.modules.mid(code.size() == 13 ? 11 : 7));
    }

    void eanFontAddOns()
    {
        // 2-digit add-on "12" (value 12: parity AA), 5-digit "12345" (check 1: BABAA).
        const BarcodeEncoder::Pattern two = BarcodeEncoder::eanFont(QStringLiteral("u(9AB23E*LMNOPR( +#!$ "));
        const BarcodeEncoder::Pattern main = BarcodeEncoder::eanFont(QStringLiteral("u(9AB23E*LMNOPR( "));
        QCOMPARE(two.humanText, QStringLiteral("5901234123457 12"));
        // The add-on replaces the 7 blank columns at the end of the main code with a gap of 9,
        // then come a 4-column start, two digits of 7 with a separator of 2 between them, and 5
        // blank columns. From a main code of 113 columns this makes 140.
        QCOMPARE(two.columns, main.columns - 7 + 9 + 4 + 7 + 2 + 7 + 5);
        const BarcodeEncoder::Pattern five = BarcodeEncoder::eanFont(
            QStringLiteral("u(9AB23E*LMNOPR( +=!$!@!&!, "));
        QCOMPARE(five.humanText, QStringLiteral("5901234123457 12345"));
        // The same sum with five digits and the four separators between them: 113 - 7 + 9 + 4 + 35
        // + 8 + 5 = 167.
        QCOMPARE(five.columns, main.columns - 7 + 9 + 4 + 5 * 7 + 4 * 2 + 5);
        QVERIFY(!BarcodeEncoder::eanFont(QStringLiteral(" ")).isValid());
        QVERIFY(!BarcodeEncoder::eanFont(QString()).isValid());
        for (int d = 0; d < 10; ++d) {
            QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::B, d), QChar(u'A' + d));
            QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::C, d), QChar(u'K' + d));
        }
        // The leading digits are not one run of letters as the sets above are: 4 is a capital Y
        // and 5 a small u, so both sides of the break are checked.
        QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::Leading, 4), QLatin1Char('Y'));
        QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::Leading, 5), QLatin1Char('u'));
        QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::AddOnA, 0), QLatin1Char('"'));
        QCOMPARE(BarcodeEncoder::eanFontChar(BarcodeEncoder::FontSet::AddOnB, 9), QLatin1Char('}'));
    }

    // A code without its check digit gets one, a code with it must have the right one: for
    // 400638133393 the weighted sum is 89, so 1 brings it to 90 and a final 2 is refused.
    void encoders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("printed");  // empty: refused
        QTest::newRow("ean13 gets its check digit") << "ean13" << "400638133393" << "4006381333931";
        QTest::newRow("ean13 with a right check") << "ean13" << "4006381333931" << "4006381333931";
        QTest::newRow("ean13 with a wrong check") << "ean13" << "4006381333932" << "";
        QTest::newRow("ean13 with a letter") << "ean13" << "40063813339A" << "";
        QTest::newRow("ean13 too short") << "ean13" << "12345" << "";
        QTest::newRow("ean8 gets its check digit") << "ean8" << "9638507" << "96385074";
        QTest::newRow("ean8 with a wrong check") << "ean8" << "96385075" << "";
        QTest::newRow("code128 text") << "code128" << "Ab-12 x" << "Ab-12 x";
        QTest::newRow("code128 beyond ASCII") << "code128" << "Šifra" << "";
        QTest::newRow("code128 empty") << "code128" << "" << "";
    }
    void encoders()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, printed);
        const BarcodeEncoder::Pattern p = kind == QLatin1String("ean13") ? BarcodeEncoder::ean13(input)
                                          : kind == QLatin1String("ean8") ? BarcodeEncoder::ean8(input)
                                                                          : BarcodeEncoder::code128(input);
        // A refused input must give both an invalid pattern and no printed text, so a caller can
        // go by either.
        QCOMPARE(p.isValid(), !printed.isEmpty());
        QCOMPARE(p.humanText, printed);
        // 11 blank columns, 95 for the code and 7 blank: the 95 are twelve digits of 7, two outer
        // guards of 3 and a middle one of 5.
        if (kind == QLatin1String("ean13") && p.isValid())
            QCOMPARE(p.columns, 11 + 95 + 7);
        // Eight digits of 7 and the same guards make 67, with 7 blank columns on both sides.
        if (kind == QLatin1String("ean8") && p.isValid())
            QCOMPARE(p.columns, 7 + 67 + 7);
        // Start, check and each character take 11 columns and the stop 13, between blank zones of
        // 10. "Ab-12 x" has 7 characters: 10 + 99 + 13 + 10 = 132. The sum holds while every
        // character takes a symbol of its own, with no digits packed in pairs.
        if (kind == QLatin1String("code128") && p.isValid())
            QCOMPARE(p.columns, 10 + 11 * (input.size() + 2) + 13 + 10);
    }
};

VRK_TEST_MAIN(TstLabelsAndBarcodes)
#include "tst_labelsAndBarcodes.moc"
