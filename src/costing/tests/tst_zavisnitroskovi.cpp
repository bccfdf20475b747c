// Dependent procurement costs: the template of each document type, the
// cost table's arithmetic, and the dialog's rows written by position, on
// both databases; the dialog runs headless.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/dialogs/frmKalkUvozPodloga.h"
#include "costing/engine/SemaZavisnihTroskova.h"
#include "costing/engine/TroskoviNabavke.h"
#include "db/ExistenceTests.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/FooterHeader.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

using namespace vrk;
using costing::frmKalkMPUvoz;
using costing::TroskoviNabavke;

namespace {

// Lets a test act inside a dialog whose modal call blocks. It must be called before the dialog is
// opened: the timer then ticks in the dialog's own event loop, and f runs once the active modal
// widget is a D. The blocked call returns only when the dialog closes, so f has to end by closing
// it.
template <class D>
void kadSePrikaze(std::function<void(D&)> f)
{
    // The timer has no parent and removes itself after its one useful tick. Ticks before the
    // dialog is up, or with another modal window in front, do nothing.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            // Stopped before f runs, because f may process events itself, and a further tick would
            // then start f a second time in the same dialog.
            t->stop();
            t->deleteLater();
            f(*d);
        }
    });
    t->start();
}

// Types a value into a cell of the dialog's grid, as the user would.
bool upisi(frmKalkMPUvoz& d, int red, int kolona, const QVariant& v)
{
    // The row is made current first and the value goes through the model behind the view, so the
    // dialog's own checks take part. The result is false when they refuse the value.
    d.grid->setCurrentRow(red);
    QAbstractItemModel* m = d.grid->viewModel();
    return m->setData(m->index(red, kolona), v, Qt::EditRole);
}

double iznos(TroskoviNabavke& t, int red) { return t.iznos(red).toDouble(); }
// A cell without a number gives -1, so it cannot pass for a percentage of 0.
double procenat(TroskoviNabavke& t, int red) { return t.broj(red, costing::ztrProcenatKol).value_or(-1); }

} // namespace

// Every test runs once per database: the dialects are global data, and init() builds a new fixture
// for each run. Table rows are counted from 0 in TroskoviNabavke, while RedBroj in the template
// Ztr0 starts at 1, so template row 6, "Prevoz", is table row 5.
class TstZavisniTroskovi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Gives one line of text per template row. An empty cost account is shown as "-", and the four
    // digits at the end are Aktivan, OsnovCarina, OsnovPDV and PDV. "1 Fakturna Vrednost 4340 -
    // 1110" is thus an active row that enters both the customs and the VAT base and is not VAT
    // itself. A failed query gives the single text "greška", which no expected list matches.
    QStringList sema(int promena)
    {
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Opis, Konto, KontoTrosak, Aktivan, OsnovCarina, OsnovPDV, PDV "
                                               "FROM Ztr0 WHERE Promena = ? ORDER BY RedBroj"),
                             {promena}))
            return {QStringLiteral("greška")};
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5%6%7%8")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString(), q.value(2).toString(),
                            q.value(3).isNull() ? QStringLiteral("-") : q.value(3).toString())
                       .arg(q.value(4).toInt())
                       .arg(q.value(5).toInt())
                       .arg(q.value(6).toInt())
                       .arg(q.value(7).toInt());
        return out;
    }
    // The saved costs of one document as text. Only an empty percentage is marked with "-"; empty
    // accounts, partners and documents leave nothing between the spaces, which is why the expected
    // lines contain double spaces.
    QStringList troskovi(int broj = 5, int promena = 125)
    {
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Opis, Iznos, Procenat, KontoTrosak, Konto, Partner, "
                                               "Dokument, PDV FROM KalkZtr WHERE Broj = ? AND Promena = ? ORDER BY RedBroj"),
                             {broj, promena}))
            return {QStringLiteral("greška")};
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).isNull() ? QStringLiteral("-") : QString::number(q.value(3).toDouble()))
                       .arg(q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString())
                       .arg(q.value(8).toInt());
        return out;
    }
    // A cost table of type 125 for document 5 as the dialog builds it.
    bool napuni(TroskoviNabavke& t, double fakturni, double prevoz = 0, double carina = 0)
    {
        // The amounts are handed in before the table is built, and afterwards stand in rows 0, 5
        // and 7: invoice, transport and customs.
        t.FakturniIznos = Money::fromDouble(fakturni);
        t.PrevozIznos = Money::fromDouble(prevoz);
        t.CarinaIznos = Money::fromDouble(carina);
        // The order matters: the template gives the rows, the saved costs are then laid over them,
        // and the totals are summed last. Saved costs are not read if the template fails.
        const bool ok = t.PuniMatricu(f->con(), 125, QStringLiteral("000001"), QStringLiteral("F-5"), true,
                                      QStringLiteral("4330"))
                        && t.UcitajTroskove(f->con(), 5, 125);
        t.ZbirTroskova();
        return ok;
    }

