// The offer and supplier-order editors' print button and fill buttons,
// headless on both databases, driven by clicks and keys with scripted
// answers: print, sheet and mail; lines from the minimum-stock proposal
// and from the stock picker; and the proposal window itself.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"
#include "ledger/tests/BazePoDijalektu.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TekstPdf.h"

#include "commercial/offers/PonudaExcel.h"
#include "commercial/offers/PredlogPorudzbe.h"
#include "commercial/offers/frmPonuda.h"
#include "commercial/offers/frmPorudzbe.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/DesktopOpener.h"
#include "reports/window/frmOpc.h"
#include "ui/export/XlsxCitanje.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>


using namespace vrk;
using namespace vrk::commercial::ponude;

namespace tst_frmponudaprenos_detail {

// One row of a prepared list. The price stays text so that it becomes exact Money in lista(), with
// no detour through a double.
struct Red
{
    int sifra;
    double paketa, kolicina;
    const char* cena;
};

// A picked list as the pickers hand it back.
ado::Recordset* lista(const QList<Red>& redovi)
{
    std::unique_ptr<ado::Recordset> l = NapraviListu(nullptr);
    for (const Red& r : redovi) {
        l->addNew();
        l->setValue(QStringLiteral("Sifra"), r.sifra);
        l->setValue(QStringLiteral("Paketa"), r.paketa);
        l->setValue(QStringLiteral("Kolicina"), r.kolicina);
        // The parse result is used unchecked, so a price in a prepared row must be a number Money
        // can read, written with a point as in "2.5".
        l->setValue(QStringLiteral("Cena"), QVariant::fromValue(*Money::parse(QLatin1String(r.cena))));
        // a row held in memory only
        (void)l->update();
    }
    // Ownership leaves with the raw pointer: app::Ishod carries a plain pointer, and whoever
    // receives the list has to delete it.
    return l.release();
}

} // namespace tst_frmponudaprenos_detail

using tst_frmponudaprenos_detail::Red;

