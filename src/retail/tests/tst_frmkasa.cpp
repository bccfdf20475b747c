// The till window headless on both databases: opening on an empty list, a
// new document through the navigator with its type and payment, the header
// checks, the locks of lines mode, the costing from a delivery note, and
// deletion through the navigator.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "master/items/clsArtikal.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/UnosArtikla.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/DetachedProcess.h"
#include "retail/till/RegistarKase.h"
#include "retail/till/frmKasa.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using retail::frmKasa;

// Every test builds its own database with pripremi(), writes its documents, and only then opens
// the window, because the window reads its list when it opens. Handlers are often called directly,
// so their return value can be checked without depending on keyboard focus. What a test changes in
// global state is mostly put back in cleanup().
class TstFrmKasa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    // A guarded pointer, because the window can go away by itself or be deleted inside a test; it
    // then reads as null and cleanup() leaves it alone.
    QPointer<frmKasa> w;

    // Makes a fresh fixture for the current dialect row. False makes the caller skip its test,
    // either because PostgreSQL has no server set or because the fixture failed; the warning tells
    // the second case from the first.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL, which needs a server named in the environment.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect)) {
            qWarning("the fixture could not be made");
            return false;
        }
        // This user number comes back as Operater in the rows the window writes.
        app::appState().KorisnikId = 3;
        return true;
    }
    // Opens the window and waits for its list.
    bool otvori(int tip = 0)
    {
        // Assigned before Prikaz(), so that a window that refuses to open is still deleted in
        // cleanup().
        w = new frmKasa;
        if (!w->Prikaz(tip))
            return false;
        // The list is fetched in the background, so Prikaz() returns before it is complete. The
        // window itself is tested too, as it may vanish while events run.
        return QTest::qWaitFor([this] { return w && w->rs0 && !w->rs0->isFetching(); }, 5000);
    }
    // Moves the window's own recordset, so the window follows to that document. False means that
    // no such number is in the list, and the recordset is then left at its end.
    bool idiNa(int broj)
    {
        w->rs0->moveFirst();
        while (!w->rs0->eof() && w->rs0->value(QStringLiteral("Broj")).toInt() != broj)
            w->rs0->moveNext();
        return !w->rs0->eof();
    }

