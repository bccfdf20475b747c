// The interactive ledger card headless on both databases: the selection
// (defaults, ranges, one card, units, due dates, nothing found), the list
// totals, the lines of the current card with the opening balance in the
// footers and the running balance, reloading only a changed card, the
// cards the report dialog shows, drill-down and printing.
#include "testsupport/TestMain.h"
#include "IzvestajiFixture.h"
#include "db/Formatiranje.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinKartica.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using ledger::frmFinKartica;

// Each test slot runs once per row of the global data, against a fixture that init() opens and
// cleanup() drops. The helpers read whatever window w points at, so a test must create one first,
// with nova() or by hand.
class TstFrmFinKartica : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::IzvestajiFixture> f;
    // Becomes null by itself when the window is destroyed, so cleanup() may delete it even after a
    // test has closed it.
    QPointer<frmFinKartica> w;
    QList<QPointer<reports::frmIzvestaji>> prozori;

    // Gives nullptr for a name no box has, and the callers use the result unchecked, so the name
    // must match the form's object name exactly.
    QLineEdit* e(const char* ime) { return w->findChild<QLineEdit*>(QLatin1String(ime)); }
    frmFinKartica* nova()
    {
        w = new frmFinKartica;
        w->KarticaKD();
        // The account boxes are made writable and emptied, so a test starts without an account
        // limit. The date boxes keep their defaults, and a test that wants the whole ledger has to
        // clear those itself.
        for (const char* i : {"txtKonto_0", "txtKonto_1"}) {
            e(i)->setReadOnly(false);
            e(i)->clear();
        }
        w->resize(1000, 700);
        return w;
    }
    // "account partner unit | opening | debit | credit" of every listed card.
    QStringList lista()
    {
        // Reads by row index instead of moving the recordset, because a move to another row loads
        // that card and would change ucitavanja(). An empty unit leaves a space before the first
        // bar, as in "2020 0001 |0.00|350.00|150.00|200.00", where 0 + 350 - 150 gives 200.
        QStringList out;
        ado::Recordset* rs = w->rsSt();
        for (qint64 i = 0; rs && i < rs->recordCount(); ++i) {
            QStringList r;
            for (const char* p : {"KONTO", "Partner", "RJ"})
                r << MojModul::NzTekst(rs->valueAt(i, rs->field(QLatin1String(p)).index()));
            QStringList m;
            for (const char* p : {"SaldoPs", "DUGUJE", "POTRAZUJE", "SaldoUk"})
                m << MojModul::NzIznos(rs->valueAt(i, rs->field(QLatin1String(p)).index())).toString(2);
            out << r.join(u' ') + u'|' + m.join(u'|');
        }
        return out;
    }
    // One running balance for each line of the loaded card, counted from zero: the opening balance
    // is not in it, only in the footers.
    QStringList salda()
    {
        QStringList out;
        for (const Money& m : w->salda())
            out << m.toString(2);
        return out;
    }
    QString podnozje(const char* kolona)
    {
        // A missing column gives a marker text, so the comparison fails with a readable message
        // instead of a crash.
        DataGridColumn* c = w->grdKartica()->column(QLatin1String(kolona));
        // Footers follow the program's number format; read with a point.
        return c ? c->footerText().replace(u',', u'.') : QStringLiteral("<nema kolone>");
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::IzvestajiFixture>();
        if (!f->open(dialect)) {
            // Without a database there is nothing to set up: QSKIP returns from init(), and the
            // hooks below are not installed.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->knjige());
        // drillDown() depends on starting without superuser rights, since they decide whether a
        // document is printed or opened.
        app::prava().PravoSuperuser = false;
        prozori.clear();
        // Reports open inside the form's own code, so this hook is how a test gets hold of their
        // windows. It captures this and stays installed globally until cleanup() replaces it with
        // an empty one.
        ledger::frmFinIzvestaj::postaviPripremuIzvestaja([this](reports::frmIzvestaji& r) {
            r.Ekran = true;
            prozori << &r;
        });
    }
    void cleanup()
    {
        // Both hooks go first: the printer set in drillDown() refers to that test's local lists,
        // which no longer exist by now. The windows are deleted next, and the fixture with its
        // database goes last, after everything that reads from it.
        ledger::frmFinIzvestaj::postaviPripremuIzvestaja({});
        ledger::KnjizenjeNaloga::postaviStampac({});
        delete w.data();
        for (auto& p : prozori)
            delete p.data();
        app::prava().PravoSuperuser = false;
        f.reset();
    }

    void defaultsAndCustomersCard()
    {
        // Made by hand, because nova() would empty the account boxes whose defaults are checked
        // here.
        w = new frmFinKartica;
        w->KarticaKD(true);
        QCOMPARE(e("txtKonto_0")->text(), QStringLiteral("4330"));
        QCOMPARE(e("txtKonto_1")->text(), QStringLiteral("4330"));
        QVERIFY(e("txtKonto_0")->isReadOnly());
        QCOMPARE(e("txtDatum_0")->text(), MojModul::FormatDatum(QDate(2024, 1, 1)));
        // The upper limit follows the clock, the last day of the current year, while the lower one
        // is a fixed date in the test data's year.
        QCOMPARE(e("txtDatum_1")->text(), MojModul::FormatDatum(QDate(QDate::currentDate().year(), 12, 31)));
        QVERIFY(e("txtDatum_2")->text().isEmpty());
        // Disabling the button stops clicks only. The end of this test calls cmdStampa_Click()
        // directly, and that path has to answer with a message by itself.
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdStampa"))->isEnabled());
        // Each double-click swaps the account between 4330 and 2020, so two of them lead back to
        // the start.
        w->txtKonto_DblClick();
        QCOMPARE(e("txtKonto_1")->text(), QStringLiteral("2020"));
        w->txtKonto_DblClick();
        QCOMPARE(e("txtKonto_0")->text(), QStringLiteral("4330"));

        // The menus open new windows by name.
        frmFinKartica::registruj();
        // The plain name gives a window with an empty account box, while the name with .KarticaKD
        // and the argument true gives the one preset to 4330. Each call has to produce a window of
        // its own.
        app::Ishod i = app::otvoriFormu(QStringLiteral("frmFinKartica"));
        QPointer<frmFinKartica> prvi = qobject_cast<frmFinKartica*>(i.forma);
        QVERIFY(prvi && prvi != w && prvi->isVisible());
        QVERIFY(prvi->findChild<QLineEdit*>(QStringLiteral("txtKonto_0"))->text().isEmpty());
        i = app::otvoriFormu(QStringLiteral("frmFinKartica.KarticaKD"), {true});
        QPointer<frmFinKartica> drugi = qobject_cast<frmFinKartica*>(i.forma);
        QVERIFY(drugi && drugi != prvi);
        QCOMPARE(drugi->findChild<QLineEdit*>(QStringLiteral("txtKonto_0"))->text(), QStringLiteral("4330"));
        // Only w is deleted in cleanup(), so these two windows have to be released here.
        delete prvi.data();
        delete drugi.data();

        // Printing before anything was selected.
        w->cmdStampa_Click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ne postoji promet na ovom kontu")});
    }

    void selections()
    {
        nova();
        for (const char* i : {"txtDatum_0", "txtDatum_1"})
            e(i)->clear();
        w->cmdIzbor_Click();
        // With both dates cleared the whole ledger is listed, one row per account and partner. The
        // last figure is opening plus debit minus credit, so 6990 with 0.00 and 330.00 ends at
        // -330.00.
        QCOMPARE(lista(), (QStringList{"1000  |0.00|150.00|100.00|50.00", "2020 0001 |0.00|350.00|150.00|200.00",
                                       "2020 0002 |0.00|80.00|0.00|80.00", "6010  |0.00|330.00|330.00|0.00",
                                       "6990  |0.00|0.00|330.00|-330.00"}));
        QVERIFY(w->grdStanja()->isVisibleTo(w));
        // The debits of the five cards: 150 + 350 + 80 + 330 + 0 = 910.
        QCOMPARE(w->grdStanja()->column(QStringLiteral("Duguje"))->footerText().replace(u',', u'.'), QStringLiteral("910.00"));
        QCOMPARE(w->grdStanja()->column(QStringLiteral("Saldo Ps"))->footerText(), QString());
        // Rows count from zero, so 1 is the second card. The space at the end belongs to the
        // expected text.
        QCOMPARE(w->kolonaKonto(1), QStringLiteral("2020 0001 - Alfa d.o.o. "));

        // One account prefix: all its sub-accounts.
        e("txtKonto_0")->setText(QStringLiteral("202"));
        w->cmdIzbor_Click();
        QCOMPARE(lista().size(), 2);

        // A unit, and a profit centre with its locations.
        e("txtKonto_0")->clear();
        e("txtObjekat_0")->setText(QStringLiteral("01"));
        w->cmdIzbor_Click();
        // With a unit chosen, the unit shows in the card's key and only its lines count: 250 of
        // the 350 debited to partner 0001, and none of his 150 credit.
        QCOMPARE(lista(), (QStringList{"2020 0001 01|0.00|250.00|0.00|250.00", "6010  01|0.00|0.00|250.00|-250.00"}));
        e("txtObjekat_0")->setText(QStringLiteral("PC"));
        w->cmdIzbor_Click();
        QCOMPARE(lista().size(), 4);
        e("txtObjekat_0")->clear();

        // A due-date limit: lines without a due date count as due in 2000.
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        e("txtDatum_2")->setText(MojModul::FormatDatum(QDate(2024, 4, 1)));
        w->cmdIzbor_Click();
        // Partner 0001 has the lines +100, +250 and -150. The limit drops the 250, which leaves
        // 100 - 150 = -50.
        QCOMPARE(lista(), (QStringList{"2020 0001 |0.00|100.00|150.00|-50.00", "2020 0002 |0.00|80.00|0.00|80.00"}));
        e("txtDatum_2")->clear();

        // Nothing found: the message, and the display stays.
        const int prije = w->ucitavanja();
        e("txtKonto_0")->setText(QStringLiteral("5"));
        w->cmdIzbor_Click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Na izabranoj kartici nema prometa")});
        // The load counter has not moved, so the failed selection left the card on show alone.
        QCOMPARE(w->ucitavanja(), prije);
        QVERIFY(w->grdKartica()->isVisibleTo(w));

        // An apostrophe in a code is a value, not SQL.
        e("txtKonto_0")->setText(QStringLiteral("2' OR '1'='1"));
        w->cmdIzbor_Click();
        // The messages add up over the test, so this is the second "nothing found". Had the text
        // been read as SQL, its OR condition would have matched lines and no message would have
        // come.
        QCOMPARE(f->messages.texts().size(), 2);
    }

    void oneCardFromApril()
    {
        nova();
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        e("txtKonto_1")->setText(QStringLiteral("2020"));
        e("txtAnalitika_0")->setText(QStringLiteral("0001"));
        e("txtAnalitika_1")->setText(QStringLiteral("0001"));
        e("txtDatum_0")->setText(MojModul::FormatDatum(QDate(2024, 4, 1)));
        w->cmdIzbor_Click();
        // The lines before April, 100 + 250, have become the opening 350. Only the payment of 150
        // falls in the period, so the card closes at 350 + 0 - 150 = 200.
        QCOMPARE(lista(), QStringList{"2020 0001 |350.00|0.00|150.00|200.00"});
        // A single card needs no list to choose from, so only the card's own grid is shown.
        QVERIFY(!w->grdStanja()->isVisibleTo(w));
        QVERIFY(w->grdKartica()->isVisibleTo(w));
        QCOMPARE(w->rs()->recordCount(), 1);
        // The running balance starts from zero in the period, hence -150, while the footer below
        // adds the opening 350 and arrives at 200.
        QCOMPARE(salda(), QStringList{"-150.00"});
        QCOMPARE(podnozje("Dokument"), QStringLiteral("P. Saldo: 350.00"));
        QCOMPARE(podnozje("Opis"), QStringLiteral("200.00"));
        QCOMPARE(podnozje("Potrazuje"), QStringLiteral("150.00"));
        QCOMPARE(w->grdKartica()->columnCount(), 11);

        // Without a partner length set the code is taken as typed.
        app::konfiguracija().DuzinaPartner = 0;
        w->cmdIzbor_Click();
        QCOMPARE(lista(), QStringList{"2020 0001 |350.00|0.00|150.00|200.00"});
        // The setting belongs to the application and not to the window, so it is put back before
        // the test goes on.
        app::konfiguracija().DuzinaPartner = 4;

        // The same card again reads nothing.
        const int n = w->ucitavanja();
        w->cmdIzbor_Click();
        QCOMPARE(w->ucitavanja(), n);

        // The card prints.
        w->cmdStampa_Click();
        // The window was caught by the hook from init(), and one print must open exactly one.
        QCOMPARE(prozori.size(), 1);
        QCOMPARE(prozori.last()->imeIzvestaja(), QStringLiteral("Finansijska kartica"));
        QCOMPARE(prozori.last()->NaslovDokumenta, QStringLiteral("Finansijska kartica"));
        QTemporaryDir dir;
        QString why;
        // The file lands in a temporary directory that is removed when dir goes out of scope, and
        // why carries the writer's error into the failure message.
        QVERIFY2(reports::writePdf(*prozori.last()->document(), dir.filePath(QStringLiteral("k.pdf")), &why),
                 qPrintable(why));
    }

    void browsingTheList()
    {
        nova();
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        w->cmdIzbor_Click();
        QCOMPARE(w->rs()->recordCount(), 3);
        // The first card of the list is loaded straight after the selection: 100, then 100 + 250 =
        // 350, then 350 - 150 = 200.
        QCOMPARE(salda(), (QStringList{"100.00", "350.00", "200.00"}));
        // With an opening of zero the footer stays empty instead of showing "P. Saldo: 0.00".
        QCOMPARE(podnozje("Dokument"), QString());
        const int n = w->ucitavanja();
        w->rsSt()->moveNext();
        QCOMPARE(w->ucitavanja(), n + 1);
        QCOMPARE(salda(), QStringList{"80.00"});
        QCOMPARE(podnozje("Opis"), QStringLiteral("80.00"));
        // Back and onto the same card again.
        w->rsSt()->movePrevious();
        w->rsSt()->moveFirst();
        // The step back loads the first card again, which makes n + 2. moveFirst() then lands on
        // the row already current and must not load a third time.
        QCOMPARE(w->ucitavanja(), n + 2);
    }


    // Before the first selection no grid is on show: the panel's three rows
    // stay together at the top of a full-size window.
    void panelStaysTogetherBeforeTheFirstSelection()
    {
        w = new frmFinKartica;
        w->KarticaKD();
        w->resize(1366, 650);
        w->show();
        // The positions below mean something only once the window is shown and its layout has run.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const int prvi = e("txtKonto_0")->mapTo(w, QPoint(0, 0)).y();
        const int treci = e("txtDatum_0")->mapTo(w, QPoint(0, 0)).y();
        // The first and third rows must start less than four box heights apart. A layout that
        // spread the panel over the 650 pixels would exceed that.
        QVERIFY2(treci - prvi < 4 * e("txtKonto_0")->height(), qPrintable(QStringLiteral("%1 %2").arg(prvi).arg(treci)));
    }

    // Walking the list of cards by its keys, each card's lines carry the
    // name of their own account or partner, never the one loaded before;
    // an account card shows no partner's phone or bank account.
    void captionIsTheLoadedCardsName()
    {
        nova();
        w->show();
        for (const char* i : {"txtDatum_0", "txtDatum_1"})
            e(i)->clear();
        e("txtKonto_0")->setFocus();
        QTest::keyClick(e("txtKonto_0"), Qt::Key_PageDown);
        QCOMPARE(lista().size(), 5);
        const QStringList nazivi{"Gotovina", "Alfa d.o.o.", "Beta a.d.", "Prihodi od prodaje", "Rezultat"};
        QTableView* v = w->grdStanja()->view();
        v->setFocus();
        // The order goes down, back up and skips row 2 once, so a card is reached from different
        // neighbours and a caption left over from the previous one would show.
        for (int r : {0, 1, 2, 3, 4, 3, 1, 0}) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(r, 2)).center());
            QCoreApplication::processEvents();
            const QString naslov = w->grdKartica()->caption();
            QVERIFY2(naslov.startsWith(nazivi[r]), qPrintable(QStringLiteral("row %1: %2").arg(r).arg(naslov)));
            for (int d = 0; d < nazivi.size(); ++d)
                if (d != r)
                    QVERIFY2(!naslov.contains(nazivi[d]), qPrintable(naslov));
            // The bank account belongs to Alfa in row 1. The walk ends with row 0 right after it,
            // where an account card must not have kept the number.
            QCOMPARE(naslov.contains(QStringLiteral("510-1-11")), r == 1);
        }
        // And by the arrow keys from the first card down.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 2)).center());
        // The click made row 0 current, so four presses of Down reach rows 1 to 4.
        for (int r = 1; r < 5; ++r) {
            QTest::keyClick(v, Qt::Key_Down);
            QCoreApplication::processEvents();
            QVERIFY2(w->grdKartica()->caption().startsWith(nazivi[r]), qPrintable(w->grdKartica()->caption()));
        }
    }

    void keys()
    {
        nova();
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        // Page Down runs the selection, the keypad's plus switches the layout.
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(lista().size(), 2);
        QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(w->kompaktno());
        // The compact layout takes a single account, so the second box is disabled and the list of
        // cards is hidden.
        QVERIFY(!e("txtKonto_1")->isEnabled());
        QVERIFY(!w->grdStanja()->isVisibleTo(w));
        QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(!w->kompaktno());
        QVERIFY(w->grdStanja()->isVisibleTo(w));
        // A date that is not one keeps the focus, with the status text.
        e("txtDatum_0")->setText(QStringLiteral("nije"));
        // Runs the box's leave rule directly, without moving the focus; false means the box may
        // not be left.
        QVERIFY(!LeaveCheck::of(e("txtDatum_0"))->check());
        e("txtDatum_0")->setText(QStringLiteral("1.2.2024"));
        QVERIFY(LeaveCheck::of(e("txtDatum_0"))->check());
        // The text is read day first, so 1.2.2024 is 1 February, and the check rewrites it in the
        // program's date format.
        QCOMPARE(e("txtDatum_0")->text(), MojModul::FormatDatum(QDate(2024, 2, 1)));
        // Esc closes the window.
        QTest::keyClick(w, Qt::Key_Escape);
        // Closing may destroy the window or just hide it, and a null w counts as closed.
        QVERIFY(!w || !w->isVisible());
    }

    void drillDown()
    {
        nova();
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        e("txtKonto_1")->setText(QStringLiteral("2020"));
        e("txtAnalitika_0")->setText(QStringLiteral("0002"));
        e("txtAnalitika_1")->setText(QStringLiteral("0002"));
        w->cmdIzbor_Click();
        QStringList nalozi, stampano, robno;
        app::registrujFormu(QStringLiteral("frmFin"), [&](const QVariantList& a, bool) {
            nalozi << a.value(2).toString();
            return app::Ishod::ok();
        });
        app::registrujFormu(QStringLiteral("frmRobno"), [&](const QVariantList& a, bool) {
            robno << a.value(3).toString();
            return app::Ishod::ok();
        });
        ledger::KnjizenjeNaloga::postaviStampac(
            [&](const QString&, const QString&, std::shared_ptr<ado::Recordset> rs) {
                stampano << MojModul::NzTekst(rs->value(QStringLiteral("Nalog")));
            });
        // No column chosen yet: nothing.
        w->comStdok_Click();
        // comStdok_Click() acts on the grid's current column, which is why nothing happened before
        // this call.
        w->grdKartica()->setCurrentColumn(1);
        QTest::qWait(1);
        QCoreApplication::processEvents();
        w->comStdok_Click();
        // Without superuser rights the document goes to the printer; with them, the same click
        // opens frmFin with the document's number as its third argument.
        QCOMPARE(stampano, QStringList{"100002"});
        app::prava().PravoSuperuser = true;
        w->comStdok_Click();
        QCOMPARE(nalozi, QStringList{"100002"});
        // The unit column opens a goods document only when the line has a posting key.
        w->grdKartica()->setCurrentColumn(3);
        QCoreApplication::processEvents();
        w->comStdok_Click();
        QVERIFY(robno.isEmpty());
        // The handlers refer to local lists, so they are removed before those go out of scope.
        app::odjaviFormu(QStringLiteral("frmFin"));
        app::odjaviFormu(QStringLiteral("frmRobno"));
    }

    void cardsFromTheReportDialog()
    {
        frmFinKartica::registruj();
        auto dlgFin = f->fin();
        QVERIFY(dlgFin);
        dlgFin->setOdDat(QDateTime(QDate(2024, 4, 1), QTime()));
        dlgFin->setDoDat(QDateTime(QDate(2024, 12, 31), QTime()));
        // The dialog's object travels as a QObject pointer inside a QVariant. dlgFin keeps
        // ownership, and the window only refers to it.
        const app::Ishod i = app::otvoriFormu(
            QStringLiteral("frmFinKartica.PrikazKartice"),
            {QStringLiteral("2020"), QStringLiteral("0001"), QString(), QString(),
             QVariant::fromValue<QObject*>(dlgFin.get()), QString()});
        QVERIFY(i.uspeh);
        w = qobject_cast<frmFinKartica*>(i.forma);
        QVERIFY(w);
        QVERIFY(w->kompaktno());
        QCOMPARE(w->cFinKartica(), dlgFin.get());
        // The dialog's period: the April payment only.
        QCOMPARE(salda(), QStringList{"-150.00"});
        QCOMPARE(w->grdKartica()->caption(), QStringLiteral("Alfa d.o.o."));
        // A second card into the same window: the window's own period.
        const app::Ishod j = app::otvoriFormu(
            QStringLiteral("frmFinKartica.PrikazKartice"),
            {QStringLiteral("2020"), QStringLiteral("0001"), QString(), QString(),
             QVariant::fromValue<QObject*>(dlgFin.get()), QString()});
        QCOMPARE(j.forma, i.forma);
        // The same window is reused, but its own period begins in January, so the lines of 100 and
        // 250 come back before the payment.
        QCOMPARE(salda(), (QStringList{"100.00", "350.00", "200.00"}));
        QVERIFY(w->grdKartica()->caption().startsWith(QStringLiteral("Alfa d.o.o.")));
        // The dialog's object goes first: the window keeps working on its own.
        dlgFin.reset();
        // The window's reference turns null when the dialog's object is destroyed, so a later
        // selection uses the window's own boxes.
        QVERIFY(!w->cFinKartica());
        w->cmdExtra_Click();
        QVERIFY(!w->kompaktno());
        e("txtKonto_0")->setText(QStringLiteral("2020"));
        w->cmdIzbor_Click();
        QCOMPARE(lista().size(), 2);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// or its meta-object would be missing at link time.
VRK_TEST_MAIN(TstFrmFinKartica)
#include "tst_frmfinkartica.moc"
