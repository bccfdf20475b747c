// The simplified item form's field rules on bare controls, on both
// databases: the two pages, the price boxes' empty rule, the category and
// tariff boxes with their lists, the name required, the code proposal on
// focus and the code box's leave rule, a refused leave keeping the focus.
#include "testsupport/TestMain.h"
#include "MasterFixture.h"
#include "master/items/ArtikliLitePolja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;
using master::ArtikliLite::KontrolePolja;
using master::ArtikliLite::PravilaPolja;

// Each test slot gets a fresh database from init, builds its own Forma on it and drives the rules
// two ways. Text and tab changes reach them through the controls, while most leave and focus rules
// are called directly. Results are read back from the recordset's current row, the controls, the
// status panel and, after a batch save, the table itself.
class TstArtikliLitePolja : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    test::StatusPanelZaTest panel;

    // The controls on one window; the rules over the fixture's items.
    struct Forma
    {
        // Declared first, so destroyed last: the rules and recordsets go before the window deletes
        // its child controls.
        QWidget prozor;
        KontrolePolja k;
        ado::Recordset rs0, kategorije;
        // Stands for entry mode. The rules ask for it through a lambda, so a test can flip it
        // between two calls without rebuilding the form.
        bool unos = false;
        // Logs each value the rules pass to their last callback, in order, so a missing or doubled
        // call shows up in a comparison.
        QList<bool> vezivanja;
        std::unique_ptr<PravilaPolja> pravila;

        // Returns false when either query fails, and then pravila stays null. The rules are made
        // last, once the controls and recordsets they work on exist. The lambdas hold this, so the
        // form has to stay in place as long as the rules live.
        bool otvori(ado::Connection& con)
        {
            auto* l = new QVBoxLayout(&prozor);
            k.tbsOpcije = new QTabBar(&prozor);
            k.tbsOpcije->addTab(QStringLiteral("&1. Tabela"));
            k.tbsOpcije->setTabData(0, QStringLiteral("Tabela"));
            k.tbsOpcije->addTab(QStringLiteral("&2. Detalji"));
            k.tbsOpcije->setTabData(1, QStringLiteral("Detalji"));
            l->addWidget(k.tbsOpcije);
            k.picOkvir[0] = new QWidget(&prozor);
            k.picOkvir[1] = new QWidget(&prozor);
            l->addWidget(k.picOkvir[0]);
            l->addWidget(k.picOkvir[1]);
            auto* d = new QVBoxLayout(k.picOkvir[1]);
            // The new box becomes a child of the second page, so the window's destructor frees it.
            const auto box = [&](const char* ime) {
                auto* e = new QLineEdit(k.picOkvir[1]);
                e->setObjectName(QLatin1String(ime));
                d->addWidget(e);
                return e;
            };
            k.txtSifra = box("txtSifra");
            k.txtSifra0 = box("txtSifra0");
            k.txtNaziv = box("txtNaziv");
            k.txtKategorija = box("txtKategorija");
            k.cboKategorija = new QComboBox(k.picOkvir[1]);
            d->addWidget(k.cboKategorija);
            k.txtTarifa = box("txtTarifa");
            k.cboTarifa = new QComboBox(k.picOkvir[1]);
            d->addWidget(k.cboTarifa);
            k.txtArt[0] = box("txtArt_0");
            k.txtArt[1] = box("txtArt_1");
            // qPrintable points into a temporary string that lives until the end of the statement,
            // long enough for box to turn it into an object name.
            for (int i = 0; i < 3; ++i)
                k.txtCena[i] = box(qPrintable(QStringLiteral("txtCena_%1").arg(i)));
            // Each line starts with the code and a space. Codes 3 and 30 share their first digit,
            // so a match has to take the whole code. Only category 3 also has a row in the table.
            k.cboKategorija->addItems({QStringLiteral("3 Pica +"), QStringLiteral("30 Sokovi -"),
                                       QStringLiteral("12 Mlecni -")});
            k.cboTarifa->addItems({QStringLiteral("0 Bez poreza 0"), QStringLiteral("P1 Opsta 21"),
                                   QStringLiteral("P2 Niza 7")});
            // With batch locking, update() only closes the edit of the row; the table changes at
            // updateBatch().
            if (!rs0.open(QStringLiteral("SELECT * FROM Artikli ORDER BY Sifra"), con, ado::CursorType::Static,
                          ado::LockType::BatchOptimistic)
                || !kategorije.open(QStringLiteral("SELECT * FROM Kategorije ORDER BY Kategorija"), con))
                return false;
            pravila = std::make_unique<PravilaPolja>(
                &prozor, k, &con, [this] { return &rs0; }, [this] { return unos; }, [this] { return &kategorije; },
                [this](bool v) { vezivanja << v; });
            return true;
        }
    };

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before every test and for every database row. The skip drops the fixture first, so no
    // half-opened one is left behind.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->napravi({QStringLiteral("Artikli"), QStringLiteral("Kategorije"), QStringLiteral("Autoinc")}));
        // The numbers are chosen to collide. Category 3 stands at 15, so its next code would be
        // 030016, which the only item already has. The item table's counter stands at 4, so the
        // next id is 5.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 3, 'Pica', '03', 15, 6, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Cena, NabCena, Rabat) "
                           "VALUES (1, '030016', 'Sok', 'P1', 10, 8, 5)"),
        }));
        app::konfiguracija().DuzinaSifre = 6;
        app::statusPanel() = &panel;
    }
    void cleanup()
    {
        // The global pointer is cleared before the test object and its panel go away.
        app::statusPanel() = nullptr;
        f.reset();
    }

    void pagesAndLists()
    {
        Forma frm;
        QVERIFY(frm.otvori(f->con()));
        // The bar selected its first tab when that was added, before the rules existed, so this is
        // the first change they see.
        frm.k.tbsOpcije->setCurrentIndex(1);
        QCOMPARE(frm.vezivanja, QList<bool>{false});
        // The window is not shown in this test, so isVisible() would be false for both pages.
        // isHidden() tells which one was hidden explicitly.
        QVERIFY(frm.k.picOkvir[0]->isHidden() && !frm.k.picOkvir[0]->isEnabled());
        QVERIFY(!frm.k.picOkvir[1]->isHidden());
        frm.k.tbsOpcije->setCurrentIndex(0);
        QCOMPARE(frm.vezivanja, (QList<bool>{false, true}));
        QVERIFY(!frm.k.picOkvir[0]->isHidden() && frm.k.picOkvir[1]->isHidden());

        // "3" selects "3 ...", not "30 ...", in any letter case; nothing is written.
        frm.rs0.moveFirst();
        frm.k.txtKategorija->setText(QStringLiteral("30"));
        QCOMPARE(frm.k.cboKategorija->currentIndex(), 1);
        frm.k.txtKategorija->setText(QStringLiteral("3"));
        QCOMPARE(frm.k.cboKategorija->currentIndex(), 0);
        // No line has code 4, so the old choice is dropped instead of kept.
        frm.k.txtKategorija->setText(QStringLiteral("4"));
        QCOMPARE(frm.k.cboKategorija->currentIndex(), -1);
        QCOMPARE(frm.rs0.editMode(), ado::EditMode::None);

        // The tariff line is the item's tariff while it is entered.
        frm.k.txtTarifa->setText(QStringLiteral("p2"));
        // Lower case p2 finds line P2, yet the record keeps P1 because entry mode is still off.
        QCOMPARE(frm.k.cboTarifa->currentIndex(), 2);
        QCOMPARE(frm.rs0.value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P1"));
        frm.unos = true;
        // The text has to differ from the p2 already there, or the box would send no change
        // signal. The trailing space does not reach the record.
        frm.k.txtTarifa->setText(QStringLiteral("P2 "));
        QCOMPARE(frm.rs0.value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P2"));
        frm.k.txtTarifa->clear();
        QCOMPARE(frm.k.cboTarifa->currentIndex(), -1);
        frm.pravila->txtTarifa_Validate();
        QCOMPARE(frm.k.cboTarifa->currentIndex(), 1);
        QCOMPARE(frm.k.txtTarifa->text(), QStringLiteral("P1"));
        QCOMPARE(frm.rs0.value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P1"));

        // Emptied price boxes store 0; a discount computes nothing.
        frm.k.txtCena[0]->setText(QStringLiteral("121"));
        frm.k.txtCena[2]->setText(QStringLiteral("10"));
        // With 121 in the first box and a discount of 10, the purchase price keeps the fixture's
        // 8.
        frm.pravila->txtCena_Validate(2);
        QCOMPARE(frm.rs0.value(QStringLiteral("NabCena")).value<Money>(), Money::fromDouble(8));
        for (int i = 0; i < 3; ++i) {
            frm.k.txtCena[i]->clear();
            frm.pravila->txtCena_Validate(i);
            QCOMPARE(frm.k.txtCena[i]->text(), QStringLiteral("0"));
        }
        // Both steps are needed before the SQL below can see the values: the first ends the row
        // edit, the second writes the batch.
        QVERIFY(frm.rs0.update());
        QVERIFY(frm.rs0.updateBatch());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = 1")).toString(),
                 QStringLiteral("P1"));
        // Multiplying by 100 before the cast keeps two decimals in view: a leftover 0.01 would
        // read as 1, not 0. The integer also compares alike on both databases.
        for (const char* c : {"Cena", "NabCena", "Rabat"})
            QCOMPARE(f->con()
                         .scalar(QStringLiteral("SELECT CAST(%1 * 100 AS INTEGER) FROM Artikli WHERE Sifra = 1")
                                     .arg(QLatin1String(c)))
                         .toInt(),
                     0);
        // Browsing: an emptied box writes nothing.
        frm.unos = false;
        // The batch save left no edit pending, so an edit mode other than None after this could
        // only come from the emptied box.
        frm.k.txtCena[0]->clear();
        frm.pravila->txtCena_Validate(0);
        QCOMPARE(frm.rs0.editMode(), ado::EditMode::None);
        QVERIFY(frm.k.txtCena[0]->text().isEmpty());
    }

    // The code: proposed on focus for a new item without one, its id from
    // the code with id assignment, required without it, never another's.
    void codeBox()
    {
        Forma frm;
        QVERIFY(frm.otvori(f->con()));
        frm.unos = true;
        QVERIFY(frm.rs0.addNew());
        frm.k.txtKategorija->setText(QStringLiteral("3"));
        // Traced: prefix 03, counter 15 and length 6 give 030016. That code is taken, so the
        // proposal moves on to 030017, in the record and in the box.
        frm.pravila->txtSifra_GotFocus();
        QCOMPARE(frm.rs0.value(QStringLiteral("Artikal")).toString(), QStringLiteral("030017"));
        QCOMPARE(frm.k.txtSifra->text(), QStringLiteral("030017"));
        // Browsing proposes nothing.
        frm.rs0.setValue(QStringLiteral("Artikal"), QVariant());
        frm.unos = false;
        frm.pravila->txtSifra_GotFocus();
        QVERIFY(frm.rs0.value(QStringLiteral("Artikal")).isNull());
        frm.unos = true;

        frm.k.txtSifra->clear();
        QVERIFY(!frm.pravila->txtSifra_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Morate uneti šifru artikla"));
        // Drops messages from the earlier refusal, so the title list below holds just the one for
        // the duplicate code.
        f->messages.clear();
        frm.k.txtSifra->setText(QStringLiteral("030016"));
        QVERIFY(!frm.pravila->txtSifra_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE ARTIKALA"));
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Sifarnik artikala")});

        // From here the id follows the code: 000123 is numeric and gives id 123, without its
        // leading zeros.
        frm.pravila->sifraIzKoda = true;
        frm.k.txtSifra->setText(QStringLiteral("000123"));
        QVERIFY(frm.pravila->txtSifra_Validate());
        QCOMPARE(frm.rs0.value(QStringLiteral("Sifra")).toInt(), 123);
        QCOMPARE(frm.k.txtSifra0->text(), QStringLiteral("123"));
        // Zero clears the 123 from before. AB12 is not a number, so the id comes from the table
        // counter instead: 4 + 1 = 5, which no item has.
        frm.rs0.setValue(QStringLiteral("Sifra"), 0);
        frm.k.txtSifra->setText(QStringLiteral("AB12"));
        QVERIFY(frm.pravila->txtSifra_Validate());
        QCOMPARE(frm.rs0.value(QStringLiteral("Sifra")).toInt(), 5);
        frm.rs0.setValue(QStringLiteral("Sifra"), QVariant());
        // With this flag on, the code still passes but the id stays null, although sifraIzKoda is
        // also still on.
        frm.pravila->sifraAutoBroj = true;
        QVERIFY(frm.pravila->txtSifra_Validate());
        QVERIFY(frm.rs0.value(QStringLiteral("Sifra")).isNull());
        // Discards the new row, so nothing from this test reaches the table.
        frm.rs0.cancelUpdate();
    }

    // Shown: a refused leave keeps the focus and its status text; the name
    // is required; boxes select their text on focus.
    void refusedLeave()
    {
        Forma frm;
        QVERIFY(frm.otvori(f->con()));
        // The edit boxes sit on the second page, and a hidden control cannot take the focus, so
        // the page is switched first.
        frm.k.tbsOpcije->setCurrentIndex(1);
        frm.prozor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm.prozor));
        frm.rs0.moveFirst();
        frm.unos = true;
        frm.k.txtNaziv->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), frm.k.txtNaziv);
        // Spaces alone count as an empty name.
        frm.k.txtNaziv->setText(QStringLiteral("   "));
        frm.k.txtArt[0]->setFocus(Qt::TabFocusReason);
        // Waits with retries, since the focus may come back only after pending events have run.
        QTRY_COMPARE(QApplication::focusWidget(), frm.k.txtNaziv);
        QCOMPARE(panel.tekst, QStringLiteral("Naziv artikla se mora uneti"));
        frm.k.txtNaziv->setText(QStringLiteral("Sok od jabuke"));
        frm.k.txtArt[0]->setText(QStringLiteral("lit"));
        frm.k.txtArt[0]->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(frm.k.txtArt[0]->selectedText(), QStringLiteral("lit"));
        // Browsing: nothing is refused.
        frm.unos = false;
        frm.k.txtNaziv->setFocus(Qt::TabFocusReason);
        frm.k.txtNaziv->clear();
        frm.k.txtArt[0]->setFocus(Qt::TabFocusReason);
        // A retrying comparison would pass at the first look. The fixed wait gives a late return
        // of the focus time to happen before the check.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), frm.k.txtArt[0]);
        // The empty tariff box moves the focus to its list.
        frm.unos = true;
        frm.k.txtTarifa->setFocus(Qt::TabFocusReason);
        frm.k.txtTarifa->clear();
        frm.k.txtArt[1]->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), frm.k.cboTarifa);
        QCOMPARE(frm.k.cboTarifa->currentIndex(), 1);
        frm.rs0.cancelUpdate();
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// here, after the class.
VRK_TEST_MAIN(TstArtikliLitePolja)
#include "tst_artiklilitepolja.moc"
