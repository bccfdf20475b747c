// The shared and per-workstation settings accessors, the table Ini in front
// of the shared file, the section prefix, the program font and the way
// passwords are kept out of the settings.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/settings/IniTyped.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/PodesiFont.h"
#include "core/settings/SettingsFiles.h"
#include "db/RunState.h"
#include "platform/ado/ConnectionSpec.h"
#include "SettingsFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <sys/stat.h>

using namespace MojModul;
using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");

// Turns a marker constant into a QString, as QCOMPARE needs both sides of one type.
QString m(const char16_t* marker)
{
    return QString::fromUtf16(marker);
}

} // namespace

// Exercises the two file accessors: IniVrednost() for the file shared by the workstations and
// LokalniIniVrednost() for the file of this one. The tests seed a file with raw bytes, call an
// accessor or a helper built on it, and compare the whole file afterwards. Section order, blank
// lines and the spelling of names are therefore part of what is checked. The fixture is new for
// each test and also collects the messages that would be shown to the user.
class TestIniVrednost : public QObject
{
    Q_OBJECT

    std::unique_ptr<vrk::test::SettingsFixture> f;

    // The paths come from the fixture, so these helpers work only between init() and cleanup().
    QString sharedIni() const { return f->sharedIni(); }
    QString localIni() const { return f->localIni(); }
    static QByteArray readAll(const QString& p) { return vrk::test::SettingsFixture::readAll(p); }
    static void writeBytes(const QString& p, const QByteArray& b) { vrk::test::SettingsFixture::writeBytes(p, b); }

private slots:
    void init() { f = std::make_unique<vrk::test::SettingsFixture>(); }
    void cleanup() { f.reset(); }

