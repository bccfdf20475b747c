// The cash-flow window driven as a user drives it: the first opening of an
// older book, the list with its footers, the extended controls of the next
// opening, the monthly summary chosen from the month list by the keyboard,
// the pivots of both options, the summary box, the export titles, and a
// confirmed text that is not one query.
#include "testsupport/TestMain.h"
#include "ledger/cashflow/tests/CashFlowFixture.h"
#include "assets/tests/AlatZaTest.h"
#include "core/registry/Forme.h"
#include "ledger/cashflow/frmCashFlow.h"
#include "platform/ado/Recordset.h"
#include "platform/core/FormatMarks.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using ledger::frmCashFlow;

namespace tst_frmcashflow_detail {

frmCashFlow* otvoreni()
{
    frmCashFlow* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCashFlow*>(w); c && !c->isHidden())
            f = c;
    return f;
}

// Answers as the scripted service does, after a real modal box has been
// shown over the active window and closed by the user's Esc: the window
// opened next meets the activation the box gives back.
class PraviUpit : public test::ScriptedMessageService
{
public:
    int message(const MessageRequest& r) override
    {
        prikazi(r.title);
        return ScriptedMessageService::message(r);
    }
    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        prikazi(title);
        return ScriptedMessageService::inputText(prompt, title, value);
    }

private:
    static void prikazi(const QString& naslov)
    {
        QDialog d(QApplication::activeWindow());
        d.setWindowTitle(naslov);
        QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
        d.exec();
    }
};

} // namespace tst_frmcashflow_detail

using namespace tst_frmcashflow_detail;

class TstFrmCashFlow : public QObject
{
    Q_OBJECT
    test::BazePoDijalektu<test::CashFlowFixture> baze{[](test::CashFlowFixture& f) { return f.pripremiCashFlow(); }};
    test::CashFlowFixture* f = nullptr;
    std::unique_ptr<test::ScriptedMessageService> poruke;
    QPointer<frmCashFlow> w;
    FormatMarks marks;

