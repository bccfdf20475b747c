// Named reports through the report window, headless: where the definition
// is found, the caller's values, the fields filled by their names (firm
// header, bank accounts, article code, purchase prices, imprint, colours,
// Cyrillic), the output dialog and every kind of output.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/dialogs/MsgBoxYu.h"
#include "ui/dialogs/MsgBoxYuService.h"
#include "platform/ado/Recordset.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using namespace vrk::reports;

namespace {

const QString kPrimer = QStringLiteral("PrimerZaglavlja.xml");
const QString kIzvestaj = QStringLiteral("Primer zaglavlja");

QStringList tekstovi(const Document& doc)
{
    QStringList out;
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Text)
                out << i.text;
    return out;
}

// Counts pictures as placed, so one copy mark on three pages gives 3. The comparison is added as 0
// or 1.
int slike(const Document& doc)
{
    int n = 0;
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            n += i.kind == PageItem::Image;
    return n;
}

// Runs f on the output dialog once it is shown modally.
void naIzlaznomDijalogu(std::function<void(frmPrint&)> f)
{
    // Has to be called before Prikaz, which does not return while its dialog is up; the timer then
    // ticks inside the dialog's own event loop. It polls until the dialog is the active modal
    // window, so call this only where one is sure to come, or the timer would go on and take the
    // dialog of a later test.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<frmPrint*>(QApplication::activeModalWidget())) {
            // Stopped before f runs: f may press a button that starts another event loop, and a
            // further tick there would run f a second time. The timer is inside its own signal
            // here, so it is deleted later and not at once.
            t->stop();
            t->deleteLater();
            f(*d);
        }
    });
    t->start();
}

void klikni(frmPrint& d, const QString& ime)
{
    d.findChild<QPushButton*>(ime)->click();
}

// Stands in for the printer and records what each job was given. The callback holds this object's
// address, so it must stay where it was made; the destructor takes the callback out again before
// the address goes stale.
struct Stampac
{
    int puta = 0;
    int kopije = 0;
    // Starts as true so that a later false proves the callback was run and was told to show no
    // dialog.
    bool dijalog = true;
    int strana = 0;
    Stampac()
    {
        frmIzvestaji::postaviStampac([this](const Document& doc, int n, bool dlg) {
            ++puta;
            kopije = n;
            dijalog = dlg;
            strana = doc.pageCount();
            return true;
        });
    }
    ~Stampac() { frmIzvestaji::postaviStampac(nullptr); }
};

} // namespace

class TstNamedReports : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

    QString izvoz() const { return app::IzvozniFolder(); }

    // Opens a report straight on the screen: with Ekran set, no output dialog comes up and the
    // call returns with the window open. Tests that need other values set before Prikaz make their
    // own window.
    std::unique_ptr<frmIzvestaji> ekran(const QString& izvestaj = kIzvestaj)
    {
        auto f = std::make_unique<frmIzvestaji>();
        f->Ekran = true;
        f->Prikaz(izvestaj, nullptr, {}, kPrimer);
        return f;
    }

