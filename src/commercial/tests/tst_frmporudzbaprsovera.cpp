// The presale form's work on an order, headless on both databases and
// driven by keys and clicks: the article and customer checks, the order
// total, the check against the stock and prices of the order's location,
// the approval with each level of the credit control, the cancel, an order
// without lines, and the invoice through F9.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleOveraFixture.h"
#include "goods/tests/GridUnos.h"

#include "commercial/presale/frmPorudzbaPrs.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/items/clsArtikal.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using commercial::frmPorudzbaPrs;

namespace tst_frmporudzbaprsovera_detail {

// The scripted boxes, with the text each input box was opened with.
class Poruke : public test::ScriptedMessageService
{
public:
    QStringList pocetni;
    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        pocetni << value;
        return ScriptedMessageService::inputText(prompt, title, value);
    }
};

} // namespace tst_frmporudzbaprsovera_detail

using tst_frmporudzbaprsovera_detail::Poruke;

class TstFrmPorudzbaPrsOvera : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleOveraFixture> f;
    std::unique_ptr<Poruke> poruke;
    QPointer<frmPorudzbaPrs> forma;

    frmPorudzbaPrs* otvori()
    {
        delete forma.data();
        forma = frmPorudzbaPrs::Prikaz();
        if (forma)
            QApplication::setActiveWindow(forma);
        return forma;
    }
    static void kucaj(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
    static void taster(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void klik(int dugme) { QTest::mouseClick(forma->comOvera[dugme], Qt::LeftButton); }
    QString porudzba(qint32 id)
    {
        return f->red(QStringLiteral("SELECT Status, Faktura FROM Porudzbe0 WHERE OrderID = ?"), {id}, &f->p());
    }
    QStringList stavke(qint32 id)
    {
        QStringList out;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT Sifra, Kolicina, Cijena FROM Porudzbe WHERE OrderID = ? ORDER BY Id"), f->p(),
                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {id});
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + u'|' + MojModul::NzIznos(rs.value(1)).toString(2) + u'|'
                       + MojModul::NzIznos(rs.value(2)).toString(2);
        return out;
    }
    // An order of five lines at location 1001 whose stock tells each case
    // apart; location 01 holds other stock that must not count.
    bool porudzbaZaProveru(qint32 id)
    {
        return f->glava(id, 1) && f->linija(id, 10, 10, 5) && f->linija(id, 11, 4, 5) && f->linija(id, 12, 5, 5)
               && f->linija(id, 13, 2, 7) && f->linija(id, 50, 1, 9) && f->zaliha(QStringLiteral("1001"), 10, 6, "5")
               && f->zaliha(QStringLiteral("1001"), 11, -3, "5") && f->zaliha(QStringLiteral("1001"), 12, 6, "5")
               && f->zaliha(QStringLiteral("01"), 13, 100, "7") && f->zaliha(QStringLiteral("01"), 10, 100, "5")
               && f->zaliha(QStringLiteral("1001"), 50, 10, "10");
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const bool nova = !f || f->dijalekt != dialect;
        QVERIFY(test::PresaleOveraFixture::zaSlucaj(f, dialect));
        // The item object keeps the list of the book it read.
        if (nova)
            master::oslobodiCArtikal();
        poruke = std::make_unique<Poruke>();
        app::prekidaci().KreditKontrola = 0;
        master::oslobodiCPartner();
    }
    void cleanup()
    {
        delete forma.data();
        poruke.reset();
        app::prekidaci().KreditKontrola = 0;
        app::konfiguracija().ArtikalBarkodSifra = 0;
    }
    void cleanupTestCase() { f.reset(); }

    // The total under "Cijena": both discounts off, VAT per rate on top,
    // an empty discount as none; an order without lines shows zero.
    void orderTotal()
    {
        QVERIFY(f->glava(4001, 1));
        QVERIFY(f->linija(4001, 10, 10, 5, 8, 2, 21));
        QVERIFY(f->linija(4001, 11, 2, 10, 0, QVariant(), 7));
        QVERIFY(f->glava(4002, 1));
        QVERIFY(otvori());
        QStringList opisi;
        for (QPushButton* b : std::as_const(forma->comOvera))
            opisi << b->text() + u'=' + b->toolTip();
        QCOMPARE(opisi, (QStringList{
                            "P&rovjeri=Provjeri zalihe i upiši količine koje su moguće za isporuku sa trenutne lager liste",
                            "&Odobri=Odobri porudžbu", "P&oništi=Poništi porudžbu - izdvanje robe zabranjeno!!",
                            "Faktura F9=Napravi fakturu po ovoj porudžbi"}));
        DataGridColumn* cijena = forma->grdStavke->column(QStringLiteral("Cijena"));
        QCOMPARE(cijena->footerText(), QStringLiteral("75,85"));
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(0).center());
        forma->grid->view()->setFocus();
        taster(Qt::Key_Down);
        QCOMPARE(forma->TekuciBroj, 4002);
        QCOMPARE(cijena->footerText(), QStringLiteral("0,00"));
    }

    // The article box: left empty it is hidden; a valid code writes the
    // item's own code back in mode 0 and keeps the typed barcode in mode 1;
    // an unknown one keeps the focus; the quantity column is next each time.
    void articleBox_data()
    {
        QTest::addColumn<int>("nacin");
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<bool>("prihvacen");
        QTest::addColumn<QString>("uBoksu");
        QTest::newRow("mode 0") << 0 << "a10" << true << "A10";
        QTest::newRow("mode 2 id") << 2 << "10" << true << "10";
        QTest::newRow("mode 1 barcode") << 1 << "8600500000017" << true << "8600500000017";
        QTest::newRow("unknown") << 2 << "999" << false << "999";
    }
    void articleBox()
    {
        QFETCH(int, nacin);
        QFETCH(QString, kucano);
        QFETCH(bool, prihvacen);
        QFETCH(QString, uBoksu);
        QVERIFY(f->glava(4001, 1));
        QVERIFY(f->linija(4001, 12, 1, 5));
        QVERIFY(otvori());
        app::konfiguracija().ArtikalBarkodSifra = qint16(nacin);
        forma->Navigator->doAction(RecordNavigator::Lines);
        DataGrid* g = forma->grdStavke;
        // This form has no entry of new lines of its own; the grid is
        // opened for it as the line editing of the template does.
        g->setAllowAddNew(true);
        g->setAllowUpdate(true);
        test::klikniCeliju(g, 0, 0);
        kucaj(kucano.left(1));
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        // The box opens over the line's own code: typed over as a whole.
        QTest::keyClick(forma->txtArtikal, Qt::Key_A, Qt::ControlModifier);
        kucaj(kucano);
        taster(Qt::Key_Tab);
        QCOMPARE(forma->txtArtikal->hasFocus(), !prihvacen);
        QCOMPARE(forma->txtArtikal->clipText().trimmed(), uBoksu);
        QCOMPARE(g->currentColumn(), 6);

        // Emptied, the box is hidden and nothing is looked up.
        forma->txtArtikal->setFocus();
        forma->txtArtikal->selectAll();
        taster(Qt::Key_Delete);
        const QString status = f->panel.tekst;
        taster(Qt::Key_Tab);
        QVERIFY(!forma->txtArtikal->isVisible());
        QCOMPARE(f->panel.tekst, status);
    }

    // The customer box: an unknown code says so and keeps the focus, a
    // known one clears the status text; other header boxes are not checked.
    void customerBox()
    {
        QVERIFY(f->glava(4001, 1));
        QVERIFY(f->linija(4001, 12, 1, 5));
        QVERIFY(otvori());
        QLineEdit* kupac = forma->txtZagl[1];
        kupac->setReadOnly(false);
        kupac->setFocus();
        kupac->selectAll();
        kucaj(QStringLiteral("9999"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
        QVERIFY(kupac->hasFocus());
        kupac->selectAll();
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->panel.tekst, QString());
        QVERIFY(!kupac->hasFocus());
        // The box keeps the code as typed.
        QCOMPARE(kupac->text(), QStringLiteral("1"));
    }

    // The check: quantities lowered to the stock of the order's location,
    // the price of the location written, a missing article added, the
    // notes shown, status 2.
    void check()
    {
        QVERIFY(porudzbaZaProveru(4001));
        QVERIFY(otvori());
        poruke->answer(MsgYes);
        klik(0);
        QCOMPARE(poruke->shown().first().text, QStringLiteral("Provera zaliha po porudžbi kupca"));
        QCOMPARE(poruke->shown().first().title, QStringLiteral("Porudžba"));
        QCOMPARE(stavke(4001), (QStringList{"10|6.00|5.00", "11|0.00|5.00", "12|5.00|5.00", "13|0.00|7.00",
                                            "50|1.00|10.00"}));
        QCOMPARE(poruke->last().text, QStringLiteral("Postoje nepravilnosti u porudžbi"));
        QCOMPARE(poruke->pocetni.last(),
                 QStringLiteral("Za Artikal 10 nema dovoljno zaliha, nedostaje: 4\r\n"
                                "Za Artikal 11 nema dovoljno zaliha, nedostaje: 4\r\n"
                                "Za Artikal 13 nema NIŠTA na zalihama\r\n"
                                "Za Artikal 50 cijena nije dobra, upisana je cijena sa legera: 10\r\n"));
        QCOMPARE(f->red(QStringLiteral("SELECT NazivArtikla, JM, Tarifa, Kategorija, Pakovanje, Barkod FROM Artikli "
                                       "WHERE Sifra = 50"),
                        {}, &f->p()),
                 QStringLiteral("Pivo|kom|P3|5|6|8600500000017"));
        QCOMPARE(porudzba(4001), QStringLiteral("2|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Provjereno"));
        // Checked again with nothing to say: the information box.
        poruke->clear();
        poruke->answer(MsgYes);
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe SET Poruceno = Kolicina")));
        QVERIFY(f->p().execute(QStringLiteral("DELETE FROM Porudzbe WHERE Sifra = 13")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = 0 WHERE Sifra = 11")));
        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Status = 1")));
        QVERIFY(otvori());
        klik(0);
        QVERIFY2(poruke->last().text == QStringLiteral("Porudžba provjerena. Za kontrolu partnera pritisnite dugme Odobri."),
                 qPrintable(poruke->pocetni.last()));
    }

    // A line that cannot be written changes nothing at all; a location the
    // working database lacks is refused before anything is read.
    void checkWritesAllOrNothing()
    {
        QVERIFY(porudzbaZaProveru(4001));
        QVERIFY(f->kvar(f->p(), QStringLiteral("Porudzbe"), QStringLiteral("UPDATE"), QStringLiteral("NEW.Sifra = 11")));
        QVERIFY(otvori());
        poruke->answer(MsgYes);
        klik(0);
        QVERIFY(f->bezKvara(f->p(), QStringLiteral("Porudzbe")));
        QCOMPARE(stavke(4001), (QStringList{"10|10.00|5.00", "11|4.00|5.00", "12|5.00|5.00", "13|2.00|7.00",
                                            "50|1.00|9.00"}));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = 50"), {}, &f->p()),
                 QStringLiteral("0"));
        QCOMPARE(porudzba(4001), QStringLiteral("1|<null>"));
        QVERIFY2(poruke->last().text.contains(QStringLiteral("Porudžba nije provjerena: ")), qPrintable(poruke->texts().join(u'#')));

        QVERIFY(f->p().execute(QStringLiteral("UPDATE Porudzbe0 SET Objekat = '9999'")));
        QVERIFY(otvori());
        poruke->clear();
        poruke->answer(MsgYes);
        klik(0);
        QCOMPARE(poruke->last().text, QStringLiteral("Objekat 9999 ne postoji u šifarniku objekata."));
        QCOMPARE(porudzba(4001), QStringLiteral("1|<null>"));
        QCOMPARE(stavke(4001).first(), QStringLiteral("10|10.00|5.00"));
    }

    // Any button cancels an order without lines.
    void orderWithoutLines_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("dugme");
        QTest::newRow("check") << 1 << 0;
        QTest::newRow("approve") << 2 << 1;
        QTest::newRow("cancel") << 2 << 2;
        QTest::newRow("invoice") << 3 << 3;
    }
    void orderWithoutLines()
    {
        QFETCH(int, status);
        QFETCH(int, dugme);
        QVERIFY(f->glava(4001, status));
        QVERIFY(otvori());
        QVERIFY(forma->comOvera[dugme]->isEnabled());
        klik(dugme);
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Porudžba je poništena jer nema ni jedan artikal u stavkama")});
        QCOMPARE(porudzba(4001), QStringLiteral("99|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Poništeno"));
        QVERIFY(forma->comOvera[0]->isEnabled());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("0"));
    }

    // The approval by the level of the credit control; a refused or
    // unknown customer keeps the order's status.
    void approval_data()
    {
        QTest::addColumn<int>("nivo");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("duguje");      // overdue on the customers' account
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("poruka");      // start of the last box
        QTest::newRow("no control") << 0 << "0001" << "500" << 3 << "Porudžba Odobrena.";
        QTest::newRow("balance, 104 over 100") << 1 << "0001" << "104" << 3 << "Porudžba Odobrena.";
        QTest::newRow("balance, 110 over 100") << 1 << "0001" << "110" << 2
                                               << "Kupac Duguje u valuti: 110,00\r\nKredit limit za kupca je: 100,00\r\n";
        QTest::newRow("branch by its head office") << 1 << "000101" << "110" << 2 << "Kupac Duguje u valuti: 110,00";
        QTest::newRow("list, no row") << 3 << "0001" << "0" << 2 << "Kupac je BLOKIRAN Duguje u valuti: 0,00";
        QTest::newRow("web list, no row") << 2 << "0001" << "0" << 3 << "Porudžba Odobrena.";
        QTest::newRow("unknown customer") << 1 << "9999" << "0" << 2 << "Nije ispravna šifra kupca";
    }
    void approval()
    {
        QFETCH(int, nivo);
        QFETCH(QString, partner);
        QFETCH(QString, duguje);
        QFETCH(int, status);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = 100 WHERE Partner = '0001'")
                               .arg(f->postgres() ? QStringLiteral("\"limit\"") : QStringLiteral("\"Limit\""))}));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2025, 2, 1), QDate(2025, 3, 1), duguje.toLatin1().constData(),
                          "0"));
        QVERIFY(f->glava(4001, 2, QStringLiteral("1001"), partner));
        QVERIFY(f->linija(4001, 10, 1, 5));
        QVERIFY(otvori());
        app::prekidaci().KreditKontrola = nivo;
        app::prekidaci().KreditTolerancija = 0;
        poruke->answer(MsgYes);
        klik(1);
        QCOMPARE(poruke->shown().first().text, QStringLiteral("Odobravanje izdavanja robe po porudžbi (kontrola kupca)"));
        QVERIFY2(poruke->last().text.startsWith(poruka), qPrintable(poruke->last().text));
        QCOMPARE(porudzba(4001), QStringLiteral("%1|<null>").arg(status));
        if (status == 3) {
            QCOMPARE(forma->labOvjera->text(), QStringLiteral("Odobreno"));
            QVERIFY(forma->comOvera[3]->isEnabled());
            QCOMPARE(QApplication::focusWidget(), forma->comOvera[3]);
        } else if (poruka.startsWith(QStringLiteral("Kupac"))) {
            QCOMPARE(poruke->last().title, QStringLiteral("Kupac BLOKIRAN!"));
        }
    }

    // Cancel asks, writes 99 and says the order cannot be invoiced; No
    // changes nothing.
    void cancel()
    {
        QVERIFY(f->glava(4001, 2));
        QVERIFY(f->linija(4001, 10, 1, 5));
        QVERIFY(otvori());
        poruke->answer(MsgNo);
        klik(2);
        QCOMPARE(porudzba(4001), QStringLiteral("2|<null>"));
        poruke->answer(MsgYes);
        klik(2);
        QCOMPARE(poruke->last().text, QStringLiteral("Porudžba Poništena. Po ovoj porudžbi nije moguće praviti fakturu."));
        QCOMPARE(porudzba(4001), QStringLiteral("99|<null>"));
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Poništeno"));
    }

    // F9 on an approved order: the number asked, the invoice made, the
    // order invoiced and gone from the list of open orders.  An empty
    // answer writes nothing.
    void invoiceByF9()
    {
        QVERIFY(f->glava(4001, 3));
        QVERIFY(f->linija(4001, 10, 2, 5));
        QVERIFY(f->glava(4002, 1));
        QVERIFY(f->linija(4002, 10, 1, 5));
        QVERIFY(otvori());
        forma->grid->view()->setFocus();
        poruke->answerText(QString(), false);
        taster(Qt::Key_F9);
        QCOMPARE(poruke->last().text, QStringLiteral("Unesite prefiks za fakturu ili tačan broj fakture"));
        QCOMPARE(poruke->last().title, QStringLiteral("Kreiranje fakture"));
        QCOMPARE(porudzba(4001), QStringLiteral("3|<null>"));
        poruke->answerText(QStringLiteral("F"));
        taster(Qt::Key_F9);
        QCOMPARE(poruke->last().text, QStringLiteral("Kreirana faktura br. F00001"));
        QCOMPARE(porudzba(4001), QStringLiteral("9|F00001"));
        QCOMPARE(f->red(QStringLiteral("SELECT Partner, Objekat, OrderID FROM Racun0")),
                 QStringLiteral("0001|1001|4001"));
        QCOMPARE(forma->TekuciBroj, 4002);
    }
};

VRK_TEST_MAIN(TstFrmPorudzbaPrsOvera)
#include "tst_frmporudzbaprsovera.moc"
