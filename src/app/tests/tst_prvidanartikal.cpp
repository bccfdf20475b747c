// An item added in "Unos Artikala" while the program runs, after the other
// windows read the items: typed at once into a costing line, the till's
// line and a count's line, each window finds it (the count and the till
// with its price), without the F3 list or a restart.  Walked in the real main window on a new demo,
// with keys and clicks only.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"

#include "platform/grid/DataGridColumn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

using namespace prvidan;

namespace tst_prvidanartikal_detail {

// A box of the form clicked, emptied and typed into, then left with Tab.
void upisiPolje(QWidget* forma, const char* ime, const QString& tekst)
{
    auto* e = dete<QLineEdit>(forma, ime);
    QVERIFY2(e, ime);
    QVERIFY2(klik(e), ime);
    taster(Qt::Key_A, Qt::ControlModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// The column of the grid under this caption; -1 when none.
int kolona(vrk::DataGrid* g, const QString& natpis)
{
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i)->caption() == natpis)
            return i;
    return -1;
}

QString celija(vrk::DataGrid* g, int red, int k)
{
    return g->viewModel()->index(red, k).data().toString();
}

} // namespace tst_prvidanartikal_detail

using namespace tst_prvidanartikal_detail;

class TstPrviDanArtikal : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

    // Šifarnici > 1. Unos Artikala: a new item 000011 with its prices,
    // saved, the window left with Esc.
    void noviArtikal()
    {
        QVERIFY(Program::aktivirajGlavnu());
        m_p.poruke->clear();
        bool upisan = false;
        // The demo's item form is the simplified one; opened from the menu
        // it starts a new item at once.
        const bool dosao = uDijalogu("vrk::master::frmArtikliLite", [&](QWidget* d) {
            QWidget* nav = dete<QWidget>(d, "Navigator");
            auto* novi = dete<QAbstractButton>(nav, "cmdNovi");
            if (novi && novi->isEnabled() && !klik(novi))
                return;
            upisiPolje(d, "txtSifra", QStringLiteral("000011"));
            upisiPolje(d, "txtNaziv", QStringLiteral("Sok od zove"));
            upisiPolje(d, "txtCena_0", QStringLiteral("4,50"));
            upisiPolje(d, "txtCena_1", QStringLiteral("3,20"));
            if (!klik(dete<QAbstractButton>(nav, "cmdUpis")))
                return;
            upisan = true;
            taster(Qt::Key_Escape);
        }, [] { meni(Qt::Key_S, {Qt::Key_1}); });
        QVERIFY2(dosao, qPrintable(poruke()));
        QVERIFY2(upisan, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Artikal = '000011'")).toString(),
                 QStringLiteral("Sok od zove"));
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void newItemIsFoundEverywhere()
    {
        // The costing of the demo open on its lines: the items are read.
        QWidget* kalk = formaIzMenija(Qt::Key_R, {Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(kalk, qPrintable(poruke()));
        auto* grid = dete<vrk::DataGrid>(kalk, "grdStavke");
        QVERIFY(grid);
        const int linija = grid->viewModel()->rowCount();

        noviArtikal();
        if (QTest::currentTestFailed())
            return;

        // ---- the costing line ----
        kalk->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(kalk->window()));
        QWidget* nav = dete<QWidget>(kalk, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        QVERIFY(klikCelije(grid, linija, 0));
        kucaj(QStringLiteral("000011"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 8, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 9, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("3,20"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, linija + 1, 0));
        taster(Qt::Key_Escape);
        // The demo's costing is posted: the line is written, and the window
        // says that its postings now differ from it.
        QVERIFY2(m_p.poruke->texts().size() == 1
                     && m_p.poruke->texts().first().startsWith(QStringLiteral("Kalkulacija KV-1 je proknjižena"))
                     && m_p.poruke->texts().first().contains(QStringLiteral("razlikuju")),
                 qPrintable(poruke()));
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = '000011'")).toInt();
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Sifra = ?"), {sifra}).toInt(), 1);
        // The line holds the new item and the supplier price typed.
        QCOMPARE(QString::number(jedan(QStringLiteral("SELECT FakCena FROM Kalk WHERE Sifra = ?"), {sifra}).toDouble(),
                                 'f', 2),
                 QStringLiteral("3.20"));

        // ---- the till's line: the item sold with its name and a price ----
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* kasa = nullptr;
        int racun = 0;
        m_p.prodajaUProdavnici(kasa, racun);
        if (QTest::currentTestFailed())
            return;
        QWidget* knav = dete<QWidget>(kasa, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(knav, "cmdStavke")));
        auto* kgrid = dete<vrk::DataGrid>(kasa, "grdStavke");
        QVERIFY(kgrid && kgrid->isVisible());
        m_p.poruke->clear();
        QVERIFY(kucajStavke(kgrid, {{"000011", "2"}}, 0));
        // Known at once; nothing of it stands in the shop yet.
        QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Nemate dovoljno na zalihama")});
        QCOMPARE(jedan(QStringLiteral("SELECT Sifra FROM Izlaz WHERE Broj = ?"), {racun}).toInt(), sifra);
        QCOMPARE(kgrid->viewModel()->index(0, kgrid->column(QStringLiteral("Naziv"))->index()).data().toString(),
                 QStringLiteral("Sok od zove"));
        QVERIFY2(jedan(QStringLiteral("SELECT Cena FROM Izlaz WHERE Broj = ?"), {racun}).toDouble() > 0,
                 qPrintable(jedan(QStringLiteral("SELECT Cena FROM Izlaz WHERE Broj = ?"), {racun}).toString()));
    }

    // Maloprodaja > 5. Popis > 2. Redovan Popis: a count open before the
    // item was saved takes it on its next line.
    void newItemIsFoundInTheCount()
    {
        QWidget* popis = formaIzMenija(Qt::Key_M, {Qt::Key_5, Qt::Key_2}, "vrk::goods::frmPopis");
        QVERIFY2(popis, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(popis, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (dete<QAbstractButton>(nav, "cmdUpis")->isEnabled())
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM Popis0")).toInt();
        QVERIFY(broj > 0);

        noviArtikal();
        if (QTest::currentTestFailed())
            return;

        popis->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(popis->window()));
        // The count's lines are typed straight into its grid.
        auto* grid = dete<vrk::DataGrid>(popis, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        m_p.poruke->clear();
        QVERIFY(kucajStavke(grid, {{"000011", "4"}}, 0));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = '000011'")).toInt();
        // The line holds the item, the quantity counted and the item's price.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ? AND Sifra = ?"), {broj, sifra}).toInt(), 1);
        QCOMPARE(QString::number(jedan(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = ? AND Sifra = ?"),
                                       {broj, sifra})
                                     .toDouble(),
                                 'f', 2),
                 QStringLiteral("4.00"));
        QCOMPARE(QString::number(jedan(QStringLiteral("SELECT Cena FROM Popis WHERE Broj = ? AND Sifra = ?"), {broj, sifra})
                                     .toDouble(),
                                 'f', 2),
                 QStringLiteral("4.50"));
    }
};

VRK_TEST_MAIN(TstPrviDanArtikal)
#include "tst_prvidanartikal.moc"
