// The inventory book headless on both databases, driven as a user drives
// it: the opening on the detail page with the lists, the rights, an entry
// that locks the pages and asks before closing, the value rules and checks
// of the fields, inventory numbers, copies, the card and the movements, the
// code-list dialog and the print of the book.
#include "testsupport/TestMain.h"
#include "AssetsFixture.h"
#include "assets/AssetsServices.h"
#include "assets/register/frmOSGrupe.h"
#include "db/SchemaUpgrade.h"
#include "assets/register/frmOSSifarnik.h"
#include "core/registry/Forme.h"
#include "core/settings/IzvozniFolder.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmPrint.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"
#include "testsupport/TekstPdf.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using namespace vrk::assets;

namespace tst_frmossifarnik_detail {

using test::iznos;

using test::kadSePojavi;

} // namespace tst_frmossifarnik_detail

using namespace tst_frmossifarnik_detail;

// Most tests prepare rows with sredstvo() and izvrsi(), open the book with otvori() and work it by
// object names through dugme(), upisi() and tipka(). Results are read from three places: the
// window and its recordset, the fixture's messages and panel, and the database through jedan() or
// scalar(). Answers to questions are queued on the fixture before the click that raises the
// question.
class TstFrmOSSifarnik : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;
    // Becomes null when the window is destroyed, whoever destroys it. cleanup() relies on this
    // after a test has deleted the window, and printsFilteredBook() waits for it as the sign that
    // the window is gone.
    QPointer<frmOSSifarnik> w;

    // Finds a child by type and object name. Both must match, so a push button asked for as a tool
    // button is not found. The warning puts the name asked for in the log before null is returned.
    template <typename T = QWidget>
    T* c(const char* ime) const
    {
        T* x = w->findChild<T*>(QLatin1String(ime));
        if (!x)
            qWarning("no %s", ime);
        return x;
    }
    QLineEdit* e(const char* ime) const { return c<QLineEdit>(ime); }
    void otvori()
    {
        // PrikazOS() gives null when the book cannot be opened, as olderBookAtOpening() shows. The
        // wait for activation matters because the other helpers send keys to the focus widget, and
        // there is none while no window of the program is active.
        w = frmOSSifarnik::PrikazOS();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void dugme(const char* ime)
    {
        // Works for tool buttons such as cmdNovi, cmdIzmena, cmdUpis and cmdOdustani. The buttons
        // of type QPushButton, such as cmdPromet_2, are clicked directly in the tests.
        QTest::mouseClick(c<QToolButton>(ime), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Clicks into the field, types over its text and leaves it with Tab.
    void upisi(const char* polje, const QString& tekst)
    {
        QLineEdit* x = e(polje);
        // A message or dialog may have taken the activation, and a click gives a field the
        // keyboard focus only in an active window.
        if (!w->isActiveWindow()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        QTest::mouseClick(x, Qt::LeftButton);
        QCoreApplication::processEvents();
        // With the whole text selected the first typed character replaces it. An empty text has no
        // such character, so Delete removes the selection instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (tekst.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        else
            QTest::keyClicks(QApplication::focusWidget(), tekst);
        // Leaving the field is what sets off its checks and calculations. A refused value brings
        // the focus back, which is why the tests compare the focus widget after this call.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A key to the widget that has the focus.
    void tipka(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        // After a dialog the window becomes active again a moment later.
        if (!QApplication::focusWidget()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        // Read after the window is active again, so the key reaches the field that got its focus
        // back.
        QWidget* cilj = QApplication::focusWidget();
        QVERIFY(cilj);
        QTest::keyClick(cilj, k, m);
        QCoreApplication::processEvents();
    }
    // A double-click on the first row's second cell, as a mouse gives it.
    static void dvaput(QTableView* v)
    {
        // The rectangle is in viewport coordinates, so the events go to the viewport and not to
        // the view. The list needs at least one row, otherwise the index is invalid and the point
        // lies on no cell.
        const QPoint p = v->visualRect(v->model()->index(0, 1)).center();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    }
    QString tekst(const char* ime) const { return c<QLabel>(ime)->text(); }
    // Reads the current record of the window's own recordset. During an entry this is the value
    // not yet saved, while jedan() shows what the database already holds.
    QVariant polje(const char* kolona) const { return w->rs0()->value(QLatin1String(kolona)); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        if (!f->open(dialect)) {
            // Dropped before the skip, because QSKIP leaves init() at once. A false from open() is
            // taken as a PostgreSQL database that is not configured.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These two places are the 2 entries expected in cboObjekat. The place 1001 is used again
        // by the location tests and by the filter of the print test.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('000', 'Centrala')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Prodavnica 1001')")}));
    }
    void cleanup()
    {
        if (w) {
            // An open entry makes close() ask a question, and the answer No keeps the window open.
            // Cancelling first lets it close without one. The window is deleted before the fixture
            // is reset, so it is gone before the connection it works on.
            w->navigator()->cancelEdit();
            w->close();
            delete w;
        }
        f.reset();
    }

    // An empty book: the detail page, both values "0", every list filled.
    void opensOnDetails()
    {
        otvori();
        // The pages count from 0: 0 is the table, 1 the details, 2 the movements, 3 the card and 4
        // the service records. The other tests click the tabs by these numbers.
        QCOMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 1);
        QCOMPARE(tekst("lblOsnov"), QStringLiteral("0"));
        QCOMPARE(tekst("lblVrednost_0"), QStringLiteral("0"));
        QCOMPARE(c<QComboBox>("cboPg")->count(), 5);
        QVERIFY(c<QComboBox>("cboAmGrupa")->itemText(1).startsWith(QStringLiteral("001 Namještaj 12.5")));
        QCOMPARE(c<QComboBox>("cboGrupa")->count(), 1);
        QCOMPARE(c<QComboBox>("cboKonto")->count(), 10);
        QCOMPARE(c<QComboBox>("cboObjekat")->count(), 2);
        // No location was inserted by the test, yet the list has its first entry. With a place
        // that has no locations the list is empty instead, as codeFieldsAndLists() checks.
        QCOMPARE(c<QComboBox>("cboLokacija")->itemText(0), QStringLiteral("000 Zakednička lokacija"));
        QVERIFY(c<QWidget>("txtArt_1")->isVisibleTo(w));
        // The opening of an empty book must neither ask nor report anything.
        QVERIFY(f->messages.shown().isEmpty());
        // The table page shows the (empty) book.
        QTest::mouseClick(c<QTabWidget>("tbsOpcije")->tabBar(), Qt::LeftButton, {},
                          c<QTabWidget>("tbsOpcije")->tabBar()->tabRect(0).center());
        QVERIFY(c<DataGrid>("grid")->model());
    }

    // An older book without the lists: made at the opening, every asset in
    // group "000"; a list that cannot be made keeps the window shut.
    void olderBookAtOpening()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        // The asset loses its group and two list tables go away, so the opening has to make the
        // tables and also repair the row that was already there.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET GrupaKom = NULL"), QStringLiteral("DROP TABLE OSKomGrupa"),
                           QStringLiteral("DROP TABLE OSKonta")}));
        otvori();
        QCOMPARE(f->jedan(QStringLiteral("SELECT GrupaKom FROM Osn")), QStringLiteral("000"));
        QCOMPARE(c<QComboBox>("cboKonto")->count(), 10);
        w->close();
        // Deleting the window sets the pointer to null, so cleanup() has nothing to close if the
        // second opening is refused as expected.
        delete w;
        // A book whose register lacks the column the new commercial list sets.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSKomGrupa"), QStringLiteral("DROP TABLE OSPromet"),
                           QStringLiteral("DROP TABLE Osn"),
                           QStringLiteral("CREATE TABLE Osn (InvBroj VARCHAR(13) NOT NULL PRIMARY KEY, Naziv VARCHAR(50))")}));
        // Called directly and not through otvori(), which would fail on the null that is the right
        // result here.
        QVERIFY(!frmOSSifarnik::PrikazOS());
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
        QVERIFY(f->messages.texts().first().contains(QStringLiteral("Nije moguće otvoriti Knjigu inventara")));
        // The failed opening must leave no half-made list behind. A table that stayed without its
        // step on the register would look finished at the next opening.
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSKomGrupa"), db::RelationKind::Table));
    }

    void rights_data()
    {
        // The column najvisi is the highest level that the check grants. Level 2 is enough to add
        // but not to change or delete, and level 4 is enough for all three. The superuser row
        // grants level 0, so its "111" can come from the flag alone.
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<int>("najvisi");
        QTest::addColumn<QString>("dozvole");  // delete, change, add
        QTest::newRow("superuser") << true << 0 << QStringLiteral("111");
        QTest::newRow("level 2") << false << 2 << QStringLiteral("001");
        QTest::newRow("level 4") << false << 4 << QStringLiteral("111");
    }
    void rights()
    {
        QFETCH(bool, superuser);
        QFETCH(int, najvisi);
        QFETCH(QString, dozvole);
        app::prava().PravoSuperuser = superuser;
        // Grants a request for "FinOS" up to the given level: with 2, levels 1 and 2 pass and 3 is
        // refused. Set before the opening, because the navigator's switches are read right after
        // it. The level is captured by value, so the function does not depend on the life of this
        // local variable.
        app::postaviProveruPrava([najvisi](const QString& k, int n) { return k == QLatin1String("FinOS") && n <= najvisi; });
        otvori();
        RecordNavigator* nav = w->navigator();
        // Each bool becomes "0" or "1", joined in the order delete, change, add. A user who may
        // only add gives 0, 0, 1 and so "001".
        QCOMPARE(QString::number(nav->allowDelete()) + QString::number(nav->allowUpdate()) + QString::number(nav->allowAdd()),
                 dozvole);
    }

    // During an entry the pages and the copy switch are locked; closing
    // then asks, No keeps the entry and gives the navigator the focus.
    void entryLocksAndCloseAsks()
    {
        otvori();
        // Queued before the click, because cmdNovi asks for the inventory number while the click
        // is being handled.
        f->messages.answerText(QStringLiteral("000001"));
        dugme("cmdNovi");
        QVERIFY(!c<QTabWidget>("tbsOpcije")->tabBar()->isEnabled());
        QVERIFY(!c<QCheckBox>("chkKopi")->isEnabled());
        f->messages.answer(MsgNo);
        w->close();
        // The pointer is tested first, since a window that had closed could already be destroyed
        // and isVisible() would be called on null.
        QVERIFY(w && w->isVisible());
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Morate zaključiti unos")));
        // The second button is the default, which is No: a hasty Enter keeps the entry.
        QCOMPARE(f->messages.last().style, int(MsgYesNo | MsgQuestion | MsgDefaultButton2));
        QCOMPARE(w->navigator()->formMode(), int(RecordNavigator::EntryMode));
        // Cancelling ends the entry, and both locks must go with it; otherwise the user could not
        // leave the page any more.
        dugme("cmdOdustani");
        QVERIFY(c<QTabWidget>("tbsOpcije")->tabBar()->isEnabled());
        QVERIFY(c<QCheckBox>("chkKopi")->isEnabled());
    }

    // A new asset typed in: the proposed number, the purchase value from
    // the price, the base and present value, the months from the years,
    // the refused date and name, and what lands in the book.
    void newAssetValueRules()
    {
        otvori();
        f->messages.answerText(QStringLiteral("000001"));
        dugme("cmdNovi");
        QCOMPARE(f->messages.last().text, QStringLiteral("Novi inventarski broj počinje od broja"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Knjiga inventara"));
        QCOMPARE(e("txtSifra")->text(), QStringLiteral("000001"));
        upisi("txtNaziv", QStringLiteral("Radni sto"));
        upisi("txtArt_9", QStringLiteral("2"));
        upisi("txtCena_1", QStringLiteral("1250.50"));
        // Quantity times price: 2 × 1250.50 = 2501.00.
        QCOMPARE(iznos(polje("NabavnaVr")), QStringLiteral("2501.00"));
        // The field may show a decimal comma, depending on the locale, so the comma is turned into
        // a point before comparing.
        QCOMPARE(e("txtCena_4")->text().replace(u',', u'.'), QStringLiteral("2501.00"));
        // A later change of quantity leaves the purchase value alone; 3 × 1250.50 would have given
        // 3751.50. The calculation belongs to the price field, so the price has to be left again
        // to bring it about.
        upisi("txtArt_9", QStringLiteral("3"));
        QCOMPARE(iznos(polje("NabavnaVr")), QStringLiteral("2501.00"));
        upisi("txtArt_9", QStringLiteral("1"));
        upisi("txtCena_1", QStringLiteral("1000"));
        upisi("txtCena_6", QStringLiteral("200"));
        upisi("txtCena_0", QStringLiteral("100"));
        upisi("txtCena_2", QStringLiteral("300"));
        // The price is typed once more so that its rule runs with the three other amounts in
        // place. The expected figures fit 1000 + 200 - 100 = 1100 for the base and 1000 + 200 -
        // 300 = 900 for the present value.
        upisi("txtCena_1", QStringLiteral("1000"));
        QCOMPARE(tekst("lblOsnov"), QStringLiteral("1100.00"));
        QCOMPARE(tekst("lblVrednost_0"), QStringLiteral("900.00"));
        upisi("txtArt_10", QStringLiteral("5"));
        // Five years give 5 × 12 = 60 months. After 48 has been typed into the months, six years
        // do not turn it into 72, and 48 is also what the book holds after the save.
        QCOMPARE(polje("VijekMjeseci").toInt(), 60);
        upisi("txtArt_1", QStringLiteral("48"));
        upisi("txtArt_10", QStringLiteral("6"));
        QCOMPARE(polje("VijekMjeseci").toInt(), 48);
        // February has no 31st day. The refusal appears on the panel and not in a message box, and
        // the focus goes back to the field.
        upisi("txtArt_6", QStringLiteral("31.02.2024"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Morate uneti ispravan datum!!!"));
        QCOMPARE(QApplication::focusWidget(), e("txtArt_6"));
        upisi("txtArt_6", QStringLiteral("15.03.2024"));
        // An emptied date is refused as well: the focus must not move on.
        upisi("txtArt_3", QString());
        QCOMPARE(QApplication::focusWidget(), e("txtArt_3"));
        upisi("txtArt_3", QStringLiteral("16.03.2024"));
        // Two spaces count as no name, so the check has to look past blanks.
        upisi("txtNaziv", QStringLiteral("  "));
        QCOMPARE(f->panel.tekst, QStringLiteral("Naziv artikla se mora uneti"));
        QCOMPARE(QApplication::focusWidget(), e("txtNaziv"));
        upisi("txtNaziv", QStringLiteral("Radni sto"));
        dugme("cmdUpis");
        // Back in browse mode means the save went through; a refused save would stay in the entry.
        QCOMPARE(w->navigator()->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv FROM Osn WHERE InvBroj = '000001'")), QStringLiteral("Radni sto"));
        QCOMPARE(iznos(f->con().scalar(QStringLiteral("SELECT NabavnaVr FROM Osn"))), QStringLiteral("1000.00"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT VijekMjeseci FROM Osn")), QStringLiteral("48"));
        // Browsing: the book's purchase value, the investment left out.
        QCOMPARE(tekst("lblOsnov"), QStringLiteral("900.00"));
        // The 200 counted during the entry drops out of both figures: 1100 becomes 900 and 900
        // becomes 700.
        QCOMPARE(tekst("lblVrednost_0"), QStringLiteral("700.00"));
    }

    // Typing a code selects its entry (1, not 12); clearing clears it; a
    // choice in the list while browsing writes nothing.
    void codeFieldsAndLists()
    {
        // Code 12 begins with the digit of code 1. Without this row the test could not tell an
        // exact match from a match on the beginning.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa) VALUES (12, 'XII', 3)")}));
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        otvori();
        dugme("cmdIzmena");
        upisi("txtPg_1", QStringLiteral("1"));
        QVERIFY(c<QComboBox>("cboPg")->currentText().startsWith(QStringLiteral("1 I Grupa 5")));
        upisi("txtPg_1", QString());
        QCOMPARE(c<QComboBox>("cboPg")->currentIndex(), -1);
        // The list follows the typed place, and 1001 has no locations here, so it becomes empty.
        upisi("txtPg_4", QStringLiteral("1001"));
        QCOMPARE(c<QComboBox>("cboLokacija")->count(), 0);
        dugme("cmdOdustani");
        QComboBox* pg = c<QComboBox>("cboPg");
        // The entry was cancelled above, so the key changes the choice in the list while the
        // window only browses.
        pg->setFocus();
        QTest::keyClick(pg, Qt::Key_Down);
        // NULL and 0 both count as no group; COALESCE makes them read alike on both databases.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COALESCE(Grupa, 0) FROM Osn")), QStringLiteral("0"));
        QVERIFY(polje("Grupa").isNull() || polje("Grupa").toInt() == 0);
    }

    void inventoryNumbers()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000123"), QStringLiteral("Sto")));
        QVERIFY(f->sredstvo(QStringLiteral("05"), QStringLiteral("Stolica")));
        otvori();
        // The false stands for a cancelled prompt. The entry starts all the same, with the number
        // left empty for the user to type.
        f->messages.answerText(QString(), false);
        dugme("cmdNovi");
        QCOMPARE(e("txtSifra")->text(), QString());
        upisi("txtSifra", QString());
        QCOMPARE(f->panel.tekst, QStringLiteral("Morate uneti inventarski broj"));
        QCOMPARE(QApplication::focusWidget(), e("txtSifra"));
        // A number already in the book is refused as soon as the field is left, long before a
        // save. This refusal comes as a message box, while the empty number is reported on the
        // panel.
        upisi("txtSifra", QStringLiteral("000123"));
        QCOMPARE(f->messages.last().text, QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"));
        QCOMPARE(QApplication::focusWidget(), e("txtSifra"));
        dugme("cmdOdustani");
        f->messages.answerText(QStringLiteral("000006"));
        dugme("cmdNovi");
        QCOMPARE(f->messages.last().text, QStringLiteral("Novi inventarski broj počinje od broja"));
        QCOMPARE(e("txtSifra")->text(), QStringLiteral("000006"));
    }

    void copies_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("zauzet");
        QTest::addColumn<QStringList>("brojevi");
        QTest::addColumn<QString>("poruka");
        // The expected rows are written as number|quantity. Yes splits quantity 3 into three
        // assets of quantity 1 with numbers in sequence; No keeps one asset of quantity 3. When
        // 000042 is taken, nothing is split: 000041 keeps its 3 and the older asset its 1.
        QTest::newRow("yes") << int(MsgYes) << QString()
                             << QStringList{QStringLiteral("000041|1"), QStringLiteral("000042|1"), QStringLiteral("000043|1")}
                             << QString();
        QTest::newRow("no") << int(MsgNo) << QString() << QStringList{QStringLiteral("000041|3")} << QString();
        QTest::newRow("taken") << int(MsgYes) << QStringLiteral("000042")
                               << QStringList{QStringLiteral("000041|3"), QStringLiteral("000042|1")}
                               << QStringLiteral("Inventarski broj 000042 već postoji");
    }
    void copies()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, zauzet);
        QFETCH(QStringList, brojevi);
        QFETCH(QString, poruka);
        // Entered before the window opens, so the number is already taken when the copies are
        // made.
        if (!zauzet.isEmpty())
            QVERIFY(f->sredstvo(zauzet, QStringLiteral("Zauzet")));
        otvori();
        f->messages.answerText(QStringLiteral("000041"));
        dugme("cmdNovi");
        upisi("txtNaziv", QStringLiteral("Stolica"));
        upisi("txtArt_9", QStringLiteral("3"));
        upisi("txtCena_1", QStringLiteral("80.5"));
        upisi("txtArt_6", QStringLiteral("01.03.2024"));
        upisi("txtArt_3", QStringLiteral("01.03.2024"));
        // Queued before the save, because the question about the copies is asked while cmdUpis is
        // being handled.
        f->messages.answer(odgovor);
        dugme("cmdUpis");
        // Searched in the whole list and not read as the last message, since in the "taken" case
        // another message follows the question.
        const int i = f->messages.texts().indexOf(QStringLiteral("Da kreiram 3 inventarskih brojeva sa istim podacima?"));
        QVERIFY(i >= 0);
        if (!poruka.isEmpty())
            QCOMPARE(f->messages.last().text, poruka);
        ado::Recordset rs;
        // Sorted by number, so the rows come in the same order on both databases.
        QVERIFY(rs.open(QStringLiteral("SELECT InvBroj, Kolicina, NabavnaVr FROM Osn ORDER BY InvBroj"), f->con()));
        QStringList t;
        for (; !rs.eof(); rs.moveNext())
            t << rs.value(0).toString() + u'|' + rs.value(1).toString();
        QCOMPARE(t, brojevi);
        if (odgovor == MsgYes && zauzet.isEmpty()) {
            // Each copy carries the value of one piece: 3 × 80.50 = 241.50. Copies that kept the
            // value of the whole entry would give three times as much.
            QCOMPARE(iznos(f->con().scalar(QStringLiteral("SELECT SUM(NabavnaVr) FROM Osn"))), QStringLiteral("241.50"));
            // The open window must see the copies too, without being opened again.
            QCOMPARE(w->rs0()->recordCount(), 3);
        }
    }

    // A new asset with "Kopiraj" takes the current one whole, then its number.
    void copyRow()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000007"), QStringLiteral("Laptop"), QStringLiteral("2024-01-10"), 2,
                            QStringLiteral("900")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Konto = '1450', Grupa = 3, Partner = 'P1', GrupaKom = '000'")}));
        otvori();
        // Switches copying on; the same click further down switches it off. With it on, the new
        // asset takes name, account and quantity 2 from the current one, and only the number comes
        // from the prompt.
        QTest::mouseClick(c<QCheckBox>("chkKopi"), Qt::LeftButton);
        f->messages.answerText(QStringLiteral("000008"));
        dugme("cmdNovi");
        QCOMPARE(e("txtNaziv")->text(), QStringLiteral("Laptop"));
        QCOMPARE(e("txtSifra")->text(), QStringLiteral("000008"));
        QCOMPARE(e("txtPg_3")->text(), QStringLiteral("1450"));
        QCOMPARE(e("txtArt_9")->text(), QStringLiteral("2"));
        dugme("cmdOdustani");
        QTest::mouseClick(c<QCheckBox>("chkKopi"), Qt::LeftButton);
        f->messages.answerText(QStringLiteral("000008"));
        dugme("cmdNovi");
        // With copying off the name is empty and the quantity is 1. The tax group, the partner and
        // the commercial group still come from the asset that was shown, which saves typing when
        // similar assets are entered one after another.
        QCOMPARE(e("txtNaziv")->text(), QString());
        QCOMPARE(e("txtPg_1")->text(), QStringLiteral("3"));
        QCOMPARE(e("txtArt_2")->text(), QStringLiteral("P1"));
        QCOMPARE(e("txtPg_0")->text(), QStringLiteral("000"));
        QCOMPARE(e("txtArt_9")->text(), QStringLiteral("1"));
    }

    // The card page of an earlier year's asset; the movement page of a book
    // without OSPromet: made, empty, left through "Zatvori".
    void cardAndMovements()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000007"), QStringLiteral("Kombi"), QStringLiteral("2022-05-04"), 1,
                            QStringLiteral("20000")));
        // The card shows this text as NazivFirme, so the name there comes from the asset's own
        // row; no partner is entered in this test.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Dobavljac = 'Auto d.o.o.'")}));
        otvori();
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(3).center());
        DataGrid* kartica = c<DataGrid>("grdKartica");
        QCOMPARE(kartica->caption(), QStringLiteral("Kartica OS: 000007 Kombi"));
        // One row without any movement in OSPromet: the activation is taken from the asset itself.
        QCOMPARE(w->rsKartica()->recordCount(), 1);
        QCOMPARE(w->rsKartica()->value(QStringLiteral("Promena")).toString(), QStringLiteral("Aktiviranje"));
        QCOMPARE(w->rsKartica()->value(QStringLiteral("NazivFirme")).toString(), QStringLiteral("Auto d.o.o."));
        // Dropped while the window is open, so it is entering the movement page that has to make
        // the table, not the opening of the book.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet")}));
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(2).center());
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("OSPromet"), db::RelationKind::Table));
        QVERIFY(c<DataGrid>("grdPromet")->isEnabled());
        QCOMPARE(w->rsPromet()->recordCount(), 0);
        // The tabs stay locked while the movements are open; Escape is the way back. It disables
        // the grid again, shows the details and frees the tabs.
        QVERIFY(!c<QTabWidget>("tbsOpcije")->tabBar()->isEnabled());
        QCOMPARE(tekst("lblProm_0"), QStringLiteral("000007"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
        QVERIFY(!c<DataGrid>("grdPromet")->isEnabled());
        QCOMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 1);
        QVERIFY(c<QTabWidget>("tbsOpcije")->tabBar()->isEnabled());
    }

    // The pickers: the locations of the asset's place only, a new row of
    // that place; the tax group handed back; "Izlaz (esc)" writes nothing;
    // no place, no location list.
    void pickers()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES ('1001', '01', 'Kancelarija')"),
                           QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES ('1001', '02', 'Magacin')")}));
        otvori();
        // The lists may write into the asset only during a change, so the entry is started before
        // the first picker.
        dugme("cmdIzmena");
        // No place yet.
        QTest::mouseClick(e("txtPg_5"), Qt::LeftButton);
        // Down opens the list for the field. Without a place a message comes instead of the
        // dialog, so no handler has been prepared for this key.
        tipka(Qt::Key_Down);
        QCOMPARE(f->messages.last().text, QStringLiteral("Morate uneti objekat za koji želite prikaz lokacija"));
        upisi("txtPg_4", QStringLiteral("1001"));
        QCOMPARE(c<QComboBox>("cboLokacija")->count(), 2);
        int redova = -1;
        // Set before the key, because the dialog is worked while tipka() is still running; the
        // count and the chosen value are read right after it.
        kadSePojavi<frmOSGrupe>([&redova](frmOSGrupe* d) {
            redova = int(d->rs0()->recordCount());
            d->rs0()->moveLast();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton_0")), Qt::LeftButton);
        });
        QTest::mouseClick(e("txtPg_5"), Qt::LeftButton);
        tipka(Qt::Key_Down);
        QCOMPARE(redova, 2);
        // The dialog stood on the second row, so "02" is handed back. It must reach both the
        // record and the field.
        QCOMPARE(polje("Lokacija").toString(), QStringLiteral("02"));
        QCOMPARE(e("txtPg_5")->text(), QStringLiteral("02"));
        // The position is moved before Escape, so the test shows that leaving this way ignores it:
        // the group stays NULL.
        kadSePojavi<frmOSGrupe>([](frmOSGrupe* d) {
            d->rs0()->moveLast();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(e("txtPg_1"), Qt::LeftButton);
        tipka(Qt::Key_Down);
        QVERIFY(polje("Grupa").isNull());
        kadSePojavi<frmOSGrupe>([](frmOSGrupe* d) {
            d->rs0()->moveFirst();
            d->rs0()->moveNext();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton_0")), Qt::LeftButton);
        });
        // The plus key of the numeric keypad opens the list just as Down does. The dialog stands
        // on the second row, which is group 2.
        tipka(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(polje("Grupa").toInt(), 2);
        QCOMPARE(e("txtPg_1")->text(), QStringLiteral("2"));
        dugme("cmdUpis");
        // The three codes are joined in SQL, so one comparison shows that all of them were saved.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Grupa || '/' || Objekat || '/' || Lokacija FROM Osn")),
                 QStringLiteral("2/1001/02"));
    }

    // The dialog itself: a list named in lower case, a place's locations
    // and a new row of that place, the edit switch and its colours, an
    // empty list that hands nothing back.
    void codeListDialog()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES ('1001', '01', 'Kancelarija')")}));
        {
            frmOSGrupe d;
            // Otvori() fills the dialog without running it, so its grid and title can be read
            // directly. Names are accepted in either case: "oskonta" here and "OSLOKACIJE" below.
            QVERIFY(d.Otvori(QStringLiteral("oskonta")));
            QCOMPARE(d.windowTitle(), QStringLiteral("Konta nabavne vrijednosti OS"));
            QCOMPARE(d.grid()->columnCount(), 2);
            QCOMPARE(d.grid()->column(1)->caption(), QStringLiteral("Naziv"));
        }
        {
            frmOSGrupe d;
            QVERIFY(d.Otvori(QStringLiteral("OSLOKACIJE"), QStringLiteral("1001")));
            QCOMPARE(d.windowTitle(), QStringLiteral("Lokacije za popisno mjesto 1001"));
            QCOMPARE(d.rs0()->recordCount(), 1);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKButton_1")), Qt::LeftButton);
            // The mask removes the alpha byte that rgb() keeps on top: 0xFFFFFFFF becomes
            // 0xFFFFFF. The first click on the switch gives white and the second 0xFFFFC0, the
            // state in which the new row below is typed.
            QCOMPARE(d.grid()->view()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xFFFFFFu);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKButton_1")), Qt::LeftButton);
            QCOMPARE(d.grid()->view()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xFFFFC0u);
            // A new row typed at the end of the grid.
            QTableView* v = d.grid()->view();
            v->setFocus();
            // Ctrl+End goes to the last cell, Down to the add row and Home to its first column,
            // where F2 opens the editor. Tab carries on in the next column, Return closes that
            // editor, and Up leaves the row, which saves it.
            QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(v, Qt::Key_Down);
            QTest::keyClick(v, Qt::Key_Home);
            QTest::keyClick(v, Qt::Key_F2);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("09"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Arhiva"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(v, Qt::Key_Up);
            QCoreApplication::processEvents();
            // The place was never typed; the dialog adds the one it was opened for, otherwise the
            // new location would belong to no place.
            QCOMPARE(f->jedan(QStringLiteral("SELECT Objekat FROM OsLokacije WHERE Lokacija = '09'")), QStringLiteral("1001"));
        }
        {
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM OSKomGrupa")}));
            frmOSGrupe d;
            // OKButton_0 on an empty list has nothing to hand back and must leave the dialog open;
            // OKButton_2 then closes it. Without that second click Prikaz() would not return.
            kadSePojavi<frmOSGrupe>([](frmOSGrupe* x) {
                QTest::mouseClick(x->findChild<QPushButton*>(QStringLiteral("OKButton_0")), Qt::LeftButton);
                QVERIFY(x->isVisible());
                QTest::mouseClick(x->findChild<QPushButton*>(QStringLiteral("OKButton_2")), Qt::LeftButton);
            });
            d.Prikaz(QStringLiteral("OSKOMGRUPA"));
            // These three values are how a caller sees that nothing was chosen.
            QVERIFY(!d.bIzabrano);
            QCOMPARE(d.Tip, -1);
            QVERIFY(d.sTip.isEmpty());
        }
    }

    // The supplier's code fills the supplier's name; F4 opens the partner
    // search only during an entry; the service page opens the service
    // records of the shown asset and comes back to the details.
    void supplierSearchAndService()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Sto")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('P1', 'Drvo', 'Bar')")}));
        QVariantList servis;
        int pretraga = 0;
        // Both forms are replaced by functions that record the call, so no real window opens. The
        // modal flag is appended to the arguments, which makes the expected list the asset number
        // followed by true.
        app::registrujFormu(QStringLiteral("frmOSServis"), [&servis](const QVariantList& a, bool modalno) {
            servis = a;
            servis << modalno;
            return app::Ishod::ok();
        });
        app::registrujFormu(QStringLiteral("Partner.Trazi"), [&pretraga](const QVariantList&, bool) {
            ++pretraga;
            return app::Ishod::ok();
        });
        otvori();
        QTest::mouseClick(e("txtNaziv"), Qt::LeftButton);
        // While browsing, F4 must do nothing: the counter stays at 0 and goes to 1 only after the
        // change has started.
        tipka(Qt::Key_F4);
        QCOMPARE(pretraga, 0);
        dugme("cmdIzmena");
        QTest::mouseClick(e("txtArt_2"), Qt::LeftButton);
        tipka(Qt::Key_F4);
        QCOMPARE(pretraga, 1);
        // The name is put together from the partner's name and town, "Drvo" and "Bar".
        upisi("txtArt_2", QStringLiteral("P1"));
        QCOMPARE(e("txtArt_7")->text(), QStringLiteral("Drvo - Bar"));
        // A code without a partner leaves the name as it stands, and that text is what the save
        // writes to Dobavljac.
        upisi("txtArt_2", QStringLiteral("NEMA"));
        QCOMPARE(e("txtArt_7")->text(), QStringLiteral("Drvo - Bar"));
        dugme("cmdUpis");
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dobavljac FROM Osn")), QStringLiteral("Drvo - Bar"));
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(4).center());
        QCOMPARE(servis, (QVariantList{QStringLiteral("000001"), true}));
        QCOMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 1);
        // The functions refer to variables of this test, so their names are taken out before those
        // variables end.
        app::odjaviFormu(QStringLiteral("frmOSServis"));
        app::odjaviFormu(QStringLiteral("Partner.Trazi"));
    }

    // The movement view follows the current asset; "Sve promene" lists
    // every asset's movements but depreciation, of the year or of all
    // years; a resize shows the details with the tabs usable again.
    void movementView()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("A")));
        QVERIFY(f->sredstvo(QStringLiteral("000002"), QStringLiteral("B")));
        // Three movements chosen for the filters: asset 000002 in 2023, asset 000001 in 2024, and
        // a depreciation of 000001 in 2024 with the code 100.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum) VALUES "
                                          "(1, 1, '000002', 1, '2023-06-01')"),
                           QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum) VALUES "
                                          "(1, 2, '000001', 1, '2024-06-01')"),
                           QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum) VALUES "
                                          "(2, 1, '000001', 100, '2024-06-30')")}));
        otvori();
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(2).center());
        // The view of one asset includes its depreciation, hence 2 for 000001.
        QCOMPARE(w->rsPromet()->recordCount(), 2);
        DataGrid* g = c<DataGrid>("grdPromet");
        // The click makes the first row current, since text() of a column speaks for the current
        // row. The code 1 is shown there by its name.
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                          g->view()->visualRect(g->view()->model()->index(0, 1)).center());
        QCOMPARE(g->column(1)->text(), QStringLiteral("Aktiviranje"));
        dugme("cmdSledeci");
        QCOMPARE(w->rsPromet()->recordCount(), 1);
        QCOMPARE(tekst("lblProm_0"), QStringLiteral("000002"));
        QTest::mouseClick(c<QPushButton>("cmdPromet_2"), Qt::LeftButton);
        // Of the three rows the depreciation falls out by its kind and the one of 2023 by its
        // year, which leaves the row of 000001.
        QCOMPARE(w->rsPromet()->recordCount(), 1);
        QCOMPARE(w->rsPromet()->value(QStringLiteral("InvBroj")).toString(), QStringLiteral("000001"));
        QTest::mouseClick(c<QCheckBox>("chkGodina"), Qt::LeftButton);
        // The year switch alone does not read again; the list is asked for a second time. Now both
        // activations appear, the one of 2023 first.
        QTest::mouseClick(c<QPushButton>("cmdPromet_2"), Qt::LeftButton);
        QCOMPARE(w->rsPromet()->recordCount(), 2);
        QCOMPARE(w->rsPromet()->value(QStringLiteral("InvBroj")).toString(), QStringLiteral("000002"));
        w->resize(w->width() - 40, w->height() - 40);
        QCoreApplication::processEvents();
        // Tried repeatedly, because the window may handle the new size only in a later round of
        // events.
        QTRY_VERIFY(tabovi->isEnabled());
        QCOMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 1);
        // This attribute marks a widget disabled by its own setEnabled(false), so it tells the
        // grid's own state from that of a disabled parent.
        QVERIFY(!g->testAttribute(Qt::WA_ForceDisabled));
    }

    // Focus paints a field and shows its hint; the list switches to direct
    // editing on a double-click; a number saved meanwhile by another
    // workstation is refused at the save.
    void focusListEditingAndDuplicateAtSave()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("A")));
        otvori();
        dugme("cmdIzmena");
        QTest::mouseClick(e("txtPg_2"), Qt::LeftButton);
        // &HFFFF00 in the blue-green-red order of its colour codes.
        QCOMPARE(e("txtPg_2")->palette().color(QPalette::Base), QColor(0, 255, 255));
        QVERIFY(c<QLabel>("lblTipSifre")->isVisible());
        QTest::mouseClick(e("txtCena_2"), Qt::LeftButton);
        // Leaving the field takes its colour back, and its hint gives way to the one of the field
        // entered.
        QCOMPARE(e("txtPg_2")->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(!c<QLabel>("lblTipSifre")->isVisible());
        QVERIFY(c<QLabel>("lblTipAmort")->isVisible());
        dugme("cmdOdustani");
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(0).center());
        DataGrid* g = c<DataGrid>("grid");
        QTableView* v = g->view();
        // The double-click is a switch: the first one allows changes in the table and says so in
        // the title, the second one takes both back.
        dvaput(v);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sredstva - dozvoljene izmene direktno u tabeli"));
        QVERIFY(g->allowUpdate());
        dvaput(v);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sredstva"));
        // Ctrl+F in the list: the shared grid tool takes the book and shows its filter bar.
        clsGrid::registruj();
        v->setFocus();
        QTest::keyClick(v, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(MojModulGrid::cGrid());
        // The pointers are compared: the tool has to work on the window's own recordset, so that a
        // filter set in the list also moves the details and the print.
        QCOMPARE(MojModulGrid::cGrid()->rsGrid(), w->rs0());
        QVERIFY(g->filterBar());
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
        f->messages.answerText(QStringLiteral("000002"));
        dugme("cmdNovi");
        upisi("txtNaziv", QStringLiteral("Drugi"));
        // Written past the window, after 000002 had been accepted as free. The check made when the
        // number was entered can no longer help, so the save has to make it again.
        QVERIFY(f->sredstvo(QStringLiteral("000002"), QStringLiteral("Sa druge stanice")));
        dugme("cmdUpis");
        QCOMPARE(f->messages.last().text, QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"));
        // The row of the other workstation must survive unchanged.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv FROM Osn WHERE InvBroj = '000002'")),
                 QStringLiteral("Sa druge stanice"));
    }

    // A register without the months column hides the months and end fields.
    void withoutMonthsColumn()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OSPromet"), QStringLiteral("DROP TABLE Osn"),
                           QStringLiteral("CREATE TABLE Osn (InvBroj VARCHAR(13) NOT NULL PRIMARY KEY, Naziv VARCHAR(50), "
                                          "Grupa INTEGER, GrupaKom VARCHAR(6), VijekGodina INTEGER)")}));
        otvori();
        // isVisibleTo() asks whether the field would show once the window does, so the result does
        // not depend on the page being on the screen. The years field stays, since its column is
        // still there.
        QVERIFY(!c<QWidget>("txtArt_1")->isVisibleTo(w));
        QVERIFY(!c<QWidget>("txtArt_4")->isVisibleTo(w));
        QVERIFY(c<QWidget>("txtArt_10")->isVisibleTo(w));
    }

    // The fixed-asset menu reaches the book by its name; saving a changed
    // asset of quantity 4 asks nothing; the terminal and spreadsheet buttons
    // name the count's functions, which say they are not in this version.
    void menuOpensTheBook()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Regal"), QStringLiteral("2024-01-02"), 4));
        // Registers the forms under their names, so the book can be opened by name as the menu
        // does.
        assets::registruj();
        QVERIFY(app::otvoriFormu(QStringLiteral("frmOSSifarnik")).uspeh);
        // Opening by name returns only success or failure, so the window is looked for among the
        // visible top-level windows and kept for the helpers and cleanup().
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmOSSifarnik*>(t); x && x->isVisible())
                w = x;
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        dugme("cmdIzmena");
        upisi("txtNaziv", QStringLiteral("Regal 2"));
        // The question about splitting belongs to new assets, as in copies(). A changed one is
        // saved with its quantity 4 and no message.
        dugme("cmdUpis");
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naziv || '/' || Kolicina FROM Osn")), QStringLiteral("Regal 2/4"));
        // The two hand-overs before a count ask first.
        f->messages.answer(MsgNo);
        QTest::mouseClick(c<QPushButton>("cmdUnitek"), Qt::LeftButton);
        QCOMPARE(f->messages.last().text, QStringLiteral("Slanje podataka na terminal za pravljenje popisa"));
        f->messages.answer(MsgNo);
        QTest::mouseClick(c<QPushButton>("cmdExcel"), Qt::LeftButton);
        // One question for each of the two buttons; after No nothing more may follow.
        QCOMPARE(f->messages.shown().size(), 2);
        QCOMPARE(f->messages.last().text, QStringLiteral("Export podataka u Excel tabelu za pravljenje popisa"));
        for (const char* ime : {"frmOSSifarnik", "frmOSDok", "frmOSPopis", "frmOSServis", "frmOSSifarnik.PosaljiNaTerminalOS",
                                "frmOSSifarnik.IzvozZaPopisUExcel"})
            app::odjaviFormu(QLatin1String(ime));
        // The registrations live in the process and not in the fixture, so the names above and
        // this upgrade are taken out for the tests that follow.
        db::unregisterWorkingUpgrade(QStringLiteral("OSPorGrupa.Stopa"));
    }

    // The book of the filtered register in a file, and the window closed.
    void printsFilteredBook()
    {
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Radni sto")));
        QVERIFY(f->sredstvo(QStringLiteral("000002"), QStringLiteral("Ormar")));
        // Only Ormar gets the place 1001, so the filter can tell the two assets apart.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Objekat = '1001' WHERE InvBroj = '000002'")}));
        clsGrid::registruj();
        otvori();
        // The list's filter bar by Ctrl+F, the location typed under its column.
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(0).center());
        DataGrid* g = c<DataGrid>("grid");
        // The click gives the table the focus; the Ctrl+F below goes to the focus widget.
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(g->view()->model()->index(0, 0)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(g->filterBar());
        int kolona = -1;
        // The filter fields are named by column number, "filter" plus the index, so the column is
        // found by its data field first. The loop stops at the first match, and -1 means there was
        // none.
        for (int i = 0; i < g->columnCount() && kolona < 0; ++i)
            if (g->column(i)->dataField().compare(QLatin1String("Objekat"), Qt::CaseInsensitive) == 0)
                kolona = i;
        QVERIFY(kolona >= 0);
        auto* filter = g->findChild<QLineEdit*>(QStringLiteral("filter%1").arg(kolona));
        QVERIFY(filter && filter->isVisible());
        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::keyClicks(filter, QStringLiteral("1001"));
        QCoreApplication::processEvents();
        QCOMPARE(w->rs0()->recordCount(), 1);
        const QString pdf = QDir(app::IzvozniFolder()).filePath(QStringLiteral("knjiga.pdf"));
        // The answer to the file name prompt. It has to be queued before the print starts, as does
        // the handler for the print window.
        f->messages.answerText(pdf);
        kadSePojavi<reports::frmPrint>([](reports::frmPrint* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOpt")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdStampa_3")), Qt::LeftButton);
        });
        dugme("cmdStampa");
        // The pointer turns null once the book window is destroyed, which may take another round
        // of events, hence the repeated try.
        QTRY_VERIFY(!w);
        QFile in(pdf);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(pdf));
        // A PDF file begins with these four characters, so an empty file or one of another kind
        // fails here.
        QVERIFY(in.read(4) == "%PDF");
        // The text is compared only where it can be read out of the PDF. Both halves matter: the
        // filtered asset must be there and the other one must not.
        if (test::imaPdfText()) {
            const QString t = test::tekstPdf(pdf);
            QVERIFY2(t.contains(QStringLiteral("Ormar")) && !t.contains(QStringLiteral("Radni sto")), qPrintable(t));
        }
    }
};

VRK_TEST_MAIN(TstFrmOSSifarnik)
#include "tst_frmossifarnik.moc"
