// The WMS presale form headless on both databases, driven by keys and
// clicks with scripted answers: its opening and filters, the workflow
// with the warehouse system's stand-in writing the same rows, the header
// checks, the invoice and costing through the working database's routines,
// and the day's overview.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleOveraFixture.h"

#include "commercial/wms/frmPorudzbaPrsWMS.h"
#include "companions/support/CompanionLog.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "db/template/WebTables.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/dialogs/frmStatus.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::wms::frmPorudzbaPrsWMS;

namespace tst_frmporudzbaprswms_detail {

// The scripted boxes, with the text each input box was opened with.
class Poruke : public test::ScriptedMessageService
{
public:
    // Grows by one entry for each input box and starts empty in each case, because init() makes a
    // new Poruke.
    QStringList pocetni;
    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        // The value is passed by reference and comes back holding the scripted answer, so the
        // opening text has to be recorded before the base class runs.
        pocetni << value;
        return ScriptedMessageService::inputText(prompt, title, value);
    }
};

} // namespace tst_frmporudzbaprswms_detail

using tst_frmporudzbaprswms_detail::Poruke;

// The fixture f is kept from case to case and is prepared again by init(), while the message
// script and the form live for one case only. Most cases write order rows first, then open the
// form, drive it by clicks and keys, and compare the stored rows with what the form and the boxes
// show. Rows written after the opening are not yet known to the form, which several cases use on
// purpose.
class TstFrmPorudzbaPrsWMS : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleOveraFixture> f;
    std::unique_ptr<Poruke> poruke;
    // A QPointer turns null when the form is destroyed by whatever means, so deleting through it
    // again does nothing.
    QPointer<frmPorudzbaPrsWMS> forma;

    // Opens a new form in place of the earlier one, so a second call within a case reads the
    // database afresh. Returns null when the opening fails; failedOpening() relies on that, and
    // the other cases wrap the call in QVERIFY before they touch forma.
    frmPorudzbaPrsWMS* otvori()
    {
        delete forma.data();
        forma = frmPorudzbaPrsWMS::Prikaz();
        if (forma)
            QApplication::setActiveWindow(forma);
        return forma;
    }
    // Types into a box as the user does: a click, all selected, the text,
    // then Tab.
    static void upisi(QLineEdit* box, const QString& tekst)
    {
        // The click moves the focus here from the box used before, so that box's own leaving check
        // also runs at this point.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, tekst);
        // Leaving the box is what sets off its check. A refused value keeps the focus in the box,
        // which is why callers compare QApplication::focusWidget() afterwards.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The index follows the order that openingButtons() fixes: 0 sends to the warehouse, 1
    // cancels, 2 makes the invoice, 3 checks the stock, 4 approves.
    void klik(int dugme) { QTest::mouseClick(forma->comOvera[dugme], Qt::LeftButton); }
    // The button is found by its object name: cmdIzmena starts a change, cmdUpis saves it,
    // cmdOdustani abandons it.
    void navigator(const char* dugme)
    {
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme)), Qt::LeftButton);
    }
    // Looks the tab up by its data key and not by its caption. A key that no tab carries clicks
    // nothing.
    void jezicak(const QString& kljuc)
    {
        for (int i = 0; i < forma->tbsOpcije->count(); ++i)
            if (forma->tbsOpcije->tabData(i).toString() == kljuc)
                QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(i).center());
    }
    // Reads the stored row and not the form's copy. The two columns are joined with a bar and a
    // null is spelled out, so a sent order without an invoice gives "1|<null>".
    QString porudzba(qint32 id)
    {
        return f->red(QStringLiteral("SELECT Status, Faktura FROM Porudzbe0 WHERE OrderID = ?"), {id}, &f->p());
    }
    // A head of the WMS side: centre, firm and salesman besides the fixture's.
    bool glava(qint32 id, const QVariant& status, const QString& objekat = QStringLiteral("1001"),
               const QString& partner = QStringLiteral("0001"), int centar = 1, int firma = 10, int dana = 0)
    {
        // The fixture writes the head first and the update then fills in the columns it does not
        // take. The defaults, centre 1 and firm 10, are the ones the form opens with after init(),
        // so a head made with them and an open status appears in the list without touching a
        // filter.
        return f->glava(id, status, objekat, partner)
               && f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Centar = ?, FirmaId = ?, Dana = ?, TipWms = 'D' "
                                                "WHERE OrderID = ?"),
                                 {centar, firma, dana, id});
    }
    // The warehouse system's stand-in on the presale database.
    int wms(const QStringList& argumenti)
    {
        // Returns the program's exit code: the cases expect 0 when the command was carried out and
        // 1 when it was refused. The -1 below is kept apart from both.
        QProcess p;
        p.start(QStringLiteral(VRK_COMPANION_DIR "/vrkwms"),
                argumenti + QStringList{QStringLiteral("/baza:") + f->prs->spec()});
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }
    // Gives the lines as item=quantity with two decimals, for example "10=3.00 11=2.00". Ordering
    // by Id keeps the text the same on both databases; an order without lines gives an empty text.
    QString stavke(qint32 id)
    {
        QStringList out;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT Sifra, Kolicina FROM Porudzbe WHERE OrderID = ? ORDER BY Id"), f->p(),
                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {id});
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + u'=' + MojModul::NzIznos(rs.value(1)).toString(2);
        return out.join(u' ');
    }
    // Counts the error reports by the title of their box. Cases compare with 0, with 1, or with a
    // count taken just before the click.
    int izvestaja() const { return int(poruke->titles().count(QStringLiteral("Izvestaj o gresci"))); }
    // Searches the texts gathered so far and not just the latest one. A case that reuses a message
    // script for a second order clears it first, as cancel() does.
    bool sadrzi(const QString& deo) const
    {
        for (const QString& t : poruke->texts())
            if (t.contains(deo))
                return true;
        return false;
    }

    // The invoice and costing types with a prefix and a length, so that
    // their series give numbers.
    bool vrstePromena()
    {
        // Deleting first makes this repeatable, as init() calls it before each case while the
        // fixture stays. Type 127 is the one that invoiceAndCosting() later finds in the costing's
        // head.
        return f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (225, 127)"),
                          QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (225, "
                                         "'Faktura', 'VP', 8)"),
                          QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (127, "
                                         "'Medjuskladisni prenos', 'MS', 8)")});
    }

