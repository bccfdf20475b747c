// The settings file engine: layout kept, names without case, old code page,
// and concurrent writers that lose nothing.
#include "platform/settings/IniDocument.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/IniValue.h"
#include "platform/settings/Registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

using namespace vrk::settings;

namespace {

// Gives the bytes as they lie on disk, with no text mode, so line ends and encoded letters can be
// compared exactly.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes reach the disk at the latest when f is destroyed on return, so the caller can open
    // the path at once with another object.
    f.write(bytes);
}

// Child mode: waits for the start file, then writes its keys one by one.
int writeKeys(const QString& path, const QString& prefix, int count, const QString& startFile)
{
    // The wait has a limit, so a child whose parent failed before making the start file still
    // ends. After 20 seconds it goes on and writes anyway.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(startFile) && t.elapsed() < 20000)
        QThread::msleep(1);
    // One object serves all the writes, so each setValue after the first may meet a file the other
    // process has changed since.
    IniFile file(path);
    // Keys are the prefix and a number, A0 to A199 for prefix A, so two writers never share a key.
    // The first refused write ends the child with exit code 2, which the parent checks.
    for (int i = 0; i < count; ++i)
        if (!file.setValue(QStringLiteral("Vrk ProBaza"), prefix + QString::number(i), QString::number(i)))
            return 2;
    return 0;
}

} // namespace

// Holds no state: each test that touches the disk makes its own QTemporaryDir, removed at the end
// of its scope, so tests can be run singly.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row, so the two
    // must be renamed together.
    void reads_data();
    void reads();
    void writesKeepLayout_data();
    void writesKeepLayout();
    void oldCodePageReadsAndIsRewrittenAsUtf8();
    void longValueRoundTrips();
    void refusedWrites();
    void seesChangesOfOtherWriters();
    void concurrentWritersLoseNothing();
    void numbersAndYesNo_data();
    void numbersAndYesNo();
    void registryKeepsValuesPerApplication();
};

void TestIniFile::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");  // "<none>" for a missing key

    // One text with the awkward cases together: a key above the first header, blanks around names
    // and values, a comment with an equals sign, a line with none, a repeated key and a repeated
    // section.
    const QByteArray sample = "; komentar\r\n"
                              "Zalutali=1\r\n"
                              "[Vrk ProBaza]\r\n"
                              "SisBaza = /srv/vrk/VRKSys.db  \r\n"
                              "Prazno=\r\n"
                              "; SisBaza=komentar\r\n"
                              "tekst bez znaka jednakosti\r\n"
                              "sisbaza=drugi\r\n"
                              "[ Font grid ]\r\n"
                              "FontName=Arial=Narrow\r\n"
                              "[VRK PROBAZA]\r\n"
                              "Kasno=da\r\n";
    // The line in the sample has a blank after the equals sign and two at its end; neither belongs
    // to the value.
    QTest::newRow("names without case") << sample << "vrk probaza" << "sisbaza" << "/srv/vrk/VRKSys.db";
    QTest::newRow("first duplicate key wins") << sample << "Vrk ProBaza" << "SISBAZA" << "/srv/vrk/VRKSys.db";
    // [VRK PROBAZA] is the same name as [Vrk ProBaza] when case is ignored, so the lookup stops at
    // the first block and Kasno counts as missing.
    QTest::newRow("second section of a name is not read") << sample << "Vrk ProBaza" << "Kasno" << "<none>";
    QTest::newRow("empty value") << sample << "Vrk ProBaza" << "Prazno" << "";
    // Only the first equals sign splits the line, so FontName=Arial=Narrow keeps the second one in
    // its value.
    QTest::newRow("blanks in section header") << sample << "font grid" << "FontName" << "Arial=Narrow";
    QTest::newRow("key before any section") << sample << "" << "Zalutali" << "<none>";
    QTest::newRow("comment is no key") << sample << "Vrk ProBaza" << "; SisBaza" << "<none>";
    QTest::newRow("missing section") << sample << "Nema" << "SisBaza" << "<none>";
    QTest::newRow("LF line ends") << QByteArray("[Opsti]\nFontSize=9\n") << "opsti" << "fontsize" << "9";
    QTest::newRow("no line end at the end") << QByteArray("[Opsti]\nFontSize=10") << "Opsti" << "FontSize" << "10";
    // The mark must be dropped before the first header is recognised, and ignoring case must work
    // beyond ASCII: Š matches š and Č matches č.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF[Opšti]\nKljuč=Čačak\n")
                                                << "OPŠTI" << "KLJUČ" << "Čačak";
}

