// The lines of an invoice posted by another workstation while they were
// open, headless on both databases, driven by keys and mouse: where the
// lock of posted invoices closes them, a change, an addition and a deletion
// are refused with the reason, nothing of the invoice changes and the window
// shows the posted lines again, closed; where the lock lets them change, the
// change is written and the window says that the postings now differ.
// One discount for all lines and the lines of a customer order are written
// under the same rule, with the fiscal lock beside it.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

// Exempts the named test from the check of the books made after a test. The first string is the
// name of a test function below, so the two have to be renamed together, and the second describes
// F1, the invoice which that test leaves changed.
VRK_KNJIGA_SE_NE_SLAZE("postedAgainTheChangeIsToldAgain", "Račun F1 (vrsta 222, protokol 1)",
                       "the invoice ends changed after its second posting, on purpose (the change is what the window "
                       "tells)");
using invoicing::frmFaktura;

namespace {

// The message boxes of a user who, while typing into an input box, lets
// another workstation work: the hook runs when the box is answered.
class UnosSaPrekidom : public test::ScriptedMessageService
{
public:
    // Work to be done by the other workstation in the middle of an input box; empty means no
    // interruption.
    std::function<void()> prekid;
    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        // The hook is emptied before it runs, so it works once, even if it should itself lead to
        // another input box. The scripted answer is returned after it, which puts the other
        // workstation's change between the question and the use of the answer.
        if (prekid)
            std::exchange(prekid, {})();
        return test::ScriptedMessageService::inputText(prompt, title, value);
    }
};

} // namespace

