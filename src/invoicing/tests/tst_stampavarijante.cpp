// The print variants on both databases, the pre-print dialog answered by a
// stand-in under its name: delivery notes split by article code, the
// reference line, the retail costing's view that must exist, a selection
// without the dialog, the meat certificate's settings and view, the credit
// note and the HACCP record's date filter.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/IniVrednost.h"
#include "db/PoglediRacuna.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

struct Dijalog
{
    bool ok = true, kopija = false;
    QString naslov;  // empty: the proposed title
    bool prikazan = false;
    QVariantList argumenti;
};
// Global because the registered callback captures nothing; init() replaces it before each test, so
// answers and recorded arguments don't carry over.
Dijalog g_dijalog;

void registrujDijalog()
{
    // Answers are read when the dialog is opened, not when it is registered, so a test may change
    // g_dijalog between two prints.
    app::registrujFormu(QStringLiteral("frmFakturaDet"), [](const QVariantList& a, bool) {
        g_dijalog.prikazan = true;
        g_dijalog.argumenti = a;
        auto* f = new QObject;
        // The answers travel as dynamic properties on a plain QObject, so the property names are
        // the whole contract with the printing code; a misspelt one would compile and simply go
        // unset.
        f->setProperty("OK", g_dijalog.ok);
        f->setProperty("bKopija", g_dijalog.kopija);
        // Argument 2 is the proposed title. With fewer arguments value(2) gives an invalid
        // QVariant and so an empty title, not an out-of-range access.
        f->setProperty("Naslov", g_dijalog.naslov.isEmpty() ? a.value(2).toString() : g_dijalog.naslov);
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

// Finds the report windows by type among the application's top-level widgets. Qt promises no order
// for that list, so a test with more than one window must sort them itself.
QList<reports::frmIzvestaji*> prozori()
{
    QList<reports::frmIzvestaji*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<reports::frmIzvestaji*>(w))
            l << p;
    return l;
}

// A column of every row the window's report reads.
QStringList kolona(reports::frmIzvestaji* w, const char* ime)
{
    QStringList out;
    // A missing window, report or recordset ends as an empty list, so the caller's comparison
    // fails instead of the test crashing.
    ado::Recordset* rs = w && w->vsr() ? w->vsr()->recordset() : nullptr;
    if (!rs)
        return out;
    // Rewinds first because the report may have left the recordset on another row; afterwards it
    // stands at the end.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant v = rs->value(QString::fromLatin1(ime));
        // Null is spelled out so that a line without an article can be told from one with an empty
        // code.
        out << (v.isNull() ? QStringLiteral("null") : v.toString());
    }
    return out;
}

} // namespace

// Every test follows the same order: pripremi() builds the database, otpremnice() fills it,
// otvori() opens the list, na() picks the note, and then a print method of f->faktura runs. What
// came out is read from the open windows and from g_dijalog.
class TstStampaVarijante : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Builds a fresh fixture for the current dialect. On failure f is empty again, so a test must
    // stop when this returns false.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            return false;
        }
        // The id and the article code fall apart on purpose: id 300 is itself below 200000, but
        // its code '300001' is above. Only a split by Artikal, not by Sifra, parts the two
        // articles.
        return f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                         "FakCena) VALUES (150, '000150', 'Sitno', 0, 'P1', 0, 0, 0)"),
                          QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                         "FakCena) VALUES (300, '300001', 'Krupno', 0, 'P1', 0, 0, 0)")})
               && db::napraviPogledeRacuna(f->con());
    }
    // Notes 1..n, each with lines of the article ids given.
    bool otpremnice(int n, const QList<int>& sifre, int promena = 222)
    {
        for (int b = 1; b <= n; ++b) {
            QList<test::FakturaFixture::Red> r;
            for (int s : sifre) {
                test::FakturaFixture::Red red{1, QStringLiteral("10.00")};
                red.sifra = s;
                r << red;
            }
            // Note b gets the number "O-b", which the tests later look for in the printed text.
            // The first failed insert ends the loop and leaves the earlier notes in place.
            if (!f->glava(b, QStringLiteral("O-%1").arg(b), promena) || !f->redovi(b, r))
                return false;
        }
        return true;
    }
    // Sets both the list's current row and the invoice's own number, so the two agree before a
    // print. The requery comes first so that find() searches the rows as they are now.
    void na(qint32 broj)
    {
        f->rs0->requery();
        f->rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        f->faktura->setRacunBr(broj);
    }
    static void zatvoriProzore()
    {
        // prozori() returns its own list, so deleting while looping is fine. A direct delete makes
        // the windows disappear at once, where deleteLater() would leave them to be counted by the
        // next prozori().
        for (auto* w : prozori())
            delete w;
    }
    void ini(const char* kljuc, const QString& v)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QString::fromLatin1(kljuc), v);
    }
    QString ini(const char* kljuc)
    {
        return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QString::fromLatin1(kljuc));
    }

