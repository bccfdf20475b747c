// The book of received invoices, headless: captions and the preset period,
// the upgrades by working year and the grid they give, the sums under the
// amount columns, the filters, the VAT lock on changes, deletions and the
// move, rights, renumbering, the move box, the supplier refresh, the export,
// the QR scan, the report and the text print.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/registry/Motori.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/grid/clsGrid.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/IzlazIzvestaja.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_URAC.h"
#include "ledger/posting/Kontir.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;

// The first string equals the name of the slot sumsAndFilters, whose rows go into ura with no
// ledger entries beside them.
VRK_KNJIGA_SE_NE_SLAZE("sumsAndFilters", "Knjiga ulaznih računa, ",
                       "the fixture writes input VAT-book rows to sum and filter, without posting them");
using vat::frmK_URAC;

namespace {

// Every text box of a rendered document, one a line, page after page.
QStringList tekstovi(const reports::Document& d)
{
    // Keeps the order of pages and of items within a page, so the first text is the top of the
    // document and the order of rows can be compared. Texts are trimmed, so padding in the layout
    // does not matter.
    QStringList l;
    for (const auto& strana : d.pages)
        for (const auto& s : strana.items)
            if (s.kind == reports::PageItem::Text)
                l << s.text.trimmed();
    return l;
}

// The report window a command left open.
reports::frmIzvestaji* noviIzvestaj(const QList<QWidget*>& prije)
{
    // Takes the list of top-level windows made before the command and returns a report window that
    // is not in it, or null when the command opened none. The list has to be taken just before
    // each command, or an earlier report still open could be returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!prije.contains(w))
            if (auto* x = qobject_cast<reports::frmIzvestaji*>(w))
                return x;
    return nullptr;
}

// Builds expected amounts with the program's own formatter, so a test compares values and not a
// spelled-out number format.
QString iznos(double v)
{
    return MojModul::PoravnajBroj(v, QStringLiteral("#,##0.00"), 0);
}

} // namespace

