// The invoice written into a workbook, read back from the file as a
// spreadsheet program would: rows and cells of the lines and totals, the
// built and the template letterhead, the page set-up, where the file goes
// and the three refusals.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/PoglediRacuna.h"
#include "db/RunState.h"
#include "db/UserFolders.h"
#include "master/partners/Partner.h"
#include "platform/shell/DesktopOpener.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace vrk;

// Each test builds an invoice in the database, opens it through the fixture's form object, calls
// ExportUExcel and then reads the written file back with procitaj(). init() gives each test and
// each database its own fixture and an emptied program folder, so sviFajlovi() sees nothing from
// an earlier test. Partner object, AppState, RunState and desktop opener are process-wide, which
// is why init() and the clean-up slots reset part of them.
class TstFakturaExcel : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;
    // Holds the state and config folders that initTestCase() names in the environment, so per-user
    // files such as the opened workbook do not land in the real home. It must exist as long as the
    // tests run.
    QTemporaryDir m_home;
    // Stands in for the program folder: the template is looked for directly in it and exports go
    // to its vrkizv subfolder. init() deletes and recreates the folder at the same path.
    QTemporaryDir m_program;
    // What the export asked the desktop to open, in order. Empty after an export with bSnimi true.
    QList<QUrl> m_otvoreno;

    // A line as the invoice holds it: the amount is the stored one.
    bool red(int broj, int redBroj, int sifra, double kolicina, const QString& cena, const QString& iznos,
             double rabat = 10)
    {
        // The parameters follow the column list, not the argument order: rabat is bound before
        // iznos. CenaSaPdv is stored as 0 on purpose of the check in column J, where 15.557 can
        // then only come from a calculation on price, discount and rate.
        return f->con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, "
                                               "Porez, Iznos, Tarifa, Operater, CenaSaPdv) "
                                               "VALUES (?, ?, ?, ?, ?, ?, 21, 1, ?, 'P1', 1, 0)"),
                                {broj, redBroj, sifra, kolicina, f->novac(cena), rabat, f->novac(iznos)});
    }
    QString snimljen(const QString& dokument) const
    {
        // Takes the document number as it appears in the file name, after the export has removed
        // separators: for the number F/../12 the caller passes F..12.
        return QDir(m_program.path()).filePath(QStringLiteral("vrkizv/Faktura") + dokument + QStringLiteral(".xlsx"));
    }
    izvoz::XlsxSadrzaj procitaj(const QString& putanja)
    {
        // A file that cannot be read gives only a warning with the reason here. The caller gets
        // whatever s holds and fails at its comparisons, so a test should check at least one cell
        // that must have a value, not just empty ones.
        izvoz::XlsxSadrzaj s;
        QString greska;
        if (!izvoz::procitajXlsx(putanja, &s, &greska))
            qWarning("%s", qPrintable(greska));
        return s;
    }
    QStringList sviFajlovi() const
    {
        // Paths are relative to the program folder, so the expected lists hold no temporary path.
        // The prefix test lets through a plain file called vrkizv as well as files inside such a
        // folder, which refusals() depends on.
        QStringList out;
        // The error log lives in the program folder too.
        QDirIterator it(m_program.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ime = QDir(m_program.path()).relativeFilePath(it.next());
            if (ime.startsWith(QLatin1String("vrkizv")))
                out << ime;
        }
        // QDirIterator promises no order, so the list is sorted before it is compared.
        out.sort();
        return out;
    }
    bool sadrziCeliju(const izvoz::XlsxSadrzaj& s, const QString& adresa)
    {
        // Looks in the raw sheet XML because an empty cell that has only a border has no value for
        // vrednost() to return. The closing quote is part of the pattern, so K1 does not match
        // K14.
        return s.xmlLista.contains(QStringLiteral("r=\"%1\"").arg(adresa).toUtf8());
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Set before the first test, so that the per-user paths worked out later point into
        // m_home.
        qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Returning true reports a successful opening, so the export goes on as if a spreadsheet
        // program had started, while the test only records the address.
        vrk::shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    // The opener captured this, so it is taken out before the test object goes away.
    void cleanupTestCase() { vrk::shell::setDesktopOpener({}); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // With no partner object the export leaves out customer and caption. goodsInvoiceSheet()
        // expects exactly that, so an object left by another test would change its rows 4 to 6.
        master::oslobodiCPartner();
        // removeRecursively() deletes the folder itself too, hence the mkpath() after it.
        QDir(m_program.path()).removeRecursively();
        QDir().mkpath(m_program.path());
        m_otvoreno.clear();
        f = std::make_unique<test::FakturaFixture>();
        // Without a configured server the PostgreSQL row is skipped, while a fixture that fails in
        // any other case is an error. The fixture is released first because both macros return
        // from init().
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        db::runState().ProgramFolder = m_program.path();
        // The built letterhead takes its first two rows from these fields: A1 is the name, and A2
        // joins the rest as "Podgorica,Slobode 1 Pib: 02000001 PDV: 30/31-00001-1".
        app::AppState& s = app::appState();
        s.NazivFirme = QStringLiteral("Demo d.o.o.");
        s.MestoFirme = QStringLiteral("Podgorica");
        s.AdresaFirme = QStringLiteral("Slobode 1");
        s.PibFirme = QStringLiteral("02000001");
        s.RegBrojFirme = QStringLiteral("30/31-00001-1");
        // The item is chosen for its text: code and barcode begin with zeros, which a numeric cell
        // would lose, and the name ends in blanks that must be gone in C11.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Jm, Tip, Tarifa, Cena, "
                                          "NabCena, FakCena) VALUES (9, '000123', 'Vijak M8   ', '0038600', 'kom', 0, 'P1', 0, 0, "
                                          "0)")}));
        // The export reads its lines through these views and refuses to run without them, as
        // refusals() and serviceLineDescription() show.
        QVERIFY(db::napraviPogledeRacuna(f->con()));
    }
    void cleanup()
    {
        // The fixture with its form object goes before the partner object and the folder setting
        // are reset.
        f.reset();
        master::oslobodiCPartner();
        db::runState().ProgramFolder.clear();
    }

    // Three lines: rows 11 to 13, the grid closed by the empty row 14, the
    // totals in J15:K18 and the place and date in A20; a code with leading
    // zeros stays text, and the unit price with VAT is to three decimals.
    void goodsInvoiceSheet()
    {
        QVERIFY(f->glava(1, QStringLiteral("F-0012")));
        // 7 times 14.2857 is 99.9999, while the stored amount is 100. K11 must show 100, so the
        // amount comes from the line and is not multiplied again.
        QVERIFY(red(1, 1, 9, 7, QStringLiteral("14.2857"), QStringLiteral("100")));
        QVERIFY(red(1, 2, 7, 1, QStringLiteral("50"), QStringLiteral("50"), 0));
        QVERIFY(red(1, 3, 8, 2, QStringLiteral("25"), QStringLiteral("50"), 0));
        QVERIFY(f->otvori(1));
        // Opening the form and choosing the number are separate steps: the form gives the head,
        // this number selects the lines from the view. noLineFromTheView() lets the two differ.
        f->faktura->setRacunBr(1);
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.shown().size(), 0);
        QCOMPARE(sviFajlovi(), QStringList{QStringLiteral("vrkizv/FakturaF-0012.xlsx")});

        const izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("F-0012")));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Demo d.o.o."));
        QCOMPARE(s.vrednost(2, 1).toString(), QStringLiteral("Podgorica,Slobode 1 Pib: 02000001 PDV: 30/31-00001-1"));
        QCOMPARE(s.vrednost(7, 1).toString(), QStringLiteral("Datum:10.05.2024 Valuta:09.06.2024"));
        // No partner object: no caption, so no document row; rows 4 and 5 stay empty.
        QVERIFY(!s.vrednost(6, 1).isValid());
        QVERIFY(s.spojeno.contains(QStringLiteral("A1:K1")));
        QVERIFY(s.spojeno.contains(QStringLiteral("A4:K4")));
        QVERIFY(s.spojeno.contains(QStringLiteral("A5:K5")));

        const QStringList zaglavlje{QStringLiteral("Sifra"), QStringLiteral("Barkod"), QStringLiteral("Naziv Artikla"),
                                    QStringLiteral("Jm"), QStringLiteral("Kolicina"), QStringLiteral("Cijena"),
                                    QStringLiteral("Rabat"), QStringLiteral("% Pdv"), QStringLiteral("Izn.Pdv"),
                                    QStringLiteral("Cijena sa Pdv"), QStringLiteral("Iznos")};
        // Rows and columns of vrednost() count from 1, so heading k stands in column k + 1 of row
        // 10.
        for (int k = 0; k < zaglavlje.size(); ++k)
            QCOMPARE(s.vrednost(10, k + 1).toString(), zaglavlje.at(k));

        QCOMPARE(s.vrednost(11, 1), QVariant(QStringLiteral("000123")));
        QCOMPARE(s.vrednost(11, 2), QVariant(QStringLiteral("0038600")));
        QCOMPARE(s.vrednost(11, 3), QVariant(QStringLiteral("Vijak M8")));
        QCOMPARE(s.vrednost(11, 4), QVariant(QStringLiteral("kom")));
        QCOMPARE(s.vrednost(11, 5).toDouble(), 7.0);
        QCOMPARE(s.vrednost(11, 7).toDouble(), 10.0);
        QCOMPARE(s.vrednost(11, 8).toDouble(), 21.0);
        // VAT is taken after the discount: 100 less 10 % is 90, and 21 % of that is 18.90.
        QCOMPARE(s.vrednost(11, 9).toDouble(), 18.9);
        // 14.2857 less 10 % is 12.85713, and with 21 % VAT 15.5571, kept to three decimals as
        // 15.557.
        QCOMPARE(s.vrednost(11, 10).toDouble(), 15.557);
        QCOMPARE(s.vrednost(11, 11).toDouble(), 100.0);
        QCOMPARE(s.vrednost(12, 3), QVariant(QStringLiteral("Artikal 7")));
        QCOMPARE(s.vrednost(13, 11).toDouble(), 50.0);
        // No discount on this line: 25 times 1.21 is 30.25.
        QCOMPARE(s.vrednost(13, 10).toDouble(), 30.25);
        // The empty row 14 is inside the grid (it has its lines), column L is not.
        QVERIFY(!s.vrednost(14, 1).isValid());
        QVERIFY(sadrziCeliju(s, QStringLiteral("K14")));
        QVERIFY(!sadrziCeliju(s, QStringLiteral("L14")));

        // The totals follow the empty row, so their place depends on the number of lines: three
        // lines end in row 13, row 14 is empty, and the totals take 15 to 18.
        QCOMPARE(s.vrednost(15, 10).toString(), QStringLiteral("Ukupno:"));
        QCOMPARE(s.vrednost(16, 10).toString(), QStringLiteral("- Rabat:"));
        QCOMPARE(s.vrednost(17, 10).toString(), QStringLiteral("+ PDV:"));
        QCOMPARE(s.vrednost(18, 10).toString(), QStringLiteral("SVEGA:"));
        // The gross amounts are 100 + 50 + 50 = 200 and the discount is 10 from the first line.
        // VAT is 18.90 + 10.50 + 10.50 = 39.90, which gives 200 - 10 + 39.90 = 229.90.
        QCOMPARE(s.vrednost(15, 11).toDouble(), 200.0);
        QCOMPARE(s.vrednost(16, 11).toDouble(), 10.0);
        QCOMPARE(s.vrednost(17, 11).toDouble(), 39.9);
        QCOMPARE(s.vrednost(18, 11).toDouble(), 229.9);
        QCOMPARE(s.vrednost(20, 1).toString(), QStringLiteral("Podgorica,10.05.2024"));

        // Page set-up: margins, one page by one, rows 1 to 10 on every page.
        QVERIFY(s.xmlLista.contains("<pageMargins left=\"0.52\" right=\"0.52\" top=\"0.6\" bottom=\"0.6\""));
        QVERIFY(s.xmlLista.contains("fitToPage=\"1\""));
        QCOMPARE(s.imena.value(QStringLiteral("_xlnm.print_titles")), QStringLiteral("Sheet1!$1:$10"));
    }

    // The totals of one line, and the extra discount added to the discount
    // where the lines carry it.
    void totalsAndExtraDiscount_data()
    {
        QTest::addColumn<bool>("rabatEx");
        QTest::addColumn<double>("rabat");
        QTest::addColumn<double>("svega");
        // Without the extra discount: 100 less 10 is 90, plus 18.90 VAT is 108.90.
        QTest::newRow("discount") << false << 10.0 << 108.9;
        // The discount row shows 5 + 2 = 7. The total 112.95 is 100 - 7 + 19.95, where 19.95 is 21
        // % of 95.
        QTest::newRow("with extra discount") << true << 7.0 << 112.95;
    }
    void totalsAndExtraDiscount()
    {
        QFETCH(bool, rabatEx);
        QFETCH(double, rabat);
        QFETCH(double, svega);
        QVERIFY(f->glava(2, QStringLiteral("F-2")));
        if (rabatEx) {
            // The column is added here because the fixture's table has none. The line is inserted
            // first and gets its extra discount by the UPDATE, since red() does not know the
            // column.
            QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Racun ADD COLUMN RabatEx REAL")));
            QVERIFY(red(2, 1, 7, 1, QStringLiteral("100"), QStringLiteral("100"), 5));
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun SET RabatEx = 2 WHERE Broj = 2")));
        } else {
            QVERIFY(red(2, 1, 7, 1, QStringLiteral("100"), QStringLiteral("100")));
        }
        QVERIFY(f->otvori(2));
        f->faktura->setRacunBr(2);
        // The flag tells the export whether the lines carry RabatEx, so it has to agree with the
        // table prepared above and be set before the export.
        f->faktura->setBRabatEx(rabatEx);
        f->faktura->ExportUExcel(true);
        const izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("F-2")));
        // With one line in row 11 and the empty row 12, the totals take rows 13 to 16.
        QCOMPARE(s.vrednost(13, 11).toDouble(), 100.0);
        QCOMPARE(s.vrednost(14, 11).toDouble(), rabat);
        QCOMPARE(s.vrednost(16, 10).toString(), QStringLiteral("SVEGA:"));
        QCOMPARE(s.vrednost(16, 11).toDouble(), svega);
    }

    // A service line shows its own description; the year picks the view.
    void serviceLineDescription_data()
    {
        QTest::addColumn<QString>("godina");
        // The invoice is dated 2013 in both rows, so only AppState's year differs between them,
        // and the expected sheet is the same.
        QTest::newRow("2012") << QStringLiteral("2012");
        QTest::newRow("2013") << QStringLiteral("2013");
    }
    void serviceLineDescription()
    {
        QFETCH(QString, godina);
        QFETCH_GLOBAL(int, dialect);
        // The fixture from init() is for goods invoices. It is released before the new one is
        // made, because a plain assignment would build the second while the first still exists.
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect, QStringLiteral("RacunU")));
        // Set again after the new fixture is prepared, in the same order as in init().
        db::runState().ProgramFolder = m_program.path();
        app::appState().Godina = godina;
        ado::Connection& c = f->con();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Partner, Objekat, "
                                         "Iznos) VALUES (1, 'U-1', 229, ?, ?, '000002', '01', 0)"),
                          {QDate(2013, 2, 1), QDate(2013, 3, 1)}));
        // The line points to item 7 but has a text of its own. C11 must show that text, where a
        // goods line shows the item's name.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Opis, Kolicina, Cena, CenaSaPdv, Rabat, "
                                         "Stopa, Porez, Iznos, Tarifa, Operater) "
                                         "VALUES (1, 1, 7, 'Servis klime', 1, ?, ?, 0, 21, 1, ?, 'P1', 1)"),
                          {f->novac(QStringLiteral("100")), f->novac(QStringLiteral("121")),
                           f->novac(QStringLiteral("100"))}));
        QVERIFY(f->otvori(1));
        f->faktura->setRacunBr(1);
        // Without the views of the year there is nothing to export.
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.last().text, QStringLiteral("Nije ispravno otvoren račun za export"));
        // Drops the refusal just checked, so that the count after the second export speaks for
        // that export alone.
        f->messages.clear();
        // Builds the service views for the year in AppState, so Godina must be set before this
        // call.
        f->faktura->KreirajUpitRacuniSviUsluge();
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.shown().size(), 0);
        const izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("U-1")));
        QCOMPARE(s.vrednost(11, 3), QVariant(QStringLiteral("Servis klime")));
        QCOMPARE(s.vrednost(11, 11).toDouble(), 100.0);
        QCOMPARE(s.vrednost(11, 9).toDouble(), 21.0);
    }

    // The form has lines but the view gives none for the number: the grid
    // and the totals' lines stop at column J, the totals stay unread.
    void noLineFromTheView()
    {
        QVERIFY(f->glava(7, QStringLiteral("F-7")));
        QVERIFY(red(7, 1, 7, 1, QStringLiteral("10"), QStringLiteral("10")));
        QVERIFY(f->otvori(7));
        // Number 99 has no lines, while the form still holds invoice F-7. File name and date
        // therefore come from the form, and the lines from the number.
        f->faktura->setRacunBr(99);
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.shown().size(), 0);
        const izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("F-7")));
        QCOMPARE(s.vrednost(10, 11).toString(), QStringLiteral("Iznos"));
        QVERIFY(!s.vrednost(11, 1).isValid());
        QVERIFY(sadrziCeliju(s, QStringLiteral("J11")));
        // With no lines the empty grid row follows the heading directly as row 11, so the totals
        // stand in 12 to 15 and the date in 17.
        QCOMPARE(s.vrednost(12, 10).toString(), QStringLiteral("Ukupno:"));
        QCOMPARE(s.vrednost(15, 10).toString(), QStringLiteral("SVEGA:"));
        // The amounts are left out altogether, not written as zero.
        for (int r = 12; r <= 15; ++r)
            QVERIFY(!s.vrednost(r, 11).isValid());
        QCOMPARE(s.vrednost(17, 1).toString(), QStringLiteral("Podgorica,10.05.2024"));
    }

    // The refusals: no lines, no view, nowhere to write; none leaves a file.
    void refusals()
    {
        // The three cases run on one invoice in the order in which the export checks: lines in the
        // form, then the views, then the file. Each step removes the previous obstacle, so the
        // next one is what stops the export.
        QVERIFY(f->glava(3, QStringLiteral("F-3")));
        QVERIFY(f->otvori(3));
        f->faktura->setRacunBr(3);
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.last().text, QStringLiteral("Nema stavki za export"));
        QCOMPARE(f->messages.last().style, int(vrk::MsgInformation));

        QVERIFY(red(3, 1, 7, 1, QStringLiteral("10"), QStringLiteral("10")));
        // The line went straight into the database. Without this reload the form would still have
        // none and the first refusal would come again.
        f->ucitajStavke();
        // PostgreSQL does not drop a view that another view still selects from, so the order of
        // these three matters wherever one is built on another.
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW RacuniSviVPZalihe")));
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW PorezRacuniPDV")));
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW RacuniSviVP")));
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.last().text, QStringLiteral("Nije ispravno otvoren račun za export"));

        QVERIFY(db::napraviPogledeRacuna(f->con()));
        // A file where the export folder should be: nothing can be written.
        QFile zapreka(QDir(m_program.path()).filePath(QStringLiteral("vrkizv")));
        QVERIFY(zapreka.open(QIODevice::WriteOnly));
        zapreka.close();
        f->faktura->ExportUExcel(true);
        QCOMPARE(f->messages.last().text, QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"));
        // The messages were not cleared in between, so three means one for each refusal.
        QCOMPARE(f->messages.shown().size(), 3);
        // Just the blocking file itself: no workbook was left behind.
        QCOMPARE(sviFajlovi(), QStringList{QStringLiteral("vrkizv")});
        QVERIFY(m_otvoreno.isEmpty());
    }

    // A document number with separators stays inside vrkizv; an old file of
    // the same name is replaced; without bSnimi the workbook is opened.
    void whereTheFileGoes()
    {
        // Only the separators are taken out, which gives F..12. Without a slash beside them the
        // two dots are an ordinary part of a name and no step to the parent folder.
        QVERIFY(f->glava(4, QStringLiteral("F/../12")));
        QVERIFY(red(4, 1, 7, 1, QStringLiteral("10"), QStringLiteral("10")));
        // QFile does not create missing folders, so vrkizv must exist before the old file can be
        // put there.
        QVERIFY(QDir().mkpath(QDir(m_program.path()).filePath(QStringLiteral("vrkizv"))));
        QFile staro(snimljen(QStringLiteral("F..12")));
        QVERIFY(staro.open(QIODevice::WriteOnly));
        staro.write("staro");
        staro.close();
        QVERIFY(f->otvori(4));
        f->faktura->setRacunBr(4);
        f->faktura->ExportUExcel(true);
        QCOMPARE(sviFajlovi(), QStringList{QStringLiteral("vrkizv/FakturaF..12.xlsx")});
        // The old file was no workbook, so a readable amount of 10 shows that it was replaced as a
        // whole.
        QCOMPARE(procitaj(snimljen(QStringLiteral("F..12"))).vrednost(11, 11).toDouble(), 10.0);
        QVERIFY(m_otvoreno.isEmpty());

        f->faktura->ExportUExcel(false);
        QCOMPARE(m_otvoreno.size(), 1);
        const QString otvoren = m_otvoreno.first().toLocalFile();
        // A workbook meant for viewing goes to the user's own data folder, not to vrkizv.
        QVERIFY2(otvoren.startsWith(db::perUserDataFolder()), qPrintable(otvoren));
        // The name gets an underscore and a further part. The test fixes just the beginning, so
        // that part may vary.
        QVERIFY(QFileInfo(otvoren).fileName().startsWith(QStringLiteral("FakturaF..12_")));
        QCOMPARE(procitaj(otvoren).vrednost(10, 1).toString(), QStringLiteral("Sifra"));
    }

    // The customer from the partner object and the form's caption.
    void customerAndCaption()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Ulica) "
                                          "VALUES ('000002', 'Kupac A', 'Bar', 'Obala 5')")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, "
                                                "Partner, Iznos, Opis) VALUES (5, 'F-5', 225, ?, ?, '01', '000002', 0, "
                                                "'Po ugovoru 7')"),
                                 {QDate(2024, 5, 10), QDate(2024, 6, 9)}));
        QVERIFY(red(5, 1, 7, 1, QStringLiteral("10"), QStringLiteral("10")));
        // The object is process-wide and the export finds it without being given it; cleanup()
        // releases it. The Partneri row is inserted before the code is set, so there is a customer
        // to find.
        master::Partner* p = master::napraviCPartner();
        QVERIFY(p);
        p->setPartner(QStringLiteral("000002"));
        QVERIFY(f->otvori(5));
        f->faktura->setRacunBr(5);
        f->faktura->ExportUExcel(true);
        const izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("F-5")));
        QCOMPARE(s.vrednost(4, 1).toString(), p->NazivPartnera());
        QVERIFY(s.vrednost(4, 1).toString().startsWith(QStringLiteral("Kupac A")));
        QCOMPARE(s.vrednost(5, 1).toString(), QStringLiteral("Obala 5, Bar"));
        // The caption row appears here because there is a partner object; in goodsInvoiceSheet()
        // the same row stays empty.
        QCOMPARE(s.vrednost(6, 1).toString(), QStringLiteral("Faktura Br: F-5"));
        QCOMPARE(s.vrednost(8, 1).toString(), QStringLiteral("Po ugovoru 7"));
        QVERIFY(s.spojeno.contains(QStringLiteral("A8:K8")));
    }

    // The user's template gives rows 1 to 9 and its named fields; one that
    // cannot be read leaves the built letterhead and a line in the log.
    void template_()
    {
        izvoz::XlsxRadniList t;
        t.upisi(1, 1, QStringLiteral("Nasa firma iz predloska"));
        t.spoji({1, 1, 1, 6});
        t.upisi(3, 5, QStringLiteral("Racun:"));
        // The export finds its fields by these names, wherever the template puts them. For firma,
        // a range from B4 to E4, the text is expected in the first cell.
        t.imenuj(QStringLiteral("naslov"), izvoz::Opseg::celija(3, 6));
        t.imenuj(QStringLiteral("firma"), {4, 2, 4, 5});
        t.imenuj(QStringLiteral("adresa"), izvoz::Opseg::celija(5, 2));
        t.imenuj(QStringLiteral("opis"), izvoz::Opseg::celija(8, 1));
        // The template lies in the program folder itself, beside vrkizv, so sviFajlovi() would not
        // list it.
        const QString predlozak = QDir(m_program.path()).filePath(QStringLiteral("Faktura.xlsx"));
        QVERIFY(t.zapisi(predlozak));

        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Ulica) "
                                          "VALUES ('000002', 'Kupac A', 'Bar', 'Obala 5')")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, "
                                                "Partner, Iznos, Naslov, Opis) VALUES (6, 'F-6', 225, ?, ?, '01', "
                                                "'000002', 0, 'Faktura', 'Napomena')"),
                                 {QDate(2024, 5, 10), QDate(2024, 6, 9)}));
        QVERIFY(red(6, 1, 7, 1, QStringLiteral("10"), QStringLiteral("10")));
        QVERIFY(master::napraviCPartner());
        master::cPartner()->setPartner(QStringLiteral("000002"));
        QVERIFY(f->otvori(6));
        f->faktura->setRacunBr(6);
        f->faktura->ExportUExcel(true);
        izvoz::XlsxSadrzaj s = procitaj(snimljen(QStringLiteral("F-6")));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Nasa firma iz predloska"));
        // The merge comes from the template: a built letterhead joins A1 to K1 instead.
        QVERIFY(s.spojeno.contains(QStringLiteral("A1:F1")));
        QCOMPARE(s.vrednost(3, 5).toString(), QStringLiteral("Racun:"));
        QCOMPARE(s.vrednost(3, 6).toString(), QStringLiteral("Faktura"));
        QCOMPARE(s.vrednost(4, 2).toString(), master::cPartner()->NazivPartnera());
        QCOMPARE(s.vrednost(5, 2).toString(), QStringLiteral("Obala 5, Bar"));
        QCOMPARE(s.vrednost(8, 1).toString(), QStringLiteral("Napomena"));
        // The template writes no number and no dates.
        QVERIFY(!s.vrednost(7, 1).isValid());
        QCOMPARE(s.vrednost(10, 1).toString(), QStringLiteral("Sifra"));

        // A head without a title leaves the title, customer and address fields alone.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Naslov = NULL WHERE Broj = 6")));
        // The form is closed and opened again, because the UPDATE went past the head it had
        // already read.
        f->pusti();
        QVERIFY(f->otvori(6));
        f->faktura->setRacunBr(6);
        f->faktura->ExportUExcel(true);
        s = procitaj(snimljen(QStringLiteral("F-6")));
        QVERIFY(!s.vrednost(3, 6).isValid());
        QVERIFY(!s.vrednost(4, 2).isValid());
        QCOMPARE(s.vrednost(8, 1).toString(), QStringLiteral("Napomena"));

        // Not a workbook: the built letterhead, and the reason in the log.
        QFile pokvaren(predlozak);
        // Overwrites the template at the same path. The next export must notice without the form
        // being reopened, so the template is read anew for each export.
        QVERIFY(pokvaren.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pokvaren.write("nije radna sveska");
        pokvaren.close();
        f->faktura->ExportUExcel(true);
        s = procitaj(snimljen(QStringLiteral("F-6")));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Demo d.o.o."));
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The failure is recorded under the method's name, but the user gets no message and the
        // invoice is still written.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("cFaktura::ExportUExcel")));
        QCOMPARE(f->messages.shown().size(), 0);
    }
};

VRK_TEST_MAIN(TstFakturaExcel)
#include "tst_fakturaexcel.moc"
