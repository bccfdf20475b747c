// The first day's money as a bookkeeper handles it, in the real main
// window on a new demo, driven only by keys and clicks: a cash journal of a
// receipt from a customer and a payment of a daily allowance, posted into
// its automatic order and that order into the general ledger; a bank
// statement read from the bank's file, posted with the bank account the
// demo links, its order posted, and the customer's ledger card, partner
// card and open items all seeing the payment.  Every book is checked
// against the others to the cent.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"

#include "banking/tests/PisacIzvoda.h"
#include "platform/ado/Recordset.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <functional>

using namespace prvidan;
using vrk::db::runState;

namespace tst_prvidandrugi_detail {

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).toString(2);
}

} // namespace tst_prvidandrugi_detail

using namespace tst_prvidandrugi_detail;

class TstPrviDanDrugi : public QObject
{
    Q_OBJECT
    Program m_o;

    QString poruke() const { return m_o.tekstovi(); }

    // The cash journal's "Štampa", its detailed layout, printed to PDF
    // through the preview: the text of the written file.
    QString stampajDnevnikUPdf(QWidget* f)
    {
        m_o.poruke->clear();
        m_o.poruke->answer(vrk::MsgYes);  // "Detaljni"
        return stampajUPdf(*m_o.poruke,
                           [f] { klik(dete<QAbstractButton>(dete<QWidget>(f, "Navigator"), "cmdStampa")); });
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_o.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_o); }
    void cleanup() { m_o.zatvori(); }

    void blagajnaINalog()
    {
        // ---- Finansijsko > Blagajna > 1. Blagajnički dnevnik ----
        QWidget* f = formaIzMenija(Qt::Key_F, {Qt::Key_B, Qt::Key_1}, "vrk::ledger::frmBlagajna");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_o.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Blagajne0")).toInt();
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
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE Broj = ?"), {broj}).toInt(), 2);

        // "Knjiži", "Da", and "Knjiži" in the posting dialog.
        m_o.poruke->answer(vrk::MsgYes);
        const bool knjizeno = uDijalogu(
            "vrk::ledger::frmBlagajnaFin", [&](QWidget* d) { klik(dete<QAbstractButton>(d, "OKButton")); },
            [&] { klik(dete<QAbstractButton>(f, "cmdKnjizi")); });
        QVERIFY2(knjizeno, qPrintable(poruke()));
        const QString nalog = jedan(QStringLiteral("SELECT MAX(Nalog) FROM tPrometBr")).toString();
        QVERIFY2(!nalog.isEmpty(), qPrintable(poruke()));
        const QStringList poslednja = m_o.poruke->texts().filter(QStringLiteral("proknjizeni u nalog br."));
        QCOMPARE(poslednja.size(), 1);
        QVERIFY2(poslednja.first().startsWith(QStringLiteral("Racuni proknjizeni u nalog br.") + nalog
                                              + QStringLiteral(" (stavki: 4, duguje 42,50, potražuje 42,50).")),
                 qPrintable(poslednja.first()));
        QVERIFY(poslednja.first().contains(QStringLiteral("\"Automatski nalozi\"")));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT UkupnoDuguje FROM tPrometBr WHERE Nalog = ?"), {nalog})),
                 QStringLiteral("42.50"));
        QCOMPARE(jedan(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = ?"), {nalog}).toInt(), 4);

        // The cash journal and its order agree: the desk's account carries
        // the journal's receipts and payments, the vouchers' accounts the
        // other side.
        const auto zbir = [&](const char* tabela, const char* kolona, const QString& konto) {
            return novac(jedan(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE Nalog = ? AND Konto = ?")
                                              .arg(QLatin1String(kolona), QLatin1String(tabela)),
                                          {nalog, konto}));
        };
        const QString kasa = jedan(QStringLiteral("SELECT Blagajna FROM Blagajne0 WHERE Broj = ?"), {broj})
                                 .toString();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT PrometUplata FROM Blagajne0 WHERE Broj = ?"), {broj})),
                 QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Duguje", kasa), QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Potrazuje", kasa), QStringLiteral("12.50"));
        QCOMPARE(zbir("tPromet", "Potrazuje", QStringLiteral("2210")), QStringLiteral("30.00"));
        QCOMPARE(zbir("tPromet", "Duguje", QStringLiteral("744030")), QStringLiteral("12.50"));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the cash journal posted")));

        // The journal printed: its balances beside their captions, the
        // previous balance none (no earlier journal), the receipts, the
        // payments and the new balance.
        if (vrk::test::imaPdfText()) {
            const QString tekst = stampajDnevnikUPdf(f);
            QVERIFY2(!tekst.isEmpty(), qPrintable(poruke()));
            const auto red = [&](const QString& natpis) {
                for (const QString& r : tekst.split(u'\n'))
                    if (r.contains(natpis))
                        return r.simplified();
                return QString();
            };
            QVERIFY2(red(QStringLiteral("Prethodni saldo")).contains(QStringLiteral("0,00")), qPrintable(tekst));
            QVERIFY2(red(QStringLiteral("Ukupne uplate")).contains(QStringLiteral("30,00")), qPrintable(tekst));
            QVERIFY2(red(QStringLiteral("Ukupne uplate")).contains(QStringLiteral("12,50"))
                         || red(QStringLiteral("isplate")).contains(QStringLiteral("12,50")),
                     qPrintable(tekst));
            QVERIFY2(red(QStringLiteral("Novi saldo")).contains(QStringLiteral("17,50")), qPrintable(tekst));
            QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the cash journal printed")));
        }

        // ---- Finansijsko > 5. Automatski nalozi: the order into the ledger ----
        m_o.knjiziAutomatskiNalog(nalog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt(), 4);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = ?"), {nalog}).toInt(), 0);
        QCOMPARE(zbir("Promet", "Potrazuje", QStringLiteral("2210")), QStringLiteral("30.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT UkupnoDuguje FROM PrometBr WHERE Nalog = ?"), {nalog})),
                 QStringLiteral("42.50"));
        QCOMPARE(zbir("Promet", "Duguje", kasa), QStringLiteral("30.00"));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the cash journal's order booked")));
    }

    void izvodIOtvoreneStavke()
    {
        // The bank's file of today's statement 1 of the firm's own account:
        // customer 000002 pays invoice F-1, 29,74.
        const QDate danas = QDate::currentDate();
        const QString datum = danas.toString(QStringLiteral("ddMMyyyy"));
        const QString racun = QStringLiteral("510000000000000137");
        const QString folder = m_o.dir.filePath(QStringLiteral("izvodi"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(vrk::test::upisi(folder + QStringLiteral("/IZV_COV.TXT"),
                                 vrk::test::halkomNaslovna(racun, datum, 0, 0, 0, 1, 2974, 2974, QStringLiteral("001"))));
        QVERIFY(vrk::test::upisi(folder + QStringLiteral("/IZV.txt"),
                                 vrk::test::halkomStavka(QStringLiteral("520000000001234501"), QStringLiteral("20"), 2974,
                                                         QStringLiteral("Kupac d.o.o."), QStringLiteral("Uplata F-1"),
                                                         datum)));

        // ---- Finansijsko > Učitavanje izvoda (Ctrl+E), the Halkom file ----
        taster(Qt::Key_E, Qt::ControlModifier);
        QWidget* e = cekajFormu("vrk::banking::frmEBanka");
        QVERIFY2(e, qPrintable(poruke()));
        QTest::qWait(100);
        taster(Qt::Key_H, Qt::ControlModifier);
        m_o.poruke->clear();
        m_o.poruke->answerFile(folder + QStringLiteral("/IZV_COV.TXT"));
        QVERIFY(klik(dete<QAbstractButton>(e, "cmdUvoz")));
        auto* konto = dete<QLineEdit>(e, "txtKonto");
        // The demo's bank account, linked to the firm's giro account.
        QCOMPARE(konto->text(), QStringLiteral("2410"));
        auto* grid = dete<vrk::DataGrid>(e, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->rowCount(), 1);
        // The statement's date in the program's format, its total with a
        // decimal comma.
        QVERIFY2(e->findChildren<QLabel*>().size() > 0, "");
        bool datumPrikazan = false;
        for (QLabel* l : e->findChildren<QLabel*>())
            datumPrikazan = datumPrikazan
                            || l->text() == QStringLiteral("Datum: ") + MojModul::FormatDatum(danas);
        QStringList natpisi;
        for (QLabel* l : e->findChildren<QLabel*>())
            natpisi << l->text();
        QVERIFY2(datumPrikazan, qPrintable(natpisi.join(u'|')));
        QCOMPARE(grid->column(4)->footerText(), QStringLiteral("29,74"));

        // The payer's account and partner typed into the line.
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("2210"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 0, 1));
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Return);
        QCOMPARE(grid->viewModel()->index(0, 0).data().toString(), QStringLiteral("2210"));
        QCOMPARE(grid->viewModel()->index(0, 1).data().toString(), QStringLiteral("000002"));

        // F6 in the account box opens the chart (the key is the window's
        // own, not an ambiguous shortcut); the account sought there comes
        // back into the box.
        QVERIFY(klik(konto));
        m_o.poruke->clear();
        const bool kontniPlan = uDijalogu(
            "vrk::ledger::frmKontniPlan",
            [](QWidget* d) {
                klik(dete<QLineEdit>(d, "Text1"));
                kucaj(QStringLiteral("2410"));
                taster(Qt::Key_Escape);
            },
            [] { taster(Qt::Key_F6); });
        QVERIFY2(kontniPlan, qPrintable(poruke()));
        QCOMPARE(konto->text(), QStringLiteral("2410"));

        // "Knjiži izvod": the order type is chosen once, then "Knjiži".
        m_o.poruke->clear();
        QStringList vrste;
        const QStringList dijalozi = uDijalozima(
            {{"vrk::banking::frmEBankaVrsta",
              [&](QWidget* d) {
                  bool izabrana = false;
                  for (auto* o : d->findChildren<QAbstractButton*>())
                      if (o->objectName().startsWith(QLatin1String("optVrsta_"))) {
                          vrste << o->text();
                          izabrana = izabrana || o->isChecked();
                      }
                  // On its round mark, as a user clicks an option.
                  if (auto* o = dete<QAbstractButton>(d, "optVrsta_1"); o && !izabrana)
                      QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(8, o->height() / 2));
                  klik(dete<QAbstractButton>(d, "cmdIzaberi"));
              }},
             {"vrk::ledger::frmBlagajnaFin", [](QWidget* b) { klik(dete<QAbstractButton>(b, "OKButton")); }}},
            [&] { klik(dete<QAbstractButton>(e, "cmdSnimi_2")); });
        QCOMPARE(dijalozi.size(), 2);
        QVERIFY2(!vrste.isEmpty(), qPrintable(poruke()));
        const QString nalog = jedan(QStringLiteral("SELECT MAX(Nalog) FROM NalogBr")).toString();
        QVERIFY2(!nalog.isEmpty(), qPrintable(poruke()));
        const QStringList javljeno = m_o.poruke->texts().filter(QStringLiteral("Izvod proknjižen u nalog br."));
        QCOMPARE(javljeno.size(), 1);
        QVERIFY2(javljeno.first().startsWith(QStringLiteral("Izvod proknjižen u nalog br.") + nalog
                                             + QStringLiteral(" (stavki: 2, duguje 29,74, potražuje 29,74).")),
                 qPrintable(javljeno.first()));
        QCOMPARE(m_o.poruke->shown().last().title, QStringLiteral("Izvod"));
        QCOMPARE(jedan(QStringLiteral("SELECT Stavki FROM NalogBr WHERE Nalog = ?"), {nalog}).toInt(), 2);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT UkupnoPotrazuje FROM NalogBr WHERE Nalog = ?"), {nalog})),
                 QStringLiteral("29.74"));
        // Nothing was written into the partner that the user did not ask for.
        QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(ZiroRacun, '') FROM Partneri WHERE Partner = '000002'"))
                     .toString(),
                 QString());
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the bank statement posted")));

        // ---- Finansijsko > 1. Knjiženje naloga: the order into the ledger ----
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* fin = formaIzMenija(Qt::Key_F, {Qt::Key_1}, "vrk::ledger::frmFin");
        QVERIFY2(fin, qPrintable(poruke()));
        m_o.proknjiziNalog(fin, nalog, false);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {nalog}).toInt(), 2);

        // The customer's ledger card: the invoice and its payment, nothing owed.
        const auto kupac = [&](const char* kolona) {
            return novac(jedan(
                QStringLiteral("SELECT SUM(%1) FROM Promet WHERE Konto = '2210' AND Partner = '000002'").arg(QLatin1String(kolona))));
        };
        QCOMPARE(kupac("Duguje"), QStringLiteral("29.74"));
        QCOMPARE(kupac("Potrazuje"), QStringLiteral("29.74"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = ? AND Konto = '2410'"),
                                        {nalog})),
                 QStringLiteral("29.74"));
        // The open items' two books agree with the ledger: the payment record
        // of the invoice and the invoice's paid amount, and the payment line
        // carries the invoice's document.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Iznos) FROM UplateKup WHERE Partner = '000002' AND Dokument = 'F-1'"))),
                 QStringLiteral("29.74"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Uplata) FROM Promet WHERE Konto = '2210' AND Partner = '000002' "
                                            "AND Duguje <> 0 AND Dokument = 'F-1'"))),
                 QStringLiteral("29.74"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Nalog = ? AND Konto = '2210' "
                                            "AND Dokument = 'F-1'"),
                             {nalog})),
                 QStringLiteral("29.74"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")).toInt(), 0);
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the statement's order booked")));

        // ---- Finansijsko > 6. Izveštaji > 2. Kartica poslovnog partnera ----
        // The partner's card as the dialog opens, customers and suppliers
        // ticked: the invoice and its payment, the balance settled.
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* dlg = formaIzMenija(Qt::Key_F, {Qt::Key_6, Qt::Key_2}, "vrk::ledger::frmFinIzvestaj");
        QVERIFY2(dlg, qPrintable(poruke()));
        QVERIFY(dete<QAbstractButton>(dlg, "chkKupci")->isChecked());
        QVERIFY(dete<QAbstractButton>(dlg, "chkDob")->isChecked());
        QVERIFY(klik(dete<QLineEdit>(dlg, "txtPartner_2")));
        kucaj(QStringLiteral("000002"));
        if (auto* jedna = dete<QAbstractButton>(dlg, "chkKartica1_1"); jedna && !jedna->isChecked())
            QTest::mouseClick(jedna, Qt::LeftButton, Qt::NoModifier, QPoint(8, jedna->height() / 2));
        m_o.poruke->clear();
        const bool naEkran = uDijalogu(
            "vrk::reports::frmPrint", [](QWidget* d) { klik(dete<QAbstractButton>(d, "cmdStampa_1")); },
            [&] { klik(dete<QAbstractButton>(dlg, "cmdPrint_0")); });
        QVERIFY2(naEkran, qPrintable(poruke()));
        auto* pregled = qobject_cast<vrk::reports::frmIzvestaji*>(cekajFormu("vrk::reports::frmIzvestaji"));
        QVERIFY2(pregled && pregled->document(), qPrintable(poruke()));
        const QStringList t = tekstoviIzvestaja(*pregled->document());
        const QString sve = t.join(u'/');
        QVERIFY2(t.count(QStringLiteral("29,74")) >= 2, qPrintable(sve));
        QVERIFY2(t.contains(QStringLiteral("Saldo: 0,00")), qPrintable(sve));
        QVERIFY2(!sve.contains(QStringLiteral("Ne postoji promet")), qPrintable(sve));
        const QPointer<vrk::reports::frmIzvestaji> pp(pregled);
        QVERIFY(klik(dete<QAbstractButton>(pregled, "cmdStop")));
        QTRY_VERIFY(!pp || !pp->isVisible());

        // ---- Finansijsko > 8. IOS - pregled zatvaranje, partner 000002 ----
        QWidget* ios = nullptr;
        m_o.iosPartnera(QStringLiteral("000002"), ios);
        if (QTest::currentTestFailed())
            return;
        auto* stavke = dete<vrk::DataGrid>(ios, "grdIOS");
        QVERIFY(stavke);
        const auto dokumenti = [&] {
            QStringList d;
            for (int r = 0; r < stavke->viewModel()->rowCount(); ++r)
                d << stavke->viewModel()->index(r, 3).data().toString().trimmed() + u'|'
                         + stavke->viewModel()->index(r, 8).data().toString();
            return d;
        };
        // "3. Zatvorene stavke": the invoice, paid in full.
        auto* tabovi = dete<QTabBar>(ios, "tbsOpcije");
        QVERIFY(tabovi);
        QTest::mouseClick(tabovi, Qt::LeftButton, Qt::NoModifier, tabovi->tabRect(2).center());
        QTRY_COMPARE(dokumenti(), QStringList{QStringLiteral("F-1|1")});
        QCOMPARE(stavke->viewModel()->index(0, 5).data().toString(), QStringLiteral("29,74"));
        QCOMPARE(stavke->viewModel()->index(0, 6).data().toString(), QStringLiteral("29,74"));
        // "1. Otvorene stavke": nothing of the partner is open any more.
        QTest::mouseClick(tabovi, Qt::LeftButton, Qt::NoModifier, tabovi->tabRect(0).center());
        QTRY_VERIFY2(dokumenti().isEmpty(), qPrintable(dokumenti().join(u'/') + poruke()));
    }
};

VRK_TEST_MAIN(TstPrviDanDrugi)
#include "tst_prvidandrugi.moc"
