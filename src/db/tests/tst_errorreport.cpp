// The error report: the box text line by line, the log entry and the choice
// of log file, and a report that still reaches the user when parts fail.
#include "testsupport/TestMain.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <stdexcept>

using namespace vrk;

namespace {

// The opening of the ordinary report box. It holds both the procedure name and the support number,
// so it matches only reports made for Module1.Main after initTestCase has set that number. It ends
// in an empty line, so a test appends the error line directly, as in kHead + "5 - x".
const QString kHead = QStringLiteral("Greska se desila u proceduri: <Module1.Main>.\r\n\r\n"
                                     "Molimo Vas da prijavite gresku u Merolit 020/555-010\r\n\r\n");

QString readAll(const QString& path)
{
    QFile f(path);
    // Opened without QIODevice::Text, so the CR LF ends reach the tests as they stand in the file.
    // A missing file gives a null string, and a test that wants an entry then fails at its
    // comparison.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A message service whose first box fails, as a broken display would.
class FailingOnceService : public test::ScriptedMessageService
{
public:
    // Throws before the base class is reached, so the failed box is not recorded and shown()
    // counts just the boxes that follow.
    int message(const MessageRequest& request) override
    {
        if (!m_failed) {
            // Set before the throw, since nothing after it runs; otherwise the second box would
            // fail too.
            m_failed = true;
            throw std::runtime_error("prikaz nije uspeo");
        }
        return ScriptedMessageService::message(request);
    }

private:
    bool m_failed = false;
};

} // namespace

// Drives PrijaviGresku against folders inside a temporary directory. The report takes its folders,
// network mode, computer and user from the shared run state, which init sets up before each row.
// Boxes are caught by a ScriptedMessageService that is not passed to the call: it has to exist
// before the report is made and stay alive until its record has been read.
class TstErrorReport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // A copy of the run state as it was before the first test, put back after the last.
    db::RunState m_saved;

    // The expected paths are built from m_dir and not from the run state, so they stay fixed when
    // a test points ProgramFolder or PutBaze elsewhere.
    QString localLog() const { return m_dir.filePath(QStringLiteral("program/Greske.log")); }
    QString sharedLog() const { return m_dir.filePath(QStringLiteral("deljeno/GreskeNet.log")); }

private slots:
    void initTestCase()
    {
        // Has to come before the first init, which overwrites the same state.
        m_saved = db::runState();
        db::setSupportPhone(QStringLiteral("020/555-010"));
    }
    // Qt Test runs this before each data row, so a Mreza or folder changed by one row does not
    // reach the next, even if that row failed halfway.
    void init()
    {
        auto& rs = db::runState();
        rs.ProgramFolder = m_dir.filePath(QStringLiteral("program"));
        rs.PutBaze = m_dir.filePath(QStringLiteral("deljeno"));
        // Just the shared folder is made here. The program folder is left out, so the tests that
        // expect a local log also prove that the report creates that folder itself.
        QDir().mkpath(rs.PutBaze);
        rs.Mreza = false;
        rs.ImeRacunara = QStringLiteral("RAC1");
        rs.WinKorisnik = QStringLiteral("pera");
        // Reports append to the log, so an entry from the row before would break the tests that
        // match the whole file or expect no file.
        QFile::remove(localLog());
        QFile::remove(sharedLog());
    }
    void cleanupTestCase()
    {
        db::runState() = m_saved;
        db::setSupportPhone(QString());
    }

