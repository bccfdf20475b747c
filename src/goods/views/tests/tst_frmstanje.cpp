// The article finder headless on both databases: the stock list by
// location and right, the searches, the hand-off into a calling form,
// filters, reservations, labels and the remembered window.
#include "testsupport/TestMain.h"
#include "../../../master/tests/MasterFixture.h"

#include "core/launch/ProgramInfo.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/SettingsFiles.h"
#include "goods/StanjeArtikala.h"
#include "goods/views/frmStanje.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"
#include "platform/settings/Registry.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/grid/GridAlat.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using goods::frmStanje;

namespace {

// The shared grid tool as the finder drives it: what it was pointed at and
// asked to do.
struct AlatZaTest : GridAlat
{
    // Static because the tool instance belongs to the shared holder and is gone after a hand-off,
    // while the log has to stay readable. A test clears it before use, since it outlives each
    // instance.
    static inline QStringList pozivi;
    // Plain pointers to what the finder last set, not owned here; the getters below hand the same
    // values back, so a test can compare them with the window's own grid and recordset.
    ado::Recordset* rs = nullptr;
    DataGrid* grid = nullptr;
    bool bTrazi() const override { return false; }
    void setBTrazi(bool) override {}
    ado::Recordset* rsGrid() const override { return rs; }
    void setRsGrid(ado::Recordset* r) override { rs = r; }
    QString FilterStr() override { return {}; }
    void setGrdTabela(DataGrid* g) override { grid = g; }
    DataGrid* grdTabela() const override { return grid; }
    void FilterChange() override {}
    void MoveFirst() override {}
    void MoveLast() override {}
    void Delete() override {}
    // FilterBar and Stampa are the two requests that leave a trace. The remaining overrides exist
    // because the interface demands them, and answer with neutral values.
    void FilterBar() override { pozivi << QStringLiteral("FilterBar"); }
    void Sort(const QString&) override {}
    // The title is logged with the call, so one string shows both that printing was asked for and
    // for which list.
    void Stampa(const QString& naslov) override { pozivi << QStringLiteral("Stampa ") + naslov; }
    void ExportUHtml() override {}
    void ExportUExcel(const QString&) override {}
    void ExportUExcelNet(const QString&, const QString&) override {}
    void ExportUooCalc(const QString&) override {}
    void gStampaGrida(DataGrid*, const QString&, bool, int, const QString&) override {}
    bool MultiSelekt() override { return false; }
    void CopytoClipp() override {}
};

} // namespace

// Each test function, and each data row of it, runs between its own init() and cleanup(), so it
// starts with a new fixture and no window. The settings written through postaviTrazi() decide how
// the next opened window starts, so they are written before otvori().
class TstFrmStanje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Tests delete the window themselves before opening another one. QPointer turns null at that
    // moment, so the delete in cleanup() then does nothing instead of freeing the window twice.
    QPointer<frmStanje> w;
    test::StatusPanelZaTest panel;

    // Stores one of the finder's remembered settings. Values are strings, also for modes and
    // flags, as in TabSelekt "2" or Rezervacije "1".
    void postaviTrazi(const QString& kljuc, const QString& v)
    {
        app::userRegistry().setValue(app::programTitle(), QStringLiteral("Trazi"), kljuc, v);
    }
    // The fallback "?" is no value the tests store, so a setting that was never written cannot
    // pass for "0" or "1".
    QString trazi(const QString& kljuc)
    {
        return app::userRegistry().value(app::programTitle(), QStringLiteral("Trazi"), kljuc, QStringLiteral("?"));
    }
    // Opens the finder without modality and leaves it in w. The previous window is not deleted
    // here: a test that opens a second one deletes the first beforehand, or the pointer to it is
    // lost.
    frmStanje* otvori(const QString& objekat = QString(), const QVariant& sifra = QVariant())
    {
        w = new frmStanje;
        w->Prikaz(sifra, objekat, false);
        // the callers compare what the list shows, which tells a fetch that did not end
        (void)QTest::qWaitFor([this] { return !w->rsStanje || !w->rsStanje->isFetching(); });
        return w;
    }
    QVariant stanje(const QString& polje) const { return w->rsStanje->value(polje); }
    // The window holds two lists, articles and stock rows, each with its own current row. This
    // reads the article list's row and stanje() the stock list's; a search in one is not to be
    // checked through the other.
    QVariant artikal(const QString& polje) const { return w->rsArtikli->value(polje); }
    // Gives the text as the grid displays it, decimal comma included, found by the column's
    // caption. A missing column gives "?", which keeps it apart from a cell that is rightly empty.
    QString celija(int red, const QString& natpis) const
    {
        const DataGridColumn* c = w->kolona(natpis);
        return c ? w->gridStanje->viewModel()->index(red, c->index()).data().toString() : QStringLiteral("?");
    }
    // Asks the database itself and not the window's lists, so a check sees what was really written
    // and not what the screen still holds.
    double iznos(const QString& sql) { return f->con().scalar(sql).toDouble(); }
    // The number of highlighted rows tells a search that hit from one that missed, since a miss
    // can leave the current row where it was.
    int izabranih() const { return int(w->gridStanje->view()->selectionModel()->selectedRows().size()); }

