// What the statement import computes without a database: the bank table,
// order numbers and their messages' counts, matching keys, the statements
// folder and the file test.
#include "testsupport/TestMain.h"
#include "banking/engine/Banke.h"
#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/PravilaEBanke.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "db/UserFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::banking;

// Checks the statement import's helper functions with fixed inputs and expected texts, without
// opening a database. Qt Test pairs each slot ending in _data with the slot of the same name and
// runs that slot once per row, so a new case usually needs just a new row. The slots share the
// temporary home folder and the global run state. init() points both at a fresh starting position
// before a test, and cleanup() resets the run state after it.
class TstEBankaOsnove : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void init()
    {
        // The settings and data paths are redirected before anything reads them, so a test run
        // works under m_home and leaves the user's own folders alone.
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(m_home.filePath(QStringLiteral("data/vrk")));
        db::runState() = db::RunState{};
        db::runState().PutBaze = m_home.filePath(QStringLiteral("data/vrk"));
        // m_home lives as long as the test object, so a settings file written by one test would
        // still be there for the next. Removing it makes folderIzvoda() start with no folder set,
        // in whatever order the tests run.
        QFile::remove(m_home.filePath(QStringLiteral("data/vrk/vrk.ini")));
    }
    void cleanup() { db::runState() = db::RunState{}; }

    void banke_data()
    {
        // The bank is found from the first three characters of the account, after blanks around it
        // are dropped: "  565000000000012345 " gives 565. A blank inside the code is not repaired,
        // so "52 0-1234-56" finds no bank, and neither does an IBAN, which starts with letters.
        // With no bank the name and key are empty, but the label falls back to "IZ".
        QTest::addColumn<QString>("racun");
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("kljuc");
        QTest::addColumn<QString>("oznaka");
        QTest::newRow("hipotekarna") << "520-1234-56" << "Hipotekarna banka" << "HIPOTEKARNA" << "HB";
        QTest::newRow("ckb") << "510-98765-43" << "CKB" << "CKB" << "CKB";
        QTest::newRow("lovcen, blanks around") << "  565000000000012345 " << "Lovćen banka" << "LOVCEN" << "LB";
        QTest::newRow("unknown code") << "999-1-00" << "" << "" << "IZ";
        QTest::newRow("empty") << "" << "" << "" << "IZ";
        QTest::newRow("IBAN") << "ME25520000000000123456" << "" << "" << "IZ";
        QTest::newRow("blank inside the code") << "52 0-1234-56" << "" << "" << "IZ";
    }
    void banke()
    {
        QFETCH(QString, racun);
        QFETCH(QString, naziv);
        QFETCH(QString, kljuc);
        QFETCH(QString, oznaka);
        QCOMPARE(NazivBanke(racun), naziv);
        QCOMPARE(KljucBanke(racun), kljuc);
        QCOMPARE(OznakaBanke(racun), oznaka);
        // The form in brackets brings its own leading blank, such as " (CKB)", so it can be
        // appended to other text. For an unknown bank it is wholly empty, without a blank or
        // brackets.
        QCOMPARE(NazivBankeUZagradi(racun), naziv.isEmpty() ? QString() : QStringLiteral(" (") + naziv + ")");
    }

    void brojNaloga_data()
    {
        // The number is padded with zeros to fill what the prefix leaves of the length: "HB2"
        // leaves 3 of 6 places, so 19 becomes "019" and the order "HB2019". A number that is too
        // long loses its last digits, since "HB2" and 1000 join to "HB21000" and the cut at 6
        // gives "HB2100". A prefix of full length leaves no room for the number at all.
        QTest::addColumn<QString>("prefiks");
        QTest::addColumn<int>("duzina");
        QTest::addColumn<qint64>("broj");
        QTest::addColumn<QString>("nalog");
        QTest::newRow("HB2") << "HB2" << 6 << qint64(19) << "HB2019";
        QTest::newRow("HB") << "HB" << 6 << qint64(19) << "HB0019";
        QTest::newRow("no prefix") << "" << 6 << qint64(19) << "000019";
        QTest::newRow("length 0 counts as 6") << "HB" << 0 << qint64(19) << "HB0019";
        QTest::newRow("prefix fills the length") << "ABCDEF" << 6 << qint64(7) << "ABCDEF";
        QTest::newRow("never padded past, cut to length") << "HB2" << 6 << qint64(1000) << "HB2100";
    }
    void brojNaloga()
    {
        QFETCH(QString, prefiks);
        QFETCH(int, duzina);
        QFETCH(qint64, broj);
        QFETCH(QString, nalog);
        QCOMPARE(VrsteNalogaIzvoda::BrojNalogaZaIzvod(prefiks, duzina, broj), nalog);
    }

    void brojZnakova()
    {
        // The noun follows the last digit, except for numbers ending in 11 to 14: 21 takes "znak"
        // and 22 "znaka", but 11, 12, 14 and 111 take "znakova". A negative count is shown as 0.
        const QList<QPair<int, QString>> slucajevi = {
            {1, "1 znak"},      {2, "2 znaka"},      {4, "4 znaka"},     {5, "5 znakova"},
            {11, "11 znakova"}, {14, "14 znakova"},  {21, "21 znak"},    {22, "22 znaka"},
            {111, "111 znakova"}, {-2, "0 znakova"}, {3, "3 znaka"},     {12, "12 znakova"}};
        for (const auto& [n, tekst] : slucajevi)
            QCOMPARE(VrsteNalogaIzvoda::BrojZnakova(n), tekst);
        QCOMPARE(VrsteNalogaIzvoda::OznakaZaPrikaz(QString()), QStringLiteral("bez oznake"));
        QCOMPARE(VrsteNalogaIzvoda::OznakaZaPrikaz(QStringLiteral("HB")), QStringLiteral("HB"));
    }

    void normalniOblik_data()
    {
        // The normal form is 18 digits: 3 for the bank, 13 for the middle part padded with zeros
        // on the left, and 2 at the end. So 510-12345-67 becomes 510, 0000000012345 and 67. Blanks
        // and the "ME25" of an IBAN are dropped. A middle part of 14 digits or a letter among the
        // digits gives an empty text, not a shortened number.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("normalni");
        QTest::newRow("dashes, short number") << "510-12345-67" << "510000000001234567";
        QTest::newRow("blanks, zeros") << " 510 0000000012345 67 " << "510000000001234567";
        QTest::newRow("IBAN") << "ME25 5100 0000 0001 2345 67" << "510000000001234567";
        QTest::newRow("14 digits in the middle") << "510-12345678901234-67" << "";
        QTest::newRow("letter among the digits") << "510-12a45-67" << "";
    }
    void normalniOblik()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, normalni);
        const QString n = VrsteNalogaIzvoda::NormalizujRacun(tekst);
        QCOMPARE(n, normalni);
        // The rows that give a number all write the same account, so one display text serves for
        // them. Rows that expect an empty result have nothing to show.
        if (!n.isEmpty())
            QCOMPARE(VrsteNalogaIzvoda::PrikazRacuna(n), QStringLiteral("510-12345-67"));
        // The display drops the padding zeros but keeps one digit in the middle, so thirteen zeros
        // are shown as a single 0.
        QCOMPARE(VrsteNalogaIzvoda::PrikazRacuna(QStringLiteral("520000000000000099")), QStringLiteral("520-0-99"));
    }

    void kljuceviTeksta_data()
    {
        // The columns after the text are the limits on words and characters, and whether digits
        // stay in the key. Names are tested with 6 words, 50 characters and digits kept; purposes
        // with 3 words, 40 characters and no digits, so that a changing invoice number does not
        // change the key. Dots, quotes and apostrophes vanish without splitting a word: "d.o.o."
        // becomes "DOO". A letter outside the accepted set is dropped as well, so "Ärger" gives
        // "RGER" while "đ" stays.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("rijeci");
        QTest::addColumn<int>("znakova");
        QTest::addColumn<bool>("cifre");
        QTest::addColumn<QString>("kljuc");
        QTest::newRow("firm name") << "Primjer d.o.o., Nikšić" << 6 << 50 << true << "PRIMJER DOO NIKŠIĆ";
        QTest::newRow("purpose") << "Uplata po računu br. 123/2024" << 3 << 40 << false << "UPLATA PO RAČUNU";
        QTest::newRow("D.O.O. and doo") << "D.O.O." << 6 << 50 << true << "DOO";
        QTest::newRow("apostrophe, quotes") << "\"Pero's\"" << 6 << 50 << true << "PEROS";
        QTest::newRow("digits kept in names") << "Mega 2" << 6 << 50 << true << "MEGA 2";
        QTest::newRow("digits dropped in purposes") << "Račun 12" << 3 << 40 << false << "RAČUN";
        QTest::newRow("only digits") << "12/34-56" << 3 << 40 << false << "";
        QTest::newRow("seven words") << "a b c d e f g" << 6 << 50 << true << "A B C D E F";
        QTest::newRow("cut at the length") << QString(60, QLatin1Char('x')) << 6 << 50 << true << QString(50, 'X');
        QTest::newRow("other letters") << "Ärger đak" << 6 << 50 << true << "RGER ĐAK";
    }
    void kljuceviTeksta()
    {
        QFETCH(QString, tekst);
        QFETCH(int, rijeci);
        QFETCH(int, znakova);
        QFETCH(bool, cifre);
        QFETCH(QString, kljuc);
        QCOMPARE(PravilaEBanke::NormalizujTekst(tekst, rijeci, znakova, cifre), kljuc);
    }

    void zapisRacuna()
    {
        // This test is about the written form: three groups joined by dashes, with the middle one
        // short or padded to 13 digits. It is stricter than NormalizujRacun(), which takes blanks
        // between digits. Here a blank, a bare run of 18 digits or a bank code of two digits is
        // refused.
        QVERIFY(PravilaEBanke::JeZiroRacun(QStringLiteral("510-12345-67")));
        QVERIFY(PravilaEBanke::JeZiroRacun(QStringLiteral("510-0000000012345-67")));
        QVERIFY(!PravilaEBanke::JeZiroRacun(QStringLiteral("510000000001234567")));
        QVERIFY(!PravilaEBanke::JeZiroRacun(QStringLiteral("510-123 45-67")));
        QVERIFY(!PravilaEBanke::JeZiroRacun(QStringLiteral("51-12345-67")));
    }

    void folderIzvoda()
    {
        // Three sources are tried in order: the folder from the settings, then the shared data
        // folder in network mode, then the user's own folder. The user's path is taken first
        // because the later steps compare with it again.
        const QString korisnikov = db::perUserDataFolder() + QStringLiteral("/Izvodi");
        QCOMPARE(FolderIzvoda(), korisnikov);
        // Network mode takes the shared data folder, but not an empty one.
        db::runState().Mreza = true;
        QCOMPARE(FolderIzvoda(), db::runState().PutBaze + QStringLiteral("/Izvodi"));
        const QString put = db::runState().PutBaze;
        db::runState().PutBaze = QStringLiteral("   ");
        QCOMPARE(FolderIzvoda(), korisnikov);
        db::runState().PutBaze = put;
        // Network mode must be off again here, or the blank setting tested below would lead to the
        // shared folder instead of the user's.
        db::runState().Mreza = false;

        // The folder name has a blank inside, which must survive while blanks and slashes at the
        // end of the setting are removed.
        const QString zadati = m_home.filePath(QStringLiteral("izvodi banke"));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"),
                              QStringLiteral("  ") + zadati + QStringLiteral("//  "));
        QCOMPARE(FolderIzvoda(), zadati);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"),
                              zadati + QStringLiteral("\\\\"));
        QCOMPARE(FolderIzvoda(), zadati);
        // A setting of blanks alone counts as not set, so the search goes on to the next source.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"),
                              QStringLiteral("    "));
        QCOMPARE(FolderIzvoda(), korisnikov);

        QCOMPARE(SkiniKosuCrtu(QStringLiteral("  /a/b\\\\  ")), QStringLiteral("/a/b"));
        QCOMPARE(SkiniKosuCrtu(QString()), QString());
    }

    void fajlPostoji()
    {
        QTemporaryDir dir;
        // The file is left empty, as the tests below ask for its presence and not its content.
        QFile f(dir.filePath(QStringLiteral("Izvod 019.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Proknjizeni")));
        QVERIFY(FajlPostoji(dir.filePath(QStringLiteral("Izvod 019.xml"))));
        QVERIFY(FajlPostoji(dir.filePath(QStringLiteral("Izvod*.xml"))));
        // Letter case is ignored even where the file system tells it apart: "0?9.XML" finds "Izvod
        // 019.xml".
        QVERIFY(FajlPostoji(dir.filePath(QStringLiteral("Izvod 0?9.XML"))));
        QVERIFY(!FajlPostoji(dir.filePath(QStringLiteral("*.txt"))));
        // Folders do not count as files, although the name exists. An empty path and a path in a
        // folder that does not exist also give false.
        QVERIFY(!FajlPostoji(dir.filePath(QStringLiteral("Proknjizeni"))));
        QVERIFY(!FajlPostoji(dir.path()));
        QVERIFY(!FajlPostoji(QString()));
        QVERIFY(!FajlPostoji(QStringLiteral("/nema/takvog/foldera/a.xml")));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc code must be included after the
// class definition; without it the program would not link.
VRK_TEST_MAIN(TstEBankaOsnove)
#include "tst_ebankaosnove.moc"
