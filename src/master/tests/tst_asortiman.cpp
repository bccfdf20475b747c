// Customer and supplier assortments on both databases: the tables made on
// first use, the next number, copying (all or nothing, the name kept as
// typed, the lines under the header the copy really got), deleting with the
// lines, lines that show the item's code and name; both windows headless
// with their questions, messages and refusals.
#include "testsupport/TestMain.h"
#include "master/items/AsortimanDobavljacaPodaci.h"
#include "master/items/AsortimanPodaci.h"
#include "master/items/frmAsortiman.h"
#include "master/items/frmAsortimanDobavljaca.h"
#include "master/items/AsortimanForma.h"
#include "master/RegistarFormi.h"
#include "core/registry/Forme.h"
#include "ArtikalFixture.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace vrk;
namespace as = vrk::master::asortiman;
namespace ad = vrk::master::asortimandob;
using master::frmAsortiman;
using master::frmAsortimanDobavljaca;

namespace {

// Types a value into a cell of the grid's row (the new-row line is row
// rowCount()); true when the grid took it.
bool upisi(DataGrid* g, int red, int kolona, const QVariant& v)
{
    // The current cell is moved first and the value then goes through the view model with the edit
    // role: upisi(g, g->rowCount(), 1, 2) puts item id 2 into column 1 of the new line. The result
    // is just the answer of setData, so callers check on their own whether the line reached the
    // table.
    QAbstractItemModel* m = g->viewModel();
    g->setCurrentRow(red);
    g->setCurrentColumn(kolona);
    return m->setData(m->index(red, kolona), v, Qt::EditRole);
}

// Moves the header list to the header with the number in the column.
bool stani(ado::Recordset* rs, const QString& kolona, int broj)
{
    // The search leaves the recordset standing on the first match, and the callers rely on that:
    // the window's lines and the header actions that follow work on the record it stops at.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->value(kolona).toInt() == broj)
            return true;
    // The loop has run to the end, so after a false the recordset stands on no record.
    return false;
}

} // namespace

// Runs the tests once for each database dialect. The tests share nothing but the fixture f, which
// is built anew in init() and dropped in cleanup(), so the numbers they expect start from the
// single header that KreirajTabele stores. The fixture gives the connection, runs SQL behind the
// windows' backs, records the messages shown and supplies the answer to the next question.
class TstAsortiman : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    // Gives the first column of the first row. A query that fails and one that finds no row both
    // give an invalid QVariant, which also counts as null, so a test that expects NULL first shows
    // by another column that the row exists.
    QVariant skalar(const QString& sql)
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con()) || rs.eof())
            return {};
        return rs.value(0);
    }
    // toInt() makes 0 of NULL, of no row and of a failed query as well as of a stored zero.
    int broj(const QString& sql) { return skalar(sql).toInt(); }
    // Headers 1..5 (3 is "Mlin 'A'" with three lines), made the way the form makes them.
    bool pet()
    {
        QStringList s;
        // Header 1 is already there from init(), so the loop starts at 2. Both %1 marks take the
        // same number: i = 4 gives the values (4, 'A4', '0001').
        for (int i = 2; i <= 5; ++i)
            s << QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (%1, 'A%1', '0001')").arg(i);
        // The doubled quotes are SQL escapes, so the stored name is Mlin 'A', quotes included,
        // which a copy has to carry unharmed. Header 4 gets one line with no retail price or
        // rebate. Four lines are stored in total, three under 3 and one under 4, and the counts in
        // the tests rest on that.
        s << QStringLiteral("UPDATE Asortiman0 SET Naziv = 'Mlin ''A''' WHERE Asortiman = 3")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 1, 1.1234, 2, 5)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 2, 8, 12, 0)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena, MPCena, Rabat) VALUES (3, 5, 1, 1.5, 2.5)")
          << QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (4, 1, 3)");
        return f->izvrsi(s);
    }