    // In each row one argument is wrong and the others are usable, so the expected marker belongs
    // to that argument alone.
    void refusedArguments_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no mode") << "" << "Opsti" << "X" << QVariant("1") << m(kPogresanMod);
        QTest::newRow("no section") << WRITE << "" << "X" << QVariant("1") << m(kPogresnoImeSekcije);
        QTest::newRow("no key") << GET << "Opsti" << "" << QVariant() << m(kPogresnaVrednostKljuca);
        // Empty and null are refused alike when writing, so a key can't be blanked through the
        // accessors.
        QTest::newRow("write empty") << WRITE << "Opsti" << "X" << QVariant("") << m(kErrorKeyValue);
        QTest::newRow("write null") << WRITE << "Opsti" << "X" << QVariant() << m(kErrorKeyValue);
        // An unknown mode gives an empty text and no marker, which a caller can't tell from a
        // missing key.
        QTest::newRow("other mode") << "DELETE" << "Opsti" << "X" << QVariant("1") << "";
    }

    void refusedArguments()
    {
        QFETCH(QString, mode);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // Both files start with a value for the same key, so a refused call that still wrote or
        // removed something would show in the bytes.
        writeBytes(sharedIni(), "[Opsti]\nX=staro\n");
        writeBytes(localIni(), "[Opsti]\nX=staro\n");
        QCOMPARE(IniVrednost(mode, section, key, value), expected);
        QCOMPARE(LokalniIniVrednost(mode, section, key, value), expected);
        QCOMPARE(readAll(sharedIni()), QByteArray("[Opsti]\nX=staro\n"));
        QCOMPARE(readAll(localIni()), QByteArray("[Opsti]\nX=staro\n"));
    }

    void sharedFileReadsAndWrites()
    {
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Vrk ProBaza"), QStringLiteral("SisBaza"), QStringLiteral("VRKSys.db")),
                 QString());
        // Section and key are found regardless of case, and the lower-case "write" below shows the
        // same for the mode.
        QCOMPARE(IniVrednost(GET, QStringLiteral("vrk probaza"), QStringLiteral("sisbaza")), QStringLiteral("VRKSys.db"));
        QCOMPARE(IniVrednost(QStringLiteral("write"), QStringLiteral("Vrk ProSERVER"), QStringLiteral("Mreza"), false),
                 QString());
        // The spelling of the first write is kept, a new section is set off by a blank line, and
        // false is stored as "False".
        QCOMPARE(readAll(sharedIni()), QByteArray("[Vrk ProBaza]\nSisBaza=VRKSys.db\n\n[Vrk ProSERVER]\nMreza=False\n"));

        // Missing and empty keys read as empty text or the default; the file stays.
        writeBytes(sharedIni(), "[Format]\nPrazno=\nPoruka=Failed to connect\n");
        QCOMPARE(IniVrednost(GET, QStringLiteral("Format"), QStringLiteral("PrCena")), QString());
        // The default is only answered here, not stored. The table behaves differently: there a
        // default becomes a new row.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Format"), QStringLiteral("PrCena"), QStringLiteral("#,##0.00")),
                 QStringLiteral("#,##0.00"));
        // A key that is present but empty counts as missing, so the default applies to it too.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Format"), QStringLiteral("Prazno"), QStringLiteral("d")), QStringLiteral("d"));
        // A stored text that happens to begin with "Failed" is a value like any other.
        QCOMPARE(IniVrednost(GET, QStringLiteral("Format"), QStringLiteral("Poruka"), QStringLiteral("d")),
                 QStringLiteral("Failed to connect"));
        QCOMPARE(readAll(sharedIni()), QByteArray("[Format]\nPrazno=\nPoruka=Failed to connect\n"));
        // A missing key is an ordinary case and must not bring up a message.
        QVERIFY(f->messages.shown().isEmpty());
    }

    void longValuesAreNotCut()
    {
        // The value has 304 characters. The distinct ending makes a cut visible wherever it falls,
        // for example after 255 or after 300 characters.
        const QString value = QString(300, QLatin1Char('x')) + QStringLiteral("kraj");
        IniVrednost(WRITE, QStringLiteral("Vrk ProBaza"), QStringLiteral("Dugo"), value);
        LokalniIniVrednost(WRITE, QStringLiteral("Baza"), QStringLiteral("Dugo"), value);
        QCOMPARE(IniVrednost(GET, QStringLiteral("Vrk ProBaza"), QStringLiteral("Dugo")), value);
        QCOMPARE(LokalniIniVrednost(GET, QStringLiteral("Baza"), QStringLiteral("Dugo")), value);
    }

    void valuesOfOtherTypes()
    {
        IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Da"), true);
        IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Broj"), 12.5);
        IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("Ceo"), 9);
        // The stored text does not follow the regional settings: the decimal sign is a point, and
        // a whole number has no decimals.
        QCOMPARE(readAll(sharedIni()), QByteArray("[Opsti]\nDa=True\nBroj=12.5\nCeo=9\n"));
    }

    void chartOfAccountsSection()
    {
        // The flag redirects "Konta" to "KontaNova" in both directions and regardless of case.
        // With the flag off the plain section is read, which does not exist here, so the answer is
        // empty and not "2040".
        appState().NoviKontniPlan = true;
        IniVrednost(WRITE, QStringLiteral("konta"), QStringLiteral("Kupci"), QStringLiteral("2040"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("KONTA"), QStringLiteral("Kupci")), QStringLiteral("2040"));
        appState().NoviKontniPlan = false;
        QCOMPARE(IniVrednost(GET, QStringLiteral("Konta"), QStringLiteral("Kupci")), QString());
        QCOMPARE(readAll(sharedIni()), QByteArray("[KontaNova]\nKupci=2040\n"));
    }

    void whichSharedFile()
    {
        // A path given as the fifth argument takes the place of the shared file for that call.
        const QString own = f->path(QStringLiteral("drugi.ini"));
        IniVrednost(WRITE, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"), own);
        QCOMPARE(readAll(own), QByteArray("[A]\nx=1\n"));

        // No shared folder known yet: a file of the workstation.
        runState().PutBaze.clear();
        IniVrednost(WRITE, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
        QCOMPARE(vrk::app::sharedIniPath(), f->path(QStringLiteral("config/vrk/vrkdll.ini")));
        // The value "2" shows that the read follows the write to the workstation's file; the file
        // named before still holds "1".
        QCOMPARE(IniVrednost(GET, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));

        // The program "PLATEKUF" keeps its own copy, never overwritten.
        runState().PutBaze = f->shared;
        writeBytes(sharedIni(), "[A]\nx=3\n");
        // The program name is given in lower case and must still be recognised.
        appState().ImePrograma = QStringLiteral("platekuf");
        QCOMPARE(IniVrednost(GET, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("3"));
        // From here the two files differ: the write puts "4" into vrkk.ini, then the shared file
        // is set to "5". The read answers "4", so the program's own copy is used and not refreshed
        // from the shared one.
        IniVrednost(WRITE, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("4"));
        writeBytes(sharedIni(), "[A]\nx=5\n");
        QCOMPARE(IniVrednost(GET, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("4"));
        QCOMPARE(readAll(QDir(f->shared).filePath(QStringLiteral("vrkk.ini"))), QByteArray("[A]\nx=4\n"));
    }

    void localFileTakesOverAnOlderCopy()
    {
        // Two older places hold a file, with different years. The answer "2024" shows that the one
        // in the folder vrkini goes first.
        writeBytes(f->path(QStringLiteral("config/vrkini/vrklokal.ini")), "[Baza]\nGodina=2024\n");
        writeBytes(f->path(QStringLiteral("config/vrklokal.ini")), "[Baza]\nGodina=2020\n");
        QCOMPARE(LokalniIniVrednost(GET, QStringLiteral("baza"), QStringLiteral("godina")), QStringLiteral("2024"));
        QCOMPARE(LokalniIniVrednost(WRITE, QStringLiteral("Baza"), QStringLiteral("Godina"), QStringLiteral("2025")),
                 QString());
        // The write goes to the current local file, and the copy it was taken over from keeps
        // "2024".
        QCOMPARE(readAll(localIni()), QByteArray("[Baza]\nGodina=2025\n"));
        QCOMPARE(readAll(f->path(QStringLiteral("config/vrkini/vrklokal.ini"))), QByteArray("[Baza]\nGodina=2024\n"));
        // GET never answers a default.
        QCOMPARE(LokalniIniVrednost(GET, QStringLiteral("Baza"), QStringLiteral("Nema"), QStringLiteral("x")), QString());
    }

    void failedWriteIsReported()
    {
        // The folder does not exist, as with a network share that is not mounted. The write must
        // fail and not create the folder, or settings would end up in a place that no other
        // workstation sees.
        runState().PutBaze = f->path(QStringLiteral("nije/montiran"));
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Opsti"), QStringLiteral("X"), QStringLiteral("1")), m(kErrorWrite));
        // One failed write brings one message, not one for each attempt or step.
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Greska u ocitavanju inicijalnog fajla \n")));
        QCOMPARE(f->messages.last().title, QStringLiteral("Vrk Pro"));
        QVERIFY(!QFile::exists(runState().PutBaze));
    }

    void sectionPrefix_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("after");
        // With no local file the default is used and written: MultiUser=False, so the prefix is
        // the bare title.
        QTest::newRow("first call") << "Vrk Pro" << QByteArray() << "Vrk Pro" << QByteArray("[SERVER]\nMultiUser=False\n");
        // On a shared computer the user's name is added between underscores, which gives each user
        // sections of their own. The file already has the key, in other letter case, and must stay
        // byte for byte the same.
        QTest::newRow("shared computer") << "Vrk Pro" << QByteArray("[server]\nmultiuser=True\n") << "Vrk Pro_ana_"
                                         << QByteArray("[server]\nmultiuser=True\n");
        // "1" counts as yes just like "True". The title "Vrk Gax" is replaced by "Vrk Pro" in the
        // prefix, so both titles lead to the same sections.
        QTest::newRow("other build") << "Vrk Gax" << QByteArray("[SERVER]\nMultiUser=1\n") << "Vrk Pro_ana_"
                                     << QByteArray("[SERVER]\nMultiUser=1\n");
        // A title that is not mapped to another one is used as it stands.
        QTest::newRow("own title") << "Vrk Lite" << QByteArray("[SERVER]\nMultiUser=False\n") << "Vrk Lite"
                                   << QByteArray("[SERVER]\nMultiUser=False\n");
    }

    void sectionPrefix()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, before);
        QFETCH(QString, expected);
        QFETCH(QByteArray, after);
        appState().NaslovAplikacije = title;
        // The first case has to meet no file at all, not an empty one.
        if (!before.isEmpty())
            writeBytes(localIni(), before);
        QCOMPARE(DajPrefiksSekcije(), expected);
        QCOMPARE(readAll(localIni()), after);
    }

    void programFont()
    {
        // A section without size and bold: 9 and 0, written back.
        writeBytes(sharedIni(), "[Opsti]\nFontName=DejaVu Sans\n[Font grid]\nFontName=Mono\nFontSize=10.5\nFontBold=-1\n"
                                "[Font lista]\nFontName=Mono\nFontSize=11,5\nFontBold=0\n");
        // An empty control name stands for the section "Opsti"; false means read, true means
        // store.
        PodesiFont(false, QString());
        QCOMPARE(appState().FontIme, QStringLiteral("DejaVu Sans"));
        QCOMPARE(appState().FontVelicina, 9.0f);
        QCOMPARE(appState().FontBold, qint16(0));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("FontSize")), QStringLiteral("9"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Opsti"), QStringLiteral("FontBold")), QStringLiteral("0"));

        // Sizes are whole numbers after reading, halves to even.
        PodesiFont(false, QStringLiteral("Font grid"));
        // 10.5 lies halfway and goes to the even 10, while 11.5 in the next section goes to the
        // even 12. Rounding halves up would give 11 for the first. The second size is also written
        // with a comma, which must be read as a decimal sign.
        QCOMPARE(appState().FontVelicina, 10.0f);
        QCOMPARE(appState().FontBold, qint16(-1));
        PodesiFont(false, QStringLiteral("Font lista"));
        QCOMPARE(appState().FontVelicina, 12.0f);

        // A control without a font of its own starts with the current one.
        appState().FontVelicina = 12.5f;
        // The section does not exist, so the name "Mono" and bold 0 are carried over from the
        // "Font lista" call. The current size 12.5 is rounded to the even 12 before it is kept and
        // stored.
        PodesiFont(false, QStringLiteral("Font novi"));
        QCOMPARE(appState().FontIme, QStringLiteral("Mono"));
        QCOMPARE(appState().FontVelicina, 12.0f);
        QCOMPARE(IniVrednost(GET, QStringLiteral("Font novi"), QStringLiteral("FontName")), QStringLiteral("Mono"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Font novi"), QStringLiteral("FontSize")), QStringLiteral("12"));
        QCOMPARE(IniVrednost(GET, QStringLiteral("Font novi"), QStringLiteral("FontBold")), QStringLiteral("0"));

        appState().FontIme = QStringLiteral("Sans");
        appState().FontVelicina = 14;
        appState().FontBold = -1;
        // Stores the current font in the other direction. The three values are replaced or found
        // in their places at the top of the file, and the other sections follow, hence the
        // comparison of the beginning alone.
        PodesiFont(true, QString());
        QVERIFY(readAll(sharedIni()).startsWith("[Opsti]\nFontName=Sans\nFontSize=14\nFontBold=-1\n"));
    }

    void typedHelpersWriteTheirDefaults()
    {
        writeBytes(sharedIni(), "[Format]\nKurs=1,5\nStopa=x\n");
        // "1,5" is read with the comma as decimal sign. "x" is not a number, so the default 21 is
        // answered, but the stored text is left alone, as the file below shows.
        QCOMPARE(vrk::app::iniNumber(QStringLiteral("Format"), QStringLiteral("Kurs"), 2.0), 1.5);
        QCOMPARE(vrk::app::iniNumber(QStringLiteral("Format"), QStringLiteral("Stopa"), 21.0), 21.0);
        // A missing key is answered with the default and the default is written, so the file
        // afterwards lists the settings in use.
        QCOMPARE(vrk::app::iniYesNo(QStringLiteral("VRK"), QStringLiteral("Fin"), true), true);
        QCOMPARE(vrk::app::iniText(QStringLiteral("Format"), QStringLiteral("PrCena"), QStringLiteral("#,##0.00")),
                 QStringLiteral("#,##0.00"));
        QCOMPARE(vrk::app::iniInteger(QStringLiteral("Format"), QStringLiteral("Decimala"), 2), 2);
        // "Fin" was asked for before "PrCena", yet "PrCena" and "Decimala" stand above it: a new
        // key goes to the end of its own section, and a new section to the end of the file.
        QCOMPARE(readAll(sharedIni()),
                 QByteArray("[Format]\nKurs=1,5\nStopa=x\nPrCena=#,##0.00\nDecimala=2\n\n[VRK]\nFin=True\n"));
        QCOMPARE(vrk::app::localIniYesNo(QStringLiteral("SERVER"), QStringLiteral("MultiUser"), false), false);
        QCOMPARE(readAll(localIni()), QByteArray("[SERVER]\nMultiUser=False\n"));
    }

    void passwordsLeaveTheSettings()
    {
        // The template names the database with a placeholder, so the password can't be tied to one
        // database.
        const QString tmpl = QStringLiteral("Provider=PG;Data Source=srv01;Port=5433;User ID=knjige;"
                                            "Password=tajna;Initial Catalog={imebaze};");
        QCOMPARE(IniVrednost(WRITE, QStringLiteral("Vrk ProBaza"), QStringLiteral("KonekcijaSql"), tmpl), QString());
        // The password is cut out with its keyword and semicolon; the remaining parts keep their
        // order and spelling.
        QCOMPARE(readAll(sharedIni()), QByteArray("[Vrk ProBaza]\nKonekcijaSql=Provider=PG;Data Source=srv01;Port=5433;"
                                                  "User ID=knjige;Initial Catalog={imebaze};\n"));
        vrk::app::CredentialStore store;
        // Asking for "Knjige2025" finds the password although the template held "{imebaze}": the
        // entry applies to the databases that the template can be filled with.
        QCOMPARE(store.password(QStringLiteral("srv01"), QStringLiteral("5433"), QStringLiteral("Knjige2025"),
                                QStringLiteral("knjige"))
                     .value_or(QString()),
                 QStringLiteral("tajna"));
        // The mask keeps the permission bits, and 0600 means that the owner alone can read and
        // write. libpq ignores a password file that is open to group or others.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(store.path()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);

        // An old file with a password in the clear: read, moved, removed.
        writeBytes(localIni(), "[Baza]\nKonekcija=Provider=PG;Host=srv02;Database=VRKSys;UID=ana;PWD=a:b\\c;\n");
        QCOMPARE(LokalniIniVrednost(GET, QStringLiteral("Baza"), QStringLiteral("Konekcija")),
                 QStringLiteral("Provider=PG;Host=srv02;Database=VRKSys;UID=ana;"));
        // Reading is enough to rewrite the file: the password is gone after the first GET, with no
        // write by the caller.
        QVERIFY(!readAll(localIni()).contains("PWD"));
        auto spec = vrk::ado::ConnectionSpec::parse(LokalniIniVrednost(GET, QStringLiteral("Baza"), QStringLiteral("Konekcija")));
        // The stripped text has to be sufficient to find the password again, and the colon and the
        // single backslash must come back unchanged from the escaped entry.
        QVERIFY(store.applyTo(spec));
        QCOMPARE(spec.password, QStringLiteral("a:b\\c"));
        // The store keeps separate fields and no connection text, so the earlier password is not
        // followed by a semicolon there.
        QVERIFY(!readAll(store.path()).contains("tajna;"));
    }

};

VRK_TEST_MAIN(TestIniVrednost)
#include "tst_inivrednost.moc"
