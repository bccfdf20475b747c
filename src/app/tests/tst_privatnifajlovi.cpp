// What the program writes is private by one rule, the file-creation mask
// each program sets at its start: the writers of every kind (exports, a
// report's PDF, logs, packages, the bulk copy, backups) run under a umask
// of 022 and none of what they make is open to others, while the shared
// data folder's group keeps its access.
#include "testsupport/TestMain.h"
#include "app/administration/frmBackup.h"
#include "core/session/AppState.h"
#include "core/settings/IzvozniFolder.h"
#include "core/tests/SystemFixture.h"
#include "core/util/ModZipUnzip.h"
#include "db/BulkCopy.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/basItemExist.h"
#include "exchange/transfer/PrenosFaktura.h"
#include "master/items/ArtikliPrenos.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/PrivateFiles.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/export/OdsIzvoz.h"
#include "ui/export/XlsxIzvoz.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtTest/QTest>
#include <sys/stat.h>

using namespace vrk;

namespace {

// The process's mask for one test, put back afterwards.
struct UmaskPrivatni
{
    mode_t staro;
    explicit UmaskPrivatni(mode_t m) : staro(::umask(m)) {}
    ~UmaskPrivatni() { ::umask(staro); }
};

mode_t modFajla(const QString& put)
{
    struct stat st {};
    return ::stat(QFile::encodeName(put).constData(), &st) == 0 ? st.st_mode : 0;
}

// Every file and folder below the folder, the folder itself included.
QStringList sviFajlovi(const QString& folder)
{
    QStringList r{QDir::cleanPath(folder)};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    return r;
}

bool napraviPdfNaloga(const QString& put)
{
    reports::ReportError greska;
    auto r = reports::DefinitionLoader::loadFromText(
        "<reports version=\"1\"><report name=\"Nalog\"><section kind=\"reportHeader\" height=\"600\">"
        "<field name=\"d\" value=\"=&quot;7330 250,00&quot;\" width=\"2000\" height=\"300\"/>"
        "</section></report></reports>",
        QStringLiteral("Nalog"), QString(), &greska);
    if (!r)
        return false;
    reports::Document doc;
    return r->render(doc) == reports::RenderStatus::Done && reports::writePdf(doc, put, nullptr);
}

} // namespace

class TstPrivatniFajlovi : public QObject
{
    Q_OBJECT
    test::SystemFixture f;
    std::unique_ptr<test::ScriptedMessageService> msg;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!f.setUp(dialect, true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        msg = std::make_unique<test::ScriptedMessageService>();
        auto& run = db::runState();
        run.conBaza = &f.work01->connection();
        run.KonekcijaBaze = f.work01->spec();
        run.TipBaze = dialect;
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        basItemExist::postaviIzvorDiskova([] { return QList<basItemExist::Disk>{{QStringLiteral("/"), 3}}; });
    }
    void cleanup()
    {
        basItemExist::postaviIzvorDiskova(nullptr);
        db::runState().conBaza = nullptr;
        msg.reset();
    }