private slots:
    void init()
    {
        // The dialect follows the data row's name, so "pg" here and in both_data() must stay the
        // same word. A test without data rows has a null tag; the first operand guards against
        // that and the test runs with dialect 1.
        const int dialect = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()) == "pg" ? 3 : 1;
        f = std::make_unique<test::MasterFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("PostgreSQL not configured (VRK_TEST_PG)");
        }
        // Later counts rest on these rows: four stock rows, three at 01 and one at 02, the last
        // with quantity 0. Item 1 stands at both locations, items 1 and 3 share group and
        // supplier, items 2 and 3 share the type, and 9990 is in Art3x but is no item's own
        // barcode.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, ISBN, Grupa, Kategorija, Tip, "
                           "Dobavljac, Tarifa, Cena, Status) VALUES (1, 'A1', 'Kokos', 'kg', '111', 'K-1', 12, 4, 0, "
                           "'000001', 'P1', 3, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, ISBN, Grupa, Kategorija, Tip, "
                           "Dobavljac, Tarifa, Cena, Status) VALUES (2, 'A2', 'Jabuka', 'kg', '222', 'K-2', 13, 4, 1, "
                           "'000002', 'P1', 4, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, ISBN, Grupa, Kategorija, Tip, "
                           "Dobavljac, Tarifa, Cena, Status) VALUES (3, 'O''B', 'Obala', 'kom', '333', 'K-3', 12, 5, 1, "
                           "'000001', 'P1', 5, 1)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 1, 10, 2.5, 3)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', 2, 4, 4)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 3, 1, NULL, 5)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('02', 1, 0, 3)"),
            QStringLiteral("INSERT INTO Art3x (ID, Bar_code) VALUES ('A2', '9990')"),
        }));
        // Grants a single right, "Zalihe" at level 1, and refuses any other question. The stock
        // list depends on it, as stockListAndRight() shows by taking the check away.
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Zalihe") && n == 1; });
        // One panel object serves the whole run, so its history is emptied for each test, and
        // cleanup() takes the global pointer away again.
        app::statusPanel() = &panel;
        panel.istorija.clear();
        goods::registerStockRoutines();
    }
    void cleanup()
    {
        // The window goes first because its lists were opened on the fixture's connection, and the
        // fixture goes last. In between the global hooks are cleared, so that the next test does
        // not call a lambda holding references to this test's local widgets.
        delete w;
        app::postaviProveruPrava(nullptr);
        app::statusPanel() = nullptr;
        app::glavniProzor().AktivnaForma = nullptr;
        f.reset();
    }

    void both_data()
    {
        QTest::addColumn<int>("x");
        QTest::newRow("sqlite") << 1;
        QTest::newRow("pg") << 3;
    }

    // The stock list by location, the free quantity and the stock right.
    void stockListAndRight_data() { both_data(); }
    void stockListAndRight()
    {
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("2"));
        otvori();
        QCOMPARE(w->TabSelekt, 2);
        // No location was given, so the rows of both are listed: three at 01 and one at 02, the
        // row with quantity 0 included.
        QCOMPARE(w->rsStanje->recordCount(), 4);
        QVERIFY(w->tbsOpcije->isVisibleTo(w) && w->cmdKartica->isEnabled());
        delete w;

        postaviTrazi(QStringLiteral("Rezervacije"), QStringLiteral("1"));
        otvori(QStringLiteral("01"), QStringLiteral("2"));
        QCOMPARE(w->TabSelekt, 2);
        QVERIFY(w->Check1->isChecked());
        QCOMPARE(w->rsStanje->recordCount(), 3);
        // The code passed to otvori() places the list on that item. It is given as text here and
        // as a number in handOff().
        QCOMPARE(stanje(QStringLiteral("Sifra")).toInt(), 2);
        QVERIFY(w->kolona(QStringLiteral("Slobodno"))->isVisible());
        w->rsStanje->moveFirst();
        QVERIFY(w->rsStanje->find(QStringLiteral("Sifra = 1")));
        const int red = w->gridStanje->currentRow();
        // The free quantity is stock less reservation, 10 - 2.5 = 7.5, shown with a decimal comma.
        QCOMPARE(celija(red, QStringLiteral("Slobodno")), QStringLiteral("7,5"));
        QVERIFY(w->rsStanje->find(QStringLiteral("Sifra = 3"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // Item 3 has quantity 1 but a NULL reservation. The free quantity is then unknown and the
        // cell stays empty; it does not show 1.
        QCOMPARE(celija(w->gridStanje->currentRow(), QStringLiteral("Slobodno")), QString());
        // The stock rows come from the registered routine the same way.
        ado::Command cmd(&f->con(), QStringLiteral("dbo.StanjeUpitObj"), ado::CommandType::StoredProcedure);
        ado::Parameter p;
        p.name = QStringLiteral("@Objekat");
        p.setValue(QStringLiteral("02"));
        cmd.appendParameter(p);
        QSqlQuery q;
        QVERIFY(cmd.select(q));
        // Location 02 has the one row for item 1 with quantity 0, so the routine must return it
        // and nothing after it: zero stock is no reason to leave a row out.
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("Objekat")).toString(), QStringLiteral("02"));
        QVERIFY(!q.next());
        delete w;

        // Without the right the window falls back to the article list, although this test stored
        // TabSelekt "2". The tabs and stock columns are hidden and the card button is off.
        app::postaviProveruPrava(nullptr);
        otvori(QStringLiteral("01"));
        QCOMPARE(w->TabSelekt, 1);
        QVERIFY(!w->tbsOpcije->isVisibleTo(w));
        QVERIFY(!w->kolona(QStringLiteral("Zalihe"))->isVisible());
        QVERIFY(!w->kolona(QStringLiteral("Rezervacija"))->isVisible());
        QVERIFY(!w->cmdKartica->isEnabled());
    }

    void search_data() { both_data(); }
    void search()
    {
        app::konfiguracija().Barkod = true;
        otvori();
        QCOMPARE(w->TabSelekt, 1);
        // Starts from the last row, so that position 1 after typing "*" can only come from the
        // search.
        w->rsArtikli->moveLast();
        w->Text1[1]->setText(QStringLiteral("*"));
        QCOMPARE(w->rsArtikli->absolutePosition(), 1);
        // A leading star looks inside the name: "ok" is found in Kokos, and in neither Jabuka nor
        // Obala.
        w->Text1[1]->setText(QStringLiteral("*ok"));
        QCOMPARE(artikal(QStringLiteral("Artikal")).toString(), QStringLiteral("A1"));
        QCOMPARE(izabranih(), 1);
        // A barcode held only among the extra barcodes; an unknown one moves nothing.
        w->Text1[2]->setText(QStringLiteral("9990"));
        QCOMPARE(artikal(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
        w->Text1[2]->setText(QStringLiteral("5555"));
        QCOMPARE(artikal(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
        // The row is still A2 after the unknown barcode, just as after the hit before it. The lost
        // highlight is what shows the miss.
        QCOMPARE(izabranih(), 0);
        // The code with an apostrophe.
        w->mskArtikal->setText(QStringLiteral("O'B"));
        QCOMPARE(artikal(QStringLiteral("Sifra")).toInt(), 3);
        // A number field: a number finds, a letter leaves the row highlighted.
        w->cboTrazi->setCurrentIndex(7);
        // Choosing an index from code is not a user's choice, for which QComboBox has its own
        // signal, so the tests call the handler themselves after each change.
        w->cboTrazi_Click();
        QVERIFY(w->kolona(QStringLiteral("Grupa")));
        w->Text1[0]->setText(QStringLiteral("13"));
        QCOMPARE(artikal(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
        w->Text1[0]->setText(QStringLiteral("1a"));
        QCOMPARE(artikal(QStringLiteral("Artikal")).toString(), QStringLiteral("A2"));
        // Text that is no number is not searched for at all, so the highlight of the last hit
        // remains, unlike the unknown barcode above, which removes it.
        QCOMPARE(izabranih(), 1);
        // The extra column follows the search field: one at a time, none for the price.
        w->cboTrazi->setCurrentIndex(0);
        w->cboTrazi_Click();
        QVERIFY(w->kolona(QStringLiteral("Kat.broj")));
        QCOMPARE(w->kolona(QStringLiteral("Kat.broj"))->dataField(), QStringLiteral("ISBN"));
        QVERIFY(!w->kolona(QStringLiteral("Grupa")));
        // Counted while the Kat.broj column is present. Field 4 needs no extra column, so the
        // count drops by one and Cijena becomes the last.
        const int kolona = w->gridStanje->columnCount();
        w->cboTrazi->setCurrentIndex(4);
        w->cboTrazi_Click();
        QCOMPARE(w->gridStanje->columnCount(), kolona - 1);
        QCOMPARE(w->gridStanje->column(w->gridStanje->columnCount() - 1)->caption(), QStringLiteral("Cijena"));
        // ">" goes to the next match and stays after the last.
        w->cboTrazi->setCurrentIndex(7);
        w->cboTrazi_Click();
        w->Text1[0]->setText(QStringLiteral("12"));
        // Group 12 is held by items 1 and 3. Typing lands on 1, the first click goes on to 3, and
        // the second finds nothing further and does not wrap round to 1.
        QCOMPARE(artikal(QStringLiteral("Sifra")).toInt(), 1);
        w->cmdDalje->click();
        QCOMPARE(artikal(QStringLiteral("Sifra")).toInt(), 3);
        w->cmdDalje->click();
        QCOMPARE(artikal(QStringLiteral("Sifra")).toInt(), 3);
    }

    // The code goes into the calling form's marked box or grid cell.
    void handOff_data() { both_data(); }
    void handOff()
    {
        QWidget forma;
        auto* box = new QLineEdit(&forma);
        box->setProperty("Tag", QStringLiteral("Artikal"));
        forma.show();
        // A widget gets the application's focus only when its window is active, so activation
        // comes before setFocus(). The finder picks its target from that focus when it opens.
        QApplication::setActiveWindow(&forma);
        box->setFocus();
        app::glavniProzor().AktivnaForma = [&forma] { return &forma; };
        // What is handed over for item 2 in modes 0, 1 and 2: its code, its barcode and its
        // number.
        const QString ocekivano[] = {QStringLiteral("A2"), QStringLiteral("222"), QStringLiteral("2")};
        for (int mod = 0; mod < 3; ++mod) {
            app::konfiguracija().ArtikalBarkodSifra = qint16(mod);
            // The window opened in the previous pass may have taken the focus, so the form is made
            // active and its box focused again before each opening.
            QApplication::setActiveWindow(&forma);
            box->setFocus();
            otvori();
            // The target is already fixed on opening, before anything is searched or handed over.
            QCOMPARE(w->CiljnaKontrola.data(), static_cast<QObject*>(box));
            w->Text1[1]->setText(QStringLiteral("Jab"));
            w->cmdPrenesi->click();
            QCOMPARE(box->text(), ocekivano[mod]);
            // The hand-off minimizes the finder and does not destroy it, so the test still has to
            // delete it.
            QVERIFY(w->isMinimized());
            delete w;
        }
        // Mode 2 hands over the stock row's article.
        app::konfiguracija().ArtikalBarkodSifra = 0;
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("2"));
        QApplication::setActiveWindow(&forma);
        box->setFocus();
        otvori(QStringLiteral("01"), 3);
        w->cmdPrenesi->click();
        QCOMPARE(box->text(), QStringLiteral("O'B"));
        delete w;
        // Back to the article list, since the steps below search by name and hand over the row
        // found there.
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("1"));

        // A lines grid with SifraSastav gets its cell; a read-only grdStavke nothing.
        QWidget forma2;
        auto* grid = new DataGrid(&forma2);
        grid->setProperty("Tag", QStringLiteral("Grid/Artikal"));
        ado::Recordset linije;
        // A recordset built in memory, without a connection. The row added below gives the grid a
        // current line for the code to be written into.
        QVERIFY(linije.appendField(QStringLiteral("SifraSastav"), 202, 20));
        QVERIFY(linije.open());
        QVERIFY(linije.addNew());
        QVERIFY(linije.update());
        ado::RecordsetModel model(&linije);
        grid->setModel(&model);
        forma2.show();
        app::glavniProzor().AktivnaForma = [&forma2] { return &forma2; };
        QApplication::setActiveWindow(&forma2);
        grid->view()->setFocus();
        otvori();
        // The grid's tag names Artikal, but its recordset has a SifraSastav field, and that field
        // is the one taken as target.
        QCOMPARE(w->CiljnaKolona, QStringLiteral("SifraSastav"));
        w->Text1[1]->setText(QStringLiteral("Ob"));
        w->cmdPrenesi->click();
        QCOMPARE(linije.value(0).toString(), QStringLiteral("O'B"));
        delete w;
        grid->setObjectName(QStringLiteral("grdStavke"));
        grid->setProperty("Tag", QString());
        // With the tag emptied, the grid can be recognized by its name alone, and as it does not
        // allow updates the finder takes neither a control nor a column.
        grid->setAllowUpdate(false);
        grid->view()->setFocus();
        otvori();
        QVERIFY(!w->CiljnaKontrola && w->CiljnaKolona.isEmpty());
        delete w;

        // From the menu: no target.  An empty master hands "0".
        app::glavniProzor().AktivnaForma = nullptr;
        // Both forms are hidden, so neither can offer a focused box or grid while the finder
        // opens.
        forma2.hide();
        forma.hide();
        otvori();
        QVERIFY(!w->CiljnaKontrola && !w->CiljnaGrid);
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Stanje")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Artikli")));
        master::cArtikal()->Refresh();
        // The window shares the master's article recordset through a plain pointer, so it is
        // fetched again after Refresh() before the empty list is asked for its code.
        w->rsArtikli = master::cArtikal()->Recordset();
        QCOMPARE(w->kodZaPrenos(), QStringLiteral("0"));
    }

    // The modal display ends with the hand-off and gives the code back.
    void modalPicker()
    {
        QWidget forma;
        auto* box = new QLineEdit(&forma);
        box->setProperty("Tag", QStringLiteral("Artikal"));
        forma.show();
        QApplication::setActiveWindow(&forma);
        box->setFocus();
        app::glavniProzor().AktivnaForma = [&forma] { return &forma; };
        goods::frmStanje::registruj();
        // Queued before the window opens, because the modal call returns only when the choice is
        // made. The timer fires inside that call's event loop and plays the user.
        QTimer::singleShot(0, [] {
            auto* s = qobject_cast<frmStanje*>(QApplication::activeModalWidget());
            if (!s)
                return;
            s->Text1[1]->setText(QStringLiteral("Kok"));
            // F3 in the search box hands over the article found and thereby ends the modal
            // display.
            QTest::keyClick(s->Text1[1], Qt::Key_F3);
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmStanje"), {QVariant(), QString(), QVariant()}, true);
        // The window survives the modal call, minimized and no longer modal. Keeping it in w lets
        // cleanup() delete it.
        w = qobject_cast<frmStanje*>(i.forma);
        QVERIFY(w);
        QCOMPARE(box->text(), QStringLiteral("A1"));
        QVERIFY(w->isMinimized());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        // The registry of forms is global, so the entry made by registruj() is taken out again.
        app::odjaviFormu(QStringLiteral("frmStanje"));
    }

    void filters_data() { both_data(); }
    void filters()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Autoinc) VALUES (2, 12, 'Voce', 0)")));
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("2"));
        otvori();
        // The filter panel is the third tab's.
        w->tbsOpcije->setCurrentIndex(2);
        // Tab indexes count from 0 and TabSelekt from 1, so index 2 is mode 3.
        QCOMPARE(w->TabSelekt, 3);
        w->txtFilter[0]->setText(QStringLiteral("01"));
        w->txtFilter[1]->setText(QStringLiteral("000001"));
        w->txtFilter[4]->setText(QStringLiteral("1"));
        w->txtFilter[2]->setText(QStringLiteral("12"));
        w->cmdFilter[0]->click();
        // The article list has no location column, so its filter leaves the location out, while
        // FilterTekst below keeps it. Supplier is compared as quoted text, type and group as bare
        // numbers.
        QCOMPARE(w->rsArtikli->filter().toString(), QStringLiteral("Dobavljac = '000001' and Tip = 1 and Grupa = 12"));
        QCOMPARE(w->FilterTekst, QStringLiteral("Objekat = '01' and Dobavljac = '000001' and Tip = 1 and Grupa = 12"));
        // Supplier 000001 leaves items 1 and 3, type 1 leaves item 3, which is also in group 12
        // and has its one row at location 01.
        QCOMPARE(w->rsStanje->recordCount(), 1);
        QCOMPARE(stanje(QStringLiteral("Artikal")).toString(), QStringLiteral("O'B"));
        // A letter where a number is compared: logged, no box, lists unfiltered.
        w->txtFilter[2]->setText(QStringLiteral("1x"));
        w->cmdFilter[0]->click();
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(!w->rsStanje->hasFilter());
        w->cmdFilter[1]->click();
        for (QLineEdit* e : w->txtFilter)
            QVERIFY(e->text().isEmpty());
        QCOMPARE(w->rsStanje->recordCount(), 4);
        QVERIFY(!w->rsArtikli->hasFilter());
        // "Samo sa zalihama" twice: one condition.
        w->postaviCheck(w->Check1, true);
        w->postaviCheck(w->Check1, false);
        w->postaviCheck(w->Check1, true);
        QCOMPARE(w->rsStanje->filter().toString(), QStringLiteral("Zalihe <> 0"));
        // Of the four stock rows only item 1 at 02 has quantity 0, so three remain.
        QCOMPARE(w->rsStanje->recordCount(), 3);
        // The filter tab filled the group and category lists (an empty
        // category list gets the catch-all one); a list item fills its box.
        QCOMPARE(w->cboGrupa->count(), 1);
        QCOMPARE(w->cboKategorija->count(), 1);
        QVERIFY(w->cboKategorija->itemText(0).contains(QStringLiteral("Ostali artikli")));
        w->cboGrupa->setCurrentIndex(0);
        w->cboGrupa_Click(false);
        // The box receives the category's code, 12, and not the name shown in the list.
        QCOMPARE(w->txtFilter[2]->text(), QStringLiteral("12"));
    }

    void reservationsAndLabels_data() { both_data(); }
    void reservationsAndLabels()
    {
        // A reservation document of kind 222 at location 01 that takes out 4 of item 1 and 1.5 of
        // item 2. The recalculation below gets its new amounts from these lines.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko) VALUES (222, 'Rezervacija', 20, 'I', 0, 2, 0, 0, 0)"),
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument) VALUES (1, 1, 222, '01', "
                           "'2024-03-01', 'P-1')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz) VALUES (1, 1, '01', 1, 0, 4)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz) VALUES (1, 2, '01', 2, 0, 1.5)"),
        }));
        app::opcije().OpcijaPluva = true;
        otvori();
        // Without a modifier only the columns change.
        w->chkRezerv_MouseDown(Qt::NoModifier);
        QVERIFY(f->messages.shown().isEmpty());
        // The answer is queued before the call, because the question is asked and answered inside
        // it.
        f->messages.answer(MsgNo);
        w->chkRezerv_MouseDown(Qt::ShiftModifier);
        QCOMPARE(f->messages.last().text, QStringLiteral("Ažuriraj rezervacije"));
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), 2.5);
        f->messages.answer(MsgYes);
        w->chkRezerv_MouseDown(Qt::ShiftModifier);
        QCOMPARE(w->sbArt->currentMessage(), QStringLiteral("Ažuriranje Rezervacija završeno"));
        // The amount is replaced and not added to: the earlier 2.5 becomes 4, the sum of the
        // document lines, and not 6.5.
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), 4.0);
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 2")), 1.5);
        // A failure half-way leaves the reservations as they were.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Rezervacija = 9 WHERE Sifra = 3")));
        // Renaming a table the recalculation reads makes it fail on the way. The 9 set on item 3,
        // which no document line supports, would be lost if any part of the work were kept.
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE VrstePromena RENAME TO VrstePromenaX")));
        f->messages.answer(MsgYes);
        w->chkRezerv_MouseDown(Qt::ShiftModifier);
        QCOMPARE(w->sbArt->currentMessage(), QStringLiteral("Greška kod Ažuriranja Rezervacija"));
        // The failure is reported in the status bar, and the connection's error list must be left
        // empty for whatever runs next.
        QVERIFY(f->con().errors().isEmpty());
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Sifra = 3")), 9.0);
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), 4.0);
        // Labels without a label window.
        w->cmdBark->click();
        QCOMPARE(panel.tekst, QStringLiteral("Nije moguće otvoriti formu za štampu barkod etiketa, potrebni Dll nije "
                                             "pravilno instaliran"));
        // With the label window: the current item's barcode, id and the list's location.
        QVariantList etikete;
        app::registrujFormu(QStringLiteral("BackOffice.Etikete"), [&etikete](const QVariantList& a, bool) {
            etikete = a;
            return app::Ishod::ok();
        });
        // Emptied so that the final check cannot meet the message left by the earlier click.
        panel.tekst.clear();
        w->cmdBark->click();
        app::odjaviFormu(QStringLiteral("BackOffice.Etikete"));
        QCOMPARE(etikete.size(), 3);
        QCOMPARE(etikete[0].toString(), w->rsArtikli->value(QStringLiteral("Barkod")).toString());
        QCOMPARE(etikete[1].toLongLong(), w->rsArtikli->value(QStringLiteral("Sifra")).toLongLong());
        QCOMPARE(etikete[2].toString(), w->ObjekatStanja);
        QVERIFY(panel.tekst.isEmpty());
        // The setting follows the box.
        w->chkRezerv->click();
        // Compared with the box as it is after the click, so the test holds whichever state the
        // box began in.
        QCOMPARE(trazi(QStringLiteral("Rezervacije")), w->chkRezerv->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // The grid's own keys reach the shared grid tool, pointed at the list
    // shown; the hand-off lets it go.  Merged columns hide a repeated cell;
    // the keypad's plus and minus change the font.
    void gridKeysAndMerge()
    {
        // The factory has to be in place before the window opens, because the finder obtains its
        // grid tool then.
        GridAlat::postaviProizvodjaca([] { return std::make_unique<AlatZaTest>(); });
        AlatZaTest::pozivi.clear();
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("2"));
        otvori();
        auto* alat = dynamic_cast<AlatZaTest*>(MojModulGrid::cGrid().get());
        QVERIFY(alat);
        QCOMPARE(alat->grid, w->gridStanje);
        QCOMPARE(alat->rs, w->rsStanje.get());
        QTableView* v = w->gridStanje->view();
        QTest::keyClick(v, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(AlatZaTest::pozivi, (QStringList{QStringLiteral("FilterBar"), QStringLiteral("Stampa Stanje artikala")}));
        w->tbsOpcije->setCurrentIndex(0);
        // The tool is fetched from the holder again and not through alat, since a change of tab
        // may put a new one there.
        QCOMPARE(dynamic_cast<AlatZaTest*>(MojModulGrid::cGrid().get())->rs, w->rsArtikli);
        w->cmdPrenesi->click();
        // The hand-off empties the holder and the tool is destroyed with it, so alat must not be
        // used from here on.
        QVERIFY(!MojModulGrid::cGrid());
        GridAlat::postaviProizvodjaca(nullptr);

        // Item 1 stands at both locations: in the stock list sorted by
        // location and code its two rows are not adjacent, by code they are.
        w->showNormal();
        w->tbsOpcije->setCurrentIndex(1);
        // Sorted by code, rows 0 and 1 both belong to item 1 and row 2 to item 2, so one repeated
        // cell lies between two that must stay visible.
        w->rsStanje->setSort(QStringLiteral("Sifra"));
        // A delegate set for the column takes precedence over the view's general one, so the test
        // asks the one that really draws the cell.
        auto* delegat = qobject_cast<GridDelegate*>(v->itemDelegateForColumn(0) ? v->itemDelegateForColumn(0)
                                                                                  : v->itemDelegate());
        QVERIFY(delegat);
        // Takes the text the delegate would paint, since merging is a matter of display and is to
        // be checked where the cell is drawn.
        auto tekst = [&](int red) {
            QStyleOptionViewItem o;
            delegat->initStyleOption(&o, w->gridStanje->viewModel()->index(red, 0));
            return o.text;
        };
        QCOMPARE(tekst(1), QStringLiteral("A1"));
        w->chkMerge->click();
        QCOMPARE(trazi(QStringLiteral("Merge")), QStringLiteral("1"));
        QCOMPARE(tekst(0), QStringLiteral("A1"));
        QCOMPARE(tekst(1), QString());
        QCOMPARE(tekst(2), QStringLiteral("A2"));
        w->chkMerge->click();
        QCOMPARE(tekst(1), QStringLiteral("A1"));

        const int velicina = w->gridStanje->font().pointSize();
        QTest::keyClick(v, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w->gridStanje->font().pointSize(), velicina + 1);
        QTest::keyClick(v, Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(v, Qt::Key_Minus, Qt::KeypadModifier);
        // One plus and two minuses end one point below the start. A single minus would only have
        // returned to the starting size.
        QCOMPARE(w->gridStanje->font().pointSize(), velicina - 1);
    }

    // The finder brought back after closing lists an item added meanwhile;
    // its name column stays readable in a narrow window; it is placed by its
    // outer corner, so its frame stays on the screen.
    void reopenedFinder()
    {
        otvori();
        w->postaviTwips(600, 900, 8725, 5625);
        // Positions are given in twips, 15 to a pixel here, so 600 and 900 become 40 and 60. For a
        // window, pos() includes the frame, which geometry() does not.
        QCOMPARE(w->pos(), QPoint(600 / 15, 900 / 15));
        QVERIFY(w->kolona(QStringLiteral("Naziv Artikla"))->width() >= 2400);
        QCOMPARE(w->rsArtikli->recordCount(), 3);
        w->close();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, ISBN, Grupa, "
                                          "Kategorija, Tip, Dobavljac, Tarifa, Cena, Status) VALUES (4, 'A4', "
                                          "'Novi artikal', 'kom', '444', 'K-4', 12, 4, 0, '000001', 'P1', 6, 1)")}));
        // The same window object is shown again after close(), so this checks that showing it
        // reloads the articles and not that a new window does.
        w->Prikaz(QVariant(), QString(), false);
        // The list may still be filling when the call returns, so the count is polled until it
        // reaches 4 or the time runs out.
        QTRY_COMPARE(w->rsArtikli->recordCount(), 4);
    }

    // The saved mode 3 opens mode 1; a small window snaps back; closing saves.
    void windowState()
    {
        postaviTrazi(QStringLiteral("TabSelekt"), QStringLiteral("3"));
        otvori();
        QCOMPARE(w->TabSelekt, 1);
        // A window of 4500 by 4500 is too small: it goes to the corner and takes 8725 by 5625
        // instead.
        w->postaviTwips(300, 300, 4500, 4500);
        // Within a pixel: twips land on whole pixels.
        const QRect mali = w->twips();
        QCOMPARE(mali.topLeft(), QPoint(0, 0));
        QVERIFY2(qAbs(mali.width() - 8725) < 15 && qAbs(mali.height() - 5625) < 15,
                 qPrintable(QStringLiteral("%1x%2").arg(mali.width()).arg(mali.height())));
        w->postaviTwips(300, 300, 4500, 6000);
        // The same width is accepted once the height is 6000, so the width of 4500 alone does not
        // cause the snap.
        QCOMPARE(w->twips().width(), 4500);
        w->tbsOpcije->setCurrentIndex(1);
        w->close();
        // Index 1 is mode 2, and that mode is what closing stores for the next opening, together
        // with the window's size in twips.
        QCOMPARE(trazi(QStringLiteral("TabSelekt")), QStringLiteral("2"));
        QCOMPARE(app::userRegistry().value(app::programTitle(), QStringLiteral("Settings"), QStringLiteral("frmStanjeWidth"),
                                           QString()),
                 QStringLiteral("4500"));
    }
};

// Supplies main() for this class. The moc include after it is needed because a class with Q_OBJECT
// is declared in a source file and not in a header.
VRK_TEST_MAIN(TstFrmStanje)
#include "tst_frmstanje.moc"
