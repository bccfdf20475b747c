// The list of document types: the forms of a giro account and their
// normalisation, the goods list's normal and expert modes, and on both
// databases the checks before a journal type's account or label changes
// (conflicts refused, posted statements asked about, a check that cannot
// run refusing the change), and Escape.
#include "testsupport/TestMain.h"
#include "master/doctypes/ZiroRacunVrste.h"
#include "master/doctypes/frmPromene.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "MasterFixture.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;
using master::frmPromene;
namespace zr = master::ZiroRacunVrste;

// Each test gets its own fixture and tables, so the tests share no rows and can run in any order.
// A form under test works on the recordset held here through a plain pointer, so it must be a
// local of the test and gone before cleanup.
class TstFrmPromene : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Declared after the fixture, so that it is also destroyed before it: it was opened on the
    // fixture's connection.
    std::unique_ptr<ado::Recordset> rs;

    // Builds the tables, fills them and opens rs on one of two sets: goods types 101 and 120, or
    // journal types 0, 5, 6 and 7 with posted entries. The steps are chained with &&, so the first
    // failure skips the rest and the caller's QVERIFY stops the test.
    bool vrste(bool racuni)
    {
        if (!f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("Nalog"), QStringLiteral("Promet")}))
            return false;
        rs = std::make_unique<ado::Recordset>();
        // The two rows differ in Zalihe (1 and 2) and in KnjigaTK (1 and 0), so the grid test can
        // tell the shown words and the ticks apart.
        if (!racuni)
            return f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, Zalihe, KnjigaTK) "
                                             "VALUES (101, 'Ulaz', 'U', 1, 1)"),
                              QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, Zalihe, KnjigaTK) "
                                             "VALUES (120, 'Rezervacija', 'I', 2, 0)")})
                   && rs->open(QStringLiteral("SELECT * FROM VrstePromena WHERE Promena >= 100 ORDER BY Promena"),
                               f->con(), ado::CursorType::Static, ado::LockType::Optimistic);
        // Type 5 holds its account in the padded form, type 6 has a label but no account, and type
        // 7 has another account. The postings of type 5 are spread over Nalog and Promet, so a
        // check that looked in one table would miss some.
        return f->izvrsi({
                   QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (0, 'Pocetno', 'PS', 6)"),
                   QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, ZiroRacun) "
                                  "VALUES (5, 'Izvodi CKB', 'CK', 6, '510-0000000098765-43')"),
                   QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina) VALUES (6, 'Izvodi HB', 'HB', 6)"),
                   QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, ZiroRacun) "
                                  "VALUES (7, 'Izvodi NLB', 'NL', 0, '520-12345-67')"),
                   QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Promena, Opis) VALUES ('CK0001', 1, 5, 'Izvod br. 1')"),
                   QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Promena, Opis) VALUES ('CK0001', 2, 5, 'Izvod br. 1')"),
                   QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Opis) VALUES ('CK0002', 1, 5, 'Izvod br 2')"),
                   QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Opis) VALUES ('CK0009', 1, 5, 'Uplata')")})
               && rs->open(QStringLiteral("SELECT * FROM VrstePromena WHERE Promena < 100 ORDER BY Promena"), f->con(),
                           ado::CursorType::Static, ado::LockType::Optimistic);
    }
    // Types a value into the cell of the type's row; true when it was taken.
    static bool upisi(frmPromene& w, int promena, int kolona, const QVariant& v)
    {
        DataGrid* g = w.grid();
        for (int r = 0; r < g->rowCount(); ++r) {
            QAbstractItemModel* m = g->viewModel();
            // The row is found by its key in column 0, so the tests name types and not row
            // positions.
            if (m->index(r, 0).data(Qt::EditRole).toInt() != promena)
                continue;
            // The cell is made current before the write, as it would be for a user typing there.
            // The result is the model's own answer, false when the form refuses the value.
            g->setCurrentRow(r);
            g->setCurrentColumn(kolona);
            return m->setData(m->index(r, kolona), v, Qt::EditRole);
        }
        // A type missing from the list also gives false. A test that expects a refusal should
        // therefore check the message or the stored value as well.
        return false;
    }
    // Reads the account from the recordset the form is bound to, not from the database. It leaves
    // the cursor on the row it found, so the current row may have changed after a call.
    QString racun(int promena)
    {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->value(QStringLiteral("Promena")).toInt() == promena)
                return rs->value(QStringLiteral("ZiroRacun")).toString();
        // A type without an account reads as an empty string, so "?" marks only a type that was
        // not found.
        return QStringLiteral("?");
    }

