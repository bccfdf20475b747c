// Location pickers: the list of a location type on both databases, and the
// combo box and code box kept in step, headless.
#include "testsupport/TestMain.h"
#include "core/launch/RunControls.h"
#include "master/locations/Objekat.h"
#include "master/locations/SifarnikObjekata.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "MasterFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

using namespace vrk;
using master::Objekat;

namespace {

// Keeps just the last text it was given, so a test can read what the location object last showed
// and clear it before a step that must show nothing.
class Panel : public app::StatusPanel
{
public:
    void setText(const QString& t) override { tekst = t; }
    QString text() const override { return tekst; }
    QString tekst;
};

// Returns the entry texts in list order, so one comparison checks content, count and order
// together.
QStringList stavke(const QComboBox& cbo)
{
    QStringList s;
    for (int i = 0; i < cbo.count(); ++i)
        s << cbo.itemText(i);
    return s;
}

} // namespace

// Each test fills its own database through otvori, binds an Objekat to a combo box and a code box
// with ObjekatIni, and then acts on one side and reads the other. Only listByType runs on both
// dialects; the widget tests use dialect 1.
class TstObjekatKontrole : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Lives as long as the test object, because otvori hands its address to the application as a
    // plain pointer. cleanup takes that pointer away again.
    Panel m_panel;

    // Gives false when the database cannot be opened, and also when the table or one of the rows
    // cannot be made. Only the first case drops the fixture here.
    bool otvori(int dialect)
    {
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            f.reset();
            return false;
        }
        app::statusPanel() = &m_panel;
        m_panel.tekst.clear();
        // The expected lists rest on these eight rows: three locations of type 2 and one each of
        // types 3, 5, 4, 1 and 51. Only 31 carries the NP mark. The chain stops at the first
        // failure, so no row is tried without its table.
        return f->napravi({QStringLiteral("Objekat")})
               && f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'Magacin 2', 2)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('05', 'Magacin 5', 2)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('10', 'Prodavnica', 3)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('20', 'Servis', 5)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('30', 'Pogon', 4)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, NP) VALUES ('31', 'Pekara', 1, 'P')"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('51', 'Materijal', 51)")});
    }