    void boxText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("withConnection");
        QTest::addColumn<QStringList>("dbErrors");  // state, description pairs
        QTest::addColumn<QString>("expected");
        QTest::newRow("no connection") << 5 << false << QStringList() << kHead + QStringLiteral("5 - x");
        // The number must be printed signed, not as its unsigned 32-bit form 2147749431.
        QTest::newRow("negative number") << -2147217865 << false << QStringList()
                                         << kHead + QStringLiteral("-2147217865 - x");
        // A connection with an empty error list still adds the status label, with nothing after
        // it.
        QTest::newRow("connection without errors") << 5 << true << QStringList()
                                                   << kHead + QStringLiteral("5 - x\r\n Status baze: ");
        // Both errors follow one label, each closed by CR LF. No space stands between the state
        // and "Opis:" in the box.
        QTest::newRow("two driver errors")
            << 5 << true << QStringList{"42S02", "Nema tabele", "23000", "Dupli kljuc"}
            << kHead + QStringLiteral("5 - x\r\n Status baze: SqlStat: 42S02Opis: Nema tabele\r\n"
                                      "SqlStat: 23000Opis: Dupli kljuc\r\n");
    }
    void boxText()
    {
        QFETCH(int, number);
        QFETCH(bool, withConnection);
        QFETCH(QStringList, dbErrors);
        QFETCH(QString, expected);
        ado::Connection conn;
        // Takes the list in pairs: i = 0 reads 42S02 with its description, i = 2 reads 23000 with
        // its own. The test on i + 1 keeps the second index inside the list, and an empty list
        // adds no error.
        for (int i = 0; i + 1 < dbErrors.size(); i += 2) {
            ado::AdoError e;
            e.sqlState = dbErrors[i];
            e.description = dbErrors[i + 1];
            conn.addError(e);
        }
        test::ScriptedMessageService msg;
        // The two switches turn on the log entry first and the box second; switchesChooseLogAndBox
        // checks them apart.
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), number, QStringLiteral("x"), true, true,
                                withConnection ? &conn : nullptr);
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().title, QStringLiteral("Izvestaj o gresci"));
        QCOMPARE(msg.last().style, int(MsgCritical | MsgOkOnly));
        QCOMPARE(msg.last().text, expected);

        // The log holds the date line, the short line (never the database
        // part) and an empty line, with CR LF ends and print zones of 14.
        const QRegularExpression entry(QStringLiteral(
            "^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d {9}RAC1 {10}pera\r\nProc:Module1\\.Main Greska:%1 Opis:x\r\n\r\n$")
                                           .arg(number));
        // The pattern is anchored at both ends, so the file must start with this entry and hold no
        // second one. The gaps follow from the zones: 19 characters of date and time plus 9 spaces
        // reach column 28, two zones, and RAC1 plus 10 spaces fills the third.
        const QString log = readAll(localLog());
        QVERIFY2(entry.match(log).hasMatch(), qPrintable(log));
    }

    void realDriverErrorsAreListed_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("sqlite") << 1;
        QTest::newRow("postgres") << 3;
    }
    void realDriverErrorsAreListed()
    {
        QFETCH(int, dialect);
        auto db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        // The statement has to fail, and before the report is made: its error stays on the
        // connection, and the report reads it from there.
        QVERIFY(!db->connection().execute(QStringLiteral("SELECT * FROM NemaTabele")));
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 5, QStringLiteral("x"), false, true,
                                &db->connection());
        // The description comes from the driver and differs between databases, so just the part up
        // to it and the closing CR LF are compared. The state must be 42S02 on both.
        QVERIFY2(msg.last().text.startsWith(kHead + QStringLiteral("5 - x\r\n Status baze: SqlStat: 42S02Opis: ")),
                 qPrintable(msg.last().text));
        QVERIFY(msg.last().text.endsWith(QStringLiteral("\r\n")));
    }

    // A server that is away, or a session lost under the connection, is no
    // fault of the program: the box shows the connection's words alone and
    // asks for no report; the log keeps where it happened and the driver's
    // words.  Anything else keeps the report's head.
    void serverAwayIsToldPlainly_data()
    {
        const QString notReached = QStringLiteral("Veza sa serverom baze podataka 127.0.0.1:5432 nije uspostavljena: "
                                                  "server ne prihvata veze (nije pokrenut ili ne radi na toj "
                                                  "adresi). Kada server ponovo bude dostupan, ponovite radnju.");
        // Fetched from Connection and not typed out, so the rows keep pace with a change of
        // wording there.
        const QString lost = ado::Connection::lostInTransactionText();
        QTest::addColumn<int>("kind");          // the connection's first error, -1: no connection
        QTest::addColumn<QString>("says");      // its text
        QTest::addColumn<QString>("reported");  // what the caller reports
        QTest::addColumn<bool>("plain");
        QTest::newRow("server not reached, its words")
            << int(ado::ErrorKind::Unreachable) << notReached << notReached << true;
        // With no text from the caller, the box has to fall back on the connection's own words.
        QTest::newRow("session lost, the caller's empty text")
            << int(ado::ErrorKind::LostConnection) << lost << QString() << true;
        // The connection's words may stand behind a prefix; the box then shows the caller's whole
        // text, prefix included.
        QTest::newRow("session lost, quoted after the caller's words")
            << int(ado::ErrorKind::LostConnection) << lost << QStringLiteral("Nalog nije proknjižen: ") + lost << true;
        // Without a connection the reported text alone must be enough to choose the plain box.
        QTest::newRow("the connection's words without the connection")
            << -1 << QString() << ado::Connection::lostWriteText() << true;
        QTest::newRow("still not known, without the connection")
            << -1 << QString() << ado::Connection::stillUnknownText() << true;
        // Here the reported text equals the connection's error, yet its kind is not one of a
        // server away, so the ordinary report stays.
        QTest::newRow("a program error") << int(ado::ErrorKind::Syntax) << QStringLiteral("x") << QStringLiteral("x")
                                         << false;
        // The reverse case: the kind fits, but the reported text is about something else, and
        // hiding it behind the plain box would lose a real fault.
        QTest::newRow("session lost, another fault reported")
            << int(ado::ErrorKind::LostConnection) << QStringLiteral("Veza sa bazom je izgubljena.")
            << QStringLiteral("Nalog nije pronađen.") << false;
    }
    void serverAwayIsToldPlainly()
    {
        QFETCH(int, kind);
        QFETCH(QString, says);
        QFETCH(QString, reported);
        QFETCH(bool, plain);
        ado::Connection conn;
        // The order matters: the first error carries the kind and the text for the user, and the
        // second stands for the driver's raw message, which belongs in the log.
        if (kind >= 0) {
            conn.addError(ado::AdoError::make(ado::ErrorKind(kind), says));
            ado::AdoError driver;
            driver.sqlState = QStringLiteral("08001");
            driver.description = QStringLiteral("connection to server failed");
            conn.addError(driver);
        }
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("Kategorije.OtvoriDB"), -2147467259, reported, true, true,
                                kind >= 0 ? &conn : nullptr);
        QCOMPARE(msg.shown().size(), 1);
        // Checked before the branch, because the plain box and the ordinary report must both log
        // the procedure and the number.
        const QString log = readAll(localLog());
        QVERIFY2(log.contains(QStringLiteral("Proc:Kategorije.OtvoriDB Greska:-2147467259 Opis:")), qPrintable(log));
        if (!plain) {
            QCOMPARE(msg.last().title, QStringLiteral("Izvestaj o gresci"));
            QVERIFY(msg.last().text.startsWith(QStringLiteral("Greska se desila u proceduri: <Kategorije.OtvoriDB>.")));
            return;
        }
        QCOMPARE(msg.last().text, reported.isEmpty() ? says : reported);
        QCOMPARE(msg.last().style, int(MsgExclamation | MsgOkOnly));
        QCOMPARE(msg.last().title, QString());
        // Compared with the text shown, not the text reported: in the row with the empty text the
        // log must hold the connection's words too.
        QVERIFY2(log.contains(QStringLiteral("Opis:") + msg.last().text), qPrintable(log));
        // The driver's words are expected exactly when a connection was passed, so the two rows
        // with -1 must not have them.
        QCOMPARE(log.contains(QStringLiteral(" SqlStat: 08001 Opis: connection to server failed")), kind >= 0);
    }

    void switchesChooseLogAndBox_data()
    {
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("box");
        QTest::newRow("log only") << true << false;
        QTest::newRow("box only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void switchesChooseLogAndBox()
    {
        QFETCH(bool, log);
        QFETCH(bool, box);
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 5, QStringLiteral("x"), log, box);
        QCOMPARE(msg.shown().size(), box ? 1 : 0);
        // Meaningful because init has removed the file: if it exists now, this call wrote it.
        QCOMPARE(QFile::exists(localLog()), log);
    }

    void entriesAreAppended()
    {
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("A.B"), 1, QStringLiteral("prva"), true, false);
        // The colon in the name must pass through unchanged, though the line itself uses colons
        // after its labels.
        MojModul::PrijaviGresku(QStringLiteral("C:D"), 2, QStringLiteral("druga"), true, false);
        // Each entry has three line ends, so two entries give six and the split yields seven
        // parts. Parts 0 and 3 are the date lines, 1 and 4 the short lines, 2 and 5 the empty
        // lines, and 6 is what follows the last line end.
        const QStringList lines = readAll(localLog()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 7);  // two entries of three lines, then the end of the last
        QCOMPARE(lines[1], QStringLiteral("Proc:A.B Greska:1 Opis:prva"));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[4], QStringLiteral("Proc:C:D Greska:2 Opis:druga"));
    }

    void networkModeWritesToSharedFolder_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("network") << true;
        QTest::newRow("single workstation") << false;
    }
    void networkModeWritesToSharedFolder()
    {
        QFETCH(bool, network);
        db::runState().Mreza = network;
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 5, QStringLiteral("x"), true, true);
        // The two checks together require exactly one file, so an entry written to both places
        // fails as well.
        QCOMPARE(QFile::exists(sharedLog()), network);
        QCOMPARE(QFile::exists(localLog()), !network);
        QCOMPARE(db::errorLogPath(), network ? sharedLog() : localLog());
    }

    void unreachableLogFolderStillShowsBox_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("shared folder gone") << true;
        QTest::newRow("local folder blocked by a file") << false;
    }
    void unreachableLogFolderStillShowsBox()
    {
        QFETCH(bool, network);
        auto& rs = db::runState();
        rs.Mreza = network;
        // A plain file where a folder is needed: no directory can be made beneath it, so the local
        // log cannot be created.
        const QString blocker = m_dir.filePath(QStringLiteral("datoteka"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        if (network)
            rs.PutBaze = m_dir.filePath(QStringLiteral("nema/share"));
        else
            rs.ProgramFolder = blocker + QStringLiteral("/program");
        test::ScriptedMessageService msg;
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 5, QStringLiteral("x"), true, true);
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().text, kHead + QStringLiteral("5 - x"));
        // The report may create the program folder but not a missing shared one.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nema"))));
        // In the network row the program folder is still usable, so this also proves that a lost
        // shared log is not written locally instead.
        QVERIFY(!QFile::exists(localLog()));
    }

    void failingBoxFallsBackToPlainBox()
    {
        // The first box throws, and the report has to catch that and show a second, simpler box.
        // That one carries the original text followed by the exception's own words, so neither
        // fault is lost.
        FailingOnceService msg;
        MojModul::PrijaviGresku(QStringLiteral("Module1.Main"), 5, QStringLiteral("x"), false, true);
        QCOMPARE(msg.shown().size(), 1);
        QCOMPARE(msg.last().style, int(MsgOkOnly));
        QCOMPARE(msg.last().title, QString());
        QCOMPARE(msg.last().text, QStringLiteral("Greska se desila u modulu za evidenciju grešaka \r\n") + kHead
                                      + QStringLiteral("5 - x\r\nprikaz nije uspeo\r\nPrijavite gresku u Merolit:"));
    }
};

VRK_TEST_GUILESS_MAIN(TstErrorReport)
#include "tst_errorreport.moc"
