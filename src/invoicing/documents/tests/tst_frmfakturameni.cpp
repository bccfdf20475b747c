// The invoice form's document menu and buttons headless on both databases:
// posting of the current or the selected invoices, each menu entry handed
// to its engine member with the invoice's number, the companions (till,
// inventory terminal), one discount for all lines, the batch invoicing of
// delivery notes through its dialog and the delivery record.
#include "testsupport/TestMain.h"
#include "testsupport/StatusPanelZaTest.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/engine/FakturisiOtpremnice.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/launch/Kasa.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"
#include "ui/grid/frmGridSelekt.h"

#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QTabBar>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmFaktura;

namespace {

// One engine call as the form made it. racunBr is read from the Faktura object at the moment of
// the call, so a test sees which invoice was meant even if the form moves on afterwards.
struct Poziv
{
    QString clan;
    qint32 racunBr = 0;
    QVariant argument;
};

// Answers the next generic dialog: the texts by row, the list row's index,
// and OK or Cancel; what it showed is kept.
struct OdgovorDijalogu
{
    QString naslov;
    QStringList tekstovi;
    QStringList stavkeListe;
    // Stays false both when the dialog had no visible list and when no dialog turned up at all, so
    // a check for false only proves something together with the other fields.
    bool bilaLista = false;
};

// Must be called before the action that opens the dialog, because that action returns only after
// the dialog has closed. The shared result is empty at first and is filled while the dialog is up,
// so it is read after the action. A row without a key in polja keeps the value the form proposed.
std::shared_ptr<OdgovorDijalogu> odgovoriDijalogu(const QMap<int, QString>& polja, bool ok = true, int lista = 0)
{
    auto o = std::make_shared<OdgovorDijalogu>();
    // The zero timer waits for an event loop, and the first one to run is the dialog's own.
    // Everything is captured by value, since this function has long returned by then.
    QTimer::singleShot(0, [o, polja, ok, lista] {
        frmDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                d = x;
        // With no visible dialog nothing is recorded and nothing clicked, so a later comparison of
        // the title or the texts fails on empty values.
        if (!d)
            return;
        o->naslov = d->windowTitle();
        for (int i = 0; i < 6; ++i) {
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
            // Read before being overwritten: tekstovi holds the defaults of the form, not the
            // answers. With polja {0: "7"} the entry for row 0 is still the proposed "0". A row
            // without a text box adds an empty string, so that the index stays equal to the row.
            o->tekstovi << (e ? e->text() : QString());
            if (e && polja.contains(i))
                e->setText(polja[i]);
        }
        // The dialog may contain the list box without showing it, hence the test for visibility.
        // lista is a position in the list and not a code: 1 picks the second entry.
        if (auto* c = d->findChild<QComboBox*>(QStringLiteral("Combo1_4")); c && c->isVisible()) {
            o->bilaLista = true;
            for (int i = 0; i < c->count(); ++i)
                o->stavkeListe << c->itemText(i);
            c->setCurrentIndex(lista);
        }
        // Clicked last, because the click ends the dialog and the form then reads what stands in
        // the boxes.
        d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
    });
    return o;
}

} // namespace

// Each test gets a new fixture database, filled by glava and red before otvori opens the form on
// it. What the form would do outside itself is caught by replaceable hooks: engine members land in
// pozivi, started programs in pokrenuti, message boxes in the fixture's messages and other windows
// in stubs registered under their names. These hooks are global, so cleanup has to undo them.
class TstFrmFakturaMeni : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Guarded pointers, because a form may already have been destroyed by the time cleanup walks
    // the list; such an entry then reads as null and is skipped.
    QList<QPointer<frmFaktura>> forme;
    QList<Poziv> pozivi;
    QList<shell::DetachedRequest> pokrenuti;
    QTemporaryDir dir;

    // Opens the form through the form registry with the document type as its only argument. The
    // list arrives asynchronously, so the function waits up to five seconds for bUcitano; running
    // out of time only prints a warning and the test's own checks fail later. Returns null, with
    // the collected messages printed, if no form came back.
    frmFaktura* otvori(int promena = 225)
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {promena});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        // Noted before the wait, so that cleanup closes the form whatever the test does next.
        forme << forma;
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        // While this hook is set, the form hands its engine calls to it. A test that needs the
        // real posting sets pozivClana to {} after opening.
        forma->pozivClana = [this](invoicing::Faktura& m, const QString& clan, const QVariant& a) {
            pozivi << Poziv{clan, m.RacunBr(), a};
        };
        return forma;
    }
    // Inserts an invoice head at location '01', which init creates. The amount is a fixed 10 and
    // is not the sum of the lines added by red. Values are bound as parameters, so a document
    // number with an apostrophe such as F'2 goes in unchanged. A refused insert prints the
    // database error and returns false.
    bool glava(int broj, const char* dokument, int promena = 225, bool knjizeno = false, const char* tekstPre = "",
               const char* partner = "0001", const QDate& datum = QDate(2024, 5, 10))
    {
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Knjizeno, TekstPre, Dana, "
                           "Iznos) VALUES (?, ?, ?, ?, '01', ?, ?, ?, 0, 10)"),
            {broj, QLatin1String(dokument), promena, datum, QLatin1String(partner), knjizeno ? 1 : 0,
             QString::fromUtf8(tekstPre)});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // Inserts one line with its amount worked out from quantity and price: red(2, 1, 3) gives 3 *
    // 2 = 6. Discount starts at 0, which upisRabata relies on. The article must be one the fixture
    // knows wherever a test joins the lines to artikli.
    bool red(int broj, int redBroj, double kolicina, int sifra = 10, double cena = 2)
    {
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos, Tarifa) "
                           "VALUES (?, ?, ?, ?, ?, 0, 21, 1, ?, 'P1')"),
            {broj, redBroj, sifra, kolicina, QVariant::fromValue(Money::fromDouble(cena)),
             QVariant::fromValue(Money::fromDouble(kolicina * cena))});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // Puts the form on an invoice: searches the list from its first row, then runs the form's own
    // move handler so that the fields and lines follow at once. False means either that the number
    // is not in the list or that the form ended up on another invoice.
    static bool na(frmFaktura* forma, int broj)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward,
                                         ado::FindStart::First);
        forma->rs0_MoveComplete();
        return ok && forma->lBrojRacuna == broj;
    }
    // One string per row with the columns joined by '|', for example "700001|0001".
    QStringList redovi(const QString& sql) { return f->redovi(sql); }
    // Creates an executable file, with its subdirectories, for the path options of the companion
    // programs. The script is there to exist; init replaces the starter, so requests are recorded
    // and not carried out.
    QString program(const QString& ime)
    {
        const QString p = dir.filePath(ime);
        QDir().mkpath(QFileInfo(p).path());
        QFile fajl(p);
        fajl.open(QIODevice::WriteOnly);
        fajl.write("#!/bin/sh\n");
        fajl.close();
        fajl.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }

