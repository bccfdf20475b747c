// The account split of one issued invoice, headless: a taxable line
// computed from its amount with VAT, rate and commission, the totals and
// the difference, OK storing the lines without the empty ones, the
// template kept by "Podloga" whatever follows, and a refused OK that
// leaves the stored lines as they were.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/frmK_IRAC2.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using vat::frmK_IRAC2;

// Works on a window with two grids: grid 0 for taxable lines, grid 1 for the others. red() adds a
// line, upisi() edits it through the grid's model so that the window recomputes it, vrednost()
// reads the result, and linije() shows what reached ira_1. The tests pair a queued zatim() script
// with a blocking Prikaz().
class TstFrmKIRAC2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

    ado::Connection& con() { return m_db->connection(); }
    static void zatim(frmK_IRAC2& d, std::function<void()> skripta)
    {
        // Must be queued before Prikaz(), whose event loop fires it. The reject() afterwards keeps
        // a failed check, which leaves only the script, from hanging the test; it also closes
        // windows whose script never does so.
        QTimer::singleShot(0, &d, [&d, skripta] {
            skripta();
            if (d.isVisible())
                d.reject();
        });
    }
    // A new line of grid i with its account.
    static void red(frmK_IRAC2& d, int i, const QString& konto)
    {
        // Works on the window's own recordset, so the new line becomes the last one, which is the
        // line upisi() and vrednost() address.
        ado::Recordset* rs = d.stavke(i);
        rs->addNew();
        rs->setValue(QStringLiteral("Konto"), konto);
        // Prihod marks the grid a line belongs to: 1 for grid 0, 0 for grid 1.
        rs->setValue(QStringLiteral("Prihod"), QVariant::fromValue(Money::fromInt(i == 0 ? 1 : 0)));
        QVERIFY(rs->update());
    }
    // Types a cell of the last line of grid i, as the grid commits it.
    static void upisi(frmK_IRAC2& d, int i, const QString& polje, const QString& tekst)
    {
        ado::Recordset* rs = d.stavke(i);
        int kolona = -1;
        // Names are compared without regard to case. The field's position serves as the model
        // column too, so both must keep the same order; an unknown name leaves -1, an invalid
        // index that setData() should refuse.
        for (int c = 0; c < rs->fieldCount(); ++c)
            if (rs->field(c).name().compare(polje, Qt::CaseInsensitive) == 0)
                kolona = c;
        QAbstractItemModel* m = d.gridStavke(i)->model();
        QVERIFY(m->setData(m->index(m->rowCount() - 1, kolona), tekst, Qt::EditRole));
    }
    static QString vrednost(frmK_IRAC2& d, int i, const char* polje)
    {
        // Reads through a clone, so the window's current line doesn't move while it is being
        // checked.
        auto c = d.stavke(i)->clone();
        c->moveLast();
        return MojModul::NzIznos(c->value(QLatin1String(polje))).toString(2);
    }
    QStringList linije()
    {
        // Takes the lines of all invoices, with the taxable ones first and then by account, so the
        // order doesn't depend on the database.
        QStringList l;
        QSqlQuery q;
        // The marker row makes a failed query differ from an empty table.
        if (!con().select(q, QStringLiteral("SELECT Broj, Konto, Iznos, IznosSaPdv, Provizija, Prihod FROM ira_1 "
                                            "ORDER BY Prihod DESC, Konto")))
            return {QStringLiteral("<greška>")};
        while (q.next())
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          MojModul::NzIznos(q.value(2)).toString(2), MojModul::NzIznos(q.value(3)).toString(2),
                          MojModul::NzIznos(q.value(4)).toString(2), MojModul::NzIznos(q.value(5)).toString(0));
        return l;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        // Reset first, since assigning a new RunState would wipe conBaza.
        db::runState() = db::RunState{};
        db::runState().conBaza = &con();
        app::opcije() = app::Opcije{};
        m_poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // Cleared while the database still exists, so no global pointer outlives the connection.
        db::runState().conBaza = nullptr;
        m_poruke.reset();
        m_db.reset();
        m_home.reset();
    }

    void linesComputedTotalledAndStored()
    {
        // Has to be queued before Prikaz(), because the question comes up before the script runs.
        m_poruke->answer(MsgYes);   // the template, empty
        frmK_IRAC2 d;
        zatim(d, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Unos stavki računa (I-RAČ stavke)"));
            QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Unos definisanih promena")});
            QCOMPARE(d.stavke(0)->recordCount(), 0);
            red(d, 0, QStringLiteral("6010"));
            // Only the amount with VAT is typed; the rate fills in as 21, and 122 / 1.21 = 100.826
            // gives 100.83.
            upisi(d, 0, QStringLiteral("IznosSaPdv"), QStringLiteral("122"));
            QCOMPARE(vrednost(d, 0, "Stopa"), QStringLiteral("21.00"));
            QCOMPARE(vrednost(d, 0, "Iznos"), QStringLiteral("100.83"));
            // Commission is a percentage taken off the amount with VAT before the base is
            // computed: 122 - 12.20 = 109.80, and 109.80 / 1.21 = 90.74. The column keeps the 10,
            // but its footer totals the money, 12.20.
            upisi(d, 0, QStringLiteral("Provizija"), QStringLiteral("10"));
            QCOMPARE(vrednost(d, 0, "Iznos"), QStringLiteral("90.74"));
            QCOMPARE(d.gridStavke(0)->column(QStringLiteral("Provizija"))->footerText(), QStringLiteral("12,20"));
            auto* suma = d.findChild<QLabel*>(QStringLiteral("lblSuma"));
            // The difference counts the taxable line with VAT and less commission: 150 - 109.80 =
            // 40.20. It stays red until the split is complete.
            QCOMPARE(suma->text(), QStringLiteral("40,20"));
            QVERIFY(suma->styleSheet().contains(QLatin1String("red")));
            red(d, 1, QStringLiteral("6050"));
            // Exactly the missing 40.20, which brings the difference to zero.
            upisi(d, 1, QStringLiteral("Iznos"), QStringLiteral("40.20"));
            // A line left at 0 is dropped by OK.
            red(d, 0, QStringLiteral("6020"));
            // A rate alone gives no amount, so this line doesn't change the difference.
            upisi(d, 0, QStringLiteral("Stopa"), QStringLiteral("21"));
            QCOMPARE(suma->text(), QStringLiteral("0,00"));
            QVERIFY(suma->styleSheet().contains(QLatin1String("black")));
            d.findChild<QPushButton*>(QStringLiteral("cmdStavke_0"))->click();
        });
        // The invoice number becomes Broj of every stored line; the money is the total the split
        // has to reach.
        d.Prikaz(9, Money::fromInt(150));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(linije(), (QStringList{QStringLiteral("9|6010|90.74|122.00|10.00|1"),
                                        QStringLiteral("9|6050|40.20|0.00|0.00|0")}));
        // Still just the template question: dropping the empty line on OK asks nothing.
        QCOMPARE(m_poruke->shown().size(), 1);
    }

    void templateKeptAndRefusedOkKeepsStoredLines()
    {
        // With a line already stored for invoice 9, the window loads it and doesn't offer the
        // template.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira_1 (Broj, Konto, Iznos, IznosSaPdv, Stopa, Provizija, Prihod) "
                                             "VALUES (9, '6010', 100, 121, 21, 0, 1)")));
        frmK_IRAC2 d;
        zatim(d, [&] {
            QVERIFY(m_poruke->shown().isEmpty());
            red(d, 1, QStringLiteral("6050"));
            // Saves the lines of both grids to ira_10 as they stand now, before the duplicate is
            // added.
            d.findChild<QPushButton*>(QStringLiteral("cmdStavke_2"))->click();
            // The same account twice is refused; nothing stored changes.
            red(d, 0, QStringLiteral("6010"));
            upisi(d, 0, QStringLiteral("IznosSaPdv"), QStringLiteral("12.10"));
            d.findChild<QPushButton*>(QStringLiteral("cmdStavke_0"))->click();
            QVERIFY(d.isVisible());
            QCOMPARE(m_poruke->shown().size(), 1);
            // The refused line stays in the grid for correction; it isn't removed like a line left
            // at zero.
            QCOMPARE(d.stavke(0)->recordCount(), 2);
            d.findChild<QPushButton*>(QStringLiteral("cmdStavke_1"))->click();
        });
        d.Prikaz(9, Money::fromInt(121));
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Cancelling leaves ira_1 untouched: neither the 6050 line nor the second 6010 got there.
        QCOMPARE(linije(), QStringList{QStringLiteral("9|6010|100.00|121.00|0.00|1")});
        // Two and not three, as the template was saved before the duplicate line and the later
        // cancel doesn't undo it.
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ira_10")).toInt(), 2);
        // The next new split offers the template.
        m_poruke->answer(MsgYes);
        frmK_IRAC2 d2;
        zatim(d2, [&] {
            // The template comes back divided as it was saved: 6010 in grid 0 and 6050 in grid 1.
            QCOMPARE(d2.stavke(0)->recordCount(), 1);
            QCOMPARE(d2.stavke(1)->recordCount(), 1);
        });
        d2.Prikaz(10, Money::fromInt(10));
    }
};

VRK_TEST_MAIN(TstFrmKIRAC2)
#include "tst_frmkirac2.moc"
