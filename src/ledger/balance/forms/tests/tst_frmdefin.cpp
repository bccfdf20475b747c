// The layout editor driven as a user drives it: no report, no editor; the
// column field as stored; a position placed twice and one the positions
// lack; the position text after a save; the picker from F9 and its
// hand-back, also after the layout editor has gone; delete with its
// question; another report's rows.
#include "testsupport/TestMain.h"
#include "ledger/balance/forms/tests/EditoriFixture.h"
#include "core/registry/Forme.h"
#include "ledger/balance/forms/frmAOP.h"
#include "ledger/balance/forms/frmDefin.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

using namespace vrk;
using ledger::frmDefin;

// Works on one shared database per dialect, reset by init() to its starting definitions, where the
// layout has the single row A001 of BS. Tests enter rows through the editor and compare the table
// through redovi(), so both the screen and the stored values are checked.
class TstFrmDefin : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::EditoriFixture> baze = test::editoriBaze();
    test::EditoriFixture* f = nullptr;
    std::unique_ptr<test::ScriptedMessageService> poruke;
    QPointer<frmDefin> w;
    test::Korisnik u;

    bool otvori()
    {
        // Opening by name returns nothing used here, so the window is looked up afterwards. When
        // the form refuses to open, w and u.w are both null and the result is false.
        app::otvoriFormu(QStringLiteral("frmDefin"));
        w = test::otvoreniProzor<frmDefin>();
        u.w = w;
        if (!w)
            return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    QStringList redovi()
    {
        // COALESCE keeps null apart from an empty text or a zero. In "BS|A002|r1|12|2|" the last
        // field is an empty text, while a null there would read "<null>".
        return f->redovi(QStringLiteral("SELECT Bilans, AOP, COALESCE(OznReda, '<null>'), COALESCE(Kolona, -1), "
                                        "COALESCE(Grupa, '<null>'), COALESCE(Podgrupa, '<null>') FROM AOPBilans "
                                        "ORDER BY Bilans, AOP"));
    }
    // A new layout row of the chosen report, as typed.
    void novi(const QString& aop, const QString& kolona, const QString& grupa = QString())
    {
        // Starts an entry, fills it and presses save, but checks nothing, so it serves accepted
        // and refused rows alike. Return leaves the code field, which is the moment a lower-case
        // code changes to upper case.
        u.klik(QStringLiteral("comKomande_0"));
        QTest::keyClicks(u.k(QStringLiteral("txtBilans_0")), aop);
        u.taster(Qt::Key_Return);
        QTest::keyClicks(u.k(QStringLiteral("txtBilans_1")), QStringLiteral("r1"));
        u.upisi(QStringLiteral("txtBilans_3"), kolona);
        u.upisi(QStringLiteral("txtBilans_4"), grupa);
        u.klik(QStringLiteral("comKomande_3"));
    }
    static ledger::frmAOP* picker() { return test::otvoreniProzor<ledger::frmAOP>(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Once is enough for the run, but it has to come before otvori(), which opens the form by its
    // name.
    void initTestCase() { frmDefin::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->pocetneDefinicije());
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // The picker is a window of its own and may still be open when a test stops halfway. Left
        // there, it would be found by picker() in the next test.
        delete picker();
        delete w.data();
        poruke.reset();
    }
    void cleanupTestCase() { baze.oslobodi(); }

    void noReportNoEditor()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Bilansi")}));
        QVERIFY(!otvori());
        QCOMPARE(poruke->texts(), QStringList{"Nemate nijedan definisan bilans!"});
        // A book without the definition tables has the error report instead.
        poruke->clear();
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Bilansi RENAME TO BilansiStari")}));
        // The result is kept and the table renamed back before it is checked. A failed QVERIFY
        // leaves the test at once, and the shared database would stay without its table for the
        // tests that follow.
        const bool otvoren = otvori();
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE BilansiStari RENAME TO Bilansi")}));
        QVERIFY(!otvoren);
        QCOMPARE(poruke->titles(), QStringList{"Izvestaj o gresci"});
    }

    // The column field: the number it begins with, or null when blank; the
    // lower-case code is taken as upper case on leaving it.
    void columnField_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("upisano");
        QTest::newRow("number then letter") << "12a" << "12";
        QTest::newRow("no number") << "abc" << "0";
        // The -1 is not a stored value: it is how redovi() shows a null column.
        QTest::newRow("blank") << "" << "-1";
        QTest::newRow("plain") << "3" << "3";
    }
    void columnField()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, upisano);
        QVERIFY(otvori());
        novi(QStringLiteral("a002"), kolona, QStringLiteral("2"));
        QVERIFY(poruke->shown().isEmpty());
        // The sub-group was never typed and is stored as an empty text, unlike the null of the
        // starting row.
        QCOMPARE(redovi(), (QStringList{"BS|A001|001|1|1|<null>", "BS|A002|r1|" + upisano + "|2|"}));
        QCOMPARE(u.k<QLabel>(QStringLiteral("labAop"))->text(), QStringLiteral("Pozicija A002"));
    }

    // Refused saves say why and keep the entry.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("aop");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("placed twice") << "A001" << "Duplikat definicije!";
        QTest::newRow("short code") << "A01" << "Morate unijeti AOP ili nepravilan format AOP-a!";
        // The code is well formed but names no position, so it passes the check that stops "A01"
        // and is refused later.
        QTest::newRow("unknown position") << "A999" << "Zapis nije upisan";
    }
    void refusedSaves()
    {
        QFETCH(QString, aop);
        QFETCH(QString, poruka);
        QVERIFY(otvori());
        novi(aop, QStringLiteral("1"));
        QCOMPARE(poruke->texts().size(), 1);
        // Only the beginning is compared, so a message may go on after the expected words.
        QVERIFY2(poruke->texts().first().startsWith(poruka), qPrintable(poruke->texts().first()));
        // The visible panel and the unchanged code show that the entry is still open for
        // correction.
        QVERIFY(u.k<QWidget>(QStringLiteral("picOK"))->isVisible());
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), aop);
        QCOMPARE(redovi(), QStringList{"BS|A001|001|1|1|<null>"});
    }

    // A position text changed meanwhile shows after the row is saved.
    void positionTextAfterSave()
    {
        QVERIFY(otvori());
        // Changed directly in the database once the editor is open, so the editor has already
        // loaded the old text. Only a fresh read at the save can bring the new one to the label
        // and the grid.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE AOP SET Opis = 'Nova aktiva' WHERE AOP = 'A001'")}));
        u.klik(QStringLiteral("comKomande_1"));
        u.upisi(QStringLiteral("txtBilans_5"), QStringLiteral("x"));
        u.klik(QStringLiteral("comKomande_3"));
        QVERIFY(poruke->shown().isEmpty());
        QCOMPARE(u.k<QLabel>(QStringLiteral("labAop"))->text(), QStringLiteral("Nova aktiva"));
        QCOMPARE(redovi(), QStringList{"BS|A001|001|1|1|x"});
        QStringList kolone;
        auto* grid = u.k<DataGrid>(QStringLiteral("grid"));
        for (int i = 0; i < grid->columnCount(); ++i)
            kolone << grid->column(i)->caption();
        QCOMPARE(kolone, (QStringList{"Bilans", "AOP", "Naziv AOP-a", "Ozn.Reda", "Kolona", "GR", "PG"}));
        // Row 0, column 2 is the "Naziv AOP-a" cell of A001, whose text belongs to the position
        // and not to the layout row.
        QCOMPARE(grid->view()->model()->index(0, 2).data().toString(), QStringLiteral("Nova aktiva"));
    }

    // F9 in the row-mark field opens the picker; closed on A002 it fills the
    // position code.  Closed after the layout editor, it writes nothing.
    void pickerHandsBack()
    {
        QVERIFY(otvori());
        u.klik(QStringLiteral("comKomande_0"));
        // F9 is pressed in the row-mark field on purpose: the chosen code must land in txtBilans_0
        // and not in the field that had the focus.
        u.k(QStringLiteral("txtBilans_1"))->setFocus();
        QTest::keyClick(u.k(QStringLiteral("txtBilans_1")), Qt::Key_F9);
        ledger::frmAOP* p = picker();
        QVERIFY(p);
        test::Korisnik pu{p};
        pu.klik(QStringLiteral("cmdPage_2"));
        QCOMPARE(pu.k(QStringLiteral("txt_0"))->text(), QStringLiteral("A002"));
        pu.klik(QStringLiteral("comIzlaz"));
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), QStringLiteral("A002"));

        QTest::keyClick(u.k(QStringLiteral("txtBilans_0")), Qt::Key_F9);
        p = picker();
        QVERIFY(p);
        // The picker is deleted some time after its close button is pressed, so the test follows
        // it through a pointer that turns null.
        QPointer<ledger::frmAOP> drzi(p);
        QTest::keyClick(u.k(QStringLiteral("txtBilans_0")), Qt::Key_Escape);
        u.klik(QStringLiteral("comIzlaz"));
        // The editor must really be gone before the picker closes, otherwise the hand-back would
        // still find its target. After that the picker has to close without a message.
        QTRY_VERIFY(w.isNull());
        test::Korisnik{drzi}.klik(QStringLiteral("comIzlaz"));
        QTRY_VERIFY(drzi.isNull());
        QVERIFY(poruke->shown().isEmpty());
    }

    // Delete asks; another report shows only its rows.
    void deleteAndReports()
    {
        // Gives BU a row of its own. The table then holds two rows while the grid of BS must still
        // show one.
        QVERIFY(f->red(QStringLiteral("A002"), QStringLiteral("BU")));
        QVERIFY(otvori());
        QCOMPARE(u.k<DataGrid>(QStringLiteral("grid"))->rowCount(), 1);
        auto* cbo = u.k<QComboBox>(QStringLiteral("cboBilans"));
        cbo->setFocus();
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(u.k(QStringLiteral("txtBilans_2"))->text(), QStringLiteral("BU"));
        QCOMPARE(u.k(QStringLiteral("txtBilans_0"))->text(), QStringLiteral("A002"));
        // The answer is set before the click because the question is asked during it. With No both
        // rows stay; with Yes only the BU row goes and the BS row remains.
        poruke->answer(MsgNo);
        u.klik(QStringLiteral("comKomande_2"));
        QCOMPARE(redovi().size(), 2);
        poruke->answer(MsgYes);
        u.klik(QStringLiteral("comKomande_2"));
        QCOMPARE(poruke->texts(), QStringList(2, QStringLiteral("Brisanje?")));
        QCOMPARE(poruke->titles(), QStringList(2, QStringLiteral("AOP")));
        QCOMPARE(redovi(), QStringList{"BS|A001|001|1|1|<null>"});
    }
};

VRK_TEST_MAIN(TstFrmDefin)
#include "tst_frmdefin.moc"
