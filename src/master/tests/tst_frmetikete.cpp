// The label window headless: opening on a costing (defaults, size and
// margins, the shop manager's question), marking, declaration texts and
// edits through its controls, the report each print chooses and what it
// hands the report window, and opening through the registry.
#include "testsupport/TestMain.h"
#include "EtiketeFixture.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/launch/ProgramInfo.h"
#include "core/settings/SettingsFiles.h"
#include "db/Vrednosti.h"
#include "master/RegistarFormi.h"
#include "master/labels/frmEtiketeVRK.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/settings/Registry.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using master::frmEtiketeVRK;

namespace {

// What one print handed over, copied while the print hook runs, so the tests can look at it after
// the report window and its rows are gone.
struct Odstampano
{
    QString izvestaj;
    // The number of rows in the recordset, or -1 when the print passed none. Zero therefore means
    // an empty recordset was passed.
    int etiketa = 0;
    // In row order, with a null barcode turned into text by NzTekst, so that the positions match
    // the rows.
    QStringList barkodovi;
    QMap<QString, QString> parametri;
    // In the units of the report window, 1440 to the inch, not in the centimetres typed into the
    // label window.
    double levo = 0, vrh = 0;
};

} // namespace

// init builds a database with documents and sets a print hook that adds an Odstampano to stampe
// instead of printing. A test then opens a document header into rs0, hands it to the window
// through Pripremi, clicks the window's own buttons and compares the grid, the list's recordset
// and stampe. Questions the window asks are answered by replies queued in the fixture's messages
// before the click. Tests that open the window through the registry work from timers, because that
// call blocks until the window closes.
class TstFrmEtikete : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // The window receives this as a plain pointer, so it has to stay open as long as the window is
    // used.
    std::unique_ptr<ado::Recordset> rs0;
    // One entry for each print, in the order of the clicks; init empties it.
    QList<Odstampano> stampe;

    // Opens the header of one document. The header table is the line table's name with a '0'
    // added, so "KalkMP" reads KalkMP0. Tests pass the line table's name to the window separately.
    bool otvoriDokument(const QString& tabela, int broj)
    {
        rs0 = std::make_unique<ado::Recordset>();
        // The table name cannot be a bound parameter, so it goes into the SQL text; the number is
        // bound.
        return rs0->open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(tabela + QLatin1Char('0')), f->con(),
                         ado::CursorType::Static, ado::LockType::ReadOnly, {broj});
    }

