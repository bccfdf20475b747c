// The count editor's tools, posting, prints and hand-over driven by mouse
// clicks on its menus and buttons with scripted answers, on both
// databases: the list from the stock of the count's day, the question
// about unposted documents, the posting and the reload onto the posted
// count, the refusals, the report each menu item prints, and the import
// and till buttons with nothing installed.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"
#include "goods/tests/GridUnos.h"
#include "PopisForme.h"
#include "../../../core/tests/SettingsFixture.h"

#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "goods/count/frmPopis.h"
#include "goods/posting/clsRobno.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/dialogs/MsgBoxYu.h"
#include "ui/dialogs/MsgBoxYuService.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmPopis;

namespace tst_frmpopisalati_detail {

using test::naIzlazu;
using test::pusti;

// A back office that is there, noting what it was handed.
QStringList g_predato;
// The object is made by a factory, out of the test's reach, so both hand-overs write to the global
// g_predato. Entries stand in call order, such as "kasa 3 NivelMP" for the till or "terminal D-4
// 104" for the terminal, and the test compares the whole list.
class PrisutanBackOffice : public components::BackOffice
{
public:
    bool installed() const override { return true; }
    bool zaPOSDokument(int broj, const QString& vrsta) override
    {
        g_predato << QStringLiteral("kasa %1 %2").arg(broj).arg(vrsta);
        return true;
    }
    bool CitajSaUnitecha(const QString& dokument, int promena) override
    {
        g_predato << QStringLiteral("terminal %1 %2").arg(dokument).arg(promena);
        return true;
    }
};

} // namespace tst_frmpopisalati_detail

using namespace tst_frmpopisalati_detail;

