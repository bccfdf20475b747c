// A fiscalised 2021 firm-year opened through the headless session with
// every library's services: the menu's service invoices open the
// fiscalising form, a service invoice priced with VAT at two rates is
// typed into its line grid and posted from it, and the footers, the
// head's amount, the journal lines and the output VAT book agree to the
// cent; a posting the ledger refuses leaves every book as it was; a
// fiscalised invoice deleted from the form becomes its storno, and both
// posted net every book to zero.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "testsupport/SadrzajTabela.h"
#include "testsupport/Tarife.h"

#include "db/Vrednosti.h"
#include "companions/support/Fiskalizacija.h"
#include "goods/documents/modRobnoMeni.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/print/widgets/frmFakturaDet.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

// Types, posts, prints and reverses one service invoice in the fiscalising form, checking the
// stored rows after each step. The databases, the session, the queued answers and the status panel
// live in g, which init prepares and opens and cleanup closes. init leaves a single head, U-00001,
// with no lines; a test either types lines into the grid or inserts one with SQL before it opens
// the form. The form comes from the menu's own entry point, so each test also passes through the
// choice of form.
class TstSesijaUslugeEfi : public QObject
{
    Q_OBJECT
    test::SesijaGodine g;
    // Set by otvoriIzMenija from the open windows, not created here. It turns null if the form is
    // destroyed on its own, and cleanup checks for that.
    QPointer<invoicing::frmFakturaUslugeEfi> forma;