private slots:
    // Global rows make every test run once for each database.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after each test, also after a failed or skipped one, so none of these objects can be
    // assumed to exist.
    void cleanup()
    {
        if (w) {
            // Closing during entry asks a question, so the window is put back into browse mode
            // first.
            w->Navigator->setFormMode(RecordNavigator::BrowseMode);
            w->close();
            delete w.data();
        }
        // The handlers of this and the next two lines were lambdas holding references to a test's
        // local variables; they must not outlive the test.
        app::odjaviFormu(QStringLiteral("frmKalkWizard.Prikaz"));
        MojModulGrid::postaviIzborFonta({});
        shell::setDetachedRequestStarter({});
        app::appState().FontIme.clear();
        app::prava() = app::PravaKorisnika{};
        // The fixture goes last, after the window that works on its database.
        f.reset();
    }

    void emptyListAsksFirst()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The answer is queued beforehand, because the question comes up inside Prikaz().
        f->messages.answer(MsgNo);
        w = new frmKasa;
        // Answering No to the first record means the window does not open at all.
        QVERIFY(!w->Prikaz(0));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Tabela je prazna ili je ovo prvi izlaz za danas, dodavanje zapisa?")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Evidencija prodaje (Kasa)"));
        // Deleted by hand, since otvori() puts a new window into the same pointer.
        delete w.data();

        f->messages.clear();
        f->messages.answer(MsgYes);
        QVERIFY(otvori());
        // The new document gets type 205 although the default setting checked below is 206.
        QCOMPARE(w->tekucaVrsta(), 205);
        QCOMPARE(w->windowTitle(), QStringLiteral("Evidencija prodaje (Kasa)"));
        // The settings got their defaults, the type box lists the till's types highest first.
        QCOMPARE(w->podesavanja().promena, 206);
        // Four types, with 210 on top and 205 selected for the new document.
        QCOMPARE(w->cboPromena->count(), 4);
        QCOMPARE(w->cboPromena->itemData(0).toInt(), 210);
        QCOMPARE(w->cboPromena->currentData().toInt(), 205);
        QCOMPARE(w->cboPlacanje->currentData().toInt(), 1);
        QVERIFY(!w->fraKasa->isVisibleTo(w));
    }

    void newDocumentThroughTheNavigator()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        // A line is given as item, quantity, price, discount and mark; here it is one piece of
        // item 1 at 2.00.
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        QVERIFY(otvori());
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(w->brojDokumenta(), 1);
        // A new record is numbered at once from the highest existing one: 1 gives 2. It starts
        // with the walk-in customer, type 205 and payment 1.
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 2);
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("0000"));
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 205);
        QCOMPARE(w->rs0->value(QStringLiteral("Placanje")).toInt(), 1);
        // Kept for comparison, because changing the type must give the document another number.
        const QString prvi = w->rs0->value(QStringLiteral("Dokument")).toString();
        QVERIFY(!prvi.isEmpty());
        // Type 206: a new number and cash payment.
        w->cboPromena->setCurrentIndex(w->cboPromena->findData(206));
        // The handler is called directly for the choice just made in the box.
        w->cboPromena_Click();
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 206);
        QCOMPARE(w->rs0->value(QStringLiteral("Placanje")).toInt(), 2);
        QVERIFY(w->rs0->value(QStringLiteral("Dokument")).toString() != prvi);
        QCOMPARE(w->cboPlacanje->currentData().toInt(), 2);
        // The counter waits for the save.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Autoinc WHERE Tabela = 'Izlaz0' AND Brojac = 2")), 0);
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // Type, payment, customer and operator as stored; the 3 is the user set in pripremi().
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Placanje, Partner, Operater FROM Izlaz0 WHERE Broj = 2")),
                 QStringList{QStringLiteral("206|2|0000|3")});
        // Now that the record is saved, the counter stands at its number.
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), 2);
        QVERIFY(w->cmdUpis->isEnabled());
    }

    // Calls the validators directly: false means the entry is refused. Box 2 is the shop, 3 the
    // customer and 5 the description. A refusal shows in the label beside the box or in the status
    // panel, not in a message box.
    void headerChecks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(otvori());
        w->Navigator->doAction(RecordNavigator::Edit);
        w->txtZagl[3]->setText(QStringLiteral("nema"));
        QVERIFY(!w->txtZagl_Validate(3));
        QCOMPARE(w->lblKupac[2]->text(), QStringLiteral("F4 za trazenje"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        // An empty customer code is refused just as an unknown one is.
        w->txtZagl[3]->setText(QString());
        QVERIFY(!w->txtZagl_Validate(3));
        w->txtZagl[3]->setText(QStringLiteral("0012"));
        QVERIFY(w->txtZagl_Validate(3));
        // An accepted code shows the name and is written to the record at once.
        QCOMPARE(w->lblKupac[2]->text(), QStringLiteral("Kupac dvanaest"));
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("0012"));

        // Shop 01 exists, so its name is shown, but it is not a retail shop and is refused all the
        // same.
        w->txtZagl[2]->setText(QStringLiteral("01"));
        QVERIFY(!w->txtZagl_Validate(2));
        QCOMPARE(w->lblObj[0]->text(), QStringLiteral("Magacin"));
        QCOMPARE(f->panel.tekst, QStringLiteral("OVO NIJE MALOPRODAJNI OBJEKAT!!!"));
        // An unknown code has no name to show and leaves a question mark.
        w->txtZagl[2]->setText(QStringLiteral("99"));
        QVERIFY(!w->txtZagl_Validate(2));
        QCOMPARE(w->lblObj[0]->text(), QStringLiteral("?"));
        w->txtZagl[2]->setText(QStringLiteral("02"));
        QVERIFY(w->txtZagl_Validate(2));
        QCOMPARE(w->lblObj[0]->text(), QStringLiteral("Prodavnica"));

        // PageDown in the description moves to the navigator, the text stays.
        w->txtZagl[5]->setText(QStringLiteral("Petar"));
        w->txtZagl[5]->setFocus();
        QTest::keyClick(w->txtZagl[5], Qt::Key_PageDown);
        QCOMPARE(w->txtZagl[5]->text(), QStringLiteral("Petar"));

        // Dates outside the working year stay in the box.
        w->mskDatum[0]->setText(QStringLiteral("15.07.2023"));
        QVERIFY(!w->mskDatum_Validate(0));
        QCOMPARE(f->panel.tekst, QStringLiteral("DATUM NIJE U TEKUĆOJ GODINI!!!"));
        // Only the start of this message is compared, whereas the year check above has its whole
        // text compared.
        w->mskDatum[0]->setText(QStringLiteral("nije datum"));
        QVERIFY(!w->mskDatum_Validate(0));
        QVERIFY(f->panel.tekst.startsWith(QStringLiteral("Neispravan format datuma.")));
        // A date inside the working year 2024 reaches the record.
        w->mskDatum[0]->setText(QStringLiteral("15.07.2024"));
        QVERIFY(w->mskDatum_Validate(0));
        QCOMPARE(w->rs0->value(QStringLiteral("Datum")).toDate(), QDate(2024, 7, 15));
    }

    // Opens the same document three times under different conditions, because the locks are looked
    // at when lines mode is entered. Lines mode is a toggle: the same action enters and leaves it.
    void linesModeLocks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // One posted document with protocol 40, whose ledger entries of 10 on each side balance.
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1, Protokol = 40"),
                           // The receipt's order in the ledger, in balance.
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 1, '2020', 10, 0, 40), ('N1', 2, '2020', 0, 10, 40)")}));
        // A user with every line right but no superuser: locked by the ledger.
        app::prava().PravoSuperuser = false;
        QVERIFY(otvori());
        // All three rights are granted, so only the posting can account for the locked grid.
        w->Navigator->setPermissions(true, true, true);
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(!w->grdStavke->allowAddNew() && !w->grdStavke->allowUpdate() && !w->grdStavke->allowDelete());
        QCOMPARE(f->panel.tekst, QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
        // This lock speaks through the status panel alone; the lock of a document sent to the till
        // uses a message box.
        QVERIFY(f->messages.texts().isEmpty());
        // Leaving lines mode clears the text.
        w->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(f->panel.tekst.isEmpty());
        // The next window must open afresh to see the changed row.
        delete w.data();

        // A superuser on a document sent to the till: the message box.
        app::prava().PravoSuperuser = true;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET TekstPre = 'POSLATO NA KASU 12:00'")}));
        QVERIFY(otvori());
        w->Navigator->doAction(RecordNavigator::Lines);
        // Being a superuser does not lift the lock once the document carries the mark of having
        // been sent.
        QVERIFY(!w->grdStavke->allowAddNew() && !w->grdStavke->allowUpdate());
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("DOKUMENT JE ZAKLJUCEN I POSLAT NA FP / NISU DOZVOLJENE NIKAKVE IZMENE!!!")});
        w->Navigator->doAction(RecordNavigator::Lines);
        delete w.data();

        // A superuser on one in the ledger but not sent: free.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET TekstPre = NULL")}));
        QVERIFY(otvori());
        w->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(w->grdStavke->allowAddNew() && w->grdStavke->allowUpdate() && w->grdStavke->allowDelete());
    }

    void menusAndTotals()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        // The second line is given mark 0, which sets the two totals apart.
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}, {2, 1, 1.0, 0, 0}}));
        QVERIFY(f->kasa(2, QStringLiteral("P00001"), 206));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET OK = 1 WHERE Broj = 2")}));
        // Only document 1 is in the list at first; document 2 appears after item 6 is chosen.
        QVERIFY(otvori());
        QVERIFY(idiNa(1));
        // 2 × 1.99 less 10 % is 3.582, and the second line adds 1.00, so the document comes to
        // 4.58.
        QCOMPARE(w->lblZbir->text(), QStringLiteral("4,58"));
        // The second total takes in marked lines only: 3.58 without the unmarked 1.00.
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("3,58"));
        // The grid's colour for type 205; a document without a type gets white instead.
        QCOMPARE(w->grdStavke->property("BackColor").toString(), QStringLiteral("#FFFFC0"));
        // Menu items are addressed by array index, which need not agree with the number in the
        // caption: index 6 reads "5.".
        QCOMPARE(w->mnuRac[0]->text(), QStringLiteral("&1. Štampa računa"));
        QCOMPARE(w->mnuRac[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(w->mnuRac[8]->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(w->mnuSif[1]->shortcut(), QKeySequence(Qt::Key_F4));
        // Item 6: open documents only, then all again; its caption follows.
        QCOMPARE(w->mnuRac[6]->text(), QStringLiteral("&5. Kompletan promet"));
        w->mnuRac_Click(6);
        // The list is read again in the background, so its count means nothing until the fetch
        // ends.
        QVERIFY(QTest::qWaitFor([this] { return !w->rs0->isFetching(); }, 5000));
        QCOMPARE(w->rs0->recordCount(), 2);
        // The caption names the list that the next click will bring, not the one on display.
        QCOMPARE(w->mnuRac[6]->text(), QStringLiteral("&5. Nezaključeni dokumenti"));
        QVERIFY(w->mnuRac[6]->isChecked());
        w->mnuRac_Click(6);
        QVERIFY(QTest::qWaitFor([this] { return !w->rs0->isFetching(); }, 5000));
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(w->mnuRac[6]->text(), QStringLiteral("&5. Kompletan promet"));
        // Item 5 twice: the same list, only the check mark changes.
        for (bool kvacica : {true, false}) {
            // The first pass sets the check mark and the second removes it.
            w->mnuRac_Click(5);
            QVERIFY(QTest::qWaitFor([this] { return !w->rs0->isFetching(); }, 5000));
            QCOMPARE(w->rs0->recordCount(), 1);
            QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
            QCOMPARE(w->mnuRac[5]->isChecked(), kvacica);
        }
    }

    // The costing entry belongs to delivery notes (type 210) only. A form registered here under
    // the wizard's name records the arguments it is given, so the test sees the call without the
    // real wizard.
    void costingFromADeliveryNote()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(f->kasa(2, QStringLiteral("D00001"), 210));
        QVariantList argumenti;
        // Captures `argumenti` by reference, which is why cleanup() takes this registration away.
        app::registrujFormu(QStringLiteral("frmKalkWizard.Prikaz"), [&](const QVariantList& a, bool) {
            argumenti = a;
            return app::Ishod::ok();
        });
        QVERIFY(otvori());
        QVERIFY(idiNa(1));
        // Visibility is read from the menu's action, since the menu widget itself is visible only
        // while popped up.
        QVERIFY(!w->mnuDostav0->menuAction()->isVisible());
        QVERIFY(idiNa(2));
        QVERIFY(w->mnuDostav0->menuAction()->isVisible());
        w->mnuDostav->trigger();
        // In order: 3, a null, the document's number, its customer and its date.
        QCOMPARE(argumenti.size(), 5);
        QCOMPARE(argumenti[0].toInt(), 3);
        QVERIFY(argumenti[1].isNull());
        QCOMPARE(argumenti[2].toString(), QStringLiteral("D00001"));
        QCOMPARE(argumenti[3].toString(), QStringLiteral("0000"));
        QCOMPARE(argumenti[4].toDate(), QDate(2024, 5, 2));
        // After the form reports success the till window goes away. That happens through the event
        // loop, so the test waits for the guarded pointer to become null.
        QVERIFY(QTest::qWaitFor([this] { return w.isNull(); }, 2000));
    }

    // No answer is queued for the delete question, and the delete carries on past it. A refusal
    // therefore comes from the posted state and not from the reply.
    void deletionThroughTheNavigator()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {{1, 1, 2}}));
        // Document 2 is posted and document 1 stays unposted, so the same action has to end
        // differently for the two.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1 WHERE Broj = 2")}));
        app::opcije().Zabrana = true;
        QVERIFY(otvori());
        w->Navigator->setPermissions(true, true, true);
        QVERIFY(idiNa(2));
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Brisanje zapisa iz tabele"),
                                                   QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen")}));
        // Refused after the question: both documents are still there.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 2);
        // An unposted one goes with its lines, asking only the delete's
        // own question.
        f->messages.clear();
        QVERIFY(idiNa(1));
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 1);
        // The lines must go with the header, or they would be left without a document.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = 1")), 0);
        QCOMPARE(w->rs0->recordCount(), 1);
    }

    // The list page read again after a delete stands alone, with no
    // details page drawn with it; the customer's name shown is the receipt's
    // own, also for a new receipt after one of a named customer.
    void listPageAndCustomerFollowTheReceipt()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {{1, 1, 2}}));
        // Only document 1 has a named customer, so its name left over on another receipt would be
        // noticed.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Partner = '0012' WHERE Broj = 1")}));
        QVERIFY(otvori());
        w->Navigator->setPermissions(true, true, true);
        // The window is really shown here, because isVisible() is false for children of a hidden
        // window. The clicks are mouse events at real positions and so need a laid-out window.
        w->resize(1358, 636);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Finds the navigator's buttons by object name, so the test clicks what a user would.
        auto nav = [this](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // Tab 0 is the list and tab 1 the details, whose frame is picOkvir[1].
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QVERIFY(!w->picOkvir[1]->isVisible());
        QVERIFY(idiNa(2));
        QTest::mouseClick(nav("cmdBrisanje"), Qt::LeftButton);
        // The delete starts a new fetch of the list; the page is judged only after it has finished
        // and the waiting events have run.
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 1);
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QVERIFY(w->grid->isVisible());
        QVERIFY(!w->picOkvir[1]->isVisible());

        // Back to the details, so that the named customer is on display just before a new receipt
        // is begun.
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(1).center());
        QVERIFY(idiNa(1));
        QCOMPARE(w->lblKupac[2]->text(), QStringLiteral("Kupac dvanaest"));
        QTest::mouseClick(nav("cmdNovi"), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("0000"));
        // Checks only that the old name is gone; the label's text is printed if it is not.
        QVERIFY2(w->lblKupac[2]->text() != QStringLiteral("Kupac dvanaest"), qPrintable(w->lblKupac[2]->text()));
    }

    // With an edit open, closing asks first. No keeps the window, and after Cancel it closes
    // without a further question queued.
    void closingDuringEntryAsks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(otvori());
        w->Navigator->doAction(RecordNavigator::Edit);
        f->messages.answer(MsgNo);
        // close() returns false when the window turns the closing down.
        QVERIFY(!w->close());
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral(
                     "Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske")});
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Cancel);
        // The check box is stored in the settings as the window closes, which the last comparison
        // reads back as "1".
        w->chkStanje->setChecked(true);
        QVERIFY(w->close());
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Kasa"), QStringLiteral("PrikazStanja")),
                 QStringLiteral("1"));
    }

    void linesThroughTheEntryBox()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        // Makes the entry box take barcodes instead of item codes.
        app::konfiguracija().ArtikalBarkodSifra = 1;
        // Seven-character barcodes, as long as the part of a scale barcode that identifies the
        // item.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '2800001' WHERE Sifra = 1"),
                           QStringLiteral("UPDATE Artikli SET Barkod = '3800002' WHERE Sifra = 2")}));
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(otvori());
        w->Navigator->doAction(RecordNavigator::Lines);
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        // A scale barcode: the item by its first seven characters, the weight as quantity.
        g->setCurrentRow(g->rowCount());
        // The current row is the one past the last, where a new line is entered.
        Module1::PrikaziUnosArtikla(w, 0, false);
        // Read as 2800001, 01234 and a final 5: the item, the weight 1.234 and a digit that does
        // not enter the quantity.
        w->txtArtikal->setText(QStringLiteral("2800001012345"));
        QVERIFY(w->txtArtikal_Validate());
        // The grid cells are looked at only after pending events have run.
        QCoreApplication::processEvents();
        QCOMPARE(g->column(3)->value().toDouble(), 1.234);
        QVERIFY(g->column(5)->setValue(QStringLiteral("2.50")));
        QVERIFY(g->commitRow());
        // 1.234 × 2.50 = 3.085, stored as 3.08. The line is marked from the start, and the last
        // field is the user.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, RedBroj, Sifra, Kolicina, Iznos, OKup, Operater FROM Izlaz")),
                 QStringList{QStringLiteral("1|1|1|1.234|3.08|1|3")});
        QCOMPARE(w->lblZbir->text(), QStringLiteral("3,08"));

        // A line without a price is not written.
        g->setCurrentRow(g->rowCount());
        Module1::PrikaziUnosArtikla(w, 0, false);
        w->txtArtikal->setText(QStringLiteral("3800002"));
        QVERIFY(w->txtArtikal_Validate());
        QCoreApplication::processEvents();
        // An explicit zero price; the row is refused and the table keeps its single line.
        QVERIFY(g->column(5)->setValue(QStringLiteral("0")));
        QVERIFY(!g->commitRow());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz")), 1);
        // An unknown code is refused and keeps the box.
        g->setCurrentRow(g->rowCount());
        Module1::PrikaziUnosArtikla(w, 0, false);
        w->txtArtikal->setText(QStringLiteral("999"));
        QVERIFY(!w->txtArtikal_Validate());
    }

    void stockOfTheLine()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        // Two lines of the same item with 3 pieces each, so the stock shown has to take both into
        // account.
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 3, 1}, {1, 3, 1}}));
        QVERIFY(otvori());
        QVERIFY(w->Rs1 && w->Rs1->recordCount() == 2);
        w->Rs1->moveFirst();
        // The item object is shared, so the test can set the stock there directly.
        master::clsArtikal* a = master::cArtikal();
        QVERIFY(a);
        a->Zalihe = 10;
        w->PrikaziZalihe(false);
        // 10 in stock less 3 + 3 on the document leaves 4.
        QCOMPARE(w->grdStavke->column(1)->footerText(), QStringLiteral("Stanje: 4,00"));
        // Twelve over ten: the warning, and the quantity stays.
        bool cancel = false;
        w->grdStavke_BeforeColUpdate(3, 1, 12, &cancel);
        QVERIFY(!cancel);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate dovoljno na zalihama")});
        QCOMPARE(f->panel.tekst, QStringLiteral("Na zalihama imate 10"));
        // Eight is within the ten in stock: the panel text is replaced by a single space, not by
        // an empty string, and no second message appears.
        w->grdStavke_BeforeColUpdate(3, 1, 8, &cancel);
        QCOMPARE(f->panel.tekst, QStringLiteral(" "));
        QCOMPARE(f->messages.texts().size(), 1);
    }

    void nullTypeShowsTheReceiptType()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        // The type is removed after the document is written and before the window reads it.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Promena = NULL")}));
        QVERIFY(otvori());
        // The box falls back to 206, while the grid colour is not that of a 205 document.
        QCOMPARE(w->cboPromena->currentData().toInt(), 206);
        QCOMPARE(w->grdStavke->property("BackColor").toString(), QStringLiteral("#FFFFFF"));
    }

    void gridKeys()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}, {2, 1, 1.0}}));
        QVERIFY(otvori());
        // Sends a key straight to the handler and returns whether it swallowed it. False means the
        // key is left for others to handle.
        auto taster = [this](int key, Qt::KeyboardModifiers mod) {
            QKeyEvent e(QEvent::KeyPress, key, mod);
            bool progutan = false;
            w->grdStavke_KeyPress(&e, &progutan);
            return progutan;
        };
        // Both lines are marked by default, so the two totals agree at first.
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("4,58"));
        // Keypad plus inverts the current line's mark.
        w->Rs1->moveFirst();
        QVERIFY(taster(Qt::Key_Plus, Qt::KeypadModifier));
        QCOMPARE(f->broj(QStringLiteral("SELECT OKup FROM Izlaz WHERE RedBroj = 1")), 0);
        // With the first line's mark gone only the second line's 1.00 counts.
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("1,00"));
        // Keypad minus clears every mark; the document's total stays.
        QVERIFY(taster(Qt::Key_Minus, Qt::KeypadModifier));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE OKup <> 0")), 0);
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("0,00"));
        QCOMPARE(w->lblZbir->text(), QStringLiteral("4,58"));
        // Ctrl+B: nothing without barcodes; with them twice back to the code column.
        app::konfiguracija().Barkod = false;
        // Without barcodes the key is not swallowed and the column stays as it was.
        QVERIFY(!taster(Qt::Key_B, Qt::ControlModifier));
        QCOMPARE(w->grdStavke->column(0)->dataField(), QStringLiteral("Artikal"));
        app::konfiguracija().Barkod = true;
        QVERIFY(taster(Qt::Key_B, Qt::ControlModifier));
        QCOMPARE(w->grdStavke->column(0)->dataField(), QStringLiteral("Barkod"));
        // The switch changes both the column and the global setting, and they have to stay in
        // step.
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(1));
        QVERIFY(taster(Qt::Key_B, Qt::ControlModifier));
        QCOMPARE(w->grdStavke->column(0)->caption(), QStringLiteral("Artikal"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(0));
        // F3 in the grid opens the entry box over the article cell.
        w->grdStavke->view()->setFocus();
        // Sent to the view as a real key press, so the way from the view to the window is tested
        // as well.
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F3);
        QVERIFY(w->txtArtikal->isVisible());
        Module1::SakrijUnosArtikla(w);
        // Ctrl+F finds a line by the start of its code.
        f->messages.answerText(QStringLiteral("2"));
        w->Rs1->moveFirst();
        QVERIFY(taster(Qt::Key_F, Qt::ControlModifier));
        QCOMPARE(w->Rs1->value(QStringLiteral("RedBroj")).toInt(), 2);
        // Keypad star adds the current line to the selection; the star typed
        // on the main keys is only swallowed.
        w->grdStavke->clearSelection();
        {
            // Built by hand, because this star needs its text and must lack the keypad modifier.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
            bool progutan = false;
            w->grdStavke_KeyPress(&e, &progutan);
            QVERIFY(progutan);
            QVERIFY(w->grdStavke->selectedRows().isEmpty());
        }
        QVERIFY(taster(Qt::Key_Asterisk, Qt::KeypadModifier));
        QCOMPARE(w->grdStavke->selectedRows(), QList<int>{w->grdStavke->currentRow()});
        QCOMPARE(w->Rs1->value(QStringLiteral("RedBroj")).toInt(), 2);
        w->Rs1->moveFirst();
        // The second star adds to the selection instead of replacing it.
        QVERIFY(taster(Qt::Key_Asterisk, Qt::KeypadModifier));
        QCOMPARE(w->grdStavke->selectedRows().size(), 2);
    }

    // Esc abandons a line being changed: the recordset gets its old values
    // back, nothing reaches the table, and the focus stays in the grid; with
    // nothing being changed it goes to the navigator.
    void escapeAbandonsTheLine()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}, {2, 1, 1.0}}));
        QVERIFY(otvori());
        QVERIFY(idiNa(1));
        QVERIFY(w->Rs1 && w->Rs1->recordCount() == 2);
        // Asks the window and not the application for its focus widget, so the window need not be
        // active. Children count too, since a grid's inner view may hold the focus.
        auto fokusU = [this](QWidget* x) {
            QWidget* fw = w->focusWidget();
            return fw && (fw == x || x->isAncestorOf(fw));
        };
        auto esc = [this] {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            bool progutan = false;
            w->grdStavke_KeyPress(&e, &progutan);
            return progutan;
        };
        w->Rs1->moveFirst();
        // Setting a value begins an edit that is not yet written; the check below makes sure there
        // is something to abandon.
        w->Rs1->setValue(QStringLiteral("Kolicina"), 7);
        QVERIFY(w->Rs1->editMode() != ado::EditMode::None);
        Module1::PrikaziUnosArtikla(w, 0, false);
        QVERIFY(esc());
        // The edit is gone, the old quantity 2 is back, and the entry box is hidden.
        QCOMPARE(w->Rs1->editMode(), ado::EditMode::None);
        QCOMPARE(w->Rs1->value(QStringLiteral("Kolicina")).toDouble(), 2.0);
        QVERIFY(!w->txtArtikal->isVisible());
        QVERIFY(fokusU(w->grdStavke));
        // Moving on after Esc writes nothing.
        w->Rs1->moveNext();
        // Moving off a row would write a pending edit, so the untouched quantities 2 and 1 show
        // that none was left.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        // With no edit open the same key moves the focus on to the navigator.
        QVERIFY(esc());
        QVERIFY(fokusU(w->Navigator));
    }

    // Menu item 9 hands the shown document's number to the document
    // program as one argument, the kind MP beside it.
    void mailsTheInvoice()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QTemporaryDir dir;
        // An executable file of this name is made in a temporary directory and entered in the
        // settings as the program to start.
        const QString program = dir.filePath(QStringLiteral("vrkpronet"));
        {
            QFile p(program);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write("#!/bin/sh\n");
        }
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        QList<shell::DetachedRequest> pokrenuti;
        // Records the request and reports success, so no process is started.
        shell::setDetachedRequestStarter([&](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        // The number holds a space on purpose, to show that it is passed as one argument and not
        // split.
        QVERIFY(f->kasa(2, QStringLiteral("R 0002"), 205));
        QVERIFY(otvori());
        QCOMPARE(w->mnuRac[9]->text(), QStringLiteral("Slanje računa na e-mail kao PDF"));
        QVERIFY(idiNa(2));
        w->mnuRac[9]->trigger();
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].program, program);
        // The kind comes first and then the number, each with a leading slash.
        QCOMPARE(pokrenuti[0].arguments, (QStringList{QStringLiteral("/EMAILMP"), QStringLiteral("/R 0002")}));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // The window takes the program font; the line grid loads the font this
    // workstation saved for it, and F11 lets the user pick, apply and save
    // another (cancelling the dialog changes nothing).
    void lineGridFont()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}}));
        const QString sekcija = QStringLiteral("Font grdStavke");
        const QString upis = QStringLiteral("WRITE");
        // Saved before the window opens, because the grid takes its font at opening.
        MojModul::IniVrednost(upis, sekcija, QStringLiteral("FontName"), QStringLiteral("Courier New"));
        MojModul::IniVrednost(upis, sekcija, QStringLiteral("FontSize"), 13);
        // Bold is stored as -1 for true.
        MojModul::IniVrednost(upis, sekcija, QStringLiteral("FontBold"), -1);
        QVERIFY(otvori());
        QCOMPARE(w->grdStavke->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(w->grdStavke->font().pointSize(), 13);
        QVERIFY(w->grdStavke->font().bold());
        const QString programski = MojModul::ImeFontaPrograma();
        // Without a program font there is nothing to compare, so this check is left out.
        if (!programski.isEmpty()) {
            QCOMPARE(w->txtZagl[0]->font().family(), programski);
            QCOMPARE(w->cboPromena->font().family(), programski);
        }

        // Counts how often the chooser is asked; `prihvati` decides whether it accepts or cancels.
        int pitan = 0;
        bool prihvati = false;
        MojModulGrid::postaviIzborFonta([&](QFont& font) {
            ++pitan;
            // The dialog starts from the grid's own font.
            if (font.family() != QStringLiteral("Courier New"))
                return false;
            // The font is changed even when the chooser then cancels, so the grid must go by the
            // return value and not by the changed object.
            font.setFamily(QStringLiteral("DejaVu Sans Mono"));
            font.setPointSize(11);
            font.setBold(false);
            return prihvati;
        });
        w->grdStavke->view()->setFocus();
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F11);
        // Asked once and cancelled: neither the grid nor the saved name has changed.
        QCOMPARE(pitan, 1);
        QCOMPARE(w->grdStavke->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("FontName")),
                 QStringLiteral("Courier New"));
        // The same key again, this time accepted.
        prihvati = true;
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F11);
        QCOMPARE(pitan, 2);
        QCOMPARE(w->grdStavke->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->grdStavke->font().pointSize(), 11);
        QVERIFY(!w->grdStavke->font().bold());
        // The next window shows the choice.
        w->Navigator->setFormMode(RecordNavigator::BrowseMode);
        w->close();
        // The old window is removed completely, so the font seen next has been loaded anew.
        delete w.data();
        app::appState().FontIme.clear();
        QVERIFY(otvori());
        QCOMPARE(w->grdStavke->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->grdStavke->font().pointSize(), 11);
        QVERIFY(!w->grdStavke->font().bold());
    }

    // A list longer than one chunk arrives whole with the first document's
    // lines, also when another statement runs on the window's connection
    // while it streams (on PostgreSQL that ends the stream early).
    void longListArrivesWhole()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}, {2, 1, 1.0}}));
        // The recursive query gives numbers 2 to 1300, that is 1299 receipts, which with the first
        // makes 1300.
        QVERIFY(f->con().execute(
            QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, Partner, Placanje, "
                           "Knjizeno, OK) WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1300) "
                           "SELECT i, 'R' || CAST(100000 + i AS VARCHAR(10)), 205, ?, ?, '02', '0000', 1, 0, 0 FROM n"),
            {QDate(2024, 5, 2), QDate(2024, 5, 2)}));
        // The first pass lets the list stream undisturbed; the second runs a query in the middle
        // of it.
        for (bool uMedjuvremenu : {false, true}) {
            // Opened by hand, because otvori() would wait until the fetch is over.
            w = new frmKasa;
            QVERIFY(w->Prikaz(0));
            // The list must still be streaming here, or the query below would interrupt nothing.
            QVERIFY(w->rs0->isFetching());
            if (uMedjuvremenu)
                QCOMPARE(w->con->scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri")).toInt(), 2);
            QVERIFY(QTest::qWaitFor([this] { return !w->rs0->isFetching(); }, 10000));
            QCOMPARE(w->rs0->recordCount(), 1300);
            // The navigator must still hold the window's recordset, however the stream ended.
            QCOMPARE(w->Navigator->recordset(), w->rs0.get());
            // The position stays on the first document while the rest arrives, and its two lines
            // and total are on display.
            QCOMPARE(w->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("R00001"));
            QVERIFY(w->Rs1 && w->Rs1->isOpen());
            QCOMPARE(w->Rs1->recordCount(), 2);
            QCOMPARE(w->lblZbir->text(), QStringLiteral("4,58"));
            w->close();
            // Each pass needs a window of its own.
            delete w.data();
        }
    }

    void registeredForTheMenu()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        // Registers the till window under the name by which it is then opened, as a menu would do
        // it.
        retail::registrujKasu();
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKasa"), {0});
        QVERIFY(i.uspeh);
        // Taken into `w`, so that cleanup() closes and deletes it like any other.
        w = qobject_cast<frmKasa*>(i.forma);
        QVERIFY(w);
        // Lets the list finish before cleanup() takes the window and its database away.
        QVERIFY(QTest::qWaitFor([this] { return !w->rs0->isFetching(); }, 5000));
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
VRK_TEST_MAIN(TstFrmKasa)
#include "tst_frmkasa.moc"
