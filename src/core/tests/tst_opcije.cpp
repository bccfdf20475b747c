// Number formats and program options: an empty settings file gets every key
// with its default, stored texts are read in either decimal mark, unreadable
// values fall back to their default without stopping the load; the default
// posting accounts of both charts.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "core/settings/UcitajOpcije.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/NumberingOptions.h"
#include "platform/settings/IniFile.h"
#include "SettingsFixture.h"

#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;

// Runs the real loaders of formats, options and accounts against a temporary settings file and
// checks both the values they leave in memory and the texts they write back. A typical test stores
// some keys, calls loadAll and compares the global options, accounts or run state with what is
// expected. Those globals outlive a single test, so init replaces the options and accounts and
// sets the year before every test and data row. Tests that depend on the firm's name, its default
// location or another year set these before loading.
class TstOpcije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> f;

    // Returns plain text. Tests that must tell a missing key from an empty one read
    // settings::IniFile instead, whose value() gives an optional.
    QString stored(const QString& section, const QString& key)
    {
        return MojModul::IniVrednost(QStringLiteral("GET"), section, key);
    }
    void store(const QString& section, const QString& key, const QString& value)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), section, key, value);
    }
    // Loads on top of the current globals without clearing them first. secondCurrency relies on
    // this when it loads twice and expects a value to survive.
    void loadAll()
    {
        Module1::UcitajFormate();
        Module1::UcitajOpcije();
    }

