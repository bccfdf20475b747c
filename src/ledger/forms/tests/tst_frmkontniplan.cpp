// The chart-of-accounts window headless, on both databases: its modes by
// year and file, the loads by class and switch, the typed search, editing
// through the navigator with its refusals and copies, the picker's return,
// the mapping to the new chart, the files; every box answered by the script.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "ledger/KontniPlanPodaci.h"
#include "ledger/Konto.h"
#include "ledger/forms/frmKontniPlan.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Report.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>

#include <algorithm>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using ledger::frmKontniPlan;
namespace KP = ledger::KontniPlanPodaci;

// Drives the chart-of-accounts window through its controls, its navigator and its grid's signals,
// and reads the results from its recordset, the database and the recorded messages. A test first
// sets the application state, then hands its steps as a lambda to uProzoru, which runs them while
// Prikaz is still executing and closes the window afterwards. Answers to message boxes are queued
// before the action that asks. The accounts are laid down afresh before each test, because several
// tests change or delete them.
class TstFrmKontniPlan : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // Opens the window and runs the step while it is shown; the window is
    // closed afterwards when the step left it open.
    void uProzoru(frmKontniPlan& w, const QVariant& klasa, ado::Recordset* rs, std::function<void()> korak)
    {
        // Shows whether the step ran at all: if Prikaz came back without the window becoming
        // visible, the checks in the step would be skipped and the test would pass without them.
        bool izvrseno = false;
        QTimer t;
        t.setInterval(10);
        // Once the window is up (the opening lets events run before it shows).
        connect(&t, &QTimer::timeout, &w, [&] {
            // Not shown yet: the timer keeps running and looks again 10 ms later.
            if (!w.isVisible())
                return;
            // The step itself lets events run, so a timer still ticking would start it a second
            // time from within.
            t.stop();
            struct Zatvori
            {
                frmKontniPlan& w;
                // Closing from a destructor happens on leaving the lambda, however the step ended,
                // so that Prikaz can return. A step that closed the window itself, as the picker's
                // Esc does, is left alone.
                ~Zatvori()
                {
                    if (w.isVisible())
                        w.close();
                }
            } z{w};
            // A failed check inside the step returns from the step's own lambda and no further.
            // The window is still closed, izvrseno is still set, and the calling test goes on to
            // its later checks although it is already marked as failed.
            korak();
            izvrseno = true;
        });
        // The timer has to be started before Prikaz, which keeps control until the step has run.
        t.start();
        w.Prikaz(klasa, rs);
        QVERIFY(izvrseno);
    }
    QString tekuci(frmKontniPlan& w)
    {
        ado::Recordset* rs = w.rsKp();
        // Without a current row this gives an empty string, so a comparison fails with a readable
        // difference instead of reading a row that is not there.
        return rs && !rs->bof() && !rs->eof() ? rs->value(QStringLiteral("Konto")).toString() : QString();
    }
    void fajlNovogPlana(const QStringList& redovi)
    {
        // Builds the new chart's file by way of a real table: Kp11 is created, filled, saved as
        // KP11.xml in the database folder and dropped again, so the window finds the file but not
        // the table.
        QVERIFY(db::createTableIfMissing(f->con(), db::templates::kp11Table()));
        for (const QString& r : redovi) {
            // A row is "Konto|Opis|KontoStari" and needs at least the first two parts.
            // "204|Kupci|2020" fills the three columns, while "435|Dobavljači|" has an empty third
            // part and stores NULL as the old code.
            const QStringList d = r.split(u'|');
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kp11 (Konto, Opis, KontoStari) VALUES (?, ?, ?)"),
                                     {d[0], d[1], d.value(2).isEmpty() ? QVariant() : QVariant(d[2])}));
        }
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Kp11 ORDER BY Konto"), f->con()));
        QVERIFY(KP::snimiXml(rs, db::runState().PutBaze + QStringLiteral("/KP11.xml")));
        // The recordset is closed first, so nothing is still reading the table when it is dropped.
        rs.close();
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE Kp11")));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { ledger::registrujForme(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        QVERIFY(f->pripremiKnjige());
        // The tests count on these codes: 200, 201 and 2020 share the prefix 20 for the typed
        // search, and 4330 is the account that gets postings.
        for (const auto& [k, o] : {std::pair{"200", "Kupci"}, {"201", "Kupci ino"}, {"2020", "Kupci u zemlji"},
                                   {"4330", "Dobavljači"}, {"5000", "Nabavka"}, {"6000", "Prihodi"},
                                   {"6020", "Prihodi od prodaje"}})
            QVERIFY(f->konto(QLatin1String(k), QString::fromUtf8(o)));
        // The inactive account of class 6: a load of that class gives two rows without it and
        // three with it.
        QVERIFY(f->konto(QStringLiteral("6010"), QStringLiteral("Ugašen prihod"), false, false));
    }
    void cleanup()
    {
        // OpcijaKuf is switched on by some tests and, when a check fails, not switched off by
        // them, so the options are reset here.
        app::opcije() = app::Opcije{};
        f.reset();
    }

    void modesByYear()
    {
        app::appState().Godina = QStringLiteral("2011");
        {
            // In 2011 but without the new chart's file the window has two tabs and hides the
            // account list.
            frmKontniPlan w;
            uProzoru(w, QVariant(), nullptr, [&] {
                QCOMPARE(w.tbsOpcije->count(), 2);
                QVERIFY(!w.noviKontniPlan());
                QVERIFY(w.cboAccount->isHidden());
            });
        }
        fajlNovogPlana({QStringLiteral("204|Kupci|2020"), QStringLiteral("435|Dobavljači|"),
                        QStringLiteral("4350|Dobavljači u zemlji|4330")});
        // The answer is queued before the window opens, because the import question comes up
        // during the opening. 6 accepts and 7 declines, as the mapping test shows with both.
        f->messages.answer(6);
        {
            frmKontniPlan w;
            uProzoru(w, QVariant(), nullptr, [&] { QCOMPARE(w.tbsOpcije->count(), 3); });
        }
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Import podloge NOVOG kontnog plana ")});
        // The file's row 4350 names 4330 as its old code, so the import writes 4350 into KontoNovi
        // of account 4330.
        QCOMPARE(f->jedan(QStringLiteral("SELECT KontoNovi FROM KontniPlan WHERE Konto = '4330'")), QStringLiteral("4350"));
        f->messages.clear();
        {
            // Opened again in the same year, the window keeps its third tab but asks nothing,
            // since the import has been done.
            frmKontniPlan w;
            uProzoru(w, QVariant(), nullptr, [&] { QCOMPARE(w.tbsOpcije->count(), 3); });
        }
        QVERIFY(f->messages.texts().isEmpty());
        // The year decides as well: in 2012 the third tab is gone, although the new chart was
        // imported.
        app::appState().Godina = QStringLiteral("2012");
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] { QCOMPARE(w.tbsOpcije->count(), 2); });
    }

    void loadsByClassAndSwitch()
    {
        frmKontniPlan w;
        uProzoru(w, QStringLiteral("6"), nullptr, [&] {
            // Class 6 gives 6000 and 6020; the click on cmdAktivni below adds the inactive 6010,
            // which makes three.
            QCOMPARE(w.rsKp()->recordCount(), 2);
            w.cmdAktivni->click();
            QCOMPARE(w.rsKp()->recordCount(), 3);
            // No ledger lines: the switch goes off again, the active accounts stay.
            w.chkSamoSaPrometom->click();
            QVERIFY(!w.chkSamoSaPrometom->isChecked());
            // Two and not three: the reload after the refused switch also leaves out 6010, which
            // was listed a moment ago.
            QCOMPARE(w.rsKp()->recordCount(), 2);
        });
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nema prometa u glavnoj knjizi")});
    }

    void typedSearch()
    {
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] {
            // Setting the text searches at once and stops at the first code with that prefix.
            // Codes sort as text, so 2020 comes after 201, and cmdDalje walks 200, 201, 2020.
            w.Text1->setText(QStringLiteral("20"));
            QCOMPARE(tekuci(w), QStringLiteral("200"));
            QVERIFY(w.cmdDalje->isEnabled());
            w.cmdDalje->click();
            QCOMPARE(tekuci(w), QStringLiteral("201"));
            w.cmdDalje->click();
            QCOMPARE(tekuci(w), QStringLiteral("2020"));
            // No fourth code starts with 20: the button goes off and the current row stays on the
            // last match instead of running past the end.
            w.cmdDalje->click();
            QVERIFY(!w.cmdDalje->isEnabled());
            QCOMPARE(tekuci(w), QStringLiteral("2020"));
            // A text without a match leaves the current row where the previous search put it.
            w.Text1->setText(QStringLiteral("9"));
            QVERIFY(!w.cmdDalje->isEnabled());
            QCOMPARE(tekuci(w), QStringLiteral("2020"));
            w.Text1->clear();
            // The description is searched inside the text too: "prodaje" is the last word of
            // "Prihodi od prodaje".
            w.Text2->setText(QStringLiteral("prodaje"));
            QCOMPARE(tekuci(w), QStringLiteral("6020"));
            // An apostrophe empties the box, and the list returns to its first row, 200.
            w.Text2->setText(QStringLiteral("ab'c"));
            QCOMPARE(w.Text2->text(), QString());
            QCOMPARE(tekuci(w), QStringLiteral("200"));
        });
    }

    void editingRules()
    {
        // The posting that protects 4330: the refusals to delete and recode it further down depend
        // on this line.
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        // With this option on, an account of class 6 cannot be saved without its KUF data, while
        // 5010 below is saved without them.
        app::opcije().OpcijaKuf = true;
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] {
            ado::Recordset* rs = w.rsKp();
            // An empty code is not saved.
            w.Navigator->doAction(RecordNavigator::AddNew);
            QCOMPARE(w.tbsOpcije->currentIndex(), 1);
            QCOMPARE(rs->value(QStringLiteral("Aktivan")).toInt(), 1);
            QCOMPARE(rs->value(QStringLiteral("Analitika")).toInt(), 0);
            w.Navigator->doAction(RecordNavigator::Save);
            // This refusal is read from the panel, not from the message boxes, and the window
            // stays in entry mode so the row can be completed.
            QCOMPARE(f->panel.tekst, QStringLiteral("Konto se mora uneti"));
            QCOMPARE(w.Navigator->formMode(), int(RecordNavigator::EntryMode));
            // Class 6 needs the control group and the group's account.
            rs->setValue(QStringLiteral("Konto"), QStringLiteral("6030"));
            // The code was written straight into the recordset, so the row is shown again to bring
            // it into the boxes before saving.
            w.Navigator->showCurrentRow();
            w.Navigator->doAction(RecordNavigator::Save);
            QCOMPARE(f->messages.last().text, QStringLiteral("Stop nijeste unijeli kontrolišku grupu za KUF"));
            // The checks come one at a time: with the control group filled in, the next Save stops
            // at the missing account.
            w.findChild<QLineEdit*>(QStringLiteral("txtKontrol"))->setText(QStringLiteral("K1"));
            w.Navigator->doAction(RecordNavigator::Save);
            QCOMPARE(f->messages.last().text, QStringLiteral("Stop nijeste unijeli Konto za KUF DD"));
            // 6030 is given up here, which is why it is missing from the count at the end.
            w.Navigator->doAction(RecordNavigator::Cancel);
            w.Navigator->doAction(RecordNavigator::AddNew);
            w.findChild<QLineEdit*>(QStringLiteral("txtKonto"))->setText(QStringLiteral("5010"));
            w.Navigator->doAction(RecordNavigator::Save);
            QCOMPARE(w.Navigator->formMode(), int(RecordNavigator::BrowseMode));
            // A posted account is neither deleted nor recoded.
            w.tbsOpcije->setCurrentIndex(0);
            w.Text1->setText(QStringLiteral("4330"));
            QCOMPARE(tekuci(w), QStringLiteral("4330"));
            w.Navigator->doAction(RecordNavigator::Delete);
            QCOMPARE(f->messages.last().text, KP::porukaKnjizenja());
            QCOMPARE(f->messages.last().style & 16, 16);
            w.Navigator->doAction(RecordNavigator::Edit);
            w.findChild<QLineEdit*>(QStringLiteral("txtKonto"))->setText(QStringLiteral("4331"));
            w.findChild<QLineEdit*>(QStringLiteral("txtOpis"))->setText(QStringLiteral("Drugi naziv"));
            // The refused deletion left the same text behind, so the list is cleared to show that
            // the save raises the message itself, and just once.
            f->messages.clear();
            w.Navigator->doAction(RecordNavigator::Save);
            QCOMPARE(f->messages.texts(), QStringList{KP::porukaKnjizenja()});
            // The refusal puts the old code back in the box but keeps the new description, so the
            // second Save can write "Drugi naziv".
            QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtKonto"))->text(), QStringLiteral("4330"));
            // With the old code the other change may go in.
            w.Navigator->doAction(RecordNavigator::Save);
            // The copy takes every value, and Aktivan 1.
            w.Navigator->doAction(RecordNavigator::Cancel);
            w.tbsOpcije->setCurrentIndex(0);
            w.Text1->setText(QStringLiteral("2020"));
            // The source row gets Analitika 1 because a plain new row starts with 0; without this
            // the check could not tell a copy from an empty row.
            rs->setValue(QStringLiteral("Analitika"), 1);
            QVERIFY(rs->update());
            w.chkKopi->setChecked(true);
            w.Navigator->doAction(RecordNavigator::AddNew);
            QCOMPARE(rs->value(QStringLiteral("Opis")).toString(), QStringLiteral("Kupci u zemlji"));
            QCOMPARE(rs->value(QStringLiteral("Analitika")).toInt(), 1);
            QCOMPARE(rs->value(QStringLiteral("Aktivan")).toInt(), 1);
            // The copy switch is locked while the new row is being entered.
            QVERIFY(!w.chkKopi->isEnabled());
            w.Navigator->doAction(RecordNavigator::Cancel);
            // "+" typed in the code box starts a row and stays in the box;
            // without a copy the flags start off.
            w.chkKopi->setChecked(false);
            w.tbsOpcije->setCurrentIndex(0);
            w.Text1->clear();
            // The typed key goes through the box, so the box needs the focus first.
            w.Text1->setFocus();
            QTest::keyClicks(w.Text1, QStringLiteral("+"));
            QCoreApplication::processEvents();
            QCOMPARE(w.Text1->text(), QStringLiteral("+"));
            QCOMPARE(w.Navigator->formMode(), int(RecordNavigator::EntryMode));
            for (const char* p : {"Analitika", "Kupci", "Dobavljaci", "Objekti", "IosAktivan"})
                QCOMPARE(rs->value(QLatin1String(p)).toInt(), 0);
            QCOMPARE(rs->value(QStringLiteral("Aktivan")).toInt(), 1);
            w.Navigator->doAction(RecordNavigator::Cancel);
        });
        // Of the three codes 4330 was there from the start, 5010 was saved and 6030 was cancelled,
        // which leaves 2.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto IN ('4330', '5010', '6030')")),
                 QStringLiteral("2"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = '4330'")), QStringLiteral("Drugi naziv"));
    }

    // Editing in the grid after "&Tabela": the same refusals, by the rights.
    void gridEditing()
    {
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] {
            // The grid opens locked even for a user with full rights; cmdTabela is what unlocks
            // it.
            QVERIFY(!w.grdKP->allowUpdate());
            w.cmdTabela->click();
            QVERIFY(w.grdKP->allowUpdate() && w.grdKP->allowAddNew() && w.grdKP->allowDelete());
            w.Text1->setText(QStringLiteral("4330"));
            bool odbijeno = false;
            // The signal is emitted by hand, with the column, the old and the new value. The
            // handler answers through the flag, which is read right after, so it has to run
            // directly and not queued. The grid's own editing is bypassed.
            emit w.grdKP->beforeColUpdate(0, QStringLiteral("4330"), QStringLiteral("4331"), &odbijeno);
            QVERIFY(odbijeno);
            QCOMPARE(f->messages.last().text, KP::porukaKnjizenja());
            // The flag is cleared before the next question, since a handler that agrees may leave
            // it untouched. Column 1, the description, may change even on a posted account.
            odbijeno = false;
            emit w.grdKP->beforeColUpdate(1, QStringLiteral("Dobavljači"), QStringLiteral("Drugi"), &odbijeno);
            QVERIFY(!odbijeno);
            emit w.grdKP->beforeDelete(&odbijeno);
            QVERIFY(odbijeno);
            // An account without postings may be recoded and deleted.
            w.Text1->setText(QStringLiteral("5000"));
            odbijeno = false;
            emit w.grdKP->beforeColUpdate(0, QStringLiteral("5000"), QStringLiteral("5001"), &odbijeno);
            emit w.grdKP->beforeDelete(&odbijeno);
            QVERIFY(!odbijeno);
        });
        // Rights by the key "FinKontniPlan": none without a user who has them.
        app::prava().PravoSuperuser = false;
        // A new window is opened after the rights were taken away; clicking cmdTabela in it does
        // not unlock the grid.
        frmKontniPlan bez;
        uProzoru(bez, QVariant(), nullptr, [&] {
            QVERIFY(!bez.Navigator->allowAdd() && !bez.Navigator->allowUpdate() && !bez.Navigator->allowDelete());
            bez.cmdTabela->click();
            QVERIFY(!bez.grdKP->allowUpdate() && !bez.grdKP->allowAddNew());
        });
    }

    void captionsOfTheNewAccountColumn()
    {
        app::opcije().OpcijaKuf = true;
        {
            frmKontniPlan w;
            uProzoru(w, QVariant(), nullptr, [&] {
                // Column 6 changes its meaning with the settings: here it is bound to KontoNovi
                // under the KUF caption, further down to Account.
                QCOMPARE(w.grdKP->column(6)->caption(), QStringLiteral("Konto KUF dd"));
                QCOMPARE(w.grdKP->column(6)->dataField(), QStringLiteral("KontoNovi"));
                QVERIFY(w.grdKP->column(9)->isVisible() && w.grdKP->column(10)->isVisible());
                w.tbsOpcije->setCurrentIndex(1);
                QCOMPARE(w.lblNoviKonto->text(), QStringLiteral("Konto KUF dd"));
                QVERIFY(w.picVrh->isHidden());
            });
        }
        app::opcije().OpcijaKuf = false;
        app::appState().NazivFirme = QStringLiteral("Kalemir Trade d.o.o.");
        // Prepares the mode in which accounts are tied to a second chart: the Accounts table with
        // one row and the Account column in KontniPlan must exist before the window opens.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Accounts (Account VARCHAR(10) NOT NULL PRIMARY KEY, "
                                          "AccountName VARCHAR(100) NOT NULL)"),
                           QStringLiteral("INSERT INTO Accounts (Account, AccountName) VALUES ('0000', 'No name')"),
                           QStringLiteral("ALTER TABLE KontniPlan ADD Account VARCHAR(10)")}));
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] {
            QVERIFY(w.maticniKontniPlan());
            QCOMPARE(w.grdKP->column(6)->caption(), QStringLiteral("Account"));
            QCOMPARE(w.grdKP->column(6)->dataField(), QStringLiteral("Account"));
            // Column 9, shown with the KUF option, is hidden in this mode.
            QVERIFY(!w.grdKP->column(9)->isVisible());
            QCOMPARE(w.rsAcc()->recordCount(), 1);
            w.Navigator->doAction(RecordNavigator::AddNew);
            QCOMPARE(w.rsKp()->value(QStringLiteral("Account")).toString(), QStringLiteral("00000"));
            w.Navigator->doAction(RecordNavigator::Cancel);
        });
    }

    void pickerHandsBack()
    {
        QWidget pozivalac;
        auto* box = new QLineEdit(&pozivalac);
        box->setProperty("Tag", QStringLiteral("Konto"));
        pozivalac.show();
        QApplication::setActiveWindow(&pozivalac);
        // The focus must be in the caller's box before the picker opens, because the chosen code
        // is written back into that box.
        box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&pozivalac));
        auto k = ledger::Konto::napravi();
        QVERIFY(k);
        frmKontniPlan w;
        // The caller's own recordset is handed over, so the choice must show up in three places:
        // IzabraniKonto, the box, and the current row of that recordset.
        uProzoru(w, QVariant(), k->Recordset(), [&] {
            w.Text1->setText(QStringLiteral("4330"));
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        QCOMPARE(w.IzabraniKonto, QStringLiteral("4330"));
        QCOMPARE(box->text(), QStringLiteral("4330"));
        QCOMPARE(k->Recordset()->value(QStringLiteral("Konto")).toString(), QStringLiteral("4330"));
        // Esc with nothing searched for hands nothing back: the box keeps its code.
        {
            // The first picker took the activation away, so the caller and its box are made
            // current again before the next one opens.
            QApplication::setActiveWindow(&pozivalac);
            box->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(&pozivalac));
            frmKontniPlan bez;
            uProzoru(bez, QVariant(), k->Recordset(), [&] { QTest::keyClick(&bez, Qt::Key_Escape); });
            QCOMPARE(bez.IzabraniKonto, QString());
            QCOMPARE(box->text(), QStringLiteral("4330"));
        }
        // The caller's rows without a current row: an empty code goes back.
        k->Recordset()->moveLast();
        k->Recordset()->moveNext();
        QApplication::setActiveWindow(&pozivalac);
        box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&pozivalac));
        frmKontniPlan drugi;
        // An empty result is passed as the caller's rows, so no row is current. Closing without a
        // search then clears the box, whereas above, with the rows standing on 4330, the box kept
        // its code.
        ado::Recordset prazan;
        QVERIFY(prazan.open(QStringLiteral("SELECT * FROM KontniPlan WHERE Konto = 'x'"), f->con(),
                            ado::CursorType::Static, ado::LockType::Optimistic));
        uProzoru(drugi, QVariant(), &prazan, [] {});
        QCOMPARE(drugi.IzabraniKonto, QString());
        QCOMPARE(box->text(), QString());
    }

    void mappingToTheNewChart()
    {
        app::appState().Godina = QStringLiteral("2011");
        // The new chart has 435 and 43510 but no 4351, so 4351 fits an existing group and is still
        // unknown. No row names an old code, so the import maps nothing beforehand.
        fajlNovogPlana({QStringLiteral("435|Dobavljači|"), QStringLiteral("43510|Dugi|")});
        f->messages.answer(6);   // the new chart's import
        frmKontniPlan w;
        uProzoru(w, QVariant(), nullptr, [&] {
            ado::Recordset* rs = w.rsKp();
            // The current row matters: its code is what gets stored as KontoStari when 4351 is
            // added.
            w.Text1->setText(QStringLiteral("4330"));
            DataGrid* g = w.grdKP;
            bool odbijeno = false;
            // Stands for typing a value into column 6: the flag is cleared, the signal is sent,
            // and odbijeno then tells whether the value was refused.
            auto kuca = [&](const QString& v) {
                odbijeno = false;
                emit g->beforeColUpdate(6, QVariant(), v, &odbijeno);
            };
            kuca(QStringLiteral("435"));   // in the new chart: no question
            QVERIFY(!odbijeno);
            kuca(QStringLiteral("9999"));  // outside its groups: refused, silently
            QVERIFY(odbijeno);
            // Counted before the two attempts with 4351: one is declined with 7 and one accepted
            // with 6, and both ask once, hence the + 2 below.
            const int pitanja = int(f->messages.texts().size());
            f->messages.answer(7);
            kuca(QStringLiteral("4351"));
            QVERIFY(odbijeno);
            QCOMPARE(f->messages.last().text, QStringLiteral("Konto koji ste uneli ne postoji u novom kontnom planu, "
                                                               "da prepišem ovaj unos u novi KP"));
            QCOMPARE(f->messages.last().title, QStringLiteral("Novi Konto"));
            f->messages.answer(6);
            kuca(QStringLiteral("4351"));
            QVERIFY(!odbijeno);
            QCOMPARE(int(f->messages.texts().size()), pitanja + 2);
            // Accepting adds the row to Kp11 itself, with 4330 as its old code; the query's two
            // columns come back joined by "|".
            QCOMPARE(f->jedan(QStringLiteral("SELECT Opis, KontoStari FROM Kp11 WHERE Konto = '4351'")),
                     QStringLiteral("Dobavljači|4330"));
            // The next page switch brings the new code into the lists.
            w.tbsOpcije->setCurrentIndex(1);
            QVERIFY(w.cboAccount->findData(QStringLiteral("4351")) >= 0);
            // The grid's new-account column drops down the same list.
            {
                const auto stavke = w.grdKP->column(6)->valueItems();
                // The sizes are compared as well as the new entry, so the grid's list may not lack
                // or add codes against cboAccount.
                QCOMPARE(int(stavke.size()), w.cboAccount->count());
                const auto it = std::find_if(stavke.begin(), stavke.end(), [](const auto& s) {
                    return s.value.toString() == QLatin1String("4351");
                });
                QVERIFY(it != stavke.end());
                QCOMPARE(it->display, QStringLiteral("4351 Dobavljači"));
            }
            w.txtNoviKonto->setText(QStringLiteral("4351"));
            QCOMPARE(w.cboAccount->currentText(), QStringLiteral("4351 Dobavljači"));
            // The list follows whole codes, not prefixes: "43" begins 435 and 4351 but selects
            // nothing.
            w.txtNoviKonto->setText(QStringLiteral("43"));
            QCOMPARE(w.cboAccount->currentIndex(), -1);
            Q_UNUSED(rs);
        });
    }

    void printedChart()
    {
        reports::ReportError e;
        // Nothing is printed here: the check is that the report "Kontni plan" can be found under
        // that name in Finansijsko.xml and loaded.
        QVERIFY(reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml"),
                                                QStringLiteral("Kontni plan"), &e));
    }

    void filesAndStructure()
    {
        QVERIFY(f->stavka("Promet", "1", 1, "4330", "10", "0"));
        frmKontniPlan w;
        uProzoru(w, QStringLiteral("2"), nullptr, [&] {
            QVERIFY(w.cmdExport[0]->isHidden());
            QMouseEvent klik(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::NoButton,
                             Qt::NoModifier);
            // The export buttons stay hidden until the right button is released over picVrh; the
            // release alone is enough, no press is sent before it.
            QApplication::sendEvent(w.picVrh, &klik);
            QVERIFY(!w.cmdExport[0]->isHidden());
            f->messages.answer(6);
            w.cmdExport[0]->click();
            QCOMPARE(f->messages.last().text,
                     QStringLiteral("Kontnog plana snimljen u fajl ") + db::runState().ProgramFolder
                         + QStringLiteral("/KontniPlan.xml"));
            // Import, delete first: accounts with turnover stay.
            f->messages.answer(6);
            f->messages.answer(6);
            w.cmdExport[1]->click();
            QCOMPARE(w.rsKp()->recordCount(), 3);
        });
        // The file held the loaded class 2, that is 200, 201 and 2020. The deletion spared 4330
        // because of its posting and removed 5000, 6000, 6010 and 6020, so 3 + 1 = 4 accounts
        // remain.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KontniPlan")), QStringLiteral("4"));
        // Declined, ModiStruKP must leave Promet without the KontoStari column.
        f->messages.answer(7);
        frmKontniPlan d;
        uProzoru(d, QVariant(), nullptr, [&] { d.ModiStruKP(); });
        // Case is ignored because PostgreSQL folds unquoted column names to lower case.
        QVERIFY(!f->kolone(QStringLiteral("Promet")).join(u',').contains(QLatin1String("KontoStari"), Qt::CaseInsensitive));
        f->messages.answer(6);
        frmKontniPlan d2;
        uProzoru(d2, QVariant(), nullptr, [&] { d2.ModiStruKP(); });
        // Accepted, the column is added and filled for existing rows too: the posting on 4330 now
        // has 4330 as its old code.
        QCOMPARE(f->jedan(QStringLiteral("SELECT KontoStari FROM Promet")), QStringLiteral("4330"));
        // The chart gets the same treatment, so in the four remaining accounts KontoStari equals
        // Konto.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE KontoStari = Konto")), QStringLiteral("4"));
    }
};

VRK_TEST_MAIN(TstFrmKontniPlan)
#include "tst_frmkontniplan.moc"
