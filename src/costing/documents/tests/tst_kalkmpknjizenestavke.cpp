// The lines of a costing posted by another workstation while they were
// open, headless on both databases, driven by keys and mouse: under Zabrana
// a costing in the general ledger refuses a change, an addition and a
// deletion with the reason, nothing of it changes and the window shows the
// posted lines again, closed; without Zabrana the change is written and the
// window says that the postings now differ.
#include "testsupport/TestMain.h"
#include "../../../goods/tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/KoloneStavki.h"
#include "db/StavkeKnjizenog.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using costing::frmKalkMp;
namespace kol = costing::kolona;

// One data-driven test carries the whole scenario: the window opens its lines while the costing is
// not posted, SQL run beside the window then posts it, and only after that does the user's change
// arrive by keys and mouse. The window thus holds an older state than the database, and each case
// checks the message, the stored lines and the grid's switches against each other.
class TstKalkMpKnjizeneStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    test::StatusPanelZaTest m_status;
    // A guarded pointer: it turns null if the window deletes itself, and deleting null in
    // cleanup() does nothing.
    QPointer<frmKalkMp> w;

    // Falls back to the active window when no control has the focus. It has to be asked again
    // before each key, since a key can move the focus.
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    // One pass is not enough when the handling of an event posts another one; five passes let such
    // chains run out.
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Typed one character at a time, looking up the focus for each: the first character can open
    // an editor or the article box, and the rest must go there.
    static void kucajTipke(const QString& tekst)
    {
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
    // Clicks the cell as a user would, scrolling to it first. A row or column the view does not
    // show has no valid rectangle and gives false. The row equal to rowCount() is the empty row
    // for a new line.
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        obradi();
        return true;
    }
    // Reads the quantity from the table, not from the grid, so a change only shown on the screen
    // cannot pass for a written one. Going through a double drops trailing zeros, so a stored
    // 2.0000 compares as "2".
    QString kolicina(int redBroj)
    {
        return QString::number(MojModul::NzBroj(
            f->con().scalar(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = 1 AND RedBroj = ?"), {redBroj})));
    }

    // Sets the program's state and seeds one costing, 1/105, not posted, with 2 of item 10 and 1
    // of item 11. Item 12 stays off the costing so that the addition has an article that is not a
    // duplicate. The rights are full here, so nothing but the posting can close the lines later.
    bool pripremi()
    {
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = app::prava().PravoCeneMP = app::prava().PravoPromenaNabCeneMP = true;
        app::statusPanel() = &m_status;
        QStringList sql = db::StrukturaBaze::tarifeStopeTable().createStatements(f->con().dialect());
        // The tariff goes in only when the fixture has not already brought it, since a second row
        // could clash.
        if (MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P1'"))) == 0)
            sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                  "VALUES ('P1', 'P1', 21, 21, 0)");
        sql << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P1', 21, '2000-01-01 00:00:00')")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena) VALUES (10, '001000', 'Ulje', 'l', 0, 'P1', 0, 0, 0)")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena) VALUES (11, '001100', 'Hljeb', 'kom', 0, 'P1', 0, 0, 0)")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena) VALUES (12, '001200', 'Sol', 'kg', 0, 'P1', 0, 0, 0)")
            << test::PostingFixture::vrsta(105, 'U', 1)
            << QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, IznosPDV, "
                              "IznosPDV2, StopaPDV, StopaPDV2, TipkPDV, TipuPDV, CeneFazno, IznosZtr, Knjizeno) "
                              "VALUES (1, 105, '1/105', '2025-03-10', '02', '0001', 0, 0, 0, 21, 7, 1, 1, 0, 0, 0)")
            << QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Cena, NabCena, "
                              "Knjizeno) VALUES (1, 1, 10, 'P1', 2, 10, 15, 10, 0)")
            << QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Cena, NabCena, "
                              "Knjizeno) VALUES (1, 2, 11, 'P1', 1, 4, 6, 4, 0)");
        return f->izvrsi(sql);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(pripremi());
    }
    // The window is deleted before the database under it. The remaining calls put program-wide
    // settings back, Zabrana among them, because the cases of one run share them.
    void cleanup()
    {
        delete w;
        master::oslobodiCArtikal();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::opcije().Zabrana = false;
        f.reset();
    }

    void linesOfACostingPostedMeanwhile_data()
    {
        QTest::addColumn<QString>("akcija");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("odbijeno");
        // Change and deletion run with and without Zabrana, the addition only with it: five rows
        // for each database. The accepted branch of the test treats whatever is not "izmena" as a
        // deletion, so a row for an accepted addition would need a check of its own.
        for (const char* a : {"izmena", "brisanje"}) {
            QTest::addRow("%s, Zabrana, u glavnoj knjizi", a) << QString::fromLatin1(a) << true << true;
            QTest::addRow("%s, bez Zabrane", a) << QString::fromLatin1(a) << false << false;
        }
        QTest::newRow("dodavanje, Zabrana, u glavnoj knjizi") << QStringLiteral("dodavanje") << true << true;
    }

    void linesOfACostingPostedMeanwhile()
    {
        QFETCH(QString, akcija);
        QFETCH(bool, zabrana);
        QFETCH(bool, odbijeno);

        w = new frmKalkMp;
        qint32 promena = 105, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
        w->show();
        w->activateWindow();
        // Clicks and keys find their target through the focus, so the test waits until the window
        // is really active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The lines opened while the costing is not posted: open to the user.
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isVisible() && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton);
        obradi();
        DataGrid* g = w->grdStavke;
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // All three switches are on before the posting, so finding them off at the end can only
        // come from the refusal.
        QVERIFY(g->allowAddNew() && g->allowUpdate() && g->allowDelete());
        QCOMPARE(g->rowCount(), 2);

        // Another workstation posts it meanwhile and books it in the ledger.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1, Protokol = 55 WHERE Broj = 1"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N9', 1, '1320', '2025-03-10', 24, 0, 55)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N9', 2, '4330', '2025-03-10', 0, 24, 55)")}));
        // Zabrana and the user's rights change only now, after the lines were opened, so the
        // refusal has to come when the line is written. Messages from the opening are cleared so
        // that those read below belong to the action.
        app::opcije().Zabrana = zabrana;
        app::prava().PravoSuperuser = false;
        f->messages.clear();

        // Enter ends the cell, and the click on the other row makes the grid write the changed
        // line.
        if (akcija == QLatin1String("izmena")) {
            QVERIFY(klikCelije(g, 0, kol::Kolicina));
            kucajTipke(QStringLiteral("7"));
            tipka(Qt::Key_Return);
            QVERIFY(klikCelije(g, 1, kol::Kolicina));
        } else if (akcija == QLatin1String("dodavanje")) {
            // The click on the row after the last one starts a new line. Code and quantity are
            // each ended with Enter, and moving to row 0 sends the line to be written.
            QVERIFY(klikCelije(g, g->rowCount(), 0));
            kucajTipke(QStringLiteral("001200"));
            tipka(Qt::Key_Return);
            kucajTipke(QStringLiteral("3"));
            tipka(Qt::Key_Return);
            QVERIFY(klikCelije(g, 0, kol::Kolicina));
        } else {
            // The click may open the cell for editing, where Delete would only erase text. Esc
            // closes the editor first, so that Delete falls on the line.
            QVERIFY(klikCelije(g, 1, kol::Naziv));
            if (g->isEditing())
                tipka(Qt::Key_Escape);
            tipka(Qt::Key_Delete);
        }
        // The short wait lets timers and delayed calls run before the results are read.
        QTest::qWait(20);
        obradi();

        const QString tekst = f->messages.texts().join(QStringLiteral(" / "));
        const QString linije = QString::number(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1"))));
        if (odbijeno) {
            // Looks for the refusal among the messages instead of comparing the whole list; the
            // collected text is printed when it is not there.
            QVERIFY2(f->messages.texts().contains(
                         db::StavkeKnjizenog::zakljucano(QStringLiteral("Kalkulacija"), QStringLiteral("1/105"))),
                     qPrintable(tekst));
            // The table holds what was seeded, 2 lines with quantities 2 and 1, whichever action
            // was tried. The grid must agree with it and have all three switches off, so a second
            // attempt cannot start.
            QCOMPARE(linije, QStringLiteral("2"));
            QCOMPARE(kolicina(1), QStringLiteral("2"));
            QCOMPARE(kolicina(2), QStringLiteral("1"));
            QCOMPARE(g->rowCount(), 2);
            QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
        } else {
            // Only the two telling parts of the notice are matched: which costing is posted, and
            // that something now differs.
            QVERIFY2(tekst.contains(QStringLiteral("Kalkulacija 1/105 je proknjižena"))
                         && tekst.contains(QStringLiteral("razlikuju")),
                     qPrintable(tekst));
            if (akcija == QLatin1String("izmena"))
                QCOMPARE(kolicina(1), QStringLiteral("7"));
            else
                QCOMPARE(linije, QStringLiteral("1"));
        }
    }
};

VRK_TEST_MAIN(TstKalkMpKnjizeneStavke)
#include "tst_kalkmpknjizenestavke.moc"
