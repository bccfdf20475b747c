// What a production window's check says on the status bar of a refused cell
// or box lasts only while the refusal does, driven by keys and the mouse on
// both databases: a cell mended (to the code it held before, which passes no
// check of its own) or a box mended, and a header change given up, leave no
// refusal standing; other words (an item's or a location's name) stay.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/forms/frmRNalogDan.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

// Each case gets its own books: init fills them and registers the windows, a test opens one window
// with otvori and works it as a user would, and cleanup takes window and books down. Keys go to
// whatever widget holds the focus at that moment, so a step relies on the one before it having
// left the cursor in the right box or cell. What the window says is read from f->status.tekst, the
// fixture's status line. The events are worked off after a key or click, before the text, the
// focus or the navigator's mode is compared.
class TstOdbijanjeNaStatusu : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    // Becomes null by itself when the window is destroyed, so navigator() and cleanup() can test
    // or delete it without a dangling pointer.
    QPointer<QWidget> w;

    // Handling one event may queue others, hence several passes. The number is fixed and nothing
    // is waited for: work behind a timer with a real delay may still be pending on return.
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Types the text one character at a time, a "\b" in it standing for the Backspace key: "1\b"
    // types a digit and takes it away again, which leaves an opened editor empty.
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst) {
            if (c == u'\b')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            // The first character may open a cell's editor, which then takes the focus. The events
            // are processed and focusWidget() is asked again before the next character, or the
            // rest could go to the wrong widget.
            QCoreApplication::processEvents();
        }
    }
    static void taster(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        obradi();
    }
    // Gives null when the window did not open or is not a widget, so callers check the result. The
    // window is made active because the key helpers need QApplication::focusWidget(), which is
    // null while no window of the program has the focus.
    QWidget* otvori(const QString& prozor)
    {
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        if (w) {
            w->show();
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
        }
        return w;
    }
    RecordNavigator* navigator() const { return w ? w->findChild<RecordNavigator*>() : nullptr; }
    // The button is looked up by its object name below the navigator. The window must be open and
    // have both, as neither is checked here.
    void klikni(const char* dugme)
    {
        QTest::mouseClick(navigator()->findChild<QToolButton*>(QLatin1String(dugme)), Qt::LeftButton);
        obradi();
    }

