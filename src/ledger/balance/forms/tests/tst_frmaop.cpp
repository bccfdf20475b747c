// The position editor driven as a user drives it: no report, no editor;
// the save rules of a typed position (code, formula, sign, duplicates);
// a heading without an algorithm; delete and its refusal; the commands on
// an empty list; the keys, the focus colour and the grid's columns.
#include "testsupport/TestMain.h"
#include "ledger/balance/forms/tests/EditoriFixture.h"
#include "core/registry/Forme.h"
#include "goods/tests/GridUnos.h"
#include "ledger/balance/forms/frmAOP.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using ledger::frmAOP;

// Runs each test once per database dialect against the definitions that init writes anew. A test
// opens the form through the form registry, works it with simulated keys and clicks, and then
// compares three things: the scripted messages, the state of the widgets and the row read back
// from the database.
class TstFrmAOP : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::EditoriFixture> baze = test::editoriBaze();
    // Borrowed from baze for the current dialect and never deleted here; init sets it before each
    // test.
    test::EditoriFixture* f = nullptr;
    // Made anew for each test, so message counts start from zero. Answers are queued before the
    // click that raises the question.
    std::unique_ptr<test::ScriptedMessageService> poruke;
    // A QPointer, because the form may be deleted behind the test's back; it then turns null and
    // the delete in cleanup does nothing.
    QPointer<frmAOP> w;
    test::Korisnik u;

    // Returns false when no window came up, which noReportNoEditor relies on. The wait for
    // activation matters because the focus checks and the typed keys need an active window.
    bool otvori()
    {
        app::otvoriFormu(QStringLiteral("frmAOP"), {QVariant()});
        w = test::otvoreniProzor<frmAOP>();
        u.w = w;
        if (w) {
            w->activateWindow();
            return QTest::qWaitForWindowActive(w);
        }
        return false;
    }
    QString aop(const QString& kod)
    {
        // Gives the row as one text with its fields divided by "|", and an empty text when the
        // code is not stored. COALESCE lets a null algorithm show as "<null>", apart from an empty
        // one.
        return f->jedan(QStringLiteral("SELECT AOP, Opis, Formula, COALESCE(Algoritam, '<null>'), Bilans, Nula, PS, "
                                       "ZN, Znak FROM AOP WHERE AOP = ?"),
                        {kod});
    }

