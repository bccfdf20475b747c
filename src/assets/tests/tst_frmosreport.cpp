// The fixed-asset overviews on both databases: the movement view sums to
// the register, the filters as a table of cases, the recapitulation by
// account against the register; the window headless, driven with the
// mouse and the keyboard: opening, overview, recapitulations, print and
// the blank count sheets.
#include "testsupport/TestMain.h"
#include "AlatZaTest.h"
#include "ProzorZaTest.h"
#include "AssetsFixture.h"
#include "assets/reports/OSPregled.h"
#include "assets/reports/frmOSReport.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <map>

using namespace vrk;
using namespace vrk::assets;

namespace tst_frmosreport_detail {

// Three assets: one with an acquisition, an investment and a year's
// depreciation; one without documents at a place of four characters; one
// bought in 2023 and sold in 2024 at a place of ten characters.
bool upisiRegistar(test::AssetsFixture& f)
{
    // The databases stay open across tests, so the tables are emptied first. Movement lines go
    // before headers and headers before the register, the reverse of the order in which the rows
    // are written below.
    if (!f.izvrsi({QStringLiteral("DELETE FROM OSPromet"), QStringLiteral("DELETE FROM OsDok"),
                   QStringLiteral("DELETE FROM Osn")}))
        return false;
    // The stored totals must agree with the movements further down, because karticeIRegistar
    // compares the two. For 000001 the value 1200 is the 1000 acquisition plus the 200 investment,
    // and 300 is its depreciation. A changed amount here needs the same change there and in the
    // footer sums prozor expects.
    const struct { const char* inv; const char* datum; const char* cena; const char* nab; const char* otp; const char* prod;
                   const char* konto; const char* objekat; } a[] = {
        {"000001", "2024-01-15", "1000", "1200", "300", "0", "1440", "01"},
        {"000002", "2024-02-01", "500", "500", "0", "0", "1450", "1001"},
        {"000003", "2023-06-01", "800", "800", "0", "800", "1440", "0123456789"}};
    // The row's single date is bound twice, as Datum and as DatumAktiviranja. Location, group and
    // life in years are the same for the three assets, so these tests can tell them apart only by
    // the columns of the table above.
    for (const auto& x : a)
        if (!f.con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Datum, DatumAktiviranja, NabCena, NabavnaVr, "
                                            "OtpisanaVr, ProdajnaVr, Konto, Objekat, Lokacija, Grupa, VijekGodina) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '01', 2, 5)"),
                             {QLatin1String(x.inv), QStringLiteral("Sredstvo ") + QLatin1String(x.inv),
                              QDate::fromString(QLatin1String(x.datum), Qt::ISODate),
                              QDate::fromString(QLatin1String(x.datum), Qt::ISODate), QLatin1String(x.cena),
                              QLatin1String(x.nab), QLatin1String(x.otp), QLatin1String(x.prod), QLatin1String(x.konto),
                              QLatin1String(x.objekat)}))
            return false;
    // Each movement becomes a document of its own with one line, so broj must stay unique while
    // RedBroj can be a constant 1. Asset 000002 is left out on purpose of the comparison in
    // karticeIRegistar: it has register values but no movement.
    const struct { int broj; const char* inv; int promena; const char* datum; const char* iznos; const char* otp;
                   const char* otp1; const char* partner; } p[] = {
        {1, "000001", 1, "2024-01-15", "1000", "0", "0", "000001"},
        {2, "000001", 2, "2024-05-10", "200", "0", "0", ""},
        {3, "000001", 100, "2024-12-31", "0", "300", "0", ""},
        {4, "000003", 1, "2023-06-01", "800", "0", "0", ""},
        {5, "000003", 3, "2024-06-01", "0", "0", "800", ""}};
    for (const auto& m : p) {
        const QDateTime d(QDate::fromString(QLatin1String(m.datum), Qt::ISODate), QTime(0, 0));
        // The header is written first and the line is tried only if that succeeded, since || stops
        // at the first failure. An empty partner is stored as NULL, not as an empty text.
        if (!f.con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum, Partner) VALUES (?, ?, ?, ?, ?)"),
                             {m.broj, m.promena, QStringLiteral("D%1").arg(m.broj), d,
                              *m.partner ? QVariant(QLatin1String(m.partner)) : QVariant()})
            || !f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                               "OtpisanaVr, OtpisanaVr1) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                {m.broj, QLatin1String(m.inv), m.promena, d, QLatin1String(m.iznos),
                                 QLatin1String(m.otp), QLatin1String(m.otp1)}))
            return false;
    }
    return true;
}