private slots:
    // These rows are global: each test function, with each of its own rows, runs once per database
    // row, and init() reads which one by QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        // A null fixture has two meanings, told apart by nema: set, the PostgreSQL database is not
        // configured and the case is skipped; not set, making the books failed and so does the
        // test.
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        // Order 1 is a single order, its product 20 in the header. Order 2 has product 0 there,
        // its product in RNalogProizvod and its material 10 in RNalog1, which gives the two grids
        // of the collective order a line each. P1 is deleted first so that its insert cannot meet
        // a row already there.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina) "
                                          "VALUES (30, 10, 1, 2)"),
                           QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', NULL, '03', 'P1', 20, 4, 4)"),
                           QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (2, '0000', '0002/25', NULL, '03', 'P1', 0, 4, 4)"),
                           QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Naruceno, Kolicina, Cena, ProdCena) "
                                          "VALUES (2, 20, 4, 4, 0, 5)"),
                           QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (2, 10, '03', 20, 4, 4, 1.5)")}));
        // The date is bound as a parameter, so no date literal has to suit both databases. Without
        // a WHERE both orders get 10.03.2025, the day the day's orders case types into its date
        // box.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RNalog SET Datum = ?"), {QDate(2025, 3, 10)}));
        // Only product 20 gets a norm here. Its material 10 is the code the norm cases type back,
        // and article 11, left without a norm, is what the collective order refuses as a product.
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        production::registrujForme();
    }
    void cleanup()
    {
        // The window goes before the fixture whose books it was opened on. Deleting a null pointer
        // does nothing, so a test that failed before opening a window is cleaned up the same way.
        delete w.data();
        f.reset();
    }

    // The window, its grid, the stored line's cell, what is typed over it
    // (refused, with the words the status bar then shows) and what mends it.
    void cellMendedLeavesNoRefusal_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("lose");
        QTest::addColumn<QString>("odbijanje");
        QTest::addColumn<QString>("dobro");
        // "1o" ends in the letter o, not in a zero, so it is no number at all, while the mending
        // "10" is the code the line was stored with.
        QTest::newRow("norm, the material's code typed back") << "frmSastav" << "grid" << 0 << 0 << "1o"
                                                              << "Neispravna šifra materijala" << "10";
        QTest::newRow("norm, another material") << "frmSastav" << "grid" << 0 << 0 << "1o"
                                                << "Neispravna šifra materijala" << "11";
        QTest::newRow("norm, a quantity emptied then typed") << "frmSastav" << "grid" << 0 << 4 << "1\b"
                                                             << "Količina se mora uneti" << "2";
        QTest::newRow("norm, the product's code typed back") << "frmSastav" << "grdPro" << 0 << 1 << "2o"
                                                             << "Neispravna šifra proizvoda" << "20";
        QTest::newRow("composition, the component typed back") << "frmSastavRekl" << "grid" << 0 << 0 << "1o"
                                                               << "Neispravna šifra artikla" << "10";
        // Unlike the "1o" and "2o" cases, 11 is a well-formed code; it is refused for its missing
        // norm, and the expected words carry the code.
        QTest::newRow("collective order, a product without a norm, then its own")
            << "frmRNalogZbirni" << "grdProizvodi" << 0 << 0 << "11" << "Neispravna definicija normativa za artikal 11"
            << "20";
        QTest::newRow("collective order, the material typed back") << "frmRNalogZbirni" << "grdStavke" << 0 << 1 << "1o"
                                                                   << "Neispravna šifra materijala" << "10";
        QTest::newRow("day's orders, the product typed back") << "frmRNalogDan" << "grdNalozi" << 0 << 3 << "2o"
                                                              << "Neispravna šifra proizvoda" << "20";
    }
    void cellMendedLeavesNoRefusal()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(int, red);
        QFETCH(int, kolona);
        QFETCH(QString, lose);
        QFETCH(QString, odbijanje);
        QFETCH(QString, dobro);
        QVERIFY(otvori(prozor));
        // This window shows a day's orders, so the date init() gave them has to be typed and shown
        // before the grid has a line to click.
        if (auto* d = qobject_cast<production::frmRNalogDan*>(w.data())) {
            QTest::mouseDClick(d->txtDatum, Qt::LeftButton);
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(QStringLiteral("10.03.2025"));
            taster(Qt::Key_Tab);
            QTest::mouseClick(d->cmdPrikaz, Qt::LeftButton);
            obradi();
        } else if (RecordNavigator* nav = navigator()) {
            // The last record is order 2, the collective one; the window's two grids are filled
            // from it.
            if (prozor == u"frmRNalogZbirni")
                klikni("cmdPoslednji");
            klikni("cmdStavke");
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        // The line must exist: an invalid index has an empty rectangle, and the click would land
        // elsewhere.
        QVERIFY(g && g->model() && g->model()->rowCount() > red);
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        obradi();
        kucaj(lose);
        taster(Qt::Key_Tab);
        QVERIFY2(f->status.tekst.startsWith(odbijanje), qPrintable(f->status.tekst));
        // The Tab was refused as well, not only commented on: the cursor is still in the cell.
        QCOMPARE(g->currentColumn(), kolona);

        // Mended in the cell, which keeps the cursor: the refusal goes.
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(dobro);
        taster(Qt::Key_Tab);
        // Only the first three words are compared, so "Neispravna definicija normativa" is caught
        // whichever article follows it. The text need not be empty, since an item's name may
        // rightly stand there.
        QVERIFY2(!f->status.tekst.startsWith(odbijanje.section(u' ', 0, 2)), qPrintable(f->status.tekst));
        QVERIFY(g->currentColumn() != kolona);
        taster(Qt::Key_Escape);
        taster(Qt::Key_Escape);
    }

    // The single order's header being changed: an emptied ordered quantity
    // is asked for on the status bar until one is typed; a warehouse no
    // location has is refused until the change is given up by "Odustani".
    void headerBoxMendedLeavesNoRefusal()
    {
        QVERIFY(otvori(QStringLiteral("frmRNalog")));
        klikni("cmdIzmena");
        QCOMPARE(navigator()->formMode(), int(RecordNavigator::EntryMode));
        auto* naruceno = w->findChild<QLineEdit*>(QStringLiteral("txtObvez_8"));
        auto* magacin = w->findChild<QLineEdit*>(QStringLiteral("txtObvez_5"));
        QVERIFY(naruceno && magacin);

        QTest::mouseClick(naruceno, Qt::LeftButton);
        taster(Qt::Key_A, Qt::ControlModifier);
        taster(Qt::Key_Backspace);
        taster(Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QStringLiteral("Unesite poručenu količinu"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(naruceno));
        // The box was left empty and still has the focus, so the 4 is typed without selecting
        // anything first.
        kucaj(QStringLiteral("4"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QString());

        QTest::mouseClick(magacin, Qt::LeftButton);
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("99"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna šifra objekta"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(magacin));
        // A warehouse of the book: its name.
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("04"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QStringLiteral("Ambalaza"));
        QTest::mouseClick(magacin, Qt::LeftButton);
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("99"));
        taster(Qt::Key_Tab);
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna šifra objekta"));
        // Pressed with the refused 99 still in the box: giving up the change has to work from
        // within a refusal.
        klikni("cmdOdustani");
        QCOMPARE(navigator()->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->status.tekst, QString());
        // Neither the accepted 04 nor the refused 99 reached the table; the order keeps the
        // warehouse it was seeded with.
        QCOMPARE(MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT Magacin FROM RNalog WHERE Broj = 1"))),
                 QStringLiteral("03"));
    }
};

VRK_TEST_MAIN(TstOdbijanjeNaStatusu)
#include "tst_odbijanjenastatusu.moc"
