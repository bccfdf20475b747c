// The open-item options of the finance module, loaded with every options load.
#include "testsupport/TestMain.h"
#include "core/settings/IniVrednost.h"
#include "core/session/StartServices.h"
#include "core/settings/UcitajOpcije.h"
#include "db/RunState.h"
#include "ledger/modFinansijsko.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace vrk;

// Checks that the open-item options come out right in memory and in the stored settings after the
// program's general options load. Before each row, init points the data paths into a temporary
// folder, removes the ini file and resets the global options. The row then writes its settings,
// registers the ledger services and runs the load.
class TstModFinansijsko : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<test::ScriptedMessageService> m_msg;

private slots:
    void init()
    {
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_home.filePath(QStringLiteral("data/vrk")));
        db::runState().PutBaze = m_home.filePath(QStringLiteral("data/vrk"));
        // m_home outlasts the single row, so a vrk.ini written by an earlier row would still be
        // there.
        QFile::remove(m_home.filePath(QStringLiteral("data/vrk/vrk.ini")));
        m_msg = std::make_unique<test::ScriptedMessageService>();
        // The options are global to the process; resetting them keeps values loaded for one row
        // out of the next.
        ledger::opcijeIos() = ledger::OpcijeIos{};
    }
    void cleanup() { m_msg.reset(); }

    void stored_data()
    {
        QTest::addColumn<QString>("kupci");
        QTest::addColumn<QString>("novi");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("missing") << "" << "" << 5 << false;
        // A stored 0 counts as not set and yields the default of 5 days.
        QTest::newRow("zero is the default") << "0" << "1" << 5 << true;
        QTest::newRow("stored") << "30" << "True" << 30 << true;
        QTest::newRow("off") << "7" << "0" << 7 << false;
    }
    void stored()
    {
        QFETCH(QString, kupci);
        QFETCH(QString, novi);
        QFETCH(int, days);
        QFETCH(bool, isNew);
        const QString s = QStringLiteral("Finansijsko");
        // An empty column leaves the key unwritten, so the load meets it missing.
        if (!kupci.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), s, QStringLiteral("ZatvaraKupci"), kupci);
        if (!novi.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), s, QStringLiteral("NoviIOS"), novi);
        // Through the options load, as the program runs it.
        ledger::registerServices();
        Module1::UcitajOpcije();
        // Comes before the checks, because a failed QCOMPARE leaves the function at once and the
        // loader would stay registered for the next row.
        app::unregisterOptionsLoader(QStringLiteral("modFinansijsko.UcitajOpcijeIos"));
        QCOMPARE(int(ledger::opcijeIos().IosZatvaraKupci), days);
        QCOMPARE(int(ledger::opcijeIos().IosZatvaraDobav), 10);
        QCOMPARE(ledger::opcijeIos().IosNovi, isNew);
        // The test never writes this key, so the 10 read back was stored by the load.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), s, QStringLiteral("ZatvaraDobavljaci")), QStringLiteral("10"));
        if (novi.isEmpty())
            QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), s, QStringLiteral("NoviIOS")), QStringLiteral("0"));
    }
};

VRK_TEST_GUILESS_MAIN(TstModFinansijsko)
#include "tst_modfinansijsko.moc"
