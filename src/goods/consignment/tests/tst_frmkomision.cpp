// The consignment window and its sales-report window headless on both
// databases, driven through their buttons, boxes and grid with scripted
// answers: the first consignment and report of a new or older book,
// numbers taken at save, the fill offered after a save, item entry in the
// lines, deleting with the question, the reports of one consignment, their
// fill, print and failure.
#include "testsupport/TestMain.h"
#include "KomisionFixture.h"

#include "core/registry/Forme.h"
#include "goods/consignment/RegistarKomisiona.h"
#include "goods/consignment/frmKomision.h"
#include "goods/consignment/frmKomisionOdjava.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmKomision;
using goods::frmKomisionOdjava;

namespace tst_frmkomision_detail {

// QVERIFY2 returns from this helper only: a missing or disabled button marks the test as failed,
// but the caller runs on to its next line. The enabled check matters because Qt drops a click on a
// disabled button without a sound.
void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types the text into the box as the user does: the focus, the old text
// selected and replaced.
void upisi(QLineEdit* e, const QString& tekst)
{
    // Delete clears the selection before typing, so an empty text still empties the box: keyClicks
    // sends nothing for it. anEmptyHeaderBoxKeepsTheFocus depends on this.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
}

// Types the text into a cell of the grid (the new-row line is row
// rowCount()) and leaves it with Enter.
bool kucaj(DataGrid* g, int red, int kolona, const QString& tekst)
{
    g->setFocus();
    g->setCurrentRow(red);
    g->setCurrentColumn(kolona);
    // The first character goes to the view, because no editor exists until a key opens one there;
    // the rest is typed into that editor. For "0012" the view gets "0" and the editor "012". An
    // empty text sends no key, so no editor is opened by it.
    for (const QChar c : tekst.left(1)) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(g->view(), &k);
    }
    // The editor is looked up only after the first key. Without a visible one the cell did not
    // take the key, and false lets the caller's QVERIFY stop the test there.
    auto* editor = g->view()->findChild<MaskedLineEdit*>();
    if (!editor || !editor->isVisible())
        return false;
    QTest::keyClicks(editor, tekst.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits queued, the line is completed by a posted message.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}

// The texts of the report rendered over the rows, or the failure; a PDF is written too.
QStringList odstampaj(const frmKomisionOdjava::Stampa& s)
{
    // Each failure comes back as a one-entry list, so the caller's search for an expected text
    // fails and its joined message shows the reason.
    reports::ReportError greska;
    auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/") + s.xml, s.izvestaj, &greska);
    if (!r)
        return {QStringLiteral("greska: ") + greska.message()};
    // Title and condition are set after loading and before rendering, as the print window's data
    // would supply them; a definition without the field is passed over.
    if (reports::ReportField* f = r->field(QStringLiteral("NaslovDokumenta")))
        f->setText(s.naslov);
    if (reports::ReportField* f = r->field(QStringLiteral("lblUslov")))
        f->setText(s.uslov);
    // The report gets a bare pointer, and the rows stay owned by the print job, so that job has to
    // outlive the rendering.
    r->setRecordset(s.podaci.get());
    reports::Document doc;
    if (r->render(doc) != reports::RenderStatus::Done)
        return {QStringLiteral("render")};
    // One entry per text item, page by page. The callers search with contains(), which compares
    // whole entries, so a text split over two items would not be found.
    QStringList tekstovi;
    for (const reports::Page& p : doc.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                tekstovi << i.text;
    // The PDF is checked only for being written and not empty; its folder disappears with this
    // object on return.
    QTemporaryDir dir;
    QString zasto;
    const QString pdf = dir.path() + QStringLiteral("/o.pdf");
    if (!reports::writePdf(doc, pdf, &zasto) || QFileInfo(pdf).size() <= 0)
        return {QStringLiteral("pdf: ") + zasto};
    return tekstovi;
}

} // namespace tst_frmkomision_detail

using namespace tst_frmkomision_detail;

// Every test starts from a fresh book in the fixture, prepares consignments there, opens one
// window on it and then works through keys and clicks. Results are checked twice where it matters:
// in the window and by a separate read of the tables. Answers to questions are queued in
// f->messages before the click that raises them, since the click does not come back until the
// question is answered.
class TstFrmKomision : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KomisionFixture> f;
    // Guarded pointers turn null if a window is deleted along the way, so cleanup() can delete
    // both whether or not the test opened them.
    QPointer<frmKomision> w;
    QPointer<frmKomisionOdjava> o;