// Runs its tests once per database dialect. init builds the settings and the database, a test
// writes its documents straight into the tables, opens the editor with otvori and queues answers
// before it clicks, then reads the tables and the recorded messages. cleanup takes down the
// windows, the shared application state and the fixtures, in that order.
class TstFrmPopisAlati : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> podesavanja;
    // Declared after podesavanja, so even without cleanup it would be destroyed first, the same
    // order cleanup uses.
    std::unique_ptr<test::PopisFixture> f;
    test::StatusPanelZaTest panel;
    // Turns null by itself when the editor is destroyed, which lets cleanup tell whether a window
    // is left to delete.
    QPointer<frmPopis> w;

    // Assigns and tests in one step: a null editor gives false, so QVERIFY(otvori(...)) ends the
    // test before w is used.
    bool otvori(int vrsta) { return (w = test::otvoriEditor(vrsta)); }
    void izMenija(QMenu* m, const QString& ime) { test::izMenija(w, m, ime); }
    // The click is delivered synchronously, so answers to the questions it raises must be queued
    // beforehand. A failed QVERIFY here marks the test failed but returns from this helper alone;
    // the calling test goes on with its next line.
    void klik(QPushButton* b)
    {
        QVERIFY(b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        pusti();
    }
    // Writes a ledger document with a single line for object 01, at price 12 and cost 8, so an
    // entry of 10 pieces is worth 120 and cost 80. The header goes in first and a failure there
    // skips the line. Stanje is not touched: the tests run AzurirajLager afterwards to bring the
    // stock up to the ledger.
    bool promet(int protokol, int promena, const QDate& dan, int sifra, double ulaz, double izlaz)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, ?, ?, ?, '01')"),
                                {protokol, promena, QStringLiteral("R-%1").arg(protokol), dan})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                                  "ProdCena, NabCena) VALUES (?, 1, '01', ?, ?, ?, 12, 12, 8)"),
                                   {protokol, sifra, ulaz, izlaz});
    }
    static QList<reports::frmIzvestaji*> izvestaji() { return test::izvestaji(); }
    static void zatvoriIzvestaje() { test::zatvoriIzvestaje(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        podesavanja = std::make_unique<test::SettingsFixture>();
        f = std::make_unique<test::PopisFixture>();
        // Preparation can fail because no PostgreSQL server is configured, which skips the case,
        // or for another reason, which fails it. The fixtures are released before either macro,
        // since both leave the function.
        if (!f->pripremiPopis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            podesavanja.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        frmPopis::registruj();
        // The application keeps a bare pointer to this member, so cleanup sets it back to null.
        app::statusPanel() = &panel;
        // Superuser is the starting point for the tests; the one about the locked count switches
        // it off for itself.
        app::prava().PravoSuperuser = true;
    }
    // Windows go first, while the database and settings they were opened on still exist. The
    // rights, switches, year and path are process-wide and would otherwise carry over into the
    // next test or dialect.
    void cleanup()
    {
        zatvoriIzvestaje();
        if (w) {
            // The window is deleted directly on the next line, so closing on the way down must not
            // schedule a second deletion.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
        app::prava() = app::PravaKorisnika{};
        app::prekidaci().Supermarket = false;
        app::appState().Godina.clear();
        app::opcije().VrkPopisPCPutanja.clear();
        app::statusPanel() = nullptr;
        f.reset();
        podesavanja.reset();
    }

    // The item-group box offers 0 (every group): one Enter in the
    // program's own input box takes it as it stands, and the count is made
    // from the stock of every group.
    void groupBoxTakesItsProposalByEnter()
    {
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), 5, 10, 0));
        {
            // Works the stock out from the ledger row just inserted. The inner scope ends the
            // posting object before the editor is opened.
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            r.setObjekat(QStringLiteral("01"));
            QVERIFY(r.AzurirajLager(0, true));
        }
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(124));
        // Passes the text question on to the real input box and leaves the other questions
        // scripted. The answers of this test are therefore queued on kutija and not on
        // f->messages.
        struct PravaKutija : test::ScriptedMessageService
        {
            QString ponudjeno;
            bool omoguceno = false;
            bool inputText(const QString& p, const QString& t, QString& v) override
            {
                // On entry v holds the proposed value; it is copied before the box can change it.
                ponudjeno = v;
                // Must be queued before the box opens, because the call below blocks in the box's
                // own event loop, and that loop is what runs this timer.
                QTimer::singleShot(0, [this] {
                    if (auto* b = qobject_cast<MsgBoxYu*>(QApplication::activeModalWidget())) {
                        omoguceno = b->button(0)->isEnabled();
                        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
                        // If Enter did not close the box, Escape does, so that a failure shows up
                        // in the checks below and does not leave the test waiting on a modal
                        // window.
                        if (b->isVisible())
                            QTest::keyClick(b->focusWidget(), Qt::Key_Escape);
                    }
                });
                return MsgBoxYuService().inputText(p, t, v);
            }
        } kutija;
        kutija.answer(MsgYes);
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_0"));
        QCOMPARE(kutija.ponudjeno, QStringLiteral("0"));
        // Also proves that the timer found the box: the flag stays false if no MsgBoxYu was the
        // active modal window.
        QVERIFY(kutija.omoguceno);
        QCOMPARE(w->Rs1()->recordCount(), 1);
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1"))), 10.0);
    }

    void listFromTheStockThenPostedAgainstItsDay()
    {
        // Item 5 gets 10 pieces on 1 June, loses 3 on the count's day, 10 June, and 2 more the day
        // after. The stock of the count's day is thus 7, while the current stock is 5.
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), 5, 10, 0));
        QVERIFY(promet(2, 225, QDate(2024, 6, 10), 5, 0, 3));
        QVERIFY(promet(3, 225, QDate(2024, 6, 11), 5, 0, 2));
        {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            r.setObjekat(QStringLiteral("01"));
            QVERIFY(r.AzurirajLager(0, true));
        }
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(124));
        // Yes goes to the question about making a new list, and the text "0" to the item group box
        // that follows it.
        f->messages.answer(MsgYes);
        f->messages.answerText(QStringLiteral("0"));
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_0"));
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Novi popis sa lager liste")));
        QCOMPARE(w->Rs1()->recordCount(), 1);
        // 10 - 3 = 7: the issue on the day of the count is taken in, the one of 11 June is not. At
        // price 12 that makes the 84 checked next.
        QCOMPARE(MojModul::NzBroj(f->skalar(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1"))), 7.0);
        QCOMPARE(MojModul::NzIznos(f->skalar(QStringLiteral("SELECT KIznos FROM Popis WHERE Broj = 1"))), Money::fromInt(84));
        // Enters the counted quantity directly in the table, one piece below the 7 expected, so
        // the posting has a shortage of 1 to book.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Popis SET Kolicina = 6 WHERE Broj = 1")));

        // An unposted till receipt of the day: the question, No posts nothing.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Datum, Objekat, Knjizeno) VALUES (1, ?, '01', 0)"),
                                 {QDate(2024, 6, 10)}));
        f->messages.clear();
        // The first answer confirms the posting, the second declines to go on despite the unposted
        // receipt. Both texts are recorded, which is why the warning is looked up at index 1.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        klik(w->cmdUpis);
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->messages.texts()[1],
                 QStringLiteral("Na objektu ima neproknjiženih dokumenata do datuma popisa (kasa: 1, fakture: 0). Razlike po "
                                "popisu neće biti tačne dok se ne proknjiže. Da li ipak knjižite popis?"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 124")), 0);

        // With the receipt marked as posted (-1) the warning no longer comes, and the second
        // answer in the queue goes to the question about prices.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Knjizeno = -1")));
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo); // the prices are not the latest
        klik(w->cmdUpis);
        QVERIFY2(f->messages.texts().last().startsWith(QStringLiteral("Završeno knjiženje popisa u robno.")),
                 qPrintable(f->messages.texts().join(u'|')));
        // The shortage of 1 is taken off the current stock, not off the stock of the count's day:
        // 5 - 1 = 4. Just the part before the first slash, the quantity, is compared.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5).section(u'/', 0, 0), QStringLiteral("4.0000"));
        // The editor stands on the posted count again.
        QCOMPARE(w->lBrojDokumenta, 1);
        QVERIFY(w->chkKnjizeno->isChecked());
        QCOMPARE(w->Rs1()->recordCount(), 1);
    }

    void refusalsAndMessages()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2024, 6, 10)));
        QVERIFY(otvori(104));
        // The header has no lines, and this menu item works on lines already entered, so it
        // answers with a message alone.
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_1"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Nemate unetih stavki popisa. Ova opcija je moguća samo ako je popis već unet")});
        f->messages.clear();
        // The bookkeeping year 2003 lies before the count's own date in 2024, so carrying the
        // count over is refused.
        app::appState().Godina = QStringLiteral("2003");
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_9"));
        QVERIFY(f->messages.texts().value(0).startsWith(QStringLiteral("Popis možete prepisivati samo ako ste u knjigovodstvu nove godine")));
        f->messages.clear();
        // No terminal program and no back office.
        klik(w->cmdUnitec);
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Supermarket - veza sa Kasom")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis")), 0);
    }

    // An empty list has no count to carry last year's stock into: the
    // menu item says what it needs instead of doing nothing.
    void lastYearsStockAsksForTheHeaderFirst()
    {
        // No header was inserted, so the editor opens on an empty list. The year set next is later
        // than the other documents' 2024, and the message is about the missing header, not the
        // year.
        QVERIFY(otvori(104));
        app::appState().Godina = QStringLiteral("2027");
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_9"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral(
                     "Popisna lista mora imati uneto zaglavlje tj. datum, objekat i broj dokumenta - popisa")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis")), 0);
    }

    void unpostedRetailLevellingStaysOffTheTill()
    {
        app::prekidaci().Supermarket = true;
        // Neither a posted flag nor a protocol is passed, unlike the levelling in the till test
        // further down, which gives -1 and 77. This one counts as unposted.
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 1, 103, QStringLiteral("02"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("NivelMP"), 1, {1, 5, 2}));
        QVERIFY(otvori(103));
        klik(w->cmdPOS);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nivelacija se mora proknjižiti pa tek onda slati na pos")});
    }

    void levellingWithoutTheLedgerIsRefusedWhole()
    {
        // No automatic posting is installed here, and the retail levelling
        // goes to the ledger: nothing of it is posted, not even its stock.
        QVERIFY(f->zaliha(QStringLiteral("02"), 5, 2));
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 1, 103, QStringLiteral("02"), QDate(2024, 6, 10)));
        test::PopisFixture::Linija l{1, 5, 2};
        // Two pieces go from price 3 to 4, so the line's value change is 2 x (4 - 3) = 2.
        l.kCena = QStringLiteral("3");
        l.cena = QStringLiteral("4");
        l.iznos = QStringLiteral("2");
        QVERIFY(f->linija(QStringLiteral("NivelMP"), 1, l));
        const QStringList pre = f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                           QStringLiteral("NivelMP0")});
        QVERIFY(otvori(103));
        f->messages.answer(MsgYes);
        klik(w->cmdUpis);
        // Message 0 is the question answered with Yes. value(1) gives an empty string if no second
        // message came, so the comparison fails cleanly and does not read past the list.
        QCOMPARE(f->messages.texts().value(1), app::Kontir::porukaNedostupno());
        QCOMPARE(f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                            QStringLiteral("NivelMP0")}),
                 pre);
        QVERIFY(!w->chkKnjizeno->isChecked());
        QCOMPARE(w->lBrojDokumenta, 1);
    }

    // A posted levelling deleted from the window by mouse takes its posting
    // back: the stock's value and price as before the levelling, nothing of
    // it left in the goods ledger or the trade book, and the lines' footers
    // show no document's totals.
    void postedLevellingDeletedFromTheWindow()
    {
        // Takes the financial ledger out of this kind of document, so the levelling can post to
        // the goods books alone. The retail levelling in the test above keeps that link and is
        // refused.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 0 WHERE Promena = 123")}));
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), 5, 10, 0));
        {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            r.setObjekat(QStringLiteral("01"));
            QVERIFY(r.AzurirajLager(0, true));
        }
        const QStringList knjige{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Artikli"), QStringLiteral("TrgKnjiga")};
        const QStringList pre = f->snimak(knjige);
        // Quantity, value at the selling price and value at cost: 10 pieces at 12 and at 8.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("10.0000/120.0000/80.0000"));
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        test::PopisFixture::Linija l{1, 5, 10};
        // The price goes from 12 to 13 on 10 pieces, a value change of 10. Posting therefore lifts
        // the stock value from 120 to 130 and leaves the cost of 80 as it was.
        l.kCena = QStringLiteral("12");
        l.cena = QStringLiteral("13");
        l.iznos = QStringLiteral("10");
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, l));
        QVERIFY(otvori(123));
        f->messages.answer(MsgYes);
        klik(w->cmdUpis);
        QVERIFY2(f->messages.texts().last().startsWith(QStringLiteral("Završeno knjiženje nivelacije")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("10.0000/130.0000/80.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 5")), QStringLiteral("13.0000"));
        // Shows that the footer really held the document's total before the deletion; without this
        // the "0,00" at the end would prove little.
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("10,00"));

        f->messages.clear();
        f->messages.answer(MsgYes);
        QToolButton* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton);
        pusti();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Da li želite da obrišete dokument sa svim stavkama?")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel0")), 0);
        // The whole contents of the five tables must match the state before the levelling, so a
        // leftover ledger row or a changed item price fails here too.
        QCOMPARE(f->snimak(knjige), pre);
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("0,00"));
        QCOMPARE(w->grdStavke->column(3)->footerText(), QStringLiteral("0"));
    }

    // "Knjiži" clicked while a levelling's line is still being typed (its
    // new price entered, the line not yet left) posts that line with the
    // rest: it is written first, so the stock takes its value change and
    // the window, reading the books again, still shows it.
    void lineBeingTypedIsPostedWithItsLevelling()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 0 WHERE Promena = 123")}));
        QVERIFY(promet(1, 107, QDate(2024, 6, 1), 5, 10, 0));
        // Item 7 gives the levelling a line that is already stored, so the typed line for item 5
        // is added to an existing document.
        QVERIFY(promet(2, 107, QDate(2024, 6, 1), 7, 4, 0));
        {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            r.setObjekat(QStringLiteral("01"));
            QVERIFY(r.AzurirajLager(0, true));
        }
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("10.0000/120.0000/80.0000"));
        // A first line written before: item 7 stays at 12,00.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        test::PopisFixture::Linija l{1, 7, 4};
        l.kCena = QStringLiteral("12");
        l.cena = QStringLiteral("12");
        l.iznos = QStringLiteral("0");
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, l));
        QVERIFY(otvori(123));
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        // Rows count from 0, so rowCount() is the position after the last stored line, where a new
        // line is begun.
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        // A letter typed in the first column brings up the item box; the "5" and Enter then go to
        // that box, and the grid moves on to column 3.
        QTest::keyClick(g->view(), Qt::Key_A);
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->txtArtikal, QStringLiteral("5"));
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        pusti();
        QCOMPARE(g->currentColumn(), 3);
        // Two steps right lead from column 3 to column 5, where the new price is typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        pusti();
        QCOMPARE(g->currentColumn(), 5);
        // The focused widget is looked up again for each digit, with events processed in between,
        // because the first key can open a cell editor that takes the focus.
        for (const QChar c : QStringLiteral("13")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            pusti();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
        // Guards the point of the test: the table still holds just the stored line, so the line
        // for item 5 exists in the window alone when posting starts.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 1);

        f->messages.clear();
        f->messages.answer(MsgYes);
        klik(w->cmdUpis);
        QVERIFY2(f->messages.texts().value(f->messages.texts().size() - 1).startsWith(QStringLiteral("Završeno knjiženje nivelacije")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Broj = 1 AND Sifra = 5")), 1);
        // The typed line is worth 10 x (13 - 12) = 10, which turns 120 into 130. Had the line been
        // left out, the value would still be 120.
        QCOMPARE(f->stanje(QStringLiteral("01"), 5), QStringLiteral("10.0000/130.0000/80.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 5")), QStringLiteral("13.0000"));
        QVERIFY(w->chkKnjizeno->isChecked());
        QCOMPARE(w->Rs1()->recordCount(), 2);
    }

    void postedDocumentsReachTheTillAndTheTerminalTheBackOffice()
    {
        // The list is global and the test runs once per dialect, so entries from the earlier run
        // must go.
        g_predato.clear();
        components::ComponentRegistry::registerFactory(components::BackOffice::ProgId,
                                                       [] { return std::make_unique<PrisutanBackOffice>(); });
        app::prekidaci().Supermarket = true;
        // The -1 marks the levelling as posted and 77 is its protocol number; without the mark the
        // till button refuses it.
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 3, 103, QStringLiteral("02"), QDate(2024, 6, 10), -1, 77));
        QVERIFY(f->linija(QStringLiteral("NivelMP"), 3, {1, 5, 2}));
        QVERIFY(otvori(103));
        klik(w->cmdPOS);
        QVERIFY(w->close());
        // This count has no posted mark, yet it is expected to reach both the till and the
        // terminal: the posting rule tested here belongs to levellings.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 4, 104, QStringLiteral("02"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 4, {1, 5, 2}));
        QVERIFY(otvori(104));
        klik(w->cmdPOS);
        klik(w->cmdUnitec);
        // Puts the plain back office in place again before the comparison, because a failing
        // QCOMPARE returns at once and would leave the recording one registered for later tests.
        components::ComponentRegistry::registerFactory(components::BackOffice::ProgId,
                                                       [] { return std::make_unique<components::BackOffice>(); });
        // The till gets the document's number and its table name, the terminal the document's
        // label "D-4" and its kind, 104.
        QCOMPARE(g_predato, (QStringList{QStringLiteral("kasa 3 NivelMP"), QStringLiteral("kasa 4 Popis"),
                                         QStringLiteral("terminal D-4 104")}));
        QVERIFY(f->messages.texts().isEmpty());
    }

    void tableMenuKeysAndNameEntry()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        for (int r : {1, 2, 3})
            QVERIFY(f->linija(QStringLiteral("Popis"), 1, {r, 4 + r, double(r)}));
        QVERIFY(otvori(124));
        QTableView* v = w->grdStavke->view();
        // Starts on the last of the three lines, so that F8 has to move the selection to reach row
        // 0.
        test::klikniCeliju(w->grdStavke, 2, 0);
        QTest::keyClick(v, Qt::Key_F8);
        pusti();
        QCOMPARE(w->grdStavke->currentRow(), 0);
        // Name entry on: the line table takes the name columns, the choice
        // is kept for this workstation and the item is ticked.
        f->messages.answer(MsgYes);
        izMenija(w->mnuTabela, QStringLiteral("mnuNav_10"));
        QVERIFY(w->bUnosNaziva);
        QVERIFY(w->mnuTabela->findChild<QAction*>(QStringLiteral("mnuNav_10"))->isChecked());
        const QString zapisano = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("MPKalk"),
                                                              QStringLiteral("unos_naziva_mpkalk"));
        // Accepts whatever spelling of "on" the settings store uses and rules out the empty value,
        // "0" and "false".
        QVERIFY2(!zapisano.isEmpty() && zapisano != QLatin1String("0") && zapisano.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0,
                 qPrintable(zapisano));
        // Switching the columns rebuilds the view of the document, but its three lines and its
        // number must stay.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")), 3);
        QCOMPARE(w->lBrojDokumenta, 1);
    }

    void postedCountInTheLedgerIsLocked()
    {
        app::prava().PravoSuperuser = false;
        // The permission check lets everything through, so the refusal below can come from the
        // lock alone and not from a missing right.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::opcije().Zabrana = true;
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10), -1, 55));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        // A balanced pair of entries under protocol 55, the number given to the count's header;
        // that shared number is what ties the count to the financial ledger.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Konto, Duguje, Potrazuje) VALUES ('20-1', 1, 55, '1320', 1, 0), ('20-1', 2, 55, '1320', 0, 1)")));
        QVERIFY(otvori(124));
        klik(w->cmdUpis);
        // Restored before the checks, because a failing check leaves the function at once and
        // cleanup does not reset these two.
        app::opcije().Zabrana = false;
        app::postaviProveruPrava({});
        QCOMPARE(panel.tekst, QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        // The refusal appears in the status panel alone: no question is asked and no message box
        // comes up.
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
    }

    void printsTheReportOfItsKind()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        QVERIFY(otvori(124));
        // The output is chosen anew before each print. With 1 the report stays open as a window,
        // which the checks below then inspect.
        naIzlazu(1);
        izMenija(w->mnuStampa, QStringLiteral("mnuStamp_0"));
        QCOMPARE(izvestaji().size(), 1);
        QVERIFY(izvestaji().first()->bUcitan);
        QCOMPARE(izvestaji().first()->imeIzvestaja(), QStringLiteral("Popisna Lista1 VP"));
        QCOMPARE(izvestaji().first()->NaslovDokumenta, QStringLiteral("Popis robe VP"));
        // Closed so that the next count of open reports again finds exactly one.
        zatvoriIzvestaje();
        // The question's third answer prints the differences.
        f->messages.answer(MsgCancel);
        naIzlazu(1);
        izMenija(w->mnuStampa, QStringLiteral("mnuStamp_5"));
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Štampa popisa")});
        QCOMPARE(izvestaji().size(), 1);
        QCOMPARE(izvestaji().first()->imeIzvestaja(), QStringLiteral("Popis Razlike VP"));
        QVERIFY(izvestaji().first()->UslovDokumenta.endsWith(QStringLiteral("(razlike po popisu)")));
    }

    void everyCountReportToPdf_data()
    {
        QTest::addColumn<QString>("izvestaj");
        for (const char* ime : {"Popisna Lista", "Popisna Lista1", "Popisna Lista NC", "Popisna Lista1 NC", "Popisna Lista VP",
                                "Popisna Lista1 VP", "Popis Razlike VP", "Popis Razlike MP", "Popisna Lista za PDV",
                                "Popisna Lista za PDV VP"})
            QTest::newRow(ime) << QString::fromLatin1(ime);
    }
    void everyCountReportToPdf()
    {
        QFETCH(QString, izvestaj);
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("24")}));
        // A second count with a different item, there to be left out: the report is asked for
        // "Broj = 1", and a lost condition would bring in this line too.
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {1, 7, 9, QStringLiteral("3")}));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("popis.pdf"));
        // The file name has to be queued before the report is shown, since output 3 asks where to
        // write the PDF.
        f->messages.answerText(pdf);
        auto* r = new reports::frmIzvestaji;
        naIzlazu(3);
        r->Prikaz(izvestaj, nullptr, QStringLiteral("Broj = 1"), QStringLiteral("Robno.xml"));
        QVERIFY2(r->bUcitan, qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Only the count asked for: its one line.
        QVERIFY(r->vsr());
        delete r;
    }

    void blankListWithAndWithoutStock()
    {
        // Object 01 has item 5 in stock and item 7 at zero, and item 6 lies in object 02. The two
        // answers in the loop thus have both a stocked and an empty item to work on, plus one from
        // another object.
        QVERIFY(f->zaliha(QStringLiteral("01"), 5, 10));
        QVERIFY(f->zaliha(QStringLiteral("01"), 7, 0));
        QVERIFY(f->zaliha(QStringLiteral("02"), 6, 4));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(124));
        for (int odgovor : {int(MsgYes), int(MsgNo)}) {
            f->messages.answer(odgovor);
            naIzlazu(1);
            izMenija(w->mnuPopis, QStringLiteral("mnuPopis_7"));
            QCOMPARE(izvestaji().size(), 1);
            reports::frmIzvestaji* r = izvestaji().first();
            QCOMPARE(r->imeIzvestaja(), QStringLiteral("Popisna Lista Blanko"));
            QVERIFY(r->bUcitan);
            QCOMPARE(r->UslovDokumenta, QStringLiteral("za objekat 01"));
            // Without this the second pass would find two open reports and first() could return
            // the old one.
            zatvoriIzvestaje();
        }
    }
};

VRK_TEST_MAIN(TstFrmPopisAlati)
#include "tst_frmpopisalati.moc"