private slots:
    // Global data: every test below runs once for each dialect row, and init fetches the current
    // one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            // QSKIP leaves the function at once, so the fixture that did not open is dropped
            // first.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup()
    {
        // The recordset must go while the connection it was opened on still exists.
        rs.reset();
        f.reset();
    }

    void accountForms_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("racun");
        // The one normal form has 18 digits, 3 + 13 + 2. In 510-98765-43 the middle part is filled
        // with zeros to 0000000098765, giving 510000000009876543.
        const QString r = QStringLiteral("510000000009876543");
        QTest::newRow("short") << "510-98765-43" << r;
        QTest::newRow("padded") << "510-0000000098765-43" << r;
        QTest::newRow("padded blanks") << " 510 0000000098765 43 " << r;
        // Without its first four characters, ME25, this is the same 18 digits.
        QTest::newRow("international") << "ME25 5100 0000 0009 8765 43" << r;
        QTest::newRow("international lower") << "me25510000000009876543" << r;
        // Blanks do not mark the parts as dashes do: with them removed only 10 digits are left,
        // and the account is refused. An empty expected value means a refusal.
        QTest::newRow("short blanks") << "510 98765 43" << QString();
        QTest::newRow("too few digits") << "510 98765" << QString();
        QTest::newRow("letters") << "51A-98765-43" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void accountForms()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, racun);
        QCOMPARE(zr::Normalizuj(tekst), racun);
        // The way back for display drops the filling zeros, so all accepted forms are shown alike.
        // A refused text has nothing to show.
        if (!racun.isEmpty())
            QCOMPARE(zr::Prikaz(racun), QStringLiteral("510-98765-43"));
    }

    void goodsTypesNormalAndExpert()
    {
        QVERIFY(vrste(false));
        frmPromene w;
        w.Pripremi(rs.get(), false);
        DataGrid* g = w.grid();
        // Without the account column its index is -1, and the lookup by name gives null.
        QCOMPARE(w.kolonaRacuna(), -1);
        QVERIFY(!g->column(QStringLiteral("ZiroRacun")));
        QCOMPARE(g->columnCount(), 18);
        QVERIFY(g->column(0)->isLocked());
        QVERIFY(!g->allowAddNew() && !g->allowDelete());
        // Normal mode shows columns 0 to 7 of the 18. The hidden ones can still be read through
        // the model, as the next checks do.
        for (int i = 0; i < g->columnCount(); ++i)
            QCOMPARE(g->column(i)->isVisible(), i < 8);
        // Row 0 is type 101 with Zalihe 1 and row 1 is type 120 with Zalihe 2; the grid shows a
        // word in place of each number.
        QCOMPARE(g->viewModel()->index(0, 13).data().toString(), QStringLiteral("Knjiži"));
        QCOMPARE(g->viewModel()->index(1, 13).data().toString(), QStringLiteral("Rezerviše"));
        QCOMPARE(g->viewModel()->index(0, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!(g->viewModel()->flags(g->viewModel()->index(0, 0)) & Qt::ItemIsEditable));

        // One action has to lift all the limits together: the locked key column, the ban on adding
        // and deleting, and the hidden columns.
        w.findChild<QAction*>(QStringLiteral("mnuExpert"))->trigger();
        QVERIFY(!g->column(0)->isLocked());
        QVERIFY(g->allowAddNew() && g->allowDelete());
        for (int i = 0; i < g->columnCount(); ++i)
            QVERIFY(g->column(i)->isVisible());
        // A flag ticked in the grid is stored as 1.
        QVERIFY(g->viewModel()->setData(g->viewModel()->index(1, 8), int(Qt::Checked), Qt::CheckStateRole));
        QVERIFY(g->commitRow());
        // Read back by a separate query, so it proves that commitRow reached the database. Type
        // 120 started with 0.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT KnjigaTK FROM VrstePromena WHERE Promena = 120")).toInt(), 1);
    }

    // The steps build on each other: type 5 must give up the account before type 6 can take it.
    void accountChecks()
    {
        QVERIFY(vrste(true));
        frmPromene w;
        w.Pripremi(rs.get(), true);
        const int k = w.kolonaRacuna();
        // The account column comes after the 18 columns of the goods list, which are numbered 0 to
        // 17.
        QCOMPARE(k, 18);
        QCOMPARE(w.grid()->column(k)->caption(), QStringLiteral("Žiro račun (izvodi)"));
        QCOMPARE(w.grid()->column(k)->width(), 2600);
        auto& m = f->messages;

        // No account.
        QVERIFY(!upisi(w, 6, k, QStringLiteral("510 98765")));
        QCOMPARE(m.last().text, QStringLiteral("„510 98765” nije žiro račun.\r\nUpišite račun firme sa izvoda, npr. "
                                               "520-12345-67 ili 520-0000000012345-67."));
        QCOMPARE(m.last().title, QStringLiteral("Vrste promena"));
        QCOMPARE(m.last().style, int(MsgExclamation));
        // Only on journal types 1 to 99.
        QVERIFY(!upisi(w, 0, k, QStringLiteral("530-1-11")));
        QCOMPARE(m.last().text, QStringLiteral("Žiro račun se upisuje samo kod vrsta naloga od 1 do 99."));
        // The list holds only types below 100, so the upper limit is tried on the check itself. A
        // refusal comes back as text in upozorenje.
        QVERIFY(zr::ProveriRacun(f->con(), 100, QStringLiteral("530-1-11"), QString(), QString())
                    .upozorenje.contains(QStringLiteral("od 1 do 99")));
        // One account, one type.
        QVERIFY(!upisi(w, 6, k, QStringLiteral("510-98765-43")));
        // Type 5 stores the padded form and the short one is typed here, so the conflict is found
        // only if both are normalised before comparing.
        QVERIFY2(m.last().text.startsWith(QStringLiteral("Račun 510-98765-43 je već kod vrste naloga 5.\r\n")),
                 qPrintable(m.last().text));
        QCOMPARE(racun(6), QString());

        // Clearing it on type 5 asks about the two statements posted there.
        m.answer(MsgNo);
        QVERIFY(!upisi(w, 5, k, QString()));
        const MessageRequest pitanje = m.last();
        // The second button, No, is the default, so Enter pressed without reading changes nothing.
        QCOMPARE(pitanje.style, int(MsgYesNo | MsgQuestion | MsgDefaultButton2));
        // CK0001 has two rows in Nalog but counts once, and CK0002 comes from Promet: two
        // statements. CK0009 is a payment ("Uplata"), so it is neither counted nor named as the
        // last one.
        QVERIFY2(pitanje.text.startsWith(QStringLiteral("Na vrstu 5 su ove godine proknjiženi izvodi računa 510-98765-43 "
                                                        "(2 izvoda, zadnji nalog CK0002).\r\nTaj račun ostaje bez vrste")),
                 qPrintable(pitanje.text));
        QCOMPARE(racun(5), QStringLiteral("510-0000000098765-43"));
        m.answer(MsgYes);
        QVERIFY(upisi(w, 5, k, QString()));
        // ProveriRacun is given a connection and no recordset, so the cleared account has to be in
        // the database before type 6 is tried.
        QVERIFY(w.grid()->commitRow());
        // Now type 6 may have it: no statements there, no question.
        const int pre = int(m.shown().size());
        QVERIFY(upisi(w, 6, k, QStringLiteral("510 0000000098765 43")));
        QVERIFY(w.grid()->commitRow());
        QCOMPARE(int(m.shown().size()), pre);
        // The account is stored as it was typed, blanks included; normalising serves the
        // comparison only.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT ZiroRacun FROM VrstePromena WHERE Promena = 6")).toString(),
                 QStringLiteral("510 0000000098765 43"));
    }

    void labelChecks()
    {
        QVERIFY(vrste(true));
        frmPromene w;
        w.Pripremi(rs.get(), true);
        auto& m = f->messages;
        // Type 7's label with another account.
        QVERIFY(!upisi(w, 5, 4, QStringLiteral("nl")));
        // The label was typed as "nl" and type 7 has "NL": case makes no difference, yet the
        // message repeats what was typed.
        QCOMPARE(m.last().text, QStringLiteral("Oznaku nl ima vrsta 7, vezana za drugi račun: izvodi bi dobili iste "
                                               "brojeve naloga.\r\nUpišite drugu oznaku."));
        // Two empty labels with different accounts conflict too.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Prefiks = NULL WHERE Promena = 7")}));
        // Type 7 now has NULL and type 5 is offered an empty string; both count as no label.
        QVERIFY(zr::ProveriOznaku(f->con(), 5, QString(), QStringLiteral("CK"), QStringLiteral("510-98765-43"), 6)
                    .upozorenje.startsWith(QStringLiteral("Oznaku (bez oznake) ima vrsta 7")));
        // The same conflict reached from the other side, by changing the account while the label
        // is empty.
        QVERIFY(zr::ProveriRacun(f->con(), 5, QStringLiteral("540-1-22"), QStringLiteral("510-98765-43"), QString())
                    .upozorenje.startsWith(QStringLiteral("Vrsta 7 ima istu oznaku (bez oznake) i drugi račun")));

        // Four characters in six: statement 100 would not be posted; then the posted statements.
        m.answer(MsgYes);
        // The answers are used in the order given: Yes to the short number, No to the posted
        // statements.
        m.answer(MsgNo);
        QVERIFY(!upisi(w, 5, 4, QStringLiteral("ABCD")));
        const QList<MessageRequest> s = m.shown().mid(m.shown().size() - 2);
        // A number of 6 characters less a label of 4 leaves 2 digits, so 99 is the last statement
        // that fits.
        QVERIFY2(s[0].text.startsWith(QStringLiteral("Uz oznaku ABCD za broj izvoda ostaje manje od 3 cifre (broj naloga "
                                                     "ima 6 znakova).\r\nOd izvoda br. 100 V-adizu neće knjižiti")),
                 qPrintable(s[0].text));
        QVERIFY2(s[1].text.startsWith(QStringLiteral("Na vrstu 5 su ove godine proknjiženi izvodi (2 izvoda, zadnji nalog "
                                                     "CK0002).\r\nSa oznakom ABCD sljedeći izvodi dobijaju naloge ABCD...")),
                 qPrintable(s[1].text));
        // The Yes to the first question is not enough; a No to the second keeps the old label.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Prefiks FROM VrstePromena WHERE Promena = 5")).toString(),
                 QStringLiteral("CK"));
        // A label of type 6, which has no account: no checks.
        const int pre = int(m.shown().size());
        QVERIFY(upisi(w, 6, 4, QStringLiteral("H2")));
        QCOMPARE(int(m.shown().size()), pre);
    }

    void checkThatCannotRunRefuses()
    {
        QVERIFY(vrste(true));
        // Promet is one of the tables searched for statements, so the check now fails. The list
        // itself reads VrstePromena and still opens.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Promet RENAME TO Promet2")}));
        frmPromene w;
        w.Pripremi(rs.get(), true);
        QVERIFY(!upisi(w, 5, w.kolonaRacuna(), QString()));
        // Only the start is compared, because the database's own error text differs between the
        // two dialects.
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Provjera nije uspjela: ")),
                 qPrintable(f->messages.last().text));
        QCOMPARE(racun(5), QStringLiteral("510-0000000098765-43"));
    }

    void escapeCancelsThenCloses()
    {
        QVERIFY(vrste(true));
        frmPromene w;
        w.Pripremi(rs.get(), true);
        w.show();
        DataGrid* g = w.grid();
        // The journal types are sorted 0, 5, 6, 7, so row 1 is type 5; column 1 is its
        // description.
        g->setCurrentRow(1);
        g->setCurrentColumn(1);
        g->editCurrentCell();
        QVERIFY(g->isEditing());
        // Item views create the cell editor as a child of the viewport, so it is looked for there.
        auto* editor = g->view()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Promijenjeno"));
        // The first Escape goes to the editor and may end only the edit. The second one, sent to
        // the grid with no edit open, closes the window.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!g->isEditing());
        QVERIFY(w.isVisible());
        QCOMPARE(racun(5), QStringLiteral("510-0000000098765-43"));
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // The typed description must not reach the database, neither when the edit is cancelled
        // nor when the window closes.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT OpisPromene FROM VrstePromena WHERE Promena = 5")).toString(),
                 QStringLiteral("Izvodi CKB"));
    }
};

// The class with Q_OBJECT stands in this source file, so its generated moc code has to be included
// below it.
VRK_TEST_MAIN(TstFrmPromene)
#include "tst_frmpromene.moc"
