// The costing editor's delete request, storno, posting button and the
// posting after printing, headless on both databases, over a retail
// costing "K-1" of two lines at shop "02".
#include "testsupport/TestMain.h"
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/dialogs/frmKalkStampa.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/KoloneStavki.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/IzlazIzvestaja.h"
#include "testsupport/TekstPdf.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace vrk;
using costing::frmKalkMp;

namespace {

using Status = test::StatusPanelZaTest;

// Posts nothing to the ledger and says it did.
class KontirPrazan final : public app::Kontir
{
public:
    // Returning plain true converts to a KontirIshod that reports success and nothing more, so
    // code that asks for a ledger posting carries on as if it had been done. The three overrides
    // behave alike and look at none of their arguments, which leaves the goods tables and the
    // costing header as the places where a posting can be checked.
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return true;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return true;
    }
    app::KontirIshod KnjiziKalk(qint32, qint32, Money, Money, Money, Money, Money, Money, Money, Money, Money, Money,
                                const QDate&, const QString&, const QString&, const QString&, const QDate&,
                                const QString&, const QString&, qint16, const QDate&) override
    {
        return true;
    }
};

} // namespace

// The tests share a pattern: init builds a fresh database with costing K-1, otvori opens the
// editor on it, the answers to coming questions are queued in f->messages before the action that
// raises them, and the result is read back with SQL and from the window's public widgets. Answers
// must be queued first because the action does not return until its questions are answered.
class TstFrmKalkMpKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // Registered by address as the application's status panel in init and taken out again in
    // cleanup. It records what the editor reports, including texts that a later one has replaced.
    Status m_status;
    // Windows opened by a test, deleted in cleanup. QPointer turns null when a window has already
    // gone, so a form destroyed during its test is not deleted twice.
    QList<QPointer<frmKalkMp>> m_forme;

    // Opens the retail editor (type 105) on the costing with the given number and returns nullptr
    // when Prikaz refuses. The window is listed in m_forme before Prikaz runs, so cleanup destroys
    // it even after a failed opening. Type, number and the third argument are passed as local
    // variables, not literals; callers must check the returned pointer before use.
    frmKalkMp* otvori(const QString& broj = QString())
    {
        auto* w = new frmKalkMp;
        m_forme << w;
        qint32 t = 105, p = 0;
        QString b = broj;
        if (!w->Prikaz(t, b, p))
            return nullptr;
        return w;
    }
    // Reads one value from the database through the fixture's connection, so a check sees what was
    // stored and not what the window happens to display.
    QVariant kolona(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p); }

