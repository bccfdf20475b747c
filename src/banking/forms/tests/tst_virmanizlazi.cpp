// The payment orders' outputs headless, on both databases: the matrix
// printing compared byte for byte with stored files (layouts, lead lines,
// the printer's set-up, single sheets and the paper question, the ports),
// and the stored print layout.
#include "testsupport/TestMain.h"
#include "banking/tests/VirmanFixture.h"

#include "banking/engine/MatricniVirman.h"
#include "banking/forms/RegistarBankarskihFormi.h"
#include "banking/forms/frmVirman.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/RunAndWait.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/window/frmIzvestaji.h"
#include "banking/engine/IzvestajVirmana.h"
#include "core/session/AppState.h"

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using banking::frmVirman;

namespace {

// Reads an expected output file as raw bytes. The file is opened without text mode, so the CR LF
// line ends survive for the byte comparisons. A missing file aborts the run through qFatal instead
// of returning an empty array that a test might compare against.
QByteArray sacuvano(const char* ime)
{
    QFile f(QStringLiteral(VRK_SOURCE_DIR "/src/banking/forms/tests/data/") + QLatin1String(ime));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing %s", ime);
    return f.readAll();
}

// Stores a value in the Virman section. Layout keys have to be written before prozor(), because
// the window reads them while it opens. The port keys are looked up at printing, so ports()
// changes them under an open window.
void ini(const char* kljuc, const QString& vrednost)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Virman"), QLatin1String(kljuc), vrednost);
}

// Takes the section as well, because the margins are kept under VirmanMargine and not under
// Virman.
QString iniGet(const char* sekcija, const char* kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), QLatin1String(sekcija), QLatin1String(kljuc));
}

} // namespace