void TestIniFile::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Parses straight from bytes, without a file, so a failure here lies in the parsing and not in
    // the disk work.
    const auto v = IniDocument::fromBytes(file).value(section, key);
    QCOMPARE(v.value_or(QStringLiteral("<none>")), expected);
}

void TestIniFile::writesKeepLayout_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray sample = "; vrk.ini\n"
                              "[Opsti]\n"
                              "FontName = Arial\n"
                              "FontSize=9\n"
                              "\n"
                              "[Konta]\n"
                              "Kupci=2020\n";
    // Text up to the equals sign stays, with its blank; everything after it is replaced, so
    // "FontName = Arial" becomes "FontName =Tahoma".
    QTest::newRow("existing key keeps its spelling and place")
        << sample << "OPSTI" << "fontname" << "Tahoma"
        << QByteArray("; vrk.ini\n[Opsti]\nFontName =Tahoma\nFontSize=9\n\n[Konta]\nKupci=2020\n");
    // The key goes above the blank line that parts the sections; appended below it, it would look
    // like part of the next one.
    QTest::newRow("new key after the section's last line")
        << sample << "opsti" << "FontBold" << "0"
        << QByteArray("; vrk.ini\n[Opsti]\nFontName = Arial\nFontSize=9\nFontBold=0\n\n[Konta]\nKupci=2020\n");
    // A blank line is put before the new header, which keeps the caller's spelling.
    QTest::newRow("new section at the end, as written")
        << sample << "Vrk ProSERVER" << "PutBaze" << "/srv/vrk"
        << QByteArray("; vrk.ini\n[Opsti]\nFontName = Arial\nFontSize=9\n\n[Konta]\nKupci=2020\n\n"
                      "[Vrk ProSERVER]\nPutBaze=/srv/vrk\n");
    // The added line takes the line end the file already uses.
    QTest::newRow("CR LF file stays CR LF")
        << QByteArray("[A]\r\nx=1\r\n") << "A" << "y" << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
    QTest::newRow("new file") << QByteArray() << "Vrk ProSERVER" << "Mreza" << "False"
                              << QByteArray("[Vrk ProSERVER]\nMreza=False\n");
}

void TestIniFile::writesKeepLayout()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    // Empty bytes stand for a file that does not exist, so setValue has to create it.
    if (!before.isEmpty())
        writeBytes(path, before);
    IniFile file(path);
    QVERIFY2(file.setValue(section, key, value), qPrintable(file.errorString()));
    QCOMPARE(readAll(path), after);
    // Read through a second object, so the value comes from the disk and not from what the writer
    // holds.
    QCOMPARE(IniFile(path).value(section, key).value_or(QString()), value);
    QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
}

void TestIniFile::oldCodePageReadsAndIsRewrittenAsUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    // "Š", "č", "ć", "ž", "đ" and "Đ" in Windows-1250.
    writeBytes(path, QByteArray("[Firma]\r\nNaziv=\x8A" "abac\r\nMesto=\xE8" "a\xE6" "e\x9E\xF0\xD0\r\n"));
    // The bytes have no encoding mark and are not valid UTF-8, so the right letters come out only
    // by way of the old code page.
    IniFile file(path);
    QCOMPARE(file.value(QStringLiteral("firma"), QStringLiteral("naziv")).value_or(QString()),
             QStringLiteral("Šabac"));
    QCOMPARE(file.value(QStringLiteral("Firma"), QStringLiteral("Mesto")).value_or(QString()),
             QStringLiteral("čaćežđĐ"));

    // Adding one key converts the whole file: the untouched lines change encoding too, while their
    // CR LF ends stay.
    QVERIFY(file.setValue(QStringLiteral("Firma"), QStringLiteral("Grad"), QStringLiteral("Žabljak")));
    QCOMPARE(readAll(path), QStringLiteral("[Firma]\r\nNaziv=Šabac\r\nMesto=čaćežđĐ\r\nGrad=Žabljak\r\n").toUtf8());
}

