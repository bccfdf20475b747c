// Every module's main posting on a fresh demo, one after the other, as a
// user makes them in the real main window with keys and clicks: a goods
// invoice, a till sale in the shop and the till's day closing window, the
// shop's daily takings, goods moved from the warehouse into the shop, a
// supplier's goods costed into the shop, a write-off of goods, a month's
// depreciation, a cash journal, a customer's payment matched to its
// invoice, a work order, a service invoice.  After each the
// automatic orders are booked through "Automatski nalozi", and before and
// after booking every order balances with every account in the chart, and
// the books agree with each other.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"
#include "app/administration/DemoDani.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGridColumn.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtGui/QAction>

#include <algorithm>
#include <functional>

using prvidan::cekajFormu;
using prvidan::dete;
using prvidan::formaIzMenija;
using prvidan::Izbor;
using prvidan::jedan;
using prvidan::klik;
using prvidan::klikCelije;
using prvidan::kucaj;
using prvidan::kucajStavke;
using prvidan::meni;
using prvidan::Program;
using prvidan::taster;
using prvidan::uDijalogu;
using prvidan::zaglavljeFakture;

namespace tst_demoknjige_detail {

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).rounded(2, vrk::Rounding::HalfEven).toString(2);
}

// A day as either database hands it: a date, or text starting with it.
QDate danIz(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The orders waiting among the automatic ones that could not be booked:
// out of balance, or naming an account the chart does not have.
QStringList nepotpuniNalozi()
{
    QStringList r;
    QSqlQuery q;
    vrk::ado::Connection& c = *vrk::db::runState().conBaza;
    if (c.select(q, QStringLiteral("SELECT Nalog, SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) FROM tPromet "
                                   "GROUP BY Nalog ORDER BY Nalog")))
        while (q.next())
            if (MojModul::NzIznos(q.value(1)).rounded(2, vrk::Rounding::HalfEven) != vrk::Money())
                r << QStringLiteral("nalog %1 nije u ravnoteži (%2)").arg(q.value(0).toString(), novac(q.value(1)));
    q.finish();
    if (c.select(q, QStringLiteral("SELECT DISTINCT Nalog, Konto FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM "
                                   "KontniPlan) ORDER BY Nalog, Konto")))
        while (q.next())
            r << QStringLiteral("nalog %1: konto %2 nije u kontnom planu")
                     .arg(q.value(0).toString(), q.value(1).toString().trimmed());
    q.finish();
    // An order without a line of any document is no order to book.
    if (c.select(q, QStringLiteral("SELECT Nalog FROM tPrometBr b WHERE NOT EXISTS (SELECT 1 FROM tPromet t WHERE "
                                   "t.Nalog = b.Nalog)")))
        while (q.next())
            r << QStringLiteral("nalog %1 je prazan").arg(q.value(0).toString());
    return r;
}

} // namespace tst_demoknjige_detail

using namespace tst_demoknjige_detail;

