// The barcode-font text of the labels: EAN-13 with its add-ons, EAN-8, the
// zero-filling of short codes, and the bars the report draws from the text.
#include "testsupport/TestMain.h"
#include "master/barcodes/BarkodFont.h"
#include "reports/engine/BarcodeEncoder.h"

#include <QtTest/QTest>

using namespace vrk::master;

class TstBarkodFont : public QObject
{
    Q_OBJECT

private slots:
    void zaEtiketu_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("font");
        QTest::newRow("EAN-13") << "5901234123457" << "u(9AB23E*LMNOPR( ";
        QTest::newRow("wrong check digit recomputed") << "5901234123450" << "u(9AB23E*LMNOPR( ";
        QTest::newRow("leading 4") << "4006381333931" << "Y(0A63IB*NNNTNL( ";
        QTest::newRow("EAN-8") << "96385074" << "(9638*PKRO( ";
        QTest::newRow("EAN-8 wrong check") << "96385079" << "(9638*PKRO( ";
        QTest::newRow("UPC-A") << "036000291452" << "U(036000*MTLOPM( ";
        QTest::newRow("12 digits not UPC-A") << "590123412345" << "U(590123*OLMNOM( ";
        QTest::newRow("7 digits") << "9638507" << "U(009638*PKRO ";
        QTest::newRow("empty") << "" << "U(000 ";
        // Kept whole: the add-on's last digit and the closing space too.
        QTest::newRow("2-digit add-on") << "59012341234512" << "u(9AB23E*LMNOPR( +#!$ ";
        QTest::newRow("EAN-8 with a dash") << "1234-567" << "";
    }
    void zaEtiketu()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, font);
        bool odbijen = true;
        QCOMPARE(BarkodFont::KodZaEtiketu(barkod, &odbijen), font);
        QCOMPARE(odbijen, font.isEmpty());
        QVERIFY(font.size() <= 30);
    }

    void ean13Dodaci()
    {
        // 18 digits: the 13th (a check digit) dropped, the add-on 12345 kept.
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("590123412345712345")),
                 QStringLiteral("u(9AB23E*LMNOPR( +=!$!@!&!, "));
        // 15 digits: a 2-digit add-on after the dropped check digit.
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("590123412345712")),
                 QStringLiteral("u(9AB23E*LMNOPR( +#!$ "));
        // Non-digits are dropped, a text without digits has no font text.
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("5901-2341-2345-7 ")), QStringLiteral("u(9AB23E*LMNOPR( "));
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("ABCDEFGHIJKLM")), QString());
        // The 2-digit add-on parity by value modulo 4 (13: AB, 14: BA, 15: BB).
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("59012341234513")).mid(16), QStringLiteral(" +#!@ "));
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("59012341234514")).mid(16), QStringLiteral(" +=!& "));
        QCOMPARE(BarkodFont::KodEAN13(QStringLiteral("59012341234515")).mid(16), QStringLiteral(" +=!\\ "));
    }

    void ean8()
    {
        QCOMPARE(BarkodFont::KodEAN8(QStringLiteral(" 9638507 ")), QStringLiteral("(9638*PKRO( "));
        QCOMPARE(BarkodFont::KodEAN8(QStringLiteral("963850")), QString());
        QCOMPARE(BarkodFont::KodEAN8(QStringLiteral("9638 507")), QString());
    }

    // What the label report draws from the stored text is the item's code.
    void crtaSeIstiKod()
    {
        using namespace vrk::reports;
        for (const char* k : {"5901234123457", "4006381333931", "0036000291452"}) {
            const QString kod = QString::fromLatin1(k);
            const auto f = BarcodeEncoder::eanFont(BarkodFont::KodZaEtiketu(kod));
            QCOMPARE(f.modules, BarcodeEncoder::ean13(kod).modules);
        }
        const auto f8 = BarcodeEncoder::eanFont(BarkodFont::KodZaEtiketu(QStringLiteral("96385074")));
        QCOMPARE(f8.modules.mid(11), BarcodeEncoder::ean8(QStringLiteral("96385074")).modules.mid(7));
    }
};

VRK_TEST_GUILESS_MAIN(TstBarkodFont)
#include "tst_barkodfont.moc"
