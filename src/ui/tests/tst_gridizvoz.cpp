// The grid's spreadsheet exports: a grid over a real table written to .xlsx
// and .ods and read back as a spreadsheet program would (the package's XML,
// and where they are installed the Python readers and the office suite's own
// converter), the companion's data file, and the save rules of the workbook.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/shell/DesktopOpener.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "ui/export/OdsIzvoz.h"
#include "ui/grid/GridExcel.h"
#include "ui/grid/clsGrid.h"
#include "ui/grid/ooGrid.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <zip.h>

#include "GridIzvozProvere.h"

using namespace vrk;

namespace {

// Reads one entry of a zip package whole. The result is empty when the package cannot be opened or
// has no such entry, so a search in it simply finds nothing. If asked, it also reports the entry's
// position in the package, or -1 when the entry is not there; when the package does not open,
// indeks is left as it was.
QByteArray procitajIzPaketa(const QString& putanja, const char* ime, int* indeks = nullptr)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(putanja).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    if (indeks)
        *indeks = int(zip_name_locate(z, ime, 0));
    if (zip_file_t* f = zip_fopen(z, ime, 0)) {
        char buf[4096];
        zip_int64_t n;
        // zip_fread gives 0 at the end and a negative number on an error; both end the loop.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, int(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// The system's Python with its packages (a private interpreter on PATH may
// lack them).
QString python()
{
    // Looks in /usr/bin first and falls back to PATH only when nothing is there. An empty result
    // means there is no Python at all.
    const QString sistemski = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return sistemski.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : sistemski;
}

// Finds out whether a Python module is installed by importing it in a separate process. No Python,
// a failed import, a crash or more than 30 seconds all count as no, and the test then skips the
// part that needs the module.
bool imaModul(const QString& modul)
{
    const QString py = python();
    if (py.isEmpty())
        return false;
    QProcess p;
    p.start(py, {QStringLiteral("-c"), QStringLiteral("import ") + modul});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs a check script with the arguments; its output is the failure's text.
QString pokreniProveru(const char* skripta, const QStringList& argumenti, int cekanjeMs = 60000)
{
    QProcess p;
    // Errors go into the same stream as normal output, so a Python traceback ends up in the text
    // of the failed test.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The script's text is passed with -c, so no script file is needed; the arguments reach it as
    // sys.argv[1] and on.
    p.start(python(), QStringList{QStringLiteral("-c"), QString::fromUtf8(skripta)} + argumenti);
    if (!p.waitForFinished(cekanjeMs))
        return QStringLiteral("check did not finish");
    if (p.exitCode() != 0)
        return QString::fromUtf8(p.readAll());
    // An empty string means the check passed. Callers test for isEmpty and show the text
    // otherwise.
    return {};
}

// Codes such as Sifra, JMBG and Partner are text columns, because their leading zeros must survive
// the export. Skriven is for the hidden column and Bez for the one without a caption.
const char* const kTabela =
    "CREATE TABLE Izvoz (Id INTEGER PRIMARY KEY, Sifra VARCHAR(10), Naziv VARCHAR(60), Iznos NUMERIC(19,4), "
    "Kolicina DOUBLE PRECISION, Datum DATE, JMBG VARCHAR(13), Partner VARCHAR(6), Skriven VARCHAR(10), "
    "Bez VARCHAR(10))";

} // namespace

// Tests fill the grid with napraviGrid, export it and read the written file back. init and cleanup
// run around each test and each data row: they reset the firm's data and settings, take over the
// messages and the opening of files, and drop the grid and its data again.
class TstGridIzvoz : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    // Has no parent form; cleanup destroys it before the model it shows.
    std::unique_ptr<DataGrid> m_grid;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    // The files that would have been opened on the desktop, in order, as recorded by the opener
    // that init installs.
    QList<QUrl> m_otvoreni;

    // The grid of the exports: two rows, a hidden column and one without a caption.
    bool napraviGrid(int dialect)
    {
        // A null m_db with a false result means that the database is not available. A false result
        // with m_db set is a real failure, and xlsxSheet tells the two apart.
        m_db = test::TestDatabase::create(dialect);
        if (!m_db)
            return false;
        auto& c = m_db->connection();
        if (!c.execute(QString::fromLatin1(kTabela)))
            return false;
        // The values are picked for what an export can spoil: leading zeros, Serbian letters, a
        // negative amount and, in the second row, a "|", which is the separator of the companion's
        // data file. 'tajna' sits in a hidden column and must turn up in no file.
        if (!c.execute(QStringLiteral("INSERT INTO Izvoz VALUES (1, '00123', 'Čokolada šđž ŠĐŽČĆ', 1234.5, 2.5, "
                                      "'2024-03-05', '0101990123456', '000042', 'tajna', 'x')"))
            || !c.execute(QStringLiteral("INSERT INTO Izvoz VALUES (2, '00124', 'a|b', -0.5, 1.25, '2024-03-06', "
                                         "'0202990123456', '000043', 'tajna', 'y')")))
            return false;
        m_rs = std::make_unique<ado::Recordset>();
        if (!m_rs->open(QStringLiteral("SELECT Id, Sifra, Naziv, Iznos, Kolicina, Datum, JMBG, Partner, Skriven, Bez "
                                       "FROM Izvoz ORDER BY Id"),
                        c, ado::CursorType::Static, ado::LockType::Optimistic))
            return false;
        m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
        m_grid = std::make_unique<DataGrid>();
        m_grid->setModel(m_model.get());
        m_grid->setCaption(QStringLiteral("Artikli"));
        // Id and Skriven are hidden, which leaves eight of the ten columns. One of the eight, Bez,
        // gets an empty caption below.
        m_grid->column(QStringLiteral("Id"))->setVisible(false);
        m_grid->column(QStringLiteral("Skriven"))->setVisible(false);
        // Field, caption and width. The captions matter because the export rules go by them, and
        // NAZIV ARTIKLA is in capitals since those rules can depend on case.
        const struct { const char* polje; const char* naslov; int sirina; } kolone[] = {
            {"Sifra", "Sifra", 1100}, {"Naziv", "NAZIV ARTIKLA", 3300}, {"Iznos", "Iznos", 1650},
            {"Kolicina", "Kolicina", 1200}, {"Datum", "Datum", 1200}, {"JMBG", "JMBG", 1500},
            {"Partner", "Partner", 900}, {"Bez", "", 600}};
        for (const auto& k : kolone) {
            DataGridColumn* kol = m_grid->column(QString::fromLatin1(k.polje));
            kol->setCaption(QString::fromUtf8(k.naslov));
            kol->setWidth(k.sirina);
            kol->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        }
        // The one column with a number format of its own, to show that the format is carried into
        // the workbook.
        m_grid->column(QStringLiteral("Kolicina"))->setNumberFormat(QStringLiteral("0.000"));
        return true;
    }

private slots:
    void initTestCase()
    {
        // Keeps the settings and data of the run out of the user's folders.
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        // The user's documents are the default folder of the workbooks.
        qputenv("HOME", m_home.path().toUtf8());
        // With HOME moved and an empty configuration folder, Qt takes HOME/Documents as the
        // documents folder. It has to exist before a workbook can be saved there.
        QDir().mkpath(m_home.filePath(QStringLiteral("Documents")));
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    // The firm's data goes into the exported files and is checked there, so it is set afresh each
    // time. DuzinaPartner is set back to 0 because odsRules changes it.
    void init()
    {
        auto& st = app::appState();
        st.NazivFirme = QStringLiteral("Demo firma");
        st.MestoFirme = QStringLiteral("Podgorica");
        st.AdresaFirme = QStringLiteral("Njegoševa 1");
        app::konfiguracija().DuzinaPartner = 0;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        m_otvoreni.clear();
        // Notes the file and reports success without starting a program. It captures this, which
        // is why cleanup takes it out again.
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreni << u;
            return true;
        });
    }
    void cleanup()
    {
        shell::setDesktopOpener({});
        // The grid goes before its model, the model before its recordset, and the recordset before
        // the database it reads from.
        m_grid.reset();
        m_model.reset();
        m_rs.reset();
        m_db.reset();
        m_poruke.reset();
    }

