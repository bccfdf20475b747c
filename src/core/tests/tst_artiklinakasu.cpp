// Articles to the till: the till procedures of the database where it has
// them, the back-office component elsewhere, on both databases.
#include "testsupport/TestMain.h"
#include "core/launch/ArtikliNaKasu.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>

using vrk::db::runState;

namespace {

// One list for both routes: the test back office and the registered procedures append to the same
// log, so a single comparison shows which of them was called, with what values and in what order.
struct Calls
{
    QStringList log;
};
Calls g_calls;

// Reports itself as installed and only logs its calls. ConnString and Objekat are written out with
// the arguments because the calling code hands those two over as members, not as parameters.
class InstalledBackOffice : public vrk::components::BackOffice
{
public:
    bool installed() const override { return true; }
    bool zaPOSDokument(int protokol, const QString& vrsta) override
    {
        // The two-string form of arg fills %2 and %3 in one pass, so a percent sign inside vrsta
        // cannot be taken for the next place marker.
        g_calls.log << QStringLiteral("dokument %1 %2 %3").arg(protokol).arg(vrsta, ConnString);
        return true;
    }
    bool zaPOSKasu(const QDate& od, const QString& tekst, bool prvi, bool drugi) override
    {
        g_calls.log << QStringLiteral("kasa %1 %2 [%3] %4 %5")
                           .arg(Objekat, od.toString(Qt::ISODate), tekst)
                           .arg(prvi)
                           .arg(drugi);
        return true;
    }
};

// Registers a procedure that logs its name, a space and its parameter values joined by commas,
// then succeeds. One parameter 77 gives "name 77"; with no parameters the space stays at the end,
// which the expected texts must repeat.
void registerProcedure(const QString& name)
{
    // The name is captured by value, since the registry keeps the handler after this function has
    // returned.
    vrk::ado::ProcedureRegistry::add(name, [name](vrk::ado::ProcedureCall& call) {
        QStringList values;
        for (const auto& p : call.parameters)
            values << p.value.toString();
        g_calls.log << name + u' ' + values.join(u',');
        return true;
    });
}

} // namespace

// Each test runs once per dialect row. Which route the code under test takes depends on what a
// test puts in place beforehand: a component factory, registered procedures or the table
// ArtikliFP.
class TestArtikliNaKasu : public QObject
{
    Q_OBJECT

    std::unique_ptr<vrk::test::TestDatabase> db;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;

    // Gives false when no database could be made for the dialect, before the run state is touched.
    // Otherwise the run state borrows the connection of db, so db has to live as long as that
    // pointer is in use.
    bool open()
    {
        QFETCH_GLOBAL(int, dialect);
        db = vrk::test::TestDatabase::create(dialect);
        if (!db)
            return false;
        runState() = vrk::db::RunState{};
        runState().conBaza = &db->connection();
        runState().KonekcijaBaze = db->spec();
        return true;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        g_calls = Calls{};
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
    }
    // QtTest runs this after a failed test too. The registries are global, so a procedure or
    // factory left behind would change the route taken in the next test; names that a test never
    // registered are removed all the same.
    void cleanup()
    {
        for (const char* p : {"dbo.ArtikliFPPrepisKalkMP", "dbo.ArtikliFPPrepisPopis", "dbo.posAzurirajZaliheFP",
                              "dbo.posSlanjeArtikalaNaPos"})
            vrk::ado::ProcedureRegistry::remove(QString::fromLatin1(p));
        // Puts the plain BackOffice back, which the first half of documentThroughComponent needs
        // in order to get the "not installed" message.
        vrk::components::ComponentRegistry::registerFactory(
            vrk::components::BackOffice::ProgId, [] { return std::make_unique<vrk::components::BackOffice>(); });
        // The run state points into db, so it is cleared before db is destroyed.
        runState() = vrk::db::RunState{};
        messages.reset();
        db.reset();
    }

    void documentThroughComponent()
    {
        VRK_REQUIRE_DB(open());
        Module1::PrepisiArtikleNaFP(77, QStringLiteral("KalkMP"));
        QCOMPARE(messages->texts(), QStringList{"Komponenta za vezu sa POS kasom nije instalirana na sistemu"});
        QVERIFY(g_calls.log.isEmpty());

        vrk::components::ComponentRegistry::registerFactory(vrk::components::BackOffice::ProgId,
                                                            [] { return std::make_unique<InstalledBackOffice>(); });
        messages->clear();
        // Procedures without the table ArtikliFP still go to the component.
        registerProcedure(QStringLiteral("dbo.ArtikliFPPrepisKalkMP"));
        Module1::PrepisiArtikleNaFP(77, QStringLiteral("KalkMP"));
        // A single entry proves that the procedure registered just above was not called, and that
        // the component got the connection text of the current database.
        QCOMPARE(g_calls.log, QStringList{QStringLiteral("dokument 77 KalkMP ") + db->spec()});
        QVERIFY(messages->shown().isEmpty());
    }

