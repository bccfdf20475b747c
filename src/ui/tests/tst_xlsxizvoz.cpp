// The .xlsx writer: the package is opened as a spreadsheet program would
// and its sheet read back, so typed cells, the title and the zoom are
// checked in the file itself.
#include "testsupport/TestMain.h"
#include "ui/export/XlsxIzvoz.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFile>

#include <zip.h>

namespace {
QByteArray procitajIzPaketa(const QString& putanja, const char* ime)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(z, ime, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, int(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}
}

class TstXlsxIzvoz : public QObject
{
    Q_OBJECT
private slots:
    void cellsKeepTheirTypes()
    {
        QTemporaryDir dir;
        vrk::izvoz::XlsxList list;
        list.red1 = QStringLiteral("Demo firma");
        list.red2 = QStringLiteral("Podgorica,Ulica 1");
        list.naslov = QStringLiteral("Pregled artikala");
        list.kolone.push_back({QStringLiteral("Sifra"), QStringLiteral("@"), -4131, true});
        list.kolone.push_back({QStringLiteral("Iznos"), QStringLiteral("#,##0.00"), -4152, false});
        list.kolone.push_back({QStringLiteral("Datum"), QString(), 0, false});
        list.redovi.push_back({QStringLiteral("0012"), 1234.5, QDate(2026, 12, 16)});
        list.redovi.push_back({QStringLiteral("0013"), QVariant(), QVariant()});
        const QString path = dir.filePath(QStringLiteral("Export.xlsx"));
        QString greska;
        QVERIFY2(vrk::izvoz::zapisiXlsx(list, path, &greska), qPrintable(greska));

        const QByteArray sheet = procitajIzPaketa(path, "xl/worksheets/sheet1.xml");
        QVERIFY(!sheet.isEmpty());
        // A code with leading zeros stays text; the amount is a number.
        QVERIFY(sheet.contains("0012"));
        QVERIFY(sheet.contains("<v>1234.5</v>"));
        QVERIFY(sheet.contains("Pregled artikala"));
        QVERIFY(sheet.contains("Demo firma"));
        QVERIFY(sheet.contains("zoomScale=\"90\""));
        // The date goes in as a date serial, not as text.
        QVERIFY(!sheet.contains("2026-12-16"));
        QVERIFY(sheet.contains("<v>46372</v>"));
    }

    void unwritableFileSaysWhy()
    {
        QTemporaryDir dir;
        vrk::izvoz::XlsxList list;
        list.kolone.push_back({QStringLiteral("Sifra")});
        QString greska;
        QVERIFY(!vrk::izvoz::zapisiXlsx(list, dir.filePath(QStringLiteral("nema/fascikle/Export.xlsx")), &greska));
        QVERIFY(!greska.isEmpty());
    }
};

VRK_TEST_MAIN(TstXlsxIzvoz)
#include "tst_xlsxizvoz.moc"
