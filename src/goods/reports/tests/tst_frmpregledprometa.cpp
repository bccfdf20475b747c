// The turnover overview window headless on both databases, driven by
// clicks and keys: empty dates mean today, a kind with its footers, tab 6
// before any selection, an empty result, the print's report name, the
// sales-and-stock presets (the short and the per-location list) and the
// table's plain print.
#include "testsupport/TestMain.h"
#include "../../../master/tests/MasterFixture.h"

#include "goods/reports/frmPregledPrometa.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "Unos.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using goods::frmPregledPrometa;
using goods::OkvirIzvestaja;

namespace tst_frmpregledprometa_detail {

using test::klikni;
using test::upisi;

// The parsed value is dereferenced unchecked, so the text must be a valid number. Formatting goes
// through VbFormat, so the expected text gets its separators the same way wherever the test runs.
QString iznos(const char* t)
{
    return VbFormat::money(*Money::parse(QLatin1String(t)), QStringLiteral("#,##0.00"));
}

// Kinds count from 1 and tab indexes from 0: kind 6 clicks index 5, the index whose tool tip the
// print test reads.
void tab(QTabBar* t, int vrsta)
{
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(vrsta - 1).center());
}

} // namespace tst_frmpregledprometa_detail

using namespace tst_frmpregledprometa_detail;

