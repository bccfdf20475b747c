// Outside components created by ProgID: amount in words for scripts, and
// the defaults that say a component is not installed.
#include "testsupport/TestMain.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/KasaPro.h"
#include "platform/components/Unitech.h"

#include <QtTest/QTest>

using namespace vrk::components;

namespace {

// Creates components by ProgID through ComponentRegistry and checks both sides of the arrangement:
// a usable component, and a default object that answers for one that is not installed. create()
// hands out the default too, createInstalled() gives only a component whose installed() is true,
// and createAs() also requires the class asked for. The class here plays an installed cash
// register, which a test registers in place of the default and then takes out again. The registry
// is shared by all the tests in the program.
class InstalledKasa : public KasaPro
{
public:
    bool installed() const override { return true; }
    bool Otvori(const QString&, const QString&) override { return true; }
};

} // namespace

class TstComponents : public QObject
{
    Q_OBJECT

private slots:
    void slovaLateBound_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("words");
        // The whole part is written as one word and the decimals as hundredths: 1234.56 gives the
        // words for 1234 and then 56/100.
        QTest::newRow("text") << "VRKKonvert.Slova" << QVariant(QStringLiteral("1234.56"))
                              << "hiljadudvestatridesetčetiri i 56/100";
        // ProgIDs are found whatever their case. A whole amount still gets its 00/100.
        QTest::newRow("other case, number") << "vrkkonvert.SLOVA" << QVariant(21.0) << "dvadesetjedan i 00/100";
        QTest::newRow("integer") << "VRKKonvert.Slova" << QVariant(101) << "stojedan i 00/100";
    }
    void slovaLateBound()
    {
        QFETCH(QString, progId);
        QFETCH(QVariant, amount);
        QFETCH(QString, words);
        // As a report script uses it: create, set ImeValute, call Slovima by name.
        auto sl = ComponentRegistry::createInstalled(progId);
        QVERIFY(sl);
        // setProperty() returns true only for a property the class declares. For an unknown name
        // Qt would add a dynamic property and return false, so this also proves that scripts can
        // set ImeValute.
        QVERIFY(sl->setProperty("ImeValute", QString()));
        QString result;
        // Called by name, the method must be invokable and take a QVariant. That one signature
        // accepts the text, the double and the integer of the data rows.
        QVERIFY(QMetaObject::invokeMethod(sl.get(), "Slovima", Q_RETURN_ARG(QString, result), Q_ARG(QVariant, amount)));
        QCOMPARE(result, words);
    }

    void notInstalledDefaults_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QString>("message");
        QTest::newRow("fiscal printer") << "VRKPosKasa.KasaPro" << "Nije pravilno uspostavljena veza sa Fiskalnim printerom";
        QTest::newRow("back office") << "GaxKasa.BackOffice" << "Komponenta za vezu sa POS kasom nije instalirana na sistemu";
        QTest::newRow("data transfer") << "VrkPrenos.PrenosPodataka" << "Komponenta za prenos podataka nije instalirana na ovaj kompjuter";
        // The space at the end belongs to the expected message, and the comparison is exact.
        QTest::newRow("fuel pump") << "VrkPumpa.Pumpa" << "Komponenta za Evidenciju i knjiženje benzinske pumpe nije instalirana na ovaj kompjuter ";
        QTest::newRow("phone book") << "imenik.telimenik" << "Imenik nije instaliran ili ga je trenutno nemoguće otvoriti";
        QTest::newRow("compaction") << "CompMDB.Compact" << "Program za kompresiju baze podataka nije ispravno instaliran";
        QTest::newRow("terminal") << "UnitecDll.Unitech" << "Terminal nije pravilno prikljucen";
        QTest::newRow("soap envelope") << "pocketSOAP.Envelope.11" << "";
        QTest::newRow("soap transport") << "pocketSOAP.HTTPTransport" << "";
    }
    void notInstalledDefaults()
    {
        QFETCH(QString, progId);
        QFETCH(QString, message);
        auto c = ComponentRegistry::create(progId);
        // A missing component still yields an object, so a caller can ask it for the message to
        // show instead of testing for null.
        QVERIFY(c);
        QVERIFY(!c->installed());
        QCOMPARE(c->nijeInstalirano(), message);
        // The same ProgID gives null here, which is how a caller who needs the real component
        // finds out.
        QVERIFY(!ComponentRegistry::createInstalled(progId));
    }

    void defaultsAnswerFailure()
    {
        auto kasa = ComponentRegistry::createAs<KasaPro>(QStringLiteral("VRKPosKasa.KasaPro"));
        QVERIFY(kasa);
        QVERIFY(!kasa->Otvori(QStringLiteral("Ana Anić"), QStringLiteral("Provider=SQLITE;Data Source=x.db")));
        auto bo = ComponentRegistry::createAs<BackOffice>(QStringLiteral("GaxKasa.BackOffice"));
        QVERIFY(bo && !bo->Etikete(QStringLiteral("8600000000001")));
        auto terminal = ComponentRegistry::createAs<Unitech>(QStringLiteral("UnitecDll.Unitech"));
        QVERIFY(terminal);
        // Sending without a terminal must simply return, and the status afterwards has to stay
        // false.
        terminal->Posalji(true);
        QVERIFY(!terminal->Status());
        // A ProgID nobody registered has no default either, so the result is null.
        QVERIFY(!ComponentRegistry::create(QStringLiteral("Nepostojeca.Komponenta")));
        // The ProgID is known but its object is a KasaPro, so asking for a Unitech gives null
        // rather than an object of the wrong class.
        QVERIFY(!ComponentRegistry::createAs<Unitech>(QStringLiteral("VRKPosKasa.KasaPro")));
    }

    void installedComponentReplacesDefault()
    {
        // Registered in another case than KasaPro::ProgId, this still has to replace the default
        // entry and not stand beside it.
        ComponentRegistry::registerFactory(QStringLiteral("vrkposkasa.KASAPRO"),
                                           [] { return std::make_unique<InstalledKasa>(); });
        auto kasa = ComponentRegistry::createAs<KasaPro>(KasaPro::ProgId);
        QVERIFY(kasa && kasa->installed());
        QVERIFY(kasa->Otvori(QString(), QString()));
        QVERIFY(ComponentRegistry::createInstalled(QStringLiteral("VRKPosKasa.KasaPro")));
        // Puts the default back, because a test run afterwards in the same process would otherwise
        // find the cash register installed. The next check confirms it.
        ComponentRegistry::registerFactory(KasaPro::ProgId, [] { return std::make_unique<KasaPro>(); });
        QVERIFY(!ComponentRegistry::createInstalled(KasaPro::ProgId));
    }
};

VRK_TEST_GUILESS_MAIN(TstComponents)
#include "tst_components.moc"
