// Bank accounts: control digits, validity of free input, full and short forms.
#include "testsupport/TestMain.h"
#include "db/ZiroRacun.h"

#include <QtTest/QTest>

using namespace MojModul;

class TstZiroRacun : public QObject
{
    Q_OBJECT

private slots:
    void mod97_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("check");
        QTest::newRow("empty") << "" << "98";
        QTest::newRow("account") << "5100000000012345" << "59";
        QTest::newRow("below ten has a leading zero") << "5100000000000011" << "07";
        QTest::newRow("letters") << "ABC" << "81";
        QTest::newRow("lower-case letters") << "abc" << "81";
        QTest::newRow("blank") << "12 3" << "-1";
        QTest::newRow("dash is not a digit here") << "1-2" << "-1";
    }
    void mod97()
    {
        QFETCH(QString, text);
        QFETCH(QString, check);
        QCOMPARE(IzracunajMod97(text), check);
    }

    void validity_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full form") << "510-0000000012345-59" << true;
        QTest::newRow("short form") << "510-12345-59" << true;
        QTest::newRow("compact") << "510000000001234559" << true;
        QTest::newRow("dashes anywhere") << "5-10123-4559" << true;
        QTest::newRow("all zeros") << "530-0-13" << true;
        QTest::newRow("long number keeps last 13") << "907-001234567890123-56" << true;
        QTest::newRow("wrong control") << "510-12345-58" << false;
        QTest::newRow("blank inside") << "510-123 45-59" << false;
        QTest::newRow("letters in number") << "510-12A45-59" << false;
        QTest::newRow("four characters") << "5105" << false;
        QTest::newRow("one character") << "5" << false;
        QTest::newRow("dashes only") << "---" << false;
        QTest::newRow("empty") << "" << true;
    }
    void validity()
    {
        QFETCH(QString, account);
        QFETCH(bool, valid);
        QCOMPARE(JeIspravanZiroRacun(account), valid);
    }

    void forms_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("full");
        QTest::newRow("short") << "510-12345-59" << "510-0000000012345-59";
        QTest::newRow("dashes anywhere") << "55-0-7283-5-9" << "550-0000000007283-59";
        QTest::newRow("too short") << "51-0" << "51-0";
        QTest::newRow("empty") << "" << "";
    }
    void forms()
    {
        QFETCH(QString, input);
        QFETCH(QString, full);
        QCOMPARE(FormatirajZiroRacun(input), full);
    }

    void shortForm_data()
    {
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading zeros dropped") << "510000000001234559" << "510-12345-59";
        QTest::newRow("all zeros") << "530000000000000013" << "530-0-13";
        QTest::newRow("full number") << "907123456789012356" << "907-1234567890123-56";
        QTest::newRow("shorter is unchanged") << "510-12345-59" << "510-12345-59";
    }
    void shortForm()
    {
        QFETCH(QString, compact);
        QFETCH(QString, expected);
        QCOMPARE(SkratiZiroRacun(compact), expected);
    }

    void controlNumber_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short number") << "510-12345" << "59";
        QTest::newRow("no dashes") << "5507283" << "59";
        QTest::newRow("bank only") << "530" << "13";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dashes only") << "--" << "";
        QTest::newRow("too short") << "51" << "";
    }
    void controlNumber()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(IzracunajKontrolniBroj(input), expected);
        if (!expected.isEmpty())
            QVERIFY(JeIspravanZiroRacun(input + QLatin1Char('-') + expected));
    }
};

VRK_TEST_GUILESS_MAIN(TstZiroRacun)
#include "tst_ziroracun.moc"
