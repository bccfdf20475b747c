// The tax depreciation by groups and its archive on both databases: the
// carried and new rows of a year, its movements, the rounding, the past
// year's view, a failing step, and the save into the archive.
#include "testsupport/TestMain.h"
#include "PorezPodaci.h"
#include "assets/depreciation/OSAmortPorez.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::assets;

namespace tst_osamortporez_detail {

// One working-table row: group, asset, opening, acquisitions, investments,
// sales, base, rate, depreciation, closing.
QStringList redovi(test::AssetsFixture& f)
{
    QSqlQuery q;
    QStringList out;
    if (!f.con().select(q, QStringLiteral("SELECT Godina, Grupa, InvBroj, Saldo, Kupovina, Ulaganja, Prodaja, Osnovica, "
                                          "Stopa, Amortizacija, \"saldo na kraju\" FROM OSAmortPor ORDER BY Grupa, InvBroj")))
        return {f.con().lastErrorText()};
    while (q.next()) {
        QStringList r{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        for (int i = 3; i <= 10; ++i)
            r << (q.value(i).isNull() ? QStringLiteral("-") : test::iznos(q.value(i)));
        out << r.join(u'|');
    }
    return out;
}

QStringList arhiva(test::AssetsFixture& f, int godina)
{
    QSqlQuery q;
    QStringList out;
    // a failed query leaves no rows, which the comparison shows
    (void)f.con().select(q, QStringLiteral("SELECT GRUPA, INVBROJ, POC_SALDO, KUPOVINA, PRODAJA, NEOTPIS, STOPA, AMORTIZ, SALDO "
                                     "FROM OSSAL WHERE GODINA = ? ORDER BY GRUPA, INVBROJ"),
                   {godina});
    while (q.next()) {
        QStringList r{q.value(0).toString(), q.value(1).toString()};
        for (int i = 2; i <= 8; ++i)
            r << test::iznos(q.value(i));
        out << r.join(u'|');
    }
    return out;
}

} // namespace tst_osamortporez_detail

using namespace tst_osamortporez_detail;

class TstOSAmortPorez : public QObject
{
    Q_OBJECT
    test::PoreskeBaze baze;
    test::AssetsFixture* f = nullptr;

    void obracunaj(int godina)
    {
        QString why;
        QVERIFY2(ObracunajPoreskuAmortizaciju(f->con(), godina, 2024, &why), qPrintable(why));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.pripremi(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
    }
    void cleanupTestCase() { baze.clear(); }

    // Group I carried and new, pooled groups carried and new, the year's
    // movements of kinds 1 to 3 only, half to even to the cent, group 10
    // pooled; the carried rate stays the archived one.
    void obracunGodine()
    {
        obracunaj(2024);
        QCOMPARE(redovi(*f), QStringList({
                                 "2024|1|000010|1000.00|0.00|0.00|0.00|1000.00|5.00|50.00|1000.00",
                                 "2024|1|000011|0.00|100.50|0.00|0.00|100.50|5.00|5.02|100.50",
                                 "2024|2||0.00|400.00|0.00|0.00|400.00|10.00|40.00|360.00",
                                 "2024|3||10000.00|2000.00|500.00|1200.00|11300.00|15.00|1695.00|9605.00",
                                 "2024|4||333.33|0.00|0.00|0.00|333.33|15.00|50.00|283.33",
                                 "2024|10||1000.00|0.00|0.00|0.00|1000.00|10.00|100.00|900.00",
                             }));
        // Group I rows carry the register's values for the recapitulation.
        QCOMPARE(test::iznos(f->con().scalar(QStringLiteral("SELECT NabavnaVr FROM OSAmortPor WHERE InvBroj = '000011'"))),
                 QStringLiteral("100.50"));
        QSqlQuery q;
        QVERIFY(f->con().select(q, UpitSumaPoreskogObracuna()) && q.next());
        QCOMPARE(test::iznos(q.value(0)), QStringLiteral("12333.33"));
        QCOMPARE(test::iznos(q.value(6)), QStringLiteral("1940.02"));
    }

    // Without an archive of the year before only the year's own assets
    // and groups are there.
    void praznaArhiva()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM OSSAL")}));
        obracunaj(2024);
        QCOMPARE(redovi(*f), QStringList({"2024|1|000011|0.00|100.50|0.00|0.00|100.50|5.00|5.02|100.50",
                                          "2024|2||0.00|400.00|0.00|0.00|400.00|10.00|40.00|360.00"}));
    }

