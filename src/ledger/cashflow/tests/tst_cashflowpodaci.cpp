// The cash-flow data on both databases: the setting tables an older book
// gets at the first opening, the view made from the confirmed text and the
// views over it, every display's rows, the summary figures, the accounts the
// new chart leaves out, and a confirmed text that is not one query.
#include "testsupport/TestMain.h"
#include "ledger/cashflow/tests/CashFlowFixture.h"
#include "ledger/cashflow/CashFlowPodaci.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using ledger::CashFlowPodaci;
using ledger::PrikazCashFlow;

class TstCashFlowPodaci : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::CashFlowFixture> baze{[](test::CashFlowFixture& f) { return f.pripremiCashFlow(); }};
    test::CashFlowFixture* f = nullptr;
    std::unique_ptr<test::ScriptedMessageService> poruke;
    std::unique_ptr<CashFlowPodaci> cf;

    QStringList prikaz(PrikazCashFlow p, bool odliv = true, int mesec = 0)
    {
        return f->iznosiRedova(cf->naredba(p, odliv, mesec));
    }
    // The view made from the proposed text, the box closed without a change.
    void saPogledom()
    {
        QVERIFY(f->bezPogleda());
        QVERIFY(cf->napraviTabele());
        QString tekst = CashFlowPodaci::predlozeniUpit(app::appState().NoviKontniPlan, f->con().dialect());
        QCOMPARE(cf->osigurajCashFlow(tekst), CashFlowPodaci::Pogled::Napravljen);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::appState().NoviKontniPlan = false;
        poruke = std::make_unique<test::ScriptedMessageService>();
        cf = std::make_unique<CashFlowPodaci>(f->con());
    }
    void cleanup()
    {
        cf.reset();
        poruke.reset();
    }
    void cleanupTestCase() { baze.oslobodi(); }

    // An older book gets both tables with the seven rows in order at the
    // first opening; a second opening adds nothing.
    void settingTablesAtFirstOpening()
    {
        QVERIFY(f->bezPogleda());
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE IF EXISTS CashFlowKonto"),
                           QStringLiteral("DROP TABLE IF EXISTS CashFlowPromena")}));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(cf->napraviTabele());
            QCOMPARE(f->redovi(QStringLiteral("SELECT Konto FROM CashFlowKonto ORDER BY Id")),
                     (QStringList{"2410", "24100", "24101", "24102"}));
            QCOMPARE(f->redovi(QStringLiteral("SELECT PromenaId FROM CashFlowPromena ORDER BY Id")),
                     (QStringList{"10", "11", "12"}));
        }
        QVERIFY(poruke->shown().isEmpty());
    }

    // A new firm-year has both tables with their rows from the template.
    void newYearHasTheRows()
    {
        QFETCH_GLOBAL(int, dialect);
        auto nova = test::TestDatabase::createWorking(dialect);
        QVERIFY(nova);
        QSqlQuery q;
        QVERIFY(nova->connection().select(q, QStringLiteral("SELECT (SELECT COUNT(*) FROM CashFlowKonto), "
                                                            "(SELECT MAX(PromenaId) FROM CashFlowPromena)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 4);
        QCOMPARE(q.value(1).toInt(), 12);
        q.finish();
    }

    // The list of the two lines beside the bank, each display's rows and the
    // summary figures of the old chart.
    void displaysAndSums()
    {
        saPogledom();
        QCOMPARE(poruke->texts(), QStringList{"Potvrdite Upit za CashFlow"});
        QCOMPARE(poruke->titles(), QStringList{"Potvda"});
        QCOMPARE(prikaz(PrikazCashFlow::Lista),
                 (QStringList{"2020|Kupci u zemlji|K1|Kupac Jedan|3|2024-03-10|D2|<null>|0.00|800.00|2",
                              "4330|Dobavljači u zemlji|D1|Dobavljač Jedan|4|2024-04-15|D3|<null>|300.00|0.00|3"}));
        QCOMPARE(prikaz(PrikazCashFlow::Lista, true, 3).size(), 1);
        QCOMPARE(prikaz(PrikazCashFlow::Lista, true, 5), QStringList{});
        QCOMPARE(prikaz(PrikazCashFlow::PivotKonta, true),
                 QStringList{"4330|Dobavljači u zemlji|0.00|0.00|0.00|300.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|300.00"});
        QCOMPARE(prikaz(PrikazCashFlow::PivotKonta, false),
                 QStringList{"2020|Kupci u zemlji|0.00|0.00|800.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|800.00"});
        QCOMPARE(prikaz(PrikazCashFlow::PivotPartneri, false),
                 QStringList{"2020|Kupci u zemlji|K1|Kupac Jedan|0.00|0.00|800.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|800.00"});
        QCOMPARE(prikaz(PrikazCashFlow::Stavke, true).size(), 1);
        QVERIFY(prikaz(PrikazCashFlow::Stavke, true).first().startsWith(QLatin1String("4330|")));
        QCOMPARE(prikaz(PrikazCashFlow::Mesecni, true, 3), QStringList{"3|2020|Kupci u zemlji|800.00|0.00"});
        QCOMPARE(prikaz(PrikazCashFlow::Mesecni, true, 0),
                 (QStringList{"3|2020|Kupci u zemlji|800.00|0.00", "4|4330|Dobavljači u zemlji|0.00|300.00"}));
        const auto s = cf->suma();
        QVERIFY(s);
        QCOMPARE((QStringList{s->pocetno.toString(2), s->priliv.toString(2), s->odliv.toString(2),
                              s->ukupno().toString(2), s->saPocetnim().toString(2)}),
                 (QStringList{"250.00", "800.00", "300.00", "500.00", "750.00"}));

        // A view that stands is used as it is: no box, and it is not made anew.
        QString tekst = QStringLiteral("SELECT 1 AS x");
        QCOMPARE(cf->osigurajCashFlow(tekst), CashFlowPodaci::Pogled::Postoji);
        QCOMPARE(poruke->shown().size(), 1);

        // A document kind added shows at the next display without a new view.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO CashFlowPromena (PromenaId) VALUES (20)")}));
        QCOMPARE(prikaz(PrikazCashFlow::Lista).size(), 3);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM CashFlowPromena WHERE PromenaId = 20")}));
    }

    // The totals of the footers: money to the cent, or none at a null.
    void columnSums()
    {
        saPogledom();
        ado::Recordset rs;
        QVERIFY(rs.open(cf->naredba(PrikazCashFlow::Lista, true, 0), f->con()));
        QVERIFY(rs.moveLast());
        const int dug = rs.field(QStringLiteral("Duguje")).index();
        const int pot = rs.field(QStringLiteral("Potrazuje")).index();
        const auto sume = CashFlowPodaci::saberi(rs, {dug, pot});
        QVERIFY(sume);
        QCOMPARE((*sume)[0].toString(2), QStringLiteral("300.00"));
        QCOMPARE((*sume)[1].toString(2), QStringLiteral("800.00"));
        QCOMPARE(rs.absolutePosition(), qint64(2));
        QVERIFY(!CashFlowPodaci::saberi(rs, {dug, rs.fieldCount()}));
        QVERIFY(!CashFlowPodaci::saberi(rs, {rs.field(QStringLiteral("Opis")).index()}));
    }

    // Under the new chart the accounts of CashFlowKonto leave the list; a
    // view made under the old chart keeps its own accounts.
    void newChartLeavesOutItsAccounts()
    {
        saPogledom();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO CashFlowKonto (Konto) VALUES ('2020')")}));
        app::appState().NoviKontniPlan = true;
        QCOMPARE(prikaz(PrikazCashFlow::Lista).size(), 2);
        QVERIFY(f->bezPogleda());
        QString tekst = CashFlowPodaci::predlozeniUpit(true, f->con().dialect());
        QVERIFY(tekst.contains(QLatin1String("NOT IN (select Konto From CashFlowKonto)")));
        QCOMPARE(cf->osigurajCashFlow(tekst), CashFlowPodaci::Pogled::Napravljen);
        // The bank's own lines (2610) are in now: the new chart's bank is 2410.
        const QStringList lista = prikaz(PrikazCashFlow::Lista);
        QCOMPARE(lista.size(), 3);
        for (const QString& r : lista)
            QVERIFY2(!r.startsWith(QLatin1String("2020|")), qPrintable(r));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM CashFlowKonto WHERE Konto = '2020'")}));
        QVERIFY(f->bezPogleda());
    }

    // The confirmed text: emptied abandons; anything but one query is
    // refused with a message, and nothing of it runs.
    void confirmedText_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("ishod");
        QTest::addColumn<QStringList>("poruke");
        const QString prompt = QStringLiteral("Potvrdite Upit za CashFlow");
        const QString odbijeno = QStringLiteral("Upit za CashFlow mora biti jedan SELECT upit.");
        QTest::newRow("two commands") << "SELECT 1; DROP TABLE Promet" << int(CashFlowPodaci::Pogled::Odbijen)
                                      << QStringList{prompt, odbijeno};
        QTest::newRow("not a query") << "DELETE FROM Promet" << int(CashFlowPodaci::Pogled::Odbijen)
                                     << QStringList{prompt, odbijeno};
        QTest::newRow("emptied") << "   " << int(CashFlowPodaci::Pogled::Odustao) << QStringList{prompt};
        QTest::newRow("own query") << "SELECT Konto, Duguje, Potrazuje, Datum, Nalog FROM Promet WHERE Promena = 11"
                                   << int(CashFlowPodaci::Pogled::Napravljen) << QStringList{prompt};
    }
    void confirmedText()
    {
        QFETCH(QString, tekst);
        QFETCH(int, ishod);
        QFETCH(QStringList, poruke);
        QVERIFY(f->bezPogleda());
        const int redova = f->redovi(QStringLiteral("SELECT * FROM Promet")).size();
        this->poruke->answerText(tekst);
        QString t = CashFlowPodaci::predlozeniUpit(false, f->con().dialect());
        QCOMPARE(int(cf->osigurajCashFlow(t)), ishod);
        QCOMPARE(this->poruke->texts(), poruke);
        QCOMPARE(t, tekst);
        QCOMPARE(cf->postojiPogled(QStringLiteral("CashFlow")), ishod == int(CashFlowPodaci::Pogled::Napravljen));
        QCOMPARE(f->redovi(QStringLiteral("SELECT * FROM Promet")).size(), redova);
        QVERIFY(f->bezPogleda());
    }
};

VRK_TEST_MAIN(TstCashFlowPodaci)
#include "tst_cashflowpodaci.moc"
