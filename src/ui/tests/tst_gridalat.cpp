// The grid tool over a list of goods: the filter bar in filter and find
// mode, its SQL condition on both databases, binding to a form's
// recordsets, deleting rows, printing and the HTML export.
#include "testsupport/TestMain.h"
#include "core/registry/GlavniProzor.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "ui/grid/GridFilter.h"
#include "ui/grid/StampaTabele.h"
#include "ui/grid/clsGrid.h"
#include "ui/grid/frmGridSelekt.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtGui/QClipboard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using ado::Recordset;
using grid::UslovKolone;

// Lets a UslovKolone, and through it the QList<UslovKolone> column of criteria_data, travel in a
// QVariant, which is how QTest stores and fetches table data. The macro has to stand at global
// scope with the full type name, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(vrk::grid::UslovKolone)

namespace {

// A list form that lends its recordsets by name, as list forms do.
class ListForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs1 MEMBER rs1)
public:
    // Borrowed, not owned: openFixture points it at m_rs. It is a Qt property as well as a member,
    // so that the grid tool can find it by name on the form.
    ado::Recordset* rs1 = nullptr;
};

// The column order is the order openFixture selects, so it also fixes the column positions 0 to 5
// that the tests use. The types are plain enough for filterStrTotals to run the same statement on
// each database.
const char* const kRoba =
    "CREATE TABLE Roba (Id INTEGER PRIMARY KEY, Sifra INTEGER, Naziv VARCHAR(40), Iznos NUMERIC(19,4), "
    "Datum DATE, Napomena VARCHAR(20))";
// The tests' expected numbers come from these rows. The amounts add up to 17.25; two rows share
// Sifra 12 so that a condition on Iznos has to tell them apart; 'a-b' fits the pattern a*b but not
// the prefix ab; and two names begin with O'Brien. A changed or added row means working out the
// expected ids and totals again.
const char* const kRedovi[] = {
    "INSERT INTO Roba VALUES (1, 12, 'abc', 1.5, '2024-03-05', 'x')",
    "INSERT INTO Roba VALUES (2, 12, 'a-b', 0.5, '2024-03-06', 'y')",
    "INSERT INTO Roba VALUES (3, 15, 'O''Brien', 2.25, '2024-04-01', 'z')",
    "INSERT INTO Roba VALUES (4, 16, 'O''Brien d.o.o.', 10, '2024-04-02', 'x')",
    "INSERT INTO Roba VALUES (5, 17, 'xyz', 3, '2024-05-01', 'x')",
};

// Lists the Ids that a recordset shows at the moment, in its own order. It walks a clone, so the
// current record of the recordset under test stays where it was, and tests can check the position
// before and after calling this.
QList<int> ids(Recordset& rs)
{
    QList<int> out;
    auto c = rs.clone();
    // The filter is set on the clone explicitly, so that the list holds the filtered rows and not
    // the whole set.
    c->setFilter(rs.filter());
    for (c->moveFirst(); !c->eof(); c->moveNext())
        out << c->value(QStringLiteral("Id")).toInt();
    return out;
}

// Built around one selection: 01.02.24 to 29.02.24, object A01, document KA, box ticked. Rows 1
// and 2 meet it, row 2 only if the last day counts up to midnight. Each other row misses by one
// thing: 3 is the first instant after the range, 4 has another object, 5 another document prefix,
// 6 has Knjizeno 1, and 7 lies one minute before the range.
const char* const kDokumenti[] = {
    "CREATE TABLE Dokumenti (Id INTEGER PRIMARY KEY, Objekat VARCHAR(5), Datum TIMESTAMP, Dokument VARCHAR(20), "
    "Knjizeno SMALLINT)",
    "INSERT INTO Dokumenti VALUES (1, 'A01', '2024-02-01 00:00:00', 'KA-1', 0)",
    "INSERT INTO Dokumenti VALUES (2, 'A01', '2024-02-29 14:30:00', 'KA-2', 0)",
    "INSERT INTO Dokumenti VALUES (3, 'A01', '2024-03-01 00:00:00', 'KA-3', 0)",
    "INSERT INTO Dokumenti VALUES (4, 'A02', '2024-02-10 00:00:00', 'KA-4', 0)",
    "INSERT INTO Dokumenti VALUES (5, 'A01', '2024-02-10 00:00:00', 'KB-5', 0)",
    "INSERT INTO Dokumenti VALUES (6, 'A01', '2024-02-10 00:00:00', 'KA-6', 1)",
    "INSERT INTO Dokumenti VALUES (7, 'A01', '2024-01-31 23:59:00', 'KA-7', 0)",
};