private slots:
    // Qt Test reads this as the global data table: the whole set of tests is repeated for each
    // row, and init() fetches the row's dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::ArtikalFixture>();
        // A database that cannot be opened skips the test instead of failing it. A skip inside
        // init() also keeps the test function from running, so no test body meets an empty f.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The items come before the assortments because the lines show an item's code and name.
        // The check that the tables are missing makes sure that KreirajTabele is what creates
        // them. The supplier tables are not made here, and the supplier tests count on that.
        QVERIFY(f->pripremiArtikle());
        QVERIFY(!as::PostojeTabele(f->con()));
        QString why;
        QVERIFY2(as::KreirajTabele(f->con(), why), qPrintable(why));
    }
    void cleanup() { f.reset(); }

    void firstUseAndNextNumber()
    {
        QVERIFY(as::PostojeTabele(f->con()));
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = 1 AND Partner = '0000'"))
                     .toString(),
                 QStringLiteral("Prvi Asortiman"));
        // The next number is one above the highest, not the first gap: with headers 1 and 7 it is
        // 8, though 2 to 6 are free. With no headers left it starts again at 1.
        QCOMPARE(as::SledeciBroj(f->con()), 2);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv) VALUES (7, 'Sedmi')")}));
        QCOMPARE(as::SledeciBroj(f->con()), 8);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Asortiman0")}));
        QCOMPARE(as::SledeciBroj(f->con()), 1);
    }

    void copyTakesTheLinesUnderTheNextNumber()
    {
        QVERIFY(pet());
        // Starts at 0 so that the 6 below can only come from the copy: pet() leaves 1 to 5 taken.
        int novi = 0;
        QString why;
        QVERIFY2(as::Kopiraj(f->con(), 3, &novi, why), qPrintable(why));
        QCOMPARE(novi, 6);
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = 6")).toString(),
                 QStringLiteral("Mlin 'A'"));
        // The partner is not carried over: the source has '0001', the copy NULL. The name read
        // just before proves that row 6 exists, since skalar() gives null for a missing row too.
        QVERIFY(skalar(QStringLiteral("SELECT Partner FROM Asortiman0 WHERE Asortiman = 6")).isNull());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 6")), 3);
        // Pairs each source line with its copy on the item and on all three amounts. The items 1,
        // 2 and 5 are distinct, so three exact copies give 3, while a price cut from 1.1234 to
        // 1.12 would give 2. NULL equals nothing in SQL, so this works because pet() fills all the
        // compared columns of header 3.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman a JOIN Asortiman b ON b.Sifra = a.Sifra "
                                     "AND b.Cena = a.Cena AND b.MPCena = a.MPCena AND b.Rabat = a.Rabat "
                                     "WHERE a.Asortiman = 3 AND b.Asortiman = 6")),
                 3);
    }

    void aFailedCopyLeavesNoHeader()
    {
        QVERIFY(pet());
        // The lines insert cannot run any more: the header must not stay alone.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Asortiman RENAME COLUMN Rabat TO Popust")}));
        int novi = 0;
        QString why;
        QVERIFY(!as::Kopiraj(f->con(), 3, &novi, why));
        QVERIFY(!why.isEmpty());
        // On failure the caller's number stays as it was, so it cannot be taken for a new header.
        QCOMPARE(novi, 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0 WHERE Asortiman = 6")), 0);
        // The number the failed copy would have used is still free: 5 is the highest, so 6 is next
        // again.
        QCOMPARE(as::SledeciBroj(f->con()), 6);
    }

    void deletingRemovesTheLines()
    {
        QVERIFY(pet());
        QString why;
        QVERIFY2(as::Obrisi(f->con(), 3, why), qPrintable(why));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0 WHERE Asortiman = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 3")), 0);
        // Of the four lines from pet() the one under header 4 stays, which shows that the delete
        // is limited to the number given.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman")), 1);
    }

    void linesShowTheItemAndRefuseADuplicate()
    {
        QVERIFY(pet());
        ado::Recordset rs;
        QString why;
        QVERIFY2(as::OtvoriStavke(f->con(), 4, rs, why), qPrintable(why));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Mleko 1l"));
        // Just the key fields and the price are set. The code and the name read after update()
        // therefore come from the item, and they are there on the current record without opening
        // the recordset again.
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(QStringLiteral("Asortiman"), 4));
        QVERIFY(rs.setValue(QStringLiteral("Sifra"), 2));
        QVERIFY(rs.setValue(QStringLiteral("Cena"), 8));
        QVERIFY2(rs.update(), qPrintable(rs.lastError().description));
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("000200"));
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Sir"));

        // The same item again: refused, nothing more stored.
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(QStringLiteral("Asortiman"), 4));
        QVERIFY(rs.setValue(QStringLiteral("Sifra"), 2));
        QVERIFY(!rs.update());
        // The refused row is still pending in the recordset and has to be dropped by hand. The
        // count of 2 is the line from pet() plus the Sir line added above.
        rs.cancelUpdate();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 4")), 2);
    }

    // ---- the customer-assortment window

    void windowFirstUseMakesTheTablesAndCloses()
    {
        // Undoes what init() made, to bring back the state of a first use. The lines table goes
        // before the header table.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Asortiman"), QStringLiteral("DROP TABLE Asortiman0")}));
        {
            frmAsortiman w;
            // The load that has to create the tables answers false, which tells the caller not to
            // show the window. It does so without a message, and a second window then loads
            // normally and returns true.
            QVERIFY(!w.UcitajAsortimane());
        }
        QVERIFY(as::PostojeTabele(f->con()));
        QVERIFY(f->messages.shown().isEmpty());
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        QCOMPARE(w.rs0()->recordCount(), 1);
        QCOMPARE(w.txtAsort(1)->text(), QStringLiteral("Prvi Asortiman"));
        QCOMPARE(w.txtAsort(2)->text(), QStringLiteral("0000"));
        QCOMPARE(w.tbsOpcije()->tabText(0), QStringLiteral("Tabela"));
        QCOMPARE(w.tbsOpcije()->tabText(1), QStringLiteral("Stavke"));
    }

    void windowNewHeaderTakesTheNextNumber()
    {
        // Leaves a gap after header 1, so the 8 expected below shows that the window takes its
        // number from the highest header and not from their count.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv) VALUES (7, 'Sedmi')")}));
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        // The number appears in box 0 as soon as the new header is started, and tekuciAsortiman()
        // follows it before anything is stored.
        w.Navigator()->doAction(RecordNavigator::AddNew);
        QCOMPARE(w.txtAsort(0)->text(), QStringLiteral("8"));
        QCOMPARE(w.tekuciAsortiman(), 8);
        // No lines while the new header is being entered.
        QVERIFY(!w.grdStavke()->model());
        w.txtAsort(1)->setText(QStringLiteral("Osmi"));
        w.txtAsort(2)->setText(QStringLiteral("0001"));
        w.Navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM Asortiman0 WHERE Asortiman = 8")).toString(),
                 QStringLiteral("Osmi"));

        // A header without a name is refused by the table and reported.
        f->messages.clear();
        // Save is asked for with the name box left empty. The headers stay at three: 1, 7 and the
        // 8 saved above.
        w.Navigator()->doAction(RecordNavigator::AddNew);
        w.Navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Greska u pristupu podacima ")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0")), 3);
        // Takes back the refused header, which is still being entered, before the window is
        // destroyed.
        w.Navigator()->doAction(RecordNavigator::Cancel);
    }

    void windowCopiesAfterAskingAndShowsTheCopy()
    {
        QVERIFY(pet());
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        QVERIFY(stani(w.rs0(), QStringLiteral("Asortiman"), 3));
        // Moving the header recordset is enough: the lines are already those of header 3, with no
        // call to reload them.
        QCOMPARE(w.rs1()->recordCount(), 3);
        // The answer is set before the call because the question is asked and answered inside
        // KopirajAsortiman().
        f->messages.answer(MsgNo);
        w.KopirajAsortiman();
        QCOMPARE(f->messages.last().title, QStringLiteral("Kopiranje Asortimana"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0")), 5);

        f->messages.answer(MsgYes);
        w.KopirajAsortiman();
        // After a Yes the window has moved from header 3 to the copy by itself, and its three
        // lines are those stored under 6.
        QCOMPARE(w.txtAsort(0)->text(), QStringLiteral("6"));
        QCOMPARE(w.txtAsort(1)->text(), QStringLiteral("Mlin 'A'"));
        QCOMPARE(w.tekuciAsortiman(), 6);
        QCOMPARE(w.rs1()->recordCount(), 3);

        // Nothing to copy: no question.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Asortiman"), QStringLiteral("DELETE FROM Asortiman0")}));
        QVERIFY(w.UcitajAsortimane());
        f->messages.clear();
        w.KopirajAsortiman();
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0")), 0);
    }

    void windowSavesALineAndRefusesADuplicate()
    {
        QVERIFY(pet());
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        QVERIFY(stani(w.rs0(), QStringLiteral("Asortiman"), 4));
        DataGrid* g = w.grdStavke();
        QCOMPARE(g->rowCount(), 1);

        // The item typed in the new line: saved at once under the assortment shown.
        QVERIFY(upisi(g, g->rowCount(), 1, 2));
        QTRY_COMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 4")), 2);
        QCOMPARE(w.rs1()->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Sir"));
        QVERIFY(f->messages.shown().isEmpty());

        // The same item again: the message, nothing stored, the line dropped.
        QVERIFY(upisi(g, g->rowCount(), 1, 1));
        QTRY_COMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.last().text, QStringLiteral("Dupliranje artikala u asortimanu nije dozvoljeno"));
        QVERIFY(f->messages.last().style & MsgCritical);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 4")), 2);
        QCOMPARE(w.rs1()->recordCount(), 2);

        // An id Artikli lacks stays, with no code or name.
        QVERIFY(upisi(g, g->rowCount(), 1, 999));
        QTRY_COMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 4 AND Sifra = 999")), 1);
        QVERIFY(w.rs1()->value(QStringLiteral("Naziv")).toString().isEmpty());
    }

    // A line another workstation changed since the window read it, changed
    // here too by keys and left: the write is refused, the user is told
    // why, and the lines are read again as stored, nothing left pending.
    void aLineChangedMeanwhileIsToldAndReadAgain_data()
    {
        QTest::addColumn<bool>("dobavljaca");
        QTest::newRow("customer assortment") << false;
        QTest::newRow("supplier assortment") << true;
    }
    void aLineChangedMeanwhileIsToldAndReadAgain()
    {
        QFETCH(bool, dobavljaca);
        // Held by the common base so that everything after the setup is written once for both
        // windows. The pointer d is needed for the calls of the concrete type and owns nothing: w
        // takes the window before the first check, so a failed QVERIFY, which returns from the
        // test, does not leak it.
        std::unique_ptr<master::AsortimanForma> w;
        QString tabela, gde;
        if (dobavljaca) {
            auto* d = new frmAsortimanDobavljaca;
            w.reset(d);
            // The first opening creates the supplier tables, which the inserts below need. The
            // second one, after the inserts, brings the new lines into the window.
            QVERIFY(d->OtvoriAsortimane());
            // Two lines: the grid offers no new row to move to.
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Sifra, Naziv, Cena) "
                                              "VALUES (1, 2, 'Sir', 3)"),
                               QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Sifra, Naziv, Cena) "
                                              "VALUES (1, 5, 'Kvasac', 1)")}));
            QVERIFY(d->OtvoriAsortimane());
            tabela = QStringLiteral("AsortimanDobavljacSt");
            gde = QStringLiteral("AsortimanDobavljacId = 1 AND Sifra = 2");
        } else {
            QVERIFY(pet());
            auto* d = new frmAsortiman;
            w.reset(d);
            QVERIFY(d->UcitajAsortimane());
            QVERIFY(stani(d->rs0(), QStringLiteral("Asortiman"), 4));
            tabela = QStringLiteral("Asortiman");
            gde = QStringLiteral("Asortiman = 4 AND Sifra = 1");
        }
        // Keys are sent to the widget that has the focus, so the window must be shown and active
        // before the mouse and keyboard steps.
        w->resize(900, 600);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The lines' tab, by the mouse.
        QTabBar* kartice = w->tbsOpcije()->tabBar();
        QTest::mouseClick(kartice, Qt::LeftButton, {}, kartice->tabRect(1).center());
        QCoreApplication::processEvents();
        DataGrid* g = w->grdStavke();
        QVERIFY(g->isVisible());
        const int redova = g->rowCount();
        QCOMPARE(redova, dobavljaca ? 2 : 1);
        // The price column, by its field.
        int cena = -1;
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i)->dataField() == QLatin1String("Cena"))
                cena = i;
        QVERIFY(cena >= 0);
        // The change has to fall between the window's reading and the typing. In both cases the
        // window then holds the price 3, the table 6, and the user types 9, so the value found at
        // the end tells which of them won.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE %1 SET Cena = 6 WHERE %2").arg(tabela, gde)}));
        QTableView* v = g->view();
        // The line of item 2 (customer: item 1), wherever the list has it.
        int red = 0;
        for (int r = 0; r < redova; ++r)
            if (w->rs1()->valueAt(r, w->rs1()->fields().indexOf(QStringLiteral("Sifra"))).toInt() == (dobavljaca ? 2 : 1))
                red = r;
        const QModelIndex celija = v->model()->index(red, cena);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celija).center());
        QCoreApplication::processEvents();
        for (const QChar c : QStringLiteral("9"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        f->messages.clear();
        // Leaving the row is what triggers the write. Down works if there is a row below, or in
        // the customer grid, where the new line follows the last row. With two supplier lines and
        // red = 1 there is nothing below, so the key is Up.
        QTest::keyClick(QApplication::focusWidget(), red + 1 < redova || !dobavljaca ? Qt::Key_Down : Qt::Key_Up);
        const QString odbijeno =
            QStringLiteral("Izmena nije upisana: Zapis u tabeli %1 je u međuvremenu izmenio drugi korisnik.").arg(tabela);
        // The table's name as the server spells it.
        QTRY_VERIFY2(f->messages.texts().contains(odbijeno, Qt::CaseInsensitive),
                     qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->messages.shown().size(), 1);
        // The amount is compared as text with two decimals, so the number type a driver returns
        // does not matter. 6.00 means that the 9 was not written over the other user's change.
        QCOMPARE(MojModul::NzIznos(skalar(QStringLiteral("SELECT Cena FROM %1 WHERE %2").arg(tabela, gde))).toString(2),
                 QStringLiteral("6.00"));
        // The edit must be gone in both places that can hold it, the recordset and the grid.
        QCOMPARE(w->rs1()->editMode(), ado::EditMode::None);
        QVERIFY(!g->hasPendingLine());
        QCOMPARE(g->rowCount(), redova);
        // Read from the grid's view, not the table, to show that the lines on screen were
        // refreshed. They are sorted because the order of the lines is not under test: the
        // supplier case has Kvasac at 1.00 and Sir at 6.00.
        QStringList cene;
        for (int r = 0; r < redova; ++r)
            cene << MojModul::NzIznos(v->model()->index(r, cena).data(Qt::EditRole)).toString(2);
        cene.sort();
        QCOMPARE(cene, dobavljaca ? (QStringList{QStringLiteral("1.00"), QStringLiteral("6.00")}) : QStringList{QStringLiteral("6.00")});
    }

    void windowDeletesAHeaderOnlyOnYes()
    {
        QVERIFY(pet());
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        QVERIFY(stani(w.rs0(), QStringLiteral("Asortiman"), 3));
        f->messages.answer(MsgNo);
        w.Navigator()->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.last().title, QStringLiteral("Asortiman Proizvoda"));
        // The style is a set of flags, so the one bit is tested: the question must come with its
        // second button as the default.
        QVERIFY(f->messages.last().style & MsgDefaultButton2);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 3")), 3);
        f->messages.answer(MsgYes);
        // No reposition is needed before the second try: after a No the window still stands on
        // header 3.
        w.Navigator()->doAction(RecordNavigator::Delete);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman0 WHERE Asortiman = 3")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Asortiman WHERE Asortiman = 3")), 0);
    }

    void windowKeepsTheFocusInAnEmptyHeaderBox()
    {
        frmAsortiman w;
        QVERIFY(w.UcitajAsortimane());
        w.tbsOpcije()->setCurrentIndex(1);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Navigator()->doAction(RecordNavigator::AddNew);
        w.txtAsort(1)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.txtAsort(1));
        // The partner box is asked to take the focus while the name is empty, and the focus has to
        // come back to the name. The wait below allows for its return through the event loop.
        w.txtAsort(2)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.txtAsort(1));
        w.txtAsort(1)->setText(QStringLiteral("Novi"));
        w.txtAsort(2)->setFocus();
        // A focus that is sent back late would slip past an immediate check, so the events run for
        // a while first. A retrying comparison would not do here, as it passes at the first match.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), w.txtAsort(2));
        w.Navigator()->doAction(RecordNavigator::Cancel);
    }

    void registryOpensBothWindows()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Asortiman"), QStringLiteral("DROP TABLE Asortiman0")}));
        master::registrujForme();
        // Counts the visible top-level windows with exactly this object name, so frmAsortiman does
        // not count frmAsortimanDobavljaca as well.
        auto otvoreni = [](const char* ime) {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                n += w->objectName() == QLatin1String(ime) && w->isVisible();
            return n;
        };
        // The first opening makes the tables and shows nothing; the next one shows the window.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmAsortiman")).uspeh);
        QCOMPARE(otvoreni("frmAsortiman"), 0);
        QVERIFY(as::PostojeTabele(f->con()));
        QVERIFY(app::otvoriFormu(QStringLiteral("frmAsortiman")).uspeh);
        QCOMPARE(otvoreni("frmAsortiman"), 1);
        // Unlike the customer window, this one makes its tables and shows itself in the same
        // opening.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmAsortimanDobavljaca")).uspeh);
        QCOMPARE(otvoreni("frmAsortimanDobavljaca"), 1);
        QVERIFY(ad::PostojeTabele(f->con()));
        // The registry opened these windows and no local variable here holds them, so they are
        // closed by hand before cleanup() takes the fixture away. The shared start of the name
        // catches both kinds.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frmAsortiman")))
                w->close();
    }

    // ---- supplier assortments

    void supplierTablesAndCopyUnderTheNewIdentity()
    {
        QVERIFY(!ad::PostojeTabele(f->con()));
        QString why;
        QVERIFY2(ad::KreirajTabele(f->con(), why), qPrintable(why));
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM AsortimanDobavljac WHERE Id = 1 AND Partner = '0000'"))
                     .toString(),
                 QStringLiteral("Osnovni Asortiman"));
        // The header numbers are not given: the database assigns 2 and 3 after the stored 1, and
        // the lines refer to those numbers. The three lines of header 2 differ in what they leave
        // out, so the copy is tried with missing items, codes and amounts.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO AsortimanDobavljac (Naziv, Partner) VALUES ('Mlin ''A''', '0007')"),
             QStringLiteral("INSERT INTO AsortimanDobavljac (Naziv, Partner) VALUES ('Treci', '0008')"),
             QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Sifra, SifraKodDobavljaca, Naziv, "
                            "Barkod, Cena, CenaSaPdv, MPCena, Rabat, Tarifa, Jm, Pakovanje, Tezina) VALUES "
                            "(2, 1, 'M-1', 'Brasno T400', '3870000000017', 1.25, 1.46, 1.99, 5, 'P2', 'kg', 10, 1.5)"),
             QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Naziv, Cena) VALUES (2, 'Kvasac', 0.3)"),
             QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Sifra, Naziv, Tarifa, Jm) "
                            "VALUES (2, 2, 'Sir', '0', 'kg')"),
             QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Naziv) VALUES (3, 'Drugi')"),
             // The highest header goes: one above the highest left would reuse its number.
             QStringLiteral("DELETE FROM AsortimanDobavljac WHERE Id = 3")}));
        // Just the header was deleted, by plain SQL, so it is the tables themselves that remove
        // the lines, without help from the program's code.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = 3")), 0);
        // The Kvasac line was stored without a tariff, so P1 is the column's default.
        QCOMPARE(skalar(QStringLiteral("SELECT Tarifa FROM AsortimanDobavljacSt WHERE Naziv = 'Kvasac'")).toString(),
                 QStringLiteral("P1"));

        int novi = 0;
        QVERIFY2(ad::Kopiraj(f->con(), 2, &novi, why), qPrintable(why));
        // One above the highest header left would be 3. The database does not give that number out
        // again, so the copy is 4, and its lines must carry the number the header really received.
        QCOMPARE(novi, 4);
        QCOMPARE(skalar(QStringLiteral("SELECT Naziv FROM AsortimanDobavljac WHERE Id = 4")).toString(),
                 QStringLiteral("Mlin 'A'"));
        QVERIFY(skalar(QStringLiteral("SELECT Partner FROM AsortimanDobavljac WHERE Id = 4")).isNull());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = 4")), 3);
        // Eight columns copied; tariff and unit at their defaults, pack and weight empty.
        QCOMPARE(broj(QStringLiteral(
                     "SELECT COUNT(*) FROM AsortimanDobavljacSt a JOIN AsortimanDobavljacSt b ON b.Naziv = a.Naziv "
                     "AND COALESCE(b.Sifra, 0) = COALESCE(a.Sifra, 0) AND COALESCE(b.Barkod, '') = COALESCE(a.Barkod, '') "
                     "AND COALESCE(b.SifraKodDobavljaca, '') = COALESCE(a.SifraKodDobavljaca, '') "
                     "AND b.Cena = a.Cena AND COALESCE(b.CenaSaPdv, 0) = COALESCE(a.CenaSaPdv, 0) "
                     "AND COALESCE(b.MPCena, 0) = COALESCE(a.MPCena, 0) AND b.Rabat = a.Rabat "
                     "WHERE a.AsortimanDobavljacId = 2 AND b.AsortimanDobavljacId = 4")),
                 3);
        // The first source line has P2, kg, 10 and 1.5, so finding the defaults and the NULLs in
        // all three copies proves that these four columns are left out of the copying.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = 4 "
                                     "AND Tarifa = 'P1' AND Jm = 'kom' AND Pakovanje IS NULL AND Tezina IS NULL")),
                 3);

        // A copy whose lines cannot be written leaves no header behind.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE AsortimanDobavljacSt RENAME COLUMN Rabat TO Popust")}));
        // Reset because it still holds 4 from the copy that succeeded.
        novi = 0;
        QVERIFY(!ad::Kopiraj(f->con(), 2, &novi, why));
        QCOMPARE(novi, 0);
        // The three are headers 1, 2 and the earlier copy 4.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljac")), 3);
    }

    void supplierWindow()
    {
        frmAsortimanDobavljaca w;
        // The tables do not exist yet: this call makes them and still returns true with the first
        // header loaded.
        QVERIFY(w.OtvoriAsortimane());
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(w.rs0()->recordCount(), 1);
        QCOMPARE(w.txtAsort(1)->text(), QStringLiteral("Osnovni Asortiman"));
        QCOMPARE(w.txtAsort(2)->text(), QStringLiteral("0000"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Sifra, Naziv, Tarifa) "
                                          "VALUES (1, 2, 'Sir', 'P2')"),
                           QStringLiteral("INSERT INTO AsortimanDobavljacSt (AsortimanDobavljacId, Naziv) VALUES (1, 'Kvasac')")}));
        QVERIFY(w.OtvoriAsortimane());
        DataGrid* g = w.grdStavke();
        QCOMPARE(g->rowCount(), 2);
        QVERIFY(!g->allowAddNew());
        // Column 2 shows the item's code, although the line stores the id 2.
        QCOMPARE(g->viewModel()->index(0, 2).data().toString(), QStringLiteral("000200"));
        // Column 8 shows the name of the tariff instead of its code: P2 in the first line, and in
        // the second the default P1, since no tariff was given.
        QCOMPARE(g->viewModel()->index(0, 8).data().toString(), QStringLiteral("Niža stopa"));
        QCOMPARE(g->viewModel()->index(1, 8).data().toString(), QStringLiteral("Opšta stopa"));

        // A line whose header id is cleared gets the one shown back.
        QVERIFY(upisi(g, 1, 0, QVariant()));
        QVERIFY(upisi(g, 1, 4, QStringLiteral("Kvasac svezi")));
        QVERIFY2(g->commitRow(), qPrintable(w.rs1()->lastError().description + f->messages.texts().join(QStringLiteral("|"))));
        QCOMPARE(broj(QStringLiteral("SELECT AsortimanDobavljacId FROM AsortimanDobavljacSt WHERE Naziv = 'Kvasac svezi'")), 1);

        // Copy: the copy is shown, with its lines.
        f->messages.answer(MsgYes);
        w.KopirajAsortiman();
        // Header 1 is the stored one and no other was added, so the copy gets 2.
        QCOMPARE(w.tekuciAsortiman(), 2);
        QCOMPARE(w.txtAsort(1)->text(), QStringLiteral("Osnovni Asortiman"));
        QCOMPARE(w.rs1()->recordCount(), 2);

        // Delete: No keeps, Yes removes the lines with the header.
        f->messages.answer(MsgNo);
        w.Navigator()->doAction(RecordNavigator::Delete);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = 2")), 2);
        f->messages.answer(MsgYes);
        w.Navigator()->doAction(RecordNavigator::Delete);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljac WHERE Id = 2")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt WHERE AsortimanDobavljacId = 2")), 0);
        // The two lines left belong to header 1, the source of the copy, which the delete must not
        // touch.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljacSt")), 2);
    }

    // A header typed in the supplier list: Ctrl+S with the cell still in
    // its editor writes the row; one without its name is refused in words
    // and keeps what was typed until the name is given.
    void supplierHeaderTypedInTheListIsWrittenByCtrlS()
    {
        frmAsortimanDobavljaca w;
        QVERIFY(w.OtvoriAsortimane());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // This is the list of headers, not the grid of lines that grdStavke() gives.
        DataGrid* g = w.grid();
        QTableView* v = g->view();
        // Clicks at the cell's centre in viewport coordinates and lets the events run, so that the
        // focus has settled before the keys are sent.
        auto celija = [&](int red, int kolona) {
            const QModelIndex i = v->model()->index(red, kolona);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QCoreApplication::processEvents();
        };
        // Each key to the widget that has the keyboard: the first opens the editor.
        auto kucaj = [](const QString& tekst) {
            for (const QChar c : tekst)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        };
        auto ctrlS = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
        };
        QCOMPARE(g->rowCount(), 1);
        // There is one stored header in row 0, so row 1 is the new line. The partner in column 2
        // is typed first, to leave the name missing at the first save.
        celija(1, 2);
        kucaj(QStringLiteral("0007"));
        f->messages.clear();
        ctrlS();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Unesite naziv asortimana.")});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljac")), 1);
        QVERIFY(g->hasPendingLine());
        QCOMPARE(v->model()->index(1, 2).data().toString(), QStringLiteral("0007"));

        // The same pending row gets its name now, in column 1. The partner is not typed again, so
        // finding 0007 in the table below shows that the refusal kept it.
        celija(1, 1);
        kucaj(QStringLiteral("Mlin"));
        f->messages.clear();
        ctrlS();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(!g->hasPendingLine());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM AsortimanDobavljac")), 2);
        QCOMPARE(skalar(QStringLiteral("SELECT Partner FROM AsortimanDobavljac WHERE Naziv = 'Mlin'")).toString(),
                 QStringLiteral("0007"));
        // The list still stands on the header it wrote.
        QCOMPARE(w.rs0()->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Mlin"));
        // The database assigned the id during the write, so the recordset must have picked it up.
        // The lines hang on that number, which is why tekuciAsortiman() has to agree with it.
        QCOMPARE(w.rs0()->value(QStringLiteral("Id")).toInt(),
                 broj(QStringLiteral("SELECT Id FROM AsortimanDobavljac WHERE Naziv = 'Mlin'")));
        QCOMPARE(w.tekuciAsortiman(), w.rs0()->value(QStringLiteral("Id")).toInt());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// below it. Without that the meta-object code, by which Qt Test finds the slots, would be missing.
VRK_TEST_MAIN(TstAsortiman)
#include "tst_asortiman.moc"
