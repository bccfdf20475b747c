// The trade margin of a location from the ledger: the boxes filled from the
// location or the settings, the turnovers, percentage and realised margin,
// the proposal and its closing lines, on both databases.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "core/schema/Konta.h"
#include "ledger/closing/ObracunRuc.h"
#include "master/locations/Objekat.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::KontaRuc;
using ledger::IznosiRuc;

namespace {

// Flattens each proposal row to "konto|duguje|potrazuje|ind", so that one comparison covers the
// accounts, the sides, the amounts to two decimals and the order of the rows.
QStringList predlog(const QList<ledger::RedPredlogaRuc>& p)
{
    QStringList out;
    // The three strings are filled in by one arg call, which leaves %4 as the lowest marker for
    // the number.
    for (const auto& r : p)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.konto, r.duguje.toString(2), r.potrazuje.toString(2)).arg(r.ind);
    return out;
}

} // namespace

// Each test runs once per dialect row on a ledger of its own. The tests post turnovers with
// promet(), run the calculation over 2024 and check both the boxes and the result.
class TstObracunRuc : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // Number of the last line written to order 100. It is raised before use, so the first line of
    // a test gets 1.
    int m_rb = 0;

    // Posts one ledger line. The default date lies inside the 2024 period the tests calculate; a
    // caller passes another date to put a line outside it.
    bool promet(const QString& konto, const char* dug, const char* pot, const QDate& d = QDate(2024, 6, 1))
    {
        return f->stavka(QStringLiteral("Promet"), QStringLiteral("100"), ++m_rb, konto, QLatin1String(dug),
                         QLatin1String(pot), {{"Datum", d}});
    }
    // The accounts of a calculation without a lower VAT rate: boxes 13 and 14 stay empty, and the
    // tests rely on that.
    KontaRuc konta()
    {
        KontaRuc k;
        k[3] = "1320";
        k[4] = "1329";
        k[5] = "1327";
        k[6] = "60400";
        k[7] = "4700";
        k[8] = "6040";
        k[12] = "5010";
        return k;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The dialect comes from the global data rows, so a skip here leaves out the test for that
        // database only.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        m_rb = 0;
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        // The account settings are global and outlive the fixture. They start again from a default
        // object, so that nothing one test set reaches the next.
        app::konta() = app::Konta{};
        app::konta().KontoPorezUkalk = "1327";
        app::konta().KontoPorez = "4700";
        app::konta().KontoPorezNS = "4701";
        app::konta().KontoProdavnica = "1320";
        app::konta().KontoMagacin = "1310";
        app::konta().KontoMarzaMP = "1329";
        app::konta().KontoMarzaVP = "1319";
        app::konta().KontoRealizacija = "6040";
        app::konta().KontoRealizacijaF = "6041";
        app::konta().KontoTrosak = "5010";
    }
    void cleanup() { f.reset(); }

    void boxesFromSettingsOrLocation()
    {
        bool mp = false;
        KontaRuc k;
        // Box 13 gets a marker: without a location the call fills its boxes from the settings but
        // must leave this one as it found it. The stock and margin boxes get the warehouse pair
        // 1310 and 1319, not the shop's 1320 and 1329.
        k[13] = "ostaje";
        QVERIFY(ledger::popuniKontaRuc(f->con(), "", mp, k));
        QCOMPARE(QStringList(k.begin(), k.end()),
                 (QStringList{"", "", "", "1310", "1319", "", "60400", "4700", "6040", "60400", "6041", "", "5010",
                              "ostaje", ""}));

        // The tariff's accounts take precedence over the settings once a location is given: box 5
        // becomes 4709 and box 7 becomes 4708, each followed by the location's code.
        QVERIFY(f->con().execute("INSERT INTO Tarife (Tarifa, KontoR_MP, KontoR_VP) VALUES ('P1', '4709', '4708')"));
        QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc, Realizac, "
                                 "Trosak, RealizacF) VALUES ('A01', 'Prodavnica', 3, 0, 1, '1320', '1329', '6040', "
                                 "'5010', '6041')"));
        // The expected accounts are read through the location's own class, so the boxes have to
        // agree with what it makes of the row.
        master::Objekat o(&f->con());
        o.setObjekat("A01");
        QVERIFY(o.ObjekatOk);
        // The code is typed with two trailing blanks, which must not get into the accounts built
        // from it: 4709A01 ends with the bare code.
        QVERIFY(ledger::popuniKontaRuc(f->con(), "A01  ", mp, k));
        QVERIFY(mp);
        QCOMPARE(k[3], o.KontoObj);
        QCOMPARE(k[4], o.KontoRuc);
        QCOMPARE(k[5], QStringLiteral("4709A01"));
        QCOMPARE(k[13], QStringLiteral("13277A01"));
        QCOMPARE(k[7], QStringLiteral("4708A01"));
        QCOMPARE(k[14], QStringLiteral("4701A01"));
        QCOMPARE(k[8], o.KontoRealizac);
        QCOMPARE(k[12], o.KontoTrosak);

        // A warehouse typed after the shop keeps none of the shop's VAT
        // accounts.
        QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc) VALUES "
                                 "('W01', 'Magacin', 2, 1, 1, '1310', '1319')"));
        // k and mp still hold the shop's values here on purpose. Boxes 5 and 13 have to be
        // emptied, box 14 rewritten from 4701A01 to 4701W01, and mp turned back to false.
        QVERIFY(ledger::popuniKontaRuc(f->con(), "W01", mp, k));
        QVERIFY(!mp);
        QCOMPARE(k[5], QString());
        QCOMPARE(k[13], QString());
        QCOMPARE(k[14], QStringLiteral("4701W01"));
    }

    // The amounts another location's calculation left in the boxes that
    // this one's accounts leave empty enter nothing: the percentage of a
    // warehouse is its margin over its stock, not over the stock less the
    // shop's VAT shown before.
    void amountsOfTheLocationBeforeDoNotCarryOver()
    {
        QVERIFY(promet("1320", "1200", "0"));
        QVERIFY(promet("1329", "0", "240"));
        QVERIFY(promet("6040", "0", "1000"));
        IznosiRuc iz{};
        // Leftovers in two boxes without an account. Were the 200 of box 5 still taken off the
        // stock, the percentage would be 240 / (1200 - 200) = 24 instead of 240 / 1200 = 20.
        iz[5] = Money::fromInt(200);
        iz[13] = Money::fromInt(50);
        KontaRuc k = konta();
        k[5].clear();
        ledger::ObracunRucRezultat r;
        QVERIFY(ledger::ObracunRuc(f->con(), k, QDate(2024, 1, 1), QDate(2024, 12, 31), false, false, iz, r));
        QCOMPARE(iz[5].toString(2), QStringLiteral("0.00"));
        QCOMPARE(iz[13].toString(2), QStringLiteral("0.00"));
        QCOMPARE(r.procenat.toString(4), QStringLiteral("20.0000"));
        // Turnover times percentage: 1000 x 20 % = 200.
        QCOMPARE(r.ostvarena.toString(2), QStringLiteral("200.00"));
    }

    void marginAndProposal_data()
    {
        QTest::addColumn<bool>("mp");
        QTest::addColumn<QString>("m");
        // Both rows share the 20 % and differ in the turnover it applies to. Retail takes the VAT
        // off first, (1180 - 180) x 20 % = 200; wholesale uses the whole 1180, which gives 236.
        QTest::newRow("retail") << true << "200.00";
        QTest::newRow("wholesale") << false << "236.00";
    }
    void marginAndProposal()
    {
        QFETCH(bool, mp);
        QFETCH(QString, m);
        QVERIFY(promet("1320", "1200", "0"));
        QVERIFY(promet("1329", "0", "200"));
        QVERIFY(promet("1327", "0", "200"));
        QVERIFY(promet("6040", "0", "1180"));
        // Dated the day after the period ends. If it were counted, box 8 would show 2179 instead
        // of 1180.
        QVERIFY(promet("6040", "0", "999", QDate(2025, 1, 1)));
        QVERIFY(promet("4700", "0", "180"));
        IznosiRuc iz{};
        iz[14] = Money::fromInt(7);
        ledger::ObracunRucRezultat r;
        QVERIFY(ledger::ObracunRuc(f->con(), konta(), QDate(2024, 1, 1), QDate(2024, 12, 31), mp, true, iz, r));
        QCOMPARE(iz[3].toString(2), QStringLiteral("1200.00"));
        QCOMPARE(iz[8].toString(2), QStringLiteral("1180.00"));
        QCOMPARE(iz[14].toString(2), QStringLiteral("0.00"));   // no account: no amount
        // The margin over the stock less its VAT: 200 / (1200 - 200) = 20 %.
        QCOMPARE(r.procenat.toString(4), QStringLiteral("20.0000"));
        QCOMPARE(r.ostvarena.toString(2), m);
        // The last pair carries the realised margin, so one expected list serves both rows. The
        // first pair discharges the stock into cost at 1180; the other two lower the cost again,
        // by the VAT of 180 and by the margin, as negative debits and not as credits. For retail
        // the cost ends at 1180 - 180 - 200 = 800.
        const QString mm = r.ostvarena.toString(2);
        // Box 13 is empty: no lower-rate pair.
        QCOMPARE(predlog(r.predlog), (QStringList{"1320|0.00|1180.00|12", "5010|1180.00|0.00|12", "1327|180.00|0.00|5",
                                                  "5010|-180.00|0.00|5", "1329|" + mm + "|0.00|5",
                                                  "5010|-" + mm + "|0.00|5"}));

        // Each proposal row becomes one closing line in the same order, and a negative debit keeps
        // its side and its sign.
        const QList<ledger::StavkaZatvaranja> st = ledger::ZatvaranjeRuc(r.predlog, QDate(2024, 12, 31));
        QCOMPARE(st.size(), 6);
        QCOMPARE(st.at(0).potrazuje.toString(2), QStringLiteral("1180.00"));
        QCOMPARE(st.at(3).duguje.toString(2), QStringLiteral("-180.00"));
        for (const auto& s : st) {
            // The document text ends in a blank, and the comparison is exact.
            QCOMPARE(s.dokument, QStringLiteral("Zatvaranje "));
            QCOMPARE(*s.promena, 1);
            QCOMPARE(s.datum, QDate(2024, 12, 31));
        }
    }

    // The outputs of a warehouse kept at selling prices discharged its
    // stock at selling value and took their margin off its margin account
    // as they were posted: its closing proposes neither again, and says
    // why.  Every other location on the account keeps the proposal, also
    // where it shares the account with such a warehouse.
    void marginTakenByTheOutputsIsNotProposedAgain_data()
    {
        QTest::addColumn<QList<QList<int>>>("objekti");   // type, price type of each location on 1329
        QTest::addColumn<bool>("predlaze");
        QTest::newRow("warehouse at selling prices") << QList<QList<int>>{{2, 0}} << false;
        // Type 1 counts as such a warehouse just as type 2 does.
        QTest::newRow("two such warehouses") << QList<QList<int>>{{2, 0}, {1, 0}} << false;
        QTest::newRow("shop") << QList<QList<int>>{{3, 0}} << true;
        // Differs from the first row in the price type alone, and that is enough to bring the
        // proposal back.
        QTest::newRow("warehouse at purchase prices") << QList<QList<int>>{{2, 1}} << true;
        QTest::newRow("services location") << QList<QList<int>>{{5, 0}} << true;
        QTest::newRow("shop sharing the account with such a warehouse") << QList<QList<int>>{{2, 0}, {3, 0}} << true;
        // An empty list must not pass for "every location is such a warehouse": with none on the
        // account the proposal stays.
        QTest::newRow("no location on the account") << QList<QList<int>>{} << true;
    }
    void marginTakenByTheOutputsIsNotProposedAgain()
    {
        QFETCH(QList<QList<int>>, objekti);
        QFETCH(bool, predlaze);
        // Numbers the codes B01, B02 in the order of the list; the note expected below names them
        // in that order.
        int n = 0;
        for (const QList<int>& o : objekti)
            QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc, Realizac, "
                                     "Trosak, RealizacF) VALUES (?, 'Objekat', ?, ?, 1, '1320', '1329', '6040', "
                                     "'5010', '6041')",
                                     {QStringLiteral("B0%1").arg(++n), o.at(0), o.at(1)}));
        // Another location on another account changes nothing.
        QVERIFY(f->con().execute("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Konto, Ruc) VALUES "
                                 "('C01', 'Drugi', 3, 0, 1, '1330', '1339')"));
        QVERIFY(promet("1320", "1200", "0"));
        // Debit and credit cancel out, as when the outputs have already taken the margin off. The
        // percentage still comes to 20, so it rests on the credit turnover of 200 and not on the
        // balance of zero.
        QVERIFY(promet("1329", "200", "200"));
        QVERIFY(promet("1327", "0", "200"));
        QVERIFY(promet("6040", "0", "1180"));
        QVERIFY(promet("4700", "0", "180"));
        IznosiRuc iz{};
        ledger::ObracunRucRezultat r;
        QVERIFY(ledger::ObracunRuc(f->con(), konta(), QDate(2024, 1, 1), QDate(2024, 12, 31), false, true, iz, r));
        // The percentage and the realised margin are shown all the same.
        QCOMPARE(r.procenat.toString(4), QStringLiteral("20.0000"));
        // The call passes false for mp in every row, the shops included, so the margin is the
        // wholesale one: 1180 x 20 %.
        QCOMPARE(r.ostvarena.toString(2), QStringLiteral("236.00"));
        if (predlaze) {
            QCOMPARE(predlog(r.predlog),
                     (QStringList{"1320|0.00|1180.00|12", "5010|1180.00|0.00|12", "1327|180.00|0.00|5",
                                  "5010|-180.00|0.00|5", "1329|236.00|0.00|5", "5010|-236.00|0.00|5"}));
            QVERIFY(r.napomena.isEmpty());
        } else {
            // All three pairs go, not just the margin's, since the stock was discharged by the
            // outputs too.
            QVERIFY(r.predlog.isEmpty());
            // The note's grammar follows the number of locations, singular for one and plural for
            // two.
            const QString sifre = objekti.size() == 1 ? QStringLiteral("objekta B01, koji vodi")
                                                      : QStringLiteral("objekata B01, B02, koji vode");
            QCOMPARE(r.napomena, QStringLiteral("Konto 1329 je konto razlike u ceni ") + sifre
                                     + QStringLiteral(" zalihe po prodajnim cenama: svaki izlaz je već razdužio "
                                                      "zalihe po prodajnoj vrednosti i skinuo razliku u ceni sa tog "
                                                      "konta, pa obračun ne predlaže nijednu stavku."));
        }
    }

    void noBaseNoMarginPair()
    {
        // Stock of 200 less VAT of 200 leaves a base of zero, and the percentage must come out as
        // zero instead of a division by it.
        QVERIFY(promet("1320", "200", "0"));
        QVERIFY(promet("1327", "0", "200"));
        QVERIFY(promet("6040", "0", "500"));
        IznosiRuc iz{};
        ledger::ObracunRucRezultat r;
        QVERIFY(ledger::ObracunRuc(f->con(), konta(), QDate(2024, 1, 1), QDate(2024, 12, 31), true, false, iz, r));
        QVERIFY(r.procenat.isZero());
        QVERIFY(r.predlog.isEmpty());
    }
};

// The moc include has to follow: the class with Q_OBJECT is declared in this .cpp, so its
// generated code must be compiled here.
VRK_TEST_GUILESS_MAIN(TstObracunRuc)
#include "tst_obracunruc.moc"
