// The presale form's other pages on both databases: the day views of the
// two sides against the order editor's totals, the customer page, the
// day's overviews by centre and salesman, and the reconciliation of the
// received orders with the web database, with its marks and deletions.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleWebFixture.h"

#include "commercial/editor/ZbirPorudzbe.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "core/settings/SettingsFiles.h"
#include "db/ErrorReport.h"
#include "db/SqlNames.h"
#include "db/Vrednosti.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using commercial::frmPorudzbaPrs;

// Drives the presale form against a pair of databases, the presale one behind f->con() and the web
// one behind f->web, for each dialect row. A test writes orders to one or both sides, opens the
// form, clicks its tabs and buttons as a user would, then compares grid rows, footers, messages
// and stored rows. The fixture is shared by the cases until cleanupTestCase, while the form is
// deleted after every case. Orders must be written before the page that reads them is shown, and
// message answers must be queued before the click that asks for them.
class TstPregledPorudzbi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleWebFixture> f;
    // The pointer turns null when the form is destroyed by other means, so cleanup can delete
    // whatever it still holds without deleting twice.
    QPointer<frmPorudzbaPrs> forma;

    frmPorudzbaPrs* otvori() { return test::PresaleWebFixture::otvori(forma); }
    void jezicak(const QString& kljuc)
    {
        // Tabs are found by their data key, not by caption or position, so reordering them does
        // not disturb the tests. A key that matches no tab clicks nothing, and the failure then
        // shows only in the later comparisons.
        for (int i = 0; i < forma->tbsOpcije->count(); ++i)
            if (forma->tbsOpcije->tabData(i).toString() == kljuc)
                QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(i).center());
    }
    // A button of the overview page, as the user reaches it: the page first.
    void pregled(int i)
    {
        // Going to the page runs the received overview by itself, so the button's own result
        // replaces that one. When the page is already open the tab is not clicked again, and what
        // the page shows before the button press stays as the previous step left it.
        if (tekuciJezicak() != QLatin1String("pregled"))
            jezicak(QStringLiteral("pregled"));
        QTest::mouseClick(forma->cmdPregled[i], Qt::LeftButton);
    }
    QString tekuciJezicak() const { return forma->tbsOpcije->tabData(forma->tbsOpcije->currentIndex()).toString(); }
    // The rows of grid2 by a field, and the footers of positions 0, 6 and 7.
    QString redovi(const QString& polje = QStringLiteral("OrderID"))
    {
        QStringList out;
        // No recordset gives "<nema>", while a recordset without rows gives an empty string, so
        // the two states cannot be confused in a comparison.
        if (!forma->rsPregled)
            return QStringLiteral("<nema>");
        // Walking a clone leaves the current row of the recordset behind the grid where it was.
        if (std::unique_ptr<ado::Recordset> k = forma->rsPregled->clone())
            for (k->moveFirst(); !k->eof(); k->moveNext())
            {
                const QVariant v = k->value(polje);
                // Amounts are cut to a fixed two decimals, so -0.51 and 50.00 read alike on every
                // dialect; a null is no Money and goes through NzTekst, which is how the empty
                // entries in "2,1,,," arise.
                out << (v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : MojModul::NzTekst(v));
            }
        return out.join(u',');
    }
    QString podnozja()
    {
        return QStringList{forma->grid2->column(0)->footerText(), forma->grid2->column(6)->footerText(),
                           forma->grid2->column(7)->footerText()}
            .join(u'|');
    }
    // A day view's row of an order, its amounts to 4 decimals.
    static QString dan(ado::Connection& c, const QString& pogled, qint64 id)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT * FROM %1 WHERE OrderID = ?").arg(pogled), c, ado::CursorType::Static,
                     ado::LockType::ReadOnly, {id})
            || rs.eof())
            return QStringLiteral("<nema>");
        QStringList out;
        for (const char* k : {"NazivFirme", "Partner", "OrderID", "Putnik", "Stavki"})
            out << MojModul::NzTekst(rs.value(QLatin1String(k)));
        for (const char* k : {"Iznos", "IznosBez", "Porez"})
            out << MojModul::NzIznos(rs.value(QLatin1String(k))).toString(4);
        // Only the web view has a tenth field, its Status, so the text for KupciZaDan ends with
        // one part more than that for KupciZaDanPoruceno.
        if (rs.fields().count() > 9)
            out << MojModul::NzTekst(rs.value(QStringLiteral("Status")));
        return out.join(u'|');
    }
    QString web(qint64 id) { return f->webRed(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = ?"), {id}); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The server setting is tested before the fixture is built, so a machine without
        // PostgreSQL skips these cases instead of failing in the setup.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The holder itself is handed over because the fixture outlives a single case; changes a
        // test makes to the databases therefore matter to the cases that follow.
        QVERIFY(test::PresaleWebFixture::zaSlucaj(f, dialect));
    }
    // The form goes before the fixture whose connections it works on. Deleting a null pointer is
    // allowed, so cases that never opened a form need nothing special.
    void cleanup() { delete forma.data(); }
    void cleanupTestCase() { f.reset(); }

    // Both day views total an order as its editor does, to the cent: both
    // discounts, each line to 4 decimals, the VAT per rate; the received
    // side values what the customer ordered, the device's side what it sent.
    void dayViewsTotalAsTheEditor()
    {
        ado::Connection* prs = &f->con();
        // The same rows go to both databases, so one expected text serves both views. At 21 %, the
        // first line is 3 x 1.15 = 3.45 less 10 + 5 %, or 2.9325, and the second is 7 x 0.333 =
        // 2.3310; their sum 5.2635 gives VAT of 1.105335, which becomes 1.11. Rounding the VAT per
        // line would give 0.62 + 0.49, the same here, but the rule is one rounding per rate.
        for (ado::Connection* c : {prs, &f->web->connection()}) {
            QVERIFY(f->glava(2001, 1, c));
            QVERIFY(f->linija(2001, 10, "3", "1.15", c, "10", "21", "5"));
            QVERIFY(f->linija(2001, 11, "7", "0.333", c, "0", "21"));
            QVERIFY(f->linija(2001, 12, "2", "2.5", c, "2.5", "7"));
            // This line names no discounts at all, unlike the three above; the expected text still
            // counts it among the 4 lines.
            QVERIFY(c->execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Stopa) "
                                              "VALUES (2001, 13, 1, 1, 9.99, 7)")));
            // An order without lines must still appear in the day view, with 0 lines and zero
            // amounts, rather than drop out of it.
            QVERIFY(f->glava(2002, 99, c));
        }
        // The expected amounts come from the editor's own total, so the views are held to that
        // calculation and not to figures typed in here.
        const std::optional<commercial::ZbirPorudzbe> z = commercial::zbirPresale(*prs, 2001);
        QVERIFY(z);
        const QString ocekivano = QStringLiteral("abc prodaja|0001|2001|007|4|%1|%2|%3")
                                      .arg(z->vrednost.toString(4), z->osnovica.toString(4), z->porez.toString(4));
        // Amounts are compared to 4 decimals, so a VAT already rounded to the cent has to end in
        // 00.
        QCOMPARE(z->porez.toString(4).right(2), QStringLiteral("00"));
        QCOMPARE(dan(*prs, QStringLiteral("KupciZaDanPoruceno"), 2001), ocekivano);
        QCOMPARE(dan(f->web->connection(), QStringLiteral("KupciZaDan"), 2001), ocekivano + QStringLiteral("|1"));
        QCOMPARE(dan(*prs, QStringLiteral("KupciZaDanPoruceno"), 2002), QStringLiteral("abc prodaja|0001|2002|007|0|0.0000|0.0000|0.0000"));
        // The check lowers what is delivered, not what was ordered.
        QVERIFY(prs->execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = 0 WHERE OrderID = 2001")));
        QCOMPARE(dan(*prs, QStringLiteral("KupciZaDanPoruceno"), 2001), ocekivano);
        // The first ten characters are the ISO date; a time part, if the dialect returns one, is
        // left out of the comparison.
        QCOMPARE(f->red(QStringLiteral("SELECT Datum FROM KupciZaDanPoruceno WHERE OrderID = 2001")).left(10),
                 QDate::currentDate().toString(Qt::ISODate));
    }

    // The customer page: the ledger's totals on the customers' account,
    // the balance red only above the limit.
    void customerPage_data()
    {
        QTest::addColumn<QString>("duguje");
        QTest::addColumn<QString>("potrazuje");
        QTest::addColumn<QString>("stanje");
        QTest::addColumn<bool>("crveno");
        QTest::newRow("above the limit") << "1500" << "400" << "1100" << true;
        // The balance equals the limit exactly, 1500 - 500 = 1000, and must stay black: the
        // comparison is strictly greater.
        QTest::newRow("at the limit") << "1500" << "500" << "1000" << false;
        QTest::newRow("no entries") << "" << "" << "0" << false;
    }
    void customerPage()
    {
        QFETCH(QString, duguje);
        QFETCH(QString, potrazuje);
        QFETCH(QString, stanje);
        QFETCH(bool, crveno);
        // Limit is a keyword in SQL, so the column name has to be quoted in the way of the
        // connection's dialect.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Partneri SET %1 = 1000 WHERE Partner = '0001'")
                                     .arg(db::quoteName(QStringLiteral("Limit"), f->con().dialect()))));
        master::oslobodiCPartner();
        // The debit and the credit are two separate postings a month apart, so the page has to sum
        // the entries to reach the balance: 1500 - 400 = 1100. The row without amounts posts
        // nothing and expects a balance of 0.
        if (!duguje.isEmpty())
            QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 5), QDate(2024, 1, 5), qPrintable(duguje), "0")
                    && f->promet(QStringLiteral("0001"), QDate(2024, 2, 5), QDate(2024, 2, 5), "0", qPrintable(potrazuje)));
        QVERIFY(f->glava(2001, 1, &f->con()));
        QVERIFY(otvori());
        jezicak(QStringLiteral("kupac"));
        auto iznos = [](const QString& t) { return VbFormat::money(*Money::parse(t), QStringLiteral("#,##0.00")); };
        QCOMPARE(forma->txtStanje[2]->text(), iznos(stanje));
        QCOMPARE(forma->txtStanje[3]->text(), iznos(QStringLiteral("1000")));
        if (!duguje.isEmpty()) {
            QCOMPARE(forma->txtStanje[0]->text(), iznos(duguje));
            QCOMPARE(forma->txtStanje[1]->text(), iznos(potrazuje));
        }
        QCOMPARE(forma->txtStanje[2]->palette().color(QPalette::Text), crveno ? QColor(Qt::red) : QColor(Qt::black));
        QCOMPARE(forma->Label2[4]->text(), QStringLiteral("abc prodaja - Bar"));
    }

    // The day's overviews: the received one of every centre, the web one of
    // this workstation's centre only, both by the salesman typed.
    void overviews_data()
    {
        QTest::addColumn<QString>("centar");
        QTest::addColumn<QString>("putnik");
        QTest::addColumn<int>("dugme");     // -1: the tab "pregled"
        QTest::addColumn<QString>("redovi");
        QTest::addColumn<QString>("zbirovi");  // Iznos|IznosBez
        // Order 2001 is 2 x 10 without VAT, 20.00, and 3002 is 10 plus 21 %, 12.10: together 32.10
        // with VAT and 30.00 without.
        QTest::newRow("received, by the tab") << "2" << "" << -1 << "2001,3002" << "32.10|30.00";
        QTest::newRow("received, button") << "2" << "" << 1 << "2001,3002" << "32.10|30.00";
        // On the web side 2001 gives 20.00 and 2004 gives 30 plus 10 %, 33.00, so 53.00 and 50.00.
        // Order 3002 is there too but is left out for centre 2.
        QTest::newRow("web of the centre") << "2" << "" << 0 << "2001,2004" << "53.00|50.00";
        // The apostrophe in the name checks that the typed salesman cannot break the query's text.
        QTest::newRow("web, salesman") << "2" << "O'B" << 0 << "2004" << "33.00|30.00";
        // Order 2004 of this salesman exists only in the web database, so the received overview
        // finds nothing.
        QTest::newRow("received, salesman") << "2" << "O'B" << 1 << "" << "0|0";
        QTest::newRow("blanks are no filter") << "2" << "  " << 0 << "2001,2004" << "53.00|50.00";
        QTest::newRow("no centre") << "" << "" << 0 << "" << "0|0";
    }
    void overviews()
    {
        QFETCH(QString, centar);
        QFETCH(QString, putnik);
        QFETCH(int, dugme);
        QFETCH(QString, redovi);
        QFETCH(QString, zbirovi);
        ado::Connection* prs = &f->con();
        ado::Connection* w = &f->web->connection();
        QVERIFY(f->glava(2001, 1, prs) && f->linija(2001, 10, "2", "10", prs, "0", "0"));
        QVERIFY(f->glava(3002, 1, prs) && f->linija(3002, 10, "1", "10", prs, "0", "21"));
        // Yesterday's order appears in no expected list: the overview is limited to the current
        // day.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Datum, Putnik, Status) VALUES "
                                                "(2003, ?, '007', 1)"),
                                 {QDate::currentDate().addDays(-1)}));
        // The line has a quantity and a price but no ordered quantity. It must not add to the
        // received totals, which stay at 30.00 without VAT.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Cijena) VALUES "
                                                "(2001, 11, 1, 1)")));
        QVERIFY(f->glava(2001, 2, w) && f->linija(2001, 10, "2", "10", w, "0", "0"));
        QVERIFY(f->glava(3002, 2, w) && f->linija(3002, 10, "1", "10", w));
        QVERIFY(f->glava(2004, 1, w, QStringLiteral("O'B")) && f->linija(2004, 10, "3", "10", w, "0", "10"));
        if (centar.isEmpty()) {
            // No centre set, and none given when asked.
            QVERIFY(QFile::remove(app::localIniPath()));
            // The empty answer has to be queued before the form opens, since opening it asks for
            // the centre.
            f->messages.answerText(QString());
        }
        QVERIFY(otvori());
        QCOMPARE(forma->centar, centar);
        // The desk's line without an ordered quantity gets 0 first.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Porudzbe SET Poruceno = NULL WHERE Sifra = 11")));
        // Tab leaves the field after typing, as a user would, before any overview is asked for.
        forma->txtPrs->setFocus();
        QTest::keyClicks(forma->txtPrs, putnik);
        QTest::keyClick(forma->txtPrs, Qt::Key_Tab);
        if (dugme < 0)
            jezicak(QStringLiteral("pregled"));
        else
            pregled(dugme);
        // The fetched column named redovi hides the method of the same name, hence the explicit
        // this.
        QCOMPARE(this->redovi(), redovi);
        const QStringList z = zbirovi.split(u'|');
        // The expected number of orders is the commas in the list plus one, so "2001,3002" gives
        // 2; the empty list is taken apart because it would otherwise count as 1.
        QCOMPARE(podnozja(), QStringLiteral("Broj porudzbi: %1|%2|%3")
                                 .arg(redovi.isEmpty() ? 0 : redovi.count(u',') + 1)
                                 .arg(VbFormat::money(*Money::parse(z[0]), QStringLiteral("0.00")),
                                      VbFormat::money(*Money::parse(z[1]), QStringLiteral("0.00"))));
        // Showing the page ran the received overview, which fills them.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE Poruceno IS NULL")), QStringLiteral("0"));
        // Checked after the overview has filled the grid, so the column layout must hold for the
        // data now shown.
        QCOMPARE(forma->grid2->column(0)->width(), 3400);
        QCOMPARE(forma->grid2->column(6)->numberFormat(), QStringLiteral("0.00"));
    }

    // The reconciliation lists what did not arrive or arrived otherwise,
    // sends missing orders anew, and replaces a wrong copy when asked,
    // never an invoiced one.
    void reconciliation()
    {
        ado::Connection* prs = &f->con();
        ado::Connection* w = &f->web->connection();
        // Writes one order to the web side and, unless primljeno is null, a received copy with its
        // own price. With one piece and no discount or VAT the price is the order's total. An
        // invoice number also gives the received header status 9 instead of 1.
        auto par = [&](qint64 id, const QVariant& status, const char* poslato, const char* primljeno,
                       const QString& faktura = QString()) {
            bool ok = f->glava(id, status, w) && f->linija(id, 10, "1", poslato, w, "0", "0");
            if (primljeno)
                ok = ok && f->glava(id, faktura.isEmpty() ? 1 : 9, prs, QStringLiteral("007"), QStringLiteral("0001"), faktura)
                     && f->linija(id, 10, "1", primljeno, prs, "0", "0");
            return ok;
        };
        // The seven orders each take a different path: 2001 and 2002 never arrived, 2003 differs
        // by 0.50 and passes, 2004 and 2005 differ by 0.51 and 1.00 and are asked about, 2006
        // differs but is invoiced, and 3007 is missing but lies outside centre 2.
        QVERIFY(par(2001, 2, "50", nullptr));
        QVERIFY(par(2002, 1, "60", nullptr));
        QVERIFY(par(2003, 2, "100", "100.50"));
        QVERIFY(par(2004, 2, "100", "100.51"));
        QVERIFY(par(2005, 2, "100", "101"));
        QVERIFY(par(2006, 2, "100", "90", QStringLiteral("F-9")));
        QVERIFY(par(3007, 2, "70", nullptr));
        QVERIFY(otvori());
        f->messages.clear();
        // Answers are used in the order of the questions: Yes goes to 2004, No to 2005. Order 2006
        // only brings a notice, so two answers are enough.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        pregled(2);

        QCOMPARE(f->messages.texts(), (QStringList{
            QStringLiteral("Porudzba 2004 nije ispravno preneta tj. razlikuju se iznosi. Želite li da označim ovu porudžbu "
                           "za ponovni prenos?"),
            QStringLiteral("Porudzba 2005 nije ispravno preneta tj. razlikuju se iznosi. Želite li da označim ovu porudžbu "
                           "za ponovni prenos?"),
            commercial::porukaFakturisane(QStringLiteral("2006"), QStringLiteral("F-9")),
        }));
        QCOMPARE(f->messages.shown().value(0).style, int(MsgYesNo | MsgQuestion));
        // Only the critical flag is compared, so other bits of the style do not matter here,
        // whereas the question's style must match exactly.
        QCOMPARE(f->messages.shown().value(2).style & MsgCritical, int(MsgCritical));
        QCOMPARE(redovi(QStringLiteral("Ok")), QStringLiteral("NIJE PRENETA,NIJE PRENETA,RAZLIKA,RAZLIKA,RAZLIKA"));
        QCOMPARE(redovi(), QStringLiteral("2001,2002,2004,2005,2006"));
        // The difference is sent minus received: 100 - 100.51 = -0.51, and for 2006 100 - 90 =
        // 10.00. A missing order counts as received 0, so its whole amount is the difference.
        QCOMPARE(redovi(QStringLiteral("Razlika")), QStringLiteral("50.00,60.00,-0.51,-1.00,10.00"));
        QCOMPARE(redovi(QStringLiteral("IznosPr")), QStringLiteral("0.00,0.00,100.51,101.00,90.00"));
        // The status is filled for missing orders only, and shows what the web held before the
        // run: 2001 is listed with 2 although its web row is set to 1.
        QCOMPARE(redovi(QStringLiteral("Status")), QStringLiteral("2,1,,,"));
        QCOMPARE(redovi(QStringLiteral("NazivFirme")), QStringLiteral("abc prodaja,abc prodaja,abc prodaja,abc prodaja,abc prodaja"));
        // web status, presale lines
        const QList<std::tuple<qint64, QString, QString>> stanja{
            {2001, "1", "0"}, {2002, "1", "0"}, {2003, "2", "1"}, {2004, "1", "0"},
            {2005, "2", "1"}, {2006, "2", "1"}, {3007, "2", "0"},
        };
        // A web status of 1 marks an order to be sent again. Order 2004 gets it and loses its
        // received lines; 2005, refused, and 2006, invoiced, keep both sides, and 3007 is not
        // touched.
        for (const auto& [id, udaljeno, stavki] : stanja) {
            QCOMPARE(web(id), udaljeno);
            QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE OrderID = ?"), {id}), stavki);
        }
        // Replacing a copy removes its header as well as its lines, so the repeated transfer does
        // not meet an old header.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Porudzbe0 WHERE OrderID = 2004")), QStringLiteral("0"));
        QCOMPARE(f->red(QStringLiteral("SELECT Faktura FROM Porudzbe0 WHERE OrderID = 2006")), QStringLiteral("F-9"));
    }

    // An overview that cannot be read is written to the error log only;
    // the page keeps what it showed.
    void overviewErrorIsLoggedOnly()
    {
        QVERIFY(f->glava(2001, 1, &f->con()) && f->linija(2001, 10, "1", "5", &f->con()));
        QVERIFY(otvori());
        jezicak(QStringLiteral("pregled"));
        // The address is remembered to prove later that the page still holds the very same
        // recordset, not an equal one read again.
        ado::Recordset* bio = forma->rsPregled.get();
        QVERIFY(bio);
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW KupciZaDanPoruceno")));
        f->messages.clear();
        pregled(1);
        // The view is made again before the first comparison, because a failed comparison leaves
        // the function at once and the shared database would go without the view into the next
        // cases.
        QVERIFY(db::templates::kreirajKupciZaDan(f->con(), false));
        QCOMPARE(f->messages.texts(), QStringList());
        QCOMPARE(forma->rsPregled.get(), bio);
        QCOMPARE(podnozja().section(u'|', 0, 0), QStringLiteral("Broj porudzbi: 1"));
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Proc:PregldePor"));
    }

    // A day whose orders all arrived, or that has none, says so.
    void reconciliationAllArrived()
    {
        QVERIFY(otvori());
        f->messages.clear();
        pregled(2);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Sve porudžbe su pravilno prenete")});
        // The list is replaced by an empty recordset rather than removed, so reading its count is
        // valid.
        QCOMPARE(forma->rsPregled->recordCount(), 0);
        // An unreachable web database leaves the page as it was.
        app::WebKonekcija() = QStringLiteral("Provider=SQLITE;Data Source=%1/nema/web.db").arg(f->home.path());
        ado::Recordset* bio = forma->rsPregled.get();
        pregled(2);
        pregled(0);
        // The first message belongs to the successful run above; each of the two presses,
        // reconciliation and web overview, adds one of its own.
        QCOMPARE(f->messages.texts().mid(1),
                 (QStringList{QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka"),
                              QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka")}));
        QCOMPARE(forma->rsPregled.get(), bio);
    }
};

VRK_TEST_MAIN(TstPregledPorudzbi)
#include "tst_pregledporudzbi.moc"