private slots:
    // Global rows: each test function runs once for every dialect row, which the code reads with
    // QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        g_dijalog = Dijalog{};
        registrujDijalog();
        // The flag belongs to the application, not to the fixture, so it is reset both before and
        // after each test.
        app::SerijskaObrada() = false;
    }
    void cleanup()
    {
        // The windows go first, while the fixture whose data they show still exists.
        zatvoriProzore();
        f.reset();
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        app::SerijskaObrada() = false;
    }

    // Codes on both sides of 200000 give two printouts, a line without an
    // article goes with the lower codes; one kind gives one printout.
    void deliveryNoteSplit()
    {
        QVERIFY(pripremi());
        QVERIFY(otpremnice(2, {300, 150, 999}));
        // Note 2 keeps only article 150, the case with a single kind of code; note 1 keeps all
        // three lines.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Racun WHERE Broj = 2 AND Sifra <> 150")));
        QVERIFY(f->otvori(1));
        na(1);
        g_dijalog.kopija = true;
        f->faktura->StampaOtprOmra();
        QVERIFY(g_dijalog.prikazan);
        QCOMPARE(g_dijalog.argumenti.value(2).toString(), QStringLiteral("Otpremnica br."));
        QCOMPARE(g_dijalog.argumenti.value(5).toBool(), false);  // no posting offered
        QVERIFY(!app::SerijskaObrada());
        auto l = prozori();
        QCOMPARE(l.size(), 2);
        // The windows come in no fixed order, so the one with the high code is moved to second
        // place before comparing.
        if (kolona(l[0], "Artikal").contains(QStringLiteral("300001")))
            std::swap(l[0], l[1]);
        // Article 999 is not among those inserted, so its code reads as null and it joins 000150
        // in the lower printout.
        QCOMPARE(kolona(l[0], "Artikal"), (QStringList{"000150", "null"}));
        QCOMPARE(kolona(l[1], "Artikal"), (QStringList{"300001"}));
        for (auto* w : l) {
            QCOMPARE(w->imeIzvestaja(), QStringLiteral("Faktura 1 OmraOtp"));
            QCOMPARE(w->NaslovDokumenta, QStringLiteral("Otpremnica br."));
            QVERIFY(!w->bSubreport);
            QVERIFY(w->document()->pageCount() >= 1);
        }
        QCOMPARE(f->faktura->report(), QStringLiteral("Faktura 1 OmraOtp"));
        // Printing two parts must leave the list standing on the note it started from.
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), 1);

        // Without this the first two windows would be counted with the next printout.
        zatvoriProzore();
        na(2);
        f->faktura->StampaOtprOmra();
        QCOMPARE(prozori().size(), 1);
        QCOMPARE(kolona(prozori().value(0), "Artikal"), (QStringList{"000150"}));

        // A closed dialog prints nothing.
        zatvoriProzore();
        g_dijalog.ok = false;
        f->faktura->StampaOtprOmra();
        QVERIFY(prozori().isEmpty());
    }

    // The reference line names the delivery note before the proforma.
    void referenceLine_data()
    {
        QTest::addColumn<QString>("otpremnica");
        QTest::addColumn<QString>("profaktura");
        QTest::addColumn<QString>("pocetak");
        QTest::newRow("proforma") << "" << "P-12" << "po profakturi br. P-12 od ";
        QTest::newRow("both") << "O-7" << "P-12" << "po otpremnici br. O-7 od ";
        // Both dates are filled in this row too, so it shows that a date without a number yields
        // no reference line.
        QTest::newRow("none") << "" << "" << "";
    }
    void referenceLine()
    {
        QFETCH(QString, otpremnica);
        QFETCH(QString, profaktura);
        QFETCH(QString, pocetak);
        QVERIFY(pripremi());
        QVERIFY(otpremnice(1, {150}));
        // Empty strings from the table are stored as null. The two dates differ by a day so that a
        // date taken from the wrong document shows up.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Otpremnica = ?, Profaktura = ?, DatumOtpremnice = ?, "
                                                "DatumProfakture = ?"),
                                 {otpremnica.isEmpty() ? QVariant() : QVariant(otpremnica),
                                  profaktura.isEmpty() ? QVariant() : QVariant(profaktura), QDate(2024, 3, 1),
                                  QDate(2024, 3, 2)}));
        QVERIFY(f->otvori(1));
        na(1);
        f->faktura->StampaOtprOmra();
        QCOMPARE(prozori().size(), 1);
        const QString u = prozori()[0]->UslovDokumenta;
        if (pocetak.isEmpty()) {
            QCOMPARE(u, QString());
        } else {
            const QDate d = pocetak.contains(QStringLiteral("otpremnici")) ? QDate(2024, 3, 1) : QDate(2024, 3, 2);
            // Formatted with the default locale, so the expected text follows the machine's date
            // format. For the "both" row it is "po otpremnici br. O-7 od " and 1 March 2024.
            QCOMPARE(u, pocetak + QLocale().toString(d, QLocale::ShortFormat));
        }
    }

    // The costing reads a view the program never makes: missing, the
    // database's error is reported and nothing printed.
    void retailCostingView()
    {
        QVERIFY(pripremi());
        QVERIFY(otpremnice(1, {150, 300}));
        QVERIFY(f->otvori(1));
        na(1);
        f->faktura->StampaOtprKalkMPOmra();
        // The title is recorded although nothing gets printed: the dialog opens before the missing
        // view causes the error.
        QCOMPARE(g_dijalog.argumenti.value(2).toString(), QStringLiteral("Kalkulacija Cijena na malo po Otpremnici br."));
        QVERIFY(prozori().isEmpty());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().last().contains(QStringLiteral("Faktura.Stampa")));

        QVERIFY(f->con().execute(QStringLiteral("CREATE VIEW RacuniSviVPzaMP AS SELECT * FROM RacuniSviVP")));
        f->faktura->StampaOtprKalkMPOmra();
        QCOMPARE(prozori().size(), 1);
        QCOMPARE(prozori()[0]->imeIzvestaja(), QStringLiteral("OtpremnicaVP KalkulacijaMP"));
        QCOMPARE(kolona(prozori()[0], "Artikal").size(), 2);
        // Still one, the report from the first attempt; the second print added none.
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    // A selection prints without the dialog, one printout of every line in
    // document order, the credit note with its sub-report.
    void creditNoteOfASelection()
    {
        QVERIFY(pripremi());
        QVERIFY(otpremnice(3, {150, 300}, 225));
        QVERIFY(f->otvori(1));
        na(1);
        // Marked in reverse and without note 2: the condition keeps the order of marking, "(3,1)",
        // while the printed rows must come out as 1, 1, 3, 3.
        f->forma.oznaceni = {3, 1};
        f->faktura->KnjiznoOdobrenje();
        QVERIFY(!g_dijalog.prikazan);
        // init() set the flag to false, so it was the print of a selection that turned it on.
        QVERIFY(app::SerijskaObrada());
        QCOMPARE(f->faktura->UslovBroj(), QStringLiteral(" Broj In (3,1)"));
        QCOMPARE(prozori().size(), 1);
        reports::frmIzvestaji* w = prozori()[0];
        QCOMPARE(w->imeIzvestaja(), QStringLiteral("KnjiznoOdobrenje"));
        QVERIFY(w->bSubreport);
        QCOMPARE(w->NaslovDokumenta, QString());
        QCOMPARE(kolona(w, "Broj"), (QStringList{"1", "1", "3", "3"}));
        QCOMPARE(kolona(w, "RedBroj"), (QStringList{"1", "2", "1", "2"}));
        QTemporaryDir dir;
        QString greska;
        // Writing the PDF runs the finished document through a writer as well; on failure greska
        // becomes the test's message.
        QVERIFY2(reports::writePdf(*w->document(), dir.filePath(QStringLiteral("k.pdf")), &greska), qPrintable(greska));
    }

    // The certificate's report and title from the settings, written back
    // when missing; its own line view where the database has one.
    void meatCertificate_data()
    {
        QTest::addColumn<QString>("ddr");
        QTest::addColumn<QString>("potvrda");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("ddrPosle");
        QTest::addColumn<bool>("prijemna");
        QTest::newRow("both missing") << "" << "" << "PotvrdaSvezeMeso" << "0" << false;
        QTest::newRow("ddr") << "1" << "" << "PotvrdaMesoDDR" << "1" << true;
        // A report name already in the settings wins over the one Ddr would choose, while the
        // title still follows Ddr.
        QTest::newRow("ddr, own report") << "True" << "PotvrdaSvezeMeso" << "PotvrdaSvezeMeso" << "True" << true;
        // "da" counts as false, but the stored text is left alone; only a missing value is
        // replaced by "0".
        QTest::newRow("not a truth value") << "da" << "" << "PotvrdaSvezeMeso" << "da" << false;
    }
    void meatCertificate()
    {
        QFETCH(QString, ddr);
        QFETCH(QString, potvrda);
        QFETCH(QString, report);
        QFETCH(QString, ddrPosle);
        QFETCH(bool, prijemna);
        QVERIFY(pripremi());
        QVERIFY(otpremnice(1, {150, 300}, 225));
        ini("Ddr", ddr);
        ini("PotvrdaMeso", potvrda);
        QVERIFY(f->otvori(1));
        na(1);
        f->faktura->StampaPotvrdeMeso();
        // Read after the print, since it is the print that writes the defaults back.
        QCOMPARE(ini("Ddr"), ddrPosle);
        QCOMPARE(ini("PotvrdaMeso"), report);
        QCOMPARE(g_dijalog.argumenti.value(2).toString(),
                 prijemna ? QStringLiteral("Potvrda o ispravnosti proizvoda od mesa - prijemna lista")
                          : QStringLiteral("Potvrda o ispravnosti mesnih proizvoda"));
        QCOMPARE(prozori().size(), 1);
        QCOMPARE(prozori()[0]->imeIzvestaja(), report);
        QCOMPARE(kolona(prozori()[0], "RedBroj").size(), 2);

        // The database's own certificate view is read when it has one.
        zatvoriProzore();
        QVERIFY(f->con().execute(
            QStringLiteral("CREATE VIEW RacuniSviVpPotvrda AS SELECT * FROM RacuniSviVP WHERE RedBroj = 1")));
        f->faktura->StampaPotvrdeMeso();
        QCOMPARE(prozori().size(), 1);
        QCOMPARE(kolona(prozori()[0], "RedBroj"), QStringList{"1"});
        ini("Ddr", QString());
        ini("PotvrdaMeso", QString());
    }

    // The goods record of one date: the filter on the date, one copy, no
    // title, nothing of the list or the engine touched.
    void goodsRecord()
    {
        QVERIFY(pripremi());
        QVERIFY(otpremnice(2, {150}, 225));
        // Only note 2 moves to the date asked for; note 1 keeps the fixture's date and must not
        // appear.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Datum = ? WHERE Broj = 2"), {QDate(2024, 3, 5)}));
        QVERIFY(f->otvori(1));
        na(1);
        // Marks the note of the other date and raises the serial flag, so the checks below show
        // that the selection is ignored and the flag left as it was.
        f->forma.oznaceni = {1};
        app::SerijskaObrada() = true;
        // The report window asks for the output: the screen.
        QTimer::singleShot(0, this, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* b = m->findChild<QPushButton*>(QStringLiteral("cmdStampa_1")))
                    b->click();
        });
        f->faktura->StampaZapisHasap(QDate(2024, 3, 5));
        QVERIFY(!g_dijalog.prikazan);
        QVERIFY(app::SerijskaObrada());
        // The invoice object gets no report of its own; the filter is checked on the window's
        // report instead.
        QVERIFY(!f->faktura->vsr());
        QCOMPARE(prozori().size(), 1);
        reports::frmIzvestaji* w = prozori()[0];
        QCOMPARE(w->imeIzvestaja(), QStringLiteral("ZapisRobeHasap"));
        QVERIFY(w->vsr());
        QCOMPARE(w->vsr()->filter, QStringLiteral("Datum = '2024-03-05'"));
        QCOMPARE(w->NaslovDokumenta, QString());
        QCOMPARE(w->document()->pageCount(), 1);
        QVERIFY(!w->document()->find(QStringLiteral("O-2")).empty());
        QVERIFY(w->document()->find(QStringLiteral("O-1")).empty());
        QTemporaryDir dir;
        QString greska;
        QVERIFY2(reports::writePdf(*w->document(), dir.filePath(QStringLiteral("h.pdf")), &greska), qPrintable(greska));
    }
};

VRK_TEST_MAIN(TstStampaVarijante)
#include "tst_stampavarijante.moc"
