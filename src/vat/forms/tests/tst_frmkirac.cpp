// The book of issued invoices, headless: captions and the preset period,
// filters and the rate view, the VAT lock on deleting, rights, renumbering
// through its two questions, the totals, Esc, and a book that is missing.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Formatiranje.h"
#include "db/StrukturaBaze.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/shell/DesktopOpener.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/IzlazIzvestaja.h"
#include "testsupport/TekstPdf.h"
#include "vat/forms/PDVPrStampa.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_IRAC.h"
#include "core/registry/Motori.h"
#include "ledger/posting/Kontir.h"
#include "vat/forms/frmK_IRAC1.h"
#include "core/settings/IniVrednost.h"
#include "platform/shell/DetachedProcess.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

using namespace vrk;

// Drives the window of issued invoices through its public handlers and its grid's signals against
// a working test database, and checks the rows shown, the messages and the stored table. Each test
// starts in init, which builds a database and resets the process-wide session, options and rights.
// It then fills ira, opens the window with Otvori and a book kind, and calls a command. Questions
// asked inside a command are answered by replies queued beforehand in m_poruke. Cleanup removes
// registrations and windows before the database goes.
VRK_KNJIGA_SE_NE_SLAZE("reportToPdfWithPeriod", "Knjiga izlaznih računa, ",
                       "the fixture writes output VAT-book rows to print, without posting them");
using vat::frmK_IRAC;

namespace {

// Every text box of a rendered document, one a line, page after page.
QStringList tekstovi(const reports::Document& d)
{
    // Boxes are trimmed here, so callers can look for a whole box by its exact text without
    // minding the padding used to align amounts.
    QStringList l;
    for (const auto& strana : d.pages)
        for (const auto& s : strana.items)
            if (s.kind == reports::PageItem::Text)
                l << s.text.trimmed();
    return l;
}

} // namespace

// The message service and the database live from init to cleanup. The temporary home lasts until
// the next init replaces it.
class TstFrmKIRAC : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    // Valid only between init and cleanup, while m_db holds a database.
    ado::Connection& con() { return m_db->connection(); }

    // Every row gets an invoice amount of 10, so a total of 20 means two rows. A nonzero osnNs is
    // what brings a row into the reduced-rate view. A failed QVERIFY in here leaves only this
    // helper; the calling test goes on, already marked as failed.
    void red(int tip, int rb, const QDate& d, const QString& dok, double osnNs = 0)
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, IznosRn, OsnovicaNS) "
                                             "VALUES (?, ?, ?, ?, 10, ?)"),
                              {tip, rb, d, dok, osnNs}));
    }
    // Looked up by object name, so a box renamed in the window comes back null and the test that
    // uses it crashes.
    static QLineEdit* box(frmK_IRAC& f, const char* ime) { return f.findChild<QLineEdit*>(QLatin1String(ime)); }
    // Reads through the window's own recordset and so sees its filters. It leaves the first row
    // current, which means a test that needs another row must select it after this call.
    QStringList dokumenti(frmK_IRAC& f)
    {
        QStringList l;
        // An empty or closed book returns early, because there is no first row to move to.
        ado::Recordset* rs = f.rs0.get();
        if (!rs || !rs->isOpen() || rs->recordCount() == 0)
            return l;
        rs->moveFirst();
        while (!rs->eof()) {
            l << rs->value(QStringLiteral("Dokument")).toString();
            rs->moveNext();
        }
        rs->moveFirst();
        return l;
    }

