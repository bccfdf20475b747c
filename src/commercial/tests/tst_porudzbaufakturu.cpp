// Customer orders into invoices through the real pickers, on both
// databases: the invoice object filled from an approved order, and the
// goods-invoice form taking the items of an older order; the user answers
// in the picker's window with keys and clicks.
#include "testsupport/TestMain.h"
#include "invoicing/tests/FakturaFixture.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "commercial/pickers/frmPonude.h"
#include "commercial/pickers/frmPrenosPon.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "invoicing/documents/frmFaktura.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;

namespace tst_porudzbaufakturu_detail {

// "RedBroj Sifra Kolicina Cena Rabat Iznos Tarifa Stopa Porez" of an
// invoice's lines by line number.
QStringList linije(ado::Connection& c, int broj)
{
    // A failed select gives the single entry "?", so a broken query cannot pass for an invoice
    // without lines, which gives an empty list.
    QSqlQuery q;
    QStringList out;
    if (!c.select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Stopa, Porez FROM Racun "
                                    "WHERE Broj = ? ORDER BY RedBroj"),
                  {broj}))
        return {QStringLiteral("?")};
    // Quantities, prices, discounts and amounts are written with a fixed number of decimals, so
    // one expected text serves both databases however each returns its numerics.
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toDouble(), 0, 'f', 2)
                   .arg(MojModul::NzIznos(q.value(3)).toString(4))
                   .arg(q.value(4).toDouble(), 0, 'f', 2)
                   .arg(MojModul::NzIznos(q.value(5)).toString(2))
                   .arg(q.value(6).toString())
                   .arg(q.value(7).toDouble(), 0, 'f', 0)
                   .arg(q.value(8).toInt());
    return out;
}

// Once the modal picker shows: what its first grid lists, then the way out.
template <class Forma>
void kadSePojavi(std::function<void(Forma*)> radi)
{
    // The picker blocks its caller in a modal loop, so this must be called just before the action
    // that opens it; the zero timer then fires inside that loop. The callback is captured by copy
    // because this function has returned by then. If the active modal window is not a Forma,
    // nothing is done.
    QTimer::singleShot(0, [radi] {
        if (auto* p = qobject_cast<Forma*>(QApplication::activeModalWidget())) {
            // QApplication::focusWidget() gives a widget of the active window, and the callbacks
            // type into it, so the picker is activated before they run.
            QApplication::setActiveWindow(p);
            p->activateWindow();
            radi(p);
        }
    });
}

} // namespace tst_porudzbaufakturu_detail

using tst_porudzbaufakturu_detail::kadSePojavi;
using tst_porudzbaufakturu_detail::linije;