// Turns a query into "key:amount" strings from the two named columns, so two result sets can be
// compared as lists, order included. If the query fails, the list holds just the database's error
// text, which then shows up in the failed comparison.
QStringList redovi(ado::Connection& con, const QString& sql, const QVariantList& p, const char* a, const char* b)
{
    QSqlQuery q;
    if (!con.select(q, sql, p))
        return {con.lastErrorText()};
    QStringList out;
    // The key is trimmed so that padding does not count as a difference, and the amount goes
    // through iznos so that both sides are compared in one text form.
    while (q.next())
        out << q.value(QLatin1String(a)).toString().trimmed() + u':' + test::iznos(q.value(QLatin1String(b)));
    return out;
}

} // namespace tst_frmosreport_detail

using namespace tst_frmosreport_detail;

// Fixtures are opened once per dialect and shared by the tests of that dialect; init reloads the
// data and cleanup removes the windows, the messages and the tool factory. A test must therefore
// drop any extra table it makes.
class TstFrmOSReport : public QObject
{
    Q_OBJECT
    std::map<int, std::unique_ptr<test::AssetsFixture>> baze;
    // Points into baze, which owns the fixture; init sets it for each run.
    test::AssetsFixture* f = nullptr;
    // QPointer turns null if the window is deleted elsewhere, so cleanup can test it before
    // closing.
    QPointer<frmOSReport> w;
    std::unique_ptr<test::ScriptedMessageService> poruke;

    template <typename T = QWidget>
    T* c(const QString& ime) const
    {
        return test::kontrola<T>(w, ime);
    }
    void klik(const QString& ime) { test::klikni(w, ime); }
    void upisi(const QString& polje, const QString& tekst) { test::otkucaj(w, polje, tekst); }
    DataGrid* grid() const { return c<DataGrid>(QStringLiteral("grdStavke")); }
    // Reads one column from top to bottom over a clone of the window's recordset, so the walk does
    // not move the current row the window itself is on.
    QStringList polje(const char* ime) const
    {
        QStringList out;
        std::unique_ptr<ado::Recordset> k = w->rs0()->clone();
        for (k->moveFirst(); !k->eof(); k->moveNext())
            out << k->value(QLatin1String(ime)).toString().trimmed();
        return out;
    }
    // The report a click opens, read off its output dialog, closed with Escape.
    QString izvestaj(const QString& dugme)
    {
        QString ime;
        // Report windows from earlier clicks can still be open, so the windows present before the
        // click are noted and the new report is the one not among them.
        const QList<QWidget*> ranije = QApplication::topLevelWidgets();
        // The handler is set up before the click so that it is in place when the dialog appears.
        // It reads the report's name first and then sends Escape to the dialog.
        kadSePojavi<reports::frmPrint>([&ime, ranije](reports::frmPrint* d) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<reports::frmIzvestaji*>(t); r && !ranije.contains(t))
                    ime = r->imeIzvestaja();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        klik(dugme);
        // Waits up to two seconds (200 times 10 ms) for the handler to find a name. If no report
        // came up, the result is an empty string and the caller's comparison fails.
        for (int i = 0; i < 200 && ime.isEmpty(); ++i)
            QTest::qWait(10);
        return ime;
    }
    template <typename D, typename F>
    void kadSePojavi(F fn)
    {
        test::kadSePojavi<D>(fn);
    }

private slots:
    // These are global data rows: every test function runs once for each dialect row, and init
    // fetches the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL. The check comes before the map is touched, so a skipped run
        // leaves no empty entry in baze.
        if (dialect == 3 && qEnvironmentVariableIsEmpty("VRK_TEST_PG"))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // A reference to the map's slot, so the fixture made below is stored in place and found
        // again by the next test on the same dialect.
        std::unique_ptr<test::AssetsFixture>& x = baze[dialect];
        if (!x) {
            x = std::make_unique<test::AssetsFixture>();
            QVERIFY(x->open(dialect));
        }
        f = x.get();
        // Fixtures of several dialects can be alive together, so the one for this run is made
        // active again before the data is loaded or a window opened.
        f->aktiviraj();
        // Reloading here gives each test the same three assets and five movements, whatever the
        // previous test did to those tables.
        QVERIFY2(upisiRegistar(*f), qPrintable(f->con().lastErrorText()));
        QVERIFY(PripremiOSKartice(f->con()));
        test::AlatZaTest::zapis.clear();
        // Tools made by the grid now come from the test's own class, which logs its calls in the
        // shared zapis list. The list is cleared just before, so its last entry belongs to the
        // current test.
        GridAlat::postaviProizvodjaca([] { return std::make_unique<test::AlatZaTest>(); });
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        // The scripted messages are printed when a test has failed, as a refusal shown by the
        // window often explains it. The pointer is null if init stopped before creating the
        // service.
        if (QTest::currentTestFailed() && poruke)
            qWarning("messages: %s", qPrintable(poruke->texts().join(QStringLiteral(" / "))));
        if (w) {
            w->close();
            delete w;
        }
        // Removes the factory set in init, so it does not carry over into the next test.
        GridAlat::postaviProizvodjaca({});
        poruke.reset();
        // izvestaj closes the print dialog but leaves the report window to this loop.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(t))
                t->close();
        // Deletions put off with deleteLater are carried out now. Otherwise a closed report window
        // could still be listed among the top-level widgets when the next test counts them or
        // takes its snapshot.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The fixtures are released here, while the application object still exists, instead of in the
    // test object's destructor.
    void cleanupTestCase() { baze.clear(); }