void TestIniFile::longValueRoundTrips()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    QString value;
    // Adds one digit a pass up to 300 characters; the closing word makes 304, so a value cut short
    // loses its end and fails the comparison.
    for (int i = 0; value.size() < 300; ++i)
        value += QString::number(i % 10);
    value += QStringLiteral("kraj");
    QVERIFY(IniFile(path).setValue(QStringLiteral("Vrk ProBaza"), QStringLiteral("KonekcijaSql"), value));
    QCOMPARE(IniFile(path).value(QStringLiteral("Vrk ProBaza"), QStringLiteral("KonekcijaSql")).value_or(QString()),
             value);
}

void TestIniFile::refusedWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    writeBytes(path, "[A]\nx=1\n");
    IniFile file(path);
    // A line break would spill the rest of the value onto a line of its own.
    QVERIFY(!file.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("dva\nreda")));
    // Written out, this would be a=b=1, which reads back as key a with value b=1.
    QVERIFY(!file.setValue(QStringLiteral("A"), QStringLiteral("a=b"), QStringLiteral("1")));
    QVERIFY(!file.setValue(QStringLiteral("A]"), QStringLiteral("x"), QStringLiteral("1")));
    QCOMPARE(readAll(path), QByteArray("[A]\nx=1\n"));

    // Only the file may be created by a write, not its folder: the error text says so and the
    // folder must still be absent afterwards.
    IniFile nowhere(dir.filePath(QStringLiteral("nema/vrk.ini")));
    QVERIFY(!nowhere.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    QVERIFY(nowhere.errorString().contains(QStringLiteral("ne postoji")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nema"))));
}

void TestIniFile::seesChangesOfOtherWriters()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    writeBytes(path, "[A]\nx=1\n");
    IniFile file(path);
    // This first read gives the object a chance to keep the old contents, which the second read
    // must not return.
    QCOMPARE(*file.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    // Same size, changed in place, within the same second.
    writeBytes(path, "[A]\nx=2\n");
    QCOMPARE(*file.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
}

void TestIniFile::concurrentWritersLoseNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vrk.ini"));
    const QString start = dir.filePath(QStringLiteral("start"));
    writeBytes(path, "; zajednicki fajl\n[Vrk ProBaza]\nSisBaza=VRKSys.db\n");
    const int perWriter = 200;

    // Real processes, not threads, so a lock that lives only in one process's memory would not
    // pass.
    QProcess a, b;
    // Runs this same program again. With the program name these five arguments make the argc of 6
    // that main looks for.
    for (auto [p, prefix] : {std::pair{&a, "A"}, std::pair{&b, "B"}})
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--write-keys"), path, QString::fromLatin1(prefix), QString::number(perWriter), start});
    QVERIFY(a.waitForStarted() && b.waitForStarted());
    // Made only once both children run, so their writes overlap; the file's existence is the
    // signal, its contents do not matter.
    writeBytes(start, "");
    QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const IniDocument doc = IniFile(path).document();
    // 200 keys from each writer and the SisBaza already there: 401. A write based on a stale copy
    // would drop the other's key and lower the count.
    QCOMPARE(doc.keys(QStringLiteral("Vrk ProBaza")).size(), 2 * perWriter + 1);
    for (int i = 0; i < perWriter; ++i) {
        QCOMPARE(doc.value(QStringLiteral("Vrk ProBaza"), QStringLiteral("A%1").arg(i)).value_or(QString()),
                 QString::number(i));
        QCOMPARE(doc.value(QStringLiteral("Vrk ProBaza"), QStringLiteral("B%1").arg(i)).value_or(QString()),
                 QString::number(i));
    }
    QVERIFY(readAll(path).startsWith("; zajednicki fajl\n[Vrk ProBaza]\nSisBaza=VRKSys.db\n"));
}

void TestIniFile::numbersAndYesNo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");  // NaN: not a number
    QTest::addColumn<int>("yesNo");      // -1: not a yes/no value

    // NaN marks "no number expected"; it never equals itself, so the test asks std::isnan instead
    // of comparing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("point") << "1.5" << 1.5 << 1;
    QTest::newRow("comma") << "1,5" << 1.5 << 1;
    // With both signs present the last one is the decimal sign: 1.234,56 and 1,234.56 both give
    // 1234.56.
    QTest::newRow("grouped with comma decimal") << "1.234,56" << 1234.56 << 1;
    QTest::newRow("grouped with point decimal") << "1,234.56" << 1234.56 << 1;
    // A sign that occurs twice can only part groups.
    QTest::newRow("two groups") << "1.234.567" << 1234567.0 << 1;
    // Blanks around the number are ignored, and a fraction counts as yes although cutting it to a
    // whole number would give 0.
    QTest::newRow("negative") << " -0,25 " << -0.25 << 1;
    QTest::newRow("zero") << "0" << 0.0 << 0;
    QTest::newRow("minus one") << "-1" << -1.0 << 1;
    // The words are yes/no values but not numbers, so parseNumber must return nothing for them.
    QTest::newRow("True") << "True" << nan << 1;
    QTest::newRow("false any case") << "fALSE" << nan << 0;
    QTest::newRow("empty") << "" << nan << -1;
    QTest::newRow("text") << "Da" << nan << -1;
}

void TestIniFile::numbersAndYesNo()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(int, yesNo);
    const auto n = parseNumber(text);
    // No row expects -999, so a number that failed to parse cannot pass by way of the fallback.
    if (std::isnan(number))
        QVERIFY(!n);
    else
        QCOMPARE(n.value_or(-999), number);
    const auto b = parseYesNo(text);
    QCOMPARE(b ? int(*b) : -1, yesNo);
}

