// Barcode rules: the EAN-13 and EAN-8 completions, the validity test, the
// proposed correction, and the QR bitmap read back by a barcode reader.
#include "testsupport/TestMain.h"
#include "master/barcodes/modBarKod.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFileInfo>

#include <stdexcept>

// Feeds codes to the modBarKod functions and compares the answers with check digits worked out
// beforehand. The two _data slots fill the rows that ean13 and ean8 then fetch, one row per run,
// while the other slots hold their cases inline. The QR slots write into temporary folders of
// their own, and the read-back one also needs an outside reader program.
class TstBarkod : public QObject
{
    Q_OBJECT

private slots:
    void ean13_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("12 digits") << "590123412345" << "5901234123457";
        QTest::newRow("13 with wrong check") << "5901234123450" << "5901234123457";
        // These 12 digits already end in their valid UPC-A check digit, so they get a leading zero
        // and nothing is appended. 590123412345 does not pass as UPC-A (that would need a final
        // 2), so it counts as data: 17 + 3*22 = 83, check digit 7.
        QTest::newRow("UPC-A") << "036000291452" << "0036000291452";
        // The weights 3 and 1 run from the right: 5*3 + 4 + 3*3 + 2 + 1*3 = 33, so 7. Weighted 1,
        // 3 from the left the sum would be 27 and the digit 3.
        QTest::newRow("short") << "12345" << "123457";
        QTest::newRow("14 digits") << "12345678901234" << "123456789012343";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("space") << " " << "0";
        QTest::newRow("no digits") << "ABC" << "0";
        QTest::newRow("dashes") << "5901-2341-2345" << "5901234123457";
    }
    void ean13()
    {
        QFETCH(QString, kod);
        QFETCH(QString, ocekivano);
        QCOMPARE(modBarKod::DodajKontrolnuCifruEAN13(kod), ocekivano);
    }

    void ean8_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("7 digits") << "9638507" << "96385074";
        QTest::newRow("8 with wrong check") << "96385070" << "96385074";
        QTest::newRow("too few") << "12345" << "";
        QTest::newRow("in-store prefix") << "27ABC" << "27ABC";
        QTest::newRow("in-store prefix trimmed") << " 27ABC " << "27ABC";
        QTest::newRow("no digits") << "ABC" << "";
    }
    void ean8()
    {
        QFETCH(QString, kod);
        QFETCH(QString, ocekivano);
        QCOMPARE(modBarKod::DodajKontrolnuCifruEAN8(kod), ocekivano);
    }

    void validity()
    {
        for (const char* k : {"", "96385074", "5901234123457", "4006381333931", "036000291452", "0123456789012", "27ABC"})
            QVERIFY2(modBarKod::JeIspravanBarkod(QString::fromLatin1(k)), k);
        // Spaces at either end are refused, not trimmed. 123456789012 is refused as well, although
        // its last digit fits UPC-A (3*26 + 20 = 98, so 2); with a leading zero the same number
        // passes above.
        for (const char* k : {" 5901234123457", "5901234123450", "590123412345", "1234567", "00012345",
                              "123456789012", "12345678901234", "5901234123457 "})
            QVERIFY2(!modBarKod::JeIspravanBarkod(QString::fromLatin1(k)), k);
    }

    void proposal()
    {
        QCOMPARE(modBarKod::PredlozeniBarkod(QStringLiteral("590123412345")), QStringLiteral("5901234123457"));
        QCOMPARE(modBarKod::PredlozeniBarkod(QStringLiteral("1234567")), QStringLiteral("12345670"));
        // Ten digits are cut to the first seven, 0123456: 3*12 + 9 = 45, hence the 5.
        QCOMPARE(modBarKod::PredlozeniBarkod(QStringLiteral("0123456789")), QStringLiteral("01234565"));
        QCOMPARE(modBarKod::PredlozeniBarkod(QStringLiteral("12345")), QString());
    }

    void qrBitmapReadsBack()
    {
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty())
            QSKIP("zbarimg is not installed");
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("QrCode.bmp"));
        modBarKod::KreirajQRKod(QStringLiteral("IRA;7"), fajl);
        QImage slika(fajl);
        QVERIFY(!slika.isNull());
        // Quiet zone of three modules of five pixels: the first 15 rows are white.
        QCOMPARE(slika.width(), slika.height());
        QCOMPARE(slika.width() % 5, 0);
        for (int x = 0; x < slika.width(); ++x)
            QCOMPARE(qGray(slika.pixel(x, 14)), 255);
        // The first pixel past the quiet zone is the corner of a finder pattern, which is dark in
        // a QR code.
        QCOMPARE(qGray(slika.pixel(15, 15)), 0);
        QProcess p;
        p.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), fajl});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("IRA;7"));
    }

    void qrUnwritableFolderRaises()
    {
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("nema/ovog/foldera/QrCode.bmp"));
        // The missing parent folders must not be created on the way; the call has to throw and
        // leave no file.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, modBarKod::KreirajQRKod(QStringLiteral("IRA;7"), fajl));
        QVERIFY(!QFileInfo::exists(fajl));
    }
};

VRK_TEST_GUILESS_MAIN(TstBarkod)
#include "tst_barkod.moc"