// Each test runs once per database row. The usual order of calls is pripremi(), then the orders
// and settings, then prozor(), then zaFajl() and a click, and last fajl() for the result. Orders
// go in before the window opens so that its list already holds them.
class TstVirmanIzlazi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;
    // QPointer turns null when a window is destroyed elsewhere, so cleanup() can delete the
    // entries without a double delete.
    QList<QPointer<frmVirman>> prozori;

    // Builds a new fixture for the current database row. False makes the calling test skip, which
    // is how the PostgreSQL rows pass over a machine that has no server configured.
    bool pripremi()
    {
        // The row comes from initTestCase_data(), which makes it global data, so the test methods
        // need no data functions of their own.
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::VirmanFixture>();
        if (!f->pripremiVirmane(dialect))
            return false;
        app::appState().ZiroRacunFirme = QStringLiteral("510-0000000000111-22");
        return true;
    }
    frmVirman* prozor()
    {
        // The window enters the list before it is shown, so cleanup() deletes it even when
        // Prikaz() fails and the caller gets null.
        auto* w = new frmVirman;
        prozori << w;
        if (!w->Prikaz())
            return nullptr;
        w->tbsOpcije->setCurrentIndex(2);
        return w;
    }
    // The three orders of the stored files, in list order (by date).
    bool triNaloga(int ok1 = 1, int ok2 = 1, int ok3 = 1)
    {
        // Base row for the other two orders, which copy it and change what matters to them. Rows
        // are inserted in this order into a fresh table, so they get the IDs 1, 2 and 3 that the
        // tests rely on.
        const QVariantMap prvi{{"Zr", "510-0000000000111-22"}, {"vfirma", "Mesara Bar doo"}, {"sediste", "Bar"},
                               {"sifra21", "97"}, {"sifra22", "12-345"}, {"Iznos", test::VirmanFixture::iznos("1234.5")},
                               {"sifra1", "221"}, {"opis1", QStringLiteral("Plaćanje računa")}, {"opis2", "br. 15/24"},
                               {"ziro", "505-0000000000012-34"}, {"naz1", QStringLiteral("Dobavljač doo")},
                               {"s_poziv1", "97"}, {"s_poziv2", "15-2024"}, {"mest1", "Podgorica"},
                               {"DatValuta", QDate(2024, 3, 5)}, {"mesto", "Bar   "}, {"dat_up", QDate(2024, 3, 4)},
                               {"OK", ok1}};
        QVariantMap drugi = prvi;
        // Inserting a map over existing keys replaces their values. This order has a second name
        // line for both parties and no model or reference number on the payee's side, which
        // exercises the empty fields of the layout.
        drugi.insert({{"vFirma1", "ogranak Kotor"}, {"sediste", "Kotor"}, {"opis1", "Porez"}, {"opis2", ""},
                      {"ziro", "832-1234-56"}, {"naz1", "Poreska uprava"}, {"naz2", "Crne Gore"}, {"s_poziv1", ""},
                      {"s_poziv2", ""}, {"mesto", "Bar"}, {"dat_up", QDate(2024, 3, 6)}, {"OK", ok2}});
        // The keys are removed and not set to empty text, so this order has no amount and no value
        // date of its own.
        drugi.remove(QStringLiteral("Iznos"));
        drugi.remove(QStringLiteral("DatValuta"));
        QVariantMap treci = prvi;
        // The seat is 34 characters long, so it must run past column 30.
        // longFieldPushesTheRestDown() depends on that length.
        treci.insert({{"sediste", QStringLiteral("Bulevar Džordža Vašingtona 12, Bar")},
                      {"Iznos", test::VirmanFixture::iznos("10")}, {"sifra1", "289"},
                      {"opis1", "Uplata po ugovoru broj 123/2024 za "}, {"OK", ok3}});
        treci.remove(QStringLiteral("dat_up"));
        // Without a date the third order sorts first; its ID keeps it last
        // only where nulls sort last, so it gets a late date through ID order.
        return f->virman(prvi) && f->virman(drugi) && f->virman(treci);
    }
    // Returns what the last print to file wrote. The marker for a file that cannot be opened keeps
    // a print that wrote nothing from looking like an empty output.
    QByteArray fajl()
    {
        QFile v(QDir(db::runState().ProgramFolder).filePath(QStringLiteral("Virmani.txt")));
        return v.open(QIODevice::ReadOnly) ? v.readAll() : QByteArray("<none>");
    }
    // The print page set for the file target.
    static void zaFajl(frmVirman* w, int papir, int velicina, bool jedan = false)
    {
        // Index 2 of the port box is the file target. For the paper, 0 means single sheets and 1
        // continuous forms. The last choice is 0 for one order and 1 for the marked ones, hence
        // the turned-round condition.
        w->cboLpt->setCurrentIndex(2);
        w->optPapir[papir]->setChecked(true);
        w->optVelicina[velicina]->setChecked(true);
        w->optStampa[jedan ? 0 : 1]->setChecked(true);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs once, before any test opens a payment order window.
    void initTestCase() { banking::registrujForme(); }
    void init()
    {
        // A fixed printer list with no Epson in it, so the output does not depend on the printers
        // of the machine. A test that wants another list sets it before it opens the window.
        banking::postaviImenaStampaca([] { return banking::ImenaStampaca{QStringLiteral("HP LaserJet"), {}}; });
    }
    void cleanup()
    {
        // The windows go first, because their lists are open on the fixture's database. The
        // fixture is released at the very end.
        for (const auto& p : std::as_const(prozori))
            delete p.data();
        prozori.clear();
        banking::postaviImenaStampaca({});
        // The runner set in ports() holds references to that test's local variables, so it must
        // not stay in place after the test. cleanup() also runs when a QVERIFY leaves the test
        // early.
        shell::setRunner({});
        f.reset();
    }

    void layoutLoadSaveRestore()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Both values differ from the standard layout, where Red331 is 53 and Red31 is 4, so the
        // checks below can tell a read value from a default.
        ini("Red331", QStringLiteral("40"));
        ini("Red31", QStringLiteral("x"));
        ini("Bold", QStringLiteral("1"));
        frmVirman* w = prozor();
        QVERIFY(w);
        // Missing keys take their defaults; a stored value that is no
        // number leaves the standard layout's value.
        QCOMPARE(w->raspored.Red331, 40);
        QCOMPARE(w->raspored.Red31, 4);
        QCOMPARE(w->raspored.Red541, 54);
        QCOMPARE(w->raspored.RedPrvi, 0);
        QCOMPARE(w->raspored.RedZadnji, 2);
        // The boxes mirror the layout by index: box 28 shows Red331 and box 40 shows RedZadnji.
        QCOMPARE(w->txtVirman[28]->text(), QStringLiteral("40"));
        QCOMPARE(w->txtVirman[40]->text(), QStringLiteral("2"));
        QVERIFY(w->chkBold->isChecked());
        QVERIFY(!w->chkEject->isChecked());
        // Restore touches the window only.
        w->cmdUpisPod_Click(1);
        QCOMPARE(w->raspored.Red331, 53);
        QCOMPARE(w->txtVirman[39]->text(), QStringLiteral("1"));
        QVERIFY(!w->chkBold->isChecked());
        // The stored 40 survives the restore. It changes to 53 only with the save further down.
        QCOMPARE(iniGet("Virman", "Red331"), QStringLiteral("40"));
        // Save takes the boxes; a box without a whole number keeps its value.
        w->txtVirman[29]->setText(QStringLiteral("61"));
        // Box 33 belongs to RedIzn. The text is not a number, so the save puts the old 53 back
        // into the box and stores that.
        w->txtVirman[33]->setText(QStringLiteral("abc"));
        w->chkEject->setChecked(true);
        w->cmdUpisPod_Click(0);
        QCOMPARE(w->raspored.Red1331, 61);
        QCOMPARE(w->txtVirman[33]->text(), QStringLiteral("53"));
        QCOMPARE(iniGet("Virman", "Red1331"), QStringLiteral("61"));
        QCOMPARE(iniGet("Virman", "RedIzn"), QStringLiteral("53"));
        // Nobody typed into this box after the restore. The save still replaces the stored 40 with
        // 53, so it writes the restored values too and not just the edited boxes.
        QCOMPARE(iniGet("Virman", "Red331"), QStringLiteral("53"));
        QCOMPARE(iniGet("Virman", "Eject"), QStringLiteral("1"));
        QCOMPARE(iniGet("Virman", "Bold"), QStringLiteral("0"));
    }

    void defaultLayoutSingleSheet()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Only the first order is marked, which makes the output exactly one order long.
        // leadLinesDropOnContinuousForms() uses the same stored file as its building block.
        QVERIFY(triNaloga(1, 0, 0));
        frmVirman* w = prozor();
        QVERIFY(w);
        zaFajl(w, 0, 1);
        w->cmdEpson->click();
        QCOMPARE(fajl(), sacuvano("virman_jedan.txt"));
        // The paper question after the order, then the end message.
        QCOMPARE(f->messages.texts(),
                 (QStringList{QStringLiteral("Ubacite papir i pritisnite Enter, za prekid stampe pritisnite ESC"),
                              QStringLiteral("Virmani poslati na stampac, sacekajte stampu")}));
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Stampa virmana"));
        // The list ends on the row where it stood before the print.
        QCOMPARE(w->rs0->absolutePosition(), 1);
    }

    void epsonEjectBoldContinuous()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(triNaloga());
        ini("RedPrvi", QStringLiteral("1"));
        ini("Eject", QStringLiteral("1"));
        ini("Bold", QStringLiteral("1"));
        // The default printer is an HP and the Epson is second among the others, so the set-up
        // codes must appear even when the Epson is not the default.
        banking::postaviImenaStampaca(
            [] { return banking::ImenaStampaca{QStringLiteral("HP"), {QStringLiteral("pdf"), QStringLiteral("Epson-LX350")}}; });
        frmVirman* w = prozor();
        QVERIFY(w);
        // The list by date puts the undated third order first on one
        // database and last on the other: print from the dated ones' order.
        zaFajl(w, 1, 1);
        // Sorting by ID gives both databases the order 1, 2, 3, so one stored file serves for
        // both.
        w->rs0->setSort(QStringLiteral("ID"));
        w->rs0->moveFirst();
        w->cmdEpson->click();
        const QByteArray izlaz = fajl();
        // The literal is cut after the escape character where C or E follows. Both are hexadecimal
        // digits and would otherwise be read as part of the \x1b escape. P and x are not, so they
        // can follow directly.
        QVERIFY(izlaz.startsWith(QByteArray("\x1b" "C\x18\x1bP\x1bx0\x1b" "E\r\n")));
        QCOMPARE(izlaz, sacuvano("virman_epson.txt"));
        // The seat of the second order moves to the line under its second
        // name line.
        QVERIFY(izlaz.contains("   ogranak Kotor"));
        QVERIFY(izlaz.contains("\r\n   Kotor\r\n"));
        // Continuous forms ask no paper question, so the end message is the only one.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Virmani poslati na stampac, sacekajte stampu")});
        QCOMPARE(w->rs0->absolutePosition(), 1);
    }

    void leadLinesDropOnContinuousForms()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Each round adds three rows with just the first marked. That leaves five identical orders
        // to print out of fifteen rows.
        for (int i = 0; i < 5; ++i)
            QVERIFY(triNaloga(1, 0, 0));
        ini("RedPrvi", QStringLiteral("3"));
        frmVirman* w = prozor();
        QVERIFY(w);
        zaFajl(w, 1, 1);
        w->rs0->moveFirst();
        w->cmdEpson->click();
        const QByteArray nalog = sacuvano("virman_jedan.txt");
        const QByteArray prazna = "\r\n", razmak = " \r\n";
        // With RedPrvi at 3 the orders get 3, 2, 1, 0 and 0 lead lines: the count drops by one per
        // order and stops at zero. The very first lead line is empty, the others hold one space.
        const QByteArray ocekivano = prazna + razmak + razmak + nalog + razmak + razmak + nalog + razmak + nalog
                                     + nalog + nalog;
        QCOMPARE(fajl(), ocekivano);
    }

    void longFieldPushesTheRestDown()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Just the third order is marked, the one with the long seat.
        QVERIFY(triNaloga(0, 0, 1));
        // Moves the model to column 30, which the 34 characters of the seat overrun.
        ini("Red537", QStringLiteral("30"));
        frmVirman* w = prozor();
        QVERIFY(w);
        zaFajl(w, 1, 1);
        w->cmdEpson->click();
        // The seat reaches the model's column: the model and the number go
        // one line down, and every later line follows.
        const QByteArray izlaz = fajl();
        // The 29 spaces put the model at column 30. The 2 characters of the model and 22 more
        // spaces fill up to column 53, so the number starts at 54, the standard value of Red541.
        QVERIFY(izlaz.contains("12, Bar\r\n" + QByteArray(29, ' ') + "97" + QByteArray(22, ' ')
                               + "12-345\r\n \r\n"));
        // The 2 are the trailing lines from the default RedZadnji. The 19 already include the line
        // added by the push.
        QCOMPARE(izlaz.count("\r\n"), 19 + 2);
    }

    void oneOrderAndThePosition()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(triNaloga(0, 1, 1));
        frmVirman* w = prozor();
        QVERIFY(w);
        w->rs0->setSort(QStringLiteral("ID"));
        zaFajl(w, 1, 1, true);
        // On the unmarked first order the next marked one is printed.
        w->rs0->moveFirst();
        w->cmdEpson->click();
        QVERIFY(fajl().contains("ogranak Kotor"));
        // That text is only in the first order, so its absence shows the unmarked row was passed
        // over. The check before this one rules out a missing file, for which this one alone would
        // also hold.
        QVERIFY(!fajl().contains("Plaćanje"));
        // The print moved on to the second order, yet the list is back on the row it started from.
        QCOMPARE(w->rs0->absolutePosition(), 1);
        // Cancel at the paper question leaves the list on the printed order.
        f->messages.clear();
        // The fourth argument is left out, so this run covers the marked orders 2 and 3, on single
        // sheets.
        zaFajl(w, 0, 1);
        w->rs0->moveFirst();
        f->messages.answer(MsgCancel);
        w->cmdEpson->click();
        // The question was asked once and no end message followed, so the run stopped after order
        // 2 and never reached order 3.
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ubacite papir i pritisnite Enter, za prekid stampe pritisnite ESC")});
        QCOMPARE(w->rs0->absolutePosition(), 2);
        // Single sheets the size of one order: no trailing lines, no eject.
        f->messages.clear();
        // Eject is ticked before the paper is chosen, so the check below shows that this paper and
        // size clear it.
        w->chkEject->setChecked(true);
        zaFajl(w, 0, 0, true);
        w->cmdEpson->click();
        QVERIFY(!w->chkEject->isChecked());
        QCOMPARE(w->raspored.RedZadnji, 0);
        // The cancelled run left the list on order 2, so that is the one printed, and its date
        // line is the last thing in the file.
        QVERIFY(fajl().endsWith(",  06.03.2024\r\n"));
    }

    void ports()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(triNaloga(1, 1, 0));
        frmVirman* w = prozor();
        QVERIFY(w);
        const QString nijeSpreman = QStringLiteral(
            "Stampac nije spreman ili ste izabrali pogresan port (probajte LPT1: ili LPT2:), izlazim iz stampe");
        // An unset port.
        w->optPapir[1]->setChecked(true);
        w->cboLpt->setCurrentIndex(0);
        w->cmdEpson->click();
        QCOMPARE(f->messages.texts(), QStringList{nijeSpreman});
        QCOMPARE(f->messages.last().title, QStringLiteral("Stampa"));
        // A device file gets the lines; an unwritable one is refused.
        f->messages.clear();
        const QString uredjaj = f->home.filePath(QStringLiteral("lp0"));
        // A full path makes the port a file to write to. It is stored while the window is open and
        // still takes effect at the next click.
        ini("PortLPT2", uredjaj);
        w->cboLpt->setCurrentIndex(1);
        w->cmdEpson->click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Virmani poslati na stampac, sacekajte stampu")});
        QFile u(uredjaj);
        QVERIFY(u.open(QIODevice::ReadOnly));
        QVERIFY(u.readAll().contains("Poreska uprava"));
        f->messages.clear();
        // The folder in this path does not exist, so the file cannot be opened for writing.
        ini("PortLPT2", f->home.filePath(QStringLiteral("nema/lp0")));
        w->cmdEpson->click();
        QCOMPARE(f->messages.texts(), QStringList{nijeSpreman});
        // A print queue: one raw job per order, through lp without a shell.
        QList<shell::RunRequest> poslovi;
        int izlaz = 0;
        // Stands in for the real process start, so no lp is run. It records each request and
        // returns the current value of izlaz as the exit code, which the test changes later to
        // imitate a refusal.
        shell::setRunner([&](const shell::RunRequest& r) {
            poslovi << r;
            return izlaz;
        });
        // A plain name with no path is taken as a print queue.
        ini("PortLPT1", QStringLiteral("matricni"));
        w->cboLpt->setCurrentIndex(0);
        f->messages.clear();
        w->cmdEpson->click();
        QCOMPARE(poslovi.size(), 2);
        QCOMPARE(poslovi[0].program, QStringLiteral("lp"));
        QCOMPARE(poslovi[0].arguments, (QStringList{"-d", "matricni", "-o", "raw"}));
        // By date, order 1 of 4 March comes before order 2 of 6 March, so the second job carries
        // the second order.
        QVERIFY(poslovi[1].input.contains("Poreska uprava"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Virmani poslati na stampac, sacekajte stampu")});
        // A queue that refuses the job ends the run with the port's message.
        poslovi.clear();
        izlaz = 1;
        f->messages.clear();
        w->cmdEpson->click();
        // Two orders are marked, but the first failed job stops the run, so no second request is
        // made and the end message does not appear.
        QCOMPARE(poslovi.size(), 1);
        QCOMPARE(f->messages.texts(), QStringList{nijeSpreman});
    }
    void reportPrint()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Orders 1 and 3 are marked. Order 2 stays unmarked for the single order print near the
        // end.
        QVERIFY(triNaloga(1, 0, 1));
        // What one print hands to the report window. The values are copied during the call,
        // because the filter on the list is gone again once the print is over.
        struct Poziv
        {
            QString izvestaj, filter, xml, filterListe;
            int papir, sirina;
            double leva, vrh, donja, detalj;
            int visina;
            qint64 redova;
        };
        QList<Poziv> pozivi;
        frmVirman::postaviPrijemIzvestaja([&](reports::frmIzvestaji& r, const QString& izvestaj, ado::Recordset* rs,
                                              const QString& filter, const QString& xml) {
            pozivi << Poziv{izvestaj, filter, xml, rs->filter().toString(), r.PaperSize(), int(r.PageWidth()),
                            r.MarginLeft(), r.MarginTop(), r.MarginBottom(), r.Detalj(), r.PageHeight(),
                            rs->recordCount()};
        });
        // The hook refers to the local list of calls, so it has to be removed on every way out,
        // also when a check fails and returns early. cleanup() does not reset it.
        auto ponisti = qScopeGuard([] { frmVirman::postaviPrijemIzvestaja({}); });
        frmVirman* w = prozor();
        QVERIFY(w);
        w->rs0->setSort(QStringLiteral("ID"));
        QCOMPARE(w->txtMargine[1]->text(), QStringLiteral("16"));
        // Unchanged margin boxes write nothing.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VirmanMargine"), QStringLiteral("Leva"),
                              QStringLiteral("10.0"));
        w->optPapir[1]->setChecked(true);
        w->optVelicina[0]->setChecked(true);
        w->optStampa[1]->setChecked(true);
        w->cmdPrint->click();
        // The text was stored after the window had filled its margin boxes, so a write by this
        // print would have replaced it.
        QCOMPARE(iniGet("VirmanMargine", "Leva"), QStringLiteral("10.0"));
        QCOMPARE(pozivi.size(), 1);
        QCOMPARE(pozivi[0].izvestaj, QStringLiteral("Virman"));
        QCOMPARE(pozivi[0].xml, QStringLiteral("Finansijsko.xml"));
        // For the marked orders the report gets no filter text. The filter sits on the list itself
        // and leaves 2 of the 3 rows.
        QCOMPARE(pozivi[0].filter, QString());
        QCOMPARE(pozivi[0].filterListe, QStringLiteral("Ok <> 0"));
        QCOMPARE(pozivi[0].redova, 2);
        QCOMPARE(pozivi[0].papir, 256);
        QCOMPARE(pozivi[0].sirina, 11520);
        // Lengths are in twips, 1440 to the inch. The 16 mm in the box give 16 * 1440 / 25.4 =
        // 907.09, rounded to 907.
        QCOMPARE(pozivi[0].vrh, 907.0);
        QCOMPARE(pozivi[0].donja, 567.0);
        QCOMPARE(pozivi[0].detalj, 4271.0);
        QCOMPARE(pozivi[0].visina, 5760);
        // The filter was set on the window's own list, so it must be lifted again or the user
        // would go on seeing only the marked orders.
        QVERIFY(!w->rs0->hasFilter());
        QCOMPARE(iniGet("Virman", "Papir"), QStringLiteral("1"));
        QCOMPARE(iniGet("Virman", "Velicina"), QStringLiteral("0"));
        // The tabulator sheet; a changed margin is stored in the local form.
        w->txtMargine[0]->setText(QStringLiteral("12,5"));
        w->optVelicina[1]->setChecked(true);
        w->cmdPrint->click();
        QCOMPARE(pozivi[1].izvestaj, QStringLiteral("Virmani1"));
        QCOMPARE(pozivi[1].donja, 0.0);
        QCOMPARE(pozivi[1].detalj, 5754.0);
        QCOMPARE(pozivi[1].visina, 17280);
        // 12.5 mm are 708.66 twips, rounded to 709, so the comma was read as the decimal sign.
        QCOMPARE(pozivi[1].leva, 709.0);
        QCOMPARE(iniGet("VirmanMargine", "Leva"), QStringLiteral("12,5"));
        // Vrh was not edited, but it is stored along with the changed Leva.
        QCOMPARE(iniGet("VirmanMargine", "Vrh"), QStringLiteral("16"));
        // The measure is written with a decimal point and four decimals, unlike the comma kept in
        // the setting, and zero has no decimals at all.
        QCOMPARE(banking::meraMm(12.5f), QStringLiteral("12.5000mm"));
        QCOMPARE(banking::meraMm(0), QStringLiteral("0mm"));
        // Single sheets of the laser size: margins only.
        const int papirPre = reports::frmIzvestaji().PaperSize();
        w->optPapir[0]->setChecked(true);
        w->optVelicina[2]->setChecked(true);
        w->cmdPrint->click();
        QCOMPARE(pozivi[2].izvestaj, QStringLiteral("Virmani"));
        QCOMPARE(pozivi[2].papir, papirPre);
        QCOMPARE(pozivi[2].detalj, 0.0);
        // The laser sheets and A4, continuous.
        w->optPapir[1]->setChecked(true);
        w->cmdPrint->click();
        w->optVelicina[3]->setChecked(true);
        w->cmdPrint->click();
        QCOMPARE(pozivi[3].izvestaj, QStringLiteral("VirmaniLaser"));
        QCOMPARE(pozivi[4].izvestaj, QStringLiteral("VirmaniLaserA4"));
        QCOMPARE(pozivi[4].papir, 256);
        QCOMPARE(iniGet("Virman", "Velicina"), QStringLiteral("3"));
        // One order: the current one, marked or not.
        w->rs0->setAbsolutePosition(2);
        w->optStampa[0]->setChecked(true);
        w->cmdPrint->click();
        // Order 2 is unmarked, so the choice of one order goes by the current row and passes its
        // ID as the filter.
        QCOMPARE(pozivi[5].filter, QStringLiteral("ID = 2"));
        QCOMPARE(w->rs0->absolutePosition(), 2);
        // Not a number in a margin box: asked again, nothing printed.
        w->txtMargine[1]->setText(QStringLiteral("x"));
        w->cmdPrint->click();
        // Six calls came before, with indexes 0 to 5, and the refused print adds none.
        QCOMPARE(pozivi.size(), 6);
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Margina mora biti broj (u milimetrima)."));

        // Every definition renders over the orders, from both files.
        auto lista = w->rs0->clone();
        for (const char* fajl : {"Finansijsko.xml", "Plata.xml"}) {
            for (const char* ime : {"Virmani", "VirmaniLaser", "VirmaniLaserA4", "Virman", "Virmani1"}) {
                reports::ReportError greska;
                auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_SOURCE_DIR "/src/reports/definitions/")
                                                             + QLatin1String(fajl),
                                                         QLatin1String(ime), &greska);
                QVERIFY2(r, qPrintable(greska.message()));
                r->setRecordset(lista.get());
                reports::Document doc;
                QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
                QVERIFY(!doc.pages.empty());
                QString err;
                // Both definition files hold the same five names, so the PDF name includes the
                // file as well. Otherwise the second round would overwrite the first.
                const QString pdf = f->home.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(fajl), QLatin1String(ime)));
                QVERIFY2(reports::writePdf(doc, pdf, &err), qPrintable(err));
                QVERIFY(QFileInfo(pdf).size() > 0);
            }
        }
    }

    void reportFileOfThePayrollEdition()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The program name is global state. The guard puts it back even when a check fails, or
        // later tests would get the payroll definitions.
        const QString ime = app::appState().ImePrograma;
        app::appState().ImePrograma = QStringLiteral("Lomre");
        auto vrati = qScopeGuard([&] { app::appState().ImePrograma = ime; });
        QString xml;
        frmVirman::postaviPrijemIzvestaja(
            [&](reports::frmIzvestaji&, const QString&, ado::Recordset*, const QString&, const QString& x) { xml = x; });
        auto ponisti = qScopeGuard([] { frmVirman::postaviPrijemIzvestaja({}); });
        frmVirman* w = prozor();
        QVERIFY(w);
        w->optStampa[1]->setChecked(true);
        // This test adds no orders, so the report is handed over for an empty list too.
        w->cmdPrint->click();
        QCOMPARE(xml, QStringLiteral("Plata.xml"));
    }

    void eBankingExport()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const QVariantMap osnova{{"Zr", "510-111-22"}, {"vfirma", "Mesara Bar doo"}, {"sediste", "Bar"},
                                 {"sifra21", "97"}, {"sifra22", "12-345"}, {"sifra1", "253"},
                                 {"naz1", "Poreska uprava"}, {"mest1", "Podgorica"}, {"Valuta", "USD"}};
        // Three copies of the common fields. The first and third are marked and the second is not,
        // so the export has to count two.
        QVariantMap a = osnova, b = osnova, c = osnova;
        a.insert({{"ziro", "820-1234567-89"}, {"s_poziv1", "18"}, {"s_poziv2", "0123"}, {"opis1", "Porez"},
                  {"Iznos", test::VirmanFixture::iznos("100")}, {"dat_up", QDate(2024, 3, 4)}, {"OK", 1}});
        b.insert({{"ziro", "505-1-11"}, {"opis1", "Nije obeležen"}, {"Iznos", test::VirmanFixture::iznos("7")},
                  {"dat_up", QDate(2024, 3, 4)}, {"OK", 0}});
        c.insert({{"ziro", "510-123-45"}, {"s_poziv1", "18"}, {"opis1", QStringLiteral("Račun")}, {"opis2", "123"},
                  {"naz1", QStringLiteral("Dobavljač doo")}, {"Iznos", test::VirmanFixture::iznos("1234.5")},
                  {"dat_up", QDate(2024, 3, 5)}, {"OK", 1}});
        QVERIFY(f->virman(a) && f->virman(b) && f->virman(c));
        const QDir program(db::runState().ProgramFolder);
        const QString folder = program.filePath(QStringLiteral("NaloziZaFxClient"));
        frmVirman* w = prozor();
        QVERIFY(w);

        // Without the skeleton nothing is made.
        f->messages.clear();
        w->cmdFxCl->click();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ne postoji šablon za slanje virmana. Tražite instrukcijo od Merolit (")
                             + program.filePath(QStringLiteral("pmtorderrq.tmpl"))});
        // The folder is not created either, so the missing skeleton is noticed before anything is
        // written to disk.
        QVERIFY(!QFileInfo::exists(folder));

        QVERIFY(QFile::copy(QStringLiteral(VRK_SOURCE_DIR "/src/banking/pmtorderrq.tmpl"),
                            program.filePath(QStringLiteral("pmtorderrq.tmpl"))));
        // The suggested name, then two of three orders written.
        f->messages.clear();
        w->rs0->moveLast();
        // The answer is queued before the click, because the question is asked during it. The name
        // has no extension and the export adds .xml.
        f->messages.answerText(QDir(folder).filePath(QStringLiteral("Nalozi")));
        w->cmdFxCl->click();
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Izvoz naloga u FX Client"));
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Unesite tačnu pitanju fajla za izvoz naloga"));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Završen izvoz naloga. Izvezeno 2 naloga. \n"
                                                            "Otvorite OfficeBanking program i importujte naloge"));
        QCOMPARE(f->messages.last().title, QStringLiteral("E-Banking"));
        QFile izlaz(QDir(folder).filePath(QStringLiteral("Nalozi.xml")));
        QVERIFY(izlaz.open(QIODevice::ReadOnly));
        // The XML writer puts an element's attributes in no fixed order (XML
        // gives the order no meaning); the root is the one element with two.
        QString napisano = QString::fromUtf8(izlaz.readAll());
        napisano.replace(QStringLiteral("<pmtorders version=\"1.0\" xmlns=\"urn:ebanking:pmtorderrq\">"),
                         QStringLiteral("<pmtorders xmlns=\"urn:ebanking:pmtorderrq\" version=\"1.0\">"));
        QCOMPARE(napisano, QString::fromUtf8(sacuvano("nalozi_dva.xml")));
        izlaz.close();
        // The list was put on the last row before the export and is still there afterwards.
        QCOMPARE(w->rs0->absolutePosition(), 3);
        // Exported orders keep their mark, so a second export would include them again.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Virman WHERE OK <> 0")), QStringLiteral("2"));

        // A cancelled name writes nothing.
        f->messages.clear();
        // False stands for cancelling the question, even though a name is filled in.
        f->messages.answerText(QDir(folder).filePath(QStringLiteral("Prekinut")), false);
        w->cmdFxCl->click();
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Prekinut.xml"))));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Izvoz naloga je prekinut, fajl nije napisan."));

        // An order without its date stops the export and names the order.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Virman SET dat_up = NULL WHERE ID = 3")));
        // The row was changed directly in the database, so the list must be read again before the
        // window can see it.
        QVERIFY(w->rs0->requery());
        f->messages.clear();
        f->messages.answerText(QDir(folder).filePath(QStringLiteral("BezDatuma")));
        w->cmdFxCl->click();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Virman ID 3 nema datum; izvoz naloga nije urađen."));
        // Order 1 is complete and comes first, yet no file is left behind: one bad order stops the
        // whole export.
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("BezDatuma.xml"))));

        // None marked: the skeleton without its pattern.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Virman SET OK = ?"), {0}));
        QVERIFY(w->rs0->requery());
        f->messages.clear();
        f->messages.answerText(QDir(folder).filePath(QStringLiteral("Prazno")));
        w->cmdFxCl->click();
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Završen izvoz naloga. Izvezeno 0 naloga. ")));
        QFile prazno(QDir(folder).filePath(QStringLiteral("Prazno.xml")));
        QVERIFY(prazno.open(QIODevice::ReadOnly));
        const QByteArray bez = prazno.readAll();
        // The leading bracket matters, because the same word also ends the namespace of the root
        // element, which stays in the file.
        QVERIFY(!bez.contains("<pmtorderrq"));
        QVERIFY(bez.contains("<batchinfo>"));
        QVERIFY(bez.startsWith("<?xml version='1.0' encoding='UTF-8'?>"));

        // A skeleton that does not parse: its line in the message, no file.
        QFile pokvaren(program.filePath(QStringLiteral("pmtorderrq.tmpl")));
        // This overwrites the copy in the program folder. The skeleton in the source tree is not
        // touched.
        QVERIFY(pokvaren.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pokvaren.write("<?xml version=\"1.0\"?>\n<pmtorders>\n<pmtorderrq>\n</pmtorders>\n");
        // Closing flushes the text to disk before the export reads the file.
        pokvaren.close();
        f->messages.clear();
        f->messages.answerText(QDir(folder).filePath(QStringLiteral("Pokvaren")));
        w->cmdFxCl->click();
        QVERIFY2(f->messages.texts().last().contains(QStringLiteral("red 4")), qPrintable(f->messages.texts().last()));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Pokvaren.xml"))));
    }
};

// The test class is declared in a source file, so its generated meta-object code has to be
// included here at the end, after the class.
VRK_TEST_MAIN(TstVirmanIzlazi)
#include "tst_virmanizlazi.moc"
