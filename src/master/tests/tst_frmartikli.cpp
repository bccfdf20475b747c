// The item master form, headless on both databases through its controls'
// names: what it opens on, the switches of the opening, a new and a copied
// item, the counters of a new item's save (together or not at all), the
// record display, the lookup lists, the grid and the list print, and
// closing with an item being entered.
#include "testsupport/TestMain.h"
#include "PartnerFixture.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/items/ArtikliLite.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

using namespace vrk;
using master::frmArtikli;

// Qt Test calls init() and cleanup() around each run of a test function, so a run starts with a
// fresh fixture, prepared tables and reset switches. A typical test inserts its items with
// artikli(), sets switches, opens the form with ucitaj(), drives it through the navigator's
// doAction() and then compares the controls, rs0 and the rows read back by SQL. Rows and switches
// have to be in place before ucitaj(), because the form reads them while opening.
class TstFrmArtikli : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // The name must belong to an existing box: findChild gives null for an unknown name, and the
    // callers use the result directly.
    static QLineEdit* polje(QWidget* w, const QString& ime) { return w->findChild<QLineEdit*>(ime); }
    // Searches by the base class, so the same call finds labels, combo boxes, buttons and line
    // edits by name.
    static QWidget* kontrola(QWidget* w, const QString& ime) { return w->findChild<QWidget*>(ime); }
    QString jedan(const QString& sql) { return f->jedan(sql); }
    // Moves the form's list onto the item of that id.
    static void na(frmArtikli& frm, int sifra)
    {
        // Starts from the first row whatever the current one is. An id not in the list leaves rs0
        // at its end, without reporting a failure, so callers pass an id that artikli() inserted.
        // Moving rs0 also makes the form refresh its display, which display() relies on.
        for (frm.rs0->moveFirst(); !frm.rs0->eof(); frm.rs0->moveNext())
            if (frm.rs0->value(QStringLiteral("Sifra")).toInt() == sifra)
                return;
    }
    void sifarnik(const QString& v)
    {
        // Has to run before the form is opened, since iSifarnik is settled by then; copy()
        // therefore writes the mode ahead of constructing each form.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"), v);
    }
    bool artikli()
    {
        // Three items chosen for their differences. Item 1 has its lookups, barcode, PLU numbers
        // and price filled in. Item 2 has an empty tariff and supplier and NULL group and
        // category, for the fallbacks. Item 3 has an apostrophe in its code, doubled here for SQL,
        // and points to partner 0200, which init() does not mark as a supplier. The result has to
        // be checked by the caller, or a failed insert would surface later as a puzzling mismatch.
        return f->izvrsi({
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Dobavljac, Grupa, Kategorija, "
                           "Barkod, Plu, PluFP, Cena, Status) VALUES (1, '000001', 'Mleko', 'l', 'P1', '0100', 3, 1, "
                           "'8600000000017', 12, 34, 1.5, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Dobavljac, Grupa, Kategorija, Status) "
                           "VALUES (2, '000002', 'Sir', 'kg', '', '', NULL, NULL, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Dobavljac, Status) "
                           "VALUES (3, 'O''Hara', 'Kafa', 'kom', 'P1', '0200', 1)"),
        });
    }

