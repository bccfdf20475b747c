// A line typed in each production window with lines, its last cell still
// in its editor, and the window left by each of its ways out, driven by keys
// and the mouse on both databases: the line is stored with what was typed,
// read back from the database, and no message says anything went wrong.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "master/items/AsortimanPodaci.h"
#include "production/forms/frmPrijemGotovihPr.h"
#include "production/forms/frmRNalogDokumenti.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

// The cells typed on the new line: column and text; the last stays in its editor.
using Celije = QList<std::pair<int, QString>>;

// Each test opens a window by name, types into a grid through real key and mouse events, and stops
// while the last cell is still being edited. It then leaves by the way its data row names and
// checks two things: the texts collected in the fixture's messages, and the value or row count
// read from the database. The fixture and the window are shared members, built anew by init() and
// taken down by cleanup() around every data row, so no row depends on an earlier one. The helpers
// expect the window under test to be active, because keys go to whichever widget holds the focus.
class TstIzlazIzStavki : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    // Becomes null by itself when the window is destroyed, so a test can check that a close really
    // destroyed it, and cleanup() can delete it without knowing how it was left.
    QPointer<QWidget> w;

    static void obradi()
    {
        // Handlers can post further events while they run, so one pass may not reach the end of
        // the chain. Five passes let it settle without a timed wait.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void kucaj(const QString& tekst)
    {
        // The focus widget is asked for again at each character: the first key can open the cell's
        // editor, and the rest must go there and not to the view.
        for (const QChar c : tekst) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void klikCelije(DataGrid* g, int red, int kolona)
    {
        // visualRect() is in viewport coordinates, so the viewport is clicked, not the view.
        // Nothing scrolls here: the cell has to be within the visible part of the grid. The index
        // comes from the view's model, which also has the blank new line.
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        obradi();
    }
    static QList<reports::frmIzvestaji*> izvestaji()
    {
        // Report windows are top-level and are not held in w, so they have to be searched for. The
        // result is a list of its own, which lets cleanup() delete the windows while walking it.
        QList<reports::frmIzvestaji*> l;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                l << r;
        return l;
    }
    // A number as typed, a text as typed.
    static QString kao(const QVariant& v)
    {
        // Brings the stored value and the typed text to one form: a column giving "3.00" becomes
        // "3", as typed. What does not parse as a number is only trimmed, and a null gives an
        // empty text, which matches no typed quantity.
        bool broj = false;
        const double d = v.toString().toDouble(&broj);
        return broj ? QString::number(d) : v.toString().trimmed();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Tells a database that is not configured, which skips the row, from books that could not
        // be made, which fails it.
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 10, 0.50, QDate(2025, 3, 1)));
        // Tariff P1 is deleted first so that the insert cannot meet an existing row. Two
        // compositions, 30 and 31, are made so that there is another product to move to; both use
        // only component 10, which leaves 11 free to be typed as a new line.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           QStringLiteral("INSERT INTO RezTrosak (RezTrosakID, NazivRezTroska) VALUES (1, 'Rad'), (2, 'Struja')"),
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           test::ProizvodnjaFixture::artikal(21, "Q", "Kifla"),
                           test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           test::ProizvodnjaFixture::artikal(31, "T", "Mali paket"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket'), (31, 'Mali paket')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina) "
                                          "VALUES (30, 10, 1, 2), (31, 10, 1, 1)")}));
        // Two products with norms, again so that there is another one to click. Neither uses
        // material 11, and cost 2 is left free, so a row found under those codes can only be the
        // typed one.
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 2}}));
        QVERIFY(f->normativ(21, {{10, 0.5, QStringLiteral("03")}}));
        // Order 1 names its product in its own Sifra (20). Order 2 has 0 there and keeps its
        // product in RNalogProizvod, which makes it the collective one. The figures agree with the
        // norm: 4 pieces at 1 of material 10 give 4, and 4 of cost 1 at price 2 give 8.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', '2025-03-10', '03', 'P1', 20, "
                                          "4, 4)"),
                           QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) "
                                          "VALUES (2, '0000', '0002/25', '2025-03-10', '03', 'P1', 0)"),
                           QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Naruceno, Kolicina, Cena, ProdCena) "
                                          "VALUES (2, 20, 4, 4, 0, 5)"),
                           QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (1, 10, '03', 0, 4, 4, 1.5), (2, 10, '03', 20, 4, 4, 1.5)"),
                           QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                          "VALUES (1, 1, 1, 4, 2, 8)")}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        // The tests open windows by name through app::otvoriFormu, so the forms have to be
        // registered before the first one is asked for.
        production::registrujForme();
    }
    void cleanup()
    {
        // Windows go before the fixture, whose connection they work on. Deleting w is a no-op when
        // the way out has already destroyed the window.
        for (reports::frmIzvestaji* r : izvestaji())
            delete r;
        delete w.data();
        f.reset();
    }

    // The window, its grid, the cells of the new line, the way out, and
    // where the line is read back: its table, the key column and code.
    void lineKeptByEveryWayOut_data()
    {
        // The order of the columns is the order in which the values are streamed into each row
        // below; the two must be changed together.
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");
        QTest::addColumn<Celije>("celije");
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("kljuc");
        QTest::addColumn<int>("sifra");
        struct Prozor
        {
            const char* ime;
            const char* prozor;
            const char* mreza;
            Celije celije;
            QStringList izlazi;
            // Placed after FROM as it stands, so it may carry its own WHERE to narrow the search
            // to one order or composition. The test then joins the key with AND instead of WHERE.
            const char* tabela;
            const char* kljuc;
            int sifra;
        };
        const QStringList nalog{"Stavke", "Štampa", "zatvaranje"};
        const QStringList sastav{"Izlaz", "Štampa", "zatvaranje", "drugi proizvod"};
        // In each entry the last cell is the quantity, whose text is also the value expected from
        // the database, and sifra repeats the code typed in an earlier cell. That code must not be
        // among the lines made in init(), or the read-back could find an old row. The two entries
        // typed in grdPro leave out "drugi proizvod", since that way out clicks in grdPro itself.
        const Prozor prozori[] = {
            {"work order, cost", "frmRNalog", "grdRad", {{0, "2"}, {1, "2"}, {3, "3"}}, nalog, "RNalogR WHERE Broj = 1",
             "Sifra", 2},
            {"collective, product", "frmRNalogZbirni", "grdProizvodi", {{0, "21"}, {3, "3"}}, nalog,
             "RNalogProizvod WHERE RNalogId = 2", "Sifra", 21},
            {"collective, material", "frmRNalogZbirni", "grdStavke", {{1, "11"}, {4, "3"}}, nalog,
             "RNalog1 WHERE Broj = 2", "Sifra", 11},
            {"norm, material", "frmSastav", "grid", {{0, "11"}, {4, "3"}}, sastav, "NormativMatSpec", "SifraMaterijala",
             11},
            {"norm, cost", "frmSastav", "grdRad", {{0, "2"}, {3, "3"}}, sastav, "NormativRezSpec", "RezTrosakID", 2},
            {"norm, product", "frmSastav", "grdPro", {{1, "30"}, {7, "3"}}, {"Izlaz", "zatvaranje"}, "Normativ",
             "SifraProizvoda", 30},
            {"composition, component", "frmSastavRekl", "grid", {{0, "11"}, {4, "3"}},
             sastav + QStringList{"Izračunaj"}, "SastavSt WHERE Sifra = 30", "SifraSastav", 11},
            {"composition, article", "frmSastavRekl", "grdPro", {{0, "21"}, {4, "3"}}, {"Izlaz", "zatvaranje"}, "Sastav",
             "Sifra", 21},
        };
        // Every entry is crossed with its own ways out: three times 3 for the orders, 4 + 4 + 2
        // for the norm and 5 + 2 for the composition, 26 rows for each database.
        for (const Prozor& p : prozori)
            for (const QString& izlaz : p.izlazi)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(p.ime), izlaz)))
                    << QString::fromLatin1(p.prozor) << QString::fromLatin1(p.mreza) << p.celije << izlaz
                    << QString::fromLatin1(p.tabela) << QString::fromLatin1(p.kljuc) << p.sifra;
    }
    void lineKeptByEveryWayOut()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(Celije, celije);
        QFETCH(QString, izlaz);
        QFETCH(QString, tabela);
        QFETCH(QString, kljuc);
        QFETCH(int, sifra);
        // The order windows open on the last order: the single one's own
        // comes last without the collective one.
        if (prozor == u"frmRNalog")
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RNalogProizvod"), QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 2"),
                               QStringLiteral("DELETE FROM RNalog WHERE Broj = 2")}));
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        auto* nav = w->findChild<RecordNavigator*>();
        // Usable only in a window with a navigator. "Stavke" below calls it without asking,
        // because only the order windows list that way out.
        const auto dugme = [&](const char* ime) {
            auto* b = nav->findChild<QToolButton*>(QLatin1String(ime));
            QVERIFY2(b && b->isEnabled(), ime);
            QTest::mouseClick(b, Qt::LeftButton);
            obradi();
        };
        // The order windows have to be switched to lines mode before a line can be typed; the same
        // button later serves as the way out "Stavke". The norm and composition windows have no
        // navigator and are typed in directly.
        if (nav) {
            dugme("cmdStavke");
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        QVERIFY(g && g->model() && g->allowAddNew());
        // The grid's own model does not count the blank new line, so its row count is the index of
        // that line. It is taken once, before typing.
        const int novi = g->model()->rowCount();
        for (qsizetype i = 0; i < celije.size(); ++i) {
            klikCelije(g, novi, celije[i].first);
            kucaj(celije[i].second);
            // Tab finishes every cell but the last. With {0, "21"}, {3, "3"} the 21 is left by
            // Tab, while the 3 stays in its open editor, which is the state the test needs.
            if (i + 1 < celije.size())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            obradi();
        }
        // Without an open editor the way out would have nothing left to commit, and the row would
        // pass without testing anything.
        QVERIFY(g->isEditing());
        // The window may be gone after its way out.
        const QString polje = g->column(celije.last().first)->dataField();
        // Drops whatever opening and typing reported, so that the comparison below covers the way
        // out alone.
        f->messages.clear();
        QStringList pitanja;
        if (izlaz == u"Stavke") {
            dugme("cmdStavke");
        } else if (izlaz == u"Štampa" && nav) {
            // The print asks which print; cancelled, it prints nothing.
            f->messages.answer(MsgCancel);
            dugme("cmdStampa");
            pitanja = f->messages.texts();
        } else if (izlaz == u"Štampa") {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk_1")), Qt::LeftButton);
        } else if (izlaz == u"Izračunaj") {
            // The answer is queued before the click, as the question is asked while the click is
            // being handled. Texts asked up to then become the expected ones; a message coming
            // later still fails the comparison.
            f->messages.answer(MsgCancel);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk_2")), Qt::LeftButton);
            pitanja = f->messages.texts();
        } else if (izlaz == u"Izlaz") {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOk_0")), Qt::LeftButton);
        } else if (izlaz == u"zatvaranje") {
            w->close();
        } else if (izlaz == u"drugi proizvod") {
            auto* pro = w->findChild<DataGrid*>(QStringLiteral("grdPro"));
            // Row 1 is the second product, so the grid needs at least two; init() provides norms
            // for 20 and 21 and compositions 30 and 31.
            QVERIFY(pro && pro->model()->rowCount() > 1);
            klikCelije(pro, 1, prozor == u"frmSastav" ? 2 : 1);
        }
        obradi();
        QCOMPARE(f->messages.texts(), pitanja);
        // Reads the table, not the grid. For the collective material this is the last column's
        // field FROM RNalog1 WHERE Broj = 2 AND Sifra = 11; for the norm material, FROM
        // NormativMatSpec WHERE SifraMaterijala = 11.
        QCOMPARE(kao(f->con().scalar(QStringLiteral("SELECT %1 FROM %2 %3 %4 = ?")
                                         .arg(polje, tabela,
                                              tabela.contains(QLatin1String(" WHERE ")) ? QStringLiteral("AND")
                                                                                        : QStringLiteral("WHERE"),
                                              kljuc),
                                     {sifra})),
                 celije.last().second);
    }

    // A line without its code, its quantity still in its editor: the
    // window's close and another product are refused with the form's
    // reason, the window and the line stay, nothing is stored; Esc drops
    // the line and the window then closes without a word.
    void refusedLineKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("tabela");
        // The column is that of the quantity, so the code stays empty and the expected text is the
        // form's request for that code.
        QTest::newRow("work order, close") << "frmRNalog" << "grdRad" << 3 << "zatvaranje" << "Unesite šifru troška."
                                           << "RNalogR";
        QTest::newRow("collective, close") << "frmRNalogZbirni" << "grdProizvodi" << 3 << "zatvaranje"
                                           << "Unesite šifru proizvoda." << "RNalogProizvod";
        QTest::newRow("norm, close") << "frmSastav" << "grid" << 4 << "zatvaranje" << "Unesite šifru materijala."
                                     << "NormativMatSpec";
        QTest::newRow("norm, another product") << "frmSastav" << "grid" << 4 << "drugi proizvod"
                                               << "Unesite šifru materijala." << "NormativMatSpec";
        QTest::newRow("composition, close") << "frmSastavRekl" << "grid" << 4 << "zatvaranje"
                                            << "Unesite šifru artikla sastavnice." << "SastavSt";
        QTest::newRow("composition, another product") << "frmSastavRekl" << "grid" << 4 << "drugi proizvod"
                                                      << "Unesite šifru artikla sastavnice." << "SastavSt";
    }
    void refusedLineKeepsTheWindow()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(int, kolona);
        QFETCH(QString, izlaz);
        QFETCH(QString, poruka);
        QFETCH(QString, tabela);
        if (prozor == u"frmRNalog")
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RNalogProizvod"), QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 2"),
                               QStringLiteral("DELETE FROM RNalog WHERE Broj = 2")}));
        // Counts the whole table without a condition, so a line stored under any order or product
        // would show.
        const QString broj = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
        const int pre = f->con().scalar(broj).toInt();
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        if (auto* nav = w->findChild<RecordNavigator*>()) {
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        QVERIFY(g && g->model());
        const int novi = g->model()->rowCount();
        klikCelije(g, novi, kolona);
        kucaj(QStringLiteral("2"));
        QVERIFY(g->isEditing());
        f->messages.clear();
        // Used twice, first to be refused and then to succeed, so that both attempts leave in
        // exactly the same way.
        const auto izadji = [&] {
            if (izlaz == u"zatvaranje") {
                w->close();
            } else {
                auto* pro = w->findChild<DataGrid*>(QStringLiteral("grdPro"));
                klikCelije(pro, 1, 1);
            }
            obradi();
        };
        izadji();
        // Exactly one message: a refusal repeated by a second attempt to write the line would fail
        // here.
        QCOMPARE(f->messages.texts(), QStringList{poruka});
        // The pointer is tested first, as a window destroyed by its close would leave it null.
        QVERIFY(w && w->isVisible());
        QCOMPARE(f->con().scalar(broj).toInt(), pre);
        QCOMPARE(g->currentRow(), novi);
        // Esc undoes the cell being typed, then drops the line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        obradi();
        // A single Esc may already have dropped both the cell and the line; the second is sent
        // only while something is left to undo.
        if (g->isEditing() || g->isRowChanged()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            obradi();
        }
        QVERIFY(!g->isEditing() && !g->isRowChanged());
        f->messages.clear();
        izadji();
        QCOMPARE(f->messages.texts(), QStringList{});
        // Only a close destroys the window; after moving to another product it stays open.
        if (izlaz == u"zatvaranje")
            QVERIFY(!w);
        QCOMPARE(f->con().scalar(broj).toInt(), pre);
    }

    // The day's orders: a made quantity typed over an order of the list,
    // still in its editor, and the window left by its buttons, its close
    // or another list: the quantity is the order's, read back.
    void dailyOrderQuantityKeptByEveryWayOut_data()
    {
        QTest::addColumn<QString>("izlaz");
        for (const char* i : {"Izlaz", "zatvaranje", "Svi nalozi", "Zatvori"})
            QTest::newRow(i) << QString::fromUtf8(i);
    }
    void dailyOrderQuantityKeptByEveryWayOut()
    {
        QFETCH(QString, izlaz);
        // Leaves the order inserted next as the only one, so it must be row 0 of the list. The
        // lines are deleted before the orders they belong to.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RNalogR"), QStringLiteral("DELETE FROM RNalog1"),
                           QStringLiteral("DELETE FROM RNalogProizvod"), QStringLiteral("DELETE FROM RNalog")}));
        // Dated today, since the window shows the day's orders and a fixed date would fall out of
        // the list. Ordered is 6 and made is 0, so a 5 read back can only be the typed quantity.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                                "Naruceno, Kolicina, Status) VALUES (1, '0000', '0001/25', ?, '03', 'P1', "
                                                "20, 6, 0, 0)"),
                                 {QDate::currentDate()}));
        w = qobject_cast<QWidget*>(app::otvoriFormu(QStringLiteral("frmRNalogDan")).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdPrikaz")), Qt::LeftButton);
        obradi();
        auto* g = w->findChild<DataGrid*>(QStringLiteral("grdNalozi"));
        QVERIFY(g && g->isVisible() && g->model() && g->model()->rowCount() == 1);
        klikCelije(g, 0, 7);
        kucaj(QStringLiteral("5"));
        QVERIFY(g->isEditing());
        f->messages.clear();
        QStringList poruke;
        if (izlaz == u"Izlaz") {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdIzlaz")), Qt::LeftButton);
        } else if (izlaz == u"zatvaranje") {
            w->close();
        } else if (izlaz == u"Svi nalozi") {
            QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("Option1_2")), Qt::LeftButton);
        } else {
            // The order has its quantity now, but no requisition.
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdZatv")), Qt::LeftButton);
            // The order's materials were deleted above, so closing it is refused with this text.
            // The quantity must be stored all the same, as the last check expects 5 here too.
            poruke << QStringLiteral("Ne možete zatvoriti nalog za koji niste uneli TREBOVANJA MATERIJALA");
        }
        obradi();
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(kao(f->con().scalar(QStringLiteral("SELECT Kolicina FROM RNalog WHERE Broj = 1"))), QStringLiteral("5"));
    }

    // The order's requisition and a costing's finished-goods receipt: a
    // quantity typed over a line, still in its editor, is the document's
    // when the window is left by "&Upis" (and the requisition's close box,
    // which saves as well).
    void documentQuantityInItsEditor_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("izlaz");
        QTest::newRow("requisition, Upis") << "trebovanje" << "Upis";
        QTest::newRow("requisition, close box") << "trebovanje" << "zatvaranje";
        QTest::newRow("finished-goods receipt, Upis") << "primopredajnica" << "Upis";
    }
    void documentQuantityInItsEditor()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, izlaz);
        const auto kucajPaIzadji = [izlaz](QDialog* d, DataGrid* g, int red, int kolona) {
            klikCelije(g, red, kolona);
            // Over what the line holds (the requisition issues the order's 4).
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            // Ctrl+A has selected the old value, so the 3 replaces it; otherwise a line holding 4
            // could end up with both digits.
            kucaj(QStringLiteral("3"));
            QVERIFY(g->isEditing());
            if (izlaz == u"Upis")
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
            else
                d->close();
        };
        f->messages.clear();
        if (prozor == u"trebovanje") {
            // The order's requisition, made at the first opening.
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RNalogProizvod"), QStringLiteral("DELETE FROM RNalog1 WHERE Broj = 2"),
                               QStringLiteral("DELETE FROM RNalog WHERE Broj = 2")}));
            // The handler is set before the dialog is opened, because Prikaz() returns only after
            // the dialog has been driven and left.
            test::kadSeOtvori<production::frmRNalogTrebovanje>([&](production::frmRNalogTrebovanje* p) {
                kucajPaIzadji(p, p->grdStavke, 0, 4);
            });
            production::frmRNalogTrebovanje t;
            t.Prikaz(1);
            QCOMPARE(f->messages.texts(), QStringList{});
            // One row is expected: material 10 issued with 3, not with the order's 4. A second
            // document for the same order would add a row and fail.
            QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE r.RNalog "
                                              "= '0001/25'"),
                               QStringLiteral("r.Promena, s.Sifra, s.Izlaz"), QStringLiteral("r.Protokol")),
                     QStringLiteral("241 10 3"));
            return;
        }
        QString why;
        QVERIFY2(master::asortiman::KreirajTabele(f->con(), why), qPrintable(why));
        // The assortment offers two articles, 20 and 21. The quantity is typed on row 1, which is
        // article 21.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Asortiman"), QStringLiteral("DELETE FROM Asortiman0"),
                           QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (1, 'Prvi', '0000')"),
                           QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 20, 3), (1, 21, 4)")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (1, 'PP-1', ?)"),
                                 {QDate(2025, 3, 10)}));
        test::kadSeOtvori<production::frmPrijemGotovihPr>([&](production::frmPrijemGotovihPr* p) {
            kucajPaIzadji(p, p->grdStavke, 1, 3);
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);
        QCOMPARE(f->messages.texts(), QStringList{});
        // Only the article given a quantity is stored: 20 is absent, and 21 has line number 1
        // although it stood second in the grid.
        QCOMPARE(f->redovi(QStringLiteral("Kalk"), QStringLiteral("RedBroj, Sifra, Kolicina"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 21 3"));
    }
};

VRK_TEST_MAIN(TstIzlazIzStavki)
#include "tst_izlazizstavki.moc"
