// The packaging of a goods document headless on both databases, typed into
// as the user does: every code listed, the saved quantities back, the
// columns by the document's direction, the crate rule, "&Upis" replacing
// the document's packaging and its answer, a failed save, a document
// recordset at its end, the tables missing; and the code list mode.
#include "testsupport/TestMain.h"
#include "../../tests/GridUnos.h"
#include "AmbalazaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "goods/packaging/frmAmbal0.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::frmAmbal0;

// Drives a window that holds the test until it is closed. Each test therefore schedules its steps
// with kadSePokaze first, then calls Prikaz or Sifarnik, and checks the collected values and the
// stored rows once that call returns.
class TstFrmAmbal0 : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AmbalazaFixture> f;
    // Owns the document recordset while a window works on it. The window gets a plain pointer, so
    // this must outlive its use.
    std::unique_ptr<ado::Recordset> rsDok;

    // Runs the step on the window as soon as it shows.
    void kadSePokaze(std::function<void(frmAmbal0*)> korak)
    {
        // A zero timer fires only once events are processed, which happens inside the window's own
        // loop after the caller has opened it. The step is copied into the timer because this
        // function returns long before it runs. It runs once, on the first visible window found.
        QTimer::singleShot(0, [korak] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<frmAmbal0*>(w); x && x->isVisible()) {
                    korak(x);
                    return;
                }
        });
    }
    static void klik(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The goods document's header recordset as its editor holds it.
    ado::Recordset* dokument(int broj)
    {
        // A new call replaces the previous recordset, so a pointer returned earlier must not be
        // used after it.
        rsDok = std::make_unique<ado::Recordset>();
        // The left join keeps a document whose partner is not in the list, with an empty name.
        // Returns null when the query cannot be opened.
        if (!rsDok->open(QStringLiteral("SELECT Kalk0.*, Partneri.NazivFirme FROM Kalk0 LEFT JOIN Partneri ON "
                                        "Kalk0.Partner = Partneri.Partner WHERE Kalk0.Broj = ?"),
                         f->con(), ado::CursorType::Static, ado::LockType::Optimistic, {broj}))
            return nullptr;
        return rsDok.get();
    }
    // What the grid shows, a row per code: code|delivered|returned.
    static QStringList kolicine(frmAmbal0* w)
    {
        // Reads the cells as displayed, not the database, so it also shows quantities that are not
        // saved yet. For example, code 1 with 24 delivered and none returned gives "1|24|0".
        QStringList out;
        for (int r = 0; r < w->grid->rowCount(); ++r)
            out << test::celija(w->grid, r, 0) + u'|' + test::celija(w->grid, r, 3) + u'|' + test::celija(w->grid, r, 4);
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AmbalazaFixture>();
        // As with the other databases' setup, only a PostgreSQL case without a configured server
        // is skipped; any other failed setup fails the test.
        if (!f->pripremiAmbalazu(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Three goods documents cover the directions: 40 is an output, 41 an input with a
        // supplier's invoice number, and 42 a transfer from location 01 to 02.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner) VALUES "
                           "(40, 225, 'O-40', '2024-03-05', '01', '000100')"),
            QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner, BrFakture, "
                           "DatumFakture) VALUES (41, 110, 'U-41', '2024-03-06', '01', '000123', 'F 77', '2024-03-04')"),
            QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner) VALUES "
                           "(42, 127, 'M-42', '2024-03-07', '01', '02', '000100')"),
        }));
        // The switch is global and a window that finds no tables turns it off, so each test turns
        // it on again.
        app::prekidaci().Ambalaza = true;
    }
    void cleanup()
    {
        // The recordset is closed before the fixture takes its connection away.
        rsDok.reset();
        f.reset();
    }

    void outputDocumentWithCrates()
    {
        QStringList prikazano;
        QStringList posle;
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([&](frmAmbal0* x) {
            // Taken before anything is typed: a document without packaging still lists all four
            // codes, each with zero quantities.
            prikazano = kolicine(x);
            // Caption and field are joined to show which stored column the delivered quantity is
            // bound to: Izlaz for an output document.
            prikazano << x->windowTitle() << x->lblDokument[0]->text() << x->lblDokument[1]->text()
                      << x->grid->column(3)->caption() + u'=' + x->grid->column(3)->dataField();
            // 24 bottles, 12 to the crate 5: two crates in the same column.
            QVERIFY(test::kucajUCeliju(x->grid, 0, 3, QStringLiteral("24")));
            posle << kolicine(x).join(u' ');
            // 0 and a cleared cell leave the crates as they were.
            QVERIFY(test::kucajUCeliju(x->grid, 0, 3, QStringLiteral("0")));
            QVERIFY(test::kucajUCeliju(x->grid, 0, 4, QString()));
            posle << kolicine(x).join(u' ');
            // Halves round to the even number: 18 / 12 = 1.5 gives 2 crates, 30 / 12 = 2.5 also
            // gives 2, and 42 / 12 = 3.5 gives 4. Rounding halves up would give 3 for 30, and this
            // list would catch it.
            for (const char* n : {"18", "30", "42"}) {
                QVERIFY(test::kucajUCeliju(x->grid, 0, 3, QLatin1String(n)));
                // Row 2 is code 5, the crate that belongs to the bottles in row 0.
                posle << test::celija(x->grid, 2, 3);
            }
            // No pack size, no crate: nothing else changes.
            QVERIFY(test::kucajUCeliju(x->grid, 1, 3, QStringLiteral("24")));
            QVERIFY(test::kucajUCeliju(x->grid, 3, 4, QStringLiteral("1")));
            // The crates still read 4 from the 42 bottles, although 24 of code 2 and one returned
            // of code 7 were added.
            posle << kolicine(x).join(u' ');
            klik(x->cmdOk);
        });
        // The call returns after the step has pressed the button, so both lists are complete when
        // they are compared.
        QVERIFY(w.Prikaz(dokument(40)));
        QCOMPARE(prikazano, (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|0|0"), QStringLiteral("5|0|0"),
                                         QStringLiteral("7|0|0"),
                                         QStringLiteral("Unos ambalaže po dokumentu - po izlaznom dokumentu"),
                                         QStringLiteral("000100 - Kupac"), QStringLiteral("O-40 datum:05.03.2024"),
                                         QStringLiteral("Isporučeno=Izlaz")}));
        QCOMPARE(posle, (QStringList{QStringLiteral("1|24|0 2|0|0 5|2|0 7|0|0"), QStringLiteral("1|0|0 2|0|0 5|2|0 7|0|0"),
                                     QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4"),
                                     QStringLiteral("1|42|0 2|24|0 5|4|0 7|0|1")}));
        QVERIFY(w.bImaStavki);
        // On an output the delivered quantity is stored in Izlaz and the returned one in Ulaz, so
        // the returned pallet reads 7|1|0. Broj1 holds the number of the goods document, which
        // ties the packaging to it.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Ambal0.Broj, Dokument, Objekat, Partner, Promena, Broj1, Sifra, Ulaz, "
                                          "Izlaz FROM Ambal0 INNER JOIN Ambal ON Ambal.Broj = Ambal0.Broj ORDER BY Sifra")),
                 (QStringList{QStringLiteral("1|O-40|01|000100|225|40|1|0|42"),
                              QStringLiteral("1|O-40|01|000100|225|40|2|0|24"),
                              QStringLiteral("1|O-40|01|000100|225|40|5|0|4"),
                              QStringLiteral("1|O-40|01|000100|225|40|7|1|0")}));
    }

    void inputDocumentSavedTwiceThenEmptied()
    {
        // Three rounds on the same document, each with a new window. Round 0 saves 5 of code 7,
        // round 1 must show that 5 and saves 6, and round 2 must show the 6 and sets everything to
        // zero.
        for (int krug = 0; krug < 3; ++krug) {
            QStringList prikazano;
            frmAmbal0 w(nullptr, &f->con());
            kadSePokaze([&](frmAmbal0* x) {
                prikazano = kolicine(x);
                prikazano << x->windowTitle();
                if (krug < 2) {
                    QVERIFY(test::kucajUCeliju(x->grid, 3, 3, QString::number(krug + 5)));
                } else {
                    // All four rows are set to zero, which makes the save remove the document's
                    // packaging.
                    for (int r = 0; r < 4; ++r)
                        QVERIFY(test::kucajUCeliju(x->grid, r, 3, QStringLiteral("0")));
                }
                klik(x->cmdOk);
            });
            QVERIFY(w.Prikaz(dokument(41)));
            QCOMPARE(prikazano.last(), QStringLiteral("Unos ambalaže po dokumentu - po ulaznom dokumentu"));
            // The quantities saved before come back.
            if (krug > 0)
                QCOMPARE(prikazano.at(3), QStringLiteral("7|%1|0").arg(krug + 4));
            // The flag tells the caller whether the saved document has packaging lines: true after
            // the first two rounds, false after the zeros.
            QCOMPARE(w.bImaStavki, krug < 2);
            if (krug < 2)
                // Delivered with goods that came in is received; the number stays.
                QCOMPARE(f->redovi(QStringLiteral("SELECT Ambal0.Broj, BrFakture, Sifra, Ulaz, Izlaz FROM Ambal0 "
                                                  "INNER JOIN Ambal ON Ambal.Broj = Ambal0.Broj")),
                         QStringList{QStringLiteral("1|F 77|7|%1|0").arg(krug + 5)});
        }
        // The header goes together with its lines, so no empty packaging document is left behind.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Ambal0")), 0);
    }

    void transferGetsItsCounterpart()
    {
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([](frmAmbal0* x) {
            // Row 3 is code 7, which has no crate, so a single line is expected on each side of
            // the transfer.
            QVERIFY(test::kucajUCeliju(x->grid, 3, 3, QStringLiteral("2")));
            klik(x->cmdOk);
        });
        // A transfer in counts as an input at its own location; its
        // counterpart issues the same at the other.
        QVERIFY(w.Prikaz(dokument(42)));
        // One save writes two packaging documents: 127 at location 01 with 2 in, and 227 at the
        // target location 02 with 2 out.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Objekat, Ulaz, Izlaz FROM Ambal0 INNER JOIN Ambal ON "
                                          "Ambal.Broj = Ambal0.Broj ORDER BY Promena")),
                 (QStringList{QStringLiteral("127|01|2|0"), QStringLiteral("227|02|0|2")}));
    }

    void aFailedSaveSaysWhyAndKeepsTheEarlierPackaging()
    {
        // The earlier packaging of document 40, tied to it by Broj1: 6 of code 1 going out, under
        // number 3.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Promena, Broj1) VALUES (3, 'O-40', 225, 40)"),
                           QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (3, 1, 0, 6)")}));
        // Makes the database refuse a line with code 7, so the save fails while the packaging is
        // being replaced.
        QVERIFY(f->odbij(QStringLiteral("Ambal"), QStringLiteral("INSERT"), QStringLiteral("NEW.Sifra = 7")));
        bool otvoren = false;
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([&otvoren](frmAmbal0* x) {
            QVERIFY(test::kucajUCeliju(x->grid, 3, 3, QStringLiteral("1")));
            klik(x->cmdOk);
            // Read between the two clicks: the failed save must leave the window open, and the
            // second button then closes it without saving.
            otvoren = x->isVisible();
            klik(x->Command1);
        });
        // Prikaz returns true because the window was shown, even though nothing was saved. The
        // flag bImaStavki stays false here, although the earlier packaging still exists.
        QVERIFY(w.Prikaz(dokument(40)));
        QVERIFY(otvoren);
        QVERIFY(!w.bImaStavki);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Ambalaža nije upisana")));
        // The old line is still there with its number and quantity, so the failed replacement was
        // undone as a whole.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Sifra, Izlaz FROM Ambal")), QStringList{QStringLiteral("3|1|6")});
    }

    void noRowOrNoTablesOpensNothing()
    {
        ado::Recordset* rs = dokument(40);
        // The query returns a single row, so one step moves past it to the end.
        rs->moveNext();
        QVERIFY(rs->eof());
        frmAmbal0 w(nullptr, &f->con());
        // No step is scheduled, because no window may open. Without a current row the call returns
        // false and leaves the packaging switch on.
        QVERIFY(!w.Prikaz(rs));
        QVERIFY(app::prekidaci().Ambalaza);

        // Without the tables the call also returns false, but this time it turns the switch off.
        // Neither case shows a message.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ambal"), QStringLiteral("DROP TABLE Ambal0")}));
        frmAmbal0 bez(nullptr, &f->con());
        QVERIFY(!bez.Prikaz(dokument(40)));
        QVERIFY(!app::prekidaci().Ambalaza);
        QCOMPARE(int(f->messages.texts().size()), 0);
    }

    void openedByNameWithTheCallersRecordset()
    {
        // Registering the form lets it be opened by name. The recordset travels inside a QVariant,
        // so it is cast to QObject* first, to be stored under that type.
        frmAmbal0::registruj();
        kadSePokaze([](frmAmbal0* x) {
            QVERIFY(test::kucajUCeliju(x->grid, 0, 3, QStringLiteral("12")));
            klik(x->cmdOk);
        });
        // The working connection is the fixture's.
        const app::Ishod i =
            app::otvoriFormu(QStringLiteral("frmAmbal0"), {QVariant::fromValue(static_cast<QObject*>(dokument(40)))}, true);
        QVERIFY(i.uspeh);
        QVERIFY(i.forma);
        // The opened form is reached here without its own class, so the flag is read as a Qt
        // property.
        QVERIFY(i.forma->property("bImaStavki").toBool());
        QCOMPARE(f->broj(QStringLiteral("SELECT Izlaz FROM Ambal WHERE Sifra = 1")), 12);
        // The registry outlives this test, so both names are removed again, that of the code list
        // mode included.
        app::odjaviFormu(QStringLiteral("frmAmbal0"));
        app::odjaviFormu(QStringLiteral("frmAmbal0.Sifarnik"));
    }

    void codeListMode()
    {
        QStringList prikazano;
        int poruka = 0, porukePosle = 0;
        QStringList prikazaniNazivi;
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([&](frmAmbal0* x) {
            // The save button is hidden in this mode, since each row is written when it is left.
            prikazano << x->windowTitle() << (x->cmdOk->isVisible() ? QStringLiteral("upis") : QStringLiteral("-"));
            for (int k = 0; k < x->grid->columnCount(); ++k)
                if (x->grid->column(k)->isVisible())
                    prikazano << x->grid->column(k)->caption();
            // A new code typed on the new-row line; its name, then Esc.
            const int novi = x->grid->rowCount();
            QVERIFY(test::kucajUCeliju(x->grid, novi, 0, QStringLiteral("9")));
            QVERIFY(test::kucajUCeliju(x->grid, novi, 1, QStringLiteral("Kutija")));
            // Leaving the new row writes code 9.
            test::klikniCeliju(x->grid, 0, 1);
            QCoreApplication::processEvents();
            // A code the list holds already: the database refuses it and the
            // grid says so; the list then shows the stored rows only.
            poruka = int(f->messages.texts().size());
            // Counted again because the list has grown by one row, so the new-row line has moved
            // down.
            const int red = x->grid->rowCount();
            // If the typing fails, porukePosle stays 0 and the later check that the messages grew
            // fails.
            if (test::kucajUCeliju(x->grid, red, 0, QStringLiteral("5"))
                && test::kucajUCeliju(x->grid, red, 1, QStringLiteral("Dupla"))) {
                // Leaving the row makes the grid try to write the second code 5. Esc then drops
                // the refused row, and only after that are the names read from the screen.
                test::klikniCeliju(x->grid, 0, 1);
                QCoreApplication::processEvents();
                porukePosle = int(f->messages.texts().size());
                QTest::keyClick(x->grid->view(), Qt::Key_Escape);
                QCoreApplication::processEvents();
                test::klikniCeliju(x->grid, 0, 1);
                QCoreApplication::processEvents();
                for (int r = 0; r < x->grid->rowCount(); ++r)
                    prikazaniNazivi << x->grid->viewModel()->index(r, 1).data().toString();
            }
            klik(x->Command1);
        });
        QVERIFY(w.Sifarnik());
        QCOMPARE(prikazano, (QStringList{QStringLiteral("Unos - izmena šifarnika ambalaže"), QStringLiteral("-"),
                                         QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("Pak"),
                                         QStringLiteral("Sifra Gajbe")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Naziv FROM Ambalaza WHERE Sifra = 9")),
                 QStringList{QStringLiteral("9|Kutija")});
        QVERIFY(porukePosle > poruka);
        // The count taken before the attempt is also the index of the first message after it. If
        // there is none, value gives an empty text and the comparison fails.
        QCOMPARE(f->messages.texts().value(poruka),
                 QStringLiteral("Ambalaža sa tom šifrom već postoji u šifarniku, red nije upisan."));
        QStringList sacuvani;
        for (const QString& r : f->redovi(QStringLiteral("SELECT Naziv FROM Ambalaza ORDER BY Sifra")))
            sacuvani << r;
        // The screen must match the table in content and order: Kutija, saved under code 9, comes
        // last and Dupla does not appear.
        QCOMPARE(prikazaniNazivi, sacuvani);
    }

    // The code list left by each way out with what was typed not yet
    // written: a corrected name or a new code is stored as leaving the row
    // stores it; a code the list holds and a letter in "Pak" keep the list
    // open with their words, and the next "Izlaz" closes it with nothing of
    // them stored; Esc in the cell undoes the row on screen and keeps the
    // list open.  By keys and the mouse.
    void codeListKeepsWhatIsTypedAtEveryWayOut_data()
    {
        // Each row pairs something typed with a way out. The last column is the whole code list
        // expected afterwards, as code, name and pack size, with "-" for null.
        QTest::addColumn<QString>("unos");      // ispravka, novi, dupli, slovo
        QTest::addColumn<QString>("izlaz");     // dugme, altI, zatvaranje, esc, escBezCelije
        QTest::addColumn<QString>("poruka");    // the word the list stays open with; empty: it closes
        QTest::addColumn<QStringList>("posle");
        const QStringList pocetni{QStringLiteral("1|Flasa|12"), QStringLiteral("2|Bure|-"), QStringLiteral("5|Gajba|0"),
                                  QStringLiteral("7|Paleta|1")};
        QStringList ispravljen = pocetni;
        ispravljen[0] = QStringLiteral("1|Flasa 0,5|12");
        QStringList sNovim = pocetni;
        // Code 3 goes between 2 and 5, because the stored rows are read in the order of their
        // codes.
        sNovim.insert(2, QStringLiteral("3|Boca|-"));
        const QString dupla = QStringLiteral("Ambalaža sa tom šifrom već postoji u šifarniku, red nije upisan.");
        const QString slovo = QStringLiteral("Neispravna vrednost za ovu kolonu");
        QTest::newRow("ispravka, dugme Izlaz") << "ispravka" << "dugme" << QString() << ispravljen;
        QTest::newRow("ispravka, Alt+I") << "ispravka" << "altI" << QString() << ispravljen;
        QTest::newRow("ispravka, zatvaranje prozora") << "ispravka" << "zatvaranje" << QString() << ispravljen;
        QTest::newRow("ispravka, Esc van ćelije") << "ispravka" << "escBezCelije" << QString() << ispravljen;
        // The only way out in this group that expects the original list: Esc inside the cell takes
        // the correction back instead of writing it.
        QTest::newRow("ispravka, Esc u ćeliji") << "ispravka" << "esc" << QString() << pocetni;
        QTest::newRow("novi red, dugme Izlaz") << "novi" << "dugme" << QString() << sNovim;
        QTest::newRow("novi red, zatvaranje prozora") << "novi" << "zatvaranje" << QString() << sNovim;
        QTest::newRow("novi red, Esc u ćeliji") << "novi" << "esc" << QString() << pocetni;
        // A refused row expects its message and an unchanged list, whether by the button or by
        // closing the window.
        QTest::newRow("postojeća šifra, dugme Izlaz") << "dupli" << "dugme" << dupla << pocetni;
        QTest::newRow("postojeća šifra, zatvaranje prozora") << "dupli" << "zatvaranje" << dupla << pocetni;
        QTest::newRow("slovo u Pak, dugme Izlaz") << "slovo" << "dugme" << slovo << pocetni;
        QTest::newRow("slovo u Pak, zatvaranje prozora") << "slovo" << "zatvaranje" << slovo << pocetni;
    }
    void codeListKeepsWhatIsTypedAtEveryWayOut()
    {
        QFETCH(QString, unos);
        QFETCH(QString, izlaz);
        QFETCH(QString, poruka);
        QFETCH(QStringList, posle);
        bool otvorenPosleIzlaza = false, zatvorenDrugim = false;
        QStringList rekao;
        QString uCeliji;
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([&](frmAmbal0* x) {
            // Keys are sent to the widget with the focus, which needs an active window.
            x->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(x));
            // Asked again for each key, because an editor opens and closes in the grid while
            // typing goes on. With no focus widget the key goes to the grid's view.
            auto fokus = [x] { return QApplication::focusWidget() ? QApplication::focusWidget() : x->grid->view(); };
            auto obradi = [] {
                // Handling one event can post another, so a single pass might stop too early.
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
            };
            auto kucaj = [&](const QString& t) {
                // Sent one character at a time: the first may open an editor, and the following
                // ones must go to that editor rather than to the grid.
                for (const QChar c : t) {
                    QTest::keyClicks(fokus(), QString(c));
                    QCoreApplication::processEvents();
                }
            };
            auto taster = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                QTest::keyClick(fokus(), k, m);
                obradi();
            };
            const int novi = x->grid->rowCount();
            if (unos == u"ispravka" || unos == u"slovo") {
                // The first row's name, or its pack size, typed over.
                test::klikniCeliju(x->grid, 0, unos == u"slovo" ? 2 : 1);
                // F2 opens the cell with its present text and Ctrl+A selects it, so what is typed
                // replaces the whole value.
                taster(Qt::Key_F2);
                taster(Qt::Key_A, Qt::ControlModifier);
                kucaj(unos == u"slovo" ? QStringLiteral("x") : QStringLiteral("Flasa 0,5"));
            } else {
                // The new row is filled but not left, so nothing of it is written before the way
                // out is taken.
                test::klikniCeliju(x->grid, novi, 0);
                kucaj(unos == u"dupli" ? QStringLiteral("5") : QStringLiteral("3"));
                taster(Qt::Key_Tab);
                kucaj(unos == u"dupli" ? QStringLiteral("Dupla") : QStringLiteral("Boca"));
            }
            // Only messages caused by the way out are to be counted.
            f->messages.clear();
            if (izlaz == u"dugme") {
                QTest::mouseClick(x->Command1, Qt::LeftButton);
            } else if (izlaz == u"altI") {
                // The button's letter clicks it after its press is shown.
                taster(Qt::Key_I, Qt::AltModifier);
                QTest::qWait(300);
            } else if (izlaz == u"zatvaranje") {
                x->close();
            } else if (izlaz == u"esc") {
                // The cell is read straight after Esc, while the window is still open, to show
                // that the old name is back on screen.
                taster(Qt::Key_Escape);
                uCeliji = test::celija(x->grid, 0, 1);
            } else {
                // Another cell of the row clicked: nothing is in an editor,
                // the row is still not written; then Esc.
                test::klikniCeliju(x->grid, unos == u"novi" ? novi : 0, 5);
                obradi();
                taster(Qt::Key_Escape);
            }
            obradi();
            // Messages and visibility are recorded before the steps below, which close a window
            // that stayed open and may add to both.
            rekao = f->messages.texts();
            otvorenPosleIzlaza = x->isVisible();
            if (otvorenPosleIzlaza) {
                // What stays is undone by Esc in its cell; then "Izlaz".
                if (x->grid->isEditing())
                    taster(Qt::Key_Escape);
                QTest::mouseClick(x->Command1, Qt::LeftButton);
                obradi();
                zatvorenDrugim = !x->isVisible();
                // If the second attempt did not close the window either, it is closed by force so
                // that Sifarnik returns. The recorded flag then fails the test.
                if (x->isVisible())
                    x->done(QDialog::Rejected);
            }
        });
        QVERIFY(w.Sifarnik());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Naziv, Pakovanje FROM Ambalaza ORDER BY Sifra")), posle);
        // The window is expected to stay open in two cases: something was refused with a message,
        // or Esc only undid the cell. Otherwise the way out closes it at once.
        const bool ostaje = !poruka.isEmpty() || izlaz == u"esc";
        QCOMPARE(otvorenPosleIzlaza, ostaje);
        if (ostaje)
            QVERIFY(zatvorenDrugim);
        // A refusal must give its own message among those shown; a way out without a refusal must
        // show none.
        if (!poruka.isEmpty())
            QVERIFY2(rekao.contains(poruka), qPrintable(rekao.join(QStringLiteral(" / "))));
        else
            QVERIFY2(rekao.isEmpty(), qPrintable(rekao.join(QStringLiteral(" / "))));
        if (izlaz == u"esc" && unos == u"ispravka")
            QCOMPARE(uCeliji, QStringLiteral("Flasa"));
    }

    // A letter in "Pak" of a new code: the column refuses it with its
    // message, the row and what was typed stay, Enter and a click elsewhere
    // leave the program running; mended, the row is written.
    void letterInPackageSizeKeepsTheRow()
    {
        QStringList redovi, posleEntera;
        bool radi = false;
        // Stays -1 if the message was not shown, which the check after the window closes reports
        // together with the messages that were.
        int poruka = -1;
        frmAmbal0 w(nullptr, &f->con());
        kadSePokaze([&](frmAmbal0* x) {
            x->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(x));
            auto fokus = [x] { return QApplication::focusWidget() ? QApplication::focusWidget() : x->grid->view(); };
            auto kucaj = [&](const QString& t) {
                for (const QChar c : t) {
                    QTest::keyClicks(fokus(), QString(c));
                    QCoreApplication::processEvents();
                }
            };
            auto taster = [&](Qt::Key k) {
                QTest::keyClick(fokus(), k);
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
            };
            const int novi = x->grid->rowCount();
            test::klikniCeliju(x->grid, novi, 0);
            kucaj(QStringLiteral("3"));
            taster(Qt::Key_Tab);
            kucaj(QStringLiteral("Boca pivo"));
            taster(Qt::Key_Tab);
            kucaj(QStringLiteral("x"));
            // Tab tries to leave the cell with the letter in it, and this is where the column
            // refuses the value.
            taster(Qt::Key_Tab);
            poruka = int(f->messages.texts().indexOf(QStringLiteral("Neispravna vrednost za ovu kolonu")));
            // The code and the name typed before the refusal must still stand in the new row.
            for (int k : {0, 1})
                redovi << test::celija(x->grid, novi, k);
            // Enter and a click into another row both try to leave the unfinished row. The two
            // cells are then read again and must equal the first reading.
            taster(Qt::Key_Return);
            test::klikniCeliju(x->grid, 0, 1);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            for (int k : {0, 1})
                posleEntera << test::celija(x->grid, novi, k);
            // The refused cell mended: the row is written.
            test::klikniCeliju(x->grid, novi, 2);
            // F2 reopens the refused cell and Ctrl+A selects the letter, so 6 replaces it instead
            // of being added to it.
            QTest::keyClick(x->grid->view(), Qt::Key_F2);
            QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
            kucaj(QStringLiteral("6"));
            taster(Qt::Key_Return);
            // With the value accepted, leaving the row now writes it.
            test::klikniCeliju(x->grid, 0, 1);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            // Read before the closing click, so it shows that the window survived the refused
            // value.
            radi = x->isVisible();
            klik(x->Command1);
        });
        QVERIFY(w.Sifarnik());
        QVERIFY(radi);
        QVERIFY2(poruka >= 0, qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(redovi, (QStringList{QStringLiteral("3"), QStringLiteral("Boca pivo")}));
        QCOMPARE(posleEntera, redovi);
        // The row is stored once, with the mended pack size and the code and name that were typed
        // before the refusal.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Naziv, Pakovanje FROM Ambalaza WHERE Sifra = 3")),
                 QStringList{QStringLiteral("3|Boca pivo|6")});
    }
};

// As the class is declared in this source file, its moc output has to be compiled together with
// it.
VRK_TEST_MAIN(TstFrmAmbal0)
#include "tst_frmambal0.moc"
