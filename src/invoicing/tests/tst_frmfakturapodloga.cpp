// The invoice print set-up dialog headless on both databases: the table and
// its first row made by the engine, the English row, what survives a cancel,
// and the report-name boxes that may not be left empty.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "invoicing/InvoicingServices.h"
#include "invoicing/print/frmFakturaPodloga.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmFakturaPodloga;

class TstFrmFakturaPodloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    static QLineEdit* box(frmFakturaPodloga& d, const char* kolona)
    {
        return qobject_cast<QLineEdit*>(d.polje(QString::fromLatin1(kolona)));
    }
    QString red(int id, const char* kolona)
    {
        return f->tekst(QStringLiteral("SELECT %1 FROM setupf WHERE IDSetup = ?").arg(QString::fromLatin1(kolona)), {id});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup() { f.reset(); }

    void registered()
    {
        invoicing::registerServices();
        QVERIFY(app::imaFormu(QStringLiteral("frmFakturaPodloga")));
    }

    // An empty table: the engine adds the local row, the boxes show it with
    // the column sizes as their lengths.
    void emptyTableGetsTheLocalRow()
    {
        frmFakturaPodloga d;
        QVERIFY(d.otvori());
        QCOMPARE(d.windowTitle(), QStringLiteral("Podešavanje faktura"));
        QCOMPARE(box(d, "Potpis1")->text(), QStringLiteral("Fakturisao:"));
        QCOMPARE(box(d, "Report")->text(), QStringLiteral("Faktura"));
        QCOMPARE(box(d, "Potpis1")->maxLength(), 20);
        QCOMPARE(box(d, "cSvega")->maxLength(), 25);
        QCOMPARE(d.cmdEnglish()->toolTip(), QStringLiteral("Tekstovi na engleskom"));
        QCOMPARE(box(d, "ReportUsluge")->toolTip(), QStringLiteral("Naziv izveštaja koji odredjuje oblik fakture"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM setupf")), 1);
    }

    // A table the engine cannot make (no system row, a refused table): the
    // message after one retry, no dialog.
    void nothingToEdit()
    {
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE setupf")));
        // The engine's making of the table fails: a view of that name is in the way.
        QVERIFY(f->con().execute(QStringLiteral("CREATE VIEW setupf AS SELECT 1 AS IDSetup, 'x' AS Potpis1 "
                                                "FROM Objekat WHERE 1 = 0")));
        frmFakturaPodloga d;
        QVERIFY(!d.otvori());
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Podaci za podešavanje fakture ne postoje"));
    }

    // "English": row 2 added and shown; a row-1 edit saved by the switch
    // survives "&Odustani", the row-2 edit made after it does not.
    void languageRowsAndCancel()
    {
        {
            frmFakturaPodloga d;
            QVERIFY(d.otvori());
            QCOMPARE(d.cmdEnglish()->text(), QStringLiteral("English"));
            QLineEdit* potpis1 = box(d, "Potpis1");
            potpis1->clear();
            QTest::keyClicks(potpis1, QStringLiteral("Izdao"));
            d.cmdEnglish()->click();
            QCOMPARE(d.cmdEnglish()->text(), QStringLiteral("Maternji"));
            QCOMPARE(potpis1->text(), QStringLiteral("Invoiced by"));
            QCOMPARE(box(d, "cUkupno")->text(), QStringLiteral("Netto Price"));
            QCOMPARE(QStringList({red(2, "cRabat"), red(2, "cTotal"), red(2, "cPorez1"), red(2, "cSvega")}),
                     QStringList({"-Discount", "=Total amount", "VAT", "Total to pay"}));
            QCOMPARE(red(1, "Potpis1"), QStringLiteral("Izdao"));
            QTest::keyClicks(box(d, "cUkupno"), QStringLiteral(" net"));
            d.cmdOdustani()->click();
        }
        QCOMPARE(red(1, "Potpis1"), QStringLiteral("Izdao"));
        QCOMPARE(red(2, "cUkupno"), QStringLiteral("Netto Price"));

        // Again: the row 2 is found, the next press shows row 1 and "Engleski".
        frmFakturaPodloga d;
        QVERIFY(d.otvori());
        d.cmdEnglish()->click();
        QCOMPARE(box(d, "Potpis1")->text(), QStringLiteral("Invoiced by"));
        d.cmdEnglish()->click();
        QCOMPARE(d.cmdEnglish()->text(), QStringLiteral("Engleski"));
        QCOMPARE(box(d, "Potpis1")->text(), QStringLiteral("Izdao"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM setupf")), 2);
        // "&U redu" saves the edit of the row shown.
        QTest::keyClicks(box(d, "Potpis2"), QStringLiteral("Magacin"));
        d.cmdURedu()->click();
        QCOMPARE(red(1, "Potpis2"), QStringLiteral("Magacin"));
    }

    // An emptied report name keeps the focus; Enter moves on as Tab.
    void emptyReportNameKeepsTheFocus()
    {
        frmFakturaPodloga d;
        QVERIFY(d.otvori());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QLineEdit* report = box(d, "Report");
        report->setFocus();
        QTRY_VERIFY(report->hasFocus());
        report->selectAll();
        QTest::keyClick(report, Qt::Key_Delete);
        QCOMPARE(report->text(), QString());
        QTest::keyClick(report, Qt::Key_Tab);
        QVERIFY(report->hasFocus());
        QTest::keyClicks(report, QStringLiteral("Faktura"));
        QTest::keyClick(report, Qt::Key_Return);
        QTRY_VERIFY(!report->hasFocus());
        d.cmdOdustani()->click();
    }
};

VRK_TEST_MAIN(TstFrmFakturaPodloga)
#include "tst_frmfakturapodloga.moc"
