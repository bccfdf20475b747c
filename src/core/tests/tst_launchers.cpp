// The shell start of programs and documents, the companion launchers with
// their settings and argument lists, the till hand-over and the module
// switches.  Nothing real starts: the starters record what would have.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/launch/Kasa.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/PokreniFajl.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "core/launch/RunControls.h"
#include "platform/ado/Connection.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/DetachedProcess.h"
#include "SettingsFixture.h"

#include <QtCore/QLockFile>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>

using namespace MojModul;
using vrk::db::runState;

namespace {

// Runs the launchers with both ways out of the program replaced: process starts are recorded in
// started, and files or addresses for the desktop in opened. A test prepares the ini file, the
// options or a working database, calls one launcher, and then compares the recorded requests, the
// messages shown and what the settings hold afterwards. init() installs the two recorders and
// clears the shared state; cleanup() must take them out again, since they write into the test
// object. GET and WRITE are the mode argument of IniVrednost().
const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");

// Stands in for the status panel and keeps only the last text set, which is enough to see whether
// a launcher reported something.
struct Panel : vrk::app::StatusPanel
{
    QString t;
    void setText(const QString& text) override { t = text; }
    QString text() const override { return t; }
};

// Reads back a key of the Opsti section, where the launchers keep the companions' paths, to see
// what a call left there.
QString opsti(const QString& key)
{
    return IniVrednost(GET, QStringLiteral("Opsti"), key);
}

} // namespace

class TestLaunchers : public QObject
{
    Q_OBJECT

    std::unique_ptr<vrk::test::SettingsFixture> f;
    // Filled by the recorder from init(), in the order of the calls, so the index in a test is the
    // position of its start.
    QList<vrk::shell::DetachedRequest> started;
    QList<QUrl> opened;
    // What the desktop opener reports back. Setting it to false plays a desktop that has no
    // program for the file or address.
    bool openerAnswers = true;
    std::unique_ptr<vrk::ado::Connection> db;
    Panel panel;

    // An executable file in the fixture's home.
    QString program(const QString& relative)
    {
        const QString p = f->path(relative);
        vrk::test::SettingsFixture::writeBytes(p, "#!/bin/sh\n");
        // The execute permission makes the script count as a program. A file written without it,
        // such as izvestaj.pdf in shellStart(), goes to the desktop instead.
        QFile(p).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }

    // The mere presence of the Fiskalizacija table, even empty, decides whether documents go to
    // the fiscal program or to the reports program. The connection is published twice, as a
    // pointer and as a string.
    void workingDatabase(bool fiskalizacija)
    {
        db = std::make_unique<vrk::ado::Connection>();
        QVERIFY(db->open(QStringLiteral("Provider=SQLITE;Data Source=") + f->path("radna.db")
                         + QStringLiteral(";Create=1")));
        if (fiskalizacija)
            QVERIFY(db->execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        runState().conBaza = db.get();
        runState().KonekcijaBaze = db->connectionString();
    }

private slots:
    void init()
    {
        f = std::make_unique<vrk::test::SettingsFixture>();
        started.clear();
        opened.clear();
        openerAnswers = true;
        // The recorder answers true, so a launcher goes on as after a successful start. It
        // captures this, which is why cleanup() replaces it with an empty function.
        vrk::shell::setDetachedRequestStarter([this](const vrk::shell::DetachedRequest& r) {
            started << r;
            return true;
        });
        vrk::shell::setDesktopOpener([this](const QUrl& u) {
            opened << u;
            return openerAnswers;
        });
        // The options are shared by the process; without this, a till path set in one test would
        // still be there in the next.
        vrk::app::opcije() = vrk::app::Opcije{};
        panel.t.clear();
        vrk::app::statusPanel() = &panel;
    }
    void cleanup()
    {
        vrk::app::statusPanel() = nullptr;
        vrk::shell::setDetachedRequestStarter({});
        vrk::shell::setDesktopOpener({});
        // runState() holds a bare pointer, so it is cleared before the connection behind it is
        // destroyed.
        runState().conBaza = nullptr;
        db.reset();
        f.reset();
    }

    void commandLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << "/O /IZLAZ0 /12" << QStringList{"/O", "/IZLAZ0", "/12"};
        // Quotes may open in the middle of an argument. They are dropped and the blank between
        // them stays, so /"Petar Petrović" is one argument.
        QTest::newRow("quoted name") << "/O /\"Petar Petrović\" /FIOKA"
                                     << QStringList{"/O", "/Petar Petrović", "/FIOKA"};
        QTest::newRow("blanks around") << "  /ZREPORT   " << QStringList{"/ZREPORT"};
        // An empty pair of quotes is an argument of its own, while extra blanks, as in the row
        // above, produce none.
        QTest::newRow("empty quotes") << "a \"\" b" << QStringList{"a", "", "b"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void commandLines()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, arguments);
        QCOMPARE(vrk::shell::splitCommandLine(line), arguments);
    }

