// Whole flows through the stand-in companions: the program starts them as
// it would start the real ones, and their logs and the rows they write show
// what arrived.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/launch/Kasa.h"
#include "core/settings/Opcije.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "companions/support/CompanionLog.h"
#include "companions/support/Fiskalizacija.h"
#include "companions/support/OznakaKase.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "db/RunState.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>

#include <signal.h>

using namespace MojModul;
using vrk::companions::readLog;
using vrk::db::runState;

namespace {

QString companion(const char* name)
{
    return QDir(QStringLiteral(VRK_COMPANION_DIR)).filePath(QString::fromLatin1(name));
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QStringList arguments(const QJsonObject& entry)
{
    QStringList out;
    for (const QJsonValue& v : entry.value(QStringLiteral("arguments")).toArray())
        out << v.toString();
    return out;
}

QString text(const QJsonObject& entry, const char* key)
{
    return entry.value(QString::fromLatin1(key)).toString();
}

QStringList komanda(const QJsonObject& entry)
{
    QStringList out;
    for (const QJsonValue& v : entry.value(QStringLiteral("komanda")).toArray())
        out << v.toString();
    return out;
}

} // namespace

class TestCompanionFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;

    void opsti(const char* key, const QString& value)
    {
        IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QString::fromLatin1(key), value);
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(home->filePath(QStringLiteral("data/vrk")));
        runState() = vrk::db::RunState{};
        runState().PutBaze = home->filePath(QStringLiteral("data/vrk"));
        vrk::app::appState() = vrk::app::AppState{};
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
    }
    void cleanup()
    {
        runState() = vrk::db::RunState{};
        messages.reset();
        home.reset();
    }

    // The fiscalisation companion starts in its folder with the document
    // command and writes the fiscal codes into the invoice head.
    void fiscalisation_data() { vrk::test::addDialectRows(); }
    void fiscalisation()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        QVERIFY(c.execute(QStringLiteral(
            "CREATE TABLE Racun0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20), Datum DATE, Ikof VARCHAR(32), "
            "Jikr VARCHAR(36), QrCode VARCHAR(255), DatumFiskal TIMESTAMP, TCRCODE VARCHAR(20), BUCODE VARCHAR(20), "
            "OPERATERCODE VARCHAR(20), INVNUM VARCHAR(60), BrojNoCash INTEGER)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum) VALUES (5, '123', ?), "
                                         "(6, '124', ?)"),
                          {QDate(2024, 3, 15), QDate(2024, 3, 16)}));
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        opsti("VrkFisk", companion("vrkfisk"));

        PosaljiDokument(QStringLiteral("123"), QStringLiteral("VP"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 1, 15000);
        const QJsonObject entry = readLog("vrkfisk").first();
        QCOMPARE(arguments(entry), QStringList({"/EMAILVP", "/123"}));
        QCOMPARE(canonical(text(entry, "folder")), canonical(QStringLiteral(VRK_COMPANION_DIR)));
        QCOMPARE(text(entry, "rezultat"), QStringLiteral("fiskalizovan"));

        const auto k = vrk::companions::napraviKodove("VP", "123", 5, QDate(2024, 3, 15));
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT Ikof, Jikr, QrCode, TCRCODE, BUCODE, OPERATERCODE, INVNUM, "
                                           "BrojNoCash, DatumFiskal FROM Racun0 ORDER BY Broj")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), k.Ikof);
        QCOMPARE(q.value(1).toString(), k.Jikr);
        QCOMPARE(q.value(2).toString(), k.QrCode);
        QCOMPARE(q.value(3).toString(), QStringLiteral("tc000vrk001"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("bu000vrk001"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("op000vrk001"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("bu000vrk001/5/2024/tc000vrk001"));
        QCOMPARE(q.value(7).toInt(), 5);
        QCOMPARE(q.value(8).toDateTime().date(), QDate(2024, 3, 15));
        QCOMPARE(k.Jikr.size(), 36);
        QCOMPARE(k.Ikof.size(), 32);
        // The other invoice is left alone.
        QVERIFY(q.next());
        QVERIFY(q.value(1).isNull());
        q.finish();

        // A document that is not there is reported in the log, nothing written.
        PosaljiDokument(QStringLiteral("999"), QStringLiteral("VP"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 2, 15000);
        QCOMPARE(text(readLog("vrkfisk").last(), "rezultat"), QStringLiteral("greska"));
        QVERIFY(messages->shown().isEmpty());

        // A till document is looked up among the till's documents only: the
        // invoice of the same number keeps its codes empty.
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Izlaz0 (Broj INTEGER PRIMARY KEY, Dokument VARCHAR(20), "
                                         "Datum DATE)")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum) VALUES (7, '1234', ?)"),
                          {QDate(2024, 3, 17)}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Datum) VALUES (1, '1234', ?), "
                                         "(2, '555', ?), (3, '555', ?)"),
                          {QDate(2024, 3, 17), QDate(2024, 3, 17), QDate(2024, 3, 17)}));
        PosaljiDokument(QStringLiteral("1234"), QStringLiteral("MP"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkfisk").size(), 3, 15000);
        QCOMPARE(arguments(readLog("vrkfisk").last()), QStringList({"/EMAILMP", "/1234"}));
        QCOMPARE(text(readLog("vrkfisk").last(), "rezultat"), QStringLiteral("greska"));
        QVERIFY(text(readLog("vrkfisk").last(), "greska").contains(QStringLiteral("MP 1234")));
        QVERIFY(c.scalar(QStringLiteral("SELECT Ikof FROM Racun0 WHERE Broj = 7")).isNull());
        // Unknown or doubled till numbers: nothing fiscalised, kind and number named.
        vrk::companions::FiskalniKodovi kodovi;
        QString greska;
        QVERIFY(!vrk::companions::fiskalizuj(c, QStringLiteral("MP"), QStringLiteral("777"), &kodovi, &greska));
        QCOMPARE(greska, QStringLiteral("nema dokumenta MP 777 u Izlaz0"));
        QVERIFY(!vrk::companions::fiskalizuj(c, QStringLiteral("MP"), QStringLiteral("555"), &kodovi, &greska));
        QCOMPARE(greska, QStringLiteral("više dokumenata MP 555 u Izlaz0"));
        QVERIFY(c.scalar(QStringLiteral("SELECT Ikof FROM Racun0 WHERE Broj = 7")).isNull());
        runState().conBaza = nullptr;
    }

    // Reports and inventory terminal: what they were given arrives whole.
    void reportsAndTerminal()
    {
        vrk::app::appState().SifraFirme = QStringLiteral("01");
        opsti("VrkPro.Net", companion("vrkizvestaji"));
        vrk::app::opcije().VrkPopisPCPutanja = companion("vrkpopispc");
        PosaljiPdvObrazac(QStringLiteral("2024"), QStringLiteral("05"));
        PokreniProgramZaPopis(55, 3);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkizvestaji").size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpopispc").size(), 1, 15000);
        const QJsonObject pdv = readLog("vrkizvestaji").first();
        QCOMPARE(arguments(pdv), QStringList({"/PRPDV", "01", "2024", "05"}));
        // No working database here: no file, and the log says for when.
        QCOMPARE(text(pdv, "rezultat"), QStringLiteral("greska"));
        QVERIFY2(text(pdv, "greska").contains(QStringLiteral("2024/05")), qPrintable(text(pdv, "greska")));
        const QJsonObject popis = readLog("vrkpopispc").first();
        QCOMPARE(arguments(popis), QStringList({"/dok", "/b55", "/p3"}));
        QCOMPARE(text(popis, "dokument"), QStringLiteral("55"));
        QCOMPARE(text(popis, "promena"), QStringLiteral("3"));
        QCOMPARE(canonical(text(popis, "folder")), canonical(QStringLiteral(VRK_COMPANION_DIR)));
    }

    // The till started with a command, then fed commands through its file
    // while it runs; the user's full name arrives as one value every time.
    void till()
    {
        const QString folder = home->filePath(QStringLiteral("VrkPos"));
        QDir().mkpath(folder);
        const QString link = QDir(folder).filePath(QStringLiteral("vrkpos"));
        QVERIFY(QFile::link(companion("vrkpos"), link));
        vrk::app::opcije().VrkPosPutanja = link;
        vrk::app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        const QString naslov = QStringLiteral("VrkPos - [Kasa]");

        QVERIFY(!basPrevInst::AktivirajProzorKase(naslov));
        PokreniKasu(QStringLiteral("/FIOKA"));
        QTRY_VERIFY_WITH_TIMEOUT(basPrevInst::AktivirajProzorKase(naslov), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 1, 15000);

        PosaljiKomanduKasi(KomandaIzlazKasi(7));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(vrk::app::komandniFajlKase()), 15000);
        PosaljiKomanduKasi(QStringLiteral("/ZREPORT"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(vrk::app::komandniFajlKase()), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 3, 15000);

        // A second start while it runs is refused by the till itself.
        PokreniKasu(QStringLiteral("/DEPOZIT"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 4, 15000);

        const auto log = readLog("vrkpos");
        QCOMPARE(arguments(log[0]), QStringList({"/O", "/Petar Petrović", "/FIOKA"}));
        QCOMPARE(text(log[0], "korisnik"), QStringLiteral("Petar Petrović"));
        QCOMPARE(komanda(log[0]), QStringList{"/FIOKA"});
        QCOMPARE(canonical(text(log[0], "folder")), canonical(folder));
        QCOMPARE(text(log[1], "izvor"), QStringLiteral("komanda_gax.txt"));
        QCOMPARE(text(log[1], "linija"), QStringLiteral("/O Petar Petrović /IZLAZ0 /7"));
        QCOMPARE(text(log[1], "korisnik"), QStringLiteral("Petar Petrović"));
        QCOMPARE(komanda(log[1]), QStringList({"/IZLAZ0", "/7"}));
        QCOMPARE(komanda(log[2]), QStringList{"/ZREPORT"});
        QCOMPARE(text(log[2], "korisnik"), QString());
        QCOMPARE(text(log[3], "rezultat"), QStringLiteral("vec pokrenut"));
        QCOMPARE(vrk::app::statusPanel(), nullptr);

        QLockFile brava(vrk::app::bravaKase());
        qint64 pid = 0;
        QString host, app;
        QVERIFY(brava.getLockInfo(&pid, &host, &app));
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!basPrevInst::AktivirajProzorKase(naslov), 15000);
    }

    // The till marks a posted, unmarked document it printed, in the database
    // the program published; every other case is only logged.
    void tillMarksItsReceipt_data() { vrk::test::addDialectRows(); }
    void tillMarksItsReceipt()
    {
        QFETCH(int, dialect);
        auto db = vrk::test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(db);
        auto& c = db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Izlaz0 (Broj INTEGER PRIMARY KEY, Knjizeno SMALLINT, "
                                         "TekstPre VARCHAR(255))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Knjizeno, TekstPre) VALUES (1234, 1, NULL), "
                                         "(1235, 0, NULL), (1236, 1, 'POSLATO NA KASU 1 09:00'), (1237, NULL, '')")));
        // The engine alone: each outcome, nothing written but the mark.
        QString oznaka, greska;
        using vrk::companions::IshodOznake;
        QCOMPARE(vrk::companions::oznaciPoslatoNaKasu(c, 1235, QDateTime::currentDateTime(), &oznaka, &greska),
                 IshodOznake::NijeProknjizen);
        QCOMPARE(vrk::companions::oznaciPoslatoNaKasu(c, 1237, QDateTime::currentDateTime(), &oznaka, &greska),
                 IshodOznake::NijeProknjizen);
        QCOMPARE(vrk::companions::oznaciPoslatoNaKasu(c, 1236, QDateTime::currentDateTime(), &oznaka, &greska),
                 IshodOznake::VecPoslat);
        QCOMPARE(vrk::companions::oznaciPoslatoNaKasu(c, 9999, QDateTime::currentDateTime(), &oznaka, &greska),
                 IshodOznake::NePostoji);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE TekstPre LIKE 'POSLATO%'")).toInt(), 1);

        // Through the till program started with the receipt command.
        runState().conBaza = &c;
        runState().KonekcijaBaze = db->spec();
        vrk::app::publishWorkingConnection();
        const QString folder = home->filePath(QStringLiteral("VrkPos"));
        QDir().mkpath(folder);
        const QString link = QDir(folder).filePath(QStringLiteral("vrkpos"));
        QVERIFY(QFile::link(companion("vrkpos"), link));
        vrk::app::opcije().VrkPosPutanja = link;
        vrk::app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        PrenesiIzlazNaKasu(1234);
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 1, 15000);
        QCOMPARE(text(readLog("vrkpos").last(), "rezultat"), QStringLiteral("poslato na kasu"));
        const QString tekst = c.scalar(QStringLiteral("SELECT TekstPre FROM Izlaz0 WHERE Broj = 1234")).toString();
        QVERIFY2(tekst.startsWith(QStringLiteral("POSLATO NA KASU 2 ")), qPrintable(tekst));
        QCOMPARE(text(readLog("vrkpos").last(), "TekstPre"), tekst);

        // While it runs, through its command file: a second time is refused.
        QTRY_VERIFY_WITH_TIMEOUT(basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")), 15000);
        PosaljiKomanduKasi(KomandaIzlazKasi(1234));
        QTRY_COMPARE_WITH_TIMEOUT(readLog("vrkpos").size(), 2, 15000);
        QCOMPARE(text(readLog("vrkpos").last(), "rezultat"), QStringLiteral("dokument je vec poslat"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT TekstPre FROM Izlaz0 WHERE Broj = 1234")).toString(), tekst);

        QLockFile brava(vrk::app::bravaKase());
        qint64 pid = 0;
        QString host, app;
        QVERIFY(brava.getLockInfo(&pid, &host, &app));
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")), 15000);
        runState().conBaza = nullptr;
    }
};

VRK_TEST_GUILESS_MAIN(TestCompanionFlows)
#include "tst_companionflows.moc"
