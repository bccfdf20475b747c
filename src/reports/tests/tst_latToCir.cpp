// Latin to Cyrillic: digraphs first, everything else left alone.
#include "testsupport/TestMain.h"
#include "reports/engine/LatToCir.h"

#include <QtTest/QTest>

using vrk::reports::LatToCir::UCirilicu;

class TstLatToCir : public QObject
{
    Q_OBJECT
private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("cyrillic");
        QTest::newRow("caps digraph") << "LJUBAV" << "ЉУБАВ";
        QTest::newRow("title digraph") << "Ljubav" << "Љубав";
        QTest::newRow("small digraph") << "ljubav" << "љубав";
        // The n and j belong to different parts of this word, yet they still become one letter:
        // the converter works on letters alone and knows no word structure.
        QTest::newRow("digraph across a joint") << "injekcija" << "ињекција";
        QTest::newRow("nj caps") << "NJEGOŠ" << "ЊЕГОШ";
        QTest::newRow("dž caps") << "DŽEP" << "ЏЕП";
        QTest::newRow("dž title") << "Džep" << "Џеп";
        QTest::newRow("digits and punctuation") << "Žiro račun: 510-123" << "Жиро рачун: 510-123";
        // The order keeps LJ, NJ and DŽ from forming (L is followed by M, N by O, D by Đ), so each
        // letter is tested alone.
        QTest::newRow("every letter") << "ABVGDĐEŽZIJKLMNOPRSTĆUFHCČŠ abvgdđežzijklmnoprstćufhcčš"
                                      << "АБВГДЂЕЖЗИЈКЛМНОПРСТЋУФХЦЧШ абвгдђежзијклмнопрстћуфхцчш";
        QTest::newRow("no counterpart") << "Qq Ww Xx Yy [a] {b}" << "Qq Ww Xx Yy [а] {б}";
        QTest::newRow("mixed lJ is no digraph") << "lJ" << "лЈ";
        // Z and a separate combining caron must give the one letter Ж, the same as a precomposed Ž
        // would.
        QTest::newRow("combining caron") << QString::fromUtf8("Z\u030Cito") << "Жито";
        QTest::newRow("empty") << "" << "";
        // Cyrillic input comes back unchanged, so a text converted twice stays as it was.
        QTest::newRow("already cyrillic") << "Љубав" << "Љубав";
    }
    void conversion()
    {
        QFETCH(QString, latin);
        QFETCH(QString, cyrillic);
        QCOMPARE(UCirilicu(latin), cyrillic);
    }
};

VRK_TEST_GUILESS_MAIN(TstLatToCir)
#include "tst_latToCir.moc"