void TestIniFile::registryKeepsValuesPerApplication()
{
    QTemporaryDir dir;
    Registry reg(dir.filePath(QStringLiteral("registar")));
    QVERIFY(reg.setValue(QStringLiteral("Merolit"), QStringLiteral("Azuriranje"), QStringLiteral("PosljednjaProvjera"),
                         QStringLiteral("20250102")));
    QVERIFY(reg.setValue(QStringLiteral("Vrk Pro"), QStringLiteral("SERVER"), QStringLiteral("PutBaze"),
                         QStringLiteral("/srv/vrk")));
    // A second object on the same path, so the values must have been stored on disk by the first.
    Registry again(dir.filePath(QStringLiteral("registar")));
    QCOMPARE(again.value(QStringLiteral("Merolit"), QStringLiteral("Azuriranje"), QStringLiteral("PosljednjaProvjera")),
             QStringLiteral("20250102"));
    // The same section and key exist under the other application only, so the default given here
    // comes back.
    QCOMPARE(again.value(QStringLiteral("Merolit"), QStringLiteral("SERVER"), QStringLiteral("PutBaze"),
                         QStringLiteral("nema")),
             QStringLiteral("nema"));
    // Checked through a third object, so the removal must have reached the disk; with no default
    // given, the value reads as an empty string.
    QVERIFY(again.remove(QStringLiteral("Vrk Pro"), QStringLiteral("SERVER"), QStringLiteral("PutBaze")));
    QCOMPARE(Registry(dir.filePath(QStringLiteral("registar")))
                 .value(QStringLiteral("Vrk Pro"), QStringLiteral("SERVER"), QStringLiteral("PutBaze")),
             QString());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the tests start: a child that fell through would run the whole suite and
    // start children of its own.
    if (argc == 6 && QByteArray(argv[1]) == "--write-keys")
        return writeKeys(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]),
                         QString::fromLocal8Bit(argv[5]));
    TestIniFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inifile.moc"
