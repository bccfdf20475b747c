// The code lists of locations and tax tariffs, headless on both databases:
// new rows from the combos and as copies, the profit-centre rule, the phase
// accounts added to older tables, the page shown after a resize, Page Down,
// printing; the tariffs' computed rate, republic rate, phase flag and
// dated rates.
#include "testsupport/TestMain.h"
#include "core/launch/RunControls.h"
#include "master/locations/frmObjekat.h"
#include "master/locations/SifarnikObjekata.h"
#include "master/tariffs/SifarnikTarifa.h"
#include "master/tariffs/frmTarife.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/grid/StampaTabele.h"
#include "MasterFixture.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vrk;
using master::frmObjekat;
using master::frmTarife;

namespace {

double broj(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toDouble() : v.toDouble();
}

// Delivers the focus-out synchronously and straight to the widget. No focus really moves, so a
// form that was not shown still runs what it does when the user leaves a field.
void napusti(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// Picks the entry whose text begins with the given one and leaves the combo.
void izaberi(QComboBox* c, const QString& pocetak)
{
    // -1 means no match yet and also keeps the loop going, so the first entry with the prefix wins
    // when several share it.
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
        if (c->itemText(k).startsWith(pocetak))
            i = k;
    // A failed check returns from this helper only: the combo is neither changed nor left, the
    // failure is recorded, and the calling test carries on.
    QVERIFY2(i >= 0, qPrintable(pocetak));
    // Setting the index from code does not emit the combo's activated signal, so the focus-out
    // that follows is what marks the choice as finished by a user.
    c->setCurrentIndex(i);
    napusti(c);
}

// Puts itself in the global status panel slot for its own lifetime, so the tips a form writes can
// be read back. The destructor clears the slot instead of restoring an earlier panel, so two of
// these must not overlap.
struct Panel : app::StatusPanel
{
    // Starts as a dash and not empty, so a panel that was cleared can be told from one that nobody
    // wrote to.
    QString t = QStringLiteral("-");
    void setText(const QString& text) override { t = text; }
    QString text() const override { return t; }
    Panel() { app::statusPanel() = this; }
    ~Panel() override { app::statusPanel() = nullptr; }
};

// Records what a form sends to the table printer, in place of printing it. It has to be created
// before the Print action, and it keeps the details of the last call.
struct Stampa
{
    QString naslov;
    bool ekran = false;
    // Counts the calls that came with a grid that had a model at that moment. A print of an empty,
    // detached grid leaves it at 0.
    int puta = 0;
    Stampa()
    {
        // The callback holds the address of this object, so the object must stay where it is while
        // the callback is installed.
        MojModulGrid::postaviStampacTabele([this](DataGrid* g, const QString& n, bool e, int, const QString&) {
            naslov = n;
            ekran = e;
            puta += g && g->model() ? 1 : 0;
        });
    }
    // Without this the printer hook would go on writing into a destroyed object in the tests that
    // follow.
    ~Stampa() { MojModulGrid::postaviStampacTabele(nullptr); }
};

} // namespace

// Runs each test once per database row from initTestCase_data, on a fixture made anew by init and
// dropped by cleanup. The tests fill tables with SQL, drive a form through its widgets and
// navigator, then read the table back with vrednost or objekat, so a check covers what was stored
// and not just what the form shows.
class TstSifarnici : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // Asks the database directly and bypasses the form's recordset, so a value that was changed in
    // the form but not saved does not pass for a stored one.
    QVariant vrednost(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p); }
    // Gives one column of one location as text. The column name is spliced in because an
    // identifier cannot be bound, while the code is bound. The cast lets numbers and texts be
    // compared alike, a stored 2 reading as "2", and COALESCE turns NULL into an empty string.
    QString objekat(const QString& kolona, const QString& sifra)
    {
        return vrednost(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(20)), '') FROM Objekat WHERE Objekat = ?").arg(kolona), {sifra})
            .toString();
    }
    // Two rows of type 11, which the profit-centre combo offers, and the location 01 that belongs
    // to PC2. Tests count on exactly these: 2 combo entries and 3 rows in all. Returns false as
    // soon as the table or an insert fails.
    bool objekti()
    {
        return f->napravi({QStringLiteral("Objekat")})
               && f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES "
                                            "('000', 'Centrala', 11, 0)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, PrCentar, Konto) VALUES "
                                            "('01', 'Magacin 1', 3, 1, 'PC2', '1340')"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES "
                                            "('PC2', 'Centar 2', 11, 0)")});
    }
    // Looks the widget up by object name at any depth, which makes the names given in the forms
    // part of what these tests rely on.
    static QComboBox* kombo(QWidget& w, const char* ime) { return w.findChild<QComboBox*>(QLatin1String(ime)); }
    static QLineEdit* tekst(QWidget& w, const char* ime) { return w.findChild<QLineEdit*>(QLatin1String(ime)); }

