// The first day's work as a bookkeeper does it, in the real main window on
// a new demo made by the administration program, driven only by keys and
// clicks sent to the widget that has the focus or lies under the pointer:
// an invoice of two lines at two rates entered, saved, changed and saved
// again and posted to stock and ledger; January's VAT return computed and
// saved from the PDV menu; a till sale made in the shop, posted and its day
// closed.  The demo has every module on, so the invoice's print first asks
// for the packaging that went with it.  What the user sees is checked
// against what lands in the books.  (The ways out of the program are the
// exit test's.)
#include "testsupport/TestMain.h"
#include "app/administration/DemoDani.h"
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "app/frmMain.h"
#include "core/session/AppState.h"
#include "core/session/StartDialogs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "invoicing/documents/frmFaktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/security/LoginPrompt.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/books/KnjigeSeSlazu.h"
#include "testsupport/TestDatabase.h"
#include "app/tests/PrviDanProgram.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtGui/QWindow>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>

using vrk::db::runState;

// The login, the firm-year choice and the keyboard and mouse helpers are
// those of the other first-day scenarios.
using namespace prvidan;

class TstPrviDan : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

    // Finansijsko > 6. Izveštaji > 4. Zaključni list, "Izveštaj" and then
    // "Ekran" in the output dialog, at the dialog's own analytics level:
    // the preview shows the accounts' rows, balanced totals and its page
    // numbers, with no error on the way.
    void proveriZakljucniList()
    {
        QVERIFY(Program::aktivirajGlavnu());
        m_p.poruke->clear();
        taster(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY2(prvaStavkaMenija().contains(QStringLiteral("Knjiženje naloga")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_6);
        QTRY_VERIFY2(prvaStavkaMenija().contains(QStringLiteral("Kartica glavne knjige")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_4);
        QWidget* dlg = cekajFormu("vrk::ledger::frmFinIzvestaj");
        QVERIFY2(dlg, qPrintable(poruke()));
        QTest::qWait(100);
        // The output dialog is modal: the screen is chosen while it is open.
        bool kliknuto = false;
        const bool izabrano = uDijalogu(
            "vrk::reports::frmPrint", [](QWidget* d) { klik(dete<QAbstractButton>(d, "cmdStampa_1")); },
            [&] { kliknuto = klik(dete<QAbstractButton>(dlg, "cmdPrint_0")); });
        QVERIFY(kliknuto);
        QVERIFY2(izabrano, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::reports::frmIzvestaji*>(cekajFormu("vrk::reports::frmIzvestaji"));
        QVERIFY2(w && w->document(), qPrintable(poruke()));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const QStringList t = tekstoviIzvestaja(*w->document());
        const QString sve = t.join(u'/');
        // Every page numbered out of the whole.
        const int strana = int(w->document()->pages.size());
        QVERIFY(strana >= 1);
        for (int i = 1; i <= strana; ++i)
            QVERIFY2(t.contains(QStringLiteral("Strana %1 od %2").arg(i).arg(strana)), qPrintable(sve));
        // The demo's customers' account with its name, and its class's footer.
        const qsizetype kupci = t.indexOf(QStringLiteral("Kupci u zemlji"));
        QVERIFY2(kupci > 0 && t.at(kupci - 1).startsWith(QStringLiteral("22")), qPrintable(sve));
        QVERIFY2(t.contains(QStringLiteral("Klasa 2")), qPrintable(sve));
        // The report's footer: opening, turnover, totals and balances, each
        // pair of debit and credit.
        const qsizetype ukupno = t.indexOf(QStringLiteral("Ukupno:"));
        QVERIFY2(ukupno >= 8, qPrintable(sve));
        const QStringList dno = t.mid(ukupno - 8, 8);
        QCOMPARE(dno.value(4), dno.value(5));
        QCOMPARE(dno.value(6), dno.value(7));
        QVERIFY2(dno.value(4) != QLatin1String("0,00"), qPrintable(sve));

        // The preview closed by its "Izlaz", the dialog (in the main
        // window's area) by Esc.
        // The preview deletes itself when it closes.
        const QPointer<vrk::reports::frmIzvestaji> pregled(w);
        QVERIFY(klik(dete<QAbstractButton>(w, "cmdStop")));
        QTRY_VERIFY(!pregled || !pregled->isVisible());
        QVERIFY(Program::aktivirajGlavnu());
        QVERIFY(klik(dete<QLineEdit>(dlg, "txtNaslov")));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(!dlg->isVisible());
    }

    // Ctrl+P on the invoice, "Štampa" in the pre-print dialog, then "Snimi
    // kao PDF" from the preview's menu and "Snimi" in its dialog: the text
    // of the written file, as pdftotext reads it.
    QString stampajFakturuUPdf()
    {
        m_p.poruke->clear();
        return stampajUPdf(*m_p.poruke, [] { taster(Qt::Key_P, Qt::ControlModifier); }, [](QWidget* d) {
            if (d->inherits("vrk::invoicing::frmFakturaDet")) {
                // The copy on paper, not the fiscal invoice the fiscal
                // companion prints.
                for (auto* c : d->findChildren<QCheckBox*>())
                    if (c->text() == QStringLiteral("Fiskalizacija računa") && c->isChecked())
                        klik(c);
                taster(Qt::Key_P, Qt::AltModifier);  // "Štam&pa"
            } else if (d->inherits("vrk::goods::frmAmbal0")) {
                // Two crates went with the goods: typed under "Isporučeno"
                // on the crate's line, then "Upis".
                if (klikCelije(dete<vrk::DataGrid>(d, "grid"), 0, 3)) {
                    kucaj(QStringLiteral("2"));
                    taster(Qt::Key_Return);
                }
                klik(dete<QAbstractButton>(d, "cmdOk"));
            }
        });
    }

    // "Maloprodaja" clicked in the menu bar, "Zaključi kasu" by its key; in
    // the closing window (modal) the first shift's "Pregled" shows the
    // shop's open takings of today, "Zaključi" without a print closes them,
    // "Izlaz" leaves.
    void zakljuciKasu(int racun)
    {
        QVERIFY(Program::aktivirajGlavnu());
        auto* meni = Module1::GlavnaForma()->findChild<QMenuBar*>();
        QVERIFY(meni);
        QAction* mp = nullptr;
        for (QAction* a : meni->actions())
            if (a->text() == QStringLiteral("&Maloprodaja") && a->isVisible())
                mp = a;
        QVERIFY(mp);
        m_p.poruke->clear();
        QString pregled;
        bool zakljuceno = false;
        QTimer vozac;
        vozac.setInterval(50);
        connect(&vozac, &QTimer::timeout, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            // Keys go to it once it holds the focus.
            if (!d || !d->inherits("vrk::retail::frmKasaKraj") || zakljuceno || !d->isActiveWindow()
                || !d->isAncestorOf(fokus()))
                return;
            zakljuceno = true;
            vozac.stop();
            QCOMPARE(dete<QComboBox>(d, "cmbObj")->currentText(), QStringLiteral("02"));
            // The first shift: the review of shift 0 is the whole day's,
            // closed or not, and offers no closing.
            klik(dete<QLineEdit>(d, "txtSmena"));
            taster(Qt::Key_Home);
            taster(Qt::Key_End, Qt::ShiftModifier);
            kucaj(QStringLiteral("1"));
            klik(dete<QAbstractButton>(d, "cmdOK"));
            auto* g = dete<vrk::DataGrid>(d, "grdPlacanje");
            if (g && g->isVisible() && g->viewModel())
                for (int r = 0; r < g->viewModel()->rowCount(); ++r)
                    for (int k = 0; k < g->viewModel()->columnCount(); ++k)
                        pregled += g->viewModel()->index(r, k).data().toString() + u'|';
            m_p.poruke->answer(vrk::MsgNo);  // "Bez stampe"
            klik(dete<QAbstractButton>(d, "cmdZakljuci"));
            klik(dete<QAbstractButton>(d, "cmdIzlaz"));
        });
        vozac.start();
        QTest::mouseClick(meni, Qt::LeftButton, Qt::NoModifier, meni->actionGeometry(mp).center());
        QTRY_VERIFY(QApplication::activePopupWidget());
        taster(Qt::Key_Z);
        vozac.stop();
        QVERIFY2(zakljuceno, qPrintable(poruke()));
        // The takings shown: the loaves' 2.58 in cash; on the 1st of January
        // the demo's own till day is today, and its 2.58 is with them.
        const bool demoDanas = !vrk::app::demoDanKaseZatvoren();
        QVERIFY2(pregled.contains(demoDanas ? QStringLiteral("5,16") : QStringLiteral("2,58")),
                 qPrintable(pregled + u'\n' + poruke()));
        QVERIFY2(jedan(QStringLiteral("SELECT OK FROM Izlaz0 WHERE Broj = ?"), {racun}).toInt() == 1, qPrintable(poruke()));
        QCOMPARE(m_p.poruke->texts().filter(QStringLiteral("Stampa izvestaja i zakljucivanje kase")).size(), 1);
        // The demo's own sale is another day's: still open (today's, closed with the day).
        QCOMPARE(jedan(QStringLiteral("SELECT OK FROM Izlaz0 WHERE Broj = 1")).toInt(), demoDanas ? 1 : 0);
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void prviDan()
    {
        // The demo's own books agree before the day starts.
        QVERIFY(vrk::test::knjigeSeSlazu(*runState().conBaza, QStringLiteral("the demo made")));

        // ---- the goods invoice (F7) ----
        taster(Qt::Key_F7);
        QWidget* f = cekajFormu("vrk::invoicing::frmFaktura");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(200);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        // Dated in January, for January's VAT return.
        QVERIFY(zaglavljeFakture(f, QStringLiteral("000002"), vrk::app::demoDan(5).toString(QStringLiteral("ddMMyyyy"))));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        // Two lines, at 21 % and at 7 %: the article in the first cell, the
        // quantity after it; a click on the next line writes each.
        QVERIFY(kucajStavke(grid, {{"000001", "10"}, {"000002", "20"}}, 3));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Racun0")).toInt();
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {broj}).toInt(), 2);
        QCOMPARE(grid->rowCount(), 2);
        // What the grid shows of the two lines: code, quantity, price, rate, amount.
        QStringList redovi;
        auto* model = grid->viewModel();
        for (int r = 0; r < 2; ++r) {
            QStringList red;
            for (int k : {0, 3, 6, 10, 12})
                red << model->index(r, k).data(Qt::DisplayRole).toString();
            redovi << red.join(u'|');
        }
        QCOMPARE(redovi, (QStringList{"000001|10,00|3,50|21|35,00", "000002|20,00|0,80|7|16,00"}));
        // The totals stand beside their own captions: 35.00 + 16.00 without
        // VAT, 7.35 + 1.12 of VAT, 59.47 in all.
        const auto stanje = [f](int i) { return dete<QLabel>(f, qPrintable(QStringLiteral("lblStanje1_%1").arg(i)))->text(); };
        QCOMPARE(stanje(3), QStringLiteral("51,00"));
        QCOMPARE(stanje(4), QStringLiteral("0,00"));
        QCOMPARE(stanje(5), QStringLiteral("8,47"));
        QCOMPARE(stanje(6), QStringLiteral("59,47"));

        // Lines closed; the header changed and saved again: the row just
        // added is no conflict with itself.
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdIzmena")));
        QVERIFY(klik(dete<QLineEdit>(f, "txtZagl_6")));
        kucaj(QStringLiteral("Prva faktura"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = ?"), {broj}).toString(),
                 QStringLiteral("Prva faktura"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 2);
        QCOMPARE(jedan(QStringLiteral("SELECT Datum FROM Racun0 WHERE Broj = ?"), {broj}).toDate(),
                 vrk::app::demoDan(5));

        // Posted to stock and ledger: the output VAT book and the customer's
        // card carry the same bases, VAT and total as the screen.
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() != 0, qPrintable(poruke()));
        const auto novac = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); };
        QCOMPARE(novac(jedan(QStringLiteral("SELECT OsnObvez + OsnPotr FROM ira WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("35.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT PorObvez + PorPotr FROM ira WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("7.35"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT OsnObvezNS + OsnPotrNS FROM ira WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("16.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT PorObvezNs + PorPotrNS FROM ira WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("1.12"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT IznosRn FROM ira WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("59.47"));
        QVERIFY(vrk::test::knjigeSeSlazu(*runState().conBaza, QStringLiteral("the invoice posted")));
        const QString knjige = QStringLiteral("(SELECT Duguje, Protokol, Partner FROM tPromet UNION ALL "
                                              "SELECT Duguje, Protokol, Partner FROM Promet) k");
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) FROM %1 WHERE Protokol = ? AND Partner = '000002'")
                                 .arg(knjige),
                             {protokol})),
                 QStringLiteral("59.47"));
        // The printed invoice says the same, and lists the crates that went
        // with the goods.
        if (vrk::test::imaPdfText()) {
            const QString tekst = stampajFakturuUPdf();
            QCOMPARE(jedan(QStringLiteral("SELECT a.Izlaz FROM Ambal a JOIN Ambal0 h ON h.Broj = a.Broj "
                                          "WHERE h.Promena = 225 AND h.Broj1 = ? AND a.Sifra = 1"),
                           {broj})
                         .toInt(),
                     2);
            for (const char* iznos : {"35,00", "16,00", "7,35", "1,12", "59,47", "Gajba za hljeb"})
                QVERIFY2(tekst.contains(QLatin1String(iznos)), qPrintable(QLatin1String(iznos) + u'\n' + tekst));
        }

        // The invoice window closed by its close button; back in the main window.
        Program::zatvoriFormu(f);
        QVERIFY(Program::aktivirajGlavnu());

        // ---- January's VAT return, from the PDV menu ----
        taster(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        if (!QApplication::activePopupWidget()->actions().value(0)
            || !QApplication::activePopupWidget()->actions().value(0)->text().contains(QStringLiteral("U-RAČ")))
            taster(Qt::Key_P, Qt::AltModifier);
        // The return's window is modal: it is driven while it is open.
        bool obracunato = false;
        QTimer vozac;
        vozac.setInterval(50);
        connect(&vozac, &QTimer::timeout, this, [&] {
            QWidget* pdv = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("vrk::vat::frmPrPdv2") && w->isVisible())
                    pdv = w;
            if (!pdv || obracunato)
                return;
            obracunato = true;
            vozac.stop();
            m_p.poruke->clear();
            m_p.poruke->answer(vrk::MsgYes);  // "Obračunaj"
            klik(dete<QLineEdit>(pdv, "txtZagl_0"));
            kucaj(QStringLiteral("1"));
            taster(Qt::Key_Tab);
            if (QWindow* w = pdv->windowHandle())
                w->close();
        });
        vozac.start();
        taster(Qt::Key_0);
        QVERIFY2(obracunato, qPrintable(poruke()));
        const auto polje = [&](const char* ime) {
            return novac(jedan(QStringLiteral("SELECT %1 FROM pdvobr WHERE Mesec IN ('1', '01')").arg(QLatin1String(ime))));
        };
        const auto knjiga = [&](const char* kolone) {
            return novac(jedan(QStringLiteral("SELECT SUM(%1) FROM ira WHERE Datum >= ? AND Datum < ?").arg(QLatin1String(kolone)),
                               {QDate(Izbor::godina.toInt(), 1, 1), QDate(Izbor::godina.toInt(), 2, 1)}));
        };
        QVERIFY2(polje("Polje10") != QLatin1String("0.00"), qPrintable(poruke()));
        QCOMPARE(polje("Polje10"), knjiga("OsnObvez + OsnPotr"));
        QCOMPARE(polje("Polje10_7"), knjiga("OsnObvezNS + OsnPotrNS"));
        QCOMPARE(polje("Polje13"), knjiga("PorObvez + PorPotr"));
        QCOMPARE(polje("Polje13_7"), knjiga("PorObvezNs + PorPotrNS"));

        // ---- the trial balance on screen, from the finance menu ----
        proveriZakljucniList();
        if (QTest::currentTestFailed())
            return;

        // ---- a till sale (F8): a new document, one line, posted ----
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* kasa = nullptr;
        int racun = 0;
        m_p.prodajaUProdavnici(kasa, racun);
        if (QTest::currentTestFailed())
            return;
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Izlaz0 WHERE Broj = ?"), {racun}).toString(),
                 QStringLiteral("02"));
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        auto* kgrid = dete<vrk::DataGrid>(kasa, "grdStavke");
        QVERIFY(kgrid && kgrid->isVisible());
        QVERIFY(kucajStavke(kgrid, {{"000002", "3"}}, 0));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = ?"), {racun}).toInt(), 1);
        QCOMPARE(jedan(QStringLiteral("SELECT Sifra FROM Izlaz WHERE Broj = ?"), {racun}).toInt(), 2);
        // The line as the grid shows it once written: the item's code, name
        // and unit read back beside the quantity, the shop's price with VAT
        // and the amount.
        QStringList red;
        for (const char* kolona : {"Artikal", "Naziv", "Jm", "Kolicina", "Cena", "Iznos"})
            red << kgrid->viewModel()->index(0, kgrid->column(QLatin1String(kolona))->index()).data().toString();
        QCOMPARE(red.join(u'|'), QStringLiteral("000002|Hleb bijeli 500 g|kom|3,00|0,86|2,58"));
        QCOMPARE(dete<QLabel>(kasa, "lblZbir")->text(), QStringLiteral("2,58"));
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(kasa, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = ?"), {racun}).toInt() != 0, qPrintable(poruke()));
        // The shop's stock gave the three loaves.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Objekat = '02' AND Sifra = 2 "
                                            "AND Protokol = (SELECT Protokol FROM Izlaz0 WHERE Broj = ?)"),
                             {racun})),
                 QStringLiteral("3.00"));
        QVERIFY(vrk::test::knjigeSeSlazu(*runState().conBaza, QStringLiteral("the till sale posted")));

        // ---- the day closed: Maloprodaja > Zaključi kasu ----
        zakljuciKasu(racun);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(vrk::test::knjigeSeSlazu(*runState().conBaza, QStringLiteral("the till closed")));
    }
};

VRK_TEST_MAIN(TstPrviDan)
#include "tst_prvidan.moc"