private slots:
    // These are global data rows, so the whole class runs once for each dialect, with init and
    // cleanup around every test.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        // On Linux QStandardPaths follows these two variables, which sends data and settings
        // looked up through it to the temporary home instead of the account that runs the tests.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        // The shared state is replaced before it is filled, so nothing set by an earlier test
        // survives. The connection has to be assigned after that, or the reset would drop it.
        db::runState() = db::RunState{};
        db::runState().conBaza = &con();
        db::runState().KonekcijaBaze = m_db->spec();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2025");
        app::opcije() = app::Opcije{};
        app::prava() = app::PravaKorisnika{};
        // Tests about rights switch this off and supply their own check.
        app::prava().PravoSuperuser = true;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        // With this date the preset period starts on 1.03.2025, so rows dated earlier stay out of
        // sight unless a test clears the start date or switches PdvDatumOgranici off.
        frmK_IRAC::danas = [] { return QDate(2025, 3, 18); };
        vat::registrujForme();
    }
    void cleanup()
    {
        // Test doubles registered under these names capture locals of their test by reference, so
        // they must not remain callable after it.
        for (const char* ime : {"frmKnjiziURA", "frmTrazenje", "Partner.Trazi"})
            app::odjaviFormu(QLatin1String(ime));
        app::postaviProveruPrava({});
        shell::setDetachedRequestStarter({});
        // A print leaves its report window behind, as it does for the user.
        QList<QPointer<reports::frmIzvestaji>> izvestaji;
        // The windows are gathered first and deleted afterwards. If deleting one takes another
        // with it, its QPointer turns null and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                izvestaji << r;
        for (const QPointer<reports::frmIzvestaji>& r : izvestaji)
            delete r.data();
        // Runs pending deleteLater calls now, while the connection those objects may use still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_poruke.reset();
        // The database goes last, after the windows that hold recordsets on it.
        m_db.reset();
    }

    void captionsOfKindThree()
    {
        // Otvori and OtvoriDb set different captions: the first writes "Izlaznih Računa" with
        // capitals, the second "izlaznih računa". Both are compared exactly.
        frmK_IRAC f;
        QVERIFY(f.Otvori(3));
        QCOMPARE(f.windowTitle(), QStringLiteral("Knjiga Izlaznih Računa (I-RAČ) - za krajnju potrošnju / diskont"));
        QVERIFY(f.kolone().pdv06 && f.kolone().pdv25);
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuRac_2"))->text(), QStringLiteral("&3. Brisanje"));
        QCOMPARE(f.findChild<QAction*>(QStringLiteral("mnuRac_2"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        f.OtvoriDb();
        QCOMPARE(f.windowTitle(), QStringLiteral("Knjiga izlaznih računa (I-RAČ) - za krajnju potrošnju / diskont"));
        // All rates of a 2025 book: five customer columns, 4 + 9 + 5 amounts, Obj and the two hidden.
        QCOMPARE(f.gridKnjige()->columnCount(), 26);
        QCOMPARE(f.gridKnjige()->column(4)->caption(), QStringLiteral("PDV Broj"));
        QVERIFY(!f.gridKnjige()->column(QStringLiteral("Tip"))->isVisible());
        QVERIFY(!f.gridKnjige()->column(QStringLiteral("Protokol"))->isVisible());
        // The empty book: zero totals; only "new" acts.
        f.ZbirKnjige();
        // The expected text comes from the same formatting function as the footer, so the test
        // does not depend on how numbers are padded or separated.
        QCOMPARE(f.gridKnjige()->column(5)->footerText(), MojModul::PoravnajBroj(0, QStringLiteral("#,##0.00"), 0));
        QCOMPARE(f.gridKnjige()->column(22)->footerText(), MojModul::PoravnajBroj(0, QStringLiteral("#,##0.00"), 0));
        // Deleting, renumbering and paging would have asked or reported something had they gone
        // ahead, so an empty message list shows that they stopped at once.
        f.mnuRac_Click(2);
        f.mnuRac_Click(3);
        f.cmdPage_Click(1);
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // The rows sit on both sides of each turn. On 18 March the period starts with March, on 17
    // March still with February. On 10 January the previous month would fall outside the working
    // year, so the box stays empty. A date in a later year than the working one gives that year's
    // December.
    void presetPeriod_data()
    {
        QTest::addColumn<QDate>("danas");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("od");
        QTest::newRow("18 March") << QDate(2025, 3, 18) << "2025" << "1.03.2025";
        QTest::newRow("17 March") << QDate(2025, 3, 17) << "2025" << "1.02.2025";
        QTest::newRow("10 February") << QDate(2025, 2, 10) << "2025" << "1.01.2025";
        QTest::newRow("20 January") << QDate(2025, 1, 20) << "2025" << "1.01.2025";
        QTest::newRow("10 January") << QDate(2025, 1, 10) << "2025" << "";
        QTest::newRow("other year") << QDate(2026, 5, 3) << "2025" << "1.12.2025";
    }
    void presetPeriod()
    {
        QFETCH(QDate, danas);
        QFETCH(QString, godina);
        QFETCH(QString, od);
        // Captured by value, since the function object outlives this test and stays in place until
        // the next init sets its own.
        frmK_IRAC::danas = [danas] { return danas; };
        app::appState().Godina = godina;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(box(f, "txtDatum_0")->text(), od);
        // The end date has no preset in any of the cases.
        QCOMPARE(box(f, "txtDatum_1")->text(), QString());
    }

    void filtersAndRateView()
    {
        // Only B has a reduced-rate base and D is of kind 2, so each filter below leaves a
        // different list.
        red(1, 1, QDate(2025, 3, 10), "A");
        red(1, 2, QDate(2025, 3, 20), "B", 10);
        red(1, 3, QDate(2025, 4, 2), "C");
        red(2, 1, QDate(2025, 3, 5), "D");
        frmK_IRAC::danas = [] { return QDate(2026, 1, 1); };
        // The first list must hold rows from March and April, so no preset start date may cut them
        // off.
        app::opcije().PdvDatumOgranici = false;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(dokumenti(f), (QStringList{"A", "B", "C"}));
        // Validation rewrites 31.3.2025 with a two-digit month and reads the book again, which
        // drops C of 2 April. D stays out throughout because of its kind.
        box(f, "txtDatum_1")->setText(QStringLiteral("31.3.2025"));
        f.txtDatum_Validate(1);
        QCOMPARE(box(f, "txtDatum_1")->text(), QStringLiteral("31.03.2025"));
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // Text that is not a date is emptied and then sets no limit.
        box(f, "txtDatum_0")->setText(QStringLiteral("nije datum"));
        f.txtDatum_Validate(0);
        QCOMPARE(box(f, "txtDatum_0")->text(), QString());
        // Choosing the rate view ticks the filter box by itself, and going back to view 0 below
        // clears it.
        f.optKnjiga_Click(2);
        auto* chk = f.findChild<QCheckBox*>(QStringLiteral("chkFilterStope"));
        QVERIFY(chk->isChecked());
        QCOMPARE(dokumenti(f), QStringList{"B"});
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" - niža stopa")));
        // The reduced rate's view: its five columns and the 15% ones.
        QVERIFY(f.gridKnjige()->column(QStringLiteral("OsnObvezNS")));
        // A column missing from the current view is looked up as null, which is how the switch of
        // columns is checked.
        QVERIFY(!f.gridKnjige()->column(QStringLiteral("OsnObvez")));
        f.optKnjiga_Click(0);
        QVERIFY(!chk->isChecked());
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // None of these rows passes the second filter, and the two menu entries exclude each
        // other.
        f.mnuFilt_Click(1);
        QCOMPARE(dokumenti(f), QStringList());
        QVERIFY(f.mnuFilt(1)->isChecked() && !f.mnuFilt(0)->isChecked());
    }

    void lockRefusesDeletingEarlierRows()
    {
        // A lies before the lock date of 31 March and B exactly on it, which tests the boundary: a
        // date before the lock is refused, the lock date itself is still free.
        red(1, 1, QDate(2025, 3, 15), "A");
        red(1, 2, QDate(2025, 3, 31), "B");
        QVERIFY(db::createTableIfMissing(con(), db::StrukturaBaze::periodTable()));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) "
                                             "VALUES (2025, ?, ?, ?)"),
                              {QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 3, 31)}));
        // With locking on, Otvori takes the lock date from the Period row of the working year into
        // the options, as the next check shows.
        app::opcije().Zakljucaj = true;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 3, 31));
        box(f, "txtDatum_0")->clear();
        f.OtvoriDb();
        f.gridKnjige()->setCurrentRow(0);
        f.mnuRac_Click(2);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Nije dozvoljeno brisanje dokumenta za datume pre 31.03.2025"));
        f.gridKnjige()->setCurrentRow(0);
        // The grid can delete without going through the menu, so that path has to be refused too.
        // It reports on its own, hence two messages in all.
        QVERIFY(!f.gridKnjige()->deleteCurrentRow());
        QCOMPARE(m_poruke->shown().size(), 2);
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // Needed because dokumenti has just moved back to the first row.
        f.gridKnjige()->setCurrentRow(1);
        // The reply is queued before the command, because the question is asked and answered
        // inside the call.
        m_poruke->answer(MsgYes);
        f.mnuRac_Click(2);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige"));
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(), 1);
    }

    // A row the book posted takes its posting out of the ledger when it is
    // deleted, after a question that says so; the grid's own deletion too.
    void deletingPostedRow()
    {
        // Deleting a posting needs this engine under its registered name. The guard takes it out
        // even when a failed check leaves the test early, as cleanup does not do it.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        const auto odjavi = qScopeGuard([] { app::odjaviMotor(app::Kontir::ime()); });
        red(1, 1, QDate(2025, 3, 15), "A");
        red(1, 2, QDate(2025, 3, 20), "B");
        // Adding Record makes Protokol different for every invoice. The ledger lines inserted
        // below copy it, so each invoice can be tied to its own line although both share one
        // order.
        QVERIFY(con().execute("UPDATE ira SET Nalog = '250331', Protokol = 950000000 + Record"));
        QVERIFY(con().execute("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga) VALUES ('250331', 25, ?)",
                              {QDate(2025, 3, 31)}));
        QVERIFY(con().execute("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                              "SELECT '250331', Record, '2210', IznosRn, 0, Protokol FROM ira"));
        const auto stavke = [this] { return con().scalar("SELECT COUNT(*) FROM Promet").toInt(); };
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        box(f, "txtDatum_0")->clear();
        f.OtvoriDb();
        // The deletion is started by its shortcut here, and Qt delivers shortcuts to the active
        // window, so the window must be shown, exposed and activated first.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        f.gridKnjige()->setCurrentRow(0);
        m_poruke->answer(MsgYes);
        QTest::keyClick(f.gridKnjige(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige\nRačun je proknjižen (nalog 250331): "
                                                       "briše se i njegovo knjiženje."));
        QCOMPARE(dokumenti(f), QStringList{"B"});
        // One of the two ledger lines remains, so the deletion took the line of A and not the
        // whole order.
        QCOMPARE(stavke(), 1);
        f.gridKnjige()->setCurrentRow(0);
        m_poruke->answer(MsgYes);
        // The result is false although the row disappears, as the counts below prove: the book
        // carries out the deletion itself and stops the grid's own.
        QVERIFY(!f.gridKnjige()->deleteCurrentRow());
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige izlaznih računa\nRačun je proknjižen "
                                                       "(nalog 250331): briše se i njegovo knjiženje."));
        QCOMPARE(con().scalar("SELECT COUNT(*) FROM ira").toInt(), 0);
        QCOMPARE(stavke(), 0);
        // No error report may have appeared along the way, even one followed by a correct final
        // state.
        QCOMPARE(m_poruke->titles().count(QStringLiteral("Izvestaj o gresci")), 0);
    }

    void withoutLevelFourNoDeleting()
    {
        app::prava().PravoSuperuser = false;
        // Grants DUDEdoror up to level 3 and nothing else. Deleting is therefore disabled, while
        // renumbering, which is mnuRac 3, stays enabled.
        app::postaviProveruPrava([](const QString& k, int nivo) { return k == QLatin1String("DUDEdoror") && nivo < 4; });
        red(1, 1, QDate(2025, 3, 15), "A");
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QVERIFY(!f.gridKnjige()->allowDelete());
        QVERIFY(!f.mnuRac(2)->isEnabled());
        QVERIFY(f.mnuRac(3)->isEnabled());
        // Called directly, past the disabled menu entry, to prove that the handler refuses by
        // itself.
        f.mnuRac_Click(2);
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(), 1);
    }

    void renumberingAsksTwice()
    {
        // Two invoices share a day and one is earlier, with numbers that do not start at 1, so
        // renumbering has something to change.
        red(1, 7, QDate(2025, 1, 5), "10");
        red(1, 8, QDate(2025, 1, 5), "9");
        red(1, 9, QDate(2025, 1, 3), "2");
        // Without this the preset start of 1.03.2025 would hide these January rows.
        app::opcije().PdvDatumOgranici = false;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        m_poruke->answer(MsgYes);
        m_poruke->answer(MsgNo);
        f.mnuRac_Click(3);
        QCOMPARE(m_poruke->shown().size(), 2);
        // Yes followed by No must change nothing, so the invoice keeps number 9.
        QCOMPARE(con().scalar(QStringLiteral("SELECT RedBroj FROM ira WHERE Dokument = '2'")).toInt(), 9);
        m_poruke->answer(MsgYes);
        m_poruke->answer(MsgYes);
        f.mnuRac_Click(3);
        // The invoice of 3 January becomes 1. Of the two on 5 January, 9 ends as 3 and 10 comes
        // before it, so the order within a day is not the numeric order of the documents.
        QCOMPARE(con().scalar(QStringLiteral("SELECT RedBroj FROM ira WHERE Dokument = '2'")).toInt(), 1);
        QCOMPARE(con().scalar(QStringLiteral("SELECT RedBroj FROM ira WHERE Dokument = '9'")).toInt(), 3);
        // The window must end up with an open recordset again after the numbers have been
        // rewritten.
        QVERIFY(f.rs0->isOpen());
        // With MDobro set the command returns without asking. The old messages are cleared first
        // so that the empty list proves it.
        app::opcije().MDobro = true;
        m_poruke->clear();
        f.mnuRac_Click(3);
        QVERIFY(m_poruke->shown().isEmpty());
    }

    void escCancelsEditThenCloses()
    {
        red(1, 1, QDate(2025, 3, 15), "A");
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        f.show();
        f.gridKnjige()->setCurrentRow(0);
        f.gridKnjige()->setCurrentColumn(2);
        f.gridKnjige()->editCurrentCell();
        QVERIFY(f.gridKnjige()->isEditing());
        // The same command has two effects: with a cell being edited it drops the edit and keeps
        // the window, and with no edit open it closes the window.
        f.cmdCancel_Click();
        QVERIFY(f.isVisible());
        f.cmdCancel_Click();
        QVERIFY(!f.isVisible());
    }

    void missingBookIsMadeAndWindowCloses()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira")));
        frmK_IRAC f;
        // Opening fails even though the missing table is created on the way. The caller is told
        // that there is no book, and an empty one is left behind.
        QVERIFY(!f.Otvori(1));
        QCOMPARE(m_poruke->last().text,
                 QStringLiteral("Tabela za unos knjige ulaznih računa ne postoji u bazi podataka"));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("ira"), &con()));
    }

    // "&4. Izveštaj" of a 2025 book: the report with the 15% columns, its
    // period line and the row's amounts, written to PDF from the output
    // dialog.
    void reportToPdfWithPeriod()
    {
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        // The amounts belong together: a base of 100 plus 15 of tax makes the 115 of the invoice,
        // all in the 15% columns, so every other column must print zero.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, Naziv, IznosRn, OsnovicaSS, "
                                             "OsnObvezSS, PorObvezSS) VALUES (1, 1, ?, 'F-77', 'Kupac Alfa', 115, 100, "
                                             "100, 15)"),
                              {QDate(2025, 3, 12)}));
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(box(f, "txtDatum_0")->text(), QStringLiteral("1.03.2025"));
        // The end date is only typed, without txtDatum_Validate, so the command has to pick it up
        // from the box for the period line.
        box(f, "txtDatum_1")->setText(QStringLiteral("31.03.2025"));
        const QString pdf = m_home->filePath(QStringLiteral("ira.pdf"));
        // The file name and the PDF output are both arranged before the command, since its dialogs
        // are answered while it runs.
        m_poruke->answerText(pdf);
        test::izlazUPdf();
        f.cmdAkcija_Click(3);
        // On failure the messages shown are printed, which tells why no file was written.
        QVERIFY2(QFile::exists(pdf), qPrintable(m_poruke->texts().join(u'|')));
        const QString t = test::tekstPdf(pdf);
        QVERIFY2(t.contains(QStringLiteral("KNJIGA IZDATIH (IZLAZNIH) RAČUNA")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("period: 1.03.2025 - 31.03.2025")), qPrintable(t));
        // The row with every column on the page, the 15% group last.
        static const QRegularExpression red(
            QStringLiteral("Kupac Alfa +115,00( +0,00){12} +100,00 +100,00 +15,00 +0,00 +0,00\\s*$"),
            QRegularExpression::MultilineOption);
        // The pattern counts 1 + 12 + 5 = 18 amounts, the same 4 + 9 + 5 that the grid has. An
        // amount in a wrong column changes the run of zeros and breaks the match.
        QVERIFY2(red.match(t).hasMatch() && t.contains(QStringLiteral("F-77")), qPrintable(t));
        // The footer's totals too.
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Ukupno: +115,00( +0,00){12} +100,00 +100,00 +15,00"))),
                 qPrintable(t));
    }

    // "&3. Štampa" of the reduced rate's view: the title, the kind with its
    // suffix, the period, the rows shown and the footer row of the totals.
    void bookPrintoutWithFooterAndSuffix()
    {
        // A has no reduced-rate base and must be missing from the printout. B and C give a base
        // total of 42,5 that no single row could produce.
        red(1, 1, QDate(2025, 3, 10), "A");
        red(1, 2, QDate(2025, 3, 20), "B", 40);
        red(1, 3, QDate(2025, 3, 21), "C", 2.5);
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        f.optKnjiga_Click(2);
        QCOMPARE(dokumenti(f), (QStringList{"B", "C"}));
        // The command returns no window, so the report is found as the one top-level window that
        // was not in this list.
        const auto prije = QApplication::topLevelWidgets();
        f.cmdAkcija_Click(2);
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!prije.contains(w))
                if (auto* x = qobject_cast<reports::frmIzvestaji*>(w))
                    izv = x;
        QVERIFY(izv);
        const QStringList t = tekstovi(*izv->document());
        // The texts are copied out before the window goes, and the checks after this point need
        // nothing from it.
        delete izv;
        const QString sve = t.join(u'\n');
        QVERIFY2(t.contains(QStringLiteral("KNJIGA IZDATIH (IZLAZNIH) RAČUNA")), qPrintable(sve));
        QVERIFY2(t.contains(frmK_IRAC::NaslovKnjige(1) + QStringLiteral(" (niža stopa)")), qPrintable(sve));
        // With no end date the line stops after the dash. The trailing space is gone because
        // tekstovi trims.
        QVERIFY2(t.contains(QStringLiteral("period: 1.03.2025 -")), qPrintable(sve));
        // On a string list contains compares whole boxes, so letters inside headings do not count
        // as the document A.
        QVERIFY2(t.contains(QStringLiteral("B")) && t.contains(QStringLiteral("C")) && !t.contains(QStringLiteral("A")),
                 qPrintable(sve));
        // The footer row: 3 × 10.00 would be every row; the view shows two,
        // and the reduced base sums 40 + 2.5.
        const auto iznos = [](double v) { return MojModul::PoravnajBroj(v, QStringLiteral("#,##0.00"), 0).trimmed(); };
        QVERIFY2(t.contains(iznos(20)), qPrintable(sve));
        QVERIFY2(t.contains(iznos(42.5)), qPrintable(sve));
        // A total of 30 would mean that the hidden row was added in.
        QVERIFY2(!t.contains(iznos(30)), qPrintable(sve));
    }

    // "&5. Excel": the rows shown to a workbook titled with the window's
    // caption, opened for the user.
    void excelWorkbookTitledWithCaption()
    {
        // The workbook is a zip archive and is read with the external tool, so the test is skipped
        // where that is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        const QByteArray dom = qgetenv("HOME");
        // Keeps the exported workbook out of the real home directory. Documents is created
        // beforehand as a place to save to.
        qputenv("HOME", m_home->path().toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("Documents")));
        QList<QUrl> otvoreni;
        // Takes the place of the desktop's opener: it records the address and reports success, so
        // no spreadsheet program starts.
        shell::setDesktopOpener([&otvoreni](const QUrl& u) {
            otvoreni << u;
            return true;
        });
        red(1, 1, QDate(2025, 3, 10), "F-1001");
        red(2, 1, QDate(2025, 3, 11), "AV-2002");
        frmK_IRAC f;
        QVERIFY(f.Otvori(2));
        f.cmdAkcija_Click(4);
        // The opener and HOME are put back before the results are checked, because a failed check
        // returns at once and cleanup restores neither.
        shell::setDesktopOpener({});
        qputenv("HOME", dom);
        QCOMPARE(otvoreni.size(), 1);
        const QString put = otvoreni.first().toLocalFile();
        QVERIFY2(put.endsWith(QLatin1String(".xlsx")), qPrintable(put));
        QProcess p;
        // With -p unzip writes the sheet to standard output. The texts are searched in the sheet
        // itself, so they have to be stored inline there and not in a shared table.
        p.start(QStandardPaths::findExecutable(QStringLiteral("unzip")), {QStringLiteral("-p"), put,
                                                                           QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(p.waitForFinished());
        const QString list = QString::fromUtf8(p.readAllStandardOutput());
        // Escaped in the same way as in the XML, where a character such as an ampersand would not
        // appear as typed.
        QVERIFY2(list.contains(f.windowTitle().toHtmlEscaped()), qPrintable(list.left(2000)));
        QVERIFY(f.windowTitle().endsWith(frmK_IRAC::NaslovKnjige(2)));
        // Kind 2's rows only.
        QVERIFY(list.contains(QStringLiteral("AV-2002")));
        QVERIFY(!list.contains(QStringLiteral("F-1001")));
    }

    // The windows the book hands over to, through the registry: posting
    // with the kind, the find dialog with the window whose rows it
    // searches, the partner search; each modal where the book waits.
    void handOffsThroughTheRegistry()
    {
        // One row of kind 3, so the find dialog must see exactly one row through the window it is
        // handed.
        red(3, 1, QDate(2025, 3, 15), "A");
        struct Poziv
        {
            QString ime;
            QVariantList argumenti;
            bool modalno;
        };
        QList<Poziv> pozivi;
        // Stays at -1 when the dialog is not called, or gets something other than the book's
        // window as its first argument.
        int vidjenihRedova = -1;
        // ime is captured by value since the loop variable changes, while pozivi is captured by
        // reference and stays valid for as long as the test runs.
        for (const char* ime : {"frmKnjiziURA", "Partner.Trazi"})
            app::registrujFormu(QLatin1String(ime), [&pozivi, ime](const QVariantList& a, bool m) {
                pozivi << Poziv{QLatin1String(ime), a, m};
                return app::Ishod::ok();
            });
        app::registrujFormu(QStringLiteral("frmTrazenje"), [&](const QVariantList& a, bool m) {
            pozivi << Poziv{QStringLiteral("frmTrazenje"), a, m};
            // The find dialog reaches the rows through the window it is given.
            if (auto* w = a.isEmpty() ? nullptr : qobject_cast<frmK_IRAC*>(a.first().value<QObject*>()))
                vidjenihRedova = w->rs0 ? int(w->rs0->recordCount()) : -1;
            return app::Ishod::ok();
        });
        frmK_IRAC f;
        QVERIFY(f.Otvori(3));
        // The order of these three commands fixes the positions checked in pozivi below.
        f.mnuObr_Click(4);
        f.mnuRac_Click(10);
        f.mnuObr_Click(1);
        QCOMPARE(pozivi.size(), 3);
        QCOMPARE(pozivi[0].ime, QStringLiteral("frmKnjiziURA"));
        QCOMPARE(pozivi[0].argumenti, (QVariantList{false, 3}));
        QVERIFY(pozivi[0].modalno);
        QCOMPARE(pozivi[1].ime, QStringLiteral("frmTrazenje"));
        QVERIFY(pozivi[1].modalno);
        // The count was taken inside the call, which proves that the argument led to live rows.
        QCOMPARE(vidjenihRedova, 1);
        QCOMPARE(pozivi[2].ime, QStringLiteral("Partner.Trazi"));
        QCOMPARE(pozivi[2].argumenti, QVariantList{QString()});
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // The QR button hands the row's kind to the document program; the help
    // button explains the three views; a double-click opens the row's form
    // only with the right to change; Ctrl+F turns the grid's filter bar on
    // and off and is not passed on.
    void qrHelpDoubleClickAndFind()
    {
        red(3, 1, QDate(2025, 3, 15), "A");
        // An empty but executable script stands in for the document program, and its path goes
        // into both settings. The script does not run, since the starter set below only records
        // the arguments.
        const QString program = m_home->filePath(QStringLiteral("net/vrknet"));
        QDir().mkpath(m_home->filePath(QStringLiteral("net")));
        QFile p(program);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("#!/bin/sh\n");
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkFisk"), program);
        QList<QStringList> pokrenuti;
        shell::setDetachedRequestStarter([&pokrenuti](const shell::DetachedRequest& r) {
            pokrenuti << r.arguments;
            return true;
        });
        clsGrid::registruj();
        frmK_IRAC f;
        QVERIFY(f.Otvori(3));
        f.show();
        f.cmdAkcija_Click(1);
        // The number after the semicolon is the kind of the row, 3.
        QCOMPARE(pokrenuti, (QList<QStringList>{{"/QRCODEIRA", "/IRA;3"}}));

        auto* pomoc = f.findChild<QPushButton*>(QStringLiteral("cmdHelp"));
        QVERIFY(pomoc);
        pomoc->click();
        QCOMPARE(m_poruke->shown().size(), 1);
        QVERIFY(m_poruke->last().text.startsWith(QStringLiteral("Od 2006 uvedena niža stopa PDV-a")));
        QVERIFY(m_poruke->last().text.contains(QStringLiteral("*Izveštaj*")));

        // The row's form, modal; closed here as soon as it shows.
        const auto dvoklik = [](frmK_IRAC& w) {
            QString dokument;
            bool otvoren = false;
            // The form is modal, so the signal does not return until it closes. The zero-delay
            // timer fires inside the form's own event loop and rejects it; without that the test
            // would hang.
            QTimer::singleShot(0, &w, [&] {
                if (auto* d = qobject_cast<vat::frmK_IRAC1*>(QApplication::activeModalWidget())) {
                    otvoren = true;
                    d->reject();
                }
            });
            emit w.gridKnjige()->doubleClicked();
            // When no form opens the timer is still pending. It has to run here, while the locals
            // it captured by reference exist.
            QCoreApplication::processEvents();
            return otvoren;
        };
        QVERIFY(dvoklik(f));
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("A"));

        // The signal is emitted directly with a hand-made event. progutan is the handler's answer
        // and is reset before each emission, so an old true cannot pass for a new one.
        QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
        bool progutan = false;
        emit f.gridKnjige()->keyPressed(&ctrlF, &progutan);
        QVERIFY(progutan);
        QVERIFY(f.gridKnjige()->filterBar());
        progutan = false;
        emit f.gridKnjige()->keyPressed(&ctrlF, &progutan);
        QVERIFY(progutan);
        QVERIFY(!f.gridKnjige()->filterBar());
        // The letter alone must go on to the grid, or it could not be typed into a cell.
        QKeyEvent samoF(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier);
        progutan = false;
        emit f.gridKnjige()->keyPressed(&samoF, &progutan);
        QVERIFY(!progutan);
        f.hide();

        // Without the right to change a double-click opens nothing.
        app::prava().PravoSuperuser = false;
        // This time the rights end at level 2. Changing needs level 3, so the window opens but the
        // double-click does nothing.
        app::postaviProveruPrava([](const QString& k, int nivo) { return k == QLatin1String("DUDEdoror") && nivo < 3; });
        frmK_IRAC g;
        QVERIFY(g.Otvori(3));
        QVERIFY(!dvoklik(g));
    }

    // A profit centre's code lists the rows of every location it groups
    // (its own among them); a location's code only that location's rows.
    void profitCentre()
    {
        // The centre PC names itself as its centre, 01 and 02 belong to it and 03 to none. A
        // filter by centre must therefore take in PC's own row and leave 03 out.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, PrCentar) VALUES "
                                             "('PC', 'Centar', 11, 0, 'PC'), ('01', 'Prvi', 2, 0, 'PC'), "
                                             "('02', 'Drugi', 2, 0, 'PC'), ('03', 'Treci', 2, 0, NULL)")));
        int rb = 0;
        for (const char* o : {"01", "02", "03", "PC"})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, IznosRn, Objekat) "
                                                 "VALUES (1, ?, ?, ?, 10, ?)"),
                                  {++rb, QDate(2025, 3, 15), QStringLiteral("D") + QLatin1String(o), QLatin1String(o)}));
        app::opcije().PdvDatumOgranici = false;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(dokumenti(f).size(), 4);
        box(f, "txtObjekat")->setText(QStringLiteral("pc"));
        // False means that the input was accepted. The code was typed in small letters and still
        // has to find PC.
        QVERIFY(!f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f), (QStringList{"D01", "D02", "DPC"}));
        box(f, "txtObjekat")->setText(QStringLiteral("02"));
        QVERIFY(!f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f), QStringList{"D02"});
        // An empty code lifts the filter, and the row of 03 comes back.
        box(f, "txtObjekat")->clear();
        QVERIFY(!f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f).size(), 4);
    }

    // A long book shows its first part at once and reads the rest while the
    // window answers; a command waits for the whole book, a refresh in the
    // middle starts the reading over, closing in the middle stops it.
    void longBookReadInParts()
    {
        {
            // One transaction around all 1200 inserts spares a commit for each of them. The inner
            // block ends it before the window reads the table.
            ado::Transaction t(con());
            for (int i = 1; i <= 1200; ++i)
                red(1, i, QDate(2025, 3, 1).addDays(i % 28), QStringLiteral("R%1").arg(i));
            QVERIFY(t.commit());
        }
        app::opcije().PdvDatumOgranici = false;
        frmK_IRAC f;
        QVERIFY(f.Otvori(1));
        QVERIFY(f.rs0->isFetching());
        QCOMPARE(f.rs0->recordCount(), 500);
        // R28 falls on 1 March and R1 on 2 March, yet R1 comes first, so the book is ordered by
        // number and not by date.
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("R1"));
        f.OtvoriDb();
        // The refresh came in the middle of reading. A count of 500 again shows a fresh start and
        // not a continuation.
        QCOMPARE(f.rs0->recordCount(), 500);
        // Going to the last row needs all the rows, so the command finishes the reading first and
        // then lands on R1200.
        f.cmdPage_Click(1);
        QCOMPARE(f.rs0->recordCount(), 1200);
        QVERIFY(!f.rs0->isFetching());
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("R1200"));
        f.OtvoriDb();
        QVERIFY(f.rs0->isFetching());
        // Closed while the second reading is still going on. The checks below show that the
        // reading ended and the table kept its rows.
        f.close();
        QVERIFY(!f.rs0->isFetching());
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(), 1200);
    }

    // The refresh of partner data comes back to the row the user stood on.
    void partnerRefreshKeepsTheRow()
    {
        red(3, 1, QDate(2025, 3, 15), "A");
        red(3, 2, QDate(2025, 3, 16), "B");
        frmK_IRAC f;
        QVERIFY(f.Otvori(3));
        // Stands on the second row on purpose: after a plain reload the first would be current and
        // the test could not tell the difference.
        QVERIFY(f.rs0->find(QStringLiteral("Dokument = 'B'")));
        f.mnuObr_Click(0);
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("B"));
    }

    // The grid's own events: a right click opens the book's menu, a left one
    // does not; a new row takes the window's kind and the kind's next
    // number, and the operator when written; the constraint error shows
    // the database's text in the book's words, error 0 shows nothing.
    void gridEvents()
    {
        // Kind 2 ends at 4 and kind 1 at 9. The new row must get 5, which shows that the numbers
        // run separately for each kind.
        red(2, 4, QDate(2025, 3, 15), "A");
        red(1, 9, QDate(2025, 3, 15), "B");
        app::appState().KorisnikId = 7;
        frmK_IRAC f;
        QVERIFY(f.Otvori(2));
        f.show();
        emit f.gridKnjige()->mouseDown(Qt::LeftButton, 0, {});
        QVERIFY(!f.mnuRac0()->isVisible());
        emit f.gridKnjige()->mouseDown(Qt::RightButton, 0, {});
        QVERIFY(f.mnuRac0()->isVisible());
        f.mnuRac0()->close();

        QVERIFY(f.rs0->addNew());
        // The row is added straight to the recordset, so the signal the grid would send is emitted
        // by hand. Its handler fills in the kind and the number.
        emit f.gridKnjige()->newRowStarted();
        QCOMPARE(f.rs0->value(QStringLiteral("Tip")).toInt(), 2);
        QCOMPARE(f.rs0->value(QStringLiteral("RedBroj")).toInt(), 5);
        f.rs0->setValue(QStringLiteral("Dokument"), QStringLiteral("N"));
        f.rs0->setValue(QStringLiteral("Datum"), QDate(2025, 3, 16));
        bool odustani = false;
        // odustani is an output: true would stop the write. The same handler also stamps the
        // operator, checked below as 7.
        emit f.gridKnjige()->beforeUpdate(&odustani);
        QVERIFY(!odustani);
        QVERIFY2(f.rs0->update(), qPrintable(con().lastErrorText()));
        // Checks both columns with one query: kind 2 times 100 plus number 5 is 205.
        QCOMPARE(con().scalar(QStringLiteral("SELECT Tip * 100 + RedBroj FROM ira WHERE Dokument = 'N'")).toInt(), 205);
        QCOMPARE(con().scalar(QStringLiteral("SELECT Operater FROM ira WHERE Dokument = 'N'")).toInt(), 7);

        bool prikazi = true;
        // prikazi tells the grid whether to show its own message. Error 0 turns it off and reports
        // nothing.
        emit f.gridKnjige()->error(0, &prikazi);
        QVERIFY(!prikazi);
        QVERIFY(m_poruke->shown().isEmpty());
        prikazi = true;
        emit f.gridKnjige()->error(0xC350, &prikazi);
        // The grid's message is turned off here too, but only because the book has shown its own.
        QVERIFY(!prikazi);
        QVERIFY(m_poruke->last().text.startsWith(QStringLiteral("Baza podataka Vraća grešku zbog ograničenja:")));
        prikazi = true;
        emit f.gridKnjige()->error(3022, &prikazi);
        // An error the book does not handle leaves the flag alone, so the grid reports it.
        QVERIFY(prikazi);
    }

    void vatCalculationPage()
    {
        reports::frmIzvestaji izv;
        // Text that is not a date is refused. The valid call after it fills the same document,
        // which then holds a single page.
        QVERIFY(!PDVPr::StampajObracun(izv.dokument(), QStringLiteral("xx"), {}, true));
        QVERIFY(PDVPr::StampajObracun(izv.dokument(), QStringLiteral("1.3.2025"), {}, true));
        QCOMPARE(izv.document()->pageCount(), 1);
    }
};

// The moc output is included after this line because the class with Q_OBJECT is defined in a
// source file and not in a header.
VRK_TEST_MAIN(TstFrmKIRAC)
#include "tst_frmkirac.moc"
