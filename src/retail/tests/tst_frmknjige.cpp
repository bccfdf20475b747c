// The trade book window and the takings entry, headless on both databases:
// captions, columns and footers of each book and year, the order of the
// first and later loads, the stores of all-stores mode, renumbering, the
// refill from the goods ledger, the print's rows, and the takings written
// with their discounts, amounts as the boxes write them and the status text.
#include "testsupport/TestMain.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "KnjigeFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Report.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/RegistarKnjiga.h"
#include "core/registry/KnjigePDV.h"
#include "core/registry/Motori.h"
#include "retail/books/frmK_Rashod.h"
#include "retail/books/frmK_TK.h"
#include "retail/books/frmK_ZR.h"
#include "retail/books/frmPazar.h"
#include "ui/grid/clsGrid.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using retail::frmK_TK;
using retail::frmPazar;

namespace {

// The VAT library's numbering as the expense book reaches it, kept local.
VRK_KNJIGA_SE_NE_SLAZE("prepis", "Knjiga trgovine 02:",
                       "the fixture's trade book of shop 02 is written by hand (charges of 600,00 and takings of "
                       "250,00, no goods documents behind them); the goods ledger holds only the line the test copies "
                       "into the book, with only the selling price the copy reads");

// Stands in for the VAT engine in knjigaRashoda. Both writing methods refuse with false and touch
// nothing; only DajRedBroj does real work, against the fixture's database.
class KnjigePdvZamena : public app::KnjigePDV
{
public:
    app::KontirIshod UpisIra(ado::Connection&, const app::UpisIraPodaci&) override { return false; }
    app::KontirIshod UpisUra(ado::Connection&, const app::UpisUraPodaci&, app::OdgovorUra, QString*) override
    {
        return false;
    }
    qint32 DajRedBroj(ado::Connection& con, const QString& objekat, const QString& tabela, int) override
    {
        const QVariant v = con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Objekat = ?").arg(tabela), {objekat});
        return v.isValid() && !v.isNull() ? v.toInt() + 1 : 1;
    }
};

} // namespace

// Each slot runs once per global dialect row, on a fixture built by init and dropped by cleanup,
// so the line counts and numbers in one test do not depend on another. The fixture starts with
// four trade book lines of store 02, numbered 1 to 4.
class TstFrmKnjige : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KnjigeFixture> f;
    // A QPointer, because a closed window may be deleted by Qt; it then turns null and cleanup
    // does not delete it a second time.
    QPointer<frmK_TK> w;

    // Usable only between init and cleanup, as f is empty outside them.
    ado::Connection& con() { return f->con(); }
    QStringList kolona(const QString& sql, const QVariantList& v = {}) { return f->redovi(sql, v); }
    // Gives the document names in the order the window holds them, which is how the tests check
    // sorting and selection. It steps through a clone, so that reading does not move the window's
    // own current record.
    QStringList dokumenti()
    {
        QStringList out;
        auto c = w->rs0->clone();
        for (c->moveFirst(); !c->eof(); c->moveNext())
            out << c->value(QStringLiteral("Dokument")).toString();
        return out;
    }
    // Stores the window in w before Prikaz runs, so cleanup still removes it when opening fails.
    // The null result lets a caller wrap the call in QVERIFY. A window already held in w must be
    // deleted before a second call, since the pointer is overwritten.
    frmK_TK* otvori(int mod)
    {
        w = new frmK_TK;
        if (!w->Prikaz(mod))
            return nullptr;
        return w;
    }

    // Types a cell of the current row as the user would and lets the
    // grid's deferred step run.
    void upisi(retail::frmKnjigaRucna* k, int kolona, const QVariant& v)
    {
        DataGrid* g = k->gridKnjige();
        // Writing through the model opens no cell editor, so the signal that reports a finished
        // column is emitted by hand on the next line; the window's follow-up work hangs on it.
        g->viewModel()->setData(g->viewModel()->index(g->currentRow(), kolona), v, Qt::EditRole);
        emit g->afterColUpdate(kolona);
        QCoreApplication::processEvents();
    }
    // Reads the edit value, not the display text, so numbers and dates can be compared without
    // regard to the column's format.
    QVariant celija(retail::frmKnjigaRucna* k, int kolona)
    {
        DataGrid* g = k->gridKnjige();
        return g->viewModel()->index(g->currentRow(), kolona).data(Qt::EditRole);
    }