    // Each asset's rows sum to its register values; the recapitulation by
    // account is the register's sums by account.
    void karticeIRegistar()
    {
        // One query text for both sources: %1 is filled with OSKartice for the movements and with
        // Osn for the register, so the sums per asset can be compared directly. For 000001 the
        // first sum is 1000 + 200 on one side and the stored 1200 on the other.
        const QString poSredstvu = QStringLiteral("SELECT InvBroj, SUM(NabavnaVr) AS N, SUM(OtpisanaVr) AS O, "
                                                  "SUM(ProdajnaVr) AS P, COUNT(*) AS R FROM %1 GROUP BY InvBroj ORDER BY InvBroj");
        for (const char* b : {"N", "O", "P"})
            QCOMPARE(redovi(f->con(), poSredstvu.arg(QStringLiteral("OSKartice")), {}, "InvBroj", b),
                     redovi(f->con(), poSredstvu.arg(QStringLiteral("Osn")).replace(QStringLiteral("SUM(NabavnaVr)"),
                                                                                      QStringLiteral("SUM(NabavnaVr)")),
                            {}, "InvBroj", b));
        // Three movements were loaded for this asset, so no extra opening row may be added to
        // them.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSKartice WHERE InvBroj = '000001'")), QStringLiteral("3"));
        // 000002 has no movement of its own, yet it must appear with one activation row; without
        // it, its 500 would be missing from the comparison above.
        QCOMPARE(f->jedan(QStringLiteral("SELECT OpisPromene FROM OSKartice WHERE InvBroj = '000002'")),
                 QStringLiteral("Aktiviranje"));
        // The statements that build the work table have to run before the recapitulation is read.
        for (const QString& sql : NaredbeRadneTabeleOS(QString()))
            QVERIFY2(f->con().execute(sql), qPrintable(f->con().lastErrorText()));
        // The expected side comes straight from the register: account 1440 gives 1200 + 800 = 2000
        // and account 1450 gives 500.
        const QString registar = QStringLiteral("SELECT Konto, SUM(NabavnaVr) AS NabavnaVr, SUM(OtpisanaVr) AS OtpisanaVr, "
                                                "SUM(ProdajnaVr) AS ProdajnaVr FROM Osn GROUP BY Konto ORDER BY Konto");
        const QString rek = RekapitulacijaPregledaOS(0, false, QString()).sql;
        for (const char* b : {"NabavnaVr", "OtpisanaVr", "ProdajnaVr"})
            QCOMPARE(redovi(f->con(), rek, {}, "Konto", b), redovi(f->con(), registar, {}, "Konto", b));
        // The database outlives this test, so the work table is dropped here.
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE ObrAm")));
    }

