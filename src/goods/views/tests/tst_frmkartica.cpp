// The stock card windows headless on both databases: opening, the card's
// running balances and footers, the stock's groups, tabs and filters, the
// delivery-note views, the stock footers, the purchase-price repair and
// what a print hands the report window.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "goods/posting/clsRobno.h"
#include "goods/views/frmKartica.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using goods::frmKartica;

// Drives the stock card window through its public boxes, buttons, tabs and grids, and compares
// what it shows with ledger rows written straight into the database. Each test gets a new fixture
// and reset settings from init, writes its documents with red, opens the window with otvori, and
// reads back cells, footers, messages or table contents. Prints do not reach a real report window:
// a recorder put in by init collects them in m_stampano, and odstampaj can render one of them to
// text. The window, the key counter and the recorded prints are shared members, so the helpers
// rely on init and cleanup running around each test.
class TstFrmKartica : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // The last document key given out. red advances it before use, so the first document of a test
    // is 101 and m_protokol itself is the key of the latest one.
    int m_protokol = 100;
    // A guarded pointer, since closing a window may also destroy it; it then reads as null and the
    // delete in cleanup does nothing.
    QPointer<frmKartica> w;
    // The print requests caught by the recorder, oldest first. Tests check its size to tell that a
    // print did or did not happen.
    QList<frmKartica::Stampa> m_stampano;

    // One document a day at the location with one line of the item.
    int red(const QString& objekat, int dan, int sifra, double ulaz, double izlaz, double nabCena,
            double prodCena = 10, int promena = 0)
    {
        // The key moves on even when an insert fails, so no two calls in a test share one. It also
        // serves as the document number and in the document's name, such as D-101.
        const int p = ++m_protokol;
        // Without an explicit kind, a line with input is posted as 125 and one without as 225. Day
        // 0 is 1 March 2024, so a call with dan 1 and ulaz 10 gives a document of kind 125 on 2
        // March.
        const int prom = promena ? promena : (ulaz != 0 ? 125 : 225);
        // The header goes in first and the line follows only if that worked. Both amounts are
        // stored as zero and prodCena fills Cena as well as ProdCena, so expected values come from
        // quantity times price.
        const bool ok = f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, "
                                                        "Partner) VALUES (?, ?, ?, ?, ?, ?, '000001')"),
                                         {p, p, prom, objekat, QDate(2024, 3, 1).addDays(dan), QStringLiteral("D-%1").arg(p)})
                        && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                                           "Izlaz, IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                           "VALUES (?, 1, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
                                            {p, objekat, sifra, ulaz, izlaz, prodCena, prodCena, nabCena});
        // Zero stands for failure, which lets a test wrap the call in QVERIFY and still use the
        // key.
        return ok ? p : 0;
    }
    // Rebuilds the Stanje table of one location from its ledger. red writes just the two ledger
    // tables, so tests that compare Stanje before and after an action need this first.
    bool obnovi(const QString& objekat)
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        r.setObjekat(objekat);
        return r.AzurirajLager(0, false);
    }
    // Opens one of the twins, optionally straight on an item's card, with a date range covering
    // all of 2024 and so every document red makes. An earlier window is not closed here: a test
    // that opens a second one deletes w first.
    frmKartica* otvori(bool sql, const QString& artikal = QString(), const QString& objekat = QString())
    {
        w = new frmKartica(sql);
        w->txtKartica[2]->setText(QStringLiteral("01.01.2024"));
        w->Prikaz(artikal, objekat);
        // Prikaz fills the date boxes itself, the last one with today's date, so the range has to
        // be written again after it. Otherwise the printed period would depend on the day the test
        // runs.
        w->txtKartica[2]->setText(QStringLiteral("01.01.2024"));
        w->txtKartica[3]->setText(QStringLiteral("31.12.2024"));
        return w;
    }
    // Reads one column top to bottom as text with fixed decimals, so that lists can be compared
    // exactly without floating-point noise. A null cell reads as zero.
    static QStringList kolona(const ArrayModel& x, int k, int decimala = 2)
    {
        QStringList out;
        for (int r = 0; r < x.rowCount(); ++r)
            out << QString::number(x.value(r, k).toDouble(), 'f', decimala);
        return out;
    }
    // Captions of the groups that are not collapsed, in grid order; tests rely on that order when
    // they pick a caption by index.
    static QStringList vidljiveGrupe(const DataGrid* g)
    {
        QStringList out;
        const auto grupe = g->columnGroups();
        for (int i = 0; i < grupe.size(); ++i)
            if (!grupe[i].collapsed())
                out << grupe[i].caption;
        return out;
    }
    // A footer as the workstation's marks write it.
    static QString fmt(double v, const char* slika = "#,##0.00")
    {
        return VbFormat::money(Money::fromDouble(v), QLatin1String(slika));
    }
    // Footer text of the column with the given caption. A missing column yields a question mark,
    // so the comparison fails with a readable value instead of the test crashing on a null
    // pointer.
    static QString podnozje(const DataGrid* g, const QString& natpis)
    {
        const DataGridColumn* c = g->column(natpis);
        return c ? c->footerText() : QStringLiteral("?");
    }
    // The stored purchase price of a document's line, read from the ledger and not from the
    // screen. It is text with four decimals, such as 3.3333.
    QString nabCena(int protokol)
    {
        return f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ?"), {protokol});
    }

    // Renders the chosen report over the rows handed over, filtered as the
    // report window filters them, into a PDF; the texts of its pages.
    QStringList odstampaj(const frmKartica::Stampa& s)
    {
        // Each failing step returns a list with one entry naming the step. The caller's search for
        // expected texts then fails and its message shows the reason.
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Robno.xml"), s.izvestaj,
                                                 &greska);
        if (!r)
            return {QStringLiteral("greska: ") + greska.message()};
        if (!s.filter.isEmpty() && !s.podaci->setFilter(s.filter))
            return {QStringLiteral("filter")};
        // The move comes after the filter, so rendering starts at the first row that passes it.
        s.podaci->moveFirst();
        // The condition label is optional: a report without this field is still rendered.
        if (reports::ReportField* f = r->field(QStringLiteral("lblUslov")))
            f->setText(s.uslov);
        // The report gets a bare pointer, so the print request must outlive the rendering; it
        // does, as the caller holds it throughout.
        r->setRecordset(s.podaci.get());
        reports::Document doc;
        if (r->render(doc) != reports::RenderStatus::Done)
            return {QStringLiteral("render")};
        QStringList tekstovi;
        for (const reports::Page& p : doc.pages)
            for (const reports::PageItem& i : p.items)
                if (i.kind == reports::PageItem::Text)
                    tekstovi << i.text;
        // The PDF goes to a temporary directory that disappears on return. Writing must succeed
        // and leave a file that is not empty; its contents are not read back, as the texts were
        // taken from the laid-out pages.
        QTemporaryDir dir;
        QString zasto;
        if (!reports::writePdf(doc, dir.path() + QStringLiteral("/k.pdf"), &zasto)
            || QFileInfo(dir.path() + QStringLiteral("/k.pdf")).size() <= 0)
            return {QStringLiteral("pdf: ") + zasto};
        // The filter is state of the recordset, not of the report, and would go on hiding rows
        // from whoever reads it next.
        s.podaci->clearFilter();
        return tekstovi;
    }

