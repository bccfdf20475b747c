// The margin of outputs on both databases: the filter as a table, the
// report per document and per receiving location with totals, footers and
// the percentage label, driven through the window by keys and clicks; the
// purchase-price pass before a run; the two price columns added to older
// books at opening.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "goods/reports/RazlikaUCeni.h"
#include "goods/reports/frmRobnoRekRuc.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/StatusPanelZaTest.h"
#include "Unos.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::FilterRazlike;
using goods::frmRobnoRekRuc;

namespace tst_frmrobnorekruc_detail {

using test::klikni;
using test::upisi;

// Counts the report windows alive as top-level widgets, shown or hidden: the cast gives null for
// other classes, and the comparison adds 0 or 1. The tests read it after a click on printing.
int izvestaja()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<reports::frmIzvestaji*>(w) != nullptr;
    return n;
}

} // namespace tst_frmrobnorekruc_detail

using namespace tst_frmrobnorekruc_detail;

// QTest keeps a data column in a QVariant, so the struct must be a known metatype. The macro has
// to stand outside any namespace and after the complete type.
Q_DECLARE_METATYPE(FilterRazlike)

class TstFrmRobnoRekRuc : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // A member and not a local of init, because the program's status panel pointer refers to it
    // until cleanup sets that pointer to null.
    test::StatusPanelZaTest panel;

    // Writes one header and its single line; p serves as Protokol and as Broj. The kind decides
    // the quantity's column: below 200 it goes to Ulaz, above 200 to Izlaz, and the other column
    // gets 0, so exactly 200 would leave both at 0. Prices travel as text, so no binary double
    // comes between. If the header fails, the line is not tried and the result is false.
    bool dokument(int p, int promena, const char* objekat, const QVariant& uObjekat, const char* dokument,
                  const char* datum, double izlaz, const char* cena, const char* nab, const char* prod)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Datum, "
                                               "Dokument, Partner) VALUES (?, ?, ?, ?, ?, ?, ?, '000001')"),
                                {p, p, promena, QLatin1String(objekat), uObjekat, QLatin1String(datum),
                                 QLatin1String(dokument)})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "Cena, ProdCena, NabCena, Stopa) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, 21)"),
                                   {p, QLatin1String(objekat), promena < 200 ? izlaz : 0.0, promena > 200 ? izlaz : 0.0,
                                    QLatin1String(cena), QLatin1String(prod), QLatin1String(nab)});
    }
    // The QPointer turns null when the window is deleted, which is how poObjektima sees that
    // Escape closed it. The result is null when Prikaz refuses, so callers verify it before the
    // first use.
    QPointer<frmRobnoRekRuc> otvori()
    {
        QPointer<frmRobnoRekRuc> w = new frmRobnoRekRuc;
        if (!w->Prikaz())
            return nullptr;
        // Typed keys go to the application's focus widget, which needs an active window. A window
        // that does not become active in time gives a warning and the test goes on.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    // A missing column yields "?", which equals no expected amount: the comparison fails with a
    // readable message instead of following a null pointer.
    static QString podnozje(frmRobnoRekRuc* w, const char* kolona)
    {
        DataGridColumn* c = w->grid->column(QString::fromLatin1(kolona));
        return c ? c->footerText() : QStringLiteral("?");
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Builds the fixture and the five documents anew before each data row, so a test may delete
    // rows or drop columns without touching the next one.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // The fixture is released first because QSKIP and QFAIL both return from init. Only
        // dialect 3 without a configured server is a skip; any other failure to prepare counts as
        // an error.
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The one output that names a receiving location: 12.50 bought and 15.00 sold give a
        // margin of 2.50, which is 20 % of the purchase value.
        QVERIFY(dokument(1, 225, "01", QStringLiteral("02"), "A-1", "2024-03-05 00:00:00", 1, "14", "12.50", "15.00"));
        // This document and the next share number and date but differ in kind. Together they are 2
        // x 5 + 1 x 5 = 15 bought and 2 x 6 + 1 x 6 = 18 sold.
        QVERIFY(dokument(2, 225, "905", QVariant(), "A-2", "2024-03-06 10:00:00", 2, "6", "5", "6"));
        QVERIFY(dokument(3, 222, "905", QVariant(), "A-2", "2024-03-06 10:00:00", 1, "6", "5", "6"));
        // Midnight of 7 March is the first moment past a period that ends on 6 March, so this row
        // shows whether the upper bound is exclusive.
        QVERIFY(dokument(4, 225, "940", QString(), "A-3", "2024-03-07 00:00:00", 1, "3", "2", "3"));
        // Kind 125 is an input, which the condition Promena > 200 leaves out of the report. Its
        // price of 1 matters to the purchase-price pass in saAzuriranjem.
        QVERIFY(dokument(5, 125, "01", QVariant(), "U-1", "2024-03-05 00:00:00", 9, "1", "1", "1"));
        // Has to follow the inserts; procenatJednomZaokruzen replaces the documents and therefore
        // calls it again.
        QVERIFY(f->knjigeIzStavki());
        app::statusPanel() = &panel;
        // Assignment clears the text left by the previous test and keeps the object's address, so
        // the pointer set just before stays valid.
        panel = test::StatusPanelZaTest{};
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    void cleanup()
    {
        // The windows are gathered before the first delete. Should deleting one take another with
        // it, that entry turns null and deleting null does nothing.
        QList<QPointer<QWidget>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobnoRekRuc*>(w) || qobject_cast<reports::frmIzvestaji*>(w))
                prozori << w;
        // Windows go first, while the panel, the options and the database connection they may
        // still use exist.
        qDeleteAll(prozori);
        app::statusPanel() = nullptr;
        app::opcije() = app::Opcije{};
        f.reset();
    }

    // The filter: outputs, the period by day, text ranges of numbers, the
    // receiving location, and the location codes exactly as typed.
    void uslov_data()
    {
        QTest::addColumn<FilterRazlike>("filter");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("parametri");
        QTest::addColumn<QStringList>("dokumenti");
        FilterRazlike samo;
        samo.objekat = QStringLiteral("905");
        QTest::newRow("location only") << samo << "Robno.Promena > 200 and Robno.Objekat = ?" << QStringList{"905"}
                                       << QStringList{"A-2"};
        // Once objekti holds a list, it replaces the single objekat, which is still 905 here. The
        // end day becomes "before 7 March", so A-2 at 10:00 is in and A-3 at midnight of the 7th
        // is out.
        FilterRazlike dani = samo;
        dani.objekti = QStringLiteral("905,940");
        dani.odDatuma = QDate(2024, 3, 6);
        dani.doDatuma = QDate(2024, 3, 6);
        QTest::newRow("one day, a time on it")
            << dani << "Robno.Promena > 200 and Robno.Datum >= ? and Robno.Datum < ? and (Robno.Objekat = ? or Robno.Objekat = ?)"
            << QStringList{"2024-03-06", "2024-03-07", "905", "940"} << QStringList{"A-2"};
        // Without the end date the upper bound disappears with its parameter, and A-3 of 7 March
        // comes in.
        FilterRazlike od = dani;
        od.doDatuma.reset();
        QTest::newRow("from a date") << od << "Robno.Promena > 200 and Robno.Datum >= ? and (Robno.Objekat = ? or Robno.Objekat = ?)"
                                     << QStringList{"2024-03-06", "905", "940"} << QStringList{"A-2", "A-3"};
        // The list is split at the comma and not trimmed: " 940" does not equal "940", so A-3 is
        // missing although its location was typed.
        FilterRazlike razmak = samo;
        razmak.objekti = QStringLiteral("905, 940");
        QTest::newRow("a blank after the comma") << razmak << "Robno.Promena > 200 and (Robno.Objekat = ? or Robno.Objekat = ?)"
                                                 << QStringList{"905", " 940"} << QStringList{"A-2"};
        // Document numbers compare as text. A-1 lies below "A-2" and A-2 belongs to location 905,
        // so of locations 01 and 940 only A-3 is left.
        FilterRazlike brojevi = samo;
        brojevi.objekti = QStringLiteral("01,940");
        brojevi.odDokumenta = QStringLiteral("A-2");
        QTest::newRow("first number") << brojevi << "Robno.Promena > 200 and Robno.Dokument >= ? and (Robno.Objekat = ? or Robno.Objekat = ?)"
                                      << QStringList{"A-2", "01", "940"} << QStringList{"A-3"};
        // The same filter is changed further; the row above already holds its own copy. Parameters
        // follow the order of the terms: number, receiving location, then the locations.
        brojevi.doDokumenta = QStringLiteral("A-1");
        brojevi.odDokumenta = QString();
        brojevi.objekatMP = QStringLiteral("02");
        QTest::newRow("last number, receiving location")
            << brojevi << "Robno.Promena > 200 and Robno.Dokument <= ? and Robno.U_Objekat = ? and (Robno.Objekat = ? or Robno.Objekat = ?)"
            << QStringList{"A-1", "02", "01", "940"} << QStringList{"A-1"};
        // An empty filter keeps the location term, so it finds nothing instead of reporting on
        // every location.
        FilterRazlike prazno;
        QTest::newRow("no location") << prazno << "Robno.Promena > 200 and Robno.Objekat = ?" << QStringList{""}
                                     << QStringList{};
    }
    // Calls the condition builder and the per-document query directly, without the window, and
    // checks both the wording and the rows it selects.
    void uslov()
    {
        QFETCH(FilterRazlike, filter);
        const goods::RazlikaUCeni::Uslov u = goods::RazlikaUCeni::uslov(filter);
        QTEST(u.tekst, "tekst");
        QStringList p;
        // Dates are bound as QDate and the rest as text, so dates are brought to ISO form to
        // compare in one string list.
        for (const QVariant& v : u.parametri)
            p << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        QTEST(p, "parametri");
        auto rs = goods::RazlikaUCeni::poDokumentima(f->con(), u);
        QVERIFY(rs);
        QStringList dok;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            dok << rs->value(QStringLiteral("Dokument")).toString();
        // Sorted because the order of the report's rows is not under test here.
        dok.sort();
        QTEST(dok, "dokumenti");
    }

    // Per receiving location: 12.50 bought, 15.00 sold: 2.50, 20 %; the
    // label shows the plain number, the footers two decimals.
    void poObjektima()
    {
        QPointer<frmRobnoRekRuc> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("01"));
        // Before the first run there is nothing to print, so the click opens no report window.
        klikni(w->cmdStampa);
        QCOMPARE(izvestaja(), 0);
        klikni(w->cmdIzbor[0]);
        QVERIFY(w->grid->isVisible());
        QCOMPARE(w->grid->rowCount(), 1);
        QCOMPARE(w->rsRekap->value(QStringLiteral("U_Objekat")).toString(), QStringLiteral("02"));
        QCOMPARE(MojModul::NzIznos(w->rsRekap->value(QStringLiteral("Procenat"))).toString(2), QStringLiteral("20.00"));
        QCOMPARE(podnozje(w, "Nabavna"), QStringLiteral("12.50"));
        QCOMPARE(podnozje(w, "Prodajna"), QStringLiteral("15.00"));
        QCOMPARE(podnozje(w, "RUC"), QStringLiteral("2.50"));
        QCOMPARE(podnozje(w, "Procenat"), QStringLiteral("20.00"));
        QVERIFY(w->lblProcenat->isVisible());
        QCOMPARE(w->lblProcenat->text(), QStringLiteral("20"));
        klikni(w->cmdStampa);
        QCOMPARE(izvestaja(), 1);

        // Locations whose outputs name no receiving location: nothing.
        upisi(w->txtObj, QStringLiteral("905,940"));
        klikni(w->cmdIzbor[0]);
        QCOMPARE(w->grid->rowCount(), 0);
        QCOMPARE(podnozje(w, "RUC"), QStringLiteral("0.00"));
        QCOMPARE(podnozje(w, "Procenat"), QStringLiteral("0.00"));
        QVERIFY(w->lblProcenat->isHidden());

        // Per document: one number and date of two types is one row.
        klikni(w->cmdIzbor[2]);
        QCOMPARE(w->grid->rowCount(), 2);
        // A-2 brings 15 and 18, A-3 brings 2 and 3: 17 bought and 21 sold.
        QCOMPARE(podnozje(w, "Nabavna"), QStringLiteral("17.00"));
        QCOMPARE(podnozje(w, "Prodajna"), QStringLiteral("21.00"));
        QVERIFY(!w->grid->column(QStringLiteral("Procenat")));
        // The period by day takes the documents of its last day whatever their time.
        upisi(w->txtDatum[0], QStringLiteral("6.3.2024"));
        upisi(w->txtDatum[1], QStringLiteral("6.3.2024"));
        QCOMPARE(w->txtDatum[1]->text(), QStringLiteral("06.03.2024"));
        klikni(w->cmdIzbor[2]);
        QCOMPARE(w->grid->rowCount(), 1);
        // The window may be deleted later through the event loop, so the next check polls until
        // the pointer is null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!w);
    }

    // The percentage is the exact quotient rounded once to the cent, half
    // to even: 1.46 on 7.63 is 19.134993..., never 19.1350 and then 19.14.
    void procenat_data()
    {
        QTest::addColumn<QString>("nabavna");
        QTest::addColumn<QString>("ruc");
        QTest::addColumn<QString>("procenat");
        QTest::newRow("just below a tie") << "7.63" << "1.46" << "19.13";
        // 38.27 on 200 is exactly 19.135; the last kept digit 3 is odd, so it rises to 19.14. In
        // the next row 19.125 already ends in an even 2 and stays 19.12.
        QTest::newRow("a tie goes to the even cent") << "200" << "38.27" << "19.14";
        QTest::newRow("a tie stays on the even cent") << "200" << "38.25" << "19.12";
        QTest::newRow("loss") << "7.63" << "-1.46" << "-19.13";
        QTest::newRow("whole") << "12.50" << "2.50" << "20.00";
        // A purchase value of zero gives 0.00 rather than a division by zero.
        QTest::newRow("no purchase value") << "0" << "5" << "0.00";
    }
    void procenat()
    {
        QFETCH(QString, nabavna);
        QFETCH(QString, ruc);
        QFETCH(QString, procenat);
        QCOMPARE(goods::RazlikaUCeni::procenat(*Money::parse(nabavna), *Money::parse(ruc)).toString(2), procenat);
    }

    // The row's percentage, the footer and the label of the window alike.
    void procenatJednomZaokruzen()
    {
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM RobnoStavke")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Robno")));
        // The books are emptied together with the documents, so nothing of the five initial ones
        // remains in them before they are filled again.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM TrgKnjiga")}));
        QVERIFY(dokument(1, 225, "01", QStringLiteral("02"), "A-1", "2024-03-05 00:00:00", 1, "9.09", "7.63", "9.09"));
        QVERIFY(f->knjigeIzStavki());
        QPointer<frmRobnoRekRuc> w = otvori();
        QVERIFY(w);
        klikni(w->cmdIzbor[0]);
        QCOMPARE(w->grid->rowCount(), 1);
        QCOMPARE(podnozje(w, "Nabavna"), QStringLiteral("7.63"));
        QCOMPARE(podnozje(w, "RUC"), QStringLiteral("1.46"));
        QCOMPARE(MojModul::NzIznos(w->rsRekap->value(QStringLiteral("Procenat"))).toString(2), QStringLiteral("19.13"));
        QCOMPARE(podnozje(w, "Procenat"), QStringLiteral("19.13"));
        // Format 'g' with 15 digits drops trailing zeros and uses the locale's decimal sign, in
        // line with the plain "20" in poObjektima.
        QCOMPARE(w->lblProcenat->text(), QLocale().toString(19.13, 'g', 15));
    }

    // The update before the run: every selected output document in date
    // order, the status naming it, the report reading the new prices.
    void saAzuriranjem()
    {
        QPointer<frmRobnoRekRuc> w = otvori();
        QVERIFY(w);
        klikni(w->Check1);
        QVERIFY(w->Check1->isChecked());
        klikni(w->cmdIzbor[2]);
        // The item's average purchase price of the day: its one input at 1.
        QCOMPARE(podnozje(w, "Nabavna"), QStringLiteral("1.00"));
        // The panel holds the last text set. Location 01 has a single output, so that text names
        // A-1.
        QCOMPARE(panel.tekst, QStringLiteral("Ažuriram nabavne cene za dokument A-1"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = 1")), QStringLiteral("1.0000"));
        // Outputs of another location stay as they were.
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = 4")), QStringLiteral("2.0000"));
    }

    // Older books without the two purchase-price columns get them at the
    // opening, with the reminder twice, the costing lines first.
    void kolone()
    {
        // The columns are dropped before the window is created, because opening it is what adds
        // them.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE KalkMP DROP COLUMN NCena"),
                           QStringLiteral("ALTER TABLE Izlaz DROP COLUMN NabCena")}));
        QPointer<frmRobnoRekRuc> w = otvori();
        QVERIFY(w);
        const QString poruka = QStringLiteral("Molim Vas obavezno uključite ažuriranje nabavnih cena !!");
        QCOMPARE(f->messages.texts(), (QStringList{poruka, poruka}));
        // Names are compared without regard to case, since PostgreSQL folds unquoted identifiers
        // to lower case.
        QVERIFY(db::catalogColumns(f->con(), QStringLiteral("KalkMP")).contains(QStringLiteral("NCena"), Qt::CaseInsensitive));
        QVERIFY(db::catalogColumns(f->con(), QStringLiteral("Izlaz")).contains(QStringLiteral("NabCena"), Qt::CaseInsensitive));
        delete w;
        // Opened again: nothing to add, nothing said.
        f->messages.clear();
        w = otvori();
        QVERIFY(w);
        QVERIFY(f->messages.texts().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc must be included
// after it.
VRK_TEST_MAIN(TstFrmRobnoRekRuc)
#include "tst_frmrobnorekruc.moc"