    template <class T = QPushButton> T* k(const char* ime) { return w->findChild<T*>(QLatin1String(ime)); }
    void klik(const char* ime) { QTest::mouseClick(k<QAbstractButton>(ime), Qt::LeftButton); }
    DataGrid* grid() { return k<DataGrid>("grid"); }
    bool otvori()
    {
        delete w.data();
        app::otvoriFormu(QStringLiteral("frmCashFlow"));
        w = otvoreni();
        return w;
    }
    QStringList podnozja()
    {
        QStringList p;
        for (int i = 0; i < grid()->columnCount(); ++i)
            p << grid()->column(i)->footerText();
        return p;
    }
    QString podnozje(const char* kolona) { return grid()->column(QLatin1String(kolona))->footerText(); }
    int redova() { return w->rezultat() ? int(w->rezultat()->recordCount()) : -1; }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // The workstation's marks: a point before the decimals, a comma
        // between thousands.
        marks = FormatMarks::defaults();
        FormatMarks m = marks;
        m.decimal = u'.';
        m.thousands = u',';
        FormatMarks::setDefaults(m);
        frmCashFlow::registruj();
        GridAlat::postaviProizvodjaca([] { return std::make_unique<test::AlatZaTest>(); });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = baze.za(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::appState().NoviKontniPlan = false;
        poruke = std::make_unique<test::ScriptedMessageService>();
        test::AlatZaTest::zapis.clear();
        QVERIFY(f->bezPogleda());
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE IF EXISTS CashFlowKonto"),
                           QStringLiteral("DROP TABLE IF EXISTS CashFlowPromena")}));
    }
    void cleanup()
    {
        delete w.data();
        MojModulGrid::cGrid().reset();
        poruke.reset();
    }
    void cleanupTestCase()
    {
        FormatMarks::setDefaults(marks);
        GridAlat::postaviProizvodjaca(nullptr);
        baze.oslobodi();
    }

    // The first opening: tables and the view made, the list with its
    // footers, and only the basic controls, since BankOut was not there.
    void firstOpening()
    {
        QVERIFY(otvori());
        QCOMPARE(poruke->texts(), QStringList{"Potvrdite Upit za CashFlow"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM CashFlowKonto")), QStringList{"4"});
        QCOMPARE(grid()->caption(), QStringLiteral("Cash Flow"));
        QCOMPARE(redova(), 2);
        QCOMPARE(podnozje("Duguje"), QStringLiteral("300.00"));
        QCOMPARE(podnozje("Potrazuje"), QStringLiteral("800.00"));
        QCOMPARE(grid()->column(1)->width(), 2440);
        QCOMPARE(grid()->column(8)->numberFormat(), QStringLiteral("0.00"));
        QStringList vidljivi;
        for (const char* ime : {"Option1", "Option2", "cboMes", "cmdKonta", "cmdAnaliticki", "cmdSve", "cmdExcel",
                                "cmdSuma", "cmdCashFlow", "cmdIzlaz"})
            if (k<QWidget>(ime)->isVisible())
                vidljivi << QLatin1String(ime);
        QCOMPARE(vidljivi, (QStringList{"cmdExcel", "cmdCashFlow", "cmdIzlaz"}));
        QVERIFY(grid()->isVisible());
        klik("cmdExcel");
        QCOMPARE(test::AlatZaTest::zapis, QStringList{"Excel:Cash Flow - Cash Flow:2"});
        klik("cmdIzlaz");
        QVERIFY(w.isNull() || w->isHidden());
    }

    // The window opened after its query box, a real one the user closed,
    // is the active window, not the window the box came back to.
    void opensInFrontAfterItsQueryBox()
    {
        QWidget glavni;
        glavni.show();
        QVERIFY(QTest::qWaitForWindowActive(&glavni));
        PraviUpit upit;
        QVERIFY(otvori());
        QCOMPARE(upit.texts(), QStringList{"Potvrdite Upit za CashFlow"});
        QTest::qWait(400);
        QCOMPARE(QApplication::activeWindow(), w.data());
    }

    // The next opening finds the views: every display, its totals and
    // captions, and the summary box.
    void extendedDisplays()
    {
        QVERIFY(otvori());
        QVERIFY(otvori());
        QCOMPARE(poruke->texts(), QStringList{"Potvrdite Upit za CashFlow"});
        QVERIFY(k("cmdSuma")->isVisible());

        klik("cmdSuma");
        QCOMPARE(poruke->last().text, QStringLiteral("Početno stanje: 250.00\r\nPriliv (Cash INFlow): 800.00\r\n"
                                                     "Odliv (Cash OUTFlow): 300.00\r\nTotal Cash Flow: 500.00\r\n"
                                                     "Total Cash Flow + Poč.stanje 750.00\r\n"));
        QCOMPARE(poruke->last().style, int(MsgInformation));

        // The month list by the keyboard: each step shows its month.
        auto* mes = k<QComboBox>("cboMes");
        mes->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(mes, Qt::Key_Down);
        QCOMPARE(mes->currentText(), QStringLiteral("3"));
        QCOMPARE(grid()->caption(), QStringLiteral("Cash Flow za Mjesec 3"));
        QCOMPARE(redova(), 1);
        QCOMPARE(podnozje("InFlow"), QStringLiteral("800.00"));
        QCOMPARE(grid()->column(2)->footerText(), QStringLiteral("Total Flow: 800.00"));
        QCOMPARE(grid()->column(2)->width(), 3000);
        klik("cmdExcel");
        klik("cmdCashFlow");
        QCOMPARE(redova(), 1);
        QCOMPARE(podnozje("Potrazuje"), QStringLiteral("800.00"));

        // The options show the account pivot of their side.
        klik("Option2");
        QCOMPARE(grid()->caption(), QStringLiteral("InFlow"));
        QCOMPARE(podnozja().mid(2), (QStringList{"0.00", "0.00", "800.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                                 "0.00", "0.00", "0.00", "0.00", "800.00"}));
        klik("Option1");
        QCOMPARE(grid()->caption(), QStringLiteral("OutFlow"));
        QCOMPARE(f->tekst(w->rezultat()->value(QStringLiteral("Konto"))), QStringLiteral("4330"));
        QCOMPARE(podnozja().value(5), QStringLiteral("300.00"));
        QCOMPARE(grid()->column(5)->width(), 1020);
        klik("cmdAnaliticki");
        QCOMPARE(podnozja().value(7), QStringLiteral("300.00"));
        QCOMPARE(grid()->column(6)->width(), 960);
        klik("cmdSve");
        QCOMPARE(redova(), 1);
        QCOMPARE(grid()->column(QStringLiteral("Duguje"))->numberFormat(), QStringLiteral("#,##0.00"));
        QCOMPARE(podnozje("Duguje"), QStringLiteral("300.00"));
        klik("cmdExcel");
        QCOMPARE(test::AlatZaTest::zapis,
                 (QStringList{"Excel:Cash Flow - Cash Flow za Mjesec 3:1", "Excel:Cash Flow - OutFlow:1"}));
        QVERIFY(MojModulGrid::cGrid() && MojModulGrid::cGrid()->grdTabela() == grid());
    }

    // A confirmed text of two commands makes nothing and runs nothing; the
    // window shows an empty grid and exports nothing.
    void refusedViewText()
    {
        poruke->answerText(QStringLiteral("SELECT 1; DROP TABLE Promet"));
        QVERIFY(otvori());
        QCOMPARE(poruke->texts(),
                 (QStringList{"Potvrdite Upit za CashFlow", "Upit za CashFlow mora biti jedan SELECT upit."}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Promet")), QStringList{"7"});
        QCOMPARE(grid()->columnCount(), 0);
        QVERIFY(!w->rezultat());
        klik("cmdExcel");
        QVERIFY(test::AlatZaTest::zapis.isEmpty());
    }

    // A display whose statement fails is reported and left empty.
    void failingDisplay()
    {
        QVERIFY(otvori());
        QVERIFY(otvori());
        QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW BankZFloowM")}));
        poruke->clear();
        auto* mes = k<QComboBox>("cboMes");
        mes->setFocus();
        QTest::keyClick(mes, Qt::Key_Down);
        QCOMPARE(poruke->titles(), QStringList{"Izvestaj o gresci"});
        QVERIFY(!w->rezultat());
        QCOMPARE(grid()->columnCount(), 0);
    }
};

VRK_TEST_MAIN(TstFrmCashFlow)
#include "tst_frmcashflow.moc"
