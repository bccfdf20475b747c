// Packing and unpacking zip archives: files come back identical, and every
// failure is told to the user and answered with no.
#include "testsupport/TestMain.h"
#include "core/settings/IniVrednost.h"
#include "core/util/ModZipUnzip.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/SoapKlijent.h"

#include "SettingsFixture.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <zip.h>

using vrk::test::SettingsFixture;

namespace {
const QString kPogresniParametri =
    QStringLiteral("Program za pakovanje VRKZIP je pozvan sa pogrešnim parametrima po nije moguće pokrenuti ga.\n");

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// An archive written directly, for entries our packer would never make.
void writeArchive(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(za);
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data.constData(), data.size(), 0);
        QVERIFY(zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    QCOMPARE(zip_close(za), 0);
}
} // namespace

class TestZip : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void roundTripRestoresIdenticalFiles()
    {
        const QString from = f->path(QStringLiteral("prenos"));
        const QMap<QString, QByteArray> files{{"Nalog.xml", "<Nalog Broj=\"1\"/>"},
                                              {"prazan.XML", QByteArray()},
                                              {"Veliki.xml", randomBytes(3 * 1024 * 1024 + 17)},
                                              {"Čačak.xml", "ćžš"}};
        for (auto it = files.begin(); it != files.end(); ++it)
            SettingsFixture::writeBytes(QDir(from).filePath(it.key()), it.value());
        SettingsFixture::writeBytes(QDir(from).filePath(QStringLiteral("ostalo.txt")), "ne ide u arhivu");
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
        {
            QFile old(QDir(from).filePath(QStringLiteral("Nalog.xml")));
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(stamp, QFileDevice::FileModificationTime));
        }

        const QString archive = f->path(QStringLiteral("arhiva sa razmakom/Prenos 01.zip"));
        QDir().mkpath(QFileInfo(archive).absolutePath());
        QVERIFY(ModZipUnzip::Spakuj(QLatin1Char('"') + archive + QLatin1Char('"'),
                                    QLatin1Char('"') + from + QStringLiteral("/*.xml\"")));
        const QString to = f->path(QStringLiteral("primljeno/novi"));
        QVERIFY(ModZipUnzip::Raspakuj(archive, to));
        QVERIFY(f->messages.shown().isEmpty());

        QCOMPARE(QDir(to).entryList(QDir::Files, QDir::Name).size(), files.size());
        for (auto it = files.begin(); it != files.end(); ++it)
            QCOMPARE(SettingsFixture::readAll(QDir(to).filePath(it.key())), it.value());
        QCOMPARE(QFileInfo(QDir(to).filePath(QStringLiteral("Nalog.xml"))).lastModified(), stamp);
    }

    void packingAddsToAnArchive()
    {
        const QString archive = f->path(QStringLiteral("a.zip"));
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/a.txt")), "prvi");
        SettingsFixture::writeBytes(f->path(QStringLiteral("y/b.txt")), "drugi");
        QVERIFY(ModZipUnzip::Spakuj(archive, f->path(QStringLiteral("x/a.txt"))));
        QVERIFY(ModZipUnzip::Spakuj(archive, f->path(QStringLiteral("y/B.TXT"))));
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/a.txt")), "promenjen");
        QVERIFY(ModZipUnzip::Spakuj(archive, f->path(QStringLiteral("x/?.txt"))));
        QVERIFY(ModZipUnzip::Raspakuj(archive, f->path(QStringLiteral("z"))));
        QCOMPARE(SettingsFixture::readAll(f->path(QStringLiteral("z/a.txt"))), QByteArray("promenjen"));
        QCOMPARE(SettingsFixture::readAll(f->path(QStringLiteral("z/b.txt"))), QByteArray("drugi"));
    }

    // A package is made anew from exactly its files; the older archive of
    // that name goes only when the new one is whole.
    void freshArchiveReplacesOnlyWhenComplete()
    {
        const QString archive = f->path(QStringLiteral("paket.zip"));
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/a.txt")), "staro");
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/b.txt")), "staro");
        SettingsFixture::writeBytes(f->path(QStringLiteral("y/c.txt")), "novo");
        QVERIFY(ModZipUnzip::Spakuj(archive, f->path(QStringLiteral("x/*.txt"))));
        QVERIFY(ModZipUnzip::SpakujNovu(archive, {f->path(QStringLiteral("y/c.txt"))}));
        QVERIFY(ModZipUnzip::Raspakuj(archive, f->path(QStringLiteral("z"))));
        QCOMPARE(QDir(f->path(QStringLiteral("z"))).entryList(QDir::Files), QStringList{"c.txt"});
        const QByteArray whole = SettingsFixture::readAll(archive);
        const QList<QStringList> failing{{f->path(QStringLiteral("y/c.txt")), f->path(QStringLiteral("y/nema.txt"))},
                                         {f->path(QStringLiteral("x/a.txt")), f->path(QStringLiteral("x/A.TXT"))},
                                         {}};
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/A.TXT")), "drugi");
        for (const QStringList& files : failing) {
            f->messages.clear();
            QVERIFY(!ModZipUnzip::SpakujNovu(archive, files));
            QCOMPARE(f->messages.shown().size(), 1);
            QCOMPARE(SettingsFixture::readAll(archive), whole);
        }
        QCOMPARE(QDir(f->path(QString())).entryList({QStringLiteral("*.novi")}, QDir::Files), QStringList{});
    }

    // Entries and unpacked bytes past the settings' bounds: nothing written.
    void unpackingIsBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("entries") << "NajviseStavki" << "2";
        QTest::newRow("unpacked size") << "NajviseMB" << "1";
    }

    void unpackingIsBounded()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeArchive(f->path(QStringLiteral("veliki.zip")),
                     {{"a.txt", "1"}, {"b.txt", "2"}, {"c.bin", QByteArray(2 * 1024 * 1024, 'x')}});
        QVERIFY(ModZipUnzip::Raspakuj(f->path(QStringLiteral("veliki.zip")), f->path(QStringLiteral("ok"))));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Arhiva"), key, value);
        QVERIFY(!ModZipUnzip::Raspakuj(f->path(QStringLiteral("veliki.zip")), f->path(QStringLiteral("van"))));
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("je veća nego što je dozvoljeno")),
                 qPrintable(f->messages.last().text));
        QVERIFY(QDir(f->path(QStringLiteral("van"))).entryList(QDir::Files).isEmpty());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pattern matches nothing") << "pack" << "a.zip" << "prenos/*.pdf" << "Nema fajlova koji odgovaraju";
        QTest::newRow("folder that does not exist") << "pack" << "a.zip" << "nema/*.*" << "Nema fajlova koji odgovaraju";
        QTest::newRow("archive in a missing folder") << "pack" << "nema/a.zip" << "prenos/*.txt" << "Greška arhive";
        QTest::newRow("not a zip to add to") << "pack" << "prenos/ostalo.txt" << "prenos/*.xml"
                                             << "Nije moguće otvoriti arhivu";
        QTest::newRow("archive missing") << "unpack" << "nema.zip" << "van" << "Arhiva ne postoji";
        QTest::newRow("not a zip") << "unpack" << "prenos/ostalo.txt" << "van" << "Nije moguće otvoriti arhivu";
        QTest::newRow("entry outside the folder") << "unpack" << "zlo.zip" << "van" << "nedozvoljenu putanju: ../zlo.txt";
        QTest::newRow("absolute entry") << "unpack" << "apsolutno.zip" << "van" << "nedozvoljenu putanju: /tmp/zlo.txt";
    }

    void failuresAreReported()
    {
        QFETCH(QString, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, reason);
        SettingsFixture::writeBytes(f->path(QStringLiteral("prenos/ostalo.txt")), "tekst");
        SettingsFixture::writeBytes(f->path(QStringLiteral("prenos/nalog.xml")), "<Nalog/>");
        writeArchive(f->path(QStringLiteral("zlo.zip")), {{"dobar.txt", "1"}, {"../zlo.txt", "2"}});
        writeArchive(f->path(QStringLiteral("apsolutno.zip")), {{"/tmp/zlo.txt", "2"}});
        const bool ok = operation == QLatin1String("pack") ? ModZipUnzip::Spakuj(f->path(first), f->path(second))
                                                           : ModZipUnzip::Raspakuj(f->path(first), f->path(second));
        QVERIFY(!ok);
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(kPogresniParametri), qPrintable(f->messages.last().text));
        QVERIFY2(f->messages.last().text.contains(reason), qPrintable(f->messages.last().text));
        // Nothing was unpacked, not even the harmless entries.
        QVERIFY(!QFileInfo::exists(f->path(QStringLiteral("van/dobar.txt"))));
        QVERIFY(!QFileInfo::exists(f->path(QStringLiteral("zlo.txt"))));
        QCOMPARE(SettingsFixture::readAll(f->path(QStringLiteral("prenos/ostalo.txt"))), QByteArray("tekst"));
    }

    // The menu's service test sends one request through the SOAP component
    // and shows nothing, whether the component answers or not.
    void soapTestSendsItsRequestQuietly()
    {
        using vrk::components::ComponentRegistry;
        using vrk::components::SoapKlijent;
        QStringList sent;
        struct Recording : SoapKlijent
        {
            QStringList* log = nullptr;
            QString Posalji(const QString& adresa, const QString& akcija, const QString& metoda,
                            const QString& parametar, const QString& vrednost) override
            {
                *log << adresa << akcija << metoda << parametar << vrednost;
                return QString();
            }
        };
        ComponentRegistry::registerFactory(SoapKlijent::ProgIdEnvelope, [&sent] {
            auto c = std::make_unique<Recording>();
            c->log = &sent;
            return c;
        });
        ModZipUnzip::TestSoapServisa();
        ComponentRegistry::registerFactory(SoapKlijent::ProgIdEnvelope, [] { return std::make_unique<SoapKlijent>(); });
        QCOMPARE(sent.size(), 5);
        QVERIFY(sent[0].startsWith(QLatin1String("https://")));
        QCOMPARE(sent.mid(2), (QStringList{"getQuote", "symbol", "CRM"}));
        QVERIFY(f->messages.shown().isEmpty());

        // Without the component (the default answers nothing) it still
        // shows nothing.
        ModZipUnzip::TestSoapServisa();
        QVERIFY(f->messages.shown().isEmpty());
    }
};

VRK_TEST_MAIN(TestZip)
#include "tst_zip.moc"