private slots:
    // Global data rows repeat the test functions once per dialect; init() picks the current one up
    // with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        // A skip inside init() also keeps the test function itself from running, so no test body
        // meets the fixture pointer that was just emptied.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Several tests add columns such as HladId to Artikli with ALTER TABLE. A second ADD of
        // the same column would fail, so the tables have to be made anew for each run.
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // The options, rights and switches are global to the process and outlive a form.
        // display(), for one, ends with Lite switched on, and without this line the tests after it
        // would show suppliers by the light version's rule.
        app::opcije().Lite = false;
        // Assigning a default object drops whatever rights an earlier test changed, such as
        // PravoPromenaNabCeneVP in purchasePriceLock(). The two rights the tests start from are
        // then granted on top.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = true;
        // Grants whatever is asked, so the tests depend on the fields of prava() and not on stored
        // user rights. cleanup() puts an empty function back.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::prekidaci().Supermarket = true;
        app::konfiguracija().Barkod = true;
        // Six is the length of codes such as '000001' in artikli().
        app::konfiguracija().DuzinaSifre = 6;
        // Partner 0100 is marked as a supplier and 0200 below is not. display() uses the pair to
        // tell a supplier whose name is shown from one whose name is held back.
        QVERIFY(f->partner({{"Partner", "0100"}, {"NazivFirme", "Mlekara"}, {"Mesto", "Bar"}, {"Dobavljac", 1}}));
        QVERIFY(f->partner({{"Partner", "0200"}, {"NazivFirme", "Kupac d.o.o."}, {"Mesto", "Bar"}, {"Dobavljac", 0},
                            {"Proizvodjac", 0}}));
        // The counter starts at 3, the highest id that artikli() inserts, so the next free id is
        // 4. newItemDefaultsAndSave(), copy() and countersAfterSave() build their expected numbers
        // on this.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                          "VALUES ('P1', 'Opsta', 21, 21)"),
                           QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 3)")}));
        // missingCodeModeKey() needs the key to be absent when its first form opens, so it is the
        // one test for which nothing is written here.
        if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("missingCodeModeKey"))
            sifarnik(QStringLiteral("0"));
    }
    void cleanup()
    {
        // listPrint() leaves its application-modal report window open. It is closed here because
        // such a window blocks input to the program's other windows, including those of the tests
        // that follow.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(w))
                w->close();
        app::postaviProveruPrava({});
        // The shared item object can still hold an open list at this point, so the shared objects
        // are released before the fixture that opened the database; f.reset() has to stay last.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        f.reset();
    }

    // An empty table starts a new item whatever was asked; "+" and seven
    // characters give the new item that barcode, "+" and six are a code.
    void openingCases()
    {
        {
            // The code asked for does not exist in the empty table, so the form goes straight to
            // entry. formMode() is 0 while an item is being entered or changed and 1 while
            // browsing, here and in the other tests.
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            QCOMPARE(frm.navigator()->formMode(), 0);
            QVERIFY(frm.bNoviArtikal);
            frm.navigator()->doAction(RecordNavigator::Cancel);
        }
        // A shared item object made while the table was empty would not know the rows inserted
        // next, so it is dropped before the following form opens.
        master::oslobodiCArtikal();
        QVERIFY(artikli());
        {
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("+1234567")));
            QCOMPARE(frm.navigator()->formMode(), 0);
            QCOMPARE(polje(&frm, QStringLiteral("txtBarkod"))->text(), QStringLiteral("1234567"));
            frm.navigator()->doAction(RecordNavigator::Cancel);
        }
        {
            frmArtikli frm;
            // No item has the code 123456, so the form stays in browse mode and stands on the
            // first item, 000001. One more character, as in the block above, would have begun a
            // new item instead.
            QVERIFY(frm.ucitaj(QStringLiteral("+123456")));
            QCOMPARE(frm.navigator()->formMode(), 1);
            QCOMPARE(polje(&frm, QStringLiteral("txtSifra"))->text(), QStringLiteral("000001"));
        }
        {
            frmArtikli frm;
            // The apostrophe would end the SQL text literal early if the form put the code into a
            // query or filter as it stands. Finding 'Kafa' shows that it is handled.
            QVERIFY(frm.ucitaj(QStringLiteral("O'Hara")));
            QCOMPARE(polje(&frm, QStringLiteral("txtNaziv"))->text(), QStringLiteral("Kafa"));
        }
    }

    // A missing code-mode key opens in mode 0 and writes "1" for the next.
    void missingCodeModeKey()
    {
        QVERIFY(artikli());
        {
            // The first form has its own block, so it is gone before the key is read back and the
            // second form opens.
            frmArtikli frm;
            QVERIFY(frm.ucitaj());
            QCOMPARE(frm.iSifarnik, 0);
        }
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Omra"), QStringLiteral("Sifarnik")),
                 QStringLiteral("1"));
        frmArtikli frm;
        QVERIFY(frm.ucitaj());
        QCOMPARE(frm.iSifarnik, 1);
    }

    void switches()
    {
        QVERIFY(artikli());
        // HladId is not among the prepared columns of Artikli, so it has to be added before the
        // form opens. Akciza is not added here, and txtAkciza is among the boxes expected to be
        // hidden; displayFormats() adds that column and reads the box.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Artikli ADD HladId INTEGER"),
                           QStringLiteral("UPDATE Artikli SET HladId = 1")}));
        // Both were switched on by init(). They are turned off before the form is constructed,
        // since what is checked is how the form arranges its controls on opening.
        app::prekidaci().Supermarket = false;
        app::prava().PravoNabavneCene = false;
        frmArtikli frm;
        QVERIFY(frm.ucitaj());
        // The form is never shown in this test, so isVisible() would be false for each of its
        // controls. isHidden() tells whether a control itself was hidden, whatever the state of
        // its parents. The name passed to QVERIFY2 shows which control failed.
        for (const char* ime : {"txtNazivKasa", "cboKolekcija", "txtPluFp", "txtCena_4", "txtPLU", "lblPLU", "Label5_4",
                                "cmdTrazi_1", "cmdExtra", "txtCena_1", "txtCena_2", "txtLot", "txtAkciza"})
            QVERIFY2(kontrola(&frm, QLatin1String(ime))->isHidden(), ime);
        for (const char* ime : {"txtCena_0", "txtCena_13", "lblFakCena", "txtBarkod", "cboHladnjenje", "lblHladId"})
            QVERIFY2(!kontrola(&frm, QLatin1String(ime))->isHidden(), ime);
        QVERIFY(!frm.findChild<QAction*>(QStringLiteral("mnuArtikal"))->isEnabled());
        // Hiding a box is not enough: a box still bound would take part when the record is read
        // and saved. The binding is therefore checked twice, in the box's own DataField and in the
        // navigator.
        QVERIFY(polje(&frm, QStringLiteral("txtLot"))->property("DataField").toString().isEmpty());
        QVERIFY(!frm.navigator()->isBound(polje(&frm, QStringLiteral("txtLot"))));
        auto* cbo = frm.findChild<QComboBox*>(QStringLiteral("cboHladnjenje"));
        QCOMPARE(cbo->count(), 4);
        // HladId = 1, set above, selects the line that begins with 1; display() does the same with
        // 2.
        QCOMPARE(cbo->itemText(cbo->currentIndex()), QStringLiteral("1 - Održavanje 14-18"));
        QCOMPARE(kontrola(&frm, QStringLiteral("txtNazivKasa"))->property("Tag").toString(), QStringLiteral("pos"));
        QCOMPARE(kontrola(&frm, QStringLiteral("txtDobavljac_0"))->property("Tag").toString(), QStringLiteral("Partner"));
        QCOMPARE(frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->tabText(2), QStringLiteral("&3. Ostali podaci"));
    }

    // A new item inherits from the item shown before it; the next free id;
    // the name's line breaks go, an empty barcode is saved as NULL.
    void newItemDefaultsAndSave()
    {
        QVERIFY(artikli());
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Artikli ADD HladId INTEGER")}));
        frmArtikli frm;
        // Item 1 has to be the one shown before AddNew, because its values are what the new item
        // inherits: tariff P1, supplier 0100, group 3 and category 1.
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        RecordNavigator* nav = frm.navigator();
        nav->doAction(RecordNavigator::AddNew);
        QCOMPARE(polje(&frm, QStringLiteral("txtNaziv"))->text(), QStringLiteral("."));
        QCOMPARE(polje(&frm, QStringLiteral("txtSifra"))->text(), QStringLiteral("0"));
        // The unit is not inherited: item 1 has 'l', and the new item still starts with KOM.
        QCOMPARE(polje(&frm, QStringLiteral("txtArt_0"))->text(), QStringLiteral("KOM"));
        QCOMPARE(polje(&frm, QStringLiteral("txtTarifa"))->text(), QStringLiteral("P1"));
        QCOMPARE(polje(&frm, QStringLiteral("txtDobavljac_0"))->text(), QStringLiteral("0100"));
        QCOMPARE(polje(&frm, QStringLiteral("txtTip_1"))->text(), QStringLiteral("3"));
        QCOMPARE(polje(&frm, QStringLiteral("txtKategorija"))->text(), QStringLiteral("1"));
        QCOMPARE(polje(&frm, QStringLiteral("txtTip_0"))->text(), QStringLiteral("0"));
        // 01 is also the code of the default line in the subgroup list, as lists() shows.
        QCOMPARE(polje(&frm, QStringLiteral("txtPodgrupa"))->text(), QStringLiteral("01"));
        // The counter in Autoinc stands at 3, so the new item is offered 3 + 1 = 4.
        QCOMPARE(polje(&frm, QStringLiteral("txtSifra0"))->text(), QStringLiteral("4"));
        // toInt() gives 0 for NULL as well, so this accepts a new item with HladId either 0 or
        // empty.
        QCOMPARE(frm.rs0->value(QStringLiteral("HladId")).toInt(), 0);
        QVERIFY(frm.findChild<QCheckBox*>(QStringLiteral("chkAktivan"))->isChecked());
        // The tabs and the copy box are locked while an item is being entered. The end of the test
        // checks that the save opens them again.
        QVERIFY(!frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->isEnabled());
        QVERIFY(!frm.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->isEnabled());

        polje(&frm, QStringLiteral("txtSifra"))->setText(QStringLiteral("000004"));
        // The line break is removed and nothing is put in its place, so the stored name is
        // "Jogurt1l", without a space.
        polje(&frm, QStringLiteral("txtNaziv"))->setText(QStringLiteral("Jogurt\r\n1l"));
        polje(&frm, QStringLiteral("txtBarkod"))->clear();
        nav->doAction(RecordNavigator::Save);
        QCOMPARE(nav->formMode(), 1);
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 4")), QStringLiteral("Jogurt1l"));
        // NULL and an empty text can look alike once read as a string, so COALESCE turns NULL into
        // a marker that can be compared.
        QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(Barkod, '<null>') FROM Artikli WHERE Sifra = 4")),
                 QStringLiteral("<null>"));
        // The counter in the table now equals the id just used, so the item after this one would
        // get 5.
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("4"));
        QVERIFY(frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->isEnabled());
        QVERIFY(frm.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->isEnabled());
    }

    // A copy takes every column but the PLU ones and gets the next id, or 0
    // in code mode.
    void copy()
    {
        QVERIFY(artikli());
        for (const QString& mod : {QStringLiteral("0"), QStringLiteral("1")}) {
            // The mode is written before the form of this pass is opened. Mode 0 expects id 4, the
            // counter's 3 plus one; mode 1 expects 0.
            sifarnik(mod);
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            // The box is read when the new item begins, so it has to be ticked before AddNew;
            // newItemDefaultsAndSave() shows that it is disabled during entry.
            frm.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->setChecked(true);
            frm.navigator()->doAction(RecordNavigator::AddNew);
            QCOMPARE(frm.rs0->value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Mleko"));
            QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("8600000000017"));
            // The copy also carries the code and barcode of its source, so it duplicates item 1
            // until the user changes them. The pass ends with Cancel and never stores it.
            QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("000001"));
            QVERIFY(frm.rs0->value(QStringLiteral("Plu")).isNull());
            // Either NULL or 0 counts as not copied; the source has 34.
            QVERIFY(frm.rs0->value(QStringLiteral("PluFP")).isNull() || frm.rs0->value(QStringLiteral("PluFP")).toInt() == 0);
            QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), mod == QLatin1String("0") ? 4 : 0);
            frm.navigator()->doAction(RecordNavigator::Cancel);
        }
    }

    // The code's tail moves the category counter up to it or by one, and
    // the table counter moves with it; a refused table counter moves
    // neither and says so.
    void countersAfterSave()
    {
        QVERIFY(artikli());
        // Category 1 numbers its own codes: prefix M, total length 4, counter at 5. Item 1 belongs
        // to it, so a new item begun from item 1 inherits the category without setting it.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                                          "VALUES (4, 1, 'Mleko', 'M', 5, 4, 1)")}));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // Enters and saves one item with the given code. Category and tariff come from the item
        // shown before, so consecutive calls stay in category 1.
        auto novi = [&](const QString& kod) {
            frm.navigator()->doAction(RecordNavigator::AddNew);
            polje(&frm, QStringLiteral("txtSifra"))->setText(kod);
            polje(&frm, QStringLiteral("txtNaziv"))->setText(QStringLiteral("Novi ") + kod);
            frm.navigator()->doAction(RecordNavigator::Save);
        };
        // The tail 120 is above the counter's 5, so the category counter jumps to 120. The table
        // counter only steps from 3 to 4.
        novi(QStringLiteral("M120"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Nivo = 4 AND Kategorija = 1")),
                 QStringLiteral("120"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("4"));
        // The tail 7 is below 120. The counter must not go backwards, so it advances by one to
        // 121, while the table counter steps from 4 to 5.
        novi(QStringLiteral("M007"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Nivo = 4 AND Kategorija = 1")),
                 QStringLiteral("121"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("5"));

        // From here on an update of Autoinc fails inside the database, while Kategorije still
        // accepts updates. PostgreSQL needs a trigger function for this; the other dialect raises
        // the error in the trigger body.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zauzeto'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbijAutoinc BEFORE UPDATE ON Autoinc "
                                              "FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbijU BEFORE UPDATE ON Autoinc "
                                              "BEGIN SELECT RAISE(ABORT, 'zauzeto'); END")}));
        // Messages are cleared so that the count below covers this one save.
        f->messages.clear();
        // Tail 300 would move the category counter from 121 to 300. Since the table counter is
        // refused, that step has to be undone as well, leaving 121 and 5. If only one of them
        // moved, the two counters would drift apart.
        novi(QStringLiteral("M300"));
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Greska izazvana konfliktom u podacima")));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Nivo = 4 AND Kategorija = 1")),
                 QStringLiteral("121"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("5"));
    }

    // Without the right the purchase prices lock when a change starts and
    // stay locked for a new item after it.
    void purchasePriceLock()
    {
        QVERIFY(artikli());
        app::prava().PravoPromenaNabCeneVP = false;
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // Opening the form does not lock the box yet, even without the right; the lock comes with
        // the change started on the next line.
        QCOMPARE(polje(&frm, QStringLiteral("txtCena_13"))->focusPolicy(), Qt::StrongFocus);
        frm.navigator()->doAction(RecordNavigator::Edit);
        // Read-only stops typing, and NoFocus also takes the boxes out of the Tab and mouse order,
        // so the user passes over them.
        for (const char* ime : {"txtCena_1", "txtCena_2", "txtCena_13"}) {
            QVERIFY2(polje(&frm, QLatin1String(ime))->isReadOnly(), ime);
            QCOMPARE(polje(&frm, QLatin1String(ime))->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(!polje(&frm, QStringLiteral("txtCena_0"))->isReadOnly());
        frm.navigator()->doAction(RecordNavigator::Cancel);
        // This starts a new item on the same form after a cancelled change, so it checks that the
        // lock outlives the Cancel.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QVERIFY(polje(&frm, QStringLiteral("txtCena_13"))->isReadOnly());
        QVERIFY(!polje(&frm, QStringLiteral("txtCena_0"))->isReadOnly());
        frm.navigator()->doAction(RecordNavigator::Cancel);
        // With the right a change opens them again.
        app::prava().PravoPromenaNabCeneVP = true;
        // The form has stayed open since the right was withheld, so this also shows that the right
        // is read again when a change starts and not once at opening.
        frm.navigator()->doAction(RecordNavigator::Edit);
        QVERIFY(!polje(&frm, QStringLiteral("txtCena_13"))->isReadOnly());
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The purchase price's box shows the decimal comma and takes "12.5"
    // typed as "12,5".
    void purchasePriceTakesTheDecimalComma()
    {
        QVERIFY(artikli());
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET NabCena = 2.75 WHERE Sifra = 1")}));
        app::prava().PravoPromenaNabCeneVP = true;
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // Keyboard input needs a focused box in a shown window, so this test shows the form and
        // waits for it, unlike those that only set texts.
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QLineEdit* nab = polje(&frm, QStringLiteral("txtCena_13"));
        QCOMPARE(nab->text(), QStringLiteral("2,75"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        nab->setFocus();
        // Selecting the whole text makes the typing replace "2,75"; otherwise the digits would be
        // added to it.
        QTest::keyClick(nab, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nab, QStringLiteral("12.5"));
        QCOMPARE(nab->text(), QStringLiteral("12,5"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(frm.navigator()->formMode(), int(RecordNavigator::BrowseMode));
        // The stored value is compared as a number, which shows that the comma was read as the
        // decimal separator: 12.5, neither 125 nor 12.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT NabCena FROM Artikli WHERE Sifra = 1")).toDouble(), 12.5);
        QCOMPARE(nab->text(), QStringLiteral("12,5"));
    }

    // Empty tariff and supplier, NULL group and category inherit as "0",
    // "0000", 0, 0; the cooling regime follows HladId; a supplier not
    // marked as one shows no name unless the light version is on.
    void display()
    {
        QVERIFY(artikli());
        // Item 2 gets a cooling regime while item 1 keeps NULL, so one form can show both a chosen
        // line and none. Item 3 gets a barcode with a letter in front, unlike the digits of item
        // 1.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Artikli ADD HladId INTEGER"),
                           QStringLiteral("UPDATE Artikli SET HladId = 2 WHERE Sifra = 2"),
                           QStringLiteral("UPDATE Artikli SET Barkod = 'H0000003' WHERE Sifra = 3")}));
        {
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblDobavljac_0"))->text(), QStringLiteral("Mlekara"));
            auto* cbo = frm.findChild<QComboBox*>(QStringLiteral("cboHladnjenje"));
            QCOMPARE(cbo->currentIndex(), -1);
            // Moving to a record refills the fields a new item would inherit from. Item 2's empty
            // tariff becomes "0", its empty supplier "0000", and its NULL group and category
            // become 0.
            na(frm, 2);
            QCOMPARE(frm.sTarifaNovog, QStringLiteral("0"));
            QCOMPARE(frm.sDobavljacNovog, QStringLiteral("0000"));
            QCOMPARE(frm.lGrupaNovog, 0);
            QCOMPARE(frm.lKategorijaNovog, 0);
            QCOMPARE(cbo->currentText(), QStringLiteral("2 - Hladjenje 0-4"));
            QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblDobavljac_0"))->text(), QString());
            // The result follows the barcode of the current record, so it is asked again after
            // each move: item 2 has no barcode, item 3 has H0000003.
            QCOMPARE(frm.barkodSimbologija(), 13);
            na(frm, 3);
            QCOMPARE(frm.barkodSimbologija(), 11);
            // Confirms that the record does hold supplier 0200, so the empty label on the next
            // line comes from the missing supplier mark and not from an empty field.
            QCOMPARE(frm.rs0->value(QStringLiteral("Dobavljac")).toString(), QStringLiteral("0200"));
            QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblDobavljac_0"))->text(), QString());
        }
        // The shared partner object was made while Lite was off. It is freed so that the next form
        // works with one made under the light version.
        master::oslobodiCPartner();
        app::opcije().Lite = true;
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("O'Hara")));
        QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblDobavljac_0"))->text(), QStringLiteral("Kupac d.o.o."));
    }

    // The price boxes show the price through the zero of the program's price
    // format, the retail price with two decimals, the excise with three;
    // an untouched box does not round what is stored.
    void displayFormats_data()
    {
        // One row per price format, with the text expected for item 1's price of 1.5. The decimals
        // in the format decide the decimals shown.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("cena");
        QTest::newRow("dve decimale") << QStringLiteral("#,##0.00") << QStringLiteral("1,50");
        QTest::newRow("tri decimale") << QStringLiteral("#,##0.000") << QStringLiteral("1,500");
    }
    void displayFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, cena);
        QVERIFY(artikli());
        // 2.125 has one decimal more than its box shows, so it can reveal both how the display
        // rounds and whether a save writes the rounded text back.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Artikli ADD Akciza NUMERIC(19,4)"),
                           QStringLiteral("UPDATE Artikli SET MPCena = 2.125, Akciza = 0.5 WHERE Sifra = 1")}));
        // The format is global, so it is put back as soon as the form is loaded and before the
        // comparisons, which leave the function when they fail. The boxes have to keep the format
        // they met while loading.
        const QString prije = app::opcije().FormatPrCena;
        app::opcije().FormatPrCena = format;
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        app::opcije().FormatPrCena = prije;
        QCOMPARE(polje(&frm, QStringLiteral("txtCena_0"))->text(), cena);
        // The half is rounded away from zero: 2.125 shows as 2,13, where rounding to even would
        // give 2,12.
        QCOMPARE(polje(&frm, QStringLiteral("txtCena_5"))->text(), QStringLiteral("2,13"));
        QCOMPARE(polje(&frm, QStringLiteral("txtAkciza"))->text(), QStringLiteral("0,500"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        polje(&frm, QStringLiteral("txtNaziv"))->setText(QStringLiteral("Mleko 1l"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 1")), QStringLiteral("Mleko 1l"));
        // Only the name was changed, so the stored price must still be 2.125, which is 2125
        // thousandths. Had the save written the box's text, 2130 would come back.
        QCOMPARE(jedan(QStringLiteral("SELECT CAST(MPCena * 1000 AS INTEGER) FROM Artikli WHERE Sifra = 1")), QStringLiteral("2125"));
    }

    // Default rows, yes/no marks of the category lines, and the type list
    // of the production variant.
    void lists()
    {
        // init() inserted one tariff, so the table is emptied to bring out the default line. The
        // category is given Autoinc 0 for the minus mark, and the TipPr column is what turns on
        // the production variant's type list.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Tarife"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) "
                                          "VALUES (4, 1, 'Rucno', 4, 0)"),
                           QStringLiteral("ALTER TABLE Artikli ADD TipPr INTEGER")}));
        frmArtikli frm;
        QVERIFY(frm.ucitaj());
        auto* tarife = frm.findChild<QComboBox*>(QStringLiteral("cboTarifa"));
        QCOMPARE(tarife->count(), 1);
        QVERIFY(tarife->itemText(0).startsWith(QStringLiteral("0 Bez poreza")));
        auto* kat = frm.findChild<QComboBox*>(QStringLiteral("cboKategorija"));
        QCOMPARE(kat->count(), 1);
        // The mark at the end tells whether codes in that line are numbered automatically: Autoinc
        // 0 gives a minus here, while the default group line below ends with a plus.
        QVERIFY2(kat->itemText(0).endsWith(QStringLiteral(" -")), qPrintable(kat->itemText(0)));
        auto* grupe = frm.findChild<QComboBox*>(QStringLiteral("cboGrupa"));
        QCOMPARE(grupe->count(), 1);
        QVERIFY2(grupe->itemText(0).startsWith(QStringLiteral("0 Ostalo")), qPrintable(grupe->itemText(0)));
        QVERIFY(grupe->itemText(0).endsWith(QStringLiteral(" +")));
        QCOMPARE(frm.findChild<QComboBox*>(QStringLiteral("cboBrend"))->itemText(0), QStringLiteral("Ostalo"));
        auto* tip = frm.findChild<QComboBox*>(QStringLiteral("cboTip"));
        QCOMPARE(tip->count(), 4);
        // With TipPr in the table the type box is bound to that column, so the list and the stored
        // field change together.
        QCOMPARE(polje(&frm, QStringLiteral("txtTip_0"))->property("DataField").toString(), QStringLiteral("TipPr"));
        QCOMPARE(frm.findChild<QComboBox*>(QStringLiteral("cboPodgrupa"))->itemText(0), QStringLiteral("01 Ostali artikli"));
    }

    // The grid's columns by the switches; the type box selects by position
    // below 7 and by text from 7.
    void gridAndTypeBox()
    {
        QVERIFY(artikli());
        // The mask is set before the first form and cleared before the second, because column
        // widths are settled while the form loads.
        app::konfiguracija().MaskaArtikalOpcija = QStringLiteral("########");
        {
            frmArtikli frm;
            QVERIFY(frm.ucitaj());
            DataGrid* g = frm.grid();
            QCOMPARE(g->column(0)->caption(), QStringLiteral("Artikal"));
            QCOMPARE(g->column(0)->width(), 960);
            QVERIFY(g->column(QStringLiteral("Barkod")));
            // Asking for a column by a caption the grid lacks gives null, so the negation checks
            // that the column was not made.
            QVERIFY(!g->column(QStringLiteral("Kat.broj")));
            QCOMPARE(g->columnCount(), 10);
            QCOMPARE(g->column(QStringLiteral("Grama"))->maxLength(), 4);
            // A barcode emptied in the grid is stored as NULL, not as "".
            frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->setCurrentIndex(0);
            // The grid needs its model before a row can be made current and edited. The first tab
            // is selected ahead of this check.
            QVERIFY(g->model());
            QVERIFY(g->column(QStringLiteral("Barkod"))->emptyAsNull());
            // Row 0 is item 1, the only one of the three with a barcode, so there is something to
            // empty.
            g->setCurrentRow(0);
            QCOMPARE(g->column(QStringLiteral("Barkod"))->value().toString(), QStringLiteral("8600000000017"));
            QVERIFY(g->column(QStringLiteral("Barkod"))->setValue(QString()));
            // setValue() changes the row being edited and commitRow() writes it, so the database
            // is read after this call.
            QVERIFY(g->commitRow());
            QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(Barkod, '<null>') FROM Artikli WHERE Sifra = 1")),
                     QStringLiteral("<null>"));
            QLineEdit* tip = polje(&frm, QStringLiteral("txtTip_0"));
            auto* cbo = frm.findChild<QComboBox*>(QStringLiteral("cboTip"));
            // The list follows the box's text directly, without a save: -1 selects nothing, 3
            // selects position 3, and an empty text selects the first line.
            tip->setText(QStringLiteral("-1"));
            QCOMPARE(cbo->currentIndex(), -1);
            tip->setText(QStringLiteral("3"));
            QCOMPARE(cbo->currentIndex(), 3);
            // From 7 on, position and number no longer agree, so the line is found by its leading
            // number; position 8 would not be the one that begins with 8.
            tip->setText(QStringLiteral("8"));
            QCOMPARE(cbo->currentText(), QStringLiteral("8 - Troškovi"));
            tip->setText(QString());
            QCOMPARE(cbo->currentIndex(), 0);
            QLineEdit* grupa = polje(&frm, QStringLiteral("txtTip_1"));
            // No group 77 exists. The list then shows no selection and does not fall back to its
            // first line, which would display a group the item does not have.
            grupa->setText(QStringLiteral("77"));
            QCOMPARE(frm.findChild<QComboBox*>(QStringLiteral("cboGrupa"))->currentIndex(), -1);
        }
        // The second half turns the switches round: no mask, no barcode column, but the additional
        // price and catalogue columns. The grid grows from 10 columns to 16.
        app::konfiguracija().MaskaArtikalOpcija.clear();
        app::konfiguracija().Barkod = false;
        app::opcije().MPCena = true;
        app::opcije().OpcijaOmra = true;
        frmArtikli frm;
        QVERIFY(frm.ucitaj());
        QCOMPARE(frm.grid()->column(0)->width(), 850);
        QVERIFY(!frm.grid()->column(QStringLiteral("Barkod")));
        QCOMPARE(frm.grid()->column(9)->caption(), QStringLiteral("Kat.broj"));
        QCOMPARE(frm.grid()->columnCount(), 16);
        for (const char* kolona : {"Kom.Pak", "Tr.Pak", "Carina%"})
            QCOMPARE(frm.grid()->column(QLatin1String(kolona))->maxLength(), 5);
        QCOMPARE(frm.grid()->column(QStringLiteral("Naziv"))->maxLength(), 0);
        auto* tip = frm.findChild<QComboBox*>(QStringLiteral("cboTip"));
        // 7 is the lowest number matched by text, the edge next to the values taken by position.
        polje(&frm, QStringLiteral("txtTip_0"))->setText(QStringLiteral("7"));
        QCOMPARE(tip->currentText(), QStringLiteral("7 - Usluge"));
    }

    // The list print: firm lines and title, without the weight, category
    // and group columns, which stay hidden on the form's grid.
    void listPrint()
    {
        QVERIFY(artikli());
        app::appState().NazivFirme = QStringLiteral("Probna radnja");
        app::appState().MestoFirme = QStringLiteral("Podgorica");
        frmArtikli frm;
        QVERIFY(frm.ucitaj());
        // Printing is allowed explicitly, so the test does not depend on what the navigator
        // permits by itself.
        frm.navigator()->setAllowPrint(true);
        frm.navigator()->doAction(RecordNavigator::Print);
        reports::frmIzvestaji* izv = nullptr;
        // The print hands back no window, so the report is looked for among the top-level ones.
        // Reaching this loop also shows that the application-modal window does not hold up the
        // call that opened it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                izv = r;
        QVERIFY(izv);
        QCOMPARE(izv->windowModality(), Qt::ApplicationModal);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sifarnik.pdf"));
        QString why;
        QVERIFY2(reports::writePdf(*izv->document(), pdf, &why), qPrintable(why));
        QProcess p;
        // The PDF is turned back into text because that checks what is actually printed and not
        // what the document was asked to contain. The final "-" sends the text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A tool that cannot start, exits with an error or needs more than 20 seconds ends the
        // test as skipped, not failed; the window and the PDF have been checked by then.
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            QSKIP("pdftotext is not available here");
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Firma: Probna radnja")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Mesto: Podgorica")));
        QVERIFY(text.contains(QStringLiteral("Šifarnik artikala")));
        QVERIFY(text.contains(QStringLiteral("Strana 1")));
        // The page number has to be filled in, so the raw placeholder must not reach the paper
        // beside "Strana 1".
        QVERIFY(!text.contains(QStringLiteral("%d")));
        QVERIFY(text.contains(QStringLiteral("Mleko")));
        // The captions are searched in the whole text, so the three words must not turn up
        // anywhere on the printed list.
        for (const char* skriven : {"Grama", "Kategorija", "Grupa"})
            QVERIFY2(!text.contains(QLatin1String(skriven)), skriven);
        QVERIFY(!frm.grid()->column(QStringLiteral("Grama"))->isVisible());
        QCOMPARE(frm.grid()->column(1)->width(), 3000);
    }

    // The simplified form's shared pieces: its six grid columns, its
    // categories with the numbering mark, the tax groups made where missing.
    void simplifiedFormPieces()
    {
        // A bare grid is enough: these helpers work on the controls and the connection handed to
        // them, without a form.
        DataGrid g;
        master::ArtikliLite::PodesiGrid(&g);
        QStringList naslovi;
        for (int i = 0; i < g.columnCount(); ++i)
            naslovi << g.column(i)->caption();
        QCOMPARE(naslovi, (QStringList{QStringLiteral("Artikal"), QStringLiteral("Naziv"), QStringLiteral("Jm"),
                                       QStringLiteral("Tarifa"), QStringLiteral("Cijena"), QStringLiteral("Kategorija")}));
        QComboBox tarife, kategorije, grupe;
        QVERIFY(master::ArtikliLite::PuniTarife(&tarife, f->con()));
        QCOMPARE(tarife.count(), 1);
        // The caller owns the recordset and passes the same pointer to both calls.
        std::unique_ptr<ado::Recordset> rs;
        // With false the tax groups are neither listed nor created, which the count of 0 and the
        // catalogue check below confirm. The category shown is the default line, as Kategorije is
        // empty.
        QVERIFY(master::ArtikliLite::PuniKategorije(&kategorije, &grupe, false, f->con(), rs));
        QCOMPARE(kategorije.itemText(0), QStringLiteral("1 Ostali artikli  +"));
        QCOMPARE(grupe.count(), 0);
        QVERIFY(!db::catalogHasRelation(f->con(), QStringLiteral("OSPorGrupa"), db::RelationKind::Table));
        // With true the missing OSPorGrupa is made and filled on the way, so the list comes out
        // with five groups although the table did not exist a moment ago.
        QVERIFY(master::ArtikliLite::PuniKategorije(&kategorije, &grupe, true, f->con(), rs));
        QCOMPARE(grupe.count(), 5);
        QCOMPARE(grupe.itemText(4), QStringLiteral("5 V Grupa 25"));
    }

    // The form's keys reach it before the box: Enter moves on, Page Down
    // gives the navigator the focus, F4 opens the partner search only while
    // an item is being changed.  Activated with an item pending, the form
    // puts the focus on the type box; while browsing it leaves it be.
    void keysAndActivation()
    {
        QVERIFY(artikli());
        int pretraga = 0;
        app::registrujFormu(QStringLiteral("frmPartneriTr"), [&pretraga](const QVariantList&, bool) {
            ++pretraga;
            return app::Ishod::ok();
        });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QLineEdit* naziv = polje(&frm, QStringLiteral("txtNaziv"));
        QLineEdit* tip = polje(&frm, QStringLiteral("txtTip_0"));
        // Asks the form which of its widgets holds the focus within the window, which works even
        // if the window system has not made the window active.
        auto fokus = [&frm] { return frm.focusWidget(); };

        naziv->setFocus();
        // Return and the keypad's Enter are separate key codes, so both are tried. The form must
        // also stay open, as Enter could otherwise press a default button.
        QTest::keyClick(naziv, Qt::Key_Return);
        QVERIFY(fokus() && fokus() != naziv);
        QVERIFY(frm.isVisible());
        naziv->setFocus();
        QTest::keyClick(naziv, Qt::Key_Enter);
        QVERIFY(fokus() != naziv);

        naziv->setFocus();
        QTest::keyClick(naziv, Qt::Key_PageDown);
        // The focus may land on the navigator itself or on one of its buttons; both count.
        QVERIFY(fokus() == frm.navigator() || frm.navigator()->isAncestorOf(fokus()));

        // The form is still browsing, so F4 must not reach the partner search; the same key is
        // repeated after Edit, when it must.
        QTest::keyClick(naziv, Qt::Key_F4);
        QCOMPARE(pretraga, 0);
        // The event is sent by hand because real activation depends on the window system.
        // sendEvent() delivers it at once, so the focus can be checked on the next line.
        QEvent aktiviranje(QEvent::WindowActivate);
        naziv->setFocus();
        QApplication::sendEvent(&frm, &aktiviranje);
        QCOMPARE(fokus(), naziv);

        frm.navigator()->doAction(RecordNavigator::Edit);
        QCOMPARE(frm.navigator()->formMode(), 0);
        QTest::keyClick(naziv, Qt::Key_F4);
        QCOMPARE(pretraga, 1);
        // The focus is put back on the name first, so that its arrival on the type box can only
        // come from the activation.
        naziv->setFocus();
        QApplication::sendEvent(&frm, &aktiviranje);
        QCOMPARE(fokus(), tip);
        frm.navigator()->doAction(RecordNavigator::Cancel);
        QCOMPARE(frm.navigator()->formMode(), 1);
        // A new item counts as pending just like a changed one, so the activation is checked for
        // it too.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        naziv->setFocus();
        QApplication::sendEvent(&frm, &aktiviranje);
        QCOMPARE(fokus(), tip);
        frm.navigator()->doAction(RecordNavigator::Cancel);
        app::odjaviFormu(QStringLiteral("frmPartneriTr"));
    }

    // Closing while adding asks: No keeps the new item, Yes drops it.
    // After a save the shared item object reads again and stands on it.
    void closing()
    {
        QVERIFY(artikli());
        {
            frmArtikli frm;
            // "+++" begins a new item even though the table already has rows.
            QVERIFY(frm.ucitaj(QStringLiteral("+++")));
            // The answer is set before the question is asked, so the message does not wait for a
            // user.
            f->messages.answer(MsgNo);
            QVERIFY(!frm.Form_QueryUnload());
            QCOMPARE(f->messages.last().title, QStringLiteral("Artikli"));
            QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Morate zaključiti unos")));
            QCOMPARE(frm.navigator()->formMode(), 0);
            f->messages.answer(MsgYes);
            frm.close();
            // Three rows are what artikli() inserted, so the dropped item left nothing in the
            // table.
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli")), QStringLiteral("3"));
        }
        {
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("+++")));
            polje(&frm, QStringLiteral("txtSifra"))->setText(QStringLiteral("000009"));
            polje(&frm, QStringLiteral("txtNaziv"))->setText(QStringLiteral("Čaj"));
            frm.navigator()->doAction(RecordNavigator::Save);
            // Cleared so that the check after closing sees just the messages of the close itself:
            // with the item saved there is nothing left to ask.
            f->messages.clear();
            frm.close();
            QVERIFY(f->messages.shown().isEmpty());
            QCOMPARE(frm.zadnjiArtikal(), QStringLiteral("000009"));
        }
        // The form is already destroyed here, so the shared object has to stand on the new item
        // through its own list and not through the form's.
        QVERIFY(master::cArtikal());
        QCOMPARE(master::cArtikal()->Artikal(), QStringLiteral("000009"));
        QCOMPARE(master::cArtikal()->NazivArtikla, QStringLiteral("Čaj"));
    }
    // The window opened over the shared item object's list while another
    // window frees that object (a connection made again) or reopens its
    // list: the window keeps its rows, moves, changes and saves an item by
    // the mouse and keys, and closes; the shared object made again finds
    // the saved name.  Left alone, the shared list stays open after the
    // window closes.
    void sharedItemObjectFreedWhileOpen_data()
    {
        // The empty value is the case in which nobody touches the shared object; it matches
        // neither branch further down.
        QTest::addColumn<QString>("drugi");
        QTest::newRow("oslobodjen") << QStringLiteral("oslobodi");
        QTest::newRow("ponovo otvoren") << QStringLiteral("reopen");
        QTest::newRow("netaknut") << QString();
    }
    void sharedItemObjectFreedWhileOpen()
    {
        QFETCH(QString, drugi);
        QVERIFY(artikli());
        // The shared object has to exist before the form is opened, so that the window starts from
        // its list.
        QVERIFY(master::napraviCArtikal());
        // Kept for comparing addresses only. Once the shared object is freed or reopened the
        // pointer may no longer lead to a live list, so it must not be dereferenced, and it is
        // compared only in the untouched case.
        ado::Recordset* deljena = master::cArtikal()->Recordset();
        // Created on the heap so that the window can be destroyed in the middle of the test, ahead
        // of the checks on the shared object.
        auto* frm = new frmArtikli;
        QVERIFY(frm->ucitaj(QStringLiteral("000001")));
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm));
        // Presses a navigator button the way a user does. The button must be enabled, since a
        // click on a disabled one does nothing, and the events are processed so that queued work
        // is finished before the next check.
        auto klik = [frm](const char* ime) {
            auto* b = frm->navigator()->findChild<QToolButton*>(QLatin1String(ime));
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        // The shared list is taken away while the window is already up on item 1. What follows
        // would use freed rows if the window still leaned on that list.
        if (drugi == QLatin1String("oslobodi"))
            master::oslobodiCArtikal();
        else if (drugi == QLatin1String("reopen"))
            master::cArtikal()->Reopen(true);
        // The window stands on item 1, so the next row is item 2, 'Sir'.
        klik("cmdSledeci");
        QCOMPARE(polje(frm, QStringLiteral("txtNaziv"))->text(), QStringLiteral("Sir"));
        klik("cmdIzmena");
        QLineEdit* naziv = polje(frm, QStringLiteral("txtNaziv"));
        QTest::mouseClick(naziv, Qt::LeftButton);
        // The click gives the box the focus, and the selection makes the typed name replace the
        // old one.
        naziv->selectAll();
        QTest::keyClicks(naziv, QStringLiteral("Sir gauda"));
        klik("cmdUpis");
        QCOMPARE(frm->navigator()->formMode(), 1);
        QCOMPARE(jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 2")), QStringLiteral("Sir gauda"));
        // Messages from the save are dropped, so the check below covers closing and destroying the
        // window.
        f->messages.clear();
        QVERIFY(frm->close());
        delete frm;
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        // Gives a usable shared object in all three cases: made again after it was freed,
        // otherwise the one still there.
        master::clsArtikal* a = master::napraviCArtikal();
        QVERIFY(a && a->Recordset() && a->Recordset()->isOpen());
        // Moving the object to item 2 loads its fields, so the name read next shows whether its
        // list has the saved change.
        a->setSifra(2);
        QCOMPARE(a->NazivArtikla, QStringLiteral("Sir gauda"));
        // With nobody interfering, the same list must still be there, which shows that the window
        // did not close or replace a list it had merely opened over.
        if (drugi.isEmpty())
            QCOMPARE(a->Recordset(), deljena);
    }
};

// The test class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below, after the class is complete.
VRK_TEST_MAIN(TstFrmArtikli)
#include "tst_frmartikli.moc"
