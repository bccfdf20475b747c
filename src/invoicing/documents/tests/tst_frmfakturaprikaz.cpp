// The goods invoice form showing the current invoice, headless on both
// databases: totals in the footers and the status frame, the stock of the
// current line, the header's marks, customer, salesman, VAT lock and rates
// of the invoice's date, the pages of the tab strip and the customer's
// balance, and the purchase-price refresh through the form.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"
#include "core/settings/SettingsFiles.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using invoicing::frmFaktura;

namespace {

// Turns an amount written as text into the form's display text, with two decimals and thousands
// separators, so "1234.5" takes eight characters. Expected values pass through VbFormat as Money
// and not as fixed strings, which keeps the separators out of the tests. The parsed result is
// dereferenced unchecked, so v has to be a valid amount.
QString iznos(const char* v) { return VbFormat::money(*Money::parse(QLatin1String(v)), QStringLiteral("#,##0.00")); }

} // namespace

// Each slot gets its own fixture from init and so starts with no invoices. The usual course is to
// write headers with glava and lines with red, open the form with otvori, and go to an invoice
// with naFakturu. The rows must be written before otvori, because the form loads its list while it
// opens.
class TstFrmFakturaPrikaz : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Forms opened by the current test, closed and deleted by cleanup. They are held as QPointer
    // because a form may already be gone by then, and a plain pointer would then be deleted twice.
    QList<QPointer<frmFaktura>> forme;

    // Opens the form through the form registry under its key, as the program does, and waits until
    // its list is loaded. Returns null when no such form came back, after printing the messages
    // the fixture collected, so callers check the result before using it.
    frmFaktura* otvori()
    {
        // The key only resolves after initTestCase has registered the form.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        // Recorded before the wait, so that cleanup closes the form even if loading never
        // finishes.
        forme << forma;
        // bUcitano is polled while events run, for at most five seconds. A timeout only prints a
        // warning and the form is still returned; the test then fails on its own checks, with this
        // line in the log as the reason.
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        return forma;
    }
    // Writes one unposted invoice header (Knjizeno is 0). The defaults are customer 0001, document
    // type 225 and location 01; the tests of return reasons use type 231. Columns not named here
    // keep the database's defaults, and tests that need them, such as Putnik or TipkPdv, set them
    // afterwards by SQL.
    bool glava(int broj, const char* dokument, const QDate& datum, const char* partner = "0001", int promena = 225,
               const char* objekat = "01")
    {
        // An empty partner string is bound as a typed null, not as empty text, so the row has no
        // customer at all. The display test uses this for F3, where the customer label shows
        // "...".
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {broj, QLatin1String(dokument), promena, datum, QLatin1String(objekat),
             *partner ? QVariant(QLatin1String(partner)) : QVariant(QMetaType::fromType<QString>())});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // kolicina, cena, rabat %, stopa, sifra
    bool red(int broj, int redBroj, double kolicina, const char* cena, double rabat, double stopa, int sifra = 10)
    {
        // The price is parsed as Money and not as a double, so it reaches the database exact. As
        // in iznos, the text has to be a valid amount.
        const Money c = *Money::parse(QLatin1String(cena));
        // Iznos is quantity times price before the discount: 2 at 10.00 with 10 % discount stores
        // 20, not 18. Tarifa is P1 whatever rate is passed, so a line may hold rate 7 under P1;
        // the totals tests work with the stored rate.
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos, Tarifa) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 'P1')"),
            {broj, redBroj, sifra, kolicina, QVariant::fromValue(c), rabat, stopa,
             QVariant::fromValue(Money::fromDouble(kolicina).multipliedBy(c))});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // Goes to the invoice with the given document number, searching forward from the first row, so
    // the result does not depend on where the recordset stood. Returns false if there is no such
    // document; the display code has run in that case too.
    static bool naFakturu(frmFaktura* forma, const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        // The display runs on the move; run again here so a test reads the
        // state of this invoice whatever the recordset signalled.
        forma->rs0_MoveComplete();
        return ok;
    }
    // Collects eight texts: the four totals of the status frame, then the footers of grid columns
    // 6, 4, 10 and 11. Both halves list amount, discount, VAT and total in that order, so a
    // correct form gives the same four values twice.
    static QStringList zbirovi(frmFaktura* forma)
    {
        QStringList out;
        for (int i : {3, 4, 5, 6})
            out << forma->lblStanje1[size_t(i)]->text();
        for (int k : {6, 4, 10, 11})
            out << forma->grdStavke->column(k)->footerText();
        return out;
    }
    // Collects the status frame's four values for the current line: stock, reserved quantity,
    // price without VAT and price with VAT. The labels between them, 3 to 6, hold the invoice
    // totals and are read by zbirovi.
    static QStringList stanjeReda(frmFaktura* forma)
    {
        QStringList out;
        for (int i : {0, 1, 2, 7})
            out << forma->lblStanje1[size_t(i)]->text();
        return out;
    }
    bool stope()
    {
        // P1 was 19 until 2017 and is 21 since; P2 and P5 likewise.
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 5, 20), QTime()));
        // The periods meet without a gap or overlap, 2017-12-31 and 2018-01-01, and a null end
        // date means the rate still holds. An invoice of 2017-06-01 thus finds 19, 6 and 14, and
        // one of 2024-05-20 finds 21, 7 and 15. Several tests rely on these numbers.
        return f->izvrsi({
            QStringLiteral("DELETE FROM TarifeStope"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 19, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, '2018-01-01', NULL)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 6, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 7, '2018-01-01', NULL)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P5', 14, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P5', 15, '2018-01-01', NULL)"),
        });
    }