private slots:
    // These are global rows: the whole set of tests runs once for each database, and init fetches
    // the row's "dialect" value.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        // QSKIP returns from init at once and the test function is then not run, so no later step
        // meets the empty f.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        QVERIFY(f->radnaKalkulacija({QStringLiteral("Promet"), QStringLiteral("tPromet"), QStringLiteral("Nalog"),
                                     QStringLiteral("TrgKnjiga"), QStringLiteral("ura"),
                                     QStringLiteral("Autoincrement")}));
        // The counter for KalkMP starts at 1 because costing 1 already exists in the tables. The
        // next costing created gets number 2, which the storno test relies on.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET StopaPDV2 = 7, DatumFakture = '2025-03-09', "
                                          "Dospece = '2025-04-09', StopaPDV3 = 0, IznosPDV3 = 0"),
                           QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('KalkMP', 1)")}));
        // The settings from here to the end of init are process-wide, so they are set again before
        // every test. Some tests change them, for example the print dialog test that takes the
        // superuser right away.
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        // Assigning a fresh Status afterwards keeps the object at the same address, so the
        // registered pointer stays valid while the history of the previous test is emptied.
        app::statusPanel() = &m_status;
        m_status = Status{};
        master::oslobodiCPartner();
        // The engine is registered as a factory under Kontir's name, and a new KontirPrazan is
        // built at every request. This must be in place before a test posts.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirPrazan>(); });
    }
    // The order matters: editor windows go first, then report windows, then objects waiting for
    // deferred deletion, and only after them the engine, the status panel, the rights and the
    // database that those windows may still use.
    void cleanup()
    {
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        // A print leaves its report window behind, as it does for the user;
        // close it here so each case starts alone.
        QList<QPointer<reports::frmIzvestaji>> izvestaji;
        // The report windows are collected first and deleted in a second loop. Deleting one may
        // take another with it, and the QPointer for that one then reads null, where a plain
        // pointer would dangle.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                izvestaji << r;
        for (const QPointer<reports::frmIzvestaji>& r : izvestaji)
            delete r.data();
        // Objects released with deleteLater wait for an event loop that no longer runs between
        // tests. Sending the deferred deletes for all receivers destroys them now, while the
        // database is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::odjaviMotor(app::Kontir::ime());
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava({});
        f.reset();
    }

    void deleteRequestRemovesAnUnpostedCosting()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 0);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP")).toInt(), 0);
        // The list is compared as a whole, so this also proves that the deletion raised one
        // message and no second one.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
        QCOMPARE(w->rs0->recordCount(), 0);
    }

    // The list's only costing deleted by a click on "Brisanje": the window
    // shows nothing of it any more, neither its lines' totals nor a
    // posting button for it.
    void deletingTheLastCostingLeavesNothingOfIt()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->cmdUpis->isEnabled());
        // Reads the footer anew at each call, so the same helper serves before and after the
        // deletion.
        const auto podnozje = [w](int k) { return w->grdStavke->column(k)->footerText(); };
        // Preconditions: the quantity total and the supplier fields must be filled now. Without
        // this the checks for emptiness below would also pass on a window that never showed the
        // costing.
        QVERIFY(podnozje(costing::kolona::Kolicina) != QStringLiteral("0"));
        QVERIFY(!w->txtZagl[11]->text().isEmpty() && !w->txtZagl[12]->text().isEmpty());
        f->messages.answer(MsgYes);
        QToolButton* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje);
        // A real click on the navigator's button, unlike doAction in the test above, so the window
        // must be shown and the button enabled. Events are then processed to let the window finish
        // any refresh it has queued.
        QTest::mouseClick(brisanje, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 0);
        QCOMPARE(w->rs0->recordCount(), 0);
        QVERIFY(!w->cmdUpis->isEnabled());
        QVERIFY(!w->lblKnjizeno->isVisibleTo(w));
        // An empty costing still formats its totals: the quantity footer reads "0" and the price
        // footers "0,00", not an empty text.
        QCOMPARE(podnozje(costing::kolona::Kolicina), QStringLiteral("0"));
        QCOMPARE(podnozje(costing::kolona::FakCena), QStringLiteral("0,00"));
        QCOMPARE(podnozje(costing::kolona::Cena), QStringLiteral("0,00"));
        // Nor its supplier's numbers.
        QCOMPARE(w->txtZagl[11]->text(), QString());
        QCOMPARE(w->txtZagl[12]->text(), QString());
    }

    void stornoFromTheDeleteQuestionIsShown()
    {
        // The costing is marked as posted before the window opens. Deleting a posted costing does
        // not remove it: the question becomes a storno, and a second header is added beside the
        // first.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1, Protokol = 7")}));
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Storno kalkulacije"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 2);
        // The window has moved from costing 1 to the storno it just made, which has number 2 and
        // the original document number with "Storno" appended.
        QCOMPARE(w->lBroj, 2);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("K-1Storno"));
    }

    // Uses click(), which triggers the button without the window being shown; on a disabled button
    // it does nothing, so the checks on the tables below would then fail.
    void postingButtonPostsAndStandsOnTheCosting()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->cmdUpis->click();
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Knjiži;Finansijsko"));
        // contains looks for a whole entry of the history, so the trailing and double blanks are
        // part of the expected texts. The three checks follow the status line as it grows: the
        // costing's number, then the goods posting, then the reason why the ledger was left out.
        QVERIFY2(m_status.istorija.contains(QStringLiteral("K-1 ")), qPrintable(m_status.istorija.join(u'|')));
        QVERIFY2(m_status.istorija.contains(QStringLiteral("K-1  Kalkulacija proknjižena u robno ")),
                 qPrintable(m_status.istorija.join(u'|')));
        QVERIFY2(m_status.istorija.contains(
                     QStringLiteral("K-1  Kalkulacija proknjižena u robno "
                                    " Nije za finansijsko: vrsta promena 105 se ne knjiži u finansijsko (šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)")),
                 qPrintable(m_status.istorija.join(u'|') + f->messages.texts().join(u'|')));
        // Leaving the ledger out does not stop the goods posting: the header is marked, it
        // receives a protocol number, and the costing's two lines give two rows in RobnoStavke.
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
        QVERIFY(kolona(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = 1")).toInt() > 0);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 2);
        QCOMPARE(w->lBroj, 1);
        QVERIFY(w->conn1->isOpen());
        // A second window reads the costing from the database, so its "posted" label shows that
        // the mark was stored and not just set in the first window.
        frmKalkMp* ponovo = otvori(QStringLiteral("K-1"));
        QVERIFY(ponovo && ponovo->lblKnjizeno->isVisibleTo(ponovo));
    }

    // A header changed and then saved or left: the grid shows the stored
    // lines of the costing again and the posting button posts them.
    void headerSavedOrLeftShowsItsLinesAndPosts_data()
    {
        // Each row names the navigator button that ends the editing and the invoice number
        // expected afterwards: saving keeps the typed "F-1/2", leaving brings back the stored
        // "F-1".
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("brFakture");
        QTest::newRow("Upis") << QStringLiteral("cmdUpis") << QStringLiteral("F-1/2");
        QTest::newRow("Odustani") << QStringLiteral("cmdOdustani") << QStringLiteral("F-1");
    }
    void headerSavedOrLeftShowsItsLinesAndPosts()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, brFakture);
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->grdStavke->rowCount(), 2);
        auto* izmena = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena"));
        QVERIFY(izmena && izmena->isEnabled());
        QTest::mouseClick(izmena, Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Posting is blocked while the header is being edited. It has to come back after either
        // way out of the edit, which is checked further down.
        QVERIFY(!w->cmdUpis->isEnabled());
        // The invoice number changed as the user types it.
        w->txtZagl[4]->setFocus();
        // End puts the caret behind the present "F-1" and drops any selection, so typing "/2"
        // extends the number to "F-1/2" and does not replace it.
        QTest::keyClick(w->txtZagl[4], Qt::Key_End);
        QTest::keyClicks(w->txtZagl[4], QStringLiteral("/2"));
        // The name is looked up below the Navigator. Its cmdUpis saves the header, while
        // w->cmdUpis is a different button, the one that posts.
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(dugme), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(kolona(QStringLiteral("SELECT BrFakture FROM KalkMP0 WHERE Broj = 1")).toString(), brFakture);
        QCOMPARE(w->txtZagl[4]->text(), brFakture);
        QCOMPARE(w->grdStavke->rowCount(), 2);
        // The lines' recordset must be open again after both ways out, since the posting below has
        // to find the two stored lines.
        QVERIFY(w->rs1 && w->rs1->isOpen());
        QVERIFY(w->cmdUpis->isEnabled());
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 2);
    }

    // A posted costing whose lines are changed says so once; posted again,
    // the next change of its lines is told again.
    void changedAfterItsRepostIsToldAgain()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // The keys in this test go to whichever widget has the focus, and Qt reports a focus
        // widget only while the application has an active window. Being exposed is not enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Handling one event can queue others, for instance when an editor closes and a row is
        // stored, so several passes are made.
        const auto obradi = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        // Asked anew for every key, because the focus moves when a cell opens its editor. With no
        // focus widget the keys go to the active window.
        const auto fokus = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        };
        // Scrolls first so that the cell's rectangle lies inside the visible part, then clicks its
        // centre. The click goes to the viewport because that is the widget in which an item view
        // receives its mouse events.
        const auto klikCelije = [&](int red, int k) {
            QTableView* v = w->grdStavke->view();
            const QModelIndex i = v->model()->index(red, k);
            v->scrollTo(i);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
            obradi();
        };
        // The same button opens the lines for editing and closes them again; promeni clicks it
        // once for each.
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke);
        // Types a new quantity into the first line as a user would and checks that it was stored.
        // A failed QVERIFY or QCOMPARE in a lambda leaves only the lambda, which is why the
        // callers look at currentTestFailed() afterwards.
        const auto promeni = [&](const QString& kolicina) {
            QVERIFY(stavke->isEnabled());
            QTest::mouseClick(stavke, Qt::LeftButton);
            obradi();
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
            klikCelije(0, costing::kolona::Kolicina);
            // Sent one character at a time with events handled between them: the first key may
            // open the cell's editor, and the following ones must reach that editor.
            for (const QChar c : kolicina) {
                QTest::keyClicks(fokus(), QString(c));
                obradi();
            }
            QTest::keyClick(fokus(), Qt::Key_Return);
            obradi();
            // Moving to the second row makes the grid leave the first one. The changed line is
            // looked for in the database only after this move and a short wait.
            klikCelije(1, costing::kolona::Kolicina);
            QTest::qWait(20);
            obradi();
            QCOMPARE(MojModul::NzBroj(kolona(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = 1 AND RedBroj = 1"))),
                     kolicina.toDouble());
            // Closing the lines returns the window to browsing. The callers count the message
            // about changed lines only after this step.
            QTest::mouseClick(stavke, Qt::LeftButton);
            obradi();
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        };
        // Counts the message over the whole test. The recorded messages are not cleared in
        // between, so the expected number grows from 1 after the first change to 2 after the
        // second.
        const auto javljeno = [&] {
            int n = 0;
            for (const QString& t : f->messages.texts())
                n += t.startsWith(QStringLiteral("Kalkulacija K-1 je proknjižena, a njene stavke su sada izmenjene")) ? 1 : 0;
            return n;
        };

        // First posting, with the quantities as the fixture set them; only a costing that is
        // already posted can report its lines as changed.
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        obradi();
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
        promeni(QStringLiteral("7"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(javljeno(), 1);

        f->messages.answer(MsgYes);   // Knjiži
        f->messages.answer(MsgNo);    // the prices are not the latest
        QVERIFY(w->cmdUpis->isEnabled());
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        obradi();
        // After the repost the status line must speak of a plain posting, with no trace of the
        // earlier "izmenjene".
        QVERIFY2(m_status.text().contains(QStringLiteral("Kalkulacija proknjižena u robno"))
                     && !m_status.text().contains(QStringLiteral("izmenjene")),
                 qPrintable(m_status.text()));
        // The quantity differs from the 7 just posted, so this is a real change again and must be
        // told a second time.
        promeni(QStringLiteral("8"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(javljeno(), 2);

        // Posted once more, so that the books end as the lines stand.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        obradi();
    }

    // The posting question is titled with the costing it posts: the retail
    // costing's own title, a wholesale costing as its window names it.
    void postingQuestionNamesItsCosting_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("naslov");
        // The number is the costing's type, which also decides which header table is checked at
        // the end: KalkMP0 for 105, Kalk0 for 125.
        QTest::newRow("retail") << 105 << "Kalkulacija MP";
        QTest::newRow("wholesale") << 125 << "Veleprodaja - Kalkulacija VP";
    }
    void postingQuestionNamesItsCosting()
    {
        QFETCH(int, tip);
        QFETCH(QString, naslov);
        // The fixture prepares a retail costing, so the wholesale case first adds the 125 document
        // type and then its own costing in the Kalk tables. The steps are joined with && because
        // each one builds on the one before.
        if (tip == 125)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                              "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (125, "
                                              "'Kalkulacija VP', 20, 'U', 1, 0, 0, 0, 0, 6)")})
                    && f->kalkulacija(QStringLiteral("Kalk"), 1, 125, QDate(2025, 3, 10), QStringLiteral("01"),
                                      {{5, 100, 10, 0, 130.68}})
                    && f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Partner = '0001', Placanje = 1, StopaPDV = 21, "
                                                 "BrFakture = 'F-1', Knjizeno = 0, TipkPDV = 1, TipuPDV = 1")}));
        // Opened directly because otvori is fixed to type 105. The window is still added to
        // m_forme, so cleanup deletes it.
        auto* w = new frmKalkMp;
        m_forme << w;
        qint32 t = tip, p = 0;
        QString b = QStringLiteral("K-1");
        QVERIFY(w->Prikaz(t, b, p));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->cmdUpis->isEnabled());
        // The question itself is what is tested, so it is answered with Cancel, and the last check
        // confirms that the header stayed unposted.
        f->messages.answer(MsgCancel);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        // Checked before first() is used, because first() must not be called on an empty list. On
        // failure the status history tells why no question came.
        QVERIFY2(!f->messages.shown().isEmpty(), qPrintable(m_status.istorija.join(u'|')));
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Knjiženje kalkulacije"));
        QCOMPARE(f->messages.shown().first().title, naslov);
        const QString tabela = tip == 125 ? QStringLiteral("Kalk0") : QStringLiteral("KalkMP0");
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM %1 WHERE Broj = 1").arg(tabela)).toInt(), 0);
    }

    void cancelledPostingChangesNothing()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgCancel);
        w->cmdUpis->click();
        // Cancel must leave neither a goods header nor a posted mark behind.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), 0);
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 0);
    }

    void printWithPostingTickedPostsWithoutAQuestion()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        bool vidjen = false;
        // Print opens a modal dialog and does not return until it closes, so the timer is armed
        // beforehand and fires inside the dialog's own event loop. vidjen tells a dialog that was
        // handled from one that never appeared.
        QTimer::singleShot(0, [&vidjen] {
            auto* d = qobject_cast<costing::frmKalkStampa*>(QApplication::activeModalWidget());
            if (!d)
                return;
            vidjen = true;
            // An unposted costing with the right opens with posting ticked.
            QVERIFY(d->chkKnjizi[0]->isChecked());
            // The fourth box stands for printing the document itself. With it off and the first
            // one left on, the print button only posts.
            d->chkKnjizi[3]->setChecked(false);
            d->cmdStampa->click();
        });
        w->Navigator->doAction(RecordNavigator::Print);
        QVERIFY(vidjen);
        // "Knjiženje kalkulacije" is the text of the question asked by the posting button. It must
        // not appear here, as the ticked box already gives the consent.
        QVERIFY2(!f->messages.texts().contains(QStringLiteral("Knjiženje kalkulacije")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
    }

    // The header's invoice amount and VAT typed and saved, then the costing
    // posted at once, its lines never opened and closed: an amount its
    // lines (480,00 net) do not give is refused with the message leaving
    // the lines shows, and nothing is posted; one they give posts.  By the
    // posting button (mouse, keys) and by the print's posting.
    void invoiceAmountCheckedAtPosting_data()
    {
        QTest::addColumn<QString>("nacin");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("pdv");
        QTest::addColumn<bool>("proknjizeno");
        // The compared value is the invoice amount less its VAT: 600,00 - 21,00 = 579,00 misses
        // the lines' 480,00, while 580,80 - 100,80 = 480,00 meets it.
        QTest::newRow("misem, razlika") << "mis" << "600,00" << "21,00" << false;
        QTest::newRow("tastaturom, razlika") << "tastatura" << "600,00" << "21,00" << false;
        QTest::newRow("stampom, razlika") << "stampa" << "600,00" << "21,00" << false;
        QTest::newRow("misem, slaze se") << "mis" << "580,80" << "100,80" << true;
        QTest::newRow("stampom, slaze se") << "stampa" << "580,80" << "100,80" << true;
    }
    void invoiceAmountCheckedAtPosting()
    {
        QFETCH(QString, nacin);
        QFETCH(QString, iznos);
        QFETCH(QString, pdv);
        QFETCH(bool, proknjizeno);
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena")), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Field 6 takes the invoice amount and field 7 the VAT. Ctrl+A selects the old content, so
        // the typed text replaces it and is not appended.
        for (const auto& [polje, tekst] : {std::pair{w->txtZagl[6], iznos}, std::pair{w->txtZagl[7], pdv}}) {
            QTest::mouseClick(polje, Qt::LeftButton);
            QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(polje, tekst);
        }
        // This is the navigator's cmdUpis, which saves the header. The posting button further down
        // is w->cmdUpis.
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The amount is typed with a decimal comma but Money::parse is given a point, so "600,00"
        // becomes "600.00". The text is copied first because replace changes the string in place.
        QCOMPARE(MojModul::NzIznos(kolona(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = 1"))),
                 *Money::parse(QString(iznos).replace(u',', u'.')));
        // Drops whatever the saving may have raised, so that the search for the refusal sees only
        // messages from the posting.
        f->messages.clear();
        if (nacin == QLatin1String("stampa")) {
            bool vidjen = false;
            QTimer::singleShot(0, [&vidjen] {
                auto* d = qobject_cast<costing::frmKalkStampa*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                vidjen = true;
                // Posting ticked, the document itself not printed.
                QVERIFY(d->chkKnjizi[0]->isChecked());
                // A check box reacts only on its indicator and label, and the centre of a wide
                // widget can lie beyond both. The click therefore goes 4 pixels from the left edge
                // at half height, onto the indicator.
                QTest::mouseClick(d->chkKnjizi[3], Qt::LeftButton, {}, QPoint(4, d->chkKnjizi[3]->height() / 2));
                QVERIFY(!d->chkKnjizi[3]->isChecked());
                QTest::mouseClick(d->cmdStampa, Qt::LeftButton);
            });
            QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
            QVERIFY(vidjen);
        } else {
            // An answer is queued only for the posting button. The print path asks no question, so
            // an answer queued there would be left over.
            f->messages.answer(MsgYes);
            if (nacin == QLatin1String("mis")) {
                QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
            } else {
                // Space presses the button that has the focus, which is the keyboard way to the
                // same posting.
                w->cmdUpis->setFocus();
                QTest::keyClick(w->cmdUpis, Qt::Key_Space);
            }
        }
        // The refusal names both sides without decimals: 480 from the lines and 579 from the
        // header, which is 600 - 21.
        const QString poruka = QStringLiteral("Dokument nije kompletiran ili niste uneli fakturnu vrednost u zaglavlje "
                                              "kalkulacije. \r\nDokument se ne moze knjiziti dok se ovo ne ispravi! "
                                              "\r\nIznos unetih stavki: 480\r\nIznos unetog računa: 579");
        // The message must appear exactly when the posting is refused, so the matching rows also
        // fail if it is shown needlessly.
        QCOMPARE(f->messages.texts().contains(poruka), !proknjizeno);
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), proknjizeno ? 1 : 0);
        // A refused posting must leave nothing half done: neither the goods lines nor their
        // header. A successful one gives one header and two lines.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), proknjizeno ? 2 : 0);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), proknjizeno ? 1 : 0);
    }

    // Print, "Štam&pa", PDF from the report window: the costing's number,
    // each line with its article code under the code mask, its name and
    // value, the selling total, and the supplier invoice's total and input
    // VAT from the header.
    void printedToPdfShowsTheCosting()
    {
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        // The three VAT amounts differ so that a forgotten one would show: 93.79 + 1.25 + 2 =
        // 97.04, the input VAT expected on the printout.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Iznos = 540.41, IznosPDV = 93.79, IznosPDV2 = 1.25, IznosPDV3 = 2")}));
        auto& k = app::konfiguracija();
        const app::Konfiguracija bilo = k;
        k.MaskaArtikal = k.MaskaArtikalIz = QStringLiteral(">&&&&&&");
        // Puts the configuration back in its destructor, so the changed code mask does not reach
        // later tests even when a failed check returns early. init does not set the mask fields
        // itself.
        struct Vrati
        {
            app::Konfiguracija b;
            ~Vrati() { app::konfiguracija() = b; }
        } vrati{bilo};
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        const QString pdf = f->home.filePath(QStringLiteral("kalkulacija.pdf"));
        // The target path is queued as the answer before printing starts, since the file name is
        // asked for while the print is running.
        f->messages.answerText(pdf);
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<costing::frmKalkStampa*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // Posting is offered ticked for an unposted costing, so it is switched off here. That
            // is what makes the last check, that the costing stays unposted, meaningful.
            d->chkKnjizi[0]->setChecked(false);
            test::izlazUPdf();
            d->cmdStampa->click();
        });
        w->Navigator->doAction(RecordNavigator::Print);
        // If no file was made, the recorded messages are printed, as they are the likeliest place
        // to find the reason.
        QVERIFY2(QFile::exists(pdf), qPrintable(f->messages.texts().join(u'|')));
        const QString sve = test::tekstPdf(pdf);
        QVERIFY2(sve.contains(QStringLiteral("K-1")), qPrintable(sve));
        // 5 × 130.68 and 3 × 13.91, their sum the costing's selling value.
        QVERIFY2(test::imaRed(sve, QStringLiteral("Kafa"), QStringLiteral("653,40")), qPrintable(sve));
        QVERIFY2(test::imaRed(sve, QStringLiteral("Sok"), QStringLiteral("41,73")), qPrintable(sve));
        // 653,40 + 41,73 = 695,13.
        QVERIFY2(sve.contains(QStringLiteral("695,13")), qPrintable(sve));
        QVERIFY2(test::imaRed(sve, QStringLiteral("000100"), QStringLiteral("Kafa")), qPrintable(sve));
        QVERIFY2(test::imaRed(sve, QStringLiteral("000200"), QStringLiteral("Sok")), qPrintable(sve));
        // The mask is made of & signs. One of them in the text would mean that the mask was
        // printed in place of the code it should format.
        QVERIFY2(!sve.contains(u'&'), qPrintable(sve));
        QVERIFY2(test::imaRed(sve, QStringLiteral("Iznos fakture:"), QStringLiteral("540,41")), qPrintable(sve));
        QVERIFY2(test::imaRed(sve, QStringLiteral("Ulazni PDV:"), QStringLiteral("97,04")), qPrintable(sve));
        // Printing alone posts nothing.
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 0);
    }

    // "Knjiženje &dokumenta" is offered ticked only for an unposted costing,
    // and only to a user with the right to add; ticked, printing posts
    // without asking.
    void postingBoxOfThePrintDialog_data()
    {
        QTest::addColumn<bool>("knjizeno");
        QTest::addColumn<bool>("nivo2");
        QTest::addColumn<bool>("otkaceno");
        QTest::addColumn<bool>("omoguceno");
        // The last two columns are what the box must show on opening. Whether it is enabled
        // follows from the user's level alone; whether it is ticked also needs the costing to be
        // unposted.
        QTest::newRow("unposted, level 2") << false << true << true << true;
        QTest::newRow("posted, level 2") << true << true << false << true;
        QTest::newRow("unposted, level 1") << false << false << false << false;
        QTest::newRow("posted, level 1") << true << false << false << false;
    }
    void postingBoxOfThePrintDialog()
    {
        QFETCH(bool, knjizeno);
        QFETCH(bool, nivo2);
        QFETCH(bool, otkaceno);
        QFETCH(bool, omoguceno);
        if (knjizeno)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1")}));
        // Both changes are needed: the superuser right given by init is withdrawn, and the check
        // then grants levels up to 1 and refuses level 2. init restores both for the next test.
        if (!nivo2) {
            app::prava().PravoSuperuser = false;
            app::postaviProveruPrava([](const QString&, int nivo) { return nivo <= 1; });
        }
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        bool vidjen = false, bioOtkacen = false, bioOmogucen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<costing::frmKalkStampa*>(QApplication::activeModalWidget());
            if (!d)
                return;
            vidjen = true;
            QCOMPARE(d->chkKnjizi[0]->text(), QStringLiteral("Knjiženje &dokumenta"));
            // The opening state is noted before the box is ticked below and compared after the
            // dialog has closed.
            bioOtkacen = d->chkKnjizi[0]->isChecked();
            bioOmogucen = d->chkKnjizi[0]->isEnabled();
            // The user ticks it where he may; the document itself is not printed.
            if (d->chkKnjizi[0]->isEnabled())
                d->chkKnjizi[0]->setChecked(true);
            d->chkKnjizi[3]->setChecked(false);
            d->cmdStampa->click();
        });
        w->Navigator->doAction(RecordNavigator::Print);
        QVERIFY(vidjen);
        QCOMPARE(bioOtkacen, otkaceno);
        QCOMPARE(bioOmogucen, omoguceno);
        QVERIFY2(!f->messages.texts().contains(QStringLiteral("Knjiženje kalkulacije")),
                 qPrintable(f->messages.texts().join(u'|')));
        // Posted to goods exactly when the box could be ticked.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), omoguceno ? 2 : 0);
        // The posted costing at level 1 separates the two checks: its mark stays 1 from the UPDATE
        // above, yet no goods lines exist because nothing was posted now.
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(),
                 omoguceno || knjizeno ? 1 : 0);
    }

    void f9RecapitulationOnlyWhileBrowsing()
    {
        QStringList naslovi;
        // Replaces the display of the recapitulation with a collector of titles, so no window
        // opens and the calls can be counted.
        costing::postaviPrikazRekapitulacije(
            [&naslovi](const QString& naslov, const QList<costing::RedRekapitulacije>&) { naslovi << naslov; });
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        auto* f9 = w->findChild<QShortcut*>(QStringLiteral("scF9"));
        QVERIFY(f9);
        // The signal is emitted directly, which needs no keyboard focus and also bypasses the
        // shortcut's enabled state. The refusal while editing must therefore come from the
        // connected code.
        emit f9->activated();
        QCOMPARE(naslovi, QStringList{QStringLiteral("Rekapitulacija kalkulacije broj K-1")});
        w->Navigator->doAction(RecordNavigator::Edit);
        emit f9->activated();
        // Still one title: the second F9, sent in edit mode, was ignored.
        QCOMPARE(naslovi.size(), 1);
        // The collector refers to the local list naslovi, so it is taken out before that list goes
        // out of scope.
        costing::postaviPrikazRekapitulacije({});
    }

    void closingWhileEditingAsks()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        w->Navigator->doAction(RecordNavigator::Edit);
        QVERIFY(w->Navigator->formMode() != int(RecordNavigator::BrowseMode));
        // No keeps the window open: close() returns false and the editing goes on.
        f->messages.answer(MsgNo);
        QVERIFY(!w->close());
        QCOMPARE(f->messages.last().text, QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak "
                                                         "da izadjete iz ove maske"));
        QCOMPARE(f->messages.last().style, 292);
        // Cancel ends the editing. With the messages cleared, the second close must succeed
        // without asking anything.
        w->Navigator->doAction(RecordNavigator::Cancel);
        f->messages.clear();
        QVERIFY(w->close());
        QVERIFY(f->messages.shown().isEmpty());
    }

    void dependentCostsSpreadByTheirPercentage_data()
    {
        QTest::addColumn<bool>("upis");
        QTest::newRow("written") << true;
        QTest::newRow("cancelled") << false;
    }
    void dependentCostsSpreadByTheirPercentage()
    {
        QFETCH(bool, upis);
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        // The lines as the editor leaves them once typed.
        QVERIFY(w->cKalk->UpdateAll(true));
        // Read after UpdateAll, which may itself change the stored prices, so the comparison in
        // the cancelled case sees only the effect of the dialog.
        const QString pre = f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NabCena")).toString();
        // ZavisniTroskovi opens a modal dialog and returns once it is closed, so the entry is made
        // by a timer that fires inside it.
        QTimer::singleShot(0, [upis] {
            auto* d = qobject_cast<costing::frmKalkMPUvoz*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // 24 of transport, the template's sixth row.
            d->grid->setCurrentRow(5);
            // The amount is written through the grid's view model, at row index 5 and column 2, so
            // it passes through the dialog's own handling of an edited cell.
            QAbstractItemModel* m = d->grid->viewModel();
            QVERIFY(m->setData(m->index(5, 2), 24.0, Qt::EditRole));
            d->findChild<QPushButton*>(upis ? "cmdOk" : "cmdCancel")->click();
        });
        w->ZavisniTroskovi();
        if (upis) {
            // One percentage of the invoice value on every line's purchase price.
            const double z1 = f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("ZavTrosak")).toDouble();
            const double z2 = f->iznos(QStringLiteral("KalkMP"), 1, 2, QStringLiteral("ZavTrosak")).toDouble();
            // Needed because the ratio below would also hold for two zeros, that is, when no cost
            // had been spread at all.
            QVERIFY(z1 > 0);
            // One percentage on both lines makes the costs proportional to the purchase prices, so
            // the first line gets nine times the cost of the second. The tolerance allows for the
            // conversion to floating point.
            QVERIFY2(qAbs(z1 - 9 * z2) < 0.001, qPrintable(QStringLiteral("%1 %2").arg(z1).arg(z2)));
            // The invoice value and the transport.
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkZtr WHERE Broj = 1 AND Promena = 105")).toInt(), 2);
        } else {
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NabCena")).toString(), pre);
        }
        // The grid must still have its model after the dialog, whether the costs were written or
        // cancelled.
        QVERIFY(w->grdStavke->model());
    }
};

// The test class is declared in a source file and not in a header, so the moc output for its
// Q_OBJECT has to be included below.
VRK_TEST_MAIN(TstFrmKalkMpKnjizenje)
#include "tst_frmkalkmpknjizenje.moc"
