// The first day's sales as a new user makes them on a fresh demo, in the
// real main window, driven only by keys and clicks: an invoice with a line
// at each VAT rate posted and its automatic order booked into the general
// ledger; a till sale in the shop posted and read back in the till's list.
// After each step the books agree with each other.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"

#include "db/Vrednosti.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

using namespace prvidan;

namespace {

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).toString(2);
}

bool knjigeSeSlazu(const QString& korak)
{
    return vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, korak);
}

// A menu of the main window by its mnemonic, then the items by theirs.
void meni(Qt::Key vrh, std::initializer_list<Qt::Key> stavke)
{
    taster(vrh, Qt::AltModifier);
    // A menu that does not open shows in the step after it.
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    for (Qt::Key k : stavke) {
        QWidget* pre = QApplication::activePopupWidget();
        taster(k);
        (void)QTest::qWaitFor([pre] { return QApplication::activePopupWidget() != pre; }, 1000);
    }
}

// The text of a grid's cell in the column of the given field.
QString celija(vrk::DataGrid* g, int red, const char* polje)
{
    vrk::DataGridColumn* k = g ? g->column(QLatin1String(polje)) : nullptr;
    return k && g->viewModel() ? g->viewModel()->index(red, k->index()).data().toString() : QString();
}

} // namespace

class TstPrviDanKnjige : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const QString greska = m_p.pokreni(dialect);
        QVERIFY2(greska.isEmpty(), qPrintable(greska));
    }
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
        QVERIFY(klik(dete<QLineEdit>(f, "txtZagl_1")));
        dete<QLineEdit>(f, "txtZagl_1")->selectAll();
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Tab);
        QVERIFY(klik(dete<QLineEdit>(f, "mskDatum_0")));
        dete<QLineEdit>(f, "mskDatum_0")->selectAll();
        kucaj(QStringLiteral("2001") + Izbor::godina);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        const struct
        {
            const char* artikal;
            const char* kolicina;
        } linije[] = {{"000001", "10"}, {"000002", "20"}, {"000003", "3"}};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(klikCelije(grid, i, 0));
            kucaj(QString::fromLatin1(linije[i].artikal));
            taster(Qt::Key_Return);
            kucaj(QString::fromLatin1(linije[i].kolicina));
            taster(Qt::Key_Return);
        }
        QVERIFY(klikCelije(grid, 3, 3));
        taster(Qt::Key_Escape);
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
        if (QWindow* w = f->window()->windowHandle()) w->close();
        QTRY_VERIFY(!f->isVisible());

        // ---- Finansijsko > 5. Automatski nalozi: the order into the ledger ----
        QVERIFY(Program::aktivirajGlavnu());
        meni(Qt::Key_F, {Qt::Key_5});
        QWidget* fin = cekajFormu("vrk::ledger::frmFin");
        QVERIFY2(fin, qPrintable(poruke()));
        QTest::qWait(100);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes); // all automatic orders
        m_p.poruke->answer(vrk::MsgNo);  // no print
        QVERIFY(klik(dete<QAbstractButton>(fin, "cmdKnjizi")));
        QTest::qWait(100);
        QTRY_VERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt() >
                         0,
                     qPrintable(poruke()));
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
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes); // a new document on the day's first opening
        taster(Qt::Key_F8);
        QWidget* kasa = cekajFormu("vrk::retail::frmKasa");
        QVERIFY2(kasa, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        if (auto* novi = dete<QAbstractButton>(knav, "cmdNovi");
            novi && !dete<QAbstractButton>(knav, "cmdUpis")->isEnabled())
            QVERIFY(klik(novi));
        QVERIFY(klik(dete<QLineEdit>(kasa, "txtZagl_2")));
        taster(Qt::Key_Home);
        taster(Qt::Key_End, Qt::ShiftModifier);
        kucaj(QStringLiteral("02"));
        taster(Qt::Key_Tab);
        QCOMPARE(dete<QLabel>(kasa, "lblObj_0")->text(), QStringLiteral("Prodavnica"));
        m_p.poruke->clear();
        if (auto* upis = dete<QAbstractButton>(knav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int racun = jedan(QStringLiteral("SELECT MAX(Broj) FROM Izlaz0")).toInt();
        QVERIFY(racun > 0);
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        auto* kgrid = dete<vrk::DataGrid>(kasa, "grdStavke");
        QVERIFY(kgrid && kgrid->isVisible());
        const struct
        {
            const char* artikal;
            const char* kolicina;
        } linije[] = {{"000001", "2"}, {"000003", "3"}};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(klikCelije(kgrid, i, 0));
            kucaj(QString::fromLatin1(linije[i].artikal));
            taster(Qt::Key_Return);
            kucaj(QString::fromLatin1(linije[i].kolicina));
            taster(Qt::Key_Return);
        }
        QVERIFY(klikCelije(kgrid, 2, 0));
        taster(Qt::Key_Escape);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = ?"), {racun}).toInt(), 2);
        QCOMPARE(dete<QLabel>(kasa, "lblZbir")->text(), QStringLiteral("15.38"));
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
};

VRK_TEST_MAIN(TstPrviDanKnjige)
#include "tst_prvidanknjige.moc"
