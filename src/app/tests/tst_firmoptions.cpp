// The firm master data editor and the program options dialog, headless:
// cleaning and checks of the firm's numbers, bank rows, the letterhead
// picture, the save with its copy into the year's database; the options'
// configuration row, settings keys, tabs and keys.
#include "testsupport/TestMain.h"
#include "app/administration/AdministrativneForme.h"
#include "app/administration/frmKorisnici.h"
#include "app/administration/frmOptions.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/tests/SystemFixture.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// Finds a control by object name anywhere below the widget. A wrong name ends the whole run
// through qFatal, so callers use the result without a null check.
template <class T>
T* child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// A PNG header of the given size, padded to the given length.
QByteArray png(quint32 w, quint32 h, int bytes = 64)
{
    // The length 16 is given because the literal holds zero bytes, at which a plain C string would
    // end. It covers the 8 signature bytes, the 4-byte chunk length (13) and the chunk type, so
    // the width starts at offset 16 and the height at offset 20.
    QByteArray b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // PNG stores both numbers as four bytes, highest first: 2240 becomes 00 00 08 C0 and 355
    // becomes 00 00 01 63. After this loop the array is 24 bytes long.
    for (quint32 v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.append(char((v >> s) & 0xFF));
    // qMax keeps the padding from going negative when fewer than 24 bytes are asked for. With the
    // default of 64, 40 zero bytes are added. No checksum or pixel data follows, so a reader can
    // take nothing but the size from it.
    b.append(QByteArray(qMax(0, bytes - int(b.size())), '\0'));
    return b;
}

// A JPEG with one skipped segment before its frame header.
QByteArray jpeg(int w, int h)
{
    // Start marker, then an FF E0 segment of declared length 4 (its two length bytes count, so two
    // bytes of content), then the frame header FF C0 with length 17 and 8-bit precision. A reader
    // has to use the segment length to jump to the frame. As in the PNG, the 13 is needed because
    // of the zero bytes.
    QByteArray b("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08", 13);
    // A JPEG frame header holds the height before the width, each in two bytes, highest first: 800
    // x 600 is written as 02 58 03 20. Swapping the two here would make the size test read 600 x
    // 800.
    for (int v : {h, w}) {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    }
    b.append(QByteArray(20, '\0'));
    return b;
}

// Writes the bytes and returns the full path. The file object is closed as the function returns,
// so the content is on disk before the caller hands the path to the code under test. An existing
// file of that name is replaced.
QString pisi(const QString& folder, const QString& ime, const QByteArray& sadrzaj)
{
    const QString p = QDir(folder).filePath(ime);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(sadrzaj);
    return p;
}

} // namespace

class TstFirmOptions : public QObject
{
    Q_OBJECT
    test::SystemFixture f;
    // Made anew in init and dropped in cleanup, so queued answers and recorded texts do not carry
    // over from one test to the next.
    std::unique_ptr<test::ScriptedMessageService> msg;

