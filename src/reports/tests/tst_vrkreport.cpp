// The command-line renderer: outputs, parameters, and the engine's error
// number and text with a non-zero exit when the definition or data fail.
#include "testsupport/TestMain.h"
#include "SampleData.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;

namespace {

// Exit code and captured output of one run of the tool, as vrkreport() hands it to the tests.
struct Run
{
    // Stays -1 when the tool does not start, runs past the time limit or crashes, so it cannot be
    // mistaken for the exit codes 0, 1 and 2 that the tests expect.
    int code = -1;
    QString out;
    QString err;
};

// Starts the tool as a separate process and blocks until it ends. The arguments travel as a list
// with no shell between, so spaces, quotes and angle brackets reach the tool unchanged.
Run vrkreport(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VRK_REPORT_TOOL), args);
    Run r;
    // Also false when the program could not be started; out and err are then empty. A process
    // still running after the 120 seconds is killed when p is destroyed.
    if (!p.waitForFinished(120000))
        return r;
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 here.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kPrimeri = QStringLiteral(VRK_REPORT_DEFINITIONS "/Primeri.xml");
const QString kReport = QStringLiteral("Prodaja po partnerima");

} // namespace

class TstVrkreport : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // Needs m_db, so it can be called from the test bodies but not from the _data functions, which
    // run before init().
    QString file(const char* name) const { return m_db->folder() + QLatin1Char('/') + QLatin1String(name); }

private slots:
    // Global data: every test function below runs once for each dialect row, multiplied by its own
    // rows.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // init() runs before each data row, so each one starts with its own newly created database
        // and sample data.
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        QVERIFY(sample::create(m_db->connection()));
    }
    void cleanup() { m_db.reset(); }

    void outputs_data()
    {
        QTest::addColumn<QString>("option");
        // The bytes the output file must begin with, enough to tell the three formats apart.
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("pdf") << "--pdf" << QByteArray("%PDF-");
        QTest::newRow("html") << "--html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("rtf") << "--rtf" << QByteArray("{\\rtf1");
    }
    void outputs()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, start);
        const QString out = file("izlaz");
        // The parameter value holds markup characters, quotes and a non-ASCII letter, so that both
        // the UTF-8 passing of arguments and the escaping in the output are exercised.
        const Run r = vrkreport({QStringLiteral("--definitions"), kPrimeri, QStringLiteral("--report"), kReport,
                                 QStringLiteral("--db"), m_db->spec(), QStringLiteral("--param"),
                                 QStringLiteral("lblUslov=Uslov <mart> & \"Đ\""), option, out});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith(start));
        // Only the HTML is searched for the text, in its escaped form; for PDF and RTF the leading
        // bytes are the whole check.
        if (option == QLatin1String("--html"))
            QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("Uslov &lt;mart&gt; &amp; &quot;Đ&quot;")));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("definition");  // empty: the sample file
        QTest::addColumn<QString>("report");
        // A marker is needed because the rows are built before init() has created the database
        // whose spec they would name.
        QTest::addColumn<QString>("db");          // "-": the test database, "": none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown report") << "" << "Nepostojeci" << "-" << 2 << "Greška 1002: Ovaj izveštaj ne postoji";
        QTest::newRow("faulty script") << "<reports><report name=\"R\"><section kind=\"detail\"><script>If x Then</script></section></report></reports>"
                                       << "R" << "-" << 2 << "Greška 1017: Neispravan skript u izveštaju";
        QTest::newRow("faulty file") << "<reports><report name=\"R\">" << "R" << "-" << 2 << "Greška 1001";
        QTest::newRow("faulty SQL") << "<reports><report name=\"R\"><data><source>SELECT x FROM Nema</source></data></report></reports>"
                                    << "R" << "-" << 2 << "Greška 1005";
        QTest::newRow("no database") << "" << kReport << "" << 2 << "Greška 1004";
        // The text has no equals sign, so the tool takes it as the path of a SQLite file.
        QTest::newRow("database file missing") << "" << kReport << "/nema/baze.db" << 2 << "Greška 1004";
    }
    void failures()
    {
        QFETCH(QString, definition);
        QFETCH(QString, report);
        QFETCH(QString, db);
        QFETCH(int, code);
        QFETCH(QString, message);
        QString defs = kPrimeri;
        if (!definition.isEmpty()) {
            defs = file("def.xml");
            QFile f(defs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f goes out of scope right after this, which flushes and closes the file before the
            // tool reads it.
            f.write(definition.toUtf8());
        }
        QStringList args{QStringLiteral("--definitions"), defs, QStringLiteral("--report"), report,
                         QStringLiteral("--pdf"), file("x.pdf")};
        if (db == QLatin1String("-"))
            args << QStringLiteral("--db") << m_db->spec();
        else if (!db.isEmpty())
            args << QStringLiteral("--db") << db;
        const Run r = vrkreport(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The tool writes its output only after a successful render, so a failed run must leave no
        // file behind.
        QVERIFY(!QFile::exists(file("x.pdf")));
    }

    // Exit code 1 comes from argument checks made before the definition is loaded: here no output
    // option, then two of them, then a parameter without an equals sign.
    void wrongArguments()
    {
        QCOMPARE(vrkreport({QStringLiteral("--definitions"), kPrimeri, QStringLiteral("--report"), kReport}).code, 1);
        QCOMPARE(vrkreport({QStringLiteral("--definitions"), kPrimeri, QStringLiteral("--report"), kReport,
                            QStringLiteral("--pdf"), file("a.pdf"), QStringLiteral("--rtf"), file("a.rtf")}).code, 1);
        QCOMPARE(vrkreport({QStringLiteral("--definitions"), kPrimeri, QStringLiteral("--report"), kReport,
                            QStringLiteral("--param"), QStringLiteral("bez-znaka"), QStringLiteral("--pdf"), file("a.pdf")}).code, 1);
    }
};

VRK_TEST_GUILESS_MAIN(TstVrkreport)
#include "tst_vrkreport.moc"
