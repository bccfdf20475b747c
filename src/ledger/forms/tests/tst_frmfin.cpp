// The journal-order form headless, on both databases: the finance menu,
// opening and rights per view, the tabs and layout, header entry and its
// checks, totals, deleting, closing and posting, the balance control and
// the order commands, every box answered by the script.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/AppState.h"
#include "platform/core/Money.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/NoviNalog.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "core/schema/SystemSchema.h"
#include "core/tests/SystemFixture.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/dialogs/frmLogin.h"

#include <QtTest/QTest>
#include <tuple>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

using namespace vrk;
using ledger::frmFin;

namespace {

// Hidden windows are skipped, so a form that was closed but not yet deleted does not count as
// open. The order is that of Qt's top-level widget list, not the order of opening, so a caller
// that wants the newest window has to compare two lists, as the menu test does.
QList<frmFin*> otvoreneForme()
{
    QList<frmFin*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFin*>(w); f && f->isVisible())
            out << f;
    return out;
}

// Hidden forms are taken too, as there is no test for visibility here. A QPointer turns null when
// its window dies, so a form already deleted together with an earlier one reaches delete as null,
// which does nothing. With plain pointers the second delete would hit freed memory.
void zatvoriSve()
{
    // A window takes its own top-level children with it (a list's popup):
    // the windows are picked first, then deleted.
    QList<QPointer<frmFin>> prozori;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFin*>(w))
            prozori << f;
    for (const QPointer<frmFin>& f : prozori)
        delete f.data();
}

// The footer colour of the debit and credit columns when an order does not balance. A balanced
// order is recognised by an invalid colour, meaning none was set, so tests for balance check
// isValid() instead of comparing with white.
const QColor kCrvena(0xFF, 0x80, 0x80);

} // namespace

// Qt Test runs init() and cleanup() around every data row, and the rows of initTestCase_data() are
// global, so a test with six rows runs six times for each database dialect. Each run gets a new
// fixture in f and new windows. What survives between runs is process-wide state such as
// app::appState() and db::runState(), which init(), cleanup() or the test itself has to put back.
class TstFrmFin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // The check installed in init() reads this set at the moment it is called, so a test can fill
    // it after init() and before it opens a form.
    QSet<QString> m_prava;   // "key/level" the user holds

    // Opens a form the way the menu does and returns it once its headers are loaded. An empty kto
    // asks for no account filter, and an empty nalog for no particular order, in which case the
    // last one becomes current. Null means that Prikaz() refused or the fetch did not end within
    // five seconds. The window is not deleted here in those cases; cleanup() sweeps up whatever is
    // left.
    frmFin* otvori(const QString& kto, const QString& tabela, const QString& nalog = QString())
    {
        auto* w = new frmFin;
        if (!w->Prikaz(kto, tabela, nalog))
            return nullptr;
        // rs0 is tested for null before it is asked whether it is fetching. Reading headers before
        // the fetch has ended would make counts and positions depend on timing.
        if (!QTest::qWaitFor([w] { return w->rs0 && !w->rs0->isFetching(); }, 5000))
            return nullptr;
        // Lets work queued by the end of the fetch run, so that the caller sees the form after it
        // has reacted to its first current order.
        QCoreApplication::processEvents();
        return w;
    }
    // Writes a header dated 5 March 2024 and its lines straight into tables t and tBr, past the
    // form. Each pair is debit, credit: {"100.00", ""} becomes a debit of 100.00 on account 2020,
    // and {"", "99.99"} a credit of 99.99 on 2410. If the first of a pair is filled the second is
    // ignored. The header's totals are not computed here, so a test that reads them sets them
    // itself.
    bool nalog(const QString& t, const QString& n, int vrsta, const QList<QPair<QString, QString>>& iznosi,
               bool knjizen = false)
    {
        if (!f->zaglavlje(t, n, vrsta, QDate(2024, 3, 5)))
            return false;
        int rb = 0;
        // The line number is raised before each insert, so lines count from 1 in the order of the
        // list. The first failed insert ends the helper with false, and the rows written up to
        // then stay in the table.
        for (const auto& i : iznosi)
            if (!f->stavka(t, n, ++rb, i.first.isEmpty() ? QStringLiteral("2410") : QStringLiteral("2020"),
                           i.first.isEmpty() ? QStringLiteral("0") : i.first,
                           i.first.isEmpty() ? i.second : QStringLiteral("0")))
                return false;
        // Without knjizen the short circuit returns true and runs no statement. The table name is
        // pasted in because a name cannot be bound as a parameter, while the order number is
        // bound.
        return !knjizen || f->con().execute(QStringLiteral("UPDATE %1Br SET Knjizeno = 1 WHERE Nalog = ?").arg(t), {n});
    }
    // The navigator's buttons are reached by their object names, since tests click them as a user
    // would. A name that is not found gives null, so callers that take names from a data table
    // check the pointer before the click.
    static QToolButton* dugme(RecordNavigator* n, const char* ime)
    {
        return n->findChild<QToolButton*>(QLatin1String(ime));
    }
    // The line numbers of one order as text in ascending order. It shows at once whether lines
    // were added (a reversal turns 1, 2 into 1, 2, 3, 4) or renumbered (1, 3, 7 become 1, 2, 3).
    QStringList redBrojevi(const QString& t, const QString& n)
    {
        return f->redovi(QStringLiteral("SELECT RedBroj FROM %1 WHERE Nalog = ? ORDER BY RedBroj").arg(t), {n});
    }