    // A past year is the archive as it was saved; a step that fails leaves
    // the previous calculation and says which step.
    void proslaGodinaIGreska()
    {
        obracunaj(2023);
        QCOMPARE(redovi(*f).first(), QStringLiteral("2023|1|000010|1000.00|0.00|0.00|0.00|1000.00|5.00|0.00|1000.00"));
        QCOMPARE(redovi(*f).size(), 4);
        obracunaj(2024);
        const QStringList prije = redovi(*f);
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE OSPromet RENAME TO OSPrometX")}));
        QString why;
        const bool ok = ObracunajPoreskuAmortizaciju(f->con(), 2024, 2024, &why);
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE OSPrometX RENAME TO OSPromet")}));
        QVERIFY(!ok);
        QVERIFY2(why.startsWith(QStringLiteral("Promet sredstava grupe I")), qPrintable(why));
        QCOMPARE(redovi(*f), prije);
    }

    // The save writes investments inside KUPOVINA; a refused insert keeps
    // the year's old rows; the next year opens from what was saved.
    void arhivaISledecaGodina()
    {
        obracunaj(2024);
        QVERIFY(!PostojiArhivaOA(f->con(), 2024));
        QCOMPARE(GodinaPoreskogObracuna(f->con()), std::optional<int>(2024));
        QString why;
        QVERIFY2(UpisiArhivuOA(f->con(), 2024, false, &why), qPrintable(why));
        QVERIFY(PostojiArhivaOA(f->con(), 2024));
        const QStringList sacuvano = arhiva(*f, 2024);
        QCOMPARE(sacuvano.value(3), QStringLiteral("3||10000.00|2500.00|1200.00|11300.00|15.00|1695.00|9605.00"));
        QCOMPARE(arhiva(*f, 2023).size(), 4);

        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSAmortPor (Godina, Grupa, InvBroj) VALUES (2024, NULL, 'X')")}));
        QVERIFY(!UpisiArhivuOA(f->con(), 2024, true, &why));
        QCOMPARE(arhiva(*f, 2024), sacuvano);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM OSAmortPor WHERE Grupa IS NULL"),
                           QStringLiteral("UPDATE OSAmortPor SET Amortizacija = 1 WHERE Grupa = 4")}));
        QVERIFY2(UpisiArhivuOA(f->con(), 2024, true, &why), qPrintable(why));
        QCOMPARE(arhiva(*f, 2024).value(4), QStringLiteral("4||333.33|0.00|0.00|333.33|15.00|1.00|283.33"));

        QString w;
        QVERIFY2(ObracunajPoreskuAmortizaciju(f->con(), 2025, 2024, &w), qPrintable(w));
        const QStringList r = redovi(*f);
        QCOMPARE(r.value(2), QStringLiteral("2025|2||360.00|0.00|0.00|0.00|360.00|10.00|36.00|324.00"));
        QCOMPARE(r.value(3), QStringLiteral("2025|3||9605.00|0.00|0.00|0.00|9605.00|15.00|1440.75|8164.25"));
        QCOMPARE(r.value(1), QStringLiteral("2025|1|000011|100.50|0.00|0.00|0.00|100.50|5.00|5.02|100.50"));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM OSAmortPor")}));
        QCOMPARE(GodinaPoreskogObracuna(f->con()), std::nullopt);
    }
};

VRK_TEST_MAIN(TstOSAmortPorez)
#include "tst_osamortporez.moc"
