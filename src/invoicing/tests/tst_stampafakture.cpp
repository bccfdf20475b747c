// The invoice print run on both databases, with the pre-print dialog
// answered by a stand-in registered under its name: the selection and the
// single run, titles, conditions and report names, the printed mark, the
// synthetic posting key, the hand-over to the companion, the report's
// events (a page per document, the amount in words, the VAT sub-report,
// packaging, the stock marker) and every layout of Fakture.xml.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/PoglediRacuna.h"
#include "invoicing/print/FakturaStampaNazivi.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/ReportSection.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/PreklapanjaTeksta.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <utility>

using namespace vrk;

namespace {

// What the stand-in dialog answers, and what it was given.
struct Dijalog
{
    bool ok = true, knjiziRobno = false, knjiziFin = false, fiskalizacija = false, engleski = false;
    QString naslov;           // empty: the proposed title
    bool prikazan = false;
    QVariantList argumenti;
    // What another workstation does while the dialog is open.
    std::function<void()> uToku;
};
Dijalog g_dijalog;

void registrujDijalog()
{
    app::registrujFormu(QStringLiteral("frmFakturaDet"), [](const QVariantList& a, bool) {
        g_dijalog.prikazan = true;
        g_dijalog.argumenti = a;
        if (g_dijalog.uToku)
            std::exchange(g_dijalog.uToku, {})();
        auto* f = new QObject;
        f->setProperty("OK", g_dijalog.ok);
        f->setProperty("bKnjiziRobno", g_dijalog.knjiziRobno);
        f->setProperty("bKnjiziFin", g_dijalog.knjiziFin);
        f->setProperty("bFiskalizacija", g_dijalog.fiskalizacija);
        f->setProperty("bKopija", false);
        f->setProperty("Naslov", g_dijalog.naslov.isEmpty() ? a.value(2).toString() : g_dijalog.naslov);
        f->setProperty("ZiroRacuni", QString());
        f->setProperty("bEngleski", g_dijalog.engleski || a.value(3).toBool());
        f->setProperty("bIzlazPromoMat", a.value(4).toBool());
        f->setProperty("bInstrukcija", true);
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

} // namespace

class TstStampaFakture : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;
    QList<shell::DetachedRequest> pokrenuti;

    bool pripremi(const QString& tabela = QStringLiteral("Racun"))
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect, tabela)) {
            f.reset();
            return false;
        }
        app::appState().Godina = QString::number(QDate::currentDate().year());
        f->izvrsi({test::FakturaFixture::vrsta(226, 2, 6), test::FakturaFixture::vrsta(239, 0, 6)});
        return true;
    }
    reports::frmIzvestaji* prozor() { return f->faktura ? f->faktura->prozorStampe() : nullptr; }
    QString izvestaj()
    {
        auto* w = prozor();
        return w ? w->imeIzvestaja() : QStringLiteral("-");
    }
    bool fakture(int n, int promena = 225, int redova = 1)
    {
        for (int b = 1; b <= n; ++b) {
            QList<test::FakturaFixture::Red> r;
            for (int i = 0; i < redova; ++i)
                r << test::FakturaFixture::Red{2, QStringLiteral("10.00")};
            if (!f->glava(b, QStringLiteral("F-%1").arg(b), promena) || !f->redovi(b, r))
                return false;
        }
        return true;
    }
    // A footer total of the print window's report, to the cent.
    QString zbirPolja(const char* ime)
    {
        reports::Report* r = prozor()->vsr();
        return Money::fromDouble(r->field(QString::fromLatin1(ime))->value().toVariant().toDouble()).toString(2);
    }
    void stampaj(qint32 broj)
    {
        f->rs0->requery();
        f->rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        f->ucitajStavke();
        f->faktura->Ini(&f->forma, &f->con(), f->rs0.get(), f->rs1.get(), f->m_tabela);
        f->faktura->setRacunBr(broj);
        f->faktura->Stampa();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        g_dijalog = Dijalog{};
        registrujDijalog();
        pokrenuti.clear();
        shell::setDetachedRequestStarter([this](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
    }
    void cleanup()
    {
        if (f && prozor())
            delete prozor();
        f.reset();
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        shell::setDetachedRequestStarter({});
        app::SerijskaObrada() = false;
        app::prekidaci() = app::ModulskiPrekidaci{};
    }

    // One selected row prints that document with no dialog, titled with the
    // type's name; only an empty mark is set, and only in the current year.
    void selectionRun()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(3));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Izjava = 0 WHERE Broj = 2")));
        QVERIFY(f->otvori(1));
        f->forma.oznaceni = {2};
        stampaj(1);
        QVERIFY(!g_dijalog.prikazan);
        QVERIFY(app::SerijskaObrada());
        QCOMPARE(f->faktura->UslovBroj(), QStringLiteral(" Broj In (2)"));
        QVERIFY(prozor());
        QCOMPARE(prozor()->NaslovDokumenta, QStringLiteral("Vrsta 225"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Izjava FROM Racun0 WHERE Broj = 1")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT Izjava FROM Racun0 WHERE Broj = 2")), 1);

        delete prozor();
        app::appState().Godina = QStringLiteral("2001");
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Izjava = NULL")));
        f->forma.oznaceni = {1, 3};
        stampaj(1);
        QCOMPARE(f->faktura->UslovBroj(), QStringLiteral(" Broj In (1,3)"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Izjava = 1")), 0);
    }

    // A single run asks the dialog (titled by the type for a Null Naslov) and marks
    // the document; a closed dialog prints, marks and hands over nothing.
    void singleRunAndCancel()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(f->otvori(1));
        g_dijalog.ok = false;
        stampaj(1);
        QVERIFY(g_dijalog.prikazan);
        QCOMPARE(g_dijalog.argumenti.value(2).toString(), QStringLiteral("Vrsta 225 br."));
        QVERIFY(!prozor());
        QCOMPARE(f->broj(QStringLiteral("SELECT Izjava FROM Racun0 WHERE Broj = 1")), 0);
        QVERIFY(pokrenuti.isEmpty());

        g_dijalog = Dijalog{};
        stampaj(1);
        QVERIFY(!app::SerijskaObrada());
        QVERIFY(prozor() && prozor()->bUcitan);
        QCOMPARE(f->faktura->UslovBroj(), QStringLiteral(" Broj = 1"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Izjava FROM Racun0 WHERE Broj = 1")), 1);
        QCOMPARE(izvestaj(), QStringLiteral("Faktura"));
        QVERIFY(prozor()->xmlFile().endsWith(QStringLiteral("Fakture.xml")));

        // No definition file of that name: the goods definitions are used.
        delete prozor();
        f->faktura->setFaktureXml(QStringLiteral("NemaTakvih.xml"));
        stampaj(1);
        QVERIFY(prozor());
        QVERIFY(prozor()->xmlFile().endsWith(QStringLiteral("Robno.xml")));
    }

    // A delivery note billed by an invoice says so and is printed even when
    // fiscalisation was chosen; a fiscalised invoice is not printed but handed over.
    void deliveryNoteAndFiscalisation()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1, 222));
        QVERIFY(fakture(0));
        QVERIFY(f->glava(2, QStringLiteral("F-2"), 225));
        QVERIFY(f->redovi(2, {{1, QStringLiteral("5.00")}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Profaktura = 'F-9', DatumProfakture = ? WHERE Broj = 1"),
                                 {QDate(2024, 3, 5)}));
        QVERIFY(f->otvori(1));
        f->faktura->setFiskalizacija(true);
        g_dijalog.fiskalizacija = true;
        stampaj(1);
        QVERIFY(prozor() && prozor()->bUcitan);
        QVERIFY(prozor()->UslovDokumenta.startsWith(QStringLiteral("Fakturisano faktura br. F-9 od ")));
        QCOMPARE(izvestaj(), QStringLiteral("OtpremnicaVP"));
        QVERIFY(pokrenuti.isEmpty());

        // The document program the companion launcher starts.
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("vrkpronet"));
        {
            QFile p(program);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write("#!/bin/sh\n");
        }
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        delete prozor();
        stampaj(2);
        QVERIFY(!prozor() || !prozor()->bUcitan);
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].arguments, (QStringList{QStringLiteral("/EMAILVP"), QStringLiteral("/F-2")}));
    }

    // The companion prints a fiscalised invoice on this machine's printer:
    // without one the run says so, as every print does, and still hands
    // the invoice over and posts it; with one it says nothing.
    void fiscalInvoiceWithoutAPrinterSaysSo_data()
    {
        QTest::addColumn<bool>("stampac");
        QTest::newRow("bez štampača") << false;
        QTest::newRow("sa štampačem") << true;
    }
    void fiscalInvoiceWithoutAPrinterSaysSo()
    {
        QFETCH(bool, stampac);
        if (!stampac && reports::hasPrinter())
            QSKIP("this machine has a printer");
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(f->otvori(1));
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("vrkpronet"));
        {
            QFile p(program);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write("#!/bin/sh\n");
        }
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        if (stampac)
            reports::frmIzvestaji::postaviStampac([](const reports::Document&, int, bool) { return true; });
        f->faktura->setFiskalizacija(true);
        g_dijalog.fiskalizacija = true;
        g_dijalog.knjiziRobno = true;
        f->messages.clear();
        stampaj(1);
        reports::frmIzvestaji::postaviStampac({});
        QCOMPARE(f->messages.texts(), stampac ? QStringList{} : QStringList{reports::porukaNemaStampaca()});
        QCOMPARE(pokrenuti.size(), 1);
        QCOMPARE(pokrenuti[0].arguments, (QStringList{QStringLiteral("/EMAILVP"), QStringLiteral("/F-1")}));
        QVERIFY(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")) != 0);
    }

    // A service invoice without a posting key gets number + 78900000 on
    // head and lines, both or neither; an English one prints "_Inv".
    void serviceKeyAndEnglish()
    {
        QVERIFY(pripremi(QStringLiteral("RacunU")));
        QVERIFY(f->glava(125, QStringLiteral("U-125"), 229));
        QVERIFY(f->redovi(125, {{1, QStringLiteral("100.00")}, {2, QStringLiteral("5.00")}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Konto = '203011' WHERE Broj = 125")));
        QVERIFY(f->otvori(125));
        stampaj(125);
        QCOMPARE(g_dijalog.argumenti.value(2).toString(), QStringLiteral("Invoice No."));
        QVERIFY(izvestaj().endsWith(QStringLiteral("_Inv")));
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 125")), 78900125);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Protokol = 78900125")), 2);
        QVERIFY(!f->faktura->bEngleski());

        // A refusal on the lines leaves neither keyed.
        delete prozor();
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Protokol = 0")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU SET Protokol = 0")));
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3) {
            QVERIFY(f->con().execute(QStringLiteral(
                "CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql")));
            QVERIFY(f->con().execute(
                QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON RacunU FOR EACH ROW EXECUTE FUNCTION odbij()")));
        } else {
            QVERIFY(f->con().execute(QStringLiteral(
                "CREATE TRIGGER odbij BEFORE UPDATE ON RacunU BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")));
        }
        stampaj(125);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 125")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Protokol <> 0")), 0);
    }

    // Ledger posting without a key only says why; a document closed in the
    // ledger locks the dialog's posting boxes under the lock option.
    void postingGuards()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        test::TestStatusPanel panel;
        QVERIFY(f->otvori(1));
        g_dijalog.knjiziFin = true;
        stampaj(1);
        QCOMPARE(panel.tekst,
                 QStringLiteral("Dokument ne može biti knjižen u finansijsko dok se ne proknjiži u robno knjigovodstvo"));
        QCOMPARE(g_dijalog.argumenti.value(7).toBool(), false);

        delete prozor();
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 55")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('000001', 1, 55)")));
        app::opcije().Zabrana = true;
        app::prava().PravoSuperuser = false;
        g_dijalog.knjiziFin = true;
        stampaj(1);
        QCOMPARE(g_dijalog.argumenti.value(7).toBool(), true);
        QCOMPARE(panel.tekst, QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
    }

    // The invoice deleted on another workstation while its print dialog
    // was open, posting to goods and ledger chosen: the goods step finds no
    // head, and the ledger step says it waits for the goods posting.
    void postingOfAnInvoiceDeletedUnderThePrint()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(2));
        test::TestStatusPanel panel;
        QVERIFY(f->otvori(1));
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        g_dijalog.knjiziRobno = true;
        g_dijalog.knjiziFin = true;
        g_dijalog.uToku = [&] {
            QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = 1")));
            QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = 1")));
        };
        stampaj(1);
        QVERIFY(g_dijalog.prikazan && !g_dijalog.uToku);
        QVERIFY2(panel.istorija.contains(
                     QStringLiteral("Dokument ne može biti knjižen u finansijsko dok se ne proknjiži u robno knjigovodstvo")),
                 qPrintable(panel.istorija.join(u'|') + u'#' + f->messages.texts().join(u'|')));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Knjizeno = 1")), 0);
    }

    // A database without the line view gets it at the first print.
    void missingViewIsMade()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW IF EXISTS RacuniSviVPZalihe")));
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW IF EXISTS PorezRacuniPDV")));
        QVERIFY(f->con().execute(QStringLiteral("DROP VIEW IF EXISTS RacuniSviVP")));
        QVERIFY(f->otvori(1));
        stampaj(1);
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("RacuniSviVP"), &f->con()));
        QVERIFY(prozor() && prozor()->bUcitan);
        QCOMPARE(prozor()->document()->pageCount(), 1);
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // The report name by the document and the client's options.
    void reportNames_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QString>("izvestajVrste");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<bool>("subreport");
        QTest::newRow("invoice") << "Faktura" << 225 << "" << "" << "Faktura" << true;
        QTest::newRow("english") << "Faktura" << 225 << "eng" << "" << "Faktura_Inv" << true;
        QTest::newRow("export") << "Faktura" << 225 << "omra,09" << "" << "Faktura Izvoz" << false;
        QTest::newRow("delivery") << "Faktura" << 222 << "otp" << "" << "OtpremnicaVP" << true;
        QTest::newRow("delivery amb") << "Faktura" << 222 << "otp,amb" << "" << "OtpremnicaVPamb" << true;
        QTest::newRow("delivery bakery") << "Faktura" << 222 << "otp,pek" << "" << "OtpremnicaVPPek" << true;
        QTest::newRow("delivery own") << "Faktura" << 222 << "otp,de" << "Moja" << "Moja" << true;
        QTest::newRow("delivery omra") << "Faktura 1 OmraOtp" << 222 << "otp,omra" << "" << "Faktura 1 OmraOtp" << true;
        QTest::newRow("discount") << "Faktura" << 226 << "eng" << "" << "Otpremnica za Diskont" << true;
        QTest::newRow("discount amb") << "Faktura" << 226 << "amb" << "" << "Otpremnica za DiskontAmb" << true;
        QTest::newRow("promo") << "Faktura" << 234 << "omra,promo" << "" << "Faktura 1 OmraPromo" << false;
    }
    void reportNames()
    {
        QFETCH(QString, report);
        QFETCH(int, promena);
        QFETCH(QString, opcije);
        QFETCH(QString, izvestajVrste);
        QFETCH(QString, ime);
        QFETCH(bool, subreport);
        invoicing::UslovNaziva u;
        const QStringList o = opcije.split(u',');
        u.otpremnica = o.contains(QStringLiteral("otp"));
        u.ambalaza = o.contains(QStringLiteral("amb"));
        u.omra = o.contains(QStringLiteral("omra"));
        u.pekar = o.contains(QStringLiteral("pek"));
        u.delmir = o.contains(QStringLiteral("de"));
        u.engleski = o.contains(QStringLiteral("eng"));
        u.promo = o.contains(QStringLiteral("promo"));
        u.objekat = o.contains(QStringLiteral("09")) ? QStringLiteral("09") : QStringLiteral("01");
        u.promena = promena;
        u.izvestajVrste = izvestajVrste;
        const auto n = invoicing::nazivIzvestaja(report, u);
        QCOMPARE(n.ime, ime);
        QCOMPARE(n.subreport, subreport);
    }

    // A selection of three ends a page per document; the amount in words
    // is of FSvega when there is VAT, and a layout's own script stays.
    void eventsPageAndWords()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(3, 225, 2));
        QVERIFY(f->otvori(1));
        f->forma.oznaceni = {1, 2, 3};
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        reports::Report* r = prozor()->vsr();
        QCOMPARE(r->section(6)->pageBreak, reports::PageBreak::After);
        QCOMPARE(prozor()->document()->pageCount(), 3);
        QCOMPARE(r->section(6)->scriptText(), invoicing::Faktura::FormirajSlovimaSkript());
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(),
                 QStringLiteral("Select * From RacuniRekPDV Where  Broj In (1,2,3)"));
        const QString slovima = r->field(QStringLiteral("Slovima"))->text();
        QVERIFY2(!slovima.isEmpty(), "amount in words");
        QTemporaryDir dir;
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), dir.filePath(QStringLiteral("f.pdf")), &greska),
                 qPrintable(greska));

        // A definition's own script is kept at the next rendering.
        r->section(6)->setScript(QStringLiteral("Slovima.Text = \"svoj\""));
        reports::Document d;
        QCOMPARE(r->render(d), reports::RenderStatus::Done);
        QCOMPARE(r->field(QStringLiteral("Slovima"))->text(), QStringLiteral("svoj"));
    }

    // The footer's totals and the amount in words are the document's VAT
    // rule (per rate on the rate's summed base), not sums of the lines' own
    // VAT: 2 x 0.10 at 25 % and 0.95 + 1.35 at 7 % give 0.05 + 0.16, where
    // the lines give 0.02 + 0.02 + 0.07 + 0.09.  The printed text shows it.
    void footerTotalsAreTheDocumentRule()
    {
        QVERIFY(pripremi());
        using R = test::FakturaFixture::Red;
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("0.10"), 0, 25}, R{1, QStringLiteral("0.10"), 0, 25},
                              R{3, QStringLiteral("0.35"), 10, 7}, R{1, QStringLiteral("1.50"), 10, 7}}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        const auto zbir = [this](const char* ime) { return zbirPolja(ime); };
        QCOMPARE(zbir("FUkupno"), QStringLiteral("2.75"));
        QCOMPARE(zbir("FRabat"), QStringLiteral("0.25"));
        QCOMPARE(zbir("FPorez"), QStringLiteral("0.21"));
        QCOMPARE(zbir("FSvega"), QStringLiteral("2.71"));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
        auto ima = [&tekst](const char* iznos) {
            const QString t = QString::fromLatin1(iznos);
            return tekst.contains(t) || tekst.contains(QString(t).replace(u'.', u','));
        };
        QVERIFY2(ima("2.71"), qPrintable(tekst));
        QVERIFY2(ima("0.21"), qPrintable(tekst));
        QVERIFY2(ima("0.16"), qPrintable(tekst));  // the 7 % row of the recapitulation
    }

    // On paper: the heading (the head's own title, else the type's name),
    // the number, the buyer with the PIB the print view carries, the lines,
    // the VAT and the total.
    void paperCarriesHeadingBuyerAndTotals_data()
    {
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("zaglavlje");
        QTest::newRow("no title of its own") << QString() << QStringLiteral("Vrsta 225 br.");
        QTest::newRow("blank title") << QStringLiteral("  ") << QStringLiteral("Vrsta 225 br.");
        QTest::newRow("its own title") << QStringLiteral("Avansni račun") << QStringLiteral("Avansni račun br.");
    }
    void paperCarriesHeadingBuyerAndTotals()
    {
        QFETCH(QString, naslov);
        QFETCH(QString, zaglavlje);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QVERIFY(pripremi());
        using R = test::FakturaFixture::Red;
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) "
                                          "VALUES ('000002', 'Kupac d.o.o.', 'Budva', '02765432')")}));
        QVERIFY(f->glava(1, QStringLiteral("F000001")));
        QVERIFY(f->redovi(1, {R{2, QStringLiteral("10.00"), 0, 21}, R{1, QStringLiteral("5.00"), 0, 21, 1, 0, 8}}));
        if (!naslov.isNull())
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Naslov = ? WHERE Broj = 1"), {naslov}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        QVERIFY2(test::imaRed(tekst, zaglavlje, QStringLiteral("F000001")), qPrintable(tekst));
        QVERIFY2(!tekst.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*br\\."))), qPrintable(tekst));
        QVERIFY2(tekst.contains(QStringLiteral("Kupac d.o.o., Budva")), qPrintable(tekst));
        QVERIFY2(tekst.contains(QStringLiteral("PIB: 02765432")), qPrintable(tekst));
        // 2 x 10.00 + 5.00 at 21 %: 25.00, VAT 5.25, total 30.25.
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 7"), QStringLiteral("20,00")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 8"), QStringLiteral("5,00")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("PDV:"), QStringLiteral("5,25")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Svega"), QStringLiteral("30,25")), qPrintable(tekst));
    }

    // Each printed line can be followed to its VAT: the amount before the
    // discount, the line's discount and the VAT on what is left (10.50 less
    // 10 % is 9.45, at 21 % 1.98), in the invoice layouts, the delivery
    // note and the service invoice; the footer's totals are the lines'.
    // Without the client's stock option no line carries the stock mark.
    void linesCarryTheirDiscount_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("ime");
        QTest::newRow("invoice") << "Racun" << 225 << "Faktura" << "Faktura";
        QTest::newRow("invoice VRK") << "Racun" << 225 << "Faktura VRK" << "Faktura VRK";
        QTest::newRow("delivery note") << "Racun" << 222 << "Faktura" << "OtpremnicaVP";
        QTest::newRow("service invoice") << "RacunU" << 229 << "Faktura Usl" << "Faktura Usl";
    }
    void linesCarryTheirDiscount()
    {
        QFETCH(QString, tabela);
        QFETCH(int, promena);
        QFETCH(QString, report);
        QFETCH(QString, ime);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QVERIFY(pripremi(tabela));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), report);
        using R = test::FakturaFixture::Red;
        QVERIFY(f->glava(1, QStringLiteral("F-1"), promena));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("10.50"), 10, 21}, R{2, QStringLiteral("4.00"), 0, 21, 1, 0, 8}}));
        // A service line carries its price with VAT, from which its VAT is taken.
        if (promena == 229)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU SET CenaSaPdv = Cena * 1.21")}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"),
                              QStringLiteral("Faktura"));
        QVERIFY(prozor() && prozor()->vsr());
        QCOMPARE(izvestaj(), ime);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        // The discounted line: its amount, its discount and its VAT on one row.
        bool nadjen = false;
        for (QStringView r : QStringView(tekst).split(u'\n'))
            if (r.contains(u"Artikal 7"))
                nadjen = r.contains(u"10,50") && r.contains(u"1,05") && r.contains(u"1,98");
        QVERIFY2(nadjen, qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 8"), QStringLiteral("8,00")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 8"), QStringLiteral("1,68")), qPrintable(tekst));
        // 18.50 less 1.05, VAT 1.98 + 1.68: 21.11.
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Ukupno"), QStringLiteral("18,50")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Popust"), QStringLiteral("1,05")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Svega"), QStringLiteral("21,11")), qPrintable(tekst));
        QVERIFY2(!tekst.contains(u'*'), qPrintable(tekst));
    }

    // A service line prints the text it was written with: a line typed with
    // no article ("Prevoz robe"), a line whose article's name the user
    // changed ("Montaža po dogovoru") and a line without any text of its own
    // (its article's name), in the shared layout and the service layout.
    void serviceLinesPrintTheirText_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("shared layout") << "Faktura";
        QTest::newRow("service layout") << "Faktura Usl";
    }
    void serviceLinesPrintTheirText()
    {
        QFETCH(QString, report);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QVERIFY(pripremi(QStringLiteral("RacunU")));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), report);
        using R = test::FakturaFixture::Red;
        QVERIFY(f->glava(1, QStringLiteral("FU-1"), 229));
        QVERIFY(f->redovi(1, {R{2, QStringLiteral("12.50"), 0, 21, 1, 0, 0}, R{1, QStringLiteral("7.00"), 0, 21},
                              R{1, QStringLiteral("3.00"), 0, 21, 1, 0, 8}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU SET CenaSaPdv = Cena * 1.21"),
                           QStringLiteral("UPDATE RacunU SET Opis = 'Prevoz robe' WHERE RedBroj = 1"),
                           QStringLiteral("UPDATE RacunU SET Opis = 'Montaža po dogovoru' WHERE RedBroj = 2")}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"),
                              QStringLiteral("Faktura"));
        QVERIFY(prozor() && prozor()->vsr());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Prevoz robe"), QStringLiteral("25,00")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Montaža po dogovoru"), QStringLiteral("7,00")), qPrintable(tekst));
        QVERIFY2(!tekst.contains(QStringLiteral("Artikal 7")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 8"), QStringLiteral("3,00")), qPrintable(tekst));
    }

    // A service invoice priced with VAT prints the rates' VAT taken out of
    // their gross: 1.00 + 1.00 at 21 % and 10.70 at 7 % hold 0.35 + 0.70,
    // where the lines give 0.17 + 0.17 + 0.70.
    void serviceFooterTotalsAreTheDocumentRule()
    {
        QVERIFY(pripremi(QStringLiteral("RacunU")));
        using R = test::FakturaFixture::Red;
        QVERIFY(f->glava(1, QStringLiteral("U-1"), 229));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("0.8264"), 0, 21}, R{1, QStringLiteral("0.8264"), 0, 21},
                              R{1, QStringLiteral("10.00"), 0, 7}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU SET CenaSaPdv = 1 WHERE RedBroj < 3"),
                           QStringLiteral("UPDATE RacunU SET CenaSaPdv = 10.7 WHERE RedBroj = 3")}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        const auto zbir = [this](const char* ime) { return zbirPolja(ime); };
        QCOMPARE(zbir("FUkupno"), QStringLiteral("11.65"));
        QCOMPARE(zbir("FRabat"), QStringLiteral("0.00"));
        QCOMPARE(zbir("FPorez"), QStringLiteral("1.05"));
        QCOMPARE(zbir("FSvega"), QStringLiteral("12.70"));
    }

    // The credit note from the invoice's menu prints with no error box, its
    // VAT recapitulation included: 2 x 10.00 at 21 %, 4.20 VAT, 24.20; a
    // fiscalised book's recapitulation reads its own view, which a book that
    // has not printed an invoice yet does not hold.
    void creditNotePrintsWithoutAnError_data()
    {
        QTest::addColumn<bool>("fiskalizacija");
        QTest::newRow("plain") << false;
        QTest::newRow("fiscalised") << true;
    }
    void creditNotePrintsWithoutAnError()
    {
        QFETCH(bool, fiskalizacija);
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        // The print views as the invoice's own print leaves them.
        QVERIFY(db::napraviPogledeRacuna(f->con()));
        // A goods book that never printed a service invoice has no service views.
        (void)f->con().execute(QStringLiteral("DROP VIEW IF EXISTS RacuniSviUsluge2"));
        (void)f->con().execute(QStringLiteral("DROP VIEW IF EXISTS RacuniRekPDV21"));
        f->con().clearErrors();
        QVERIFY(f->otvori(1));
        f->messages.clear();
        f->rs0->requery();
        f->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        f->ucitajStavke();
        f->faktura->Ini(&f->forma, &f->con(), f->rs0.get(), f->rs1.get(), f->m_tabela);
        f->faktura->setRacunBr(1);
        f->faktura->setFiskalizacija(fiskalizacija);
        f->faktura->KnjiznoOdobrenje();
        QVERIFY2(f->messages.texts().filter(QStringLiteral("greška")).isEmpty(),
                 qPrintable(f->messages.texts().join(u'|')));
        QVERIFY2(prozor() && prozor()->vsr(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(izvestaj(), QStringLiteral("KnjiznoOdobrenje"));
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("k.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        QVERIFY2(tekst.contains(QStringLiteral("Knjižno odobrenje")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Svega"), QStringLiteral("24,20")), qPrintable(tekst));
        // The recapitulation: the base and the VAT of the rate.
        QVERIFY2(test::imaRed(tekst, QStringLiteral("20,00"), QStringLiteral("4,20")), qPrintable(tekst));
    }

    // A service line of 1.5 x 19.99 with VAT at 21 % less 1.5 % prints the
    // share of the totals it carries (29.53 less 5.13 VAT plus its 0.37
    // discount: 24.77), not 1.5 x its price without VAT (24.78), so that the
    // printed lines add up to "Ukupno" and to the ledger's revenue to the
    // cent, in each layout a firm may pick.
    void serviceLineAmountFoots_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("shared layout") << "Faktura";
        QTest::newRow("shared VRK layout") << "Faktura VRK";
        QTest::newRow("service layout") << "Faktura Usl";
        QTest::newRow("service export layout") << "Faktura Usl Izvoz";
    }
    void serviceLineAmountFoots()
    {
        QFETCH(QString, report);
        QVERIFY(pripremi(QStringLiteral("RacunU")));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), report);
        using R = test::FakturaFixture::Red;
        QVERIFY(f->glava(1, QStringLiteral("FU-1"), 229));
        // 19.99 with VAT: 16.5207 without.
        QVERIFY(f->redovi(1, {R{1.5, QStringLiteral("16.5207"), 1.5, 21}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU SET CenaSaPdv = 19.99")}));
        QVERIFY(f->otvori(1));
        stampaj(1);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"),
                              QStringLiteral("Faktura"));
        QVERIFY(prozor() && prozor()->vsr());
        // The line's share as the view gives it, and the footer's "Ukupno".
        ado::Recordset v;
        QVERIFY(v.open(QStringLiteral("SELECT IznosSaPDV - IznosPoreza + RabatIz FROM RacuniSviUsluge2 WHERE Broj = 1"),
                       f->con(), ado::CursorType::Static, ado::LockType::ReadOnly));
        QVERIFY(!v.eof());
        const QString udeo = Money::fromDouble(v.value(0).toDouble()).toString(2);
        QCOMPARE(udeo, QStringLiteral("24.77"));
        QCOMPARE(zbirPolja("FUkupno"), udeo);
        reports::ReportField* red = prozor()->vsr()->field(QStringLiteral("Iznos"));
        QVERIFY(red);
        QVERIFY(red->isCalculated());
        QCOMPARE(Money::fromDouble(red->value().toVariant().toDouble()).toString(2), udeo);
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("u.pdf"));
        QString greska;
        QVERIFY2(reports::writePdf(*prozor()->document(), pdf, &greska), qPrintable(greska));
        const QString tekst = test::tekstPdf(pdf);
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Artikal 7"), QStringLiteral("24,77")), qPrintable(tekst));
        QVERIFY2(!tekst.contains(QStringLiteral("24,78")), qPrintable(tekst));
        QVERIFY2(test::imaRed(tekst, QStringLiteral("Ukupno"), QStringLiteral("24,77")), qPrintable(tekst));
    }

    // Packaging shown or hidden by the document's lines; a layout without the
    // packaging field ends the adjustments before the VAT source.
    void eventsPackagingAndRecap()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(f->otvori(1));
        app::prekidaci().Ambalaza = true;
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        reports::Report* r = prozor()->vsr();
        QCOMPARE(r->field(QStringLiteral("SubreportAmbal"))->visible, false);

        // 2021, fiscalised: the fiscal recap view.
        app::appState().Godina = QStringLiteral("2021");
        f->faktura->setFiskalizacija(true);
        f->faktura->vsrPocetak();
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(),
                 QStringLiteral("Select * From RacuniRekPDV21 Where  Broj = 1"));
        f->faktura->setRacunUsluge(true);
        f->faktura->vsrPocetak();
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(),
                 QStringLiteral("SELECT * From PorezRacuniUslPDV21 as Racun Where  Broj = 1"));
        app::appState().Godina = QStringLiteral("2020");
        f->faktura->vsrPocetak();
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(),
                 QStringLiteral("SELECT * From PorezRacuniUslPDV2 as Racun Where  Broj = 1"));
        app::appState().Godina = QStringLiteral("2012");
        f->faktura->vsrPocetak();
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(),
                 QStringLiteral("SELECT * From PorezRacuniUslPDV as Racun Where  Broj = 1"));
        f->faktura->setRacunUsluge(false);

        // Without the packaging field nothing further is set.
        r->field(QStringLiteral("Subreport"))->subreport()->setRecordSource(QStringLiteral("X"));
        r->field(QStringLiteral("SubreportAmbal"))->setText(QStringLiteral("x"));
        reports::Report bez(QStringLiteral("bez"));
        f->faktura->setVsr(&bez);
        f->faktura->vsrPocetak();
        f->faktura->setVsr(r);
        QCOMPARE(r->field(QStringLiteral("Subreport"))->subreport()->recordSource(), QStringLiteral("X"));
    }

    // An invoice with two packaging lines, a crate and the bottles it
    // carries: the packaging block grows downwards in every invoice layout
    // that carries it, clear of the amount in words above it and of the
    // note below; first as "Štampa" prints it, then each layout.
    void packagingBlockClearOfTheAmountInWords()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (5, 'Gajba pivo', 0, 0)"),
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (6, 'Flasa pivo 0.5', 12, 5)"),
            QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Promena, Broj1) VALUES (1, 'F-1', 225, 1)"),
            QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Izlaz, Ulaz) VALUES (1, 5, 2, 2)"),
            QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Izlaz, Ulaz) VALUES (1, 6, 24, 18)"),
        }));
        const QStringList blok = {QStringLiteral("Povratna ambalaža"), QStringLiteral("Isporučeno"),
                                  QStringLiteral("Vraćeno"), QStringLiteral("Gajba pivo"),
                                  QStringLiteral("Flasa pivo 0.5"), QStringLiteral("24"), QStringLiteral("18")};
        auto proveri = [&blok](const reports::Document& d, const QString& slovima, const QString& ime) {
            QStringList nasi = blok;
            nasi << QStringLiteral("Slovima:") << slovima << QStringLiteral("Napomena dna");
            for (const QString& t : blok)
                QVERIFY2(!test::mestoTeksta(d, t).isEmpty(), qPrintable(ime + u' ' + t));
            const QStringList preko =
                test::preklapanjaTeksta(d, [&nasi](const reports::PageItem& i) { return nasi.contains(i.text); });
            QVERIFY2(preko.isEmpty(), qPrintable(ime + u' ' + preko.join(u'|')));
            // The block under the words, every line of it.
            const QRectF reci = test::mestoTeksta(d, slovima);
            QVERIFY2(!reci.isEmpty(), qPrintable(ime));
            for (const QString& t : blok)
                QVERIFY2(test::mestoTeksta(d, t).top() >= reci.bottom(), qPrintable(ime + u' ' + t));
        };

        QVERIFY(f->otvori(1));
        app::prekidaci().Ambalaza = true;
        // The print opens the packaging dialog first (a stand-in here),
        // which answers that the document has packaging lines.
        app::registrujFormu(QStringLiteral("frmAmbal0"), [](const QVariantList&, bool) {
            auto* d = new QObject;
            d->setProperty("bImaStavki", true);
            d->deleteLater();
            app::Ishod i;
            i.forma = d;
            return i;
        });
        stampaj(1);
        app::odjaviFormu(QStringLiteral("frmAmbal0"));
        QVERIFY(f->faktura->mImaAmbalazu());
        QVERIFY(prozor() && prozor()->vsr() && prozor()->document());
        reports::Report* r = prozor()->vsr();
        QVERIFY(r->field(QStringLiteral("SubreportAmbal"))->visible);
        const QString slovima = r->field(QStringLiteral("Slovima"))->text();
        QVERIFY2(!slovima.isEmpty(), "amount in words");
        proveri(*prozor()->document(), slovima, r->name());

        QVERIFY(db::napraviPogledeRacuna(f->con()));
        const QString fajl = reports::nadjiDefiniciju(reports::putanjaDefinicije(QStringLiteral("Fakture.xml")));
        QFile x(fajl);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(x.readAll());
        QStringList imena;
        QRegularExpression re(QStringLiteral("<report name=\"([^\"]+)\"(.*?)</report>"),
                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = re.globalMatch(tekst); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2).contains(QStringLiteral("name=\"SubreportAmbal\"")))
                imena << m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        }
        QVERIFY2(imena.size() >= 20, qPrintable(imena.join(u'|')));
        ado::Recordset podaci;
        QVERIFY(podaci.open(QStringLiteral("SELECT * FROM RacuniSviVP ORDER BY Broj, RedBroj"), f->con(),
                            ado::CursorType::Static, ado::LockType::ReadOnly));
        for (const QString& ime : imena) {
            reports::ReportError e;
            std::unique_ptr<reports::Report> izv = reports::DefinitionLoader::load(fajl, ime, &e);
            QVERIFY2(izv, qPrintable(ime + u' ' + e.text()));
            izv->setConnection(&f->con());
            izv->setRecordset(&podaci);
            izv->field(QStringLiteral("Slovima"))->setText(QStringLiteral("devetnaest i 53/100"));
            izv->field(QStringLiteral("TekstDnofix"))->setText(QStringLiteral("Napomena dna"));
            reports::Document d;
            QVERIFY2(izv->render(d) == reports::RenderStatus::Done, qPrintable(ime + u' ' + izv->lastError().text()));
            proveri(d, QStringLiteral("devetnaest i 53/100"), ime);
        }
    }

    // The stock marker: a line that takes the whole stock is marked, one that
    // leaves some is not, a line without a stock row is left as it was.
    void eventsStockMarker()
    {
        QVERIFY(pripremi());
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->redovi(1, {{10, QStringLiteral("1.00")}, {10, QStringLiteral("1.00")}, {10, QStringLiteral("1.00")}}));
        QVERIFY(f->otvori(1));
        app::opcije().OpcijaOmra = true;
        stampaj(1);
        QVERIFY(prozor() && prozor()->vsr());
        reports::Report* r = prozor()->vsr();
        auto z = std::make_unique<ado::Recordset>();
        QVERIFY(z->open(QStringLiteral("SELECT 1 AS Broj, 1 AS RedBroj, 10.0 AS Kolicina, 10.0 AS Zalihe "
                                       "UNION ALL SELECT 1, 2, 10.0, 12.0"),
                        f->con(), ado::CursorType::Static, ado::LockType::ReadOnly));
        f->faktura->setRsZalihe(std::move(z));
        QStringList vidljivost;
        reports::ReportField* m = r->field(QStringLiteral("lblMarkerZal"));
        m->visible = true;
        connect(r, &reports::Report::sectionPrint, this, [&](int s) {
            if (s == 0)
                vidljivost << (m->visible ? QStringLiteral("da") : QStringLiteral("ne"));
        });
        reports::Document d;
        QCOMPARE(r->render(d), reports::RenderStatus::Done);
        QCOMPARE(vidljivost, (QStringList{"da", "ne", "ne"}));
    }

    // Every report name of the invoice definitions renders to PDF.
    void everyLayoutRenders()
    {
        QVERIFY(pripremi());
        QVERIFY(fakture(1));
        QVERIFY(db::napraviPogledeRacuna(f->con()));
        const QString fajl = reports::nadjiDefiniciju(reports::putanjaDefinicije(QStringLiteral("Fakture.xml")));
        QVERIFY(!fajl.isEmpty());
        QFile x(fajl);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(x.readAll());
        QRegularExpression re(QStringLiteral("<report name=\"([^\"]+)\""));
        QStringList imena;
        for (auto it = re.globalMatch(tekst); it.hasNext();)
            imena << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        for (const char* n : {"Faktura", "Faktura VRK", "Faktura Usl", "Faktura_Inv", "Faktura Izvoz", "OtpremnicaVP",
                              "OtpremnicaVPamb", "OtpremnicaVPPek", "OtpremnicaVPDe", "Otpremnica za Diskont",
                              "Otpremnica za DiskontAmb", "Faktura 1 OmraPromo", "Faktura 1 OmraOtp",
                              "OtpremnicaVP KalkulacijaMP", "PotvrdaSvezeMeso", "PotvrdaMesoDDR", "KnjiznoOdobrenje",
                              "ZapisRobeHasap"})
            QVERIFY2(imena.contains(QString::fromUtf8(n)), n);
        ado::Recordset podaci;
        QVERIFY(podaci.open(QStringLiteral("SELECT * FROM RacuniSviVP ORDER BY Broj, RedBroj"), f->con(),
                            ado::CursorType::Static, ado::LockType::ReadOnly));
        QTemporaryDir dir;
        // The two sub-reports print inside the invoice layouts, with their data.
        imena.removeAll(QStringLiteral("RekapitulacijaPDV"));
        imena.removeAll(QStringLiteral("AmbalazaFakture"));
        // The till's prints read their own view; the till's tests render them.
        for (const char* n : {"Faktura MP", "Faktura MPPumpa", "Paragon2"})
            QVERIFY(imena.removeAll(QString::fromUtf8(n)) == 1);
        // The packaging document reads its own rows; the packaging tests render it.
        QVERIFY(imena.removeAll(QStringLiteral("AmbalazaD")) == 1);
        // The order prints read the orders; the order forms' tests render them.
        for (const char* n : {"PorudzbaKupca", "Faktura 1 Pluva", "Faktura 1 Omra", "Narudzba"})
            QVERIFY(imena.removeAll(QString::fromUtf8(n)) == 1);
        for (const QString& ime : imena) {
            reports::ReportError e;
            std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(fajl, ime, &e);
            QVERIFY2(r, qPrintable(ime + u' ' + e.text()));
            r->setConnection(&f->con());
            r->setRecordset(&podaci);
            reports::Document d;
            QVERIFY2(r->render(d) == reports::RenderStatus::Done, qPrintable(ime + u' ' + r->lastError().text()));
            QString greska;
            QVERIFY2(reports::writePdf(d, dir.filePath(QStringLiteral("r.pdf")), &greska), qPrintable(ime));
        }
    }
};

VRK_TEST_MAIN(TstStampaFakture)
#include "tst_stampafakture.moc"