    // The filters, case by case: the movements that pass.
    void filteri()
    {
        // In redovi a null pointer means that every movement passes and the condition text is
        // empty; an empty string means that no movement passes.
        struct Slucaj { const char* opis; FilterPregledaOS f; const char* redovi; };
        const QString sve = QStringLiteral("000001:1,000001:2,000001:100,000002:1,000003:1,000003:3");
        auto f0 = [] { return FilterPregledaOS{}; };
        QList<Slucaj> slucajevi;
        // A lone from-place is an exact match: "01" takes neither "1001" nor "0123456789". With
        // both ends given, places compare as text, so "1001" lies between "02" and "9" while "01"
        // and "0123456789" fall below. A to-place or to-date alone filters nothing.
        slucajevi.append({"bez filtera", f0(), nullptr});
        { auto x = f0(); x.objekatDo = QStringLiteral("01"); slucajevi.append({"samo do mjesta", x, nullptr}); }
        { auto x = f0(); x.objekatOd = QStringLiteral("01"); slucajevi.append({"samo od mjesta", x, "000001:1,000001:2,000001:100"}); }
        { auto x = f0(); x.objekatOd = QStringLiteral("1001"); slucajevi.append({"mjesto 1001", x, "000002:1"}); }
        { auto x = f0(); x.objekatOd = QStringLiteral("0123456789"); slucajevi.append({"mjesto od deset znakova", x, "000003:1,000003:3"}); }
        { auto x = f0(); x.objekatOd = QStringLiteral("02"); x.objekatDo = QStringLiteral("9"); slucajevi.append({"raspon mjesta", x, "000002:1"}); }
        { auto x = f0(); x.od = QDate(2024, 1, 1); x.doDatuma = QDate(2024, 12, 31);
          // Both ends of the period count, so the depreciation dated 31 December passes. The 2023
          // purchase of 000003 drops out, and 000002 passes by its register date, having no
          // document.
          slucajevi.append({"period godine", x, "000001:1,000001:2,000001:100,000002:1,000003:3"}); }
        { auto x = f0(); x.doDatuma = QDate(2023, 12, 31); slucajevi.append({"samo do datuma", x, nullptr}); }
        { auto x = f0(); x.invOd = QStringLiteral("000003"); slucajevi.append({"jedan inventarski broj", x, "000003:1,000003:3"}); }
        { auto x = f0(); x.otudjenja = true; slucajevi.append({"samo otudjenja", x, "000003:3"}); }
        { auto x = f0(); x.otudjenja = true; x.promena = 6; slucajevi.append({"otudjenja i promena 6", x, ""}); }
        { auto x = f0(); x.konto = QStringLiteral("1450"); slucajevi.append({"konto", x, "000002:1"}); }
        { auto x = f0(); x.partner = QStringLiteral("000001"); slucajevi.append({"dobavljac", x, "000001:1"}); }
        { auto x = f0(); x.invOd = QStringLiteral("x' OR 1=1 --"); slucajevi.append({"navodnik u broju", x, ""}); }
        for (const Slucaj& s : slucajevi) {
            QVariantList p;
            // The condition carries placeholders and puts their values into p in the same order,
            // so p must be a fresh list for each case and go with this very text.
            const QString uslov = UslovPregledaOS(s.f, &p);
            QSqlQuery q;
            QVERIFY2(f->con().select(q, UpitPregledaOS(uslov), p), qPrintable(f->con().lastErrorText()));
            QStringList dobijeno;
            while (q.next())
                dobijeno << q.value(0).toString() + u':' + q.value(QStringLiteral("Promena")).toString();
            QCOMPARE(dobijeno.join(u','), s.redovi ? QLatin1String(s.redovi) : sve);
            // Matching rows alone would not tell an absent condition from one that happens to let
            // everything through, so the text itself is checked too.
            if (!s.redovi)
                QVERIFY2(uslov.isEmpty(), s.opis);
        }
        FilterPregledaOS k;
        k.konto = QStringLiteral("1440");
        QVariantList p;
        QCOMPARE(UslovPregledaOS(k, &p), QStringLiteral(" where osn.Konto = ?"));
        // The filter for the blank sheets is plain text with the values written in, so a quote
        // inside a value must be doubled. A single inventory number becomes both ends of a range,
        // and the dates set below do not appear in the result.
        k.objekatOd = QStringLiteral("0'1");
        k.invOd = QStringLiteral("000001");
        k.od = QDate(2024, 1, 1);
        k.doDatuma = QDate(2024, 2, 1);
        QCOMPARE(FilterBlankoListe(k), QStringLiteral("Objekat = '0''1' and InvBroj >= '000001' and InvBroj <= '000001' "
                                                      "and Konto = '1440'"));
    }