private slots:
    // Global data: Qt Test repeats every test function for each row added here, and multiplies it
    // with the function's own data rows where it has some.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new fixture for every run, so rows written by one test cannot change the counts
        // another one expects.
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            // Dropped before the skip, since QSKIP returns from init at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    // Runs after the test body has returned, so forms held as locals are already destroyed when
    // the fixture goes, even if a check failed half way.
    void cleanup() { f.reset(); }

    // ---- locations

    void newRowFromTheCombos()
    {
        // The rows must exist before Ucitaj, which opens the tables; without the table it returns
        // false, as missingTableMessage shows.
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        RecordNavigator* nav = w.navigator();
        // The centres offered are 000 and PC2; location 01 is of type 3 and is left out.
        QCOMPARE(kombo(w, "cboPC")->count(), 2);
        nav->doAction(RecordNavigator::AddNew);
        QCOMPARE(kombo(w, "cboCene")->currentText(), QStringLiteral("Prodajna"));
        QCOMPARE(kombo(w, "cboTip")->currentText(), QStringLiteral("Magacin"));
        // Copying is decided before a row is started, so the box is locked during entry and free
        // again after the save.
        QVERIFY(!w.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->isEnabled());
        tekst(w, "txtObjekat")->setText(QStringLiteral("05"));
        tekst(w, "txtNaziv")->setText(QStringLiteral("Novi magacin"));
        // The proposed entries are left unchanged. Leaving the boxes must be enough for their
        // values to be stored.
        napusti(kombo(w, "cboCene"));
        napusti(kombo(w, "cboTip"));
        w.findChild<QCheckBox*>(QStringLiteral("chkKartice"))->setChecked(true);
        nav->doAction(RecordNavigator::Save);
        // Prodajna is stored as 0 and Magacin as 2. The centre combo was not touched at all, and
        // the row still gets 000.
        QCOMPARE(objekat(QStringLiteral("TipCene"), QStringLiteral("05")), QStringLiteral("0"));
        QCOMPARE(objekat(QStringLiteral("Tip"), QStringLiteral("05")), QStringLiteral("2"));
        QCOMPARE(objekat(QStringLiteral("PrCentar"), QStringLiteral("05")), QStringLiteral("000"));
        QCOMPARE(objekat(QStringLiteral("Kartice"), QStringLiteral("05")), QStringLiteral("1"));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->isEnabled());
    }

    // A new location typed in the shown window, the navigator clicked: the
    // price type and the location type its boxes show are stored, whether
    // the user left the proposed ones alone (never entering the boxes) or
    // chose others with the keys.
    void newLocationStoresTheTypesItsBoxesShow_data()
    {
        // The first two columns are the number of Down presses in each box, the next two the texts
        // the boxes must then show, and the last two the numbers stored for them, as text.
        QTest::addColumn<int>("ceneDole");
        QTest::addColumn<int>("tipDole");
        QTest::addColumn<QString>("cene");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("tipCene");
        QTest::addColumn<QString>("tipObjekta");
        // Zero presses means the box is not even entered, so no focus-out can help the form store
        // the proposed value.
        QTest::newRow("as proposed") << 0 << 0 << "Prodajna" << "Magacin" << "0" << "2";
        // One step down from the proposed entry in each box: Prodajna to Nabavna is stored as 1,
        // Magacin to Prodavnica as 3.
        QTest::newRow("chosen with the keys") << 1 << 1 << "Nabavna" << "Prodavnica" << "1" << "3";
    }
    void newLocationStoresTheTypesItsBoxesShow()
    {
        QFETCH(int, ceneDole);
        QFETCH(int, tipDole);
        QFETCH(QString, cene);
        QFETCH(QString, tip);
        QFETCH(QString, tipCene);
        QFETCH(QString, tipObjekta);
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        // Real clicks, keys and focus changes need a shown and active window, unlike the tests
        // that send events straight to a widget.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Clicks the middle of a widget and lets pending events run, so the effect is there for
        // the next step. A failed check in this or the other lambdas leaves the lambda, not the
        // test.
        auto klik = [](QWidget* b) {
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto kucaj = [&](QLineEdit* e, const QString& t) {
            klik(e);
            QTRY_COMPARE(QApplication::focusWidget(), e);
            // Selects what the box already holds, so the typed text replaces it.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, t);
        };
        auto biraj = [&](QComboBox* c, int dole) {
            // Returns before the focus is set; otherwise the case of untouched boxes would enter
            // them after all.
            if (dole == 0)
                return;
            c->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), c);
            for (int i = 0; i < dole; ++i)
                QTest::keyClick(c, Qt::Key_Down);
            // Tab makes the focus leave by the keyboard, so the box gets a genuine focus-out.
            QTest::keyClick(c, Qt::Key_Tab);
        };
        klik(w.navigator()->findChild<QToolButton*>(QStringLiteral("cmdNovi")));
        QCOMPARE(w.navigator()->formMode(), int(RecordNavigator::EntryMode));
        kucaj(tekst(w, "txtObjekat"), QStringLiteral("07"));
        kucaj(tekst(w, "txtNaziv"), QStringLiteral("Nova lokacija"));
        biraj(kombo(w, "cboCene"), ceneDole);
        biraj(kombo(w, "cboTip"), tipDole);
        QCOMPARE(kombo(w, "cboCene")->currentText(), cene);
        QCOMPARE(kombo(w, "cboTip")->currentText(), tip);
        klik(w.navigator()->findChild<QToolButton*>(QStringLiteral("cmdUpis")));
        // Back in browse mode means the save went through and the form did not stay in entry.
        QCOMPARE(w.navigator()->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(objekat(QStringLiteral("Naziv"), QStringLiteral("07")), QStringLiteral("Nova lokacija"));
        QCOMPARE(objekat(QStringLiteral("TipCene"), QStringLiteral("07")), tipCene);
        QCOMPARE(objekat(QStringLiteral("Tip"), QStringLiteral("07")), tipObjekta);
        // Shown again from the stored row, the boxes read as they were saved.
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '01'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // The search for 01 just before moved the form off the new row, so coming back to 07 fills
        // the boxes from the recordset again. Both searches start at the first row, so the
        // position before them does not matter.
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '07'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCOMPARE(kombo(w, "cboCene")->currentText(), cene);
        QCOMPARE(kombo(w, "cboTip")->currentText(), tip);
    }

    void newRowAsACopy()
    {
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        // The row being copied is the current one, so the form has to stand on 01 and the copy box
        // has to be ticked before AddNew.
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '01'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        w.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->setChecked(true);
        w.navigator()->doAction(RecordNavigator::AddNew);
        // Every value comes over, the code too: the user changes it before saving.
        QCOMPARE(tekst(w, "txtObjekat")->text(), QStringLiteral("01"));
        QCOMPARE(tekst(w, "txtKonto")->text(), QStringLiteral("1340"));
        QCOMPARE(kombo(w, "cboTip")->currentText(), QStringLiteral("Prodavnica"));
        QCOMPARE(kombo(w, "cboCene")->currentText(), QStringLiteral("Nabavna"));
        // The copied code is still 01 here; saving it unchanged would store a second row under
        // that code.
        tekst(w, "txtObjekat")->setText(QStringLiteral("02"));
        w.navigator()->doAction(RecordNavigator::Save);
        // Compares the copy with its source column by column instead of with fixed texts, so it
        // also shows that the source still agrees after the save.
        for (const char* k : {"Naziv", "Tip", "TipCene", "PrCentar", "Konto"})
            QCOMPARE(objekat(QLatin1String(k), QStringLiteral("02")), objekat(QLatin1String(k), QStringLiteral("01")));
    }

    void profitCentreRule()
    {
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        RecordNavigator* nav = w.navigator();
        // A profit centre that names a centre loses it, and is offered afterwards.
        nav->doAction(RecordNavigator::AddNew);
        tekst(w, "txtObjekat")->setText(QStringLiteral("PC3"));
        tekst(w, "txtNaziv")->setText(QStringLiteral("Centar 3"));
        izaberi(kombo(w, "cboTip"), QStringLiteral("Profitni centar"));
        izaberi(kombo(w, "cboPC"), QStringLiteral("PC2"));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(objekat(QStringLiteral("Tip"), QStringLiteral("PC3")), QStringLiteral("11"));
        // PC2 was chosen in the combo, yet a row of type 11 is stored without a centre: the column
        // reads back empty.
        QCOMPARE(objekat(QStringLiteral("PrCentar"), QStringLiteral("PC3")), QString());
        // The list was filled again after the save: 000, PC2 and the new PC3. An entry's text is
        // the code, a space and the name.
        QCOMPARE(kombo(w, "cboPC")->count(), 3);
        QCOMPARE(kombo(w, "cboPC")->itemText(2), QStringLiteral("PC3 Centar 3"));
        // Refilling the combo must not move the form away from the row just saved.
        QCOMPARE(w.rs0()->value(QStringLiteral("Objekat")).toString(), QStringLiteral("PC3"));

        // The head office chosen while editing is written as its code.
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '01'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCOMPARE(kombo(w, "cboPC")->currentText(), QStringLiteral("PC2 Centar 2"));
        izaberi(kombo(w, "cboPC"), QStringLiteral("000"));  // browsing: nothing written
        QCOMPARE(w.rs0()->value(QStringLiteral("PrCentar")).toString(), QStringLiteral("PC2"));
        nav->doAction(RecordNavigator::Edit);
        // The same choice as before, now in edit mode. The head office is stored as the text 000,
        // not as an empty centre.
        izaberi(kombo(w, "cboPC"), QStringLiteral("000"));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(objekat(QStringLiteral("PrCentar"), QStringLiteral("01")), QStringLiteral("000"));
    }

    // Codes of the presale and warehouse-system rows and of shops are saved
    // whole, and a profit centre of such a code is written as that code.
    void tenCharacterCodes()
    {
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        RecordNavigator* nav = w.navigator();
        // What is typed, the code expected in the table, and the start of the type entry to pick.
        struct Novi
        {
            const char* kucano;
            const char* sifra;
            const char* tip;
        };
        // The third code has 11 characters and the box takes 10, so ABCDEFGHIJK must be stored as
        // ABCDEFGHIJ. The second becomes a profit centre that the end of the test needs.
        const Novi novi[] = {{"1001", "1001", "Magacin"},
                             {"40410", "40410", "Profitni centar"},
                             {"ABCDEFGHIJK", "ABCDEFGHIJ", "Magacin"}};
        for (const Novi& n : novi) {
            nav->doAction(RecordNavigator::AddNew);
            QLineEdit* sifra = tekst(w, "txtObjekat");
            sifra->clear();
            QTest::keyClicks(sifra, QString::fromLatin1(n.kucano));
            QTest::keyClicks(tekst(w, "txtNaziv"), QStringLiteral("Objekat ") + QLatin1String(n.sifra));
            izaberi(kombo(w, "cboTip"), QLatin1String(n.tip));
            nav->doAction(RecordNavigator::Save);
            // The name is looked up under the expected code, so a code stored shorter or longer is
            // caught here.
            QVERIFY2(!objekat(QStringLiteral("Naziv"), QLatin1String(n.sifra)).isEmpty(), n.sifra);
        }
        QVERIFY(kombo(w, "cboPC")->findText(QStringLiteral("40410 Objekat 40410")) >= 0);
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '1001'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        nav->doAction(RecordNavigator::Edit);
        izaberi(kombo(w, "cboPC"), QStringLiteral("40410"));
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(objekat(QStringLiteral("PrCentar"), QStringLiteral("1001")), QStringLiteral("40410"));
    }

    void comboWithoutEntryKeepsTheType()
    {
        QVERIFY(objekti());
        // Type 7 is written by SQL, so the form meets it as a value already in the table.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Tip = 7, TipCene = 0 WHERE Objekat = '01'")}));
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        QVERIFY(w.rs0()->find(QStringLiteral("Objekat = '01'"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        w.navigator()->doAction(RecordNavigator::Edit);
        // With no entry selected, leaving the box and saving has nothing to put in place of 7,
        // which must stay as it was.
        kombo(w, "cboTip")->setCurrentIndex(-1);
        napusti(kombo(w, "cboTip"));
        w.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(objekat(QStringLiteral("Tip"), QStringLiteral("01")), QStringLiteral("7"));
    }

    void phaseAccountsAddedOnce()
    {
        // The table is made by hand, without the columns RucF and RealizacF, so Ucitaj has to add
        // them. The inserts name no columns and depend on the order given here.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Objekat (Objekat VARCHAR(3) NOT NULL PRIMARY KEY, Naziv VARCHAR(50), "
                                          "Tip INTEGER, TipCene INTEGER, PrCentar VARCHAR(3))"),
                           QStringLiteral("INSERT INTO Objekat VALUES ('01', 'Magacin', 2, 0, '000')"),
                           QStringLiteral("INSERT INTO Objekat VALUES ('02', 'Jedinica', 1, 0, '000')"),
                           QStringLiteral("INSERT INTO Objekat VALUES ('03', 'Prodavnica', 3, 0, '000')")}));
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        // Compared without regard to case because PostgreSQL folds unquoted column names to lower
        // case.
        QVERIFY(f->kolone(QStringLiteral("Objekat")).contains(QStringLiteral("RucF"), Qt::CaseInsensitive));
        // The recordset already knows the new column, so the table must be changed before the
        // recordset is opened.
        QVERIFY(w.rs0()->field(QStringLiteral("RealizacF")).isValid());
        // The accounts go by type: the row of type 2 has 1329 in RucF, the one of type 1 has 6020
        // in RealizacF, and the RucF of the type 3 row stays empty.
        QCOMPARE(objekat(QStringLiteral("RucF"), QStringLiteral("01")), QStringLiteral("1329"));
        QCOMPARE(objekat(QStringLiteral("RealizacF"), QStringLiteral("02")), QStringLiteral("6020"));
        QCOMPARE(objekat(QStringLiteral("RucF"), QStringLiteral("03")), QString());
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    void failedUpgradeReportedOnceAndFormOpens()
    {
        // A view cannot take new columns: the change fails every time.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE ObjekatT (Objekat VARCHAR(3) NOT NULL PRIMARY KEY, Naziv VARCHAR(50), "
                                          "Tip INTEGER, TipCene INTEGER)"),
                           QStringLiteral("INSERT INTO ObjekatT VALUES ('01', 'Magacin', 2, 0)"),
                           QStringLiteral("CREATE VIEW Objekat AS SELECT * FROM ObjekatT")}));
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        // One report for the whole change, although more than one column is wanted. It names the
        // routine that failed.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Objekat.ModiStruObj")));
        // The upgrade is not a condition for opening: the form works with the one row and without
        // the new columns.
        QVERIFY(w.rs0()->isOpen());
        QCOMPARE(w.rs0()->recordCount(), 1);
        QVERIFY(!w.rs0()->field(QStringLiteral("RucF")).isValid());
    }

    void missingTableMessage()
    {
        // No table was created in this run, so Ucitaj has to report the failure and return false.
        frmObjekat w;
        QVERIFY(!w.Ucitaj());
        const QString t = f->messages.last().text;
        QVERIFY2(t.startsWith(QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze "
                                             "podataka.\r\n")),
                 qPrintable(t));
        // One line break ends the fixed text checked above, and exactly one more follows in the
        // rest of the message.
        QCOMPARE(t.count(QStringLiteral("\r\n")), 2);
    }

    void resizePageDownAndPrint()
    {
        QVERIFY(objekti());
        frmObjekat w;
        QVERIFY(w.Ucitaj());
        w.show();
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabStrip"));
        tabs->setCurrentIndex(0);
        // The grid has a model while its page is open. The resize below must both switch to page 1
        // and take that model away.
        QVERIFY(w.grid()->model());
        QCOMPARE(w.grid()->rowCount(), 3);
        w.resize(w.width() + 50, w.height() + 40);
        // Polled, since the page change may come after resize returns.
        QTRY_COMPARE(tabs->currentIndex(), 1);
        QVERIFY(!w.grid()->model());

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* naziv = tekst(w, "txtNaziv");
        naziv->setFocus();
        QKeyEvent pgDn(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(naziv, &pgDn);
        // Page Down in a text field must hand the focus to the navigator, which needs the window
        // activated above.
        QTRY_VERIFY(w.navigator()->hasFocus());

        Stampa s;
        w.navigator()->doAction(RecordNavigator::Print);
        QCOMPARE(s.naslov, QStringLiteral("Šifarnik objekata"));
        QVERIFY(s.ekran);
        // The printer received a grid with a model, though the grid had none before printing. The
        // next check shows it was detached again afterwards.
        QCOMPARE(s.puta, 1);
        QVERIFY(!w.grid()->model());
    }

    void closingCancelsAPendingEdit()
    {
        QVERIFY(objekti());
        // On the heap because the form deletes itself when closed; the QPointer turns null at that
        // moment. The deletion is waited for, as it may need the event loop.
        auto* w = new frmObjekat;
        QVERIFY(w->Ucitaj());
        w->navigator()->doAction(RecordNavigator::AddNew);
        QPointer<frmObjekat> p(w);
        QVERIFY(w->close());
        QTRY_VERIFY(!p);
        // Still the 3 rows from objekti: the started row was given up and not saved on closing.
        QCOMPARE(vrednost(QStringLiteral("SELECT COUNT(*) FROM Objekat")).toInt(), 3);
    }

    // ---- tariffs

    void computedRate_data()
    {
        // The expected texts equal rate * 100 / (100 + rate) with three decimals and a decimal
        // comma. For 21 that is 2100 / 121 = 17.3553..., shown as 17,355. A rate of 0 gives an
        // empty text, not a zero.
        QTest::addColumn<double>("stopa");
        QTest::addColumn<QString>("prikaz");
        QTest::newRow("21") << 21.0 << QStringLiteral("17,355");
        QTest::newRow("7") << 7.0 << QStringLiteral("6,542");
        QTest::newRow("15") << 15.0 << QStringLiteral("13,043");
        QTest::newRow("0") << 0.0 << QString();
    }
    void computedRate()
    {
        QFETCH(double, stopa);
        QFETCH(QString, prikaz);
        // The rate may come as Money or as a plain number, and both have to give the same text.
        QCOMPARE(master::SifarnikTarifa::PreracunataStopa(QVariant::fromValue(Money::fromDouble(stopa))), prikaz);
        QCOMPARE(master::SifarnikTarifa::PreracunataStopa(stopa), prikaz);
    }

    void tariffSaveAndNewRow()
    {
        // Before the dated rates, so the list keeps the rate it has.
        app::appState().Godina = QStringLiteral("2012");
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, TarifaA, ZbirnaStopa, Republicki, Fazni) "
                                          "VALUES ('T1', 'Opšta', 'A', 19, 19, 0)")}));
        frmTarife w;
        QVERIFY(w.Ucitaj());
        auto* prerSt = w.findChild<QLabel*>(QStringLiteral("prerSt"));
        // 19 * 100 / 119 = 15.966..., taken from the row the form opened on.
        QCOMPARE(prerSt->text(), QStringLiteral("15,966"));
        w.navigator()->doAction(RecordNavigator::Edit);
        tekst(w, "txtZbirnaStopa")->setText(QStringLiteral("21"));
        w.navigator()->doAction(RecordNavigator::Save);
        // Only the total rate was typed; saving carried 21 into the republic rate, which was 19.
        QCOMPARE(broj(vrednost(QStringLiteral("SELECT Republicki FROM Tarife WHERE Tarifa = 'T1'"))), 21.0);

        w.navigator()->doAction(RecordNavigator::AddNew);
        // A new tariff starts with the phase flag on, although the row copied from SQL above has
        // it off, and it is stored as 1.
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("chkFazni"))->isChecked());
        tekst(w, "txtTarifa")->setText(QStringLiteral("T2"));
        tekst(w, "txtZbirnaStopa")->setText(QStringLiteral("7"));
        w.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(vrednost(QStringLiteral("SELECT Fazni FROM Tarife WHERE Tarifa = 'T2'")).toInt(), 1);
        QCOMPARE(broj(vrednost(QStringLiteral("SELECT Republicki FROM Tarife WHERE Tarifa = 'T2'"))), 7.0);

        Stampa s;
        w.navigator()->doAction(RecordNavigator::Print);
        QCOMPARE(s.naslov, QStringLiteral("Šifarnik Tarifa poreza"));

        // The field's tip in the status panel; the navigator clears it.
        Panel panel;
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(tekst(w, "txtKontoR_VP"), &in);
        QCOMPARE(panel.t, QStringLiteral("Konto za knjiženje zaračunatog poreza u veleprodaji"));
        // The navigator's focus-in has to blank the panel. Being the last local declared but the
        // event, the panel also leaves the global slot before the form is destroyed.
        QCoreApplication::sendEvent(w.navigator(), &in);
        QCOMPARE(panel.t, QString());
    }

    void datedRates_data()
    {
        // The year decides whether the grid of dated rates is shown: 2012 is the last year without
        // it and 2013 the first with it.
        QTest::addColumn<QString>("godina");
        QTest::addColumn<bool>("vidljive");
        QTest::newRow("2012") << QStringLiteral("2012") << false;
        QTest::newRow("2013") << QStringLiteral("2013") << true;
        QTest::newRow("2024") << QStringLiteral("2024") << true;
    }
    void datedRates()
    {
        QFETCH(QString, godina);
        QFETCH(bool, vidljive);
        // The year has to be set before the form loads, since loading decides about the dated
        // rates.
        app::appState().Godina = godina;
        QVERIFY(f->napravi({QStringLiteral("Tarife")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                          "VALUES ('P1', 'Opšta', 21, 21)")}));
        // Proves the table is not there beforehand, so the rows found later were made by opening
        // the form.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("TarifeStope"), &f->con()));
        frmTarife w;
        QVERIFY(w.Ucitaj());
        w.show();
        auto* stavke = w.findChild<DataGrid*>(QStringLiteral("grdStavke"));
        // isVisibleTo asks about the grid relative to the form, so the answer does not depend on
        // the window being on screen.
        QCOMPARE(stavke->isVisibleTo(&w), vidljive);
        if (!vidljive) {
            // Without the grid the second recordset is not opened at all, so there is nothing
            // further to check for that year.
            QCOMPARE(w.rs1()->isOpen(), false);
            return;
        }
        // Made with the rates of the tariff before the first one showed.
        QVERIFY(w.rs1()->isOpen());
        // The tariff with 21 gets three rows that start at 17 and end at 21. The grid only shows
        // them: it does not allow changes.
        QCOMPARE(stavke->rowCount(), 3);
        QVERIFY(w.rs1()->moveFirst());
        QCOMPARE(broj(w.rs1()->value(QStringLiteral("Stopa"))), 17.0);
        QVERIFY(w.rs1()->moveLast());
        QCOMPARE(broj(w.rs1()->value(QStringLiteral("Stopa"))), 21.0);
        QVERIFY(!stavke->allowUpdate());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below, after the class is complete.
VRK_TEST_MAIN(TstSifarnici)
#include "tst_sifarnici.moc"