private slots:
    // Fills the global data table, so every test runs once for each database row in it; init
    // fetches the column named dialect from there.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Runs before every test and every data row, so nothing a test writes to the database or
        // the settings is carried into the next one.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        m_protokol = 100;
        // Dialect 3 is PostgreSQL. Its failure counts as a skip when no server has been
        // configured; with a server given, or on the other database, a fixture that cannot be
        // prepared is a real failure. The fixture is dropped first because both macros leave init
        // at once.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Kind 130 is needed by the delivery-note test. Items 1 and 2 share group 5 but differ in
        // category, 12 against 51, so a category filter can tell them apart where the group
        // cannot.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(130, 'I', 1),
                           QStringLiteral("UPDATE Artikli SET Grupa = 5, Kategorija = 12 WHERE Sifra = 1"),
                           QStringLiteral("UPDATE Artikli SET Grupa = 5, Kategorija = 51 WHERE Sifra = 2")}));
        // These settings live for the whole process, so they are set again each time: one test
        // changes the item mask and several grant rights. The short date format is why the boxes
        // show 01.01.24.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::konfiguracija().MaskaArtikal = QStringLiteral(">&&&&&&");
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::appState().Godina = QStringLiteral("2024");
        app::prava() = app::PravaKorisnika{};
        m_stampano.clear();
        // The recorder captures this object, so cleanup replaces it with an empty one once the
        // test is over.
        frmKartica::postaviStampac([this](const frmKartica::Stampa& s) { m_stampano << s; });
    }
    void cleanup()
    {
        // The window goes first, while the fixture and its database connection still exist; the
        // fixture is released last.
        delete w;
        frmKartica::postaviStampac({});
        app::prava() = app::PravaKorisnika{};
        master::oslobodiCArtikal();
        f.reset();
    }

    // Before the first query no grid is on show: each label still stands
    // right over its box at the top of the window, at a full-screen size.
    void labelsOverTheirBoxesBeforeTheFirstQuery_data()
    {
        // The flag picks the twin to open. These rows multiply with the global ones, so both
        // windows are tried on each database.
        QTest::addColumn<bool>("sql");
        QTest::newRow("frmKartica") << false;
        QTest::newRow("frmKarticaSql") << true;
    }
    // Compares positions in window coordinates, as a label and its box need not share a parent.
    // The window has to be exposed and its events processed first, or the layout would not have
    // its final geometry.
    void labelsOverTheirBoxesBeforeTheFirstQuery()
    {
        QFETCH(bool, sql);
        w = new frmKartica(sql);
        w->Prikaz(QString(), QString());
        w->resize(1366, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const char* natpisi[] = {"Šifra objekta:", "Šifra artikla:", "Od datuma:", "Do datuma:"};
        for (int i = 0; i < 4; ++i) {
            // The labels are looked up by their text. If none matches, the pointer stays null and
            // the check below names the missing label.
            QLabel* natpis = nullptr;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(natpisi[i]))
                    natpis = l;
            QVERIFY2(natpis, natpisi[i]);
            const int dno = natpis->mapTo(w, QPoint(0, natpis->height())).y();
            const int vrh = w->txtKartica[i]->mapTo(w, QPoint(0, 0)).y();
            // The box must start at or below the label's lower edge, with a gap under 12 pixels. A
            // label ending at 30 allows a box from 30 to 41.
            QVERIFY2(vrh >= dno && vrh - dno < 12, qPrintable(QStringLiteral("%1: label ends at %2, box starts at %3")
                                                                   .arg(QString::fromUtf8(natpisi[i])).arg(dno).arg(vrh)));
            QVERIFY2(vrh < 100, natpisi[i]);
        }
        // Esc is "Izlaz", from a box as from anywhere in the window.
        w->txtKartica[1]->setFocus();
        QTest::keyClick(w->txtKartica[1], Qt::Key_Escape);
        // Both outcomes count as closed: the window destroyed, which empties the guarded pointer,
        // or merely hidden.
        QVERIFY(!w || !w->isVisible());
    }

    // First the state before any query: default location, start of the year, today's date, no
    // grids, no tabs, no card data and a disabled card button. Then an item code typed with the
    // mask's separator must find the item stored without it.
    void openingAndMask()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa) "
                                          "VALUES (7, '123456', 'Maskirani', 0, 'P1')")}));
        QVERIFY(red(QStringLiteral("01"), 1, 7, 2, 0, 1));
        w = new frmKartica(true);
        w->Prikaz(QString(), QString());
        QCOMPARE(w->txtKartica[0]->text(), QStringLiteral("01"));
        QCOMPARE(w->txtKartica[2]->text(), QStringLiteral("01.01.24"));
        QCOMPARE(w->txtKartica[3]->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
        QVERIFY(!w->gridKartice->isVisible());
        QVERIFY(!w->gridStanja->isVisible());
        QVERIFY(!w->tbsOpcije->isVisible());
        QVERIFY(!w->cmdKartica->isEnabled());
        QVERIFY(!w->xKartice);

        // The mask changes while the window is already open, so the lookup has to work with the
        // current setting. Typed as 12-3456, the code is found as 123456, which the caption
        // confirms.
        app::konfiguracija().MaskaArtikal = QStringLiteral("99-9999");
        w->txtKartica[1]->setText(QStringLiteral("12-3456"));
        QVERIFY(w->cmdKartica->isEnabled());
        w->cmdKartica->click();
        QVERIFY(w->gridKartice->isVisible());
        QVERIFY(w->gridKartice->caption().startsWith(QStringLiteral("Robna kartica artikla: 123456 Maskirani")));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // A card opened from the stock browser hides it until the card closes;
    // the registered names open the twins and the shared window.
    void openedFromTheBrowser()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2));
        frmKartica::registruj();
        QWidget pretraga;
        pretraga.setObjectName(QStringLiteral("frmStanje"));
        pretraga.show();
        // The registry learns which window is active through this callback, so a plain widget with
        // the browser's name can stand for the browser. The callback refers to a local widget and
        // is therefore removed right after the call.
        app::glavniProzor().AktivnaForma = [&pretraga] { return &pretraga; };
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKartica.Prikaz"), {QStringLiteral("1"), QStringLiteral("01")});
        app::glavniProzor().AktivnaForma = nullptr;
        w = qobject_cast<frmKartica*>(i.forma);
        QVERIFY(w && !w->jeSql());
        QCOMPARE(w, frmKartica::deljena());
        QVERIFY(!pretraga.isVisible());
        QVERIFY(w->isVisible() && w->gridKartice->isVisible());
        QCOMPARE(w->xKartice->rowCount(), 1);
        // Leaving the card has to bring the browser back, so its visibility is checked again after
        // the button.
        w->cmdIzlaz->click();
        QVERIFY(pretraga.isVisible());

        const app::Ishod s = app::otvoriFormu(QStringLiteral("frmKarticaSql"));
        w = qobject_cast<frmKartica*>(s.forma);
        QVERIFY(w && w->jeSql() && w->isVisible());
        QCOMPARE(w->tbsOpcije->count(), 6);
    }

    // Page Down goes to "&Stanje" without reading; the keypad's plus makes
    // the grid's font larger a point at a time.
    void keys()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2));
        otvori(true, QStringLiteral("1"));
        // Qt reports a focus widget only for the active window, so the window is activated before
        // the focus is checked.
        QApplication::setActiveWindow(w);
        w->txtKartica[1]->setFocus();
        QTest::keyClick(w->txtKartica[1], Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdOk));
        // The card still being on show proves that Page Down moved the focus without pressing the
        // button, which would have switched to the stock.
        QVERIFY(w->gridKartice->isVisible());
        const int pre = w->gridKartice->font().pointSize();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w->gridKartice->view(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w->gridKartice->font().pointSize(), pre + 3);
    }

    // Input of 10 and output of 4 at a selling price of 3 give balances 10 and 6. The stock footer
    // is the closing 6, not the column's sum of 16, and the value footer is 6 times 3, that is 18.
    // The same must hold in both twins, whose value columns differ in name.
    void cardRunningBalance()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2, 3));
        QVERIFY(red(QStringLiteral("01"), 2, 1, 0, 4, 2, 3));
        for (bool sql : {true, false}) {
            otvori(sql, QStringLiteral("1"));
            QVERIFY(w->xKartice);
            const int st = w->kolonaKartice(QStringLiteral("stanje"));
            QCOMPARE(kolona(*w->xKartice, st), QStringList({QStringLiteral("10.00"), QStringLiteral("6.00")}));
            QCOMPARE(podnozje(w->gridKartice, QStringLiteral("Stanje")), fmt(6));
            const QString saldo = sql ? QStringLiteral("SaldoPr") : QStringLiteral("Saldo");
            QCOMPARE(podnozje(w->gridKartice, saldo), fmt(18));
            // Each line shows its document's posting key.
            DataGridColumn* protokol = w->gridKartice->column(QStringLiteral("Protokol"));
            QVERIFY(protokol);
            QStringList kljucevi;
            for (int r = 0; r < w->gridKartice->rowCount(); ++r) {
                // A column's text belongs to the current row, so the row has to be moved before
                // each read.
                w->gridKartice->setCurrentRow(r);
                kljucevi << protokol->text();
            }
            QCOMPARE(kljucevi, (QStringList{QString::number(m_protokol - 1), QString::number(m_protokol)}));
            {
                // Asked for by the button, as a user does, once the window is up.
                // The key's column is in sight, not beyond its pane's edge.
                delete w;
                otvori(sql);
                w->resize(1366, 700);
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QTest::keyClicks(w->txtKartica[1], QStringLiteral("1"));
                QTest::mouseClick(w->cmdKartica, Qt::LeftButton);
                DataGrid* g = w->gridKartice;
                DataGridColumn* p = g->column(QStringLiteral("Protokol"));
                QVERIFY(p);
                QStringList k;
                for (int r = 0; r < g->rowCount(); ++r) {
                    g->setCurrentRow(r);
                    k << p->text();
                }
                QCOMPARE(k, (QStringList{QString::number(m_protokol - 1), QString::number(m_protokol)}));
                if (!sql) {
                    // In a window of a usual width the key is in sight.
                    w->resize(1366, 700);
                    // The resize takes effect through the event loop, so the test waits for the
                    // viewport to grow before it measures the cell.
                    QTRY_VERIFY(g->view()->viewport()->width() > 1300);
                    QWidget* vp = g->view()->viewport();
                    // The viewport is mapped into the grid's coordinates, because the cell's
                    // rectangle is compared with it there. The whole cell must lie inside, not
                    // just its left edge.
                    const QRect vidljivo(vp->mapTo(g, QPoint(0, 0)), vp->size());
                    const QRect cel = g->cellRect(0, p->index());
                    QVERIFY2(vidljivo.contains(cel), qPrintable(QStringLiteral("%1+%2 in %3+%4").arg(cel.x()).arg(cel.width()).arg(vidljivo.x()).arg(vidljivo.width())));
                }
            }
            // Summing a second time must give the same balances and footer. Were the balance
            // carried on from the first pass, the lines would start from 6 instead of zero.
            w->ZbirKartice();
            QCOMPARE(kolona(*w->xKartice, st), QStringList({QStringLiteral("10.00"), QStringLiteral("6.00")}));
            QCOMPARE(podnozje(w->gridKartice, QStringLiteral("Stanje")), fmt(6));
            // A card without lines changes nothing and says nothing.
            w->txtKartica[1]->setText(QStringLiteral("2"));
            w->cmdKartica->click();
            QVERIFY(w->gridKartice->isVisible());
            QVERIFY(w->gridKartice->caption().contains(QStringLiteral("Artikal 1")));
            QCOMPARE(w->gridKartice->rowCount(), 2);
            // The grid keeps showing the two lines of item 1, but the card's array is now null.
            // Code that reads xKartice has to allow for that even while a card is on screen.
            QVERIFY(!w->xKartice);
            QVERIFY(f->messages.shown().isEmpty());
            // A location without stock says so and leaves the stock on screen.
            w->cmdOk->click();
            QCOMPARE(w->xStanja->rowCount(), 1);
            w->txtKartica[0]->setText(QStringLiteral("02"));
            w->cmdOk->click();
            QCOMPARE(f->messages.last().text, QStringLiteral("Na ovom objektu nemate ništa na zalihama"));
            QCOMPARE(w->xStanja->rowCount(), 1);
            QCOMPARE(w->gridStanja->rowCount(), 1);
            // The next twin expects an empty message list and a window of its own, so both are
            // cleared before the loop goes round.
            f->messages.clear();
            delete w;
        }
    }

    // Four stock rows over three locations: 01 holds items 1 and 2, 905 holds item 2, and 02 holds
    // item 1. The warehouse tab therefore shows three rows and the shop tab one. The first half
    // runs as a plain user, the second with the right to see purchase prices.
    void stockGroupsTabsAndFilters()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2));
        QVERIFY(red(QStringLiteral("01"), 1, 2, 5, 0, 2));
        QVERIFY(red(QStringLiteral("905"), 1, 2, 7, 0, 2));
        QVERIFY(red(QStringLiteral("02"), 1, 1, 3, 0, 2));
        QVERIFY(f->knjigeTrgovine());
        otvori(true);
        w->cmdOk->click();
        QVERIFY(w->gridStanja->isVisible());
        QVERIFY(w->tbsOpcije->isVisible());
        QCOMPARE(vidljiveGrupe(w->gridStanja), QStringList({QStringLiteral("Artikal"), QStringLiteral("Količina"),
                                                            QStringLiteral("Prod. Cijena"),
                                                            QStringLiteral("Prodajna Vrijednost")}));
        // With a single location its column is redundant and stays hidden; the warehouse tab
        // further down, which mixes locations, shows it. The purchase group is collapsed to zero
        // width for a user without the right.
        QVERIFY(!w->gridStanja->column(0)->isVisible());
        QVERIFY(w->gridStanja->groupWidth(2) == 0 && w->gridStanja->groupWidth(1) > 0);
        // Plain users never see the update buttons.
        QVERIFY(w->cmdAzuriraj[0]->isHidden() && w->cmdAzuriraj[2]->isHidden());
        delete w;

        app::prava().PravoNabavneCene = true;
        otvori(true);
        QVERIFY(w->izaberiTab(QStringLiteral("magacini")));
        // The tab writes its own tag into the location box in place of a location code. Anything
        // that reads the box must expect such a tag as well.
        QCOMPARE(w->txtKartica[0]->text(), QStringLiteral("mag"));
        QCOMPARE(w->VrstaPrikaza, QStringLiteral("mag"));
        const auto grupe = vidljiveGrupe(w->gridStanja);
        QCOMPARE(grupe.size(), 6);
        QCOMPARE(grupe[4], QStringLiteral("PCijena"));
        QVERIFY(w->gridStanja->column(0)->isVisible());
        QCOMPARE(w->gridStanja->column(0)->width(), 540);
        QCOMPARE(w->xStanja->rowCount(), 3);
        // The recordset's identity shows whether a query ran: choosing the tab already in force
        // keeps the same one, while another tab brings a new one.
        const auto prvo = w->rsStanja;
        QVERIFY(w->izaberiTab(QStringLiteral("magacini")));
        QCOMPARE(w->rsStanja, prvo);
        QVERIFY(w->izaberiTab(QStringLiteral("prodavnice")));
        QVERIFY(w->rsStanja != prvo);
        QCOMPARE(w->xStanja->rowCount(), 1);

        // Group and category together: the category alone filters, as a value.
        w->txtKartica[0]->setText(QStringLiteral("01"));
        w->txtKartica[4]->setText(QStringLiteral("5"));
        w->txtKartica[5]->setText(QStringLiteral("12"));
        w->cmdOk->click();
        QCOMPARE(w->xStanja->rowCount(), 1);
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Naziv")), QStringLiteral("1"));
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Stanje")), fmt(10, "#,##0"));
        // The quotes have to stay part of the value. The text is refused with a message, and the
        // single row from the previous query remains.
        w->txtKartica[5]->setText(QStringLiteral("12' OR '1'='1"));
        w->cmdOk->click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Neispravan uslov za prikaz kartice"));
        QCOMPARE(w->xStanja->rowCount(), 1);

        // Leaving the boxes.
        w->txtKartica[2]->setText(QStringLiteral("1.2.2024"));
        // Validate returns true to keep the user in the box. A readable date is accepted and
        // rewritten in the set format, day first, so 1.2.2024 becomes 01.02.24; an unreadable date
        // is refused and the stock button goes dead.
        QVERIFY(!w->txtKartica_Validate(2));
        QCOMPARE(w->txtKartica[2]->text(), QStringLiteral("01.02.24"));
        w->txtKartica[3]->setText(QStringLiteral("nije datum"));
        QVERIFY(w->txtKartica_Validate(3));
        QVERIFY(!w->cmdOk->isEnabled());
        w->txtKartica[0]->setText(QStringLiteral("777"));
        QVERIFY(w->txtKartica_Validate(0));
        w->txtKartica[0]->setText(QStringLiteral("01"));
        QVERIFY(!w->txtKartica_Validate(0));
    }

    // Four pieces of item 1 leave 01 on a note of kind 130 and arrive at 905 as an ordinary input.
    // The note view must show that output alone, the view without notes everything else, and the
    // warehouse view both together, 10 in and 4 out.
    void deliveryNoteViews()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2));
        QVERIFY(red(QStringLiteral("01"), 2, 1, 0, 4, 2, 10, 130));
        QVERIFY(red(QStringLiteral("905"), 2, 1, 4, 0, 2));
        QVERIFY(red(QStringLiteral("905"), 3, 2, 6, 0, 2));
        otvori(true);
        // Chooses a tab and writes each row as location/item/input/output, so 01/1/10/4 reads as
        // item 1 at 01 with 10 in and 4 out. A null stock array gives an empty list.
        auto zbir = [this](const QString& tag) {
            w->izaberiTab(tag);
            QStringList redovi;
            for (int r = 0; w->xStanja && r < w->xStanja->rowCount(); ++r)
                redovi << MojModul::NzTekst(w->xStanja->value(r, 0)) + u'/' + MojModul::NzTekst(w->xStanja->value(r, 1))
                              + u'/' + QString::number(w->xStanja->value(r, 4).toDouble()) + u'/'
                              + QString::number(w->xStanja->value(r, 5).toDouble());
            return redovi;
        };
        QCOMPARE(zbir(QStringLiteral("dostavnice")), QStringList({QStringLiteral("01/1/0/4")}));
        QCOMPARE(zbir(QStringLiteral("bez")),
                 QStringList({QStringLiteral("01/1/10/0"), QStringLiteral("905/1/4/0"), QStringLiteral("905/2/6/0")}));
        QCOMPARE(zbir(QStringLiteral("magacini")),
                 QStringList({QStringLiteral("01/1/10/4"), QStringLiteral("905/1/4/0"), QStringLiteral("905/2/6/0")}));
    }

    // Quantities 1234.6 and 1 add up to 1235.6, shown without decimals as 1236. At a purchase
    // price of 2 the debit footer is 2471.2, so it comes from the unrounded quantities.
    void stockFooters()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 1234.6, 0, 2));
        QVERIFY(red(QStringLiteral("01"), 1, 2, 1, 0, 2));
        otvori(true);
        w->cmdOk->click();
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Stanje")), fmt(1236, "#,##0"));
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Duguje")), fmt(2471.2));
        // Blanks the columns after the stock column and one of the two stock cells, then sums
        // again. Nulls must count as zero: 1234.6 alone rounds to 1235 and the value footers
        // become zero, while the name footer still counts both rows.
        for (int r = 0; r < w->xStanja->rowCount(); ++r)
            for (int k = 7; k < 15; ++k)
                w->xStanja->setValue(r, k, QVariant());
        w->xStanja->setValue(0, 6, 1234.6);
        w->xStanja->setValue(1, 6, QVariant());
        w->ZbirStanja();
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Stanje")), fmt(1235, "#,##0"));
        // Five characters are four digits and a thousands separator, which proves that the
        // expected text itself is grouped.
        QCOMPARE(fmt(1235, "#,##0").size(), 5);
        for (const char* k : {"Saldo", "Duguje", "Potrazuje", "SaldoPr", "DugujePr", "PotrazujePr"})
            QCOMPARE(podnozje(w->gridStanja, QLatin1String(k)), fmt(0));
        QCOMPARE(podnozje(w->gridStanja, QStringLiteral("Naziv")), QStringLiteral("2"));
    }

    // Checks the prices the repair writes into the ledger, the figures left on screen, and that a
    // failure halfway undoes the item. Item 1 at 01 has plain outputs without a price; item 2
    // covers an output before its first input and, at 905, a negative price.
    void purchasePriceRepair()
    {
        const QString o = QStringLiteral("01");
        const int u = red(o, 1, 1, 3, 0, 3.3333, 5);
        const int i1 = red(o, 2, 1, 0, 1, 0, 5);
        const int i2 = red(o, 3, 1, 0, 2, 0, 5);
        // An output before any input takes the opening prices, the selling price only where it had none.
        const int p0 = red(o, 0, 2, 0, 1, 0, 0);
        QVERIFY(red(o, 1, 2, 4, 0, 6, 9));
        // A negative purchase price elsewhere is walked first.
        QVERIFY(red(QStringLiteral("905"), 1, 2, 2, 0, 4));
        const int neg = red(QStringLiteral("905"), 2, 2, 0, 1, -1);
        QVERIFY(u && i1 && i2 && p0 && neg);
        // The documents were written past the posting code, so Stanje is brought in line with the
        // ledger before the repair starts from it.
        QVERIFY(obnovi(o) && obnovi(QStringLiteral("905")));

        app::prava().PravoSuperuser = true;
        otvori(true);
        w->cmdOk->click();
        QVERIFY(!w->cmdAzuriraj[2]->isHidden());
        w->cmdAzuriraj[2]->click();
        QCOMPARE(nabCena(i1), QStringLiteral("3.3333"));
        // The input is worth 3 times 3.3333, rounded to 10.00. The first output takes 3.33, which
        // leaves 6.67 for two pieces, or 3.3350 each. The last output thus carries the rounding
        // remainder and the value ends at zero.
        QCOMPARE(nabCena(i2), QStringLiteral("3.3350"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT round_he(Izlaz * NabCena, 2) FROM RobnoStavke WHERE Protokol = ?"), {i1}),
                 QStringLiteral("3.3300"));
        // The output dated before the first input had neither price, so it takes 6 and 9 from that
        // input.
        QCOMPARE(nabCena(p0), QStringLiteral("6.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT ProdCena FROM RobnoStavke WHERE Protokol = ?"), {p0}),
                 QStringLiteral("9.0000"));
        // This line belongs to 905, although the repair was started for 01. The location box must
        // nevertheless still read 01 afterwards.
        QCOMPARE(nabCena(neg), QStringLiteral("4.0000"));
        QCOMPARE(w->txtKartica[0]->text(), o);
        // The stock rows carry the walk's results.
        const int saldo = w->kolonaStanja(QStringLiteral("saldonab"));
        // The total is compared within half a cent, as the cell is read as a double. The output
        // value is 3.33 and 6.67, exactly the 10.00 that came in.
        QVERIFY(std::abs(w->xStanja->value(0, saldo).toDouble()) < 0.005);
        QCOMPARE(QString::number(w->xStanja->value(0, w->kolonaStanja(QStringLiteral("vrizlazanab"))).toDouble(), 'f', 2),
                 QStringLiteral("10.00"));
        QVERIFY(w->gridStanja->isVisible() && !w->gridKartice->isVisible());
        // The stock is what a rebuild makes of the rewritten ledger.
        const QStringList posle = f->snimak({QStringLiteral("Stanje")});
        QVERIFY(obnovi(o) && obnovi(QStringLiteral("905")));
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), posle);

        // The card on screen; a failure at the second output leaves the card as it was.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = 1 WHERE Protokol IN (?, ?)"), {i1, i2}));
        QVERIFY(obnovi(o));
        w->txtKartica[0]->setText(o);
        w->txtKartica[1]->setText(QStringLiteral("1"));
        w->cmdKartica->click();
        QVERIFY(w->gridKartice->isVisible());
        // The trigger rejects an update of the second output's line. PostgreSQL needs a separate
        // function for it, while SQLite takes the body inline. SQLite's ABORT undoes just the
        // failing statement, so the first output returns to 1 only if the repair rolls back its
        // own transaction.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION stani() RETURNS trigger AS $$ BEGIN "
                                              "IF OLD.Protokol = %1 THEN RAISE EXCEPTION 'stani'; END IF; RETURN NEW; END "
                                              "$$ LANGUAGE plpgsql")
                                   .arg(i2),
                               QStringLiteral("CREATE TRIGGER stani BEFORE UPDATE ON RobnoStavke FOR EACH ROW "
                                              "EXECUTE FUNCTION stani()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER stani BEFORE UPDATE ON RobnoStavke WHEN OLD.Protokol = %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'stani'); END")
                                   .arg(i2)}));
        const int nab = w->kolonaKartice(QStringLiteral("NabCena"));
        // Taken before the click, to show that the array on screen and the Stanje table are both
        // left as they were when the repair fails.
        const QStringList pre = kolona(*w->xKartice, nab, 4);
        const QStringList stanjePre = f->snimak({QStringLiteral("Stanje")});
        w->cmdAzuriraj[2]->click();
        QCOMPARE(nabCena(i1), QStringLiteral("1.0000"));
        QCOMPARE(kolona(*w->xKartice, nab, 4), pre);
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), stanjePre);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("artikla 1 ")));
    }

    // Empties Stanje and has the button build it again from the ledger. On a tab that covers
    // several locations the location box holds no single code, so the second button asks for one
    // instead of working.
    void rebuildButtons()
    {
        const QString o = QStringLiteral("01");
        QVERIFY(red(o, 1, 1, 5, 0, 2));
        app::prava().PravoSuperuser = true;
        otvori(true);
        w->cmdOk->click();
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Stanje")));
        w->cmdAzuriraj[0]->click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Lager lista ažurirana"));
        QCOMPARE(f->stanje(o, 1).section(u'/', 0, 0), QStringLiteral("5.0000"));
        w->izaberiTab(QStringLiteral("magacini"));
        f->messages.clear();
        w->cmdAzuriraj[1]->click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Izaberite jedan objekat za ažuriranje"));
    }

    // The card on paper carries the running balance of the screen and its totals.
    void printedCard()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2, 3));
        QVERIFY(red(QStringLiteral("01"), 2, 1, 0, 4, 2, 3));
        otvori(true, QStringLiteral("1"));
        w->cmdStampa->click();
        QCOMPARE(m_stampano.size(), 1);
        const QStringList t = odstampaj(m_stampano[0]);
        QVERIFY2(t.contains(fmt(10)) && t.contains(fmt(6)) && t.contains(fmt(18)), qPrintable(t.join(u'|')));
        QVERIFY(t.contains(QStringLiteral("za period 01.01.24 - 31.12.24")));
        // The figure 6.00 must appear exactly twice: as the balance after the second line and once
        // more in the totals.
        QCOMPARE(t.count(fmt(6)), 2);
        w->cmdOk->click();
        for (int odgovor : {MsgNo, MsgYes})
            for (int cene : {MsgYes, MsgNo}) {
                // Answers are queued before the click because the window asks while it handles it.
                // The question about prices follows only a Yes to the first, so a second answer is
                // queued in that case alone.
                f->messages.answer(odgovor);
                if (odgovor == MsgYes)
                    f->messages.answer(cene);
                w->cmdStampa->click();
                const QStringList s = odstampaj(m_stampano.last());
                QVERIFY2(s.contains(QStringLiteral("Artikal 1")) && s.contains(fmt(6)), qPrintable(s.join(u'|')));
            }
    }

    // Checks the choice of report, title, filter and period text without rendering. From the card
    // there is no question to answer; from the stock, Cancel prints nothing, Yes then No picks the
    // purchase-price stock report, and No picks the stock list.
    void printing()
    {
        QVERIFY(red(QStringLiteral("01"), 1, 1, 10, 0, 2));
        otvori(true, QStringLiteral("1"));
        w->cmdStampa->click();
        QCOMPARE(m_stampano.size(), 1);
        QCOMPARE(m_stampano[0].izvestaj, QStringLiteral("Robna Kartica"));
        QCOMPARE(m_stampano[0].naslov, QStringLiteral("Robna kartica"));
        QCOMPARE(m_stampano[0].filter, QStringLiteral("Artikal = '1'"));
        QCOMPARE(m_stampano[0].uslov, QStringLiteral("za period 01.01.24 - 31.12.24"));

        w->cmdOk->click();
        f->messages.answer(MsgCancel);
        w->cmdStampa->click();
        // The count still at one shows that Cancel ended the print before anything was passed on.
        QCOMPARE(m_stampano.size(), 1);
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        w->cmdStampa->click();
        QCOMPARE(m_stampano.size(), 2);
        QCOMPARE(m_stampano[1].izvestaj, QStringLiteral("Robno Stanje MagacinaNC"));
        QCOMPARE(m_stampano[1].naslov, QStringLiteral("Stanje magacina"));
        QCOMPARE(m_stampano[1].filter, QStringLiteral("Objekat = '01'"));
        f->messages.answer(MsgNo);
        w->cmdStampa->click();
        QCOMPARE(m_stampano.last().izvestaj, QStringLiteral("Lager lista StanjeMagacina"));
        QCOMPARE(m_stampano.last().naslov, QStringLiteral("Lager Lista"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included here as well, after the class.
VRK_TEST_MAIN(TstFrmKartica)
#include "tst_frmkartica.moc"
