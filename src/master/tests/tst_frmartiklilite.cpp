// The simplified item form, headless on both databases: how it opens by
// its code argument and recordset, the id setting, the defaults and copy of
// a new item, the counters its save advances, the category list, the grid
// toggle, the transfer file and closing.
#include "testsupport/TestMain.h"
#include "PartnerFixture.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/RegistarFormi.h"
#include "master/items/ArtikliLitePolja.h"
#include "master/items/ArtikliPrenos.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikliLite.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

using namespace vrk;
using master::frmArtikliLite;

// Every test gets a fixture of its own from init(), with the same small set of items, and most
// open several forms on it, since much of what is tested is decided while a form loads.
class TstFrmArtikliLite : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    QString jedan(const QString& sql) { return f->jedan(sql); }
    // Finds an edit box by its object name. The result is null for an unknown name and the callers
    // use it at once, so a renamed box has to be renamed here too.
    static QLineEdit* box(frmArtikliLite& frm, const char* ime) { return frm.findChild<QLineEdit*>(QLatin1String(ime)); }
    // Reads the code from the recordset and not from the box, so it tells which record is current
    // even when the box holds typed text not yet saved.
    static QString kod(frmArtikliLite& frm) { return frm.rs0->value(QStringLiteral("Artikal")).toString(); }
    void sifarnik(const QString& v)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"), v);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        // A database that cannot be opened skips the test. The empty pointer stays behind, and
        // cleanup() checks for it before using the fixture.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Autoinc")}));
        // The option is process-wide, so cleanup() switches it off again.
        app::opcije().Lite = true;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::konfiguracija().DuzinaSifre = 6;
        // Missing, the id setting is written as 1 by the first opening.
        if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("idSetting"))
            sifarnik(QStringLiteral("0"));
        // The numbers here drive the later checks. The item counter stands at 4, so the next id is
        // 5 although an item 9 exists. Category 3 has the prefix 03, the counter 15 and codes of
        // six characters; category 5 has no prefix. Item 2 has no tariff, and item 9 is of Tip 11,
        // a fixed asset.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES ('P1', 'Opsta', 21, 21)"),
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 3, 'Pica', '03', 15, 6, 1)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 5, 'Ostalo', NULL, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Kategorija, Barkod, Status) "
                           "VALUES (1, '000001', 'Jabuka', 'kg', 'P1', 0, 5, '4006381333931', 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Kategorija, Status) "
                           "VALUES (2, '000002', 'Kruska', 'kg', NULL, 0, 3, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Status) "
                           "VALUES (9, '000009', 'Racunar', 11, 1)"),
        }));
    }
    void cleanup()
    {
        app::postaviProveruPrava({});
        app::opcije().Lite = false;
        // Both shared objects are let go before the fixture, and with it the database, is
        // destroyed.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        // The transfer file lies in the export folder, outside the database, so it would outlast
        // the test and could be taken for a new one by the next.
        if (f)
            QFile::remove(master::prenos::fajlSifarnika(app::IzvozniFolder()));
        f.reset();
    }

    // Each case has a block of its own, so one form is destroyed before the next one opens on the
    // same items.
    void openingCases()
    {
        {
            frmArtikliLite frm;
            QVERIFY(frm.ucitaj());
            QCOMPARE(frm.windowTitle(), QStringLiteral("Šifarnik artikala/usluga"));
            QCOMPARE(frm.rs0->recordCount(), 2);   // no fixed assets here
            QCOMPARE(kod(frm), QStringLiteral("000001"));
            QCOMPARE(box(frm, "txtNaziv")->text(), QStringLiteral("Jabuka"));
            QCOMPARE(frm.navigator()->formMode(), int(RecordNavigator::BrowseMode));
            QVERIFY(frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->isEnabled());
        }
        {
            frmArtikliLite frm;
            // A plus sign followed by a barcode starts a new item with that barcode already in its
            // record.
            QVERIFY(frm.ucitaj(QStringLiteral("+4006381333948")));
            QCOMPARE(frm.rs0->editMode(), ado::EditMode::Add);
            QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("4006381333948"));
            // While an item is being entered the pages are locked, so the user cannot leave the
            // details for the table.
            QVERIFY(!frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->isEnabled());
            // The entry is cancelled so that the form is not destroyed with an unsaved new record.
            frm.navigator()->doAction(RecordNavigator::Cancel);
        }
        {
            // Seven characters in all are a code; on its own list the form opens on the first item.
            frmArtikliLite frm;
            QVERIFY(frm.ucitaj(QStringLiteral("+000002")));
            QCOMPARE(frm.rs0->editMode(), ado::EditMode::None);
            QCOMPARE(kod(frm), QStringLiteral("000001"));
        }
        ado::Recordset rs;
        // Unlike the form's own list this one has no filter, so it also contains the fixed asset.
        // Ordered by code, its first item is 000001, which matters for the code that is not found.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Artikli ORDER BY Artikal"), f->con(), ado::CursorType::Static,
                        ado::LockType::BatchOptimistic));
        {
            frmArtikliLite frm;
            // With the caller's recordset the code is searched for and the form stands on it,
            // whereas the same kind of argument on the form's own list left it on the first item.
            QVERIFY(frm.ucitaj(QStringLiteral("000002"), &rs));
            QCOMPARE(kod(frm), QStringLiteral("000002"));
        }
        {
            frmArtikliLite frm;
            // A code that is not in the list is no error: the form opens on the first item.
            QVERIFY(frm.ucitaj(QStringLiteral("nema"), &rs));
            QCOMPARE(kod(frm), QStringLiteral("000001"));
        }
        // The caller's list stays open after the form closes.
        QVERIFY(rs.isOpen());
        // With no items there is nothing to show, so the form begins a new one by itself.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Artikli")}));
        frmArtikliLite prazan;
        QVERIFY(prazan.ucitaj());
        QCOMPARE(prazan.rs0->editMode(), ado::EditMode::Add);
        prazan.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The id setting: missing, it is written as 1 and the opening works
    // with 0; with it a numeric code is the new item's id, a changed item
    // keeps its own.
    void idSetting()
    {
        {
            // The setting is taken when the form loads, so the value 1 written by this first form
            // takes effect only in a second one. That is why two forms are opened.
            frmArtikliLite frm;
            QVERIFY(frm.ucitaj());
            QCOMPARE(frm.iSifraIzKoda, 0);
        }
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Omra"), QStringLiteral("Sifarnik")),
                 QStringLiteral("1"));
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        QCOMPARE(frm.iSifraIzKoda, 1);
        frm.navigator()->doAction(RecordNavigator::AddNew);
        // The id stays Null while the item is entered, as it is known only once the code is typed.
        // With the setting at 0, newItemsAndCounters() finds the id filled in right after AddNew.
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).isNull(), true);
        box(frm, "txtSifra")->setText(QStringLiteral("000777"));
        box(frm, "txtNaziv")->setText(QStringLiteral("Sljiva"));
        frm.navigator()->doAction(RecordNavigator::Save);
        // The code '000777' read as a number gives the id 777; the code itself keeps its zeros.
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 777")), QStringLiteral("000777"));
        frm.rs0->moveFirst();
        QCOMPARE(kod(frm), QStringLiteral("000001"));
        frm.navigator()->doAction(RecordNavigator::Edit);
        box(frm, "txtSifra")->setText(QStringLiteral("000055"));
        frm.navigator()->doAction(RecordNavigator::Save);
        // The code changes to 000055 while the row is still found under the id 1. Deriving the id
        // again on a change would cut off rows in other tables that refer to the item by it.
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")), QStringLiteral("000055"));
    }

    // Defaults from the item shown before, a copy of it, and the counters
    // a new item's save advances.
    void newItemsAndCounters()
    {
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        // The item shown last gives its tariff ("0" when it has none) and category.
        frm.rs0->moveNext();
        // The form now stands on item 2, which has no tariff and belongs to category 3; the
        // defaults checked next come from it.
        QCOMPARE(kod(frm), QStringLiteral("000002"));
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QCOMPARE(frm.rs0->value(QStringLiteral("Tarifa")).toString(), QStringLiteral("0"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 3);
        QCOMPARE(frm.rs0->value(QStringLiteral("Jm")).toString(), QStringLiteral("KOM"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Tip")).toInt(), 0);
        QCOMPARE(frm.rs0->value(QStringLiteral("Status")).toInt(), 1);
        // The counter's 4 plus one. The number is already in the record at AddNew, and the counter
        // in the table is checked after the save.
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 5);
        // The code proposed from the category; its save moves the counter.
        frm.pravila()->txtSifra_GotFocus();
        // The prefix 03 followed by the category's next number, 15 + 1 = 16, filled with zeros to
        // the full length of six.
        QCOMPARE(box(frm, "txtSifra")->text(), QStringLiteral("030016"));
        box(frm, "txtNaziv")->setText(QStringLiteral("Sok"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 5")), QStringLiteral("030016"));
        // The save moves two separate counters: the category's from 15 to 16 for the code, and the
        // table's from 4 to 5 for the id.
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 3")), QStringLiteral("16"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Artikli'")), QStringLiteral("5"));

        // A typed code past the counter sets it; one without a number adds one.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        frm.pravila()->txtSifra_GotFocus();
        // After the prefix this reads 0040, or 40, which is past the proposed 17. The counter
        // jumps to 40, so the next proposal does not run into codes already used. Category 3 has
        // been carried over from the item shown before.
        box(frm, "txtSifra")->setText(QStringLiteral("030040"));
        box(frm, "txtNaziv")->setText(QStringLiteral("Voda"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 3")), QStringLiteral("40"));
        frm.navigator()->doAction(RecordNavigator::AddNew);
        frm.pravila()->txtSifra_GotFocus();
        // What follows the prefix is AB, not a number, so the counter just goes from 40 to 41.
        box(frm, "txtSifra")->setText(QStringLiteral("03AB"));
        box(frm, "txtNaziv")->setText(QStringLiteral("Caj"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Kategorija = 3")), QStringLiteral("41"));

        // A copy of the item shown: its columns, a new id, Status 1.
        for (frm.rs0->moveFirst(); kod(frm) != QLatin1String("000001"); frm.rs0->moveNext()) {}
        frm.findChild<QCheckBox*>(QStringLiteral("chkKopi"))->setChecked(true);
        frm.navigator()->doAction(RecordNavigator::AddNew);
        QCOMPARE(frm.rs0->value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Jabuka"));
        // The unit tells a copy from the defaults: an ordinary new item gets KOM, this one the kg
        // of the item copied.
        QCOMPARE(frm.rs0->value(QStringLiteral("Jm")).toString(), QStringLiteral("kg"));
        // The ids 5, 6 and 7 went to the three items saved above, so the copy gets 8 and not the 1
        // of its original.
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 8);
        QCOMPARE(frm.rs0->value(QStringLiteral("Status")).toInt(), 1);
        QCOMPARE(box(frm, "txtNaziv")->text(), QStringLiteral("Jabuka"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The category list writes the number its entry begins with (0 without
    // a blank) only while an item is entered; the tariff list its code.
    void lists()
    {
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        auto* kat = frm.findChild<QComboBox*>(QStringLiteral("cboKategorija"));
        auto* tar = frm.findChild<QComboBox*>(QStringLiteral("cboTarifa"));
        QVERIFY(kat->count() >= 2);
        // An entry without a blank, put into the list only and not into the table. It is added
        // last, so count() - 1 selects it below.
        kat->addItem(QStringLiteral("bezblanka"));
        // In Qt, setCurrentIndex() from code does not emit activated(), which comes only with a
        // choice by the user, so the helper emits it itself.
        const auto izaberi = [](QComboBox* c, int i) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        };
        // The blank is part of the search text, so that an entry such as "30 " would not match.
        // The form is only browsing, and the record keeps the category 5 of item 1.
        izaberi(kat, kat->findText(QStringLiteral("3 "), Qt::MatchStartsWith));
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 5);
        frm.navigator()->doAction(RecordNavigator::Edit);
        // The same choice again, this time with the item open for editing: now both the record and
        // the category box take the 3.
        izaberi(kat, kat->findText(QStringLiteral("3 "), Qt::MatchStartsWith));
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 3);
        QCOMPARE(box(frm, "txtKategorija")->text(), QStringLiteral("3"));
        izaberi(kat, kat->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 0);
        // Only the part before the blank goes into the record, P1 without the tariff's name.
        izaberi(tar, tar->findText(QStringLiteral("P1 "), Qt::MatchStartsWith));
        QCOMPARE(frm.rs0->value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P1"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The grid's direct editing: on at opening, off with the first
    // double-click, on again with the code column locked.
    void gridToggle()
    {
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        QVERIFY(frm.grid()->allowUpdate());
        // The first call turns editing off although the user has changed nothing, because the grid
        // allows it from the start. The window title follows the state.
        frm.grid_DblClick();
        QVERIFY(!frm.grid()->allowUpdate());
        QCOMPARE(frm.windowTitle(), QStringLiteral("Artikli"));
        frm.grid_DblClick();
        QVERIFY(frm.grid()->allowUpdate());
        QVERIFY(frm.grid()->column(0)->isLocked());
        QCOMPARE(frm.windowTitle(), QStringLiteral("Artikli - dozvoljene izmene direktno u tabeli"));
        // The table page binds the grid; the details unbind it.
        auto* tabovi = frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"));
        // Page 0 is the table and page 1 the details. An unbound grid has no model, and that is
        // how the binding is checked.
        tabovi->setCurrentIndex(0);
        QVERIFY(frm.grid()->model());
        tabovi->setCurrentIndex(1);
        QVERIFY(!frm.grid()->model());
        // Shown: the table page stays chosen, and a resize by the user brings
        // the details back.
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        // A resize takes the user back to the details, so the size events of the first showing are
        // let through before the table page is chosen; otherwise a late one could undo the choice.
        QTest::qWait(50);
        tabovi->setCurrentIndex(0);
        // Waits once more, so that anything still queued has its chance to switch the page before
        // the check that it stayed.
        QTest::qWait(50);
        QCOMPARE(tabovi->currentIndex(), 0);
        frm.resize(frm.width() + 40, frm.height() + 40);
        // The size change is handled in the event loop and not by the time resize() returns, so
        // the check is repeated until it holds or times out.
        QTRY_COMPARE(tabovi->currentIndex(), 1);
        frm.hide();
    }

    // Saved and received back: Yes to both questions replaces the master
    // with the file's items and the form closes.
    void transferFile()
    {
        {
            frmArtikliLite frm;
            QVERIFY(frm.ucitaj());
            f->messages.clear();
            frm.findChild<QAction*>(QStringLiteral("mnuEx_0"))->trigger();
            QVERIFY(f->messages.texts().value(0).startsWith(QStringLiteral("Šifarnik snimljen u fajl ")));
        }
        // The table is changed after the file is written: item 2 is removed and item 20 added.
        // Only a real replacement can bring back the first and drop the second.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Artikli WHERE Sifra = 2"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Status) "
                                          "VALUES (20, '000020', 'Visak', 0, 1)")}));
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        for (int o : {MsgYes, MsgYes, MsgYes})
            f->messages.answer(o);
        f->messages.clear();
        frm.findChild<QAction*>(QStringLiteral("mnuEx_1"))->trigger();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Šifarnik artikala primljen u bazu podataka. Molim Vas da "
                                                            "izađete iz programa i ponovo uđete da bi sve bilo ok."));
        // The form closes itself after receiving, as its list was read before the items were
        // replaced.
        QCOMPARE(frm.result(), int(QDialog::Accepted));
        // Two rows in the whole table and both of them 1 and 2. So item 20 is gone, and so is the
        // fixed asset 9: the file holds the items of the ordinary list, while the deletion takes
        // in every item.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli")), QStringLiteral("2"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra IN (1, 2)")), QStringLiteral("2"));
    }

    // Closing while browsing asks nothing; while entering it asks, and No
    // keeps the form with the focus on the navigator.
    void closing()
    {
        frmArtikliLite frm;
        QVERIFY(frm.ucitaj());
        // Editing is started but nothing is changed; the mode alone is enough to make the form
        // ask.
        frm.navigator()->doAction(RecordNavigator::Edit);
        f->messages.answer(MsgNo);
        f->messages.clear();
        // Called directly, without closing a window. False means that the form must stay open.
        QVERIFY(!frm.Form_QueryUnload());
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Morate zaključiti unos (snimite izmene ili odustanite od izmena).  Hoćete "
                                            "li ipak da izadjete iz ove maske")});
        // The second button, No, is the default, so pressing Enter by habit does not lose the
        // entry.
        QCOMPARE(f->messages.last().style, int(MsgYesNo | MsgQuestion | MsgDefaultButton2));
        frm.navigator()->doAction(RecordNavigator::Cancel);
        f->messages.clear();
        QVERIFY(frm.Form_QueryUnload());
        QVERIFY(f->messages.texts().isEmpty());
    }

    // Fixed assets: their caption and tax group, type 11 for a new one, no
    // barcode form, the export of the assets only.
    void fixedAssets()
    {
        {
            frmArtikliLite frm;
            QVERIFY(frm.ucitajOS());
            QCOMPARE(frm.windowTitle(), QStringLiteral("Unos Osnovnoh sredstava / imovine"));
            // Item 9 is the only one of Tip 11; the ordinary list shows the other two.
            QCOMPARE(frm.rs0->recordCount(), 1);
            QCOMPARE(kod(frm), QStringLiteral("000009"));
            // The form is never shown here, so isVisible() would be false for every control.
            // isHidden() tells only whether the control itself was hidden.
            QVERIFY(!box(frm, "txtPg_1")->isHidden());
            auto* pg = frm.findChild<QComboBox*>(QStringLiteral("cboPg"));
            QVERIFY(!pg->isHidden());
            QCOMPARE(pg->count(), 5);
            frm.navigator()->doAction(RecordNavigator::Edit);
            box(frm, "txtPg_1")->setText(QStringLiteral("3"));
            frm.navigator()->doAction(RecordNavigator::Save);
            // The tax group typed in the box is stored in the column kGrupa.
            QCOMPARE(jedan(QStringLiteral("SELECT kGrupa FROM Artikli WHERE Sifra = 9")), QStringLiteral("3"));
            f->messages.clear();
            frm.findChild<QAction*>(QStringLiteral("mnuEx_0"))->trigger();
            // The path comes from the same function that cleanup() uses, so the test reads the
            // file the command has just written and leaves none behind. The check looks for the
            // asset's name only.
            QFile in(master::prenos::fajlSifarnika(app::IzvozniFolder()));
            QVERIFY(in.open(QIODevice::ReadOnly));
            QVERIFY(in.readAll().contains("Racunar"));
        }
        {
            // Not fixed-asset mode: the tax group stays hidden.
            frmArtikliLite frm;
            QVERIFY(frm.ucitaj());
            QVERIFY(box(frm, "txtPg_1")->isHidden());
        }
        {
            frmArtikliLite frm;
            // In the ordinary form the same argument starts a new item; here it is not taken up
            // and the form opens for browsing.
            QVERIFY(frm.ucitajOS(QStringLiteral("+4006381333948")));
            QCOMPARE(frm.rs0->editMode(), ado::EditMode::None);
        }
        // With the last asset gone, the form begins a new one although ordinary items are still in
        // the table: its emptiness is judged by its own filtered list.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Artikli WHERE Tip = 11")}));
        frmArtikliLite frm;
        QVERIFY(frm.ucitajOS());
        QCOMPARE(frm.rs0->editMode(), ado::EditMode::Add);
        QCOMPARE(frm.rs0->value(QStringLiteral("Tip")).toInt(), 11);
        QCOMPARE(frm.rs0->value(QStringLiteral("Jm")).toString(), QStringLiteral("KOM"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Status")).toInt(), 1);
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The registry opens the form for the item object under the Lite option.
    void registered()
    {
        master::registrujForme();
        QString naslov;
        QTimer zatvori;
        // otvoriFormu() does not return until the form is closed, so the timer has to close it
        // from within the form's event loop, after noting the title.
        connect(&zatvori, &QTimer::timeout, [&naslov] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                naslov = m->windowTitle();
                m->close();
            }
        });
        zatvori.start(20);
        // The empty argument stands for no code, so the title must be the one of the ordinary
        // list, as in openingCases().
        QVERIFY(app::otvoriFormu(QStringLiteral("frmArtikliLite"), {QString()}).uspeh);
        zatvori.stop();
        QCOMPARE(naslov, QStringLiteral("Šifarnik artikala/usluga"));
    }
};

VRK_TEST_MAIN(TstFrmArtikliLite)
#include "tst_frmartiklilite.moc"