class TstDemoKnjige : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

    // A form closed as its window's close button closes it: the frame in
    // the main window's area, or its own window.
    static void zatvoriFormu(QWidget* f) { Program::zatvoriFormu(f); }

    // The step's books agree, its automatic orders can be booked and are
    // booked from "Automatski nalozi", and the books agree again.
    void posleKoraka(const QString& korak)
    {
        QVERIFY2(vrk::db::runState().conBaza, qPrintable(poruke()));
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        QVERIFY(vrk::test::knjigeSeSlazu(c, korak));
        const QStringList nepotpuni = nepotpuniNalozi();
        QVERIFY2(nepotpuni.isEmpty(), qPrintable(korak + QStringLiteral(": ") + nepotpuni.join(QStringLiteral("; "))));
        const QString nalog = jedan(QStringLiteral("SELECT MIN(Nalog) FROM tPromet")).toString();
        if (nalog.isEmpty())
            return;
        m_p.knjiziAutomatskiNalog(nalog);
        if (QTest::currentTestFailed())
            return;
        // The window reads its orders when it opens: closed, the next step's
        // orders are read afresh.
        if (QWidget* fin = cekajFormu("vrk::ledger::frmFin"))
            zatvoriFormu(fin);
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("ravnote")).isEmpty(), qPrintable(poruke()));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Neispravna konta")).isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")).toInt(), 0);
        QVERIFY(vrk::test::knjigeSeSlazu(c, korak + QStringLiteral(", its orders booked")));
        QVERIFY(Program::aktivirajGlavnu());
    }

    // F7: an invoice to the demo's customer of coffee and bread, posted.
    void faktura()
    {
        taster(Qt::Key_F7);
        QWidget* f = cekajFormu("vrk::invoicing::frmFaktura");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(200);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(zaglavljeFakture(f, QStringLiteral("000002"), vrk::app::demoDan(5).toString(QStringLiteral("ddMMyyyy"))));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(kucajStavke(grid, {{"000001", "2"}, {"000002", "3"}}, 3));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Racun0")).toInt();
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() != 0,
                 qPrintable(poruke()));
        zatvoriFormu(f);
    }

    // F8: a till sale in the shop to the walk-in customer, posted; it
    // reaches the ledger with the day's takings, and leaves no order behind.
    void prodajaKase()
    {
        QWidget* kasa = nullptr;
        int racun = 0;
        const int nalogaPre = jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")).toInt();
        m_p.prodajaUProdavnici(kasa, racun);
        if (QTest::currentTestFailed())
            return;
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        auto* kgrid = dete<vrk::DataGrid>(kasa, "grdStavke");
        QVERIFY(kgrid && kgrid->isVisible());
        QVERIFY(kucajStavke(kgrid, {{"000001", "2"}, {"000003", "3"}}, 0));
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(kasa, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = ?"), {racun}).toInt() != 0,
                 qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")).toInt(), 0);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")).toInt(), nalogaPre);
        zatvoriFormu(kasa);
    }

    // Maloprodaja > Zaključi kasu: the shop's day reviewed.  The day's sale
    // is posted already, so the window shows its payments and offers no
    // second closing; nothing in the books moves.
    void zakljucenjeKase()
    {
        m_p.poruke->clear();
        bool pregledano = false, zakljuciSeNudi = true;
        int placanja = 0;
        const bool otvoren = uDijalogu(
            "vrk::retail::frmKasaKraj",
            [&](QWidget* d) {
                auto* objekat = dete<QComboBox>(d, "cmbObj");
                if (!objekat)
                    return;
                // The shop chosen by keys in the list of shops.
                klik(objekat);
                for (int i = 0; i < objekat->count() && !objekat->currentText().startsWith(QLatin1String("02")); ++i)
                    taster(Qt::Key_Down);
                taster(Qt::Key_Return);
                pregledano = objekat->currentText().startsWith(QLatin1String("02"));
                klik(dete<QAbstractButton>(d, "cmdOK"));
                auto* g = dete<vrk::DataGrid>(d, "grdPlacanje");
                placanja = g && g->isVisible() && g->viewModel() ? g->viewModel()->rowCount() : 0;
                zakljuciSeNudi = dete<QAbstractButton>(d, "cmdZakljuci")->isVisible();
                klik(dete<QAbstractButton>(d, "cmdIzlaz"));
            },
            [&] { prvidan::meni(Qt::Key_M, {Qt::Key_Z}); });
        QVERIFY2(otvoren, qPrintable(poruke()));
        QVERIFY(pregledano);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(placanja > 0, qPrintable(poruke()));
        QVERIFY(!zakljuciSeNudi);
    }

    // Maloprodaja > 8. Knjige > 4. Unos Pazara sa Kase: the takings of the
    // day the till just sold on, typed in from its closing ("Unos"): 15,38
    // taken, 2 coffees at 21 % with 1,47 of VAT and 3 oils at 15 % with
    // 0,90; then "Knjiži" over that day with "5. Knjiži razduženje objekta i
    // nabavnu vrednost".  The order debits the transit account with the
    // takings and credits each rate's VAT, takes the sales off the shop's
    // stock account and the VAT in their prices off the accounts the
    // shop's costings put it on; its VAT is the output book's.  The demo's
    // own day is posted already: its row stands, and the range leaves it.
    void pazari()
    {
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        // The demo's own till day has its takings, posted with the shop's
        // discharge.
        if (!vrk::app::demoDanKaseZatvoren())
            QSKIP("The demo's till day is today (the 1st of January): its takings are not posted yet.");
        const QDate demoDan = vrk::app::demoDan(vrk::app::kDemoDanKase);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Ukupno FROM Pazari WHERE Objekat = '02' AND Datum = ?"), {demoDan})),
                 QStringLiteral("2.58"));
        QVERIFY(jedan(QStringLiteral("SELECT Protokol FROM Pazari WHERE Objekat = '02' AND Datum = ?"), {demoDan}).toInt()
                > 0);
        const QDate dan = danIz(jedan(QStringLiteral("SELECT Datum FROM Izlaz0 WHERE Broj = (SELECT MAX(Broj) "
                                                              "FROM Izlaz0 WHERE Objekat = '02')")));
        QVERIFY(dan.isValid() && dan != demoDan);
        const QString danTekst = dan.toString(QStringLiteral("dd.MM.yyyy"));
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_8, Qt::Key_4}, "vrk::retail::frmPazariPDVns");
        QVERIFY2(f, qPrintable(poruke()));
        const auto upisiU = [&](QWidget* w, const char* ime, const QString& tekst) {
            auto* e = dete<QLineEdit>(w, ime);
            w->window()->activateWindow();
            if (!klik(e))
                return false;
            if (!QTest::qWaitFor([e] { return e->hasFocus(); }, 1000))
                return false;
            e->selectAll();
            kucaj(tekst);
            taster(Qt::Key_Tab);
            return true;
        };
        // One location's takings, the shop's, over the day of the sale.
        QVERIFY(klik(dete<QAbstractButton>(f, "Option1_1")));
        QVERIFY(upisiU(f, "txtObjekat", QStringLiteral("02")));
        QVERIFY(upisiU(f, "txtDatum_0", danTekst));
        QVERIFY(upisiU(f, "txtDatum_1", danTekst));
        m_p.poruke->clear();
        const bool uneto = uDijalogu(
            "vrk::retail::frmPazariPDVU",
            [&](QWidget* d) {
                upisiU(d, "txtDatum", danTekst);
                upisiU(d, "txtPazar_0", QStringLiteral("15,38"));
                upisiU(d, "txtPazar_1", QStringLiteral("1,47"));
                upisiU(d, "txtPazar_8", QStringLiteral("0,90"));
                klik(dete<QAbstractButton>(d, "cmdOk"));
            },
            [&] { QVERIFY(klik(dete<QAbstractButton>(f, "btnUnos"))); });
        QVERIFY2(uneto, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Pazari WHERE Objekat = '02'")).toInt(), 2);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Ukupno FROM Pazari WHERE Objekat = '02' AND Datum = ?"), {dan})),
                 QStringLiteral("15.38"));

        QVERIFY(klik(dete<QAbstractButton>(f, "btnUpisTK_1")));
        QTRY_VERIFY(dete<QWidget>(f, "fraKnjizi")->isVisible());
        // The range is the list's: the day of the sale only.
        QCOMPARE(dete<QLineEdit>(f, "txtDatum1_0")->text(), MojModul::FormatDatum(dan));
        QCOMPARE(dete<QLineEdit>(f, "txtDatum1_1")->text(), MojModul::FormatDatum(dan));
        // The demo stores no setting of the installation: the order's kind,
        // the transit account and the number are typed at the first posting.
        const QString broj = QStringLiteral("29") + dan.toString(QStringLiteral("MMdd"));
        QVERIFY(upisiU(f, "txtNalog_2", QStringLiteral("29")));
        QVERIFY(upisiU(f, "txtNalog_1", QStringLiteral("25109")));
        QVERIFY(upisiU(f, "txtNalog_0", broj));
        auto* razduzenje = dete<QAbstractButton>(f, "chkOpcijeKnj_4");
        QVERIFY(razduzenje && !razduzenje->isChecked());
        QVERIFY(klik(razduzenje));
        QVERIFY(razduzenje->isChecked());
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKontir_0")));
        QTRY_VERIFY2(!m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY2(m_p.poruke->texts().last().startsWith(QStringLiteral("Pazari proknjiženi u nalog br.")), qPrintable(poruke()));
        const QString nalog = jedan(QStringLiteral("SELECT MAX(Nalog) FROM tPromet WHERE Protokol IN (SELECT Protokol "
                                                   "FROM Pazari WHERE Objekat = '02' AND Datum = ?)"),
                                    {dan})
                                  .toString();
        QCOMPARE(nalog, broj);
        // The demo's day is in the ledger once, in its own order.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol IN (SELECT Protokol FROM Pazari "
                                      "WHERE Datum = ?)"),
                       {demoDan})
                     .toInt(),
                 0);
        // The order's kind is a journal type the journal window names.
        QCOMPARE(jedan(QStringLiteral("SELECT OpisPromene FROM VrstePromena WHERE Promena = ? AND Promena < 100"),
                       {nalog.left(2).toInt()})
                     .toString(),
                 QStringLiteral("Pazari"));
        // The output VAT on the chart's default accounts, by the shop's code.
        const vrk::app::Konta& k = vrk::app::konta();
        QCOMPARE(k.KontoPorez, vrk::app::appState().NoviKontniPlan ? QStringLiteral("4700") : QStringLiteral("5430"));
        const auto zbir = [&](const char* kolona, const QString& konto) {
            return novac(jedan(QStringLiteral("SELECT SUM(%1) FROM tPromet WHERE Nalog = ? AND Konto = ?")
                                   .arg(QLatin1String(kolona)),
                               {nalog, konto}));
        };
        const QString srednja = (k.KontoPorezSs.trimmed().isEmpty() ? k.KontoPorez + QStringLiteral("15")
                                                                    : k.KontoPorezSs.trimmed())
                                + QStringLiteral("02");
        QCOMPARE(zbir("Duguje", QStringLiteral("25109")), QStringLiteral("15.38"));
        QCOMPARE(zbir("Potrazuje", k.KontoPorez + QStringLiteral("02")), QStringLiteral("1.47"));
        QCOMPARE(zbir("Potrazuje", srednja), QStringLiteral("0.90"));
        // The sales leave the shop's stock, and the VAT in their prices the
        // accounts the tariffs gave the shop's costings.
        vrk::master::Objekat shop(&c);
        shop.setObjekat(QStringLiteral("02"));
        QCOMPARE(zbir("Potrazuje", shop.KontoObj), QStringLiteral("15.38"));
        const auto tarife = [&](const char* tarifa) {
            return jedan(QStringLiteral("SELECT KontoR_MP FROM Tarife WHERE Tarifa = ?"), {QLatin1String(tarifa)})
                       .toString()
                       .trimmed()
                   + QStringLiteral("02");
        };
        QCOMPARE(zbir("Duguje", tarife("P1")), QStringLiteral("1.47"));
        QCOMPARE(zbir("Duguje", tarife("P5")), QStringLiteral("0.90"));
        // The accounts the takings formed carry their rate's name.
        const auto naziv = [](const QString& konto) {
            return jedan(QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = ?"), {konto}).toString();
        };
        QCOMPARE(naziv(k.KontoPorez + QStringLiteral("702")), naziv(k.KontoPorezNS));
        QCOMPARE(naziv(QStringLiteral("6110027")), naziv(k.KontoRealizacijaNs));
        // The output book holds the same VAT, to the cent.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(PorObvez + PorPotr) FROM ira WHERE Protokol IN (SELECT "
                                            "Protokol FROM Pazari WHERE Objekat = '02' AND Datum = ?)"),
                             {dan})),
                 QStringLiteral("1.47"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(PorObvezSs + PorPotrSs) FROM ira WHERE Protokol IN (SELECT "
                                            "Protokol FROM Pazari WHERE Objekat = '02' AND Datum = ?)"),
                             {dan})),
                 QStringLiteral("0.90"));
        zatvoriFormu(f);
    }

    // Maloprodaja > 2. Ulazni dokumenti > 1. Kalkulacija iz magacina: 4 x
    // coffee from the warehouse into the shop, posted.  The warehouse's
    // credit carries the warehouse as its cost centre.
    void prenos()
    {
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        for (const auto& [ime, sifra] : {std::pair{"txtObjekat", "02"}, std::pair{"txtObjekat1", "01"}}) {
            auto* e = dete<QLineEdit>(f, ime);
            QVERIFY(klik(e));
            taster(Qt::Key_Home);
            taster(Qt::Key_End, Qt::ShiftModifier);
            taster(Qt::Key_Backspace);
            kucaj(QLatin1String(sifra));
            taster(Qt::Key_Tab);
        }
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 107")).toInt();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTRY_VERIFY(grid->currentColumn() == 8);
        kucaj(QStringLiteral("4"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {broj}).toInt(), 1);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        // 4 x 3,50 off the warehouse, under its own code.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto = '2112'"),
                             {protokol})),
                 QStringLiteral("14.00"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND Konto = '2112' AND RJ <> '01'"),
                       {protokol})
                     .toInt(),
                 0);
        QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND RJ = '02'"), {protokol}).toInt()
                > 0);
        zatvoriFormu(f);
    }

    // Maloprodaja > 1. Kalkulacije MP: 5 coffees from the demo's supplier
    // into the shop at 2,00 each, the date left as proposed, posted.  Its input VAT and the VAT in the
    // shop's prices go to the tariff's accounts under the shop's code,
    // which the demo's chart holds: the order is booked with no account
    // refused.
    void kalkulacijaMP()
    {
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        const auto upisi = [&](const char* ime, const QString& tekst) {
            auto* e = dete<QLineEdit>(f, ime);
            QVERIFY(klik(e));
            taster(Qt::Key_Home);
            taster(Qt::Key_End, Qt::ShiftModifier);
            taster(Qt::Key_Backspace);
            kucaj(tekst);
            taster(Qt::Key_Tab);
        };
        upisi("txtObjekat", QStringLiteral("02"));
        upisi("txtZagl_3", QStringLiteral("000001"));
        upisi("txtZagl_4", QStringLiteral("UF-MP-1"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 105")).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM KalkMP0 WHERE Broj = ?"), {broj}).toString().trimmed(),
                 QStringLiteral("02"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 8, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("5"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 9, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("2,00"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {broj}).toInt(), 1);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        // The supplier's 21 % on 5 x 2,00 on the coffee tariff's input-VAT
        // account under the shop's code.
        const QString prenet = jedan(QStringLiteral("SELECT KontoR_Prenet FROM Tarife WHERE Tarifa = (SELECT Tarifa FROM "
                                                    "Artikli WHERE Artikal = '000001')"))
                                   .toString()
                                   .trimmed();
        const QString konto = (prenet.isEmpty() ? vrk::app::konta().KontoPorezPrenet + u'0' : prenet)
                              + QStringLiteral("02");
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Konto = ?"),
                             {protokol, konto})),
                 QStringLiteral("2.10"));
        zatvoriFormu(f);
    }

    // Maloprodaja > 2. Ulazni dokumenti > 6. Otpis robe, rashod: one coffee
    // written off in the shop, posted.  Its purchase value goes to the
    // shop's write-off account, an expense, and the order balances with
    // every account in the chart: the shop's stock, its margin and the VAT
    // in its prices each give up their share.
    void otpisMP()
    {
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_6}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        auto* e = dete<QLineEdit>(f, "txtObjekat");
        QVERIFY(klik(e));
        taster(Qt::Key_Home);
        taster(Qt::Key_End, Qt::ShiftModifier);
        taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("02"));
        taster(Qt::Key_Tab);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 108")).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTRY_VERIFY(grid->currentColumn() == 8);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {broj}).toInt(), 1);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("nema konta")).isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        vrk::master::Objekat shop(vrk::db::runState().conBaza);
        shop.setObjekat(QStringLiteral("02"));
        QVERIFY(!shop.Konto9.isEmpty());
        const auto zbir = [&](const char* sql, const QString& konto) {
            return novac(jedan(QString::fromLatin1(sql), {protokol, konto}));
        };
        // The coffee's purchase value in the shop on the write-off account,
        // nothing on the margin beyond the coffee's own.
        const QString nabavna =
            novac(jedan(QStringLiteral("SELECT -SUM(Kolicina * NabCena) FROM KalkMP WHERE Broj = ?"), {broj}));
        QVERIFY2(nabavna != QStringLiteral("0.00"), qPrintable(nabavna));
        QCOMPARE(zbir("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto = ?", shop.Konto9),
                 nabavna);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"),
                             {protokol})),
                 QStringLiteral("0.00"));
        zatvoriFormu(f);
    }

    // Robno > 3. Dokumenti ulaz/izlaz > Rashod: 2 loaves written off under
    // the internal partner the window proposes, posted to stock and ledger.
    void rashod()
    {
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_3, Qt::Key_A}, "vrk::invoicing::frmFaktura");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(200);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        const QString partner = vrk::master::normalizovanaSifraPartnera(QStringLiteral("6602"));
        QCOMPARE(dete<QLineEdit>(f, "txtZagl_1")->text().trimmed(), partner);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Racun0 WHERE Promena = 232")).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(kucajStavke(grid, {{"000002", "2"}}, 3));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {broj}).toInt(), 1);
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() != 0,
                 qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt() > 0);
        zatvoriFormu(f);
    }

    // Finansijsko > Osnovna Sredstva > 3. Obračun amortizacije: February's
    // depreciation of the demo's van, by account and location, into the
    // assets' history and the ledger; the message names the window that
    // books its order.
    void amortizacija()
    {
        QWidget* f = formaIzMenija(Qt::Key_F, {Qt::Key_O, Qt::Key_3}, "vrk::assets::frmOSAmort");
        QVERIFY2(f, qPrintable(poruke()));
        const int godina = QDate::currentDate().year();
        for (const auto& [ime, datum] : {std::pair{"txtDatum_0", QDate(godina, 2, 1)}, std::pair{"txtDatum_1", QDate(godina, 3, 1)}}) {
            auto* e = dete<QLineEdit>(f, ime);
            QVERIFY(klik(e));
            taster(Qt::Key_A, Qt::ControlModifier);
            taster(Qt::Key_Delete);
            kucaj(datum.toString(QStringLiteral("dd.MM.yyyy")));
            taster(Qt::Key_Tab);
        }
        QVERIFY(klik(dete<QAbstractButton>(f, "optGrupa_5")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);  // into the assets' history
        m_p.poruke->answer(vrk::MsgYes);  // and the ledger
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdAmort_4")));
        QTRY_VERIFY2(m_p.poruke->texts().size() >= 3, qPrintable(poruke()));
        QVERIFY2(m_p.poruke->texts().last().contains(QStringLiteral("ulazi kroz \"Automatski nalozi\"")),
                 qPrintable(poruke()));
        // 12,000.00 over five years: 200.00 a month.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = 'OS'"))),
                 QStringLiteral("200.00"));
        zatvoriFormu(f);
    }

    // Finansijsko > Blagajna > 1. Blagajnički dnevnik: a receipt of 30,00
    // from the customer and a daily allowance of 12,50 paid out, the
    // journal posted.
    void blagajna()
    {
        QWidget* f = formaIzMenija(Qt::Key_F, {Qt::Key_B, Qt::Key_1}, "vrk::ledger::frmBlagajna");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Blagajne0")).toInt();
        QVERIFY(broj > 0);
        const bool uplatnica = uDijalogu(
            "vrk::ledger::frmBlagajna1",
            [&](QWidget* d) {
                klik(dete<QLineEdit>(d, "txtStavke_1"));
                kucaj(QStringLiteral("2210"));
                taster(Qt::Key_Tab);
                kucaj(QStringLiteral("000002"));
                taster(Qt::Key_Tab);
                kucaj(QStringLiteral("30"));
                taster(Qt::Key_Tab);
                klik(dete<QAbstractButton>(d, "OKButton"));
            },
            [&] { klik(dete<QAbstractButton>(f, "CmdUplIspl_0")); });
        QVERIFY2(uplatnica, qPrintable(poruke()));
        const bool isplatnica = uDijalogu(
            "vrk::ledger::frmBlagajna1",
            [&](QWidget* d) {
                klik(dete<QLineEdit>(d, "txtStavke_11"));
                kucaj(QStringLiteral("12"));
                taster(Qt::Key_Tab);
                klik(dete<QLineEdit>(d, "txtStavke_1"));
                kucaj(QStringLiteral("744030"));
                taster(Qt::Key_Tab);
                klik(dete<QLineEdit>(d, "txtStavke_7"));
                kucaj(QStringLiteral("12,50"));
                taster(Qt::Key_Tab);
                klik(dete<QAbstractButton>(d, "OKButton"));
            },
            [&] { klik(dete<QAbstractButton>(f, "CmdUplIspl_1")); });
        QVERIFY2(isplatnica, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE Broj = ?"), {broj}).toInt(), 2);
        m_p.poruke->answer(vrk::MsgYes);
        const bool knjizeno = uDijalogu(
            "vrk::ledger::frmBlagajnaFin", [&](QWidget* d) { klik(dete<QAbstractButton>(d, "OKButton")); },
            [&] { klik(dete<QAbstractButton>(f, "cmdKnjizi")); });
        QVERIFY2(knjizeno, qPrintable(poruke()));
        const QString kasa = jedan(QStringLiteral("SELECT Blagajna FROM Blagajne0 WHERE Broj = ?"), {broj}).toString();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Konto = ?"), {kasa})),
                 QStringLiteral("17.50"));
        zatvoriFormu(f);
    }

    // Finansijsko > 1. Knjiženje naloga: the customer's payment of the
    // demo's invoice F-1 typed as an order, the bank debited and the
    // customer credited, matched to that invoice when its credit is typed,
    // and booked.
    void uplata()
    {
        const QString placeni = QStringLiteral("F-1");
        const QString iznos = novac(jedan(QStringLiteral("SELECT Duguje FROM Promet WHERE Konto = '2210' AND Partner = "
                                                         "'000002' AND Dokument = ?"),
                                          {placeni}));
        QCOMPARE(iznos, QStringLiteral("29.74"));
        QWidget* f = formaIzMenija(Qt::Key_F, {Qt::Key_1}, "vrk::ledger::frmFin");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        auto* vrsta = dete<QLineEdit>(f, "txtZagl_0");
        QVERIFY(klik(vrsta));
        taster(Qt::Key_Home);
        taster(Qt::Key_End, Qt::ShiftModifier);
        taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("40"));
        taster(Qt::Key_Tab);
        const QString nalog = dete<QLineEdit>(f, "txtZagl_1")->text();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        const auto upisiCeliju = [&](int red, int kolona, const QString& tekst) {
            if (!klikCelije(grid, red, kolona))
                return false;
            kucaj(tekst);
            taster(Qt::Key_Tab);
            return true;
        };
        const QString upisan = QString(iznos).replace(u'.', u',');
        QVERIFY(upisiCeliju(0, 2, QStringLiteral("2410")));
        QVERIFY(upisiCeliju(0, 6, QStringLiteral("40")));
        QVERIFY(upisiCeliju(0, 10, upisan));
        QVERIFY(upisiCeliju(0, 11, QString()));
        QVERIFY(klikCelije(grid, 1, 2));
        QVERIFY(upisiCeliju(1, 1, QStringLiteral("2210")));
        QVERIFY(upisiCeliju(1, 3, QStringLiteral("000002")));
        QVERIFY(upisiCeliju(1, 6, QStringLiteral("40")));
        QVERIFY(upisiCeliju(1, 10, QString()));
        const bool izabran = uDijalogu(
            "vrk::openitems::frmIOS",
            [&](QWidget* d) {
                auto* racuni = dete<vrk::DataGrid>(d, "grdIOS");
                int red = -1;
                vrk::DataGridColumn* k = racuni ? racuni->column(QStringLiteral("Dokument")) : nullptr;
                for (int r = 0; k && r < racuni->viewModel()->rowCount(); ++r)
                    if (racuni->viewModel()->index(r, k->index()).data().toString().trimmed() == placeni)
                        red = r;
                if (red < 0 || !klikCelije(racuni, red, 0))
                    return;
                taster(Qt::Key_Return);
                klik(dete<QAbstractButton>(d, "cmdOk"));
            },
            [&] { upisiCeliju(1, 11, upisan); });
        QVERIFY2(izabran, qPrintable(poruke()));
        QVERIFY(Program::aktivirajGlavnu());
        QVERIFY(klikCelije(grid, 2, 2));
        taster(Qt::Key_Escape);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {nalog}).toInt(), 2);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        m_p.poruke->answer(vrk::MsgNo);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QTRY_COMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt(), 2);
        // The invoice is paid, in the ledger and in the open items alike.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Uplata FROM Promet WHERE Konto = '2210' AND Partner = '000002' "
                                            "AND Duguje <> 0 AND Dokument = ?"),
                             {placeni})),
                 iznos);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Iznos) FROM UplateKup WHERE Partner = '000002' AND Dokument = ?"),
                             {placeni})),
                 iznos);
        zatvoriFormu(f);
    }

    // Proizvodnja > 6. Radni nalog: a work order of 10 loaves from the
    // materials warehouse, its materials exploded from the norm, posted.
    // The oil leaves the materials warehouse as the materials' cost and the
    // loaves come into the finished-goods warehouse as the change in
    // finished goods: no revenue of a sale and no cost of goods sold.
    void radniNalog()
    {
        QWidget* f = formaIzMenija(Qt::Key_O, {Qt::Key_6}, "vrk::production::frmRNalog");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        const int pre = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM RNalog")).toInt();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        for (const auto& [ime, tekst] : {std::pair{"txtObvez_7", "2"}, std::pair{"txtObvez_8", "10"}}) {
            auto* e = dete<QLineEdit>(f, ime);
            QVERIFY2(klik(e), ime);
            taster(Qt::Key_A, Qt::ControlModifier);
            taster(Qt::Key_Delete);
            kucaj(QLatin1String(tekst));
            taster(Qt::Key_Tab);
        }
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        const int broj = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM RNalog")).toInt();
        QVERIFY2(broj == pre + 1, qPrintable(poruke()));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKnjizi")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog IN (SELECT RNalog FROM RNalog WHERE "
                                      "Broj = ?)"),
                       {broj})
                         .toInt()
                     > 0,
                 qPrintable(poruke()));
        const QString rnalog = jedan(QStringLiteral("SELECT RNalog FROM RNalog WHERE Broj = ?"), {broj}).toString();
        const auto strana = [&](int promena, const char* kolona, const QString& konto) {
            return novac(jedan(QStringLiteral("SELECT SUM(t.%1) FROM tPromet t JOIN Robno r ON r.Protokol = t.Protokol "
                                              "WHERE r.RNalog = ? AND r.Promena = ? AND t.Konto = ?")
                                   .arg(QLatin1String(kolona)),
                               {rnalog, promena, konto}));
        };
        vrk::master::Objekat materijal(vrk::db::runState().conBaza), gotovi(vrk::db::runState().conBaza);
        materijal.setObjekat(jedan(QStringLiteral("SELECT Magacin FROM RNalog1 WHERE Broj = ?"), {broj}).toString());
        gotovi.setObjekat(jedan(QStringLiteral("SELECT Objekat FROM RNalog WHERE Broj = ?"), {broj}).toString());
        QCOMPARE(materijal.objekat(), QStringLiteral("03"));
        const vrk::app::Konta& k = vrk::app::konta();
        QVERIFY(!materijal.KontoTrosak.startsWith(k.KontoTrosak));
        QVERIFY(gotovi.KontoRealizacF != k.KontoRealizacijaF && gotovi.KontoRealizacF != k.KontoRealizacija);
        // 0.2 l of oil at its purchase price, taken out of the warehouse's
        // stock onto the materials' cost.
        const QString ulje = strana(241, "Potrazuje", materijal.KontoObj);
        QVERIFY2(ulje != QStringLiteral("0.00"), qPrintable(ulje));
        QCOMPARE(strana(241, "Duguje", materijal.KontoTrosak), ulje);
        // The loaves at their cost (the oil and the baking) as the change in
        // finished goods.
        const QString cena = novac(jedan(QStringLiteral("SELECT Cena * Kolicina FROM RNalog WHERE Broj = ?"), {broj}));
        QCOMPARE(strana(122, "Potrazuje", gotovi.KontoRealizacF), cena);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet t JOIN Robno r ON r.Protokol = t.Protokol WHERE "
                                      "r.RNalog = ? AND t.Konto IN (?, ?)"),
                       {rnalog, k.KontoRealizacija, k.KontoTrosak})
                     .toInt(),
                 0);
        zatvoriFormu(f);
    }

    // Finansijsko > Fakturisanje usluga/Knj.Odobrenja, picked with the
    // mouse in the opened menu: the demo's service invoice that waits to be
    // posted, posted from its window.
    void racunUsluga()
    {
        const int broj = jedan(QStringLiteral("SELECT MIN(Broj) FROM RacunU0 WHERE Knjizeno = 0")).toInt();
        QVERIFY(broj > 0);
        taster(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* meni = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* stavka = nullptr;
        for (QAction* a : meni->actions())
            if (a->text() == QLatin1String("Fakturisanje usluga/Knj.Odobrenja"))
                stavka = a;
        QVERIFY(stavka);
        QTest::mouseClick(meni, Qt::LeftButton, {}, meni->actionGeometry(stavka).center());
        QWidget* f = cekajFormu("vrk::invoicing::frmFakturaUslugeEfi");
        if (!f)
            f = cekajFormu("vrk::invoicing::frmFakturaUsluge");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(200);
        // The demo holds that one service invoice only, which the form shows.
        QTRY_COMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")).toInt(), 1);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = ?"), {broj}).toInt() != 0,
                 qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt() > 0);
        zatvoriFormu(f);
    }

    // PDV > "0. Mjesečna prijava": the month of the demo's documents typed,
    // computed from the books and posted with what the posting dialog
    // offers, every account of it in the demo's chart.
    void obracunPdv()
    {
        // The month of the demo's invoices, in its output VAT book.
        const QDate danas = danIz(jedan(QStringLiteral("SELECT MIN(Datum) FROM ira")));
        QVERIFY(danas.isValid());
        QString ponudjeno;
        bool dijalog = false;
        // The posting dialog, taken as offered, once it shows.
        QTimer vozac;
        vozac.setInterval(50);
        QObject::connect(&vozac, &QTimer::timeout, [&] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (!t->inherits("frmDialog") || !t->isVisible() || dijalog)
                    continue;
                dijalog = true;
                vozac.stop();
                t->activateWindow();
                (void)QTest::qWaitForWindowActive(t);
                for (int i = 0; i < 7; ++i)
                    ponudjeno += dete<QLineEdit>(t, qPrintable(QStringLiteral("Text1_%1").arg(i)))->text() + u'|';
                klik(dete<QAbstractButton>(t, "OKButton"));
                return;
            }
        });
        const bool prijava = prvidan::uDijalogu(
            "vrk::vat::frmPrPdv2",
            [&](QWidget* w) {
                auto* mesec = dete<QLineEdit>(w, "txtZagl_0");
                if (!klik(mesec))
                    return;
                taster(Qt::Key_A, Qt::ControlModifier);
                kucaj(QString::number(danas.month()));
                m_p.poruke->answer(vrk::MsgYes);  // "Obračunaj" from the books
                taster(Qt::Key_Tab);
                // "Knjiži" and "Izlaz" once this timer's turn is over: the
                // posting dialog's own loop then runs the timer above.
                QMetaObject::invokeMethod(
                    w,
                    [&, w] {
                        QTest::qWait(100);
                        vozac.start();
                        klik(dete<QAbstractButton>(w, "cmdPr_6"));
                        vozac.stop();
                        QTest::qWait(100);
                        klik(dete<QAbstractButton>(w, "cmdPr_1"));
                    },
                    Qt::QueuedConnection);
            },
            [] { meni(Qt::Key_P, {Qt::Key_0}); });
        QVERIFY2(prijava && dijalog, qPrintable(poruke()));
        const QString nalog = QStringLiteral("PDV%1").arg(danas.month(), 2, 10, QLatin1Char('0'));
        QVERIFY2(ponudjeno.endsWith(QStringLiteral("|4700|2700|4790|2790|")), qPrintable(ponudjeno));
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Kreiran nalog za knjiženje ") + nalog), qPrintable(poruke()));
        // The month's output and input VAT leave their accounts.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = ? AND Konto IN ('4700', '2700')"), {nalog})
                     .toInt(),
                 2);
        QCOMPARE(jedan(QStringLiteral("SELECT Zakljucen FROM pdvobr WHERE Godina = ? AND Mesec = ?"),
                       {vrk::app::appState().Godina, nalog.mid(3)})
                     .toInt(),
                 1);
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void svakiModulNaDemu()
    {
        posleKoraka(QStringLiteral("the demo made"));
        const struct
        {
            const char* korak;
            void (TstDemoKnjige::*radnja)();
        } koraci[] = {
            {"the goods invoice posted", &TstDemoKnjige::faktura},
            {"the till sale posted", &TstDemoKnjige::prodajaKase},
            {"the till's day reviewed", &TstDemoKnjige::zakljucenjeKase},
            {"the daily takings posted", &TstDemoKnjige::pazari},
            {"the transfer into the shop posted", &TstDemoKnjige::prenos},
            {"the retail costing into the shop posted", &TstDemoKnjige::kalkulacijaMP},
            {"the shop's write-off posted", &TstDemoKnjige::otpisMP},
            {"the write-off posted", &TstDemoKnjige::rashod},
            {"the depreciation posted", &TstDemoKnjige::amortizacija},
            {"the cash journal posted", &TstDemoKnjige::blagajna},
            {"the matched payment booked", &TstDemoKnjige::uplata},
            {"the work order posted", &TstDemoKnjige::radniNalog},
            {"the service invoice posted", &TstDemoKnjige::racunUsluga},
            {"the VAT return posted", &TstDemoKnjige::obracunPdv},
        };
        for (const auto& k : koraci) {
            QVERIFY(Program::aktivirajGlavnu());
            (this->*k.radnja)();
            if (QTest::currentTestFailed())
                return;
            posleKoraka(QLatin1String(k.korak));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Robno > 1. Kalkulacija robe VP, the demo's posted KV-1: the oil's
    // quantity typed 30 -> 35 and back to 30 under "Stavke", then "Knjiži"
    // again, the repeat question answered as the row says.  The warehouse
    // already sent 10 of the oil into the shop (KM-1) at 1,60.  Posted
    // again, the oil comes in at its purchase price 1,60 as before: the
    // warehouse holds 20 at 32,00, the transfer keeps taking its goods at
    // 1,60, and the new automatic order is the first one line by line.
    void postedCostingChangedAndPostedAgain_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::newRow("ne") << int(vrk::MsgNo);
        QTest::newRow("da") << int(vrk::MsgYes);
    }
    void postedCostingChangedAndPostedAgain()
    {
        QFETCH(int, odgovor);
        posleKoraka(QStringLiteral("the demo made"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Program::aktivirajGlavnu());
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Dokument = 'KV-1'")).toInt();
        QVERIFY(protokol > 0);
        const QString nalozi = QStringLiteral("SELECT Konto, SUM(round_he(Duguje, 2)), SUM(round_he(Potrazuje, 2)) FROM "
                                              "%1 WHERE Protokol = ? GROUP BY Konto ORDER BY Konto");
        const auto redovi = [&](const QString& tabela) {
            QStringList r;
            QSqlQuery q;
            if (vrk::db::runState().conBaza->select(q, nalozi.arg(tabela), {protokol}))
                while (q.next())
                    r << q.value(0).toString().trimmed() + u' ' + novac(q.value(1)) + u' ' + novac(q.value(2));
            return r;
        };
        const QStringList prvi = redovi(QStringLiteral("Promet"));
        QVERIFY(!prvi.isEmpty());

        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        const auto polja = f->findChildren<QLineEdit*>();
        QVERIFY(std::any_of(polja.begin(), polja.end(), [](QLineEdit* e) { return e->text() == QLatin1String("KV-1"); }));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        for (const char* kolicina : {"35", "30"}) {
            QVERIFY(klikCelije(grid, 2, 8));
            taster(Qt::Key_F2);
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(QLatin1String(kolicina));
            taster(Qt::Key_Return);
            QVERIFY(klikCelije(grid, 0, 0));
            QTest::qWait(100);
        }
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Kolicina FROM Kalk WHERE Broj = 1 AND Sifra = 3"))),
                 QStringLiteral("30.00"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);  // "Knjiži"
        m_p.poruke->answer(odgovor);      // the repeat question
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(!m_p.poruke->texts().filter(QStringLiteral("Ponavljate knjiženje ulaznog dokumenta")).isEmpty(),
                 qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Dokument = 'KV-1'")).toInt(), protokol);
        zatvoriFormu(f);

        const auto stanje = [](const char* kolona) {
            return novac(jedan(QStringLiteral("SELECT %1 FROM Stanje WHERE Objekat = '01' AND Sifra = 3")
                                   .arg(QLatin1String(kolona))));
        };
        QCOMPARE(stanje("Zalihe"), QStringLiteral("20.00"));
        QCOMPARE(stanje("NabCena"), QStringLiteral("1.60"));
        QCOMPARE(stanje("NabavnaVrednost"), QStringLiteral("32.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT NabCena FROM Kalk WHERE Broj = 1 AND Sifra = 3"))),
                 QStringLiteral("1.60"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Ulaz * NabCena) FROM RobnoStavke WHERE Protokol = ? AND Sifra = 3"),
                             {protokol})),
                 QStringLiteral("48.00"));
        // The transfer's output from the warehouse, posted before.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT MIN(rs.NabCena) FROM RobnoStavke rs JOIN Robno r ON r.Protokol = "
                                            "rs.Protokol WHERE r.Dokument = 'KM-1' AND rs.Objekat = '01' AND rs.Sifra = 3"))),
                 QStringLiteral("1.60"));
        QCOMPARE(redovi(QStringLiteral("tPromet")), prvi);
        const QString nalog = jedan(QStringLiteral("SELECT MIN(Nalog) FROM tPromet")).toString();
        QVERIFY(!nalog.isEmpty());
        m_p.knjiziAutomatskiNalog(nalog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(redovi(QStringLiteral("Promet")), prvi);
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("KV-1 posted again")));
    }
};

VRK_TEST_MAIN(TstDemoKnjige)
#include "tst_demoknjige.moc"
