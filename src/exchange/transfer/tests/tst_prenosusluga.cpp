// Which invoices a copy takes and what a copied advance invoice carries,
// on both databases: whole days of the range, fiscalised invoices only, a
// typed number bound as it is; advance invoices by their open balance
// (rounded to the cent before the 0.1 test) and the single line that takes
// the open balance.
#include "testsupport/TestMain.h"
#include "PrenosFixture.h"

#include "db/Vrednosti.h"
#include "exchange/transfer/PrenosFaktura.h"

using namespace vrk;
using namespace vrk::test::prenos;
using exchange::IshodPrenosa;
using exchange::PodesavanjaPrenosa;
using exchange::PrenosFaktura;

namespace tst_prenosusluga_detail {

PodesavanjaPrenosa poDatumu(const QDate& od, const QDate& doDana)
{
    PodesavanjaPrenosa p;
    p.izbor.od = od;
    p.izbor.doDana = doDana;
    p.prefix.clear();
    p.sufix.clear();
    return p;
}

QString dokumenti(ado::Connection& con, const QString& tabela)
{
    return test::redovi(con, tabela, QStringLiteral("Dokument"), QStringLiteral("Broj"));
}

} // namespace tst_prenosusluga_detail

using namespace tst_prenosusluga_detail;

class TstPrenosUsluga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_izvor, m_cilj;
    ado::Connection& izvor() { return m_izvor->connection(); }
    ado::Connection& cilj() { return m_cilj->connection(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_izvor = test::TestDatabase::create(dialect);
        m_cilj = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_izvor && m_cilj ? m_izvor.get() : nullptr);
        QVERIFY(tabele(izvor()) && tabele(cilj()));
    }
    void cleanup()
    {
        m_izvor.reset();
        m_cilj.reset();
    }

    void selectionTakesWholeDaysAndFiscalisedInvoices()
    {
        const QString r0 = QStringLiteral("Racun0");
        QVERIFY(zaglavlje(izvor(), r0, {1, "pre", QDateTime(QDate(2025, 3, 4), QTime(23, 59, 59))}));
        QVERIFY(zaglavlje(izvor(), r0, {2, "prvi", QDate(2025, 3, 5)}));
        QVERIFY(zaglavlje(izvor(), r0, {3, "kasno", QDateTime(QDate(2025, 3, 31), QTime(23, 59, 30))}));
        QVERIFY(zaglavlje(izvor(), r0, {4, "posle", QDate(2025, 4, 1)}));
        QVERIFY(zaglavlje(izvor(), r0, {5, "bez", QDate(2025, 3, 10), QVariant()}));
        QVERIFY(zaglavlje(izvor(), r0, {6, "O'Neil", QDate(2025, 6, 1)}));
        QVERIFY(zaglavlje(izvor(), r0, {7, "prazan", QDate(2025, 6, 1), QStringLiteral(" ")}));
        PrenosFaktura p(izvor(), cilj());
        QCOMPARE(int(p.KopirajFakture(poDatumu(QDate(2025, 3, 5), QDate(2025, 3, 31))).ishod),
                 int(IshodPrenosa::Preneto));
        QCOMPARE(dokumenti(cilj(), r0), QStringLiteral("prvi|kasno"));

        // By number: the number as typed, an apostrophe and all; an
        // invoice without a fiscal code is never taken.
        PodesavanjaPrenosa b = poDatumu({}, {});
        b.izbor.poBroju = true;
        for (const char* broj : {"O'Neil", "bez", "prazan", "' OR '1'='1"}) {
            b.izbor.broj = QString::fromUtf8(broj);
            QVERIFY(p.KopirajFakture(b).ishod != IshodPrenosa::Greska);
        }
        QCOMPARE(dokumenti(cilj(), r0), QStringLiteral("prvi|kasno|O'Neil"));
    }

    void openAdvances_data()
    {
        QTest::addColumn<QStringList>("reference");  // amounts of the invoices that refer to it
        QTest::addColumn<QString>("iznos");          // header Iznos in the target; empty: not copied
        QTest::addColumn<QString>("stavka");         // the target line's Cena, CenaSaPdv, Iznos
        QTest::newRow("partly used") << QStringList{"-30", "-10"} << "60.00" << "49.5868 60.00 60.00";
        QTest::newRow("used up but 0.05") << QStringList{"-99.95"} << QString() << QString();
        QTest::newRow("0.15 open") << QStringList{"-99.85"} << "0.15" << "0.1240 0.15 0.15";
        QTest::newRow("no reference") << QStringList{} << "100.00" << "82.6446 100.00 100.00";
    }
    void openAdvances()
    {
        QFETCH(QStringList, reference);
        QFETCH(QString, iznos);
        QFETCH(QString, stavka);
        const QString u0 = QStringLiteral("RacunU0"), u = QStringLiteral("RacunU");
        QVERIFY(zaglavlje(izvor(), u0, {1, "AV-1", QDate(2025, 2, 1), "J", "000001", "100", 238, "IK1"}));
        QVERIFY(test::prenos::linija(izvor(), u, {1, 1, 1, 1, "82.6446", "100", 21, 0, "100"}));
        int broj = 1;
        for (const QString& r : reference) {
            ++broj;
            const QByteArray iz = r.toLatin1();
            QVERIFY(zaglavlje(izvor(), u0, {broj, QStringLiteral("REF-%1").arg(broj), QDate(2024, 12, 1), "J",
                                            "000001", iz.constData(), 238, QVariant(), "IK1"}));
        }
        // An advance of no amount is never open; one outside the range is
        // not taken though it is open.
        QVERIFY(zaglavlje(izvor(), u0, {20, "AV-0", QDate(2025, 2, 2), "J", "000001", "0", 238, "IK0"}));
        QVERIFY(zaglavlje(izvor(), u0, {21, "AV-3", QDate(2025, 3, 2), "J", "000001", "50", 238, "IK3"}));
        PodesavanjaPrenosa p = poDatumu(QDate(2025, 2, 1), QDate(2025, 2, 28));
        p.izbor.avansni = true;
        p.izbor.samoOtvoreni = true;
        PrenosFaktura prenos(izvor(), cilj());
        const auto r = prenos.KopirajFaktureUsluge(p);
        if (iznos.isEmpty()) {
            QCOMPARE(int(r.ishod), int(IshodPrenosa::Prazno));
            QCOMPARE(dokumenti(cilj(), u0), QString());
            return;
        }
        QCOMPARE(int(r.ishod), int(IshodPrenosa::Preneto));
        QCOMPARE(test::redovi(cilj(), u0, QStringLiteral("Broj, Dokument, Iznos, Knjizeno, Protokol"),
                              QStringLiteral("Broj")),
                 QStringLiteral("1 AV-1 %1 1 0").arg(iznos));
        // The price without tax to its four decimals.
        QCOMPARE(MojModul::NzIznos(cilj().scalar(QStringLiteral("SELECT Cena FROM RacunU"))).toString(4) + u' '
                     + test::redovi(cilj(), u, QStringLiteral("CenaSaPdv, Iznos, Knjizeno, Protokol"),
                                    QStringLiteral("RedBroj")),
                 stavka + QStringLiteral(" 1 0"));
    }

    void serviceSelectionModes()
    {
        const QString u0 = QStringLiteral("RacunU0"), u = QStringLiteral("RacunU");
        // An advance with references, a plain service invoice, one unfiscalised.
        QVERIFY(zaglavlje(izvor(), u0, {1, "AV-1", QDate(2025, 2, 3), "J", "000001", "100", 238, "IK1"}));
        QVERIFY(zaglavlje(izvor(), u0, {2, "REF", QDate(2025, 2, 2), "J", "000001", "-40", 238, QVariant(), "IK1"}));
        QVERIFY(zaglavlje(izvor(), u0, {3, "US-1", QDate(2025, 2, 1), "J", "000001", "30", 230}));
        QVERIFY(zaglavlje(izvor(), u0, {4, "US-2", QDate(2025, 2, 1), QVariant(), "000001", "30", 230}));
        for (int b : {1, 2, 3, 4})
            QVERIFY(test::prenos::linija(izvor(), u, {b, 1}));
        PrenosFaktura prenos(izvor(), cilj());
        // Service invoices without the advance box: every fiscalised one of
        // the range, by date, each with its own amount.
        PodesavanjaPrenosa p = poDatumu(QDate(2025, 2, 1), QDate(2025, 2, 28));
        p.izbor.samoOtvoreni = true;
        QCOMPARE(int(prenos.KopirajFaktureUsluge(p).ishod), int(IshodPrenosa::Preneto));
        QCOMPARE(test::redovi(cilj(), u0, QStringLiteral("Dokument, Iznos"), QStringLiteral("Broj")),
                 QStringLiteral("US-1 30.00|REF -40.00|AV-1 100.00"));
        // Again: an invoice the target holds is left alone, nothing logged.
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("UPDATE RacunU0 SET Iznos = 35 WHERE Broj = 3")}));
        QCOMPARE(int(prenos.KopirajFaktureUsluge(p).ishod), int(IshodPrenosa::Preneto));
        QCOMPARE(prenos.TekstLoga().count(QStringLiteral("\r\n")), 1);
        QCOMPARE(test::redovi(cilj(), u0, QStringLiteral("Dokument, Iznos"), QStringLiteral("Broj")),
                 QStringLiteral("US-1 30.00|REF -40.00|AV-1 100.00"));
        // By number with the advance box: the one invoice whatever its type.
        PodesavanjaPrenosa b = poDatumu({}, {});
        b.prefix = QStringLiteral("N");
        b.izbor.poBroju = true;
        b.izbor.broj = QStringLiteral("US-1");
        b.izbor.avansni = true;
        b.izbor.samoOtvoreni = true;
        QCOMPARE(int(prenos.KopirajFaktureUsluge(b).ishod), int(IshodPrenosa::Preneto));
        QCOMPARE(dokumenti(cilj(), u0), QStringLiteral("US-1|REF|AV-1|NUS-1"));
        // Nothing in the range: told, the target untouched.
        QCOMPARE(int(prenos.KopirajFaktureUsluge(poDatumu(QDate(2025, 7, 1), QDate(2025, 7, 2))).ishod),
                 int(IshodPrenosa::Prazno));
    }
};

VRK_TEST_MAIN(TstPrenosUsluga)
#include "tst_prenosusluga.moc"
