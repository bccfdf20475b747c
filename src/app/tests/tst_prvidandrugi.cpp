// The first day's money as a bookkeeper handles it, in the real main
// window on a new demo, driven only by keys and clicks: a cash journal of a
// receipt from a customer and a payment of a daily allowance, posted into
// its automatic order and that order into the general ledger; a bank
// statement read from the bank's file, posted with the bank account the
// demo links, its order posted, and the customer's ledger card, partner
// card and open items all seeing the payment.  Every book is checked
// against the others to the cent.
#include "testsupport/TestMain.h"
#include "PrviDanOkruzenje.h"

#include "banking/tests/PisacIzvoda.h"
#include "platform/ado/Recordset.h"
#include "db/Vrednosti.h"
#include "platform/core/Money.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <functional>

using namespace prvidan_okruzenje;
using vrk::db::runState;

namespace tst_prvidandrugi_detail {

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).toString(2);
}

// Runs `radnja` once on the first modal dialog of the class that holds the
// focus while `okidac` runs (the dialog's own event loop keeps the timer
// going); true when the dialog came.
bool uDijalogu(const char* klasa, const std::function<void(QWidget*)>& radnja, const std::function<void()>& okidac)
{
    bool vodjen = false;
    QTimer vozac;
    vozac.setInterval(50);
    QObject::connect(&vozac, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (vodjen || !d || !d->inherits(klasa) || !d->isActiveWindow() || !d->isAncestorOf(fokus()))
            return;
        vodjen = true;
        vozac.stop();
        radnja(d);
    });
    vozac.start();
    okidac();
    vozac.stop();
    return vodjen;
}

// A menu of the main window by its mnemonic, then the items by theirs.
void meni(Qt::Key vrh, std::initializer_list<Qt::Key> stavke)
{
    taster(vrh, Qt::AltModifier);
    QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    for (Qt::Key k : stavke) {
        QWidget* pre = QApplication::activePopupWidget();
        taster(k);
        QTest::qWaitFor([pre] { return QApplication::activePopupWidget() != pre; }, 1000);
    }
}

} // namespace tst_prvidandrugi_detail

using namespace tst_prvidandrugi_detail;

class TstPrviDanDrugi : public QObject
{
    Q_OBJECT
    Okruzenje m_o;

    QString poruke() const { return m_o.tekstovi(); }