// Each test runs once per dialect row on a fixture of its own. The tests click the window's real
// controls, then read the grid, its footers or the caught print requests.
class TstFrmPregledPrometa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Print requests in click order, filled by the hook that init() sets; last() is the newest.
    QList<OkvirIzvestaja::Stampa> stampe;

    // Returns null when the window refuses to open. The caller holds a QPointer and doesn't own
    // the window: cleanup() deletes those still alive.
    QPointer<frmPregledPrometa> otvori()
    {
        QPointer<frmPregledPrometa> w = new frmPregledPrometa;
        if (!w->Prikaz())
            return nullptr;
        QApplication::setActiveWindow(w);
        // A window that doesn't become active only warns, and the test goes on.
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    QString podnozje(frmPregledPrometa* w, const char* kolona)
    {
        DataGridColumn* c = w->gridPrikaz->column(QString::fromLatin1(kolona));
        // "?" tells a missing column from one whose footer is empty, so comparing with an empty
        // string also proves that the column exists.
        return c ? c->footerText() : QStringLiteral("?");
    }

private slots:
    // The rows are global data: the slots repeat for each dialect, and init() reads the current
    // one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            // Only dialect 3 without a configured server is skipped; another failure to open fails
            // the test.
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        ado::Connection& c = f->con();
        // Group 5 is a level 2 row and category 228 a level 4 row, and the item carries both
        // codes. No row exists for group 9, which the header check below relies on.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 5, 'Grupa pet')"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 228, 'Kat 228')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena, "
                           "Pakovanje, Grupa, Kategorija) VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0, 6, 5, 228)"),
        }));
        // Received yesterday, sold today at 01.
        const QDate danas = QDate::currentDate();
        // 30 pieces come in yesterday and 12 go out today, both at 2.5. For today alone that means
        // an opening of 30, sales of 12 and a value of 12 x 2.5 = 30.00.
        const struct
        {
            int protokol, promena;
            QDate datum;
            double ulaz, izlaz;
        } d[] = {{1, 125, danas.addDays(-1), 30, 0}, {2, 225, danas, 0, 12}};
        for (const auto& x : d) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument) "
                                             "VALUES (?, ?, ?, '01', ?, 'D')"),
                              {x.protokol, x.protokol, x.promena, x.datum}));
            QVERIFY(c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                             "IznosUlaz, Rabat) VALUES (?, 1, '01', 1, ?, ?, 2.5, 0, 0)"),
                              {x.protokol, x.ulaz, x.izlaz}));
        }
        stampe.clear();
        // The hook is static and captures this, so it would outlive the test; cleanup() replaces
        // it with an empty one.
        OkvirIzvestaja::postaviStampac([this](const OkvirIzvestaja::Stampa& s) { stampe << s; });
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    void cleanup()
    {
        // QPointer entries turn null if deleting one window takes another with it, so no window is
        // deleted twice. The windows go before the fixture, whose database they work on.
        QList<QPointer<QWidget>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmPregledPrometa*>(w))
                prozori << w;
        qDeleteAll(prozori);
        OkvirIzvestaja::postaviStampac({});
        f.reset();
    }

    void selectionFootersAndPrint()
    {
        QPointer<frmPregledPrometa> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->txtObj->text(), QStringLiteral("01"));
        QCOMPARE(w->cboKat[0]->itemText(0), QStringLiteral("Sve grupe"));
        QCOMPARE(w->cboKat[1]->itemText(0), QStringLiteral("Sve kategorije"));
        QVERIFY(!w->cmdSTT->isVisibleTo(w));
        // Empty dates: today; yesterday's receipt is the opening.
        tab(w->TabStrip1, 1);
        QCOMPARE(w->gridPrikaz->rowCount(), 1);
        QCOMPARE(podnozje(w, "PocStanje"), iznos("30.00"));
        QCOMPARE(podnozje(w, "Prodaja"), iznos("12.00"));
        QCOMPARE(podnozje(w, "PrVrednost"), iznos("30.00"));
        QCOMPARE(w->gridPrikaz->caption(), QStringLiteral("Pregled prometa po artiklima"));
        // Kind 4 by quarter with the period after the name: "gp".
        tab(w->TabStrip1, 4);
        QVERIFY(w->chkRedosled->isEnabled());
        // No tab is clicked after these two: the choices themselves must bring the new columns
        // into the grid.
        klikni(w->Opt[4]);
        klikni(w->chkRedosled);
        QCOMPARE(w->gridPrikaz->column(2)->caption(), QStringLiteral("Kvartal"));
        QCOMPARE(podnozje(w, "PocStanje"), QString()); // the opening value has no footer here
        klikni(w->cmdStampa);
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("PregledPrometaGSumgp"));
        // The print's first parameter carries the same period name as the column caption.
        QCOMPARE(stampe[0].parametri.value(0).second, QStringLiteral("Kvartal"));
        QVERIFY(stampe[0].uslov.startsWith(QStringLiteral("Objekti: 01; ")));
        // By group: each group header gets its group's name; a code without a
        // row of its level keeps its label.
        klikni(w->Opt[0]);
        tab(w->TabStrip1, 2);
        klikni(w->cmdStampa);
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("PregledPrometaGrupe"));
        reports::ReportError greska;
        // Loading by the caught name also proves that the definitions contain a report called
        // that.
        const auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/RekRobnog.xml"),
                                                       stampe.last().izvestaj, &greska);
        QVERIFY(r && stampe.last().kontrola);
        // The hook only stores the request, so the test itself applies its callback to the loaded
        // report. The section signals emitted below then reach the handlers it attached.
        stampe.last().kontrola(r.get());
        r->field(QStringLiteral("DataField"))->setValue(reports::Value(QStringLiteral("5")));
        // Section 7 must leave the label alone in this layout; section 5 is the group's header
        // here.
        emit r->sectionFormat(7);
        QCOMPARE(r->field(QStringLiteral("labGrupa"))->text(), QString());
        emit r->sectionFormat(5);
        QCOMPARE(r->field(QStringLiteral("labGrupa"))->text(), QStringLiteral("Grupa pet"));
        // Code 9 finds no name, so the label still shows the text set for code 5.
        r->field(QStringLiteral("DataField"))->setValue(reports::Value(QStringLiteral("9")));
        emit r->sectionFormat(5);
        QCOMPARE(r->field(QStringLiteral("labGrupa"))->text(), QStringLiteral("Grupa pet"));
        // With a period the group's header stands under the period's, one level down.
        klikni(w->Opt[3]);
        klikni(w->cmdStampa);
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("PregledPrometaGrupeg"));
        const auto rg = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/RekRobnog.xml"),
                                                        stampe.last().izvestaj, &greska);
        QVERIFY(rg && rg->section(7));
        stampe.last().kontrola(rg.get());
        rg->field(QStringLiteral("DataField"))->setValue(reports::Value(QStringLiteral("5")));
        // The sections swap roles against the layout without a period: 5 now leaves the label
        // empty and 7 fills it.
        emit rg->sectionFormat(5);
        QCOMPARE(rg->field(QStringLiteral("labGrupa"))->text(), QString());
        emit rg->sectionFormat(7);
        QCOMPARE(rg->field(QStringLiteral("labGrupa"))->text(), QStringLiteral("Grupa pet"));
        // Back to no period, so the empty result is checked on the plain table.
        klikni(w->Opt[0]);
        // A location with nothing: zero footers.
        upisi(w->txtObj, QStringLiteral("99"));
        tab(w->TabStrip1, 1);
        QCOMPARE(w->gridPrikaz->rowCount(), 0);
        // An empty result gives a formatted zero, neither an empty text nor the "?" of a missing
        // column.
        QCOMPARE(podnozje(w, "Prodaja"), iznos("0.00"));
    }

    void salesTableFirstAndPreset()
    {
        // Set before the window opens; the first test, which doesn't set it, expects the preset
        // button hidden.
        app::opcije().OpcijaOmra = true;
        QPointer<frmPregledPrometa> w = otvori();
        QVERIFY(w);
        QVERIFY(w->cmdSTT->isVisibleTo(w));
        // Tab 6 before any selection: no source yet, the error report says so.
        tab(w->TabStrip1, 6);
        QCOMPARE(f->izvestajaOGresci(), 1);
        // The checks run from no recordset through a closed one to an empty grid, so isOpen()
        // isn't called on null.
        QVERIFY(!w->rsRekap || !w->rsRekap->isOpen() || w->gridPrikaz->rowCount() == 0);
        // The preset: the short list of locations, the weights, category 228, the table.
        f->messages.answer(MsgOk);
        // The message comes up during the click, so its answer has to be queued beforehand.
        klikni(w->cmdSTT);
        QCOMPARE(w->txtObj->text(), QStringLiteral("1001,1021,1031"));
        QVERIFY(w->chkTezina->isChecked());
        QCOMPARE(w->txtKat[1]->text(), QStringLiteral("228"));
        // Entry 0 is "Sve kategorije", which puts the only category, 228, at 1.
        QCOMPARE(w->cboKat[1]->currentIndex(), 1);
        QVERIFY(w->gridPrikaz->column(QStringLiteral("ZaliheKom")));
        QCOMPARE(w->gridPrikaz->rowCount(), 0); // none of those locations has movement
        QVERIFY(f->messages.texts().contains(QStringLiteral("Ovaj izveštaj još nije definisan")));
        // Per location the preset takes the long list.
        upisi(w->txtObj, QStringLiteral("01"));
        klikni(w->chkPoObj);
        QVERIFY(w->chkPoObj->isChecked());
        klikni(w->cmdSTT);
        QCOMPARE(w->txtObj->text(), QStringLiteral("01,21,31,900,901,902,903,904,921,922,930,931,932"));
        // Per-location is switched off again, so the next preset runs without it.
        klikni(w->chkPoObj);
        // With the location typed, the table shows the item.
        upisi(w->txtObj, QStringLiteral("01,21"));
        klikni(w->cmdSTT);
        // The typed list stays, whereas the per-location preset replaced the single "01" above.
        QCOMPARE(w->txtObj->text(), QStringLiteral("01,21"));
        QCOMPARE(w->gridPrikaz->rowCount(), 1);
        // The table has no report: "Štam&pa" prints the grid, landscape,
        // titled with its tab's tool tip.
        const QList<QWidget*> ranije = QApplication::topLevelWidgets();
        klikni(w->cmdStampa);
        reports::frmIzvestaji* stampa = nullptr;
        // The print window is the one that wasn't among the top-level windows before the click.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(t); r && !ranije.contains(t))
                stampa = r;
        QVERIFY(stampa);
        // Without this check two empty texts would pass the next comparison.
        QVERIFY(!w->TabStrip1->tabToolTip(5).isEmpty());
        QCOMPARE(stampa->imeIzvestaja(), w->TabStrip1->tabToolTip(5));
        QVERIFY(!stampa->document()->pages.empty());
        QVERIFY(stampa->document()->pages.at(0).width > stampa->document()->pages.at(0).height);
        // cleanup() collects only frmPregledPrometa windows, so this one is closed here.
        stampa->close();
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp.
VRK_TEST_MAIN(TstFrmPregledPrometa)
#include "tst_frmpregledprometa.moc"
