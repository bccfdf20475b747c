// Every shipped invoice layout printed over a new demo's books through the
// invoice print, as "Štampa" and the menu's print variants print them, with
// the pre-print dialog answered "Štampa": no error box, and the paper holds
// the document's total.  The goods invoice prints in each goods layout,
// fiscalised and not, the credit note from it, and the service invoice in
// each layout a firm may pick for it.
#include "testsupport/TestMain.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "app/DomainServices.h"
#include "app/administration/DemoDokumenti.h"
#include "core/registry/Forme.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/Sesija.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;

// Each database dialect gets its own demo firm in a temporary folder, and a session is opened on
// that firm's books before anything prints. The test then calls odstampaj for one layout after
// another; it stores the layout name, loads the document's rows, runs the print and reads the text
// back from a PDF of the print window's document. That text is compared with a total taken from
// the books by SQL. The scripted message service is shared: the session reports into it and
// odstampaj reads it after the print. cleanup must close the session before the databases and the
// folder go.
class TstStampaDemo : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    test::ScriptedMessageService poruke;

    // Runs before and after each case whatever its dialect, because the databases have fixed names
    // and an interrupted run would leave them for the next one. Without a configured server, or
    // when it can't be reached, it returns quietly.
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
        // The system database's name carries its own double quotes, since PostgreSQL folds
        // unquoted names to lower case. The other name follows the current year, so in 2030 it is
        // vrk_01_2030. FORCE ends sessions still connected, which would otherwise block the drop.
        for (const QString& db : {QStringLiteral("\"VRKSys\""), QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }
    // The pre-print dialog answered "Štampa" with nothing changed.
    static void registrujDijalog()
    {
        app::registrujFormu(QStringLiteral("frmFakturaDet"), [](const QVariantList& a, bool) {
            auto* f = new QObject;
            f->setProperty("OK", true);
            for (const char* p : {"bKnjiziRobno", "bKnjiziFin", "bFiskalizacija", "bKopija", "bEngleski", "bIzlazPromoMat"})
                f->setProperty(p, false);
            f->setProperty("bInstrukcija", true);
            f->setProperty("Naslov", a.value(2).toString());
            f->setProperty("ZiroRacuni", QString());
            app::Ishod i;
            i.forma = f;
            return i;
        });
    }
    static ado::Connection& c() { return *db::runState().conBaza; }
    // The comma replaces the decimal point to match the printed text: an amount rendered as 250.00
    // is looked for as 250,00.
    static QString ukupno(const QString& sql, qint32 broj)
    {
        return MojModul::NzIznos(c().scalar(sql, {broj})).toString(2).replace(u'.', u',');
    }

    // Prints document `broj` of `tabela` in layout `izvestaj` (empty: the
    // variant's own) through `stampa`; the paper's text, or why not.
    QString odstampaj(const QString& tabela, qint32 broj, bool usluge, bool fiskalizacija, const QString& izvestaj,
                      const std::function<void(invoicing::Faktura&)>& stampa, QString* greska)
    {
        // The setting outlasts the call, so an empty name leaves the previous layout stored. The
        // credit note of the second, fiscalised pass therefore runs with "Faktura VRK Izvoz" still
        // written there.
        if (!izvestaj.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), izvestaj);
        test::TestForma uloge;
        ado::Recordset rs0, rs1;
        if (!rs0.open(QStringLiteral("SELECT * FROM %10 WHERE Broj = ?").arg(tabela), c(), ado::CursorType::Static,
                      ado::LockType::Optimistic, {broj})
            || !rs1.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(tabela), c(),
                         ado::CursorType::Static, ado::LockType::Optimistic, {broj})) {
            *greska = c().lastErrorText();
            return {};
        }
        // Declared after the form, the recordsets and their rows, so it is destroyed before the
        // objects whose addresses Ini receives.
        invoicing::Faktura faktura;
        faktura.Ini(&uloge, &c(), &rs0, &rs1, tabela);
        faktura.setRacunUsluge(usluge);
        faktura.setFiskalizacija(fiskalizacija);
        faktura.setRacunBr(broj);
        // Texts left from an earlier print would be taken for this one's failure.
        poruke.clear();
        stampa(faktura);
        QString tekst;
        // A message of any kind counts as a failure and is reported ahead of a missing window, as
        // it is more likely to tell the reason.
        if (!poruke.texts().isEmpty())
            *greska = poruke.texts().join(u'|');
        else if (!faktura.prozorStampe() || !faktura.prozorStampe()->document())
            *greska = QStringLiteral("nema prozora štampe");
        else {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
            if (!reports::writePdf(*faktura.prozorStampe()->document(), pdf, greska))
                return {};
            tekst = test::tekstPdf(pdf);
        }
        // Only now may the window go, because the document written to the PDF is reached through
        // it. Deleting a null pointer does nothing, so the branch without a window can pass here
        // too.
        delete faktura.prozorStampe();
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, tabela);
        return tekst;
    }

