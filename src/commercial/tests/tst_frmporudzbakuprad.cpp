// The customer order form's own work, headless on both databases and
// driven by clicks and keys: the reservation button, the lines taken from
// the stock list of the order's location (the picker stood in for under its
// registered name), and the checks of the customer, salesman and location
// boxes as they are left.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeKupcaFixture.h"

#include "commercial/orders/frmPorudzbaKup.h"
#include "goods/views/frmPrenosArt.h"
#include "platform/grid/DataGrid.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/DataType.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::frmPorudzbaKup;

namespace tst_frmporudzbakuprad_detail {

// What the stand-in picker lists: item, price, typed quantity.
struct RedListe
{
    int sifra;
    double cena;
    // A row left at 0 counts as not picked: the copy is expected to skip it.
    double kolicina;
};

} // namespace tst_frmporudzbakuprad_detail

using tst_frmporudzbakuprad_detail::RedListe;
// Lets the list travel in a QVariant as a column of the data table. The macro specialises a
// template, so it has to stand outside the detail namespace.
Q_DECLARE_METATYPE(QList<RedListe>)

class TstFrmPorudzbaKupRad : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeKupcaFixture> f;
    // Goes null by itself when the form is deleted, so a case may delete and reopen the form and
    // cleanup() can still delete whatever is left.
    QPointer<frmPorudzbaKup> forma;
    QList<RedListe> lista;
    QStringList trazeniObjekti;

    // Opens the form through the registry by name and makes its window active, because
    // focusWidget() and the focus checks depend on an active window. The result is null when the
    // registry gives no such form, so callers wrap it in QVERIFY.
    frmPorudzbaKup* otvori()
    {
        forma = qobject_cast<frmPorudzbaKup*>(app::otvoriFormu(QStringLiteral("frmPorudzbaKup")).forma);
        if (forma) {
            QApplication::setActiveWindow(forma);
            forma->activateWindow();
        }
        return forma;
    }
    static void klikni(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void klikniNavigator(const char* ime) { klikni(forma->Navigator->findChild<QToolButton*>(QLatin1String(ime))); }
    void klikniJezicak(int i)
    {
        // All the tabs belong to one tab bar widget, so the click has to be aimed at the rectangle
        // of the wanted tab.
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(i).center());
    }
    QString status() const { return app::statusPanel() ? app::statusPanel()->text() : QString(); }
    // The order's lines as "Sifra|Cena|...|Rabat", amounts as numbers.
    QStringList stavke(int porudzba)
    {
        // Reads the lines from the database, not from the form. A query that fails gives one
        // marker row, so it cannot pass for an order without lines.
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Sifra, Cena, Poruceno, Kolicina, Paketa, Stopa, Tarifa, Jm, Rabat FROM "
                                    "PorudzbeKupcaStavke WHERE PorudzbeKupcaId = ? ORDER BY Id"),
                     f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {porudzba}))
            return {QStringLiteral("<greška>")};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // Null is tested first, so an empty Paketa shows as <null> and stays distinct from
                // 0.
                r << (v.isNull()                                ? QStringLiteral("<null>")
                      : v.typeId() == qMetaTypeId<vrk::Money>() ? v.value<vrk::Money>().toString(4)
                                                                : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    static QString red(const char* tekst) { return QString::fromLatin1(tekst); }
    // Amounts as the database hands them back, whatever its decimals.
    static QStringList bezNula(const QStringList& redovi)
    {
        // Rewrites each part that parses as a number in its shortest form, so "9.0000" and "9"
        // compare equal. Texts such as "P1", "kom" or "<null>" do not parse and stay.
        // QString::number keeps six significant digits, so finer differences disappear.
        QStringList out;
        for (const QString& r : redovi) {
            QStringList d = r.split(u'|');
            for (QString& v : d) {
                bool ok = false;
                const double x = v.toDouble(&ok);
                if (ok)
                    v = QString::number(x);
            }
            out << d.join(u'|');
        }
        return out;
    }

    // The picker stood in for: it hands back the case's list.
    void registrujZamenu()
    {
        // Registers under the real picker's name, so the form's button reaches this function
        // unchanged. Calling it again takes the name back after a case has registered the real
        // picker.
        app::registrujFormu(QStringLiteral("frmPrenosArt.Prikaz"), [this](const QVariantList& a, bool) {
            trazeniObjekti << a.value(0).toString();
            auto* rs = new ado::Recordset();
            // The recordset has no table behind it: its fields are appended first and only then is
            // it opened, after which rows can be added.
            rs->appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
            rs->appendField(QStringLiteral("Cena"), int(ado::DataType::Currency));
            rs->appendField(QStringLiteral("Kolicina"), int(ado::DataType::Double));
            rs->appendField(QStringLiteral("JM"), int(ado::DataType::VarWChar), 3);
            rs->open();
            for (const RedListe& r : std::as_const(lista)) {
                rs->addNew();
                rs->setValue(QStringLiteral("Sifra"), r.sifra);
                rs->setValue(QStringLiteral("Cena"), QVariant::fromValue(Money::fromDouble(r.cena)));
                rs->setValue(QStringLiteral("Kolicina"), r.kolicina);
                // Item 10 is "kom" when it comes through the real picker, so "kg" in the expected
                // lines shows that the unit was taken from the list.
                rs->setValue(QStringLiteral("JM"), QStringLiteral("kg"));
                (void)rs->update();  // a row held in memory only
            }
            // The recordset is handed over in the same member of the result in which otvori()
            // finds an opened form. It is made with new because it has to outlive this call.
            app::Ishod i;
            i.forma = rs;
            return i;
        });
    }

private slots:
    // These are global data rows, so each case below runs once per database, and init() fetches
    // the dialect of the current run.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmPorudzbaKup::registruj();
        registrujZamenu();
    }
    void cleanupTestCase()
    {
        // The registered function holds a pointer to this object, so it must not stay in the
        // registry after the cases are over.
        app::odjaviFormu(QStringLiteral("frmPrenosArt.Prikaz"));
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The old fixture is destroyed before the next is built. With the assignment alone, the
        // new one would be built while the old still existed.
        f.reset();
        f = test::PorudzbeKupcaFixture::napravi(dialect);
        VRK_REQUIRE_DB(f);
        QVERIFY(f->spremno);
        // The customer's rule for item 10 holds today; the one for item 11
        // held on the order's day only.
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2020, 1, 1), QDate(2099, 12, 31), 12.5));
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 11, QDate(2024, 1, 1), QDate(2024, 12, 31), 4));
        // The rights belong to the application, not to the fixture, so they are set again for
        // every case.
        app::prava().PravoSuperuser = false;
        lista.clear();
        trazeniObjekti.clear();
    }
    void cleanup()
    {
        // The form goes before the fixture whose database it works on. This also runs after a
        // failed case, when the form may still be open or may never have been opened.
        delete forma.data();
        app::statusText(QString());
        f.reset();
    }

    // The button on the third tab reserves what the orders in the
    // warehouse leave open, each at its own location.
    void reservationButton()
    {
        QVERIFY(f->stanje(QStringLiteral("01"), 10, 1) && f->stanje(QStringLiteral("1001"), 10, 1)
                && f->stanje(QStringLiteral("1001"), 11, 4));
        // The second argument is the order's status, here 1 for in the warehouse. Of 10 ordered 4
        // are delivered, which leaves 6 open at location 01; the other order leaves 2.5 at 1001.
        const int prva = f->porudzbaNa(QStringLiteral("01"), 1);
        QVERIFY(f->otvorena(prva, 10, "10", "4"));
        const int druga = f->porudzbaNa(QStringLiteral("1001"), 1, QStringLiteral("P-2"));
        QVERIFY(f->otvorena(druga, 10, "2.5", "0"));
        QVERIFY(otvori());
        QCOMPARE(forma->cmdUpdate->text(), QStringLiteral("&Ažuriraj rezervacije"));
        QCOMPARE(forma->cmdUpdate->toolTip(), QStringLiteral("Ažuriraj rezervacije u stanju artikala"));
        // The design's status buttons and the offer copy stay hidden.
        for (QPushButton* b : std::as_const(forma->comOvera))
            QVERIFY(!b->isVisible());
        QVERIFY(!forma->comPrenos->isVisible());
        // The button sits on the third tab, so it becomes visible once that tab is chosen.
        klikniJezicak(2);
        QVERIFY(forma->cmdUpdate->isVisible());
        klikni(forma->cmdUpdate);
        QCOMPARE(status(), QStringLiteral("Rezervacije ažurirane"));
        // The old values 1, 1 and 4 are replaced, not added to. Item 10 gets 6 and 2.5 by location
        // instead of 8.5 in both, and item 11, which no order asks for, falls to 0.
        QCOMPARE(f->rezervacije(), (QStringList{"01|10|6", "1001|10|2.5", "1001|11|0"}));
    }

    // With no order in the warehouse the update clears the old
    // reservations and says nothing: an order still being written (status
    // 0) reserves nothing.
    void reservationWithoutOrdersInWarehouse()
    {
        QVERIFY(f->stanje(QStringLiteral("01"), 10, 3) && f->stanje(QStringLiteral("1001"), 11, 1.5));
        QVERIFY(f->otvorena(f->porudzbaNa(QStringLiteral("01"), 0), 10, "10", "4"));
        QVERIFY(otvori());
        klikniJezicak(2);
        // A marker text: finding it again after the click proves that the update wrote nothing to
        // the status bar.
        app::statusText(QStringLiteral("pre"));
        klikni(forma->cmdUpdate);
        QCOMPARE(status(), QStringLiteral("pre"));
        QCOMPARE(f->rezervacije(), (QStringList{"01|10|0", "1001|11|0"}));
    }

    void copyFromStockList_data()
    {
        QTest::addColumn<QList<RedListe>>("redovi");
        QTest::addColumn<int>("odgovor");   // 0: no question expected
        QTest::addColumn<QStringList>("ocekivano");
        // The line as stavka(id, 12, "2", "9", "0", "21") stores it: price 9, quantity 2 both
        // ordered and delivered, rate 21, discount 0.
        const QString stara = red("12|9|2|2|0|21|P1|kom|0");
        // Item 10 at 21 % with today's rule of 12.5 %, item 11 in its own
        // tariff at 7 % with the customer's general 3 %: the rule of the
        // order's day no longer holds today.
        const QStringList nove{red("10|5|3|0|<null>|21|P1|kg|12.5"), red("11|2.5|1.5|0|<null>|7|P2|kg|3")};
        // Items 12 and 13 have no quantity and must not be copied. Item 12 is also the order's old
        // line, so after Yes it has to be gone although the list names it. For the others the
        // typed quantity lands in Poruceno, with Kolicina 0.
        const QList<RedListe> kucano{{12, 1, 0}, {10, 5, 3}, {11, 2.5, 1.5}, {13, 4, 0}};
        QTest::newRow("no quantity typed") << QList<RedListe>{{10, 5, 0}, {11, 2, 0}} << 0 << QStringList{stara};
        QTest::newRow("No keeps the old lines") << kucano << int(MsgNo) << (QStringList{stara} + nove);
        QTest::newRow("Yes replaces them") << kucano << int(MsgYes) << nove;
    }
    void copyFromStockList()
    {
        QFETCH(QList<RedListe>, redovi);
        QFETCH(int, odgovor);
        QFETCH(QStringList, ocekivano);
        const int id = f->porudzbaNa(QStringLiteral("01"), QVariant());
        QVERIFY(f->stavka(id, 12, "2", "9", "0", "21"));
        lista = redovi;
        QVERIFY(otvori());
        // The fixture gathers messages from its start, so only those after this count belong to
        // the click.
        const int pitanja = f->messages.texts().size();
        // The answer has to be waiting before the click, since the click returns only when the
        // whole copy, question included, is over.
        if (odgovor)
            f->messages.answer(odgovor);
        klikni(forma->cmdPrenosLager);
        QCOMPARE(trazeniObjekti, QStringList{QStringLiteral("01")});
        const QStringList pitano = f->messages.texts().mid(pitanja);
        QCOMPARE(pitano, odgovor ? QStringList{QStringLiteral("Brisanje postojecih stavki?")} : QStringList());
        if (odgovor)
            QCOMPARE(f->messages.titles().last(), QStringLiteral("Izbor"));
        QCOMPARE(bezNula(stavke(id)), bezNula(ocekivano));
        // The lines on screen are the order's lines again.
        QCOMPARE(forma->Rs1->recordCount(), ocekivano.size());
    }

    // A line that cannot be written takes the deletion and the lines
    // before it back with it; an empty location asks the picker nothing.
    void failedCopyKeepsTheOldLines()
    {
        const int id = f->porudzbaNa(QStringLiteral("01"), QVariant());
        QVERIFY(f->stavka(id, 12, "2", "9", "0", "21"));
        // Makes the insert of item 11 fail. Item 10 stands before it in the list, so by then the
        // old line is deleted and one new line written, and both steps have to be undone.
        QVERIFY(f->kvar(QStringLiteral("PorudzbeKupcaStavke"), QStringLiteral("INSERT"), QStringLiteral("NEW.Sifra = 11")));
        lista = {{10, 5, 3}, {11, 2.5, 1.5}};
        QVERIFY(otvori());
        f->messages.answer(MsgYes);
        const int greske = f->izvestajaOGresci();
        klikni(forma->cmdPrenosLager);
        QCOMPARE(f->izvestajaOGresci(), greske + 1);
        QCOMPARE(bezNula(stavke(id)), bezNula({red("12|9|2|2|0|21|P1|kom|0")}));

        // The location is emptied behind the form's back, so the form is opened afresh to read the
        // order without it.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE PorudzbeKupca SET Objekat = NULL")}));
        delete forma.data();
        QVERIFY(otvori());
        klikni(forma->cmdPrenosLager);
        // The one entry comes from the first click; the second click added none.
        QVERIFY(trazeniObjekti.size() == 1);
    }

    // The real picker: the code cell takes no typing, so a stray "12" over
    // item 10 leaves the line item 10; and the order's own write leaves
    // out, and names, a row whose item the books lack.
    void pickerCodeCellTakesNoTyping()
    {
        goods::frmPrenosArt::registruj();
        const auto vrati = qScopeGuard([this] { registrujZamenu(); });
        QVERIFY(f->stanje(QStringLiteral("01"), 10, 0) && f->stanje(QStringLiteral("01"), 11, 0));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat) VALUES (900, 900, 105, '01')"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (900, 1, '01', 10)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (900, 2, '01', 11)")}));
        const int id = f->porudzbaNa(QStringLiteral("01"), QVariant());
        QVERIFY(otvori());
        bool vidjen = false;
        QList<int> sifreUListi;
        // The picker is modal, so the click on the button does not return while it is open. A
        // timer started beforehand looks for it every 10 ms and does the typing from inside its
        // event loop.
        auto* t = new QTimer(forma);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [t, &vidjen, &sifreUListi] {
            auto* p = qobject_cast<goods::frmPrenosArt*>(QApplication::activeModalWidget());
            if (!p)
                return;
            // Stopped before anything is typed: upisi() processes events, and a running timer
            // would enter this function again.
            t->stop();
            vidjen = true;
            QTableView* v = p->grid->view();
            v->setFocus();
            // Clicks the cell, types into whatever then has the focus and confirms with Enter, as
            // a user would.
            auto upisi = [v](int red, int kolona, const QString& tekst) {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
                test::otkucaj(tekst);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
            };
            // Column 0 is the code and column 7 the quantity. The "12" and "9" must leave no
            // trace, while the 3 must reach item 10.
            upisi(0, 0, QStringLiteral("12"));
            upisi(0, 7, QStringLiteral("3"));
            upisi(1, 0, QStringLiteral("9"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                sifreUListi << v->model()->index(r, 0).data(Qt::EditRole).toInt();
            QTest::mouseClick(p->comIzlaz, Qt::LeftButton, {}, p->comIzlaz->rect().center());
        });
        t->start();
        klikni(forma->cmdPrenosLager);
        // Without this, a picker that never opened would show up only as an empty list of codes.
        QVERIFY(vidjen);
        QCOMPARE(sifreUListi, QList<int>({10, 11}));
        // Item 11 got no quantity, so only item 10 is copied, with the 3 typed for it.
        QCOMPARE(bezNula(stavke(id)), bezNula({red("10|0|3|0|<null>|21|P1|kom|12.5")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke s WHERE NOT EXISTS (SELECT 1 FROM "
                                         "Artikli a WHERE a.Sifra = s.Sifra)")),
                 QStringLiteral("0"));

        // A list naming an item the books lack (the stand-in picker).
        registrujZamenu();
        lista = {{11, 2.5, 1.5}, {9999, 1, 2}};
        const int poruka = f->messages.texts().size();
        // No keeps the line of item 10 from the real picker, so the order ends with two lines:
        // that one and item 11. Item 9999 is named in a message and does not stop the rest.
        f->messages.answer(MsgNo);
        klikni(forma->cmdPrenosLager);
        QCOMPARE(f->messages.texts().mid(poruka),
                 QStringList({"Brisanje postojecih stavki?",
                              "Artikal sa šifrom 9999 ne postoji u šifarniku artikala; ta stavka nije upisana."}));
        QCOMPARE(bezNula(stavke(id)),
                 bezNula({red("10|0|3|0|<null>|21|P1|kom|12.5"), red("11|2.5|1.5|0|<null>|7|P2|kg|3")}));
        QCOMPARE(forma->Rs1->recordCount(), 2);
    }

    // A new header has no number its lines could refer to yet.
    void unsavedHeaderRefused()
    {
        f->porudzbaNa(QStringLiteral("01"), QVariant());
        lista = {{10, 5, 3}};
        QVERIFY(otvori());
        klikniNavigator("cmdNovi");
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        QLineEdit* objekat = forma->poljeZaglavlja(QStringLiteral("Objekat"));
        klikni(objekat);
        // Selects what the box may already hold, so that "01" replaces it. The location is filled
        // in so that the refusal comes from the unsaved header and not from an empty location.
        QTest::keyClick(objekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(objekat, QStringLiteral("01"));
        const int poruka = f->messages.texts().size();
        klikni(forma->cmdPrenosLager);
        QCOMPARE(status(), QStringLiteral("Porudžba nije snimljena, snimite je pre prenosa stavki"));
        QCOMPARE(f->messages.texts().size(), poruka);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke")), QStringLiteral("0"));
    }

    void headerChecks_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<bool>("prihvaceno");
        // Only the beginning of the label is compared, so "Beta - " matches whatever follows it.
        QTest::addColumn<QString>("oznaka");
        QTest::addColumn<QString>("statusBar");
        QTest::newRow("unknown customer") << "Partner" << "9999" << false << "abc prodaja"
                                          << "Neispravna šifra kupca, za treženje pritisnite F4";
        // An accepted customer clears the status bar, whereas an accepted salesman or location, or
        // an emptied customer box, leaves the earlier text alone.
        QTest::newRow("customer") << "Partner" << "0002" << true << "Beta - " << "";
        QTest::newRow("empty customer") << "Partner" << "" << true << "abc prodaja" << "stari tekst";
        QTest::newRow("unknown salesman") << "Putnik" << "999" << false << "Neispravna šifra " << "Neispravna šifra putnika";
        QTest::newRow("salesman") << "Putnik" << "007" << true << "Marko" << "stari tekst";
        QTest::newRow("unknown location") << "Objekat" << "77" << false << "Neispravan objekat"
                                          << "Neispravna šifra objekta";
        QTest::newRow("location") << "Objekat" << "1001" << true << "Maloprodaja Bar" << "stari tekst";
    }
    void headerChecks()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, kucano);
        QFETCH(bool, prihvaceno);
        QFETCH(QString, oznaka);
        QFETCH(QString, statusBar);
        f->porudzbaNa(QStringLiteral("01"), QVariant());
        QVERIFY(otvori());
        QLabel* labela = kolona == QLatin1String("Partner") ? forma->lblKd
                         : kolona == QLatin1String("Putnik") ? forma->lblPutnik
                                                             : forma->lblObjekat;
        klikniNavigator("cmdIzmena");
        QLineEdit* box = forma->poljeZaglavlja(kolona);
        QVERIFY(box);
        klikni(box);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, kucano);
        QCOMPARE(box->text(), kucano);
        // Set just before the box is left, so that a status bar left untouched can be told from
        // one that was cleared.
        app::statusText(QStringLiteral("stari tekst"));
        QTest::keyClick(box, Qt::Key_Tab);
        // A refused value keeps the focus in its box; an accepted one lets Tab move on.
        QCOMPARE(QApplication::focusWidget() == box, !prihvaceno);
        QVERIFY2(labela->text().startsWith(oznaka), qPrintable(labela->text()));
        QCOMPARE(status(), statusBar);
        // The form's current location follows the box even when the value is refused: after "77"
        // it holds "77".
        if (kolona == QLatin1String("Objekat"))
            QCOMPARE(forma->TekuciObjekat, kucano);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it.
VRK_TEST_MAIN(TstFrmPorudzbaKupRad)
#include "tst_frmporudzbakuprad.moc"