    // The expected calls list the copying procedure first and the stock update second. The failed
    // flag chooses which closing message is checked.
    void documentThroughProcedures_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("failed");
        QTest::newRow("costing") << "KalkMP" << QStringList{"dbo.ArtikliFPPrepisKalkMP 77", "dbo.posAzurirajZaliheFP "}
                                 << false;
        QTest::newRow("count") << "popis" << QStringList{"dbo.ArtikliFPPrepisPopis 77", "dbo.posAzurirajZaliheFP "}
                               << false;
        // No copying call is logged for this kind, yet the stock update still runs; the message is
        // then the error one.
        QTest::newRow("wholesale levelling") << "Nivel" << QStringList{"dbo.posAzurirajZaliheFP "} << true;
    }
    void documentThroughProcedures()
    {
        QFETCH(QString, vrsta);
        QFETCH(QStringList, calls);
        QFETCH(bool, failed);
        VRK_REQUIRE_DB(open());
        // The table is what turns the route from the component to the procedures; without it the
        // same call goes to the component, as in the test above.
        QVERIFY(db->connection().execute(QStringLiteral("CREATE TABLE ArtikliFP (Sifra VARCHAR(20))")));
        for (const char* p : {"dbo.ArtikliFPPrepisKalkMP", "dbo.ArtikliFPPrepisPopis", "dbo.posAzurirajZaliheFP"})
            registerProcedure(QString::fromLatin1(p));
        Module1::PrepisiArtikleNaFP(77, vrsta);
        QCOMPARE(g_calls.log, calls);
        QCOMPARE(messages->shown().size(), 1);
        if (failed) {
            // Only the fixed beginning is compared, as the error text after it is left open.
            QVERIFY(messages->last().text.startsWith(QStringLiteral("Artikli nisu pravilno prepisani na FP, Greška: ")));
            QCOMPARE(messages->last().style, int(vrk::MsgExclamation));
        } else {
            QCOMPARE(messages->last().text, QStringLiteral("Artikli prepisani na FP"));
            QCOMPARE(messages->last().style, int(vrk::MsgInformation));
        }
    }

    // Answers are queued before each call and used up in order, so the number queued has to match
    // the number of questions that the route asks.
    void locationArticles()
    {
        VRK_REQUIRE_DB(open());
        vrk::components::ComponentRegistry::registerFactory(vrk::components::BackOffice::ProgId,
                                                            [] { return std::make_unique<InstalledBackOffice>(); });
        // No at the first question: nothing at all.
        messages->answer(vrk::MsgNo);
        Module1::PosaljiArtikleNaKasu(QStringLiteral("01"));
        QCOMPARE(messages->shown().size(), 1);
        // Without the procedure the second question decides.
        messages->answer(vrk::MsgYes);
        // Yes goes to the first question and No to the second, so the component is not reached and
        // the log stays empty.
        messages->answer(vrk::MsgNo);
        Module1::PosaljiArtikleNaKasu(QStringLiteral("01"));
        QVERIFY(g_calls.log.isEmpty());
        QCOMPARE(messages->last().text, QStringLiteral("Priprema artikala za slanje na fiskalni štampač"));
        messages->answer(vrk::MsgYes);
        messages->answer(vrk::MsgYes);
        Module1::PosaljiArtikleNaKasu(QStringLiteral("01"));
        // The start date is the first of January of the current year; in 2025 the entry reads
        // "kasa 01 2025-01-01 [] 0 1", with an empty text and the flags false and true.
        QCOMPARE(g_calls.log, QStringList{QStringLiteral("kasa 01 %1-01-01 [] 0 1")
                                              .arg(QDate::currentDate().year())});
        // With the procedure, the code goes to it unchanged, apostrophe and all.
        g_calls = Calls{};
        // One Yes is enough from here on: with the procedure present there is no second question,
        // as the single message text below confirms.
        registerProcedure(QStringLiteral("dbo.posSlanjeArtikalaNaPos"));
        messages->clear();
        messages->answer(vrk::MsgYes);
        Module1::PosaljiArtikleNaKasu(QStringLiteral("0'1"));
        QCOMPARE(g_calls.log, QStringList{"dbo.posSlanjeArtikalaNaPos 0'1"});
        QCOMPARE(messages->texts(), QStringList{"Slanje artikala na fiskalni štampač"});
    }
};

VRK_TEST_GUILESS_MAIN(TestArtikliNaKasu)
#include "tst_artiklinakasu.moc"
