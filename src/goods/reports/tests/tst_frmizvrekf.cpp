// The invoice recapitulation window headless on both databases, driven by
// clicks and keys: the goods and the service opening, a kind with its
// footers, the period caption, kind 6 resetting the filters, "Redosled",
// the print's report name and period label, the grid print's page, the
// representative box and an empty result.
#include "testsupport/TestMain.h"
#include "../../../master/tests/MasterFixture.h"

#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "goods/reports/frmIzvRekF.h"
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
#include <optional>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using goods::frmIzvRekF;
using goods::OkvirIzvestaja;

namespace tst_frmizvrekf_detail {

using test::klikni;
using test::upisi;

// A total as the footers write it.
QString iznos(const char* t)
{
    // Parsed from text, so no binary fraction gets into the expected value. The parse result is
    // not checked, so callers pass literals that are valid amounts.
    return VbFormat::money(*Money::parse(QLatin1String(t)), QStringLiteral("#,##0.00"));
}

// Kinds count from 1 and tabs from 0, so kind 6 clicks the tab at index 5.
void tab(QTabBar* t, int vrsta)
{
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(vrsta - 1).center());
}

} // namespace tst_frmizvrekf_detail

using namespace tst_frmizvrekf_detail;

// Each test runs once per database dialect, on a database that init() builds anew, so no test
// depends on what another left behind.
class TstFrmIzvRekF : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Print requests caught by the handler set in init(), in the order they were made; no report
    // window opens for them.
    QList<OkvirIzvestaja::Stampa> stampe;

    // Opens the window as the program does and returns null if Prikaz() refuses. The QPointer
    // turns null by itself should the window be deleted while a test still holds it.
    QPointer<frmIzvRekF> otvori(bool usluge = false)
    {
        QPointer<frmIzvRekF> w = new frmIzvRekF;
        // Set before Prikaz(), which fills the window differently for goods and for services.
        w->bUsluge = usluge;
        if (!w->Prikaz())
            return nullptr;
        // Typing and Tab depend on the focus, which needs an active window. A failure to activate
        // is only logged, because tests that use clicks alone can still pass.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    QString podnozje(frmIzvRekF* w, const char* kolona)
    {
        // A missing column gives "?", so it cannot be mistaken for a column whose footer is empty.
        DataGridColumn* c = w->gridPrikaz->column(QString::fromLatin1(kolona));
        return c ? c->footerText() : QStringLiteral("?");
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        // Without a PostgreSQL server configured, dialect 3 is skipped; any other failure to open
        // the database fails the test.
        if (!f->openWorking(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        ado::Connection& c = f->con();
        // The partner columns a year's upgrade adds.
        for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
            QVERIFY(db::addColumnIfMissing(f->con(), QStringLiteral("Partneri"), k));
        const QDate danas = QDate::currentDate();
        QStringList sql{
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('01', 'Magacin', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('02', 'Radnja', 3, 0, 0)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('1234', 'Kupac A', 'Bar')"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('P1', 'Ana')"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('P12', 'Bojan')"),
        };
        QVERIFY(f->izvrsi(sql));
        // The template may already contain some of these kinds, so only the missing ones are
        // inserted.
        for (int p = 221; p <= 226; ++p)
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"), {p}).toInt() == 0)
                QVERIFY(c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (?, ?)"),
                                  {p, QStringLiteral("Vrsta %1").arg(p)}));
        const int prva = c.scalar(QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena >= 220 ORDER BY Promena"))
                             .toInt();
        Q_UNUSED(prva);
        QSqlQuery q;
        QList<int> kodovi;
        // Read in ascending order, to be matched by position with the window's document list.
        QVERIFY(c.select(q, QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena >= 220 ORDER BY Promena")));
        while (q.next())
            kodovi << q.value(0).toInt();
        q.finish();
        // Two posted invoices of the preselected kind at 01, one at 02.
        const int vrsta = kodovi.value(3);
        // Dated one to three days back, which keeps the invoices inside the default period that
        // starts 15 days ago. Invoices 1 and 2 are at 01, invoice 3 at 02, and all are marked
        // posted because the window opens with that filter ticked.
        for (int b = 1; b <= 3; ++b) {
            QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                             "Putnik, Placanje, Placeno, Knjizeno) VALUES (?, ?, ?, ?, ?, '1234', 'P1', 1, 0, 1)"),
                              {b, QStringLiteral("R-%1").arg(b), vrsta, danas.addDays(-b),
                               b == 3 ? QStringLiteral("02") : QStringLiteral("01")}));
            for (int rb = 1; rb <= 3; ++rb)
                QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                 "Tarifa, Stopa, Porez) VALUES (?, ?, 1, 1, 1.05, 1.05, 0, 'P1', 21, 1)"),
                                  {b, rb}));
        }
        stampe.clear();
        // Replaces the printing of all report windows, not of one instance, and the lambda holds
        // this; cleanup() therefore has to take it out again.
        OkvirIzvestaja::postaviStampac([this](const OkvirIzvestaja::Stampa& s) { stampe << s; });
        // Fixed here because the tests compare dates as text in this format.
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    void cleanup()
    {
        // Collected first and deleted afterwards, so the list of top-level windows is not walked
        // while it changes. QPointer covers a window that disappears along with another.
        QList<QPointer<QWidget>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmIzvRekF*>(w))
                prozori << w;
        qDeleteAll(prozori);
        OkvirIzvestaja::postaviStampac({});
        // Last, since the windows use the connection that goes away with the fixture.
        f.reset();
    }

    void goodsOpening()
    {
        QPointer<frmIzvRekF> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral(" Rekapitulacija izlaznih računa"));
        // Entry 4 is the fourth document kind, the one init() gave to its invoices.
        QCOMPARE(w->cboDok->currentIndex(), 4);
        QCOMPARE(w->cboDok->itemText(0), QStringLiteral("[Svi izlazni dokumenti]"));
        QVERIFY(w->Option1[1]->isChecked());
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("01"));
        QCOMPARE(w->cboObjekat->count(), 1); // warehouses only
        QVERIFY(w->chkNabavne->isVisibleTo(w));
        QVERIFY(!w->chkNabavne->isEnabled()); // no purchase-price right
        QVERIFY(w->chkKnjizeni->isChecked());
        QCOMPARE(w->TabStrip1->currentIndex(), 0);
        QVERIFY(!w->rsRekap); // nothing runs before the user asks
        QCOMPARE(w->cmbMesto->itemText(0), QStringLiteral("[SVA MESTA]"));
        QCOMPARE(w->cboPutnik->itemText(0), QStringLiteral("[SVI KOMERCIJALISTI]"));
        QCOMPARE(w->cboPlacanje->itemText(3), QStringLiteral("5- Promo"));
        QVERIFY(!w->cboTipPovrata->isVisibleTo(w));
        QCOMPARE(w->txtDatum[0]->text(), QDate::currentDate().addDays(-15).toString(QStringLiteral("dd.MM.yyyy")));
    }

    void serviceOpening()
    {
        QPointer<frmIzvRekF> w = otvori(true);
        QVERIFY(w);
        QCOMPARE(w->cboDok->currentIndex(), 0);
        QCOMPARE(w->cboObjekat->count(), 2); // every location
        QVERIFY(!w->chkNabavne->isVisibleTo(w));
        QCOMPARE(w->sTabelaZaglavlja, QStringLiteral("RacunU0"));
        // A run over the service tables (empty) answers with no rows.
        klikni(w->cmdIzbor);
        // An empty result still counts as a run: the recordset exists and has no rows.
        QVERIFY(w->rsRekap);
        QCOMPARE(w->gridPrikaz->rowCount(), 0);
        // Empty and not "?": the column is there, but without rows no total is written.
        QCOMPARE(podnozje(w, "Fakt iznos"), QString());
    }

    void kindsFootersAndPeriod()
    {
        QPointer<frmIzvRekF> w = otvori();
        QVERIFY(w);
        klikni(w->cmdIzbor);
        // Location 01: two invoices of 3 x 1.05 at 21 %: VAT 0.66 each (not 3 x 0.22).
        QCOMPARE(w->gridPrikaz->rowCount(), 2);
        // Each invoice has 3 x 1.05 = 3.15 net and 0.66 VAT, together 3.81. Two of them make 1.32
        // VAT and 7.62 in total.
        QCOMPARE(podnozje(w, "PDV"), iznos("1.32"));
        QCOMPARE(podnozje(w, "Fakt iznos"), iznos("7.62"));
        QCOMPARE(w->gridPrikaz->column(0)->footerText(), QStringLiteral("UKUPNO:"));
        QVERIFY(w->gridPrikaz->column(QStringLiteral("Placeno"))->isCheckBox());
        QVERIFY(!w->gridPrikaz->column(QStringLiteral("Marza"))->isVisible());
        // All locations, monthly: the period column is captioned by its unit.
        klikni(w->Option1[0]);
        // A click on the unit is enough to run the report again; cmdIzbor is not pressed.
        klikni(w->Opt[3]);
        QCOMPARE(w->iPeriod, 3);
        QCOMPARE(w->gridPrikaz->column(0)->caption(), QStringLiteral("Mjesec"));
        QCOMPARE(w->gridPrikaz->column(0)->width(), 900);
        // Invoice 3 at location 02 now counts too: 3 x 3.81 = 11.43. The number of rows is not
        // checked, because early in a month the three dates may fall into two months.
        QCOMPARE(podnozje(w, "Fakt iznos"), iznos("11.43"));
        // "Redosled" ticks "&Zbirno" and runs once.
        tab(w->TabStrip1, 3);
        klikni(w->chkRedosled);
        QVERIFY(w->chkZbir->isChecked());
        // Server databases give unquoted names in lower case.
        QCOMPARE(w->gridPrikaz->column(0)->caption().toLower(), QStringLiteral("partner"));
        // Kind 6 ticks the weights, all documents and all locations.
        klikni(w->Option1[1]);
        tab(w->TabStrip1, 6);
        QVERIFY(w->chkTezina->isChecked());
        QCOMPARE(w->cboDok->currentIndex(), 0);
        QVERIFY(w->Option1[0]->isChecked());
        // The total of all three invoices proves that the reset filters were also used in the run,
        // not just shown.
        QCOMPARE(podnozje(w, "Fakt iznos"), iznos("11.43"));
    }

    // The report name is put together from the state of the window: Zbir for a summary, the kind's
    // number, and a final g while "Redosled" is not ticked.
    void printNames()
    {
        QPointer<frmIzvRekF> w = otvori();
        QVERIFY(w);
        tab(w->TabStrip1, 3);
        klikni(w->chkZbir);
        klikni(w->Opt[3]);
        klikni(w->cmdRep);
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("RekIzlazZbir3g"));
        QCOMPARE(stampe[0].xml, QStringLiteral("RekRobnog.xml"));
        // The monthly unit appears twice in the request: as the first parameter's value and at the
        // end of the period label.
        QCOMPARE(stampe[0].parametri.value(0).second, QStringLiteral("Mjesec"));
        QVERIFY(stampe[0].uslov.startsWith(QStringLiteral("Period od ")));
        QVERIFY(stampe[0].uslov.endsWith(QStringLiteral(", Pogled=Mjesečni")));
        // Purchase values off: the report's purchase fields hide as its sections format.
        reports::ReportError greska;
        const auto izvestaj = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/RekRobnog.xml"),
                                                              stampe[0].izvestaj, &greska);
        // Both are dereferenced below, so a definition that did not load or an absent callback
        // must stop the test here.
        QVERIFY(izvestaj && stampe[0].kontrola);
        stampe[0].kontrola(izvestaj.get());
        // The callback attaches to the report and hides the fields when a section is formatted, so
        // the signal has to be raised before visibility is checked.
        emit izvestaj->sectionFormat(3);
        QVERIFY(!izvestaj->field(QStringLiteral("ProdajaCtl"))->visible);
        QVERIFY(!izvestaj->field(QStringLiteral("IznosNabavnaCtl2"))->visible);
        klikni(w->chkRedosled);
        klikni(w->cmdRep);
        // "Redosled" is now ticked and the final g is gone.
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("RekIzlazZbir3"));
        tab(w->TabStrip1, 1);
        klikni(w->cmdRep);
        // Kind 1 has no summary form in its name: Zbir drops out, although the test has not
        // clicked chkZbir again.
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("RekIzlaz1"));
        klikni(w->chkRedosled);
        klikni(w->cmdRep);
        // A second click removes the tick and the g returns.
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("RekIzlaz1g"));
    }

    // "Štam&pa" prints the grid as it stands, kinds 4 to 6 on a landscape
    // page, the others upright; both summaries are narrow enough that the
    // width alone would not turn the page.
    void gridPrintOrientation()
    {
        QPointer<frmIzvRekF> w = otvori();
        QVERIFY(w);
        // Returns true for a landscape first page, false for an upright one or an empty document,
        // and nothing when no print window appeared.
        const auto stampaj = [&w]() -> std::optional<bool> {
            // The windows that existed before the click are remembered, so a preview left from an
            // earlier pass is not taken for the new one.
            const QList<QWidget*> ranije = QApplication::topLevelWidgets();
            klikni(w->cmdStampa);
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<reports::frmIzvestaji*>(t); r && !ranije.contains(t)) {
                    const bool polozeno = !r->document()->pages.empty()
                                          && r->document()->pages.at(0).width > r->document()->pages.at(0).height;
                    // Closed at once, after the page size has been read, so that previews do not
                    // pile up between passes.
                    r->close();
                    return polozeno;
                }
            return std::nullopt;
        };
        tab(w->TabStrip1, 3);
        // Ticked once on kind 3 and not touched again when the loop moves to kind 4.
        klikni(w->chkZbir);
        for (const auto& [vrsta, polozeno] : {std::pair{3, false}, std::pair{4, true}}) {
            tab(w->TabStrip1, vrsta);
            // Guards the premise of the test: with a wide grid, a landscape page would say nothing
            // about the kind.
            QVERIFY2(w->gridPrikaz->columnCount() <= 15, qPrintable(QString::number(w->gridPrikaz->columnCount())));
            const std::optional<bool> strana = stampaj();
            QVERIFY2(strana, "no print window");
            QCOMPARE(*strana, polozeno);
        }
    }

    void representativeAndEmptyResult()
    {
        QPointer<frmIzvRekF> w = otvori();
        QVERIFY(w);
        upisi(w->txtPutnik, QStringLiteral("P1"));
        // Entry 0 stands for all representatives, so P1 is at 1 and P12 at 2.
        QCOMPARE(w->cboPutnik->currentIndex(), 1);
        upisi(w->txtPutnik, QStringLiteral("P"));
        // P begins both codes but equals neither. The box selects on an exact code, so nothing is
        // selected.
        QCOMPARE(w->cboPutnik->currentIndex(), -1);
        upisi(w->txtPutnik, QStringLiteral("P12"));
        QCOMPARE(w->cboPutnik->currentIndex(), 2);
        // All invoices belong to P1, so the filter on P12 finds none.
        klikni(w->cmdIzbor);
        QCOMPARE(w->gridPrikaz->rowCount(), 0);
        // The "UKUPNO:" caption, present when there are rows, is also left out of an empty result.
        QCOMPARE(w->gridPrikaz->column(0)->footerText(), QString());
    }
};

VRK_TEST_MAIN(TstFrmIzvRekF)
#include "tst_frmizvrekf.moc"
