// Every named report of every shipped definition file, run on the books of
// a new demo: each renders without a script error and with its page count
// written in, and goes to PDF and RTF.  A report whose rows its caller hands
// in gets the rows of the table that caller prints (the VAT books, the VAT
// return, labels) or the rows the ledger gives its window (the journal
// order, the trial balance); the others run their own selection.
#include "testsupport/TestMain.h"
#include "app/administration/DemoDokumenti.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/PoglediUsluga.h"
#include "db/RunState.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

// For each dialect row init() builds a new demo and leaves m_knjige open on that year's books. The
// one test then loads each report by file and name, gives it that connection and, where needed, a
// selection or a recordset, and renders and writes it. cleanup() undoes the setup, so a row finds
// nothing from the row before.
class TstSviIzvestaji : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    // Reports and the run state get this as a raw pointer, so it has to stay open for as long as
    // any of them is in use. It is replaced for each row.
    std::unique_ptr<ado::Connection> m_knjige;

    static QString definicije() { return QStringLiteral(VRK_REPORT_DEFINITIONS); }

    // The rows a form hands the reports it prints from its own table.
    static QString redoviPozivaoca(const QString& izvestaj)
    {
        // The key is the exact report name without its file, so "Ira" does not cover "Ira06", and
        // the same name in two definition files would get the same table.
        static const QHash<QString, QString> tabele{
            {QStringLiteral("Ira"), QStringLiteral("ira")},       {QStringLiteral("Ira06"), QStringLiteral("ira")},
            {QStringLiteral("Ira25"), QStringLiteral("ira")},     {QStringLiteral("Ura"), QStringLiteral("ura")},
            {QStringLiteral("Ura06"), QStringLiteral("ura")},     {QStringLiteral("UraMarkice"), QStringLiteral("ura")},
            {QStringLiteral("PRPDV2"), QStringLiteral("pdvobr")}, {QStringLiteral("PRPDV2_06"), QStringLiteral("pdvobr")},
            {QStringLiteral("PRPDV2_25"), QStringLiteral("pdvobr")}, {QStringLiteral("PRPDV2_13_17"), QStringLiteral("pdvobr")},
            {QStringLiteral("PRPDV2_18"), QStringLiteral("pdvobr")}};
        // An unknown name gives an empty string here and goes on to the label checks, which look
        // at parts of the name.
        const QString t = tabele.value(izvestaj);
        if (!t.isEmpty())
            return QStringLiteral("SELECT * FROM ") + t;
        // The labels of a costing: its lines with their items; the other
        // labels: the items chosen in the label list.
        if (izvestaj.startsWith(QLatin1String("Barkod")) || izvestaj.startsWith(QLatin1String("Etikete Deklaracije sa")))
            return QStringLiteral("SELECT '' AS Dokument, Artikal, NazivArtikla, Barkod, Sastav, Opis, Proizvodjac, "
                                  "Zemlja, MPCena AS Cena, MPCena AS CenaJmA FROM Artikli ORDER BY Sifra");
        // The test above comes first: a name starting with "Etikete Deklaracije sa" gets the item
        // list even if it also contains "Kalkulacija". The same k.Cena goes out under four names,
        // so a label finds its price under whichever of them it reads.
        if (izvestaj.startsWith(QLatin1String("Etikete")) && izvestaj.contains(QLatin1String("Kalkulacija")))
            return QStringLiteral("SELECT k0.Dokument, a.Artikal, a.NazivArtikla, a.Barkod, a.Sastav, a.Opis, "
                                  "a.Proizvodjac, a.Zemlja, k.Cena, k.Cena AS aCena, k.Cena AS CenaJmA, "
                                  "k.Cena AS CenaSaPopustomA FROM Kalk k JOIN Kalk0 k0 ON k0.Broj = k.Broj "
                                  "JOIN Artikli a ON a.Sifra = k.Sifra ORDER BY k.RedBroj");
        // Empty means that the caller leaves the report's own record source as it is.
        return QString();
    }

    // The rows the journal-order print and the trial balance get from the
    // ledger, as their windows ask for them: the demo's first order, and
    // the trial balance at full analytics; nullptr for any other report.
    std::unique_ptr<ado::Recordset> redoviKnjige(const QString& fajl, const QString& izvestaj)
    {
        if (fajl != QLatin1String("Finansijsko.xml"))
            return nullptr;
        if (izvestaj == QLatin1String("Nalog")) {
            auto rs = std::make_unique<ado::Recordset>();
            // With no orders in PrometBr, MIN yields NULL and the number becomes an empty text;
            // the test then reports a missing or empty recordset instead of stopping here.
            const QString nalog = m_knjige->scalar(QStringLiteral("SELECT MIN(Nalog) FROM PrometBr")).toString();
            if (!rs->open(ledger::KnjizenjeNaloga::UpitStampe(QStringLiteral("Promet")), *m_knjige,
                          ado::CursorType::Static, ado::LockType::ReadOnly, {nalog}))
                return nullptr;
            return rs;
        }
        if (izvestaj != QLatin1String("Zakljucni list") && izvestaj != QLatin1String("Bruto bilans"))
            return nullptr;
        // The ledger object opens the working database by its connection text.
        db::runState().conBaza = m_knjige.get();
        // Both the pointer and the text are set, and only for the length of this call. The run
        // state is emptied again below, so no report is rendered with it still pointing at the
        // books.
        db::runState().KonekcijaBaze = m_knjige->connectionString();
        std::unique_ptr<ledger::Finansijsko> fin = ledger::Finansijsko::napravi();
        QString klasa;
        std::unique_ptr<ado::Recordset> rs;
        // The second argument is what separates the two reports: true for "Bruto bilans", false
        // for "Zakljucni list". If any step fails, rs stays null. The caller gets a clone because
        // fin is destroyed on return.
        if (fin && fin->ZakljucniList(10, izvestaj == QLatin1String("Bruto bilans"), 0, klasa, {}, {}, true, false, 0,
                                      QString(), false, false, QString(), false, false)
            && fin->Recordset())
            rs = fin->Recordset()->clone();
        db::runState() = db::RunState{};
        return rs;
    }

    // Called before and after each row, SQLite rows included whenever a server is configured.
    // Without a server, or when it can't be reached, it quietly does nothing.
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
        // The quotes keep the capitals of VRKSys, which PostgreSQL would otherwise fold to lower
        // case. The second name follows the current year, as the demo made in init() does. FORCE
        // ends sessions still connected, which would otherwise make the drop fail.
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // From here on an empty server text means SQLite: it goes to the administration object as
        // it is and later picks the way the books are opened.
        const QString server = dialect == 3 ? test::postgresServerSpec() : QString();
        if (dialect == 3 && server.isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ukloniServerskeBaze();
        m_home = std::make_unique<QTemporaryDir>();
        // Set before the administration object exists, so paths resolved from these variables fall
        // inside this row's temporary folder. The folder passed to it below, data/vrk, lies under
        // the same data home.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home->filePath(QStringLiteral("state")).toLocal8Bit());
        // These are shared by the whole process and outlive a row; the previous row's connection,
        // settings or cached tables would otherwise carry over into the new demo.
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
        // The location of the books is read from the system database. The same Baza value serves
        // as the data source for SQLite and as the database name on the server.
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
        // What the invoice print makes before it prints a services invoice.
        QVERIFY(db::napraviOznakuUsluga2013(*m_knjige));
        QVERIFY(db::napraviPogledeUsluga(*m_knjige, db::OblikUsluga::Od2013, true));
        QVERIFY(db::popuniNasloveUsluga(*m_knjige));
        // Emptied a second time, after the demo is made, so that rendering starts without state
        // left by the setup and a report depends on the connection set on it.
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
    }
    void cleanup()
    {
        // The connection goes first: its database is about to be dropped, or its file removed with
        // the temporary folder. After an init() that ended early the pointers may be null, and
        // reset() accepts that.
        m_knjige.reset();
        ukloniServerskeBaze();
        m_home.reset();
    }

    void svakiIzvestajSvakeDefinicije()
    {
        QTemporaryDir izlaz;
        // Failures are collected rather than checked one by one, so a single run names every
        // faulty report.
        QStringList greske;
        int izvestaja = 0;
        QStringList izKnjige;
        const QStringList fajlovi = QDir(definicije()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY(!fajlovi.isEmpty());
        for (const QString& fajl : fajlovi) {
            // The report engine's own examples read sample tables of theirs.
            if (fajl.startsWith(QLatin1String("Primer")))
                continue;
            const QString putanja = QDir(definicije()).filePath(fajl);
            reports::ReportError e;
            const QStringList imena = reports::DefinitionLoader::reportNames(putanja, &e);
            // A file that yields no names is itself a failure, not an empty case to pass over.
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
                // Counts loaded reports, including those skipped below for having no rows of their
                // own. The number also names the output files.
                ++izvestaja;
                r->setConnection(m_knjige.get());
                if (const QString sql = redoviPozivaoca(ime); !sql.isEmpty())
                    r->setRecordSource(sql);
                const std::unique_ptr<ado::Recordset> redovi = redoviKnjige(fajl, ime);
                if (redovi) {
                    izKnjige << ime;
                    // A negative count is treated like zero. The report is still rendered after
                    // the message, so a second fault in it shows up in the same run.
                    if (redovi->recordCount() <= 0)
                        greske << gde + QStringLiteral("knjige nemaju redova za izveštaj");
                    // Only a pointer is handed over; redovi keeps the rows alive to the end of
                    // this pass, beyond the rendering and both writers.
                    r->setRecordset(redovi.get());
                }
                // A report printed from rows its caller selects at run time
                // (lists, orders, cards) is rendered by its caller's tests.
                if (!redovi && r->recordSource().trimmed().isEmpty())
                    continue;
                reports::Document doc;
                const reports::RenderStatus s = r->render(doc);
                if (s == reports::RenderStatus::Failed) {
                    greske << gde + QString::number(r->lastError().number) + u' ' + r->lastError().message();
                    continue;
                }
                // A mark still present in any item's text means the total was not put in its
                // place. One leftover is enough, and gives one message however many pages have it.
                bool oznaka = false;
                for (const reports::Page& p : doc.pages)
                    for (const reports::PageItem& i : p.items)
                        oznaka = oznaka || i.text.contains(reports::Document::pageCountMark());
                if (oznaka)
                    greske << gde + QStringLiteral("broj strana nije upisan");
                // A status that is neither Failed nor Done is no error, but such a document is not
                // written out.
                if (s != reports::RenderStatus::Done)
                    continue;
                QString zasto;
                // The twelfth report loaded goes to 12.pdf and 12.rtf. The number is unique across
                // all files and avoids report names with characters unfit for a file name.
                const QString osnova = izlaz.filePath(QString::number(izvestaja));
                if (!reports::writePdf(doc, osnova + QStringLiteral(".pdf"), &zasto))
                    greske << gde + QStringLiteral("PDF: ") + zasto;
                if (!reports::writeRtf(doc, osnova + QStringLiteral(".rtf"), &zasto))
                    greske << gde + QStringLiteral("RTF: ") + zasto;
            }
        }
        QVERIFY(izvestaja > 0);
        izKnjige.sort();
        // Guards against a silent skip: if the ledger gave no rows object for the trial balance,
        // the list would hold only "Bruto bilans" and "Nalog" and the comparison would fail. A
        // name met twice fails as well. The list is sorted first because the order of files and
        // names should not matter.
        QCOMPARE(izKnjige, (QStringList{"Bruto bilans", "Nalog", "Zakljucni list"}));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
    }
};

VRK_TEST_MAIN(TstSviIzvestaji)
#include "tst_sviizvestaji.moc"