    // The sheet of the grid in the .xlsx package: firm rows, title, grey
    // wrapped captions, typed cells, formats, widths, zoom, no hidden column.
    void xlsxSheet_data() { test::addDialectRows(); }
    void xlsxSheet()
    {
        QFETCH(int, dialect);
        const bool ima = napraviGrid(dialect);
        // Checked before ima: a missing database skips the case, while a fixture that fails on a
        // present one fails the test.
        if (!m_db)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(ima);
        const izvoz::XlsxList list = grid::xlsxListGrida(m_grid.get(), m_rs.get(), QStringLiteral("Pregled artikala"));
        // Ten fields less the hidden Id and Skriven.
        QCOMPARE(list.kolone.size(), size_t(8));
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("Export.xlsx"));
        QString greska;
        QVERIFY2(izvoz::zapisiXlsx(list, put, &greska), qPrintable(greska));

        const QByteArray sheet = procitajIzPaketa(put, "xl/worksheets/sheet1.xml");
        const QByteArray stilovi = procitajIzPaketa(put, "xl/styles.xml");
        QVERIFY(sheet.contains("zoomScale=\"90\""));
        QVERIFY(sheet.contains(QStringLiteral("Čokolada šđž ŠĐŽČĆ").toUtf8()));
        // Numbers are stored as numbers with a decimal point, whatever the locale, so a
        // spreadsheet can calculate with them.
        QVERIFY(sheet.contains("<v>1234.5</v>"));
        QVERIFY(sheet.contains("<v>-0.5</v>"));
        // Codes are stored as text. As numbers, 00123 and 000042 would lose their zeros.
        QVERIFY(sheet.contains("<t>00123</t>"));
        QVERIFY(sheet.contains("<t>000042</t>"));
        QVERIFY(!sheet.contains("tajna"));
        // Column A has no cell in the third row, not even an empty one.
        QVERIFY(!sheet.contains("<c r=\"A3\""));
        // Widths are twips / 110 (the stored width adds the cell's padding).
        QVERIFY(sheet.contains("min=\"2\" max=\"2\" width=\"30.7"));
        // The styles part holds the grey caption fill, wrapped captions, Kolicina's own format and
        // the title's size 18 in Arial.
        QVERIFY(stilovi.contains("C0C0C0"));
        QVERIFY(stilovi.contains("wrapText=\"1\""));
        QVERIFY(stilovi.contains("formatCode=\"0.000\""));
        QVERIFY(stilovi.contains("<sz val=\"18\"/>"));
        QVERIFY(stilovi.contains("Arial"));

