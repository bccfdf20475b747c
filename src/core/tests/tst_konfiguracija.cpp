// The configuration record: a configuration without a row gets one from the
// template, the firm's or the base configuration is used when none is named,
// the code masks follow the article-code mode, and a default location that
// the working database lacks is replaced by its first location.
#include "testsupport/TestMain.h"
#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/session/StartServices.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"
#include "SettingsFixture.h"

#include <QtTest/QTest>

using namespace vrk;

// Loads the configuration record through Module1::UcitajKonfiguraciju() and checks what ends up in
// app::konfiguracija(), in the tables, on the status panel and in the messages. The system
// database holds the option tables Opcije and OpcijeVrk, the working one holds the locations in
// Objekat, and init() hands both to the loader through runState(). A test first creates the option
// tables it needs, then calls the loader with a name that may be empty and is filled in on return.
// The record is shared by the process, so init() sets it back to its defaults before each test.
class TstKonfiguracija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> f;
    std::unique_ptr<test::TestDatabase> m_sys;
    std::unique_ptr<test::TestDatabase> m_work;
    // The main window's first status panel, showing the bookkeeping's caption.
    struct Panel : app::StatusPanel
    {
        QString shown;
        void setText(const QString& text) override { shown = text; }
        QString text() const override { return shown; }
    } m_panel;
    const QString m_caption = QStringLiteral("01 Mesara, Bar 2025");
    // The leading blank separates the warning from the caption it is appended to.
    const QString m_warning =
        QStringLiteral(" Pogresna postavka objekata u opcijama programa. Koristi se prvi raspolozivi objekat");

    ado::Connection& sys() { return m_sys->connection(); }

    // Opcije is created in any case and gets one row, the template. OpcijeVrk comes only with
    // perFirm and repeats the same columns between its own, so a template row can be copied into
    // it. opcija1 exists only there.
    void createTables(bool perFirm)
    {
        const QString columns = QStringLiteral(
            "Objekat VARCHAR(3), BarKod SMALLINT, artikal_barkod_sifra SMALLINT, DuzinaSifre SMALLINT, DajNule SMALLINT, "
            "MaskaArtikal VARCHAR(20), MaskaArtikalIz VARCHAR(20), MaskaPartner VARCHAR(20), DuzinaPartner SMALLINT, "
            "DajNulePartner SMALLINT, Kartice SMALLINT, Memorandum SMALLINT");
        QVERIFY(sys().execute(QStringLiteral("CREATE TABLE Opcije (%1)").arg(columns)));
        QVERIFY(sys().execute(QStringLiteral("INSERT INTO Opcije VALUES ('02', 1, 0, 6, 1, '>&&&&&&&', '', '', 4, 0, 1, 2)")));
        if (perFirm)
            QVERIFY(sys().execute(QStringLiteral("CREATE TABLE OpcijeVrk (Konfiguracija VARCHAR(10), Opis VARCHAR(50), %1, "
                                                 "opcija1 VARCHAR(5))")
                                      .arg(columns)));
    }

