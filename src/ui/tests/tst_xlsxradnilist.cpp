// The worksheet layout: what the file says of merges, lines, formats, names
// and the page, read back from the package itself.
#include "testsupport/TestMain.h"
#include "testsupport/XlsxIzgled.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

using namespace vrk::izvoz;

using vrk::test::Izgled;
using vrk::test::izgled;

class TstXlsxRadniList : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("kol");
        QTest::newRow("A1") << QStringLiteral("A1") << 1 << 1;
        QTest::newRow("absolute") << QStringLiteral("$K$14") << 14 << 11;
        QTest::newRow("two letters") << QStringLiteral("aa3") << 3 << 27;
        QTest::newRow("no row") << QStringLiteral("AB") << 0 << 0;
        QTest::newRow("row 0") << QStringLiteral("A0") << 0 << 0;
    }
    void addresses()
    {
        QFETCH(QString, tekst);
        QFETCH(int, red);
        QFETCH(int, kol);
        int r = 0, k = 0;
        QCOMPARE(celijaIzAdrese(tekst, &r, &k), red > 0);
        if (red > 0) {
            QCOMPARE(r, red);
            QCOMPARE(k, kol);
            QCOMPARE(adresa(r, k), tekst.remove(u'$').toUpper());
        }
    }

    // A grid of thin lines with a medium line over its last row: every cell
    // keeps the lines of its own edges; later settings win on their cells.
    void linesFormatsAndMerges()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("l.xlsx"));
        XlsxRadniList l;
        l.upisi(1, 1, QStringLiteral("Naslov"));
        l.spoji({1, 1, 1, 3});
        l.linija({1, 1, 1, 3}, Ivica::Donja, Linija::Srednja);
        for (int r = 2; r <= 4; ++r)
            for (int k = 1; k <= 3; ++k)
                l.upisi(r, k, r * 10 + k);
        l.mreza({2, 1, 4, 3}, Linija::Tanka);
        l.linija({4, 1, 4, 3}, Ivica::Gornja, Linija::Srednja);
        XlsxStil sedam;
        sedam.velicina = 7;
        l.stil({2, 1, 4, 3}, sedam);
        XlsxStil tekst;
        tekst.format = QStringLiteral("@");
        tekst.velicina = 9;
        l.stil(Opseg::celija(2, 1), tekst);
        l.upisi(2, 1, QStringLiteral("000123"));
        l.pejzaz();
        l.ponoviRedove(1, 2);
        l.imenuj(QStringLiteral("naslov"), {1, 1, 1, 3});
        QString greska;
        QVERIFY2(l.zapisi(put, &greska), qPrintable(greska));

        const Izgled iz = izgled(put);
        // left right top bottom
        QCOMPARE(iz.ivice.value(QStringLiteral("A2")), QStringLiteral("thin thin thin thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("B3")), QStringLiteral("thin thin thin thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("C4")), QStringLiteral("thin thin medium thin"));
        QCOMPARE(iz.ivice.value(QStringLiteral("B1")), QStringLiteral("- - - medium"));
        QCOMPARE(iz.format.value(QStringLiteral("A2")), QStringLiteral("@"));
        QCOMPARE(iz.velicina.value(QStringLiteral("A2")), 9.0);
        QCOMPARE(iz.velicina.value(QStringLiteral("B2")), 7.0);

        XlsxSadrzaj s;
        QVERIFY(procitajXlsx(put, &s, &greska));
        QCOMPARE(s.spojeno, QStringList{QStringLiteral("A1:C1")});
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Naslov"));
        QCOMPARE(s.vrednost(2, 1), QVariant(QStringLiteral("000123")));
        QCOMPARE(s.vrednost(4, 3).toDouble(), 43.0);
        QVERIFY(s.xmlLista.contains("orientation=\"landscape\""));
        QCOMPARE(s.imena.value(QStringLiteral("_xlnm.print_titles")), QStringLiteral("Sheet1!$1:$2"));
        int r = 0, k = 0;
        QVERIFY(s.celijaImena(QStringLiteral("NASLOV"), &r, &k));
        QCOMPARE(r, 1);
        QCOMPARE(k, 1);
        // Only the first rows when asked.
        QVERIFY(procitajXlsx(put, &s, &greska, 2));
        QVERIFY(!s.vrednost(3, 1).isValid());
    }

    // Widths follow the longest value outside merged cells.
    void fittedWidths()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("w.xlsx"));
        XlsxRadniList l;
        l.upisi(1, 1, QStringLiteral("Vrlo dugacak naslov preko tri kolone"));
        l.spoji({1, 1, 1, 3});
        l.upisi(2, 1, QStringLiteral("Kratko"));
        l.upisi(2, 2, QStringLiteral("Malo duze od toga"));
        l.prilagodiSirine(1, 3);
        QVERIFY(l.zapisi(put));
        const QByteArray xml = vrk::test::deoPaketa(put, "xl/worksheets/sheet1.xml");
        QRegularExpression re(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""));
        QHash<int, double> sirine;
        for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
            const auto m = it.next();
            sirine.insert(m.captured(1).toInt(), m.captured(2).toDouble());
        }
        QVERIFY(sirine.value(1) > 6 && sirine.value(1) < 10);
        QVERIFY(sirine.value(2) > sirine.value(1));
        QVERIFY(!sirine.contains(3));   // nothing to fit: the default stays
    }

    // A file that is no workbook is refused with its name.
    void unreadable()
    {
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("x.xlsx"));
        QFile f(put);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        XlsxSadrzaj s;
        QString greska;
        QVERIFY(!procitajXlsx(put, &s, &greska));
        QVERIFY(greska.contains(put));
        XlsxRadniList l;
        QVERIFY(!l.zapisi(dir.filePath(QStringLiteral("nema/x.xlsx")), &greska));
        QVERIFY(!greska.isEmpty());
    }
};

VRK_TEST_MAIN(TstXlsxRadniList)
#include "tst_xlsxradnilist.moc"