private slots:
    void initTestCase()
    {
        // Set before the first test so that, where Qt follows these variables, settings and data
        // go to the temporary folder and not to the user's own.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }
    void initTestCase_data() { test::addDialectRows(); }

    // Runs before every row and rebuilds the database and the global state set below, so a test
    // may change them freely. Files in m_dir stay, as that folder lives as long as the class
    // object.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The server database matters only where the report reads its data.
        static const QStringList saPodacima = {
            QStringLiteral("screenShowsTheFirmHeader"), QStringLiteral("articleCode"),
            QStringLiteral("cyrillicConvertsTextsOnceAndValuesAtEachPrint"), QStringLiteral("noDataAndComponentErrors"),
            QStringLiteral("copyMarkDetailHeightAndSubreport"), QStringLiteral("reportDataInTheBrowseWindow"),
            QStringLiteral("htmlAndRtfFiles")};
        if (dialect != 1 && !saPodacima.contains(QString::fromLatin1(QTest::currentTestFunction())))
            QSKIP("the same on every database");
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
        auto& c = m_db->connection();
        // The tests count on these two rows: MLK comes first by Sifra, and its FakCena of 0.9 is
        // looked for as 0,90.
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE Artikli (Sifra INTEGER, Artikal VARCHAR(20), Barkod VARCHAR(20), "
                                         "NazivArtikla VARCHAR(50), Cena NUMERIC(19,4), FakCena NUMERIC(19,4))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Artikli VALUES (1, 'MLK', '8600001', 'Mleko', 1.1, 0.9), "
                                         "(2, 'HLB', '8600002', 'Hleb', 0.8, 0.6)")));
        // The run state holds a bare pointer to a connection that m_db owns, so cleanup has to
        // clear it before m_db goes.
        auto& run = db::runState();
        run.conBaza = &c;
        run.KonekcijaBaze = m_db->spec();
        run.PutBaze = m_dir.filePath(QStringLiteral("deljeno"));
        QDir().mkpath(run.PutBaze);
        auto& f = app::appState();
        // A fresh AppState drops the extra accounts and the telephone that another test may have
        // entered; the address line and the account list would otherwise change.
        f = app::AppState();
        f.NazivFirme = QStringLiteral("Primer d.o.o.");
        f.ImeFirme = QStringLiteral("Primer");
        f.AdresaFirme = QStringLiteral("Njegoševa 1");
        f.MestoFirme = QStringLiteral("Podgorica");
        f.PibFirme = QStringLiteral("02000001");
        f.ZiroRacunFirme = QStringLiteral("510-1-11");
        f.BankaFirme = QStringLiteral("CKB");
        f.Godina = QStringLiteral("2024");
        app::konfiguracija().Memorandum = 3;
        app::prekidaci().Boja = 0;
        app::opcijeStampe() = app::OpcijeStampe();
        app::prava().PravoNabavneCene = false;
        frmPrint::sistemskeKopije() = 1;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        m_poruke.reset();
        db::runState().conBaza = nullptr;
        m_db.reset();
    }

    void definitionPath()
    {
        auto& run = db::runState();
        // Kept because the folder is emptied below to test a name without one, and the rest of the
        // test needs it back.
        const QString baza = run.PutBaze;
        frmIzvestaji f;
        f.setXmlFile(QStringLiteral("Fakture.xml"));
        QCOMPARE(f.xmlFile(), QDir(baza).filePath(QStringLiteral("Fakture.xml")));
        f.setXmlFile(QString());
        QCOMPARE(f.xmlFile(), QDir(baza).filePath(QStringLiteral("Robno.xml")));
        run.PutBaze.clear();
        f.setXmlFile(QString());
        QCOMPARE(f.xmlFile(), QStringLiteral("Robno.xml"));
        run.PutBaze = baza;

        // The shared folder first, whatever the letter case; then the program's own.
        QFile lokalni(QDir(baza).filePath(QStringLiteral("fakture.XML")));
        QVERIFY(lokalni.open(QIODevice::WriteOnly));
        lokalni.close();
        // The path asked for ends in Fakture.xml, the file on disk is fakture.XML; the search
        // ignores case and gives back the name as it is stored.
        QCOMPARE(nadjiDefiniciju(putanjaDefinicije(QStringLiteral("Fakture.xml"))), lokalni.fileName());
        QCOMPARE(nadjiDefiniciju(putanjaDefinicije(kPrimer)),
                 QDir(programskeDefinicije()).filePath(kPrimer));
        // A file in neither folder gives an empty path, not the path that was asked for.
        QVERIFY(nadjiDefiniciju(putanjaDefinicije(QStringLiteral("Nema.xml"))).isEmpty());
    }

    void missingReportStopsAfterItsMessage()
    {
        frmIzvestaji f;
        f.Ekran = true;
        // The file exists and only the report name is unknown. The message still names the file,
        // and the window stays hidden, unloaded and without pages.
        f.Prikaz(QStringLiteral("Nepostojeci"), nullptr, {}, kPrimer);
        QCOMPARE(m_poruke->texts().size(), 1);
        QVERIFY(m_poruke->texts().first().startsWith(QStringLiteral(
            "Izveštaj koji ste tražili nije trenutno dostupan za prikaz i štampu. Nazovite VRK i tražite da Vam se pošalje definicija izveštaja ")));
        QVERIFY(m_poruke->texts().first().endsWith(kPrimer));
        QVERIFY(!f.bUcitan);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.document()->pageCount(), 0);
    }

    void screenShowsTheFirmHeader()
    {
        auto& firma = app::appState();
        // With all four accounts entered, each takes one line as number, dash, bank.
        firma.TelefonFirme = QStringLiteral("020/111");
        firma.ZiroRacun1Firme = QStringLiteral("530-1-11");
        firma.Banka1Firme = QStringLiteral("NLB");
        firma.ZiroRacun2Firme = QStringLiteral("535-2-22");
        firma.Banka2Firme = QStringLiteral("Prva");
        firma.ZiroRacun3Firme = QStringLiteral("540-3-33");
        firma.Banka3Firme = QStringLiteral("Erste");
        frmIzvestaji f;
        f.Ekran = true;
        f.NaslovDokumenta = QStringLiteral("Artikli na dan");
        f.UslovDokumenta = QStringLiteral("Svi artikli");
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        QVERIFY(m_poruke->texts().isEmpty());
        QCOMPARE(f.naSta, 1);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Izvestaji - Artikli na dan"));
        QVERIFY(f.pregled()->pageCount() >= 1);
        QCOMPARE(f.panel(2), QStringLiteral("Strana 1 od %1").arg(f.pregled()->pageCount()));

        Report& r = *f.vsr();
        QCOMPARE(r.field(QStringLiteral("ZiroRacuni"))->text(),
                 QStringLiteral("510-1-11 - CKB\n530-1-11 - NLB\n535-2-22 - Prva\n540-3-33 - Erste"));
        // More than one account line lowers the size to 10; a single one gets 11, as the rows of
        // bankAccountsAndAddressLine show.
        QCOMPARE(r.field(QStringLiteral("ZiroRacuni"))->font.size, 10.0);
        QCOMPARE(r.field(QStringLiteral("AdresaFirme"))->text(),
                 QStringLiteral("Njegoševa 1, Telefon: 020/111, PIB: 02000001"));
        QCOMPARE(r.field(QStringLiteral("AdresaFirme0"))->text(), QStringLiteral("Podgorica, Njegoševa 1"));
        QCOMPARE(r.field(QStringLiteral("ZiroRacun"))->text(), QStringLiteral("Ž. R.: 510-1-11 - CKB"));
        QCOMPARE(r.field(QStringLiteral("ZiroRacun2"))->text(), QStringLiteral("Ž. R.: 535-2-22 - Prva"));
        QCOMPARE(r.field(QStringLiteral("TekstMemo"))->text(), QStringLiteral("Primer d.o.o."));
        QCOMPARE(r.field(QStringLiteral("lblUslov"))->text(), QStringLiteral("Svi artikli"));
        QCOMPARE(r.field(QStringLiteral("conString"))->text(), m_db->spec());
        const QStringList t = tekstovi(*f.document());
        QVERIFY(t.contains(QStringLiteral("Artikli na dan")));
        QVERIFY(t.contains(QStringLiteral("Mleko")));
        // The program's imprint is added to the page footer of every page.
        QCOMPARE(t.count(MojModul::NapomenaStampe()), f.pregled()->pageCount());
        f.close();
    }

    void modalScreenReturnsWhenClosed()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the window does not depend on the database");
        frmIzvestaji f;
        f.Ekran = true;
        bool prikazanModalno = false;
        // Closed once it is up: a slow (sanitizer) build may take a while to show it.
        QTimer zatvori;
        zatvori.setInterval(20);
        connect(&zatvori, &QTimer::timeout, &f, [&] {
            if (!f.isVisible())
                return;
            zatvori.stop();
            prikazanModalno = f.isWindow() && f.windowModality() == Qt::ApplicationModal;
            f.close();
        });
        zatvori.start();
        // The last argument makes the window modal: the call comes back only after the timer above
        // has closed it.
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer, false, true);
        QVERIFY(prikazanModalno);
        QVERIFY(!f.isVisible());
        QVERIFY(f.pregled()->pageCount() >= 1);
    }

    void bankAccountsAndAddressLine_data()
    {
        QTest::addColumn<QString>("racun3");
        QTest::addColumn<QString>("ziroRacuni");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("ocekivano");
        QTest::addColumn<double>("velicina");
        QTest::addColumn<QString>("adresa");
        // One account line is set in 11 points; the 9 in the next row is the definition's own
        // size, kept when the caller hands in the text.
        QTest::newRow("one account, 11 pt") << QString() << QString() << QString() << QStringLiteral("510-1-11 - CKB")
                                            << 11.0 << QStringLiteral("Njegoševa 1, PIB: 02000001");
        QTest::newRow("caller's accounts keep the size") << QString() << QStringLiteral("555-5-55 - X") << QStringLiteral("1")
                                                          << QStringLiteral("Žiro račun:\n555-5-55 - X") << 9.0
                                                          << QStringLiteral("Njegoševa 1, Telefon: 1, PIB: 02000001");
        // The empty second account leaves no blank line. The third has no bank name here, so its
        // line ends in the bare dash.
        QTest::newRow("third account only, 10 pt") << QStringLiteral("540-3-33") << QString() << QString()
                                                    << QStringLiteral("510-1-11 - CKB\n540-3-33 - ") << 10.0
                                                    << QStringLiteral("Njegoševa 1, PIB: 02000001");
    }
    void bankAccountsAndAddressLine()
    {
        QFETCH(QString, racun3);
        QFETCH(QString, ziroRacuni);
        QFETCH(QString, telefon);
        QFETCH(QString, ocekivano);
        QFETCH(double, velicina);
        QFETCH(QString, adresa);
        app::appState().ZiroRacun3Firme = racun3;
        app::appState().TelefonFirme = telefon;
        frmIzvestaji f;
        f.Ekran = true;
        f.ZiroRacuni = ziroRacuni;
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        // The small letters show that field names are looked up without regard to case.
        QCOMPARE(f.vsr()->field(QStringLiteral("ziroracuni"))->text(), ocekivano);
        QCOMPARE(f.vsr()->field(QStringLiteral("ZiroRacuni"))->font.size, velicina);
        QCOMPARE(f.vsr()->field(QStringLiteral("AdresaFirme"))->text(), adresa);
        // An empty second account keeps the definition's text.
        QCOMPARE(f.vsr()->field(QStringLiteral("ZiroRacun2"))->text(), QStringLiteral("bez drugog računa"));
        f.close();
    }

    void addressWithoutAnythingHasNoTrailingComma()
    {
        // init leaves the telephone empty as well, so with the tax number gone nothing may follow
        // the address, not even the comma.
        app::appState().PibFirme.clear();
        auto f = ekran();
        QCOMPARE(f->vsr()->field(QStringLiteral("AdresaFirme"))->text(), QStringLiteral("Njegoševa 1"));
        f->close();
    }

    void articleCode_data()
    {
        QTest::addColumn<int>("izbor");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("sirina");
        QTest::addColumn<QString>("prvi");
        QTest::newRow("0 the code") << 0 << QStringLiteral("Artikal") << 1800.0 << QStringLiteral("MLK");
        QTest::newRow("1 barcode") << 1 << QStringLiteral("Barkod") << 1800.0 << QStringLiteral("8600001");
        // Choice 6 joins two columns with a slash and a space, so the first row prints 1/ 8600001,
        // and the field is widened from 1800 to 5000 to hold it.
        QTest::newRow("6 id and barcode") << 6 << QStringLiteral("=Sifra & \"/ \" & Barkod") << 5000.0
                                           << QStringLiteral("1/ 8600001");
        // Choice 9 empties the field but leaves its width; an empty prvi makes the test look for
        // the absence of MLK instead.
        QTest::newRow("9 nothing") << 9 << QString() << 1800.0 << QString();
    }
    void articleCode()
    {
        QFETCH(int, izbor);
        QFETCH(QString, tekst);
        QFETCH(double, sirina);
        QFETCH(QString, prvi);
        app::opcijeStampe().IzborSifreArtikla = qint16(izbor);
        auto f = ekran();
        ReportField* p = f->vsr()->field(QStringLiteral("ARTIKALCTL"));
        QCOMPARE(p->text(), tekst);
        QCOMPARE(p->width, sirina);
        const QStringList t = tekstovi(*f->document());
        if (!prvi.isEmpty())
            QVERIFY2(t.contains(prvi), qPrintable(t.join(QLatin1Char('|'))));
        else
            QVERIFY(!t.contains(QStringLiteral("MLK")));
        f->close();
    }

    void purchasePricesFollowTheRight_data()
    {
        QTest::addColumn<bool>("pravo");
        QTest::addColumn<bool>("prikazi");
        QTest::addColumn<bool>("vidljivo");
        QTest::newRow("no right, asked for") << false << true << false;
        QTest::newRow("right, not asked") << true << false << false;
        QTest::newRow("right and asked") << true << true << true;
    }
    // The price needs both the user's right and the option; either one alone leaves the field
    // hidden.
    void purchasePricesFollowTheRight()
    {
        QFETCH(bool, pravo);
        QFETCH(bool, prikazi);
        QFETCH(bool, vidljivo);
        app::prava().PravoNabavneCene = pravo;
        app::opcijeStampe().PrikaziNabavneCene = prikazi;
        auto f = ekran();
        QCOMPARE(f->vsr()->field(QStringLiteral("FakCenaCtl"))->visible, vidljivo);
        QCOMPARE(tekstovi(*f->document()).contains(QStringLiteral("0,90")), vidljivo);
        f->close();
    }

    void paymentOrderGetsNoImprint()
    {
        // For this report the imprint field is not even added, while the firm's fields are filled
        // as usual.
        auto f = ekran(QStringLiteral("Primer virmana"));
        QVERIFY(!f->vsr()->field(QStringLiteral("lblReklama")));
        QVERIFY(!tekstovi(*f->document()).contains(MojModul::NapomenaStampe()));
        QCOMPARE(f->vsr()->field(QStringLiteral("HFirma"))->text(), QStringLiteral("Primer d.o.o."));
        f->close();
    }

    void colourOfTheFirm()
    {
        // The low byte is red in such a number, the reverse of the usual RRGGBB order.
        app::prekidaci().Boja = 0x0000C0;  // red as a colour number
        auto f = ekran();
        ReportField* memo = f->vsr()->field(QStringLiteral("TekstMemo"));
        QCOMPARE(toColorNumber(memo->foreColor), 0x0000C0);
        // Black and white stay.
        QCOMPARE(toColorNumber(f->vsr()->field(QStringLiteral("HPib"))->foreColor), 0);
        f->close();
    }

    void cyrillicConvertsTextsOnceAndValuesAtEachPrint()
    {
        app::opcijeStampe().StampaCirilicom = true;
        auto f = ekran();
        Report& r = *f->vsr();
        // Fixed texts are converted once, before the rows print, and the field's charset changes
        // with them; the field with the marker keeps both text and charset.
        QCOMPARE(r.field(QStringLiteral("HFirma"))->text(), QStringLiteral("Пример д.о.о."));
        QCOMPARE(r.field(QStringLiteral("HFirma"))->font.charset, 204);
        // A field with a marker is left as the definition has it.
        QCOMPARE(r.field(QStringLiteral("lblOznaka"))->text(), QStringLiteral("Oznaka"));
        QCOMPARE(r.field(QStringLiteral("lblOznaka"))->font.charset, 238);
        // Values of the data, converted as each row prints; codes kept.
        const QStringList t = tekstovi(*f->document());
        // These come from the database in Latin letters and are no field's fixed text, so they
        // show the conversion done row by row.
        QVERIFY2(t.contains(QStringLiteral("Млеко")) && t.contains(QStringLiteral("Хлеб")), qPrintable(t.join(QLatin1Char('|'))));
        QVERIFY(t.contains(QStringLiteral("Пример д.о.о.")));
        // A second rendering in the same window keeps the texts (no double conversion).
        app::opcijeStampe().StampaCirilicom = true;
        // Renders the same Report again: its fixed texts are already Cyrillic by now, while the
        // rows come in Latin once more. Both kinds must end up as in the first run.
        Document opet;
        QCOMPARE(r.render(opet), RenderStatus::Done);
        QVERIFY(tekstovi(opet).contains(QStringLiteral("Пример д.о.о.")));
        QVERIFY(tekstovi(opet).contains(QStringLiteral("Млеко")));
        f->close();
    }

    void parametersReachTheReport()
    {
        QImage png(40, 40, QImage::Format_RGB32);
        png.fill(Qt::black);
        const QString put = m_dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(png.save(put));
        frmIzvestaji f;
        f.Ekran = true;
        // The two names differ only in case yet take a slot each; both reach the same field and
        // the second overwrites the first.
        f.ParametarDodaj(QStringLiteral("Napomena"), QStringLiteral("prva"));
        f.ParametarDodaj(QStringLiteral("napomena"), QStringLiteral("druga"));
        f.ParametarDodaj(QStringLiteral("NemaPolja"), 5);
        // The value is a path, and the report shows the picture behind it: that is the single
        // image counted below.
        f.ParametarDodaj(QStringLiteral("picQrcode"), put);
        // An invalid value is stored as an empty string and empties the field.
        f.ParametarDodaj(QStringLiteral("lblUslov"), QVariant());
        // Slots 0 to 4 are taken above, so i from 5 to 99 fills the rest of the hundred. The next
        // one is refused with an invalid QVariant and must not push out a stored name.
        for (int i = 5; i < 100; ++i)
            f.ParametarDodaj(QStringLiteral("P%1").arg(i), i);
        QVERIFY(!f.ParametarDodaj(QStringLiteral("stoprvi"), 1).isValid());
        QCOMPARE(f.parametarIme(99), QStringLiteral("P99"));
        for (int i = 0; i < 100; ++i)
            QVERIFY(f.parametarIme(i) != QStringLiteral("stoprvi"));
        QCOMPARE(f.parametarVrednost(4), QString());
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        // Slots apply in order: the later value wins.
        QCOMPARE(f.vsr()->field(QStringLiteral("Napomena"))->text(), QStringLiteral("druga"));
        QCOMPARE(f.vsr()->field(QStringLiteral("lblUslov"))->text(), QString());
        QCOMPARE(slike(*f.document()), 1);
        f.close();
        // Closing empties all slots, so the values of one report cannot turn up in the next.
        for (int i = 0; i < 100; ++i)
            QVERIFY(f.parametarIme(i).isEmpty() && f.parametarVrednost(i).isEmpty());
    }

    void pageSettings()
    {
        frmIzvestaji a;
        a.Ekran = true;
        a.setPaperSize(8);
        a.setPageWidth(9000);
        a.setPageHeight(7000.4);
        // This report comes out on 6120 by 8640 twips despite the 9000 by 7000.4 set by the
        // caller.
        a.Prikaz(QStringLiteral("Paragon blok98"), nullptr, {}, kPrimer);
        QCOMPARE(a.vsr()->pageSetup.paperSize, 256);
        QCOMPARE(a.vsr()->pageSetup.paperWidth, 6120.0);
        QCOMPARE(a.vsr()->pageSetup.paperHeight, 8640.0);
        QCOMPARE(a.document()->pages.front().width, 6120.0);
        a.close();

        frmIzvestaji b;
        b.setPageWidth(9000);
        // A width alone is not a custom size yet; the paper size turns to 256 only when the height
        // is set too.
        QCOMPARE(b.PaperSize(), 0);
        b.setPageHeight(7000.4);
        QCOMPARE(b.PaperSize(), 256);
        // Height is kept in whole twips: 7000.4 becomes 7000.
        QCOMPARE(b.PageHeight(), 7000);
        b.setMarginLeft(0);
        b.setMarginTop(500);
        b.Ekran = true;
        b.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        // A margin left at 0 keeps the definition's.
        QCOMPARE(b.vsr()->pageSetup.marginTop, 500.0);
        QVERIFY(qAbs(b.vsr()->pageSetup.marginLeft - 850.39) < 1);
        QCOMPARE(b.vsr()->pageSetup.paperHeight, 7000.0);
        b.close();
    }

    void copyMarkDetailHeightAndSubreport()
    {
        // Written to the shared folder, which is searched first. Both reports are in one file, so
        // the subreport is found there by its name alone.
        QFile def(QDir(db::runState().PutBaze).filePath(QStringLiteral("Podizvestaj.xml")));
        QVERIFY(def.open(QIODevice::WriteOnly));
        def.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<reports version="1">
  <report name="Glavni"><data><source>SELECT Sifra, Artikal FROM Artikli ORDER BY Sifra</source></data>
    <section kind="detail" name="Detail" height="300">
      <field value="Artikal" left="0" top="0" width="900" height="200"/>
      <field name="Subreport" subreport="Pod" left="1000" top="0" width="3000" height="200"/>
    </section></report>
  <report name="Pod"><data><source>SELECT Barkod FROM Artikli</source></data>
    <section kind="detail" height="200"><field value="Barkod" left="0" top="0" width="900" height="200"/></section></report>
</reports>)");
        def.close();

        frmIzvestaji a;
        a.Ekran = true;
        a.setDetalj(500);
        // The filter narrows the source to HLB; the last argument asks for the copy mark.
        a.Prikaz(QStringLiteral("Glavni"), nullptr, QStringLiteral("Sifra = 2"), QStringLiteral("Podizvestaj.xml"), true);
        QCOMPARE(a.vsr()->section(QStringLiteral("Detail"))->height, 500.0);
        // Without bSubreport the subreport is hidden; its text takes the filter.
        ReportField* sub = a.vsr()->field(QStringLiteral("Subreport"));
        QVERIFY(!sub->visible);
        QCOMPARE(sub->text(), QStringLiteral("Sifra = 2"));
        // A hidden subreport must not print its rows either: the barcode of the first article
        // could come only from there.
        QVERIFY(!tekstovi(*a.document()).contains(QStringLiteral("8600001")));
        QVERIFY(tekstovi(*a.document()).contains(QStringLiteral("HLB")));
        QVERIFY(!tekstovi(*a.document()).contains(QStringLiteral("MLK")));
        // The copy mark is behind every page.
        QCOMPARE(slike(*a.document()), a.pregled()->pageCount());
        a.close();

        frmIzvestaji b;
        b.Ekran = true;
        // With bSubreport the field stays visible, and bUsluge gives the subreport another record
        // source. Without the copy argument there is no picture on the pages.
        b.bSubreport = true;
        b.bUsluge = true;
        b.Prikaz(QStringLiteral("Glavni"), nullptr, {}, QStringLiteral("Podizvestaj.xml"));
        sub = b.vsr()->field(QStringLiteral("Subreport"));
        QVERIFY(sub->visible);
        QCOMPARE(sub->subreport()->recordSource(), QStringLiteral("SELECT * From PorezRacuniUslPDV2 as Racun"));
        QCOMPARE(slike(*b.document()), 0);
        b.close();
    }

    void reportDataInTheBrowseWindow()
    {
        frmIzvestaji f;
        f.Ekran = true;
        f.NaslovDokumenta = QStringLiteral("Artikli");
        f.Prikaz(kIzvestaj, nullptr, QStringLiteral("Sifra = 2"), kPrimer);
        // Stays at -1 if the handler below never reaches the window.
        int redova = -1;
        QString naslov;
        // Queued before mnuPrint because the browse window is modal and holds that call; closing
        // it from here lets the test go on.
        QTimer::singleShot(0, &f, [&] {
            auto* b = qobject_cast<frmBrows*>(QApplication::activeModalWidget());
            QVERIFY(b);
            naslov = b->windowTitle();
            redova = b->rsBrows()->recordCount();
            b->close();
        });
        f.mnuPrint(6);
        QCOMPARE(naslov, QStringLiteral("Artikli"));
        // The filter given to Prikaz applies to the browsed rows as well: one article, not two.
        QCOMPARE(redova, 1);
        f.close();
    }

    void noDataAndComponentErrors()
    {
        QFile def(QDir(db::runState().PutBaze).filePath(QStringLiteral("Greske.xml")));
        QVERIFY(def.open(QIODevice::WriteOnly));
        def.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<reports version="1">
  <report name="Prazan"><data><source>SELECT Sifra FROM Artikli WHERE Sifra &lt; 0</source></data>
    <section kind="detail" height="200"><field value="Sifra" left="0" top="0" width="900" height="200"/></section></report>
  <report name="Los izvor"><data><source>SELECT Nista FROM NemaTabele</source></data>
    <section kind="detail" height="200"><field value="Nista" left="0" top="0" width="900" height="200"/></section></report>
</reports>)");
        def.close();
        frmIzvestaji a;
        a.Ekran = true;
        // The case of the name differs from the file's again. An empty result is not treated as a
        // failure: one plain message and no pages.
        a.Prikaz(QStringLiteral("Prazan"), nullptr, {}, QStringLiteral("greske.XML"));
        QCOMPARE(m_poruke->texts(), QStringList{QStringLiteral("Nema podataka za izveštaj")});
        QCOMPARE(a.pregled()->pageCount(), 0);
        a.close();

        // Without this the message of the first report would be counted for the second.
        m_poruke->clear();
        frmIzvestaji b;
        b.Ekran = true;
        b.Prikaz(QStringLiteral("Los izvor"), nullptr, {}, QStringLiteral("Greske.xml"));
        QCOMPARE(m_poruke->texts().size(), 1);
        QVERIFY2(m_poruke->texts().first().startsWith(QStringLiteral(
                     "Desila se greška kod štampe izveštaja: 1005\r\nNemogu da otvorim odgovarajući izvor podataka (proveri RecordSource string)")),
                 qPrintable(m_poruke->texts().first()));
        b.close();
    }

    void amountInWordsScript()
    {
        // The script is one string with Windows line ends. Trailing spaces in the first and last
        // line belong to the expected text.
        const QStringList l = frmIzvestaji::FormirajSlovimaSkript().split(QStringLiteral("\r\n"));
        QCOMPARE(l.size(), 14);
        QCOMPARE(l.first(), QStringLiteral("Dim IznSl, sl "));
        QCOMPARE(l.at(9), QStringLiteral("    Slovima.Text = \"\""));
        QCOMPARE(l.last(), QStringLiteral("End If "));
    }

    // ---- the output dialog and the outputs -------------------------------

    void cancelInTheDialog()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        // Made with new because otpusti, further down, leads to the window's deletion; the
        // QPointer turns null when that has happened.
        auto* f = new frmIzvestaji;
        QPointer<frmIzvestaji> straza(f);
        naIzlaznomDijalogu([](frmPrint& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        f->Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        // 5 marks a cancelled output, and the report is not even loaded: bUcitan stays false.
        QCOMPARE(f->naSta, 5);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->bUcitan);
        f->otpusti();
        // The window may go only when events are processed, so this waits instead of checking
        // once.
        QTRY_VERIFY(straza.isNull());
    }

    void htmlAndRtfFiles_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("nastavak");
        // The buttons are known by index: 4 writes HTML, 2 RTF; other tests use 0 for the printer,
        // 1 for the screen and 3 for PDF.
        QTest::newRow("HTML") << QStringLiteral("cmdStampa_4") << QStringLiteral(".htm");
        QTest::newRow("RTF") << QStringLiteral("cmdStampa_2") << QStringLiteral(".rtf");
    }
    void htmlAndRtfFiles()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, nastavak);
        const QString fajl = QDir(izvoz()).filePath(kIzvestaj + nastavak);
        // A file left by an earlier run would make the check below pass for nothing.
        QFile::remove(fajl);
        frmIzvestaji f;
        naIzlaznomDijalogu([dugme](frmPrint& d) {
            klikni(d, QStringLiteral("cmdOpt"));
            klikni(d, dugme);
        });
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        QVERIFY(QFile::exists(fajl));
        QFile in(fajl);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(in.readAll().contains("Mleko"));
        QCOMPARE(f.pregled()->pageCount(), 0);
        f.close();
    }

    void pdfFileName_data()
    {
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<QString>("fajl");
        // The ending is added in capitals where the answer has none; an answer that ends in .pdf
        // keeps its own letters. An empty answer does not cancel but opens the preview.
        QTest::newRow("extension added") << QStringLiteral("izvod") << QStringLiteral("izvod.PDF");
        QTest::newRow("as typed") << QStringLiteral("izvod.pdf") << QStringLiteral("izvod.pdf");
        QTest::newRow("empty previews") << QString() << QString();
    }
    void pdfFileName()
    {
        QFETCH(QString, odgovor);
        QFETCH(QString, fajl);
        QFETCH_GLOBAL(int, dialect);
        const QString putanja = odgovor.isEmpty() ? QString() : m_dir.filePath(QStringLiteral("pdf%1/").arg(dialect) + odgovor);
        QDir().mkpath(m_dir.filePath(QStringLiteral("pdf%1").arg(dialect)));
        // The answer is laid in beforehand, because the question comes while the test is still
        // held inside Prikaz.
        m_poruke->answerText(putanja, !odgovor.isEmpty());
        frmIzvestaji f;
        naIzlaznomDijalogu([](frmPrint& d) {
            klikni(d, QStringLiteral("cmdOpt"));
            klikni(d, QStringLiteral("cmdStampa_3"));
        });
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        QCOMPARE(m_poruke->titles(), QStringList{QStringLiteral("Expot u PDF")});
        if (fajl.isEmpty()) {
            QVERIFY(f.pregled()->pageCount() >= 1);
            QCOMPARE(QDir(m_dir.filePath(QStringLiteral("pdf%1").arg(dialect))).entryList(QDir::Files), QStringList());
        } else {
            QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("pdf%1/").arg(dialect) + fajl)));
            // The list has to hold this one name, so a second file such as izvod.pdf.PDF would
            // fail.
            QCOMPARE(QDir(m_dir.filePath(QStringLiteral("pdf%1").arg(dialect))).entryList(QDir::Files), QStringList{fajl});
            // Removed so that the next row finds the folder empty; the last row expects no file at
            // all.
            QFile::remove(m_dir.filePath(QStringLiteral("pdf%1/").arg(dialect) + fajl));
        }
        f.close();
    }

    // The program's own input box takes the proposed name by Enter: the
    // report is written to the export folder under its own name.
    void pdfProposalTakenByEnter()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        QDir().mkpath(izvoz());
        const QString fajl = QDir(izvoz()).filePath(kIzvestaj + QStringLiteral(".PDF"));
        QFile::remove(fajl);
        // Puts the real input box in place of the scripted service, which would answer by itself.
        MsgBoxYuService::installForProgram();
        QString naslov, predlog;
        // naIzlaznomDijalogu stops after one dialog; here two come one after the other, so this
        // timer goes on after the output dialog and stops only at the input box.
        auto* t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, &naslov, &predlog] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<frmPrint*>(m)) {
                for (const char* ime : {"cmdOpt", "cmdStampa_3"}) {
                    auto* b = d->findChild<QPushButton*>(QLatin1String(ime));
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                }
            } else if (auto* box = qobject_cast<MsgBoxYu*>(m)) {
                t->stop();
                t->deleteLater();
                naslov = box->windowTitle();
                predlog = box->findChild<QPlainTextEdit*>(QStringLiteral("txtTekst"))->toPlainText();
                // Return goes to the widget with the focus, as from the keyboard. A multi-line
                // text box would by itself take it as a new line; here it must accept the
                // proposal.
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
            }
        });
        t->start();
        frmIzvestaji f;
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        // The scripted service is back before the first comparison, since a failing one leaves the
        // function at once.
        MessageService::install(m_poruke.get());
        QCOMPARE(naslov, QStringLiteral("Expot u PDF"));
        QCOMPARE(predlog, QDir(izvoz()).filePath(kIzvestaj));
        QVERIFY2(QFile::exists(fajl), qPrintable(fajl));
        QFile::remove(fajl);
        f.close();
    }

    void printerOutput()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        {
            // Without any printer the choice of the printer is refused.
            frmIzvestaji f;
            // Depends on the machine: where a printer is installed this part is passed over, as
            // the refusal cannot be brought about.
            if (!frmIzvestaji::imaStampac()) {
                naIzlaznomDijalogu([](frmPrint& d) { klikni(d, QStringLiteral("cmdStampa_0")); });
                f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
                QCOMPARE(m_poruke->texts(), QStringList{porukaNemaStampaca()});
                QCOMPARE(f.pregled()->pageCount(), 0);
            }
        }
        m_poruke->clear();
        // From here on jobs go to the recorder. With it in place the choice of the printer is
        // accepted even on a machine without one.
        Stampac s;
        frmPrint::sistemskeKopije() = 4;
        QString predlozeno;
        frmIzvestaji a;
        naIzlaznomDijalogu([&predlozeno](frmPrint& d) {
            predlozeno = d.findChild<QLineEdit*>(QStringLiteral("txtPrimeraka"))->text();
            klikni(d, QStringLiteral("cmdStampa_0"));
        });
        // One copy counts as no wish of the caller, so the box proposes the 4 of the system; the 3
        // passed further down wins over it.
        a.Prikaz(kIzvestaj, nullptr, {}, kPrimer, false, false, 1);
        QCOMPARE(predlozeno, QStringLiteral("4"));
        QCOMPARE(s.puta, 1);
        QCOMPARE(s.kopije, 4);
        QVERIFY(!s.dijalog);
        QVERIFY(s.strana >= 1);
        QVERIFY(!a.isVisible());

        frmIzvestaji b;
        naIzlaznomDijalogu([&predlozeno](frmPrint& d) {
            predlozeno = d.findChild<QLineEdit*>(QStringLiteral("txtPrimeraka"))->text();
            klikni(d, QStringLiteral("cmdStampa_0"));
        });
        b.Prikaz(kIzvestaj, nullptr, {}, kPrimer, false, false, 3);
        QCOMPARE(predlozeno, QStringLiteral("3"));
        QCOMPARE(s.puta, 2);
        QCOMPARE(s.kopije, 3);
        QVERIFY(m_poruke->texts().isEmpty());
    }

    void stopWhilePrinting()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        Stampac s;
        frmIzvestaji f;
        // Loaded ahead of Prikaz so that the Report exists and its page signal can be connected;
        // the later call gives only the name and goes on with this report.
        f.Ucitaj(kIzvestaj, nullptr, {}, kPrimer, false);
        int status = -1;
        QString natpis;
        connect(f.vsr(), &Report::page, &f, [&] {
            // Searches all top-level windows, so the dialog is found even if it is not the active
            // modal window at that moment.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<frmPrint*>(w);
                if (!d || !d->isVisible())
                    continue;
                // While printing, the printer button serves as the stop button under another
                // caption.
                auto* stop = d->findChild<QPushButton*>(QStringLiteral("cmdPrinter"));
                natpis = stop->text();
                stop->click();
                status = d->Status;
            }
        });
        naIzlaznomDijalogu([](frmPrint& d) { klikni(d, QStringLiteral("cmdStampa_0")); });
        f.Prikaz(kIzvestaj);
        QCOMPARE(natpis, QStringLiteral("Prekini štampu"));
        QCOMPARE(status, 5);
        // The stop comes while pages are still being laid out, so nothing reaches the printer.
        QCOMPARE(s.puta, 0);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.document()->complete);
    }

    void twoCopiesThroughAPdfPrinter()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        const QString pdf = m_dir.filePath(QStringLiteral("stampac.pdf"));
        int strana = 0;
        // Prints through Qt into a PDF, so no real printer is needed. The callback refers to
        // locals of this test and must be taken out before they go, which happens right after
        // Prikaz.
        frmIzvestaji::postaviStampac([&](const Document& doc, int kopije, bool) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(kopije);
            strana = doc.pageCount();
            return printDocument(doc, p, nullptr);
        });
        frmIzvestaji f;
        naIzlaznomDijalogu([](frmPrint& d) { klikni(d, QStringLiteral("cmdStampa_0")); });
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer, false, false, 2);
        frmIzvestaji::postaviStampac(nullptr);
        QFile in(pdf);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray sadrzaj = in.readAll();
        QVERIFY(strana >= 1);
        // The character after Page keeps the page tree's /Type /Pages out of the count; three
        // variants cover the separators that may follow. Two copies are written as repeated pages,
        // so a report of 3 pages gives 6.
        QCOMPARE(int(sadrzaj.count("/Type /Page\n")) + int(sadrzaj.count("/Type /Page\r")) + int(sadrzaj.count("/Type /Page ")),
                 2 * strana);
    }

    void copiesBox_data()
    {
        QTest::addColumn<QString>("upisano");
        QTest::addColumn<QString>("ostaje");
        // A count that is zero, empty or no number falls back to 1 instead of staying in the box
        // as typed.
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("1");
        QTest::newRow("empty") << QString() << QStringLiteral("1");
        QTest::newRow("letters") << QStringLiteral("ab") << QStringLiteral("1");
        QTest::newRow("two") << QStringLiteral("2") << QStringLiteral("2");
    }
    void copiesBox()
    {
        QFETCH(QString, upisano);
        QFETCH(QString, ostaje);
        frmPrint d;
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtPrimeraka"));
        box->setText(upisano);
        // setText does not emit editingFinished, and the correction hangs on that signal, so the
        // test sends it itself.
        emit box->editingFinished();
        QCOMPARE(box->text(), ostaje);
        QCOMPARE(d.Primeraka(), ostaje.toInt());
    }

    void letterheadAndCyrillicChoices()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the dialog does not depend on the database");
        app::konfiguracija().Memorandum = 3;
        app::appState().SlikaFirme.clear();
        frmIzvestaji f;
        naIzlaznomDijalogu([](frmPrint& d) {
            klikni(d, QStringLiteral("cmdOpt"));
            d.findChild<QRadioButton*>(QStringLiteral("optMemor_1"))->click();
            d.findChild<QCheckBox*>(QStringLiteral("chkCirilica"))->setChecked(true);
            klikni(d, QStringLiteral("cmdStampa_1"));
        });
        f.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        QCOMPARE(f.naSta, 1);
        // Letterhead 1 without a picture: the firm's name as the text; the address emptied.
        QCOMPARE(f.vsr()->field(QStringLiteral("AdresaFirme"))->text(), QString());
        QCOMPARE(f.vsr()->field(QStringLiteral("TekstMemo"))->text(), QStringLiteral("Пример д.о.о."));
        // The letterhead picked in the dialog holds for this one report and leaves the
        // configuration at 3, while the Cyrillic choice stays in the print options for the next.
        QCOMPARE(app::konfiguracija().Memorandum, qint16(3));
        QVERIFY(app::opcijeStampe().StampaCirilicom);
        f.close();

        // The next report's dialog keeps Cyrillic checked.
        bool cirilica = false;
        // A new window, so the check mark can come only from state kept outside it.
        frmIzvestaji g;
        naIzlaznomDijalogu([&cirilica](frmPrint& d) {
            cirilica = d.findChild<QCheckBox*>(QStringLiteral("chkCirilica"))->isChecked();
            klikni(d, QStringLiteral("CancelButton"));
        });
        g.Prikaz(kIzvestaj, nullptr, {}, kPrimer);
        QVERIFY(cirilica);
        QCOMPARE(g.naSta, 5);
    }

    // The window writes the firm's own data into fields with these names, so
    // a shipped report that reads a query column into one of them would
    // print the firm's tax number or account where a partner's belongs.
    void shippedReportsKeepQueryColumnsOutOfFirmFields()
    {
        // All in capitals because the field's name is put in capitals before the lookup; a new
        // entry in small letters would never match.
        static const QStringList firma{
            QStringLiteral("PIB"),          QStringLiteral("PIB0"),         QStringLiteral("HPIB"),
            QStringLiteral("HREGBROJ"),     QStringLiteral("PDVREGBROJ"),   QStringLiteral("HMATICNIBROJ"),
            QStringLiteral("ZIRORACUN"),    QStringLiteral("ZIRORACUN1"),   QStringLiteral("ZIRORACUN2"),
            QStringLiteral("ZIRORACUN3"),   QStringLiteral("ZIRORACUNI"),   QStringLiteral("IMEFIRME"),
            QStringLiteral("HFIRMA"),       QStringLiteral("ADRESAFIRME"),  QStringLiteral("ADRESAFIRME0"),
            QStringLiteral("ADRESAFIRME1"), QStringLiteral("HADRESAFIRME"), QStringLiteral("HMESTO"),
            QStringLiteral("HOPSTINA"),     QStringLiteral("HTELEFON"),     QStringLiteral("HFAX"),
            QStringLiteral("HSIFRADELATNOSTI")};
        const QDir dir(QStringLiteral(VRK_REPORT_DEFINITIONS));
        const QStringList datoteke = dir.entryList({QStringLiteral("*.xml")}, QDir::Files);
        // Guards against a wrong folder: with no files the loops below would run zero times and
        // pass.
        QVERIFY(datoteke.contains(QStringLiteral("Robno.xml")));
        for (const QString& ime : datoteke) {
            reports::ReportError greska;
            const QString put = dir.filePath(ime);
            for (const QString& izvestaj : reports::DefinitionLoader::reportNames(put, &greska)) {
                auto r = reports::DefinitionLoader::load(put, izvestaj, &greska);
                QVERIFY2(r, qPrintable(ime + QStringLiteral(": ") + izvestaj));
                // Only calculated fields are refused. A field with a fixed text may carry such a
                // name, as the window is meant to overwrite it.
                for (const reports::ReportField* p : r->fields())
                    QVERIFY2(!p->isCalculated() || !firma.contains(p->name().toUpper()),
                             qPrintable(ime + QStringLiteral(": ") + izvestaj + QStringLiteral(", ") + p->name()));
            }
        }
    }
};

// The class sits in a .cpp file, so the moc code for Q_OBJECT comes in through the include below,
// which must stay after the class.
VRK_TEST_MAIN(TstNamedReports)
#include "tst_namedReports.moc"
