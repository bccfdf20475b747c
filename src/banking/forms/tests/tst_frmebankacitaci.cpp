// The statement window's readers headless, on both databases: each bank
// format chosen, read and shown; refused files told and cleared; the
// download folder's statements moved and converted; one file from another
// folder; the user guide on F1.
#include "testsupport/TestMain.h"
#include "banking/tests/EBankaFixture.h"
#include "banking/tests/PisacIzvoda.h"

#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "banking/forms/CitaciIzvoda.h"
#include "banking/forms/KonverterIzvoda.h"
#include "banking/forms/frmEBanka.h"
#include "banking/readers/PdfHtmIzvod.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/SettingsFiles.h"
#include "db/Formatiranje.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/settings/Registry.h"
#include "core/session/AppState.h"
#include "platform/core/LegacyText.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/RunAndWait.h"
#include "platform/shell/Workstation.h"
#include "platform/dialogs/QtMessageService.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::banking;
using K = IzvodEBanke;

namespace {

// One statement as the converter reads it: header lines, then the column
// headings and three lines.
const QStringList kZaglavlje = {QStringLiteral("Račun: 510-0000000012345-67"), QStringLiteral("Izvod br.: 12"),
                                QStringLiteral("Datum: 15.03.2024"), QStringLiteral("Prethodno stanje: 1.000,00"),
                                QStringLiteral("Novo stanje: 1.030,00"), QStringLiteral("PIB: 02345678"),
                                QStringLiteral("Vlasnik: Firma Čačak")};
// The first row holds the headings, so the three items are rows 1 to 3. The amounts agree with the
// header: 1.000,00 + 50,00 − 20,00 = 1.030,00. The accounts match what init() enters: the first
// belongs to partner 000012, the second to konto 5530, and the third to nobody, so that one must
// come in without konto or partner. Tests that change a cell or drop a row work on a copy.
const QList<QStringList> kStavke = {
    {QStringLiteral("Datum"), QStringLiteral("Račun"), QStringLiteral("Naziv"), QStringLiteral("Svrha"),
     QStringLiteral("Isplata"), QStringLiteral("Uplata")},
    {QStringLiteral("15.03.2024"), QStringLiteral("520-0000000012345-01"), QStringLiteral("Kupac"),
     QStringLiteral("Račun 12"), QStringLiteral("0,00"), QStringLiteral("50,00")},
    {QStringLiteral("15.03.2024"), QStringLiteral("530-0000000000777-11"), QStringLiteral("Banka"),
     QStringLiteral("Provizija"), QStringLiteral("20,00"), QStringLiteral("0,00")},
    {QStringLiteral("15.03.2024"), QStringLiteral("540-0000000000001-99"), QStringLiteral("Niko Nikić"),
     QStringLiteral("Povraćaj"), QStringLiteral("0,00"), QStringLiteral("0,00")},
};

// Draws the statement as real text at fixed positions, one drawText() per cell, so that pdftotext
// can give the columns back. An empty stavke leaves just the header lines, which is how the
// invoices that are no statement are made.
bool napraviPdf(const QString& put, const QStringList& zaglavlje, const QList<QStringList>& stavke)
{
    QPdfWriter pdf(put);
    // At 72 dots per inch one unit is one point, so the coordinates below and the font's pixel
    // size of 9 are all in points.
    pdf.setResolution(72);
    QPainter p(&pdf);
    // The painter is not active when the file cannot be opened for writing; the callers wrap the
    // result in QVERIFY and stop there.
    if (!p.isActive())
        return false;
    // The texts contain č and ć, so the font must have those letters or they would not come back
    // from the PDF.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    int y = 40;
    for (const QString& l : zaglavlje) {
        p.drawText(30, y, l);
        y += 14;
    }
    // Left edges of the six columns, in the order of the headings in kStavke. A row may have at
    // most six cells, since the cell's index picks the position here.
    const int x[] = {30, 100, 230, 330, 430, 490};
    for (const QStringList& r : stavke) {
        // The step comes before the row is drawn, which leaves an empty line between header and
        // table. With seven header lines the last one is at 124, y ends at 138, and the headings
        // are drawn at 152.
        y += 14;
        for (int c = 0; c < r.size(); ++c)
            p.drawText(x[c], y, r[c]);
    }
    // end() finishes the PDF on disk; its result tells the caller whether the file can be used.
    return p.end();
}

// Formats an expected amount with the program's own formatter, so the label checks compare the
// amount itself and do not repeat the format as text.
QString iznos(double v)
{
    return MojModul::PoravnajBroj(v, QStringLiteral("#,##0.00"), 0);
}

// The same statement as a web page: header lines as paragraphs, rows as a table. The page number
// at the end is text after the last row, which the converter must not take for an item. The bytes
// are UTF-8 and the page does not declare its encoding.
QByteArray htm(const QStringList& zaglavlje, const QList<QStringList>& stavke)
{
    QString h = QStringLiteral("<html><body>");
    for (const QString& l : zaglavlje)
        h += QStringLiteral("<p>") + l.toHtmlEscaped() + QStringLiteral("</p>");
    h += QStringLiteral("<table>");
    for (const QStringList& r : stavke) {
        h += QStringLiteral("<tr>");
        for (const QString& c : r)
            h += QStringLiteral("<td>") + c.toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    return (h + QStringLiteral("</table><p>Strana 1</p></body></html>")).toUtf8();
}

} // namespace

// Each test runs against a fixture made anew by init(). The test writes its input files, queues
// the answers in the scripted message service and then clicks a button of the window. The answers
// must be queued before the click, because the click does not return until the whole reading is
// over.
class TstFrmEBankaCitaci : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;
    // Folder for a test's input files, under the fixture's home. It is a different folder from the
    // one FolderIzvoda() returns, where converted statements go.
    QString m_dir;
    // Local paths the window asked the desktop to open, in order; the hook set in init() records
    // them and opens nothing.
    QStringList m_otvoreni;

    QString put(const QString& ime) const { return QDir(m_dir).filePath(ime); }
    test::ScriptedMessageService& poruke() { return f->poruke; }
    // Flattens the statement's items to one string per row: konto|partner|name|account|paid
    // in|paid out, amounts with two decimals. A customer's 50,00 becomes
    // "2020|000012|Kupac|520-12345-01|50.00|0.00". Note that the amount paid in comes before the
    // amount paid out, the reverse of the columns in kStavke.
    QStringList stavke(frmEBanka& w)
    {
        QStringList l;
        K& iz = w.izvod();
        for (int r = 0; r < iz.brojStavki(); ++r)
            l << QStringList{iz.tekst(r, K::kKonto), iz.tekst(r, K::kPartner), iz.tekst(r, K::kNaziv),
                             iz.tekst(r, K::kZiroRacun),
                             QString::number(iz.StavkeIzvoda()->value(r, K::kUplata).toDouble(), 'f', 2),
                             QString::number(iz.StavkeIzvoda()->value(r, K::kIsplata).toDouble(), 'f', 2)}
                     .join(u'|');
        return l;
    }

