// No box while a transaction is open: other workstations would wait on its
// locks until the user answers.  The message service's check counts the
// open transactions of every connection of the process and names the box
// and its callers; the scripted service of the tests fails the test.
#include "testsupport/TestMain.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/PorukaUTransakciji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

using namespace vrk;

class TstPorukaUTransakciji : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    // The check fails the test unless the environment asks for a warning.
    void boxInsideATransactionIsNamed_data()
    {
        QTest::addColumn<QByteArray>("okruzenje");
        QTest::addColumn<bool>("pada");
        QTest::newRow("not set") << QByteArray() << true;
        QTest::newRow("fail") << QByteArrayLiteral("fail") << true;
        QTest::newRow("warn") << QByteArrayLiteral("warn") << false;
    }
    void boxInsideATransactionIsNamed()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QByteArray, okruzenje);
        QFETCH(bool, pada);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        test::ScriptedMessageService poruke;
        const bool bilo = qEnvironmentVariableIsSet("VRK_BOX_IN_TRANSACTION");
        const QByteArray strogo = qgetenv("VRK_BOX_IN_TRANSACTION");
        if (okruzenje.isNull())
            qunsetenv("VRK_BOX_IN_TRANSACTION");
        else
            qputenv("VRK_BOX_IN_TRANSACTION", okruzenje);
        const auto vrati = qScopeGuard([bilo, strogo] {
            if (bilo)
                qputenv("VRK_BOX_IN_TRANSACTION", strogo);
            else
                qunsetenv("VRK_BOX_IN_TRANSACTION");
        });
        const int pre = ado::openTransactionCount();
        QCOMPARE(boxInsideTransaction(QStringLiteral("Poruka")), QString());
        {
            ado::Transaction t(db->connection());
            QCOMPARE(ado::openTransactionCount(), pre + 1);
            // A joined part is the same transaction.
            ado::Transaction deo(db->connection());
            QCOMPARE(ado::openTransactionCount(), pre + 1);
            const QString zasto = boxInsideTransaction(QStringLiteral("Poruka u transakciji"));
            QVERIFY2(zasto.contains(QStringLiteral("\"Poruka u transakciji\"")) && zasto.contains(QStringLiteral("1 transaction")),
                     qPrintable(zasto));
            if (pada)
                QEXPECT_FAIL("", "a box inside a transaction fails the test that shows it", Continue);
            else
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Poruka u transakciji\"")));
            showMessage(QStringLiteral("Poruka u transakciji"));
            QVERIFY(deo.commit());
        }
        QCOMPARE(ado::openTransactionCount(), pre);
        showMessage(QStringLiteral("Poruka posle"));
        QCOMPARE(poruke.texts(), (QStringList{QStringLiteral("Poruka u transakciji"), QStringLiteral("Poruka posle")}));
    }

    // A transaction ends however its connection goes: committed, rolled
    // back, closed or destroyed with it open.
    void everyEndIsCounted()
    {
        QFETCH_GLOBAL(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        const int pre = ado::openTransactionCount();
        ado::Connection& c = db->connection();
        QVERIFY(c.beginTrans() == ado::BeginResult::Started);
        QVERIFY(c.commitTrans());
        QCOMPARE(ado::openTransactionCount(), pre);
        QVERIFY(c.beginTrans() == ado::BeginResult::Started);
        QVERIFY(c.rollbackTrans());
        QCOMPARE(ado::openTransactionCount(), pre);
        {
            ado::Connection druga;
            QVERIFY(druga.open(db->spec()));
            QVERIFY(druga.beginTrans() == ado::BeginResult::Started);
            QCOMPARE(ado::openTransactionCount(), pre + 1);
            druga.close();
            QCOMPARE(ado::openTransactionCount(), pre);
            QVERIFY(druga.open(db->spec()));
            QVERIFY(druga.beginTrans() == ado::BeginResult::Started);
        }
        QCOMPARE(ado::openTransactionCount(), pre);
    }
};

VRK_TEST_MAIN(TstPorukaUTransakciji)
#include "tst_porukautransakciji.moc"