    // Usable once g.otvori has opened the session; before that init goes through the test
    // database's own connection.
    ado::Connection& c() { return g.c(); }
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }
    static QString iznos(const char* v, const char* slika = "#,##0.00")
    {
        return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
    }
    // A cell's amount as it holds it: a currency column's amount, another
    // column's number.
    static QString novac(const QVariant& v)
    {
        return (v.typeId() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble())).toString(2);
    }
    // The picture compared around a refused posting: heads, lines, journal and VAT book together,
    // so a partial write in one of them shows.
    QStringList knjige()
    {
        return test::sadrzajTabela(c(), {"RacunU0", "RacunU", "tPromet", "ira"});
    }
    // A cell typed as the user types it: a click on it, the text, Tab.
    void uCeliju(int red, int kolona, const QString& tekst)
    {
        DataGrid* grd = forma->grdStavke;
        test::klikniCeliju(grd, red, kolona);
        // The first character opens the cell's editor through the view and the others go to that
        // editor, which has the focus by then: "10.70" is sent as 1 and then 0.70.
        QTest::keyClicks(grd->view(), tekst.left(1));
        QTest::keyClicks(QApplication::focusWidget(), tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The navigator's buttons are looked up by object name, since the form gives no member for
    // them.
    QToolButton* dugme(const char* ime) { return forma->Navigator->findChild<QToolButton*>(QLatin1String(ime)); }
    // The menu's service invoice: the fiscalising form, shown and loaded.
    bool otvoriIzMenija()
    {
        // The menu function hands nothing back, so the form is looked for among the open windows.
        // A form of another class fails the cast, leaves forma null and makes this return false;
        // that is how a test learns that the menu chose wrongly.
        modRobno::OtvoriFakturuUsluga(0);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* efi = qobject_cast<invoicing::frmFakturaUslugeEfi*>(w))
                forma = efi;
        if (!forma)
            return false;
        forma->show();
        return QTest::qWaitFor([this] { return forma->bUcitano; }, 5000);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Base rows go in before g.otvori through the database's own connection. Tariffs, items
        // and the document follow through the session's connection.
        VRK_NEW_WORKING_DB(g.db);
        QString why;
        QVERIFY2(g.pripremi(&why), qPrintable(why));
        ado::Connection& d = g.db->connection();
        // Created before the year is opened, so the session finds the table from the start.
        QVERIFY(d.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        QVERIFY(d.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', "
                                         "'Kupac', 'Budva', '02000002')")));
        if (!d.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
            QVERIFY(d.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('6140', 'Prihodi od usluga')")));
        // The year matches the invoice's date of 2021-05-10 below.
        QVERIFY2(g.otvori(QStringLiteral("2021"), &why), qPrintable(why));
        // The two rates of the example, and a service at each.
        for (const auto& [tarifa, stopa] : {std::pair{"P1", 21}, std::pair{"P2", 7}, std::pair{"P5", 15}})
            QVERIFY2(test::postaviTarifu(c(), QLatin1String(tarifa), stopa), qPrintable(c().lastErrorText()));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, Konto) "
                                           "VALUES (21, 'S21', 'Usluga opsta', 'kom', 'P1', 0, '6140'), (7, 'S7', "
                                           "'Usluga posebna', 'kom', 'P2', 0, '6140')")));
        QVERIFY(c().execute(QStringLiteral("UPDATE Partneri SET Kupac = 1")));
        // The head has no lines and its Iznos, Knjizeno and Protokol are 0, so the amounts read
        // later come from the typing and the posting. CeneSaPdv is 1 for this document, whose
        // first test types prices with VAT.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                           "Partner, Placanje, TipkPDV, TipuPDV, SaPorezom, CeneSaPdv, Iznos, Knjizeno, "
                                           "Protokol, Operater, Opis) VALUES (1, 'U-00001', 229, '2021-05-10', "
                                           "'2021-06-09', 30, '01', '000002', 1, 1, 1, 1, 1, 0, 0, 0, 1, 'Usluge')")));
        c().clearErrors();
        g.poruke.clear();
    }
    void cleanup()
    {
        if (forma) {
            // tarifaBezKursora ends in the lines mode, and a failed check can stop another test
            // there too, so the form is put back to browsing before it is closed.
            forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
            forma->close();
            delete forma;
        }
        g.zatvori();
    }

    void primerPdvUnetIKnjizen()
    {
        // The menu's service invoices open the fiscalising form.
        QVERIFY(otvoriIzMenija());
        // cFaktura is tested first because the flag is read through it.
        QVERIFY(forma->cFaktura && forma->cFaktura->Fiskalizacija());
        forma->grdStavke->view()->setFocus();
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U-00001"));

        // The lines typed with their prices with VAT: 1.00 and 1.00 at 21 %, 10.70 at 7 %.
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* grd = forma->grdStavke;
        // Column 0 takes the item, whose tariff brings the rate: S21 has 21 % and S7 has 7 %.
        // Column 9 takes the price with VAT, and the net price is worked back from it.
        for (const auto& [sifra, saPdv] : {std::pair{"S21", "1"}, std::pair{"S21", "1"}, std::pair{"S7", "10.70"}}) {
            uCeliju(grd->rowCount(), 0, QLatin1String(sifra));
            uCeliju(grd->currentRow(), 9, QLatin1String(saPdv));
            QVERIFY(grd->commitRow());
        }
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")).toInt(), 3);
        // 1.00 / 1.21 = 0.826..., which is 0.83 to two decimals.
        QCOMPARE(zbir(QStringLiteral("SELECT Cena FROM RacunU WHERE Broj = 1 AND RedBroj = 1")), QStringLiteral("0.83"));
        // The lines closed again.
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        QTRY_COMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The rounded net prices would add up to 0.83 + 0.83 + 10.00 = 11.66. The expected total
        // is a cent lower because the two lines at 21 % count together: 2.00 / 1.21 = 1.65, and
        // 1.65 + 10.00 = 11.65. The VAT is 0.35 + 0.70 = 1.05, and both make exactly the 12.70
        // that was typed.
        QCOMPARE(grd->column(5)->footerText(), iznos("11.65"));
        QCOMPARE(grd->column(8)->footerText(), iznos("1.05"));
        QCOMPARE(grd->column(9)->footerText(), iznos("12.70", "0.00"));

        // The ledger refuses a journal line: nothing of the posting stays.
        const bool pg = g.db->connection().dialect() == ado::Dialect::Postgres;
        // The trigger refuses the journal's first row inside the database, so the posting fails
        // after it has begun. Postgres needs a function besides the trigger; SQLite raises the
        // error in the trigger's body.
        QVERIFY(pg ? c().execute(QStringLiteral("CREATE OR REPLACE FUNCTION pad() RETURNS trigger AS $$ BEGIN RAISE "
                                                "EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"))
                         && c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON tPromet FOR EACH ROW EXECUTE "
                                                       "FUNCTION pad()"))
                   : c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON tPromet BEGIN SELECT RAISE(ABORT, "
                                                "'odbijeno'); END")));
        const QStringList pre = knjige();
        g.poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QCOMPARE(knjige(), pre);
        QVERIFY2(!g.poruke.texts().isEmpty(), qPrintable(g.panel.text()));
        // Dropped so that the same document can be posted below. That second attempt also shows
        // that the refused one left the invoice in a state that can still be posted.
        QVERIFY(c().execute(pg ? QStringLiteral("DROP TRIGGER pad ON tPromet") : QStringLiteral("DROP TRIGGER pad")));

        // Waits for the form to be loaded and on a row again before the next click, with isOpen()
        // asked before eof().
        QTRY_VERIFY(forma->bUcitano && forma->rs0->isOpen() && !forma->rs0->eof());
        // Removes the refusal's message, so a failure below prints what the second attempt said.
        g.poruke.clear();
        g.poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(g.poruke.texts().join(u'|') + u' ' + g.panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), QStringLiteral("12.70"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = '000002'"),
                      {protokol}),
                 QStringLiteral("12.70"));
        // Accounts beginning with 6 hold the revenue and the credits elsewhere are the VAT. 11.65
        // + 1.05 equals the customer's debit of 12.70, so the order balances to the cent.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto LIKE '6%'"),
                      {protokol}),
                 QStringLiteral("11.65"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto NOT LIKE '6%'"),
                      {protokol}),
                 QStringLiteral("1.05"));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs FROM ira WHERE "
                                             "Protokol = ?"),
                           {protokol}));
        QVERIFY(q.next());
        QStringList ira;
        for (int k = 0; k < 5; ++k)
            ira << MojModul::NzIznos(q.value(k)).toString(2);
        // After the total come base and VAT at 21 %, then base and VAT at 7 %. The four parts 1.65
        // + 0.35 + 10.00 + 0.70 add up to 12.70.
        QCOMPARE(ira.join(u'|'), QStringLiteral("12.70|1.65|0.35|10.00|0.70"));

        // Printed with Ctrl+P: the print's totals are the document's.
        QTRY_VERIFY(forma->bUcitano && forma->rs0->isOpen() && !forma->rs0->eof());
        // The shortcut works in the active window, so the form is brought forward and its grid
        // focused before the key is sent.
        forma->activateWindow();
        forma->grdStavke->view()->setFocus();
        // The print's dialog answered with its print button.
        QStringList dijalozi;
        QTimer dugmeStampe;
        dugmeStampe.setInterval(20);
        // The print dialog is modal and runs its own event loop inside the keyClick below, so code
        // after that call cannot answer it. A timer still fires in that loop and does the
        // clicking. Ticks without a modal window do nothing.
        QObject::connect(&dugmeStampe, &QTimer::timeout, [&dijalozi] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            // Every tick that meets a dialog adds its class name. The later check wants exactly
            // one entry, so a second dialog, or one that stays open after the click, fails the
            // test.
            dijalozi << QString::fromLatin1(w->metaObject()->className());
            // Printed on paper, not handed to the fiscalisation program.
            if (auto* det = qobject_cast<invoicing::frmFakturaDet*>(w); det && det->chkFiskalizacija()->isChecked())
                QTest::mouseClick(det->chkFiskalizacija(), Qt::LeftButton, {}, QPoint(4, det->chkFiskalizacija()->height() / 2));
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Štam&pa")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            // A dialog without that button is closed so the nested loop ends and the test goes on
            // to fail at the check instead of hanging.
            w->close();
        });
        dugmeStampe.start();
        // Returns after the dialog is gone, which is why the timer can be stopped right after it.
        QTest::keyClick(forma->grdStavke->view(), Qt::Key_P, Qt::ControlModifier);
        dugmeStampe.stop();
        QVERIFY2(dijalozi == QStringList{QStringLiteral("vrk::invoicing::frmFakturaDet")},
                 qPrintable(dijalozi.join(u',') + u' ' + g.poruke.texts().join(u'|')));
        // The print window and its report may appear a little later, so both are waited for before
        // r is taken.
        QTRY_VERIFY(forma->cFaktura && forma->cFaktura->prozorStampe() && forma->cFaktura->prozorStampe()->vsr());
        reports::Report* r = forma->cFaktura->prozorStampe()->vsr();
        const auto polje = [r](const char* ime) {
            return Money::fromDouble(r->field(QLatin1String(ime))->value().toVariant().toDouble()).toString(2);
        };
        QCOMPARE(polje("FUkupno"), QStringLiteral("11.65"));
        QCOMPARE(polje("FPorez"), QStringLiteral("1.05"));
        QCOMPARE(polje("FSvega"), QStringLiteral("12.70"));
        // Stands last because the fields above are read through this window's report.
        delete forma->cFaktura->prozorStampe();
    }

    // A priced line of the fiscalised form: its tariff and its rate, which
    // the form bars from the cursor, take no click (the cursor stays in its
    // column); the line keeps its item's tariff and is stored and totalled
    // at that rate.
    void tarifaBezKursora()
    {
        QVERIFY(otvoriIzMenija());
        forma->grdStavke->view()->setFocus();
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* grd = forma->grdStavke;
        // 100.00 at 21 %, then 2 x 50.00 at 21 %.
        uCeliju(grd->rowCount(), 0, QStringLiteral("S21"));
        // Column 5 takes the net price here, unlike the test above, which types the price with VAT
        // into column 9.
        uCeliju(grd->currentRow(), 5, QStringLiteral("100"));
        QVERIFY(grd->commitRow());
        uCeliju(grd->rowCount(), 0, QStringLiteral("S21"));
        uCeliju(grd->currentRow(), 3, QStringLiteral("2"));
        uCeliju(grd->currentRow(), 5, QStringLiteral("50"));
        // 50 x 1.21 = 60.50 for one unit; the quantity 2 does not enter the price.
        QCOMPARE(novac(grd->column(9)->value()), QStringLiteral("60.50"));
        // The cursor's cell after the last Tab is remembered, so the check does not depend on
        // which column Tab leads to.
        const int red = grd->currentRow(), kolona = grd->currentColumn();
        // Column 6 is the tariff and 8 the rate. The line is still uncommitted here, so a click
        // that took hold could have changed it.
        for (int k : {6, 8}) {
            test::klikniCeliju(grd, red, k);
            QCoreApplication::processEvents();
            QCOMPARE(grd->currentRow(), red);
            QCOMPARE(grd->currentColumn(), kolona);
        }
        QCOMPARE(grd->column(6)->value().toString(), QStringLiteral("P1"));
        QCOMPARE(grd->column(8)->value().toDouble(), 21.0);
        QVERIFY(grd->commitRow());
        QCOMPARE(zbir(QStringLiteral("SELECT CenaSaPdv FROM RacunU WHERE Broj = 1 AND RedBroj = 2")), QStringLiteral("60.50"));
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1 AND RedBroj = 2")), QStringLiteral("100.00"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tarifa FROM RacunU WHERE Broj = 1 AND RedBroj = 2")).toString(),
                 QStringLiteral("P1"));
        // Two lines of 100.00 net each, the second as 2 x 50: 200.00, with 42.00 of VAT at 21 %,
        // makes 242.00.
        QCOMPARE(grd->column(5)->footerText(), iznos("200.00"));
        QCOMPARE(grd->column(8)->footerText(), iznos("42.00"));
        QCOMPARE(grd->column(9)->footerText(), iznos("242.00", "0.00"));
    }

    // The invoice posted from the form and fiscalised; its deletion asked
    // from the form makes the storno instead, which the form posts: the
    // customer, the VAT accounts and the output VAT book net to zero.
    void fiskalizovanRacunIStorno()
    {
        // Put in with SQL before the form opens, so that the form loads it: 2 x 10 = 20 net at 21
        // %, or 24.20 with VAT.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Artikal, Kolicina, Cena, Rabat, "
                                           "Iznos, Tarifa, Stopa, Porez, CenaSaPdv, Opis, Konto, Objekat) VALUES (1, 1, "
                                           "21, 'S21', 2, 10, 0, 20, 'P1', 21, 1, 12.1, 'Usluga', '6140', '01')")));
        QVERIFY(otvoriIzMenija());
        g.poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(g.poruke.texts().join(u'|') + u' ' + g.panel.text()));
        // Called directly on the session's connection, after the posting and outside the form. The
        // code it returns in r is needed below to tie the storno to this invoice.
        const auto r = companions::fiskalizuj(c(), QStringLiteral("USL"), QStringLiteral("U-00001"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));

        QTRY_VERIFY(forma->bUcitano && forma->rs0->isOpen() && !forma->rs0->eof());
        g.poruke.clear();
        // Both answers are queued before the click because the form asks its two questions one
        // after the other within it.
        g.poruke.answer(MsgYes);  // the storno instead of the deletion
        g.poruke.answer(MsgYes);  // "Storno"
        QTest::mouseClick(dugme("cmdBrisanje"), Qt::LeftButton);
        // The year held one document, number 1, so a highest number above 1 means a new head was
        // made. A plain deletion would have left no head and given 0.
        const qint32 storno = c().scalar(QStringLiteral("SELECT MAX(Broj) FROM RacunU0")).toInt();
        QVERIFY2(storno > 1, qPrintable(g.poruke.texts().join(u'|')));
        // The storno has to point back to the invoice it cancels through that invoice's own code.
        QCOMPARE(c().scalar(QStringLiteral("SELECT IkofRef FROM RacunU0 WHERE Broj = ?"), {storno}).toString(),
                 r.kodovi.Ikof);
        QTRY_VERIFY(forma->bUcitano && forma->rs0->isOpen() && !forma->rs0->eof());
        // The reloaded list must stand on the storno, since the click on cmdUpis posts the current
        // document.
        QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), storno);
        g.poruke.clear();
        g.poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = ?"), {storno}).toInt() == 1,
                 qPrintable(g.poruke.texts().join(u'|') + u' ' + g.panel.text()));
        // The fiscalised original stays in place; the storno cancels its amounts without removing
        // it.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Broj = 1")).toInt(), 1);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Partner = '000002'")),
                 QStringLiteral("0.00"));
        QSqlQuery q;
        // Checked account by account, because a total over the whole journal is zero for balanced
        // orders even if the storno had used other accounts.
        QVERIFY(c().select(q, QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM tPromet GROUP BY Konto")));
        int konta = 0;
        while (q.next()) {
            ++konta;
            QVERIFY2(MojModul::NzIznos(q.value(1)).toString(2) == QLatin1String("0.00"), qPrintable(q.value(0).toString()));
        }
        // Releases the finished select before more statements run on the same connection.
        q.finish();
        // The customer, the revenue and the VAT need at least three accounts. This keeps the loop
        // above from passing on an empty journal.
        QVERIFY(konta >= 3);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(), 2);
        for (const char* k : {"IznosRn", "OsnObvez", "PorObvez"})
            QCOMPARE(zbir(QStringLiteral("SELECT SUM(%1) FROM ira").arg(QLatin1String(k))), QStringLiteral("0.00"));
        // One of the two rows must have a positive amount; otherwise rows of plain zeros would
        // satisfy the sums above.
        QVERIFY(MojModul::NzIznos(c().scalar(QStringLiteral("SELECT MAX(IznosRn) FROM ira"))) > Money());
    }
};

// The moc output is included below because the Q_OBJECT class lives in this .cpp.
VRK_TEST_MAIN(TstSesijaUslugeEfi)
#include "tst_sesijauslugeefi.moc"