    ado::Connection& work() { return f.work01->connection(); }
    ado::Connection& sys() { return f.sys->connection(); }
    QVariant sysValue(const QString& sql, const QVariantList& p = {}) { return sys().scalar(sql, p); }

private slots:
    // The dialects are global data rows, so each test here runs once per dialect, and the tests
    // with their own data once per dialect and row. init reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!f.setUp(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        msg = std::make_unique<test::ScriptedMessageService>();
        // The user list, the settings table cache and the state set below live for the whole
        // process and outlast a test. They are reset before the new databases are used, so nothing
        // read from the previous test's databases is met again.
        app::resetUserList();
        app::resetIniTableCache();
        app::sistemskaKonekcija();
        app::appState().Godina = QStringLiteral("2025");
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Konfiguracija = QStringLiteral("vrk");
        // Default options and rights undo what an earlier test set. One test turns PravoSuperuser
        // on, for example, while another expects cmdVrkIni to be hidden.
        app::opcije() = app::Opcije();
        app::prava() = app::PravaKorisnika();
        db::runState().conBaza = &work();
        db::runState().KonekcijaBaze = f.work01->spec();
    }

    void cleanup()
    {
        // optionsTabsAndKeys registers a lambda under "frmKorisnici" that refers to a local
        // variable of that test. Registering the real forms again removes it before another test
        // could call it after the variable is gone.
        app::registrujAdministrativneForme();
        // The pointer leads into the fixture's database and owns nothing, so it is not left set
        // between tests.
        db::runState().conBaza = nullptr;
        msg.reset();
    }

    // ---- rules of the firm editor -----------------------------------------

    void cleaningRules_data()
    {
        QTest::addColumn<QString>("kolona");
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<QString>("ostaje");
        QTest::newRow("pib with separators") << "PIB" << " 12.345-678 " << "12345678";
        // The literal is split after the two UTF-8 bytes of the no-break space. In one piece, the
        // digits 345 would be read as part of the hex escape \xa0.
        QTest::newRow("pib with no-break space") << "PIB" << "12\xc2\xa0" "345 678" << "12345678";
        // Without its dot this would be 1234, four digits, which is not a full number. The
        // separators are therefore kept and just the outer spaces go.
        QTest::newRow("short pib stays trimmed") << "PIB" << " 12.34 " << "12.34";
        // The angle brackets, question mark and apostrophe are dropped and the run of four spaces
        // becomes one, while the dots of "d.o.o." stay, unlike the dots in a PIB.
        QTest::newRow("name") << "Firma" << "  <Mesara>    d.o.o.?' " << "Mesara d.o.o.";
        QTest::newRow("name with star") << "Firma" << "Pek*ara\t" << "Pekara";
    }
    void cleaningRules()
    {
        QFETCH(QString, kolona);
        QFETCH(QString, uneto);
        QFETCH(QString, ostaje);
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "2025", false));
        dlg.polje(kolona)->setText(uneto);
        // The cleaning belongs to leaving the box. It is called directly, so the test needs no
        // shown window and no real focus change.
        dlg.napustiPolje(kolona);
        QCOMPARE(dlg.polje(kolona)->text(), ostaje);
    }

    void pictureSizes()
    {
        QTemporaryDir d;
        QCOMPARE(frmKorisnici::DimenzijeSlike(pisi(d.path(), "a.png", png(2240, 355))), QStringLiteral("2240 x 355"));
        QCOMPARE(frmKorisnici::DimenzijeSlike(pisi(d.path(), "a.jpg", jpeg(800, 600))), QStringLiteral("800 x 600"));
        // Cut to 23 bytes, the header lacks the last byte of the height. A size that cannot be
        // read in full gives an empty string, not a partial one.
        QCOMPARE(frmKorisnici::DimenzijeSlike(pisi(d.path(), "k.png", png(1, 1).left(23))), QString());
        // The extension says JPG but the content has no JPEG marker, so the result is empty: the
        // size comes from the bytes, not from the name.
        QCOMPARE(frmKorisnici::DimenzijeSlike(pisi(d.path(), "t.jpg", QByteArray(100, 'x'))), QString());
        // An empty text means no objection. The first argument is the file size in KB: 120 passes
        // and 501 is objected to, with the same dimensions in both calls.
        QVERIFY(frmKorisnici::ProveriSliku(120, "2240 x 355").isEmpty());
        QVERIFY(frmKorisnici::ProveriSliku(501, "2240 x 355").startsWith("Slika ima 501 KB"));
        // Size and shape are both wrong here. The two complaints come in one text, a line each,
        // hence exactly one line break.
        const QString obe = frmKorisnici::ProveriSliku(600, "500 x 500");
        QCOMPARE(obe.count(u'\n'), 1);
        QVERIFY(obe.contains("Slika je 500 x 500 piksela"));
    }

    // ---- the editor ---------------------------------------------------------

    void openShowsTheRowAndItsBankRows()
    {
        // Two accounts are filled, yet three rows are expected. With both NULL, further down, the
        // count is 1, so the rows run up to the last filled box and include an empty one in
        // between.
        f.exec("UPDATE Firma SET ZiroRacun = '510-1', ZiroRacun2 = '530-3' WHERE Sifra = '01'");
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "", false));
        QCOMPARE(child<QLabel>(&dlg, "lblSifra")->text(), QStringLiteral("01"));
        QCOMPARE(dlg.polje("Firma")->text(), QStringLiteral("Mesara"));
        QCOMPARE(dlg.BrojRedovaRacuna(), 3);
        QVERIFY(!dlg.polje("ZiroRacun2")->isHidden());
        QVERIFY(dlg.polje("ZiroRacun3")->isHidden());
        QVERIFY(dlg.polje("MaticniBroj")->isHidden());
        // The fourth row is the last one: once it is shown, the button that adds rows hides
        // itself.
        child<QPushButton>(&dlg, "cmdDodajRacun")->click();
        QCOMPARE(dlg.BrojRedovaRacuna(), 4);
        QVERIFY(child<QPushButton>(&dlg, "cmdDodajRacun")->isHidden());
        // The VAT date column comes with the editor.
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(sys(), "Firma"), "DatumPdv"));

        frmKorisnici prazan;
        f.exec("UPDATE Firma SET ZiroRacun = NULL, ZiroRacun2 = NULL WHERE Sifra = '01'");
        QVERIFY(prazan.Otvori("01", "", false));
        QCOMPARE(prazan.BrojRedovaRacuna(), 1);

        // A code without a row: empty boxes, and "Upis" writes nothing.
        frmKorisnici nema;
        // Opening succeeds even though no row has the code 77. The save then closes the window as
        // accepted, and the count stays at the fixture's three firms, so no row is inserted for an
        // unknown code.
        QVERIFY(nema.Otvori("77", "", false));
        QVERIFY(nema.polje("Firma")->text().isEmpty());
        nema.polje("Firma")->setText("Nova");
        nema.cmdUpis_Click();
        QCOMPARE(nema.result(), int(QDialog::Accepted));
        QCOMPARE(sysValue("SELECT COUNT(*) FROM Firma").toInt(), 3);
    }

    void saveChecksThenCopiesIntoTheYear()
    {
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "2025", false));
        dlg.polje("PIB")->setText("1234");
        dlg.polje("Adresa")->setText("  Obala 1 ");
        // Answers are queued before the click, because the box is answered inside cmdUpis_Click.
        // No leaves the window open and the old PIB in the row.
        msg->answer(MsgNo);
        dlg.cmdUpis_Click();
        QVERIFY(msg->last().text.endsWith("Snimiti ipak?"));
        QVERIFY(msg->last().text.startsWith("PIB firme \"1234\" nije ispravan"));
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(sysValue("SELECT PIB FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("02001"));

        // napustiPolje is not called in this test, so the save has to clean the boxes itself:
        // "12.345-678" is stored as 12345678, and the spaces around the address are gone.
        dlg.polje("PIB")->setText("12.345-678");
        dlg.cmdUpis_Click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(sysValue("SELECT PIB FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("12345678"));
        QCOMPARE(sysValue("SELECT Adresa FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Obala 1"));
        // The year's database had no Firma: it is made and holds the row.
        QCOMPARE(work().scalar("SELECT COUNT(*) FROM Firma").toInt(), 1);
        // The copy holds a single row, as the count before showed, so these queries need no
        // condition on the firm's code.
        QCOMPARE(work().scalar("SELECT PIB FROM Firma").toString(), QStringLiteral("12345678"));
        QCOMPARE(work().scalar("SELECT Adresa FROM Firma").toString(), QStringLiteral("Obala 1"));
    }

    void anOlderFirmTableInTheYearIsRemade()
    {
        // This table has two columns and lacks Mesto and Registracija, so the copy could not be
        // written into it as it stands. The old name "Staro" shows afterwards whether the row was
        // really replaced.
        QVERIFY(work().execute("CREATE TABLE Firma (Sifra VARCHAR(20), Firma VARCHAR(150))"));
        QVERIFY(work().execute("INSERT INTO Firma VALUES ('01', 'Staro')"));
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "2025", false));
        dlg.polje("Mesto")->setText("Kotor");
        dlg.cmdUpis_Click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(MojModul::PostojiPolje(db::catalogColumns(work(), "Firma"), "Registracija"));
        QCOMPARE(work().scalar("SELECT COUNT(*) FROM Firma").toInt(), 1);
        QCOMPARE(work().scalar("SELECT Mesto FROM Firma").toString(), QStringLiteral("Kotor"));
        QCOMPARE(work().scalar("SELECT Firma FROM Firma").toString(), QStringLiteral("Mesara"));
    }

    void aFailedSaveIsReportedAndTheWindowStays()
    {
        // An eight-digit PIB raises no question at the save, so the single message counted below
        // is the report of the failure.
        f.exec("UPDATE Firma SET PIB = '02001234' WHERE Sifra = '01'");
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "2025", false));
        // Another workstation changed the row meanwhile.
        f.exec("UPDATE Firma SET Mesto = 'Budva' WHERE Sifra = '01'");
        // The editor read the row before the other change, so its idea of the old Mesto is out of
        // date. The save must fail rather than overwrite "Budva" with "Kotor".
        dlg.polje("Mesto")->setText("Kotor");
        dlg.cmdUpis_Click();
        QCOMPARE(dlg.result(), 0);
        QVERIFY2(msg->shown().size() == 1, qPrintable(msg->texts().join(" | ")));
        QVERIFY(msg->last().text.contains("frmKorisnici.Upis"));
        QCOMPARE(sysValue("SELECT Mesto FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Budva"));
        // The copy into the year's database comes after a successful save. With the save refused,
        // not even the table is made there.
        QVERIFY(!MojModul::PostojiTabela("Firma", &work()));
    }

    void aNewBookkeepingAsksForTheRegistryNumberAndCopiesNothing()
    {
        // The empty registry number is what raises the question, and the valid PIB keeps a second
        // question from taking the queued answer.
        f.exec("UPDATE Firma SET MaticniBroj = NULL, PIB = '02001234' WHERE Sifra = '01'");
        frmKorisnici dlg;
        // The third argument marks a new bookkeeping. It ticks the check box and shows the
        // registry number, which openShowsTheRowAndItsBankRows expects to be hidden when the
        // argument is false.
        QVERIFY(dlg.Otvori("01", "2025", true));
        QVERIFY(child<QCheckBox>(&dlg, "chkMaticni")->isChecked());
        QVERIFY(!dlg.polje("MaticniBroj")->isHidden());
        dlg.polje("Mesto")->setText("Kotor");
        // Yes means going back to enter the number, so the window stays open and nothing is saved
        // yet. No, in the second round, saves without it.
        msg->answer(MsgYes);
        dlg.cmdUpis_Click();
        QCOMPARE(msg->last().text, QStringLiteral("Matični broj nije upisan. Upisati ga sada?"));
        QCOMPARE(dlg.result(), 0);
        msg->answer(MsgNo);
        dlg.cmdUpis_Click();
        QVERIFY2(dlg.result() == int(QDialog::Accepted), qPrintable(msg->texts().join(" | ")));
        QCOMPARE(sysValue("SELECT Mesto FROM Firma WHERE Sifra = '01'").toString(), QStringLiteral("Kotor"));
        // The year "2025" was given, but for a new bookkeeping the row is saved in the system
        // database alone.
        QVERIFY(!MojModul::PostojiTabela("Firma", &work()));
    }

    void letterheadPicture()
    {
        QTemporaryDir d;
        frmKorisnici dlg;
        QVERIFY(dlg.Otvori("01", "2025", false));
        // A good picture is copied without a question.
        msg->answerFile(pisi(d.path(), "logo.PNG", png(2240, 355)));
        child<QPushButton>(&dlg, "cmdOdaberi")->click();
        QCOMPARE(msg->texts().filter("Koristiti ipak").size(), 0);
        QVERIFY(msg->last().text.startsWith("Slika je kopirana u:"));
        QCOMPARE(msg->last().title, QStringLiteral("Memorandum"));
        const QString slika = dlg.polje("Slika")->text();
        // The box holds the path of the copy, not of the chosen file. The copy lies in the
        // letterhead folder under a name built from the firm's code and two groups of digits, with
        // the extension in lower case although the source was "logo.PNG".
        QVERIFY(QFile::exists(slika));
        QCOMPARE(QFileInfo(slika).dir().absolutePath(), QFileInfo(frmKorisnici::FolderMemoranduma()).absoluteFilePath());
        QVERIFY(QRegularExpression("^Memorandum_01_\\d{8}_\\d{6}\\.png$").match(QFileInfo(slika).fileName()).hasMatch());
        QVERIFY(!dlg.infoUpozorava());

        // A square one asks; No keeps the old picture.
        msg->clear();
        msg->answerFile(pisi(d.path(), "kvadrat.png", png(500, 500)));
        msg->answer(MsgNo);
        child<QPushButton>(&dlg, "cmdOdaberi")->click();
        QVERIFY(msg->last().text.endsWith("Koristiti ipak ovu sliku?"));
        QCOMPARE(dlg.polje("Slika")->text(), slika);

        msg->clear();
        msg->answerFile(pisi(d.path(), "tekst.gif", "GIF89a"));
        child<QPushButton>(&dlg, "cmdOdaberi")->click();
        QCOMPARE(msg->last().text, QStringLiteral("Za memorandum izaberite sliku JPG ili PNG."));

        // In network mode a picture outside the shared folder is local.
        db::runState().Mreza = true;
        // This is the original in the temporary folder, so the warning appears. Setting the text
        // does not refresh it, which is why napustiPolje follows each change. The copy in the
        // letterhead folder clears it again.
        dlg.polje("Slika")->setText(d.filePath("logo.PNG"));
        dlg.napustiPolje("Slika");
        QVERIFY(dlg.infoUpozorava());
        dlg.polje("Slika")->setText(slika);
        dlg.napustiPolje("Slika");
        QVERIFY(!dlg.infoUpozorava());
    }

    // ---- program options -----------------------------------------------------

    void optionsRowSettingsAndCancel()
    {
        // Either way the row ends up with opcija1 NULL: an existing row is set so here, and the
        // INSERT below leaves the column out.
        f.exec("UPDATE OpcijeVrk SET opcija1 = NULL");
        if (sysValue("SELECT COUNT(*) FROM OpcijeVrk").toInt() == 0)
            f.exec("INSERT INTO OpcijeVrk (Konfiguracija, artikal_barkod_sifra, DuzinaSifre, Memorandum) "
                   "VALUES ('vrk', 1, 6, 0)");
        app::konfiguracija().Memorandum = 2;
        app::opcije().Stopa = Money::fromInt(21);
        {
            frmOptions dlg;
            QVERIFY(dlg.Ucitaj());
            // The empty interval is stored as 0 at once and stays after Cancel.
            QCOMPARE(child<QLineEdit>(&dlg, "txtOpcije_6")->text(), QStringLiteral("0"));
            QVERIFY(!child<QCheckBox>(&dlg, "chkOpcije1")->isChecked());
            QVERIFY(child<QPushButton>(&dlg, "cmdVrkIni")->isHidden());
            // Ticking the box puts 120 in place of 0. Cancel drops the 120, so the row read after
            // the block still holds the "0" written while loading.
            child<QCheckBox>(&dlg, "chkOpcije1")->click();
            QCOMPARE(child<QLineEdit>(&dlg, "txtOpcije_6")->text(), QStringLiteral("120"));
            child<QPushButton>(&dlg, "cmdCancel")->click();
        }
        QCOMPARE(sysValue("SELECT opcija1 FROM OpcijeVrk WHERE Konfiguracija = 'vrk'").toString(), QStringLiteral("0"));

        // Closing loaded the configuration again; the program's letterhead
        // mode is what the row takes.
        app::konfiguracija().Memorandum = 2;
        {
            frmOptions dlg;
            QVERIFY(dlg.Ucitaj());
            child<QCheckBox>(&dlg, "chkOpcije1")->click();
            // Text that is not a number must not change the rate: after Apply both the options in
            // memory and the stored PDV setting still say 21.
            child<QLineEdit>(&dlg, "txtOpcije1")->setText("dvadeset");
            child<QLineEdit>(&dlg, "txtFormat")->setText("#,##0.000");
            // Apply stores everything but leaves the window open, so the checks up to cmdOK show
            // what Apply alone did to the row, the options in memory and the settings.
            child<QPushButton>(&dlg, "cmdApply")->click();
            QCOMPARE(sysValue("SELECT opcija1 FROM OpcijeVrk WHERE Konfiguracija = 'vrk'").toString(),
                     QStringLiteral("120"));
            // The program's letterhead mode went into the row with it.
            QCOMPARE(sysValue("SELECT Memorandum FROM OpcijeVrk WHERE Konfiguracija = 'vrk'").toInt(), 2);
            QCOMPARE(app::opcije().Stopa, Money::fromInt(21));
            QCOMPARE(app::konfiguracija().Opcija1, qint16(120));
            auto get = [](const char* s, const char* k) {
                return MojModul::IniVrednost("GET", QLatin1String(s), QLatin1String(k));
            };
            QCOMPARE(get("Format", "PrCena"), QStringLiteral("#,##0.000"));
            QCOMPARE(get("PDV", "Stopa"), QStringLiteral("21"));
            QCOMPARE(get("PDV", "Aktivan"), QStringLiteral("True"));
            QVERIFY(!get("Opsti", "XpStil").isEmpty());
            QVERIFY(!get("Opsti", "Boja").isEmpty());
            child<QPushButton>(&dlg, "cmdOK")->click();
        }
        QCOMPARE(app::konfiguracija().Opcija1, qint16(120));
    }

    void optionsOnTheWindowsTabStoreOnlyTheSettings()
    {
        if (sysValue("SELECT COUNT(*) FROM OpcijeVrk").toInt() == 0)
            f.exec("INSERT INTO OpcijeVrk (Konfiguracija, artikal_barkod_sifra, DuzinaSifre, Memorandum, opcija1) "
                   "VALUES ('vrk', 0, 6, 0, '0')");
        f.exec("UPDATE OpcijeVrk SET DuzinaSifre = 6");
        // The right is set before the dialog is made and loaded, and with it cmdVrkIni is shown.
        app::prava().PravoSuperuser = true;
        frmOptions dlg;
        QVERIFY(dlg.Ucitaj());
        QVERIFY(!child<QPushButton>(&dlg, "cmdVrkIni")->isHidden());
        auto* duzina = child<QLineEdit>(&dlg, "txtOpcije_1");
        // The digit is typed, not set, so it passes through the box's own key handling. Selecting
        // the text first makes the 8 replace the 6 rather than join it.
        duzina->setFocus();
        duzina->selectAll();
        QTest::keyClicks(duzina, "8");
        QCOMPARE(duzina->text(), QStringLiteral("8"));
        child<QLineEdit>(&dlg, "txtOpcije1")->setText("19,5");
        // The tab open at the moment of OK decides what is stored. From tab 2 the rate typed as
        // "19,5" reaches the settings as 19.5, while the typed length 8 is not written and the row
        // keeps 6.
        dlg.izaberiTab(2);
        QCOMPARE(dlg.tekuciTab(), 2);
        child<QPushButton>(&dlg, "cmdOK")->click();
        QCOMPARE(sysValue("SELECT DuzinaSifre FROM OpcijeVrk WHERE Konfiguracija = 'vrk'").toInt(), 6);
        QCOMPARE(app::opcije().Stopa.toString(1), QStringLiteral("19.5"));
        QCOMPARE(MojModul::IniVrednost("GET", "PDV", "Stopa"), QStringLiteral("19.5"));
        // Closing loaded the configuration from the unchanged row.
        QCOMPARE(app::konfiguracija().DuzinaSifre, qint16(6));
    }

    void optionsTabsAndKeys()
    {
        if (sysValue("SELECT COUNT(*) FROM OpcijeVrk").toInt() == 0)
            f.exec("INSERT INTO OpcijeVrk (Konfiguracija, artikal_barkod_sifra, DuzinaSifre, Memorandum, opcija1) "
                   "VALUES ('vrk', 0, 6, 0, '0')");
        QVariantList firma;
        // Records the arguments instead of opening an editor that would wait for a user. The modal
        // flag is added at the end, which makes four entries.
        app::registrujFormu("frmKorisnici", [&](const QVariantList& a, bool modalno) {
            firma = a;
            firma << modalno;
            return app::Ishod::ok();
        });
        frmOptions dlg;
        QVERIFY(dlg.Ucitaj());
        // The firm tab opens the firm editor for the open firm and year, then comes back.
        dlg.izaberiTab(1);
        QCOMPARE(firma, (QVariantList{"01", "2025", false, true}));
        QCOMPARE(dlg.tekuciTab(), 0);
        // The keys go round the tabs: backwards from 0 to 2, then forwards from 2 to 0. One more
        // step forwards reaches the firm tab, which opens the editor and returns to 0.
        QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dlg.tekuciTab(), 2);
        QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(dlg.tekuciTab(), 0);
        // Emptied so that the four entries checked next can come from nothing but the second
        // opening, the one made by the key.
        firma.clear();
        QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(firma.size(), 4);
        QCOMPARE(dlg.tekuciTab(), 0);
        // Without a logged-in user the journal button does nothing.
        child<QPushButton>(&dlg, "cmdDnevnik")->click();
        QCOMPARE(dlg.result(), 0);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void optionsWithoutTheirTablesSayWhy()
    {
        // The options tables cannot be opened for this firm code, so Ucitaj returns false and
        // gives the reason in a message. init sets the code back to 01 for the next test.
        app::appState().SifraFirme = QStringLiteral("99");
        frmOptions dlg;
        QVERIFY(!dlg.Ucitaj());
        QCOMPARE(msg->last().text, QStringLiteral("Nemoguće otvaranje potrebnih tabela za podešavanje opcija programa"));
    }
};

VRK_TEST_MAIN(TstFirmOptions)
#include "tst_firmoptions.moc"