private slots:
    // Qt Test calls this after each test, so a failed check cannot leave the panel registered. The
    // fixture pointer may already be empty here, and resetting it again does nothing.
    void cleanup()
    {
        app::statusPanel() = nullptr;
        f.reset();
    }

    void listByType_data() { test::addDialectRows(); }
    void listByType()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // lista is the exact text expected, quotes and commas included, in code order. ime serves
        // only the failure message.
        struct Slucaj
        {
            const char* ime;
            int tip;
            bool pekar;
            QString lista;
        };
        // Type 2 brings in type 51 as well, but with Pekar on it brings in the shops and leaves 51
        // out. Type 7 joins types 2 and 5. Type 4 also takes 31, whose own type is 1, because of
        // its NP mark. Type 59 matches nothing and gives an empty text, not a pair of quotes.
        const Slucaj slucajevi[] = {
            {"warehouses", 2, false, "'01','02','05','51'"},
            {"warehouses and shops", 2, true, "'01','02','05','10'"},
            {"shops", 3, false, "'10'"},
            {"services and warehouses", 7, false, "'01','02','05','20'"},
            {"current code only", 60, false, "'02'"},
            {"production with marked", 4, false, "'30','31'"},
            {"all", 0, false, "'01','02','05','10','20','30','31','51'"},
            {"one type", 1, false, "'31'"},
            {"none", 59, false, ""},
        };
        for (const Slucaj& c : slucajevi) {
            // The option is shared by the whole program, so each case sets it. The last cases
            // leave it off for the tests that follow.
            app::opcije().Pekar = c.pekar;
            Objekat o;
            // Each case holds code 02, yet only type 60 narrows the list to it; for the other
            // types the held code must make no difference.
            o.setObjekat(QStringLiteral("02"));
            o.setTip(c.tip);
            QVERIFY2(o.ListaObjekataIN() == c.lista, qPrintable(QStringLiteral("%1: %2").arg(c.ime, o.ListaObjekataIN())));
        }
    }

    void comboFilledForType()
    {
        QVERIFY(otvori(1));
        Objekat o;
        QComboBox cbo;
        QLineEdit txt;
        // Zero as the last argument leaves the type to the object: a fresh one lists the
        // warehouses, while noLocationOfType sets type 3 beforehand and is told about shops.
        QVERIFY(o.ObjekatIni(&cbo, &txt, 0));
        QCOMPARE(stavke(cbo), (QStringList{"01 Magacin", "02 Magacin 2", "05 Magacin 5", "51 Materijal"}));
        QCOMPARE(cbo.currentText(), QStringLiteral("01 Magacin"));  // the default location
        QCOMPARE(o.ListaObjekataIN(), QStringLiteral("'01','02','05','51'"));
        // Types 0 and 1 do not refill a filled list, type 3 does.
        o.setTip(0);
        // Four entries remain, not the eight that type 0 stands for in listByType.
        QCOMPARE(cbo.count(), 4);
        // The bound combo box is refilled by setTip itself, without a second ObjekatIni.
        o.setTip(3);
        QCOMPARE(stavke(cbo), QStringList{"10 Prodavnica"});
        QCOMPARE(cbo.currentIndex(), -1);  // the default is not a shop
    }

    // Codes of up to ten characters ("1001", "40410" of the presale and
    // warehouse-system rows and the shops) are listed, typed and picked
    // whole; an eleventh character is not taken.
    void tenCharacterCodes()
    {
        QVERIFY(otvori(1));
        // The rows go in before ObjekatIni, which fills the combo box.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('1001', 'Magacin VP', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('40410', 'Prodavnica 4', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('ABCDEFGHIJ', 'Dugi', 2)")}));
        Objekat o;
        QComboBox cbo;
        QLineEdit txt;
        QVERIFY(o.ObjekatIni(&cbo, &txt, 2));
        QVERIFY(stavke(cbo).contains(QStringLiteral("1001 Magacin VP")));
        QVERIFY(stavke(cbo).contains(QStringLiteral("40410 Prodavnica 4")));
        QVERIFY(o.ListaObjekataIN().contains(QStringLiteral("'40410'")));
        // kucano is what is typed, uPolju what the box then holds, and izabrano the entry
        // selected, empty when there is none.
        struct Slucaj
        {
            const char* kucano;
            const char* uPolju;
            const char* izabrano;
        };
        // The eleventh letter k is dropped, so the box still holds ABCDEFGHIJ and its entry stays
        // selected. 404 is merely the start of 40410 and selects nothing, since a code must match
        // whole.
        const Slucaj slucajevi[] = {
            {"1001", "1001", "1001 Magacin VP"},
            {"40410", "40410", "40410 Prodavnica 4"},
            {"abcdefghij", "ABCDEFGHIJ", "ABCDEFGHIJ Dugi"},
            {"abcdefghijk", "ABCDEFGHIJ", "ABCDEFGHIJ Dugi"},
            {"404", "404", ""},
        };
        for (const Slucaj& c : slucajevi) {
            // keyClicks adds to what is there: without clearing, the second case would hold
            // 100140410.
            txt.clear();
            // Sent as key presses so that capitals and the length limit act as they do on a user's
            // typing.
            QTest::keyClicks(&txt, QLatin1String(c.kucano));
            QCOMPARE(txt.text(), QLatin1String(c.uPolju));
            QCOMPARE(cbo.currentText(), QLatin1String(c.izabrano));
        }
        // Picked in the list with the arrow keys, as a user picks it.
        QTest::keyClick(&cbo, Qt::Key_Home);
        // The count bounds the loop, so a missing entry ends in a failed comparison below and not
        // in an endless loop.
        for (int k = 0; k < cbo.count() && cbo.currentText() != QLatin1String("40410 Prodavnica 4"); ++k)
            QTest::keyClick(&cbo, Qt::Key_Down);
        QCOMPARE(cbo.currentText(), QStringLiteral("40410 Prodavnica 4"));
        // The other direction: a pick made with the keys writes its code into the box.
        QCOMPARE(txt.text(), QStringLiteral("40410"));
        // A profit centre's entry gives its whole code.
        QCOMPARE(master::SifarnikObjekata::SifraCentra(QStringLiteral("40410 Centrala")), QStringLiteral("40410"));
        // The code is handled as text, so its leading zeros stay.
        QCOMPARE(master::SifarnikObjekata::SifraCentra(QStringLiteral("000 Centrala")), QStringLiteral("000"));
    }

    void noLocationOfType()
    {
        QVERIFY(otvori(1));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Tip = 3")}));
        Objekat o;
        // No combo box is bound yet, so setting the type gives no message; the comparison of the
        // whole message list below would show a second one.
        o.setTip(3);
        QComboBox cbo;
        QVERIFY(!o.ObjekatIni(&cbo, nullptr, 0));
        QCOMPARE(f->messages.texts(),
                 QStringList{"Nemate definisan ni jedan objekat kao Prodavnicu. Udjite u šifarnik objekata i dodajte jedan"});
        QCOMPARE(f->messages.last().title, app::appState().NaslovAplikacije);
        // Without a combo box there is nothing to fill.
        QVERIFY(o.ObjekatIni(nullptr, nullptr, 0));
    }

    void typingSelectsEntry()
    {
        QVERIFY(otvori(1));
        // 010 begins with the existing code 01, which tells a whole match from a match on the
        // start. B1 is there for the change to capitals.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('010', 'Pekara', 2)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('B1', 'Magacin B', 2)")}));
        Objekat o;
        QComboBox cbo;
        QLineEdit txt;
        QVERIFY(o.ObjekatIni(&cbo, &txt, 0));
        // Four codes begin with 0, but none is 0, so nothing may be selected.
        txt.setText(QStringLiteral("0"));
        QCOMPARE(cbo.currentIndex(), -1);
        txt.setText(QStringLiteral("01"));
        QCOMPARE(cbo.currentText(), QStringLiteral("01 Magacin"));
        txt.setText(QStringLiteral("010"));
        QCOMPARE(cbo.currentText(), QStringLiteral("010 Pekara"));
        // Clearing the text only removes the selection. The first entry is chosen when the empty
        // box is left, as leavingWithUnknownCode shows.
        txt.clear();
        QCOMPARE(cbo.currentIndex(), -1);
        QTest::keyClicks(&txt, QStringLiteral("b1"));
        QCOMPARE(txt.text(), QStringLiteral("B1"));
        QCOMPARE(cbo.currentText(), QStringLiteral("B1 Magacin B"));
    }

    void leavingWithUnknownCode()
    {
        QVERIFY(otvori(1));
        Objekat o;
        // Declared after the location object, so the form and its widgets are destroyed before it.
        QWidget forma;
        auto* lay = new QVBoxLayout(&forma);
        auto* cbo = new QComboBox;
        auto* txt = new QLineEdit;
        auto* dalje = new QLineEdit;
        // The tooltip is what the panel shows when the box gets the focus.
        txt->setToolTip(QStringLiteral("Šifra objekta"));
        lay->addWidget(cbo);
        lay->addWidget(txt);
        lay->addWidget(dalje);
        QVERIFY(o.ObjekatIni(cbo, txt, 0));
        forma.show();
        // A widget gets the focus only in an active window, so the form is activated and waited
        // for before the first setFocus.
        QApplication::setActiveWindow(&forma);
        QVERIFY(QTest::qWaitForWindowActive(&forma));
        txt->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(txt->hasFocus());
        QCOMPARE(m_panel.tekst, QStringLiteral("Šifra objekta"));
        txt->setText(QStringLiteral("99"));
        dalje->setFocus(Qt::TabFocusReason);
        // The focus must come back to the box. QTRY_VERIFY runs the event loop meanwhile, so a
        // return that is queued for later counts too.
        QTRY_VERIFY(txt->hasFocus());
        // Regaining the focus must not put the tooltip text back over the message.
        QCOMPARE(m_panel.tekst, QStringLiteral("Neispravna sifra objekta"));
        QCOMPARE(txt->text(), QStringLiteral("99"));
        // Empty: the first entry is chosen and the box may be left.
        txt->clear();
        dalje->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dalje->hasFocus());
        // Gives a delayed return of the focus time to happen before the second check.
        QTest::qWait(20);
        QVERIFY(dalje->hasFocus());
        QCOMPARE(cbo->currentIndex(), 0);
        // Choosing the first entry this way does not write its code into the box.
        QVERIFY(txt->text().isEmpty());
    }

    // A form may destroy the code box before the object that watches it,
    // even while the box has the focus and holds a code that is refused.
    void boxDestroyedFirst()
    {
        QVERIFY(otvori(1));
        Objekat o;
        QWidget forma;
        auto* lay = new QVBoxLayout(&forma);
        auto* cbo = new QComboBox;
        auto* txt = new QLineEdit;
        auto* dalje = new QLineEdit;
        lay->addWidget(cbo);
        lay->addWidget(txt);
        lay->addWidget(dalje);
        QVERIFY(o.ObjekatIni(cbo, txt, 0));
        forma.show();
        QApplication::setActiveWindow(&forma);
        QVERIFY(QTest::qWaitForWindowActive(&forma));
        txt->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(txt->hasFocus());
        txt->setText(QStringLiteral("99"));
        delete txt;
        // Runs the event loop so that work still queued for the deleted box would show up here.
        QTest::qWait(20);
        // The destroyed box is forgotten: the list still works without it.
        m_panel.tekst.clear();
        dalje->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dalje->hasFocus());
        cbo->setCurrentIndex(0);
        // Raised by hand, since setCurrentIndex does not emit activated. The handler must manage
        // without a box and leave the panel empty.
        emit cbo->activated(2);
        QVERIFY(m_panel.tekst.isEmpty());
        // A new box bound in its place is watched as the old one was.
        auto* novi = new QLineEdit;
        lay->addWidget(novi);
        QVERIFY(o.ObjekatIni(cbo, novi, 0));
        QTest::keyClicks(novi, QStringLiteral("05"));
        QCOMPARE(cbo->currentText(), QStringLiteral("05 Magacin 5"));
        // And the combo box goes first as well.
        delete cbo;
        // The change of text has no list to act on now; the box must simply keep what it was
        // given.
        novi->setText(QStringLiteral("01"));
        QCOMPARE(novi->text(), QStringLiteral("01"));
    }

    void pickWritesOnlyWhileEditing()
    {
        QVERIFY(otvori(1));
        Objekat o;
        QComboBox cbo;
        QLineEdit txt;
        QVERIFY(o.ObjekatIni(&cbo, &txt, 0));
        // A plain box takes the code.
        cbo.setCurrentIndex(2);
        // QComboBox emits activated for a user's choice only, so the test emits it itself. Index 2
        // of 01, 02, 05, 51 is 05.
        emit cbo.activated(2);
        QCOMPARE(txt.text(), QStringLiteral("05"));
        // A selection made by the program is no pick.
        cbo.setCurrentIndex(1);
        QCOMPARE(txt.text(), QStringLiteral("05"));

        // A box bound to a column: only a row open for entry changes.
        ado::Recordset rs;
        QVERIFY(rs.appendField(QStringLiteral("Objekat"), 202, 3));
        QVERIFY(rs.open());
        // Adding and saving leaves a current row that is not open for entry, which is the state
        // the first pick must not change.
        QVERIFY(rs.addNew());
        rs.setValue(QStringLiteral("Objekat"), QStringLiteral("01"));
        QVERIFY(rs.update());
        // These properties are set after ObjekatIni, so they have to be read when the pick
        // happens, not when the box is bound.
        txt.setProperty("DataField", QStringLiteral("Objekat"));
        txt.setProperty("DataSource", QVariant::fromValue<QObject*>(&rs));
        emit cbo.activated(3);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("01"));
        // The new row is open for entry, so the same pick of index 3 now writes 51.
        QVERIFY(rs.addNew());
        emit cbo.activated(3);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("51"));

        // The same through a record navigator: browsing writes nothing.
        QWidget forma;
        // The form is declared after the recordset, so the navigator is destroyed before the rows
        // it points to.
        auto* nav = new RecordNavigator(&forma);
        nav->setRecordset(&rs);
        rs.moveFirst();
        txt.setProperty("DataSource", QVariant::fromValue<QObject*>(nav));
        emit cbo.activated(1);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("01"));
        // Edit opens the row, and the pick that was ignored a moment ago now writes 02.
        nav->doAction(RecordNavigator::Edit);
        emit cbo.activated(1);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("02"));
        nav->doAction(RecordNavigator::Cancel);
    }

    // A form's header box is bound by its navigator and names no source:
    // a pick from the list still writes the row being typed, and the box
    // shows it, as a typed code does.
    void pickWritesTheRowOfTheNavigatorThatBindsTheBox()
    {
        QVERIFY(otvori(1));
        ado::Recordset rs;
        QVERIFY(rs.appendField(QStringLiteral("Objekat"), 202, 3));
        QVERIFY(rs.open());
        QVERIFY(rs.addNew());
        rs.setValue(QStringLiteral("Objekat"), QStringLiteral("01"));
        QVERIFY(rs.update());
        QWidget forma;
        // The box sits in a frame and the navigator directly on the form, so the two have no
        // common parent widget to be found through.
        auto* okvir = new QWidget(&forma);
        auto* txt = new QLineEdit(okvir);
        // The column is named but DataSource is left unset; the link to the recordset exists only
        // through bindControl.
        txt->setProperty("DataField", QStringLiteral("Objekat"));
        auto* cbo = new QComboBox(okvir);
        auto* nav = new RecordNavigator(&forma);
        nav->setRecordset(&rs);
        nav->bindControl(txt, QStringLiteral("Objekat"));
        Objekat o;
        QVERIFY(o.ObjekatIni(cbo, txt, 0));
        rs.moveFirst();
        // The row is only being browsed, so picking 05 must leave 01 in place.
        emit cbo->activated(2);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("01"));
        nav->doAction(RecordNavigator::Edit);
        emit cbo->activated(2);
        QCOMPARE(rs.value(QStringLiteral("Objekat")).toString(), QStringLiteral("05"));
        QCOMPARE(txt->text(), QStringLiteral("05"));
        nav->doAction(RecordNavigator::Cancel);
    }
};

VRK_TEST_MAIN(TstObjekatKontrole)
#include "tst_objekatkontrole.moc"