private slots:
    // Global data: Qt Test repeats the whole set of tests for each row added here.
    void initTestCase_data() { test::addDialectRows(); }
    // The registration must come before the first otvori, which asks for the form by its name.
    void initTestCase() { frmAOP::registruj(); }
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
        // The window goes before the message service, so the form never outlives the service it
        // reports to.
        delete w.data();
        poruke.reset();
    }
    void cleanupTestCase() { baze.oslobodi(); }

    void noReportNoEditor()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Bilansi")}));
        QVERIFY(!otvori());
        QCOMPARE(poruke->texts(), QStringList{"Nemate nijedan definisan bilans!"});
    }

    // A new position as typed: what is stored, or the message and the
    // entry kept with its values.
    void newPosition_data()
    {
        // An empty poruka means that the save must succeed. upisano is the whole row expected
        // under the upper-case code afterwards, empty when nothing may be stored.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("znak");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("upisano");
        const QString format = QStringLiteral("Morate unijeti AOP ili nepravilan format AOP-a!");
        // Traced: "a010" is stored as A010, the formula loses its blanks, and the sign "x" becomes
        // "+". D comes from Option1_1, BU from the combo box and the 1 from chkPS.
        QTest::newRow("lower case, blanks, bad sign")
            << "a010" << " 2000 , -2010 , 3000 - 3002 " << "x" << QString()
            << "A010|Nova|2000,-2010,3000-3002|D|BU|0|1|0|+";
        QTest::newRow("minus sign") << "A011" << "20" << "-" << QString() << "A011|Nova|20|D|BU|0|1|0|-";
        // Four characters long, so only the first letter can be the cause; "A01" below has the
        // right letter and fails by length. For the taken code the expected row is the one from
        // the fixture, which shows that the refused entry did not overwrite it.
        QTest::newRow("another letter") << "B001" << "20" << "+" << format << QString();
        QTest::newRow("too short") << "A01" << "20" << "+" << format << QString();
        QTest::newRow("taken") << "A002" << "20" << "+" << "Duplikat AOP-a!" << "A002|Pozicija A002|2010|S|BS|0|0|0|+";
        // The database's own refusal, in its words after the editor's.
        QTest::newRow("formula too long") << "A012" << QString(256, u'1') << "+" << "Zapis nije upisan: " << QString();
    }
    void newPosition()
    {
        QFETCH(QString, kod);
        QFETCH(QString, formula);
        QFETCH(QString, znak);
        QFETCH(QString, poruka);
        QFETCH(QString, upisano);
        QVERIFY(otvori());
        u.klik(QStringLiteral("comKomande_0"));
        QVERIFY(u.k<QWidget>(QStringLiteral("Picture1"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), u.k(QStringLiteral("txt_0")));
        // Typed without selecting first, as a new entry must have put the focus here already. The
        // upper case is checked before the field is left, so it has to happen during typing.
        QTest::keyClicks(u.k(QStringLiteral("txt_0")), kod);
        QCOMPARE(u.k(QStringLiteral("txt_0"))->text(), kod.toUpper());
        u.upisi(QStringLiteral("txt_1"), QStringLiteral("Nova"));
        u.upisi(QStringLiteral("txt_2"), formula);
        u.upisi(QStringLiteral("txt_3"), znak);
        // The sign is corrected when its field is left, so Tab must come before the comparison.
        u.taster(Qt::Key_Tab);
        QCOMPARE(u.k(QStringLiteral("txt_3"))->text(), znak == u"-" ? QStringLiteral("-") : QStringLiteral("+"));
        auto* cbo = u.k<QComboBox>(QStringLiteral("cboBilans"));
        cbo->setFocus();
        // One step down leads from BS to BU, and the code field must follow the combo box.
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(u.k(QStringLiteral("txtBilans"))->text(), QStringLiteral("BU"));
        for (const char* ime : {"Option1_1", "chkPS"}) {
            QWidget* o = u.k<QWidget>(QLatin1String(ime));
            o->setFocus();
            QTest::keyClick(o, Qt::Key_Space);
        }
        u.klik(QStringLiteral("comKomande_3"));
        QCOMPARE(poruke->texts().size(), poruka.isEmpty() ? 0 : 1);
        // Only the beginning is compared: after "Zapis nije upisan: " comes the database's own
        // wording, which differs between dialects.
        if (!poruka.isEmpty())
            QVERIFY2(poruke->texts().first().startsWith(poruka), qPrintable(poruke->texts().first()));
        // The lookup uses the stored spelling; with "a010" as typed the row might not be found.
        const QString zapisan = kod.toUpper();
        QCOMPARE(aop(zapisan), upisano);
        // A refused save keeps the entry with what was typed.
        QCOMPARE(u.k<QWidget>(QStringLiteral("picOK"))->isVisible(), !poruka.isEmpty());
        if (!poruka.isEmpty()) {
            QCOMPARE(u.k(QStringLiteral("txt_1"))->text(), QStringLiteral("Nova"));
            QCOMPARE(QApplication::focusWidget(), u.k(QStringLiteral("txt_0")));
        }
    }

    // A heading shows as "samo kao naslov" and an unchanged save stores
    // empty text; a refused change keeps the entry.
    void headingAndRefusedEdit()
    {
        QVERIFY(otvori());
        auto* grid = u.k<DataGrid>(QStringLiteral("grid"));
        grid->setFocus();
        // The list starts at A001, so two steps reach the heading A003. Keys go to the view inside
        // the grid.
        QTest::keyClick(grid->view(), Qt::Key_Down);
        QTest::keyClick(grid->view(), Qt::Key_Down);
        QCOMPARE(u.k(QStringLiteral("txt_0"))->text(), QStringLiteral("A003"));
        QVERIFY(u.k<QRadioButton>(QStringLiteral("Option1_3"))->isChecked());
        u.klik(QStringLiteral("comKomande_1"));
        u.klik(QStringLiteral("comKomande_3"));
        // The two empty fields after the description are formula and algorithm. The fixture stored
        // a null algorithm, which aop would show as "<null>", so this also proves that the save
        // wrote empty text.
        QCOMPARE(aop(QStringLiteral("A003")), QStringLiteral("A003|Pozicija A003|||BS|0|0|0|+"));
        // A code taken by another position after an edit: refused, kept.
        u.klik(QStringLiteral("comKomande_1"));
        u.upisi(QStringLiteral("txt_0"), QStringLiteral("A001"));
        u.klik(QStringLiteral("comKomande_3"));
        // The duplicate check answers a new entry with "Duplikat AOP-a!"; for an edit the refusal
        // arrives from the update instead, hence the other message.
        QCOMPARE(poruke->texts().size(), 1);
        QVERIFY(poruke->texts().first().startsWith(QLatin1String("Zapis nije upisan")));
        QVERIFY(u.k<QWidget>(QStringLiteral("picOK"))->isVisible());
        QCOMPARE(aop(QStringLiteral("A003")), QStringLiteral("A003|Pozicija A003|||BS|0|0|0|+"));
        // Esc cancels the entry and shows the row again; a second Esc closes.
        u.taster(Qt::Key_Escape);
        QVERIFY(u.k<QWidget>(QStringLiteral("picUnos"))->isVisible());
        QCOMPARE(u.k(QStringLiteral("txt_0"))->text(), QStringLiteral("A003"));
        u.taster(Qt::Key_Escape);
        // Both outcomes count as closed, whether the form was deleted at once or only hidden.
        QVERIFY(w.isNull() || w->isHidden());
    }

    // Delete asks; a position a layout names stays, with a message.
    void deleteRules()
    {
        QVERIFY(otvori());
        // The answer is queued first because the question is asked and answered within the click.
        poruke->answer(MsgYes);
        u.klik(QStringLiteral("comKomande_2"));
        // A001 stands in the layout of BS, so the agreed delete is still refused: the question is
        // the first message and the refusal the last.
        QCOMPARE(poruke->last().text, QStringLiteral("AOP se koristi u definiciji bilansnog izvještaja i ne može se obrisati."));
        QCOMPARE(poruke->shown().first().text, QStringLiteral("Brisanje?"));
        QCOMPARE(poruke->shown().first().title, QStringLiteral("AOP"));
        QCOMPARE(aop(QStringLiteral("A001")).left(4), QStringLiteral("A001"));
        u.klik(QStringLiteral("cmdPage_2"));
        poruke->answer(MsgNo);
        u.klik(QStringLiteral("comKomande_2"));
        QCOMPARE(aop(QStringLiteral("A002")).left(4), QStringLiteral("A002"));
        poruke->answer(MsgYes);
        u.klik(QStringLiteral("comKomande_2"));
        QCOMPARE(aop(QStringLiteral("A002")), QString());
        // Question and refusal for A001, the question answered No and the question answered Yes
        // for A002: four in all, so the successful delete adds no message.
        QCOMPARE(poruke->shown().size(), 4);

        // Edit and Delete need a row.
        delete w.data();
        // The former window is gone by now, so the next one loads an empty list. Layout rows are
        // removed before the positions they name.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM AOPBilans"), QStringLiteral("DELETE FROM AOP")}));
        poruke->clear();
        QVERIFY(otvori());
        u.klik(QStringLiteral("comKomande_1"));
        u.klik(QStringLiteral("comKomande_2"));
        // One message for Edit and one for Delete. The list holds nothing else, so Delete did not
        // ask "Brisanje?" without a row.
        QCOMPARE(poruke->texts(), QStringList(2, QStringLiteral("Nema ni jednog zapisa. Nemozete nista mjenjati ili brisati!")));
        QVERIFY(!u.k<QWidget>(QStringLiteral("Picture1"))->isEnabled());
    }

    // A refusal of the database for an unused position is told in the
    // database's words, not as a position in use.
    void deleteRefusedByDatabase()
    {
        // The trigger refuses A002 alone, a position that no layout names, which leaves the
        // database as the only source of refusal. Its name doubles as the text to look for in the
        // message.
        const QStringList okidac =
            f->postgres()
                ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION odbij_aop() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'odbij_aop'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER odbij_aop BEFORE DELETE ON AOP FOR EACH ROW WHEN "
                                             "(OLD.AOP = 'A002') EXECUTE FUNCTION odbij_aop()")}
                : QStringList{QStringLiteral("CREATE TRIGGER odbij_aop BEFORE DELETE ON AOP WHEN OLD.AOP = 'A002' "
                                             "BEGIN SELECT RAISE(ABORT, 'odbij_aop'); END")};
        QVERIFY(f->izvrsi(okidac));
        // Runs even when a check below leaves the test early. A trigger left behind would also
        // refuse the DELETE FROM AOP with which pocetneDefinicije clears the table.
        const auto skini = qScopeGuard([this] {
            f->izvrsi({f->postgres() ? QStringLiteral("DROP TRIGGER odbij_aop ON AOP")
                                     : QStringLiteral("DROP TRIGGER odbij_aop")});
        });
        QVERIFY(otvori());
        u.klik(QStringLiteral("cmdPage_2"));
        QCOMPARE(u.k(QStringLiteral("txt_0"))->text(), QStringLiteral("A002"));
        poruke->answer(MsgYes);
        u.klik(QStringLiteral("comKomande_2"));
        const QString t = poruke->last().text;
        // Both parts are needed: the beginning tells this case from a position in use, and the
        // trigger's text proves that the cause is passed on.
        QVERIFY2(t.startsWith(QStringLiteral("AOP nije obrisan: ")) && t.contains(QStringLiteral("odbij_aop")),
                 qPrintable(t));
        QCOMPARE(aop(QStringLiteral("A002")).left(4), QStringLiteral("A002"));
    }

    // Enter moves on as Tab, a focused field is light cyan, the grid has
    // the columns, widths and value lists of the editor.
    void keysColoursAndGrid()
    {
        QVERIFY(otvori());
        u.klik(QStringLiteral("comKomande_0"));
        QLineEdit* kod = u.k(QStringLiteral("txt_0"));
        QCOMPARE(kod->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
        QTest::keyClick(kod, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), u.k(QStringLiteral("txt_1")));
        QCOMPARE(kod->palette().color(QPalette::Base), QColor(Qt::white));
        // The entry is cancelled first, so the grid checks below run on the stored rows.
        u.taster(Qt::Key_Escape);
        auto* grid = u.k<DataGrid>(QStringLiteral("grid"));
        QStringList kolone;
        for (int i = 0; i < grid->columnCount(); ++i)
            kolone << QStringLiteral("%1:%2").arg(grid->column(i)->caption()).arg(grid->column(i)->width());
        QCOMPARE(kolone, (QStringList{"AOP:1402", "Racuni:2725", "Opis:7064", "Znak:847", "Formula:7064",
                                      "Algoritam:1588", "Bilans:1058", "PS:1005", "ZN:1005"}));
        // Value lists are keyed by the stored number. In PS a 1 reads "Da", while in ZN it reads
        // "Bez"; the zeros of A001 show as "Ne" and "Sa" in the cells checked below.
        QCOMPARE(grid->column(QStringLiteral("PS"))->valueItems().value(1).display, QStringLiteral("Da"));
        QCOMPARE(grid->column(QStringLiteral("ZN"))->valueItems().value(1).display, QStringLiteral("Bez"));
        QVERIFY(grid->allowUpdate());
        QVERIFY(!grid->allowAddNew() && !grid->allowDelete());
        // The free text of a position is edited in the grid alone.
        QCOMPARE(test::celija(grid, 0, 7), QStringLiteral("Ne"));
        QCOMPARE(test::celija(grid, 0, 8), QStringLiteral("Sa"));
        QVERIFY(test::kucajUCeliju(grid, 0, 1, QStringLiteral("Racun 1")));
        // Moving to another row is what writes the edited cell, so the database is read only after
        // this click.
        test::klikniCeliju(grid, 1, 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Racuni FROM AOP WHERE AOP = 'A001'")), QStringLiteral("Racun 1"));
        QStringList savjeti;
        for (int i = 0; i < 4; ++i)
            savjeti << u.k<QPushButton>(QStringLiteral("cmdPage_%1").arg(i))->toolTip();
        QCOMPARE(savjeti, (QStringList{"Prva stavka u pregledu", "Prethodna strana", "Naredna strana", "Poslednja stavka"}));
    }
};

VRK_TEST_MAIN(TstFrmAOP)
#include "tst_frmaop.moc"