// Each test function builds its own fixture, so neither finds rows written by the other or by the
// run on the other dialect.
class TstPorudzbaUFakturu : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make both tests run once per dialect; each reads its row with
    // QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Registration comes before either test, since the second opens the invoice form by name
        // through app::otvoriFormu.
        commercial::frmPonude::registruj();
        commercial::frmPrenosPon::registruj();
        invoicing::frmFaktura::registruj();
    }

    // An approved order fills the invoice with its lines still to deliver,
    // to the cent (the order lines of the invoice object's own cases); the
    // order keeps its status and is offered again; the close box brings
    // nothing.
    void invoiceFromAnApprovedOrder()
    {
        QFETCH_GLOBAL(int, dialect);
        test::FakturaFixture f;
        if (!f.pripremi(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The partner's discount of 2.5 is the one expected on the order line that has none of its
        // own. P-1 with status 1 is there to be left out of the picker's list.
        QVERIFY(f.izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Popust) VALUES ('000002', 'Kupac', 2.5)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opšta', 21)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P2', 'Niža', 7)"),
            QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES ('P-1', '000002', '2024-05-01', 1)"),
            QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Status) VALUES ('P-3', '000002', '2024-05-02', 3)"),
        }));
        // Item 12 alone has tariff P2 and the price 2.025; the others cost 9, a price that must
        // not show up in the results because their order lines carry their own.
        for (int s : {10, 11, 12, 13, 14})
            QVERIFY(f.con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                   "NabCena, FakCena) VALUES (?, ?, 'A', 0, ?, ?, 0, 0)"),
                                    {s, QString::number(s), s == 12 ? QStringLiteral("P2") : QStringLiteral("P1"),
                                     test::FakturaFixture::novac(s == 12 ? QStringLiteral("2.025") : QStringLiteral("9"))}));
        const int id = f.con().scalar(QStringLiteral("SELECT Id FROM PorudzbeKupca WHERE Status = 3")).toInt();
        // Item 11 comes twice with different prices and discounts, item 12 has neither price nor
        // discount, item 13 has nothing to deliver, and item 10 is already on the invoice.
        const struct
        {
            int sifra;
            const char *kolicina, *cena, *rabat;
        } redovi[] = {{11, "2.005", "12.345", "5"}, {12, "5", nullptr, nullptr}, {11, "1", "99", "1"},
                      {13, "0", "1", "0"},          {10, "1.5", "4", "0"},       {14, "1", "1.00", "0"}};
        // A missing text becomes a null of type double, so the column is stored as NULL and not as
        // a zero price or discount.
        auto novac = [](const char* t) {
            return t ? test::FakturaFixture::novac(QLatin1String(t)) : QVariant(QMetaType::fromType<double>());
        };
        for (const auto& r : redovi)
            QVERIFY(f.con().execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, "
                                                   "Poruceno, Cena, Rabat) VALUES (?, ?, ?, ?, ?, ?)"),
                                    {id, r.sifra, novac(r.kolicina), novac(r.kolicina), novac(r.cena), novac(r.rabat)}));
        // Item 7 belongs to the order with status 1; if it turned up on the invoice, lines of the
        // wrong order would have been read.
        QVERIFY(f.izvrsi({QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Cena) "
                                         "SELECT Id, 7, 5, 5, 6 FROM PorudzbeKupca WHERE Status = 1")}));
        QVERIFY(f.glava(1, QStringLiteral("100001")));
        QVERIFY(f.redovi(1, {{1, QStringLiteral("3.00"), 0, 21, 1, 1, 10}}));
        QVERIFY(f.otvori(1));

        // The list is filled by reference from inside the picker and grows with each showing, so
        // it is cleared before the second one. Escape is the way out that hands the order over,
        // unlike close(), which brings nothing.
        QStringList listano;
        auto uzmi = [&listano](commercial::frmPonude* p) {
            for (int r = 0; r < p->grid->rowCount(); ++r)
                listano << p->grid->view()->model()->index(r, 0).data().toString();
            QTest::keyClick(p, Qt::Key_Escape);
        };
        const QStringList pre = linije(f.con(), 1);
        kadSePojavi<commercial::frmPonude>([](commercial::frmPonude* p) { p->close(); });
        f.faktura->KreirajIzPorudzbe();
        QCOMPARE(linije(f.con(), 1), pre);

        // With No the invoice keeps its line and the order is added to it. Item 10 goes from 1 to
        // 2.50 at the invoice's price 3, not the order's 4.
        f.messages.answer(MsgNo);
        kadSePojavi<commercial::frmPonude>(uzmi);
        f.faktura->KreirajIzPorudzbe();
        QCOMPARE(listano, QStringList{"P-3"});
        // Item 11 joins 2.005 and 1 into 3.00 at its first line's price and discount: 3 x 12.345 =
        // 37.035, stored as 37.04. Item 12 takes the article's price, 5 x 2.025 = 10.125, stored
        // as 10.12; the discount is not taken off the amount. Numbers 4 and 5 are absent, one for
        // each order line that merged into an earlier one.
        QCOMPARE(linije(f.con(), 1), (QStringList{"1 10 2.50 3.0000 0.00 7.50 P1 21 1", "2 11 3.00 12.3450 5.00 37.04 P1 21 1",
                                                  "3 12 5.00 2.0250 2.50 10.12 P2 7 1", "6 14 1.00 1.0000 0.00 1.00 P1 21 1"}));
        QCOMPARE(f.con().scalar(QStringLiteral("SELECT Status FROM PorudzbeKupca WHERE Id = ?"), {id}).toInt(), 3);

        // Offered again; its lines replace the invoice's at the user's word.
        listano.clear();
        f.messages.answer(MsgYes);
        kadSePojavi<commercial::frmPonude>(uzmi);
        f.faktura->KreirajIzPorudzbe();
        QCOMPARE(listano, QStringList{"P-3"});
        // Item 10 now has the order's own price, 1.5 x 4 = 6.00, as there is no invoice line to
        // merge with. Only the second line of item 11 merges, and one number, 3, is absent.
        QCOMPARE(linije(f.con(), 1), (QStringList{"1 11 3.00 12.3450 5.00 37.04 P1 21 1", "2 12 5.00 2.0250 2.50 10.12 P2 7 1",
                                                  "4 10 1.50 4.0000 0.00 6.00 P1 21 1", "5 14 1.00 1.0000 0.00 1.00 P1 21 1"}));
    }

    // The invoice form takes the confirmed quantities of an older order
    // and nothing after the close box.
    void invoiceFormTakesAnOlderOrder()
    {
        QFETCH_GLOBAL(int, dialect);
        test::InvoicingFixture f;
        if (!f.openWorking(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f.pripremiSve());
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        // This order lives in PorudzbaKupca0 and PorudzbaKupca, joined by Broj, not in the tables
        // of the first test. The invoice header names it by its document, PK-1. Stock less
        // reservation is 5 - 4 = 1 for each item, yet all 3 of item 10 are expected on the
        // invoice.
        QVERIFY(f.izvrsi({
            test::FakturaFixture::vrsta(225, 1, 6),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("DELETE FROM TarifeStope"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, '2018-01-01', NULL)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P1'"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 10, 5, 4)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 11, 5, 4)"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (1, 'PK-1', '0001')"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena, Rabat) VALUES (1, 10, 3, 4, 0)"),
            QStringLiteral("INSERT INTO PorudzbaKupca (Broj, Sifra, Kolicina, Cena, Rabat) VALUES (1, 11, 2, 2.5, 10)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                           "Diskont, Porudzba) VALUES (1, 'F1', 225, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0, 'PK-1')"),
        }));
        // Rights, options, settings and the invoice filter outlive a test function, so they are
        // set anew here and the second dialect starts from the same state as the first.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije() = app::Opcije{};
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::prekidaci().KreditKontrola = 0;
        invoicing::filterFaktura() = invoicing::FilterFakture{};

        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        // The QPointer turns null if the form is destroyed, so the wait below and the delete at
        // the end do not work on a dangling pointer.
        QPointer<invoicing::frmFaktura> forma = qobject_cast<invoicing::frmFaktura*>(i.forma);
        QVERIFY(forma);
        QVERIFY(QTest::qWaitFor([&forma] { return forma->bUcitano; }, 5000));
        forma->bPorudzba = true;
        // The Lines action works as a toggle. A form already in lines mode is taken out first, so
        // that each call enters the lines afresh and brings up the picker.
        auto stavke = [&forma] {
            if (forma->Navigator->formMode() == RecordNavigator::LinesMode)
                forma->Navigator->doAction(RecordNavigator::Lines);
            forma->Navigator->doAction(RecordNavigator::Lines);
        };

        // Closed: nothing.  Then 1 of article 11 typed over its 2, and "&Prenos".
        kadSePojavi<commercial::frmPrenosPon>([](commercial::frmPrenosPon* p) { p->close(); });
        stavke();
        QCOMPARE(linije(f.con(), 1), QStringList());
        // The row is found by its item number in the first column, since the grid's order is not
        // assumed. The click goes to the viewport because visualRect is in its coordinates; Return
        // ends the edit before the button is pressed.
        kadSePojavi<commercial::frmPrenosPon>([](commercial::frmPrenosPon* p) {
            QTableView* v = p->grid->view();
            int red = 0;
            while (red < p->grid->rowCount() && v->model()->index(red, 0).data(Qt::EditRole).toInt() != 11)
                ++red;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, 7)).center());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::mouseClick(p->comIzlaz, Qt::LeftButton);
        });
        stavke();
        QStringList l = linije(f.con(), 1);
        // Sections 1 to 5 keep item, quantity, price, discount and amount. The line number is
        // dropped and the list sorted, so the order in which the lines arrive is not tested.
        for (QString& red : l)
            red = red.section(u' ', 1, 5);
        l.sort();
        QCOMPARE(l, (QStringList{"10 3.00 4.0000 0.00 12.00", "11 1.00 2.5000 10.00 2.50"}));
        // Without delete-on-close the form is destroyed once, by the delete below, while the
        // fixture and its connection still exist. The open edit is cancelled first.
        forma->setAttribute(Qt::WA_DeleteOnClose, false);
        forma->Navigator->cancelEdit();
        delete forma.data();
    }
};

VRK_TEST_MAIN(TstPorudzbaUFakturu)
#include "tst_porudzbaufakturu.moc"
