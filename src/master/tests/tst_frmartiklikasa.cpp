// The item form's till-name and scale-barcode commands, headless on both
// databases: the menu commands with their closing messages, the right the
// scale run asks, the PLU button and the status text of an item without a
// value to code.
#include "testsupport/TestMain.h"
#include "PartnerFixture.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using master::frmArtikli;

// Runs each test slot on a database seeded afresh by init, once for each dialect row. The forms
// under test are built on the stack inside the slots and driven by object name, by simulated keys
// or by direct calls of their methods. Results are checked in three places: the form's record set
// and boxes, the messages the fixture collects with the status panel's text, and the stored rows
// read back through jedan. The session state is global, so a slot that changes it relies on init
// setting it again.
class TstFrmArtikliKasa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;
    // A member of the test object, so it outlives the forms that the slots build; init hands out
    // its address and cleanup takes it back.
    test::StatusPanelZaTest panel;

    // Walks the form's record set to the item with this Sifra. If no row matches, the set is left
    // past its last row and nothing fails here, so pass a Sifra that the loaded list contains.
    static void na(frmArtikli& frm, int sifra)
    {
        for (frm.rs0->moveFirst(); !frm.rs0->eof(); frm.rs0->moveNext())
            if (frm.rs0->value(QStringLiteral("Sifra")).toInt() == sifra)
                return;
    }
    // Finds a menu command by object name, so index 6 is mnuArt_6, and triggers it. QVERIFY leaves
    // this helper and not the calling slot: a missing action is recorded as a failure while the
    // slot goes on.
    static void meni(frmArtikli& frm, int i)
    {
        QAction* a = frm.findChild<QAction*>(QStringLiteral("mnuArt_%1").arg(i));
        QVERIFY(a);
        a->trigger();
    }
    // Reads one value straight from the database, past the form's record set. A NULL comes back as
    // the text "<null>", which the scale-code test relies on.
    QString jedan(const QString& sql) { return f->jedan(sql); }