// Answers the row-selection dialog once it is up: the four fields, the box
// and the button to press.
void answerSelection(const QStringList& fields, bool knj, const char* button)
{
    // The dialog runs modally inside MultiSelekt, so this has to be queued before that call; the
    // zero timer fires once the dialog's own event loop turns. Everything is captured by copy
    // because answerSelection has returned by then. The button name is copied only as a pointer,
    // which is fine for the string literals passed here.
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<frmGridSelekt*>(QApplication::activeModalWidget());
        QVERIFY(d);
        // The order is first date, object, document, last date. QStringList::value gives an empty
        // string past the end, so {{}, "Z99"} fills in the object alone and empties the other
        // three fields.
        for (int i = 0; i < 4; ++i)
            d->Text1[i]->setText(fields.value(i));
        d->chkKnj->setChecked(knj);
        // The button is found by its object name: "cmdIzlaz" leaves, "Command1" selects rows and
        // "cmdFilter" filters the recordset. The click ends the modal loop, and MultiSelekt goes
        // on from there.
        d->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

} // namespace

// Most tests call openFixture, bind a clsGrid to m_grid and check the effect on m_rs, the grid or
// the scripted messages. QTest runs cleanup after each test and each data row, so every case
// starts from a fresh database. The members are declared from the bottom layer up: database,
// recordset, model, form.
class TstGridAlat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<Recordset> m_rs;
    // Holds a plain pointer to the recordset, so it must go before m_rs does.
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<ListForm> m_form;
    // A child of m_form and deleted with it. The pointer is good from openFixture until cleanup
    // resets the form.
    DataGrid* m_grid = nullptr;

    // Builds the whole stack for one test: table and rows, recordset, model, form and grid. With
    // no database for the dialect it returns early and leaves m_db null, and m_grid is then not
    // set up, so a test that runs on several dialects has to check m_db first.
    void openFixture(int dialect)
    {
        m_db = test::TestDatabase::create(dialect);
        if (!m_db)
            return;
        QVERIFY(m_db->connection().execute(QString::fromLatin1(kRoba)));
        for (const char* sql : kRedovi)
            QVERIFY(m_db->connection().execute(QString::fromLatin1(sql)));
        m_rs = std::make_unique<Recordset>();
        // ORDER BY Id makes grid row n the record with Id n + 1, which the row numbers in the
        // tests count on. Optimistic locking keeps the recordset writable, as deleteRows needs.
        QVERIFY(m_rs->open(QStringLiteral("SELECT Id, Sifra, Naziv, Iznos, Datum, Napomena FROM Roba ORDER BY Id"),
                           m_db->connection(), ado::CursorType::Static, ado::LockType::Optimistic));
        m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
        m_form = std::make_unique<ListForm>();
        m_form->rs1 = m_rs.get();
        m_grid = new DataGrid(m_form.get());
        // The name decides which of the form's recordsets the tool takes. This one leads to rs1,
        // while a grid named "grid" leads to rs0, as bindingTakesTheFormsRecordset shows.
        m_grid->setObjectName(QStringLiteral("grdStavke"));
        m_grid->setModel(m_model.get());
        // The hidden column is there for the tests that expect it to be passed over: filtering,
        // copying and the HTML export.
        m_grid->column(QStringLiteral("Napomena"))->setVisible(false);
        m_grid->setAllowDelete(true);
        m_form->resize(600, 300);
    }
    // Types the texts into the filter boxes and lets the grid deliver its message.
    void filtriraj(clsGrid& tool, const QStringList& texts)
    {
        // Boxes beyond the given texts are emptied, so a call replaces all earlier filter texts
        // and does not add to them.
        for (int i = 0; i < m_grid->columnCount(); ++i)
            m_grid->column(i)->setFilterText(i < texts.size() ? texts.at(i) : QString());
        tool.FilterChange();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // Settings and exports go to a temporary folder and leave the user's own alone. htmlExport
        // also builds its expected path from this state folder.
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        // Dates typed in the tests and dates turned into conditions are read by this format. It is
        // global, so a test that changes it has to put it back.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy");
        db::runState().TipBaze = 1;
    }
    void cleanup()
    {
        // From the top down: the form takes the grid with it, then goes the model the grid showed,
        // then the recordset the model points to, and last the connection the recordset was opened
        // on.
        m_form.reset();
        m_model.reset();
        m_rs.reset();
        m_db.reset();
        // The print hook and the main window's callbacks are global and hold lambdas that capture
        // locals of printOrientation and gridEvents by reference. They must not outlive those
        // tests.
        MojModulGrid::postaviStampacTabele(nullptr);
        app::glavniProzor() = {};
    }

    // Each row gives column conditions, the database kind and the expected expression with its
    // error code. By these rows a field of type 202 is matched as text, 3 as a whole number, 6 as
    // an amount and 7 as a date.
    void criteria_data()
    {
        QTest::addColumn<int>("tipBaze");
        QTest::addColumn<QList<UslovKolone>>("kolone");
        QTest::addColumn<QString>("izraz");
        QTest::addColumn<int>("greska");
        const UslovKolone naziv{QStringLiteral("Naziv"), 202, {}};
        auto n = [&](const QString& t) { return UslovKolone{naziv.polje, 202, t}; };
        // Text is matched from its start: a wildcard is added at the end, "*" for database kind 1
        // and "%" for kind 3. A "*" typed by the user becomes that database's wildcard too, so a*b
        // gives 'a*b*' on one and 'a%b%' on the other.
        QTest::newRow("text, embedded") << 1 << QList<UslovKolone>{n(QStringLiteral("ab"))} << "[Naziv] LIKE 'ab*'" << 0;
        QTest::newRow("text, server") << 3 << QList<UslovKolone>{n(QStringLiteral("ab"))} << "[Naziv] LIKE 'ab%'" << 0;
        QTest::newRow("wildcard, embedded") << 1 << QList<UslovKolone>{n(QStringLiteral("a*b"))} << "[Naziv] LIKE 'a*b*'" << 0;
        QTest::newRow("wildcard, server") << 3 << QList<UslovKolone>{n(QStringLiteral("a*b"))} << "[Naziv] LIKE 'a%b%'" << 0;
        // The apostrophe is doubled, so it stays part of the value and does not end the quoted
        // text.
        QTest::newRow("apostrophe") << 1 << QList<UslovKolone>{n(QStringLiteral("O'Brien"))} << "[Naziv] LIKE 'O''Brien*'" << 0;
        // Whole numbers are compared with "=", amounts with ">=". The typed decimal comma becomes
        // a point, 1,5 to 1.5, and the parts are joined by AND in the order of the list.
        QTest::newRow("integer and currency in column order")
            << 1 << QList<UslovKolone>{{QStringLiteral("Sifra"), 3, QStringLiteral("12")}, {QStringLiteral("Iznos"), 6, QStringLiteral("1,5")}}
            << "[Sifra] = 12 AND [Iznos] >= 1.5" << 0;
        // 5.3.2024 is read day first and written year first between "#" signs, so the condition no
        // longer depends on the user's date format. Like an amount, a date means "from here on".
        QTest::newRow("date as ISO") << 1 << QList<UslovKolone>{{QStringLiteral("Datum"), 7, QStringLiteral("5.3.2024")}}
                                     << "[Datum] >= #2024-03-05#" << 0;
        // 31 February is not a date. Such a text is dropped without an error and the other columns
        // still count, unlike wrong text in a number column, which fails the whole expression.
        QTest::newRow("no date contributes nothing")
            << 1 << QList<UslovKolone>{{QStringLiteral("Datum"), 7, QStringLiteral("31.02.2024")}, n(QStringLiteral("ab"))}
            << "[Naziv] LIKE 'ab*'" << 0;
        // A lone star or blanks would match everything, so they give no condition, and the
        // expression stays empty.
        QTest::newRow("star and blanks") << 1 << QList<UslovKolone>{n(QStringLiteral("*")), n(QStringLiteral("   "))} << "" << 0;
        // Text that is not a number is refused as a whole, not cut down to its leading 12. The
        // expression becomes "0", and error 3001 tells the caller why.
        QTest::newRow("injection in an integer column")
            << 1 << QList<UslovKolone>{{QStringLiteral("Sifra"), 3, QStringLiteral("12 OR 1=1")}} << "0" << 3001;
        QTest::newRow("letters in a currency column")
            << 1 << QList<UslovKolone>{{QStringLiteral("Iznos"), 6, QStringLiteral("1,5x")}} << "0" << 3001;
    }
    void criteria()
    {
        QFETCH(int, tipBaze);
        QFETCH(QList<UslovKolone>, kolone);
        QFETCH(QString, izraz);
        QFETCH(int, greska);
        // A plain function of the columns and the database kind, so these cases need neither a
        // grid nor a database.
        const grid::IzrazFiltera r = grid::kriterijumFiltera(kolone, tipBaze);
        QCOMPARE(r.izraz, izraz);
        QCOMPARE(r.greska, greska);
    }

    void filterBar_data()
    {
        QTest::addColumn<QStringList>("texts"); // Id, Sifra, Naziv, Iznos, Datum, Napomena (hidden)
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("ab") << QStringList{{}, {}, "ab"} << QList<int>{1} << false;
        // The star stands for any run of characters, an empty one too, so both 'abc' and 'a-b'
        // fit, where plain "ab" finds only the first.
        QTest::newRow("a*b") << QStringList{{}, {}, "a*b"} << QList<int>{1, 2} << false;
        // Sifra 12 leaves rows 1 and 2; Iznos of at least 1.5 then drops row 2 with its 0.5.
        QTest::newRow("12 and 1,5") << QStringList{{}, "12", {}, "1,5"} << QList<int>{1} << false;
        QTest::newRow("apostrophe") << QStringList{{}, {}, "O'Brien"} << QList<int>{3, 4} << false;
        // From 1 April on: rows 3, 4 and 5. Rows 1 and 2 are from March.
        QTest::newRow("date") << QStringList{{}, {}, {}, {}, "01.04.2024"} << QList<int>{3, 4, 5} << false;
        QTest::newRow("not a date") << QStringList{{}, {}, {}, {}, "prvi april"} << QList<int>{1, 2, 3, 4, 5} << true;
        QTest::newRow("star") << QStringList{{}, {}, "*"} << QList<int>{1, 2, 3, 4, 5} << true;
        // Row 1 and others do have 'x' in Napomena, but text in a hidden column's box sets no
        // filter, so all five rows stay.
        QTest::newRow("hidden column") << QStringList{{}, {}, {}, {}, {}, "x"} << QList<int>{1, 2, 3, 4, 5} << true;
    }
    void filterBar()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, expected);
        QFETCH(bool, cleared);
        test::ScriptedMessageService msg;
        openFixture(1);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        tool.FilterBar();
        QVERIFY(m_grid->filterBar());
        // A narrower filter first, so that each case shows it replaces it.
        filtriraj(tool, {{}, {}, {}, {}, {}, {}});
        // Column 2 is Naziv, and only 'xyz' begins with x. Starting from Id 5 alone, a case that
        // expects other rows can pass only if its own filter took the place of this one.
        m_grid->column(2)->setFilterText(QStringLiteral("x"));
        tool.FilterChange();
        QCoreApplication::processEvents();
        QCOMPARE(ids(*m_rs), QList<int>{5});
        filtriraj(tool, texts);
        QCOMPARE(ids(*m_rs), expected);
        // When the texts yield no condition, the boxes are emptied as well, so the bar does not
        // show a filter that is not in force.
        if (cleared) {
            for (int i = 0; i < m_grid->columnCount(); ++i)
                QVERIFY(m_grid->column(i)->filterText().isEmpty());
        }
        QVERIFY(msg.texts().isEmpty());
    }

    void filterBarRefusesWrongKind()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        filtriraj(tool, {{}, {}, "ab"});
        QCOMPARE(ids(*m_rs), QList<int>{1});
        // The valid filter set just before leaves one row, so the return to five rows below shows
        // that the refusal removed it and did not merely leave it standing.
        filtriraj(tool, {{}, "12 OR 1=1"});
        QCOMPARE(msg.texts(),
                 QStringList{"Greska kod filtriranja: vrednost koju ste uneli nije istog tipa kao kolona u kojoj se filter postavlja "});
        // The filter and every filter box are cleared.
        QCOMPARE(ids(*m_rs).size(), 5);
        QVERIFY(m_grid->column(1)->filterText().isEmpty());
    }

    void findModeKeepsRowOnNoMatch()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        // Turns the filter bar into a search: the same typed text now moves the current record to
        // a match and sets no filter on the recordset.
        tool.setBTrazi(true);
        m_rs->moveFirst();
        m_rs->move(1); // Id 2
        filtriraj(tool, {{}, {}, "xy"});
        QCOMPARE(m_rs->value(QStringLiteral("Id")).toInt(), 5);
        QVERIFY(!m_rs->hasFilter());
        filtriraj(tool, {{}, {}, "nema"});
        QCOMPARE(m_rs->value(QStringLiteral("Id")).toInt(), 5);
        // Grid rows count from 0, so row 4 is Id 5: the grid and the recordset still agree after
        // the failed search.
        QCOMPARE(m_grid->currentRow(), 4);
    }

    void filterStrTotals_data() { test::addDialectRows(); }
    void filterStrTotals()
    {
        QFETCH(int, dialect);
        openFixture(dialect);
        // Has to come before m_grid is touched, since openFixture stops early when the dialect has
        // no database.
        VRK_REQUIRE_DB(m_db);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        struct Case { QStringList texts; double total; };
        // The totals follow from the rows: O'Brien is 2.25 + 10; "o'brien*d" ignores case and fits
        // only the name with d.o.o.; from 1 April on it is 2.25 + 10 + 3. The last case types into
        // the hidden column and still gets all 17.25; had its 'x' counted, the sum would be 14.5.
        const Case cases[] = {
            {{{}, {}, "O'Brien"}, 12.25},
            {{{}, {}, "o'brien*d"}, 10.0},
            {{{}, "12", {}, "1,5"}, 1.5},
            {{{}, {}, {}, {}, "1.4.2024"}, 15.25},
            {{{}, {}, {}, {}, {}, "x"}, 17.25},
        };
        for (const Case& c : cases) {
            for (int i = 0; i < m_grid->columnCount(); ++i)
                m_grid->column(i)->setFilterText(i < c.texts.size() ? c.texts.at(i) : QString());
            const QString where = tool.FilterStr();
            QString sql = QStringLiteral("SELECT SUM(Iznos) FROM Roba");
            // FilterStr gives the bare condition without WHERE, and an empty string when nothing
            // limits the rows.
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where;
            const QVariant sum = m_db->connection().scalar(sql);
            QVERIFY2(sum.isValid(), qPrintable(sql));
            // Compared in whole cents, so that small differences in how a sum comes back as a
            // double do not matter.
            QCOMPARE(qRound(sum.toDouble() * 100), qRound(c.total * 100));
        }
        // A value of the wrong kind never reaches the statement.
        m_grid->column(1)->setFilterText(QStringLiteral("12 OR 1=1"));
        // The condition that comes back must let no row through, where the typed text taken as SQL
        // would have matched all five.
        const QString where = tool.FilterStr();
        QVERIFY(!where.contains(QLatin1String("OR")));
        QCOMPARE(m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Roba WHERE ") + where).toInt(), 0);
    }

    void bindingTakesTheFormsRecordset()
    {
        openFixture(1);
        // Stays unopened: only the identity of the pointer matters in this test.
        auto other = std::make_unique<Recordset>();
        auto otherModel = std::make_unique<ado::RecordsetModel>(other.get());
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        QCOMPARE(tool.rsGrid(), m_rs.get());
        QCOMPARE(tool.gForma(), static_cast<QWidget*>(m_form.get()));
        // Bound again to another grid: the recordset stays.
        auto* second = new DataGrid(m_form.get());
        second->setObjectName(QStringLiteral("grid"));
        second->setModel(otherModel.get());
        // A recordset the tool already has is kept when it is bound to another grid, even though
        // this grid's name would lead to rs0.
        tool.setGrdTabela(second);
        QCOMPARE(tool.rsGrid(), m_rs.get());

        // A grid named "grid" takes rs0, found without regard to case.
        clsGrid byDynamic;
        // Set as a dynamic property and in capitals, while the tool looks for rs0. A new tool is
        // used because one that already has a recordset would keep it.
        m_form->setProperty("RS0", QVariant::fromValue(other.get()));
        byDynamic.setGrdTabela(second);
        QCOMPARE(byDynamic.rsGrid(), other.get());

        // Closing the form releases the grid, not the recordset.
        clsGrid closing;
        closing.setGrdTabela(m_grid);
        m_form->close();
        QVERIFY(!closing.grdTabela());
        QCOMPARE(closing.rsGrid(), m_rs.get());
    }

    void gridEvents()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        QMenu menu;
        // The main window is reached through these callbacks. They are set before the tool exists,
        // so that what it sends while binding is recorded too.
        app::glavniProzor().mnuTabela0 = [&menu] { return &menu; };
        QStringList images;
        app::glavniProzor().DugmeTabela = [&images](const QString& k) { images << k; };
        {
            // The tool lives in an inner block so that it is gone before images is compared, and
            // anything it sends on its way out is in the list.
            clsGrid tool;
            tool.setGrdTabela(m_grid);
            bool show = true;
            // The error number is put straight after the text with no space between, which is why
            // the expected message ends in "tabelu3421".
            emit m_grid->error(3421, &show);
            QCOMPARE(msg.texts(), QStringList{"Greška u podacima unetim u tabelu3421"});
            // Button 1 leaves the table menu closed; button 2 opens it.
            emit m_grid->mouseDown(1, 0, {});
            QVERIFY(!menu.isVisible());
            emit m_grid->mouseDown(2, 0, {});
            QVERIFY(menu.isVisible());
            menu.hide();
        }
        QCOMPARE(images, (QStringList{"tabela", "tabela", "note"}));
    }

    void deleteRows()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        // Delete depends on the mode of the form's navigator: while browsing it does nothing, with
        // the lines open it asks and deletes. The object name is set so that it can be found on
        // the form.
        auto* nav = new RecordNavigator(m_form.get());
        nav->setObjectName(QStringLiteral("Navigator"));
        nav->setFormMode(RecordNavigator::BrowseMode);
        m_form->show();
        m_grid->setFocus();
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        // Counts in the database itself, so the checks see what was really written and not just
        // what the recordset shows.
        auto count = [this] { return m_db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Roba")).toInt(); };

        // Browsing: nothing happens.
        m_rs->moveFirst();
        tool.Delete();
        QVERIFY(msg.texts().isEmpty());
        QCOMPARE(count(), 5);

        // The lines open: one row asks first.
        nav->setFormMode(RecordNavigator::LinesMode);
        // Answers are queued before the call that asks. With No the question is put, and the row
        // stays.
        msg.answer(MsgNo);
        tool.Delete();
        QCOMPARE(msg.texts(), QStringList{"Brisanje zapisa iz tabele"});
        QCOMPARE(count(), 5);
        msg.clear();
        msg.answer(MsgYes);
        tool.Delete();
        QCOMPARE(count(), 4);
        QCOMPARE(ids(*m_rs), (QList<int>{2, 3, 4, 5}));

        // Three rows with one failing: one question, the refusal told, and
        // all of them stay.
        QVERIFY(m_db->connection().execute(QStringLiteral("DELETE FROM Roba WHERE Id = 3")));
        // Rows 0, 1 and 2 are now Ids 2, 3 and 4. Id 3 was deleted directly in the database, so
        // removing it through the recordset fails, and Ids 2 and 4 must not go without it.
        m_grid->selectRows({0, 1, 2});
        msg.clear();
        msg.answer(MsgYes);
        tool.Delete();
        QCOMPARE(msg.texts().size(), 2);
        QVERIFY(msg.texts().constFirst().contains(QLatin1String("3")));
        QVERIFY2(msg.texts().constLast().startsWith(QLatin1String("Zapisi nisu obrisani: ")),
                 qPrintable(msg.texts().constLast()));
        // Ids 2, 4 and 5 are left in the table. The recordset still lists Id 3, because it was
        // read before the direct delete and the refused deletion is undone in it.
        QCOMPARE(count(), 3);
        QCOMPARE(ids(*m_rs), (QList<int>{2, 3, 4, 5}));

        // Three rows that can go: one question, one write, gone.
        QVERIFY(m_db->connection().execute(QStringLiteral("INSERT INTO Roba VALUES (3, 15, 'x', 1, '2024-04-01', 'z')")));
        // Rows 0, 2 and 3 are Ids 2, 4 and 5. The selection has a gap on purpose, and Id 3, back
        // in the table, is the one that remains.
        m_grid->selectRows({0, 2, 3});
        msg.clear();
        msg.answer(MsgYes);
        tool.Delete();
        QCOMPARE(msg.texts().size(), 1);
        QCOMPARE(count(), 1);
        QCOMPARE(ids(*m_rs), QList<int>{3});

        // A grid that forbids deleting: nothing.
        m_grid->setAllowDelete(false);
        m_grid->clearSelection();
        msg.clear();
        tool.Delete();
        QVERIFY(msg.texts().isEmpty());
    }

    void selectionCondition_data()
    {
        QTest::addColumn<QStringList>("fields"); // od, objekat, dokument, do
        QTest::addColumn<bool>("knj");
        QTest::addColumn<QString>("uslov");
        // The last day is turned into "before the next day", 29.02.24 into < 2024-03-01, so that
        // times during that day are included. The uneven blanks belong to the expected text, which
        // is compared exactly.
        QTest::newRow("everything") << QStringList{"01.02.24", "A01", "KA", "29.02.24"} << true
                                    << "Objekat = 'A01' and  Datum >=#2024-02-01# and Datum <#2024-03-01# and  "
                                       "Dokument Like 'KA%' and  Knjizeno = 0 ";
        QTest::newRow("only the box") << QStringList{} << true << " Knjizeno = 0 ";
        // A last date without a first one sets no condition at all.
        QTest::newRow("only a last date") << QStringList{{}, {}, {}, "29.02.24"} << false << "";
        // A first date alone means that one day, from its midnight to the next. Years are accepted
        // with two digits or four.
        QTest::newRow("one date, its whole day")
            << QStringList{"29.02.2024"} << false << " Datum >=#2024-02-29# and Datum <#2024-03-01# ";
        QTest::newRow("apostrophes stay values") << QStringList{{}, "A'1", "K' Or 'x"} << false
                                                 << "Objekat = 'A''1' and  Dokument Like 'K'' Or ''x%' ";
    }
    void selectionCondition()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, knj);
        QFETCH(QString, uslov);
        // The function takes both dates first, then object and document, while the fields follow
        // the dialog's order. Hence the indexes 0, 3, 1, 2.
        QCOMPARE(grid::uslovSelekcije(fields.value(0), fields.value(3), fields.value(1), fields.value(2), knj), uslov);
    }

    void multiSelekt()
    {
        test::ScriptedMessageService msg;
        m_db = test::TestDatabase::create(1);
        for (const char* sql : kDokumenti)
            QVERIFY(m_db->connection().execute(QString::fromLatin1(sql)));
        m_rs = std::make_unique<Recordset>();
        QVERIFY(m_rs->open(QStringLiteral("SELECT * FROM Dokumenti ORDER BY Id"), m_db->connection()));
        m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
        DataGrid grid;
        grid.setModel(m_model.get());
        clsGrid tool;
        tool.setGrdTabela(&grid);
        const QStringList criteria{"01.02.24", "A01", "KA", "29.02.24"};

        // "&Izlaz" changes nothing.
        grid.selectRows({6});
        answerSelection(criteria, true, "cmdIzlaz");
        QVERIFY(!tool.MultiSelekt());
        QCOMPARE(grid.selectedRows(), QList<int>{6});

        // Starts from the last record, so that the move to Id 1 below can only come from the
        // selection.
        m_rs->moveLast();
        answerSelection(criteria, true, "Command1");
        QVERIFY(tool.MultiSelekt());
        // Rows 0 and 1 are Ids 1 and 2. The first match also becomes the current record, and no
        // filter is left behind on the recordset.
        QCOMPARE(grid.selectedRows(), (QList<int>{0, 1}));
        QCOMPARE(m_rs->value(QStringLiteral("Id")).toInt(), 1);
        QVERIFY(!m_rs->hasFilter());

        // Nothing matches: the selection is cleared, the row stays.
        m_rs->moveLast();
        answerSelection({{}, "Z99"}, false, "Command1");
        tool.MultiSelekt();
        QVERIFY(grid.selectedRows().isEmpty());
        QCOMPARE(m_rs->value(QStringLiteral("Id")).toInt(), 7);

        answerSelection(criteria, true, "cmdFilter");
        QVERIFY(tool.MultiSelekt());
        QCOMPARE(ids(*m_rs), (QList<int>{1, 2}));
        QVERIFY(msg.texts().isEmpty());

        // A list without these columns refuses the condition: reported, nothing changed.
        auto other = std::make_unique<Recordset>();
        QVERIFY(other->open(QStringLiteral("SELECT Id, Dokument FROM Dokumenti ORDER BY Id"), m_db->connection()));
        // Leaves Ids 6 and 7. The list lacks Objekat, so the condition on it cannot be applied,
        // and both this filter and the selected row have to survive the two attempts.
        other->setFilter(QStringLiteral("Id > 5"));
        ado::RecordsetModel otherModel(other.get());
        DataGrid otherGrid;
        otherGrid.setModel(&otherModel);
        clsGrid otherTool;
        otherTool.setGrdTabela(&otherGrid);
        otherGrid.selectRows({0});
        answerSelection({{}, "A01"}, false, "cmdFilter");
        QVERIFY(!otherTool.MultiSelekt());
        answerSelection({{}, "A01"}, false, "Command1");
        QVERIFY(!otherTool.MultiSelekt());
        QCOMPARE(msg.shown().size(), 2);
        QCOMPARE(msg.last().title, QStringLiteral("Izvestaj o gresci"));
        QCOMPARE(ids(*other), (QList<int>{6, 7}));
        QCOMPARE(otherGrid.selectedRows(), QList<int>{0});
    }

    void selectionDateFieldKeepsFocus()
    {
        // A two-digit year here makes the rewriting visible: 1.2.2024 has to come back as
        // 01.02.24.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        frmGridSelekt d;
        d.show();
        QApplication::setActiveWindow(&d);
        // Keyboard focus is dependable only in an active window, so the test waits for it before
        // checking which field has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Text1[0]->setFocus();
        // 31 February, typed as real keystrokes so that the field's own checks run. Neither Tab
        // nor Return may leave the field while it holds this.
        QTest::keyClicks(d.Text1[0], QStringLiteral("31.02.24"));
        QTest::keyClick(d.Text1[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Text1[0]));
        QTest::keyClick(d.Text1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Text1[0]));
        d.Text1[0]->setText(QStringLiteral("1.2.2024"));
        QTest::keyClick(d.Text1[0], Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != d.Text1[0]);
        QCOMPARE(d.Text1[0]->text(), QStringLiteral("01.02.24"));
        // Put back for the tests that follow, which share this global format.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }

    void copyCells()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        // From this mode the first CopytoClipp copies nothing: it switches the grid to extended
        // selection and tells the user so. Only the calls after that copy.
        m_grid->setMultiSelect(DataGrid::MultiSelectSimple);
        tool.CopytoClipp();
        QCOMPARE(m_grid->multiSelect(), int(DataGrid::MultiSelectExtended));
        QVERIFY(msg.texts().constFirst().startsWith(QStringLiteral("Sad je uključen mod za selekciju dela tabele.")));
        QCOMPARE(msg.last().style, int(MsgInformation));

        // Selects a block of cells through the view, both corners included. The column numbers
        // count the hidden column too.
        auto range = [this](int r0, int c0, int r1, int c1) {
            QAbstractItemModel* vm = m_grid->viewModel();
            m_grid->view()->selectionModel()->select(QItemSelection(vm->index(r0, c0), vm->index(r1, c1)),
                                                     QItemSelectionModel::ClearAndSelect);
        };
        // The expected text is built with the system locale, so the test holds on machines with
        // other decimal signs and month names. Thousands separators are left out, as in the copied
        // numbers.
        QLocale l = QLocale::system();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString mar = l.toString(QDate(2024, 3, 5), QStringLiteral("dd-MMM-yy"));
        m_rs->moveLast();
        msg.clear();
        range(0, 2, 1, 4); // Naziv, Iznos, Datum of the first two rows
        tool.CopytoClipp();
        // Each cell is followed by a tab, the last one in a row too, and each row by a carriage
        // return and line feed.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("abc\t%1\t%2\t\r\na-b\t%3\t%4\t\r\n")
                     .arg(l.toString(1.5, 'f', 2), mar, l.toString(0.5, 'f', 2),
                          l.toString(QDate(2024, 3, 6), QStringLiteral("dd-MMM-yy"))));
        QVERIFY(msg.last().text.startsWith(QStringLiteral("Selektovani Opseg 3 x 2 ćelija je kopiran u Clipboard")));
        QCOMPARE(msg.last().style, int(MsgOkOnly));
        QCOMPARE(m_rs->value(QStringLiteral("Id")).toInt(), 5); // the recordset did not move

        // The hidden column counts in the width and is left out.
        range(3, 3, 4, 5);
        // Columns 3 to 5 are Iznos, Datum and the hidden Napomena. The message says 3 wide, but
        // each copied row has two cells.
        tool.CopytoClipp();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("%1\t%2\t\r\n%3\t%4\t\r\n")
                     .arg(l.toString(10.0, 'f', 2), l.toString(QDate(2024, 4, 2), QStringLiteral("dd-MMM-yy")),
                          l.toString(3.0, 'f', 2), l.toString(QDate(2024, 5, 1), QStringLiteral("dd-MMM-yy"))));
        QVERIFY(msg.last().text.startsWith(QLatin1String("Selektovani Opseg 3 x 2 ")));

        // Whole rows: every visible cell as the grid shows it.
        m_grid->selectRows({0, 2});
        tool.CopytoClipp();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text.count(QStringLiteral("\r\n")), 2);
        // Two rows of five visible cells, each with its tab, make ten.
        QCOMPARE(text.count(QLatin1Char('\t')), 10);
        QVERIFY(text.startsWith(QLatin1String("1\t12\tabc\t")));
        QVERIFY(msg.last().text.startsWith(QLatin1String("Selektovani Opseg od 2 redova")));

        m_grid->clearSelection();
        tool.CopytoClipp();
        QCOMPARE(msg.last().text, QStringLiteral("Niste ništa selektovali "));
    }

    void printOrientation()
    {
        QList<int> orientations;
        // Stands in for the real printing and records only the orientation passed to it.
        MojModulGrid::postaviStampacTabele(
            [&](DataGrid*, const QString&, bool ekran, int o, const QString&) {
                QVERIFY(ekran);
                orientations << o;
            });
        DataGrid grid;
        for (int i = 0; i < 7; ++i)
            grid.addColumn(QStringLiteral("K%1").arg(i));
        clsGrid tool;
        tool.setGrdTabela(&grid);
        tool.Stampa(QString());
        // With seven columns the orientation is 0. An eighth turns it to 1 although it is hidden,
        // so the choice goes by all columns and not just the visible ones.
        grid.addColumn(QStringLiteral("K7"))->setVisible(false);
        tool.Stampa(QString());
        QCOMPARE(orientations, (QList<int>{0, 1}));
    }

    void sortByCurrentColumn()
    {
        openFixture(1);
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        m_grid->setCurrentRow(0);
        m_grid->setCurrentColumn(3); // Iznos
        tool.Sort(QStringLiteral("DESC"));
        // By falling amount: 10, 3, 2.25, 1.5, 0.5. No two amounts are equal, so the ascending
        // order below is the exact reverse.
        QCOMPARE(ids(*m_rs), (QList<int>{4, 5, 3, 1, 2}));
        tool.Sort(QStringLiteral("ASC"));
        QCOMPARE(ids(*m_rs), (QList<int>{2, 1, 3, 5, 4}));
    }

    void htmlExport()
    {
        test::ScriptedMessageService msg;
        openFixture(1);
        // Markup signs and letters outside ASCII in one caption, to check the escaping and the
        // UTF-8 output together.
        m_grid->setCaption(QStringLiteral("Roba <i> šđč"));
        clsGrid tool;
        tool.setGrdTabela(m_grid);
        const QString folder = m_home.filePath(QStringLiteral("state/vrk/vrkizv"));
        // An empty name that was confirmed and a cancelled question both have to leave the folder
        // without a file.
        msg.answerText(QString());
        tool.ExportUHtml();
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Tabela.htm")));
        msg.answerText(QString(), false); // Cancel
        tool.ExportUHtml();
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Tabela.htm")));

        msg.answerText(QStringLiteral("Tabela.htm"));
        tool.ExportUHtml();
        QFile f(folder + QStringLiteral("/Tabela.htm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QLatin1String("charset=\"utf-8\"")));
        QVERIFY(html.contains(QStringLiteral("Roba &lt;i&gt; šđč")));
        // One row of captions and five of data. The five header cells are the visible columns, as
        // Napomena is left out.
        QCOMPARE(html.count(QLatin1String("<tr>")), 6);
        QCOMPARE(html.count(QLatin1String("<th>")), 5);
        QVERIFY(!html.contains(QLatin1String("Napomena")));
        QVERIFY(html.contains(QLatin1String("O'Brien d.o.o.")));
        // The default offered is Tabela.htm in the export folder.
        QCOMPARE(msg.shown().constFirst().text, QStringLiteral("Ime Html datoteke u koju se exportuje tabela"));
    }
};

// The .moc include after this line is needed because ListForm and TstGridAlat declare Q_OBJECT in
// a .cpp file.
VRK_TEST_MAIN(TstGridAlat)
#include "tst_gridalat.moc"