private slots:
    // Global rows make each test slot run once for every dialect; init() picks the current one up
    // with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmPorudzbaPrsWMS::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The skip has to come before the fixture is prepared, since that step already needs a
        // server for dialect 3.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Has to be worked out before zaSlucaj(), which may replace f and with it the dialect
        // compared here.
        const bool nova = !f || f->dijalekt != dialect;
        QVERIFY(test::PresaleOveraFixture::zaSlucaj(f, dialect));
        if (nova) {
            master::oslobodiCArtikal();
            // Reference rows are inserted once per new fixture; a second insert would break on the
            // key. The four warehouses differ on purpose: 1001 is run by the warehouse system,
            // 1002 is not, 2001 belongs to centre 2 and has no Wms value, and 4001 belongs to firm
            // 40.
            QVERIFY(f->p().execute(QStringLiteral(
                "INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId, Wms) VALUES ('1001', 'Centralni', 10, 1, 1), "
                "('1002', 'Lokalni', 10, 1, 0), ('2001', 'Novi Sad', 10, 2, NULL), ('4001', 'Firma 40', 40, 1, 1)")));
            QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Hladjenje (Id, Naziv) VALUES (1, 'Sveze'), (2, 'Smrznuto')")));
            // The customer 660002 stands for the own warehouse 002, which gets its Objekat row
            // below; an order of this customer ends as a costing instead of an invoice.
            QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('660002', 'Magacin 2')")));
            QVERIFY(db::templates::kreirajKupciZaDan(f->p(), false));
            // These rows go to the working database. Warehouse 2001 gets no Objekat row here, and
            // headerChecks() and invoiceAndCosting() expect it to be refused. The term of 30 days
            // for customer 0002 is what headerChecks() sees filled in.
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1002', 'Lokalni')"),
                               QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('002', 'Magacin 2')"),
                               QStringLiteral("UPDATE Partneri SET Rok = 30 WHERE Partner = '0002'")}));
        }
        // The lines go before their heads. invoiceAndCosting() reads Kalk0 without a condition, so
        // a row left from an earlier case would spoil its result.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk"), QStringLiteral("DELETE FROM Kalk0")}));
        QVERIFY(vrstePromena());
        poruke = std::make_unique<Poruke>();
        // Set again for each case because openingButtons() changes the firm to 41 and cleanup()
        // does not put it back.
        app::appState().SifraFirme = QStringLiteral("10");
        app::prava().PravoSuperuser = false;
        master::oslobodiCPartner();
    }
    void cleanup()
    {
        // The form is destroyed while the scripted boxes still exist, so anything it might show on
        // closing still has a service to go to.
        delete forma.data();
        poruke.reset();
        app::prava().PravoSuperuser = false;
        // The centre is kept in the local ini file and so outlives the case. openingButtons() and
        // failedOpening() change it; putting 1 back here, and not at their end, also covers a case
        // that stops at a failed check.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("1"));
    }
    void cleanupTestCase() { f.reset(); }

    // The buttons of the workflow with their tooltips, and the centre "2"
    // that checks and approves here instead of sending.
    void openingButtons()
    {
        // Has to be written before the form opens, because the form takes its centre from there,
        // as the check of txtCentar below shows.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("2"));
        QVERIFY(otvori());
        QStringList opisi;
        for (QPushButton* b : std::as_const(forma->comOvera))
            opisi << b->text() + u'=' + b->toolTip();
        // Comparing the whole list also fixes the order of the buttons, on which klik() depends.
        QCOMPARE(opisi, (QStringList{
                            "Pošalji u WMS=Provjera boniteta kupca i artikala, SLANJE porudžbe u magacin - WMS",
                            "P&oništi=Poništi porudžbu - izdvanje robe zabranjeno!!",
                            "Faktura F9=Napravi fakturu po ovoj porudžbi",
                            "Proveri=Provjera zalihe artikala i upis količina za fakturu",
                            "Odobri=Provjera zalihe artikala i upis količina za fakturu"}));
        // isVisibleTo() asks whether the button would show within the form, so the answer does not
        // depend on the window really being on a screen.
        QVERIFY(!forma->comOvera[0]->isVisibleTo(forma));
        QVERIFY(forma->comOvera[3]->isVisibleTo(forma));
        QVERIFY(forma->comOvera[4]->isVisibleTo(forma));
        QCOMPARE(forma->txtCentar->text(), QStringLiteral("2"));
        // The cooling regimes of the presale database, none chosen.
        QVERIFY(forma->hladjenje()->isVisibleTo(forma));
        // The two regimes are the rows that init() put into Hladjenje. An index of -1 means that
        // nothing is selected.
        QCOMPARE(forma->hladjenje()->count(), 2);
        QCOMPARE(forma->hladjenje()->currentIndex(), -1);
        // "2" typed later hides them again.
        upisi(forma->txtCentar, QStringLiteral("2"));
        // The centre is the same "2" as at the opening, yet the buttons go: typing the centre
        // leads to another state than opening with it.
        QVERIFY(!forma->comOvera[3]->isVisibleTo(forma));

        // The firm 41 works on firm 40's orders and warehouses.
        app::appState().SifraFirme = QStringLiteral("41");
        // Opened again because the firm is taken over on opening. The ini file still says centre
        // 2, while firm 40's only warehouse, 4001, is in centre 1.
        QVERIFY(otvori());
        QCOMPARE(forma->txtFirmaId->text(), QStringLiteral("40"));
        QCOMPARE(forma->firma(), QStringLiteral("40"));
        QCOMPARE(forma->rsMagacini->recordCount(), 0);  // centre 2 has no warehouse of firm 40

        // A header box is cyan while it has the focus, white once left.
        QTest::mouseClick(forma->txtZagl[10], Qt::LeftButton);
        // The colour is read from the palette's Base role, the background of a line edit.
        QCOMPARE(forma->txtZagl[10]->palette().color(QPalette::Base), QColor(0, 255, 255));
        QTest::keyClick(forma->txtZagl[10], Qt::Key_Tab);
        QCOMPARE(forma->txtZagl[10]->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // The filters: the centre accepts 1 to 3 only and keeps the list when
    // refused; the firm keeps its filter when refused but reads the list
    // again; "41" is firm 40; "Obrađene" filters what is loaded.
    void filters()
    {
        // Each head differs from 7001 in one filter: 7002 in the firm, 7003 in the status, which
        // is no longer open, and 7004 in the centre. With centre 1 and firm 10 the form therefore
        // opens with 7001 alone.
        QVERIFY(glava(7001, 0));
        QVERIFY(f->linija(7001, 10, 2, 5));
        QVERIFY(glava(7002, 0, QStringLiteral("4001"), QStringLiteral("0001"), 1, 40));
        QVERIFY(glava(7003, 9));
        QVERIFY(glava(7004, 0, QStringLiteral("2001"), QStringLiteral("0001"), 2));
        QVERIFY(otvori());
        QCOMPARE(forma->txtFirmaId->text(), QStringLiteral("10"));
        QCOMPARE(forma->rs0->recordCount(), 1);

        // Added behind the form's back, so the count tells whether the list was read again: after
        // the refused centre it is still 1, after the refused firm it is 2, namely 7001 and 7005.
        QVERIFY(glava(7005, 0));
        upisi(forma->txtCentar, QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), forma->txtCentar);
        QCOMPARE(forma->rs0->recordCount(), 1);
        upisi(forma->txtFirmaId, QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), forma->txtFirmaId);
        QCOMPARE(forma->firma(), QStringLiteral("10"));
        QCOMPARE(forma->rs0->recordCount(), 2);

        // Only 7002 belongs to firm 40 in centre 1.
        upisi(forma->txtFirmaId, QStringLiteral("41"));
        QCOMPARE(forma->firma(), QStringLiteral("40"));
        QCOMPARE(forma->rs0->recordCount(), 1);
        QCOMPARE(forma->TekuciBroj, 7002);
        // An empty firm takes the firm filter away: centre 1 then has the open orders 7001, 7002
        // and 7005.
        upisi(forma->txtFirmaId, QString());
        QCOMPARE(forma->rs0->recordCount(), 3);
        upisi(forma->txtCentar, QStringLiteral("2"));
        QCOMPARE(forma->rs0->recordCount(), 1);
        QCOMPARE(forma->TekuciBroj, 7004);
        upisi(forma->txtCentar, QStringLiteral("1"));
        // "Sve porudžbe" lifts the condition on the status, so 7003 with status 9 joins the other
        // three.
        QTest::mouseClick(forma->chkSve, Qt::LeftButton);
        QCOMPARE(forma->rs0->recordCount(), 4);

        // No processed order: nothing left, the lines closed.
        QTest::mouseClick(forma->chkObradjene, Qt::LeftButton);
        QCOMPARE(forma->rs0->recordCount(), 0);
        // With no current order the lines must not keep showing those of the order listed before,
        // so their recordset is either not there or closed.
        QVERIFY(!forma->Rs1 || !forma->Rs1->isOpen());
        QTest::mouseClick(forma->chkObradjene, Qt::LeftButton);
        QCOMPARE(forma->rs0->recordCount(), 4);

        // A salesman typed with an apostrophe is a value like any other.
        upisi(forma->txtPrs, QStringLiteral("O'B"));
        QCOMPARE(forma->rs0->recordCount(), 0);
        // A text pasted into the SQL would break at the apostrophe and bring up an error report;
        // the empty list must come from a query that ran.
        QCOMPARE(izvestaja(), 0);
    }

    // Choosing a cooling regime while browsing writes nothing; while the
    // header is changed it takes the regime's id.
    void cooling()
    {
        QVERIFY(glava(7011, 0));
        QVERIFY(otvori());
        // The click gives the combo box the focus but also opens its list. Escape closes the list,
        // so that the Down key afterwards changes the selection in the box itself.
        auto izaberi = [this] {
            QTest::mouseClick(forma->hladjenje(), Qt::LeftButton);
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            QTest::keyClick(forma->hladjenje(), Qt::Key_Down);
        };
        izaberi();
        // Both places are checked, the form's record and the stored row, since a value left
        // pending in the record could still be written later.
        QVERIFY(forma->rs0->value(QStringLiteral("HladId")).isNull());
        QCOMPARE(f->red(QStringLiteral("SELECT HladId FROM Porudzbe0 WHERE OrderID = 7011"), {}, &f->p()),
                 QStringLiteral("<null>"));
        navigator("cmdIzmena");
        // Now the header is being changed, so the same keys set HladId in the record, and the save
        // below stores it.
        izaberi();
        navigator("cmdUpis");
        // The expected id is cut from the chosen text, as the part before its first space, so the
        // case does not depend on which regime the Down key reached.
        QCOMPARE(f->red(QStringLiteral("SELECT HladId FROM Porudzbe0 WHERE OrderID = 7011"), {}, &f->p()),
                 QStringLiteral("%1").arg(forma->hladjenje()->currentText().section(u' ', 0, 0)));
        QVERIFY(!forma->hladjenje()->currentText().isEmpty());
    }

    // Failed openings: a missing warehouse table, a centre that is no
    // number (not kept, asked again next time).
    void failedOpening()
    {
        // The table is made again right after the failed opening, with the same four rows as in
        // init(). init() fills it only for a new fixture, so the cases that follow depend on this
        // copy.
        QVERIFY(f->p().execute(QStringLiteral("DROP TABLE Magacini")));
        QVERIFY(!otvori());
        QVERIFY(f->p().execute(QStringLiteral("CREATE TABLE Magacini (Sifra VARCHAR(6) NOT NULL PRIMARY KEY, Naziv "
                                              "VARCHAR(50), FirmaId INTEGER, CentarId INTEGER, Wms INTEGER)")));
        QVERIFY(f->p().execute(QStringLiteral(
            "INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId, Wms) VALUES ('1001', 'Centralni', 10, 1, 1), "
            "('1002', 'Lokalni', 10, 1, 0), ('2001', 'Novi Sad', 10, 2, NULL), ('4001', 'Firma 40', 40, 1, 1)")));
        QVERIFY(sadrzi(QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, kontaktirajte Merolit.")));

        const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Presale");
        // A blank centre makes the form ask for one on opening. The answer has to be queued
        // beforehand, because the input box runs inside otvori().
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), sekcija, QStringLiteral("Centar"), QStringLiteral(" "));
        poruke->answerText(QStringLiteral("1 or 1=1"));
        QVERIFY(!otvori());
        // One error report in total, counted over both failed openings.
        QCOMPARE(izvestaja(), 1);
        // The refused text was not written to the ini file; if it had been, each later opening
        // would fail without asking.
        QVERIFY(MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar")).trimmed().isEmpty());
        // The box came up once so far, and it proposed "1".
        QCOMPARE(poruke->pocetni, QStringList{QStringLiteral("1")});
        poruke->answerText(QStringLiteral("1"));
        QVERIFY(otvori());
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar")),
                 QStringLiteral("1"));
    }

    // Sending, and the warehouse's side through its stand-in on the same rows.
    void sendAndPick()
    {
        QVERIFY(glava(7021, 0));
        QVERIFY(f->linija(7021, 10, 4, 5));
        QVERIFY(f->linija(7021, 11, 2, 5));
        QVERIFY(otvori());
        // Sending moves the status from 0 to 1 and leaves the invoice number empty.
        klik(0);
        QCOMPARE(porudzba(7021), QStringLiteral("1|<null>"));
        bool poslata = false;
        // The status window is not a member of the form, so it is looked for among all top-level
        // windows, and one of them has to hold the line about this order.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmStatus*>(w))
                poslata = poslata || s->redovi().contains(QStringLiteral("Porudžba br. 7021 poslata u magacin"));
        QVERIFY(poslata);
        // Taking the order over moves it from 1 to 2. The same command a few lines below returns
        // 1, as the order is no longer waiting, and the status stays 2.
        QCOMPARE(wms({QStringLiteral("preuzmi"), QStringLiteral("7021")}), 0);
        QCOMPARE(porudzba(7021), QStringLiteral("2|<null>"));
        QCOMPARE(wms({QStringLiteral("preuzmi"), QStringLiteral("7021")}), 1);
        // Item 10 was ordered as 4 and is picked as 3. Item 11 is not named in the command and
        // ends with its 2, and the order moves on to status 3.
        QCOMPARE(wms({QStringLiteral("obradi"), QStringLiteral("7021"), QStringLiteral("10=3")}), 0);
        QCOMPARE(porudzba(7021), QStringLiteral("3|<null>"));
        QCOMPARE(stavke(7021), QStringLiteral("10=3.00 11=2.00"));
        QCOMPARE(wms({QStringLiteral("uvezi"), QStringLiteral("7022"), QStringLiteral("/status:5"),
                      QStringLiteral("/partner:0001"), QStringLiteral("/objekat:1002"), QStringLiteral("/putnik:007"),
                      QStringLiteral("/centar:1"), QStringLiteral("/firma:10"), QStringLiteral("10=2:5:21")}),
                 0);
        QCOMPARE(porudzba(7022), QStringLiteral("5|<null>"));
        QCOMPARE(wms({QStringLiteral("uvezi"), QStringLiteral("7023"), QStringLiteral("/status:3")}), 1);
        // A refused import has to leave no head behind, not even a partial one.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Porudzbe0 WHERE OrderID = 7023"), {}, &f->p()),
                 QStringLiteral("0"));
        // Each run is logged with its arguments and what came of it.
        const QList<QJsonObject> log = companions::readLog(QStringLiteral("vrkwms"));
        QVERIFY(log.size() >= 5);
        const QJsonObject zadnji = log.last();
        QCOMPARE(zadnji.value(QStringLiteral("komanda")).toString(), QStringLiteral("uvezi"));
        QCOMPARE(zadnji.value(QStringLiteral("rezultat")).toString(), QStringLiteral("odbijeno"));
        QVERIFY(zadnji.value(QStringLiteral("arguments")).toVariant().toStringList().contains(QStringLiteral("/status:3")));
    }

    // What sending does by the status shown.
    void sendByStatus_data()
    {
        // The status is a QVariant so that a row can also stand for a null in the database.
        QTest::addColumn<QVariant>("status");
        // True means that no refusal may be reported. It does not mean that the status changes: in
        // every row the stored order has to stay as it was.
        QTest::addColumn<bool>("poslata");
        QTest::newRow("null stays") << QVariant() << true;
        QTest::newRow("1 stays") << QVariant(1) << true;
        QTest::newRow("2 stays") << QVariant(2) << true;
        QTest::newRow("cancelled") << QVariant(99) << false;
        QTest::newRow("processed") << QVariant(3) << false;
    }
    void sendByStatus()
    {
        QFETCH(QVariant, status);
        QFETCH(bool, poslata);
        QVERIFY(glava(7031, status));
        QVERIFY(f->linija(7031, 10, 4, 5));
        QVERIFY(otvori());
        // An order without a status or a cancelled one is no open order: only
        // "Sve porudžbe" lists it.
        if (!status.isValid() || status.toInt() >= 9)
            QTest::mouseClick(forma->chkSve, Qt::LeftButton);
        QCOMPARE(forma->TekuciBroj, 7031);
        // Taken before the click and compared at the end, so the check of an unchanged order holds
        // for each status and for both branches below.
        const QString pre = porudzba(7031);
        if (forma->comOvera[0]->isEnabled()) {
            klik(0);
            QCOMPARE(sadrzi(QStringLiteral("Porudzba nije pravilno poslata u WMS")), !poslata);
        } else {
            // The display keeps the button off for an order the warehouse
            // has already or has processed: a user cannot send it again.
            QTest::mouseClick(forma->comOvera[0], Qt::LeftButton);
            QVERIFY(!sadrzi(QStringLiteral("Porudzba nije pravilno poslata u WMS")));
        }
        QCOMPARE(porudzba(7031), pre);
    }

    // Cancelling: a warning for an order at the warehouse, then the question;
    // a status the warehouse moved meanwhile is not overwritten.
    void cancel()
    {
        QVERIFY(glava(7041, 2));
        QVERIFY(f->linija(7041, 10, 4, 5));
        QVERIFY(otvori());
        // The answers are used up in the order they are queued: OK for the warning that the order
        // is at the warehouse, then Yes for the question itself.
        poruke->answer(MsgOk);
        poruke->answer(MsgYes);
        klik(1);
        QVERIFY(sadrzi(QStringLiteral("Ova porudžba je poslata u WMS ako želite da je stornirate")));
        QVERIFY(sadrzi(QStringLiteral("Porudžba Poništena. Po ovoj porudžbi nije moguće praviti fakturu.")));
        QCOMPARE(porudzba(7041), QStringLiteral("99|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Poništeno"));

        QVERIFY(glava(7042, 1));
        QVERIFY(f->linija(7042, 10, 4, 5));
        QVERIFY(otvori());
        // 7041 now has status 99 and is no longer listed as open, so the form opens on 7042.
        QCOMPARE(forma->TekuciBroj, 7042);
        // The warehouse takes the order over while the form still shows status 1. A single answer
        // is queued below, for the question alone, because the form does not yet know of the
        // change.
        QCOMPARE(wms({QStringLiteral("preuzmi"), QStringLiteral("7042")}), 0);
        poruke->clear();
        poruke->answer(MsgYes);
        klik(1);
        QVERIFY(sadrzi(QStringLiteral("Porudžba je u međuvremenu promenjena, prikaz je osvežen.")));
        QCOMPARE(porudzba(7042), QStringLiteral("2|<null>"));
        // The stored status stays 2 and the form's own record shows it too, so the next click
        // works from the new state.
        QCOMPARE(MojModul::NzCeo(forma->rs0->value(QStringLiteral("Status"))), 2);
    }

    // Any button on an order without lines cancels it.
    void noLines()
    {
        QVERIFY(glava(7051, 3));
        QVERIFY(otvori());
        // The invoice button is used with status 3, where an order with lines would be invoiced.
        // No answer is scripted for it.
        klik(2);
        QCOMPARE(porudzba(7051), QStringLiteral("99|<null>"));
        QVERIFY(sadrzi(QStringLiteral("Porudžba je poništena jer nema ni jedan artikal u stavkama")));
    }

    // The stock check of an order of a warehouse the system does not run.
    void check()
    {
        QVERIFY(glava(7061, 5, QStringLiteral("1002")));
        // Four lines for four outcomes: enough stock, too little, a negative stock, and an item
        // with stock only in another warehouse. Items 12 and 13 start with a quantity already
        // filled in, to show that the check also lowers it.
        QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena) VALUES "
                                              "(7061, 10, 5, 0, 5), (7061, 11, 5, 0, 5), (7061, 12, 4, 4, 5), "
                                              "(7061, 13, 2, 2, 5)")));
        QVERIFY(f->zaliha(QStringLiteral("1002"), 10, 10, "5"));
        QVERIFY(f->zaliha(QStringLiteral("1002"), 11, 3, "5"));
        QVERIFY(f->zaliha(QStringLiteral("1002"), 12, -2, "5"));
        QVERIFY(f->zaliha(QStringLiteral("1001"), 13, 50, "5"));
        QVERIFY(otvori());
        // Warehouse 1002 has Wms 0, so the check is offered here although the centre is 1.
        QVERIFY(forma->comOvera[3]->isVisibleTo(forma));
        poruke->answer(MsgYes);
        klik(3);
        // Each line gets the smaller of the ordered quantity and the stock, never below zero: 5 of
        // 10 gives 5, 5 of 3 gives 3, 4 of -2 gives 0, and 2 with no stock row in 1002 gives 0.
        QCOMPARE(stavke(7061), QStringLiteral("10=5.00 11=3.00 12=0.00 13=0.00"));
        QCOMPARE(porudzba(7061), QStringLiteral("6|<null>"));
        // The shortages are shown as the opening text of an input box, so they are found in
        // pocetni. Item 11 lacks 5 - 3 = 2. Item 12 lacks 4 and not 6, as a negative stock counts
        // as zero. Item 13 has no stock row and gets its own wording.
        QCOMPARE(poruke->pocetni,
                 QStringList{QStringLiteral("Za Artikal 11 nema dovoljno zaliha, nedostaje: 2\r\n"
                                            "Za Artikal 12 nema dovoljno zaliha, nedostaje: 4\r\n"
                                            "Za Artikal 13 nema NIŠTA na zalihama\r\n")});
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Provjereno"));

        // Approval refuses a customer the register does not know.
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Partner = '9999' WHERE OrderID = 7061")));
        QVERIFY(otvori());
        poruke->answer(MsgYes);
        klik(4);
        QVERIFY(sadrzi(QStringLiteral("Nije ispravna šifra kupca")));
        QCOMPARE(porudzba(7061), QStringLiteral("6|<null>"));
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Partner = '0001' WHERE OrderID = 7061")));
        QVERIFY(otvori());
        poruke->answer(MsgYes);
        klik(4);
        // With a known customer the approval moves the order from 6 to 3, the status from which it
        // can be invoiced.
        QCOMPARE(porudzba(7061), QStringLiteral("3|<null>"));
    }

    // The check writes its quantities and the status together: a status the
    // database refuses, or one another workstation changed, leaves the lines.
    void checkIsOneWrite()
    {
        QVERIFY(glava(7065, 5, QStringLiteral("1002")));
        QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena) VALUES "
                                              "(7065, 10, 5, 0, 5)")));
        QVERIFY(f->zaliha(QStringLiteral("1002"), 10, 10, "5"));
        QVERIFY(otvori());
        // Makes the database refuse exactly the step to status 6, so the check fails while it
        // writes the status and not earlier.
        QVERIFY(f->kvar(f->p(), QStringLiteral("Porudzbe0"), QStringLiteral("UPDATE"), QStringLiteral("NEW.Status = 6")));
        poruke->answer(MsgYes);
        klik(3);
        // The refusal is lifted before the results are compared, because a failed comparison
        // leaves the function at once and the table would stay blocked for the cases after it.
        QVERIFY(f->bezKvara(f->p(), QStringLiteral("Porudzbe0")));
        QCOMPARE(izvestaja(), 1);
        // The stock of 10 would have given 5. The quantity still being 0 shows that the lines were
        // not written without the status.
        QCOMPARE(stavke(7065), QStringLiteral("10=0.00"));
        QCOMPARE(porudzba(7065), QStringLiteral("5|<null>"));

        // Changed past the form, which still holds status 5, as another workstation would do it.
        // The click has to notice this, report it and write neither the lines nor the status.
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Status = 3 WHERE OrderID = 7065")));
        poruke->answer(MsgYes);
        klik(3);
        QVERIFY(sadrzi(QStringLiteral("Porudžba je u međuvremenu promenjena, prikaz je osvežen.")));
        QCOMPARE(stavke(7065), QStringLiteral("10=0.00"));
        QCOMPARE(porudzba(7065), QStringLiteral("3|<null>"));
    }

    // A check of an order whose warehouse the working database lacks is refused.
    void checkUnknownLocation()
    {
        // Only the presale database gets this warehouse, with Wms 0 so that the stock check is
        // offered; Objekat in the working database does not get it.
        QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId, Wms) VALUES "
                                              "('1099', 'Van liste', 10, 1, 0)")));
        QVERIFY(glava(7071, 5, QStringLiteral("1099")));
        QVERIFY(f->linija(7071, 10, 4, 5));
        QVERIFY(otvori());
        poruke->answer(MsgYes);
        klik(3);
        // Removed before the comparisons, since a failed one would return at once and leave the
        // extra warehouse for later cases.
        QVERIFY(f->p().execute(QStringLiteral("DELETE FROM Magacini WHERE Sifra = '1099'")));
        QVERIFY(sadrzi(QStringLiteral("ne postoji u šifarniku objekata")));
        QCOMPARE(porudzba(7071), QStringLiteral("5|<null>"));
    }

    // The header checks as each box is left.
    void headerChecks()
    {
        QVERIFY(glava(7081, 0));
        QVERIFY(f->linija(7081, 10, 4, 5));
        // With the due date empty, the one found later can only come from the boxes changed here.
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Valuta = NULL WHERE OrderID = 7081")));
        QVERIFY(otvori());
        navigator("cmdIzmena");
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Box 11 takes only the first four characters of the customer's number: "000101" gives
        // "0001".
        upisi(forma->txtZagl[1], QStringLiteral("000101"));
        QCOMPARE(forma->txtZagl[11]->text(), QStringLiteral("0001"));
        upisi(forma->txtZagl[1], QStringLiteral("0002"));
        QCOMPARE(forma->txtZagl[11]->text(), QStringLiteral("0002"));
        // The order had 0 days, so the customer's own term of 30 is filled in. The due date is the
        // order's date plus the term: 30 days give 9 April, which puts the order on 10 March.
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("30"));
        QCOMPARE(MojModul::NzDatum(forma->rs0->value(QStringLiteral("Valuta"))), QDate(2025, 4, 9));
        upisi(forma->txtZagl[1], QStringLiteral("7777"));
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[1]);
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
        // A valid customer has to go back in before another box can be left; the refused one holds
        // the focus.
        upisi(forma->txtZagl[1], QStringLiteral("0002"));

        upisi(forma->txtZagl[3], QStringLiteral("2001"));
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[3]);
        QCOMPARE(forma->lblObjekat->text(), QStringLiteral("!!Objekat ne postoji!!!"));
        upisi(forma->txtZagl[3], QStringLiteral("1002"));
        QCOMPARE(forma->lblObjekat->text(), QStringLiteral("Lokalni"));

        // The type is compared with its case, so a small "i" is no valid type. The capital "I" is
        // one, but it does not go with customer 0002 and is refused for that reason, with a box of
        // its own.
        upisi(forma->txtZagl[8], QStringLiteral("i"));
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[8]);
        QCOMPARE(f->panel.tekst, QStringLiteral("Tip mora biti D - distribucija ili I - prenos u drugi magacin"));
        upisi(forma->txtZagl[8], QStringLiteral("I"));
        QCOMPARE(QApplication::focusWidget(), forma->txtZagl[8]);
        QCOMPARE(poruke->last().title, QStringLiteral("Pogrešna veza tipa dokumenta i kupca"));
        upisi(forma->txtZagl[8], QStringLiteral("D"));

        // A text that is no number counts as 0 days. With 0 days the advance discount applies, and
        // with 15 days it drops back to zero; the due date moves to 25 March, 15 days after 10
        // March.
        upisi(forma->txtZagl[9], QStringLiteral("abc"));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("0"));
        QCOMPARE(forma->AvansniRabat, forma->RabatAvans);
        upisi(forma->txtZagl[9], QStringLiteral("15"));
        QCOMPARE(MojModul::NzDatum(forma->rs0->value(QStringLiteral("Valuta"))), QDate(2025, 3, 25));
        QVERIFY(forma->AvansniRabat.isZero());
        navigator("cmdUpis");
        // The expected text is 28 characters long: 18 up to the last bar and 10 for the date.
        // Cutting there leaves out a time of day, should the database return one with the date.
        QCOMPARE(f->red(QStringLiteral("SELECT Partner, PartnerGk, Objekat, Dana, Valuta FROM Porudzbe0 WHERE OrderID = "
                                       "7081"),
                        {}, &f->p())
                     .left(28),
                 QStringLiteral("0002|0002|1002|15|2025-03-25"));

        // With a term already set, a customer's own term leaves it.
        navigator("cmdIzmena");
        // Customer 0002 has a term of 30 days, but the order already has 15, so the box keeps 15.
        // Only a term of 0 is filled from the customer.
        upisi(forma->txtZagl[1], QStringLiteral("0002"));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("15"));
        navigator("cmdOdustani");
    }

    // The invoice number of an invoiced order stays; of a processed one it
    // may change.
    void invoiceNumberBox()
    {
        // cleanup() takes this right away again, also when a check below fails.
        app::prava().PravoSuperuser = true;
        // Status 9 is an invoiced order, number 7099, and status 3 a processed one, number 7093.
        // The first is not listed as open and needs "Sve porudžbe" to be reached.
        for (int status : {9, 3}) {
            QVERIFY(glava(7090 + status, status));
            QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Faktura = 'F1' WHERE OrderID = ?"),
                                   {7090 + status}));
            QVERIFY(otvori());
            if (status == 9)
                QTest::mouseClick(forma->chkSve, Qt::LeftButton);
            navigator("cmdIzmena");
            upisi(forma->txtZagl[4], QStringLiteral("F2"));
            // The focus stays in the box only when the new number is refused, which has to happen
            // for status 9 and not for status 3.
            QCOMPARE(QApplication::focusWidget() == forma->txtZagl[4], status == 9);
            navigator("cmdOdustani");
            // Deleted so that the next round opens on its own order and not on this one.
            QVERIFY(f->p().execute(QStringLiteral("DELETE FROM Porudzbe0 WHERE OrderID = ?"), {7090 + status}));
        }
    }

    // "Faktura F9": nothing without quantities; an invoice, or a costing for
    // an own warehouse; an unknown warehouse reported with nothing written.
    void invoiceAndCosting()
    {
        QVERIFY(f->zaliha(QStringLiteral("1001"), 10, 50, "4.35"));
        QVERIFY(glava(7101, 3));
        // Ordered 2 but with a quantity of 0: the invoice goes by the quantity, so the click
        // writes nothing and shows no message.
        QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Stopa) "
                                              "VALUES (7101, 10, 2, 0, 5, 21)")));
        QVERIFY(otvori());
        klik(2);
        QVERIFY(poruke->texts().isEmpty());
        QCOMPARE(porudzba(7101), QStringLiteral("3|<null>"));

        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = 2 WHERE OrderID = 7101")));
        // Opened again so that the form reads the quantity just changed in the table.
        QVERIFY(otvori());
        klik(2);
        const QString dokument = f->red(QStringLiteral("SELECT Dokument FROM Racun0"));
        QVERIFY(sadrzi(QStringLiteral("Napravljen Račun br. ") + dokument));
        QCOMPARE(porudzba(7101), QStringLiteral("9|") + dokument);
        // The price is the order's 5 and not the 4.35 that the stock is kept at.
        QCOMPARE(f->red(QStringLiteral("SELECT Sifra, Kolicina, Cena FROM Racun")), QStringLiteral("10|2|5.00"));
        // The invoiced order leaves the list of open orders.
        QCOMPARE(forma->rs0->recordCount(), 0);

        QVERIFY(glava(7102, 3, QStringLiteral("1001"), QStringLiteral("660002")));
        QVERIFY(f->linija(7102, 10, 3, 5));
        QVERIFY(otvori());
        poruke->clear();
        klik(2);
        const QString kalk = f->red(QStringLiteral("SELECT Dokument FROM Kalk0"));
        QVERIFY(sadrzi(QStringLiteral("Napravljena Kalkulacija br. ") + kalk));
        // Type 127, with the customer's own warehouse 002 in Objekat and the order's warehouse
        // 1001 in U_Objekat.
        QCOMPARE(f->red(QStringLiteral("SELECT Promena, Objekat, U_Objekat FROM Kalk0")), QStringLiteral("127|002|1001"));
        QCOMPARE(porudzba(7102), QStringLiteral("9|") + kalk);

        QVERIFY(glava(7103, 3, QStringLiteral("2001")));
        QVERIFY(f->linija(7103, 10, 3, 5));
        QVERIFY(otvori());
        // Counted before the click, so that only the report of this order is measured.
        const int pre = izvestaja();
        klik(2);
        QCOMPARE(izvestaja(), pre + 1);
        QVERIFY(sadrzi(QStringLiteral("2001")));
        QCOMPARE(porudzba(7103), QStringLiteral("3|<null>"));
        // The one invoice is that of 7101: neither the costing nor the failed order added another.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("1"));
    }

    // The bulk transfer has no routine behind it: it says so.
    void bulkTransfer()
    {
        QVERIFY(otvori());
        // Confirms the transfer, so that the case gets past the question and reaches the failure.
        poruke->answer(MsgYes);
        QTest::mouseClick(forma->cmdFenolit, Qt::LeftButton);
        QCOMPARE(poruke->shown().first().title, QStringLiteral("Potvrdite prenos"));
        QVERIFY(poruke->last().text.startsWith(QStringLiteral("Greška kod prebacivanja porudžbi: Procedura")));
        QVERIFY(!sadrzi(QStringLiteral("Porudžbe prebačene!")));
    }

    // The day's overview: empty, then an order of today, twice.
    void overview()
    {
        QVERIFY(otvori());
        jezicak(QStringLiteral("pregled"));
        QVERIFY(forma->rsPregled);
        // The overview has to open without orders too, with its footers showing zeros instead of
        // staying blank.
        QCOMPARE(forma->rsPregled->recordCount(), 0);
        QCOMPARE(forma->grid2->column(0)->footerText(), QStringLiteral("Broj porudzbi: 0"));
        QCOMPARE(forma->grid2->column(6)->footerText(), QStringLiteral("0,00"));
        QCOMPARE(forma->grid2->column(7)->footerText(), QStringLiteral("0,00"));

        QVERIFY(glava(7111, 0));
        // The overview lists the orders of the current day, so the fixture's fixed date has to be
        // replaced.
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Datum = ? WHERE OrderID = 7111"), {QDate::currentDate()}));
        // Worth 2 x 5 = 10 without tax and 12 with the rate of 20. The second line below has no
        // ordered quantity and adds nothing; had its 1 x 3 been counted, the net total would be
        // 13.
        QVERIFY(f->linija(7111, 10, 2, 5, 0, 0, 20));
        QVERIFY(f->p().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Stopa) "
                                              "VALUES (7111, 11, NULL, 1, 3, 20)")));
        // Going to another tab and back makes the overview read its data again.
        jezicak(QStringLiteral("Tabela"));
        jezicak(QStringLiteral("pregled"));
        // Opening the overview has also replaced the null ordered quantity in the table, not just
        // passed over it in the sums.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE Poruceno IS NULL"), {}, &f->p()),
                 QStringLiteral("0"));
        QCOMPARE(forma->grid2->column(0)->footerText(), QStringLiteral("Broj porudzbi: 1"));
        QCOMPARE(forma->grid2->column(6)->footerText(), QStringLiteral("12,00"));
        QCOMPARE(forma->grid2->column(7)->footerText(), QStringLiteral("10,00"));
        // The overview follows the salesman filter as well, and the apostrophe has to pass through
        // its query without an error report.
        upisi(forma->txtPrs, QStringLiteral("O'B"));
        jezicak(QStringLiteral("Tabela"));
        jezicak(QStringLiteral("pregled"));
        QCOMPARE(forma->grid2->column(0)->footerText(), QStringLiteral("Broj porudzbi: 0"));
        QCOMPARE(izvestaja(), 0);
    }
};

// The class is declared in this source file and carries Q_OBJECT, so the generated .moc has to be
// included here, after the class.
VRK_TEST_MAIN(TstFrmPorudzbaPrsWMS)
#include "tst_frmporudzbaprswms.moc"
