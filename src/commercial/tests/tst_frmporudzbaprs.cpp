// The order editor as the presale forms use it, headless on both
// databases over the presale tables: the status display of the WMS form by
// its warehouse, the numbers of new orders per centre, the refusals before
// an action, the line locks, the keys of the lists, the line entry with
// the advance-payment discount, the presale form's status reset and print
// choices.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "commercial/editor/StampaPorudzbe.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::frmPorudzba;
using commercial::Vrsta;

namespace tst_frmporudzbaprs_detail {

// The presale form with its spreadsheet export counted.
class PresaleSaIzvozom : public frmPorudzba
{
public:
    using frmPorudzba::frmPorudzba;
    int izvoza = 0;

protected:
    void PunudaUExcel() override { ++izvoza; }
};

} // namespace tst_frmporudzbaprs_detail

class TstFrmPorudzbaPrs : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;
    QList<QPointer<QWidget>> forme;
    int stanjeOtvoreno = 0;

    // The presale form over the fixture's orders, its export counted; nullptr
    // when its lists did not open.
    tst_frmporudzbaprs_detail::PresaleSaIzvozom* otvoriSaIzvozom()
    {
        auto* forma = new tst_frmporudzbaprs_detail::PresaleSaIzvozom(Vrsta::P);
        forme << forma;
        forma->konekcija = std::make_unique<ado::Connection>();
        if (!app::openWithCredentials(*forma->konekcija, f->database->spec()))
            return nullptr;
        forma->PodesiKoloneStavki();
        if (!forma->otvoriZaglavlja(QStringLiteral("SELECT * FROM Porudzbe0 ORDER BY OrderID"), QStringLiteral("Porudzbe0"),
                                    QStringLiteral("SELECT * FROM Porudzbe0 WHERE OrderID = ?")))
            return nullptr;
        forma->show();
        return forma;
    }

    frmPorudzba* otvori(Vrsta v, const QString& centar = QStringLiteral("1"))
    {
        frmPorudzba* forma = f->otvoriPresale(v, centar);
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void taster(int k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
    bool magacin(const QString& sifra, const QVariant& wms)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId, Wms) VALUES "
                                               "(?, 'Centralni', 10, 1, ?)"),
                                {sifra, wms.isValid() ? wms : QVariant(QMetaType::fromType<int>())});
    }
    // The state of the buttons: visible and enabled as "v+", "v-" or "h".
    static QString dugmad(frmPorudzba* forma)
    {
        QStringList out;
        for (QPushButton* b : std::as_const(forma->comOvera))
            out << (b->isVisibleTo(forma) ? (b->isEnabled() ? QStringLiteral("v+") : QStringLiteral("v-"))
                                          : QStringLiteral("h"));
        return out.join(u' ');
    }
    static void linije(frmPorudzba* forma)
    {
        forma->Navigator->doAction(RecordNavigator::Lines);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        app::registrujFormu(QStringLiteral("frmStanje"), [this](const QVariantList&, bool) {
            ++stanjeOtvoreno;
            return app::Ishod::ok();
        });
    }
    void cleanupTestCase() { app::odjaviFormu(QStringLiteral("frmStanje")); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PorudzbeFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        app::prava().PravoSuperuser = false;
        app::konfiguracija().Barkod = false;
        stanjeOtvoreno = 0;
    }
    void cleanup()
    {
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        app::konfiguracija().ArtikalBarkodSifra = 0;
        f.reset();
    }

    // The WMS form shows an order's state and buttons by its status and by
    // whether the outside system runs its warehouse.
    void wmsStatusDisplay_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QVariant>("wms");       // invalid: no such warehouse
        QTest::addColumn<QString>("centar");
        QTest::addColumn<QString>("natpis");
        QTest::addColumn<bool>("natpisVidljiv");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("stanje");     // WMS, Poništi, Faktura, Proveri, Odobri
        const QVariant da(1), ne(0), prazno(QMetaType::fromType<int>()), nema;
        QTest::newRow("0 in WMS") << QVariant(0) << da << "1" << "Sa terena" << false << "Centralni" << "v+ v+ v- h h";
        QTest::newRow("0, Wms empty") << QVariant(0) << prazno << "1" << "Sa terena" << false << "Centralni"
                                      << "v+ v+ v- h h";
        QTest::newRow("1 sent") << QVariant(1) << da << "1" << "Poslato u magacin" << true << "Centralni" << "v- v+ v- h h";
        QTest::newRow("3 not WMS") << QVariant(3) << ne << "1" << "Obradjeno" << true << "Centralni" << "h v+ v+ v+ v+";
        QTest::newRow("9") << QVariant(9) << da << "1" << "Fakturisano" << true << "Centralni" << "v- v- v- h h";
        QTest::newRow("99") << QVariant(99) << da << "1" << "Poništeno" << true << "Centralni" << "v+ v+ v- h h";
        QTest::newRow("unknown warehouse") << QVariant(0) << nema << "1" << "Sa terena" << false
                                           << "!!Objekat ne postoji!!!" << "h v+ v- h h";
        QTest::newRow("unknown warehouse, centre 3") << QVariant(0) << nema << "3" << "Sa terena" << false
                                                     << "!!Objekat ne postoji!!!" << "v+ v+ v- h h";
    }
    void wmsStatusDisplay()
    {
        QFETCH(QVariant, status);
        QFETCH(QVariant, wms);
        QFETCH(QString, centar);
        QFETCH(QString, natpis);
        QFETCH(bool, natpisVidljiv);
        QFETCH(QString, objekat);
        QFETCH(QString, stanje);
        if (wms.isValid())
            QVERIFY(magacin(QStringLiteral("1001"), wms));
        QVERIFY(f->presale(14000001, status));
        frmPorudzba* forma = otvori(Vrsta::W, centar);
        QVERIFY(forma);
        QCOMPARE(forma->labOvjera->text(), natpis);
        QCOMPARE(forma->labOvjera->isVisibleTo(forma), natpisVidljiv);
        QCOMPARE(forma->lblObjekat->text(), objekat);
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));
        QCOMPARE(dugmad(forma), stanje);
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Poruceno"))->isLocked(), status.toInt() > 0);
        QCOMPARE(forma->TekuciBroj, 14000001);
    }

    // Status 4 has no caption: the previous order's stays, as do the WMS
    // and invoice buttons; an empty status changes nothing but the lines.
    void wmsStatusWithoutCaption()
    {
        QVERIFY(magacin(QStringLiteral("1001"), 1));
        QVERIFY(f->presale(14000001, 3));
        QVERIFY(f->presale(14000002, 4));
        QVERIFY(f->presale(14000003, QVariant()));
        QVERIFY(f->presaleStavka(14000003, 10, "1", "2", "0", "0", "0"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        const QString prije = dugmad(forma);
        forma->Navigator->moveNext();
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Obradjeno"));
        QCOMPARE(dugmad(forma), prije);
        forma->Navigator->moveNext();
        QCOMPARE(forma->TekuciBroj, 14000003);
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Obradjeno"));
        QCOMPARE(forma->Rs1->recordCount(), 1);
    }

    // W numbers a new order by its centre and the year's last digit, and
    // gives it the centre's warehouse.
    void wmsNewOrderNumbers_data()
    {
        QTest::addColumn<QString>("centar");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("prvi");
        QTest::addColumn<QString>("objekat");
        QTest::newRow("centre 2, 2025") << "2" << "2025" << 25000001 << "1031";
        QTest::newRow("centre 1, 2024") << "1" << "2024" << 14000001 << "1001";
        QTest::newRow("centre 3, 2024") << "3" << "2024" << 34000001 << "1031";
    }
    void wmsNewOrderNumbers()
    {
        QFETCH(QString, centar);
        QFETCH(QString, godina);
        QFETCH(int, prvi);
        QFETCH(QString, objekat);
        app::appState().Godina = godina;
        app::appState().SifraFirme = QStringLiteral("10");
        // An order of another centre does not count.
        QVERIFY(f->presale(centar == QLatin1String("1") ? 24000007 : 14000007, 0));
        frmPorudzba* forma = otvori(Vrsta::W, centar);
        QVERIFY(forma);
        for (int i = 0; i < 2; ++i) {
            forma->Navigator->doAction(RecordNavigator::AddNew);
            QCOMPARE(forma->rs0->value(QStringLiteral("OrderID")).toInt(), prvi + i);
            QCOMPARE(forma->txtZagl[0]->text(), QString::number(prvi + i));
            QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Objekat"))), objekat);
            QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("TipWms"))), QStringLiteral("D"));
            QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), 225);
            forma->Navigator->doAction(RecordNavigator::Save);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        }
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzbe0 WHERE Centar = ?"), {centar.toInt()}),
                 QString::number(centar == QLatin1String("1") ? 3 : 2));
    }

    // Refusals before an action: W's new order on an empty list unless the
    // navigator has the focus, its change of an invoiced order without the
    // superuser's right; P's new order unless all orders are listed.
    void refusalsBeforeAnAction()
    {
        frmPorudzba* w = otvori(Vrsta::W);
        QVERIFY(w);
        w->txtPrs->setFocus();
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        w->Navigator->setFocus();
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        w->Navigator->doAction(RecordNavigator::Cancel);
        delete w;

        QVERIFY(f->presale(14000001, 9));
        w = otvori(Vrsta::W);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->panel.tekst, QStringLiteral("NIJE DOZVOLJENA IZMENA AKO FAKTURA POSTOJI!!!"));
        app::prava().PravoSuperuser = true;
        w->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        w->Navigator->doAction(RecordNavigator::Cancel);

        frmPorudzba* p = otvori(Vrsta::P);
        QVERIFY(p);
        p->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(p->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QTest::mouseClick(p->chkSve, Qt::LeftButton, {}, QPoint(4, p->chkSve->height() / 2));
        QVERIFY(p->chkSve->isChecked());
        p->txtPrs->setFocus();
        kucaj(QStringLiteral("007"));
        p->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(p->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        p->txtPrs->clear();
        p->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(p->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(p->rs0->value(QStringLiteral("OrderID")).toInt(), 14000002);
        p->Navigator->doAction(RecordNavigator::Cancel);
    }

    // The line locks of W after the lines are opened for editing, by status.
    void wmsLineLocks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dodaj");
        QTest::addColumn<bool>("menjaj");
        QTest::addColumn<QString>("zakljucane");  // of Sifra, Kolicina, Poruceno, Rabat, RabatEx
        QTest::addColumn<QString>("poruka");
        const QString samoRabat = QStringLiteral("DOKUMENT JE POSLAT U WMS dozvoljena je samo izmena rabata");
        QTest::newRow("0") << 0 << true << true << "0 0 0 0 0" << "";
        QTest::newRow("1") << 1 << false << true << "0 1 1 0 0" << samoRabat;
        QTest::newRow("3") << 3 << false << true << "1 1 1 0 0" << samoRabat;
        QTest::newRow("5") << 5 << false << true << "0 0 1 0 0" << "";
        QTest::newRow("9") << 9 << false << false << "0 0 1 0 0"
                           << "DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE";
    }
    void wmsLineLocks()
    {
        QFETCH(int, status);
        QFETCH(bool, dodaj);
        QFETCH(bool, menjaj);
        QFETCH(QString, zakljucane);
        QFETCH(QString, poruka);
        QVERIFY(f->presale(14000001, status));
        QVERIFY(f->presaleStavka(14000001, 10, "2", "5", "0", "0", "21"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        f->panel.tekst.clear();
        linije(forma);
        QCOMPARE(forma->grdStavke->allowAddNew(), dodaj);
        QCOMPARE(forma->grdStavke->allowDelete(), dodaj);
        QCOMPARE(forma->grdStavke->allowUpdate(), menjaj);
        QStringList z;
        for (const char* k : {"Sifra", "Kolicina", "Poruceno", "Rabat", "RabatEx"})
            z << (forma->grdStavke->column(QLatin1String(k))->isLocked() ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(z.join(u' '), zakljucane);
        QCOMPARE(f->panel.tekst, poruka);
        if (status == 1 || status == 3 || status == 5)
            QTRY_COMPARE(forma->grdStavke->currentColumn(), 7);
    }

    // W: a new line typed with the entry box takes the customer's discount
    // plus the advance-payment discount; in discount-only editing leaving
    // the discount writes the line at once.
    void wmsLineEntry()
    {
        QVERIFY(magacin(QStringLiteral("1001"), 1));
        QVERIFY(f->presale(14000001, 0, QStringLiteral("1001"), 0));
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2024, 1, 1), QDate(2024, 12, 31), 3));
        QVERIFY(f->presaleStavka(14000001, 11, "1", "2", "0", "0", "7"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        QCOMPARE(forma->AvansniRabat.toString(2), QStringLiteral("2.00"));
        linije(forma);
        DataGrid* g = forma->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        QVERIFY(g->isNewRowCurrent());
        kucaj(QStringLiteral("1"));
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(forma->txtArtikal->text().trimmed(), QStringLiteral("1"));
        kucaj(QStringLiteral("0"));
        taster(Qt::Key_Tab);
        QTRY_VERIFY(!forma->txtArtikal->hasFocus());
        // The ordered quantity typed, then up to the other line: this one
        // is written.
        g->view()->setFocus();
        g->setCurrentColumn(5);
        kucaj(QStringLiteral("4"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Up);
        // Read as the form's own connection to the presale database reads it.
        QTRY_COMPARE(f->red(QStringLiteral("SELECT OrderID, Sifra, Rabat, Stopa, Tarifa, Kolicina FROM Porudzbe WHERE Sifra = 10"),
                            {}, forma->konekcija.get()),
                     QStringLiteral("14000001|10|5.00|21.00|P1|0.00"));
        QCOMPARE(f->red(QStringLiteral("SELECT Poruceno FROM Porudzbe WHERE Sifra = 10"), {}, forma->konekcija.get()),
                 QStringLiteral("4.00"));

        // Sent to the warehouse: only the discounts change, and a changed
        // discount is written as its column is left.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Porudzbe0 SET Status = 1")));
        forma->Navigator->doAction(RecordNavigator::Lines);
        forma->rs0->resync();
        forma->Navigator->refresh();
        forma->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(!g->allowAddNew());
        g->view()->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(7);
        // The lines come as the database returns them.
        const int sifra = MojModul::NzCeo(g->column(QStringLiteral("Sifra"))->value());
        kucaj(QStringLiteral("8"));
        taster(Qt::Key_Tab);
        QTRY_COMPARE(f->red(QStringLiteral("SELECT Rabat FROM Porudzbe WHERE Sifra = ?"), {sifra}, forma->konekcija.get()),
                     QStringLiteral("8.00"));
    }

    // W: another workstation stores a line into the order and changes the
    // quantity of another while its lines are open here: as "Stavke" closes
    // the lines, the grid shows the order as stored, with the footer read
    // from it.
    void wmsLinesOfAnotherWorkstationShowAsTheLinesClose()
    {
        QVERIFY(f->presale(14000001, 0));
        QVERIFY(f->presaleStavka(14000001, 10, "2", "5", "0", "0", "21"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        forma->resize(1200, 700);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        auto* stavke = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isVisible());
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(forma->grdStavke->rowCount(), 1);
        // The other workstation: its own session.
        QVERIFY(f->presaleStavka(14000001, 11, "3", "4", "0", "0", "7"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = 6 WHERE Sifra = 10")));
        QTest::mouseClick(stavke, Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(forma->grdStavke->rowCount(), 2);
        QStringList kolicine;
        const auto red = forma->Rs1->clone(ado::LockType::ReadOnly);
        for (bool ok = red->moveFirst(); ok && !red->eof(); ok = red->moveNext())
            kolicine << MojModul::NzIznos(red->value(QStringLiteral("Kolicina"))).toString(0);
        kolicine.sort();
        QCOMPARE(kolicine, (QStringList{QStringLiteral("3"), QStringLiteral("6")}));
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Kolicina"))->footerText(),
                 VbFormat::money(Money::fromInt(9), QStringLiteral("0.00")));
    }

    // W: the lines opened with "Stavke", a new line's article and ordered
    // quantity typed, then a way out ("Stavke" again, the window's close,
    // or a click on the list's tab, which waits while the lines are open):
    // the line is in the order it was typed in and the footer is that of
    // the stored lines.  Letters in the quantity cost only that
    // cell: said, the way out stays shut and nothing is written until the
    // cell is mended.
    void wmsLineByEachWayOut_data()
    {
        QTest::addColumn<QString>("izlaz");
        QTest::addColumn<bool>("slova");
        for (const char* izlaz : {"Stavke", "zatvaranje", "jezicak"}) {
            QTest::addRow("%s", izlaz) << QString::fromLatin1(izlaz) << false;
            QTest::addRow("slova, %s", izlaz) << QString::fromLatin1(izlaz) << true;
        }
    }
    void wmsLineByEachWayOut()
    {
        QFETCH(QString, izlaz);
        QFETCH(bool, slova);
        QVERIFY(magacin(QStringLiteral("1001"), 1));
        QVERIFY(f->presale(14000001, 0, QStringLiteral("1001"), 0));
        QVERIFY(f->presaleStavka(14000001, 11, "1", "2", "0", "0", "7"));
        QVERIFY(f->presale(14000002, 0, QStringLiteral("1001"), 0));
        QVERIFY(f->presaleStavka(14000002, 11, "9", "2", "0", "0", "7"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        QPointer<frmPorudzba> ziva(forma);
        forma->resize(1200, 700);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QCOMPARE(forma->TekuciBroj, 14000001);
        auto pusti = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        auto* stavke = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isVisible());
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew());
        QTableView* v = g->view();
        const QModelIndex nova = v->model()->index(g->rowCount(), 0);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(nova).center());
        pusti();
        kucaj(QStringLiteral("10"));
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        taster(Qt::Key_Tab);
        pusti();
        for (int i = 0; i < 8 && g->currentColumn() != 5; ++i) {
            taster(Qt::Key_Tab);
            pusti();
        }
        QCOMPARE(g->currentColumn(), 5);
        auto linije = [&] {
            QStringList out;
            for (const QString& k : f->redovi(QStringLiteral("SELECT OrderID, Sifra FROM Porudzbe ORDER BY OrderID, Sifra")))
                out << f->red(QStringLiteral("SELECT OrderID, Sifra, Poruceno FROM Porudzbe WHERE OrderID = ? AND Sifra = ?"),
                              {k.section(u'|', 0, 0).toInt(), k.section(u'|', 1, 1).toInt()});
            return out;
        };
        const QStringList pre = linije();
        auto izadji = [&] {
            if (izlaz == QLatin1String("Stavke"))
                QTest::mouseClick(stavke, Qt::LeftButton);
            else if (izlaz == QLatin1String("jezicak")) {
                // The list's tab waits while the lines are open: no other
                // order comes under them.
                QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(0).center());
                pusti();
                QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Detalji"));
                QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
                QCOMPARE(forma->TekuciBroj, 14000001);
                QTest::mouseClick(stavke, Qt::LeftButton);
            } else
                forma->close();
            pusti();
        };
        if (slova) {
            kucaj(QStringLiteral("abc"));
            f->messages.clear();
            taster(Qt::Key_Tab);
            pusti();
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            izadji();
            QVERIFY(ziva);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QCOMPARE(linije(), pre);
            QVERIFY(g->isEditing());
            for (int i = 0; i < 3; ++i)
                taster(Qt::Key_Backspace);
        }
        kucaj(QStringLiteral("4"));
        f->messages.clear();
        izadji();
        for (const QString& t : f->messages.texts())
            QVERIFY2(!t.contains(QStringLiteral("više ne postoji")), qPrintable(t));
        QStringList ocekivano = pre + QStringList{QStringLiteral("14000001|10|4.00")};
        ocekivano.sort();
        QCOMPARE(linije(), ocekivano);
        if (izlaz == QLatin1String("zatvaranje")) {
            QTRY_VERIFY(!ziva || !ziva->isVisible());
            return;
        }
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(forma->TekuciBroj, 14000001);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->column(QStringLiteral("Poruceno"))->footerText(),
                 VbFormat::money(*Money::parse(QStringLiteral("5")), QStringLiteral("0.00")));
    }

    // Keys of the lists: Shift/Ctrl/Alt+M switches direct editing of the
    // WMS header list (twice: back as it was); in the lines "7" opens the
    // entry box with "7", "*" the article search, "+" reaches no cell, and
    // Ctrl+B alternates the barcode and id columns where barcodes are used.
    void listKeys()
    {
        QVERIFY(f->presale(14000001, 0));
        QVERIFY(f->presaleStavka(14000001, 10, "2", "5", "0", "0", "21"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(0).center());
        forma->grid->view()->setFocus();
        const bool bilo = forma->grid->allowUpdate();
        for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::ShiftModifier}) {
            taster(Qt::Key_M, m);
            QCOMPARE(forma->grid->allowUpdate(), !bilo);
            taster(Qt::Key_M, m);
            QCOMPARE(forma->grid->allowUpdate(), bilo);
        }
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(1).center());
        linije(forma);
        DataGrid* g = forma->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        kucaj(QStringLiteral("7"));
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(forma->txtArtikal->text().trimmed(), QStringLiteral("7"));
        taster(Qt::Key_Escape);
        QVERIFY(!forma->txtArtikal->isVisible());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzbe")), QStringLiteral("1"));
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        kucaj(QStringLiteral("*"));
        QTRY_COMPARE(stanjeOtvoreno, 1);
        QVERIFY(forma->txtArtikal->isVisible());
        taster(Qt::Key_Escape);
        g->view()->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(5);
        kucaj(QStringLiteral("+"));
        QVERIFY(!g->isEditing());
        // Ctrl+B: nothing without barcodes, then barcode, id, barcode.
        taster(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Sifra"));
        app::konfiguracija().Barkod = true;
        const QStringList ocekivano{"Barkod", "Sifra", "Barkod"};
        const QList<int> sirine{1680, 950, 1680};
        for (int i = 0; i < 3; ++i) {
            g->view()->setFocus();
            taster(Qt::Key_B, Qt::ControlModifier);
            QCOMPARE(g->column(0)->caption(), ocekivano[i]);
            QCOMPARE(g->column(0)->dataField(), ocekivano[i]);
            QCOMPARE(g->column(0)->width(), sirine[i]);
            QCOMPARE(int(app::konfiguracija().ArtikalBarkodSifra), i == 1 ? 2 : 1);
            QVERIFY(!forma->txtArtikal->isVisible());
            QCOMPARE(forma->txtArtikal->maxLength(), 13);
        }
    }

    // P: a double click on the state label of an order with lines puts it
    // back to 0 without a question, whatever it was; without lines nothing.
    void presaleStatusReset()
    {
        QVERIFY(f->presale(14000001, 9));
        QVERIFY(f->presaleStavka(14000001, 10, "1", "2", "0", "0", "0"));
        QVERIFY(f->presale(14000002, 9));
        frmPorudzba* forma = otvori(Vrsta::P);
        QVERIFY(forma);
        QCOMPARE(forma->labOvjera->text(), QStringLiteral("Fakturisano"));
        QTest::mouseDClick(forma->labOvjera, Qt::LeftButton);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = 14000001")), QStringLiteral("0"));
        QVERIFY(!forma->labOvjera->isVisibleTo(forma));
        QVERIFY(f->messages.texts().isEmpty());
        forma->Navigator->moveNext();
        QTest::mouseDClick(forma->labOvjera, Qt::LeftButton);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = 14000002")), QStringLiteral("9"));
    }

    // The presale print: anything but "Štampa" is the spreadsheet export;
    // P's column options pick the report by the barcode box, and closing
    // them prints nothing.
    void presalePrintChoices_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("opcije");   // "", "barkod", "odustani"
        QTest::addColumn<int>("izvoza");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("Odustani") << int(MsgCancel) << "" << 1 << "";
        QTest::newRow("Excel") << int(MsgNo) << "" << 1 << "";
        QTest::newRow("print") << int(MsgYes) << "stampa" << 0 << "Faktura 1 Pluva";
        QTest::newRow("barcode") << int(MsgYes) << "barkod" << 0 << "OtpremnicaVP";
        QTest::newRow("options closed") << int(MsgYes) << "odustani" << 0 << "";
    }
    void presalePrintChoices()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, opcije);
        QFETCH(int, izvoza);
        QFETCH(QString, izvestaj);
        QVERIFY(f->presale(14000001, 1));
        QVERIFY(f->presaleStavka(14000001, 10, "2", "5", QVariant(), "0", QVariant()));
        tst_frmporudzbaprs_detail::PresaleSaIzvozom* forma = otvoriSaIzvozom();
        QVERIFY(forma);
        f->messages.answer(odgovor);
        QTimer::singleShot(0, [opcije] {
            QTimer::singleShot(0, [opcije] {
                auto* d = qobject_cast<reports::frmOpc*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // The user's own keys: the focus to the box or button, Space.
                if (opcije == QLatin1String("barkod")) {
                    d->chk(5)->setFocus();
                    QTest::keyClick(d->chk(5), Qt::Key_Space);
                }
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == (opcije == QLatin1String("odustani") ? QStringLiteral("&Odustani")
                                                                          : QStringLiteral("Š&tampa"))) {
                        b->setFocus();
                        QTest::keyClick(b, Qt::Key_Space);
                    }
            });
        });
        // The output dialog, when the report gets that far: closed. It is
        // looked for until the print ends, since a slow run can take longer
        // than any fixed delay to reach it.
        auto* izlaz = new QTimer(forma);
        izlaz->setInterval(20);
        connect(izlaz, &QTimer::timeout, izlaz, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* b = m->findChild<QPushButton*>(QStringLiteral("CancelButton"))) {
                    b->setFocus();
                    QTest::keyClick(b, Qt::Key_Space);
                }
        });
        izlaz->start();
        forma->Navigator->doAction(RecordNavigator::Print);
        izlaz->stop();
        QCOMPARE(forma->izvoza, izvoza);
        QCOMPARE(forma->poslednjiIzvestaj(), izvestaj);
        // A print changes no line.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzbe WHERE Rabat IS NULL AND Stopa IS NULL")),
                 QStringLiteral("1"));
    }

    // The barcode box's delivery note on the screen: it numbers the lines
    // and reads nothing of the invoice books, so the question is all that
    // is shown and the preview holds the line.
    void presaleDeliveryNotePreview()
    {
        QVERIFY(f->presale(14000001, 1));
        QVERIFY(f->presaleStavka(14000001, 10, "2", "5", QVariant(), "0", QVariant()));
        tst_frmporudzbaprs_detail::PresaleSaIzvozom* forma = otvoriSaIzvozom();
        QVERIFY(forma);
        f->messages.clear();
        f->messages.answer(MsgYes);
        auto* dijalozi = new QTimer(forma);
        dijalozi->setInterval(5);
        connect(dijalozi, &QTimer::timeout, dijalozi, [dijalozi] {
            auto pritisni = [](QAbstractButton* b) {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
            };
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<reports::frmOpc*>(m)) {
                pritisni(d->chk(5));
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Š&tampa")) {
                        pritisni(b);
                        break;
                    }
            } else if (m && m->objectName() == QLatin1String("frmPrint")) {
                dijalozi->stop();
                pritisni(m->findChild<QPushButton*>(QStringLiteral("cmdStampa_1")));
            }
        });
        dijalozi->start();
        QTest::mouseClick(forma->Navigator->findChild<QAbstractButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        dijalozi->stop();
        QCOMPARE(forma->poslednjiIzvestaj(), QStringLiteral("OtpremnicaVP"));
        QCOMPARE(f->messages.texts().size(), 1);
        auto* w = qobject_cast<reports::frmIzvestaji*>(forma->prozorStampe());
        QVERIFY(w);
        forme << w;
        QVERIFY(w->document());
        const QString naziv = f->jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 10"));
        QVERIFY(!naziv.isEmpty());
        QVERIFY(!w->document()->find(naziv).empty());
        // The invoice subreports would read another document of the number.
        QVERIFY(w->vsr());
        for (const char* ime : {"Subreport", "SubreportAmbal"}) {
            reports::ReportField* polje = w->vsr()->field(QString::fromLatin1(ime));
            QVERIFY(polje);
            QVERIFY(!polje->visible);
        }
    }

    // Ctrl+F finds a line by its article: an empty answer or a text no line
    // holds keeps the current line.  A navigator error shows its text and
    // code.
    void searchAndNavigatorError()
    {
        QVERIFY(f->presale(14000001, 0));
        for (int sifra : {10, 11, 12})
            QVERIFY(f->presaleStavka(14000001, sifra, "1", "2", "0", "0", "0"));
        frmPorudzba* forma = otvori(Vrsta::W);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(0);
        const QVariant prva = g->column(QStringLiteral("Sifra"))->value();
        for (const QString& odgovor : {QString(), QStringLiteral("99")}) {
            f->messages.answerText(odgovor);
            taster(Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(g->column(QStringLiteral("Sifra"))->value(), prva);
        }
        // The lines carry the article's id under Artikal.
        const QString trazi = MojModul::NzCeo(prva) == 12 ? QStringLiteral("11") : QStringLiteral("12");
        f->messages.answerText(trazi);
        taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QString::number(MojModul::NzCeo(forma->Rs1->value(QStringLiteral("Sifra")))), trazi);
        QCOMPARE(g->selectedRows().size(), 1);
        f->messages.clear();
        emit forma->Navigator->actionError(QStringLiteral("23000"), QStringLiteral("Dupli ključ"), QStringLiteral("0"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dupli ključ 23000")});
    }

    // Every order report renders its form's print data to a PDF.
    void orderReportsRender_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("prekidaci");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("K") << int(Vrsta::K) << "100110" << "PorudzbaKupca";
        QTest::newRow("P") << int(Vrsta::P) << "100110" << "Faktura 1 Pluva";
        // The barcode box: the delivery note, which numbers the lines.
        QTest::newRow("P barcode") << int(Vrsta::P) << "100111" << "OtpremnicaVP";
        QTest::newRow("W") << int(Vrsta::W) << "111011" << "Faktura 1 Omra";
    }
    void orderReportsRender()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, prekidaci);
        QFETCH(QString, izvestaj);
        const Vrsta v = Vrsta(vrsta);
        QVariant kljuc = 14000001;
        if (v == Vrsta::K) {
            kljuc = f->porudzba();
            QVERIFY(f->stavka(kljuc.toInt(), 10, "10", "5.00", "10", "21"));
        } else {
            QVERIFY(f->presale(14000001, 1));
            QVERIFY(f->presaleStavka(14000001, 10, "10", "5", "10", "0", "21"));
        }
        ado::Recordset podaci;
        QVERIFY2(podaci.open(commercial::upitStampe(v), f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {kljuc}),
                 qPrintable(f->con().lastErrorText()));
        QCOMPARE(podaci.recordCount(), 1);
        QCOMPARE(MojModul::NzIznos(podaci.value(QStringLiteral("Iznos"))).toString(2), QStringLiteral("50.00"));
        QCOMPARE(MojModul::NzIznos(podaci.value(QStringLiteral("RabatIz"))).toString(2), QStringLiteral("5.00"));
        QCOMPARE(MojModul::NzIznos(podaci.value(QStringLiteral("IznosPoreza"))).toString(2), QStringLiteral("9.45"));
        if (!commercial::stampa(v).prekidaci.isEmpty())
            QCOMPARE(commercial::stampa(v).prekidaci, prekidaci);
        QCOMPARE(commercial::izvestajStampe(v, prekidaci), izvestaj);
        const QString fajl = reports::nadjiDefiniciju(reports::putanjaDefinicije(QStringLiteral("Fakture.xml")));
        reports::ReportError e;
        std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(fajl, izvestaj, &e);
        QVERIFY2(r, qPrintable(e.text()));
        // As the window prints an order: without the invoice subreports.
        commercial::bezPodizvestajaFakture(*r);
        r->setConnection(&f->con());
        r->setRecordset(&podaci);
        reports::Document d;
        QVERIFY2(r->render(d) == reports::RenderStatus::Done, qPrintable(r->lastError().text()));
        QTemporaryDir dir;
        QString greska;
        QVERIFY2(reports::writePdf(d, dir.filePath(QStringLiteral("p.pdf")), &greska), qPrintable(greska));
        // The delivery note numbers the lines from 1.
        if (izvestaj == QLatin1String("OtpremnicaVP"))
            QCOMPARE(MojModul::NzCeo(podaci.value(QStringLiteral("RedBroj"))), 1);
    }

    // Each presale line shows its amount without VAT in "Iznos", to the
    // cent, half to even: 3 x 2.50 less 12.5 % is 6.5625.
    void presaleLineAmount()
    {
        QVERIFY(f->presale(14000001, 0));
        QVERIFY(f->presaleStavka(14000001, 10, "3", "2.50", "10", "2.5", "21"));
        frmPorudzba* forma = otvori(Vrsta::P);
        QVERIFY(forma);
        forma->grdStavke->setCurrentRow(0);
        QCOMPARE(forma->grdStavke->column(QStringLiteral("Iznos"))->text(),
                 VbFormat::money(*Money::parse(QStringLiteral("6.56")), QStringLiteral("#,##0.00")));
        QCOMPARE(forma->iznosStavke(0).toString(4), QStringLiteral("6.5600"));
    }
};

VRK_TEST_MAIN(TstFrmPorudzbaPrs)
#include "tst_frmporudzbaprs.moc"
