// The payment kinds of one issued invoice, headless: a new invoice paid
// wholly in cash on the default accounts, the difference shown while the
// amounts do not add up, a stored split that no longer matches its total,
// and the row stored once by "Upis".
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/frmK_IRacPlacanje.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using vat::frmK_IRacPlacanje;

namespace {

// Dereferences the parse result unchecked, so it is meant for literals that are known to be
// amounts.
Money iz(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

} // namespace

// Each test queues a script on a zero-delay timer and then calls Prikaz, which returns only after
// the dialog has closed. The script therefore runs while Prikaz is still on the stack, and the
// stored rows are compared after it returns. The last test calls OtvoriDB directly and needs no
// script.
class TstFrmKIRacPlacanje : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

    ado::Connection& con() { return m_db->connection(); }
    // Acts as a user who types and then leaves the box. Setting the text from code does not emit
    // editingFinished, so the signal is emitted by hand; without it the dialog would not be told
    // that the entry is complete.
    static void napusti(frmK_IRacPlacanje& d, int i, const QString& tekst)
    {
        d.txtURac(i)->setText(tekst);
        emit d.txtURac(i)->editingFinished();
    }
    static QPushButton* upis(frmK_IRacPlacanje& d) { return d.findChild<QPushButton*>(QStringLiteral("OKButton")); }
    static QLabel* labela(frmK_IRacPlacanje& d, const char* ime) { return d.findChild<QLabel*>(QLatin1String(ime)); }
    // Reads the whole table in order of Id, one joined text per row. Amounts go through Money so
    // that both dialects give the same two decimals; a null amount reads as 0.00 and a null
    // account as empty text. A failed query gives a marker row, which equals neither an expected
    // list nor an empty one.
    QStringList redovi()
    {
        QStringList l;
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT IraId, Gotovina, Kartica, Cek, Kredit, KontoGotovina, KontoKartica "
                                            "FROM ira_placanje ORDER BY Id")))
            return {QStringLiteral("<greška>")};
        while (q.next())
            l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(q.value(0).toString(), Money::fromDouble(q.value(1).toDouble()).toString(2),
                          Money::fromDouble(q.value(2).toDouble()).toString(2),
                          Money::fromDouble(q.value(3).toDouble()).toString(2),
                          Money::fromDouble(q.value(4).toDouble()).toString(2), q.value(5).toString(),
                          q.value(6).toString());
        return l;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        // Has to come before con() is first used, since con() dereferences m_db.
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("data/vrk")));
        // The run and session states are global, so they are reset to their defaults here; a value
        // set by one test would otherwise reach the next.
        db::runState() = db::RunState{};
        db::runState().PutBaze = m_home->filePath(QStringLiteral("data/vrk"));
        db::runState().conBaza = &con();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2024");
        m_poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // conBaza is a plain pointer into m_db, so it is cleared before the database is destroyed.
        db::runState().conBaza = nullptr;
        m_poruke.reset();
        m_db.reset();
        m_home.reset();
    }

    void newInvoicePaidInCash()
    {
        // Sets the cash account that box 0 must then show. Nothing is set for the other three
        // boxes, which come up with accounts of their own.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QStringLiteral("Pazari"),
                              QStringLiteral("24309"));
        frmK_IRacPlacanje f;
        QTimer::singleShot(0, &f, [&] {
            QCOMPARE(f.windowTitle(), QStringLiteral("Unos načina plaćanja po Z trakama"));
            QCOMPARE(f.txtURac(0)->text(), QStringLiteral("150,00"));
            QCOMPARE(f.txtKonta(0)->text(), QStringLiteral("24309"));
            QCOMPARE(f.txtURac(1)->text(), QStringLiteral("0,00"));
            QCOMPARE(f.txtKonta(1)->text(), QStringLiteral("241092"));
            QCOMPARE(f.txtKonta(2)->text(), QStringLiteral("241094"));
            QCOMPARE(f.txtKonta(3)->text(), QStringLiteral("241093"));
            QCOMPARE(labela(f, "lblSuma")->text(), QStringLiteral("150,00"));
            QVERIFY(upis(f)->isEnabled());

            // 150 in cash and 50 here make 200 against a total of 150. The difference is total
            // minus sum, hence -50,00.
            napusti(f, 1, QStringLiteral("50"));
            QCOMPARE(labela(f, "lblGreska")->text(), QStringLiteral("Razlika: -50,00"));
            QVERIFY(labela(f, "lblGreska")->styleSheet().contains(QLatin1String("red")));
            QVERIFY(labela(f, "lblSuma")->styleSheet().contains(QLatin1String("red")));
            QVERIFY(!upis(f)->isEnabled());
            // A click on a disabled button does nothing, so the dialog must still be open
            // afterwards.
            upis(f)->click();
            QVERIFY(f.isVisible());

            // 100 and 50 make 150 again, which clears the difference text and the red style and
            // enables "Upis".
            napusti(f, 0, QStringLiteral("100,00"));
            QVERIFY(labela(f, "lblGreska")->text().isEmpty());
            QVERIFY(labela(f, "lblSuma")->styleSheet().isEmpty());
            QVERIFY(upis(f)->isEnabled());
            // An empty box counts as 0.
            napusti(f, 3, QString());
            QVERIFY(upis(f)->isEnabled());
            // Text that is no amount blocks "Upis", unlike the empty box above; a 0 in its place
            // lifts the block.
            napusti(f, 2, QStringLiteral("abc"));
            QVERIFY(!upis(f)->isEnabled());
            napusti(f, 2, QStringLiteral("0"));
            upis(f)->click();
        });
        f.Prikaz(7, iz("150"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Box 0 is stored as Gotovina and box 1 as Kartica, each with its account. The emptied box
        // 3 is stored as 0.00.
        QCOMPARE(redovi(), QStringList{QStringLiteral("7|100.00|50.00|0.00|0.00|24309|241092")});
        QVERIFY(m_poruke->shown().isEmpty());
    }

    void storedSplitOpenedForAnotherTotal()
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina, Kartica, Cek, Kredit, "
                                             "KontoGotovina, KontoKartica) VALUES (7, 150, 0, 0, 0, '2410', '2411')")));
        // A later row of the same invoice is not the one read.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira_placanje (IraId, Gotovina) VALUES (7, 1)")));
        frmK_IRacPlacanje f;
        QTimer::singleShot(0, &f, [&] {
            // The stored 150 and account 2410 are shown in place of the new total and a default
            // account. Against 160 this leaves 160 - 150 = 10,00 to be placed before "Upis" is
            // enabled.
            QCOMPARE(f.txtURac(0)->text(), QStringLiteral("150,00"));
            QCOMPARE(f.txtKonta(0)->text(), QStringLiteral("2410"));
            QVERIFY(!upis(f)->isEnabled());
            QCOMPARE(labela(f, "lblGreska")->text(), QStringLiteral("Razlika: 10,00"));
            napusti(f, 1, QStringLiteral("10"));
            QVERIFY(upis(f)->isEnabled());
            upis(f)->click();
        });
        f.Prikaz(7, iz("160"));
        // The first row is updated in place and no third row appears. The second keeps its 1.00,
        // and its two null accounts give the empty fields at the end.
        QCOMPARE(redovi(), (QStringList{QStringLiteral("7|150.00|10.00|0.00|0.00|2410|2411"),
                                        QStringLiteral("7|1.00|0.00|0.00|0.00||")}));
    }

    void cancelStoresNothingAndMissingTableIsMade()
    {
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ira_placanje")));
        frmK_IRacPlacanje f;
        QTimer::singleShot(0, &f, [&] {
            QCOMPARE(f.txtURac(0)->text(), QStringLiteral("80,00"));
            f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        f.Prikaz(3, iz("80"));
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // An empty list also proves that the table exists again: with the table absent, redovi()
        // would return its marker row.
        QVERIFY(redovi().isEmpty());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    void openingFailureLeavesOnlyCancel()
    {
        // Without a connection OtvoriDB has to return false after a single message, with the first
        // amount box and "Upis" disabled, so nothing can be typed or stored.
        db::runState().conBaza = nullptr;
        frmK_IRacPlacanje f;
        QVERIFY(!f.OtvoriDB());
        QVERIFY(!upis(f)->isEnabled());
        QVERIFY(!f.txtURac(0)->isEnabled());
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("CancelButton"))->isEnabled());
        QCOMPARE(m_poruke->shown().size(), 1);
    }
};

VRK_TEST_MAIN(TstFrmKIRacPlacanje)
#include "tst_frmkiracplacanje.moc"
