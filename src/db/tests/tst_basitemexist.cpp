// File, folder and volume lookups: blanks and a trailing slash ignored,
// patterns, missing paths; the last removable volume; volume kinds.
#include "testsupport/TestMain.h"
#include "db/basItemExist.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class TstBasItemExist : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder a")));
        QFile f(m_dir.filePath(QStringLiteral("folder a/izvod.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    void cleanup() { basItemExist::postaviIzvorDiskova(nullptr); }

    void paths_data()
    {
        QTest::addColumn<QString>("relativna");
        QTest::addColumn<QString>("okolo");
        QTest::addColumn<bool>("postoji");
        QTest::newRow("folder") << "folder a" << "" << true;
        QTest::newRow("trailing slash") << "folder a/" << "" << true;
        QTest::newRow("blanks around") << "folder a/" << "  " << true;
        QTest::newRow("file") << "folder a/izvod.txt" << "" << true;
        QTest::newRow("pattern with a match") << "folder a/*.txt" << "" << true;
        QTest::newRow("pattern without a match") << "folder a/*.xml" << "" << false;
        QTest::newRow("pattern in a missing folder") << "nema/*.txt" << "" << false;
        QTest::newRow("missing file") << "folder a/nema.txt" << "" << false;
        QTest::newRow("missing folder") << "nema/" << " " << false;
    }
    void paths()
    {
        QFETCH(QString, relativna);
        QFETCH(QString, okolo);
        QFETCH(bool, postoji);
        QCOMPARE(basItemExist::PostojiPutanja(okolo + m_dir.filePath(relativna) + okolo), postoji);
    }

    void emptyPath()
    {
        QVERIFY(!basItemExist::PostojiPutanja(QStringLiteral("   ")));
        QVERIFY(basItemExist::PostojiPutanja(QStringLiteral("/")));
    }

    // Two removable volumes: the last one in the list; none: empty.
    void flashDisk()
    {
        basItemExist::postaviIzvorDiskova([] {
            return QList<basItemExist::Disk>{{QStringLiteral("/"), 3},
                                             {QStringLiteral("/media/e"), 2},
                                             {QStringLiteral("/mnt/cd"), 5},
                                             {QStringLiteral("/media/g"), 2},
                                             {QStringLiteral("/srv/mreza"), 4}};
        });
        QCOMPARE(basItemExist::NadjiFlesDisk(), QStringLiteral("/media/g"));
        basItemExist::postaviIzvorDiskova([] {
            return QList<basItemExist::Disk>{{QStringLiteral("/"), 3}, {QStringLiteral("/run"), 6}};
        });
        QCOMPARE(basItemExist::NadjiFlesDisk(), QString());
    }

    // The kind of the volume that holds a path; the caller's text becomes
    // its mount folder.
    void driveKind()
    {
        basItemExist::postaviIzvorDiskova([] {
            return QList<basItemExist::Disk>{{QStringLiteral("/"), 3}, {QStringLiteral("/media/e"), 2}};
        });
        QString d = QStringLiteral("/media/e/arhiva/");
        QCOMPARE(basItemExist::TipDiska(d), 2);
        QCOMPARE(d, QStringLiteral("/media/e"));
        d = QStringLiteral("/media/eee");
        QCOMPARE(basItemExist::TipDiska(d), 3);
        QCOMPARE(d, QStringLiteral("/"));
        d = QStringLiteral("  ");
        QCOMPARE(basItemExist::TipDiska(d), 0);
        // A list without the root, as in a chroot: an existing folder is
        // on the local disk, a missing one on no volume.
        basItemExist::postaviIzvorDiskova([] { return QList<basItemExist::Disk>{{QStringLiteral("/media/e"), 2}}; });
        const QTemporaryDir postoji;
        d = postoji.path();
        QCOMPARE(basItemExist::TipDiska(d), 3);
        QCOMPARE(d, QStringLiteral("/"));
        d = postoji.path() + QStringLiteral("/nema");
        QCOMPARE(basItemExist::TipDiska(d), 1);
        QCOMPARE(d, postoji.path() + QStringLiteral("/nema"));
        // The system's own list, whatever it holds: the temporary folder
        // is on some volume of this machine.
        basItemExist::postaviIzvorDiskova(nullptr);
        d = QDir::tempPath();
        const int tip = basItemExist::TipDiska(d);
        QVERIFY2(tip >= 2 && tip <= 6, qPrintable(QString::number(tip)));
        QVERIFY(QDir::tempPath() == d || QDir::tempPath().startsWith(d));
    }
};

VRK_TEST_MAIN(TstBasItemExist)
#include "tst_basitemexist.moc"