// Each test opens F1 in a visible form, lets a second workstation post or fiscalise it by direct
// SQL, then changes lines by keys and mouse. The result is compared in the messages, in the stored
// lines and in the grid. The rules differ by option, right and ledger state, which the data
// functions set out as rows.
class TstFrmFakturaKnjizeneStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    QPointer<frmFaktura> forma;

    // Looked up anew for each key, since a key may open a cell editor or move the focus. With no
    // focused widget the key goes to the active window.
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    static void obradi()
    {
        // Several rounds, because handling one event may queue further ones, such as work put off
        // until the grid has finished with the key.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void kucajTipke(const QString& tekst)
    {
        // One character at a time, with events handled between them: the first character opens the
        // cell editor and the following ones must go to that editor, not to the grid.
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
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        // The cell is scrolled into view first, as a click outside the viewport would miss it. A
        // cell that does not exist has no valid rectangle and gives false instead of a click
        // somewhere else.
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        obradi();
        return true;
    }
    static bool klikniNavigator(frmFaktura* forma, const char* dugme)
    {
        auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme));
        // A user could not press a hidden or disabled button, so that counts as a failed step and
        // the caller's QVERIFY reports it.
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        obradi();
        return true;
    }
    QString kolicina(int sifra)
    {
        // Reads the stored quantity, not the one in the grid, and writes it with two decimals so
        // that both databases compare as the same text.
        return MojModul::NzIznos(
                   f->con().scalar(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1 AND Sifra = ?"), {sifra}))
            .toString(2);
    }
    static void ponistiOpcije()
    {
        // The options are global to the process, so they are cleared before each test and again
        // after it.
        app::Opcije& o = app::opcije();
        o.OpcijaDelmir = o.OpcijaPelva = o.Zabrana = o.RabatIznos = false;
    }
    // Opens the delivery note form on F1 and makes it the active window, without which the keys
    // would have no focus to go to. Returns false when the form, its list or the activation does
    // not come in time.
    bool otvoriFormu()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {222});
        forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma || !QTest::qWaitFor([this] { return forma->bUcitano; }, 5000))
            return false;
        forma->show();
        forma->activateWindow();
        if (!QTest::qWaitForWindowActive(forma))
            return false;
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        return true;
    }
    // The other workstation, on its own connection: posts F1 (into the
    // general ledger too) or fiscalises it.
    bool drugaStanica(const QString& stanje)
    {
        if (stanje == QLatin1String("fiskalizovan"))
            return f->izvrsi({QStringLiteral("UPDATE Racun0 SET Jikr = 'JIKR-1' WHERE Broj = 1")});
        QStringList sql{QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 1")};
        // The ledger entries belong to the invoice by protocol 77, the number written in its head.
        // They balance at 12 on each side, the sum of the two lines, 10 and 2.
        if (stanje == QLatin1String("u glavnoj knjizi"))
            sql << QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) VALUES "
                                  "('N9', 1, '2020', '2024-03-01', 12, 0, 77)")
                << QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) VALUES "
                                  "('N9', 2, '6120', '2024-03-01', 0, 12, 77)");
        return stanje == QLatin1String("otvoren") || f->izvrsi(sql);
    }
    // "&Račun" > entry, by the mouse.
    void izMenija(int stavka)
    {
        // The QVERIFY here ends this helper alone and not the test that called it, so callers go
        // on to check what the menu entry did.
        QTest::mouseClick(forma->meni, Qt::LeftButton, {}, forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QVERIFY(QTest::qWaitFor([this] { return forma->mnuRacun->isVisible(); }, 2000));
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                          forma->mnuRacun->actionGeometry(forma->mnuRac[size_t(stavka)]).center());
        QTest::qWait(20);
        obradi();
    }
    // RedBroj, Sifra, Kolicina and Rabat of F1's lines.
    QStringList stavkeRacuna()
    {
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Rabat FROM Racun WHERE Broj = 1 ORDER BY "
                                               "RedBroj")))
            return {f->con().lastErrorText()};
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toDouble());
        return out;
    }
    static QString zbir(frmFaktura* forma, int kolona) { return forma->grdStavke->column(kolona)->footerText(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // F1 has two lines, 2 x 5 = 10 for item 10 and 1 x 2 = 2 for item 12, so 12.00 net and
        // 14.52 with 21 % VAT. Item 11 is in stock but not on the invoice, which leaves it for the
        // tests that add a line. P1 is the one tariff and the one all items use.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (222, 'Otpremnica', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("DELETE FROM Tarife"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P1', "
                           "'Opsta', 21, 21, 0)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Pakovanje = 0"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 10, 5, 30, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 11, 4, 30, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 12, 2, 30, 0)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                           "Diskont) VALUES (1, 'F1', 222, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, Tarifa, Stopa) "
                           "VALUES (1, 1, 10, 2, 5, 0, 1, 10, 'P1', 21)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, Tarifa, Stopa) "
                           "VALUES (1, 2, 12, 1, 2, 0, 1, 2, 'P1', 21)"),
        }));
        app::prava() = app::PravaKorisnika{};
        // The form is opened as a superuser; tests that need the lock take this right away
        // afterwards.
        app::prava().PravoSuperuser = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::prekidaci().KreditKontrola = 0;
        ponistiOpcije();
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        if (forma) {
            forma->setAttribute(Qt::WA_DeleteOnClose, false);
            // A test may stop with a cell being edited or the lines open. The edit is dropped and
            // the form put back to browsing first, so that close does not stop at a half-finished
            // line or a question.
            forma->grdStavke->cancelEdit();
            forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
            forma->close();
            delete forma;
        }
        app::prava() = app::PravaKorisnika{};
        app::konfiguracija().PodrazumevaniObjekat.clear();
        ponistiOpcije();
        f.reset();
    }

    void linesOfAnInvoicePostedMeanwhile_data()
    {
        QTest::addColumn<QString>("akcija");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("delmir");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("uGlavnoj");
        QTest::addColumn<bool>("odbijeno");
        // Each of the three actions runs once with the lock and once without it, on an invoice
        // that is in the general ledger.
        for (const char* a : {"izmena", "dodavanje", "brisanje"}) {
            QTest::addRow("%s, Zabrana, u glavnoj knjizi", a) << QString::fromLatin1(a) << true << false << false << true << true;
            QTest::addRow("%s, bez Zabrane", a) << QString::fromLatin1(a) << false << false << false << true << false;
        }
        // These rows part the conditions. The Delmir option refuses with neither Zabrana nor
        // ledger entries; Zabrana refuses neither an invoice that is missing from the ledger nor a
        // superuser.
        QTest::newRow("izmena, Delmir") << QStringLiteral("izmena") << false << true << false << false << true;
        QTest::newRow("izmena, Zabrana, nije u glavnoj knjizi")
            << QStringLiteral("izmena") << true << false << false << false << false;
        QTest::newRow("izmena, Zabrana, superuser") << QStringLiteral("izmena") << true << false << true << true << false;
    }

    void linesOfAnInvoicePostedMeanwhile()
    {
        QFETCH(QString, akcija);
        QFETCH(bool, zabrana);
        QFETCH(bool, delmir);
        QFETCH(bool, superuser);
        QFETCH(bool, uGlavnoj);
        QFETCH(bool, odbijeno);

        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {222});
        forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY(forma);
        QVERIFY(QTest::qWaitFor([this] { return forma->bUcitano; }, 5000));
        forma->show();
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        // The lines opened while the invoice is not posted: open to the user.
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(g->allowAddNew() && g->allowUpdate() && g->allowDelete());
        QCOMPARE(g->rowCount(), 2);

        // Another workstation posts it meanwhile, on its own connection.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 1")}));
        if (uGlavnoj)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, "
                                              "Protokol) VALUES ('N9', 1, '2020', '2024-03-01', 12, 0, 77)"),
                               QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, "
                                              "Protokol) VALUES ('N9', 2, '6120', '2024-03-01', 0, 12, 77)")}));
        // Set after the lines were opened, because with them in force earlier the state at opening
        // could already decide the outcome.
        app::opcije().Zabrana = zabrana;
        app::opcije().OpcijaDelmir = delmir;
        app::prava().PravoSuperuser = superuser;
        f->messages.clear();

        if (akcija == QLatin1String("izmena")) {
            // Column 3 is the quantity. Return closes the cell and Down leaves the row, which is
            // the moment the changed line is written.
            QVERIFY(klikCelije(g, 0, 3));
            kucajTipke(QStringLiteral("3"));
            tipka(Qt::Key_Return);
            tipka(Qt::Key_Down);
        } else if (akcija == QLatin1String("dodavanje")) {
            // The row index equal to rowCount is the empty row for a new line. The item is typed
            // as A11 and the next value typed is its quantity, 4.
            QVERIFY(klikCelije(g, g->rowCount(), 0));
            kucajTipke(QStringLiteral("A11"));
            tipka(Qt::Key_Return);
            kucajTipke(QStringLiteral("4"));
            tipka(Qt::Key_Return);
            tipka(Qt::Key_Down);
        } else {
            // Deletes the second line, item 12, and so leaves one line where deletion is allowed.
            QVERIFY(klikCelije(g, 1, 2));
            tipka(Qt::Key_Delete);
        }
        QTest::qWait(20);
        obradi();

        const QStringList tekstovi = f->messages.texts();
        const QString tekst = tekstovi.join(QStringLiteral(" / "));
        const QString linije = f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1"));
        if (odbijeno) {
            QVERIFY2(tekstovi.contains(db::StavkeKnjizenog::zakljucano(QStringLiteral("Račun"), QStringLiteral("F1"))),
                     qPrintable(tekst));
            // Nothing of the posted invoice changed ...
            QCOMPARE(linije, QStringLiteral("2"));
            QCOMPARE(kolicina(10), QStringLiteral("2.00"));
            QCOMPARE(kolicina(12), QStringLiteral("1.00"));
            // ... and the window shows its posted lines, closed.
            QCOMPARE(g->rowCount(), 2);
            // The grid is read as well as the table: the typed 3 must be gone from the window, not
            // just kept out of the database.
            QCOMPARE(MojModul::NzIznos(g->viewModel()->index(0, 3).data(Qt::EditRole)).toString(2), QStringLiteral("2.00"));
            QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
            QVERIFY(forma->lblKnjizeno->isVisible());
            QVERIFY(!tekst.contains(QStringLiteral("razlikuju")));
        } else {
            // The notice has to name the invoice, say that the postings differ and point to the
            // "Knjiži" command.
            QVERIFY2(tekst.contains(QStringLiteral("Račun F1 je proknjižen")) && tekst.contains(QStringLiteral("razlikuju"))
                         && tekst.contains(QStringLiteral("\"Knjiži\"")),
                     qPrintable(tekst));
            if (akcija == QLatin1String("izmena"))
                QCOMPARE(kolicina(10), QStringLiteral("3.00"));
            else if (akcija == QLatin1String("dodavanje"))
                QCOMPARE(linije, QStringLiteral("3"));
            else
                QCOMPARE(linije, QStringLiteral("1"));
            // Said once, however many lines change after it.
            QCOMPARE(int(std::count_if(tekstovi.cbegin(), tekstovi.cend(),
                                       [](const QString& t) { return t.contains(QStringLiteral("razlikuju")); })),
                     1);
        }
        // The posting itself is as the other workstation left it.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")), QStringLiteral("1"));
    }

    // The invoice posted in this window ("Knjiži" > "Knjiži" by mouse), a
    // line changed by keys: the box and the status say its postings now
    // differ; posted again, the status says what the posting did, and the
    // next change of a line is told again, box and status.
    void postedAgainTheChangeIsToldAgain()
    {
        test::StatusPanelZaTest panel;
        app::statusPanel() = &panel;
        // Takes the panel out of use when the test ends, also when a check ends it early. Declared
        // after the panel, the guard runs before the panel is destroyed, so the global pointer
        // never refers to a dead object.
        const auto vrati = qScopeGuard([] { app::statusPanel() = nullptr; });
        QVERIFY(otvoriFormu());
        DataGrid* g = forma->grdStavke;
        const QString razlika = QStringLiteral("Račun F1 je proknjižen, a njegove stavke su sada izmenjene");
        // Counts the notices since the start of the test. The messages are not cleared in between,
        // so the expected number is 1 after the first change and 2 after the second.
        const auto javljeno = [&] {
            int n = 0;
            for (const QString& t : f->messages.texts())
                n += t.startsWith(razlika) ? 1 : 0;
            return n;
        };
        // Posts the invoice by mouse and waits for both the reloaded list and the status text. It
        // has to start from browsing mode, which promeni restores at its end.
        const auto knjizi = [&] {
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QVERIFY(forma->cmdUpis->isVisible() && forma->cmdUpis->isEnabled());
            f->messages.answer(MsgYes);
            // The history is emptied before the click; otherwise the text left by the first
            // posting would satisfy the wait of the second one at once.
            panel.istorija.clear();
            QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
            QVERIFY2(QTest::qWaitFor([&] { return forma->bUcitano && panel.istorija.contains(
                                                   QStringLiteral("Proknjiženo u robno knjigovodstvo")); }, 5000),
                     qPrintable(panel.istorija.join(u'|') + u'#' + f->messages.texts().join(u'|')));
            obradi();
            QCOMPARE(f->jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")), QStringLiteral("1"));
            // After posting the status must no longer begin with the notice about changed lines,
            // since the postings match the lines again.
            QVERIFY2(!panel.tekst.startsWith(razlika), qPrintable(panel.tekst));
        };
        // Opens the lines, types a new quantity for item 10, leaves the row so that it is written,
        // then closes the lines again. The argument has to be a whole number, because ".00" is
        // added to it for the comparison.
        const auto promeni = [&](const QString& nova) {
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QVERIFY(klikCelije(g, 0, 3));
            kucajTipke(nova);
            tipka(Qt::Key_Return);
            tipka(Qt::Key_Down);
            QTest::qWait(20);
            obradi();
            QCOMPARE(kolicina(10), nova + QStringLiteral(".00"));
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        };

        knjizi();
        // A QVERIFY inside a lambda returns from the lambda alone, so the test has to ask after
        // each call whether it already failed.
        if (QTest::currentTestFailed())
            return;
        promeni(QStringLiteral("3"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(panel.tekst.startsWith(razlika), qPrintable(panel.tekst));
        QCOMPARE(javljeno(), 1);

        knjizi();
        if (QTest::currentTestFailed())
            return;
        // A different quantity from the 3 of the first round, so that the line really changes. The
        // second posting has to make the form ready to tell again; without that the count would
        // stay at 1.
        promeni(QStringLiteral("4"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(panel.tekst.startsWith(razlika), qPrintable(panel.tekst));
        QCOMPARE(javljeno(), 2);
    }

    // The grid's lines of an invoice fiscalised by another workstation
    // while they were open: a change of what the registration holds is
    // refused by the same rule, the lines shown again under the fiscal lock.
    void gridLinesOfAnInvoiceFiscalisedMeanwhile()
    {
        QVERIFY(otvoriFormu());
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew() && g->allowUpdate());
        // Sets Jikr alone; the invoice stays unposted, so the refusal can come from the fiscal
        // lock and not from the rule on posted invoices.
        QVERIFY(drugaStanica(QStringLiteral("fiskalizovan")));
        f->messages.clear();
        QVERIFY(klikCelije(g, 0, 3));
        kucajTipke(QStringLiteral("3"));
        tipka(Qt::Key_Return);
        tipka(Qt::Key_Down);
        QTest::qWait(20);
        obradi();
        QVERIFY2(f->messages.texts().contains(frmFaktura::tekstFiskalizovanih(QStringLiteral("F1"))),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(kolicina(10), QStringLiteral("2.00"));
        QCOMPARE(MojModul::NzIznos(g->viewModel()->index(0, 3).data(Qt::EditRole)).toString(2), QStringLiteral("2.00"));
        QVERIFY(!g->allowAddNew() && !g->allowDelete());
        // The fiscal lock is checked on the quantity column and not through allowUpdate, while
        // additions and deletions are closed for the whole grid.
        QVERIFY(g->column(3)->isLocked());
    }

    // One discount for all lines ("Račun" > "Upis rabata") to an invoice
    // that another workstation posted or fiscalised after this one showed
    // it, or while the discount was being typed: refused with nothing
    // written where its lines are locked, written with the notice where
    // a posted invoice may change, and the totals shown again.
    void discountForAllLinesUnderTheLinesRule_data()
    {
        // dokUnosi says when the other workstation acts: false before the menu entry is chosen,
        // true while the discount is being typed. The outcome is one of "zakljucan",
        // "fiskalizovan", "razlika" (written with the notice) and "upisan" (written without it).
        QTest::addColumn<QString>("stanje");
        QTest::addColumn<bool>("dokUnosi");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<QString>("ishod");
        QTest::newRow("u glavnoj knjizi, Zabrana") << QStringLiteral("u glavnoj knjizi") << false << true << QStringLiteral("zakljucan");
        QTest::newRow("u glavnoj knjizi dok se kuca rabat")
            << QStringLiteral("u glavnoj knjizi") << true << true << QStringLiteral("zakljucan");
        QTest::newRow("fiskalizovan") << QStringLiteral("fiskalizovan") << false << false << QStringLiteral("fiskalizovan");
        QTest::newRow("fiskalizovan dok se kuca rabat")
            << QStringLiteral("fiskalizovan") << true << false << QStringLiteral("fiskalizovan");
        QTest::newRow("proknjizen, bez Zabrane") << QStringLiteral("u glavnoj knjizi") << true << false << QStringLiteral("razlika");
        // The control row: the lock is on but nobody posted the invoice, so the discount is
        // written and no notice appears.
        QTest::newRow("otvoren") << QStringLiteral("otvoren") << false << true << QStringLiteral("upisan");
    }
    void discountForAllLinesUnderTheLinesRule()
    {
        QFETCH(QString, stanje);
        QFETCH(bool, dokUnosi);
        QFETCH(bool, zabrana);
        QFETCH(QString, ishod);
        // In this test the answers are scripted on this object and the messages read from it, not
        // from the fixture's own service. It exists before the form opens.
        UnosSaPrekidom poruke;
        QVERIFY(otvoriFormu());
        // Shown while open, then the user is no superuser, under the option.
        app::prava().PravoSuperuser = false;
        app::opcije().Zabrana = zabrana;
        // The total in the footer is kept as shown, to compare after a refusal and to prove the
        // starting 14,52 after a write.
        const QString svegaPre = zbir(forma, 11);
        const QStringList pre = stavkeRacuna();
        QCOMPARE(pre, (QStringList{QStringLiteral("1 10 2 0"), QStringLiteral("2 12 1 0")}));
        // Stays false when the hook did not run or its SQL failed, so the check after the menu
        // entry proves that the interruption really took place.
        bool drugaRadila = false;
        if (dokUnosi)
            poruke.prekid = [&] { drugaRadila = drugaStanica(stanje); };
        else
            QVERIFY(drugaStanica(stanje));
        poruke.answerText(QStringLiteral("10"));
        izMenija(13);
        QVERIFY(drugaRadila || !dokUnosi);

        const QStringList tekstovi = poruke.texts();
        const QString tekst = tekstovi.join(QStringLiteral(" / "));
        const bool pitan = tekstovi.contains(QStringLiteral("Unesite procenat rabata koji važi za sve stavke"));
        if (ishod == QLatin1String("zakljucan") || ishod == QLatin1String("fiskalizovan")) {
            const QString razlog = ishod == QLatin1String("zakljucan")
                                       ? db::StavkeKnjizenog::zakljucano(QStringLiteral("Račun"), QStringLiteral("F1"))
                                       : frmFaktura::tekstFiskalizovanih(QStringLiteral("F1"));
            QVERIFY2(tekstovi.contains(razlog), qPrintable(tekst));
            // Known before the question is asked it is not asked.
            QCOMPARE(pitan, dokUnosi);
            QCOMPARE(stavkeRacuna(), pre);
            QCOMPARE(zbir(forma, 11), svegaPre);
            QVERIFY(!tekst.contains(QStringLiteral("razlikuju")));
        } else {
            QVERIFY(pitan);
            // The discount of 10 goes to both lines and nothing else in them changes. The footer
            // then shows the discount itself, 10 % of 12,00 or 1,20.
            QCOMPARE(stavkeRacuna(), (QStringList{QStringLiteral("1 10 2 10"), QStringLiteral("2 12 1 10")}));
            // 12,00 less 10 % is 10,80, with 21 % VAT 13,07 (was 14,52).
            QCOMPARE(svegaPre, QStringLiteral("14,52"));
            QCOMPARE(zbir(forma, 4), QStringLiteral("1,20"));
            QCOMPARE(zbir(forma, 11), QStringLiteral("13,07"));
            // The form's own recordset of lines must hold the new discount too, which shows that
            // it was read again after the write.
            QCOMPARE(forma->Rs1->value(QStringLiteral("Rabat")).toDouble(), 10.0);
            QCOMPARE(tekst.contains(QStringLiteral("Račun F1 je proknjižen")) && tekst.contains(QStringLiteral("razlikuju")),
                     ishod == QLatin1String("razlika"));
            // The posted label appears when the invoice was posted meanwhile and stays hidden for
            // the open one, so the head is shown afresh as well.
            QCOMPARE(forma->lblKnjizeno->isVisible(), ishod == QLatin1String("razlika"));
        }
    }

    // The lines of a customer order reach an invoice that another
    // workstation posted or fiscalised while the order was open: refused
    // where the lock closes its lines, nothing written; written with the
    // notice where a posted invoice may change.
    void orderLinesOfAnInvoicePostedMeanwhile_data()
    {
        QTest::addColumn<QString>("stanje");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<QString>("ishod");
        QTest::newRow("u glavnoj knjizi, Zabrana") << QStringLiteral("u glavnoj knjizi") << true << QStringLiteral("zakljucan");
        QTest::newRow("fiskalizovan") << QStringLiteral("fiskalizovan") << false << QStringLiteral("fiskalizovan");
        QTest::newRow("proknjizen, bez Zabrane") << QStringLiteral("u glavnoj knjizi") << false << QStringLiteral("razlika");
        QTest::newRow("otvoren") << QStringLiteral("otvoren") << true << QStringLiteral("upisan");
    }
    void orderLinesOfAnInvoicePostedMeanwhile()
    {
        QFETCH(QString, stanje);
        QFETCH(bool, zabrana);
        QFETCH(QString, ishod);
        // The rates' table is made on first use.
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 3, 1), QTime()));
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Racun0 SET Porudzba = 'P-1' WHERE Broj = 1"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (1, 'P-1', '0001')"),
            QStringLiteral("DELETE FROM TarifeStope"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, '2018-01-01', NULL)"),
        }));
        // The order dialog as a stand-in: while it is open the other
        // workstation works; it hands over 3 of item 10 and 1 of item 11.
        int pozvan = 0;
        app::registrujFormu(QStringLiteral("frmPrenosPon.Prikaz"), [&](const QVariantList& a, bool) {
            ++pozvan;
            // The other workstation acts at this point, after the form decided to open the order
            // and before it receives any line. A failed SQL is returned as an error, so the
            // transfer does not go on with the invoice in the wrong state.
            if (!drugaStanica(stanje))
                return app::Ishod::greska(1, QStringLiteral("druga stanica"));
            // The fifth argument carries the caller's recordset as a QObject. The dialog's
            // contract is to open it with the chosen lines and to set bModalResult on it as the
            // sign of acceptance.
            auto* rs = qobject_cast<ado::Recordset*>(a.value(4).value<QObject*>());
            if (!rs || !rs->open(QStringLiteral("SELECT 10 AS Sifra, 3 AS Kolicina, 5 AS Cena, 0 AS Rabat UNION ALL "
                                                "SELECT 11, 1, 4, 0"),
                                 f->con(), ado::CursorType::Static, ado::LockType::ReadOnly))
                return app::Ishod::greska(1, QStringLiteral("prenos"));
            rs->setProperty("bModalResult", true);
            return app::Ishod::ok();
        });
        QVERIFY(otvoriFormu());
        // Set by hand on the opened form, so that "Stavke" offers the lines of order P-1, which
        // the head names in Porudzba.
        forma->bPorudzba = true;
        app::prava().PravoSuperuser = false;
        app::opcije().Zabrana = zabrana;
        f->messages.clear();
        // "Stavke", and "Porudžbe" in the question: the order's lines.
        f->messages.answer(MsgYes);
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QTest::qWait(20);
        obradi();
        // The handler refers to local variables of this function, so it is taken out of the
        // registry as soon as the transfer is over and before the results are checked.
        app::odjaviFormu(QStringLiteral("frmPrenosPon.Prikaz"));
        // The dialog opens once in all four rows, also in those that end in a refusal, because the
        // invoice changes while it is open.
        QCOMPARE(pozvan, 1);

        const QStringList tekstovi = f->messages.texts();
        const QString tekst = tekstovi.join(QStringLiteral(" / "));
        if (ishod == QLatin1String("zakljucan") || ishod == QLatin1String("fiskalizovan")) {
            const QString razlog = ishod == QLatin1String("zakljucan")
                                       ? db::StavkeKnjizenog::zakljucano(QStringLiteral("Račun"), QStringLiteral("F1"))
                                       : frmFaktura::tekstFiskalizovanih(QStringLiteral("F1"));
            QVERIFY2(tekstovi.contains(razlog), qPrintable(tekst));
            QCOMPARE(stavkeRacuna(), (QStringList{QStringLiteral("1 10 2 0"), QStringLiteral("2 12 1 0")}));
            // The reason of the lock is enough; the general message that the lines were not
            // transferred must not be added to it.
            QVERIFY(!tekst.contains(QStringLiteral("nisu prenete")));
            // The window shows the lines as stored, closed to additions.
            QCOMPARE(forma->grdStavke->rowCount(), 2);
            QVERIFY(!forma->grdStavke->allowAddNew());
        } else {
            QCOMPARE(stavkeRacuna(), (QStringList{QStringLiteral("1 10 5 0"), QStringLiteral("2 12 1 0"),
                                                  QStringLiteral("3 11 1 0")}));
            QCOMPARE(tekst.contains(QStringLiteral("Račun F1 je proknjižen")) && tekst.contains(QStringLiteral("razlikuju")),
                     ishod == QLatin1String("razlika"));
        }
    }
};

VRK_TEST_MAIN(TstFrmFakturaKnjizeneStavke)
#include "tst_frmfakturaknjizenestavke.moc"