private slots:
    // Runs once for the whole program, before the first window is opened. The lookups by form name
    // in registrovano come after this registration.
    void initTestCase()
    {
        clsGrid::registruj();
        retail::registrujKnjige();
    }
    // Rows added here are global data: QTest repeats every test for each of them, and init picks
    // the current one up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL, which needs a server named by the environment. The skip comes
        // before the fixture is built, so no database is prepared for it.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::KnjigeFixture>();
        QVERIFY(f->pripremiKnjige(dialect));
        // The rights object is shared by the whole process. Setting it here before each test also
        // undoes pravaKnjige, which turns it off.
        app::prava().PravoSuperuser = true;
    }
    void cleanup()
    {
        // The window goes before the fixture, because its recordset works on the fixture's
        // connection.
        if (w)
            delete w.data();
        f.reset();
    }

    // Mode 3 in the fixture's year. The footers are sums over the four lines: 600 charged in
    // column 4, 250 taken in column 5 and 200 in column 7.
    void knjigaEm()
    {
        QVERIFY(otvori(3));
        QCOMPARE(w->windowTitle(), QStringLiteral("EM - evidencija maloprodaje"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->text(), QStringLiteral("02"));
        DataGrid* g = w->gridKnjige();
        QCOMPARE(g->columnCount(), 13);
        for (int c : {8, 9, 10})
            QVERIFY(!g->column(c)->isVisible());
        QVERIFY(g->column(6)->isVisible() && g->column(7)->isVisible());
        QVERIFY(!w->mnuIzgled()->menuAction()->isVisible());
        QCOMPARE(g->column(4)->footerText(), QLocale().toString(600.0, 'f', 2));
        QCOMPARE(g->column(5)->footerText(), QLocale().toString(250.0, 'f', 2));
        QCOMPARE(g->column(7)->footerText(), QLocale().toString(200.0, 'f', 2));
        // The first load is by date and document, the next by line number.
        QVERIFY(con().execute(QStringLiteral("UPDATE TrgKnjiga SET RedBroj = 9 WHERE RedBroj = 1")));
        QVERIFY(f->linija(QDate(2025, 1, 15), QStringLiteral("0"), 0, {}, {}, 1, 0, 5));
        // The numbers are now 2, 3, 4, 5 and 9. Sorted by date, document 1 would still lead;
        // sorted by number it comes last, and the takings line with number 2 comes first.
        w->OsveziKnjigu();
        QCOMPARE(dokumenti().first(), QStringLiteral("Pazar gotovina"));
        QCOMPARE(dokumenti().last(), QStringLiteral("1"));
        // Esc with a half-entered line drops it and the window stays.
        g->setCurrentRow(g->rowCount());
        // The row index equal to rowCount() is the new-row line, one past the last stored row.
        // Setting a cell there leaves a pending line that has not reached the table.
        QVERIFY(g->viewModel()->setData(g->viewModel()->index(g->rowCount(), 3), QStringLiteral("pola"), Qt::EditRole));
        QVERIFY(g->isRowChanged());
        w->cmdCancel_Click();
        // The pointer is tested first, since a closed window could already be gone.
        QVERIFY(w && w->isVisible());
        QVERIFY(!g->isRowChanged());
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Dokument = 'pola'")), QStringList{"0"});
        // Esc with nothing pending closes the window.
        w->cmdCancel_Click();
        QVERIFY(!w || !w->isVisible());
    }

    // Turning the numbers 1, 2, 3, 4 into 9, 8, 7, 6 makes the two orders exact opposites. The
    // opening must ignore the numbers and list by date; the reload must list from 6 up to 9, which
    // is the reverse.
    void prviRedPoDatumu()
    {
        QVERIFY(con().execute(QStringLiteral("UPDATE TrgKnjiga SET RedBroj = 10 - RedBroj")));
        QVERIFY(otvori(3));
        QCOMPARE(dokumenti(), (QStringList{"1", "Pazar gotovina", "2", "Pazar gotovina"}));
        w->OsveziKnjigu();
        QCOMPARE(dokumenti(), (QStringList{"Pazar gotovina", "2", "Pazar gotovina", "1"}));
    }

    // Both added lines have the same date and line number and differ in store, 01 against 51.
    // After option 0 just V is listed, so the choice must leave out store 51 as well as the four
    // lines of store 02.
    void svi0bjektiVeleprodaje()
    {
        QVERIFY(f->linija(QDate(2025, 1, 3), QStringLiteral("V"), 0, {}, {}, 7, 0, 1, {}, 0, QStringLiteral("01")));
        QVERIFY(f->linija(QDate(2025, 1, 3), QStringLiteral("S"), 0, {}, {}, 9, 0, 1, {}, 0, QStringLiteral("51")));
        QVERIFY(otvori(2));
        QCOMPARE(w->windowTitle(), QStringLiteral("EV - evidencija VELEPRODAJE"));
        QVERIFY(w->gridKnjige()->column(8)->isVisible());
        w->Option1_Click(0);
        QCOMPARE(dokumenti(), QStringList{"V"});
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->text().isEmpty());
        // The columns without VAT follow the item, which is kept for the user.
        QVERIFY(w->mnuKoloneBezPdv()->isChecked());
        // The item starts checked, so one trigger switches it off, hides the three columns and
        // stores the choice that the second opening reads back.
        w->mnuKoloneBezPdv()->trigger();
        for (int c : {8, 9, 10})
            QVERIFY(!w->gridKnjige()->column(c)->isVisible());
        // Deleted here because otvori takes w over for the new window.
        delete w.data();
        QVERIFY(otvori(2));
        QVERIFY(!w->mnuKoloneBezPdv()->isChecked());
        // Only the mark: the columns keep the opening's rules.
        QVERIFY(w->gridKnjige()->column(8)->isVisible());
    }

    void tasteriKnjige()
    {
        QVERIFY(otvori(3));
        DataGrid* g = w->gridKnjige();
        // Sends a key straight through the grid's signal and returns whether the window swallowed
        // it. The event and the flag live on the stack, so the handler has to run during the emit,
        // as a direct connection does.
        const auto taster = [g](int key, Qt::KeyboardModifiers mod, const QString& tekst = {}) {
            QKeyEvent e(QEvent::KeyPress, key, mod, tekst);
            bool progutan = false;
            emit g->keyPressed(&e, &progutan);
            return progutan;
        };
        // F9 sums again.
        QVERIFY(f->linija(QDate(2025, 3, 1), QStringLiteral("N"), 0, {}, {}, 1000, 0, 5));
        QVERIFY(taster(Qt::Key_F9, Qt::NoModifier));
        // The line was inserted behind the window's back: 600 plus the new charge of 1000 gives
        // 1600, which shows that F9 takes its sums from fresh data.
        QCOMPARE(g->column(4)->footerText(), QLocale().toString(1600.0, 'f', 2));
        // A plus never reaches a cell; the keypad's goes to the new-row line.
        QVERIFY(taster(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+")));
        // The key was swallowed, yet the current row did not move; the keypad modifier alone makes
        // the difference to the next press.
        QVERIFY(!g->isNewRowCurrent());
        QVERIFY(taster(Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")));
        QVERIFY(g->isNewRowCurrent());
        // Ctrl with the keypad minus deletes the current line, not on the new-row line.
        QVERIFY(!taster(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier));
        g->setCurrentRow(0);
        QVERIFY(taster(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier));
        // Four fixture lines and the added one make five, and one deletion leaves four. The
        // refused press on the new-row line removed nothing.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"4"});
    }

    void pre2013()
    {
        // The year must be set before the window opens, because title, captions and visible
        // columns are settled by it. The same mode 3 that gives the EM book for 2025 gives the
        // plain trade book for 2012.
        app::appState().Godina = QStringLiteral("2012");
        QVERIFY(otvori(3));
        QCOMPARE(w->windowTitle(), QStringLiteral("Trgovačka knjiga"));
        QCOMPARE(w->gridKnjige()->column(5)->caption(), QStringLiteral("Pazar"));
        QVERIFY(!w->gridKnjige()->column(8)->isVisible());
        // A hidden column still carries a footer, here a formatted zero and not an empty text.
        QCOMPARE(w->gridKnjige()->column(8)->footerText(), QLocale().toString(0.0, 'f', 2));
        // The plain book's report, the store in the selection text.
        QString uslov;
        // This static hook receives the finished report window in place of its being shown, and
        // takes ownership: each hook in these tests deletes what it is given. It must be set back
        // to nullptr before the locals it captures by reference go out of scope.
        frmK_TK::prikaziIzvestaj = [&](reports::frmIzvestaji* izv) {
            QVERIFY(izv->vsr());
            QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Trgovacka knjiga"));
            uslov = izv->UslovDokumenta;
            delete izv;
        };
        w->Stampa();
        frmK_TK::prikaziIzvestaj = nullptr;
        QVERIFY2(uslov.startsWith(QStringLiteral("Objekat: 02")), qPrintable(uslov));
    }

    void periodIRenumeracija()
    {
        QVERIFY(otvori(3));
        auto* od = w->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"));
        od->setText(QStringLiteral("1.2.2025"));
        // Text set from code does not leave the box as a user would, so the validation that
        // reloads the list is called by hand.
        w->txtDatum_Validate(0);
        // Two of the four lines fall on or after 1 February.
        QCOMPARE(dokumenti().size(), 2);
        od->setText(QStringLiteral("nije datum"));
        w->txtDatum_Validate(0);
        QVERIFY(od->text().isEmpty());
        // Text that is no date is wiped from the box, but the list keeps its two lines; the
        // January ones do not come back.
        QCOMPARE(dokumenti().size(), 2);
        // Two lines of one date: numbered by their entry.
        QVERIFY(f->linija(QDate(2025, 1, 15), QStringLiteral("B"), 0, {}, {}, 1, 0, 0));
        // Answers are queued before the call that asks. With No the numbers must stay as they
        // were, so B keeps the 0 it was inserted with.
        f->messages.answer(MsgNo);
        w->Renumeracija();
        QCOMPARE(f->messages.last().text, QStringLiteral("Renumeracija rednih brojeva knjige za objekat 02"));
        QCOMPARE(kolona(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Dokument = 'B'")), QStringList{"0"});
        f->messages.answer(MsgYes);
        w->Renumeracija();
        // B comes second although its old number 0 was the lowest, so old numbers play no part.
        // The January lines are renumbered too, although the list showed just two lines.
        QCOMPARE(kolona(QStringLiteral("SELECT Dokument FROM TrgKnjiga ORDER BY RedBroj")),
                 (QStringList{"1", "B", "Pazar gotovina", "2", "Pazar gotovina"}));
    }

    void stampa()
    {
        QVERIFY(otvori(3));
        QList<QStringList> primljeno;
        QString uslov, ime;
        frmK_TK::prikaziIzvestaj = [&](reports::frmIzvestaji* izv) {
            uslov = izv->UslovDokumenta;
            ime = izv->imeIzvestaja();
            QVERIFY(izv->vsr());
            QStringList p;
            // Flattens the first four report parameters to name=value texts, so that one can be
            // looked up without relying on its position.
            for (int i = 0; i < 4; ++i)
                p << izv->parametarIme(i) + u'=' + izv->parametarVrednost(i);
            primljeno << p;
            delete izv;
        };
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->setText(QStringLiteral("01.02.2025"));
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->setText(QStringLiteral("28.02.2025"));
        w->Stampa();
        frmK_TK::prikaziIzvestaj = nullptr;
        QCOMPARE(ime, QStringLiteral("EM"));
        QCOMPARE(uslov, QStringLiteral("Za period od: 01.02.2025 do 28.02.2025"));
        // The hook adds one entry per call, so a size of 1 proves that a single print handed over
        // a single report.
        QCOMPARE(primljeno.size(), 1);
        QVERIFY(primljeno[0].contains(QStringLiteral("lblObrazac=Obrazac EM")));
        // Empty boxes: the year's first day and today.
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->clear();
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->clear();
        // The second print is run for what Stampa writes back into the empty boxes, so this hook
        // has nothing to do but free the window.
        frmK_TK::prikaziIzvestaj = [](reports::frmIzvestaji* izv) { delete izv; };
        w->Stampa();
        frmK_TK::prikaziIzvestaj = nullptr;
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->text().startsWith(QStringLiteral("01.01.")));
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->text().isEmpty());
    }

    // The two prints share one hook and differ by the answer to the question: MsgNo picks the
    // second caption, Filter, and MsgYes the first, Sve.
    void stampaFiltriranih()
    {
        QVERIFY(otvori(3));
        w->rs0->setFilter(QStringLiteral("Dokument = '2'"));
        // Starts at -1, so a hook that never ran cannot pass for a report without rows.
        qint64 redova = -1;
        frmK_TK::prikaziIzvestaj = [&](reports::frmIzvestaji* izv) {
            QVERIFY(izv->vsr() && izv->vsr()->recordset());
            redova = izv->vsr()->recordset()->recordCount();
            delete izv;
        };
        f->messages.answer(MsgNo);   // "Filter"
        w->Stampa();
        QCOMPARE(f->messages.last().captions, QStringLiteral("Sve;Filter"));
        QCOMPARE(redova, 1);
        // "Sve": the period's book with its carried-forward line, of the
        // current line's store when the store box is empty.
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->setText(QStringLiteral("01.02.2025"));
        w->findChild<QLineEdit*>(QStringLiteral("txtDatum_1"))->setText(QStringLiteral("28.02.2025"));
        w->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->clear();
        f->messages.answer(MsgYes);
        w->Stampa();
        frmK_TK::prikaziIzvestaj = nullptr;
        // Two February lines and the carried-forward line make three, so the filter on document 2
        // no longer limits the rows.
        QCOMPARE(redova, 3);
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->text(), QStringLiteral("02"));
    }

    void pravaKnjige()
    {
        app::prava().PravoSuperuser = false;
        // Grants levels up to 3 for one key, which comes out as adding and editing without
        // deleting. Superuser is off, so the outcome rests on this function.
        app::postaviProveruPrava([](const QString& kljuc, int nivo) { return kljuc == QLatin1String("MP Knjige") && nivo <= 3; });
        QVERIFY(otvori(3));
        // Removed as soon as the window is open. The grid flags checked below were settled during
        // the opening and do not need it any longer.
        app::postaviProveruPrava({});
        QVERIFY(w->gridKnjige()->allowAddNew());
        QVERIFY(w->gridKnjige()->allowUpdate());
        QVERIFY(!w->gridKnjige()->allowDelete());
    }

    void prepis()
    {
        // One goods document with a single item for store 02, header and item joined by Protokol
        // 31. That number also marks the copied line in the trade book and is used to find it
        // again.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum, Partner) "
                                             "VALUES (31, 107, '02', 'MP-9', ?, '00123')"),
                              {QDate(2025, 3, 1)}));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                             "ProdCena, Rabat, Stopa, Tarifa) VALUES (31, 1, '02', 1, 1, 0, 100, 0, 21, 'P1')")));
        QVERIFY(otvori(3));
        // Two questions follow each other, so two answers are queued in the order they are asked:
        // Yes to go on, then No, which here means copying just the new documents.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);   // "Novi"
        w->PrepisIzRobnog();
        QCOMPARE(dokumenti().size(), 5);
        // The copied line continues the book after its four lines, hence number 5.
        QCOMPARE(kolona(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = 31")), QStringList{"5"});
        // Again: nothing new.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        w->PrepisIzRobnog();
        QCOMPARE(dokumenti().size(), 5);
        // No store: the warning, nothing asked.
        w->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->clear();
        // Empties the recorded messages, so that the comparison below also proves that nothing
        // besides the warning appeared.
        f->messages.clear();
        w->PrepisIzRobnog();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Morate izabrati objekat za koji radite prepis")});
    }

    void pazar()
    {
        test::StatusPanelZaTest& s = f->panel;
        frmPazar p;
        QVERIFY(p.Otvori());
        QVERIFY(p.txtObjekat()->text().isEmpty());
        p.txtObjekat()->setText(QStringLiteral("02"));
        p.txtDatum()->setText(QStringLiteral("1.3.2025"));
        QVERIFY(p.txtDatum_Validate());
        // Validating the takings date fills the payment date with the following day: 1 March gives
        // 02.03.2025.
        QCOMPARE(p.txtDatumUpl(0)->text(), QStringLiteral("02.03.2025"));
        // Typed as a user types it: a point after the digits is the decimal
        // comma in an amount box, and stays a point in the payment's date.
        p.txtPazar(0)->selectAll();
        // Real key presses are needed, because setText bypasses the key handling that turns the
        // point into a comma.
        QTest::keyClicks(p.txtPazar(0), QStringLiteral("100.5"));
        QCOMPARE(p.txtPazar(0)->text(), QStringLiteral("100,5"));
        p.txtDatumUpl(0)->selectAll();
        QTest::keyClicks(p.txtDatumUpl(0), QStringLiteral("02.03.2025"));
        QCOMPARE(p.txtDatumUpl(0)->text(), QStringLiteral("02.03.2025"));
        p.txtPazar(0)->selectAll();
        QTest::keyClicks(p.txtPazar(0), QStringLiteral("100"));
        p.txtPopust(0)->setText(QStringLiteral("10"));
        QVERIFY(p.Upis());
        // One entry with a discount becomes two lines, numbered 5 and 6 after the fixture's four.
        // The first holds the takings of 100 with the discount of 10 and protocol -1; the second
        // charges the store with -10 under protocol -2.
        QCOMPARE(kolona(QStringLiteral("SELECT Dokument, Pazar, Popust, Zaduzenje, Protokol, RedBroj FROM TrgKnjiga "
                                       "WHERE RedBroj > 4 ORDER BY RedBroj")),
                 (QStringList{"PAZAR GOTOVINA|100|10|0|-1|5", "Popust po zaključenju kase|0|0|-10|-2|6"}));
        QCOMPARE(s.tekst, QStringLiteral("Pazar za objekat 02 upisan u knjige"));
        // A successful entry resets the amounts to 0 and clears the payment dates, ready for the
        // next store or day.
        QCOMPARE(p.txtPazar(0)->text(), QStringLiteral("0"));
        QVERIFY(p.txtDatumUpl(0)->text().isEmpty());
        // An amount below 1 with a decimal comma is an amount.
        p.txtPazar(3)->setText(QStringLiteral("0,50"));
        QVERIFY(p.Upis());
        QCOMPARE(kolona(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE RedBroj = 7")), QStringList{"0.5"});
        // A failure: nothing written, the boxes keep their values.
        p.txtPazar(0)->setText(QStringLiteral("7"));
        p.txtPopust(0)->setText(QStringLiteral("x"));
        QVERIFY(!p.Upis());
        // Seven is the fixture's four, the two lines of the first entry and the one of the second.
        // The discount x cannot be read as an amount, and the valid 7 beside it is not written
        // either.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"7"});
        QCOMPARE(p.txtPazar(0)->text(), QStringLiteral("7"));
    }

    void pazarBezTrgovackeKnjige()
    {
        // A shop without a trade book: nothing written, the entry still ends.
        QVERIFY(con().execute(QStringLiteral("UPDATE Objekat SET KnjigaTK = 0 WHERE Objekat = '02'")));
        frmPazar p;
        QVERIFY(p.Otvori());
        p.txtObjekat()->setText(QStringLiteral("02"));
        p.txtPazar(0)->setText(QStringLiteral("5"));
        // Success here means the entry is finished, not that a line was stored: the book keeps its
        // four lines, while the status text and the emptied boxes are the same as after a real
        // write.
        QVERIFY(p.Upis());
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"4"});
        QCOMPARE(f->panel.tekst, QStringLiteral("Pazar za objekat 02 upisan u knjige"));
        QCOMPARE(p.txtPazar(0)->text(), QStringLiteral("0"));
    }

    void iznosiKaoUPoljima_data()
    {
        QTest::addColumn<QString>("tekst");
        // Expected amounts are in hundredths, so 0,50 is 50 and 1.234,50 is 123450.
        QTest::addColumn<qint64>("centi");
        QTest::newRow("zarez") << "0,50" << qint64(50);
        QTest::newRow("tacka") << "12.5" << qint64(1250);
        // When both signs occur, the later one is the decimal sign and the earlier one groups
        // thousands; this row and the next give the same amount with the roles swapped.
        QTest::newRow("grupe i zarez") << "1.234,50" << qint64(123450);
        QTest::newRow("grupe i tacka") << "1,234.50" << qint64(123450);
        // An empty box counts as zero, unlike abc, which yields no amount at all.
        QTest::newRow("prazno") << "" << qint64(0);
        QTest::newRow("minus") << "-3" << qint64(-300);
    }
    void iznosiKaoUPoljima()
    {
        QFETCH(QString, tekst);
        QFETCH(qint64, centi);
        const auto m = frmPazar::procitajIznos(tekst);
        QVERIFY(m);
        // The amount holds ten-thousandths, so dividing by 100 gives hundredths: 0,50 is 5000
        // units, and 5000 / 100 is 50.
        QCOMPARE(m->units() / 100, centi);
        QVERIFY(!frmPazar::procitajIznos(QStringLiteral("abc")));
    }

    void knjigaRashoda()
    {
        // The book asks this engine for line numbers, so it is registered before the window opens.
        // The registry is shared by the process, which is why the end of the test takes it out
        // again, after the window is gone.
        app::registrujMotor(app::KnjigePDV::ime(), [] { return std::make_unique<KnjigePdvZamena>(); });
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KRashoda (Objekat, RedBroj, Datum, Opis, NabavnaVrednost) "
                                             "VALUES ('01', 4, ?, 'Gorivo', 10)"),
                              {QDate(2025, 1, 5)}));
        QPointer<retail::frmK_Rashod> k = new retail::frmK_Rashod;
        QVERIFY(k->Prikaz());
        DataGrid* g = k->gridKnjige();
        QCOMPARE(g->columnGroups().size(), 2);
        QCOMPARE(g->columnGroups()[0].caption, QStringLiteral("Opis knjizenja"));
        QCOMPARE(g->columnGroups()[1].caption, QStringLiteral("Iznos rashoda po vrstama"));
        QVERIFY(!g->column(12)->isVisible());
        QCOMPARE(k->rs->recordCount(), 1);
        // A new line of "01": the next number and today.
        g->setCurrentRow(g->rowCount());
        // Entering the store is what sets off the rest: the window asks for the next number, fills
        // in today's date and moves to column 3, the first one left to the user.
        upisi(k, 0, QStringLiteral("01"));
        QCOMPARE(celija(k, 1).toInt(), 5);
        QCOMPARE(MojModul::NzDatum(celija(k, 2)), QDate::currentDate());
        QCOMPARE(g->currentColumn(), 3);
        QVERIFY(g->commitRow());
        QCOMPARE(kolona(QStringLiteral("SELECT RedBroj FROM KRashoda WHERE Objekat = '01' ORDER BY RedBroj")),
                 (QStringList{"4", "5"}));
        // A location with no lines starts at 1.
        g->setCurrentRow(g->rowCount());
        upisi(k, 0, QStringLiteral("07"));
        QCOMPARE(celija(k, 1).toInt(), 1);
        // Esc first drops the pending line, then closes.
        k->cmdCancel_Click();
        QCoreApplication::processEvents();
        // Still set after the deferred events have run, so the first Esc did not close the window.
        // The count below shows that the line for 07 was never stored.
        QVERIFY(k);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KRashoda")), QStringList{"2"});
        // The print of "01" for February: the carried-forward line first.
        QList<QStringList> redovi;
        retail::frmKnjigaRucna::prikaziIzvestaj = [&](reports::frmIzvestaji* izv) {
            QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Knjiga Rashoda"));
            QVERIFY(izv->vsr());
            // Compares just the nine characters of the label; what follows it is left open.
            QCOMPARE(izv->UslovDokumenta.left(9), QStringLiteral("Objekat: "));
            delete izv;
        };
        k->findChild<QLineEdit*>(QStringLiteral("txtObjekat"))->setText(QStringLiteral("01"));
        k->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->clear();
        // The start box was cleared, so the print begins at the first day of the year and writes
        // that date back into the box.
        k->Stampa();
        retail::frmKnjigaRucna::prikaziIzvestaj = nullptr;
        QVERIFY(k->findChild<QLineEdit*>(QStringLiteral("txtDatum_0"))->text().startsWith(QStringLiteral("01.01.2025")));
        delete k.data();
        app::odjaviMotor(app::KnjigePDV::ime());
    }

    void bezTabeleKnjige()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE kZR")));
        QPointer<retail::frmK_ZR> k = new retail::frmK_ZR;
        QVERIFY(!k->Prikaz());
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Tabela za unos knjige ziro racuna ne postoji u bazi podataka"));
        // A deleteLater is carried out by a DeferredDelete event, which is delivered here
        // explicitly because no event loop is running. The window may then be gone or merely
        // hidden; both are accepted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k || !k->isVisible());
        delete k.data();
    }

    void knjigaZiroRacuna()
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO kZR (Izvod, RedBroj, Datum, Opis, Uplate) VALUES ('7', 3, ?, 'a', 5)"),
                              {QDate(2025, 2, 1)}));
        QPointer<retail::frmK_ZR> k = new retail::frmK_ZR;
        QVERIFY(k->Prikaz());
        QCOMPARE(k->RedBrKnjigeZr(QStringLiteral("7")), 4);
        QCOMPARE(k->RedBrKnjigeZr(QStringLiteral("8")), 1);
        k->findChild<QLineEdit*>(QStringLiteral("txtIzvod"))->setText(QStringLiteral("7"));
        // As with the dates of the trade book, setText does not validate, so both boxes are
        // confirmed by calls. Their values are what the new line takes over.
        k->txtIzvod_Validate();
        k->findChild<QLineEdit*>(QStringLiteral("txtDatIzvoda"))->setText(QStringLiteral("3.2.2025"));
        k->txtDatIzvoda_Validate();
        DataGrid* g = k->gridKnjige();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        // The first key on the new-row line starts line 4 of statement 7 on its date.
        bool otkazano = false;
        emit g->beforeColEdit(0, 'x', &otkazano);
        QCoreApplication::processEvents();
        // The key itself is cancelled, so x never lands in column 0. The window fills the
        // statement, number and date in its place and puts the cursor in column 3.
        QVERIFY(otkazano);
        QCOMPARE(celija(k, 0).toString(), QStringLiteral("7"));
        QCOMPARE(celija(k, 1).toInt(), 4);
        QCOMPARE(MojModul::NzDatum(celija(k, 2)), QDate(2025, 2, 3));
        QCOMPARE(g->currentColumn(), 3);
        // The print: its report loads, the period in the selection text.
        bool prikazano = false;
        retail::frmKnjigaRucna::prikaziIzvestaj = [&](reports::frmIzvestaji* izv) {
            prikazano = izv->vsr() && izv->imeIzvestaja() == QLatin1String("Knjiga Ziro Racuna");
            QVERIFY(izv->UslovDokumenta.startsWith(QStringLiteral("  Za period od: ")));
            delete izv;
        };
        k->Stampa();
        retail::frmKnjigaRucna::prikaziIzvestaj = nullptr;
        QVERIFY(prikazano);
        delete k.data();
    }

    void registrovano()
    {
        QVERIFY(app::imaFormu(QStringLiteral("frmK_TK")));
        QVERIFY(app::imaFormu(QStringLiteral("frmPazar")));
        QVERIFY(app::imaFormu(QStringLiteral("frmK_Rashod")));
        QVERIFY(app::imaFormu(QStringLiteral("frmK_ZR")));
        // Opens the book by name, as callers without the class do; the list carries the argument
        // for the mode, here 3.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmK_TK"), {3});
        QVERIFY(i.uspeh);
        // Handing the window to w leaves its deletion to cleanup. The cast gives null if the name
        // is bound to some other class, which the next check catches.
        w = qobject_cast<frmK_TK*>(i.forma);
        QVERIFY(w);
    }
};

VRK_TEST_MAIN(TstFrmKnjige)
#include "tst_frmknjige.moc"