private slots:
    // QtTest calls this before each data row too, so every row starts from a new fixture. The
    // options have to be replaced because a load may leave a field alone: at a rate of 1 the
    // second currency keeps its value, and a code from an earlier row would otherwise show up in a
    // later one.
    void init()
    {
        f = std::make_unique<test::SettingsFixture>();
        app::opcije() = app::Opcije{};
        app::konta() = app::Konta{};
        app::appState().Godina = QStringLiteral("2025");
    }
    // Called after a failed row as well, so the fixture is released either way.
    void cleanup() { f.reset(); }

    // The last column is the raw text expected in the file, not the parsed value, so the spelling
    // counts. Two options that are off by default are written differently: Zakljucaj as False and
    // RabatIznos as 0.
    void emptySettingsGetDefaults_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("format") << "Format" << "PrCena" << "#,##0.00";
        QTest::newRow("quantity") << "Format" << "Kolicina" << "#,##0.00";
        QTest::newRow("date mask") << "Maska" << "FormatDatuma" << "dd.MM.yy";
        QTest::newRow("rate") << "Dvovalutno" << "Kurs" << "1";
        // EUR is written even though the rate is 1, while the option in memory stays empty, as
        // keysNotReadAreNotWritten checks.
        QTest::newRow("currency with the rate") << "Dvovalutno" << "DrugaValuta" << "EUR";
        QTest::newRow("vat") << "PDV" << "Stopa" << "21";
        QTest::newRow("vat 2") << "PDV" << "Stopa2" << "7";
        QTest::newRow("vat 3") << "PDV" << "Stopa3" << "15";
        QTest::newRow("lock") << "PDV" << "Zakljucaj" << "False";
        QTest::newRow("counter") << "MPKalk" << "BrojacObjekat" << "1";
        QTest::newRow("till firm") << "Pos" << "Firma" << "vrk";
        QTest::newRow("coastal") << "MorskoDobro" << "MDobroProcenat" << "20";
        QTest::newRow("coastal account") << "MorskoDobro" << "MDobroProvizijaKonto" << "43990";
        QTest::newRow("print order") << "Fin" << "StampaNalogaPosleKnjizenja" << "True";
        QTest::newRow("unused key") << "Fin" << "KontrolaDuplihRacunaKupci" << "False";
        QTest::newRow("lite") << "Opsti" << "Lite" << "1";
        QTest::newRow("previous debt") << "Opsti" << "PrethodniDug" << "False";
        QTest::newRow("discount as amount") << "Opsti" << "RabatIznos" << "0";
        QTest::newRow("F7") << "Opsti" << "TasterF7" << "FAKTURA";
        QTest::newRow("accounts") << "Konta" << "ZavTrosak" << "4810";
    }
    void emptySettingsGetDefaults()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, written);
        loadAll();
        // Reads the file itself instead of going through the routine behind stored(). A missing
        // key becomes empty text here, and since no row expects an empty text, it fails the
        // comparison.
        const QString value = settings::IniFile(f->sharedIni()).value(section, key).value_or(QString());
        QCOMPARE(value, written);
    }

    // With nothing stored, OmraWMS must stay absent from the file. dependentDefaults stores Omra,
    // Delmir and Pelva and then finds the same key written as 0.
    void keysNotReadAreNotWritten()
    {
        loadAll();
        settings::IniFile ini(f->sharedIni());
        QVERIFY(!ini.value(QStringLiteral("Opsti"), QStringLiteral("OmraWMS")));
        QCOMPARE(app::opcije().Kurs, 1.0);
        QCOMPARE(app::opcije().DrugaValuta, QString());
        QCOMPARE(app::opcije().Stopa, Money::fromInt(21));
        QVERIFY(app::opcije().Lite);
        QVERIFY(app::opcije().PdvAktivan);
    }

    void documentNumbersFollowTheOptions()
    {
        store(QStringLiteral("Opsti"), QStringLiteral("BrojacObjekatPrefix"), QStringLiteral("1"));
        // The default of this key is 1, so only a stored 0 shows that the setting was really read.
        store(QStringLiteral("MPKalk"), QStringLiteral("BrojacObjekat"), QStringLiteral("0"));
        store(QStringLiteral("Opsti"), QStringLiteral("Korvena"), QStringLiteral("1"));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        loadAll();
        // n is a snapshot. The change of location further down is therefore checked on a newly
        // fetched value, not on n.
        db::NumberingOptions n = db::currentNumberingOptions();
        QVERIFY(n.BrojacObjekatPrefix);
        QVERIFY(!n.BrojacObjekat);
        QVERIFY(n.OpcijaKorvena);
        QCOMPARE(n.PodrazumevaniObjekat, QStringLiteral("03"));
        // A later change of firm is seen without another load.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        QCOMPARE(db::currentNumberingOptions().PodrazumevaniObjekat, QStringLiteral("01"));
        // Puts back an empty source, so that later tests do not get their numbering options from
        // the one used here.
        db::setNumberingOptionsSource({});
    }

    // The code always comes out empty or three characters long: USDX is cut to USD and KM is
    // padded with a space. A rate of 0 is taken as 1, and at 1 the code is not read, so that row
    // expects an empty code although USD is stored.
    void secondCurrency_data()
    {
        QTest::addColumn<QString>("kurs");
        QTest::addColumn<QString>("valuta");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("code");
        QTest::newRow("comma") << "7,5" << "USD" << 7.5 << "USD";
        QTest::newRow("point") << "7.5" << "USD" << 7.5 << "USD";
        QTest::newRow("zero is one") << "0" << "USD" << 1.0 << "";
        QTest::newRow("four letters") << "2" << "USDX" << 2.0 << "USD";
        QTest::newRow("two letters") << "2" << "KM" << 2.0 << "KM ";
    }
    void secondCurrency()
    {
        QFETCH(QString, kurs);
        QFETCH(QString, valuta);
        QFETCH(double, rate);
        QFETCH(QString, code);
        store(QStringLiteral("Dvovalutno"), QStringLiteral("Kurs"), kurs);
        store(QStringLiteral("Dvovalutno"), QStringLiteral("DrugaValuta"), valuta);
        loadAll();
        QCOMPARE(app::opcije().Kurs, rate);
        QCOMPARE(app::opcije().DrugaValuta, code);
        // Back at a rate of 1 the code is not read again: it keeps its value.
        store(QStringLiteral("Dvovalutno"), QStringLiteral("Kurs"), QStringLiteral("1"));
        store(QStringLiteral("Dvovalutno"), QStringLiteral("DrugaValuta"), QStringLiteral("GBP"));
        loadAll();
        QCOMPARE(app::opcije().Kurs, 1.0);
        // The row with USDX still has USD here, and the row with rate 0 still has an empty code;
        // GBP must not appear in either.
        QCOMPARE(app::opcije().DrugaValuta, code);
    }

    // The date mask of the settings is the run's: every date shown without
    // a mask of its own follows it.
    void dateMaskReachesTheRun()
    {
        // Has to come before the first loadAll, which replaces the four-digit year of this mask
        // with a two-digit one.
        QCOMPARE(MojModul::FormatDatum(QVariant(QDate(2024, 3, 5))), QStringLiteral("05.03.2024"));
        // The default mask, written back when missing, gives two-digit years.
        loadAll();
        QCOMPARE(stored(QStringLiteral("Maska"), QStringLiteral("FormatDatuma")), QStringLiteral("dd.MM.yy"));
        // The time of 14:30 is dropped, since the mask has only date parts.
        QCOMPARE(MojModul::FormatDatum(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))), QStringLiteral("05.03.24"));
        // Lower-case mm means the month in this mask, although in Qt's own date formats it stands
        // for minutes: March 5 must give 03 in the middle. The run state keeps the mask exactly as
        // stored.
        store(QStringLiteral("Maska"), QStringLiteral("FormatDatuma"), QStringLiteral("yyyy-mm-dd"));
        loadAll();
        QCOMPARE(db::runState().FormatDatuma, QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(MojModul::FormatDatum(QVariant(QDate(2024, 3, 5))), QStringLiteral("2024-03-05"));
    }

    // Each row stores one key but lists the expected value of both options; the one not stored
    // shows its default, true for Lite and 20 for the percentage.
    void storedValuesAreRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("lite");
        QTest::addColumn<int>("coastal");
        QTest::newRow("number two is yes") << "Lite" << "2" << true << 20;
        QTest::newRow("false in lower case") << "Lite" << "false" << false << 20;
        QTest::newRow("word keeps the default") << "Lite" << "x" << true << 20;
        // A fraction of one half goes to the even neighbour: 12.5 becomes 12 and 13,5 becomes 14.
        // Always rounding up would give 13 in the first row, always rounding down 13 in the
        // second.
        QTest::newRow("half to even down") << "MDobroProcenat" << "12.5" << true << 12;
        QTest::newRow("half to even up") << "MDobroProcenat" << "13,5" << true << 14;
        QTest::newRow("out of range") << "MDobroProcenat" << "70000" << true << 20;
    }
    void storedValuesAreRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, lite);
        QFETCH(int, coastal);
        // Any key other than Lite is taken to be in MorskoDobro, so a row with a key from another
        // section needs a change here.
        const QString section = key == QLatin1String("Lite") ? QStringLiteral("Opsti") : QStringLiteral("MorskoDobro");
        store(section, key, value);
        store(QStringLiteral("Opsti"), QStringLiteral("Butik"), QStringLiteral("1"));
        loadAll();
        QCOMPARE(app::opcije().Lite, lite);
        QCOMPARE(app::opcije().MDobroProcenat, Money::fromInt(coastal));
        // Whatever happened before, the keys after it still load.
        QVERIFY(app::opcije().Butik);
        // TasterF7 is not stored, so this checks that missing keys still get their default after a
        // bad value, while Butik checks the stored ones.
        QCOMPARE(app::opcije().TasterF7, QStringLiteral("FAKTURA"));
        // An unreadable value is left as it stands and goes to the error log.
        QCOMPARE(stored(section, key), value);
        // Lists the unreadable values of the table; a new row of that kind must be added here too.
        // The remaining values, such as 2 or 13,5, are unusual but readable and must not be
        // logged.
        const bool bad = value == QLatin1String("x") || value == QLatin1String("70000");
        QFile log(db::errorLogPath());
        // A log that cannot be opened counts as empty, which is right for the readable rows and
        // makes the unreadable ones fail.
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        // The entry looks like Lite=x or MDobroProcenat=70000. Comparing with bad checks both
        // directions: bad values are logged and good ones are not.
        QCOMPARE(logged.contains(key + u'=' + value), bad);
    }

    // The name only matters while the keys are missing, as they are in every row. The first name
    // is in lower case and must still switch OpcijaKuf on, and the last one matches nothing, so
    // both options stay off.
    void firmDecidesMissingDefaults_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<bool>("kuf");
        QTest::addColumn<bool>("prenos");
        QTest::newRow("kuf in lower case") << "kuf montenegro doo" << true << false;
        QTest::newRow("mirte") << "Mirte Bar" << false << true;
        QTest::newRow("other") << "Mesara" << false << false;
    }
    void firmDecidesMissingDefaults()
    {
        QFETCH(QString, firma);
        QFETCH(bool, kuf);
        QFETCH(bool, prenos);
        // Must be set before the load, because that is when the defaults are chosen and written.
        app::appState().NazivFirme = firma;
        loadAll();
        QCOMPARE(app::opcije().OpcijaKuf, kuf);
        QCOMPARE(app::opcije().PrenosUlaz, prenos);
        QCOMPARE(stored(QStringLiteral("Opsti"), QStringLiteral("Kuf")), kuf ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // None of the three options checked first is stored; they come out on because of the switches
    // that are. Without those switches PrethodniDug and RabatIznos default to off, as the table of
    // emptySettingsGetDefaults shows.
    void dependentDefaults()
    {
        store(QStringLiteral("Opsti"), QStringLiteral("Omra"), QStringLiteral("1"));
        store(QStringLiteral("Opsti"), QStringLiteral("Delmir"), QStringLiteral("True"));
        store(QStringLiteral("Opsti"), QStringLiteral("Pelva"), QStringLiteral("1"));
        loadAll();
        QVERIFY(app::opcije().PrenosUlaz);
        QVERIFY(app::opcije().PrethodniDug);
        QVERIFY(app::opcije().RabatIznos);
        QCOMPARE(stored(QStringLiteral("Opsti"), QStringLiteral("OmraWMS")), QStringLiteral("0"));
        // Here the default is written as True, whereas the plain default of the same key is
        // written as 0.
        QCOMPARE(stored(QStringLiteral("Opsti"), QStringLiteral("RabatIznos")), QStringLiteral("True"));
    }

    // With the lock on and no database opened, the date falls back to January 1 of the year in
    // Godina, so 2025 gives 2025-01-01.
    void lockWithoutDatabase()
    {
        store(QStringLiteral("PDV"), QStringLiteral("Zakljucaj"), QStringLiteral("True"));
        loadAll();
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 1, 1));
    }

    void accountsOfTheOldChart()
    {
        // Replaces the 2025 set by init, and must do so before the load that fills in the
        // accounts.
        app::appState().Godina = QStringLiteral("2010");
        loadAll();
        settings::IniFile ini(f->sharedIni());
        QCOMPARE(app::konta().KontoZavTrosak, QStringLiteral("4810"));
        QCOMPARE(app::konta().KontoPorezUkalkVP, QStringLiteral("21122"));
        // Accounts the old chart has no default for stay empty and unwritten.
        QVERIFY(app::konta().KontoPazariGotovina.isEmpty());
        // The optional has to be empty: a key written with an empty text would fail here, though
        // it would pass the check on the option above.
        QVERIFY(!ini.value(QStringLiteral("Konta"), QStringLiteral("PazariGotovina")));
        QCOMPARE(ini.value(QStringLiteral("Konta"), QStringLiteral("Kupci")).value_or(QString()), QStringLiteral("2210"));
        // A stored revenue account leaves the discount default alone.
        store(QStringLiteral("Konta"), QStringLiteral("Realizacija"), QStringLiteral("6119"));
        // An empty stored text does not count as an account: Rabat comes out as 6110, neither
        // empty nor equal to the stored 6119.
        store(QStringLiteral("Konta"), QStringLiteral("Rabat"), QString());
        // Only the accounts are loaded again; formats and options are not needed for this check.
        Module1::UcitajKonta();
        QCOMPARE(app::konta().KontoRealizacija, QStringLiteral("6119"));
        QCOMPARE(app::konta().KontoRabat, QStringLiteral("6110"));
    }

    void changeOfFirmClearsItsValues()
    {
        store(QStringLiteral("Opsti"), QStringLiteral("Butik"), QStringLiteral("1"));
        loadAll();
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        // Makes sure there is something to clear, otherwise the same check after
        // OcistiPodatkeFirme would prove nothing.
        QVERIFY(!app::konta().KontoKupci.isEmpty());
        Module1::OcistiPodatkeFirme();
        QVERIFY(app::konta().KontoKupci.isEmpty());
        QVERIFY(!app::opcije().Butik);
        QVERIFY(app::konfiguracija().PodrazumevaniObjekat.isEmpty());
        // The number format must not end up empty like the accounts: after the clearing it still
        // holds a usable mask.
        QCOMPARE(app::opcije().FormatPrCena, QStringLiteral("#,##0.00"));
    }
};

VRK_TEST_GUILESS_MAIN(TstOpcije)
#include "tst_opcije.moc"