private slots:
    // Global rows run every test once per database dialect; init() fetches the current one and
    // creates both databases for it.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::SettingsFixture>();
        app::konfiguracija() = app::Konfiguracija{};
        m_sys = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_sys);
        m_work = test::TestDatabase::createWorking(dialect);
        // Only 01 and 02 exist. The template's 02 is therefore accepted, while the 07 used in
        // masksFollowTheCodeMode() is not.
        QVERIFY(m_work->connection().execute(QStringLiteral("INSERT INTO Objekat (Objekat) VALUES ('01'), ('02')")));
        db::runState().conSisBaza = &sys();
        db::runState().conBaza = &m_work->connection();
        m_panel.shown = m_caption;
        app::statusPanel() = &m_panel;
    }
    void cleanup()
    {
        app::statusPanel() = nullptr;
        m_work.reset();
        m_sys.reset();
        f.reset();
    }

    void newConfigurationFromTheTemplate()
    {
        createTables(true);
        // The passed name is empty, so the one in the application state is used and handed back
        // through ime.
        app::appState().Konfiguracija = QStringLiteral("mp");
        QString ime;
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(ime, QStringLiteral("mp"));
        // The row did not exist before the load. It is made from the template and gets this fixed
        // description, which Opcije has no column for.
        QCOMPARE(sys().scalar(QStringLiteral("SELECT Opis FROM OpcijeVrk WHERE Konfiguracija = 'mp'")).toString(),
                 QStringLiteral("Osnovna Konfiguracija"));
        const auto& k = app::konfiguracija();
        // These values are the template's: location 02, bar code 1, code length 6, mask and
        // Memorandum 2.
        QCOMPARE(k.PodrazumevaniObjekat, QStringLiteral("02"));
        QVERIFY(k.Barkod);
        QCOMPARE(k.DuzinaSifre, qint16(6));
        QCOMPARE(k.MaskaArtikal, QStringLiteral(">&&&&&&&"));
        QCOMPARE(k.Memorandum, qint16(2));
        // The template has no opcija1, so the new row has nothing there and the field reads 0.
        QCOMPARE(k.Opcija1, qint16(0));
        QCOMPARE(m_panel.shown, m_caption);
    }

    void baseConfigurationByDefault()
    {
        createTables(true);
        QString ime;
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(ime, QStringLiteral("vrk"));
        // Exactly one row must appear: the name is not only reported but also stored.
        QCOMPARE(sys().scalar(QStringLiteral("SELECT COUNT(*) FROM OpcijeVrk WHERE Konfiguracija = 'vrk'")).toInt(), 1);
    }

    void masksFollowTheCodeMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mask");
        // Mode 1 gives 13 places and mode 2 gives eight digits, whatever mask is stored; only mode
        // 0 uses the stored one.
        QTest::newRow("barcode") << 1 << QString(13, u'&');
        QTest::newRow("numeric") << 2 << QStringLiteral("########");
        QTest::newRow("stored") << 0 << QStringLiteral(">AA&&");
    }
    void masksFollowTheCodeMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, mask);
        createTables(true);
        // The row exists beforehand, so nothing is copied from the template. The columns not named
        // here stay NULL, and the load must cope with that.
        QVERIFY(sys().execute(QStringLiteral("INSERT INTO OpcijeVrk (Konfiguracija, Objekat, artikal_barkod_sifra, MaskaArtikal, "
                                             "opcija1) VALUES ('vrk', '07', ?, '>AA&&', '5')"),
                              {mode}));
        QString ime = QStringLiteral("vrk");
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(app::konfiguracija().MaskaArtikal, mask);
        // The stored mask is kept beside the effective one in every mode, so replacing
        // MaskaArtikal does not lose it.
        QCOMPARE(app::konfiguracija().MaskaArtikalOpcija, QStringLiteral(">AA&&"));
        QCOMPARE(app::konfiguracija().Opcija1, qint16(5));
        // Location 07 is not in the working database: the first one is used,
        // and the warning follows the caption instead of replacing it.
        QCOMPARE(app::konfiguracija().PodrazumevaniObjekat, QStringLiteral("01"));
        QCOMPARE(m_panel.shown, m_caption + m_warning);
    }

    // 16-bit columns round half to even; a text that is no number, a value
    // past 16 bits and an empty column leave the value as it was, except
    // opcija1, where empty means 0.  Text columns hold what the database
    // would have to convert.
    void sixteenBitValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        // 6.5 lies halfway between 6 and 7 and goes to the even 6; 7.5 goes to 8 by the same rule.
        QTest::newRow("half down to even") << "6.5" << 6;
        QTest::newRow("half up to even") << "7.5" << 8;
        QTest::newRow("negative half") << "-2.5" << -2;
        QTest::newRow("above half") << "6.51" << 7;
        QTest::newRow("largest") << "32767" << 32767;
        // The 3 expected here and below is the value sixteenBitValues() puts into the fields
        // before loading.
        QTest::newRow("past 16 bits") << "32768" << 3;
        // The limit applies after rounding: 32767.5 becomes 32768, which no longer fits, so the
        // old value stays.
        QTest::newRow("rounds past 16 bits") << "32767.5" << 3;
        QTest::newRow("not a number") << "šest" << 3;
        QTest::newRow("empty") << "" << 3;
    }
    void sixteenBitValues()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // Text columns let the rows hold "6.5", a word or an empty string. The other option
        // columns are missing altogether, and the load must still succeed.
        QVERIFY(sys().execute(QStringLiteral(
            "CREATE TABLE OpcijeVrk (Konfiguracija VARCHAR(10), Objekat VARCHAR(3), DuzinaSifre VARCHAR(10), "
            "Memorandum VARCHAR(10), opcija1 VARCHAR(10))")));
        QVERIFY(sys().execute(QStringLiteral("INSERT INTO OpcijeVrk VALUES ('vrk', '01', ?, ?, '')"), {stored, stored}));
        auto& k = app::konfiguracija();
        k.DuzinaSifre = 3;
        k.Memorandum = 3;
        // Starting from 9 shows that the empty text really writes 0 and does not just leave the
        // field alone.
        k.Opcija1 = 9;
        QString ime = QStringLiteral("vrk");
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(int(k.DuzinaSifre), expected);
        QCOMPARE(int(k.Memorandum), expected);
        QCOMPARE(k.Opcija1, qint16(0));
        QCOMPARE(m_panel.shown, m_caption);
    }

    void withoutPerFirmTable()
    {
        createTables(false);
        // Without OpcijeVrk the only row of Opcije is read. The name matches nothing, yet it comes
        // back unchanged and is no error.
        QString ime = QStringLiteral("nebitno");
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(ime, QStringLiteral("nebitno"));
        QCOMPARE(app::konfiguracija().PodrazumevaniObjekat, QStringLiteral("02"));
    }

    void noLocationsAtAll()
    {
        createTables(true);
        // With no location to fall back on, the template's 02 stays although it does not exist.
        // The user gets a message, and the load still counts as successful.
        QVERIFY(m_work->connection().execute(QStringLiteral("DELETE FROM Objekat")));
        QString ime;
        QVERIFY(Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(app::konfiguracija().PodrazumevaniObjekat, QStringLiteral("02"));
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Ne postoje definisani objekti")));
    }

    void unreadableConfiguration()
    {
        QString ime;
        // Neither option table exists, so the load fails. The mask has six places, unlike the
        // template's seven, so it cannot have come from a row.
        QVERIFY(!Module1::UcitajKonfiguraciju(ime));
        QCOMPARE(app::konfiguracija().MaskaArtikal, QStringLiteral(">&&&&&&"));
    }
};

VRK_TEST_GUILESS_MAIN(TstKonfiguracija)
#include "tst_konfiguracija.moc"