// Each case writes a document straight into the tables, opens its editor through the form
// registry, presses a button and compares the tables, the messages and the files with what it
// expects. Dialogs block the click that opens them, so every answer, timer or list a case needs is
// set up before the click.
class TstFrmPonudaPrenos : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::PorudzbeFixture> m_knjige{[](test::PorudzbeFixture& k) { return k.pripremiKnjige(); }};
    // Borrowed from m_knjige for the dialect of the running case; init() sets it, and it is null
    // when those books could not be made.
    test::PorudzbeFixture* f = nullptr;
    // The boxes of this case: the books of both databases outlive it, so
    // the case answers through a service of its own.
    std::unique_ptr<test::ScriptedMessageService> poruke;
    // Stands in for the program folder: the printed PDF and the mail's vrkizv folder both land
    // here, and it goes away with the test object.
    QTemporaryDir m_dir;
    // Addresses the program asked the desktop to open, in order; the opener set in initTestCase()
    // records them and launches nothing.
    QList<QUrl> m_otvoreno;
    // Windows to delete after the case. QPointer turns null if a window has already gone, so
    // cleanup() can't delete one twice.
    QList<QPointer<QWidget>> forme;
    QList<Red> m_lista;
    bool m_odustao = false;
    QStringList m_pozvan;

    // Opens an editor by its registered name. Offers and supplier orders are both frmPonuda
    // windows, so one cast serves both; null means that the form didn't open or is of another
    // class.
    frmPonuda* otvori(const char* ime)
    {
        auto* forma = qobject_cast<frmPonuda*>(app::otvoriFormu(QLatin1String(ime)).forma);
        if (forma) {
            forme << forma;
            // Active at once, so that focus and keys go to this window without waiting for a
            // window manager.
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    // A click that opens a modal dialog returns only after the dialog has closed. The events
    // processed afterwards let work that the click merely queued finish before the case looks at
    // its results.
    static void klikni(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    static void stampaj(frmPonuda* forma)
    {
        // The button is found by its object name inside the navigator. The call blocks while the
        // print dialogs are up, so the timers that answer them must already be running.
        klikni(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")));
    }
    // Inserts the head of a document. The number also makes the document mark, so number 1 gives
    // "D-1", which the paper case looks for. The table name is put into the text because a name
    // can't be a bound parameter.
    bool glava(const char* tabela, int broj, const QString& partner = QStringLiteral("0001"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Partner, Objekat, Datum, Naslov, Firma) "
                                               "VALUES (?, ?, ?, '01', ?, 'Naslov', 'Kupac')")
                                    .arg(QLatin1String(tabela)),
                                {broj, QStringLiteral("D-%1").arg(broj), partner, QDate(2024, 3, 1)});
    }
    bool linije(const char* tabela, int broj, int koliko)
    {
        for (int r = 1; r <= koliko; ++r)
            if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (?, ?, 10, "
                                                 "1, 1)")
                                      .arg(QLatin1String(tabela)),
                                  {broj, r}))
                return false;
        return true;
    }
    // The lines of one document as text, in line order, each as
    // RedBroj:Sifra:Paketa:Kolicina:Rabat with NULL read as 0. Two lines from linije() give
    // "1:10:0:1.00:0 2:10:0:1.00:0". A document without lines gives an empty string, and so does a
    // query that fails.
    QString brojevi(const char* tabela, int broj)
    {
        QStringList out;
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT RedBroj, Sifra, Paketa, Kolicina, Rabat FROM %1 WHERE Broj = ? ORDER BY RedBroj")
                        .arg(QLatin1String(tabela)),
                    f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj}))
            for (; !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(rs.value(0).toInt())
                           .arg(rs.value(1).toInt())
                           .arg(MojModul::NzCeo(rs.value(2)))
                           .arg(MojModul::NzIznos(rs.value(3)).toString(2))
                           .arg(MojModul::NzBroj(rs.value(4)));
        return out.join(u' ');
    }

    // The offer of the open window printed to PDF as a user does it: "Štampa",
    // the options dialog's boxes clicked as it opens, then "Štampa", and
    // the output dialog's PDF (in Cyrillic with cirilica); the PDF's text
    // (empty when none was written).
    QString naPapir(frmPonuda* w, const QList<int>& klikovi, bool cirilica = false)
    {
        // One fixed name serves every print, so a PDF left by an earlier case has to go first;
        // otherwise it would pass for this one's output.
        const QString pdf = m_dir.filePath(QStringLiteral("ponuda.pdf"));
        QFile::remove(pdf);
        // The answers are queued in the order they are used: Yes to the print question, then the
        // path when the export asks for a file name.
        poruke->answer(MsgYes);
        poruke->answerText(pdf);
        // Queued before the click, because the click doesn't return while the options dialog is
        // open. The first timer fires once an event loop runs, and the second waits one more turn
        // so that the dialog is up. The numbers are captured by value as they are used later.
        QTimer::singleShot(0, [klikovi] {
            QTimer::singleShot(0, [klikovi] {
                auto* d = qobject_cast<reports::frmOpc*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // A click toggles, so what a box number does depends on how the dialog opens: box
                // 0 takes the price column away, while 1 and 2 add discount and VAT. The point
                // near the left edge hits the box itself; the middle of a wide check box can fall
                // beyond its text, where a click does nothing.
                for (int i : klikovi)
                    QTest::mouseClick(d->chk(i), Qt::LeftButton, {}, QPoint(6, d->chk(i)->height() / 2));
                // The button is known by its caption, and the ampersand of the shortcut is part of
                // that text.
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Š&tampa"))
                        klikni(b);
            });
        });
        // The report window's output dialog: the file export, then PDF.
        QTimer izlaz;
        // When the output dialog will appear isn't known in advance, so it is looked for every 10
        // ms while the print runs.
        izlaz.setInterval(10);
        QObject::connect(&izlaz, &QTimer::timeout, [&izlaz, cirilica] {
            // The button's name tells the dialogs apart: the options dialog can be the active one
            // on earlier ticks, and it is passed over as long as it has no cmdStampa_3.
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* pdfDugme = m->findChild<QPushButton*>(QStringLiteral("cmdStampa_3"))) {
                    // Stopped before the clicks, since klikni() processes events and another tick
                    // would press the same buttons again.
                    izlaz.stop();
                    klikni(m->findChild<QPushButton*>(QStringLiteral("cmdOpt")));
                    // The box may already stand as wanted, so it is clicked only when its state
                    // differs; an unconditional click would switch Cyrillic off as easily as on.
                    if (auto* c = m->findChild<QCheckBox*>(QStringLiteral("chkCirilica")); c && cirilica != c->isChecked())
                        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
                    klikni(pdfDugme);
                }
        });
        izlaz.start();
        stampaj(w);
        // Needed when the dialog never came: the timer is a local and would otherwise keep looking
        // while the PDF is read.
        izlaz.stop();
        const QString tekst = QFile::exists(pdf) ? test::tekstPdf(pdf) : QString();
        // The report window stays open after the print and no pointer to it is returned, so it is
        // found among the top-level windows by class name and handed to cleanup().
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("vrk::reports::frmIzvestaji"))
                forme << t;
        return tekst;
    }

    // The two pickers answer with the list the case prepared.
    void registrujZamenuPredloga()
    {
        // Registered under the name of the real proposal window. A case that puts the real window
        // there must call this again, or the cases after it would open that window and wait in it.
        app::registrujFormu(QStringLiteral("frmPorudzbe.Prikaz"), [this](const QVariantList& a, bool) {
            m_pozvan << a.value(0).toString() + u'/' + a.value(1).toString();
            app::Ishod i;
            // A fresh list is built for each call because the receiver takes it over; null is the
            // answer of a window that was left without a choice.
            i.forma = m_odustao ? nullptr : tst_frmponudaprenos_detail::lista(m_lista);
            return i;
        });
    }