private slots:
    // Qt Test takes these rows as global data and repeats the whole set of tests for each of them.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // The fixture is released first, since QSKIP and QFAIL both leave init() at once.
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // These settings belong to the whole application, so they are set again before each test.
        // The tests count on them: account 4330 for suppliers on the new chart, and the 21 % rate
        // from which the VAT on forwarding is worked out.
        app::appState().NoviKontniPlan = true;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::opcije().Stopa = Money::fromInt(21);
        // Opening by name, as dialogShowsSavesAndCancels() does, needs the form registered.
        // cleanup() takes the registration back, so each init() starts from none.
        frmKalkMPUvoz::registruj();
    }
    void cleanup()
    {
        app::odjaviFormu(QStringLiteral("frmKalkMPUvoz"));
        f.reset();
    }

    void templateOfEachTypeOnFirstUse()
    {
        QList<costing::RedSemeTroskova> s;
        // The first call for a type writes its template to Ztr0 and also hands the rows back in s.
        QVERIFY(costing::pripremiSemu(f->con(), 125, true, QStringLiteral("4330"), s));
        QCOMPARE(s.size(), 12);
        const QStringList nova = sema(125);
        QCOMPARE(nova.size(), 12);
        QCOMPARE(nova.at(0), QStringLiteral("1 Fakturna Vrednost 4340 - 1110"));
        // The ending 1001 marks an active VAT row: it enters neither base, and the cost totals
        // leave it out.
        QCOMPARE(nova.at(1), QStringLiteral("2 PDV plaćen na uvoz 48291 2740 1001"));
        QCOMPARE(nova.at(2), QStringLiteral("3 PDV na uvoz niža stopa 482917 2750 1001"));
        // Forwarding is booked to the supplier account passed in the call, here 4330; type 126
        // below passes 5111 and gets that one.
        QCOMPARE(nova.at(3), QStringLiteral("4 Špedicija (bez PDV) 4330 - 1000"));
        QCOMPARE(nova.at(4), QStringLiteral("5 PDV plaćen na špediciju 4330 2700 1001"));
        QCOMPARE(nova.at(5), QStringLiteral("6 Prevoz 4330 - 1110"));
        QCOMPARE(nova.at(11), QStringLiteral("12 Carinsko skladištenje 48225 - 1000"));
        // Opening again adds nothing; a second type gets its own rows on
        // the old chart with the supplier account set then.
        QVERIFY(costing::pripremiSemu(f->con(), 125, true, QStringLiteral("4330"), s));
        QVERIFY(costing::pripremiSemu(f->con(), 126, false, QStringLiteral("5111"), s));
        QCOMPARE(sema(125), nova);
        const QStringList stara = sema(126);
        // The old chart has one row fewer and ends with "Ostali troškovi" as row 11. Forwarding is
        // row 4 on both charts, so the positions tied to it hold for both.
        QCOMPARE(stara.size(), 11);
        QCOMPARE(stara.at(0), QStringLiteral("1 Fakturna Vrednost 5112 - 1110"));
        QCOMPARE(stara.at(3), QStringLiteral("4 Špedicija (bez PDV) 5111 - 1000"));
        QCOMPARE(stara.at(10), QStringLiteral("11 Ostali troškovi 5332021 - 1000"));
    }

    void olderTemplateGetsTheLowerRateRowOnce()
    {
        // A template from before the lower rate: five rows, with forwarding directly after the
        // import VAT.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, Aktivan, OsnovCarina, OsnovPDV, PDV) "
                                          "VALUES (130, 1, 'Fakturna Vrednost', '4340', 1, 1, 1, 0)"),
                           QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, Aktivan, OsnovCarina, OsnovPDV, PDV) "
                                          "VALUES (130, 2, 'PDV plaćen na uvoz', '48291', 1, 0, 0, 1)"),
                           QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, Aktivan, OsnovCarina, OsnovPDV, PDV) "
                                          "VALUES (130, 3, 'Špedicija (bez PDV)', '4330', 1, 0, 0, 0)"),
                           QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, Aktivan, OsnovCarina, OsnovPDV, PDV) "
                                          "VALUES (130, 4, 'PDV plaćen na špediciju', '4330', 1, 0, 0, 1)"),
                           QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis, Konto, Aktivan, OsnovCarina, OsnovPDV, PDV) "
                                          "VALUES (130, 5, 'Prevoz', '4330', 1, 1, 1, 0)")}));
        QList<costing::RedSemeTroskova> s;
        QVERIFY(costing::pripremiSemu(f->con(), 130, true, QStringLiteral("4330"), s));
        const QStringList posle = sema(130);
        // The new row takes number 3, and the three rows after it move down by one with their
        // order kept. The amounts of a document are kept by position, so a row in the wrong place
        // would put costs under another description.
        QCOMPARE(posle.size(), 6);
        QVERIFY(posle.at(2).startsWith(QStringLiteral("3 PDV na uvoz niža stopa 482917 2750")));
        QVERIFY(posle.at(3).startsWith(QStringLiteral("4 Špedicija (bez PDV)")));
        QVERIFY(posle.at(4).startsWith(QStringLiteral("5 PDV plaćen na špediciju")));
        QVERIFY(posle.at(5).startsWith(QStringLiteral("6 Prevoz")));
        // A second call has to notice that the row is already there; otherwise the rows would move
        // down once more.
        QVERIFY(costing::pripremiSemu(f->con(), 130, true, QStringLiteral("4330"), s));
        QCOMPARE(sema(130), posle);
    }

    void olderBookGetsTheTemplateTable()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ztr0")}));
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("Ztr0"), db::RelationKind::Table));
        QString why;
        // The step has to create the table in a book that has none, and at the end of the test
        // succeed again where the table already exists.
        QVERIFY2(costing::semaTroskovaStep().run(f->con(), why), qPrintable(why));
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("Ztr0"), db::RelationKind::Table));
        // The key holds: a type's row number once.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis) VALUES (1, 1, 'a')")}));
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO Ztr0 (Promena, RedBroj, Opis) VALUES (1, 1, 'b')")));
        // The refused insert was intended, so its error is removed from the connection before the
        // step runs again.
        f->con().clearErrors();
        QVERIFY(costing::semaTroskovaStep().run(f->con(), why));
    }

    void tableBuiltFromTemplateAndHandedInCosts()
    {
        TroskoviNabavke t;
        // An invoice of 1000, transport of 100 and customs duty of 55.
        QVERIFY(napuni(t, 1000, 100, 55));
        QCOMPARE(t.brojRedova(), 12);
        QCOMPARE(iznos(t, 0), 1000.0);
        QCOMPARE(t.xTroskovi().value(0, costing::ztrPartner).toString(), QStringLiteral("000001"));
        QCOMPARE(t.xTroskovi().value(0, costing::ztrDokument).toString(), QStringLiteral("F-5"));
        QCOMPARE(iznos(t, 5), 100.0);
        // 100 of 1000 is 10 %.
        QCOMPARE(procenat(t, 5), 10.0);
        // Customs duty is measured against the invoice with transport.
        QCOMPARE(iznos(t, 7), 55.0);
        // 55 of 1000 + 100 is 5 %; measured against the invoice alone it would be 5.5 %.
        QCOMPARE(procenat(t, 7), 5.0);
        // Transport and customs together, 155. The second total is equal because no forwarding or
        // later cost has been entered, and 155 of 1000 gives 15.5 %.
        QCOMPARE(t.ztrIznos.toDouble(), 155.0);
        QCOMPARE(t.ztrIznosFix.toDouble(), 155.0);
        QCOMPARE(t.ztrProcenat, 15.5f);
        // An invoice of 0 leaves the percentages 0 instead of failing.
        TroskoviNabavke nula;
        // With no invoice there is nothing to divide by: the percentage must come out as 0 while
        // the amount of 100 stays.
        QVERIFY(napuni(nula, 0, 100));
        QCOMPARE(procenat(nula, 5), 0.0);
        QCOMPARE(iznos(nula, 5), 100.0);
    }

    void editingRulesAndTotals()
    {
        TroskoviNabavke t;
        QVERIFY(napuni(t, 1000));
        // Takes an edit through the steps the cost table needs: ask whether the value is allowed,
        // store it, then let posleIzmene() work out the other cell and the totals. A refused value
        // leaves the table untouched.
        auto izmeni = [&t](int r, int k, const QVariant& v) {
            if (!t.dozvoliIzmenu(r, k, v))
                return false;
            t.xTroskovi().setValue(r, k, v);
            t.posleIzmene(r, k);
            return true;
        };
        // Typed with a decimal comma: 2.5 % of 1000 is 25. The next edit uses a decimal point and
        // goes the other way, 12.34 giving 1.234 %, so both separators and both directions are
        // covered.
        QVERIFY(izmeni(5, costing::ztrProcenatKol, QStringLiteral("2,5")));
        QCOMPARE(iznos(t, 5), 25.0);
        QCOMPARE(procenat(t, 5), 2.5);
        QVERIFY(izmeni(6, costing::ztrIznosKol, QStringLiteral("12.34")));
        QCOMPARE(procenat(t, 6), 1.234);
        QCOMPARE(iznos(t, 6), 12.34);
        // Forwarding at 21 %: its VAT, supplier and document go to row 4.
        QVERIFY(izmeni(3, costing::ztrIznosKol, 200.0));
        // 21 % of 200, at the rate set in init(). Row 4 was not edited itself; it follows row 3.
        QCOMPARE(iznos(t, 4), 42.0);
        QVERIFY(izmeni(3, costing::ztrPartner, QStringLiteral("000077")));
        QVERIFY(izmeni(3, costing::ztrDokument, QStringLiteral("Š-9")));
        QCOMPARE(t.xTroskovi().value(4, costing::ztrPartner).toString(), QStringLiteral("000077"));
        QCOMPARE(t.xTroskovi().value(4, costing::ztrDokument).toString(), QStringLiteral("Š-9"));
        // A VAT row's percentage is of the VAT base: the invoice, transport
        // and excise (1000 + 25 + 12.34).
        QVERIFY(izmeni(1, costing::ztrProcenatKol, 21.0));
        // 21 % of 1037.34 is 217.8414, rounded to 217.84. The typed percentage stays 21 and is not
        // worked out again from the rounded amount.
        QCOMPARE(iznos(t, 1), 217.84);
        QCOMPARE(procenat(t, 1), 21.0);
        // Row 0 has no percentage and cannot be cleared; no number is refused.
        QVERIFY(!t.dozvoliIzmenu(0, costing::ztrProcenatKol, 5.0));
        QVERIFY(!t.dozvoliIzmenu(0, costing::ztrIznosKol, 0.0));
        // Only a question: the value is not stored, so the invoice stays 1000 for the totals
        // below.
        QVERIFY(t.dozvoliIzmenu(0, costing::ztrIznosKol, 900.0));
        QString why;
        // The reason is returned only to a caller that passes a string for it; the other checks
        // here leave it out.
        QVERIFY(!t.dozvoliIzmenu(5, costing::ztrIznosKol, QStringLiteral("abc"), &why));
        QCOMPARE(why, QStringLiteral("Morate uneti ispravan broj"));
        QVERIFY(!t.dozvoliIzmenu(5, costing::ztrProcenatKol, QStringLiteral("1x")));
        // Costs leave out row 0 and the VAT rows; the others are forwarding
        // and what lies after row 9.
        QVERIFY(izmeni(10, costing::ztrIznosKol, 30.0));
        // Adds transport 25, excise 12.34, forwarding 200 and row 10 with 30, in all 267.34. The
        // VAT of 217.84 and 42 stays out. The total splits into 37.34 and 230, and 267.34 of 1000
        // gives the 26.734 %.
        QCOMPARE(t.ztrIznos.toDouble(), 25 + 12.34 + 200 + 30.0);
        QCOMPARE(t.ztrIznosFix.toDouble(), 25 + 12.34);
        QCOMPARE(t.OstaliTrIznos.toDouble(), 230.0);
        QCOMPARE(t.ztrProcenat, 26.734f);
    }

    void savedByPositionAllOrNothing()
    {
        TroskoviNabavke t;
        QVERIFY(napuni(t, 1000, 100));
        // Written straight into the table without asking dozvoliIzmenu(). The call to
        // posleIzmene() is what fills in the VAT of 42 in row 4, so it cannot be left out.
        t.xTroskovi().setValue(3, costing::ztrIznosKol, QVariant::fromValue(Money::fromInt(200)));
        t.posleIzmene(3, costing::ztrIznosKol);
        QVERIFY(t.Upisi(f->con(), 5, 125));
        const QStringList prvi = troskovi();
        // Of the twelve rows only those with an amount are stored, and RedBroj keeps the position
        // counted from 0. The numbers therefore have gaps, and reading puts each amount back on
        // its own row.
        QCOMPARE(prvi, (QStringList{QStringLiteral("0 Fakturna Vrednost 1000 0  4340 000001 F-5 0"),
                                    QStringLiteral("3 Špedicija (bez PDV) 200 20  4330   0"),
                                    QStringLiteral("4 PDV plaćen na špediciju 42 0 2700 4330   1"),
                                    QStringLiteral("5 Prevoz 100 10  4330   0")}));
        // Reopened: the saved rows over the template; a cleared amount is
        // not stored again.
        TroskoviNabavke u;
        // No transport is handed in this time, so the 100 in row 5 can only come from the saved
        // rows.
        QVERIFY(napuni(u, 1000));
        QCOMPARE(iznos(u, 3), 200.0);
        u.xTroskovi().setValue(5, costing::ztrIznosKol, QVariant::fromValue(Money()));
        // A failure on the third insert leaves the rows saved before.
        QVERIFY(f->izvrsi(f->con().dialect() == ado::Dialect::Postgres
                              ? QStringList{QStringLiteral("CREATE FUNCTION ne_ztr() RETURNS trigger AS $$ BEGIN "
                                                           "RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"),
                                            QStringLiteral("CREATE TRIGGER ne_ztr BEFORE INSERT ON KalkZtr FOR EACH ROW "
                                                           "WHEN (NEW.RedBroj = 4) EXECUTE FUNCTION ne_ztr()")}
                              : QStringList{QStringLiteral("CREATE TRIGGER ne_ztr BEFORE INSERT ON KalkZtr WHEN NEW.RedBroj = 4 "
                                                           "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        QString why;
        // The trigger refuses row 4 after rows 0 and 3 have gone in. The comparison below finds
        // the earlier set complete, so the replacement of the rows must be undone as a whole.
        QVERIFY(!u.Upisi(f->con(), 5, 125, &why));
        // The error must be cleared before the connection is used for the check that follows.
        f->con().clearErrors();
        QCOMPARE(troskovi(), prvi);
        // PostgreSQL wants the table named when a trigger is dropped; the other dialect does not
        // take that part.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER ne_ztr") + (f->con().dialect() == ado::Dialect::Postgres
                                                                       ? QStringLiteral(" ON KalkZtr")
                                                                       : QString())}));
        QVERIFY(u.Upisi(f->con(), 5, 125));
        // Rows 0, 3 and 4 remain. The cleared transport is gone from the table, not stored as
        // zero.
        QCOMPARE(troskovi().size(), 3);
        QVERIFY(!troskovi().join(u'|').contains(QStringLiteral("Prevoz")));
        // Rows saved beyond a shortened template widen the table.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) "
                                          "VALUES (5, 125, 14, 'Kasni', 3)")}));
        TroskoviNabavke w;
        QVERIFY(napuni(w, 1000));
        // Position 14 needs fifteen rows, three more than the template has, so the saved cost
        // stays visible.
        QCOMPARE(w.brojRedova(), 15);
        QCOMPARE(iznos(w, 14), 3.0);
    }

    void dialogShowsSavesAndCancels()
    {
        // Set up first, since opening the dialog blocks until the lambda has clicked cmdOk.
        kadSePrikaze<frmKalkMPUvoz>([](frmKalkMPUvoz& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Kalkulacija zavisnih troškova nabavke"));
            QCOMPARE(d.grid->rowCount(), 12);
            QCOMPARE(d.grid->column(1)->caption(), QStringLiteral("%"));
            QVERIFY(!d.grid->column(9)->isVisible());
            QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("cmdPodloga"))->toolTip(),
                     QStringLiteral("Podloga za knjiženje uvoza"));
            // Typed through the grid: row 0's percentage is refused.
            QVERIFY(!upisi(d, 0, 1, 4.0));
            // Column 1 is the percentage and column 2 the amount: 2.5 % of the invoice of 1000
            // gives 25 in row 5.
            QVERIFY(upisi(d, 5, 1, QStringLiteral("2,5")));
            QCOMPARE(d.troskovi().iznos(5).toDouble(), 25.0);
            QVERIFY(!upisi(d, 6, 2, QStringLiteral("x")));
            // The refused "x" has left nothing behind: the footer still shows the 25 alone.
            QCOMPARE(d.grid->column(2)->footerText(), QStringLiteral("25,00"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        // The arguments go by position: document, type, partner, invoice number and invoice
        // amount. The call comes back after the dialog has closed.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkMPUvoz"),
                                              {5, qint16(125), QStringLiteral("000001"), QStringLiteral("F-5"),
                                               QVariant::fromValue(Money::fromDouble(1000))},
                                              true);
        QVERIFY(i.uspeh && i.forma);
        // The results are read as properties from the closed form, which still exists; the caller
        // has to delete it once they are read.
        QVERIFY(i.forma->property("ztrOK").toBool());
        QCOMPARE(i.forma->property("ztrIznos").value<Money>().toDouble(), 25.0);
        QCOMPARE(i.forma->property("ztrProcenat").toFloat(), 2.5f);
        delete i.forma;
        // Two rows are stored, the invoice and the transport.
        QCOMPARE(troskovi().size(), 2);

        // Poništi and the close box write nothing and give no percentage.
        const QStringList pre = troskovi();
        // Both ways out without saving. The 300 typed into the transport row must not reach the
        // database, where the 25 saved before has to remain.
        for (bool zatvori : {false, true}) {
            kadSePrikaze<frmKalkMPUvoz>([zatvori](frmKalkMPUvoz& d) {
                QVERIFY(upisi(d, 5, 2, 300.0));
                if (zatvori)
                    d.close();
                else
                    d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
            frmKalkMPUvoz d;
            d.FakturniIznos = Money::fromDouble(1000);
            d.Prikaz(5, 125, QString(), QString());
            QVERIFY(!d.ztrOK);
            // The percentage stays 0 although costs are already saved for this document, so a
            // caller does not take over a value from a cancelled dialog.
            QCOMPARE(d.ztrProcenat, 0.0f);
            QCOMPARE(troskovi(), pre);
        }
    }

    // The footers follow the rows as they are typed with the keys in the
    // shown dialog: after each row written back (the cell left with Enter
    // or by moving down, or by a click on another row) they hold the costs'
    // total and its percentage of the invoice.
    void footerFollowsEveryRowTyped()
    {
        // The footers are gathered here and compared after the dialog has closed, so a wrong one
        // still lets the lambda go on to cmdOk.
        QStringList nadjeno;
        kadSePrikaze<frmKalkMPUvoz>([&nadjeno](frmKalkMPUvoz& d) {
            QTableView* v = d.grid->view();
            // The footer row shown follows the columns (its sections those
            // of the header, hidden where they are hidden), so that what it
            // is given is laid out and painted; and what it is given.
            auto podnozje = [&d, v] {
                const QHeaderView* zaglavlje = v->horizontalHeader();
                // The count is compared first, because sections can be matched with columns one by
                // one only when there are equally many. A width counts only for a visible section.
                const auto* f = d.grid->findChild<vrk::FooterHeader*>();
                QString oblik;
                if (!f || f->count() != zaglavlje->count())
                    oblik = QStringLiteral(" (footer of %1 sections under %2 columns)")
                                .arg(f ? f->count() : -1)
                                .arg(zaglavlje->count());
                else
                    for (int i = 0; i < f->count(); ++i)
                        if (f->isSectionHidden(i) != zaglavlje->isSectionHidden(i)
                            || (!f->isSectionHidden(i) && f->sectionSize(i) != zaglavlje->sectionSize(i)))
                            oblik += QStringLiteral(" (footer section %1 unlike its column)").arg(i);
                // Gives percentage and amount, as in "5,6022/3,00", followed by any remark on the
                // layout. The expected texts have no remark, so a footer out of line with its
                // columns fails the same comparison as a wrong total.
                return d.grid->column(1)->footerText() + u'/' + d.grid->column(2)->footerText() + oblik;
            };
            nadjeno << podnozje();
            // Each key to the widget that has the focus then: the first one
            // opens the cell's editor, the rest go into it.
            auto kucaj = [](const QString& tekst) {
                // The focus is looked up anew for each character, since it moves from the grid to
                // the editor after the first one.
                for (QChar ch : tekst)
                    QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            };
            auto klikni = [&](int red, int kolona) {
                // The cell's place is taken from the view at the time of the click, and the click
                // goes to the viewport, where those coordinates apply.
                const QRect r = v->visualRect(v->model()->index(red, kolona));
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
                QCoreApplication::processEvents();
            };
            // Transport typed as an amount, left with Enter.
            klikni(5, 2);
            kucaj(QStringLiteral("3"));
            // Enter ends the editing of the cell; the Down key after it leaves row 5, and the
            // totals are read only then. 3 of 53.55 is 5.6022 %.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCoreApplication::processEvents();
            nadjeno << podnozje();
            // Customs typed on the next row but one, left by moving down.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            kucaj(QStringLiteral("1,5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCoreApplication::processEvents();
            nadjeno << podnozje();
            // A percentage typed, the row left by a click on another row.
            klikni(9, 1);
            // 1 % of 53.55 is 0.5355, rounded to 0.54, so the costs are 5.04. The footer's 9.4118
            // % comes from that rounded total; the unrounded one would give 9.4034 %.
            kucaj(QStringLiteral("1"));
            klikni(2, 0);
            nadjeno << podnozje();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        frmKalkMPUvoz d;
        d.FakturniIznos = Money::fromDouble(53.55);
        // Showing the dialog here does not make it modal yet. The timer finds it only when
        // Prikaz() runs it modally.
        d.show();
        d.Prikaz(5, 125, QStringLiteral("000001"), QStringLiteral("F-5"));
        QCOMPARE(nadjeno, (QStringList{QStringLiteral("0,0000/0,00"), QStringLiteral("5,6022/3,00"),
                                       QStringLiteral("8,4034/4,50"), QStringLiteral("9,4118/5,04")}));
        QVERIFY(d.ztrOK);
        // The Money text has a decimal point, the footers a comma, for the same 5.04.
        QCOMPARE(d.ztrIznos.toString(2), QStringLiteral("5.04"));
        // The invoice and the three rows typed: transport, customs and row 9.
        QCOMPARE(troskovi().size(), 4);
    }

    void templateViewEditsByRow()
    {
        QList<costing::RedSemeTroskova> s;
        // The view shows what Ztr0 holds, so the template of type 125 has to be there before it
        // loads.
        QVERIFY(costing::pripremiSemu(f->con(), 125, true, QStringLiteral("4330"), s));
        costing::frmKalkUvozPodloga v;
        QVERIFY(v.Ucitaj());
        QCOMPARE(v.windowTitle(), QStringLiteral("Definisanje šeme knjiženja uvoznih kalkulacija"));
        QCOMPARE(v.grid->columnCount(), 9);
        QCOMPARE(v.grid->column(7)->caption(), QStringLiteral("Osnovica za Pdv"));
        QCOMPARE(v.grid->rowCount(), 12);
        v.grid->setCurrentRow(5);
        QAbstractItemModel* m = v.grid->viewModel();
        // Column 2 is the description. Row 5 of the grid is RedBroj 6 in the table, the transport
        // row read back below.
        QVERIFY(m->setData(m->index(5, 2), QStringLiteral("Drumski prevoz"), Qt::EditRole));
        // The edited row is written to the database by commitRow(), so the stored value is read
        // only after it has succeeded.
        QVERIFY(v.grid->commitRow());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Opis FROM Ztr0 WHERE Promena = 125 AND RedBroj = 6")).toString(),
                 QStringLiteral("Drumski prevoz"));
    }
};

// As this class is also declared in a source, its moc code is included last, after the macro that
// supplies the program's entry point.
VRK_TEST_MAIN(TstZavisniTroskovi)
#include "tst_zavisnitroskovi.moc"