    // The window has to be active for the tests that read QApplication::focusWidget(). A platform
    // that does not activate it gives only a warning here, so that the tests that need no focus
    // can still pass.
    frmKomision* otvori()
    {
        w = new frmKomision;
        w->OtvoriDB();
        w->resize(900, 600);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the window did not become active");
        return w;
    }
    // The default is the consignment drugi() stores. The consignor passed is "000007" whatever the
    // number, so a test with another consignment has to store it under that consignor too.
    frmKomisionOdjava* otvoriOdjave(int komision = 2)
    {
        o = new frmKomisionOdjava;
        o->OtvoriDB(komision, QStringLiteral("000007"));
        o->resize(900, 600);
        o->show();
        o->activateWindow();
        if (!QTest::qWaitForWindowActive(o))
            qWarning("the window did not become active");
        return o;
    }
    // Consignment 2 of "000007" with items 10 and 11.
    bool drugi()
    {
        // The header is stored first because a line without its header is refused, and && stops at
        // the first failure. Item 11 stands here at 7, while the fill would bring 7.25, so a test
        // can tell a stored line from a filled one.
        return f->komision(2, QStringLiteral("000007")) && f->stavka(2, 10, QStringLiteral("5.5"), QStringLiteral("2"))
               && f->stavka(2, 11, QStringLiteral("7"), QStringLiteral("3"));
    }
    // This moves the window's own recordset, so the window's lines follow to the consignment
    // found: the callers then count its two lines in the grid. When nothing matches, the recordset
    // is left at its end.
    bool stani(int komision)
    {
        for (w->rs0()->moveFirst(); !w->rs0()->eof(); w->rs0()->moveNext())
            if (w->rs0()->value(QStringLiteral("Komision")).toInt() == komision)
                return true;
        return false;
    }
    // The lines stored, the item's id first and amounts to two decimals.
    QStringList linije(const QString& tabela, const QString& kljuc, int broj, const QString& kolone)
    {
        // The key is bound as a parameter, while table and column names are put into the text, so
        // they must be literals of the tests. A failed read returns the error as the only entry,
        // which then shows up in the comparison.
        ado::Recordset r;
        QStringList out;
        if (!r.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY Sifra").arg(kolone, tabela, kljuc),
                    f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {broj}))
            return {r.lastError().description};
        for (; !r.eof(); r.moveNext()) {
            QStringList v;
            // Only column 0 is taken as text; the others pass through the amount conversion, so
            // 5.5 reads "5.50" on both databases. The id therefore has to stand first in kolone.
            for (int i = 0; i < r.fieldCount(); ++i)
                v << (i == 0 ? r.value(i).toString() : MojModul::NzIznos(r.value(i)).toString(2));
            out << v.join(u' ');
        }
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each data row, on each database in turn. Only PostgreSQL without a configured
    // server is skipped; a configured server that cannot be prepared counts as a failure, like any
    // other database.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KomisionFixture>();
        if (!f->pripremiKomision(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        goods::registrujKomision();
    }
    void cleanup()
    {
        // The windows go first, as they work on the fixture's database, which is released last.
        delete o;
        delete w;
        // The print handler is static and outlives the windows. A test's handler refers to a local
        // list, so it has to be removed even when that test stopped halfway.
        frmKomisionOdjava::postaviStampac({});
        f.reset();
    }

    void opensWithTheFirstConsignment_data()
    {
        QTest::addColumn<bool>("older");
        QTest::newRow("new book") << false;
        QTest::newRow("older book without the tables") << true;
    }
    void opensWithTheFirstConsignment()
    {
        QFETCH(bool, older);
        // Only the consignment tables are dropped, lines before headers. Both data rows then
        // expect the same window, which proves that opening it builds the tables and the first row
        // again.
        if (older)
            QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Komision"), QStringLiteral("DROP TABLE Komision0")}));
        otvori();
        QCOMPARE(w->windowTitle(), QStringLiteral("Definisanje komisionara i artikala po komisionarima"));
        QCOMPARE(w->rs0()->recordCount(), 1);
        QCOMPARE(w->txtAsort[0]->text(), QStringLiteral("1"));
        QCOMPARE(w->txtAsort[1]->text(), QStringLiteral("0000"));
        // Creating the tables and the first consignment happens without a word to the user.
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(w->cmdOdjave->isEnabled());
        QCOMPARE(w->cmdLager[0]->text(), QStringLiteral("Prepiši cijene"));
        QCOMPARE(w->cmdLager[0]->toolTip(), QStringLiteral("Prepiši nabavne cijene sa ulaznih kalkulacija za ovog dobavljača"));
        QCOMPARE(w->cmdLager[1]->text(), QStringLiteral("&Lager lista"));
        QCOMPARE(w->cmdLager[1]->toolTip(), QStringLiteral("Štampaj lager listu za artikle sa ovog komisiona"));
        // Caption and number format are joined as "NabCena:0.000". The order is checked along with
        // them, because the other tests address cells by index: 1 for the item, 3 for its name, 4
        // for the price.
        QStringList kolone;
        for (int i = 0; i < w->grdStavke->columnCount(); ++i)
            kolone << w->grdStavke->column(i)->caption() + u':' + w->grdStavke->column(i)->numberFormat();
        QCOMPARE(kolone, (QStringList{"Komision:", "Sifra:", "Artikal:", "Naziv:", "NabCena:0.000", "Rabat:0.00"}));
        for (const char* natpis : {"Komision", "Dobavljac", "Od datuma", "Period za odjeve"}) {
            bool ima = false;
            for (QLabel* l : w->findChildren<QLabel*>())
                ima = ima || l->text() == QLatin1String(natpis);
            QVERIFY2(ima, natpis);
        }
    }

    // Covers the whole life of a new header: a provisional number on screen, the final one at
    // save, the question about the fill and the lines it brings. The second half repeats the save
    // for a changed header.
    void aNewConsignmentIsNumberedAtSaveAndOffersTheFill()
    {
        otvori();
        klik(w->Navigator, "cmdNovi");
        // Consignment 1 exists, so 2 is proposed. The number is not reserved by showing it, which
        // the save below makes visible.
        QCOMPARE(w->txtAsort[0]->text(), QStringLiteral("2"));
        // Until the header is stored there is nothing for lines or reports to belong to, so both
        // ways to them stay shut.
        QVERIFY(!w->cmdOdjave->isEnabled());
        QVERIFY(!w->grdStavke->allowAddNew());
        upisi(w->txtAsort[1], QStringLiteral("000007"));
        upisi(w->txtAsort[2], QStringLiteral("01.02.2024"));
        upisi(w->txtAsort[3], QStringLiteral("30"));
        // Another workstation saves consignment 2 meanwhile.
        QVERIFY(f->komision(2, QStringLiteral("000008")));
        f->messages.answer(MsgYes);
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Da li da upišem artikle koji su dolazili od ovog dobavljača u ovaj komision")});
        // Number 2 was taken in the meantime, so the header is stored as 3, and the box has to
        // show 3 as well.
        QCOMPARE(f->skalar(QStringLiteral("SELECT Partner FROM Komision0 WHERE Komision = 3")).toString(),
                 QStringLiteral("000007"));
        QCOMPARE(w->txtAsort[0]->text(), QStringLiteral("3"));
        QCOMPARE(w->lblNaziv->text(), QStringLiteral("Dobavljac doo"));
        // The lines carry the prices and discounts of the consignor's own items, 5.50 less 2.00
        // and 7.25 less 3.00; no costing exists in this book to replace them.
        QCOMPARE(linije(QStringLiteral("Komision"), QStringLiteral("Komision"), 3, QStringLiteral("Sifra, NabCena, Rabat")),
                 (QStringList{QStringLiteral("10 5.50 2.00"), QStringLiteral("11 7.25 3.00")}));
        QCOMPARE(w->grdStavke->rowCount(), 2);
        QVERIFY(w->cmdOdjave->isEnabled());
        QVERIFY(w->grdStavke->allowAddNew());

        // A changed consignment is asked again; No fills nothing.
        f->messages.clear();
        // The lines are removed behind the window's back, so that the zero count at the end can
        // only mean that No filled nothing.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Komision WHERE Komision = 3")}));
        klik(w->Navigator, "cmdIzmena");
        QVERIFY(!w->cmdOdjave->isEnabled());
        upisi(w->txtAsort[3], QStringLiteral("15"));
        f->messages.answer(MsgNo);
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts().size(), 1);
        // The answer No concerns the fill alone: the changed header is stored all the same.
        QCOMPARE(f->broj(QStringLiteral("SELECT Period FROM Komision0 WHERE Komision = 3")), 15);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 3")), 0);
    }

