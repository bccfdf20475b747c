// The grid events document forms build their line entry on: a new row's
// starting values, refused writes with the database's SQL state, values of
// unbound columns, leaving the grid, and the two panes.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridView.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

class TstGridEvents : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;

    QVariant scalar(const QString& sql) { return m_db->connection().scalar(sql); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Stavke (Protokol INTEGER, RedBroj INTEGER, Naziv VARCHAR(40), "
                                         "Kolicina DOUBLE PRECISION, Cena NUMERIC(19,4), PRIMARY KEY (Protokol, RedBroj))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Stavke VALUES (1, 1, 'Prva', 2, 10.5), (1, 2, 'Druga', 3, 0.25)")));
        m_rs = std::make_unique<ado::Recordset>();
        QVERIFY(m_rs->open(QStringLiteral("SELECT Protokol, RedBroj, Naziv, Kolicina, Cena FROM Stavke ORDER BY RedBroj"),
                           c, ado::CursorType::Static, ado::LockType::Optimistic));
        m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    }
    void cleanup()
    {
        m_model.reset();
        m_rs.reset();
        m_db.reset();
    }

    // The first value typed on the new-row line adds the row; the form then
    // gives the other cells their starting values, and the typed value is
    // stored after them, so it is never overwritten by a default.
    void newRowGetsStartingValuesBeforeTheTypedOne()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        int started = 0;
        int rowWhenStarted = -1;
        connect(&g, &DataGrid::newRowStarted, &g, [&] {
            ++started;
            rowWhenStarted = g.currentRow();
            g.column(QStringLiteral("Protokol"))->setValue(1);
            g.column(QStringLiteral("RedBroj"))->setValue(3);
            g.column(QStringLiteral("Kolicina"))->setValue(0);
            g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("podrazumevani"));
        });
        g.setCurrentRow(g.rowCount());
        QVERIFY(g.isNewRowCurrent());
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Treca")));
        QCOMPARE(started, 1);
        QCOMPARE(rowWhenStarted, 2);
        QCOMPARE(g.currentRow(), 2);
        QVERIFY(!g.isNewRowCurrent());
        // Further values of the same row start nothing.
        QVERIFY(g.column(QStringLiteral("Cena"))->setValue(4));
        QCOMPARE(started, 1);
        QVERIFY(g.commitRow());
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 3")).toString(), QStringLiteral("Treca"));
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 3")).toDouble(), 0.0);
    }

    // Columns with a default value give it to the row the first typed value
    // adds: before the form's handlers (which may still change it) and never
    // over the typed value itself.  Rows already there are left alone.
    void newRowTakesTheColumnDefaults()
    {
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        g.column(QStringLiteral("Kolicina"))->setDefaultValue(QStringLiteral("1"));
        g.column(QStringLiteral("Cena"))->setDefaultValue(QStringLiteral("0"));
        g.column(QStringLiteral("Naziv"))->setDefaultValue(QStringLiteral("bez naziva"));
        QVariant kolicinaUHandleru;
        int redBroj = 3;
        connect(&g, &DataGrid::newRowStarted, &g, [&] {
            kolicinaUHandleru = g.column(QStringLiteral("Kolicina"))->value();
            g.column(QStringLiteral("Protokol"))->setValue(1);
            g.column(QStringLiteral("RedBroj"))->setValue(redBroj++);
            g.column(QStringLiteral("Cena"))->setValue(7);
        });
        g.setCurrentRow(g.rowCount());
        QVERIFY(g.column(QStringLiteral("Naziv"))->setValue(QStringLiteral("Treca")));
        QCOMPARE(kolicinaUHandleru.toDouble(), 1.0);
        QVERIFY(g.commitRow());
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 3")).toDouble(), 1.0);
        QCOMPARE(scalar(QStringLiteral("SELECT Cena FROM Stavke WHERE RedBroj = 3")).toDouble(), 7.0);
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 3")).toString(), QStringLiteral("Treca"));
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 1")).toDouble(), 2.0);

        // Typing into a column with a default keeps what was typed.
        g.setCurrentRow(g.rowCount());
        QVERIFY(g.column(QStringLiteral("Kolicina"))->setValue(5));
        QVERIFY(g.commitRow());
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 4")).toDouble(), 5.0);
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 4")).toString(), QStringLiteral("bez naziva"));
    }

    // The table's frame follows the appearance; out-of-range values are
    // brought into range.
    void appearanceSetsTheFrame()
    {
        DataGrid g;
        QCOMPARE(g.appearance(), int(DataGrid::AppearanceThemed));
        g.setAppearance(DataGrid::AppearanceFlat);
        QCOMPARE(g.view()->frameShape(), QFrame::NoFrame);
        g.setAppearance(DataGrid::Appearance3D);
        QCOMPARE(g.view()->frameShape(), QFrame::Panel);
        QCOMPARE(g.view()->frameShadow(), QFrame::Sunken);
        g.setAppearance(9);
        QCOMPARE(g.appearance(), int(DataGrid::AppearanceThemed));
        QCOMPARE(g.view()->frameShape(), QFrame::StyledPanel);
    }

    // A row the database refuses reaches the form's error handler with the
    // SQL state; a duplicate key also carries the number forms test for it.
    void refusedRowCarriesTheSqlState()
    {
        test::ScriptedMessageService messages;
        DataGrid g;
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        int number = 0;
        QString state;
        connect(&g, &DataGrid::error, &g, [&](int n, bool* show, const QString& s) {
            number = n;
            state = s;
            *show = false;
        });
        g.setCurrentRow(g.rowCount());
        QVERIFY(g.column(QStringLiteral("Protokol"))->setValue(1));
        QVERIFY(g.column(QStringLiteral("RedBroj"))->setValue(2)); // the key of the second line
        QVERIFY(!g.commitRow());
        QCOMPARE(state, QStringLiteral("23000"));
        QCOMPARE(number, 2601);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), 2);

        // Without a handler that takes it, the grid shows the database's text.
        disconnect(&g, &DataGrid::error, nullptr, nullptr);
        QVERIFY(m_rs->cancelUpdate());
        g.setCurrentRow(0);
        QVERIFY(g.column(QStringLiteral("RedBroj"))->setValue(2));
        QVERIFY(!g.commitRow());
        QCOMPARE(messages.shown().size(), 1);
    }

    // An unbound column shows what the form computes for each row, in the
    // column's format; rows are asked for by number, never the new-row line.
    void unboundColumnAsksTheForm()
    {
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
        g.addColumn(QStringLiteral("Kolicina"), QStringLiteral("Kolicina"));
        g.addColumn(QStringLiteral("Cena"), QStringLiteral("Cena"));
        DataGridColumn* vrednost = g.addColumn(QStringLiteral("Nab. vred"));
        vrednost->setNumberFormat(QStringLiteral("0.00"));
        g.setModel(m_model.get());
        g.setAllowAddNew(true);
        QList<int> asked;
        connect(&g, &DataGrid::unboundColumnFetch, &g, [&](int row, int col, QVariant* value) {
            asked << row;
            QCOMPARE(col, 3);
            const Money cena = m_rs->valueAt(row, 4).value<Money>();
            *value = cena.toDouble() * m_rs->valueAt(row, 3).toDouble();
        });
        QCOMPARE(g.viewModel()->index(0, 3).data().toString(), QStringLiteral("21,00"));
        QCOMPARE(g.viewModel()->index(1, 3).data().toString(), QStringLiteral("0,75"));
        QVERIFY(!g.viewModel()->index(2, 3).data().isValid());
        QVERIFY(!asked.contains(2));
        // Unbound, it is never typed into.
        QVERIFY(!(g.viewModel()->flags(g.viewModel()->index(0, 3)) & Qt::ItemIsEditable));
    }

    void footerClickNamesItsColumn()
    {
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
        g.addColumn(QStringLiteral("Kolicina"), QStringLiteral("Kolicina"));
        g.setModel(m_model.get());
        g.setColumnFooters(true);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QList<int> kliknute;
        connect(&g, &DataGrid::footClick, &g, [&](int c) { kliknute << c; });
        QHeaderView* podnozje = nullptr;
        for (QHeaderView* h : g.findChildren<QHeaderView*>())
            if (h->inherits("vrk::FooterHeader"))
                podnozje = h;
        QVERIFY(podnozje && podnozje->isVisible());
        QTest::mouseClick(podnozje->viewport(), Qt::LeftButton, {},
                          QPoint(podnozje->sectionViewportPosition(1) + 5, podnozje->height() / 2));
        QCOMPARE(kliknute, QList<int>{1});
    }

    void cellButtonOnTheCurrentRow()
    {
        DataGrid g;
        g.addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
        g.addColumn(QStringLiteral("Kolicina"), QStringLiteral("Kolicina"));
        g.setModel(m_model.get());
        g.column(0)->setButton(true);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setCurrentRow(0);
        QList<int> kliknute;
        connect(&g, &DataGrid::buttonClick, &g, [&](int c) { kliknute << c; });
        QTableView* v = g.view();
        auto klik = [&](int red, int kol, bool naDugme) {
            const QRect r = v->visualRect(v->model()->index(red, kol));
            const QPoint p = naDugme ? GridDelegate::buttonRect(r).center() : r.topLeft() + QPoint(3, 3);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        };
        klik(0, 0, true);
        QCOMPARE(kliknute, QList<int>{0});
        // Beside the button, on another row, or in a column without one: nothing.
        klik(0, 0, false);
        g.setCurrentRow(0);
        klik(1, 0, true);
        g.setCurrentRow(0);
        klik(0, 1, true);
        QCOMPARE(kliknute, QList<int>{0});
    }

    void leavingTheGridIsReported()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        auto* box = new QLineEdit(&w);
        l->addWidget(g);
        l->addWidget(box);
        g->setModel(m_model.get());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        int lost = 0;
        connect(g, &DataGrid::lostFocus, g, [&] { ++lost; });
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        g->editCurrentCell();
        QVERIFY(g->isEditing());
        QCOMPARE(lost, 0); // the cell editor is part of the grid
        box->setFocus();
        QCOMPARE(lost, 1);
        g->setFocus();
        QCOMPARE(lost, 1);
    }

    // A move the form refuses keeps the cursor and the keyboard in the
    // grid (Tab would otherwise hand the focus to the next control); a
    // value refused as Tab hands it over keeps its editor and its text in
    // a grid that keeps what was refused by the form's rule, and in any
    // grid as text the column cannot take.
    void refusalsKeepTheCellAndTheFocus_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keeping grid") << true;
        QTest::newRow("plain grid") << false;
    }
    void refusalsKeepTheCellAndTheFocus()
    {
        QFETCH(bool, keep);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        auto* box = new QLineEdit(&w);
        l->addWidget(g);
        l->addWidget(box);
        g->setModel(m_model.get());
        g->setKeepRefusedRow(keep);
        bool refuseMoves = true;
        connect(g, &DataGrid::beforeRowColChange, g, [&](bool* cancel) { *cancel = refuseMoves; });
        connect(g, &DataGrid::beforeColUpdate, g, [](int c, const QVariant&, const QVariant& v, bool* cancel) {
            *cancel = c == 2 && v.toString() == QLatin1String("x");
        });
        QList<int> errors;
        connect(g, &DataGrid::error, g, [&](int n, bool* show, const QString&) {
            errors << n;
            *show = false;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        QTableView* v = g->view();
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCOMPARE(g->currentColumn(), 2);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v));
        }
        refuseMoves = false;
        for (int c : {2, 3}) {
            g->setCurrentColumn(c);
            QTest::keyClick(v, Qt::Key_F2);
            QVERIFY(g->isEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), c == 2 ? QStringLiteral("x") : QStringLiteral("2x"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // Text the column cannot take stays in its cell in every grid.
            if (keep || c == 3) {
                QVERIFY(g->isEditing());
                QCOMPARE(g->currentColumn(), c);
                QVERIFY(editor);
                QCOMPARE(editor->text(), c == 2 ? QStringLiteral("x") : QStringLiteral("2x"));
                QTest::keyClick(editor, Qt::Key_Escape);
            } else {
                // The editor went on to the next cell, the value dropped.
                QCOMPARE(g->currentColumn(), c + 1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            QVERIFY(!g->isEditing());
            QCOMPARE(m_rs->valueAt(0, c).toString(), c == 2 ? QStringLiteral("Prva") : QStringLiteral("2"));
        }
        QCOMPARE(errors, QList<int>{13});
    }

    // A changed row left by Down whose check refuses it and puts the
    // cursor on the cell to mend, as the document forms do: the check runs
    // once, the row is not written behind its back (neither by writing it
    // again from inside the check nor by the view's own submit of the row
    // it leaves), and the cursor stands on that cell of that row.  Mended,
    // the same Down writes it.
    void checkThatPointsAtTheCellRunsOnceAndWritesNothing_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("row kept on refusal") << true;
        QTest::newRow("plain grid") << false;
    }
    void checkThatPointsAtTheCellRunsOnceAndWritesNothing()
    {
        QFETCH(bool, keep);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setKeepRefusedRow(keep);
        int checks = 0;
        connect(g, &DataGrid::beforeUpdate, g, [&](bool* cancel) {
            ++checks;
            if (g->column(3)->value().toDouble() > 0)
                return;
            g->setCurrentColumn(3);
            *cancel = true;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        QTest::keyClick(v, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nova"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        g->setCurrentColumn(3);
        QTest::keyClick(v, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        checks = 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(checks, 1);
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 1")).toString(), QStringLiteral("Prva"));
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 1")).toDouble(), 2.0);
        if (!keep)
            return;
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 3);
        QTest::keyClick(v, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 1")).toString(), QStringLiteral("Nova"));
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 1")).toDouble(), 5.0);
    }

    // Tab, Shift+Tab and the arrows pass over a column that may not take
    // the cursor, on to the next row past the last column; a click on it
    // goes to the row's cell in the column the cursor stands in, and a
    // double click there picks the row without opening the cell.
    void cursorPassesOverColumnsThatMayNotTakeIt()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->column(3)->setAllowFocus(false);
        int dvoklik = 0;
        connect(g, &DataGrid::doubleClicked, g, [&] { ++dvoklik; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        QTableView* v = g->view();
        const struct
        {
            Qt::Key key;
            int row, column;
        } koraci[] = {{Qt::Key_Tab, 0, 4}, {Qt::Key_Backtab, 0, 2}, {Qt::Key_Right, 0, 4}, {Qt::Key_Left, 0, 2},
                      {Qt::Key_Tab, 0, 4}, {Qt::Key_Tab, 1, 0}, {Qt::Key_Backtab, 0, 4}};
        for (const auto& k : koraci) {
            QTest::keyClick(v, k.key);
            QCOMPARE(g->currentRow(), k.row);
            QCOMPARE(g->currentColumn(), k.column);
        }
        const QPoint kolicina = v->visualRect(v->model()->index(1, 3)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, kolicina);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 4);
        QCOMPARE(v->selectionModel()->selectedIndexes(), QModelIndexList{v->model()->index(1, 4)});
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, kolicina);
        QCOMPARE(dvoklik, 1);
        QVERIFY(!g->isEditing());
        QCOMPARE(g->currentColumn(), 4);
        // Typed from the keyboard, the editor opens where the cursor is.
        QTest::keyClick(v, Qt::Key_F2);
        QVERIFY(g->isEditing());
        QCOMPARE(qobject_cast<GridView*>(v)->editingIndex().column(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!g->isEditing());
        // Home and End stop on the first and the last column that takes it.
        g->column(0)->setAllowFocus(false);
        g->column(4)->setAllowFocus(false);
        g->setCurrentColumn(2);
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers mod;
            int row, column;
        } krajevi[] = {{Qt::Key_Home, {}, 1, 1}, {Qt::Key_End, {}, 1, 2}, {Qt::Key_Home, Qt::ControlModifier, 0, 1},
                       {Qt::Key_End, Qt::ControlModifier, 1, 2}};
        for (const auto& k : krajevi) {
            QTest::keyClick(v, k.key, k.mod);
            QCOMPARE(g->currentRow(), k.row);
            QCOMPARE(g->currentColumn(), k.column);
        }
    }

    // Closing the lines writes the line being typed through the grid's save
    // of a row, the value still in its editor included; a line the form
    // refuses keeps the lines open with what was typed, and the form hears
    // of no closing.
    void closingTheLinesWritesTheLineBeingTyped_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<bool>("upisana");
        QTest::addColumn<bool>("stampa");  // ended by "Štampa" rather than "Stavke"
        QTest::newRow("upisana") << QStringLiteral("Treca") << true << false;
        QTest::newRow("odbijena") << QStringLiteral("Odbij") << false << false;
        QTest::newRow("upisana, štampa") << QStringLiteral("Treca") << true << true;
        QTest::newRow("odbijena, štampa") << QStringLiteral("Odbij") << false << true;
    }
    void closingTheLinesWritesTheLineBeingTyped()
    {
        QFETCH(QString, naziv);
        QFETCH(bool, upisana);
        QFETCH(bool, stampa);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Glave (Protokol INTEGER PRIMARY KEY, Opis VARCHAR(10))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glave VALUES (1, 'prvi')")));
        ado::Recordset glave;
        QVERIFY(glave.open(QStringLiteral("SELECT Protokol, Opis FROM Glave"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic));
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* nav = new RecordNavigator(&w);
        nav->setLinesButtonVisible(true);
        auto* g = new DataGrid(&w);
        l->addWidget(nav);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setAllowAddNew(true);
        g->setKeepRefusedRow(true);
        nav->setActive(true);
        nav->setRecordset(&glave);
        // The form names no grid: the navigator finds it in the form.
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        QString odbijeno;
        connect(g, &DataGrid::beforeUpdate, g, [&](bool* cancel) {
            if (g->column(QStringLiteral("Naziv"))->value().toString() == QLatin1String("Odbij")) {
                *cancel = true;
                odbijeno = QStringLiteral("Stavka nije upisana");
            }
        });
        QList<int> akcije;
        connect(nav, &RecordNavigator::afterAction, nav, [&](int a) { akcije << a; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* stavke = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        QTableView* v = g->view();
        v->setFocus();
        const QModelIndex nova = v->model()->index(g->rowCount(), 2);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(nova).center());
        for (const QChar z : naziv)
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The quantity is still in its editor when the lines are closed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        QVERIFY(g->isEditing());
        // A print holds what the window shows: it writes the line first,
        // and a refused line keeps the print back.
        if (stampa) {
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
            const int napisana = scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = '%1' "
                                                       "AND Kolicina = 4")
                                            .arg(naziv))
                                     .toInt();
            QCOMPARE(napisana, upisana ? 1 : 0);
            QCOMPARE(akcije, upisana ? (QList<int>{RecordNavigator::Lines, RecordNavigator::Print})
                                     : QList<int>{RecordNavigator::Lines});
            return;
        }
        QTest::mouseClick(stavke, Qt::LeftButton);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = '%1' AND Kolicina = 4")
                                .arg(naziv);
        if (upisana) {
            QCOMPARE(nav->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(scalar(sql).toInt(), 1);
            QCOMPARE(akcije, (QList<int>{RecordNavigator::Lines, RecordNavigator::Lines}));
            QVERIFY(!g->isRowChanged());
            return;
        }
        QCOMPARE(odbijeno, QStringLiteral("Stavka nije upisana"));
        QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(akcije, QList<int>{RecordNavigator::Lines});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), 2);
        // What was typed stays for mending, the keyboard in the grid.
        QCOMPARE(g->column(QStringLiteral("Kolicina"))->value().toDouble(), 4.0);
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        // Mended, the line is written by the next close.
        QTest::keyClick(v, Qt::Key_Left);
        QTest::keyClick(v, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Treca"));
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(nav->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = 'Treca' AND Kolicina = 4"))
                     .toInt(),
                 1);
    }

    // A form with two line grids (the lines and the work on them): a line
    // left in the first and one still in its editor in the second are both
    // written when the lines close; the second refused by the database
    // keeps the lines open, the first written all the same.  A grid of a
    // dialog of the form, or one that belongs to another navigator, is not
    // the navigator's.  A form with no grid opens no lines.
    void everyLinesGridOfTheFormIsWritten_data()
    {
        QTest::addColumn<QString>("drugi");
        QTest::addColumn<bool>("upisan");
        QTest::newRow("oba upisana") << QStringLiteral("Rad") << true;
        QTest::newRow("drugi odbijen") << QStringLiteral("Predug rad") << false;
    }
    void everyLinesGridOfTheFormIsWritten()
    {
        QFETCH(QString, drugi);
        QFETCH(bool, upisan);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Glave (Protokol INTEGER PRIMARY KEY, Opis VARCHAR(10))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glave VALUES (1, 'prvi')")));
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Rad (Protokol INTEGER, RedBroj INTEGER, Opis VARCHAR(5), "
                                         "PRIMARY KEY (Protokol, RedBroj))")));
        // SQLite keeps any length: the database's own refusal is a check.
        if (c.dialect() == ado::Dialect::Sqlite)
            QVERIFY(c.execute(QStringLiteral("CREATE TRIGGER RadDuzina BEFORE INSERT ON Rad WHEN length(NEW.Opis) > 5 "
                                             "BEGIN SELECT RAISE(ABORT, 'value too long'); END")));
        ado::Recordset glave, rad;
        QVERIFY(glave.open(QStringLiteral("SELECT Protokol, Opis FROM Glave"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic));
        QVERIFY(rad.open(QStringLiteral("SELECT Protokol, RedBroj, Opis FROM Rad"), c, ado::CursorType::Static,
                         ado::LockType::Optimistic));
        ado::RecordsetModel radModel(&rad);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* nav = new RecordNavigator(&w);
        nav->setLinesButtonVisible(true);
        auto* stavke = new DataGrid(&w);
        auto* radovi = new DataGrid(&w);
        auto* tudji = new DataGrid(&w);
        tudji->setProperty("DataNavigator", QStringLiteral("navDrugi"));
        l->addWidget(nav);
        l->addWidget(stavke);
        l->addWidget(radovi);
        l->addWidget(tudji);
        QDialog dijalog(&w);
        auto* uDijalogu = new DataGrid(&dijalog);
        for (DataGrid* g : {stavke, radovi}) {
            g->setAllowAddNew(true);
            g->setKeepRefusedRow(true);
        }
        stavke->setModel(m_model.get());
        radovi->setModel(&radModel);
        for (DataGrid* g : {stavke, radovi})
            connect(g, &DataGrid::newRowStarted, g, [g] {
                g->column(QStringLiteral("Protokol"))->setValue(1);
                g->column(QStringLiteral("RedBroj"))->setValue(3);
            });
        nav->setActive(true);
        nav->setRecordset(&glave);
        QCOMPARE(nav->linesGrids(), (QList<DataGrid*>{stavke, radovi}));
        QVERIFY(!nav->linesGrids().contains(uDijalogu) && !nav->linesGrids().contains(tudji));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* dugme = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        auto kucaj = [](DataGrid* g, const QString& tekst) {
            QTableView* v = g->view();
            const QModelIndex nova = v->model()->index(g->rowCount(), 2);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(nova).center());
            for (const QChar z : tekst)
                QTest::keyClicks(QApplication::focusWidget(), QString(z));
        };
        kucaj(stavke, QStringLiteral("Treca"));
        kucaj(radovi, drugi);
        QVERIFY(radovi->isEditing());
        QVERIFY(m_rs->editMode() == ado::EditMode::Add);
        test::ScriptedMessageService poruke;
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = 'Treca'")).toInt(), 1);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Rad WHERE Opis = '%1'").arg(drugi);
        QCOMPARE(scalar(sql).toInt(), upisan ? 1 : 0);
        QCOMPARE(nav->formMode(), int(upisan ? RecordNavigator::BrowseMode : RecordNavigator::LinesMode));

        // Without a grid there are no lines to open.
        QWidget bez;
        auto* l2 = new QVBoxLayout(&bez);
        auto* nav2 = new RecordNavigator(&bez);
        l2->addWidget(nav2);
        nav2->setLinesButtonVisible(true);
        nav2->setActive(true);
        nav2->setRecordset(&glave);
        nav2->doAction(RecordNavigator::Lines);
        QCOMPARE(nav2->formMode(), int(RecordNavigator::BrowseMode));
    }

    // A navigator over the lines themselves: a move by its buttons while a
    // line is typed writes the line first, then the grid's cursor and its
    // mark stand where the navigator went.
    void movingByTheButtonsWritesTheLineBeingTyped()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* nav = new RecordNavigator(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(nav);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setAllowAddNew(true);
        nav->setActive(true);
        nav->setRecordset(m_rs.get());
        nav->setLinesGrid(g);
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        v->setFocus();
        // From the second row on to the new line, where the line is typed.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 2)).center());
        const QModelIndex nova = v->model()->index(g->rowCount(), 2);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(nova).center());
        for (const QChar z : QStringLiteral("Treca"))
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QVERIFY(g->isEditing());
        auto* prvi = nav->findChild<QToolButton*>(QStringLiteral("cmdPrvi"));
        QVERIFY(prvi->isEnabled());
        QTest::mouseClick(prvi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = 'Treca'")).toInt(), 1);
        QCOMPARE(m_rs->absolutePosition(), qint64(1));
        QCOMPARE(g->currentRow(), 0);
        QVERIFY(!g->isEditing());
        // The mark left the written line with the cursor.
        const QModelIndexList oznaceno = v->selectionModel()->selectedIndexes();
        QCOMPARE(oznaceno.size(), 1);
        QCOMPARE(oznaceno.first(), v->currentIndex());
    }

    // Enter in a cell of a row already there writes the row through the
    // grid's save of a row: the form's check before it runs and may refuse.
    void enterWritesTheRowThroughItsSave()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        int pre = 0, posle = 0;
        bool odbij = false;
        connect(g, &DataGrid::beforeUpdate, g, [&](bool* cancel) {
            ++pre;
            *cancel = odbij;
        });
        connect(g, &DataGrid::afterUpdate, g, [&] { ++posle; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        QTableView* v = g->view();
        for (const bool refused : {false, true}) {
            odbij = refused;
            QTest::keyClick(v, Qt::Key_F2);
            QVERIFY(g->isEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), refused ? QStringLiteral("Odbijena") : QStringLiteral("Nova"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The editor hands its value over once the key's event is done.
            QTRY_VERIFY(!g->isEditing());
            QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT Naziv FROM Stavke WHERE RedBroj = 1")).toString(),
                     QStringLiteral("Nova"));
        }
        QCOMPARE(pre, 2);
        QCOMPARE(posle, 1);
    }

    // A value refused in a grid that keeps what was refused keeps its cell
    // whatever left it: a key, a click on another cell or on another
    // control.  The cursor comes back to the cell, in its editor, with the
    // text typed; the row holds what it held.
    void refusedValueKeepsItsCell_data()
    {
        QTest::addColumn<QString>("route");
        for (const char* r : {"Tab", "Enter", "Up", "click on another cell", "click on another control"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void refusedValueKeepsItsCell()
    {
        QFETCH(QString, route);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        auto* box = new QLineEdit(&w);
        l->addWidget(g);
        l->addWidget(box);
        g->setModel(m_model.get());
        g->setKeepRefusedRow(true);
        int refusals = 0;
        connect(g, &DataGrid::beforeColUpdate, g, [&](int c, const QVariant&, const QVariant& v, bool* cancel) {
            *cancel = c == 2 && v.toString() == QLatin1String("xy");
            refusals += *cancel ? 1 : 0;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        g->setFocus();
        g->setCurrentRow(1);
        g->setCurrentColumn(2);
        QTest::keyClicks(v, QStringLiteral("x"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("y"));
        QVERIFY(g->isEditing());
        auto clickOn = [](QWidget* on, const QPoint& at) {
            QTest::mouseClick(on, Qt::LeftButton, Qt::NoModifier, at);
        };
        if (route == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (route == QLatin1String("Enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (route == QLatin1String("Up"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        else if (route == QLatin1String("click on another cell"))
            clickOn(v->viewport(), v->visualRect(v->model()->index(0, 4)).center());
        else
            clickOn(box, box->rect().center());
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(refusals, 1);
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("xy"));
        QCOMPARE(m_rs->valueAt(1, 2).toString(), QStringLiteral("Druga"));
        // Mended, the value is taken.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(m_rs->valueAt(1, 2).toString(), QStringLiteral("x"));
    }

    // A form that reads its rows anew when the grid reports a refused value
    // (as its message box lets its timers run): the editor handing the value
    // over lives through it, and the grid goes on taking keys.
    void rowsReadAnewUnderARefusedValue()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setKeepRefusedRow(true);
        test::ScriptedMessageService poruke;
        int greske = 0;
        connect(g, &DataGrid::error, g, [&](int, bool*, const QString&) {
            ++greske;
            QTimer::singleShot(0, g, [this] { m_rs->requery(); });
            // What a modal box does meanwhile: the timers run, and the
            // editors let go of are deleted.
            QEventLoop petlja;
            QTimer::singleShot(20, &petlja, &QEventLoop::quit);
            petlja.exec();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(3);
        QTest::keyClicks(v, QStringLiteral("x"));
        QVERIFY(g->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(greske, 1);
        QCOMPARE(m_rs->valueAt(0, 3).toDouble(), 2.0);
        // The grid still takes a value typed into it.
        g->setFocus();
        g->setCurrentRow(1);
        g->setCurrentColumn(3);
        QTest::keyClicks(g->view(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 2")).toDouble(), 7.0);
    }

    // Text that cannot be a column's value costs only that cell, in any
    // grid: whatever the user does to leave it (a key, a click, the lines
    // written by their navigator) the cursor stays in its editor with the
    // text, the line keeps its other cells and nothing is written with the
    // cell's old value; a form that drops the line on a database's refusal
    // hears of this one by its own number and keeps the line.  Mended, the
    // line is written whole.
    void unfitTextCostsOnlyItsCell_data()
    {
        QTest::addColumn<QString>("route");
        for (const char* r : {"Down", "Tab", "Enter", "click on another row", "lines written"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void unfitTextCostsOnlyItsCell()
    {
        QFETCH(QString, route);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* nav = new RecordNavigator(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(nav);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setAllowAddNew(true);
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        test::ScriptedMessageService poruke;
        QList<int> greske;
        connect(g, &DataGrid::error, g, [&](int broj, bool*, const QString&) { greske << broj; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 2)).center());
        for (const QChar z : QStringLiteral("Nova"))
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const QChar z : QStringLiteral("abc"))
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QVERIFY(g->isEditing());
        if (route == QLatin1String("Down"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        else if (route == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (route == QLatin1String("Enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (route == QLatin1String("click on another row"))
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 2)).center());
        else
            QVERIFY(!g->commitPendingEdit());
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(greske, QList<int>{DataGrid::ErrUnfitValue});
        QCOMPARE(poruke.shown().size(), 1);
        QCOMPARE(poruke.shown().first().text, QStringLiteral("Neispravna vrednost za ovu kolonu"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), 2);
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentRow(), 2);
        QCOMPARE(g->currentColumn(), 3);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        QCOMPARE(g->column(QStringLiteral("Naziv"))->value().toString(), QStringLiteral("Nova"));
        // Mended, the whole line is written by the way out taken again.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("4"));
        QVERIFY(g->commitPendingEdit());
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv || '/' || CAST(Kolicina AS INTEGER) FROM Stavke WHERE RedBroj = 3"))
                     .toString(),
                 QStringLiteral("Nova/4"));
        QCOMPARE(poruke.shown().size(), 1);
    }

    // A form that cancels the line from its error handler while the refusal's
    // message is on screen (a queued cancel, run by the message's own event
    // loop): the editor being handed over lives through it, the line goes
    // once the hand-over is done, and the grid takes keys afterwards.
    void cancelAskedUnderARefusalWaitsForTheHandOver()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        g->setAllowAddNew(true);
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        test::ScriptedMessageService poruke;
        connect(g, &DataGrid::error, g, [&](int, bool*, const QString&) {
            QMetaObject::invokeMethod(g, [this, g] {
                if (m_rs->editMode() != ado::EditMode::None)
                    m_rs->cancelUpdate();
                g->cancelEdit();
            }, Qt::QueuedConnection);
            QEventLoop petlja;
            QTimer::singleShot(20, &petlja, &QEventLoop::quit);
            petlja.exec();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* v = g->view();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 2)).center());
        for (const QChar z : QStringLiteral("Nova"))
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const QChar z : QStringLiteral("abc"))
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Stavke")).toInt(), 2);
        QVERIFY(!g->isEditing());
        g->setFocus();
        g->setCurrentRow(1);
        g->setCurrentColumn(3);
        QTest::keyClicks(g->view(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(scalar(QStringLiteral("SELECT Kolicina FROM Stavke WHERE RedBroj = 2")).toDouble(), 7.0);
    }

    // Every way out of a window with a line being typed keeps the line: the
    // window's closing and a new header, besides closing the lines.  A line
    // the form refuses keeps the window open and the header where it was,
    // with what was typed.
    void everyWayOutOfTheWindowKeepsTheLine_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("naziv");
        for (const char* r : {"zatvaranje prozora", "Novi"}) {
            QTest::newRow((QByteArray(r) + ", upisana").constData()) << QString::fromUtf8(r) << QStringLiteral("Treca");
            QTest::newRow((QByteArray(r) + ", odbijena").constData()) << QString::fromUtf8(r) << QStringLiteral("Odbij");
        }
    }
    void everyWayOutOfTheWindowKeepsTheLine()
    {
        QFETCH(QString, route);
        QFETCH(QString, naziv);
        const bool upisana = naziv != QLatin1String("Odbij");
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Glave (Protokol INTEGER PRIMARY KEY, Opis VARCHAR(10))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Glave VALUES (1, 'prvi')")));
        ado::Recordset glave;
        QVERIFY(glave.open(QStringLiteral("SELECT Protokol, Opis FROM Glave"), c, ado::CursorType::Static,
                           ado::LockType::Optimistic));
        QMdiArea mdi;
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* nav = new RecordNavigator(w);
        auto* g = new DataGrid(w);
        l->addWidget(nav);
        l->addWidget(g);
        QMdiSubWindow* sub = mdi.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        // Lines typed while the header browses.
        g->setModel(m_model.get());
        g->setAllowAddNew(true);
        g->setKeepRefusedRow(true);
        nav->setActive(true);
        nav->setRecordset(&glave);
        connect(g, &DataGrid::newRowStarted, g, [g] {
            g->column(QStringLiteral("Protokol"))->setValue(1);
            g->column(QStringLiteral("RedBroj"))->setValue(3);
        });
        connect(g, &DataGrid::beforeUpdate, g, [g](bool* cancel) {
            *cancel = g->column(QStringLiteral("Naziv"))->value().toString() == QLatin1String("Odbij");
        });
        QList<int> akcije;
        connect(nav, &RecordNavigator::beforeAction, nav, [&](int a) { akcije << a; });
        mdi.show();
        QVERIFY(QTest::qWaitForWindowActive(&mdi));
        QTableView* v = g->view();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 2)).center());
        for (const QChar z : naziv)
            QTest::keyClicks(QApplication::focusWidget(), QString(z));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        QVERIFY(g->isEditing());
        if (route == QLatin1String("Novi"))
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdNovi")), Qt::LeftButton);
        else
            sub->close();
        QCoreApplication::processEvents();
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Stavke WHERE RedBroj = 3 AND Naziv = '%1' AND Kolicina = 4")
                                .arg(naziv);
        QCOMPARE(scalar(sql).toInt(), upisana ? 1 : 0);
        if (route == QLatin1String("Novi")) {
            QCOMPARE(akcije, upisana ? QList<int>{RecordNavigator::AddNew} : QList<int>{});
            QCOMPARE(nav->formMode(), int(upisana ? RecordNavigator::EntryMode : RecordNavigator::BrowseMode));
        } else {
            QCOMPARE(sub->isVisible(), !upisana);
        }
        if (!upisana) {
            QCOMPARE(g->column(QStringLiteral("Kolicina"))->value().toDouble(), 4.0);
            QVERIFY(g->hasPendingLine());
        }
    }

    // The current pane follows the current column; choosing a pane moves to
    // its first shown column unless the cell already stands in it.
    void panesFollowTheCurrentColumn()
    {
        DataGrid g;
        g.setModel(m_model.get());
        QCOMPARE(g.currentSplit(), 0); // one pane
        g.setSplitColumn(3);
        g.column(3)->setVisible(false);
        g.setCurrentRow(0);
        g.setCurrentColumn(1);
        QCOMPARE(g.currentSplit(), 0);
        g.setCurrentSplit(1);
        QCOMPARE(g.currentColumn(), 4); // column 3 is hidden
        QCOMPARE(g.currentSplit(), 1);
        g.setCurrentSplit(1);
        QCOMPARE(g.currentColumn(), 4);
        g.setCurrentSplit(0);
        QCOMPARE(g.currentColumn(), 0);
    }

    // The left pane stays in place while the right one scrolls; a cell of
    // either pane is edited where it is shown, and Tab goes on across them.
    void fixedPaneStaysAndEdits()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* g = new DataGrid(&w);
        l->addWidget(g);
        g->setModel(m_model.get());
        for (int c = 0; c < g->columnCount(); ++c)
            g->column(c)->setWidth(c < 3 ? 600 : 2500);
        g->setSplitColumn(3);
        w.resize(300, 200);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* fixed = g->findChild<QTableView*>(QStringLiteral("fixedPane"));
        QVERIFY(fixed && fixed->isVisible());
        QVERIFY(fixed->isColumnHidden(3) && !fixed->isColumnHidden(2));

        // Scrolled to the last column, the first ones are still shown.
        g->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(4);
        QVERIFY(g->view()->horizontalScrollBar()->value() > 0);
        const QRect first = g->cellRect(0, 0);
        QVERIFY(first.isValid() && first.left() >= 0 && first.left() < 40);
        // The fixed columns are as wide as their captions need, each its own.
        const int levo = g->view()->columnWidth(0) + g->view()->columnWidth(1) + g->view()->columnWidth(2);
        QVERIFY(fixed->width() >= levo - 3);
        QVERIFY(g->cellRect(0, 4).left() >= fixed->width());

        // Typing on a fixed cell edits it in the fixed pane; Tab goes on to
        // the right pane's first column, which then edits there.
        g->setCurrentColumn(2);
        QTest::keyClick(g->view(), Qt::Key_X);
        QVERIFY(g->isEditing());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && fixed->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 3);
        QCOMPARE(g->viewModel()->index(0, 2).data().toString(), QStringLiteral("x"));
        QVERIFY(g->isEditing());
        editor = QApplication::focusWidget();
        QVERIFY(editor && g->view()->viewport()->isAncestorOf(editor));
        QCOMPARE(g->currentSplit(), 1);
    }
};

VRK_TEST_MAIN(TstGridEvents)
#include "tst_gridevents.moc"
