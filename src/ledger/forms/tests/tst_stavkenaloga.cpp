// Line entry of the journal-order form headless, on both databases: the
// item grid's defaults and checks, saving and renumbering lines, open-item
// matching, the grid's keys, the item dialog and the account picker, every
// box answered by the script.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/frmFinStavkeNaloga.h"
#include "ledger/forms/frmKontniPlan.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/IzlazIzvestaja.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <utility>

using namespace vrk;
using ledger::frmFin;

namespace {

// Positions of the item grid's columns, counted from 0 from the left. The numbers are used as
// indexes for column(), setCurrentColumn() and model indexes, and some tests compare them by size:
// "> kPartner" means the cursor has gone further right. The order is therefore part of the
// meaning. Checks write int(kKonto) because QCOMPARE wants both sides to have the same type.
enum { kNalog = 0, kRBr = 1, kKonto = 2, kPartner = 3, kRJ = 4, kNaziv = 5, kVP = 6, kDokument = 7, kOpis = 8, kDatum = 9,
       kDuguje = 10, kPotrazuje = 11, kIzvod = 12, kValuta = 13, kProtokol = 14, kDatumDnevnika = 15 };

// Date in the headers the tests create. Line defaults are expected to repeat it, shown as
// "2024-03-05" in the grid helper and "05/03/2024" in the item dialog. The year matters too:
// 2024-03-09 is accepted on a line and 2023-12-31 is refused, so changing the year here breaks the
// date tests.
const QDate kDatumNaloga(2024, 3, 5);

using ledger::frmFinStavkeNaloga;

// Finds the first visible top-level window of type T, or returns nullptr. The timers of
// kadSePojavi() call it repeatedly until the expected dialog is on the screen.
template <class T>
T* otvoreniProzor()
{
    // topLevelWidgets() also lists windows that exist but are hidden, so the type alone is not
    // enough: a form or dialog that has been created but not shown must not be taken for an open
    // one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Deletes the ledger forms left open by a test, shown or not. The tests create them with a bare
// new in otvori() and do not delete them on a failed check, so this is where their lifetime ends.
void zatvoriSve()
{
    // A form takes its item dialog with it: the list is read first.
    QList<QPointer<frmFin>> forme;
    // Collected as QPointers: if deleting one form takes another one along, its pointer turns null
    // and the later delete does nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFin*>(w))
            forme << f;
    for (const auto& f : forme)
        delete f.data();
}

} // namespace

// Tests of one form against a fresh database per test and dialect. They drive it at two levels.
// kucaj(), novaLinija() and commitRow() go through the grid's model and need no keyboard focus;
// tipke(), taster() and klik() send real events and need a shown, active window. What was stored
// is read back by SQL through the fixture, separately from what the grid shows, and the two are
// compared. Dialog steps have to be set up with uDijalogu() before the action that opens the
// dialog.
class TstStavkeNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // Second database, holding the user list. It stays null unless a test calls korisnik().
    std::unique_ptr<test::TestDatabase> sis;
    // Number of calls made to the open-item hook that init() installs. It grows together with
    // m_iosClanovi, and both start empty for every test.
    int m_iosPoziva = 0;
    // What the hook answers to the form; init() puts it back to true.
    bool m_iosOdgovor = true;
    // Names the hook was called with, in the order of the calls: "IOS" for the older matching
    // method and "IOSN" for the newer one.
    QStringList m_iosClanovi;
    // Timers started by kadSePojavi(). A timer that has found its window deletes itself, which
    // turns its QPointer null; cleanup() deletes those still waiting.
    QList<QPointer<QTimer>> m_tajmeri;

