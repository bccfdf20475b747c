// The payment-order window headless, on both databases: the upgrade asked
// once at opening, the lone empty order, the own accounts and their filter,
// new orders copied or filled with the firm's data, marks and their totals,
// the print options' first defaults, the strip list, and the payee boxes
// (partner lookup, account choice, open supplier invoices, control digits,
// the MOD 97 question, Insert shortcuts, keys while browsing).
#include "testsupport/TestMain.h"
#include "banking/tests/VirmanFixture.h"

#include "banking/forms/RegistarBankarskihFormi.h"
#include "banking/forms/frmVirman.h"
#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using banking::frmVirman;

// A test calls pripremi for a fresh database and the firm's data, adds its rows through f, opens
// the window, mostly with prozor, and then works its widgets and its Navigator. Results are
// checked in three places: the boxes on screen, the window's recordset rs0, and SQL run through
// the fixture, which shows what was really stored. Replies to questions are put into f->messages
// before the step that asks. The tests share f, prozori and the application state, so cleanup has
// to leave nothing behind for the next one.
class TstFrmVirman : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;
    // QPointer turns null when its window is destroyed, so a test may delete a window itself and
    // cleanup then deletes a null pointer, which does nothing.
    QList<QPointer<frmVirman>> prozori;

    // Has to run before a window is created, because the window reads the firm's data set here.
    // With stara the Virman table starts in its old structure, which makes the next opening
    // upgrade it. Dialect 3 needs a configured PostgreSQL server; without one the result is false
    // and the caller skips.
    bool pripremi(bool stara = false)
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::VirmanFixture>();
        if (!f->pripremiVirmane(dialect, stara))
            return false;
        auto& a = app::appState();
        a.NazivFirme = QStringLiteral("Mesara Bar doo");
        // The trailing blanks matter: newOrders expects them to be gone from mesto and sediste.
        a.MestoFirme = QStringLiteral("Bar   ");
        a.PibFirme = QStringLiteral("02345678");
        // This is the main account, position 0 of the firm's accounts. Tests that need another one
        // set ZiroRacun2Firme, which is position 2, and leave position 1 empty.
        a.ZiroRacunFirme = QStringLiteral("510-0000000000111-22");
        a.BankaFirme = QStringLiteral("CKB");
        return true;
    }
    // The window is listed before Prikaz runs, so cleanup also deletes one that failed to open.
    // Null means that Prikaz returned false; callers check for it before touching a widget.
    frmVirman* prozor()
    {
        auto* w = new frmVirman;
        prozori << w;
        if (!w->Prikaz())
            return nullptr;
        return w;
    }
    // Reads the current record of rs0, including an edit that is not saved yet, where t reads the
    // text of the bound box. Null comes back as "<null>", so it can be told from an empty string.
    QString v(frmVirman* w, const char* kolona)
    {
        const QVariant x = w->rs0->value(QLatin1String(kolona));
        return x.isNull() ? QStringLiteral("<null>") : x.toString();
    }
    static QString t(frmVirman* w, const char* kolona) { return w->polje(QLatin1String(kolona))->text(); }
    // Sends the key straight to the widget, so the widget needs neither focus nor an active
    // window. The event carries no text: it reaches key handlers but types nothing. sendEvent
    // returns after the event is handled and does not take ownership, so the local event object is
    // enough.
    static void kucaj(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

private slots:
    // The rows added here are global data: each test runs once per dialect row, and pripremi
    // fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    // Registers the forms once for the whole run. oneWindowThroughTheRegistry depends on it, as
    // cleanup does not unregister frmVirman.
    void initTestCase() { banking::registrujForme(); }
    // Qt Test calls this after each test and data row, also after a failure or a skip, so f may
    // still be null here. The order counts: windows go first, while the database they work on
    // still exists, and the fixture goes last.
    void cleanup()
    {
        for (const auto& p : std::as_const(prozori))
            delete p.data();
        prozori.clear();
        // The functions registered by the tests capture local variables by reference. Left in the
        // registry, they would point at dead variables once the test has returned; the printer
        // function below is dropped for the same reason.
        app::odjaviFormu(QStringLiteral("frmZiro"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
        app::odjaviFormu(QStringLiteral("frmPartneriTr"));
        reports::frmIzvestaji::postaviStampac({});
        f.reset();
    }

    void openingUpgradesTheTableOnce()
    {
        if (!pripremi(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The amount of 5 keeps this order alive: a lone order with amount zero is removed at
        // opening, as loneOrder shows, and there would be no old row left to check.
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("5")},
                           {"opis1", "Plaćanje"}, {"sifra22", "12345"}}));
        // The reply must be ready before prozor, because the question comes up while the window is
        // opening.
        f->messages.answerText(QStringLiteral("EUR"));
        frmVirman* w = prozor();
        QVERIFY(w);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Unesite oznaku osnovne Valute u kojoj se vrši plaćanje (EUR, DIN ...)")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Promena strukture virmana"));
        QVERIFY(w->rs0->field(QStringLiteral("DatValuta")).isValid());
        QCOMPARE(w->rs0->recordCount(), 1);
        // The old row keeps its texts, with the letter ć intact, and gets no currency: the answer
        // EUR is not written back into existing orders.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis1, Sifra22, Valuta FROM Virman")), QStringLiteral("Plaćanje|12345|<null>"));
        // The upgrade must not be repeated, so the window is closed and opened again on the same
        // table. The messages are cleared in between; otherwise the first question would still be
        // in the list.
        delete w;
        f->messages.clear();
        QVERIFY(prozor());
        QVERIFY(f->messages.texts().isEmpty());
        // Valuta is not given for this second order, yet it reads EUR, so the answer now serves as
        // the currency of new orders.
        QVERIFY(f->virman({{"Zr", "510-1"}}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Valuta FROM Virman WHERE ID = 2")), QStringLiteral("EUR"));
    }

    void tooLongValueLeavesTheTable()
    {
        if (!pripremi(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // 36 characters are too many for opis1 in the new structure, so the upgrade cannot take
        // this row over without losing text.
        QVERIFY(f->virman({{"Zr", "510-1"}, {"Iznos", test::VirmanFixture::iznos("5")}, {"opis1", QString(36, u'a')}}));
        // Taken before the window opens, to be compared afterwards: a refused upgrade must leave
        // the set of columns as it was, with nothing half done.
        const QStringList kolone = f->kolone(QStringLiteral("Virman"));
        frmVirman* w = prozor();
        QVERIFY(w);
        // One message appears, naming the column and the ID of the offending order so that the
        // user can find it. The currency question is not asked, and the window still opens on the
        // old table.
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY2(f->messages.texts().first().contains(QLatin1String("Opis1"))
                     && f->messages.texts().first().contains(QLatin1String("ID 1")),
                 qPrintable(f->messages.texts().first()));
        QCOMPARE(f->kolone(QStringLiteral("Virman")), kolone);
        QCOMPARE(f->jedan(QStringLiteral("SELECT LENGTH(opis1) FROM Virman")), QStringLiteral("36"));
    }

    // The amount decides: with 0 the single order counts as empty and is deleted at opening, with
    // 5 it stays. ostaje is the number of orders left.
    void loneOrder_data()
    {
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<int>("ostaje");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("five") << "5" << 1;
    }
    void loneOrder()
    {
        QFETCH(QString, iznos);
        QFETCH(int, ostaje);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->virman({{"Zr", "510-1"}, {"Iznos", QVariant::fromValue(*Money::parse(iznos))}}));
        frmVirman* w = prozor();
        QVERIFY(w);
        // Checked in the recordset and in the table, because the order has to be deleted from the
        // database and not just left out of the list.
        QCOMPARE(w->rs0->recordCount(), qint64(ostaje));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Virman")), QString::number(ostaje));
    }

    void ownAccounts()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        {
            frmVirman* w = prozor();
            QVERIFY(w);
            QCOMPARE(w->cboZR->count(), 1);
            QCOMPARE(w->cboZR->itemText(0), QStringLiteral("510-0000000000111-22 /CKB"));
            // With a single account there is nothing to filter by, so the filter frame is
            // disabled.
            QVERIFY(!w->fraFilter->isEnabled());
            // The window opens on page 1, and picOkvir with the same index is the frame that
            // belongs to it.
            QCOMPARE(w->tbsOpcije->currentIndex(), 1);
            QVERIFY(!w->picOkvir[1]->isHidden());
            QVERIFY(w->picOkvir[0]->isHidden());
            delete w;
        }
        // Accounts 0 and 2: the second keeps its position and filters its orders.
        app::appState().ZiroRacun2Firme = QStringLiteral("520-0000000000333-44");
        app::appState().Banka2Firme = QStringLiteral("HB");
        QVERIFY(f->virman({{"Zr", "510-0000000000111-22"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("10")}}));
        QVERIFY(f->virman({{"Zr", "520-0000000000333-44"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("20")}}));
        QVERIFY(f->virman({{"Zr", "520-0000000000333-44"}, {"OK", 0}, {"Iznos", test::VirmanFixture::iznos("30")}}));
        frmVirman* w = prozor();
        QVERIFY(w);
        QCOMPARE(w->cboZR->count(), 2);
        QVERIFY(w->fraFilter->isEnabled());
        // The index in the list and the position among the firm's accounts differ: the empty
        // position 1 is left out, so list index 1 carries position 2 as its item data. Code that
        // needs the position must read the item data.
        QCOMPARE(w->cboZR->itemData(1).toInt(), 2);
        w->cboZR->setCurrentIndex(1);
        QCOMPARE(w->rs0->recordCount(), 3);  // the filter box is not ticked
        w->chkFilter->click();
        // Two of the three orders belong to the account 520-0000000000333-44.
        QCOMPARE(w->rs0->recordCount(), 2);
        // The navigator must work on the same recordset as the window after filtering. If it kept
        // an earlier one, its moves and saves would miss the list on screen.
        QCOMPARE(w->Navigator->recordset(), w->rs0.get());
        w->tbsOpcije->setCurrentIndex(2);
        // The total follows the filtered list. The marked order of 10 belongs to the other
        // account, and the order of 30 is not marked, so one order with 20,00 remains.
        QCOMPARE(w->lblSelekt->text(), QStringLiteral("obeleženo 1 virmana - ukupan iznos: 20,00"));
        // Ticked during an edit: the list stays until the next click outside it.
        w->chkFilter->click();
        QCOMPARE(w->rs0->recordCount(), 3);
        w->Navigator->doAction(RecordNavigator::AddNew);
        w->chkFilter->click();
        // Three orders plus the one being entered make 4. Filtering at this moment would reload
        // the list and lose the unsaved order.
        QCOMPARE(w->rs0->recordCount(), 4);
        w->Navigator->cancelEdit();
    }

    // Without a main account the window still opens, so prozor returns it, but the navigator is
    // hidden and no order can be entered with it.
    void noMainAccount()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::appState().ZiroRacunFirme.clear();
        frmVirman* w = prozor();
        QVERIFY(w);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Morate uneti bar jedan žiro račun u matične podatke o firmi!!!")});
        // The style packs buttons, icon and default button into one number. The mask 0x70 keeps
        // the icon bits, so the check does not depend on the buttons.
        QCOMPARE(f->messages.last().style & 0x70, int(MsgCritical));
        QVERIFY(w->Navigator->isHidden());
    }

    void newOrders()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmVirman* w = prozor();
        QVERIFY(w);
        // Copy on an empty list: only the mark, the empty date and no amount.
        w->chkKopiraj->setChecked(true);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(v(w, "OK"), QStringLiteral("1"));
        QCOMPARE(v(w, "dat_up"), QStringLiteral("<null>"));
        QCOMPARE(MojModul::NzIznos(w->rs0->value(QStringLiteral("Iznos"))), Money());
        // With copying ticked the firm's data is not used as a fallback: Zr stays null when there
        // is no order to copy from.
        QCOMPARE(v(w, "Zr"), QStringLiteral("<null>"));
        // Marking and changing the account both act on the list, so they are disabled while an
        // order is being entered and come back after Save.
        QVERIFY(!w->cmdSelekt->isEnabled());
        QVERIFY(!w->cboZR->isEnabled());
        w->Navigator->cancelEdit();
        // Without copying: the firm's data, trailing blanks removed.
        w->chkKopiraj->setChecked(false);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(v(w, "Zr"), QStringLiteral("510-0000000000111-22"));
        QCOMPARE(v(w, "vfirma"), QStringLiteral("Mesara Bar doo"));
        QCOMPARE(v(w, "mesto"), QStringLiteral("Bar"));
        QCOMPARE(v(w, "sediste"), QStringLiteral("Bar"));
        // The texts go through the boxes and not into rs0, so the way from screen to record is
        // tested too, including the date typed as day, month and year.
        w->polje(QStringLiteral("opis1"))->setText(QStringLiteral("Zakup"));
        w->polje(QStringLiteral("Iznos"))->setText(QStringLiteral("1000"));
        w->polje(QStringLiteral("dat_up"))->setText(QStringLiteral("05.03.2024"));
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QVERIFY(w->cmdSelekt->isEnabled());
        // Valuta was not entered, yet EUR is stored with the order.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Zr, vFirma, Opis1, OK, Valuta FROM Virman")),
                 QStringLiteral("510-0000000000111-22|Mesara Bar doo|Zakup|1|EUR"));
        // Copying the order the list stands on: every column but ID.
        w->chkKopiraj->setChecked(true);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(v(w, "opis1"), QStringLiteral("Zakup"));
        QCOMPARE(v(w, "vfirma"), QStringLiteral("Mesara Bar doo"));
        QCOMPARE(v(w, "Valuta"), QStringLiteral("EUR"));
        // The date and the amount are not taken from the copied order either, so a copy cannot
        // repeat an old payment by itself.
        QCOMPARE(v(w, "dat_up"), QStringLiteral("<null>"));
        QCOMPARE(MojModul::NzIznos(w->rs0->value(QStringLiteral("Iznos"))), Money());
        // A new ID may be known before the save or not, depending on the database, so null is
        // accepted as well. What must not appear is 1, the ID of the copied order.
        QVERIFY(w->rs0->value(QStringLiteral("ID")).isNull() || w->rs0->value(QStringLiteral("ID")).toInt() != 1);
        // The copy is saved without a date or an amount, and neither brings up a message. Two rows
        // show that it was added and did not overwrite its source.
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(f->redovi(QStringLiteral("SELECT ID, Opis1, Iznos FROM Virman ORDER BY ID")).size(), 2);
    }

    void marksTotalsAndPrintOptions()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The three dates differ so that single orders can be found by dat_up later on. Two orders
        // are marked: 1000 + 234.5 gives 1.234,50, and the unmarked 7 stays out of the total.
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("1000")}, {"dat_up", QDate(2024, 3, 1)}}));
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 0}, {"Iznos", test::VirmanFixture::iznos("7")}, {"dat_up", QDate(2024, 3, 2)}}));
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("234.5")}, {"dat_up", QDate(2024, 3, 3)}}));
        frmVirman* w = prozor();
        QVERIFY(w);
        w->tbsOpcije->setCurrentIndex(2);
        QCOMPARE(w->lblSelekt->text(), QStringLiteral("obeleženo 2 virmana - ukupan iznos: 1.234,50"));
        // Option 1 is preselected while there are marked orders. Further down, with no marks left,
        // option 0 is checked and option 1 disabled.
        QVERIFY(w->optStampa[1]->isChecked());
        // First entry to the print page stores the defaults.
        auto ini = [](const char* s, const char* k) {
            return MojModul::IniVrednost(QStringLiteral("GET"), QLatin1String(s), QLatin1String(k));
        };
        QCOMPARE(ini("VirmanMargine", "Leva"), QStringLiteral("10"));
        QCOMPARE(ini("VirmanMargine", "Vrh"), QStringLiteral("16"));
        QCOMPARE(ini("Virman", "Papir"), QStringLiteral("1"));
        QCOMPARE(ini("Virman", "Velicina"), QStringLiteral("0"));
        QCOMPARE(ini("Virman", "Epson"), QStringLiteral("1"));
        QCOMPARE(ini("Virman", "Lpt"), QStringLiteral("0"));
        QVERIFY(!w->cmdEpson->isHidden());
        QCOMPARE(w->cboLpt->currentText(), QStringLiteral("LPT1:"));
        // Selekt/deselekt on the last order flips its mark and stays there.
        w->rs0->moveLast();
        // After flipping a mark the button moves on to the next order, so repeated clicks run
        // through the list. On the last order there is no next one, and position 3 stays.
        w->cmdSelekt->click();
        QCOMPARE(w->rs0->absolutePosition(), 3);
        QCOMPARE(f->jedan(QStringLiteral("SELECT OK FROM Virman WHERE dat_up = ?"), {QDate(2024, 3, 3)}), QStringLiteral("0"));
        w->rs0->moveFirst();
        w->cmdSelekt->click();
        // The first order lost its mark and the list moved from 1 to 2. With the third order
        // already cleared and the second one unmarked from the start, no marks are left.
        QCOMPARE(w->rs0->absolutePosition(), 2);
        // QTabBar reports a change only when the index really changes, so the test leaves page 2
        // and returns to have the page set up again. The same detour is used below.
        w->tbsOpcije->setCurrentIndex(1);
        w->tbsOpcije->setCurrentIndex(2);
        QCOMPARE(w->lblSelekt->text(), QStringLiteral("nema obeleženih virmana"));
        QVERIFY(w->optStampa[0]->isChecked());
        QVERIFY(!w->optStampa[1]->isEnabled());
        // The matrix print stores the options, and the page shows them again.
        w->optVelicina[3]->click();
        // Index 2 is what gets stored under Lpt, not the text of the entry. cmdEpson writes it, so
        // choosing a port alone is not enough.
        w->cboLpt->setCurrentIndex(2);
        w->cmdEpson->click();
        QCOMPARE(ini("Virman", "Velicina"), QStringLiteral("3"));
        QCOMPARE(ini("Virman", "Lpt"), QStringLiteral("2"));
        // Changes the option on screen without printing. When the page is entered again, the
        // stored 3 has to win over this 0.
        w->optVelicina[0]->setChecked(true);
        w->tbsOpcije->setCurrentIndex(1);
        w->tbsOpcije->setCurrentIndex(2);
        QVERIFY(w->optVelicina[3]->isChecked());
        QCOMPARE(w->cboLpt->currentIndex(), 2);
        w->optVelicina[2]->click();
        // Size 2 goes with paper option 1, so the click on the size must leave that paper checked.
        QVERIFY(w->optPapir[1]->isChecked());
        // The navigator's print on another page goes to the print page first.
        w->tbsOpcije->setCurrentIndex(0);
        w->Navigator->doAction(RecordNavigator::Print);
        QCOMPARE(w->tbsOpcije->currentIndex(), 2);
        // Epson "0" hides the matrix button; a double click on the frame shows it.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Virman"), QStringLiteral("Epson"), QStringLiteral("0"));
        w->tbsOpcije->setCurrentIndex(1);
        w->tbsOpcije->setCurrentIndex(2);
        QVERIFY(w->cmdEpson->isHidden());
        w->fraStampa_DblClick();
        QVERIFY(!w->cmdEpson->isHidden());
    }

    void stripList()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        int stampano = 0;
        // Replaces the real printer for the test. The function counts the print jobs and reports
        // success unless the print dialog was asked for.
        reports::frmIzvestaji::postaviStampac([&](const reports::Document&, int, bool dijalog) {
            ++stampano;
            return !dijalog;
        });
        {
            frmVirman* w = prozor();
            QVERIFY(w);
            w->tbsOpcije->setCurrentIndex(2);
            w->cmdTraka->click();
            // With no orders the user gets an error before the printer is reached, so the counter
            // stays 0. The text is compared exactly, including its trailing blank.
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Greška kod štampe. ")});
            QCOMPARE(stampano, 0);
            delete w;
        }
        f->messages.clear();
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("1000")}, {"dat_up", QDate(2024, 3, 1)}}));
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 0}, {"Iznos", test::VirmanFixture::iznos("7")}, {"dat_up", QDate(2024, 3, 2)}}));
        QVERIFY(f->virman({{"Zr", "510-1"}, {"OK", 1}, {"Iznos", test::VirmanFixture::iznos("234.5")}, {"dat_up", QDate(2024, 3, 3)}}));
        frmVirman* w = prozor();
        QVERIFY(w);
        w->tbsOpcije->setCurrentIndex(2);
        // Printing may walk through the recordset, so the list is placed on its second order first
        // and must stand there again afterwards.
        w->rs0->setAbsolutePosition(2);
        w->cmdTraka->click();
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(stampano, 1);
        QCOMPARE(w->rs0->absolutePosition(), 2);
    }

    void payeeFromPartner()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The stored name has 45 characters: these 41 and "abcd". The two lines hold 20 each, so
        // naz1 becomes "Alfa trgovina i uslu", naz2 "ge doo Podgorica Zet", and the rest is
        // dropped.
        const QString dugo = QStringLiteral("Alfa trgovina i usluge doo Podgorica Zeta");  // 41
        QVERIFY(f->partner({{"Partner", "ALFA1"}, {"NazivFirme", dugo + QStringLiteral("abcd")}, {"Mesto", "Podgorica"},
                            {"ZiroRacun", "510-0000000000999-88"}}));
        QVERIFY(f->partner({{"Partner", "BETA"}, {"NazivFirme", "Beta"}, {"Mesto", "Bar"}}));
        QVERIFY(f->partner({{"Partner", "GAMA"}, {"NazivFirme", "Gama"}, {"Mesto", "Kotor"}}));
        QVERIFY(f->partner({{"Partner", "LOVC"}, {"NazivFirme", "Veletrgovina Lovćen d.o.o. Cetinje"}, {"Mesto", "Cetinje"}}));
        // Adds an account to ZiroR, apart from the main account kept with the partner. The bank
        // number decides whether it counts as a choice: those below 900 do, 950 does not.
        auto racun = [&](const char* p, int banka, const QString& r) {
            return f->con().execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)"),
                                    {QLatin1String(p), banka, r});
        };
        QVERIFY(racun("BETA", 520, QStringLiteral("520-0000000000123-11")));
        QVERIFY(racun("BETA", 950, QStringLiteral("950-1-11")));
        QVERIFY(racun("GAMA", 510, QStringLiteral("510-1-11")));
        QVERIFY(racun("GAMA", 530, QStringLiteral("530-2-22")));
        QVERIFY(racun("GAMA", 950, QStringLiteral("950-3-33")));
        QVERIFY(racun("ALFA1", 530, QStringLiteral("530-7-77")));
        QStringList ziroPozivi;
        // Takes the place of the accounts window. It notes the partner, adds "/izbor" if the call
        // was modal with choose mode as third argument, and returns an object whose ZiroRacun
        // property is the chosen account.
        app::registrujFormu(QStringLiteral("frmZiro"), [&](const QVariantList& a, bool modalno) {
            ziroPozivi << a.value(0).toString() + (a.value(2).toBool() && modalno ? QStringLiteral("/izbor") : QString());
            auto* o = new QObject;
            o->setProperty("ZiroRacun", QStringLiteral("530-2-22"));
            app::Ishod i;
            i.forma = o;
            return i;
        });
        frmVirman* w = prozor();
        QVERIFY(w);
        // While browsing, F4 and Insert in the partner box do nothing.
        int pretrage = 0;
        app::registrujFormu(QStringLiteral("frmPartneriTr"), [&](const QVariantList&, bool) {
            ++pretrage;
            auto* o = new QObject;
            o->setProperty("Partner", QStringLiteral("BETA"));
            app::Ishod i;
            i.forma = o;
            return i;
        });
        // The record is not being edited yet, so a search here would have nowhere to put its
        // result.
        kucaj(w->txtPartner, Qt::Key_F4);
        kucaj(w->txtPartner, Qt::Key_Insert);
        QCOMPARE(pretrage, 0);

        w->Navigator->doAction(RecordNavigator::AddNew);
        QStringList koraci;
        // Sets the code letter by letter, as a user types it. The lookup wants the exact code: up
        // to "ALFA" the boxes stay empty, though ALFA1 begins with it, and just the full code
        // fills them.
        for (const QString& kod : {QStringLiteral("A"), QStringLiteral("AL"), QStringLiteral("ALF"), QStringLiteral("ALFA"),
                                 QStringLiteral("ALFA1")}) {
            w->txtPartner->setText(kod);
            koraci << t(w, "naz1") + u'|' + t(w, "ziro");
        }
        QCOMPARE(koraci, (QStringList{"|", "|", "|", "|", dugo.left(20) + QStringLiteral("|510-0000000000999-88")}));
        QCOMPARE(t(w, "naz2"), dugo.mid(20, 20));
        QCOMPARE(t(w, "mest1"), QStringLiteral("Podgorica"));
        QCOMPARE(w->polje(QStringLiteral("naz1"))->text(), dugo.left(20));
        // One account at a real bank: a main account already there stays.
        w->IzborRacunaPartnera();
        QCOMPARE(t(w, "ziro"), QStringLiteral("510-0000000000999-88"));
        // No main account: the one account (950 is no bank) fills the empty box.
        w->txtPartner->setText(QStringLiteral("BETA"));
        // The account of the partner looked up before has to disappear. Left in the box, it would
        // send the payment for BETA to the account of ALFA1.
        QCOMPARE(t(w, "ziro"), QString());
        w->IzborRacunaPartnera();
        QCOMPARE(t(w, "ziro"), QStringLiteral("520-0000000000123-11"));
        QVERIFY(ziroPozivi.isEmpty());
        // Two accounts below 900: the accounts window chooses.
        w->txtPartner->setText(QStringLiteral("GAMA"));
        // 510 and 530 both count as banks and 950 does not, so two accounts remain and the code
        // cannot decide by itself.
        w->IzborRacunaPartnera();
        QCOMPARE(ziroPozivi, QStringList{QStringLiteral("GAMA/izbor")});
        QCOMPARE(t(w, "ziro"), QStringLiteral("530-2-22"));
        // F4 in entry mode: the browser's choice goes through the lookup.
        kucaj(w->txtPartner, Qt::Key_F4);
        QCOMPARE(pretrage, 1);
        QCOMPARE(w->txtPartner->text(), QStringLiteral("BETA"));
        QCOMPARE(t(w, "naz1"), QStringLiteral("Beta"));
        // An asterisk typed as the code opens the partner browser just as F4 does.
        w->txtPartner->setText(QStringLiteral("*"));
        QCOMPARE(pretrage, 2);
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        // ziro is null because the lookup emptied the box and IzborRacunaPartnera was not called
        // again for BETA.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naz1, Mest1, ziro FROM Virman")), QStringLiteral("Beta|Bar|<null>"));

        // A name cut at a blank: neither line keeps it, on screen or stored.
        w->Navigator->doAction(RecordNavigator::AddNew);
        w->txtPartner->setFocus();
        // Ctrl+A selects what is in the box, so the typed code replaces it. Real key clicks are
        // used here, which is why the box is given focus first.
        QTest::keyClick(w->txtPartner, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtPartner, QStringLiteral("LOVC"));
        // The first 20 characters are "Veletrgovina Lovćen" with the blank after it. The cut falls
        // right behind that blank, which is removed from naz1, and naz2 starts with "d.o.o.".
        QCOMPARE(t(w, "naz1"), QStringLiteral("Veletrgovina Lovćen"));
        QCOMPARE(t(w, "naz2"), QStringLiteral("d.o.o. Cetinje"));
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Naz1, Naz2 FROM Virman WHERE Mest1 = 'Cetinje'")),
                 QStringLiteral("Veletrgovina Lovćen|d.o.o. Cetinje"));
    }

    void openSupplierInvoice()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The open items services must be registered before Insert is pressed, as the payment
        // order reaches the supplier's invoices through them.
        openitems::registerServices();
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        QString izbor = QStringLiteral("R-77/24");
        QStringList pozivi;
        // Takes the place of the invoice pick window. It receives the suppliers' account, the
        // partner and a clsIOS object, and hands the choice back by writing the document and the
        // amount into that object. izbor is captured by reference, so emptying it later acts as a
        // pick closed without a choice.
        app::registrujFormu(QStringLiteral("frmIOSNoviZat.Izbor"), [&](const QVariantList& a, bool) {
            pozivi << a.value(0).toString() + u'/' + a.value(1).toString();
            if (auto* ios = qobject_cast<openitems::clsIOS*>(a.value(2).value<QObject*>()); ios && !izbor.isEmpty()) {
                ios->setDokument(izbor);
                ios->setIznos(*Money::parse(QStringLiteral("321.45")));
            }
            return app::Ishod::ok();
        });
        frmVirman* w = prozor();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        // DOB1 is not among the partners, so the lookup fills nothing, but Insert still passes the
        // code on as typed.
        w->txtPartner->setText(QStringLiteral("DOB1"));
        kucaj(w->txtPartner, Qt::Key_Insert);
        QCOMPARE(pozivi, QStringList{QStringLiteral("4330/DOB1")});
        QCOMPARE(t(w, "opis1"), QStringLiteral("Račun za robu"));
        QCOMPARE(t(w, "opis2"), QStringLiteral("R-77/24"));
        QCOMPARE(t(w, "s_poziv2"), QStringLiteral("R-77/24"));
        QCOMPARE(t(w, "Iznos"), QStringLiteral("321,45"));
        // A pick closed without a choice changes nothing.
        izbor.clear();
        // A text of its own makes the check meaningful: if the cancelled pick filled the boxes
        // again, opis1 would go back to "Račun za robu".
        w->polje(QStringLiteral("opis1"))->setText(QStringLiteral("ručno"));
        kucaj(w->txtPartner, Qt::Key_Insert);
        QCOMPARE(pozivi.size(), 2);
        QCOMPARE(t(w, "Iznos"), QStringLiteral("321,45"));
        QCOMPARE(w->polje(QStringLiteral("opis1"))->text(), QStringLiteral("ručno"));
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis1, Opis2, s_poziv2 FROM Virman")),
                 QStringLiteral("ručno|R-77/24|R-77/24"));
        // The amount is compared inside SQL, so the way a database writes decimals as text does
        // not matter.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Virman WHERE Iznos = 321.45")), QStringLiteral("1"));
    }

    void accountBoxes()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::appState().ZiroRacun2Firme = QStringLiteral("520-0000000000333-44");
        frmVirman* w = prozor();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QLineEdit* ziro = w->polje(QStringLiteral("ziro"));
        // Insert completes the account with its control digits, with or without the last dash. The
        // middle part counts as 13 digits: 510, 0000000000123 and 00 joined give remainder 39
        // modulo 97, and 98 - 39 = 59.
        for (const QString& kod : {QStringLiteral("510-123-"), QStringLiteral("510-123")}) {
            ziro->setText(kod);
            kucaj(ziro, Qt::Key_Insert);
            QCOMPARE(ziro->text(), QStringLiteral("510-123-59"));
        }
        QVERIFY(w->txtZiro_Validate());
        QVERIFY(f->messages.shown().isEmpty());
        // One less than the right 59, so the check fails and the user is asked. No refuses the
        // account, Yes accepts the same text unchanged.
        ziro->setText(QStringLiteral("510-123-58"));
        f->messages.answer(MsgNo);
        QVERIFY(!w->txtZiro_Validate());
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun ne zadovoljava kontrolu po modulu 97, da ga ipak upišem"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Virmani"));
        // The second button is the default, so pressing Enter without reading refuses the account.
        QCOMPARE(f->messages.last().style, MsgYesNo + MsgQuestion + MsgDefaultButton2);
        f->messages.answer(MsgYes);
        QVERIFY(w->txtZiro_Validate());
        ziro->clear();
        f->messages.clear();
        // An empty account is allowed and brings up no question.
        QVERIFY(w->txtZiro_Validate());
        QVERIFY(f->messages.shown().isEmpty());
        // Own accounts: Down skips the empty position 1, and comes round.
        QLineEdit* zr = w->polje(QStringLiteral("Zr"));
        // The new order starts with the main account, position 0. Down goes to position 2, which
        // is index 1 in cboZR, the next Down wraps round to 0, and Up wraps back to 2.
        kucaj(zr, Qt::Key_Down);
        QCOMPARE(t(w, "Zr"), QStringLiteral("520-0000000000333-44"));
        QCOMPARE(w->cboZR->currentIndex(), 1);
        kucaj(zr, Qt::Key_Down);
        QCOMPARE(t(w, "Zr"), QStringLiteral("510-0000000000111-22"));
        kucaj(zr, Qt::Key_Up);
        QCOMPARE(t(w, "Zr"), QStringLiteral("520-0000000000333-44"));
        // Insert in the reference and date boxes.
        kucaj(w->polje(QStringLiteral("sifra22")), Qt::Key_Insert);
        kucaj(w->polje(QStringLiteral("s_poziv2")), Qt::Key_Insert);
        kucaj(w->polje(QStringLiteral("DatValuta")), Qt::Key_Insert);
        // Both reference boxes receive the firm's PIB with its leading zero, so the value must be
        // handled as text and not as a number.
        QCOMPARE(t(w, "sifra22"), QStringLiteral("02345678"));
        QCOMPARE(t(w, "s_poziv2"), QStringLiteral("02345678"));
        QCOMPARE(t(w, "DatValuta"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        w->Navigator->doAction(RecordNavigator::Save);
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Zr, sifra22, ziro FROM Virman")),
                 QStringLiteral("520-0000000000333-44|02345678|<null>"));
    }

    void missingTableClosesTheWindow()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE Virman")));
        // Opened without prozor, because here Prikaz must fail and the window has to remove
        // itself. The QPointer shows when that has happened.
        QPointer<frmVirman> w = new frmVirman;
        QVERIFY(!w->Prikaz());
        QCOMPARE(f->messages.texts().size(), 1);
        const QString poruka = f->messages.texts().first();
        QVERIFY2(poruka.startsWith(QStringLiteral("Greška kod učitavanja programa za štampu virmana: "))
                     && poruka.endsWith(QStringLiteral("\r\nTabela Virman ne postoji u selektovanoj bazi podataka")),
                 qPrintable(poruka));
        // The window may be deleted later from the event loop. QTRY_VERIFY keeps processing events
        // until the pointer is null or the time runs out.
        QTRY_VERIFY(w.isNull());
    }

    void partnerBoxHiddenForLomre()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->partner({{"Partner", "BETA"}, {"NazivFirme", "Beta"}}));
        app::appState().ImePrograma = QStringLiteral("lomre");
        frmVirman* w = prozor();
        QVERIFY(w);
        QVERIFY(w->txtPartner->isHidden());
        QVERIFY(w->lblPartner->isHidden());
        w->Navigator->doAction(RecordNavigator::AddNew);
        // Setting the text from code still works on a hidden box. naz1 must stay empty although
        // BETA exists, so the lookup is off as well and not just out of sight.
        w->txtPartner->setText(QStringLiteral("BETA"));
        QCOMPARE(t(w, "naz1"), QString());
        w->Navigator->cancelEdit();
    }

    void oneWindowThroughTheRegistry()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const app::Ishod a = app::otvoriFormu(QStringLiteral("frmVirman"));
        const app::Ishod b = app::otvoriFormu(QStringLiteral("frmVirman"));
        QVERIFY(a.forma);
        // The second call returns the window that is already open. It was not created by prozor,
        // so it is added to the list for cleanup to delete.
        QCOMPARE(a.forma, b.forma);
        prozori << qobject_cast<frmVirman*>(a.forma);
    }
};

VRK_TEST_MAIN(TstFrmVirman)
#include "tst_frmvirman.moc"