    // The writers of each kind, with the mask the programs set first.
    void writersUnderTheRule()
    {
        QFETCH_GLOBAL(int, dialect);
        UmaskPrivatni u(022);
        shell::setPrivateFileCreationMask();
        const QStringList pocetni = sviFajlovi(f.dir->path());
        const QSet<QString> pre(pocetni.cbegin(), pocetni.cend());

        // The exchange folder and what goes into it: the item master with
        // its purchase prices, the transfer's log, the spreadsheets, a
        // journal order's PDF and a zip package.
        const QString izv = app::IzvozniFolder();
        QVERIFY(!izv.isEmpty());
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT '0001' AS Sifra, 12.5 AS NabavnaCena"), f.work01->connection()));
        QString why;
        QVERIFY2(master::prenos::snimiSifarnik(rs, master::prenos::fajlSifarnika(izv), &why), qPrintable(why));
        QVERIFY2(exchange::ZapisiLog(exchange::putanjaLoga(), QStringLiteral("red"), &why), qPrintable(why));
        izvoz::XlsxList x;
        x.kolone.push_back({QStringLiteral("Iznos")});
        x.redovi.push_back({QVariant(250.0)});
        QVERIFY2(izvoz::zapisiXlsx(x, QDir(izv).filePath(QStringLiteral("Tabela.xlsx")), &why), qPrintable(why));
        izvoz::OdsList o;
        o.kolone.push_back({QStringLiteral("Iznos")});
        o.redovi.push_back({QVariant(250.0)});
        QVERIFY2(izvoz::zapisiOds(o, QDir(izv).filePath(QStringLiteral("Tabela.ods")), &why), qPrintable(why));
        QVERIFY(napraviPdfNaloga(QDir(izv).filePath(QStringLiteral("Nalog.PDF"))));
        QVERIFY(ModZipUnzip::Spakuj(QDir(izv).filePath(QStringLiteral("paket.zip")),
                                    master::prenos::fajlSifarnika(izv)));
        // The error log, in its own folder.
        MojModul::PrijaviGresku(QStringLiteral("Test"), 1, QStringLiteral("opis"), true, false);
        QVERIFY(QFileInfo::exists(db::errorLogPath()));
        // The backup and its archive.
        if (dialect == 1) {
            frmBackup b;
            b.Ucitaj();
            QVERIFY(b.Arhiviraj());
        } else {
            // The bulk copy of a table goes through the server.
            QVERIFY(f.work01->connection().execute(QStringLiteral("CREATE TABLE Prenos (Id INTEGER)")));
            QVERIFY(ModSQLBuild::IzveziTabeluBcp(QStringLiteral("Prenos")));
            QVERIFY(QFileInfo::exists(db::bulkCopyFile(QStringLiteral("Prenos"))));
        }

        QStringList otvoreni, novi;
        for (const QString& p : sviFajlovi(f.dir->path())) {
            if (pre.contains(p))
                continue;
            novi << p;
            if (modFajla(p) & S_IRWXO)
                otvoreni << QStringLiteral("%1 %2").arg(p).arg(modFajla(p) & 07777, 0, 8);
        }
        QVERIFY2(otvoreni.isEmpty(), qPrintable(otvoreni.join(u'\n')));
        // The walk saw what it was meant to.
        for (const char* ime : {"Artikli.xml", "prenos.log", "Tabela.xlsx", "Tabela.ods", "Nalog.PDF", "paket.zip"})
            QVERIFY2(novi.contains(QDir(izv).filePath(QString::fromLatin1(ime))), ime);
        QVERIFY(novi.contains(izv));
    }

    // In the shared data folder of several users (its group inherited by
    // new files) the rule leaves the group its access: the error log of
    // network mode and a file written there stay readable and writable by
    // the program's users, and by nobody else.
    void sharedFolderKeepsItsGroup()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            return;  // the folder is the same on both databases
        UmaskPrivatni u(022);
        shell::setPrivateFileCreationMask();
        const QString zajednicki = f.dir->filePath(QStringLiteral("zajednicki"));
        QVERIFY(QDir().mkpath(zajednicki));
        QVERIFY(::chmod(QFile::encodeName(zajednicki).constData(), 02770) == 0);
        auto& run = db::runState();
        run.Mreza = true;
        run.PutBaze = zajednicki;
        MojModul::PrijaviGresku(QStringLiteral("Test"), 1, QStringLiteral("opis"), true, false);
        run.Mreza = false;
        QSaveFile s(QDir(zajednicki).filePath(QStringLiteral("vrk.ini")));
        QVERIFY(s.open(QIODevice::WriteOnly) && s.write("[Opsti]\n") > 0 && s.commit());
        QVERIFY(QDir().mkpath(QDir(zajednicki).filePath(QStringLiteral("izvestaji"))));
        for (const char* ime : {"GreskeNet.log", "vrk.ini", "izvestaji"}) {
            const mode_t m = modFajla(QDir(zajednicki).filePath(QString::fromLatin1(ime)));
            QVERIFY2((m & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP), ime);
            QVERIFY2((m & S_IRWXO) == 0, ime);
        }
    }
};

VRK_TEST_MAIN(TstPrivatniFajlovi)
#include "tst_privatnifajlovi.moc"