    // The location, inventory-number and supplier filters typed into the
    // window's boxes as a user types them: the movements the overview
    // shows after "&Pregled" (a quote in a box is text, not SQL).
    void typedFilters_data()
    {
        QTest::addColumn<QString>("objekatOd");
        QTest::addColumn<QString>("objekatDo");
        QTest::addColumn<QString>("inv");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("redovi");
        // The expected rows match those of the same cases in filteri, so a difference here points
        // to the path from the boxes to the filter.
        QTest::newRow("od mjesta") << "01" << "" << "" << "" << "000001:1,000001:2,000001:100";
        QTest::newRow("mjesto 1001") << "1001" << "" << "" << "" << "000002:1";
        QTest::newRow("mjesto od deset znakova") << "0123456789" << "" << "" << "" << "000003:1,000003:3";
        QTest::newRow("raspon mjesta") << "02" << "9" << "" << "" << "000002:1";
        QTest::newRow("inventarski broj") << "" << "" << "000003" << "" << "000003:1,000003:3";
        QTest::newRow("dobavljac") << "" << "" << "" << "000001" << "000001:1";
        QTest::newRow("navodnik u broju") << "" << "" << "x' OR 1=1 --" << "" << "";
    }
    void typedFilters()
    {
        QFETCH(QString, objekatOd);
        QFETCH(QString, objekatDo);
        QFETCH(QString, inv);
        QFETCH(QString, partner);
        QFETCH(QString, redovi);
        w = frmOSReport::Prikaz();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The window opens with a from-date already filled in, so both date boxes are emptied
        // before the filter under test is typed.
        upisi(QStringLiteral("txtDatum_0"), QString());
        upisi(QStringLiteral("txtDatum_1"), QString());
        upisi(QStringLiteral("txtObjekat_0"), objekatOd);
        upisi(QStringLiteral("txtObjekat_1"), objekatDo);
        upisi(QStringLiteral("txtInvBr_0"), inv);
        upisi(QStringLiteral("txtPartner"), partner);
        klik(QStringLiteral("cmdAmort_0"));
        // Each call walks its own clone from the first row, so entry i of both lists belongs to
        // the same movement.
        const QStringList brojevi = polje("InvBroj"), promene = polje("Promena");
        QStringList dobijeno;
        for (int i = 0; i < brojevi.size(); ++i)
            dobijeno << brojevi[i] + u':' + promene.value(i);
        QCOMPARE(dobijeno.join(u','), redovi);
    }

