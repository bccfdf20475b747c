// The item form's field rules, headless on both databases: the barcode box
// with its picture, the code proposal from the category, the code box's id
// and duplicate rules, the supplier and producer checks, the lists that
// follow the typed codes and the lists' own writes into the item.
#include "testsupport/TestMain.h"
#include "PartnerFixture.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/barcodes/BarkodSlika.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using master::BarkodSlika;
using master::frmArtikli;

// Each test function runs once per database row from initTestCase_data, with a new fixture and
// freshly seeded rows, and builds its own form. Most tests call the form's handlers directly, such
// as txtBarkod_Validate, and then check three places: the recordset rs0, the status text caught in
// panel, and the stored row read through jedan. Only the tests that need real focus or mouse input
// show the window. The numbers expected here follow from the rows seeded in init, so a changed
// seed changes expectations across several tests.
class TstFrmArtikliPolja : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;
    // Catches what the form writes to the status line. It lives as long as the test object and
    // init does not empty it, so a text left by one step is still there in the next. Checks that
    // expect an empty or unchanged text therefore set or clear tekst first.
    test::StatusPanelZaTest panel;

    // Walks rs0 from the first row and stops on the one with this id. It reports nothing when the
    // id is missing: the loop then ends with the recordset past its last row, so the id must be
    // one the form has loaded.
    static void na(frmArtikli& frm, int sifra)
    {
        // The early return is what keeps the cursor on the match; the tests then edit whatever row
        // rs0 stands on.
        for (frm.rs0->moveFirst(); !frm.rs0->eof(); frm.rs0->moveNext())
            if (frm.rs0->value(QStringLiteral("Sifra")).toInt() == sifra)
                return;
    }
    // Finds a control by its object name and type together. A name that exists with another type
    // gives null just as an unknown name does, so the template argument has to match the widget
    // class the form uses.
    template <typename T>
    static T* w(frmArtikli& frm, const QString& ime)
    {
        return frm.findChild<T*>(ime);
    }
    static QLineEdit* box(frmArtikli& frm, const QString& ime) { return w<QLineEdit>(frm, ime); }
    // A user's choice in a list: its entry selected and activated.
    static void izaberi(QComboBox* c, int i)
    {
        // The index is set before the signal goes out, so a handler that reads the list's current
        // entry sees the chosen one. setCurrentIndex alone never emits activated, which is the
        // difference listWrites relies on to tell a user's choice from a change made by code.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Reads one value as text. A database Null comes back as the text "<null>", which keeps it
    // distinct from an empty string in the comparisons below.
    QString jedan(const QString& sql) { return f->jedan(sql); }

private slots:
    // Global data: QtTest repeats the whole set of test functions for each dialect row, and init
    // picks the row up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The fixture is built anew before each test, so counters and items changed by one test do
        // not reach the next. If the database cannot be opened, the fixture is dropped before the
        // skip and f does not keep one without a connection.
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The tables have to be there before the inserts and the partner rows further down.
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // Options, rights, switches and configuration are shared by the whole process and outlive
        // the form. They are set here in full because some tests change them: codeProposal turns
        // Butik on and sets DuzinaSifre to 15, and a failed check there would return before it
        // puts them back.
        app::opcije().Lite = false;
        app::opcije().Butik = false;
        app::opcije().OpcijaSorvinaj = false;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = true;
        // The rights check answers yes to any question, so a refusal seen in these tests comes
        // from a field rule and not from a missing right.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::konfiguracija().Barkod = true;
        app::konfiguracija().DuzinaSifre = 6;
        app::statusPanel() = &panel;
        // The setting is written as 0 for each test. Tests about ids set iSifarnik to 1 on the
        // form itself, after it is built.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("0"));
        // Kategorije holds three lists told apart by Nivo: 4 for categories, 2 for groups and 5
        // for brands. Category 12 numbers its codes (Autoinc 1, counter 41, length 6), so its next
        // code is 120042. Category 3 has no prefix and no numbering. Category 40 has length 4,
        // which leaves two digits after its prefix. The Artikli counter at 4 makes 5 the next id
        // taken from it. Item 1 owns barcode 4006381333931 and item 2 has none.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES ('P1', 'Opsta', 21, 21)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES ('P2', 'Niza', 7, 7)"),
            QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Artikli', 4)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 12, 'Mlecni', '12', 41, 6, 1)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 3, 'Pica', NULL, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Prefiks, Brojac, Duzina, Autoinc) "
                           "VALUES (4, 40, 'Puna', '40', 0, 4, 1)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) VALUES (5, 8, 'Brend A', 4, 0)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) VALUES (2, 1, 'Opsta', 4, 0)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) VALUES (2, 5, 'Brojna', 4, 1)"),
            QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) VALUES (5, 9, 'Brend B', 4, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Barkod, Kategorija, Status) "
                           "VALUES (1, '000001', 'Jabuka crvena', 'kg', 'P1', 0, '4006381333931', 12, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, Kategorija, Status) "
                           "VALUES (2, '000002', 'Sunka', 'kg', 'P1', 0, 12, 1)"),
        }));
        // The three partners differ in role: 0001 is a supplier, 0002 a producer, and 0003
        // neither, which makes it the existing code that supplierAndProducer expects to be
        // refused.
        QVERIFY(f->partner({{QStringLiteral("Partner"), QStringLiteral("0001")},
                            {QStringLiteral("NazivFirme"), QStringLiteral("Dobavljač d.o.o.")},
                            {QStringLiteral("Dobavljac"), 1}}));
        // Sixty characters on purpose: the item keeps only the first 50 of a producer's name, and
        // supplierAndProducer checks that cut.
        QVERIFY(f->partner({{QStringLiteral("Partner"), QStringLiteral("0002")},
                            {QStringLiteral("NazivFirme"), QString(60, u'P')},
                            {QStringLiteral("Proizvodjac"), 1}}));
        QVERIFY(f->partner({{QStringLiteral("Partner"), QStringLiteral("0003")},
                            {QStringLiteral("NazivFirme"), QStringLiteral("Kupac")}}));
    }
    void cleanup()
    {
        // The global pointer is cleared so that it does not go on pointing at this object's panel
        // between tests.
        app::statusPanel() = nullptr;
        app::postaviProveruPrava({});
        app::opcije().Butik = false;
        // The shared item and partner objects are released while the fixture still exists;
        // f.reset() comes last because it takes the database away.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        f.reset();
    }

    // Symbology and rendered code of the picture by the typed text.
    void barcodePicture()
    {
        // Columns: typed text, Code 128 switch, expected symbology number, and the code actually
        // drawn. An empty last column means that the symbology was chosen but cannot carry the
        // text. For 4006381333932 the first twelve digits weigh 20 + 3 * 23 = 89, so the check
        // digit becomes 1 and the drawn code ends in 31. For 9638507, 3 * 24 + 14 = 86 adds the
        // digit 4.
        const struct
        {
            const char* tekst;
            bool code128;
            int simbologija;
            const char* kod;
        } slucajevi[] = {
            {"4006381333932", false, 13, "4006381333931"}, {"400638133393", false, 9, "400638133390"},
            {"036000291452", false, 9, "036000291452"},    {"0360002914", false, 9, ""},
            {"4006381333932", true, 13, "4006381333931"},  {"ABCDEFGHIJ", true, 18, "ABCDEFGHIJ"},
            {"1234567890", false, 13, ""},                 {"9638507", false, 14, "96385074"},
            {"96385070", false, 14, "96385074"},           {"01234565", false, 20, "01234565"},
            {"12345", false, 14, ""},                      {"ABC12", true, 6, "ABC12"},
            {"H1234567", false, 11, "H1234567"},           {"H1234567", true, 11, "H1234567"},
            {"Čevap", true, 6, ""},
        };
        for (const auto& c : slucajevi) {
            // Read as UTF-8 because one row starts with a letter outside ASCII. That row expects
            // an empty code, while the same symbology 6 draws ABC12 unchanged.
            const QString t = QString::fromUtf8(c.tekst);
            // The switch changes the choice only for some texts: 4006381333932 gives 13 and
            // H1234567 gives 11 with it on or off.
            const int s = BarkodSlika::simbologijaZa(t, c.code128);
            // The typed text is given as the failure message, since a plain comparison in a loop
            // would not show which row failed.
            QVERIFY2(s == c.simbologija, c.tekst);
            QCOMPARE(BarkodSlika::renderuj(s, t), QString::fromLatin1(c.kod));
        }
        // Bars are drawn for a code the symbology carries, none otherwise.
        BarkodSlika slika;
        slika.resize(240, 60);
        // Counts the dark pixels in one row near the top of the picture, with a grey value under
        // 64 taken as black. Vertical bars cross that row, so a drawn code gives many and an empty
        // picture none. grab() renders the widget without it being shown.
        const auto crnih = [&slika] {
            const QImage img = slika.grab().toImage();
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, 5)) < 64;
            return n;
        };
        slika.setSimbologija(13);
        slika.setCaption(QStringLiteral("4006381333932"));
        QCOMPARE(slika.renderovanKod(), QStringLiteral("4006381333931"));
        QVERIFY(crnih() > 20);
        // The symbology stays at 13 from above; five digits do not fit it, so the earlier bars
        // must vanish and not stay on screen.
        slika.setCaption(QStringLiteral("12345"));
        QCOMPARE(crnih(), 0);
    }

    // The box's change, focus and leave rules.
    void barcodeBox()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        // The recordset has to stand on item 2 before Edit, because the edit and the later Save
        // act on the current row.
        na(frm, 2);
        frm.navigator()->doAction(RecordNavigator::Edit);
        QLineEdit* b = box(frm, QStringLiteral("txtBarkod"));
        QLabel* natpis = w<QLabel>(frm, QStringLiteral("lblBarkod"));

        // Called directly, as the window is not shown here and the box would get no real focus
        // event.
        frm.txtBarkod_GotFocus();
        QCOMPARE(panel.tekst, QStringLiteral("Barkod artikla. Ako hoćete Vaš barkod pritisnite taster Insert"));

        // A wrong check digit: light red while typed, corrected on leaving.
        b->setText(QStringLiteral("4006381333932"));
        // Setting the text is enough to choose the symbology and fill the label. The label already
        // shows the corrected code while the box still holds what was typed; only the leave check
        // below changes the box.
        QCOMPARE(frm.barkodSimbologija(), 13);
        QCOMPARE(natpis->text(), QStringLiteral("4006381333931"));
        QVERIFY(b->styleSheet().contains(QStringLiteral("#FFC0C0")));
        // Corrected, the code is item 1's: refused.
        QVERIFY(!frm.txtBarkod_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Postoji artikal sa ovim barkodom ..000001 Jabuka crvena"));
        // The box keeps the corrected code even though the leave was refused: correction comes
        // first, then the search for another item with the same code. Searching for the typed
        // ...932 would not have found item 1.
        QCOMPARE(b->text(), QStringLiteral("4006381333931"));

        // Takes the barcode away from item 1, so the same typed text now passes and only the
        // correction is left to report.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = NULL WHERE Sifra = 1")}));
        b->setText(QStringLiteral("4006381333932"));
        QVERIFY(frm.txtBarkod_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Barkod koji ste uneli: 4006381333932 je zamenjen ispravnim barkodom: "
                                             "4006381333931"));
        // The corrected code has to be in the record as well as in the box, since Save writes the
        // record.
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("4006381333931"));
        QVERIFY(b->styleSheet().contains(QStringLiteral("white")));

        // A code the symbology cannot carry is refused.
        b->setText(QStringLiteral("12345"));
        QVERIFY(!frm.txtBarkod_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Neispravan Barkod, ako unosite barkod mora biti ispravan"));

        // Code 128 on: ten characters of free text; "H" and seven: 11.
        w<QCheckBox>(frm, QStringLiteral("chkCode128"))->setChecked(true);
        // Ten characters with the switch on give 18. Passing the check also empties the status
        // text, so the refusal from the step before disappears.
        b->setText(QStringLiteral("AB-1234567"));
        QCOMPARE(frm.barkodSimbologija(), 18);
        QVERIFY(frm.txtBarkod_Validate());
        QCOMPARE(panel.tekst, QString());
        w<QCheckBox>(frm, QStringLiteral("chkCode128"))->setChecked(false);
        b->setText(QStringLiteral("H1234567"));
        QCOMPARE(frm.barkodSimbologija(), 11);

        // An in-store code is kept as typed: no picture, no check.
        panel.tekst = QStringLiteral("ostaje");
        b->setText(QStringLiteral("2812345"));
        // Still 11, the value left by H1234567 just before: the in-store code does not choose a
        // symbology of its own, so the last one stays.
        QCOMPARE(frm.barkodSimbologija(), 11);
        QVERIFY(frm.txtBarkod_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("ostaje"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 2")), QStringLiteral("2812345"));

        // Emptied while editing: Null, not an empty text.
        frm.navigator()->doAction(RecordNavigator::Edit);
        // Clearing the box writes Null to the record at once, before the leave check runs. The
        // check accepts an empty box, and Save then stores a real Null, seen here as "<null>".
        b->setText(QString());
        QVERIFY(frm.rs0->value(QStringLiteral("Barkod")).isNull());
        QVERIFY(frm.txtBarkod_Validate());
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 2")), QStringLiteral("<null>"));
    }

    // A barcode typed and saved at once, without leaving its box, goes
    // through the box's check: a wrong check digit is stored corrected, a
    // code that cannot be a barcode or is another item's is not saved.
    void barcodeSavedThroughItsCheck_data()
    {
        // kucano is what is typed, upisano what the database must hold afterwards, and poruka the
        // status text. Item 2 starts without a barcode, so "<null>" in upisano means that nothing
        // was saved.
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QString>("upisano");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("wrong check digit") << "5901234123458" << "5901234123457"
                                           << "Barkod koji ste uneli: 5901234123458 je zamenjen ispravnim barkodom: "
                                              "5901234123457";
        QTest::newRow("right") << "5901234123457" << "5901234123457" << "";
        QTest::newRow("no barcode") << "12345" << "<null>" << "Neispravan Barkod, ako unosite barkod mora biti ispravan";
        // The typed code has a wrong check digit and belongs to no item as it stands. Corrected to
        // 4006381333931 it is item 1's, so the row shows that the duplicate search uses the
        // corrected code during saving too.
        QTest::newRow("another item's") << "4006381333932" << "<null>"
                                        << "Postoji artikal sa ovim barkodom ..000001 Jabuka crvena";
    }
    void barcodeSavedThroughItsCheck()
    {
        QFETCH(QString, kucano);
        QFETCH(QString, upisano);
        QFETCH(QString, poruka);
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        frm.show();
        // Mouse clicks and keyboard focus need an exposed window, so the test waits for it before
        // the first click.
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        na(frm, 2);
        // Presses a navigator button by its object name, as a user would, so that focus handling
        // is part of the test; doAction would go past it. The lambda returns nothing because
        // QVERIFY expands to a bare return.
        auto klikni = [&frm](const char* ime) {
            auto* d = frm.navigator()->findChild<QAbstractButton*>(QLatin1String(ime));
            QVERIFY(d);
            QTest::mouseClick(d, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        klikni("cmdIzmena");
        QCOMPARE(frm.navigator()->formMode(), int(RecordNavigator::EntryMode));
        QLineEdit* b = box(frm, QStringLiteral("txtBarkod"));
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
        // Selects the old content so that the typed code replaces it and is not added to it.
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(b, kucano);
        // Emptied just before saving, so the text compared below comes from the save. The row
        // "right" expects it to stay empty.
        panel.tekst.clear();
        klikni("cmdUpis");
        QCOMPARE(jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 2")), upisano);
        QCOMPARE(panel.tekst, poruka);
        if (upisano == QLatin1String("<null>")) {
            // Refused: the item is still being entered, the focus in the box.
            QCOMPARE(frm.navigator()->formMode(), int(RecordNavigator::EntryMode));
            // Retried for a while, as the focus may come back to the box only after pending events
            // have been handled.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
            frm.navigator()->doAction(RecordNavigator::Cancel);
        } else {
            QCOMPARE(b->text(), upisano);
        }
    }

    // The category rule, forced for a saved item by Insert; the id of a
    // new item from its numeric code; the boutique and 15-character
    // layouts; a full category under the free-code search.
    void codeProposal()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        // Turns on id assignment, so that a new item's id follows from its code; the ids checked
        // below depend on it.
        frm.iSifarnik = 1;
        na(frm, 2);
        QLineEdit* kat = box(frm, QStringLiteral("txtKategorija"));
        QLineEdit* kod = box(frm, QStringLiteral("txtSifra"));
        // Browsing: Insert proposes nothing.
        kat->setText(QStringLiteral("12"));
        QTest::keyClick(kat, Qt::Key_Insert);
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("000002"));
        // Insert must also not start an edit: the record is still in browsing state after the key.
        QCOMPARE(frm.rs0->editMode(), ado::EditMode::None);
        frm.navigator()->doAction(RecordNavigator::Edit);
        kat->setText(QStringLiteral("12"));
        // Leaving the box of a saved item proposes nothing; Insert does.
        frm.txtKategorija_Validate();
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("000002"));
        // Prefix 12 plus the counter's next value, 41 + 1, padded to the length of 6, gives
        // 120042. The id of the saved item stays 2, because only a new item takes its id from the
        // code.
        QTest::keyClick(kat, Qt::Key_Insert);
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("120042"));
        QCOMPARE(kod->text(), QStringLiteral("120042"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 2);
        frm.navigator()->doAction(RecordNavigator::Cancel);

        frm.navigator()->doAction(RecordNavigator::AddNew);
        // The same 120042 is proposed again, since the cancelled edit did not move the category's
        // counter. It moves to 42 only with the Save below, and the next proposal then gives
        // 120043.
        kat->setText(QStringLiteral("12"));
        frm.txtKategorija_Validate();
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("120042"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 120042);
        box(frm, QStringLiteral("txtNaziv"))->setText(QStringLiteral("Jogurt"));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 120042")), QStringLiteral("120042"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Kategorije WHERE Nivo = 4 AND Kategorija = 12")),
                 QStringLiteral("42"));

        // A group that numbers its codes puts its list position before the
        // code; such a code is no number, so the id comes from the counter.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        auto* grupa = w<QComboBox>(frm, QStringLiteral("cboGrupa"));
        // The blank after the 5 is part of the match, so an entry with a longer number beginning
        // with 5 would not be taken.
        grupa->setCurrentIndex(grupa->findText(QStringLiteral("5 "), Qt::MatchStartsWith));
        QCOMPARE(grupa->currentIndex(), 1);
        kat->setText(QStringLiteral("12"));
        frm.txtKategorija_Validate();
        // Position 1 in the group list gives "01-", followed by 12 and 0043. As the whole is not a
        // number, the id is the Artikli counter's next value, 4 + 1 = 5.
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("01-120043"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 5);
        // Goes back to group 1, which has Autoinc 0 and puts nothing before a code.
        grupa->setCurrentIndex(0);
        frm.navigator()->doAction(RecordNavigator::Cancel);

        // A category without numbering leaves the code.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        kat->setText(QStringLiteral("3"));
        frm.txtKategorija_Validate();
        // The code keeps the value it had on the new item, here "0"; a category with Autoinc 0
        // writes nothing over it.
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("0"));

        // Free-code search in a category whose codes are all taken.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija) "
                                          "VALUES (900, '4000', 'a', 40)")}));
        // Fills the category with rows whose two-digit serial is padded with a zero: i = 2 gives
        // id 902 and code 4002, i = 98 gives id 998 and code 4098.
        for (int i = 2; i <= 98; ++i)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Kategorija) "
                                              "VALUES (%1, '40%2', 'a', 40)")
                                   .arg(900 + i)
                                   .arg(i, 2, 10, QChar(u'0'))}));
        w<QCheckBox>(frm, QStringLiteral("chkRupa"))->setChecked(true);
        // Cleared so that the list compared below holds only the message from this one proposal.
        // With the search switched on and no place found, the code written to the record is
        // 99999999.
        f->messages.clear();
        kat->setText(QStringLiteral("40"));
        frm.txtKategorija_Validate();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("U ovoj kategoriji nemate više slobodnih mesta za "
                                                                 "unos artikala, otvorite novu kategoriju")});
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("99999999"));
        w<QCheckBox>(frm, QStringLiteral("chkRupa"))->setChecked(false);

        // Boutique: eight digits stepping by 100; colour and size shown.
        app::opcije().Butik = true;
        kat->setText(QStringLiteral("3"));
        frm.txtKategorija_Validate();
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("30000100"));
        QVERIFY(!w<QLineEdit>(frm, QStringLiteral("txtBoja"))->isHidden());
        app::opcije().Butik = false;

        // 15-character codes: group, category and serial, type 0 only.
        app::konfiguracija().DuzinaSifre = 15;
        // An existing code for group 05 and category 12 with serial 0007. The proposal continues
        // that row and gives 05 + 12 + 0008, not the category's own counter, which stands at 42.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (50, '05120007', 'b')")}));
        box(frm, QStringLiteral("txtTip_0"))->setText(QStringLiteral("0"));
        box(frm, QStringLiteral("txtTip_1"))->setText(QStringLiteral("5"));
        kat->setText(QStringLiteral("12"));
        frm.txtKategorija_Validate();
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("05120008"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
        // Put back by hand because the configuration is shared, not part of the form.
        app::konfiguracija().DuzinaSifre = 6;
    }

    // A scale item without a code: next PLU of its scale, its id as the
    // code, its scale barcode.
    void scaleStepOfTheProposal()
    {
        // Item 57 has neither a code nor a PLU, while item 58 already uses PLU 14. The expected
        // PLU is therefore 14 + 1 = 15.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Plu, Kategorija) "
                                          "VALUES (57, NULL, 'Salama', 2, NULL, 3)"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Plu) "
                                          "VALUES (58, '000058', 'Kulen', 2, 14)")}));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        na(frm, 57);
        // na gives no sign when it misses a row, so the position is confirmed here before the edit
        // changes anything.
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 57);
        frm.navigator()->doAction(RecordNavigator::Edit);
        w<QComboBox>(frm, QStringLiteral("cboTip"))->setCurrentIndex(2);
        box(frm, QStringLiteral("txtKategorija"))->setText(QStringLiteral("3"));
        // Entering the code box starts the step. The id 57 is padded to the configured length of 6
        // and becomes 000057, and PLU 15 appears in the scale barcode 2800150.
        frm.txtSifra_GotFocus();
        QCOMPARE(frm.rs0->value(QStringLiteral("Plu")).toInt(), 15);
        QCOMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("000057"));
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("2800150"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    // The code box: required without id assignment, the id from a numeric
    // code or the table counter with it, no duplicate on a new item.
    void codeBox()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        QLineEdit* kod = box(frm, QStringLiteral("txtSifra"));
        frm.navigator()->doAction(RecordNavigator::AddNew);
        // iSifarnik is left as loaded, so no id is assigned and an empty code is refused with a
        // status text.
        kod->setText(QString());
        QVERIFY(!frm.txtSifra_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("Morate uneti šifru artikla"));
        f->messages.clear();
        // Code of the seeded item 2. A duplicate is reported twice, on the status line and in a
        // message box, and both are checked.
        kod->setText(QStringLiteral("000002"));
        QVERIFY(!frm.txtSifra_Validate());
        QCOMPARE(panel.tekst, QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE ARTIKALA"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE ARTIKALA")});
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Sifarnik artikala")});
        // The mask 0x70 keeps only the icon bits of the message style, so the buttons chosen do
        // not affect the comparison.
        QCOMPARE(f->messages.last().style & 0x70, int(MsgExclamation));
        kod->setText(QStringLiteral("000123"));
        QVERIFY(frm.txtSifra_Validate());

        frm.iSifarnik = 1;
        // The id is set to 0 before each check so that the value found afterwards must come from
        // the check. Code 000123 gives 123; AB12 is not a number, so the counter gives 4 + 1 = 5.
        frm.rs0->setValue(QStringLiteral("Sifra"), 0);
        QVERIFY(frm.txtSifra_Validate());
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 123);
        frm.rs0->setValue(QStringLiteral("Sifra"), 0);
        kod->setText(QStringLiteral("AB12"));
        QVERIFY(frm.txtSifra_Validate());
        QCOMPARE(frm.rs0->value(QStringLiteral("Sifra")).toInt(), 5);
        frm.navigator()->doAction(RecordNavigator::Cancel);

        // The same code on a saved item is not tested.
        na(frm, 2);
        frm.navigator()->doAction(RecordNavigator::Edit);
        kod->setText(QStringLiteral("000001"));
        QVERIFY(frm.txtSifra_Validate());
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }

    void supplierAndProducer()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        frm.navigator()->doAction(RecordNavigator::Edit);
        QLineEdit* dob = box(frm, QStringLiteral("txtDobavljac_0"));
        QLineEdit* pro = box(frm, QStringLiteral("txtDobavljac_1"));
        // Index 0 is the supplier box and index 1 the producer box; both go through the same check
        // and differ in the message. 9999 is no partner at all.
        dob->setText(QStringLiteral("9999"));
        QVERIFY(!frm.txtDobavljac_Validate(0));
        QCOMPARE(panel.tekst, QStringLiteral("Pogrešna šifra dobavljača  pritisni F4 za traženje"));
        // Only suppliers and producers name an item's supplier.
        pro->setText(QStringLiteral("0003"));
        QVERIFY(!frm.txtDobavljac_Validate(1));
        QCOMPARE(panel.tekst, QStringLiteral("Pogrešna šifra proizvođača  pritisni F4 za traženje"));
        // Blanks count as an empty box, and an item may have no supplier, so this is accepted.
        dob->setText(QStringLiteral("  "));
        QVERIFY(frm.txtDobavljac_Validate(0));
        dob->setText(QStringLiteral("0001"));
        QVERIFY(frm.txtDobavljac_Validate(0));
        QCOMPARE(w<QLabel>(frm, QStringLiteral("lblDobavljac_0"))->text(), QStringLiteral("Dobavljač d.o.o."));
        pro->setText(QStringLiteral("0002"));
        QVERIFY(frm.txtDobavljac_Validate(1));
        frm.navigator()->doAction(RecordNavigator::Save);
        // The name is copied from partner 0002 and cut from 60 to 50 characters before it is
        // stored.
        QCOMPARE(jedan(QStringLiteral("SELECT ProizvodjacIme FROM Artikli WHERE Sifra = 1")), QString(50, u'P'));
        QCOMPARE(jedan(QStringLiteral("SELECT Dobavljac FROM Artikli WHERE Sifra = 1")), QStringLiteral("0001"));
    }

    // Boxes select their list lines by code or id; the tariff box left
    // empty takes the list's second line.
    void listsFollowTheBoxes()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        auto* cboKat = w<QComboBox>(frm, QStringLiteral("cboKategorija"));
        QLineEdit* kat = box(frm, QStringLiteral("txtKategorija"));
        kat->setText(QStringLiteral("12"));
        QVERIFY(cboKat->currentText().startsWith(QStringLiteral("12 ")));
        // A typed 1 must not select "12 ...": the whole number before the blank has to match. No
        // category 1 is seeded, so the list shows no selection. A trailing blank, as in "3 "
        // below, is ignored.
        kat->setText(QStringLiteral("1"));
        QCOMPARE(cboKat->currentIndex(), -1);
        kat->setText(QStringLiteral("3 "));
        QVERIFY(cboKat->currentText().startsWith(QStringLiteral("3 ")));
        kat->setText(QString());
        QCOMPARE(cboKat->currentIndex(), -1);

        auto* cboTar = w<QComboBox>(frm, QStringLiteral("cboTarifa"));
        QLineEdit* tar = box(frm, QStringLiteral("txtTarifa"));
        // Lower case on purpose: the tariff list is matched without regard to case.
        tar->setText(QStringLiteral("p2"));
        QVERIFY(cboTar->currentText().startsWith(QStringLiteral("P2 ")));

        auto* cboBrend = w<QComboBox>(frm, QStringLiteral("cboBrend"));
        box(frm, QStringLiteral("txtBrendID"))->setText(QStringLiteral("9"));
        // The brand is found by the id stored with the entry and not by its text. A text that is
        // no number clears the selection.
        QCOMPARE(cboBrend->currentData().toInt(), 9);
        box(frm, QStringLiteral("txtBrendID"))->setText(QStringLiteral("x"));
        QCOMPARE(cboBrend->currentIndex(), -1);

        frm.navigator()->doAction(RecordNavigator::Edit);
        // An empty tariff is filled in on leaving: the list goes to index 1 and the box takes the
        // code at the start of that entry. The expected value is read from the list, so the test
        // does not depend on the order of the tariffs.
        tar->setText(QString());
        frm.txtTarifa_Validate();
        QCOMPARE(cboTar->currentIndex(), 1);
        const QString druga = master::frmArtikli::vodeciToken(cboTar->itemText(1));
        QCOMPARE(tar->text(), druga);
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = 1")), druga);
    }

    // What each list writes on the user's choice, and nothing while browsing
    // or when the display sets it.
    void listWrites()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        auto* cboPod = w<QComboBox>(frm, QStringLiteral("cboPodgrupa"));
        auto* cboKat = w<QComboBox>(frm, QStringLiteral("cboKategorija"));
        auto* cboGr = w<QComboBox>(frm, QStringLiteral("cboGrupa"));
        auto* cboTar = w<QComboBox>(frm, QStringLiteral("cboTarifa"));
        auto* cboTip = w<QComboBox>(frm, QStringLiteral("cboTip"));
        auto* cboBrend = w<QComboBox>(frm, QStringLiteral("cboBrend"));
        // Adds an entry without a blank, from which no leading code can be cut. Each list treats
        // it in its own way: category writes 0, subgroup an empty text that is not Null, and group
        // and tariff leave the record alone.
        for (QComboBox* c : {cboPod, cboKat, cboGr, cboTar})
            c->addItem(QStringLiteral("bezblanka"));

        // Browsing: nothing.
        izaberi(cboKat, cboKat->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 12);

        frm.navigator()->doAction(RecordNavigator::Edit);
        izaberi(cboKat, cboKat->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 0);
        izaberi(cboPod, cboPod->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Podgrupa")).toString(), QString());
        QVERIFY(!frm.rs0->value(QStringLiteral("Podgrupa")).isNull());
        // The old value is kept for comparison, because here the right result is that nothing
        // changes.
        const QVariant grupa = frm.rs0->value(QStringLiteral("Grupa"));
        izaberi(cboGr, cboGr->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Grupa")), grupa);
        izaberi(cboTar, cboTar->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P1"));

        const int brend = cboBrend->findData(8);
        QVERIFY(brend >= 0);
        izaberi(cboBrend, brend);
        QCOMPARE(frm.rs0->value(QStringLiteral("BrendID")).toInt(), 8);
        // Set by code: not the user's choice.
        cboKat->setCurrentIndex(0);
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 0);
        izaberi(cboKat, cboKat->findText(QStringLiteral("12 "), Qt::MatchStartsWith));
        QCOMPARE(frm.rs0->value(QStringLiteral("Kategorija")).toInt(), 12);
        QCOMPARE(box(frm, QStringLiteral("txtKategorija"))->text(), QStringLiteral("12"));

        // The type list writes the entry's number, not its position.
        cboTip->clear();
        cboTip->addItems({QStringLiteral("0 - Roba"), QStringLiteral("7 - Usluge"), QStringLiteral("8 - Troškovi")});
        izaberi(cboTip, 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("Tip")).toInt(), 7);
        izaberi(cboTar, cboTar->findText(QStringLiteral("P2 "), Qt::MatchStartsWith));
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT Tip FROM Artikli WHERE Sifra = 1")), QStringLiteral("7"));
        QCOMPARE(jedan(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = 1")), QStringLiteral("P2"));
        QCOMPARE(jedan(QStringLiteral("SELECT BrendID FROM Artikli WHERE Sifra = 1")), QStringLiteral("8"));
    }

    // With the form shown: the pages by the tab strip (the grid holds the
    // list only on its own page), a refused leave keeps the focus in the
    // box, boxes select their text on focus, leaving the category list on
    // a numbering category proposes the new item's code.
    void focusAndPages()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000002")));
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        // Every resize brings the detail page forward: let the showing settle.
        QTest::qWait(50);
        auto* tabovi = w<QTabBar>(frm, QStringLiteral("tbsOpcije"));
        // After loading and showing, the form stands on the detail page, index 1; index 0 is the
        // list page with the grid.
        QCOMPARE(tabovi->currentIndex(), 1);
        tabovi->setCurrentIndex(0);
        QCOMPARE(tabovi->currentIndex(), 0);
        QVERIFY(frm.grid()->model());
        // Waits a second time to see that no late resize brings the detail page forward again.
        QTest::qWait(50);
        QCOMPARE(tabovi->currentIndex(), 0);
        QVERIFY(!w<QWidget>(frm, QStringLiteral("picOkvir_0"))->isHidden());
        QVERIFY(w<QWidget>(frm, QStringLiteral("picOkvir_1"))->isHidden());
        tabovi->setCurrentIndex(1);
        QVERIFY(!frm.grid()->model());
        QVERIFY(w<QWidget>(frm, QStringLiteral("picOkvir_0"))->isHidden());
        QVERIFY(!w<QWidget>(frm, QStringLiteral("picOkvir_1"))->isHidden());
        // The page left behind is disabled as well as hidden.
        QVERIFY(!w<QWidget>(frm, QStringLiteral("picOkvir_0"))->isEnabled());

        na(frm, 2);
        frm.navigator()->doAction(RecordNavigator::Edit);
        QLineEdit* b = box(frm, QStringLiteral("txtBarkod"));
        QLineEdit* naziv = box(frm, QStringLiteral("txtNaziv"));
        b->setFocus();
        QTRY_COMPARE(frm.focusWidget(), b);
        // Item 1's barcode with a right check digit, so the refusal comes from the duplicate test
        // alone.
        b->setText(QStringLiteral("4006381333931"));
        naziv->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(frm.focusWidget(), b);
        // The first check may catch the focus just as it returns; the short wait and the second
        // check show that it stays in the box.
        QTest::qWait(20);
        QCOMPARE(frm.focusWidget(), b);
        // The refusal's text stays: the focus never left.
        QCOMPARE(panel.tekst, QStringLiteral("Postoji artikal sa ovim barkodom ..000001 Jabuka crvena"));
        // A valid eight-digit code that no seeded item uses, so this time the focus may move on.
        b->setText(QStringLiteral("96385074"));
        naziv->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        QCOMPARE(frm.focusWidget(), naziv);

        // Select on focus: the unit box and a price box.
        QLineEdit* jm = box(frm, QStringLiteral("txtArt_0"));
        jm->setText(QStringLiteral("kg"));
        jm->setFocus(Qt::TabFocusReason);
        // Retried because the selection may be made only after the focus event itself has been
        // handled.
        QTRY_COMPARE(jm->selectedText(), QStringLiteral("kg"));
        QLineEdit* cena = box(frm, QStringLiteral("txtCena_0"));
        cena->setText(QStringLiteral("12.50"));
        cena->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(cena->selectedText(), QStringLiteral("12.50"));
        frm.navigator()->doAction(RecordNavigator::Cancel);

        // The category list left on "12 ... +" of a new item.
        frm.navigator()->doAction(RecordNavigator::AddNew);
        auto* cboKat = w<QComboBox>(frm, QStringLiteral("cboKategorija"));
        cboKat->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(frm.focusWidget(), cboKat);
        const int i12 = cboKat->findText(QStringLiteral("12 "), Qt::MatchStartsWith);
        // The closing " +" marks a category that numbers its codes, which category 12 does through
        // Autoinc 1.
        QVERIFY(cboKat->itemText(i12).endsWith(QStringLiteral(" +")));
        // The choice is set without the activated signal, so the code that appears below comes
        // from leaving the list. It is 120042 again, as nothing in this test has saved an item and
        // moved the counter.
        cboKat->setCurrentIndex(i12);
        naziv->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(frm.rs0->value(QStringLiteral("Artikal")).toString(), QStringLiteral("120042"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
        frm.hide();
    }

    // The cooling list writes the number its entry begins with, 0 for an
    // entry without a blank.
    void coolingList()
    {
        // The column is added before the form loads the item, so that the recordset opened by
        // ucitaj contains it.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Artikli ADD HladId INTEGER")}));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        auto* cbo = w<QComboBox>(frm, QStringLiteral("cboHladnjenje"));
        QVERIFY(cbo->count() > 0);
        cbo->addItems({QStringLiteral("2 - Hladjenje 0-4"), QStringLiteral("bezblanka")});
        // The last two entries are the ones added here: count - 2 is "2 - Hladjenje 0-4" and count
        // - 1 is the entry without a blank. While browsing, the choice writes nothing and the
        // field stays Null.
        izaberi(cbo, cbo->count() - 2);
        QVERIFY(frm.rs0->value(QStringLiteral("HladId")).isNull());
        frm.navigator()->doAction(RecordNavigator::Edit);
        izaberi(cbo, cbo->count() - 2);
        QCOMPARE(frm.rs0->value(QStringLiteral("HladId")).toInt(), 2);
        izaberi(cbo, cbo->count() - 1);
        QCOMPARE(frm.rs0->value(QStringLiteral("HladId")).toInt(), 0);
        // The entry without a blank stores a real 0, so the field is no longer Null.
        QVERIFY(!frm.rs0->value(QStringLiteral("HladId")).isNull());
        izaberi(cbo, cbo->count() - 2);
        frm.navigator()->doAction(RecordNavigator::Save);
        QCOMPARE(jedan(QStringLiteral("SELECT HladId FROM Artikli WHERE Sifra = 1")), QStringLiteral("2"));
    }

    // "Dalje  >>" opens the page of the other item data.
    void furtherButton()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        auto* tabovi = w<QTabBar>(frm, QStringLiteral("tbsOpcije"));
        frm.findChild<QPushButton*>(QStringLiteral("cmdKnjige"))->click();
        // The page is recognised by the data stored with the tab, so the check does not depend on
        // its position or caption.
        QCOMPARE(tabovi->tabData(tabovi->currentIndex()).toString(), QStringLiteral("Opis"));
    }

    // The channel box's leave stores a non-zero byte only.
    void channelBoxLeave()
    {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        w<QTabBar>(frm, QStringLiteral("tbsOpcije"))->setCurrentIndex(2);
        frm.navigator()->doAction(RecordNavigator::Edit);
        QLineEdit* k = box(frm, QStringLiteral("txtArt_10"));
        // A typed 0 leaves the field Null and is not stored as 0; the 5 that follows is stored.
        k->setText(QStringLiteral("0"));
        frm.txtKanal_Validate();
        QVERIFY(frm.rs0->value(QStringLiteral("Kanal")).isNull());
        k->setText(QStringLiteral("5"));
        frm.txtKanal_Validate();
        QCOMPARE(frm.rs0->value(QStringLiteral("Kanal")).toInt(), 5);
        // Typed: a non-number, an emptied box or 256 and more become "0".
        for (const QString& t : {QStringLiteral("abc"), QStringLiteral("300")}) {
            k->clear();
            QTest::keyClicks(k, t);
            QVERIFY2(k->text().toInt() < 256 && !k->text().contains(u'a') && !k->text().isEmpty(),
                     qPrintable(k->text()));
            QCOMPARE(frm.bKanal, quint8(k->text().toInt()));
        }
        // Deleting the only digit would leave the box empty, so it becomes "0" and bKanal goes
        // back to 0 with it.
        k->setText(QStringLiteral("7"));
        QTest::keyClick(k, Qt::Key_Backspace);
        QCOMPARE(k->text(), QStringLiteral("0"));
        QCOMPARE(frm.bKanal, quint8(0));
        // The key makes 25 into 256, the first value that does not fit a byte, so the box falls
        // back to "0". End puts the cursor behind the 5, so the 6 is added there.
        k->setText(QStringLiteral("25"));
        QTest::keyClick(k, Qt::Key_End);
        QTest::keyClick(k, Qt::Key_6);
        QCOMPARE(k->text(), QStringLiteral("0"));
        frm.navigator()->doAction(RecordNavigator::Cancel);
    }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class, for the slots to be found and run.
VRK_TEST_MAIN(TstFrmArtikliPolja)
#include "tst_frmartiklipolja.moc"