// The window is not modal here: a test fills ura through red, opens the book with Otvori, calls
// the window's command methods directly and checks the list through rs0 and the table through SQL.
// Questions are answered from m_poruke, so an answer has to be queued before the command that
// asks.
class TstFrmKURAC : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    // Records the messages shown and hands out the answers queued in advance, so no message box
    // waits for a user.
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    ado::Connection& con() { return m_db->connection(); }

    // Inserts one row of the book. The names in ostalo and the values in v have to agree in number
    // and order: "Nalog, Protokol" with two values gives six columns and six placeholders. The
    // names are put into the statement as they stand, while the values are bound.
    void red(int tip, int rb, const QDate& d, const QString& dok, const QString& ostalo = {}, const QVariantList& v = {})
    {
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Dokument%1) VALUES (?, ?, ?, ?%2)")
                                   .arg(ostalo.isEmpty() ? QString() : QStringLiteral(", ") + ostalo,
                                        QString(", ?").repeated(int(v.size()))),
                               QVariantList{tip, rb, d, dok} + v),
                 qPrintable(con().lastErrorText()));
    }
    static QLineEdit* box(frmK_URAC& f, const char* ime) { return f.findChild<QLineEdit*>(QLatin1String(ime)); }
    // Lists the invoice numbers in the order of the window's recordset. Reading moves the current
    // row, so the bookmark is taken first and put back at the end; tests that depend on the
    // selected row can therefore call this at any time. A closed or empty recordset has no row to
    // mark and returns early.
    static QStringList dokumenti(frmK_URAC& f)
    {
        QStringList l;
        ado::Recordset* rs = f.rs0.get();
        if (!rs || !rs->isOpen() || rs->recordCount() == 0)
            return l;
        const ado::Bookmark b = rs->bookmark();
        rs->moveFirst();
        while (!rs->eof()) {
            l << rs->value(QStringLiteral("Dokument")).toString();
            rs->moveNext();
        }
        rs->setBookmark(b);
        return l;
    }
    // Reads the table and not the window, so rows outside the filter are seen too. The order is by
    // Record, so each invoice keeps its place while its number changes: B-2=7 can become B-2=4 in
    // the same position.
    QString brojevi(int tip)
    {
        QStringList l;
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)con().select(q, QStringLiteral("SELECT Dokument, RedBroj FROM ura WHERE Tip = ? ORDER BY Record"), {tip});
        while (q.next())
            l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return l.join(QLatin1Char(' '));
    }
    // Stands the list on the row of the given invoice number.
    static void naRed(frmK_URAC& f, const QString& dok)
    {
        // A row's position in the recordset is used as its row in the grid. The comparison at the
        // end checks that the recordset has followed the grid, since the commands act on the
        // current record.
        const int i = int(dokumenti(f).indexOf(dok));
        QVERIFY(i >= 0);
        f.gridKnjige()->setCurrentRow(i);
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), dok);
    }
    // The book as an older program made it: base columns only.
    void staraKnjiga()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        db::TableDef t(QStringLiteral("ura"));
        t.counter(QStringLiteral("Record"))
            .integer(QStringLiteral("Tip")).notNull()
            .integer(QStringLiteral("RedBroj")).notNull()
            .text(QStringLiteral("Dokument"), 15)
            .date(QStringLiteral("Datum")).notNull()
            .date(QStringLiteral("Dospece"))
            .text(QStringLiteral("Partner"), 6)
            .text(QStringLiteral("Naziv"), 100)
            .text(QStringLiteral("PIB"), 13)
            .text(QStringLiteral("Napomena"), 30)
            .text(QStringLiteral("Konto"), 10)
            .text(QStringLiteral("KontoKD"), 10)
            .text(QStringLiteral("Nalog"), 6)
            .text(QStringLiteral("Objekat"), 3);
        // These amounts may not be null but default to 0, so a test can insert a row that names
        // only IznosRn.
        for (const char* k : {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeodbi"})
            t.money(QLatin1String(k)).notNull().defaultValue(0);
        t.integer(QStringLiteral("Protokol")).integer(QStringLiteral("Operater"));
        QVERIFY(db::createTableIfMissing(con(), t));
    }
    // Stores the date of the VAT lock in the only row of Period and turns the lock on. Old rows
    // are deleted first, so the date given here is the one for 2025. It has to run before the
    // window opens, because vatLock expects the option to be read from this table at opening.
    void zakljucajDo(const QDate& d)
    {
        QVERIFY(db::createTableIfMissing(con(), db::StrukturaBaze::periodTable()));
        QVERIFY(con().execute(QStringLiteral("DELETE FROM Period")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) "
                                             "VALUES (2025, ?, ?, ?)"),
                              {QDate(2025, 1, 1), QDate(2025, 12, 31), d}));
        app::opcije().Zakljucaj = true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        db::runState() = db::RunState{};
        db::runState().conBaza = &con();
        db::runState().KonekcijaBaze = m_db->spec();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2025");
        app::opcije() = app::Opcije{};
        app::prava() = app::PravaKorisnika{};
        // Full rights for all tests; the rights test turns this off to let single levels decide.
        app::prava().PravoSuperuser = true;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        // Fixes today at 18 March 2025, which presets the from-date to 1 March, so rows from
        // February are not listed unless a test changes the period. The function is static and
        // some tests replace it, so it is set again before each test.
        frmK_URAC::danas = [] { return QDate(2025, 3, 18); };
        // Registers the windows by name; registeredForTheMenu depends on it.
        vat::registrujForme();
        // The shared grid tool, as the program's start installs it.
        clsGrid::registruj();
    }
    void cleanup()
    {
        // Tests register handlers under these names that refer to their own local variables. Left
        // in place, they would refer to variables that no longer exist.
        for (const char* ime : {"frmKnjiziURA", "frmTrazenje", "Partner.Trazi", "frmK_URAC1"})
            app::odjaviFormu(QLatin1String(ime));
        app::postaviProveruPrava({});
        // These two hooks also refer to local lists of the tests and are cleared for the same
        // reason.
        shell::setDetachedRequestStarter({});
        shell::setDesktopOpener({});
        // The report windows are collected first and deleted afterwards. A QPointer turns null if
        // its window goes away together with another, and deleting null does nothing.
        QList<QPointer<reports::frmIzvestaji>> izvestaji;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                izvestaji << r;
        for (const QPointer<reports::frmIzvestaji>& r : izvestaji)
            delete r.data();
        // Objects waiting for a deferred deletion are destroyed now, while the message service and
        // the database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_poruke.reset();
        m_db.reset();
    }

    void captionsMenusAndEmptyBook()
    {
        frmK_URAC f;
        QVERIFY(f.Otvori(7));
        QCOMPARE(f.windowTitle(),
                 QStringLiteral("Knjiga ulaznih računa (U-RAČ) - evidencija iskorišćenih kontrolnih markica"));
        QCOMPARE(f.mnuRac0()->title(), QStringLiteral("&Računi"));
        QCOMPARE(f.mnuObr0()->title(), QStringLiteral("&Obrada"));
        QCOMPARE(f.mnuRac(4)->text(), QStringLiteral("Prebaci u drugu knjigu"));
        QCOMPARE(f.mnuRac(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(f.mnuRac(12)->shortcut(), QKeySequence(QStringLiteral("F9")));
        QCOMPARE(f.mnuObr(1)->shortcut(), QKeySequence(QStringLiteral("F4")));
        QCOMPARE(f.mnuObr(4)->text(), QStringLiteral("&4. Knjiži račune u finansijsko"));
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("cmdAkcija_3"))->text(), QStringLiteral("I&zvještaj"));
        QCOMPARE(f.findChild<QCheckBox*>(QStringLiteral("chkKnjige"))->text(), QStringLiteral("&Sve Knjige"));
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("lblTitle_1")));
        // The empty book: only "new" acts, and it opens the entry form.
        QVariantList novi;
        int otvaranja = 0;
        bool modalno = false;
        // Takes the place of the entry form: it records its arguments, whether it was opened as
        // modal, and how often.
        app::registrujFormu(QStringLiteral("frmK_URAC1"), [&](const QVariantList& a, bool m) {
            novi = a;
            ++otvaranja;
            modalno = m;
            return app::Ishod::ok();
        });
        // Runs the menu items 1 to 15 on the empty list. Item 0, the new invoice, is left out;
        // none of the others may open the entry form or show a message.
        for (int i = 1; i < 16; ++i)
            f.mnuRac_Click(i);
        f.cmdPage_Click(1);
        QVERIFY(m_poruke->shown().isEmpty());
        QCOMPARE(otvaranja, 0);
        f.cmdAkcija_Click(0);
        QCOMPARE(otvaranja, 1);
        QVERIFY(modalno);
        QCOMPARE(novi.size(), 6);
        // The form receives the address of the window's own recordset, so both work on the same
        // rows.
        QCOMPARE(novi.at(0).value<void*>(), static_cast<void*>(f.rs0.get()));
        // After the recordset come the kind, three flags and a text. The first flag is true for a
        // new invoice and false for an edit, which the check at the end of this test relies on.
        QCOMPARE(novi.mid(1), (QVariantList{7, true, true, true, QString()}));
        // With a row: edit, from the menu and by a double click.
        red(7, 1, QDate(2025, 3, 20), "M-1");
        // The row was added behind the window's back, so the list has to be opened again. Its
        // date, 20 March, lies in the preset period that begins on 1 March.
        f.OtvoriDb();
        f.mnuRac_Click(1);
        emit f.gridKnjige()->doubleClicked();
        // One new invoice, one edit from the menu and one by double click make three.
        QCOMPARE(otvaranja, 3);
        QCOMPARE(novi.at(2).toBool(), false);
    }

    // Up to the 17th the previous month is preset and from the 18th the current one: 17 March
    // gives 1 February, 18 March gives 1 March. On 10 February the previous month would be
    // January, and the box stays empty. When today is in a later year than the working year 2025,
    // December of the working year is preset. With the option off the box stays empty in both
    // years.
    void presetPeriod_data()
    {
        QTest::addColumn<QDate>("danas");
        QTest::addColumn<bool>("ogranici");
        QTest::addColumn<QString>("od");
        QTest::newRow("17 March") << QDate(2025, 3, 17) << true << "1.02.2025";
        QTest::newRow("18 March") << QDate(2025, 3, 18) << true << "1.03.2025";
        QTest::newRow("10 February") << QDate(2025, 2, 10) << true << "";
        QTest::newRow("20 February") << QDate(2025, 2, 20) << true << "1.02.2025";
        QTest::newRow("10 January") << QDate(2025, 1, 10) << true << "";
        QTest::newRow("another year") << QDate(2026, 5, 3) << true << "1.12.2025";
        QTest::newRow("option off") << QDate(2025, 3, 18) << false << "";
        QTest::newRow("option off, another year") << QDate(2026, 5, 3) << false << "";
    }
    void presetPeriod()
    {
        QFETCH(QDate, danas);
        QFETCH(bool, ogranici);
        QFETCH(QString, od);
        // Captured by value, because the function is static and outlives this test's data row.
        frmK_URAC::danas = [danas] { return danas; };
        app::opcije().PdvDatumOgranici = ogranici;
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(box(f, "txtDatum_0")->text(), od);
        // Only the from-date is preset; the period stays open at the end.
        QCOMPARE(box(f, "txtDatum_1")->text(), QString());
    }

    // The column Obj moves from 12 to 18 because six amount columns come before it in 2025, a base
    // and a tax for each of three rates.
    void upgradesByYearAndTheirGrid_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("obj");
        QTest::addColumn<QString>("pib");
        QTest::newRow("2005") << "2005" << 12 << "PIB";
        QTest::newRow("2025") << "2025" << 18 << "PDV Broj";
    }
    void upgradesByYearAndTheirGrid()
    {
        QFETCH(QString, godina);
        QFETCH(int, obj);
        QFETCH(QString, pib);
        // Both years start from the same old table, so the working year alone decides which
        // columns the opening adds.
        staraKnjiga();
        red(1, 1, QDate(2025, 3, 5), "A", QStringLiteral("IznosRn"), {50});
        // Has to be set before Otvori, which upgrades the table and lays out the grid by the year.
        app::appState().Godina = godina;
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        const QStringList kolone = db::catalogColumns(con(), QStringLiteral("ura"));
        const bool nova = godina == u"2025";
        QCOMPARE(MojModul::PostojiPolje(kolone, QStringLiteral("OsnovicaNS")), nova);
        QCOMPARE(MojModul::PostojiPolje(kolone, QStringLiteral("OsnovicaSS")), nova);
        // Added in both years, unlike the two columns checked above.
        QVERIFY(MojModul::PostojiPolje(kolone, QStringLiteral("DatumFakture")));
        if (nova)
            QCOMPARE(con().scalar(QStringLiteral("SELECT OsnovicaSS + PdvSS FROM ura")).toDouble(), 0.0);
        DataGrid* g = f.gridKnjige();
        QCOMPARE(g->column(obj)->caption(), QStringLiteral("Obj"));
        QCOMPARE(g->column(11)->caption(), QStringLiteral("Ne Može se odbiti"));
        QCOMPARE(g->column(6)->caption(), pib);
        // Obj itself and five more columns follow the amounts: 18 columns in 2005 and 24 in 2025.
        QCOMPARE(g->columnCount(), obj + 6);
        if (nova) {
            QCOMPARE(g->column(16)->caption(), QStringLiteral("Osnovica Snižena st."));
            QCOMPARE(g->column(17)->dataField(), QStringLiteral("PdvSS"));
        }
        for (const char* skrivena : {"Protokol", "Tip", "Nalog", "Napomena", "Konto"})
            QVERIFY(!g->column(QLatin1String(skrivena))->isVisible());
        // A new row typed in the grid starts with the kind the window was opened for.
        QCOMPARE(g->column(QStringLiteral("Tip"))->defaultValue().toInt(), 1);
        const auto grupe = g->columnGroups();
        QCOMPARE(grupe.size(), 2);
        QCOMPARE(grupe[0].caption, QStringLiteral("Opis knjizenja (Podaci o dobavljacu)"));
        // The first heading spans the columns up to the supplier's tax number at position 6, and
        // the amounts begin after it.
        QCOMPARE(grupe[0].lastColumn, 6);
        QCOMPARE(grupe[1].caption, QStringLiteral("Iznos"));
        // "Prikaz naloga i opisa" shows the order and the note, and hides them again.
        f.mnuRac_Click(14);
        QVERIFY(g->column(QStringLiteral("Nalog"))->isVisible() && g->column(QStringLiteral("Napomena"))->isVisible());
        f.mnuRac_Click(14);
        QVERIFY(!g->column(QStringLiteral("Nalog"))->isVisible());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    void missingBookClosesTheWindow()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        frmK_URAC f;
        QVERIFY(!f.Otvori(1));
        QCOMPARE(m_poruke->last().text, QStringLiteral("Tabela za unos knjige ulaznih računa ne postoji u bazi podataka"));
        // The opening reports the missing table and returns false; it must not create the book by
        // itself.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("ura"), &con()));
    }

    // A table too small to be a book: one report under the opening's tag,
    // no endless upgrade, the window stays with nothing listed.
    void tooSmallTableIsReported()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura")));
        // Has the key columns but no amounts or supplier, so the upgrade cannot turn it into a
        // working book.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura (Record INTEGER, Tip INTEGER, RedBroj INTEGER, "
                                             "Datum DATE, Dokument VARCHAR(15), Protokol INTEGER)")));
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(m_poruke->shown().size(), 1);
        QVERIFY2(m_poruke->last().text.contains(QStringLiteral("URAC.OtvoriDb")), qPrintable(m_poruke->last().text));
        // The recordset object exists but is closed, so the commands run below have to check that
        // it is open and not merely that it is there.
        QVERIFY(!f.rs0->isOpen());
        for (int i = 1; i < 16; ++i)
            f.mnuRac_Click(i);
        // None of the commands may add a second message after the one from the opening.
        QCOMPARE(m_poruke->shown().size(), 1);
    }

    // "&6. Obračun poreza" prints the VAT calculation of the boxes' period.
    void vatCalculationPrint()
    {
        red(1, 1, QDate(2025, 3, 10), "A", QStringLiteral("Osnovica, IznosRn, PorUku, PorOdbi"), {100, 121, 21, 21});
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        // Set without calling the box's validation, so the command has to read the text from the
        // box itself. The other end of the period is the preset 1.03.2025.
        box(f, "txtDatum_1")->setText(QStringLiteral("31.03.2025"));
        const auto prije = QApplication::topLevelWidgets();
        f.mnuRac_Click(7);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        const QString sve = tekstovi(*izv->document()).join(u'\n');
        QVERIFY2(sve.contains(QStringLiteral("period: 1.03.2025 31.03.2025")), qPrintable(sve));
        // The 21,00 comes from the single row of the period, whose deductible tax is 21.
        QVERIFY2(sve.contains(QStringLiteral("21 - Ukupan ulazni PDV (16+17+18+19)    21,00")), qPrintable(sve));
    }

    void sumsAndFilters()
    {
        // The locations 01 and 03 belong to the profit centre PC, and 02 to none.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, PrCentar) VALUES "
                                             "('PC', 'Centar', 11, 'PC'), ('01', 'Prva', 1, 'PC'), "
                                             "('02', 'Druga', 1, NULL), ('03', 'Treca', 1, 'PC')")));
        // For kind 1 and a period from 1 March, A, B and C fit. D is dated 28 February and E is of
        // kind 2, so neither is listed at first. B's supplier code holds an apostrophe, which the
        // last part of the test needs.
        const QString kol = QStringLiteral("Partner, Objekat, Osnovica, IznosRn, PorUku, PorOdbi, OsnovicaOS, PdvOS, "
                                           "OsnovicaNS, PdvNS");
        red(1, 1, QDate(2025, 3, 10), "A", kol, {"0001", "01", 100, 121, 21, 21, 100, 21, 0, 0});
        red(1, 2, QDate(2025, 3, 31), "B", kol, {"O'1", "02", 200, 214, 14, 14, 0, 0, 200, 14});
        red(1, 3, QDate(2025, 4, 1), "C", kol, {"0001", "03", 50, 50, 0, 0, 0, 0, 0, 0});
        red(1, 4, QDate(2025, 2, 28), "D", kol, {"0001", "03", 70, 70, 0, 0, 0, 0, 0, 0});
        red(2, 1, QDate(2025, 3, 1), "E", kol, {"0001", "01", 1000, 1000, 0, 0, 0, 0, 0, 0});
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(dokumenti(f), (QStringList{"A", "B", "C"}));
        box(f, "txtDatum_1")->setText(QStringLiteral("31.3.2025"));
        // The validation rewrites 31.3.2025 in the full form and opens the list again. The end
        // date is inclusive: B, dated 31 March, stays and C, dated 1 April, goes.
        f.txtDatum_Validate(1);
        QCOMPARE(box(f, "txtDatum_1")->text(), QStringLiteral("31.03.2025"));
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // Item 12 is the sum command, the one with the key F9.
        f.mnuRac_Click(12);
        // The sums of A and B for columns 7 to 17: 100 + 200 = 300, 121 + 214 = 335, 21 + 14 = 35,
        // and then the amounts by rate. C is filtered out and must not be counted.
        const QStringList ocekivano{iznos(300), iznos(335), iznos(35), iznos(35), iznos(0),
                                    iznos(100), iznos(21),  iznos(200), iznos(14), iznos(0), iznos(0)};
        for (int i = 0; i < ocekivano.size(); ++i)
            QCOMPARE(f.gridKnjige()->column(7 + i)->footerText(), ocekivano.at(i));
        // Column 18 holds the location, which is no amount and gets no sum.
        QVERIFY(f.gridKnjige()->column(18)->footerText().isEmpty());
        // Not a date: emptied, the list as it was.
        box(f, "txtDatum_0")->setText(QStringLiteral("nije datum"));
        // The from-date is emptied, but the list still uses the old period; only a later reopening
        // takes the change into account.
        f.txtDatum_Validate(0);
        QCOMPARE(box(f, "txtDatum_0")->text(), QString());
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // An empty box changes nothing until the list is opened again.
        f.txtDatum_Validate(0);
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
        // Validating the supplier box opens the list again, now without a from-date, so D from
        // February appears. It stands last although its date is the earliest, because the list
        // runs by number.
        f.txtKupac_Validate();
        QCOMPARE(dokumenti(f), (QStringList{"A", "B", "D"}));
        // A profit centre lists its locations' rows; an unknown code keeps the focus.
        box(f, "txtObjekat")->setText(QStringLiteral("PC"));
        // False means the focus may leave the box. A is at 01 and D at 03, both in the centre; B
        // is at 02 and drops out, and C, also at 03, lies after the to-date.
        QVERIFY(!f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f), (QStringList{"A", "D"}));
        box(f, "txtObjekat")->setText(QStringLiteral("XX"));
        // True keeps the focus in the box. The list is not opened again, so it still shows the
        // rows of the centre.
        QVERIFY(f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f), (QStringList{"A", "D"}));
        box(f, "txtObjekat")->setText(QStringLiteral("02"));
        QVERIFY(!f.txtObjekat_Validate());
        QCOMPARE(dokumenti(f), QStringList{"B"});
        box(f, "txtObjekat")->clear();
        QVERIFY(!f.txtObjekat_Validate());
        // A supplier code with an apostrophe is a code, not a statement.
        box(f, "txtKupac")->setText(QStringLiteral("O'1"));
        f.txtKupac_Validate();
        QCOMPARE(dokumenti(f), QStringList{"B"});
        // Taken whole as a supplier code this matches no row, so the list is empty; read as part
        // of the statement, it would match rows of every supplier.
        box(f, "txtKupac")->setText(QStringLiteral("0001' OR '1'='1"));
        f.txtKupac_Validate();
        QCOMPARE(dokumenti(f), QStringList());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // Rows before the lock date: no edit, no deletion from the grid or the
    // menu, no move; the lock date itself is free.
    void vatLock()
    {
        red(1, 1, QDate(2025, 2, 28), "A");
        red(1, 2, QDate(2025, 3, 1), "B");
        // A lies one day before the lock date and B on the date itself, which tests both sides of
        // the limit.
        zakljucajDo(QDate(2025, 3, 1));
        // Deliberately different from the date in Period: after opening, the option must hold 1
        // March, which proves that the stored date replaced it.
        app::opcije().PdvDatumDo = QDate(2025, 1, 1);
        // Leaves the from-date empty, so the row of 28 February is listed at all.
        app::opcije().PdvDatumOgranici = false;
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 3, 1));
        naRed(f, QStringLiteral("A"));
        bool odustani = false;
        // The handler answers through the pointer. It runs before emit returns, so the flag can be
        // checked at once.
        emit f.gridKnjige()->beforeColEdit(0, 3, &odustani);
        QVERIFY(odustani);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Nije dozboljena izmena za dokument za datume pre 01.03.2025"));
        QVERIFY(!f.gridKnjige()->deleteCurrentRow());
        QCOMPARE(m_poruke->last().text, QStringLiteral("Nije dozvoljeno brisanje dokument za datume pre 01.03.2025"));
        naRed(f, QStringLiteral("A"));
        f.mnuRac_Click(2);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Nije dozvoljeno brisanje dokument za datume pre 01.03.2025"));
        naRed(f, QStringLiteral("A"));
        m_poruke->answerText(QStringLiteral("2"));
        f.mnuRac_Click(4);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Nije dozboljena izmena za dokument za datume pre 01.03.2025"));
        QCOMPARE(brojevi(1), QStringLiteral("A=1 B=2"));
        // One message each for the edit, the two deletions and the move. The move's input box
        // counts as a message too, as moveToAnotherKind shows, so the lock must refuse before the
        // box is shown.
        QCOMPARE(m_poruke->shown().size(), 4);
        // The lock date's own row: editable, and deleted after the question.
        naRed(f, QStringLiteral("B"));
        odustani = false;
        emit f.gridKnjige()->beforeColEdit(0, 3, &odustani);
        QVERIFY(!odustani);
        m_poruke->answer(MsgNo);
        // The answer No cancels the deletion, so the grid reports that nothing was deleted, and B
        // is still there for the menu command below.
        QVERIFY(!f.gridKnjige()->deleteCurrentRow());
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz Knjige ulaznih računa"));
        QCOMPARE(m_poruke->last().title, QStringLiteral("Knjiga Ulaznih računa"));
        // The second button is the default one, so Enter pressed by habit does not delete.
        QVERIFY(m_poruke->last().style & MsgDefaultButton2);
        naRed(f, QStringLiteral("B"));
        m_poruke->answer(MsgYes);
        f.mnuRac_Click(2);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige"));
        QCOMPARE(m_poruke->last().title, QStringLiteral("Knjiga U-Rač"));
        QCOMPARE(brojevi(1), QStringLiteral("A=1"));
        // Without the lock the earlier row is free as well.
        app::opcije().Zakljucaj = false;
        // The window was not opened again, so the option is read at the moment of the edit.
        naRed(f, QStringLiteral("A"));
        odustani = false;
        emit f.gridKnjige()->beforeColEdit(0, 3, &odustani);
        QVERIFY(!odustani);
    }

    // A row the book posted, deleted to be entered again, takes its posting
    // out of the ledger after a question that says so, by the menu's key and
    // and by the grid's own deletion alike; a row the book did not post goes
    // alone.
    void deletingPostedRow()
    {
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        // Unregisters the posting engine also when a failed check returns from the test early.
        const auto odjavi = qScopeGuard([] { app::odjaviMotor(app::Kontir::ime()); });
        // A, B and D carry the order 300131 and a Protokol of their own, as rows posted by the
        // book do. C has a Protokol but no order, so it counts as not posted.
        red(1, 1, QDate(2025, 3, 5), "A", QStringLiteral("Nalog, Protokol"), {QStringLiteral("300131"), 830000001});
        red(1, 2, QDate(2025, 3, 6), "B", QStringLiteral("Nalog, Protokol"), {QStringLiteral("300131"), 830000002});
        red(1, 3, QDate(2025, 3, 7), "C", QStringLiteral("Protokol"), {7});
        red(1, 4, QDate(2025, 3, 8), "D", QStringLiteral("Nalog, Protokol"), {QStringLiteral("300131"), 830000004});
        QVERIFY(con().execute("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga) VALUES ('300131', 30, ?)",
                              {QDate(2025, 3, 31)}));
        // Two ledger lines for each posted row, tied to it by Protokol, make six in order 300131.
        // The order KV1 also uses Protokol 7, the number of row C, but does not come from the
        // book.
        QVERIFY(con().execute("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                              "('300131', 1, '5111', 0, 121, 830000001), ('300131', 2, '7350', 121, 0, 830000001), "
                              "('300131', 3, '5111', 0, 50, 830000002), ('300131', 4, '7350', 50, 0, 830000002), "
                              "('300131', 5, '7350', 1, 0, 830000004), ('300131', 6, '5111', 0, 1, 830000004), "
                              "('KV1', 1, '5111', 0, 9, 7), ('KV1', 2, '2410', 9, 0, 7)"));
        const auto stavke = [this] {
            return con().scalar("SELECT COUNT(*) FROM Promet WHERE Nalog = '300131'").toInt();
        };
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        f.show();
        // The key presses below are meant for the menu's shortcut, which needs a window that is
        // shown and active.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);

        naRed(f, QStringLiteral("A"));
        m_poruke->answer(MsgNo);
        QTest::keyClick(f.gridKnjige(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige\nRačun je proknjižen (nalog 300131): "
                                                       "briše se i njegovo knjiženje."));
        // After the answer No both the invoice and its posting stay, so all six lines are still
        // there.
        QCOMPARE(stavke(), 6);
        m_poruke->answer(MsgYes);
        QTest::keyClick(f.gridKnjige(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(brojevi(1), QStringLiteral("B=2 C=3 D=4"));
        // Only the two lines with A's Protokol are gone; those of B and D in the same order stay.
        QCOMPARE(stavke(), 4);

        naRed(f, QStringLiteral("B"));
        m_poruke->answer(MsgYes);
        QTest::keyClick(f.gridKnjige(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige\nRačun je proknjižen (nalog 300131): "
                                                       "briše se i njegovo knjiženje."));
        QCOMPARE(brojevi(1), QStringLiteral("C=3 D=4"));
        QCOMPARE(stavke(), 2);

        // The grid's own deletion, as the other tests of the book reach it.
        naRed(f, QStringLiteral("D"));
        m_poruke->answer(MsgYes);
        // Returns false although the row does get deleted: the book deletes it together with its
        // posting and stops the grid's own deletion. The table has to be checked to know the
        // outcome.
        QVERIFY(!f.gridKnjige()->deleteCurrentRow());
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz Knjige ulaznih računa\nRačun je proknjižen "
                                                       "(nalog 300131): briše se i njegovo knjiženje."));
        QCOMPARE(brojevi(1), QStringLiteral("C=3"));
        QCOMPARE(stavke(), 0);
        // With its last lines gone the order is empty, and its header is removed as well.
        QCOMPARE(con().scalar("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '300131'").toInt(), 0);

        naRed(f, QStringLiteral("C"));
        m_poruke->answer(MsgYes);
        QTest::keyClick(f.gridKnjige(), Qt::Key_T, Qt::ControlModifier);
        // The question has no second sentence about a posting, since C has no order.
        QCOMPARE(m_poruke->last().text, QStringLiteral("Brisanje računa iz knjige"));
        QCOMPARE(brojevi(1), QString());
        // Both KV1 lines survive. A matching Protokol alone is not enough to delete ledger lines.
        QCOMPARE(con().scalar("SELECT COUNT(*) FROM Promet WHERE Protokol = 7").toInt(), 2);
        QCOMPARE(m_poruke->titles().count(QStringLiteral("Izvestaj o gresci")), 0);
    }

    // The levels build on each other: a user with level 3 may also do what levels 1 and 2 allow.
    void rights_data()
    {
        QTest::addColumn<int>("nivo");  // the highest level held
        QTest::newRow("view only") << 1;
        QTest::newRow("entry") << 2;
        QTest::newRow("change") << 3;
        QTest::newRow("delete") << 4;
    }
    void rights()
    {
        QFETCH(int, nivo);
        app::prava().PravoSuperuser = false;
        // Says yes only for this one right and for levels up to nivo, so the window has to ask for
        // exactly this name. Asking for another would be refused and would show up as a disabled
        // command.
        app::postaviProveruPrava([nivo](const QString& k, int n) { return k == QLatin1String("DUDEdoror") && n <= nivo; });
        red(1, 1, QDate(2025, 3, 15), "A");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        const bool unos = nivo >= 2;
        // The window is never shown in this test, so isVisible would be false for the button in
        // any case. isVisibleTo tells whether the button would appear with the window.
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("cmdAkcija_0"))->isVisibleTo(&f), unos);
        // New invoice, renumbering and the move all need the level for entry.
        for (int i : {0, 3, 4})
            QCOMPARE(f.mnuRac(i)->isEnabled(), unos);
        QCOMPARE(f.mnuObr0()->isEnabled(), unos);
        QCOMPARE(f.mnuRac(1)->isEnabled(), nivo >= 3);
        QCOMPARE(f.mnuRac(2)->isEnabled(), nivo >= 4);
        QCOMPARE(f.gridKnjige()->allowAddNew(), unos);
        QCOMPARE(f.gridKnjige()->allowUpdate(), nivo >= 3);
        QCOMPARE(f.gridKnjige()->allowDelete(), nivo >= 4);
        // A command reached by its key does nothing without its right; with
        // it, the first question comes (and is answered No).
        for (int i = 0; i < 3; ++i)
            m_poruke->answer(MsgNo);
        // Renumbering, deletion and the move are called directly, past their disabled menu items,
        // so each has to check the right itself.
        f.mnuRac_Click(3);
        f.mnuRac_Click(2);
        f.mnuRac_Click(4);
        // Level 1 gives no question, levels 2 and 3 give two, for renumbering and the move, and
        // level 4 adds the one for deletion, three in all.
        QCOMPARE(m_poruke->shown().size(), (nivo >= 2 ? 2 : 0) + (nivo >= 4 ? 1 : 0));
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura")).toInt(), 1);
    }

    void coastalFeeHidesQrAndRenumbering()
    {
        app::opcije().MDobro = true;
        // The only row has number 5, which renumbering would change to 1; the check at the end can
        // therefore tell whether it ran.
        red(1, 5, QDate(2025, 3, 15), "A");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("cmdAkcija_1"))->isVisibleTo(&f));
        QVERIFY(!f.mnuRac(3)->isEnabled());
        f.mnuRac_Click(3);
        QVERIFY(m_poruke->shown().isEmpty());
        QCOMPARE(brojevi(1), QStringLiteral("A=5"));
    }

    // Renumbering takes the whole kind by date and invoice number, rows
    // outside the period too, after two questions.
    void renumbering()
    {
        red(1, 7, QDate(2025, 5, 3), "B-2");
        red(1, 8, QDate(2025, 5, 1), "X");
        red(1, 9, QDate(2025, 5, 3), "A-7");
        red(1, 4, QDate(2025, 1, 3), "Z");
        red(2, 4, QDate(2025, 1, 1), "Y");
        // Presets the period from 1 May, so Z of 3 January is not listed, yet it has to be
        // renumbered with the rest.
        frmK_URAC::danas = [] { return QDate(2025, 5, 20); };
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        QCOMPARE(dokumenti(f), (QStringList{"B-2", "X", "A-7"}));
        m_poruke->answer(MsgYes);
        // The second question is answered No: both must be confirmed before any number changes.
        m_poruke->answer(MsgNo);
        f.mnuRac_Click(3);
        QCOMPARE(m_poruke->shown().size(), 2);
        QCOMPARE(m_poruke->shown().at(0).text, QStringLiteral("Renumeracija računa po datumu dokumenta"));
        QCOMPARE(m_poruke->shown().at(0).title, QStringLiteral("Knjiga U-Rač"));
        QCOMPARE(brojevi(1), QStringLiteral("B-2=7 X=8 A-7=9 Z=4"));
        m_poruke->answer(MsgYes);
        m_poruke->answer(MsgYes);
        f.mnuRac_Click(3);
        // Z has the earliest date and gets 1, X of 1 May gets 2. A-7 and B-2 share 3 May, so the
        // invoice number decides and they get 3 and 4.
        QCOMPARE(brojevi(1), QStringLiteral("B-2=4 X=2 A-7=3 Z=1"));
        QCOMPARE(brojevi(2), QStringLiteral("Y=4"));
        // The list is opened again in the new order and still leaves out Z, which lies before the
        // period.
        QCOMPARE(dokumenti(f), (QStringList{"X", "A-7", "B-2"}));
        QCOMPARE(m_poruke->shown().size(), 4);
    }

    // An answer outside 1 to 4, a letter, an empty text or a cancelled box changes nothing, even
    // when the cancelled box holds a valid 2. A move gives the row the next number of its new
    // kind: A becomes 2 after C=1. Moving to its own kind does the same, so A goes from 3 to 5,
    // after B=4.
    void moveToAnotherKind_data()
    {
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("kind1");
        QTest::addColumn<QString>("kind2");
        QTest::newRow("zero") << "0" << true << "A=3 B=4" << "C=1";
        QTest::newRow("five") << "5" << true << "A=3 B=4" << "C=1";
        QTest::newRow("letter") << "x" << true << "A=3 B=4" << "C=1";
        QTest::newRow("empty") << "" << true << "A=3 B=4" << "C=1";
        QTest::newRow("cancel") << "2" << false << "A=3 B=4" << "C=1";
        QTest::newRow("two") << "2" << true << "B=4" << "A=2 C=1";
        QTest::newRow("own kind") << "1" << true << "A=5 B=4" << "C=1";
    }
    void moveToAnotherKind()
    {
        QFETCH(QString, odgovor);
        QFETCH(bool, ok);
        QFETCH(QString, kind1);
        QFETCH(QString, kind2);
        red(1, 3, QDate(2025, 3, 20), "A");
        red(1, 4, QDate(2025, 3, 21), "B");
        red(2, 1, QDate(2025, 3, 20), "C");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        naRed(f, QStringLiteral("A"));
        // Queued before the command, because the input box asks while mnuRac_Click is still
        // running.
        m_poruke->answerText(odgovor, ok);
        f.mnuRac_Click(4);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Prebacivanje stavke u drugi tip knjige\n1 - roba i usluge\n"
                                                       "2 - dati avansi\n3 - vlastita potrošnja\n4 - uvoz"));
        QCOMPARE(m_poruke->last().title, QStringLiteral("Knjiga U-Rac"));
        QCOMPARE(m_poruke->shown().size(), 1);
        QCOMPARE(brojevi(1), kind1);
        QCOMPARE(brojevi(2), kind2);
        // The row stays in the list until it is opened again.
        QCOMPARE(dokumenti(f), (QStringList{"A", "B"}));
    }

    void supplierRefreshKeepsTheRow()
    {
        // Alfa has a town and a RegBroj of 13 digits, Beta has no town and only 9 digits. The two
        // cases lead to different names and tax numbers below.
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, RegBroj) VALUES "
            "('000001', 'Alfa', 'Bar', '11111111', '1234567890123'), "
            "('000002', 'Beta', NULL, '22222222', '123456789')")));
        red(1, 1, QDate(2025, 3, 20), "A", QStringLiteral("Partner"), {"000001"});
        // This row already has a name of its own, which the refresh must keep while it fills in
        // the missing PIB.
        red(1, 2, QDate(2025, 3, 21), "B", QStringLiteral("Partner, Naziv"), {"000002", "Moj naziv"});
        // Another kind and an earlier year, so it is not in the window's list; the refresh covers
        // the whole table.
        red(3, 1, QDate(2024, 3, 21), "C", QStringLiteral("Partner"), {"000002"});
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        naRed(f, QStringLiteral("B"));
        f.mnuObr_Click(0);
        // The list changes under the selected row, so the refresh has to return to the same
        // invoice.
        QCOMPARE(f.rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("B"));
        QCOMPARE(f.rs0->value(QStringLiteral("PIB")).toString(), QStringLiteral("22222222"));
        QCOMPARE(f.rs0->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Moj naziv"));
        // The empty name becomes firm and town, "Alfa - Bar". With its 13 digits RegBroj goes into
        // the PIB column, where Beta, whose RegBroj is shorter, gets its own PIB.
        QCOMPARE(con().scalar(QStringLiteral("SELECT Naziv || '|' || PIB FROM ura WHERE Dokument = 'A'")).toString(),
                 QStringLiteral("Alfa - Bar|1234567890123"));
        // Without a town the name still ends with the dash.
        QCOMPARE(con().scalar(QStringLiteral("SELECT Naziv || '|' || PIB FROM ura WHERE Dokument = 'C'")).toString(),
                 QStringLiteral("Beta -|22222222"));
    }

    // The export shows the columns kept out of sight and leaves them shown.
    void exportShowsHiddenColumns()
    {
        // The export writes below the user's home folder, so HOME points to the temporary folder
        // while the command runs.
        const QByteArray dom = qgetenv("HOME");
        qputenv("HOME", m_home->path().toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("Documents")));
        QList<QUrl> otvoreni;
        // Records the address and reports success, so no program is started to show the file.
        shell::setDesktopOpener([&otvoreni](const QUrl& u) {
            otvoreni << u;
            return true;
        });
        red(1, 1, QDate(2025, 3, 10), "F-1001");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        f.cmdAkcija_Click(4);
        // Put back before the first check, since a failed check returns from the test and would
        // leave HOME changed for the tests after it.
        qputenv("HOME", dom);
        QCOMPARE(otvoreni.size(), 1);
        QVERIFY(otvoreni.first().toLocalFile().endsWith(QLatin1String(".xlsx")));
        for (const char* ime : {"Protokol", "Tip", "Nalog", "Napomena", "Konto", "Obj"})
            QVERIFY2(f.gridKnjige()->column(QLatin1String(ime))->isVisible(), ime);
    }

    // The QR scan, posting, find and partner search through their names.
    void handOffs()
    {
        red(3, 1, QDate(2025, 3, 15), "A");
        const QString program = m_home->filePath(QStringLiteral("net/vrknet"));
        QDir().mkpath(m_home->filePath(QStringLiteral("net")));
        QFile p(program);
        QVERIFY(p.open(QIODevice::WriteOnly));
        // The program path must lead to an existing file with the right to execute. Its content
        // does not matter, because the starter below only records the request.
        p.write("#!/bin/sh\n");
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkFisk"), program);
        QList<QStringList> pokrenuti;
        // Keeps the arguments and reports success without starting anything.
        shell::setDetachedRequestStarter([&pokrenuti](const shell::DetachedRequest& r) {
            pokrenuti << r.arguments;
            return true;
        });
        QList<QPair<QString, QVariantList>> pozivi;
        // The three names share one handler. The name is captured by value, since the loop
        // variable changes, and the list by reference, so the test can read the calls.
        for (const char* ime : {"frmKnjiziURA", "Partner.Trazi", "frmTrazenje"})
            app::registrujFormu(QLatin1String(ime), [&pozivi, ime](const QVariantList& a, bool) {
                pozivi << qMakePair(QString::fromLatin1(ime), a);
                return app::Ishod::ok();
            });
        frmK_URAC f;
        QVERIFY(f.Otvori(3));
        // The button and menu item 15 both ask for the scan, hence two requests. The kind of the
        // open book, 3, is passed in the arguments as /URA;3.
        f.cmdAkcija_Click(1);
        f.mnuRac_Click(15);
        QCOMPARE(pokrenuti.size(), 2);
        QCOMPARE(pokrenuti.first(), (QStringList{"/QRCODEURA", "/URA;3"}));
        f.mnuObr_Click(4);
        f.mnuObr_Click(1);
        f.mnuRac_Click(11);
        QCOMPARE(pozivi.size(), 3);
        QCOMPARE(pozivi[0].first, QStringLiteral("frmKnjiziURA"));
        // Posting receives the kind of the open book, so it is offered for kind 3 and not for all.
        QCOMPARE(pozivi[0].second, (QVariantList{true, 3}));
        QCOMPARE(pozivi[1].first, QStringLiteral("Partner.Trazi"));
        QCOMPARE(pozivi[2].first, QStringLiteral("frmTrazenje"));
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // "I&zvještaj" with every book ticked: all kinds of the period by kind
    // and number, in the report by rate.
    void reportOfAllBooks()
    {
        // The rows are stored out of order, so the report has to sort them by kind and then by
        // number: F-1, F-2, AV-1. F-0 is from February and lies before the preset period.
        red(2, 1, QDate(2025, 3, 12), "AV-1");
        red(1, 2, QDate(2025, 3, 11), "F-2");
        red(1, 1, QDate(2025, 3, 10), "F-1");
        red(1, 3, QDate(2025, 2, 10), "F-0");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        f.findChild<QCheckBox*>(QStringLiteral("chkKnjige"))->setChecked(true);
        const auto prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        f.cmdAkcija_Click(3);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Ura06"));
        const QStringList t = tekstovi(*izv->document());
        QStringList redosled;
        for (const QString& s : t)
            if (s.startsWith(QLatin1String("F-")) || s.startsWith(QLatin1String("AV-")))
                redosled << s;
        // A failure prints the texts of the report and the messages shown, because an error
        // message is the likely reason for a missing row.
        QVERIFY2(redosled == (QStringList{"F-1", "F-2", "AV-1"}), qPrintable(t.join(u'|') + m_poruke->texts().join(u'|')));
        QVERIFY2(t.contains(QStringLiteral("period: 1.03.2025 -")), qPrintable(t.join(u'|')));
        // Not ticked: the shown kind alone.
        f.findChild<QCheckBox*>(QStringLiteral("chkKnjige"))->setChecked(false);
        // The first report is still open, so the list of windows has to be taken again; with the
        // old one, the first report could be returned once more.
        const auto prije2 = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        f.cmdAkcija_Click(3);
        reports::frmIzvestaji* izv2 = noviIzvestaj(prije2);
        QVERIFY(izv2);
        QVERIFY(!tekstovi(*izv2->document()).contains(QStringLiteral("AV-1")));
    }

    // Kind 7: the marks' report with the firm's fields; an empty from-date
    // takes the month from the to-date.
    void reportOfExciseMarks()
    {
        // A reference to the global state; init resets it, so the firm's data do not reach the
        // next test.
        auto& a = app::appState();
        a.NazivFirme = QStringLiteral("Firma d.o.o.");
        a.PibFirme = QStringLiteral("02000001");
        a.DirektorFirme = QStringLiteral("Direktor");
        a.PibRadnika = QStringLiteral("1111");
        a.AdresaFirme = QStringLiteral("Ulica 1");
        a.TelefonFirme = QStringLiteral("020 111");
        red(7, 1, QDate(2025, 4, 10), "M-1");
        frmK_URAC f;
        QVERIFY(f.Otvori(7));
        // Removes the preset from-date, so month 4 and year 2025 in the report can come only from
        // the to-date.
        box(f, "txtDatum_0")->clear();
        box(f, "txtDatum_1")->setText(QStringLiteral("30.04.2025"));
        const auto prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        f.cmdAkcija_Click(3);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("UraMarkice"));
        QHash<QString, QString> polja;
        // Reads the report's parameters by index until a name is empty; the limit of 100 ends the
        // loop even if that never happens.
        for (int i = 0; i < 100 && !izv->parametarIme(i).isEmpty(); ++i)
            polja.insert(izv->parametarIme(i), izv->parametarVrednost(i));
        QCOMPARE(polja.value(QStringLiteral("hFirma")), QStringLiteral("Firma d.o.o."));
        QCOMPARE(polja.value(QStringLiteral("PibCtrl")), QStringLiteral("02000001"));
        // The month is given without a leading zero.
        QCOMPARE(polja.value(QStringLiteral("MesecCtl")), QStringLiteral("4"));
        QCOMPARE(polja.value(QStringLiteral("GodinaCtl")), QStringLiteral("2025"));
        QCOMPARE(polja.value(QStringLiteral("DirektorCtrl")), QStringLiteral("Direktor"));
        QCOMPARE(polja.value(QStringLiteral("PIBRadnikaCtl")), QStringLiteral("1111"));
        QCOMPARE(polja.value(QStringLiteral("AdresaRadnikaCtrl")), QStringLiteral("Ulica 1"));
        QCOMPARE(polja.value(QStringLiteral("TelefonRadnikaCtrl")), QStringLiteral("020 111"));
        const QStringList t = tekstovi(*izv->document());
        QVERIFY2(t.contains(QStringLiteral("M-1")) && t.contains(QStringLiteral("Firma d.o.o.")), qPrintable(t.join(u'|')));
    }

    // A book before 2006 prints "Ura" whatever the box says.
    void reportBefore2006()
    {
        staraKnjiga();
        app::appState().Godina = QStringLiteral("2005");
        // With the option on, the preset for a past working year would start on 1 December, as
        // presetPeriod shows, and the row of 10 March would not be listed.
        app::opcije().PdvDatumOgranici = false;
        red(1, 1, QDate(2005, 3, 10), "S-1", QStringLiteral("IznosRn"), {10});
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        // Ticked to show that the choice of all books has no effect on which report a 2005 book
        // prints.
        f.findChild<QCheckBox*>(QStringLiteral("chkKnjige"))->setChecked(true);
        const auto prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        f.cmdAkcija_Click(3);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Ura"));
        QVERIFY2(tekstovi(*izv->document()).contains(QStringLiteral("S-1")), qPrintable(m_poruke->texts().join(u'|')));
    }

    void textPrint()
    {
        auto& a = app::appState();
        a.NazivFirme = QStringLiteral("Firma d.o.o.");
        a.MestoFirme = QStringLiteral("Bar");
        a.AdresaFirme = QStringLiteral("Obala 2");
        // The two amounts add up to 121 + 214 = 335, the total looked for in the print.
        red(1, 1, QDate(2025, 3, 10), "A", QStringLiteral("Objekat, IznosRn"), {"01", 121});
        red(1, 2, QDate(2025, 3, 20), "B", QStringLiteral("Objekat, IznosRn"), {"01", 214});
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        const auto prije = QApplication::topLevelWidgets();
        f.cmdAkcija_Click(2);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        const QStringList t = tekstovi(*izv->document());
        const QString sve = t.join(u'\n');
        QVERIFY2(!t.isEmpty() && t.first() == QStringLiteral("Poreski obveznik : Firma d.o.o."), qPrintable(sve));
        QVERIFY2(t.contains(QStringLiteral("Adresa           : Bar, Obala 2")), qPrintable(sve));
        QVERIFY2(t.contains(QStringLiteral("KNJIGA PRIMLJENIH (ULAZNIH) RAČUNA")), qPrintable(sve));
        QVERIFY2(t.contains(frmK_URAC::NaslovKnjige(1)), qPrintable(sve));
        // The to-date is empty, so the text of the period ends with the dash.
        QVERIFY2(t.contains(QStringLiteral("period: 1.03.2025 -")), qPrintable(sve));
        // The expected amount is trimmed because tekstovi trims what it compares with.
        QVERIFY2(t.contains(iznos(335).trimmed()), qPrintable(sve));
        // "Obj" is left out of the print and shown again afterwards.
        QVERIFY2(!t.contains(QStringLiteral("Obj")), qPrintable(sve));
        // The print hides the column for a moment only, so the grid must look as before once the
        // command is done.
        QVERIFY(f.gridKnjige()->column(QStringLiteral("Obj"))->isVisible());
    }

    void escCancelsEditThenCloses()
    {
        red(1, 1, QDate(2025, 3, 15), "A");
        frmK_URAC f;
        QVERIFY(f.Otvori(1));
        f.show();
        f.gridKnjige()->setCurrentRow(0);
        f.gridKnjige()->setCurrentColumn(3);
        // Opens an editor in the cell, so that the first cancel has something to end.
        f.gridKnjige()->editCurrentCell();
        QVERIFY(f.gridKnjige()->isEditing());
        f.cmdCancel_Click();
        // The first cancel only ends the edit; a window that closed here would take the user's
        // place in the list away.
        QVERIFY(f.isVisible());
        f.cmdCancel_Click();
        QVERIFY(!f.isVisible());
    }

    // The grid's own events: a right click opens the book's menu, a left one
    // does not; a new row takes the window's kind and the kind's next
    // number; error 0 shows nothing; F9 sums, Ctrl+F shows the filter bar.
    void gridEventsAndKeys()
    {
        red(2, 4, QDate(2025, 3, 15), "A", QStringLiteral("IznosRn"), {10});
        // A higher number in kind 1. The next number for kind 2 must come from its own 4, so 5 and
        // not 10.
        red(1, 9, QDate(2025, 3, 15), "B");
        frmK_URAC f;
        QVERIFY(f.Otvori(2));
        f.show();
        emit f.gridKnjige()->mouseDown(Qt::LeftButton, 0, {});
        QVERIFY(!f.mnuRac0()->isVisible());
        emit f.gridKnjige()->mouseDown(Qt::RightButton, 0, {});
        QVERIFY(f.mnuRac0()->isVisible());
        // The menu is open without blocking the test and has to be closed, or it would catch the
        // key presses sent later.
        f.mnuRac0()->close();

        // The row is added to the recordset first, and then the grid's signal is sent as if the
        // user had begun it, because the handler fills the current new row.
        QVERIFY(f.rs0->addNew());
        emit f.gridKnjige()->newRowStarted();
        QCOMPARE(f.rs0->value(QStringLiteral("Tip")).toInt(), 2);
        QCOMPARE(f.rs0->value(QStringLiteral("RedBroj")).toInt(), 5);
        f.rs0->setValue(QStringLiteral("Dokument"), QStringLiteral("N"));
        f.rs0->setValue(QStringLiteral("Datum"), QDate(2025, 3, 16));
        // The logged-in user is stamped into the row before it is written.
        app::napraviCUser(7);
        bool odustani = false;
        emit f.gridKnjige()->beforeUpdate(&odustani);
        // The user object is global, so it is released right after the signal, before a failing
        // check can leave the test.
        app::oslobodiCUser();
        QVERIFY(!odustani);
        QVERIFY2(f.rs0->update(), qPrintable(con().lastErrorText()));
        // Checks two values in one number: 2 * 100 + 5 = 205 for kind 2 and number 5.
        QCOMPARE(con().scalar(QStringLiteral("SELECT Tip * 100 + RedBroj FROM ura WHERE Dokument = 'N'")).toInt(), 205);
        QCOMPARE(con().scalar(QStringLiteral("SELECT Operater FROM ura WHERE Dokument = 'N'")).toInt(), 7);

        // The flag goes in as true and the handler may clear it. Error 0 clears it; 3022 leaves it
        // set, so the message is shown.
        bool prikazi = true;
        emit f.gridKnjige()->error(0, &prikazi);
        QVERIFY(!prikazi);
        prikazi = true;
        emit f.gridKnjige()->error(3022, &prikazi);
        QVERIFY(prikazi);

        f.gridKnjige()->setFocus();
        // Sent to the inner view, which is the widget that has the keyboard when the user stands
        // in the list.
        QTest::keyClick(f.gridKnjige()->view(), Qt::Key_F9);
        QCOMPARE(f.gridKnjige()->column(8)->footerText(), iznos(10));
        QVERIFY(!f.gridKnjige()->filterBar());
        QTest::keyClick(f.gridKnjige()->view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.gridKnjige()->filterBar());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // The menu's entry opens the window by its name with the kind.
    void registeredForTheMenu()
    {
        // Checks the registration apart from the opening, because the call below fails on purpose
        // and would not tell an unknown name from a refused kind.
        QVERIFY(app::imaFormu(QStringLiteral("frmK_URAC")));
        // Kind 9 is refused, so the result must report failure to the caller.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmK_URAC"), {9}, true);
        QVERIFY(!i.uspeh);
    }
};

VRK_TEST_MAIN(TstFrmKURAC)
#include "tst_frmkurac.moc"
