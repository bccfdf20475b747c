// The count and levelling editor headless on both databases, driven by
// keys and clicks with scripted answers: each kind's window, rights and
// the shop manager, a new header and its numbers, the footers, the line
// typed through the code box with its books, a repeated article, the
// posted lock, the merge of two selected counts, the quick entry and the
// closing question.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"
#include "../../../core/tests/SettingsFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "ui/grid/StampaTabele.h"
#include "goods/count/frmPopis.h"
#include "master/items/frmArtikalUnos.h"
#include "platform/grid/DataGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmPopis;

namespace tst_frmpopis_detail {

void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
}

void pusti()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace tst_frmpopis_detail

using namespace tst_frmpopis_detail;

class TstFrmPopis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> podesavanja;
    std::unique_ptr<test::PopisFixture> f;
    test::StatusPanelZaTest panel;
    QPointer<frmPopis> w;
    QStringList prava;  // "kljuc:nivo" granted

    frmPopis* otvori(int vrsta)
    {
        w = frmPopis::Prikaz(vrsta);
        if (!w)
            return nullptr;
        w->resize(1000, 600);
        w->showNormal();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the window did not become active");
        return w;
    }
    // The article typed into the new line's code cell, as the user types it:
    // its first character starts the box over the cell, Enter leaves it.
    MaskedLineEdit* kucajArtikal(const QString& kod)
    {
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), kod.at(0).toLatin1());
        MaskedLineEdit* box = w->txtArtikal;
        if (!box->isVisible())
            return nullptr;
        QTest::keyClicks(box, kod.mid(1));
        QTest::keyClick(box, Qt::Key_Return);
        pusti();
        return box;
    }
    // Types into the current cell of the lines and leaves it with Enter.
    void kucajCeliju(const QString& tekst)
    {
        QTableView* v = w->grdStavke->view();
        QTest::keyClicks(v, tekst.left(1));
        QWidget* editor = QApplication::focusWidget();
        if (editor && editor != v)
            QTest::keyClicks(editor, tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
    }
    // Writes the current line by leaving it for the new-row line below.
    void zapisiRed()
    {
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Down);
        pusti();
    }
    QString podnozje(int kolona) const { return w->grdStavke->column(kolona)->footerText(); }
    QVariant sql(const QString& s, const QVariantList& p = {}) { return f->skalar(s, p); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        podesavanja = std::make_unique<test::SettingsFixture>();
        f = std::make_unique<test::PopisFixture>();
        if (!f->pripremiPopis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            podesavanja.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        frmPopis::registruj();
        app::statusPanel() = &panel;
        prava = {QStringLiteral("VP Popis:4"), QStringLiteral("MP Popis:4"), QStringLiteral("VP Nivel:4"),
                 QStringLiteral("MP Nivel:4")};
        app::postaviProveruPrava([this](const QString& kljuc, int nivo) {
            for (const QString& p : std::as_const(prava))
                if (p.section(u':', 0, 0) == kljuc && nivo <= p.section(u':', 1).toInt())
                    return true;
            return false;
        });
        // Stock of the items at the warehouse and the shop.
        QVERIFY(f->zaliha(QStringLiteral("01"), 5, 10));
        QVERIFY(f->zaliha(QStringLiteral("02"), 5, 4));
    }
    void cleanup()
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        app::opcije().Zabrana = false;
        app::statusPanel() = nullptr;
        app::odjaviFormu(QStringLiteral("frmStanje"));
        MojModulGrid::postaviStampacTabele(nullptr);
        app::konfiguracija().ArtikalBarkodSifra = 0;
        f.reset();
        podesavanja.reset();
    }

    void eachKindOpensItsWindow_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("kolona4");
        QTest::addColumn<bool>("knjige");
        QTest::newRow("100") << 100 << "Popis" << "02" << "Nabavna Cijena" << false;
        QTest::newRow("104") << 104 << "Popis" << "02" << "Nabavna Cijena" << true;
        QTest::newRow("0") << 0 << "Popis" << "02" << "Nabavna Cijena" << true;
        QTest::newRow("120") << 120 << "Popis" << "01" << "Nabavna Cijena" << false;
        QTest::newRow("124") << 124 << "Popis" << "01" << "Nabavna Cijena" << true;
        QTest::newRow("223") << 223 << "Popis" << "01" << "Nabavna Cijena" << true;
        QTest::newRow("123") << 123 << "Nivelacije" << "01" << "Stara Cijena" << false;
        QTest::newRow("103") << 103 << "Nivelacije" << "02" << "Stara Cijena" << false;
    }
    void eachKindOpensItsWindow()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, naslov);
        QFETCH(QString, objekat);
        QFETCH(QString, kolona4);
        QFETCH(bool, knjige);
        const app::Ishod r = app::otvoriFormu(QStringLiteral("frmPopis"), {vrsta});
        QVERIFY(r.uspeh);
        w = qobject_cast<frmPopis*>(r.forma);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), naslov);
        QCOMPARE(w->lblBroj->text(), vrsta == 123 || vrsta == 103 ? QStringLiteral("Broj nivelacije") : QStringLiteral("Broj popisa"));
        QVERIFY(w->cboObjekat->count() > 0);
        QVERIFY(w->cboObjekat->itemText(0).startsWith(objekat));
        const bool popis = naslov == QLatin1String("Popis");
        QCOMPARE(w->mnuPopis->menuAction()->isVisible(), popis);
        QCOMPARE(w->mnuStampa->menuAction()->isVisible(), popis);
        QCOMPARE(w->mnuNivelacije->menuAction()->isVisible(), !popis);
        QVERIFY(w->mnuTabela->menuAction()->isVisible());
        QCOMPARE(w->grdStavke->columnCount(), 17);
        QCOMPARE(w->grdStavke->column(4)->caption(), kolona4);
        QCOMPARE(w->grdStavke->column(7)->isVisible(), popis ? knjige : true);
        QCOMPARE(w->grdStavke->column(9)->isVisible(), knjige);
        QCOMPARE(w->grdStavke->column(6)->isVisible(), !popis);
        if (vrsta == 100 || vrsta == 120) {
            QCOMPARE(w->grdStavke->column(4)->width(), 1475);
            QCOMPARE(w->grdStavke->column(5)->width(), 1475);
        }
        QVERIFY(w->grdStavke->column(1)->width() >= 2400);
    }

    void kindsThatCannotOpen()
    {
        // A kind outside the table, and a warehouse count without warehouses.
        QVERIFY(!frmPopis::Prikaz(999));
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Greska u pristupu podacima"));
        f->messages.clear();
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Tip = 2")}));
        QVERIFY(!frmPopis::Prikaz(124));
        QCOMPARE(f->messages.shown().size(), 1);
    }

    void shopManagerSeesPostingButNoNewDocument()
    {
        prava.clear();
        app::prava().PravoSefProdavnice = true;
        QVERIFY(otvori(103));
        QVERIFY(!w->cmdUpis->isHidden());
        // The navigator offers no new document.
        QVERIFY(!w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi"))->isEnabled());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        delete w;
        // Without the manager's right the button stays hidden.
        app::prava().PravoSefProdavnice = false;
        QVERIFY(otvori(103));
        QVERIFY(w->cmdUpis->isHidden());
    }

    void newHeaderTakesItsNumbers()
    {
        QVERIFY(otvori(124));
        klik(w->Navigator, "cmdNovi");
        pusti();
        QCOMPARE(w->rs0()->value(QStringLiteral("Broj")).toInt(), 1);
        const QString za01 = w->txtZagl[0]->text();
        QVERIFY(!za01.isEmpty());
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("01"));
        // The posted mark is the posting's, never typed.
        QVERIFY(!w->chkKnjizeno->isEnabled());
        // Another location typed, then the number box: its number.
        w->txtObjekat->setFocus();
        w->txtObjekat->selectAll();
        QTest::keyClicks(w->txtObjekat, QStringLiteral("03"));
        w->txtZagl[0]->setFocus();
        pusti();
        QVERIFY(w->txtZagl[0]->text().startsWith(QStringLiteral("03")));
        QVERIFY(za01.startsWith(QStringLiteral("01")));
        // The date box cannot be left without a date.
        w->txtZagl[1]->setFocus();
        w->txtZagl[1]->selectAll();
        QTest::keyClick(w->txtZagl[1], Qt::Key_Delete);
        QTest::keyClick(w->txtZagl[1], Qt::Key_Tab);
        pusti();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtZagl[1]));
        QTest::keyClicks(w->txtZagl[1], QStringLiteral("10.06.2024"));
        QTest::keyClick(w->txtZagl[1], Qt::Key_Tab);
        pusti();
        QVERIFY(QApplication::focusWidget() != w->txtZagl[1]);
        klik(w->Navigator, "cmdUpis");
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis0 WHERE Broj = 1 AND Promena = 124 AND Objekat = '03'")).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT Popis FROM Popis0 WHERE Broj = 1")).toInt(), 1);
        QVERIFY(!sql(QStringLiteral("SELECT Dokument FROM Popis0 WHERE Broj = 1")).toString().isEmpty());
        // The next new header is offered the next numbers.
        klik(w->Navigator, "cmdNovi");
        pusti();
        QCOMPARE(w->rs0()->value(QStringLiteral("Broj")).toInt(), 2);
        klik(w->Navigator, "cmdOdustani");
        pusti();
    }

    // The location typed and left straight for the save, the number boxes
    // never visited: the document is still numbered in its location's
    // series, with the keys (Tab on) and with the mouse.
    void newHeaderNumberFollowsTheLocationLeftForTheSave_data()
    {
        QTest::addColumn<bool>("tipkama");
        QTest::newRow("Tab") << true;
        QTest::newRow("mouse") << false;
    }
    void newHeaderNumberFollowsTheLocationLeftForTheSave()
    {
        QFETCH(bool, tipkama);
        QVERIFY(otvori(124));
        klik(w->Navigator, "cmdNovi");
        pusti();
        QVERIFY(w->txtZagl[0]->text().startsWith(QStringLiteral("01")));
        QTest::mouseClick(w->txtObjekat, Qt::LeftButton, {}, w->txtObjekat->rect().center());
        QTest::keyClick(w->txtObjekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat, QStringLiteral("03"));
        if (tipkama)
            QTest::keyClick(w->txtObjekat, Qt::Key_Tab);
        pusti();
        klik(w->Navigator, "cmdUpis");
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(sql(QStringLiteral("SELECT Objekat FROM Popis0 WHERE Broj = 1")).toString().trimmed(), QStringLiteral("03"));
        const QString dokument = sql(QStringLiteral("SELECT Dokument FROM Popis0 WHERE Broj = 1")).toString();
        QVERIFY2(dokument.startsWith(QStringLiteral("03")), qPrintable(dokument));
    }

    // A location the list lacks is refused at "Upis", new header or changed,
    // count or levelling: nothing stored, the keyboard back in its box; the
    // code put right is then taken.
    void unknownLocationRefusedAtUpis_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("izmena");
        QTest::newRow("popis, novi") << 124 << QStringLiteral("Popis0") << false;
        QTest::newRow("popis, izmena") << 124 << QStringLiteral("Popis0") << true;
        QTest::newRow("nivelacija, novi") << 103 << QStringLiteral("NivelMP0") << false;
        QTest::newRow("nivelacija, izmena") << 103 << QStringLiteral("NivelMP0") << true;
    }
    void unknownLocationRefusedAtUpis()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, tabela);
        QFETCH(bool, izmena);
        if (izmena)
            QVERIFY(f->zaglavlje(tabela, 1, vrsta, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(vrsta));
        klik(w->Navigator, izmena ? "cmdIzmena" : "cmdNovi");
        pusti();
        const QString pocetni = w->txtObjekat->text();
        const auto upisi = [&](const QString& kod) {
            QTest::mouseClick(w->txtObjekat, Qt::LeftButton, {}, w->txtObjekat->rect().center());
            QTest::keyClick(w->txtObjekat, Qt::Key_End);
            QTest::keyClicks(w->txtObjekat, kod);
            QTest::keyClick(w->txtObjekat, Qt::Key_Tab);
            pusti();
            f->messages.clear();
            klik(w->Navigator, "cmdUpis");
            pusti();
        };
        // The code typed after the one the box holds, as a user clicking in it does.
        upisi(QStringLiteral("02"));
        const QString pogresan = pocetni + QStringLiteral("02");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Objekat %1 ne postoji u šifarniku objekata.").arg(pogresan)});
        QVERIFY(w->Navigator->formMode() != int(RecordNavigator::BrowseMode));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtObjekat));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Objekat = ?").arg(tabela), {pogresan}).toInt(), 0);
        // Put right: the typed code replaced by a location of the list (a
        // levelling's kept at selling prices: 03 has none to level).
        const QString ispravan = vrsta == 124 ? QStringLiteral("03") : QStringLiteral("02");
        QTest::keyClick(w->txtObjekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat, ispravan);
        QTest::keyClick(w->txtObjekat, Qt::Key_Tab);
        pusti();
        f->messages.clear();
        klik(w->Navigator, "cmdUpis");
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(sql(QStringLiteral("SELECT Objekat FROM %1 WHERE Broj = 1").arg(tabela)).toString().trimmed(), ispravan);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1);
    }

    void footersAndTheDifference()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 11)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {4, 5, 5, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("60"),
                                                       QStringLiteral("T21"), 21, 3.5, QStringLiteral("8")}));
        QVERIFY(otvori(124));
        // The last header stands: no lines.
        QCOMPARE(w->lBrojDokumenta, 2);
        for (int k : {3, 7, 9})
            QCOMPARE(podnozje(k), QStringLiteral("0"));
        for (int k : {4, 5, 6, 8, 10})
            QCOMPARE(podnozje(k), QStringLiteral("0,00"));
        QVERIFY(!w->cmdUpis->isEnabled());
        klik(w->Navigator, "cmdPrvi");
        pusti();
        QCOMPARE(w->lBrojDokumenta, 1);
        // In the program's number marks, as the cells show them.
        QCOMPARE(podnozje(3), QStringLiteral("5"));
        QCOMPARE(podnozje(9), QStringLiteral("1,5"));
        QCOMPARE(podnozje(4), QStringLiteral("40,00"));
        QCOMPARE(w->mRedBroj, 4);
        const QModelIndex razlika = w->grdStavke->viewModel()->index(0, 9);
        QCOMPARE(razlika.data().toString().replace(u',', u'.'), QStringLiteral("1.50"));
        QVERIFY(w->cmdUpis->isEnabled());
        // A new document shows its own empty footers, not the totals of the
        // one it was begun from; the line numbering follows on.
        klik(w->Navigator, "cmdNovi");
        pusti();
        for (int k : {3, 7, 9})
            QCOMPARE(podnozje(k), QStringLiteral("0"));
        for (int k : {4, 5, 6, 8, 10})
            QCOMPARE(podnozje(k), QStringLiteral("0,00"));
        QCOMPARE(w->mRedBroj, 4);
        klik(w->Navigator, "cmdOdustani");
        pusti();
        QCOMPARE(podnozje(4), QStringLiteral("40,00"));
    }

    void lineTypedThroughTheCodeBox_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<double>("kolicina");   // after the code: 1 for counts, the stock for levellings
        QTest::addColumn<double>("knjige");
        QTest::addColumn<QString>("iznos");
        QTest::newRow("count: books of the count date") << 124 << "01" << 1.0 << 10.0 << "3.00";
        QTest::newRow("opening count: no books") << 120 << "01" << 1.0 << 0.0 << "3.00";
        QTest::newRow("levelling: the stock, equal prices") << 123 << "01" << 10.0 << 10.0 << "0.00";
    }
    void lineTypedThroughTheCodeBox()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, objekat);
        QFETCH(double, kolicina);
        QFETCH(double, knjige);
        QFETCH(QString, iznos);
        const bool popis = vrsta != 123;
        const QString z = popis ? QStringLiteral("Popis0") : QStringLiteral("Nivel0");
        const QString t = popis ? QStringLiteral("Popis") : QStringLiteral("Nivel");
        QVERIFY(f->zaglavlje(z, 1, vrsta, objekat, QDate(2024, 6, 10)));
        // 10 in before the count's date, 3 sold after it.
        QVERIFY(f->knjizenje(1, 107, QDate(2024, 6, 1), objekat, 5, 10, 0));
        QVERIFY(f->knjizenje(2, 207, QDate(2024, 6, 11), objekat, 5, 0, 3));
        QVERIFY(otvori(vrsta));
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        QCOMPARE(w->grdStavke->currentColumn(), 3);
        QCOMPARE(w->grdStavke->column(3)->value().toDouble(), kolicina);
        zapisiRed();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 1 AND Sifra = 5").arg(t)).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM %1 WHERE Broj = 1").arg(t)).toDouble(), kolicina);
        QCOMPARE(sql(QStringLiteral("SELECT KKolicina FROM %1 WHERE Broj = 1").arg(t)).toDouble(), knjige);
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Iznos FROM %1 WHERE Broj = 1").arg(t))).toString(2), iznos);
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Cena FROM %1 WHERE Broj = 1").arg(t))).toString(2),
                 QStringLiteral("3.00"));
        QCOMPARE(sql(QStringLiteral("SELECT Tarifa FROM %1 WHERE Broj = 1").arg(t)).toString().trimmed(), QStringLiteral("T21"));
        QVERIFY(sql(QStringLiteral("SELECT RedBroj FROM %1 WHERE Broj = 1").arg(t)).toInt() >= 1);
        // The quantity typed moves the amount; a second line of the article is refused.
        if (popis) {
            w->grdStavke->setCurrentRow(0);
            w->grdStavke->setCurrentColumn(3);
            kucajCeliju(QStringLiteral("5"));
            zapisiRed();
            QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1")).toDouble(), 5.0);
            QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1"))).toString(2),
                     QStringLiteral("15.00"));
            // A quantity of 0 gives the amount 0.
            w->grdStavke->setCurrentRow(0);
            w->grdStavke->setCurrentColumn(3);
            kucajCeliju(QStringLiteral("0"));
            zapisiRed();
            QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Iznos FROM Popis WHERE Broj = 1"))).toString(2),
                     QStringLiteral("0.00"));
        }
        f->messages.clear();
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        zapisiRed();
        pusti();
        QVERIFY(f->messages.texts().contains(QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno")));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 1").arg(t)).toInt(), 1);
        QCOMPARE(w->grdStavke->currentRow(), 0);
        // The refused line took no number: the next article is the next line.
        const int prvi = sql(QStringLiteral("SELECT RedBroj FROM %1 WHERE Broj = 1 AND Sifra = 5").arg(t)).toInt();
        QVERIFY(kucajArtikal(QStringLiteral("C7")));
        zapisiRed();
        QCOMPARE(sql(QStringLiteral("SELECT RedBroj FROM %1 WHERE Broj = 1 AND Sifra = 7").arg(t)).toInt(), prvi + 1);
    }

    // A count line's purchase price is the location's average on the
    // count's date (its purchase value over its quantity), not the last or
    // a running price of the item's card: a shortage then takes out one
    // unit's value exactly.  Goods after the date do not count.
    void countLineTakesTheStockAveragePurchasePrice()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        struct L
        {
            int protokol, promena, dan;
            double ulaz, izlaz, nabCena;
        };
        for (const L& l : {L{1, 107, 1, 30, 0, 1.60}, L{2, 107, 2, -10, 0, 1.60}, L{3, 107, 3, 10, 0, 1.80},
                           L{4, 107, 11, 10, 0, 3.00}}) {
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) "
                                                    "VALUES (?, ?, ?, ?, '01')"),
                                     {l.protokol, l.promena, QStringLiteral("R-%1").arg(l.protokol),
                                      QDate(2024, 6, l.dan)}));
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                                    "Izlaz, Cena, ProdCena, NabCena) VALUES (?, 1, '01', 5, ?, ?, 3, 3, ?)"),
                                     {l.protokol, l.ulaz, l.izlaz, l.nabCena}));
        }
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = 40, Vrednost = 120, NabavnaVrednost = 80 "
                                                "WHERE Objekat = '01' AND Sifra = 5")));
        QVERIFY(otvori(124));
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        zapisiRed();
        // 50,00 for 30 on the 10th.
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT NabCena FROM Popis WHERE Broj = 1 AND Sifra = 5"))).toString(4),
                 QStringLiteral("1.6667"));
        QCOMPARE(sql(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1 AND Sifra = 5")).toDouble(), 30.0);
    }

    // A levelling's new line, its new price typed, then a way out: the
    // cursor down, "Novi" (the header moves under the open line) or the
    // window's close.  Each writes the line to the levelling it was typed
    // in, with the price typed, and the footer is that of the lines
    // stored.  Letters in the new price cost only the cell: said at once
    // and again at the way out, which stays shut until the cell is mended;
    // no line with the old price goes in meanwhile.
    void levellingLineByEveryWayOut_data()
    {
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<bool>("slova");
        for (const char* izlaz : {"dole", "Novi", "zatvaranje"}) {
            QTest::addRow("%s", izlaz) << QString::fromLatin1(izlaz) << false;
            QTest::addRow("slova, %s", izlaz) << QString::fromLatin1(izlaz) << true;
        }
    }
    void levellingLineByEveryWayOut()
    {
        QFETCH(QString, izlaz);
        QFETCH(bool, slova);
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->knjizenje(1, 107, QDate(2024, 6, 1), QStringLiteral("01"), 5, 10, 0));
        QVERIFY(otvori(123));
        QCOMPARE(w->lBrojDokumenta, 1);
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        DataGrid* g = w->grdStavke;
        QCOMPARE(g->currentColumn(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        pusti();
        QCOMPARE(g->currentColumn(), 5);
        auto linije = [this] {
            QStringList out;
            ado::Recordset rs;
            if (rs.open(QStringLiteral("SELECT Broj, Sifra, Kolicina, Cena, Iznos FROM Nivel ORDER BY Broj, RedBroj"),
                        f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
                for (; !rs.eof(); rs.moveNext())
                    out << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(rs.value(0).toInt())
                               .arg(rs.value(1).toInt())
                               .arg(rs.value(2).toDouble())
                               .arg(MojModul::NzIznos(rs.value(3)).toString(2), MojModul::NzIznos(rs.value(4)).toString(2));
            return out;
        };
        QPointer<frmPopis> ziva(w.data());
        auto izadji = [&] {
            if (izlaz == QLatin1String("dole"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            else if (izlaz == QLatin1String("Novi"))
                klik(w->Navigator, "cmdNovi");
            else
                w->close();
            pusti();
        };
        auto bezLazne = [this] {
            for (const QString& t : f->messages.texts())
                QVERIFY2(!t.contains(QStringLiteral("više ne postoji")), qPrintable(t));
        };
        if (slova) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
            f->messages.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            pusti();
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            f->messages.clear();
            izadji();
            QVERIFY(ziva && ziva->isVisible());
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            QCOMPARE(linije(), QStringList());
            QCOMPARE(w->lBrojDokumenta, 1);
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QVERIFY(g->isEditing());
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        } else {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        }
        pusti();
        f->messages.clear();
        izadji();
        bezLazne();
        QCOMPARE(linije(), QStringList{QStringLiteral("1|5|10|4.00|10.00")});
        if (izlaz == QLatin1String("zatvaranje")) {
            QVERIFY(!ziva || !ziva->isVisible());
            return;
        }
        if (izlaz == QLatin1String("Novi")) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
            klik(w->Navigator, "cmdOdustani");
            pusti();
        }
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(w->lBrojDokumenta, 1);
        QCOMPARE(MojModul::NzCeo(w->rs0()->value(QStringLiteral("Broj"))), 1);
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(podnozje(g->column(QStringLiteral("Iznos"))->index()), QStringLiteral("10,00"));
    }

    // A levelling of goods the location does not hold levels nothing: no
    // quantity of 1 is made up for it, so a new price carries no value.
    void levellingOfNoStockLevelsNothing()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(123));
        panel.istorija.clear();
        QVERIFY(kucajArtikal(QStringLiteral("C7")));
        QVERIFY(panel.istorija.contains(QStringLiteral("Ne postoji ulaz za ovaj artikal")));
        QCOMPARE(w->grdStavke->column(3)->value().toDouble(), 0.0);
        w->grdStavke->setCurrentColumn(5);
        kucajCeliju(QStringLiteral("15"));
        zapisiRed();
        QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM Nivel WHERE Broj = 1 AND Sifra = 7")).toDouble(), 0.0);
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Cena FROM Nivel WHERE Broj = 1"))).toString(2),
                 QStringLiteral("15.00"));
        QVERIFY(MojModul::NzIznos(sql(QStringLiteral("SELECT Iznos FROM Nivel WHERE Broj = 1"))).isZero());
    }

    // The levelling's footers under the old price, the new price and the
    // amount are the stock's value at each and their difference: 10 in
    // stock at 3,00 levelled to 4,00.
    void levellingFootersFollowItsPrices()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(123));
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        QCOMPARE(w->grdStavke->currentColumn(), 3);
        // On past the stock and the old price to the new price.
        QTableView* v = w->grdStavke->view();
        for (int i = 0; i < 5 && w->grdStavke->currentColumn() != 5; ++i)
            QTest::keyClick(v, Qt::Key_Right);
        QCOMPARE(w->grdStavke->currentColumn(), 5);
        kucajCeliju(QStringLiteral("4"));
        zapisiRed();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Broj = 1 AND Sifra = 5")).toInt(), 1);
        QCOMPARE(w->grdStavke->column(4)->caption(), QStringLiteral("Stara Cijena"));
        QCOMPARE(podnozje(3), QStringLiteral("10"));
        QCOMPARE(podnozje(4), QStringLiteral("30,00"));
        QCOMPARE(podnozje(5), QStringLiteral("40,00"));
        QCOMPARE(podnozje(6), QStringLiteral("10,00"));
    }

    // The article boxes lie over the lines of "2. Detalji": a line pending
    // in them when the user goes to "1. Tabela", by the mouse or by its
    // key, leaves no box over the list, and they come back with the page.
    void codeBoxGoesWithItsPage_data()
    {
        QTest::addColumn<bool>("tipkom");
        QTest::newRow("mouse") << false;
        QTest::newRow("Alt+1") << true;
    }
    void codeBoxGoesWithItsPage()
    {
        QFETCH(bool, tipkom);
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(124));
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), Qt::Key_A);
        QVERIFY(w->txtArtikal->isVisible());
        if (tipkom)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        else
            QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QVERIFY(w->grid->isVisible());
        QVERIFY(!w->txtArtikal->isVisible());
        QVERIFY(!w->mskNaziv->isVisible());
        if (tipkom)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
        else
            QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(1).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QVERIFY(!w->grid->isVisible());
        QVERIFY(w->txtArtikal->isVisible());
    }

    // A line typed and still in its cell when the list's tab is clicked is
    // written then; another count chosen in the list shows its own lines
    // with no article boxes of the first over them and no word of its
    // article on the status bar, and the first count keeps its typed line.
    void lineBeingTypedIsWrittenWhenTheListIsShown()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 11)));
        QVERIFY(otvori(124));
        QCOMPARE(w->lBrojDokumenta, 2);
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        QCOMPARE(w->grdStavke->currentColumn(), 3);
        // The status bar speaks of the article typed in this count.
        const QString oArtiklu = panel.text();
        QVERIFY(!oArtiklu.isEmpty());
        QTest::keyClicks(w->grdStavke->view(), QStringLiteral("4"));
        QVERIFY(w->grdStavke->isEditing());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 2 AND Sifra = 5")).toDouble(), 4.0);
        // The other count, picked in the list by the mouse.
        QTableView* lista = w->grid->view();
        int red = -1;
        for (int r = 0; r < lista->model()->rowCount() && red < 0; ++r)
            if (w->rs0()->valueAt(r, w->rs0()->field(QStringLiteral("Broj")).index()).toInt() == 1)
                red = r;
        QVERIFY(red >= 0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(red, 0)).center());
        pusti();
        QCOMPARE(w->lBrojDokumenta, 1);
        // The other count's article is not this count's word.
        QVERIFY2(panel.text().isEmpty(), qPrintable(panel.istorija.join(u'|')));
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(1).center());
        pusti();
        QVERIFY(!w->txtArtikal->isVisible());
        QVERIFY(!w->mskNaziv->isVisible());
        QCOMPARE(w->grdStavke->rowCount(), 0);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 2")).toInt(), 1);
    }

    // Lines typed while the header named no location are read again from
    // the books of the location the header is then saved with: a
    // levelling's quantity and old price are its stock row (10 at 3,00, so
    // the new price 4 levels 10,00), a count keeps its counted quantity and
    // takes that location's price and books, not the item's own price.
    void linesReadAgainWhenTheLocationIsSet_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::newRow("levelling") << 123;
        QTest::newRow("count") << 124;
    }
    void linesReadAgainWhenTheLocationIsSet()
    {
        QFETCH(int, vrsta);
        const bool popis = vrsta == 124;
        const QString t = popis ? QStringLiteral("Popis") : QStringLiteral("Nivel");
        QVERIFY(f->zaglavlje(t + u'0', 1, vrsta, QString(), QDate(2024, 6, 10)));
        QVERIFY(f->knjizenje(1, 107, QDate(2024, 6, 1), QStringLiteral("01"), 5, 10, 0));
        QVERIFY(otvori(vrsta));
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        if (popis) {
            w->grdStavke->setCurrentColumn(3);
            kucajCeliju(QStringLiteral("7"));
        } else {
            w->grdStavke->setCurrentColumn(5);
            kucajCeliju(QStringLiteral("4"));
        }
        zapisiRed();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 1").arg(t)).toInt(), 1);

        klik(w->Navigator, "cmdIzmena");
        pusti();
        w->txtObjekat->setFocus();
        w->txtObjekat->selectAll();
        QTest::keyClicks(w->txtObjekat, QStringLiteral("01"));
        klik(w->Navigator, "cmdUpis");
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(sql(QStringLiteral("SELECT Objekat FROM %1 WHERE Broj = 1").arg(t + u'0')).toString().trimmed(),
                 QStringLiteral("01"));
        const auto novac = [&](const char* kolona) {
            return MojModul::NzIznos(sql(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = 1").arg(QLatin1String(kolona), t)))
                .toString(2);
        };
        const auto kolicina = [&](const char* kolona) {
            return sql(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = 1").arg(QLatin1String(kolona), t)).toDouble();
        };
        if (popis) {
            QCOMPARE(kolicina("Kolicina"), 7.0);
            QCOMPARE(kolicina("KKolicina"), 10.0);
            QCOMPARE(novac("Cena"), QStringLiteral("3.00"));
            QCOMPARE(novac("KCena"), QStringLiteral("3.00"));
            QCOMPARE(novac("KIznos"), QStringLiteral("30.00"));
        } else {
            QCOMPARE(kolicina("Kolicina"), 10.0);
            QCOMPARE(kolicina("KKolicina"), 10.0);
            QCOMPARE(novac("KCena"), QStringLiteral("3.00"));
            QCOMPARE(novac("Cena"), QStringLiteral("4.00"));
            QCOMPARE(novac("Iznos"), QStringLiteral("10.00"));
        }
        // Saved again at the same location: nothing read again.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET Cena = 5 WHERE Objekat = '01'")}));
        klik(w->Navigator, "cmdIzmena");
        pusti();
        klik(w->Navigator, "cmdUpis");
        pusti();
        QCOMPARE(novac("KCena"), QStringLiteral("3.00"));
    }

    void codeBoxEdges()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        int lista = 0;
        app::registrujFormu(QStringLiteral("frmStanje"), [&lista](const QVariantList&, bool) {
            ++lista;
            return app::Ishod::ok();
        });
        QVERIFY(otvori(124));
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), '*');
        QVERIFY(w->txtArtikal->isVisible());
        QCOMPARE(lista, 1);
        // Esc in the box closes it; the lines keep the focus.
        QTest::keyClick(w->txtArtikal, Qt::Key_Escape);
        pusti();
        QVERIFY(!w->txtArtikal->isVisible());
        // An item with no stock row at the location: the text, no price.
        panel.istorija.clear();
        QVERIFY(kucajArtikal(QStringLiteral("C7")));
        QVERIFY2(panel.istorija.contains(QStringLiteral("Ne postoji ulaz za ovaj artikal")), qPrintable(panel.istorija.join(u'|')));
        // The books take nothing from a stock row that is not there.
        QVERIFY(MojModul::NzIznos(g->column(8)->value()).isZero());
        QCOMPARE(MojModul::NzBroj(g->column(7)->value()), 0.0);
        // Esc with the pending line drops it and stays in the lines.
        QTest::keyClick(g->view(), Qt::Key_Escape);
        pusti();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis")).toInt(), 0);
        // Esc with nothing pending goes to the navigator.
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Escape);
        pusti();
        QVERIFY(w->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->Navigator);
    }

    // The code box belongs to its line: Esc in the quantity typed after it
    // hides it, and once the navigator is on the count before, no line of
    // it changed and the box is gone.
    void codeBoxStaysWithItsLine()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("6")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 2, 124, QStringLiteral("01"), QDate(2024, 6, 11)));
        const QString prvi = QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1 AND RedBroj = 1 AND Sifra = 5 AND Kolicina = 2");
        QCOMPARE(sql(prvi).toInt(), 1);
        QVERIFY(otvori(124));
        auto dugme = [this](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        if (dugme("cmdPoslednji")->isEnabled())
            QTest::mouseClick(dugme("cmdPoslednji"), Qt::LeftButton);
        pusti();
        QCOMPARE(w->Navigator->recordset()->value(QStringLiteral("Broj")).toInt(), 2);
        QVERIFY(kucajArtikal(QStringLiteral("A5")));
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->grdStavke->view(), QStringLiteral("7"));
        QVERIFY(w->grdStavke->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pusti();
        QVERIFY(!w->txtArtikal->isVisible());
        QVERIFY(dugme("cmdPrethodni")->isEnabled());
        QTest::mouseClick(dugme("cmdPrethodni"), Qt::LeftButton);
        pusti();
        QCOMPARE(w->Navigator->recordset()->value(QStringLiteral("Broj")).toInt(), 1);
        QVERIFY(!w->txtArtikal->isVisible());
        QCOMPARE(sql(prvi).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Kolicina = 7")).toInt(), 0);
    }

    void postedLock_data()
    {
        QTest::addColumn<bool>("knjizen");
        QTest::addColumn<bool>("uFinansijskom");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QString>("pravo");
        QTest::addColumn<QString>("dozvole"); // add change delete
        QTest::newRow("in the ledger: nothing") << true << true << false << "VP Popis:4" << "000";
        QTest::newRow("superuser: everything") << true << true << true << "" << "111";
        QTest::newRow("not in the ledger, level 2") << true << false << false << "VP Popis:2" << "100";
        QTest::newRow("not in the ledger, level 3") << true << false << false << "VP Popis:3" << "110";
        QTest::newRow("not in the ledger, level 4") << true << false << false << "VP Popis:4" << "111";
        QTest::newRow("not posted, level 2") << false << false << false << "VP Popis:2" << "111";
        QTest::newRow("not posted, level 1") << false << false << false << "VP Popis:1" << "000";
    }
    void postedLock()
    {
        QFETCH(bool, knjizen);
        QFETCH(bool, uFinansijskom);
        QFETCH(bool, superuser);
        QFETCH(QString, pravo);
        QFETCH(QString, dozvole);
        app::opcije().Zabrana = true;
        app::prava().PravoSuperuser = superuser;
        prava = pravo.isEmpty() ? QStringList{} : QStringList{pravo};
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10), knjizen ? -1 : 0,
                             knjizen ? 55 : 0));
        if (uFinansijskom)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Konto, Duguje, Potrazuje) VALUES ('N1', 1, 55, '1320', 1, 0), ('N1', 2, 55, '1320', 0, 1)")}));
        QVERIFY(otvori(124));
        const QString stvarno = QStringLiteral("%1%2%3").arg(int(w->grdStavke->allowAddNew())).arg(int(w->grdStavke->allowUpdate()))
                                    .arg(int(w->grdStavke->allowDelete()));
        QCOMPARE(stvarno, dozvole);
        if (uFinansijskom && !superuser)
            QVERIFY(panel.istorija.contains(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE")));
    }

    void mergeOfTheSelectedCounts()
    {
        for (int b : {1, 2, 3})
            QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), b, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {1, 5, 4}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 2, {2, 6, 1}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 3, {1, 6, 7}));
        QVERIFY(otvori(124));
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QVERIFY(w->grid->isVisible() && w->grid->model());
        QVERIFY(!w->mnuSastavi->isEnabled());
        QTableView* v = w->grid->view();
        // Rows are picked on their selectors, further ones with Ctrl.
        QHeaderView* selektori = v->verticalHeader();
        auto klikReda = [&](int red, Qt::KeyboardModifiers m) {
            const int y = selektori->sectionViewportPosition(red) + selektori->sectionSize(red) / 2;
            QTest::mouseClick(selektori->viewport(), Qt::LeftButton, m, QPoint(selektori->width() / 2, y));
            pusti();
        };
        klikReda(0, Qt::NoModifier);
        QVERIFY(!w->mnuSastavi->isEnabled());
        klikReda(1, Qt::ControlModifier);
        QVERIFY(w->mnuSastavi->isEnabled());
        klikReda(1, Qt::ControlModifier);
        QVERIFY(!w->mnuSastavi->isEnabled());
        klikReda(1, Qt::ControlModifier);
        klikReda(2, Qt::ControlModifier);
        QVERIFY2(w->mnuSastavi->isEnabled(), qPrintable(QString::number(w->grid->selectedRows().size())));
        f->messages.answer(MsgYes);
        w->mnuSastavi->trigger();
        pusti();
        QVERIFY(f->messages.texts().contains(QStringLiteral("Popisi sastavljeni, MASKA ĆE BITI ZATVORENA. PONOVO UĐITE U POPIS")));
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")).toInt(), 3);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis0")).toInt(), 2);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 3")).toInt(), 1);
        // The list tab binds the list; the document tab unbinds it.
    }

    // In the main window's area, maximised: another window brought to the
    // front and this one back again (Ctrl+Tab, as through "Prozori") leaves
    // the line grid as it was: the other columns at their widths, the name
    // column taking what they leave of the grid.
    void columnsKeepTheirWidthsAcrossWindowSwitches()
    {
        QVERIFY(otvori(124));
        QMdiArea mdi;
        mdi.resize(1300, 800);
        mdi.show();
        QMdiSubWindow* prozor = mdi.addSubWindow(w);
        auto* drugi = new QLabel(QStringLiteral("drugi"));
        mdi.addSubWindow(drugi)->resize(300, 200);
        prozor->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        pusti();
        DataGrid* g = w->grdStavke;
        QList<int> sirine;
        for (int i = 0; i < g->columnCount(); ++i)
            sirine << g->column(i)->width();
        auto ostatak = [g] {
            int ostale = 0;
            for (int i = 0; i < g->columnCount(); ++i)
                if (i != 1 && g->column(i)->isVisible())
                    ostale += g->column(i)->width();
            return std::max(2400, g->width() * 15 - ostale - 600);
        };
        QCOMPARE(g->column(1)->width(), ostatak());
        for (int krug = 0; krug < 2; ++krug) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&mdi),
                            Qt::Key_Tab, Qt::ControlModifier);
            pusti();
        }
        QCOMPARE(mdi.activeSubWindow(), prozor);
        QVERIFY(prozor->isMaximized());
        for (int i = 0; i < g->columnCount(); ++i)
            if (i != 1)
                QCOMPARE(g->column(i)->width(), sirine.at(i));
        QCOMPARE(g->column(1)->width(), ostatak());
        QVERIFY(g->column(1)->width() > 2400);
        mdi.removeSubWindow(w);
        w->setParent(nullptr);
    }

    void listTabBindsAndUnbinds()
    {
        QVERIFY(otvori(124));
        QVERIFY(!w->grid->model());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        QVERIFY(w->grid->model());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(1).center());
        QVERIFY(!w->grid->model());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        QVERIFY(w->grid->model());
    }

    void quickEntryThroughTheDialog()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {12, 5, 5, QStringLiteral("12")}));
        QVERIFY(otvori(124));
        // The dialog is answered as the user answers it: one article, then Esc.
        // Each box is typed once it holds the focus and its text is selected.
        QStringList koraci{QStringLiteral("A5|3|9|13"), QString()};
        std::function<void()> odgovori;
        // The answers' timers go with the test: none outlives it.
        QObject cuvar;
        odgovori = [&] {
            auto* d = qobject_cast<master::frmArtikalUnos*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                QTimer::singleShot(20, &cuvar, odgovori);
                return;
            }
            const QString k = koraci.isEmpty() ? QString() : koraci.takeFirst();
            auto kucaj = [](QLineEdit* e, const QString& t) {
                e->setFocus();
                pusti();
                QTest::keyClicks(e, t);
            };
            if (k.isEmpty()) {
                QTest::keyClick(d->Text1(0), Qt::Key_Escape);
                return;
            }
            const QStringList v = k.split(u'|');
            kucaj(d->Text1(0), v[0]);
            QTest::keyClick(d->Text1(0), Qt::Key_Tab);
            pusti();
            for (int i = 1; i < 4; ++i)
                kucaj(d->Text1(i), v[i]);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            QTimer::singleShot(20, &cuvar, odgovori);
        };
        QTimer::singleShot(20, &cuvar, odgovori);
        w->grdStavke->view()->setFocus();
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Plus);
        pusti();
        QVERIFY(!w->bBrziUnos);
        QVERIFY(koraci.isEmpty());
        QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND RedBroj = 12")).toDouble(), 8.0);
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT Cena FROM Popis WHERE RedBroj = 12"))).toString(2),
                 QStringLiteral("13.00"));
        QCOMPARE(podnozje(3), QStringLiteral("8"));

        // Cancelled at once: nothing changes, the grid's handlers work again.
        koraci = {QString()};
        QTimer::singleShot(20, &cuvar, odgovori);
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Plus);
        pusti();
        QVERIFY(!w->bBrziUnos);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT Kolicina FROM Popis WHERE RedBroj = 12")).toDouble(), 8.0);
    }

    void nameEntryAsksForTheColumns_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::newRow("yes") << int(MsgYes);
        QTest::newRow("no") << int(MsgNo);
    }
    void nameEntryAsksForTheColumns()
    {
        QFETCH(int, odgovor);
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("MPKalk"), QStringLiteral("unos_naziva_mpkalk"),
                                     QStringLiteral("True"));
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 6, 2}));
        f->messages.answer(odgovor);
        QVERIFY(otvori(124));
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Promena Strukture tabele"));
        QCOMPARE(f->messages.shown().first().text,
                 QStringLiteral("Promena strukture tabele za unos naziva artikala direktno u stavke"));
        const bool da = odgovor == MsgYes;
        QCOMPARE(w->bUnosNaziva, da);
        QCOMPARE(MojModul::PostojiPolje(f->kolone(QStringLiteral("Popis")), QStringLiteral("Naziv")), da);
        // The names shown are the lines' own with name entry, the item master's without.
        QCOMPARE(w->grdStavke->column(1)->isLocked(), !da);
        QCOMPARE(w->grdStavke->column(1)->allowFocus(), da);
        QCOMPARE(w->grdStavke->viewModel()->index(0, 1).data().toString(), QStringLiteral("Sampon"));
        if (da) {
            QCOMPARE(sql(QStringLiteral("SELECT Artikal FROM Popis WHERE Broj = 1")).toString(),
                     QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
            // Items are then entered by their numeric id.
            QCOMPARE(int(app::konfiguracija().ArtikalBarkodSifra), 2);
        }
    }

    void keysOfTheEditor_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("count") << 124 << "Popis artikala na dan: 10.06.2024";
        QTest::newRow("levelling") << 123 << "Nivelacija artikala br. D-1";
    }
    void keysOfTheEditor()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, naslov);
        const QString z = vrsta == 123 ? QStringLiteral("Nivel0") : QStringLiteral("Popis0");
        const QString t = vrsta == 123 ? QStringLiteral("Nivel") : QStringLiteral("Popis");
        QVERIFY(f->zaglavlje(z, 1, vrsta, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(t, 1, {1, 5, 2}));
        QStringList naslovi;
        MojModulGrid::postaviStampacTabele([&naslovi](DataGrid*, const QString& n, bool ekran, int orjentacija, const QString& opis) {
            naslovi << QStringLiteral("%1|%2|%3|%4").arg(n).arg(ekran).arg(orjentacija).arg(opis);
        });
        QVERIFY(otvori(vrsta));
        QTableView* v = w->grdStavke->view();
        v->setFocus();
        QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(naslovi, QStringList{naslov + QStringLiteral("|1|1|")});
        // F9 sums the lines again from the books.
        QCOMPARE(podnozje(3), QStringLiteral("2"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Kolicina = 7 WHERE Broj = 1").arg(t)));
        QTest::keyClick(v, Qt::Key_F9);
        QCOMPARE(podnozje(3), QStringLiteral("7"));
        // Page Down in the lines stays there; from a header box it goes to the navigator.
        QTest::keyClick(v, Qt::Key_PageDown);
        QCOMPARE(DataGrid::fromWidget(QApplication::focusWidget()), w->grdStavke);
        w->txtZagl[1]->setFocus();
        QTest::keyClick(w->txtZagl[1], Qt::Key_PageDown);
        QVERIFY(QApplication::focusWidget() == w->Navigator || w->Navigator->isAncestorOf(QApplication::focusWidget()));
    }

    // "Tabela -> Brisanje stavke" (Ctrl+T) deletes the line under the
    // cursor while the lines may be changed, by its key and from the menu;
    // a posted, locked document keeps its lines.
    void ctrlTDeletesTheCurrentLine()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 124, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 6, 3}));
        QVERIFY(otvori(124));
        QTableView* v = w->grdStavke->view();
        QCOMPARE(w->grdStavke->rowCount(), 2);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 1)).center());
        pusti();
        QCOMPARE(w->grdStavke->currentRow(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        pusti();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT Sifra FROM Popis WHERE Broj = 1")).toInt(), 5);
        QCOMPARE(w->grdStavke->rowCount(), 1);
        QCOMPARE(podnozje(3), QStringLiteral("2"));
        // The menu's entry does the same.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 1)).center());
        pusti();
        QAction* brisanje = w->mnuTabela->findChild<QAction*>(QStringLiteral("mnuNav_5"));
        QVERIFY(brisanje && brisanje->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_T));
        brisanje->trigger();
        pusti();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = 1")).toInt(), 0);
    }

    void closingWhileEditingAsks()
    {
        QVERIFY(otvori(124));
        klik(w->Navigator, "cmdNovi");
        pusti();
        f->messages.answer(MsgNo);
        w->close();
        QVERIFY(w && w->isVisible());
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske"));
        QVERIFY(f->messages.last().style & MsgDefaultButton2);
        f->messages.answer(MsgYes);
        w->close();
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Popis0")).toInt(), 0);
    }
};

VRK_TEST_MAIN(TstFrmPopis)
#include "tst_frmpopis.moc"