private slots:
    // Global data rows: Qt Test runs all the tests below once for each dialect, and init fetches
    // the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            // The fixture that did not open is dropped before the skip, because QSKIP leaves the
            // function at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(test::napraviDokumenteZaEtikete(*f));
        // These values are global to the process and tests change them: izborIzvestaja renames the
        // firm. They are set again before each test so that the order of the tests does not
        // matter.
        app::appState().NazivFirme = QStringLiteral("Trgovina");
        app::appState().MestoFirme = QStringLiteral("Bar");
        app::appState().AdresaFirme = QStringLiteral("Obala 1");
        // The same goes for the rights, which sefProdavnice changes, and the batch flag, which
        // oznacavanjeIUpis switches on.
        app::prava() = app::PravaKorisnika{};
        app::SerijskaObrada() = false;
        stampe.clear();
        // The hook stands in for the printing and gets the prepared report window, the report's
        // name and its rows. It captures this, so cleanup has to take it off again.
        frmEtiketeVRK::postaviStampu([this](reports::frmIzvestaji& izv, const QString& ime, ado::Recordset* rs) {
            Odstampano o;
            o.izvestaj = ime;
            o.etiketa = rs ? int(rs->recordCount()) : -1;
            if (rs)
                for (qint64 p = 0; p < rs->recordCount(); ++p) {
                    // Recordset positions count from 1, the loop from 0.
                    rs->setAbsolutePosition(p + 1);
                    o.barkodovi << MojModul::NzTekst(rs->value(QStringLiteral("Barkod")));
                }
            // The parameters are read by index until the first empty name, which marks the end.
            for (int i = 0; !izv.parametarIme(i).isEmpty(); ++i)
                o.parametri.insert(izv.parametarIme(i), izv.parametarVrednost(i));
            o.levo = izv.MarginLeft();
            o.vrh = izv.MarginTop();
            stampe << o;
        });
    }
    void cleanup()
    {
        // An empty function takes the hook off. It is static in the window class and would
        // otherwise stay set after the test.
        frmEtiketeVRK::postaviStampu({});
        rs0.reset();
        f.reset();
    }

    // Checks what the window shows right after opening: texts from the application state and the
    // document, the default size and margin, and captions.
    void otvaranje()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        clsGrid::registruj();
        // The shared tool is emptied first, so finding one after Pripremi proves that opening the
        // window created it.
        MojModulGrid::cGrid().reset();
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        // The shared grid tool works on the list shown.
        QVERIFY(MojModulGrid::cGrid());
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), frm.grid());
        QCOMPARE(MojModulGrid::cGrid()->rsGrid(), frm.rsEtikete());
        GridAlat::postaviProizvodjaca({});
        QCOMPARE(frm.windowTitle(), QStringLiteral("Štampa Etiketa / cijena / barkodova"));
        QCOMPARE(frm.grid()->rowCount(), 3);
        QVERIFY(!frm.bVeleprodaja());
        // Joined from the three values set in init: the name, "-", the place, ",", the address.
        QCOMPARE(frm.txtDeklar(0)->text(), QStringLiteral("Trgovina-Bar,Obala 1"));
        QCOMPARE(frm.txtDeklar(4)->text(), QStringLiteral("04.03.2024"));
        QCOMPARE(frm.sNazivObjekta(), QStringLiteral("02-Prodavnica Centar"));
        QCOMPARE(frm.txtMargine(0)->text(), QStringLiteral("1"));
        QVERIFY(frm.otpVelicina(0)->isChecked());
        // isHidden is asked because the window itself is not shown: isVisible would be false for
        // each child, whatever its own state.
        QVERIFY(frm.fraDodajSve()->isHidden());
        QCOMPARE(frm.cmdEtik(8)->toolTip(), QStringLiteral("Štampa deklaracije sa barkodom i cijenom"));
        QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("Label42"))->text(), QStringLiteral("Održavanje"));
        QVERIFY(f->messages.shown().isEmpty());
        // The columns keep their names on both databases.
        QCOMPARE(frm.grid()->column(2)->caption(), QStringLiteral("Kolicina"));
        // PostgreSQL folds unquoted names to lower case, so a caption taken straight from its
        // result would read "nazivpopusta".
        QCOMPARE(frm.grid()->column(25)->caption(), QStringLiteral("NazivPopusta"));
        // The report names were written back with their defaults.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Etikete"),
                                       QStringLiteral("Etikete Deklaracije sa Barkodom2x4")),
                 QStringLiteral("Etikete Deklaracije sa Barkodom2x4"));
    }

    // A line table the list is not gathered from: the build is reported and
    // the window opens with an empty grid; the prints hand over no rows.
    void nepoznataTabela()
    {
        // The header is a valid one; only the line table's name given to Pripremi is unknown.
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("Ponuda")));
        QCOMPARE(frm.grid()->rowCount(), 0);
        // There is no list recordset at all in this state, so code that uses rsEtikete has to
        // allow for null.
        QVERIFY(!frm.rsEtikete());
        QVERIFY(!f->messages.shown().isEmpty());
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Etikete:KreirajTabele")));
        frm.cmdEtik(0)->click();
        frm.cmdEtik(1)->click();
        // Two clicks, one print: marking does nothing harmful without a list and does not print.
        // The print passes a recordset with no rows, hence 0 below and not -1.
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe.last().etiketa, 0);
    }

    // "4 x 5 l" saved: the next opening has its margins, closing keeps the saved ones.
    void velicinaIMargine()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        {
            frmEtiketeVRK frm;
            QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
            frm.txtMargine(0)->setText(QStringLiteral("0,8"));
            frm.txtMargine(1)->setText(QStringLiteral("1,2"));
            // Choosing another size replaces the margins just typed with the defaults of the new
            // size.
            frm.otpVelicina(3)->click();
            QCOMPARE(frm.txtMargine(0)->text(), QStringLiteral("1,7"));
            QCOMPARE(frm.txtMargine(1)->text(), QStringLiteral("0,4"));
        }
        const settings::Registry reg = app::userRegistry();
        // The stored number is not the index of the option: option 3 is stored as 1 and option 0,
        // further down, as 0. The registry is read only after the window is gone, since closing
        // also writes.
        QCOMPARE(reg.value(app::programTitle(), QStringLiteral("Etik"), QStringLiteral("Velicina"), {}), QStringLiteral("1"));
        // The margin typed before the change of size must not have been saved: the value is still
        // missing and the empty default comes back.
        QCOMPARE(reg.value(app::programTitle(), QStringLiteral("MargineEtik"), QStringLiteral("Leva"), {}), QString());
        {
            frmEtiketeVRK frm;
            QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
            // The stored 1 has to lead back to option 3, the reverse of the mapping above.
            QVERIFY(frm.otpVelicina(3)->isChecked());
            QCOMPARE(frm.txtMargine(0)->text(), QStringLiteral("1,7"));
            QCOMPARE(frm.txtMargine(1)->text(), QStringLiteral("0,4"));
            frm.otpVelicina(0)->click();
            // Typed after the change to option 0, so this margin is the one that closing the
            // window saves, with its decimal comma.
            frm.txtMargine(0)->setText(QStringLiteral("0,8"));
        }
        QCOMPARE(reg.value(app::programTitle(), QStringLiteral("MargineEtik"), QStringLiteral("Leva"), {}), QStringLiteral("0,8"));
        QCOMPARE(reg.value(app::programTitle(), QStringLiteral("Etik"), QStringLiteral("Velicina"), {}), QStringLiteral("0"));
    }

    // With the shop manager's right, Pripremi asks whether the labels are for one document or for
    // the whole day. The three answers are tried in turn, each on a new window.
    void sefProdavnice()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        app::prava().PravoSefProdavnice = true;
        // The reply is queued before the window opens, because the question comes from inside
        // Pripremi.
        f->messages.answer(MsgCancel);
        {
            frmEtiketeVRK frm;
            // Cancel makes Pripremi return false, which tells the caller not to show the window.
            QVERIFY(!frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        }
        QCOMPARE(f->messages.last().title, QStringLiteral("Etikete"));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Etikete za jedan dokument ili sve promene poslate na POS kase za tekući datum"));
        f->messages.answer(MsgNo);
        {
            frmEtiketeVRK frm;
            QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
            QCOMPARE(frm.grid()->rowCount(), 3);
        }
        // "Sve za dan": the items of the location's costings of today.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat) VALUES (14, 'K-14', '%1', '02')")
                               .arg(QDate::currentDate().toString(Qt::ISODate)),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) "
                                          "VALUES (14, 1, 2, 6, 1, 1.3)")}));
        // rs0 still stands on document 10 with its three items. Only the line of document 14,
        // dated today at location 02, may appear, so one row proves the list was built by date and
        // not by document.
        f->messages.answer(MsgYes);
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        QCOMPARE(frm.grid()->rowCount(), 1);
        QCOMPARE(frm.rsEtikete()->value(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
    }

    // Each click prints with the size and answer set just before it. The test later reads stampe
    // by position, so adding or moving a click shifts the indexes used below.
    void izborIzvestaja()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        // "&Cijene": Velike by size, Male, Cancel prints nothing.
        f->messages.answer(MsgYes);
        // Size option 0 is still chosen here, which for "Velike" gives the 3x8 report. After
        // option 3 the same answer gives "Etikete Kalkulacija".
        frm.cmdEtik(2)->click();
        QCOMPARE(f->messages.last().title, QStringLiteral("Cijene"));
        frm.otpVelicina(3)->click();
        f->messages.answer(MsgYes);
        frm.cmdEtik(2)->click();
        f->messages.answer(MsgNo);
        frm.cmdEtik(2)->click();
        f->messages.answer(MsgCancel);
        // Cancel adds no entry to stampe, so the list of names below has seven entries for eight
        // clicks.
        frm.cmdEtik(2)->click();
        // "&Barkodovi": Veliki, Mali; "Dekl. + Barkod" by size; "&Deklaracije".
        f->messages.answer(MsgYes);
        frm.cmdEtik(3)->click();
        f->messages.answer(MsgNo);
        frm.cmdEtik(3)->click();
        // The size chosen here decides the barcode declaration, 2x2 for option 1. The plain
        // declaration printed last keeps one report name.
        frm.otpVelicina(1)->click();
        frm.cmdEtik(8)->click();
        frm.cmdEtik(1)->click();
        QStringList imena;
        for (const Odstampano& o : stampe)
            imena << o.izvestaj;
        QCOMPARE(imena, (QStringList{"Etikete Kalkulacija3x8", "Etikete Kalkulacija", "Etikete Kalkulacija3", "Barkod",
                                     "Barkod Mali", "Etikete Deklaracije sa Barkodom2x2",
                                     "Etikete Deklaracije Kalkulacija"}));
        // "1234-567" is no EAN-8: told once a barcode print, printed without bars.
        QCOMPARE(f->messages.texts().count(QStringLiteral("Cannot process; you MUST enter a 7 digit NUMBER for this type "
                                                          "of barcode. Do not use any spaces or dashes.")),
                 3);
        // The barcode prints hand over the font text, the others the barcode.
        QCOMPARE(stampe[3].barkodovi, (QStringList{"u(9AB23E*LMNOPR( ", "(9638*PKRO( ", ""}));
        // The declaration report gets the barcodes as stored, even "1234-567", for which the
        // barcode print above passes an empty text.
        QCOMPARE(stampe[6].barkodovi, (QStringList{"5901234123457", "96385074", "1234-567"}));
        // Margins "1,7" and "0,4" in cm, the parameters of the labels.
        QCOMPARE(qRound(stampe[1].levo), qRound(1.7 * 1440 / 2.54));
        // Print 1 is the first after option 3 was chosen. Its left margin is 1.7 * 1440 / 2.54 =
        // 963.8, rounded to 964, and its top one 0.4 * 1440 / 2.54 = 226.8, rounded to 227.
        QCOMPARE(qRound(stampe[1].vrh), qRound(0.4 * 1440 / 2.54));
        QCOMPARE(stampe[6].parametri.value(QStringLiteral("lblFirma")), QStringLiteral("Trgovina-Bar,Obala 1"));
        QCOMPARE(stampe[6].parametri.value(QStringLiteral("lblProdavnica")), QStringLiteral("02-Prodavnica Centar"));
        QCOMPARE(stampe[6].parametri.value(QStringLiteral("lblDatum")), QStringLiteral("04.03.2024"));
        // An empty country box sends no parameter at all, rather than an empty one.
        QVERIFY(!stampe[6].parametri.contains(QStringLiteral("lblZemlja1")));
        // A firm whose name begins "Omra" gets its own name; a country text is sent.
        app::appState().NazivFirme = QStringLiteral("Omradent d.o.o.");
        frm.txtDeklar(1)->setText(QStringLiteral("Italija"));
        // A margin that is not a number counts as 0, and the print still goes ahead.
        frm.txtMargine(0)->setText(QStringLiteral("pola"));
        frm.cmdEtik(1)->click();
        // The firm's name was changed while the window was open, so it is read when printing and
        // not kept from the opening. Place and address are left out for this firm.
        QCOMPARE(stampe.last().parametri.value(QStringLiteral("lblFirma")), QStringLiteral("Omradent d.o.o."));
        QCOMPARE(stampe.last().parametri.value(QStringLiteral("lblZemlja1")), QStringLiteral("Italija"));
        QCOMPARE(stampe.last().levo, 0.0);
    }

    void veleprodajaIKolicine()
    {
        QVERIFY(otvoriDokument(QStringLiteral("Kalk"), 20));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("Kalk")));
        QVERIFY(frm.bVeleprodaja());
        // Cleared so that the check after the click sees only messages from the click itself.
        f->messages.clear();
        frm.cmdEtik(2)->click();
        // A wholesale document prints its prices without the large or small question that the
        // retail one asks.
        QVERIFY(f->messages.shown().isEmpty());
        frm.cmdEtik(1)->click();
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("Etikete KalkulacijaVP"));
        QCOMPARE(stampe[1].izvestaj, QStringLiteral("Etikete Deklaracije KalkulacijaVP"));
        QCOMPARE(stampe[1].etiketa, 2);
        frm.chkKolicine()->setChecked(true);
        frm.cmdEtik(1)->click();
        // With the quantities box checked the same list hands over 3 rows instead of 2, so labels
        // are repeated by quantity and the count no longer equals the number of list rows.
        QCOMPARE(stampe[2].etiketa, 3);
    }

    void oznacavanjeIUpis()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        frm.cmdEtik(5)->click();   // unmark all
        // Nothing is selected yet, so the button works on the whole list and the batch flag stays
        // off.
        QVERIFY(!app::SerijskaObrada());
        // Grid rows count from 0, so this is the second item, the one with barcode 96385074.
        frm.grid()->selectRow(1, false);
        frm.cmdEtik(0)->click();   // mark the selected one
        // A selection worked on switches the run's batch flag on.
        QVERIFY(app::SerijskaObrada());
        frm.cmdEtik(1)->click();
        // Only marked rows are printed: one was marked again after all had been unmarked.
        QCOMPARE(stampe.last().etiketa, 1);
        QCOMPARE(stampe.last().barkodovi, QStringList{QStringLiteral("96385074")});
        frm.txtDeklar(6)->setText(QStringLiteral("Pekara"));
        // Writes the text of declaration box 6 into Proizvodjac while the second row is still
        // selected. The first row has to keep "Fabrika".
        frm.findChild<QPushButton*>(QStringLiteral("cmdUpis3"))->click();
        ado::Recordset* rs = frm.rsEtikete();
        QStringList proizvodjaci;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            proizvodjaci << MojModul::NzTekst(rs->value(QStringLiteral("Proizvodjac")));
        QCOMPARE(proizvodjaci, (QStringList{"Fabrika", "Pekara", "Pekara"}));
        // The selection is dropped so that the delete button acts on the whole list and not on the
        // selected row.
        frm.grid()->clearSelection();
        frm.cmdEtik(7)->click();   // delete all
        QCOMPARE(frm.grid()->rowCount(), 0);
    }

    void izmjenaUGridu()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        ado::Recordset* rs = frm.rsEtikete();
        // The first row, the same one that setCurrentRow(0) picks below: the recordset counts from
        // 1 and the grid from 0.
        rs->setAbsolutePosition(1);
        rs->setValue(QStringLiteral("CenaBezPopusta"), 20.0);
        rs->setValue(QStringLiteral("Popust"), 10.0);
        QVERIFY(rs->update());
        frm.grid()->setCurrentRow(0);
        // Columns are looked up by field name, ignoring case, because the databases may differ in
        // the case of the names. The -1 start shows a field that was not found.
        int popust = -1, grama = -1;
        for (int i = 0; i < frm.grid()->columnCount(); ++i) {
            const QString p = frm.grid()->column(i)->dataField();
            if (p.compare(QLatin1String("Popust"), Qt::CaseInsensitive) == 0)
                popust = i;
            if (p.compare(QLatin1String("Grama"), Qt::CaseInsensitive) == 0)
                grama = i;
        }
        QVERIFY(popust >= 0 && grama >= 0);
        frm.grid_AfterColUpdate(popust);
        // With the discount box unchecked the handler leaves the printed discount price empty,
        // although price and discount are both set.
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("CenaSaPopustomA"))));
        frm.chkPopust()->setChecked(true);
        frm.grid_AfterColUpdate(popust);
        // 20 less 10 percent is 18, written with a decimal comma, two places and the sign.
        QCOMPARE(rs->value(QStringLiteral("CenaSaPopustomA")).toString(), QStringLiteral("18,00€"));
        rs->setValue(QStringLiteral("Grama"), 0);
        QVERIFY(rs->update());
        frm.grid_AfterColUpdate(grama);
        // The unit price is divided by the weight, so a weight of 0 has to give 0 and an empty
        // text instead of a division by zero.
        QCOMPARE(rs->value(QStringLiteral("CenaJm")).toDouble(), 0.0);
        QVERIFY(MojModul::JePrazno(rs->value(QStringLiteral("CenaJmA"))));

        // Typed into the grid's cells: the second row's discount, the first
        // row's weight; the recalculated values are stored with the row.
        QAbstractItemModel* m = frm.grid()->view()->model();
        // grid_AfterColUpdate is told only the column, so it recalculates the current row. That
        // row has to be set before the cell is edited.
        frm.grid()->setCurrentRow(1);
        QVERIFY(m->setData(m->index(1, popust), 50));
        frm.grid()->setCurrentRow(0);
        // The price 1,99 for 250 grams gives 1.99 * 1000 / 250 = 7.96 per kilogram, which is the
        // text expected below.
        QVERIFY(m->setData(m->index(0, grama), 250));
        // A second recordset reads the table itself, so the values count only if they were stored.
        // The first row was not left after its edit, so editing a cell has to save at once.
        ado::Recordset opet;
        QVERIFY(opet.open(QStringLiteral("SELECT * FROM SpisakEt1 ORDER BY Id"), f->con()));
        QCOMPARE(opet.value(QStringLiteral("Grama")).toInt(), 250);
        QCOMPARE(opet.value(QStringLiteral("CenaJmA")).toString(), QStringLiteral("7,96€"));
        opet.moveNext();
        // A discount of 50 percent on a price of 1.00 leaves 0.50.
        QCOMPARE(opet.value(QStringLiteral("CenaSaPopustom")).toDouble(), 0.5);
        QCOMPARE(opet.value(QStringLiteral("CenaSaPopustomA")).toString(), QStringLiteral("0,50€"));
    }

    // The period panel: opened by the picture button on the document's
    // location, a location or a date that does not exist keeps the focus,
    // "Odustani" leaves the list, "Selektuj" builds the period's list.
    void periodPanel()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        QVERIFY(frm.cmdEtik(9)->text().isEmpty());
        QVERIFY(!frm.cmdEtik(9)->icon().isNull());
        QCOMPARE(frm.cmdEtik(9)->toolTip(),
                 QStringLiteral("Dodaj sve artikle koji su išli za jedan objekat u periodu od - do"));
        const QString danas = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        // The box starts on today's date with a two-digit year. Validation turns such a year into
        // four digits, as "5.3.24" shows below.
        QCOMPARE(frm.txtJedna(1)->text(), danas);
        frm.cmdEtik(9)->click();
        QVERIFY(!frm.fraDodajSve()->isHidden() && frm.fraDodajSve()->isEnabled());
        // The location comes from the header of the open document.
        QCOMPARE(frm.txtJedna(0)->text(), QStringLiteral("02"));
        frm.txtJedna(0)->setText(QStringLiteral("77"));
        // False keeps the focus in the box, as for an impossible date below. Only a location that
        // exists is accepted, and its name then appears in the label beside it.
        QVERIFY(!frm.txtJedna_Validate(0));
        frm.txtJedna(0)->setText(QStringLiteral("02"));
        QVERIFY(frm.txtJedna_Validate(0));
        QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblJedan2"))->text(), QStringLiteral("Prodavnica Centar"));
        frm.txtJedna(1)->setText(QStringLiteral("32.13.2024"));
        QVERIFY(!frm.txtJedna_Validate(1));
        frm.txtJedna(1)->setText(QStringLiteral("5.3.24"));
        QVERIFY(frm.txtJedna_Validate(1));
        QCOMPARE(frm.txtJedna(1)->text(), QStringLiteral("05.03.2024"));
        // Both ends of the period are now the same day, so the list below covers that one day.
        frm.txtJedna(2)->setText(QStringLiteral("05.03.2024"));
        // "Odustani": the panel closes, the document's list stays.
        frm.findChild<QPushButton*>(QStringLiteral("cmdSelDan1"))->click();
        // The panel has to be disabled as well as hidden; opening it reverses both.
        QVERIFY(frm.fraDodajSve()->isHidden() && !frm.fraDodajSve()->isEnabled());
        QCOMPARE(frm.grid()->rowCount(), 3);
        // The sign after the price marks the document's own list and is compared with the period's
        // list below.
        QCOMPARE(frm.rsEtikete()->value(QStringLiteral("Cena")).toString(), QStringLiteral("1,99€"));
        // "Selektuj": the location's costings of the day, the prices without "€".
        frm.cmdEtik(9)->click();
        frm.findChild<QPushButton*>(QStringLiteral("cmdSelDan0"))->click();
        QVERIFY(frm.fraDodajSve()->isHidden());
        // The count is 3 for both lists and cannot show that the list was rebuilt. The price
        // without its sign does.
        QCOMPARE(frm.grid()->rowCount(), 3);
        QCOMPARE(frm.rsEtikete()->value(QStringLiteral("Cena")).toString(), QStringLiteral("1,99"));
        QVERIFY(!frm.bVeleprodaja());
    }

    // Enter in a box moves on as Tab does and does not close the window.
    void enterIdeDalje()
    {
        QVERIFY(otvoriDokument(QStringLiteral("KalkMP"), 10));
        frmEtiketeVRK frm;
        QVERIFY(frm.Pripremi(rs0.get(), QStringLiteral("KalkMP")));
        frm.show();
        // Focus and key events are only meaningful once the window is on the screen, so this test,
        // unlike most here, shows it and waits.
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.txtMargine(0)->setFocus();
        QTest::keyClick(frm.txtMargine(0), Qt::Key_Return);
        // The window's own focusWidget is asked, which does not depend on the window being the
        // active one.
        QVERIFY(frm.focusWidget() && frm.focusWidget() != frm.txtMargine(0));
        QVERIFY(frm.isVisible());
        // Enter must not press a button either: a print set off by it would have left an entry
        // here.
        QVERIFY(stampe.isEmpty());
        // Entering a period box selects its text and colours it; leaving it
        // takes the colour off.
        frm.cmdEtik(9)->click();
        QLineEdit* objekat = frm.txtJedna(0);
        // Retried for a while, since the selection may be made only after the focus event has been
        // handled.
        QTRY_COMPARE(objekat->selectedText(), QStringLiteral("02"));
        QCOMPARE(objekat->palette().color(QPalette::Base), QColor(0, 255, 255));
        frm.txtJedna(1)->setFocus();
        QTRY_COMPARE(frm.txtJedna(1)->selectedText(), frm.txtJedna(1)->text());
        QVERIFY(objekat->palette().color(QPalette::Base) != QColor(0, 255, 255));
    }

    // The stock list's labels: the window over one item, by id or barcode.
    void artikalIzStanja()
    {
        // Puts the names that otvoriFormu looks up into the registry, so it has to come before the
        // call.
        master::registrujForme();
        // otvoriFormu blocks while the window is open. The timer fires inside that wait, makes the
        // checks and clicks button 4, which closes the window and lets the call return.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<frmEtiketeVRK*>(w)) {
                    QCOMPARE(e->grid()->rowCount(), 1);
                    QCOMPARE(e->rsEtikete()->value(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
                    QCOMPARE(e->sNazivObjekta(), QStringLiteral("02-Prodavnica Centar"));
                    e->cmdEtik(4)->click();
                }
        });
        // The arguments are barcode, id and location. The id is empty, so the item is found by its
        // barcode.
        QVERIFY(app::otvoriFormu(QStringLiteral("BackOffice.Etikete"), {QStringLiteral("96385074"), QVariant(),
                                                                          QStringLiteral("02")},
                                 true)
                    .uspeh);
        frmEtiketeVRK frm;
        // The other way round: no barcode, so the item is found by id 1.
        QVERIFY(frm.PripremiArtikal(QString(), 1, QStringLiteral("02")));
        QCOMPARE(frm.grid()->rowCount(), 1);
        QCOMPARE(frm.rsEtikete()->value(QStringLiteral("Artikal")).toString(), QStringLiteral("A1"));
        frm.cmdEtik(1)->click();
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("Etikete Deklaracije Kalkulacija"));
        QCOMPARE(stampe.last().etiketa, 1);
    }

    // The invoice form and the costing editor open the window by its name.
    // The declarations of an invoice, shown on the screen from the label
    // dialog through the output box, are the active window above the still
    // open dialog.
    void deklaracijeNaEkranuSuNapred()
    {
        master::registrujForme();
        // Takes off the recorder set in init, because this test needs the real report window to
        // open.
        frmEtiketeVRK::postaviStampu({});
        QVERIFY(otvoriDokument(QStringLiteral("Racun"), 30));
        QWidget glavni;
        glavni.show();
        // The outcome is judged by which window is active, so the platform must have activated the
        // first one before the others open above it.
        QVERIFY(QTest::qWaitForWindowActive(&glavni));
        bool izlazOtvoren = false;
        QString aktivan;
        QTimer izlaz;
        // The output box is modal and opens inside the click on the print button, which does not
        // return until the box is answered. This repeating timer waits for the box and presses its
        // button from within that call.
        connect(&izlaz, &QTimer::timeout, this, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m->objectName() == QLatin1String("frmPrint")) {
                izlazOtvoren = true;
                QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("cmdStampa_1")), Qt::LeftButton);
            }
        });
        QTimer::singleShot(0, this, [&] {
            auto* e = qobject_cast<frmEtiketeVRK*>(QApplication::activeModalWidget());
            QVERIFY(e);
            izlaz.start(10);
            QTest::mouseClick(e->cmdEtik(1), Qt::LeftButton);
            izlaz.stop();
            // Gives the event loop time to activate the report window before the active one is
            // read.
            QTest::qWait(400);
            QWidget* a = QApplication::activeWindow();
            aktivan = a ? QLatin1String(a->metaObject()->className()) : QStringLiteral("none");
            // It takes clicks: no dialog under it holds the input.
            if (QWidget* m = QApplication::activeModalWidget(); a && m && m != a)
                aktivan += QStringLiteral(" under ") + QLatin1String(m->metaObject()->className());
            // Both windows have to be closed here, the report and then the label dialog through
            // button 4, or otvoriFormu below would not return.
            if (auto* p = qobject_cast<reports::frmIzvestaji*>(a))
                p->close();
            QTest::mouseClick(e->cmdEtik(4), Qt::LeftButton);
        });
        // The recordset travels in the QVariant as a QObject pointer, so it stays owned by rs0.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmEtiketeVRK.Prikaz"),
                                 {QVariant::fromValue(static_cast<QObject*>(rs0.get())), QStringLiteral("Racun")},
                                 true)
                    .uspeh);
        // Without this check the test could pass on a path that did not go through the output box.
        QVERIFY(izlazOtvoren);
        // The text gains an "under" part when another modal window holds the input, so equality
        // covers both being in front and taking clicks.
        QCOMPARE(aktivan, QStringLiteral("vrk::reports::frmIzvestaji"));
    }

    void krozRegistar()
    {
        master::registrujForme();
        QVERIFY(otvoriDokument(QStringLiteral("Racun"), 30));
        // As in artikalIzStanja, the timer checks the window and closes it while otvoriFormu below
        // is waiting. Invoice 30 gives a list of one row.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<frmEtiketeVRK*>(w)) {
                    QCOMPARE(e->grid()->rowCount(), 1);
                    e->cmdEtik(4)->click();
                }
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmEtiketeVRK.Prikaz"),
                                              {QVariant::fromValue(static_cast<QObject*>(rs0.get())),
                                               QStringLiteral("Racun")},
                                              true);
        // Looked at only after the window has closed, since the call returns its outcome then.
        QVERIFY(i.uspeh);
    }
};

VRK_TEST_MAIN(TstFrmEtikete)
#include "tst_frmetikete.moc"
