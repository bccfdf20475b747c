// The record navigator on a table: its buttons add, change and delete rows,
// a cancelling before-action handler keeps the table as it was, permissions
// switch the buttons, errors come as an event.
#include "testsupport/TestMain.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

namespace {
// A form with a navigator and two boxes on the table Partneri, opened on its first row, as most
// tests here need it. The widgets belong to form, while the connection is the caller's and must
// outlive this object, since rs is opened on it. Tests drive it through click() and read the
// boxes, the events and the table.
struct PartnerForm
{
    // Answers the navigator's questions from a script, so no dialog waits for a user. With no
    // answer scripted a delete goes through, as addChangeDeleteThroughButtons relies on.
    test::ScriptedMessageService messages;
    QWidget form;
    RecordNavigator* nav;
    QLineEdit* sifra;
    QLineEdit* naziv;
    ado::Recordset rs;
    // The announcements in the order they came, with "before" or "after" and the number of the
    // action.
    QList<QPair<QString, int>> events;

    explicit PartnerForm(ado::Connection& c)
    {
        auto* layout = new QVBoxLayout(&form);
        nav = new RecordNavigator(&form);
        sifra = new QLineEdit(&form);
        sifra->setObjectName(QStringLiteral("txtSifra"));
        // setRecordset() finds the boxes of the form by this property, so it has to be set before
        // the rows are given below.
        sifra->setProperty("DataField", QStringLiteral("Sifra"));
        naziv = new QLineEdit(&form);
        naziv->setObjectName(QStringLiteral("txtNaziv"));
        naziv->setProperty("DataField", QStringLiteral("Naziv"));
        layout->addWidget(nav);
        layout->addWidget(sifra);
        layout->addWidget(naziv);
        // The order by Sifra makes 000001 the first row and 000002 the second, which the tests
        // count on when they move.
        rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Partneri ORDER BY Sifra"), c, ado::CursorType::Static,
                ado::LockType::Optimistic);
        // Qt calls handlers in the order they were connected. This one comes before any that a
        // test adds, so "before" is recorded even when the test's handler then cancels the action.
        QObject::connect(nav, &RecordNavigator::beforeAction, &form, [this](int a) { events.append({"before", a}); });
        QObject::connect(nav, &RecordNavigator::afterAction, &form, [this](int a) { events.append({"after", a}); });
        nav->setActive(true);
        nav->setRecordset(&rs);
        nav->setKeyColumn(QStringLiteral("Sifra"));
    }
    // Goes the way of a user's click: a disabled button does nothing. The name must be the object
    // name of an existing button, since the result of findChild is used unchecked.
    void click(const char* name) { nav->findChild<QToolButton*>(QLatin1String(name))->click(); }
    bool enabled(const char* name) { return nav->findChild<QToolButton*>(QLatin1String(name))->isEnabled(); }
};
}

// Tests of RecordNavigator against a real table. Each test function gets a new database from
// init() with the same two partners in it, so none depends on what another has stored, and the
// whole set runs for every dialect row that addDialectRows() supplies.
class TstRecordNavigator : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // Asks the database directly, past the recordset and the boxes, so it tells what is stored and
    // not what the form shows.
    QVariant scalar(const QString& sql) { return m_db->connection().scalar(sql); }
    int count() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri")).toInt(); }