private slots:
    // Global data: every slot below runs once for each database row added here, and init reads
    // which one through QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Both registrations are made once for the whole run and have to precede the first otvori,
        // which finds the form by its key only.
        frmFaktura::registruj();
        clsGrid::registruj();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        // A database that cannot be opened skips the case and does not fail it. The fixture is
        // dropped first because QSKIP returns from init at once.
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The rows shared by the tests. Only item 10 has stock at location 01: 5 in stock, 1
        // reserved, price 10. Items 11 and 12 deliberately have none, and the line status and
        // purchase price tests depend on that; adding stock for them here would break both.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('55', 'Usluge', 2, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 10, 5, 1, 10)"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('07', 'Marko')"),
            // The branch buys too: the form's partner list holds customers.
            QStringLiteral("UPDATE Partneri SET Kupac = 1 WHERE Partner = '000101'"),
        }));
        QVERIFY(stope());
        // Rights, options and the invoice filter are global to the program and outlive a form, so
        // they are put into a known state before each test. A filter left over from an earlier
        // test could hide the invoices that naFakturu looks for.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zakljucaj = false;
        app::opcije().OpcijaOmra = false;
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        // The forms go before the fixture, since they work on its database connection. Entries
        // whose form is already destroyed read as null and are passed over.
        for (auto& p : forme)
            if (p) {
                // With delete-on-close left on, close would schedule a deletion of its own besides
                // the explicit delete. Turning it off leaves exactly one owner, and the form is
                // gone before the fixture is reset.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                p->close();
                delete p;
            }
        forme.clear();
        app::prava() = app::PravaKorisnika{};
        app::opcije().Zakljucaj = false;
        app::opcije().OpcijaOmra = false;
        // The handler that the salesman test registers captures a local counter by reference, so
        // it must not stay registered once that test has returned.
        app::odjaviFormu(QStringLiteral("frmPutnici"));
        f.reset();
    }

    void totals()
    {
        const QDate d(2024, 5, 20);
        // F1 has two lines at different rates, F2 has none and F3 has one line at rate 0. Moving
        // from F1 to F2 shows that totals are reset and not carried over.
        QVERIFY(glava(1, "F1", d) && glava(2, "F2", d) && glava(3, "F3", d));
        QVERIFY(red(1, 1, 2, "10.00", 10, 21) && red(1, 2, 1, "5.00", 0, 7, 11));
        QVERIFY(red(3, 1, 1, "1234.5", 0, 0));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naFakturu(forma, "F1"));
        // Amount 20 + 5 = 25. The discount is 10 % of 20 = 2. VAT is taken after the discount: 18
        // × 21 % = 3.78 and 5 × 7 % = 0.35, together 4.13. The total is 25 − 2 + 4.13 = 27.13. VAT
        // on the undiscounted amounts would give 4.55.
        QCOMPARE(zbirovi(forma), (QStringList{iznos("25"), iznos("2"), iznos("4.13"), iznos("27.13"), iznos("25"),
                                              iznos("2"), iznos("4.13"), iznos("27.13")}));
        QCOMPARE(forma->lRedBr, 2);
        QCOMPARE(forma->curRabatEx, Money());
        // The lines in their order, with the item's columns.
        QCOMPARE(forma->Rs1->recordCount(), 2);
        // Naziv and Artikal are not columns that red writes; they come from the item of the line,
        // here item 10.
        QVERIFY(forma->Rs1->moveFirst());
        QCOMPARE(forma->Rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Sok"));
        QCOMPARE(forma->Rs1->value(QStringLiteral("Artikal")).toString(), QStringLiteral("A10"));
        QCOMPARE(forma->grdStavke->model()->rowCount(), 2);

        QVERIFY(naFakturu(forma, "F2"));
        // An invoice without lines shows formatted zeros in all eight places, not empty texts and
        // not the values of F1.
        QCOMPARE(zbirovi(forma), QStringList(8, iznos("0")));
        QCOMPARE(forma->lRedBr, 0);
        QVERIFY(naFakturu(forma, "F3"));
        QCOMPARE(forma->grdStavke->column(6)->footerText(), iznos("1234.5"));
        // Guards the helper itself: without the thousands separator the text would have seven
        // characters, and the comparison above would pass on both sides with the same wrong
        // format.
        QCOMPARE(iznos("1234.5").size(), 8);  // with the thousands sign
    }

    // The form opened on an invoice shows it from the first showing on, with
    // nothing run by hand; a new invoice starts its footer at zero.
    void opensWithItsLinesAndANewOneAtZero()
    {
        const QDate d(2024, 5, 20);
        QVERIFY(glava(1, "F1", d));
        QVERIFY(red(1, 1, 2, "10.00", 10, 21) && red(1, 2, 1, "5.00", 0, 7, 11));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // naFakturu is left out on purpose. It runs the display by hand and would hide a form that
        // fails to fill itself when it is first shown.
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QCoreApplication::processEvents();
        QCOMPARE(forma->txtZagl[0]->text(), QStringLiteral("F1"));
        QCOMPARE(forma->grdStavke->rowCount(), 2);
        QVERIFY(forma->lblKupac[1]->text().startsWith(QStringLiteral("abc prodaja")));
        QVERIFY(forma->lblFiskal->isHidden());
        QCOMPARE(zbirovi(forma), (QStringList{iznos("25"), iznos("2"), iznos("4.13"), iznos("27.13"), iznos("25"),
                                              iznos("2"), iznos("4.13"), iznos("27.13")}));

        // The navigator's "new" button is found by its object name and clicked with the mouse, so
        // the whole path from the button to the form's entry mode is exercised. Renaming the
        // button breaks this lookup.
        auto* novi = forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdNovi"));
        QVERIFY(novi);
        QTest::mouseClick(novi, Qt::LeftButton, {}, novi->rect().center());
        QCoreApplication::processEvents();
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The lines of F1 have to leave the grid as well as the footers; otherwise the new invoice
        // would appear to own them.
        QCOMPARE(forma->grdStavke->rowCount(), 0);
        QCOMPARE(zbirovi(forma), QStringList(8, iznos("0")));
    }

    void lineStatus()
    {
        const QDate d(2024, 5, 20);
        // Location 02 uses price list C1, whose prices include VAT. Its stock price of 12.10 at 21
        // % is therefore 10.00 without VAT, the same real price as at location 01, where the
        // stored 10 is without VAT.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, CenovnikID) VALUES ('02', 'Lista', 2, 0, "
                           "'C1')"),
            QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, SaPdv, Osnovni) VALUES ('C1', 'Sa PDV', 1, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('02', 10, 3, 0, 12.10)"),
        }));
        QVERIFY(glava(1, "F1", d) && glava(2, "F2", d, "0001", 225, "02"));
        QVERIFY(red(1, 1, 1, "10", 0, 21) && red(1, 2, 1, "5", 0, 21, 11));
        QVERIFY(red(2, 1, 1, "10", 0, 21));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naFakturu(forma, "F1"));
        QVERIFY(forma->Rs1->moveFirst());
        // The price with VAT is derived from the stock price and the 21 % rate: 10 × 1.21 = 12.10.
        QCOMPARE(stanjeReda(forma), (QStringList{VbFormat::number(5.0, QStringLiteral("0.00")),
                                                 VbFormat::number(1.0, QStringLiteral("0.00")), iznos("10"),
                                                 iznos("12.10")}));
        // No stock row of item 11 at the location: the four values empty.
        QVERIFY(forma->Rs1->moveNext());
        // Empty and not zero: zero would claim that the item is known at the location and sold
        // out. The joined Zalihe is null, while the line itself stays in the recordset with its
        // item name.
        QCOMPARE(stanjeReda(forma), QStringList(4, QString()));
        QVERIFY(forma->Rs1->value(QStringLiteral("Zalihe")).isNull());
        QCOMPARE(forma->Rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Voda"));
        // A price list with VAT at the location: the stock price holds the VAT.
        QVERIFY(naFakturu(forma, "F2"));
        QVERIFY(master::cArtikal()->CenovnikSaPdv());
        QVERIFY(forma->Rs1->moveFirst());
        // Here the calculation runs the other way, 12.10 / 1.21 = 10. With a VAT price list the
        // derived price is shown with three decimals, and the stored 12.10 stands unchanged in the
        // VAT label.
        QCOMPARE(forma->lblStanje1[2]->text(), VbFormat::number(10.0, QStringLiteral("0.000")));
        QCOMPARE(forma->lblStanje1[7]->text(), iznos("12.10"));
        // A hidden frame keeps what it shows.
        forma->fraStanje->hide();
        QVERIFY(naFakturu(forma, "F1"));
        // The second line of F1 is item 11, which has no stock row and would empty the label if
        // the frame were visible. The 12.10 that remains shows that the update was skipped.
        QVERIFY(forma->Rs1->moveNext());
        QCOMPARE(forma->lblStanje1[7]->text(), iznos("12.10"));
    }

    void priceGuard()
    {
        // Zero is refused both as Money and as a plain integer, since a grid cell can deliver
        // either. The smallest positive amount passes, and so does a null, which means no price
        // was entered and not a price of zero.
        QVERIFY(!frmFaktura::cenaDozvoljava(QVariant::fromValue(Money())));
        QVERIFY(!frmFaktura::cenaDozvoljava(0));
        QVERIFY(frmFaktura::cenaDozvoljava(QVariant::fromValue(*Money::parse(QStringLiteral("0.01")))));
        QVERIFY(frmFaktura::cenaDozvoljava(QVariant()));
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)) && red(1, 1, 1, "10", 0, 21));
        frmFaktura* forma = otvori();
        QVERIFY(forma && naFakturu(forma, "F1"));
        // The grid is opened for editing by hand, because the check concerns the row commit and
        // not whether the form permits editing at this moment.
        forma->grdStavke->setAllowUpdate(true);
        forma->grdStavke->setCurrentRow(0);
        QVERIFY(forma->grdStavke->viewModel()->setData(forma->grdStavke->viewModel()->index(0, 6), 0, Qt::EditRole));
        // setData only places the value in the edited row and succeeds; the refusal comes with the
        // commit. The database is read afterwards to show that the old price of 10 is still there.
        QVERIFY(!forma->grdStavke->commitRow());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Cena FROM Racun WHERE Broj = 1")).size(), 1);
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM Racun WHERE Broj = 1"))),
                 Money::fromInt(10));
        // Drops the refused edit. Without this the row would stay pending with price 0 and get in
        // the way of the move that follows.
        forma->grdStavke->cancelEdit();
        // Deleting the line is not refused.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun SET Cena = 0 WHERE Broj = 1")}));
        QVERIFY(naFakturu(forma, "F1"));
        QVERIFY(forma->Rs1->moveFirst());
        QVERIFY2(forma->Rs1->deleteRow(), qPrintable(forma->Rs1->lastError().description));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")).toInt(), 0);
    }

    void display()
    {
        const QDate d(2024, 5, 20);
        // Each header carries one trait: F1 is posted with a known salesman, F2 belongs to a
        // branch, F3 has no customer, F4 has an unknown salesman and F5 dates from the older rate
        // period.
        QVERIFY(glava(1, "F1", d) && glava(2, "F2", d, "000101") && glava(3, "F3", d, "") && glava(4, "F4", d)
                && glava(5, "F5", QDate(2017, 6, 1)) && glava(6, "F6", d, "0001", 231));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Putnik = '07' WHERE Broj = 1"),
                           QStringLiteral("UPDATE Racun0 SET Putnik = '99' WHERE Broj = 4")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);

        // Posted: the mark and a light-grey grid; unposted: white again.
        QVERIFY(naFakturu(forma, "F1"));
        // isHidden reads the control's own flag, so the check does not depend on whether the page
        // or window around it is on screen, as isVisible would.
        QVERIFY(!forma->lblKnjizeno->isHidden());
        QCOMPARE(forma->grdStavke->property("BackColor").toString(), QStringLiteral("#E0E0E0"));
        QCOMPARE(forma->lblKupac[1]->text(), master::cPartner()->NazivPartnera());
        QVERIFY(forma->lblKupac[1]->text().startsWith(QStringLiteral("abc prodaja")));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));
        QCOMPARE(forma->PopustKupca, 3.0f);
        QCOMPARE(forma->lBrojRacuna, 1);
        // Going straight from the posted F1 to the unposted F4 shows that the mark, the colour and
        // the salesman's name are all undone and not only set.
        QVERIFY(naFakturu(forma, "F4"));
        QVERIFY(forma->lblKnjizeno->isHidden());
        QCOMPARE(forma->grdStavke->property("BackColor").toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(forma->lblPutnik->text(), QString());  // a salesman not in the list

        // A branch books to its head office.
        QVERIFY(naFakturu(forma, "F2"));
        QCOMPARE(forma->lblKupac[1]->text(), QStringLiteral("abc filijala Faktura sa knjiži na 0001"));
        // No customer.
        QVERIFY(naFakturu(forma, "F3"));
        QCOMPARE(forma->lblKupac[1]->text(), QStringLiteral("..."));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("..."));
        // F3 has no customer, so the 3 % discount loaded earlier has to fall back to zero; left
        // standing, it would apply to an invoice it does not belong to.
        QCOMPARE(forma->PopustKupca, 0.0f);

        // VAT lock: posting stays on the lock date, not a day before it.
        app::opcije().Zakljucaj = true;
        // The lock covers dates before PdvDatumDo. With both dates at 20 May the invoice is open;
        // with the lock at 21 May it is closed. The invoice is visited again after each change
        // because the state is worked out on the move.
        app::opcije().PdvDatumDo = d;
        QVERIFY(naFakturu(forma, "F4"));
        QVERIFY(forma->cmdUpis->isEnabled() && !forma->bZakljucano);
        app::opcije().PdvDatumDo = d.addDays(1);
        QVERIFY(naFakturu(forma, "F4"));
        QVERIFY(!forma->cmdUpis->isEnabled() && forma->bZakljucano);
        // Switched off again so that the checks below run on unlocked invoices.
        app::opcije().Zakljucaj = false;

        // The rates of an older period stay in the program's rates.
        QVERIFY(naFakturu(forma, "F5"));
        // Opening an invoice changes the program-wide rates to those of its date, not just the
        // form's display. Code that reads these options therefore depends on the invoice visited
        // last; going back to F4 brings 21 again.
        QCOMPARE(app::opcije().Stopa, Money::fromInt(19));
        QCOMPARE(app::opcije().Stopa2, Money::fromInt(6));
        QCOMPARE(app::opcije().Stopa3, Money::fromInt(14));
        QVERIFY(naFakturu(forma, "F4"));
        QCOMPARE(app::opcije().Stopa, Money::fromInt(21));

        // VAT book type out of its list: no selection.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET TipkPdv = 99 WHERE Broj = 4")}));
        forma->cboPdv[0]->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // An entry is selected first, so that the −1 expected below can only come from the display
        // and not from a box that never had a selection.
        forma->cboPdv[0]->setCurrentIndex(1);
        // The type was changed by SQL behind the recordset, which still holds the old value until
        // it is read again.
        QVERIFY(forma->rs0->resync());
        QVERIFY(naFakturu(forma, "F4"));
        QCOMPARE(forma->cboPdv[0]->currentIndex(), -1);

        // An empty list: both marks hidden, a white grid.
        QVERIFY(naFakturu(forma, "F1"));
        // The posted F1 gives a visible mark and a grey grid, and the fiscal mark is shown by
        // hand, so each of the three has something to undo.
        forma->lblFiskal->show();
        QVERIFY(forma->rs0->moveLast());
        // One step past the last row leaves the recordset without a current row, the same state as
        // an empty list. The display must not read header fields there.
        forma->rs0->moveNext();
        forma->rs0_MoveComplete();
        QVERIFY(forma->lblKnjizeno->isHidden() && forma->lblFiskal->isHidden());
        QCOMPARE(forma->grdStavke->property("BackColor").toString(), QStringLiteral("#FFFFFF"));
    }

    void returnReasons()
    {
        // Set before the form opens, since the list of return reasons is filled during opening and
        // the count is checked right after it.
        app::opcije().OpcijaOmra = true;
        // The list of all documents, not the filter dialog the option opens with.
        settings::Registry r = app::userRegistry();
        r.setValue(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"), QStringLiteral("Filter"),
                   QStringLiteral("4"));
        const QDate d(2024, 5, 20);
        QVERIFY(glava(1, "F1", d) && glava(2, "F2", d, "0001", 231));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(forma->cboTipPovrata->count() > 0);
        QVERIFY(naFakturu(forma, "F2"));
        // The reasons belong to document type 231 and are hidden for type 225. F2 is visited first
        // so that hiding them on F1 is a real change.
        QVERIFY(!forma->cboTipPovrata->isHidden());
        QVERIFY(naFakturu(forma, "F1"));
        QVERIFY(forma->cboTipPovrata->isHidden());
    }

    void typeCaptionAndSalesmanPick()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Putnik = '07' WHERE Broj = 1")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // Ten characters still fit in 12 points, and the eleventh brings the font down to 10. The
        // two captions sit on either side of that limit.
        forma->lblPromena_l->setText(QStringLiteral("1234567890"));
        forma->lblPromena_Change();
        QCOMPARE(forma->lblPromena_l->font().pointSize(), 12);
        forma->lblPromena_l->setText(QStringLiteral("12345678901"));
        forma->lblPromena_Change();
        QCOMPARE(forma->lblPromena_l->font().pointSize(), 10);

        int otvoreno = 0;
        // Takes the place of the salesman picker and answers at once with "0", the text of its
        // exit button, so no dialog waits for input. The counter shows whether the form asked for
        // the picker at all.
        app::registrujFormu(QStringLiteral("frmPutnici"), [&otvoreno](const QVariantList&, bool) {
            ++otvoreno;
            app::Ishod i;
            i.tekst = QStringLiteral("0");
            return i;
        });
        QVERIFY(naFakturu(forma, "F1"));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));
        // Browsing: the click does nothing.
        forma->lblPutnik_Click();
        QCOMPARE(otvoreno, 0);
        // While the header is open: "Izlaz (esc)" writes "0", the label stays.
        forma->Navigator->setFormMode(RecordNavigator::EntryMode);
        forma->lblPutnik_Click();
        QCOMPARE(otvoreno, 1);
        QCOMPARE(forma->rs0->value(QStringLiteral("Putnik")).toString(), QStringLiteral("0"));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));
        // Discards the "0" written into the header before the mode goes back to browsing, so the
        // change is not saved when the form closes.
        forma->rs0->cancelUpdate();
        forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
    }

    // The window as it opens, at its own size: the document's page without
    // the list's "Selektuj", which the list's page shows; the customer's
    // six-character code and thirteen-character tax number show whole,
    // from their first character to their last.
    void opensOnTheDocumentWithTheCustomerWhole()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20), "000101"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET PIB = '1234567890123' WHERE Partner = '000101'")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(naFakturu(forma, "F1"));
        QCoreApplication::processEvents();
        QCOMPARE(forma->tbsOpcije->currentIndex(), 1);
        QVERIFY(!forma->cmdSelektuj->isVisible());
        // A field that is too narrow scrolls its text or cuts it off. The position at the left
        // edge must then be 0 and the one at the right edge the text's length, which holds only if
        // the whole code fits. The three pixels keep the points inside the frame.
        for (QLineEdit* e : {forma->txtZagl[1], forma->txtZagl[9]}) {
            const QString tekst = e->text();
            QVERIFY2(tekst == QLatin1String("000101") || tekst == QLatin1String("1234567890123"), qPrintable(tekst));
            const QRect unutra = e->contentsRect();
            QVERIFY2(e->cursorPositionAt(QPoint(unutra.left() + 3, unutra.center().y())) == 0, qPrintable(tekst));
            QVERIFY2(e->cursorPositionAt(QPoint(unutra.right() - 3, unutra.center().y())) == tekst.size(),
                     qPrintable(tekst));
        }
        // The second customer code has the room of a whole code too.
        QLineEdit* gk = forma->txtZagl[14];
        // This field is measured by width, without reading its content: the room inside the frame
        // has to be at least the drawn width of a six-character code in the field's own font.
        QVERIFY(gk->contentsRect().width() >= gk->fontMetrics().horizontalAdvance(QStringLiteral("000101")));
        // The list's page by a click on its tab shows the button, the
        // document's page hides it again.
        auto klikNa = [forma](int i) {
            QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(i).center());
            QCoreApplication::processEvents();
        };
        klikNa(0);
        QVERIFY(forma->cmdSelektuj->isVisible());
        klikNa(1);
        QVERIFY(!forma->cmdSelektuj->isVisible());
    }

    // On a 1366 × 768 screen the window fills the main window's area: the
    // line grid shows several lines and takes every pixel the window gains.
    void linesTakeTheRoomOfTheWindow()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20), "000101"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->showNormal();
        forma->resize(1366, 650);
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(naFakturu(forma, "F1"));
        QCoreApplication::processEvents();
        QTableView* v = forma->grdStavke->view();
        // Counts the whole rows that fit in the visible area. The lower bound of 1 protects the
        // division if the header reports no row height.
        const int redova = v->viewport()->height() / qMax(1, v->verticalHeader()->defaultSectionSize());
        QVERIFY2(redova >= 5, qPrintable(QString::number(redova)));
        const int visina = forma->grdStavke->height();
        forma->resize(1366, 750);
        QCoreApplication::processEvents();
        // The window grows by 100 pixels in height and the grid has to grow by exactly the same
        // amount, so no other control may take a share. The comparison is repeated for a while
        // because the layout may settle later than the resize.
        QTRY_COMPARE(forma->grdStavke->height(), visina + 100);
    }

    void tabs()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // A resize ends on the document's page: the window is given its size first.
        forma->resize(2400, 1600);
        QCoreApplication::processEvents();
        forma->tbsOpcije->setCurrentIndex(0);
        QCOMPARE(forma->tbsOpcije->currentIndex(), 0);
        QVERIFY(!forma->picOkvir[0]->isHidden() && forma->picOkvir[1]->isHidden());
        QCOMPARE(forma->picOkvir[0]->property("Left").toInt(), 60);
        // A page not in use is hidden, disabled and also moved far to the left. The Left property
        // keeps the position in the form's own units and not in pixels.
        QCOMPARE(forma->picOkvir[1]->property("Left").toInt(), -55000);
        QVERIFY(!forma->picOkvir[1]->isEnabled());
        QVERIFY(!forma->cmdSelektuj->isHidden());
        QVERIFY(forma->gridVezan());
        QVERIFY(MojModulGrid::cGrid());
        // The grid tool is shared by the program, so showing the list has to bind it to this
        // form's grid and to the recordset of invoice headers. A tool still bound to another form
        // would act on the wrong rows.
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), forma->grid);
        QCOMPARE(MojModulGrid::cGrid()->rsGrid(), forma->rs0.get());
        // Kept only for comparing addresses. The tool may be replaced and freed on the next page
        // change, so this pointer must not be dereferenced.
        GridAlat* prvi = MojModulGrid::cGrid().get();
        forma->tbsOpcije->setCurrentIndex(1);
        QVERIFY(forma->cmdSelektuj->isHidden());
        QVERIFY(forma->grid->isHidden());
        // Again on the list: the same source, a fresh tool.
        forma->tbsOpcije->setCurrentIndex(0);
        QVERIFY(forma->gridVezan());
        // A new tool can be given the address of the freed one, so equal addresses alone prove
        // nothing; in that case the binding to this form's grid decides.
        QVERIFY(MojModulGrid::cGrid().get() != prvi || MojModulGrid::cGrid()->grdTabela() == forma->grid);
        QVERIFY(!forma->cmdSelektuj->isHidden());
        forma->close();
        // After closing, the shared tool must no longer point at this grid, which is destroyed
        // together with the form.
        QVERIFY(!MojModulGrid::cGrid() || MojModulGrid::cGrid()->grdTabela() != forma->grid);
    }

    // Each tab clicked as a user does, in a window left at the size it opened
    // with: showing the list's page lays the window out again and grows it,
    // and the page clicked still stands after that resize, inside the window.
    void tabClickedKeepsItsPage()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        // Each tab is paired with a control that stands on its page. The list comes first and
        // again last, so the return to it after the other pages is covered as well.
        const struct {
            int kartica;
            QWidget* sadrzaj;
        } redom[] = {{0, forma->grid}, {2, forma->txtStanje[0]}, {1, forma->grdStavke}, {0, forma->grid}};
        for (const auto& k : redom) {
            QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(k.kartica).center());
            QCoreApplication::processEvents();
            QCOMPARE(forma->tbsOpcije->currentIndex(), k.kartica);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(forma->picOkvir[size_t(i)]->isVisible(), i == k.kartica);
            QWidget* strana = forma->picOkvir[size_t(k.kartica)];
            QVERIFY(k.sadrzaj->isVisible());
            // Both rectangles are compared in the window's coordinates, hence mapTo. The height
            // condition rules out a page that is squeezed to nothing and would lie inside the
            // window trivially.
            const QRect uProzoru(strana->mapTo(forma, QPoint(0, 0)), strana->size());
            QVERIFY2(forma->rect().contains(uProzoru) && strana->height() > forma->tbsOpcije->height(),
                     qPrintable(QStringLiteral("%1 u %2x%3").arg(QString::number(uProzoru.y()) + u'+'
                                                                    + QString::number(uProzoru.height()))
                                    .arg(forma->width())
                                    .arg(forma->height())));
            // The toolbar and the tab strip stay at the top.
            QVERIFY(forma->tbsOpcije->mapTo(forma, QPoint(0, 0)).y() < uProzoru.y());
        }
        forma->close();
    }

    // Page after page chosen by clicks and by the arrow keys on the tab
    // strip: the window keeps its size, the list's "Selektuj" stands inside
    // it, and the customer's name stays at the top of its page, over the
    // balance.
    void pageSwitchesKeepTheWindow()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // The window opens filling the screen; the test screen is smaller
        // than the window's least size, so it is given a size of its own.
        forma->showNormal();
        forma->resize(forma->sizeHint());
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QCoreApplication::processEvents();
        // The size and the places of the top controls are taken once, before the first switch, and
        // every later state is compared with them. Small shifts therefore cannot add up unnoticed
        // from one switch to the next.
        const QSize velicina = forma->size();
        QRect mestoNaziva;
        // The toolbar's controls beside the button stand where they opened.
        const auto mesto = [forma](QWidget* w) { return QRect(w->mapTo(forma, QPoint(0, 0)), w->size()); };
        const QList<QWidget*> vrh = {forma->cmdUpis, forma->cmdUExcel, forma->txtObjekat, forma->cboObjekat,
                                     forma->tbsOpcije};
        QList<QRect> mestaVrha;
        for (QWidget* w : vrh)
            mestaVrha << mesto(w);
        // Checks the window after one page change; kako says how the change was made and goes into
        // the failure text. A failing QVERIFY returns only from this lambda, so the loops below
        // ask currentTestFailed after each call and stop there.
        const auto proveri = [&](const QString& kako) {
            QCoreApplication::processEvents();
            const int k = forma->tbsOpcije->currentIndex();
            const QString gde = kako + QStringLiteral(" strana %1").arg(k);
            QVERIFY2(forma->size() == velicina,
                     qPrintable(gde + QStringLiteral(": %1x%2").arg(forma->width()).arg(forma->height())));
            for (int i = 0; i < vrh.size(); ++i)
                QVERIFY2(mesto(vrh.at(i)) == mestaVrha.at(i), qPrintable(gde + u' ' + vrh.at(i)->objectName()));
            if (k == 0) {
                QVERIFY2(forma->cmdSelektuj->isVisible(), qPrintable(gde));
                const QRect r(forma->cmdSelektuj->mapTo(forma, QPoint(0, 0)), forma->cmdSelektuj->size());
                QVERIFY2(forma->rect().contains(r), qPrintable(gde));
            } else {
                QVERIFY(!forma->cmdSelektuj->isVisible());
            }
            if (k == 2) {
                QLabel* naziv = forma->Label2[4];
                const QRect r(naziv->mapTo(forma, QPoint(0, 0)), naziv->size());
                // The first visit to the balance page records where the name stands; each later
                // visit is compared with that place.
                if (mestoNaziva.isNull())
                    mestoNaziva = r;
                QCOMPARE(r, mestoNaziva);
                // At the top of its page, right over the first balance box.
                const QPoint strana = forma->picOkvir[2]->mapTo(forma, QPoint(0, 0));
                const QPoint kutija = forma->txtStanje[0]->mapTo(forma, QPoint(0, 0));
                QVERIFY2(r.top() - strana.y() < naziv->fontMetrics().height(), qPrintable(gde));
                // The balance box must start below the name without overlapping it, and less than
                // two text lines away.
                QVERIFY2(kutija.y() >= r.bottom() && kutija.y() - r.bottom() < 2 * naziv->fontMetrics().height(),
                         qPrintable(gde));
            }
        };
        for (int krug = 0; krug < 3; ++krug)
            for (int k : {0, 2, 1, 2, 0, 1}) {
                QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(k).center());
                QCOMPARE(forma->tbsOpcije->currentIndex(), k);
                proveri(QStringLiteral("klik"));
                if (QTest::currentTestFailed())
                    return;
            }
        // The arrow keys act on the tab strip that has the focus. The clicks ended on page 1, so
        // the first round goes 0, 0, 1, 2; the second left press at the edge changes nothing and
        // still has to leave the window as it was.
        forma->tbsOpcije->setFocus();
        for (int krug = 0; krug < 3; ++krug)
            for (Qt::Key taster : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}) {
                QTest::keyClick(forma->tbsOpcije, taster);
                proveri(QStringLiteral("taster"));
                if (QTest::currentTestFailed())
                    return;
            }
        forma->close();
    }

    // Each row gives the invoice's customer and location, the customer's own limit, and the
    // expected balance, colour, shown limit and name. 250 against a limit of 200 is red, while 250
    // against 250 is not: only a balance above the limit counts.
    void customerBalance_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("stanje");
        QTest::addColumn<bool>("crveno");
        QTest::addColumn<QString>("prikazaniLimit");
        QTest::addColumn<QString>("naziv");
        QTest::newRow("iznad limita") << "0002" << "01" << "200" << "250" << true << "200" << "Beta";
        QTest::newRow("na limitu") << "0002" << "01" << "250" << "250" << false << "250" << "Beta";
        // Location 55 takes the balance from the services account 2040, which has 300, and must
        // leave out the 900 posted to the ordinary customer account.
        QTest::newRow("usluge") << "0003" << "55" << "100" << "300" << true << "100" << "xabc Gama";
        // The branch: its head office's postings and limit, its own name and limit.
        QTest::newRow("filijala") << "000101" << "01" << "0" << "250" << false << "0" << "abc filijala";
    }
    void customerBalance()
    {
        QFETCH(QString, partner);
        QFETCH(QString, objekat);
        QFETCH(QString, limit);
        QFETCH(QString, stanje);
        QFETCH(bool, crveno);
        QFETCH(QString, prikazaniLimit);
        QFETCH(QString, naziv);
        app::konta().KontoKupcizaUsluge = QStringLiteral("2040");
        // Ten days of grace are added to the due date. For the invoice of 20 May, a posting due on
        // the 9th runs out on the 19th and is overdue; one due on the 10th runs out on the 20th
        // itself and is not.
        app::prekidaci().KreditTolerancija = 10;
        const QDate d(2024, 5, 20);
        // The column's name is a reserved word and has to be quoted. PostgreSQL compares quoted
        // names with their exact case, so the lower-case spelling is used there.
        const QString kolona = f->con().dialect() == ado::Dialect::Postgres ? QStringLiteral("\"limit\"")
                                                                            : QStringLiteral("\"Limit\"");
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = %2 WHERE Partner IN ('0002', '0003', '000101')")
                               .arg(kolona, limit)}));
        // 0001 (head of 000101) limit 395: 250 is below it.
        for (const char* p : {"0002", "0001"}) {
            QVERIFY(f->promet(QLatin1String(p), QDate(2024, 5, 1), QDate(2024, 5, 9), "1000.00", "0.00"));
            QVERIFY(f->promet(QLatin1String(p), QDate(2024, 5, 2), QDate(2024, 5, 10), "250.00", "0.00"));
            QVERIFY(f->promet(QLatin1String(p), QDate(2024, 5, 3), QDate(2024, 5, 3), "0.00", "1000.00"));
            QVERIFY(f->promet(QLatin1String(p), QDate(2024, 5, 21), QDate(2024, 5, 21), "500.00", "0.00"));
        }
        QVERIFY(f->promet(QStringLiteral("0003"), QDate(2024, 5, 1), QDate(2024, 5, 1), "300.00", "0.00",
                          QStringLiteral("2040")));
        QVERIFY(f->promet(QStringLiteral("0003"), QDate(2024, 5, 1), QDate(2024, 5, 1), "900.00", "0.00"));
        QVERIFY(glava(1, "F1", d, partner.toLatin1().constData(), 225, objekat.toLatin1().constData()));
        frmFaktura* forma = otvori();
        QVERIFY(forma && naFakturu(forma, "F1"));
        // The balance page is filled when its tab is chosen, so the customer's code has to be in
        // the field before the switch.
        forma->txtZagl[1]->setText(partner);
        forma->tbsOpcije->setCurrentIndex(2);
        QCOMPARE(forma->txtStanje[2]->text(), iznos(stanje.toLatin1().constData()));
        QCOMPARE(forma->txtStanje[3]->text(), iznos(prikazaniLimit.toLatin1().constData()));
        // 255 is pure red in the colour numbers used here, where red is the lowest byte; 0 is
        // black.
        QCOMPARE(forma->txtStanje[2]->property("ForeColor").toInt(), crveno ? 255 : 0);
        QCOMPARE(forma->Label2[4]->text(), naziv);
        QCOMPARE(forma->curSaldoKupca, *Money::parse(stanje));
        if (partner == QLatin1String("0002")) {
            QCOMPARE(forma->txtStanje[0]->text(), iznos("1250"));
            QCOMPARE(forma->txtStanje[1]->text(), iznos("1000"));
            // Due on the 9th is overdue, due on the 10th is not yet.
            QCOMPARE(forma->txtStanje[4]->text(), iznos("1000"));
            QCOMPARE(forma->txtStanje[5]->text(), iznos("0"));
            QCOMPARE(forma->curSaldoUValuti, Money());
        }
        // Moving to the invoice again clears the balance.
        QVERIFY(naFakturu(forma, "F1"));
        // The balance belongs to one visit of the page. It is cleared on the move so that a figure
        // worked out earlier is not taken for the invoice now shown, while the customer object
        // already holds the current customer.
        QCOMPARE(forma->curSaldoKupca, Money());
        QCOMPARE(master::cPartner()->partner(), partner);
    }

    void purchasePriceThroughTheForm()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 5, 20)) && red(1, 1, 1, "10", 0, 21) && red(1, 2, 1, "4", 0, 21, 12));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET NabCena = 3 WHERE Sifra = 12")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma && naFakturu(forma, "F1"));
        // The purchase price of item 12 was changed by SQL, so the shared item object is refreshed
        // before the form works with it.
        master::cArtikal()->Refresh();
        QVERIFY(forma->AzurirajNabCene());
        // Item 10 is in stock at '01': its line's price; item 12 is not: its last purchase price.
        QCOMPARE(f->redovi(QStringLiteral("SELECT NabCena FROM Racun WHERE Broj = 1 ORDER BY RedBroj")).size(), 2);
        // The line is looked up by its number alone, which is enough because this test writes a
        // single invoice.
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT NabCena FROM Racun WHERE RedBroj = 1"))),
                 Money::fromInt(10));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT NabCena FROM Racun WHERE RedBroj = 2"))),
                 Money::fromInt(3));
        // The lines shown were read again after the write, stock columns and all.
        QVERIFY(forma->Rs1->moveFirst());
        QCOMPARE(MojModul::NzIznos(forma->Rs1->value(QStringLiteral("NabCena"))), Money::fromInt(10));
        QCOMPARE(MojModul::NzBroj(forma->Rs1->value(QStringLiteral("Zalihe"))), 5.0);
        // The line was written with tariff P1 and rate 21. After the item moves to P2,
        // ProveriTarife has to change both on the line: the tariff to P2 and the rate to 7, the
        // one valid on the invoice's date in 2024.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Sifra = 12")}));
        QVERIFY(forma->ProveriTarife());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Tarifa FROM Racun WHERE RedBroj = 2")).toString(),
                 QStringLiteral("P2"));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Stopa FROM Racun WHERE RedBroj = 2"))),
                 Money::fromInt(7));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code is included below, after the class, where its full definition is known.
VRK_TEST_MAIN(TstFrmFakturaPrikaz)
#include "tst_frmfakturaprikaz.moc"
