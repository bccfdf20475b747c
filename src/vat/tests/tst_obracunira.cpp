// The VAT arithmetic of one issued invoice: the figures a bookkeeper checks
// by hand, the takings columns, the lower and 15% rates, the division of the
// part not subject to VAT, and the lines of an account split.
#include "testsupport/TestMain.h"
#include "vat/ObracunIra.h"

#include <QtTest/QTest>

using namespace vrk;
using vat::IraIznosi;
using vat::ObracunIra;

namespace {

Money iz(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

ObracunIra obracun(bool pdv06 = true, bool pdv25 = true)
{
    return ObracunIra(Money::fromInt(21), Money::fromInt(7), Money::fromInt(15), pdv06, pdv25);
}

} // namespace

class TstObracunIra : public QObject
{
    Q_OBJECT
private slots:
    void generalRate_data()
    {
        QTest::addColumn<QString>("ukupno");
        QTest::addColumn<QString>("osnovica");
        QTest::addColumn<QString>("pdv");
        QTest::addColumn<QString>("osnovicaPosle0");
        QTest::addColumn<QString>("pdvPosle0");
        QTest::newRow("121.00") << "121" << "100" << "21" << "100" << "21";
        // VAT from the total, then from the rounded base.
        QTest::newRow("100.00") << "100" << "82.64" << "17.36" << "82.64" << "17.35";
        QTest::newRow("0.05") << "0.05" << "0.04" << "0.01" << "0.04" << "0.01";
    }
    void generalRate()
    {
        QFETCH(QString, ukupno);
        QFETCH(QString, osnovica);
        QFETCH(QString, pdv);
        QFETCH(QString, osnovicaPosle0);
        QFETCH(QString, pdvPosle0);
        IraIznosi r;
        r.partner = QStringLiteral("000001");
        const ObracunIra o = obracun();
        o.Iznos(r, *Money::parse(ukupno));
        QCOMPARE(r.OsnObvez, *Money::parse(osnovica));
        QCOMPARE(r.PorObvez, *Money::parse(pdv));
        QCOMPARE(r.OsnPotr + r.PorPotr, Money());
        o.NePodlezePdv(r, Money());
        QCOMPARE(r.OsnObvez, *Money::parse(osnovicaPosle0));
        QCOMPARE(r.PorObvez, *Money::parse(pdvPosle0));
    }

    void takingsGoToFinalConsumption()
    {
        IraIznosi r;
        r.partner = QStringLiteral("PAZAR");
        r.OsnObvez = iz("5");
        r.PorObvez = iz("1");
        obracun().Iznos(r, iz("121"));
        QCOMPARE(r.OsnPotr, iz("100"));
        QCOMPARE(r.PorPotr, iz("21"));
        QCOMPARE(r.OsnObvez, Money());
        QCOMPARE(r.PorObvez, Money());
    }

    void lowerAndFifteenPerCent()
    {
        IraIznosi r;
        r.partner = QStringLiteral("000001");
        const ObracunIra o = obracun();
        o.Iznos(r, iz("1000"));
        o.NizaStopa(r, iz("107"));
        QCOMPARE(r.OsnObvezNS, iz("100"));
        QCOMPARE(r.PorObvezNS, iz("7"));
        QCOMPARE(r.OsnObvez, iz("738.02"));
        QCOMPARE(r.PorObvez, iz("154.98"));
        // The 15% amount comes out of the general part whichever box is last.
        o.PosebnaStopa(r, iz("115"));
        QCOMPARE(r.OsnObvezSS, iz("100"));
        QCOMPARE(r.PorObvezSS, iz("15"));
        QCOMPARE(r.OsnObvez, iz("642.98"));
        o.Iznos(r, iz("1000"));
        QCOMPARE(r.OsnObvez, iz("642.98"));
        QCOMPARE(r.PorObvez, iz("135.02"));
        QCOMPARE(r.OsnovicaSS, iz("115"));
        // Without the 15% layout its amount neither counts nor is written.
        IraIznosi b;
        b.OsnovicaSS = iz("115");
        obracun(true, false).Iznos(b, iz("121"));
        QCOMPARE(b.OsnObvez, iz("100"));
        QCOMPARE(b.OsnObvezSS, Money());
    }

    void notSubjectDivided()
    {
        IraIznosi r;
        r.partner = QStringLiteral("000001");
        const ObracunIra o = obracun();
        o.Iznos(r, iz("171"));
        o.NePodlezePdv(r, iz("50"));
        QCOMPARE(r.Oslob, iz("50"));
        QCOMPARE(r.OsnObvez, iz("100"));
        QVERIFY(o.OslobodjenoIliNulta(r, iz("30"), false));
        QCOMPARE(r.Nulta, iz("20"));
        QVERIFY(o.OslobodjenoIliNulta(r, iz("10"), true));
        QCOMPARE(r.Oslob, iz("30"));
        QVERIFY(!o.OslobodjenoIliNulta(r, iz("60"), false));
        QCOMPARE(r.Oslob, iz("30"));
        QVERIFY(!o.OslobodjenoIliNulta(r, iz("-60"), true));
        // With nothing not subject to VAT any part is taken.
        IraIznosi n;
        QVERIFY(o.OslobodjenoIliNulta(n, iz("60"), false));
        QCOMPARE(n.Oslob, iz("60"));
        QCOMPARE(n.Nulta, Money());
    }

    void splitLines()
    {
        QCOMPARE(ObracunIra::iznosStavke(iz("122"), Money(), Money::fromInt(21)), iz("100.83"));
        QCOMPARE(ObracunIra::iznosStavke(iz("122"), Money::fromInt(10), Money::fromInt(21)), iz("90.74"));
        QCOMPARE(ObracunIra::provizijaStavke(iz("122"), Money::fromInt(10)), iz("12.2"));
        // Back from the amount without VAT, consistent with the forward rule.
        const auto nazad = ObracunIra::iznosSaPdvStavke(iz("90.74"), Money::fromInt(10), Money::fromInt(21));
        QVERIFY(nazad);
        QCOMPARE(*nazad, iz("121.99"));
        QCOMPARE(ObracunIra::iznosStavke(*nazad, Money::fromInt(10), Money::fromInt(21)), iz("90.74"));
        QVERIFY(!ObracunIra::iznosSaPdvStavke(iz("10"), Money::fromInt(100), Money::fromInt(21)));
    }
};

VRK_TEST_GUILESS_MAIN(TstObracunIra)
#include "tst_obracunira.moc"
