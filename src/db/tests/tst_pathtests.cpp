// File and folder tests: hidden files do not count, wildcards work as in a
// directory listing, and a path that cannot be reached answers no.
#include "testsupport/TestMain.h"
#include "db/ExistenceTests.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

// The fixture is built once in a temporary folder, and each data row then puts one path to both
// PostojiFajl and PostojiFolder. The two answers are checked separately because they differ for
// folders, which count only for PostojiFolder.
class TstPathTests : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    void touch(const QString& name)
    {
        // Opening for writing creates the empty file, and the QFile destructor closes it.
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        touch(QStringLiteral("Greske.log"));
        touch(QStringLiteral(".skriven"));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Izvestaji")));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral(".podesavanja")));
    }

    void filesAndFolders_data()
    {
        QTest::addColumn<QString>("path");  // relative to the test folder unless absolute
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("folder");
        // A visible file answers yes to the folder question as well, so only the first column
        // tells a file from a folder.
        QTest::newRow("file") << "Greske.log" << true << true;
        QTest::newRow("hidden file") << ".skriven" << false << false;
        QTest::newRow("folder") << "Izvestaji" << false << true;
        QTest::newRow("folder with slash") << "Izvestaji/" << false << true;
        QTest::newRow("dot folder") << ".podesavanja" << false << true;
        QTest::newRow("missing") << "Nema.log" << false << false;
        QTest::newRow("missing parent") << "/nema/disk/Greske.log" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("star") << "*.log" << true << true;
        QTest::newRow("star other case") << "*.LOG" << true << true;
        QTest::newRow("question marks") << "Gres?e.???" << true << true;
        QTest::newRow("star no match") << "*.txt" << false << false;
        QTest::newRow("star only folder") << "Izv*" << false << true;
        // The pattern matches the name .skriven, so the no comes from the file being hidden and
        // not from the wildcard.
        QTest::newRow("star only hidden") << "*kriven" << false << false;
        QTest::newRow("star in missing folder") << "/nema/*.log" << false << false;
    }
    void filesAndFolders()
    {
        QFETCH(QString, path);
        QFETCH(bool, file);
        QFETCH(bool, folder);
        // The empty path is passed as it is: filePath would turn it into the temporary folder
        // itself, which exists. Absolute paths must also stay outside the test folder.
        const QString full = path.isEmpty() || path.startsWith(u'/') ? path : m_dir.filePath(path);
        QCOMPARE(MojModul::PostojiFajl(full), file);
        QCOMPARE(MojModul::PostojiFolder(full), folder);
    }
};

VRK_TEST_GUILESS_MAIN(TstPathTests)
#include "tst_pathtests.moc"
