// Every named report of every shipped definition file, run on the books of
// a new demo: each renders without a script error and with its page count
// written in, and goes to PDF and RTF.  A report that needs rows its caller
// hands in renders without them, as when a selection finds nothing.
#include "testsupport/TestMain.h"
#include "app/administration/DemoDokumenti.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace vrk;

class TstSviIzvestaji : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ado::Connection> m_knjige;

    static QString definicije() { return QStringLiteral(VRK_REPORT_DEFINITIONS); }

    static void ukloniServerskeBaze()
    {
        const QString server = test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = ado::ConnectionSpec::parse(server);
        spec.dialect = ado::Dialect::Postgres;
        ado::Connection admin;
        if (!admin.open(spec))
            return;
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString server = dialect == 3 ? test::postgresServerSpec() : QString();
        if (dialect == 3 && server.isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ukloniServerskeBaze();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home->filePath(QStringLiteral("state")).toLocal8Bit());
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::opcije() = app::Opcije{};
        app::resetIniTableCache();
        const QString godina = QString::number(QDate::currentDate().year());
        app::SystemAdministration admin(m_home->filePath(QStringLiteral("data/vrk")), server, [](const QString&) {});
        QString zasto;
        QVERIFY2(admin.demo(godina, QStringLiteral("Demo-lozinka-1")), qPrintable(admin.error()));
        QVERIFY2(app::demoKnjige(admin.systemConnectionText(), godina, &zasto), qPrintable(zasto));
        ado::Connection sistem;
        QVERIFY(sistem.open(admin.systemConnectionText()));
        const QString baza =
            sistem.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {godina}).toString();
        m_knjige = std::make_unique<ado::Connection>();
        if (server.isEmpty()) {
            QVERIFY(m_knjige->open(QStringLiteral("Provider=SQLITE;Data Source=") + baza));
        } else {
            auto s = ado::ConnectionSpec::parse(server);
            s.dialect = ado::Dialect::Postgres;
            s.database = baza;
            QVERIFY(m_knjige->open(s));
        }
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
    }
    void cleanup()
    {
        m_knjige.reset();
        ukloniServerskeBaze();
        m_home.reset();
    }

    void svakiIzvestajSvakeDefinicije()
    {
        QTemporaryDir izlaz;
        QStringList greske;
        int izvestaja = 0;
        const QStringList fajlovi = QDir(definicije()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY(!fajlovi.isEmpty());
        for (const QString& fajl : fajlovi) {
            const QString putanja = QDir(definicije()).filePath(fajl);
            reports::ReportError e;
            const QStringList imena = reports::DefinitionLoader::reportNames(putanja, &e);
            if (imena.isEmpty()) {
                greske << fajl + QStringLiteral(": ") + e.message();
                continue;
            }
            for (const QString& ime : imena) {
                const QString gde = fajl + QStringLiteral(" / ") + ime + QStringLiteral(": ");
                std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(putanja, ime, &e);
                if (!r) {
                    greske << gde + e.message();
                    continue;
                }
                ++izvestaja;
                r->setConnection(m_knjige.get());
                reports::Document doc;
                const reports::RenderStatus s = r->render(doc);
                if (s == reports::RenderStatus::Failed) {
                    greske << gde + QString::number(r->lastError().number) + u' ' + r->lastError().message();
                    continue;
                }
                bool oznaka = false;
                for (const reports::Page& p : doc.pages)
                    for (const reports::PageItem& i : p.items)
                        oznaka = oznaka || i.text.contains(reports::Document::pageCountMark());
                if (oznaka)
                    greske << gde + QStringLiteral("broj strana nije upisan");
                if (s != reports::RenderStatus::Done)
                    continue;
                QString zasto;
                const QString osnova = izlaz.filePath(QString::number(izvestaja));
                if (!reports::writePdf(doc, osnova + QStringLiteral(".pdf"), &zasto))
                    greske << gde + QStringLiteral("PDF: ") + zasto;
                if (!reports::writeRtf(doc, osnova + QStringLiteral(".rtf"), &zasto))
                    greske << gde + QStringLiteral("RTF: ") + zasto;
            }
        }
        QVERIFY(izvestaja > 0);
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
    }
};

VRK_TEST_MAIN(TstSviIzvestaji)
#include "tst_sviizvestaji.moc"
