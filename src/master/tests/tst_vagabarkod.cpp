#include "testsupport/TestMain.h"
#include "master/barcodes/VagaBarkod.h"

#include <QtTest/QTest>

using vrk::master::citajVagaBarkod;

class TestVagaBarkod : public QObject
{
    Q_OBJECT
private slots:
    void citanje_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("prefiksi");
        QTest::addColumn<bool>("vaga");
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<double>("kolicina");
        const QStringList kasa{QStringLiteral("20"), QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")};
        const QStringList faktura{QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")};
        QTest::newRow("tezina") << "2800123012345" << kasa << true << "2800123" << 1.234;
        QTest::newRow("prefiks 20") << "2000001005009" << kasa << true << "2000001" << 0.5;
        QTest::newRow("20 nije medju prefiksima") << "2000001005009" << faktura << false << "2000001005009" << 0.0;
        QTest::newRow("nula grama") << "2900001000001" << kasa << true << "2900001" << 0.0;
        QTest::newRow("12 znakova") << "280012301234" << kasa << false << "280012301234" << 0.0;
        QTest::newRow("14 znakova") << "28001230123456" << kasa << false << "28001230123456" << 0.0;
        QTest::newRow("slovo u tezini") << "28001230A2345" << kasa << false << "28001230A2345" << 0.0;
        QTest::newRow("obican EAN") << "3800123012345" << kasa << false << "3800123012345" << 0.0;
        QTest::newRow("prazno") << "" << kasa << false << "" << 0.0;
    }
    void citanje()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, prefiksi);
        QFETCH(bool, vaga);
        QFETCH(QString, sifra);
        QFETCH(double, kolicina);
        const auto r = citajVagaBarkod(tekst, prefiksi);
        QCOMPARE(r.vaga, vaga);
        QCOMPARE(r.sifra, sifra);
        QCOMPARE(r.kolicina, kolicina);
    }
};

VRK_TEST_GUILESS_MAIN(TestVagaBarkod)
#include "tst_vagabarkod.moc"
