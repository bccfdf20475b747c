// The lines of a goods document posted by another workstation while they
// were open, headless on both databases, driven by keys and mouse: under
// Zabrana a change, an addition and a deletion are refused with the reason,
// nothing of the document changes and the window shows the posted lines
// again, closed; where the lock lets them change, the change is written and
// the window says that the postings now differ.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "goods/documents/frmRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmRobno;

// Each test starts from document 1 ("U-1") with two lines of quantities 2 and 1, built anew for
// each database. Rights, options and the status panel are process-wide, so init() sets them and
// cleanup() puts them back; a test that changes them needs no undoing of its own. Results are read
// from the table as well as from the window, so a grid that only looks right does not pass.
class TstRobnoKnjizeneStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // Registered by address in app::statusPanel() by init() and taken out again by cleanup(). As a
    // member it outlives every window a test opens.
    test::StatusPanelZaTest m_status;

    // Looked up anew for each key, since a key can move the focus. With no focused widget the
    // active window takes the key; with neither, the result is null, so the tests wait for the
    // window to become active first.
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    // Handling one event can queue others, hence several passes. It does not wait for time to
    // pass; where that matters the tests add QTest::qWait.
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void kucajTipke(const QString& tekst)
    {
        // One character at a time: the first may open the cell's editor, which then holds the
        // focus and must get the rest.
        for (QChar c : tekst) {
            QTest::keyClicks(fokus(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void tipka(Qt::Key k)
    {
        QTest::keyClick(fokus(), k);
        obradi();
    }
    // Clicks a cell as the mouse would. False means the cell has no rectangle, as with a hidden
    // column or a row out of range; true means only that the click was sent. The row equal to
    // rowCount() is the empty new line.
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        // Scrolled to first, because visualRect() is in viewport coordinates and a cell out of
        // sight would put the click outside the viewport.
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        obradi();
        return true;
    }
    // The stored quantity of a line of document 1, read from the table and not from the grid. It
    // comes as text so that it compares directly with what was typed.
    QString ulaz(int redBroj)
    {
        return QString::number(
            MojModul::NzBroj(f->con().scalar(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1 AND RedBroj = ?"),
                                             {redBroj})));
    }

private slots:
    // Global rows: each test below runs once for each dialect, and init() fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // Noted before the fixture is dropped, as both macros below leave the function. Only
            // PostgreSQL with no server configured is skipped; a failed preparation in any other
            // case fails the test.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QSqlQuery probe;
        // The select succeeds only where the column exists, which decides whether it is added
        // below. The query is then reset, so that no open statement stands on the table when it is
        // altered.
        const bool imaKnjizeno = f->con().select(probe, QStringLiteral("SELECT Knjizeno FROM Robno"));
        probe = QSqlQuery();
        // Item 4 is on no line of the document, so the addition test can enter it as a new one.
        // Its prices are 0, so the selling price has to be typed.
        QStringList sql{test::PostingFixture::vrsta(101, 'U', 1),
                        QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                       "FakCena) VALUES (4, '4', 'Artikal 4', 0, 'P1', 0, 0, 0)"),
                        QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                       "Iznos, IznosPDV) VALUES (1, 1, 101, '01', 'U-1', '2024-03-05', '0000', 0, 0)"),
                        QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                       "ProdCena, NabCena) VALUES (1, 1, '01', 1, 2, 0, 10, 10, 10)"),
                        QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                       "ProdCena, NabCena) VALUES (1, 2, '01', 2, 1, 0, 5, 5, 5)")};
        // Put in front, so the column exists before the header is inserted. That insert does not
        // name Knjizeno, and the default 0 leaves the document not posted.
        if (!imaKnjizeno)
            sql.prepend(QStringLiteral("ALTER TABLE Robno ADD Knjizeno SMALLINT DEFAULT 0"));
        QVERIFY(f->izvrsi(sql));
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zabrana = false;
        app::opcije().PdvAktivan = true;
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
    }
    void cleanup()
    {
        // The tests never delete their windows, and a failed check returns early, so they are
        // collected here. They go before the fixture, whose connection their recordsets use.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        // The shared item object keeps hold of the database's connection, so it is released before
        // the fixture goes.
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        app::opcije().Zabrana = false;
        app::statusPanel() = nullptr;
        f.reset();
    }

    // Refusal is expected only with Zabrana on and a user who is not a superuser. The loop gives
    // four rows and the two single ones make six; the last shows the superuser exempt from the
    // lock.
    void linesOfADocumentPostedMeanwhile_data()
    {
        QTest::addColumn<QString>("akcija");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("odbijeno");
        for (const char* a : {"izmena", "brisanje"}) {
            QTest::addRow("%s, Zabrana", a) << QString::fromLatin1(a) << true << false << true;
            QTest::addRow("%s, bez Zabrane", a) << QString::fromLatin1(a) << false << false << false;
        }
        QTest::newRow("dodavanje, Zabrana") << QStringLiteral("dodavanje") << true << false << true;
        QTest::newRow("izmena, Zabrana, superuser") << QStringLiteral("izmena") << true << true << false;
    }

    void linesOfADocumentPostedMeanwhile()
    {
        QFETCH(QString, akcija);
        QFETCH(bool, zabrana);
        QFETCH(bool, superuser);
        QFETCH(bool, odbijeno);
        test::ScriptedMessageService poruke;

        auto* w = new frmRobno;
        qint16 promena = 101;
        qint32 tip = 0, protokol = 1;
        QString broj;
        QVERIFY(w->Prikaz(promena, tip, broj, protokol));
        w->show();
        w->activateWindow();
        // Keys are sent to the focused widget, which exists only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The lines opened while the document is not posted: open to the user.
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton);
        obradi();
        DataGrid* g = w->grdStavke;
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The starting point: the grid is open for everything, so a refusal found later comes from
        // the posting in between and not from rights missing at the start.
        QVERIFY(g->allowAddNew() && g->allowUpdate() && g->allowDelete());
        QCOMPARE(g->rowCount(), 2);

        // Another workstation posts it meanwhile, on its own connection.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Knjizeno = 1 WHERE Protokol = 1")}));
        // Set only now, after the lines are open. Set earlier, they could affect how the grid is
        // opened, and the test is about a write from a grid already open.
        app::opcije().Zabrana = zabrana;
        app::prava().PravoSuperuser = superuser;

        if (akcija == QLatin1String("izmena")) {
            QVERIFY(klikCelije(g, 0, w->iKolKolicina));
            kucajTipke(QStringLiteral("5"));
            tipka(Qt::Key_Return);
            // Going to another line ends the work on the changed one, so a change still pending is
            // put to the table.
            QVERIFY(klikCelije(g, 1, w->iKolKolicina));
        } else if (akcija == QLatin1String("dodavanje")) {
            // The two stored lines are rows 0 and 1, so the new one is row 2. The number is kept,
            // as the count may change once the line is typed.
            const int nova = g->rowCount();
            QVERIFY(klikCelije(g, nova, 0));
            kucajTipke(QStringLiteral("4"));
            tipka(Qt::Key_Tab);
            kucajTipke(QStringLiteral("4"));
            tipka(Qt::Key_Return);
            // A whole line, its selling price too: what the window's own
            // checks refuse never reaches the table's.
            QVERIFY(klikCelije(g, nova, w->iKolProdCena));
            kucajTipke(QStringLiteral("3"));
            tipka(Qt::Key_Return);
            QVERIFY(klikCelije(g, 0, w->iKolKolicina));
        } else {
            QVERIFY(klikCelije(g, 1, 1));
            // Inside an open editor Delete would erase text and not the line, so the editor is
            // closed first and the view must have the focus.
            if (g->isEditing())
                tipka(Qt::Key_Escape);
            QVERIFY(g->view()->hasFocus());
            tipka(Qt::Key_Delete);
        }
        QTest::qWait(20);
        obradi();

        const QString tekst = poruke.texts().join(QStringLiteral(" / "));
        const int linije = f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1"));
        if (odbijeno) {
            // The list must hold the whole message, not a part of it. Its text comes from the same
            // function the program has for it, so a change of wording needs no change here.
            QVERIFY2(poruke.texts().contains(db::StavkeKnjizenog::zakljucano(QStringLiteral("Dokument"), QStringLiteral("U-1"))),
                     qPrintable(tekst));
            QCOMPARE(linije, 2);
            // Still the quantities from init(): neither the 5 typed nor the deletion reached the
            // table.
            QCOMPARE(ulaz(1), QStringLiteral("2"));
            QCOMPARE(ulaz(2), QStringLiteral("1"));
            QCOMPARE(g->rowCount(), 2);
            QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
        } else {
            QVERIFY2(tekst.contains(QStringLiteral("Dokument U-1 je proknjižen")) && tekst.contains(QStringLiteral("razlikuju")),
                     qPrintable(tekst));
            // The rows that are let through are changes and a deletion, never an addition, so the
            // other branch is the deletion: two lines less one.
            if (akcija == QLatin1String("izmena"))
                QCOMPARE(ulaz(1), QStringLiteral("5"));
            else
                QCOMPARE(linije, 1);
        }
    }

    // The only document of its list posted, then deleted from the navigator
    // by the mouse: its lines, their totals and what the status line said
    // of it go with it, and "Knjiži" is not offered with nothing to post.
    void deletedLastDocumentLeavesNothingOfIt()
    {
        test::ScriptedMessageService poruke;
        auto* w = new frmRobno;
        qint16 promena = 101;
        qint32 tip = 0, protokol = 1;
        QString broj;
        QVERIFY(w->Prikaz(promena, tip, broj, protokol));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->rs0->recordCount(), 1);
        // The footers of all columns joined; the result is empty only when no column shows a
        // total.
        const auto podnozja = [w] {
            QString t;
            for (int i = 0; i < w->grdStavke->columnCount(); ++i)
                t += w->grdStavke->column(i)->footerText();
            return t;
        };
        // Its lines opened and closed, which takes them into the stock, then
        // "Knjiži".
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isEnabled());
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(stavke, Qt::LeftButton);
            obradi();
        }
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        obradi();
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
        QCOMPARE(m_status.text(), QStringLiteral("Dokument U-1 je proknjižen."));
        QCOMPARE(w->grdStavke->rowCount(), 2);
        // Checked before the deletion, since empty footers afterwards prove something only if
        // there were totals to clear.
        QVERIFY(!podnozja().isEmpty());

        // Answers are queued before the click, because the questions come up while it is being
        // handled, and they are used in this order.
        poruke.answer(6);   // Brisanje
        poruke.answer(6);   // sure about an input
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton);
        obradi();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = 1")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")), 0);
        QCOMPARE(w->rs0->recordCount(), 0);
        QCOMPARE(w->grdStavke->rowCount(), 0);
        QCOMPARE(podnozja(), QString());
        QVERIFY2(m_status.text().isEmpty(), qPrintable(m_status.text()));
        QVERIFY(!w->cmdKnjizi->isEnabled());
    }

    // The word that a posted document's lines now differ from its postings
    // stands until the document is posted again: after "Knjiži" the status
    // says it is posted, and a later change of its lines is told again.
    // Another document shown (its storno) is not spoken of so.
    void postedAgainTheDifferenceIsNoLongerSaid()
    {
        test::ScriptedMessageService poruke;
        // Posted before the window opens. The lines can still be changed, as init() leaves Zabrana
        // off and the user a superuser.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Knjizeno = 1 WHERE Protokol = 1")}));
        auto* w = new frmRobno;
        qint16 promena = 101;
        qint32 tip = 0, protokol = 1;
        QString broj;
        QVERIFY(w->Prikaz(promena, tip, broj, protokol));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke);
        DataGrid* g = w->grdStavke;
        const QString razlika = QStringLiteral("Dokument U-1 je proknjižen, a njegove stavke su sada izmenjene");
        // One full round: open the lines, change the first quantity, check it in the table, close
        // the lines. A failed check in here leaves only the lambda, so each caller tests
        // currentTestFailed() before going on.
        const auto promeni = [&](const QString& kolicina) {
            QVERIFY(stavke->isEnabled());
            QTest::mouseClick(stavke, Qt::LeftButton);
            obradi();
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QVERIFY(klikCelije(g, 0, w->iKolKolicina));
            kucajTipke(kolicina);
            tipka(Qt::Key_Return);
            QVERIFY(klikCelije(g, 1, w->iKolKolicina));
            QTest::qWait(20);
            obradi();
            QCOMPARE(ulaz(1), kolicina);
            // Out of the lines, where "Knjiži" is open.
            QTest::mouseClick(stavke, Qt::LeftButton);
            obradi();
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        };
        // Counts over the whole test, as the messages are not cleared in between: 1 after the
        // first change, 2 after the second.
        const auto javljeno = [&] {
            int n = 0;
            for (const QString& t : poruke.texts())
                n += t.startsWith(razlika) ? 1 : 0;
            return n;
        };

        promeni(QStringLiteral("5"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_status.text().startsWith(razlika), qPrintable(m_status.text()));
        QCOMPARE(javljeno(), 1);

        QVERIFY(w->cmdKnjizi->isVisible() && w->cmdKnjizi->isEnabled());
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        obradi();
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
        QCOMPARE(m_status.text(), QStringLiteral("Dokument U-1 je proknjižen."));

        // Changed again after the posting: said again, box and status.
        promeni(QStringLiteral("7"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_status.text().startsWith(razlika), qPrintable(m_status.text()));
        QCOMPARE(javljeno(), 2);

        // Posted again, then reversed from the navigator and the storno
        // opened: the status line no longer speaks of the original.
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        obradi();
        QCOMPARE(m_status.text(), QStringLiteral("Dokument U-1 je proknjižen."));
        // The same button as in the deletion test, where the first answer was 6; here 7 chooses
        // the storno, and the second answer opens the new document.
        poruke.answer(7);   // Storno
        poruke.answer(6);   // open it
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton);
        obradi();
        QCOMPARE(poruke.last().text, QStringLiteral("Kreiran Storno dokument U-1st, Da otvorim novi dokument"));
        // The storno's number is the original's with "st" added, so the header has moved on to the
        // new document.
        QCOMPARE(w->txtZagl[0]->text().trimmed(), QStringLiteral("U-1st"));
        QVERIFY2(m_status.text().isEmpty(), qPrintable(m_status.text()));
    }
};

// The Q_OBJECT class is declared in this source and not in a header, so its generated moc code is
// included below.
VRK_TEST_MAIN(TstRobnoKnjizeneStavke)
#include "tst_robnoknjizenestavke.moc"