private slots:
    // Rows added here are global data: each test function is repeated for every one of them, and
    // init() picks up the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    // Registration happens once for the whole program, because the registry outlives the single
    // tests. The width 1280 is above the 800 pixel limit, so the description column is shown
    // unless a test sets a narrower screen.
    void initTestCase()
    {
        ledger::registrujForme();
        frmFin::postaviSirinuEkrana(1280);
    }
    // Everything process-wide that the form reads while opening is set here before a window
    // exists: options, rights, accounts and tables. A fixture that does not open is released first
    // and the run is skipped, so no test body ever starts without a database.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Four is the length of the partner code "0012" that is inserted below and used by the
        // tests.
        app::konfiguracija().DuzinaPartner = 4;
        app::prava() = app::PravaKorisnika{};
        m_prava.clear();
        // The key and the level are joined with a slash, so the right to delete in the general
        // ledger is looked up as "Glavna Knjiga/4". The lambda holds this object, which is why
        // cleanup() replaces it with an empty function.
        app::postaviProveruPrava([this](const QString& k, int n) {
            return m_prava.contains(k + u'/' + QString::number(n));
        });
        ledger::opcijeIos() = ledger::OpcijeIos{};
        // With this on, a posting is followed by a second question about printing, and a test has
        // to queue two answers. Tests that want the posting question alone switch it off.
        app::opcije().StampaNalogaPosleKnjizenja = true;
        app::konta().KontoKupci = QStringLiteral("2020");
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena")}));
        // Each kind numbers its orders from its prefix and a counter, with Duzina as the length of
        // the whole number. Kind 10 with prefix 10 and length 4 gives 1001, 1002 and so on, and
        // the first order of kind 20 is 2001. The number tests below depend on these rows and on
        // the counters starting at 0.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, Broj) VALUES "
                           "(10, 'Nalog', '10', 4, 0), (19, 'Izvod', '19', 4, 0), (20, 'Ostalo', '20', 4, 0), "
                           "(25, 'Izlazni racuni', '25', 4, 0), (30, 'Ulazni racuni', '30', 4, 0)"),
        }));
        // The helper nalog() books its debit lines on 2020 and its credit lines on 2410. Both
        // accounts need a row in the chart, as the form shows their names beside the lines.
        QVERIFY(f->konto(QStringLiteral("2020"), QStringLiteral("Kupci"), true));
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("Račun")));
        QVERIFY(f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}}));
    }
    // The windows go before the fixture, because they hold connections and rows of its database.
    // The width, the rights and the check are process-wide and are returned to their starting
    // values, so the next run does not inherit them.
    void cleanup()
    {
        zatvoriSve();
        frmFin::postaviSirinuEkrana(1280);
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // ---- the finance menu ---------------------------------------------------------------

    void menuOpensIndependentWindows()
    {
        // The title alone does not identify a window: items 0 and 4 share it and differ in the
        // table. Items 1 to 3 share the table and differ in the title, where the customer and
        // supplier accounts set in init() appear.
        const struct
        {
            int index;
            const char* naslov;
            const char* tabela;
        } stavke[] = {{0, "Nalog za knjizenje", "NALOG"},
                      {1, "GLAVNA  KNJIGA", "PROMET"},
                      {2, "Analitika konta 2020", "PROMET"},
                      {3, "Analitika konta 4330", "PROMET"},
                      {4, "Nalog za knjizenje", "TPROMET"}};
        for (const auto& s : stavke) {
            // The list is taken before and after the call and the new window is the one missing
            // from the first list. Taking the last entry instead would not work, as the list is
            // not sorted by time of opening.
            const auto pre = otvoreneForme();
            app::otvoriFormu(QStringLiteral("modFinansijsko.OtvoriFin"), {s.index});
            const auto posle = otvoreneForme();
            QCOMPARE(posle.size(), pre.size() + 1);
            frmFin* nova = nullptr;
            for (frmFin* w : posle)
                if (!pre.contains(w))
                    nova = w;
            QVERIFY(nova);
            QCOMPARE(nova->windowTitle(), QLatin1String(s.naslov));
            QCOMPARE(nova->TabelaStavki, QLatin1String(s.tabela));
            QVERIFY(nova->KonekcijaFin.get() != nullptr);
        }
        // Each window has its own connection and rows.
        const auto sve = otvoreneForme();
        // Nothing is closed inside the loop, so the five windows are all open here. That is what
        // proves that a later item does not reuse an earlier window.
        QCOMPARE(sve.size(), 5);
        QVERIFY(sve[0]->KonekcijaFin.get() != sve[1]->KonekcijaFin.get());

        // The service invoice is another subsystem's form, with type 229.
        QVariantList primljeno;
        app::registrujFormu(QStringLiteral("modRobno.OtvoriFakturuUsluga"), [&](const QVariantList& a, bool) {
            primljeno = a;
            return app::Ishod::ok();
        });
        modFinansijsko::OtvoriFin(9);
        QCOMPARE(primljeno, QVariantList{229});
        // Item 9 went to the other subsystem through the registry, so the number of ledger windows
        // has not changed.
        QCOMPARE(otvoreneForme().size(), 5);
        app::odjaviFormu(QStringLiteral("modRobno.OtvoriFakturuUsluga"));

        // Separators of the year-end menu do nothing; the conversion
        // program without its setting tells so in the status bar.
        f->messages.clear();
        for (int i : {1, 5, 7})
            modFinansijsko::OtvoriZatvaranje(i);
        QVERIFY(f->messages.shown().isEmpty());
        // The panel keeps its last text, so it is emptied first. Otherwise a text left by an
        // earlier step could pass for the answer of item 6.
        f->panel.tekst.clear();
        modFinansijsko::OtvoriZatvaranje(6);
        QCOMPARE(f->panel.tekst, modFinansijsko::porukaBezPreknjizavanja());
        QCOMPARE(f->panel.tekst, QStringLiteral("Na ovom računaru nije instaliran program za preknjižavanje"));
    }

    // The opening-balance transfer's dialog: its defaults; leaving it
    // without OK still ends with the finishing message; a year the system
    // database does not list is named and nothing is written.
    void openingTransferDialog()
    {
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        QStringList vidjeno;
        // The dialog blocks its caller, so the answer has to be queued before the call. The zero
        // timer fires inside the dialog's own event loop, notes what it shows, fills the boxes and
        // presses a button. A null string in polja leaves a box as it is: {QString(), "1990"}
        // keeps the proposed firm and types 1990 as the old year.
        auto odgovori = [&vidjeno](const QStringList& polja, bool ok) {
            QTimer::singleShot(0, [&vidjeno, polja, ok] {
                frmDialog* d = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                        d = x;
                // Without a visible dialog nothing is noted, and the comparison of vidjeno
                // afterwards fails instead of the test crashing on a null pointer.
                if (!d)
                    return;
                vidjeno << d->windowTitle();
                // Number 3 is left out because the fourth field is a list, not a text box; its
                // entries are read separately below.
                for (int i : {0, 1, 2, 4})
                    vidjeno << d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->text();
                auto* vrsta = d->findChild<QComboBox*>(QStringLiteral("Combo1_3"));
                for (int i = 0; i < vrsta->count(); ++i)
                    vidjeno << vrsta->itemText(i);
                for (int i = 0; i < polja.size(); ++i)
                    if (!polja[i].isNull())
                        d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->setText(polja[i]);
                d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
            });
        };
        f->messages.clear();
        // The defaults follow from the application state: with firm 01 and working year 2025 the
        // dialog proposes 2024 as the old year and 2025 as the new one, and 000000 as the order
        // number.
        odgovori({}, false);
        modFinansijsko::OtvoriZatvaranje(3);
        QCOMPARE(vidjeno, QStringList({"Prenos početnog stanja po bilansu", "01", "2024", "2025", "000000",
                                       "Glavna Knjiga", "Stanje Kupci i dobavljači",
                                       "Otvorene stavke Kupci - Dobavljači"}));
        // Cancelled: nothing transferred, nothing reported as done.
        QCOMPARE(f->messages.texts(), QStringList());

        f->messages.clear();
        odgovori({QString(), QStringLiteral("1990")}, true);
        modFinansijsko::PrenesiPocetnoStanje();
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Nije moguće otvaranje baze za knjigovodstvo 01 godina 1990"));
        // Exactly one message means that a year which cannot be opened ends the run there, without
        // the finishing message after it.
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM PrometBr")), QStringList({"0"}));
    }

    // The whole run from the year-end menu: both years' databases found in
    // the system database, the order written into the open year; run again,
    // the question kept on No leaves it; the finishing message each time.
    void openingTransferRun()
    {
        QFETCH_GLOBAL(int, dialect);
        auto sys = test::TestDatabase::create(dialect);
        auto stara = test::TestDatabase::create(dialect);
        QVERIFY(sys && stara);
        QString error;
        QVERIFY2(app::SystemSchema::create(sys->connection(), &error), qPrintable(error));
        // The old year gets just the four tables this run needs: partners, chart, orders and
        // lines.
        for (const db::TableDef& d : db::workingTemplateTables())
            if (QStringList{"Partneri", "KontniPlan", "Promet", "PrometBr"}.contains(d.name()))
                QVERIFY(db::createTableIfMissing(stara->connection(), d));
        // The transfer finds the databases of both years through the system database, so its
        // address has to be in the run state before the dialog is opened.
        db::runState().SisKonekcija = sys->spec();
        const auto spec = test::SystemFixture::spec(*sys);
        const QString server =
            QStringLiteral("Provider=PG;Host=%1;Port=%2;User ID=%3;").arg(spec.host).arg(spec.port).arg(spec.user);
        if (dialect == 3)
            test::SystemFixture::writeShared(QStringLiteral("KonekcijaSQL"), server);
        // With dialect 3 the databases are on a server and this flag has to be on while the
        // transfer runs. It is switched off right after each call and before the comparisons,
        // since a failed comparison leaves the function and would otherwise leave the flag on for
        // later tests.
        db::runState().Mreza = dialect == 3;
        QVERIFY(sys->connection().execute(QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (1, '01', 'Firma', 1)")));
        // Both years point to real databases. On the server the connection text holds the
        // placeholder {imebaze} for the database name, which is in the Baza column; in the other
        // dialect the connection is stored as NULL.
        for (const auto& [godina, baza] : {std::pair{"2024", stara.get()}, std::pair{"2025", f->database.get()}})
            QVERIFY(sys->connection().execute(
                QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Konekcija, Aktivno) VALUES (1, '01', ?, ?, ?, 1)"),
                {QString::fromLatin1(godina), test::SystemFixture::baza(*baza),
                 dialect == 3 ? QVariant(server + QStringLiteral("Database={imebaze};")) : QVariant()}));
        ado::Connection& s = stara->connection();
        QVERIFY(s.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) VALUES "
                                         "('2020', 'Kupci', 1, 1, 1), ('2410', 'Račun', 0, 0, 1)")));
        // One order with a debit of 100 on customer account 2020 for partner 0012 and a credit of
        // 100 on 2410. It balances, so the opening order has to balance too.
        QVERIFY(s.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Duguje, Potrazuje, "
                                         "Promena) VALUES ('1', 1, '2020', '0012', ?, ?, 0, 10), "
                                         "('1', 2, '2410', NULL, ?, 0, ?, 10)"),
                          {QDate(2024, 5, 1), QVariant::fromValue(Money::fromInt(100)), QDate(2024, 5, 1),
                           QVariant::fromValue(Money::fromInt(100))}));
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        // Accepts the dialog with its proposed values. It has to be queued anew before each
        // transfer, since a single-shot timer fires once.
        const auto ok = [] {
            QTimer::singleShot(0, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<frmDialog*>(w); d && d->isVisible())
                        d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            });
        };
        f->messages.clear();
        ok();
        modFinansijsko::PrenesiPocetnoStanje();
        db::runState().Mreza = false;
        QCOMPARE(f->messages.texts(), QStringList({"Završen prenos početnog stanja"}));
        // Totals, number of lines and kind, joined with bars: 100.00 on both sides, two lines,
        // kind 0.
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Stavki, Vrsta FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("100.00|100.00|2|0"));
        // The customer line keeps its partner and gets document 0000, while the line of 2410 has
        // no partner and is marked PO BILANSU.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Konto, Partner, Dokument FROM Promet WHERE Nalog = '000000' ORDER BY RedBroj")),
                 QStringList({"2020|0012|0000", "2410|<null>|PO BILANSU"}));
        // An override cursor left on the stack would show that the transfer did not undo its wait
        // cursor.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        db::runState().Mreza = dialect == 3;
        f->messages.clear();
        f->messages.answer(MsgNo);
        // The old year is changed from 100 to 7 before the second run. If the order were rewritten
        // in spite of the answer No, its debit total would read 7.00 instead of 100.00.
        QVERIFY(s.execute(QStringLiteral("UPDATE Promet SET Duguje = ? WHERE RedBroj = 1"), {QVariant::fromValue(Money::fromInt(7))}));
        ok();
        modFinansijsko::PrenesiPocetnoStanje();
        db::runState().Mreza = false;
        // The question is the only message here: a refused repeat gives no finishing message.
        QCOMPARE(f->messages.texts(), QStringList({"Postoji nalog pocetnog stanja 000000 Da li da ga ponistim pa preko "
                                                   "njega prenesem ponovo stanje iz godine 2024"}));
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, Stavki FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("100.00|2"));

        // A user limited to firm 01 who types firm 02 is told he may not
        // open it, not that its year's database does not open; nothing of
        // 02 is read or written.  A year that is not there keeps its text.
        for (const auto& [godina, baza] : {std::pair{"2024", stara.get()}, std::pair{"2025", f->database.get()}})
            QVERIFY(sys->connection().execute(
                QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Konekcija, Aktivno) VALUES (2, '02', ?, ?, ?, 1)"),
                {QString::fromLatin1(godina), test::SystemFixture::baza(*baza),
                 dialect == 3 ? QVariant(server + QStringLiteral("Database={imebaze};")) : QVariant()}));
        // Firm 02 is entered with the same two databases that opened a moment ago for firm 01. A
        // refusal for 02 can therefore come only from the user's rights and not from a database
        // that fails to open.
        QVERIFY(sys->connection().execute(QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (2, '02', 'Druga', 1)")));
        QVERIFY(sys->connection().execute(QStringLiteral("INSERT INTO secUsersFirma (UserId, FirmaSifra) VALUES ('ana', '01')")));
        // The login is set last, because from here on the row in secUsersFirma limits this user to
        // firm 01. It is cleared at the end, as it is process-wide.
        app::appState().KorisnikLogin = QStringLiteral("ana");
        // Here the firm and year are typed by keys after Ctrl+A, which replaces the proposed text.
        // Without selecting first, the typed characters would be added to what the box already
        // holds.
        const auto firma = [](const char* sifra, const char* godina) {
            QTimer::singleShot(0, [sifra, godina] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<frmDialog*>(w); d && d->isVisible()) {
                        for (const auto& [i, tekst] : {std::pair{0, sifra}, std::pair{1, godina}}) {
                            auto* polje = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
                            QTest::keyClick(polje, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(polje, QString::fromLatin1(tekst));
                        }
                        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
                    }
            });
        };
        // A snapshot of the headers, compared after each refused attempt. It would show a new
        // order as well as a change in the number of lines of an existing one.
        const QStringList pre = f->redovi(QStringLiteral("SELECT Nalog, Stavki FROM PrometBr ORDER BY Nalog"));
        for (const auto& [sifra, godina, poruka] :
             {std::tuple{"02", "2024", "Nemate pravo pristupa knjigovodstvu 02."},
              std::tuple{"01", "1990", "Nije moguće otvaranje baze za knjigovodstvo 01 godina 1990"}}) {
            f->messages.clear();
            firma(sifra, godina);
            modFinansijsko::PrenesiPocetnoStanje();
            QCOMPARE(f->messages.texts(), QStringList{QString::fromUtf8(poruka)});
            QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Stavki FROM PrometBr ORDER BY Nalog")), pre);
        }
        app::appState().KorisnikLogin.clear();
    }

    // An old year whose revenue and expense were not closed: the classes the
    // transfer leaves out take their balance with them, and the finishing
    // message names the gap and the closing to run.  After "Zatvaranje
    // prihoda i rashoda" in the old year and the transfer again the order
    // balances and the message is the plain one.
    void unbalancedOpeningOrderIsSaid()
    {
        QFETCH_GLOBAL(int, dialect);
        auto sys = test::TestDatabase::create(dialect);
        // This old year is a full working database, not a few tables, because the closing and the
        // posting are run in it later.
        auto stara = test::TestDatabase::createWorking(dialect);
        QVERIFY(sys && stara);
        QString error;
        QVERIFY2(app::SystemSchema::create(sys->connection(), &error), qPrintable(error));
        db::runState().SisKonekcija = sys->spec();
        const auto spec = test::SystemFixture::spec(*sys);
        const QString server =
            QStringLiteral("Provider=PG;Host=%1;Port=%2;User ID=%3;").arg(spec.host).arg(spec.port).arg(spec.user);
        if (dialect == 3)
            test::SystemFixture::writeShared(QStringLiteral("KonekcijaSQL"), server);
        QVERIFY(sys->connection().execute(QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Aktivno) VALUES (1, '01', 'Firma', 1)")));
        for (const auto& [godina, baza] : {std::pair{"2024", stara.get()}, std::pair{"2025", f->database.get()}})
            QVERIFY(sys->connection().execute(
                QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Konekcija, Aktivno) VALUES (1, '01', ?, ?, ?, 1)"),
                {QString::fromLatin1(godina), test::SystemFixture::baza(*baza),
                 dialect == 3 ? QVariant(server + QStringLiteral("Database={imebaze};")) : QVariant()}));
        ado::Connection& s = stara->connection();
        // The chart that comes with the database is emptied, so that the accounts are exactly the
        // four below, two of them for revenue and expense.
        QVERIFY(s.execute(QStringLiteral("DELETE FROM KontniPlan")));
        QVERIFY(s.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) VALUES "
                                         "('2020', 'Kupci', 1, 1, 1), ('2410', 'Račun', 0, 0, 1), "
                                         "('6010', 'Prihod', 0, 0, 1), ('5010', 'Rashod', 0, 0, 1)")));
        // A sale of 1.000,00 and a cost of 600,13: the year earned 399,87.
        const auto m = [](const char* t) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(t))); };
        const QDate dan(2024, 5, 1);
        // Debits are 1000 on 2020 and 600.13 on 5010, credits 1000 on 6010 and 600.13 on 2410, so
        // the year balances at 1,600.13. Without 5010 and 6010 there remain a debit of 1000.00 and
        // a credit of 600.13, a gap of 399.87.
        QVERIFY(s.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Duguje, Potrazuje, "
                                         "Promena) VALUES ('1', 1, '2020', '0012', ?, ?, ?, 10), "
                                         "('1', 2, '6010', NULL, ?, ?, ?, 10), ('1', 3, '5010', NULL, ?, ?, ?, 10), "
                                         "('1', 4, '2410', NULL, ?, ?, ?, 10)"),
                          {dan, m("1000"), m("0"), dan, m("0"), m("1000"), dan, m("600.13"), m("0"), dan, m("0"),
                           m("600.13")}));
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        app::appState().NoviKontniPlan = true;
        // The mode chosen by keys in the input dialog's list, then "OK",
        // once the dialog shows.
        const auto potvrdi = [](int vrsta) {
            QTimer::singleShot(0, [vrsta] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<frmDialog*>(w); d && d->isVisible()) {
                        if (vrsta > 0) {
                            auto* c = d->findChild<QComboBox*>();
                            QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
                            if (QApplication::activePopupWidget())
                                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                            for (int i = 0; i < vrsta; ++i)
                                QTest::keyClick(c, Qt::Key_Down);
                        }
                        auto* b = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
                        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                    }
            });
        };
        // Wraps one transfer: the network flag on for the server dialect, the dialog's answer
        // queued, the call, the flag off again. The answer has to come before the call, which does
        // not return until the dialog is closed.
        const auto prenesi = [&](int vrsta = 0) {
            db::runState().Mreza = dialect == 3;
            potvrdi(vrsta);
            modFinansijsko::PrenesiPocetnoStanje();
            db::runState().Mreza = false;
        };
        f->messages.clear();
        prenesi();
        QCOMPARE(f->messages.texts(),
                 QStringList({"Završen prenos početnog stanja\nNalog 000000 nije u ravnoteži: duguje 1.000,00, "
                              "potražuje 600,13, razlika 399,87.\nZatvorite prihode i rashode godine 2024 sa "
                              "\"Zatvaranje prihoda i rashoda\", pa ponovo pokrenite prenos."}));
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("1000.00|600.13"));
        // "Stanje Kupci i dobavljači" carries the customers alone by design
        // (here the customer's debit): the plain message.  The open items
        // take the same finishing step.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM KontniPlan WHERE Konto = '2020'")));
        // The row for 2020 in the open year is replaced by one that states both the analytic and
        // the customer flag, like the row in the old year's chart.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                                "VALUES ('2020', 'Kupci', 1, 1, 1)")));
        f->messages.clear();
        f->messages.answer(MsgYes);  // the earlier order goes
        prenesi(1);
        QCOMPARE(f->messages.texts(), QStringList({"Postoji nalog pocetnog stanja 000000 Da li da ga ponistim pa "
                                                   "preko njega prenesem ponovo stanje iz godine 2024",
                                                   "Završen prenos početnog stanja"}));
        // Only the customer's debit was carried, so the credit side is 0.00. The order does not
        // balance, and still the message is the plain one, because this mode is not expected to
        // balance.
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("1000.00|0.00"));

        // The closing in the old year, as its window makes and posts it,
        // then its order posted into the ledger.
        ado::Connection* radna = db::runState().conBaza;
        const QString radnaVeza = db::runState().KonekcijaBaze;
        db::runState().conBaza = &s;
        db::runState().KonekcijaBaze = stara->spec();
        app::appState().Godina = QStringLiteral("2024");
        QList<ledger::StavkaZatvaranja> stavke;
        QString why;
        // The closing runs in two steps. This call works out the lines and puts them into stavke
        // without posting them; the next one writes them as order 950000 dated the last day of the
        // year.
        QVERIFY2(ledger::ZatvoriPrihodeRashode(s, ledger::ParametriZatvaranja::podrazumevani(true, 2024), stavke, &why),
                 qPrintable(why));
        QVERIFY(ledger::KnjiziNalogZatvaranja(s, QStringLiteral("950000"), QStringLiteral("31.12.2024"), stavke)
                == ledger::IshodKnjizenja::Proknjizeno);
        // The closing uses accounts that the short chart above does not have. Each account met in
        // the order and missing in the chart is added once, so that the posting finds it.
        QVERIFY(s.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) SELECT DISTINCT "
                                         "Konto, 'Konto', 0, 0, 1 FROM Nalog WHERE Konto NOT IN (SELECT Konto FROM KontniPlan)")));
        {
            // The block limits the lifetime of both objects: kn keeps a reference to *fin, so fin
            // is created first and destroyed last, and both are gone before the open year's
            // connection is put back.
            auto fin = ledger::Finansijsko::napravi(&why, &s);
            QVERIFY2(fin, qPrintable(why));
            ledger::KnjizenjeNaloga kn(s, *fin, QStringLiteral("Nalog"));
            // The order has to be marked as closed before it is posted.
            kn.ZakljuciNalog(QStringLiteral("950000"));
            QVERIFY(kn.KnjiziNalog(QStringLiteral("950000")));
        }
        db::runState().conBaza = radna;
        db::runState().KonekcijaBaze = radnaVeza;
        app::appState().Godina = QStringLiteral("2025");

        f->messages.clear();
        f->messages.answer(MsgYes);  // the earlier order goes
        prenesi();
        QCOMPARE(f->messages.texts(), QStringList({"Postoji nalog pocetnog stanja 000000 Da li da ga ponistim pa preko "
                                                   "njega prenesem ponovo stanje iz godine 2024",
                                                   "Završen prenos početnog stanja"}));
        // The closing moved the profit of 399.87 to an account that the transfer does carry. The
        // credit side is now 600.13 + 399.87 = 1000.00, equal to the debit.
        QCOMPARE(f->iznos(QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("1000.00|1000.00"));
    }

    // ---- opening, rights, tabs, layout ------------------------------------------------------

    void rightsPerView_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QStringList>("prava");
        QTest::addColumn<QString>("ocekivano");   // delete, change, add
        QTest::addColumn<bool>("racunSkriven");
        QTest::newRow("superuser ledger") << "Promet" << "" << true << QStringList() << "111" << false;
        QTest::newRow("ledger by Glavna Knjiga") << "Promet" << "" << false
                                                 << QStringList{"Glavna Knjiga/4", "Glavna Knjiga/2", "FinKD/3"}
                                                 << "101" << true;
        QTest::newRow("account card by FinKD") << "Promet" << "2020" << false
                                               << QStringList{"FinKD/3", "Glavna Knjiga/4"} << "010" << true;
        // The orders being entered ask for no right at all: a user with an empty list still gets
        // 111.
        QTest::newRow("orders being entered") << "nalog" << "" << false << QStringList() << "111" << false;
        QTest::newRow("automatic orders") << "tPromet" << "" << false << QStringList{"FinAutoNalozi/2"} << "001"
                                          << false;
    }
    void rightsPerView()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, konto);
        QFETCH(bool, superuser);
        QFETCH(QStringList, prava);
        QFETCH(QString, ocekivano);
        QFETCH(bool, racunSkriven);
        // The rights are set before the form is opened, because it reads them while opening and
        // hands them to its two navigators.
        app::prava().PravoSuperuser = superuser;
        m_prava = QSet<QString>(prava.begin(), prava.end());
        frmFin* w = otvori(konto, tabela);
        QVERIFY(w);
        // A bool turns into 1 or 0 here, so three flags make one text such as "101" that can be
        // compared with the table.
        const QString dobijeno = QString::number(w->bPravoBrisanja) + QString::number(w->bPravoIzmene)
                                 + QString::number(w->bPravoUnosa);
        QCOMPARE(dobijeno, ocekivano);
        // The header navigator and the line navigator must show the same rights as the form's own
        // flags; otherwise a button would offer what the form refuses.
        QCOMPARE(QString::number(w->Navigator->allowDelete()) + QString::number(w->Navigator->allowUpdate())
                     + QString::number(w->Navigator->allowAdd()),
                 ocekivano);
        QCOMPARE(QString::number(w->navStavke->allowDelete()) + QString::number(w->navStavke->allowUpdate())
                     + QString::number(w->navStavke->allowAdd()),
                 ocekivano);
        // For the invoice button the column means disabled: it is off in the general ledger views
        // of ordinary users and on in the other rows.
        QCOMPARE(!w->cmdUra->isEnabled(), racunSkriven);
    }

    void tabsAndLayout()
    {
        // A superuser without the setting: "NE" is written, three tabs, the entry tab.
        app::prava().PravoSuperuser = true;
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        // Opening the form has already written the default into the settings, since no one else
        // has set this key before the call.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"),
                                       QStringLiteral("PrikazSvihStavkiNaloga")),
                 QStringLiteral("NE"));
        QCOMPARE(w->tbsOpcije->count(), 3);
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QVERIFY(w->picOkvir[1]->isVisible());
        QVERIFY(!w->picOkvir[0]->isVisible());
        QCOMPARE(w->tbsOpcije->tabText(0), QStringLiteral("&1. Tabela Naloga"));
        QCOMPARE(w->tbsOpcije->tabToolTip(1), QStringLiteral("Unos i izmena jednog naloga"));
        // Tab 1 binds the header list with the closed mark as a check box.
        w->tbsOpcije->setCurrentIndex(0);
        QVERIFY(w->picOkvir[0]->isVisible());
        QVERIFY(w->grid->model());
        QVERIFY(w->grid->column(QStringLiteral("Knjizeno"))->isCheckBox());
        // The setting is read when a window opens. The old window is therefore deleted and a new
        // one opened after each change of the setting, the rights or the screen width.
        delete w;

        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                              QStringLiteral("PrikazSvihStavkiNaloga"), QStringLiteral("DA"));
        w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        QCOMPARE(w->tbsOpcije->count(), 4);
        QVERIFY(w->picOkvir[1]->isVisible());
        delete w;

        // Other users never see the fourth tab.
        app::prava().PravoSuperuser = false;
        w = otvori(QString(), QStringLiteral("Nalog"));
        QCOMPARE(w->tbsOpcije->count(), 3);
        delete w;

        // The description column needs a screen wider than 800 pixels.
        frmFin::postaviSirinuEkrana(800);
        w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(!w->bSirokEkran);
        QVERIFY(!w->grdStavke->column(8)->isVisible());
        delete w;
        frmFin::postaviSirinuEkrana(801);
        w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w->bSirokEkran);
        QVERIFY(w->grdStavke->column(8)->isVisible());
        // "Valuta" twice leaves the due-date column as it was.
        QVERIFY(!w->grdStavke->column(13)->isVisible());
        w->cmdValuta->click();
        QVERIFY(w->grdStavke->column(13)->isVisible());
        w->cmdValuta->click();
        QVERIFY(!w->grdStavke->column(13)->isVisible());
    }

    void openingFailuresAndClosing()
    {
        // An empty header table without the add right: browsing.
        frmFin* w = otvori(QString(), QStringLiteral("tPromet"));
        QVERIFY(w);
        QVERIFY(!w->bPravoUnosa);
        // With nothing to show and no right to add, the form must not start in entry mode, where
        // it would ask for an order the user may not write.
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(!dugme(w->Navigator, "cmdNovi")->isEnabled());
        delete w;

        // A missing header table: the message and no form.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE NalogBr")}));
        f->messages.clear();
        // This form is made by hand, because otvori() would return null and hide which step
        // failed.
        auto* x = new frmFin;
        QPointer<frmFin> p(x);
        QVERIFY(!x->Prikaz(QString(), QStringLiteral("Nalog"), QString()));
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Nepravilno otvaranje Forme ")));
        // The form may be deleted later from the event loop or just hidden, and either is
        // accepted. QTRY_VERIFY keeps running the loop until one of them has happened.
        QTRY_VERIFY(p.isNull() || !p->isVisible());

        // Closing while the lines are being entered asks; No keeps the form.
        QVERIFY(nalog("Promet", "1", 10, {{"100.00", ""}, {"", "100.00"}}));
        w = otvori(QString(), QStringLiteral("Promet"));
        QVERIFY(w);
        // Entering the lines is what makes the closing ask. In browse mode the window would have
        // nothing to protect.
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(w->navStavke->isVisible());
        f->messages.clear();
        f->messages.answer(7);
        QVERIFY(!w->close());
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Morate zaključiti nalog pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"));
        QCOMPARE(f->messages.titles().last(), QStringLiteral("GLAVNA  KNJIGA"));
        QVERIFY(w->isVisible());
        // After the refused closing the window is still usable, with both lines of the order in
        // it.
        QCOMPARE(w->rs1->recordCount(), 2);
        f->messages.answer(6);
        // The window deletes itself after it is closed, and not at once. The guarded pointer shows
        // when that has happened without touching freed memory.
        QPointer<frmFin> pw(w);
        QVERIFY(w->close());
        QTRY_VERIFY(pw.isNull());
    }

    void oldLineTableIsUpgradedFirst()
    {
        // A line table without Operater: the tables are brought up to date
        // and the form closes; the user opens it again.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Nalog"),
                           QStringLiteral("CREATE TABLE Nalog (Nalog VARCHAR(10) NOT NULL, RedBroj INTEGER NOT NULL, "
                                          "Konto VARCHAR(10), Partner VARCHAR(10), Duguje NUMERIC(19,4), "
                                          "Potrazuje NUMERIC(19,4), PRIMARY KEY (Nalog, RedBroj))")}));
        auto* w = new frmFin;
        QPointer<frmFin> p(w);
        f->messages.clear();
        // False is returned although the upgrade succeeded, so the caller must not use the window.
        // It is deleted soon after, which the guarded pointer confirms below.
        QVERIFY(!w->Prikaz(QString(), QStringLiteral("Nalog"), QString()));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Izmenjena struktura tabela finansijskog knjigovodstva"));
        QVERIFY(f->kolone(QStringLiteral("Nalog")).contains(QStringLiteral("Operater"), Qt::CaseInsensitive));
        QTRY_VERIFY(p.isNull());
    }

    void printOfTheCurrentOrder()
    {
        QVERIFY(nalog("Nalog", "4", 10, {{"10.00", ""}, {"", "10.00"}}));
        QString naslov;
        // Starts at -1 so that a printer which was not called can be told from one that was given
        // an empty order.
        qint64 redova = -1;
        // Replaces the real printer with a function that notes the title and the number of rows.
        // It refers to two local variables, so it is taken out again right after the print and
        // before the comparisons, which may leave the test early.
        ledger::KnjizenjeNaloga::postaviStampac(
            [&](const QString& n, const QString&, std::shared_ptr<ado::Recordset> rs) {
                naslov = n;
                redova = rs ? rs->recordCount() : -1;
            });
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Print);
        ledger::KnjizenjeNaloga::postaviStampac({});
        QCOMPARE(naslov, QStringLiteral("Nalog za knjiženje br. "));
        QCOMPARE(redova, qint64(2));
    }

    // ---- headers ------------------------------------------------------------------------------

    void newHeaderNumberAndChecks()
    {
        QVERIFY(nalog("Nalog", "1001", 10, {{"10.00", ""}, {"", "10.00"}}));
        QVERIFY(nalog("Nalog", "1002", 10, {}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        // No order was asked for, so the last one, 1002, is current.
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1002"));

        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // A new header has no lines yet, so the grid is hidden until the header has been saved or
        // given up.
        QVERIFY(w->grdStavke->isHidden());
        QCOMPARE(w->rs0->value(QStringLiteral("Vrsta")).toInt(), 0);
        QCOMPARE(MojModul::NzDatum(w->rs0->value(QStringLiteral("DatumNaloga"))), QDate::currentDate());
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("0"));

        // A typed type gives the next number of that type when it is left.
        w->txtZagl[0]->setText(QStringLiteral("10"));
        QVERIFY(w->txtZagl_Validate(0));
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1003"));
        // "*" sends the user to the list of types.
        w->txtZagl[0]->setText(QStringLiteral("*"));
        w->txtZagl[0]->setText(QStringLiteral("10"));

        // The date: day and month of another year than the working one.
        app::appState().Godina = QString::number(QDate::currentDate().year() - 1);
        w->txtZagl[2]->setText(QStringLiteral("5.3"));
        QVERIFY(!w->txtZagl_Validate(2));
        QCOMPARE(f->panel.tekst, QStringLiteral("Niste u tekućoj godini"));
        w->txtZagl[2]->setText(QStringLiteral("abc"));
        QVERIFY(!w->txtZagl_Validate(2));
        QVERIFY(f->panel.tekst.startsWith(QStringLiteral("Nepravilan format datuma.")));
        app::appState().Godina = QString::number(QDate::currentDate().year());
        w->txtZagl[2]->setText(QStringLiteral("5.3"));
        QVERIFY(w->txtZagl_Validate(2));
        QCOMPARE(w->txtZagl[2]->text(), QDate(QDate::currentDate().year(), 3, 5).toString(QStringLiteral("dd.MM.yyyy")));
        // An empty type keeps the focus.
        w->txtZagl[0]->setText(QString());
        QVERIFY(!w->txtZagl_Validate(0));
        w->txtZagl[0]->setText(QStringLiteral("10"));

        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta FROM NalogBr WHERE Nalog = '1003'")), QStringLiteral("10"));

        // A saved header keeps its number when its type changes.
        w->Navigator->doAction(RecordNavigator::Edit);
        w->txtZagl[0]->setText(QStringLiteral("20"));
        QVERIFY(w->txtZagl_Validate(0));
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1003"));
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta FROM NalogBr WHERE Nalog = '1003'")), QStringLiteral("20"));
    }

    // A header typed by keys and saved with a click on "Upis" while the
    // date box still has the focus: the date gets the check it gets when
    // it is left, and a refused one stores nothing and keeps the box.
    void headerDateCheckedOnSave_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("godina");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("sacuvano");   // invalid: refused
        const QString uGodini = QStringLiteral("Niste u tekućoj godini");
        const int ova = QDate::currentDate().year();
        QTest::newRow("next year") << "05.01.2025" << 2024 << uGodini << QDate();
        QTest::newRow("year before") << "31.12.2023" << 2024 << uGodini << QDate();
        // Day and month alone are of the calendar year, not the working one.
        QTest::newRow("day and month, other year") << "5.3" << ova - 1 << uGodini << QDate();
        QTest::newRow("not a date") << "32.13.2024" << 2024
                                    << "Nepravilan format datuma. Unesite datum u formatu dd/MM gde je dd datum, "
                                       "kucajte tačku ili kosu crtu pa onda MM je mesec"
                                    << QDate();
        QTest::newRow("working year") << "06.03.2024" << 2024 << "" << QDate(2024, 3, 6);
        QTest::newRow("day and month") << "5.3" << ova << "" << QDate(ova, 3, 5);
    }
    void headerDateCheckedOnSave()
    {
        QFETCH(QString, datum);
        QFETCH(int, godina);
        QFETCH(QString, status);
        QFETCH(QDate, sacuvano);
        app::appState().Godina = QString::number(godina);
        QVERIFY(nalog("Nalog", "1001", 10, {}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->resize(1366, 768);
        // Focus works only in an active window, and the test types into whatever has the focus.
        // The window is therefore shown and waited for before the first key.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto tipke = [](const QString& t) {
            QTest::keyClicks(QApplication::focusWidget(), t);
            QCoreApplication::processEvents();
        };
        klik(dugme(w->Navigator, "cmdNovi"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        tipke(QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        // The proposed number is read from the box and used in the queries below, so the test does
        // not depend on how it was formed.
        const QString broj = w->txtZagl[1]->text();
        QVERIFY(!broj.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        tipke(datum);
        f->panel.tekst.clear();
        f->messages.clear();
        // The mouse on "Upis": the date box is never left.
        klik(dugme(w->Navigator, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        const QString sacuvan = QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = '%1'").arg(broj);
        const QString datumNaloga = QStringLiteral("SELECT DatumNaloga FROM NalogBr WHERE Nalog = '%1'").arg(broj);
        // An accepted date ends the test here: the form is back in browse mode, one header is
        // stored and its date is the typed one. Just the first ten characters are compared,
        // because the dialects may add a time after the date.
        if (sacuvano.isValid()) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(f->jedan(sacuvan), QStringLiteral("1"));
            QCOMPARE(f->jedan(datumNaloga).left(10), sacuvano.toString(Qt::ISODate));
            return;
        }
        // A refusal shows in four places: the reason in the status bar, no stored header, the form
        // still in entry mode and the focus back in the date box.
        QCOMPARE(f->panel.tekst, status);
        QCOMPARE(f->jedan(sacuvan), QStringLiteral("0"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        // Corrected in the same box, the header is saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        tipke(QStringLiteral("06.03.") + QString::number(godina));
        klik(dugme(w->Navigator, "cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(sacuvan), QStringLiteral("1"));
        QCOMPARE(f->jedan(datumNaloga).left(10), QDate(godina, 3, 6).toString(Qt::ISODate));
        QVERIFY(f->messages.texts().isEmpty());
        // The reason of the refusal went with the mended date.
        QVERIFY2(f->panel.tekst != status, qPrintable(f->panel.tekst));
    }

    // The kind of a new order picked from the list by keys proposes that
    // kind's next number, in a window that saved an order of the same kind
    // just before as in one opened anew.
    void kindPickedAgainProposesItsNumber()
    {
        app::appState().Godina = QString::number(QDate::currentDate().year());
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        // The first pass finds no order of kind 20 and proposes 2001. Saving it makes 2002 the
        // right proposal in the second pass, in the same window.
        for (const char* ocekivan : {"2001", "2002"}) {
            klik(dugme(w->Navigator, "cmdNovi"));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
            w->cboVrsta->setFocus();
            // Typed as a new search, not the end of the one before.
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            QTest::keyClicks(w->cboVrsta, QStringLiteral("20"));
            QCoreApplication::processEvents();
            QCOMPARE(w->txtZagl[1]->text(), QLatin1String(ocekivan));
            klik(dugme(w->Navigator, "cmdUpis"));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta FROM NalogBr WHERE Nalog = '%1'").arg(QLatin1String(ocekivan))),
                     QStringLiteral("20"));
        }
    }

    // A new header typed by keys and saved with a click on "Upis" after
    // another workstation saved an order meanwhile: the proposed number
    // taken is replaced by the kind's next free one, and the user is told
    // which; a number typed by hand is never replaced: a taken one is
    // refused with the header kept as typed, then saved once it is free.
    void newHeaderNumberTakenMeanwhile_data()
    {
        QTest::addColumn<QString>("kucan");    // typed over the proposal; empty: the proposal kept
        QTest::addColumn<QString>("zauzet");   // saved meanwhile by another workstation; empty: the proposal
        QTest::addColumn<QString>("sacuvan");  // saved at the first click: "next" after the proposal; empty: refused
        // Order 1001 exists, so the proposal is 1002. In the first row 1002 is taken meanwhile and
        // the order is saved as 1003. In the second row 1500 was typed and is taken, so it is
        // refused. In the third 1002 is taken again, but the typed 1500 is free and is saved
        // without a message.
        QTest::newRow("proposal taken") << "" << "" << "next";
        QTest::newRow("typed, taken") << "1500" << "1500" << "";
        QTest::newRow("typed, free") << "1500" << "" << "1500";
    }
    void newHeaderNumberTakenMeanwhile()
    {
        QFETCH(QString, kucan);
        QFETCH(QString, zauzet);
        QFETCH(QString, sacuvan);
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(nalog("Nalog", "1001", 10, {}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto tipke = [](const QString& t) {
            QTest::keyClicks(QApplication::focusWidget(), t);
            QCoreApplication::processEvents();
        };
        auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        klik(dugme(w->Navigator, "cmdNovi"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        tipke(QStringLiteral("10"));
        tab();
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        const QString predlog = w->txtZagl[1]->text();
        // Guards the test's own ground: the proposal belongs to kind 10 and is not the number
        // already there. The later steps count on from it.
        QVERIFY(predlog.startsWith(QStringLiteral("10")) && predlog != QStringLiteral("1001"));
        if (!kucan.isEmpty()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            tipke(kucan);
        }
        tab();
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        tipke(QStringLiteral("06.03.2024"));
        // Meanwhile another workstation saves the order the form proposed,
        // or the one whose number was typed, once its box was left.
        QVERIFY(f->zaglavlje(QStringLiteral("Nalog"), zauzet.isEmpty() ? predlog : zauzet, 10));
        f->messages.clear();
        klik(dugme(w->Navigator, "cmdUpis"));
        const QString brojNaloga = QStringLiteral("SELECT COUNT(*) FROM NalogBr");
        if (!sacuvan.isEmpty()) {
            QStringList poruke;
            if (sacuvan == QLatin1String("next")) {
                // The word "next" is turned into a number here, as the proposal is known only
                // while the test runs: 1002 gives 1003. The message has to name both the old and
                // the new number.
                sacuvan = QString::number(predlog.toInt() + 1);
                poruke << ledger::porukaPromenjenogNaloga(predlog, sacuvan);
            }
            QCOMPARE(f->messages.texts(), poruke);
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            // Three headers: 1001, the one of the other workstation and the one just saved.
            QCOMPARE(f->jedan(brojNaloga), QStringLiteral("3"));
            QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta FROM NalogBr WHERE Nalog = ?"), {sacuvan}),
                     QStringLiteral("10"));
            QCOMPARE(w->tekuciNalog(), sacuvan);
            QCOMPARE(w->txtZagl[1]->text(), sacuvan);
            return;
        }
        // Refused in words of its own, never the database's; the header
        // stays in entry as typed, the number box ready for another one.
        QCOMPARE(f->messages.texts(), QStringList{ledger::porukaZauzetogNaloga(kucan)});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Two headers: 1001 and the 1500 of the other workstation. The refused one has left
        // nothing behind.
        QCOMPARE(f->jedan(brojNaloga), QStringLiteral("2"));
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("10"));
        QCOMPARE(w->txtZagl[1]->text(), kucan);
        QCOMPARE(w->txtZagl[2]->text(), QStringLiteral("06.03.2024"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        // It stays there once everything the click and the refusal queued
        // has run, so the number typed next reaches the box.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        f->messages.clear();
        // No Ctrl+A comes before these keys although the box still shows the refused number. The
        // order is saved as 1600, so the refusal must leave the old text selected for the typing
        // to replace it.
        tipke(QStringLiteral("1600"));
        klik(dugme(w->Navigator, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT DatumNaloga FROM NalogBr WHERE Nalog = '1600'")).left(10),
                 QStringLiteral("2024-03-06"));
    }

    // Orders typed by keys and posted one after another while the kind's
    // counter stands below the ledger: every "Novi" proposes, and every
    // "Upis" takes, a number neither the orders being typed nor the posted
    // ones hold; the posted orders are never merged, not even under a
    // number typed by hand.
    void newHeaderNumbersSkipPostedOrders()
    {
        // The working year is this one: a new header proposes today.
        const QString danas = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        app::appState().Godina = QString::number(QDate::currentDate().year());
        // With the print question off, each posting asks one thing and needs one answer.
        app::opcije().StampaNalogaPosleKnjizenja = false;
        QVERIFY(nalog("Promet", "1001", 10, {{"10.00", ""}, {"", "10.00"}}));
        QVERIFY(nalog("Promet", "1002", 10, {{"20.00", ""}, {"", "20.00"}}));
        // The counter stands at the highest posted number less one.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET Broj = 1 WHERE Promena = 10")));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto tipke = [](const QString& t) {
            QTest::keyClicks(QApplication::focusWidget(), t);
            QCoreApplication::processEvents();
        };
        auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        // Adds up how often a number is held in the headers being typed and in the posted ones.
        // Zero means free, so one query answers for both tables.
        const auto drziGa = [this](const QString& n) {
            return f->jedan(QStringLiteral("SELECT (SELECT COUNT(*) FROM NalogBr WHERE Nalog = ?) + "
                                           "(SELECT COUNT(*) FROM PrometBr WHERE Nalog = ?)"),
                            {n, n})
                .toInt();
        };
        // "Novi", kind 10 and the date typed: the proposal, then the number
        // "Upis" stored (the proposal or a number typed over it).
        const auto novi = [&](const QString& kucan = QString()) {
            klik(dugme(w->Navigator, "cmdNovi"));
            if (w->Navigator->formMode() != int(RecordNavigator::EntryMode))
                return std::pair<QString, QString>{};
            // "Novi" puts the focus into the kind's box, whatever held it
            // before (the date typed last, the posting's question).
            if (QApplication::focusWidget() != w->txtZagl[0])
                return std::pair<QString, QString>{
                    QStringLiteral("<fokus %1>").arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                                 : QStringLiteral("-")),
                    QString()};
            tipke(QStringLiteral("10"));
            tab();
            const QString predlog = w->txtZagl[1]->text();
            if (!kucan.isEmpty()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                tipke(kucan);
            }
            tab();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            tipke(danas);
            // Counted before the order's own lines and header are written. Afterwards the order
            // itself would make the number look taken.
            const int pre = drziGa(predlog);
            // The order's two lines, as they are read once "Upis" stores it.
            const QString broj = kucan.isEmpty() ? predlog : kucan;
            // The lines go into the table before the header is saved, under the number it will
            // get. Debit and credit are both 5.00, so the order balances and can be closed and
            // offered for posting.
            if (!f->stavka(QStringLiteral("Nalog"), broj, 1, QStringLiteral("2020"), QStringLiteral("5.00"), QStringLiteral("0"))
                || !f->stavka(QStringLiteral("Nalog"), broj, 2, QStringLiteral("2410"), QStringLiteral("0"), QStringLiteral("5.00")))
                return std::pair<QString, QString>{};
            klik(dugme(w->Navigator, "cmdUpis"));
            return std::pair<QString, QString>{pre == 0 ? predlog : QStringLiteral("<zauzet %1>").arg(predlog),
                                               w->tekuciNalog()};
        };
        // A comparison that fails inside this lambda leaves only the lambda. The caller therefore
        // asks currentTestFailed() after each call and stops, instead of going on with an order
        // that was not posted.
        const auto knjizi = [&](const QString& n) {
            // "Stavke" opens the order's lines and, clicked again, closes
            // them and the order, and offers its posting.
            f->messages.clear();
            f->messages.answer(6);
            klik(dugme(w->Navigator, "cmdStavke"));
            klik(dugme(w->Navigator, "cmdStavke"));
            QCOMPARE(f->messages.texts().value(0), QStringLiteral("Knjiženje naloga u glavnu knjigu"));
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = ?"), {n}), QStringLiteral("0"));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        };

        // Three orders typed and posted one after another.
        for (const char* ocekivan : {"1003", "1004", "1005"}) {
            const auto [predlog, sacuvan] = novi();
            QCOMPARE(predlog, QLatin1String(ocekivan));
            QCOMPARE(sacuvan, QLatin1String(ocekivan));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            knjizi(sacuvan);
            if (QTest::currentTestFailed())
                return;
        }
        // Each posted order holds its own two lines.
        for (const QString& n : {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
                                 QStringLiteral("1004"), QStringLiteral("1005")})
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {n}), QStringLiteral("2"));

        // A late entry typed by hand under posted order 1003: refused as
        // the number box is left and again at "Upis", nothing stored; the
        // posted order keeps its own two lines.
        klik(dugme(w->Navigator, "cmdNovi"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        tipke(QStringLiteral("10"));
        tab();
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1006"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        tipke(QStringLiteral("1003"));
        f->messages.clear();
        tab();
        QCOMPARE(f->messages.texts(), QStringList{ledger::porukaZauzetogNaloga(QStringLiteral("1003"))});
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        f->messages.clear();
        klik(dugme(w->Navigator, "cmdUpis"));
        QCOMPARE(f->messages.texts(), QStringList{ledger::porukaZauzetogNaloga(QStringLiteral("1003"))});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = '1003'")), QStringLiteral("0"));
        // The refused header is given up so that the form is in browse mode again, which the next
        // "Novi" needs.
        klik(dugme(w->Navigator, "cmdOdustani"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '1003'")), QStringLiteral("2"));
        // The next proposals pass every held number.
        for (const char* ocekivan : {"1006", "1007"}) {
            const auto [p, n] = novi();
            QCOMPARE(p, QLatin1String(ocekivan));
            QCOMPARE(n, QLatin1String(ocekivan));
        }
        // Five orders are posted, 1001 to 1005. The last two, 1006 and 1007, were saved but not
        // posted, so they are still among the orders being typed.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Vrsta = 10")), QStringLiteral("5"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Vrsta = 10")), QStringLiteral("2"));
    }

    // The proposal taken meanwhile by a posting (the posted ledger, not the
    // orders being typed): "Upis" stores the kind's next number neither
    // holds and says so.
    void newHeaderNumberPostedMeanwhile()
    {
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(nalog("Promet", "1001", 10, {}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(dugme(w->Navigator, "cmdNovi"), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // No order is being typed, so the proposal 1002 can come only from the posted 1001.
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1002"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("06.03.2024"));
        // Another workstation posts an order under 1002, and one under 1003
        // waits in its entry.
        QVERIFY(nalog("Promet", "1002", 10, {}));
        QVERIFY(nalog("Nalog", "1003", 10, {}));
        f->messages.clear();
        QTest::mouseClick(dugme(w->Navigator, "cmdUpis"), Qt::LeftButton);
        // The proposal 1002 is now held by the ledger and 1003 by an order in entry. The search
        // has to pass over both tables and ends at 1004, and the message gives the first and the
        // last number, not the one skipped between them.
        QCOMPARE(f->messages.texts(), QStringList{ledger::porukaPromenjenogNaloga("1002", "1004")});
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1004"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT DatumNaloga FROM NalogBr WHERE Nalog = '1004'")).left(10),
                 QStringLiteral("2024-03-06"));
    }

    // A new order typed by keys under the number of an order already held
    // (posted, or being typed) is refused in the same words however the
    // number box is left or the header saved: the focus stays in the
    // number box, as typed, and nothing is stored; the posted order is
    // untouched.  The date box, passed through on the way, neither checks
    // its date (today's, outside the working year) nor takes the focus.
    // Window switches in between say nothing more.  Mended, the header
    // saves.
    void newHeaderRefusesAUsedNumber_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("broj");
        QTest::addColumn<int>("kako");       // the key leaving the box, 0: a click on "Upis"
        QTest::addColumn<bool>("datumPrvo"); // the date typed before the number
        // Order 1001 is posted and 1002 is being typed, so the rows try each kind of holder with
        // the different ways out of the box. A row that saves directly with "Upis" has its date
        // typed first, because on that way the date box is not visited again.
        QTest::newRow("posted, Tab") << "Nalog" << "1001" << int(Qt::Key_Tab) << false;
        QTest::newRow("posted, Enter") << "Nalog" << "1001" << int(Qt::Key_Return) << false;
        QTest::newRow("posted, Shift+Tab") << "Nalog" << "1001" << int(Qt::Key_Backtab) << false;
        QTest::newRow("posted, Upis") << "Nalog" << "1001" << 0 << true;
        QTest::newRow("posted, blanks around") << "Nalog" << " 1001 " << int(Qt::Key_Tab) << false;
        QTest::newRow("being typed, Tab") << "Nalog" << "1002" << int(Qt::Key_Tab) << true;
        QTest::newRow("being typed, Upis") << "Nalog" << "1002" << 0 << true;
        QTest::newRow("ledger view, being typed") << "Promet" << "1002" << int(Qt::Key_Tab) << false;
        QTest::newRow("ledger view, posted, Upis") << "Promet" << "1001" << 0 << true;
    }
    void newHeaderRefusesAUsedNumber()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, broj);
        QFETCH(int, kako);
        QFETCH(bool, datumPrvo);
        app::appState().Godina = QStringLiteral("2024");
        app::prava().PravoSuperuser = true;
        QVERIFY(nalog("Promet", "1001", 10, {{"10.00", ""}, {"", "10.00"}}));
        // The header gets the totals that agree with its two lines and the mark of a closed order,
        // so it looks like one that went through a posting.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE PrometBr SET UkupnoDuguje = 10, UkupnoPotrazuje = 10, "
                                                "Saldo = 0, Stavki = 2, Knjizeno = 1 WHERE Nalog = '1001'")));
        QVERIFY(nalog("Nalog", "1002", 10, {}));
        const QStringList tabele{QStringLiteral("PrometBr"), QStringLiteral("Promet"), QStringLiteral("NalogBr"),
                                 QStringLiteral("Nalog")};
        // Writes the whole contents of the four tables as text, each under its table name.
        // Comparing two such lists shows any change at all, not just new rows. Lines are sorted by
        // their number too, since rows in no fixed order could differ between two readings.
        const auto snimak = [this, &tabele] {
            QStringList out;
            for (const QString& t : tabele)
                out << t + u':'
                           + f->redovi(QStringLiteral("SELECT * FROM %1 ORDER BY Nalog%2")
                                           .arg(t, t.endsWith(QLatin1String("Br")) ? QString() : QStringLiteral(", RedBroj")))
                                 .join(u'/');
            return out;
        };
        const QStringList pre = snimak();
        const QString knjizeni = QStringLiteral("SELECT * FROM PrometBr, Promet WHERE PrometBr.Nalog = '1001' "
                                                "AND Promet.Nalog = PrometBr.Nalog ORDER BY Promet.RedBroj");
        const QStringList knjizeniPre = f->redovi(knjizeni);
        QCOMPARE(knjizeniPre.size(), 2);
        frmFin* w = otvori(QString(), tabela);
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto tipka = [](int k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
            QCoreApplication::processEvents();
        };
        auto tipke = [](const QString& t) {
            QTest::keyClicks(QApplication::focusWidget(), t);
            QCoreApplication::processEvents();
        };
        auto smiri = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        klik(dugme(w->Navigator, "cmdNovi"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        tipke(QStringLiteral("10"));
        tipka(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        // The proposal passes 1001 in the ledger and 1002 in entry in both views, whichever table
        // the window shows.
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1003"));
        // The date is filled in first and then Shift+Tab goes back to the number. The number is
        // still the free proposal at this point, so leaving the box forwards is allowed.
        if (datumPrvo) {
            tipka(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
            tipka(Qt::Key_A, Qt::ControlModifier);
            tipke(QStringLiteral("06.03.2024"));
            tipka(Qt::Key_Backtab);
            smiri();
            QCOMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        }
        tipka(Qt::Key_A, Qt::ControlModifier);
        tipke(broj);
        f->messages.clear();
        f->panel.tekst.clear();
        // A Backtab key is sent with Shift, as a keyboard gives it. Zero stands for the mouse,
        // which presses "Upis" without leaving the number box first.
        if (kako)
            tipka(kako, kako == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        else
            klik(dugme(w->Navigator, "cmdUpis"));
        smiri();
        // The message names the number without the blanks around it, while the box keeps them as
        // typed: " 1001 " is refused as 1001. One message is allowed, so the checks on leaving the
        // box and on saving must not both speak.
        const QStringList odbijen{ledger::porukaZauzetogNaloga(broj.trimmed())};
        QVERIFY2(f->messages.texts() == odbijen, qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Upis naloga")});
        QCOMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        QCOMPARE(w->txtZagl[1]->text(), broj);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("10"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // An empty status bar shows that the date box did not run its check on the way. Today's
        // date is outside working year 2024 unless it was typed over, and the check would have
        // said so.
        QCOMPARE(f->panel.tekst, QString());
        QCOMPARE(snimak(), pre);

        // Another window a while, and back: the box is not left.
        {
            // The other window lives in this block and is destroyed at its end. Switching to it
            // takes the focus from the number box, which must not count as leaving the box, or the
            // refusal would be shown a second time.
            QWidget drugi;
            drugi.resize(200, 100);
            drugi.show();
            drugi.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&drugi));
            smiri();
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        smiri();
        QCOMPARE(f->messages.texts(), odbijen);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);

        // A free number leaves the box and saves, with the date typed.
        f->messages.clear();
        tipka(Qt::Key_A, Qt::ControlModifier);
        tipke(QStringLiteral("1500"));
        tipka(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        if (!datumPrvo) {
            tipka(Qt::Key_A, Qt::ControlModifier);
            tipke(QStringLiteral("06.03.2024"));
        }
        klik(dugme(w->Navigator, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // Thirteen characters hold the kind, the bar and the date, "10|2024-03-06", and cut off a
        // time that may follow.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Vrsta, DatumNaloga FROM %1Br WHERE Nalog = '1500'").arg(tabela))
                     .left(13),
                 QStringLiteral("10|2024-03-06"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '1001'")), QStringLiteral("1"));
        // One, because 1002 is there once and 1001 exists only in the ledger: the refused number
        // has not slipped into the orders being typed.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog IN ('1001', '1002')")),
                 QStringLiteral("1"));
        QCOMPARE(f->redovi(knjizeni), knjizeniPre);
    }

    // A refused number is left by giving the new order up: "Odustani" and
    // Esc ask nothing more, and the order is gone with nothing stored.
    void refusedNumberIsLeftByGivingUp_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Odustani") << false;
        QTest::newRow("Esc, then Odustani") << true;
    }
    void refusedNumberIsLeftByGivingUp()
    {
        QFETCH(bool, esc);
        app::appState().Godina = QStringLiteral("2024");
        app::prava().PravoSuperuser = true;
        QVERIFY(nalog("Promet", "1001", 10, {{"10.00", ""}, {"", "10.00"}}));
        const auto snimak = [this] {
            return f->redovi(QStringLiteral("SELECT * FROM NalogBr ORDER BY Nalog"))
                   + f->redovi(QStringLiteral("SELECT * FROM PrometBr ORDER BY Nalog"));
        };
        // Taken before the new order is begun, so giving it up has to bring the headers of both
        // tables back to exactly this.
        const QStringList pre = snimak();
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        // As inside the main window's area, whose sub-window takes the focus
        // of a click no control of the form takes (the navigator's buttons).
        w->setFocusPolicy(Qt::ClickFocus);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const auto smiri = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        const auto tipka = [&smiri](int k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
            smiri();
        };
        const auto klik = [&smiri](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            smiri();
        };
        klik(dugme(w->Navigator, "cmdNovi"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        tipka(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        tipka(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1001"));
        f->messages.clear();
        tipka(Qt::Key_Tab);
        QCOMPARE(f->messages.texts(), QStringList{ledger::porukaZauzetogNaloga(QStringLiteral("1001"))});
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        f->messages.clear();
        // Esc by itself may not bring the message again. In both rows it is the click on
        // "Odustani" that ends the entry.
        if (esc)
            tipka(Qt::Key_Escape);
        QCOMPARE(f->messages.texts(), QStringList());
        // The click as the window system gives it: to the window first.
        QWidget* odustani = dugme(w->Navigator, "cmdOdustani");
        // The click is sent to the window at the button's place, so Qt finds the widget and moves
        // the focus as for a real mouse. A click sent straight to the button would pass by the
        // focus change that could start the number check again.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          odustani->mapTo(w->window(), odustani->rect().center()));
        smiri();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(snimak(), pre);
    }

    // An order opened for change keeps its own number: its box is left and
    // the header saved without a word, in the orders being typed and in the
    // general ledger alike; a number typed over it does not take, so the
    // order's lines stay its own.
    void orderOpenedForChangeKeepsItsNumber_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("being typed") << "Nalog";
        QTest::newRow("ledger") << "Promet";
    }
    void orderOpenedForChangeKeepsItsNumber()
    {
        QFETCH(QString, tabela);
        app::appState().Godina = QStringLiteral("2024");
        app::prava().PravoSuperuser = true;
        // The same number in both tables: either one's order is held by
        // the other too.
        QVERIFY(nalog(tabela, "1001", 10, {{"5.00", ""}, {"", "5.00"}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1Br SET UkupnoDuguje = 5, UkupnoPotrazuje = 5, Stavki = 2, "
                                                "Knjizeno = 1 WHERE Nalog = '1001'")
                                     .arg(tabela)));
        // The other table gets a header with the same number and no lines. A check that asks only
        // whether the number is held somewhere would refuse this order its own number.
        QVERIFY(nalog(tabela == QLatin1String("Nalog") ? QStringLiteral("Promet") : QStringLiteral("Nalog"), "1001",
                      10, {}));
        frmFin* w = otvori(QString(), tabela);
        QVERIFY(w);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1001"));
        QTest::mouseClick(dugme(w->Navigator, "cmdIzmena"), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTest::mouseClick(w->txtZagl[1], Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        f->messages.clear();
        QTest::keyClick(w->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[1], QStringLiteral("1777"));
        // The typed 1777 has no effect, since the box is read-only while a stored order is
        // changed. If it took, the header would get a new number and the two lines would stay
        // behind under 1001.
        QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("1001"));
        QTest::keyClick(w->txtZagl[1], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[2]);
        QTest::keyClick(w->txtZagl[2], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[2], QStringLiteral("07.03.2024"));
        QTest::mouseClick(dugme(w->Navigator, "cmdUpis"), Qt::LeftButton);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The query has no condition, so the text starts with 1001 only if the changed header is
        // still the one in the table. Fifteen characters cover the number, the bar and the date.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Nalog, DatumNaloga FROM %1Br").arg(tabela)).left(15),
                 QStringLiteral("1001|2024-03-07"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, RedBroj FROM %1 ORDER BY RedBroj").arg(tabela)),
                 (QStringList{QStringLiteral("1001|1"), QStringLiteral("1001|2")}));
        // A new order's number is typed again after the change.
        QTest::mouseClick(dugme(w->Navigator, "cmdNovi"), Qt::LeftButton);
        // The lock on the number box belongs to the change of a stored order and has to be lifted
        // again for a new one.
        QVERIFY(!w->txtZagl[1]->isReadOnly());
    }

    void requestedOrderAndTotals()
    {
        // The first order is off by one hundredth, 100.00 against 99.99, the second balances and
        // is of kind 19, and the third has no lines. Each of them shows a different state of the
        // footer.
        QVERIFY(nalog("Nalog", "1", 10, {{"100.00", ""}, {"", "99.99"}}));
        QVERIFY(nalog("Nalog", "2", 19, {{"50.00", ""}, {"", "50.00"}}));
        QVERIFY(nalog("Nalog", "3", 20, {}));

        frmFin* w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        QVERIFY(w);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));
        QCOMPARE(w->rs1->recordCount(), 2);
        QCOMPARE(w->grdStavke->column(10)->footerText(), QStringLiteral("100,00"));
        QCOMPARE(w->grdStavke->column(11)->footerText(), QStringLiteral("99,99"));
        // The difference is named under the description, not under the date.
        QCOMPARE(w->grdStavke->column(8)->footerText(), QStringLiteral("Razlika: 0,01"));
        QVERIFY(w->grdStavke->column(9)->footerText().isEmpty());
        QCOMPARE(w->grdStavke->column(10)->footerBackColor(), kCrvena);
        QCOMPARE(w->grdStavke->column(11)->footerBackColor(), kCrvena);
        // The names come with the lines: partner / account, or the account alone.
        QCOMPARE(w->rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Kupci"));

        w->Navigator->moveNext();
        QCOMPARE(w->tekuciNalog(), QStringLiteral("2"));
        QVERIFY(!w->grdStavke->column(10)->footerBackColor().isValid());
        // The flag alone changes nothing on the screen; the column is set when an order becomes
        // current. The test therefore moves on and back to the order of kind 19 before it looks at
        // column 12.
        w->bIzvod = true;
        w->Navigator->moveNext();
        w->Navigator->movePrevious();
        QVERIFY(w->grdStavke->column(12)->isVisible());     // type 19
        w->Navigator->moveNext();
        QCOMPARE(w->tekuciNalog(), QStringLiteral("3"));
        QVERIFY(!w->grdStavke->column(12)->isVisible());    // type 20
        // An order without lines shows 0,00 and counts as balanced: no difference is named and no
        // colour is set.
        QCOMPARE(w->grdStavke->column(10)->footerText(), QStringLiteral("0,00"));
        QVERIFY(w->grdStavke->column(8)->footerText().isEmpty());
        QVERIFY(!w->grdStavke->column(10)->footerBackColor().isValid());
        QVERIFY(!w->cmdKopirajNalog->isEnabled());
        delete w;

        // An order nobody has: the first one.
        w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("77"));
        // Number 77 does not exist, so the form opens on the first order, 1. That differs from
        // opening without a number, which goes to the last one, 3.
        QVERIFY(w);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));
        delete w;
        // Without a requested order: the last one.
        w = otvori(QString(), QStringLiteral("Nalog"));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("3"));
    }

    // A header opened for change and saved or left: the lines of the order
    // stay shown with their totals.
    void headerSavedOrLeftShowsItsLines_data()
    {
        QTest::addColumn<QString>("kraj");
        QTest::newRow("Upis") << QStringLiteral("cmdUpis");
        QTest::newRow("Odustani") << QStringLiteral("cmdOdustani");
    }
    void headerSavedOrLeftShowsItsLines()
    {
        QFETCH(QString, kraj);
        QVERIFY(nalog("Nalog", "1", 10, {{"100.00", ""}, {"", "100.00"}}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->rs1->recordCount(), 2);
        // The width before the change of size. The window grows by 200 pixels while the grid is
        // hidden, and the name column must have taken up the gain when the grid is shown again.
        const int naziv = w->grdStavke->column(5)->width();
        QTest::mouseClick(dugme(w->Navigator, "cmdIzmena"), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The window made wider while the header is entered, the grid hidden.
        QVERIFY(!w->grdStavke->isVisible());
        w->resize(w->width() + 200, w->height());
        QCoreApplication::processEvents();
        QTest::mouseClick(dugme(w->Navigator, qPrintable(kraj)), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The name column takes the new width; the columns after it keep theirs.
        QVERIFY2(w->grdStavke->column(5)->width() > naziv,
                 qPrintable(QStringLiteral("%1 -> %2").arg(naziv).arg(w->grdStavke->column(5)->width())));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));
        // Entry of the header hides the lines. After saving or giving up, the line recordset has
        // to be open again and filled, together with the grid and its totals.
        QVERIFY(w->rs1 && w->rs1->isOpen());
        QCOMPARE(w->rs1->recordCount(), 2);
        QVERIFY(w->grdStavke->isVisible());
        QCOMPARE(w->grdStavke->rowCount(), 2);
        QCOMPARE(w->grdStavke->column(10)->footerText(), QStringLiteral("100,00"));
        QCOMPARE(w->grdStavke->column(11)->footerText(), QStringLiteral("100,00"));
        delete w;
    }

    void accountFilterShowsOnlyItsLines()
    {
        QVERIFY(nalog("Promet", "1", 10, {{"100.00", ""}, {"", "100.00"}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Promet SET Partner = '0012' WHERE Konto = '2020'")));
        frmFin* w = otvori(QStringLiteral("2020"), QStringLiteral("Promet"));
        QVERIFY(w);
        // The order has two lines, and the account filter leaves the one on 2020. The joined name
        // differs too: with a filter it reads "Alfa Kupci", without one the partner and the
        // account are divided by a slash.
        QCOMPARE(w->rs1->recordCount(), 1);
        QCOMPARE(w->rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Alfa Kupci"));
        QVERIFY(!w->grdStavke->column(2)->allowFocus());
        delete w;
        w = otvori(QString(), QStringLiteral("Promet"));
        QCOMPARE(w->rs1->recordCount(), 2);
        QCOMPARE(w->rs1->value(QStringLiteral("Naziv")).toString(), QStringLiteral("Alfa / Kupci"));
    }

    // ---- deleting -------------------------------------------------------------------------------

    void stornoRefreshesTheOrderTable()
    {
        QVERIFY(nalog("Promet", "1", 10, {{"100.00", ""}, {"", "100.00"}}, true));
        // The totals are written by hand because nalog() does not fill them. They are what the
        // list shows before the reversal, so a list that was not read again could be recognised by
        // its 2 lines.
        QVERIFY(f->con().execute(QStringLiteral(
            "UPDATE PrometBr SET UkupnoDuguje = 100, UkupnoPotrazuje = 100, Saldo = 0, Stavki = 2 WHERE Nalog = '1'")));
        app::prava().PravoSuperuser = true;
        frmFin* w = otvori(QString(), QStringLiteral("Promet"), QStringLiteral("1"));
        QVERIFY(w);
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        // Reads the value from the grid's model, which is what the user sees, and not from the
        // recordset. Positions in the recordset count from 1 and rows in the model from 0, hence
        // the minus one.
        const auto prikazano = [&](const char* polje) {
            QAbstractItemModel* m = w->grid->model();
            if (!m)
                return QString();
            const int red = int(w->rs0->absolutePosition()) - 1;
            return m->index(red, w->rs0->field(QLatin1String(polje)).index()).data().toString();
        };
        QCOMPARE(prikazano("Stavki"), QStringLiteral("2"));
        f->messages.clear();
        f->messages.answer(6);
        QTest::mouseClick(dugme(w->Navigator, "cmdBrisanje"), Qt::LeftButton);
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Storno naloga"));
        QCOMPARE(redBrojevi("Promet", "1"), (QStringList{"1", "2", "3", "4"}));
        // The list shows what the books now hold, not the totals read before.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Stavki FROM PrometBr WHERE Nalog = '1'")), QStringLiteral("4"));
        QCOMPARE(prikazano("Stavki"), QStringLiteral("4"));
        QCOMPARE(MojModul::NzIznos(w->rs0->value(QStringLiteral("UkupnoDuguje"))).toString(2), QStringLiteral("0.00"));
        QCOMPARE(MojModul::NzIznos(w->rs0->value(QStringLiteral("UkupnoPotrazuje"))).toString(2), QStringLiteral("0.00"));
        delete w;
    }

    void deletingClosedOrders()
    {
        QVERIFY(nalog("Promet", "1", 10, {{"100.00", ""}, {"", "100.00"}}, true));
        QVERIFY(nalog("Promet", "2", 10, {{"40.00", ""}, {"", "40.00"}}, true));
        app::prava().PravoSuperuser = true;
        frmFin* w = otvori(QString(), QStringLiteral("Promet"), QStringLiteral("1"));
        QVERIFY(w);
        // Yes: the order is reversed and kept.
        f->messages.clear();
        f->messages.answer(6);
        w->Navigator->doAction(RecordNavigator::Delete);
        // The lowest three bits of the style say which buttons the box has: 3 is Yes, No and
        // Cancel, and 4, further down, Yes and No.
        QCOMPARE(f->messages.last().style & 7, 3);
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Storno naloga"));
        QCOMPARE(redBrojevi("Promet", "1"), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '1'")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Promena FROM Promet WHERE Nalog = '1' AND RedBroj = 3")),
                 QStringLiteral("77"));
        // Cancel: deleted, lines too.
        f->messages.answer(2);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '1'")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '1'")), QStringLiteral("0"));
        delete w;

        // Another user while deleting is forbidden: Yes and No only, No keeps it.
        app::prava().PravoSuperuser = false;
        // This user may delete in the general ledger, so the button works. What the option Zabrana
        // takes from him is the third answer, the one that deletes.
        m_prava = {QStringLiteral("Glavna Knjiga/4")};
        app::opcije().Zabrana = true;
        w = otvori(QString(), QStringLiteral("Promet"));
        f->messages.answer(7);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.last().style & 7, 4);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '2'")), QStringLiteral("2"));
        app::opcije().Zabrana = false;
        delete w;

        // A closed order being entered asks the double check.
        QVERIFY(nalog("Nalog", "5", 10, {{"10.00", ""}, {"", "10.00"}}, true));
        w = otvori(QString(), QStringLiteral("Nalog"));
        f->messages.clear();
        // Two answers are queued because two questions follow: Yes to the first and No to the
        // second. The order has to survive although the first question was confirmed.
        f->messages.answer(6);
        f->messages.answer(7);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Nalog je zaključen pa vas dva puta pitam da li ste sigurni da hoćete da ga brišete"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringLiteral("1"));
        f->messages.answer(6);
        f->messages.answer(6);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog")), QStringLiteral("0"));
    }

    // "Brisanje" by the mouse asks as the order's questions say: every
    // order once ("Brisanje zapisa iz tabele"), a closed one being entered
    // twice (its second question says so); a closed order of the general
    // ledger only whether to reverse it.  Any "Ne" keeps the order and its
    // lines; the last "Da" deletes both.
    void deleteAsksAsItsQuestionsSay_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("zakljucen");
        QTest::addColumn<QList<int>>("odgovori");
        QTest::addColumn<QStringList>("pitanja");
        QTest::addColumn<bool>("obrisan");
        const QString prvo = QStringLiteral("Brisanje zapisa iz tabele");
        const QString drugo = QStringLiteral("Nalog je zaključen pa vas dva puta pitam da li ste sigurni da hoćete da ga brišete");
        const QString storno = QStringLiteral("Nalog iz glavne knjige nije moguce brisati, da li želite da stornirate kompletan nalog");
        // Each row lists its answers and the questions expected for them. After a No the list
        // ends, so a further question would show as an extra message. An open order is deleted
        // after one Yes, a closed one needs two, and the ledger asks about a reversal instead.
        QTest::newRow("closed, Da then Ne") << "Nalog" << true << QList<int>{6, 7} << QStringList{prvo, drugo} << false;
        QTest::newRow("closed, Da then Da") << "Nalog" << true << QList<int>{6, 6} << QStringList{prvo, drugo} << true;
        QTest::newRow("closed, Ne") << "Nalog" << true << QList<int>{7} << QStringList{prvo} << false;
        QTest::newRow("open, Ne") << "Nalog" << false << QList<int>{7} << QStringList{prvo} << false;
        QTest::newRow("open, Da") << "Nalog" << false << QList<int>{6} << QStringList{prvo} << true;
        QTest::newRow("general ledger, Ne") << "Promet" << true << QList<int>{7} << QStringList{storno} << false;
    }
    void deleteAsksAsItsQuestionsSay()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, zakljucen);
        QFETCH(QList<int>, odgovori);
        QFETCH(QStringList, pitanja);
        QFETCH(bool, obrisan);
        QVERIFY(nalog(tabela, "7", 10, {{"10.00", ""}, {"", "10.00"}}, zakljucen));
        // The general ledger's orders are deleted only with the right to.
        if (tabela == u"Promet")
            app::prava().PravoSuperuser = true;
        frmFin* w = otvori(QString(), tabela);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("7"));
        f->messages.clear();
        for (int o : odgovori)
            f->messages.answer(o);
        QToolButton* brisanje = dugme(w->Navigator, "cmdBrisanje");
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), pitanja);
        const QString ostalo = obrisan ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM %1Br WHERE Nalog = '7'").arg(tabela)), ostalo);
        // The lines are checked apart from the header: they go together, or both stay, with two
        // lines for the order that is kept.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = '7'").arg(tabela)),
                 obrisan ? QStringLiteral("0") : QStringLiteral("2"));
        // The last order gone, no kind is shown for it.
        QCOMPARE(w->cboVrsta->currentIndex() < 0, obrisan);
        delete w;
    }

    // ---- closing, posting, control ------------------------------------------------------------

    void closingOffersPosting()
    {
        QVERIFY(nalog("Nalog", "1", 10, {{"10.00", ""}, {"", "10.00"}}));
        // Debit is 100.004 and credit 100.00. The difference of 0.004 vanishes at two decimals, so
        // the order still counts as balanced and can be closed and posted.
        QVERIFY(nalog("Nalog", "2", 10, {{"100.004", ""}, {"", "100.00"}}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("2"));
        w->Navigator->doAction(RecordNavigator::Lines);
        f->messages.clear();
        f->messages.answer(6);   // post
        f->messages.answer(7);   // no print
        // The same command opens the lines the first time and closes them the second. Closing
        // marks the balanced order and leads to the question about posting, so the answers have to
        // be queued before this call.
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Knjiženje naloga u glavnu knjigu"));
        QCOMPARE(f->messages.texts().value(1), QStringLiteral("Štampa proknjiženog naloga br.2"));
        // The posted order has its line count in the ledger's header, and the next line shows that
        // it is gone from the orders being typed.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Stavki FROM PrometBr WHERE Nalog = '2'")), QStringLiteral("2"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = '2'")), QStringLiteral("0"));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));   // the first order after posting
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));

        // With the print question off the last order stays current.
        app::opcije().StampaNalogaPosleKnjizenja = false;
        QVERIFY(nalog("Nalog", "3", 10, {{"5.00", ""}, {"", "5.00"}}));
        delete w;
        w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        w->Navigator->doAction(RecordNavigator::Lines);
        f->messages.clear();
        f->messages.answer(6);
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Knjiženje naloga u glavnu knjigu")});
        QCOMPARE(w->tekuciNalog(), QStringLiteral("3"));
        // "Nalog zaključen" spoke of order 1, posted and gone from the window.
        QCOMPARE(f->panel.tekst, QString());

        // An unbalanced order is not closed and not offered.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Nalog SET Duguje = 5.30 WHERE Nalog = '3' AND RedBroj = 1")));
        w->Navigator->doAction(RecordNavigator::Lines);
        f->messages.clear();
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->panel.tekst, QStringLiteral("Nalog nije zaključen, proverite ravnotežu naloga"));
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(w->grdStavke->column(10)->footerBackColor(), kCrvena);
    }

    // The status line's word about the order just closed follows the order
    // the window shows: any way out of it (delete, an arrow, a new order and
    // Odustani, the posting offered) clears it; a "Ne" or a storno keeps the
    // order, and the word says what its header holds.  By the mouse, order
    // 2 of 1, 2, 3 entered and left by "Stavke".
    void statusFollowsTheOrderShown_data()
    {
        // A row gives the answers for the boxes, the buttons clicked after the lines were closed,
        // the status text and the order expected at the end, and whether order 2 still exists. An
        // empty order number means that a new header is being typed.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("uRavnotezi");
        QTest::addColumn<QList<int>>("odgovori");
        QTest::addColumn<QStringList>("klikovi");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("prikazan");
        QTest::addColumn<bool>("ostaje");
        const QString nije = QStringLiteral("Nalog nije zaključen, proverite ravnotežu naloga");
        const QString jeste = QStringLiteral("Nalog zaključen");
        QTest::newRow("Brisanje, Da") << "Nalog" << false << QList<int>{6} << QStringList{"cmdBrisanje"} << QString()
                                      << "1" << false;
        QTest::newRow("Brisanje, Ne") << "Nalog" << false << QList<int>{7} << QStringList{"cmdBrisanje"} << nije << "2"
                                      << true;
        QTest::newRow("next") << "Nalog" << false << QList<int>{} << QStringList{"cmdSledeci"} << QString() << "3" << true;
        QTest::newRow("previous") << "Nalog" << false << QList<int>{} << QStringList{"cmdPrethodni"} << QString() << "1"
                                  << true;
        QTest::newRow("first") << "Nalog" << false << QList<int>{} << QStringList{"cmdPrvi"} << QString() << "1" << true;
        QTest::newRow("last") << "Nalog" << false << QList<int>{} << QStringList{"cmdPoslednji"} << QString() << "3"
                              << true;
        QTest::newRow("Novi") << "Nalog" << false << QList<int>{} << QStringList{"cmdNovi"} << QString() << QString()
                              << true;
        QTest::newRow("Novi, Odustani") << "Nalog" << false << QList<int>{} << QStringList{"cmdNovi", "cmdOdustani"}
                                        << QString() << "2" << true;
        // No click is listed for the two posting rows, since the question comes by itself when a
        // balanced order is closed. With Yes the order leaves the window and its status text goes
        // with it; with No the order stays and is still closed.
        QTest::newRow("posting offered, Da") << "Nalog" << true << QList<int>{6, 7} << QStringList{} << QString() << "1"
                                             << false;
        QTest::newRow("posting offered, Ne") << "Nalog" << true << QList<int>{7} << QStringList{} << jeste << "2" << true;
        QTest::newRow("storno") << "Promet" << true << QList<int>{6} << QStringList{"cmdBrisanje"} << jeste << "2"
                                << true;
        QTest::newRow("all lines tab") << "Nalog" << false << QList<int>{} << QStringList{"tab 3"} << QString() << "1"
                                       << true;
    }
    void statusFollowsTheOrderShown()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, uRavnotezi);
        QFETCH(QList<int>, odgovori);
        QFETCH(QStringList, klikovi);
        QFETCH(QString, status);
        QFETCH(QString, prikazan);
        QFETCH(bool, ostaje);
        const bool zakljucen = tabela == u"Promet";
        QVERIFY(nalog(tabela, "1", 10, {{"10.00", ""}, {"", "10.00"}}, zakljucen));
        // Order 2 is the one under test. With 9.00 on the credit side it is off by 1.00 and cannot
        // be closed; with 10.00 it balances.
        QVERIFY(nalog(tabela, "2", 10, {{"10.00", ""}, {"", uRavnotezi ? "10.00" : "9.00"}}, zakljucen));
        QVERIFY(nalog(tabela, "3", 10, {{"5.00", ""}, {"", "5.00"}}, zakljucen));
        if (zakljucen || klikovi.contains(QStringLiteral("tab 3")))
            app::prava().PravoSuperuser = true;
        if (klikovi.contains(QStringLiteral("tab 3")))
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                                  QStringLiteral("PrikazSvihStavkiNaloga"), QStringLiteral("DA"));
        // The later tests see the window's tabs as they were.
        const auto vrati = qScopeGuard([] {
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                                  QStringLiteral("PrikazSvihStavkiNaloga"), QStringLiteral("NE"));
        });
        frmFin* w = otvori(QString(), tabela, QStringLiteral("2"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->tekuciNalog(), QStringLiteral("2"));
        f->messages.clear();
        for (int o : odgovori)
            f->messages.answer(o);
        QTest::mouseClick(dugme(w->Navigator, "cmdStavke"), Qt::LeftButton);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QTest::mouseClick(dugme(w->Navigator, "cmdStavke"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // If the order was posted straight away, its status text has been cleared already, so the
        // test only checks that a question was asked. In the other rows the text about the closing
        // has to be there before the clicks can clear it.
        if (klikovi.isEmpty() && !ostaje)
            QVERIFY(!f->messages.texts().isEmpty());
        else
            QCOMPARE(f->panel.tekst, uRavnotezi ? QStringLiteral("Nalog zaključen")
                                                : QStringLiteral("Nalog nije zaključen, proverite ravnotežu naloga"));
        for (const QString& k : klikovi) {
            // "tab 3" is not a button. The digit after the blank is the index of the tab to click,
            // and the lines of that view are waited for before the next step.
            if (k.startsWith(QStringLiteral("tab "))) {
                const int t = k.mid(4).toInt();
                QVERIFY(t < w->tbsOpcije->count());
                QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(t).center());
                QTRY_VERIFY(w->rs1 && !w->rs1->isFetching());
                continue;
            }
            QToolButton* b = dugme(w->Navigator, qPrintable(k));
            QVERIFY2(b && b->isEnabled(), qPrintable(k));
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        QCOMPARE(f->panel.tekst, status);
        QCOMPARE(w->tekuciNalog(), prikazan);
        // The headers being typed hold order 2 only in rows of table Nalog where it was kept. The
        // reversed order lives in the general ledger, so the count here is 0 although the order
        // remains.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = '2'")),
                 QString::number(ostaje && tabela == u"Nalog" ? 1 : 0));
        delete w;
    }

    void balanceControl()
    {
        QVERIFY(nalog("Nalog", "1", 10, {{"10.00", ""}, {"", "10.00"}}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        f->messages.clear();
        w->cmdKontrola_Click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Svi nalozi su u ravnoteži")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Nalog za knjizenje"));
        delete w;

        // Order 2 is off by 0.60 and order 3 by 0.30. The control lists just the first of them, so
        // it tolerates small differences that the closing of an order refuses.
        QVERIFY(nalog("Nalog", "2", 10, {{"10.60", ""}, {"", "10.00"}}));
        QVERIFY(nalog("Nalog", "3", 10, {{"10.30", ""}, {"", "10.00"}}));
        w = otvori(QString(), QStringLiteral("Nalog"));
        w->cmdKontrola_Click();
        // With faulty orders found, the same window changes its title and shows these orders
        // alone, in place of a message.
        QCOMPARE(w->windowTitle(), QStringLiteral("Nalozi koji nisu u ravnoteži"));
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("2"));
    }

    // ---- commands -----------------------------------------------------------------------------------

    void renumberingOneAndAll()
    {
        QVERIFY(f->zaglavlje("Nalog", "1"));
        // The gaps are made on purpose: 1, 3, 7 in the first order and 4, 9 in the second.
        // Renumbering turns them into 1, 2, 3 and 1, 2, so it is easy to see which of the two
        // orders was touched.
        for (int rb : {1, 3, 7})
            QVERIFY(f->stavka("Nalog", "1", rb, "2410", "1.00", "0"));
        QVERIFY(f->zaglavlje("Nalog", "2"));
        for (int rb : {4, 9})
            QVERIFY(f->stavka("Nalog", "2", rb, "2410", "1.00", "0"));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        QVERIFY(w);
        f->messages.clear();
        f->messages.answer(6);   // "Da"
        f->messages.answer(2);   // the order the lines already have
        w->cmdRenum_Click();
        // The first box has three captions, and the answer 2 stands for the third, "Svi". In the
        // second box the same number has another meaning, the order in which the lines already
        // are.
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Da;Ne;Svi"));
        QCOMPARE(redBrojevi("Nalog", "1"), (QStringList{"1", "2", "3"}));
        QCOMPARE(w->rs1->recordCount(), 3);

        // "Svi" without a service password set: refused, nothing renumbered.
        db::runState().conSisBaza = &f->con();
        f->messages.answer(2);
        f->messages.answer(6);
        w->cmdRenum_Click();
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Servisna lozinka nije podešena")));
        QCOMPARE(redBrojevi("Nalog", "2"), (QStringList{"4", "9"}));

        // With one set, a wrong password changes nothing; the right one renumbers all.
        QVERIFY(app::postaviServisnuLozinku(f->con(), QStringLiteral("Servis")));
        // Types the password into the login box from inside its event loop. After a wrong one the
        // box stays open, and without reject() it would keep the test waiting forever.
        auto odgovori = [](const QString& lozinka) {
            QTimer::singleShot(0, [lozinka] {
                auto* dlg = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                dlg->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(lozinka);
                dlg->potvrdi();
                if (dlg->isVisible())
                    dlg->reject();
            });
        };
        f->messages.answer(2);
        f->messages.answer(6);
        odgovori(QStringLiteral("pogresna"));
        w->cmdRenum_Click();
        QCOMPARE(redBrojevi("Nalog", "2"), (QStringList{"4", "9"}));
        f->messages.answer(2);
        f->messages.answer(6);
        // The password was set as "Servis" and is accepted as "servis", so upper and lower case
        // are not told apart.
        odgovori(QStringLiteral("servis"));
        w->cmdRenum_Click();
        QCOMPARE(redBrojevi("Nalog", "2"), (QStringList{"1", "2"}));
        db::runState().conSisBaza = nullptr;
    }

    void copyDialogOffersTheOrder()
    {
        QVERIFY(nalog("Promet", "7", 10, {{"10.00", ""}, {"", "10.00"}}));
        frmFin* w = otvori(QString(), QStringLiteral("Promet"));
        QVERIFY(w);
        QVERIFY(w->cmdKopirajNalog->isEnabled());
        QStringList vidjeno;
        QTimer::singleShot(0, [&vidjeno] {
            auto* dlg = qobject_cast<frmDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            vidjeno << dlg->windowTitle();
            for (int i = 0; i < 3; ++i)
                vidjeno << dlg->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->text();
            // The dialog is left without copying anything. The call goes through QDialog, so it is
            // the plain reject() of the base class declaration that is named here.
            static_cast<QDialog*>(dlg)->reject();
        });
        w->cmdKopirajNalog->click();
        // The dialog offers the current order 7 and its date, while the new number is six blanks
        // for the user to fill in.
        QCOMPARE(vidjeno, (QStringList{"Kopiranje Naloga", "7", "      ", "05.03.2024"}));
    }

    void payrollAndInvoiceCommands()
    {
        QStringList pozvano;
        // The registered functions note their own name and do nothing else. They refer to the
        // local list, so they are unregistered before the test returns; ime points to a string
        // literal, which lives long enough.
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK", "modFinansijsko.UveziNalogPlata"})
            app::registrujFormu(QLatin1String(ime), [&pozvano, ime](const QVariantList&, bool) {
                pozvano << QLatin1String(ime);
                return app::Ishod::ok();
            });
        // The ledger view: the payroll import does nothing at all.
        frmFin* w = otvori(QString(), QStringLiteral("Promet"));
        f->messages.clear();
        // In the general ledger the command ends without calling the import and without a message.
        // In the view of automatic orders a user without the right is told why nothing happens.
        w->cmdUvozPlata_Click();
        QVERIFY(pozvano.isEmpty());
        QVERIFY(f->messages.shown().isEmpty());
        delete w;
        // Automatic orders without the add right.
        w = otvori(QString(), QStringLiteral("tPromet"));
        w->cmdUvozPlata_Click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate pravo unosa automatskih naloga.")});
        QCOMPARE(f->messages.titles().last(), QStringLiteral("Uvoz naloga plata"));
        QVERIFY(pozvano.isEmpty());
        delete w;

        // "Račun": type 25 is an output invoice, anything else an input one.
        QVERIFY(nalog("Nalog", "1", 25, {}));
        QVERIFY(nalog("Nalog", "2", 30, {}));
        w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        // The kind that counts as an output invoice is taken from a setting. It is 25 here, so
        // order 1 leads to the output form and order 2, of kind 30, to the input form.
        QCOMPARE(w->VrstaNaloga25, QStringLiteral("25"));
        w->cmdUra_Click();
        w->Navigator->moveNext();
        w->cmdUra_Click();
        QCOMPARE(pozvano, (QStringList{"frmFin.UnosIRac_GK", "frmFin.UnosURac_GK"}));
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK", "modFinansijsko.UveziNalogPlata"})
            app::odjaviFormu(QLatin1String(ime));
    }

    void vatAccountsFromSettingsAndTariffs()
    {
        app::appState().NoviKontniPlan = true;
        QVERIFY(f->napravi({QStringLiteral("Tarife"), QStringLiteral("Objekat")}));
        // A key present with an empty value gets its default too.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QStringLiteral("PDV48"), QString());
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        // The two lists belong together by position. The first and third values are the supplier
        // and customer accounts set in init(); the others are the defaults the form wrote into the
        // settings when it opened.
        const QStringList kljucevi{"DobavljaciPdv", "PDV28", "KupciPdv", "PDV48",   "Pazari",
                                   "Porez7",        "PDV287", "Porez15", "PDV2815", "PDV2823"};
        const QStringList vrednosti{"4330", "2700", "2020", "4700", "24309", "4710", "2710", "4715", "2715", "2721"};
        for (int i = 0; i < kljucevi.size(); ++i)
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), kljucevi[i]),
                     vrednosti[i]);
        // The two kinds of orders are different: the form uses 30 and 25 as defaults, and the
        // section with the accounts of the new chart gets no entry for them.
        for (const char* k : {"VrstaNaloga30", "VrstaNaloga25"})
            QVERIFY(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QLatin1String(k)).isEmpty());
        QCOMPARE(w->VrstaNaloga30, QStringLiteral("30"));
        QCOMPARE(w->VrstaNaloga25, QStringLiteral("25"));
        const auto k = w->property("KontaPdv").value<ledger::KontaPdvNaloga>();
        QCOMPARE(k.KontoPDV28, QStringLiteral("2700"));
        QCOMPARE(k.KontoKupciPdv, QStringLiteral("2020"));
        QVERIFY(k.KontoR_MP_OS.isEmpty() && k.KontoR_MP_NS.isEmpty() && k.KontoR_MP_SS.isEmpty());

        // One set of tariffs and the four accounts expected from it. An empty text means that the
        // account ends up empty, not that it goes unchecked.
        struct Slucaj
        {
            const char* ime;
            QList<QStringList> tarife;   // Tarifa, ZbirnaStopa, KontoR_Prenet, KontoR_MP
            QString pdv28, pdv287, pdv2815, mpOs;
        };
        // The rate picks the group: 21 sets the general input account, 7 and 15 the other two, and
        // 12 belongs to none. Without a matching tariff the default stays, for instance 2700. With
        // two tariffs of 21 the later code wins: B comes after A, so 2702 stands although B was
        // inserted first. A matching tariff without an input account empties the default.
        const QList<Slucaj> slucajevi{
            {"three groups",
             {{"T1", "21", "2701", "2801"}, {"T2", "7", "2711", "2811"}, {"T3", "15", "2716", "2816"}},
             "2701", "2711", "2716", "2801"},
            {"two general, last by code", {{"B", "21", "2702", "2802"}, {"A", "21", "2701", "2801"}},
             "2702", "2710", "2715", "2802"},
            {"PS and 12 % pass", {{"PS", "21", "9999", "9999"}, {"T4", "12", "9998", "9998"}},
             "2700", "2710", "2715", ""},
            {"empty input account", {{"T1", "21", "", "2801"}}, "", "2710", "2715", "2801"},
        };
        for (const Slucaj& c : slucajevi) {
            QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Tarife")));
            for (const QStringList& t : c.tarife)
                QVERIFY(f->con().execute(
                    QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni, "
                                   "KontoR_Prenet, KontoR_MP) VALUES (?, 'x', ?, 0, 0, ?, ?)"),
                    {t[0], QVariant::fromValue(Money::fromInt(t[1].toInt())),
                     t[2].isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t[2]), t[3]}));
            // Starts each case from empty accounts. Otherwise values from the tariffs of the case
            // before could remain and pass for defaults.
            w->KontaPdv = ledger::KontaPdvNaloga{};
            w->UcitajKontaPdv();
            const auto v = w->property("KontaPdv").value<ledger::KontaPdvNaloga>();
            QVERIFY2(v.KontoPDV28 == c.pdv28, c.ime);
            QVERIFY2(v.KontoPDV287 == c.pdv287, c.ime);
            QVERIFY2(v.KontoPDV2815 == c.pdv2815, c.ime);
            QVERIFY2(v.KontoR_MP_OS == c.mpOs, c.ime);
        }
        // The override never reaches the settings.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QStringLiteral("PDV28")),
                 QStringLiteral("2700"));

        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Konto, Trosak) "
                                                "VALUES ('01', 'Prodavnica', '1320', '5010')")));
        // Both variables start with an x, so an empty result proves that the method cleared them.
        // It does so for an unknown object as well as for an empty code, and a caller does not get
        // the accounts of the object it asked for before.
        QString konto = QStringLiteral("x"), trosak = QStringLiteral("x");
        w->DajKontaObjekta(QStringLiteral("01"), konto, trosak);
        QCOMPARE(konto + u'/' + trosak, QStringLiteral("1320/5010"));
        w->DajKontaObjekta(QStringLiteral("99"), konto, trosak);
        QVERIFY(konto.isEmpty() && trosak.isEmpty());
        konto = trosak = QStringLiteral("x");
        w->DajKontaObjekta(QString(), konto, trosak);
        QVERIFY(konto.isEmpty() && trosak.isEmpty());
        app::appState().NoviKontniPlan = false;
    }

    void invoiceDispatchByOrderKind()
    {
        QStringList pozvano;
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK"})
            app::registrujFormu(QLatin1String(ime), [&pozvano, ime](const QVariantList&, bool) {
                pozvano << QLatin1String(ime);
                return app::Ishod::ok();
            });
        QVERIFY(nalog("Nalog", "1", 30, {{"10.00", ""}}));
        QVERIFY(nalog("Nalog", "2", 25, {{"10.00", ""}}));
        QVERIFY(nalog("Nalog", "3", 10, {{"10.00", ""}}));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"), QStringLiteral("1"));
        QVERIFY(w);
        // By kind: the button, then the keypad's "*".
        const QMap<int, QStringList> ocekivano{{30, {"frmFin.UnosURac_GK", "frmFin.UnosURac_GK"}},
                                               {25, {"frmFin.UnosIRac_GK", "frmFin.UnosIRac_GK"}},
                                               {10, {"frmFin.UnosURac_GK"}}};
        QCOMPARE(w->rs0->recordCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // Positions count from 1. After the move the lines of the new order are awaited, since
            // both commands should act on a settled current order.
            w->rs0->setAbsolutePosition(i + 1);
            const int vrsta = w->rs0->value(QStringLiteral("Vrsta")).toInt();
            QCoreApplication::processEvents();
            QTRY_VERIFY(w->rs1 && !w->rs1->isFetching());
            pozvano.clear();
            w->cmdUra_Click();
            bool progutaj = false;
            // The key code and the keypad modifier are combined into one number, as the grid
            // passes them. The key is swallowed for all three kinds, so no star gets into the cell
            // even where no form opens.
            w->grdStavke_KeyDown(int(Qt::Key_Asterisk) | int(Qt::KeypadModifier), 0, &progutaj);
            QVERIFY(progutaj);
            // Gives a call that is queued for later the time to arrive. For kind 10 this matters
            // the other way round: a call that should not come would be noticed.
            QTest::qWait(50);
            QCoreApplication::processEvents();
            QCOMPARE(pozvano, ocekivano.value(vrsta));
        }
        for (const char* ime : {"frmFin.UnosURac_GK", "frmFin.UnosIRac_GK"})
            app::odjaviFormu(QLatin1String(ime));
    }

    void optionsPanelSaves()
    {
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        // The box is set to the opposite of the present value, so the test proves a change
        // whatever the default is. Leaving the box has to pass the value on to the form and to its
        // Fin object.
        w->chkOpcije[0]->setChecked(!w->bRjPrikaz);
        w->chkOpcije_Validate(0);
        const bool rj = w->bRjPrikaz;
        QCOMPARE(w->Fin->bRjPrikaz, rj);
        w->txtOpcije[2]->setText(QStringLiteral("7"));
        QVERIFY(w->txtOpcije_Validate(2));
        QCOMPARE(ledger::opcijeIos().IosZatvaraKupci, qint16(7));
        // An empty text, a text with a letter and a decimal number are all refused: this option
        // takes whole numbers.
        for (const char* los : {"", "x7", "1.5"}) {
            w->txtOpcije[3]->setText(QLatin1String(los));
            QVERIFY(!w->txtOpcije_Validate(3));
        }
        // The blank after 26 is cut off before the value is saved. Kept, it would make the
        // comparison with the kind of an order fail.
        w->txtOpcije[5]->setText(QStringLiteral("26 "));
        QVERIFY(w->txtOpcije_Validate(5));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("VrstaNaloga25")),
                 QStringLiteral("26"));
        delete w;
        // What was saved is what the next window shows.
        w = otvori(QString(), QStringLiteral("Nalog"));
        QCOMPARE(w->bRjPrikaz, rj);
        QCOMPARE(w->chkOpcije[0]->isChecked(), rj);
        QCOMPARE(w->grdStavke->column(4)->isVisible(), rj);
    }

    void allLinesViewFollowsTheLine()
    {
        // The two orders have two lines each, so the view of all lines has four rows, with rows 3
        // and 4 from order 2. Order 2 does not balance, 30.00 against 20.00.
        QVERIFY(nalog("Nalog", "1", 10, {{"10.00", ""}, {"", "10.00"}}));
        QVERIFY(nalog("Nalog", "2", 10, {{"30.00", ""}, {"", "20.00"}}));
        app::prava().PravoSuperuser = true;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                              QStringLiteral("PrikazSvihStavkiNaloga"), QStringLiteral("DA"));
        frmFin* w = otvori(QString(), QStringLiteral("Nalog"));
        QVERIFY(w);
        w->tbsOpcije->setCurrentIndex(3);
        // This view has no headers, so rs0 is null here. Code that runs on this tab has to take
        // the order from the current line in rs1.
        QVERIFY(!w->rs0);
        QTRY_VERIFY(!w->rs1->isFetching());
        QCOMPARE(w->rs1->recordCount(), 4);
        QVERIFY(!w->tbsOpcije->isEnabled());
        QVERIFY(!w->Navigator->allowAdd() && !w->Navigator->allowMove() && !w->Navigator->allowPrint());
        QVERIFY(w->grdStavke->column(0)->isVisible());
        QVERIFY(!w->grdStavke->column(5)->isVisible());
        // Row 3 is the first line of order 2, and the current order follows from it. The footer
        // shows the totals of that order, 30,00 in red, and not the 40,00 of all lines together.
        w->rs1->setAbsolutePosition(3);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("2"));
        QCOMPARE(w->grdStavke->column(10)->footerText(), QStringLiteral("30,00"));
        QCOMPARE(w->grdStavke->column(10)->footerBackColor(), kCrvena);
        // Going back to the first line brings the totals of order 1, so the footer is worked out
        // anew with each change of order.
        w->rs1->moveFirst();
        QCOMPARE(w->grdStavke->column(10)->footerText(), QStringLiteral("10,00"));
    }
};

VRK_TEST_MAIN(TstFrmFin)
#include "tst_frmfin.moc"
