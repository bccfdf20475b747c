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
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <zip.h>

using vrk::test::SettingsFixture;

namespace {
// The opening that failuresAreReported expects of each failure message, for packing and unpacking
// alike. The comparison is exact, so a change of wording in the program must be repeated here.
const QString kPogresniParametri =
    QStringLiteral("Program za pakovanje VRKZIP je pozvan sa pogrešnim parametrima po nije moguće pokrenuti ga.\n");

// Random content hardly compresses, so a large file made of it stays large inside the archive too.
// The buffer starts uninitialized and the loop sets every byte to a value from 0 to 255.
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
    // ZIP_TRUNCATE drops whatever an existing file of that name held, so the archive contains just
    // the given entries.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(za);
    for (const auto& [name, data] : entries) {
        // The last argument 0 means libzip neither copies nor frees the bytes. They are read only
        // in zip_close, so entries has to stay alive until then; as the caller's argument it does.
        zip_source_t* src = zip_source_buffer(za, data.constData(), data.size(), 0);
        // Once added, the source belongs to the archive. ZIP_FL_OVERWRITE makes a repeated name
        // replace the earlier entry instead of adding a second one.
        QVERIFY(zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    QCOMPARE(zip_close(za), 0);
}

// Streams `size` zero bytes into an entry without holding them: deflate
// packs them about a thousand to one, so a disk-filling entry fits in a
// small package.
struct Nule
{
    // The full length that is announced and delivered; done counts the bytes handed out since the
    // last open and never exceeds it.
    zip_uint64_t size = 0;
    zip_uint64_t done = 0;
};

// The callback libzip drives through zip_source_function; state is the Nule given there. What a
// return value means depends on the command: a byte count for a read, 0 for a plain success, -1
// for a command that is not supported.
zip_int64_t nule(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* n = static_cast<Nule*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Going back to the start lets libzip open and read the source more than once with the
        // same result.
        n->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // The last piece is cut to what is left: with 100 bytes remaining and a buffer of 8192 it
        // gives 100, and the next call gives 0, which libzip takes as the end of the data.
        const zip_uint64_t k = qMin(len, n->size - n->done);
        memset(data, 0, size_t(k));
        n->done += k;
        return zip_int64_t(k);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        // Only the size is known beforehand. zip_stat_init clears the valid flags, so only the one
        // set below counts.
        zip_stat_init(st);
        st->size = n->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    // Nothing to release: the Nule is a local variable of the test.
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list must end with -1. Seeking is not offered, so libzip reads this source from
        // front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// Every file under a folder, hidden ones (a half-written temporary) too.
QStringList sveDatoteke(const QString& folder)
{
    QStringList out;
    // A folder that does not exist gives an empty list, so comparing with an empty list holds
    // whether or not a refused unpacking had already made its target folder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}
} // namespace

// Each test, and each data row, gets a new SettingsFixture: a folder that path() resolves names in
// and a record of the messages shown. The tests judge the packer by three things: its yes or no,
// the recorded message, and the files left on disk.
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
        // Each file covers a case of its own: an ordinary one, an empty one whose extension is in
        // capitals although the pattern says *.xml, one of 3145745 bytes that is no round multiple
        // of a buffer, and one with letters outside ASCII in its name.
        const QMap<QString, QByteArray> files{{"Nalog.xml", "<Nalog Broj=\"1\"/>"},
                                              {"prazan.XML", QByteArray()},
                                              {"Veliki.xml", randomBytes(3 * 1024 * 1024 + 17)},
                                              {"Čačak.xml", "ćžš"}};
        for (auto it = files.begin(); it != files.end(); ++it)
            SettingsFixture::writeBytes(QDir(from).filePath(it.key()), it.value());
        // Lies in the same folder but does not match *.xml. The count of unpacked files below
        // shows that it stayed out.
        SettingsFixture::writeBytes(QDir(from).filePath(QStringLiteral("ostalo.txt")), "ne ide u arhivu");
        // A fixed time in the past, so a file that merely got the time of unpacking can't pass.
        // The second is even because the basic time field of a zip entry counts in steps of two
        // seconds.
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
        {
            // The time can only be set on an open file. The inner block closes it again before
            // packing starts.
            QFile old(QDir(from).filePath(QStringLiteral("Nalog.xml")));
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(stamp, QFileDevice::FileModificationTime));
        }

        const QString archive = f->path(QStringLiteral("arhiva sa razmakom/Prenos 01.zip"));
        QDir().mkpath(QFileInfo(archive).absolutePath());
        // Both arguments are passed in quotation marks, as on a command line, and the archive's
        // path contains blanks. The marks must be taken off before the paths are used.
        QVERIFY(ModZipUnzip::Spakuj(QLatin1Char('"') + archive + QLatin1Char('"'),
                                    QLatin1Char('"') + from + QStringLiteral("/*.xml\"")));
        const QString to = f->path(QStringLiteral("primljeno/novi"));
        // The target folder does not exist yet, nor does its parent, so unpacking has to create
        // both.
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
        // The file on disk is b.txt, so names are matched without regard to case even when there
        // is no wildcard. Further down the entry is read back as b.txt, the spelling on disk and
        // not the one asked for.
        QVERIFY(ModZipUnzip::Spakuj(archive, f->path(QStringLiteral("y/B.TXT"))));
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/a.txt")), "promenjen");
        // The pattern finds a.txt again. Its entry must be replaced by the new content, while
        // b.txt from the other folder stays in the archive.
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
        // Unlike Spakuj above, this call does not add to the archive: a.txt and b.txt are gone
        // afterwards and only c.txt is left.
        QVERIFY(ModZipUnzip::SpakujNovu(archive, {f->path(QStringLiteral("y/c.txt"))}));
        QVERIFY(ModZipUnzip::Raspakuj(archive, f->path(QStringLiteral("z"))));
        QCOMPARE(QDir(f->path(QStringLiteral("z"))).entryList(QDir::Files), QStringList{"c.txt"});
        const QByteArray whole = SettingsFixture::readAll(archive);
        // Three lists that must fail: one with a file that does not exist, one with two names that
        // differ only in case, and an empty one. In the first list a good file comes before the
        // missing one, so packing can't pass on the strength of its start.
        const QList<QStringList> failing{{f->path(QStringLiteral("y/c.txt")), f->path(QStringLiteral("y/nema.txt"))},
                                         {f->path(QStringLiteral("x/a.txt")), f->path(QStringLiteral("x/A.TXT"))},
                                         {}};
        // The second list needs this file on disk beside a.txt, so that it fails over the clash of
        // names and not over a missing file.
        SettingsFixture::writeBytes(f->path(QStringLiteral("x/A.TXT")), "drugi");
        for (const QStringList& files : failing) {
            // Cleared in each round, so the single message counted below belongs to this call.
            f->messages.clear();
            QVERIFY(!ModZipUnzip::SpakujNovu(archive, files));
            QCOMPARE(f->messages.shown().size(), 1);
            // Compared byte by byte: a failed call must leave the older archive exactly as it was.
            QCOMPARE(SettingsFixture::readAll(archive), whole);
        }
        // The failed attempts must leave no *.novi file behind in the folder of the archive.
        QCOMPARE(QDir(f->path(QString())).entryList({QStringLiteral("*.novi")}, QDir::Files), QStringList{});
    }