    // Runs korak on the modal window of type T once it shows; one still open
    // afterwards is closed, so that no test waits on it.
    template <class T>
    void kadSePojavi(std::function<void(T*)> korak)
    {
        // A modal dialog runs its own event loop, so the statement that opens it does not return
        // until it is closed. The step must therefore come from an event inside that loop. The
        // timer looks every 10 ms, and ticks before the window shows do nothing.
        auto* t = new QTimer(this);
        t->setInterval(10);
        m_tajmeri << t;
        connect(t, &QTimer::timeout, this, [t, korak] {
            T* d = otvoreniProzor<T>();
            if (!d)
                return;
            // Stopped before the step runs, because the step may start an event loop itself, as
            // the account picker does inside the item dialog. A timer still running would then
            // enter the same step again. It is deleted with deleteLater() since this lambda, with
            // its captured korak, is being called from the timer's own signal.
            t->stop();
            t->deleteLater();
            // The step may close the window but must not destroy it: d is read again right after.
            korak(d);
            // Called by name, so T need not be known here as a QDialog; it has to offer a reject
            // slot. A check that fails inside korak returns from korak alone, and this line still
            // lets the blocked test go on.
            if (d->isVisible())
                QMetaObject::invokeMethod(d, "reject");
        });
        t->start();
    }
    // To be called before the action that opens the dialog. The step runs once; a test that opens
    // the dialog again sets up another one.
    void uDijalogu(std::function<void(frmFinStavkeNaloga*)> korak) { kadSePojavi<frmFinStavkeNaloga>(std::move(korak)); }
    // The user types a box and leaves it: its check decides.
    static bool unesi(frmFinStavkeNaloga* d, int polje, const QString& tekst)
    {
        // setText() puts the text in without key events, so the filter that keeps letters out of
        // the amount boxes is passed by. The check is then called directly and its result
        // returned, true meaning the box may be left. Boxes used by the tests: 0 line number, 1
        // account, 2 partner, 3 description, 5 date, 6 debit, 7 credit, 9 unit, 12 kind of change.
        d->txtStavke[polje]->setText(tekst);
        return d->txtStavke_Validate(polje);
    }
    // Makes the user with this id and name the current one, from a user table in a database of its
    // own. To be called before the form is opened. A failing QVERIFY here marks the test as failed
    // but returns from this helper only, so the caller carries on.
    void korisnik(qint16 id, const QString& ime)
    {
        sis = test::TestDatabase::create(1);
        QVERIFY(sis);
        QVERIFY(sis->connection().execute(QStringLiteral("CREATE TABLE secUsers (ID INTEGER, Name VARCHAR(50))")));
        QVERIFY(sis->connection().execute(QStringLiteral("INSERT INTO secUsers (ID, Name) VALUES (?, ?)"), {id, ime}));
        // The order counts: the connection is switched first, then the old user list is dropped,
        // and only then is the user created, so that the name comes from the table just filled.
        db::runState().SisKonekcija = sis->spec();
        app::resetUserList();
        app::napraviCUser(id);
    }
    bool linijeNaloga(int n)
    {
        for (int i = 1; i <= n; ++i)
            if (!f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), i, QStringLiteral("2410"),
                           QString::number(i * 10), QStringLiteral("0"),
                           {{QStringLiteral("Opis"), QStringLiteral("opis %1").arg(i)},
                            {QStringLiteral("Operater"), 0}}))
                return false;
        return true;
    }

    // Opens the form on a table, optionally limited to one account, and leaves it in the lines of
    // its current order. Returns nullptr when the form does not open or its orders are not read
    // within five seconds. The caller does not own the result in practice: zatvoriSve() deletes it
    // in cleanup().
    frmFin* otvori(const QString& tabela = QStringLiteral("Nalog"), const QString& kto = QString())
    {
        auto* w = new frmFin;
        if (!w->Prikaz(kto, tabela, QString()))
            return nullptr;
        // The orders are fetched in the background. Going into the lines before the fetch ends
        // would find no current order to open.
        if (!QTest::qWaitFor([w] { return w->rs0 && !w->rs0->isFetching(); }, 5000))
            return nullptr;
        QCoreApplication::processEvents();
        // Line entry: the navigator opens the lines of the current order.
        w->Navigator->doAction(RecordNavigator::Lines);
        // Runs what the change of mode has queued, so the caller finds the cursor and the grid
        // settled.
        QCoreApplication::processEvents();
        return w;
    }
    // A value committed into a cell of the current line, as the cell
    // editor hands it over; false when the form refused it.
    static bool kucaj(frmFin* w, int kolona, const QVariant& v)
    {
        // setData() with EditRole is the call a cell editor makes when it commits, so the form's
        // column checks run without a window or focus. Its result is the form's verdict.
        QAbstractItemModel* m = w->grdStavke->viewModel();
        // Without a current row the grid may answer with a negative number; the value then goes to
        // row 0, which in an empty order is the line being entered.
        const int red = std::max(0, w->grdStavke->currentRow());
        w->grdStavke->setCurrentColumn(kolona);
        const bool ok = m->setData(m->index(red, kolona), v, Qt::EditRole);
        // The checks may move the cursor, for instance from an analytic account to the partner.
        // Tests read currentColumn() straight after this call, so pending events are run first.
        QCoreApplication::processEvents();
        return ok;
    }
    static void novaLinija(frmFin* w)
    {
        // Rows count from 0, so the row count used as an index is the row after the last one: row
        // 0 in an empty order, row 2 after two lines. Going there starts a new line.
        w->grdStavke->setCurrentRow(w->grdStavke->rowCount());
        QCoreApplication::processEvents();
    }
    static QString celija(frmFin* w, int kolona)
    {
        // Reads the current line as the form holds it, saved or not. Null comes out as "<null>",
        // which keeps it apart from an empty text and from the single space the form puts into a
        // blanked partner.
        const QVariant v = w->grdStavke->column(kolona)->value();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    QStringList redBrojevi()
    {
        // Line numbers of order "1" as stored. A gap left by a deleted line shows in the list.
        return f->redovi(QStringLiteral("SELECT RedBroj FROM Nalog WHERE Nalog = '1' ORDER BY RedBroj"));
    }
    QStringList linije(const QString& nalog = QStringLiteral("1"))
    {
        // One text per stored line, fields joined by "|" and null written as "<null>": a line on
        // account 2410 without partner and with kind 10 reads "1|2410|<null>|10". It reads the
        // table, so an empty list proves that a refused line was not written.
        return f->redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Promena FROM Nalog WHERE Nalog = ? "
                                        "ORDER BY RedBroj"),
                         {nalog});
    }

    // ---- as a user types: into the control that has the focus ----------------------------
    static void tipke(const QString& t)
    {
        // Key by key: the first one may open a cell's editor, which takes the rest.
        for (QChar c : t) {
            // The focus widget is asked for again at each character, because the grid has it
            // before the first key and the cell's editor after. An empty text sends nothing. The
            // window must be active, or the keys have no widget to go to.
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void taster(Qt::Key k)
    {
        // The key goes to whatever has the focus at the moment, an editor, the grid or a button,
        // which is what lets the tests notice a focus that has strayed.
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    static void klik(QWidget* w)
    {
        // w must not be null: a button looked up by a name that does not exist fails here, on its
        // rectangle.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    static void klikNaCeliju(frmFin* w, int red, int kolona)
    {
        // The cells are drawn on the view's viewport, and visualRect() answers in the viewport's
        // coordinates, so the click is sent there and not to the view. The cell has to lie inside
        // the visible part, which is why tests that click far to the right first make the window
        // 1366 wide.
        QTableView* v = w->grdStavke->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        QCoreApplication::processEvents();
    }
    // One line typed cell by cell as the cursor comes to it, each cell left
    // with Enter or Tab in turn, until the cursor goes on to the next line;
    // the cells the cursor stood on, -1 when a key left it in place.
    static QList<int> otkucajLiniju(frmFin* w, const QMap<int, QString>& vrednosti, int* tab)
    {
        // The columns visited, in order. A test compares the whole list, so a skipped cell or one
        // visited twice fails just as a wrong final position does.
        QList<int> put;
        const int red = w->grdStavke->currentRow();
        // The limit exceeds the grid's 16 columns and ends the loop if the cursor should wander
        // within the row without leaving it.
        for (int korak = 0; korak < 24; ++korak) {
            const int kolona = w->grdStavke->currentColumn();
            put << kolona;
            // Cells not named in the map are passed with the key alone, which leaves their default
            // value to be saved.
            if (vrednosti.contains(kolona))
                tipke(vrednosti.value(kolona));
            // The counter belongs to the caller and runs on over the lines, so the keys fall on
            // different cells. A first line of 8 cells uses counts 0 to 7, a second of 7 cells
            // uses 8 to 14, and the third starts at 15: its account is left with Tab, while on the
            // first two lines it was left with Enter.
            taster((*tab)++ % 2 ? Qt::Key_Tab : Qt::Key_Return);
            // The highlight stands where the cursor does ("-2" when not).
            const QModelIndexList oznaceno = w->grdStavke->view()->selectionModel()->selectedIndexes();
            if (oznaceno.size() != 1 || oznaceno.first() != w->grdStavke->view()->currentIndex())
                return put << -2;
            // The row is looked at before the column: on the next line the cursor may stand in the
            // same column as before, and that is not a stuck cursor.
            if (w->grdStavke->currentRow() != red)
                return put;
            if (w->grdStavke->currentColumn() == kolona)
                return put << -1;
        }
        return put << -1;
    }

private slots:
    // Rows made here are global data: the whole set of tests runs once for each of them, and
    // init() reads the dialect of the current run.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Done once, before the first form is made. The screen width is given as a fixed 1280 so
        // that the form does not depend on the screen of the machine running the tests.
        ledger::registrujForme();
        frmFin::postaviSirinuEkrana(1280);
    }
    void init()
    {
        // Runs before every data row of every test, so each starts with a new database and with
        // the settings below put back.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        // A dialect that cannot be opened skips the test rather than failing it. The fixture is
        // dropped first, so no half-opened one stays behind.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These two settings together pad a partner code with zeros to four characters: "12" typed
        // is kept as "0012", the code under which the partner below is stored. "9" has no such
        // partner and is refused.
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        // The rights and options are shared by the whole program, and tests change some of them,
        // so they are replaced by fresh values before each test and then set as needed.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        ledger::opcijeIos() = ledger::OpcijeIos{};
        app::konta().KontoKupci = QStringLiteral("2020");
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena")}));
        // Kind 0 belongs to opening orders, 10 is the kind of the order made below, and 30 is used
        // for the invoice key. "01" is the one business unit; unit tests take other codes as
        // unknown.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, Broj) VALUES "
                           "(0, 'Pocetno stanje', '00', 4, 0), (10, 'Nalog', '10', 4, 0), (25, 'Izlazni', '25', 4, 0), "
                           "(30, 'Ulazni', '30', 4, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('01', 'Centrala')"),
        }));
        // The last argument makes 2020 an analytic account, one whose lines need a partner.
        // Accounts 2410 and 5012 are without partners, and 5012 serves as the expense account in
        // the unit tests.
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        QVERIFY(f->konto(QStringLiteral("5012"), QStringLiteral("Troškovi")));
        QVERIFY(f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}}));
        // Order "1" starts without lines. Tests that need some add them before opening the form.
        QVERIFY(f->zaglavlje(QStringLiteral("Nalog"), QStringLiteral("1"), 10, kDatumNaloga));
        m_iosPoziva = 0;
        m_iosOdgovor = true;
        m_iosClanovi.clear();
        // Stands in for open-item matching: it notes the call and gives the prepared answer. It
        // holds this object, so cleanup() takes it out again.
        ledger::Finansijsko::postaviIosKuku([this](ledger::Finansijsko&, const QString& clan) {
            ++m_iosPoziva;
            m_iosClanovi << clan;
            return m_iosOdgovor;
        });
    }
    void cleanup()
    {
        // A timer whose window did not show is still ticking. Left alive, it would run its step on
        // a window of the next test. Deleting through a null QPointer does nothing.
        for (const auto& t : m_tajmeri)
            delete t.data();
        m_tajmeri.clear();
        // The forms go before the fixture, because their recordsets work on its database. In the
        // same way the current user and the user list are released before the database they were
        // read from.
        zatvoriSve();
        ledger::Finansijsko::postaviIosKuku({});
        app::oslobodiCUser();
        app::resetUserList();
        app::prava() = app::PravaKorisnika{};
        f.reset();
        sis.reset();
    }

    // ---- a new line: defaults from the header and the last saved line -------------------

    void newLineTakesItsDefaults()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        // The cursor starts on the account, since the order and line numbers to its left are
        // filled in by the form.
        QCOMPARE(w->grdStavke->currentColumn(), int(kKonto));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("F6 - kontni plan, F4 - poslovni partneri"));
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // The defaults are looked at after the first value is accepted: number 1 in an empty
        // order, and the date and kind of change from the order's header.
        QCOMPARE(celija(w, kRBr), QStringLiteral("1"));
        QCOMPARE(celija(w, kDatum), kDatumNaloga.toString(Qt::ISODate));
        QCOMPARE(celija(w, kVP), QStringLiteral("10"));
        QCOMPARE(celija(w, kNalog), QStringLiteral("1"));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Račun"));
        QVERIFY(kucaj(w, kDokument, QStringLiteral("F-7")));
        // A day other than the header's, though in the same year. On the next line this tells a
        // date carried over from the saved line apart from one taken from the header again.
        QVERIFY(kucaj(w, kDatum, QDate(2024, 3, 9)));
        QVERIFY(kucaj(w, kDuguje, QStringLiteral("100")));
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(linije(), QStringList{QStringLiteral("1|2410|<null>|10")});
        // The credit was not entered and is stored as 0, not as null.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE RedBroj = 1")),
                 QStringLiteral("100.00|0.00"));

        // The next line carries the document and date of the one saved.
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        QCOMPARE(celija(w, kRBr), QStringLiteral("2"));
        QCOMPARE(celija(w, kDatum), QStringLiteral("2024-03-09"));
        QCOMPARE(celija(w, kDokument), QStringLiteral("F-7"));
        // Totals follow a saved amount.
        QVERIFY(kucaj(w, kPotrazuje, QStringLiteral("100")));
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(w->grdStavke->column(kPotrazuje)->footerText().replace(u',', u'.'), QStringLiteral("100.00"));
    }

    void dateOfAnotherYearIsRefused()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        // The order is of 2024, so the last day of 2023 is the nearest date that must fail. The
        // refusal is written to the status panel; no message box is involved.
        QVERIFY(!kucaj(w, kDatum, QDate(2023, 12, 31)));
        QCOMPARE(f->panel.tekst, QStringLiteral("POGREŠAN DATUM, GODINA NIJE OK"));
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // A wrong year that reached the line some other way: every commit and the save refuse it.
        w->rs1->setValue(QStringLiteral("Datum"), QDate(2023, 12, 31));
        f->panel.tekst.clear();
        // The value offered is a harmless description. It is refused because of the date already
        // in the line, and the cursor is taken to the date so that the user sees what to correct.
        QVERIFY(!kucaj(w, kOpis, QStringLiteral("x")));
        QCOMPARE(f->panel.tekst, QStringLiteral("POGREŠAN DATUM, GODINA NIJE OK"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kDatum));
        // The save checks the year on its own and has its own text, so a line does not get into
        // the table by skipping the cell check.
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(f->panel.tekst, QStringLiteral("NIJESTE UNIJELI ISPRAVAN DATUM, GODINA VAM JE POGREŠNA!!!"));
        QVERIFY(linije().isEmpty());
        // The refused line keeps what was typed.
        QCOMPARE(celija(w, kKonto), QStringLiteral("2410"));
    }

    void filteredAccountIsTheDefault()
    {
        // The account view works on the table Promet, so the order it opens has to exist there and
        // not in Nalog.
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("7"), 10, kDatumNaloga));
        frmFin* w = otvori(QStringLiteral("Promet"), QStringLiteral("2020"));
        QVERIFY(w);
        novaLinija(w);
        // The account is given by the filter and filled in by the form, so the cursor starts one
        // column further, on the partner.
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));
        QVERIFY(kucaj(w, kPartner, QStringLiteral("12")));
        QCOMPARE(celija(w, kKonto), QStringLiteral("2020"));
        // The partner code as the partner list keeps it.
        QCOMPARE(celija(w, kPartner), QStringLiteral("0012"));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Alfa"));
    }

    // ---- account, partner, unit and kind of change ---------------------------------------------------

    void accountAndPartnerChecks()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(!kucaj(w, kKonto, QStringLiteral("9999")));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Pogresan konto!!! F6 za prikaz"));
        // An analytic account: the cursor goes on to the partner.
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2020")));
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));
        // The code is compared after padding, and 0012 is the one partner there is. The refused
        // value is not kept: the cell is still empty for the checks that follow.
        QVERIFY(!kucaj(w, kPartner, QStringLiteral("9")));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Pogresna sifra poslovnog partnera !!! F4 za prikaz"));
        // Leaving an empty partner on an analytic account is refused, and so is the save.
        w->grdStavke->setCurrentColumn(kPartner);
        // Leaving the cell by a key is checked separately from committing a value. Nothing is
        // typed here, so no commit would take place to catch the empty partner.
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Right);
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));
        QCOMPARE(f->panel.tekst, QStringLiteral("MORATE UNETI ŠIFRU POSLOVNOG PARTNERA!!!"));
        // An amount may be entered while the partner is still missing. The line as a whole is
        // stopped at the save, which then takes the cursor back to the partner.
        QVERIFY(kucaj(w, kDuguje, QStringLiteral("5")));
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(f->panel.tekst, QStringLiteral("NISTE UNELI ŠIFRU poslovnog partnera"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));
        QVERIFY(linije().isEmpty());
        QVERIFY(kucaj(w, kPartner, QStringLiteral("0012")));
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Right);
        QVERIFY(w->grdStavke->currentColumn() > int(kPartner));

        // Another account: the partner is blanked and the cursor goes to the kind of change.
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // The form blanks the partner with one space, not with null. The save further down turns
        // it into null, and that is what the table check relies on.
        QCOMPARE(celija(w, kPartner), QStringLiteral(" "));
        QCOMPARE(w->grdStavke->currentColumn(), int(kVP));
        QVERIFY(!kucaj(w, kPartner, QStringLiteral("0012")));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Pogrešan unos!!!!"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Šifra poslovnog partnera se NE unosi na konta koja se ne vode analitički"));
        // A blank partner of such an account is not stored.
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(linije(), QStringList{QStringLiteral("1|2410|<null>|10")});

        // With the unit column shown the cursor goes there instead.
        w->bRjPrikaz = true;
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        QCOMPARE(w->grdStavke->currentColumn(), int(kRJ));
    }

    void unitChecks_data()
    {
        // Whether the value is accepted and what the panel says are separate columns, because they
        // do not go together: "12" on account 2410 is accepted and still leaves the invalid-unit
        // text, while the same text comes with a refusal on expense account 5012.
        QTest::addColumn<bool>("obavezna");
        QTest::addColumn<bool>("kuf");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("rj");
        QTest::addColumn<bool>("prima");
        QTest::addColumn<QString>("status");
        const QString trocifren = QStringLiteral("Neispravna šifra poslovne jedinice/objekta. MORA BITI TROCIFREN BROJ!!!");
        const QString neispravna = QStringLiteral("Neispravna šifra poslovne jedinice/objekta");
        QTest::newRow("optional unit, no lookup") << false << true << "5012" << "1234" << true << "";
        QTest::newRow("four characters") << true << true << "2410" << "1234" << false << trocifren;
        QTest::newRow("two characters pass the length") << true << true << "2410" << "12" << true << neispravna;
        QTest::newRow("unknown unit on an expense account") << true << false << "5012" << "77" << false << neispravna;
        QTest::newRow("known unit") << true << false << "5012" << "01" << true << "Centrala";
    }
    void unitChecks()
    {
        QFETCH(bool, obavezna);
        QFETCH(bool, kuf);
        QFETCH(QString, konto);
        QFETCH(QString, rj);
        QFETCH(bool, prima);
        QFETCH(QString, status);
        app::opcije().ObavezanUnosRj = obavezna;
        app::opcije().OpcijaKuf = kuf;
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        // The account goes in first, since the outcome of the unit check depends on it. The panel
        // is cleared afterwards so that a text from the account step is not taken for the unit's.
        QVERIFY(kucaj(w, kKonto, konto));
        f->panel.tekst.clear();
        QCOMPARE(kucaj(w, kRJ, rj), prima);
        QCOMPARE(f->panel.tekst, status);
    }

    void expenseAccountNeedsAUnitOnSave()
    {
        app::opcije().ObavezanUnosRj = true;
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("5012")));
        QVERIFY(kucaj(w, kDuguje, QStringLiteral("10")));
        // The beep counter is static and keeps its value between tests, so the test compares it
        // with the count taken just before the save.
        const int zvuka = frmFin::brojZvuka();
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(f->panel.tekst, QStringLiteral("NIJESTE UNIJELI ŠIFRU POSLOVNICE ILI PROFITNOG CENTRA"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kRJ));
        QCOMPARE(frmFin::brojZvuka(), zvuka + 1);
        // The refused line is still the one being edited: adding the missing unit is enough, and
        // the same line is then saved.
        QVERIFY(kucaj(w, kRJ, QStringLiteral("01")));
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(f->jedan(QStringLiteral("SELECT RJ FROM Nalog WHERE RedBroj = 1")), QStringLiteral("01"));
    }

    void kindOfChange()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        f->messages.clear();
        QVERIFY(!kucaj(w, kVP, 0));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Vrsta promene 0 je rezervisana samo za nalog početnog stanja")});
        // A zero kind that got in otherwise is refused at the save.
        w->rs1->setValue(QStringLiteral("Promena"), 0);
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(f->panel.tekst, QStringLiteral("NISTE UNELI ŠIFRU promene. SAMO NALOG POČETNOG STANJA MORA BITI SA PROMENOM 0"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kVP));
        // The header is changed next. The old form still holds the header it read, so a new one is
        // opened after the change.
        zatvoriSve();

        // In an opening order kind 0 passes and another kind asks.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE NalogBr SET Vrsta = 0")}));
        w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // The default kind comes from the header, which is now 0.
        QCOMPARE(celija(w, kVP), QStringLiteral("0"));
        f->messages.clear();
        QVERIFY(kucaj(w, kVP, 0));
        QVERIFY(f->messages.texts().isEmpty());
        // Sets the answer to the question about the kind. The same value 10 is offered twice: No
        // refuses it, Yes lets it in.
        f->messages.answer(MsgNo);
        QVERIFY(!kucaj(w, kVP, 10));
        f->messages.answer(MsgYes);
        QVERIFY(kucaj(w, kVP, 10));
        QCOMPARE(f->messages.texts().value(0),
                 QStringLiteral("U Nalogu početnog stanja sve vrste promena treba da budu 0. Da li ipak ostavljate ovu "
                                "vrstu promene"));
    }

    void amountsMustBeNumbers()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // An amount can be neither empty nor a text that is not a number. The refused values leave
        // the line's amounts at 0, and the grid saves such a line, whereas the item dialog lets a
        // line without an amount go.
        QVERIFY(!kucaj(w, kDuguje, QVariant()));
        QVERIFY(!kucaj(w, kDuguje, QStringLiteral("abc")));
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE RedBroj = 1")),
                 QStringLiteral("0.00|0.00"));
    }

    // Refusals typed by keys: an amount that is not a number keeps its
    // editor with the text and says so as every grid does, whether Tab or
    // Enter hands it over; nothing is stored; an empty partner of an analytic
    // account keeps the cursor and the keyboard in the grid.
    void refusalsKeepTheCellAndTheKeyboard()
    {
        QVERIFY(f->konto(QStringLiteral("2210"), QStringLiteral("Dobavljači"), true));
        frmFin* w = otvori();
        QVERIFY(w);
        // Typing by keys needs an active window for the focus and enough width for the amount
        // columns to be clicked.
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klikNaCeliju(w, 0, kKonto);
        tipke(QStringLiteral("2410"));
        taster(Qt::Key_Tab);
        // The cursor may reach its next cell a little after the key, so the check is repeated for
        // a while instead of being made once.
        QTRY_COMPARE(w->grdStavke->currentColumn(), int(kVP));
        f->messages.clear();
        klikNaCeliju(w, 0, kDuguje);
        QCOMPARE(w->grdStavke->currentColumn(), int(kDuguje));
        // Refused texts with the key that hands each over. The keys differ on purpose: Tab, Enter
        // and the keypad's Enter may reach the form by different ways and have to end alike.
        const std::pair<const char*, Qt::Key> odbijeni[] = {
            {"2x4.20", Qt::Key_Tab}, {"abc", Qt::Key_Return}, {"abc", Qt::Key_Tab}, {"4,2,0", Qt::Key_Enter}};
        for (const auto& [tekst, kljuc] : odbijeni) {
            // From the second round on, the editor is still open with the text refused before.
            // Ctrl+A selects it so the next text replaces it; in the first round there is no
            // editor yet.
            if (w->grdStavke->isEditing())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            tipke(QString::fromLatin1(tekst));
            f->messages.clear();
            taster(kljuc);
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            QCOMPARE(w->grdStavke->currentColumn(), int(kDuguje));
            QVERIFY(w->grdStavke->isEditing());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), QString::fromLatin1(tekst));
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("0"));
        }
        // Corrected in the same editor, the amount goes in.
        f->messages.clear();
        // One Backspace for each of the five characters of "4,2,0", the last text refused. The
        // editor is emptied from the end, which also shows that it still takes keys after a
        // refusal.
        taster(Qt::Key_Backspace);
        taster(Qt::Key_Backspace);
        taster(Qt::Key_Backspace);
        taster(Qt::Key_Backspace);
        taster(Qt::Key_Backspace);
        tipke(QStringLiteral("8,40"));
        taster(Qt::Key_Tab);
        QCOMPARE(w->grdStavke->currentColumn(), int(kPotrazuje));
        // The comma is the decimal sign here, so "8,40" has to arrive as the amount 8.40.
        QCOMPARE(w->grdStavke->column(kDuguje)->value().value<Money>().toString(2), QStringLiteral("8.40"));
        QVERIFY(f->messages.texts().isEmpty());

        // A new line on an analytic account: Tab from the empty partner is
        // refused, and what is typed next goes into the partner cell.
        novaLinija(w);
        klikNaCeliju(w, 1, kKonto);
        tipke(QStringLiteral("2210"));
        taster(Qt::Key_Tab);
        QTRY_COMPARE(w->grdStavke->currentColumn(), int(kPartner));
        f->panel.tekst.clear();
        taster(Qt::Key_Tab);
        QCOMPARE(f->panel.tekst, QStringLiteral("MORATE UNETI ŠIFRU POSLOVNOG PARTNERA!!!"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));
        // Checked before typing and without a click in between: if the focus had left the grid,
        // the partner code would be typed somewhere else.
        QVERIFY(DataGrid::fromWidget(QApplication::focusWidget()) == w->grdStavke);
        tipke(QStringLiteral("12"));
        taster(Qt::Key_Tab);
        QCOMPARE(celija(w, kPartner), QStringLiteral("0012"));
        QVERIFY(w->grdStavke->currentColumn() > int(kPartner));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // Letters in the amount of a new line, then a way out by the mouse:
    // "Stavke", another cell, the window's closing, the line navigator's
    // "Novi" and "|<".  Each is refused in words; the window, the lines and
    // the cell's editor with the letters stay, and nothing is stored.
    void refusedAmountThenEachWayOut_data()
    {
        QTest::addColumn<QString>("put");
        // The row name doubles as the value: the test chooses the way out by it.
        for (const char* p : {"Stavke", "celija", "zatvaranje", "Novi", "Prvi"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void refusedAmountThenEachWayOut()
    {
        QFETCH(QString, put);
        // With one stored line in row 0, the new line is row 1. The stored line is also what the
        // last check expects to find untouched.
        QVERIFY(linijeNaloga(1));
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klikNaCeliju(w, 1, kKonto);
        tipke(QStringLiteral("2410"));
        taster(Qt::Key_Return);
        klikNaCeliju(w, 1, kDuguje);
        tipke(QStringLiteral("12ab"));
        QVERIFY(w->grdStavke->isEditing());
        f->messages.clear();
        // "Stavke" belongs to the order navigator, while "Novi" and "|<" are buttons of the line
        // navigator. The three ways that are not a button of the line navigator are named, and the
        // rest fall to the last branch.
        if (put == u"Stavke")
            klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
        else if (put == u"celija")
            klikNaCeliju(w, 1, kOpis);
        else if (put == u"zatvaranje")
            w->close();
        else
            klik(w->navStavke->findChild<QToolButton*>(put == u"Novi" ? QStringLiteral("cmdNovi")
                                                                       : QStringLiteral("cmdPrvi")));
        QCoreApplication::processEvents();
        // Exactly one message is expected. A way out that tries the commit twice, at the loss of
        // focus and again at the action itself, would show two.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QVERIFY(w->isVisible());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(w->grdStavke->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("12ab"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto FROM Nalog ORDER BY RedBroj")),
                 QStringList{QStringLiteral("1|2410")});
    }

    // ---- saving: line numbers taken meanwhile, database errors, deleting ------------------------

    void numberTakenMeanwhileIsRenumbered()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        // The number is given when the line is begun and is not reserved in the table, so it can
        // be taken by somebody else before the save.
        QCOMPARE(celija(w, kRBr), QStringLiteral("1"));
        // Another workstation saves line 1 of the same order first.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2410"), QStringLiteral("1"),
                          QStringLiteral("0")));
        f->messages.clear();
        // The result is not looked at here: what counts is the table, which is watched until the
        // second line is there.
        w->grdStavke->commitRow();
        QTRY_COMPARE(linije().size(), 2);
        QCOMPARE(linije().value(1), QStringLiteral("2|2410|<null>|10"));
        QVERIFY(f->messages.texts().isEmpty());
    }

    void ruleErrorShowsItsText()
    {
        // The two databases write triggers differently, so the same rule is made in two ways. It
        // refuses an insert whose description is "x" and lets other lines through.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrana() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Opis = 'x' THEN RAISE EXCEPTION 'Zabranjen opis'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER zabrana BEFORE INSERT ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION zabrana()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER zabrana BEFORE INSERT ON Nalog WHEN NEW.Opis = 'x' "
                                              "BEGIN SELECT RAISE(ABORT, 'Zabranjen opis'); END")}));
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        QVERIFY(kucaj(w, kOpis, QStringLiteral("x")));
        f->messages.clear();
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(f->messages.texts().size(), 1);
        // The form's own introduction is compared exactly, but the database's text is only
        // searched for the rule's words, because the rest may differ between the databases.
        QVERIFY2(f->messages.texts().value(0).startsWith(QStringLiteral("Baza podataka Vraća grešku zbog ograničenja: ")),
                 qPrintable(f->messages.texts().value(0)));
        QVERIFY(f->messages.texts().value(0).contains(QStringLiteral("Zabranjen opis")));
        QVERIFY(linije().isEmpty());
    }

    // The trigger reports a duplicate key whatever number the line has, so taking the next number
    // cannot help. It shows that the renumbering gives up with a message instead of repeating
    // without end.
    void repeatedDuplicateStopsAfterThreeTries()
    {
        // A rule that always answers with a duplicate key.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION dupli() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'uvek dupliran' USING ERRCODE = 'unique_violation'; "
                                              "END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER dupli BEFORE INSERT ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION dupli()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER dupli BEFORE INSERT ON Nalog "
                                              "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: Nalog.RedBroj'); END")}));
        frmFin* w = otvori();
        QVERIFY(w);
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        f->messages.clear();
        w->grdStavke->commitRow();
        QTRY_COMPARE(f->messages.texts().size(), 1);
        // One message has already come. The wait leaves time for a further attempt to show a
        // second one, which would break the count below.
        QTest::qWait(50);
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.texts().value(0).startsWith(QStringLiteral("Greška u radu sa bazom podataka 2601 ")),
                 qPrintable(f->messages.texts().value(0)));
        QVERIFY(linije().isEmpty());
    }

    void deletingALineAsks()
    {
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2410"), QStringLiteral("1"),
                          QStringLiteral("0")));
        frmFin* w = otvori();
        QVERIFY(w);
        w->grdStavke->setCurrentRow(0);
        f->messages.clear();
        // No comes first: the line must survive, and the call must report that nothing was
        // deleted. Yes then deletes the same line.
        f->messages.answer(MsgNo);
        QVERIFY(!w->grdStavke->deleteCurrentRow());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Potvrdite Brisanje stavke")});
        QCOMPARE(f->messages.last().style, 36);
        QCOMPARE(linije().size(), 1);
        f->messages.answer(MsgYes);
        QVERIFY(w->grdStavke->deleteCurrentRow());
        QVERIFY(linije().isEmpty());
    }

    // The line navigator's "Brisanje", clicked: the same question; No
    // keeps the line, Yes deletes it and the footer follows at once.
    void navigatorDeleteAsksAndRefreshesTheTotals()
    {
        // Debit 100.50 against credit 90.50 gives a difference of 10.00, so a change of either
        // side shows in the footer.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2410"),
                          QStringLiteral("100.50"), QStringLiteral("0")));
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 2, QStringLiteral("5012"), QStringLiteral("0"),
                          QStringLiteral("90.50")));
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The three footers as the user reads them: debit, credit, and the difference, which
        // stands under the description column.
        auto podnozje = [w] {
            return QStringList{w->grdStavke->column(kDuguje)->footerText(), w->grdStavke->column(kPotrazuje)->footerText(),
                               w->grdStavke->column(kOpis)->footerText()};
        };
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("100,50"), QStringLiteral("90,50"), QStringLiteral("Razlika: 10,00")}));
        klikNaCeliju(w, 1, kKonto);
        QCOMPARE(w->grdStavke->currentRow(), 1);
        QToolButton* brisanje = w->navStavke->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isVisible() && brisanje->isEnabled());
        f->messages.clear();
        f->messages.answer(MsgNo);
        klik(brisanje);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Potvrdite Brisanje stavke")});
        QCOMPARE(f->messages.last().style, 36);
        QCOMPARE(f->messages.titles().last(), w->windowTitle());
        QCOMPARE(redBrojevi(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("100,50"), QStringLiteral("90,50"), QStringLiteral("Razlika: 10,00")}));
        f->messages.answer(MsgYes);
        klik(brisanje);
        // The messages were not cleared after the first question, so the count of 2 means that the
        // second click asked once more.
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(redBrojevi(), QStringList{QStringLiteral("1")});
        QCOMPARE(w->rs1->recordCount(), 1);
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("100,50"), QStringLiteral("0,00"), QStringLiteral("Razlika: 100,50")}));
    }

    // ---- open items -------------------------------------------------------------------------------------

    void openItemMatchingOfAnAmount()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        // The form's own switch turns on the older method. IosNovi, set to false on the next line,
        // stands for the newer one.
        w->bIos = true;
        ledger::opcijeIos().IosNovi = false;
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2020")));
        QVERIFY(kucaj(w, kPartner, QStringLiteral("0012")));
        QVERIFY(kucaj(w, kPotrazuje, QStringLiteral("40")));
        QCOMPARE(m_iosClanovi, QStringList{QStringLiteral("IOS")});
        // The flag is set by the match just made and used up by the next amount: the debit of 0
        // makes no call and clears it, and the credit of 50 after that is matched again. That is
        // why the count goes 1, 1, 2.
        QVERIFY(w->bPreskociZatvaranje);
        // The line matched while still being entered: the next amount does not match again.
        QVERIFY(kucaj(w, kDuguje, QStringLiteral("0")));
        QCOMPARE(m_iosPoziva, 1);
        QVERIFY(!w->bPreskociZatvaranje);
        QVERIFY(kucaj(w, kPotrazuje, QStringLiteral("50")));
        QCOMPARE(m_iosPoziva, 2);
        // The matching may open a window of its own, so the form has to be back in its normal
        // state when it ends.
        QVERIFY(w->causesValidation());
        QVERIFY(w->bUcitan);

        // Neither method on: no matching.
        w->bIos = false;
        // Cleared by hand: a flag left from the last match would also suppress the call, and the
        // test would not show that the switch did it.
        w->bPreskociZatvaranje = false;
        QVERIFY(kucaj(w, kPotrazuje, QStringLiteral("60")));
        QCOMPARE(m_iosPoziva, 2);

        // The newer method matches only orders being entered.
        ledger::opcijeIos().IosNovi = true;
        QVERIFY(kucaj(w, kPotrazuje, QStringLiteral("70")));
        QCOMPARE(m_iosClanovi.value(2), QStringLiteral("IOSN"));
        // The amount just entered must have reached the matching object before the hook was
        // called.
        QCOMPARE(w->Fin->IosPotrazuje, *Money::parse(QStringLiteral("70")));
    }

    void lineWithoutPartnerStoresNull()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        w->bIos = true;
        novaLinija(w);
        QVERIFY(kucaj(w, kKonto, QStringLiteral("2410")));
        QVERIFY(kucaj(w, kDuguje, QStringLiteral("5")));
        // The matching is switched on, but account 2410 has no partner whose items could be
        // matched.
        QCOMPARE(m_iosPoziva, 0);
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(f->jedan(QStringLiteral("SELECT Partner FROM Nalog WHERE RedBroj = 1")), QStringLiteral("<null>"));
    }

    // ---- keys ---------------------------------------------------------------------------------------------

    void keysOfTheGrid()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        w->grdStavke->setFocus();
        QTableView* v = w->grdStavke->view();
        // The state at the start is remembered, so the test of the toggle does not depend on
        // whether the column is shown by default.
        const bool valuta = w->grdStavke->column(kValuta)->isVisible();
        QTest::keyClick(v, Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->column(kValuta)->isVisible(), !valuta);
        QTest::keyClick(v, Qt::Key_F8);
        QCOMPARE(w->grdStavke->column(kProtokol)->isVisible(), false);
        QTest::keyClick(v, Qt::Key_F8, Qt::ShiftModifier);
        for (int k : {kNalog, kProtokol, kDatumDnevnika}) {
            QVERIFY(w->grdStavke->column(k)->isVisible());
            QCOMPARE(w->grdStavke->column(k)->width(), 840);
        }
        QVERIFY(!w->grdStavke->column(kNalog)->isLocked());
        QVERIFY(w->grdStavke->column(kProtokol)->isLocked());

        // The keypad's "*" enters an invoice by the order's type.
        QStringList otvorene;
        // Replaces the two invoice forms with functions that note their name. They refer to the
        // local list otvorene, so they are taken out again further down, before the list goes out
        // of scope.
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK"})
            app::registrujFormu(QLatin1String(ime), [&otvorene, ime](const QVariantList&, bool) {
                otvorene << QLatin1String(ime);
                return app::Ishod::ok();
            });
        QTest::keyClick(v, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        // The order has kind 10, for which the key opens neither invoice form.
        QVERIFY(otvorene.isEmpty());
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE NalogBr SET Vrsta = 30")}));
        // The form works with the header it has read. Without reading the row again it would still
        // see kind 10 after the update.
        w->rs0->resync();
        QTest::keyClick(v, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QCOMPARE(otvorene, QStringList{QStringLiteral("frmFin.UnosURac_GK")});
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK"})
            app::odjaviFormu(QLatin1String(ime));

        // "+" outside a cell editor opens the item dialog on a new line.
        bool nova = false;
        // The step only notes whether the dialog is on a new line. kadSePojavi() then rejects the
        // dialog, which is why no line is left at the end.
        uDijalogu([&](frmFinStavkeNaloga* d) { nova = d->novaStavka(); });
        QTest::keyClick(v, Qt::Key_Plus);
        QVERIFY(nova);
        QVERIFY(w->bUcitan);
        QCOMPARE(w->rs1->recordCount(), 0);
    }

    // ---- the item dialog ----------------------------------------------------------------------------

    // "Novi" of the line navigator, then the dialog left without an amount:
    // by Esc, by OK on the untouched line, by OK with only an account typed.
    // No line stays behind, in the order or in the grid.
    void navigatorNewLineWithoutAmountLeavesNoLine_data()
    {
        QTest::addColumn<QString>("kako");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("OK untouched") << "ok";
        QTest::newRow("OK with an account") << "konto";
    }
    void navigatorNewLineWithoutAmountLeavesNoLine()
    {
        QFETCH(QString, kako);
        QVERIFY(linijeNaloga(1));
        frmFin* w = otvori();
        QVERIFY(w);
        auto* novi = w->navStavke->findChild<QToolButton*>(QStringLiteral("cmdNovi"));
        QVERIFY(novi && novi->isVisible() && novi->isEnabled());
        // The row count is compared with itself before and after, so it does not matter whether
        // the grid counts its blank row.
        const int redova = w->grdStavke->viewModel()->rowCount();
        f->messages.clear();
        bool video = false;
        // Set as soon as the dialog shows. Without it a dialog that did not open would pass the
        // test, since no line is expected anyway.
        uDijalogu([&](frmFinStavkeNaloga* d) {
            video = true;
            if (kako == QLatin1String("esc")) {
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
                return;
            }
            // The account is typed by real keys, so the dialog sees it as a change by the user. OK
            // is then pressed without an amount.
            if (kako == QLatin1String("konto")) {
                QTest::mouseClick(d->txtStavke[1], Qt::LeftButton);
                QTest::keyClicks(d->txtStavke[1], QStringLiteral("2410"));
            }
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        // Returns after the dialog has closed, because the dialog is modal; the step above has run
        // by then.
        QTest::mouseClick(novi, Qt::LeftButton);
        QVERIFY(video);
        QCoreApplication::processEvents();
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("1"));
        QCOMPARE(w->rs1->recordCount(), 1);
        QCOMPARE(w->grdStavke->viewModel()->rowCount(), redova);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto FROM Nalog")), QStringList{QStringLiteral("1|2410")});
        // Only a line the user had begun is worth a word.
        QCOMPARE(f->messages.texts(), kako == QLatin1String("konto")
                                          ? QStringList{QStringLiteral("Stavka nema iznos, pa nije upisana u nalog.")}
                                          : QStringList{});
    }

    // Tab from a cell of the lines walks forward: along the row, then into
    // the next one, never back to an earlier row or column of the same row.
    // ---- a whole order typed by keys ---------------------------------------------------------

    void orderTypedByKeysKeepsWhatWasTyped()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        // Out of the lines of the order the form stands on, into a new one.
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Where the header's boxes stand while an order is browsed.
        auto mesta = [w] {
            // Positions are mapped to the form, not taken from the direct parent, so they can be
            // compared even if a box or its panel moves.
            QList<QRect> out;
            for (QLineEdit* e : w->txtZagl)
                out << QRect(e->mapTo(w, QPoint(0, 0)), e->size());
            return out;
        };
        const QList<QRect> uPregledu = mesta();
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // A new order's header is laid out in its place at once: the boxes
        // inside the header panel, at the top of the window's entry tab.
        QCoreApplication::processEvents();
        // The layout in entry mode must be the same as in browsing, box by box.
        QCOMPARE(mesta(), uPregledu);
        const QRect okvir(w->Frame1->mapTo(w, QPoint(0, 0)), w->Frame1->size());
        // Both rectangles are in the form's coordinates: the entry tab has to enclose the header
        // panel, and the panel in turn encloses each box.
        QVERIFY(QRect(w->picOkvir[1]->mapTo(w, QPoint(0, 0)), w->picOkvir[1]->size()).contains(okvir));
        for (QLineEdit* e : w->txtZagl) {
            QVERIFY(e->isVisible());
            QVERIFY2(okvir.contains(QRect(e->mapTo(w, QPoint(0, 0)), e->size())), qPrintable(e->objectName()));
            QVERIFY(e->height() >= e->minimumSizeHint().height());
        }
        QVERIFY(okvir.height() <= w->Frame1->sizeHint().height());
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        tipke(QStringLiteral("10"));
        taster(Qt::Key_Return);
        // The number is filled in by the form after the kind is left. It is read from the box and
        // used in the later queries, so the test does not assume how numbers are given.
        const QString broj = w->txtZagl[1]->text();
        QVERIFY(!broj.isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        taster(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        tipke(QStringLiteral("06.03.2024"));
        taster(Qt::Key_Tab);
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The header shows what was saved.
        auto zaglavlje = [w] {
            return QStringList{w->txtZagl[0]->text(), w->txtZagl[1]->text(), w->txtZagl[2]->text()};
        };
        // What the header must show after the save and again after the four lines are entered:
        // working in the lines may not change it.
        const QStringList sacuvano{QStringLiteral("10"), broj, QStringLiteral("06.03.2024")};
        QCOMPARE(zaglavlje(), sacuvano);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Vrsta, DatumNaloga FROM NalogBr WHERE Nalog = ?"), {broj}).size(), 1);

        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(w->tekuciNalog(), broj);
        klikNaCeliju(w, 0, kKonto);
        QCOMPARE(w->grdStavke->currentColumn(), int(kKonto));
        // Hides the method linije() in this test. Each map gives the typed cells of one line.
        // Partner and document are typed on the first line only; the other lines show what is
        // carried over and what is not.
        const QList<QMap<int, QString>> linije{
            {{kKonto, QStringLiteral("2020")}, {kPartner, QStringLiteral("12")}, {kDokument, QStringLiteral("F-7")},
             {kDuguje, QStringLiteral("100")}},
            {{kKonto, QStringLiteral("2410")}, {kPotrazuje, QStringLiteral("100")}},
            {{kKonto, QStringLiteral("5012")}, {kDuguje, QStringLiteral("40,50")}},
            {{kKonto, QStringLiteral("2410")}, {kPotrazuje, QStringLiteral("40,50")}},
        };
        int tab = 0;
        // After the account the cursor goes to the partner of an account
        // with partners, else on to the kind of change, on the same line;
        // the partner's name, which the form bars from the cursor, is passed over.
        const QList<int> sPartnerom{kKonto, kPartner, kVP, kDokument, kOpis, kDatum, kDuguje, kPotrazuje};
        const QList<int> bezPartnera{kKonto, kVP, kDokument, kOpis, kDatum, kDuguje, kPotrazuje};
        // The footer follows every line as it is written: debit, credit and
        // the difference of an order not yet balanced, to the cent.
        const QList<QStringList> zbirovi{{QStringLiteral("100,00"), QStringLiteral("0,00"), QStringLiteral("Razlika: 100,00")},
                                         {QStringLiteral("100,00"), QStringLiteral("100,00"), QString()},
                                         {QStringLiteral("140,50"), QStringLiteral("100,00"), QStringLiteral("Razlika: 40,50")},
                                         {QStringLiteral("140,50"), QStringLiteral("140,50"), QString()}};
        auto podnozje = [w] {
            return QStringList{w->grdStavke->column(kDuguje)->footerText(), w->grdStavke->column(kPotrazuje)->footerText(),
                               w->grdStavke->column(kOpis)->footerText()};
        };
        for (qsizetype i = 0; i < linije.size(); ++i) {
            const QList<int> put = otkucajLiniju(w, linije[i], &tab);
            QCOMPARE(put, i == 0 ? sPartnerom : bezPartnera);
            // After the last cell the cursor has to be on the account of the next line, ready for
            // typing. The next round of the loop starts from there.
            QCOMPARE(w->grdStavke->currentRow(), int(i + 1));
            QCOMPARE(w->grdStavke->currentColumn(), int(kKonto));
            QCOMPARE(podnozje(), zbirovi[i]);
        }
        // "12" is stored as "0012". The document F-7 is repeated on the following lines, while the
        // partner is not, since their accounts have none.
        const QStringList otkucano{
            QStringLiteral("1|2020|0012|F-7|100.00|0.00"), QStringLiteral("2|2410|<null>|F-7|0.00|100.00"),
            QStringLiteral("3|5012|<null>|F-7|40.50|0.00"), QStringLiteral("4|2410|<null>|F-7|0.00|40.50")};
        auto uBazi = [this, broj] {
            QStringList out = f->redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Dokument FROM Nalog WHERE "
                                                       "Nalog = ? ORDER BY RedBroj"),
                                        {broj});
            // The amounts are read by a query of their own and added to the row. The line number
            // needed for it is the first field of the text already built.
            for (QString& r : out)
                r += u'|' + f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE Nalog = ? AND "
                                                    "RedBroj = ?"),
                                     {broj, r.section(u'|', 0, 0).toInt()});
            return out;
        };
        QCOMPARE(uBazi(), otkucano);
        // Back into each line: it is there as typed, and nothing is said.
        for (int red = 0; red < 4; ++red) {
            // Moving over saved lines must not rewrite them: the table is compared with the same
            // list once more after the walk.
            klikNaCeliju(w, red, kKonto);
            QCOMPARE(w->grdStavke->currentRow(), red);
            QCOMPARE(celija(w, kKonto), otkucano[red].section(u'|', 1, 1));
        }
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(uBazi(), otkucano);
        QCOMPARE(zaglavlje(), sacuvano);
    }

    // A line being typed when the lines are closed, by a click on "Stavke"
    // (its amount still in the cell's editor) or by the keyboard on the
    // navigator's "Stavke": written with the form's checks, the footer
    // showing it.  A line of an account with partners typed without one
    // keeps the lines open with the reason, and nothing is written.
    void lineBeingTypedIsWrittenWhenTheLinesClose_data()
    {
        // The first column tells how "Stavke" is reached, by the mouse or the keyboard; the second
        // decides the outcome. Account 2410 lets the line be written, and 2020 without a partner
        // does not.
        QTest::addColumn<bool>("misem");
        QTest::addColumn<QString>("konto");
        QTest::newRow("klik") << true << QStringLiteral("2410");
        QTest::newRow("navigator") << false << QStringLiteral("2410");
        QTest::newRow("bez partnera") << true << QStringLiteral("2020");
    }
    void lineBeingTypedIsWrittenWhenTheLinesClose()
    {
        QFETCH(bool, misem);
        QFETCH(QString, konto);
        frmFin* w = otvori();
        QVERIFY(w);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klikNaCeliju(w, 0, kKonto);
        tipke(konto);
        taster(Qt::Key_Return);
        // The expected outcome follows from the account. An amount is typed only for the line that
        // can be written, and it is deliberately left in the open editor, not yet committed to the
        // line.
        const bool upisana = konto == QLatin1String("2410");
        if (upisana) {
            klikNaCeliju(w, 0, kDuguje);
            QCOMPARE(w->grdStavke->currentColumn(), int(kDuguje));
            tipke(QStringLiteral("100"));
            QVERIFY(w->grdStavke->isEditing());
        }
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        if (misem) {
            klik(stavke);
        } else {
            // Giving the button the focus takes it away from the cell's editor before the button
            // is pressed, a different order of events than with a click.
            stavke->setFocus(Qt::TabFocusReason);
            taster(Qt::Key_Space);
        }
        const QString duguje = w->grdStavke->column(kDuguje)->footerText();
        if (!upisana) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QCOMPARE(f->panel.tekst, QStringLiteral("NISTE UNELI ŠIFRU poslovnog partnera"));
            QVERIFY(linije().isEmpty());
            QCOMPARE(duguje, QStringLiteral("0,00"));
            // After the refusal the user has to be able to type the missing partner at once, so
            // the keyboard must still be inside the grid.
            QVERIFY(w->grdStavke->isAncestorOf(QApplication::focusWidget()));
            return;
        }
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(linije(), QStringList{QStringLiteral("1|2410|<null>|10")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE Nalog = '1'")), QStringLiteral("100.00|0.00"));
        QCOMPARE(duguje, QStringLiteral("100,00"));
    }

    // Esc while a new line is being typed, its debit accepted and the cursor
    // on the credit in its editor (empty, or with what was typed): the first
    // Esc undoes only that cell, the line keeps its account and debit and
    // "Stavke" writes it; the next Esc drops the line not yet written, the
    // lines staying open with the keyboard in the grid; one more goes to the
    // line navigator.  Nothing is said at any of them.
    void escUndoesTheCellThenTheLine_data()
    {
        // The first column is what is typed into the credit before Esc, possibly nothing; the
        // second is how many times Esc is pressed.
        QTest::addColumn<QString>("kuca");
        QTest::addColumn<int>("puta");
        QTest::newRow("prazna celija, jedan Esc") << QString() << 1;
        QTest::newRow("otkucano, jedan Esc") << QStringLiteral("5") << 1;
        QTest::newRow("dva Esc") << QStringLiteral("5") << 2;
        QTest::newRow("tri Esc") << QString() << 3;
    }
    void escUndoesTheCellThenTheLine()
    {
        QFETCH(QString, kuca);
        QFETCH(int, puta);
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        f->messages.clear();
        klikNaCeliju(w, 0, kKonto);
        tipke(QStringLiteral("2410"));
        taster(Qt::Key_Return);
        klikNaCeliju(w, 0, kDuguje);
        tipke(QStringLiteral("8,40"));
        taster(Qt::Key_Tab);
        QCOMPARE(w->grdStavke->currentColumn(), int(kPotrazuje));
        QVERIFY(w->grdStavke->isEditing());
        // An empty text sends no key, so the editor stays open and untouched. Esc must treat that
        // case like a cell with something typed.
        tipke(kuca);
        for (int i = 0; i < puta; ++i)
            taster(Qt::Key_Escape);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(!w->grdStavke->isEditing());
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QVERIFY(linije().isEmpty());
        // After one Esc the line is still there and unsaved, with its account and debit; closing
        // the lines then writes it. With two or three Escs it is gone, and closing them writes
        // nothing.
        if (puta == 1) {
            QVERIFY(w->grdStavke->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(w->grdStavke->currentRow(), 0);
            QCOMPARE(celija(w, kKonto), QStringLiteral("2410"));
            QCOMPARE(MojModul::NzIznos(w->grdStavke->column(kDuguje)->value()).toString(2), QStringLiteral("8.40"));
            klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(linije(), QStringList{QStringLiteral("1|2410|<null>|10")});
            QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE Nalog = '1'")),
                     QStringLiteral("8.40|0.00"));
            QCOMPARE(w->grdStavke->column(kDuguje)->footerText(), QStringLiteral("8,40"));
            return;
        }
        QCOMPARE(w->rs1->recordCount(), 0);
        // The grid must not hold a changed row any more, or closing the lines would try to save
        // it.
        QVERIFY(!w->grdStavke->isRowChanged());
        if (puta == 2)
            QVERIFY(w->grdStavke->isAncestorOf(QApplication::focusWidget()));
        else
            QVERIFY(w->navStavke->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->navStavke);
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(linije().isEmpty());
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
    }

    // "Štampa" while a line is being typed prints the order with that line,
    // in the preview as on paper; an order with no line says so and leaves
    // no empty preview behind.
    void printWhileTypingShowsTheLine_data()
    {
        QTest::addColumn<bool>("kuca");
        QTest::newRow("linija se kuca") << true;
        QTest::newRow("bez linija") << false;
    }
    void printWhileTypingShowsTheLine()
    {
        QFETCH(bool, kuca);
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (kuca) {
            klikNaCeliju(w, 0, kKonto);
            tipke(QStringLiteral("2410"));
            taster(Qt::Key_Return);
            klikNaCeliju(w, 0, kDuguje);
            tipke(QStringLiteral("100"));
            QVERIFY(w->grdStavke->isEditing());
        }
        // Counts the previews on the screen. Hidden ones are left out, since an empty preview must
        // not appear to the user.
        auto pregledi = [] {
            QList<reports::frmIzvestaji*> l;
            for (QWidget* x : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<reports::frmIzvestaji*>(x); r && r->isVisible())
                    l << r;
            return l;
        };
        test::izlazNaEkran();
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")));
        // In the case without lines, this gives a preview that opens late the time to show up
        // before its absence is checked.
        QTest::qWait(100);
        if (!kuca) {
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nema podataka za izveštaj")});
            QVERIFY(pregledi().isEmpty());
            return;
        }
        // The print saved the line first: it is in the table although the user has not left it.
        QCOMPARE(linije(), QStringList{QStringLiteral("1|2410|<null>|10")});
        QVERIFY(QTest::qWaitFor([&] { return !pregledi().isEmpty(); }, 5000));
        reports::frmIzvestaji* p = pregledi().first();
        QStringList t;
        for (const reports::Page& s : p->document()->pages)
            for (const reports::PageItem& i : s.items)
                if (i.kind == reports::PageItem::Text)
                    t << i.text;
        // Each text has to be a whole item of the report, not a part of one. They are read as
        // UTF-8 because of the account's name "Račun".
        for (const char* s : {"Račun", "2410", "100,00", "Stavki: 1"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), qPrintable(t.join(u'/')));
        p->close();
        // zatvoriSve() deletes the ledger forms only, so the preview has to be deleted here.
        delete p;
    }

    // A line being typed, new or a change of one there, and a move by the
    // line navigator's buttons: the line is written, and the grid's cursor
    // and its highlight stand on the row the navigator went to.
    void lineNavigatorMoveLeavesTheCursorOnItsRow_data()
    {
        // Row of the line being typed, with -1 for a new one, then the button and the row it
        // should lead to. The new line stands in row 3 after the three stored ones, so "previous"
        // from it leads to row 2.
        QTest::addColumn<int>("red");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("cilj");
        QTest::newRow("nova, prvi") << -1 << QStringLiteral("cmdPrvi") << 0;
        QTest::newRow("nova, prethodni") << -1 << QStringLiteral("cmdPrethodni") << 2;
        QTest::newRow("izmena, prvi") << 1 << QStringLiteral("cmdPrvi") << 0;
        QTest::newRow("izmena, sledeci") << 1 << QStringLiteral("cmdSledeci") << 2;
        QTest::newRow("izmena, poslednji") << 1 << QStringLiteral("cmdPoslednji") << 2;
    }
    void lineNavigatorMoveLeavesTheCursorOnItsRow()
    {
        QFETCH(int, red);
        QFETCH(QString, dugme);
        QFETCH(int, cilj);
        QVERIFY(linijeNaloga(3));
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (red < 0) {
            klikNaCeliju(w, 3, kKonto);
            tipke(QStringLiteral("2410"));
            taster(Qt::Key_Return);
            klikNaCeliju(w, 3, kDuguje);
        } else {
            klikNaCeliju(w, red, kDuguje);
        }
        // Typed over the debit and left in the open editor. On the stored line in row 1 it
        // replaces the 20 that was there.
        tipke(QStringLiteral("7"));
        QVERIFY(w->grdStavke->isEditing());
        auto* b = w->navStavke->findChild<QToolButton*>(dugme);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        klik(b);
        QCoreApplication::processEvents();
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje FROM Nalog WHERE Nalog = '1' AND RedBroj = ?"),
                          {red < 0 ? 4 : red + 1}),
                 QStringLiteral("7.00"));
        QVERIFY(!w->grdStavke->isEditing());
        // The recordset counts positions from 1 and the grid counts rows from 0. Both must have
        // moved to the same line, as a difference would send the next change to the wrong one.
        QCOMPARE(w->rs1->absolutePosition(), qint64(cilj + 1));
        QCOMPARE(w->grdStavke->currentRow(), cilj);
        QCOMPARE(w->grdStavke->view()->currentIndex().row(), cilj);
        const QModelIndexList oznaceno = w->grdStavke->view()->selectionModel()->selectedIndexes();
        QVERIFY(!oznaceno.isEmpty());
        for (const QModelIndex& i : oznaceno)
            QCOMPARE(i.row(), cilj);
        // The next key goes on from there.
        w->grdStavke->view()->setFocus();
        taster(Qt::Key_Up);
        QCOMPARE(w->grdStavke->currentRow(), std::max(0, cilj - 1));
        QCOMPARE(w->rs1->absolutePosition(), qint64(std::max(0, cilj - 1) + 1));
    }

    // The footer follows every line written and every line deleted, also
    // when the statement number after the amounts is the last cell typed.
    void footerFollowsTypedAndDeletedLines()
    {
        // The form is opened once and closed before the setting is changed. The second form then
        // opens with the statement number column shown.
        frmFin* prva = otvori();
        QVERIFY(prva);
        delete prva;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE SetupFin SET Izvod = 1")}));
        frmFin* w = otvori();
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->grdStavke->column(kIzvod)->isVisible());
        auto podnozje = [w] {
            return QStringList{w->grdStavke->column(kDuguje)->footerText(), w->grdStavke->column(kPotrazuje)->footerText(),
                               w->grdStavke->column(kOpis)->footerText()};
        };
        klikNaCeliju(w, 0, kKonto);
        int tab = 0;
        const QList<int> put = otkucajLiniju(
            w, {{kKonto, QStringLiteral("2410")}, {kDuguje, QStringLiteral("100")}, {kIzvod, QStringLiteral("7")}}, &tab);
        // With the column shown the line ends on the statement number, not on the credit, so the
        // line is written from a cell that holds no amount. The footer must follow all the same.
        QCOMPARE(put.last(), int(kIzvod));
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("100,00"), QStringLiteral("0,00"), QStringLiteral("Razlika: 100,00")}));
        otkucajLiniju(w, {{kKonto, QStringLiteral("5012")}, {kPotrazuje, QStringLiteral("60,25")}}, &tab);
        // 100.00 - 60.25 = 39.75. The statement number 7 was typed on the first line only and is
        // carried to the second.
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("100,00"), QStringLiteral("60,25"), QStringLiteral("Razlika: 39,75")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Izvod FROM Nalog WHERE Nalog = '1' ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|7"), QStringLiteral("2|7")}));

        // The first line deleted by its key, confirmed.
        klikNaCeliju(w, 0, kKonto);
        f->messages.clear();
        f->messages.answer(MsgYes);
        taster(Qt::Key_Delete);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Potvrdite Brisanje stavke")});
        // The remaining line keeps number 2: deleting does not renumber. Its credit alone makes
        // the difference negative, 0 - 60.25 = -60.25.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj FROM Nalog WHERE Nalog = '1'")), QStringList{QStringLiteral("2")});
        QCOMPARE(podnozje(), (QStringList{QStringLiteral("0,00"), QStringLiteral("60,25"), QStringLiteral("Razlika: -60,25")}));
    }

    void tabWalksForward()
    {
        QVERIFY(linijeNaloga(3));
        frmFin* w = otvori();
        QVERIFY(w);
        w->show();
        auto* view = w->grdStavke->findChild<QTableView*>();
        QVERIFY(view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(view->model()->index(0, kKonto)).center());
        QCOMPARE(w->grdStavke->currentRow(), 0);
        int red = 0, kolona = w->grdStavke->currentColumn(), redova = 0;
        for (int n = 0; n < 24; ++n) {
            // The view is used when nothing has the focus, because this test does not wait for the
            // window to become active.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Tab);
            QCoreApplication::processEvents();
            const int r = w->grdStavke->currentRow(), k = w->grdStavke->currentColumn();
            // A later row is accepted with any column. On the same row the column may stay or
            // grow, so a step back to the left fails, and the text shows from where to where.
            QVERIFY2(r > red || (r == red && k >= kolona), qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(red).arg(kolona).arg(r).arg(k)));
            redova += r > red ? 1 : 0;
            red = r;
            kolona = k;
        }
        // The walk reached the following lines.
        QVERIFY(redova >= 2);
    }

    void dialogNewLine()
    {
        // The user has to exist before the dialog opens: the name is shown in it, and the id 5 is
        // stored with the line.
        korisnik(5, QStringLiteral("Marko Marković"));
        QVERIFY(linijeNaloga(2));
        frmFin* w = otvori();
        QVERIFY(w);
        ledger::opcijeIos().IosNovi = false;
        bool video = false;
        uDijalogu([&](frmFinStavkeNaloga* d) {
            video = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Unos stavke naloga"));
            // The next number after the two stored lines. The date comes from the header, in the
            // dialog's own format.
            QCOMPARE(d->txtStavke[0]->text(), QStringLiteral("3"));
            QCOMPARE(d->txtStavke[5]->text(), QStringLiteral("05/03/2024"));
            QCOMPARE(d->txtStavke[6]->text(), QStringLiteral("0,00"));
            QCOMPARE(d->txtStavke[7]->text(), QStringLiteral("0,00"));
            QCOMPARE(d->lblOperater->text(), QStringLiteral("Operater: Marko Marković"));
            QVERIFY(d->novaStavka());
            // The account box: empty and unknown accounts are refused.
            QVERIFY(!unesi(d, 1, QStringLiteral(" ")));
            QVERIFY(!unesi(d, 1, QStringLiteral("9999")));
            QCOMPARE(d->lblKonto->text(), QStringLiteral("Konto ne postoji u Kontnom Planu"));
            // An analytic account opens the partner box, another one locks and empties it.
            QVERIFY(unesi(d, 1, QStringLiteral("2020")));
            QVERIFY(!d->txtStavke[2]->isReadOnly());
            QVERIFY(d->lblPartner->isVisibleTo(d));
            QVERIFY(d->cmdTrazi[1]->isEnabled());
            QVERIFY(!unesi(d, 2, QStringLiteral("9")));
            QVERIFY(unesi(d, 2, QStringLiteral("12")));
            QCOMPARE(d->txtStavke[2]->text(), QStringLiteral("0012"));
            QCOMPARE(d->lblPartner->text(), QStringLiteral("Alfa"));
            // Unlike an unknown code, an empty partner passes the check of the box itself. The
            // code is then entered again, so that the change of account has something to clear.
            QVERIFY(unesi(d, 2, QString()));
            QVERIFY(unesi(d, 2, QStringLiteral("0012")));
            QVERIFY(unesi(d, 1, QStringLiteral("2410")));
            QVERIFY(d->txtStavke[2]->isReadOnly());
            QCOMPARE(d->txtStavke[2]->text(), QString());
            QVERIFY(!d->cmdTrazi[1]->isEnabled());
            QVERIFY(!d->lblPartner->isVisibleTo(d));
            // Letters never reach an amount box.
            d->txtStavke[6]->clear();
            // Typed by keys, because setText() would pass the filter by. From "1a2b5" the digits
            // remain, and that 125 is the debit stored at the end.
            QTest::keyClicks(d->txtStavke[6], QStringLiteral("1a2b5"));
            QCOMPARE(d->txtStavke[6]->text(), QStringLiteral("125"));
            QVERIFY(d->txtStavke_Validate(6));
            d->OKButton->click();
        });
        w->navStavke->doAction(RecordNavigator::AddNew);
        QVERIFY(video);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, Operater, Datum FROM Nalog WHERE RedBroj = 3")),
                 QStringList{QStringLiteral("3|2410|<null>|5|2024-03-05")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje FROM Nalog WHERE RedBroj = 3")),
                 QStringLiteral("125.00|0.00"));
        // A new line is matched against open items once saved.
        QCOMPARE(m_iosClanovi, QStringList{QStringLiteral("IOS")});
        QVERIFY(w->bUcitan);
    }

    void dialogOnOneAccount()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("7"), 10, kDatumNaloga));
        frmFin* w = otvori(QStringLiteral("Promet"), QStringLiteral("2020"));
        QVERIFY(w);
        bool video = false;
        uDijalogu([&](frmFinStavkeNaloga* d) {
            video = true;
            QCOMPARE(d->txtStavke[1]->text(), QStringLiteral("2020"));
            // The form shows a single account, so the box is filled in and locked, and Tab does
            // not stop on it. The partner box is open from the start, as 2020 is analytic.
            QVERIFY(d->txtStavke[1]->isReadOnly());
            QCOMPARE(d->txtStavke[1]->focusPolicy(), Qt::NoFocus);
            QVERIFY(!d->txtStavke[2]->isReadOnly());
            QVERIFY(d->lblPartner->isVisibleTo(d));
            QCOMPARE(d->lblKonto->text(), QStringLiteral("Kupci"));
        });
        w->navStavke->doAction(RecordNavigator::AddNew);
        QVERIFY(video);
    }

    void dialogUnitBeepsOnlyWhenMandatory()
    {
        QVERIFY(linijeNaloga(1));
        frmFin* w = otvori();
        QVERIFY(w);
        for (bool obavezna : {false, true}) {
            app::opcije().ObavezanUnosRj = obavezna;
            w->rs1->moveFirst();
            uDijalogu([&](frmFinStavkeNaloga* d) {
                // The step closes nothing, so the dialog is rejected after each round and the line
                // stays as it was for the next one.
                const int zvuka = frmFin::brojZvuka();
                // An unknown unit shows the same text either way. When the unit is optional it is
                // accepted without a sound; when it is mandatory it is refused with one beep.
                QCOMPARE(unesi(d, 9, QStringLiteral("77")), !obavezna);
                QCOMPARE(d->lblPJ[2]->text(), QStringLiteral("-! neispravna sifra PJ/PC !-"));
                QCOMPARE(frmFin::brojZvuka(), zvuka + (obavezna ? 1 : 0));
                QVERIFY(unesi(d, 9, QStringLiteral("01")));
                QCOMPARE(d->lblPJ[2]->text(), QStringLiteral("Centrala"));
                // The kind of change has no check of its own and leaves the unit alone.
                QVERIFY(unesi(d, 12, QStringLiteral("25")));
                QCOMPARE(d->lblPJ[2]->text(), QStringLiteral("Centrala"));
            });
            w->navStavke->doAction(RecordNavigator::Edit);
        }
    }

    void dialogEditing()
    {
        korisnik(5, QStringLiteral("Marko"));
        QVERIFY(linijeNaloga(2));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Nalog SET Potrazuje = 50 WHERE RedBroj = 1")}));
        frmFin* w = otvori();
        QVERIFY(w);
        // Saved without a change: nothing written, no operator stamp.
        w->rs1->moveFirst();
        // Operater is 0 in the stored line and the user is 5, so a stamp made without a change
        // would show.
        uDijalogu([](frmFinStavkeNaloga* d) { d->OKButton->click(); });
        w->navStavke->doAction(RecordNavigator::Edit);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Operater FROM Nalog WHERE RedBroj = 1")), QStringLiteral("0"));

        // An emptied amount box is 0 on its side only; the saving user is stamped, no matching.
        w->rs1->moveFirst();
        uDijalogu([](frmFinStavkeNaloga* d) {
            QCOMPARE(d->txtStavke[6]->text(), QStringLiteral("10,00"));
            QVERIFY(unesi(d, 6, QString()));
            QCOMPARE(d->txtStavke[6]->text(), QStringLiteral("0,00"));
            QCOMPARE(d->txtStavke[7]->text(), QStringLiteral("50,00"));
            QVERIFY(!d->novaStavka());
            d->OKButton->click();
        });
        w->navStavke->doAction(RecordNavigator::Edit);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Duguje, Potrazuje, Operater FROM Nalog WHERE RedBroj = 1")),
                 QStringLiteral("0.00|50.00|5"));
        QVERIFY(m_iosClanovi.isEmpty());

        // Opening for a change without a line shows nothing.
        QVERIFY(f->zaglavlje(QStringLiteral("Nalog"), QStringLiteral("2"), 10, kDatumNaloga));
        zatvoriSve();
        w = otvori();
        QVERIFY(w);
        QCOMPARE(w->rs1->recordCount(), 0);
        // The dialog is used directly, without the form showing it. Fin is borrowed from the form
        // and is not owned here. Both refusals must come from pripremi(): first there is no line
        // to change, then there is no ledger object at all.
        ledger::frmFinStavkeNaloga d;
        d.Fin = w->Fin.get();
        QVERIFY(!d.pripremi(w->rs1.get(), false));
        d.Fin = nullptr;
        QVERIFY(!d.pripremi(w->rs1.get(), true));
    }

    void dialogCopiesLines()
    {
        QVERIFY(linijeNaloga(3));
        frmFin* w = otvori();
        QVERIFY(w);
        // The last line: its number + 1.
        w->rs1->moveLast();
        uDijalogu([](frmFinStavkeNaloga* d) {
            // "+" in a box of the dialog makes a copy of the line shown. Account and description
            // are kept, the amounts start at 0, and the number is 4 after the last line's 3.
            QTest::keyClick(d->txtStavke[3], Qt::Key_Plus);
            QVERIFY(d->novaStavka());
            QCOMPARE(d->txtStavke[0]->text(), QStringLiteral("4"));
            QCOMPARE(d->txtStavke[6]->text(), QStringLiteral("0,00"));
            QCOMPARE(d->txtStavke[3]->text(), QStringLiteral("opis 3"));
            QCOMPARE(d->txtStavke[1]->text(), QStringLiteral("2410"));
            // A line is saved with an amount: one without is let go.
            QVERIFY(unesi(d, 6, QStringLiteral("5")));
            d->OKButton->click();
        });
        w->navStavke->doAction(RecordNavigator::Edit);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Opis FROM Nalog WHERE RedBroj = 4")),
                 QStringList{QStringLiteral("4|opis 3")});
        // A middle line: the order's highest number + 1; nothing is saved before "Sačuvaj".
        w->rs1->moveFirst();
        uDijalogu([&](frmFinStavkeNaloga* d) {
            d->cmdKopi->click();
            QCOMPARE(d->txtStavke[0]->text(), QStringLiteral("5"));
            QCOMPARE(d->txtStavke[3]->text(), QStringLiteral("opis 1"));
            QCOMPARE(linije().size(), 4);
            d->CancelButton->click();
        });
        w->navStavke->doAction(RecordNavigator::Edit);
        QCOMPARE(linije().size(), 4);
        // Cancelling a new line leaves the rows on their last line.
        QCOMPARE(w->rs1->absolutePosition(), w->rs1->recordCount());
    }

    void dialogSaveTakesTheNextFreeNumber()
    {
        QVERIFY(linijeNaloga(1));
        frmFin* w = otvori();
        QVERIFY(w);
        uDijalogu([&](frmFinStavkeNaloga* d) {
            QCOMPARE(d->txtStavke[0]->text(), QStringLiteral("2"));
            QVERIFY(unesi(d, 1, QStringLiteral("2410")));
            QVERIFY(unesi(d, 6, QStringLiteral("7")));
            // Another workstation saves line 2 meanwhile.
            QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 2, QStringLiteral("2410"),
                              QStringLiteral("1"), QStringLiteral("0")));
            f->messages.clear();
            d->OKButton->click();
            QVERIFY(f->messages.texts().isEmpty());
        });
        w->navStavke->doAction(RecordNavigator::AddNew);
        QCOMPARE(linije().size(), 3);
        // The step filled in the account and the debit, so partner and kind of change are null in
        // the expected row.
        QCOMPARE(linije().value(2), QStringLiteral("3|2410|<null>|<null>"));
    }

    void deletingALineTakesItsPaymentLinks_data()
    {
        QTest::addColumn<bool>("iosNovi");
        QTest::addColumn<bool>("prekoGrida");
        QTest::newRow("newer method, navigator") << true << false;
        QTest::newRow("newer method, grid") << true << true;
        QTest::newRow("older method") << false << false;
    }
    void deletingALineTakesItsPaymentLinks()
    {
        QFETCH(bool, iosNovi);
        QFETCH(bool, prekoGrida);
        QVERIFY(linijeNaloga(2));
        // One link belongs to the line being deleted, one to another line of the same order, and
        // one to a line with the same number in another order. The last two must stay whatever the
        // method.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE UplateK (Nalog VARCHAR(6), RedBroj INTEGER, Racun VARCHAR(20))"),
                           QStringLiteral("INSERT INTO UplateK VALUES ('1', 1, 'A'), ('1', 2, 'B'), ('2', 1, 'C')")}));
        frmFin* w = otvori();
        QVERIFY(w);
        ledger::opcijeIos().IosNovi = iosNovi;
        w->rs1->moveFirst();
        if (prekoGrida) {
            w->grdStavke->setCurrentRow(0);
            f->messages.answer(MsgYes);
            QVERIFY(w->grdStavke->deleteCurrentRow());
        } else {
            w->navStavke->doAction(RecordNavigator::Delete);
        }
        QCOMPARE(linije().size(), 1);
        const QStringList ostaju = iosNovi ? QStringList{QStringLiteral("1|2"), QStringLiteral("2|1")}
                                           : QStringList{QStringLiteral("1|1"), QStringLiteral("1|2"), QStringLiteral("2|1")};
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, RedBroj FROM UplateK ORDER BY Nalog, RedBroj")), ostaju);
    }

    void ledgerViewKeepsPaymentLinks()
    {
        // The order and line in Promet have the same numbers as the payment link. A delete that
        // looked at the numbers alone, without regard to the table shown, would take the link too.
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("1"), 10, kDatumNaloga));
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("1"), 1, QStringLiteral("2410"), QStringLiteral("1"),
                          QStringLiteral("0")));
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE UplateK (Nalog VARCHAR(6), RedBroj INTEGER, Racun VARCHAR(20))"),
                           QStringLiteral("INSERT INTO UplateK VALUES ('1', 1, 'A')")}));
        frmFin* w = otvori(QStringLiteral("Promet"));
        QVERIFY(w);
        ledger::opcijeIos().IosNovi = true;
        w->rs1->moveFirst();
        w->navStavke->doAction(RecordNavigator::Delete);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("1"));
    }

    void movingKeepsThePartnerOfALineWithout()
    {
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2020"), QStringLiteral("1"),
                          QStringLiteral("0"), {{QStringLiteral("Partner"), QStringLiteral("0012")}}));
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 2, QStringLiteral("2410"), QStringLiteral("1"),
                          QStringLiteral("0")));
        frmFin* w = otvori();
        QVERIFY(w);
        w->rs1->moveFirst();
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Alfa"));
        w->rs1->moveNext();
        // The second line has no partner, so the ledger object keeps the one of the line before.
        // The label must not follow it: it shows the account's name.
        QCOMPARE(w->Fin->partner(), QStringLiteral("0012"));
        QCOMPARE(w->lblNazivKonta->text(), QStringLiteral("Račun"));
    }

    // ---- the account picker -----------------------------------------------------------------------------

    void pickerFillsGridAndDialog()
    {
        frmFin* w = otvori();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        novaLinija(w);
        w->grdStavke->view()->setFocus();
        // Types the beginning of an account number into the picker and closes it with Esc, which
        // hands over the account found: "202" gives 2020.
        auto izaberi = [](ledger::frmKontniPlan* l) {
            l->Text1->setText(QStringLiteral("202"));
            QTest::keyClick(l, Qt::Key_Escape);
        };
        // Set up before the key, since F6 does not return while the picker is open.
        kadSePojavi<ledger::frmKontniPlan>(izaberi);
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F6);
        QCoreApplication::processEvents();
        QCOMPARE(celija(w, kKonto), QStringLiteral("2020"));
        QCOMPARE(w->grdStavke->currentColumn(), int(kPartner));

        // Drops the line begun in the grid, so that the dialog starts a new line of its own.
        w->grdStavke->cancelEdit();
        bool video = false;
        uDijalogu([&](frmFinStavkeNaloga* d) {
            // A second waiting step is started while the first is running. This works because the
            // timer of the dialog's step has already been stopped; the new one finds the picker
            // opened from within the dialog.
            kadSePojavi<ledger::frmKontniPlan>(izaberi);
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->txtStavke[1]->setFocus();
            QTest::keyClick(d->txtStavke[1], Qt::Key_F6);
            QCOMPARE(d->txtStavke[1]->text(), QStringLiteral("2020"));
            // Set last, so it also tells whether the checks above it passed: a failed one leaves
            // the step early and the flag stays false.
            video = true;
        });
        w->navStavke->doAction(RecordNavigator::AddNew);
        QVERIFY(video);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included here, after the class.
VRK_TEST_MAIN(TstStavkeNaloga)
#include "tst_stavkenaloga.moc"