private slots:
    // Rows given here are global: the whole set of cases runs once for each dialect, and init()
    // reads which one it is.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Puts the real editors into the registry, so that otvori() goes the same way as the
        // program's menus or other callers of otvoriFormu().
        frmPonuda::registruj();
        registrujZamenuPredloga();
        // The stock picker gets just the object, so that is all there is to record.
        app::registrujFormu(QStringLiteral("frmPrenosArt.Prikaz"), [this](const QVariantList& a, bool) {
            m_pozvan << a.value(0).toString();
            app::Ishod i;
            i.forma = tst_frmponudaprenos_detail::lista(m_lista);
            return i;
        });
        // Returning true tells the program that the desktop took the address, so it goes on as
        // after a successful opening.
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    void cleanupTestCase()
    {
        shell::setDesktopOpener({});
        app::odjaviFormu(QStringLiteral("frmPrenosArt.Prikaz"));
        // The folder it names belongs to m_dir and is removed together with this object.
        db::runState().ProgramFolder.clear();
        // Cleared before the books are released, since it points to one of them.
        f = nullptr;
        m_knjige.oslobodi();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The same books serve all cases of a dialect, which is why the tables are emptied below
        // instead of being made anew.
        f = m_knjige.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set (or the book could not be made), PostgreSQL case skipped");
        // A new service for each case, so that neither unused answers nor recorded texts of the
        // previous one can be taken for this one's.
        poruke = std::make_unique<test::ScriptedMessageService>();
        // Popust is put back to 0 because fillOfferFromStock() gives a customer 3 %, and a
        // leftover discount would show in the lines of later cases.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Ponuda"), QStringLiteral("DELETE FROM Ponuda0"),
                           QStringLiteral("DELETE FROM Porudzba"), QStringLiteral("DELETE FROM Porudzba0"),
                           QStringLiteral("DELETE FROM Rabati"), QStringLiteral("UPDATE Partneri SET Popust = 0")}));
        // The same object that glava() writes in the head, so the pickers are expected to be
        // called with "01" unless a case changes it.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        db::runState().ProgramFolder = m_dir.path();
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        // The rates are the dated ones of the working year.
        app::appState().Godina = QStringLiteral("2024");
        // Both export places start empty: printChoices() checks that the mail's fixed file exists
        // after one choice and doesn't after another, and an old file would spoil either check.
        QDir(app::IzvozniFolder()).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("vrkizv"))).removeRecursively();
        m_otvoreno.clear();
        m_pozvan.clear();
        m_lista.clear();
        m_odustao = false;
    }
    void cleanup()
    {
        // A window that closed and deleted itself leaves a null here, and deleting null does
        // nothing. The windows go before the message service, which is still there for anything
        // they ask on the way out.
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        poruke.reset();
    }

    // The two questions and the options dialog decide: the report as the
    // options choose it, nothing when they are cancelled, the sheet after
    // Escape twice, the fixed file and the mail link after "Mail".  No
    // print writes to the lines.
    void printChoices_data()
    {
        QTest::addColumn<QString>("forma");
        // Answers to the questions in the order they are asked. Yes to the first leads to the
        // options dialog; No or Cancel leads to the second question, where Yes means mail and
        // Cancel the sheet.
        QTest::addColumn<QList<int>>("odgovori");
        QTest::addColumn<QString>("opcije");     // "", "barkod", "odustani"
        // Name of the report that was printed; empty where the choice ends without a print.
        QTest::addColumn<QString>("izvestaj");
        // Empty for nothing, "xlsx" for a sheet whose name isn't fixed, else the exact address.
        QTest::addColumn<QString>("otvoreno");   // what the desktop was asked to open
        QTest::newRow("offer as opened") << "frmPonuda" << QList<int>{MsgYes} << "" << "FakturaSvRbr" << "";
        QTest::newRow("offer barcode") << "frmPonuda" << QList<int>{MsgYes} << "barkod" << "OtpremnicaVP" << "";
        QTest::newRow("offer options cancelled") << "frmPonuda" << QList<int>{MsgYes} << "odustani" << "" << "";
        // No options dialog comes up on this way, so the timer that would click in it finds none
        // and does nothing.
        QTest::newRow("offer Esc twice") << "frmPonuda" << QList<int>{MsgCancel, MsgCancel} << "" << "" << "xlsx";
        QTest::newRow("offer mail") << "frmPonuda" << QList<int>{MsgNo, MsgYes} << "" << ""
                                    << "mailto:?Subject=Ponuda";
        QTest::newRow("supplier print") << "frmPorudzba" << QList<int>{MsgYes} << "" << "Narudzba" << "";
        QTest::newRow("supplier mail") << "frmPorudzba" << QList<int>{MsgCancel, MsgYes} << "" << ""
                                       << "mailto:?Subject=Narudzba";
    }
    void printChoices()
    {
        QFETCH(QString, forma);
        QFETCH(QList<int>, odgovori);
        QFETCH(QString, opcije);
        QFETCH(QString, izvestaj);
        QFETCH(QString, otvoreno);
        // The editor decides the tables: heads are in the table whose name ends in 0, lines in the
        // one without it.
        const bool ponuda = forma == QLatin1String("frmPonuda");
        QVERIFY(glava(ponuda ? "Ponuda0" : "Porudzba0", 1));
        QVERIFY(linije(ponuda ? "Ponuda" : "Porudzba", 1, 1));
        frmPonuda* w = otvori(ponuda ? "frmPonuda" : "frmPorudzba");
        QVERIFY(w);
        for (int o : odgovori)
            poruke->answer(o);
        // Same two-step wait as in naPapir(), set for every row of the table; on the sheet and
        // mail ways it returns without clicking.
        QTimer::singleShot(0, [opcije] {
            QTimer::singleShot(0, [opcije] {
                auto* d = qobject_cast<reports::frmOpc*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // Box 5 turns the barcode print on, which changes the report from FakturaSvRbr to
                // OtpremnicaVP.
                if (opcije == QLatin1String("barkod"))
                    QTest::mouseClick(d->chk(5), Qt::LeftButton, {}, QPoint(6, d->chk(5)->height() / 2));
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == (opcije == QLatin1String("odustani") ? QStringLiteral("&Odustani")
                                                                          : QStringLiteral("Š&tampa")))
                        klikni(b);
            });
        });
        // The output dialog of the report window, whenever it shows: closed.
        QTimer zatvarac;
        // Without this the print button's click would never return, because the output dialog
        // waits for an answer.
        zatvarac.setInterval(10);
        QObject::connect(&zatvarac, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* b = m->findChild<QPushButton*>(QStringLiteral("CancelButton")))
                    klikni(b);
        });
        zatvarac.start();
        stampaj(w);
        zatvarac.stop();
        // An empty name here proves that cancelling the options, the sheet and the mail don't
        // count as a print.
        QCOMPARE(w->poslednjiIzvestaj(), izvestaj);
        // The mail's attachment has a fixed name under the program folder, which init() points at
        // m_dir.
        const QString mail = m_dir.filePath(ponuda ? QStringLiteral("vrkizv/Ponuda.xlsx") : QStringLiteral("vrkizv/Porudzba.xlsx"));
        if (otvoreno.isEmpty()) {
            QVERIFY(m_otvoreno.isEmpty());
        } else if (otvoreno == QLatin1String("xlsx")) {
            QCOMPARE(m_otvoreno.size(), 1);
            // The sheet's own name isn't known, so the check is that it lies in the export folder;
            // both sides are compared as absolute paths.
            QVERIFY(m_otvoreno.first().toLocalFile().startsWith(QFileInfo(app::IzvozniFolder()).absoluteFilePath()));
            QVERIFY(!QFileInfo::exists(mail));
        } else {
            QCOMPARE(m_otvoreno.size(), 1);
            QCOMPARE(m_otvoreno.first().toString(), otvoreno);
            izvoz::XlsxSadrzaj s;
            QVERIFY(izvoz::procitajXlsx(mail, &s));
            // 10 is the item code that linije() gives its one line. Quantity and price there are
            // 1, so the cell can't be mistaken for either.
            QCOMPARE(s.vrednost(11, 1).toString(), QStringLiteral("10"));
        }
        // The document has one line with a NULL discount. A print that wrote its computed values
        // back would fill it and bring the count to 0.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rabat IS NULL").arg(ponuda ? "Ponuda" : "Porudzba")),
                 QStringLiteral("1"));
    }

    // The offer on paper, plain and with barcodes: the firm's name over it,
    // the columns the options chose (boxes clicked from the dialog as it
    // opens), no others, and the lines and totals to the cent.
    void offerOnPaperFollowsItsColumns_data()
    {
        // From the rows below: box 0 removes "Cijena", box 3 removes "Cij. sa PDV", 1 and 2
        // together add "Rabat %" and "PDV", and 5 switches to the barcode report.
        QTest::addColumn<QList<int>>("klikovi");   // boxes of the options dialog clicked
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<QStringList>("ima");
        // As important as the wanted columns: "Cena" in the barcode rows catches a price heading
        // that isn't the offer's own "Cijena".
        QTest::addColumn<QStringList>("nema");
        // Empty means that the head's title is set to NULL, so the heading has to fall back to
        // "Ponuda".
        QTest::addColumn<QString>("naslov");      // the head's own title, else none
        const QString plain = QStringLiteral("FakturaSvRbr");
        const QString barkod = QStringLiteral("OtpremnicaVP");
        QTest::newRow("as opened") << QList<int>{} << plain << QStringList{"Cijena", "Cij. sa PDV", "Iznos"}
                                   << QStringList{"Rabat %", "PDV", "Barkod"} << "";
        QTest::newRow("discount and VAT, no price") << QList<int>{0, 1, 2} << plain
                                                    << QStringList{"Rabat %", "PDV", "Cij. sa PDV", "Iznos"}
                                                    << QStringList{"Cijena", "Barkod"} << "Naslov";
        QTest::newRow("amount only") << QList<int>{0, 3} << plain << QStringList{"Iznos"}
                                     << QStringList{"Cijena", "Cij. sa PDV", "Rabat %", "PDV", "Barkod"} << "Naslov";
        QTest::newRow("barcode as opened") << QList<int>{5} << barkod
                                           << QStringList{"Barkod", "Cijena", "Cij. sa PDV", "Iznos"}
                                           << QStringList{"Rabat %", "PDV", "Cena"} << "";
        QTest::newRow("barcode, discount and VAT, no price")
            << QList<int>{0, 1, 2, 5} << barkod << QStringList{"Barkod", "Rabat %", "PDV", "Cij. sa PDV", "Iznos"}
            << QStringList{"Cijena", "Cena"} << "Naslov";
        QTest::newRow("barcode, amount only") << QList<int>{0, 3, 5} << barkod << QStringList{"Barkod", "Iznos"}
                                              << QStringList{"Cijena", "Cij. sa PDV", "Rabat %", "PDV", "Cena"}
                                              << "Naslov";
        // With 0 and 3 left alone, the columns shown from the start stay and the two optional ones
        // join them.
        QTest::newRow("barcode, every column") << QList<int>{1, 2, 5} << barkod
                                               << QStringList{"Barkod", "Cijena", "Rabat %", "PDV", "Cij. sa PDV", "Iznos"}
                                               << QStringList{"Cena"} << "Naslov";
    }
    void offerOnPaperFollowsItsColumns()
    {
        QFETCH(QList<int>, klikovi);
        QFETCH(QString, izvestaj);
        QFETCH(QStringList, ima);
        QFETCH(QStringList, nema);
        QFETCH(QString, naslov);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        app::appState().NazivFirme = QStringLiteral("Primer d.o.o.");
        QVERIFY(glava("Ponuda0", 1));
        if (naslov.isEmpty())
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Ponuda0 SET Naslov = NULL WHERE Broj = 1")}));
        // 3 x 2.37 less 10 % at 21 %: 7.11, discount 0.71, VAT 1.34;
        // 2 x 1.30 at 7 %: 2.60, VAT 0.18; total 9.71 - 0.71 + 1.52 = 10.52.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '3890001000107' WHERE Sifra = 10"),
                           QStringLiteral("UPDATE Artikli SET Barkod = '3890001000114' WHERE Sifra = 11"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa) "
                                          "VALUES (1, 1, 10, 3, 2.37, 10, 21), (1, 2, 11, 2, 1.30, 0, 7)")}));
        // Opened after the lines are written, so the window loads them with their discount and VAT
        // rate.
        frmPonuda* w = otvori("frmPonuda");
        QVERIFY(w);
        const QString tekst = naPapir(w, klikovi);
        QCOMPARE(w->poslednjiIzvestaj(), izvestaj);
        // No PDF means an empty text; the messages shown so far are then the best hint of where
        // the print stopped.
        QVERIFY2(!tekst.isEmpty(), qPrintable(poruke->texts().join(u'|')));
        const QStringList redovi = tekst.split(u'\n');
        // The heading: the firm's name, the offer's title (its own, else
        // "Ponuda") and its number.
        QVERIFY2(tekst.contains(QStringLiteral("Primer d.o.o.")), qPrintable(tekst));
        const QString ocekivan = naslov.isEmpty() ? QStringLiteral("Ponuda") : naslov;
        bool imaNaslov = false;
        // Title and number must stand on the same line of the page, so finding them in different
        // places isn't enough.
        for (const QString& r : redovi)
            imaNaslov = imaNaslov || (r.contains(ocekivan) && r.contains(QStringLiteral("D-1")));
        QVERIFY2(imaNaslov, qPrintable(tekst));
        // The barcode print uses the report OtpremnicaVP, and an offer must not carry that word on
        // paper.
        QVERIFY2(!tekst.contains(QStringLiteral("Otpremnica")), qPrintable(tekst));
        // The column headings are recognised by "Količina", which stands in the print whatever the
        // options are.
        QString zaglavlje;
        for (const QString& r : redovi)
            if (r.contains(QStringLiteral("Količina")))
                zaglavlje = r + u' ';
        QVERIFY2(!zaglavlje.isEmpty(), qPrintable(tekst));
        // "PDV" alone is the VAT column, not the end of "Cij. sa PDV".
        const QString bezCsp = QString(zaglavlje).replace(QStringLiteral("Cij. sa PDV"), QStringLiteral("~"));
        // "Cij. sa PDV" is sought in the full heading line, every other name in the line where it
        // was replaced by "~". As opened, the print has "Cij. sa PDV" but no VAT column, and a
        // plain search for "PDV" would wrongly find one.
        const auto u = [&](const QString& t) { return (t == QLatin1String("Cij. sa PDV") ? zaglavlje : bezCsp).contains(t); };
        for (const QString& t : ima)
            QVERIFY2(u(t), qPrintable(t + QStringLiteral(" | ") + zaglavlje));
        for (const QString& t : nema)
            QVERIFY2(!u(t), qPrintable(t + QStringLiteral(" | ") + zaglavlje));
        // Each line carries the values of its chosen columns, and only those.
        const auto red = [&redovi](const QString& naziv) {
            // The first line with the item's name, cut into words after runs of spaces are
            // collapsed. Whole words are compared later, so "2,60" doesn't match inside "12,60".
            for (const QString& r : redovi)
                if (r.contains(naziv))
                    return r.simplified().split(u' ');
            return QStringList();
        };
        // One column with its heading and the value expected for each of the two items. Within one
        // item the values must all differ, also from the quantity, because a value found in the
        // line is the proof that its column was printed.
        struct Kolona
        {
            const char* naslov;
            const char* sok;
            const char* voda;
        };
        // The price with VAT is after the discount: 2.37 less 10 % is 2.133, times 1.21 is 2.58;
        // 1.30 times 1.07 is 1.39. "Iznos" is before the discount, 3 x 2.37 = 7.11.
        const Kolona kolone[] = {{"Barkod", "3890001000107", "3890001000114"}, {"Cijena", "2,37", "1,30"},
                                 {"Rabat %", "10,00", "0,00"}, {"PDV", "1,34", "0,18"},
                                 {"Cij. sa PDV", "2,58", "1,39"}, {"Iznos", "7,11", "2,60"}};
        const QStringList sok = red(QStringLiteral("Sok"));
        const QStringList voda = red(QStringLiteral("Voda"));
        // Quantity isn't among the optional columns, so it is checked apart. It also fails when an
        // item's line wasn't found, as the word list is then empty.
        QVERIFY2(sok.contains(QStringLiteral("3,00")) && voda.contains(QStringLiteral("2,00")), qPrintable(tekst));
        for (const Kolona& k : kolone) {
            const bool izabrana = ima.contains(QLatin1String(k.naslov));
            // Compared with the choice both ways: a value missing from a chosen column fails, and
            // so does a value printed for one that wasn't chosen.
            QVERIFY2(sok.contains(QLatin1String(k.sok)) == izabrana, qPrintable(QLatin1String(k.naslov) + u'|' + sok.join(u' ')));
            QVERIFY2(voda.contains(QLatin1String(k.voda)) == izabrana, qPrintable(QLatin1String(k.naslov) + u'|' + voda.join(u' ')));
        }
        // The totals, by the document's VAT rule.
        const auto zbir = [&redovi](const QString& natpis, const QString& iznos) {
            // Label and amount must be on one line. "Rabat" may also stand in the column headings,
            // but that line doesn't carry the amount and is passed over.
            for (const QString& r : redovi)
                if (r.contains(natpis) && r.simplified().split(u' ').contains(iznos))
                    return true;
            return false;
        };
        QVERIFY2(zbir(QStringLiteral("Ukupno:"), QStringLiteral("9,71")), qPrintable(tekst));
        QVERIFY2(zbir(QStringLiteral("Rabat"), QStringLiteral("0,71")), qPrintable(tekst));
        // VAT is rounded line by line and then added: 1.34 + 0.18 = 1.52.
        QVERIFY2(zbir(QStringLiteral("+ P"), QStringLiteral("1,52")), qPrintable(tekst));
        QVERIFY2(zbir(QStringLiteral("Svega:"), QStringLiteral("10,52")), qPrintable(tekst));
    }

    // In Cyrillic every heading of the barcode print is converted, the
    // offer's own ones too, and each stays on its line.
    void offerWithBarcodesInCyrillic()
    {
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        // The Cyrillic option belongs to the whole program. A failed check leaves the case at
        // once, so the reset sits in a destructor; a plain line at the end would be skipped and
        // later cases would print in Cyrillic.
        struct Vrati
        {
            ~Vrati() { app::opcijeStampe().StampaCirilicom = false; }
        } vrati;
        app::appState().NazivFirme = QStringLiteral("Primer d.o.o.");
        QVERIFY(glava("Ponuda0", 1));
        QVERIFY(linije("Ponuda", 1, 1));
        frmPonuda* w = otvori("frmPonuda");
        QVERIFY(w);
        // Boxes 1, 2 and 5 give the barcode print with every column, so no heading escapes the
        // check.
        const QString tekst = naPapir(w, {1, 2, 5}, true);
        QCOMPARE(w->poslednjiIzvestaj(), QStringLiteral("OtpremnicaVP"));
        QVERIFY2(tekst.contains(QStringLiteral("Пример д.о.о.")), qPrintable(tekst));
        QString zaglavlje;
        for (const QString& r : tekst.split(u'\n'))
            if (r.contains(QStringLiteral("Количина")))
                zaglavlje = r;
        // All six are looked for in the one line that holds "Количина", so a heading pushed to
        // another line fails as well.
        for (const char* t : {"Баркод", "Цијена", "Рабат %", "ПДВ", "Циј. са ПДВ", "Износ"})
            QVERIFY2(zaglavlje.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + u'|' + zaglavlje));
        QVERIFY2(!tekst.contains(QStringLiteral("Cijena")), qPrintable(tekst));
    }

    // Lines from the proposal: after the present ones (numbered on), in
    // their place, or none on cancel; no question without lines; nothing
    // without a supplier or when the window was left with "Odustani".
    void fillSupplierOrder_data()
    {
        QTest::addColumn<int>("postojecih");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("odustao");
        QTest::addColumn<int>("odgovor");
        // How many times the delete question is expected, 0 or 1.
        QTest::addColumn<int>("pitanja");
        QTest::addColumn<QString>("posle");
        // The three lines linije() makes, as brojevi() writes them; where nothing may change, this
        // is also the expected result.
        const QString tri = QStringLiteral("1:10:0:1.00:0 2:10:0:1.00:0 3:10:0:1.00:0");
        QTest::newRow("no") << 3 << "0002" << false << int(MsgNo) << 1
                            << tri + QStringLiteral(" 4:12:2:0.00:0 5:13:0:4.00:0");
        // Yes removes the old lines, and the new ones are numbered from 1 again.
        QTest::newRow("yes") << 3 << "0002" << false << int(MsgYes) << 1
                             << QStringLiteral("1:12:2:0.00:0 2:13:0:4.00:0");
        QTest::newRow("cancel") << 3 << "0002" << false << int(MsgCancel) << 1 << tri;
        QTest::newRow("no lines") << 0 << "0002" << false << int(MsgYes) << 0
                                  << QStringLiteral("1:12:2:0.00:0 2:13:0:4.00:0");
        // The question comes after the picker, so leaving the picker without a list means that
        // nothing is asked.
        QTest::newRow("left with Odustani") << 3 << "0002" << true << int(MsgYes) << 0 << tri;
        QTest::newRow("no supplier") << 3 << "" << false << int(MsgYes) << 0 << tri;
    }
    void fillSupplierOrder()
    {
        QFETCH(int, postojecih);
        QFETCH(QString, partner);
        QFETCH(bool, odustao);
        QFETCH(int, odgovor);
        QFETCH(int, pitanja);
        QFETCH(QString, posle);
        QVERIFY(glava("Porudzba0", 1, partner));
        QVERIFY(linije("Porudzba", 1, postojecih));
        m_lista = {{11, 0, -1, "1"}, {12, 2, 0, "3"}, {13, 0, 4, "2.5"}};
        m_odustao = odustao;
        frmPonuda* w = otvori("frmPorudzba");
        QVERIFY(w);
        // An answer is queued only where a question is expected; one left waiting would not belong
        // to anything.
        if (pitanja > 0)
            poruke->answer(odgovor);
        klikni(w->comPor);
        // Without a supplier the picker isn't even opened; otherwise it gets the head's partner
        // and object.
        QCOMPARE(m_pozvan, partner.isEmpty() ? QStringList() : QStringList{partner + QStringLiteral("/01")});
        QCOMPARE(poruke->texts().count(QStringLiteral("Brisanje postojecih stavki?")), pitanja);
        QCOMPARE(brojevi("Porudzba", 1), posle);
        // The open window must show as many lines as the table holds. Each line is one word of the
        // expected text, so counting the words gives the number.
        QCOMPARE(w->rs1->recordCount(), qsizetype(posle.split(u' ', Qt::SkipEmptyParts).size()));
    }

    // Stock into an offer: only rows with a quantity, after or in place
    // of the lines; each line with the customer's discount on today's
    // date, a promotion's where there is one.
    void fillOfferFromStock_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("posle");
        // The two old lines stay and the picked ones become 3 and 4. Item 12 is missing because it
        // has packages but no quantity, which would be enough in a supplier order but isn't here.
        QTest::newRow("no") << int(MsgNo)
                            << QStringLiteral("1:10:0:1.00:0 2:10:0:1.00:0 3:10:0:3.00:15 4:11:0:1.50:3");
        QTest::newRow("yes") << int(MsgYes) << QStringLiteral("1:10:0:3.00:15 2:11:0:1.50:3");
    }
    void fillOfferFromStock()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, posle);
        QVERIFY(glava("Ponuda0", 1));
        QVERIFY(linije("Ponuda", 1, 2));
        // The discount goes by today's date and not by the head's, which is in 2024. The period
        // from yesterday to tomorrow still holds if midnight passes while the case runs.
        const QDate danas = QDate::currentDate();
        // The offer is for partner 0001 and still gets these 15 % on item 10, ahead of the
        // customer's own 3 %; item 11 has no such row and gets the 3 %.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Rabati (Partner, Sifra, Datum1, Datum2, Rabat) VALUES "
                                                "('999999', 10, ?, ?, 15)"),
                                 {danas.addDays(-1), danas.addDays(1)}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET Popust = 3 WHERE Partner = '0001'")}));
        // The order of the list is the order of the new lines, and the quantity 1.5 checks that
        // fractions survive.
        m_lista = {{10, 0, 3, "12.00"}, {12, 2, 0, "1"}, {11, 0, 1.5, "2"}};
        frmPonuda* w = otvori("frmPonuda");
        QVERIFY(w);
        poruke->answer(odgovor);
        klikni(w->comPrenos);
        QCOMPARE(m_pozvan, QStringList{QStringLiteral("01")});
        QCOMPARE(brojevi("Ponuda", 1), posle);
        // 3 x 12.00 = 36.00, so the amount is kept before the discount. The quantity in the
        // condition tells the picked line from those linije() made, which are item 10 as well but
        // with quantity 1.
        QCOMPARE(f->red(QStringLiteral("SELECT Iznos, Tarifa, Stopa FROM Ponuda WHERE Sifra = 10 AND Kolicina = 3")),
                 QStringLiteral("36.00|P1|21"));
        QCOMPARE(f->red(QStringLiteral("SELECT Tarifa, Stopa FROM Ponuda WHERE Sifra = 11")), QStringLiteral("P2|7"));
    }

    // The real proposal window opened by "Selektuj iz Lagera": its code
    // cell takes no typing, so a stray "11" over item 10 leaves the line
    // item 10; and the order's own write leaves out, and names, a row
    // whose item the books lack.
    void proposalCodeCellTakesNoTyping()
    {
        // Object 03 gets two items that partner 0001 has supplied and whose minimum stock is set,
        // so the proposal has exactly the rows 10 and 11.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke"), QStringLiteral("DELETE FROM Robno"),
                           QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM Objekat"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('03', 'P', 3)"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Promena, Partner, Objekat) VALUES (1, 105, '0001', '03')"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (1, 1, '03', 10)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (1, 2, '03', 11)"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, MinZalihe) VALUES ('03', 10, 9, 2, 9)"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, MinZalihe) VALUES ('03', 11, 9, 2, 9)")}));
        QVERIFY(glava("Porudzba0", 1));
        // glava() writes object 01, but the stock is in 03, and the proposal is made for the
        // object in the head.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Porudzba0 SET Objekat = '03'")}));
        frmPorudzbe::registruj();
        const auto vrati = qScopeGuard([this] { registrujZamenuPredloga(); });
        frmPonuda* w = otvori("frmPorudzba");
        QVERIFY(w);
        bool vidjen = false;
        QList<int> sifre;
        // The window runs modally inside the click further down, so the typing has to come from a
        // timer. The lambda refers to locals of this case, which stay alive while that click is
        // blocked.
        auto* t = new QTimer(w);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [t, &vidjen, &sifre] {
            auto* p = qobject_cast<frmPorudzbe*>(QApplication::activeModalWidget());
            if (!p)
                return;
            // Stopped first, because the typing processes events and a second tick would start it
            // all over.
            t->stop();
            vidjen = true;
            QTableView* v = p->grid->view();
            v->setFocus();
            // Types as a user would: a click on the cell, the keys, then Return to store the
            // value. The rounds of events after it let the grid finish its own follow-up work
            // before the next cell.
            auto upisi = [v](int red, int kolona, const QString& tekst) {
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
                test::otkucaj(tekst);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
            };
            // Column 0 is the code and column 7 the quantity. The codes typed here must be lost,
            // while the quantity 4 in between proves that the typing does reach the grid.
            upisi(0, 0, QStringLiteral("11"));
            upisi(0, 7, QStringLiteral("4"));
            upisi(1, 0, QStringLiteral("9"));
            for (int r = 0; r < v->model()->rowCount(); ++r)
                sifre << v->model()->index(r, 0).data(Qt::EditRole).toInt();
            // Leaves the window with its list, which the editor then writes into the order.
            QTest::mouseClick(p->comIzlaz, Qt::LeftButton, {}, p->comIzlaz->rect().center());
        });
        t->start();
        klikni(w->comPor);
        QVERIFY(vidjen);
        QCOMPARE(sifre, QList<int>({10, 11}));
        // Item 11 kept its code but has no quantity, so one line is written. The order was empty,
        // so no question is asked and no answer is queued.
        QCOMPARE(brojevi("Porudzba", 1), QStringLiteral("1:10:0:4.00:0"));

        // A list naming an item the books lack (the stand-in picker).
        registrujZamenuPredloga();
        // Item 12 is in the books and 9999 isn't, so the same fill has one row to write and one to
        // leave out.
        m_lista = {{12, 2, 0, "3"}, {9999, 0, 4, "2"}};
        poruke->answer(MsgNo);
        klikni(w->comPor);
        // The full list of messages, in order: the question comes first, now that the order has a
        // line, then the notice. It also shows that the first part of the case raised no message.
        QCOMPARE(poruke->texts(), QStringList({"Brisanje postojecih stavki?",
                                                "Artikal sa šifrom 9999 ne postoji u šifarniku artikala; ta stavka "
                                                "nije upisana."}));
        QCOMPARE(brojevi("Porudzba", 1), QStringLiteral("1:10:0:4.00:0 2:12:2:0.00:0"));
        // Counts lines whose item is missing from Artikli, so that a row written in spite of the
        // notice is caught too.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzba p WHERE NOT EXISTS (SELECT 1 FROM Artikli a "
                                         "WHERE a.Sifra = p.Sifra)")),
                 QStringLiteral("0"));
    }

    // The proposal window: packages typed become the quantity, the box
    // twice keeps what has a quantity, Escape hands the list back and
    // "Odustani" nothing.
    void proposalWindow()
    {
        // The same stock as in the case before, but item 10 now has 12 pieces to a package while
        // item 11 has no package size.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke"), QStringLiteral("DELETE FROM Robno"),
                           QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM Objekat"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('03', 'P', 3)"),
                           QStringLiteral("UPDATE Artikli SET Pakovanje = 12 WHERE Sifra = 10"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Promena, Partner, Objekat) VALUES (1, 105, '0001', '03')"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (1, 1, '03', 10)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra) VALUES (1, 2, '03', 11)"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, MinZalihe) VALUES ('03', 10, 9, 2, 9)"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, MinZalihe) VALUES ('03', 11, 9, 2, 9)")}));
        // The whole course is run twice with a new window each time, as the two ways out differ
        // only in the last step.
        for (const bool odustani : {false, true}) {
            frmPorudzbe p;
            p.pripremi(QStringLiteral("0001"), QStringLiteral("03"));
            p.show();
            QApplication::setActiveWindow(&p);
            QVERIFY(QTest::qWaitForWindowActive(&p));
            QCOMPARE(p.grid->rowCount(), 2);
            QCOMPARE(p.grid->column(3)->caption(), QStringLiteral("Zalihe "));
            QVERIFY(!p.labDob->text().isEmpty());
            QTableView* v = p.grid->view();
            auto upisi = [&](int red, int kolona, const QString& tekst) {
                v->setFocus();
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
                QTest::keyClicks(QApplication::focusWidget(), tekst);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // The cell is stored, then the grid's own message runs.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
            };
            // Column 6 holds the packages: 3 packages of 12 make the quantity 36.
            upisi(0, 6, QStringLiteral("3"));
            const int kK = p.lista->fields().indexOf(QStringLiteral("Kolicina"));
            QCOMPARE(MojModul::NzBroj(p.lista->valueAt(0, kK)), 36.0);
            // Clearing the packages to 0 must not wipe the quantity, which stays 36.
            upisi(0, 6, QStringLiteral("0"));
            QCOMPARE(MojModul::NzBroj(p.lista->valueAt(0, kK)), 36.0);
            upisi(1, 6, QStringLiteral("2"));   // article 11 has no package size: quantity 0
            // Switching the box on and off again leaves both rows. Item 10 keeps its 36, while
            // item 11, which had packages typed but no quantity, comes back with packages 0.
            for (int i = 0; i < 2; ++i)
                klikni(p.chkMin);
            QCOMPARE(p.lista->recordCount(), 2);
            QCOMPARE(MojModul::NzBroj(p.lista->valueAt(0, kK)), 36.0);
            QCOMPARE(MojModul::NzBroj(p.lista->valueAt(1, p.lista->fields().indexOf(QStringLiteral("Paketa")))), 0.0);
            if (odustani)
                klikni(p.cmdCancel);
            else
                QTest::keyClick(p.grid->view(), Qt::Key_Escape);
            // The result is taken over from the window as an owned list; after "Odustani" it is
            // null, after Escape it still holds the quantity 36.
            std::unique_ptr<ado::Recordset> l = p.zavrsi();
            QCOMPARE(bool(l), !odustani);
            if (l)
                QCOMPARE(MojModul::NzBroj(l->valueAt(0, kK)), 36.0);
        }
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// code has to be included after it, as the next line does.
VRK_TEST_MAIN(TstFrmPonudaPrenos)
#include "tst_frmponudaprenos.moc"
