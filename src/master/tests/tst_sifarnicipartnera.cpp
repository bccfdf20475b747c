// The partner code lists, the partner browser, the customer-order picker,
// the sales reps' programmes and the route map, headless on both databases:
// answers of choosing and leaving, the edit toggle, incremental searches,
// the post-code update, the browser's searches and hand-back, and what
// the rep forms write.
#include "testsupport/TestMain.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerSifre.h"
#include "master/partners/frmMesta.h"
#include "master/partners/frmPartneriTipKat.h"
#include "master/partners/frmPartneriTr.h"
#include "master/partners/frmPorPart.h"
#include "master/partners/frmPutnici.h"
#include "master/partners/frmPutniciArt.h"
#include "master/partners/frmRutnaMapa.h"
#include "master/partners/frmZemlje.h"
#include "PartnerFixture.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/PravaKorisnika.h"
#include "db/ExistenceTests.h"
#include "platform/ado/DataType.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::master;

// Tests the partner forms mostly by calling their button handlers and validators directly, with
// the index of the button or box as argument, and by setting texts in boxes found by object name.
// The fixture is new for every run, but the shared partner list, the form registry, the
// active-form callback and the rights check are global, and cleanup has to put them back.
class TstSifarniciPartnera : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // Text of a column in the current row. "<nema>" stands for no recordset or no current row, so
    // a lost position shows up in a failure and is not mistaken for an empty value.
    static QString tekuci(ado::Recordset* rs, const char* kolona)
    {
        return rs && !rs->bof() && !rs->eof() ? rs->value(QLatin1String(kolona)).toString() : QStringLiteral("<nema>");
    }
    bool kategorije()
    {
        // The item category tree belongs to the items; the least of it here.
        if (!MojModul::PostojiTabela(QStringLiteral("Kategorije"), &f->con())
            && !f->izvrsi({QStringLiteral("CREATE TABLE Kategorije (Kategorija INTEGER PRIMARY KEY, Ime VARCHAR(100), "
                                          "Nivo INTEGER)")}))
            return false;
        // Four categories of level 2 and one of level 1. The rep's programmes must offer the four
        // and leave out Hrana.
        return f->izvrsi({QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo) VALUES (10, 'Pića', 2)"),
                          QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo) VALUES (20, 'Slatkiši', 2)"),
                          QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo) VALUES (30, 'Kafa', 2)"),
                          QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo) VALUES (40, 'Čaj', 2)"),
                          QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo) VALUES (1, 'Hrana', 1)")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new fixture for every run; when the database cannot be opened it is dropped before
        // QSKIP leaves the function.
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Partner codes are four characters filled with zeros, which is why 7 is written 0007 and
        // the code after it 0008.
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        app::opcije().Lite = false;
        // Comes after the settings, so the tables are prepared with them in place. A failure here
        // stops the test from running.
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Autoinc"), QStringLiteral("Putnici"),
                             QStringLiteral("Rute"), QStringLiteral("RutnaMapa"), QStringLiteral("PutniciArt"),
                             QStringLiteral("PorudzbaKupca0")}));
    }
    void cleanup()
    {
        // The form opener registered by a test holds a reference to one of its locals, which is
        // gone by now. The same goes for the active-form callback below.
        app::odjaviFormu(QStringLiteral("frmPartner"));
        app::glavniProzor().AktivnaForma = nullptr;
        // An empty check removes the one a test installed, so refused rights do not carry over to
        // the next test.
        app::postaviProveruPrava({});
        // The shared partner list was read through the fixture's connection, so it has to be
        // released before the fixture.
        master::oslobodiCPartner();
        f.reset();
    }

    // Choosing takes the first column; leaving answers -1 or empty even on
    // a row; an empty list keeps the form open.
    void typesAndCategories()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO PartneriTipovi (Tip, TipPartnera) VALUES (7, 'Veleprodaja')")}));
        frmPartneriTipKat tip;
        // The name selects which list the form shows, and its case does not matter: the same list
        // is opened below in capitals.
        QVERIFY(tip.otvori(QStringLiteral("partneriTipovi")));
        QCOMPARE(tip.windowTitle(), QStringLiteral("Tipovi poslovnih partnera"));
        // The caption is made readable from the column name TipPartnera, with a space before the
        // inner capital.
        QCOMPARE(tip.grid()->column(1)->caption(), QStringLiteral("Tip Partnera"));
        tip.lista()->moveLast();
        // Button 0 chooses and puts the first column of the current row into Tip. Here that is 7,
        // the row inserted above.
        tip.OKButton_Click(0);
        QCOMPARE(tip.Tip, 7);
        QVERIFY(tip.otvori(QStringLiteral("PARTNERITIPOVI")));
        tip.lista()->moveLast();
        tip.OKButton_Click(2);
        // Button 2 leaves. The list stood on a row, and 7 was the earlier answer, yet the result
        // must be -1 so that the caller sees no choice.
        QCOMPARE(tip.Tip, -1);

        frmPartneriTipKat kat;
        QVERIFY(kat.otvori(QStringLiteral("PARTKATEG")));
        QCOMPARE(kat.windowTitle(), QStringLiteral("Kategorije poslovnih partnera"));
        kat.lista()->moveFirst();
        // The first code is read from the list and not written into the test, so it does not
        // depend on which categories the table comes with.
        const QString prva = kat.lista()->value(0).toString();
        kat.OKButton_Click(0);
        QCOMPARE(kat.sTip, prva);
        QVERIFY(kat.otvori(QStringLiteral("PARTKATEG")));
        kat.OKButton_Click(2);
        // This list answers with text in sTip, so leaving it gives an empty string where the
        // numeric one gives -1.
        QCOMPARE(kat.sTip, QString());

        // The edit toggle flips the grid's permission and its colour.
        QVERIFY(!kat.grid()->allowUpdate());
        // Button 1 switches editing on and off. The base colour is white while the grid can be
        // changed and pale yellow while it is locked.
        kat.OKButton_Click(1);
        QVERIFY(kat.grid()->allowUpdate());
        // rgb() carries the alpha in its top byte; the mask removes it, so just the three colour
        // bytes are compared.
        QCOMPARE(kat.grid()->view()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xFFFFFFu);
        kat.OKButton_Click(1);
        QCOMPARE(kat.grid()->view()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xFFFFC0u);

        // With no rows there is nothing to choose, so button 0 must neither close the form nor
        // change the answer from -1.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PartBonitet")}));
        frmPartneriTipKat bon;
        QVERIFY(bon.otvori(QStringLiteral("PARTBONITET")));
        bon.show();
        bon.OKButton_Click(0);
        QVERIFY(bon.isVisible());
        QCOMPARE(bon.Tip, -1);
        bon.hide();
    }

    void repsCountriesPlaces()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('01', 'Ana')")}));
        frmPutnici put;
        QVERIFY(put.otvori());
        QVERIFY(put.grid()->column(QStringLiteral("Ime")));
        // The grid shows the rep's name but leaves out the division column.
        QVERIFY(!put.grid()->column(QStringLiteral("Divizija")));
        put.OKButton_Click(0);
        QCOMPARE(put.strPutnik, QStringLiteral("01"));
        put.OKButton_Click(2);
        // Leaving this list answers with the text 0, unlike the -1 and the empty string of the
        // type and category lists. Callers have to test for the value of the form they use.
        QCOMPARE(put.strPutnik, QStringLiteral("0"));

        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE CountryCodes (Id INTEGER, Code VARCHAR(3), CountryName VARCHAR(50))"),
                           QStringLiteral("INSERT INTO CountryCodes VALUES (1, 'AUT', 'Austrija')"),
                           QStringLiteral("INSERT INTO CountryCodes VALUES (2, 'MNE', 'Crna Gora')"),
                           QStringLiteral("INSERT INTO CountryCodes VALUES (3, 'MKD', 'Makedonija')"),
                           QStringLiteral("INSERT INTO CountryCodes VALUES (4, 'DEU', 'Nemačka')")}));
        // The list belongs to the caller and is passed by pointer, so the form's searches move the
        // caller's own position. It is declared before the form and therefore outlives it.
        ado::Recordset zemlje;
        QVERIFY(zemlje.open(QStringLiteral("SELECT * FROM CountryCodes ORDER BY CountryName"), f->con()));
        frmZemlje zem;
        QVERIFY(zem.otvori(&zemlje));
        auto* trazi = zem.findChild<QLineEdit*>(QStringLiteral("txtZemlja"));
        trazi->setText(QStringLiteral("ma"));
        // Ordered by name, the rows are Austrija, Crna Gora, Makedonija, Nemačka. "ma" occurs in
        // the last two and finds MKD. The search ignores case.
        QCOMPARE(tekuci(&zemlje, "Code"), QStringLiteral("MKD"));
        trazi->setText(QStringLiteral("zz"));
        // With no match this search goes back to the first row. The partner browser behaves
        // differently and stays where it was.
        QCOMPARE(tekuci(&zemlje, "Code"), QStringLiteral("AUT"));
        trazi->setText(QStringLiteral("ne"));
        zem.OKButton_Click(0);
        // "ne" finds Nemačka; choosing returns its code, and the caller's recordset stands on the
        // same row.
        QCOMPARE(zem.sCountryCode, QStringLiteral("DEU"));
        QCOMPARE(tekuci(&zemlje, "Code"), QStringLiteral("DEU"));
        zem.OKButton_Click(2);
        // Here the sign for no choice is -1 as text, because the answer is a code.
        QCOMPARE(zem.sCountryCode, QStringLiteral("-1"));
        // This form has no button with index 1, the one that toggles editing in the type lists.
        QVERIFY(!zem.dugme(1));
    }

    // The post and area codes of places with a post code reach their
    // partners; the other partners stay as they were.
    void placesUpdate()
    {
        // Bar has both a post code and an area code. Budva has an area code but no post code,
        // which must keep it out of the update altogether.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Mesta"),
                           QStringLiteral("INSERT INTO Mesta (Mesto, Regija, Drzava, PTT, Pozivni) VALUES ('Bar', '1', 'MNE', '85000', '030')"),
                           QStringLiteral("INSERT INTO Mesta (Mesto, Regija, Drzava, PTT, Pozivni) VALUES ('Budva', '1', 'MNE', NULL, '033')")}));
        using M = QVariantMap;
        // Partner 0001 has an old post code and no area code, 0002 has both and lives in Budva,
        // and 0003 lives in Kotor, which is not among the places.
        QVERIFY(f->partner(M{{"Partner", "0001"}, {"NazivFirme", "A"}, {"Mesto", "Bar"}, {"BrojPoste", "1"}}));
        QVERIFY(f->partner(M{{"Partner", "0002"}, {"NazivFirme", "B"}, {"Mesto", "Budva"}, {"BrojPoste", "2"}, {"Pozivni", "9"}}));
        QVERIFY(f->partner(M{{"Partner", "0003"}, {"NazivFirme", "C"}, {"Mesto", "Kotor"}, {"BrojPoste", "3"}}));
        ado::Recordset mesta;
        QVERIFY(mesta.open(QStringLiteral("SELECT * FROM Mesta ORDER BY Mesto"), f->con()));
        frmMesta frm;
        QVERIFY(frm.otvori(&mesta));
        frm.findChild<QLineEdit*>(QStringLiteral("txtMesto"))->setText(QStringLiteral("bu"));
        frm.OKButton_Click(0);
        QCOMPARE(frm.sMesto, QStringLiteral("Budva"));
        // Button 3 runs the update. It works on the tables, so the place chosen just before does
        // not limit it.
        frm.OKButton_Click(3);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ažuriranje završeno")});
        // 0001 receives 85000 and 030. 0002 keeps 2 and 9, although Budva's area code is 033. 0003
        // has no place to take values from, so its area code is still NULL, which the fixture
        // prints as <null>.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, BrojPoste, Pozivni FROM Partneri ORDER BY Partner")),
                 (QStringList{QStringLiteral("0001|85000|030"), QStringLiteral("0002|2|9"),
                              QStringLiteral("0003|3|<null>")}));
    }

    // Searches move the current row: a name beginning with the text before
    // one containing it, apostrophes as data, "*" to the first row; "+"
    // starts a new partner; closing hands the code to the caller's box.
    void browser()
    {
        using M = QVariantMap;
        QVERIFY(f->partner(M{{"Partner", "0001"}, {"NazivFirme", "Aab"}, {"Mesto", "Bar"}, {"Kupac", 1}}));
        QVERIFY(f->partner(M{{"Partner", "0002"}, {"NazivFirme", "Abc"}, {"Mesto", "Kotor"}, {"Dobavljac", 1}}));
        QVERIFY(f->partner(M{{"Partner", "0003"}, {"NazivFirme", "O'Neil"}, {"Mesto", "Bar"}, {"Telefon", "+382"}}));
        QStringList otvoreno;
        // Takes the place of the partner form and notes the first argument of each opening, so the
        // test can see with which code it was asked for.
        app::registrujFormu(QStringLiteral("frmPartner"), [&otvoreno](const QVariantList& a, bool) {
            otvoreno << a.value(0).toString();
            return app::Ishod::ok();
        });
        // Creates the shared partner object; cPartner() is used only after this has succeeded.
        QVERIFY(master::napraviCPartner());
        frmPartneriTr tr;
        QVERIFY(tr.ucitaj(master::cPartner()->Recordset()));
        auto* naziv = tr.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
        // The spaces are ignored. "ab" is contained in Aab, the earlier row, but Abc begins with
        // it and wins.
        naziv->setText(QStringLiteral(" ab "));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0002"));
        naziv->setText(QStringLiteral("aa"));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0001"));
        // The apostrophe is part of the searched text: it is found inside O'Neil and does not end
        // a string in the filter.
        naziv->setText(QStringLiteral("'n"));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0003"));
        // Nothing matches, so the row found before stays current.
        naziv->setText(QStringLiteral("nema"));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0003"));
        naziv->setText(QStringLiteral("*"));
        QCOMPARE(tekuci(tr.lista(), "NazivFirme"), QStringLiteral("Aab"));
        tr.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->setText(QStringLiteral("kot"));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0002"));

        auto* telefon = tr.findChild<QLineEdit*>(QStringLiteral("Text1_3"));
        // Plus asks for a new partner: the form is opened with an empty code and the character
        // does not remain in the box. That holds even in the telephone box, where partner 0003 has
        // a number that begins with it.
        QTest::keyClick(telefon, Qt::Key_Plus);
        QCOMPARE(telefon->text(), QString());
        QCOMPARE(otvoreno, QStringList{QString()});

        // The caller's box tagged "Partner" gets the code; a partner grid
        // whose column is not "Partner" gets nothing.
        QWidget pozivalac;
        auto* polje = new QLineEdit(&pozivalac);
        polje->setProperty("Tag", QStringLiteral("Partner"));
        // The window is not shown, but Qt remembers which child asked for the focus, and that is
        // how the caller's box can still be identified.
        polje->setFocus();
        // The browser asks this callback for the window that gets the answer. It refers to a
        // local, so it is usable only while this test runs.
        app::glavniProzor().AktivnaForma = [&pozivalac] { return &pozivalac; };
        tr.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("0003"));
        // Closing is what hands the code over: the row found through the code box is 0003, and
        // both partner() and the caller's box receive it.
        tr.close();
        QCOMPARE(tr.partner(), QStringLiteral("0003"));
        QCOMPARE(polje->text(), QStringLiteral("0003"));

        // A recordset without a connection: the field is declared first and the set opened
        // afterwards, which is enough to give the grid one row.
        ado::Recordset stavke;
        QVERIFY(stavke.appendField(QStringLiteral("Sifra"), int(ado::DataType::VarWChar), 6));
        QVERIFY(stavke.open());
        stavke.addNew();
        stavke.setValue(QStringLiteral("Sifra"), QStringLiteral("x"));
        QVERIFY(stavke.update());
        ado::RecordsetModel model(&stavke);
        QWidget drugi;
        auto* g = new DataGrid(&drugi);
        g->setModel(&model);
        g->setProperty("Tag", QStringLiteral("Grid/Partner"));
        g->view()->setFocus();
        app::glavniProzor().AktivnaForma = [&drugi] { return &drugi; };
        frmPartneriTr tr2;
        // Loaded without a recordset this time, so the form gets its list by itself and not from
        // the caller.
        QVERIFY(tr2.ucitaj());
        tr2.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("0001"));
        tr2.close();
        // The choice is still made and readable; it is just not written into the grid, whose cell
        // keeps x.
        QCOMPARE(tr2.partner(), QStringLiteral("0001"));
        stavke.moveFirst();
        QCOMPARE(stavke.value(0).toString(), QStringLiteral("x"));
        // The grid lets go of the model before the model and its recordset, both on the stack, are
        // destroyed.
        g->setModel(nullptr);
    }

    // As a user finds a partner with the keyboard: one saved a moment ago
    // (after the shared list was read) is there, the row typed for is the
    // grid's current one and in view, Enter picks it; the captions read right.
    void pickerAsTheUserTypes()
    {
        using M = QVariantMap;
        // Sixty rows from 0001 to 0060 do not fit the low window set below, so a row found far
        // down is in view only if the grid scrolls to it.
        for (int i = 1; i <= 60; ++i)
            QVERIFY(f->partner(M{{"Partner", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"NazivFirme", QStringLiteral("Firma %1").arg(i, 2, 10, QLatin1Char('0'))}}));
        QVERIFY(master::napraviCPartner());
        // Saved by another window once the shared list was open.
        QVERIFY(f->partner(M{{"Partner", "0099"}, {"NazivFirme", "Žuta kuća"}}));

        frmPartneriTr tr;
        // Passing the shared list must not mean showing it as it was read: it was opened with 60
        // partners, and 0099 came later.
        QVERIFY(tr.ucitaj(master::cPartner()->Recordset()));
        tr.resize(700, 300);
        tr.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tr));
        QStringList natpisi;
        for (int i = 0; i < tr.grid()->columnCount(); ++i)
            natpisi << tr.grid()->column(i)->caption();
        QVERIFY2(natpisi.contains(QStringLiteral("Žiro Račun")) && natpisi.contains(QStringLiteral("Naziv Firme")),
                 qPrintable(natpisi.join(u'|')));

        auto* naziv = tr.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
        QTest::mouseClick(naziv, Qt::LeftButton);
        // The text comes from the middle of "Žuta kuća", so it can be found only by the search for
        // a name that contains it.
        QTest::keyClicks(naziv, QStringLiteral("uta k"));
        QCOMPARE(tekuci(tr.lista(), "Partner"), QStringLiteral("0099"));
        QTableView* v = tr.grid()->view();
        // The recordset and the view keep separate positions. The checks from here on look at the
        // view, because moving the recordset alone would leave the user without a visible row.
        const QModelIndex i = v->currentIndex();
        QVERIFY(i.isValid());
        QCOMPARE(i.data().toString(), QStringLiteral("0099"));
        QVERIFY2(v->viewport()->rect().intersects(v->visualRect(i)), "the row found is not in view");

        // Enter in the box picks the row and hands it to the caller's box.
        QWidget pozivalac;
        auto* polje = new QLineEdit(&pozivalac);
        polje->setProperty("Tag", QStringLiteral("Partner"));
        polje->setFocus();
        app::glavniProzor().AktivnaForma = [&pozivalac] { return &pozivalac; };
        QTest::keyClick(naziv, Qt::Key_Return);
        // Waits for the window to disappear, since closing may be finished after the key press
        // returns.
        QTRY_VERIFY(!tr.isVisible());
        QCOMPARE(tr.partner(), QStringLiteral("0099"));
        QCOMPARE(polje->text(), QStringLiteral("0099"));

        // From the grid the same: Down into it, then Enter on a row.
        frmPartneriTr tr2;
        QVERIFY(tr2.ucitaj(master::cPartner()->Recordset()));
        tr2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tr2));
        auto* kod = tr2.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
        QTest::mouseClick(kod, Qt::LeftButton);
        QTest::keyClicks(kod, QStringLiteral("0042"));
        // Down moves the focus from the box into the grid without moving the row: the code picked
        // in the end is still 0042, not 0043.
        QTest::keyClick(kod, Qt::Key_Down);
        QTRY_VERIFY(tr2.grid()->view()->hasFocus());
        QTest::keyClick(tr2.grid()->view(), Qt::Key_Return);
        QTRY_VERIFY(!tr2.isVisible());
        QCOMPARE(tr2.partner(), QStringLiteral("0042"));
    }

    // The grid takes changes and new rows only with the partner rights; an
    // existing code is never edited, a new row's code comes from the
    // counter; every write asks first, and No leaves the table as it was.
    void browserGridEditing()
    {
        using M = QVariantMap;
        QVERIFY(f->partner(M{{"Partner", "0001"}, {"NazivFirme", "Aab"}, {"Mesto", "Bar"}}));
        QVERIFY(f->partner(M{{"Partner", "0007"}, {"NazivFirme", "Abc"}, {"Mesto", "Kotor"}}));
        QVERIFY(master::napraviCPartner());
        // Refuses every right. The check is replaced before the form loads, because loading is
        // what sets the grid's permissions.
        app::postaviProveruPrava([](const QString&, int) { return false; });
        {
            frmPartneriTr bezPrava;
            QVERIFY(bezPrava.ucitaj());
            QVERIFY(!bezPrava.grid()->allowUpdate());
            QVERIFY(!bezPrava.grid()->allowAddNew());
            bezPrava.close();
        }
        // Grants the one right named Partneri and refuses any other, so the form must ask for
        // exactly that name.
        app::postaviProveruPrava([](const QString& k, int) { return k == QLatin1String("Partneri"); });
        frmPartneriTr tr;
        QVERIFY(tr.ucitaj());
        DataGrid* g = tr.grid();
        QVERIFY(g->allowUpdate() && g->allowAddNew());
        const QString pitanje = QStringLiteral("Upis izmena u šifarnik poslovnih partnera");
        // Reads the name from the table, so the checks below can tell a written change from one
        // that is just displayed.
        auto naziv = [this](const char* sifra) {
            return f->jedan(QStringLiteral("SELECT NazivFirme FROM Partneri WHERE Partner = ?"), {QLatin1String(sifra)});
        };

        g->setCurrentRow(0);
        g->setCurrentColumn(0);
        // The call is made on the code column of an existing row and has to be refused: the cell
        // does not open and still shows 0001.
        g->editCurrentCell();
        QVERIFY(!g->isEditing());
        QCOMPARE(g->column(0)->text(), QStringLiteral("0001"));

        // The answer is queued before the step that asks, since the question comes up while the
        // row is being changed and would find no reply otherwise.
        f->messages.answer(MsgNo);
        QVERIFY(g->column(QStringLiteral("NazivFirme"))->setValue(QStringLiteral("Odbijen")));
        // Setting the value leaves it pending; moving to another row tries to write it and brings
        // up the question.
        g->setCurrentRow(1);
        QCOMPARE(f->messages.texts(), QStringList{pitanje});
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Šafarnik poslovnih partnera")});
        // The flag reports that something was changed even though the write was refused.
        QVERIFY(tr.bModifikovan);
        QCOMPARE(naziv("0001"), QStringLiteral("Aab"));
        // After No the grid must show the old name too, not just the table.
        QCOMPARE(g->viewModel()->index(0, 1).data().toString(), QStringLiteral("Aab"));

        f->messages.answer(MsgYes);
        QVERIFY(g->column(QStringLiteral("NazivFirme"))->setValue(QStringLiteral("Abc doo")));
        // The form now stands on 0007. commitRow writes the pending change without leaving the
        // row, and it asks as well.
        QVERIFY(g->commitRow());
        QCOMPARE(naziv("0007"), QStringLiteral("Abc doo"));

        // The counter starts after the highest code: 0008, not written.
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        g->editCurrentCell();
        // On the new row, one past the last, the code column does open for editing, unlike on an
        // existing row. It already holds 7 + 1 filled up to four characters.
        QVERIFY(g->isEditing());
        QCOMPARE(g->column(0)->text(), QStringLiteral("0008"));
        // Moving to the next column ends the editing of the code and keeps the proposed value.
        g->setCurrentColumn(1);
        QVERIFY(!g->isEditing());
        QVERIFY(g->column(1)->setValue(QStringLiteral("Novi")));
        f->messages.answer(MsgYes);
        // The new row is still pending here, so closing has to ask and, with Yes queued, write it.
        tr.close();
        // Three writes were attempted: the refused one, the change of 0007, and the new row at
        // closing.
        QCOMPARE(f->messages.texts().count(pitanje), 3);
        QCOMPARE(naziv("0008"), QStringLiteral("Novi"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Partneri")), QStringLiteral("3"));
        // The counter now stands at 8, the number the new row took.
        QCOMPARE(sifre::brojacPartnera(f->con(), false), 8);
    }

    // The name column takes the width the others leave, and the search boxes
    // and the leave button follow the columns when the window or a column
    // changes its width.
    void browserLayout()
    {
        QVERIFY(f->partner(QVariantMap{{"Partner", "0001"}, {"NazivFirme", "Aab"}}));
        QVERIFY(master::napraviCPartner());
        frmPartneriTr tr;
        QVERIFY(tr.ucitaj());
        tr.resize(900, 400);
        tr.show();
        // Lets the layout and resize events run; before that the widths are not final.
        QCoreApplication::processEvents();
        QHeaderView* h = tr.grid()->view()->horizontalHeader();
        // Checks the whole alignment at the current size and is called again after every change. A
        // failed check ends this lambda, not the test.
        auto provera = [&] {
            // Sum of all column widths except column 1, the name. What is left of the viewport
            // must be exactly the width of the name column.
            int ostale = 0;
            for (int i = 0; i < h->count(); ++i)
                if (i != 1)
                    ostale += h->sectionSize(i);
            QCOMPARE(h->sectionSize(1), tr.grid()->view()->viewport()->width() - ostale);
            for (int i = 0; i < 8; ++i) {
                auto* e = tr.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
                QCOMPARE(e->width(), h->sectionSize(i));
                // Box and grid have different parents, so their left edges are compared in screen
                // coordinates.
                QCOMPARE(e->mapToGlobal(QPoint(0, 0)).x(),
                         tr.grid()->view()->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(i), 0)).x());
            }
            QCOMPARE(tr.findChild<QPushButton*>(QStringLiteral("cmdIzlaz"))->width(), h->sectionSize(0));
        };
        provera();
        const int prije = h->sectionSize(1);
        tr.resize(1100, 400);
        QCoreApplication::processEvents();
        // The window grew from 900 to 1100, and all 200 pixels go to the name column.
        QCOMPARE(h->sectionSize(1), prije + 200);
        provera();
        // The user drags column 0 wider by 40: the name column has to give up the same amount, and
        // the boxes and the leave button have to follow.
        h->resizeSection(0, h->sectionSize(0) + 40);
        QCoreApplication::processEvents();
        provera();
        auto* novi = tr.findChild<QPushButton*>(QStringLiteral("cmdNew"));
        // QRect::right() is the last pixel inside, so 1 is added to get the edge. The button for a
        // new partner ends 24 pixels before the edge of its frame.
        QCOMPARE(novi->geometry().right() + 1, tr.findChild<QWidget*>(QStringLiteral("Frame1"))->width() - 24);

        // A search that sorts the list anew keeps the box being typed in.
        tr.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tr));
        auto* mesto = tr.findChild<QLineEdit*>(QStringLiteral("Text1_2"));
        mesto->setFocus();
        // Two keys on purpose: if the sorting started by the first one took the focus away, the
        // second letter would not reach the box.
        QTest::keyClicks(mesto, QStringLiteral("ba"));
        QVERIFY(mesto->hasFocus());
        QCOMPARE(mesto->text(), QStringLiteral("ba"));
        provera();
        tr.close();
    }

    // Approved orders (1 and 2) of the customer by number then date; the
    // code is bound, so an apostrophe is data.
    void ordersPicker()
    {
        // The code itself contains an apostrophe, so a filter put together as text would break on
        // it.
        QVERIFY(f->partner({{"Partner", "O'N"}, {"NazivFirme", "O'Neil"}}));
        // Number, document, partner, date and approval state. Rows 1 to 3 qualify; row 4 has state
        // 0, row 5 has state 3, and row 6 belongs to another customer. In these literals the
        // apostrophe is doubled for SQL.
        QStringList redovi = {
            "1, 'P-2', 'O''N', '2024-02-01', 1", "2, 'P-1', 'O''N', '2024-03-01', 2",
            "3, 'P-1', 'O''N', '2024-01-01', 1", "4, 'P-0', 'O''N', '2024-01-01', 0",
            "5, 'P-3', 'O''N', '2024-01-01', 3", "6, 'P-4', 'X', '2024-01-01', 1"};
        for (const QString& r : redovi)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner, Datum, Overa) VALUES (")
                               + r + u')'}));
        frmPorPart frm;
        QVERIFY(frm.ucitaj(QStringLiteral("O'N")));
        QStringList lista;
        for (frm.lista()->moveFirst(); !frm.lista()->eof(); frm.lista()->moveNext())
            lista << frm.lista()->value(QStringLiteral("Dokument")).toString() + u' '
                         + frm.lista()->value(QStringLiteral("Datum")).toDate().toString(Qt::ISODate);
        // The two P-1 orders come before P-2, the earlier date first, although they were inserted
        // in another order.
        QCOMPARE(lista, (QStringList{"P-1 2024-01-01", "P-1 2024-03-01", "P-2 2024-02-01"}));
        frm.lista()->moveLast();
        // Choosing takes the document number of the current row, here the last one.
        frm.izaberi();
        QCOMPARE(frm.sDokument, QStringLiteral("P-2"));

        frmPorPart prazan;
        // For a customer without approved orders ucitaj returns false and the answer stays empty,
        // so a caller can tell that there is nothing to show.
        QVERIFY(!prazan.ucitaj(QStringLiteral("NEMA")));
        QCOMPARE(prazan.sDokument, QString());
    }

    // Two ticked, one unticked: two rows added, one deleted; a row with
    // Aktivan off still counts as ticked and stays; rep codes are text.
    void repProgrammes()
    {
        QVERIFY(kategorije());
        // The reps 01 and 1 differ only as text. Rep 1 has a row of his own to show that saving
        // for 01 leaves him alone.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('01', 'Ana')"),
                           QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('1', 'Ivo')"),
                           QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES ('01', 10, 0)"),
                           QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES ('01', 20, 1)"),
                           QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES ('1', 20, 1)")}));
        frmPutniciArt frm;
        QVERIFY(frm.otvori());
        // No list exists until a valid rep is entered, and the presale button is disabled as well.
        QVERIFY(!frm.lista());
        QVERIFY(!frm.findChild<QPushButton*>(QStringLiteral("cmdPresale"))->isEnabled());
        auto* putnik = frm.findChild<QLineEdit*>(QStringLiteral("txtPutnik"));
        // 001 would equal 1 as a number, so it is refused only if codes are compared as text.
        putnik->setText(QStringLiteral("001"));
        QVERIFY(!frm.txtPutnik_Validate());
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra PRS"));
        putnik->setText(QStringLiteral("01"));
        QVERIFY(frm.txtPutnik_Validate());
        QCOMPARE(frm.lista()->recordCount(), 2);
        QVERIFY(!frm.findChild<DataGrid*>(QStringLiteral("grid"))->column(0)->isVisible());

        // The list of ticks is separate from the rep's own rows: it has every category of level 2,
        // with the ticks set for those the rep has.
        ado::Recordset* pr = frm.programi();
        QStringList tikovi;
        for (pr->moveFirst(); !pr->eof(); pr->moveNext())
            tikovi << pr->value(QStringLiteral("Kategorija")).toString() + u'=' + (pr->value(QStringLiteral("Aktivan")).toBool() ? u'1' : u'0');
        // Category 10 is ticked although its row has Aktivan 0, because the tick means that the
        // row exists.
        QCOMPARE(tikovi, (QStringList{"10=1", "20=1", "30=0", "40=0"}));
        for (pr->moveFirst(); !pr->eof(); pr->moveNext()) {
            const int k = pr->value(QStringLiteral("Kategorija")).toInt();
            // 10 is passed over and keeps its tick. For the others the condition gives 20 = off,
            // 30 = on and 40 = on.
            if (k != 10) {
                pr->setValue(QStringLiteral("Aktivan"), k != 20);
                QVERIFY(pr->update());
            }
        }
        frm.SnimiPrograme();
        // 20 was deleted, 30 and 40 were added as active, and 10 still has its 0, so a row that
        // stays ticked is not rewritten. The row 1|20 of the other rep is still there.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Putnik, Kategorija, Aktivan FROM PutniciArt ORDER BY Putnik, Kategorija")),
                 (QStringList{"01|10|0", "01|30|1", "01|40|1", "1|20|1"}));

        // A programme the rep has moves to its row; a new one can be added.
        auto* program = frm.findChild<QLineEdit*>(QStringLiteral("txtProgram"));
        // Text that is not a number must be refused with a message and not reach the integer
        // column.
        program->setText(QStringLiteral("abc"));
        QVERIFY(!frm.txtProgram_Validate());
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra Kategorije artikala"));
        program->setText(QStringLiteral("30"));
        QVERIFY(frm.txtProgram_Validate());
        // Rep 01 has had 30 since the save above, so the entry is valid but cannot be added twice;
        // the list moves to the existing row instead.
        QVERIFY(!frm.findChild<QPushButton*>(QStringLiteral("cmdDodaj"))->isEnabled());
        QCOMPARE(tekuci(frm.lista(), "Kategorija"), QStringLiteral("30"));
        putnik->setText(QStringLiteral("1"));
        QVERIFY(frm.txtPutnik_Validate());
        // The programme is still 30 but has to be validated again, because whether it can be added
        // depends on the rep, and rep 1 does not have it.
        QVERIFY(frm.txtProgram_Validate());
        QVERIFY(frm.findChild<QPushButton*>(QStringLiteral("cmdDodaj"))->isEnabled());
        frm.Dodaj();
        // Rep 1 had category 20 and now has 30 too.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PutniciArt WHERE Putnik = '1'")), QStringLiteral("2"));
    }

    void routeMap()
    {
        using M = QVariantMap;
        // 0001 and 0003 are customers and 0002 is a supplier only. The map holds 0001 already, so
        // each partner leads to a different outcome below.
        QVERIFY(f->partner(M{{"Partner", "0001"}, {"NazivFirme", "Kupac"}, {"Kupac", 1}}));
        QVERIFY(f->partner(M{{"Partner", "0002"}, {"NazivFirme", "Dobavljač"}, {"Kupac", 0}, {"Dobavljac", 1}}));
        QVERIFY(f->partner(M{{"Partner", "0003"}, {"NazivFirme", "Kupac 3"}, {"Kupac", 1}}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('01', 'Ana')"),
                           QStringLiteral("INSERT INTO Rute (Ruta, NazivRute) VALUES (5, 'Primorje')"),
                           QStringLiteral("INSERT INTO RutnaMapa (Putnik, Ruta, Partner) VALUES ('01', 5, '0001')")}));
        frmRutnaMapa frm;
        QVERIFY(frm.otvori());
        QVERIFY(!frm.lista());
        // The boxes are numbered and validated by the same index: 0 is the rep, 1 the route, 2 the
        // customer.
        auto text = [&frm](int i) { return frm.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); };
        text(0)->setText(QStringLiteral("01"));
        QVERIFY(frm.Text1_Validate(0));
        // A valid rep brings up the list of his rows, which did not exist before.
        QCOMPARE(frm.lista()->recordCount(), 1);
        text(1)->setText(QStringLiteral("x"));
        QVERIFY(!frm.Text1_Validate(1));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra Rute"));
        text(1)->setText(QStringLiteral("5"));
        QVERIFY(frm.Text1_Validate(1));
        text(2)->setText(QStringLiteral("0002"));
        // The partner exists, but not as a customer, so the code is refused just like an unknown
        // one.
        QVERIFY(!frm.Text1_Validate(2));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra Kupca"));
        text(2)->setText(QStringLiteral("0001"));
        QVERIFY(frm.Text1_Validate(2));
        // Rep 01, route 5 and partner 0001 are in the map already. The box is valid, and it is the
        // disabled button that prevents a duplicate.
        QVERIFY(!frm.findChild<QPushButton*>(QStringLiteral("cmdDodaj"))->isEnabled());
        text(2)->setText(QStringLiteral("0003"));
        QVERIFY(frm.Text1_Validate(2));
        // The same rep and route with another customer form a new combination, so adding is
        // allowed.
        QVERIFY(frm.findChild<QPushButton*>(QStringLiteral("cmdDodaj"))->isEnabled());
        frm.Dodaj();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Putnik, Ruta, Partner FROM RutnaMapa ORDER BY Partner")),
                 (QStringList{"01|5|0001", "01|5|0003"}));
        // After adding, the list stands on the new row, so the user sees what was entered.
        QCOMPARE(tekuci(frm.lista(), "Partner"), QStringLiteral("0003"));
    }
};

// The moc output for the class above has to be included after its definition, as the class is
// declared in a source file and not in a header.
VRK_TEST_MAIN(TstSifarniciPartnera)
#include "tst_sifarnicipartnera.moc"