    // Entries and unpacked bytes past the settings' bounds: nothing written.
    void unpackingIsBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The archive below has three entries against a bound of 2.
        QTest::newRow("entries") << "NajviseStavki" << "2";
        // The entries add up to 2 MB and 2 bytes against a bound of 1 MB.
        QTest::newRow("unpacked size") << "NajviseMB" << "1";
    }

    void unpackingIsBounded()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeArchive(f->path(QStringLiteral("veliki.zip")),
                     {{"a.txt", "1"}, {"b.txt", "2"}, {"c.bin", QByteArray(2 * 1024 * 1024, 'x')}});
        // The same archive unpacks before any bound is written, so the refusal after the next line
        // is due to that one setting.
        QVERIFY(ModZipUnzip::Raspakuj(f->path(QStringLiteral("veliki.zip")), f->path(QStringLiteral("ok"))));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Arhiva"), key, value);
        QVERIFY(!ModZipUnzip::Raspakuj(f->path(QStringLiteral("veliki.zip")), f->path(QStringLiteral("van"))));
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("je veća nego što je dozvoljeno")),
                 qPrintable(f->messages.last().text));
        // The first two entries would fit within either bound, and still they must not appear: the
        // refusal covers the archive as a whole.
        QVERIFY(QDir(f->path(QStringLiteral("van"))).entryList(QDir::Files).isEmpty());
    }

    // A small package with one entry of 1.5 GB is refused from its
    // directory, before a byte is written.
    void hugeEntryIsRefused()
    {
        const QString paket = f->path(QStringLiteral("bomba.zip"));
        {
            int err = 0;
            zip_t* za = zip_open(QFile::encodeName(paket).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            QVERIFY(za);
            // Must outlive zip_close, because libzip calls nule with its address only while the
            // archive is being written.
            Nule n;
            n.size = zip_uint64_t(1536) * 1024 * 1024;
            // A harmless entry comes first. An unpacker that checked entries one at a time as it
            // wrote them would leave it behind.
            QVERIFY(zip_file_add(za, "a.txt", zip_source_buffer(za, "1", 1, 0), 0) >= 0);
            zip_source_t* src = zip_source_function(za, nule, &n);
            QVERIFY(src);
            QVERIFY(zip_file_add(za, "nule.bin", src, 0) >= 0);
            QCOMPARE(zip_close(za), 0);
        }
        // Makes sure the test is about a small package: at roughly a thousand to one, 1536 MB of
        // zeros shrink to about 1.5 MB.
        QVERIFY2(QFileInfo(paket).size() < 3 * 1024 * 1024, qPrintable(QString::number(QFileInfo(paket).size())));
        const QString van = f->path(QStringLiteral("van"));
        QVERIFY(!ModZipUnzip::Raspakuj(paket, van));
        QCOMPARE(f->messages.shown().size(), 1);
        // This test writes no setting, so the 256 MB in the message is the bound for one file that
        // holds by default.
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("Fajl nule.bin u arhivi")) &&
                     f->messages.last().text.contains(QStringLiteral("je veći nego što je dozvoljeno (najviše 256 MB)")),
                 qPrintable(f->messages.last().text));
        QCOMPARE(sveDatoteke(van), QStringList{});
    }

    // An entry whose directory understates it is stopped while written and
    // its partial file removed: a bound below the real size shows it.
    void entryBoundHoldsWhileWriting()
    {
        writeArchive(f->path(QStringLiteral("srednji.zip")),
                     {{"a.txt", "1"}, {"c.bin", QByteArray(3 * 1024 * 1024, 'x')}});
        // Sets the bound for a single file to 2 MB, below the 3 MB of c.bin. The bounds on the
        // number of entries and on the whole archive keep their defaults, so the message has to
        // name the file.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Arhiva"), QStringLiteral("NajviseMBFajla"),
                              QStringLiteral("2"));
        const QString van = f->path(QStringLiteral("van"));
        QVERIFY(!ModZipUnzip::Raspakuj(f->path(QStringLiteral("srednji.zip")), van));
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("Fajl c.bin u arhivi")), qPrintable(f->messages.last().text));
        // Hidden files are listed as well, so a partial temporary would be found. The one-byte
        // a.txt before the large entry must be gone too.
        QCOMPARE(sveDatoteke(van), QStringList{});
    }

    // Two entries of one name: the second would replace the first, so the
    // archive is refused whole.
    void duplicateNamesAreRefused_data()
    {
        // libzip never writes two entries of one name: the archive is made
        // with a placeholder of the same length, whose bytes are then
        // changed in the file itself, in its local header and directory.
        QTest::addColumn<QByteArray>("zamjena");
        QTest::addColumn<QByteArray>("drugi");
        // Equal lengths, here five bytes each, keep the stored name lengths and offsets of the
        // archive valid after the change.
        QTest::newRow("same name") << QByteArray("b.txt") << QByteArray("a.txt");
        // The texts differ, but inside the target folder ./a.txt is the same file as a.txt.
        // Comparing raw names would miss it.
        QTest::newRow("same path spelled otherwise") << QByteArray("b/a.txt") << QByteArray("./a.txt");
    }

    void duplicateNamesAreRefused()
    {
        QFETCH(QByteArray, zamjena);
        QFETCH(QByteArray, drugi);
        const QString paket = f->path(QStringLiteral("dupli.zip"));
        writeArchive(paket, {{"a.txt", "prvi"}, {"c.txt", "srednji"}, {zamjena, "drugi"}});
        QByteArray bajtovi = SettingsFixture::readAll(paket);
        // One occurrence in the local header and one in the directory. Any other count would mean
        // that the replacement below also hits content or misses a name. The checksums stay right,
        // since they cover an entry's data and not its name.
        QCOMPARE(bajtovi.count(zamjena), 2);
        bajtovi.replace(zamjena, drugi);
        SettingsFixture::writeBytes(paket, bajtovi);
        const QString van = f->path(QStringLiteral("van"));
        QVERIFY(!ModZipUnzip::Raspakuj(paket, van));
        QCOMPARE(f->messages.shown().size(), 1);
        // The message gives the name as the second entry spells it, so the second row expects
        // ./a.txt.
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("Arhiva sadrži dva fajla istog imena: ") + drugi),
                 qPrintable(f->messages.last().text));
        QCOMPARE(sveDatoteke(van), QStringList{});
    }

    void failuresAreReported_data()
    {
        // operation chooses between Spakuj and Raspakuj, first and second are their arguments
        // inside the fixture's folder, and reason is a part of the message that must be shown.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pattern matches nothing") << "pack" << "a.zip" << "prenos/*.pdf" << "Nema fajlova koji odgovaraju";
        QTest::newRow("folder that does not exist") << "pack" << "a.zip" << "nema/*.*" << "Nema fajlova koji odgovaraju";
        // Packing does not create the folder of the archive; roundTripRestoresIdenticalFiles makes
        // it beforehand for the same reason.
        QTest::newRow("archive in a missing folder") << "pack" << "nema/a.zip" << "prenos/*.txt" << "Greška arhive";
        // An existing file that is no archive is named as the target. It must be refused and not
        // overwritten, which the last check of the test confirms.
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
        // The good entry comes before the bad one, so unpacking that writes as it goes would leave
        // dobar.txt behind.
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
        // From the folder van, ../zlo.txt leads to this place, one level up in the fixture's
        // folder.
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
        // Stands in for the real component: it notes the five arguments and returns an empty
        // answer, so nothing goes out on the network.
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
        // The registry is shared by the whole program and this factory holds a reference to the
        // local sent, so the normal factory must be put back before the test ends.
        ComponentRegistry::registerFactory(SoapKlijent::ProgIdEnvelope, [&sent] {
            auto c = std::make_unique<Recording>();
            c->log = &sent;
            return c;
        });
        ModZipUnzip::TestSoapServisa();
        ComponentRegistry::registerFactory(SoapKlijent::ProgIdEnvelope, [] { return std::make_unique<SoapKlijent>(); });
        // Five texts are the arguments of exactly one call; a second request would make them ten.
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
