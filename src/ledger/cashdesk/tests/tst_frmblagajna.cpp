// The cash journal window and the voucher dialog headless, on both
// databases: first opening of an older database, new journals, header
// checks, rights, the balance and its warning, the voucher dialog's new
// voucher, numbering, copy, kinds, account and partner checks, leaving,
// saving with a taken line number, and the prints with their reports.
#include "testsupport/TestMain.h"
#include "BlagajnaFixture.h"

#include "core/session/PravaKorisnika.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "ledger/cashdesk/Blagajna.h"
#include "ledger/cashdesk/frmBlagajna.h"
#include "ledger/cashdesk/frmBlagajna1.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/IzlazIzvestaja.h"

#include "core/session/AppState.h"

#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using ledger::frmBlagajna;
using ledger::frmBlagajna1;
namespace bl = vrk::ledger::blagajna;

namespace {
// Indexes into the dialog's txtStavke, also passed to txtStavke_Validate. They have to follow the
// order of the boxes in frmBlagajna1; the numbers 9 and 10 have no name here.
enum { bRedBroj = 0, bKonto = 1, bPartner = 2, bOpis = 3, bBroj = 4, bDatum = 5, bUplata = 6, bIsplata = 7,
       bRJ = 8, bVP = 11 };
}

// Drives the real windows against a fixture database, in some tests by calling their handlers and
// in others by mouse and keys. Messages are answered from a queue in the fixture, and prints go to
// a recording printer unless a test takes it away.
class TstFrmBlagajna : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BlagajnaFixture> f;
    // The prints asked for since pripremi(), in order. It stays empty in tests that remove the
    // recording printer.
    QList<bl::Stampa> stampe;

    // Prepares the database, the rights, the printer and the few accounts the tests share. False
    // leads to a skip in the tests; a failed fixture also leaves a warning.
    bool pripremi(bool saTabelama = true)
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::BlagajnaFixture>();
        if (!f->pripremiBlagajnu(dialect, saTabelama)) {
            qWarning("the fixture could not be made");
            return false;
        }
        // Full rights by default, so buttons and entry depend only on what a test is about; the
        // tests of rights switch this off themselves.
        app::prava().PravoSuperuser = true;
        stampe.clear();
        // The printer function keeps a pointer to this object, which is why cleanup() takes it out
        // again.
        bl::postaviStampac([this](const bl::Stampa& s) { stampe << s; });
        // The third argument makes 2020 an account that keeps partners, while 744030 does not;
        // partner ABC belongs to the first case.
        return f->konto(QStringLiteral("2430"), QStringLiteral("Blagajna"))
               && f->konto(QStringLiteral("744030"), QStringLiteral("Dnevnice"))
               && f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true)
               && f->partner({{"Partner", "ABC"}, {"NazivFirme", "Alfa"}});
    }
    // Puts a text into a box and runs the check that leaving it would run. The result says whether
    // the box may be left, so a refused value gives false.
    static bool unesi(frmBlagajna1& d, int polje, const QString& t)
    {
        d.txtStavke[polje]->setText(t);
        return d.txtStavke_Validate(polje);
    }
    // Null when the window could not open its data, so the callers check the pointer before using
    // it.
    std::unique_ptr<frmBlagajna> prozor()
    {
        auto w = std::make_unique<frmBlagajna>();
        if (!w->OtvoriDB())
            return nullptr;
        return w;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The printer, the rights check and the rights are shared by the whole process; what one test
    // changed in them would otherwise reach the next one.
    void cleanup()
    {
        bl::postaviStampac({});
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // The window of an older database makes the missing tables on its way, tells the user so once,
    // and still opens.
    void firstOpeningMakesTheTables()
    {
        if (!pripremi(false))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        auto w = prozor();
        QVERIFY(w);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Odgovarajuce tabele za unos blagajne kreirane, molimo vas izadjite iz "
                                            "maske za unos i ponovo udjite.")});
        // Asks for a table only, so a view of that name would not do.
        QVERIFY(db::catalogHasRelation(f->con(), QStringLiteral("Blagajne"), db::RelationKind::Table));
        QCOMPARE(w->rs0->recordCount(), 0);
    }

    // Opened while the database server cannot be reached, the journal
    // says so in the connection's words; once it can, the window opens.
    void openedWhileTheServerCannotBeReached()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Kept so that the working connection can be put back for the second half of the test.
        const QString radna = db::runState().KonekcijaBaze;
        // Listening and closing again yields a port number on which nobody answers, so the
        // connection is refused quickly instead of waiting for a timeout.
        QTcpServer slobodan;
        QVERIFY(slobodan.listen(QHostAddress::LocalHost));
        const quint16 port = slobodan.serverPort();
        slobodan.close();
        db::runState().KonekcijaBaze =
            QStringLiteral("Provider=PG;Host=127.0.0.1;Port=%1;Database=vrk;User=vrk").arg(port);
        // The window is refused as a whole, with exactly one message rather than one for each
        // recordset it would open.
        QVERIFY(!prozor());
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Greska u pristupu podacima kod otvaranja forme.\nVeza sa serverom baze podataka "
                                "127.0.0.1:%1 nije uspostavljena: server ne prihvata veze (nije pokrenut ili ne radi na "
                                "toj adresi). Kada server ponovo bude dostupan, ponovite radnju.")
                     .arg(port));
        // From here on the connection string is the working one again, and the same opening must
        // succeed without a message.
        db::runState().KonekcijaBaze = radna;
        f->messages.clear();
        auto w = prozor();
        QVERIFY(w);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
    }

    // First a journal saved as proposed, then the proposals among existing journals, and last the
    // checks of the header boxes one by one.
    void newJournalAndHeaderChecks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        {
            // A new journal is dated today: saved in this year's books.
            app::appState().Godina = QString::number(QDate::currentDate().year());
            // This window lives in a block of its own, so it is gone before the rows are prepared
            // for the second half.
            auto w = prozor();
            QVERIFY(w);
            w->Navigator->doAction(RecordNavigator::AddNew);
            // With no journals both the journal number and the key begin at 1.
            QCOMPARE(w->rs0->value(QStringLiteral("Dnevnik")).toInt(), 1);
            QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
            w->Navigator->doAction(RecordNavigator::Save);
            QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
            // Key 1, desk 2430, journal 1, and Knjizeno 0: a new journal starts out as not posted.
            QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Blagajna, Dnevnik, Knjizeno FROM Blagajne0")),
                     QStringList{QStringLiteral("1|2430|1|0")});
            // Clears the key 1, which the journals made below need for themselves.
            QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Blagajne0")));
        }
        // The year the dates below are checked against. The journal begun here is dated today but
        // is never saved.
        app::appState().Godina = QStringLiteral("2024");
        for (int d = 0; d <= 5; ++d)
            QVERIFY(f->dnevnik(d + 1, QStringLiteral("2430"), d));
        QVERIFY(f->dnevnik(7, QStringLiteral("2431"), 8));
        auto w = prozor();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        // The journal number follows the desk: 5 is the highest on 2430, so 6 is next, and number
        // 8 on desk 2431 plays no part. The key follows the whole table: 7 is the highest, so it
        // is 8.
        QCOMPARE(w->rs0->value(QStringLiteral("Dnevnik")).toInt(), 6);
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 8);
        QCOMPARE(w->rs0->value(QStringLiteral("Blagajna")).toString(), QStringLiteral("2430"));
        QCOMPARE(MojModul::NzDatum(w->rs0->value(QStringLiteral("OdDatuma"))), QDate::currentDate());
        QCOMPARE(MojModul::NzDatum(w->rs0->value(QStringLiteral("DoDatuma"))), QDate::currentDate());
        // While the header is entered, the voucher and posting buttons hide.
        QVERIFY(w->cmdKnjizi->isHidden());
        // The summing button is only disabled, whereas the posting button is hidden.
        QVERIFY(!w->cmdZbir->isEnabled());
        // Dates: the first day sets both ends; another year is refused.
        w->txtZagl[2]->setText(QStringLiteral("05.03.2024"));
        // The check of the first day also writes the last day, so a journal for one day needs a
        // single entry.
        QVERIFY(w->txtZagl_Validate(2));
        QCOMPARE(MojModul::NzDatum(w->rs0->value(QStringLiteral("DoDatuma"))), QDate(2024, 3, 5));
        // The other way round nothing is copied: a later last day leaves the first day at the 5th.
        w->txtZagl[3]->setText(QStringLiteral("09.03.2024"));
        QVERIFY(w->txtZagl_Validate(3));
        QCOMPARE(MojModul::NzDatum(w->rs0->value(QStringLiteral("OdDatuma"))), QDate(2024, 3, 5));
        // The day and month are fine and only the year is wrong, so the refusal can come from the
        // year alone.
        w->txtZagl[3]->setText(QStringLiteral("09.03.2023"));
        QVERIFY(!w->txtZagl_Validate(3));
        QCOMPARE(f->panel.tekst, QStringLiteral("Niste u tekućoj godini"));
        w->txtZagl[2]->setText(QStringLiteral("nije datum"));
        QVERIFY(!w->txtZagl_Validate(2));
        // Spaces alone count as an empty box.
        w->txtZagl[0]->setText(QStringLiteral("  "));
        QVERIFY(!w->txtZagl_Validate(0));
        QCOMPARE(f->panel.tekst, QStringLiteral("Morate uneti broj dnevnika"));
    }

    // A new journal's dates typed by keys, then a click on "Upis" while the
    // box still has the focus: a date outside the working year stores
    // nothing and keeps its box, which every key typed afterwards goes
    // into (never by turns into the other box), until the date is mended
    // and saved.  Enter after a refused first day keeps it too.
    void datesCheckedOnSave_data()
    {
        // od is the text typed as the first day; the texts go in as keys, so they need not be
        // valid dates.
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("doDatuma");   // empty: the last day box is not typed
        QTest::addColumn<int>("zadrzan");        // the box that keeps the focus, -1: saved
        QTest::addColumn<QString>("status");
        const QString uGodini = QStringLiteral("Niste u tekućoj godini");
        // zadrzan is an index into txtZagl: 2 is the first day, 3 the last day.
        QTest::newRow("first day, next year") << "05.01.2025" << "" << 2 << uGodini;
        // The word enter in the second column is not typed; it tells the test to press Enter in
        // the first box instead of going to the second.
        QTest::newRow("first day, year before, Enter") << "03.12.2023" << "enter" << 2 << uGodini;
        QTest::newRow("last day, year before") << "05.03.2024" << "31.12.2023" << 3 << uGodini;
        // A text that is no date is refused as well, but with no text in the status panel, hence
        // the empty status.
        QTest::newRow("not a date") << "5-tri" << "" << 2 << "";
        // The one row that is saved at the first attempt; -1 stands for no box holding the focus.
        QTest::newRow("working year") << "05.03.2024" << "09.03.2024" << -1 << "";
    }
    // The buttons are clicked while a date is still being edited. The save therefore has to run
    // the check that leaving the box would have run, and must not store the row if that check says
    // no.
    void datesCheckedOnSave()
    {
        QFETCH(QString, od);
        QFETCH(QString, doDatuma);
        QFETCH(int, zadrzan);
        QFETCH(QString, status);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::appState().Godina = QStringLiteral("2024");
        auto w = prozor();
        QVERIFY(w);
        w->show();
        // Focus can only be followed in an active window, so the test waits for that before the
        // first click.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Events are processed after the click because the window may move the focus in a queued
        // call, and the checks must see the final state.
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [&w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // Ctrl+A selects what the box holds, so the typed text replaces it.
        auto otkucaj = [](QLineEdit* e, const QString& t) {
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, t);
        };
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtZagl[2]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        otkucaj(w->txtZagl[2], od);
        if (doDatuma == QLatin1String("enter")) {
            QTest::keyClick(w->txtZagl[2], Qt::Key_Return);
            QCoreApplication::processEvents();
            // Enter normally moves on to the next box; after a refused date it must not.
            QCOMPARE(QApplication::focusWidget(), w->txtZagl[2]);
            QCOMPARE(f->panel.tekst, status);
        } else if (!doDatuma.isEmpty()) {
            // Leaving by Tab runs the check of the first day, which also fills the last day; that
            // box is then typed over.
            QTest::keyClick(w->txtZagl[2], Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[3]);
            otkucaj(w->txtZagl[3], doDatuma);
        }
        // Empties the panel, so that a reason found later was put there by the save and not by the
        // Enter before it.
        f->panel.tekst.clear();
        klik(dugme("cmdUpis"));
        // The refusal belongs in the status panel; a message box would take the focus from the box
        // that has to keep it.
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        const QStringList sacuvano = f->redovi(QStringLiteral("SELECT OdDatuma, DoDatuma FROM Blagajne0"));
        if (zadrzan < 0) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(sacuvano.size(), 1);
            // The last day typed without leaving its box must be in the stored row: the 9th, not
            // the 5th copied from the first day.
            QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT DoDatuma FROM Blagajne0"))),
                     QDate(2024, 3, 9));
            return;
        }
        // Nothing may be stored, the navigator must still be in entry mode, and the focus must be
        // back in the box with the wrong date.
        QCOMPARE(sacuvano, QStringList());
        QCOMPARE(f->panel.tekst, status);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[zadrzan]);
        // The date mended key by key in the box that kept the focus.
        QLineEdit* drugi = w->txtZagl[zadrzan == 2 ? 3 : 2];
        // The other box's text is noted here and compared after the typing, as proof that no key
        // went astray.
        const QString uDrugom = drugi->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // The keys go to whichever widget has the focus, not to the box directly. Were the focus
        // to jump after a key, the next one would land in the wrong box, as it would for the user.
        for (const QChar c : QStringLiteral("07.03.2024")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), w->txtZagl[zadrzan]);
        }
        QCOMPARE(w->txtZagl[zadrzan]->text(), QStringLiteral("07.03.2024"));
        QCOMPARE(drugi->text(), uDrugom);
        klik(dugme("cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The 7th in both cases: typed in the first day it is copied to the last day, typed in the
        // last day it is the value itself.
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT DoDatuma FROM Blagajne0"))), QDate(2024, 3, 7));
        // The reason of the refusal went with the mended date.
        QVERIFY2(status.isEmpty() || f->panel.tekst != status, qPrintable(f->panel.tekst));
    }

    // A new journal typed by keys and mouse and posted at once, while its
    // vouchers' sums are stored but the window's row still holds the zeros
    // it was made with: the order carries the cash desk's line of the sums
    // and balances.  Another workstation's voucher added to the journal
    // while the posting dialog is open would leave the order out of
    // balance: the posting is refused with the difference, nothing written.
    void journalPostedAtOnce_data()
    {
        QTest::addColumn<QStringList>("uplatnice");   // kind|account|partner|amount typed
        QTest::addColumn<QStringList>("nalog");       // account|partner|debit|credit of the order's lines
        QTest::addColumn<bool>("tudjaUplatnica");     // a voucher added from outside before "Knjiži"
        // The amounts are typed with a decimal comma, while the expected lines below are written
        // with a point.
        const QStringList dve{QStringLiteral("U|2410||200,00"), QStringLiteral("U|2020|ABC|29,74")};
        const QStringList dveNalog{QStringLiteral("2430||229.74|0.00"), QStringLiteral("2410||0.00|200.00"),
                                   QStringLiteral("2020|ABC|0.00|29.74")};
        // The desk's own line is the debit of both receipts, 200.00 + 29.74 = 229.74, against one
        // credit for each of them.
        QTest::newRow("two receipts") << dve << dveNalog << false;
        // A payment turns the sides round: the desk is credited and the expense account debited.
        QTest::newRow("a payment") << QStringList{QStringLiteral("I|744030||115,00")}
                                   << QStringList{QStringLiteral("2430||0.00|115.00"),
                                                  QStringLiteral("744030||115.00|0.00")}
                                   << false;
        // Expects no lines at all, since the order would not balance and must not be written in
        // part.
        QTest::newRow("a voucher from another workstation") << dve << QStringList{} << true;
    }
    // Everything is entered in one run of the window without reopening it, so the posting meets
    // the window's row as it was left by the entry, not one freshly read.
    void journalPostedAtOnce()
    {
        QFETCH(QStringList, uplatnice);
        QFETCH(QStringList, nalog);
        QFETCH(bool, tudjaUplatnica);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Account 2410 is not among those made by pripremi(), and the vouchers below need it.
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        // Registered before the window is used, as the posting button brings this dialog up later
        // in the test.
        ledger::frmBlagajnaFin::registruj();
        app::appState().Godina = QString::number(QDate::currentDate().year());
        auto w = prozor();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [&w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // The period's first day typed, then "Upis" with the focus still there.
        klik(dugme("cmdNovi"));
        klik(w->txtZagl[2]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        QTest::keyClick(w->txtZagl[2], Qt::Key_A, Qt::ControlModifier);
        // The whole date is typed and the box is not left, so it is the click on the save button
        // that has to take it over.
        QTest::keyClicks(w->txtZagl[2], QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        klik(dugme("cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne0")), QStringLiteral("1"));

        // Each voucher in its dialog: the account, the partner where the
        // account keeps partners, the amount, "Upis".
        for (const QString& u : std::as_const(uplatnice)) {
            const QStringList d = u.split(u'|');
            // A failed QVERIFY inside the lambda only ends the lambda. This flag tells the test
            // itself that the steps in the dialog ran to their end.
            bool gotovo = false;
            // The click below does not return until the dialog is closed. The steps are therefore
            // queued first and run inside the dialog's own event loop, where it is the active
            // modal widget.
            QTimer::singleShot(0, this, [&] {
                auto* dlg = qobject_cast<frmBlagajna1*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QVERIFY(QTest::qWaitForWindowActive(dlg));
                // Ends with Tab, so the box's check runs and the value is in the voucher before
                // the next box is clicked.
                auto otkucaj = [&](int polje, const QString& t) {
                    QLineEdit* e = dlg->txtStavke[polje];
                    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
                    QTRY_COMPARE(QApplication::focusWidget(), e);
                    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(e, t);
                    QTest::keyClick(e, Qt::Key_Tab);
                    QCoreApplication::processEvents();
                };
                otkucaj(bKonto, d[1]);
                if (!d[2].isEmpty())
                    otkucaj(bPartner, d[2]);
                // A receipt shows only the box for receipts and a payment only the one for
                // payments, so the kind decides which is typed into.
                otkucaj(d[0] == QLatin1String("U") ? bUplata : bIsplata, d[3]);
                QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
                gotovo = true;
            });
            // Button 0 opens a receipt and button 1 a payment. The call returns when the dialog
            // has been closed.
            klik(w->CmdUplIspl[d[0] == QLatin1String("U") ? 0 : 1]);
            QVERIFY(gotovo);
            QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        }
        // One stored line per voucher, before the posting begins.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QString::number(uplatnice.size()));

        // "Knjiži", "Da", and "Knjiži" in the posting dialog.
        f->messages.answer(6);
        bool proknjizeno = false;
        // Queued for the same reason as with the vouchers: the posting dialog holds the click on
        // its button until it closes.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<ledger::frmBlagajnaFin*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            if (tudjaUplatnica)
                QVERIFY(f->stavkaBl(f->con().scalar(QStringLiteral("SELECT Broj FROM Blagajne0")).toInt(), 9, 1, 99,
                                    QStringLiteral("10"), {{QStringLiteral("Konto"), QStringLiteral("2410")}}));
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            // Asked for while the dialog still exists; the variable is what remains of it
            // afterwards.
            proknjizeno = dlg->proknjizeno();
            // A refused posting leaves the dialog open. It must be closed here, or the click that
            // opened it would never return.
            if (dlg->isVisible())
                dlg->reject();
        });
        klik(w->cmdKnjizi);
        const QStringList poruke = f->messages.texts();
        QCOMPARE(poruke.value(0), QStringLiteral("Knjiženje dnevnika blagajne u finansijsko"));
        QStringList stavke;
        Money d, p;
        {
            // Reads the order in line order and adds up both sides as it goes, so the same loop
            // serves the comparison of lines and the check of the balance.
            ado::Recordset rs;
            QVERIFY(rs.open(QStringLiteral("SELECT Konto, Partner, Duguje, Potrazuje FROM tPromet ORDER BY RedBroj"),
                            f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly));
            for (; !rs.eof(); rs.moveNext()) {
                const Money dug = MojModul::NzIznos(rs.value(2)), pot = MojModul::NzIznos(rs.value(3));
                d += dug;
                p += pot;
                stavke << QStringList{MojModul::NzTekst(rs.value(0)), MojModul::NzTekst(rs.value(1)), dug.toString(2),
                                      pot.toString(2)}
                              .join(u'|');
            }
        }
        if (tudjaUplatnica) {
            QVERIFY(!proknjizeno);
            QCOMPARE(stavke, QStringList());
            // Not only the lines but the order's header too must be missing, so no empty order is
            // left behind.
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("0"));
            // The desk's line has the 229.74 known before, while the lines of the vouchers now
            // come to 239.74; the difference is exactly the 10.00 added from outside.
            QVERIFY2(poruke.value(1).contains(QStringLiteral("nije proknjižen: nalog"))
                         && poruke.value(1).contains(QStringLiteral("duguje 229,74, potražuje 239,74, razlika 10,00")),
                     qPrintable(poruke.join(u'/')));
            return;
        }
        QVERIFY(proknjizeno);
        QCOMPARE(stavke, nalog);
        // The two sides are compared with each other as well, independently of the expected lines.
        QCOMPARE(d, p);
        QVERIFY2(poruke.value(1).startsWith(QStringLiteral("Racuni proknjizeni u nalog br.")),
                 qPrintable(poruke.join(u'/')));
        // %2 occurs twice and arg() replaces both, so debit and credit are given the same amount.
        // For the two receipts this is 3 lines with 229,74 on each side.
        QVERIFY(poruke.value(1).contains(QStringLiteral("stavki: %1, duguje %2, potražuje %2)")
                                             .arg(nalog.size())
                                             .arg(VbFormat::money(d, QStringLiteral("#,##0.00")))));
    }

    // A receipt typed in its dialog (account and amount), then each way
    // out by the mouse or a key: "Izlaz", Esc and the window's close drop
    // it with no word, as leaving the voucher does, and the journal's grid
    // and its totals show nothing of it; "Sačuvaj" stores it and the totals
    // follow.  The journal is then posted twice: one order, its lines once.
    void voucherTypedThenEachWayOut()
    {
        // The same receipt is entered four times and differs only in how the dialog is left, so
        // any trace of it after one of the first three ways is that way's doing.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun")));
        ledger::frmBlagajnaFin::registruj();
        app::appState().Godina = QString::number(QDate::currentDate().year());
        // The header is put straight into the table, dated today to agree with the working year
        // set above.
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1, QStringLiteral("0"), QStringLiteral("0"),
                           QDate::currentDate()));
        auto w = prozor();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        // The journal's receipts as the window shows them.
        auto uplate = [&w] { return w->lblStanje[4]->text(); };
        // The text shown before any voucher, to which the label must return after each dropped
        // one.
        const QString pre = uplate();
        // The saving way comes last; the three before it can then all expect an empty table.
        for (const QString& put : {QStringLiteral("Izlaz"), QStringLiteral("Esc"), QStringLiteral("zatvaranje"),
                                   QStringLiteral("Sačuvaj")}) {
            bool gotovo = false;
            QTimer::singleShot(0, this, [&] {
                auto* dlg = qobject_cast<frmBlagajna1*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QVERIFY(QTest::qWaitForWindowActive(dlg));
                // Unlike in the other tests there is no Tab at the end, because the amount must
                // still be in its box, not yet taken over, when the dialog is left.
                auto otkucaj = [&](int polje, const QString& t) {
                    QLineEdit* e = dlg->txtStavke[polje];
                    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
                    QTRY_COMPARE(QApplication::focusWidget(), e);
                    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(e, t);
                };
                otkucaj(bKonto, QStringLiteral("2410"));
                // Only the account is left by Tab, so its check has run and cannot be what stops
                // the save.
                QTest::keyClick(dlg->txtStavke[bKonto], Qt::Key_Tab);
                // The amount still in its box when the way out is taken.
                otkucaj(bUplata, QStringLiteral("75,50"));
                if (put == u"Izlaz")
                    QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
                else if (put == u"Esc")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else if (put == u"zatvaranje")
                    dlg->close();
                else
                    QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
                // True only if the way out really closed the dialog.
                gotovo = !dlg->isVisible();
                // Closes a dialog that stayed open, so that a failure is reported and the test
                // does not hang in the dialog's loop.
                if (dlg->isVisible())
                    QMetaObject::invokeMethod(dlg, "reject");
            });
            f->messages.clear();
            klik(w->CmdUplIspl[0]);
            QVERIFY2(gotovo, qPrintable(put));
            // Dropping an unsaved voucher asks nothing, and saving a complete one says nothing.
            QVERIFY2(f->messages.shown().isEmpty(), qPrintable(put + QStringLiteral(": ") + f->messages.texts().join(u'/')));
            const bool sacuvan = put == u"Sačuvaj";
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), sacuvan ? QStringLiteral("1")
                                                                                        : QStringLiteral("0"));
            // The grid must agree with the table: no empty or dropped row may stay visible.
            QCOMPARE(w->grdStavke->rowCount(), sacuvan ? 1 : 0);
            QCOMPARE(uplate(), sacuvan ? QStringLiteral("75,50") : pre);
            // Guards the comparison above: if the label had shown 75,50 from the start, a dropped
            // and a saved voucher would look the same.
            QVERIFY(pre != QStringLiteral("75,50"));
        }
        QCOMPARE(f->iznos(QStringLiteral("SELECT Uplata FROM Blagajne")), QStringLiteral("75.50"));

        // Posted twice: the second replaces the first's lines in its order.
        for (int run = 0; run < 2; ++run) {
            // The messages are emptied first because the answer is looked up by its position, the
            // second message of the run.
            f->messages.clear();
            f->messages.answer(6);
            QTimer::singleShot(0, this, [&] {
                auto* dlg = qobject_cast<ledger::frmBlagajnaFin*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
                if (dlg->isVisible())
                    dlg->reject();
            });
            klik(w->cmdKnjizi);
            QVERIFY2(f->messages.texts().value(1).startsWith(QStringLiteral("Racuni proknjizeni u nalog br.")),
                     qPrintable(f->messages.texts().join(u'/')));
            // Still one order after the second run; a second header would mean a new order instead
            // of the old one being filled again.
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringLiteral("1"));
            // The voucher's account has a single credit of 75.50. Lines added to the old ones
            // instead of replacing them would show here as a second row, and in the count of 2
            // below.
            QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM tPromet WHERE Konto = '2410'")),
                     QStringLiteral("0.00|75.50"));
            QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM tPromet WHERE Konto = '2430'")),
                     QStringLiteral("75.50|0.00"));
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("2"));
        }
    }

    // Another workstation saves a voucher into the same journal, under the
    // number proposed here, while this cashier's voucher dialog is open:
    // the cashier is told the number changed, and the journal's grid then
    // shows both lines, adding up to the totals under it.
    void voucherOfAnotherWorkstationIsShownAfterTheSave()
    {
        // The other workstation's row takes both the line number and the voucher number this
        // dialog was given, so the save has to change both.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        auto w = prozor();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->grdStavke->rowCount(), 0);
        ado::Connection drugi;
        QVERIFY(drugi.open(f->database->spec()));
        bool gotovo = false;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<frmBlagajna1*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            // The dialog shows 1 before the other voucher is stored; that is the number which will
            // have become wrong.
            QCOMPARE(dlg->txtStavke[bBroj]->text(), QStringLiteral("1"));
            // The account comes before the amount, and each box is left by Tab so that its check
            // has run.
            for (const auto& [polje, tekst] : {std::pair<int, QString>{bKonto, QStringLiteral("744030")},
                                               {bUplata, QStringLiteral("100")}}) {
                QLineEdit* e = dlg->txtStavke[polje];
                QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
                QTRY_COMPARE(QApplication::focusWidget(), e);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(e, tekst);
                QTest::keyClick(e, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            // Stored after the dialog has shown its proposal and before the save: the moment in
            // which two cashiers get in each other's way.
            QVERIFY(drugi.execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, "
                                                 "Konto, Uplata, Isplata) VALUES (1, 1, 1, 1, ?, '744030', 200, 0)"),
                                  {QDate::currentDate()}));
            QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
            gotovo = true;
        });
        QTest::mouseClick(w->CmdUplIspl[0], Qt::LeftButton, {}, w->CmdUplIspl[0]->rect().center());
        QCoreApplication::processEvents();
        QVERIFY(gotovo);
        // Exactly one message, about the voucher number going from 1 to 2; the changed line number
        // is not mentioned.
        QCOMPARE(f->messages.texts(), QStringList{bl::porukaPromenjenogBroja(1, 2)});
        QCOMPARE(f->jedan(QStringLiteral("SELECT SUM(Uplata) FROM Blagajne WHERE Broj = 1")).toDouble(), 300.0);
        // Two rows although only one was entered here, so the grid has been read again from the
        // table. Its footer, 200 + 100 = 300,00, matches the stored lines.
        QCOMPARE(w->grdStavke->rowCount(), 2);
        QCOMPARE(w->grdStavke->column(7)->footerText(), QStringLiteral("300,00"));
        // After the reading the current row is the cashier's own voucher and not the first one.
        QCOMPARE(MojModul::NzCeo(w->rsStavke->value(QStringLiteral("BrojPromene"))), 2);
    }

    // Another workstation stores a voucher into the journal, or changes the
    // amount of one, while its lines are open here: as "Stavke" closes the
    // lines, the grid shows the journal's vouchers as stored, adding up to
    // the totals under it and to the sums written into the journal's header.
    void vouchersOfAnotherWorkstationShowAsTheLinesClose_data()
    {
        // nova chooses between a row inserted from outside and one changed; uplate lists the
        // receipts the grid must show in the end, and zbir their sum as displayed.
        QTest::addColumn<bool>("nova");
        QTest::addColumn<QStringList>("uplate");
        QTest::addColumn<QString>("zbir");
        QTest::newRow("a voucher stored") << true << QStringList{QStringLiteral("100"), QStringLiteral("50")}
                                          << QStringLiteral("150,00");
        QTest::newRow("a voucher changed") << false << QStringList{QStringLiteral("120")} << QStringLiteral("120,00");
    }
    // The same button opens the lines and closes them. What happens in between comes from another
    // connection, so the window can learn of it only by reading again as it closes them.
    void vouchersOfAnotherWorkstationShowAsTheLinesClose()
    {
        QFETCH(bool, nova);
        QFETCH(QStringList, uplate);
        QFETCH(QString, zbir);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The header's sum of 100 agrees with its single line, so the later change of the sum can
        // only come from the window.
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1, QStringLiteral("100")));
        QVERIFY(f->stavkaBl(1, 1, 1, 1, QStringLiteral("100"), {{QStringLiteral("Konto"), QStringLiteral("744030")}}));
        auto w = prozor();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->grdStavke->rowCount(), 1);
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QTest::mouseClick(stavke, Qt::LeftButton, {}, stavke->rect().center());
        // Makes sure that the lines are open, or the second click would open them instead of
        // closing them.
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        ado::Connection drugi;
        QVERIFY(drugi.open(f->database->spec()));
        if (nova)
            QVERIFY(drugi.execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, "
                                                 "Konto, Uplata, Isplata) VALUES (1, 2, 1, 2, ?, '744030', 50, 0)"),
                                  {QDate(2024, 3, 1)}));
        else
            QVERIFY(drugi.execute(QStringLiteral("UPDATE Blagajne SET Uplata = 120 WHERE Broj = 1 AND RedBroj = 1")));
        f->messages.clear();
        QTest::mouseClick(stavke, Qt::LeftButton, {}, stavke->rect().center());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // Nothing was entered in this window, so there is nothing to warn about.
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QStringList prikazano;
        QCOMPARE(w->grdStavke->rowCount(), uplate.size());
        // Walks through a read-only copy of the recordset, which leaves the grid's current row
        // where it is.
        const auto red = w->rsStavke->clone(ado::LockType::ReadOnly);
        for (bool ok = red->moveFirst(); ok && !red->eof(); ok = red->moveNext())
            prikazano << MojModul::NzIznos(red->value(QStringLiteral("Uplata"))).toString(0);
        QCOMPARE(prikazano, uplate);
        QCOMPARE(w->grdStavke->column(7)->footerText(), zbir);
        // The header is checked against the same text as the footer. The thousands point is
        // dropped first and then the comma becomes a point, so 150,00 turns into 150.00.
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT PrometUplata FROM Blagajne0 WHERE Broj = 1")))
                     .toString(2),
                 QString(zbir).remove(u'.').replace(u',', u'.'));
    }

    // Rights are looked at when the window opens and again each time it returns to browsing, so
    // both moments are checked.
    void withoutTheAddRightNoVoucherOrPostingButtons()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = false;
        // Grants right 3 of FinBlagajna and nothing else; any other question is answered with no.
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinBlagajna") && n == 3; });
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        auto w = prozor();
        QVERIFY(w);
        for (QWidget* b : {static_cast<QWidget*>(w->cmdKnjizi), static_cast<QWidget*>(w->CmdUplIspl[0]),
                           static_cast<QWidget*>(w->CmdUplIspl[1])})
            QVERIFY(b->isHidden());
        // The third button of the group does not depend on the right to add and must stay visible.
        QVERIFY(!w->CmdUplIspl[2]->isHidden());
        // Into the lines and out again. Going back to browsing shows the voucher buttons to those
        // who may use them, and must not do so here.
        w->Navigator->doAction(RecordNavigator::Lines);
        w->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(w->cmdKnjizi->isHidden());
        QVERIFY(w->CmdUplIspl[0]->isHidden());
    }

    // Being marked as posted is not enough for the lock: the ledger must hold a row with the
    // journal's Protokol as well. The second half removes just that row.
    void postedJournalInTheLedgerIsLocked()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::opcije().Zabrana = true;
        app::prava().PravoSuperuser = false;
        // All rights are granted, so the refusal can only come from the lock. The superuser right
        // is taken away separately.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 1));
        // Protokol 77 stands both here and on the ledger row that follows, and is what ties the
        // two together.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Blagajne0 SET Knjizeno = 1, Protokol = 77")));
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("1"), 1, QStringLiteral("2430"),
                          QStringLiteral("1"), QStringLiteral("0"), {{QStringLiteral("Protokol"), 77}}));
        auto w = prozor();
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->panel.tekst, QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
        // Besides the text in the panel, the grid itself must refuse new rows.
        QVERIFY(!w->grdStavke->allowAddNew());
        w->Navigator->doAction(RecordNavigator::Lines);
        // Its ledger rows removed, the journal opens to the user's rights.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Promet")));
        f->panel.tekst.clear();
        // The window was not reopened, so the lock is decided anew each time the lines are opened.
        w->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(f->panel.tekst.isEmpty());
        QVERIFY(w->grdStavke->allowAddNew());
        QVERIFY(w->grdStavke->allowUpdate());
    }

    // Follows the balance from 450.00 to just under zero, the point at which the warning begins.
    void balanceAndItsWarning()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("A"), 1, QStringLiteral("500")));
        QVERIFY(f->dnevnik(2, QStringLiteral("B"), 2, QStringLiteral("70")));
        QVERIFY(f->dnevnik(3, QStringLiteral("C"), 3));
        QVERIFY(f->stavkaBl(3, 1, 2, 1, QStringLiteral("120")));
        auto w = prozor();
        QVERIFY(w);
        // The window opens on another journal; the last one is the third, and it is the one with
        // carried sums.
        w->rs0->moveLast();
        QCOMPARE(w->brojDnevnika(), 3);
        // 500 and 70 are carried from the two other desks, and the payment of 120 leaves 450,00 in
        // the panel.
        QCOMPARE(w->zbir().prethodniSaldo.toString(2), QStringLiteral("570.00"));
        // The panel and the footers as every amount shows: a decimal comma.
        QCOMPARE(w->lblStanje[1]->text(), QStringLiteral("570,00"));
        QCOMPARE(w->lblStanje[11]->text(), QStringLiteral("450,00"));
        QCOMPARE(w->grdStavke->column(8)->footerText(), QStringLiteral("120,00"));
        // Returning to browsing stores the sums; no warning while not below zero.
        w->Navigator->doAction(RecordNavigator::Lines);
        // The second call leaves the lines, which is when the sums are written to the header; the
        // header of journal 3 held zero until now.
        w->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometIsplata FROM Blagajne0 WHERE Broj = 3")),
                 QStringLiteral("120.00"));
        // Brings the balance to 570 - 120 - 450.01 = -0.01, the smallest amount below zero. The
        // row is added outside the window, so leaving the lines must count the table and not what
        // was shown.
        QVERIFY(f->stavkaBl(3, 2, 2, 2, QStringLiteral("450.01")));
        w->Navigator->doAction(RecordNavigator::Lines);
        w->Navigator->doAction(RecordNavigator::Lines);
        // A warning only: the sums are stored and shown all the same, with the balance in red.
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Blagajna nije u ravnoteži, pojaviče Vam se minus ako zaključite ovaj "
                                            "unos")});
        QCOMPARE(w->lblStanje[11]->text(), QStringLiteral("-0,01"));
        QCOMPARE(w->lblStanje[11]->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!w->fraStanje->isHidden());
    }

    // Acts as the grid does by sending its signals by hand, so the window's handlers are tested
    // without typing into cells.
    void gridEntryAndSearchByNumber()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Receipt 7 lies in a journal of another desk and is the highest number, which matters for
        // the numbering below.
        QVERIFY(f->dnevnik(1, QStringLiteral("2431"), 1));
        QVERIFY(f->stavkaBl(1, 1, 1, 7, QStringLiteral("1")));
        QVERIFY(f->dnevnik(2, QStringLiteral("2430"), 1, QStringLiteral("0"), QStringLiteral("0"), QDate(2024, 3, 4)));
        QVERIFY(f->stavkaBl(2, 1, 2, 3, QStringLiteral("5")));
        QVERIFY(f->stavkaBl(2, 2, 1, 4, QStringLiteral("6")));
        auto w = prozor();
        QVERIFY(w);
        w->rs0->moveFirst();  // desk 2430 comes first
        // The first row is the journal with key 2, since the window sorts by desk and not by key.
        QCOMPARE(w->brojDnevnika(), 2);
        // A new grid row takes the journal, the next line and the period's first day.
        QVERIFY(w->rsStavke->addNew());
        // The grid sends this once a new row exists in the recordset, so addNew() has to come
        // before it.
        emit w->grdStavke->newRowStarted();
        QCOMPARE(w->rsStavke->value(QStringLiteral("RedBroj")).toInt(), 3);
        QCOMPARE(MojModul::NzDatum(w->rsStavke->value(QStringLiteral("Datum"))), QDate(2024, 3, 4));
        // "Upl" numbers it after the highest receipt of the whole table.
        w->rsStavke->setValue(QStringLiteral("Promena"), 1);
        // An amount on the wrong side, entered on purpose so that its removal can be seen.
        w->rsStavke->setValue(QStringLiteral("Isplata"), QVariant::fromValue(*Money::parse(QStringLiteral("9"))));
        // Column 2 is the kind. Setting it to a receipt gives the voucher number, clears the
        // payment and closes the payment column to the cursor.
        emit w->grdStavke->afterColUpdate(2);
        // 8 follows receipt 7 of the other journal; within this journal the highest receipt is 4,
        // which would have given 5.
        QCOMPARE(w->rsStavke->value(QStringLiteral("BrojPromene")).toInt(), 8);
        QVERIFY(MojModul::NzIznos(w->rsStavke->value(QStringLiteral("Isplata"))).isZero());
        QVERIFY(!w->grdStavke->column(8)->allowFocus());
        // Drops the unfinished row, so the search below works on stored lines only.
        w->rsStavke->cancelUpdate();
        // Ctrl+F: a number no line has leaves the current line.
        w->rsStavke->moveFirst();
        f->messages.answerText(QStringLiteral("99"));
        // Asks for a number, which the queued text answers. 99 is not found, and the first line
        // must stay current.
        w->TraziPoBroju();
        QCOMPARE(w->rsStavke->value(QStringLiteral("RedBroj")).toInt(), 1);
        f->messages.answerText(QStringLiteral("4"));
        w->TraziPoBroju();
        QCOMPARE(w->rsStavke->value(QStringLiteral("RedBroj")).toInt(), 2);
    }

    // The window's own keys on a control outside the header boxes and the
    // lines grid: Enter moves on and does not press, Esc goes to the navigator.
    void formKeysEnterAndEsc()
    {
        // The button for the sums serves as a control that Enter could press, which makes it
        // possible to see that it does not.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2431"), 1));
        auto w = prozor();
        QVERIFY(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Counts real presses; the focus moving on does not by itself rule out that the button was
        // pressed on the way.
        int zbirova = 0;
        connect(w->cmdZbir, &QPushButton::clicked, this, [&zbirova] { ++zbirova; });
        w->cmdZbir->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdZbir));
        QTest::keyClick(w->cmdZbir, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Checks only that the focus has left the button, not which control has it now.
        QVERIFY(QApplication::focusWidget() != w->cmdZbir);
        QCOMPARE(zbirova, 0);
        w->cmdZbir->setFocus();
        QTest::keyClick(w->cmdZbir, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QWidget* fokus = QApplication::focusWidget();
        // The navigator may hand the focus to one of its own buttons, so a child of it is accepted
        // too.
        QVERIFY(fokus == w->Navigator || w->Navigator->isAncestorOf(fokus));
    }

    // The question before the print has three answers: 2 gives up, 6 takes the detailed report and
    // 7 the short one.
    void journalPrint()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Only a stored sum of 10 and no lines; it is what the printed journal has to carry over.
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 6, QStringLiteral("10")));
        QVERIFY(f->dnevnik(2, QStringLiteral("2430"), 7, QStringLiteral("0"), QStringLiteral("0"), QDate(2024, 3, 5)));
        QVERIFY(f->stavkaBl(2, 1, 1, 1, QStringLiteral("100"), {{QStringLiteral("Konto"), QStringLiteral("2020")}}));
        QVERIFY(f->stavkaBl(2, 2, 2, 1, QStringLiteral("30")));
        auto w = prozor();
        QVERIFY(w);
        w->rs0->moveLast();
        f->messages.answer(2);
        w->Navigator->doAction(RecordNavigator::Print);
        // After giving up nothing may have reached the printer.
        QVERIFY(stampe.isEmpty());
        f->messages.answer(6);
        w->Navigator->doAction(RecordNavigator::Print);
        QCOMPARE(stampe.size(), 1);
        // Taken out of the list, so the print that follows is again the first one.
        const bl::Stampa s = stampe.takeFirst();
        QCOMPARE(s.izvestaj, QStringLiteral("BlagajnaDnevnikDetaljni"));
        QCOMPARE(s.naslov, QStringLiteral("Blagajnički dnevnik broj 7"));
        QCOMPARE(s.uslov, QStringLiteral("Blagajna 2430 Za period od: 05.03.2024 do 05.03.2024"));
        QStringList imena, vrednosti;
        // The names are collected in their order along with the amounts, so a parameter that was
        // renamed or given the wrong amount is found.
        for (const auto& [ime, v] : s.parametri) {
            imena << ime;
            vrednosti << v.value<Money>().toString(2);
        }
        QCOMPARE(imena, (QStringList{QStringLiteral("UkUplate"), QStringLiteral("UkIsplate"),
                                     QStringLiteral("PrethodniSaldo"), QStringLiteral("UkupanSaldo")}));
        // Receipts are 10 + 100 = 110 with the earlier ones included, payments 30, the carried
        // balance 10 and the new one 110 - 30 = 80.
        QCOMPARE(vrednosti, (QStringList{QStringLiteral("110.00"), QStringLiteral("30.00"), QStringLiteral("10.00"),
                                         QStringLiteral("80.00")}));
        QCOMPARE(s.rs->recordCount(), 2);
        f->messages.answer(7);
        w->Navigator->doAction(RecordNavigator::Print);
        QCOMPARE(stampe.value(0).izvestaj, QStringLiteral("BlagajnaDnevnik"));
        QCOMPARE(stampe.value(0).rs->recordCount(), 2);
    }

    // The printed journal carries its balances, as the panel shows them:
    // the balance carried from earlier journals of every cash desk, the
    // receipts and payments with the earlier ones, and the new balance.
    void journalPrintShowsItsBalances_data()
    {
        // salda lists the printed texts in this order: carried balance, receipts, payments, new
        // balance.
        QTest::addColumn<QString>("ranijeUplate");
        QTest::addColumn<QString>("ranijeIsplate");
        QTest::addColumn<QString>("uplata");
        QTest::addColumn<QString>("isplata");
        QTest::addColumn<QStringList>("salda");
        // An empty text for the earlier receipts means that no earlier journal is made.
        QTest::newRow("first journal") << "" << "" << "50" << "20"
                                       << QStringList{"0,00", "50,00", "20,00", "30,00"};
        // Carried over are 100 - 30 = 70. The receipts shown are 100 + 50 = 150, the payments 30 +
        // 20 = 50, and 150 - 50 leaves 100.
        QTest::newRow("after an earlier one") << "100" << "30" << "50" << "20"
                                              << QStringList{"70,00", "150,00", "50,00", "100,00"};
        // 10 - 1234.50 = -1224.50: tests the minus sign together with the thousands point on
        // paper.
        QTest::newRow("below zero") << "" << "" << "10" << "1234.5"
                                    << QStringList{"0,00", "10,00", "1.234,50", "-1.224,50"};
    }
    // Goes the whole way from the print button to the text in the PDF, so an amount that is
    // computed well but not laid out on the page is also found.
    void journalPrintShowsItsBalances()
    {
        if (!test::imaPdfText())
            QSKIP("pdftotext is not installed");
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QFETCH(QString, ranijeUplate);
        QFETCH(QString, ranijeIsplate);
        QFETCH(QString, uplata);
        QFETCH(QString, isplata);
        QFETCH(QStringList, salda);
        // The real report window, not the recording printer.
        bl::postaviStampac({});
        // Raised only when an earlier journal is made, so the printed journal has the key 1 or 2
        // and is the last one either way.
        int broj = 1;
        // The earlier journal belongs to desk 2420, so its sums reach the print only if the
        // balance is carried across desks.
        if (!ranijeUplate.isEmpty())
            QVERIFY(f->dnevnik(broj++, QStringLiteral("2420"), 1, ranijeUplate, ranijeIsplate));
        QVERIFY(f->dnevnik(broj, QStringLiteral("2430"), 1));
        QVERIFY(f->stavkaBl(broj, 1, 1, 1, uplata));
        QVERIFY(f->stavkaBl(broj, 2, 2, 1, isplata));
        auto w = prozor();
        QVERIFY(w);
        w->show();
        w->rs0->moveLast();
        const QString pdf = f->home.filePath(QStringLiteral("dnevnik.pdf"));
        // The answers are queued before the click, in the order in which they are asked for: first
        // the detailed report, then the name of the file.
        f->messages.answer(6);
        f->messages.answerText(pdf);
        test::izlazUPdf();
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        // The file appears some time after the click, so the test waits for it and shows the
        // messages if it does not come.
        QTRY_VERIFY2(QFileInfo::exists(pdf), qPrintable(f->messages.texts().join(u'|')));
        const QString tekst = test::tekstPdf(pdf);
        // The amounts contain points, which would match any character in a pattern if they were
        // not escaped.
        const auto e = [&](int i) { return QRegularExpression::escape(salda[i]); };
        // One or more spaces are allowed between label and amount, since the gap in the extracted
        // text depends on the page layout.
        const QStringList redovi = {QStringLiteral("Prethodni saldo: +") + e(0),
                                    QStringLiteral("Ukupne uplate/isplate: +") + e(1) + QStringLiteral(" +") + e(2),
                                    QStringLiteral("Novi saldo: +") + e(3)};
        // Each pattern has to reach the end of its line, so an amount followed by further text or
        // digits does not pass. On failure the end of the extracted text is shown.
        for (const QString& red : redovi)
            QVERIFY2(tekst.contains(QRegularExpression(red + QStringLiteral("\\s*$"), QRegularExpression::MultilineOption)),
                     qPrintable(red + u'\n' + tekst.right(400)));
        // The report window is a top-level window that closing the journal does not close, so it
        // is looked for by its class name.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("vrk::reports::frmIzvestaji"))
                top->close();
    }

    // Opened with no desk and no journal, as from the menu, the dialog has to find or make the
    // journal itself. The test then follows one voucher through the checks of its boxes up to the
    // save.
    void newVoucherFromTheMenu()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The voucher's date in the options' date format.
        const QString format = db::runState().FormatDatuma;
        // Changed only while the dialog is being prepared, to a year of two digits that can be
        // told from the usual format.
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        frmBlagajna1 d;
        const bool pripremljen = d.pripremi(true, QString(), 0, nullptr, true);
        // Put back before the first check: a failed QVERIFY leaves the function at once, and the
        // changed format would remain for later tests.
        db::runState().FormatDatuma = format;
        QVERIFY(pripremljen);
        QCOMPARE(d.txtStavke[bDatum]->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
        QCOMPARE(d.windowTitle(), QStringLiteral("BLAGAJNIČKA UPLATNICA / Dnevnik 1"));
        // There was no journal, so number 1 of desk 2430 has been made by preparing the dialog.
        QCOMPARE(d.brojDnevnika(), 1);
        QCOMPARE(d.blagajna(), QStringLiteral("2430"));
        QCOMPARE(d.txtStavke[bRedBroj]->text(), QStringLiteral("1"));
        QCOMPARE(d.txtStavke[bBroj]->text(), QStringLiteral("1"));
        // A receipt shows just the box for receipts; the other one is hidden, not merely locked.
        QVERIFY(d.txtStavke[bIsplata]->isHidden());
        QVERIFY(!d.txtStavke[bUplata]->isHidden());
        QCOMPARE(d.cboPromeneBlag->count(), 3);
        // No kind is chosen beforehand, although the list is filled.
        QCOMPARE(d.cboPromeneBlag->currentIndex(), -1);
        // Kinds: "1" is no code; "12" is "Dnevnice" and its account.
        QVERIFY(unesi(d, bVP, QStringLiteral("1")));
        // 1 is the beginning of 11, 12 and 13. It may be left standing in the box, but must not
        // choose the first kind that begins with it.
        QCOMPARE(d.cboPromeneBlag->currentIndex(), -1);
        QVERIFY(unesi(d, bVP, QStringLiteral("12")));
        QCOMPARE(d.cboPromeneBlag->currentText(), QStringLiteral("12 Dnevnice 744030"));
        // The kind brings its account along, and the kind's code goes into the row as well as the
        // box.
        QCOMPARE(d.txtStavke[bKonto]->text(), QStringLiteral("744030"));
        QCOMPARE(d.recordset()->value(QStringLiteral("vp")).toInt(), 12);
        // An account not in the chart is refused; a plain one locks the partner.
        QVERIFY(!unesi(d, bKonto, QStringLiteral("9999")));
        // The reason stands in the label beside the account, so no message box is needed.
        QCOMPARE(d.lblKonto->text(), QStringLiteral("Konto ne postoji u Kontnom Planu"));
        // A partner is put in first, so that the plain account can be seen to clear it and not
        // just to lock the box.
        d.txtStavke[bPartner]->setText(QStringLiteral("ABC"));
        QVERIFY(unesi(d, bKonto, QStringLiteral("744030")));
        QVERIFY(d.txtStavke[bPartner]->text().isEmpty());
        QVERIFY(d.txtStavke[bPartner]->isReadOnly());
        // The search button of the partner is locked with the box; otherwise a partner could still
        // be chosen by way of it.
        QVERIFY(!d.cmdTrazi[1]->isEnabled());
        QVERIFY(d.lblPartner->isHidden());
        // On a partner account, a code in lower case comes back in upper case.
        QVERIFY(unesi(d, bKonto, QStringLiteral("2020")));
        // The lock follows the account: with a partner account the same box is open again.
        QVERIFY(!d.txtStavke[bPartner]->isReadOnly());
        QVERIFY(unesi(d, bPartner, QStringLiteral("abc")));
        QCOMPARE(d.txtStavke[bPartner]->text(), QStringLiteral("ABC"));
        // The name comes from the partner found, so the code was not only turned into upper case
        // but also looked up.
        QCOMPARE(d.lblPartner->text(), QStringLiteral("Alfa"));
        QVERIFY(unesi(d, bUplata, QStringLiteral("500")));
        d.OKButton_Click();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, RedBroj, Promena, BrojPromene, Konto, Partner FROM "
                                          "Blagajne")),
                 QStringList{QStringLiteral("1|1|1|1|2020|ABC")});
        // The journal's sums are stored with the voucher.
        QCOMPARE(f->iznos(QStringLiteral("SELECT PrometUplata, PrometIsplata FROM Blagajne0 WHERE Broj = 1")),
                 QStringLiteral("500.00|0.00"));
    }

    // Typed by keys: what the amount box keeps of the keys, what the voucher
    // holds once Tab has left the box, which it always does.
    void amountBoxTakesOnlyAnAmount_data()
    {
        // kucano is what is typed, uBoksu what the box shows right after the keys, and iznos what
        // the voucher holds once the box is left.
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QString>("uBoksu");
        QTest::addColumn<QString>("iznos");
        QTest::newRow("letters are not taken") << QStringLiteral("abc") << QString() << QStringLiteral("0.00");
        // Each wrong key is dropped by itself and the rest goes on: of 1x2a,5q0 there remains
        // 12,50.
        QTest::newRow("digits among letters") << QStringLiteral("1x2a,5q0") << QStringLiteral("12,50")
                                              << QStringLiteral("12.50");
        // A point after the digits types the program's decimal comma.
        QTest::newRow("a point as the mark") << QStringLiteral("7.25") << QStringLiteral("7,25") << QStringLiteral("7.25");
        // The second comma is dropped but the digit after it is kept, which makes 3,45.
        QTest::newRow("one mark only") << QStringLiteral("3,4,5") << QStringLiteral("3,45") << QStringLiteral("3.45");
        QTest::newRow("a minus in front") << QStringLiteral("-40") << QStringLiteral("-40") << QStringLiteral("-40.00");
        // The sign has to be let through, as a digit may follow it. If none does, the voucher gets
        // zero and the box can still be left.
        QTest::newRow("a sign alone is no amount") << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("0.00");
    }
    // Real keys are needed here, because a text set by the program would go past the filter on the
    // keys.
    void amountBoxTakesOnlyAnAmount()
    {
        QFETCH(QString, kucano);
        QFETCH(QString, uBoksu);
        QFETCH(QString, iznos);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmBlagajna1 d;
        QVERIFY(d.pripremi(true, QString(), 0, nullptr, true));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLineEdit* uplata = d.txtStavke[bUplata];
        QTest::mouseClick(uplata, Qt::LeftButton, {}, uplata->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), uplata);
        // What the box held is replaced, as a focused box has it selected.
        QTest::keyClick(uplata, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(uplata, Qt::Key_Delete);
        QTest::keyClicks(uplata, kucano);
        // Compared before Tab, as leaving the box may write the amount anew in its own format.
        QCOMPARE(uplata->text(), uBoksu);
        QTest::keyClick(uplata, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // The next box has the focus even after a lone minus sign; the amount box does not hold
        // the cashier back.
        QCOMPARE(QApplication::focusWidget(), d.txtStavke[bOpis]);
        QCOMPARE(MojModul::NzIznos(d.recordset()->value(QStringLiteral("Uplata"))).toString(2), iznos);
        QVERIFY(f->messages.shown().isEmpty());
    }

    // A voucher given only its amount, by keys, and "Sačuvaj" by mouse: the
    // journal's posting would refuse a line with no account and the journal
    // cannot give it one, so the save refuses it in words, nothing is stored
    // and the account box has the keyboard; the account typed, it is stored.
    void voucherWithoutAccountIsRefusedAtTheSave()
    {
        // The refusal must leave the voucher as it is, so that adding the account is all that
        // remains to be done.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmBlagajna1 d;
        QVERIFY(d.pripremi(true, QString(), 0, nullptr, true));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Types over the contents of a box and leaves it by Tab, so the value has passed its check
        // before the save button is clicked.
        auto kucaj = [&d](QLineEdit* box, const QString& t) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, t);
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        kucaj(d.txtStavke[bUplata], QStringLiteral("50"));
        // Shows that the account is still empty, that is, that nothing has filled it in on its
        // own.
        QVERIFY(d.txtStavke[bKonto]->text().isEmpty());
        f->messages.answer(1);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The dialog stays open after the refusal, with the keyboard in the box that is missing
        // its value.
        QVERIFY(d.isVisible());
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("Upišite konto stavke")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), d.txtStavke[bKonto]);
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringList{QStringLiteral("0")});
        kucaj(d.txtStavke[bKonto], QStringLiteral("744030"));
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The second attempt closes the dialog. The amount typed before the refusal is stored
        // along with the account.
        QVERIFY(!d.isVisible());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Konto FROM Blagajne")), QStringList{QStringLiteral("744030")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Uplata FROM Blagajne")), QStringLiteral("50.00"));
    }

    void numbersCopyAndLeaving()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Both journals have the number 1 on different desks, so a journal is found rightly only
        // by desk and number together.
        QVERIFY(f->dnevnik(1, QStringLiteral("2431"), 1));
        QVERIFY(f->dnevnik(2, QStringLiteral("2430"), 1));
        // Journal 1 gets receipts 1 to 7 and payments 1 to 3, journal 2 receipts 21 to 25. The
        // highest receipt thus lies in the other journal.
        int rb = 0;
        for (int i = 1; i <= 7; ++i)
            QVERIFY(f->stavkaBl(1, ++rb, 1, i, QStringLiteral("1")));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f->stavkaBl(1, ++rb, 2, i, QStringLiteral("1")));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(f->stavkaBl(2, i, 1, 20 + i, QStringLiteral("2"),
                                {{QStringLiteral("Opis"), QStringLiteral("opis %1").arg(i)},
                                 {QStringLiteral("Konto"), QStringLiteral("2430")}}));
        {
            frmBlagajna1 d;
            QVERIFY(d.pripremi(false, QStringLiteral("2431"), 1, nullptr, true));
            QCOMPARE(d.windowTitle(), QStringLiteral("BLAGAJNIČKA ISPLATNICA / Dnevnik 1"));
            // Payments are counted by themselves: after 3 comes 4, whatever the receipts have
            // reached.
            QCOMPARE(d.txtStavke[bBroj]->text(), QStringLiteral("4"));
            // Leaving a new voucher writes nothing.
            d.CancelButton_Click();
            // 7 receipts, 3 payments and 5 receipts make 15; the voucher that was left adds
            // nothing.
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Blagajne")), QStringLiteral("15"));
        }
        {
            frmBlagajna1 d;
            QVERIFY(d.pripremi(true, QStringLiteral("2431"), 1, nullptr, true));
            // The desk's own highest receipt is 7, but 25 in the other journal counts too, so 26
            // is proposed.
            QCOMPARE(d.txtStavke[bBroj]->text(), QStringLiteral("26"));
            d.CancelButton_Click();
        }
        // The journal's own lines, standing on the last: the copy is line 6.
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 2 ORDER BY RedBroj"), f->con(),
                        ado::CursorType::Static, ado::LockType::Optimistic));
        // Names the table into which changes of this recordset are written.
        rs.setUniqueTable(QStringLiteral("Blagajne"));
        rs.moveLast();
        frmBlagajna1 d;
        // With false as the last argument the dialog does not begin a new voucher but opens on the
        // recordset's current line.
        QVERIFY(d.pripremi(true, QStringLiteral("2430"), 1, &rs, false));
        QCOMPARE(d.txtStavke[bRedBroj]->text(), QStringLiteral("5"));
        // "+" in the description copies instead of typing.
        d.txtStavke[bOpis]->setFocus();
        // A real key press is used, as it is the box's key handling that turns the plus into a
        // copy.
        QTest::keyClick(d.txtStavke[bOpis], Qt::Key_Plus);
        // The copy gets a new line number and a new voucher number, and keeps the description. The
        // amount starts from zero, so it has to be entered for the new voucher.
        QCOMPARE(d.txtStavke[bRedBroj]->text(), QStringLiteral("6"));
        QCOMPARE(d.txtStavke[bBroj]->text(), QStringLiteral("26"));
        QCOMPARE(d.txtStavke[bOpis]->text(), QStringLiteral("opis 5"));
        QCOMPARE(d.txtStavke[bUplata]->text(), QStringLiteral("0,00"));
        // The copy is so far only in the dialog, which is why its line number can still be taken.
        QVERIFY(d.novaStavka());
        // Another connection takes line 6 meanwhile: the copy is written as 7.
        ado::Connection drugi;
        QVERIFY(drugi.open(f->database->spec()));
        QVERIFY(drugi.execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum) "
                                             "VALUES (2, 6, 2, 9, ?)"),
                              {QDate(2024, 3, 1)}));
        QVERIFY(d.Sacuvaj());
        QCOMPARE(f->jedan(QStringLiteral("SELECT BrojPromene FROM Blagajne WHERE Broj = 2 AND RedBroj = 7")),
                 QStringLiteral("26"));
        // A changed line number is not worth a message, unlike a changed voucher number.
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Besides which rows are printed, this covers the choice of report: a voucher of several lines
    // has one of its own.
    void voucherPrint()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 3));
        // Receipt 4 has three lines and receipt 5 one; a payment also bears the number 4 and must
        // not get among the lines of the receipt.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f->stavkaBl(1, i, 1, 4, QStringLiteral("10")));
        QVERIFY(f->stavkaBl(1, 4, 1, 5, QStringLiteral("10")));
        QVERIFY(f->stavkaBl(1, 5, 2, 4, QStringLiteral("10")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1 ORDER BY RedBroj"), f->con(),
                        ado::CursorType::Static, ado::LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Blagajne"));
        frmBlagajna1 d;
        QVERIFY(d.pripremi(true, QStringLiteral("2430"), 3, &rs, false));
        // As with the journal, 2 gives up and nothing is printed.
        f->messages.answer(2);
        d.cmdPrint_Click();
        QVERIFY(stampe.isEmpty());
        f->messages.answer(7);
        d.cmdPrint_Click();
        // Three lines of receipt 4, so the report for several lines is used; the payment with the
        // same number is left out.
        QCOMPARE(stampe.value(0).izvestaj, QStringLiteral("BlagajnaUplatnica1"));
        QCOMPARE(stampe.value(0).rs->recordCount(), 3);
        QCOMPARE(stampe.value(0).naslov, QStringLiteral("Blagajnička uplatnica broj 4"));
        QCOMPARE(stampe.value(0).uslov, QStringLiteral("Blagajna (konto): 2430"));
        // 6 takes the whole journal, here all five lines with the payment among them, in the other
        // report.
        f->messages.answer(6);
        d.cmdPrint_Click();
        QCOMPARE(stampe.value(1).izvestaj, QStringLiteral("BlagajnaUplatnica"));
        QCOMPARE(stampe.value(1).rs->recordCount(), 5);
        // The journal window's print of a payment line, on an instance never shown.
        frmBlagajna1 n;
        f->messages.answer(7);
        // The arguments are desk, journal number, voucher number and kind. Receipt 5 has one line
        // and so gets the report for a single line.
        n.StampaUplatnica(QStringLiteral("2430"), 3, 5, 1);
        QCOMPARE(stampe.value(2).izvestaj, QStringLiteral("BlagajnaUplatnica"));
        QCOMPARE(stampe.value(2).rs->recordCount(), 1);
        f->messages.answer(7);
        // The same number 4 as before but with kind 2, which leads to the single line of the
        // payment and changes the title.
        n.StampaUplatnica(QStringLiteral("2430"), 3, 4, 2);
        QCOMPARE(stampe.value(3).naslov, QStringLiteral("Blagajnička isplatnica broj 4"));
        QCOMPARE(stampe.value(3).rs->recordCount(), 1);
        // Every report renders over its rows and writes a PDF.
        auto detaljno = std::make_shared<ado::Recordset>();
        QVERIFY(bl::OtvoriDnevnikDetaljni(f->con(), *detaljno, QStringLiteral("2430"), 3));
        // Each report is paired with rows that have the columns it reads; the detailed journal
        // needs its own query.
        const QList<QPair<const char*, ado::Recordset*>> izvestaji{
            {"BlagajnaUplatnica", stampe.value(1).rs.get()}, {"BlagajnaUplatnica1", stampe.value(0).rs.get()},
            {"BlagajnaDnevnik", stampe.value(1).rs.get()}, {"BlagajnaDnevnikDetaljni", detaljno.get()}};
        for (const auto& [ime, skup] : izvestaji) {
            reports::ReportError greska;
            // The definitions are read from the path fixed when the test is built, so a report
            // missing from the file fails here under its own name.
            auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml"),
                                                     QLatin1String(ime), &greska);
            QVERIFY2(r, qPrintable(greska.message()));
            r->setRecordset(skup);
            reports::Document doc;
            QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
            // Rendering may end well and still yield no page, so the pages are checked separately.
            QVERIFY(!doc.pages.empty());
            QString err;
            const QString pdf = f->home.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(ime)));
            QVERIFY2(reports::writePdf(doc, pdf, &err), qPrintable(err));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
    }

    // The voucher's preview, asked for by the voucher dialog's print button
    // and the output box's screen button, is the active window above the
    // still open dialog, and stays so once the output box has gone.
    void voucherPreviewIsTheActiveWindow()
    {
        // Several modal dialogs follow one another above an open one, and the preview itself must
        // end up in front and able to take clicks.
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        bl::postaviStampac({});
        QVERIFY(f->dnevnik(1, QStringLiteral("2430"), 3));
        QVERIFY(f->stavkaBl(1, 1, 1, 4, QStringLiteral("10")));
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = 1 ORDER BY RedBroj"), f->con(),
                        ado::CursorType::Static, ado::LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Blagajne"));
        // Stands for the program's main window, so the dialog has a parent as it does in use.
        QWidget glavni;
        glavni.show();
        QVERIFY(QTest::qWaitForWindowActive(&glavni));
        frmBlagajna1 d(&glavni);
        QString aktivan;
        bool izlazOtvoren = false;
        // Looks for the output box again and again, because it opens inside the click on the print
        // button and the code after that click does not run until it is gone.
        QTimer izlaz;
        connect(&izlaz, &QTimer::timeout, &d, [&] {
            if (auto* p = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                izlazOtvoren = true;
                QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("cmdStampa_1")), Qt::LeftButton);
            }
        });
        // Queued before the dialog is shown, as the call that shows it returns only when it is
        // closed.
        QTimer::singleShot(0, &d, [&] {
            f->messages.answer(7);
            izlaz.start(10);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
            izlaz.stop();
            // Leaves time for the output box to go and the focus to settle; only then does it
            // count which window is active.
            QTest::qWait(400);
            QWidget* a = QApplication::activeWindow();
            aktivan = a ? QLatin1String(a->metaObject()->className()) : QStringLiteral("none");
            // It takes clicks: no dialog under it holds the input.
            if (QWidget* m = QApplication::activeModalWidget(); a && m && m != a)
                aktivan += QStringLiteral(" under ") + QLatin1String(m->metaObject()->className());
            // The preview is closed first and then the dialog, which lets the blocking call below
            // return.
            if (auto* p = qobject_cast<reports::frmIzvestaji*>(a))
                p->close();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
        });
        d.Prikaz(true, QStringLiteral("2430"), 3, &rs, false);
        // Tells a preview that was not active from one that was never asked for.
        QVERIFY(izlazOtvoren);
        QCOMPARE(aktivan, QStringLiteral("vrk::reports::frmIzvestaji"));
    }

    // A print reads the stored rows, so a new voucher has to be saved before it can be on paper.
    void unsavedVoucherIsSavedBeforeItsPrint()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        {
            frmBlagajna1 d;
            QVERIFY(d.pripremi(true, QString(), 0, nullptr, true));
            QVERIFY(unesi(d, bKonto, QStringLiteral("2430")));
            QVERIFY(unesi(d, bUplata, QStringLiteral("12.5")));
            f->messages.answer(7);
            // One call both saves and prints: the print is recorded, and the amount is in the
            // table as 12.50.
            d.cmdPrint_Click();
            QCOMPARE(stampe.size(), 1);
            QCOMPARE(stampe.value(0).izvestaj, QStringLiteral("BlagajnaUplatnica"));
            QCOMPARE(f->iznos(QStringLiteral("SELECT Uplata FROM Blagajne")), QStringLiteral("12.50"));
        }
        // A refused save prints nothing.
        frmBlagajna1 d;
        QVERIFY(d.pripremi(true, QString(), 0, nullptr, true));
        QVERIFY(unesi(d, bKonto, QStringLiteral("2430")));
        // A journal that does not exist, set directly in the row, so the boxes pass their checks
        // and it is the database that refuses.
        d.recordset()->setValue(QStringLiteral("Broj"), 99);
        f->messages.answer(7);
        d.cmdPrint_Click();
        // Still the single print of the first half; the failed save must stop the printing and
        // show its own message.
        QCOMPARE(stampe.size(), 1);
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Greška u ažuriranju stavke naloga, ")));
    }
};

VRK_TEST_MAIN(TstFrmBlagajna)
#include "tst_frmblagajna.moc"