    // Reads RedBroj by walking the recordset from its first record. The cursor is left past the
    // last record, so code that reads the current record afterwards must move first.
    QList<int> redniBrojevi(frmEBanka& w)
    {
        QList<int> l;
        ado::Recordset& s = *w.izvod().rsStavke();
        for (s.moveFirst(); !s.eof(); s.moveNext())
            l << s.value(QStringLiteral("RedBroj")).toInt();
        return l;
    }

private slots:
    // Global rows: the whole set of tests is repeated for each database dialect, and init()
    // fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // The reason is worked out before the fixture is dropped. Dialect 3 without a server
            // setting is skipped, while a database that cannot be made for another reason is a
            // failure.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
        // These entries decide the konto and partner expected in the tests. 2410 is the firm's own
        // account, 5530 is found by the bank's account without any partner, and account
        // 520-12345-01 leads to partner 000012. The tests expect that partner's rows on 2020 when
        // money comes in and on 4330 when it goes out.
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("510-12345-67")));
        QVERIFY(f->konto(QStringLiteral("2020")));
        QVERIFY(f->konto(QStringLiteral("5530"), QStringLiteral("530-777-11")));
        QVERIFY(f->partner(QStringLiteral("000012"), QStringLiteral("520-12345-01")));
        m_dir = f->home.filePath(QStringLiteral("izvodi"));
        QDir().mkpath(m_dir);
        // Sends converted statements to a folder inside the fixture's home. The folder is not made
        // here; a test that needs it beforehand makes it itself.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"),
                              f->home.filePath(QStringLiteral("folderIzvoda")));
        // The download folder is a replaceable function, so the moves made by the tests stay
        // inside the fixture's home. The lambda looks at f when it is called and so follows the
        // fixture of the current test.
        folderPreuzimanja() = [this] { return f->home.filePath(QStringLiteral("Downloads")); };
        QDir().mkpath(f->home.filePath(QStringLiteral("Downloads")));
        m_otvoreni.clear();
        // Returns true so that the window believes the document was opened.
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreni << u.toLocalFile();
            return true;
        });
    }
    // Puts the global hooks back, because they outlive a test: a runner or a converter path left
    // behind would change the tests that follow.
    void cleanup()
    {
        shell::setDesktopOpener({});
        shell::setRunner({});
        // Back to looking for the installed pdftotext. init() does not set this hook, so a test
        // that does not set it itself relies on this state.
        nadjiKonverterFn() = [] { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); };
        // Done before f.reset(), while the fixture's databases are still there.
        master::oslobodiCPartner();
        f.reset();
    }

    // Halkom choice, TipIzvoda 1: the statement is in two files, and the user picks the cover
    // while the items come from the other. The same window then goes through a cancelled choice
    // and a file that does not exist, which must end differently.
    void halkom()
    {
        // The cover is chosen; the main file ".TXT" beside it.
        // Two days in one cover, the first without turnover.
        QByteArray naslovna = test::halkomNaslovna(QStringLiteral("510000000001234567"), QStringLiteral("01032024"),
                                                   25000, 0, 0, 0, 0, 25000, QStringLiteral("011"));
        // The second day has equal turnovers of 123.45 both ways, so the balance stays at 250.00.
        // Amounts in the file are whole hundredths: 12345 is read as 123.45.
        naslovna += test::halkomNaslovna(QStringLiteral("510000000001234567"), QStringLiteral("02032024"), 25000, 1,
                                         12345, 1, 12345, 25000, QStringLiteral("012"));
        QVERIFY(test::upisi(put(QStringLiteral("IZV_COV.TXT")), naslovna));
        // Code "10" comes out as money paid out and "20" below as money paid in, as the expected
        // rows show.
        QByteArray glavni = test::halkomStavka(QStringLiteral("520000000001234501"), QStringLiteral("10"), 12345,
                                               QStringLiteral("Dobavljač Čačak"), QStringLiteral("Račun"));
        // No konto or partner has account 999-1-99, so the row must come in with both left empty.
        glavni += test::halkomStavka(QStringLiteral("999000000000000199"), QStringLiteral("20"), 12345,
                                     QStringLiteral("Kupac"), QStringLiteral("Uplata"));
        QVERIFY(test::upisi(put(QStringLiteral("IZV.txt")), glavni));
        frmEBanka w;
        w.TipIzvoda = 1;
        // The scripted service hands this path to the next file dialog. A dialog without a queued
        // answer counts as cancelled, which several tests use on purpose.
        poruke().answerFile(put(QStringLiteral("IZV_COV.TXT")));
        w.cmdUvoz->click();
        // The title of the file dialog is recorded among the messages too, so one entry means that
        // nothing else was said.
        QCOMPARE(poruke().texts(), QStringList{QStringLiteral("Izaberite tekstualni fajl sa izvodom")});
        // The path becomes that of the main file, spelled as it is on disk with a small ".txt"
        // although the cover ends in ".TXT". On a case-sensitive file system this needs a look-up
        // that ignores case.
        QCOMPARE(w.FajlIzvoda, put(QStringLiteral("IZV.txt")));
        // The second cover is the one shown, as the first day has no turnover, but both covers
        // remain in rsIzvod0, as the record count below shows.
        QCOMPARE(w.lblIzvod[0]->text(), QStringLiteral("Izvod br.: 012"));
        QCOMPARE(w.lblIzvod[2]->text(), QStringLiteral("Zaduženja: ") + iznos(123.45));
        QCOMPARE(w.txtKonto->text(), QStringLiteral("2410"));
        // The 18 digits 510000000001234567 split into 510, 0000000012345 and 67; without the
        // leading zeros of the middle part that is 510-12345-67.
        QCOMPARE(w.fraIzvod->title(), QStringLiteral("Račun: 510-12345-67"));
        QCOMPARE(w.izvod().rsIzvod0()->recordCount(), qint64(2));
        QCOMPARE(stavke(w), (QStringList{QStringLiteral("4330|000012|Dobavljač Čačak|520-12345-01|0.00|123.45"),
                                         QStringLiteral("||Kupac|999-1-99|123.45|0.00")}));
        QCOMPARE(redniBrojevi(w), (QList<int>{0, 1}));
        QVERIFY(w.cmdSnimi[2]->isEnabled());
        // Cancelled: the statement shown stays, the file path is cleared.
        w.cmdUvoz->click();
        QCOMPARE(w.FajlIzvoda, QString());
        QCOMPARE(w.izvod().rsIzvod0()->recordCount(), qint64(2));
        QCOMPARE(w.izvod().brojStavki(), 2);
        // A file that is gone: told, and the statement shown before cannot
        // be posted any more.
        poruke().answerFile(put(QStringLiteral("NEMA.txt")));
        w.cmdUvoz->click();
        QCOMPARE(poruke().texts().last(), QStringLiteral("Fajl koji ste izabrali ne postoji"));
        QVERIFY(!w.izvod().imaIzvod());
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        // isVisibleTo() is needed because the window was not shown: isVisible() would be false for
        // the frame whatever its own state.
        QVERIFY(!w.fraIzvod->isVisibleTo(&w));
    }

    // Choice 4 moves the statements from the download folder to the statements folder before the
    // file dialog opens, then reads the chosen file. Four files cover the cases: a.izv and b.zap
    // go, the long name stays without a word, and c.zap stays and is reported.
    void hipotekarnaIzPreuzimanja()
    {
        settings::Registry reg = app::userRegistry();
        // This registry value is the target of the move. Here it is m_dir, so put() finds the
        // moved files.
        reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"), m_dir);
        const QDir dl(f->home.filePath(QStringLiteral("Downloads")));
        QByteArray s = test::hipotekarnaOtvaranje(QStringLiteral("510000000001234567"), QStringLiteral("045"),
                                                  QStringLiteral("150324"));
        s += test::hipotekarnaStavka(QStringLiteral("20"), QStringLiteral("520000000001234501"),
                                     QStringLiteral("Prvi"), 10000, QStringLiteral("Uplata"));
        s += test::hipotekarnaStavka(QStringLiteral("10"), QStringLiteral("530000000000077711"),
                                     QStringLiteral("Banka"), 250, QStringLiteral("Provizija"));
        // The closing record must agree with the two items: 0 + 100.00 − 2.50 = 97.50, with one
        // item on each side.
        s += test::hipotekarnaZatvaranje(0, 10000, 250, 9750, 1, 1);
        QVERIFY(test::upisi(dl.filePath(QStringLiteral("a.izv")), s));
        // The content does not matter for the move; files are picked by name.
        QVERIFY(test::upisi(dl.filePath(QStringLiteral("b.zap")), "x"));
        // The name is 96 letters plus ".izv", 100 characters in all. Such a file is left in the
        // download folder, and the message checked below does not mention it.
        const QString dugo = QString(96, u'd') + QStringLiteral(".izv");
        QVERIFY(test::upisi(dl.filePath(dugo), "x"));
        // A file that cannot go (a folder of its name stands in the way).
        QVERIFY(test::upisi(dl.filePath(QStringLiteral("c.zap")), "x"));
        QVERIFY(QDir().mkpath(put(QStringLiteral("c.zap/x"))));
        frmEBanka w;
        w.TipIzvoda = 4;
        // Cancelled: the files were moved all the same.
        w.cmdUvoz->click();
        // The report is the first message, so the move was over before the file dialog came up.
        // The comparison is exact, which also proves that no other file is listed.
        QCOMPARE(poruke().texts().first(),
                 QStringLiteral("Ovi fajlovi nisu premješteni iz foldera preuzimanja u folder izvoda:\r\n")
                     + dl.filePath(QStringLiteral("c.zap")));
        QVERIFY(dl.exists(QStringLiteral("c.zap")));
        QVERIFY(QFile::exists(put(QStringLiteral("a.izv"))));
        QVERIFY(QFile::exists(put(QStringLiteral("b.zap"))));
        QVERIFY(!dl.exists(QStringLiteral("a.izv")));
        QVERIFY(dl.exists(dugo));
        QVERIFY(!w.izvod().imaIzvod());
        poruke().answerFile(put(QStringLiteral("a.izv")));
        w.cmdUvoz->click();
        QCOMPARE(w.lblIzvod[0]->text(), QStringLiteral("Izvod br.: 045"));
        QCOMPARE(w.lblIzvod[5]->text(), QStringLiteral("(1)"));
        QCOMPARE(w.lblIzvod[2]->text(), QStringLiteral("Zaduženja: ") + iznos(2.50));
        QCOMPARE(w.lblIzvod[3]->text(), QStringLiteral("Odobrenja: ") + iznos(100));
        // The rows keep the order of the file. The partner's payment goes to 2020, and the charge
        // finds konto 5530 by its account alone.
        QCOMPARE(stavke(w), (QStringList{QStringLiteral("2020|000012|Prvi|520-12345-01|100.00|0.00"),
                                         QStringLiteral("5530||Banka|530-777-11|0.00|2.50")}));
        // The footers are the closing record's turnovers.
        QCOMPARE(w.grdStavke->column(K::kUplata)->footerText(), QStringLiteral("100,00"));
        QCOMPARE(w.grdStavke->column(K::kIsplata)->footerText(), QStringLiteral("2,50"));
        ado::Recordset& z = *w.izvod().rsIzvod0();
        z.moveFirst();
        // Trimmed, so the check holds whether or not the field keeps the padding of the
        // fixed-width record.
        QCOMPARE(z.value(QStringLiteral("Naziv")).toString().trimmed(), QStringLiteral("Prvi"));
        // A broken statement is refused whole and the view cleared.
        QVERIFY(test::upisi(put(QStringLiteral("b.izv")), s.left(252 * 2)));
        poruke().answerFile(put(QStringLiteral("b.izv")));
        w.cmdUvoz->click();
        QVERIFY2(poruke().texts().last().contains(QStringLiteral("„b.izv”")), qPrintable(poruke().texts().last()));
        QVERIFY(!w.izvod().imaIzvod());
        QVERIFY(!w.fraIzvod->isVisibleTo(&w));
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        // The items of the statement shown before are gone too, not just its header; rows left in
        // the grid would belong to no statement.
        QCOMPARE(w.izvod().brojStavki(), 0);
    }

    // No folder set and no cloud statements: the Izvodi folder of the
    // documents becomes the setting, and the download folder's statements go
    // there.
    void hipotekarnaUDokumente()
    {
        // Both variables are kept so that they can be put back. qgetenv() gives a null array for a
        // variable that is not set.
        const QByteArray dom = qgetenv("HOME");
        const QByteArray oblak = qgetenv("OneDriveCommercial");
        const QString kuca = f->home.filePath(QStringLiteral("kuca"));
        QVERIFY(QDir().mkpath(kuca + QStringLiteral("/Documents/Izvodi")));
        // On Unix the documents folder is found through HOME, so the search ends in the Izvodi
        // folder made above and not in the user's own documents.
        qputenv("HOME", kuca.toLocal8Bit());
        // With the variable gone there is no cloud folder to be preferred to the documents.
        qunsetenv("OneDriveCommercial");
        settings::Registry reg = app::userRegistry();
        reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja"), QString());
        const QDir dl(f->home.filePath(QStringLiteral("Downloads")));
        QVERIFY(test::upisi(dl.filePath(QStringLiteral("a.izv")), "x"));
        {
            // The inner block ends the window's life before the environment is put back, so all
            // its work is done with the changed HOME.
            frmEBanka w;
            w.TipIzvoda = 4;
            w.cmdUvoz->click();
        }
        // Put back before the checks: a failed check leaves the function at once, and the tests
        // that follow would run with the wrong home.
        qputenv("HOME", dom);
        // A variable that was not set stays unset; setting it from the null array would create it
        // with an empty value.
        if (!oblak.isNull())
            qputenv("OneDriveCommercial", oblak);
        const QString izvodi = kuca + QStringLiteral("/Documents/Izvodi");
        QCOMPARE(reg.value(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("IzvodiPutanja")), izvodi);
        QVERIFY(QFile::exists(izvodi + QStringLiteral("/a.izv")));
        QVERIFY(!dl.exists(QStringLiteral("a.izv")));
    }

    // Two text formats read one after the other in the same window, which also shows that the
    // second statement replaces the first.
    void ckbIEmon()
    {
        // The totals follow from the items below: paid in 123.45 + 1.00 = 124.45, paid out 5.00,
        // and 0 + 124.45 − 5.00 = 119.45.
        QByteArray c = test::ckbZaglavlje(QStringLiteral("05012024"), QStringLiteral("003"),
                                          QStringLiteral("510000000001234567"), QStringLiteral("Firma"), 0, 500,
                                          test::broj(12445, 18), 11945);
        c += test::ckbStavka(QStringLiteral("520000000001234501"), QStringLiteral("A"), 12345, QStringLiteral("1"));
        // A line of another kind between the items gives no row and leaves no gap in the
        // numbering: the three items are still 0, 1 and 2.
        c += "3 ostalo\r\n";
        c += test::ckbStavka(QStringLiteral("530000000000077711"), QStringLiteral("B"), 500, QStringLiteral("2"));
        // The last argument gives the direction: "1" is paid in and "2" paid out, and a blank is
        // read as paid in too, here 1.00.
        c += test::ckbStavka(QStringLiteral("999000000000000199"), QStringLiteral("C"), 100, QStringLiteral(" "));
        c += "KRAJ\r\n";
        QVERIFY(test::upisi(put(QStringLiteral("c.txt")), c));
        frmEBanka w;
        w.TipIzvoda = 2;
        poruke().answerFile(put(QStringLiteral("c.txt")));
        w.cmdUvoz->click();
        QCOMPARE(stavke(w), (QStringList{QStringLiteral("2020|000012|A|520-12345-01|123.45|0.00"),
                                         QStringLiteral("5530||B|530-777-11|0.00|5.00"),
                                         QStringLiteral("||C|999-1-99|1.00|0.00")}));
        QCOMPARE(redniBrojevi(w), (QList<int>{0, 1, 2}));
        QCOMPARE(w.lblIzvod[1]->text(), QStringLiteral("Datum: 05.01.2024"));

        // An empty path means that no converter is installed; the E-mon choice then goes straight
        // to the file dialog.
        nadjiKonverterFn() = [] { return QString(); };
        // The balances again fit the item: 1235.56 − 1.00 = 1234.56, the amount the label must
        // show.
        QByteArray e = test::emonZaglavlje(QStringLiteral("06032024"), QStringLiteral("510000000001234567"), 123556,
                                           100, 0, QStringLiteral("000000000000123456"), QStringLiteral("007"),
                                           QStringLiteral("Firma"));
        e += test::emonStavka(QStringLiteral("520000000001234501"), QStringLiteral("K"), 100, QStringLiteral("p"));
        e += "KRAJ\r\n";
        QVERIFY(test::upisi(put(QStringLiteral("e.txt")), e));
        w.TipIzvoda = 3;
        // Clears the messages of the first statement, so that the exact comparison below covers
        // this reading alone.
        poruke().clear();
        poruke().answerFile(put(QStringLiteral("e.txt")));
        w.cmdUvoz->click();
        // No converter: no word of it.
        QCOMPARE(poruke().texts(), QStringList{QStringLiteral("Izaberite izvod")});
        QCOMPARE(w.lblIzvod[0]->text(), QStringLiteral("Izvod br.: 007"));
        QCOMPARE(w.lblIzvod[4]->text(), QStringLiteral("Stanje: ") + iznos(1234.56));
        QCOMPARE(stavke(w), QStringList{QStringLiteral("4330|000012|K|520-12345-01|0.00|1.00")});
        // A header that is no number: the format's own message.
        QVERIFY(test::upisi(put(QStringLiteral("los.txt")),
                            test::emonZaglavlje(QStringLiteral("06032024"), QStringLiteral("5"), 0, 0, 0,
                                                QStringLiteral("x"), QStringLiteral("1"), QString())));
        poruke().answerFile(put(QStringLiteral("los.txt")));
        w.cmdUvoz->click();
        QCOMPARE(poruke().texts().last(),
                 QStringLiteral("Format tekstualnog fajla izvoda nije dobar. Provjerite da li ste izabrali ispravan "
                                "fajl izvoda."));
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        // Separators and leading zeros are dropped from the tax number: "0012-345" becomes 12345.
        // The first two parts between the bars are one filter, its description and its patterns.
        // The second pattern also lets in statements whose tax number was not known.
        QCOMPARE(FilterEmonIzvoda(QStringLiteral("0012-345")).section(u'|', 0, 1),
                 QStringLiteral("Izvodi ove firme (PIB 12345)|*_PIB12345.xml;*_PIBnepoznat.xml"));
        // Without a tax number the list begins with the text files. Which filter the dialog starts
        // on is a separate matter, checked by the next test.
        QVERIFY(FilterEmonIzvoda(QString()).startsWith(QStringLiteral("Fajl izvoda (*.txt)")));
    }

    // The E-mon choice in the real file dialog: a firm without a tax number
    // starts on "Xml fajlovi (*.xml)", so its XML statement is listed; with
    // the tax number the firm's own statements come first.
    void emonDialogStartsOnTheXmlStatements_data()
    {
        QTest::addColumn<QString>("pib");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("fajlovi");
        QTest::newRow("no tax number") << QString() << QStringLiteral("Xml fajlovi (*.xml)")
                                       << QStringList{QStringLiteral("izvod_PIB12345.xml"), QStringLiteral("tudji.xml")};
        // The statement of the other firm must disappear from the list here, while stari.txt is
        // hidden in both cases.
        QTest::newRow("tax number") << QStringLiteral("12345")
                                    << QStringLiteral("Izvodi ove firme (PIB 12345) (*_PIB12345.xml *_PIBnepoznat.xml)")
                                    << QStringList{QStringLiteral("izvod_PIB12345.xml")};
    }
    void emonDialogStartsOnTheXmlStatements()
    {
        QFETCH(QString, pib);
        QFETCH(QString, filter);
        QFETCH(QStringList, fajlovi);
        // The files are put where the dialog is expected to start, so the folder must exist before
        // the click.
        const QString folder = FolderIzvoda();
        QVERIFY(QDir().mkpath(folder));
        for (const char* ime : {"izvod_PIB12345.xml", "tudji.xml", "stari.txt"})
            QVERIFY(test::upisi(QDir(folder).filePath(QLatin1String(ime)), "<doc/>"));
        // Shared by the whole program, so it is cleared again right after the click and before the
        // checks.
        app::appState().PibFirme = pib;
        nadjiKonverterFn() = [] { return QString(); };
        QString izabran;
        QStringList vidljivi;
        // The click further down does not return while the dialog is open. The code that reads and
        // closes the dialog is therefore queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            izabran = d->selectedNameFilter();
            // "listView" is the object name Qt's own file dialog gives its list of files; a native
            // dialog would have no such child.
            auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
            // Reads afresh the names now in the list. The model fills in the background, so one
            // reading may come too early; sorting makes the comparison independent of the order
            // shown.
            auto procitaj = [&] {
                vidljivi.clear();
                if (!lista)
                    return;
                const QModelIndex koren = lista->rootIndex();
                for (int r = 0; r < lista->model()->rowCount(koren); ++r)
                    vidljivi << lista->model()->index(r, 0, koren).data().toString();
                vidljivi.sort();
            };
            // Waits up to three seconds for as many names as expected. With ">=" a list that is
            // too long ends the wait as well, and the comparison at the end then fails with the
            // real names.
            QTest::qWaitFor([&] {
                procitaj();
                return vidljivi.size() >= fajlovi.size();
            }, 3000);
            // A little more time and one more reading, so that a file that should be filtered out
            // but arrives late is still noticed.
            QTest::qWait(50);
            procitaj();
            // Closes the dialog as if cancelled, which lets the click return and leaves FajlIzvoda
            // empty.
            d->reject();
        });
        // The real service is needed for a real dialog. It is declared before the window and so
        // outlives it, and the scripted one is installed again before any check can leave the
        // function.
        QtMessageService pravi;
        MessageService::install(&pravi);
        frmEBanka w;
        w.TipIzvoda = 3;
        w.show();
        QTest::mouseClick(w.cmdUvoz, Qt::LeftButton);
        MessageService::install(&poruke());
        app::appState().PibFirme.clear();
        QCOMPARE(izabran, filter);
        QCOMPARE(vidljivi, fajlovi);
        QVERIFY(w.FajlIzvoda.isEmpty());
    }

    void xml()
    {
        // Builds a statement from its number element, which may be empty, and its new balance.
        // Previous balance and items are fixed: 100.00 + 50 − 20 = 130.00, so "130.00" gives a
        // statement that balances.
        const auto izvod = [](const QString& broj, const QString& novo) {
            return (QStringLiteral("<doc><stmtrs>") + broj
                    + QStringLiteral("<acctid>510-0000000012345-67</acctid><availbal><dtasof>2024-03-15</dtasof>"
                                     "<balamt>%1</balamt></availbal><ledgerbal><balamt>100.00</balamt></ledgerbal>"
                                     "</stmtrs><extension><PID>2345678</PID><companyname>Firma</companyname>"
                                     "</extension><trnlist>"
                                     "<t><benefit>credit</benefit><trnamt>50</trnamt></t>"
                                     "<t><benefit>debit</benefit><trnamt>20</trnamt></t></trnlist></doc>")
                        .arg(novo))
                .toUtf8();
        };
        // The ending in capitals must be recognised as XML just like the small one.
        QVERIFY(test::upisi(put(QStringLiteral("a.XML")),
                            izvod(QStringLiteral("<stmtnumber>7</stmtnumber>"), QStringLiteral("130.00"))));
        QVERIFY(test::upisi(put(QStringLiteral("b.xml")), izvod(QString(), QStringLiteral("130.00"))));
        frmEBanka w;
        w.TipIzvoda = 3;
        nadjiKonverterFn() = [] { return QString(); };
        poruke().answerFile(put(QStringLiteral("a.XML")));
        w.cmdUvoz->click();
        // The number is shown padded with blanks to three characters, hence the two blanks after
        // the 7.
        QCOMPARE(w.lblIzvod[0]->text(), QStringLiteral("Izvod br.: 7  "));
        QCOMPARE(w.lblIzvod[8]->text(), QStringLiteral("Stavki: 2"));
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Nije proknjižen."));
        QVERIFY(w.fraIzvod->title().startsWith(QStringLiteral("Račun: 510-12345-67")));
        QVERIFY(w.fraIzvod->title().endsWith(QStringLiteral(" · Firma")));
        QVERIFY(w.cmdSnimi[2]->isEnabled());
        // Without its number the statement asks first.
        poruke().answerFile(put(QStringLiteral("b.xml")));
        // The file dialog and the question for the number are answered separately: this text goes
        // to the question, and the 9 must then stand in the label.
        poruke().answerText(QStringLiteral("9"));
        w.cmdUvoz->click();
        QCOMPARE(w.lblIzvod[0]->text(), QStringLiteral("Izvod br.: 9  "));
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Nije proknjižen."));
        // A broken file: file and line named, nothing to post.
        QVERIFY(test::upisi(put(QStringLiteral("c.xml")), "<doc>\n<stmtrs>\n</doc>\n"));
        poruke().answerFile(put(QStringLiteral("c.xml")));
        w.cmdUvoz->click();
        QVERIFY2(poruke().texts().last().contains(QStringLiteral("„c.xml”, XML linija 3")),
                 qPrintable(poruke().texts().last()));
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        QVERIFY(!w.fraIzvod->isVisibleTo(&w));

        // No transactions: the header alone, the balances compared by themselves.
        QVERIFY(test::upisi(put(QStringLiteral("d.xml")),
                            "<doc><stmtrs><stmtnumber>3</stmtnumber><acctid>510-0000000012345-67</acctid><availbal>"
                            "<dtasof>2024-03-15</dtasof><balamt>100.00</balamt></availbal><ledgerbal><balamt>100.00"
                            "</balamt></ledgerbal></stmtrs><trnlist></trnlist></doc>"));
        poruke().answerFile(put(QStringLiteral("d.xml")));
        w.cmdUvoz->click();
        QCOMPARE(w.lblIzvod[8]->text(), QStringLiteral("Stavki: 0"));
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Nije proknjižen."));
        QCOMPARE(w.izvod().brojStavki(), 0);
        // A statement without items still counts as loaded, unlike one that was refused.
        QVERIFY(w.izvod().imaIzvod());

        // Another firm's statement, and the user says No: nothing loaded.
        const QString pib = app::appState().PibFirme;
        // The firm gets the tax number of the statements built above, and the file below is
        // changed to 111, so the two differ and the question must come.
        app::appState().PibFirme = QStringLiteral("2345678");
        QVERIFY(test::upisi(put(QStringLiteral("e.xml")),
                            QString::fromUtf8(izvod(QStringLiteral("<stmtnumber>4</stmtnumber>"), QStringLiteral("130.00")))
                                .replace(QStringLiteral("<PID>2345678</PID>"), QStringLiteral("<PID>111</PID>"))
                                .toUtf8()));
        poruke().answerFile(put(QStringLiteral("e.xml")));
        poruke().answer(MsgNo);
        w.cmdUvoz->click();
        // Put back before the checks, so that a failed one does not carry this firm over into
        // other tests.
        app::appState().PibFirme = pib;
        QVERIFY(poruke().texts().last().startsWith(QStringLiteral("Izvod nije od ove firme.")));
        QVERIFY(!w.izvod().imaIzvod());
        QVERIFY(!w.fraIzvod->isVisibleTo(&w));
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        QCOMPARE(w.izvod().brojStavki(), 0);
    }

    // Runs the real pdftotext through the whole path: source file, converted XML in the statements
    // folder, then the same XML reader as for a chosen XML. Without the program the test is
    // skipped, since the text of a PDF cannot be had otherwise.
    void konverter()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString pdf = put(QStringLiteral("izvod.pdf"));
        QVERIFY(napraviPdf(pdf, kZaglavlje, kStavke));
        QVERIFY(test::upisi(put(QStringLiteral("izvod2.htm")), htm(kZaglavlje, kStavke)));
        frmEBanka w;
        const QString naslov = w.windowTitle();
        poruke().answerFile(pdf);
        w.cmdDrugiFolder->click();
        const QString folder = FolderIzvoda();
        // The result is named after the source and the tax number without its leading zero:
        // izvod.pdf with PIB 02345678 gives izvod_PIB2345678.xml.
        const QString xmlPdf = QDir(folder).filePath(QStringLiteral("izvod_PIB2345678.xml"));
        // The conversion tells its reason in a message, so a failure here prints the messages.
        QVERIFY2(QFile::exists(xmlPdf), qPrintable(poruke().texts().join(u'\n')));
        QCOMPARE(w.FajlIzvoda, xmlPdf);
        // The item with zero on both sides is kept as a row; it does not change the sums.
        QCOMPARE(stavke(w), (QStringList{QStringLiteral("2020|000012|Kupac|520-12345-01|50.00|0.00"),
                                         QStringLiteral("5530||Banka|530-777-11|0.00|20.00"),
                                         QStringLiteral("||Niko Nikić|540-1-99|0.00|0.00")}));
        QCOMPARE(w.lblIzvod[2]->text(), QStringLiteral("Zaduženja: ") + iznos(20));
        QCOMPARE(w.lblIzvod[3]->text(), QStringLiteral("Odobrenja: ") + iznos(50));
        QCOMPARE(w.lblIzvod[7]->text(), QStringLiteral("Prethodno stanje: ") + iznos(1000));
        QCOMPARE(w.lblIzvod[4]->text(), QStringLiteral("Novo stanje: ") + iznos(1030));
        // 1,000 + 50 − 20 is the closing 1,030: no warning.
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Nije proknjižen."));
        QVERIFY(w.cmdSnimi[2]->isEnabled());
        poruke().answerFile(put(QStringLiteral("izvod2.htm")));
        w.cmdDrugiFolder->click();
        const QString xmlHtm = QDir(folder).filePath(QStringLiteral("izvod2_PIB2345678.xml"));
        QFile a(xmlPdf), b(xmlHtm);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray izPdf = a.readAll();
        // Both sources must give the same bytes. Anything that depends on the source, such as its
        // name or the time of conversion, would break this if written into the XML.
        QCOMPARE(b.readAll(), izPdf);
        // The same page saved in the Central European code page.
        QVERIFY(test::upisi(put(QStringLiteral("izvod3.htm")), encodeCp1250(QString::fromUtf8(htm(kZaglavlje, kStavke)))));
        poruke().answerFile(put(QStringLiteral("izvod3.htm")));
        w.cmdDrugiFolder->click();
        QFile c(QDir(folder).filePath(QStringLiteral("izvod3_PIB2345678.xml")));
        QVERIFY2(c.open(QIODevice::ReadOnly), qPrintable(poruke().texts().last()));
        // Equal bytes again, so the letters in "Firma Čačak" and "Niko Nikić" were decoded
        // properly although the page does not name its code page.
        QCOMPARE(c.readAll(), izPdf);
        QVERIFY(w.windowTitle() != naslov);
        // The wait cursor set during a conversion must be taken off again, or the whole
        // application would keep it.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // Not a statement: not converted, and why.
        QVERIFY(napraviPdf(put(QStringLiteral("racun.pdf")), {QStringLiteral("Faktura 15")}, {}));
        poruke().answerFile(put(QStringLiteral("racun.pdf")));
        w.cmdDrugiFolder->click();
        QVERIFY2(poruke().texts().last().startsWith(QStringLiteral("Izvod nije konvertovan:\r\n")),
                 qPrintable(poruke().texts().last()));
        // An XML chosen there is read as it is.
        poruke().answerFile(xmlPdf);
        w.cmdDrugiFolder->click();
        // The path stays the same: no second conversion and no second tax number added to the
        // name.
        QCOMPARE(w.FajlIzvoda, xmlPdf);

        // The download folder's statements, before the E-mon choice.
        const QDir dl(f->home.filePath(QStringLiteral("Downloads")));
        QVERIFY(QFile::copy(pdf, dl.filePath(QStringLiteral("novi.pdf"))));
        w.TipIzvoda = 3;
        poruke().clear();
        // No file is queued, so the dialog is cancelled. The checks below thus show that the
        // conversion was done before it opened.
        w.cmdUvoz->click();
        QCOMPARE(poruke().texts(), QStringList{QStringLiteral("Izaberite izvod")});
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("novi_PIB2345678.xml"))));
        // The source of a successful conversion is moved under its own name to the PDF subfolder;
        // cuvaniIzvori() covers how long it is kept there.
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("PDF/novi.pdf"))));
        QVERIFY(!dl.exists(QStringLiteral("novi.pdf")));
    }

    // A statement page whose lines do not give its closing balance is
    // not converted and the difference is told; the bank's short and
    // slash dates are read, and the sound page comes in to the cent.
    void htmStatementBalancesOrIsRefused()
    {
        nadjiKonverterFn() = [] { return QStringLiteral("/opt/pdftotext"); };
        QList<QStringList> kratki = kStavke;
        QStringList zaglavlje = kZaglavlje;
        zaglavlje[2] = QStringLiteral("Datum: 5.3.2024");
        // Row 0 holds the headings and is left alone. Row 2 gets the slash form and the others the
        // short one; both mean 5 March 2024, day first.
        for (int r = 1; r < kratki.size(); ++r)
            kratki[r][0] = r == 2 ? QStringLiteral("05/03/2024") : QStringLiteral("5.3.2024");
        QList<QStringList> bezJedne = kratki;
        // Takes out the bank's charge of 20,00. The lines then give 1.000,00 + 50,00 = 1.050,00
        // against 1.030,00 in the header, the difference the message must tell.
        bezJedne.removeAt(2);
        QVERIFY(test::upisi(put(QStringLiteral("bez.htm")), htm(zaglavlje, bezJedne)));
        QVERIFY(test::upisi(put(QStringLiteral("kratki.htm")), htm(zaglavlje, kratki)));
        // Posting at the end of this test needs these two tables, so they are made here from the
        // program's own template.
        for (const db::TableDef& t : db::workingTemplateTables())
            if (QStringList{QStringLiteral("NalogBr"), QStringLiteral("tPromet")}.contains(t.name()))
                QVERIFY(db::createTableIfMissing(f->con(), t));
        // Registers the cash desk window, which posting opens and the timer below confirms.
        ledger::frmBlagajnaFin::registruj();
        // The account goes in through the program's own NormalizujRacun(), so the test does not
        // depend on how the normal form is written.
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod"), QStringLiteral("HB"), 6,
                         VrsteNalogaIzvoda::NormalizujRacun(QStringLiteral("510-12345-67"))));
        frmEBanka w;
        // The window lives on the stack. Deleting itself on close would free an object that the
        // function destroys again at its end.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        poruke().answerFile(put(QStringLiteral("bez.htm")));
        QTest::mouseClick(w.cmdDrugiFolder, Qt::LeftButton);
        QCOMPARE(poruke().texts().last(),
                 QStringLiteral("Izvod nije konvertovan:\r\nstavke se ne slažu sa zaglavljem izvoda: novo stanje u "
                                "zaglavlju 1.030,00, po stavkama 1.050,00 (prethodno stanje 1.000,00 + odobrenja 50,00 "
                                "− zaduženja 0,00)"));
        // A refused page must leave no XML behind, as it could later be chosen like a good
        // statement.
        QVERIFY(!QFile::exists(QDir(FolderIzvoda()).filePath(QStringLiteral("bez_PIB2345678.xml"))));
        QVERIFY(!w.izvod().imaIzvod());

        poruke().answerFile(put(QStringLiteral("kratki.htm")));
        QTest::mouseClick(w.cmdDrugiFolder, Qt::LeftButton);
        QCOMPARE(w.FajlIzvoda, QDir(FolderIzvoda()).filePath(QStringLiteral("kratki_PIB2345678.xml")));
        QCOMPARE(stavke(w).size(), 3);
        QCOMPARE(w.lblIzvod[1]->text(), QStringLiteral("Datum: ") + QDate(2024, 3, 5).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(w.lblIzvod[2]->text(), QStringLiteral("Zaduženja: ") + iznos(20));
        QCOMPARE(w.lblIzvod[3]->text(), QStringLiteral("Odobrenja: ") + iznos(50));
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Nije proknjižen."));
        QVERIFY(w.cmdSnimi[2]->isEnabled());

        // Posted, the order carries the statement's amounts to the cent.
        auto* t = new QTimer(&w);
        // Posting opens a modal window and the click on cmdSnimi waits for it, so a timer looks
        // for that window every 10 ms and presses its OK. Being a child of w, the timer goes away
        // with it.
        t->setInterval(10);
        connect(t, &QTimer::timeout, [t] {
            QWidget* d = QApplication::activeModalWidget();
            if (d && d->objectName() == QLatin1String("frmBlagajnaFin")) {
                // Stopped before the click, because events may run inside it and the timer would
                // press OK a second time.
                t->stop();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            }
        });
        t->start();
        poruke().answer(MsgYes);
        poruke().answer(MsgYes);
        QTest::mouseClick(w.cmdSnimi[2], Qt::LeftButton);
        QVERIFY2(w.lblStatus->text().startsWith(QStringLiteral("Proknjižen u nalog")),
                 qPrintable(w.lblStatus->text() + u'\n' + poruke().texts().join(u'\n')));
        ado::Recordset nalog;
        // Lines with zero on both sides are left out, so the 0,00 item does not affect the
        // comparison. The second sort key fixes the order of the two lines on 2410.
        QVERIFY(nalog.open(QStringLiteral("SELECT Konto, Duguje, Potrazuje FROM Nalog WHERE Duguje <> 0 OR Potrazuje <> 0 "
                                          "ORDER BY Konto, Duguje"),
                           f->con()));
        // Depending on the database the amount arrives as Money or as another type. Both become
        // Money, so the texts compared have the same two decimals.
        const auto novac = [](const QVariant& v) {
            return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
        };
        QStringList knjizeno;
        for (; !nalog.eof(); nalog.moveNext())
            knjizeno << nalog.value(0).toString() + u'|' + novac(nalog.value(1)).toString(2) + u'|'
                            + novac(nalog.value(2)).toString(2);
        // Each item is posted on two sides. The 50.00 paid in debits 2410 and credits 2020; the
        // 20.00 charge debits 5530 and credits 2410. Both sides add up to 70.00.
        QCOMPARE(knjizeno, (QStringList{QStringLiteral("2020|0.00|50.00"), QStringLiteral("2410|0.00|20.00"),
                                        QStringLiteral("2410|50.00|0.00"), QStringLiteral("5530|20.00|0.00")}));
    }

    // Two obstacles outside the statement itself: no converter program, and a statements folder
    // that cannot be made. The chosen file is good in both cases, so the message has to name the
    // real cause.
    void bezKonverteraIFoldera()
    {
        nadjiKonverterFn() = [] { return QString(); };
        const QString pdf = put(QStringLiteral("izvod.pdf"));
        QVERIFY(napraviPdf(pdf, kZaglavlje, kStavke));
        frmEBanka w;
        poruke().answerFile(pdf);
        w.cmdDrugiFolder->click();
        QCOMPARE(poruke().texts().last(), QStringLiteral("Konverter PDF izvoda nije instaliran.\r\nNedostaje program "
                                                         "pdftotext (paket poppler-utils)."));
        // The statements folder cannot be made: told so.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"),
                              pdf + QStringLiteral("/ne"));
        // The folder set above lies below izvod.pdf, which is a file, so it cannot be created
        // whatever the user's rights. A web page is used because it gets past the converter check
        // without pdftotext.
        QVERIFY(test::upisi(put(QStringLiteral("i.htm")), htm(kZaglavlje, kStavke)));
        poruke().answerFile(put(QStringLiteral("i.htm")));
        w.cmdDrugiFolder->click();
        QCOMPARE(poruke().texts().last(), QStringLiteral("Folder izvoda ") + pdf
                                              + QStringLiteral("/ne nije dostupan.\r\nProvjerite da li je mrežni disk "
                                                               "povezan."));
        // The same before the E-mon choice, when a converter is there.
        nadjiKonverterFn() = [] { return QStringLiteral("/opt/pdftotext"); };
        w.TipIzvoda = 3;
        poruke().clear();
        w.cmdUvoz->click();
        // The folder is reported, and yet the file dialog still opens: a statement can be chosen
        // even when nothing can be converted.
        QCOMPARE(poruke().texts(), (QStringList{QStringLiteral("Folder izvoda ") + pdf
                                                    + QStringLiteral("/ne nije dostupan.\r\nProvjerite da li je mrežni "
                                                                     "disk povezan."),
                                                QStringLiteral("Izaberite izvod")}));
    }

    // The converter program that does not start is told in both modes, and
    // the statements stay where they were.
    void konverterNijePokrenut()
    {
        nadjiKonverterFn() = [] { return QStringLiteral("/opt/pdftotext"); };
        // Takes the place of running programs; −1 stands for one that did not start. The PDF is
        // thus good and its conversion fails at the start of the program.
        shell::setRunner([](const shell::RunRequest&) { return -1; });
        const QString pdf = put(QStringLiteral("izvod.pdf"));
        QVERIFY(napraviPdf(pdf, kZaglavlje, kStavke));
        frmEBanka w;
        const QString naslov = w.windowTitle();
        poruke().answerFile(pdf);
        w.cmdDrugiFolder->click();
        // The same text is expected from both buttons, so it is kept once and names the program by
        // the path from the hook.
        const QString poruka = QStringLiteral("Konverter PDF izvoda nije pokrenut: program /opt/pdftotext se nije "
                                              "pokrenuo ili nije završio rad");
        QCOMPARE(poruke().texts().last(), poruka);
        // Nothing was loaded, so the title stays as it was, unlike after a successful conversion
        // in konverter().
        QCOMPARE(w.windowTitle(), naslov);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const QDir dl(f->home.filePath(QStringLiteral("Downloads")));
        QVERIFY(QFile::copy(pdf, dl.filePath(QStringLiteral("novi.pdf"))));
        w.TipIzvoda = 3;
        poruke().clear();
        w.cmdUvoz->click();
        // In the folder mode the failure is told first and the file dialog follows; the PDF must
        // still be in the download folder afterwards.
        QCOMPARE(poruke().texts(), (QStringList{poruka, QStringLiteral("Izaberite izvod")}));
        QVERIFY(dl.exists(QStringLiteral("novi.pdf")));
    }

    void vecProknjizen()
    {
        // An order line on konto 2410 that carries statement number 7 marks the statement as
        // posted. The file below has the same number, account and date.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Izvod, Promena, Datum) "
                                                   "VALUES ('HB0003', 1, '2410', '7', 1, ?)"),
                          {QDate(2024, 3, 15)}));
        // The account is written here as 18 digits without hyphens and must lead to konto 2410
        // just like the hyphenated form. The balances fit: 0 + 2 = 2.
        QVERIFY(test::upisi(put(QStringLiteral("p.xml")),
                            "<doc><stmtrs><stmtnumber>7</stmtnumber><acctid>510000000001234567</acctid><availbal>"
                            "<dtasof>2024-03-15</dtasof><balamt>2</balamt></availbal><ledgerbal><balamt>0</balamt>"
                            "</ledgerbal></stmtrs><extension><PID>2345678</PID></extension><trnlist><t><benefit>credit"
                            "</benefit><trnamt>2</trnamt></t></trnlist></doc>"));
        nadjiKonverterFn() = [] { return QString(); };
        frmEBanka w;
        w.TipIzvoda = 3;
        poruke().answerFile(put(QStringLiteral("p.xml")));
        poruke().answer(MsgNo);
        w.cmdUvoz->click();
        QCOMPARE(poruke().texts().last(), QStringLiteral("Izvod br. 7   (konto 2410) je već proknjižen u nalog HB0003."
                                                         "\r\nDa li ipak želite da ga učitate?"));
        // The second button, No, is the default, so pressing Enter by habit does not load a posted
        // statement again.
        QCOMPARE(poruke().last().style, MsgYesNo | MsgQuestion | MsgDefaultButton2);
        QVERIFY(!w.izvod().imaIzvod());
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        poruke().answerFile(put(QStringLiteral("p.xml")));
        poruke().answer(MsgYes);
        w.cmdUvoz->click();
        // After Yes the statement is loaded and may be posted, and the status warns that the new
        // posting replaces order HB0003.
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Već proknjižen u nalog HB0003. Novo knjiženje zamjenjuje taj "
                                                     "nalog."));
        QVERIFY(w.cmdSnimi[2]->isEnabled());
    }

    void neuspjelaKonverzija()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        // A statement with a line that cannot be read stays where it was.
        QList<QStringList> lose = kStavke;
        // Row 1 is the first item and column 5 its amount paid in. Header and headings stay good,
        // so the page is known as a statement and fails on this amount.
        lose[1][5] = QStringLiteral("50,0x");
        const QDir dl(f->home.filePath(QStringLiteral("Downloads")));
        QVERIFY(napraviPdf(dl.filePath(QStringLiteral("los.pdf")), kZaglavlje, lose));
        QVERIFY(napraviPdf(dl.filePath(QStringLiteral("faktura.pdf")), {QStringLiteral("Faktura 15")}, {}));
        frmEBanka w;
        w.TipIzvoda = 3;
        w.cmdUvoz->click();
        // The log's name includes the computer's name, so computers sharing one statements folder
        // write to separate logs.
        const QString log = FolderIzvoda() + QStringLiteral("/konverter_") + shell::computerName()
                            + QStringLiteral(".log");
        QCOMPARE(poruke().texts().first(), QStringLiteral("Neki izvodi nisu konvertovani.\r\nRazlog je upisan u: ") + log);
        QFile l(log);
        QVERIFY(l.open(QIODevice::ReadOnly));
        const QString zapis = QString::fromUtf8(l.readAll());
        QVERIFY2(zapis.contains(QStringLiteral("los.pdf")) && zapis.contains(QStringLiteral("iznos nije ispravan")),
                 qPrintable(zapis));
        // A page that is no statement is passed over without a log entry, since the download
        // folder holds other documents too. It is reported when the user picks it himself, as
        // konverter() checks.
        QVERIFY(!zapis.contains(QStringLiteral("faktura.pdf")));
        QVERIFY(dl.exists(QStringLiteral("los.pdf")));
        QVERIFY(dl.exists(QStringLiteral("faktura.pdf")));
    }

    void daniCuvanja_data()
    {
        QTest::addColumn<QString>("vrijednost");
        QTest::addColumn<int>("dana");
        QTest::newRow("broj") << "30" << 30;
        QTest::newRow("nije broj") << "abc" << 0;
        // The number at the start counts and the rest is ignored. Text without one gives 0, which
        // means that nothing is deleted.
        QTest::newRow("počinje brojem") << "30 dana" << 30;
    }
    void daniCuvanja()
    {
        QFETCH(QString, vrijednost);
        QFETCH(int, dana);
        // Read before anything is written: without a setting the sources are kept for 60 days.
        QCOMPARE(CuvajPdfDana(), 60);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("CuvajPdfDana"),
                              vrijednost);
        QCOMPARE(CuvajPdfDana(), dana);
    }

    // Converted sources older than the days kept go; 0 keeps them all.
    void cuvaniIzvori()
    {
        // A converter path is set so that the E-mon choice does its work on the folder before the
        // dialog.
        nadjiKonverterFn() = [] { return QStringLiteral("/opt/pdftotext"); };
        const QString folderPdf = FolderIzvoda() + QStringLiteral("/PDF");
        QVERIFY(QDir().mkpath(folderPdf));
        // Makes a file that was last changed the given number of days ago.
        const auto star = [&](const QString& ime, int dana) {
            QFile f(folderPdf + u'/' + ime);
            // flush() comes before setFileTime(): bytes written out later, when the file is
            // closed, would set the time back to now.
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1 && f.flush()
                   && f.setFileTime(QDateTime::currentDateTime().addDays(-dana), QFileDevice::FileModificationTime);
        };
        // With 30 days kept, the file of 100 days must go and the one of 10 days must stay.
        QVERIFY(star(QStringLiteral("stari.pdf"), 100) && star(QStringLiteral("noviji.pdf"), 10));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("CuvajPdfDana"),
                              QStringLiteral("30"));
        frmEBanka w;
        w.TipIzvoda = 3;
        // The dialog is cancelled here as well; the old sources are cleared away before it.
        w.cmdUvoz->click();
        QVERIFY(!QFile::exists(folderPdf + QStringLiteral("/stari.pdf")));
        QVERIFY(QFile::exists(folderPdf + QStringLiteral("/noviji.pdf")));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("CuvajPdfDana"),
                              QStringLiteral("0"));
        // The first click deleted this file, so it is made again with the same age to show that 0
        // keeps it.
        QVERIFY(star(QStringLiteral("stari.pdf"), 100));
        w.cmdUvoz->click();
        QVERIFY(QFile::exists(folderPdf + QStringLiteral("/stari.pdf")));
    }

    void uputstvo()
    {
        frmEBanka w;
        // F1 together with Shift is not the help key; the check must come before the plain F1,
        // while the list is still empty.
        QTest::keyClick(&w, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(m_otvoreni.isEmpty());
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(m_otvoreni.size(), 1);
        QVERIFY(m_otvoreni[0].endsWith(QStringLiteral("Uputstvo_E-banka.html")));
        // The path given to the desktop must be a file that exists and can be read, and its text
        // must tell the user about the pdftotext program.
        QFile g(m_otvoreni[0]);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(g.readAll()).contains(QStringLiteral("pdftotext")));
    }
};

// Supplies main() for this class. The .moc file is included after it because a class with Q_OBJECT
// defined in a .cpp needs its generated code in the same unit, after the class itself.
VRK_TEST_MAIN(TstFrmEBankaCitaci)
#include "tst_frmebankacitaci.moc"