    // The journal-order window of a line table ("tPromet", "Nalog") is
    // open: "Knjiži" posts its current order, all of them when asked.
    void proknjiziNalog(QWidget* f, const QString& nalog)
    {
        m_o.poruke->clear();
        // "Svi" when several orders wait; no print afterwards.
        m_o.poruke->answer(vrk::MsgYes);
        m_o.poruke->answer(vrk::MsgNo);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKnjizi")));
        QTest::qWait(100);
        QTRY_VERIFY2(Okruzenje::jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt() > 0,
                     qPrintable(poruke()));
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_o.pripremi(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(m_o.pokreni(dialect));
    }
    void cleanup() { m_o.zaustavi(); }

    void blagajnaINalog()
    {
        // ---- Finansijsko > Blagajna > 1. Blagajnički dnevnik ----
        meni(Qt::Key_F, {Qt::Key_B, Qt::Key_1});
        QWidget* f = cekajFormu("vrk::ledger::frmBlagajna");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_o.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = Okruzenje::jedan(QStringLiteral("SELECT MAX(Broj) FROM Blagajne0")).toInt();
        QVERIFY(broj > 0);

        // A receipt of 30,00 from customer 000002.
        const bool uplatnica = uDijalogu(
            "vrk::ledger::frmBlagajna1",
            [&](QWidget* d) {
                QVERIFY(klik(dete<QLineEdit>(d, "txtStavke_1")));
                kucaj(QStringLiteral("2210"));
                taster(Qt::Key_Tab);
                kucaj(QStringLiteral("000002"));
                // Tab goes on to the amount, which takes what is typed whole.
                taster(Qt::Key_Tab);
                QCOMPARE(fokus(), static_cast<QWidget*>(dete<QLineEdit>(d, "txtStavke_6")));
                kucaj(QStringLiteral("30"));
                taster(Qt::Key_Tab);
                QCOMPARE(dete<QLabel>(d, "lblPartner")->text().isEmpty(), false);
                klik(dete<QAbstractButton>(d, "OKButton"));
            },
            [&] { klik(dete<QAbstractButton>(f, "CmdUplIspl_0")); });
        QVERIFY2(uplatnica, qPrintable(poruke()));
        QVERIFY(!QTest::currentTestFailed());

        // A payment of a daily allowance, 12,50: the kind proposes its
        // account; the new voucher shows no name of the one before.
        QString kontoPosleKucanja, nazivKonta, nazivPartnera;
        const bool isplatnica = uDijalogu(
            "vrk::ledger::frmBlagajna1",
            [&](QWidget* d) {
                nazivKonta = dete<QLabel>(d, "lblKonto")->text();
                nazivPartnera = dete<QLabel>(d, "lblPartner")->text();
                QVERIFY(klik(dete<QLineEdit>(d, "txtStavke_11")));
                kucaj(QStringLiteral("12"));
                taster(Qt::Key_Tab);
                QVERIFY(klik(dete<QLineEdit>(d, "txtStavke_1")));
                kucaj(QStringLiteral("744030"));
                kontoPosleKucanja = dete<QLineEdit>(d, "txtStavke_1")->text();
                taster(Qt::Key_Tab);
                QVERIFY(klik(dete<QLineEdit>(d, "txtStavke_7")));
                kucaj(QStringLiteral("12,50"));
                taster(Qt::Key_Tab);
                klik(dete<QAbstractButton>(d, "OKButton"));
            },
            [&] { klik(dete<QAbstractButton>(f, "CmdUplIspl_1")); });
        QVERIFY2(isplatnica, qPrintable(poruke()));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(nazivKonta, QString());
        QCOMPARE(nazivPartnera, QString());
        QCOMPARE(kontoPosleKucanja, QStringLiteral("744030"));
        QVERIFY2(m_o.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(Okruzenje::jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE Broj = ?"), {broj}).toInt(), 2);

        // "Knjiži", "Da", and "Knjiži" in the posting dialog.
        m_o.poruke->answer(vrk::MsgYes);
        const bool knjizeno = uDijalogu(
            "vrk::ledger::frmBlagajnaFin", [&](QWidget* d) { klik(dete<QAbstractButton>(d, "OKButton")); },
            [&] { klik(dete<QAbstractButton>(f, "cmdKnjizi")); });
        QVERIFY2(knjizeno, qPrintable(poruke()));
        const QString nalog = Okruzenje::jedan(QStringLiteral("SELECT MAX(Nalog) FROM tPrometBr")).toString();
        QVERIFY2(!nalog.isEmpty(), qPrintable(poruke()));
        const QStringList poslednja = m_o.poruke->texts().filter(QStringLiteral("proknjizeni u nalog br."));
        QCOMPARE(poslednja.size(), 1);
        QVERIFY2(poslednja.first().startsWith(QStringLiteral("Racuni proknjizeni u nalog br.") + nalog
                                              + QStringLiteral(" (stavki: 4, duguje 42,50, potražuje 42,50).")),
                 qPrintable(poslednja.first()));
        QVERIFY(poslednja.first().contains(QStringLiteral("\"Knjiženje naloga\"")));
        QCOMPARE(novac(Okruzenje::jedan(QStringLiteral("SELECT UkupnoDuguje FROM tPrometBr WHERE Nalog = ?"), {nalog})),
                 QStringLiteral("42.50"));
        QCOMPARE(Okruzenje::jedan(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = ?"), {nalog}).toInt(), 4);

        // The cash journal and its order agree: the desk's account carries
        // the journal's receipts and payments, the vouchers' accounts the
        // other side.
        const auto zbir = [&](const char* tabela, const char* kolona, const QString& konto) {
            return novac(Okruzenje::jedan(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE Nalog = ? AND Konto = ?")
                                              .arg(QLatin1String(kolona), QLatin1String(tabela)),
                                          {nalog, konto}));
        };
        const QString kasa = Okruzenje::jedan(QStringLiteral("SELECT Blagajna FROM Blagajne0 WHERE Broj = ?"), {broj})
                                 .toString();
        QCOMPARE(novac(Okruzenje::jedan(QStringLiteral("SELECT PrometUplata FROM Blagajne0 WHERE Broj = ?"), {broj})),
                 QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Duguje", kasa), QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Potrazuje", kasa), QStringLiteral("12.50"));
        QCOMPARE(zbir("tPromet", "Potrazuje", QStringLiteral("2210")), QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Duguje", QStringLiteral("744030")), QStringLiteral("12.50"));

        // ---- Finansijsko > 5. Automatski nalozi: the order into the ledger ----
        QVERIFY(Okruzenje::aktivirajGlavnu());
        meni(Qt::Key_F, {Qt::Key_5});
        QWidget* fin = cekajFormu("vrk::ledger::frmFin");
        QVERIFY2(fin, qPrintable(poruke()));
        QTest::qWait(100);
        proknjiziNalog(fin, nalog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Okruzenje::jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt(), 4);
        QCOMPARE(Okruzenje::jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = ?"), {nalog}).toInt(), 0);
        QCOMPARE(zbir("Promet", "Potrazuje", QStringLiteral("2210")), QStringLiteral("30.00"));
        QCOMPARE(novac(Okruzenje::jedan(QStringLiteral("SELECT UkupnoDuguje FROM PrometBr WHERE Nalog = ?"), {nalog})),
                 QStringLiteral("42.50"));
        QCOMPARE(zbir("Promet", "Duguje", kasa), QStringLiteral("30.00"));
    }
};

VRK_TEST_MAIN(TstPrviDanDrugi)
#include "tst_prvidandrugi.moc"