private slots:
    // Rows added here are global data: init, the test and cleanup run once for each of them, and
    // init fetches the dialect with QFETCH_GLOBAL. Dialect 3 is PostgreSQL.
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString server = dialect == 3 ? test::postgresServerSpec() : QString();
        if (dialect == 3 && server.isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        ukloniServerskeBaze();
        m_home = std::make_unique<QTemporaryDir>();
        // The variables must be set before the administration object is made, so that the data
        // folder given to it below, data/vrk, lies under the same XDG data home.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home->filePath(QStringLiteral("state")).toLocal8Bit());
        // These are process-wide objects, so values from the previous dialect's run would
        // otherwise carry over.
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::opcije() = app::Opcije{};
        app::resetIniTableCache();
        const QString godina = QString::number(QDate::currentDate().year());
        app::SystemAdministration admin(m_home->filePath(QStringLiteral("data/vrk")), server, [](const QString&) {});
        QString zasto;
        QVERIFY2(admin.demo(godina, QStringLiteral("Demo-lozinka-1")), qPrintable(admin.error()));
        QVERIFY2(app::demoKnjige(admin.systemConnectionText(), godina, &zasto), qPrintable(zasto));
        // The demo's year, opened as the program opens it, by the connection
        // its books were made on.
        const QString knjige = db::runState().KonekcijaBaze;
        QVERIFY(!knjige.isEmpty());
        // The connection text was copied first because this reset wipes it along with the rest of
        // the run state.
        db::runState() = db::RunState{};
        db::runState().SisKonekcija = admin.systemConnectionText();
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
        app::PodaciSesije p;
        p.konekcija = knjige;
        p.sistem = admin.systemConnectionText();
        p.firma = QStringLiteral("01");
        p.godina = godina;
        p.korisnik = QStringLiteral("demo");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        // The session gets a pointer to the fixture's member, which outlives it; this is how
        // odstampaj sees messages raised during a print.
        p.poruke = &poruke;
        QVERIFY2(app::otvoriSesiju(p, &zasto), qPrintable(zasto));
        registrujDijalog();
    }
    void cleanup()
    {
        // The session goes first, while its database still exists; the temporary folder is removed
        // last.
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        ukloniServerskeBaze();
        m_home.reset();
    }

    // Failures are gathered rather than asserted one by one, so a single run names every layout
    // that fails. Two passes of one credit note and seven goods layouts, then five service prints,
    // make 21 prints per dialect.
    void everyInvoiceLayoutPrints()
    {
        QStringList greske;
        const qint32 faktura =
            c().scalar(QStringLiteral("SELECT MIN(Broj) FROM Racun0 WHERE Promena = 225")).toInt();
        // MIN over no rows gives NULL, which converts to 0, so this also stops the test when the
        // demo holds no such invoice.
        QVERIFY(faktura > 0);
        const QString svega = ukupno(QStringLiteral("SELECT SUM(IznosSaPdv) FROM RacuniSviVP WHERE Broj = ?"), faktura);
        // An error takes precedence over the amount check. An empty text without an error is still
        // caught, as it can't contain the amount.
        const auto proveri = [&](const QString& gde, const QString& tekst, const QString& greska, const QString& iznos) {
            if (!greska.isEmpty())
                greske << gde + QStringLiteral(": ") + greska;
            else if (!tekst.contains(iznos))
                greske << gde + QStringLiteral(": nema iznosa ") + iznos;
        };
        const auto stampa = [](invoicing::Faktura& f) { f.Stampa(); };
        for (bool fiskalizacija : {false, true}) {
            // The credit note first: from a book that has printed nothing yet.
            {
                QString greska;
                const QString tekst = odstampaj(QStringLiteral("Racun"), faktura, false, fiskalizacija, QString(),
                                                [](invoicing::Faktura& f) { f.KnjiznoOdobrenje(); }, &greska);
                proveri(QStringLiteral("KnjiznoOdobrenje") + (fiskalizacija ? QStringLiteral(" (fiskalna)") : QString()),
                        tekst, greska, svega);
            }
            for (const char* ime : {"Faktura", "Faktura VRK", "Faktura_Inv", "Faktura Izvoz", "Faktura_Inv Izvoz",
                                    "Faktura VRK_Inv", "Faktura VRK Izvoz"}) {
                QString greska;
                const QString tekst = odstampaj(QStringLiteral("Racun"), faktura, false, fiskalizacija,
                                                QString::fromLatin1(ime), stampa, &greska);
                proveri(QString::fromLatin1(ime) + (fiskalizacija ? QStringLiteral(" (fiskalna)") : QString()), tekst,
                        greska, svega);
            }
        }

        const qint32 usluga = c().scalar(QStringLiteral("SELECT MIN(Broj) FROM RacunU0")).toInt();
        QVERIFY(usluga > 0);
        // The last two names also appear in the goods list; here they are printed from the service
        // tables with the service flag on.
        for (const char* ime : {"Faktura Usl", "Faktura Usl_Inv", "Faktura Usl Izvoz", "Faktura", "Faktura VRK"}) {
            QString greska;
            const QString tekst = odstampaj(QStringLiteral("RacunU"), usluga, true, false, QString::fromLatin1(ime),
                                            stampa, &greska);
            const QString svegaUsluge =
                ukupno(QStringLiteral("SELECT SUM(IznosSaPDV) FROM RacuniSviUsluge2 WHERE Broj = ?"), usluga);
            proveri(QString::fromLatin1(ime) + QStringLiteral(" (usluge)"), tekst, greska, svegaUsluge);
        }
        // Written before the final check, because a failing QVERIFY2 returns from the function at
        // once and would skip it.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"),
                              QStringLiteral("Faktura"));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
    }
};

VRK_TEST_MAIN(TstStampaDemo)
#include "tst_stampademo.moc"
