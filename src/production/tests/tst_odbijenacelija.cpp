// The norm and composition editors: a code their check refuses, typed on a
// new line, the cell then left by the mouse (a button, another grid, the
// product's code box) or the window closed: the code stays in its cell with
// the check's words on the status line, the window stays and nothing is
// stored; Esc drops it and the window then closes without a word.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;

// Types the code 99x on the new line of a window's grid, tries one way out per data row, and
// checks that the window, the open editor and the table's row count are as before. The same case
// then goes on to a second close, to Esc and to a leave that succeeds, so its later steps depend
// on the refusal having kept the editor open. The check's words are read from two places of the
// fixture, the status line and the recorded message boxes, which are emptied before a step whose
// words are to be counted. The books are made anew by init for each case and dropped by cleanup.
class TstOdbijenaCelija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    // Null once the window has been destroyed; the test's checks on w rely on this after a close.
    QPointer<QWidget> w;

    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The row is looked up in the view's model, not in g->model(): the test passes
    // g->model()->rowCount(), one past the last stored line, to reach the new line.
    static void klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        obradi();
    }
    // The table's name goes into the SQL text as it stands, so it has to be a plain name, as those
    // in the data function are.
    int redova(const QString& tabela) { return f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        // Products 30 and 31 both get a composition header, so the composition window has a second
        // product to click; 31 needs no lines for that.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RezTrosak (RezTrosakID, NazivRezTroska) VALUES (1, 'Rad')"),
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           test::ProizvodnjaFixture::artikal(21, "Q", "Kifla"),
                           test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           test::ProizvodnjaFixture::artikal(31, "T", "Mali paket"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket'), (31, 'Mali paket')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina) "
                                          "VALUES (30, 10, 1, 2)")}));
        // The third argument is a cost line. It gives grdRad the row 0 that the "the cost lines"
        // case clicks.
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 2}}));
        // The second product with a norm, for the "another product" case, which clicks row 1 of
        // grdPro.
        QVERIFY(f->normativ(21, {{10, 0.5, QStringLiteral("03")}}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        production::registrujForme();
    }
    void cleanup()
    {
        // A print opened by a failing case is a window of its own. Left open, it would fail the
        // next case too, which looks through the top-level windows for one. The list is a copy, so
        // deleting while walking it is possible.
        for (QWidget* x : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(x))
                delete x;
        delete w.data();
        f.reset();
    }

    // The name in izlaz is both part of the row's title and what the test chooses its action by. A
    // new way out needs its own branch there, because a name it does not know ends in the last
    // one, the Tab key.
    void refusedCodeLeftByTheMouse_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("tabela");
        const QString mat = QStringLiteral("Neispravna šifra materijala");
        const QString art = QStringLiteral("Neispravna šifra artikla");
        for (const char* izlaz : {"Izlaz", "Štampa", "another product", "the cost lines", "the product's code box",
                                  "the window's close", "Tab"})
            QTest::newRow(qPrintable(QStringLiteral("norm, %1").arg(QString::fromUtf8(izlaz))))
                << "frmSastav" << QString::fromUtf8(izlaz) << mat << "NormativMatSpec";
        // The composition window is tried with four ways out, the norm window with seven, which
        // makes eleven cases on each database.
        for (const char* izlaz : {"Izlaz", "Štampa", "another product", "the window's close"})
            QTest::newRow(qPrintable(QStringLiteral("composition, %1").arg(QString::fromUtf8(izlaz))))
                << "frmSastavRekl" << QString::fromUtf8(izlaz) << art << "SastavSt";
    }
    void refusedCodeLeftByTheMouse()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, izlaz);
        QFETCH(QString, poruka);
        QFETCH(QString, tabela);
        // Counted before the window opens, so a line stored at any later step shows as a
        // difference.
        const int pre = redova(tabela);
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        auto* g = w->findChild<DataGrid*>(QStringLiteral("grid"));
        QVERIFY(g && g->model() && g->allowAddNew());
        const int novi = g->model()->rowCount();
        klikCelije(g, novi, 0);
        // Sent one by one to the widget in focus, since the first character may open the editor
        // that has to receive the others.
        for (const QChar c : QStringLiteral("99x")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
        QVERIFY(g->isEditing());
        // Emptied after the typing, so that what is counted below was said by the leaving alone.
        f->status.tekst.clear();
        f->messages.clear();
        // The events are left for the caller to process; button 0 is "Izlaz" and button 1
        // "Štampa".
        auto dugme = [&](int i) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk_%1").arg(i)), Qt::LeftButton);
        };
        if (izlaz == u"Izlaz")
            dugme(0);
        else if (izlaz == u"Štampa")
            dugme(1);
        else if (izlaz == u"another product")
            klikCelije(w->findChild<DataGrid*>(QStringLiteral("grdPro")), 1, prozor == u"frmSastav" ? 2 : 1);
        else if (izlaz == u"the cost lines")
            klikCelije(w->findChild<DataGrid*>(QStringLiteral("grdRad")), 0, 3);
        else if (izlaz == u"the product's code box")
            QTest::mouseClick(w->findChild<QLineEdit*>(QStringLiteral("txtSifra")), Qt::LeftButton);
        else if (izlaz == u"the window's close")
            w->close();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A refusal may be handled after the click or key itself has returned, so the events are
        // worked off before anything is compared.
        obradi();
        // The check's words, the code in its cell, the window and nothing
        // stored; no print opened.
        QVERIFY2(f->status.tekst.startsWith(poruka), qPrintable(f->status.tekst));
        // Told once: left by a press of the mouse on the status bar alone
        // (a box would swallow the click), by a key or the close also in a
        // box; either way naming what was typed.
        const bool misem = izlaz != u"the window's close" && izlaz != u"Tab";
        QCOMPARE(f->messages.texts().size(), misem ? 0 : 1);
        // Taking the first message is possible because the line above has ended the test unless
        // there is exactly one.
        const QString reci = misem ? f->status.tekst : f->messages.texts().first();
        QVERIFY2(reci.startsWith(poruka) && reci.contains(QStringLiteral("\"99x\"")), qPrintable(reci));
        QVERIFY(w && w->isVisible());
        for (QWidget* x : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<reports::frmIzvestaji*>(x));
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentRow(), novi);
        QCOMPARE(g->currentColumn(), 0);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The editor is a widget inside the grid, so the focus is looked for below the grid, not
        // on it.
        QVERIFY(e && g->isAncestorOf(e));
        QCOMPARE(e->text(), QStringLiteral("99x"));
        QCOMPARE(redova(tabela), pre);
        // A later close is refused the same way, told again.
        f->status.tekst.clear();
        f->messages.clear();
        // The first refusal must not use itself up: with the code still in the cell, a second
        // close is stopped again and gives its own message, one after the clearing.
        w->close();
        obradi();
        QVERIFY(w && w->isVisible());
        QVERIFY2(f->status.tekst.startsWith(poruka), qPrintable(f->status.tekst));
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(redova(tabela), pre);
        // Esc drops the code; the window then closes without a word.
        f->messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        obradi();
        // One Esc has to undo both, the open editor and the row begun by it; a row still marked as
        // changed could be checked or stored on the way out.
        QVERIFY(!g->isEditing() && !g->isRowChanged());
        dugme(0);
        obradi();
        // A closed window may be hidden or already destroyed; either counts as closed.
        QVERIFY(!w || !w->isVisible());
        // The whole list is compared, not its size, so a failure shows the words that were said.
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(redova(tabela), pre);
    }
};

VRK_TEST_MAIN(TstOdbijenaCelija)
#include "tst_odbijenacelija.moc"