    // A program starts in the folder given with its arguments as they are;
    // anything else opens through the desktop; refusals show their text.
    void shellStart()
    {
        const QString exe = program("prog/alat");
        // "/a b" must arrive as one argument: the list is passed on as it is and not joined and
        // split again at the blank.
        QCOMPARE(PokreniFajl(exe, f->path("prog"), ProzorNormalan, {"/a b", "c"}), PokrenutoOk);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].program, exe);
        QCOMPARE(started[0].arguments, QStringList({"/a b", "c"}));
        QCOMPARE(started[0].workingDirectory, f->path("prog"));

        vrk::test::SettingsFixture::writeBytes(f->path("izvestaj.pdf"), "%PDF");
        QCOMPARE(PokreniFajl(f->path("izvestaj.pdf"), QString(), ProzorNormalan), PokrenutoOk);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(f->path("izvestaj.pdf"))});
        // A web address goes to the desktop unchanged, while the local file above is first turned
        // into a file URL.
        QCOMPARE(PokreniFajl("https://primer.example/a", QString(), ProzorNormalan), PokrenutoOk);
        QCOMPARE(opened.last(), QUrl("https://primer.example/a"));
        QCOMPARE(f->messages.shown().size(), 0);
        // Still the one start from the beginning: neither the document nor the address went
        // through the process starter.
        QCOMPARE(started.size(), 1);
    }

    void shellRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The folder prog exists and only the file is missing, so the code is 2. In the next row
        // the folder is missing too, and that gives 3.
        QTest::newRow("missing file") << "prog/nema" << 2 << "Fajl nije pronadjen";
        QTest::newRow("missing folder") << "nema/nema" << 3 << "Pogresna putanja";
        QTest::newRow("no program for it") << "izvestaj.xyz" << 31 << "Nema pridružene aplikacije za ovaj fajl";
    }
    void shellRefusals()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(QString, text);
        // Creates the folder prog. Without it, the "missing file" row would be a missing folder
        // and give 3 instead of 2.
        program("prog/alat");
        vrk::test::SettingsFixture::writeBytes(f->path("izvestaj.xyz"), "x");
        // izvestaj.xyz exists, so its refusal can only come from the desktop; that is the case for
        // code 31.
        openerAnswers = false;
        QCOMPARE(PokreniFajl(f->path(file), QString(), ProzorNormalan), code);
        QCOMPARE(f->messages.texts(), QStringList{text});
        QCOMPARE(f->messages.last().title, QStringLiteral("Poruka o grešci"));
        QCOMPARE(f->messages.last().style, int(vrk::MsgCritical));
        QVERIFY(started.isEmpty());
        // A code without a text of its own gives an empty string.
        QCOMPARE(PorukaZaKod(1), QString());
    }

    // Which program takes documents, what the settings hold afterwards and
    // what the user is told when none is there.
    void documentProgram_data()
    {
        QTest::addColumn<bool>("fiskalizacija");
        QTest::addColumn<QString>("vrkFisk");   // "<fisk>" stands for the fiscal program's path
        QTest::addColumn<QString>("vrkProNet"); // "<net>" for the reports program's path
        QTest::addColumn<QString>("startedName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("vrkFiskAfter");
        QTest::addColumn<QString>("vrkProNetAfter");
        QTest::newRow("fiscal program") << true << "<fisk>" << "<net>" << "fisk" << "" << "<fisk>" << "<net>";
        // An empty fiscal key takes over the path of the reports program. That path is started and
        // also written into VrkFisk, so the key is no longer empty next time.
        QTest::newRow("fiscal key empty takes the other")
            << true << "" << "<net>" << "net" << "" << "<net>" << "<net>";
        // With nothing to take over, "0" is written to VrkFisk as the mark for not installed.
        QTest::newRow("both empty") << true << "" << "" << "" << "Ne postoji instalirana komponenta za Fiskalizaciju"
                                    << "0" << "";
        // "0" is not the same as empty: the reports program is there, but it is not tried, and the
        // user is told at once.
        QTest::newRow("fiscal key 0") << true << "0" << "<net>" << ""
                                      << "Ne postoji instalirana komponenta za Fiskalizaciju" << "0" << "<net>";
        QTest::newRow("no table: reports program") << false << "<fisk>" << "<net>" << "net" << "" << "<fisk>" << "<net>";
        // Without the table the mark goes into the other key, VrkPro.Net, and VrkFisk stays as it
        // was.
        QTest::newRow("no table, nothing set") << false << "" << "" << ""
                                               << "Ne postoji instalirana komponenta za izvoz u PDF fajl" << "" << "0";
        // A path whose file is missing is reported but kept. Only an empty key is ever overwritten
        // in these rows.
        QTest::newRow("missing file") << true << "<nema>" << "" << ""
                                      << "Ne postoji instalirana komponenta za Fiskalizaciju" << "<nema>" << "";
    }
    void documentProgram()
    {
        QFETCH(bool, fiskalizacija);
        QFETCH(QString, vrkFisk);
        QFETCH(QString, vrkProNet);
        QFETCH(QString, startedName);
        QFETCH(QString, message);
        QFETCH(QString, vrkFiskAfter);
        QFETCH(QString, vrkProNetAfter);
        const QString fisk = program("fisk/fisk");
        const QString net = program("net/net");
        // The real paths lie in the fixture's home and are known only at run time, so the rows
        // carry placeholders. The text is taken by value because replace() changes it in place.
        auto expand = [&](QString s) {
            return s.replace("<fisk>", fisk).replace("<net>", net).replace("<nema>", f->path("nema/fisk"));
        };
        workingDatabase(fiskalizacija);
        // An empty cell means that the key is not written at all, so these rows cover a missing
        // key rather than an empty entry.
        if (!vrkFisk.isEmpty())
            IniVrednost(WRITE, "Opsti", "VrkFisk", expand(vrkFisk));
        if (!vrkProNet.isEmpty())
            IniVrednost(WRITE, "Opsti", "VrkPro.Net", expand(vrkProNet));

        PosaljiDokument(QStringLiteral("VP-0001 A"), QStringLiteral("VP"));

        QCOMPARE(f->messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(f->messages.last().style, int(vrk::MsgInformation));
        // The length is checked before the first entry is used, since reading started[0] of an
        // empty list would abort the run instead of failing the test.
        if (startedName.isEmpty()) {
            QVERIFY(started.isEmpty());
        } else {
            QCOMPARE(started.size(), 1);
            const QString exe = startedName == u"fisk" ? fisk : net;
            QCOMPARE(started[0].program, exe);
            // A companion runs in the folder of its own program, not in the folder of the caller.
            QCOMPARE(started[0].workingDirectory, QFileInfo(exe).absolutePath());
            // The document number stays one argument, blank and all.
            QCOMPARE(started[0].arguments, QStringList({"/EMAILVP", "/VP-0001 A"}));
            // The companion learns the working database, without a password.
            QCOMPARE(vrk::app::publishedWorkingConnection(), db->connectionString());
        }
        // The settings are compared in every row, whether something was started or not.
        QCOMPARE(opsti("VrkFisk"), expand(vrkFiskAfter));
        QCOMPARE(opsti("VrkPro.Net"), expand(vrkProNetAfter));
    }

    void documentCommands_data()
    {
        // 0 sends document 12 with the value as its kind, 1 mails the file named by the value, 2
        // passes the value on as a QR code.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("MP") << 0 << "MP" << QStringList{"/EMAILMP", "/12"};
        QTest::newRow("USL") << 0 << "USL" << QStringList{"/EMAILUSL", "/12"};
        QTest::newRow("KNJ") << 0 << "KNJ" << QStringList{"/EMAILKNJ", "/12"};
        // The kind is compared with its case: "VP" is sent in documentProgram(), while "vp" starts
        // nothing.
        QTest::newRow("other kind") << 0 << "vp" << QStringList{};
        // A slash is put before the value even if it begins with one, so /tmp/a b.pdf arrives as
        // //tmp/a b.pdf.
        QTest::newRow("mail a file") << 1 << "/tmp/a b.pdf" << QStringList{"/FAJLNAMAIL", "//tmp/a b.pdf"};
        QTest::newRow("QR of a book row") << 2 << "URA;15" << QStringList{"/QRCODEURA", "/URA;15"};
        // Only IRA gets a switch of its own here; a value that begins with MP goes out under
        // /QRCODEURA, like URA. The whole value follows as the second argument.
        QTest::newRow("QR of a costing") << 2 << "MP;1;02" << QStringList{"/QRCODEURA", "/MP;1;02"};
        QTest::newRow("QR of an issued invoice") << 2 << "IRA;7" << QStringList{"/QRCODEIRA", "/IRA;7"};
    }
    void documentCommands()
    {
        QFETCH(int, which);
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        workingDatabase(true);
        IniVrednost(WRITE, "Opsti", "VrkFisk", program("fisk/fisk"));
        if (which == 0)
            PosaljiDokument(QStringLiteral("12"), value);
        else if (which == 1)
            PosaljiFajlMailom(value);
        else
            SkenirajQrKod(value);
        // The empty case is handled first, because first() may not be called on an empty list.
        QCOMPARE(started.isEmpty() ? QStringList{} : started.first().arguments, arguments);
    }

    void qrWithoutProgram()
    {
        // VrkFisk is not set, so no program is found. The message is the one for scanning, not the
        // one for documents.
        workingDatabase(true);
        SkenirajQrKod(QStringLiteral("IRA;7"));
        QCOMPARE(f->messages.texts(), QStringList{"Ne postoji instalirana komponenta za skeniranje qrcoda"});
    }

    // The reports program and the client companion: defaults written back,
    // "0" as not installed (except for the VAT return), the missing file.
    void reportsProgram_data()
    {
        // 0 balances, 1 delivery notes, 2 PD form, 3 VAT return, 4 discounts. The last one reads
        // its path from the key Omra.exe, the others from VrkPro.Net.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("stored");  // "<prog>" the program's path, "<nema>" a missing one
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("balances") << 0 << "<prog>" << QStringList{"/BILANS"} << "";
        QTest::newRow("balances 0") << 0 << "0" << QStringList{} << "Ne postoji instalirana komponenta za Bilansne izveštaje";
        QTest::newRow("balances missing") << 0 << "<nema>" << QStringList{}
                                          << "Ne postoji instalirana komponenta za Bilansne izveštaje";
        QTest::newRow("delivery notes") << 1 << "<prog>" << QStringList{"/OTPREMNICAD"} << "";
        QTest::newRow("delivery notes 0") << 1 << "0" << QStringList{} << "Ne postoji instalirana komponenta za Vrk izveštaje";
        QTest::newRow("PD form") << 2 << "<prog>" << QStringList{"/PRIJAVAPD"} << "";
        QTest::newRow("PD form 0") << 2 << "0" << QStringList{} << "Ne postoji instalirana komponenta za Slanje PD obrasca";
        // The PD form and the VAT return name the missing path in the message; the balances do
        // not.
        QTest::newRow("PD form missing") << 2 << "<nema>" << QStringList{}
                                         << "Ne postoji instalirana komponenta za Slanje PD obrasca <nema>";
        // The arguments are the firm code from the application state, then the two values passed.
        // The blanks in "0 1" and "0 5" show that each stays a single argument.
        QTest::newRow("VAT return") << 3 << "<prog>" << QStringList{"/PRPDV", "0 1", "2024", "0 5"} << "";
        QTest::newRow("VAT return missing") << 3 << "<nema>" << QStringList{}
                                            << "Ne postoji instalirana komponenta za Slanje PDV obrasca <nema>";
        QTest::newRow("discounts") << 4 << "<prog>" << QStringList{"/AKCIJE"} << "";
        QTest::newRow("discounts 0") << 4 << "0" << QStringList{} << "Ne postoji instalirana Nova komponenta za Prikaz rabata";
    }
    void reportsProgram()
    {
        QFETCH(int, which);
        QFETCH(QString, stored);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString prog = program("izv/izv");
        auto expand = [&](QString s) { return s.replace("<prog>", prog).replace("<nema>", f->path("nema/izv")); };
        // Only the VAT return passes the firm code on; the blank in it would expose a command line
        // that is split again.
        vrk::app::appState().SifraFirme = QStringLiteral("0 1");
        const QString key = which == 4 ? QStringLiteral("Omra.exe") : QStringLiteral("VrkPro.Net");
        IniVrednost(WRITE, "Opsti", key, expand(stored));
        bool rabat = false;
        switch (which) {
        case 0: PokreniBilanse(); break;
        case 1: PokreniIzvestajOtpremnice(); break;
        case 2: PosaljiPdObrazac(); break;
        case 3: PosaljiPdvObrazac(QStringLiteral("2024"), QStringLiteral("0 5")); break;
        default: rabat = PokreniPrikazRabata(QStringLiteral("AKCIJE"));
        }
        QCOMPARE(f->messages.texts(), message.isEmpty() ? QStringList{} : QStringList{expand(message)});
        QCOMPARE(started.isEmpty() ? QStringList{} : started.first().arguments, arguments);
        // PokreniPrikazRabata() also returns whether it started something, so true must go with a
        // recorded start.
        if (which == 4)
            QCOMPARE(rabat, !arguments.isEmpty());
        // A path, a "0" and a missing file all stay as stored; the cases where a key is rewritten
        // are in reportsDefaults().
        QCOMPARE(opsti(key), expand(stored));
    }

    void reportsDefaults()
    {
        // An empty key gets the companion beside the program; the VAT
        // return also replaces "0" by it.
        const QString beside = vrk::app::defaultCompanionPath(QStringLiteral("vrkizvestaji"));
        // The key does not exist yet, so the call fills it in. Only the stored path is checked,
        // not whether anything started.
        PokreniBilanse();
        QCOMPARE(opsti("VrkPro.Net"), beside);
        IniVrednost(WRITE, "Opsti", "VrkPro.Net", "0");
        PosaljiPdvObrazac(QString(), QString());
        QCOMPARE(opsti("VrkPro.Net"), beside);
        // The discounts use a key and a default companion of their own, independent of VrkPro.Net,
        // which was set just before.
        PokreniPrikazRabata(QStringLiteral("/UTOVAR"));
        QCOMPARE(opsti("Omra.exe"), vrk::app::defaultCompanionPath(QStringLiteral("omra")));
    }

    // The till gets the user's full name as one argument, and the inventory
    // terminal its document; both start in their own folder.
    void tillAndTerminal()
    {
        vrk::app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        vrk::app::opcije().VrkPosPutanja = program("VrkPos/vrkpos");
        vrk::app::opcije().VrkPopisPCPutanja = program("VrkPopisPC/vrkpopispc");
        // PokreniKasu() puts a slash before the user's name, while the two transfers below pass
        // the name without one. The till gets both forms, so they must not be unified by accident.
        PokreniKasu(QStringLiteral("/FIOKA"));
        PrenesiIzlazNaKasu(12);
        // The sign is kept: -3 goes out as "/-3".
        PrenesiRacunNaKasu(-3);
        PokreniProgramZaPopis(77, 5);
        QCOMPARE(started.size(), 4);
        QCOMPARE(started[0].arguments, QStringList({"/O", "/Petar Petrović", "/FIOKA"}));
        QCOMPARE(started[1].arguments, QStringList({"/O", "Petar Petrović", "/IZLAZ0", "/12"}));
        QCOMPARE(started[2].arguments, QStringList({"/O", "Petar Petrović", "/RACUN0", "/-3"}));
        // The two numbers are joined to their letters: 77 becomes /b77 and 5 becomes /p5.
        QCOMPARE(started[3].arguments, QStringList({"/dok", "/b77", "/p5"}));
        QCOMPARE(started[0].workingDirectory, f->path("VrkPos"));
        QCOMPARE(started[3].workingDirectory, f->path("VrkPopisPC"));
        // The same command as one line of text, without quotes around the name. Splitting it at
        // blanks would cut the name in two, so a start uses the argument list.
        QCOMPARE(KomandaIzlazKasi(12), QStringLiteral("/O Petar Petrović /IZLAZ0 /12"));

        // Not there: nothing starts and nothing is said.
        started.clear();
        // One path names a missing file and the other is empty. Both must stay silent, unlike the
        // document launchers, which tell the user.
        vrk::app::opcije().VrkPosPutanja = f->path("nema/vrkpos");
        vrk::app::opcije().VrkPopisPCPutanja = QString();
        PokreniKasu(QStringLiteral("/FIOKA"));
        PokreniProgramZaPopis(1, 1);
        QVERIFY(started.isEmpty());
        QVERIFY(f->messages.shown().isEmpty());
    }

    // A command not yet taken by the till is cancelled by the next one.
    void tillCommandFile()
    {
        // The path ends with a backslash before the file name. The command file must still land in
        // the folder VrkPos, so the backslash has to count as a separator on every platform.
        vrk::app::opcije().VrkPosPutanja = f->path("VrkPos") + QStringLiteral("\\VrkPos4.exe");
        QDir().mkpath(f->path("VrkPos"));
        const QString file = f->path("VrkPos/komanda_gax.txt");
        QCOMPARE(vrk::app::komandniFajlKase(), file);
        // The command is written as one line ending in CR and LF. No earlier command is waiting,
        // so the panel stays empty.
        PosaljiKomanduKasi(QStringLiteral("/FIOKA"));
        QCOMPARE(vrk::test::SettingsFixture::readAll(file), QByteArray("/FIOKA\r\n"));
        QCOMPARE(panel.t, QString());
        // The test never removes the file, so the first command counts as not taken. The panel
        // names it in brackets, without its line end.
        PosaljiKomanduKasi(QStringLiteral("/O Petar Petrović /IZLAZ0 /5"));
        QCOMPARE(panel.t, QStringLiteral("Prethodna komanda poslata na Fiskalni štampač nije pravilno izvršena. "
                                         "Prethodna komanda poništena! (/FIOKA)"));
        // The new command replaces the old one and is not added after it; otherwise the till would
        // find both.
        QCOMPARE(QString::fromUtf8(vrk::test::SettingsFixture::readAll(file)),
                 QStringLiteral("/O Petar Petrović /IZLAZ0 /5\r\n"));
        // One file in the folder also means that no temporary file is left from the writing.
        QCOMPARE(QDir(f->path("VrkPos")).entryList(QDir::Files), QStringList{"komanda_gax.txt"});
    }

    void tillRunsWhileLockHeld()
    {
        vrk::app::opcije().VrkPosPutanja = f->path("VrkPos/vrkpos");
        QDir().mkpath(f->path("VrkPos"));
        const QString naslov = QStringLiteral("VrkPos - [Kasa]");
        // No lock file exists yet, so no till is running and there is no window to bring forward.
        QVERIFY(!basPrevInst::AktivirajProzorKase(naslov));
        {
            // Holding the lock here plays a running till. It is released at the end of the block,
            // and the check after it must be false again.
            QLockFile lock(vrk::app::bravaKase());
            QVERIFY(lock.tryLock(0));
            QVERIFY(basPrevInst::AktivirajProzorKase(naslov));
        }
        QVERIFY(!basPrevInst::AktivirajProzorKase(naslov));
        // A lock left by a till that is gone does not count.
        vrk::test::SettingsFixture::writeBytes(vrk::app::bravaKase(), "999999999\nvrkpos\n"
                                                                      + QSysInfo::machineHostName().toUtf8() + "\n");
        // The lock file names a process number, a program and this computer. QLockFile can only
        // tell that a process is gone on its own machine, so the host name must be the real one
        // for the lock to count as stale.
        QVERIFY(!basPrevInst::AktivirajProzorKase(naslov));
    }

    // The outside tools: a missing phone book is told, the download pages
    // open only through the desktop and the updater page only on Yes.
    void supportTools()
    {
        OtvoriImenik();
        QCOMPARE(f->messages.texts(), QStringList{"Imenik nije instaliran ili ga je trenutno nemoguće otvoriti"});
        f->messages.clear();
        // Queues the answer for the question the next call asks. With No, the page must not open.
        f->messages.answer(vrk::MsgNo);
        PreuzmiAzuriranjeSigurnosti();
        QVERIFY(opened.isEmpty());
        QCOMPARE(f->messages.last().title, QStringLiteral("Ažuriranje programa"));
        f->messages.answer(vrk::MsgYes);
        PreuzmiAzuriranjeSigurnosti();
        // Two calls but a single address, so only the one answered with Yes opened the page.
        QCOMPARE(opened, QList<QUrl>{QUrl(vrk::app::adresaAzuriranjaSigurnosti())});
        opened.clear();
        f->messages.clear();
        // No answer is queued here: the text is shown and the page opens without a choice.
        PreuzmiProgramZaPodrsku();
        QVERIFY(f->messages.last().text.startsWith(
            QStringLiteral("Ako imate ADSL i ako ste povezani na internet sistem će otvoriti internet explorer.")));
        QVERIFY(f->messages.last().text.endsWith(vrk::app::telefonPodrske()));
        QCOMPARE(opened, QList<QUrl>{QUrl(vrk::app::adresaProgramaZaPodrsku())});
        // When the desktop refuses, a further message with its own title follows the notice.
        openerAnswers = false;
        PreuzmiProgramZaPodrsku();
        QCOMPARE(f->messages.last().title, QStringLiteral("Otvaranje URL-a"));
        QVERIFY(started.isEmpty());
        int shown = 0;
        setKalkulator([&] { ++shown; });
        PokreniKalkulator();
        // The callback refers to the local counter, so it is removed before the method ends. The
        // second call then has nothing to show, must do no harm, and leaves the counter at 1.
        setKalkulator({});
        PokreniKalkulator();
        QCOMPARE(shown, 1);
    }

    void moduleSwitches_data()
    {
        QTest::addColumn<QString>("ini");        // the shared file before
        QTest::addColumn<bool>("omra");
        QTest::addColumn<QString>("switches");   // Fin Mat Rob MP Supermarket Pumpa Ambalaza Proizvodnja
        QTest::addColumn<int>("boja");
        QTest::addColumn<int>("kontrola");
        QTest::addColumn<int>("tolerancija");
        QTest::addColumn<QString>("menus");      // 1 shown, 0 hidden, - untouched: Fin0 EBank Os0 CashFlow MP10 Robno15 Proizv0 Fin5
        // With no settings at all only Rob is on. Fin is off, so the three menus that depend on
        // its keys are left untouched and show as dashes.
        QTest::newRow("first start") << "" << false << "00100000" << 0 << 0 << 0 << "0---0000";
        // The client option changes only the credit defaults: control 2 and tolerance 14 instead
        // of 0 and 0.
        QTest::newRow("first start, client option") << "" << true << "00100000" << 0 << 2 << 14 << "0---0000";
        // "True", "1" and "-1" all switch on. Boja is read as hexadecimal, so FF gives 255.
        QTest::newRow("everything on")
            << "[VRK]\nFin=True\nMat=1\nRob=0\nMP=-1\nEBank=1\nOS=True\nCashF=1\nSupermarket=1\nPumpa=1\nAmbalaza=1\n"
               "Proizvodnja=1\nBlagajna=1\n[Opsti]\nBoja=FF\n[Finansijsko]\nKreditKontrola=3\nKreditTolerancija=30\n"
            << false << "11011111" << 255 << 3 << 30 << "11111111";
        // With Fin on, the missing keys of its three menus count as off: the menus are hidden with
        // 0 and no longer left untouched.
        QTest::newRow("Fin on, its keys missing") << "[VRK]\nFin=1\n" << false << "10100000" << 0 << 0 << 0 << "10000000";
        // Supermarket is off as a switch, yet its menu is shown, because the menu goes by the text
        // and "False" is not "0". Blagajna does the same with the last menu.
        QTest::newRow("False shows text-compared menus")
            << "[VRK]\nSupermarket=False\nBlagajna=False\n" << false << "00100000" << 0 << 0 << 0 << "0---1001";
        // Unreadable is not the same as missing: Rob turns off here but is on when missing, and
        // the tolerance falls back to 14 instead of 0. The colour and the control become 0.
        QTest::newRow("unreadable texts")
            << "[VRK]\nFin=x\nRob=x\nSupermarket=x\nAmbalaza=x\n[VRK2]\n[Opsti]\nBoja=zz\n[Finansijsko]\n"
               "KreditKontrola=a\nKreditTolerancija=b\n"
            << false << "00000000" << 0 << 0 << 14 << "0---1000";
        // An unreadable EBank leaves its menu untouched, while the missing OS and the 0 of CashF
        // hide theirs.
        QTest::newRow("EBank unreadable") << "[VRK]\nFin=1\nEBank=x\nCashF=0\n" << false << "10100000" << 0 << 0 << 0
                                          << "1-000000";
    }
    void moduleSwitches()
    {
        QFETCH(QString, ini);
        QFETCH(bool, omra);
        QFETCH(QString, switches);
        QFETCH(int, boja);
        QFETCH(int, kontrola);
        QFETCH(int, tolerancija);
        QFETCH(QString, menus);
        // An empty cell writes no file, so the call below meets a true first start.
        if (!ini.isEmpty())
            vrk::test::SettingsFixture::writeBytes(f->sharedIni(), ini.toUtf8());
        // Must be set before loading, because the credit defaults depend on it.
        vrk::app::opcije().OpcijaOmra = omra;
        // One call gives two results: the switches go into the shared record read through p, and
        // the menu states are returned. An empty menu state means that the menu is to be left as
        // it is.
        const auto m = vrk::app::ucitajModulskePrekidace();
        const auto& p = vrk::app::prekidaci();
        // The order must match the letters of the switches column in moduleSwitches_data().
        const bool got[] = {p.Fin, p.Mat, p.Rob, p.MP, p.Supermarket, p.Pumpa, p.Ambalaza, p.Proizvodnja};
        QString gotText;
        for (bool b : got)
            gotText += b ? u'1' : u'0';
        QCOMPARE(gotText, switches);
        QCOMPARE(p.Boja, boja);
        QCOMPARE(int(p.KreditKontrola), kontrola);
        QCOMPARE(int(p.KreditTolerancija), tolerancija);
        QString menuText;
        // The order must match the menus column. The test for a value comes first, because an
        // empty optional may not be dereferenced.
        for (const auto* o : {&m.mnuFin0, &m.mnuEBank, &m.mnuOs0, &m.mnuCashFlow, &m.mnuMP_10, &m.mnuRobno_15,
                              &m.mnuProizv0, &m.mnuFin_5})
            menuText += !o->has_value() ? u'-' : (**o ? u'1' : u'0');
        QCOMPARE(menuText, menus);
    }

    void firstStartWritesDefaults()
    {
        vrk::app::opcije().OpcijaOmra = true;
        // The returned menus are not needed; what counts is the ini file the call leaves behind.
        vrk::app::ucitajModulskePrekidace();
        // The question also stores its own default, which is why Opsti/IzborFirmePriUlasku is in
        // the list below.
        QVERIFY(!vrk::app::izborFirmePriUlasku());
        // Section and key are joined by a slash and taken apart in the loop. The credit values are
        // 2 and 14 because the client option is on.
        const QList<std::pair<QString, QString>> expected{
            {"VRK/Fin", "0"},        {"VRK/Mat", "0"},        {"VRK/Rob", "1"},
            {"VRK/MP", "0"},         {"Opsti/Boja", "0"},     {"VRK/Supermarket", "0"},
            {"Finansijsko/KreditKontrola", "2"}, {"Finansijsko/KreditTolerancija", "14"},
            {"VRK/Pumpa", "0"},      {"VRK/Ambalaza", "0"},   {"VRK/Proizvodnja", "0"},
            {"VRK/Blagajna", "0"},   {"Opsti/IzborFirmePriUlasku", "0"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(IniVrednost(GET, key.section('/', 0, 0), key.section('/', 1)), value);
        // With Fin off its three keys are neither read nor written.
        for (const char* key : {"EBank", "OS", "CashF"})
            QCOMPARE(IniVrednost(GET, "VRK", key), QString());
        // The new value must show in the next call, so the answer may not be kept from the first
        // one.
        IniVrednost(WRITE, "Opsti", "IzborFirmePriUlasku", "1");
        QVERIFY(vrk::app::izborFirmePriUlasku());
    }
};

VRK_TEST_GUILESS_MAIN(TestLaunchers)
#include "tst_launchers.moc"