        // Comes after the checks on the raw package, so those count even on a machine without the
        // reader.
        if (!imaModul(QStringLiteral("openpyxl")))
            QSKIP("python3-openpyxl is not installed: the package was checked, not read by a spreadsheet reader");
        const QString ne = pokreniProveru(kXlsxProvera, {put});
        QVERIFY2(ne.isEmpty(), qPrintable(ne));
    }

    // The same grid as .ods: the package's shape, typed cells in the Serbian
    // locale, the partner code's zeros, and the setting left as it was.
    void odsSheet()
    {
        QVERIFY(napraviGrid(1));
        QTemporaryDir dir;
        ooGrid oo(dir.path());
        // Says whether the export can be done with this folder;
        // unwritableWorkbookTakesTheOtherRoad has the case where it cannot.
        QVERIFY(oo.ooPostoji());
        QVERIFY2(oo.ExportToOo(m_grid.get(), QStringLiteral("Pregled artikala")), qPrintable(oo.greska()));
        QVERIFY(oo.putanja().endsWith(QLatin1String(".ods")));
        QCOMPARE(QFileInfo(oo.putanja()).fileName().left(6), QStringLiteral("Export"));
        // The finished file is opened exactly once, and it is the one putanja names.
        QCOMPARE(m_otvoreni.size(), 1);
        QCOMPARE(m_otvoreni.first().toLocalFile(), oo.putanja());
        // With the setting at 0 the partner code is written with six digits, but that six must not
        // be stored back into the setting.
        QCOMPARE(app::konfiguracija().DuzinaPartner, qint16(0));

        int indeks = -1;
        QCOMPARE(procitajIzPaketa(oo.putanja(), "mimetype", &indeks),
                 QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        // The OpenDocument packaging rules want mimetype as the first entry, so that a program can
        // tell the file's type from its first bytes.
        QCOMPARE(indeks, 0);
        const QByteArray sadrzaj = procitajIzPaketa(oo.putanja(), "content.xml");
        QVERIFY(!procitajIzPaketa(oo.putanja(), "META-INF/manifest.xml").isEmpty());
        QVERIFY(sadrzaj.contains("number:language=\"sh\" number:country=\"RS\""));
        // The amount is written with four decimals, the scale of the NUMERIC(19,4) column.
        QVERIFY(sadrzaj.contains("office:value-type=\"float\" office:value=\"1234.5000\""));
        QVERIFY(sadrzaj.contains("office:date-value=\"2024-03-05\""));
        // The partner code is a number with a format of at least six digits, so 42 shows as
        // 000042.
        QVERIFY(sadrzaj.contains("number:min-integer-digits=\"6\""));
        QVERIFY(!sadrzaj.contains("tajna"));

        if (!imaModul(QStringLiteral("odf")))
            QSKIP("python3-odf is not installed: the package was checked, not read by an .ods reader");
        const QString ne = pokreniProveru(kOdsProvera, {oo.putanja()});
        QVERIFY2(ne.isEmpty(), qPrintable(ne));
    }

    // Blanks keep their number and a stray control character in a note does
    // not spoil either package.
    void odsTextAndControlCharacters()
    {
        QTemporaryDir dir;
        izvoz::OdsList ods;
        ods.kolone.push_back({QStringLiteral("Napomena")});
        // Two blanks at the start, two in the middle and one at the end. OpenDocument readers
        // collapse plain runs of blanks, so they have to be written as text:s elements.
        ods.redovi.push_back({QStringLiteral("  dva  razmaka ")});
        // The literal is split because "\x01b" would be read as one hexadecimal escape that takes
        // in the b.
        ods.redovi.push_back({QStringLiteral("a\x01" "b")});
        const QString put = dir.filePath(QStringLiteral("t.ods"));
        QString greska;
        QVERIFY2(izvoz::zapisiOds(ods, put, &greska), qPrintable(greska));
        izvoz::XlsxList xlsx;
        xlsx.kolone.push_back({QStringLiteral("Napomena")});
        xlsx.redovi.push_back({QStringLiteral("a\x01" "b")});
        const QString putX = dir.filePath(QStringLiteral("t.xlsx"));
        QVERIFY2(izvoz::zapisiXlsx(xlsx, putX, &greska), qPrintable(greska));
        // Both sheets go through a strict XML reader. XML 1.0 does not allow the character U+0001,
        // so a copy of it in either file would end in a parse error.
        for (const auto& [paket, deo] : {std::pair{put, "content.xml"}, std::pair{putX, "xl/worksheets/sheet1.xml"}}) {
            QXmlStreamReader r(procitajIzPaketa(paket, deo));
            while (!r.atEnd())
                r.readNext();
            QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        }
        const QByteArray sadrzaj = procitajIzPaketa(put, "content.xml");
        // A run of two blanks carries the count 2; the single one at the end is a bare text:s.
        QVERIFY(sadrzaj.contains("<text:p><text:s text:c=\"2\"/>dva<text:s text:c=\"2\"/>razmaka<text:s/></text:p>"));
        // The control character is left out, and the letters around it stay.
        QVERIFY(sadrzaj.contains("<text:p>ab</text:p>"));
    }

    // The caption rules of the .ods sheet, by visible position.
    void odsRules_data()
    {
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("duzinaPartnera");
        QTest::addColumn<int>("ocekivan");  // OdsFormat
        // The number of digits to fill up with leading zeros, for example 13 for JMBG; 0 where the
        // rule does not apply.
        QTest::addColumn<int>("nula");
        QTest::addColumn<int>("poravnanje");
        using F = izvoz::OdsFormat;
        QTest::newRow("JMBG, not the JM prefix") << "JMBG" << "" << 0 << int(F::Nule) << 13 << 1;
        // Case matters here: this caption gets no rule, while NAZIV ARTIKLA in the next row gets
        // alignment 1. Sifra, in contrast, is found whatever its case.
        QTest::newRow("Naziv artikla: no prefix") << "Naziv artikla" << "" << 0 << int(F::Nijedan) << 0 << 0;
        QTest::newRow("NAZIV ARTIKLA") << "NAZIV ARTIKLA" << "" << 0 << int(F::Nijedan) << 0 << 1;
        QTest::newRow("Sifra upper-cased") << "Sifra" << "" << 0 << int(F::Nijedan) << 0 << 1;
        QTest::newRow("barcode") << "Barkod" << "" << 0 << int(F::Nule) << 13 << 1;
        QTest::newRow("account as text") << "Konto" << "" << 0 << int(F::Tekst) << 0 << 0;
        // The length comes from the DuzinaPartner setting, here 4. In the next row the setting is
        // 0, and six is used in its place.
        QTest::newRow("partner of four") << "Partner" << "" << 4 << int(F::Nule) << 4 << 1;
        QTest::newRow("partner of none is six") << "Analitika" << "" << 0 << int(F::Nule) << 6 << 1;
        // The column has the format 0.00, yet it gets no decimals: the caption ID ends the search
        // before the number format is looked at.
        QTest::newRow("ID stops the rules") << "ID" << "0.00" << 0 << int(F::Nijedan) << 0 << 0;
        // The column's own format is tried before the caption, so this Iznos gets two decimals,
        // while "Iznos PDV" without a format gets the plain number format.
        QTest::newRow("own format before IZNOS") << "Iznos" << "#,##0.00" << 0 << int(F::DveDecimale) << 0 << 3;
        QTest::newRow("Fixed") << "Cena" << "Fixed" << 0 << int(F::DveDecimale) << 0 << 3;
        QTest::newRow("IZNOS") << "Iznos PDV" << "" << 0 << int(F::Broj) << 0 << 3;
        // By the column's format, only two decimals count here; 0.000 gives no rule, and the
        // caption has none either.
        QTest::newRow("three decimals are not a rule") << "Kolicina" << "0.000" << 0 << int(F::Nijedan) << 0 << 0;
        QTest::newRow("VALUTA") << "Valuta" << "" << 0 << int(F::Datum) << 0 << 3;
    }
    void odsRules()
    {
        QFETCH(QString, naslov);
        QFETCH(QString, format);
        QFETCH(int, duzinaPartnera);
        QFETCH(int, ocekivan);
        QFETCH(int, nula);
        QFETCH(int, poravnanje);
        app::konfiguracija().DuzinaPartner = qint16(duzinaPartnera);
        // An empty model with two columns is enough, since the rules look at captions, formats and
        // widths and not at the data.
        QStandardItemModel model(1, 2);
        DataGrid g;
        g.setModel(&model);
        // With column 0 hidden, the tested column is the first visible one though its index is 1.
        // This shows that the rules count visible positions.
        g.column(0)->setVisible(false);
        g.column(1)->setCaption(naslov);
        g.column(1)->setNumberFormat(format);
        g.column(1)->setWidth(1000);
        const izvoz::OdsList list = odsListGrida(&g, QString());
        QCOMPARE(list.kolone.size(), size_t(1));
        QCOMPARE(int(list.kolone[0].format), ocekivan);
        QCOMPARE(list.kolone[0].nula, nula);
        QCOMPARE(list.kolone[0].poravnanje, poravnanje);
        // The first visible column keeps the grid's width.
        QCOMPARE(list.kolone[0].sirinaMm, 14.0);
        // The list may work with a length of six, but the setting has to come out as it went in.
        QCOMPARE(app::konfiguracija().DuzinaPartner, qint16(duzinaPartnera));
    }

    // A real spreadsheet program opens both files and finds the same cells.
    void officeSuiteReadsBoth()
    {
        // Needs both the office program and Python, which runs the check script.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() || python().isEmpty())
            QSKIP("libreoffice-calc-nogui is not installed");
        QVERIFY(napraviGrid(1));
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("Grid.xlsx"));
        QString greska;
        QVERIFY2(izvoz::zapisiXlsx(grid::xlsxListGrida(m_grid.get(), m_rs.get(), QStringLiteral("Pregled")), xlsx,
                                   &greska),
                 qPrintable(greska));
        const QString ods = dir.filePath(QStringLiteral("Grid.ods"));
        QVERIFY2(izvoz::zapisiOds(odsListGrida(m_grid.get(), QStringLiteral("Pregled")), ods, &greska),
                 qPrintable(greska));
        // Ten minutes, where other checks get one, because the script starts the office program
        // itself. The paths go in the order .xlsx, .ods.
        const QString ne = pokreniProveru(kSofficeProvera, {xlsx, ods}, 600000);
        QVERIFY2(ne.isEmpty(), qPrintable(ne));
    }

    // The companion's data file: captions, rows as shown with "|" kept in
    // its field, the title line and the format line without the uncaptioned column.
    void companionDataFile()
    {
        QVERIFY(napraviGrid(1));
        // Leaves Sifra, Naziv, Iznos, Datum and the uncaptioned Bez: five columns, four of them
        // with a caption.
        for (const char* skrivena : {"Kolicina", "JMBG", "Partner"})
            m_grid->column(QString::fromLatin1(skrivena))->setVisible(false);
        m_grid->column(QStringLiteral("Naziv"))->setCaption(QStringLiteral("Naziv"));
        QTemporaryDir dir;
        const QString put = dir.filePath(QStringLiteral("Export.vrkcsv"));
        QString greska;
        QVERIFY2(grid::zapisiVrkcsv(m_grid.get(), m_rs.get(), QStringLiteral("Pregled"), put, &greska),
                 qPrintable(greska));
        QFile f(put);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray sve = f.readAll();
        QVERIFY(sve.endsWith("\r\n"));
        const QStringList redovi = QString::fromUtf8(sve).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One line of captions, two rows, the title line and the format line.
        QCOMPARE(redovi.size(), 5);
        // The "|" at the end is followed by the empty caption of the fifth column.
        QCOMPARE(redovi[0], QStringLiteral("Sifra|Naziv|Iznos|Datum|"));
        // Still five fields, although Naziv holds "a|b". The separator inside a value is replaced
        // by "¦"; left in, it would make six fields and shift the rest of the row.
        QCOMPARE(redovi[2].split(QLatin1Char('|')).size(), 5);
        QCOMPARE(redovi[2].split(QLatin1Char('|')).at(1), QStringLiteral("a¦b"));
        QCOMPARE(redovi[3], QStringLiteral("--naslov:Pregled|Firma: Demo firma|Mesto: Podgorica,Njegoševa 1"));
        // Visible positions from 0, with a code where there is one: n2 for Iznos and d for Datum.
        // The fifth column has no caption and so no entry.
        QCOMPARE(redovi[4], QStringLiteral("--format:|0|1|2:n2|3:d"));
    }

    void companionFormatCodes_data()
    {
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("kod");
        // The field's type decides here: a SIFRA of type 6 is still an amount with two decimals.
        QTest::newRow("SIFRA on a currency field") << "SIFRA" << "" << 6 << "n2";
        // Three decimals also give n2, unlike in the .ods rules, where 0.000 gives no format.
        QTest::newRow("three decimals") << "Kolicina" << "0.000" << 5 << "n2";
        QTest::newRow("#,##0.000") << "Cena" << "#,##0.000" << 5 << "n2";
        QTest::newRow("DATUM UNOSA") << "DATUM UNOSA" << "" << 7 << "d";
        // ID ignores its number format, but in the next row type 6 still makes it n2. So the type
        // is looked at before the caption ID ends the search.
        QTest::newRow("ID with a number format") << "ID" << "0.00" << 3 << "";
        QTest::newRow("ID on currency") << "ID" << "" << 6 << "n2";
        QTest::newRow("JMBG") << "JMBG" << "" << 202 << "";
        // In this spelling the caption counts as no known prefix, so the search goes on and finds
        // "datum" further along. The code is d even for a text field.
        QTest::newRow("Naziv artikla is no prefix") << "Naziv artikla datum" << "" << 202 << "d";
        QTest::newRow("STANJE") << "Stanje" << "" << 5 << "n2";
        QTest::newRow("Partner") << "Partner" << "0.00" << 202 << "";
    }
    void companionFormatCodes()
    {
        QFETCH(QString, naslov);
        QFETCH(QString, format);
        QFETCH(int, tip);
        QFETCH(QString, kod);
        QCOMPARE(grid::kodFormataNet(naslov, format, tip), kod);
    }

    // The workbook of the grid tool: the settings written once, the folder
    // setting followed, the file opened; a second export in the same second
    // asks, and No leads to the save dialog.
    void exportToWorkbook()
    {
        QVERIFY(napraviGrid(1));
        QTemporaryDir folder;
        const QString opsti = QStringLiteral("Opsti");
        // Both settings are emptied first, so that the values read after the export are the
        // defaults which the export itself wrote.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"), QString());
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"), QString());
        clsGrid alat;
        alat.setGrdTabela(m_grid.get());
        alat.setRsGrid(m_rs.get());
        alat.ExportUExcel(QString());
        // The default is 0, which means saving without a dialog.
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), opsti, QStringLiteral("ExcelPrikazDialoga")),
                 QStringLiteral("0"));
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), opsti, QStringLiteral("ExcelPutanjaDokumenta")),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // The file written is named, then opened.
        QCOMPARE(m_otvoreni.size(), 1);
        QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Podaci izvezeni u fajl: ")
                                                + QDir::toNativeSeparators(m_otvoreni.first().toLocalFile())});
        QCOMPARE(QFileInfo(m_otvoreni.first().toLocalFile()).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"),
                                     folder.path());
        // The names of the next seconds are taken, so the export meets one.
        const QDateTime sada = QDateTime::currentDateTime();
        // The names carry the time to the second. Five taken names, from now to four seconds on,
        // make sure the export meets an existing file even if the clock moves on meanwhile.
        for (int s = 0; s < 5; ++s) {
            QFile f(QDir(folder.path()).filePath(grid::imeIzvoza(sada.addSecs(s), QStringLiteral("xlsx"))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString izabran = folder.filePath(QStringLiteral("Moja tabela.xls"));
        m_poruke->clear();
        // The answers are queued in the order of the questions: No to overwriting, then the file
        // for the save dialog that follows.
        m_poruke->answer(MsgNo);
        m_poruke->answerFile(izabran);
        m_otvoreni.clear();
        alat.ExportUExcel(QStringLiteral("Pregled"));
        // The order counts: the question about overwriting, the save dialog, then the name of the
        // file really written.
        QCOMPARE(m_poruke->texts(), (QStringList{QStringLiteral("Fajl već postoji, da li želite da ga prepišete?"),
                                                 QStringLiteral("Snimite tabelu u excel fajl"),
                                                 QStringLiteral("Podaci izvezeni u fajl: ")
                                                     + QDir::toNativeSeparators(izabran + QLatin1Char('x'))}));
        // The older format's name is saved in the newer format.
        QCOMPARE(m_otvoreni.size(), 1);
        // "Moja tabela.xls" gains an x and becomes .xlsx, so the extension agrees with the
        // content.
        QCOMPARE(m_otvoreni.first().toLocalFile(), izabran + QLatin1Char('x'));
        QVERIFY(procitajIzPaketa(izabran + QLatin1Char('x'), "xl/worksheets/sheet1.xml").contains("Pregled"));

        // 1, -1 and True show the dialog; cancelling it writes nothing.
        for (const char* v : {"1", "-1", "True"}) {
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"),
                                         QString::fromLatin1(v));
            m_poruke->clear();
            m_otvoreni.clear();
            // No file has been queued since the clear, which the dialog takes as cancelled: it is
            // shown, but nothing is written or opened.
            alat.ExportUExcel(QString());
            QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Snimite tabelu u excel fajl")});
            QVERIFY(m_otvoreni.isEmpty());
        }
        // A value that is no yes/no ends the export before anything is asked.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"),
                                     QStringLiteral("mozda"));
        m_poruke->clear();
        alat.ExportUExcel(QString());
        // Neither a question nor an error is shown, and no file is opened.
        QVERIFY(m_poruke->shown().isEmpty());
        QVERIFY(m_otvoreni.isEmpty());
    }

    // The companion road: the data file beside the workbook, the companion
    // started with it and the target, and the workbook it writes; a data file
    // that cannot be written starts nothing and says why.
    void exportThroughCompanion()
    {
        QVERIFY(napraviGrid(1));
        QTemporaryDir folder;
        const QString opsti = QStringLiteral("Opsti");
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"),
                                     QStringLiteral("0"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"),
                                     folder.path());
        // VRK_COMPANION_DIR is a string literal set when the test is built. The companion has to
        // be built already, which the next line checks.
        const QString program = QStringLiteral(VRK_COMPANION_DIR "/vrkexcel");
        QVERIFY(QFileInfo(program).isExecutable());
        clsGrid alat;
        alat.setGrdTabela(m_grid.get());
        alat.setRsGrid(m_rs.get());
        alat.ExportUExcelNet(QStringLiteral("Pregled"), program);
        QVERIFY2(m_poruke->shown().isEmpty(), qPrintable(m_poruke->texts().join(QLatin1Char('\n'))));
        QDir d(folder.path());
        // Found by pattern, since the name depends on the time of the export.
        const QStringList podaci = d.entryList({QStringLiteral("Export*.vrkcsv")}, QDir::Files);
        QCOMPARE(podaci.size(), 1);
        // The companion's workbook has the same base name as the data file beside it.
        const QString cilj = d.filePath(QString(podaci.first()).replace(QLatin1String(".vrkcsv"), QLatin1String(".xlsx")));
        // The companion runs on its own after ExportUExcelNet has returned, so the test has to
        // wait for its file.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(cilj).size() > 0, 30000);
        // A size above zero does not mean the file is complete. A half-written package reads as
        // empty or without the value, and the check is simply tried again for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(procitajIzPaketa(cilj, "xl/worksheets/sheet1.xml").contains("<v>1234.5</v>"), 30000);
        const QByteArray sheet = procitajIzPaketa(cilj, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("Pregled"));
        QVERIFY(sheet.contains("<t>00123</t>"));
        // The replaced separator stays "¦" in the workbook; the companion does not turn it back
        // into "|".
        QVERIFY(sheet.contains(QStringLiteral("a¦b").toUtf8()));

        // A folder that does not exist. The export has to say so, and must not create it.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"),
                                     folder.filePath(QStringLiteral("nema")));
        alat.ExportUExcelNet(QStringLiteral("Pregled"), program);
        QCOMPARE(m_poruke->shown().size(), 1);
        QVERIFY(m_poruke->last().text.contains(QStringLiteral("Nije moguće napraviti fajl")));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("nema"))));
    }

    // A workbook that cannot be made goes to the .ods export; when that
    // cannot be made either, the user is told.
    void unwritableWorkbookTakesTheOtherRoad()
    {
        QVERIFY(napraviGrid(1));
        const QString opsti = QStringLiteral("Opsti");
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"),
                                     QStringLiteral("0"));
        // Two missing levels, so no workbook can be written there.
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"),
                                     m_home.filePath(QStringLiteral("nema/fascikle")));
        clsGrid alat;
        alat.setGrdTabela(m_grid.get());
        alat.ExportUExcel(QString());
        QCOMPARE(m_otvoreni.size(), 1);
        // The .ods file is opened in the workbook's place, and the message names this file and not
        // the one that failed.
        QVERIFY(m_otvoreni.first().toLocalFile().endsWith(QLatin1String(".ods")));
        QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Podaci izvezeni u fajl: ")
                                                + QDir::toNativeSeparators(m_otvoreni.first().toLocalFile())});

        // Given the same missing folder directly, the .ods export reports that it cannot be done.
        ooGrid nemoguc(m_home.filePath(QStringLiteral("nema/fascikle")));
        QVERIFY(!nemoguc.ooPostoji());
    }
};

VRK_TEST_MAIN(TstGridIzvoz)
#include "tst_gridizvoz.moc"