private slots:
    // Data given for initTestCase is global in Qt Test: all test functions are repeated for each
    // of its rows, and init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        // Stands before the first use of the connection, which needs a database to have been
        // created.
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Partneri (Sifra VARCHAR(6) PRIMARY KEY, Naziv VARCHAR(40))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Partneri VALUES ('000001', 'Prvi'), ('000002', 'Drugi')")));
    }
    // Runs after each test function has returned, when its local forms and recordsets are already
    // gone, so nothing still uses the connection as the database is released.
    void cleanup() { m_db.reset(); }

    void addChangeDeleteThroughButtons()
    {
        PartnerForm f(m_db->connection());
        QCOMPARE(f.sifra->text(), QStringLiteral("000001"));
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        // While browsing, the boxes are read-only; the entry mode that cmdNovi or cmdIzmena starts
        // opens them.
        QVERIFY(f.sifra->isReadOnly());

        f.click("cmdNovi");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(f.sifra->text(), QString());
        // Moving is closed while a row is being entered, so the unsaved row cannot be left by
        // accident.
        QVERIFY(!f.enabled("cmdSledeci"));
        f.sifra->setText(QStringLiteral("000003"));
        f.naziv->setText(QStringLiteral("Treći"));
        f.click("cmdUpis");
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000003'")).toString(), QStringLiteral("Treći"));
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));

        // Goes to a known row first, so that the change below is certain to meet 000001 and not
        // the row just added.
        f.click("cmdPrvi");
        QCOMPARE(f.naziv->text(), QStringLiteral("Prvi"));
        f.click("cmdIzmena");
        f.naziv->setText(QStringLiteral("Prvi promenjen"));
        f.click("cmdUpis");
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(),
                 QStringLiteral("Prvi promenjen"));

        f.click("cmdSledeci");
        QCOMPARE(f.sifra->text(), QStringLiteral("000002"));
        f.click("cmdBrisanje");
        // Two rows at the start, one added and one deleted, leave two; the next line makes sure
        // that the right one is gone.
        QCOMPARE(count(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Sifra = '000002'")).toInt(), 0);

        // The numbers are 2 for adding, 3 for changing, 0 for saving and 4 for deleting. Saving
        // follows both the new and the changed row, and the moves by cmdPrvi and cmdSledeci leave
        // no entry in this list.
        const QList<QPair<QString, int>> expected = {{"before", 2}, {"after", 2}, {"before", 0}, {"after", 0},
                                                     {"before", 3}, {"after", 3}, {"before", 0}, {"after", 0},
                                                     {"before", 4}, {"after", 4}};
        QCOMPARE(f.events, expected);
    }

    // A delete is put to the user before the form hears of it: "Ne" keeps
    // the row and announces nothing; a form that asks its own question
    // switches the navigator's off.
    void deleteIsAskedFirst()
    {
        PartnerForm f(m_db->connection());
        // The answer has to be there before the click, because the question is put and answered
        // while click() runs.
        f.messages.answer(MsgNo);
        f.click("cmdBrisanje");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
        // The second button is the preselected one, so pressing Enter without reading does not
        // take the first.
        QVERIFY(f.messages.last().style & MsgDefaultButton2);
        QCOMPARE(count(), 2);
        QVERIFY(f.events.isEmpty());
        // Forgets the first question, so that the count of texts below is that of the second
        // delete alone.
        f.messages.clear();
        f.messages.answer(MsgYes);
        f.click("cmdBrisanje");
        QCOMPARE(f.messages.texts().size(), 1);
        QCOMPARE(count(), 1);
        // Both events belong to the confirmed delete, "before" and "after"; the refused one has
        // added none.
        QCOMPARE(f.events.size(), 2);
        f.messages.clear();
        f.nav->setAsksBeforeDelete(false);
        f.click("cmdBrisanje");
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(count(), 0);
    }

    // The check before a save runs before the boxes are written: a refusal
    // leaves the row as it was, announces nothing and keeps the entry; it
    // is asked only when a row is being entered.
    void checkBeforeSaveRefusesBeforeWriting()
    {
        PartnerForm f(m_db->connection());
        bool refuse = true;
        QStringList seen;
        QObject::connect(f.nav, &RecordNavigator::beforeSave, &f.form, [&](bool* cancel) {
            // Keeps what the row holds at the moment of the check. It must still be the old "Prvi"
            // although the box already shows "Promenjen", which proves that the check comes ahead
            // of the writing.
            seen << f.rs.value(QStringLiteral("Naziv")).toString();
            *cancel = refuse;
        });
        f.click("cmdUpis");   // browsing: nothing to save, nothing asked
        QVERIFY(seen.isEmpty());
        f.click("cmdIzmena");
        f.naziv->setFocus();
        // Selects the whole text, so that the typed word replaces the old one instead of being
        // added to it.
        QTest::keyClick(f.naziv, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.naziv, QStringLiteral("Promenjen"));
        f.click("cmdUpis");
        QCOMPARE(seen, QStringList{QStringLiteral("Prvi")});
        QCOMPARE(f.rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Prvi"));
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(), QStringLiteral("Prvi"));
        const QList<QPair<QString, int>> edit = {{"before", 3}, {"after", 3}};
        // Just the start of the change has been announced. The refused save adds nothing, not even
        // a "before", as its check runs ahead of the announcement.
        QCOMPARE(f.events, edit);
        refuse = false;
        f.click("cmdUpis");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(),
                 QStringLiteral("Promenjen"));
        // The two events of the change and now the two of the save; the earlier refusal has left
        // no trace.
        QCOMPARE(f.events.size(), 4);
    }

    void cancellingHandlerKeepsTheTable_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("action");
        QTest::newRow("delete") << "cmdBrisanje" << 4;
        QTest::newRow("add") << "cmdNovi" << 2;
        QTest::newRow("save") << "cmdUpis" << 0;
    }
    void cancellingHandlerKeepsTheTable()
    {
        QFETCH(QString, button);
        QFETCH(int, action);
        PartnerForm f(m_db->connection());
        // A save needs a row in entry. The change is opened before the cancelling handler is
        // connected, so its own announcement passes undisturbed.
        if (action == RecordNavigator::Save) {
            f.click("cmdIzmena");
            f.naziv->setText(QStringLiteral("Ne sme"));
        }
        // cancelAction() is called while the action is being announced, which is when the
        // navigator can still drop it. Other actions pass, as the handler compares the number.
        QObject::connect(f.nav, &RecordNavigator::beforeAction, &f.form, [&f, action](int a) {
            if (a == action)
                f.nav->cancelAction();
        });
        f.click(button.toLatin1().constData());
        QCOMPARE(count(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(), QStringLiteral("Prvi"));
        // A cancelled action has its "before" but must not get an "after". In the save row the
        // list also holds the "after" of the change that opened the entry, so the number is
        // compared too.
        for (const auto& e : f.events)
            QVERIFY(e.first != QLatin1String("after") || e.second != action);
    }

    // Check boxes follow yes/no columns: ticked for any non-zero value, open
    // only while a row is entered, written back as 1 or 0 when changed, and
    // in the row already when the save is announced.
    void checkBoxesBindYesNoColumns()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Kupci (Sifra VARCHAR(6) PRIMARY KEY, Aktivan SMALLINT, Izvoz SMALLINT)")));
        // The rows cover the values a yes/no column may hold: -1 is ticked just like 1, and both 0
        // and NULL are shown unticked.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Kupci VALUES ('1', -1, 0), ('2', 0, NULL)")));
        QWidget form;
        auto* nav = new RecordNavigator(&form);
        auto* aktivan = new QCheckBox(&form);
        // One box is bound by its property and the other by bindControl() below, so both ways of
        // binding go through the same checks.
        aktivan->setProperty("DataField", QStringLiteral("Aktivan"));
        auto* izvoz = new QCheckBox(&form);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Aktivan, Izvoz FROM Kupci ORDER BY Sifra"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        nav->setRecordset(&rs);
        nav->bindControl(izvoz, QStringLiteral("Izvoz"));
        QVERIFY(aktivan->isChecked());
        QVERIFY(!izvoz->isChecked());
        QVERIFY(!aktivan->isEnabled());
        QVariant naNajavi;
        // Reads the row while the save is being announced. A handler that computes from the row at
        // this point must already find the new tick in it.
        QObject::connect(nav, &RecordNavigator::beforeAction, &form, [&](int a) {
            if (a == RecordNavigator::Save)
                naNajavi = rs.value(QStringLiteral("Izvoz"));
        });
        nav->doAction(RecordNavigator::Edit);
        QVERIFY(aktivan->isEnabled());
        izvoz->setChecked(true);
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(naNajavi.toInt(), 1);
        // The untouched box keeps the stored -1.
        QCOMPARE(scalar(QStringLiteral("SELECT Aktivan FROM Kupci WHERE Sifra = '1'")).toInt(), -1);
        // The box changed from unticked to ticked, so the 0 in the row becomes 1.
        QCOMPARE(scalar(QStringLiteral("SELECT Izvoz FROM Kupci WHERE Sifra = '1'")).toInt(), 1);
        nav->moveNext();
        QVERIFY(!aktivan->isChecked() && !izvoz->isChecked());
        nav->doAction(RecordNavigator::Edit);
        aktivan->setChecked(true);
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(scalar(QStringLiteral("SELECT Aktivan FROM Kupci WHERE Sifra = '2'")).toInt(), 1);
        // The box for NULL was shown unticked and not touched, so the save must leave NULL and not
        // turn it into 0.
        QVERIFY(scalar(QStringLiteral("SELECT Izvoz FROM Kupci WHERE Sifra = '2'")).isNull());
    }

    // A box its form keeps disabled when it binds it (a "posted" mark) shows
    // its column and stays closed in entry, new row or changed.
    void disabledBoxBoundShowsItsColumnOnly()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Dok (Broj INTEGER PRIMARY KEY, Knjizeno SMALLINT)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Dok VALUES (1, 1)")));
        QWidget form;
        auto* nav = new RecordNavigator(&form);
        auto* knjizeno = new QCheckBox(&form);
        // Has to come before bindControl(): the state at binding is what tells the navigator to
        // leave this box closed. A box that is enabled then, such as those in
        // checkBoxesBindYesNoColumns, opens with the entry.
        knjizeno->setEnabled(false);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Broj, Knjizeno FROM Dok ORDER BY Broj"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        nav->setRecordset(&rs);
        // Binding after the rows are given fills the box at once, so the tick is there without a
        // move or a refresh.
        nav->bindControl(knjizeno, QStringLiteral("Knjizeno"));
        QVERIFY(knjizeno->isChecked());
        // Both ways into entry are tried, since a changed row and a new row could open the boxes
        // differently. Cancel at the end of the pass brings the navigator back to browsing for the
        // next one.
        for (int akcija : {int(RecordNavigator::Edit), int(RecordNavigator::AddNew)}) {
            nav->doAction(akcija);
            // Makes sure that the entry is really open; otherwise the box would be closed just
            // because the form is browsing.
            QCOMPARE(nav->formMode(), int(RecordNavigator::EntryMode));
            QVERIFY(!knjizeno->isEnabled());
            nav->doAction(RecordNavigator::Cancel);
        }
    }

    // A box with a display format shows its number through it (NULL stays
    // empty, text columns are shown as they are); left untouched, the box
    // does not write back the rounded text, a changed one is written.
    void numbersShowThroughTheBoxFormat()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Cene (Sifra VARCHAR(6) PRIMARY KEY, Cena NUMERIC(19,4), "
                                         "Akciza DOUBLE PRECISION)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Cene VALUES ('1', 1.2345, 2.5), ('2', NULL, 0)")));
        QWidget form;
        auto* nav = new RecordNavigator(&form);
        // Makes a box with its properties set, ready to be found by setRecordset(). A null format
        // leaves DataFormat unset, which is the case of a box without a picture.
        auto bound = [&](const char* kolona, const char* format) {
            auto* e = new QLineEdit(&form);
            e->setProperty("DataField", QLatin1String(kolona));
            if (format)
                e->setProperty("DataFormat", QLatin1String(format));
            return e;
        };
        // The column is text, so the picture must not apply: the box shows 1 and not 1,00.
        QLineEdit* sifra = bound("Sifra", "0.00");
        QLineEdit* cena = bound("Cena", "0.00");
        QLineEdit* akciza = bound("Akciza", "0.000");
        QLineEdit* cenaBezFormata = bound("Cena", nullptr);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Cena, Akciza FROM Cene ORDER BY Sifra"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        nav->setActive(true);
        nav->setRecordset(&rs);
        QCOMPARE(sifra->text(), QStringLiteral("1"));
        // The picture is written with a point but the text has the decimal comma; 1.2345 is shown
        // with two decimals as 1,23.
        QCOMPARE(cena->text(), QStringLiteral("1,23"));
        QCOMPARE(akciza->text(), QStringLiteral("2,500"));
        QCOMPARE(cenaBezFormata->text(), QStringLiteral("1,2345"));
        // Two boxes show the same column. With the plain one unbound, the formatted box is the one
        // that stands for Cena in the save below.
        nav->unbindControl(cenaBezFormata);

        nav->doAction(RecordNavigator::Edit);
        akciza->setText(QStringLiteral("3,125"));
        nav->doAction(RecordNavigator::Save);
        // The box shows 1,23 but was not changed, so the stored 1.2345 keeps its last two
        // decimals.
        QCOMPARE(scalar(QStringLiteral("SELECT Cena FROM Cene WHERE Sifra = '1'")).toDouble(), 1.2345);
        QCOMPARE(scalar(QStringLiteral("SELECT Akciza FROM Cene WHERE Sifra = '1'")).toDouble(), 3.125);
        QCOMPARE(akciza->text(), QStringLiteral("3,125"));

        nav->moveNext();
        // NULL and zero stay distinct: the box for NULL is empty, while zero goes through the
        // picture as 0,000.
        QCOMPARE(cena->text(), QString());
        QCOMPARE(akciza->text(), QStringLiteral("0,000"));
    }

    // A money or real number in a box without a picture reads as the grids
    // show it, with the decimal comma; typed back with the comma or a point
    // (which the box turns into the comma), it is written as typed.
    void amountsWithoutPictureTakeTheDecimalComma()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Uplate (Sifra VARCHAR(6) PRIMARY KEY, Iznos NUMERIC(19,4), "
                                         "Kurs DOUBLE PRECISION, Broj INTEGER)")));
        // The amount 60 is there to show that no trailing zeros appear, 478.5 that a single
        // decimal stays single, and the NULL that an empty value gives an empty box.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Uplate VALUES ('1', 60, 1.25, 7), ('2', 478.5, NULL, 12)")));
        QWidget form;
        auto* nav = new RecordNavigator(&form);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(nav);
        auto bound = [&](const char* kolona) {
            auto* e = new QLineEdit(&form);
            e->setProperty("DataField", QLatin1String(kolona));
            layout->addWidget(e);
            return e;
        };
        QLineEdit* iznos = bound("Iznos");
        QLineEdit* kurs = bound("Kurs");
        QLineEdit* broj = bound("Broj");
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Iznos, Kurs, Broj FROM Uplate ORDER BY Sifra"), c,
                        ado::CursorType::Static, ado::LockType::Optimistic));
        nav->setActive(true);
        nav->setRecordset(&rs);
        QCOMPARE(iznos->text(), QStringLiteral("60"));
        QCOMPARE(kurs->text(), QStringLiteral("1,25"));
        QCOMPARE(broj->text(), QStringLiteral("7"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        nav->doAction(RecordNavigator::Edit);
        iznos->setFocus();
        QTest::keyClick(iznos, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(iznos, QStringLiteral("12.5"));
        // The typed point has become the comma in the box itself, before anything is saved.
        QCOMPARE(iznos->text(), QStringLiteral("12,5"));
        kurs->setFocus();
        QTest::keyClick(kurs, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kurs, QStringLiteral("7,125"));
        // A point in a box of whole numbers stays a point.
        broj->setFocus();
        // Puts the cursor behind the 7, so that the point follows a digit. That is the very case
        // in which an amount box would turn it into a comma.
        QTest::keyClick(broj, Qt::Key_End);
        QTest::keyClicks(broj, QStringLiteral("."));
        QCOMPARE(broj->text(), QStringLiteral("7."));
        // Takes the point away again, so that the save meets the whole number 7 in this box.
        QTest::keyClick(broj, Qt::Key_Backspace);
        nav->doAction(RecordNavigator::Save);
        // The text 12,5 is read back with the comma as its decimal mark; the box shows the same
        // text after the save.
        QCOMPARE(scalar(QStringLiteral("SELECT Iznos FROM Uplate WHERE Sifra = '1'")).toDouble(), 12.5);
        QCOMPARE(scalar(QStringLiteral("SELECT Kurs FROM Uplate WHERE Sifra = '1'")).toDouble(), 7.125);
        QCOMPARE(iznos->text(), QStringLiteral("12,5"));
        QCOMPARE(kurs->text(), QStringLiteral("7,125"));

        nav->moveNext();
        QCOMPARE(iznos->text(), QStringLiteral("478,5"));
        QCOMPARE(kurs->text(), QString());
        QCOMPARE(broj->text(), QStringLiteral("12"));
    }

    // A date shows through the box's date picture; left untouched it is not
    // written back, a changed one is read in the short form as typed.
    void datesShowThroughTheBoxFormat()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Periodi (Sifra VARCHAR(6) PRIMARY KEY, Pocetak DATE, Kraj DATE)")));
        // The dates are passed as parameters, so the statement holds no date text that the
        // dialects could read differently.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Periodi VALUES ('1', ?, ?)"), {QDate(2024, 5, 1), QDate(2024, 5, 31)}));
        QWidget form;
        auto* nav = new RecordNavigator(&form);
        auto* od = new QLineEdit(&form);
        od->setProperty("DataField", QStringLiteral("Pocetak"));
        od->setProperty("DataFormat", QStringLiteral("dd.MM.yy"));
        auto* doDana = new QLineEdit(&form);
        doDana->setProperty("DataField", QStringLiteral("Kraj"));
        doDana->setProperty("DataFormat", QStringLiteral("dd.MM.yyyy"));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Pocetak, Kraj FROM Periodi"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        nav->setActive(true);
        nav->setRecordset(&rs);
        QCOMPARE(od->text(), QStringLiteral("01.05.24"));
        QCOMPARE(doDana->text(), QStringLiteral("31.05.2024"));
        nav->doAction(RecordNavigator::Edit);
        QTest::keyClick(od, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(od, QStringLiteral("02.05.24"));
        nav->doAction(RecordNavigator::Save);
        // The two-digit year 24 is read as 2024, the century in which the box showed it.
        QCOMPARE(rs.value(QStringLiteral("Pocetak")).toDate(), QDate(2024, 5, 2));
        // The box for Kraj was not typed in, so its date stays as it was.
        QCOMPARE(rs.value(QStringLiteral("Kraj")).toDate(), QDate(2024, 5, 31));
        QCOMPARE(od->text(), QStringLiteral("02.05.24"));
    }

    // A box written as it is left: only that box's text goes into the row,
    // untouched text is not written, and nothing is stored before update().
    void writeOneControl()
    {
        PartnerForm f(m_db->connection());
        // Switches the mode directly, without the Edit action, so that the row is not yet being
        // edited when writeControl() is tried.
        f.nav->setFormMode(RecordNavigator::EntryMode);
        QVERIFY(f.nav->writeControl(f.naziv));
        // Writing an unchanged box succeeds but does not even begin an edit of the row; otherwise
        // leaving a box would be enough to mark the row as changed.
        QCOMPARE(f.rs.editMode(), ado::EditMode::None);
        f.naziv->setText(QStringLiteral("Promenjen"));
        // Both boxes now differ from the row. Writing one must leave the other's text out, so
        // Sifra in the row is still 000001 below.
        f.sifra->setText(QStringLiteral("000009"));
        QVERIFY(f.nav->writeControl(f.naziv));
        QCOMPARE(f.rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Promenjen"));
        QCOMPARE(f.rs.value(QStringLiteral("Sifra")).toString(), QStringLiteral("000001"));
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(), QStringLiteral("Prvi"));
        // Until this call the new name exists in the recordset alone, and the table still gives
        // "Prvi".
        QVERIFY(f.rs.update());
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(),
                 QStringLiteral("Promenjen"));
        // A control the navigator does not bind is passed over.
        QLineEdit tudji;
        QVERIFY(f.nav->writeControl(&tudji));
    }

    void permissionsSwitchButtons()
    {
        PartnerForm f(m_db->connection());
        // A user without the delete right (level 4) but with change and add.
        f.nav->setPermissions(false, true, true);
        QVERIFY(!f.enabled("cmdBrisanje"));
        QVERIFY(f.enabled("cmdIzmena"));
        QVERIFY(f.enabled("cmdNovi"));
        // The right is checked in the action as well as on the button, so a call from code cannot
        // delete either.
        f.nav->doAction(RecordNavigator::Delete);
        QCOMPARE(count(), 2);
        f.nav->setPermissions(true, false, false);
        QVERIFY(f.enabled("cmdBrisanje"));
        QVERIFY(!f.enabled("cmdIzmena"));
        QVERIFY(!f.enabled("cmdNovi"));
    }

    void duplicateKeyIsAnError()
    {
        PartnerForm f(m_db->connection());
        QString code;
        // The handler takes two of the signal's arguments; Qt lets a slot leave out the trailing
        // ones. errorGivesItsCause takes all four.
        QObject::connect(f.nav, &RecordNavigator::actionError, &f.form,
                         [&code](const QString& c, const QString&) { code = c; });
        f.click("cmdNovi");
        f.sifra->setText(QStringLiteral("000001"));
        f.naziv->setText(QStringLiteral("Dupli"));
        f.click("cmdUpis");
        // 23000 is the SQLSTATE class for a violated constraint. The same code is expected from
        // every dialect, so a form can recognise a duplicate key without knowing the database.
        QCOMPARE(code, QStringLiteral("23000"));
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::EntryMode)); // the row stays open
        // Gives up the row that the failed save has left open; nothing of it reaches the table.
        f.click("cmdOdustani");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(count(), 2);
    }

    // The error event names the database's own code as the cause.
    void errorGivesItsCause()
    {
        PartnerForm f(m_db->connection());
        QString code, cause;
        QObject::connect(f.nav, &RecordNavigator::actionError, &f.form,
                         [&](const QString& c, const QString&, const QString&, const QString& u) {
                             code = c;
                             cause = u;
                         });
        f.click("cmdNovi");
        f.sifra->setText(QStringLiteral("000001"));
        f.click("cmdUpis");
        QCOMPARE(code, QStringLiteral("23000"));
        // The database's code (SQLite's extended code, PostgreSQL's state),
        // not the recordset's generic error number.
        QVERIFY(!cause.isEmpty());
        // The recordset's own number would be the same for very different failures, so it would
        // not tell the cause.
        QVERIFY(cause != QString::number(ado::ErrDatabase));
    }

    // An unbound control keeps what it shows and typed text, is not written
    // by a save, and is filled again once bound again.
    void unboundControlKeepsItsText()
    {
        PartnerForm f(m_db->connection());
        f.nav->unbindControl(f.naziv);
        QVERIFY(!f.nav->isBound(f.naziv));
        QCOMPARE(f.naziv->text(), QStringLiteral("Prvi"));
        // Moves to another row: the bound box follows to 000002, while the unbound one keeps the
        // name of the row left behind.
        f.click("cmdPoslednji");
        QCOMPARE(f.sifra->text(), QStringLiteral("000002"));
        QCOMPARE(f.naziv->text(), QStringLiteral("Prvi"));
        // Setting the recordset again does not bind it back by its DataField.
        f.nav->setRecordset(&f.rs);
        QVERIFY(!f.nav->isBound(f.naziv));

        // The entry is open on 000002. The text typed into the unbound box must not arrive there,
        // so the table still has "Drugi" after the save.
        f.click("cmdIzmena");
        f.naziv->setText(QStringLiteral("Nije upisan"));
        f.click("cmdUpis");
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000002'")).toString(),
                 QStringLiteral("Drugi"));

        // An explicit binding lifts the earlier unbinding and fills the box at once from the
        // current row, replacing the text that was never saved.
        f.nav->bindControl(f.naziv, QStringLiteral("Naziv"));
        QVERIFY(f.nav->isBound(f.naziv));
        QCOMPARE(f.naziv->text(), QStringLiteral("Drugi"));
    }

    void refreshKeepsTheRow()
    {
        PartnerForm f(m_db->connection());
        f.click("cmdPoslednji");
        // Changes the row past the recordset. The static cursor keeps the name it has read, so the
        // new one can appear in the box only through the refresh.
        QVERIFY(m_db->connection().execute(QStringLiteral("UPDATE Partneri SET Naziv = 'Spolja' WHERE Sifra = '000002'")));
        f.nav->refresh(4);
        // The rows are read again but the position stays on 000002 and does not fall back to the
        // first row.
        QCOMPARE(f.sifra->text(), QStringLiteral("000002"));
        QCOMPARE(f.naziv->text(), QStringLiteral("Spolja"));
    }

    // The lines open and close by their button; a form with no grid for
    // them has none to open.
    void linesMode()
    {
        PartnerForm f(m_db->connection());
        f.nav->setLinesButtonVisible(true);
        f.click("cmdStavke");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        // The grid is added after the rows were given and after a first try, so the navigator has
        // to look for it at the moment of the click.
        auto* grid = new DataGrid(&f.form);
        f.form.layout()->addWidget(grid);
        f.click("cmdStavke");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::LinesMode));
        // As in entry, moving is closed while the lines are open, so they stay with the row they
        // belong to.
        QVERIFY(!f.enabled("cmdSledeci"));
        f.click("cmdStavke");
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
    }

    void entryFormSwitchesAndCancel()
    {
        PartnerForm f(m_db->connection());
        // Adding and changing go to the caller's entry form, with the rows.
        QList<QPair<ado::Recordset*, bool>> pozivi;
        // With an entry form set, the navigator hands over the recordset and whether a row is to
        // be added, and leaves the entry to the caller. So its own mode stays at browsing after
        // both clicks.
        f.nav->setEntryForm([&pozivi](ado::Recordset* rs, bool add) { pozivi.append({rs, add}); });
        f.click("cmdNovi");
        f.click("cmdIzmena");
        QCOMPARE(pozivi.size(), 2);
        QVERIFY(pozivi[0].first == &f.rs && pozivi[0].second);
        QVERIFY(!pozivi[1].second);
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(count(), 2);

        // A delete the form drops while it is announced does not happen.
        QObject::connect(f.nav, &RecordNavigator::beforeAction, &f.form, [&f](int a) {
            // Inside an announcement cancelEdit() drops the announced action, the same as
            // cancelAction(). The handler stays connected for the rest of the test, so it reacts
            // to the delete alone.
            if (a == RecordNavigator::Delete)
                f.nav->cancelEdit();
        });
        f.click("cmdBrisanje");
        QCOMPARE(count(), 2);
        QVERIFY(!f.events.contains(qMakePair(QStringLiteral("after"), int(RecordNavigator::Delete))));

        // Outside an announcement it drops the row being entered.
        f.nav->setEntryForm({});
        f.click("cmdIzmena");
        f.naziv->setText(QStringLiteral("Promenjen"));
        f.nav->cancelEdit();
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        // Cancelling the entry fills the boxes from the row again, so the typed text is gone from
        // the screen too.
        QCOMPARE(f.naziv->text(), QStringLiteral("Prvi"));

        // The further switches: moving, printing, the lines.
        f.nav->setAllowMove(false);
        QVERIFY(!f.enabled("cmdSledeci"));
        // A move called from code is refused like one by the button; the box still shows the first
        // row.
        f.nav->moveNext();
        QCOMPARE(f.sifra->text(), QStringLiteral("000001"));
        f.nav->setAllowPrint(false);
        QVERIFY(!f.enabled("cmdStampa"));
        // Starts an empty list, so that the checks below speak about the actions that follow.
        f.events.clear();
        f.nav->doAction(RecordNavigator::Print);
        // A print that is not allowed must not be reported as done.
        QVERIFY(!f.events.contains(qMakePair(QStringLiteral("after"), int(RecordNavigator::Print))));
        f.nav->setAllowLines(false);
        f.nav->doAction(RecordNavigator::Lines);
        QCOMPARE(f.nav->formMode(), int(RecordNavigator::BrowseMode));
        // Action 7 is only announced.
        f.nav->doAction(RecordNavigator::ReturnFocus);
        QVERIFY(f.events.contains(qMakePair(QStringLiteral("after"), int(RecordNavigator::ReturnFocus))));
    }

    void controlsOfAnotherNavigatorStayTheirs()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* nav = new RecordNavigator(&form);
        // The name differs from the one that tudj asks for in DataNavigator, and that is what
        // keeps this navigator away from it.
        nav->setObjectName(QStringLiteral("navStavke"));
        auto* moj = new QLineEdit(&form);
        moj->setProperty("DataField", QStringLiteral("Naziv"));
        auto* tudj = new QLineEdit(&form);
        tudj->setProperty("DataField", QStringLiteral("Naziv"));
        tudj->setProperty("DataNavigator", QStringLiteral("Navigator"));
        // A text that no row contains: were the box bound by mistake, it would be overwritten and
        // the last check would fail.
        tudj->setText(QStringLiteral("zaglavlje"));
        layout->addWidget(nav);
        layout->addWidget(moj);
        layout->addWidget(tudj);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Partneri ORDER BY Sifra"), m_db->connection(),
                        ado::CursorType::Static, ado::LockType::Optimistic));
        nav->setRecordset(&rs);
        // A box that names no navigator is taken by the navigator of its form.
        QCOMPARE(moj->text(), QStringLiteral("Prvi"));
        QCOMPARE(tudj->text(), QStringLiteral("zaglavlje"));
    }

    // Two forms side by side in the main window's work area, with boxes of
    // the same column: each navigator shows and saves through its own form's
    // boxes only, whichever is given its rows last.
    void formsOfOneWorkAreaKeepTheirBoxes()
    {
        auto& c = m_db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Drugi (Sifra VARCHAR(6) PRIMARY KEY, Naziv VARCHAR(40))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Drugi VALUES ('000009', 'Tudji')")));
        // Declared before the main window and so destroyed after it: the second navigator, which
        // lives inside the window, never outlasts the rows it was given.
        ado::Recordset rs;
        QMainWindow glavni;
        auto* radno = new QMdiArea(&glavni);
        glavni.setCentralWidget(radno);
        // Declared after the main window on purpose of lifetime: addSubWindow() puts its form, a
        // plain member, under the window's parentage. Being destroyed first, the form leaves its
        // parent in time; otherwise the window would delete a widget that is not on the heap.
        PartnerForm prvi(c);
        radno->addSubWindow(&prvi.form);
        glavni.show();
        // Created with new and handed over to the work area below, which then owns it together
        // with its boxes.
        auto* drugi = new QWidget;
        auto* layout = new QVBoxLayout(drugi);
        auto* nav = new RecordNavigator(drugi);
        auto* naziv = new QLineEdit(drugi);
        naziv->setProperty("DataField", QStringLiteral("Naziv"));
        layout->addWidget(nav);
        layout->addWidget(naziv);
        radno->addSubWindow(drugi)->show();
        QVERIFY(rs.open(QStringLiteral("SELECT Sifra, Naziv FROM Drugi"), c, ado::CursorType::Static,
                        ado::LockType::Optimistic));
        nav->setActive(true);
        // The second navigator gets its rows last. A search for boxes beyond its own form would
        // find the first form's Naziv as well and overwrite it.
        nav->setRecordset(&rs);
        nav->setKeyColumn(QStringLiteral("Sifra"));
        QCOMPARE(naziv->text(), QStringLiteral("Tudji"));
        QCOMPARE(prvi.naziv->text(), QStringLiteral("Prvi"));
        // A change saved in the second form leaves the first form's row alone.
        nav->doAction(RecordNavigator::Edit);
        naziv->setFocus();
        QTest::keyClick(naziv, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(naziv, QStringLiteral("Promenjen"));
        QCOMPARE(naziv->text(), QStringLiteral("Promenjen"));
        nav->doAction(RecordNavigator::Save);
        // The first form's box must not follow the change, and the two queries below show that
        // just the table Drugi was written.
        QCOMPARE(prvi.naziv->text(), QStringLiteral("Prvi"));
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Drugi WHERE Sifra = '000009'")).toString(), QStringLiteral("Promenjen"));
        QCOMPARE(scalar(QStringLiteral("SELECT Naziv FROM Partneri WHERE Sifra = '000001'")).toString(), QStringLiteral("Prvi"));
    }
};

VRK_TEST_MAIN(TstRecordNavigator)
#include "tst_recordnavigator.moc"