private slots:
    // Global data rows: Qt Test runs every test function once for each row, which is how the same
    // checks reach both databases.
    void initTestCase_data() { test::addDialectRows(); }
    // The form and the batch procedure are found by name at run time, so they have to be
    // registered before the first test. cleanup repeats two of these registrations because some
    // tests put stubs in their place.
    void initTestCase()
    {
        frmFaktura::registruj();
        clsGrid::registruj();
        invoicing::registrujFakturisanjeOtpremnica();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        // False means that no server is configured for this row, and the test is skipped instead
        // of failed.
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The two document types the tests use, 225 for invoices and 222 for delivery notes, and
        // the location that glava writes into each head.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (222, 'Otpremnica', 20, 'I', 0, 2, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
        }));
        // Rights, options, user name and list filter are process-wide and would carry over from
        // the previous test. Superuser rights keep entries from being refused for lack of a right.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().OpcijaOmra = false;
        app::opcije().Zakljucaj = false;
        app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        invoicing::filterFaktura() = invoicing::FilterFakture{};
        pozivi.clear();
        pokrenuti.clear();
        // Returning true tells the form that the program was started, so it carries on as after a
        // successful launch.
        shell::setDetachedRequestStarter([this](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
    }
    void cleanup()
    {
        // Forms go first, while the database they read from is still open; f.reset() at the end
        // closes it. Delete on close is switched off so that close() does not schedule a second
        // deletion next to the explicit one.
        for (auto& p : forme)
            if (p) {
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                p->close();
                delete p;
            }
        forme.clear();
        shell::setDetachedRequestStarter({});
        app::opcije().VrkPosPutanja.clear();
        app::opcije().VrkPopisPCPutanja.clear();
        app::opcije().OpcijaOmra = false;
        app::prava() = app::PravaKorisnika{};
        // Stubs of this kind capture local variables of the test by reference, so they must not
        // stay callable after it. Not every test registers these names.
        for (const char* ime : {"frmZapisnik.Prikaz", "frmEtiketeVRK.Prikaz"})
            app::odjaviFormu(QString::fromLatin1(ime));
        // Brings back the real form and batch procedure: fakturisanjeZaPeriod puts a stub under
        // frmFaktura.Prikaz, and parametriPerioda one under FakturisiOtpremnice.
        frmFaktura::registruj();
        invoicing::registrujFakturisanjeOtpremnica();
        f.reset();
    }

    void knjizenje()
    {
        // Invoice 3 gets no lines on purpose; the first check below needs it.
        QVERIFY(glava(1, "F1") && glava(2, "F2") && glava(3, "F3"));
        QVERIFY(red(1, 1, 2) && red(2, 1, 3));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // No lines: the button goes off and nothing is posted.
        QVERIFY(na(forma, 3));
        // Enabled by hand, since a disabled button would swallow the click and the handler's own
        // check for lines would not be reached.
        forma->cmdUpis->setEnabled(true);
        forma->cmdUpis->click();
        QVERIFY(!forma->cmdUpis->isEnabled());
        QVERIFY(pozivi.isEmpty());
        // No selection: the invoice on screen.
        QVERIFY(na(forma, 1));
        forma->cmdUpis->setEnabled(true);
        forma->cmdUpis_Click();
        QCOMPARE(pozivi.size(), 1);
        QCOMPARE(pozivi[0].clan, QStringLiteral("Knjizi"));
        // An empty list stands for "no selection": the engine object already knows the invoice on
        // screen, and lPovratniBroj keeps its number.
        QVERIFY(pozivi[0].argument.toList().isEmpty());
        QCOMPARE(forma->lPovratniBroj, 1);
        // Three rows selected in the list: exactly their numbers, in the
        // order chosen.
        forma->setGridVezan(true);
        // The list has to be bound before rows can be selected. Rows count from 0 and hold
        // invoices 1, 2, 3, so choosing rows 2, 0, 1 must give 3, 1, 2: the order of selection is
        // kept and not sorted by number.
        forma->grid->selectRow(2, true);
        forma->grid->selectRow(0, true);
        forma->grid->selectRow(1, true);
        QCOMPARE(forma->oznaceniBrojevi(), (QList<qint32>{3, 1, 2}));
        forma->cmdUpis_Click();
        QCOMPARE(pozivi.size(), 2);
        QCOMPARE(pozivi[1].argument.toList(), (QVariantList{3, 1, 2}));
        // Without the entry right, or while a document is edited, nothing.
        forma->bPravoUnos = false;
        // Three attempts follow, one without the right and two in entry mode (button and print
        // entry). The count of 2 at the end shows that none of them reached the engine. Right and
        // mode are put back in between so that each condition is tested alone.
        forma->cmdUpis_Click();
        forma->bPravoUnos = true;
        forma->Navigator->setFormMode(RecordNavigator::EntryMode);
        forma->cmdUpis_Click();
        forma->mnuRac_Click(0);
        forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
        QCOMPARE(pozivi.size(), 2);
    }

    // "Knjiži" on an invoice that another workstation deleted while this one
    // still shows it: named, and the list read again without it.
    void knjizenjeObrisanog()
    {
        QVERIFY(glava(1, "F1") && glava(2, "F2"));
        QVERIFY(red(1, 1, 2) && red(2, 1, 3));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // The hook is taken out, so the real posting runs and meets the deleted invoice in the
        // database.
        forma->pozivClana = {};
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(na(forma, 2));
        // A second connection plays the other workstation. The form's recordset was read earlier
        // and still contains F2, and therefore its button is still enabled below.
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = 2")));
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = 2")));
        f->messages.clear();
        QVERIFY(forma->cmdUpis->isEnabled());
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        // Lets the queued part of the reload finish before the state of the window is examined.
        QCoreApplication::processEvents();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Račun F2 nije proknjižen: u međuvremenu je obrisan.")});
        // The window stands on an invoice of the list, with its lines.
        QCOMPARE(forma->lBrojRacuna, 1);
        // Checking the number on screen is not enough: the lines must belong to invoice 1 as well,
        // not to the deleted invoice 2.
        QCOMPARE(forma->Rs1->recordCount(), 1);
        QCOMPARE(forma->Rs1->value(QStringLiteral("Broj")).toInt(), 1);
        // The search runs over the list as read again; the unsuccessful search is followed by
        // moveFirst to get back onto a row.
        QVERIFY(!forma->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QCOMPARE(forma->rs0->recordCount(), 1);
        QVERIFY(forma->rs0->moveFirst());
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F1"));
        // F1, on which the window now stands, must not have been posted in place of the deleted
        // F2.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Knjizeno = 1")), QStringLiteral("0"));
    }

    // "Knjiži" from the list page: the list is read again with the list
    // page still in front (the details page does not come up over it), and
    // what the run said stays in the status bar over the list read again.
    void knjizenjeSaListe()
    {
        QVERIFY(glava(1, "F1") && glava(2, "F2"));
        QVERIFY(red(1, 1, 2) && red(2, 1, 3));
        test::StatusPanelZaTest panel;
        // The global pointer refers to a local object, so it is valid only while this function
        // runs.
        app::statusPanel() = &panel;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->pozivClana = {};
        forma->resize(1358, 636);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QTabBar* strane = forma->tbsOpcije;
        // A real click on the first tab, which is the list page; picOkvir[1] is the frame of the
        // details page and has to be hidden from here on.
        QTest::mouseClick(strane, Qt::LeftButton, {}, strane->tabRect(0).center());
        QCOMPARE(strane->currentIndex(), 0);
        QVERIFY(forma->grid->isVisible());
        QVERIFY(!forma->picOkvir[1]->isVisible());
        QVERIFY(na(forma, 1));
        f->messages.clear();
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        // Both conditions are needed: bUcitano says that the list has arrived, gridVezan that the
        // grid is attached to it again.
        QVERIFY(QTest::qWaitFor([forma] { return forma->bUcitano && forma->gridVezan(); }, 5000));
        QCoreApplication::processEvents();
        // Taken away ahead of the checks below, each of which returns from the test at once on
        // failure.
        app::statusPanel() = nullptr;
        QCOMPARE(strane->currentIndex(), 0);
        QVERIFY(forma->grid->isVisible());
        QVERIFY(!forma->picOkvir[1]->isVisible());
        // istorija keeps the texts that passed through the bar, tekst the one showing now. The
        // first check proves that the run reported its result, the last one that reloading the
        // list did not write over it.
        QVERIFY2(panel.istorija.contains(QStringLiteral("Proknjiženo u robno knjigovodstvo")),
                 qPrintable(panel.istorija.join(u'|') + u'#' + f->messages.texts().join(u'|')));
        QVERIFY2(!panel.tekst.isEmpty(), qPrintable(panel.istorija.join(u'|')));
        QVERIFY(panel.tekst.startsWith(QStringLiteral("Proknjiženo u robno knjigovodstvo")));
    }

    void stavkeMenija()
    {
        // The apostrophe in F'2 has to survive the way to the engine: entries 11 and 33 pass the
        // document number as text, and it is compared unchanged, without doubled quotes.
        QVERIFY(glava(1, "F1") && glava(2, "F'2"));
        QVERIFY(red(2, 1, 2));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(na(forma, 2));
        forma->txtZagl[0]->setText(QStringLiteral("F'2"));
        // index is the position in mnuRac, and brojStampe says whether the entry must also leave
        // the invoice's number in lPovratniBroj.
        struct Ocekivano
        {
            int index;
            const char* clan;
            bool brojStampe;
        };
        // Only entries that go straight to an engine member are listed. Others, such as 13 for the
        // discount, 23 for the batch run or 26 for the till, have tests of their own.
        const Ocekivano tabela[] = {
            {0, "Stampa", true},          {1, "Storno", false},          {3, "FaktureDet", false},
            {4, "FaktureSetup", false},   {6, "FakturisiOtp", false},    {7, "NapraviKalkMp", false},
            {8, "KopijaFakt", false},     {9, "FPovrat", false},         {10, "FAsort", false},
            {11, "KopirajNaKnjF", false}, {12, "KontrolaFaktura", false}, {16, "KreirajIzPorudzbe", false},
            {18, "NapraviKonsignaciju", false}, {20, "Ambalaza", false}, {21, "StampaOtprOmra", true},
            {22, "StampaOtprKalkMPOmra", true}, {29, "StampaPotvrdeMeso", true}, {31, "KnjiznoOdobrenje", true},
            {32, "StampaZapisHasap", true}, {33, "SpecifikacijaOtpremnica", false},
        };
        for (const Ocekivano& o : tabela) {
            pozivi.clear();
            // Reset for each entry, otherwise the 2 left by a printing entry would still be there
            // for the next one, for which 0 is expected.
            forma->lPovratniBroj = 0;
            // Triggering the action instead of calling the handler also proves that the entry is
            // connected and enabled; a disabled action does nothing and the count would be 0.
            forma->mnuRac[size_t(o.index)]->trigger();
            QVERIFY2(pozivi.size() == 1, qPrintable(QString::number(o.index)));
            QCOMPARE(pozivi[0].clan, QLatin1String(o.clan));
            QCOMPARE(pozivi[0].racunBr, 2);
            QCOMPARE(forma->lPovratniBroj, o.brojStampe ? 2 : 0);
            if (o.index == 11 || o.index == 33)
                QCOMPARE(pozivi[0].argument.toString(), QStringLiteral("F'2"));
            // The date of the invoice head, which is the default date of glava.
            if (o.index == 32)
                QCOMPARE(pozivi[0].argument.toDate(), QDate(2024, 5, 10));
        }
        // Separators do nothing; the spreadsheet button needs an engine.
        pozivi.clear();
        for (int i : {2, 5, 14, 19, 25, 27})
            forma->mnuRac_Click(i);
        QVERIFY(pozivi.isEmpty());
        forma->cmdUExcel_Click();
        QCOMPARE(pozivi.size(), 1);
        QCOMPARE(pozivi[0].clan, QStringLiteral("ExportUExcel"));
        QCOMPARE(pozivi[0].argument.toBool(), false);
        // Without an engine object the click must simply do nothing, and the count stays at 1.
        forma->cFaktura.reset();
        forma->cmdUExcel_Click();
        QCOMPARE(pozivi.size(), 1);

        // The assortment entry asks first.
        f->messages.answer(MsgNo);
        forma->UnosIzAsortimana();
        QCOMPARE(pozivi.size(), 1);
        f->messages.answer(MsgYes);
        forma->UnosIzAsortimana();
        QCOMPARE(pozivi.last().clan, QStringLiteral("FAsort"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Unos robe iz asortimana"));

        // The labels go to the label window by name.
        QVariantList etikete;
        // The stub adds the modal flag behind the arguments, so the three entries expected below
        // are two arguments and the flag.
        app::registrujFormu(QStringLiteral("frmEtiketeVRK.Prikaz"), [&etikete](const QVariantList& a, bool modalno) {
            etikete = a;
            etikete << modalno;
            return app::Ishod::ok();
        });
        forma->mnuRac_Click(15);
        QCOMPARE(etikete.size(), 3);
        // The label window receives the form's own list recordset, the same object and not one
        // with equal contents.
        QCOMPARE(etikete[0].value<QObject*>(), static_cast<QObject*>(forma->rs0.get()));
        QCOMPARE(etikete[1].toString(), QStringLiteral("Racun"));
    }

    void sifarnici()
    {
        QVERIFY(glava(1, "F1") && red(1, 1, 2));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(na(forma, 1));
        QList<std::pair<QString, QVariantList>> otvoreni;
        for (const char* ime : {"frmStanje", "frmPartneriTr", "frmPartnerLite", "frmTrazenje"}) {
            const QString naziv = QString::fromLatin1(ime);
            // naziv is captured by value so that each stub keeps its own name, while otvoreni is
            // shared and records the order in which the windows were opened.
            app::registrujFormu(naziv, [&otvoreni, naziv](const QVariantList& a, bool) {
                otvoreni << std::pair{naziv, a};
                return app::Ishod::ok();
            });
        }
        // F3 on the code column of an open line grid lays the code box over
        // the cell, and the stock browser opens at the invoice's location.
        forma->txtObjekat->setText(QStringLiteral("01"));
        // The grid must accept additions and changes and stand on the code column with the focus;
        // the entry depends on this state. The check that txtArtikal is hidden beforehand makes
        // its later appearance count.
        forma->grdStavke->setAllowAddNew(true);
        forma->grdStavke->setAllowUpdate(true);
        forma->grdStavke->setCurrentColumn(0);
        forma->grdStavke->setFocus();
        QVERIFY(!forma->txtArtikal->isVisible());
        forma->mnuSif[0]->trigger();
        QVERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(forma->focusWidget(), static_cast<QWidget*>(forma->txtArtikal));
        QCOMPARE(otvoreni.size(), 1);
        QCOMPARE(otvoreni[0].first, QStringLiteral("frmStanje"));
        // The first argument must carry no value, either invalid or null; the second is the
        // location typed into txtObjekat.
        QVERIFY(!otvoreni[0].second.value(0).isValid() || otvoreni[0].second.value(0).isNull());
        QCOMPARE(otvoreni[0].second.value(1).toString(), QStringLiteral("01"));
        forma->mnuSif_Click(1);
        forma->mnuSif_Click(3);
        QStringList imena;
        for (const auto& o : otvoreni)
            imena << o.first;
        QVERIFY2(otvoreni.size() == 3, qPrintable(imena.join(u',') + u' ' + f->messages.texts().join(u'/')));
        QCOMPARE(otvoreni[1].first, QStringLiteral("frmPartneriTr"));
        QCOMPARE(otvoreni[2].first, QStringLiteral("frmPartnerLite"));
        QCOMPARE(otvoreni[2].second.value(0).toString(), QString());
        // Ctrl+F: the filter bar of the list, else the find dialog.  The code
        // box is left empty, so leaving it looks nothing up.
        // The list is reached on its own page.
        forma->txtArtikal->clear();
        forma->tbsOpcije->setCurrentIndex(0);
        forma->setGridVezan(true);
        forma->grid->setFocus();
        forma->mnuSif_Click(4);
        QVERIFY(MojModulGrid::cGrid() && MojModulGrid::cGrid()->grdTabela() == forma->grid);
        // Same entry, other page: with the focus in a heading box the find dialog opens and gets
        // the form itself as the object to search.
        forma->tbsOpcije->setCurrentIndex(1);
        forma->txtZagl[0]->setFocus();
        forma->mnuSif_Click(4);
        QCOMPARE(otvoreni.size(), 4);
        QCOMPARE(otvoreni[3].first, QStringLiteral("frmTrazenje"));
        QCOMPARE(otvoreni[3].second.value(0).value<QObject*>(), static_cast<QObject*>(forma));
        // "&Selektuj": a new grid tool over the list asks for its criteria.
        MojModulGrid::cGrid().reset();
        bool pitao = false;
        // Queued before the click because the criteria window holds the click until it is closed.
        // Rejecting it leaves the tool in place and bound to the list, which is checked
        // afterwards.
        QTimer::singleShot(0, [&pitao] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmGridSelekt*>(w); d && d->isVisible()) {
                    pitao = true;
                    d->reject();
                }
        });
        forma->cmdSelektuj->click();
        QVERIFY(pitao);
        QVERIFY(MojModulGrid::cGrid() && MojModulGrid::cGrid()->grdTabela() == forma->grid);
        QCOMPARE(MojModulGrid::cGrid()->rsGrid(), forma->rs0.get());
        // The tool is held globally and points to the form's grid, so it has to go before cleanup
        // deletes the form.
        MojModulGrid::cGrid().reset();
        for (const char* ime : {"frmStanje", "frmPartneriTr", "frmPartnerLite", "frmTrazenje"})
            app::odjaviFormu(QString::fromLatin1(ime));
    }

    void terminalIKasa()
    {
        // The three states that matter here: F1 not posted, F2 posted, and F3 posted with the text
        // in TekstPre that marks it as already sent to the till.
        QVERIFY(glava(1, "F1", 225, false) && glava(2, "F2", 225, true) && glava(3, "F3", 225, true, "POSLATO NA KASU 12"));
        QVERIFY(red(1, 1, 1) && red(2, 1, 1) && red(3, 1, 1));
        app::opcije().VrkPopisPCPutanja = program(QStringLiteral("popis/vrkpopispc"));
        app::opcije().VrkPosPutanja = program(QStringLiteral("pos/vrkpos"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);

        // The terminal only for a document not posted.
        QVERIFY(na(forma, 2));
        // Invoice 2 is posted, so neither the button nor the menu entry may start the terminal
        // program.
        forma->btnImport_Click();
        forma->mnuRac_Click(24);
        QVERIFY(pokrenuti.isEmpty());
        QVERIFY(na(forma, 1));
        forma->mnuRac_Click(24);
        QCOMPARE(pokrenuti.size(), 1);
        // The invoice's internal number and the document type: /b1 for Broj 1 and /p225 for type
        // 225.
        QCOMPARE(pokrenuti[0].arguments, (QStringList{"/dok", "/b1", "/p225"}));
        pokrenuti.clear();

        // The document companion mails the invoice by its number.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"),
                              program(QStringLiteral("net/vrkpronet")));
        // The button and entry 28 must produce the same request, so the second is compared with
        // the first.
        forma->cmdPdf->click();
        forma->mnuRac_Click(28);
        QCOMPARE(pokrenuti.size(), 2);
        QCOMPARE(pokrenuti[0].arguments, (QStringList{"/EMAILVP", "/F1"}));
        QCOMPARE(pokrenuti[1].arguments, pokrenuti[0].arguments);
        pokrenuti.clear();

        // The till: not posted, then already sent.
        forma->mnuRac_Click(26);
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun prvo morate proknjižiti"));
        QVERIFY(na(forma, 3));
        // Even with Yes as the answer, an invoice already sent neither starts the till nor leaves
        // a command file. The default button is the second one, so that a plain Enter does not
        // choose Yes.
        f->messages.answer(MsgYes);
        forma->mnuRac_Click(26);
        QCOMPARE(f->messages.last().title, QStringLiteral("Kasa blok"));
        QCOMPARE(f->messages.last().style, MsgYesNo | MsgCritical | MsgDefaultButton2);
        const QString komanda = app::komandniFajlKase();
        QVERIFY(pokrenuti.isEmpty() && !QFile::exists(komanda));

        // Not running: the till is started for the invoice.
        QVERIFY(na(forma, 2));
        forma->mnuRac_Click(26);
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].arguments, (QStringList{"/O", "Petar Petrović", "/RACUN0", "/2"}));
        QVERIFY(!QFile::exists(komanda));
        // Running: only the command file.
        QLockFile brava(app::bravaKase());
        QVERIFY(brava.tryLock());
        forma->mnuRac_Click(26);
        // Still the single start from before: a running till gets its instructions through the
        // file, with the same arguments joined by spaces.
        QCOMPARE(pokrenuti.size(), 1);
        QFile k(komanda);
        QVERIFY(k.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(k.readAll()).trimmed(), QStringLiteral("/O Petar Petrović /RACUN0 /2"));
        k.close();
        // Removed because the run on the next database first checks that no command file exists.
        k.remove();
        brava.unlock();
    }

    void upisRabata()
    {
        QVERIFY(glava(1, "F1"));
        QVERIFY(red(1, 1, 1) && red(1, 2, 2, 11) && red(1, 3, 3, 12));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(na(forma, 1));
        const QString rabati = QStringLiteral("SELECT Rabat FROM Racun WHERE Broj = 1 ORDER BY RedBroj");
        // Four answers that must change nothing: zero, text that is no number, an empty box, and a
        // valid 5 that was cancelled. The loop after this one makes sure that none of them
        // produced an error message.
        for (const auto& [tekst, ok] : {std::pair{"0", true}, std::pair{"abc", true}, std::pair{"", true},
                                        std::pair{"5", false}}) {
            f->messages.answerText(QLatin1String(tekst), ok);
            forma->mnuRac_Click(13);
            QCOMPARE(redovi(rabati), (QStringList{"0", "0", "0"}));
        }
        // Only the question itself was shown.
        for (const MessageRequest& m : f->messages.shown())
            QCOMPARE(m.text, QStringLiteral("Unesite procenat rabata koji važi za sve stavke"));
        // A decimal comma is accepted: "12,5" is stored as 12.5 on all three lines, and the lines
        // shown in the window are current too.
        f->messages.answerText(QStringLiteral("12,5"));
        forma->mnuRac_Click(13);
        QCOMPARE(redovi(rabati), (QStringList{"12.5", "12.5", "12.5"}));
        QCOMPARE(forma->Rs1->value(QStringLiteral("Rabat")).toDouble(), 12.5);

        // A line the database refuses leaves every line as it was.
        if (f->con().dialect() == ado::Dialect::Postgres)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION stop_red() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                              "'red 2'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER stop_red BEFORE UPDATE ON Racun FOR EACH ROW WHEN "
                                              "(NEW.RedBroj = 2) EXECUTE FUNCTION stop_red()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER stop_red BEFORE UPDATE ON Racun WHEN NEW.RedBroj = 2 "
                                              "BEGIN SELECT RAISE(ABORT, 'red 2'); END")}));
        f->messages.answerText(QStringLiteral("20"));
        forma->mnuRac_Click(13);
        QCOMPARE(redovi(rabati), (QStringList{"12.5", "12.5", "12.5"}));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Rabat nije upisan ni na jednu stavku.")));
    }

    void fakturisanjeZaPeriod()
    {
        // Both buyers get rating 1, the first list entry, which is what odgovoriDijalogu chooses
        // by default. The second rating is there to show the list's contents.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PartBonitet"),
                           QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (1, 'Dobar')"),
                           QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (2, 'Los')"),
                           QStringLiteral("UPDATE Partneri SET Bonitet = 1 WHERE Partner IN ('0001', '0002')")}));
        // Three delivery notes for two buyers: 11 and 13 belong to 0001, 12 to 0002. One invoice
        // per buyer is expected, so two in all.
        QVERIFY(glava(11, "O11", 222, false, "", "0001", QDate(2024, 5, 3)) && red(11, 1, 2));
        QVERIFY(glava(12, "O12", 222, false, "", "0002", QDate(2024, 5, 4)) && red(12, 1, 1));
        QVERIFY(glava(13, "O13", 222, false, "", "0001", QDate(2024, 5, 5)) && red(13, 1, 4, 11));
        frmFaktura* forma = otvori(222);
        QVERIFY(forma);
        QVERIFY(forma->mnuRac[23]->isVisible());
        // Today is pinned because the proposed dates are derived from it: with 10.06.2024 the
        // period ends the day before, 09.06., starts ten days earlier, 30.05., and the invoice
        // date is today itself.
        forma->danasZaTest = QDate(2024, 6, 10);
        QVariantList otvoreno;
        // Registered only after the real form is open, since it takes over the very name otvori
        // uses. It catches the attempt to open the new invoice.
        app::registrujFormu(QStringLiteral("frmFaktura.Prikaz"), [&otvoreno](const QVariantList& a, bool) {
            otvoreno = a;
            return app::Ishod::ok();
        });
        const QMap<int, QString> polja{{0, "7"}, {1, "01.05.2024"}, {2, "31.05.2024"}, {3, "01.06.2024"}};
        auto dijalog = odgovoriDijalogu(polja);
        f->messages.answer(MsgYes);
        forma->mnuRac_Click(23);
        QCOMPARE(dijalog->naslov, QStringLiteral("Fakturisanje otpremnica za period"));
        QCOMPARE(dijalog->stavkeListe, (QStringList{"01 - Dobar", "02 - Los"}));
        QCOMPARE(dijalog->tekstovi.mid(0, 4), (QStringList{"0", "30.05.2024", "09.06.2024", "10.06.2024"}));
        // The message names the last invoice created, 700002. Yes then opens it by document type,
        // table and number.
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreirane fakture za period. Da otvorim fakturu: 700002"));
        QCOMPARE(otvoreno, (QVariantList{225, QStringLiteral("Racun"), QStringLiteral("700002"), 0}));
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Partner FROM Racun0 WHERE Promena = 225 ORDER BY Dokument")),
                 (QStringList{"700001|0001", "700002|0002"}));
        // Each delivery note now carries the number of its invoice: notes 11 and 13 share 700001
        // and note 12 has 700002. This mark is why the second run finds nothing.
        QCOMPARE(redovi(QStringLiteral("SELECT Profaktura FROM Racun0 WHERE Promena = 222 ORDER BY Broj")),
                 (QStringList{"700001", "700002", "700001"}));

        // Again: nothing left, the warning, nothing opened.
        otvoreno.clear();
        dijalog = odgovoriDijalogu(polja);
        forma->NapraviFaktureZaPeriod();
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Fakture nisu pravilno kreirane ili nemate ništa")));
        QCOMPARE(f->messages.last().style, int(MsgExclamation));
        QVERIFY(otvoreno.isEmpty());
    }

    void parametriPerioda()
    {
        frmFaktura* forma = otvori(222);
        QVERIFY(forma);
        QList<ado::Parameter> primljeni;
        int poziva = 0;
        QVariant odgovor;
        // Takes the place of the batch procedure: it keeps the parameters and answers with one row
        // whose third column is odgovor, the place where the form looks for the last invoice
        // number. The captured locals are valid only during this test, and cleanup registers the
        // real procedure again.
        ado::ProcedureRegistry::add(QStringLiteral("FakturisiOtpremnice"), [&](ado::ProcedureCall& c) {
            ++poziva;
            primljeni = c.parameters;
            return c.select(QStringLiteral("SELECT 1 AS a, 1 AS b, CAST(? AS VARCHAR(30)) AS c"), {odgovor});
        });
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PartBonitet"),
                           QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (1, 'Dobar')"),
                           QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (12, 'Treci')")}));
        // Text in place of an invoice number counts as a failed run, and so does the null answer
        // further down; both lead to the same warning.
        odgovor = QStringLiteral("greska");
        odgovoriDijalogu({{1, "01.05.2024"}, {2, "31.05.2024"}, {3, "01.06.2024"}, {5, "0001"}}, true, 0);
        forma->NapraviFaktureZaPeriod();
        QCOMPARE(poziva, 1);
        QStringList imena;
        for (const ado::Parameter& p : primljeni)
            imena << p.name;
        QCOMPARE(imena, (QStringList{"@DatumPar", "@DatumDoPar", "@DatumFakture", "@Prefix", "@Bonitet", "@Kupac"}));
        // The date typed as 01.05.2024 reaches the procedure in ISO form, year first, so that it
        // does not depend on regional settings.
        QCOMPARE(primljeni[0].value.toString(), QStringLiteral("2024-05-01"));
        QCOMPARE(primljeni[2].value.toString(), QStringLiteral("2024-06-01"));
        QCOMPARE(primljeni[4].value.toInt(), 1);
        QCOMPARE(primljeni[4].type, 3);
        QCOMPARE(primljeni[5].value.toString(), QStringLiteral("0001"));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Fakture nisu pravilno kreirane")));
        odgovor = QVariant(QMetaType::fromType<QString>());
        // Position 1 is the entry with rating 12, so the parameter must be 12: the whole code,
        // neither the position in the list nor just its first digit.
        odgovoriDijalogu({}, true, 1);
        forma->NapraviFaktureZaPeriod();
        QCOMPARE(primljeni[4].value.toInt(), 12);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Fakture nisu pravilno kreirane")));

        // Taken as a baseline, because the fixture counts error reports over the whole test.
        const int izvestaja = f->izvestajaOGresci();
        // No ratings: a plain box; left empty it is reported and nothing runs.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PartBonitet")}));
        auto dijalog = odgovoriDijalogu({});
        forma->NapraviFaktureZaPeriod();
        QVERIFY(!dijalog->bilaLista);
        // Still 2 from the earlier calls: the empty rating is caught before the procedure is
        // called.
        QCOMPARE(poziva, 2);
        QCOMPARE(f->izvestajaOGresci(), izvestaja + 1);
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("NapraviFaktureZaPeriod")),
                 qPrintable(f->messages.last().text));
        // Cancel runs nothing.
        odgovoriDijalogu({}, false);
        forma->NapraviFaktureZaPeriod();
        QCOMPARE(poziva, 2);
    }

    void zbirnoZaMesec()
    {
        frmFaktura* forma = otvori(222);
        QVERIFY(forma);
        // The client's option chooses the monthly run (set once the form is
        // open: with it the list would first ask for its filter).
        app::opcije().OpcijaOmra = true;
        // The last day of a long month is the interesting case: one month before 31.03.2025 there
        // is no 31st, so the proposed start becomes 28.02.2025.
        forma->danasZaTest = QDate(2025, 3, 31);
        QList<ado::Parameter> primljeni;
        // Captured by reference, so the test can switch the same stub from success to failure
        // between the two runs.
        bool uspeh = true;
        ado::ProcedureRegistry::add(QStringLiteral("FakturisiZbirno"), [&](ado::ProcedureCall& c) {
            primljeni = c.parameters;
            if (!uspeh) {
                // A failing procedure puts its error on the connection and returns false; the form
                // has to fetch the text from there, and the last check looks for it in the
                // message.
                c.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("pukla veza")));
                return false;
            }
            return c.select(QStringLiteral("SELECT 1 AS a, 1 AS b, CAST(? AS VARCHAR(30)) AS c"), {QStringLiteral("1005")});
        });
        auto dijalog = odgovoriDijalogu({});
        forma->mnuRac_Click(23);
        QCOMPARE(dijalog->naslov, QStringLiteral("Zbirna faktura za mesec"));
        QCOMPARE(dijalog->tekstovi.mid(0, 5), (QStringList{"1", "28.02.2025", "31.03.2025", "31.03.2025", "0125"}));
        QCOMPARE(primljeni.size(), 5);
        QCOMPARE(primljeni[0].value.toString(), QStringLiteral("2025-02-28"));
        QCOMPARE(primljeni[4].value.toString(), QStringLiteral("0125"));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Kreirane zbirnih faktura za mesec. Poslednja napravljena faktura je: 1005"));
        // A failed run is reported under its own name.
        uspeh = false;
        odgovoriDijalogu({});
        forma->ZbirneFaktureZaMesec();
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("ZbirneFaktureZaMesec"))
                     && f->messages.last().text.contains(QStringLiteral("pukla veza")),
                 qPrintable(f->messages.last().text));
    }

    void zapisnikODostavi()
    {
        QVERIFY(glava(1, "F1"));
        QVERIFY(red(1, 1, 5, 10) && red(1, 2, 5, 11) && red(1, 3, 1, 12));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(na(forma, 1));
        QVariantList redoviDijaloga;
        bool kreirano = true;
        QVariantList argumenti;
        // Replaces the record dialog by a plain object with the two properties the form reads
        // after it closes: Kreirano for confirmed or cancelled, and Redovi for the rows. Both are
        // captured by reference, so the assignments below decide what the next call returns.
        app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [&](const QVariantList& a, bool) {
            argumenti = a;
            auto* o = new QObject;
            o->setProperty("Kreirano", kreirano);
            o->setProperty("Redovi", redoviDijaloga);
            app::Ishod i;
            i.forma = o;
            return i;
        });
        // Builds a row as the dialog would return it, with surplus and shortage derived from the
        // two quantities and at most one of them above zero: 5 sent and 2 received gives Visak 0
        // and Manjak 3.
        auto red_ = [](int sifra, double kolicina, double primljeno, const QString& razlog = {}) {
            return QVariantMap{{"Sifra", sifra}, {"Kolicina", kolicina}, {"Primljeno", primljeno},
                               {"Visak", std::max(0.0, primljeno - kolicina)},
                               {"Manjak", std::max(0.0, kolicina - primljeno)}, {"Cena", 2.0}, {"Razlog", razlog}};
        };
        const QString zapisnik = QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Razlog FROM "
                                                "RacunZ WHERE Broj = 1 ORDER BY RedBroj");
        // Only article 11 differs, so a single row is stored. It is numbered afresh and becomes
        // row 1 although it is the second line of the invoice.
        redoviDijaloga = {red_(10, 5, 5), red_(11, 5, 2), red_(12, 1, 1)};
        f->messages.answer(MsgNo);
        forma->mnuRac_Click(17);
        QCOMPARE(argumenti, (QVariantList{QStringLiteral("1"), QStringLiteral("Racun")}));
        QCOMPARE(redovi(zapisnik), QStringList{"1|11|5|2|0|3|"});
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Kreiran je zapisnik o dostavi robe. Da li želite štampu zapisnika?"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Zapisnik"));

        // A reason on a line received in full, with an apostrophe, and 2.5.
        redoviDijaloga = {red_(10, 5, 5, QStringLiteral("Kutija 'oštećena'")), red_(11, 5, 2.5)};
        f->messages.answer(MsgNo);
        forma->ZapisnikODostavi();
        QCOMPARE(redovi(zapisnik), (QStringList{"1|10|5|5|0|0|Kutija 'oštećena'", "2|11|5|2.5|0|2.5|"}));
        // No difference left: the stored record stays and nothing is asked;
        // a cancelled dialog writes nothing either.
        const int pitanja = int(f->messages.shown().size());
        redoviDijaloga = {red_(10, 5, 5), red_(11, 5, 5)};
        forma->ZapisnikODostavi();
        kreirano = false;
        redoviDijaloga = {red_(10, 5, 1)};
        forma->ZapisnikODostavi();
        QCOMPARE(int(f->messages.shown().size()), pitanja);
        QCOMPARE(redovi(zapisnik).size(), 2);
    }

    // The record's report over its rows, written as a PDF.
    void stampaZapisnika()
    {
        // The row is written directly, so the report is tested without the form and the dialog.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, "
                                          "Cena, Razlog) VALUES (1, 1, 11, 5, 2, 0, 3, 2, 'Oštećeno')")}));
        // The inner join drops rows whose article is not in artikli, so the count of 1 below also
        // confirms that the fixture has article 11.
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("select RacunZ.*,artikli.barkod, artikli.NazivArtikla from RacunZ inner join "
                                       "artikli on RacunZ.sifra=artikli.sifra where RacunZ.Broj=1"),
                        f->con()));
        QCOMPARE(rs.recordCount(), 1);
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QDir(reports::programskeDefinicije()).filePath(QStringLiteral("Robno.xml")),
                                                 QStringLiteral("ZapisnikDostave"), &greska);
        QVERIFY2(r, qPrintable(greska.text()));
        // The report works on the recordset through a pointer, so rs has to stay open until render
        // has finished.
        r->setRecordset(&rs);
        reports::Document doc;
        QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().text()));
        const QString pdf = dir.filePath(QStringLiteral("zapisnik.pdf"));
        QString zasto;
        QVERIFY2(reports::writePdf(doc, pdf, &zasto), qPrintable(zasto));
        QFile fajl(pdf);
        QVERIFY(fajl.open(QIODevice::ReadOnly));
        // A PDF file starts with this signature, so the check proves that a document was written
        // and not merely that a file exists.
        QVERIFY(fajl.read(5).startsWith("%PDF"));
    }

    // An older database gets the record table from the template's shape.
    void tabelaZapisnika()
    {
        // Dropping the table puts the database into the state from before the record existed.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE RacunZ")}));
        db::SchemaUpgrade up(f->con());
        bool nadjen = false;
        // Only the step for this table is added, so no other upgrade can create it. nadjen makes
        // the test fail if no step is registered under this name.
        for (const db::UpgradeStep& s : db::registeredWorkingUpgrades(QString()))
            if (s.name == QLatin1String("Faktura.RacunZ")) {
                up.add(s);
                nadjen = true;
            }
        QVERIFY(nadjen);
        QVERIFY(up.run());
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Razlog) VALUES (1, 1, 'x')")));
        // The repeated Broj and RedBroj must be refused, which shows that the upgrade created the
        // key as well as the columns.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Razlog) VALUES (1, 1, 'y')")));
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code is
// included at the end, after the declaration.
VRK_TEST_MAIN(TstFrmFakturaMeni)
#include "tst_frmfakturameni.moc"