private slots:
    // Global data rows make QtTest repeat every slot for each dialect; init fetches the row that
    // applies.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            // The fixture that could not be opened is dropped first, because QSKIP returns from
            // init at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // cleanup leaves the options, rights and module switches as the last test set them, so
        // they are put back here. The scale test, for example, turns PravoSuperuser off and the
        // leave-rule test turns Supermarket on.
        app::opcije().Lite = false;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = true;
        // Grants every right at every level; the scale-code test replaces this function with one
        // that refuses a single level.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::konfiguracija().Barkod = true;
        app::konfiguracija().DuzinaSifre = 6;
        app::statusPanel() = &panel;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("0"));
        // The figures below feed the later expectations. Type 1 holds PLUs 45 and 60, so its next
        // one is 61. The fiscal PLUs 3 and 9 sit on items of different types, so the next one
        // across all items is 10. Item 1 has an empty till name and item 2 a NULL one, which
        // covers both kinds of missing name. Item 2 also has neither a PLU nor a barcode.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES ('P1', 'Opsta', 21, 21)"),
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Plu, PluFp, Barkod, "
                           "NazivKasa, NabCena, Rabat, Status) VALUES (1, '000001', 'Jabuka crvena', 'kg', 'P1', 1, 45, 3, "
                           "'staro', '', 55, 4, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Plu, PluFp, NazivKasa, "
                           "Status) VALUES (2, '000002', 'Šunka', 'kg', 'P1', 3, NULL, 9, NULL, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Plu, Status) "
                           "VALUES (3, '000003', 'Kruska', 'kg', 'P1', 1, 60, 1)"),
        }));
    }
    // Takes back the panel pointer and the rights function, then frees the shared item and partner
    // objects while the fixture is still there. The shared item object keeps its list from one
    // form to the next, so without this a test could see the rows of the one before.
    void cleanup()
    {
        app::statusPanel() = nullptr;
        app::postaviProveruPrava({});
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        f.reset();
    }

    void tillNamesFromTheMenu()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        // The run has to come back to this item after renewing the names, so the record set must
        // stand on item 2 before the command is given.
        na(frm, 2);
        meni(frm, 6);
        QCOMPARE(f->messages.last().text, QStringLiteral("Završen upis naziva za kasu"));
        // The form shows the new names at once, on the item it stood on.
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 2);
        // 'Šunka' turns into SUNKA: the letters become capitals and Š loses its mark.
        QCOMPARE(frm.rs0->value(QStringLiteral("NazivKasa")).toString(), QStringLiteral("SUNKA"));
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtNazivKasa"))->text(), QStringLiteral("SUNKA"));
        // Item 1 was not the current one, so its stored name shows that the command covers the
        // whole table and replaces an empty name as well as the NULL of item 2.
        QCOMPARE(jedan(QStringLiteral("SELECT NazivKasa FROM Artikli WHERE Sifra = 1")),
                 QStringLiteral("JABUKA CRVENA"));
        QCOMPARE(jedan(QStringLiteral("SELECT NazivKasa FROM Artikli WHERE Sifra = 2")), QStringLiteral("SUNKA"));
        // Starts at 0 so that the 40 checked below can only have been set by the call, which
        // returns the width through this argument.
        int sirina = 0;
        // Đ becomes the two letters DJ, so a converted name can be longer than the one it came
        // from: three letters give four here.
        QCOMPARE(frm.NazivZaKasu(QStringLiteral("Đak"), sirina, QString()), QStringLiteral("DJAK"));
        QCOMPARE(sirina, 40);
    }

    // The barcode entry command opens the entry dialog over the form's items.
    void barcodeEntryFromTheMenu()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        QString otvoren;
        // Has to be queued before the command is triggered. The dialog is modal and holds the call
        // in its own event loop, where this timer fires, notes the dialog and closes it; queued
        // afterwards, it would never get its turn.
        QTimer::singleShot(0, [&otvoren] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                // Object name and title are joined with a bar so that one comparison covers both;
                // the text stays empty if no modal window was found.
                otvoren = m->objectName() + u'|' + m->windowTitle();
                m->close();
            }
        });
        meni(frm, 0);
        QCOMPARE(otvoren, QStringLiteral("frmBarkodUnos|Unos Barkoda za artikal"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 1);
    }

    // Without the right nothing changes; with it the codes are formed and
    // the run closes with its message.
    void scaleCodesFromTheMenu()
    {
        app::prava().PravoSuperuser = false;
        // Refuses level 4 of the key Artikli and grants everything else, so the form can still be
        // opened and read. Superuser is switched off above so that this function decides.
        app::postaviProveruPrava([](const QString& kljuc, int nivo) { return !(kljuc == u"Artikli" && nivo == 4); });
        {
            // The enclosing block destroys this form before the shared item object is freed below.
            frmArtikli frm;
            QVERIFY(frm.ucitaj(QStringLiteral("000001")));
            f->messages.clear();
            meni(frm, 7);
            // The whole message list is compared, so a closing message after the refusal would
            // fail the test too.
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate pravo izmene šifarnika artikala.")});
            QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 1")), QStringLiteral("staro"));
        }
        // Makes the second form read its list again instead of taking over the one the first form
        // used.
        master::oslobodiCArtikal();
        // PravoSuperuser stays off, so the second run goes through on the right granted here.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        f->messages.clear();
        meni(frm, 7);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Zavrseno formiranje barkodova za vage")});
        // The mask drops the other bits of the style, leaving the part that is comparable with
        // MsgInformation.
        QCOMPARE(f->messages.last().style & 0x70, int(MsgInformation));
        // The code carries the PLU, filled with zeros to four digits, between 28 and a last 0: PLU
        // 45 gives 28 0045 0 and PLU 60 gives 28 0060 0. The old barcode 'staro' is overwritten,
        // not kept.
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 1")), QStringLiteral("2800450"));
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 3")), QStringLiteral("2800600"));
        // Item 2 has no PLU to code, so the run passes over it and its barcode remains NULL.
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 2")), QStringLiteral("<null>"));
    }

    // The PLU button numbers the chosen scale; the fiscal PLU runs across
    // all items; an item without a PLU gets no code and the status text.
    void pluAndOneItemsCode()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        na(frm, 2);
        auto* tip = frm.findChild<QComboBox*>(QStringLiteral("cboTip"));
        QVERIFY(tip);
        // Item 2 is stored with type 3. Choosing type 1 here makes the button count on that scale,
        // where 60 is the highest PLU.
        tip->setCurrentIndex(1);
        frm.navigator()->doAction(RecordNavigator::Edit);
        // Clicks the button itself, so its connection to the numbering is tested along with the
        // result of 60 + 1 = 61.
        frm.findChild<QPushButton*>(QStringLiteral("cmdTrazi_1"))->click();
        QCOMPARE(frm.rs0->value(QStringLiteral("Plu")).toInt(), 61);
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtPLU"))->text(), QStringLiteral("61"));
        // Insert in the fiscal-PLU box.
        QTest::keyClick(frm.findChild<QLineEdit*>(QStringLiteral("txtPluFp")), Qt::Key_Insert);
        // The highest fiscal PLU is 9, on this very item, so the next is 10. Counting within type
        // 1 would give 4, since item 1 there holds 3.
        QCOMPARE(frm.rs0->value(QStringLiteral("PluFp")).toInt(), 10);
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtPluFp"))->text(), QStringLiteral("10"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Plu FROM Artikli WHERE Sifra = 2")), QStringLiteral("61"));
        QCOMPARE(jedan(QStringLiteral("SELECT PluFp FROM Artikli WHERE Sifra = 2")), QStringLiteral("10"));

        // An invalid QVariant sets the field to NULL in the record set. The change stays pending
        // and is not written to the table.
        frm.rs0->setValue(QStringLiteral("Plu"), QVariant());
        frm.FormirajBarkodVage(*frm.rs0);
        QCOMPARE(panel.tekst, QStringLiteral("Prvo se mora dati sifra ili plu da bi formirao barkod za artikal"));
        // The item never had a barcode, so a NULL here shows that the refused call wrote nothing
        // into the record.
        QVERIFY(frm.rs0->value(QStringLiteral("Barkod")).isNull());
        frm.rs0->setValue(QStringLiteral("Plu"), 45);
        frm.FormirajBarkodVage(*frm.rs0);
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("2800450"));
        // Drops the PLU and barcode set by hand above, so the form is not closed with a pending
        // change.
        frm.rs0->cancelUpdate();
    }

    // A positive discount computes the purchase price; an empty or zero one
    // leaves it, an emptied discount box stores 0.
    void purchasePriceFromTheDiscountBox()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        frm.navigator()->doAction(RecordNavigator::Edit);
        auto* cena = frm.findChild<QLineEdit*>(QStringLiteral("txtCena_0"));
        auto* rabat = frm.findChild<QLineEdit*>(QStringLiteral("txtCena_2"));
        // The tariff is needed for the last step, where its rate of 21 is taken out of the price.
        frm.findChild<QLineEdit*>(QStringLiteral("txtTarifa"))->setText(QStringLiteral("P1"));
        cena->setText(QStringLiteral("121.00"));
        // Tries a zero and an empty discount in turn. setText does not move the focus, so the
        // leave rule of box 2 is called directly.
        for (const QString& t : {QStringLiteral("0"), QString()}) {
            rabat->setText(t);
            frm.txtCena_Validate(2);
        }
        frm.navigator()->doAction(RecordNavigator::Save);
        // Multiplying by 100 and casting to an integer gives the same text on both databases,
        // whatever decimals they would print. The seeded 55 reads 5500, so the purchase price was
        // left alone.
        QCOMPARE(jedan(QStringLiteral("SELECT CAST(NabCena * 100 AS INTEGER) FROM Artikli WHERE Sifra = 1")),
                 QStringLiteral("5500"));
        // The item was seeded with a discount of 4, so the 0 was really stored by the emptied box.
        QCOMPARE(jedan(QStringLiteral("SELECT CAST(Rabat * 100 AS INTEGER) FROM Artikli WHERE Sifra = 1")),
                 QStringLiteral("0"));
        // The save above ended the editing, so the form has to enter it again before the next
        // change.
        frm.navigator()->doAction(RecordNavigator::Edit);
        rabat->setText(QStringLiteral("10"));
        frm.txtCena_Validate(2);
        frm.navigator()->doAction(RecordNavigator::Save);
        // 121.00 without the 21 percent of tariff P1 is 100, and 10 percent off that is 90, which
        // the query shows as 9000.
        QCOMPARE(jedan(QStringLiteral("SELECT CAST(NabCena * 100 AS INTEGER) FROM Artikli WHERE Sifra = 1")),
                 QStringLiteral("9000"));
    }

    // The leave rules of the fiscal PLU, the till name and the name.
    void leaveRules()
    {
        frmArtikli frm;
        // Item 3 was seeded without a fiscal PLU and without a till name, so a refusal below
        // cannot come from a value of its own.
        QVERIFY(frm.ucitaj(QStringLiteral("000003")));
        na(frm, 3);
        frm.navigator()->doAction(RecordNavigator::Edit);
        auto* fp = frm.findChild<QLineEdit*>(QStringLiteral("txtPluFp"));
        const QString granice = QStringLiteral("Plu za Fiskalni štampač mora biti broj veći od 1 a manji od 60000");
        // The accepted texts are 0, 1, 60000 and an empty box. 60001, -5 and abc break the limits,
        // and 3 is refused because another item has it. Keep 3 as the last row: the check after
        // the loop reads the panel text it leaves behind.
        const struct
        {
            // Kept as a plain C string because QVERIFY2 prints it to name the case that failed.
            const char* tekst;
            bool prolazi;
        } slucajevi[] = {{"1", true}, {"60000", true}, {"0", true}, {"", true}, {"60001", false},
                         {"-5", false}, {"abc", false}, {"3", false}};
        for (const auto& c : slucajevi) {
            // Cleared before each case, so a text found afterwards belongs to that case and not to
            // an earlier one.
            panel.tekst.clear();
            fp->setText(QLatin1String(c.tekst));
            QVERIFY2(frm.txtPluFp_Validate() == c.prolazi, c.tekst);
            // The 3 is left out here because it is refused with a different text, compared below
            // the loop.
            if (!c.prolazi && QLatin1String(c.tekst) != QLatin1String("3"))
                QCOMPARE(panel.tekst, granice);
        }
        // 3 is item 1's.
        QCOMPARE(panel.tekst, QStringLiteral("Postoji artikal sa ovim PLU-om za FP..000001 Jabuka crvena"));
        QVERIFY(fp->styleSheet().contains(QStringLiteral("#FFC0C0")));
        // No seeded item has 4, so the box passes and its background must go from the warning
        // colour back to white.
        fp->setText(QStringLiteral("4"));
        QVERIFY(frm.txtPluFp_Validate());
        QVERIFY(fp->styleSheet().contains(QStringLiteral("white")));

        // Item 1's till name is empty: an empty one is refused too.
        auto* kasa = frm.findChild<QLineEdit*>(QStringLiteral("txtNazivKasa"));
        kasa->setText(QString());
        QVERIFY(!frm.txtNazivKasa_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Postoji artikal sa ovim nazivom za kasu ..000001 Jabuka crvena"));
        kasa->setText(QStringLiteral("KRUSKA"));
        QVERIFY(frm.txtNazivKasa_Validate());
        // A value that passes also clears the text of the refusal before it.
        QCOMPARE(panel.tekst, QString());

        auto* naziv = frm.findChild<QLineEdit*>(QStringLiteral("txtNaziv"));
        // Blanks alone count as an empty name.
        naziv->setText(QStringLiteral("  "));
        QVERIFY(!frm.txtNaziv_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Naziv artikla se mora uneti"));
        // Leaves the editing of item 3 before a new record is begun.
        frm.navigator()->doAction(RecordNavigator::Cancel);

        // A new item with the supermarket switch gets its till name from the name.
        app::prekidaci().Supermarket = true;
        frm.navigator()->doAction(RecordNavigator::AddNew);
        naziv->setText(QStringLiteral("Šećer, kristal"));
        QVERIFY(frm.txtNaziv_Validate());
        // Š loses its mark, the comma is dropped and Ć is kept. The record and the box are both
        // checked because the rule has to fill the two together.
        QCOMPARE(frm.rs0->value(QStringLiteral("NazivKasa")).toString(), QStringLiteral("SEĆER KRISTAL"));
        QCOMPARE(kasa->text(), QStringLiteral("SEĆER KRISTAL"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // Insert in the barcode box: a scale item without a PLU gets the next
    // one and its scale code; another item its own EAN-13 in an empty box.
    void insertInTheBarcodeBox()
    {
        // A type 0 item with a four-digit Sifra, so that the number can be recognised inside the
        // barcode made from it.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Status) "
                                          "VALUES (1234, '001234', 'Usluga', 'kom', 'P1', 0, 1)")}));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("001234")));
        na(frm, 1234);
        frm.navigator()->doAction(RecordNavigator::Edit);
        auto* box = frm.findChild<QLineEdit*>(QStringLiteral("txtBarkod"));
        auto* tip = frm.findChild<QComboBox*>(QStringLiteral("cboTip"));
        tip->setCurrentIndex(0);
        box->setText(QString());
        QTest::keyClick(box, Qt::Key_Insert);
        // The Sifra 1234 stands inside the code and the last digit is the EAN-13 check digit. In
        // the first twelve digits the odd places add up to 10 and the even ones to 6; 10 + 3 * 6 =
        // 28, and 2 more reach 30.
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("6000001234002"));
        QCOMPARE(box->text(), QStringLiteral("6000001234002"));
        // A box with text is left alone.
        box->setText(QStringLiteral("123"));
        // Called directly with 123 in the box: the record has to keep the code formed before.
        frm.txtBarkod_Insert();
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("6000001234002"));

        // Type 1 without a PLU: the next PLU of scale 1 (60 + 1), then its code.
        tip->setCurrentIndex(1);
        frm.rs0->setValue(QStringLiteral("Plu"), QVariant());
        frm.txtBarkod_Insert();
        QCOMPARE(frm.rs0->value(QStringLiteral("Plu")).toInt(), 61);
        // The scale code replaces the EAN-13 in the record although the box was given a text
        // above; the empty-box rule holds for the other types. PLU 61 gives 28 0061 0.
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("2800610"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The side buttons open their windows by name with the item's values;
    // the additional barcodes wait until the item's changes are saved.
    void sideButtons()
    {
        QStringList otvoreno;
        // Each handler keeps its own copy of the name, as the loop variable is gone when a button
        // calls it. It notes the name and the arguments as "name:a|b|c".
        for (const QString ime : {QStringLiteral("frmArt3x"), QStringLiteral("frmArtikliStanje"),
                                  QStringLiteral("frmVelicine")})
            app::registrujFormu(ime, [&otvoreno, ime](const QVariantList& a, bool) {
                QStringList t;
                for (const QVariant& v : a)
                    t << v.toString();
                otvoreno << ime + u':' + t.join(u'|');
                return app::Ishod::ok();
            });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        na(frm, 1);
        // An unsaved change is enough to make the barcode button refuse and open nothing.
        frm.rs0->setValue(QStringLiteral("NazivArtikla"), QStringLiteral("Izmena"));
        f->messages.clear();
        frm.findChild<QPushButton*>(QStringLiteral("cmdTrazi_0"))->click();
        QVERIFY(otvoreno.isEmpty());
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Dodatne barkodove možete unositi tek kad upišete")));
        frm.rs0->cancelUpdate();
        frm.cmdTrazi0_Click();
        // The arguments are the code, the barcode and the name. The name is the seeded one again,
        // which shows that cancelUpdate undid the change.
        QCOMPARE(otvoreno.value(0), QStringLiteral("frmArt3x:000001|staro|Jabuka crvena"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 1);
        frm.cmdStanje_Click();
        QCOMPARE(otvoreno.value(1), QStringLiteral("frmArtikliStanje:1|000001|Jabuka crvena"));
        frm.cmdVelicine_Click();
        // The second argument is empty for this item, hence the bar at the end.
        QCOMPARE(otvoreno.value(2), QStringLiteral("frmVelicine:1|"));
        // The handlers refer to the local list, so they must be gone before this slot returns.
        for (const QString ime : {QStringLiteral("frmArt3x"), QStringLiteral("frmArtikliStanje"),
                                  QStringLiteral("frmVelicine")})
            app::odjaviFormu(ime);
    }

    // The picture form of the current item; none past the last item.
    void itemPicture()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        na(frm, 1);
        QString otvoren;
        // Arms a one-shot timer that notes the title of the open modal window and closes it. Call
        // it before each PrikaziSliku, which would otherwise wait in the window with nobody to
        // close it.
        const auto zatvori = [&otvoren] {
            QTimer::singleShot(0, [&otvoren] {
                if (QWidget* m = QApplication::activeModalWidget()) {
                    otvoren = m->windowTitle();
                    m->close();
                }
            });
        };
        zatvori();
        frm.PrikaziSliku();
        QCOMPARE(otvoren, QStringLiteral("Slika za artikal 1 Jabuka crvena"));
        // Emptied so that a title found after the second call could only come from that call.
        otvoren.clear();
        // Moving on from the last row leaves the record set at its end, with no current item.
        frm.rs0->moveLast();
        frm.rs0->moveNext();
        zatvori();
        frm.PrikaziSliku();
        QTest::qWait(10);   // the closing timer runs while its capture lives
        QVERIFY(otvoren.isEmpty());
    }

    // Double-click in the grid allows changes there (first column locked)
    // and refuses them again; Ctrl+F toggles the filter bar; the price-list
    // command opens the list on the item's code.
    void gridAndPriceList()
    {
        QStringList otvoreno;
        app::registrujFormu(QStringLiteral("frmCenovnik"), [&otvoreno](const QVariantList& a, bool) {
            otvoreno << a.value(0).toString();
            return app::Ishod::ok();
        });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        // The starting state is remembered, so the test checks two toggles and does not depend on
        // whether changes are allowed at first.
        const bool pre = frm.grid()->allowUpdate();
        emit frm.grid()->doubleClicked();
        QCOMPARE(frm.grid()->allowUpdate(), !pre);
        // Title and lock are looked at only when the first double-click was the one that allowed
        // changes.
        if (!pre) {
            QCOMPARE(frm.windowTitle(), QStringLiteral("Artikli - dozvoljene izmene direktno u tabeli"));
            QVERIFY(frm.grid()->column(0)->isLocked());
        }
        emit frm.grid()->doubleClicked();
        QCOMPARE(frm.grid()->allowUpdate(), pre);
        const bool traka = frm.grid()->filterBar();
        QTest::keyClick(frm.grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(frm.grid()->filterBar(), !traka);
        frm.findChild<QAction*>(QStringLiteral("mnuCenovnik"))->trigger();
        QCOMPARE(otvoreno, QStringList{QStringLiteral("000001")});
        // The handler refers to the local list and must not remain registered after this slot.
        app::odjaviFormu(QStringLiteral("frmCenovnik"));
    }

    // Boxes to byte on a click, byte to boxes from the channel box's text.
    void salesChannels()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        auto kutija = [&](int i) { return frm.findChild<QCheckBox*>(QStringLiteral("chkKanal_%1").arg(i)); };
        auto natpis = [&](int i) { return frm.findChild<QLabel*>(QStringLiteral("lblKanal_%1").arg(i))->text(); };
        // Gives the numbers of the checked boxes in rising order, which the list comparisons below
        // depend on.
        auto upaljene = [&] {
            QList<int> l;
            for (int i = 0; i < 8; ++i)
                if (kutija(i)->isChecked())
                    l << i;
            return l;
        };
        auto* polje = frm.findChild<QLineEdit*>(QStringLiteral("txtArt_10"));
        QVERIFY(polje);
        polje->setText(QStringLiteral("0"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        // The boxes stand on a page that is closed here: a user's click is
        // the box checked and its clicked signal.
        for (int i : {0, 3}) {
            // setChecked does not emit clicked, so the signal is sent by hand after the state is
            // set.
            kutija(i)->setChecked(true);
            emit kutija(i)->clicked(true);
        }
        // Box 0 stands for 1 and box 3 for 8, together 9. The label writes the byte with box 7 on
        // the left, hence 00001001.
        QCOMPARE(natpis(0), QStringLiteral("00001001"));
        QCOMPARE(natpis(1), QStringLiteral("9"));
        QCOMPARE(frm.bKanal, quint8(9));
        QCOMPARE(polje->text(), QStringLiteral("9"));

        polje->setText(QStringLiteral("130"));
        // 130 is 128 + 2, so boxes 7 and 1 are checked.
        QCOMPARE(upaljene(), (QList<int>{1, 7}));
        QCOMPARE(natpis(0), QStringLiteral("10000010"));
        QCOMPARE(natpis(1), QStringLiteral("130"));
        for (const QString& t : {QStringLiteral("abc"), QString(), QStringLiteral("300"), QStringLiteral("-1")}) {
            // Setting 130 first gives every bad text something to clear; otherwise boxes emptied
            // by the case before would pass. 300 and -1 are numbers outside a byte and count as 0,
            // like the text and the empty box.
            polje->setText(QStringLiteral("130"));
            polje->setText(t);
            QCOMPARE(upaljene(), QList<int>{});
            QCOMPARE(natpis(0), QStringLiteral("00000000"));
            QCOMPARE(natpis(1), QStringLiteral("0"));
        }
        polje->setText(QStringLiteral("0"));
        // The signal comes first with the box unchecked and then with it checked. The byte is
        // rebuilt from the boxes, so 8 is saved; adding 8 at each click would give 16, and
        // flipping the bit would give 0.
        emit kutija(3)->clicked(true);
        kutija(3)->setChecked(true);
        emit kutija(3)->clicked(true);
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Kanal FROM Artikli WHERE Sifra = 1")), QStringLiteral("8"));
    }

    // The explorer of the year; its code written only while entering and
    // only when it differs.
    void subgroupPickByYear()
    {
        QStringList otvorene;
        for (const QString ime : {QStringLiteral("frmArtPodgrupe"), QStringLiteral("frmArtRobneGrupe")})
            app::registrujFormu(ime, [&otvorene, ime](const QVariantList& a, bool) {
                // Plays a pick in the explorer: the object passed as second argument receives the
                // chosen code in its Podgrupa property, from which the form takes it over.
                otvorene << ime + u':' + a.value(0).toString();
                if (QObject* o = a.value(1).value<QObject*>())
                    o->setProperty("Podgrupa", QStringLiteral("0205"));
                return app::Ishod::ok();
            });
        app::appState().Godina = QStringLiteral("2012");
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        QCOMPARE(frm.navigator()->formMode(), int(RecordNavigator::BrowseMode));
        // The explorer opens in browse mode too, but the code it returns must not reach the
        // record.
        frm.IzaberiPodgrupu();
        QVERIFY(frm.rs0->value(QStringLiteral("Podgrupa")).toString().isEmpty());
        app::appState().Godina = QStringLiteral("2024");
        frm.navigator()->doAction(RecordNavigator::Edit);
        auto* box = frm.findChild<QLineEdit*>(QStringLiteral("txtPodgrupa"));
        QTest::keyClick(box, Qt::Key_Down);
        // 2012 opens the first explorer and 2024 the second. The subgroup passed to the second is
        // still empty, since the pick in browse mode was not kept.
        QCOMPARE(otvorene, (QStringList{QStringLiteral("frmArtPodgrupe:"), QStringLiteral("frmArtRobneGrupe:")}));
        QCOMPARE(frm.rs0->value(QStringLiteral("Podgrupa")).toString(), QStringLiteral("0205"));
        QCOMPARE(box->text(), QStringLiteral("0205"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
        // Both handlers refer to the local list, so they are removed before it goes.
        app::odjaviFormu(QStringLiteral("frmArtPodgrupe"));
        app::odjaviFormu(QStringLiteral("frmArtRobneGrupe"));
    }
};

// The moc code is included after the class because a Q_OBJECT class declared in a .cpp file has no
// header for it.
VRK_TEST_MAIN(TstFrmArtikliKasa)
#include "tst_frmartiklikasa.moc"
