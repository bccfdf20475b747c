// The first day's sales as a new user makes them on a fresh demo, in the
// real main window, driven only by keys and clicks: an invoice with a line
// at each VAT rate posted and its automatic order booked into the general
// ledger; a till sale in the shop posted and read back in the till's list;
// goods moved from the warehouse into the shop and the warehouse's stock
// card; a customer's payment typed as an order, matched to its invoice and
// read back in the open-items views.  After each step the books agree with
// each other.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"
#include "app/administration/DemoDani.h"

#include "db/Vrednosti.h"
#include "ledger/NoviNalog.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

#include <functional>

// Only the names the scenario uses: the folder's tests are built together,
// and another one has a login prompt of its own.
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

namespace tst_prvidanknjige_detail {

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).toString(2);
}

bool knjigeSeSlazu(const QString& korak)
{
    return vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, korak);
}

// The form of the class that opens after `okidac`, not one of those that
// were open before.
QWidget* novaForma(const char* klasa, const std::function<void()>& okidac)
{
    QList<QWidget*> bile;
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits(klasa) && w->isVisible())
            bile << w;
    okidac();
    QWidget* nova = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->inherits(klasa) && w->isVisible() && !bile.contains(w))
                nova = w;
        return nova != nullptr;
    }, 10000);
    return nova;
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisi(QWidget* forma, const char* ime, const QString& tekst)
{
    auto* e = dete<QLineEdit>(forma, ime);
    if (!klik(e))
        return;
    taster(Qt::Key_Home);
    taster(Qt::Key_End, Qt::ShiftModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// The text of a grid's cell in the column of the given field.
QString celija(vrk::DataGrid* g, int red, const char* polje)
{
    vrk::DataGridColumn* k = g ? g->column(QLatin1String(polje)) : nullptr;
    return k && g->viewModel() ? g->viewModel()->index(red, k->index()).data().toString() : QString();
}

} // namespace tst_prvidanknjige_detail

using namespace tst_prvidanknjige_detail;

class TstPrviDanKnjige : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    // An invoice of 10 x coffee at 21 %, 20 x bread at 7 % and 3 x oil at
    // 15 %, posted: the output VAT book holds each rate's base and VAT, the
    // automatic order debits the customer with the total and credits each
    // rate's revenue and VAT, balanced, and it is booked into the ledger.
    void racunPoSvimStopama()
    {
        QVERIFY(knjigeSeSlazu(QStringLiteral("the demo made")));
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
        QVERIFY(kucajStavke(grid, {{"000001", "10"}, {"000002", "20"}, {"000003", "3"}}, 3));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Racun0")).toInt();
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {broj}).toInt(), 3);
        QStringList stope;
        for (int r = 0; r < 3; ++r)
            stope << grid->viewModel()->index(r, 10).data().toString();
        QCOMPARE(stope, (QStringList{"21", "7", "15"}));
        const vrk::Money cena3 = MojModul::NzIznos(
            jedan(QStringLiteral("SELECT Cena FROM Racun WHERE Broj = ? AND Sifra = 3"), {broj}));
        const vrk::Money osnovica15 =
            cena3.multipliedBy(vrk::Money::fromInt(3)).rounded(2, vrk::Rounding::HalfEven);
        const vrk::Money pdv15 = osnovica15.multipliedBy(vrk::Money::fromInt(15))
                                     .dividedBy(vrk::Money::fromInt(100))
                                     .rounded(2, vrk::Rounding::HalfEven);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));

        // Posted to stock and ledger.
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol =
            jedan(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() != 0,
                 qPrintable(poruke()));
        const auto knjiga = [&](const char* kolone) {
            return novac(
                jedan(QStringLiteral("SELECT %1 FROM ira WHERE Protokol = ?").arg(QLatin1String(kolone)),
                      {protokol}));
        };
        QCOMPARE(knjiga("OsnObvez + OsnPotr"), QStringLiteral("35.00"));
        QCOMPARE(knjiga("PorObvez + PorPotr"), QStringLiteral("7.35"));
        QCOMPARE(knjiga("OsnObvezNS + OsnPotrNS"), QStringLiteral("16.00"));
        QCOMPARE(knjiga("PorObvezNs + PorPotrNS"), QStringLiteral("1.12"));
        QCOMPARE(knjiga("PorObvezSs + PorPotrSs"), pdv15.toString(2));
        const vrk::Money ukupno = vrk::Money::fromInt(51) + osnovica15 + vrk::Money::fromUnits(84700) + pdv15;
        QCOMPARE(knjiga("IznosRn"), ukupno.toString(2));
        // The automatic order: the customer's debit is the invoice, every
        // rate's revenue is credited, and it balances.
        const QString nalog =
            jedan(QStringLiteral("SELECT MAX(Nalog) FROM tPromet WHERE Protokol = ?"), {protokol}).toString();
        QVERIFY2(!nalog.isEmpty(), qPrintable(poruke()));
        QCOMPARE(novac(jedan(
                     QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Nalog = ? AND Partner = '000002'"),
                     {nalog})),
                 ukupno.toString(2));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Nalog = ?"), {nalog})),
                 novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = ?"), {nalog})));
        QCOMPARE(
            novac(jedan(
                QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = ? AND Konto LIKE '611015%'"),
                {nalog})),
            osnovica15.toString(2));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("ravnote")).isEmpty(), qPrintable(poruke()));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the invoice at every rate posted")));
        Program::zatvoriFormu(f);

        // ---- Finansijsko > 5. Automatski nalozi: the order into the ledger ----
        m_p.knjiziAutomatskiNalog(nalog);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("nije u ravnotezi")).isEmpty(),
                 qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = ?"), {nalog}).toInt(), 0);
        QVERIFY(knjigeSeSlazu(QStringLiteral("the invoice's order booked")));
    }

    // A till sale in the shop of 2 x coffee and 3 x oil at its prices with
    // VAT, paid in cash: the form's total, the document's amount and the
    // till's list all say the lines' total.
    void kasaILista()
    {
        QVERIFY(knjigeSeSlazu(QStringLiteral("the demo made")));
        QWidget* kasa = nullptr;
        int racun = 0;
        m_p.prodajaUProdavnici(kasa, racun);
        if (QTest::currentTestFailed())
            return;
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        auto* kgrid = dete<vrk::DataGrid>(kasa, "grdStavke");
        QVERIFY(kgrid && kgrid->isVisible());
        QVERIFY(kucajStavke(kgrid, {{"000001", "2"}, {"000003", "3"}}, 0));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = ?"), {racun}).toInt(), 2);
        QCOMPARE(dete<QLabel>(kasa, "lblZbir")->text(), QStringLiteral("15,38"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = ?"), {racun})),
                 QStringLiteral("15.38"));
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(kasa, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = ?"), {racun}).toInt() != 0,
                 qPrintable(poruke()));
        // The document's amount is its lines' total, and the payment's.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Iznos FROM Izlaz0 WHERE Broj = ?"), {racun})),
                 QStringLiteral("15.38"));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the till sale posted")));

        // "1. Tabela": the till's list, the sale's row with its amount.
        auto* tabovi = dete<QTabBar>(kasa, "tbsOpcije");
        QVERIFY(tabovi);
        QTest::mouseClick(tabovi, Qt::LeftButton, Qt::NoModifier, tabovi->tabRect(0).center());
        auto* lista = dete<vrk::DataGrid>(kasa, "grid");
        QTRY_VERIFY(lista && lista->isVisible() && lista->viewModel() && lista->viewModel()->rowCount() > 0);
        int red = -1;
        for (int r = 0; r < lista->viewModel()->rowCount(); ++r)
            if (celija(lista, r, "Broj").toInt() == racun) red = r;
        QVERIFY2(red >= 0, qPrintable(poruke()));
        QCOMPARE(celija(lista, red, "Iznos"), QStringLiteral("15,38"));
    }

    // Maloprodaja > 2. Ulazni dokumenti > 1. Kalkulacija iz magacina: 8 x
    // coffee from the warehouse, which keeps its stock at selling prices,
    // into the shop, posted; they leave the warehouse at its price, so its
    // stock card and its stock account both lose 8 x 3,50, and the shop
    // takes them at the warehouse's average purchase price 2,80, so the
    // warehouse's margin account loses their margin 8 x 0,70 with them.
    void prenosUProdavnicu()
    {
        QVERIFY(knjigeSeSlazu(QStringLiteral("the demo made")));
        // The warehouse holds 10 of the demo's coffee: 20 received, 5 taken
        // to the shop and 5 invoiced.
        QCOMPARE(novac(jedan(QStringLiteral(
                     "SELECT SUM(Ulaz - Izlaz) FROM RobnoStavke WHERE Objekat = '01' AND Sifra = 1"))),
                 QStringLiteral("10.00"));
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        upisi(f, "txtObjekat", QStringLiteral("02"));
        upisi(f, "txtObjekat1", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 107")).toInt();
        QVERIFY2(broj > 1, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM KalkMP0 WHERE Broj = ?"), {broj}).toString().trimmed(),
                 QStringLiteral("02"));
        QCOMPARE(jedan(QStringLiteral("SELECT U_Objekat FROM KalkMP0 WHERE Broj = ?"), {broj}).toString().trimmed(),
                 QStringLiteral("01"));

        // The line: the item and its quantity; its price comes from the warehouse.
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 8, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("8"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {broj}).toInt(), 1);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM KalkMP WHERE Broj = ?"), {broj})),
                 QStringLiteral("2.80"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));

        // Posted to stock and ledger.
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes); // "Knjiži": goods and finance
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt() != 0,
                 qPrintable(poruke()));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("ravnote")).isEmpty(), qPrintable(poruke()));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the transfer into the shop posted")));
        const QString nalog =
            jedan(QStringLiteral("SELECT MAX(Nalog) FROM tPromet WHERE Protokol = ?"), {protokol}).toString();
        QVERIFY2(!nalog.isEmpty(), qPrintable(poruke()));
        Program::zatvoriFormu(f);

        // ---- Finansijsko > 5. Automatski nalozi: the order into the ledger,
        // the warehouse's stock account credited with the goods at its price ----
        m_p.knjiziAutomatskiNalog(nalog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) - SUM(Duguje) FROM Promet WHERE Nalog = ? "
                                            "AND Protokol = ? AND Konto = '2112'"),
                             {nalog, protokol})),
                 QStringLiteral("28.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet WHERE Nalog = ? "
                                            "AND Protokol = ? AND Konto = '21123'"),
                             {nalog, protokol})),
                 QStringLiteral("5.60"));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the transfer's order booked")));

        // ---- Robno > 7. Izveštaji > 2. Kartica artikla: the warehouse's card
        // of coffee, what is left and its value at the selling price ----
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* k = formaIzMenija(Qt::Key_R, {Qt::Key_7, Qt::Key_2}, "vrk::goods::frmKartica");
        QVERIFY2(k, qPrintable(poruke()));
        upisi(k, "txtKartica_0", QStringLiteral("01"));
        upisi(k, "txtKartica_1", QStringLiteral("000001"));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(k, "cmdKartica")));
        auto* kartica = dete<vrk::DataGrid>(k, "gridKartice");
        QTRY_VERIFY2(kartica && kartica->isVisible() && kartica->rowCount() > 0, qPrintable(poruke()));
        // 2 left at 3,50: the goods left at the price they were kept at.
        // On a server the card shows purchase and selling values side by
        // side; the warehouse keeps its stock at the selling ones.
        QCOMPARE(kartica->column(QStringLiteral("Stanje"))->footerText(), QStringLiteral("2,00"));
        vrk::DataGridColumn* prodajna = kartica->column(QStringLiteral("SaldoPr"));
        if (!prodajna)
            prodajna = kartica->column(QStringLiteral("Saldo"));
        QVERIFY(prodajna);
        QCOMPARE(prodajna->footerText(), QStringLiteral("7,00"));
    }

    // After the day's invoice the customer owes two invoices. Finansijsko >
    // 1. Knjiženje naloga: a payment of the demo's invoice typed as an order
    // (the bank's account debited, the customer credited), matched to that
    // invoice in "Otvorene stavke" and booked: the invoice and its payment
    // are closed in every book and in "IOS - pregled zatvaranje".
    void uplataPovezanaSaRacunom()
    {
        racunPoSvimStopama();
        if (QTest::currentTestFailed())
            return;
        const QString placeni = QStringLiteral("F-1");
        const QString iznos = novac(jedan(QStringLiteral("SELECT Duguje FROM Promet WHERE Konto = '2210' "
                                                         "AND Partner = '000002' AND Dokument = ?"),
                                          {placeni}));
        QCOMPARE(iznos, QStringLiteral("29.74"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = '2210' AND Partner = '000002' "
                                      "AND Duguje <> 0 AND ABS(Duguje - COALESCE(Uplata, 0)) > 0.1"))
                     .toInt(),
                 2);
        // The automatic orders' window stays open beside the new one.
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* f = novaForma("vrk::ledger::frmFin", [] { meni(Qt::Key_F, {Qt::Key_1}); });
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtZagl_0", QStringLiteral("40"));
        const QString nalog = dete<QLineEdit>(f, "txtZagl_1")->text();
        // A posted order's number typed over the proposal is refused as
        // its box is left, the focus kept there; nothing is stored and the
        // posted order stays as it was.
        const QString knjizen = jedan(QStringLiteral("SELECT MIN(Nalog) FROM PrometBr")).toString().trimmed();
        QVERIFY(!knjizen.isEmpty());
        const auto knjizeni = [&knjizen] {
            return jedan(QStringLiteral("SELECT COUNT(*), SUM(Duguje), SUM(Potrazuje) FROM Promet WHERE Nalog = ?"),
                         {knjizen}).toString()
                   + u'|'
                   + jedan(QStringLiteral("SELECT Vrsta FROM PrometBr WHERE Nalog = ?"), {knjizen}).toString();
        };
        const QString knjizeniPre = knjizeni();
        upisi(f, "txtZagl_1", knjizen);
        QTRY_COMPARE(QApplication::focusWidget(), dete<QLineEdit>(f, "txtZagl_1"));
        QCOMPARE(m_p.poruke->texts(), QStringList{vrk::ledger::porukaZauzetogNaloga(knjizen)});
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = ?"), {knjizen}).toInt(), 0);
        QCOMPARE(knjizeni(), knjizeniPre);
        m_p.poruke->clear();
        upisi(f, "txtZagl_1", nalog);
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
        // The bank's line.
        QVERIFY(upisiCeliju(0, 2, QStringLiteral("2410")));
        QVERIFY(upisiCeliju(0, 6, QStringLiteral("40")));
        QVERIFY(upisiCeliju(0, 10, upisan));
        QVERIFY(upisiCeliju(0, 11, QString()));
        QVERIFY(klikCelije(grid, 1, 2));
        // The customer's line: its credit asks which open invoice it pays;
        // the demo's invoice is taken with Enter and the choice confirmed.
        QVERIFY(upisiCeliju(1, 1, QStringLiteral("2210")));
        QVERIFY(upisiCeliju(1, 3, QStringLiteral("000002")));
        QVERIFY(upisiCeliju(1, 6, QStringLiteral("40")));
        QVERIFY(upisiCeliju(1, 10, QString()));
        QStringList ponudjeni;
        const bool izabran = uDijalogu(
            "vrk::openitems::frmIOS",
            [&](QWidget* d) {
                auto* racuni = dete<vrk::DataGrid>(d, "grdIOS");
                int red = -1;
                for (int r = 0; racuni && r < racuni->viewModel()->rowCount(); ++r) {
                    const QString dok = celija(racuni, r, "Dokument").trimmed();
                    ponudjeni << dok;
                    if (dok == placeni) red = r;
                }
                if (red < 0 || !klikCelije(racuni, red, 0))
                    return;
                taster(Qt::Key_Return);
                klik(dete<QAbstractButton>(d, "cmdOk"));
            },
            [&] { upisiCeliju(1, 11, upisan); });
        QVERIFY2(izabran, qPrintable(poruke()));
        QCOMPARE(ponudjeni.size(), 2);
        QVERIFY2(ponudjeni.contains(placeni), qPrintable(ponudjeni.join(u'|')));
        QVERIFY2(ponudjeni.contains(QStringLiteral("F000001")), qPrintable(ponudjeni.join(u'|')));
        // Back in the order's window, as the closed popup leaves it.
        QVERIFY(Program::aktivirajGlavnu());
        QVERIFY(klikCelije(grid, 2, 2));
        taster(Qt::Key_Escape);
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("rešk")).isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {nalog}).toInt(), 2);
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Nalog WHERE Nalog = ? AND Konto = '2210'"), {nalog})
                     .toString()
                     .trimmed(),
                 placeni);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK WHERE Nalog = ? AND Dokument = ?"),
                       {nalog, placeni})
                     .toInt(),
                 1);

        // The lines closed, the balanced order is offered for posting: yes,
        // and no print of it.
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        m_p.poruke->answer(vrk::MsgNo);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QTRY_COMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt(), 2);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")).toInt(), 0);
        // The invoice is paid and the payment closed against it.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT Uplata FROM Promet WHERE Konto = '2210' AND Partner = '000002' "
                                            "AND Duguje <> 0 AND Dokument = ?"),
                             {placeni})),
                 iznos);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Iznos) FROM UplateKup WHERE Partner = '000002' "
                                            "AND Dokument = ?"),
                             {placeni})),
                 iznos);
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Promet WHERE Nalog = ? AND Konto = '2210'"), {nalog})
                     .toString()
                     .trimmed(),
                 placeni);
        QVERIFY(knjigeSeSlazu(QStringLiteral("the matched payment booked")));

        // ---- Finansijsko > 8. IOS - pregled zatvaranje, partner 000002 ----
        QWidget* ios = nullptr;
        m_p.iosPartnera(QStringLiteral("000002"), ios);
        if (QTest::currentTestFailed())
            return;
        auto* stavke = dete<vrk::DataGrid>(ios, "grdIOS");
        QVERIFY(stavke);
        const auto dokumenti = [&] {
            QStringList d;
            for (int r = 0; r < stavke->viewModel()->rowCount(); ++r)
                d << stavke->viewModel()->index(r, 3).data().toString().trimmed();
            return d;
        };
        auto* tabovi = dete<QTabBar>(ios, "tbsOpcije");
        QVERIFY(tabovi);
        // "3. Zatvorene stavke": the demo's invoice with its payment.
        m_p.poruke->clear();
        QTest::mouseClick(tabovi, Qt::LeftButton, Qt::NoModifier, tabovi->tabRect(2).center());
        auto* nema = dete<QLabel>(ios, "picNema");
        QVERIFY(nema);
        QTRY_VERIFY2(dokumenti().contains(placeni), qPrintable(dokumenti().join(u'/') + poruke() + (nema->isVisible() ? nema->text() : QString())));
        // Not "Nema stavki !!!".
        QVERIFY(!nema->isVisible());
        const int red = int(dokumenti().indexOf(placeni));
        const QString prikazan = upisan;
        QCOMPARE(stavke->viewModel()->index(red, 5).data().toString(), prikazan);
        QCOMPARE(stavke->viewModel()->index(red, 6).data().toString(), prikazan);
        // "1. Otvorene stavke": the day's invoice only; neither the paid one
        // nor its payment.
        QTest::mouseClick(tabovi, Qt::LeftButton, Qt::NoModifier, tabovi->tabRect(0).center());
        QTRY_VERIFY2(dokumenti().size() == 1, qPrintable(dokumenti().join(u'/') + poruke()));
        for (const QString& d : dokumenti())
            QVERIFY2(!d.contains(placeni), qPrintable(dokumenti().join(u'/')));
    }
};

VRK_TEST_MAIN(TstPrviDanKnjige)
#include "tst_prvidanknjige.moc"