    void anEmptyHeaderBoxKeepsTheFocus()
    {
        otvori();
        klik(w->Navigator, "cmdNovi");
        upisi(w->txtAsort[1], QString());
        QTest::keyClick(w->txtAsort[1], Qt::Key_Tab);
        // The focus may come back by a later event, so the check waits for it. Once the box holds
        // a text, Enter moves on to the next one.
        QTRY_COMPARE(QApplication::focusWidget(), w->txtAsort[1]);
        upisi(w->txtAsort[1], QStringLiteral("000007"));
        QTest::keyClick(w->txtAsort[1], Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtAsort[2]);
    }

    // An empty message expects no message, and an empty line expects no new line stored. The two
    // refusals differ: the unknown item still leaves a line with id 0, while the duplicate stores
    // nothing.
    void itemEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        QTest::newRow("a number is the id first") << "0012" << "" << "12 4.00 0.00";
        // 14 is no item id, so it is tried as the code "14", which belongs to item 42.
        QTest::newRow("else the code without zeros") << "014" << "" << "42 2.00 0.00";
        QTest::newRow("a code text becomes the id") << "C13" << "" << "13 1.50 1.00";
        QTest::newRow("an unknown item") << "ZZ" << "Pogresan artikal" << "0 0.00 0.00";
        QTest::newRow("an item twice") << "B11" << "Dupliranje artikala u asortimanu nije dozvoljeno" << "";
    }
    void itemEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, line);
        QVERIFY(drugi());
        otvori();
        QVERIFY(stani(2));
        DataGrid* g = w->grdStavke;
        QCOMPARE(g->rowCount(), 2);
        // Row rowCount() is the empty line below the two stored ones, so typing there starts a new
        // line.
        QVERIFY(kucaj(g, g->rowCount(), 1, typed));
        QCOMPARE(f->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QStringList ocekivano{QStringLiteral("10 5.50 2.00"), QStringLiteral("11 7.00 3.00")};
        if (!line.isEmpty())
            ocekivano << line;
        // Both sides are sorted as text, since the table read orders by numeric id and the
        // expected new line is simply added at the end.
        ocekivano.sort();
        QStringList stvarno = linije(QStringLiteral("Komision"), QStringLiteral("Komision"), 2, QStringLiteral("Sifra, NabCena, Rabat"));
        stvarno.sort();
        QCOMPARE(stvarno, ocekivano);
        // After a refusal the cursor stays on the item column, ready for another try.
        if (!message.isEmpty())
            QCOMPARE(g->currentColumn(), 1);
        // A written line shows the item's code and name.
        if (message.isEmpty()) {
            // The new line is now the last row. Its item column has to show the id, not the text
            // typed: "C13" becomes "13".
            const int red = g->rowCount() - 1;
            const QModelIndex naziv = g->viewModel()->index(red, 3);
            QVERIFY(!naziv.data().toString().isEmpty());
            QCOMPARE(g->viewModel()->index(red, 1).data().toString(), line.section(u' ', 0, 0));
        }
    }

    // After the item Enter goes on to its price, never back into the code.
    void enterAfterTheItemGoesToItsPrice()
    {
        QVERIFY(drugi());
        otvori();
        QVERIFY(stani(2));
        DataGrid* g = w->grdStavke;
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(g->rowCount(), 1)).center());
        // The focus widget is asked for anew at each key, because the first key opens an editor
        // and the focus moves into it.
        for (const QChar c : QStringLiteral("12"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter skips the code and name columns, 2 and 3, and lands on the price. The row stays 2,
        // counted from zero: the third line, just entered.
        QTRY_COMPARE(g->currentColumn(), 4);
        QCOMPARE(g->currentRow(), 2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
        // Leaving the line upwards is what writes it. The item brought the price 4.00 along, and
        // the typed 8 replaces it while the discount stays at 0.00.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTRY_COMPARE(linije(QStringLiteral("Komision"), QStringLiteral("Komision"), 2, QStringLiteral("Sifra, NabCena, Rabat")),
                     (QStringList{QStringLiteral("10 5.50 2.00"), QStringLiteral("11 7.00 3.00"),
                                  QStringLiteral("12 8.00 0.00")}));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // A line another workstation changed since the window read it, changed
    // here too by keys and left: the write is refused, the user is told
    // why, and the lines are read again as stored, nothing left pending.
    void aLineChangedMeanwhileIsToldAndReadAgain()
    {
        QVERIFY(drugi());
        otvori();
        QVERIFY(stani(2));
        DataGrid* g = w->grdStavke;
        QCOMPARE(g->rowCount(), 2);
        // The price goes from 5.50 to 6 directly in the table, after the grid has read the lines,
        // so the window still works from the old value.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Komision SET NabCena = 6 WHERE Komision = 2 AND Sifra = 10")}));
        QTableView* v = g->view();
        // The row is searched by item id, as the test does not rely on the order in which the grid
        // shows the lines.
        int red = -1;
        for (int r = 0; r < g->rowCount(); ++r)
            if (v->model()->index(r, 1).data().toString() == QLatin1String("10"))
                red = r;
        QVERIFY(red >= 0);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, 4)).center());
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        f->messages.clear();
        // Two rows are shown, so the line is left towards the one that exists: down from row 0, up
        // from row 1. Messages are cleared just before, so that only what this step says is
        // counted.
        QTest::keyClick(QApplication::focusWidget(), red == 0 ? Qt::Key_Down : Qt::Key_Up);
        const QString odbijeno =
            QStringLiteral("Izmena nije upisana: Zapis u tabeli Komision je u međuvremenu izmenio drugi korisnik.");
        // The table's name as the server spells it.
        QTRY_VERIFY2(f->messages.texts().contains(odbijeno, Qt::CaseInsensitive),
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->messages.shown().size(), 1);
        // The other workstation's 6.00 stands and the typed 9 is nowhere in the table.
        QCOMPARE(linije(QStringLiteral("Komision"), QStringLiteral("Komision"), 2, QStringLiteral("Sifra, NabCena, Rabat")),
                 (QStringList{QStringLiteral("10 6.00 2.00"), QStringLiteral("11 7.00 3.00")}));
        // A line still in edit would be written again on the next move and refused again, so both
        // the recordset and the grid must have let go of it.
        QCOMPARE(w->rs1()->editMode(), ado::EditMode::None);
        QVERIFY(!g->hasPendingLine());
        QCOMPARE(g->rowCount(), 2);
        QStringList prikazano;
        // The price is read by its edit value rather than the displayed text, because the column
        // shows three decimals.
        for (int r = 0; r < g->rowCount(); ++r)
            prikazano << v->model()->index(r, 1).data().toString() + u' '
                             + MojModul::NzIznos(v->model()->index(r, 4).data(Qt::EditRole)).toString(2);
        prikazano.sort();
        QCOMPARE(prikazano, (QStringList{QStringLiteral("10 6.00"), QStringLiteral("11 7.00")}));
    }

    void deleteAsksAndTakesTheLines_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        // The number of lines expected afterwards. The header follows it: one while lines are
        // left, none otherwise.
        QTest::addColumn<int>("left");
        QTest::newRow("No keeps both") << int(MsgNo) << false << 2;
        QTest::newRow("Yes takes both") << int(MsgYes) << false << 0;
        QTest::newRow("a failure takes nothing") << int(MsgYes) << true << 2;
    }
    void deleteAsksAndTakesTheLines()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(int, left);
        QVERIFY(drugi());
        // The database is made to refuse deleting the header of consignment 2, so the lines, which
        // are to go with it, must still be there afterwards.
        if (refused)
            QVERIFY(f->odbij(QStringLiteral("Komision0"), QStringLiteral("DELETE"), QStringLiteral("OLD.Komision = 2")));
        otvori();
        QVERIFY(stani(2));
        // stani() moved the recordset directly, so the navigator is brought to that row before its
        // delete button is used.
        w->Navigator->showCurrentRow();
        f->messages.answer(answer);
        klik(w->Navigator, "cmdBrisanje");
        // The question is looked up as the first message, since a failed delete may add more after
        // it.
        QCOMPARE(f->messages.shown().first().text,
                 QStringLiteral("Brisanje Komisiona (ovim se uklanjaju svi artikli iz asortimana)"));
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Komision"));
        QCOMPARE(f->izvestajaOGresci(), refused ? 1 : 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision WHERE Komision = 2")), left);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Komision0 WHERE Komision = 2")), left ? 1 : 0);
        // Consignment 1 of the new book is counted too: 2 with the consignment kept, 1 after it is
        // deleted.
        QCOMPARE(w->rs0()->recordCount(), left ? 2 : 1);
    }

    void theStockListGoesToTheScreen()
    {
        QVERIFY(drugi());
        // Item 11 has nothing at location "2" and 6 at "02". The two are different locations, so
        // only item 10 may appear on the list.
        QVERIFY(f->zaliha(QStringLiteral("2"), 10, 4));
        QVERIFY(f->zaliha(QStringLiteral("2"), 11, 0));
        QVERIFY(f->zaliha(QStringLiteral("02"), 11, 6));
        otvori();
        QVERIFY(stani(2));
        QTest::mouseClick(w->cmdLager[1], Qt::LeftButton);
        QStringList tekstovi;
        // The report opens in a window of its own, so it is looked for among the top-level
        // windows, its texts are collected and it is closed again.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* izv = qobject_cast<reports::frmIzvestaji*>(t)) {
                if (izv->document())
                    for (const reports::Page& p : izv->document()->pages)
                        for (const reports::PageItem& i : p.items)
                            if (i.kind == reports::PageItem::Text)
                                tekstovi << i.text;
                izv->close();
            }
        QVERIFY2(tekstovi.contains(QStringLiteral("Lager lista za komision Dobavljac doo")), qPrintable(tekstovi.join(u'|')));
        QVERIFY(tekstovi.contains(QStringLiteral("Sapun")));
        QVERIFY(!tekstovi.contains(QStringLiteral("Sampon")));
    }

    void theReportsOpenModalForTheCurrentConsignment()
    {
        QVERIFY(drugi());
        // One report for consignment 2 and one for consignment 1; the window must show only number
        // 5.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Partner, Komision) VALUES (5, '5', '000007', 2)"),
                           QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Partner, Komision) VALUES (6, '6', '000007', 1)")}));
        otvori();
        QVERIFY(stani(2));
        QStringList vidjeno;
        // The timer is set before the click because the modal window keeps the click from
        // returning. It fires inside that window's event loop, notes what is seen and closes it;
        // without the close the test would hang.
        QTimer::singleShot(0, this, [&vidjeno] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmKomisionOdjava*>(t); d && d->isVisible()) {
                    vidjeno << d->windowTitle() << QString::number(d->rs0()->recordCount())
                            << d->txtAsort[4]->text() << QString::number(d->windowModality() != Qt::NonModal);
                    d->close();
                }
        });
        QTest::mouseClick(w->cmdOdjave, Qt::LeftButton);
        QCOMPARE(vidjeno, (QStringList{QStringLiteral("Odjava komisione/konsignacione robe"), QStringLiteral("1"),
                                       QStringLiteral("5"), QStringLiteral("1")}));
        QVERIFY(w->isVisible());
    }

    void aNewReportIsFilledOnceFromTheSales()
    {
        QVERIFY(drugi());
        QVERIFY(f->stavka(2, 13, QStringLiteral("1.25"), QStringLiteral("0")));
        // Of four sales of item 10 only the first two count: 2 at 10 and 1 at 13. The third has
        // its flag false, and the fourth is dated the day after the period. May 31, the last day,
        // is included.
        QVERIFY(f->kasa(1, QDate(2024, 5, 3), QStringLiteral("01"), true, {{10, 2, QStringLiteral("10")}}));
        QVERIFY(f->kasa(2, QDate(2024, 5, 31), QStringLiteral("02"), true, {{10, 1, QStringLiteral("13")}}));
        QVERIFY(f->kasa(3, QDate(2024, 5, 9), QStringLiteral("02"), false, {{10, 4, QStringLiteral("13")}}));
        QVERIFY(f->kasa(4, QDate(2024, 6, 1), QStringLiteral("02"), true, {{10, 4, QStringLiteral("13")}}));
        otvoriOdjave();
        // Header 0 belongs to no consignment and never shows.
        QCOMPARE(o->rs0()->recordCount(), 0);
        klik(o->Navigator, "cmdNovi");
        QCOMPARE(o->txtAsort[0]->text(), QStringLiteral("2"));
        QCOMPARE(o->txtAsort[1]->text(), QStringLiteral("000007"));
        QVERIFY(!o->txtAsort[0]->isEnabled());
        QCOMPARE(o->txtAsort[5]->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // The report's own mark is free text and is stored apart from Broj, which becomes 1 here
        // because only header 0 existed.
        upisi(o->txtAsort[4], QStringLiteral("1/24"));
        upisi(o->txtAsort[2], QStringLiteral("01.05.24"));
        upisi(o->txtAsort[3], QStringLiteral("31.05.24"));
        // The answer has to be queued before the save that asks the question.
        f->messages.answer(MsgYes);
        klik(o->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Da li da upišem prodaju artikala za ovaj komision u odjavu")});
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Odjava")});
        QCOMPARE(f->broj(QStringLiteral("SELECT Broj FROM Odjava0 WHERE Odjava = '1/24'")), 1);
        QCOMPARE(o->txtAsort[2]->text(), QStringLiteral("01.05.24"));
        // Item 10 sold 2 + 1 = 3 pieces for 2 * 10 + 1 * 13 = 33, so its price is 33 / 3 = 11.00,
        // weighted by quantity; a plain average would give 11.50. The unsold items 11 and 13 get
        // lines too, with quantity 0. Purchase price and discount are those of the assortment.
        const QStringList popunjeno{QStringLiteral("10 3.00 11.00 5.50 2.00"), QStringLiteral("11 0.00 15.00 7.00 3.00"),
                                    QStringLiteral("13 0.00 3.50 1.25 0.00")};
        QCOMPARE(linije(QStringLiteral("Odjava"), QStringLiteral("Broj"), 1, QStringLiteral("Sifra, Kolicina, Cena, NabCena, Rabat")),
                 popunjeno);
        QCOMPARE(o->grdStavke->rowCount(), 3);

        // Saving it again asks nothing.
        f->messages.clear();
        // Unlike a changed consignment, which is asked about again, a report already filled is
        // saved silently.
        klik(o->Navigator, "cmdIzmena");
        upisi(o->txtAsort[4], QStringLiteral("1/24a"));
        klik(o->Navigator, "cmdUpis");
        QVERIFY(f->messages.shown().isEmpty());

        // The print leaves the lines without a quantity out.
        QList<frmKomisionOdjava::Stampa> stampano;
        // The handler takes the job in place of a printer. The list is a local, which is why
        // cleanup() removes the handler.
        frmKomisionOdjava::postaviStampac([&stampano](const frmKomisionOdjava::Stampa& s) { stampano << s; });
        klik(o->Navigator, "cmdStampa");
        QCOMPARE(stampano.size(), 1);
        const auto& s = stampano.first();
        QCOMPARE(s.izvestaj, QStringLiteral("Odjava komision"));
        QCOMPARE(s.naslov, QStringLiteral("Odjava komisone robe br. 1/24a"));
        QCOMPARE(s.uslov, QStringLiteral("Dobavljač Dobavljac doo - za period: 01.05.2024 - 31.05.2024"));
        // Of the three stored lines only item 10 has a quantity.
        QCOMPARE(s.podaci->recordCount(), 1);
        const QStringList tekstovi = odstampaj(s);
        QVERIFY2(tekstovi.contains(QStringLiteral("Odjava komisone robe br. 1/24a")), qPrintable(tekstovi.join(u'|')));
        QVERIFY(tekstovi.contains(QStringLiteral("Sapun")));
        QVERIFY(!tekstovi.contains(QStringLiteral("Sampon")));
        // The printed amounts use a decimal comma, unlike the stored values compared above.
        QVERIFY2(tekstovi.contains(QStringLiteral("11,00")) && tekstovi.contains(QStringLiteral("3,00")), qPrintable(tekstovi.join(u'|')));
    }

    void aFailedFillLeavesTheReportAndSaysWhy()
    {
        QVERIFY(drugi());
        QVERIFY(f->kasa(1, QDate(2024, 5, 3), QStringLiteral("01"), true,
                        {{10, 2, QStringLiteral("10")}, {11, 1, QStringLiteral("13")}}));
        // The refusal hits only the update of item 11's line, in the middle of the fill.
        QVERIFY(f->odbij(QStringLiteral("Odjava"), QStringLiteral("UPDATE"), QStringLiteral("NEW.Sifra = 11")));
        otvoriOdjave();
        klik(o->Navigator, "cmdNovi");
        upisi(o->txtAsort[4], QStringLiteral("7"));
        upisi(o->txtAsort[2], QStringLiteral("01.05.2024"));
        upisi(o->txtAsort[3], QStringLiteral("31.05.2024"));
        f->messages.answer(MsgYes);
        klik(o->Navigator, "cmdUpis");
        QCOMPARE(f->izvestajaOGresci(), 1);
        // The header was saved before the fill and stays. The lines are undone as a whole, item 10
        // included, and the grid shows none either.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava0 WHERE Odjava = '7'")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Odjava")), 0);
        QCOMPARE(o->grdStavke->rowCount(), 0);
    }

    // Item 11 takes 7.00 from the assortment, not the item's own 7.25. Item 12 exists but is not
    // in consignment 2: the user is warned, yet the line is stored, with zero price and discount.
    void reportLinesTakeItemsOfTheAssortmentOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        QTest::newRow("an assortment item by code") << "B11" << "" << "11 7.00 3.00";
        QTest::newRow("an item outside the assortment")
            << "12" << "Pogresan artikal, ili artikal nije uveden u komision ovog dobavljača" << "12 0.00 0.00";
    }
    void reportLinesTakeItemsOfTheAssortmentOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, line);
        QVERIFY(drugi());
        // The report header is put straight into the table, so no save happens and no fill is
        // offered; row 0 is then the empty line for new entries.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Partner, Komision) VALUES (1, '1', '000007', 2)")}));
        otvoriOdjave();
        QCOMPARE(o->rs0()->recordCount(), 1);
        QVERIFY(o->grdStavke->allowAddNew());
        QVERIFY(kucaj(o->grdStavke, 0, 1, typed));
        QCOMPARE(f->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(linije(QStringLiteral("Odjava"), QStringLiteral("Broj"), 1, QStringLiteral("Sifra, NabCena, Rabat")), QStringList{line});
    }
};

VRK_TEST_MAIN(TstFrmKomision)
#include "tst_frmkomision.moc"
