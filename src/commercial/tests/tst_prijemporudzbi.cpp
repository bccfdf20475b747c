// The presale form's opening over its settings and the receipt of the
// salesmen's orders from the web database, on both databases: the centre
// asked and kept, the list by "Sve porudžbe" and the salesman, missing
// tables, then each outcome of an order (copied, without lines, received
// before, invoiced before, still uploading, another centre) on both sides,
// and the receipt that stops early or fails half way.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleWebFixture.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "core/settings/SettingsFiles.h"
#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using commercial::frmPorudzbaPrs;

// Setup writes to two databases: f->con() is the presale side and f->web the web side, and glava()
// and linija() write to the web side unless given the presale connection. Cases that use the form
// prepare rows and settings first, open it with otvori(), queue the message answers, click through
// primi() and then compare both sides with web() and presale(). The upload cases drive
// PrijemPorudzbi directly, without the form.
class TstPrijemPorudzbi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleWebFixture> f;
    // A QPointer turns null by itself when the form is destroyed, so cleanup() can delete through
    // it whether or not the case got a form open.
    QPointer<frmPorudzbaPrs> forma;

    frmPorudzbaPrs* otvori() { return test::PresaleWebFixture::otvori(forma); }
    // Joins the order numbers the form's list holds, in list order. It walks a clone, which has a
    // position of its own, so the form's current record doesn't move. An empty list gives an empty
    // string.
    QString lista()
    {
        QStringList out;
        if (std::unique_ptr<ado::Recordset> k = forma->rs0->clone())
            for (k->moveFirst(); !k->eof(); k->moveNext())
                out << k->value(QStringLiteral("OrderID")).toString();
        return out.join(u',');
    }
    QString web(qint64 id) { return f->webRed(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = ?"), {id}); }
    // Starts from the head and counts the lines in a subquery, so an order without lines still
    // gives a row: 2002 in receiptOutcomes() reads "99|<null>|2002|0". An order with no head reads
    // "<nema>".
    QString presale(qint64 id)
    {
        return f->red(QStringLiteral("SELECT h.Status, h.Faktura, h.Dokument, (SELECT COUNT(*) FROM Porudzbe s WHERE "
                                     "s.OrderID = h.OrderID) FROM Porudzbe0 h WHERE h.OrderID = ?"),
                      {id});
    }
    // The click runs the receipt before it returns, so an answer to its question must be queued
    // beforehand, and the results can be compared directly afterwards.
    void primi() { QTest::mouseClick(forma->comPrenos, Qt::LeftButton); }

private slots:
    // These are global rows: QtTest repeats each test function, with its own data rows, once per
    // dialect, and init() picks the dialect up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmPorudzbaPrs::registruj(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // f is passed by reference and outlives the single case: cleanup() closes just the
        // windows, and the fixture is destroyed in cleanupTestCase(). A case that changes
        // something in the fixture's databases by hand should therefore undo it, as
        // failureOnALine() does with its index.
        QVERIFY(test::PresaleWebFixture::zaSlucaj(f, dialect));
    }
    void cleanup()
    {
        // Deleting null is harmless, which matters for the cases where the opening is refused. The
        // status windows are closed too, because receiptStopsEarly() checks that none exists and
        // would trip over one left by an earlier case.
        delete forma.data();
        test::PresaleWebFixture::zatvoriStatuse();
    }
    void cleanupTestCase()
    {
        f.reset();
        // Takes back the form registration made in initTestCase(), so it belongs after the last
        // case that opens the form.
        app::odjaviFormu(QStringLiteral("frmPorudzbaPrs"));
        ado::ProcedureRegistry::remove(QStringLiteral("Porudzbe0UpdateObjekatBP"));
    }

    // A centre not set is asked for, an empty answer leaves it unset and
    // it is asked again; a missing advance discount becomes 2.
    void openingSettings()
    {
        const QString sekcija = MojModul::DajPrefiksSekcije() + QStringLiteral("Presale");
        // Removing the local settings file is what makes the centre unset. The removal is itself
        // verified, so the fixture must have written that file before this point.
        QVERIFY(QFile::remove(app::localIniPath()));
        // An empty value stands for the missing discount here. The opening must both use 2 and
        // write it back, which is why the setting and the form's member are checked separately
        // below.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("RabatAvans"), QString());
        f->messages.answerText(QString());
        QVERIFY(otvori());
        // The messages are not cleared anywhere in this test, so the count of centre questions
        // runs on over the three openings: 1 after the empty answer, 2 after the answer 3, and
        // still 2 once the centre is kept.
        QCOMPARE(f->messages.texts().filter(QStringLiteral("Unesite centar za koji radite")).size(), 1);
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Presale"));
        QCOMPARE(forma->centar, QString());
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), sekcija, QStringLiteral("Centar")), QString());
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("RabatAvans")),
                 QStringLiteral("2"));
        QCOMPARE(forma->RabatAvans, Money::fromInt(2));
        // RabatAvans and AvansniRabat are separate members: the setting fills the first, while the
        // second is still zero after opening.
        QCOMPARE(forma->AvansniRabat, Money());
        QCOMPARE(forma->windowTitle(), QStringLiteral("Unos i štampa Porudžbenica od kupaca"));
        const QStringList natpisi{QStringLiteral("&Primi sa terena"), QStringLiteral("Porudžbe iz baze putnika"),
                                  QStringLiteral("Primljene Porudžbe"), QStringLiteral("Uporedi")};
        const QStringList opisi{
            QStringLiteral("Pročitaj web bazu podataka i prenesi sve porudžbe koje su napravili putnici"),
            QStringLiteral("Pogledaj porudžbe u bazi putnika"),
            QStringLiteral("Pogledaj porudžbe koje ste preuzeli u lokalnu bazu"),
            QStringLiteral("Uporedi primljene porudžbe i porudžbe koje su poslali putnici")};
        // Buttons, captions and tooltips are matched by index, so the three lists must stay in the
        // same order.
        const QList<QPushButton*> dugmad{forma->comPrenos, forma->cmdPregled[0], forma->cmdPregled[1], forma->cmdPregled[2]};
        for (int i = 0; i < dugmad.size(); ++i) {
            QCOMPARE(dugmad[i]->text(), natpisi[i]);
            QCOMPARE(dugmad[i]->toolTip(), opisi[i]);
        }
        QCOMPARE(forma->txtPrs->toolTip(), QStringLiteral("Filter za jednog presaler-a"));
        QVERIFY(forma->chkSve->toolTip().startsWith(QStringLiteral("Sve porudžbe tj. kompletan promet")));

        f->messages.answerText(QStringLiteral("3"));
        // A discount that is already set has to come through unchanged, decimals included, and not
        // be replaced by the default 2.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("RabatAvans"), QStringLiteral("3.5"));
        QVERIFY(otvori());
        QCOMPARE(f->messages.texts().filter(QStringLiteral("Unesite centar za koji radite")).size(), 2);
        QCOMPARE(forma->centar, QStringLiteral("3"));
        QCOMPARE(forma->RabatAvans, *Money::parse(QStringLiteral("3.5")));
        // No answer is queued for this third opening, since the centre 3 is expected to come from
        // the settings without a question.
        QVERIFY(otvori());
        QCOMPARE(f->messages.texts().filter(QStringLiteral("Unesite centar za koji radite")).size(), 2);
    }

    // The list follows "Sve porudžbe" and the salesman box as it is left.
    void listFilter_data()
    {
        // Of the four orders, 2001 has status 1, 2002 has 9, 2003 has 99 and 2004 has 2, so the
        // open list is 2001 and 2004. The salesman's name contains an apostrophe to show that it
        // doesn't break the list's statement. Blanks alone count as no filter, but a blank before
        // the name is kept, so " O'B" matches no order.
        QTest::addColumn<bool>("sve");
        QTest::addColumn<QString>("putnik");
        QTest::addColumn<QString>("lista");
        QTest::newRow("open ones") << false << "" << "2001,2004";
        QTest::newRow("all") << true << "" << "2001,2002,2003,2004";
        QTest::newRow("salesman, open") << false << "O'B" << "2004";
        QTest::newRow("salesman, all") << true << "O'B" << "2003,2004";
        QTest::newRow("blanks only") << false << "   " << "2001,2004";
        QTest::newRow("leading blank") << false << " O'B" << "";
    }
    void listFilter()
    {
        QFETCH(bool, sve);
        QFETCH(QString, putnik);
        QFETCH(QString, lista);
        // The list is read from the presale database, so the heads go there explicitly instead of
        // to the default web side.
        ado::Connection* prs = &f->con();
        QVERIFY(f->glava(2001, 1, prs) && f->glava(2002, 9, prs) && f->glava(2003, 99, prs, QStringLiteral("O'B"))
                && f->glava(2004, 2, prs, QStringLiteral("O'B")));
        QVERIFY(otvori());
        // A check box reacts only on its indicator and text, and the widget can be wider than
        // both. Clicking 4 pixels from the left at half height lands on the indicator, where the
        // widget's centre might miss it.
        if (sve)
            QTest::mouseClick(forma->chkSve, Qt::LeftButton, {}, QPoint(4, forma->chkSve->height() / 2));
        QCOMPARE(forma->chkSve->isChecked(), sve);
        // Typing alone doesn't finish the entry; Tab takes the focus out of the box. With an empty
        // value the box is never entered, so those rows check the list without any salesman input.
        if (!putnik.isEmpty()) {
            forma->txtPrs->setFocus();
            QTest::keyClicks(forma->txtPrs, putnik);
            QTest::keyClick(forma->txtPrs, Qt::Key_Tab);
        }
        // The fetched column lista hides the method of the same name, hence this->.
        QCOMPARE(this->lista(), lista);
    }

    // A presale database without the order tables: the table message, no
    // form, and nothing made there.
    void missingTables()
    {
        QFETCH_GLOBAL(int, dialect);
        std::unique_ptr<test::TestDatabase> prazna = test::TestDatabase::create(dialect);
        QVERIFY(prazna);
        // The opening finds the presale database through this setting, so it must point at the
        // empty database before otvori() is called.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"), prazna->spec());
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite iz maske za unos i "
                                "ponovo udjite."));
        QVERIFY(!db::catalogHasRelation(prazna->connection(), QStringLiteral("Porudzbe0"), db::RelationKind::Table));
        QVERIFY(!db::catalogHasRelation(prazna->connection(), QStringLiteral("Porudzbe"), db::RelationKind::Table));
    }

    // Any other failure of the list goes to the error report under the
    // opening's tag, and no form opens.
    void listStatementFails()
    {
        QFETCH_GLOBAL(int, dialect);
        std::unique_ptr<test::TestDatabase> baza = test::TestDatabase::create(dialect);
        QVERIFY(baza);
        // With the order heads and salesmen present, the opening gets past the missing-table
        // message that missingTables() covers, and the statement fails on a missing column of
        // Partneri instead.
        for (const db::TableDef& t : {db::templates::porudzbe0Table(), db::templates::putniciTable()})
            QVERIFY(db::createTableIfMissing(baza->connection(), t));
        // Partners without the tax number the list shows.
        QVERIFY(baza->connection().execute(
            QStringLiteral("CREATE TABLE Partneri (Partner VARCHAR(8), NazivFirme VARCHAR(60), Mesto VARCHAR(30))")));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"), baza->spec());
        QVERIFY(!otvori());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().last().contains(QLatin1String("<Porudzba.OtvoriDB>")));
        QVERIFY(f->messages.texts().last().contains(QLatin1String("Greska u pristupu podacima kod otvaranja Porudzba")));
    }

    // One receipt meets every kind of order of the centre.
    void receiptOutcomes()
    {
        // The centre is 2. Four web orders qualify with status 1: 2001, 2002, 2003 and 2004. Order
        // 1005 belongs to another centre, and 2006 already has status 2, the one a copied order is
        // given, so neither is counted or touched.
        ado::Connection* prs = &f->con();
        QVERIFY(f->glava(2001, 1) && f->linija(2001, 10, "2", "5") && f->linija(2001, 11, "3", "4"));
        QVERIFY(f->glava(2002, 1, nullptr, QStringLiteral("007"), QStringLiteral("0002")));
        // Received before with as many lines, and checked since.
        QVERIFY(f->glava(2003, 1) && f->linija(2003, 10, "1", "5"));
        QVERIFY(f->glava(2003, 3, prs) && f->linija(2003, 10, "1", "5", prs));
        // Received before with one line and invoiced; the device has two now.
        QVERIFY(f->glava(2004, 1) && f->linija(2004, 10, "1", "5") && f->linija(2004, 12, "4", "1"));
        QVERIFY(f->glava(2004, 9, prs, QStringLiteral("007"), QStringLiteral("0001"), QStringLiteral("F-77"))
                && f->linija(2004, 10, "1", "5", prs));
        QVERIFY(f->glava(1005, 1) && f->linija(1005, 10, "1", "5"));
        QVERIFY(f->glava(2006, 2) && f->linija(2006, 10, "1", "5"));
        // Gives the older head a location different from the default 01, so the checks at the end
        // can tell whether the receipt fills locations just in the heads it adds.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Porudzbe0 SET Objekat = '02' WHERE OrderID = 2003")));
        QVERIFY(otvori());
        // Cleared after the opening so that the receipt's question is the first message and the
        // invoice warning the second; the checks below rely on these positions.
        f->messages.clear();
        f->messages.answer(MsgYes);
        primi();

        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Prijem 4 Porudžbi u lokalnu bazu podataka"));
        // The low three bits of a message style hold its set of buttons, so masking with 7 leaves
        // out the icon bits before the comparison.
        QCOMPARE(f->messages.shown().first().style & 7, int(MsgYesNo));
        // The same warning goes to the message box and to the status window, differing only in the
        // capital of one word, which %1 leaves open: "Nego" in the box, "nego" in the window.
        const QString fakturisana = QStringLiteral(
            "Po porudžbi broj 2004 je već napravljena faktura br. F-77 u porudžbama sa terena se nalazi više stavki %1 "
            "što je prvobitno bilo preneto. Molim Vas uradite storno fakture, porudžba će biti obrisana iz lokalne baze i "
            "ponovo primljena sa terena!!!!");
        QCOMPARE(f->messages.texts().value(1), fakturisana.arg(QStringLiteral("Nego")));
        QCOMPARE(f->messages.shown().value(1).style & MsgCritical, int(MsgCritical));

        frmStatus* status = test::PresaleWebFixture::prozorStatusa();
        QVERIFY(status);
        QStringList redovi = status->redovi();
        // Blank rows of the status window are dropped, so the comparison covers the texts and
        // their order but not the spacing between them.
        redovi.removeAll(QString());
        QCOMPARE(redovi, (QStringList{
            QStringLiteral("Porudžba: 2001 kupac: 0001 stavki: 2"),
            QStringLiteral("Porudžba: 2002 kupac: 0002 NEMA stavki pa je poništena"),
            QStringLiteral("PORUDŽBA 2003 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene"),
            QStringLiteral("Porudžbi broj 2003 markirana kao prenete pošto ima isti broj stavki kao prethodno primljena"),
            QStringLiteral("PORUDŽBA 2004 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene"),
            fakturisana.arg(QStringLiteral("nego")),
            QStringLiteral("Porudžba: 2004 kupac: 0001 stavki: 2"),
        }));

        // remote status | presale status, invoice, number, lines
        const QList<std::tuple<qint64, QString, QString>> stanja{
            {2001, "2", "1|<null>|2001|2"},  {2002, "99", "99|<null>|2002|0"}, {2003, "4", "3|<null>|2003|1"},
            {2004, "2", "1|<null>|2004|2"}, {1005, "1", "<nema>"},            {2006, "2", "<nema>"},
        };
        // An equal line count leaves the presale copy alone: 2003 keeps status 3 and its one line,
        // and the web side gets 4. A different count replaces it: 2004 goes from one line to two,
        // returns to status 1 and loses its invoice number F-77. The empty 2002 ends as 99 on both
        // sides.
        for (const auto& [id, udaljeno, lokalno] : stanja) {
            QCOMPARE(web(id), udaljeno);
            QCOMPARE(presale(id), lokalno);
        }
        QCOMPARE(f->red(QStringLiteral("SELECT Sifra, Kolicina, Poruceno, Cijena FROM Porudzbe WHERE OrderID = 2001 AND "
                                       "Sifra = 11")),
                 QStringLiteral("11|3.00|3.00|4.00"));
        QCOMPARE(f->red(QStringLiteral("SELECT Partner, Putnik, Datum, Valuta FROM Porudzbe0 WHERE OrderID = 2001")),
                 QStringLiteral("0001|007|%1|%2")
                     .arg(QDate::currentDate().toString(Qt::ISODate), QDate::currentDate().addDays(7).toString(Qt::ISODate)));
        // The new heads got the default location, the older one kept its own;
        // the list shows them.
        QCOMPARE(f->red(QStringLiteral("SELECT Objekat FROM Porudzbe0 WHERE OrderID = 2001")), QStringLiteral("01"));
        QCOMPARE(f->red(QStringLiteral("SELECT Objekat FROM Porudzbe0 WHERE OrderID = 2003")), QStringLiteral("02"));
        // Order 2002 was received too, but its status 99 keeps it out of the open list, while 2003
        // with status 3 belongs there.
        QCOMPARE(lista(), QStringLiteral("2001,2003,2004"));
    }

    // Nothing new, a No, or no web database: nothing is read or written.
    void receiptStopsEarly_data()
    {
        QTest::addColumn<QString>("slucaj");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("udaljeno");
        QTest::newRow("nothing new") << "drugi centar" << "Nema novih porudžbi" << "" << "1";
        QTest::newRow("answered No") << "ne" << "" << "Prijem 1 Porudžbi u lokalnu bazu podataka" << "1";
        QTest::newRow("web unreachable") << "nema baze" << "" << "Nije moguće uspostaviti konekciju sa WebBazom podataka"
                                         << "1";
        // Order 2001 starts with the digits 20 but is not an order of centre 20, so comparing the
        // beginning of the number as text would be wrong.
        QTest::newRow("centre of two") << "dva" << "Nema novih porudžbi" << "" << "1";
    }
    void receiptStopsEarly()
    {
        QFETCH(QString, slucaj);
        QFETCH(QString, panel);
        QFETCH(QString, poruka);
        QFETCH(QString, udaljeno);
        const qint64 id = slucaj == QLatin1String("drugi centar") ? 1001 : 2001;
        QVERIFY(f->glava(id, 1) && f->linija(id, 10, "1", "5"));
        // The centre is read when the form opens, so it has to be changed before otvori().
        if (slucaj == QLatin1String("dva"))
            f->podesi(QStringLiteral("20"));
        QVERIFY(otvori());
        f->panel.tekst.clear();
        // Set after the opening, so the form is already up and the receipt is what meets the
        // failure. SQLite creates a missing file but not a missing folder, so the path through
        // "nema" cannot be opened.
        if (slucaj == QLatin1String("nema baze"))
            app::WebKonekcija() = QStringLiteral("Provider=SQLITE;Data Source=%1/nema/web.db").arg(f->home.path());
        f->messages.clear();
        // Only the question is answered; no answer waits for a later case.
        if (slucaj == QLatin1String("ne"))
            f->messages.answer(MsgNo);
        primi();
        QCOMPARE(f->panel.tekst, panel);
        // value(0) gives an empty string when no message was shown, which lets the rows without a
        // message use the same comparison; the size check then rules out extra messages.
        QCOMPARE(f->messages.texts().value(0), poruka);
        QCOMPARE(f->messages.texts().size(), poruka.isEmpty() ? 0 : 1);
        QVERIFY(!test::PresaleWebFixture::prozorStatusa());
        QCOMPARE(web(id), udaljeno);
        QCOMPARE(presale(id), QStringLiteral("<nema>"));
    }

    // An order whose lines are still arriving while the receipt reads stays
    // new on the device's side and leaves nothing in the presale database;
    // quantities within 1 of the summary count as arrived.
    void uploadStillRunning_data()
    {
        QTest::addColumn<QString>("promena");   // what the device writes after the summary
        QTest::addColumn<QString>("udaljeno");
        QTest::addColumn<QString>("lokalno");
        QTest::addColumn<QString>("poruka");
        // The summary is 6 + 5.2 = 11.2. Changing the second line to 4.4 gives 10.4, which is 0.8
        // less and accepted; changing it to 4 gives 10, which is 1.2 less and postponed. The added
        // line has quantity 0, so the sum still agrees and the line count alone reveals it.
        QTest::newRow("10.4 against 11.2") << "UPDATE Porudzbe SET Kolicina = 4.4 WHERE Sifra = 11" << "2"
                                           << "1|<null>|2001|2" << "Porudžba: 2001 kupac: 0001 stavki: 2";
        QTest::newRow("10 against 11") << "UPDATE Porudzbe SET Kolicina = 4 WHERE Sifra = 11" << "1" << "<nema>"
                                       << "Porudžba: 2001 nije pravilno preneta, pokusajte malo kasnije mozda se upravo "
                                          "sada prenosi na server...";
        QTest::newRow("a line more") << "INSERT INTO Porudzbe (OrderID, Sifra, Kolicina) VALUES (2001, 12, 0)" << "1"
                                     << "<nema>"
                                     << "Porudžba: 2001 nije pravilno preneta, ne poklapa se broj stavki pokusajte malo "
                                        "kasnije mozda se upravo sada prenosi na server...";
    }
    void uploadStillRunning()
    {
        QFETCH(QString, promena);
        QFETCH(QString, udaljeno);
        QFETCH(QString, lokalno);
        QFETCH(QString, poruka);
        QVERIFY(f->glava(2001, 1) && f->linija(2001, 10, "6", "1") && f->linija(2001, 11, "5.2", "1"));
        // The device's summary at first: 11.2.
        commercial::PrijemPorudzbi prijem(f->con(), f->web->connection(), QStringLiteral("2"));
        // The hook runs between reading the summary and reading the lines, which imitates a device
        // writing at that moment. A failed QVERIFY inside the lambda marks the test as failed but
        // leaves just the lambda, so the receipt carries on.
        prijem.posleZbira = [&] { QVERIFY(f->web->connection().execute(promena)); };
        QStringList poruke;
        // primi() returns true even when the order is postponed: an unfinished upload is an
        // expected outcome that is told through the callback, not an error.
        QVERIFY(prijem.primi([&](const QString& t) { poruke << t; }));
        QCOMPARE(poruke, QStringList{poruka});
        QCOMPARE(web(2001), udaljeno);
        QCOMPARE(presale(2001), lokalno);
        QCOMPARE(prijem.dodato(), udaljeno == QLatin1String("2") ? 1 : 0);
    }

    // An order without lines when the summary is read but with one when the
    // lines are is still arriving, not empty: it stays new and nothing is
    // copied.
    void linesAfterAnEmptySummary()
    {
        QVERIFY(f->glava(2001, 1));
        commercial::PrijemPorudzbi prijem(f->con(), f->web->connection(), QStringLiteral("2"));
        // Without this line the order would be cancelled with status 99, as 2002 is in
        // receiptOutcomes(). The line that turns up after the summary must prevent that, since
        // cancelling would lose an order still on its way.
        prijem.posleZbira = [&] {
            QVERIFY(f->web->connection().execute(
                QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina) VALUES (2001, 10, 1)")));
        };
        QStringList poruke;
        QVERIFY(prijem.primi([&](const QString& t) { poruke << t; }));
        QCOMPARE(poruke, QStringList{QStringLiteral("Porudžba: 2001 nije pravilno preneta, ne poklapa se broj "
                                                    "stavki pokusajte malo kasnije mozda se upravo sada prenosi na "
                                                    "server...")});
        QCOMPARE(web(2001), QStringLiteral("1"));
        QCOMPARE(presale(2001), QStringLiteral("<nema>"));
        QCOMPARE(prijem.dodato(), 0);
    }

    // A statement that fails on an order's third line: that order leaves
    // nothing and stays new, the one before it stays received, the error
    // is reported and the receipt ends there.
    void failureOnALine()
    {
        // The index exists on the presale side alone, so the web database accepts item 11 twice in
        // order 2002 and the copy fails on the second one, after the head and two lines have been
        // handled.
        QVERIFY(f->con().execute(QStringLiteral("CREATE UNIQUE INDEX Porudzbe_Proba ON Porudzbe (OrderID, Sifra)")));
        QVERIFY(f->glava(2001, 1) && f->linija(2001, 10, "1", "5"));
        QVERIFY(f->glava(2002, 1) && f->linija(2002, 10, "1", "5") && f->linija(2002, 11, "1", "5")
                && f->linija(2002, 11, "2", "5"));
        QVERIFY(f->glava(2003, 1) && f->linija(2003, 10, "1", "5"));
        QVERIFY(otvori());
        f->messages.clear();
        f->messages.answer(MsgYes);
        primi();
        // Dropped before the comparisons, because a failed one leaves the function at once and the
        // index would stay behind for the cases that follow.
        QVERIFY(f->con().execute(QStringLiteral("DROP INDEX Porudzbe_Proba")));
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().filter(QStringLiteral("PrijemSaWeba")).size() == 1);
        QCOMPARE(web(2001), QStringLiteral("2"));
        // Each order is kept or undone on its own: 2001 stays copied with status 2 on the web
        // side, 2002 loses even its head, and 2003, which has nothing wrong with it, is still new
        // because the receipt had ended.
        QCOMPARE(presale(2001), QStringLiteral("1|<null>|2001|1"));
        QCOMPARE(web(2002), QStringLiteral("1"));
        QCOMPARE(presale(2002), QStringLiteral("<nema>"));
        QCOMPARE(web(2003), QStringLiteral("1"));
        QCOMPARE(presale(2003), QStringLiteral("<nema>"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here, after the class.
VRK_TEST_MAIN(TstPrijemPorudzbi)
#include "tst_prijemporudzbi.moc"
