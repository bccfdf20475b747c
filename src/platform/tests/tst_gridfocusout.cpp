// A value the form refuses in its check of a cell, the cell then left by the
// mouse or the keys to anything (a button, a box, another grid, another
// window, the window's close, the navigator's buttons): a grid that keeps
// refused cells keeps it in its cell, visible, with the form's word said
// once, and the window's rule for a line being typed then holds it (the
// close is refused until it is mended or undone); a grid that keeps none
// drops only the cell.  No way out stores a line the form refused.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstGridFocusOut : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    QVariant scalar(const QString& sql) { return m_db->connection().scalar(sql); }
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Glave (Protokol INTEGER PRIMARY KEY, Opis VARCHAR(10))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glave VALUES (1, 'prvi')")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Stavke (Protokol INTEGER, RedBroj INTEGER, Sifra VARCHAR(10), "
                                         "Kolicina DOUBLE PRECISION, PRIMARY KEY (Protokol, RedBroj))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Stavke VALUES (1, 1, '11', 2), (1, 2, '12', 3)")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Drugi (Id INTEGER PRIMARY KEY, Ime VARCHAR(10))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Drugi VALUES (1, 'a'), (2, 'b')")));
    }
    void cleanup() { m_db.reset(); }

    // The way the cell is left; the grid's kind; the line (the new one or
    // one already there); the window (with a navigator, whose rule keeps a
    // line being typed, or a plain list whose close drops what is typed);
    // the value (a code the form refuses, or letters in a quantity, which
    // the grid itself refuses in any grid).
    void refusedCellLeftByAnyWay_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<bool>("cuva");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<bool>("navigator");
        QTest::addColumn<bool>("slova");
        const char* putevi[] = {"Tab", "Enter", "click on its own cell", "click on the exit button", "click on another box",
                                "click on another grid", "another window", "the window's close", "Ctrl+F4",
                                "the navigator's Stavke", "the navigator's Novi"};
        for (const char* p : putevi) {
            QTest::newRow(qPrintable(QStringLiteral("%1, new line").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << true << true << true << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, a line there").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << true << false << true << false;
        }
        for (const char* p : {"click on the exit button", "click on another box", "another window", "the window's close"})
            QTest::newRow(qPrintable(QStringLiteral("%1, grid keeping no refused cell").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << false << false << true << false;
        for (const char* p : {"click on the exit button", "click on another box", "another window", "Enter"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, plain window").arg(QLatin1String(p))))
                << QString::fromLatin1(p) << true << true << false << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, plain window, letters, grid keeping no refused cell")
                                         .arg(QLatin1String(p))))
                << QString::fromLatin1(p) << false << true << false << true;
        }
        QTest::newRow("click on the exit button, letters, grid keeping no refused cell")
            << "click on the exit button" << false << true << true << true;
    }
    void refusedCellLeftByAnyWay()
    {
        QFETCH(QString, put);
        QFETCH(bool, cuva);
        QFETCH(bool, nova);
        QFETCH(bool, navigator);
        QFETCH(bool, slova);
        const int kolona = slova ? 3 : 2;
        const QString tekst = slova ? QStringLiteral("abc") : QStringLiteral("99x");
        const QString poruka = slova ? QStringLiteral("Neispravna vrednost za ovu kolonu")
                                     : QStringLiteral("Neispravna šifra materijala");
        // Text its column cannot take stays in its cell in any grid.
        const bool ostaje = cuva || slova;
        auto& c = m_db->connection();
        ado::Recordset glave, stavke, drugi;
        QVERIFY(glave.open(QStringLiteral("SELECT Protokol, Opis FROM Glave"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic));
        QVERIFY(stavke.open(QStringLiteral("SELECT Protokol, RedBroj, Sifra, Kolicina FROM Stavke ORDER BY RedBroj"), c,
                            ado::CursorType::Static, ado::LockType::Optimistic));
        QVERIFY(drugi.open(QStringLiteral("SELECT Id, Ime FROM Drugi ORDER BY Id"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic));
        ado::RecordsetModel stavkeModel(&stavke), drugiModel(&drugi);
        test::ScriptedMessageService poruke;

        QMdiArea area;
        area.resize(900, 700);
        auto* forma = new QWidget;
        auto* l = new QVBoxLayout(forma);
        auto* nav = navigator ? new RecordNavigator(forma) : nullptr;
        if (nav)
            nav->setLinesButtonVisible(true);
        auto* g = new DataGrid(forma);
        auto* box = new QLineEdit(forma);
        auto* dg = new DataGrid(forma);
        dg->setProperty("DataNavigator", QStringLiteral("navDrugi"));
        auto* izlaz = new QPushButton(QStringLiteral("Izlaz"), forma);
        for (QWidget* x : std::initializer_list<QWidget*>{nav, g, box, dg, izlaz})
            if (x)
                l->addWidget(x);
        g->setModel(&stavkeModel);
        g->setAllowAddNew(true);
        g->setKeepRefusedRow(cuva);
        dg->setModel(&drugiModel);
        connect(izlaz, &QPushButton::clicked, forma, &QWidget::close);
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        // The form's reading of a code: one it does not know is refused in
        // its words.
        int provera = 0;
        connect(g, &DataGrid::beforeColUpdate, g, [&](int kolona, const QVariant&, const QVariant& v, bool* odustani) {
            if (kolona != 2 || !v.toString().contains(u'x'))
                return;
            ++provera;
            showMessage(QStringLiteral("Neispravna šifra materijala"), MsgExclamation);
            *odustani = true;
        });
        if (nav) {
            nav->setActive(true);
            nav->setRecordset(&glave);
        }
        QMdiSubWindow* prozor = area.addSubWindow(forma);
        auto* drugiProzor = new QWidget;
        auto* drugiBox = new QLineEdit(drugiProzor);
        new QVBoxLayout(drugiProzor);
        drugiProzor->layout()->addWidget(drugiBox);
        QMdiSubWindow* drugiSub = area.addSubWindow(drugiProzor);
        area.show();
        drugiSub->show();
        prozor->show();
        area.setActiveSubWindow(prozor);
        QVERIFY(QTest::qWaitForWindowActive(&area));

        const auto stavkeOtvorene = [nav] { return !nav || nav->formMode() == int(RecordNavigator::LinesMode); };
        if (nav)
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        QVERIFY(stavkeOtvorene());
        QTableView* v = g->view();
        const int red = nova ? g->rowCount() : 1;
        if (!nova) {
            // A line already there, its quantity changed first: the line
            // holds a change of its own besides the refused code.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, 3)).center());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            obradi();
            QCOMPARE(g->currentColumn(), 2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        }
        for (const QChar z : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QVERIFY(g->isEditing());
        const int pre = scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt();
        auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };

        if (put == u"Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (put == u"Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (put == u"click on the exit button")
            QTest::mouseClick(izlaz, Qt::LeftButton);
        else if (put == u"click on its own cell") {
            // The press on the grid takes the focus from the editor and is
            // refused; the keys typed next go into the editor at once.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
            QVERIFY(editor() && g->isAncestorOf(editor()));
        }
        else if (put == u"click on another box")
            QTest::mouseClick(box, Qt::LeftButton);
        else if (put == u"click on another grid")
            QTest::mouseClick(dg->view()->viewport(), Qt::LeftButton, {},
                              dg->view()->visualRect(dg->view()->model()->index(1, 1)).center());
        else if (put == u"another window")
            QTest::mouseClick(drugiBox, Qt::LeftButton);
        else if (put == u"the window's close")
            prozor->close();
        else if (put == u"Ctrl+F4")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        else if (put == u"the navigator's Stavke")
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        else if (put == u"the navigator's Novi")
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdNovi")), Qt::LeftButton);
        obradi();

        // The form's word is said once; nothing refused is written.
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(provera, slova ? 0 : 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE Sifra LIKE '%x%'")).toInt(), 0);
        if (!ostaje && put == u"click on the exit button") {
            // Only the cell was dropped as the button took the focus; the
            // window's close then wrote the line with what else it holds.
            QVERIFY(!forma->isVisible());
            QCOMPARE(scalar(QStringLiteral("SELECT Sifra FROM Stavke WHERE RedBroj = 2")).toString(), QStringLiteral("12"));
            QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 2")).toDouble(), 7.0);
            return;
        }
        // The window and its lines stay.
        QVERIFY(forma->isVisible());
        QVERIFY(stavkeOtvorene());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), pre);
        if (!ostaje) {
            // Only the cell is dropped: it shows what it held, the line's
            // other change waits for the line to be written or undone.
            QVERIFY(!g->isEditing());
            QCOMPARE(g->viewModel()->index(red, 2).data().toString(), QStringLiteral("12"));
            QVERIFY(g->isRowChanged());
            QTest::mouseClick(izlaz, Qt::LeftButton);
            obradi();
            QVERIFY(!forma->isVisible());
            QCOMPARE(poruke.texts().size(), 1);
            QCOMPARE(scalar(QStringLiteral("SELECT Sifra FROM Stavke WHERE RedBroj = 2")).toString(), QStringLiteral("12"));
            QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 2")).toDouble(), 7.0);
            return;
        }
        // The refused text stays in its cell's editor, the cursor on it;
        // the keyboard is back there unless the user went to another window.
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentRow(), red);
        QCOMPARE(g->currentColumn(), kolona);
        if (put == u"another window") {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(drugiBox));
        } else {
            QVERIFY(editor());
            QVERIFY(g->isAncestorOf(editor()));
        }
        auto* otvoren = qobject_cast<QLineEdit*>(v->indexWidget(v->model()->index(red, kolona)));
        QVERIFY(otvoren);
        QCOMPARE(otvoren->text(), tekst);

        // A later close is refused with the word said again, the cell still
        // there: by the navigator's rule for a line being typed, and in a
        // window that drops what is typed, by the grid, which lets no
        // window close over a refused value.
        poruke.clear();
        prozor->close();
        obradi();
        QVERIFY(forma->isVisible());
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QVERIFY(g->isEditing());
        QCOMPARE(otvoren->text(), tekst);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), pre);

        // Esc undoes the line being typed; the window then closes without
        // a word.
        poruke.clear();
        QTest::keyClick(otvoren, Qt::Key_Escape);
        obradi();
        QVERIFY(!g->isEditing());
        QTest::mouseClick(izlaz, Qt::LeftButton);
        obradi();
        QVERIFY(!forma->isVisible());
        QCOMPARE(poruke.texts(), QStringList{});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE Sifra LIKE '%x%'")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 2")).toDouble(), 3.0);
    }
};

VRK_TEST_MAIN(TstGridFocusOut)
#include "tst_gridfocusout.moc"