    // Opening, the overview with its sums and the to-date of the working
    // year, the recapitulation by asset with locations and its print.
    void prozor()
    {
        w = frmOSReport::Prikaz();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("01.06.2023"));
        // Until the first overview has run, the grid is hidden and the recapitulation group and
        // button are disabled.
        QVERIFY(!grid()->isVisible());
        QVERIFY(!c<QGroupBox>(QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdAmort_1"))->isEnabled());
        // Print without an overview must open nothing, which is checked by the number of top-level
        // windows before and after the click.
        const int prozora = QApplication::topLevelWidgets().size();
        klik(QStringLiteral("cmdStampa"));
        QCOMPARE(QApplication::topLevelWidgets().size(), prozora);

        upisi(QStringLiteral("txtDatum_0"), QStringLiteral("01.01.2024"));
        upisi(QStringLiteral("txtDatum_1"), QString());
        klik(QStringLiteral("cmdAmort_0"));
        // The empty to-date was filled in by the overview with the end of the working year.
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_1"))->text(), QStringLiteral("31.12.2024"));
        QCOMPARE(polje("InvBroj"), QStringList({"000001", "000001", "000001", "000002", "000003"}));
        // The sums cover the five rows above: 1000 + 200 + 500 = 1700, the sale of 800 and the
        // depreciation of 300. The 800 paid for 000003 in 2023 is outside the period.
        QCOMPARE(grid()->column(7)->footerText(), QStringLiteral("1700,00"));
        QCOMPARE(grid()->column(8)->footerText(), QStringLiteral("800,00"));
        QCOMPARE(grid()->column(9)->footerText(), QStringLiteral("300,00"));
        QVERIFY(c<QGroupBox>(QStringLiteral("Frame1"))->isEnabled());
        QCOMPARE(izvestaj(QStringLiteral("cmdStampa")), QStringLiteral("OSPregled"));

        // Page Down leaves a box for the overview's button.
        w->activateWindow();
        // The report and its print dialog were opened over this window, so it must be active again
        // before keys and focus can be checked.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit* konto = c<QLineEdit>(QStringLiteral("txtKonto"));
        QTest::mouseClick(konto, Qt::LeftButton);
        QTest::keyClick(konto, Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), c<QWidget>(QStringLiteral("cmdAmort_0")));

        // Without the from-date the 2023 purchase counts again, which raises the first sum from
        // 1700 to 1700 + 800 = 2500.
        upisi(QStringLiteral("txtDatum_0"), QString());
        klik(QStringLiteral("optGrupa_7"));
        klik(QStringLiteral("chkLokacije"));
        klik(QStringLiteral("cmdAmort_1"));
        QVERIFY(w->rekapitulacija());
        // The rows are ordered by account before inventory number: 000001 and 000003 are on 1440,
        // 000002 on 1450.
        QCOMPARE(polje("InvBroj"), QStringList({"000001", "000003", "000002"}));
        QCOMPARE(polje("LokacijaNaziv").size(), 3);
        QCOMPARE(grid()->column(7)->footerText(), QStringLiteral("2500,00"));
        QCOMPARE(izvestaj(QStringLiteral("cmdStampa")), QStringLiteral("OSPregledLok"));

        // The box is a toggle, so this second click switches the locations off again for the next
        // recapitulation.
        klik(QStringLiteral("chkLokacije"));
        klik(QStringLiteral("optGrupa_5"));
        klik(QStringLiteral("cmdAmort_1"));
        QCOMPARE(grid()->column(2)->dataField(), QStringLiteral("Objekat"));
        // Account 1440 appears twice because its two assets stand at different places.
        QCOMPARE(polje("Konto"), QStringList({"1440", "1440", "1450"}));
        klik(QStringLiteral("cmdExcel"));
        // Only the start of the title is compared, since the period follows it.
        QVERIFY2(test::AlatZaTest::zapis.last().startsWith(QStringLiteral("Excel:Pregled osnovnih sredstava za period od: ")),
                 qPrintable(test::AlatZaTest::zapis.last()));
        QCOMPARE(izvestaj(QStringLiteral("cmdPopListe")), QStringLiteral("OSPopisBlanko"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below for
// Q_OBJECT to link.
VRK_TEST_MAIN(TstFrmOSReport)
#include "tst_frmosreport.moc"
